/*
 * Lists the RMA actions in a grid and keeps the data module's date filter in step with the filter
 * panel. The constructor builds the module and the panel, but ApplyFilter returns at once until
 * FormCreate has connected the module and copied its dates into the boxes. From then on the check
 * box, the date boxes and a refresh go through ApplyFilter, which hands the dates over and reloads
 * the rows. Edit and Delete take the action's ID from the current row.
 */
#include "sales/ActionActivitiesForm.h"

#include "core/ProjectResourceString.h"
#include "data/DB.h"
#include "fb/IBDatabase.h"
#include "rtl/DateTime.h"
#include "rtl/SysUtils.h"
#include "sales/ActionActivitiesDM.h"
#include "sales/RMAListSupport.h"
#include "sales/RMAText.h"
#include "ui/NvDBGrid.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLineEdit>

using namespace ProjectResourceString;

namespace {
// The columns: field, title, width, the list's and the printed list's orders, the sort item.
const TListColumn actionColumns[] = {
    {"ACTIVITYNO", "Action No.", 110, "A.ACTIVITYNO", "A.ACTIVITYNO Desc", "ACTIONACTIVITY.ACTIVITYNO",
     "ACTIONACTIVITY.ACTIVITYNO DESC", "Action Activity No.", "ActionNo1"},
    {"ENTRYDATE", "Date", 85, "A.ENTRYDATE", "A.ENTRYDATE Desc", "ACTIONACTIVITY.ENTRYDATE", "ACTIONACTIVITY.ENTRYDATE DESC",
     "Date", "Date1"},
    {"RMANO", "RMA No.", 100, "R.RMANO", "R.RMANO Desc", "RMA.RMANO", "RMA.RMANO DESC", "RMA No.", "RMANo1"},
    {"ITEMNO", "Item No.", 110, "I.ITEMNO", "I.ITEMNO Desc", "RMA_ITEMNO.ITEMNO", "RMA_ITEMNO.ITEMNO DESC", "Item No",
     "ItemNo1"},
    {"TECHNICIAN", "Technician", 180, "A.TECHNICIAN", "A.TECHNICIAN Desc", "ACTIONACTIVITY.TECHNICIAN",
     "ACTIONACTIVITY.TECHNICIAN DESC", "Technician", "Technician1"},
};
} // namespace

TfrmActionActivites::TfrmActionActivites(QWidget* owner, TIBDatabase* database, int userID)
    : TfrmList(owner), dsActions(std::make_unique<TDataSource>()), FDatabase(database), FUserID(userID)
{
    setObjectName(QStringLiteral("frmActionActivites"));
    SetDefaultCloseAction(caFree);
    SetTabImageIndex(20);
    FModule = new TdmActionActivities(this, database, userID);
    const TDateFilter dates = AddDateFilter(QStringLiteral("Filter by Da&te"), true);
    chkDate = dates.Check;
    pnlDate = dates.Panel;
    edtFromDate = dates.From;
    edtToDate = dates.To;
    FinishFilterPanel();
    SetListColumns(actionColumns);
    // FSuspended is still true here, so a toggle before FormCreate changes the panel's visibility
    // and nothing else.
    connect(chkDate, &QCheckBox::toggled, this, [this](bool on) {
        RunGuarded([&] {
            pnlDate->setVisible(on);
            ApplyFilter();
        });
    });
    for (TDateEdit* e : {edtFromDate, edtToDate})
        connect(e, &QLineEdit::editingFinished, this, [this] {
            RunGuarded([this] {
                // editingFinished also comes when a box merely loses focus, so the list is read
                // again only if a filled box differs from the module's date. Emptying a box does
                // not count as a change.
                if ((!edtFromDate->IsEmpty() && edtFromDate->Date() != FModule->EntryFromDate) ||
                    (!edtToDate->IsEmpty() && edtToDate->Date() != FModule->EntryToDate))
                    ApplyFilter();
            });
        });
}

TfrmActionActivites::~TfrmActionActivites()
{
    // The grid belongs to the base form and outlives dsActions, which goes with this class's
    // members, so the grid lets go of it first.
    DBGrid->SetDataSource(nullptr);
}

