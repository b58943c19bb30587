/*
 * Runs the entry card for one customer or vendor, told apart by FCustomer. The constructor makes
 * the pages, CreateModule the data module, and BuildControls fills the pages and binds them to the
 * module's datasets; FormShow then sets what is visible and enabled. Bound controls write to the
 * record themselves, while the opening balance sits in plain edits and is handed to the module by
 * OBAmountExit and OBDateExit, once more at the start of SaveData. The module calls back through
 * its On members, and windows opened for new list entries or contacts answer with a message that
 * WndProc takes.
 */
#include "setup/PersonForm.h"

#include "data/IBCustomDataSet.h"
#include "data/MemTable.h"
#include "setup/CustomerCustomField.h"
#include "setup/PersonDM.h"
#include "setup/VContactForm.h"
#include "setup/VendorInvoiceForm.h"
#include "setup/VendorOB.h"
#include "core/ProjectResourceString.h"
#include "ui/ShowPage.h"
#include "vcl/Messages.h"
#include "core/UtilityPeriod.h"
#include "rtl/FormatLocale.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "ui/ExchangeRateForm.h"
#include "ui/NvDBGrid.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtGui/QAction>
#include <QtGui/QDesktopServices>
#include <QtGui/QKeyEvent>
#include <QtCore/QUrl>
#include <QtWidgets/QFrame>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

namespace PersonFormText {
// constinit has these built at compile time, so PersonFormTexts, which takes their addresses, and
// other objects made at start-up find them complete.
constinit TResString NEW_CUSTOMER{"PERSON_NEW_CUSTOMER", "<New Customer> "};
constinit TResString NEW_VENDOR{"PERSON_NEW_VENDOR", "<New Vendor> "};
constinit TResString SUSPENDED_HINT{"PERSON_SUSPENDED_HINT", "Check here to prevent further invoices from being entered"};
constinit TResString MESSAGE_HINT{"PERSON_MESSAGE_HINT", "Message to print on invoices and statements"};
constinit TResString DESCRIPTION_HINT{"PERSON_DESCRIPTION_HINT", "Default invoice description"};
constinit TResString PRINT_STATEMENT{"PERSON_PRINT_STATEMENT", "Print Customer Statement Report"};

// A translation has to keep the %s: TypedBalance puts the text as typed there.
constinit TResString NOT_VALID_VALUE{"PERSON_NOT_VALID_VALUE", "%s is not a valid value!"};

constinit TResString ALLOW_BACKORDERS{"PERSON_ALLOW_BACKORDERS", "Allow Backorders:"};

// The message tables translate these texts.
const TResStringGroup PersonFormTexts{&NEW_CUSTOMER, &NEW_VENDOR, &SUSPENDED_HINT, &MESSAGE_HINT, &DESCRIPTION_HINT, &PRINT_STATEMENT, &NOT_VALID_VALUE, &ALLOW_BACKORDERS};
} // namespace PersonFormText

namespace {
// The contact card's reply after it saved a contact.
constexpr int PersonFormContactSaved = 2058;
}

namespace {
// This array and the three after it run in parallel: index i gives the caption column, the value
// column, the edit's name and the label's name of one custom field. 0 to 9 are the CHRRESERVED
// columns, 10 to 12 CURRRESERVED, 13 and 14 DATERESERVED. A change of order or length has to be
// made in the four of them together, and the 15 is repeated in the loops of BuildControls and
// RefreshCustomFields.
const char* const PersonFormCustomCaption[15] = {
    "PERSONCFIELD1", "PERSONCFIELD2", "PERSONCFIELD3", "PERSONCFIELD4", "PERSONCFIELD5",
    "PERSONCFIELD6", "PERSONCFIELD7", "PERSONCFIELD8", "PERSONCFIELD9", "PERSONCFIELD10",
    "PERSONCFCURR1", "PERSONCFCURR2", "PERSONCFCURR3", "PERSONCFDATE1", "PERSONCFDATE2"};
const char* const PersonFormCustomValue[15] = {
    "CHRRESERVED1", "CHRRESERVED2", "CHRRESERVED3", "CHRRESERVED4", "CHRRESERVED5",
    "CHRRESERVED6", "CHRRESERVED7", "CHRRESERVED8", "CHRRESERVED9", "CHRRESERVED10",
    "CURRRESERVED1", "CURRRESERVED2", "CURRRESERVED3", "DATERESERVED1", "DATERESERVED2"};
const char* const PersonFormCustomEdit[15] = {
    "editReserved1", "editReserved2", "editReserved3", "editReserved4", "editReserved5",
    "editReserved6", "editReserved7", "editReserved8", "editReserved9", "editReserved10",
    "editCurrReserved1", "editCurrReserved2", "editCurrReserved3", "editDateReserved1", "editDateReserved2"};
const char* const PersonFormCustomLabel[15] = {
    "lblReserved1", "lblReserved2", "lblReserved3", "lblReserved4", "lblReserved5",
    "lblReserved6", "lblReserved7", "lblReserved8", "lblReserved9", "lblReserved10",
    "lblCurrReserved1", "lblCurrReserved2", "lblCurrReserved3", "lblDateReserved1", "lblDateReserved2"};
} // namespace

// Makes the empty pages and data sources; the controls have to wait for BuildControls, because
// they are bound to datasets of the module. The sales page exists for customers and not for
// vendors.
TfrmPerson::TfrmPerson(QWidget* owner, TIBDatabase* database, HWND ownerHandle, int ownerMessage, int recordID,
                       int userID, bool customer)
    : TfrmMasterRecord(owner, database, ownerHandle, ownerMessage, recordID, userID), FCustomer(customer)
{
    setObjectName(customer ? QStringLiteral("frmCustomer") : QStringLiteral("frmVendor"));
    SetCaption(customer ? QStringLiteral("Customer") : QStringLiteral("Vendor"));
    SetHelpContext(customer ? 46000 : 45000);
    resize(600, 440);
    PageControl1->setGeometry(4, 4, 592, 386);
    Panel1->setGeometry(0, 394, 600, 46);
    PageControl1->setTabText(0, QStringLiteral("A&ddress"));
    tabGeneral->setObjectName(QStringLiteral("tabAddress"));
    const auto page = [this](const char* name, const QString& caption) {
        auto* w = new QWidget();
        w->setObjectName(QLatin1String(name));
        PageControl1->addTab(w, caption);
        return w;
    };
    tabTerms = page("tabTerms", QStringLiteral("Te&rms, etc."));
    if (customer)
        tabSales = page("tabSales", QStringLiteral("&Sales"));
    tabContacts = page("tabContacts", QStringLiteral("Cont&acts"));
    tabNotes = page("tabNotes", QStringLiteral("No&tes"));
    tabCustomField = page("tabCustomField", customer ? QStringLiteral("Custom Field") : QStringLiteral("Custom Fields"));
    for (auto* ds : {&dsContact, &dsCurrency, &dsTerms, &dsTax, &dsTaxType, &dsCustomField, &dsCusType, &dsSalesman,
                     &dsCurrencyRate})
        *ds = std::make_unique<TDataSource>();
    // Connected after the pages were added, so building them does not run it. Captions, tax fields
    // and contacts can change while the card is open, hence the refresh on entering their page.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int) {
        if (PageControl1->currentWidget() == tabCustomField)
            RunGuarded([this] { RefreshCustomFields(); });
        if (PageControl1->currentWidget() == tabSales)
            UpdateTaxNumber();
        // The contacts as they stand now, also those another user entered meanwhile.
        if (PageControl1->currentWidget() == tabContacts)
            RunGuarded([this] { dmPerson()->ReopenContacts(); });
    });
}

TfrmPerson::~TfrmPerson()
{
    // A contact card still open works in this card's transaction, which goes with the card:
    // the card goes first, and what it had not posted with OK is dropped with the person's
    // unsaved work.
    if (TdmPerson* dm = dmPerson(); dm && dm->WorkTransaction()) {
        // The cards are collected first and deleted afterwards, so the list of windows is not
        // changed while it is being walked. A QPointer turns null if deleting one card takes
        // another with it, and deleting null does nothing.
        const QList<QPointer<TfrmVContact>> open = [dm] {
            QList<QPointer<TfrmVContact>> cards;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* c = qobject_cast<TfrmVContact*>(w); c && c->Transaction() == dm->WorkTransaction())
                    cards << c;
            return cards;
        }();
        for (const QPointer<TfrmVContact>& c : open)
            delete c.data();
    }
    // Cuts the data sources off from the module's datasets, so that neither side reaches the other
    // through them while both are torn down.
    for (auto* ds : {&dsContact, &dsCurrency, &dsTerms, &dsTax, &dsTaxType, &dsCustomField, &dsCusType, &dsSalesman,
                     &dsCurrencyRate})
        (*ds)->SetDataSet(nullptr);
}

// The unchecked cast holds because CreateModule makes a TdmCustomer or a TdmVendor and nothing
// else. The result is null as long as there is no module, which the methods that can run early
// test for.
TdmPerson* TfrmPerson::dmPerson() const
{
    return static_cast<TdmPerson*>(Module());
}

TMasterRecordDM* TfrmPerson::CreateModule()
{
    // The cast on the first arm gives both arms of the ?: one type; two pointers to sibling
    // classes would not compile without it.
    TdmPerson* dm = FCustomer ? static_cast<TdmPerson*>(new TdmCustomer(this, Database(), nullptr, RecordID(), UserID()))
                              : new TdmVendor(this, Database(), nullptr, RecordID(), UserID());
    // The saved person's key goes to the window that asked for the card.
    dm->SetOwnerHandle(OwnerHandle(), OwnerMessage());
    return dm;
}

