// The quick-setup wizard's own pages: currencies, company and tax information, cash and bank
// accounts or the whole chart of accounts, the default-account pairs (equity, per currency,
// items, production), the costing method, the trial balance, the preferences and the closing
// summary.
#include "shell/QuickSetupForm.h"

#include "shell/QuickSetupFormText.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityCurrency.h"
#include "core/UtilityDefAccount.h"
#include "core/UtilityQuery.h"
#include "core/UtilitySettings.h"
#include "core/UtilityText.h"
#include "data/DataSource.h"
#include "data/IBCustomDataSet.h"
#include "data/MemTable.h"
#include "fb/IBSQL.h"
#include "ledger/GLAccDummyDM.h"
#include "ledger/GLAccDummyForm.h"
#include "ledger/GLAccountDM.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "setup/CompanyDM.h"
#include "setup/CurrencyDM.h"
#include "setup/NewAccountCombo.h"
#include "setup/PersonDM.h"
#include "setup/PersonDummyDM.h"
#include "setup/PreferenceDM.h"
#include "shell/QuickSetupDM.h"
#include "setup/TaxDM.h"
#include "assets/FixedAssetDM.h"
#include "shell/MainForm.h"
#include "ui/ShowPage.h"
#include "ui/NvDBGrid.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"

#include <QtCore/QPointer>
#include <QtGui/QColor>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

using namespace QuickSetupText;

namespace {

// Adds a word-wrapped label at the end of the parent's layout. The parent must already have a
// layout, because the pointer is used without a test. That is why the panels below are given their
// layout before their first text. The object name is part of the contract: later code finds
// several of these labels again with findChild.
QLabel* QsText(QWidget* parent, const char* name, const char* caption)
{
    auto* t = new QLabel(QString::fromLatin1(caption), parent);
    t->setObjectName(QString::fromLatin1(name));
    t->setWordWrap(true);
    parent->layout()->addWidget(t);
    return t;
}

// A row of a form: a caption and its controls.
QHBoxLayout* QsRow(QWidget* parent, const char* labelName, const char* caption)
{
    // Only the caption goes in here. The caller adds the controls to the returned row, and usually
    // a closing stretch that keeps them at the left.
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(QString::fromLatin1(caption), parent);
    label->setObjectName(QString::fromLatin1(labelName));
    // AddSlotPair uses the same minimum width of 190, so plain rows and account rows line up when
    // they share a page.
    label->setMinimumWidth(190);
    row->addWidget(label);
    // The cast is unchecked, so a parent passed here must carry a box layout. A grid or form
    // layout would make it undefined behaviour.
    static_cast<QBoxLayout*>(parent->layout())->addLayout(row);
    return row;
}

// The account type a new account of the slot is made with (0: none).
int QsNewAccountType(int slot)
{
    // The slot numbers are the ones given to AddSlotPair. Of the pairs built there, 17, 20 and 21
    // fall to the default and yield 0, which keeps the combo handler from opening the new-account
    // card for them. Example: slot 12, work in process, shares type 9 with the inventory slot 1.
    switch (slot) {
    case 1: case 6: case 9: case 12: return 9;
    case 2: case 3: case 4: case 16: return 17;
    case 5: case 13: return 18;
    case 7: case 18: case 19: case 33: return 19;
    case 8: return 14;
    case 14: case 22: return 13;
    case 15: case 23: return 8;
    default: return 0;
    }
}

} // namespace

// ---- building

