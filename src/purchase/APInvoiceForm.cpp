#include "purchase/APInvoiceForm.h"

#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityDialog.h"
#include "core/UtilityLookup.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "inventory/DocumentPrint.h"
#include "inventory/InventoryWindowParts.h"
#include "inventory/ItemSearchForm.h"
#include "purchase/APInvoiceDM.h"
#include "ui/DocumentGridTemplate.h"
#include "data/DataSource.h"
#include "data/MemTable.h"
#include "ui/ExchangeRateForm.h"
#include "ui/EntryLookups.h"
#include "purchase/ExpensesOfBillForm.h"
#include "purchase/PurchaseLineSearch.h"
#include "core/PurchaseText.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "purchase/PurchaseFooterInfo.h"
#include "core/CommonText.h"
#include "ui/ShowPage.h"
#include "ui/EntryButtons.h"
#include "ui/FlowLayout.h"
#include "ui/ListWindowLayout.h"
#include "ui/EntryShortcuts.h"
#include "ui/NamedControls.h"
#include "ui/NvLanguage.h"
#include "ui/SaveKey.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/IconTheme.h"
#include "ui/TypedAmount.h"
#include "ui/ChoiceButton.h"
#include "ui/DocumentGridDelegate.h"
#include "ui/SearchForms.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>

#include <algorithm>
#include <map>
#include <vector>

using namespace ProjectResourceString;

namespace {

// The cell editors of text columns take no more than the invoice keeps of them; the unit is
// chosen among the item's units, the tax cell takes the company's tax letters and the discount
// cell a discount formula. Shift+Tab out of the grid's first cell leaves the grid backwards.
class APInvoiceTextLengths : public TDocumentGridDelegate {
public:
    APInvoiceTextLengths(QTableWidget* grid, std::map<int, int> lengths)
        : TDocumentGridDelegate(grid), FGrid(grid), FLengths(std::move(lengths))
    {
    }
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = TDocumentGridDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor); line && FLengths.count(index.column()))
            line->setMaxLength(FLengths.at(index.column()));
        return editor;
    }
    std::function<bool()> BacktabOut;

protected:
    bool eventFilter(QObject* editor, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Backtab && BacktabOut &&
            IsFirstGridCell(FGrid)) {
            if (auto* widget = qobject_cast<QWidget*>(editor)) {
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
    std::map<int, int> FLengths;
};

QTableWidget* NewAPInvoiceGrid(QWidget* parent, const char* name, int columns)
{
    QTableWidget* grid = TfrmActivity::NewLineGrid(parent, name, 0, columns);
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

QTableWidgetItem* APInvoiceCell(const QString& text, bool editable, bool right)
{
    auto* item = new QTableWidgetItem(text);
    if (!editable)
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    if (right)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

} // namespace

int TfrmAPInvoice::TemplateSeq(int column)
{
    // The template's item section: item 0, description 1, quantity 2, unit price 3, discount 4,
    // tax 5, amount 6; the other columns are the window's own.
    // The ten custom fields are its entries 7 to 16.
    static const int seqs[ColReserved1] = {0, 2, -1, 1, 3, 4, 5, 6, -1, -1, -1, -1, -1, -1};
    if (column >= ColReserved1 && column < ColReserved1 + 10)
        return 7 + column - ColReserved1;
    return column >= 0 && column < ColReserved1 ? seqs[column] : -1;
}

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
    BuildControls();
    LanguageForm1 = new TLanguageForm(this);
    LanguageForm1->setObjectName(QStringLiteral("LanguageForm1"));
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
    dm.OnSetCaptionForm = [this](const QString&) {
        const QString kind = FReceiveItem ? Text("RICaption", "Receive Item") : Text("PICaption", "Purchase Invoice");
        setWindowTitle(FModule->IsNewDocument()
                           ? (FReceiveItem ? Text("NewRICaption", "New Receive Item")
                                           : Text("NewPICaption", "New Purchase Invoice"))
                           : kind + QLatin1Char(' ') + FModule->Header().SequenceNo);
    };
    dm.OnDBGrid2Focus = [this](const QString& field) { FocusItemGridAt(field); };
    dm.OnFocusActiveGrid = [this] {
        if (PageControl1->currentWidget() == tsExpenses)
            DBGrid1->setFocus(Qt::OtherFocusReason);
        else
            FocusItemGridAt(QString());
    };
    dm.OnWarehouseError = [this] {
        cboWarehouse->setVisible(true);
        cboWarehouse->setFocus(Qt::OtherFocusReason);
    };
    // The rate is asked once the vendor's rules have run and the window is idle again.
    dm.OnShowRateDialog = [this](const QString& currency) {
        QMetaObject::invokeMethod(
            this, [this, currency] {
                if (Closing() || FReceiveItem || !FModule->Header().IsInvoice)
                    return;
                Currency rate = FModule->Header().Rate;
                if (AskExchangeRate(currency, rate) && rate != FModule->Header().Rate)
                    ApplyShowingHeader([&] { FModule->SetRate(rate); });
            },
            Qt::QueuedConnection);
    };
    dm.OnConfirmNumberChange = [](const QString& oldNumber, const QString& newNumber) {
        return MessageDlg(Format(MSG_CONFIRM_NUMBERCHANGE.Text(), {oldNumber, newNumber}), TMsgDlgType::mtConfirmation,
                          mbYes | mbNo) == mrYes;
    };
    LanguageForm1->LoadLanguage();
    const std::pair<QComboBox*, QString> newEntries[] = {{cboVendor, Text("NewVendor", "<New Vendor>")},
                                                         {cboShipVend, Text("NewVendor", "<New Vendor>")},
                                                         {cboTerms, Text("NewTerm", "<New Term>")},
                                                         {cboWarehouse, Text("NewWarehouse", "<New Warehouse>")},
                                                         {cboShipVia, Text("NewShipment", "<New Shipment>")}};
    for (const auto& [box, text] : newEntries)
        static_cast<TNewEntryCombo*>(box)->NewEntryText = text;
    if (receiveItem) {
        lblItemOnly->setText(Text("RICaption", "Receive Item"));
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
    dm.ConnectDatabase();
    FillLookups();
    dm.OpenInvoice(apInvoiceID);
    if (apInvoiceID < 0 && !receiveItem && vendorID > 0 && recvItemID > 0)
        RunGuarded([&] {
            FModule->SetVendorID(vendorID);
            FModule->CopyReceiveItem(recvItemID);
        });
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
    for (QWidget* w : findChildren<QWidget*>())
        w->blockSignals(true);
    LanguageForm1->ReleaseLanguage();
}

QString TfrmAPInvoice::Text(const char* key, const char* english) const
{
    return LanguageForm1 ? LanguageForm1->LanguageText(QString::fromLatin1(key), QString::fromLatin1(english))
                         : QString::fromLatin1(english);
}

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
    editInvoiceAmount->setFocusPolicy(Qt::ClickFocus);
    header->addWidget(editInvoiceAmount, 4, 5);
    header->setColumnStretch(1, 1);
    editInvoiceNo->setMinimumWidth(130);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    tsItems = new QWidget(PageControl1);
    tsItems->setObjectName(QStringLiteral("tsItems"));
    DBGrid2 = NewAPInvoiceGrid(tsItems, "DBGrid2", ItemColCount);
    std::map<int, int> itemLengths{{ColDescription, 60}};
    for (int k = 0; k < 10; ++k)
        itemLengths[ColReserved1 + k] = 80;
    auto* itemCells = new APInvoiceTextLengths(DBGrid2, itemLengths);
    itemCells->ChoiceColumn = ColUnit;
    itemCells->Choices = [this](int row) {
        return row < FModule->LineCount() ? ItemUnits(FDatabase, FModule->Line(row).ItemNo) : QStringList();
    };
    itemCells->TaxColumn = ColTax;
    itemCells->TaxLetters = ReadCompany(FDatabase, [](TIBSQL& q) { return GetAllTaxCodes(q); });
    itemCells->DiscountColumn = ColDiscount;
    itemCells->KeyFilter = this;
    itemCells->BacktabOut = [this] { return LeaveGridBackwards(DBGrid2); };
    DBGrid2->setItemDelegate(itemCells);
    const int itemWidths[ColReserved1] = {90, 60, 55, 180, 100, 60, 40, 110, 80, 80, 100, 40, 80, 80};
    for (int c = 0; c < ItemColCount; ++c)
        DBGrid2->setColumnWidth(c, c < ColReserved1 ? itemWidths[c] : 90);
    (new QVBoxLayout(tsItems))->addWidget(DBGrid2);
    PageControl1->addTab(tsItems, QStringLiteral("Items"));

    tsExpenses = new QWidget(PageControl1);
    tsExpenses->setObjectName(QStringLiteral("tsExpenses"));
    DBGrid1 = NewAPInvoiceGrid(tsExpenses, "DBGrid1", ExpColCount);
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
    dbgDPUsed = NewAPInvoiceGrid(tsUseDP, "dbgDPUsed", DPColCount);
    dbgDPUsed->setEditTriggers(QAbstractItemView::NoEditTriggers);
    (new QVBoxLayout(tsUseDP))->addWidget(dbgDPUsed);
    PageControl1->addTab(tsUseDP, QStringLiteral("Down Payment"));
    // Entered, the item and expense grids stand at their first column; left, each grid goes back
    // to its first line and first column.
    for (QTableWidget* grid : {DBGrid2, DBGrid1})
        StartGridAtFirstColumnWhenEntered(grid);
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
    mnuPreview = print.Choices.at(0);
    mnuPrinter = print.Choices.at(1);
    btnMakeInvoice = new QPushButton(QStringLiteral("Make &Invoice"), this);
    btnMakeInvoice->setObjectName(QStringLiteral("btnMakeInvoice"));
    // The invoice paid: what it owes, or (a fiscal payment) what it owes in the fiscal currency.
    const TChoiceButton payment = NewChoiceButton(this, QStringLiteral("ProceedInvoiceButton"), QStringLiteral("wallet-open"),
                                                  {{"mnuPurchasePayment", "Purchase Payment"}, {"mnuFiscalPayment", "Fiscal Payment"}},
                                                  [this](int choice) { PayInvoice(choice == 1); });
    ProceedInvoiceButton = payment.Button;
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
    main->addWidget(PageControl1, 1);
    main->addLayout(footer);
    main->addLayout(buttons);

    for (QWidget* w : std::initializer_list<QWidget*>{DBGrid1, DBGrid2, cboVendor, cboWarehouse, cboShipVend,
                                                       editInvoiceNo, edtDiskPersen, edtDiskon, editRate, editFiscalRate,
                                                       edtPayment, cboTerms, cboFOB, cboShipVia, editInvTax1, editInvTax2,
                                                       edtVendNo, editInvoiceAmount, dbgDPUsed, edtFreight, cboFreightAccount})
        w->installEventFilter(this);

    connect(cboVendor, &QComboBox::activated, this, [this](int) { VendorChosen(); });
    connect(edtVendNo, &QLineEdit::editingFinished, this, [this] { VendorNoEntered(); });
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
    connect(cboFreightAccount, &QComboBox::activated, this, [this](int) {
        ApplyShowingHeader([&] { FModule->SetFreight(FModule->Header().Freight, cboFreightAccount->currentData().toString()); });
    });
    // The total follows the freight as it is typed; the amount is taken when the field is left.
    connect(edtFreight, &QLineEdit::textEdited, this, [this](const QString& text) { FreightTyped(text); });
    connect(cboAPAccount, &QComboBox::activated, this, [this](int) {
        ApplyShowingHeader([&] { FModule->SetAPAccount(cboAPAccount->currentData().toString()); });
    });
    for (QLineEdit* e : {editInvoiceNo, editSeqNo, editDescription, edtDiskPersen, edtDiskon, editRate, editFiscalRate,
                         edtPayment, editInvTax1, editInvTax2, edtFreight})
        connect(e, &QLineEdit::editingFinished, this, [this, e] { ApplyField(e); });
    for (TDateEdit* d : {editInvoiceDate, editShipDate, edtTaxDate})
        connect(d, &QLineEdit::editingFinished, this, [this, d] { ApplyField(d); });
    connect(cboVendorTaxable, &QCheckBox::clicked, this, [this](bool checked) {
        ApplyShowingHeader([&] { FModule->SetInvoiceIsTaxable(checked); });
    });
    connect(cboInclusiveTax, &QCheckBox::clicked, this, [this](bool checked) {
        ApplyShowingHeader([&] { FModule->SetInclusiveTax(checked); });
    });
    // Showing the items or the expenses puts the clerk into their grid.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int) {
        QWidget* page = PageControl1->currentWidget();
        QTableWidget* grid = page == tsItems ? DBGrid2 : page == tsExpenses ? DBGrid1 : nullptr;
        if (!grid || FFilling || !isVisible())
            return;
        grid->setFocus(Qt::OtherFocusReason);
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
            const int lines = items ? FModule->LineCount() : FModule->ExpenseCount();
            if (lines == 0 || oldRow < lines)
                return;
            const auto empty = [grid, oldRow](int c) {
                const QTableWidgetItem* cell = grid->item(oldRow, c);
                return !cell || cell->text().trimmed().isEmpty();
            };
            if (!(items ? empty(ColItem) && empty(ColQuantity) : empty(ExpAccount) && empty(ExpAmount)))
                return;
            QMetaObject::invokeMethod(this, [grid] { LeaveGridForwards(grid); }, Qt::QueuedConnection);
        });
    connect(DBGrid2, &QTableWidget::cellChanged, this, [this](int r, int c) { ItemCellChanged(r, c); });
    connect(DBGrid1, &QTableWidget::cellChanged, this, [this](int r, int c) { ExpenseCellChanged(r, c); });
    connect(DBGrid2, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        if (column == ColItem)
            SearchItem();
        else if (IsSearchCell(true, column))
            SearchLineCell(DBGrid2, row, column);
        else if ((column == ColPO || column == ColRI) && row < FModule->LineCount())
            OpenSourceOf(row, column);
    });
    // A down payment used opens its down-payment invoice from its number, and its order from the order's.
    connect(dbgDPUsed, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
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
    const TBusyCommand busy(this);
    const bool dropping = !next && FModule->Header().VendorID <= 0;
    if (dropping)
        RunGuarded([&] { FModule->Cancel(); });
    else {
        Save();
        if (FModule->IsModified())
            return;
    }
    const int current = FModule->IsNewDocument() ? -1 : FModule->Header().APInvoiceID;
    const QString kind = FReceiveItem ? QStringLiteral("POSTED = 0") : QStringLiteral("POSTED = 1");
    RunGuarded([&] {
        TIBTransaction t;
        t.SetDefaultDatabase(FDatabase);
        t.StartTransaction();
        TIBSQL q;
        q.SetDatabase(FDatabase);
        q.SetTransaction(&t);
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
            if (target <= 0)
                target = current;
        }
        t.Commit();
        FModule->OpenInvoice(target > 0 ? target : -1);
    });
    FLayoutTemplate = -1;
    ShowHeader();
    edtVendNo->setFocus();
}