// Sets the label 3 pixels below y, so that a caller can give a label and the edit beside it the
// same y: at y = 10 the edit covers 10 to 32 and the label 13 to 31, centred on it.
QLabel* TfrmPerson::PageLabel(QWidget* page, const QString& name, const QString& caption, int x, int y, int w)
{
    auto* label = new QLabel(caption, page);
    label->setObjectName(name);
    label->setGeometry(x, y + 3, w, 18);
    return label;
}

// Binds to the main data source, so what is typed goes into the person's own record under the
// given field. The name is the object name, which findChild can look up.
TDBEdit* TfrmPerson::PageEdit(QWidget* page, const QString& name, const QString& field, int x, int y, int w)
{
    auto* edit = new TDBEdit(page);
    edit->setObjectName(name);
    edit->setGeometry(x, y, w, 22);
    edit->SetDataSource(DataSource());
    edit->SetDataField(field);
    return edit;
}

// A lookup has two bindings: list, key and display say what it offers, while the main data source
// and field say where the chosen key is stored. The list side is set first, so it is in place when
// the field is bound.
TDBLookupComboBox* TfrmPerson::PageLookup(QWidget* page, const QString& name, const QString& field,
                                          TDataSource* list, const QString& key, const QString& display, int x, int y,
                                          int w)
{
    auto* combo = new TDBLookupComboBox(page);
    combo->setObjectName(name);
    combo->setGeometry(x, y, w, 22);
    combo->SetListSource(list);
    combo->SetKeyField(key);
    combo->SetListField(display);
    combo->SetDataSource(DataSource());
    combo->SetDataField(field);
    return combo;
}

// The column stores 1 and 0 as its two states, hence the explicit values for checked and
// unchecked.
TDBCheckBox* TfrmPerson::PageCheck(QWidget* page, const QString& name, const QString& caption, const QString& field,
                                   int x, int y, int w)
{
    auto* check = new TDBCheckBox(page);
    check->setObjectName(name);
    check->setText(caption);
    check->setGeometry(x, y, w, 22);
    check->SetValueChecked(QStringLiteral("1"));
    check->SetValueUnchecked(QStringLiteral("0"));
    check->SetDataSource(DataSource());
    check->SetDataField(field);
    return check;
}