void TfrmQuickSetup::BuildCompanyPages()
{
    // Currencies
    QWidget* p = NewPage(tsCurrency, "tsCurrency", QStringLiteral("Currency"));
    QsText(p, "lblCurrencyIntro", "In most transactions in Kestrova, you will be asked to enter currency. Therefore, before you "
                                  "are using Kestrova, it is recommended to create currencies. You can enter currency name, "
                                  "rate, country, and symbol below :");
    // The currency controls sit in a panel of their own instead of directly on the page, so they
    // can be moved as one piece. ShowCurrencyPage checks which page currently holds the panel
    // before it sets the focus.
    pnlCurrency = new QWidget(p);
    pnlCurrency->setObjectName(QStringLiteral("pnlCurrency"));
    auto* pl = new QVBoxLayout(pnlCurrency);
    pl->setContentsMargins(0, 0, 0, 0);
    QsText(pnlCurrency, "lblEnterCurrencies", "Enter your currencies :");
    auto* buttons = new QHBoxLayout;
    btnCurrAdd = NewButton(pnlCurrency, "btnCurrAdd", "&Add", "list-add");
    btnEditCurr = NewButton(pnlCurrency, "btnEditCurr", "&Edit", "document-edit");
    // Mind the names: btnEditCurr is the Edit button, while btnCurrEdit carries the Delete caption
    // and runs DeleteClick.
    btnCurrEdit = NewButton(pnlCurrency, "btnCurrEdit", "De&lete", "list-remove");
    for (QPushButton* b : {btnCurrAdd, btnEditCurr, btnCurrEdit})
        buttons->addWidget(b);
    buttons->addStretch(1);
    pl->addLayout(buttons);
    grdCurrency = NewGrid(pnlCurrency, "grdCurrency", FCurrencySource.get(),
                          {{"CURRENCYNAME", "Name", 120}, {"EXCHANGERATE", "Rate", 100}, {"RateTypeName", "Rate Type", 200},
                           {"COUNTRYNAME", "Country", 150}, {"CURRENCYSYMBOL", "Symbol", 70}});
    PutWarningImage(QsText(pnlCurrency, "lblCurrencyHint", "You can add, edit and delete directly to the table below. To add "
                                                           "use down arrow key on keyboard. To delete, use mouse right click, "
                                                           "choose delete."));
    p->layout()->addWidget(pnlCurrency);
    cboCurrCreateAccnt = new QCheckBox(QStringLiteral("Let Kestrova creates default accounts for new currency"), p);
    cboCurrCreateAccnt->setObjectName(QStringLiteral("cboCurrCreateAccnt"));
    // The box is built ticked and hidden. It still counts, because GetAutoAccount reads its state
    // when the currency module asks whether to create default accounts for a new currency.
    cboCurrCreateAccnt->setChecked(true);
    cboCurrCreateAccnt->setVisible(false);
    p->layout()->addWidget(cboCurrCreateAccnt);
    // The handlers run inside RunGuarded because the code they reach reports refusals by throwing,
    // and an exception must not escape from a Qt slot into the event loop.
    connect(btnCurrAdd, &QPushButton::clicked, this, [this] { RunGuarded([this] { AddClick(grdCurrency); }); });
    connect(btnEditCurr, &QPushButton::clicked, this, [this] { RunGuarded([this] { EditClick(grdCurrency); }); });
    connect(btnCurrEdit, &QPushButton::clicked, this, [this] { RunGuarded([this] { DeleteClick(grdCurrency); }); });
    // the default currency's row stands out
    grdCurrency->OnDrawColumnCell = [this](TDBGrid* grid, const QRect& rect, int, TColumn* column, TGridDrawState) {
        // The id is read through the dataset and not from the cell, so this relies on the grid
        // having made the painted row the dataset's current one.
        TDataSet* d = FCurrencySource->DataSet();
        if (!d || !FQS)
            return;
        const int id = d->FieldByName(QStringLiteral("CURRENCYID"))->AsInteger();
        // Zero is ruled out first. A row without an id yet reads as 0, and without this test it
        // would turn bold whenever no default currency is set and that also reads as 0.
        const bool isDefault = id != 0 && id == FQS->DefaultCurrencyID();
        if (!isDefault)
            return;
        TGridCanvas& canvas = grid->Canvas();
        canvas.Font.setBold(true);
        TField* field = column->Field();
        // The text is drawn over the cell again, now in the bold font. Rows of other currencies
        // returned earlier and keep what the grid painted.
        canvas.TextRect(rect, rect.left() + 2, rect.top() + 2, field ? field->DisplayText() : QString());
    };

    // Company information
    p = NewPage(tsCurrency2, "tsCurrency2", QStringLiteral("Company Information"));
    QWidget* periodText = new QWidget(p);
    periodText->setObjectName(QStringLiteral("pnlTextCompany"));
    // The layout has to be in place before the two QsText calls, which add their labels to
    // whatever layout the parent has.
    periodText->setLayout(new QVBoxLayout);
    periodText->layout()->setContentsMargins(0, 0, 0, 0);
    QsText(periodText, "lblCompanyPeriodInfo", "Company Period Information");
    QsText(periodText, "lblHeaderOfReports", "Information you fill below will be shown as header of your reports :");
    p->layout()->addWidget(periodText);
    QsText(p, "lblFillCompany", "Fill your company information and currency below :");
    // Builds a data-bound box on the company record and appends it to the row. A maxLength of 0
    // sets no limit, as for the tax name and tax address lines further down. The binding goes
    // through FCompanySource, so the boxes can be built now and receive their data when
    // BindCompany attaches the table.
    const auto edit = [this](QWidget* parent, QHBoxLayout* row, const char* name, const char* field, int maxLength, int width) {
        auto* e = new TDBEdit(parent);
        e->setObjectName(QString::fromLatin1(name));
        e->SetDataSource(FCompanySource.get());
        e->SetDataField(QString::fromLatin1(field));
        if (maxLength > 0)
            e->setMaxLength(maxLength);
        e->setMaximumWidth(width);
        row->addWidget(e);
        return e;
    };
    QHBoxLayout* row = QsRow(p, "lblCompanyName", "Company Name *");
    editCompanyName = edit(p, row, "editCompanyName", "COMPANYNAME", 240, 420);
    editCompanyName->setToolTip(QStringLiteral("Company Name"));
    row->addStretch(1);
    row = QsRow(p, "lblAddresses", "Addresses");
    editAddress1 = edit(p, row, "editAddress1", "ADDRESSLINE1", 35, 420);
    row->addStretch(1);
    row = QsRow(p, "lblAddress2", "");
    editAddress2 = edit(p, row, "editAddress2", "ADDRESSLINE2", 35, 420);
    row->addStretch(1);
    row = QsRow(p, "lblAddress3", "");
    editAddress3 = edit(p, row, "editAddress3", "ADDRESSLINE3", 35, 420);
    row->addStretch(1);
    for (TDBEdit* e : {editAddress1, editAddress2, editAddress3})
        e->setToolTip(QStringLiteral("Company Address"));
    row = QsRow(p, "lblStartDate", "Start Date (Cut Off)");
    editStartDate = new TDBDateEdit(p);
    editStartDate->setObjectName(QStringLiteral("editStartDate"));
    editStartDate->SetDataSource(FCompanySource.get());
    editStartDate->SetDataField(QStringLiteral("STARTDATE"));
    row->addWidget(editStartDate);
    row->addStretch(1);
    // the fiscal year and the periods (advanced setup)
    pnlStartDate = new QWidget(p);
    pnlStartDate->setObjectName(QStringLiteral("pnlStartDate"));
    // The layout is installed on pnlStartDate by its constructor. The QsRow calls that follow
    // reach it through parent->layout(), so it has to exist before them.
    auto* periods = new QVBoxLayout(pnlStartDate);
    periods->setContentsMargins(0, 0, 0, 0);
    row = QsRow(pnlStartDate, "lblFiscalYear", "Fiscal Year");
    editFiscalYear = edit(pnlStartDate, row, "editFiscalYear", "FISCALYEAR", 4, 70);
    editFiscalYear->setToolTip(QStringLiteral("Current Fiscal Year: the calendar year of your last fiscal period"));
    row->addStretch(1);
    row = QsRow(pnlStartDate, "lblDefaultPeriod", "Default Period");
    editDefaultPeriodPP = edit(pnlStartDate, row, "editDefaultPeriodPP", "DEFAULTPERIODPP", 2, 50);
    editDefaultPeriodYYYY = edit(pnlStartDate, row, "editDefaultPeriodYYYY", "DEFAULTPERIODYYYY", 4, 70);
    for (TDBEdit* e : {editDefaultPeriodPP, editDefaultPeriodYYYY})
        e->setToolTip(QStringLiteral("Default period for new transactions (see Help)"));
    row->addStretch(1);
    // Builds one unit list of the warning and error ranges. The source number picks the list and
    // must agree with the order in which BindCompany fills FPeriodUnitSources: 0 warning from, 1
    // warning to, 2 error from, 3 error to. Each box has its own list source, so its list position
    // does not disturb the other three.
    const auto unitBox = [this](QWidget* parent, QHBoxLayout* r, const char* name, const char* field, int source) {
        auto* c = new TDBLookupComboBox(parent);
        c->setObjectName(QString::fromLatin1(name));
        c->SetDataSource(FCompanySource.get());
        c->SetDataField(QString::fromLatin1(field));
        c->SetListSource(FPeriodUnitSources[size_t(source)].get());
        c->SetKeyField(QStringLiteral("IndexPeriod"));
        c->SetListField(QStringLiteral("StrPeriod"));
        c->setMinimumWidth(100);
        r->addWidget(c);
        return c;
    };
    const auto word = [](QWidget* parent, QHBoxLayout* r, const char* name, const char* caption) {
        auto* l = new QLabel(QString::fromLatin1(caption), parent);
        l->setObjectName(QString::fromLatin1(name));
        r->addWidget(l);
    };
    row = QsRow(pnlStartDate, "lblWarnIf", "Warn if");
    editWPeriodFromPP = edit(pnlStartDate, row, "editWPeriodFromPP", "WPERIODFROMPP", 3, 50);
    cbWFrom = unitBox(pnlStartDate, row, "cbWFrom", "WPERIODFROMYYYY", 0);
    word(pnlStartDate, row, "lblWBeforeOr", "before or");
    editWPeriodToPP = edit(pnlStartDate, row, "editWPeriodToPP", "WPERIODTOPP", 3, 50);
    cbWTo = unitBox(pnlStartDate, row, "cbWTo", "WPERIODTOYYYY", 1);
    word(pnlStartDate, row, "lblWAfter", "after Default Period");
    row->addStretch(1);
    for (QWidget* w : std::initializer_list<QWidget*>{editWPeriodFromPP, cbWFrom, editWPeriodToPP, cbWTo})
        w->setToolTip(QStringLiteral("Enable warning message to prevent keypunch errors (see Help) "));
    row = QsRow(pnlStartDate, "lblErrorIf", "Error if");
    editEPeriodFromPP = edit(pnlStartDate, row, "editEPeriodFromPP", "EPERIODFROMPP", 3, 50);
    cbEFrom = unitBox(pnlStartDate, row, "cbEFrom", "EPERIODFROMYYYY", 2);
    word(pnlStartDate, row, "lblEBeforeOr", "before or");
    editEPeriodToPP = edit(pnlStartDate, row, "editEPeriodToPP", "EPERIODTOPP", 3, 50);
    cbETo = unitBox(pnlStartDate, row, "cbETo", "EPERIODTOYYYY", 3);
    word(pnlStartDate, row, "lblEAfter", "after Default Period");
    row->addStretch(1);
    for (QWidget* w : std::initializer_list<QWidget*>{editEPeriodFromPP, cbEFrom, editEPeriodToPP, cbETo})
        w->setToolTip(QStringLiteral("Set allowed period range to prevent keypunch errors (see Help) "));
    lblLockNote = new QLabel(pnlStartDate);
    lblLockNote->setObjectName(QStringLiteral("lblLockNote"));
    lblLockNote->setWordWrap(true);
    periods->addWidget(lblLockNote);
    QsText(pnlStartDate, "lblStartDateNote", "Make sure you have entered a correct start date. Further correction on start date "
                                             "after entering opening balance will not change the opening balance's as of date");
    p->layout()->addWidget(pnlStartDate);
    row = QsRow(p, "lblDefaultCurrency", "Default Currency *");
    cboCurrency = new TDBLookupComboBox(p);
    cboCurrency->setObjectName(QStringLiteral("cboCurrency"));
    cboCurrency->SetDataSource(FCompanySource.get());
    cboCurrency->SetDataField(QStringLiteral("DEFAULTCURRENCYID"));
    // The list comes from FBaseCurrencySource, separate from the source behind the currency grid,
    // so choosing a default currency here does not move the grid's row.
    cboCurrency->SetListSource(FBaseCurrencySource.get());
    cboCurrency->SetKeyField(QStringLiteral("CURRENCYID"));
    cboCurrency->SetListField(QStringLiteral("CURRENCYNAME"));
    cboCurrency->setMinimumWidth(200);
    cboCurrency->setToolTip(QStringLiteral("The currency of your main bank account"));
    row->addWidget(cboCurrency);
    row->addStretch(1);
    QsText(p, "lblRequired", "* Required field");
    // Rebuilds the lock note on every data change of the company record, whichever field it was.
    // The tests come first because the source can report changes while the modules are not there
    // or the table is closed. With no note to show the label is hidden, so it takes no room in the
    // panel.
    FCompanySource->OnDataChange = [this](TDataSource*, TField*) {
        if (!FQS || !FQS->dmCompany() || !FQS->dmCompany()->tblCompany()->Active())
            return;
        const QString note = FQS->dmCompany()->DescribeLockPeriods();
        lblLockNote->setText(note.isEmpty() ? QString() : NOTE.Text() + QLatin1Char(' ') + note);
        lblLockNote->setVisible(!note.isEmpty());
    };

    // Company tax information
    p = NewPage(tsCurrency3, "tsCurrency3", QStringLiteral("Company Tax Information"));
    QsText(p, "lblTaxIntro", "Information you fill below will be shown as VAT Invoice :");
    pnlTax = new QWidget(p);
    pnlTax->setObjectName(QStringLiteral("pnlTax"));
    // A layout constructed with a widget installs itself on that widget and belongs to it, so no
    // variable is needed. The next line and the rows below fetch it through layout().
    new QVBoxLayout(pnlTax);
    pnlTax->layout()->setContentsMargins(0, 0, 0, 0);
    // These boxes are plain line edits, not data-bound ones, because their values are pieces of
    // the single MEMO field. BindCompany and ShowTaxPage fill them, and the company module
    // collects them through GetTaxIdentityValue.
    const auto taxEdit = [this](QHBoxLayout* r, const char* name, int maxLength) {
        auto* e = new QLineEdit(pnlTax);
        e->setObjectName(QString::fromLatin1(name));
        if (maxLength > 0)
            e->setMaxLength(maxLength);
        e->setMaximumWidth(300);
        r->addWidget(e);
        r->addStretch(1);
        // Since the box is not data-bound, typing alone would leave the company record in browse
        // state. This puts the record into edit state. Qt sends textEdited for the user's typing
        // only, so filling the box with setText does not start an edit.
        connect(e, &QLineEdit::textEdited, this, [this] { RunGuarded([this] { EditCompanyRecord(); }); });
        return e;
    };
    row = QsRow(pnlTax, "lblSN", "Form Serial Number");
    editSN = taxEdit(row, "editSN", 20);
    row = QsRow(pnlTax, "lblTaxNumber", "Tax Registration Number");
    editTaxNumber = taxEdit(row, "editTaxNumber", 20);
    row = QsRow(pnlTax, "lblSK", "Taxable Company's No.");
    editSK = taxEdit(row, "editSK", 30);
    row = QsRow(pnlTax, "lblSKDate", "Taxable Company's Date");
    editSKDate = new TDBDateEdit(pnlTax);
    editSKDate->setObjectName(QStringLiteral("editSKDate"));
    editSKDate->SetDataSource(FCompanySource.get());
    editSKDate->SetDataField(QStringLiteral("TAXDATE"));
    row->addWidget(editSKDate);
    row->addStretch(1);
    row = QsRow(pnlTax, "lblPaymentDate", "Tax Payment Date");
    editPaymentDate = taxEdit(row, "editPaymentDate", 20);
    // Hidden but still built: piece 5 of MEMO is loaded into this box and GetTaxIdentityValue
    // hands it back from here. Removing the box would drop that piece from the exchange.
    editPaymentDate->setVisible(false);
    pnlTax->findChild<QLabel*>(QStringLiteral("lblPaymentDate"))->setVisible(false);
    row = QsRow(pnlTax, "lblJenis", "Type");
    edtJenis = edit(pnlTax, row, "edtJenis", "JENISUSAHA", 80, 300);
    row->addStretch(1);
    row = QsRow(pnlTax, "lblKLU", "KLU SPT");
    edtKLU = edit(pnlTax, row, "edtKLU", "KLU", 10, 120);
    row->addStretch(1);
    row = QsRow(pnlTax, "lblBranchCode", "Branch Code");
    edtBranchCode = taxEdit(row, "edtBranchCode", 0);
    row = QsRow(pnlTax, "lblTaxCompanyName", "Tax Company Name");
    edtTaxCompanyName = edit(pnlTax, row, "edtTaxCompanyName", "TAXCOMPANYNAME", 0, 420);
    edtTaxCompanyName->setToolTip(QStringLiteral("The name of your company"));
    row->addStretch(1);
    row = QsRow(pnlTax, "lblTaxAddress", "Tax Address");
    edtTaxAddressLine1 = edit(pnlTax, row, "edtTaxAddressLine1", "TAXADDRESSLINE1", 0, 420);
    row->addStretch(1);
    row = QsRow(pnlTax, "lblTaxAddress2", "");
    edtTaxAddressLine2 = edit(pnlTax, row, "edtTaxAddressLine2", "TAXADDRESSLINE2", 0, 420);
    row->addStretch(1);
    row = QsRow(pnlTax, "lblTaxAddress3", "");
    edtTaxAddressLine3 = edit(pnlTax, row, "edtTaxAddressLine3", "TAXADDRESSLINE3", 0, 420);
    row->addStretch(1);
    for (TDBEdit* e : {edtTaxAddressLine1, edtTaxAddressLine2, edtTaxAddressLine3})
        e->setToolTip(QStringLiteral("The address of your company"));
    p->layout()->addWidget(pnlTax);
    static_cast<QVBoxLayout*>(p->layout())->addStretch(1);
}