// The vendors, warehouses, bank accounts and the accounts' names the window offers.
void TfrmAPInvoice::FillLookups()
{
    const bool filling = FFilling;
    FFilling = true;
    for (QComboBox* box : {cboVendor, cboShipVend, cboWarehouse, cboTerms, cboShipVia, cboFOB, cboBank})
        box->clear();
    TIBTransaction t;
    t.SetDefaultDatabase(FDatabase);
    t.StartTransaction();
    TIBSQL q;
    q.SetDatabase(FDatabase);
    q.SetTransaction(&t);
    cboVendor->addItem(QString(), 0);
    cboShipVend->addItem(QString(), 0);
    ExecSQLValues(q, QStringLiteral("select ID, PERSONNO, NAME from PERSONDATA where PERSONTYPE = 1 and "
                                    "coalesce(SUSPENDED, 0) = 0 order by NAME"),
                  {});
    for (; !q.Eof(); q.Next()) {
        const QString shown = q.Fields(1).AsString() + QStringLiteral(" - ") + q.Fields(2).AsString();
        cboVendor->addItem(shown, q.Fields(0).AsInteger());
        cboShipVend->addItem(shown, q.Fields(0).AsInteger());
    }
    q.Close();
    cboWarehouse->addItem(QString(), -1); // none: warehouse 0 is the one a company is made with
    ExecSQLValues(q, QStringLiteral("select WAREHOUSEID, NAME from WAREHS where coalesce(SUSPENDED, 0) = 0 order by NAME"), {});
    for (; !q.Eof(); q.Next())
        cboWarehouse->addItem(q.Fields(1).AsString(), q.Fields(0).AsInteger());
    q.Close();
    // Cash and bank accounts of the home currency pay with the invoice.
    cboTerms->addItem(QString(), 0);
    ExecSQLValues(q, QStringLiteral("select TERMID, TERMNAME from TERMOPMT order by TERMNAME"), {});
    for (; !q.Eof(); q.Next())
        cboTerms->addItem(q.Fields(1).AsString(), q.Fields(0).AsInteger());
    q.Close();
    cboShipVia->addItem(QString(), 0);
    ExecSQLValues(q, QStringLiteral("select SHIPID, NAME from SHIPMENT order by NAME"), {});
    for (; !q.Eof(); q.Next())
        cboShipVia->addItem(q.Fields(1).AsString(), q.Fields(0).AsInteger());
    q.Close();
    // FOB is stored as the English words; the list shows them in the window's language.
    cboFOB->addItem(QString(), QString());
    cboFOB->addItem(Text("ShippingPoint", "Shipping Point"), QStringLiteral("Shipping Point"));
    cboFOB->addItem(Text("Destination", "Destination"), QStringLiteral("Destination"));
    cboBank->addItem(QString(), QString());
    ExecSQLValues(q, QStringLiteral("select g.GLACCOUNT, g.ACCOUNTNAME from GLACCNT g where g.ACCOUNTTYPE = 7 and "
                                    "coalesce(g.SUSPENDED, 0) = 0 and not exists (select 1 from GLACCNT c where "
                                    "c.PARENTACCOUNT = g.GLACCOUNT) order by g.ACCOUNTNAME"),
                  {});
    for (; !q.Eof(); q.Next())
        cboBank->addItem(q.Fields(1).AsString(), q.Fields(0).AsString());
    q.Close();
    t.Commit();
    FFilling = filling;
}

Currency TfrmAPInvoice::ParseAmount(const QString& text) const
{
    return ParseTypedAmount(text);
}


QString TfrmAPInvoice::AccountName(const QString& account) const
{
    if (account.isEmpty())
        return QString();
    TIBTransaction t;
    t.SetDefaultDatabase(FDatabase);
    t.StartTransaction();
    TIBSQL q;
    q.SetDatabase(FDatabase);
    q.SetTransaction(&t);
    const QString name = SelectText(q, QStringLiteral("select ACCOUNTNAME from GLACCNT where GLACCOUNT = ?"), {account});
    t.Commit();
    return name;
}

bool TfrmAPInvoice::HasRight(const char* column) const
{
    TIBTransaction t;
    t.SetDefaultDatabase(FDatabase);
    t.StartTransaction();
    TIBSQL q;
    q.SetDatabase(FDatabase);
    q.SetTransaction(&t);
    const int right = SelectInteger(
        q, QStringLiteral("select coalesce(max(%1), 0) from USERS where USERID = ?").arg(QLatin1String(column)), {FUserID});
    t.Commit();
    return right == 1;
}

void TfrmAPInvoice::VendorChosen()
{
    if (NewRecordPicked(cboVendor, PendingVendor))
        return;
    const int id = cboVendor->currentData().toInt();
    if (id == FModule->Header().VendorID)
        return;
    if (!RunGuarded([&] { FModule->SetVendorID(id); }))
        cboVendor->setCurrentIndex(std::max(0, cboVendor->findData(FModule->Header().VendorID)));
    ShowHeader();
}

// The vendor by its number: an unknown number is refused and the box shows the document's own.
bool TfrmAPInvoice::VendorNoEntered()
{
    if (FApplying || FFilling)
        return true;
    const QString number = edtVendNo->text().trimmed();
    if (number.isEmpty()) {
        ShowHeader();
        return true;
    }
    const int id = IDOfNumber(FDatabase,
                              QStringLiteral("select coalesce(max(ID), 0) from PERSONDATA where PERSONTYPE = 1 and "
                                             "upper(PERSONNO) = upper(?)"),
                              number);
    if (id == FModule->Header().VendorID)
        return true;
    return ApplyShowingHeader([&] {
        if (id <= 0)
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(),
                                   {STR_VENDNO.Text() + QStringLiteral(" '") + number + QLatin1Char('\'')}));
        FModule->SetVendorID(id);
    });
}