// Builds the pages in one pass whose order counts. The datasets are tied to the data sources
// first, because the lookups are built on them. Qt also takes the Tab order from the order of
// creation, so moving a block moves its place under the Tab key. Controls that one kind of person
// lacks, such as cboSalesman or btnPhone, are tested or guarded by FCustomer where they are used
// later.
void TfrmPerson::BuildControls()
{
    TdmPerson* dm = dmPerson();
    dsContact->SetDataSet(dm->Contacts());
    dsCurrency->SetDataSet(dm->Currencies());
    dsTerms->SetDataSet(dm->Terms());
    dsTax->SetDataSet(dm->Taxes());
    dsTaxType->SetDataSet(dm->TaxTypes());
    dsCustomField->SetDataSet(dm->CustomFieldCaptions());
    dsCurrencyRate->SetDataSet(dm->CurrencyRate());
    // The module reports a chosen currency here; the prompt for a rate opens when it is a foreign
    // one.
    dm->OnShowRate = [this](QObject*, bool forex, int) {
        if (forex)
            RunGuarded([this] { ShowRatePrompt(); });
    };

    const QString word = FCustomer ? QStringLiteral("Customer") : QStringLiteral("Vendor");
    const QString prefix = FCustomer ? QStringLiteral("Customer") : QStringLiteral("Vendor");
    // ---- address
    QWidget* p = tabGeneral;
    PageLabel(p, QStringLiteral("lblNo"), FCustomer ? QStringLiteral("Customer No.") : QStringLiteral("Vendor no.:"), 10, 10);
    editNo = PageEdit(p, QStringLiteral("edit") + prefix + QStringLiteral("No"), QStringLiteral("PERSONNO"), 130, 10, 150);
    PageLabel(p, QStringLiteral("lblName"), FCustomer ? QStringLiteral("Customer Name") : QStringLiteral("Vendor Name:"), 10, 36);
    editName = PageEdit(p, QStringLiteral("edit") + prefix + QStringLiteral("Name"), QStringLiteral("NAME"), 130, 36, 420);
    PageLabel(p, QStringLiteral("lblAddress"), FCustomer ? QStringLiteral("Address") : QStringLiteral("Address:"), 10, 62);
    PageEdit(p, QStringLiteral("editAddressLine1"), QStringLiteral("ADDRESSLINE1"), 130, 62, 420);
    PageEdit(p, QStringLiteral("editAddressLine2"), QStringLiteral("ADDRESSLINE2"), 130, 88, 420);
    PageLabel(p, QStringLiteral("lblCity"), QStringLiteral("City/prov/zip code"), 10, 114);
    PageEdit(p, QStringLiteral("editCity"), QStringLiteral("CITY"), 130, 114, 180);
    PageEdit(p, QStringLiteral("editStateProv"), QStringLiteral("STATEPROV"), 315, 114, 140);
    TDBEdit* zip = PageEdit(p, QStringLiteral("editZipCode"), QStringLiteral("ZIPCODE"), 460, 114, 90);
    // textEdited fires for typing and not for setText, so the correction does not call this
    // handler again. setText moves the cursor to the end, which would disturb typing in the middle
    // of the code, so the position is put back.
    connect(zip, &QLineEdit::textEdited, zip, [zip](const QString& text) {
        if (text != text.toUpper()) {
            const int pos = zip->cursorPosition();
            zip->setText(text.toUpper());
            zip->setCursorPosition(pos);
        }
    });
    PageLabel(p, QStringLiteral("lblCountry"), QStringLiteral("Country"), 10, 140);
    PageEdit(p, QStringLiteral("editCountry"), QStringLiteral("COUNTRY"), 130, 140, 200);
    PageLabel(p, QStringLiteral("lblTaxAddress"), FCustomer ? QStringLiteral("Tax Address") : QStringLiteral("Tax Address:"), 10, 166);
    PageEdit(p, QStringLiteral("edtTaxAddress1"), QStringLiteral("TAXADDRESS1"), 130, 166, 420);
    PageEdit(p, QStringLiteral("edtTaxAddress2"), QStringLiteral("TAXADDRESS2"), 130, 192, 420);
    PageLabel(p, QStringLiteral("lblPhone"), FCustomer ? QStringLiteral("Phone") : QStringLiteral("Phone:"), 10, 218);
    PageEdit(p, QStringLiteral("editPhone"), QStringLiteral("PHONE"), 130, 218, 180);
    if (!FCustomer) {
        btnPhone = new QPushButton(QStringLiteral("Phone"), p);
        btnPhone->setObjectName(QStringLiteral("btnPhone"));
        btnPhone->setGeometry(312, 218, 6, 22);
        btnPhone->setAutoDefault(false);
        btnPhone->setFocusPolicy(Qt::NoFocus);
        btnPhone->setVisible(false);
    }
    PageLabel(p, QStringLiteral("lblFax"), QStringLiteral("Fax:"), 320, 218, 40);
    PageEdit(p, QStringLiteral("editFax"), QStringLiteral("FAX"), 370, 218, 180);
    PageLabel(p, QStringLiteral("lblContact"), FCustomer ? QStringLiteral("Contact Person") : QStringLiteral("Contact Person:"), 10, 244);
    PageEdit(p, QStringLiteral("editContact"), QStringLiteral("CONTACT"), 130, 244, 250);
    PageLabel(p, QStringLiteral("lblEMail"), FCustomer ? QStringLiteral("E-Mail") : QStringLiteral("E-Mail:"), 10, 270);
    PageEdit(p, QStringLiteral("editEMail"), QStringLiteral("EMAIL"), 130, 270, 300);
    btnEmail = new QPushButton(QStringLiteral("E-Mail"), p);
    btnEmail->setObjectName(QStringLiteral("btnEmail"));
    btnEmail->setGeometry(435, 270, 70, 22);
    // Without autoDefault the button is not the one that Enter presses in a dialog, and NoFocus
    // keeps a click or Tab from taking the focus out of the edits.
    btnEmail->setAutoDefault(false);
    btnEmail->setFocusPolicy(Qt::NoFocus);
    PageLabel(p, QStringLiteral("lblWebPage"), FCustomer ? QStringLiteral("Web Page") : QStringLiteral("Web Page:"), 10, 296);
    PageEdit(p, QStringLiteral("editWebPage"), QStringLiteral("WEBPAGE"), 130, 296, 300);
    btnWebPage = new QPushButton(QStringLiteral("Browse"), p);
    btnWebPage->setObjectName(QStringLiteral("btnWebPage"));
    btnWebPage->setGeometry(435, 296, 70, 22);
    btnWebPage->setAutoDefault(false);
    btnWebPage->setFocusPolicy(Qt::NoFocus);
    // The address goes to the shell only behind a scheme of its own: mail or web, nothing else.
    connect(btnEmail, &QPushButton::clicked, this, [this] {
        QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:") +
                                       dmPerson()->DataSet()->FieldByName(QStringLiteral("EMAIL"))->AsString().trimmed()));
    });
    connect(btnWebPage, &QPushButton::clicked, this, [this] {
        QDesktopServices::openUrl(QUrl(QStringLiteral("http://") +
                                       dmPerson()->DataSet()->FieldByName(QStringLiteral("WEBPAGE"))->AsString().trimmed()));
    });
    {
        // The handler that was there before is kept and called first; replacing it outright would
        // cut off whatever already depends on this event.
        const auto previous = DataSource()->OnDataChange;
        DataSource()->OnDataChange = [this, previous](TDataSource* source, TField* field) {
            if (previous)
                previous(source, field);
            UpdateLinkButtons();
        };
    }
    auto* suspended = PageCheck(p, QStringLiteral("chkSuspended"), QStringLiteral("Suspended"), QStringLiteral("SUSPENDED"), 130, 322);
    suspended->setToolTip(PersonFormText::SUSPENDED_HINT.Text());

    // ---- terms, currency, credit (customers) or default description and taxes (vendors)
    p = tabTerms;
    PageLabel(p, QStringLiteral("lblTerms"), QStringLiteral("Terms"), 10, 10);
    dblcbTerms = PageLookup(p, QStringLiteral("dblcbTerms"), QStringLiteral("TERMSID"), dsTerms.get(),
                            QStringLiteral("TERMID"), QStringLiteral("TERMNAME"), 130, 10, 150);
    // The terms' days and discount beside them, each caption wide enough for either language.
    lblNetDays = PageLabel(p, QStringLiteral("lblNetDays"), QStringLiteral("Net Days"), 288, 10, 68);
    // A plain label in spite of its dbTxt name, like the two after it: no field is bound to it,
    // and UpdateTermsDetail sets the text.
    dbTxtNetDays = PageLabel(p, QStringLiteral("dbTxtNetDays"), QString(), 358, 10, 24);
    lblDiscDays = PageLabel(p, QStringLiteral("lblDiscDays"), QStringLiteral("Disc Days"), 388, 10, 70);
    dbTxtDiscDays = PageLabel(p, QStringLiteral("dbTxtDiscDays"), QString(), 460, 10, 24);
    lblDiscPC = PageLabel(p, QStringLiteral("lblDiscPC"), QStringLiteral("Disc %"), 490, 10, 57);
    dbTxtDiscPC = PageLabel(p, QStringLiteral("dbTxtDiscPC"), QString(), 549, 10, 34);
    dm->OnSetDiscVisible = [this](QObject*, bool visible) { SetDiscVisible(visible); };
    PageLabel(p, QStringLiteral("lblCurrency"), QStringLiteral("Currency:"), 10, 36);
    cboCurrency = PageLookup(p, QStringLiteral("cboCurrency"), QStringLiteral("CURRENCYID"), dsCurrency.get(),
                             QStringLiteral("CURRENCYID"), QStringLiteral("CURRENCYNAME"), 130, 36);
    if (FCustomer) {
        PageLabel(p, QStringLiteral("lblMessage"), QStringLiteral("Message"), 10, 62);
        memoCustomerMessage = new TDBMemo(p);
        memoCustomerMessage->setObjectName(QStringLiteral("memoCustomerMessage"));
        memoCustomerMessage->setGeometry(130, 62, 420, 60);
        memoCustomerMessage->setToolTip(PersonFormText::MESSAGE_HINT.Text());
        memoCustomerMessage->SetDataSource(DataSource());
        memoCustomerMessage->SetDataField(QStringLiteral("PERSONMESSAGE"));
        memoCustomerMessage->SetMaxLength(240);
        chkPrintStatement = PageCheck(p, QStringLiteral("chkPrintStatement"), PersonFormText::PRINT_STATEMENT.Text(),
                                      QStringLiteral("PRINTSTATEMENT"), 130, 128);
        PageLabel(p, QStringLiteral("lblCreditLimit"), QStringLiteral("Credit Limitation"), 10, 160, 200);
        PageLabel(p, QStringLiteral("lblCreditOwing"), QStringLiteral("- If current owing not exceeded than"), 20, 186, 276);
        editCreditLimit = PageEdit(p, QStringLiteral("editCreditLimit"), QStringLiteral("CREDITLIMIT"), 300, 186, 150);
        editCreditLimit->setMaxLength(15);
        PageLabel(p, QStringLiteral("lblCreditDays"), QStringLiteral("- If no outstanding invoice over"), 20, 212, 276);
        TDBEdit* days = PageEdit(p, QStringLiteral("editCreditLimitDays"), QStringLiteral("CREDITLIMITDAYS"), 300, 212, 60);
        days->setMaxLength(15);
        PageLabel(p, QStringLiteral("lblCreditDaysOld"), QStringLiteral("day(s) old"), 370, 212, 80);
        PageLabel(p, QStringLiteral("lblCreditZero"), QStringLiteral("Set to zero if customer has no credit limitation"),
                  20, 238, 400);
    } else {
        // Two lines: the row below begins further down.
        QLabel* lblDescription = PageLabel(p, QStringLiteral("lblDefaultDescription"), QStringLiteral("Default Description:"), 10, 62);
        lblDescription->setWordWrap(true);
        lblDescription->resize(lblDescription->width(), 34);
        TDBEdit* description = PageEdit(p, QStringLiteral("editDefaultInvDescription"),
                                         QStringLiteral("DEFAULTINVDESCRIPTION"), 130, 62, 300);
        description->setToolTip(PersonFormText::DESCRIPTION_HINT.Text());
    }

    // ---- opening balance
    {
        const int oy = FCustomer ? 270 : 290;
        lblOpeningBal = PageLabel(p, FCustomer ? QStringLiteral("lblOpeningBal") : QStringLiteral("lblOpeningBalance"),
                                  FCustomer ? QStringLiteral("Opening Balance") : QStringLiteral("Opening Balance:"),
                                  10, oy);
        // A plain edit, bound to no column. The text becomes the person's balance when
        // OBAmountExit passes it to the module, which is why so much of the code below moves
        // values to and fro by hand.
        editBalance = new QLineEdit(p);
        editBalance->setObjectName(FCustomer ? QStringLiteral("editCustomerBalance") : QStringLiteral("editVendorBalance"));
        editBalance->setGeometry(130, oy, 150, 22);
        editBalance->setMaxLength(15);
        editBalance->setAlignment(Qt::AlignRight);
        // Both separators are escaped, since a point would otherwise match any character.
        const QString sep = QRegularExpression::escape(QString(FormatSettings().DecimalSeparator));
        const QString group = QRegularExpression::escape(QString(FormatSettings().ThousandSeparator));
        // Allows a sign, digits with group marks and up to four decimals: with a comma and a point
        // as separators 1,234.5678 passes and 1.23456 does not. Whether the group marks stand in
        // the right places is checked later, in TypedBalance. Empty text and a lone sign match
        // too, so editingFinished still fires for them; with unacceptable text Qt would hold the
        // signal back.
        editBalance->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[-+]?[0-9%1]*(%2[0-9]{0,4})?").arg(group, sep)), editBalance));
        btnSplit = new QPushButton(QStringLiteral("..."), p);
        btnSplit->setObjectName(QStringLiteral("btnSplit"));
        btnSplit->setGeometry(282, oy, 20, 22);
        btnSplit->setAutoDefault(false);
        lblAsOf = PageLabel(p, FCustomer ? QStringLiteral("lblAsOf") : QStringLiteral("lblasof"), QStringLiteral("as of"),
                            310, oy, 40);
        editAsOf = new TDateEdit(p);
        editAsOf->setObjectName(FCustomer ? QStringLiteral("editAsOf") : QStringLiteral("editAsOfVendor"));
        editAsOf->setGeometry(352, oy, 110, 22);
        editAsOf->SetYearDigits(TYearDigits::dyFour);
        editAsOf->SetCheckOnExit(true);
        editAsOf->SetClickKey(QKeySequence(Qt::CTRL | Qt::Key_Return));
        editAsOf->OnDateChanged = [this] {
            RunGuarded([this] {
                MarkOBEdited();
                OBDateExit();
            });
        };
        // Entering the amount selects it, by mouse as by key; a customer's 0 is emptied for typing.
        editBalance->installEventFilter(this);
        // textEdited and not textChanged: ShowBalance and ShowAsOf fill the edits with setText,
        // and merely showing a person must not put the record into edit. editingFinished follows
        // when the user leaves the edit or presses Enter, and hands the content over.
        connect(editBalance, &QLineEdit::textEdited, this, [this] { RunGuarded([this] { MarkOBEdited(); }); });
        connect(editBalance, &QLineEdit::editingFinished, this, [this] { RunGuarded([this] { OBAmountExit(); }); });
        connect(editAsOf, &QLineEdit::textEdited, this, [this] { RunGuarded([this] { MarkOBEdited(); }); });
        connect(editAsOf, &QLineEdit::editingFinished, this, [this] { RunGuarded([this] { OBDateExit(); }); });
        connect(btnSplit, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnSplitClick(); }); });
        dm->OnSetBalance = [this](Currency amount) { ShowBalance(amount); };
        dm->OnSetAsOf = [this](TDateTime date) { ShowAsOf(date); };
    }

    // ---- taxes: the sales page of a customer, the terms page of a vendor
    p = FCustomer ? tabSales : tabTerms;
    const int ty = FCustomer ? 10 : 100;
    PageLabel(p, QStringLiteral("lblTax1"), FCustomer ? QStringLiteral("Tax 1") : QStringLiteral("Tax 1:"), 10, ty);
    cboTax1 = PageLookup(p, QStringLiteral("cboTax1"), QStringLiteral("TAX1ID"), dsTax.get(), QStringLiteral("TAXID"),
                         QStringLiteral("TAXDESCRIPTION"), 130, ty);
    PageLabel(p, QStringLiteral("lblTax2"), FCustomer ? QStringLiteral("Tax 2") : QStringLiteral("Tax 2:"), 10, ty + 26);
    cboTax2 = PageLookup(p, QStringLiteral("cboTax2"), QStringLiteral("TAX2ID"), dsTax.get(), QStringLiteral("TAXID"),
                         QStringLiteral("TAXDESCRIPTION"), 130, ty + 26);
    PageLabel(p, QStringLiteral("lblTaxNo"), FCustomer ? QStringLiteral("Tax Number") : QStringLiteral("Vendor's Tax no.:"),
              10, ty + 52);
    editTaxNo = PageEdit(p, FCustomer ? QStringLiteral("editTax1ExemptionNo") : QStringLiteral("editTaxNo"),
                         QStringLiteral("TAX1EXEMPTIONNO"), 130, ty + 52);
    lblTax2No = PageLabel(p, QStringLiteral("lblTax2No"), FCustomer ? QStringLiteral("NPPKP") : QStringLiteral("PKP No.:"),
                          10, ty + 78);
    editTax2No = PageEdit(p, FCustomer ? QStringLiteral("editTax2ExemptionNo") : QStringLiteral("edtPKPNo"),
                          QStringLiteral("TAX2EXEMPTIONNO"), 130, ty + 78);
    PageLabel(p, QStringLiteral("lblTaxType"), QStringLiteral("Tax Type"), 10, ty + 104);
    cboTaxType = PageLookup(p, QStringLiteral("cboTaxType"), QStringLiteral("TAXTYPE"), dsTaxType.get(),
                            QStringLiteral("ID"), QStringLiteral("NAME"), 130, ty + 104, 300);
    QWidget* inclusiveTax = PageCheck(p, QStringLiteral("cbDefaultinclusiveTax"), QStringLiteral("Default Invoice is Tax Included"),
                                      QStringLiteral("DEFAULTINCLUSIVETAX"), 130, ty + 130);
    // The taxes of a vendor are created after the balance although they stand above it, so the
    // order of creation would send Tab the wrong way.
    if (!FCustomer) {
        // The vendor's taxes sit between its default description and its opening balance: Tab
        // goes down the page through them before it reaches the balance.
        QWidget::setTabOrder(inclusiveTax, editBalance);
        QWidget::setTabOrder(editBalance, btnSplit);
        QWidget::setTabOrder(btnSplit, editAsOf);
    }
    if (FCustomer) {
        // Holds because FCustomer made CreateModule choose TdmCustomer.
        auto* customer = static_cast<TdmCustomer*>(dm);
        for (TIBQuery* q : {customer->Salesmen(), customer->CustomerTypes()}) {
            if (q->Active())
                continue;
            // A query that is open already is left as it is. A closed one gets the card's own
            // transaction, so its list is read in the same view of the data as the person.
            q->SetDatabase(Database());
            q->SetTransaction(dm->WorkTransaction());
            q->Open();
        }
        dsSalesman->SetDataSet(customer->Salesmen());
        dsCusType->SetDataSet(customer->CustomerTypes());
        lblNIK = PageLabel(p, QStringLiteral("lblNIK"), QStringLiteral("NIK"), 10, 166);
        editNIK = PageEdit(p, QStringLiteral("editNIK"), QStringLiteral("NIK"), 130, 166);
        PageLabel(p, QStringLiteral("lblSalesman"), QStringLiteral("Salesman"), 10, 200);
        cboSalesman = PageLookup(p, QStringLiteral("cboSalesman"), QStringLiteral("SALESMANID"), dsSalesman.get(),
                                 QStringLiteral("SALESMANID"), QStringLiteral("FULLNAME"), 130, 200);
        PageLabel(p, QStringLiteral("lblCustomerType"), QStringLiteral("Customer Type"), 10, 226);
        cboCustomerType = PageLookup(p, QStringLiteral("cboCustomerType"), QStringLiteral("CUSTOMERTYPEID"),
                                     dsCusType.get(), QStringLiteral("CUSTOMERTYPEID"), QStringLiteral("TYPENAME"), 130, 226);
        PageLabel(p, QStringLiteral("lblPriceLevel"), QStringLiteral("Sales price level"), 10, 252);
        cboPriceLevel = new QComboBox(p);
        cboPriceLevel->setObjectName(QStringLiteral("cboPriceLevel"));
        cboPriceLevel->setGeometry(130, 252, 60, 22);
        cboPriceLevel->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                                 QStringLiteral("5")});
        cboPriceLevel->setCurrentIndex(-1);
        // activated fires for a choice by the user and not for setCurrentIndex, so showing the
        // stored level does not write it back. The list counts from 0 and the levels from 1:
        // picking "3" arrives as index 2 and stores 3.
        connect(cboPriceLevel, &QComboBox::activated, this, [this](int index) {
            RunGuarded([this, index] {
                TdmPerson* person = dmPerson();
                if (!person->Editing())
                    person->DataSet()->Edit();
                person->DataSet()->FieldByName(QStringLiteral("PRICELEVEL"))->SetAsInteger(index + 1);
            });
        });
        PageLabel(p, QStringLiteral("lblDefDisc"), QStringLiteral("Default Sales Discount"), 10, 278, 160);
        TDBEdit* disc = PageEdit(p, QStringLiteral("editDefDisc"), QStringLiteral("DEFAULTDISC"), 172, 278, 150);
        // The column holds 20 characters. A discount formula is digits, "%", "+", "," and ".".
        disc->setMaxLength(20);
        disc->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9%+,.]*")), disc));
        chkAllowBackorders = PageCheck(p, QStringLiteral("chkAllowBackorders"), PersonFormText::ALLOW_BACKORDERS.Text(),
                                       QStringLiteral("ALLOWBACKORDERS"), 20, 304, 113);
        chkAllowBackorders->setVisible(false);
        lblBillToOnlyMessage = PageLabel(p, QStringLiteral("lblBillToOnlyMessage"),
                                         QStringLiteral("Customer is for billing only (as per \"Terms, etc.\")"), 10, 330, 400);
        lblBillToOnlyMessage->setVisible(false);
        customer->OnFocusCustType = [this](QObject*) { FocusOn(cboCustomerType); };
        customer->OnSetBillOnly = [this](QObject*, bool v) { SetBillOnly(v); };
        customer->OnSetBillToNo = [this](QObject*, bool v) { SetBillToNo(v); };
    }
    // textChanged fires for text set by code as well as for typing, so the tax fields follow both
    // the record being shown and the user's keys.
    connect(editTaxNo, &QLineEdit::textChanged, this, [this] { RunGuarded([this] { UpdateTaxNumber(); }); });
    connect(editTax2No, &QLineEdit::textChanged, this, [this] { RunGuarded([this] { UpdateTaxNumber(); }); });
    // Delete in a lookup clears its column.
    for (QWidget* lookup : std::initializer_list<QWidget*>{dblcbTerms, cboCurrency, cboTax1, cboTax2, cboCustomerType,
                                                           cboSalesman})
        if (lookup)
            lookup->installEventFilter(this);

    // The number goes to the entry page as CallerMessage and comes back in WndProc as the key into
    // FReplies. Each list therefore needs its own number, different from PersonFormContactSaved as
    // well; the two taxes share 1031 and are told apart by FReplyTaxField.
    const int termsMessage = FCustomer ? 1027 : 1026;
    AddNewEntry(dblcbTerms, ProjectResourceString::STR_NEWTERM.Text(), QStringLiteral("TShowPage_Term"), termsMessage,
                QStringLiteral("TERMSID"));
    AddNewEntry(cboCurrency, ProjectResourceString::STR_NEWCURRENCY.Text(), QStringLiteral("TShowPage_Currency"), 1029,
                QStringLiteral("CURRENCYID"));
    AddNewEntry(cboTax1, ProjectResourceString::STR_NEWTAX.Text(), QStringLiteral("TShowPage_Tax"), 1031,
                QStringLiteral("TAX1ID"));
    AddNewEntry(cboTax2, ProjectResourceString::STR_NEWTAX.Text(), QStringLiteral("TShowPage_Tax"), 1031,
                QStringLiteral("TAX2ID"));
    if (FCustomer) {
        AddNewEntry(cboCustomerType, ProjectResourceString::STR_NEWCUSTOMERTYPE.Text(),
                    QStringLiteral("TShowPage_CustomerType"), 1028, QStringLiteral("CUSTOMERTYPEID"));
        AddNewEntry(cboSalesman, QStringLiteral("<New Salesman>"), QStringLiteral("TShowPage_Salesman"), 1033,
                    QStringLiteral("SALESMANID"));
    }

    btnNext = new QPushButton(QStringLiteral("Ne&xt"), Panel1);
    btnNext->setObjectName(QStringLiteral("btnNext"));
    // Stands to the left of OK: 85 pixels of width and a gap of 5 make the 90. FormShow hides the
    // button for a person who is already stored.
    btnNext->setGeometry(btnOK->x() - 90, btnOK->y(), 85, 25);
    btnNext->setAutoDefault(false);
    connect(btnNext, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnNextClick(); }); });

    // ---- contacts: entered in the contact card
    p = tabContacts;
    DBGrid1 = new TNvDBGrid(p);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setGeometry(10, 10, 470, 330);
    const std::pair<const char*, const char*> columns[] = {
        {"LASTNAME", "Last Name"}, {"FIRSTNAME", "First Name"}, {"JOBTITLE", "Job Title"}, {"BUSINESSPHONE", "Phone"}};
    for (const auto& [field, title] : columns) {
        TColumn* column = DBGrid1->Columns().Add();
        column->SetFieldName(QLatin1String(field));
        column->Title().SetCaption(QLatin1String(title));
        column->Title().SetAlignment(TAlignment::taCenter);
    }
    DBGrid1->SetDataSource(dsContact.get());
    DBGrid1->SetReadOnly(true);
    DBGrid1->installEventFilter(this);
    DBGrid1->OnDblClick = [this](TDBGrid*) { RunGuarded([this] { btnEditClick(); }); };
    btnNew = new QPushButton(QStringLiteral("&New"), p);
    btnNew->setObjectName(QStringLiteral("btnNew"));
    btnNew->setGeometry(490, 10, 80, 25);
    btnEdit = new QPushButton(QStringLiteral("&Edit"), p);
    btnEdit->setObjectName(QStringLiteral("btnEdit"));
    btnEdit->setGeometry(490, 40, 80, 25);
    btnDelete = new QPushButton(QStringLiteral("De&lete"), p);
    btnDelete->setObjectName(QStringLiteral("btnDelete"));
    btnDelete->setGeometry(490, 70, 80, 25);
    for (QPushButton* b : {btnNew, btnEdit, btnDelete})
        b->setAutoDefault(false);
    connect(btnNew, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnNewClick(); }); });
    connect(btnEdit, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnEditClick(); }); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnDeleteClick(); }); });
    // The contacts' popup: the buttons' commands and the contact's mail address.
    DBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Adds one command to the grid's menu. With the policy set above, Qt builds the menu from the
    // grid's actions in the order in which they were added. An empty function, as for the
    // separator, leaves the action unconnected.
    const auto popup = [this](const char* name, const QString& caption, std::function<void()> action) {
        auto* a = new QAction(caption, DBGrid1);
        a->setObjectName(QLatin1String(name));
        DBGrid1->addAction(a);
        if (action)
            connect(a, &QAction::triggered, this, [action] { RunGuarded(action); });
        return a;
    };
    popup("popNew", QStringLiteral("New"), [this] { btnNewClick(); });
    popup("popEdit", QStringLiteral("Edit"), [this] { btnEditClick(); });
    popup("popDelete", QStringLiteral("Delete"), [this] { btnDeleteClick(); });
    popup("popSeparator", QString(), nullptr)->setSeparator(true);
    if (!FCustomer)
        actContactPhone = popup("popPhone", QStringLiteral("Phone"), nullptr);
    actContactEmail = popup("popEmail", QStringLiteral("E-Mail"), [this] {
        const QString address =
            dmPerson()->Contacts()->FieldByName(QStringLiteral("EMAIL"))->AsString().trimmed();
        if (!address.isEmpty())
            QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:") + address));
    });
    {
        // Chained like the handler of the main data source: the former one first, then the state
        // of the menu commands.
        const auto previous = dsContact->OnDataChange;
        dsContact->OnDataChange = [this, previous](TDataSource* source, TField* field) {
            if (previous)
                previous(source, field);
            // The event can arrive while the contacts are closed or empty, so has() tests for that
            // before it reads a field. The command for the phone exists for vendors only, hence
            // the test on its pointer.
            TDataSet* contacts = dmPerson() ? dmPerson()->Contacts() : nullptr;
            const auto has = [contacts](const char* column) {
                return contacts && contacts->Active() && !contacts->IsEmpty() &&
                       !contacts->FieldByName(QLatin1String(column))->AsString().trimmed().isEmpty();
            };
            actContactEmail->setEnabled(has("EMAIL"));
            if (actContactPhone)
                actContactPhone->setEnabled(has("BUSINESSPHONE"));
        };
    }

    // ---- notes
    memoNotes = new TDBMemo(tabNotes);
    memoNotes->setObjectName(QStringLiteral("memoNotes"));
    memoNotes->setGeometry(10, 10, 560, 330);
    memoNotes->SetDataSource(DataSource());
    memoNotes->SetDataField(QStringLiteral("NOTES"));
    memoNotes->setContextMenuPolicy(Qt::ActionsContextMenu);
    actWordWrap = new QAction(QStringLiteral("Word Wrap"), memoNotes);
    actWordWrap->setObjectName(QStringLiteral("WordWrap1"));
    actWordWrap->setCheckable(true);
    actWordWrap->setChecked(true);
    memoNotes->addAction(actWordWrap);
    connect(actWordWrap, &QAction::toggled, memoNotes, [this](bool wrap) {
        memoNotes->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
        memoNotes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        memoNotes->setHorizontalScrollBarPolicy(wrap ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
    });
    // toggled was connected after setChecked(true) and has not fired, so the starting look is set
    // here by hand and has to agree with the checked state of the action.
    memoNotes->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memoNotes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    // ---- custom fields
    for (int i = 0; i < 15; ++i) {
        // Eight rows on the left and seven on the right: for i = 9 the row is 9 % 8 = 1, so y = 10
        // + 28 = 38, and x = 290 as i is not below 8. The edit stands 105 to the right of its
        // label.
        const int y = 10 + (i % 8) * 28;
        const int x = i < 8 ? 10 : 290;
        lblReserved[i] = PageLabel(tabCustomField, QLatin1String(PersonFormCustomLabel[i]), QString(), x, y, 100);
        editReserved[i] = PageEdit(tabCustomField, QLatin1String(PersonFormCustomEdit[i]),
                                   QLatin1String(PersonFormCustomValue[i]), x + 105, y, 160);
    }
    Button1 = new QPushButton(QStringLiteral("Custom Fields"), tabCustomField);
    Button1->setObjectName(QStringLiteral("Button1"));
    // The last row on the left starts at 10 + 7 * 28 = 206 and ends at 228, so the button at 240
    // clears it.
    Button1->setGeometry(10, 240, 120, 25);
    connect(Button1, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnCustomFieldsClick(); }); });

    dm->OnFocusNo = [this](QObject*) { FocusOn(editNo); };
    dm->OnFocusName = [this](QObject*) { FocusOn(editName); };
    dm->OnFocusCurrency = [this](QObject*) { FocusOn(cboCurrency); };
    dm->OnFocusedCtrl = [this](QObject*, int) { FocusOn(editName); };
    // For a vendor the cast gives null and the callback is not set.
    if (auto* c = dynamic_cast<TCustomer*>(dm->Person()))
        c->OnFocusName = [this] { FocusOn(editName); };
    (void)word;
}

