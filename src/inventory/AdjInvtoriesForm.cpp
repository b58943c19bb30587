#include "inventory/AdjInvtoriesForm.h"

#include "core/CommonText.h"
#include "fb/IBEvents.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityPeriod.h"
#include "data/DB.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "inventory/AdjustItemDM.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "rtl/ResString.h"
#include "rtl/SysUtils.h"
#include "ui/NvDBGrid.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"

#include <QtCore/QDate>
#include <QtCore/QTimer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

#include <algorithm>

using namespace ProjectResourceString;

namespace AdjInventoriesText {
constinit TResString CAPTION{"ADJLIST_CAPTION", "Inventory Adjustments"};
constinit TResString FIND_NO_HINT{"ADJLIST_FIND_NO_HINT", "Find by adjustment no."};
constinit TResString FIND_NO_HOLDER{"ADJLIST_FIND_NO_HOLDER", "< Adj. No. >"};
constinit TResString FIND_DESC_HINT{"ADJLIST_FIND_DESC_HINT", "Find by description"};
constinit TResString FIND_DESC_HOLDER{"ADJLIST_FIND_DESC_HOLDER", "< Description >"};
constinit TResString NOT_FOUND{"ADJLIST_NOT_FOUND", "%s not found"};
constinit TResString ROLL_OVER_DELETE{"ADJLIST_ROLL_OVER_DELETE",
                                      "This is Adjustment created from Cost Roll Over process.\rBy deleting this Adjustment, the "
                                      "Roll Over process will be canceled."};
constinit TResString ADJUSTMENT_WORD{"ADJLIST_ADJUSTMENT_WORD", "Inv. Adjustment"};
constinit TResString RMA_DELETE{"ADJLIST_RMA_DELETE", "Cannot delete %s\rPlease delete %s instead"};
constinit TResString RMA_ACTION_WORD{"ADJLIST_RMA_ACTION_WORD", "RMA Action"};

// The message tables translate these texts.
const TResStringGroup AdjInventoriesTexts{&CAPTION,          &FIND_NO_HINT,     &FIND_NO_HOLDER,   &FIND_DESC_HINT,
                                          &FIND_DESC_HOLDER, &NOT_FOUND,        &ROLL_OVER_DELETE, &ADJUSTMENT_WORD,
                                          &RMA_DELETE,       &RMA_ACTION_WORD};
} // namespace AdjInventoriesText

namespace AIT = AdjInventoriesText;

namespace {
// The columns: field, title, width, the list's and the printed list's orders, the sort item.
const TListColumn adjustmentColumns[] = {
    {"ADJDATE", "Date", 90, "A.ADJDATE, A.AdjNo", "A.ADJDATE Desc, A.AdjNo Desc", "ITEMADJ.ADJDATE, ITEMADJ.AdjNo",
     "ITEMADJ.ADJDATE Desc, ITEMADJ.AdjNo Desc", "&Date", "Date1"},
    {"ADJNO", "Adj. No.", 110, "A.ADJNO", "A.ADJNO Desc", "ITEMADJ.ADJNO", "ITEMADJ.ADJNO Desc", "&Adj. No.", "AdjNo1"},
    {"ADJCHECK", "Type", 150},
    {"DESCRIPTION", "Description", 260, "A.DESCRIPTION", "A.DESCRIPTION Desc", "ITEMADJ.DESCRIPTION", "ITEMADJ.DESCRIPTION Desc",
     "D&escription", "Description1"},
    {"TOTALVALUE", "Total Value", 120, "TOTALVALUE", "TOTALVALUE Desc", "GET_ITEMADJTOTALVALUE.TOTALVALUE",
     "GET_ITEMADJTOTALVALUE.TOTALVALUE Desc", "&Total Value", "TotalValue1"},
    {"NAME", "Warehouse", 140, "B.NAME", "B.NAME Desc", "ITEMADJ_WAREHOUSEID.NAME", "ITEMADJ_WAREHOUSEID.NAME Desc", "&Warehouse",
     "Warehouse1"},
};
// Whether the clerk's USERS row grants the right (a column of its own; 1 grants).
bool ClerkHasRight(TIBDatabase* database, int userID, const char* column)
{
    TIBTransaction t;
    t.SetDefaultDatabase(database);
    t.StartTransaction();
    TIBSQL q;
    q.SetDatabase(database);
    q.SetTransaction(&t);
    const bool granted =
        SelectExists(q, QStringLiteral("select 1 from USERS where USERID = ? and %1 = 1").arg(QLatin1String(column)), {userID});
    q.Close();
    t.Commit();
    return granted;
}
} // namespace

