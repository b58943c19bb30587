// The scripts that the report generator, the printed-form templates and the account reports
// write into their layouts, run as written on layout files over a company's chart of accounts:
// event procedures that cast their sender and the band's dataset, running totals kept by a
// program function, aggregates inside scripts, report variables read before they are set,
// components' own scripts that count rows and fill the page, and cross-tab cell scripts.

#include "support/CompanyFixture.h"
#include "fb/IBSQL.h"
#include "report/Report.h"
#include "rtl/Currency.h"

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>

using namespace testsupport;

namespace reportformscripts_detail {

// The chart of accounts: parents and their children over three account types.
struct Account {
    const char* No;
    const char* Name;
    int Type;
};
const Account kAccounts[] = {
    {"1100", "Cash and bank", 1}, {"1100.01", "Petty cash", 1}, {"1100.02", "Bank BCA", 1},  {"1200", "Receivables", 1},
    {"2100", "Payables", 2},      {"2100.01", "Trade payables", 2}, {"2100.02", "Other payables", 2}, {"2200", "Taxes", 2},
    {"3100", "Capital", 3},       {"3100.01", "Paid-in capital", 3}, {"3200", "Retained earnings", 3}, {"3300", "Current earnings", 3},
};

// The query the generator would write for them: key, columns by number, the child count and
// indent level of the account tree (amount per type: -1,749.50, -499.00, 751.50).
const char* const kAccountQuery =
    "SELECT A.GLACCOUNT AS PRIMARYKEYVALUE_1, A.GLACCOUNT AS COLUMNVALUE_1, A.ACCOUNTNAME AS COLUMNVALUE_2, "
    "CAST(A.ACCOUNTTYPE * 1250.5 - 3000 AS NUMERIC(15,2)) AS COLUMNVALUE_3, "
    "(SELECT COUNT(*) FROM GLACCNT C WHERE C.GLACCOUNT STARTING WITH A.GLACCOUNT AND C.GLACCOUNT <> A.GLACCOUNT) AS COLUMNVALUE_4, "
    "(CHAR_LENGTH(A.GLACCOUNT) - 4) / 3 AS COLUMNVALUE_5, A.ACCOUNTTYPE AS COLUMNVALUE_6 "
    "FROM GLACCNT A ORDER BY A.ACCOUNTTYPE, A.GLACCOUNT";

QString Attr(const QStringList& lines)
{
    return lines.join(QLatin1Char('\n')).toHtmlEscaped().replace(QLatin1String("\n"), QLatin1String("&#10;"));
}

QString Esc(const QString& text)
{
    return text.toHtmlEscaped();
}

// A layout file: script, variables, declared functions, the database and query, and the page.
QString Layout(const QStringList& script, const QString& variables, const QString& page, const QString& extraReportAttrs = {})
{
    return QStringLiteral(
               "<?xml version=\"1.0\"?>\n<KestrovaReport Version=\"1\"%4>\n<Script>%1</Script>\n<Variables>%2</Variables>\n"
               "<Functions>"
               "<Function Declaration=\"Procedure DrillMemo(TagStr : String)\"/>"
               "<Function Declaration=\"Function CalcSum( iType : Integer; iAlias: String; iValue: Currency): Currency\"/>"
               "</Functions>\n"
               "<TfrxDataPage Name=\"Data\">"
               "<TfrxNvIBDatabase Name=\"NvxDatabase\"/>"
               "<TfrxIBXQuery Name=\"ReportQuery\" Database=\"NvxDatabase\" SQL=\"%5\"/>"
               "</TfrxDataPage>\n%3\n</KestrovaReport>\n")
        .arg(Esc(script.join(QLatin1Char('\n'))), variables, page, extraReportAttrs, Esc(QString::fromLatin1(kAccountQuery)));
}

QString Var(const QString& name, const QString& type, const QString& value)
{
    return QStringLiteral("<Variable Name=\"%1\" Type=\"%2\" Value=\"%3\"/>").arg(Esc(name), type, Esc(value));
}

QString Memo(const QString& name, double left, double width, const QString& text, const QString& attrs = {})
{
    return QStringLiteral("<TfrxMemoView Name=\"%1\" Left=\"%2\" Top=\"0\" Width=\"%3\" Height=\"18\" Memo.Text=\"%4\"%5/>")
        .arg(name)
        .arg(left)
        .arg(width)
        .arg(Esc(text), attrs);
}

const QString kCurr = QStringLiteral("Report.Variables['CurrFormat']");
const QString kDiv = QStringLiteral("Report.Variables['NumDivider']");
const QString kAmount = QStringLiteral("<ReportQuery.\"COLUMNVALUE_3\">");
const QString kRead = QStringLiteral("TfrxIBXQuery(ReportMasterData.DataSet).FieldByName('%1')");

QString AmountText(const QString& inner)
{
    return QStringLiteral("[FormatFloat(%1,%2/%3)]").arg(kCurr, inner, kDiv);
}

// The texts of a prepared report's items of one name, in order.
QStringList Texts(const TfrxPreparedPages& pages, const QString& name)
{
    QStringList out;
    for (const TfrxPreparedPage& p : pages.Pages())
        for (const TfrxPreparedItem& it : p.Items)
            if (it.Style->Name == name)
                out << it.Text;
    return out;
}

std::vector<const TfrxPreparedItem*> Items(const TfrxPreparedPages& pages, const QString& name)
{
    std::vector<const TfrxPreparedItem*> out;
    for (const TfrxPreparedPage& p : pages.Pages())
        for (const TfrxPreparedItem& it : p.Items)
            if (it.Style->Name == name)
                out.push_back(&it);
    return out;
}

// The drill cursor block the generator writes into every master-data memo's procedure.
QStringList CursorBlock()
{
    return {QStringLiteral("if Pos('MODULEDRILL', TfrxView(Sender).TagStr) > 0 then begin"),
            QStringLiteral("  TfrxMemoView(Sender).Cursor := 213;"),
            QStringLiteral("end else if Pos('REPORTDRILL', TfrxView(Sender).TagStr) > 0 then begin"),
            QStringLiteral("  TfrxMemoView(Sender).Cursor := 214;"),
            QStringLiteral("end else begin"),
            QStringLiteral("  TfrxMemoView(Sender).Cursor := crDefault;"),
            QStringLiteral("end;")};
}

QStringList Procedure(const QString& name, const QStringList& body)
{
    return QStringList{QStringLiteral("procedure %1OnBeforePrint(Sender: TfrxComponent);").arg(name), QStringLiteral("begin")} + body
        + QStringList{QStringLiteral("end;")};
}

} // namespace reportformscripts_detail

using namespace reportformscripts_detail;

class ReportFormScriptsTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(Tr.get());
        q.SetSQLText(QStringLiteral("INSERT INTO GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) VALUES (:NO, :NAME, :TYPE)"));
        for (const Account& a : kAccounts) {
            q.ParamByName(QStringLiteral("NO")).SetAsString(QString::fromLatin1(a.No));
            q.ParamByName(QStringLiteral("NAME")).SetAsString(QString::fromLatin1(a.Name));
            q.ParamByName(QStringLiteral("TYPE")).SetAsInteger(a.Type);
            q.ExecQuery();
        }
        Tr->Commit();
        Tr->StartTransaction();
    }

    // Loads the layout, binds its database to the company and answers the program functions.
    void Load(TfrxReport& r, const QString& xml)
    {
        r.LoadFromString(xml);
        auto* db = qobject_cast<TfrxIBXDatabase*>(r.FindObject(QStringLiteral("NvxDatabase")));
        ASSERT_NE(db, nullptr);
        db->SetDatabase(Db.get(), Tr.get());
        r.OnUserFunction = [this](const QString& name, QVariantList& args) -> QVariant {
            if (name == QLatin1String("DRILLMEMO")) {
                Drilled << args.value(0).toString();
                return {};
            }
            if (name != QLatin1String("CALCSUM"))
                return {};
            const int type = args.value(0).toInt();
            switch (type) {
            case 0: Sums.Reset(); break;
            case 1: Sums.OpenLevel(); break;
            case 2: Sums.CloseLevel(); break;
            case 3: Sums.Add(args.value(1).toString(), frxVarIsNull(args.value(2)) ? Currency() : frxVarToCurrency(args.value(2))); break;
            case 4: return QVariant::fromValue(Sums.InnerTotal(args.value(1).toString()));
            default: break;
            }
            return QVariant::fromValue(Currency());
        };
    }

    static QString Variables()
    {
        return Var(QStringLiteral("CurrFormat"), QStringLiteral("string"), QStringLiteral("#,##0.00"))
            + Var(QStringLiteral("NumDivider"), QStringLiteral("integer"), QStringLiteral("1"));
    }

    TNvxAggregate Sums;
    QStringList Drilled;
};

// A grouped list as the generator builds it: group headers open a running-total level and add
// the shown amount, footers close it and print the sums (all, increases, decreases), a memo
// decides its text from an aggregate inside its script, and a footer child prints the running
// total of the closed level.
TEST_F(ReportFormScriptsTest, GeneratedGroupedListRunsItsScriptsAsWritten)
{
    const QStringList script = Procedure(QStringLiteral("GroupHeader1"), {QStringLiteral("CalcSum(1, '', 0);")})
        + Procedure(QStringLiteral("GroupHeader1Column6"),
                    {QStringLiteral("CalcSum(3, 'GroupHeader1Column6', %1.AsVariant);").arg(kRead.arg(QStringLiteral("COLUMNVALUE_3")))})
        + Procedure(QStringLiteral("GroupFooter1"), {QStringLiteral("CalcSum(2, '', 0);")})
        + Procedure(QStringLiteral("Footer1Column2"),
                    {QStringLiteral("if SUM(%1,0,1) < 0 then TfrxMemoView(Sender).Memo.Text := 'loss'").arg(kAmount),
                     QStringLiteral("else TfrxMemoView(Sender).Memo.Text := 'gain';")})
        + QStringList{QStringLiteral("begin"), QStringLiteral("CalcSum(0, '', 0);"), QString(), QStringLiteral("end.")};
    const QString page = QStringLiteral(
        "<TfrxReportPage Name=\"ReportPage\">"
        "<TfrxGroupHeader Name=\"GroupHeader1\" Top=\"1\" Height=\"20\" Condition=\"%1\" OnBeforePrint=\"GroupHeader1OnBeforePrint\">%2</TfrxGroupHeader>"
        "<TfrxMasterData Name=\"ReportMasterData\" Top=\"2\" Height=\"18\" DataSetName=\"ReportQuery\">%3%4</TfrxMasterData>"
        "<TfrxGroupFooter Name=\"GroupFooter1\" Top=\"3\" Height=\"60\" Child=\"GroupFooter1Child\" OnBeforePrint=\"GroupFooter1OnBeforePrint\">%5%6%7%8%9</TfrxGroupFooter>"
        "<TfrxChild Name=\"GroupFooter1Child\" Top=\"4\" Height=\"20\">%10</TfrxChild>"
        "</TfrxReportPage>")
        .arg(Esc(QStringLiteral("<ReportQuery.\"COLUMNVALUE_6\">")),
             Memo(QStringLiteral("GroupHeader1Column6"), 0, 200, QStringLiteral("Type [<ReportQuery.\"COLUMNVALUE_6\">]"),
                  QStringLiteral(" OnBeforePrint=\"GroupHeader1Column6OnBeforePrint\"")),
             Memo(QStringLiteral("Column1"), 0, 100, QStringLiteral("[<ReportQuery.\"COLUMNVALUE_1\">]")),
             Memo(QStringLiteral("Column3"), 300, 100, AmountText(QStringLiteral("IIF(%1 <> NULL, %1, 0)").arg(kAmount))),
             Memo(QStringLiteral("Footer1Column2"), 100, 100, QString(), QStringLiteral(" OnBeforePrint=\"Footer1Column2OnBeforePrint\"")),
             Memo(QStringLiteral("FooterInc1Column3"), 300, 100,
                  AmountText(QStringLiteral("(SUM(IIF(%1 > 0, %1,0),0,1))").arg(kAmount))),
             QStringLiteral("<TfrxMemoView Name=\"FooterDec1Column3\" Left=\"300\" Top=\"20\" Width=\"100\" Height=\"18\" Memo.Text=\"%1\"/>")
                 .arg(Esc(AmountText(QStringLiteral("(SUM(IIF(%1 < 0, %1,0),0,1))").arg(kAmount)))),
             QStringLiteral("<TfrxMemoView Name=\"Footer1Column3\" Left=\"300\" Top=\"40\" Width=\"100\" Height=\"18\" Memo.Text=\"%1\"/>")
                 .arg(Esc(AmountText(QStringLiteral("<SUM(%1,0,0)>").arg(kAmount)))),
             Memo(QStringLiteral("Footer1Column0"), 0, 100, QStringLiteral("Total of [<ReportQuery.\"COLUMNVALUE_6\">]")))
        .arg(Memo(QStringLiteral("ChildFooter1Column3"), 300, 100,
                  QStringLiteral("[FormatFloat(%1, CalcSum(4, 'GroupHeader1Column6', 0) / %2)]").arg(kCurr, kDiv)));
    TfrxReport r;
    Load(r, Layout(script, Variables(), page));
    r.PrepareReport();
    const TfrxPreparedPages& out = r.PreparedPages();
    EXPECT_EQ(Texts(out, QStringLiteral("Column1")).size(), 12);
    EXPECT_EQ(Texts(out, QStringLiteral("Column3")).first(), QStringLiteral("-1,749.50"));
    EXPECT_EQ(Texts(out, QStringLiteral("Footer1Column0")), (QStringList{"Total of 1", "Total of 2", "Total of 3"}));
    EXPECT_EQ(Texts(out, QStringLiteral("Footer1Column3")), (QStringList{"-6,998.00", "-1,996.00", "3,006.00"}));
    EXPECT_EQ(Texts(out, QStringLiteral("FooterInc1Column3")), (QStringList{"0.00", "0.00", "3,006.00"}));
    EXPECT_EQ(Texts(out, QStringLiteral("FooterDec1Column3")), (QStringList{"-6,998.00", "-1,996.00", "0.00"}));
    EXPECT_EQ(Texts(out, QStringLiteral("Footer1Column2")), (QStringList{"loss", "loss", "gain"}));
    // The header added its group's first amount to the level the footer closed.
    EXPECT_EQ(Texts(out, QStringLiteral("ChildFooter1Column3")), (QStringList{"-1,749.50", "-499.00", "751.50"}));
    EXPECT_EQ(Sums.Level(), 0);
}

