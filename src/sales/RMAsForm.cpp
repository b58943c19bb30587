/*
 * Shows the claims in a sortable grid with filters by date and standing, and opens, deletes and
 * prints them. The constructor builds the filter controls, FormCreate connects the module and
 * attaches the grid, and FormShow sets the first sort. Filter changes go through ApplyFilter,
 * which copies the controls into the module and has it read the list again. Printing takes its
 * filter from the module, so it covers the filter last applied.
 */
#include "sales/RMAsForm.h"

#include "core/ProjectResourceString.h"
#include "data/DB.h"
#include "fb/IBDatabase.h"
#include "rtl/DateTime.h"
#include "rtl/SysUtils.h"
#include "sales/RMAListSupport.h"
#include "sales/RMAText.h"
#include "sales/RMAsDM.h"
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
const TListColumn rmaColumns[] = {
    {"RMANO", "RMA No.", 100, "R.RMANo", "R.RMANo Desc", "RMA.RMANO", "RMA.RMANO DESC", "RMA No.", "RMANo1"},
    {"RMADATE", "Date", 85, "R.RMADate", "R.RMADate Desc", "RMA.RMADATE", "RMA.RMADATE DESC", "Date", "Date1"},
    {"ITEMDESCRIPTION", "Item Description", 220, "I.ItemDescription", "I.ItemDescription Desc",
     "RMA_ITEMNO.ITEMDESCRIPTION", "RMA_ITEMNO.ITEMDESCRIPTION DESC", "Item Description", "ItemDescription1"},
    {"SERIALNUMBER", "Serial Number", 120, "R.SerialNumber", "R.SerialNumber Desc", "RMA.SERIALNUMBER",
     "RMA.SERIALNUMBER DESC", "Serial Number", "SerialNumber1"},
    {"NAME", "Customer Name", 180, "P.Name", "P.Name Desc", "RMA_CUSTOMERID.NAME", "RMA_CUSTOMERID.NAME DESC",
     "Customer Name", "CustomerName1"},
    {"STATUSNAME", "Status", 90, "v.Status", "v.Status Desc", "GET_STATUSRMA.STATUS", "GET_STATUSRMA.STATUS DESC", "Status",
     "Status1"},
};
} // namespace

TfrmRMAs::TfrmRMAs(QWidget* owner, TIBDatabase* database, int userID)
    : TfrmList(owner), dsRMAs(std::make_unique<TDataSource>()), FDatabase(database), FUserID(userID)
{
    setObjectName(QStringLiteral("frmRMAs"));
    SetDefaultCloseAction(caFree);
    SetTabImageIndex(20);
    // The module is a child of the window and needs no delete here.
    FModule = new TdmRMAs(this, database, userID);
    const TDateFilter dates = AddDateFilter(QStringLiteral("Filter by Da&te"), true);
    chkDate = dates.Check;
    pnlDate = dates.Panel;
    edtFromDate = dates.From;
    edtToDate = dates.To;
    const char* boxes[5][2] = {{"cbReceived", "Re&ceived"}, {"cbCanceled", "C&anceled"}, {"cbRepaired", "Re&paired"},
                               {"cbReplaced", "Rep&laced"}, {"cbReturned", "Ret&urned"}};
    AddFilterLabel("lblStatus", QStringLiteral("Status"));
    // The boxes stand in the order of the standing codes 0 to 4, because ApplyFilter copies them
    // to StatusFlags by index. Reordering them would make a box filter by another standing.
    for (int i = 0; i < 5; ++i) {
        QCheckBox* box = AddFilterCheck(boxes[i][0], QString::fromLatin1(boxes[i][1]), true);
        StatusBoxes[size_t(i)] = box;
        connect(box, &QCheckBox::toggled, this, [this](bool) { RunGuarded([this] { ApplyFilter(); }); });
    }
    FinishFilterPanel();
    SetListColumns(rmaColumns);
    connect(chkDate, &QCheckBox::toggled, this, [this](bool on) {
        RunGuarded([&] {
            pnlDate->setVisible(on);
            ApplyFilter();
        });
    });
    for (TDateEdit* e : {edtFromDate, edtToDate})
        connect(e, &QLineEdit::editingFinished, this, [this] {
            // editingFinished also comes when the field merely loses focus, so the list is read
            // again only if a date differs from the one in force. An emptied field does not count
            // as a change.
            RunGuarded([this] {
                if ((!edtFromDate->IsEmpty() && edtFromDate->Date() != FModule->RMAFromDate) ||
                    (!edtToDate->IsEmpty() && edtToDate->Date() != FModule->RMAToDate))
                    ApplyFilter();
            });
        });
}

TfrmRMAs::~TfrmRMAs()
{
    // The data source is a member and goes before the grid, which is a child widget destroyed
    // later; the grid must let go of it first.
    DBGrid->SetDataSource(nullptr);
}