// What the mode shows: the expenses and down payments, rates, payment and recalculation belong
// to a purchase invoice; making an invoice to a receive item.
void TfrmAPInvoice::UpdateModeControls()
{
    const bool invoice = !FReceiveItem;
    PageControl1->setTabVisible(PageControl1->indexOf(tsExpenses), invoice);
    PageControl1->setTabVisible(PageControl1->indexOf(tsUseDP), invoice);
    btnCalc->setVisible(invoice);
    lblFooter->setVisible(invoice);
    ProceedInvoiceButton->setVisible(invoice);
    RecurringButton->setVisible(invoice);
    mnuSelectRI->setVisible(invoice);
    mnuSelectDP->setVisible(invoice);
    btnMakeInvoice->setVisible(!invoice);
    btnMakeInvoice->setEnabled(!invoice && HasRight("PURCHASEC"));
    // Printing needs the right to create or edit the kind; going back, to view or edit it.
    btnPreview->setEnabled(FActionsEnabled && (invoice ? HasRight("PURCHASEC") || HasRight("PURCHASEE")
                                                       : HasRight("RECEIVEITEMC") || HasRight("RECEIVEITEME")));
    btnPrevious->setEnabled(FActionsEnabled && (invoice ? HasRight("PURCHASEV") || HasRight("PURCHASEE")
                                                        : HasRight("RECEIVEITEMV") || HasRight("RECEIVEITEME")));
    ShowCashPayment();
    ApplyColumnRules();
}

void TfrmAPInvoice::SetActionButtonsEnabled(bool enabled)
{
    FActionsEnabled = enabled;
    for (QWidget* button : std::initializer_list<QWidget*>{btnNext, btnPrevious, btnSave, btnNew, btnPreview, btnClose})
        button->setEnabled(enabled);
    // Preview and Previous come back as the clerk's rights allow.
    UpdateModeControls();
}

