// The rules of the fixed-asset reports and the user list: who may open them (the fixed-asset
// report right, the asset card's create or edit right, the administrator level) and the refusal
// the others get; the history's opening and closing lines following their columns in a
// definition whose user moved and removed columns or groups, the second run adding nothing; the
// card found by its code, an apostrophe in it matching only that asset.
#include "OtherReportsFixture.h"

#include "reports/framework/ReportFrameworkText.h"
#include "reports/other/FixedAssetReports.h"
#include "reports/other/MasterListReports.h"
#include "reports/other/OtherReports.h"
#include "rtl/SysUtils.h"
#include "support/QStringPrint.h"

#include <gtest/gtest.h>

using namespace otherreporttest;

namespace {

// Looks the report up by its registered name and turns the outcome of creating it into text: the
// marker for a missing registration, the message of the Exception that Create throws, or the
// opened marker. The markers are in angle brackets, so a misspelt class name fails both an
// "opened" and a "refused" expectation and shows why. An exception of another type is not caught
// and fails the test.
QString Refusal(const QString& className)
{
    const TNvxReportClass* cls = ReportClassRegistry().FindReportClass(className);
    if (!cls)
        return QStringLiteral("<not registered>");
    try {
        cls->Create(false);
    } catch (const Exception& e) {
        return e.Message();
    }
    return QStringLiteral("<opened>");
}

// Keeps the list's order and its duplicates, so comparing the result checks place and number as
// well as presence; an empty list gives an empty QStringList.
QStringList Aliases(const TRptList& list)
{
    QStringList r;
    for (int i = 0; i < list.Count(); ++i)
        r << list.Items(i).Text("ALIASNAME");
    return r;
}

} // namespace

// Each row of rights is tried against the asset reports, the asset card and the user list, so a
// right that opens the wrong family shows as well as one that fails to open its own.
TEST_F(OtherReportsTest, EachReportOpensOnlyForTheRightItAsks)
{
    // The refusal is compared as text, so it must not be empty; otherwise an exception without a
    // message would pass for the right refusal.
    const QString refused = ReportFrameworkText::VIEW_RIGHT.Text();
    ASSERT_FALSE(refused.isEmpty());
    const QStringList assetReports{QStringLiteral("TNvxReportFixedAssetList"), QStringLiteral("TNvxReportFixedAssetType"),
                                   QStringLiteral("TNvxReportFiscalFixedAssetType"), QStringLiteral("TNvxReportFAList"),
                                   QStringLiteral("TNvxReportFixedAssetByFAType"), QStringLiteral("TNvxReportFixedAssetByFisFA"),
                                   QStringLiteral("TNvxReportFixedAssetHist"), QStringLiteral("TNvxReportFAJournalDet"),
                                   QStringLiteral("TNvxReportFADeprecList"), QStringLiteral("TNvxReportFADiffIntDepr"),
                                   QStringLiteral("TNvxReportFAEditedHist")};
    const QString card = QStringLiteral("TNvxReportFAPreview");
    const QString users = QStringLiteral("TNvxReportUserListSummary");
    // Rights is handed to SetClerkRights; the three flags say which family then opens. Create and
    // edit rights have a row each because either one is enough for the card. Level 0 opens the
    // user list but brings no asset report with it, and level -1 opens none of the three, so a
    // check for "below 1" on the user list would fail the last row.
    const struct {
        const char* Rights;
        bool Assets, Card, Users;
    } cases[] = {
        {"FAR = 1, FAC = 0, FAE = 0, USERLEVEL = 1", true, false, false},
        {"FAR = 0, FAC = 1, FAE = 0, USERLEVEL = 1", false, true, false},
        {"FAR = 0, FAC = 0, FAE = 1, USERLEVEL = 2", false, true, false},
        {"FAR = 0, FAC = 0, FAE = 0, USERLEVEL = 0", false, false, true},
        {"FAR = 0, FAC = 0, FAE = 0, USERLEVEL = -1", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Rights);
        // Must run before the Refusal calls of the row. Each row sets all four values, so nothing
        // is left over from the row before.
        SetClerkRights(c.Rights);
        for (const QString& name : assetReports)
            EXPECT_EQ(Refusal(name), c.Assets ? QStringLiteral("<opened>") : refused) << name.toStdString();
        EXPECT_EQ(Refusal(card), c.Card ? QStringLiteral("<opened>") : refused);
        EXPECT_EQ(Refusal(users), c.Users ? QStringLiteral("<opened>") : refused);
        // The other master lists are for everyone.
        for (const char* name : {"TNvxReportCurrency", "TNvxReportTax", "TNvxReportTerms", "TNvxReportShipments", "TNvxReportItemCategory",
                                 "TNvxReportRecurringList", "TNvxReportMemorizeDetailList", "TNvxReportCurrencyListDetail"})
            EXPECT_EQ(Refusal(QString::fromLatin1(name)), QStringLiteral("<opened>")) << name;
    }
}

