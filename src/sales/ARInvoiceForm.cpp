/*
 * Runs one entry window for both sales invoices and delivery orders on top of TfrmSalesEntry, with
 * the document itself held by the module FModule. A control's signal leads to ApplyInvoiceField or
 * SetCell, which hands the value to the module; ShowDocument then redraws the window from what the
 * module holds, partly through ShowHeaderExtra. Flags such as FPaymentHalfTyped, FChangedLine and
 * FCheckingSerials bridge the moments when the screen and the module differ. Controls made for
 * invoices alone do not exist on a delivery order, so code touching them first tests
 * FDeliveryOrder or the pointer.
 */
#include "sales/ARInvoiceForm.h"
#include "core/NvDataAccess.h"
#include "core/PreferenceData.h"
#include "ui/NvxPopUpMenuExtendData.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityDialog.h"
#include "core/UtilityQuery.h"
#include "core/UtilitySettings.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "inventory/DocumentPrint.h"
#include "ledger/MemorizeDetailForm.h"
#include "ui/ChooseForm.h"
#include "ui/NvCompositeReport.h"
#include "report/Report.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "sales/ARInvoiceDM.h"
#include "sales/NvFooterInfo.h"
#include "sales/NvSettlement.h"
#include "sales/SalesFormText.h"
#include "setup/SetupText.h"
#include "ui/ShowPage.h"
#include "ui/DocumentPreview.h"
#include "ui/AmountCells.h"
#include "ui/DocumentGridDelegate.h"
#include "ui/EntryLookups.h"
#include "ui/EntryShortcuts.h"
#include "ui/FlowLayout.h"
#include "ui/ListWindowLayout.h"
#include "ui/NvLanguage.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/IconTheme.h"
#include "vcl/Messages.h"

#include <QtCore/QPointer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>

#include <algorithm>

using namespace SalesFormText;

namespace {

// The bank accounts the customer may pay the cash taken with an invoice into (those of the home
// currency and of the customer's), the one the invoice holds even when it is suspended since.
const QString& InvoiceBankAccountsSQL()
{
    // The first parameter is the customer and the second the account the invoice holds, in the
    // order FillBanks passes them. Without the second condition a suspended bank would drop out of
    // the list and the box could not show the document's own value.
    static const QString sql = QStringLiteral(
        "select GLACCOUNT, ACCOUNTNAME from QUERYBANK(?) where SUSPENDED = 0 or GLACCOUNT = ?");
    return sql;
}

// Leaf accounts of the home currency that may carry freight, the one the invoice holds even
// when it is suspended since.
const QString& InvoiceFreightAccountsSQL()
{
    // The held account escapes the suspension test alone; it must still be of an allowed type,
    // without child accounts and in the home currency. An account without a currency counts as one
    // of the home currency.
    static const QString sql = QStringLiteral(
        "select a.GLACCOUNT, a.ACCOUNTNAME from GLACCNT a where a.ACCOUNTTYPE not in (7, 8, 13) and "
        "(coalesce(a.SUSPENDED, 0) = 0 or a.GLACCOUNT = ?) and not exists (select 1 from GLACCNT c where "
        "c.PARENTACCOUNT = a.GLACCOUNT) and (a.CURRENCYID is null or a.CURRENCYID = (select first 1 "
        "DEFAULTCURRENCYID from COMPANY)) order by a.ACCOUNTNAME");
    return sql;
}

} // namespace


