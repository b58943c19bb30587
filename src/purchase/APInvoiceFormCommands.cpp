// The purchase invoice window's commands beyond entering lines: lines from purchase orders,
// receive items, down payments and memorized transactions; memorizing and recurring; the
// journal; serial numbers and the purchase price history of a line through the item grid's
// menu; the paid stamp.

#include "purchase/APInvoiceForm.h"
#include "core/NvDataAccess.h"
#include "ui/NvxPopUpMenuExtendData.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityDialog.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "inventory/InsertSNForm.h"
#include "inventory/InventoryWindowParts.h"
#include "ledger/MemorizeDetailForm.h"
#include "ui/ChooseForm.h"
#include "ledger/RecurringForm.h"
#include "ui/SearchForms.h"
#include "purchase/LastPurchasePrice.h"
#include "purchase/APInvoiceDM.h"
#include "purchase/PurchaseLineSearch.h"
#include "ui/ChoiceButton.h"
#include "ui/DocumentGridDelegate.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "ui/ShowPage.h"
#include "ui/EntryLookups.h"
#include "ui/NvLanguage.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/IconTheme.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include "vcl/Messages.h"

#include <QtCore/QPointer>
#include <QtGui/QKeySequence>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>

#include <map>

using namespace ProjectResourceString;

namespace {

// What the documents offered for copying read from the company: a read transaction of its own.
template <class F>
void ReadInvoiceChoices(TIBDatabase* database, F work)
{
    ReadCompany(database, [&](TIBSQL& q) {
        work(q);
        return 0;
    });
}

// A tool button that runs its marked entry; an entry picked from its menu becomes the marked one.
QToolButton* CommandButton(QWidget* owner, const char* name, QList<QAction*> entries)
{
    auto* button = new QToolButton(owner);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setPopupMode(QToolButton::MenuButtonPopup);
    auto* menu = new QMenu(button);
    for (QAction* a : entries)
        menu->addAction(a);
    button->setMenu(menu);
    button->setDefaultAction(entries.front());
    QObject::connect(menu, &QMenu::triggered, button, [button](QAction* a) { button->setDefaultAction(a); });
    return button;
}

} // namespace

namespace {

// A line's serial numbers are typed on a stock line of an item kept by serial number; a line
// billing a receive item keeps the numbers the receipt took in.
bool TakesSerialNumbers(const TAPInvoiceLine& l)
{
    return l.ManageSN && !l.ItemNo.isEmpty() && l.RIID <= 0 && l.ItemType == 0;
}

} // namespace