// The statements hide bands by casting them as a memo, the visibility being every component's:
// the rows and the header and footer of the liabilities are hidden; a memo's own member read on
// a band still stops the report with the band named, and a dataset is still no memo.
TEST_F(ReportFormScriptsTest, ABandCastAsAMemoShowsAndHidesItselfButHasNoText)
{
    const QString liabilities = QStringLiteral("<ReportQuery.\"COLUMNVALUE_6\"> <> 2");
    const auto page = [](const QString& header, const QString& row, const QString& footer) {
        return QStringLiteral(
                   "<TfrxReportPage Name=\"ReportPage\">"
                   "<TfrxGroupHeader Name=\"GroupHeader1\" Top=\"1\" Height=\"20\" Condition=\"%1\"%2>%3</TfrxGroupHeader>"
                   "<TfrxMasterData Name=\"ReportMasterData\" Top=\"2\" Height=\"18\" DataSetName=\"ReportQuery\"%4>%5</TfrxMasterData>"
                   "<TfrxGroupFooter Name=\"GroupFooter1\" Top=\"3\" Height=\"20\"%6>%7</TfrxGroupFooter>"
                   "</TfrxReportPage>")
            .arg(Esc(QStringLiteral("<ReportQuery.\"COLUMNVALUE_6\">")), header,
                 Memo(QStringLiteral("Header"), 0, 200, QStringLiteral("Type [<ReportQuery.\"COLUMNVALUE_6\">]")), row,
                 Memo(QStringLiteral("Column1"), 0, 100, QStringLiteral("[<ReportQuery.\"COLUMNVALUE_1\">]")), footer,
                 Memo(QStringLiteral("Footer"), 0, 200, QStringLiteral("End [<ReportQuery.\"COLUMNVALUE_6\">]")));
    };
    const QString header = QStringLiteral(" OnBeforePrint=\"GroupHeader1OnBeforePrint\"");
    const QString row = QStringLiteral(" OnBeforePrint=\"ReportMasterDataOnBeforePrint\"");
    const QString footer = QStringLiteral(" OnBeforePrint=\"GroupFooter1OnBeforePrint\"");
    const QStringList main{QStringLiteral("begin"), QStringLiteral("end.")};
    {
        const QStringList script =
            Procedure(QStringLiteral("GroupHeader1"), {QStringLiteral("TfrxMemoView(sender).Visible := %1;").arg(liabilities)})
            + Procedure(QStringLiteral("ReportMasterData"), {QStringLiteral("TfrxMemoView(sender).Visible := %1;").arg(liabilities)})
            + Procedure(QStringLiteral("GroupFooter1"), {QStringLiteral("TfrxMemoView(Sender).Visible := %1;").arg(liabilities)}) + main;
        TfrxReport r;
        Load(r, Layout(script, Variables(), page(header, row, footer)));
        r.PrepareReport();
        EXPECT_EQ(Texts(r.PreparedPages(), QStringLiteral("Header")), (QStringList{"Type 1", "Type 3"}));
        EXPECT_EQ(Texts(r.PreparedPages(), QStringLiteral("Footer")), (QStringList{"End 1", "End 3"}));
        EXPECT_EQ(Texts(r.PreparedPages(), QStringLiteral("Column1")).size(), 8);
        EXPECT_FALSE(Texts(r.PreparedPages(), QStringLiteral("Column1")).contains(QStringLiteral("2100")));
    }
    const struct {
        const char* What;
        const char* Line;
        const char* Named;
    } refused[] = {{"a memo's text on a band", "TfrxMemoView(Sender).Memo.Text := 'x';", "Memo"},
                   {"a dataset cast as a memo", "TfrxMemoView(ReportMasterData.DataSet).Visible := False;", "typecast"}};
    for (const auto& c : refused) {
        SCOPED_TRACE(c.What);
        TfrxReport r;
        Load(r, Layout(Procedure(QStringLiteral("GroupHeader1"), {QString::fromLatin1(c.Line)}) + main, Variables(),
                       page(header, QString(), QString())));
        try {
            r.PrepareReport();
            ADD_FAILURE() << "the report was made";
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message().contains(QLatin1String(c.Named))) << e.Message().toStdString();
        }
    }
}

