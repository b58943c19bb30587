/*
 * Builds the entry window for a purchase invoice or, with the receive-item flag set, a goods
 * receipt, and ties it to the data module that holds the document. Controls pass what the user
 * enters to FModule, mostly through ApplyShowingHeader or ApplyField, and the module answers
 * through callbacks that move the focus, show or hide fields, and ask questions. The constructor's
 * order matters: module, controls, callbacks, language, database connection, lookups, and only
 * then the document itself. FFilling and FApplying mark changes made by code, so that grid signals
 * are not taken for the user's typing or movement. Navigate leaves the current document by saving
 * or dropping it before another is loaded into the same window.
 */
#include "purchase/APInvoiceForm.h"
#include "ui/NvxPopUpMenuExtendData.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityLookup.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "inventory/InventoryWindowParts.h"
#include "purchase/APInvoiceDM.h"
#include "ui/ExchangeRateForm.h"
#include "ui/EntryLookups.h"
#include "purchase/PurchaseLineSearch.h"
#include "core/PurchaseText.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "purchase/PurchaseFooterInfo.h"
#include "ui/ShowPage.h"
#include "ui/EntryButtons.h"
#include "ui/FlowLayout.h"
#include "ui/NamedControls.h"
#include "ui/NvLanguage.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/IconTheme.h"
#include "ui/ChoiceButton.h"
#include "ui/DocumentGridDelegate.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>

#include <algorithm>
#include <map>

using namespace ProjectResourceString;

namespace {

// The cell editors of text columns take no more than the invoice keeps of them; the unit is
// chosen among the item's units, the tax cell takes the company's tax letters and the discount
// cell a discount formula. Shift+Tab out of the grid's first cell leaves the grid backwards.
class APInvoiceTextLengths : public TDocumentGridDelegate {
public:
    // The grid is both the delegate's parent and the object asked about its current cell, so the
    // delegate must belong to the grid it is installed on.
    APInvoiceTextLengths(QTableWidget* grid, std::map<int, int> lengths)
        : TDocumentGridDelegate(grid), FGrid(grid), FLengths(std::move(lengths))
    {
    }
    // The base class decides which kind of editor a cell gets; the limit is added afterwards, and
    // only when that editor is a line edit and its column is in the map. A column missing from the
    // map keeps whatever limit the base class gave it, and a chooser such as a combo box is left
    // alone because the cast gives null.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = TDocumentGridDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor); line && FLengths.count(index.column()))
            line->setMaxLength(FLengths.at(index.column()));
        return editor;
    }
    // Set by the form to move the focus out of the grid, returning true once it has done so. While
    // it is empty, Shift+Tab in the first cell is handled by the base class like any other key.
    std::function<bool()> BacktabOut;

protected:
    // Sees the keys typed inside an open cell editor. The first-cell test uses the grid's current
    // cell, so only Shift+Tab from there tries to leave; everything else goes to the base class.
    bool eventFilter(QObject* editor, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Backtab && BacktabOut &&
            IsFirstGridCell(FGrid)) {
            if (auto* widget = qobject_cast<QWidget*>(editor)) {
                // The text is committed before the editor is closed, because closing alone would
                // discard what was typed. NoHint keeps the view from opening an editor in a
                // neighbouring cell while the focus is leaving the grid.
                Q_EMIT commitData(widget);
                Q_EMIT closeEditor(widget, QAbstractItemDelegate::NoHint);
            }
            if (BacktabOut())
                return true;
        }
        return TDocumentGridDelegate::eventFilter(editor, event);
    }

private:
    QTableWidget* FGrid;
    // Greatest text length by grid column; a column without an entry is not limited here.
    std::map<int, int> FLengths;
};

QTableWidget* NewAPInvoiceGrid(QWidget* parent, const char* name, int columns)
{
    QTableWidget* grid = TfrmActivity::NewLineGrid(parent, name, 0, columns);
    // The last shown column takes up the spare width, so a width set for it later does not hold
    // while it is last.
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

} // namespace

// Translates a grid column into its entry number in the template, or -1 when the template has
// none. For example column 1 gives 2 and column 3 gives 1. The table is sized by ColReserved1, so
// a new column placed before ColReserved1 needs its own entry: a missing initializer becomes 0,
// which means the item, not "none".
int TfrmAPInvoice::TemplateSeq(int column)
{
    // The template's item section: item 0, description 1, quantity 2, unit price 3, discount 4,
    // tax 5, amount 6; the other columns are the window's own.
    // The ten custom fields are its entries 7 to 16.
    static const int seqs[ColReserved1] = {0, 2, -1, 1, 3, 4, 5, 6, -1, -1, -1, -1, -1, -1};
    // The custom columns follow ColReserved1 without a gap, so the number is an offset:
    // ColReserved1 itself gives 7 and ColReserved1 + 9 gives 16. ColReserved1 + 10 fails this test
    // and the bounds test below, and gives -1.
    if (column >= ColReserved1 && column < ColReserved1 + 10)
        return 7 + column - ColReserved1;
    return column >= 0 && column < ColReserved1 ? seqs[column] : -1;
}