// Brings up the page that holds the control before focusing it, since a control on a page that is
// not shown does not get the keyboard. Null is accepted. A disabled control still has its page
// shown, but the focus stays where it was.
void TfrmPerson::FocusOn(QWidget* control)
{
    if (!control)
        return;
    for (int i = 0; i < PageControl1->count(); ++i)
        if (PageControl1->widget(i)->isAncestorOf(control))
            PageControl1->setCurrentIndex(i);
    if (control->isEnabled())
        control->setFocus(Qt::OtherFocusReason);
}

// Sets the state of the controls once the record is there. It stops after the base class's part
// while there is no module or while BuildControls has not got as far as Button1, near its end; the
// lines below use controls without testing them.
void TfrmPerson::FormShow(QObject* sender)
{
    TfrmMasterRecord::FormShow(sender);
    TdmPerson* dm = dmPerson();
    if (!dm || !Button1)
        return;
    // Once the person has ledger history its currency stays.
    const int id = dm->CurrentKey();
    bool locked = false;
    // Asked for a stored person only: a record in insert or without a key above 0 has no history
    // to look for.
    if (id > 0 && dm->DataSet()->State() != TDataSetState::dsInsert)
        RunGuarded([&] { locked = dm->Person()->HasTransactions(dm->SQL(), id); });
    cboCurrency->setEnabled(!locked);
    if (FCustomer) {
        bool categories = false;
        RunGuarded([&] { categories = dm->UsesCategory(); });
        cboSalesman->setVisible(categories);
        // This label has no member of its own and is found by the object name given in
        // BuildControls, so the two strings have to stay the same.
        if (QWidget* l = findChild<QWidget*>(QStringLiteral("lblSalesman")))
            l->setVisible(categories);
    }
    RunGuarded([this] { RefreshCustomFields(); });
    UpdateTaxNumber();
    TDataSet* ds = dm->DataSet();
    const bool inserting = ds->State() == TDataSetState::dsInsert;
    btnNext->setVisible(inserting);
    // The days and discount are left out for a new person without terms, where there is nothing to
    // show.
    SetDiscVisible(!inserting || !ds->FieldByName(QStringLiteral("TERMSID"))->IsNull());
    if (FCustomer) {
        // The argument has the opposite sense of the column: BILLTOONLY = 1 passes false, while
        // null, 0 or a new record passes true and leaves the controls open. The line for BILLTONO
        // works likewise, with an empty number giving true.
        SetBillOnly(inserting || ds->FieldByName(QStringLiteral("BILLTOONLY"))->IsNull() ||
                    ds->FieldByName(QStringLiteral("BILLTOONLY"))->AsInteger() == 0);
        SetBillToNo(inserting || ds->FieldByName(QStringLiteral("BILLTONO"))->AsString().isEmpty());
    }
    // Has to come before UpdateOBDisplay, which reads from editAsOf whether the date is enabled
    // when it decides about the label.
    ApplyOBRights();
    UpdateLinkButtons();
    ShowBalance(dm->GetOB());
    ShowAsOf(dm->GetAsOf() == TDateTime() && dm->GetOB() == Currency() && dm->DataSet()->State() == TDataSetState::dsInsert
                 ? TDateTime()
                 : dm->GetAsOf());
    UpdateOBDisplay();
}