TfrmAPInvoice::TBusyCommand::TBusyCommand(TfrmAPInvoice* form) : FForm(form)
{
    if (FForm->FBusyCommands++ > 0)
        return;
    FForm->SetActionButtonsEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

TfrmAPInvoice::TBusyCommand::~TBusyCommand()
{
    if (--FForm->FBusyCommands > 0)
        return;
    QApplication::restoreOverrideCursor();
    FForm->SetActionButtonsEnabled(true);
}

void TfrmAPInvoice::FocusItemGridAt(const QString& field)
{
    static const std::pair<const char*, int> columns[] = {
        {"ITEMNO", ColItem},       {"QUANTITY", ColQuantity}, {"ITEMUNIT", ColUnit},     {"ITEMOVDESC", ColDescription},
        {"BRUTOUNITPRICE", ColPrice}, {"ITEMDISCPC", ColDiscount}, {"TAXCODES", ColTax}, {"DEPTNO", ColDept},
        {"PROJECTNO", ColProject}, {"NAME", ColWarehouse},     {"QTYCONTROL", ColQtyControl}};
    int column = -1;
    for (const auto& [name, c] : columns)
        if (field.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            column = c;
    PageControl1->setCurrentWidget(tsItems);
    DBGrid2->setFocus(Qt::OtherFocusReason);
    if (column < 0 || DBGrid2->isColumnHidden(column) || DBGrid2->rowCount() == 0)
        return;
    FSuppressItemColExit = true;
    DBGrid2->setCurrentCell(std::max(0, DBGrid2->currentRow()), column);
    FSuppressItemColExit = false;
}

// The cash paid shows where the invoice was paid out of a bank with it.
void TfrmAPInvoice::ShowCashPayment()
{
    const TAPInvoiceHeader& h = FModule->Header();
    const bool shown = !FReceiveItem && !h.PaidFrom.isEmpty() && h.Payment.Raw() != 0;
    lblPayment->setVisible(shown);
    cboBank->setVisible(shown);
    edtPayment->setVisible(shown);
}

void TfrmAPInvoice::ApplyColumnRules()
{
    const TPreferenceData* p = GetPreferenceData();
    // Without the company's preferences read the window shows what it can.
    const auto on = [p](bool TPreferenceData::*flag) { return !p || p->*flag; };
    QHeaderView* h = DBGrid2->horizontalHeader();
    const int count = DBGrid2->columnCount();
    const auto place = [&](int column, int at) { h->moveSection(h->visualIndex(column), std::clamp(at, 0, count - 1)); };
    // The unit always follows the quantity; the window's own columns end the grid in this order.
    place(ColUnit, h->visualIndex(ColQuantity) + (h->visualIndex(ColUnit) < h->visualIndex(ColQuantity) ? 0 : 1));
    // From the last place back, so that each move leaves the places taken before it.
    place(ColRI, count - 1);
    place(ColPO, count - 2);
    place(ColSN, count - 3);
    place(ColQtyUsed, count - 4);
    place(ColWarehouse, count - 5);
    place(ColProject, count - 6);
    place(ColDept, count - 7);
    place(ColQtyControl, count - 8);
    DBGrid2->setColumnHidden(ColUnit, !on(&TPreferenceData::MultiUnit));
    DBGrid2->setColumnHidden(ColQtyControl, !(p && p->ControlQtyMeasurement));
    DBGrid2->setColumnHidden(ColDept, !on(&TPreferenceData::MultiDepartment));
    DBGrid2->setColumnHidden(ColProject, !on(&TPreferenceData::MultiProject));
    // Only stock taken in at the header's warehouse shows it there.
    DBGrid2->setColumnHidden(ColWarehouse, !(p && p->MultiWarehouse && p->WarehousePerItem));
    DBGrid2->setColumnHidden(ColSN, !FTemplateShowsSN.value_or(on(&TPreferenceData::UseSerialNumber)));
    DBGrid2->setColumnHidden(ColJob, true);
    // What bills took of a line belongs to a receive item.
    DBGrid2->setColumnHidden(ColQtyUsed, !FReceiveItem);
    DBGrid1->setColumnHidden(ExpDept, !on(&TPreferenceData::MultiDepartment));
    DBGrid1->setColumnHidden(ExpProject, !on(&TPreferenceData::MultiProject));
}

// The header's captions and the item grid's columns as the document's printed-form template
// lays them out; entries the template does not list keep the window's own.
void TfrmAPInvoice::ApplyTemplateLayout()
{
    const int templateID = FModule->Header().TemplateID;
    if (templateID == FLayoutTemplate)
        return;
    FLayoutTemplate = templateID;
    const char* const titles[ItemColCount][2] = {
        {"ITEMNO", "Item"},          {"QUANTITY", "Qty"},        {"ITEMUNIT", "Unit"},    {"ITEMOVDESC", "Description"},
        {"BRUTOUNITPRICE", "Unit Price"}, {"ITEMDISCPC", "Disc %"}, {"TAXCODES", "Tax"},     {"ExtAmount", "Amount"},
        {"DEPTNO", "Dept."},         {"PROJECTNO", "Project "},  {"NAME", "Warehouse"},   {"SN", "SN"},
        {"PONO", "PO No."},          {"RINO", "RI No."},
        {"ITEMRESERVED1", "Reserved 1"}, {"ITEMRESERVED2", "Reserved 2"}, {"ITEMRESERVED3", "Reserved 3"},
        {"ITEMRESERVED4", "Reserved 4"}, {"ITEMRESERVED5", "Reserved 5"}, {"ITEMRESERVED6", "Reserved 6"},
        {"ITEMRESERVED7", "Reserved 7"}, {"ITEMRESERVED8", "Reserved 8"}, {"ITEMRESERVED9", "Reserved 9"},
        {"ITEMRESERVED10", "Reserved 10"}, {"QTYCONTROL", "Control Qty"}, {"DESCRIPTION", "Job"},
        {"QTYUSED", "Bill Qty"}};
    const QStringList headers = GridTitles("DBGrid2", titles);
    std::vector<int> seqs;
    for (int c = 0; c < ItemColCount; ++c)
        seqs.push_back(TemplateSeq(c));
    // The custom fields show where the template shows them.
    ApplyDocumentGridTemplate(DBGrid2, FDatabase, templateID, seqs, headers, ColReserved1);
    for (int c = ColQtyControl; c < ItemColCount; ++c)
        DBGrid2->setColumnHidden(c, false);
    ApplyColumnRules();
    const char* const expenseTitles[ExpColCount][2] = {
        {"GLACCOUNT", "Account"}, {"ACCOUNTNAME", "Account Name"}, {"GLAMOUNT", "Amount"},          {"DEPTNO", "Department"},
        {"PROJECTNO", "Project"}, {"DESCRIPTION", "Notes"},        {"ALLOCTOITEMCOST", "Apply to Items"},
        {"CHARGETOVENDOR", "To Othr Vndr"}};
    const QStringList expenseHeaders = GridTitles("DBGrid1", expenseTitles);
    // The expense lines' section of the template: account 1, its name 2, amount 3, notes 4,
    // department 5, project 6; the two marks always end the grid, and the department and project
    // follow the company's preferences.
    ApplyDocumentGridTemplate(DBGrid1, FDatabase, templateID, {1, 2, 3, 5, 6, 4, -1, -1}, expenseHeaders, -1, 6);
    for (const int c : {ExpAlloc, ExpCharge}) {
        DBGrid1->horizontalHeader()->moveSection(DBGrid1->horizontalHeader()->visualIndex(c), ExpColCount - 1);
        DBGrid1->setColumnHidden(c, false);
    }
    // The serial numbers' column: the template's entry of the kind (28 a receive item, 29 a
    // purchase invoice) when it lists one.
    FTemplateShowsSN.reset();
    if (templateID > 0)
        ReadCompany(FDatabase, [&](TIBSQL& q) {
            ExecSQLValues(q, QStringLiteral("select coalesce(SCREEN, 0) from TEMPLDET where TEMPLATEID = ? and SECTION = 2 "
                                            "and SEQ = ?"),
                          {templateID, FReceiveItem ? 28 : 29});
            if (!q.Eof())
                FTemplateShowsSN = q.Fields(0).AsInteger() == 1;
            return 0;
        });
    ApplyColumnRules();
    const char* const dpTitles[DPColCount][2] = {{"ITEMOVDESC", "Description"}, {"TAXCODES", "Tax"},
                                                 {"BRUTOUNITPRICE", "Total DP"},  {"INVOICENO", "Invoice No"},
                                                 {"PONO", "PO No"},               {"sInclusiveTax", "Inclusive Tax"}};
    const QStringList dpHeaders = GridTitles("dbgDPUsed", dpTitles);
    dbgDPUsed->setHorizontalHeaderLabels(dpHeaders);
    FitColumnsToTitles(dbgDPUsed, dpHeaders, DPColCount - 1);
    // The header's and footer's captions and what they show, as the template names them.
    // Each entry the template lists names the label it captions and the controls it shows or
    // hides with it (none: the caption only).
    struct Entry {
        int Section, Seq;
        const char* Label;
        std::vector<QWidget*> Shown;
    };
    const auto labelNamed = [this](const char* name) { return findChild<QLabel*>(QString::fromLatin1(name)); };
    const Entry entries[] = {
        {0, 0, "lblItemOnly", {lblItemOnly}},
        {0, 1, "lblVendor", {labelNamed("lblVendor"), cboVendor}},
        {0, 2, nullptr, {}},
        {0, 3, "lblInvoiceNo", {labelNamed("lblInvoiceNo"), editInvoiceNo}},
        {0, 4, "lblInvoiceDate", {labelNamed("lblInvoiceDate"), editInvoiceDate}},
        {0, 5, nullptr, {}},
        {0, 6, "lblFormNo", {labelNamed("lblFormNo"), editSeqNo}},
        {1, 0, "lblTerms", {labelNamed("lblTerms"), cboTerms}},
        {1, 1, "lblInvoiceAmount", {labelNamed("lblInvoiceAmount"), editInvoiceAmount}},
        {1, 2, "lblFOB", {labelNamed("lblFOB"), cboFOB}},
        {1, 3, "lblShipVia", {labelNamed("lblShipVia"), cboShipVia}},
        {1, 4, "lblShipDate", {labelNamed("lblShipDate"), editShipDate}},
        {1, 5, nullptr, {}},
        {1, 7, "lblFiscalRate", {}},
        {1, 8, "lblRate", {}},
        {3, 0, "lblTotalCaption", {labelNamed("lblTotalCaption"), lblTotItemExpense}},
        {3, 1, "lblDiscount", {labelNamed("lblDiscount"), edtDiskPersen, edtDiskon}},
        {3, 2, nullptr, {lblTax1, txtTax1}},
        {3, 3, nullptr, {lblTax2, txtTax2}},
        {3, 6, "txtTotal", {labelNamed("txtTotal"), lblTotInvoice}},
        {3, 15, "lblDescription", {labelNamed("lblDescription"), editDescription}},
    };
    std::map<std::pair<int, int>, std::pair<QString, bool>> listed;
    if (templateID > 0)
        ReadCompany(FDatabase, [&](TIBSQL& q) {
            // The labels are the template's printed labels (its default captions; a caption names
            // the entry in the template's editor).
            ExecSQLValues(q, QStringLiteral("select SECTION, SEQ, coalesce(nullif(trim(DEFAULTCAPTION), ''), CAPTION), "
                                            "coalesce(SCREEN, 1) from TEMPLDET where TEMPLATEID = ? and SECTION in (0, 1, 3)"),
                          {templateID});
            for (; !q.Eof(); q.Next())
                listed[{q.Fields(0).AsInteger(), q.Fields(1).AsInteger()}] = {
                    q.Fields(2).AsString().trimmed().remove(QLatin1Char('&')), q.Fields(3).AsInteger() == 1};
            return 0;
        });
    // The vendor's address shows only where the template shows it.
    if (const auto address = listed.find({0, 2}); address != listed.end())
        FShowVendorAddress = address->second.second;
    else if (templateID <= 0)
        FShowVendorAddress = false;
    ShowVendorAddress();
    for (const Entry& e : entries) {
        const auto found = listed.find({e.Section, e.Seq});
        // Entries the template does not list show as the window has them.
        const bool shown = found == listed.end() || found->second.second;
        for (QWidget* w : e.Shown)
            if (w)
                w->setVisible(shown);
        if (found == listed.end() || found->second.first.isEmpty())
            continue;
        const QString& caption = found->second.first;
        if (e.Label) {
            if (auto* l = labelNamed(e.Label))
                l->setText(caption);
        } else if (e.Section == 0 && e.Seq == 5) {
            cboVendorTaxable->setText(caption);
        } else if (e.Section == 1 && e.Seq == 5) {
            cboInclusiveTax->setText(caption);
        }
    }
}

// The vendor's address under its name: its street lines, then city, zip code, province and
// country, as the template asks for it.
void TfrmAPInvoice::ShowVendorAddress()
{
    const int vendorID = FModule->Header().VendorID;
    QStringList lines;
    if (vendorID > 0 && FShowVendorAddress)
        ReadCompany(FDatabase, [&](TIBSQL& q) {
            ExecSQLValues(q, QStringLiteral("select ADDRESSLINE1, ADDRESSLINE2, trim(coalesce(CITY, '') || ' ' || "
                                            "coalesce(ZIPCODE, '')), STATEPROV, COUNTRY from PERSONDATA where ID = ?"),
                          {vendorID});
            for (int k = 0; !q.Eof() && k < 5; ++k)
                if (const QString line = q.Fields(k).AsString().trimmed(); !line.isEmpty())
                    lines << line;
            return 0;
        });
    txtAddress->setText(lines.join(QLatin1Char('\n')));
    txtAddress->setVisible(vendorID > 0 && FShowVendorAddress);
}

// The leaf payable accounts of the vendor's currency; the combo is shown for a purchase invoice
// when there is a choice.
void TfrmAPInvoice::FillAPAccounts()
{
    const TAPInvoiceHeader& h = FModule->Header();
    cboAPAccount->clear();
    if (h.VendorID > 0)
        ReadCompany(FDatabase, [&](TIBSQL& q) {
            ExecSQLValues(q, QStringLiteral("select g.GLACCOUNT, g.ACCOUNTNAME from GLACCNT g where g.ACCOUNTTYPE = 13 and "
                                            "g.CURRENCYID = ? and (coalesce(g.SUSPENDED, 0) = 0 or g.GLACCOUNT = ?) and "
                                            "not exists (select 1 from GLACCNT c where c.PARENTACCOUNT = g.GLACCOUNT) "
                                            "order by g.GLACCOUNT"),
                          {h.CurrencyID, h.APAccount});
            for (; !q.Eof(); q.Next())
                cboAPAccount->addItem(q.Fields(0).AsString() + QStringLiteral(" - ") + q.Fields(1).AsString(),
                                      q.Fields(0).AsString());
            return 0;
        });
    cboAPAccount->setCurrentIndex(cboAPAccount->findData(h.APAccount));
    const bool choice = !FReceiveItem && cboAPAccount->count() > 1;
    lblAPAccount->setVisible(choice);
    cboAPAccount->setVisible(choice);
}

void TfrmAPInvoice::ShowFreight()
{
    const TAPInvoiceHeader& h = FModule->Header();
    cboFreightAccount->clear();
    cboFreightAccount->addItem(QString(), QString());
    if (!FReceiveItem)
        ReadCompany(FDatabase, [&](TIBSQL& q) {
            ExecSQLValues(q, QStringLiteral("select g.GLACCOUNT, g.ACCOUNTNAME from GLACCNT g where g.ACCOUNTTYPE not in (7, 8, 13) "
                                            "and (coalesce(g.SUSPENDED, 0) = 0 or g.GLACCOUNT = ?) and not exists (select 1 from "
                                            "GLACCNT c where c.PARENTACCOUNT = g.GLACCOUNT) and (g.CURRENCYID is null or "
                                            "g.CURRENCYID = (select first 1 DEFAULTCURRENCYID from COMPANY)) order by g.GLACCOUNT"),
                          {h.FreightAccount});
            for (; !q.Eof(); q.Next())
                cboFreightAccount->addItem(q.Fields(0).AsString() + QStringLiteral(" - ") + q.Fields(1).AsString(),
                                           q.Fields(0).AsString());
            return 0;
        });
    cboFreightAccount->setCurrentIndex(std::max(0, cboFreightAccount->findData(h.FreightAccount)));
    edtFreight->setText(Amount(h.Freight));
    lblFreight->setVisible(!FReceiveItem);
    edtFreight->setVisible(!FReceiveItem);
    const bool account = !FReceiveItem && (h.Freight.Raw() != 0 || !h.FreightAccount.isEmpty());
    lblFreightAccount->setVisible(account);
    cboFreightAccount->setVisible(account);
}

void TfrmAPInvoice::FreightTyped(const QString& text)
{
    if (FFilling || FReceiveItem)
        return;
    // What cannot be read yet (a stray letter) waits for the field to be left, which says why.
    Currency amount;
    bool tooFine = false;
    if (!text.trimmed().isEmpty() && !TryParseTypedAmount(text, amount, tooFine))
        return;
    if (amount == FModule->Header().Freight)
        return;
    RunGuarded([&] { FModule->SetFreight(amount, FModule->Header().FreightAccount); });
    ShowTotals();
    const bool account = amount.Raw() != 0 || !FModule->Header().FreightAccount.isEmpty();
    lblFreightAccount->setVisible(account);
    cboFreightAccount->setVisible(account);
}

// Another user changed the records of the header's lists: they are read again, and the header
// shows what the document holds (a value gone from its list emptied by the module).
void TfrmAPInvoice::LookupChanged(TdmAPInvoice::TLookup lookup)
{
    const bool filling = FFilling;
    if (lookup == TdmAPInvoice::TLookup::Templates)
        ApplyTemplateLayout();
    else
        FillLookups();
    FFilling = true;
    ShowHeaderLookups();
    FFilling = filling;
    ShowTotals();
}

// The header's look-up boxes show the document's values.
void TfrmAPInvoice::ShowHeaderLookups()
{
    const TAPInvoiceHeader& h = FModule->Header();
    cboTerms->setCurrentIndex(std::max(0, cboTerms->findData(h.TermsID)));
    cboShipVia->setCurrentIndex(std::max(0, cboShipVia->findData(h.ShipVia)));
    FillAPAccounts();
    ShowFreight();
    cboVendor->setCurrentIndex(std::max(0, cboVendor->findData(h.VendorID)));
    edtVendNo->setText(CodeOfID(FDatabase, "PERSONDATA", "PERSONNO", "ID", h.VendorID));
    lblVendorCurr->setText(CodeOfID(FDatabase, "CURRENCY", "CURRENCYNAME", "CURRENCYID", h.VendorID > 0 ? h.CurrencyID : 0));
    lblVendorCurr->setVisible(h.VendorID > 0);
    ShowVendorAddress();
    cboShipVend->setCurrentIndex(std::max(0, cboShipVend->findData(h.ChargedVendorID)));
    cboWarehouse->setCurrentIndex(cboWarehouse->findData(h.WarehouseID));
    cboBank->setCurrentIndex(std::max(0, cboBank->findData(h.PaidFrom)));
}

void TfrmAPInvoice::ShowHeader()
{
    FFilling = true;
    const TAPInvoiceHeader& h = FModule->Header();
    cboFOB->setCurrentIndex(std::max(0, cboFOB->findData(h.FOB)));
    if (h.ShipDate.Value() == 0)
        editShipDate->ClearDate();
    else
        editShipDate->SetDate(h.ShipDate);
    editInvTax1->setText(h.InvTaxNo1);
    editInvTax2->setText(h.InvTaxNo2);
    edtTaxDate->SetDate(h.TaxDate);
    ShowHeaderLookups();
    editInvoiceNo->setText(h.InvoiceNo);
    ShowSequenceNo();
    editInvoiceDate->SetDate(h.InvoiceDate);
    editDescription->setText(h.Description);
    cboVendorTaxable->setChecked(h.InvoiceIsTaxable);
    cboInclusiveTax->setChecked(h.InclusiveTax);
    cboInclusiveTax->setEnabled(h.InvoiceIsTaxable);
    editRate->setText(Amount(h.Rate));
    editFiscalRate->setText(Amount(h.FiscalRate));
    // Rates belong to an invoice of a vendor in another currency than the company's.
    bool foreign = false;
    if (h.VendorID > 0 && !FReceiveItem) {
        TIBTransaction t;
        t.SetDefaultDatabase(FDatabase);
        t.StartTransaction();
        TIBSQL q;
        q.SetDatabase(FDatabase);
        q.SetTransaction(&t);
        foreign = SelectInteger(q, QStringLiteral("select count(*) from COMPANY where DEFAULTCURRENCYID <> ?"),
                                {h.CurrencyID}) > 0;
        t.Commit();
    }
    for (const char* name : {"lblRate", "lblFiscalRate"})
        if (auto* l = findChild<QLabel*>(QString::fromLatin1(name)))
            l->setVisible(foreign);
    editRate->setVisible(foreign);
    editFiscalRate->setVisible(foreign);
    // A rate paid or returned at stays as it is.
    const bool rateFixed = !foreign || FModule->IsRateFixed();
    editRate->setReadOnly(rateFixed);
    editFiscalRate->setReadOnly(rateFixed);
    edtDiskPersen->setText(h.CashDiscPC);
    edtDiskon->setText(Amount(h.CashDiscount));
    edtPayment->setText(h.Payment.Raw() == 0 ? QString() : Amount(h.Payment));
    ShowCashPayment();
    btnExpensesofBill->setEnabled(!FReceiveItem && h.VendorID > 0);
    const bool relaid = h.TemplateID != FLayoutTemplate;
    ApplyTemplateLayout();
    const int itemRow = DBGrid2->currentRow(), itemColumn = DBGrid2->currentColumn();
    DBGrid2->setRowCount(0);
    for (int i = 0; i < FModule->LineCount(); ++i) {
        DBGrid2->insertRow(i);
        ShowItemLine(i);
    }
    const int expenseRow = DBGrid1->currentRow(), expenseColumn = DBGrid1->currentColumn();
    DBGrid1->setRowCount(0);
    for (int i = 0; i < FModule->ExpenseCount(); ++i) {
        DBGrid1->insertRow(i);
        ShowExpenseLine(i);
    }
    FFilling = false;
    EnsureEmptyRows();
    if (itemRow >= 0 && itemColumn >= 0)
        DBGrid2->setCurrentCell(std::min(itemRow, DBGrid2->rowCount() - 1), itemColumn);
    if (expenseRow >= 0 && expenseColumn >= 0)
        DBGrid1->setCurrentCell(std::min(expenseRow, DBGrid1->rowCount() - 1), expenseColumn);
    // Laid out anew by a template, both grids stand on their first column.
    if (relaid)
        for (QTableWidget* grid : {DBGrid2, DBGrid1})
            if (grid->rowCount() > 0)
                grid->setCurrentCell(std::max(0, grid->currentRow()), std::max(0, ::FirstShownGridColumn(grid)));
    // Another document loaded: a purchase invoice of expenses only opens on its expenses.
    if (FShownDocument != h.APInvoiceID) {
        FShownDocument = h.APInvoiceID;
        if (!FReceiveItem)
            PageControl1->setCurrentWidget(h.ExpenseAmount.Raw() > 0 && h.ItemAmount.Raw() == 0 ? tsExpenses : tsItems);
    }
    ShowDownPayments();
    FFooterReload = true;
    ShowTotals();
    UpdatePaidStamp();
    // A bill paid at once out of a bank takes no down payments.
    mnuSelectDP->setEnabled(FModule->Header().PaidFrom.isEmpty());
    if (FModule->OnSetCaptionForm)
        FModule->OnSetCaptionForm(QString());
}

void TfrmAPInvoice::ShowDownPayments()
{
    dbgDPUsed->setRowCount(0);
    const auto& dps = FModule->DownPayments();
    for (size_t i = 0; i < dps.size(); ++i) {
        dbgDPUsed->insertRow(int(i));
        const TAPDownPaymentUse& d = dps[i];
        // A whole down-payment invoice names no tax codes of its own: "T" when it was taxed.
        const QString tax = d.DPSeq > 0 ? d.TaxCodes : d.Taxable ? QStringLiteral("T") : QString();
        dbgDPUsed->setItem(int(i), DPDescription, APInvoiceCell(d.Description, false, false));
        dbgDPUsed->setItem(int(i), DPTax, APInvoiceCell(tax, false, false));
        dbgDPUsed->setItem(int(i), DPTotal, APInvoiceCell(Amount(d.Amount), false, true));
        dbgDPUsed->setItem(int(i), DPInvoiceNo, APInvoiceCell(d.InvoiceNo, false, false));
        dbgDPUsed->setItem(int(i), DPPONo,
                           APInvoiceCell(d.POID > 0 ? CodeOfID(FDatabase, "PO", "PONO", "POID", d.POID) : QString(), false, false));
        QTableWidgetItem* inclusive = APInvoiceCell(QString(), false, false);
        inclusive->setFlags(inclusive->flags() & ~Qt::ItemIsUserCheckable);
        inclusive->setCheckState(d.InclusiveTax ? Qt::Checked : Qt::Unchecked);
        dbgDPUsed->setItem(int(i), DPInclusive, inclusive);
    }
}

void TfrmAPInvoice::ShowTotals()
{
    const TAPInvoiceHeader& h = FModule->Header();
    // A receipt of goods keeps its taxes for its bill, which owes them: it shows none.
    const bool taxed = h.InvoiceIsTaxable && !FReceiveItem;
    const bool tax1 = !h.Tax1Code.isEmpty() && taxed, tax2 = !h.Tax2Code.isEmpty() && taxed;
    const auto taxName = [this](int taxID) {
        if (taxID <= 0)
            return QString();
        TIBTransaction t;
        t.SetDefaultDatabase(FDatabase);
        t.StartTransaction();
        TIBSQL q;
        q.SetDatabase(FDatabase);
        q.SetTransaction(&t);
        const QString name = SelectText(q, QStringLiteral("select coalesce(nullif(trim(TAXDESCRIPTION), ''), TAXNAME, TAXCODE) from "
                                                           "TAX where TAXID = ?"),
                                       {taxID});
        t.Commit();
        return name;
    };
    ShowTotalFigures({{.Value = lblTotItemExpense, .Amount = h.ItemAmount + h.ExpenseAmount - h.ChargedExpenses},
                      {.Value = txtTax1, .Amount = h.Tax1DocAmount, .Shown = tax1, .Caption = lblTax1,
                       .CaptionText = tax1 ? taxName(h.Tax1ID) + QStringLiteral(" : ") : QString()},
                      {.Value = txtTax2, .Amount = h.Tax2DocAmount, .Shown = tax2, .Caption = lblTax2,
                       .CaptionText = tax2 ? taxName(h.Tax2ID) + QStringLiteral(" : ") : QString()},
                      {.Value = lblTotInvoice, .Amount = h.InvoiceAmount},
                      {.Value = editInvoiceAmount, .Amount = h.InvoiceAmount},
                      {.Value = edtDiskon, .Amount = h.CashDiscount}},
                     THiddenFigure::Blank);
    // The vendor's tax invoice belongs to an invoice that is taxed.
    for (QWidget* w : std::initializer_list<QWidget*>{lblInvTax, editInvTax1, editInvTax2, edtTaxDate})
        w->setVisible(tax1 || tax2);
    // The pages' captions: the line counter, and the amounts on a purchase invoice.
    ShowLineCounter(PageControl1, PageControl1->indexOf(tsItems), std::max(0, DBGrid2->currentRow()) + 1,
                    FModule->LineCount(),
                    Text("ItemsTab", "Items") + (FReceiveItem ? QString() : QStringLiteral(" | ") + ShownAmount(h.ItemAmount, true)),
                    false);
    PageControl1->setTabText(PageControl1->indexOf(tsExpenses),
                             Text("ExpenseTab", "&Expense") + QStringLiteral("   ") +
                                 ShownAmount(h.ExpenseAmount, true));
    PageControl1->setTabText(PageControl1->indexOf(tsUseDP),
                             Text("DPTab", "Down Payment") + QStringLiteral("   ") +
                                 ShownAmount(h.DownPaymentUsed, true));
    // What became of a stored bill (read again whenever the bill is shown anew), then the term
    // discount its total would earn. A receipt of goods has no footer.
    if (!FReceiveItem) {
        lblFooter->setText(FFooter->FooterText(FFooterReload));
        FFooterReload = false;
    }
}

void TfrmAPInvoice::ShowItemLine(int row)
{
    const bool filling = FFilling;
    FFilling = true;
    const TAPInvoiceLine& l = FModule->Line(row);
    QString po, ri;
    if (l.POID > 0)
        po = CodeOfID(FDatabase, "PO", "PONO", "POID", l.POID);
    if (l.RIID > 0)
        ri = CodeOfID(FDatabase, "APINV", "SEQUENCENO", "APINVOICEID", l.RIID);
    const QString texts[ItemColCount] = {l.ItemNo,
                                         Amount(l.Quantity),
                                         l.ItemUnit,
                                         l.Description,
                                         Amount(l.BrutoUnitPrice),
                                         l.ItemDiscPC,
                                         l.TaxCodes,
                                         Amount(l.ExtAmount),
                                         CodeOfID(FDatabase, "DEPARTMENT", "DEPTNO", "DEPTID", l.DeptID),
                                         CodeOfID(FDatabase, "PROJECT", "PROJECTNO", "PROJECTID", l.ProjectID),
                                         WarehouseNameOfID(FDatabase, l.WarehouseID),
                                         l.Serials.join(QStringLiteral(", ")),
                                         po,
                                         ri,
                                         l.Reserved[0],
                                         l.Reserved[1],
                                         l.Reserved[2],
                                         l.Reserved[3],
                                         l.Reserved[4],
                                         l.Reserved[5],
                                         l.Reserved[6],
                                         l.Reserved[7],
                                         l.Reserved[8],
                                         l.Reserved[9],
                                         l.QtyControl.Raw() == 0 ? QString() : Amount(l.QtyControl),
                                         l.JobDescription,
                                         FReceiveItem ? Amount(l.QtyUsed) : QString()};
    for (int c = 0; c < ItemColCount; ++c) {
        // A line billing a receive item keeps the receipt's warehouse; one of an order the
        // order's unit.
        const bool editable = c != ColAmount && c != ColSN && c != ColPO && c != ColRI && c != ColJob && c != ColQtyUsed &&
                              !(c == ColItem && (l.RIID > 0 || l.POID > 0)) && !(c == ColUnit && l.POID > 0) &&
                              !(c == ColWarehouse && l.RIID > 0);
        auto* item = APInvoiceCell(texts[c], editable,
                                   c == ColQuantity || c == ColPrice || c == ColAmount || c == ColQtyControl || c == ColQtyUsed);
        if (c == ColSN && l.ItemType == 0 && !l.ItemNo.isEmpty()) {
            // The barcode mark at the cell's left edge, on white: serial numbers go with stock.
            static const QIcon mark = ThemeIcon(QStringLiteral("view-barcode"), QStyle::SP_FileDialogListView);
            item->setIcon(mark);
            item->setBackground(Qt::white);
        }
        DBGrid2->setItem(row, c, item);
    }
    FFilling = filling;
}

void TfrmAPInvoice::ShowExpenseLine(int row)
{
    const bool filling = FFilling;
    FFilling = true;
    const TAPExpenseLine& e = FModule->Expense(row);
    const QString texts[ExpColCount] = {e.GLAccount,
                                        AccountName(e.GLAccount),
                                        Amount(e.Amount),
                                        CodeOfID(FDatabase, "DEPARTMENT", "DEPTNO", "DEPTID", e.DeptID),
                                        CodeOfID(FDatabase, "PROJECT", "PROJECTNO", "PROJECTID", e.ProjectID),
                                        e.Description,
                                        QString(),
                                        QString()};
    for (int c = 0; c < ExpColCount; ++c) {
        auto* item = APInvoiceCell(texts[c], c != ExpAccountName && c != ExpAccount, c == ExpAmount);
        if (c == ExpAlloc || c == ExpCharge) {
            item->setFlags((item->flags() & ~Qt::ItemIsEditable) | Qt::ItemIsUserCheckable);
            item->setCheckState((c == ExpAlloc ? e.AllocToItemCost : e.ChargeToVendor) ? Qt::Checked : Qt::Unchecked);
        }
        DBGrid1->setItem(row, c, item);
    }
    FFilling = filling;
}

void TfrmAPInvoice::EnsureEmptyRows()
{
    EnsureEmptyLine(DBGrid2, FModule->LineCount());
    EnsureEmptyLine(DBGrid1, FModule->ExpenseCount());
}

TfrmActivity::TCellFields TfrmAPInvoice::LineCellFields()
{
    auto* m = FModule.get();
    TIBDatabase* database = FDatabase;
    return TCellFields([this](const QString& text) { return ParseAmount(text); })
        .Amount(ColQuantity, [m](int l, Currency v) { m->SetLineQuantity(l, v); })
        .Trimmed(ColUnit, [m](int l, const QString& t) { m->SetLineUnit(l, t.toUpper()); })
        .Text(ColDescription, [m](int l, const QString& t) { m->SetLineDescription(l, t); })
        .Amount(ColPrice, [m](int l, Currency v) { m->SetLinePrice(l, v); })
        .Trimmed(ColDiscount, [m](int l, const QString& t) { m->SetLineDiscount(l, t); })
        .Trimmed(ColTax, [m](int l, const QString& t) { m->SetLineTaxCodes(l, t.toUpper()); })
        .Department(ColDept, database, [m](int l, int id) { m->SetLineDeptID(l, id); })
        .Project(ColProject, database, [m](int l, int id) { m->SetLineProjectID(l, id); })
        .Warehouse(ColWarehouse, database, [m](int l, int id) { m->SetLineWarehouseID(l, id); })
        .Amount(ColQtyControl, [m](int l, Currency v) { m->SetLineQtyControl(l, v); })
        .Fields(ColReserved1, ColReserved1 + 9, 1, [m](int l, int i, const QString& t) { m->SetLineReserved(l, i, t.trimmed()); });
}

void TfrmAPInvoice::ItemCellChanged(int row, int column)
{
    if (FFilling)
        return;
    QTableWidgetItem* item = DBGrid2->item(row, column);
    const QString text = item ? item->text() : QString();
    // An item number nobody has opens the item search from what was typed.
    if (column == ColItem && !text.trimmed().isEmpty() && !IsItemNo(text.trimmed()) &&
        (row >= FModule->LineCount() || FModule->Line(row).ItemNo != text.trimmed())) {
        const bool filling = FFilling;
        FFilling = true;
        if (item)
            item->setText(row < FModule->LineCount() ? FModule->Line(row).ItemNo : QString());
        FFilling = filling;
        const QString typed = text.trimmed();
        FSearchQueued = true;
        QMetaObject::invokeMethod(this, [this, row, typed] { SearchItem(row, typed); }, Qt::QueuedConnection);
        return;
    }
    bool replaced = false;
    const bool accepted = RunGuarded([&] {
        if (row >= FModule->LineCount()) {
            if (column != ColItem || text.trimmed().isEmpty())
                return;
            FModule->AppendLine(text);
            return;
        }
        switch (column) {
        case ColItem:
            // Another item on a line is a new line in its place.
            if (text.trimmed() != FModule->Line(row).ItemNo) {
                replaced = true;
                FModule->ReplaceLineItem(row, text);
            }
            break;
        default: LineCellFields().Take(row, column, text); break;
        }
    });
    if (!accepted) {
        FCellRefused = true;
        ReturnToRefusedCell(DBGrid2, row, column);
    }
    if (replaced) {
        // A replaced item moved its line to the end: the grid shows the lines anew.
        QMetaObject::invokeMethod(this, [this, row] {
            ShowHeader();
            DBGrid2->setCurrentCell(std::min(row, DBGrid2->rowCount() - 1), DBGrid2->currentColumn());
        }, Qt::QueuedConnection);
    } else if (row < FModule->LineCount()) {
        ShowItemLine(row);
    } else if (item) {
        const bool filling = FFilling;
        FFilling = true;
        item->setText(QString());
        FFilling = filling;
    }
    EnsureEmptyRows();
    ShowTotals();
}

void TfrmAPInvoice::ExpenseCellChanged(int row, int column)
{
    if (FFilling)
        return;
    QTableWidgetItem* item = DBGrid1->item(row, column);
    const QString text = item ? item->text() : QString();
    const bool checked = item && item->checkState() == Qt::Checked;
    const bool accepted = RunGuarded([&] {
        if (row >= FModule->ExpenseCount()) {
            if (column != ExpAccount || text.trimmed().isEmpty())
                return;
            FModule->AppendExpense(text.trimmed(), Currency());
            return;
        }
        switch (column) {
        case ExpAmount: FModule->SetExpenseAmount(row, ParseAmount(text)); break;
        case ExpDept: FModule->SetExpenseDeptID(row, IDOfCode(FDatabase, "DEPARTMENT", "DEPTID", "DEPTNO", text)); break;
        case ExpProject: FModule->SetExpenseProjectID(row, IDOfCode(FDatabase, "PROJECT", "PROJECTID", "PROJECTNO", text)); break;
        case ExpNotes: FModule->SetExpenseDescription(row, text); break;
        case ExpAlloc: FModule->SetExpenseAllocToItemCost(row, checked); break;
        case ExpCharge: FModule->SetExpenseChargeToVendor(row, checked); break;
        default: return;
        }
    });
    if (!accepted) {
        FCellRefused = true;
        ReturnToRefusedCell(DBGrid1, row, column);
    }
    if (row < FModule->ExpenseCount())
        ShowExpenseLine(row);
    else if (item) {
        const bool filling = FFilling;
        FFilling = true;
        item->setText(QString());
        FFilling = filling;
    }
    EnsureEmptyRows();
    ShowTotals();
}

// A header field hands its text to the document when the clerk leaves it (or saves while
// still in it); what was refused shows its message and the field shows the document's own.
bool TfrmAPInvoice::ApplyField(QWidget* field)
{
    if (FApplying || FFilling)
        return true;
    const TAPInvoiceHeader& h = FModule->Header();
    if (field == editInvoiceNo) {
        const QString number = editInvoiceNo->text().trimmed();
        return number == h.InvoiceNo || ApplyShowingHeader([&] { FModule->SetInvoiceNo(number); });
    }
    if (field == editSeqNo) {
        const QString number = editSeqNo->text().trimmed();
        if (number.length() > 30) {
            MessageDlg(MSG_ERROR_INVOICENO.Text(), TMsgDlgType::mtError, mbOK);
            ShowHeader();
            return false;
        }
        if (number != h.SequenceNo || !FModule->EnteredSequenceNo.isEmpty())
            FModule->EnteredSequenceNo = number == h.SequenceNo ? QString() : number;
        return true;
    }
    if (field == editDescription)
        return editDescription->text() == h.Description ||
               ApplyShowingHeader([&] { FModule->SetDescription(editDescription->text()); });
    if (field == editInvoiceDate)
        return ApplyDateField(editInvoiceDate, h.InvoiceDate, [this](TDateTime d) { FModule->SetInvoiceDate(d); });
    if (field == edtTaxDate)
        return ApplyDateField(edtTaxDate, h.TaxDate, [this](TDateTime d) { FModule->SetTaxDate(d); });
    if (field == editShipDate) {
        if (!RefuseUnreadableDate(editShipDate))
            return false;
        const TDateTime date = editShipDate->IsEmpty() ? TDateTime() : editShipDate->Date();
        return date == h.ShipDate || ApplyShowingHeader([&] { FModule->SetShipDate(date); });
    }
    if (field == editInvTax1) {
        const QString number = editInvTax1->text().trimmed();
        return number == h.InvTaxNo1 || ApplyShowingHeader([&] { FModule->SetInvTaxNo1(number); });
    }
    if (field == editInvTax2) {
        const QString number = editInvTax2->text().trimmed();
        return number == h.InvTaxNo2 || ApplyShowingHeader([&] { FModule->SetInvTaxNo2(number); });
    }
    if (field == edtDiskPersen)
        return edtDiskPersen->text().trimmed() == h.CashDiscPC ||
               ApplyShowingHeader([&] { FModule->SetCashDiscPC(edtDiskPersen->text().trimmed()); });
    if (field == edtDiskon)
        return ApplyShowingHeader([&] {
            const Currency amount = ParseAmount(edtDiskon->text());
            if (amount != h.CashDiscount)
                FModule->SetCashDiscount(amount);
        });
    if (field == editRate)
        return ApplyShowingHeader([&] {
            const Currency rate = ParseAmount(editRate->text());
            if (rate != h.Rate)
                FModule->SetRate(rate);
        });
    if (field == editFiscalRate)
        return ApplyShowingHeader([&] {
            const Currency rate = ParseAmount(editFiscalRate->text());
            if (rate != h.FiscalRate)
                FModule->SetFiscalRate(rate);
        });
    if (field == edtFreight)
        return FReceiveItem || ApplyShowingHeader([&] {
                   const Currency amount = ParseAmount(edtFreight->text());
                   if (amount != h.Freight)
                       FModule->SetFreight(amount, h.FreightAccount);
               });
    if (field == edtPayment) {
        // The cash paid out of the invoice's bank: another amount from the same bank, or none
        // (0 leaves the invoice unpaid).
        if (h.PaidFrom.isEmpty())
            return true;
        return ApplyShowingHeader([&] {
            const Currency amount = ParseAmount(edtPayment->text());
            if (amount != h.Payment)
                FModule->SetPayment(h.PaidFrom, amount, h.InvoiceDate);
        });
    }
    return true;
}

// A date typed into a box the document needs: an unreadable one is refused, an emptied one
// shows the stored date again.
bool TfrmAPInvoice::ApplyDateField(TDateEdit* box, TDateTime stored, const std::function<void(TDateTime)>& set)
{
    if (!RefuseUnreadableDate(box))
        return false;
    if (box->IsEmpty()) {
        box->SetDate(stored);
        return true;
    }
    const TDateTime date = box->Date();
    return date == stored || ApplyShowingHeader([&] { set(date); });
}

// A date the box cannot read is refused with its reason; the box keeps the focus and the text.
bool TfrmAPInvoice::RefuseUnreadableDate(TDateEdit* box)
{
    if (box->IsValidDate())
        return true;
    MessageDlg(Format(CommonText::MSG_NOTAVALIDVALUE.Text(), {QLatin1Char('\'') + box->text().trimmed() + QLatin1Char('\'')}),
               TMsgDlgType::mtError, mbOK);
    box->setFocus();
    box->selectAll();
    return false;
}

// A cell editor or a header field still open hands its text over before the document is saved
// or left; false when it was refused.
bool TfrmAPInvoice::CommitOpenEditor()
{
    QWidget* focused = HandOverCellEditors({DBGrid1, DBGrid2});
    if (FCellRefused)
        return false;
    for (TDateEdit* box : {editInvoiceDate, editShipDate, edtTaxDate})
        if (!RefuseUnreadableDate(box))
            return false;
    // Cash paid typed and refused when it was left is not passed over either.
    const Currency paid = FModule->Header().Payment;
    if (focused != edtPayment && edtPayment->isVisible() &&
        edtPayment->text() != (paid.Raw() == 0 ? QString() : Amount(paid)) && !ApplyField(edtPayment))
        return false;
    for (QWidget* field : std::initializer_list<QWidget*>{editInvoiceNo, editSeqNo, editDescription, editInvoiceDate,
                                                           edtDiskPersen, edtDiskon, editRate, editFiscalRate, edtPayment,
                                                           editInvTax1, editInvTax2, edtTaxDate, editShipDate, edtFreight})
        if (focused == field)
            return ApplyField(field);
    if (focused == edtVendNo)
        return VendorNoEntered();
    // The fields the clerk typed without leaving them in order.
    if (editInvoiceNo->text().trimmed() != FModule->Header().InvoiceNo && !ApplyField(editInvoiceNo))
        return false;
    if (editDescription->text() != FModule->Header().Description && !ApplyField(editDescription))
        return false;
    if (editInvTax1->text().trimmed() != FModule->Header().InvTaxNo1 && !ApplyField(editInvTax1))
        return false;
    if (editInvTax2->text().trimmed() != FModule->Header().InvTaxNo2 && !ApplyField(editInvTax2))
        return false;
    return ApplyField(editSeqNo);
}

void TfrmAPInvoice::Save()
{
    const TBusyCommand busy(this);
    if (!CommitOpenEditor())
        return;
    // The number box takes the keyboard when the document has no number yet.
    if (InvoiceNoMissing(true))
        return;
    if (RunGuarded([&] { FModule->SaveAndCommit(); }))
        ShowHeader();
    else
        ShowSequenceNo();
}

// The bill's number as the module holds it: after a refused commit, the number the save chose
// is the one the bill proposes.
void TfrmAPInvoice::ShowSequenceNo()
{
    editSeqNo->setText(FModule->EnteredSequenceNo.isEmpty() ? FModule->Header().SequenceNo : FModule->EnteredSequenceNo);
}

bool TfrmAPInvoice::IsItemNo(const QString& itemNo) const
{
    TIBTransaction t;
    t.SetDefaultDatabase(FDatabase);
    t.StartTransaction();
    TIBSQL q;
    q.SetDatabase(FDatabase);
    q.SetTransaction(&t);
    const bool found = SelectItemByNo(q, itemNo);
    q.Close();
    t.Commit();
    return found;
}

void TfrmAPInvoice::SearchItem()
{
    int row = DBGrid2->currentRow();
    if (row < 0)
        row = DBGrid2->rowCount() - 1;
    if (InvoiceNoMissing(true))
        return;
    QString typed = row < FModule->LineCount() ? FModule->Line(row).ItemNo : QString();
    if (auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget()); editor && DBGrid2->isAncestorOf(editor)) {
        typed = editor->text();
        editor->setText(row < FModule->LineCount() ? FModule->Line(row).ItemNo : QString());
        DBGrid2->setFocus();
        QApplication::processEvents();
    }
    SearchItem(row, typed);
}

void TfrmAPInvoice::SearchItem(int row, const QString& typed)
{
    FSearchQueued = false;
    if (IsItemSearchOpen() || Closing() || row < 0 || InvoiceNoMissing(false))
        return;
    const bool existing = row < FModule->LineCount();
    if (existing && (FModule->Line(row).RIID > 0 || FModule->Line(row).POID > 0))
        return;
    QString chosen;
    RunGuarded([&] {
        if (FModule->Header().VendorID <= 0)
            throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_VENDOR.Text()}));
        // Its "New Item" opens the item card, whose new item comes back on message 1030.
        FNewItemBuffer.clear();
        SearchPurchaseItem(FDatabase, typed, chosen, &FNewItemBuffer, Handle());
    });
    if (chosen.isEmpty())
        return;
    DBGrid2->setCurrentCell(row, ColItem);
    SetGridCellText(DBGrid2, row, ColItem, chosen);
    QMetaObject::invokeMethod(this, [this, row] { DBGrid2->setCurrentCell(row, ColQuantity); }, Qt::QueuedConnection);
}