// Builds the cash and bank page, the chart of accounts page and the default accounts per currency.
// The account grids themselves are not made here. ShowCashBankPage and ShowChartOfAccountPage
// create them on the first visit and insert them into these layouts.
void TfrmQuickSetup::BuildAccountPages()
{
    // Cash and bank (basic)
    QWidget* p = NewPage(tsCOABasic, "tsCOABasic", QStringLiteral("Cash/Bank Information"));
    QsText(p, "lblCashBank", "Enter your cash and bank with current balance that you have :");
    QsText(p, "lblCashBankHint", "You can add, edit and delete directly to the table below. To add use down arrow key on keyboard. "
                                 "To delete, use mouse right click, choose delete.");
    // The equity default accounts travel with the account grid.
    pnlEquity = new QWidget(p);
    pnlEquity->setObjectName(QStringLiteral("pnlEquity"));
    new QVBoxLayout(pnlEquity);
    pnlEquity->layout()->setContentsMargins(0, 0, 0, 0);
    QsText(pnlEquity, "Label12", "Default account for :");
    AddSlotPair(pnlEquity, 21, "Opening Balance Equity", "editOBEAcc", "cboOBEAcc");
    AddSlotPair(pnlEquity, 20, "Retained Earning Acc", "editREAcc", "cboREAcc");
    // The two equity boxes get a second name each for the code that treats them specially. They
    // are the same widgets as SlotEdits[21] and SlotEdits[20], so a change through one name shows
    // through the other.
    editOBEAcc = SlotEdits[21];
    editREAcc = SlotEdits[20];
    p->layout()->addWidget(pnlEquity);

    // The whole chart of accounts (advanced)
    p = NewPage(tsCompany2, "tsCompany2", QStringLiteral("Chart of Account"));
    auto* buttons = new QHBoxLayout;
    btnAddCOA = NewButton(p, "btnAddCOA", "&Add", "list-add");
    btnEditCOA = NewButton(p, "btnEditCOA", "&Edit", "document-edit");
    btnDelCOA = NewButton(p, "btnDelCOA", "De&lete", "list-remove");
    for (QPushButton* b : {btnAddCOA, btnEditCOA, btnDelCOA})
        buttons->addWidget(b);
    buttons->addStretch(1);
    btnImportAccount = new QLabel(IMPORT_LINK.Text(), p);
    btnImportAccount->setObjectName(QStringLiteral("btnImportAccount"));
    btnImportAccount->setCursor(Qt::PointingHandCursor);
    // A label has no clicked signal, so its mouse clicks have to be picked up by the form's event
    // filter.
    btnImportAccount->installEventFilter(this);
    buttons->addWidget(btnImportAccount);
    static_cast<QVBoxLayout*>(p->layout())->addLayout(buttons);
    QsText(p, "lblCOANote", "Note : You can enter balance amount except for type Account Receivable, Account Payable, Inventory, "
                            "Fixed Asset, and Accumulated Depreciation because the balance for those types will be entered in a "
                            "specific form.");
    connect(btnAddCOA, &QPushButton::clicked, this, [this] {
        RunGuarded([this] {
            // The row being typed must be stored before the card opens. If PostRow refuses it,
            // Abort ends the action here, and neither the commit nor the card happens.
            if (frmChartOfAccount && !frmChartOfAccount->PostRow())
                Abort();
            FQS->CommitWork();
            // A single blank as the account number stands for a new account, the same value
            // OpenNewAccountCard passes. The edit button passes the number of an existing account
            // in its place.
            OpenCard(QStringLiteral("TShowPage_ChartOfAccount"), QStringLiteral(" "), 0);
        });
    });
    connect(btnEditCOA, &QPushButton::clicked, this, [this] {
        RunGuarded([this] {
            if (!frmChartOfAccount)
                return;
            // Without a grid there is nothing to edit, which is why the handler left above. From
            // here on the grid holds the focus, also when no row turns out to be selected.
            frmChartOfAccount->gridAccounts->setFocus();
            const int row = frmChartOfAccount->gridAccounts->currentIndex().row();
            const auto& rows = frmChartOfAccount->Grid()->Rows();
            // With no current cell the row is -1. The upper test covers a grid position that has
            // no account behind it in Rows.
            if (row < 0 || row >= int(rows.size()))
                return;
            if (!frmChartOfAccount->PostRow())
                Abort();
            FQS->CommitWork();
            OpenCard(QStringLiteral("TShowPage_ChartOfAccount"), rows[size_t(row)].GLAccount, 0);
        });
    });
    connect(btnDelCOA, &QPushButton::clicked, this, [this] {
        RunGuarded([this] {
            // A grid not created yet is treated like an empty one: both give the message that
            // there is no record to delete.
            if (!frmChartOfAccount || frmChartOfAccount->Grid()->Rows().empty())
                throw Exception(NO_RECORD_TO_DELETE.Text());
            frmChartOfAccount->DeleteRow();
        });
    });

    // Per-currency default accounts (advanced)
    p = NewPage(tsCurrencyDefAcc, "tsCurrencyDefAcc", QStringLiteral("Currency Default Account"));
    QHBoxLayout* row = QsRow(p, "lblCurrencyName", "Currency Name");
    cboCurrDefAcc = new TDBLookupComboBox(p);
    cboCurrDefAcc->setObjectName(QStringLiteral("cboCurrDefAcc"));
    cboCurrDefAcc->SetListSource(FCurrDefSource.get());
    cboCurrDefAcc->SetKeyField(QStringLiteral("CURRENCYID"));
    cboCurrDefAcc->SetListField(QStringLiteral("CURRENCYNAME"));
    cboCurrDefAcc->setMinimumWidth(200);
    row->addWidget(cboCurrDefAcc);
    row->addStretch(1);
    // The activated signal comes from the user's choice only. Code that sets the key itself has to
    // call CurrencyDefAccChanged afterwards, as ShowCurrencyDefAccPage does.
    connect(cboCurrDefAcc, qOverload<int>(&QComboBox::activated), this, [this] { RunGuarded([this] { CurrencyDefAccChanged(); }); });
    QsText(p, "lblDefaultAccountFor", "Default Account For:");
    AddSlotPair(p, 14, "Account Payable", "editAP", "cboAP");
    AddSlotPair(p, 15, "Account Receivable", "editAR", "cboAR");
    AddSlotPair(p, 16, "Sales Discount", "editSlsDisc", "cboSlsDisc");
    // This pair is needed although it is hidden below. StoreCurrencyAccounts reads SlotEdits[17]
    // without a null test and writes its text back with the other accounts of the currency, which
    // is how the stored value survives a save.
    AddSlotPair(p, 17, "Purchase Discount", "editPurchDisc", "cboPurchDisc");
    AddSlotPair(p, 18, "Realized Gain or Loss", "editRealize", "cboRealize");
    AddSlotPair(p, 19, "Unrealized Gain or Loss", "editUnrealize", "cboUnrealize");
    AddSlotPair(p, 22, "Advance Sales", "EditDPSI", "cboDPSI");
    AddSlotPair(p, 23, "Advance Purchase", "EditDPPI", "cboDPPI");
    // the purchase discount passes through unchanged: never shown
    for (QWidget* w : std::initializer_list<QWidget*>{SlotEdits[17], SlotCombos[17], p->findChild<QLabel*>(QStringLiteral("lblSlot17"))})
        if (w)
            w->setVisible(false);
    static_cast<QVBoxLayout*>(p->layout())->addStretch(1);
}

// Builds the item accounts, the production accounts and the costing method. The slot numbers are
// fixed: LoadDefaultAccountBoxes and SaveDefaultAccounts address the pairs by them, with 1 to 9
// for items and 12, 13 and 33 for production.
void TfrmQuickSetup::BuildDefaultAccountPages()
{
    QWidget* p = NewPage(tsItemDefAcc, "tsItemDefAcc", QStringLiteral("Item Default Account"));
    QsText(p, "lblItemDefIntro", "You can generate Default GL Account for All Item Transaction. If GL Account for each item is "
                                 "different, you must enter each account for that item at Menu Tables-Item later");
    AddSlotPair(p, 1, "Inventory", "edtInventory", "cboInventory");
    AddSlotPair(p, 2, "Sales", "edtSales", "cboSales");
    AddSlotPair(p, 3, "Sales Return", "edtSalesReturn", "cboSalesReturn");
    AddSlotPair(p, 4, "Item Sales Discount", "edtItemDisc", "cboItemDisc");
    AddSlotPair(p, 5, "Cost of Good Sold", "edtCOGS", "cboCOGS");
    AddSlotPair(p, 6, "Purchase Return", "edtPurchaseReturn", "cboPurchaseReturn");
    AddSlotPair(p, 7, "Expense Account", "edtPurchase", "cboPurchase");
    AddSlotPair(p, 8, "Unbilled goods account", "edtUnbilled", "cboUnbilled");
    AddSlotPair(p, 9, "Goods In Transit", "edtGoodInTransit", "cboGoodIntransit");
    QsText(p, "lblItemDefNote", "Note : Expense Account for non inventory parts only");
    static_cast<QVBoxLayout*>(p->layout())->addStretch(1);

    p = NewPage(tsDefProduction, "tsDefProduction", QStringLiteral("Production Default Account"));
    QsText(p, "lblProductionIntro", "For production activities, Kestrova used these account.");
    AddSlotPair(p, 12, "Work In Process Inventory", "edtWIPInventory", "cboWIPInventory");
    AddSlotPair(p, 13, "Variance", "edtVariance", "cboVariance");
    QsText(p, "lblConvCost", "Default account for Conversion Cost ");
    AddSlotPair(p, 33, "Expense Account", "editConvCost", "cboConvCost");
    static_cast<QVBoxLayout*>(p->layout())->addStretch(1);

    // Costing method
    p = NewPage(tsCostMethod, "tsCostMethod", QStringLiteral("Costing Method"));
    QsText(p, "lblCostNote", "Kestrova uses perpetual inventory system, before entering item you must choose inventory costing. "
                             "Once method is choosen then costing method CAN NOT BE CHANGED.");
    rbAverage = new QRadioButton(QStringLiteral("Average  ( Recommended )"), p);
    rbAverage->setObjectName(QStringLiteral("rbAverage"));
    // Only a starting state. ShowCostMethodPage sets the button from the stored method each time
    // the page is shown.
    rbAverage->setChecked(true);
    static_cast<QVBoxLayout*>(p->layout())->addWidget(rbAverage, 0, Qt::AlignLeft);
    QsText(p, "lblAverageNote", "This method is based on purchase cost average at the time.");
    rbFIFO = new QRadioButton(QStringLiteral("First In First Out"), p);
    rbFIFO->setObjectName(QStringLiteral("rbFIFO"));
    static_cast<QVBoxLayout*>(p->layout())->addWidget(rbFIFO, 0, Qt::AlignLeft);
    QsText(p, "lblFIFONote", "This method calculates cost of item based on first received item.");
    auto* warning = new QLabel(p);
    warning->setObjectName(QStringLiteral("imgCostWarning"));
    warning->setPixmap(QIcon::fromTheme(QStringLiteral("dialog-warning")).pixmap(22, 22));
    p->layout()->addWidget(warning);
    QsText(p, "lblCostWarning", "WARNING :  This method cannot be changed after you start making transaction");
    static_cast<QVBoxLayout*>(p->layout())->addStretch(1);
    // The clicked signal is not sent by setChecked, so ShowCostMethodPage can move the mark
    // without starting another change of the method.
    connect(rbFIFO, &QRadioButton::clicked, this, [this] { ChangeCostingMethod(QStringLiteral("FIFO")); });
    connect(rbAverage, &QRadioButton::clicked, this, [this] { ChangeCostingMethod(QStringLiteral("AVERAGE")); });
    for (QRadioButton* rb : {rbAverage, rbFIFO})
        rb->installEventFilter(this);
}