void TfrmAPInvoice::BuildCommandControls()
{
    const auto action = [this](const char* name, const char* text, auto slot) {
        auto* a = new QAction(QString::fromLatin1(text), this);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    // Choosing documents first moves the focus on, so that a cell being typed is taken.
    mnuSelectPO = action("mnuSelectPO", "Select PO", [this] {
        MoveFocusOn();
        ChooseDocuments(63);
    });
    mnuSelectRI = action("mnuSelectRI", "Select RI", [this] {
        MoveFocusOn();
        ChooseDocuments(34);
    });
    mnuSelectDP = action("mnuSelectDP", "Select DP", [this] {
        MoveFocusOn();
        ChooseDocuments(61);
    });
    btnSelectData = CommandButton(this, "btnSelectData", {mnuSelectPO, mnuSelectRI, mnuSelectDP});
    btnSelectData->setIcon(ThemeIcon(QStringLiteral("document-import"), QStyle::SP_FileDialogStart));
    // Either memorize command first puts the focus on Save, which takes a cell being typed.
    mnuGetMemorize = action("mnuGetMemorize", "Get from Memorize", [this] {
        btnSave->setFocus(Qt::OtherFocusReason);
        ChooseDocuments(57);
    });
    mnuMemorize = action("mnuMemorize", "Memorize Transaction", [this] { MemorizeTransaction(); });
    MemorizeButton = CommandButton(this, "MemorizeButton", {mnuGetMemorize, mnuMemorize});
    MemorizeButton->setIcon(ThemeIcon(QStringLiteral("bookmark-new"), QStyle::SP_DialogSaveButton));
    RecurringButton = new QPushButton(QStringLiteral("Recurring"), this);
    RecurringButton->setObjectName(QStringLiteral("RecurringButton"));
    RecurringButton->setIcon(ThemeIcon(QStringLiteral("view-calendar"), QStyle::SP_BrowserReload));
    connect(RecurringButton, &QPushButton::clicked, this, [this] { MakeRecurring(); });
    btnJurnal = new QPushButton(QStringLiteral("&Journal"), this);
    btnJurnal->setObjectName(QStringLiteral("btnJurnal"));
    btnJurnal->setIcon(ThemeIcon(QStringLiteral("view-list-details"), QStyle::SP_FileDialogListView));
    connect(btnJurnal, &QPushButton::clicked, this, [this] { ShowJournal(); });
    const TChoiceButton fromProject =
        NewFromProjectButton(this, [this](int choice) { FromProject(choice == FromProjectJob); });
    btnSelectfrProject = fromProject.Button;
    mnuSelectJob = fromProject.Choices.at(0);
    mnuSelectBudget = fromProject.Choices.at(1);

    // The item grid's menu.
    DBGrid2->setContextMenuPolicy(Qt::CustomContextMenu);
    popItem = new QMenu(DBGrid2);
    popItem->setObjectName(QStringLiteral("popItem"));
    // A new line, its item looked for at once.
    NewLine1 = action("NewLine1", "New", [this] { NewLine(DBGrid2); });
    NewLine1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    NewLine1->setShortcutContext(Qt::WidgetShortcut);
    SearchItem1 = action("SearchItem1", "Search Item", [this] {
        if (DBGrid2->currentRow() >= 0 && !InvoiceNoMissing(true))
            SearchItem(DBGrid2->currentRow(), QString());
    });
    SerialNo1 = action("SerialNo1", "Serial No.", [this] { EditSerialNumbers(); });
    PurchasePriceHistory1 = action("PurchasePriceHistory1", "Purchase Price History", [this] { ShowPriceHistory(); });
    DeleteLine1 = action("DeleteLine1", "Delete", [this] { DeleteRow(DBGrid2); });
    // Ctrl+Del is the grid's own key; the menu shows it.
    DeleteLine1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    DeleteLine1->setShortcutContext(Qt::WidgetShortcut);
    NewItem1 = action("NewItem1", "New Item", [this] { NewItem(); });
    NewItem1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    NewItem1->setShortcutContext(Qt::WidgetShortcut);
    // Shown on the menu; the grid's keys run them (Ctrl+O, Ctrl+H).
    SerialNo1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    SerialNo1->setShortcutContext(Qt::WidgetShortcut);
    PurchasePriceHistory1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    PurchasePriceHistory1->setShortcutContext(Qt::WidgetShortcut);
    // A receive item's line billed later: the bills that took it.
    ShowBill1 = action("ShowBill1", "Show Bill", [this] {
        if (!FLineBills.empty())
            ShowBill(FLineBills.front().first);
    });
    for (QAction* a : {NewLine1, SearchItem1, NewItem1, SerialNo1})
        popItem->addAction(a);
    PriceHistorySeparator = popItem->addSeparator();
    for (QAction* a : {PurchasePriceHistory1, DeleteLine1, ShowBill1})
        popItem->addAction(a);
    connect(popItem, &QMenu::aboutToShow, this, [this] {
        const int row = DBGrid2->currentRow();
        const bool line = row >= 0 && row < FModule->LineCount();
        SerialNo1->setEnabled(line && TakesSerialNumbers(FModule->Line(row)));
        PriceHistorySeparator->setVisible(!FReceiveItem);
        PurchasePriceHistory1->setVisible(!FReceiveItem);
        PurchasePriceHistory1->setEnabled(line && FModule->Header().VendorID > 0);
        DeleteLine1->setEnabled(line);
        NewItem1->setEnabled(!line || FModule->Line(row).ItemNo.isEmpty());
        FLineBills.clear();
        if (FReceiveItem && line && !FModule->IsNewDocument())
            FLineBills = BillsOfLine(FModule->Line(row).Seq);
        // One bill opens at once; several are listed by their numbers.
        delete ShowBill1->menu();
        ShowBill1->setMenu(nullptr);
        if (FLineBills.size() > 1) {
            auto* bills = new QMenu(popItem);
            bills->setObjectName(QStringLiteral("mnuBills"));
            for (const auto& [id, number] : FLineBills)
                connect(bills->addAction(number), &QAction::triggered, this, [this, id = id] { ShowBill(id); });
            ShowBill1->setMenu(bills);
        }
        ShowBill1->setVisible(!FLineBills.empty());
        RunGuarded([&] { RefreshInvoicesOfLine(line ? row : -1); });
    });
    connect(DBGrid2, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { popItem->popup(DBGrid2->viewport()->mapToGlobal(p)); });
    // The expense grid's menu: a new line with its account looked for, and the line deleted.
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    popExpense = new QMenu(DBGrid1);
    popExpense->setObjectName(QStringLiteral("popExpense"));
    NewExpense1 = new QAction(QStringLiteral("New"), popExpense);
    NewExpense1->setObjectName(QStringLiteral("NewExpense1"));
    NewExpense1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    NewExpense1->setShortcutContext(Qt::WidgetShortcut);
    connect(NewExpense1, &QAction::triggered, this, [this] { NewLine(DBGrid1); });
    DeleteExpense1 = new QAction(QStringLiteral("Delete"), popExpense);
    DeleteExpense1->setObjectName(QStringLiteral("DeleteExpense1"));
    DeleteExpense1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    DeleteExpense1->setShortcutContext(Qt::WidgetShortcut);
    connect(DeleteExpense1, &QAction::triggered, this, [this] { DeleteRow(DBGrid1); });
    popExpense->addAction(NewExpense1);
    popExpense->addAction(DeleteExpense1);
    connect(popExpense, &QMenu::aboutToShow, this, [this] {
        DeleteExpense1->setEnabled(DBGrid1->currentRow() >= 0 && DBGrid1->currentRow() < FModule->ExpenseCount());
    });
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { popExpense->popup(DBGrid1->viewport()->mapToGlobal(p)); });
    // The down payments' menu: the one used taken off the invoice (Ctrl+Del, the grid's key).
    dbgDPUsed->setContextMenuPolicy(Qt::CustomContextMenu);
    popDPUsed = new QMenu(dbgDPUsed);
    popDPUsed->setObjectName(QStringLiteral("popDPUsed"));
    DeleteDP1 = new QAction(QStringLiteral("Delete"), popDPUsed);
    DeleteDP1->setObjectName(QStringLiteral("DeleteDP1"));
    DeleteDP1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    DeleteDP1->setShortcutContext(Qt::WidgetShortcut);
    connect(DeleteDP1, &QAction::triggered, this, [this] { DeleteRow(dbgDPUsed); });
    popDPUsed->addAction(DeleteDP1);
    connect(popDPUsed, &QMenu::aboutToShow, this, [this] {
        const int row = dbgDPUsed->currentRow();
        DeleteDP1->setEnabled(row >= 0 && row < int(FModule->DownPayments().size()));
    });
    connect(dbgDPUsed, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { popDPUsed->popup(dbgDPUsed->viewport()->mapToGlobal(p)); });
    connect(DBGrid2, &QTableWidget::cellDoubleClicked, this, [this](int, int column) {
        if (column == ColSN)
            EditSerialNumbers();
    });

    ImagePaid = new QLabel(QStringLiteral("PAID"), this);
    ImagePaid->setObjectName(QStringLiteral("ImagePaid"));
    ImagePaid->setStyleSheet(QStringLiteral("QLabel { color: #c0392b; border: 3px solid #c0392b; border-radius: 6px; "
                                            "font-weight: bold; font-size: 18pt; padding: 2px 10px; }"));
    ImagePaid->hide();
}

