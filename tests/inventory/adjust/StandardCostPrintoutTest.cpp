// The printouts of the item standard-cost adjustment and of the conversion standard cost, opened
// as a clerk opens them: Print on the shown document's window, and by class name for every
// document. Each document prints as a header (number, date, effective date, description) over its
// lines in item or expense order, with the figures the tables hold; the business objects of the
// two documents and of the item history are checked against the company's schema.

#include "support/CompanyFixture.h"
#include "support/QStringPrint.h"
#include "support/ReportPrintout.h"
#include "support/Screenshot.h"
#include "support/ScriptedDialogs.h"

#include "ReportSession.h"

#include "core/UtilitySettings.h"
#include "manufacturing/StandardCostForms.h"
#include "model/NvObject.h"
#include "model/objects/NvObjItemHist.h"
#include "model/objects/NvObjStandardCost.h"
#include "reports/generator/NvReportGenerator.h"
#include "reports/inventory/StandardCostReports.h"
#include "report/Report.h"
#include "shell/ResourceStringUnit.h"

#include <QtTest/QTest>
#include <QtWidgets/QToolButton>

using namespace testsupport;

namespace {

class StandardCostPrintoutTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        for (const char* s : {
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGROUP) values ('RAW1', 'Kayu jati', 0, 0)",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGROUP) values ('RAW2', 'Lem kayu', 0, 1)",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGROUP) values ('FIN', 'Kursi', 0, 3)",
                 "insert into PRODEXPENSE (EXPENSEID, EXPENSENO, EXPENSENAME, DEFSTANDARDCOST) values (1, 'CC-1', 'Tenaga perakitan', 100)",
                 "insert into PRODEXPENSE (EXPENSEID, EXPENSENO, EXPENSENAME, DEFSTANDARDCOST) values (2, 'CC-2', 'Mesin bubut', 150)",
                 "insert into ITEMSTANDARDCOST (ID, STDCOSTADJNO, STDCOSTADJDATE, EFFECTIVEDATE, DESCRIPTION) values "
                 "(1, 'SC-01', '2026-01-10', '2026-02-01', 'Biaya standar Februari')",
                 "insert into ITEMSTANDARDCOSTDET (ID, ITEMNO, STANDARDCOST) values (1, 'RAW2', 4.25)",
                 "insert into ITEMSTANDARDCOSTDET (ID, ITEMNO, STANDARDCOST) values (1, 'RAW1', 12750)",
                 "insert into ITEMSTANDARDCOST (ID, STDCOSTADJNO, STDCOSTADJDATE, EFFECTIVEDATE, DESCRIPTION) values "
                 "(2, 'SC-02', '2026-03-01', '2026-03-05', 'Biaya standar Maret')",
                 "insert into ITEMSTANDARDCOSTDET (ID, ITEMNO, STANDARDCOST) values (2, 'FIN', 99000)",
                 "insert into CONVERSIONSTANDARDCOST (ID, CONVERSIONSTDCOSTNO, STDCOSTDATE, EFFECTIVEDATE, DESCRIPTION) values "
                 "(1, 'KV-01', '2026-01-12', '2026-02-01', 'Tarif konversi')",
                 "insert into CONVERSIONSTANDARDCOSTDET (ID, COSTID, RATEPERHOUR) values (1, 2, 175.5)",
                 "insert into CONVERSIONSTANDARDCOSTDET (ID, COSTID, RATEPERHOUR) values (1, 1, 120)",
             })
            ExecCommit(QString::fromLatin1(s));
        AddUser(1, QStringLiteral("CLERK"), 2);
        SaveLanguageSetting(1);
        Messages.LoadLanguage();
    }
    void TearDown() override
    {
        Form.reset();
        Messages.RestoreLanguage();
        CompanyTest::TearDown();
    }
    QStringList Rows(const QString& sql) { return RowsOnFile(Company.Path(), sql); }
    template <class TForm> void Show(int id)
    {
        Form = std::make_unique<TForm>(nullptr, Db.get(), 1, id);
        Form->show();
        Form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    }
    // The printed rows' cells, empty ones left out.
    static std::vector<QStringList> Cells(const QStringList& rows)
    {
        std::vector<QStringList> out;
        for (const QString& row : rows) {
            QStringList cells;
            for (const QString& c : row.split(u';'))
                if (!c.trimmed().isEmpty())
                    cells << c.trimmed();
            if (!cells.isEmpty())
                out.push_back(cells);
        }
        return out;
    }
    // A printed amount as a number: the separators of either language taken away.
    static Currency Num(QString text)
    {
        const int cut = std::max(text.lastIndexOf(u'.'), text.lastIndexOf(u','));
        QString whole = text, fraction;
        if (cut >= 0 && text.size() - cut - 1 == 2) {
            whole = text.left(cut);
            fraction = text.mid(cut + 1);
        }
        whole.remove(u'.');
        whole.remove(u',');
        return Currency::FromString(fraction.isEmpty() ? whole : whole + u'.' + fraction);
    }
    // What the plain SQL says each document prints: per document its number, then per line the
    // line's code, name and figure, in the line order.
    QStringList Expected(const char* sql)
    {
        QStringList lines;
        QString document;
        for (const QString& row : Rows(QLatin1String(sql))) {
            const QStringList c = row.split(u'|');
            if (c[0] != document)
                lines << (document = c[0]);
            lines << c.mid(1).join(u'|');
        }
        return lines;
    }
    // The same read off the printout: a row holding a document number begins the document, a
    // row whose first cell is a line code is a line (its code, its name and its last figure).
    static QStringList Printed(const QStringList& rows, const QStringList& numbers, const QStringList& codes)
    {
        QStringList lines;
        for (const QStringList& c : Cells(rows)) {
            for (const QString& n : numbers)
                if (c.contains(n))
                    lines << n;
            if (codes.contains(c.first()) && c.size() >= 3)
                lines << QStringList{c[0], c[1], Num(c.last()).ToString()}.join(u'|');
        }
        return lines;
    }

    TLanguageResourceMsg Messages;
    ScriptedDialogs Dialogs;
    std::unique_ptr<TfrmStandardCostAdjustment> Form;
};