// An apInvoiceID below zero starts a new document, and only then are the vendor, receive item and
// order arguments used to fill it. The module is created in the initializer list because
// BuildControls already makes delegates and handlers that read from it and from FDatabase.
TfrmAPInvoice::TfrmAPInvoice(QWidget* owner, TIBDatabase* database, int userID, int apInvoiceID, bool receiveItem,
                             int vendorID, int recvItemID, const QString& poNumber, int poIDForDP)
    : TfrmActivity(owner, TOwnLayout{}), FModule(std::make_unique<TdmAPInvoice>(nullptr, receiveItem, userID, nullptr, database)),
      FDatabase(database), FUserID(userID), FReceiveItem(receiveItem)
{
    setObjectName(QStringLiteral("frmAPInvoice"));
    FFooter = std::make_unique<TNvAPFooterInfo>(*FModule);
    setWindowTitle(receiveItem ? QStringLiteral("Receive Item") : QStringLiteral("Purchase Invoice"));
    setWindowIcon(ThemeIcon(QStringLiteral("document-edit"), QStyle::SP_FileDialogDetailedView));
    resize(1100, 640);
    // The controls come before the module's callbacks, since those callbacks use the control
    // pointers without checking them.
    BuildControls();
    LanguageForm1 = new TLanguageForm(this);
    LanguageForm1->setObjectName(QStringLiteral("LanguageForm1"));
    // Opens another document window through the application's page registry, and does nothing when
    // there is no registry. The registry is shared, so the parameters of the previous call are
    // cleared before the id text and the new parameters are set, and the page is shown last.
    OpenPage = [](const QString& page, const QString& idText, const TParamData& params) {
        TRegisterShowPage* pages = GetRegisterShowPage();
        if (!pages)
            return;
        pages->ClearParams();
        pages->SetIDText(idText);
        pages->Params() = params;
        pages->ShowPage(page);
    };

    TdmAPInvoice& dm = *FModule;
    // The text handed over by the module is ignored; the caption is built from the module's
    // current state. A saved purchase invoice with sequence number 1001 reads "Purchase Invoice
    // 1001", while a new document has a caption of its own without a number.
    dm.OnSetCaptionForm = [this](const QString&) {
        const QString kind = FReceiveItem ? Text("RICaption", "Receive Item") : Text("PICaption", "Purchase Invoice");
        setWindowTitle(FModule->IsNewDocument()
                           ? (FReceiveItem ? Text("NewRICaption", "New Receive Item")
                                           : Text("NewPICaption", "New Purchase Invoice"))
                           : kind + QLatin1Char(' ') + FModule->Header().SequenceNo);
    };
    dm.OnDBGrid2Focus = [this](const QString& field) { FocusItemGridAt(field); };
    // The expense grid takes the focus only while its page is in front. In every other case, the
    // down-payment page included, the request goes to the item grid with an empty field name.
    dm.OnFocusActiveGrid = [this] {
        if (PageControl1->currentWidget() == tsExpenses)
            DBGrid1->setFocus(Qt::OtherFocusReason);
        else
            FocusItemGridAt(QString());
    };
    // The warehouse box may be hidden, and a hidden widget cannot take the focus, so it is shown
    // first. The label is looked up by its object name and skipped when it is not found.
    dm.OnWarehouseError = [this] {
        cboWarehouse->setVisible(true);
        if (auto* l = findChild<QLabel*>(QStringLiteral("lblWarehouse")))
            l->setVisible(true);
        cboWarehouse->setFocus(Qt::OtherFocusReason);
    };
    // The clerk is put on the field a refused save names before its message.
    dm.OnVendorError = [this] {
        cboVendor->setVisible(true);
        cboVendor->setFocus(Qt::OtherFocusReason);
    };
    // Unlike the vendor and warehouse boxes, the account box is not forced into view; the focus
    // moves only when the box can already be used.
    dm.OnAPAccountError = [this] {
        if (cboAPAccount->isEnabled() && cboAPAccount->isVisible())
            cboAPAccount->setFocus(Qt::OtherFocusReason);
    };
    dm.OnFocusInvoiceNo = [this] {
        editInvoiceNo->setVisible(true);
        editInvoiceNo->setFocus(Qt::OtherFocusReason);
        editInvoiceNo->selectAll();
    };
    // The charged vendor's box sits on the expense page, so that page must be brought to the front
    // before the box can be seen and focused.
    dm.OnSetFocusShipVendor = [this] {
        PageControl1->setCurrentWidget(tsExpenses);
        cboShipVend->setVisible(true);
        cboShipVend->setFocus(Qt::OtherFocusReason);
    };
    dm.OnSeqNoConflict = [this] {
        editSeqNo->setVisible(true);
        editSeqNo->setFocus(Qt::OtherFocusReason);
    };
    // A field is put in front of the clerk with its text selected (once the window shows the
    // document again after the refusal).
    const auto focusSelected = [this](QLineEdit* edit, bool show) {
        // With show false a hidden field stays hidden and the request ends at the next test, which
        // is how the two rate fields are treated; the date field is shown if need be. Selecting
        // the text is queued so that it happens after the events now pending, and naming the edit
        // as context drops the call if the edit is destroyed first.
        if (show)
            edit->setVisible(true);
        if (!edit->isVisible() || !edit->isEnabled())
            return;
        edit->setFocus(Qt::OtherFocusReason);
        QMetaObject::invokeMethod(edit, [edit] { edit->selectAll(); }, Qt::QueuedConnection);
    };
    dm.OnEditDateFocus = [this, focusSelected] { focusSelected(editInvoiceDate, true); };
    dm.OnFocusRate = [this, focusSelected] { focusSelected(editRate, false); };
    dm.OnFocusFiscalRate = [this, focusSelected] { focusSelected(editFiscalRate, false); };
    // The focus is set before the exception is thrown, since nothing after the throw would run.
    // The exception carries the message and breaks off the module's work that raised the callback.
    dm.OnCannotAllocateDiscount = [this](const QString& message) {
        edtDiskon->setFocus(Qt::OtherFocusReason);
        throw Exception(message);
    };
    // When the discount is switched off, the percent field is put back to the header's value
    // first, so a rejected entry does not stay visible in a field that can no longer be edited.
    dm.OnEnabledDiscount = [this](bool enabled) {
        if (!enabled)
            edtDiskPersen->setText(FModule->Header().CashDiscPC);
        edtDiskPersen->setEnabled(enabled);
        edtDiskon->setEnabled(enabled);
    };
    // The state is remembered in FApplyCostShown as well as applied, and the allocation and charge
    // columns are hidden or shown together.
    dm.OnShowApplyCostChargeVendor = [this](bool visible) {
        FApplyCostShown = visible;
        for (const int c : {ExpAlloc, ExpCharge})
            DBGrid1->setColumnHidden(c, !visible);
    };
    dm.OnVisibleChargeToVendor = [this](bool visible) {
        cboShipVend->setVisible(visible);
        if (auto* l = findChild<QLabel*>(QStringLiteral("lblChargeToVendor")))
            l->setVisible(visible);
    };
    dm.OnEnabledExpenseAsBill = [this](bool enabled) { btnExpensesofBill->setEnabled(enabled); };
    // The rate is asked once the vendor's rules have run and the window is idle again.
    dm.OnShowRateDialog = [this](const QString& currency) {
        // Because the call is queued, the state may have changed before it runs: the conditions
        // are tested here, not when the callback is raised. Nothing is asked while the window is
        // closing, on a receipt, or when the header is not an invoice.
        QMetaObject::invokeMethod(
            this, [this, currency] {
                if (Closing() || FReceiveItem || !FModule->Header().IsInvoice)
                    return;
                // The prompt starts from the header's rate and changes this copy. SetRate is
                // called only when the prompt was accepted with a different value, so confirming
                // the old rate leaves the document untouched.
                Currency rate = FModule->Header().Rate;
                if (AskExchangeRate(currency, rate) && rate != FModule->Header().Rate)
                    ApplyShowingHeader([&] { FModule->SetRate(rate); });
            },
            Qt::QueuedConnection);
    };
    // Only an explicit Yes accepts the new number; closing the message in another way counts as a
    // refusal.
    dm.OnConfirmNumberChange = [](const QString& oldNumber, const QString& newNumber) {
        return MessageDlg(Format(MSG_CONFIRM_NUMBERCHANGE.Text(), {oldNumber, newNumber}), TMsgDlgType::mtConfirmation,
                          mbYes | mbNo) == mrYes;
    };
    dm.OnGetContinueOverDP = [](const QString& question) {
        return MessageDlg(question, TMsgDlgType::mtConfirmation, mbOK | mbCancel) == mrOk;
    };
    // The language is loaded once the controls exist. The new-entry texts and the receipt captions
    // are set after it, so they are the ones that remain.
    LanguageForm1->LoadLanguage();
    const std::pair<QComboBox*, QString> newEntries[] = {{cboVendor, Text("NewVendor", "<New Vendor>")},
                                                         {cboShipVend, Text("NewVendor", "<New Vendor>")},
                                                         {cboTerms, Text("NewTerm", "<New Term>")},
                                                         {cboWarehouse, Text("NewWarehouse", "<New Warehouse>")},
                                                         {cboShipVia, Text("NewShipment", "<New Shipment>")}};
    // The cast is unchecked, so only boxes made by newEntryCombo may be in the list above; a plain
    // QComboBox there would be undefined behaviour.
    for (const auto& [box, text] : newEntries)
        static_cast<TNewEntryCombo*>(box)->NewEntryText = text;
    if (receiveItem) {
        lblItemOnly->setText(Text("RICaption", "Receive Item"));
        // Both labels are found by object name and used without a null test, so these names must
        // stay the same as those given in BuildControls.
        findChild<QLabel*>(QStringLiteral("lblInvoiceNo"))->setText(Text("RINumber", "Receipt Number"));
        findChild<QLabel*>(QStringLiteral("lblInvoiceDate"))->setText(Text("RIDate", "Receipt Date"));
    }
    // Other users' work: the lists follow their records, the footer the payments.
    dm.OnLookupChanged = [this](TdmAPInvoice::TLookup lookup) { LookupChanged(lookup); };
    dm.OnSetFooterInfo = [this] {
        // Another user paid or returned against the bill: its footer is read again.
        FFooterReload = true;
        ShowTotals();
    };
    dm.OnPlaySound = [](QObject*) { PlayDocumentSavedSound(); };
    // Connecting follows the callbacks, so that anything the module raises from here on finds its
    // handler. The lookups are filled before the document is opened, and the header is shown from
    // the module only after any filling below.
    dm.ConnectDatabase();
    FillLookups();
    dm.OpenInvoice(apInvoiceID);
    // Turns a receipt into a new invoice: the vendor is set first and the receive item is copied
    // into the document after it. This needs both ids above zero and does not apply to a receipt
    // window.
    if (apInvoiceID < 0 && !receiveItem && vendorID > 0 && recvItemID > 0)
        RunGuarded([&] {
            FModule->SetVendorID(vendorID);
            FModule->CopyReceiveItem(recvItemID);
        });
    // An order can fill either kind of document, as long as a vendor is given and the number is
    // not blank. The vendor is set without the rate question here. The down-payment branch belongs
    // to this test alone: it is tried when the order branch does not apply, only for an invoice,
    // and it needs no vendor id.
    if (apInvoiceID < 0 && vendorID > 0 && !poNumber.trimmed().isEmpty())
        RunGuarded([&] {
            SetVendorWithoutRatePrompt(*FModule, vendorID);
            FModule->GetFromPOs({poNumber.trimmed()});
        });
    else if (apInvoiceID < 0 && !receiveItem && poIDForDP > 0)
        RunGuarded([&] { FModule->PrepareDownPaymentFromPO(poIDForDP); });
    ShowHeader();
    UpdateModeControls();
    AfterConstruction();
    // A document filled from a receive item or an order waits for the vendor's bill number.
    const bool filled = apInvoiceID < 0 && vendorID > 0 && (recvItemID > 0 || !poNumber.trimmed().isEmpty());
    // Any other document starts at the vendor number, including one prepared as a down payment
    // from an order.
    if (filled)
        editInvoiceNo->setFocus();
    else
        edtVendNo->setFocus();
}

