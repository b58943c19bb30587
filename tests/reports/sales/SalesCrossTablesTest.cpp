// The two cross tables of customers and items as a clerk opens them from Laporan > Indeks
// Laporan: listed under "Laporan Penjualan" with their Indonesian titles and descriptions, shown
// at once as a landscape cross table, every cell the sum of the item detail's lines of that
// customer and item over the dates typed, and each the other's mirror image.
#include "SalesReportsFixture.h"

#include "support/ReportIndexClerk.h"

#include "core/UserPrivilage.h"
#include "reports/framework/NvIndexReport.h"
#include "reports/generator/ReportPriview.h"
#include "reports/sales/SalesReports.h"

#include <QtCore/QMap>
#include <QtCore/QTextStream>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPlainTextEdit>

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

} // namespace