void TfrmAPInvoice::ShowExpensesOfBill()
{
    CommitOpenEditor();
    TfrmExpensesOfBill dialog(this, FDatabase, *FModule);
    dialog.AfterConstruction();
    dialog.ShowModal();
    ShowHeader();
}

void TfrmAPInvoice::MakeInvoice()
{
    if (!FReceiveItem)
        return;
    const TBusyCommand busy(this);
    Save();
    if (FModule->IsModified() || FModule->IsNewDocument())
        return;
    RunGuarded([&] {
        const TAPInvoiceHeader& h = FModule->Header();
        if (!FModule->HasUnbilledLines())
            throw Exception(Format(Text("MsgAllBilled", "Can not make Invoice, Receive Item %s has been used in another Invoice!"), {h.SequenceNo}));
        if (!HasRight("PURCHASEC"))
            throw Exception(strMsg.Text());
        TParamData params;
        params.Int1 = h.VendorID;
        params.Int2 = h.APInvoiceID;
        OpenPage(QStringLiteral("TShowPage_PurchaseInvoice"), QStringLiteral("-1"), params);
    });
}

void TfrmAPInvoice::PayInvoice(bool fiscal)
{
    if (FReceiveItem)
        return;
    const TBusyCommand busy(this);
    Save();
    if (FModule->IsModified() || FModule->IsNewDocument())
        return;
    RunGuarded([&] {
        const TAPInvoiceHeader& h = FModule->Header();
        if (!HasRight("MAKEPAYMENTC"))
            throw Exception(Format(QStringLiteral("%s%s"), {MSG_CANNOT_INSERT.Text(), Text("PurchasePayment", "Purchase Payment")}));
        TIBTransaction t;
        t.SetDefaultDatabase(FDatabase);
        t.StartTransaction();
        TIBSQL q;
        q.SetDatabase(FDatabase);
        q.SetTransaction(&t);
        const Currency owing = SelectCurrency(q, fiscal ? QStringLiteral("select coalesce(OWINGDC, 0) from APINV where "
                                                                         "APINVOICEID = ?")
                                                        : QStringLiteral("select coalesce(OWING, 0) from APINV where "
                                                                         "APINVOICEID = ?"),
                                              {h.APInvoiceID});
        t.Commit();
        if (owing.Raw() == 0)
            throw Exception(fiscal ? Text("MsgNoFiscalOwing", "There is no fiscal owing to be paid!")
                                   : Text("MsgNoOwing", "There is no invoice owing to be paid!"));
        TParamData params;
        params.Int1 = h.VendorID;
        params.Int2 = h.APInvoiceID;
        OpenPage(QStringLiteral("TShowPage_VendorPayment"), fiscal ? QStringLiteral("-1") : QStringLiteral("-2"), params);
    });
}

