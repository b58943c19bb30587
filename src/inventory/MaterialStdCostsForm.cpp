/*
 * Drives a list window over the data module's tblStdCost: the filter boxes write into the module's
 * Filter, and OpenStdCost(0) then reads the list again. The constructor prepares the module, the
 * filter panel and the columns; FormCreate binds the data set to the grid, copies the filter into
 * the controls and only then clears FSuspended, so that the change handlers stay silent during
 * setup. Printing builds its conditions from the same Filter, so paper and screen take their dates
 * from one place. Deleting goes through the module too, after a right check and a question.
 */
#include "inventory/MaterialStdCostsForm.h"

#include "core/CommonText.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityPeriod.h"
#include "data/DB.h"
#include "fb/IBDatabase.h"
#include "inventory/MaterialStdCostDM.h"
#include "rtl/DateTime.h"
#include "rtl/ResString.h"
#include "rtl/SysUtils.h"
#include "ui/NvDBGrid.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"

#include <QtCore/QTimer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>

using namespace ProjectResourceString;

namespace MaterialStdCostsText {
// constinit has these objects initialised at compile time, so the group below can point at them
// without depending on the order in which globals start up.
constinit TResString FIND_NO_HINT{"PRICEADJLIST_FIND_NO_HINT", "Find by adjustment no."};
constinit TResString FIND_NO_HOLDER{"PRICEADJLIST_FIND_NO_HOLDER", "< No. >"};
constinit TResString FIND_DESC_HINT{"PRICEADJLIST_FIND_DESC_HINT", "Find by description"};
constinit TResString FIND_DESC_HOLDER{"PRICEADJLIST_FIND_DESC_HOLDER", "< Description >"};

// The message tables translate these texts.
const TResStringGroup MaterialStdCostsTexts{&FIND_NO_HINT, &FIND_NO_HOLDER, &FIND_DESC_HINT, &FIND_DESC_HOLDER};
} // namespace MaterialStdCostsText

namespace {
// The columns: field, title, width, the list's and the printed list's orders, the sort item.
const TListColumn adjustmentColumns[] = {
    {"STANDARDNO", "Adjustment No.", 110, "StandardNo", "StandardNo Desc", "MATERIALSTANDARDCOST.STANDARDNO",
     "MATERIALSTANDARDCOST.STANDARDNO Desc", "Adjustment No.", "popSortNo"},
    {"STANDARDDATE", "Adjustment Date", 110, "StandardDate, StandardNo", "StandardDate Desc, StandardNo Desc",
     "MATERIALSTANDARDCOST.STANDARDDATE, MATERIALSTANDARDCOST.STANDARDNO",
     "MATERIALSTANDARDCOST.STANDARDDATE Desc, MATERIALSTANDARDCOST.STANDARDNO Desc", "Adjustment Date", "popSortDate"},
    {"EFFECTIVEDATE", "Effective Date", 110, "EffectiveDate, StandardNo", "EffectiveDate Desc, StandardNo Desc",
     "MATERIALSTANDARDCOST.EFFECTIVEDATE, MATERIALSTANDARDCOST.STANDARDNO",
     "MATERIALSTANDARDCOST.EFFECTIVEDATE Desc, MATERIALSTANDARDCOST.STANDARDNO Desc", "Effective Date", "popSortEffDate"},
    {"DESCRIPTION", "Description", 320, "Description", "Description Desc", "MATERIALSTANDARDCOST.DESCRIPTION",
     "MATERIALSTANDARDCOST.DESCRIPTION Desc", "Description", "popSortDescription"},
};
} // namespace

TfrmMaterialStdCosts::TfrmMaterialStdCosts(QWidget* owner, TIBDatabase* database, int userID)
    : TfrmList(owner), dsStdCost(std::make_unique<TDataSource>())
{
    setObjectName(QStringLiteral("frmMaterialStdCosts"));
    SetDefaultCloseAction(caFree);
    FModule = new TdmMaterialStdCost(this, true, userID, 0, nullptr, database);
    FModule->OnCaption = [this](const QString& caption) {
        // While the list is stale the marker keeps blinking over the new caption.
        if (Timer1->isActive() && Caption() == STR_LISTNEEDREFRESH.Text())
            return;
        SetCaption(caption);
    };
    BuildFilterPanel();
    SetListColumns(adjustmentColumns);
}

// The grid lets go of the data source first: dsStdCost is a member and is destroyed right after
// this body, before the base class part that holds DBGrid, which would otherwise keep a pointer to
// a dead source.
TfrmMaterialStdCosts::~TfrmMaterialStdCosts()
{
    DBGrid->SetDataSource(nullptr);
}

TDataSet& TfrmMaterialStdCosts::ListData() { return FModule->tblStdCost; }