// The exchange-rate prompt over a one-row table holding the rate.
bool TfrmAPInvoice::AskExchangeRate(const QString& currency, Currency& rate)
{
    return AskDocumentRate(this, currency, rate);
}

TfrmAPInvoice::~TfrmAPInvoice()
{
    // The child widgets outlive this class's own members: Qt deletes them in the base destructor,
    // when FModule is already gone. Blocking their signals first keeps a late editingFinished or
    // cell change from reaching handlers that use it.
    for (QWidget* w : findChildren<QWidget*>())
        w->blockSignals(true);
    LanguageForm1->ReleaseLanguage();
}

QString TfrmAPInvoice::Text(const char* key, const char* english) const
{
    // Without a language form the English text passed by the caller is returned, so each caller
    // must give a usable one.
    return LanguageForm1 ? LanguageForm1->LanguageText(QString::fromLatin1(key), QString::fromLatin1(english))
                         : QString::fromLatin1(english);
}

// Works from top to bottom: header fields, the three pages, the footer, the buttons, then the main
// layout that holds them. Event filters and most signal connections come last, so that adding
// pages and sizing grids does not set off handlers on a half-built window. The object names given
// here are also used to look labels up later.
void TfrmAPInvoice::BuildControls()
{
    const auto label = [this](const char* name, const char* text) { return NamedLabel(this, name, text); };
    const auto edit = [this](const char* name, int maxLength, bool right) { return NamedEdit(this, name, maxLength, right); };
    auto* header = new QGridLayout;
    lblItemOnly = label("lblItemOnly", FReceiveItem ? "Receive Item" : "Purchase Invoice");
    QFont big = lblItemOnly->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    lblItemOnly->setFont(big);
    header->addWidget(lblItemOnly, 0, 0, 1, 2);
    header->addWidget(label("lblVendor", "Vendor"), 1, 0);
    auto* vendor = new QHBoxLayout;
    edtVendNo = edit("edtVendNo", 30, false);
    edtVendNo->setMaximumWidth(100);
    // Returns true only when there was typed text to undo; the field is then rewritten from the
    // module's header. An unmodified field returns false, so that Escape is not used up by it.
    RestoreOnEscape(edtVendNo, [this] {
        if (!edtVendNo->isModified())
            return false;
        ShowHeader();
        return true;
    });
    // The lists of master records: their empty first entry reads "<New ...>" while dropped.
    const auto newEntryCombo = [this](QWidget* parent, const char* name, const char* newText) {
        auto* c = new TNewEntryCombo(parent);
        c->setObjectName(QString::fromLatin1(name));
        c->NewEntryText = QString::fromLatin1(newText);
        // The usual data of the empty first entry; cboWarehouse replaces it below.
        c->NewEntryData = 0;
        c->setMinimumWidth(150);
        return c;
    };
    cboVendor = newEntryCombo(this, "cboVendor", "<New Vendor>");
    cboVendor->setMinimumWidth(220);
    lblVendorCurr = label("lblVendorCurr", "");
    vendor->addWidget(edtVendNo);
    vendor->addWidget(cboVendor, 1);
    vendor->addWidget(lblVendorCurr);
    header->addLayout(vendor, 1, 1);
    txtAddress = label("txtAddress", "");
    txtAddress->setWordWrap(true);
    txtAddress->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    txtAddress->setTextInteractionFlags(Qt::TextSelectableByMouse);
    txtAddress->hide();
    // Spans two rows under the vendor and starts hidden, so the warehouse row comes at row 4.
    header->addWidget(txtAddress, 2, 1, 2, 1);
    header->addWidget(label("lblWarehouse", "Warehouse"), 4, 0);
    cboWarehouse = newEntryCombo(this, "cboWarehouse", "<New Warehouse>");
    // Its empty entry (the new warehouse while dropped down) is -1: warehouse 0 is a warehouse.
    static_cast<TNewEntryCombo*>(cboWarehouse)->NewEntryData = -1;
    header->addWidget(cboWarehouse, 4, 1);
    auto* checks = new QHBoxLayout;
    cboVendorTaxable = new QCheckBox(QStringLiteral("Vendor is taxable"), this);
    cboVendorTaxable->setObjectName(QStringLiteral("cboVendorTaxable"));
    cboInclusiveTax = new QCheckBox(QStringLiteral("Tax Inclusive"), this);
    cboInclusiveTax->setObjectName(QStringLiteral("cboInclusiveTax"));
    checks->addWidget(cboVendorTaxable);
    checks->addWidget(cboInclusiveTax);
    checks->addStretch(1);
    header->addLayout(checks, 5, 1);
    header->addWidget(label("lblInvoiceNo", FReceiveItem ? "Receipt Number" : "Invoice No."), 0, 2);
    editInvoiceNo = edit("editInvoiceNo", 30, false);
    header->addWidget(editInvoiceNo, 0, 3);
    header->addWidget(label("lblFormNo", "Form No."), 1, 2);
    editSeqNo = edit("editSeqNo", 30, false);
    header->addWidget(editSeqNo, 1, 3);
    header->addWidget(label("lblInvoiceDate", FReceiveItem ? "Receipt Date" : "Invoice Date"), 2, 2);
    editInvoiceDate = new TDateEdit(this);
    editInvoiceDate->setObjectName(QStringLiteral("editInvoiceDate"));
    header->addWidget(editInvoiceDate, 2, 3);
    header->addWidget(label("lblRate", "Rate"), 3, 2);
    editRate = edit("editRate", 0, true);
    header->addWidget(editRate, 3, 3);
    header->addWidget(label("lblFiscalRate", "Fiscal Rate"), 4, 2);
    editFiscalRate = edit("editFiscalRate", 0, true);
    header->addWidget(editFiscalRate, 4, 3);
    const auto combo = [this](const char* name) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(name));
        c->setMinimumWidth(120);
        return c;
    };
    const auto dateBox = [this](const char* name) {
        auto* d = new TDateEdit(this);
        d->setObjectName(QString::fromLatin1(name));
        return d;
    };
    header->addWidget(label("lblTerms", "Terms"), 0, 4);
    cboTerms = newEntryCombo(this, "cboTerms", "<New Term>");
    header->addWidget(cboTerms, 0, 5);
    header->addWidget(label("lblFOB", "FOB"), 1, 4);
    cboFOB = combo("cboFOB");
    header->addWidget(cboFOB, 1, 5);
    header->addWidget(label("lblShipVia", "Ship Via"), 2, 4);
    cboShipVia = newEntryCombo(this, "cboShipVia", "<New Shipment>");
    header->addWidget(cboShipVia, 2, 5);
    header->addWidget(label("lblShipDate", "Ship Date"), 3, 4);
    editShipDate = dateBox("editShipDate");
    header->addWidget(editShipDate, 3, 5);
    header->addWidget(label("lblInvoiceAmount", "Amount"), 4, 4);
    editInvoiceAmount = edit("editInvoiceAmount", 0, true);
    editInvoiceAmount->setReadOnly(true);
    // The amount is read-only, so Tab passes over it, but a click still gives it the focus and
    // lets its text be selected.
    editInvoiceAmount->setFocusPolicy(Qt::ClickFocus);
    header->addWidget(editInvoiceAmount, 4, 5);
    header->setColumnStretch(1, 1);
    editInvoiceNo->setMinimumWidth(130);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    tsItems = new QWidget(PageControl1);
    tsItems->setObjectName(QStringLiteral("tsItems"));
    DBGrid2 = NewAPInvoiceGrid(tsItems, "DBGrid2", ItemColCount);
    // The description takes up to 60 characters, and each of the ten custom fields up to 80.
    std::map<int, int> itemLengths{{ColDescription, 60}};
    for (int k = 0; k < 10; ++k)
        itemLengths[ColReserved1 + k] = 80;
    auto* itemCells = new APInvoiceTextLengths(DBGrid2, itemLengths);
    itemCells->ChoiceColumn = ColUnit;
    // Evaluated with the row being edited, so the units belong to the item that line holds at that
    // moment. The empty row at the end has no line behind it, and the test keeps Line from being
    // asked for an index past the last one.
    itemCells->Choices = [this](int row) {
        return row < FModule->LineCount() ? ItemUnits(FDatabase, FModule->Line(row).ItemNo) : QStringList();
    };
    itemCells->TaxColumn = ColTax;
    // Read from the company once, when the window is built, instead of for each cell that is
    // edited.
    itemCells->TaxLetters = ReadCompany(FDatabase, [](TIBSQL& q) { return GetAllTaxCodes(q); });
    itemCells->DiscountColumn = ColDiscount;
    itemCells->KeyFilter = this;
    itemCells->BacktabOut = [this] { return LeaveGridBackwards(DBGrid2); };
    DBGrid2->setItemDelegate(itemCells);
    // One width for each column before ColReserved1, in column order; the custom columns after
    // them get 90. Column 3 is thus 180 wide and column ColReserved1 is 90. A column added before
    // ColReserved1 without a width here would get 0 and not be seen.
    const int itemWidths[ColReserved1] = {90, 60, 55, 180, 100, 60, 40, 110, 80, 80, 100, 40, 80, 80};
    for (int c = 0; c < ItemColCount; ++c)
        DBGrid2->setColumnWidth(c, c < ColReserved1 ? itemWidths[c] : 90);
    (new QVBoxLayout(tsItems))->addWidget(DBGrid2);
    PageControl1->addTab(tsItems, QStringLiteral("Items"));

    tsExpenses = new QWidget(PageControl1);
    tsExpenses->setObjectName(QStringLiteral("tsExpenses"));
    DBGrid1 = NewAPInvoiceGrid(tsExpenses, "DBGrid1", ExpColCount);
    // Of the expense columns only the notes have a length limit here; the others keep the base
    // class's editor as it comes.
    auto* expenseCells = new APInvoiceTextLengths(DBGrid1, {{ExpNotes, 80}});
    expenseCells->KeyFilter = this;
    expenseCells->BacktabOut = [this] { return LeaveGridBackwards(DBGrid1); };
    DBGrid1->setItemDelegate(expenseCells);
    const int expenseWidths[ExpColCount] = {90, 200, 110, 80, 80, 160, 90, 90};
    for (int c = 0; c < ExpColCount; ++c)
        DBGrid1->setColumnWidth(c, expenseWidths[c]);
    auto* expenses = new QVBoxLayout(tsExpenses);
    expenses->addWidget(DBGrid1, 1);
    auto* panel = new QHBoxLayout;
    auto* lblChargeToVendor = new QLabel(QStringLiteral("Expenses are charge to Vendor"), tsExpenses);
    lblChargeToVendor->setObjectName(QStringLiteral("lblChargeToVendor"));
    cboShipVend = newEntryCombo(tsExpenses, "cboShipVend", "<New Vendor>");
    cboShipVend->setMinimumWidth(220);
    // Its hint is the vendor it shows, however long the name.
    connect(cboShipVend, &QComboBox::currentTextChanged, cboShipVend,
            [this](const QString& text) { cboShipVend->setToolTip(text); });
    btnExpensesofBill = new QPushButton(QStringLiteral("As Expenses of Bill"), tsExpenses);
    btnExpensesofBill->setObjectName(QStringLiteral("btnExpensesofBill"));
    panel->addWidget(lblChargeToVendor);
    panel->addWidget(cboShipVend);
    panel->addStretch(1);
    panel->addWidget(btnExpensesofBill);
    expenses->addLayout(panel);
    PageControl1->addTab(tsExpenses, QStringLiteral("&Expense"));

    tsUseDP = new QWidget(PageControl1);
    tsUseDP->setObjectName(QStringLiteral("tsUseDP"));
    // Only the amount used is typed; its other cells are the down-payment invoice's.
    dbgDPUsed = NewAPInvoiceGrid(tsUseDP, "dbgDPUsed", DPColCount);
    (new QVBoxLayout(tsUseDP))->addWidget(dbgDPUsed);
    PageControl1->addTab(tsUseDP, QStringLiteral("Down Payment"));
    // Entered, the item and expense grids stand at their first column; left, each grid goes back
    // to its first line and first column.
    for (QTableWidget* grid : {DBGrid2, DBGrid1})
        StartGridAtFirstColumnWhenEntered(grid);
    // The down-payment grid returns to its start like the others when left, but it is not in the
    // loop above, so entering it does not move it to its first column.
    for (QTableWidget* grid : {DBGrid2, DBGrid1, dbgDPUsed})
        ReturnGridToStartWhenLeft(grid);

    auto* footer = new QGridLayout;
    footer->addWidget(label("lblDescription", "Description"), 0, 0);
    editDescription = edit("editDescription", 0, false);
    footer->addWidget(editDescription, 0, 1, 1, 2);
    // The cash paid with the invoice, from the bank it came out of: shown only on an invoice
    // paid so; the bank is shown, not chosen here.
    lblPayment = label("lblPayment", "Payment");
    footer->addWidget(lblPayment, 1, 0);
    cboBank = new QComboBox(this);
    cboBank->setObjectName(QStringLiteral("cboBank"));
    cboBank->setMinimumWidth(220);
    cboBank->setEnabled(false);
    footer->addWidget(cboBank, 1, 1);
    edtPayment = edit("edtPayment", 0, true);
    edtPayment->setMaximumWidth(140);
    footer->addWidget(edtPayment, 1, 2);
    lblFooter = label("lblFooter", "");
    footer->addWidget(lblFooter, 2, 0, 1, 3);
    lblInvTax = label("lblInvTax", "Inv Tax No");
    footer->addWidget(lblInvTax, 3, 0);
    auto* taxInvoice = new QHBoxLayout;
    editInvTax1 = edit("editInvTax1", 30, false);
    editInvTax1->setMaximumWidth(90);
    editInvTax2 = edit("editInvTax2", 30, false);
    edtTaxDate = dateBox("edtTaxDate");
    taxInvoice->addWidget(editInvTax1);
    taxInvoice->addWidget(editInvTax2, 1);
    taxInvoice->addWidget(edtTaxDate);
    footer->addLayout(taxInvoice, 3, 1, 1, 2);
    lblAPAccount = label("lblAPAccount", "A/P Account");
    footer->addWidget(lblAPAccount, 4, 0);
    cboAPAccount = combo("cboAPAccount");
    footer->addWidget(cboAPAccount, 4, 1, 1, 2);
    // Adds one caption and value pair to the right of the footer. The value label is handed back
    // through the reference and the caption is returned, so a caller can keep it, as the two tax
    // rows do. The calls use rows 0, 2, 3 and 5; rows 1 and 4 are filled separately with the
    // discount and the freight.
    const auto total = [&](int row, const char* name, const char* caption, QLabel*& value, const char* valueName) {
        auto* l = label(name, caption);
        footer->addWidget(l, row, 4, Qt::AlignRight);
        value = new QLabel(this);
        value->setObjectName(QString::fromLatin1(valueName));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setMinimumWidth(140);
        footer->addWidget(value, row, 5);
        return l;
    };
    total(0, "lblTotalCaption", "Sub Total", lblTotItemExpense, "lblTotItemExpense");
    footer->addWidget(label("lblDiscount", "Discount"), 1, 4, Qt::AlignRight);
    auto* discount = new QHBoxLayout;
    edtDiskPersen = edit("edtDiskPersen", 60, true);
    edtDiskPersen->setMaximumWidth(70);
    edtDiskon = edit("edtDiskon", 0, true);
    edtDiskon->setMaximumWidth(120);
    discount->addWidget(edtDiskPersen);
    discount->addWidget(label("lblPercent", "% ="));
    discount->addWidget(edtDiskon);
    footer->addLayout(discount, 1, 5);
    lblTax1 = total(2, "lblTax1", "", txtTax1, "txtTax1");
    lblTax2 = total(3, "lblTax2", "", txtTax2, "txtTax2");
    // The freight the vendor bills on top of the lines (a purchase invoice only), and its account.
    lblFreight = label("lblFreight", "Freight");
    footer->addWidget(lblFreight, 4, 4, Qt::AlignRight);
    edtFreight = edit("edtFreight", 0, true);
    edtFreight->setMaximumWidth(140);
    lblFreight->setBuddy(edtFreight);
    footer->addWidget(edtFreight, 4, 5);
    lblFreightAccount = label("lblFreightAccount", "Freight Account");
    footer->addWidget(lblFreightAccount, 5, 0);
    cboFreightAccount = combo("cboFreightAccount");
    cboFreightAccount->setMinimumWidth(220);
    lblFreightAccount->setBuddy(cboFreightAccount);
    footer->addWidget(cboFreightAccount, 5, 1, 1, 2);
    total(5, "txtTotal", "Total Invoice", lblTotInvoice, "lblTotInvoice");
    footer->setColumnStretch(3, 1);

    // Printing: previewed, or (the printer ticked) printed at once.
    const TChoiceButton print = NewChoiceButton(this, QStringLiteral("btnPreview"), QStringLiteral("document-print-preview"),
                                                {{"mnuPreview", "Previe&w"}, {"mnuPrinter", "&Printer"}},
                                                [this](int choice) { Preview(choice == 0); });
    btnPreview = print.Button;
    // The positions follow the order of the list above, and the callback tests the same numbers:
    // choice 0 previews, choice 1 prints. Reordering the list means changing all three places.
    mnuPreview = print.Choices.at(0);
    mnuPrinter = print.Choices.at(1);
    btnMakeInvoice = new QPushButton(QStringLiteral("Make &Invoice"), this);
    btnMakeInvoice->setObjectName(QStringLiteral("btnMakeInvoice"));
    // The invoice paid: what it owes, or (a fiscal payment) what it owes in the fiscal currency.
    const TChoiceButton payment = NewChoiceButton(this, QStringLiteral("ProceedInvoiceButton"), QStringLiteral("wallet-open"),
                                                  {{"mnuPurchasePayment", "Purchase Payment"}, {"mnuFiscalPayment", "Fiscal Payment"}},
                                                  [this](int choice) { PayInvoice(choice == 1); });
    ProceedInvoiceButton = payment.Button;
    // Here too the position carries the meaning: choice 1 is the fiscal payment, and PayInvoice
    // receives true for it.
    mnuPurchasePayment = payment.Choices.at(0);
    mnuFiscalPayment = payment.Choices.at(1);
    btnCalc = new QPushButton(QStringLiteral("Recalculate"), this);
    btnCalc->setObjectName(QStringLiteral("btnCalc"));
    const TNavigationButtons navigation = NewNavigationButtons(this);
    btnPrevious = navigation.Previous;
    btnNext = navigation.Next;
    const TEntryButtons entryButtons = NewEntryButtons(this);
    btnSave = entryButtons.Save;
    btnNew = entryButtons.New;
    btnClose = entryButtons.Close;
    // The buttons go on a further line, at the right, when the window is narrow.
    auto* buttons = new TFlowLayout;
    auto* moving = new QHBoxLayout;
    auto* next = new QHBoxLayout;
    auto* entry = new QHBoxLayout;
    moving->addWidget(btnPrevious);
    moving->addWidget(btnNext);
    moving->addWidget(btnPreview);
    next->addWidget(btnMakeInvoice);
    next->addWidget(ProceedInvoiceButton);
    next->addWidget(btnCalc);
    entry->addWidget(btnSave);
    entry->addWidget(btnNew);
    entry->addWidget(btnClose);
    buttons->AddLayout(moving);
    buttons->AddLayout(next);
    buttons->AddStretch();
    buttons->AddLayout(entry);
    // The buttons and the image placed in the tools row are not created in this method, so
    // BuildCommandControls has to run before they are added to it.
    BuildCommandControls();
    auto* tools = new QHBoxLayout;
    tools->addWidget(btnSelectData);
    tools->addWidget(btnSelectfrProject);
    tools->addWidget(MemorizeButton);
    tools->addWidget(RecurringButton);
    tools->addWidget(btnJurnal);
    tools->addStretch(1);
    tools->addWidget(ImagePaid);
    auto* main = new QVBoxLayout(this);
    main->addLayout(header);
    main->addLayout(tools);
    // The pages alone have a stretch factor, so they take the extra height when the window grows.
    main->addWidget(PageControl1, 1);
    main->addLayout(footer);
    main->addLayout(buttons);

    // Keys and other events of these widgets pass through the form's eventFilter before the
    // widgets see them. The loop uses each pointer unchecked, so a control must have been created
    // above before it is listed.
    for (QWidget* w : std::initializer_list<QWidget*>{DBGrid1, DBGrid2, cboVendor, cboWarehouse, cboShipVend,
                                                       editInvoiceNo, edtDiskPersen, edtDiskon, editRate, editFiscalRate,
                                                       edtPayment, cboTerms, cboFOB, cboShipVia, editInvTax1, editInvTax2,
                                                       edtVendNo, editInvoiceAmount, dbgDPUsed, edtFreight, cboFreightAccount})
        w->installEventFilter(this);
    lblAPAccount->installEventFilter(this);

    // The activated signal comes from a choice by the user, not from code changing the current
    // entry. ShowHeader can therefore set the boxes without the values being written back to the
    // module.
    connect(cboVendor, &QComboBox::activated, this, [this](int) { VendorChosen(); });
    connect(edtVendNo, &QLineEdit::editingFinished, this, [this] { VendorNoEntered(); });
    // NewRecordPicked is asked first: when it reports that the new-record entry was chosen, that
    // entry's data must not be stored in the document as a warehouse. The charged vendor, terms
    // and shipment boxes follow the same pattern, each with its own pending kind.
    connect(cboWarehouse, &QComboBox::activated, this, [this](int) {
        if (!NewRecordPicked(cboWarehouse, PendingWarehouse))
            ApplyShowingHeader([&] { FModule->SetWarehouseID(cboWarehouse->currentData().toInt()); });
    });
    connect(cboShipVend, &QComboBox::activated, this, [this](int) {
        if (!NewRecordPicked(cboShipVend, PendingShipVend))
            ApplyShowingHeader([&] { FModule->SetChargedVendorID(cboShipVend->currentData().toInt()); });
    });
    connect(cboTerms, &QComboBox::activated, this, [this](int) {
        if (!NewRecordPicked(cboTerms, PendingTerms))
            ApplyShowingHeader([&] { FModule->SetTermsID(cboTerms->currentData().toInt()); });
    });
    connect(cboShipVia, &QComboBox::activated, this, [this](int) {
        if (!NewRecordPicked(cboShipVia, PendingShipVia))
            ApplyShowingHeader([&] { FModule->SetShipVia(cboShipVia->currentData().toInt()); });
    });
    connect(cboFOB, &QComboBox::activated, this, [this](int) {
        ApplyShowingHeader([&] { FModule->SetFOB(cboFOB->currentData().toString()); });
    });
    // SetFreight takes the amount and the account together, so the header's present amount is
    // passed along unchanged when only the account is chosen.
    connect(cboFreightAccount, &QComboBox::activated, this, [this](int) {
        ApplyShowingHeader([&] { FModule->SetFreight(FModule->Header().Freight, cboFreightAccount->currentData().toString()); });
    });
    // The total follows the freight as it is typed; the amount is taken when the field is left.
    connect(edtFreight, &QLineEdit::textEdited, this, [this](const QString& text) { FreightTyped(text); });
    connect(cboAPAccount, &QComboBox::activated, this, [this](int) {
        ApplyShowingHeader([&] { FModule->SetAPAccount(cboAPAccount->currentData().toString()); });
    });
    // All these fields share ApplyField, which is told which one was finished. edtVendNo is left
    // out because VendorNoEntered handles it, and edtFreight is here in addition to its textEdited
    // handler, which only follows the typing.
    for (QLineEdit* e : {editInvoiceNo, editSeqNo, editDescription, edtDiskPersen, edtDiskon, editRate, editFiscalRate,
                         edtPayment, editInvTax1, editInvTax2, edtFreight})
        connect(e, &QLineEdit::editingFinished, this, [this, e] { ApplyField(e); });
    for (TDateEdit* d : {editInvoiceDate, editShipDate, edtTaxDate})
        connect(d, &QLineEdit::editingFinished, this, [this, d] { ApplyField(d); });
    // Like activated, clicked is sent for the user's action and not for setChecked, so showing a
    // document does not change its tax settings.
    connect(cboVendorTaxable, &QCheckBox::clicked, this, [this](bool checked) {
        ApplyShowingHeader([&] { FModule->SetInvoiceIsTaxable(checked); });
    });
    connect(cboInclusiveTax, &QCheckBox::clicked, this, [this](bool checked) {
        ApplyShowingHeader([&] { FModule->SetInclusiveTax(checked); });
    });
    // Showing the items or the expenses puts the clerk into their grid.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int) {
        // The down-payment page has no grid to enter and leaves the focus where it is. The same
        // goes for page changes made while the window is being filled or is not yet shown.
        QWidget* page = PageControl1->currentWidget();
        QTableWidget* grid = page == tsItems ? DBGrid2 : page == tsExpenses ? DBGrid1 : nullptr;
        if (!grid || FFilling || !isVisible())
            return;
        grid->setFocus(Qt::OtherFocusReason);
        // A grid without a current cell reports row -1, which is raised to 0; a grid that already
        // had a current row keeps it. With no rows there is no cell to select.
        if (grid->rowCount() > 0)
            grid->setCurrentCell(std::max(0, grid->currentRow()), std::max(0, ::FirstShownGridColumn(grid)));
    });
    // Leaving the first column of the empty line at the end with the keys (there being lines
    // above it) leaves the grid: the lines are done.
    for (QTableWidget* grid : {DBGrid2, DBGrid1})
        connect(grid, &QTableWidget::currentCellChanged, this, [this, grid](int row, int column, int oldRow, int oldColumn) {
            // A cell clicked is where the clerk wants to be; the keys move on out of the grid.
            if (FFilling || FApplying || (grid == DBGrid2 && FSuppressItemColExit) ||
                QApplication::mouseButtons() != Qt::NoButton || row != oldRow ||
                column == oldColumn || oldRow < 0 ||
                oldColumn != ::FirstShownGridColumn(grid) || !(grid->hasFocus() || grid->isAncestorOf(focusWidget())))
                return;
            const bool items = grid == DBGrid2;
            // Rows below this count hold real lines. With three lines, rows 0 to 2 are lines and
            // row 3 is the empty one: moving on from row 3 can leave the grid, moving on from row
            // 2 cannot. With no lines at all the user stays, since the first line is still to be
            // entered.
            const int lines = items ? FModule->LineCount() : FModule->ExpenseCount();
            if (lines == 0 || oldRow < lines)
                return;
            // A cell that was never filled has no item in a QTableWidget, so a null pointer counts
            // as empty, as does text made only of blanks.
            const auto empty = [grid, oldRow](int c) {
                const QTableWidgetItem* cell = grid->item(oldRow, c);
                return !cell || cell->text().trimmed().isEmpty();
            };
            // Two cells decide whether the row has been started: item and quantity, or account and
            // amount. Text in either one keeps the user in the grid.
            if (!(items ? empty(ColItem) && empty(ColQuantity) : empty(ExpAccount) && empty(ExpAmount)))
                return;
            // Queued because the grid is still in the middle of changing its current cell; the
            // focus moves once that has finished.
            QMetaObject::invokeMethod(this, [grid] { LeaveGridForwards(grid); }, Qt::QueuedConnection);
        });
    // Unlike the boxes above, a table sends cellChanged for cells filled by code as well as for
    // those typed by the user, so these three handlers are also reached while a grid is being
    // loaded.
    connect(DBGrid2, &QTableWidget::cellChanged, this, [this](int r, int c) { ItemCellChanged(r, c); });
    connect(DBGrid1, &QTableWidget::cellChanged, this, [this](int r, int c) { ExpenseCellChanged(r, c); });
    connect(dbgDPUsed, &QTableWidget::cellChanged, this, [this](int r, int c) { DownPaymentCellChanged(r, c); });
    // The tests run from the most particular to the least: the item cell has its own search, then
    // come the other searchable cells, then the order and receipt numbers. Those open their source
    // only on a row that has a line behind it, and the price history is offered only on an
    // invoice.
    connect(DBGrid2, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        if (column == ColItem)
            SearchItem();
        else if (IsSearchCell(true, column))
            SearchLineCell(DBGrid2, row, column);
        else if ((column == ColPO || column == ColRI) && row < FModule->LineCount())
            OpenSourceOf(row, column);
        else if (column == ColPrice && !FReceiveItem)
            // The price a purchase invoice's line is bought at: the vendor's last prices.
            ShowPriceHistory();
    });
    // A down payment used opens its down-payment invoice from its number, and its order from the order's.
    connect(dbgDPUsed, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        // The grid's rows match the module's list by position, so a row outside that list is
        // ignored. An id of zero or less means there is no document to open, and the double click
        // then does nothing.
        const auto& dps = FModule->DownPayments();
        if (row < 0 || row >= int(dps.size()))
            return;
        const TAPDownPaymentUse& d = dps[size_t(row)];
        if (column == DPInvoiceNo && d.DPID > 0)
            OpenPage(QStringLiteral("TShowPage_PurchaseInvoice"), QString::number(d.DPID), TParamData{});
        else if (column == DPPONo && d.POID > 0)
            OpenPage(QStringLiteral("TShowPage_PurchaseOrder"), QString::number(d.POID), TParamData{});
    });
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        // The first argument tells the two grids apart: false for the expenses, true for the
        // items.
        if (IsSearchCell(false, column))
            SearchLineCell(DBGrid1, row, column);
    });
    connect(btnExpensesofBill, &QPushButton::clicked, this, [this] { ShowExpensesOfBill(); });
    connect(btnMakeInvoice, &QPushButton::clicked, this, [this] { MakeInvoice(); });
    connect(btnCalc, &QPushButton::clicked, this, [this] {
        RunGuarded([&] { FModule->Recompute(); });
        ShowTotals();
    });
    connect(btnSave, &QPushButton::clicked, this, [this] { Save(); });
    connect(btnNew, &QPushButton::clicked, this, [this] {
        // The busy guard covers both the save and the opening of the new document. The blank
        // document is opened only if the save went through: a document that is still new or still
        // modified afterwards stays on screen with its entries.
        const TBusyCommand busy(this);
        Save();
        if (!FModule->IsNewDocument() && !FModule->IsModified())
            RunGuarded([&] {
                FModule->OpenInvoice(-1);
                ShowHeader();
                cboVendor->setFocus();
            });
    });
    connect(btnClose, &QPushButton::clicked, this, [this] { close(); });
    connect(btnNext, &QPushButton::clicked, this, [this] { Navigate(true); });
    connect(btnPrevious, &QPushButton::clicked, this, [this] { Navigate(false); });
}