// Shown while a stored purchase invoice owes nothing of what it amounts to.
void TfrmAPInvoice::UpdatePaidStamp()
{
    if (!ImagePaid)
        return;
    bool paid = false;
    if (!FReceiveItem && !FModule->IsNewDocument())
        RunGuarded([&] {
            ReadInvoiceChoices(FDatabase, [&](TIBSQL& q) {
                // Settled by payments, as stored: nothing owed in either part and something paid
                // (a bill whose goods all went back unpaid owes nothing, and is not paid).
                ExecSQLValues(q, QStringLiteral("select coalesce(OWING, 0), coalesce(INVOICEAMOUNT, 0), coalesce(OWINGDC, "
                                                "0), coalesce(PAIDAMOUNT, 0), coalesce(TAXPAIDAMOUNT, 0) from APINV "
                                                "where APINVOICEID = ? and POSTED = 1"),
                              {FModule->Header().APInvoiceID});
                paid = !q.Eof() && q.Fields(0).AsCurrency().Raw() == 0 && q.Fields(1).AsCurrency().Raw() > 0 &&
                       q.Fields(2).AsCurrency().Raw() == 0 &&
                       (q.Fields(3).AsCurrency().Raw() != 0 || q.Fields(4).AsCurrency().Raw() != 0);
            });
        });
    ImagePaid->setVisible(paid);
}

// The recurring schedule the stored invoice belongs to (0: none).
static int StoredRecurringID(TIBDatabase* database, int apInvoiceID)
{
    int id = 0;
    ReadInvoiceChoices(database, [&](TIBSQL& q) {
        id = SelectInteger(q, QStringLiteral("select coalesce(max(RECURRINGID), 0) from APINV where APINVOICEID = ?"),
                           {apInvoiceID});
    });
    return id;
}