void TfrmMaterialStdCosts::BuildFilterPanel()
{
    const TDateFilter byDate = AddDateFilter(QStringLiteral("b&y Date"), false,
                                             {"chkDate", "pnlDate", "lblFrom", "edtStartDate", "lblTo", "edtEndDate"},
                                             QStringLiteral("From"), QStringLiteral("To"));
    chkDate = byDate.Check;
    pnlDate = byDate.Panel;
    lblFrom = byDate.FromLabel;
    edtStartDate = byDate.From;
    lblTo = byDate.ToLabel;
    edtEndDate = byDate.To;
    const TDateFilter byEffective =
        AddDateFilter(QStringLiteral("by Effecti&ve Date"), false,
                      {"cbEffDate", "pnlEffDate", "lblEffFrom", "edtStartEffDate", "lblEffTo", "edtToEffDate"},
                      QStringLiteral("From"), QStringLiteral("To"));
    cbEffDate = byEffective.Check;
    pnlEffDate = byEffective.Panel;
    lblEffFrom = byEffective.FromLabel;
    edtStartEffDate = byEffective.From;
    lblEffTo = byEffective.ToLabel;
    edtToEffDate = byEffective.To;
    FinishFilterPanel();

    // setChecked in SetControlsFromFilter emits toggled just as a click does. Without the
    // FSuspended test, loading the filter into the boxes would run the click handlers and read the
    // list.
    connect(chkDate, &QCheckBox::toggled, this, [this] {
        if (!FSuspended)
            RunGuarded([this] { chkDateClick(); });
    });
    connect(cbEffDate, &QCheckBox::toggled, this, [this] {
        if (!FSuspended)
            RunGuarded([this] { cbEffDateClick(); });
    });
    // One handler serves the four edits; the captured edit tells DateExit which filter date is
    // meant. editingFinished also comes when nothing was changed, which DateExit sorts out by
    // comparing.
    for (TDateEdit* e : {edtStartDate, edtEndDate, edtStartEffDate, edtToEffDate})
        connect(e, &QLineEdit::editingFinished, this, [this, e] {
            if (!FSuspended)
                RunGuarded([this, e] { DateExit(e); });
        });
}

// Order matters: the data sets are set up before the grid is bound to them, and the controls get
// the filter's values before the handlers go live. The list itself is opened last.
void TfrmMaterialStdCosts::FormCreate(QObject* sender)
{
    FModule->SetupDataSets();
    dsStdCost->SetEnabled(false);
    dsStdCost->SetDataSet(&FModule->tblStdCost);
    dsStdCost->SetEnabled(true);
    SetControlsFromFilter();
    AddListColumns();
    DBGrid->SetDataSetOrderIdx(3);
    DBGrid->SetDataSource(dsStdCost.get());
    TfrmList::FormCreate(sender);
    KeepBookmark();
    // Rows are remembered by ID, the same field that names the document for editing and deleting.
    Bookmarks()->SetKeyFields(QStringLiteral("ID"));
    SetFindColumns(QStringLiteral("STANDARDNO"), QStringLiteral("DESCRIPTION"), MaterialStdCostsText::FIND_NO_HINT.Text(),
                   MaterialStdCostsText::FIND_DESC_HINT.Text());
    btnFilterClick();
    // From here on a change in a filter box counts as the clerk's and may reload the list.
    FSuspended = false;
    FModule->OpenStdCost(0);
}

void TfrmMaterialStdCosts::FormShow(QObject* sender)
{
    TfrmList::FormShow(sender);
    SetFindPlaceholders(MaterialStdCostsText::FIND_NO_HOLDER.Text(), MaterialStdCostsText::FIND_DESC_HOLDER.Text());
    // Every title read whole in the language shown, the filter panel as wide as its boxes.
    FitToTitles();
    // The caption with its filter marker, in the language shown.
    FModule->OpenStdCost(0);
    DBGrid->setFocus(Qt::OtherFocusReason);
}

// ------------------------------------------------------------------ filters

void TfrmMaterialStdCosts::SetControlsFromFilter()
{
    // The earlier value is put back, not plain false. Called from FormCreate the flag is true and
    // must stay true until setup ends; called from chkDateClick it is false and becomes false
    // again.
    const bool was = FSuspended;
    FSuspended = true;
    const TFilterStdCost& f = FModule->Filter;
    chkDate->setChecked(f.UseDate);
    pnlDate->setVisible(f.UseDate);
    edtStartDate->SetDate(f.StartDate);
    edtEndDate->SetDate(f.EndDate);
    cbEffDate->setChecked(f.UseEffectiveDate);
    pnlEffDate->setVisible(f.UseEffectiveDate);
    edtStartEffDate->SetDate(f.StartEffDate);
    edtToEffDate->SetDate(f.EndEffDate);
    FSuspended = was;
}

void TfrmMaterialStdCosts::Reload()
{
    THourGlass wait;
    FModule->OpenStdCost(0);
}