// Reads the amount edit without changing the module. A blank text or a lone sign counts as zero;
// any other text that is no amount throws, with the text as typed in the message, and the caller
// decides what to show next.
Currency TfrmPerson::TypedBalance() const
{
    const QString text = editBalance->text().trimmed();
    if (text.isEmpty() || text == QLatin1String("-") || text == QLatin1String("+"))
        return Currency();
    // The marks of the settings, grouping only between groups of three: "1.5" with
    // Indonesian settings is refused, not read as fifteen.
    QString plain;
    Currency value;
    // Two steps: the text in the user's own notation is turned into a plain number text, and that
    // one into a Currency. Either of them can refuse.
    if (!TryLocalNumberText(text, plain) || !Currency::TryFromString(plain, value))
        throw Exception(Format(PersonFormText::NOT_VALID_VALUE.Text(), {editBalance->text()}));
    return value;
}

// Formats the raw fixed-point units, so no floating-point rounding comes in between. Zero appears
// as "0", the very text that eventFilter looks for when a customer's amount gets the focus.
void TfrmPerson::ShowBalance(Currency amount)
{
    editBalance->setText(FormatCurrUnits(QStringLiteral("#,##0.####"), amount.Raw(), FormatSettings()));
}

// TDateTime() stands for no date and shows as a blank edit, not as a calendar day.
void TfrmPerson::ShowAsOf(TDateTime date)
{
    editAsOf->setText(date == TDateTime() ? QString() : DateToStr(date));
}