// Builds the last pages: a read-only trial balance, the way into the full preferences, and the
// closing page whose text ShowCongratulation fills in. No data is loaded here.
void TfrmQuickSetup::BuildClosingPages()
{
    QWidget* p = NewPage(tsBalSheet, "tsBalSheet", QStringLiteral("Trial Balance"));
    grdBalSheet = NewGrid(p, "grdBalSheet", FBalSheetSource.get(),
                          {{"GLACCOUNT", "Acc No", 106}, {"ACCOUNTNAME", "Name", 260}, {"DEBET", "Debit", 130},
                           {"CREDIT", "Credit", 130}});
    grdBalSheet->SetReadOnly(true);
    lblCredit = new QLabel(TOTAL.Text(), p);
    lblCredit->setObjectName(QStringLiteral("lblCredit"));
    QFont bold = lblCredit->font();
    bold.setBold(true);
    lblCredit->setFont(bold);
    p->layout()->addWidget(lblCredit);

    p = NewPage(tsAccountBal, "tsAccountBal", QStringLiteral("Company Preferences"));
    QsText(p, "lblPreferencesIntro", "You can edit and make decision Preference about :");
    QsText(p, "lblPreferencesList", "Your File company, Feature, Currency Default Account, Item Default Account, Production Default "
                                    "Account, Template setting, Reminder, Debit/Credit Memo.");
    btnPreferences = NewButton(p, "btnPreferences", "Click Here to Edit Other Preferences", "configure");
    p->layout()->addWidget(btnPreferences);
    static_cast<QVBoxLayout*>(p->layout())->addStretch(1);
    connect(btnPreferences, &QPushButton::clicked, this, [this] {
        RunGuarded([this] {
            // Pending edits are posted and committed first, in that order, so what was entered in
            // the wizard is in the database before the Preferences page opens.
            FQS->PostPendingEdits();
            FQS->CommitWork();
            if (TRegisterShowPage* registry = GetRegisterShowPage()) {
                registry->ClearParams();
                registry->ShowPage(QStringLiteral("TShowPage_Preferences"));
            }
        });
    });

    p = NewPage(tsCongratulation, "tsCongratulation", QStringLiteral("Congratulations,"));
    QsText(p, "lblReady", "Now you are ready to use KESTROVA !");
    lblSummary = QsText(p, "lblSummary", "Here are the summary data that you have entered :");
    // the summary, a line two pixels under it and the support line five pixels under it
    auto* summary = new QWidget(p);
    summary->setObjectName(QStringLiteral("pnlSummary"));
    auto* sl = new QVBoxLayout(summary);
    sl->setContentsMargins(0, 0, 0, 0);
    sl->setSpacing(0);
    memoSum = new QPlainTextEdit(summary);
    memoSum->setObjectName(QStringLiteral("memoSum"));
    memoSum->setReadOnly(true);
    // The summary is for reading only, so it takes no focus. ShowCongratulation gives the focus to
    // btnQuit.
    memoSum->setFocusPolicy(Qt::NoFocus);
    memoSum->setFrameShape(QFrame::NoFrame);
    sl->addWidget(memoSum);
    sl->addSpacing(2);
    auto* line = new QFrame(summary);
    line->setObjectName(QStringLiteral("LineSummary"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setFixedHeight(1);
    sl->addWidget(line);
    sl->addSpacing(2);
    auto* support = new QLabel(SUPPORT.Text() + SupportAddress(), summary);
    support->setObjectName(QStringLiteral("lblSupport"));
    support->setWordWrap(true);
    sl->addWidget(support);
    p->layout()->addWidget(summary);
    static_cast<QVBoxLayout*>(p->layout())->addStretch(1);
    btnFinish = NewButton(p, "btnFinish", "&Finish", nullptr);
    btnFinish->setVisible(false);
    connect(btnFinish, &QPushButton::clicked, this, [this] { btnFinishClick(); });
}

// ---- the default-account pairs

void TfrmQuickSetup::AddSlotPair(QWidget* parent, int slot, const char* caption, const char* editName, const char* comboName)
{
    // Builds one default-account pair, an edit for the account number and a combo for the account
    // name, and registers both under the slot number. Either control can change the account:
    // SlotEditExit checks a typed number and moves the combo, and SlotComboPicked copies a chosen
    // account into the edit. The edit's text is what gets saved.
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(QString::fromLatin1(caption), parent);
    label->setObjectName(QStringLiteral("lblSlot%1").arg(slot));
    label->setMinimumWidth(190);
    row->addWidget(label);
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(editName));
    // Both controls carry their slot number in the Tag property, so code that receives only the
    // widget can tell which slot it serves.
    e->setProperty("Tag", slot);
    e->setMaximumWidth(110);
    // The limit of 30 characters equals the size of FNewAccountBuffer, in which a newly created
    // account number comes back.
    e->setMaxLength(30);
    row->addWidget(e);
    auto* c = new TNewAccountComboBox(parent);
    c->setObjectName(QString::fromLatin1(comboName));
    c->setProperty("Tag", slot);
    c->setMinimumWidth(260);
    c->setMaxVisibleItems(8);
    // the equity accounts are chosen from what exists: no new account from their lists
    c->SetOffersNewEntry(slot != 20 && slot != 21);
    row->addWidget(c);
    row->addStretch(1);
    static_cast<QBoxLayout*>(parent->layout())->addLayout(row);
    label->setBuddy(e);
    // Edit and combo are registered together, so a slot with an edit also has a combo. Other
    // methods test only SlotEdits and then use SlotCombos freely. Slot numbers start at 1 and have
    // gaps, and loops over all slots must skip the empty entries.
    SlotEdits[size_t(slot)] = e;
    SlotCombos[size_t(slot)] = c;
    e->installEventFilter(this);
    c->installEventFilter(this);
    connect(c, qOverload<int>(&QComboBox::activated), this, [this, slot, c](int index) {
        // The new-account entry counts only for slots that have an account type. With type 0 the
        // choice is handled like a normal pick.
        if (c->IsNewEntry(index) && QsNewAccountType(slot) != 0)
            RunGuarded([this, slot] {
                // Picking the new-account entry has already changed the combo. It is put back to
                // the account in the edit first, so the pair still agrees if the card is closed
                // without creating an account.
                ShowSlotAccount(slot, SlotEdits[size_t(slot)]->text().trimmed());
                OpenNewAccountCard(slot, QsNewAccountType(slot));
            });
        else
            RunGuarded([this, slot] { SlotComboPicked(slot); });
    });
}

void TfrmQuickSetup::FillSlotCombo(int slot)
{
    TNewAccountComboBox* c = SlotCombos[size_t(slot)];
    TdmPreference* pref = FQS ? FQS->dmPreference() : nullptr;
    if (!c || !pref)
        return;
    // The chosen account is remembered by number and looked up again in the new list. If it is no
    // longer listed, findData gives -1, std::max turns that into 0, and the blank entry is
    // selected.
    const QString current = c->currentData().toString();
    // Clearing and refilling would otherwise send index changes to whoever listens to the combo.
    // The block lasts until the method returns, so the final setCurrentIndex is silent too.
    const QSignalBlocker block(c);
    c->clear();
    c->addItem(QString(), QString());
    // the empty entry stands out: silver in the equity lists, light grey in the item lists
    if (slot == 20 || slot == 21)
        c->setItemData(0, QColor(0xC0, 0xC0, 0xC0), Qt::BackgroundRole);
    else if (slot >= 1 && slot <= 9)
        c->setItemData(0, QColor(235, 235, 235), Qt::BackgroundRole);
    // The number is stored as item data behind the name shown. All lookups go by that data, so two
    // accounts with the same name stay apart.
    for (const auto& [account, name] : pref->DefaultAccounts()->List(slot))
        c->addItem(name, account);
    c->setCurrentIndex(std::max(0, c->findData(current)));
}

// Moves the combo to an account without touching the edit. An empty account or one not in the list
// selects the blank entry, so refill the list with FillSlotCombo first when the account may be
// new. Signals are blocked, so this does not count as a choice by the user.
void TfrmQuickSetup::ShowSlotAccount(int slot, const QString& account)
{
    TNewAccountComboBox* c = SlotCombos[size_t(slot)];
    if (!c)
        return;
    const QSignalBlocker block(c);
    c->setCurrentIndex(std::max(0, account.isEmpty() ? 0 : c->findData(account)));
}

// Connects the preference module to the pairs and fills them. The callbacks come first so that
// anything the module reports during loading already reaches the boxes. Then come the lists, the
// equity accounts, the item and production accounts and finally the two equity pairs. FQS and its
// preference module must exist, since neither is tested here.
void TfrmQuickSetup::LoadDefaultAccountBoxes()
{
    TdmPreference* pref = FQS->dmPreference();
    pref->OnSetFocusDefAccount = [this](QObject*, int slot) { FocusDefaultAccount(slot); };
    pref->OnSlotChanged = [this](QObject*, int slot, const QString& account) {
        // The module may report a slot that has no box in the wizard. Such reports are dropped.
        if (slot < 1 || slot > DefaultAccountSlotCount || !SlotEdits[size_t(slot)])
            return;
        SlotEdits[size_t(slot)]->setText(account);
        // A value reported by the module is also noted in FStoredSlots, so SaveDefaultAccounts
        // does not take it for a change made by the user.
        FStoredSlots[size_t(slot)] = account;
        // The list is refilled only when the account is missing from it. ShowSlotAccount would
        // otherwise fall back to the blank entry while the edit shows a number.
        if (SlotCombos[size_t(slot)]->findData(account) < 0 && !account.isEmpty())
            FillSlotCombo(slot);
        ShowSlotAccount(slot, account);
    };
    pref->OnConfirmAccountType = [](QObject*, const QString& message, bool& yes) {
        // Only OK counts as consent. Cancel, or closing the message, leaves yes false.
        yes = MessageDlg(message, TMsgDlgType::mtWarning, mbOKCancel) == mrOk;
    };
    pref->CombosAttached = true;
    pref->EditsAttached = true;
    pref->RefreshAccountLists();
    for (int slot = 1; slot <= DefaultAccountSlotCount; ++slot)
        if (SlotCombos[size_t(slot)])
            FillSlotCombo(slot);
    // the equity accounts, made when missing
    const QString equity = FQS->GetOpeningBalanceEquity();
    QString retained;
    pref->EnsureRetainedEarningAccount(true, retained);
    pref->LoadItemDefaultAccounts();
    pref->LoadProductionDefaultAccounts();
    for (int slot = 1; slot <= 9; ++slot) {
        SlotEdits[size_t(slot)]->setText(pref->ItemDefaults[size_t(slot)].first);
        // The loaded value becomes the reference for later saves: SaveDefaultAccounts writes the
        // item group only when one of its nine boxes differs from what is noted here.
        FStoredSlots[size_t(slot)] = pref->ItemDefaults[size_t(slot)].first;
        FillSlotCombo(slot);
        ShowSlotAccount(slot, pref->ItemDefaults[size_t(slot)].first);
    }
    // ProductionDefaults is numbered from 0 while the slots have gaps, so this table does the
    // mapping: entry 0 goes to slot 12, entry 1 to slot 13 and entry 2 to slot 33.
    const int production[3] = {12, 13, 33};
    for (int i = 0; i < 3; ++i) {
        SlotEdits[size_t(production[i])]->setText(pref->ProductionDefaults[size_t(i)].first);
        FStoredSlots[size_t(production[i])] = pref->ProductionDefaults[size_t(i)].first;
        ShowSlotAccount(production[i], pref->ProductionDefaults[size_t(i)].first);
    }
    for (const auto& [slot, account] : {std::pair<int, QString>{21, equity}, std::pair<int, QString>{20, retained}}) {
        pref->DefaultAccounts()->CurrentAccount[size_t(slot)] = account;
        // The module's list is refreshed before FillSlotCombo copies it. In the reverse order the
        // combo would be built from the list as it stood before.
        pref->RefreshAccountList(slot);
        FillSlotCombo(slot);
        SlotEdits[size_t(slot)]->setText(account);
        FStoredSlots[size_t(slot)] = account;
        ShowSlotAccount(slot, account);
        // an account with a balance stays what it is
        const bool free = account.isEmpty() || pref->AccountHasNoBalance(account);
        // An empty box stays enabled, so a missing equity account can still be chosen. Edit and
        // combo are locked together, because either one could change the account.
        SlotEdits[size_t(slot)]->setEnabled(free);
        SlotCombos[size_t(slot)]->setEnabled(free);
    }
    SaveWizardData(true);
    // Attached after the loading is done, so the first load does not run the resync over boxes
    // that are only partly filled.
    pref->OnAfterRefreshPref = [this](QObject*) { ResyncDefaultAccountBoxes(); };
}

// Refreshes the two equity pairs after accounts may have changed. The numbers in the edits are
// kept and the combos are matched to them again. Only the opening balance equity is looked up
// anew, and only when its box is empty, so a typed number is not overwritten.
void TfrmQuickSetup::ReloadEquityAccountBoxes()
{
    TdmPreference* pref = FQS ? FQS->dmPreference() : nullptr;
    if (!pref)
        return;
    for (int slot : {20, 21}) {
        pref->RefreshAccountList(slot);
        FillSlotCombo(slot);
        ShowSlotAccount(slot, SlotEdits[size_t(slot)]->text().trimmed());
    }
    if (editOBEAcc->text().trimmed().isEmpty()) {
        const QString equity = GetOpeningBalanceEquity(FQS->IBSQL());
        if (!equity.isEmpty()) {
            editOBEAcc->setText(equity);
            pref->RefreshAccountList(21);
            FillSlotCombo(21);
            ShowSlotAccount(21, equity);
        }
    }
}

// Rebuilds the combos from the refreshed lists and sets each one to the number in its edit. The
// edit is the reference here, which is why a pair with an empty edit is skipped.
void TfrmQuickSetup::ResyncDefaultAccountBoxes()
{
    for (int slot = 1; slot <= DefaultAccountSlotCount; ++slot) {
        if (slot == 16 || !SlotEdits[size_t(slot)] || SlotEdits[size_t(slot)]->text().isEmpty())
            continue;
        FillSlotCombo(slot);
        ShowSlotAccount(slot, SlotEdits[size_t(slot)]->text().trimmed());
    }
}

// Brings the user to the box of a slot when the preference module asks for it. A slot outside the
// two ranges leaves the wizard where it is. Slots 10 and 11 open the production page but have no
// box to focus.
void TfrmQuickSetup::FocusDefaultAccount(int slot)
{
    int page = -1;
    if (slot >= 1 && slot <= 9)
        page = tsItemDefAcc;
    else if (slot >= 10 && slot <= 12)
        page = tsDefProduction;
    if (page < 0)
        return;
    // The page is shown before the box gets the focus, since a widget on a hidden page cannot take
    // it. The group button and the tabs are then brought in line with the page.
    ShowPage(page);
    PressGroupButtonOfPage(page);
    SetPageTabs();
    if ((slot <= 9 || slot == 12) && SlotEdits[size_t(slot)]) {
        SlotEdits[size_t(slot)]->show();
        SlotEdits[size_t(slot)]->setFocus();
    }
}

// Checks a typed account number when its box is left, and also a number that NewAccountReply has
// placed there. A refusal puts the focus back and throws the message. On success the combo follows
// the edit. The opening balance equity is stored at once, while the other slots wait for
// SaveDefaultAccounts.
void TfrmQuickSetup::SlotEditExit(int slot)
{
    TdmPreference* pref = FQS->dmPreference();
    QLineEdit* e = SlotEdits[size_t(slot)];
    const QString account = e->text().trimmed();
    e->setText(account);
    // Refused, the clerk is put back into the box with the text typed; Escape there still brings
    // back what the box held before it was entered.
    const QString onEnter = FTextOnEnter;
    // The old text is captured by value because entering the box again may overwrite FTextOnEnter.
    // FKeepTextOnEnter is raised before setFocus so that the entry caused by this code is not
    // taken for a fresh one. If the window is inactive, Qt grants the focus only later, and the
    // flag then stays up until that happens.
    const auto refocus = [this, e, onEnter] {
        if (!e->hasFocus()) {
            FKeepTextOnEnter = true;
            e->setFocus(Qt::OtherFocusReason);
        }
        FTextOnEnter = onEnter;
        if (e->hasFocus())
            FKeepTextOnEnter = false;
    };
    // an equity account with a balance is what its postings were made against
    if ((slot == 20 || slot == 21) && account != FTextOnEnter && !FTextOnEnter.isEmpty() &&
        !pref->AccountHasNoBalance(FTextOnEnter)) {
        // The test concerns the account being replaced, not the new one. Example: the box held
        // 3000 with a balance and 3100 is typed, so the change is refused. Had 3000 no balance,
        // the check would go on with 3100.
        refocus();
        throw Exception(Format(ProjectResourceString::MSG_ERROR_KEY_VIOLATE_3.Text(), {QuickSetupText::ACCOUNT.Text()}) + USED_IN_TRANSACTIONS.Text());
    }
    if (account.isEmpty()) {
        // An empty box is accepted and blanks the combo. For slot 21 the empty value is stored
        // right here, because SaveDefaultAccounts passes over an empty equity box.
        ShowSlotAccount(slot, QString());
        if (slot == 21)
            pref->SaveOpeningBalanceEquityAccount(QString());
        return;
    }
    // the account among those not suspended; the opening balance equity also on no inventory item
    TIBSQL& q = pref->sqlDefAccount();
    // The query returns empty text both for an unknown number and for a suspended account, so the
    // two share one message. A null SUSPENDED counts as not suspended.
    const QString type = SelectText(q, QStringLiteral("select ACCOUNTTYPE from GLACCNT where GLACCOUNT = ? and coalesce(SUSPENDED, 0) = 0"),
                                    {account});
    const bool onItem =
        slot == 21 && SelectExists(q, QStringLiteral("select first 1 1 from ITEM where ITEMTYPE = 0 and INVENTORYGLACCNT = ?"), {account});
    const QString number = ACCOUNT_NO.Text() + QLatin1Char(' ') + account;
    // Cash and bank accounts, type 7, are refused for every slot. The order of the messages
    // matters: an existing account of another type gets here only through the inventory item test,
    // so slot 21 then reports the invalid equity account, and an unknown number ends at the last
    // message.
    if (type.isEmpty() || type.toInt() == 7 || onItem) {
        refocus();
        if (slot == 21 && !type.isEmpty() && type.toInt() != 7)
            throw Exception(Format(INVALID_OBE.Text(), {number}));
        if (type.toInt() == 7)
            throw Exception(Format(CANNOT_BE_USED.Text(), {number + QStringLiteral(" (") + CASH_BANK.Text() + QLatin1Char(')')}));
        throw Exception(Format(NOT_FOUND_OR_SUSPENDED.Text(), {number}));
    }
    if (slot == 21 || slot == 20) {
        // Both equity slots take accounts of type 16 only. They skip ValidateSlotAccount, which
        // serves the remaining slots.
        if (type.toInt() != 16) {
            refocus();
            throw Exception(EQUITY_TYPE.Text());
        }
    } else {
        // A currency name is looked up only for the slots kept per currency, 14 to 19, 22 and 23.
        // For the item and production slots it stays empty, and so it does while no currency has
        // been chosen.
        const QString currency = (slot >= 14 && slot <= 19) || slot == 22 || slot == 23
                                     ? (FCurrentCurrency.isEmpty() ? QString()
                                                                   : GetCurrencyName(FQS->IBSQL(), FCurrentCurrency.toInt()))
                                     : QString();
        try {
            pref->ValidateSlotAccount(slot, account, currency);
        } catch (...) {
            // The exception is passed on unchanged. It is caught only to put the user back into
            // the box first.
            refocus();
            throw;
        }
        // every account kept per currency belongs to that currency, the discount and gains too
        if (slot >= 16 && slot <= 19 && !currency.isEmpty() && !pref->AccountFitsCurrency(currency, account, 0)) {
            refocus();
            throw Exception(Format(CANNOT_ASSIGN.Text(), {account, currency}));
        }
    }
    // Reached only when every check has passed, so CurrentAccount takes on accepted numbers only
    // from this method.
    pref->DefaultAccounts()->CurrentAccount[size_t(slot)] = account;
    // A valid account can be missing from the combo, for instance one created after the list was
    // read. The list is then renewed so that ShowSlotAccount can find it.
    if (SlotCombos[size_t(slot)]->findData(account) < 0) {
        pref->RefreshAccountList(slot);
        FillSlotCombo(slot);
    }
    ShowSlotAccount(slot, account);
    if (slot == 21)
        pref->SaveOpeningBalanceEquityAccount(account);
}

// Takes over an account chosen from the list. The equity slots get the balance check on the
// account being replaced, and payable and receivable get the currency check. On refusal the combo
// goes back to the account in the edit before the message is thrown, so the two controls do not
// drift apart.
void TfrmQuickSetup::SlotComboPicked(int slot)
{
    TdmPreference* pref = FQS->dmPreference();
    TNewAccountComboBox* c = SlotCombos[size_t(slot)];
    QLineEdit* e = SlotEdits[size_t(slot)];
    const QString account = c->currentData().toString();
    if (slot == 20 || slot == 21) {
        const QString typed = e->text().trimmed();
        // Choosing the account that is already in the edit passes, even if it has a balance. Only
        // a real change away from such an account is refused.
        if (account != typed && !typed.isEmpty() && !pref->AccountHasNoBalance(typed)) {
            ShowSlotAccount(slot, typed);
            throw Exception(Format(ProjectResourceString::MSG_ERROR_KEY_VIOLATE_3.Text(), {QuickSetupText::ACCOUNT.Text()}) + USED_IN_TRANSACTIONS.Text());
        }
        e->setText(account);
        // Only the opening balance equity is stored on the spot, even when the blank entry was
        // chosen. The retained earnings account in slot 20 waits for SaveDefaultAccounts.
        if (slot == 21)
            pref->SaveOpeningBalanceEquityAccount(account);
        return;
    }
    if ((slot == 14 || slot == 15) && !account.isEmpty() && !FCurrentCurrency.isEmpty()) {
        const QString currency = GetCurrencyName(FQS->IBSQL(), FCurrentCurrency.toInt());
        if (!pref->AccountFitsCurrency(currency, account, slot)) {
            ShowSlotAccount(slot, e->text().trimmed());
            throw Exception(Format(CANNOT_ASSIGN.Text(), {account, currency}));
        }
    }
    e->setText(account);
}

// Opens the account card for a new account of the given type. The card answers later with a
// message to this form, so nothing is returned here. FPendingAccountTarget remembers which box
// asked until NewAccountReply picks it up.
void TfrmQuickSetup::OpenNewAccountCard(int target, int accountType)
{
    FPendingAccountTarget = target;
    // The buffer is sized to 30 characters before its address is handed over. It is a member
    // because the card writes to it after this method has returned, when a local variable would be
    // gone.
    FNewAccountBuffer.fill(QChar(0), 30);
    TRegisterShowPage* registry = GetRegisterShowPage();
    if (!registry)
        return;
    registry->ClearParams();
    registry->SetIDText(QStringLiteral(" "));
    registry->Params().Int1 = accountType;
    registry->Params().ResultBuffer = &FNewAccountBuffer;
    registry->Params().CallerHandle = Handle();
    registry->Params().CallerMessage = WM_NEWACCOUNT;
    registry->ShowPage(QStringLiteral("TShowPage_ChartOfAccount"));
}

// Receives the number of an account created in the card. The tax grid comes first and is
// recognised by the keyboard focus. Otherwise the target noted by OpenNewAccountCard decides.
void TfrmQuickSetup::NewAccountReply(const QString& account)
{
    // the tax grid's account cell asked (its search's "New Account")
    if (QApplication::focusWidget() && (QApplication::focusWidget() == grdTaxes || grdTaxes->isAncestorOf(QApplication::focusWidget()))) {
        if (account.isEmpty() || !FQS->dmTax())
            return;
        // the account is the current tax row's (a new row only in an empty list)
        TDataSet* t = FQS->dmTax()->DataSet();
        // A row already being typed is left in its state. Only a row at rest is switched to
        // editing, because a field cannot be set in browse state.
        if (t->State() == TDataSetState::dsBrowse) {
            if (t->IsEmpty())
                t->Append();
            else
                t->Edit();
        }
        TField* f = grdTaxes->SelectedField();
        // The number is written only when the selected column is one of the two account columns,
        // so it cannot end up in a tax name or rate.
        if (f && (f->FieldName() == QLatin1String("TAXGLACCOUNT") || f->FieldName() == QLatin1String("PTAXGLACCOUNT")))
            f->SetAsString(account);
        return;
    }
    const int target = FPendingAccountTarget;
    // The target is cleared before anything else is tried, so each request is answered once. An
    // empty account means nothing came back, and the box keeps its content.
    FPendingAccountTarget = 0;
    if (target == 0 || account.isEmpty())
        return;
    if (target >= 10 && target <= 13 && FQS->dmFixedAsset() && FQS->dmFixedAsset()->Mirror()) {
        TMemTable* m = FQS->dmFixedAsset()->Mirror()->tblFADummy();
        if (m->State() != TDataSetState::dsInsert && m->State() != TDataSetState::dsEdit)
            return;
        const char* field = target == 10 ? "AssetAccount" : target == 11 ? "AcmDeprAccount" : target == 12 ? "DeprExpAccount" : "ExpenditureAcc";
        if (target == 13 && !m->FieldByName(QStringLiteral("IsSplit"))->AsBoolean())
            return;
        FQS->dmFixedAsset()->tblFixAsset();
        m->FieldByName(QLatin1String(field))->SetAsString(account);
        return;
    }
    if (target < 1 || target > DefaultAccountSlotCount || !SlotEdits[size_t(target)] || !FQS->dmPreference())
        return;
    // the new number stands in the pair and is checked there
    FQS->dmPreference()->RefreshAccountList(target);
    FillSlotCombo(target);
    // The old text is noted as the text on entry before the new number replaces it. SlotEditExit
    // compares against it, so an equity account with a balance is protected here just as with
    // typing, and Escape can bring the old number back.
    FTextOnEnter = SlotEdits[size_t(target)]->text();
    SlotEdits[size_t(target)]->setText(account);
    SlotEditExit(target);
}

// Puts a new account into the tax list and then moves one column on, so that entry can continue.
// Unlike NewAccountReply it inserts a new row when the current one is at rest.
void TfrmQuickSetup::NewTaxAccountReply(const QString& account)
{
    TDataSet* t = FQS->dmTax() ? FQS->dmTax()->DataSet() : nullptr;
    if (!t || account.isEmpty())
        return;
    // the account search's new account begins a tax row of its own unless one is being typed
    if (t->State() != TDataSetState::dsInsert && t->State() != TDataSetState::dsEdit)
        t->Insert();
    TField* f = grdTaxes->SelectedField();
    if (f && (f->FieldName() == QLatin1String("TAXGLACCOUNT") || f->FieldName() == QLatin1String("PTAXGLACCOUNT")))
        f->SetAsString(account);
    // On the last column the selection stays where it is, because the next index would be outside
    // the grid.
    if (grdTaxes->SelectedIndex() < grdTaxes->Columns().Count() - 1)
        grdTaxes->SetSelectedIndex(grdTaxes->SelectedIndex() + 1);
}

// Writes the default accounts to the preference module in groups and, if asked, commits them. The
// current texts are compared with FStoredSlots and a group's values are noted there after its
// save. If a save throws, the noted values stay old, so that group still counts as changed at the
// next attempt.
void TfrmQuickSetup::SaveDefaultAccounts(bool commit)
{
    TdmPreference* pref = FQS ? FQS->dmPreference() : nullptr;
    if (!pref)
        return;
    const auto slot = [this](int s) { return SlotEdits[size_t(s)]->text().trimmed(); };
    // a group is written only when one of its pairs changed: the rows of another user's
    // preferences are not taken for nothing
    const auto changed = [&](std::initializer_list<int> slots) {
        for (int s : slots)
            if (slot(s) != FStoredSlots[size_t(s)])
                return true;
        return false;
    };
    const auto stored = [&](std::initializer_list<int> slots) {
        for (int s : slots)
            FStoredSlots[size_t(s)] = slot(s);
    };
    // An empty equity box is not written, so a save cannot clear these two accounts. The same
    // holds for slot 20 below.
    if (!slot(21).isEmpty() && changed({21})) {
        pref->SaveOpeningBalanceEquityAccount(slot(21));
        stored({21});
    }
    if (!slot(20).isEmpty() && changed({20})) {
        pref->SaveRetainedEarningAccount(slot(20));
        stored({20});
    }
    if (changed({1, 2, 3, 4, 5, 6, 7, 8, 9})) {
        // The arguments do not follow the slot numbers. They are sales, sales return, inventory,
        // cost of goods sold, expense, purchase return, item discount, goods in transit and
        // unbilled goods. Swapping two would store valid accounts under the wrong purpose without
        // any error.
        pref->SaveItemDefaultAccounts(slot(2), slot(3), slot(1), slot(5), slot(7), slot(6), slot(4), slot(9), slot(8), false);
        stored({1, 2, 3, 4, 5, 6, 7, 8, 9});
    }
    if (changed({12, 13, 33})) {
        pref->SaveProductionDefaultAccounts(slot(12), slot(13), slot(33));
        stored({12, 13, 33});
    }
    if (changed({14, 15, 16, 17, 18, 19, 22, 23})) {
        StoreCurrencyAccounts();
        stored({14, 15, 16, 17, 18, 19, 22, 23});
    }
    if (commit)
        FQS->CommitWork();
}

// Writes the per-currency boxes under the currency in FCurrentCurrency, which is not necessarily
// the one now shown in the combo. An empty value means no currency has been loaded yet and "-1"
// means none is selected. In both cases the boxes belong to no currency and nothing is written.
void TfrmQuickSetup::StoreCurrencyAccounts()
{
    if (FCurrentCurrency.isEmpty() || FCurrentCurrency == QLatin1String("-1"))
        return;
    const QString name = GetCurrencyName(FQS->IBSQL(), FCurrentCurrency.toInt());
    if (name.isEmpty())
        return;
    const auto slot = [this](int s) { return SlotEdits[size_t(s)]->text().trimmed(); };
    FQS->dmPreference()->SaveCurrencyDefaultAccounts(name, slot(14), slot(15), slot(16), slot(17), slot(18), slot(19), slot(22),
                                                     slot(23));
}

// Switches the per-currency boxes to another currency. Example: FCurrentCurrency is "3" and 5 is
// picked. The boxes are first stored under 3, then FCurrentCurrency becomes "5", and then the
// accounts of 5 are loaded. Storing after the change would write the accounts of 3 under currency
// 5.
void TfrmQuickSetup::CurrencyDefAccChanged()
{
    const Variant key = cboCurrDefAcc->KeyValue();
    const QString id = VarIsNullOrEmpty(key) ? QStringLiteral("-1") : QString::number(key.toInt());
    if (id == FCurrentCurrency)
        return;
    try {
        StoreCurrencyAccounts();
    } catch (...) {
        // If the old currency cannot be stored, the combo goes back to it, so that it names the
        // currency whose accounts are still in the boxes.
        cboCurrDefAcc->SetKeyValue(FCurrentCurrency.isEmpty() || FCurrentCurrency == QLatin1String("-1")
                                       ? Variant()
                                       : Variant(FCurrentCurrency.toInt()));
        throw;
    }
    FCurrentCurrency = id;
    FQS->dmPreference()->LoadCurrencyDefaultAccounts(GetCurrencyName(FQS->IBSQL(), id.toInt()), true);
}

// Returns the name of the first equity account that is missing and puts the focus in its box, or
// an empty string when both exist. It is more than a query: EnsureRetainedEarningAccount may
// create the account.
QString TfrmQuickSetup::MissingEquityAccount()
{
    if (!FQS->dmPreference())
        return QString();
    if (FQS->GetOpeningBalanceEquity().isEmpty()) {
        editOBEAcc->show();
        editOBEAcc->setFocus();
        return OPENING_BALANCE_EQUITY.Text();
    }
    QString retained;
    FQS->dmPreference()->EnsureRetainedEarningAccount(true, retained);
    if (retained.isEmpty()) {
        editREAcc->show();
        editREAcc->setFocus();
        return RETAINED_EARNING.Text();
    }
    return QString();
}

// Tells whether an item default is still empty. It reads the defaults from the module again and
// does not look at the boxes, so entries that have not been saved do not count.
bool TfrmQuickSetup::ItemDefaultAccountsMissing()
{
    TdmPreference* pref = FQS->dmPreference();
    if (!pref)
        return false;
    pref->LoadItemDefaultAccounts();
    // every item account but the unbilled goods
    for (int slot : {1, 2, 3, 4, 5, 6, 7, 9})
        if (pref->ItemDefaults[size_t(slot)].first.isEmpty())
            return true;
    return false;
}

// ---- company

void TfrmQuickSetup::BindCompany()
{
    // Ties the company module to the pages. The tables are opened first because the sources and
    // the MEMO text below need them. The callbacks let the module focus a field, fetch the tax
    // pieces and report a new default currency, after which the currencies are refreshed.
    TdmCompany* company = FQS->dmCompany();
    company->OpenAll();
    FCompanySource->SetDataSet(company->tblCompany());
    FPeriodUnitSources[0]->SetDataSet(company->DateWFromMonthYear());
    FPeriodUnitSources[1]->SetDataSet(company->DateWToMonthYear());
    FPeriodUnitSources[2]->SetDataSet(company->DateEFromMonthYear());
    FPeriodUnitSources[3]->SetDataSet(company->DateEToMonthYear());
    company->OnFocusedCtrl = [this](QObject*, int field) { FocusCompanyField(field); };
    company->OnGetSN_etc = [this](QObject*, int index, QString& value) { GetTaxIdentityValue(index, value); };
    company->OnDefaultCurrencyChange_QS = [this](QObject*) { FQS->RefreshCurrencies(); };
    const QString memo = company->tblCompany()->FieldByName(QStringLiteral("MEMO"))->AsString();
    // The numbers are positions in MEMO, whose pieces are separated by "|". They must match the
    // cases in GetTaxIdentityValue and the same table in ShowTaxPage. Position 4 has no box.
    const std::pair<QLineEdit*, int> pieces[] = {{editSN, 1}, {editTaxNumber, 2}, {editSK, 3}, {editPaymentDate, 5}, {edtBranchCode, 6}};
    for (const auto& [e, n] : pieces)
        e->setText(GetDelimitedToken(memo, QStringLiteral("|"), n));
}

// Puts the company record into edit state when a tax box is typed in. A record that is already
// being edited or inserted stays as it is, and an empty table is left alone.
void TfrmQuickSetup::EditCompanyRecord()
{
    TdmCompany* company = FQS ? FQS->dmCompany() : nullptr;
    if (!company)
        return;
    TDataSet* c = company->tblCompany();
    if (!c->Active())
        company->OpenAll();
    if (c->State() == TDataSetState::dsBrowse && !c->IsEmpty())
        c->Edit();
}

// Leads the user to the company field the module complains about. In the basic setup the fiscal
// year and default period fields are replaced by the start date, because the period panel belongs
// to the advanced setup.
void TfrmQuickSetup::FocusCompanyField(int field)
{
    QWidget* target = nullptr;
    switch (field) {
    case TdmCompany::fcCompanyName: target = editCompanyName; break;
    case TdmCompany::fcFiscalYear: target = BasicMode() ? static_cast<QWidget*>(editStartDate) : editFiscalYear; break;
    case TdmCompany::fcDefaultCurrency: target = cboCurrency; break;
    case TdmCompany::fcDefaultPeriodPP: target = BasicMode() ? static_cast<QWidget*>(editStartDate) : editDefaultPeriodPP; break;
    case TdmCompany::fcDefaultPeriodYYYY: target = BasicMode() ? static_cast<QWidget*>(editStartDate) : editDefaultPeriodYYYY; break;
    case TdmCompany::fcStartDate: target = editStartDate; break;
    // This case is a notice and not a request for focus: once ledger history exists, the default
    // currency can no longer be chosen. It returns before the page is changed.
    case TdmCompany::fcLedgerHistoryExists: cboCurrency->setEnabled(false); return;
    default: return;
    }
    if (ActivePage() != tsCurrency2) {
        ShowPage(tsCurrency2);
        PressGroupButtonOfPage(tsCurrency2);
        SetPageTabs();
    }
    if (target->isEnabled()) {
        target->show();
        target->setFocus();
    }
}

// Hands one piece of the tax identity to the company module, using the numbering of the MEMO
// pieces. A number without a box, such as 4, yields an empty value.
void TfrmQuickSetup::GetTaxIdentityValue(int index, QString& value)
{
    QLineEdit* e = nullptr;
    const char* label = nullptr;
    switch (index) {
    case 1: e = editSN; label = "lblSN"; break;
    case 2: e = editTaxNumber; label = "lblTaxNumber"; break;
    case 3: e = editSK; label = "lblSK"; break;
    case 5: e = editPaymentDate; break;
    case 6: e = edtBranchCode; label = "lblBranchCode"; break;
    default: value.clear(); return;
    }
    value = e->text();
    // The characters are checked in the advanced setup only, and only for boxes with a label,
    // since the caption is part of the check. The hidden payment date has none and passes as it
    // is.
    if (!BasicMode() && label) {
        const QString caption = pnlTax->findChild<QLabel*>(QString::fromLatin1(label))->text().remove(QLatin1Char('&'));
        try {
            CheckRejectedChars(value, caption);
        } catch (...) {
            // The boxes sit on the tax page, so that page is brought up before the refused box is
            // focused. The exception then goes on to the caller, so the refusal is not lost.
            if (ActivePage() != tsCurrency3) {
                ShowPage(tsCurrency3);
                PressGroupButtonOfPage(tsCurrency3);
                SetPageTabs();
            }
            e->show();
            e->setFocus();
            throw;
        }
    }
}

// ---- pages on show

void TfrmQuickSetup::BindCurrencyGrid()
{
    // The grid draws through FCurrencySource, so attaching the dataset here is what fills it. The
    // callback lets the currency module ask at the moment it needs the answer, and not once at
    // binding time.
    FCurrencySource->SetDataSet(FQS->dmCurrency()->DataSet());
    FQS->dmCurrency()->OnGetAutoAccount = [this](QObject*, bool& value) { value = GetAutoAccount(); };
}

bool TfrmQuickSetup::GetAutoAccount() const
{
    return cboCurrCreateAccnt && cboCurrCreateAccnt->isChecked();
}

void TfrmQuickSetup::ShowCurrencyPage()
{
    // While the pages are being regrouped, showing one is not a visit by the user, so data is not
    // reloaded and the focus does not move. The other show methods test the same flag.
    if (FRegrouping)
        return;
    FQS->OpenCurrencies();
    FQS->OpenBaseCurrencies(true);
    FQS->RefreshCurrencies();
    BindCurrencyGrid();
    if (pnlCurrency->parentWidget() == Page(tsCurrency))
        grdCurrency->setFocus();
}

void TfrmQuickSetup::ShowCompanyPage()
{
    FQS->OpenCurrencies();
    FQS->RefreshCurrencies();
    FQS->OpenBaseCurrencies(true);
    BindCurrencyGrid();
    // the company row as the currency page has left it (its default currency)
    if (!FRegrouping) {
        TdmCompany* company = FQS->dmCompany();
        TDataSet* c = company->tblCompany();
        // A record at rest can be read again. One being edited must not be, as that would lose
        // what was typed, so only a default currency that is still missing is filled in.
        if (c->State() == TDataSetState::dsBrowse) {
            company->RefreshCompany();
        } else if (c->FieldByName(QStringLiteral("DEFAULTCURRENCYID"))->IsNull() && FQS->DefaultCurrencyID() > 0) {
            c->FieldByName(QStringLiteral("DEFAULTCURRENCYID"))->SetAsInteger(FQS->DefaultCurrencyID());
        }
    }
    if (BasicMode() && !FRegrouping) {
        TdmCompany* company = FQS->dmCompany();
        TDataSet* c = company->tblCompany();
        // The basic setup proposes a start date only when none is set. It is the last day of the
        // previous year, with that year as the fiscal year. Example: opened in March 2024, it
        // gives 31 December 2023 and fiscal year 2023.
        if (c->FieldByName(QStringLiteral("STARTDATE"))->IsNull()) {
            if (c->State() == TDataSetState::dsBrowse)
                c->Edit();
            const int year = QDate::currentDate().year() - 1;
            c->FieldByName(QStringLiteral("STARTDATE"))->SetAsDateTime(TDateTime::FromQDate(QDate(year, 12, 31)));
            c->FieldByName(QStringLiteral("FISCALYEAR"))->SetAsInteger(year);
        }
    }
    // The tax panel can sit on this page or on its own. It is shown here only in the advanced
    // setup and only while this page holds it.
    pnlTax->setVisible(!BasicMode() && pnlTax->parentWidget() == Page(tsCurrency2));
    editCompanyName->setFocus();
}

void TfrmQuickSetup::ShowTaxPage()
{
    pnlTax->setVisible(true);
    TDataSet* c = FQS->dmCompany()->tblCompany();
    // The boxes are read from MEMO again only while the record is at rest. During an edit they may
    // hold text that is not in MEMO yet, and reloading would wipe it out.
    if (c->State() == TDataSetState::dsBrowse) {
        const QString memo = c->FieldByName(QStringLiteral("MEMO"))->AsString();
        const std::pair<QLineEdit*, int> pieces[] = {{editSN, 1}, {editTaxNumber, 2}, {editSK, 3}, {editPaymentDate, 5}, {edtBranchCode, 6}};
        for (const auto& [e, n] : pieces)
            e->setText(GetDelimitedToken(memo, QStringLiteral("|"), n));
    }
    if (pnlTax->parentWidget() == Page(tsCurrency3))
        edtTaxCompanyName->setFocus();
}

// Shows the cash and bank grid, which is created on the first visit and reloaded on later ones.
// The equity panel is then fetched from the chart page if it is there, because both pages share
// one panel.
void TfrmQuickSetup::ShowCashBankPage()
{
    if (!FRegrouping) {
        if (!frmCashBank) {
            frmCashBank = new TfrmGLAccDummy(Page(tsCOABasic), FDatabase, FQS->TransMaster(), FUserID, true);
            // The account form is embedded in the page as a plain child widget. Changing the
            // window flags hides a widget in Qt, which is why show() is called after it has been
            // inserted.
            frmCashBank->setWindowFlags(Qt::Widget);
            frmCashBank->AfterConstruction();
            HookAccountGridMenu(frmCashBank);
            static_cast<QVBoxLayout*>(Page(tsCOABasic)->layout())->insertWidget(3, frmCashBank, 1);
            frmCashBank->show();
        } else {
            frmCashBank->Reload();
        }
        FQS->EquityAccountsMissing();
    }
    if (pnlEquity->parentWidget() != Page(tsCOABasic)) {
        // Reparenting also hides the widget, so it needs the show() below once it is in the new
        // layout.
        pnlEquity->setParent(Page(tsCOABasic));
        Page(tsCOABasic)->layout()->addWidget(pnlEquity);
        pnlEquity->show();
    }
    // in the basic setup the equity boxes show only while they are empty
    const bool basic = BasicMode();
    for (int slot : {20, 21}) {
        // Example for the basic setup: slot 21 holds 3000 and slot 20 is empty, so only the
        // retained earnings row is shown. The advanced setup shows both.
        const bool show = !basic || SlotEdits[size_t(slot)]->text().trimmed().isEmpty();
        SlotEdits[size_t(slot)]->setVisible(show);
        SlotCombos[size_t(slot)]->setVisible(show);
        if (QWidget* l = pnlEquity->findChild<QWidget*>(QStringLiteral("lblSlot%1").arg(slot)))
            l->setVisible(show);
    }
    // The heading goes away when neither row is left under it. isVisibleTo asks whether a box
    // would show inside its panel, which gives the right answer even while the page itself is
    // still hidden.
    if (QWidget* l = pnlEquity->findChild<QWidget*>(QStringLiteral("Label12")))
        l->setVisible(!basic || SlotEdits[20]->isVisibleTo(pnlEquity) || SlotEdits[21]->isVisibleTo(pnlEquity));
    frmCashBank->gridAccounts->setFocus();
}

void TfrmQuickSetup::HookAccountGridMenu(TfrmGLAccDummy* accounts)
{
    // the pages' pop-up menu on the account grid as on the other grids
    QTableView* grid = accounts->gridAccounts;
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid, &QWidget::customContextMenuRequested, this, [this, grid](const QPoint& at) {
        // The grid takes the focus before the menu opens, so the menu's commands find it as the
        // focused grid. A right click alone need not move the focus there.
        grid->setFocus();
        // For scroll areas such as a table view Qt gives the position relative to the viewport.
        // Mapping it from the grid itself would shift the menu by the headers and the frame.
        PopupMenu1->popup(grid->viewport()->mapToGlobal(at));
    });
}