void TfrmActionActivites::FormCreate(QObject* sender)
{
    SetCaption(RMAText::ACTION_LIST_CAPTION.Text());
    FModule->ConnectDatabase();
    dsActions->SetDataSet(&FModule->tblActionActivities);
    edtFromDate->SetDate(FModule->EntryFromDate);
    edtToDate->SetDate(FModule->EntryToDate);
    // Lets ApplyFilter through; the call below then loads the list before the grid gets its data
    // source.
    FSuspended = false;
    ApplyFilter();
    AddListColumns();
    // The number is the order line of the module's statement and has to move with that statement's
    // text.
    DBGrid->SetDataSetOrderIdx(5);
    DBGrid->SetDataSource(dsActions.get());
    TfrmList::FormCreate(sender);
    KeepBookmark();
    Bookmarks()->SetKeyFields(QStringLiteral("ACTIONACTIVITYID"));
    SetFindColumns(QStringLiteral("ACTIVITYNO"), QStringLiteral("RMANO"), QStringLiteral("Find by Action No."),
                   QStringLiteral("Find by RMA No."));
    btnFilterClick();
}

void TfrmActionActivites::FormShow(QObject* sender)
{
    TfrmList::FormShow(sender);
    SetFindPlaceholders(QLatin1Char('<') + STR_RMAACTIONNO.Text() + QLatin1Char('>'),
                        QLatin1Char('<') + STR_RMANO.Text() + QLatin1Char('>'));
    FitToTitles();
    // Newest actions first.
    DBGrid->SetTagSort(1);
    SortByField(QStringLiteral("ENTRYDATE"));
    // Date1 is the sort item named in the ENTRYDATE row of actionColumns; without it only the tick
    // is left out.
    if (QAction* byDate = SortItem(QStringLiteral("Date1")))
        byDate->setChecked(true);
    DBGrid->setFocus(Qt::OtherFocusReason);
}

void TfrmActionActivites::ApplyFilter()
{
    if (FSuspended)
        return;
    TdmActionActivities& m = *FModule;
    if (chkDate->isChecked()) {
        // Both boxes are checked before the module changes, so a check that raises leaves the
        // filter and its dates as they were.
        edtFromDate->CheckValidDate();
        edtToDate->CheckValidDate();
        m.UseDateFilter();
        // An empty box keeps the module's earlier date: after 1 March was applied, clearing the
        // box still filters from 1 March.
        if (!edtFromDate->IsEmpty())
            m.EntryFromDate = edtFromDate->Date();
        if (!edtToDate->IsEmpty())
            m.EntryToDate = edtToDate->Date();
    } else {
        m.ClearDateFilter();
    }
    m.RefreshList();
}

void TfrmActionActivites::btnNewClick() { OpenPage(QStringLiteral("TShowPage_ActionActivity"), -1); }

void TfrmActionActivites::btnEditClick()
{
    TfrmList::btnEditClick();
    const int id = CurrentInt(QStringLiteral("ACTIONACTIVITYID"));
    // Without a current action, Edit turns into New.
    if (id <= 0) {
        btnNewClick();
        return;
    }
    OpenPage(QStringLiteral("TShowPage_ActionActivity"), id);
}

void TfrmActionActivites::btnDeleteClick()
{
    const int id = CurrentInt(QStringLiteral("ACTIONACTIVITYID"));
    if (id <= 0)
        return;
    // The right is looked up at every deletion and before the question, so a user without it is
    // not asked to confirm.
    if (!RMAListsImpl::HasRight(FDatabase, FUserID, "RMAD"))
        throw Exception(MSG_NOTALLOW_DELETE.Text());
    // A refusal has to leave AskDelete by an exception, since the deletion runs whenever it
    // returns.
    AskDelete(CurrentText(QStringLiteral("ACTIVITYNO")));
    FModule->DeleteActionActivity(id);
}

void TfrmActionActivites::popRefreshClick()
{
    TfrmList::popRefreshClick();
    THourGlass wait;
    ApplyFilter();
}

void TfrmActionActivites::btnPrintClick() { PrintList(); }

void TfrmActionActivites::PrintList()
{
    const TdmActionActivities& m = *FModule;
    // The report gets the module's dates rather than the boxes', so it covers the period last
    // applied.
    PreviewListReport(QStringLiteral("TNvxReportActionActivitiesList"), m.DateFilterOn(), m.EntryFromDate, m.EntryToDate, {});
}
