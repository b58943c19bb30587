// The report format window's column tree, its list of selected columns and its groups, worked
// as a clerk works them: clicks on rows, keys on the list, the tree's right button, and the
// group page's grid and options, read back from the window's copy of the definition.
#include "reports/designer/DesignerFixture.h"

#include "core/UtilitySettings.h"
#include "reports/designer/ReportDesignerText.h"
#include "widgets/CheckListBox.h"

#include <QtGui/QContextMenuEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>

using namespace designertest;
using namespace testsupport;
namespace Txt = ReportDesignerText;

namespace {

// The journal report's definition as the preview builds from it.
TReportDefinition CompletedJournal(const TReportDefinition& d)
{
    TNvReportGenerator g;
    g.DefinitionDoc.LoadFromXml(d.ToXml());
    g.PrepareDefinition();
    return g.DefinitionDoc.Clone();
}

TRptNode UsedOf(const TfrmNvReportFormats* d, const QString& alias)
{
    return d->Definition().Child("USEDCOLUMNS").List("COLUMN").FindByAliasName(alias);
}

TRptList GroupsOf(const TfrmNvReportFormats* d)
{
    return d->Definition().Child("REPORTGROUPS").List("GROUP");
}

// The text of a list's current row (empty without one).
QString CurrentText(const QListWidget* list)
{
    const QListWidgetItem* item = list->currentItem();
    return item ? item->text() : QString();
}

// The right mouse button let go over a point of a view, as the window system reports it.
void RightClick(QAbstractItemView* view, const QPoint& at)
{
    QTest::mouseClick(view->viewport(), Qt::RightButton, {}, at, 30);
    QContextMenuEvent e(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
    QApplication::sendEvent(view->viewport(), &e);
    QApplication::processEvents();
}

} // namespace

class DesignerColumnListTest : public DesignerTest {
protected:
    TfrmNvReportFormats* ShowColumnList(const TReportDefinition& def)
    {
        TfrmNvReportFormats* d = ShowDesigner(def, false, rfpFilters);
        d->pcFilterParameter->setCurrentWidget(d->tsSelectedColumns);
        QApplication::processEvents();
        return d;
    }
    ScriptedDialogs Dialogs;
};

TEST_F(DesignerColumnListTest, ADisabledColumnIsStillChosenShowsItsFilterAndIsSwitchedOnAgain)
{
    TReportDefinition def = CompletedJournal(JournalClassDefinition());
    // A column the report class itself hands over switched off, with a filter of its own.
    const TRptNode description = def.Root().Child("USEDCOLUMNS").List("COLUMN").FindByAliasName(QStringLiteral("JV.TRANSDESCRIPTION"));
    description.SetFlag("ENABLED", false);
    TfrmNvReportFormats* d = ShowColumnList(def);

    ASSERT_TRUE(ClickRow(d->lvFilterColumns, QStringLiteral("Keterangan")));
    EXPECT_EQ(CurrentText(d->lvFilterColumns), QStringLiteral("Keterangan")) << "a disabled row is chosen by a click";
    EXPECT_EQ(d->lblFilterColumn->text(), QStringLiteral("Keterangan")) << "its filter shows";
    EXPECT_FALSE(d->pcFilters->isEnabled()) << "but cannot be changed";
    EXPECT_FALSE(d->btnEditColumn->isEnabled());
    QTest::keyClick(d->lvFilterColumns, Qt::Key_F2);
    EXPECT_FALSE(d->edtColumn->hasFocus());

    // The clerk switches the amount off, goes elsewhere and comes back to switch it on again.
    ASSERT_TRUE(ClickRow(d->lvFilterColumns, QStringLiteral("Jumlah")));
    Click(d->btnDisable);
    EXPECT_FALSE(UsedOf(d, QStringLiteral("JV.JVAMOUNT")).Flag("ENABLED"));
    ASSERT_TRUE(ClickRow(d->lvFilterColumns, QStringLiteral("No. Bukti")));
    EXPECT_TRUE(d->btnEditColumn->isEnabled());
    // The arrow keys pass over the disabled rows too, and the key let go sets the title button.
    QTest::keyClick(d->lvFilterColumns, Qt::Key_Down);
    EXPECT_EQ(CurrentText(d->lvFilterColumns), QStringLiteral("Keterangan"));
    EXPECT_FALSE(d->btnEditColumn->isEnabled());
    QTest::keyClick(d->lvFilterColumns, Qt::Key_Down);
    EXPECT_EQ(CurrentText(d->lvFilterColumns), QStringLiteral("Jumlah"));
    Click(d->btnDisable);
    EXPECT_TRUE(UsedOf(d, QStringLiteral("JV.JVAMOUNT")).Flag("ENABLED"));
    EXPECT_TRUE(d->pcFilters->isEnabled());
    QTest::keyClick(d->lvFilterColumns, Qt::Key_F2);
    EXPECT_TRUE(d->edtColumn->hasFocus()) << "switched on again, the column can be renamed";

    // On a disabled row the pop-up menu ticks "Disabled" and does not offer the title editor;
    // its "Disabled" switches the row on again.
    QTest::keyClick(d->edtColumn, Qt::Key_Return);
    ASSERT_TRUE(ClickRow(d->lvFilterColumns, QStringLiteral("Keterangan")));
    RightClick(d->lvFilterColumns, d->lvFilterColumns->visualItemRect(d->lvFilterColumns->currentItem()).center());
    EXPECT_TRUE(d->mnuColDisabled->isChecked());
    EXPECT_FALSE(d->mnuEditTitle->isEnabled()) << "a disabled column cannot be renamed from the menu either";
    d->mnuEditTitle->trigger();
    EXPECT_FALSE(d->edtColumn->hasFocus());
    d->popSuppress->hide();
    d->mnuColDisabled->trigger();
    EXPECT_TRUE(UsedOf(d, QStringLiteral("JV.TRANSDESCRIPTION")).Flag("ENABLED"));
    EXPECT_TRUE(d->btnEditColumn->isEnabled());
    RightClick(d->lvFilterColumns, d->lvFilterColumns->visualItemRect(d->lvFilterColumns->currentItem()).center());
    EXPECT_FALSE(d->mnuColDisabled->isChecked());
    EXPECT_TRUE(d->mnuEditTitle->isEnabled());
    d->popSuppress->hide();
    delete d;
}

TEST_F(DesignerColumnListTest, EnterOnTheColumnListGoesOnAndDoesNotCloseTheWindow)
{
    TfrmNvReportFormats* d = ShowColumnList(CompletedJournal(JournalClassDefinition()));
    ASSERT_TRUE(ClickRow(d->lvFilterColumns, QStringLiteral("Jumlah")));
    ASSERT_TRUE(d->lvFilterColumns->hasFocus());
    QTest::keyClick(d->lvFilterColumns, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(d->ModalResult(), mrNone) << "Enter on the list is no OK";
    EXPECT_TRUE(d->isVisible());
    EXPECT_FALSE(d->lvFilterColumns->hasFocus()) << "the focus went on to the next control";
    delete d;
}

TEST_F(DesignerColumnListTest, TheTreeNestsShortensAndNamesItsColumns)
{
    // English: a child's title loses the parent's title and the blank after it.
    SaveLanguageSetting(0);
    TReportDefinition def = CompletedJournal(JournalClassDefinition());
    const TRptList body = def.Root().Child("BODYCOLUMNS").List("COLUMN");
    const TRptNode parent = body.Add();
    parent.SetText("TITLE", QStringLiteral("Customer"));
    parent.SetText("ALIASNAME", QStringLiteral("PERSONDATA.GROUP"));
    parent.SetInteger("DATATYPE", 7);
    const int parentIndex = body.Count() - 1;
    const TRptNode child = body.Add();
    child.SetText("TITLE", QStringLiteral("Customer Name"));
    child.SetText("ALIASNAME", QStringLiteral("JV.TRANSTYPE"));
    child.SetInteger("PARENTCOLUMNINDEX", parentIndex);
    const TRptNode top = body.Add();
    top.SetText("TITLE", QStringLiteral("Posted"));
    top.SetText("ALIASNAME", QStringLiteral("JV.POSTED"));
    top.SetInteger("PARENTCOLUMNINDEX", 10000);
    TfrmNvReportFormats* d = ShowDesigner(def, false, rfpColumns);
    SaveLanguageSetting(1);

    QTreeWidgetItem* customer = d->TreeAvailableColumns->findItems(QStringLiteral("Customer"), Qt::MatchExactly).value(0);
    ASSERT_NE(customer, nullptr);
    ASSERT_EQ(customer->childCount(), 1);
    EXPECT_EQ(customer->child(0)->text(0), QStringLiteral("Name"));
    QTreeWidgetItem* posted = d->TreeAvailableColumns->findItems(QStringLiteral("Posted"), Qt::MatchExactly).value(0);
    ASSERT_NE(posted, nullptr) << "a parent position of 10000 makes a top-level node";

    // A double click on a node with children adds nothing; on a leaf it adds the column.
    const int usedBefore = d->ListUsedColumns->count();
    QTest::mouseDClick(d->TreeAvailableColumns->viewport(), Qt::LeftButton, {}, d->TreeAvailableColumns->visualItemRect(customer).center());
    QApplication::processEvents();
    EXPECT_EQ(d->ListUsedColumns->count(), usedBefore);
    d->TreeAvailableColumns->setCurrentItem(customer->child(0));
    Dialogs.Answer(mrOk);
    RightClick(d->TreeAvailableColumns, d->TreeAvailableColumns->visualItemRect(customer->child(0)).center());
    EXPECT_EQ(Dialogs.Messages(), QStringList{QStringLiteral("JV.TRANSTYPE")}) << "the right button names the column's alias";

    // The same column twice: the second time names it and adds nothing.
    d->TreeAvailableColumns->setCurrentItem(posted);
    Click(d->btnAddColumn);
    Dialogs.Restart();
    Dialogs.Answer(mrOk);
    Click(d->btnAddColumn);
    EXPECT_EQ(Dialogs.Messages(), QStringList{Txt::ALREADY_EXIST.Text().arg(QStringLiteral("Posted"))});
    EXPECT_EQ(d->ListUsedColumns->count(), usedBefore + 1);
    delete d;
}

TEST_F(DesignerColumnListTest, GroupsFollowTheirColumnsAndKeepTheirSettingsWhenThePageIsLeft)
{
    TReportDefinition def = CompletedJournal(JournalClassDefinition());
    const TRptNode rg = def.Root().Child("REPORTGROUPS");
    // First group on the description (its alias written in other letters), header columns
    // number and amount; a second on a column the report does not use; a third, descending.
    const TRptNode first = rg.List("GROUP").Add();
    first.SetText("ALIASNAME", QStringLiteral("jv.transdescription"));
    first.SetFlag("SHOWGROUPHEADER", true);
    first.List("GROUPCOLUMN").Add().SetText("ALIASNAME", QStringLiteral("JV.JVNUMBER"));
    first.List("GROUPCOLUMN").Add().SetText("ALIASNAME", QStringLiteral("JV.JVAMOUNT"));
    rg.List("GROUP").Add().SetText("ALIASNAME", QStringLiteral("JV.SOURCE"));
    const TRptNode third = rg.List("GROUP").Add();
    third.SetText("ALIASNAME", QStringLiteral("JV.JVNUMBER"));
    third.SetText("GROUPORDER", QStringLiteral("DESC"));
    rg.SetFlag("FIRSTCOLUMNSHOWASBLOCK", true);
    rg.SetInteger("DEVIDEDCOLUMN", 3);
    TfrmNvReportFormats* d = ShowColumnList(def);

    // The amount moved above the number: the first group's header columns follow.
    ASSERT_TRUE(ClickRow(d->lvFilterColumns, QStringLiteral("Jumlah")));
    Click(d->BtnUp);
    Click(d->BtnUp);
    EXPECT_EQ(AliasesOf(GroupsOf(d)[0].List("GROUPCOLUMN")), (QStringList{QStringLiteral("JV.JVAMOUNT"), QStringLiteral("JV.JVNUMBER")}));

    d->ChoosePage(rfpGroups);
    QApplication::processEvents();
    ASSERT_EQ(d->GridGroups->rowCount(), 2) << "the group on a column not used shows no row";
    EXPECT_EQ(d->GridGroups->item(1, 1)->text(), QStringLiteral("DESC"));
    // The first group offers the block header with its count; a later one does not.
    EXPECT_TRUE(d->cbBlockHeader->isEnabled());
    EXPECT_TRUE(d->cbBlockHeader->isChecked());
    EXPECT_EQ(d->edtBlockColumns->value(), 3);
    Click(d->btnMoreGroupSetting);
    ASSERT_TRUE(d->pnlMoreGroupSetting->isVisible());
    // Rows of the header list in the new order: Jumlah, No. Bukti, Keterangan.
    EXPECT_TRUE(d->GroupHeaderCol->Checked(0));
    EXPECT_TRUE(d->GroupHeaderCol->Checked(1));
    EXPECT_FALSE(d->GroupHeaderCol->Checked(2));
    // The clerk takes the amount off the header, puts the description on, and leaves the list.
    QTest::mouseClick(d->GroupHeaderCol->viewport(), Qt::LeftButton, {}, d->GroupHeaderCol->visualItemRect(d->GroupHeaderCol->item(0)).center(), 30);
    d->GroupHeaderCol->SetChecked(0, false);
    d->GroupHeaderCol->SetChecked(2, true);
    const bool footer = d->cbShowGroupFooter->isChecked();
    EXPECT_EQ(footer, first.Flag("SHOWGROUPFOOTER"));
    Click(d->cbShowGroupFooter);
    EXPECT_EQ(AliasesOf(GroupsOf(d)[0].List("GROUPCOLUMN")), (QStringList{QStringLiteral("JV.JVNUMBER"), QStringLiteral("JV.TRANSDESCRIPTION")}));
    EXPECT_EQ(GroupsOf(d)[0].Flag("SHOWGROUPFOOTER"), !footer);

    d->GridGroups->setCurrentCell(1, 0);
    QApplication::processEvents();
    EXPECT_FALSE(d->cbBlockHeader->isEnabled()) << "only the first group has a block header";
    EXPECT_TRUE(d->pnlMoreGroupSetting->isHidden()) << "another group's settings start folded";
    // The second row moved up and the page left: the list of groups is rewritten in the grid's
    // order, the group on a column not used is dropped, and every group keeps its settings.
    Click(d->btnUpGroup);
    d->ChoosePage(rfpNumbers);
    const TRptList groups = GroupsOf(d);
    ASSERT_EQ(AliasesOf(groups), (QStringList{QStringLiteral("JV.JVNUMBER"), QStringLiteral("jv.transdescription")}));
    EXPECT_EQ(groups[0].Text("GROUPORDER"), QStringLiteral("DESC"));
    EXPECT_TRUE(groups[1].Flag("SHOWGROUPHEADER"));
    EXPECT_EQ(groups[1].Flag("SHOWGROUPFOOTER"), !footer);
    EXPECT_EQ(AliasesOf(groups[1].List("GROUPCOLUMN")), (QStringList{QStringLiteral("JV.JVNUMBER"), QStringLiteral("JV.TRANSDESCRIPTION")}));
    delete d;
}

TEST_F(DesignerColumnListTest, TheRowLimitGivesWayToAnAnalysisAndTheReportWideOptionsReachOK)
{
    TReportDefinition def = CompletedJournal(JournalClassDefinition());
    def.Root().SetInteger("MAXROWSSHOW", 25);
    def.Root().SetInteger("SPLITPAGECOUNT", 3);
    {
        TReportDefinition analysis = def.Clone();
        analysis.Root().SetFlag("SHOWREPORTASANALYSIS", true);
        TfrmNvReportFormats* d = ShowDesigner(analysis, false, rfpGroups);
        EXPECT_TRUE(d->pnlMaxRow->isHidden());
        delete d;
    }
    TfrmNvReportFormats* d = ShowDesigner(def, false, rfpGroups);
    ASSERT_TRUE(d->pnlMaxRow->isVisible());
    EXPECT_EQ(d->edtMaxRows->value(), 25);
    EXPECT_FALSE(d->edtMaxRows->isEnabled());
    Click(d->cbShowOnly);
    EXPECT_TRUE(d->edtMaxRows->isEnabled());
    EXPECT_TRUE(d->lblTopRows->isEnabled());
    Click(d->cbSplitPage);
    EXPECT_TRUE(d->edtSplitPage->isEnabled());
    ASSERT_TRUE(d->edtGrandTotalDesc->isVisible());
    Click(d->cbShowGrandTotal);
    EXPECT_FALSE(d->edtGrandTotalDesc->isVisible()) << "the description shows only with the grand total";
    const bool indent = d->cbAutoIndent->isChecked();
    EXPECT_EQ(indent, def.Root().Child("REPORTGROUPS").Flag("AUTOINDENT"));
    Click(d->cbAutoIndent);
    Click(d->btnOk);
    ASSERT_EQ(d->ModalResult(), mrOk);
    const TRptNode root = d->Definition();
    EXPECT_EQ(root.Integer("MAXROWSSHOW"), 25);
    EXPECT_TRUE(root.Flag("SHOWLIMITEDROW"));
    EXPECT_EQ(root.Integer("SPLITPAGECOUNT"), 3);
    EXPECT_TRUE(root.Flag("SHOWSPLITPAGE"));
    EXPECT_EQ(root.Child("REPORTGROUPS").Flag("AUTOINDENT"), !indent);
    EXPECT_FALSE(root.Child("REPORTGROUPS").Flag("SUPPRESSREPEATEDVALUES"));
    EXPECT_FALSE(root.Child("REPORTGRANDTOTAL").Flag("VISIBLE"));
    EXPECT_EQ(root.Child("REPORTGRANDTOTAL").Text("GRANDTOTALDESC"), QStringLiteral("Total"));
    delete d;
}

TEST_F(DesignerColumnListTest, ThePreviewsModifyAndAnalysisButtonsOpenTheWindowOnTheirPages)
{
    TfrmReportPriview* w = OpenReport();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(WaitFor([&] { return w->ReportIdle(); }));
    for (const auto& [button, page, row] : {std::tuple{"btnModify", int(rfpFilters), 1}, std::tuple{"Analysis", int(rfpAnalysis), 6}}) {
        auto* b = w->findChild<QAbstractButton*>(QLatin1String(button));
        ASSERT_NE(b, nullptr) << button;
        int shownPage = -1, shownRow = -1, rows = -1;
        bool saveFormatShown = false;
        // The window shows before the clerk's click, and the click opens the modal window.
        QApplication::processEvents();
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<TfrmNvReportFormats*>(WaitForModal());
            ASSERT_NE(d, nullptr);
            shownPage = d->CurrentPage();
            shownRow = d->lbPageList->currentRow();
            rows = d->PageRowCount();
            saveFormatShown = d->pnlSaveFormat->isVisible();
            QTest::mouseClick(d->btnClose, Qt::LeftButton, {}, QPoint(), 30);
            if (d->isVisible())
                d->SetModalResult(mrCancel);
        });
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(), 30);
        EXPECT_EQ(shownPage, page) << button;
        EXPECT_EQ(shownRow, row) << button;
        EXPECT_EQ(rows, 7) << "no aging page for a journal";
        EXPECT_FALSE(saveFormatShown) << "the saved-format buttons wait for the clerk to choose a page";
        EXPECT_EQ(w->FormatDesigner(), nullptr) << "Cancel leaves no designer behind";
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
}