// An account list as the trial balance builds it: parents bold, children indented (the memo
// moves right and narrows), a grand total of leaf accounts only kept in a report variable that
// starts out undeclared, the rows limited to ten with an "Others" line, column titles on page
// one only, and module-drill tags with their cursor.
TEST_F(ReportFormScriptsTest, AccountListLimitsRowsIndentsAndTotalsLeavesThroughVariables)
{
    const QString childCount = kRead.arg(QStringLiteral("COLUMNVALUE_4")) + QStringLiteral(".AsVariant");
    const QString indent = kRead.arg(QStringLiteral("COLUMNVALUE_5")) + QStringLiteral(".AsVariant");
    const QString total = QStringLiteral("Report.Variables['TotalBaseDebit']");
    const QStringList script =
        Procedure(QStringLiteral("ReportColumnHeader"), {QStringLiteral("TfrxColumnHeader(Sender).Visible := <PAGE#> = 1;")})
        + Procedure(QStringLiteral("ReportMasterData"), {QStringLiteral("TfrxMasterData(Sender).Visible := <Line#> <= 10;")})
        + Procedure(QStringLiteral("Column1"),
                    QStringList{QStringLiteral("TfrxMemoView(Sender).FONT.STYLE := 0;"),
                                QStringLiteral("IF(%1 >0) then  TfrxMemoView(Sender).FONT.STYLE := fsBold;").arg(childCount),
                                QStringLiteral("TfrxMemoView(Sender).Left := TfrxMemoView(Sender).Left + %1 * 10;").arg(indent),
                                QStringLiteral("TfrxMemoView(Sender).Width := TfrxMemoView(Sender).Width - %1 * 10;").arg(indent),
                                QStringLiteral("TfrxMemoView(Sender).TagStr := '<RELATEDPAGE><DRILLTYPE>MODULEDRILL</DRILLTYPE>"
                                               "<PAGENAME>TfrmGLAccount</PAGENAME><RELATIONID>'+%1.AsString+'</RELATIONID></RELATEDPAGE>';")
                                    .arg(kRead.arg(QStringLiteral("PRIMARYKEYVALUE_1")))}
                        + CursorBlock())
        + QStringList{QStringLiteral("procedure Column1OnPreviewDblClick(Sender: TfrxView; Button: TMouseButton; Shift: Integer; var Modified: Boolean);"),
                      QStringLiteral("begin"), QStringLiteral("  DrillMemo(TfrxView(Sender).TagStr);"), QStringLiteral("end;")}
        + Procedure(QStringLiteral("Column3"),
                    {QStringLiteral("if (%1 = Null) then %1 := 0;").arg(total),
                     QStringLiteral("if (%1 = 0) then begin").arg(childCount),
                     QStringLiteral("  %1 := %1 + %2").arg(total, kRead.arg(QStringLiteral("COLUMNVALUE_3")) + QStringLiteral(".AsVariant")),
                     QStringLiteral("end;")})
        + Procedure(QStringLiteral("ReportGrandTotal"),
                    {QStringLiteral("IF <Line#> <= 10 then Begin"), QStringLiteral("TfrxFooter(Sender).Height := 20"), QStringLiteral("end;")})
        + Procedure(QStringLiteral("MemoOtherTitle"), {QStringLiteral("TfrxMemoView(Sender).Visible := <Line#> > 10;")})
        + Procedure(QStringLiteral("ReportGrandTotalDesc"),
                    {QStringLiteral("IF <Line#> <= 10 then"), QStringLiteral("TfrxMemoView(Sender).Top := 0;")})
        + QStringList{QStringLiteral("begin"), QString(), QStringLiteral("end.")};
    const QString page =
        QStringLiteral("<TfrxReportPage Name=\"ReportPage\">"
                       "<TfrxColumnHeader Name=\"ReportColumnHeader\" Top=\"1\" Height=\"20\" OnBeforePrint=\"ReportColumnHeaderOnBeforePrint\">%1</TfrxColumnHeader>"
                       "<TfrxMasterData Name=\"ReportMasterData\" Top=\"2\" Height=\"18\" DataSetName=\"ReportQuery\" OnBeforePrint=\"ReportMasterDataOnBeforePrint\">%2%3</TfrxMasterData>"
                       "<TfrxFooter Name=\"ReportGrandTotal\" Top=\"3\" Height=\"40\" OnBeforePrint=\"ReportGrandTotalOnBeforePrint\">%4%5%6%7</TfrxFooter>"
                       "</TfrxReportPage>")
            .arg(Memo(QStringLiteral("Title1"), 0, 100, QStringLiteral("Account")),
                 Memo(QStringLiteral("Column1"), 0, 200, QStringLiteral("[<ReportQuery.\"COLUMNVALUE_1\">]"),
                      QStringLiteral(" OnBeforePrint=\"Column1OnBeforePrint\" OnPreviewDblClick=\"Column1OnPreviewDblClick\"")),
                 Memo(QStringLiteral("Column3"), 300, 100, AmountText(QStringLiteral("IIF(%1 <> NULL, %1, 0)").arg(kAmount)),
                      QStringLiteral(" OnBeforePrint=\"Column3OnBeforePrint\"")),
                 Memo(QStringLiteral("MemoOtherTitle"), 0, 100, QStringLiteral("Others"), QStringLiteral(" OnBeforePrint=\"MemoOtherTitleOnBeforePrint\"")),
                 Memo(QStringLiteral("ReportOtherColumn3"), 300, 100,
                      AmountText(QStringLiteral("<SUM(%1,0,1)-SUM(%1,0,0)>").arg(kAmount))),
                 QStringLiteral("<TfrxMemoView Name=\"ReportGrandTotalDesc\" Left=\"0\" Top=\"20\" Width=\"100\" Height=\"18\" "
                                "Memo.Text=\"Grand Total\" OnBeforePrint=\"ReportGrandTotalDescOnBeforePrint\"/>"),
                 QStringLiteral("<TfrxMemoView Name=\"ReportGrandTotalColumn3\" Left=\"300\" Top=\"20\" Width=\"100\" Height=\"18\" Memo.Text=\"%1\"/>")
                     .arg(Esc(AmountText(total))));
    TfrxReport r;
    Load(r, Layout(script, Variables(), page));
    r.PrepareReport();
    const TfrxPreparedPages& out = r.PreparedPages();
    ASSERT_EQ(out.Count(), 1);
    EXPECT_EQ(Texts(out, QStringLiteral("Title1")), QStringList{QStringLiteral("Account")});
    const auto rows = Items(out, QStringLiteral("Column1"));
    ASSERT_EQ(rows.size(), 10u);
    const double step = frxPixelsToMm(10);
    for (size_t i = 0; i < rows.size(); ++i) {
        const Account& a = kAccounts[i];
        SCOPED_TRACE(a.No);
        const bool child = QByteArray(a.No).contains('.');
        const bool parent = i + 1 < std::size(kAccounts) && QByteArray(kAccounts[i + 1].No).startsWith(QByteArray(QByteArray(a.No) + '.'));
        EXPECT_EQ(rows[i]->Text, QString::fromLatin1(a.No));
        EXPECT_EQ(rows[i]->Style->Font.Bold, parent);
        EXPECT_NEAR(rows[i]->Bounds.left() - rows[0]->Bounds.left(), child ? step : 0.0, 1e-6);
        EXPECT_NEAR(rows[i]->Bounds.width(), rows[0]->Bounds.width() - (child ? step : 0.0), 1e-6);
        EXPECT_EQ(rows[i]->TagStr, QStringLiteral("<RELATEDPAGE><DRILLTYPE>MODULEDRILL</DRILLTYPE><PAGENAME>TfrmGLAccount</PAGENAME>"
                                                  "<RELATIONID>%1</RELATIONID></RELATEDPAGE>")
                                       .arg(QString::fromLatin1(a.No)));
        EXPECT_EQ(rows[i]->Style->Cursor, 213);
    }
    // Leaves among the ten rows printed; the two rows left out are the "Others" line.
    EXPECT_EQ(Texts(out, QStringLiteral("ReportGrandTotalColumn3")), QStringList{QStringLiteral("-5,994.00")});
    EXPECT_EQ(Texts(out, QStringLiteral("MemoOtherTitle")), QStringList{QStringLiteral("Others")});
    EXPECT_EQ(Texts(out, QStringLiteral("ReportOtherColumn3")), QStringList{QStringLiteral("1,503.00")});
    // What the scripts changed lasted one print: the layout is as loaded.
    auto* column1 = qobject_cast<TfrxMemoView*>(r.FindObject(QStringLiteral("Column1")));
    EXPECT_EQ(column1->Left(), 0);
    EXPECT_EQ(column1->Width(), 200);
    EXPECT_EQ(column1->Cursor(), 0);
    EXPECT_TRUE(column1->TagStr().isEmpty());

    // A double click drills with the row's tag.
    EXPECT_FALSE(r.DoPreviewClick(*rows[1], true));
    EXPECT_EQ(Drilled, QStringList{rows[1]->TagStr});
}