void TfrmAPInvoice::Preview(bool toPreview)
{
    const bool allowed = FReceiveItem ? HasRight("RECEIVEITEMC") || HasRight("RECEIVEITEME")
                                      : HasRight("PURCHASEC") || HasRight("PURCHASEE");
    if (!allowed) {
        MessageDlg(strMsg.Text(), TMsgDlgType::mtError, mbOK);
        return;
    }
    const TBusyCommand busy(this);
    Save();
    if (FModule->IsModified() || FModule->IsNewDocument() || FModule->Header().APInvoiceID <= 0)
        return;
    TDocumentPrint print;
    print.TemplateID = FModule->Header().TemplateID;
    print.KeyVariable = QStringLiteral("APINVOICEID");
    print.KeyValue = FModule->Header().APInvoiceID;
    print.MaxDetail = InventoryLinesPerPage();
    print.Caption = windowTitle();
    print.Preview = toPreview;
    RunGuarded([&] { PrintInventoryDocument(FDatabase, nullptr, print); });
}

// Enter moves one column right along the line, and from the last editable column on to the
// first of the next line, which is added at the end.
void TfrmAPInvoice::EnterPressed(QTableWidget* grid)
{
    const int row = grid->currentRow();
    const int column = grid->currentColumn();
    if (row < 0)
        return;
    const int last = grid == DBGrid2 ? int(ColTax) : int(ExpNotes);
    QHeaderView* h = grid->horizontalHeader();
    int visual = h->visualIndex(column) + 1;
    while (visual < grid->columnCount() && grid->isColumnHidden(h->logicalIndex(visual)))
        ++visual;
    if (column != last && visual < grid->columnCount() && h->logicalIndex(visual) != (grid == DBGrid2 ? ColAmount : ExpAccountName)) {
        grid->setCurrentCell(row, h->logicalIndex(visual));
        return;
    }
    if (column != last && visual < grid->columnCount()) {
        // skip the column nobody types into
        ++visual;
        while (visual < grid->columnCount() && grid->isColumnHidden(h->logicalIndex(visual)))
            ++visual;
        if (visual < grid->columnCount() && column != last) {
            grid->setCurrentCell(row, h->logicalIndex(visual));
            return;
        }
    }
    EnsureEmptyRows();
    if (row + 1 < grid->rowCount())
        grid->setCurrentCell(row + 1, grid == DBGrid2 ? int(ColItem) : int(ExpAccount));
}