// Builds the controls, gives the module its callbacks, opens the document and only then fills the
// lists, as several lists depend on the customer and accounts the opened document holds. A control
// added for invoices alone belongs under the deliveryOrder tests and needs a guard wherever it is
// used later.
TfrmARInvoice::TfrmARInvoice(QWidget* owner, TIBDatabase* database, int userID, int arInvoiceID, bool deliveryOrder)
    : TfrmSalesEntry(owner, database, userID, deliveryOrder ? QStringLiteral("frmDeliveryOrder") : QStringLiteral("frmARInvoice")),
      FModule(std::make_unique<TdmARInvoice>(nullptr, deliveryOrder, userID, nullptr, database)),
      FDeliveryOrder(deliveryOrder)
{
    FFooter = std::make_unique<TNvARFooterInfo>(*FModule);
    FSettlement = TNvSettlementRegFactory().CreateARSettlement();
    FSettlement->SetUserID(userID);
    FSettlement->OnConfirmAutoFiscalSettlement = [](const QString& text) {
        return MessageDlg(text, TMsgDlgType::mtConfirmation, mbYes | mbNo) == mrYes;
    };
    FReprintRight = UserRight("REPRINTINVOICE");
    // On a delivery order the right to create or the right to edit is enough; an invoice has a
    // right of its own for this. ShowHeaderExtra uses the result to enable the number, the ship-to
    // address, the terms and the receivable account.
    FChangeCustInfo = deliveryOrder ? UserRight("DOC") || UserRight("DOE") : UserRight("CHANGECINFO");

    // ---- the header, in the clerk's order
    editShipDate = new TDateEdit(this);
    editShipDate->setObjectName(QStringLiteral("editShipDate"));
    AddHeaderField("lblShipDate", "Ship Date", editShipDate);
    cboTerms = new TSalesLookupCombo(this, QStringLiteral("cboTerms"));
    cboTerms->setMinimumWidth(110);
    AddHeaderField("lblTerms", "Terms", cboTerms);
    cboFOB = new QComboBox(this);
    cboFOB->setObjectName(QStringLiteral("cboFOB"));
    AddHeaderField("lblFOB", "FOB", cboFOB);
    cboShipVia = new TSalesLookupCombo(this, QStringLiteral("cboShipVia"));
    AddHeaderField("lblShipVia", "Ship Via", cboShipVia);
    edtPONo = new QLineEdit(this);
    edtPONo->setObjectName(QStringLiteral("editPurchaseOrderNo"));
    edtPONo->setMaxLength(30);
    AddHeaderField("lblPONo", "PO No.", edtPONo);
    cboWarehouse = new TSalesLookupCombo(this, QStringLiteral("cboWarehouse"));
    cboWarehouse->EmptyID = -1;
    AddHeaderField("lblWarehouse", "Warehouse", cboWarehouse);
    if (!deliveryOrder) {
        edtRate = new QLineEdit(this);
        edtRate->setObjectName(QStringLiteral("edtRate"));
        edtRate->setAlignment(Qt::AlignRight);
        AddHeaderField("lblRate", "Rate", edtRate);
        edtFiscalRate = new QLineEdit(this);
        edtFiscalRate->setObjectName(QStringLiteral("edtFiscalRate"));
        edtFiscalRate->setAlignment(Qt::AlignRight);
        AddHeaderField("lblFiscalRate", "Fiscal Rate", edtFiscalRate);
        cboProject = new QComboBox(this);
        cboProject->setObjectName(QStringLiteral("cboProject"));
        AddHeaderField("lblProject", "Project", cboProject);
        cboProjectTermin = new QComboBox(this);
        cboProjectTermin->setObjectName(QStringLiteral("cboProjectTermin"));
        AddHeaderField("lblProjectTermin", "Project Term", cboProjectTermin);
        cboARAccount = new QComboBox(this);
        cboARAccount->setObjectName(QStringLiteral("cboARAccount"));
        cboARAccount->setMinimumWidth(130);
        AddHeaderField("lblARAccount", "AR Account", cboARAccount);
    }

    // ---- under the lines
    const auto label = [this](const char* name, const char* text) { return NewLabel(name, text); };
    if (!deliveryOrder) {
        auto* taxRow = new QHBoxLayout;
        edtCompTaxNo = new QLineEdit(this);
        edtCompTaxNo->setObjectName(QStringLiteral("edtCompTaxNo"));
        edtCompTaxNo->setMaxLength(20);
        edtCompTaxNo->setMaximumWidth(90);
        dbedtTaxNo = new QLineEdit(this);
        dbedtTaxNo->setObjectName(QStringLiteral("dbedtTaxNo"));
        dbedtTaxNo->setMaxLength(30);
        edtTaxDate = new TDateEdit(this);
        edtTaxDate->setObjectName(QStringLiteral("edtTaxDate"));
        taxRow->addWidget(edtCompTaxNo);
        taxRow->addWidget(dbedtTaxNo, 1);
        taxRow->addWidget(label("lblTaxDate", "Tax Date"));
        taxRow->addWidget(edtTaxDate);
        auto* lblTaxNo = label("lblTaxNo", "Tax Invoice No.");
        lblTaxNo->setBuddy(edtCompTaxNo);
        UnderGrid->addWidget(lblTaxNo, 1, 0);
        UnderGrid->addLayout(taxRow, 1, 1);
        // the bank and the cheque go on a further line when the window is narrow
        auto* paymentRow = new TFlowLayout;
        auto* paidInto = new QHBoxLayout;
        auto* cheque = new QHBoxLayout;
        editDownPayment = new QLineEdit(this);
        editDownPayment->setObjectName(QStringLiteral("editDownPayment"));
        editDownPayment->setAlignment(Qt::AlignRight);
        editDownPayment->setMinimumWidth(110);
        editDownPayment->setMaximumWidth(140);
        // Its empty entry names the new bank a clerk may ask for; the chart of accounts makes it.
        cboBank = new TSalesLookupCombo(this, QStringLiteral("cboBank"));
        cboBank->NewItemText = NEW_BANK_ENTRY.Text();
        cboBank->setMinimumWidth(160);
        edtCheqNo = new QLineEdit(this);
        edtCheqNo->setObjectName(QStringLiteral("edtCheqNo"));
        edtCheqNo->setMaxLength(30);
        edtCheqNo->setMinimumWidth(90);
        edtCheqNo->setMaximumWidth(130);
        dbEditCheqDate = new TDateEdit(this);
        dbEditCheqDate->setObjectName(QStringLiteral("dbEditCheqDate"));
        paidInto->addWidget(editDownPayment);
        // The currency the cash is counted in, once an amount is taken into an account.
        lblPaymentCurrency = new QLabel(this);
        lblPaymentCurrency->setObjectName(QStringLiteral("lblPaymentCurrency"));
        paidInto->addWidget(lblPaymentCurrency);
        paidInto->addWidget(label("lblDepositTo", "Deposit To"));
        paidInto->addWidget(cboBank, 1);
        cheque->addWidget(label("lblCheqNo", "Cheque No."));
        cheque->addWidget(edtCheqNo);
        cheque->addWidget(dbEditCheqDate);
        paymentRow->AddLayout(paidInto);
        paymentRow->AddLayout(cheque);
        auto* lblPayment = label("lblPayment", "Cash Payment");
        lblPayment->setBuddy(editDownPayment);
        UnderGrid->addWidget(lblPayment, 2, 0);
        UnderGrid->addLayout(paymentRow, 2, 1);
        auto* cogsRow = new QHBoxLayout;
        edtCOGSAmount = new QLineEdit(this);
        edtCOGSAmount->setObjectName(QStringLiteral("edtCOGSAmount"));
        edtCOGSAmount->setAlignment(Qt::AlignRight);
        edtCOGSAmount->setMaximumWidth(130);
        BtnCOGS = new QPushButton(QStringLiteral("Calculate COGS"), this);
        BtnCOGS->setObjectName(QStringLiteral("BtnCOGS"));
        BtnCOGS->setToolTip(QStringLiteral("Calculate COGS"));
        cogsRow->addWidget(edtCOGSAmount);
        cogsRow->addWidget(BtnCOGS);
        cogsRow->addStretch(1);
        auto* lblCOGS = label("lblCOGS", "COGS");
        lblCOGS->setBuddy(edtCOGSAmount);
        UnderGrid->addWidget(lblCOGS, 3, 0);
        UnderGrid->addLayout(cogsRow, 3, 1);
    }

    // ---- the actions
    btnSelectData = new QPushButton(QStringLiteral("Select DO"), this);
    btnSelectData->setObjectName(QStringLiteral("btnSelectData"));
    PopSelectData = new QMenu(btnSelectData);
    PopSelectData->setObjectName(QStringLiteral("PopSelectData"));
    // Each entry carries its kind as a letter in the action's data, and the choice button hands
    // that letter to SelectDocuments. A new entry therefore needs a letter that SelectDocuments
    // knows, as an unknown one does nothing there.
    const auto selectItem = [this](const char* name, const char* text, char kind) {
        QAction* a = PopSelectData->addAction(QString::fromLatin1(text));
        a->setObjectName(QString::fromLatin1(name));
        a->setCheckable(true);
        a->setData(QChar::fromLatin1(kind));
        return a;
    };
    selectItem("mnuSelectQuote", "Select Quote", 'Q');
    QAction* selectSO = selectItem("mnuSelectSO", "Select SO", 'S');
    if (!deliveryOrder) {
        // The entry ticked here is the button's default choice, and its text becomes the button's
        // caption after the window is built. An invoice starts on delivery orders, a delivery
        // order on sales orders.
        selectItem("mnuSelectDO", "Select DO", 'D')->setChecked(true);
        selectItem("SelectDP1", "Select DP", 'P');
    } else {
        selectSO->setChecked(true);
        btnSelectData->setText(QStringLiteral("Select SO"));
    }
    selectItem("SelectClaimReturn1", "Select RMA", 'R');
    AddChoiceButton(btnSelectData, PopSelectData, ActionButtons, "btnSelectMenu",
                    [this](QAction* chosen) { SelectDocuments(chosen->data().toChar().toLatin1()); });
    if (deliveryOrder) {
        MakeInvoiceButton = new QPushButton(QStringLiteral("&Invoice"), this);
        MakeInvoiceButton->setObjectName(QStringLiteral("MakeInvoiceButton"));
        MakeInvoiceButton->setFocusPolicy(Qt::NoFocus);
        ActionButtons->addWidget(MakeInvoiceButton);
        connect(MakeInvoiceButton, &QPushButton::clicked, this, [this] { RunAction([&] { MakeInvoice(); }); });
    } else {
        Recurring = new QPushButton(QStringLiteral("Recurring"), this);
        Recurring->setObjectName(QStringLiteral("Recurring"));
        Recurring->setFocusPolicy(Qt::NoFocus);
        ActionButtons->addWidget(Recurring);
        connect(Recurring, &QPushButton::clicked, this, [this] { RunAction([&] { MakeRecurring(); }); });
        InvoiceButton = new QPushButton(QStringLiteral("Sales Receipt"), this);
        InvoiceButton->setObjectName(QStringLiteral("InvoiceButton"));
        popNextFlow = new QMenu(InvoiceButton);
        popNextFlow->setObjectName(QStringLiteral("popNextFlow"));
        popCR = popNextFlow->addAction(QStringLiteral("Sales Receipt"));
        popCR->setObjectName(QStringLiteral("popCR"));
        popFiscalCR = popNextFlow->addAction(QStringLiteral("Fiscal Receipt"));
        popFiscalCR->setObjectName(QStringLiteral("popFiscalCR"));
        for (QAction* a : {popCR, popFiscalCR})
            a->setCheckable(true);
        // The ordinary receipt is the default. The button's handler tells the two kinds apart by
        // comparing the chosen action with popFiscalCR, so a third entry in this menu would be
        // taken for an ordinary receipt.
        popCR->setChecked(true);
        AddChoiceButton(InvoiceButton, popNextFlow, ActionButtons, "btnReceiptMenu",
                        [this](QAction* chosen) { PayInvoice(chosen == popFiscalCR); });
    }
    lblPrinted = label("lblPrinted", "Printed");
    QFont printedFont = lblPrinted->font();
    printedFont.setBold(true);
    lblPrinted->setFont(printedFont);
    lblPrinted->setStyleSheet(QStringLiteral("color: #c0392b;"));
    lblPrinted->hide();
    BottomButtons->addWidget(lblPrinted);
    buttonPrint = new QPushButton(QStringLiteral("Print"), this);
    buttonPrint->setObjectName(QStringLiteral("buttonPrint"));
    buttonPrint->setIcon(ThemeIcon(QStringLiteral("document-print"), QStyle::SP_DialogSaveButton));
    BottomButtons->addWidget(buttonPrint);
    if (!deliveryOrder) {
        btnPay = new QPushButton(QStringLiteral("Pay"), this);
        btnPay->setObjectName(QStringLiteral("btnPay"));
        btnPay->setIcon(ThemeIcon(QStringLiteral("wallet-open"), QStyle::SP_DialogApplyButton));
        BottomButtons->addWidget(btnPay);
        // Pay means the ordinary receipt, so the choice on the receipt button is set back to it
        // first; otherwise the button could go on naming the fiscal receipt after an ordinary one
        // was made. The ampersand is a shortcut marker and is taken out of the caption.
        connect(btnPay, &QPushButton::clicked, this, [this] {
            popCR->setChecked(true);
            popFiscalCR->setChecked(false);
            InvoiceButton->setText(popCR->text().remove(QLatin1Char('&')));
            RunAction([&] { PayInvoice(false); });
        });
    }

    // ---- the module
    TdmARInvoice& dm = *FModule;
    dm.OnConfirmNumberChange = [](const QString& oldNumber, const QString& newNumber) {
        return MessageDlg(Format(ProjectResourceString::MSG_CONFIRM_NUMBERCHANGE.Text(), {oldNumber, newNumber}),
                          TMsgDlgType::mtConfirmation, mbYes | mbNo) == mrYes;
    };
    // One function serves the plain yes or no questions of the module: only a Yes lets it go on,
    // and closing the box in another way counts as a no.
    const auto ask = [](const QString& text) {
        return MessageDlg(text, TMsgDlgType::mtConfirmation, mbYes | mbNo) == mrYes;
    };
    dm.OnConfirmOverLimit = ask;
    dm.OnGetContinueOverDP = ask;
    dm.OnGetContinueTaxNoIsSame = ask;
    dm.OnConfirmNoSalesman = ask;
    dm.OnConfirmProjectFinished = ask;
    dm.OnConfirmInclusiveTax = ask;
    // This warning offers OK and Cancel instead of Yes and No, so it has to be compared with mrOk;
    // the shared question function would treat every answer here as a refusal.
    dm.OnConfirmSuspendedItems = [](const QString& text) {
        return MessageDlg(text, TMsgDlgType::mtWarning, mbOK | mbCancel) == mrOk;
    };
    dm.OnConfirmStockShortage = ask;
    dm.OnConfirmSuspendedMembers = ask;
    // The focus callbacks test for visibility because the window hides fields the document does
    // not use, and a hidden field cannot take the keyboard focus.
    dm.OnFocusInvoiceNo = [this] {
        if (edtNumber && edtNumber->isVisible())
            edtNumber->setFocus();
    };
    // The department warning of a save: yes goes on, no stops the save at the lines.
    const TDepartmentWarningHooks departmentWarning = DepartmentWarningHooks(this);
    dm.OnMessageConfirmWithCheckBox = departmentWarning.Confirm;
    dm.OnSetFocusComponent = departmentWarning.Focus;
    // The tick of the box travels back to the module through the reference dontAskAgain, apart
    // from the answer itself.
    dm.OnConfirmUnderCost = [](const QString& text, bool& dontAskAgain) {
        return MessageDlgWithCheckBox(text, TMsgDlgType::mtConfirmation, mbYes | mbNo,
                                      ProjectResourceString::S_DONOT_SHOW_MESSAGE.Text(), dontAskAgain, 0) == mrYes;
    };
    dm.OnInformUser = [](const QString& text) { MessageDlg(text, TMsgDlgType::mtInformation, mbOK); };
    // The result type allows for no answer, but this window always gives one: true for Yes, false
    // for anything else.
    dm.OnAskTaxNumber = [](const QString& question) -> std::optional<bool> {
        return MessageDlg(question, TMsgDlgType::mtConfirmation, mbYes | mbNo) == mrYes;
    };
    dm.OnFocusTaxInvNo = [this] {
        if (dbedtTaxNo && dbedtTaxNo->isVisible())
            dbedtTaxNo->setFocus();
    };
    dm.OnFocusCOGSAmount = [this] {
        if (edtCOGSAmount && edtCOGSAmount->isVisible())
            edtCOGSAmount->setFocus();
    };
    // Other users' work: the lists follow their records, the footer their receipts.
    dm.OnLookupChanged = [this](TdmARInvoice::TLookup lookup) { LookupChanged(lookup); };
    dm.OnRefreshFooter = [this](bool reload) { RefreshFooter(reload); };
    dm.RememberCustomer = true;
    // Asked at the time of need and not stored, as the column can be shown or hidden while the
    // document is open.
    dm.OnDiscountColumnShown = [this] { return !DBGrid1->isColumnHidden(ColDiscount); };
    // The callbacks are set before these two calls, so a question or notice raised while the
    // document opens already reaches the window. An arInvoiceID of -1 opens a new document, the
    // same value OpenNeighbour uses for it.
    dm.ConnectDatabase();
    dm.OpenInvoice(arInvoiceID);

    // ---- the lists
    SetupLookup(cboTerms, QStringLiteral("select TERMID, TERMNAME from TERMOPMT order by TERMNAME"),
                ProjectResourceString::STR_NEWTERM.Text(), QStringLiteral("TShowPage_Term"), [this](int id) { FModule->SetTermsID(id); });
    SetupLookup(cboShipVia, QStringLiteral("select SHIPID, NAME from SHIPMENT order by NAME"), SetupText::SHIP_NEW_CAPTION.Text(),
                QStringLiteral("TShowPage_Shipment"), [this](int id) { FModule->SetShipVia(id); });
    SetupLookup(cboWarehouse,
                QStringLiteral("select WAREHOUSEID, NAME from WAREHS where coalesce(SUSPENDED, 0) = 0 order by NAME"),
                ProjectResourceString::STR_NEWWH.Text(), QStringLiteral("TShowPage_Warehouse"),
                [this](int id) { FModule->SetWarehouseID(id); });
    // The event filter is what lets Delete empty the terms, the shipment and the FOB; without it
    // the key would stay with the combo box and the document would keep its value.
    for (QWidget* combo : {static_cast<QWidget*>(cboTerms), static_cast<QWidget*>(cboShipVia),
                           static_cast<QWidget*>(cboWarehouse), static_cast<QWidget*>(cboFOB)})
        combo->installEventFilter(this);
    // The signal activated comes from a choice of the user and not from setCurrentIndex in code.
    // ShowHeaderExtra can therefore set these boxes from the module without the value being
    // applied a second time.
    connect(cboWarehouse, &QComboBox::activated, this, [this](int) { ApplyField([this] { return ApplyInvoiceField(cboWarehouse); }); });
    connect(cboTerms, &QComboBox::activated, this, [this](int) { ApplyField([this] { return ApplyInvoiceField(cboTerms); }); });
    connect(cboShipVia, &QComboBox::activated, this, [this](int) { ApplyField([this] { return ApplyInvoiceField(cboShipVia); }); });
    connect(cboFOB, &QComboBox::activated, this, [this](int) { ApplyField([this] { return ApplyInvoiceField(cboFOB); }); });
    connect(edtPONo, &QLineEdit::editingFinished, this, [this] { ApplyField([this] { return ApplyInvoiceField(edtPONo); }); });
    connect(editShipDate, &QLineEdit::editingFinished, this,
            [this] { ApplyField([this] { return ApplyInvoiceField(editShipDate); }); });
    if (!deliveryOrder) {
        // An edit is applied when the clerk leaves it or presses Enter, not at each key. The
        // pointer is captured by value because the loop variable is gone by the time the signal
        // comes.
        for (QLineEdit* edit : {edtRate, edtFiscalRate, edtCompTaxNo, dbedtTaxNo, static_cast<QLineEdit*>(edtTaxDate),
                                editDownPayment, edtCheqNo, static_cast<QLineEdit*>(dbEditCheqDate), edtCOGSAmount})
            connect(edit, &QLineEdit::editingFinished, this, [this, edit] { ApplyField([this, edit] { return ApplyInvoiceField(edit); }); });
        for (QLineEdit* edit : {edtCompTaxNo, dbedtTaxNo})
            edit->installEventFilter(this);
        AddRateEdit(edtRate);
        AddRateEdit(edtFiscalRate);
        FillBanks(FModule->Header().DepositTo);
        // A bank made from the box takes the cash payment being entered.
        SetupAccountBox(cboBank, 7, WM_NEW_BANK_ACCOUNT, [this](const QString& account) {
            // The list is read again first so that the new account is in it and shown. The cash is
            // the amount on the screen, or the amount held if the screen shows none: an empty
            // field with 500 in the header stores 500. With no amount at all nothing is stored,
            // DepositTo stays empty and the payment remains half typed, which keeps
            // ShowHeaderExtra from clearing the chosen bank.
            FillBanks(account);
            const TARInvoiceHeader& h = FModule->Header();
            Currency amount = ParseAmount(editDownPayment->text());
            if (amount.Raw() == 0)
                amount = h.Payment;
            if (amount.Raw() != 0)
                FModule->SetPayment(account, amount, dbEditCheqDate->IsEmpty() ? h.InvoiceDate : dbEditCheqDate->Date());
            FPaymentHalfTyped = FModule->Header().DepositTo.isEmpty();
        });
        cboBank->NewItemText = NEW_BANK_ENTRY.Text();
        connect(cboBank, &QComboBox::activated, this, [this](int) { ApplyField([this] { return ApplyInvoiceField(cboBank); }); });
        FillProjects();
        cboProject->installEventFilter(this);
        cboProjectTermin->installEventFilter(this);
        connect(cboProject, &QComboBox::activated, this, [this](int) { ApplyField([this] { return ApplyInvoiceField(cboProject); }); });
        connect(cboProjectTermin, &QComboBox::activated, this,
                [this](int) { ApplyField([this] { return ApplyInvoiceField(cboProjectTermin); }); });
        connect(cboARAccount, &QComboBox::activated, this,
                [this](int) { ApplyField([this] { return ApplyInvoiceField(cboARAccount); }); });
        // The amount is worked out by the module, so the document has to be shown again before the
        // field holds it. The focus then goes to the field for checking, provided it is visible.
        connect(BtnCOGS, &QPushButton::clicked, this, [this] {
            RunAction([&] { FModule->CalculateProjectCOGS(); });
            ShowDocument();
            if (edtCOGSAmount->isVisible())
                edtCOGSAmount->setFocus();
        });
        dbgDPUsed = new QTableWidget(0, DPColCount, this);
        dbgDPUsed->setObjectName(QStringLiteral("dbgDPUsed"));
        dbgDPUsed->horizontalHeader()->setStretchLastSection(true);
        dbgDPUsed->setColumnWidth(DPDescription, 260);
        // Needed for the keys of this grid (Ctrl+Delete, Page Down and Enter) and for the first
        // cell being selected again when the focus leaves it, all of which eventFilter handles.
        dbgDPUsed->installEventFilter(this);
        connect(dbgDPUsed, &QTableWidget::cellChanged, this, [this](int r, int c) { DPCellChanged(r, c); });
        // The total used is shown in the invoice's currency and edited as the bare number.
        dbgDPUsed->setItemDelegate(new TDocumentGridDelegate(dbgDPUsed));
        menuDetailDP = new QMenu(dbgDPUsed);
        menuDetailDP->setObjectName(QStringLiteral("menuDetailDP"));
        mnuDeleteDP = menuDetailDP->addAction(QStringLiteral("&Delete"));
        mnuDeleteDP->setObjectName(QStringLiteral("mnuDeleteDP"));
        mnuDeleteDP->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
        mnuDeleteDP->setShortcutVisibleInContextMenu(true);
        connect(mnuDeleteDP, &QAction::triggered, this, [this] { DeleteDPRow(); });
        dbgDPUsed->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(dbgDPUsed, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
            menuDetailDP->exec(dbgDPUsed->viewport()->mapToGlobal(at));
        });
        connect(dbgDPUsed, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
            // The grid can pass a row the module has no entry for, and DPUse must not be asked for
            // it. The order number opens the order and the invoice number opens the down-payment
            // invoice; the other columns, or an ID of 0, open nothing.
            if (row >= FModule->DPUseCount())
                return;
            const TARInvoiceDPUse& d = FModule->DPUse(row);
            if (column == DPSONo && d.SOID > 0)
                OpenPage(QStringLiteral("TShowPage_SalesOrder"), QString::number(d.SOID));
            else if (column == DPInvoiceNo && d.DPID > 0)
                OpenPage(QStringLiteral("TShowPage_SalesInvoice"), QString::number(d.DPID));
        });
        lblFreightAccount = new QLabel(QStringLiteral("Freight Account"), this);
        lblFreightAccount->setObjectName(QStringLiteral("lblFreightAccount"));
        cboFreightAccount = new TSalesLookupCombo(this, QStringLiteral("cboFreightAccount"));
        cboFreightAccount->setMinimumWidth(220);
        // A new freight account is made an income account.
        FillAccountBox(cboFreightAccount, InvoiceFreightAccountsSQL(), {FModule->Header().FreightAccount},
                       FModule->Header().FreightAccount);
        // SetFreight takes amount and account together, so the amount held is passed along
        // unchanged when only the account changes. Leaving it out would mean choosing an account
        // could wipe the freight.
        SetupAccountBox(cboFreightAccount, 17, WM_NEW_FREIGHT_ACCOUNT, [this](const QString& account) {
            FillAccountBox(cboFreightAccount, InvoiceFreightAccountsSQL(), {account}, account);
            FModule->SetFreight(FModule->Header().Freight, account);
        });
        cboFreightAccount->installEventFilter(this);
        FreightExtra->addWidget(lblFreightAccount);
        FreightExtra->addWidget(cboFreightAccount);
        connect(cboFreightAccount, &QComboBox::activated, this, [this](int) {
            RunGuarded([&] { FModule->SetFreight(FModule->Header().Freight, cboFreightAccount->currentData().toString()); });
            ShowDocument();
        });
    }
    BuildWindow();
    // Runs for both kinds, so the caption follows whichever entry was ticked when the menu was
    // made, without repeating the text here.
    for (QAction* a : PopSelectData->actions())
        if (a->isChecked())
            btnSelectData->setText(a->text().remove(QLatin1Char('&')));
    if (InvoiceButton)
        InvoiceButton->setText(popCR->text().remove(QLatin1Char('&')));
    mnuSerialNo = PopupMenu1->addAction(QStringLiteral("&Serial No."));
    mnuSerialNo->setObjectName(QStringLiteral("mnuSerialNo"));
    mnuSerialNo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    mnuSerialNo->setShortcutVisibleInContextMenu(true);
    // The action is in the menu already, and inserting it again moves it in front of the entry
    // named N1. If there is no such entry it goes to the end, which is where it was.
    PopupMenu1->insertAction(PopupMenu1->findChild<QAction*>(QStringLiteral("N1")), mnuSerialNo);
    connect(mnuSerialNo, &QAction::triggered, this, [this] { EnterSerialNumbers(DBGrid1->currentRow()); });
    // A line the clerk changed is finished when he moves to another one (the rows shown anew,
    // coming from none, are no move of his).
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this](int row, int, int previousRow, int) {
        if (row == previousRow || row < 0 || previousRow < 0 || FFilling || FCheckingSerials ||
            previousRow != FChangedLine)
            return;
        // Cleared before the check is queued, so a second quick move does not queue it again;
        // CheckLeftLineSerialNumbers sets it back if the line is refused. The check is queued
        // because it can open dialogs and move the current cell, which must wait until the grid
        // has finished its own change.
        FChangedLine = -1;
        QMetaObject::invokeMethod(this, [this, previousRow] { CheckLeftLineSerialNumbers(previousRow); },
                                  Qt::QueuedConnection);
    });
    if (QMenu* printMenu = PriviewButton->menu()) {
        if (QAction* preview = printMenu->findChild<QAction*>(QStringLiteral("popPreview")))
            preview->setText(QStringLiteral("Previe&w"));
        if (!deliveryOrder) {
            VATInv1 = printMenu->addMenu(QStringLiteral("VAT Inv"));
            VATInv1->setObjectName(QStringLiteral("VATInv1"));
            VATInv1->menuAction()->setObjectName(QStringLiteral("VATInv1Item"));
            VATInv1->menuAction()->setCheckable(true);
            // The entries are made anew each time the menu opens, since whether the invoice has
            // tax, and in which currency it is, can change between two openings.
            connect(printMenu, &QMenu::aboutToShow, this, [this] { FillPrintMenu(); });
        }
        // Preview or Printer chosen again prints the invoice's own form.
        connect(printMenu, &QMenu::triggered, this, [this](QAction* a) {
            if (a->objectName() == QLatin1String("popPreview") || a->objectName() == QLatin1String("popPrinter"))
                ChooseVATTemplate(0);
        });
    }
    connect(buttonPrint, &QPushButton::clicked, this, [this] {
        // The template goes back to the invoice's own form first, so this button never prints a
        // VAT invoice chosen earlier. The ticks and the caption of the preview button are then set
        // to the printer, so that they agree with what was done last.
        ChooseVATTemplate(0);
        if (QMenu* printMenu = PriviewButton->menu())
            if (QAction* printer = printMenu->findChild<QAction*>(QStringLiteral("popPrinter"))) {
                for (QAction* a : printMenu->actions())
                    if (a->isCheckable())
                        a->setChecked(a == printer);
                PriviewButton->setText(printer->text().remove(QLatin1Char('&')));
            }
        RunAction([&] { Print(false); });
    });
    if (dbgDPUsed) {
        // ShowDPUses writes its caption onto tab 1, so this page has to be the second one of
        // PageControl1. A page added before it would receive the down-payment total in its title.
        PageControl1->addTab(dbgDPUsed, LanguageForm1->LanguageText(QStringLiteral("tsDPUsed"), QStringLiteral("Use DP")));
        ShowDPUses();
    }
    SetShown(btnPay, !deliveryOrder);
    // A delivery order names no salesman.
    if (deliveryOrder)
        for (QWidget* w : {static_cast<QWidget*>(cboSalesman), static_cast<QWidget*>(findChild<QLabel*>(QStringLiteral("lblSalesman")))})
            SetShown(w, false);
    // The document's warehouse where the company keeps several and does not choose one per line.
    if (const TPreferenceData* p = GetPreferenceData())
        for (QWidget* w : {static_cast<QWidget*>(cboWarehouse), static_cast<QWidget*>(findChild<QLabel*>(QStringLiteral("lblWarehouse")))})
            SetShown(w, p->MultiWarehouse && !p->WarehousePerItem);
    setWindowTitle(IsNewDocument() ? NewDocumentCaption() : DocumentCaption());
}

