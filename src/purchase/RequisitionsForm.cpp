/*
 * Shows the purchase requisitions as a list filtered by state and date, and opens, deletes,
 * refreshes and prints them. The filter controls lead to ApplyFilter, which copies them into the
 * module and has it apply the filter; the grid shows the module's query through dsReq. A date
 * range is handed over even with the date filter off: it then runs from the first to the last
 * requisition. FSuspended silences the control handlers while code sets the controls, and has to
 * be cleared before ApplyFilter does anything.
 */
#include "purchase/RequisitionsForm.h"

#include "core/ProjectResourceString.h"
#include "purchase/RequisitionDM.h"
#include "rtl/DateTime.h"
#include "data/DB.h"
#include "rtl/ResString.h"
#include "rtl/SysUtils.h"
#include "ui/NvDBGrid.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"

#include <QtCore/QDate>
#include <QtCore/QTimer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLineEdit>

#include <algorithm>

using namespace ProjectResourceString;

namespace RequisitionsText {
// A text added here also has to be listed in RequisitionsTexts below to be translated with the
// others.
constinit TResString CAPTION{"REQLIST_CAPTION", "Purchases Requisition"};
constinit TResString FIND_NO_HINT{"REQLIST_FIND_NO_HINT", "Find by requisition no."};
constinit TResString FIND_NO_HOLDER{"REQLIST_FIND_NO_HOLDER", "< No. >"};
constinit TResString FIND_DESC_HINT{"REQLIST_FIND_DESC_HINT", "Find by description"};
constinit TResString FIND_DESC_HOLDER{"REQLIST_FIND_DESC_HOLDER", "< Description >"};

// The message tables translate these texts.
const TResStringGroup RequisitionsTexts{&CAPTION, &FIND_NO_HINT, &FIND_NO_HOLDER, &FIND_DESC_HINT, &FIND_DESC_HOLDER};
} // namespace RequisitionsText

namespace RQT = RequisitionsText;

namespace {
// The columns: field, title, width, the list's and the printed list's orders, the sort item.
const TListColumn requisitionColumns[] = {
    {"REQNO", "No.", 120, "r.REQNO", "r.REQNO Desc", "REQUISITION.REQNO", "REQUISITION.REQNO Desc", "&Number", "Number1"},
    {"REQDATE", "Date", 90, "r.REQDATE, r.REQNO", "r.REQDATE Desc, r.REQNO Desc", "REQUISITION.REQDATE, REQUISITION.REQNO",
     "REQUISITION.REQDATE Desc, REQUISITION.REQNO Desc", "&Date", "Date1"},
    {"DESCRIPTION", "Description", 320, "r.DESCRIPTION, r.REQNO", "r.DESCRIPTION Desc, r.REQNO Desc",
     "REQUISITION.DESCRIPTION, REQUISITION.REQNO", "REQUISITION.DESCRIPTION Desc, REQUISITION.REQNO Desc", "D&escription",
     "Description1"},
    {"STATUSDESC", "Status", 120, "g.STATUS, r.REQNO", "g.STATUS Desc, r.REQNO Desc", "GET_OTHERREQDATA.STATUS, REQUISITION.REQNO",
     "GET_OTHERREQDATA.STATUS Desc, REQUISITION.REQNO Desc"},
};
} // namespace

TfrmReqs::TfrmReqs(QWidget* owner, TIBDatabase* database, int userID) : TfrmList(owner), dsReq(std::make_unique<TDataSource>())
{
    setObjectName(QStringLiteral("frmReqs"));
    SetDefaultCloseAction(caFree);
    FModule = new TdmRequisitions(this, nullptr, userID, database);
    BuildFilterPanel();
    SetListColumns(requisitionColumns);
}

// dsReq is destroyed with this class's own members, before the base class is torn down, so the
// grid has to let go of it first.
TfrmReqs::~TfrmReqs()
{
    DBGrid->SetDataSource(nullptr);
}