TEST_F(DesignerColumnListTest, TicksOfAGroupsColumnListsSurviveMovingTheGroupWithTheArrowButtons)
{
    TReportDefinition def = CompletedJournal(JournalClassDefinition());
    const TRptNode rg = def.Root().Child("REPORTGROUPS");
    for (const char* alias : {"JV.JVNUMBER", "JV.TRANSDESCRIPTION"}) {
        const TRptNode g = rg.List("GROUP").Add();
        g.SetText("ALIASNAME", QLatin1String(alias));
        g.SetFlag("SHOWGROUPHEADER", true);
        g.SetFlag("SHOWGROUPFOOTER", true);
    }
    TfrmNvReportFormats* d = ShowDesigner(def, false, rfpGroups);
    // The second group: the amount ticked in its header and its footer, then the group moved up
    // with the arrow button (which takes no focus), the lists' ticks never left by the focus.
    d->GridGroups->setCurrentCell(1, 0);
    QApplication::processEvents();
    Click(d->btnMoreGroupSetting);
    for (TRxCheckListBox* list : {d->GroupHeaderCol, d->GroupFooterCol}) {
        const QRect r = list->visualItemRect(list->item(2));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center(), 30);
        list->SetChecked(2, true);
        QApplication::processEvents();
    }
    ASSERT_TRUE(d->GroupFooterCol->hasFocus());
    Click(d->btnUpGroup);
    EXPECT_TRUE(d->GroupFooterCol->Checked(2)) << "the ticks stay on the screen";
    d->ChoosePage(rfpNumbers);
    const TRptList groups = GroupsOf(d);
    ASSERT_EQ(AliasesOf(groups), (QStringList{QStringLiteral("JV.TRANSDESCRIPTION"), QStringLiteral("JV.JVNUMBER")}));
    EXPECT_EQ(AliasesOf(groups[0].List("GROUPCOLUMN")), QStringList{QStringLiteral("JV.JVAMOUNT")});
    EXPECT_EQ(AliasesOf(groups[0].List("GROUPCOLUMNTOTAL")), QStringList{QStringLiteral("JV.JVAMOUNT")});
    EXPECT_EQ(groups[1].List("GROUPCOLUMNTOTAL").Count(), 0);
    delete d;
}