// Each title is looked up under the grid's name and a field name, such as DBGrid1.DEPTNO, with the
// English text handed along. Columns this window does not name are left to TfrmSalesEntry.
QString TfrmARInvoice::ColumnTitle(int column) const
{
    const auto title = [this](const char* field, const char* text) {
        return LanguageForm1->LanguageText(QStringLiteral("DBGrid1.") + QLatin1String(field), QString::fromLatin1(text));
    };
    switch (column) {
    case ColDept: return title("DEPTNO", "Dept.");
    case ColProject: return title("PROJECTNO", "Project ");
    case ColWarehouse: return title("NAME", "Warehouse");
    case ColQuoteNo: return title("QUOTENO", "Quote No");
    case ColSONo: return title("SONO", "SO No.");
    case ColDONo: return title("DONO", "DO No.");
    case ColInvoiceNo: return title("INVOICENO", "Invoice No.");
    default: return TfrmSalesEntry::ColumnTitle(column);
    }
}

// Defined here and not in the class because the unique_ptr members need their complete types where
// the destructor is generated, and this file includes them.
TfrmARInvoice::~TfrmARInvoice() = default;

// ------------------------------------------------------------------ the document

int TfrmARInvoice::LineCount() const { return FModule->LineCount(); }

// Turns one line of the module into texts for the grid, leaving cells empty where the line has no
// such value. The line holds IDs of departments, projects and documents, so their numbers are
// looked up in the database for every line shown; this is worth knowing before calling it in a
// loop.
TfrmSalesEntry::TGridLine TfrmARInvoice::GridLine(int i) const
{
    const TARInvoiceLine& l = FModule->Line(i);
    TGridLine g;
    g.Cells[ColItem] = l.ItemNo;
    g.Cells[ColDescription] = l.Description;
    g.Cells[ColQuantity] = Amount(l.Quantity);
    g.Cells[ColUnit] = l.ItemUnit;
    g.Cells[ColPrice] = Amount(l.BrutoUnitPrice);
    g.Cells[ColDiscount] = l.ItemDiscPC;
    g.Cells[ColTax] = l.TaxCodes;
    g.Cells[ColAmount] = Amount(l.ExtAmount);
    g.Price = l.BrutoUnitPrice;
    g.Amount = l.ExtAmount;
    g.Cells[ColQtyControl] = Amount(l.QtyControl);
    // where the goods leave from: the invoice's warehouse unless the company keeps one per line
    g.Cells[ColWarehouse] = WarehouseName(FModule->LineWarehouse(i));
    g.Cells[ColDept] = CodeOfID(FDatabase, "DEPARTMENT", "DEPTNO", "DEPTID", l.DeptID);
    g.Cells[ColProject] = CodeOfID(FDatabase, "PROJECT", "PROJECTNO", "PROJECTID", l.ProjectID);
    // Relies on the ten reserved columns following each other from ColReserved1 in the column
    // enumeration. Putting another column between them would place the texts in the wrong cells.
    for (int k = 0; k < 10; ++k)
        g.Cells[ColReserved1 + k] = l.Reserved[k];
    if (l.ManageSN) {
        QStringList numbers;
        // A number taken once is shown bare, any other quantity in brackets behind it: a batch B01
        // with 5 and a number X7 with 1 read "B01 (5), X7".
        for (const TARInvoiceSerial& s : l.Serials)
            numbers << (s.Quantity == Currency(1) ? s.SerialNumber : s.SerialNumber + QStringLiteral(" (") + Amount(s.Quantity) + QLatin1Char(')'));
        g.Cells[ColSN] = numbers.join(QStringLiteral(", "));
    }
    g.Cells[ColQuoteNo] = CodeOfID(FDatabase, "QUOTATION", "QUOTENO", "QUOTEID", l.QuoteID);
    g.Cells[ColSONo] = CodeOfID(FDatabase, "SO", "SONO", "SOID", l.SOID);
    g.Cells[ColDONo] = CodeOfID(FDatabase, "ARINV", "INVOICENO", "ARINVOICEID", l.DOID);
    if (FModule->Header().GetFromOther == 1)
        g.Cells[ColInvoiceNo] = FModule->Header().InvoiceNo;
    // What invoices have taken is read from the stored line by document and sequence number, so a
    // new document or a line without a sequence number has nothing to read. The condition goes
    // with ColumnUsed, which offers the column on a stored delivery order.
    if (FDeliveryOrder && l.Seq > 0 && !FModule->IsNewDocument())
        g.Cells[ColTaken] = Amount(ReadCompany(FDatabase, [&](TIBSQL& q) {
            return SelectCurrency(q, QStringLiteral("select coalesce(SISTATQTY, 0) from ARINVDET where ARINVOICEID = ? and SEQ = ?"),
                                  {FModule->Header().ARInvoiceID, l.Seq});
        }));
    if (l.HasWarrantyDate)
        g.Cells[ColWarrantyDate] = FormatDateTime(FormatSettings().ShortDateFormat, l.WarrantyDate);
    // True as soon as the line came from a delivery, an order or a quotation; one ID above 0 is
    // enough.
    g.FromOther = l.DOID > 0 || l.SOID > 0 || l.QuoteID > 0;
    // A line billing a delivery may be billed in another of the item's units (the module holds it
    // to what is left of the delivery); one from an order or a quotation keeps the unit it was sold in.
    g.UnitOpen = l.DOID > 0 && l.SOID <= 0 && l.QuoteID <= 0;
    g.HasItem = !l.ItemNo.isEmpty();
    g.StockItem = g.HasItem && l.ItemType == 0;
    return g;
}

// The index of the new line is remembered as the changed one, so its serial numbers are checked
// when the clerk leaves it even if he types nothing more.
void TfrmARInvoice::AppendLine(const QString& itemNo) { FChangedLine = FModule->AppendLine(itemNo); }

void TfrmARInvoice::ValueWithoutItem() { TdmARInvoice::CheckItemEntered(QString()); }

void TfrmARInvoice::SetCell(int row, int column, const QString& text)
{
    TdmARInvoice& m = *FModule;
    if (m.Header().GetFromOther == 1)
        throw Exception(Format(ProjectResourceString::MSG_ERROR_EDIT.Text(), {INVOICE.Text()}));
    // Remembered before the value is applied, so a line whose value is refused further down is
    // still checked for its serial numbers when the clerk leaves it.
    FChangedLine = row;
    switch (column) {
    case ColItem:
        // The item of an existing line cannot be replaced here. The same number typed again passes
        // without effect, so merely entering and leaving the cell raises no refusal.
        if (text.trimmed() != m.Line(row).ItemNo)
            throw Exception(Format(ProjectResourceString::MSG_ERROR_EDIT.Text(), {ITEM.Text()}));
        break;
    case ColWarehouse:
        // Only an inventory part is kept in a warehouse; goods that left with a delivery order
        // left its warehouse (the module says so).
        if (!text.trimmed().isEmpty() && m.Line(row).ItemType != 0)
            throw Exception(ARInvoiceText::WAREHOUSE_OF_STOCK_ONLY.Text());
        m.SetLineWarehouseID(row, WarehouseID(text));
        break;
    default:
        // The columns common to sold lines come from SoldLineCellFields, and the three calls add
        // the ones handled here, each with the module method that stores it. Take then applies the
        // text to the one field belonging to the column.
        SoldLineCellFields(m)
            .Amount(ColQtyControl, [&m](int l, Currency v) { m.SetLineQtyControl(l, v); })
            .Department(ColDept, FDatabase, [&m](int l, int id) { m.SetLineDeptID(l, id); })
            .Project(ColProject, FDatabase, [&m](int l, int id) { m.SetLineProjectID(l, id); })
            .Take(row, column, text);
        break;
    }
}

bool TfrmARInvoice::LineCarriesOthers(int row) const
{
    // The grid can ask about a row behind the last line, where a new item is typed; the range test
    // answers false there and keeps the module from being asked for a line it does not have.
    return row >= 0 && row < FModule->LineCount() && FModule->Line(row).ItemType == 3;
}

void TfrmARInvoice::DeleteLine(int row)
{
    if (FModule->Header().GetFromOther == 1)
        throw Exception(Format(ProjectResourceString::MSG_ERROR_EDIT.Text(), {INVOICE.Text()}));
    FModule->DeleteLine(row);
    // The rows below the deleted one move up, so a remembered index would point at another line
    // and have the wrong serial numbers checked.
    FChangedLine = -1;
}

// Decides whether a column makes sense for this kind of document at all, while ColumnShown decides
// from the lines whether it is worth showing at the moment. ColTaken needs a stored delivery
// order, as GridLine reads the quantity from the database.
bool TfrmARInvoice::ColumnUsed(int column) const
{
    if (column == ColClosed)
        return false;
    if (column == ColTaken)
        return FDeliveryOrder && !FModule->IsNewDocument();
    // An invoice made of other invoices' lines names the invoice on its lines.
    if (column == ColInvoiceNo)
        return FModule->Header().GetFromOther == 1;
    return true;   // the control quantity too
}

// The documents a line came from show while some line came from one; the serial numbers while
// some item keeps them.
bool TfrmARInvoice::ColumnShown(int column) const
{
    // Stops at the first line that passes the test. A document without lines passes none, so the
    // source and serial number columns start hidden and appear once a line needs them.
    const auto any = [this](const std::function<bool(const TARInvoiceLine&)>& test) {
        for (int i = 0; i < FModule->LineCount(); ++i)
            if (test(FModule->Line(i)))
                return true;
        return false;
    };
    switch (column) {
    case ColQuoteNo: return any([](const TARInvoiceLine& l) { return l.QuoteID > 0; });
    case ColSONo: return any([](const TARInvoiceLine& l) { return l.SOID > 0; });
    case ColDONo: return any([](const TARInvoiceLine& l) { return l.DOID > 0; });
    case ColSN: return any([](const TARInvoiceLine& l) { return l.ManageSN; });
    case ColWarrantyDate: return false;
    default: return TfrmSalesEntry::ColumnShown(column);
    }
}

QList<int> TfrmARInvoice::TrailingColumns() const
{
    return {ColQtyControl, ColDept,  ColProject, ColWarehouse, ColTaken,
            ColSN,         ColWarrantyDate, ColQuoteNo, ColSONo,      ColDONo, ColInvoiceNo};
}

int TfrmARInvoice::ColumnTemplateSeq(int column) const
{
    if (column == ColSN)
        return FDeliveryOrder ? 28 : 29;
    return TfrmSalesEntry::ColumnTemplateSeq(column);
}

int TfrmARInvoice::CustomerID() const { return FModule->Header().CustomerID; }
int TfrmARInvoice::DocumentCurrencyID() const { return FModule->Header().CurrencyID; }

// A customer of a foreign currency on an invoice: its rate is asked for.
void TfrmARInvoice::SetCustomer(int customerID)
{
    FModule->SetCustomerID(customerID);
    AskRateLater();
}

int TfrmARInvoice::RateCurrency() const
{
    const TARInvoiceHeader& h = FModule->Header();
    // A result of 0 means there is no rate to ask for, which covers a delivery order and an
    // invoice whose customer is not chosen yet.
    return FDeliveryOrder || h.CustomerID <= 0 ? 0 : h.CurrencyID;
}

