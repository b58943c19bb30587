// The purchases by item, by vendor, over periods and by expense account, and the purchase
// returns, over the purchase company: every printed figure is the one plain SQL over the invoice
// and return lines (and, for the expenses, over GLHIST) computes; period columns sum to the
// total; a split that would join more than the database allows is refused before it runs.
#include "PurchaseAnalysisFixture.h"

#include "core/UserPrivilage.h"
#include "purchase/APInvoiceDM.h"
#include "purchase/DebitMemoDM.h"
#include "reports/purchase/PurchaseAnalysisReports.h"
#include "reports/purchase/PurchaseAnalysisText.h"
#include "rtl/SysUtils.h"

#include <QtCore/QRegularExpression>

#include <gtest/gtest.h>

using namespace purchasereporttest;

namespace {

// The printed side comes from the reports and the expected side from the queries built here, so a
// figure counts as right only when two separate computations meet. Both sides are compared as the
// text Money gives, hence at printed precision. The tests find rows by invoice number, item
// description or vendor name through RowWith, which gives an empty list when nothing matches.
class PurchaseAnalysisFiguresTest : public PurchaseAnalysisTest {
protected:
    // What plain SQL says an item or a vendor bought in the range: posted invoice lines less
    // returned lines, the quantity in the first unit and the amount at the net unit price.
    struct Bought {
        Currency Qty, Amount;
    };
    // The condition is pasted into both queries, so it may use only the aliases A (header) and D
    // (line) and columns that the invoice and the return tables share, such as D.ITEMNO and
    // A.VENDORID. No rate is applied: the amount of a dollar invoice stays in dollars.
    Bought Purchases(const QString& condition, TDateTime from, TDateTime to)
    {
        // Both ends are inclusive, as SQL "between" is: a range from 1 to 7 March takes in the
        // purchases of both days, so adjoining periods must not share a day.
        const QString range = QStringLiteral("between '%1' and '%2'").arg(FormatDateTime(QStringLiteral("yyyy-mm-dd"), from),
                                                                          FormatDateTime(QStringLiteral("yyyy-mm-dd"), to));
        // Each query returns one text, quantity and amount joined by a bar, which is split here.
        // The coalesce to 0 inside the sums matters: without it a range with no lines would give
        // null, and null joined to the bar is null as a whole.
        const auto sum = [&](const char* sql) {
            const QStringList f = One(QString::fromLatin1(sql).arg(condition, range)).split(u'|');
            return Bought{Currency::FromString(f.value(0)), Currency::FromString(f.value(1))};
        };
        // A unit ratio of null or 0 counts as 1: a line of 3 at ratio 12 adds 36, the same line at
        // ratio 0 adds 3. The gross price stands in only where UNITPRICE is null; a net price of 0
        // stays 0. Unposted invoices and lines with item number -1 are left out.
        const Bought in = sum("select cast(coalesce(sum(D.QUANTITY * coalesce(nullif(D.UNITRATIO, 0), 1)), 0) as numeric(18,4)) || '|' || "
                              "cast(coalesce(sum(D.QUANTITY * coalesce(D.UNITPRICE, D.BRUTOUNITPRICE)), 0) as numeric(18,4)) from APITMDET D join APINV A on "
                              "A.APINVOICEID = D.APINVOICEID where A.POSTED = 1 and D.ITEMNO <> '-1' and %1 and A.INVOICEDATE %2");
        // A return counts on its own date, not on that of the invoice it gives back, so goods
        // bought in one period and returned in the next lower the later period.
        const Bought out = sum("select cast(coalesce(sum(D.QUANTITY * coalesce(nullif(D.UNITRATIO, 0), 1)), 0) as numeric(18,4)) || '|' || "
                               "cast(coalesce(sum(D.QUANTITY * coalesce(D.UNITPRICE, D.BRUTOUNITPRICE)), 0) as numeric(18,4)) from APRETDET D join APRETURN A on "
                               "A.APRETURNID = D.APRETURNID where %1 and A.INVOICEDATE %2");
        // Either figure can be zero or negative. With 2 bought at 1,000 and 2 returned at 1,500
        // the quantity is 0 and the amount 2,000 - 3,000 = -1,000.
        return {in.Qty - out.Qty, in.Amount - out.Amount};
    }
    Bought OfItem(const char* item, TDateTime from, TDateTime to)
    {
        return Purchases(QStringLiteral("D.ITEMNO = '%1'").arg(QLatin1String(item)), from, to);
    }
    Bought OfVendor(int vendor, TDateTime from, TDateTime to) { return Purchases(QStringLiteral("A.VENDORID = %1").arg(vendor), from, to); }
    // The summary reports are searched by the item's description, so it is read from ITEM rather
    // than repeated in the tests.
    QString ItemName(const char* item)
    {
        return One(QStringLiteral("select ITEMDESCRIPTION from ITEM where ITEMNO = '%1'").arg(QLatin1String(item)));
    }
};

// Three reports are printed over the same March range: the item summary, the item detail and the
// vendor detail. Each is held against the queries above, so a line that one report drops or counts
// twice shows up as a differing figure.
TEST_F(PurchaseAnalysisFiguresTest, PurchasesByItemAndByVendorAreTheInvoiceLinesLessTheReturns)
{
    const TDateTime from = D(2026, 3, 1), to = D(2026, 3, 31);
    {
        const QStringList rows = Print<TNvxReportPurchaseByItem>(from, to);
        for (const char* item : {"A", "B"}) {
            const Bought b = OfItem(item, from, to);
            // A zero amount would prove little, as an item without purchases need not be printed
            // at all; the company must really have bought the item in March.
            ASSERT_GT(b.Amount, Currency()) << item;
            const QStringList row = RowWith(rows, ItemName(item));
            ASSERT_FALSE(row.isEmpty()) << item << "\n" << rows.join(u'\n').toStdString() << "\n" << LastSql.toStdString();
            EXPECT_TRUE(row.contains(Money(b.Qty))) << item << " " << row.join(u'|').toStdString();
            EXPECT_TRUE(row.contains(Money(b.Amount))) << item << " " << row.join(u'|').toStdString();
        }
        // Largest amount first.
        const QString text = rows.join(u'\n');
        // The expected order is worked out from the SQL amounts, so the check holds whichever item
        // is the larger. It needs both names in the text, which the loop above has asserted: a
        // missing name would give index -1 and look as if it came first.
        const bool aFirst = OfItem("A", from, to).Amount > OfItem("B", from, to).Amount;
        EXPECT_EQ(text.indexOf(ItemName("A")) < text.indexOf(ItemName("B")), aFirst) << text.toStdString();
    }
    // The item detail: each invoice and return line, the returns negative, the item's totals.
    {
        const QStringList rows = Print<TNvxReportPurchaseByItemDetail>(from, to);
        const QString text = rows.join(u'\n');
        for (const char* no : {"INV-0306", "INV-0307", "INV-0309", "ON-100%_1", "INV-0317"})
            EXPECT_FALSE(RowWith(rows, QLatin1String(no)).isEmpty()) << no << "\n" << text.toStdString();
        EXPECT_TRUE(RowWith(rows, QStringLiteral("SJ-5")).isEmpty()) << "a receipt is no purchase";
        // The return is looked up by its id, while the report shows its number, so the number is
        // read back from the table first.
        const QString returnNo = One(QStringLiteral("select INVOICENO from APRETURN where APRETURNID = %1").arg(Return));
        const QStringList ret = RowWith(rows, returnNo);
        ASSERT_FALSE(ret.isEmpty()) << text.toStdString();
        // APRETDET holds returned quantities as positive numbers, so this sum is positive; the
        // minus is put on where it is compared, because in a purchase report a return lowers the
        // figure.
        const Currency returned = Amount(QStringLiteral("select cast(sum(QUANTITY * coalesce(UNITPRICE, BRUTOUNITPRICE)) as numeric(18,4)) from APRETDET where "
                                                        "APRETURNID = %1").arg(Return));
        EXPECT_TRUE(ret.contains(Money(-returned))) << ret.join(u'|').toStdString();
        EXPECT_TRUE(text.contains(Money(OfItem("A", from, to).Amount))) << "the item's total";
        // A return opens the purchase return, an invoice the purchase invoice.
        EXPECT_FALSE(DrillTags(QStringLiteral("TShowPage_PurchaseReturn")).isEmpty());
        EXPECT_FALSE(DrillTags(QStringLiteral("TShowPage_PurchaseInvoice")).isEmpty());
    }
    // Per vendor, totals and detail.
    {
        const QStringList rows = Print<TNvxReportPurchaseByVendorDetail>(from, to);
        const QString text = rows.join(u'\n');
        // The total is looked for in the whole text, not in a row holding the vendor's name, so
        // the check does not depend on which band prints it.
        for (int v : {HomeVendor, DollarVendor, OddVendor})
            EXPECT_TRUE(text.contains(Money(OfVendor(v, from, to).Amount))) << v << "\n" << text.toStdString() << "\n" << LastSql.toStdString();
        EXPECT_FALSE(RowWith(rows, QStringLiteral("US-0310")).isEmpty());
        EXPECT_TRUE(RowWith(rows, QStringLiteral("EXP-0318")).isEmpty()) << "expenses only: no item amount";
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// The split turns one range into several measure columns, each with its own dates. The test checks
// three things about them: the amounts, the dates that a click on an amount passes on, and that
// preparing a definition twice does not add the columns twice.
TEST_F(PurchaseAnalysisFiguresTest, ThePeriodColumnsSumToTheTotalAndEachOpensItsOwnPeriod)
{
    const TDateTime from = D(2026, 3, 1), to = D(2026, 3, 31);
    // 1 March 2026 is a Sunday, so weeks counted from the first day of the range and weeks running
    // Sunday to Saturday fall together here. The last period is cut off by the end of the range
    // and holds three days.
    const std::pair<TDateTime, TDateTime> weeks[] = {{D(2026, 3, 1), D(2026, 3, 7)},
                                                     {D(2026, 3, 8), D(2026, 3, 14)},
                                                     {D(2026, 3, 15), D(2026, 3, 21)},
                                                     {D(2026, 3, 22), D(2026, 3, 28)},
                                                     {D(2026, 3, 29), D(2026, 3, 31)}};
    // SPLITAMOUNT chooses the periods: in these tests 0 is the whole range, 1 daily, 2 weekly and
    // 3 monthly. It has to be set before the related tables are prepared, since that step builds
    // the columns.
    const auto weekly = [](TNvxReport& r) { r.Definition().SetInteger("SPLITAMOUNT", 2); };
    {
        const QStringList rows = Print<TNvxReportPurchaseByVendor>(from, to, weekly);
        for (int v : {HomeVendor, DollarVendor, OddVendor}) {
            const QString name = One(QStringLiteral("select NAME from PERSONDATA where ID = %1").arg(v));
            const QStringList row = RowWith(rows, name);
            ASSERT_FALSE(row.isEmpty()) << name.toStdString() << "\n" << rows.join(u'\n').toStdString() << "\n" << LastSql.toStdString();
            Currency sum;
            for (const auto& [a, b] : weeks) {
                const Currency week = OfVendor(v, a, b).Amount;
                sum += week;
                // A week in which the vendor bought nothing is not looked for, so the test says
                // nothing about how an empty period is printed.
                if (week != Currency())
                    EXPECT_TRUE(row.contains(Money(week))) << name.toStdString() << " " << row.join(u'|').toStdString();
            }
            // This compares SQL with SQL: it proves that the five weeks cover March without a gap
            // or an overlap, so that the sum is a fair figure to expect in the total column.
            EXPECT_EQ(sum, OfVendor(v, from, to).Amount);
            EXPECT_TRUE(row.contains(Money(sum))) << "the total column: " << row.join(u'|').toStdString();
        }
        // A week's amount opens the vendor detail for that week only.
        const QStringList tags = DrillTags(QStringLiteral("TNvxReportPurchaseByVendorDetail"));
        ASSERT_FALSE(tags.isEmpty());
        // The pattern spans the end of one filter line and the start of the next, so both dates
        // must stand side by side in the same tag, written day/month/year without leading zeros.
        // They are the bounds of the second week.
        const QStringList second = tags.filter(QStringLiteral("PARAMDATE1#=#8/3/2026</FILTERLINE></FILTERS><FILTERS><FILTERLINE>"
                                                              "PARAMDATE2#=#14/3/2026"));
        // Exactly one tag may be left after both filters; a second link with the same period would
        // fail the test just as a missing one would.
        EXPECT_EQ(second.filter(QStringLiteral("'P20'")).size(), 1) << tags.join(u'\n').toStdString();
        // The total opens the whole range.
        EXPECT_EQ(tags.filter(QStringLiteral("'P20'")).filter(QStringLiteral("</COLUMNS><FILTERS><FILTERLINE>PARAMDATE1#=#1/3/2026</FILTERLINE>"
                                                                              "</FILTERS><FILTERS><FILTERLINE>PARAMDATE2#=#31/3/2026"))
                      .size(),
                  1);
    }
    // Amount and quantity per item, monthly: one month, and the total.
    for (bool amount : {true, false}) {
        const auto monthly = [](TNvxReport& r) { r.Definition().SetInteger("SPLITAMOUNT", 3); };
        const QStringList rows = amount ? Print<TNvxReportPurchaseAmountByItem>(from, to, monthly)
                                        : Print<TNvxReportPurchaseQtyByItem>(from, to, monthly);
        const Bought a = OfItem("A", from, to);
        const QStringList row = RowWith(rows, ItemName("A"));
        ASSERT_FALSE(row.isEmpty()) << rows.join(u'\n').toStdString() << "\n" << LastSql.toStdString();
        // The range is exactly one month, so the single period column and the total hold the same
        // figure and it must stand in the row twice. One occurrence would mean that a column is
        // missing or differs.
        EXPECT_EQ(row.count(Money(amount ? a.Amount : a.Qty)), 2) << "March and the total: " << row.join(u'|').toStdString();
        EXPECT_TRUE(rows.join(u'\n').contains(QStringLiteral("Mar 2026"))) << "a whole month is titled by its name";
    }
    // The same definition prepared again gives the same columns.
    {
        // Here the related tables are prepared by hand and nothing is printed, as only the
        // definition is of interest. The second call must replace the period columns of the first;
        // appending them would raise the count.
        auto r = Report<TNvxReportPurchaseAmountByItem>(from, to);
        weekly(*r);
        r->PrepareRelatedTables(r->Definition());
        const int columns = r->Definition().Child("USEDCOLUMNS").List("COLUMN").Count();
        r->PrepareRelatedTables(r->Definition());
        EXPECT_EQ(r->Definition().Child("USEDCOLUMNS").List("COLUMN").Count(), columns);
        // The aliases are numbered from 1: the five weeks take _1 to _5, so the total is _6. The
        // index is counted from 0, so the last column stands at the count less one.
        EXPECT_EQ(TNvxReport::IndexOfUsedColumn(r->Definition(), QStringLiteral("GET_PURCHASEPERITEM_6.PURCHASEAMOUNT")), columns - 1)
            << "five weeks and the total";
    }
}

// What a run of the period reports carries to the next through the definition: the widths of the
// measure columns by position and the visibility of the total; nothing else.
TEST_F(PurchaseAnalysisFiguresTest, ARerunKeepsTheWidthsByPositionAndAHiddenTotal)
{
    // The range starts and ends inside a month, so a monthly split gives both kinds of period at
    // once: two partial months and, between them, a whole one.
    auto r = Report<TNvxReportPurchaseAmountByItem>(D(2026, 1, 15), D(2026, 3, 10));
    const TRptNode root = r->Definition();
    root.SetInteger("SPLITAMOUNT", 3);
    r->PrepareRelatedTables(root);
    // The list is fetched once and read again after later preparations, so it has to act as a view
    // on the definition and not as a copy of it.
    const TRptList columns = root.Child("USEDCOLUMNS").List("COLUMN");
    // Title and width are joined into one string per measure column, so that a single comparison
    // checks the number of columns, their order, their titles and their widths.
    const auto titles = [&] {
        QStringList t;
        for (int i = 0; i < columns.Count(); ++i)
            if (columns[i].Text("ALIASNAME").contains(QLatin1String(".PURCHASEAMOUNT")))
                t << columns[i].Text("TITLE") + u'@' + QString::number(columns[i].Integer("WIDTH"));
        return t;
    };
    // 15-31 January, February by its name, 1-10 March, and the total.
    EXPECT_EQ(titles(), (QStringList{QStringLiteral("15-31 Jan 2026@90"), QStringLiteral("Feb 2026@90"), QStringLiteral("1-10 Mar 2026@90"),
                                     QStringLiteral("Total@90")}));
    // The sort group names the first period, _1, and not the total, which is _4 when there are
    // three periods.
    EXPECT_EQ(root.Child("REPORTGROUPS").List("GROUP")[0].Text("ALIASNAME"), QStringLiteral("GET_PURCHASEPERITEM_1.PURCHASEAMOUNT"));
    // The second period widened, the total hidden; daily over three days now.
    const int second = TNvxReport::IndexOfUsedColumn(root, QStringLiteral("GET_PURCHASEPERITEM_2.PURCHASEAMOUNT"));
    // Width and visibility are changed in the definition itself, as these are the two settings the
    // next preparation is to take over.
    columns[second].SetInteger("WIDTH", 150);
    columns.FindColumn(QStringLiteral("GET_PURCHASEPERITEM_4.PURCHASEAMOUNT")).SetFlag("VISIBLEONVIEW", false);
    // Three days give three periods again, so the positions match those of the monthly run: 2
    // March takes the place of February and with it the width of 150, and the total is again _4.
    // With another number of periods the total would have another alias.
    root.SetInteger("SPLITAMOUNT", 1);
    root.SetDate("PARAMDATE1", D(2026, 3, 1));
    root.SetDate("PARAMDATE2", D(2026, 3, 3));
    r->PrepareRelatedTables(root);
    // The expected titles use the definition's own FORMATDATE, so the test does not depend on one
    // fixed date format.
    const QString day = FormatDateTime(root.Text("FORMATDATE"), D(2026, 3, 2));
    // Each day titled by its date; at the old positions the old widths, the widened one too.
    EXPECT_EQ(titles(), (QStringList{FormatDateTime(root.Text("FORMATDATE"), D(2026, 3, 1)) + QStringLiteral("@90"), day + QStringLiteral("@150"),
                                     FormatDateTime(root.Text("FORMATDATE"), D(2026, 3, 3)) + QStringLiteral("@90"), QStringLiteral("Total@90")}));
    EXPECT_FALSE(columns.FindColumn(QStringLiteral("GET_PURCHASEPERITEM_4.PURCHASEAMOUNT")).Flag("VISIBLEONVIEW"));
    // Reversed dates: the total alone, no zero test and no sort.
    root.SetDate("PARAMDATE1", D(2026, 3, 5));
    // PARAMDATE1 is now 5 March and PARAMDATE2 still 3 March, so no period fits between them. With
    // a split chosen the total column remains, unlike under "Total Only", where reversed dates
    // leave no measure column.
    r->PrepareRelatedTables(root);
    EXPECT_EQ(titles(), QStringList{QStringLiteral("Total@90")});
    EXPECT_EQ(root.Child("REPORTGROUPS").List("GROUP").Count(), 0);
    // A filter still naming a period column would refer to a join that is no longer there, so each
    // table entry of this procedure must have an empty filter.
    const TRptList tables = root.Child("RELATEDTABLES").List("TABLE");
    for (int i = 0; i < tables.Count(); ++i)
        if (tables[i].Text("TABLENAME") == QLatin1String("GET_PURCHASEPERITEM"))
            EXPECT_TRUE(tables[i].Text("FIXEDFILTER").isEmpty());
}

// "Total Only": the whole range is one period column of width 120, titled by its dates (one day
// by that date), with its zero test and no total column; reversed dates give no measure column.
TEST_F(PurchaseAnalysisFiguresTest, TheTotalOnlySplitIsOnePeriodColumnWithItsZeroTest)
{
    // The three cases are a whole month, a single day and reversed dates; the last field is the
    // number of measure columns that preparing must leave.
    const struct {
        TDateTime From, To;
        int Columns; // of the measure
    } cases[] = {{D(2026, 3, 1), D(2026, 3, 31), 1}, {D(2026, 3, 6), D(2026, 3, 6), 1}, {D(2026, 3, 31), D(2026, 3, 1), 0}};
    for (const auto& c : cases) {
        // Each case starts from a new report, so no width, title or column of the case before can
        // carry over into it.
        auto r = Report<TNvxReportPurchaseByVendor>(c.From, c.To);
        const TRptNode root = r->Definition();
        // The split is not set by this test: a newly made report must already stand at 0.
        EXPECT_EQ(root.Integer("SPLITAMOUNT"), 0);
        EXPECT_TRUE(root.Flag("OPTIONSPLITAMOUNT"));
        r->PrepareRelatedTables(root);
        QStringList measures;
        const TRptList columns = root.Child("USEDCOLUMNS").List("COLUMN");
        for (int i = 0; i < columns.Count(); ++i)
            if (columns[i].Text("ALIASNAME").contains(QLatin1String(".PURCHASEAMOUNT")))
                measures << columns[i].Text("ALIASNAME");
        ASSERT_EQ(measures.size(), c.Columns) << measures.join(u'|').toStdString();
        // Alias and filter are joined into one string, so the comparison below shows both how many
        // times the procedure is joined and under which condition.
        QStringList filters;
        const TRptList tables = root.Child("RELATEDTABLES").List("TABLE");
        for (int i = 0; i < tables.Count(); ++i)
            if (tables[i].Text("TABLENAME") == QLatin1String("GET_PURCHASEPERPERSON"))
                filters << tables[i].Text("ALIASTABLENAME") + u':' + tables[i].Text("FIXEDFILTER");
        // With reversed dates the procedure is not joined at all and there is no sort group, so
        // there is neither a column to examine nor an amount to print.
        if (c.Columns == 0) {
            EXPECT_TRUE(filters.isEmpty()) << filters.join(u'|').toStdString();
            EXPECT_EQ(root.Child("REPORTGROUPS").List("GROUP").Count(), 0);
            continue;
        }
        const TRptNode col = columns.FindColumn(QStringLiteral("GET_PURCHASEPERPERSON_1.PURCHASEAMOUNT"));
        ASSERT_TRUE(col);
        EXPECT_EQ(col.Integer("WIDTH"), 120);
        EXPECT_FALSE(col.Flag("ENABLED"));
        // From 6 to 6 March the title is that one date; from 1 to 31 March it is the text the
        // report itself makes for a range.
        EXPECT_EQ(col.Text("TITLE"), c.From == c.To ? FormatDateTime(root.Text("FORMATDATE"), c.From) : r->FormatDateRangeText(c.From, c.To));
        // The comparison is with a list of exactly one entry, so a second join would fail it too.
        // The condition drops the vendors whose amount in the range is 0.
        EXPECT_EQ(filters, QStringList{QStringLiteral("GET_PURCHASEPERPERSON_1:AND GET_PURCHASEPERPERSON_1.PURCHASEAMOUNT<>0")});
        EXPECT_EQ(root.Child("REPORTGROUPS").List("GROUP")[0].Text("ALIASNAME"), QStringLiteral("GET_PURCHASEPERPERSON_1.PURCHASEAMOUNT"));
        // Printed, each vendor's amount is the plain SQL one.
        const QStringList rows = Printed(*r);
        for (int v : {HomeVendor, DollarVendor, OddVendor}) {
            // On the single day some vendor may have bought nothing; the zero test then leaves its
            // row out, and there is no amount to look for.
            const Currency amount = OfVendor(v, c.From, c.To).Amount;
            if (amount == Currency())
                continue;
            const QString name = One(QStringLiteral("select NAME from PERSONDATA where ID = %1").arg(v));
            EXPECT_TRUE(RowWith(rows, name).contains(Money(amount))) << name.toStdString() << "\n" << rows.join(u'\n').toStdString();
        }
    }
}

// The limit is not written into the test but read from the refusal message, and then tried from
// both sides, so the test follows the limit if the joins of the report change.
TEST_F(PurchaseAnalysisFiguresTest, ASplitPastWhatTheDatabaseJoinsIsRefusedNamingHowManyPeriodsFit)
{
    const auto daily = [](TNvxReport& r) { r.Definition().SetInteger("SPLITAMOUNT", 1); };
    QString message;
    try {
        // Neither 2025 nor 2026 is a leap year, so the range holds 2 x 365 = 730 days and a daily
        // split asks for 730 periods.
        Print<TNvxReportPurchaseByVendor>(D(2025, 1, 1), D(2026, 12, 31), daily);
    } catch (const Exception& e) {
        message = e.Message();
    }
    // If nothing was thrown the message is still empty, so this line also fails for a split that
    // was let through.
    ASSERT_TRUE(message.contains(QStringLiteral("730 periode"))) << message.toStdString();
    // The words before the number mean "at most"; the digits after them are the number of periods
    // that fit.
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("paling banyak (\\d+) periode")).match(message);
    ASSERT_TRUE(m.hasMatch()) << message.toStdString();
    const int fit = m.captured(1).toInt();
    // toInt gives 0 for a number it cannot read, and a limit that small would make the runs below
    // meaningless; more than 200 daily columns must be possible.
    ASSERT_GT(fit, 200);
    // Exactly that many days run on the database; one more is refused.
    const TDateTime first = D(2026, 1, 1);
    // Both ends belong to the range, so adding fit - 1 days gives exactly fit periods: with a
    // limit of 250 the last day is 249 days after the first.
    EXPECT_NO_THROW(Print<TNvxReportPurchaseByVendor>(first, IncDay(first, fit - 1), daily));
    EXPECT_THROW(Print<TNvxReportPurchaseByVendor>(first, IncDay(first, fit), daily), Exception);
    // The item report has to manage the same number of periods; for it only the allowed side is
    // tried.
    EXPECT_NO_THROW(Print<TNvxReportPurchaseAmountByItem>(first, IncDay(first, fit - 1), daily));
}

// The report is first compared with what posting wrote to GLHIST. After that the rate and amount
// of the dollar invoice are changed directly in the tables, to try conversions that the company's
// own invoices do not contain.
TEST_F(PurchaseAnalysisFiguresTest, EachExpenseLineIsTheRupiahThePostingPutOnTheLedger)
{
    const TDateTime from = D(2026, 3, 1), to = D(2026, 3, 31);
    // An invoice reaches its ledger entries through GLHISTID, and the account narrows them to one
    // kind of expense.
    const auto ledger = [&](int invoice, const char* account) {
        return Amount(QStringLiteral("select sum(H.BASEAMOUNT) from GLHIST H join APINV A on A.GLHISTID = H.GLHISTID where "
                                     "A.APINVOICEID = %1 and H.GLACCOUNT = '%2'").arg(invoice).arg(QLatin1String(account)));
    };
    // The dollar line is 2.3333 at 15,000.5: 34,999.5 for the whole rupiah of the rate and 1.16665
    // for the half make 35,000.66665, which is kept to four decimals as 35,000.6666 because its
    // last digit is already even.
    const Currency rupiah = ledger(RupiahExpense, "6201"), dollar = ledger(DollarExpense, "6201"), freight = ledger(RupiahExpense, "6101");
    EXPECT_EQ(rupiah, Currency::FromString(QStringLiteral("12345.67")));
    // 2.3333 dollars at 15,000.5: 35,001.66665, the tie going to the even digit.
    EXPECT_EQ(dollar, Currency::FromString(QStringLiteral("35000.6666")));
    const QStringList rows = Print<TNvxReportPurchaseByExpense>(from, to);
    const QString text = rows.join(u'\n');
    // EXP-0318 has expenses on two accounts and so may stand in more than one row; CellsWith
    // gathers the cells of them all. USX-0319 has a single expense line, for which one row is
    // enough.
    EXPECT_TRUE(CellsWith(rows, QStringLiteral("EXP-0318")).contains(Money(rupiah))) << text.toStdString() << "\n" << LastSql.toStdString();
    EXPECT_TRUE(RowWith(rows, QStringLiteral("USX-0319")).contains(Money(dollar))) << text.toStdString();
    // Both invoices post to account 6201, so its total is 12,345.67 + 35,000.6666 = 47,346.3366.
    EXPECT_TRUE(text.contains(Money(rupiah + dollar))) << "the office account's total equals its ledger";
    EXPECT_TRUE(text.contains(Money(freight)));
    EXPECT_FALSE(text.contains(QStringLiteral("DP-0315"))) << "a down payment is no expense";
    // This covers the whole month and not just the two invoices above. The procedure's rows are
    // joined back to APINVDET by invoice and SEQ to learn the account, which the query takes from
    // there; the other side is the posted ledger.
    EXPECT_EQ(Amount(QStringLiteral("select sum(E.BASEAMOUNT) from GET_INVOICEHASEXPENSE('2026-03-01', '2026-03-31') E join APINVDET D on "
                                    "D.APINVOICEID = E.APINVOICEID and D.SEQ = E.SEQ where D.GLACCOUNT = '6201'")),
              Amount(QStringLiteral("select sum(H.BASEAMOUNT) from GLHIST H join APINV A on A.GLHISTID = H.GLHISTID where A.INVOICEDATE "
                                    "between '2026-03-01' and '2026-03-31' and A.POSTED = 1 and H.GLACCOUNT = '6201'")));
    // The conversion exactly, for rates that divide, ties and amounts no floating number holds;
    // no rate, no amount.
    const struct {
        const char* Amount;
        const char* Rate;
        // Type 0 multiplies the amount by the rate and type 1 divides it: 2 at 15,000 of type 0 is
        // 30,000, and 2 at 4 of type 1 is 0.5.
        int Type;
        // Results have four decimals and a tie goes to the even digit: 0.0001 x 0.5 = 0.00005
        // becomes 0, while 0.0003 x 0.5 = 0.00015 becomes 0.0002. A null pointer stands for a case
        // in which no amount may come back.
        const char* Expected;
    } cases[] = {{"2", "15000", 0, "30000"},          {"2", "4", 1, "0.5"},
                 {"1", "3", 1, "0.3333"},             {"2", "3", 1, "0.6667"},
                 {"0.0001", "0.5", 0, "0"},           {"0.0003", "0.5", 0, "0.0002"},
                 {"-2.3333", "15000.5", 0, "-35000.6666"}, {"9999999.9999", "16500.7777", 0, "165007776998.3499"},
                 {"123456789.1234", "0.0007", 1, "176366841604.8571"}, {"5", "0", 0, nullptr}};
    for (const auto& c : cases) {
        // The update goes past the invoice module, so nothing is posted again and GLHIST keeps the
        // old amount; from here on the ledger is no measure for this invoice. Each case overwrites
        // rate, type and amount, and the last one, with rate 0, must stay last because the print
        // after the loop relies on it.
        ExecCommit(QStringLiteral("update APINV set RATE = %1, RATETYPE = %2 where APINVOICEID = %3")
                       .arg(QLatin1String(c.Rate)).arg(c.Type).arg(DollarExpense));
        ExecCommit(QStringLiteral("update APINVDET set GLAMOUNT = %1 where APINVOICEID = %2").arg(QLatin1String(c.Amount)).arg(DollarExpense));
        // A null amount is turned into the word "none", which keeps "no amount" apart from an
        // amount of 0.
        const QString got = One(QStringLiteral("select coalesce(cast(E.BASEAMOUNT as varchar(30)), 'none') from GET_INVOICEHASEXPENSE('2026-03-01', "
                                               "'2026-03-31') E where E.APINVOICEID = %1").arg(DollarExpense));
        if (!c.Expected)
            EXPECT_EQ(got, QStringLiteral("none")) << c.Amount << " " << c.Rate;
        else
            EXPECT_EQ(Currency::FromString(got), Currency::FromString(QLatin1String(c.Expected))) << c.Amount << " " << c.Rate << " " << c.Type;
        // The same case is computed once more with Currency's own multiplication and division, so
        // the database procedure, the written constants and the program's arithmetic must all
        // agree.
        if (c.Expected)
            EXPECT_EQ(Currency::FromString(got), c.Type == 0 ? Currency::FromString(QLatin1String(c.Amount)) * Currency::FromString(QLatin1String(c.Rate))
                                                             : Currency::FromString(QLatin1String(c.Amount)) / Currency::FromString(QLatin1String(c.Rate)))
                << "as the posting converts";
    }
    // Rate 0 prints no amount.
    const QStringList zero = RowWith(Print<TNvxReportPurchaseByExpense>(from, to), QStringLiteral("USX-0319"));
    // The invoice keeps its row although it has no amount. The next check makes sure that the 5
    // dollars left by the last case are not printed as if they were rupiah.
    ASSERT_FALSE(zero.isEmpty());
    EXPECT_FALSE(zero.contains(Money(Currency(5)))) << zero.join(u'|').toStdString();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

TEST_F(PurchaseAnalysisFiguresTest, TheReturnReportsListTheReturnsOnlyUnderTheReturnsRight)
{
    const TDateTime from = D(2026, 3, 1), to = D(2026, 3, 31);
    const QString ret = One(QStringLiteral("select INVOICENO from APRETURN where APRETURNID = %1").arg(Return));
    const QString odd = One(QStringLiteral("select INVOICENO from APRETURN where APRETURNID = %1").arg(OddReturn));
    // The return reports print returned goods as negative amounts, so the positive sum of the
    // lines is negated once here.
    const auto returned = [&](int id) {
        return -Amount(QStringLiteral("select cast(sum(QUANTITY * coalesce(UNITPRICE, BRUTOUNITPRICE)) as numeric(18,4)) from APRETDET where APRETURNID = %1").arg(id));
    };
    for (bool byVendor : {true, false}) {
        const QStringList rows = byVendor ? Print<TNvxReportPurchaseReturnByVendorDetail>(from, to)
                                          : Print<TNvxReportPurchaseReturnByItemDetail>(from, to);
        const QString text = rows.join(u'\n');
        EXPECT_TRUE(RowWith(rows, ret).contains(Money(returned(Return)))) << text.toStdString() << "\n" << LastSql.toStdString();
        EXPECT_TRUE(RowWith(rows, odd).contains(Money(returned(OddReturn)))) << text.toStdString();
        for (const char* invoice : {"INV-0306", "US-0310", "ON-100%_1"})
            EXPECT_TRUE(RowWith(rows, QLatin1String(invoice)).isEmpty()) << invoice;
        EXPECT_FALSE(text.contains(QStringLiteral("Overseas Supplier"))) << "returned nothing";
    }
    // Invoices only: nothing.
    {
        // No return is dated up to 12 March while purchases are, so an invoice wrongly taken in
        // would show itself here by its vendor's name.
        const QStringList rows = Print<TNvxReportPurchaseReturnByVendorDetail>(D(2026, 3, 1), D(2026, 3, 12));
        EXPECT_TRUE(RowWith(rows, ret).isEmpty());
        for (int v : {HomeVendor, DollarVendor, OddVendor}) {
            const QString name = One(QStringLiteral("select NAME from PERSONDATA where ID = %1").arg(v));
            EXPECT_FALSE(rows.join(u'\n').contains(name)) << name.toStdString() << " returned nothing by 12 March";
        }
    }
    // Without the returns' right the reports are refused though purchases are allowed.
    ExecCommit(QStringLiteral("update USERS set DMR = 0 where USERID = 1"));
    // The rights are held in memory, so the change to USERS has no effect on the checks until they
    // are read again.
    GetUserPrivilage()->Reload();
    // The refusal must come when the report is created, before any dates are set or any query is
    // run.
    for (const TNvxReportClass* c : {&ReportClassOf<TNvxReportPurchaseReturnByVendorDetail>(), &ReportClassOf<TNvxReportPurchaseReturnByItemDetail>()}) {
        // The string is made anew for each class and stays empty if nothing is thrown, so a report
        // that opens without the right fails the comparison.
        QString message;
        try {
            c->Create(false);
        } catch (const Exception& e) {
            message = e.Message();
        }
        EXPECT_EQ(message, QStringLiteral("Anda tidak mempunyai hak untuk melihat laporan ini.")) << c->ClassName.toStdString();
    }
    // The same user can still create a purchase report, which shows that the refusals above come
    // from the returns' right and not from a loss of all rights.
    EXPECT_NO_THROW(ReportClassOf<TNvxReportPurchaseByVendorDetail>().Create(false));
}

// The vendor filter of the detail report binds the name: an apostrophe, "%" and "_" match only
// themselves.
TEST_F(PurchaseAnalysisFiguresTest, AVendorFilterHoldingQuotesAndWildcardsMatchesThatVendorOnly)
{
    // Vendor 23 gets a purchase in March because its name, with "xx" where the filter has "%_",
    // would match if those two signs acted as wildcards. Without an invoice of its own it could
    // not appear, and the test would pass for the wrong reason.
    ExecCommit(QStringLiteral("update APINV set VENDORID = 23 where APINVOICEID = %1").arg(TaxedInvoice));
    const QStringList rows = Print<TNvxReportPurchaseByVendorDetail>(D(2026, 3, 1), D(2026, 3, 31), [](TNvxReport& r) {
        // The filter is field and value with "#=#" between them. The name is given as it is, with
        // nothing doubled or escaped, so the report has to deal with the apostrophe.
        r.AssignReportFilters({QStringLiteral("GET_VENDORHASPURCHASE_VENDORID.NAME#=#CV O'Neil 100%_Jaya")});
    });
    const QString text = rows.join(u'\n');
    EXPECT_FALSE(RowWith(rows, QStringLiteral("ON-100%_1")).isEmpty()) << text.toStdString() << "\n" << LastSql.toStdString();
    EXPECT_TRUE(RowWith(rows, QStringLiteral("INV-0306")).isEmpty()) << "CV O'Neil 100xxJaya is another vendor";
    EXPECT_TRUE(RowWith(rows, QStringLiteral("US-0310")).isEmpty());
}

// The two pivots are the same cross table turned round: one has items down and vendors across, the
// other the reverse. That is why one set of checks serves both.
TEST_F(PurchaseAnalysisFiguresTest, ThePivotsOpenAsTheirCrossTableInLandscape)
{
    for (bool itemsDown : {true, false}) {
        std::unique_ptr<TNvxReport> r = itemsDown ? Report<TNvxItemPurchaseByVendors>(D(2026, 3, 1), D(2026, 3, 31))
                                                  : Report<TNvxVendorPurchaseByItems>(D(2026, 3, 1), D(2026, 3, 31));
        const TRptNode root = r->Definition();
        EXPECT_TRUE(root.Flag("SHOWREPORTASANALYSIS"));
        EXPECT_EQ(root.Orientation("PAGEORIENTATION"), TRptOrientation::Landscape);
        const QStringList rows = Printed(*r);
        const QString text = rows.join(u'\n');
        // Each vendor's amount of item A sits in its cell.
        for (int v : {HomeVendor, OddVendor}) {
            // The condition fixes item and vendor together, which neither OfItem nor OfVendor
            // does, so Purchases is called directly.
            const Currency cell = Purchases(QStringLiteral("D.ITEMNO = 'A' and A.VENDORID = %1").arg(v), D(2026, 3, 1), D(2026, 3, 31)).Amount;
            EXPECT_TRUE(text.contains(Money(cell))) << v << " " << Money(cell).toStdString() << "\n" << text.toStdString();
        }
        EXPECT_TRUE(text.contains(QStringLiteral("Overseas Supplier")));
    }
}

// Two sacks of B bought on 25 March and both given back on 26 March at a dearer price: over those
// two days B bought nothing yet cost less. "Purchases By Item" leaves B out (it keeps an item by
// its quantity); the item and vendor details keep both lines, each amount not being 0, and with
// the invoice-type column shown they name the return "Return" and the bill "Invoice".
TEST_F(PurchaseAnalysisFiguresTest, AnItemBoughtAndAllReturnedLeavesTheSummaryButKeepsItsLinesNamedByType)
{
    // The bill is 2 x 1,000 = 2,000, dated on the first day of the range.
    const int bill = SavePurchaseInvoice(OddVendor, D(2026, 3, 25), QStringLiteral("ZQ-0325"), [](TdmAPInvoice& dm) {
        const int i = dm.AppendLine(QStringLiteral("B"));
        dm.SetLineQuantity(i, Currency::FromString(QStringLiteral("2")));
        dm.SetLinePrice(i, Currency::FromString(QStringLiteral("1000")));
    });
    // The return is tied to that bill and takes its first line, then raises the price: 2 x 1,500 =
    // 3,000. The higher price is what keeps the net amount away from 0 while the quantity cancels
    // out.
    const int back = SavePurchaseReturn(OddVendor, D(2026, 3, 26), bill, [](TdmDebitMemo& dm) {
        const int i = dm.AddSourceLine(1);
        dm.SetLineQuantity(i, Currency::FromString(QStringLiteral("2")));
        dm.SetLinePrice(i, Currency::FromString(QStringLiteral("1500")));
    });
    const TDateTime from = D(2026, 3, 25), to = D(2026, 3, 26);
    const Bought b = OfItem("B", from, to);
    // The test rests on these two facts: quantity 2 - 2 = 0 and amount 2,000 - 3,000 = -1,000. If
    // other purchases of B fell on these days, its absence from the summary would prove nothing,
    // so the test stops here.
    ASSERT_EQ(b.Qty, Currency());
    ASSERT_NE(b.Amount, Currency());
    const QString returnNo = One(QStringLiteral("select INVOICENO from APRETURN where APRETURNID = %1").arg(back));
    {
        const QStringList rows = Print<TNvxReportPurchaseByItem>(from, to);
        EXPECT_TRUE(RowWith(rows, ItemName("B")).isEmpty()) << rows.join(u'\n').toStdString() << "\n" << LastSql.toStdString();
    }
    // The returned function runs later, when Print calls it, so the column name is captured by
    // value; the pointer stays valid because string literals last as long as the program.
    const auto showType = [](const char* column) {
        return [column](TNvxReport& r) {
            r.Definition().Child("USEDCOLUMNS").List("COLUMN").FindColumn(QLatin1String(column)).SetFlag("VISIBLEONVIEW", true);
        };
    };
    const struct {
        const char* Report;
        QStringList Rows;
    } cases[] = {
        {"by item", Print<TNvxReportPurchaseByItemDetail>(from, to, showType("GET_PURCHASEITEMPERINVOICE.INVOICETYPE"))},
        {"by vendor", Print<TNvxReportPurchaseByVendorDetail>(from, to, showType("GET_PURCHASEPERSONPERINVOICE.INVOICETYPE"))},
    };
    // The expected words come from the same caption constants as the program uses, so the check
    // does not depend on the language in which they are given.
    const QString invoiceText = PurchaseAnalysisText::CAP_INVOICE.Text(), returnText = PurchaseAnalysisText::CAP_RETURN.Text();
    for (const auto& c : cases) {
        const QString text = c.Rows.join(u'\n');
        const QStringList billRow = RowWith(c.Rows, QStringLiteral("ZQ-0325")), returnRow = RowWith(c.Rows, returnNo);
        ASSERT_FALSE(billRow.isEmpty()) << c.Report << "\n" << text.toStdString() << "\n" << LastSql.toStdString();
        ASSERT_FALSE(returnRow.isEmpty()) << c.Report << "\n" << text.toStdString();
        EXPECT_TRUE(billRow.contains(invoiceText)) << c.Report << " " << billRow.join(u'|').toStdString();
        EXPECT_TRUE(returnRow.contains(returnText)) << c.Report << " " << returnRow.join(u'|').toStdString();
        EXPECT_TRUE(billRow.contains(Money(Currency::FromString(QStringLiteral("2000"))))) << c.Report << " " << billRow.join(u'|').toStdString();
        EXPECT_TRUE(returnRow.contains(Money(Currency::FromString(QStringLiteral("-3000"))))) << c.Report << " " << returnRow.join(u'|').toStdString();
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

} // namespace