void TfrmAPInvoice::ChooseDocuments(int kind)
{
    CommitOpenEditor();
    const TAPInvoiceHeader& h = FModule->Header();
    if (h.VendorID <= 0) {
        cboVendor->setFocus();
        MessageDlg(Format(MSG_ERROR_EMPTY.Text(), {STR_VENDOR.Text()}), TMsgDlgType::mtError, mbOK);
        return;
    }
    if (kind != 57 && h.InvoiceNo.trimmed().isEmpty() && editInvoiceNo->text().trimmed().isEmpty()) {
        editInvoiceNo->setFocus();
        MessageDlg(Format(MSG_ERROR_EMPTY.Text(), {FReceiveItem ? Text("RINumber", "Receipt Number")
                                                                      : Text("InvoiceNoCaption", "Invoice No.")}),
                   TMsgDlgType::mtError, mbOK);
        return;
    }
    // The dialog reads through this invoice's transaction, so that what the clerk holds there
    // counts. A down-payment invoice bills orders whose down payment is not billed in full.
    std::map<QString, bool> inclusive;   // order -> its prices hold their tax
    std::map<QString, Currency> left;    // down payment (ID) -> what is left of it
    unsigned char sourceKind = 0;
    QString title;
    switch (kind) {
    case 63:
        title = Text("ChoosePO", "Purchase Order");
        sourceKind = h.IsDownPayment ? TfrmChooseInvoice::skPurchaseOrderDP : TfrmChooseInvoice::skPurchaseOrder;
        break;
    case 34:
        title = Text("ChooseRI", "Receive Item");
        sourceKind = TfrmChooseInvoice::skReceiveItem;
        break;
    case 61:
        title = Text("ChooseDP", "Down Payment");
        sourceKind = TfrmChooseInvoice::skPurchaseDownPayment;
        break;
    case 57:
        title = Text("ChooseMemorized", "Memorize Transaction");
        sourceKind = TfrmChooseInvoice::skMemorized;
        break;
    default: return;
    }
    QStringList chosen;
    const bool read = RunGuarded([&] {
        const int document = kind == 57 ? (FReceiveItem ? 135 : 80) : h.APInvoiceID;
        for (const TChosenSource& row : ChooseSourceRows(this, FDatabase, FModule->WorkTransaction(), sourceKind, title,
                                                         kind == 57 ? 0 : h.VendorID, document, FUserID)) {
            chosen << row.Returned;
            // The third column tells an order whose prices include the tax; the fourth what is
            // left of a down payment.
            if (sourceKind == TfrmChooseInvoice::skPurchaseOrder)
                inclusive[row.Returned] = row.Cells.value(2) == QLatin1String("1");
            else if (kind == 61 && row.Amounts.size() > 3)
                left[row.Returned] = row.Amounts[3];
        }
    });
    if (!read || chosen.isEmpty())
        return;
    if (sourceKind == TfrmChooseInvoice::skPurchaseOrder) {
        bool anyInclusive = false, anyExclusive = false;
        for (const QString& n : chosen)
            (inclusive[n] ? anyInclusive : anyExclusive) = true;
        if (anyInclusive && anyExclusive &&
            MessageDlg(Text("InclusivePO", "One or more PO that you select is 'Inclusive Tax'!\rIf you want to continue, all "
                                           "PO's will be set to 'Inclusive Tax'."),
                       TMsgDlgType::mtWarning, mbOK | mbCancel) != mrOk)
            return;
    }
    ApplyShowingHeader([&] {
        switch (kind) {
        case 63:
            if (sourceKind == TfrmChooseInvoice::skPurchaseOrderDP) {
                FModule->AddDownPaymentLines(chosen);
                break;
            }
            if (!h.InclusiveTax)
                for (const QString& n : chosen)
                    if (inclusive[n]) {
                        FModule->SetInclusiveTax(true);
                        break;
                    }
            FModule->GetFromPOs(chosen);
            break;
        case 34:
            for (const QString& id : chosen)
                FModule->CopyReceiveItem(id.toInt());
            break;
        case 61:
            for (const QString& id : chosen)
                FModule->SetDownPaymentUse(id.toInt(), left[id]);
            break;
        case 57: FModule->LoadMemorized(chosen); break;
        default: break;
        }
    });
}

// Saves the document, then keeps it as a memorized transaction under the number the clerk gives.
void TfrmAPInvoice::MemorizeTransaction()
{
    const TBusyCommand busy(this);
    btnSave->setFocus();
    if (!CommitOpenEditor())
        return;
    if (!RunGuarded([&] { FModule->SaveAndCommit(); }))
        return;
    ShowHeader();
    if (FModule->IsModified() || FModule->IsNewDocument())
        return;
    TfrmMemorizeDetail detail(this, FDatabase, FModule->Header().TransactionID, FReceiveItem ? 135 : 80, FUserID);
    detail.AfterConstruction();
    // The dialog's OK keeps the invoice through the invoice's own module, committed at once; a
    // refusal keeps the dialog open with nothing stored.
    QObject::disconnect(detail.btnOK, &QPushButton::clicked, nullptr, nullptr);
    connect(detail.btnOK, &QPushButton::clicked, &detail, [this, &detail] {
        const bool stored = RunGuarded([&] {
            bool administrator = false;
            ReadInvoiceChoices(FDatabase, [&](TIBSQL& q) {
                administrator = SelectInteger(q, QStringLiteral("select coalesce(USERLEVEL, 3) from USERS where USERID = ?"),
                                              {FUserID}) == 0;
            });
            try {
                FModule->MemorizeInvoice(detail.edtMemorizeNo->text(), detail.edtDescription->toPlainText(), administrator);
                FModule->SaveAndCommit();
            } catch (...) {
                FModule->Cancel();
                throw;
            }
        });
        if (stored)
            detail.SetModalResult(mrOk);
        else
            detail.edtMemorizeNo->setFocus();
    });
    detail.ShowModal();
    ShowHeader();
}