void TfrmAPInvoice::DeleteRow(QTableWidget* grid)
{
    const int row = grid->currentRow();
    if (grid == dbgDPUsed) {
        // The down payment leaves the invoice; the down-payment invoice keeps it for later ones.
        const auto& dps = FModule->DownPayments();
        if (ConfirmDeleteLine(row, int(dps.size()), [&] { return dps[size_t(row)].InvoiceNo; }) &&
            RunGuarded([&] { FModule->DeleteDownPaymentRow(row); }))
            ShowHeader();
        return;
    }
    const bool items = grid == DBGrid2;
    const auto what = [&] { return items ? FModule->Line(row).ItemNo : FModule->Expense(row).GLAccount; };
    if (!ConfirmDeleteLine(row, items ? FModule->LineCount() : FModule->ExpenseCount(), what))
        return;
    if (!RunGuarded([&] {
            if (items)
                FModule->DeleteLine(row);
            else
                FModule->DeleteExpense(row);
        }))
        return;
    FFilling = true;
    grid->removeRow(row);
    FFilling = false;
    EnsureEmptyRows();
    ShowTotals();
}

// What was typed is not left silently: the clerk saves it, drops it, or stays in the window.
bool TfrmAPInvoice::HasUnsavedWork()
{
    return FModule->IsModified() && FModule->Header().VendorID > 0;
}