// Five definitions are created separately: as built, rearranged by a user, cut to one group,
// without groups, and without amounts. PrepareRelatedTables edits the definition in place, so each
// case needs its own; the expected header and total fields of the first serve again for the one
// without groups.
TEST_F(OtherReportsTest, TheHistorysOpeningAndClosingLinesFollowTheirColumnsWhereverTheUserPutsThem)
{
    auto r = ReportClassOf<TNvxReportFixedAssetHist>().Create(false);
    const TRptNode root = r->Definition();
    // Fetched before PrepareRelatedTables but read after it: the list follows later changes to the
    // definition.
    const TRptList columns = root.Child("USEDCOLUMNS").List("COLUMN");
    // Tells a column that is missing, given as the absent marker, from one that is there without
    // script lines, given as an empty list. The hidden expense further down depends on that
    // difference.
    const auto positionScripts = [&](const char* field) {
        const int i = TNvxReport::IndexOfUsedColumn(root, QLatin1String(field));
        return i < 0 ? QStringList{QStringLiteral("<absent>")} : columns.Items(i).List("USERSCRIPTS").Lines();
    };
    // The two lines that tie a field to a column, at(4) giving Column4.left and Column4.width.
    // Positions count from 1, while list indexes count from 0.
    const auto at = [](int position) {
        return QStringList{QStringLiteral("TfrxMemoView(Sender).left := Column%1.left;").arg(position),
                           QStringLiteral("TfrxMemoView(Sender).width := Column%1.width;").arg(position)};
    };
    // As built: description 3, cost 4, accumulated 5, book value 6, expense 7, gain or loss 8.
    r->PrepareRelatedTables(root);
    EXPECT_EQ(positionScripts("FA_REPORT.FA_OBCOST"), at(4));
    EXPECT_EQ(positionScripts("FA_REPORT.FA_OBACM"), at(5));
    EXPECT_EQ(positionScripts("GET_REPORTCUSTOMFIELD.CUSTOMFIELD2"), at(6));
    EXPECT_EQ(positionScripts("FA_REPORT.FA_OBDEPR"), at(7));
    EXPECT_EQ(positionScripts("FA_REPORT.FA_OBGL"), at(8));
    EXPECT_EQ(positionScripts("FA_REPORT.FA_DESC"), at(3));
    // Index 1 is the second group, the one that carries the opening and closing lines.
    const TRptNode second = root.Child("REPORTGROUPS").List("GROUP").Items(1);
    const QStringList headerFields{QStringLiteral("FA_REPORT.FA_DESC"), QStringLiteral("FA_REPORT.FA_OBCOST"), QStringLiteral("FA_REPORT.FA_OBACM"),
                                   QStringLiteral("GET_REPORTCUSTOMFIELD.CUSTOMFIELD2"), QStringLiteral("FA_REPORT.FA_OBDEPR"),
                                   QStringLiteral("FA_REPORT.FA_OBGL")};
    EXPECT_EQ(Aliases(second.List("GROUPCOLUMN")), headerFields);
    // Runs parallel to headerFields: each opening amount has its closing counterpart at the same
    // index, CUSTOMFIELD2 beside CUSTOMFIELD1 for the book value, and the description is shared.
    const QStringList totals{QStringLiteral("FA_REPORT.FA_DESC"), QStringLiteral("FA_REPORT.FA_ASSETCOST"), QStringLiteral("FA_REPORT.FA_ACMDEPR"),
                             QStringLiteral("GET_REPORTCUSTOMFIELD.CUSTOMFIELD1"), QStringLiteral("FA_REPORT.FA_DEPREXP"),
                             QStringLiteral("FA_REPORT.FA_GAINLOSS")};
    EXPECT_EQ(Aliases(second.List("GROUPCOLUMNTOTAL")), totals);
    // A second run adds nothing.
    const QByteArray once = r->SaveDefinition();
    // Comparing the whole saved definition catches a doubled column, group field or script line
    // anywhere, which the checks by field would miss.
    r->PrepareRelatedTables(root);
    EXPECT_EQ(r->SaveDefinition(), once);

    // The user moves the accumulated depreciation before the cost, removes the gain or loss and
    // hides the expense; and deletes the asset-code group at the second place.
    const int accumulated = TNvxReport::IndexOfUsedColumn(root, QStringLiteral("FA_REPORT.FA_ACMDEPR"));
    auto user = ReportClassOf<TNvxReportFixedAssetHist>().Create(false);
    const TRptNode u = user->Definition();
    const TRptList userColumns = u.Child("USEDCOLUMNS").List("COLUMN");
    // Index 3 is position 4, just before the cost. The insertion pushes the old accumulated column
    // from index 4 to 5, hence accumulated + 1 below. The index was taken from the first
    // definition, so both must agree on the columns up to there.
    const TRptNode movedColumn = userColumns.Insert(3);
    // Has to read the old column before it is deleted two lines further on.
    movedColumn.CopyValue(userColumns.Items(accumulated + 1), "ALIASNAME");
    movedColumn.SetFlag("VISIBLEONVIEW", true);
    userColumns.Delete(accumulated + 1);
    // Looked up afresh, since inserting and deleting move the indexes.
    userColumns.Delete(TNvxReport::IndexOfUsedColumn(u, QStringLiteral("FA_REPORT.FA_GAINLOSS")));
    // Hidden but not removed: the expense still counts as position 7, yet its opening amount must
    // not be placed there.
    userColumns.Items(TNvxReport::IndexOfUsedColumn(u, QStringLiteral("FA_REPORT.FA_DEPREXP"))).SetFlag("VISIBLEONVIEW", false);
    u.Child("REPORTGROUPS").List("GROUP").Delete(1);
    user->PrepareRelatedTables(u);
    const auto userScripts = [&](const char* field) {
        const int i = TNvxReport::IndexOfUsedColumn(u, QLatin1String(field));
        return i < 0 ? QStringList{QStringLiteral("<absent>")} : userColumns.Items(i).List("USERSCRIPTS").Lines();
    };
    // Description 3, accumulated 4, cost 5, book value 6, expense 7 hidden.
    EXPECT_EQ(userScripts("FA_REPORT.FA_OBACM"), at(4));
    EXPECT_EQ(userScripts("FA_REPORT.FA_OBCOST"), at(5));
    EXPECT_EQ(userScripts("GET_REPORTCUSTOMFIELD.CUSTOMFIELD2"), at(6));
    // An empty list, not the absent marker: the opening expense column exists but gets no position
    // lines while its column is hidden.
    EXPECT_EQ(userScripts("FA_REPORT.FA_OBDEPR"), QStringList());
    const TRptList userGroups = u.Child("REPORTGROUPS").List("GROUP");
    // The deleted asset-code group is back at its old place, not at the end.
    EXPECT_EQ(userGroups.Items(1).Text("ALIASNAME"), QStringLiteral("FIXASSET.ASSETCODE"));
    EXPECT_EQ(userGroups.Count(), 5);
    // The removed gain or loss must be missing from both lines, opening and closing.
    EXPECT_FALSE(Aliases(userGroups.Items(1).List("GROUPCOLUMN")).contains(QStringLiteral("FA_REPORT.FA_OBGL")));
    EXPECT_FALSE(Aliases(userGroups.Items(1).List("GROUPCOLUMNTOTAL")).contains(QStringLiteral("FA_REPORT.FA_GAINLOSS")));

    // A definition of one group gets the asset-code group appended; one without amounts is left
    // as it is.
    auto single = ReportClassOf<TNvxReportFixedAssetHist>().Create(false);
    const TRptList singleGroups = single->Definition().Child("REPORTGROUPS").List("GROUP");
    // Deletes at index 1 until the first group is left; Count is read again on each pass because
    // it shrinks.
    while (singleGroups.Count() > 1)
        singleGroups.Delete(1);
    single->PrepareRelatedTables(single->Definition());
    // The group left is itself on the asset code, so the same alias twice is expected: a first
    // group with that alias does not stand in for the second.
    EXPECT_EQ(Aliases(singleGroups), (QStringList{QStringLiteral("FIXASSET.ASSETCODE"), QStringLiteral("FIXASSET.ASSETCODE")}));
    // One whose user removed every group gets the asset-code group as its only one, carrying the
    // lines.
    auto none = ReportClassOf<TNvxReportFixedAssetHist>().Create(false);
    const TRptList noGroups = none->Definition().Child("REPORTGROUPS").List("GROUP");
    while (noGroups.Count() > 0)
        noGroups.Delete(0);
    // With no group there is neither a first nor a second place to go by, so the run must cope
    // with an empty list; the lines are then looked for at index 0.
    EXPECT_NO_THROW(none->PrepareRelatedTables(none->Definition()));
    EXPECT_EQ(Aliases(noGroups), QStringList{QStringLiteral("FIXASSET.ASSETCODE")});
    EXPECT_EQ(Aliases(noGroups.Items(0).List("GROUPCOLUMN")), headerFields);
    EXPECT_EQ(Aliases(noGroups.Items(0).List("GROUPCOLUMNTOTAL")), totals);
    auto bare = ReportClassOf<TNvxReportFixedAssetHist>().Create(false);
    const TRptNode b = bare->Definition();
    for (const char* alias : {"FA_REPORT.FA_ASSETCOST", "FA_REPORT.FA_ACMDEPR", "GET_REPORTCUSTOMFIELD.CUSTOMFIELD1", "FA_REPORT.FA_DEPREXP",
                              "FA_REPORT.FA_GAINLOSS"})
        b.Child("USEDCOLUMNS").List("COLUMN").Delete(TNvxReport::IndexOfUsedColumn(b, QLatin1String(alias)));
    // Takes the asset-code group away too, so that an unchanged definition also proves it is not
    // put back when there are no amounts to show.
    b.Child("REPORTGROUPS").List("GROUP").Delete(1);
    // The qualified call runs the base class's own preparation, so what that adds is already in
    // the definition saved as before. The comparison then shows just what the history report adds
    // itself.
    bare->TNvxReport::PrepareRelatedTables(b);
    const QByteArray before = bare->SaveDefinition();
    bare->PrepareRelatedTables(b);
    EXPECT_EQ(bare->SaveDefinition(), before);
}