// Shows the whole chart of accounts, created once and reloaded on each real visit. The equity
// panel is moved here from the cash and bank page if needed.
void TfrmQuickSetup::ShowChartOfAccountPage()
{
    if (!FRegrouping) {
        if (!frmChartOfAccount) {
            frmChartOfAccount = new TfrmGLAccDummy(Page(tsCompany2), FDatabase, FQS->TransMaster(), FUserID, false);
            frmChartOfAccount->setObjectName(QStringLiteral("frmChartOfAccount"));
            frmChartOfAccount->setWindowFlags(Qt::Widget);
            frmChartOfAccount->AfterConstruction();
            HookAccountGridMenu(frmChartOfAccount);
            frmChartOfAccount->Grid()->AccountTypeFilter = -1;
            // The grid's own buttons are hidden because the page has its own add, edit and delete
            // buttons, wired in BuildAccountPages.
            frmChartOfAccount->btnAdd->setVisible(false);
            frmChartOfAccount->btnDelete->setVisible(false);
            static_cast<QVBoxLayout*>(Page(tsCompany2)->layout())->insertWidget(3, frmChartOfAccount, 1);
            frmChartOfAccount->show();
        }
        // the equity accounts a new chart is given show in it
        FQS->EquityAccountsMissing();
        frmChartOfAccount->Reload();
    }
    if (pnlEquity->parentWidget() != Page(tsCompany2)) {
        pnlEquity->setParent(Page(tsCompany2));
        Page(tsCompany2)->layout()->addWidget(pnlEquity);
        pnlEquity->show();
    }
    // The cash and bank page may have hidden these rows in the basic setup. They are the same
    // widgets, so they have to be made visible again here.
    for (int slot : {20, 21}) {
        SlotEdits[size_t(slot)]->setVisible(true);
        SlotCombos[size_t(slot)]->setVisible(true);
        if (QWidget* l = pnlEquity->findChild<QWidget*>(QStringLiteral("lblSlot%1").arg(slot)))
            l->setVisible(true);
    }
    if (QWidget* l = pnlEquity->findChild<QWidget*>(QStringLiteral("Label12")))
        l->setVisible(true);
    frmChartOfAccount->gridAccounts->setFocus();
}