// A printed form's own scripts (no procedures): the page header resets counters on page one,
// the quantity memo counts items that are not of type 3 into undeclared report variables, a
// memo blanks itself, the footer sums through an aggregate and fills the rest of the page with
// a child band, the data band keeps the line count of each page in an array on the first pass,
// and the page footer shows itself on the last page only.
TEST_F(ReportFormScriptsTest, PrintedFormScriptsCountFillAndShowTheFooterOnTheLastPage)
{
    auto objectScript = [](const QStringList& lines) { return QStringLiteral(" Script=\"%1\"").arg(Attr(lines)); };
    const QString variables = Variables() + Var(QStringLiteral("TotalItem"), QStringLiteral("integer"), QStringLiteral("0"))
        + Var(QStringLiteral("TotalQuantity"), QStringLiteral("integer"), QStringLiteral("0"))
        + Var(QStringLiteral("ItemType"), QStringLiteral("string"), QStringLiteral("<ReportQuery.\"COLUMNVALUE_6\">"))
        + Var(QStringLiteral("Quantity"), QStringLiteral("string"), QStringLiteral("<ReportQuery.\"COLUMNVALUE_5\">"))
        + Var(QStringLiteral("ItemNo"), QStringLiteral("string"), QStringLiteral("<ReportQuery.\"COLUMNVALUE_1\">"))
        + Var(QStringLiteral("Amount"), QStringLiteral("string"), QStringLiteral("<ReportQuery.\"COLUMNVALUE_3\">"))
        + Var(QStringLiteral("Master Item Image Format"), QStringLiteral("string"), QStringLiteral("'JPG'"));
    const QString page =
        QStringLiteral("<TfrxReportPage Name=\"Page1\" PaperHeight=\"120\">"
                       "<TfrxPageHeader Name=\"PageHeader1\" Top=\"1\" Height=\"20\"%1>%2</TfrxPageHeader>"
                       "<TfrxMasterData Name=\"MasterData1\" Top=\"2\" Height=\"30\" DataSetName=\"ReportQuery\"%3>%4%5%6</TfrxMasterData>"
                       "<TfrxFooter Name=\"MasterFooter1\" Top=\"3\" Height=\"20\"%7>%8</TfrxFooter>"
                       "<TfrxChild Name=\"Child1\" Top=\"4\" Height=\"30\">%9</TfrxChild>")
            .arg(objectScript({"Begin", "  if [Page#]=1 then begin", "    TotalItem := 0;", "    TotalQuantity := 0;", "  end;", "end"}),
                 Memo(QStringLiteral("HeaderMemo"), 0, 200, QStringLiteral("Form")),
                 objectScript({"begin", "  if FINALPASS then begin", "    if ([PAGE#] <> [TOTALPAGES]) then begin",
                               "      if ([LINE#] = BARIS[[PAGE#]]) then begin", "      end;", "    end;", "  end",
                               "  else begin", "    BARIS[[PAGE#]] := [LINE#];", "  end;",
                               "if [Master Item Image Format]='JPG' then", "  ItemImage.BlobType := btJPG;", "end;"}),
                 Memo(QStringLiteral("QtyMemo"), 0, 100, QStringLiteral("[Quantity]"),
                      objectScript({"Begin", "  If ItemType <> 3 then begin", "    TotalItem := TotalItem + 1;",
                                    "    TotalQuantity := TotalQuantity + Quantity;", "  end", "end"})),
                 Memo(QStringLiteral("NoMemo"), 120, 100, QStringLiteral("[ItemNo]"),
                      objectScript({"Begin", "  If ([ItemNo]='1200') and ([Quantity]=0) then ", "    Memo := '';", "end"})),
                 QStringLiteral("<TfrxPictureView Name=\"ItemImage\" Left=\"240\" Top=\"0\" Width=\"20\" Height=\"20\"/>"),
                 objectScript({"begin", "  SubTot := [SUM([Amount], MasterData1)];", "  while FreeSpace > 40 do ShowBand(Child1);", "end"}),
                 Memo(QStringLiteral("SubTotMemo"), 0, 200, QStringLiteral("[FormatFloat('#,##0.00', SubTot)]")),
                 Memo(QStringLiteral("FillMemo"), 0, 100, QStringLiteral("-")))
        + QStringLiteral("<TfrxPageFooter Name=\"PageFooter1\" Top=\"5\" Height=\"20\"%1>%2</TfrxPageFooter></TfrxReportPage>")
              .arg(objectScript({"Begin", "  if [Page#] = TOTALPAGES then visible := true else visible := false;", "end"}),
                   Memo(QStringLiteral("FooterMemo"), 0, 300, QStringLiteral("Items [TotalItem], quantity [TotalQuantity]")));
    TfrxReport r;
    Load(r, Layout({}, variables, page));
    r.PrepareReport();
    const TfrxPreparedPages& out = r.PreparedPages();
    ASSERT_GE(out.Count(), 2);
    // Only the last page has the footer, counting the eight accounts not of type 3 and their
    // indent levels (the quantity here: four children).
    EXPECT_EQ(Texts(out, QStringLiteral("FooterMemo")), QStringList{QStringLiteral("Items 8, quantity 4")});
    const auto footer = Items(out, QStringLiteral("FooterMemo"));
    EXPECT_EQ(&out.Pages().back().Items.back(), footer.back());
    // The memo of account 1200 blanked itself.
    QStringList numbers = Texts(out, QStringLiteral("NoMemo"));
    ASSERT_EQ(numbers.size(), 12);
    EXPECT_EQ(numbers[3], QString());
    EXPECT_EQ(numbers[4], QStringLiteral("2100"));
    EXPECT_EQ(Texts(out, QStringLiteral("SubTotMemo")), QStringList{QStringLiteral("-5,988.00")});
    // The rest of the last page was filled with child bands down to the free space asked for.
    const auto fill = Items(out, QStringLiteral("FillMemo"));
    ASSERT_FALSE(fill.empty());
    // The first pass kept the last line number of the first page (index 0 stays empty).
    const QVariantList baris = r.Variables()->Value(QStringLiteral("BARIS")).toList();
    ASSERT_GE(baris.size(), 2);
    EXPECT_FALSE(baris[0].isValid());
    EXPECT_GE(baris[1].toInt(), 1);
    EXPECT_LE(baris[1].toInt(), 12);
    auto* picture = qobject_cast<TfrxPictureView*>(r.FindObject(QStringLiteral("ItemImage")));
    EXPECT_EQ(picture->BlobType(), 0); // set while printing only
}