const char* ItemLines = "select h.STDCOSTADJNO, d.ITEMNO, i.ITEMDESCRIPTION, d.STANDARDCOST from ITEMSTANDARDCOST h join "
                        "ITEMSTANDARDCOSTDET d on d.ID = h.ID join ITEM i on i.ITEMNO = d.ITEMNO %1 order by h.STDCOSTADJNO, d.ITEMNO";
const char* ConversionLines = "select h.CONVERSIONSTDCOSTNO, e.EXPENSENO, e.EXPENSENAME, d.RATEPERHOUR from CONVERSIONSTANDARDCOST h "
                              "join CONVERSIONSTANDARDCOSTDET d on d.ID = h.ID join PRODEXPENSE e on e.EXPENSEID = d.COSTID %1 "
                              "order by h.CONVERSIONSTDCOSTNO, e.EXPENSENO";

} // namespace

// Print on the item window shows that adjustment only: its number, dates and description in the
// header, its lines in item order with the standard costs the table holds, no total; a clerk
// who may only create such adjustments may print them.
TEST_F(StandardCostPrintoutTest, PrintOnTheItemWindowShowsThatAdjustment)
{
    ExecCommit(QStringLiteral("update USERS set STDCOSTC = 1 where USERID = 1"));
    ReportSession session(Db.get(), 1);
    Show<TfrmItemsStandardCost>(1);
    Form->PriviewButton->click();
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    const QStringList rows = ReportSession::PreviewedRows();
    const QString all = rows.join(u'\n');
    EXPECT_TRUE(all.contains(QLatin1String("Biaya Standar Barang"))) << all.toStdString();
    for (const char* t : {"Biaya standar Februari", "10 Jan 2026", "01 Feb 2026"})
        EXPECT_TRUE(all.contains(QLatin1String(t))) << t << '\n' << all.toStdString();
    const QString one = QString::fromLatin1(ItemLines).arg(QStringLiteral("where h.ID = 1"));
    EXPECT_EQ(Printed(rows, {QStringLiteral("SC-01"), QStringLiteral("SC-02")}, {QStringLiteral("RAW1"), QStringLiteral("RAW2"), QStringLiteral("FIN")}),
              Expected(qPrintable(one)))
        << all.toStdString();
    EXPECT_FALSE(all.contains(QLatin1String("Kursi"))) << all.toStdString();
    ASSERT_FALSE(ReportSession::Previews().isEmpty());
    ShotOfWindow(ReportSession::Previews().last(), "item-standard-cost-printout");
}

