// The company columns of the consolidated balance sheet and profit and loss as their preparation
// builds them: the company itself, the consolidation companies by id and the total, each on its
// own copy of the balance procedure with the company as its last argument; the zero-balance
// condition over every column; the widths the user gave by position and the hidden total kept
// when the statement is run again; the share column never printed.
#include "FinancialReportsFixture.h"

#include "reports/financial/FinancialSplitReports.h"

#include <gtest/gtest.h>

using namespace financialreporttest;

namespace {

class ConsolidatedColumnsTest : public FinancialReportsTest {
protected:
    void AddCompany(int id, const char* name)
    {
        ExecCommit(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME) values (%1, 'K-%1', 2, '%2')").arg(id).arg(QLatin1String(name)));
    }
    // The company columns (title, width, shown) and their tables' join texts, in order.
    struct Columns {
        QStringList Titles, Joins;
        QList<int> Widths;
        QList<bool> Shown, Enabled;
    };
    static Columns ColumnsOf(const TRptNode& root)
    {
        Columns c;
        const TRptList used = root.Child("USEDCOLUMNS").List("COLUMN");
        for (int i = 0; i < used.Count(); ++i)
            if (const TRptNode u = used.Items(i); u.Text("ALIASNAME").startsWith(QLatin1String("GET_FS_BALANCE_"))) {
                c.Titles << u.Text("TITLE");
                c.Widths << u.Integer("WIDTH");
                c.Shown << u.Flag("VISIBLEONVIEW");
                c.Enabled << u.Flag("ENABLED");
            }
        const TRptList tables = root.Child("RELATEDTABLES").List("TABLE");
        for (int i = 0; i < tables.Count(); ++i)
            if (const TRptNode t = tables.Items(i); t.Text("TABLENAME") == QLatin1String("GET_FS_BALANCE"))
                c.Joins << t.Text("ALIASTABLENAME") + QLatin1Char('|') + t.Text("JOINFIELDS");
        return c;
    }
    QString Own() { return Rows(QStringLiteral("select CompanyName from Company")).value(0); }
};

QString Join(int n, const char* dates, const char* company)
{
    return QStringLiteral("GET_FS_BALANCE_%1|(FS_MAIN.GLACCOUNT, %2, FS_MAIN.STMTLINID, 0, Null, Null, %3) GET_FS_BALANCE_%1 ON "
                          "GET_FS_BALANCE_%1.STMTLINID=FS_MAIN.STMTLINID")
        .arg(n)
        .arg(QLatin1String(dates), QLatin1String(company));
}

} // namespace

TEST_F(ConsolidatedColumnsTest, TheColumnsAreTheCompanyTheConsolidationCompaniesByIdAndTheTotal)
{
    auto bs = Report<TNvxReportBalanceSheet_Consolidation>(D(2026, 3, 31), D(2026, 3, 31));
    bs->PrepareRelatedTables(bs->Definition());
    Columns c = ColumnsOf(bs->Definition());
    EXPECT_EQ(c.Titles, (QStringList{Own(), QStringLiteral("Total")}));
    EXPECT_EQ(c.Joins, (QStringList{Join(1, "Null, PARAMDATE1", "-1"), Join(2, "Null, PARAMDATE1", "Null")}));

    AddCompany(7, "PT Tujuh");
    AddCompany(3, "PT Tiga");
    for (const bool balanceSheet : {true, false}) {
        auto r = balanceSheet ? Report<TNvxReportBalanceSheet_Consolidation>(D(2026, 3, 31), D(2026, 3, 31))
                              : Report<TNvxReportProfitLoss_Consolidation>(D(2026, 3, 1), D(2026, 3, 31));
        const TRptNode root = r->Definition();
        // Landscape with wrapping titles, no shifted totals, and the P&L splits not offered.
        EXPECT_EQ(root.Orientation("PAGEORIENTATION"), TRptOrientation::Landscape);
        EXPECT_TRUE(root.Child("COLUMHEADER").Flag("WORDWRAP"));
        EXPECT_FALSE(root.Flag("OPTIONSHIFTRIGHTTOTALBALANCE"));
        for (const char* option : {"OPTIONSPLITAMOUNT", "OPTIONSPLITDEPTPROJECT", "OPTIONSPLITPROJECTJOB"})
            EXPECT_FALSE(root.Flag(option)) << option;
        root.SetFlag("INCLUDEZEROBALANCE", false);
        r->PrepareRelatedTables(root);
        c = ColumnsOf(root);
        EXPECT_EQ(c.Titles, (QStringList{Own(), QStringLiteral("PT Tiga"), QStringLiteral("PT Tujuh"), QStringLiteral("Total")}));
        const char* dates = balanceSheet ? "Null, PARAMDATE1" : "PARAMDATE1, PARAMDATE2";
        EXPECT_EQ(c.Joins, (QStringList{Join(1, dates, "-1"), Join(2, dates, "3"), Join(3, dates, "7"), Join(4, dates, "Null")}));
        // Only the total may be filtered on or analysed.
        EXPECT_EQ(c.Enabled, (QList<bool>{false, false, false, true}));
        EXPECT_FALSE(root.Flag("SHIFTRIGHTTOTALBALANCE"));
        // A detail line prints when one column is not zero; lines without an account always.
        QString main;
        const TRptList tables = root.Child("RELATEDTABLES").List("TABLE");
        for (int i = 0; i < tables.Count(); ++i)
            if (tables.Items(i).Text("TABLENAME") == QLatin1String("FS_MAIN"))
                main = tables.Items(i).Text("FIXEDFILTER");
        EXPECT_TRUE(main.endsWith(QLatin1String("AND ((GET_FS_BALANCE_1.BALANCE <> 0)OR (GET_FS_BALANCE_2.BALANCE <> 0)OR "
                                                "(GET_FS_BALANCE_3.BALANCE <> 0)OR (GET_FS_BALANCE_4.BALANCE <> 0) OR "
                                                "(FS_MAIN.GLACCOUNT IS NULL))")))
            << main.toStdString();
        root.SetFlag("INCLUDEZEROBALANCE", true);
        r->PrepareRelatedTables(root);
        for (int i = 0; i < tables.Count(); ++i)
            if (tables.Items(i).Text("TABLENAME") == QLatin1String("FS_MAIN"))
                EXPECT_FALSE(tables.Items(i).Text("FIXEDFILTER").contains(QLatin1String("BALANCE <> 0"))) << balanceSheet;
        // The variance table comes last, on the total column.
        EXPECT_EQ(tables.Items(tables.Count() - 1).Text("TABLENAME"), QStringLiteral("GET_FS_CALCOF"));
    }
}