// Saves the invoice and opens the recurring schedule made from it; a schedule that gives out
// numbers answers with the next number (message 2054).
void TfrmAPInvoice::MakeRecurring()
{
    const TBusyCommand busy(this);
    RunGuarded([&] {
        if (FReceiveItem)
            throw Exception(Format(Text("CannotRecurring", "Cannot recurring %s"), {Text("RICaption", "Receive Item")}));
        const QString recurring = Text("RecurringCaption", "Recurring");
        if (FModule->Header().RecurringID > 0 ||
            (!FModule->IsNewDocument() && StoredRecurringID(FDatabase, FModule->Header().APInvoiceID) > 0))
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {recurring}));
    });
    if (FReceiveItem || FModule->Header().RecurringID > 0 ||
        (!FModule->IsNewDocument() && StoredRecurringID(FDatabase, FModule->Header().APInvoiceID) > 0))
        return;
    btnSave->setFocus();
    if (!CommitOpenEditor() || !RunGuarded([&] { FModule->SaveAndCommit(); }))
        return;
    ShowHeader();
    if (FModule->IsModified() || FModule->IsNewDocument())
        return;
    // Saved meanwhile by another session, or held by another user: no schedule is made of it.
    if (!RunGuarded([&] {
            if (StoredRecurringID(FDatabase, FModule->Header().APInvoiceID) > 0)
                throw Exception(Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {Text("RecurringCaption", "Recurring")}));
            FModule->CheckNotLocked();
        }))
        return;
    TRegisterShowPage* pages = GetRegisterShowPage();
    if (!pages)
        return;
    FRecurringBuffer.clear();
    pages->ClearParams();
    pages->Params().Int1 = FModule->Header().TransactionID;
    pages->Params().Int2 = 80;
    pages->Params().CallerHandle = Handle();
    pages->Params().CallerMessage = 2054;
    pages->Params().ResultBuffer = &FRecurringBuffer;
    const int id = FModule->Header().APInvoiceID;
    const std::unique_ptr<TShowPage> page = pages->CreatePage(QStringLiteral("TShowPage_Recurring"));
    // The invoice as stored (with its schedule link) once the schedule is saved, unless the
    // clerk is editing it meanwhile.
    if (auto* window = page ? qobject_cast<TfrmRecurring*>(page->Form()) : nullptr) {
        const QPointer<TfrmAPInvoice> self(this);
        connect(window, &TfrmRecurring::ScheduleSaved, this, [self, id] {
            if (!self || self->FModule->IsModified() || self->FModule->Header().APInvoiceID != id)
                return;
            RunGuarded([&] { self->FModule->OpenInvoice(id); });
            self->ShowHeader();
        });
    }
}

// ---- new master records and items made from the window

bool TfrmAPInvoice::NewRecordPicked(QComboBox* box, PendingField field)
{
    const auto* entry = static_cast<TNewEntryCombo*>(box);
    if (FFilling || box->currentData() != entry->NewEntryData || !entry->PickedFromList)
        return false;
    // The list shows what the document holds until the card answers.
    ShowHeader();
    RunGuarded([&] {
        const QString page = field == PendingTerms       ? QStringLiteral("TShowPage_Term")
                             : field == PendingWarehouse ? QStringLiteral("TShowPage_Warehouse")
                             : field == PendingShipVia   ? QStringLiteral("TShowPage_Shipment")
                                                         : QStringLiteral("TShowPage_Vendor");
        FPendingField = field;
        TParamData params;
        params.CallerHandle = Handle();
        params.CallerMessage = 2051;
        OpenPage(page, QStringLiteral(" "), params);
    });
    return true;
}

// The card saved its new record: the lists read it, and the field that waited takes it.
void TfrmAPInvoice::TakeNewRecord(int id)
{
    const PendingField field = FPendingField;
    if (field == PendingNone || id <= 0)
        return;
    FPendingField = PendingNone;
    FillLookups();
    ApplyShowingHeader([&] {
        switch (field) {
        case PendingVendor: FModule->SetVendorID(id); break;
        case PendingTerms: FModule->SetTermsID(id); break;
        case PendingWarehouse: FModule->SetWarehouseID(id); break;
        case PendingShipVia: FModule->SetShipVia(id); break;
        case PendingShipVend: FModule->SetChargedVendorID(id); break;
        case PendingNone: break;
        }
    });
}

void TfrmAPInvoice::NewItem()
{
    const int row = DBGrid2->currentRow();
    if (row >= 0 && row < FModule->LineCount() && !FModule->Line(row).ItemNo.isEmpty())
        return;
    RunGuarded([&] {
        CheckCreateRight(HasRight("ITEMC"));
        FNewItemBuffer.clear();
        OpenPage(QStringLiteral("TShowPage_Item"), QStringLiteral(" "), AnsweringParams(Handle(), 1030, &FNewItemBuffer));
    });
}

// The new item goes on the current line when it has none, else on a new line at the end, as
// if typed; the grid moves on to the quantity.
void TfrmAPInvoice::TakeNewItem()
{
    PutOnLine(DBGrid2, FNewItemBuffer);
}

// What a card saved goes on the current item line when it has no item yet, else on a new line
// at the end, as if typed; taken, the grid moves on to the amount or the quantity.
void TfrmAPInvoice::PutOnLine(QTableWidget* grid, QString& buffer)
{
    const QString number = buffer.trimmed();
    buffer.clear();
    if (number.isEmpty())
        return;
    const bool items = grid == DBGrid2;
    PageControl1->setCurrentWidget(items ? tsItems : tsExpenses);
    EnsureEmptyRows();
    const int lines = items ? FModule->LineCount() : FModule->ExpenseCount();
    int row = grid->currentRow();
    if (!items || row < 0 || (row < lines && !FModule->Line(row).ItemNo.isEmpty()))
        row = grid->rowCount() - 1;
    const int column = items ? int(ColItem) : int(ExpAccount);
    grid->setCurrentCell(row, column);
    SetGridCellText(grid, row, column, number);
    const bool taken = items ? row < FModule->LineCount() && FModule->Line(row).ItemNo == number
                             : row < FModule->ExpenseCount();
    if (taken)
        grid->setCurrentCell(row, items ? int(ColQuantity) : int(ExpAmount));
}