TfrmAdjInventories::TfrmAdjInventories(QWidget* owner, TIBDatabase* database, int userID)
    : TfrmList(owner), dsItemAdj(std::make_unique<TDataSource>()), FUserID(userID)
{
    setObjectName(QStringLiteral("frmAdjInventories"));
    SetDefaultCloseAction(caFree);
    SetTabImageIndex(23);
    FModule = new TdmAdjustItems(this, userID, nullptr, database);
    FModule->IsRegisterEvent = true;
    ShowMessage = [](const QString& text) { MessageDlg(text, TMsgDlgType::mtInformation, mbOK); };
    BuildFilterPanel();
    SetListColumns(adjustmentColumns);
}

TfrmAdjInventories::~TfrmAdjInventories()
{
    DBGrid->SetDataSource(nullptr);
}

void TfrmAdjInventories::BuildFilterPanel()
{
    const TDateFilter dates = AddDateFilter(QStringLiteral("Filter by Da&te"), true,
                                            {"cbFilterDate", "pnlDate", "lblFrom", "edtStartDate", "lblTo", "edtEndDate"},
                                            QStringLiteral("From"), QStringLiteral("To"));
    cbFilterDate = dates.Check;
    pnlDate = dates.Panel;
    edtStartDate = dates.From;
    edtEndDate = dates.To;
    AddFilterLabel("lblAdjType", QStringLiteral("Adjustment Type"));
    cbAdjValue = AddFilterCheck("cbAdjValue", QStringLiteral("&Value"), true);
    cbAdjQty = AddFilterCheck("cbAdjQty", QStringLiteral("&Quantity"), true);
    cboWH = AddFilterCombo("cboWH", "lblWarehouse", QStringLiteral("&Warehouse"));
    lblWarehouse = findChild<QLabel*>(QStringLiteral("lblWarehouse"));
    FinishFilterPanel();

    connect(cbFilterDate, &QCheckBox::toggled, this, [this](bool) {
        if (!FSuspended)
            RunGuarded([this] { cbFilterDateClick(); });
    });
    for (QCheckBox* b : {cbAdjValue, cbAdjQty})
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
    connect(cboWH, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        if (index >= 0 && !FSuspended)
            RunGuarded([this] { ApplyFilter(); });
    });
    connect(cboWH->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        if (!FSuspended)
            RunGuarded([this] { cboWHExit(); });
    });
}

void TfrmAdjInventories::FormCreate(QObject* sender)
{
    SetCaption(AIT::CAPTION.Text());
    FModule->ConnectList();
    dsItemAdj->SetDataSet(&FModule->tblItemAdj);
    // The warehouses: "<All>", then by name.
    cboWH->addItem(STR_ALL_FOR_CBO.Text());
    FWarehouseIDs = {-1};
    {
        TIBTransaction t;
        t.SetDefaultDatabase(FModule->Database());
        t.StartTransaction();
        TIBSQL q;
        q.SetDatabase(FModule->Database());
        q.SetTransaction(&t);
        q.SetSQLText(QStringLiteral("select WAREHOUSEID, NAME from WAREHS order by Name"));
        q.ExecQuery();
        for (; !q.Eof(); q.Next()) {
            FWarehouseIDs << q.Fields(0).AsInteger();
            cboWH->addItem(q.Fields(1).AsString());
        }
        q.Close();
        t.Commit();
    }
    cboWH->setCurrentIndex(0);
    edtStartDate->SetDate(FModule->DateFrom);
    edtEndDate->SetDate(FModule->DateTo);
    AddListColumns();
    // The kind is a word, read from the left.
    if (TnvExColumn* kind = SelectGridColumnByField(DBGrid, QStringLiteral("ADJCHECK")))
        kind->SetAlignment(TAlignment::taLeftJustify);
    DBGrid->SetDataSetOrderIdx(4);
    DBGrid->SetDataSource(dsItemAdj.get());
    TfrmList::FormCreate(sender);
    resize(std::max(width(), 960), std::max(height(), 600));
    KeepBookmark();
    Bookmarks()->SetKeyFields(QStringLiteral("ITEMADJID"));
    SetFindColumns(QStringLiteral("ADJNO"), QStringLiteral("DESCRIPTION"), AIT::FIND_NO_HINT.Text(), AIT::FIND_DESC_HINT.Text());
    FModule->OnVisibleFieldWH = [this](bool shown) { ShowWarehouseFilter(shown); };
    btnFilterClick();
    FSuspended = false;
    ApplyFilter();
    // The kind of each adjustment, in the language shown.
    if (TField* f = FModule->tblItemAdj.FindField(QStringLiteral("ADJCHECK")))
        f->OnGetText = [](TField* sender, QString& text, bool) {
            text = sender->IsNull() ? QString() : sender->AsInteger() == 1 ? TYPE_VALUE_ADJ.Text() : TYPE_QTY_ADJUSTMENT.Text();
        };
    ShowWarehouseFilter(FModule->ShowWarehouse());
}