Currency TfrmARInvoice::DocumentRate() const { return FModule->Header().Rate; }
// The rate asked for with the customer goes through SetCustomerRate, whereas the rate typed in the
// header field goes through SetRate in ApplyInvoiceField. The two are separate methods of the
// module and should not be swapped here unchecked.
void TfrmARInvoice::SetDocumentRate(Currency rate) { FModule->SetCustomerRate(rate); }

TDateTime TfrmARInvoice::DocumentDate() const { return FModule->Header().InvoiceDate; }
void TfrmARInvoice::SetDocumentDate(TDateTime date) { FModule->SetInvoiceDate(date); }
QString TfrmARInvoice::DocumentDescription() const { return FModule->Header().Description; }
void TfrmARInvoice::SetDocumentDescription(const QString& text) { FModule->SetDescription(text); }
// Hands out a reference, so the base window writes the typed number straight into the module.
// StoredNumber below gives the header's number, which can differ from it until the document is
// saved.
QString& TfrmARInvoice::EnteredNumber() { return FModule->EnteredInvoiceNo; }
QString TfrmARInvoice::StoredNumber() const { return FModule->Header().InvoiceNo; }

// Collects the figures under the lines from two places: the subtotal and the taxes from the
// module's calculation, the discount, freight and total from the header. A tax without an ID gets
// an empty name, so the code of an unset tax is never shown.
TfrmSalesEntry::TTotals TfrmARInvoice::Totals() const
{
    const TARInvoiceHeader& h = FModule->Header();
    TTotals t;
    const TMasterSales& s = FModule->Sales();
    t.Subtotal = s.SubTotal();
    t.Discount = h.CashDiscount;
    t.DiscountFormula = h.CashDiscPC;
    t.Freight = h.Freight;
    t.Tax1 = s.Tax1Amount();
    t.Tax2 = s.Tax2Amount();
    t.Tax1Name = h.Tax1ID > 0 ? h.Tax1Code : QString();
    t.Tax2Name = h.Tax2ID > 0 ? h.Tax2Code : QString();
    t.Tax1Caption = TaxLineCaption(h.Tax1ID);
    t.Tax2Caption = TaxLineCaption(h.Tax2ID);
    t.Total = h.InvoiceAmount;
    t.Inclusive = h.InclusiveTax;
    t.Taxable = h.CustomerIsTaxable;
    // The taxable box is offered on an invoice whose customer has a tax; a delivery carries no
    // taxes of its own.
    t.TaxableShown = !FModule->IsDeliveryOrder() && FModule->CustomerHasTaxes();
    // The header's own tax setting is overridden for a delivery order, and the box is disabled
    // too, so it can neither show a tick nor take one.
    if (FModule->IsDeliveryOrder()) {
        t.Taxable = false;
        t.TaxableEnabled = false;
    }
    return t;
}

void TfrmARInvoice::SetInclusive(bool inclusive) { FModule->SetInclusiveTax(inclusive); }
void TfrmARInvoice::SetTaxable(bool taxable) { FModule->SetCustomerIsTaxable(taxable); }
void TfrmARInvoice::SetDiscountFormula(const QString& formula) { FModule->SetCashDiscPC(formula); }
void TfrmARInvoice::SetDiscountAmount(Currency amount) { FModule->SetCashDiscount(amount); }
// Keeps the account the header holds, the counterpart of the freight account box, which keeps the
// amount.
void TfrmARInvoice::SetFreightAmount(Currency amount) { FModule->SetFreight(amount, FModule->Header().FreightAccount); }
bool TfrmARInvoice::IsModified() const { return FModule->IsModified(); }
// Until a customer is chosen nothing of the document is kept: closing gives it up unasked.
bool TfrmARInvoice::HasUnsavedWork() { return FModule->Header().CustomerID > 0 && IsModified(); }
bool TfrmARInvoice::IsNewDocument() const { return FModule->IsNewDocument(); }
int TfrmARInvoice::DocumentID() const { return FModule->Header().ARInvoiceID; }
void TfrmARInvoice::SaveDocument()
{
    // Cash typed without the bank it goes to is never saved as an invoice without cash.
    if (FPaymentHalfTyped && ParseAmount(editDownPayment->text()).Raw() != 0 && cboBank->currentData().toString().isEmpty())
        throw Exception(Format(ProjectResourceString::MSG_ERROR_UPDATEDATA_1.Text(), {ProjectResourceString::STR_DEPOSITTO.Text()}));
    FModule->SaveAndCommit();
    // Reached only when the save went through. After a refusal the flag stays set, so the typed
    // amount stays on the screen for the clerk to complete.
    FPaymentHalfTyped = false;
}
void TfrmARInvoice::CancelDocument()
{
    // Has to go before the document is shown again: while the flag is set, ShowHeaderExtra leaves
    // the amount and the bank alone, and the cash typed for this document would appear on the next
    // one. OpenDocument clears it for the same reason.
    FPaymentHalfTyped = false;
    FModule->Cancel();
}
void TfrmARInvoice::OpenDocument(int id)
{
    FPaymentHalfTyped = false;
    FModule->OpenInvoice(id);
}
int TfrmARInvoice::TemplateID() const { return FModule->Header().TemplateID; }
void TfrmARInvoice::SetTemplateID(int templateID) { FModule->SetTemplateID(templateID); }
TIBTransaction* TfrmARInvoice::WorkTransaction() const { return FModule->WorkTransaction(); }
int TfrmARInvoice::SalesmanID() const { return FModule->Header().SalesmanID; }
void TfrmARInvoice::SetSalesman(int salesmanID) { FModule->SetSalesmanID(salesmanID); }
int TfrmARInvoice::TransactionID() const { return FModule->Header().TransactionID; }
void TfrmARInvoice::CopyMemorized(const QStringList& numbers) { FModule->CopyMemorizedDetail(numbers); }

QStringList TfrmARInvoice::BillToLines() const
{
    QStringList lines;
    for (const QString& line : FModule->Header().BillTo)
        lines << line;
    return lines;
}

QString TfrmARInvoice::ShipToLine(int i) const { return FModule->Header().ShipTo[i]; }
void TfrmARInvoice::SetShipToLine(int i, const QString& text) { FModule->SetShipTo(i, text); }

// The customer's own bill-to lines, as an invoice takes them.
QStringList TfrmARInvoice::CustomerAddress(int customerID) const
{
    // Gives five lines, or none if the customer is not found. City and postal code share a line,
    // as do state and country, and the trim removes the blank when one half is missing: "Bandung"
    // with "40115" gives "Bandung 40115", and without a code just "Bandung".
    return ReadCompany(FDatabase, [&](TIBSQL& q) {
        QStringList lines;
        ExecSQLValues(q, QStringLiteral("select NAME, ADDRESSLINE1, ADDRESSLINE2, CITY, ZIPCODE, STATEPROV, COUNTRY "
                                        "from PERSONDATA where ID = ?"),
                      {customerID});
        if (!q.Eof()) {
            const auto text = [&](int i) { return q.Fields(i).AsString().trimmed(); };
            lines << text(0) << text(1) << text(2) << QString(text(3) + QLatin1Char(' ') + text(4)).trimmed()
                  << QString(text(5) + QLatin1Char(' ') + text(6)).trimmed();
        }
        return lines;
    });
}

QString TfrmARInvoice::FooterText(bool reload)
{
    // A delivery order has no footer.
    if (FDeliveryOrder)
        return QString();
    return FFooter->FooterText(reload);
}

QString TfrmARInvoice::DocumentCaption() const
{
    return FDeliveryOrder ? LanguageForm1->LanguageText(QStringLiteral("Caption"), QStringLiteral("Delivery Order"))
                          : LanguageForm1->LanguageText(QStringLiteral("Caption"), QStringLiteral("Sales Invoice"));
}

QString TfrmARInvoice::NewDocumentCaption() const
{
    return FDeliveryOrder ? LanguageForm1->LanguageText(QStringLiteral("NewCaption"), QStringLiteral("New Delivery Order"))
                          : LanguageForm1->LanguageText(QStringLiteral("NewCaption"), QStringLiteral("New Sales Invoice"));
}

int TfrmARInvoice::Memorize(const QString& number, const QString& description)
{
    // A user level of 0 counts as administrator, and a level that is not filled in is read as 3,
    // so a missing value never gives the higher right.
    const bool administrator = ReadCompany(FDatabase, [&](TIBSQL& q) {
        return SelectInteger(q, QStringLiteral("select coalesce(UserLevel, 3) from Users where UserId = ?"), {FUserID}) == 0;
    });
    const int id = FModule->MemorizeInvoice(number, description, administrator);
    // The memorized entry is written through the module and stored by the same save as the
    // document, so the ID is handed back only after the commit succeeded.
    FModule->SaveAndCommit();
    return id;
}

bool TfrmARInvoice::MayBrowse() const { return FDeliveryOrder ? UserRight("DOV") || UserRight("DOE") : UserRight("SALESV") || UserRight("SALESE"); }

bool TfrmARInvoice::MayChangePrices() const { return !FDeliveryOrder && UserRight("CHANGESELLINGPRICE"); }

// The third parameter has no name because it is not used. If the discount is refused, the price
// set just before it is already on the line.
void TfrmARInvoice::TakeHistoryPrice(int row, Currency price, const QString&, const QString& discount)
{
    FModule->SetLinePrice(row, price);
    FModule->SetLineDiscount(row, discount);
}

// Next: the document after this one, or a new one after the last. Previous: the one before it
// (this one at the first); an untouched new document without a customer is given up for the
// newest stored one. What was typed is saved first.
void TfrmARInvoice::OpenNeighbour(bool next)
{
    TdmARInvoice& m = *FModule;
    // The new document is given up first and the neighbour looked up afterwards, from the state
    // Cancel leaves. If there is no stored document at all, -1 opens a new one again.
    if (!next && m.Header().CustomerID <= 0) {
        m.Cancel();
        m.OpenInvoice(m.NeighbourID(false) > 0 ? m.NeighbourID(false) : -1);
        return;
    }
    if (m.IsModified() || m.IsNewDocument()) {
        // Saving an empty new document is refused here with a message about the item, and the
        // focus is put where the item is typed. A stored document without lines is not caught by
        // this test and goes on to the save.
        if (m.IsNewDocument() && m.LineCount() == 0) {
            // the clerk is taken to the lines, where the item goes
            if (DBGrid1->isVisible())
                DBGrid1->setFocus();
            throw Exception(Format(ProjectResourceString::MSG_ERROR_EMPTY.Text(), {ITEM.Text()}));
        }
        m.SaveAndCommit();
        // A document still modified after the call was not fully stored, so the window stays on it
        // and no typed value is lost by moving on.
        if (m.IsModified())
            return;
    }
    // Looked up after the save, because a new document has a place among the others only once it
    // is stored. Without a neighbour, Next opens a new document and Previous leaves the window
    // where it is.
    const int id = m.NeighbourID(next);
    if (id > 0)
        m.OpenInvoice(id);
    else if (next)
        m.OpenInvoice(-1);
}

// ------------------------------------------------------------------ the fields of the kind

namespace {
// A rate field left empty is told so (a rate of 0 has a refusal of its own).
void RefuseEmptyRate(const QLineEdit* edit)
{
    // Tested on the text before it is parsed, since after parsing an empty field could no longer
    // be told from a typed 0.
    if (edit->text().trimmed().isEmpty())
        throw Exception(Format(ProjectResourceString::MSG_ERROR_EMPTY.Text(), {ProjectResourceString::STR_RATE.Text()}));
}
} // namespace

// The single way from a header control to the module. Most branches compare with the header first,
// because leaving a field without changing it also raises the signal, and an unneeded call would
// count as a change to the document. It returns false when the module refused the value, which
// makes CommitHeaderExtra stop the action that was about to run.
bool TfrmARInvoice::ApplyInvoiceField(QWidget* field)
{
    TdmARInvoice& m = *FModule;
    const TARInvoiceHeader& h = m.Header();
    const bool ok = RunGuarded([&] {
        if (field == edtPONo) {
            if (edtPONo->text() != h.PurchaseOrderNo)
                m.SetPurchaseOrderNo(edtPONo->text());
        } else if (field == editShipDate) {
            // Unchanged means a valid text that is empty just when the header has no date, or
            // falls on the same day; the time of day is left out. An invalid text never counts as
            // unchanged and goes on to CheckTypedDate, which has to come before Date is read.
            if (editShipDate->IsValidDate() && editShipDate->IsEmpty() == !h.HasShipDate &&
                (editShipDate->IsEmpty() || editShipDate->Date().Days() == h.ShipDate.Days()))
                return;
            CheckTypedDate(editShipDate, true);
            m.SetShipDate(!editShipDate->IsEmpty(), editShipDate->IsEmpty() ? TDateTime() : editShipDate->Date());
        } else if (field == cboTerms) {
            if (cboTerms->CurrentID() != h.TermsID)
                m.SetTermsID(cboTerms->CurrentID());
        } else if (field == cboShipVia) {
            if (cboShipVia->CurrentID() != h.ShipVia)
                m.SetShipVia(cboShipVia->CurrentID());
        } else if (field == cboWarehouse) {
            if (cboWarehouse->CurrentID() != h.WarehouseID)
                m.SetWarehouseID(cboWarehouse->CurrentID());
        } else if (field == cboFOB) {
            m.SetFOB(cboFOB->currentText());
        } else if (field == edtRate) {
            RefuseEmptyRate(edtRate);
            const Currency rate = ParseAmount(edtRate->text());
            if (rate != h.Rate)
                m.SetRate(rate);
        } else if (field == edtFiscalRate) {
            RefuseEmptyRate(edtFiscalRate);
            const Currency rate = ParseAmount(edtFiscalRate->text());
            if (rate != h.FiscalRate)
                m.SetFiscalRate(rate);
        } else if (field == edtCompTaxNo) {
            m.SetTaxFormCode(edtCompTaxNo->text());
        } else if (field == dbedtTaxNo) {
            // Compared with the number as it is shown, not with a header field, because
            // ShownTaxFormNumber is what ShowHeaderExtra put into the edit. Any other comparison
            // could take an untouched field for a change.
            if (dbedtTaxNo->text().trimmed() != m.ShownTaxFormNumber())
                m.SetTaxFormNumber(dbedtTaxNo->text());
        } else if (field == edtTaxDate) {
            CheckTypedDate(edtTaxDate, true);
            m.SetTaxDate(!edtTaxDate->IsEmpty(), edtTaxDate->IsEmpty() ? TDateTime() : edtTaxDate->Date());
        } else if (field == editDownPayment || field == cboBank || field == dbEditCheqDate) {
            // Amount, bank and date make up one payment, so a change in any of the three controls
            // stores all of them. An empty date stands for the invoice date.
            const Currency amount = ParseAmount(editDownPayment->text());
            CheckTypedDate(dbEditCheqDate, true);
            const QString bank = cboBank->currentData().toString();
            const TDateTime date = dbEditCheqDate->IsEmpty() ? h.InvoiceDate : dbEditCheqDate->Date();
            if (amount != h.Payment || bank != h.DepositTo || date.Days() != h.ChequeDate.Days())
                m.SetPayment(bank, amount, date);
            // Read from the module after SetPayment. An amount of 500 typed before the bank leaves
            // DepositTo empty and sets the flag, so the redraw that follows keeps the 500 on the
            // screen; choosing the bank then stores both and clears it. Nothing typed at all is
            // not half typed.
            FPaymentHalfTyped = m.Header().DepositTo.isEmpty() && (amount.Raw() != 0 || !bank.isEmpty());
        } else if (field == edtCheqNo) {
            m.SetChequeNo(edtCheqNo->text());
        } else if (field == cboProject) {
            const int project = cboProject->currentData().toInt();
            if (project != h.ProjectID) {
                m.SetProjectID(project);
                // The terms are read for the project the header holds, so they can be filled only
                // after the module accepted the new project.
                FillProjectTerms();
            }
        } else if (field == cboProjectTermin) {
            const int seq = cboProjectTermin->currentData().toInt();
            if (seq != h.ProjectPmtSeq)
                m.SetProjectPmtSeq(seq);
        } else if (field == cboARAccount) {
            m.SetARAccount(cboARAccount->currentData().toString());
        } else if (field == edtCOGSAmount) {
            const Currency cogs = ParseAmount(edtCOGSAmount->text());
            if (cogs != h.CogsAmount)
                m.SetCogsAmount(cogs);
        }
    });
    if (ok)
        ShowDocument();
    else
        ShowDocumentAsHeld();
    return ok;
}