bool TfrmAPInvoice::IsSearchCell(bool items, int column)
{
    return items ? column == ColDept || column == ColProject || column == ColWarehouse ||
                       (column >= ColReserved1 && column < ColReserved1 + 10)
                 : column == ExpAccount || column == ExpDept || column == ExpProject;
}

void TfrmAPInvoice::SearchLineCell(QTableWidget* grid, int row, int column)
{
    const bool items = grid == DBGrid2;
    if (row < 0 || !IsSearchCell(items, column) || Closing())
        return;
    const int lines = items ? FModule->LineCount() : FModule->ExpenseCount();
    // A line's account stays; an item line takes its department and project once it has an item.
    if ((!items && column == ExpAccount && row < lines) || (items && row >= lines))
        return;
    // A line billing a receive item keeps the receipt's warehouse.
    if (items && column == ColWarehouse && FModule->Line(row).RIID > 0)
        return;
    QTableWidgetItem* cell = grid->item(row, column);
    const QString typed = TakeTypedCellText(grid, cell ? cell->text() : QString()).trimmed();
    QString chosen;
    bool picked = false;
    // An expense's account is looked for on a bill that has its number.
    if (!items && column == ExpAccount && InvoiceNoMissing(true))
        return;
    RunGuarded([&] {
        if (FModule->Header().VendorID <= 0)
            throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_VENDOR.Text()}));
        if (items && column == ColWarehouse) {
            int id = FModule->Line(row).WarehouseID;
            chosen = WarehouseNameOfID(FDatabase, id);
            picked = SelectWarehouse(FDatabase, nullptr, chosen, id, typed) && !chosen.isEmpty();
        } else if (items && column >= ColReserved1 && column < ColReserved1 + 10) {
            picked = SearchReservedValue(FDatabase, column - ColReserved1 + 1, typed, chosen);
        } else if (items ? column == ColDept : column == ExpDept) {
            picked = SearchDepartmentNo(FDatabase, typed, chosen);
        } else if (items ? column == ColProject : column == ExpProject) {
            // An expense is charged to a project of the first kind; an item line to any.
            picked = SearchProjectNo(FDatabase, typed, chosen, items ? -1 : 0);
        } else if (!IsGLAccountSearchOpen()) {
            // Any leaf account but a bank's; "New Account" makes one (message 1025).
            TfrmGLAccountSearch search(nullptr);
            search.AfterConstruction();
            search.Bind(FDatabase);
            search.SetCondition(QStringLiteral("where (g.AccountType <> 7) and (g.Suspended <> 1) And (g.Rgt-g.Lft)=1 and "
                                               "(coalesce(g.IsRoot,0) =0)"));
            search.OpenQuery();
            if (!typed.isEmpty())
                search.FindAccount(typed);
            search.CallerWindow = Handle();
            FNewAccountBuffer.clear();
            search.AllowNewAccount(&FNewAccountBuffer);
            search.TableAlias = QStringLiteral("G");
            if (ShowSearchForm(search) == mrOk) {
                chosen = search.GetGLAccount().trimmed();
                picked = !chosen.isEmpty();
            }
        }
    });
    if (!picked)
        return;
    grid->setFocus();
    grid->setCurrentCell(row, column);
    SetGridCellText(grid, row, column, chosen);
}

// The account card saved a new account from the account search: a new expense line takes it.
void TfrmAPInvoice::TakeNewAccount()
{
    PutOnLine(DBGrid1, FNewAccountBuffer);
}

void TfrmAPInvoice::OpenSourceOf(int row, int column)
{
    const TAPInvoiceLine& l = FModule->Line(row);
    const int id = column == ColPO ? l.POID : l.RIID;
    if (id <= 0)
        return;
    TParamData params;
    params.CallerHandle = Handle();
    OpenPage(column == ColPO ? QStringLiteral("TShowPage_PurchaseOrder") : QStringLiteral("TShowPage_ReceiptItem"),
             QString::number(id), params);
}

void TfrmAPInvoice::FromProject(bool jobs)
{
    const TBusyCommand busy(this);
    CommitOpenEditor();
    RunGuarded([&] {
        if (FModule->Header().VendorID <= 0)
            throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_VENDOR.Text()}));
        TakeProjectLines(this, FDatabase, FModule->WorkTransaction(), jobs ? FromProjectJob : FromProjectBudget,
                         FReceiveItem ? TProjectJobDocument::ReceiveItem : TProjectJobDocument::PurchaseInvoice, FUserID,
                         [this](const QStringList& chosen) { FModule->GetFromProjectJob(chosen); },
                         [this](const QStringList& chosen) { FModule->GetFromProjectBudget(chosen); });
    });
    ShowHeader();
}

// A bank account another page made for this window: the bank list is read again and stands on it.
void TfrmAPInvoice::TakeNewBankAccount()
{
    const QString account = FNewAccountBuffer.trimmed();
    FNewAccountBuffer.clear();
    if (account.isEmpty())
        return;
    const bool filling = FFilling;
    FFilling = true;
    RunGuarded([&] { FillBanks(); });
    if (const int at = cboBank->findData(account); at >= 0)
        cboBank->setCurrentIndex(at);
    FFilling = filling;
}