// Puts the person into edit at the first key typed into the balance or its date, because
// OBAmountExit and OBDateExit hand values on only while the module is editing. A closed dataset is
// left alone, as it cannot go into edit.
void TfrmPerson::MarkOBEdited()
{
    TdmPerson* dm = dmPerson();
    if (!dm || !dm->DataSet()->Active())
        return;
    if (!dm->Editing())
        dm->DataSet()->Edit();
    dm->OBEdited = true;
}

// Hands the typed amount to the module and brings the edit in line with what the module holds.
// When the text is no amount or the module refuses it, the edit goes back to the module's amount
// and the exception travels on, which also keeps SaveData from saving.
void TfrmPerson::OBAmountExit()
{
    TdmPerson* dm = dmPerson();
    Currency value;
    try {
        value = TypedBalance();
    } catch (...) {
        ShowBalance(dm->GetOB());
        throw;
    }
    try {
        if (dm->Editing())
            dm->SetOB(value);
    } catch (...) {
        ShowBalance(dm->GetOB());
        throw;
    }
    // The module has the last word: if it kept another amount than the one typed, that one is
    // shown.
    if (dm->GetOB() != value)
        ShowBalance(dm->GetOB());
    // An amount needs a date, so a blank date gets the default and is passed on at once; an amount
    // of zero empties the date. isHidden is the right test here and not isVisible: an edit on a
    // page that is not in front is not visible, yet it is not hidden, and its content still
    // counts.
    if (value != Currency() && !editAsOf->isHidden() && editAsOf->text().trimmed().isEmpty()) {
        ShowAsOf(dm->Person()->GetDefaultAsOf());
        OBDateExit();
    } else if (value == Currency()) {
        editAsOf->clear();
    }
}

// Hands the date to the module, a blank one as TDateTime(). Nothing happens unless the person is
// being edited, so merely leaving the date of an unchanged person has no effect.
void TfrmPerson::OBDateExit()
{
    TdmPerson* dm = dmPerson();
    // A text that is no date is refused by the edit itself, which keeps the focus.
    if (!dm->Editing() || !editAsOf->IsValidDate())
        return;
    const QString text = editAsOf->text().trimmed();
    TOpeningBalance& list = dm->Person()->OBList();
    // With two or more live entries there is no single date. The edit shows the earliest one, and
    // the module is given TDateTime(), which together with an amount other than zero is how
    // UpdateOBDisplay recognises a split balance.
    if (list.LiveCount() >= 2) {
        // TDateTime() also serves as "none found yet", so the first entry is taken and later ones
        // replace it when they are earlier.
        TDateTime earliest;
        for (int i = 0; i < list.LiveCount(); ++i)
            if (earliest == TDateTime() || list.LiveItem(i)->InvoiceDate < earliest)
                earliest = list.LiveItem(i)->InvoiceDate;
        ShowAsOf(earliest);
        dm->SetAsOf(TDateTime());
        return;
    }
    dm->SetAsOf(text.isEmpty() ? TDateTime() : StrToDateSafe(text));
}

// Switches between two looks. With a date, or with a balance of zero, the amount and date edits
// are shown and a small button stands between them. Otherwise the balance is split: the edits are
// hidden and the button takes their place with the total on it. The other methods use
// editBalance->isHidden() as the sign of a split balance, so hiding it for another reason would
// mislead them.
void TfrmPerson::UpdateOBDisplay()
{
    TdmPerson* dm = dmPerson();
    if (!dm || !dm->IsOBVisible())
        return;
    const bool single = dm->GetAsOf() != TDateTime() || dm->GetOB() == Currency();
    editBalance->setVisible(single);
    lblAsOf->setVisible(single && editAsOf->isEnabled());
    editAsOf->setVisible(single);
    // A hidden widget keeps its geometry, so the edits still serve as the measure when they are
    // not shown.
    const QRect amount = editBalance->geometry();
    if (single) {
        btnSplit->setGeometry(amount.right() + 2, amount.top(), 20, amount.height());
        btnSplit->setText(QStringLiteral("..."));
    } else {
        // right() of a QRect is left + width - 1, hence the + 1. The date edit spans 352 to 461
        // and the amount starts at 130, so the button is 461 - 130 + 1 = 332 wide.
        btnSplit->setGeometry(amount.left(), amount.top(), editAsOf->geometry().right() - amount.left() + 1,
                              amount.height());
        btnSplit->setText(FormatCurrUnits(QStringLiteral("#,##0.####"), dm->GetOB().Raw(), FormatSettings()));
    }
}

// Opens the window with the entries that make up the opening balance. What is typed has to be in
// the person's list before the window reads it, and the module takes the list over after the
// window has closed.
void TfrmPerson::btnSplitClick()
{
    TdmPerson* dm = dmPerson();
    TPerson* person = dm->Person();
    if (!editAsOf->isHidden() && editAsOf->text().trimmed().isEmpty())
        ShowAsOf(person->GetDefaultAsOf());
    if (dm->DataSet()->State() == TDataSetState::dsInsert)
        person->BindOBList();
    else if (!dm->Editing())
        dm->DataSet()->Edit();
    dm->OBEdited = true;
    TField* termsField = dm->DataSet()->FieldByName(QStringLiteral("TERMSID"));
    // An empty QVariant stands for no terms, so that a null is not passed on as some number.
    const QVariant terms = termsField->IsNull() ? QVariant() : QVariant(termsField->AsInteger());
    if (!editBalance->isHidden()) {
        // A single balance is turned into one entry with the typed amount and date. With the edits
        // hidden this is skipped: the balance is split, and writing a single entry would replace
        // the ones in the list. A text that is no amount throws here, before the window opens.
        const Currency typed = TypedBalance();
        const QString dateText = editAsOf->text().trimmed();
        person->SetSingleOB(terms, typed, dateText.isEmpty() ? person->GetDefaultAsOf() : StrToDateSafe(dateText));
    }
    person->OBList().PersonID = dm->CurrentKey();
    // The modal window runs its own event loop; should the window be deleted during it, the
    // QPointer is null and the delete below does nothing.
    QPointer<TfrmVendorInv> window = FCustomer ? CreateForm<TfrmCustomerInv>(this, dm) : CreateForm<TfrmVendorInv>(this, dm);
    window->SetPersonName(dm->DataSet()->FieldByName(QStringLiteral("NAME"))->AsString());
    window->SetExchangeRate(dm->GetExchangeRate());
    window->SetOpeningBalance(&person->OBList(), terms, person->GetDefaultAsOf());
    window->LoadTerms(dm->Terms());
    window->ShowModal();
    delete window.data();
    // ApplyOBList comes before the display is updated, because UpdateOBDisplay asks the module for
    // the amount and the date and so decides whether the balance is now single or split.
    dm->ApplyOBList();
    UpdateOBDisplay();
}

// Asks for the rate of the currency held in the module's one-row rate table. A closed or empty
// table means there is nothing to ask for. The loop ends on a rate above zero.
void TfrmPerson::ShowRatePrompt()
{
    TMemTable* rates = dmPerson()->CurrencyRate();
    if (!rates->Active() || rates->IsEmpty())
        return;
    const QString name = rates->FieldByName(QStringLiteral("Name"))->AsString();
    TField* rate = rates->FieldByName(QStringLiteral("ExchangeRate"));
    // Remembered before the prompt takes the focus; the QPointer turns null if that control is
    // gone by the time the prompt closes.
    QPointer<QWidget> focused = QApplication::focusWidget();
    // Amounts are converted at the rate: none, zero or below is refused and asked again.
    for (;;) {
        ShowExchangeRatePrompt(dsCurrencyRate.get(), name, this, QStringLiteral("ExchangeRate"), name);
        // A rate still in the edit buffer is posted before it is tested.
        if (rates->State() != TDataSetState::dsBrowse)
            rates->Post();
        if (!rate->IsNull() && rate->AsCurrency() > Currency())
            break;
        // Thrown inside RunGuarded, so that the message is dealt with there and the loop goes
        // round again.
        RunGuarded([] { throw Exception(ProjectResourceString::ERR_RATE_ZERO.Text()); });
    }
    // The clerk goes on where the currency was chosen.
    window()->activateWindow();
    if (focused && isAncestorOf(focused))
        focused->setFocus(Qt::OtherFocusReason);
}

