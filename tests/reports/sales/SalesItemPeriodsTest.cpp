// The sales amount and quantity by item split into periods, as each preparation leaves the
// definition: one table and column of the per-item procedure a period, the periods' titles and
// widths, the condition that keeps an item with a figure in some period, the whole range's column
// titled with the program's word for a total ("Jumlah" in Indonesian), the measure group following
// the first period, and what the clerk set on the previous columns.
#include "SalesReportsFixture.h"

#include "reports/sales/SalesReports.h"
#include "rtl/Format.h"

#include <gtest/gtest.h>

using namespace salesreporttest;

namespace {

class SalesItemPeriodsTest : public SalesReportsTest {
protected:
    // Each period column of the prepared definition: alias, title and width.
    static QStringList PeriodColumns(const TRptNode& root)
    {
        QStringList out;
        const TRptList columns = root.Child("USEDCOLUMNS").List("COLUMN");
        for (int i = 0; i < columns.Count(); ++i)
            if (columns[i].Text("ALIASNAME").startsWith(QLatin1String("GET_SALESPERITEM")))
                out << QStringLiteral("%1|%2|%3").arg(columns[i].Text("ALIASNAME"), columns[i].Text("TITLE")).arg(columns[i].Integer("WIDTH"));
        return out;
    }
    // Each period table: alias, its two dates and its filter.
    static QStringList PeriodTables(const TRptNode& root)
    {
        QStringList out;
        const TRptList tables = root.Child("RELATEDTABLES").List("TABLE");
        for (int i = 0; i < tables.Count(); ++i)
            if (tables[i].Text("TABLENAME") == QLatin1String("GET_SALESPERITEM"))
                out << QStringLiteral("%1|%2|%3|%4").arg(tables[i].Text("ALIASTABLENAME"), FormatDateTime(QStringLiteral("yyyy-mm-dd"), tables[i].Date("TABLEPARAMDATE1")),
                                                         FormatDateTime(QStringLiteral("yyyy-mm-dd"), tables[i].Date("TABLEPARAMDATE2")),
                                                         tables[i].Text("FIXEDFILTER"));
        return out;
    }
};

TEST_F(SalesItemPeriodsTest, EachSplitGivesItsPeriodsTitlesWidthsFilterAndTotal)
{
    const struct {
        const char* Name;
        bool Quantity;
        int Split;
        TDateTime From, To;
        QStringList Columns, Tables, Groups;
    } cases[] = {
        // No split: one period over the range, 120 wide (the framework's hidden count column
        // stands after the old measure column, so no width saved at a place applies); no total.
        {"whole range", false, 0, D(2026, 3, 1), D(2026, 3, 31),
         {QStringLiteral("GET_SALESPERITEM_1.SALESAMOUNT|1-31 Mar 2026|120")},
         {QStringLiteral("GET_SALESPERITEM_1|2026-03-01|2026-03-31|AND GET_SALESPERITEM_1.SALESAMOUNT<>0")},
         {QStringLiteral("GET_SALESPERITEM_1.SALESAMOUNT")}},
        // Months from 15 January to 10 March: the whole February titled by its month, the rest as
        // ranges, each 90 wide; the total over the range.
        {"months", false, 3, D(2026, 1, 15), D(2026, 3, 10),
         {QStringLiteral("GET_SALESPERITEM_1.SALESAMOUNT|15-31 Jan 2026|90"),
          QStringLiteral("GET_SALESPERITEM_2.SALESAMOUNT|Feb 2026|90"), QStringLiteral("GET_SALESPERITEM_3.SALESAMOUNT|1-10 Mar 2026|90"),
          QStringLiteral("GET_SALESPERITEM_4.SALESAMOUNT|Jumlah|90")},
         {QStringLiteral("GET_SALESPERITEM_1|2026-01-15|2026-01-31|"), QStringLiteral("GET_SALESPERITEM_2|2026-02-01|2026-02-28|"),
          QStringLiteral("GET_SALESPERITEM_3|2026-03-01|2026-03-10|AND (GET_SALESPERITEM_1.SALESAMOUNT<>0 OR GET_SALESPERITEM_2.SALESAMOUNT<>0 OR "
                         "GET_SALESPERITEM_3.SALESAMOUNT<>0)"),
          QStringLiteral("GET_SALESPERITEM_4|2026-01-15|2026-03-10|")},
         {QStringLiteral("GET_SALESPERITEM_1.SALESAMOUNT")}},
        // The dates the wrong way round: no period, the measure group goes, the total stays.
        {"no period", true, 4, D(2026, 3, 31), D(2026, 3, 1), {QStringLiteral("GET_SALESPERITEM_1.SALESQTY|Jumlah|120")},
         {QStringLiteral("GET_SALESPERITEM_1|2026-03-31|2026-03-01|")}, {}},
        // A split kind the list does not offer cuts by days, 120 wide.
        {"unknown kind", true, 9, D(2026, 3, 2), D(2026, 3, 3),
         {QStringLiteral("GET_SALESPERITEM_1.SALESQTY|02 Mar 2026|120"), QStringLiteral("GET_SALESPERITEM_2.SALESQTY|03 Mar 2026|120"),
          QStringLiteral("GET_SALESPERITEM_3.SALESQTY|Jumlah|120")},
         {QStringLiteral("GET_SALESPERITEM_1|2026-03-02|2026-03-02|"),
          QStringLiteral("GET_SALESPERITEM_2|2026-03-03|2026-03-03|AND (GET_SALESPERITEM_1.SALESQTY<>0 OR GET_SALESPERITEM_2.SALESQTY<>0)"),
          QStringLiteral("GET_SALESPERITEM_3|2026-03-02|2026-03-03|")},
         {QStringLiteral("GET_SALESPERITEM_1.SALESQTY")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto r = c.Quantity ? Report<TNvxReportSalesQtyByItem>(c.From, c.To) : Report<TNvxReportSalesAmountByItem>(c.From, c.To);
        const TRptNode root = r->Definition();
        root.SetInteger("SPLITAMOUNT", c.Split);
        r->PrepareRelatedTables(root);
        EXPECT_EQ(PeriodColumns(root).join(u'\n').toStdString(), c.Columns.join(u'\n').toStdString());
        EXPECT_EQ(PeriodTables(root).join(u'\n').toStdString(), c.Tables.join(u'\n').toStdString());
        EXPECT_EQ(Groups(root).join(u'\n').toStdString(), c.Groups.join(u'\n').toStdString());
    }
}

TEST_F(SalesItemPeriodsTest, TheQuantityShowsItsUnitAndAHiddenTotalStaysHidden)
{
    auto r = Report<TNvxReportSalesQtyByItem>(D(2026, 3, 1), D(2026, 3, 31));
    const TRptNode root = r->Definition();
    root.SetInteger("SPLITAMOUNT", 2);
    r->PrepareRelatedTables(root);
    const TRptList columns = root.Child("USEDCOLUMNS").List("COLUMN");
    QStringList order;
    for (int i = 0; i < columns.Count(); ++i)
        if (columns[i].Flag("VISIBLEONVIEW") || columns[i].Text("ALIASNAME").startsWith(QLatin1String("GET_ITEMHASSALES")))
            order << columns[i].Text("ALIASNAME") + u'|' + columns[i].Text("TITLE");
    ASSERT_GE(order.size(), 4);
    EXPECT_EQ(order.mid(0, 4).join(u'\n').toStdString(), (QStringList{QStringLiteral("GET_ITEMHASSALES_ITEMNO.ITEMDESCRIPTION|"), QStringLiteral("GET_ITEMHASSALES_ITEMNO.ITEMNO|"),
                                            QStringLiteral("GET_ITEMHASSALES_ITEMNO.UNIT1|Satuan"),
                                            QStringLiteral("GET_SALESPERITEM_1.SALESQTY|1-7 Mar 2026")})
                                               .join(u'\n')
                                               .toStdString());
    // The clerk hides the total; the next run keeps it hidden, and a run after that too.
    const TRptNode total = columns.FindByAliasName(QStringLiteral("GET_SALESPERITEM_6.SALESQTY"));
    ASSERT_EQ(total.Text("TITLE").toStdString(), "Jumlah");
    total.SetFlag("VISIBLEONVIEW", false);
    for (int run = 0; run < 2; ++run) {
        r->PrepareRelatedTables(root);
        const TRptNode again = root.Child("USEDCOLUMNS").List("COLUMN").FindByAliasName(QStringLiteral("GET_SALESPERITEM_6.SALESQTY"));
        EXPECT_EQ(again.Text("TITLE").toStdString(), "Jumlah");
        EXPECT_FALSE(again.Flag("VISIBLEONVIEW")) << run;
    }
}

} // namespace