void TfrmAPInvoice::MoveFocusOn()
{
    QWidget* focused = QApplication::focusWidget();
    // A cell being typed is taken by its grid first.
    for (QTableWidget* grid : {DBGrid2, DBGrid1})
        if (focused && focused != grid && grid->isAncestorOf(focused)) {
            grid->setFocus(Qt::OtherFocusReason);
            focused = grid;
        }
    if (focused && isAncestorOf(focused))
        focusNextPrevChild(true);
}

void TfrmAPInvoice::WndProc(const TMessageEvent& message)
{
    if (message.Msg == 2051) {
        TakeNewRecord(int(message.LParam));
        return;
    }
    if (message.Msg == 1030) {
        TakeNewItem();
        return;
    }
    if (message.Msg == 1025) {
        TakeNewAccount();
        return;
    }
    if (message.Msg == 2058) {
        // A search key typed into a grid cell: the cell's search, by the tag of its field.
        RunGuarded([&] {
            if (message.WParam <= 0 || message.LParam <= 0)
                throw EAssertionFailed(QStringLiteral("Assertion failure (Source\\Ap\\APInvoice)"));
            switch (int(message.WParam)) {
            case 1: SearchLineCell(DBGrid2, DBGrid2->currentRow(), ColDept); break;
            case 2: SearchLineCell(DBGrid2, DBGrid2->currentRow(), ColProject); break;
            case 3: SearchLineCell(DBGrid1, DBGrid1->currentRow(), ExpAccount); break;
            case 4: SearchItem(); break;
            case 5: SearchLineCell(DBGrid2, DBGrid2->currentRow(), ColWarehouse); break;
            case 6: SearchLineCell(DBGrid1, DBGrid1->currentRow(), ExpDept); break;
            case 7: SearchLineCell(DBGrid1, DBGrid1->currentRow(), ExpProject); break;
            default: break;
            }
        });
        return;
    }
    if (message.Msg == 2053) {
        TakeNewBankAccount();
        return;
    }
    if (message.Msg == 2054) {
        // The recurring schedule's first number for this invoice.
        if (!FRecurringBuffer.isEmpty() && FRecurringBuffer != FModule->Header().SequenceNo) {
            FModule->EnteredSequenceNo = FRecurringBuffer;
            editSeqNo->setText(FRecurringBuffer);
        }
        FRecurringBuffer.clear();
        return;
    }
    TfrmActivity::WndProc(message);
}

void TfrmAPInvoice::ShowJournal()
{
    RunGuarded([&] {
        ShowDocumentJournal(QString::fromLatin1(FReceiveItem ? "APRCV" : "APINV"),
                            editInvoiceDate->IsValidDate() && !editInvoiceDate->IsEmpty() ? editInvoiceDate->Date()
                                                                                          : FModule->Header().InvoiceDate,
                            editSeqNo->text().trimmed());
    });
}

// The serial or batch numbers received with the current line, in the serial-number entry; what
// the entry leaves on the line is the line's, and the save checks and writes it.
void TfrmAPInvoice::EditSerialNumbers()
{
    CommitOpenEditor();
    const int row = DBGrid2->currentRow();
    if (row < 0 || row >= FModule->LineCount() || !TakesSerialNumbers(FModule->Line(row)))
        return;
    TInsertSNForm_Data data;
    if (!RunGuarded([&] { data = FModule->LineSerialNumberData(row); })) {
        ShowItemLine(row);
        return;
    }
    RunGuarded([&] { ShowSerialNumberEntry(data); });
    RunGuarded([&] { FModule->TakeLineSerialNumbers(row); });
    ShowItemLine(row);
}

// The last prices of the current line's item bought from the vendor; the one picked is taken, in
// the line's unit.
void TfrmAPInvoice::ShowPriceHistory()
{
    CommitOpenEditor();
    const int row = DBGrid2->currentRow();
    if (row < 0 || row >= FModule->LineCount() || FModule->Header().VendorID <= 0)
        return;
    const TAPInvoiceLine& l = FModule->Line(row);
    if (l.ItemNo.trimmed().isEmpty())
        return;
    const auto found = ChooseLastPurchasePrice(
        this, FDatabase, l.ItemNo, FModule->Header().VendorID,
        Format(Text("PriceHistoryCaption", "Item :%s, Purchase from :%s"), {l.ItemNo, cboVendor->currentText()}),
        Text("PurchasePrice", "Purchase Price"));
    if (!found)
        return;
    const TfrmSalesHistory::Row chosen = *found;
    // The line keeps its unit: a price bought in another unit of the item is carried over into
    // the line's.
    ApplyShowingHeader([&] {
        const QString lineUnit = FModule->Line(row).ItemUnit;
        FModule->SetLinePrice(row, FModule->ConvertUnitPrice(row, chosen.ItemUnit, lineUnit, chosen.UnitPrice));
        if (chosen.ItemDiscPC != FModule->Line(row).ItemDiscPC)
            FModule->SetLineDiscount(row, chosen.ItemDiscPC);
    });
}