bool TfrmARInvoice::CommitHeaderExtra()
{
    // A shortcut, or a button that takes no focus, starts an action while the cursor is still in
    // an edit, whose editingFinished has not come yet. The focused field is applied here so that
    // its text is not left out of the save. Combo boxes are missing from the list because a choice
    // in them is applied at once.
    QList<QWidget*> fields{edtPONo, editShipDate};
    if (!FDeliveryOrder)
        fields << edtRate << edtFiscalRate << edtCompTaxNo << dbedtTaxNo << edtTaxDate << editDownPayment << edtCheqNo
               << dbEditCheqDate << edtCOGSAmount;
    for (QWidget* field : fields)
        if (field->hasFocus() && !ApplyInvoiceField(field))
            return false;
    return true;
}

// The contractor projects the invoice may bill: the customer's unfinished ones, and the one the
// invoice holds.
void TfrmARInvoice::FillProjects()
{
    const TARInvoiceHeader& h = FModule->Header();
    // Remembers whose projects the list holds, so ShowHeaderExtra reads them again only when the
    // customer has changed and not at every redraw.
    FProjectsCustomer = h.CustomerID;
    const bool blocked = cboProject->blockSignals(true);
    cboProject->clear();
    // The first entry stands for no project and has the ID 0. ShowHeaderExtra falls back on it and
    // takes a count above 1 as the sign that the customer has projects, so it must stay.
    cboProject->addItem(QString(), 0);
    ReadCompany(FDatabase, [&](TIBSQL& q) {
        // The invoice's own project is taken without further conditions, so a stored invoice still
        // shows a project that was finished since.
        ExecSQLValues(q, QStringLiteral("select PROJECTID, PROJECTNO || ' - ' || coalesce(PROJECTNAME, '') from PROJECT "
                                        "where PROJECTID = ? or (LINKEDCUSTOMER = ? and coalesce(FINISHED, 0) = 0 and "
                                        "TYPEOFPROJECT = 1) order by PROJECTNO"),
                      {h.ProjectID, h.CustomerID});
        for (; !q.Eof(); q.Next())
            cboProject->addItem(q.Fields(1).AsString(), q.Fields(0).AsInteger());
        return 0;
    });
    cboProject->blockSignals(blocked);
}

// The bank accounts the customer may pay into, current shown.
void TfrmARInvoice::FillBanks(const QString& current)
{
    // Records the customer the list was read for; ShowHeaderExtra compares it to decide when to
    // read it again. The account passed in is both kept in the list although suspended and shown
    // as the current one.
    FBanksCustomer = FModule->Header().CustomerID;
    FillAccountBox(cboBank, InvoiceBankAccountsSQL(), {FBanksCustomer, current}, current);
}

// Another user changed the records of a list the window offers: it is read again, and the
// header shows what the document holds (a value gone from its list emptied by the module).
void TfrmARInvoice::LookupChanged(TdmARInvoice::TLookup lookup)
{
    using L = TdmARInvoice::TLookup;
    const TARInvoiceHeader& h = FModule->Header();
    switch (lookup) {
    case L::Customers: RefillLookup(cboCustomer); break;
    case L::Salesmen: RefillLookup(cboSalesman); break;
    case L::Terms: RefillLookup(cboTerms); break;
    case L::Shipments: RefillLookup(cboShipVia); break;
    case L::Warehouses: RefillLookup(cboWarehouse); break;
    case L::Templates: RefillTemplates(); break;
    case L::Accounts:
        if (!FDeliveryOrder) {
            FillBanks(h.DepositTo);
            FillAccountBox(cboFreightAccount, InvoiceFreightAccountsSQL(), {h.FreightAccount}, h.FreightAccount);
            // Makes the remembered currency one that no document has, so the next FillARAccounts
            // does not take its list for up to date and really reads the changed accounts.
            FARAccountsCurrency = -1;
        }
        break;
    case L::Projects:
        if (!FDeliveryOrder)
            FillProjects();
        break;
    case L::Settlements: {
        // Another user's receipt or return: the footer and the paid stamp tell what is left.
        RefreshFooter(true);
        const QString stamp = StampText();
        lblStamp->setText(stamp);
        lblStamp->setVisible(!stamp.isEmpty());
        break;
    }
    case L::Company: LayOutForCompany(); break;
    }
    ShowHeaderLookups();
}

// The receivable accounts of the customer's currency.
void TfrmARInvoice::FillARAccounts()
{
    const int currency = FModule->Header().CurrencyID;
    const QString& stored = FModule->Header().ARAccount;
    // The list depends on the currency and the held account, so nothing is read while both are the
    // same as last time. The box does not exist on a delivery order, which the first test covers.
    if (!cboARAccount || (currency == FARAccountsCurrency && stored == FARAccountsStored))
        return;
    FARAccountsCurrency = currency;
    FARAccountsStored = stored;
    const bool blocked = cboARAccount->blockSignals(true);
    cboARAccount->clear();
    // The one the invoice holds stays even when it is suspended since.
    ReadCompany(FDatabase, [&](TIBSQL& q) {
        ExecSQLValues(q, QStringLiteral("select g.GLACCOUNT, g.ACCOUNTNAME from GLACCNT g where g.ACCOUNTTYPE = 8 and g.CURRENCYID "
                                        "= ? and not exists (select 1 from GLACCNT c where c.PARENTACCOUNT = g.GLACCOUNT) and "
                                        "(coalesce(g.SUSPENDED, 0) = 0 or g.GLACCOUNT = ?) order by g.ACCOUNTNAME"),
                      {currency, stored});
        for (; !q.Eof(); q.Next())
            cboARAccount->addItem(q.Fields(0).AsString() + QStringLiteral(" - ") + q.Fields(1).AsString(), q.Fields(0).AsString());
        return 0;
    });
    cboARAccount->blockSignals(blocked);
}

void TfrmARInvoice::FillProjectTerms()
{
    if (!cboProjectTermin)
        return;
    const int project = FModule->Header().ProjectID;
    cboProjectTermin->clear();
    // The empty entry stands for no term. Without a project the list ends with it, so the terms of
    // the project chosen before cannot remain on offer.
    cboProjectTermin->addItem(QString(), 0);
    if (project <= 0)
        return;
    ReadCompany(FDatabase, [&](TIBSQL& q) {
        ExecSQLValues(q, QStringLiteral("select SEQ, JOBPERCENTAGE, BILLPERCENTAGE, LINENO from PROJECTPAYMENT where ID = ? order by SEQ"), {project});
        // A term is known by its line, the progress of the job it is billed at and the share of
        // the contract it bills: "1: Progress 40%, Bill 30%".
        const QString progress = PROJECT_TERM_PROGRESS.Text();
        const qsizetype blank = progress.indexOf(QLatin1Char(' '));
        const QString progressWord = blank < 0 ? progress : progress.left(blank + 1);
        const auto percent = [](const TIBSQLField& f) -> QString {
            // A percentage without a value is shown as 0%, and the pattern has no decimals, so 30
            // reads "30%".
            return FormatFloat(QStringLiteral("#,##0"), f.IsNull() ? 0.0 : f.AsCurrency().ToDouble()) + QLatin1Char('%');
        };
        // The four texts go in with one call of arg, so the percent signs inside them cannot be
        // taken for place markers. The entry shows the line number, but the value stored with it
        // is the term's SEQ, which is what SetProjectPmtSeq expects.
        for (; !q.Eof(); q.Next())
            cboProjectTermin->addItem(QStringLiteral("%1: %2 %3, %4 %5")
                                          .arg(q.Fields(3).IsNull() ? 0 : q.Fields(3).AsInteger())
                                          .arg(progressWord, percent(q.Fields(1)), PROJECT_TERM_BILL.Text(), percent(q.Fields(2))),
                                      q.Fields(0).AsInteger());
        return 0;
    });
}

QList<QWidget*> TfrmARInvoice::HeaderTabOrder() const
{
    QList<QWidget*> order{editShipDate, cboTerms, cboFOB, cboShipVia, edtPONo, cboWarehouse};
    if (!FDeliveryOrder)
        order << edtRate << edtFiscalRate << cboARAccount << cboProject << cboProjectTermin;
    return order;
}

QList<QWidget*> TfrmARInvoice::UnderGridTabOrder() const
{
    if (FDeliveryOrder)
        return {};
    // Leaves out the Calculate COGS button, so Tab goes through the fields that take typing. On a
    // delivery order these fields were never made, hence the empty list above.
    return {edtCompTaxNo, dbedtTaxNo, edtTaxDate, editDownPayment, cboBank, edtCheqNo, dbEditCheqDate, edtCOGSAmount};
}

QList<TfrmSalesEntry::TTemplateControl> TfrmARInvoice::TemplateControls() const
{
    QList<TTemplateControl> controls = TfrmSalesEntry::TemplateControls();
    const auto find = [this](const char* name) { return findChild<QWidget*>(QString::fromLatin1(name)); };
    // The labels of the header fields are not kept as members and are found by their object names,
    // so renaming one breaks its entry here. The second number of an entry is its place in its
    // group: on an invoice the ship date has place 3, which moves the PO number to 4.
    controls << TTemplateControl{1, 0, find("lblTerms"), {find("lblTerms"), cboTerms}, false}
             << TTemplateControl{1, 1, find("lblFOB"), {find("lblFOB"), cboFOB}, false}
             << TTemplateControl{1, 2, find("lblShipVia"), {find("lblShipVia"), cboShipVia}, false}
             << TTemplateControl{1, 7, find("lblSalesman"), {}, true}
             << TTemplateControl{1, FDeliveryOrder ? 3 : 4, find("lblPONo"), {find("lblPONo"), edtPONo}, false}
             << TTemplateControl{5, 0, lblFreightAccount, {}, true};
    if (!FDeliveryOrder)
        controls << TTemplateControl{1, 3, find("lblShipDate"), {find("lblShipDate"), editShipDate}, false}
                 << TTemplateControl{1, 5, cbCustTaxAble, {}, true} << TTemplateControl{1, 6, cbTaxInc, {}, true}
                 << TTemplateControl{3, 11, find("lblPayment"), {}, true}
                 << TTemplateControl{5, 1, find("lblCheqNo"), {}, true} << TTemplateControl{5, 3, find("lblDepositTo"), {}, true};
    return controls;
}

// The paid stamp: a stored invoice with an amount, nothing owed (home or fiscal) and something
// paid.
QString TfrmARInvoice::StampText() const
{
    const TARInvoiceHeader& h = FModule->Header();
    if (FDeliveryOrder || FModule->IsNewDocument() || h.InvoiceAmount.Raw() == 0)
        return QString();
    // Transaction and invoice must be set before LoadSummary, and the summary is read after it.
    // The invoice's own transaction is used, so the figures are those this window works with.
    FSettlement->SetTransaction(FModule->WorkTransaction());
    FSettlement->SetInvoiceID(h.ARInvoiceID);
    FSettlement->LoadSummary();
    const TNvInvoiceSummary& s = FSettlement->Summary();
    // Either currency still owed prevents the stamp. An invoice of 1,000 with 1,000 paid and
    // nothing owed is stamped, and one with nothing owed but nothing paid either is not.
    if (s.Owing.Raw() != 0 || s.OwingDC.Raw() != 0 || (s.PaidAmount.Raw() == 0 && s.TaxPaidAmount.Raw() == 0))
        return QString();
    return LanguageForm1->LanguageText(QStringLiteral("ImagePaid"), QStringLiteral("PAID"));
}