// Gives a lookup its entry for a new record and notes under the message number which list and
// column the answer is for. The lookup needs its list source by now, as PageLookup has set it. For
// the shared tax message the column is stored empty, so the second tax's call replaces the first
// with equal content, and FReplyTaxField names the column later.
void TfrmPerson::AddNewEntry(TDBLookupComboBox* lookup, const QString& text, const QString& page, int message,
                             const QString& field)
{
    TDataSet* list = lookup->ListSource() ? lookup->ListSource()->DataSet() : nullptr;
    // The two tax lookups share one message: the field is remembered when the entry is picked.
    FReplies[message] = {message == 1031 ? QString() : field, list};
    lookup->SetEmptyEntry(text, [this, page, message, field] {
        if (message == 1031)
            FReplyTaxField = field;
        TRegisterShowPage* pages = GetRegisterShowPage();
        if (!pages)
            return;
        // Cleared before they are filled, so that nothing from an earlier call to another page
        // goes along.
        pages->ClearParams();
        pages->Params().CallerHandle = Handle();
        pages->Params().CallerMessage = message;
        pages->ShowPage(page);
    });
}

// Takes the answers of the windows this card has opened: a saved contact, or a new list entry
// whose message number is in FReplies. Other messages go on to the base class.
void TfrmPerson::WndProc(const TMessageEvent& message)
{
    // The contact card saved a contact: the list shows it.
    if (message.Msg == unsigned(PersonFormContactSaved)) {
        RunGuarded([this] { dmPerson()->ReopenContacts(); });
        return;
    }
    const auto reply = FReplies.find(int(message.Msg));
    if (reply == FReplies.end()) {
        TfrmMasterRecord::WndProc(message);
        return;
    }
    // An empty column marks the message shared by the two taxes; the one to fill is then the
    // lookup whose entry was picked last.
    const QString field = reply->second.field.isEmpty() ? FReplyTaxField : reply->second.field;
    // LParam carries the key of the new record. Zero or less is no key, and the person stays
    // unchanged.
    if (message.LParam <= 0 || field.isEmpty())
        return;
    RunGuarded([this, list = reply->second.list, field, key = int(message.LParam)] {
        // The new row is read into the list first, so that the lookup shows it.
        if (auto* query = dynamic_cast<TIBCustomDataSet*>(list)) {
            query->Close();
            query->Open();
        }
        TdmPerson* dm = dmPerson();
        // The answer can arrive while the person is merely shown, and a field can be set only in
        // edit or insert.
        if (!dm->Editing())
            dm->DataSet()->Edit();
        dm->DataSet()->FieldByName(field)->SetAsInteger(key);
    });
}

// Runs at each data change of the person, so it has to cope with an absent module and a closed
// dataset. It can also run while BuildControls is still at work, and for a vendor there is no
// price level list, hence the test on the pointer.
void TfrmPerson::UpdateLinkButtons()
{
    TDataSet* ds = dmPerson() ? dmPerson()->DataSet() : nullptr;
    const bool active = ds && ds->Active();
    if (cboPriceLevel) {
        // The list shows the stored level; a level outside 1 to 5 shows none.
        const int level = active ? ds->FieldByName(QStringLiteral("PRICELEVEL"))->AsInteger() : 0;
        // Showing the stored level must not look like a change made in the list.
        const QSignalBlocker block(cboPriceLevel);
        // Level 3 is index 2; 0 or 7 gives -1, which leaves the list blank.
        cboPriceLevel->setCurrentIndex(level >= 1 && level <= 5 ? level - 1 : -1);
    }
    btnEmail->setEnabled(active && !ds->FieldByName(QStringLiteral("EMAIL"))->AsString().trimmed().isEmpty());
    btnWebPage->setEnabled(active && !ds->FieldByName(QStringLiteral("WEBPAGE"))->AsString().trimmed().isEmpty());
    if (btnPhone)
        btnPhone->setEnabled(active && !ds->FieldByName(QStringLiteral("PHONE"))->AsString().trimmed().isEmpty());
}

// Showing the labels also refreshes their texts, so that the numbers of terms chosen earlier do
// not come back with them.
void TfrmPerson::SetDiscVisible(bool visible)
{
    for (QWidget* w : std::initializer_list<QWidget*>{lblNetDays, dbTxtNetDays, lblDiscDays, dbTxtDiscDays, lblDiscPC,
                                                      dbTxtDiscPC})
        w->setVisible(visible);
    if (visible)
        RunGuarded([this] { UpdateTermsDetail(); });
}

// Locate moves the terms list to the person's terms, and the texts are read from that record.
// Without terms, or when they are not in the list, the texts are blank; reading anyway would show
// the numbers of whichever record happened to be current.
void TfrmPerson::UpdateTermsDetail()
{
    TdmPerson* dm = dmPerson();
    TField* terms = dm->DataSet()->FieldByName(QStringLiteral("TERMSID"));
    TDataSet* list = dm->Terms();
    const bool found = !terms->IsNull() && list->Active() &&
                       list->Locate(QStringLiteral("TERMID"), Variant(terms->AsInteger()));
    const auto value = [&](const char* column) {
        return found ? list->FieldByName(QLatin1String(column))->AsString() : QString();
    };
    dbTxtNetDays->setText(value("NETDAYS"));
    dbTxtDiscDays->setText(value("DISCDAYS"));
    // Drops needless zeros: 2.50 shows as 2.5 and 2.00 as 2.
    dbTxtDiscPC->setText(found ? FormatFloat(QStringLiteral("0.##"), list->FieldByName(QStringLiteral("DISCPC"))->AsFloat())
                               : QString());
}

// The module calls this when the billing flag changes, and FormShow and btnNextClick call it for
// the starting state. The controls exist for customers only, so a vendor's card returns before it
// touches them.
void TfrmPerson::SetBillOnly(bool billedHimself)
{
    if (!FCustomer)
        return;
    for (QWidget* w : std::initializer_list<QWidget*>{cboTax1, cboTax2, editTaxNo, cboSalesman, cboCustomerType,
                                                      chkAllowBackorders})
        w->setEnabled(billedHimself);
    lblBillToOnlyMessage->setVisible(!billedHimself);
    if (billedHimself) {
        chkAllowBackorders->setText(PersonFormText::ALLOW_BACKORDERS.Text());
        chkAllowBackorders->setGeometry(20, chkAllowBackorders->y(), 113, chkAllowBackorders->height());
    } else {
        chkAllowBackorders->setText(QString());
        // Both settings end at x = 133: 20 + 113 with the text, 113 + 20 without it.
        chkAllowBackorders->setGeometry(113, chkAllowBackorders->y(), 20, chkAllowBackorders->height());
    }
}

// noBillTo is true when the customer's BILLTONO is empty. The terms, credit limit, message and
// statement controls are open in that case and locked when another number is entered there.
void TfrmPerson::SetBillToNo(bool noBillTo)
{
    if (!FCustomer)
        return;
    for (QWidget* w : std::initializer_list<QWidget*>{dblcbTerms, editCreditLimit, memoCustomerMessage, chkPrintStatement})
        w->setEnabled(noBillTo);
    // The caption is taken away while the box is locked and comes back from the translated text.
    chkPrintStatement->setText(noBillTo ? PersonFormText::PRINT_STATEMENT.Text() : QString());
}

// Without the right the controls are disabled rather than hidden, so the balance can still be
// read. The label is shown only when the date beside it is.
void TfrmPerson::ApplyOBRights()
{
    const bool allowed = dmPerson()->CanEnterOB();
    editBalance->setEnabled(allowed);
    btnSplit->setEnabled(allowed);
    editAsOf->setEnabled(allowed);
    lblAsOf->setVisible(allowed && !editAsOf->isHidden());
}

// Watches the amount edit, the contacts grid and the lookups, which BuildControls has registered.
// It returns true for the keys it has dealt with, which ends their way there; the rest goes on to
// the base class.
bool TfrmPerson::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == editBalance && event->type() == QEvent::FocusIn) {
        if (FCustomer && editBalance->text() == QLatin1String("0"))
            editBalance->clear();
        // After the mouse press that brought the focus, which would place the cursor instead.
        QTimer::singleShot(0, editBalance, [edit = editBalance] {
            // The focus may have moved on before the timer ran, and then nothing is selected. The
            // edit is also the timer's context object, so Qt drops the call if the edit is deleted
            // first.
            if (edit->hasFocus())
                edit->selectAll();
        });
        return false;
    }
    // Enter in the contacts opens the current contact's card.
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress &&
        (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return || static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter)) {
        RunGuarded([this] { btnEditClick(); });
        return true;
    }
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete &&
        static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
        // The cast picks the lookups out of the watched controls, so Delete keeps its normal
        // meaning elsewhere. Delete with Shift or another modifier was sorted out by the test
        // above.
        if (auto* lookup = dynamic_cast<TDBLookupComboBox*>(watched)) {
            RunGuarded([this, lookup] {
                TdmPerson* dm = dmPerson();
                if (!dm->Editing())
                    dm->DataSet()->Edit();
                // Each lookup knows the column it stores into, so one handler serves them all.
                dm->DataSet()->FieldByName(lookup->DataField())->Clear();
            });
            return true;
        }
    }
    return TfrmMasterRecord::eventFilter(watched, event);
}