void TfrmRMAs::FormCreate(QObject* sender)
{
    SetCaption(RMAText::RMA_LIST_CAPTION.Text());
    // The session has to be connected before the list can be opened by ApplyFilter below.
    FModule->ConnectDatabase();
    dsRMAs->SetDataSet(&FModule->tblRMAs);
    // The module's default dates are put in while FSuspended still holds ApplyFilter back. Once it
    // is cleared, the first call reads the same dates back and opens the list one time, before the
    // grid is attached.
    edtFromDate->SetDate(FModule->RMAFromDate);
    edtToDate->SetDate(FModule->RMAToDate);
    FSuspended = false;
    ApplyFilter();
    AddListColumns();
    // Index 2 is the "order by" line of the module's statement, the one sorting rewrites. The
    // filter at index 1 is thus kept when the user sorts.
    DBGrid->SetDataSetOrderIdx(2);
    DBGrid->SetDataSource(dsRMAs.get());
    TfrmList::FormCreate(sender);
    KeepBookmark();
    Bookmarks()->SetKeyFields(QStringLiteral("RMAID"));
    SetFindColumns(QStringLiteral("RMANO"), QString(), QStringLiteral("Find by RMA no."), QString());
    btnFilterClick();
}

void TfrmRMAs::FormShow(QObject* sender)
{
    TfrmList::FormShow(sender);
    SetFindPlaceholders(QLatin1Char('<') + STR_RMANO.Text() + QLatin1Char('>'), QString());
    FitToTitles();
    // Newest claims first.
    DBGrid->SetTagSort(1);
    SortByField(QStringLiteral("RMADATE"));
    // The sort was made in code, so the menu item is checked by hand to agree with it; "Date1" is
    // the item named in the RMADATE column above.
    if (QAction* byDate = SortItem(QStringLiteral("Date1")))
        byDate->setChecked(true);
    DBGrid->setFocus(Qt::OtherFocusReason);
}

void TfrmRMAs::ApplyFilter()
{
    if (FSuspended)
        return;
    TdmRMAs& m = *FModule;
    for (int i = 0; i < int(StatusBoxes.size()); ++i)
        m.StatusFlags[size_t(i)] = StatusBoxes[size_t(i)]->isChecked();
    if (chkDate->isChecked()) {
        // Both dates are checked before either is taken, so a check that throws leaves the
        // module's period unchanged.
        edtFromDate->CheckValidDate();
        edtToDate->CheckValidDate();
        m.UseDateFilter();
        // An empty field keeps the bound already in force and does not open the period: with 1 May
        // to 17 May applied, clearing the first date still lists from 1 May.
        if (!edtFromDate->IsEmpty())
            m.RMAFromDate = edtFromDate->Date();
        if (!edtToDate->IsEmpty())
            m.RMAToDate = edtToDate->Date();
    } else {
        m.ClearDateFilter();
    }
    m.RefreshList();
}

void TfrmRMAs::edtFindCodeKeyPress(QChar& key)
{
    // The flag is up just for the length of the search. It is lowered on the exception path too,
    // since otherwise a failed search would leave it set.
    FModule->OnSearchRMANo = true;
    try {
        TfrmList::edtFindCodeKeyPress(key);
    } catch (...) {
        FModule->OnSearchRMANo = false;
        throw;
    }
    FModule->OnSearchRMANo = false;
}

void TfrmRMAs::btnNewClick() { OpenPage(QStringLiteral("TShowPage_CustomerClaim"), -1); }

void TfrmRMAs::btnEditClick()
{
    TfrmList::btnEditClick();
    const int id = CurrentInt(QStringLiteral("RMAID"));
    // With no current claim, as in an empty list, editing turns into entering a new one.
    if (id <= 0) {
        btnNewClick();
        return;
    }
    OpenPage(QStringLiteral("TShowPage_CustomerClaim"), id);
}

void TfrmRMAs::btnDeleteClick()
{
    const int id = CurrentInt(QStringLiteral("RMAID"));
    if (id <= 0)
        return;
    // The right is checked before the question is put, so a user without it is refused straight
    // away. The module does not check it, so another caller of DeleteRMA has to do so itself.
    if (!RMAListsImpl::HasRight(FDatabase, FUserID, "RMAD"))
        throw Exception(MSG_NOTALLOW_DELETE.Text());
    AskDelete(CurrentText(QStringLiteral("RMANO")));
    FModule->DeleteRMA(id);
}

void TfrmRMAs::popRefreshClick()
{
    TfrmList::popRefreshClick();
    THourGlass wait;
    ApplyFilter();
}

void TfrmRMAs::btnPrintClick() { PrintList(); }

void TfrmRMAs::PrintList()
{
    const TdmRMAs& m = *FModule;
    // The standing filter goes over as text, for example GET_STATUSRMA.STATUS#in#('0','2'). With
    // no box ticked it carries -1, as the list's own filter does.
    PreviewListReport(QStringLiteral("TNvxReportRMAList"), m.DateFilterOn(), m.RMAFromDate, m.RMAToDate,
                      {QStringLiteral("GET_STATUSRMA.STATUS#in#(%1)").arg(m.GetStatusFilter())});
}
