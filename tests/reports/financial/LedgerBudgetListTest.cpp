// The account balance list and the account budget list as their windows print them: an account
// without any yearly row is listed once without a year and with empty amounts; the budget list prints periods 7 to
// 12 as a second line of the column six places before each, following the used columns'
// positions (a hidden period takes the value too), an empty period as 0, and folds nothing while
// no more than six periods show.
#include "FinancialReportsFixture.h"

#include "support/QStringPrint.h"

#include "report/PreparedPages.h"
#include "reports/financial/LedgerBalanceLists.h"

#include <gtest/gtest.h>

using namespace financialreporttest;

namespace {

class BudgetListTest : public FinancialReportsTest {
protected:
    const char* ClerkRights() const override
    {
        static const QByteArray rights = QByteArray(FinancialReportsTest::ClerkRights()) + ", BUDGETR = 1";
        return rights.constData();
    }
    // The budget list with the periods hidden that the set names, prepared and printed.
    QStringList PrintBudget(std::initializer_list<int> hidden, std::unique_ptr<TNvxReport>& report)
    {
        report = ReportClassOf<TNvxReportGLBudgetList>().Create(false);
        for (int p : hidden)
            Column(*report, p).SetFlag("VISIBLEONVIEW", false);
        return Printed(*report);
    }
    static TRptNode Column(TNvxReport& report, int period)
    {
        const int at = TNvxReport::IndexOfUsedColumn(report.Definition(), QStringLiteral("GLACTUAL.BUDGETAMOUNT%1").arg(period));
        return report.Definition().Child("USEDCOLUMNS").List("COLUMN").Items(at);
    }
    // The texts the pages print, item by item.
    QStringList Items() const
    {
        QStringList texts;
        const TfrxPreparedPages& pages = LastReport->PreparedPages();
        for (int n = 0; n < pages.Count(); ++n)
            for (const TfrxPreparedItem& it : pages.Page(n).Items)
                if (it.Kind == TfrxItemKind::Text)
                    texts << it.Text.trimmed();
        return texts;
    }
};

} // namespace

TEST_F(BudgetListTest, AnAccountWithoutAYearlyRowIsListedOnceWithEmptyFigures)
{
    NewAccount("6900", "Beban Baru", 19, "6000");
    ASSERT_EQ(Rows(QStringLiteral("select count(*) from GLACTUAL where GLACCOUNT = '6900'")).value(0), QStringLiteral("0"));
    auto list = ReportClassOf<TNvxReportGLBalanceList>().Create(false);
    const QStringList rows = Printed(*list);
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString();
    int listed = 0;
    for (const QString& r : rows)
        if (Cells(r).value(0) == QLatin1String("6900")) {
            ++listed;
            // No year; the amounts empty, which the generator prints as 0 like every empty amount.
            EXPECT_TRUE(r.endsWith(QStringLiteral("6900;Beban Baru;;") + QStringList(7, QStringLiteral("0.00")).join(u';'))) << r.toStdString();
        }
    EXPECT_EQ(listed, 1) << rows.join(u'\n').toStdString();
}

TEST_F(BudgetListTest, PeriodsSevenToTwelvePrintUnderTheColumnSixPlacesBefore)
{
    // Periods 1 to 7 and 12 budgeted; 8 to 11 empty.
    ExecCommit(QStringLiteral("insert into GLACTUAL (GLACCOUNT, GLYEAR, ACTUALBUDGET, BUDGETAMOUNTOPBAL, BUDGETAMOUNT1, BUDGETAMOUNT2, "
                              "BUDGETAMOUNT3, BUDGETAMOUNT4, BUDGETAMOUNT5, BUDGETAMOUNT6, BUDGETAMOUNT7, BUDGETAMOUNT12) values "
                              "('6200', 2026, 'B', 0, 101, 102, 103, 104, 105, 106, 107.5, 112.25)"));
    std::unique_ptr<TNvxReport> report;
    struct Case {
        const char* Name;
        std::initializer_list<int> Hidden;
        bool Wrap;
        // The printed cells of the periods, in the order of the body.
        QStringList Cells;
        // The periods whose column leaves the body.
        QList<int> Folded;
    } cases[] = {
        {"all twelve", {}, true,
         {"101.00\n107.50", "102.00\n0.00", "103.00\n0.00", "104.00\n0.00", "105.00\n0.00", "106.00\n112.25"}, {7, 8, 9, 10, 11, 12}},
        {"six shown", {7, 8, 9, 10, 11, 12}, false, {"101.00", "102.00", "103.00", "104.00", "105.00", "106.00"}, {}},
        // The seventh shown period (10) goes under period 4, itself hidden; 7, 8 and 9 stay.
        {"four to six hidden", {4, 5, 6}, true, {"101.00", "102.00", "103.00", "107.50", "0.00", "0.00"}, {10, 11, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        PrintBudget(c.Hidden, report);
        ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString();
        const TRptNode root = report->Definition();
        report->PrepareRelatedTables(root);
        EXPECT_EQ(root.Child("USEDCOLUMNS").Flag("WORDWRAP"), c.Wrap);
        for (int p = 1; p <= 12; ++p) {
            const bool hidden = std::find(c.Hidden.begin(), c.Hidden.end(), p) != c.Hidden.end();
            EXPECT_EQ(Column(*report, p).Flag("VISIBLEONVIEW"), !hidden && !c.Folded.contains(p)) << p;
        }
        for (int p : c.Folded) {
            const QStringList script = Column(*report, p - 6).List("USERSCRIPTS").Lines();
            EXPECT_EQ(script, QStringList{QStringLiteral("  TfrxMemoView(sender).memo.add(FormatFloat(Report.Variables['CurrFormat'], "
                                                         "IIF(GLACTUAL.BUDGETAMOUNT%1=NULL,0, GLACTUAL.BUDGETAMOUNT%1/Report.Variables['NumDivider'])));")
                                              .arg(p)})
                << p;
        }
        // The row of the account: after its number, name and year, the opening budget, then the
        // period cells.
        const QStringList items = Items();
        const int at = items.indexOf(QStringLiteral("6200"));
        ASSERT_GE(at, 0) << items.join(u'|').toStdString();
        EXPECT_EQ(items.mid(at + 4, c.Cells.size()), c.Cells) << items.mid(at, 12).join(u'|').toStdString();
    }
}