// Saves the person and goes on with an empty record in the same window. The three buttons are off
// meanwhile, so that a second click cannot start another save or close the card halfway.
void TfrmPerson::btnNextClick()
{
    TdmPerson* dm = dmPerson();
    btnNext->setEnabled(false);
    btnOK->setEnabled(false);
    btnCancel->setEnabled(false);
    // The destructor switches the buttons back on however the method is left: at the end, after a
    // refused save or by an exception.
    struct Restore {
        TfrmPerson* f;
        ~Restore()
        {
            f->btnNext->setEnabled(true);
            f->btnOK->setEnabled(true);
            f->btnCancel->setEnabled(true);
        }
    } restore{this};
    // The typed balance goes with the person, as on OK.
    if (!SaveData())
        return;
    // The next person: a new record in a fresh transaction.
    if (!dm->WorkTransaction()->InTransaction())
        dm->WorkTransaction()->StartTransaction();
    // The data and the lookup lists are read again in the new transaction before Insert, so that
    // the new record finds its lists open.
    dm->RefreshData();
    dm->OpenLookups();
    dm->DataSet()->Insert();
    // The module's amount is set to zero along with the edits; otherwise the balance of the person
    // just saved would be carried into the next one. The edits are filled by code, so this does
    // not mark the new balance as edited.
    dm->SetOB(Currency());
    ShowBalance(Currency());
    editAsOf->clear();
    UpdateOBDisplay();
    SetDiscVisible(false);
    if (FCustomer) {
        // The same state that FormShow gives a new customer; the locks of the customer saved
        // before would stay on otherwise.
        SetBillOnly(true);
        SetBillToNo(true);
    }
    PageControl1->setCurrentIndex(0);
    FocusOn(editNo);
}

// The amount goes before the date, because OBAmountExit may fill in the default date. An amount
// that is refused throws here, before the base class has saved anything. With a split balance the
// edits are hidden, and their leftover text must not replace the entries in the list.
bool TfrmPerson::SaveData()
{
    // What is typed into the opening balance goes to the module before the save.
    if (!editBalance->isHidden()) {
        OBAmountExit();
        OBDateExit();
    }
    return TfrmMasterRecord::SaveData();
}

// Brings the tax fields in line with the typed tax number. It is called for each change of the
// text, from FormShow and on entering the sales page, and can be set off before the controls or
// the module exist, hence the first test.
void TfrmPerson::UpdateTaxNumber()
{
    if (!editTaxNo || !dmPerson())
        return;
    if (!FCustomer) {
        // A vendor with a tax number (as typed, before the field takes it) is a taxable vendor of
        // this country, from whom input tax is bought at home (type 1), unless a type was chosen:
        // only a vendor abroad, who has no Indonesian tax number, sells imports.
        TdmPerson* dm = dmPerson();
        TField* type = dm->DataSet()->FieldByName(QStringLiteral("TAXTYPE"));
        if (dm->DataSet()->Active() &&
            (dm->DataSet()->State() == TDataSetState::dsEdit || dm->DataSet()->State() == TDataSetState::dsInsert) &&
            !editTaxNo->text().trimmed().isEmpty() &&
            (type->IsNull() || type->AsInteger() == 0))
            type->SetAsInteger(1);
        return;
    }
    const QString number = editTaxNo->text().trimmed();
    // A blank number and one of fifteen zeros are treated alike for the display: the NIK edit is
    // shown and the second tax number hidden. With another number it is the other way round.
    const bool none = number.isEmpty() || number == QLatin1String("000000000000000");
    editTax2No->setVisible(!none);
    lblTax2No->setVisible(!none);
    editNIK->setVisible(none);
    lblNIK->setVisible(none);
    TdmPerson* dm = dmPerson();
    if (dm->Editing() && !number.isEmpty()) {
        // The type is filled in only while it is null or 0, so a type the user has chosen stays.
        TField* type = dm->DataSet()->FieldByName(QStringLiteral("TAXTYPE"));
        if (type->IsNull() || type->AsInteger() == 0)
            type->SetAsInteger(1);
    }
}

QString TfrmPerson::NewCaption() const
{
    return FCustomer ? PersonFormText::NEW_CUSTOMER.Text() : PersonFormText::NEW_VENDOR.Text();
}

// The title shows the person's number once there is something to show. A closed dataset, or a new
// record whose name is still blank, gives the text for a new person.
QString TfrmPerson::CaptionText() const
{
    const TMasterRecordDM* m = Module();
    if (!m || !m->DataSet()->Active())
        return NewCaption();
    TDataSet* ds = m->DataSet();
    if (ds->State() == TDataSetState::dsInsert && ds->FieldByName(QStringLiteral("NAME"))->AsString().isEmpty())
        return NewCaption();
    return ds->FieldByName(QStringLiteral("PERSONNO"))->AsString();
}

// The early return leaves key as it was and comes before the base class sees it, so the key still
// reaches the date edit.
void TfrmPerson::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    // Ctrl+Enter in the date opens its calendar: the date edit's own key.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && (shift & Qt::ControlModifier) && editAsOf &&
        QApplication::focusWidget() == editAsOf)
        return;
    TfrmMasterRecord::FormKeyDown(sender, key, shift);
}

// Answers whether Enter may move on to the next control; false leaves the key to the control that
// has the focus.
bool TfrmPerson::EnterMovesNext() const
{
    // Enter in a memo starts a new line; in the contacts grid it is the grid's own.
    QWidget* focused = QApplication::focusWidget();
    if (qobject_cast<QPlainTextEdit*>(focused))
        return false;
    // Enter in the open calendar picks its date.
    if (editAsOf && editAsOf->PopupVisible())
        return false;
    // The focus can sit on a child of the grid instead of the grid itself, so both are tested.
    return !(DBGrid1 && focused && (focused == DBGrid1 || DBGrid1->isAncestorOf(focused)));
}

// Opens the contact card for a new contact. The order is fixed: post a new person, put the person
// into edit, then open the card, since the card is given the person's key.
void TfrmPerson::btnNewClick()
{
    TdmPerson* dm = dmPerson();
    // The contact refers to the person's row: a new person is posted first, in the card's
    // transaction, and saved as new with the card.
    dm->PostNewKeepOpen();
    // The card is in edit (the person locked) before the contact card opens: a contact the
    // card could not save is never typed.
    if (!dm->Editing())
        dm->DataSet()->Edit();
    const QString page = FCustomer ? QStringLiteral("TShowPage_CustomerContact") : QStringLiteral("TShowPage_VendorContact");
    // When this function is set it is used in place of the registered page. The -1 says that there
    // is no contact yet; btnEditClick passes the contact's key in its place.
    if (OpenContactCard) {
        OpenContactCard(page, dm->CurrentKey(), -1);
    } else if (TRegisterShowPage* pages = GetRegisterShowPage()) {
        pages->ClearParams();
        pages->Params().CallerHandle = Handle();
        pages->Params().CallerMessage = PersonFormContactSaved;
        // The contact is written in this card's transaction, so it is kept or dropped together
        // with the person. The destructor also finds contact cards still open by this transaction.
        pages->Params().Transaction = dm->WorkTransaction();
        pages->Params().Int1 = dm->CurrentKey();
        pages->ShowPage(page);
    }
}

// Without a contact to edit it starts a new one, so a double-click or Enter in an empty list leads
// straight to entry.
void TfrmPerson::btnEditClick()
{
    TdmPerson* dm = dmPerson();
    TIBDataSet* contacts = dm->Contacts();
    if (!contacts->Active() || contacts->IsEmpty() || contacts->FieldByName(QStringLiteral("CONTACTID"))->IsNull()) {
        btnNewClick();
        return;
    }
    // Read before the person is posted and put into edit, so the key is the one the user pointed
    // at even if those steps move the contacts.
    const int contactID = contacts->FieldByName(QStringLiteral("CONTACTID"))->AsInteger();
    dm->PostNewKeepOpen();
    if (!dm->Editing())
        dm->DataSet()->Edit();
    const QString page = FCustomer ? QStringLiteral("TShowPage_CustomerContact") : QStringLiteral("TShowPage_VendorContact");
    if (OpenContactCard) {
        OpenContactCard(page, dm->CurrentKey(), contactID);
    } else if (TRegisterShowPage* pages = GetRegisterShowPage()) {
        pages->ClearParams();
        pages->Params().CallerHandle = Handle();
        pages->Params().CallerMessage = PersonFormContactSaved;
        pages->Params().Transaction = dm->WorkTransaction();
        pages->Params().Int1 = dm->CurrentKey();
        // Beyond what btnNewClick passes, the page is told which contact to load.
        pages->SetIDText(QString::number(contactID));
        pages->ShowPage(page);
    }
}

// Acts on the current contact at once. A closed or empty list is passed over, as there is no
// record to delete.
void TfrmPerson::btnDeleteClick()
{
    TIBDataSet* contacts = dmPerson()->Contacts();
    if (contacts->Active() && !contacts->IsEmpty())
        contacts->Delete();
}

// A custom field counts as in use when it has a caption. Without one the label and the edit are
// hidden, but a value stored in the person's column is left as it is.
void TfrmPerson::RefreshCustomFields()
{
    TdmPerson* dm = dmPerson();
    dm->RefreshCustomFields();
    TDataSet* captions = dm->CustomFieldCaptions();
    for (int i = 0; i < 15; ++i) {
        // An empty caption table has no record to read, so the captions come out blank and the
        // fifteen fields are hidden.
        const QString caption = captions->IsEmpty()
                                    ? QString()
                                    : captions->FieldByName(QLatin1String(PersonFormCustomCaption[i]))->AsString();
        lblReserved[i]->setText(caption);
        lblReserved[i]->setVisible(!caption.isEmpty());
        editReserved[i]->setVisible(!caption.isEmpty());
    }
}

void TfrmPerson::btnCustomFieldsClick()
{
    QPointer<TfrmCustomerCustomField> dialog = CreateForm<TfrmCustomerCustomField>(this);
    // 0 stands for customers and 1 for vendors, which have captions of their own.
    dialog->SetPersonType(FCustomer ? 0 : 1);
    dialog->ShowModal();
    delete dialog.data();
    // The captions may have been changed in the dialog, so labels and edits are set anew.
    RefreshCustomFields();
}

QWidget* TfrmPerson::FirstControl() const
{
    return editNo;
}