void TfrmQuickSetup::ShowCurrencyDefAccPage()
{
    if (FRegrouping)
        return;
    FQS->OpenBaseCurrencies(false);
    cboCurrDefAcc->LoadList();
    // The default currency is chosen only when nothing has been selected yet. On later visits the
    // user's currency stays, together with the accounts in the boxes.
    if (VarIsNullOrEmpty(cboCurrDefAcc->KeyValue()) || FCurrentCurrency.isEmpty()) {
        const int id = IsDefaultCurrencyExist(FQS->IBSQL());
        // When there is no default currency the key is cleared. CurrencyDefAccChanged then records
        // "-1", for which nothing is ever stored.
        cboCurrDefAcc->SetKeyValue(id > 0 ? Variant(id) : Variant());
        CurrencyDefAccChanged();
    }
}

void TfrmQuickSetup::ShowCostMethodPage()
{
    if (QWidget* w = findChild<QWidget*>(QStringLiteral("lblCostWarning")))
        w->setVisible(true);
    if (FRegrouping)
        return;
    // The method is read afresh, so the buttons show what is stored and not the last click. Any
    // answer other than AVERAGE selects FIFO.
    const QString method = FQS->CostingMethod();
    (method == QLatin1String("AVERAGE") ? rbAverage : rbFIFO)->setChecked(true);
}