// Brings the module's header onto the controls and decides which of them show, after every change.
// A control for which KeepTyped answers yes is left alone, so a redraw caused elsewhere does not
// overwrite the text being typed. Values are set with signals blocked, or on boxes that react to
// activated alone, so showing a value does not apply it again.
void TfrmARInvoice::ShowHeaderExtra()
{
    const TARInvoiceHeader& h = FModule->Header();
    // The list offers the warehouses not suspended; a stored document of a warehouse suspended
    // since shows its warehouse all the same.
    if (h.WarehouseID > 0 && cboWarehouse->findData(h.WarehouseID) < 0) {
        const QString name = CodeOfID(FDatabase, "WAREHS", "NAME", "WAREHOUSEID", h.WarehouseID);
        if (!name.isEmpty()) {
            const QSignalBlocker blocked(cboWarehouse);
            cboWarehouse->addItem(name, h.WarehouseID);
        }
    }
    cboWarehouse->ShowID(h.WarehouseID);
    edtPONo->setText(h.PurchaseOrderNo);
    cboTerms->ShowID(h.TermsID);
    cboShipVia->ShowID(h.ShipVia);
    ShowFOB(cboFOB, h.FOB);
    // Clearing is needed as well as setting: without it the date of the document shown before
    // would remain on one that has none.
    if (!KeepTyped(editShipDate)) {
        if (h.HasShipDate)
            editShipDate->SetDate(h.ShipDate);
        else
            editShipDate->ClearDate();
    }
    lblCurrency->setText(ForeignCurrencyName(h.CurrencyID));
    lblPrinted->setVisible(h.Printed);
    // Without the right to change what the customer is billed and sent, the addresses, the
    // number and the terms stay as the document has them.
    for (QWidget* w : {static_cast<QWidget*>(memoShiptoAddress), static_cast<QWidget*>(cbLookupCustomerShipto),
                       static_cast<QWidget*>(edtNumber), static_cast<QWidget*>(cboTerms)})
        w->setEnabled(FChangeCustInfo);
    // Separate from the right tested above: the field may be enabled and still refuse typing,
    // where the module says the number cannot be changed.
    edtNumber->setReadOnly(FModule->InvoiceNoReadOnly());
    // Preview by the print right of the kind; Print and the printer where it may print (again).
    const bool printRight = PrintRight();
    PriviewButton->setEnabled(printRight);
    const bool mayPrint = printRight && CanPrint();
    buttonPrint->setEnabled(mayPrint);
    if (QMenu* printMenu = PriviewButton->menu())
        if (QAction* printer = printMenu->findChild<QAction*>(QStringLiteral("popPrinter")))
            printer->setEnabled(mayPrint);
    if (!FDeliveryOrder) {
        // The rates of a foreign-currency invoice.
        const bool foreign = h.CustomerID > 0 && h.CurrencyID > 0 && h.CurrencyID != FHomeCurrency;
        for (QWidget* w : {static_cast<QWidget*>(edtRate), static_cast<QWidget*>(findChild<QLabel*>(QStringLiteral("lblRate"))),
                           static_cast<QWidget*>(edtFiscalRate),
                           static_cast<QWidget*>(findChild<QLabel*>(QStringLiteral("lblFiscalRate")))})
            SetShown(w, foreign);
        if (!KeepTyped(edtRate))
            edtRate->setText(Amount(h.Rate));
        if (!KeepTyped(edtFiscalRate))
            edtFiscalRate->setText(Amount(h.FiscalRate));
        // The tax invoice of a taxable invoice.
        for (QWidget* w : {static_cast<QWidget*>(findChild<QLabel*>(QStringLiteral("lblTaxNo"))),
                           static_cast<QWidget*>(edtCompTaxNo), static_cast<QWidget*>(dbedtTaxNo),
                           static_cast<QWidget*>(findChild<QLabel*>(QStringLiteral("lblTaxDate"))),
                           static_cast<QWidget*>(edtTaxDate)})
            SetShown(w, h.CustomerIsTaxable);
        if (!KeepTyped(edtCompTaxNo))
            edtCompTaxNo->setText(h.TaxFormCode);
        if (!KeepTyped(dbedtTaxNo))
            dbedtTaxNo->setText(FModule->ShownTaxFormNumber());
        if (!KeepTyped(edtTaxDate)) {
            if (h.HasTaxDate)
                edtTaxDate->SetDate(h.TaxDate);
            else
                edtTaxDate->ClearDate();
        }
        // The cash taken with the invoice, into a bank the customer may pay into.
        if (h.CustomerID != FBanksCustomer && !FPaymentHalfTyped)
            FillBanks(h.DepositTo);
        if (!FPaymentHalfTyped) {
            if (!KeepTyped(editDownPayment))
                editDownPayment->setText(h.DepositTo.isEmpty() ? QString() : Amount(h.Payment));
            // An account that is not in the list gives -1, and the maximum turns that into 0, the
            // first entry, so an unknown bank is not shown as some other choice left from before.
            cboBank->setCurrentIndex(std::max(0, cboBank->findData(h.DepositTo)));
        }
        lblPaymentCurrency->setText(FModule->PaymentCurrencyName());
        if (!KeepTyped(edtCheqNo))
            edtCheqNo->setText(h.ChequeNo);
        if (!KeepTyped(dbEditCheqDate)) {
            if (h.DepositTo.isEmpty())
                dbEditCheqDate->ClearDate();
            else
                dbEditCheqDate->SetDate(h.ChequeDate);
        }
        // The receivable account, where the customer's currency has several; fixed once a receipt
        // or a return settled part of the invoice.
        FillARAccounts();
        {
            const bool blocked = cboARAccount->blockSignals(true);
            int account = cboARAccount->findData(h.ARAccount);
            // A held account the query leaves out, such as one of another currency or one with
            // child accounts, is added by its number alone, so that the invoice never shows a
            // different account than it has. With no account held, findData finds nothing and the
            // box shows no choice.
            if (account < 0 && !h.ARAccount.isEmpty()) {
                cboARAccount->addItem(h.ARAccount, h.ARAccount);
                account = cboARAccount->count() - 1;
            }
            cboARAccount->setCurrentIndex(account);
            cboARAccount->blockSignals(blocked);
        }
        // Counted after the held account may have been added above, so an unusual account makes
        // the box visible beside the regular one.
        const bool severalAR = cboARAccount->count() > 1;
        SetShown(cboARAccount, severalAR);
        SetShown(findChild<QLabel*>(QStringLiteral("lblARAccount")), severalAR);
        // A receipt or a return settled part of the invoice at its rates: they stay (the account may
        // change; the save posts them again onto it).
        const bool settled = (severalAR || foreign) && FModule->IsSettledByOthers();
        if (severalAR)
            cboARAccount->setEnabled(FChangeCustInfo);
        edtRate->setReadOnly(settled);
        edtFiscalRate->setReadOnly(settled);
        // Project billing, where the customer has projects to bill.
        if (h.CustomerID != FProjectsCustomer)
            FillProjects();
        const bool projects = cboProject->count() > 1 || h.ProjectID > 0;
        for (QWidget* w : {static_cast<QWidget*>(cboProject), static_cast<QWidget*>(findChild<QLabel*>(QStringLiteral("lblProject"))),
                           static_cast<QWidget*>(cboProjectTermin),
                           static_cast<QWidget*>(findChild<QLabel*>(QStringLiteral("lblProjectTermin")))})
            SetShown(w, projects);
        if (cboProject->findData(h.ProjectID) < 0 && h.ProjectID > 0)
            cboProject->addItem(CodeOfID(FDatabase, "PROJECT", "PROJECTNO", "PROJECTID", h.ProjectID), h.ProjectID);
        cboProject->setCurrentIndex(std::max(0, cboProject->findData(h.ProjectID)));
        // The terms are read again when the held one is not in the list or when the list has
        // nothing but its empty entry. A header without a term finds the empty entry by its value
        // 0, so a filled list is then left as it is.
        if (cboProjectTermin->findData(h.ProjectPmtSeq) < 0 || cboProjectTermin->count() <= 1)
            FillProjectTerms();
        cboProjectTermin->setCurrentIndex(std::max(0, cboProjectTermin->findData(h.ProjectPmtSeq)));
        for (QWidget* w : {static_cast<QWidget*>(edtCOGSAmount), static_cast<QWidget*>(BtnCOGS),
                           static_cast<QWidget*>(findChild<QLabel*>(QStringLiteral("lblCOGS")))})
            SetShown(w, h.ProjectPmtSeq > 0);
        if (!KeepTyped(edtCOGSAmount))
            edtCOGSAmount->setText(Amount(h.CogsAmount));
        // "Select DP" while no cash is taken into an account.
        if (QAction* dp = PopSelectData->findChild<QAction*>(QStringLiteral("SelectDP1")))
            dp->setEnabled(h.DepositTo.isEmpty());
    }
    if (cboFreightAccount) {
        const QString account = h.FreightAccount;
        ShowAccount(cboFreightAccount, account);
        // An account without freight still shows, so that the clerk can see it and take it off.
        const bool shown = h.Freight.Raw() != 0 || !account.isEmpty();
        SetShown(lblFreightAccount, shown);
        SetShown(cboFreightAccount, shown);
    }
    if (dbgDPUsed)
        ShowDPUses();
}

void TfrmARInvoice::ShowDPUses()
{
    // Filling the cells raises cellChanged for each of them. The flag makes DPCellChanged ignore
    // these, as they would otherwise be written back to the module and start another redraw in the
    // middle of this one.
    FFillingDP = true;
    const char* const titles[DPColCount][2] = {{"ITEMOVDESC", "Description"}, {"TAXCODES", "Tax"},
                                               {"BRUTOUNITPRICE", "Total DP"},  {"INVOICENO", "Invoice No"},
                                               {"SONO", "SO No"},               {"sInclusiveTax", "Inclusive Tax"}};
    QStringList headers;
    for (const auto& t : titles)
        headers << LanguageForm1->LanguageText(QStringLiteral("dbgDPUsed.") + QLatin1String(t[0]), QString::fromLatin1(t[1]));
    dbgDPUsed->setHorizontalHeaderLabels(headers);
    FitColumnsToTitles(dbgDPUsed, headers, DPColCount - 1);
    dbgDPUsed->setRowCount(FModule->DPUseCount());
    Currency total;
    for (int i = 0; i < FModule->DPUseCount(); ++i) {
        const TARInvoiceDPUse& d = FModule->DPUse(i);
        total += d.BrutoUnitPrice;
        const QString texts[DPColCount] = {d.Description, d.TaxCodes, Amount(d.BrutoUnitPrice), d.InvoiceNo,
                                           CodeOfID(FDatabase, "SO", "SONO", "SOID", d.SOID),
                                           (d.InclusiveTax ? ProjectResourceString::SYES : ProjectResourceString::SNO).Text()};
        for (int c = 0; c < DPColCount; ++c) {
            auto* item = new QTableWidgetItem(texts[c]);
            // The total is the one column a clerk may edit. Its cell gets the amount itself beside
            // the formatted text, which the grid's delegate needs to offer the bare number for
            // editing.
            if (c != DPTotal)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            else
                SetAmountCell(item, d.BrutoUnitPrice, LineFormat());
            if (c != DPInclusive)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            dbgDPUsed->setItem(i, c, item);
        }
    }
    // The page names what the down payments used amount to.
    const QString caption = LanguageForm1->LanguageText(QStringLiteral("tsDPUsed"), QStringLiteral("Use DP"));
    // With two uses of 200 and 300 the tab reads the down-payment text followed by 500; a negative
    // total stands in brackets. Without any use it goes back to the plain caption.
    PageControl1->setTabText(1, FModule->DPUseCount() > 0
                                    ? DocumentText::DOWN_PAYMENT.Text() + QStringLiteral("   ") +
                                          FormatCurrUnits(QStringLiteral("#,##0.####;(#,##0.####)"), total.Raw(), FormatSettings())
                                    : caption);
    FFillingDP = false;
}

void TfrmARInvoice::DPCellChanged(int row, int column)
{
    if (FFillingDP || column != DPTotal || row >= FModule->DPUseCount())
        return;
    // The table may have no item in the cell, in which case an empty text is parsed in place of
    // reading through a null pointer.
    QTableWidgetItem* item = dbgDPUsed->item(row, column);
    if (!RunGuarded([&] { FModule->SetDPUseAmount(row, ParseAmount(item ? item->text() : QString())); }))
        CellRefused();
    // Queued because ShowDocument rebuilds the table and replaces the very item whose change is
    // being reported; doing so inside the signal would delete it under the grid. It runs after a
    // refusal too, which brings the held amount back into the cell.
    QMetaObject::invokeMethod(this, [this] { ShowDocument(); }, Qt::QueuedConnection);
}

// ------------------------------------------------------------------ the grid's own actions

QPair<QString, int> TfrmARInvoice::SourceDocument(int row, int column) const
{
    // Gives the page and the ID belonging to a number column. Other columns give an empty pair,
    // and a line without such a source gives an ID that opens nothing, so both parts need a look
    // before use.
    const TARInvoiceLine& l = FModule->Line(row);
    switch (column) {
    case ColQuoteNo: return {QStringLiteral("TShowPage_Quotation"), l.QuoteID};
    case ColSONo: return {QStringLiteral("TShowPage_SalesOrder"), l.SOID};
    case ColDONo: return {QStringLiteral("TShowPage_DeliveryOrder"), l.DOID};
    default: return {};
    }
}

void TfrmARInvoice::RefuseTakenInvoice() const
{
    if (FModule->Header().GetFromOther == 1)
        throw Exception(Format(ProjectResourceString::MSG_ERROR_EDIT.Text(), {INVOICE.Text()}));
}

void TfrmARInvoice::DeleteDPRow()
{
    const int row = dbgDPUsed->currentRow();
    // The current row is -1 when nothing is selected, and the menu and the shortcut can both be
    // used in that state.
    if (row < 0 || row >= FModule->DPUseCount())
        return;
    RunGuarded([&] { FModule->DeleteDPUse(row); });
    ShowDocument();
}

QString TfrmARInvoice::PriceHistoryBuyer() const { return FModule->Header().BillTo[0]; }

bool TfrmARInvoice::KindCellAction(int row, int column)
{
    // Throws where the lines came from another invoice, so nothing below is offered for them. A
    // result of true means the cell has been dealt with and no further choice should open; false
    // leaves the column to the common handling.
    RefuseTakenInvoice();
    if (column == ColSN) {
        EnterSerialNumbers(row);
        return true;
    }
    // A line taken from another document keeps its item; delivered goods left from the delivery's
    // warehouse, so no other is offered.
    if (column == ColItem && row < FModule->LineCount())
        return true;
    if (column == ColWarehouse && row < FModule->LineCount() && FModule->Line(row).DOID > 0)
        return true;
    return false;
}

void TfrmARInvoice::UpdatePopupMenu(int row)
{
    const bool fromOther = FModule->Header().GetFromOther == 1;
    mnuNew->setEnabled(!fromOther);
    mnuDelete->setEnabled(!fromOther);
    bool takesNumbers = false;
    if (row >= 0 && row < FModule->LineCount()) {
        const TARInvoiceLine& l = FModule->Line(row);
        // The same conditions as in EnterSerialNumbers, which returns silently when they fail. If
        // one is changed without the other, the menu offers an entry that does nothing or
        // withholds one that would work.
        takesNumbers = l.ManageSN && !l.ItemNo.isEmpty() && l.DOID <= 0 && l.ItemType == 0;
    }
    mnuSerialNo->setEnabled(takesNumbers);
    // On a delivery order: "Sales Invoices", the invoices made from the line, each opened from
    // the menu; a line no invoice took shows no such item.
    if (!FDeliveryOrder)
        return;
    // Made when the menu is first used on a delivery order and kept for later. The statement comes
    // first because the menu entry is built on its SQL object.
    if (!FInvoicesOfLine) {
        FDrillStatement = std::make_unique<TDrillDownStatement>(this, FDatabase);
        FInvoicesOfLine = std::make_unique<TPopEx_SIfromDO>(PopupMenu1, FDrillStatement->SQL());
    }
    // The entry may still be visible from the line looked at before, so it has to be hidden where
    // there is no stored line to look up.
    if (row < 0 || row >= FModule->LineCount() || FModule->IsNewDocument()) {
        if (QMenu* item = FInvoicesOfLine->MenuItem())
            item->menuAction()->setVisible(false);
        return;
    }
    FDrillStatement->Read([&] {
        FInvoicesOfLine->SetDO(FModule->Header().ARInvoiceID, FModule->Line(row).Seq);
        FInvoicesOfLine->Refresh();
    });
}