// Next: the document is saved, then the next of its kind opens (a new one after the last).
// Previous: a document without a vendor is dropped and the last of the kind opens; else it is
// saved and the one before opens (it stays when there is none before).
void TfrmAPInvoice::Navigate(bool next)
{
    // Held until the method returns, so the window counts as busy throughout the save, the search
    // and the loading.
    const TBusyCommand busy(this);
    // Only Previous can drop a document, and only one without a vendor; Next sends the same
    // document through Save.
    const bool dropping = !next && FModule->Header().VendorID <= 0;
    if (dropping)
        RunGuarded([&] { FModule->Cancel(); });
    else {
        Save();
        // A document that is still modified after Save was not stored, so the window stays on it
        // and its entries are kept.
        if (FModule->IsModified())
            return;
    }
    // Read after the save, so that an invoice just stored counts with its new id; a document that
    // is still new gives -1.
    const int current = FModule->IsNewDocument() ? -1 : FModule->Header().APInvoiceID;
    // Receipts and invoices share the APINV table and are told apart by POSTED, so each window
    // moves only among its own kind. This fixed text is joined to the queries, while the id is
    // passed as a parameter.
    const QString kind = FReceiveItem ? QStringLiteral("POSTED = 0") : QStringLiteral("POSTED = 1");
    RunGuarded([&] {
        TIBTransaction t;
        t.SetDefaultDatabase(FDatabase);
        t.StartTransaction();
        TIBSQL q;
        q.SetDatabase(FDatabase);
        q.SetTransaction(&t);
        // Suppose the ids of this kind are 5, 8 and 12. Next from 8 finds 12; Next from 12 finds
        // nothing, gets 0 through coalesce, and ends in a new document. Previous from 8 finds 5,
        // and from a new or dropped document it finds 12, the highest.
        int target = -1;
        if (next)
            target = current < 0 ? 0
                                 : SelectInteger(q, QStringLiteral("select coalesce(min(APINVOICEID), 0) from APINV where "
                                                                   "APINVOICEID > ? and ") + kind,
                                                 {current});
        else if (dropping || current < 0)
            target = SelectInteger(q, QStringLiteral("select coalesce(max(APINVOICEID), 0) from APINV where ") + kind);
        else {
            target = SelectInteger(q, QStringLiteral("select coalesce(max(APINVOICEID), 0) from APINV where "
                                                     "APINVOICEID < ? and ") + kind,
                                   {current});
            // With nothing before the current document the query gives 0, and the current id is
            // used again: Previous from 5 reloads 5 and does not start a new document.
            if (target <= 0)
                target = current;
        }
        // The search has its own short transaction, which is finished before the module loads the
        // document found.
        t.Commit();
        // Zero stands for "none found" in the search, whereas OpenInvoice expects -1 for a new
        // document.
        FModule->OpenInvoice(target > 0 ? target : -1);
    });
    FLayoutTemplate = -1;
    ShowHeader();
    edtVendNo->setFocus();
}

void TfrmAPInvoice::RegisterNumberEdits()
{
    // Only the form number is registered as a restricted edit here; the invoice number, a separate
    // field, is not.
    AddRestrictedEdit(editSeqNo);
}