// A new document filled from a recurring schedule's row, or (row 0) from the memorized
// transaction of that ID.
void TfrmAPInvoice::StartFromRecurring(int recurringID, int seq)
{
    if (recurringID <= 0 || !FModule->IsNewDocument())
        return;
    ApplyShowingHeader([&] {
        if (seq != 0) {
            FModule->LoadRecurring(recurringID, seq);
            return;
        }
        QString number;
        ReadInvoiceChoices(FDatabase, [&](TIBSQL& q) {
            number = SelectText(q, QStringLiteral("select MEMORIZENO from MEMORIZEDETAIL where ID = ?"), {recurringID});
        });
        if (!number.isEmpty())
            FModule->LoadMemorized({number});
    });
}

void TfrmAPInvoice::StartFromPurchaseOrder(int vendorID, const QString& poNumber)
{
    if (vendorID <= 0 || poNumber.trimmed().isEmpty() || !FModule->IsNewDocument())
        return;
    ApplyShowingHeader([&] {
        SetVendorWithoutRatePrompt(*FModule, vendorID);
        FModule->GetFromPOs({poNumber.trimmed()});
    });
    editInvoiceNo->setFocus();
}

// On a receive item: "Purchase Invoices", the invoices made from the line, each opened from the
// menu; a line no invoice took shows no such item.
void TfrmAPInvoice::RefreshInvoicesOfLine(int row)
{
    if (!FReceiveItem)
        return;
    if (!FInvoicesOfLine) {
        FDrillStatement = std::make_unique<TDrillDownStatement>(this, FDatabase);
        FInvoicesOfLine = std::make_unique<TPopEx_PIfromRI>(popItem, FDrillStatement->SQL());
    }
    if (row < 0 || row >= FModule->LineCount() || FModule->IsNewDocument()) {
        if (QMenu* item = FInvoicesOfLine->MenuItem())
            item->menuAction()->setVisible(false);
        return;
    }
    FDrillStatement->Read([&] {
        FInvoicesOfLine->SetRI(FModule->Header().APInvoiceID, FModule->Line(row).Seq);
        FInvoicesOfLine->Refresh();
    });
}

// The purchase invoices that billed a line of this receive item, with their form numbers: the
// bills whose lines name it, and the bill the line itself names (the one that took the last of
// it, or a link written by an older version of the program).
std::vector<std::pair<int, QString>> TfrmAPInvoice::BillsOfLine(int seq) const
{
    return ReadCompany(FDatabase, [&](TIBSQL& q) {
        ExecSQLValues(q, QStringLiteral("select a.APINVOICEID, a.SEQUENCENO, a.INVOICENO from APITMDET d join APINV a on "
                                        "a.APINVOICEID = d.APINVOICEID where d.RIID = ? and d.RISEQ = ? union select "
                                        "a.APINVOICEID, a.SEQUENCENO, a.INVOICENO from APITMDET r join APINV a on "
                                        "a.APINVOICEID = r.BILLID where r.APINVOICEID = ? and r.SEQ = ? order by 1"),
                      {FModule->Header().APInvoiceID, seq, FModule->Header().APInvoiceID, seq});
        std::vector<std::pair<int, QString>> bills;
        for (; !q.Eof(); q.Next()) {
            QString number = q.Fields(1).AsString();
            if (!q.Fields(2).AsString().isEmpty())
                number += QStringLiteral(" - ") + q.Fields(2).AsString();
            bills.emplace_back(q.Fields(0).AsInteger(), number);
        }
        return bills;
    });
}

void TfrmAPInvoice::ShowBill(int apInvoiceID)
{
    if (apInvoiceID > 0)
        RunGuarded([&] { OpenPage(QStringLiteral("TShowPage_PurchaseInvoice"), QString::number(apInvoiceID), TParamData{}); });
}

bool TfrmAPInvoice::LeaveGridBackwards(QTableWidget* grid)
{
    return ::LeaveGridBackwards(grid);
}

// The bill's number is typed before lines are looked for: with report, its box takes the focus
// and the clerk is told.
bool TfrmAPInvoice::InvoiceNoMissing(bool report)
{
    if (!FModule->Header().InvoiceNo.trimmed().isEmpty() || !editInvoiceNo->text().trimmed().isEmpty())
        return false;
    if (report) {
        editInvoiceNo->show();
        editInvoiceNo->setFocus();
        MessageDlg(Format(MSG_ERROR_UPDATEDATA_1.Text(), {FReceiveItem ? Text("RINumber", "Receipt Number")
                                                                        : Text("InvoiceNoCaption", "Invoice No.")}),
                   TMsgDlgType::mtError, mbOK);
    }
    return true;
}

// A new line at the end of the grid, what was typed taken first; its item (its account) is
// looked for at once.
void TfrmAPInvoice::NewLine(QTableWidget* grid)
{
    CommitOpenEditor();
    EnsureEmptyRows();
    const int row = grid->rowCount() - 1;
    grid->setFocus();
    if (grid == DBGrid2) {
        grid->setCurrentCell(row, ColItem);
        if (!InvoiceNoMissing(true))
            SearchItem(row, QString());
    } else {
        grid->setCurrentCell(row, ExpAccount);
        SearchLineCell(grid, row, ExpAccount);
    }
}