bool TfrmAPInvoice::SaveEntry()
{
    Save();
    return !FModule->IsModified();
}

void TfrmAPInvoice::DropChanges()
{
    FModule->Cancel();
}

bool TfrmAPInvoice::GoToFirstLine()
{
    GoToFirstItemLine();
    return true;
}

bool TfrmAPInvoice::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return TfrmActivity::eventFilter(watched, event);
    if (SaveKeyPressed(watched, event))
        return true;
    auto* key = static_cast<QKeyEvent*>(event);
    // The unit is chosen from the item's units: what is typed into its cell is dropped.
    const bool printable = !key->text().isEmpty() && key->text().at(0).isPrint();
    if (printable && ((watched == DBGrid2 && DBGrid2->currentColumn() == ColUnit) ||
                      (qobject_cast<QComboBox*>(watched) && watched->objectName() == QLatin1String("cbChoicePick"))))
        return true;
    // Amounts and rates take no sign keys; the bill number takes no apostrophe.
    if ((watched == edtDiskon || watched == editRate || watched == editFiscalRate || watched == edtPayment ||
         watched == editInvoiceAmount || watched == edtFreight) &&
        (key->text() == QLatin1String("+") || key->text() == QLatin1String("-")))
        return true;
    if ((watched == editInvoiceNo || watched == editInvTax1 || watched == editInvTax2) && key->text() == QLatin1String("'"))
        return true;
    if (watched == edtDiskPersen && !key->text().isEmpty() && key->text().at(0).isPrint()) {
        const QChar c = key->text().at(0);
        if (!(c.isDigit() || QStringLiteral("#%+-.,").contains(c)))
            return true;
    }
    // A typed amount replaces a percentage of the discount.
    if (watched == edtDiskon && !key->text().isEmpty() && key->text().at(0).isPrint() &&
        !FModule->Header().CashDiscPC.isEmpty())
        RunGuarded([&] { FModule->SetCashDiscPC(QString()); });
    // Esc gives a typed-over vendor number back; with nothing to give back it closes the window.
    if (EscapeRestored(watched, event))
        return true;
    // Del empties a lookup of the header.
    if (watched == cboVendor && key->key() == Qt::Key_Delete) {
        ApplyShowingHeader([&] { FModule->SetVendorID(0); });
        return true;
    }
    if (watched == cboShipVend && key->key() == Qt::Key_Delete) {
        ApplyShowingHeader([&] { FModule->SetChargedVendorID(0); });
        return true;
    }
    if (watched == cboFreightAccount && key->key() == Qt::Key_Delete) {
        ApplyShowingHeader([&] { FModule->SetFreight(FModule->Header().Freight, QString()); });
        return true;
    }
    if (watched == cboTerms && key->key() == Qt::Key_Delete) {
        ApplyShowingHeader([&] { FModule->SetTermsID(0); });
        return true;
    }
    if (watched == cboShipVia && key->key() == Qt::Key_Delete) {
        ApplyShowingHeader([&] { FModule->SetShipVia(0); });
        return true;
    }
    if (watched == cboFOB && (key->key() == Qt::Key_Delete || key->key() == Qt::Key_Escape)) {
        ApplyShowingHeader([&] { FModule->SetFOB(QString()); });
        return true;
    }
    if (watched == dbgDPUsed && IsCtrlKey(key, Qt::Key_Delete))
        return RunOncePerPress(key, [this] { DeleteRow(dbgDPUsed); });
    for (QTableWidget* grid : {DBGrid1, DBGrid2}) {
        if (watched != grid)
            continue;
        if (IsCtrlKey(key, Qt::Key_Delete))
            return RunOncePerPress(key, [this, grid] { DeleteRow(grid); });
        if (key->key() == Qt::Key_Backtab && LeaveGridBackwards(grid))
            return true;
        // Del empties a line's department or project; the unit is chosen, never emptied.
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
            const int row = grid->currentRow(), column = grid->currentColumn();
            const bool items = grid == DBGrid2;
            if (items && column == ColUnit)
                return true;
            const bool dept = items ? column == ColDept : column == ExpDept;
            const bool project = items ? column == ColProject : column == ExpProject;
            if ((dept || project) && row >= 0 && row < (items ? FModule->LineCount() : FModule->ExpenseCount())) {
                RunGuarded([&] {
                    if (items && dept)
                        FModule->SetLineDeptID(row, 0);
                    else if (items)
                        FModule->SetLineProjectID(row, 0);
                    else if (dept)
                        FModule->SetExpenseDeptID(row, 0);
                    else
                        FModule->SetExpenseProjectID(row, 0);
                });
                if (items)
                    ShowItemLine(row);
                else
                    ShowExpenseLine(row);
                return true;
            }
        }
        if ((key->modifiers() & Qt::ControlModifier) && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            IsSearchCell(grid == DBGrid2, grid->currentColumn()))
            return RunOncePerPress(key, [this, grid] {
                const int row = grid->currentRow(), column = grid->currentColumn();
                QMetaObject::invokeMethod(this, [this, grid, row, column] { SearchLineCell(grid, row, column); },
                                          Qt::QueuedConnection);
            });
        if (grid == DBGrid2 && (key->modifiers() & Qt::ControlModifier) &&
            (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && DBGrid2->currentColumn() == ColItem)
            // The typed number the editor handed over may have opened the search already.
            return RunOncePerPress(key, [this] {
                if (!FSearchQueued)
                    QMetaObject::invokeMethod(this, [this] { SearchItem(); }, Qt::QueuedConnection);
            });
        if (grid == DBGrid2 && IsCtrlKey(key, Qt::Key_E))
            return RunOncePerPress(key, [this] { NewItem(); });
        if (grid == DBGrid2 && IsCtrlKey(key, Qt::Key_O))
            return RunOncePerPress(key, [this] { EditSerialNumbers(); });
        if (grid == DBGrid2 && !FReceiveItem && IsCtrlKey(key, Qt::Key_H))
            return RunOncePerPress(key, [this] { ShowPriceHistory(); });
        if (IsCtrlKey(key, Qt::Key_I))
            return RunOncePerPress(key, [this, grid] {
                QMetaObject::invokeMethod(this, [this, grid] { NewLine(grid); }, Qt::QueuedConnection);
            });
        // Ctrl+J is no key of the grids; Ctrl+N is none of the account cell.
        if (IsCtrlKey(key, Qt::Key_J) || (grid == DBGrid1 && grid->currentColumn() == ExpAccount && IsCtrlKey(key, Qt::Key_N)))
            return true;
        if (IsPlainEnter(key)) {
            QMetaObject::invokeMethod(this, [this, grid] { EnterPressed(grid); }, Qt::QueuedConnection);
            return true;
        }
    }
    // PageDown from the header or the footer: the item grid's first line.
    if (key->key() == Qt::Key_PageDown && key->modifiers() == Qt::NoModifier && watched != DBGrid1 &&
        watched != DBGrid2 && watched != dbgDPUsed && qobject_cast<QWidget*>(watched) &&
        isAncestorOf(static_cast<QWidget*>(watched))) {
        GoToFirstItemLine();
        return true;
    }
    if (key->key() == Qt::Key_PageDown && (watched == DBGrid1 || watched == DBGrid2)) {
        PageControl1->setCurrentWidget(tsItems);
        EnsureEmptyRows();
        DBGrid2->setFocus();
        DBGrid2->setCurrentCell(DBGrid2->rowCount() - 1, ColItem);
        return true;
    }
    return TfrmActivity::eventFilter(watched, event);
}

void TfrmAPInvoice::GoToFirstItemLine()
{
    PageControl1->setCurrentWidget(tsItems);
    EnsureEmptyRows();
    DBGrid2->setFocus();
    DBGrid2->setCurrentCell(0, std::max(0, ::FirstShownGridColumn(DBGrid2)));
}