void TfrmReqs::BuildFilterPanel()
{
    AddFilterLabel("lblStatus", QStringLiteral("Status"));
    cbOnProcess = AddFilterCheck("cbOnProcess", QStringLiteral("On &Process"), true);
    cbWaiting = AddFilterCheck("cbWaiting", QStringLiteral("&Waiting"), true);
    cbClosed = AddFilterCheck("cbClosed", QStringLiteral("C&losed"), false);
    const TDateFilter dates = AddDateFilter(QStringLiteral("Filter &by Date"), true,
                                            {"chkDate", "pnlDate", "lblFrom", "edtStartDate", "lblTo", "edtEndDate"},
                                            QStringLiteral("From"), QStringLiteral("To"));
    chkDate = dates.Check;
    pnlDate = dates.Panel;
    edtStartDate = dates.From;
    edtEndDate = dates.To;
    FinishFilterPanel();

    // The date box has its own handler because ticking it changes the date edits before the list
    // is read; the state boxes can go straight to ApplyFilter.
    connect(chkDate, &QCheckBox::toggled, this, [this](bool) {
        if (!FSuspended)
            RunGuarded([this] { chkDateClick(); });
    });
    for (QCheckBox* b : {cbOnProcess, cbWaiting, cbClosed})
        connect(b, &QCheckBox::toggled, this, [this](bool) {
            if (!FSuspended)
                RunGuarded([this] { ApplyFilter(); });
        });
    for (TDateEdit* e : {edtStartDate, edtEndDate})
        connect(e, &QLineEdit::editingFinished, this, [this] {
            if (FSuspended)
                return;
            RunGuarded([this] {
                // Only a changed date reads the list again.
                if ((!edtStartDate->IsEmpty() && edtStartDate->Date() != FModule->DateFrom) ||
                    (!edtEndDate->IsEmpty() && edtEndDate->Date() != FModule->DateTo))
                    ApplyFilter();
            });
        });
}

void TfrmReqs::FormCreate(QObject* sender)
{
    SetCaption(RQT::CAPTION.Text());
    FModule->ConnectList();
    dsReq->SetDataSet(&FModule->qryRequisition);
    AddListColumns();
    // The state is a word, read from the left.
    if (TnvExColumn* state = SelectGridColumnByField(DBGrid, QStringLiteral("STATUSDESC")))
        state->SetAlignment(TAlignment::taLeftJustify);
    DBGrid->SetDataSetOrderIdx(3);
    DBGrid->SetDataSource(dsReq.get());
    TfrmList::FormCreate(sender);
    resize(std::max(width(), 900), std::max(height(), 560));
    // This month at first.
    edtStartDate->SetDate(FModule->DateFrom);
    edtEndDate->SetDate(FModule->DateTo);
    KeepBookmark();
    Bookmarks()->SetKeyFields(QStringLiteral("REQID"));
    SetFindColumns(QStringLiteral("REQNO"), QStringLiteral("DESCRIPTION"), RQT::FIND_NO_HINT.Text(), RQT::FIND_DESC_HINT.Text());
    btnFilterClick();
    // Has to come before ApplyFilter, which returns at once while FSuspended is set.
    FSuspended = false;
    ApplyFilter();
    // The state of each requisition, in the language shown.
    if (TField* f = FModule->qryRequisition.FindField(QStringLiteral("STATUSDESC")))
        f->OnGetText = [](TField* field, QString& text, bool) {
            // The field holds the state as a number; only the shown text is replaced, and a null
            // state shows as empty.
            text = field->IsNull() ? QString() : TdmRequisitions::StatusText(field->AsInteger());
        };
}

void TfrmReqs::FormShow(QObject* sender)
{
    TfrmList::FormShow(sender);
    SetFindPlaceholders(RQT::FIND_NO_HOLDER.Text(), RQT::FIND_DESC_HOLDER.Text());
    FitToTitles();
    DBGrid->SetTagSort(0);
    // The first order is by date; the sort item ticked below is found by the name "Date1" given in
    // requisitionColumns, so the two have to stay the same.
    SortByField(QStringLiteral("REQDATE"));
    if (QAction* byDate = SortItem(QStringLiteral("Date1")))
        byDate->setChecked(true);
    DBGrid->setFocus(Qt::OtherFocusReason);
}

// ------------------------------------------------------------------ filters

QString TfrmReqs::CaptionText() const
{
    // Only the date box decides the suffix; ticking or clearing a state leaves the caption as it
    // is.
    return chkDate->isChecked() ? RQT::CAPTION.Text() + u' ' + STR_SFiltered.Text() : RQT::CAPTION.Text();
}

// Gives the ticked states as quoted values for the printed list: with Closed and Waiting ticked
// the result is '1','3', and with none ticked it is empty. The numbers have to match those
// ApplyFilter puts into Statuses.
QString TfrmReqs::StatusList() const
{
    QStringList states;
    if (cbClosed->isChecked())
        states << QStringLiteral("'1'");
    if (cbOnProcess->isChecked())
        states << QStringLiteral("'2'");
    if (cbWaiting->isChecked())
        states << QStringLiteral("'3'");
    return states.join(u',');
}