// The panel follows the box at once, but the list is read only when the box and the filter
// disagree: box on with UseDate already true just shows the panel and returns.
void TfrmMaterialStdCosts::chkDateClick()
{
    TFilterStdCost& f = FModule->Filter;
    const bool on = chkDate->isChecked();
    pnlDate->setVisible(on);
    if (on == f.UseDate)
        return;
    // The switch goes through the filter's own method, and the controls are filled again
    // afterwards, so the edits show whatever dates the filter holds once switched.
    f.SetUseDate(on);
    SetControlsFromFilter();
    if (on)
        edtStartDate->setFocus(Qt::OtherFocusReason);
    Reload();
}

// Same steps as chkDateClick, for the effective dates; the two filters are independent and may
// both be on.
void TfrmMaterialStdCosts::cbEffDateClick()
{
    TFilterStdCost& f = FModule->Filter;
    const bool on = cbEffDate->isChecked();
    pnlEffDate->setVisible(on);
    if (on == f.UseEffectiveDate)
        return;
    f.SetUseEffectiveDate(on);
    SetControlsFromFilter();
    if (on)
        edtStartEffDate->setFocus(Qt::OtherFocusReason);
    Reload();
}

// An empty edit leaves the filter's date as it was and reads nothing.
void TfrmMaterialStdCosts::DateExit(TDateEdit* edit)
{
    if (edit->IsEmpty())
        return;
    // Checked before the filter is touched, so an exception here leaves the old date in force.
    edit->CheckValidDate();
    TFilterStdCost& f = FModule->Filter;
    // A reference into the module's Filter, so the assignment below changes the filter itself. The
    // last branch takes every edit not named before it; a further date edit would need its own
    // branch or it would overwrite EndEffDate.
    TDateTime& held = edit == edtStartDate    ? f.StartDate
                      : edit == edtEndDate    ? f.EndDate
                      : edit == edtStartEffDate ? f.StartEffDate
                                                : f.EndEffDate;
    const TDateTime typed = edit->Date();
    if (typed == held)
        return;
    held = typed;
    Reload();
}

// ------------------------------------------------------------------ commands

void TfrmMaterialStdCosts::btnNewClick() { OpenPage(QStringLiteral("TShowPage_MaterialStdCost"), -1); }

void TfrmMaterialStdCosts::btnEditClick()
{
    TfrmList::btnEditClick();
    const int id = CurrentInt(QStringLiteral("ID"));
    // A negative ID is taken as no document to edit, and Edit then acts as New, which itself
    // passes -1 to the page.
    if (id < 0) {
        btnNewClick();
        return;
    }
    OpenPage(QStringLiteral("TShowPage_MaterialStdCost"), id);
}

void TfrmMaterialStdCosts::btnDeleteClick()
{
    TDataSet& q = FModule->tblStdCost;
    if (!q.Active() || q.IsEmpty())
        return;
    // The right is checked before the question, so a user without it is refused and never asked to
    // confirm.
    if (!FModule->HasRight(QStringLiteral("PRICEADJD")))
        throw Exception(MSG_NOTALLOW_DELETE.Text());
    // Read before the question is shown, so the deletion goes to the document the clerk was asked
    // about, even if the current row changes meanwhile. No answer is tested after AskDelete; only
    // an exception from it keeps DeleteListed from running.
    const int id = q.FieldByName(QStringLiteral("ID"))->AsInteger();
    AskDelete(q.FieldByName(QStringLiteral("STANDARDNO"))->AsString(), CommonText::MSG_DELETECONFIRM.Text());
    THourGlass wait;
    FModule->DeleteListed(id);
}

void TfrmMaterialStdCosts::popRefreshClick()
{
    TfrmList::popRefreshClick();
    Reload();
}

void TfrmMaterialStdCosts::btnPrintClick() { PrintList(); }

QStringList TfrmMaterialStdCosts::PrintFilters() const
{
    // The dates are the filter's own values, never typed text.
    const TFilterStdCost& f = FModule->Filter;
    // Each line is a field name, then ##, then the condition on that field. A filter that is off
    // adds no line, so the result has none, one or two. BETWEEN includes both end dates.
    QStringList lines;
    if (f.UseDate)
        lines << QStringLiteral("MATERIALSTANDARDCOST.STANDARDDATE##MATERIALSTANDARDCOST.STANDARDDATE BETWEEN '%1' AND '%2'")
                     .arg(DateToMDYStr(f.StartDate), DateToMDYStr(f.EndDate));
    if (f.UseEffectiveDate)
        lines << QStringLiteral("MATERIALSTANDARDCOST.EFFECTIVEDATE##MATERIALSTANDARDCOST.EFFECTIVEDATE BETWEEN '%1' AND '%2'")
                     .arg(DateToMDYStr(f.StartEffDate), DateToMDYStr(f.EndEffDate));
    return lines;
}

void TfrmMaterialStdCosts::PrintList()
{
    PreviewListReport(QStringLiteral("TNvxReportSellingPriceAdjList"), PrintFilters());
}