void TfrmARInvoice::EnterSerialNumbers(int row)
{
    if (row < 0 || row >= FModule->LineCount())
        return;
    const TARInvoiceLine& l = FModule->Line(row);
    // Delivered goods left with their numbers on the delivery order.
    if (l.ItemNo.isEmpty() || !l.ManageSN || l.DOID > 0 || l.ItemType != 0)
        return;
    // A copy, since the dialog below stays open for a while and both queries, the title and the
    // messages need the number of the line as it was at the start.
    const QString itemNo = l.ItemNo;
    // The quantities the line holds now, by serial number. They decide which rows start ticked and
    // are added back to the stock of a batch below.
    QHash<QString, Currency> held;
    for (const TARInvoiceSerial& s : l.Serials)
        held.insert(s.SerialNumber, s.Quantity);
    // The numbers of the item; a batch number with what is in stock of it, the line taking a
    // quantity of it.
    const bool batch = ReadCompany(FDatabase, [&](TIBSQL& q) {
        // A type of 2 means batch numbers, and an item without a type is read as 1, so its numbers
        // are each taken once.
        return SelectInteger(q, QStringLiteral("select coalesce(SERIALNUMBERTYPE, 1) from ITEM where ITEMNO = ?"), {itemNo}) == 2;
    });
    const QList<QStringList> rows = ReadCompany(FDatabase, [&](TIBSQL& q) {
        QList<QStringList> r;
        ExecSQLValues(q, QStringLiteral("select s.SERIALNUMBER, coalesce((select sum(h.QUANTITY * h.SNSIGN) from SNHISTORY h "
                                        "where h.SNID = s.SNID), 0) from SERIALNUMBERS s where s.ITEMNO = ? order by "
                                        "s.SERIALNUMBER"),
                      {itemNo});
        for (; !q.Eof(); q.Next()) {
            const QString number = q.Fields(0).AsString();
            // What this line already holds is added to the stock so that it can be chosen again: 7
            // left in stock and 3 on the line show 10, with 3 filled in as the quantity. A batch
            // not on the line starts with a quantity of 1.
            r << (batch ? QStringList{number, Amount(q.Fields(1).AsCurrency() + held.value(number)), Amount(held.value(number, Currency(1)))}
                         : QStringList{number});
        }
        return r;
    });
    TfrmChooseInvoice choose(this, Format(SERIAL_NUMBERS.Text(), {itemNo}), rows);
    choose.SetColumnTitle(0, "ColSerialNo", "Serial No.");
    if (batch) {
        // A batch: the quantity the line takes, typed in its own column.
        choose.SetColumnTitle(1, "ColInStock", "In Stock");
        choose.SetColumnTitle(2, "ColQuantity", "Quantity");
        choose.SetColumnEditable(2);
    }
    for (int i = 0; i < choose.RowCount(); ++i)
        choose.SetTicked(i, held.contains(choose.Cell(i, 0)));
    if (choose.ShowModal() != mrOk)
        return;
    std::vector<TARInvoiceSerial> chosen;
    const bool ok = RunGuarded([&] {
        for (int i = 0; i < choose.RowCount(); ++i) {
            if (!choose.Ticked(i))
                continue;
            // A plain serial number counts as 1 and the quantity column is not looked at. For a
            // batch the typed text is parsed, and 0 or less is refused with that text in the
            // message. Rows without a tick are passed over, so whatever stands in their quantity
            // does no harm.
            Currency quantity(1);
            const QString typed = choose.Cell(i, 2).trimmed();
            if (batch)
                quantity = ParseAmount(typed);
            if (quantity.Raw() <= 0)
                throw Exception(Format(NOT_A_NUMBER.Text(), {typed}));
            chosen.push_back({0, choose.Cell(i, 0), quantity});
        }
    });
    // The numbers are gathered completely before the module gets them, so one bad quantity leaves
    // the line with those it had.
    if (!ok)
        return;
    // Marks the line as changed so that leaving it checks the new numbers. While
    // CheckLeftLineSerialNumbers is running the mark is left to that method, or a line just found
    // in order would be checked once more.
    if (RunGuarded([&] { FModule->SetLineSerialNumbers(row, chosen); }) && !FCheckingSerials)
        FChangedLine = row;
    ShowDocument();
}

void TfrmARInvoice::CheckLeftLineSerialNumbers(int row)
{
    // The call was queued, so the line can be gone by now, which the range test covers. The flag
    // stops a second check from starting inside the first, when its dialog or the move back
    // changes the current cell.
    if (FCheckingSerials || row < 0 || row >= FModule->LineCount())
        return;
    FCheckingSerials = true;
    // A silent abort after its own message keeps the clerk on the line without another.
    const bool refused = !RunGuarded([&] {
        // The module does the checking and gets two functions from here: one to put its messages
        // to the clerk, the other to open the number dialog for the same line.
        FModule->ValidateLineSerialNumbers(row, DialogsSNMessageCallback(), [this, row] { EnterSerialNumbers(row); });
    });
    // A refused line is left unfinished: leaving it again checks it again.
    if (refused && row < FModule->LineCount()) {
        // Done while the flag is still set, so this move back is not itself taken for the clerk
        // leaving a line. The column stays the same, or becomes the quantity where no cell was
        // current.
        DBGrid1->setCurrentCell(row, DBGrid1->currentColumn() >= 0 ? DBGrid1->currentColumn() : ColQuantity);
        FChangedLine = row;
    }
    FCheckingSerials = false;
}

// ------------------------------------------------------------------ printing

bool TfrmARInvoice::PrintRight() const { return FDeliveryOrder ? UserRight("DOC") || UserRight("DOE") : UserRight("PRINTSALESINVOICE"); }

bool TfrmARInvoice::CanPrint() const { return FModule->CanPrint(FReprintRight); }

// Printing on paper needs the print right of the kind: delivery orders their create or edit
// right, invoices the invoice print right.
void TfrmARInvoice::CheckPrintRight() const
{
    if (!PrintRight())
        throw Exception(ProjectResourceString::strMsg.Text());
}

int TfrmARInvoice::GetTaxInvoicePrintMode() const
{
    const int copies = GetVATCopies();
    // Without a VAT template the mode is 0. With one, the number of copies less one is used: 3
    // copies give 2, and 1 copy or a setting of 0 gives 0, never a negative mode.
    return FVATTemplate > 0 && copies != 1 ? std::max(0, copies - 1) : 0;
}

void TfrmARInvoice::ChooseVATTemplate(int templateID)
{
    // Holds the chosen VAT template for the prints that follow, with 0 for the invoice's own form.
    // The tick in the menu follows it, so the two must be changed through this method.
    FVATTemplate = templateID;
    if (VATInv1)
        VATInv1->menuAction()->setChecked(templateID > 0);
}

// The VAT invoices of the invoice's currency: the default one first, then the others by name.
void TfrmARInvoice::FillPrintMenu()
{
    if (!VATInv1)
        return;
    // Removes the entries of the last opening together with their connections, as the menu owns
    // them; otherwise each opening would add the templates again.
    VATInv1->clear();
    const bool invoice = !FDeliveryOrder;
    VATInv1->menuAction()->setVisible(invoice);
    VATInv1->menuAction()->setEnabled(FModule->InvoiceHasTax());
    if (!invoice || !FModule->InvoiceHasTax())
        return;
    const TARInvoiceHeader& h = FModule->Header();
    // An invoice without a currency is treated like one in the home currency. The two numbers are
    // the template types looked up in the Template table, so only templates fitting the currency
    // are offered.
    const int type = h.CurrencyID <= 0 || h.CurrencyID == FHomeCurrency ? 9 : 17;
    int defaults = 0;
    const QList<QPair<QString, int>> templates = ReadCompany(FDatabase, [&](TIBSQL& q) {
        QList<QPair<QString, int>> r;
        ExecSQLValues(q, QStringLiteral("select TemplateID, Name from Template where TemplateType = ? and IsDefTemplate = 1"),
                      {type});
        for (; !q.Eof(); q.Next())
            r.append({q.Fields(1).AsString(), q.Fields(0).AsInteger()});
        // Counted between the two queries: since the defaults are put into the list first, an
        // index below this count means a default, and the loop below prints it in bold. Changing
        // the order of the queries would put the wrong names in bold.
        defaults = int(r.size());
        q.Close();
        ExecSQLValues(q, QStringLiteral("select TemplateID, Name from Template where TemplateType = ? and "
                                        "coalesce(IsDefTemplate, 0) = 0 order by Name"),
                      {type});
        for (; !q.Eof(); q.Next())
            r.append({q.Fields(1).AsString(), q.Fields(0).AsInteger()});
        return r;
    });
    for (int i = 0; i < templates.size(); ++i) {
        const auto& [name, id] = templates.at(i);
        QAction* a = VATInv1->addAction(name);
        a->setObjectName(QStringLiteral("VATTemplate%1").arg(id));
        a->setData(id);
        // The default VAT invoice stands out as the menu's default item.
        if (i < defaults) {
            QFont font = a->font();
            font.setBold(true);
            a->setFont(font);
        }
        // The template is set before Print runs, because PrintDocument reads it to choose the
        // form. The ticks move to Preview and the button takes the menu's title, matching the
        // preview that opens.
        connect(a, &QAction::triggered, this, [this, a, id] {
            ChooseVATTemplate(id);
            if (QMenu* printMenu = PriviewButton->menu())
                for (QAction* other : printMenu->actions())
                    if (other->objectName() == QLatin1String("popPreview") || other->objectName() == QLatin1String("popPrinter"))
                        other->setChecked(other->objectName() == QLatin1String("popPreview"));
            PriviewButton->setText(VATInv1->title().remove(QLatin1Char('&')));
            RunAction([&] { Print(true); });
        });
    }
}

// On the invoice's own form or a VAT invoice: straight to the printer (the row held so that
// nothing being edited elsewhere is printed, then marked printed), or previewed, a VAT invoice
// in its copies, the preview printing only where the clerk may print it (again).
void TfrmARInvoice::PrintDocument(bool preview)
{
    TDocumentPrint print;
    print.TemplateID = FVATTemplate > 0 ? FVATTemplate : TemplateID();
    print.KeyVariable = KeyVariable();
    print.KeyValue = DocumentID();
    print.MaxDetail = InventoryLinesPerPage();
    print.Caption = windowTitle();
    print.Preview = preview;
    if (!preview) {
        // Lock, print and mark follow in this order on the invoice's own transaction. A lock that
        // is refused throws before anything reaches the paper, and an error while printing leaves
        // the invoice unmarked.
        FModule->LockInvoice();
        ShowInventoryReport(PrepareInventoryDocument(FDatabase, FModule->WorkTransaction(), print), print.Caption, false);
        MarkPrinted();
        return;
    }
    std::unique_ptr<TfrxReport> report = PrepareInventoryDocument(FDatabase, FModule->WorkTransaction(), print);
    // A VAT invoice in the copies the workstation asks for, each with its copy caption.
    PrintCompositeReport(*report, GetTaxInvoicePrintMode(), SalesInvoiceCopyHandler());
    TDocumentPreviewOptions options;
    // The limit on printing again applies to the invoice's own form; a VAT invoice needs the print
    // right alone.
    options.AllowPrint = PrintRight() && (FVATTemplate > 0 || CanPrint());
    // The preview can stay open after this window is closed or has moved to another document. The
    // guarded pointer turns null in the first case, and the ID kept here detects the second.
    const QPointer<TfrmARInvoice> self(this);
    const int id = DocumentID();
    options.BeforePrint = [self, id] {
        // If the window no longer shows this document there is nothing to lock, and printing goes
        // on. Otherwise a refused lock gives false, and the preview does not print.
        if (!self || self->DocumentID() != id)
            return true;
        return RunGuarded([&] { self->FModule->LockInvoice(); });
    };
    options.Printed = [self, id] {
        // The mark is set on whatever document the window holds, so it must be left out once that
        // is a different one from the printed one.
        if (self && self->DocumentID() == id)
            self->MarkPrinted();
    };
    ShowInventoryReport(std::move(report), print.Caption, true, options);
}

void TfrmARInvoice::MarkPrinted()
{
    RunGuarded([&] { FModule->MarkPrinted(); });
    ShowDocument();
}

// ------------------------------------------------------------------ the follow-up actions

void TfrmARInvoice::SelectDocuments(char kind, bool askFirst)
{
    const TARInvoiceHeader& h = FModule->Header();
    if (h.CustomerID <= 0)
        throw Exception(Format(ProjectResourceString::MSG_ERROR_EMPTY.Text(), {CUSTOMER.Text()}));
    // Only the choice of quotations, or of orders for an ordinary invoice, is preceded by a
    // question, and only if the caller wants one. On a down-payment invoice orders are what it
    // bills, so nothing is asked.
    if (askFirst && (kind == 'Q' || (kind == 'S' && h.GetFromOther != 2)) &&
        MessageDlg((kind == 'Q' ? ARInvoiceText::ASK_QUOTATIONS : ARInvoiceText::ASK_SALES_ORDERS).Text(),
                   TMsgDlgType::mtInformation, mbYes | mbNo) != mrYes)
        return;
    struct TKind {
        char Kind;
        const TResString* Caption;
        const char* IDOf;     // the ID of a number (none: the kind gives IDs)
        unsigned char SourceKind; // the dialog's kind that lists them
    };
    static const TKind kinds[] = {
        {'Q', &QUOTATION, "select coalesce(max(QUOTEID), 0) from QUOTATION where QUOTENO = ?", TfrmChooseInvoice::skQuotation},
        {'S', &SALES_ORDER, "select coalesce(max(SOID), 0) from SO where SONO = ?", TfrmChooseInvoice::skSalesOrder},
        {'D', &DELIVERY_ORDER, "select coalesce(max(ARINVOICEID), 0) from ARINV where INVOICENO = ? and DELIVERYORDER = 1",
         TfrmChooseInvoice::skDeliveryOrder},
        // The customer's down-payment invoices with something left.
        {'P', &DOWN_PAYMENT, nullptr, TfrmChooseInvoice::skSalesDownPayment},
    };
    if (kind == 'R') {
        SelectRMAActions();
        return;
    }
    const TKind* k = std::find_if(std::begin(kinds), std::end(kinds), [&](const TKind& x) { return x.Kind == kind; });
    // A letter that is not in the table ends the method without a message. R was taken out before
    // the search because service actions have a method of their own.
    if (k == std::end(kinds))
        return;
    // The dialog reads through this invoice's transaction, so that what the clerk holds there
    // counts. A down-payment invoice bills orders whose down payment is not billed in full.
    unsigned char sourceKind = k->SourceKind;
    if (kind == 'S' && h.GetFromOther == 2)
        sourceKind = TfrmChooseInvoice::skSalesOrderDP;
    const QStringList chosen = ChooseSourceDocuments(this, FDatabase, FModule->WorkTransaction(), sourceKind,
                                                     k->Caption->Text(), h.CustomerID, h.ARInvoiceID, FUserID);
    std::vector<int> ids;
    for (const QString& returned : chosen) {
        // The dialog gives numbers for most kinds and the query turns each into an ID, read on
        // this invoice's transaction. A number no longer found gives 0 and is dropped. Down
        // payments have no query, as the dialog already gives their IDs.
        const int id = k->IDOf ? ReadOnTransaction(FDatabase, FModule->WorkTransaction(), [&](TIBSQL& q) {
            return SelectInteger(q, QString::fromLatin1(k->IDOf), {returned.trimmed()});
        })
                               : returned.toInt();
        if (id > 0)
            ids.push_back(id);
    }
    if (ids.empty())
        return;
    // The choices go to the module in one call and not one by one, so it sees them together. The
    // default branch is P, the last kind the table lets through.
    RunGuarded([&] {
        switch (kind) {
        case 'Q': FModule->CopyQuotations(ids); break;
        case 'S':
            // A down-payment invoice bills the orders' down payments; another takes their lines.
            if (h.GetFromOther == 2)
                FModule->AddDPLinesForOrders(ids);
            else
                FModule->CopySalesOrders(ids);
            break;
        case 'D': FModule->CopyDeliveryOrders(ids); break;
        default: FModule->UseDPInvoices(ids); break;
        }
    });
    ShowDocument();
    DBGrid1->setCurrentCell(0, ColItem);
}

// The service actions on the customer's returned goods whose components some invoice has still
// to bill; the ticked ones are billed on this one.
void TfrmARInvoice::SelectRMAActions()
{
    const QStringList chosen = ChooseSourceDocuments(this, FDatabase, FModule->WorkTransaction(), TfrmChooseInvoice::skRMAAction,
                                                     QStringLiteral("RMA"), FModule->Header().CustomerID,
                                                     FModule->Header().ARInvoiceID, FUserID);
    std::vector<int> actions;
    // The dialog gives action IDs for this kind, so they are converted directly without a query by
    // number.
    for (const QString& id : chosen)
        actions.push_back(id.toInt());
    if (actions.empty())
        return;
    RunGuarded([&] { FModule->CopyRMAActions(actions); });
    ShowDocument();
    DBGrid1->setCurrentCell(0, ColItem);
}