// The cross-tab of an analysis: the page procedure styles the cross-tab's memos by name before
// it prints, the cell memos run their own procedure, and the print-cell procedure gives every
// cell, totals included, a report-drill tag built from its row and column values.
TEST_F(ReportFormScriptsTest, CrossTabStylesCellsAndTagsTotalsFromTheirValues)
{
    const QStringList script =
        QStringList{QStringLiteral("Procedure ReportPageOnBeforePrint(Sender: TfrxComponent );"), QStringLiteral("begin"),
                    QStringLiteral("  ReportCrossDataCorner1.Memo.Add('Amount');"),
                    QStringLiteral("  ReportCrossDataRow0.HAlign    := haLeft;"),
                    QStringLiteral("  ReportCrossDataCell0.Font.Size := 9;"),
                    QStringLiteral("  ReportCrossDataCell0.Font.Style := 0;"),
                    QStringLiteral("  ReportCrossDataCell0.Font.Style := ReportCrossDataCell0.Font.Style + fsBold;"),
                    QStringLiteral("  ReportCrossDataCell0.Highlight.Color := ReportCrossDataCell0.Color;"),
                    QStringLiteral("  ReportCrossDataCell0.Highlight.Condition := 'Value < 0';"),
                    QStringLiteral("  ReportCrossDataCell0.Highlight.Font.Color := clRed;"),
                    QStringLiteral("  ReportCrossDataCell0.Highlight.Font.Name := ReportCrossDataCell0.Font.Name;"),
                    QStringLiteral("  ReportCrossDataCell0.Highlight.Font.Size := ReportCrossDataCell0.Font.Size;"),
                    QStringLiteral("  ReportCrossDataCell0.Highlight.Font.Style := ReportCrossDataCell0.Font.Style;"),
                    QStringLiteral("end;")}
        + Procedure(QStringLiteral("ReportCrossDataCell0"), CursorBlock())
        + QStringList{QStringLiteral("procedure ReportCrossDataOnPrintCell(Memo: TfrxMemoView; RowIndex, ColumnIndex, CellIndex: Integer; "
                                     "RowValues, ColumnValues, Value: Variant);"),
                      QStringLiteral("begin"),
                      QStringLiteral("Memo.TagStr := '<RELATEDPAGE><DRILLTYPE>REPORTDRILL</DRILLTYPE><FILTERS><FILTERLINE>AND#=#'''+"
                                     "RowValues[0]+'''</FILTERLINE></FILTERS><DATASET>'+TfrxDBCrossView(ReportCrossData).DataSet.Name+"
                                     "'</DATASET></RELATEDPAGE>';"),
                      QStringLiteral("end;"), QStringLiteral("begin"), QStringLiteral("end.")};
    const QString page = QStringLiteral(
        "<TfrxReportPage Name=\"ReportPage\" OnBeforePrint=\"ReportPageOnBeforePrint\">"
        "<TfrxDBCrossView Name=\"ReportCrossData\" Left=\"0\" Top=\"0\" DataSetName=\"ReportQuery\" RowLevels=\"1\" ColumnLevels=\"0\" "
        "CellLevels=\"1\" RowFields=\"COLUMNVALUE_6\" CellFields=\"COLUMNVALUE_3\" OnPrintCell=\"ReportCrossDataOnPrintCell\"/>"
        "</TfrxReportPage>");
    TfrxReport r;
    Load(r, Layout(script, Variables(), page));
    auto* cell = qobject_cast<TfrxMemoView*>(r.FindObject(QStringLiteral("ReportCrossDataCell0")));
    ASSERT_NE(cell, nullptr);
    cell->SetOnBeforePrint(QStringLiteral("ReportCrossDataCell0OnBeforePrint"));
    // The "Gray and Orange" style of the sheet: orange cells, grey headers and totals in white.
    auto* cross = qobject_cast<TfrxCrossView*>(r.FindObject(QStringLiteral("ReportCrossData")));
    cross->ApplyStyle(8);
    EXPECT_THROW(cross->ApplyStyle(11), EReportError);
    r.PrepareReport();
    const TfrxPreparedPages& out = r.PreparedPages();
    const auto cells = Items(out, QStringLiteral("ReportCrossDataCell0"));
    ASSERT_EQ(cells.size(), 3u);
    const auto totals = Items(out, QStringLiteral("ReportCrossDataCell1"));
    ASSERT_EQ(totals.size(), 1u);
    const QStringList types{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), Items(out, QStringLiteral("ReportCrossDataRowTotal0")).at(0)->Text};
    std::vector<const TfrxPreparedItem*> all = cells;
    all.push_back(totals[0]);
    for (size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(int(i));
        EXPECT_EQ(all[i]->TagStr, QStringLiteral("<RELATEDPAGE><DRILLTYPE>REPORTDRILL</DRILLTYPE><FILTERS><FILTERLINE>AND#=#'%1'"
                                                 "</FILTERLINE></FILTERS><DATASET>ReportQuery</DATASET></RELATEDPAGE>")
                                      .arg(types[qsizetype(i)]));
    }
    // Styled by the page procedure: bold, red when negative; the cell procedure set the cursor.
    EXPECT_TRUE(cells[0]->Style->Font.Bold);
    EXPECT_EQ(cells[0]->Style->Font.Size, 9);
    EXPECT_EQ(cells[0]->Style->FontColor, QColor(Qt::red));
    EXPECT_EQ(cells[2]->Style->FontColor, QColor(Qt::black));
    EXPECT_EQ(cells[0]->Style->Cursor, 214);
    EXPECT_EQ(Texts(out, QStringLiteral("ReportCrossDataCorner1")).value(0).trimmed(), QStringLiteral("Amount"));
    EXPECT_EQ(cells[1]->Style->FillColor, frxColorToQColor(52479));
    EXPECT_EQ(totals[0]->Style->FillColor, frxColorToQColor(8421504));
    EXPECT_TRUE(totals[0]->Style->Font.Bold);
    const auto rowHeaders = Items(out, QStringLiteral("ReportCrossDataRow0"));
    ASSERT_EQ(rowHeaders.size(), 3u);
    EXPECT_EQ(rowHeaders[0]->Style->FillColor, frxColorToQColor(8421504));
    EXPECT_EQ(rowHeaders[0]->Style->FontColor, QColor(Qt::white));
    EXPECT_EQ(rowHeaders[0]->Style->Frame.Color, QColor(Qt::white));
}

// ---- scripts that do not end ----

class ReportScriptStopTest : public ReportFormScriptsTest {
protected:
    QString LoopingLayout()
    {
        const QStringList script{QStringLiteral("var Spins: Integer;"),
                                 QStringLiteral("procedure Column1OnBeforePrint(Sender: TfrxComponent);"),
                                 QStringLiteral("begin"),
                                 QStringLiteral("  while True do"),
                                 QStringLiteral("    Spins := Spins + 1;"),
                                 QStringLiteral("end;"),
                                 QStringLiteral("begin"),
                                 QStringLiteral("end.")};
        const QString page = QStringLiteral(
            "<TfrxReportPage Name=\"ReportPage\"><TfrxMasterData Name=\"ReportMasterData\" Top=\"1\" Height=\"18\" "
            "DataSetName=\"ReportQuery\">%1</TfrxMasterData></TfrxReportPage>")
                                 .arg(Memo(QStringLiteral("Column1"), 0, 100, QStringLiteral("[<ReportQuery.\"COLUMNVALUE_1\">]"),
                                           QStringLiteral(" OnBeforePrint=\"Column1OnBeforePrint\"")));
        return Layout(script, Variables(), page);
    }
};

