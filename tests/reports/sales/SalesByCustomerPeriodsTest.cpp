// How the sales by customer rebuilds its period columns and the commission details their
// commission line at every preparation, read off the definition the generator gets: the period
// tables and columns for each split and range (none for a range that ends before it starts),
// what carries over from the previous run (a hidden total, a column filter), the drill of a
// period's amount to the customer's detail for that period, the return row of the detail opening
// the return, and the commission line under the profit total following the columns it reads.
#include "SalesReportsFixture.h"

#include "support/ReportIndexClerk.h"

#include "core/UserPrivilage.h"
#include "report/PreparedPages.h"
#include "reports/designer/ReportDesignerText.h"
#include "reports/sales/SalesReports.h"

#include <QtTest/QTest>
#include <QtWidgets/QComboBox>

#include <gtest/gtest.h>

using namespace salesreporttest;

namespace {

class SalesByCustomerPeriodsTest : public SalesReportsTest {
protected:
    // The used columns on the period tables, "alias|title|width|visible|filters".
    static QStringList PeriodColumns(const TRptNode& root)
    {
        QStringList out;
        const TRptList columns = root.Child("USEDCOLUMNS").List("COLUMN");
        for (int i = 0; i < columns.Count(); ++i) {
            const TRptNode c = columns[i];
            if (!c.Text("ALIASNAME").contains(QLatin1String(".SALESAMOUNT")))
                continue;
            out << QStringLiteral("%1|%2|%3|%4|%5")
                       .arg(c.Text("ALIASNAME"), c.Text("TITLE"))
                       .arg(c.Integer("WIDTH"))
                       .arg(c.Flag("VISIBLEONVIEW") ? 1 : 0)
                       .arg(c.List("FILTERS").Lines().join(u';'));
        }
        return out;
    }
    // The per-period tables, "alias|fixed filter".
    static QStringList PeriodTables(const TRptNode& root)
    {
        QStringList out;
        const TRptList tables = root.Child("RELATEDTABLES").List("TABLE");
        for (int i = 0; i < tables.Count(); ++i)
            if (tables[i].Text("TABLENAME") == QLatin1String("GET_SALESPERPERSON"))
                out << tables[i].Text("ALIASTABLENAME") + u'|' + tables[i].Text("FIXEDFILTER");
        return out;
    }
};

TEST_F(SalesByCustomerPeriodsTest, EachSplitAndRangeGivesItsPeriodTablesColumnsAndGroup)
{
    auto r = Report<TNvxReportSalesByCustomer>(D(2026, 3, 1), D(2026, 3, 31));
    const QString march = r->FormatDateRangeText(D(2026, 3, 1), D(2026, 3, 31));
    struct Case {
        const char* Name;
        TDateTime From, To;
        int Split;
        QStringList Columns, Tables, Groups;
    };
    const QString amount = QStringLiteral("GET_SALESPERPERSON_%1.SALESAMOUNT");
    const Case cases[] = {
        {"no split over March", D(2026, 3, 1), D(2026, 3, 31), 0, {amount.arg(1) + u'|' + march + QStringLiteral("|120|1|")},
         {QStringLiteral("GET_SALESPERPERSON_1|AND GET_SALESPERPERSON_1.SALESAMOUNT<>0")}, {amount.arg(1)}},
        {"a range ending before it starts", D(2026, 3, 31), D(2026, 3, 1), 0, {}, {}, {}},
        {"the same by month", D(2026, 3, 31), D(2026, 3, 1), 3, {amount.arg(1) + QStringLiteral("|Total|90|1|")},
         {QStringLiteral("GET_SALESPERPERSON_1|")}, {}},
        {"quarters over two quarters", D(2026, 1, 1), D(2026, 6, 30), 4,
         {amount.arg(1) + u'|' + r->FormatDateRangeText(D(2026, 1, 1), D(2026, 3, 31)) + QStringLiteral("|120|1|"),
          amount.arg(2) + u'|' + r->FormatDateRangeText(D(2026, 4, 1), D(2026, 6, 30)) + QStringLiteral("|120|1|"),
          amount.arg(3) + QStringLiteral("|Total|120|1|")},
         {QStringLiteral("GET_SALESPERPERSON_1|"),
          QStringLiteral("GET_SALESPERPERSON_2|AND (GET_SALESPERPERSON_1.SALESAMOUNT<>0 OR GET_SALESPERPERSON_2.SALESAMOUNT<>0)"),
          QStringLiteral("GET_SALESPERPERSON_3|")},
         {amount.arg(1)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto report = Report<TNvxReportSalesByCustomer>(c.From, c.To);
        const TRptNode root = report->Definition();
        root.SetInteger("SPLITAMOUNT", c.Split);
        report->PrepareRelatedTables(root);
        EXPECT_EQ(PeriodColumns(root), c.Columns);
        EXPECT_EQ(PeriodTables(root), c.Tables);
        EXPECT_EQ(Groups(root), c.Groups);
        // The customer's name and number stay where they were.
        const TRptList columns = root.Child("USEDCOLUMNS").List("COLUMN");
        ASSERT_GE(columns.Count(), 2);
        EXPECT_EQ(columns[0].Text("ALIASNAME"), QStringLiteral("GET_CUSTOMERHASSALES_CUSTOMERID.NAME"));
        EXPECT_EQ(columns[1].Text("ALIASNAME"), QStringLiteral("GET_CUSTOMERHASSALES_CUSTOMERID.PERSONNO"));
    }
}

TEST_F(SalesByCustomerPeriodsTest, AHiddenTotalAndAColumnFilterCarryOverToTheNextRun)
{
    auto r = Report<TNvxReportSalesByCustomer>(D(2026, 1, 15), D(2026, 3, 31));
    const TRptNode root = r->Definition();
    root.SetInteger("SPLITAMOUNT", 3);
    r->PrepareRelatedTables(root);
    const TRptList columns = root.Child("USEDCOLUMNS").List("COLUMN");
    // The clerk hides the total and filters the first period's amount.
    const QString filter = QStringLiteral("GET_SALESPERPERSON_1.SALESAMOUNT > 0");
    for (int i = 0; i < columns.Count(); ++i) {
        if (columns[i].Text("TITLE") == QLatin1String("Total"))
            columns[i].SetFlag("VISIBLEONVIEW", false);
        if (columns[i].Text("ALIASNAME") == QLatin1String("GET_SALESPERPERSON_1.SALESAMOUNT"))
            columns[i].List("FILTERS").AddLine(filter);
    }
    r->PrepareRelatedTables(root);
    r->PrepareRelatedTables(root);
    QStringList got = PeriodColumns(root);
    ASSERT_EQ(got.size(), 4) << got.join(u'\n').toStdString();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(got[i].section(u'|', 4), filter) << got[i].toStdString();
    EXPECT_EQ(got[3].section(u'|', 1), QStringLiteral("Total|90|0|"));
    // Renamed, the total no longer carries its hiding.
    for (int i = 0; i < columns.Count(); ++i)
        if (columns[i].Text("TITLE") == QLatin1String("Total"))
            columns[i].SetText("TITLE", QStringLiteral("Semua"));
    r->PrepareRelatedTables(root);
    got = PeriodColumns(root);
    ASSERT_EQ(got.size(), 4);
    EXPECT_EQ(got[3].section(u'|', 1), QStringLiteral("Total|90|1|"));
}

TEST_F(SalesByCustomerPeriodsTest, APeriodsAmountOpensTheCustomersDetailAndAReturnRowOpensTheReturn)
{
    auto r = Report<TNvxReportSalesByCustomer>(D(2026, 2, 1), D(2026, 3, 31));
    r->Definition().SetInteger("SPLITAMOUNT", 3);
    ASSERT_FALSE(Printed(*r).isEmpty());
    const QString number = Rows(QStringLiteral("select PERSONNO from PERSONDATA where ID = %1").arg(OddCustomer)).value(0);
    const QStringList tags = DrillTags("REPORTDRILL")
                                 .filter(QStringLiteral("<PAGENAME>TNvxReportSalesByCustomerDetail</PAGENAME>"))
                                 .filter(QStringLiteral("PARAMDATE1#=#1/3/2026"));
    EXPECT_FALSE(tags.filter(QStringLiteral("GET_CUSTOMERHASSALES_CUSTOMERID.PERSONNO#LIKE#'%1'").arg(number)).isEmpty())
        << number.toStdString() << "\n" << tags.join(u'\n').left(3000).toStdString();

    auto d = Report<TNvxReportSalesByCustomerDetail>(D(2026, 3, 1), D(2026, 3, 31));
    ASSERT_FALSE(Printed(*d).isEmpty());
    const QStringList module = DrillTags("MODULEDRILL");
    // The return's cells open the return, by its own id; the invoices' cells open the invoices.
    const QStringList returns = module.filter(QStringLiteral("<PAGENAME>TShowPage_SalesReturn</PAGENAME>"));
    EXPECT_FALSE(returns.isEmpty()) << module.join(u'\n').left(3000).toStdString();
    EXPECT_EQ(returns.filter(QStringLiteral("<RELATIONID>%1</RELATIONID>").arg(Return)).size(), returns.size());
    EXPECT_FALSE(module.filter(QStringLiteral("<PAGENAME>TShowPage_SalesInvoice</PAGENAME><RELATIONID>%1</RELATIONID>").arg(OddInvoice)).isEmpty());
}

// The commission line under the profit total reads the columns where they stand at this run, and
// goes when a column it reads is gone.
TEST_F(SalesByCustomerPeriodsTest, TheCommissionLineFollowsTheColumnsItReads)
{
    ExecCommit(QStringLiteral("update USERS set COMMISSION = 1 where USERID = 1"));
    GetUserPrivilage()->Reload();
    struct Case {
        const char* Name;
        bool Item;
        const char* Removed; // a used column taken away, or null
        bool Swap;           // the first used column swapped with the sales amount
        int Lines;
        const char* Script; // the positions written into the call
    };
    const Case cases[] = {
        {"invoice detail as defined", false, nullptr, false, 1, "COLUMNVALUE_7\">,SUM(<First_Query.\"COLUMNVALUE_3\">,0,0),SUM(<First_Query.\"COLUMNVALUE_5\">"},
        {"invoice detail, columns moved", false, nullptr, true, 1, "COLUMNVALUE_7\">,SUM(<First_Query.\"COLUMNVALUE_1\">,0,0),SUM(<First_Query.\"COLUMNVALUE_5\">"},
        {"invoice detail without profit", false, "GET_SALESPERSONPERINVOICECOMM.GROSSPROFIT", false, 0, nullptr},
        {"invoice detail without sales", false, "GET_SALESPERSONPERINVOICECOMM.SALESAMOUNT", false, 0, nullptr},
        {"invoice detail without the salesman's ID", false, "GET_SALESPERSONPERINVOICECOMM.SALESMANID", false, 1,
         "COLUMNVALUE_0\">,SUM(<First_Query.\"COLUMNVALUE_3\">,0,0),SUM(<First_Query.\"COLUMNVALUE_5\">"},
        {"item detail as defined", true, nullptr, false, 1,
         "COLUMNVALUE_10\">,<First_Query.\"COLUMNVALUE_11\">,SUM(<First_Query.\"COLUMNVALUE_4\">,0,0),SUM(<First_Query.\"COLUMNVALUE_6\">,0,0),"
         "SUM(<First_Query.\"COLUMNVALUE_8\">"},
        {"item detail without quantity", true, "GET_SALESITEMPERINVOICECOMM.SALESQTY", false, 0, nullptr},
        {"item detail without the item", true, "GET_ITEMHASCOMMISSION_ITEMNO.ITEMNO", false, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto r = c.Item ? Report<TNvxReportSalesCommissionItemPerPeriod>(D(2026, 3, 1), D(2026, 3, 31))
                        : Report<TNvxReportSalesCommissionInvoicePerPeriod>(D(2026, 3, 1), D(2026, 3, 31));
        const TRptNode root = r->Definition();
        const TRptList columns = root.Child("USEDCOLUMNS").List("COLUMN");
        if (c.Removed)
            for (int i = columns.Count() - 1; i >= 0; --i)
                if (columns[i].Text("ALIASNAME") == QLatin1String(c.Removed))
                    columns.Delete(i);
        if (c.Swap) {
            const QString first = columns[0].Text("ALIASNAME");
            columns[0].SetText("ALIASNAME", columns[2].Text("ALIASNAME"));
            columns[2].SetText("ALIASNAME", first);
        }
        r->PrepareRelatedTables(root);
        r->PrepareRelatedTables(root);
        const TRptList groups = root.Child("REPORTGROUPS").List("GROUP");
        const TRptNode group = groups[c.Item ? 1 : 0];
        const TRptList totals = group.List("GROUPCOLUMNTOTAL");
        TRptNode profit;
        for (int i = 0; i < totals.Count(); ++i)
            if (totals[i].Text("ALIASNAME").endsWith(QLatin1String(".GROSSPROFIT")))
                profit = totals[i];
        ASSERT_TRUE(profit);
        const TRptList more = profit.List("MOREFOOTER");
        ASSERT_EQ(more.Count(), c.Lines);
        if (!c.Script)
            continue;
        const QStringList script = more[0].Child("CENTERMEMO").List("SCRIPTS").Lines();
        ASSERT_EQ(script.size(), 1);
        EXPECT_TRUE(script[0].contains(QLatin1String(c.Script))) << script[0].toStdString();
        EXPECT_EQ(more[0].Child("LEFTMEMO").Text("ALIASNAME"), QStringLiteral("GET_REPORTCUSTOMFIELD.CUSTOMFIELD1"));
    }
}

TEST_F(SalesByCustomerPeriodsTest, AnItemsFigureOpensTheDetailForSalesmanAndItemItsCommissionForTheSalesman)
{
    ExecCommit(QStringLiteral("update USERS set COMMISSION = 1 where USERID = 1"));
    GetUserPrivilage()->Reload();
    auto r = Report<TNvxReportSalesCommissionItemPerPeriodSummary>(D(2026, 3, 1), D(2026, 3, 31));
    ASSERT_FALSE(Printed(*r).isEmpty());
    const QStringList tags = DrillTags("REPORTDRILL").filter(QStringLiteral("TNvxReportSalesCommissionItemPerPeriod<"));
    const QStringList withItem = tags.filter(QStringLiteral("GET_ITEMHASCOMMISSION_ITEMNO.ITEMNO#LIKE#"));
    EXPECT_FALSE(withItem.isEmpty()) << tags.join(u'\n').left(3000).toStdString();
    EXPECT_FALSE(withItem.filter(QStringLiteral("SALESMANNAME#LIKE#'Budi Santoso'")).isEmpty());
    // The commission's own cell: salesman and dates, every item.
    EXPECT_LT(withItem.size(), tags.size());
}

// The clerk picks "Penjualan per Pelanggan" in the index, chooses the monthly split in the format
// window with the keyboard and OKs: the preview shows the part months as date ranges, February by
// its name and the total, and each customer's figures are its sales of each month.
class SalesByCustomerSplitWindowTest : public SalesReportWindowTest {};

TEST_F(SalesByCustomerSplitWindowTest, AMonthlySplitChosenInTheFormatWindowGivesAColumnAMonthAndTheTotal)
{
    TfrmNvIndexReport* index = testsupport::ShowReportIndex(QStringLiteral("Laporan Penjualan"));
    QString shownChoice;
    TfrmReportPriview* w = testsupport::ShowRangedReport(index, QStringLiteral("Penjualan per Pelanggan"), D(2026, 1, 15), D(2026, 3, 10), {},
                                                         nullptr, [&](TfrmNvReportFormats* f) {
                                                             ASSERT_TRUE(f->cbSpllitAmount->isVisibleTo(f));
                                                             f->cbSpllitAmount->setFocus();
                                                             for (int i = 0; i < 3; ++i)
                                                                 QTest::keyClick(f->cbSpllitAmount, Qt::Key_Down);
                                                             shownChoice = f->cbSpllitAmount->currentText();
                                                         });
    ASSERT_NE(w, nullptr) << Errors.join(u'|').toStdString();
    EXPECT_EQ(shownChoice, ReportDesignerText::SplitChoices().value(3));
    const QString csv = testsupport::PreviewPagesCsv(*w);
    auto r = Report<TNvxReportSalesByCustomer>(D(2026, 1, 15), D(2026, 3, 10));
    for (const QString& title : {r->FormatDateRangeText(D(2026, 1, 15), D(2026, 1, 31)), r->FormatPeriodText(D(2026, 2, 1), D(2026, 2, 28)),
                                 r->FormatDateRangeText(D(2026, 3, 1), D(2026, 3, 10)), QStringLiteral("Total")})
        EXPECT_TRUE(csv.contains(title)) << title.toStdString() << "\n" << csv.left(3000).toStdString();
    // The customer of the odd name: nothing in January and February, its March in both the
    // month and the total.
    const Currency march = Sum(QStringLiteral("select SALESAMOUNT from GET_SALESPERPERSON(%1, '3/1/2026', '3/10/2026')").arg(OddCustomer));
    ASSERT_NE(march, Currency());
    const QStringList lines = csv.split(u'\n').filter(QStringLiteral("O'Neil"));
    ASSERT_EQ(lines.size(), 1) << csv.left(3000).toStdString();
    EXPECT_EQ(lines[0].count(Money(march)), 2) << lines[0].toStdString();
    delete index;
}

} // namespace