void TfrmAdjInventories::FormShow(QObject* sender)
{
    TfrmList::FormShow(sender);
    // Besides marking the list stale, another user's change of the company's warehouse switches
    // shows or hides the warehouse column and filter at once.
    if (TIBEvents* events = FModule->Events()) {
        auto listAlert = events->OnEventAlert;
        events->OnEventAlert = [this, listAlert](TIBEvents* s, const QString& name, int count, bool& cancel) {
            if (listAlert)
                listAlert(s, name, count, cancel);
            if (name == QLatin1String("COMPANY") && FModule->OnVisibleFieldWH)
                RunGuarded([this] { FModule->OnVisibleFieldWH(FModule->ShowWarehouse()); });
        };
    }
    SetFindPlaceholders(AIT::FIND_NO_HOLDER.Text(), AIT::FIND_DESC_HOLDER.Text());
    FitToTitles();
    // Newest adjustments first.
    DBGrid->SetTagSort(1);
    SortByField(QStringLiteral("ADJDATE"));
    if (QAction* byDate = SortItem(QStringLiteral("Date1")))
        byDate->setChecked(true);
    DBGrid->setFocus(Qt::OtherFocusReason);
}

// ------------------------------------------------------------------ filters

QString TfrmAdjInventories::CaptionText() const
{
    const bool filtered = cbFilterDate->isChecked() || !(cbAdjValue->isChecked() && cbAdjQty->isChecked()) || cboWH->currentIndex() > 0;
    return filtered ? AIT::CAPTION.Text() + u' ' + STR_SFiltered.Text() : AIT::CAPTION.Text();
}

void TfrmAdjInventories::ApplyFilter()
{
    if (FSuspended || FApplying)
        return;
    FApplying = true;
    try {
        TdmAdjustItems& m = *FModule;
        edtStartDate->CheckValidDate();
        edtEndDate->CheckValidDate();
        m.FilterByDate = cbFilterDate->isChecked();
        if (!edtStartDate->IsEmpty())
            m.DateFrom = edtStartDate->Date();
        if (!edtEndDate->IsEmpty())
            m.DateTo = edtEndDate->Date();
        m.ValueAdjustments = cbAdjValue->isChecked();
        m.QuantityAdjustments = cbAdjQty->isChecked();
        const int wh = cboWH->currentIndex();
        m.WarehouseID = wh > 0 && wh < FWarehouseIDs.size() ? FWarehouseIDs[wh] : -1;
        m.ApplyFilter();
        // While the list is stale the marker keeps blinking over the new caption.
        if (!(Timer1->isActive() && Caption() == STR_LISTNEEDREFRESH.Text()))
            SetCaption(CaptionText());
    } catch (...) {
        FApplying = false;
        throw;
    }
    FApplying = false;
}

void TfrmAdjInventories::ResetDateRange()
{
    if (cbFilterDate->isChecked())
        return;
    const auto [first, last] = FModule->DateRange();
    const bool was = FSuspended;
    FSuspended = true;
    edtStartDate->SetDate(first);
    edtEndDate->SetDate(last);
    FSuspended = was;
}

void TfrmAdjInventories::cbFilterDateClick()
{
    // On: this month; off: the first to the last adjustment, kept in the (hidden) edits.
    const bool on = cbFilterDate->isChecked();
    pnlDate->setVisible(on);
    const bool was = FSuspended;
    FSuspended = true;
    if (on) {
        const QDate today = QDate::currentDate();
        edtStartDate->SetDate(EncodeDate(today.year(), today.month(), 1));
        edtEndDate->SetDate(EncodeDate(today.year(), today.month(), today.day()));
    }
    FSuspended = was;
    ResetDateRange();
    if (on)
        edtStartDate->setFocus(Qt::OtherFocusReason);
    ApplyFilter();
}