TEST_F(ConsolidatedColumnsTest, WidthsStayByPositionAndAHiddenTotalStaysHiddenWhenRunAgain)
{
    AddCompany(3, "PT Tiga");
    auto r = Report<TNvxReportBalanceSheet_Consolidation>(D(2026, 3, 31), D(2026, 3, 31));
    const TRptNode root = r->Definition();
    r->PrepareRelatedTables(root);
    const TRptList used = root.Child("USEDCOLUMNS").List("COLUMN");
    int second = -1, total = -1;
    for (int i = 0; i < used.Count(); ++i) {
        if (used.Items(i).Text("TITLE") == QLatin1String("PT Tiga"))
            second = i;
        if (used.Items(i).Text("TITLE") == QLatin1String("Total"))
            total = i;
    }
    ASSERT_GE(second, 0);
    ASSERT_GE(total, 0);
    // The user widens the second company column and hides the total, then changes the date.
    used.Items(second).SetInteger("WIDTH", 211);
    used.Items(total).SetFlag("VISIBLEONVIEW", false);
    root.SetDate("PARAMDATE1", D(2026, 2, 28));
    r->PrepareRelatedTables(root);
    Columns c = ColumnsOf(root);
    EXPECT_EQ(c.Titles.value(1), QStringLiteral("PT Tiga"));
    EXPECT_EQ(c.Widths.value(1), 211);
    EXPECT_EQ(c.Shown, (QList<bool>{true, true, false}));
    // A company added since: the width follows the position, not the company.
    AddCompany(2, "PT Dua");
    r->PrepareRelatedTables(root);
    c = ColumnsOf(root);
    EXPECT_EQ(c.Titles, (QStringList{Own(), QStringLiteral("PT Dua"), QStringLiteral("PT Tiga"), QStringLiteral("Total")}));
    EXPECT_EQ(c.Widths.value(1), 211);
    EXPECT_NE(c.Widths.value(2), 211);
    EXPECT_EQ(c.Shown, (QList<bool>{true, true, true, false}));
}

TEST_F(ConsolidatedColumnsTest, TheShareColumnNeverPrintsEvenWhenChosen)
{
    for (const bool balanceSheet : {true, false}) {
        auto r = balanceSheet ? Report<TNvxReportBalanceSheet_Consolidation>(D(2026, 3, 31), D(2026, 3, 31))
                              : Report<TNvxReportProfitLoss_Consolidation>(D(2026, 3, 1), D(2026, 3, 31));
        // The user shows the standard statement's hidden share column in the report format.
        const int share = TNvxReport::IndexOfUsedColumn(r->Definition(), QStringLiteral("GET_FS_CALCOF.PERCENTDEVIDED"));
        ASSERT_GE(share, 0) << balanceSheet;
        r->Definition().Child("USEDCOLUMNS").List("COLUMN").Items(share).SetFlag("VISIBLEONVIEW", true);
        const QStringList rows = Printed(*r);
        ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
        EXPECT_FALSE(LastSql.contains(QLatin1String("PERCENTDEVIDED"))) << balanceSheet << LastSql.toStdString();
        EXPECT_FALSE(rows.join(u'\n').contains(QLatin1String("%"))) << balanceSheet << rows.mid(0, 6).join(u'\n').toStdString();
    }
}
