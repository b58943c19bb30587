// The master lists of the sales side over the sales company: the customer types, the salesmen,
// the salesmen with the commission ranges assigned to them and the commission ranges print what
// their tables hold, in their order, the salesman lists and the ranges only for a clerk allowed
// the commissions, the salesman lists listed only while the company keeps categories, and the
// detail and range lists without a grand total.
#include "SalesReportsFixture.h"

#include "core/UserPrivilage.h"
#include "reports/framework/ReportFrameworkText.h"
#include "reports/receivable/ReceivableListsMasters.h"

#include <QtCore/QRegularExpression>

#include <gtest/gtest.h>

using namespace salesreporttest;

namespace {

class SalesMasterListsTest : public SalesReportsTest {
protected:
    void SetUp() override
    {
        // Runs first because salesmen 1 and 2 are only updated below: an update that matches no
        // row raises nothing, and the loss would show up much later as a missing cell.
        SalesReportsTest::SetUp();
        // The ids run against the names, 901 for Grosir and 902 for Eceran, so a list printed in
        // id order fails the check of the name order.
        ExecCommit(QStringLiteral("insert into CUSTTYPE (CUSTOMERTYPEID, TYPENAME) values (901, 'Grosir')"));
        ExecCommit(QStringLiteral("insert into CUSTTYPE (CUSTOMERTYPEID, TYPENAME) values (902, 'Eceran')"));
        // The cell phone number serves two tests: the plain list has to keep it hidden, while the
        // detail list prints it in the salesman's header.
        ExecCommit(QStringLiteral("update SALESMAN set FIRSTNAME = 'Budi', JOBTITLE = 'Penjual', BUSINESSPHONE = '021-555', "
                                  "CELLULAR = '0812-1' where SALESMANID = 1"));
        ExecCommit(QStringLiteral("update SALESMAN set FIRSTNAME = 'Ani', FAX = '021-777' where SALESMANID = 2"));
        // A salesman no commission range is assigned to.
        ExecCommit(QStringLiteral("insert into SALESMAN (SALESMANID, SALESMANNAME, FIRSTNAME, LASTNAME) values (3, 'Citra Lestari', "
                                  "'Citra', 'Lestari')"));
        // The salesman and range lists cannot be viewed without this right, so it is on for each
        // test until the test itself takes it away.
        AllowCommissions(true);
    }
    // Commits the flag first and reloads afterwards, since the reload has to find the new value.
    // Reports created earlier answer HasViewRight by the reloaded rights too.
    void AllowCommissions(bool on)
    {
        ExecCommit(QStringLiteral("update USERS set COMMISSION = %1 where USERID = 1").arg(on ? 1 : 0));
        GetUserPrivilage()->Reload();
    }
    // Gives the alias names in the order of the definition, so a comparison with a literal list
    // checks the order as well as the set. DATA_COUNT columns are left out of the visible and the
    // hidden result alike.
    static QStringList Columns(const TNvxReport& r, bool visible)
    {
        QStringList names;
        const TRptList used = r.Definition().Child("USEDCOLUMNS").List("COLUMN");
        for (int i = 0; i < used.Count(); ++i)
            if (used[i].Flag("VISIBLEONVIEW") == visible && !used[i].Text("ALIASNAME").startsWith(QLatin1String("DATA_COUNT.")))
                names << used[i].Text("ALIASNAME");
        return names;
    }
};

TEST_F(SalesMasterListsTest, TheCustomerTypeListPrintsEveryTypeInNameOrderForEveryClerk)
{
    // Undoes the grant of SetUp before the report is created, so that opening and printing both
    // happen without the right.
    AllowCommissions(false);
    auto r = Report<TNvxReportCustomerType>(D(2026, 3, 1), D(2026, 3, 31));
    EXPECT_TRUE(r->HasViewRight());
    EXPECT_EQ(TNvxReportCustomerType::GetIndexGroup(), 16);
    EXPECT_EQ(Columns(*r, true), QStringList{QStringLiteral("CUSTTYPE.TYPENAME")});
    const QStringList rows = Printed(*r);
    const QStringList types = Rows(QStringLiteral("select TYPENAME from CUSTTYPE order by TYPENAME"));
    ASSERT_EQ(types.size(), 2);
    // Starting at -1 lets the first type stand in row 0. A search without a match gives -1 as
    // well, which is never greater than last, so a missing type fails just like one out of order.
    int last = -1;
    for (const QString& t : types) {
        // A list search by expression has to match the whole entry, hence the .* on both sides.
        // The name is escaped because it is data and may hold characters special to an expression.
        const int at = rows.indexOf(QRegularExpression(QStringLiteral(".*%1.*").arg(QRegularExpression::escape(t))));
        EXPECT_GT(at, last) << t.toStdString() << "\n" << rows.join(u'\n').toStdString() << "\n" << LastSql.toStdString();
        last = at;
    }
}

TEST_F(SalesMasterListsTest, TheSalesmanListShowsFourColumnsAndKeepsTenHidden)
{
    auto r = Report<TNvxReportSalesmanList>(D(2026, 3, 1), D(2026, 3, 31));
    EXPECT_EQ(Columns(*r, true), (QStringList{"SALESMAN.FIRSTNAME", "SALESMAN.LASTNAME", "SALESMAN.JOBTITLE", "SALESMAN.BUSINESSPHONE"}));
    EXPECT_EQ(Columns(*r, false),
              (QStringList{"SALESMAN.BUSINESSPHONEEXT", "SALESMAN.BUSINESSPHONE2", "SALESMAN.BUSINESSPHONE2EXT", "SALESMAN.HOMEPHONE",
                           "SALESMAN.CELLULAR", "SALESMAN.FAX", "SALESMAN.PAGER", "SALESMAN.EMAIL", "SALESMAN.NOTES", "SALESMAN.SUSPENDED"}));
    const QStringList rows = Printed(*r);
    const QString text = rows.join(u'\n');
    for (const QString& last : Rows(QStringLiteral("select LASTNAME from SALESMAN")))
        EXPECT_FALSE(RowWith(rows, last).isEmpty()) << last.toStdString() << "\n" << text.toStdString() << "\n" << LastSql.toStdString();
    const QStringList budi = RowWith(rows, QStringLiteral("Santoso"));
    // An empty row would also pass the check for hidden cells below, so these three cells prove
    // that Budi's row was found at all.
    for (const char* cell : {"Budi", "Penjual", "021-555"})
        EXPECT_TRUE(budi.contains(QLatin1String(cell))) << cell << " in " << budi.join(u'|').toStdString();
    // The hidden columns are not printed.
    EXPECT_FALSE(budi.contains(QStringLiteral("0812-1"))) << budi.join(u'|').toStdString();
}

TEST_F(SalesMasterListsTest, TheSalesmanDetailListsTheRangesAssignedToEachSalesmanUnderHisHeader)
{
    auto r = Report<TNvxReportSalesmanListDetail>(D(2026, 3, 1), D(2026, 3, 31));
    EXPECT_FALSE(r->Definition().Child("REPORTGRANDTOTAL").Flag("VISIBLE"));
    const TRptList groups = r->Definition().Child("REPORTGROUPS").List("GROUP");
    // Stops the test on another count, because groups[0] is read from here on.
    ASSERT_EQ(groups.Count(), 2);
    EXPECT_TRUE(groups[0].Flag("SHOWGROUPHEADER"));
    EXPECT_TRUE(groups[0].Flag("SHOWGROUPCOLUMNTITLE"));
    EXPECT_FALSE(groups[0].Flag("SHOWGROUPFOOTER"));
    QStringList header;
    for (int i = 0; i < groups[0].List("GROUPCOLUMN").Count(); ++i)
        header << groups[0].List("GROUPCOLUMN")[i].Text("ALIASNAME");
    EXPECT_EQ(header, (QStringList{"SALESMANCOMISSION_SALESMANID.FIRSTNAME", "SALESMANCOMISSION_SALESMANID.LASTNAME",
                                   "SALESMANCOMISSION_SALESMANID.JOBTITLE", "SALESMANCOMISSION_SALESMANID.BUSINESSPHONE",
                                   "SALESMANCOMISSION_SALESMANID.FAX", "SALESMANCOMISSION_SALESMANID.CELLULAR"}));
    const QStringList rows = Printed(*r);
    const QString text = rows.join(u'\n');
    // Each assignment is a row with the range's code, under its salesman.
    for (const QString& pair : Rows(QStringLiteral("select S.FIRSTNAME || '|' || C.CODE from SALESMANCOMISSION SC join SALESMAN S on "
                                                   "S.SALESMANID = SC.SALESMANID join COMISSIONRANGE C on C.COMISSIONID = SC.COMISSIONID"))) {
        const QString name = pair.section(u'|', 0, 0), code = pair.section(u'|', 1);
        // The \b on both sides keeps a short name or code from matching inside a longer word.
        const int head = rows.indexOf(QRegularExpression(QStringLiteral(".*\\b%1\\b.*").arg(name)));
        const int row = rows.indexOf(QRegularExpression(QStringLiteral(".*\\b%1\\b.*").arg(code)));
        EXPECT_GE(head, 0) << name.toStdString() << "\n" << text.toStdString() << "\n" << LastSql.toStdString();
        // Strictly greater, so a code that is not printed (-1) fails here as well as one printed
        // above the name.
        EXPECT_GT(row, head) << code.toStdString() << "\n" << text.toStdString();
    }
    // Budi's header carries his phones; Citra has no range and is not listed.
    EXPECT_TRUE(text.contains(QStringLiteral("0812-1"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Lestari"))) << text.toStdString();
}

TEST_F(SalesMasterListsTest, TheCommissionRangeListPrintsEveryRangeWithoutAGrandTotal)
{
    auto r = Report<TNvxReportCommissionRangeList>(D(2026, 3, 1), D(2026, 3, 31));
    EXPECT_FALSE(r->Definition().Child("REPORTGRANDTOTAL").Flag("VISIBLE"));
    EXPECT_EQ(Columns(*r, true), (QStringList{"COMISSIONRANGE.CODE", "COMISSIONRANGE.COMISSIONID"}));
    const QStringList rows = Printed(*r);
    const QStringList codes = Rows(QStringLiteral("select CODE from COMISSIONRANGE order by CODE"));
    // Fixes the count so that the loop below cannot pass by running over an empty list.
    ASSERT_EQ(codes.size(), 4);
    int last = -1;
    for (const QString& c : codes) {
        // RowWith hands back the cells of the row but not its position, so the order check needs
        // the second search by expression.
        const QStringList row = RowWith(rows, c);
        EXPECT_FALSE(row.isEmpty()) << c.toStdString() << "\n" << rows.join(u'\n').toStdString() << "\n" << LastSql.toStdString();
        const int at = rows.indexOf(QRegularExpression(QStringLiteral(".*\\b%1\\b.*").arg(c)));
        EXPECT_GT(at, last) << c.toStdString();
        last = at;
    }
}

// The customer types are every clerk's; the other three need the commission right, and the two
// salesman lists are listed only while the company keeps categories.
TEST_F(SalesMasterListsTest, TheCommissionRightGuardsThreeListsAndCategoriesListTheSalesmen)
{
    struct Case {
        std::unique_ptr<TNvxReport> Report;
        bool NeedsCommission;
    };
    // All four are created while the right from SetUp still holds, since creating a guarded list
    // without it is refused. The loop then changes the right under the living reports, which shows
    // that HasViewRight is worked out at each call.
    Case cases[] = {{ReportClassOf<TNvxReportCustomerType>().Create(false), false},
                    {ReportClassOf<TNvxReportSalesmanList>().Create(false), true},
                    {ReportClassOf<TNvxReportSalesmanListDetail>().Create(false), true},
                    {ReportClassOf<TNvxReportCommissionRangeList>().Create(false), true}};
    // The order matters: ending with false leaves the right withdrawn for the refusal checked
    // after the loop.
    for (const bool allowed : {true, false}) {
        AllowCommissions(allowed);
        // With allowed false the customer types expect false || !false, which is true, and the
        // other three expect false || !true, which is false.
        for (const Case& c : cases)
            EXPECT_EQ(c.Report->HasViewRight(), allowed || !c.NeedsCommission) << c.Report->ClassName().toStdString() << " " << allowed;
    }
    // Without the right the list is refused with the message.
    try {
        ReportClassOf<TNvxReportCommissionRangeList>().Create(false);
        ADD_FAILURE() << "opened without the right";
    } catch (const std::exception& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), ReportFrameworkText::VIEW_RIGHT.Text());
    }
    // The commission right is still off here, so the answer 16 also shows that being listed does
    // not depend on it. The index group is static and needs no report; -1 stands for not listed.
    for (const bool on : {true, false}) {
        UseCategory(on);
        EXPECT_EQ(TNvxReportSalesmanList::GetIndexGroup(), on ? 16 : -1);
        EXPECT_EQ(TNvxReportSalesmanListDetail::GetIndexGroup(), on ? 16 : -1);
        EXPECT_EQ(TNvxReportCommissionRangeList::GetIndexGroup(), 16);
        EXPECT_EQ(TNvxReportCustomerType::GetIndexGroup(), 16);
    }
}

} // namespace