void TfrmAdjInventories::cboWHExit()
{
    const QString text = cboWH->currentText().trimmed();
    const bool was = FSuspended;
    FSuspended = true;
    if (text.isEmpty() || text.compare(STR_ALL_FOR_CBO.Text(), Qt::CaseInsensitive) == 0) {
        cboWH->setCurrentIndex(0);
        FSuspended = was;
        ApplyFilter();
        return;
    }
    const int at = cboWH->findText(text, Qt::MatchFixedString);
    if (at < 0) {
        FSuspended = was;
        cboWH->setFocus(Qt::OtherFocusReason);
        throw Exception(Format(AIT::NOT_FOUND.Text(), {text}));
    }
    cboWH->setCurrentIndex(at);
    FSuspended = was;
    ApplyFilter();
}

void TfrmAdjInventories::ShowWarehouseFilter(bool shown)
{
    if (TnvExColumn* column = SelectGridColumnByField(DBGrid, QStringLiteral("NAME")))
        column->SetVisible(shown);
    for (QWidget* w : std::initializer_list<QWidget*>{cboWH, lblWarehouse})
        if (w)
            w->setVisible(shown);
    if (QAction* item = SortItem(QStringLiteral("Warehouse1")))
        item->setEnabled(shown);
    if (cboWH->currentIndex() != 0) {
        const bool was = FSuspended;
        FSuspended = true;
        cboWH->setCurrentIndex(0);
        FSuspended = was;
        ApplyFilter();
    }
}

// ------------------------------------------------------------------ commands

void TfrmAdjInventories::btnNewClick() { OpenPage(QStringLiteral("TShowPage_InventoryAdjustment"), -1); }

void TfrmAdjInventories::btnEditClick()
{
    TfrmList::btnEditClick();
    const int id = CurrentInt(QStringLiteral("ITEMADJID"));
    if (id <= 0) {
        btnNewClick();
        return;
    }
    OpenPage(QStringLiteral("TShowPage_InventoryAdjustment"), id);
}

void TfrmAdjInventories::btnDeleteClick()
{
    TDataSet& q = FModule->tblItemAdj;
    if (!q.Active() || q.IsEmpty())
        return;
    if (!ClerkHasRight(FModule->Database(), FUserID, "INVADJUSTMENTD")) {
        ShowMessage(MSG_NOTALLOW_DELETE.Text());
        return;
    }
    const int id = q.FieldByName(QStringLiteral("ITEMADJID"))->AsInteger();
    const QString number = q.FieldByName(QStringLiteral("ADJNO"))->AsString();
    // An adjustment of the cost roll-over says what its deletion undoes.
    const bool rollOver = q.FieldByName(QStringLiteral("PRODUCTION"))->AsInteger() == 1;
    const QString question = (rollOver ? AIT::ROLL_OVER_DELETE.Text() + u'\r' : QString()) + CommonText::MSG_DELETECONFIRM.Text();
    AskDelete(AIT::ADJUSTMENT_WORD.Text() + QStringLiteral(" '") + number + u'\'', question);
    // An adjustment an RMA action made goes only with that action.
    if (const QString action = FModule->RMAActionNo(id); !action.isEmpty())
        throw Exception(Format(AIT::RMA_DELETE.Text(), {number, AIT::RMA_ACTION_WORD.Text() + u' ' + action}));
    THourGlass wait;
    try {
        FModule->DeleteAdjustment(id);
    } catch (...) {
        // What the list shows stays what the database holds.
        ApplyFilter();
        throw;
    }
    ApplyFilter();
}

void TfrmAdjInventories::popRefreshClick()
{
    TfrmList::popRefreshClick();
    THourGlass wait;
    ResetDateRange();
    ShowWarehouseFilter(FModule->ShowWarehouse());
    ApplyFilter();
}

void TfrmAdjInventories::btnPrintClick() { PrintList(); }

QStringList TfrmAdjInventories::PrintFilters() const
{
    QStringList filters;
    if (cboWH->currentIndex() > 0)
        filters << QStringLiteral("ITEMADJ_WAREHOUSEID.NAME#in#(%1)").arg(QuotedFilterText(cboWH->currentText()));
    QStringList types;
    if (cbAdjValue->isChecked())
        types << QStringLiteral("'1'");
    if (cbAdjQty->isChecked())
        types << QStringLiteral("'0'");
    if (!types.isEmpty())
        filters << QStringLiteral("ITEMADJ.ADJCHECK#in#(%1)").arg(types.join(u','));
    return filters;
}

void TfrmAdjInventories::PrintList()
{
    const TdmAdjustItems& m = *FModule;
    PreviewListReport(QStringLiteral("TNvxReportInventoryAdjustmentList"), m.FilterByDate, m.DateFrom, m.DateTo, PrintFilters());
}
