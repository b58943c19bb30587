// The VAT invoice layout updates: stored layouts of the local (type 9) and foreign (type 17)
// VAT invoices get the luxury-goods tax lines that print dots when that tax is zero; other
// objects, other types and other templates stay as they were, and a second run changes nothing
// more.

#include "support/CompanyFixture.h"
#include "support/QStringPrint.h"

#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "report/Report.h"
#include "report/ReportComponents.h"
#include "templates/AccessFRF.h"
#include "templates/UpdateTemplate.h"

using namespace testsupport;

namespace {

class TemplateUpdateTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        Q.SetDatabase(Db.get());
        Q.SetTransaction(Tr.get());
    }
    // A template of the type whose layout holds memos of those names (text "old"), with the
    // variable "Grand Total2 Base_" when asked.
    void AddTemplate(int id, int type, std::initializer_list<const char*> memos, bool tax2BaseVariable = false)
    {
        TAccessFRF a(type);
        TfrxReportPage* page = a.LayoutPage();
        double top = 0;
        for (const char* name : memos) {
            auto* m = new TfrxMemoView(page);
            m->SetName(QString::fromLatin1(name));
            m->SetTop(top += 20);
            m->SetWidth(100);
            m->SetHeight(18);
            m->SetText(QStringLiteral("old"));
        }
        if (tax2BaseVariable)
            a.LayoutReport().Variables()->Add(QStringLiteral("Grand Total2 Base_"), QStringLiteral("[Tax2Base]"));
        ExecSQLValues(Q, QStringLiteral("insert into TEMPLATE (TEMPLATEID, TEMPLATETYPE, NAME, LAYOUT) values (?, ?, ?, ?)"),
                      {id, type, QStringLiteral("T%1").arg(id), a.LayoutReport().SaveToString().toUtf8()});
        Q.Close();
    }
    QByteArray Layout(int id)
    {
        const QByteArray l = SelectText(Q, QStringLiteral("select LAYOUT from TEMPLATE where TEMPLATEID = ?"), {id}).toUtf8();
        Q.Close();
        return l;
    }
    // The memo of a stored layout, null when it has none.
    TfrxMemoView* Memo(TfrxReport& report, int id, const char* name)
    {
        report.LoadFromString(QString::fromUtf8(Layout(id)));
        return dynamic_cast<TfrxMemoView*>(report.FindObject(QLatin1String(name)));
    }
    TIBSQL Q;
};

} // namespace

TEST_F(TemplateUpdateTest, TheLocalVATInvoiceGetsItsSecondTaxLines)
{
    AddTemplate(1, 9, {"MEMO36L", "MEMO37L", "MEMO38L", "MEMO10L"});
    AddTemplate(2, 9, {"MEMO36L", "MEMO38L"}, true);
    AddTemplate(3, 0, {"MEMO36L"});
    const QByteArray other = Layout(3);
    RunTemplateVATUpdates(Q, -1);
    TfrxReport r;
    TfrxMemoView* rate = Memo(r, 1, "MEMO36L");
    ASSERT_TRUE(rate);
    EXPECT_EQ(rate->Memo()->Lines(), (QStringList{QStringLiteral("[IF([Tax2Amt]=0,'  ........',[Tax2Rate])] % "),
                                                  QStringLiteral(" ........ % "), QStringLiteral(" ........ % ")}));
    EXPECT_EQ(rate->HAlign(), int(haRight));
    EXPECT_EQ(Memo(r, 1, "MEMO37L")->Memo()->Lines(),
              (QStringList{QStringLiteral(" Rp. [IF([Tax2Amt]=0,'........... ',[FormatFloat('#,##0.##',[Grand Total Base_])])]"),
                           QStringLiteral(" Rp. ........... "), QStringLiteral(" Rp. ........... ")}));
    EXPECT_EQ(Memo(r, 1, "MEMO38L")->Memo()->Lines().value(0),
              QStringLiteral(" Rp. [IF([Tax2Amt]=0,'...........',[FormatFloat('#,##0.##',[Tax 2 Amount Base_])])]"));
    EXPECT_EQ(Memo(r, 1, "MEMO10L")->Text(), QStringLiteral("old"));
    // A layout without MEMO37L keeps its other objects and gets the other two changes.
    EXPECT_EQ(Memo(r, 2, "MEMO37L"), nullptr);
    EXPECT_EQ(Memo(r, 2, "MEMO38L")->Memo()->Count(), 3);
    EXPECT_EQ(Memo(r, 2, "MEMO36L")->Memo()->Count(), 3);
    // Another type is not touched; a second run gives the same layout.
    EXPECT_EQ(Layout(3), other);
    const QByteArray once = Layout(1);
    RunTemplateVATUpdates(Q, 1);
    EXPECT_EQ(Layout(1), once);
}

TEST_F(TemplateUpdateTest, TheForeignVATInvoiceGetsItsLinesAndGreyCells)
{
    AddTemplate(5, 17, {"MEMO311L", "MEMO312L", "MEMO313L", "MEMO23L", "MEMO31L", "MEMO33L", "MEMO35L"}, true);
    AddTemplate(6, 9, {"MEMO311L", "MEMO23L"});
    const QByteArray local = Layout(6);
    // A local template's ID given to the foreign update alone selects nothing.
    TUpdateTemplateVATForeignNew foreignOnly(Q, -1, -1);
    foreignOnly.Init();
    foreignOnly.Execute(Q, 6);
    EXPECT_EQ(Layout(6), local);
    RunTemplateVATUpdates(Q, 5);
    TfrxReport r;
    EXPECT_EQ(Memo(r, 5, "MEMO312L")->Memo()->Lines().value(0),
              QStringLiteral(" Rp. [IF([Tax2Amt]=0,'........... ',[FormatFloat('#,##0.##',[Grand Total2 Base_])])] "));
    EXPECT_EQ(Memo(r, 5, "MEMO313L")->Memo()->Lines().value(0),
              QStringLiteral(" Rp. [IF([Tax2Amt]=0,'...........',[FormatFloat('#,##0.##',[Tax 2 Amount Base_])])] "));
    EXPECT_EQ(Memo(r, 5, "MEMO311L")->HAlign(), int(haRight));
    for (const char* grey : {"MEMO23L", "MEMO31L", "MEMO33L", "MEMO35L"}) {
        TfrxMemoView* m = Memo(r, 5, grey);
        ASSERT_TRUE(m) << grey;
        EXPECT_TRUE(m->Text().isEmpty()) << grey;
        EXPECT_EQ(m->Color(), 12632256) << grey;
    }
    // A layout that does not load is skipped and the run goes on.
    ExecSQLValues(Q, QStringLiteral("update TEMPLATE set LAYOUT = ? where TEMPLATEID = 6"), {QByteArray("<not a layout")});
    Q.Close();
    AddTemplate(7, 9, {"MEMO36L"});
    EXPECT_NO_THROW(RunTemplateVATUpdates(Q, -1));
    EXPECT_EQ(Memo(r, 7, "MEMO36L")->Memo()->Count(), 3);
}