void TfrmReqs::ApplyFilter()
{
    // FApplying turns away a call that arrives while another is still running, for example from a
    // control's signal.
    if (FSuspended || FApplying)
        return;
    FApplying = true;
    try {
        TdmRequisitions& m = *FModule;
        // Both dates are checked before the module is touched, so a check that throws leaves the
        // previous filter whole.
        edtStartDate->CheckValidDate();
        edtEndDate->CheckValidDate();
        // An empty date does not clear the limit; the module keeps the one it had.
        if (!edtStartDate->IsEmpty())
            m.DateFrom = edtStartDate->Date();
        if (!edtEndDate->IsEmpty())
            m.DateTo = edtEndDate->Date();
        m.Statuses.clear();
        if (cbClosed->isChecked())
            m.Statuses << 1;
        if (cbOnProcess->isChecked())
            m.Statuses << 2;
        if (cbWaiting->isChecked())
            m.Statuses << 3;
        m.ApplyListFilter();
        // While the list is stale the marker keeps blinking over the new caption.
        if (!(Timer1->isActive() && Caption() == STR_LISTNEEDREFRESH.Text()))
            SetCaption(CaptionText());
    } catch (...) {
        // Without this reset a single failure would make every later call return at the top.
        FApplying = false;
        throw;
    }
    FApplying = false;
}

// Does nothing while the date filter is on, so the dates the user chose survive a refresh. The
// previous FSuspended is put back instead of false, so a caller that had already suspended the
// handlers stays suspended.
void TfrmReqs::ResetDateRange()
{
    if (chkDate->isChecked())
        return;
    const auto [first, last] = FModule->DateRange();
    const bool was = FSuspended;
    FSuspended = true;
    edtStartDate->SetDate(first);
    edtEndDate->SetDate(last);
    FSuspended = was;
}

void TfrmReqs::chkDateClick()
{
    // On: this month; off: the first to the last requisition, kept in the (hidden) edits.
    const bool on = chkDate->isChecked();
    pnlDate->setVisible(on);
    const bool was = FSuspended;
    FSuspended = true;
    if (on) {
        const QDate today = QDate::currentDate();
        // The range ends today, not at the end of the month: ticked on 17 March, it gives 1 to 17
        // March.
        edtStartDate->SetDate(EncodeDate(today.year(), today.month(), 1));
        edtEndDate->SetDate(EncodeDate(today.year(), today.month(), today.day()));
    }
    FSuspended = was;
    // Acts only when the box was cleared. Both cases then reach the single ApplyFilter below, as
    // the handlers were silent while the dates changed.
    ResetDateRange();
    if (on)
        edtStartDate->setFocus(Qt::OtherFocusReason);
    ApplyFilter();
}

void TfrmReqs::RefreshList()
{
    THourGlass wait;
    // With the date filter off, the range is worked out again before reading. If it ended on 20
    // May and a requisition dated 2 June was added since, the old range would leave that one out.
    ResetDateRange();
    ApplyFilter();
}

// ------------------------------------------------------------------ commands

void TfrmReqs::btnNewClick() { OpenPage(QStringLiteral("TShowPage_Requisition"), -1); }

void TfrmReqs::btnEditClick()
{
    TfrmList::btnEditClick();
    const int id = CurrentInt(QStringLiteral("REQID"));
    // Without a valid requisition number in the current row, Edit opens a new requisition instead.
    if (id <= 0) {
        btnNewClick();
        return;
    }
    OpenPage(QStringLiteral("TShowPage_Requisition"), id);
}

void TfrmReqs::btnDeleteClick()
{
    TDataSet& q = FModule->qryRequisition;
    if (!q.Active() || q.IsEmpty())
        return;
    if (!FModule->MayDelete())
        throw Exception(strMsg.Text());
    // The key is read before the question is asked, so the requisition deleted is the one named in
    // it, even if the current row changes meanwhile.
    const int id = q.FieldByName(QStringLiteral("REQID"))->AsInteger();
    // No result is tested here: the deletion goes ahead unless AskDelete throws.
    AskDelete(q.FieldByName(QStringLiteral("REQNO"))->AsString());
    THourGlass wait;
    try {
        FModule->DeleteRequisition(id);
    } catch (...) {
        // What the list shows stays what the database holds.
        ApplyFilter();
        throw;
    }
    ApplyFilter();
}

void TfrmReqs::popRefreshClick()
{
    TfrmList::popRefreshClick();
    RefreshList();
}

void TfrmReqs::btnPrintClick()
{
    // The dates are those last applied to the module, not what the edits hold now, while the
    // states are read from the boxes.
    PreviewListReport(QStringLiteral("TNvxReportRequisitionList"), true, FModule->DateFrom, FModule->DateTo, PrintFilters());
}

QStringList TfrmReqs::PrintFilters() const
{
    // With On Process and Waiting ticked the one entry is GET_OTHERREQDATA.STATUS#in#('2','3').
    // With no state ticked the list stays empty, as an empty pair of brackets would be no usable
    // condition.
    QStringList filters;
    if (const QString states = StatusList(); !states.isEmpty())
        filters << QStringLiteral("GET_OTHERREQDATA.STATUS#in#(") + states + u')';
    return filters;
}