bool TfrmARInvoice::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true from this filter ends the handling of the key, so neither the control nor the
    // window sees it. The order of the tests matters, as the first one that fits wins and the base
    // filter comes last. RunOncePerPress is there so that a key held down does not open the dialog
    // again and again.
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress && IsCtrlKey(static_cast<QKeyEvent*>(event), Qt::Key_O))
        return RunOncePerPress(static_cast<QKeyEvent*>(event), [this] { EnterSerialNumbers(DBGrid1->currentRow()); });
    // The tax invoice's code and number take no apostrophe; the rates no sign.
    if (event->type() == QEvent::KeyPress && (watched == edtCompTaxNo || watched == dbedtTaxNo) &&
        static_cast<QKeyEvent*>(event)->text().contains(QLatin1Char('\'')))
        return true;
    if (dbgDPUsed && watched == dbgDPUsed && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (IsCtrlKey(key, Qt::Key_Delete))
            return RunOncePerPress(key, [this] { DeleteDPRow(); });
        // Page Down goes on to a new item line; Enter to the next column.
        if (key->key() == Qt::Key_PageDown && key->modifiers() == Qt::NoModifier) {
            PageControl1->setCurrentWidget(DBGrid1);
            DBGrid1->setFocus();
            // The row at index LineCount() lies just behind the last line, so it has to be made
            // sure of before the cursor can go there. With 3 lines in rows 0 to 2 the cursor lands
            // in row 3.
            EnsureEmptyLine(DBGrid1, LineCount());
            DBGrid1->setCurrentCell(LineCount(), ColItem);
            return true;
        }
        if (IsPlainEnter(key) && dbgDPUsed->currentRow() >= 0) {
            const QHeaderView* header = dbgDPUsed->horizontalHeader();
            // Works with visual positions because the clerk may have moved the columns, and skips
            // hidden ones. With columns shown in the order 0, 2, 1, Enter goes from 0 to 2. In the
            // last visible column the cursor stays, and the key is still used up.
            for (int v = header->visualIndex(dbgDPUsed->currentColumn()) + 1; v < DPColCount; ++v)
                if (!dbgDPUsed->isColumnHidden(header->logicalIndex(v))) {
                    dbgDPUsed->setCurrentCell(dbgDPUsed->currentRow(), header->logicalIndex(v));
                    break;
                }
            return true;
        }
    }
    // Leaving the down payments leaves their first row and column selected.
    if (dbgDPUsed && watched == dbgDPUsed && event->type() == QEvent::FocusOut && dbgDPUsed->rowCount() > 0) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Opening a menu or switching to another window is not leaving the grid, and neither is
        // the focus going to a cell's own editor, which is a child of the table. Resetting the
        // cell then would take the row away from the menu or close the edit.
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason &&
            !dbgDPUsed->isAncestorOf(QApplication::focusWidget()))
            dbgDPUsed->setCurrentCell(0, dbgDPUsed->horizontalHeader()->logicalIndex(0));
    }
    // The lines of an invoice filled from other documents elsewhere take no typing and no new
    // line: the clerk is told so.
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress && FModule->Header().GetFromOther == 1) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Typing means a printable character or Backspace with no modifier beyond Shift or the
        // number pad. Arrow keys and shortcuts pass, so the clerk can still move around in the
        // lines and copy from them.
        const bool typed = !text.isEmpty() && (text.at(0).isPrint() || key->key() == Qt::Key_Backspace) &&
                           (key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == Qt::NoModifier;
        if (typed || IsCtrlKey(key, Qt::Key_I))
            return RunOncePerPress(key, [this] { RunGuarded([this] { RefuseTakenInvoice(); }); });
    }
    // Delete on the terms, shipment, FOB, freight account, project or project term leaves the
    // invoice without it.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The FOB box takes Escape as well as Delete. Delete with a modifier is not meant here, so
        // Ctrl+Delete keeps its own use.
        const bool del = (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) ||
                         (watched == cboFOB && key->key() == Qt::Key_Escape);
        if (del && (watched == cboTerms || watched == cboShipVia || watched == cboFOB ||
                    (cboFreightAccount && watched == cboFreightAccount) || (cboProject && watched == cboProject) ||
                    (cboProjectTermin && watched == cboProjectTermin))) {
            const TARInvoiceHeader& h = FModule->Header();
            // Each field is emptied only if it holds something, so pressing Delete on an empty box
            // does not count as a change. The freight account goes alone and the amount stays. For
            // a project the term list is filled again, as the terms belong to it.
            RunGuarded([&] {
                if (watched == cboTerms && h.TermsID > 0)
                    FModule->SetTermsID(0);
                else if (watched == cboShipVia && h.ShipVia > 0)
                    FModule->SetShipVia(0);
                else if (watched == cboFOB && !h.FOB.isEmpty())
                    FModule->SetFOB(QString());
                else if (watched == cboFreightAccount && !h.FreightAccount.isEmpty())
                    FModule->SetFreight(h.Freight, QString());
                else if (watched == cboProjectTermin && h.ProjectPmtSeq > 0)
                    FModule->SetProjectPmtSeq(0);
                else if (watched == cboProject && h.ProjectID > 0) {
                    FModule->SetProjectID(0);
                    FillProjectTerms();
                }
            });
            ShowDocument();
            return true;
        }
    }
    return TfrmSalesEntry::eventFilter(watched, event);
}

void TfrmARInvoice::WndProc(const TMessageEvent& message)
{
    if (message.Msg == WM_NV_APPLYPAGEPARAMS) {
        ApplyPageParams();
        return;
    }
    if (message.Msg == WM_RECURRING_SAVED) {
        // The schedule saved: the invoice as stored, with its schedule and the number it gave.
        const QString number = FRecurringReply.trimmed();
        FRecurringReply.clear();
        // An unchanged document is opened again, which brings in what the schedule stored. One
        // with unsaved changes must not be reopened, as they would be lost; it takes over just the
        // number, and only where that differs.
        if (!FModule->IsModified() && !FModule->IsNewDocument())
            RunGuarded([&] { FModule->OpenInvoice(FModule->Header().ARInvoiceID); });
        else if (!number.isEmpty() && number != FModule->EnteredInvoiceNo)
            FModule->EnteredInvoiceNo = number;
        ShowDocument();
        return;
    }
    TfrmSalesEntry::WndProc(message);
}

// A new document handed by its page a delivery order, sales order or quotation number (with the
// customer) takes that document's lines; a recurring schedule row or memorized transaction fills
// it; a sales order makes it the order's down-payment invoice; a project, its next term.
void TfrmARInvoice::ApplyPageParams()
{
    if (!FModule->IsNewDocument())
        return;
    RunGuarded([&] {
        const bool fromDocument = !SONumber.trimmed().isEmpty() || !QuoteNumber.trimmed().isEmpty();
        // The customer is set before any document is copied, since the copied lines and values
        // must come out on top of what the customer brings. One already set to this customer is
        // left as it is.
        if (FPageCustomerID > 0 && FModule->Header().CustomerID != FPageCustomerID) {
            // Taken from an order or quotation, the document's rate holds: no rate is asked.
            FModule->SetCustomerID(FPageCustomerID);
            if (!fromDocument)
                AskRateLater();
        }
        if (!DONumber.trimmed().isEmpty())
            FModule->CopyDeliveryOrder(IDOfNumber(FDatabase, QStringLiteral("select coalesce(max(ARINVOICEID), 0) from ARINV where "
                                                                "INVOICENO = ? and DELIVERYORDER = 1"),
                                                  DONumber));
        // One order or quotation is copied as the choice of one would be: its header values with its lines.
        if (!SONumber.trimmed().isEmpty())
            FModule->CopySalesOrders(
                {IDOfNumber(FDatabase, QStringLiteral("select coalesce(max(SOID), 0) from SO where SONO = ?"), SONumber)});
        if (!QuoteNumber.trimmed().isEmpty())
            FModule->CopyQuotations(
                {IDOfNumber(FDatabase, QStringLiteral("select coalesce(max(QUOTEID), 0) from QUOTATION where QUOTENO = ?"), QuoteNumber)});
        // A recurring ID together with a sequence number means a row of a schedule. The ID alone
        // means a memorized transaction, which is copied by its number, so that has to be looked
        // up first.
        if (RecurringSeq != 0 && RecurringId != 0) {
            FModule->FillFromRecurring(RecurringId, RecurringSeq);
        } else if (RecurringId != 0) {
            const QString number = ReadCompany(FDatabase, [&](TIBSQL& q) {
                return SelectText(q, QStringLiteral("select MEMORIZENO from MEMORIZEDETAIL where ID = ?"), {RecurringId});
            });
            if (!number.isEmpty())
                FModule->CopyMemorizedDetail({number});
        }
        // The value is handed on as the ID of a sales order. CreateDPInvoiceFromOrder takes an
        // invoice without lines only, so it is refused if one of the steps above already filled
        // the document.
        if (DOIdForDP != 0)
            FModule->CreateDPInvoiceFromOrder(DOIdForDP);
        if (FPageCustomerID > 0 && ProjectId > 0)
            FModule->SetProjectAndNextTerm(ProjectId);
    });
    // Cleared after a refusal as well, since a value left behind would be applied again by the
    // next message. Whatever was filled in before the refusal is shown.
    DONumber.clear();
    SONumber.clear();
    QuoteNumber.clear();
    RecurringId = RecurringSeq = DOIdForDP = ProjectId = 0;
    ShowDocument();
}

// The receipt paying the saved invoice: refused without the right to create receipts, or when
// nothing (or, fiscal, nothing of the tax currency) is owed.
void TfrmARInvoice::PayInvoice(bool fiscal)
{
    if (FDeliveryOrder)
        return;
    // The receipt refers to the stored invoice, so saving comes first, and nothing further happens
    // if it did not succeed. Header and ID are read afterwards, when a new invoice has got its
    // own.
    if (!SaveForAction())
        return;
    if (!UserRight("CASHRECEIVEC"))
        throw Exception(Format(QStringLiteral("%s%s"), {ProjectResourceString::MSG_CANNOT_INSERT.Text(), SALES_RECEIPT.Text()}));
    const TARInvoiceHeader& h = FModule->Header();
    // Everything the settlement needs is set before LoadSummary, and the questions about what is
    // owed come after it. Setting a rate later would leave the loaded figures without it.
    FSettlement->SetTransaction(FModule->WorkTransaction());
    FSettlement->SetInvoiceID(h.ARInvoiceID);
    FSettlement->SetPersonID(h.CustomerID);
    FSettlement->SetRate(h.Rate);
    FSettlement->SetFiscalRate(h.FiscalRate);
    FSettlement->SetFromSourceDocuments(FModule->LineCount() > 0 && FModule->Line(0).DOID > 0);
    FSettlement->LoadSummary();
    // A fiscal receipt asks about the amount owed in the tax currency and an ordinary one about
    // the invoice itself, so an invoice paid in full may still allow a fiscal receipt.
    if (fiscal ? !FSettlement->HasOwingDC() : !FSettlement->HasOwing())
        throw Exception(fiscal ? NO_FISCAL_OWING.Text() : NO_INVOICE_OWING.Text());
    TRegisterShowPage* registry = GetRegisterShowPage();
    if (!registry)
        return;
    // The registry is shared by the pages, so what an earlier call left in its parameters is
    // removed before the new ones are set. The ID text -1 asks for the fiscal receipt and -2 for
    // the ordinary one.
    registry->ClearParams();
    registry->SetIDText(fiscal ? QStringLiteral("-1") : QStringLiteral("-2"));
    registry->Params().Int1 = h.CustomerID;
    registry->Params().Int2 = h.ARInvoiceID;
    registry->ShowPage(QStringLiteral("TShowPage_CustReceipt"));
}

void TfrmARInvoice::MakeInvoice()
{
    if (!FDeliveryOrder || !SaveForAction())
        return;
    const TARInvoiceHeader& h = FModule->Header();
    // Checked after saving, so that the quantities just typed are counted. A delivery order
    // invoiced in full is refused by its number before any page opens.
    if (!FModule->HasUninvoicedDOQuantity())
        throw Exception(Format(DO_ALREADY_INVOICED.Text(), {h.InvoiceNo}));
    TRegisterShowPage* registry = GetRegisterShowPage();
    if (!registry)
        return;
    registry->ClearParams();
    registry->Params().Int1 = h.CustomerID;
    // The delivery order is passed by its number and not by its ID, together with the customer, so
    // both must come from the header as saved.
    registry->Params().Text1 = h.InvoiceNo;
    registry->ShowPage(QStringLiteral("TShowPage_SalesInvoice"));
}

// A recurring schedule of the saved invoice, once: a delivery order has none, and an invoice
// made by a schedule (or already scheduled) no second one.
void TfrmARInvoice::MakeRecurring()
{
    // Asks the database and not only the header, because a schedule may have been made elsewhere
    // since the document was opened. A new document is not stored and cannot have one.
    const auto scheduled = [this] {
        return !FModule->IsNewDocument() && ReadCompany(FDatabase, [&](TIBSQL& q) {
                   return SelectInteger(q, QStringLiteral("select coalesce(RECURRINGID, 0) from ARINV where ARINVOICEID = ?"),
                                        {FModule->Header().ARInvoiceID});
               }) > 0;
    };
    if (FDeliveryOrder)
        throw Exception(Format(CANNOT_RECURRING.Text(), {DELIVERY_ORDER.Text()}));
    if (scheduled() || FModule->Header().RecurringID > 0)
        throw Exception(Format(ProjectResourceString::MSG_ERROR_KEY_VIOLATE_1.Text(), {RECURRING.Text()}));
    if (!SaveForAction())
        return;
    // Asked a second time because the save lies between, along with any question it put to the
    // clerk, and a schedule may have been made during that time.
    if (scheduled())
        throw Exception(Format(ProjectResourceString::MSG_ERROR_KEY_VIOLATE_1.Text(), {RECURRING.Text()}));
    // Held by nobody else; the schedule holds it in a transaction of its own.
    FModule->LockInvoice();
    // The lock is taken to find out that nobody else holds the invoice and is given back at once.
    // If it were kept, the schedule's own transaction would run into it when storing the invoice.
    FModule->WorkTransaction()->RollbackRetaining();
    TRegisterShowPage* registry = GetRegisterShowPage();
    if (!registry)
        return;
    FRecurringReply.clear();
    registry->ClearParams();
    registry->Params().Int1 = FModule->Header().TransactionID;
    registry->Params().Int2 = 65;
    registry->Params().CallerHandle = Handle();
    registry->Params().CallerMessage = int32_t(WM_RECURRING_SAVED);
    // The page gets the address of a member of this window and writes the new number there, then
    // sends the message set above, which WndProc answers by reading it. The member is emptied
    // first so that no earlier reply can be mistaken for this one.
    registry->Params().ResultBuffer = &FRecurringReply;
    registry->ShowPage(QStringLiteral("TShowPage_Recurring"));
}

void TfrmARInvoice::RegisterNumberEdits()
{
    AddRestrictedEdit(edtNumber);
}