// Stores the method the user clicked. The click has already moved the mark, so if storing fails
// ShowCostMethodPage restores it from the stored method, and the focus goes to the button that was
// not clicked.
void TfrmQuickSetup::ChangeCostingMethod(const QString& method)
{
    const bool ok = RunGuarded([&] { FQS->SetCostingMethod(method); });
    if (!ok) {
        ShowCostMethodPage();
        (method == QLatin1String("FIFO") ? rbAverage : rbFIFO)->setFocus();
    }
}

void TfrmQuickSetup::ShowTrialBalance()
{
    if (FRegrouping)
        return;
    // Entries still being typed are posted first, since the trial balance opened next would not
    // include them otherwise.
    FQS->PostPendingEdits();
    FQS->OpenTrialBalance();
    grdBalSheet->setFocus();
}

// ---- the closing summary

QString TfrmQuickSetup::CurrencyTotals(const QList<QPair<int, Currency>>& amounts, const QMap<int, QString>& names)
{
    // the default currency first, then the others in the order they came
    const int base = IsDefaultCurrencyExist(FQS->IBSQL());
    QList<QPair<int, Currency>> ordered;
    for (const auto& a : amounts) {
        bool found = false;
        for (auto& o : ordered)
            if (o.first == a.first) {
                o.second = o.second + a.second;
                found = true;
            }
        if (!found)
            ordered << a;
    }
    // The comparison only separates the default currency from the rest. The sort has to be the
    // stable one, otherwise the other currencies could lose their order of arrival.
    std::stable_sort(ordered.begin(), ordered.end(), [base](const auto& x, const auto& y) {
        return (x.first == base) > (y.first == base);
    });
    QString text;
    for (const auto& [id, amount] : ordered) {
        if (!text.isEmpty())
            text += AND.Text();
        // The second part of the pattern is for negative amounts, which appear in parentheses:
        // -1234.5 becomes (1,234.5) with comma and point as separators. At most four decimals are
        // shown, without trailing zeros.
        text += names.value(id) + QLatin1Char(' ') + FormatFloat(QStringLiteral("#,##0.####;(#,##0.####)"), amount.ToDouble());
    }
    return text;
}