TEST_F(ReportScriptStopTest, EndlessLoopStopsWithAnErrorNamingItsLine)
{
    TfrxReport r;
    Load(r, LoopingLayout());
    r.SetMaxScriptRunTime(300);
    try {
        r.PrepareReport();
        FAIL() << "the loop did not stop";
    } catch (const EReportError& e) {
        EXPECT_TRUE(e.Message().contains(QLatin1String("Column1.OnBeforePrint"))) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains(QLatin1String("endless loop"))) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains(QLatin1String("line 4,"))) << e.Message().toStdString();
    }
    EXPECT_EQ(r.PreparedPages().Count(), 0);
    EXPECT_FALSE(r.Preparing());
}

// The progress window's Cancel button, clicked while a script loops, stops the preparation
// quietly wherever the loop runs: in an event, in a function a memo's expression calls, in a
// component's own script, in the second pass. The report then prepares again as new.
TEST_F(ReportScriptStopTest, CancelOfTheProgressWindowStopsALoopingScript)
{
    struct Case {
        const char* Where;
        const char* MemoText;    // the memo's text (%1 stands for the plain field)
        const char* MemoAttrs;   // extra attributes of the memo
        const char* LoopGuard;   // the condition that starts the loop
    };
    const Case cases[] = {
        {"event", "%1", " OnBeforePrint=\"Column1OnBeforePrint\"", "True"},
        {"memo expression", "[Spin(1)] %1", "", "True"},
        {"component script", "%1", " Script=\"begin Spin(2) end\"", "True"},
        {"second pass", "%1 of [TotalPages#]", " OnBeforePrint=\"Column1OnBeforePrint\"", "Engine.FinalPass"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Where);
        const auto layout = [&](bool loops) {
            const QStringList script{QStringLiteral("var Spins: Integer;"),
                                     QStringLiteral("function Spin(N: Integer): Integer;"),
                                     QStringLiteral("begin"),
                                     QStringLiteral("  if %1 then").arg(loops ? QString::fromLatin1(c.LoopGuard) : QStringLiteral("False")),
                                     QStringLiteral("    while True do Spins := Spins + 1;"),
                                     QStringLiteral("  Result := N;"),
                                     QStringLiteral("end;"),
                                     QStringLiteral("procedure Column1OnBeforePrint(Sender: TfrxComponent);"),
                                     QStringLiteral("begin"),
                                     QStringLiteral("  Spin(3);"),
                                     QStringLiteral("end;"),
                                     QStringLiteral("begin"),
                                     QStringLiteral("end.")};
            const QString text = QString::fromLatin1(c.MemoText).arg(QStringLiteral("[<ReportQuery.\"COLUMNVALUE_1\">]"));
            const QString page = QStringLiteral(
                "<TfrxReportPage Name=\"ReportPage\"><TfrxMasterData Name=\"ReportMasterData\" Top=\"1\" Height=\"18\" "
                "DataSetName=\"ReportQuery\">%1</TfrxMasterData></TfrxReportPage>")
                                     .arg(Memo(QStringLiteral("Column1"), 0, 100, text, QString::fromLatin1(c.MemoAttrs)));
            return Layout(script, Variables(), page);
        };
        TfrxReport r;
        Load(r, layout(true));
        r.SetShowProgress(true);
        r.SetMaxScriptRunTime(0);
        bool clicked = false;
        QTimer::singleShot(200, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == QLatin1String("frxProgress") && w->isVisible())
                    if (auto* cancel = w->findChild<QPushButton*>(QStringLiteral("btnCancel"))) {
                        cancel->click();
                        clicked = true;
                    }
        });
        try {
            r.PrepareReport();
            ADD_FAILURE() << "the loop did not stop";
        } catch (const EAbort& e) {
            EXPECT_TRUE(e.Message().contains(QLatin1String("stopped"))) << e.Message().toStdString();
        } catch (const Exception& e) {
            ADD_FAILURE() << "a cancel reported as an error: " << e.Message().toStdString();
        }
        EXPECT_TRUE(clicked);
        EXPECT_EQ(r.PreparedPages().Count(), 0);
        EXPECT_GT(r.ScriptEngine()->GetVariable(QStringLiteral("Spins")).toInt(), 0);
        // The window is gone.
        for (QWidget* w : QApplication::topLevelWidgets())
            EXPECT_FALSE(w->objectName() == QLatin1String("frxProgress") && w->isVisible());
        // Prepared again without the loop, the report holds every row.
        Load(r, layout(false));
        ASSERT_NO_THROW(r.PrepareReport());
        EXPECT_EQ(Texts(r.PreparedPages(), QStringLiteral("Column1")).size(), qsizetype(std::size(kAccounts)));
        EXPECT_EQ(r.ScriptEngine()->GetVariable(QStringLiteral("Spins")).toInt(), 0);
    }
}

// A script that catches errors cannot keep an endless loop alive.
TEST_F(ReportScriptStopTest, ExceptionHandlerDoesNotSwallowTheStop)
{
    TfrxReport r;
    Load(r, LoopingLayout());
    QStringList script = r.Script();
    script.replace(3, QStringLiteral("  while True do try"));
    script.replace(4, QStringLiteral("    Spins := Spins + 1; except end;"));
    r.Script() = script;
    r.SetMaxScriptRunTime(200);
    EXPECT_THROW(r.PrepareReport(), EReportError);
}

