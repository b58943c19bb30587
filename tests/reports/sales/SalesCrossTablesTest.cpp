// The two cross tables of customers and items as a clerk opens them from Laporan > Indeks
// Laporan: listed under "Laporan Penjualan" with their Indonesian titles and descriptions, shown
// at once as a landscape cross table, every cell the sum of the item detail's lines of that
// customer and item over the dates typed, and each the other's mirror image; refused without the
// sales right, memorized and opened again, refreshed after another workstation's invoice, and
// printed with odd names, a lone return and an empty range.
#include "SalesReportsFixture.h"

#include "support/ReportIndexClerk.h"

#include "core/UserPrivilage.h"
#include "reports/framework/NvIndexReport.h"
#include "reports/generator/ReportPriview.h"
#include "reports/sales/SalesReports.h"
#include "sales/ARInvoiceDM.h"
#include "reports/designer/NvReportSaveForm.h"
#include "ui/ShowPageReport.h"

#include <QtCore/QMap>
#include <QtCore/QTextStream>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

using namespace salesreporttest;

namespace {

class SalesCrossTablesTest : public SalesReportsTest {
protected:
    void TearDown() override
    {
        for (TfrmReportPriview* w : testsupport::ShownReportPreviews())
            delete w;
        SalesReportsTest::TearDown();
    }
    // The cells of the item detail's lines over the range, by customer name and item
    // description, as the amounts print.
    QMap<QString, QMap<QString, QString>> LineSums(const char* from, const char* to)
    {
        QMap<QString, QMap<QString, QString>> sums;
        const QStringList rows = Rows(QStringLiteral(
            "select p.NAME || ascii_char(9) || i.ITEMDESCRIPTION || ascii_char(9) || sum(s.SALESAMOUNT) "
            "from ITEM i cross join GET_SALESITEMPERINVOICE(i.ITEMNO, '%1', '%2') s "
            "join PERSONDATA p on p.ID = s.PERSONID "
            "where i.ITEMNO in (select h.ITEMNO from GET_ITEMHASSALES('%1', '%2') h) "
            "and (s.SALESAMOUNT <> 0 or s.COGSAMOUNT <> 0 or s.SALESQTY <> 0) "
            "group by p.NAME, i.ITEMDESCRIPTION").arg(QLatin1String(from), QLatin1String(to)));
        for (const QString& r : rows) {
            const QStringList f = r.split(u'\t');
            sums[f[0]][f[1]] = Money(Amount(f[2]));
        }
        return sums;
    }
};

// The rows of a printed cross table from its heading row to its total row, each split in cells.
QList<QStringList> CrossRows(const QString& csv, const QString& corner)
{
    QList<QStringList> rows;
    bool in = false;
    for (const QString& line : csv.split(u'\n')) {
        QStringList cells = line.trimmed().split(u';');
        // The preview's export leads with the page margin's empty cell.
        if (!cells.isEmpty() && cells[0].isEmpty())
            cells.removeFirst();
        if (!in && cells.value(0) == corner)
            in = true;
        if (!in)
            continue;
        rows << cells;
        if (cells.value(0) == QLatin1String("Total"))
            break;
    }
    return rows;
}

TEST_F(SalesCrossTablesTest, BothCrossTablesOpenFromTheIndexWithEachCustomersSalesOfEachItemInItsCell)
{
    const QMap<QString, QMap<QString, QString>> byCustomer = LineSums("2026-03-01", "2026-04-30");
    ASSERT_GE(byCustomer.size(), 3);
    QMap<QString, QMap<QString, QString>> byItem;
    for (auto c = byCustomer.begin(); c != byCustomer.end(); ++c)
        for (auto i = c->begin(); i != c->end(); ++i)
            byItem[i.key()][c.key()] = i.value();
    const struct {
        const char* Title;
        const char* Description;
        const char* Corner;
        const QMap<QString, QMap<QString, QString>>& Cells;
    } reports[] = {{"Penjualan Pelanggan per Barang", "Menampilkan penjualan pelanggan dirinci per barang", "Nama Pelanggan", byCustomer},
                   {"Penjualan Barang per Pelanggan", "Menampilkan penjualan barang dirinci per pelanggan", "Keterangan Barang", byItem}};
    TfrmNvIndexReport* index = testsupport::ShowReportIndex(QStringLiteral("Laporan Penjualan"));
    for (const auto& r : reports) {
        SCOPED_TRACE(r.Title);
        testsupport::ClickListRow(index->lvDetail, QLatin1String(r.Title));
        EXPECT_EQ(index->meDescription->toPlainText(), QLatin1String(r.Description));
        TfrmReportPriview* w = testsupport::ShowRangedReport(index, QLatin1String(r.Title), D(2026, 3, 1), D(2026, 4, 30));
        ASSERT_NE(w, nullptr) << Errors.join(u'|').toStdString();
        EXPECT_EQ(w->windowTitle(), QLatin1String(r.Title));
        ASSERT_GT(w->Report()->PreparedPages().Count(), 0);
        EXPECT_EQ(w->Report()->PreparedPages().Page(0).Orientation, TfrxPageOrientation::Landscape);
        const QString csv = testsupport::PreviewPagesCsv(*w);
        const QList<QStringList> rows = CrossRows(csv, QLatin1String(r.Corner));
        ASSERT_GE(rows.size(), 3) << csv.toStdString();
        // The columns: the other axis's values in order, each once.
        QStringList columns = rows[0].mid(1);
        QStringList expectedColumns;
        for (const auto& cells : r.Cells)
            for (auto i = cells.begin(); i != cells.end(); ++i)
                if (!expectedColumns.contains(i.key()))
                    expectedColumns << i.key();
        expectedColumns.sort();
        EXPECT_EQ(columns, expectedColumns) << csv.toStdString();
        // One row per value of its axis, each cell the lines' sum or empty, then the totals.
        QStringList printedRows;
        QMap<QString, Currency> totals;
        for (const QStringList& row : rows.mid(1, rows.size() - 2)) {
            printedRows << row[0];
            for (int k = 0; k < columns.size(); ++k) {
                SCOPED_TRACE(QString(row[0] + u"/" + columns[k]).toStdString());
                EXPECT_EQ(row.value(k + 1), r.Cells.value(row[0]).value(columns[k]));
                totals[columns[k]] += Amount(r.Cells.value(row[0]).value(columns[k]).remove(u','));
            }
        }
        EXPECT_EQ(printedRows, QStringList(r.Cells.keys())) << csv.toStdString();
        for (int k = 0; k < columns.size(); ++k)
            EXPECT_EQ(rows.last().value(k + 1), Money(totals[columns[k]])) << columns[k].toStdString();
        delete w;
    }
    delete index;
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// The printed row that starts with the text, split in cells, empty ones kept.
QStringList RowStarting(const QStringList& printed, const QString& first)
{
    for (const QString& line : printed) {
        const QStringList cells = line.split(u';');
        if (cells.value(0) == first)
            return cells;
    }
    return {};
}

// A part of a definition as text.
QString Xml(const TRptNode& node)
{
    QString text;
    QTextStream stream(&text);
    node.Element().save(stream, 1);
    return text;
}

// The cross tables keep every table, column, filter, group and date of the item detail, turn the
// page to landscape and show it as a cross table of one row axis, one column axis and the sales
// amount, with nothing else of the analysis written; the two differ only by the swap of their
// axes, and each item's total is the one the item detail prints under its lines.
TEST_F(SalesCrossTablesTest, TheCrossTablesAreTheItemDetailTurnedIntoACrossTable)
{
    const QString customer = QStringLiteral("GET_SALESITEMPERINVOICE_PERSONID.NAME");
    const QString item = QStringLiteral("GET_ITEMHASSALES_ITEMNO.ITEMDESCRIPTION");
    auto detail = Report<TNvxReportSalesByItemDetail>(D(2026, 3, 1), D(2026, 4, 30));
    const TRptNode d = detail->Definition();
    for (const bool customersDown : {true, false}) {
        SCOPED_TRACE(customersDown);
        auto r = customersDown ? Report<TNvxCustomerSalesByItems>(D(2026, 3, 1), D(2026, 4, 30))
                               : Report<TNvxItemSalesByCustomers>(D(2026, 3, 1), D(2026, 4, 30));
        const TRptNode root = r->Definition();
        // Tables, columns with their filters and groups item by item (the fonts around them are
        // each class's own saved format).
        for (const char* part : {"RELATEDTABLES", "REPORTFILTERITEM"})
            EXPECT_EQ(Xml(root.Child(part)).toStdString(), Xml(d.Child(part)).toStdString()) << part;
        for (const auto& [part, entry] : {std::pair{"USEDCOLUMNS", "COLUMN"}, std::pair{"REPORTGROUPS", "GROUP"}}) {
            const TRptList mine = root.Child(part).List(entry), theirs = d.Child(part).List(entry);
            ASSERT_EQ(mine.Count(), theirs.Count()) << part;
            for (int i = 0; i < mine.Count(); ++i)
                EXPECT_EQ(Xml(mine[i]).toStdString(), Xml(theirs[i]).toStdString()) << part << " " << i;
        }
        for (const char* value : {"OPTIONPARAMDATE", "PARAMDATE1", "PARAMDATE2"})
            EXPECT_EQ(root.RawText(value), d.RawText(value)) << value;
        EXPECT_EQ(d.Orientation("PAGEORIENTATION"), TRptOrientation::Portrait);
        EXPECT_EQ(root.Orientation("PAGEORIENTATION"), TRptOrientation::Landscape);
        EXPECT_FALSE(d.Flag("SHOWREPORTASANALYSIS"));
        EXPECT_TRUE(root.Flag("SHOWREPORTASANALYSIS"));
        const TRptNode a = root.Child("ANALYSISFIELDS");
        EXPECT_EQ(a.RawText("ANALYSISTYPE"), QStringLiteral("0"));
        const TRptList down = a.Child("VERTICALOPTION").List("ALIASNAMES");
        const TRptList across = a.Child("HORIZONTALOPTION").List("ALIASNAMES");
        const TRptList cells = a.List("CONTENTFIELDS");
        ASSERT_EQ(down.Count(), 1);
        ASSERT_EQ(across.Count(), 1);
        ASSERT_EQ(cells.Count(), 1);
        EXPECT_EQ(down[0].Text("ALIASNAME"), customersDown ? customer : item);
        EXPECT_EQ(across[0].Text("ALIASNAME"), customersDown ? item : customer);
        EXPECT_EQ(cells[0].Text("ALIASNAME"), QStringLiteral("GET_SALESITEMPERINVOICE.SALESAMOUNT"));
        // Beside the axes and the cells the analysis keeps what the item detail has.
        a.Child("VERTICALOPTION").List("ALIASNAMES").Clear();
        a.Child("HORIZONTALOPTION").List("ALIASNAMES").Clear();
        a.List("CONTENTFIELDS").Clear();
        d.Child("ANALYSISFIELDS").SetInteger("ANALYSISTYPE", 0);
        EXPECT_EQ(Xml(a).toStdString(), Xml(d.Child("ANALYSISFIELDS")).toStdString());
    }
    // The item detail's total under each item's lines.
    QMap<QString, QString> itemTotals;
    QString current;
    for (const QString& line : Printed(*detail)) {
        const QStringList c = line.split(u';');
        if (c.size() < 8)
            continue;
        if (!c[1].isEmpty() && c.mid(2).join(QString()).isEmpty())
            current = c[1];
        else if (!current.isEmpty() && c[1].isEmpty() && c[2].isEmpty() && !c[7].isEmpty()) {
            itemTotals[current] = c[7];
            current.clear();
        }
    }
    ASSERT_EQ(itemTotals.size(), 2) << LastSql.toStdString();
    // The customers' table totals each item's column; the items' table has one row per item.
    auto byCustomer = Report<TNvxCustomerSalesByItems>(D(2026, 3, 1), D(2026, 4, 30));
    const QStringList printed = Printed(*byCustomer);
    const QStringList heading = RowWith(printed, QStringLiteral("Nama Pelanggan"));
    const QStringList total = RowWith(printed, QStringLiteral("Total"));
    ASSERT_EQ(heading.size(), total.size());
    QMap<QString, QString> crossTotals;
    for (int k = 1; k < heading.size(); ++k)
        crossTotals[heading[k]] = total[k];
    EXPECT_EQ(crossTotals, itemTotals);
}

// A clerk without the sales right still sees both in the index but gets the message and no
// report.
TEST_F(SalesCrossTablesTest, WithoutTheSalesRightNeitherCrossTableOpens)
{
    ExecCommit(QStringLiteral("update USERS set SALESR = 0 where USERID = 1"));
    GetUserPrivilage()->Reload();
    TfrmNvIndexReport* index = testsupport::ShowReportIndex(QStringLiteral("Laporan Penjualan"));
    for (const char* title : {"Penjualan Pelanggan per Barang", "Penjualan Barang per Pelanggan"}) {
        SCOPED_TRACE(title);
        Errors.clear();
        EXPECT_EQ(testsupport::PreviewWithoutFormat(index, QLatin1String(title)), nullptr);
        EXPECT_EQ(Errors, QStringList{QStringLiteral("Anda tidak mempunyai hak untuk melihat laporan ini.")});
    }
    delete index;
    ExecCommit(QStringLiteral("update USERS set SALESR = 1 where USERID = 1"));
    GetUserPrivilage()->Reload();
}

// Memorized from its preview and opened again, the cross table comes back as it was; another
// workstation's invoice shows in its cell at Refresh.
TEST_F(SalesCrossTablesTest, AMemorizedCrossTableOpensAgainAndRefreshShowsAnotherWorkstationsInvoice)
{
    TfrmNvIndexReport* index = testsupport::ShowReportIndex(QStringLiteral("Laporan Penjualan"));
    TfrmReportPriview* w = testsupport::ShowRangedReport(index, QStringLiteral("Penjualan Barang per Pelanggan"), D(2026, 3, 1), D(2026, 4, 30));
    ASSERT_NE(w, nullptr);
    const QString first = testsupport::PreviewPagesCsv(*w);
    testsupport::WhenModalShown<TfrmNvReportSave>(w, [](TfrmNvReportSave* d) {
        d->edtReportName->setText(QStringLiteral("Silang barang"));
        QTest::mouseClick(d->btnOK, Qt::LeftButton);
    });
    const int id = w->MemorizeReport();
    ASSERT_GT(id, 0) << Errors.join(u'|').toStdString();
    testsupport::WhenModalShown<TfrmNvReportFormats>(index, [=](TfrmNvReportFormats* f) {
        testsupport::TypeFormatDates(f, D(2026, 3, 1), D(2026, 4, 30), D(2026, 4, 30));
        QTest::mouseClick(f->btnOk, Qt::LeftButton);
    });
    const QList<TfrmReportPriview*> before = testsupport::ShownReportPreviews();
    RunGuarded([&] { TShowPage_MemorizedReport(id).Open(); });
    TfrmReportPriview* again = testsupport::NewReportPreview(before);
    ASSERT_NE(again, nullptr) << Errors.join(u'|').toStdString();
    EXPECT_EQ(again->Report()->PreparedPages().Page(0).Orientation, TfrxPageOrientation::Landscape);
    const QString corner = QStringLiteral("Keterangan Barang");
    EXPECT_EQ(CrossRows(testsupport::PreviewPagesCsv(*again), corner), CrossRows(first, corner));
    // Another workstation invoices the sample customer a service; Refresh shows its cell.
    {
        std::unique_ptr<TIBDatabase> other = testsupport::OpenCompany(Company.Path());
        TdmARInvoice dm(nullptr, false, 1, nullptr, other.get());
        dm.ConnectDatabase();
        dm.OpenInvoice(-1);
        dm.SetCustomerID(SampleCustomer);
        dm.SetInvoiceDate(D(2026, 4, 20));
        dm.EnteredInvoiceNo = QStringLiteral("CG-0420");
        const int i = dm.AppendLine(QStringLiteral("S"));
        dm.SetLineQuantity(i, Currency(2));
        dm.SetLinePrice(i, Currency(1000));
        dm.SaveAndCommit();
    }
    const QString service = LineSums("2026-03-01", "2026-04-30").value(QStringLiteral("CV Contoh Gratis")).value(QStringLiteral("Jasa pasang"));
    ASSERT_FALSE(service.isEmpty());
    auto* refresh = again->findChild<QToolButton*>(QStringLiteral("btnRefresh"));
    ASSERT_NE(refresh, nullptr);
    QTest::mouseClick(refresh, Qt::LeftButton);
    const QList<QStringList> rows = CrossRows(testsupport::PreviewPagesCsv(*again), corner);
    ASSERT_GE(rows.size(), 3);
    const int column = int(rows[0].indexOf(QStringLiteral("CV Contoh Gratis")));
    ASSERT_GT(column, 0);
    for (const QStringList& row : rows)
        if (row[0] == QLatin1String("Jasa pasang"))
            EXPECT_EQ(row.value(column), service) << row.join(u';').toStdString();
    EXPECT_EQ(again->Report()->PreparedPages().Page(0).Orientation, TfrxPageOrientation::Landscape);
    delete index;
}

// Names that look like script, markup or separators print as they stand; a range of nothing but a
// return prints its negative cell, a range with no sales only the heading and an empty total.
TEST_F(SalesCrossTablesTest, OddNamesAReturnAloneAndAnEmptyRangePrintAsTheLinesSumThem)
{
    ExecCommit(QStringLiteral("update PERSONDATA set NAME = 'PT [Maju] <b>Jaya</b> & Co' where ID = %1").arg(HomeCustomer));
    ExecCommit(QStringLiteral("update ITEM set ITEMDESCRIPTION = 'Semen [40kg] <i>Tiga</i> & <Roda>' where ITEMNO = 'A'"));
    const struct {
        TDateTime From, To;
        const char *FromText, *ToText;
        int Rows;
    } ranges[] = {{D(2026, 3, 1), D(2026, 4, 30), "2026-03-01", "2026-04-30", 4},
                  {D(2026, 4, 10), D(2026, 4, 30), "2026-04-10", "2026-04-30", 1},
                  {D(2025, 1, 1), D(2025, 1, 31), "2025-01-01", "2025-01-31", 0}};
    for (const auto& range : ranges) {
        SCOPED_TRACE(range.FromText);
        const QMap<QString, QMap<QString, QString>> cells = LineSums(range.FromText, range.ToText);
        EXPECT_EQ(cells.size(), range.Rows);
        auto r = Report<TNvxCustomerSalesByItems>(range.From, range.To);
        const QStringList printed = Printed(*r);
        const QStringList heading = RowStarting(printed, QStringLiteral("Nama Pelanggan"));
        ASSERT_FALSE(heading.isEmpty()) << printed.join(u'\n').toStdString();
        int shown = 0;
        for (auto c = cells.begin(); c != cells.end(); ++c) {
            const QStringList row = RowStarting(printed, c.key());
            ASSERT_EQ(row.size(), heading.size()) << c.key().toStdString() << "\n" << printed.join(u'\n').toStdString();
            ++shown;
            for (int k = 1; k < heading.size(); ++k)
                EXPECT_EQ(row[k], c->value(heading[k])) << c.key().toStdString() << " / " << heading[k].toStdString();
        }
        EXPECT_EQ(shown, range.Rows);
        if (!range.Rows)
            EXPECT_EQ(heading, QStringList{QStringLiteral("Nama Pelanggan")});
        EXPECT_EQ(RowStarting(printed, QStringLiteral("Total")).size(), heading.size());
    }
}

} // namespace