QStringList TfrmQuickSetup::SummaryLines()
{
    QMap<int, QString> names;
    TIBSQL& q = FQS->IBSQL();
    // A blank symbol is turned into null, so the currency's name takes its place in the totals.
    ExecSQLValues(q, QStringLiteral("select CURRENCYID, coalesce(nullif(trim(CURRENCYSYMBOL), ''), CURRENCYNAME) from CURRENCY"));
    for (; !q.Eof(); q.Next())
        names[q.Fields(0).AsInteger()] = q.Fields(1).AsString();
    // The same query object is used again below and by IsDefaultCurrencyExist, so each result has
    // to be closed before the next statement runs.
    q.Close();
    QList<QPair<int, Currency>> cash, receivable, payable;
    if (frmCashBank) {
        // If the cash and bank grid exists, its rows are used, so the summary agrees with what the
        // user saw there. Only accounts of type 7 are counted.
        for (const TGLAccDummyRow& r : frmCashBank->Grid()->Rows())
            if (r.AccountType == 7)
                cash << qMakePair(r.CurrencyID, r.CurrentBalance);
    } else {
        // the cash and bank accounts as the ledger holds them
        ExecSQLValues(q, QStringLiteral("select g.CURRENCYID, coalesce(sum(h.PRIMEAMOUNT), 0) from GLACCNT g left join GLHIST h on "
                                        "h.GLACCOUNT = g.GLACCOUNT where g.ACCOUNTTYPE = 7 group by g.CURRENCYID"));
        for (; !q.Eof(); q.Next())
            cash << qMakePair(q.Fields(0).AsInteger(), q.Fields(1).AsCurrency());
        q.Close();
    }
    // Collects the balance and currency of each person in a list. It walks the table itself, so
    // its current row is the last one afterwards. A missing or closed table adds nothing.
    const auto persons = [](TMemTable* t, QList<QPair<int, Currency>>& out) {
        if (!t || !t->Active())
            return;
        for (t->First(); !t->Eof(); t->Next())
            out << qMakePair(t->FieldByName(QStringLiteral("CurrencyID"))->AsInteger(),
                             t->FieldByName(QStringLiteral("Balance"))->AsCurrency());
    };
    // Customers and vendors are opened before their grid tables are read. Without that the tables
    // could still be closed and the totals would come out empty.
    FQS->OpenCustomers();
    FQS->OpenVendors();
    persons(FQS->dmCustomer()->GridModule()->tblDummy(), receivable);
    persons(FQS->dmVendor()->GridModule()->tblDummy(), payable);
    TDataSet* c = FQS->dmCompany()->tblCompany();
    const QString defaultName = SelectText(FQS->IBSQL(), QStringLiteral("select CURRENCYNAME from CURRENCY where CURRENCYID = ?"),
                                           {IsDefaultCurrencyExist(FQS->IBSQL())});
    const QString method = FQS->CostingMethod() == QLatin1String("AVERAGE") ? AVERAGE.Text() : QStringLiteral("FIFO");
    return {Format(SUM_LANGUAGE.Text(), {ReadLanguageSetting() == 1 ? QStringLiteral("Indonesia") : QStringLiteral("English")}),
            QString(),
            Format(SUM_COMPANY.Text(), {c->FieldByName(QStringLiteral("COMPANYNAME"))->AsString()}),
            QString(),
            SUM_LOCATED.Text(),
            c->FieldByName(QStringLiteral("ADDRESSLINE1"))->AsString(),
            c->FieldByName(QStringLiteral("ADDRESSLINE2"))->AsString(),
            c->FieldByName(QStringLiteral("ADDRESSLINE3"))->AsString(),
            QString(),
            Format(SUM_CURRENCY.Text(), {defaultName}),
            QString(),
            Format(SUM_CASHBANK.Text(), {CurrencyTotals(cash, names)}),
            QString(),
            Format(SUM_RECEIVABLE.Text(), {CurrencyTotals(receivable, names)}),
            QString(),
            Format(SUM_PAYABLE.Text(), {CurrencyTotals(payable, names)}),
            QString(),
            Format(SUM_COSTING.Text(), {method})};
}

void TfrmQuickSetup::ShowCongratulation()
{
    const bool basic = BasicMode();
    // a screen of 800 pixels keeps the support line in sight
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    // The fixed height depends on the width of the screen the form is on: 248 at exactly 800
    // pixels and 300 at any other width, or when no screen is known.
    memoSum->setFixedHeight(screen && screen->geometry().width() == 800 ? 248 : 300);
    memoSum->setVisible(basic);
    lblSummary->setVisible(basic);
    // The lines are gathered for the basic setup only. This spares the advanced setup the queries
    // and the opening of the customer and vendor lists for a text it does not show.
    if (basic)
        memoSum->setPlainText(SummaryLines().join(QLatin1Char('\n')));
    btnQuit->setFocus();
}

// Saves a newly chosen language and tells the main window. The setting is 0 for English and 1 for
// Indonesian, and choosing the current language again does nothing.
void TfrmQuickSetup::AfterLanguageChange(bool english, bool advance)
{
    const int wanted = english ? 0 : 1;
    if (ReadLanguageSetting() == wanted)
        return;
    SaveLanguageSetting(wanted);
    // The message is posted, not sent, so this method returns before the main window handles it,
    // and the setting is already saved by then. The first parameter carries this form's handle
    // when the wizard should advance and 0 otherwise. The second is 1 for English and 2 for
    // Indonesian, unlike the stored 0 and 1.
    PostMessage(MainWindowHandle(), WM_NV_LANGUAGE, advance ? WPARAM(Handle()) : 0, english ? 1 : 2);
}