// Print on the conversion window shows that document's rates per hour by expense number.
TEST_F(StandardCostPrintoutTest, PrintOnTheConversionWindowShowsItsRates)
{
    ExecCommit(QStringLiteral("update USERS set CONVSTDCOSTE = 1 where USERID = 1"));
    ReportSession session(Db.get(), 1);
    Show<TfrmConversionsStandardCost>(1);
    Form->PriviewButton->click();
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    const QStringList rows = ReportSession::PreviewedRows();
    const QString all = rows.join(u'\n');
    EXPECT_TRUE(all.contains(QLatin1String("Biaya Standar Konversi"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QLatin1String("Tarif konversi"))) << all.toStdString();
    EXPECT_EQ(Printed(rows, {QStringLiteral("KV-01")}, {QStringLiteral("CC-1"), QStringLiteral("CC-2")}),
              Expected(qPrintable(QString::fromLatin1(ConversionLines).arg(QString()))))
        << all.toStdString();
    ASSERT_FALSE(ReportSession::Previews().isEmpty());
    ShotOfWindow(ReportSession::Previews().last(), "conversion-standard-cost-printout");
}

// By class name every document prints, each under its own header; one document by its number
// through the key column; without any of the rights the class refuses.
TEST_F(StandardCostPrintoutTest, ByClassNameEveryDocumentPrintsUnderItsHeader)
{
    ExecCommit(QStringLiteral("update USERS set STDCOSTR = 1, CONVSTDCOSTR = 1 where USERID = 1"));
    ReportSession session(Db.get(), 1);
    for (const char* name : {"TNvxReportItemStandardCost", "TNvxReportStandardConvCost"}) {
        SCOPED_TRACE(name);
        const TNvxReportClass* cls = ReportClassRegistry().FindReportClass(QLatin1String(name));
        ASSERT_NE(cls, nullptr);
        EXPECT_EQ(cls->GetIndexGroup(), -1) << "not in the report index";
    }
    const QStringList codes{QStringLiteral("RAW1"), QStringLiteral("RAW2"), QStringLiteral("FIN")};
    const QStringList numbers{QStringLiteral("SC-01"), QStringLiteral("SC-02")};
    ActivityFormServices().PreviewReportPage(QStringLiteral("TNvxReportItemStandardCost"), {});
    QStringList rows = ReportSession::PreviewedRows();
    EXPECT_EQ(Printed(rows, numbers, codes), Expected(qPrintable(QString::fromLatin1(ItemLines).arg(QString()))))
        << rows.join(u'\n').toStdString();
    for (TfrmReportPriview* w : ReportSession::Previews())
        delete w;
    {
        auto r = ReportClassRegistry().FindReportClass(QStringLiteral("TNvxReportItemStandardCost"))->Create(false);
        EXPECT_EQ(r->GetFilterColumn(), QStringLiteral("ITEMSTANDARDCOST.STDCOSTADJNO"));
        EXPECT_EQ(TNvxReport::IndexOfUsedColumn(r->Definition(), QStringLiteral("ITEMSTANDARDCOST.STDCOSTADJNO")), 0);
        EXPECT_FALSE(r->Definition().Child("REPORTGRANDTOTAL").Flag("VISIBLE"));
    }
    ExecCommit(QStringLiteral("update USERS set STDCOSTR = 0, CONVSTDCOSTR = 0 where USERID = 1"));
    GetUserPrivilage()->Reload();
    for (const char* name : {"TNvxReportItemStandardCost", "TNvxReportStandardConvCost"}) {
        const TNvxReportClass* cls = ReportClassRegistry().FindReportClass(QLatin1String(name));
        EXPECT_ANY_THROW(cls->CreateBare()) << name;
    }
}

// The business objects of the two documents and of the item history: every bound column is a
// column of its table, the captions offered as report columns are those of the documents, the
// conversion document offers its id and the item document does not, and an item standard-cost
// reference looks up an item standard-cost document.
TEST_F(StandardCostPrintoutTest, TheBusinessObjectsMatchTheirTables)
{
    RegisterBusinessObjects();
    // The captions in the program's language, Indonesian in a new installation.
    const struct {
        const TNvClassInfo* Class;
        const char* Table;
        QStringList Captions;
    } cases[] = {
        {&TNvObjItemStandardCost::ClassInfo(), "ITEMSTANDARDCOST",
         {"No. Penyesuaian", "Tanggal Penyesuaian", "Tanggal Berlaku", "Keterangan"}},
        {&TNvObjItemStandardCostDet::ClassInfo(), "ITEMSTANDARDCOSTDET", {"No. Barang", "Biaya Standar"}},
        {&TNvObjConversionStandardCost::ClassInfo(), "CONVERSIONSTANDARDCOST",
         {"ID", "No. Penyesuaian", "Tanggal Penyesuaian", "Tanggal Berlaku", "Keterangan"}},
        {&TNvObjConversionStandardCostDet::ClassInfo(), "CONVERSIONSTANDARDCOSTDET", {"Id", "Biaya", "Biaya Standar"}},
        {&TNvObjItemHist::ClassInfo(), "ITEMHIST",
         {"ID Histori Barang", "No. Barang", "Tanggal", "Tipe Transaksi", "ID Dokumen", "Keterangan", "Kuantitas", "Harga Jual", "Biaya",
          "Biaya Rata-rata", "Biaya Sebelumnya", "Kuantitas Sebelumnya", "Periode", "Tahun", "Gudang", "ID Lapisan FIFO",
          "Awal Lapisan FIFO"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Table);
        const QStringList columns =
            Rows(QStringLiteral("select trim(RDB$FIELD_NAME) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = '%1'").arg(QLatin1String(c.Table)));
        ASSERT_FALSE(columns.isEmpty());
        std::unique_ptr<TNvObject> obj = c.Class->Create();
        auto* table = dynamic_cast<TNvCustomObject*>(obj.get());
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->GetTableName(), QLatin1String(c.Table));
        QStringList captions;
        for (int i = 1; i <= obj->GetPropertyCount(); ++i) {
            TNvObjectProperty* p = obj->GetProperty(i);
            if (!p)
                continue; // a details list
            if (!p->FieldName().isEmpty())
                EXPECT_TRUE(columns.contains(p->FieldName().toUpper())) << p->FieldName().toStdString();
            if (!p->Caption().isEmpty() && !p->FieldName().isEmpty())
                captions << p->Caption();
        }
        EXPECT_EQ(captions, c.Captions);
    }
    TNvObjItemStandardCostDet line;
    line.init();
    ASSERT_NE(line.StdCostID.GetLookupObject(), nullptr);
    EXPECT_EQ(line.StdCostID.GetLookupObject()->ClassType().Name, QStringLiteral("TNvObjItemStandardCost"));
    EXPECT_EQ(TNvObjItemStandardCost::ClassInfo().GetModuleCode(), QStringLiteral("AC"));
    EXPECT_EQ(TNvObjItemStandardCost::GetTransType(), QStringLiteral("SCA"));
}

// A caller that prints one document hands its number to the report's key column: the printout
// holds that document and its lines only, for the item and the conversion documents alike; a
// clerk holding only the edit right may print either.
TEST_F(StandardCostPrintoutTest, TheNumberGivenToTheKeyColumnPrintsThatDocumentOnly)
{
    ExecCommit(QStringLiteral("update USERS set STDCOSTE = 1, CONVSTDCOSTE = 1 where USERID = 1"));
    ReportSession session(Db.get(), 1);
    const struct {
        const char* Class;
        const char* Number;
        const char* Lines;
        const char* Where;
        QStringList Numbers, Codes;
    } cases[] = {{"TNvxReportItemStandardCost", "SC-02", ItemLines, "where h.STDCOSTADJNO = 'SC-02'",
                  {QStringLiteral("SC-01"), QStringLiteral("SC-02")}, {QStringLiteral("RAW1"), QStringLiteral("RAW2"), QStringLiteral("FIN")}},
                 {"TNvxReportStandardConvCost", "KV-01", ConversionLines, "where h.CONVERSIONSTDCOSTNO = 'KV-01'",
                  {QStringLiteral("KV-01")}, {QStringLiteral("CC-1"), QStringLiteral("CC-2")}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Class);
        auto r = ReportClassRegistry().FindReportClass(QLatin1String(c.Class))->Create(false);
        r->SetFilterText(QLatin1String(c.Number));
        std::unique_ptr<TNvReportGenerator> g;
        std::unique_ptr<TfrxReport> report;
        QString sql;
        const QStringList rows = testsupport::PrintReportDefinition(r->SaveDefinition(), Db.get(), g, report, sql);
        EXPECT_EQ(Printed(rows, c.Numbers, c.Codes), Expected(qPrintable(QString::fromLatin1(c.Lines).arg(QLatin1String(c.Where)))))
            << rows.join(u'\n').toStdString() << "\n" << sql.toStdString();
    }
    ExecCommit(QStringLiteral("update USERS set STDCOSTE = 0, CONVSTDCOSTE = 0 where USERID = 1"));
    GetUserPrivilage()->Reload();
}