// A printed form on Letter paper (a page of no whole number of units) fills its last page with
// child bands and stops; values kept for the last page count pages with "Page#" in their
// expressions; a report variable that holds an aggregate sums the band it is printed under;
// the parts of a date, and an empty date without parts.
TEST_F(ReportFormScriptsTest, LetterFormFillsItsPageAndCountsPagesAndSumsThroughVariables)
{
    auto objectScript = [](const QStringList& lines) { return QStringLiteral(" Script=\"%1\"").arg(Attr(lines)); };
    const QString variables = Variables() + Var(QStringLiteral("TOTPAGES"), QStringLiteral("integer"), QStringLiteral("0"))
        + Var(QStringLiteral("Amount"), QStringLiteral("string"), QStringLiteral("<ReportQuery.\"COLUMNVALUE_3\">"))
        + Var(QStringLiteral("Total Amount"), QStringLiteral("string"), QStringLiteral("[Sum([Amount], MasterData1)]"))
        + Var(QStringLiteral("Pages_"), QStringLiteral("string"), QStringLiteral("[if((Page# mod TOTPAGES)=0,[Page#],0)]"))
        + Var(QStringLiteral("Day"), QStringLiteral("string"), QStringLiteral("[EncodeDate(2026, 6, 11)]"))
        + Var(QStringLiteral("NoDay"), QStringLiteral("string"), QStringLiteral("''"));
    const QString page =
        QStringLiteral("<TfrxReportPage Name=\"Page1\" PaperSize=\"1\">"
                       "<TfrxMasterData Name=\"MasterData1\" Top=\"2\" Height=\"100\" DataSetName=\"ReportQuery\">%1</TfrxMasterData>"
                       "<TfrxFooter Name=\"MasterFooter1\" Top=\"3\" Height=\"20\"%2>%8</TfrxFooter>"
                       "<TfrxChild Name=\"Child1\" Top=\"4\" Height=\"1\">%3</TfrxChild>"
                       "<TfrxPageFooter Name=\"PageFooter1\" Top=\"5\" Height=\"40\"%4>%5%6%7</TfrxPageFooter></TfrxReportPage>")
            .arg(Memo(QStringLiteral("NoMemo"), 0, 100, QStringLiteral("[<ReportQuery.\"COLUMNVALUE_1\">]")),
                 objectScript({"begin", "  while FreeSpace > 0 do ShowBand(Child1);", "end"}),
                 Memo(QStringLiteral("FillMemo"), 0, 100, QString()),
                 objectScript({"Begin", "  if not FINALPASS then TOTPAGES := TOTPAGES + 1", "end"}),
                 Memo(QStringLiteral("PagesMemo"), 0, 200, QStringLiteral("[Pages_]")),
                 Memo(QStringLiteral("DayMemo"), 200, 200, QStringLiteral("[DAYOF([Day])]/[MONTHOF([Day])]/[YEAROF([Day])]")),
                 Memo(QStringLiteral("NoDayMemo"), 400, 200, QStringLiteral("<[DAYOF([NoDay])]>")),
                 Memo(QStringLiteral("TotalMemo"), 0, 200, QStringLiteral("[Total Amount]")));
    TfrxReport r;
    Load(r, Layout({}, variables, page));
    ASSERT_NO_THROW(r.PrepareReport());
    const TfrxPreparedPages& out = r.PreparedPages();
    ASSERT_GE(out.Count(), 2);
    // The page count shows on the last page only.
    const QStringList pages = Texts(out, QStringLiteral("PagesMemo"));
    ASSERT_EQ(pages.size(), out.Count());
    EXPECT_EQ(pages.last(), QString::number(out.Count()));
    for (qsizetype i = 0; i + 1 < pages.size(); ++i)
        EXPECT_EQ(pages[i], QStringLiteral("0")) << i;
    // The twelve accounts: -1,749.50 x 4, -499.00 x 4, 751.50 x 4.
    EXPECT_EQ(Texts(out, QStringLiteral("TotalMemo")), QStringList{QStringLiteral("-5988")});
    EXPECT_FALSE(Items(out, QStringLiteral("FillMemo")).empty());
    EXPECT_EQ(Texts(out, QStringLiteral("DayMemo")).value(0), QStringLiteral("11/6/2026"));
    EXPECT_EQ(Texts(out, QStringLiteral("NoDayMemo")).value(0), QStringLiteral("<>"));
}

// A script that fills the page with empty rows ("while FreeSpace > 0 do ShowBand(Child1)") ends
// however tall the bands are: a row band taller than the room a page has, a page footer taller
// than the page, a footer taller than the page, and rows that leave a remainder smaller than
// themselves (the remainder stays empty). A script showing a band a number of times without
// asking for the free space still gets every copy, over as many pages as they take.
TEST_F(ReportFormScriptsTest, PageFillingLoopEndsWhateverTheBandHeights)
{
    const char* fill = "  while FreeSpace > 0 do ShowBand(Child1);";
    const struct {
        const char* Name;
        int FooterHeight;
        int ChildHeight;
        int PageFooterHeight;
        const char* Loop;
        int Copies; // -1: some, the number depending on the page
    } cases[] = {
        {"row taller than a page", 20, 2000, 40, fill, -1},
        {"page footer taller than the page", 20, 1, 2000, fill, 0},
        {"footer taller than the page", 2000, 1, 40, fill, -1},
        {"rows leaving a remainder", 20, 37, 40, fill, -1},
        {"copies over pages", 20, 37, 40, "  for I := 1 to 100 do ShowBand(Child1);", 100},
    };
    for (const auto& c : cases) {
        const QString page =
            QStringLiteral("<TfrxReportPage Name=\"Page1\" PaperSize=\"1\">"
                           "<TfrxMasterData Name=\"MasterData1\" Top=\"2\" Height=\"18\" DataSetName=\"ReportQuery\">%1</TfrxMasterData>"
                           "<TfrxFooter Name=\"MasterFooter1\" Top=\"3\" Height=\"%2\" Script=\"%3\"/>"
                           "<TfrxChild Name=\"Child1\" Top=\"4\" Height=\"%4\">%5</TfrxChild>"
                           "<TfrxPageFooter Name=\"PageFooter1\" Top=\"5\" Height=\"%6\"/></TfrxReportPage>")
                .arg(Memo(QStringLiteral("NoMemo"), 0, 100, QStringLiteral("[<ReportQuery.\"COLUMNVALUE_1\">]")))
                .arg(c.FooterHeight)
                .arg(Attr({"begin", QString::fromLatin1(c.Loop), "end"}))
                .arg(c.ChildHeight)
                .arg(Memo(QStringLiteral("FillMemo"), 0, 100, QString()))
                .arg(c.PageFooterHeight);
        TfrxReport r;
        Load(r, Layout({QStringLiteral("var I: Integer;"), QStringLiteral("begin"), QStringLiteral("end.")}, Variables(),
                       page));
        r.SetMaxScriptRunTime(5000);
        EXPECT_NO_THROW(r.PrepareReport()) << c.Name;
        EXPECT_LT(r.PreparedPages().Count(), 30) << c.Name;
        EXPECT_EQ(Texts(r.PreparedPages(), QStringLiteral("NoMemo")).size(), 12) << c.Name;
        const auto copies = qsizetype(Items(r.PreparedPages(), QStringLiteral("FillMemo")).size());
        if (c.Copies >= 0)
            EXPECT_EQ(copies, c.Copies) << c.Name;
        else
            EXPECT_GT(copies, 0) << c.Name;
        // Twelve short lines fit one page: the rows filling below them stay on it.
        if (c.Loop == fill && c.ChildHeight < 100 && c.FooterHeight < 100 && c.PageFooterHeight < 100) {
            qsizetype onFirst = 0;
            for (const TfrxPreparedItem& it : r.PreparedPages().Pages().front().Items)
                onFirst += it.Style->Name == QLatin1String("FillMemo");
            EXPECT_EQ(onFirst, copies) << c.Name;
        }
    }
}
