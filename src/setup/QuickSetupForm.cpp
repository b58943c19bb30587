/*
 * Drives the quick-setup wizard: a stack of pages whose grids and boxes edit the company,
 * currencies, cash accounts, customers, vendors, items and services inside the one transaction
 * held by FQS. A move by Next, Previous, Last or a tab button runs CheckBeforePageChange, which
 * posts pending edits, tests what the target page needs and commits, then ShowPage, then
 * PageChanged, which fills the page. FPageValidated carries the result of that check into
 * PageChanged so it is not run twice. Refusals are thrown as exceptions and end in RunGuarded. The
 * data module must be created in FormCreate before pages past the setup choice are shown, and must
 * outlive the cash/bank window that shares its transaction.
 */
#include "setup/QuickSetupForm.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityCurrency.h"
#include "core/UtilityDefAccount.h"
#include "core/UtilityQuery.h"
#include "core/UtilitySettings.h"
#include "data/DataSource.h"
#include "data/IBCustomDataSet.h"
#include "data/MemTable.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "ledger/GLAccDummyDM.h"
#include "ledger/GLAccDummyForm.h"
#include "ledger/GLAccountDM.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "setup/CompanyDM.h"
#include "setup/CurrencyDM.h"
#include "setup/ItemDummyDM.h"
#include "setup/PersonDM.h"
#include "setup/PersonDummyDM.h"
#include "setup/QuickSetupDM.h"
#include "setup/TermDM.h"
#include "core/DatabaseDM.h"
#include "shell/MainForm.h"
#include "shell/ShowPage.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"
#include "vcl/Messages.h"

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace QuickSetupText {
// QuickSetupTexts below holds the addresses of these texts, so a text added here has to be entered
// there as well if the message tables are to translate it.
constinit TResString STEP_COMPANY{"QS_STEP_COMPANY", "Step 1 of 7   - Company Information and Currency"};
constinit TResString STEP_CASHBANK{"QS_STEP_CASHBANK", "Step 2 of 7   - Cash/Bank Information"};
constinit TResString STEP_CUSTOMER{"QS_STEP_CUSTOMER", "Step 3 of 7   - Customers Information"};
constinit TResString STEP_VENDOR{"QS_STEP_VENDOR", "Step 4 of 7   - Vendors Information"};
constinit TResString STEP_COSTMETHOD{"QS_STEP_COSTMETHOD", "Step 5 of 7   - Inventory Cost Method"};
constinit TResString STEP_ITEM{"QS_STEP_ITEM", "Step 6 of 7   - Items Information"};
constinit TResString STEP_SERVICES{"QS_STEP_SERVICES", "Step 7 of 7   - Services Information"};
constinit TResString CHOOSE_SETUP{"QS_CHOOSE_SETUP", "Please choose setup options."};
constinit TResString NO_DEFAULT_CURRENCY{"QS_NO_DEFAULT_CURRENCY",
                                         "Default currency does not exist. Please create one currency with rate = 1"};
// The %s takes a field caption such as COMPANY_NAME, filled in by CheckBeforePageChange when it
// refuses a page.
constinit TResString FIELD_MUST_HAVE_VALUE{"QS_FIELD_MUST_HAVE_VALUE", "Field %s must have a value"};
constinit TResString COMPANY_NAME{"QS_COMPANY_NAME", "Company Name"};
constinit TResString START_DATE{"QS_START_DATE", "Start Date"};
constinit TResString FISCAL_YEAR{"QS_FISCAL_YEAR", "Fiscal Year"};
constinit TResString DEFAULT_PERIOD{"QS_DEFAULT_PERIOD", "Default Period"};
constinit TResString OPENING_BALANCE_EQUITY{"QS_OPENING_BALANCE_EQUITY", "Opening Balance Equity"};
constinit TResString RETAINED_EARNING{"QS_RETAINED_EARNING", "Retained Earning Account"};
constinit TResString NO_ITEM_DEFAULT{"QS_NO_ITEM_DEFAULT",
                                     "Default account for item does not exist, \rdefault account must be filled before "
                                     "entering new item"};
constinit TResString CURRENCY_DEFAULTS_INCOMPLETE{
    "QS_CURRENCY_DEFAULTS_INCOMPLETE",
    "Currency default accounts are not complete.\rKESTROVA will create them automatically. Do you wish to continue?"};
constinit TResString CREATE_STANDARD{"QS_CREATE_STANDARD",
                                     "KESTROVA will create accounts information used in general practice such as Currency, "
                                     "Item, Customer, Vendor, Chart of Accounts, etc. Do you want to continue ?"};
constinit TResString COMPLETE_ITEM_DEFAULTS{"QS_COMPLETE_ITEM_DEFAULTS",
                                            "Some item default account does not exist, KESTROVA will\rcreate the accounts "
                                            "and set it. Do you want to Continue ?"};
constinit TResString CREATING{"QS_CREATING", "Creating default data, please wait ..."};
constinit TResString SAVE_ASK{"QS_SAVE_ASK", "Data has not been saved yet, do you wish to save your data?"};
constinit TResString DELETE_ASK{"QS_DELETE_ASK", "Do you wish to delete %s ?"};
// Takes two values in a fixed order, debits first and credits second; a translation has to keep
// both marks in that order.
constinit TResString NOT_BALANCED{"QS_NOT_BALANCED",
                                  "The trial balance does not balance (debits %s, credits %s). Correct the opening "
                                  "balances before finishing."};
// Doubles as a state: btnQuitClick compares the button's caption with this text to decide between
// finishing and closing.
constinit TResString FINISH{"QS_FINISH", "&Finish"};
constinit TResString QUIT{"QS_QUIT", "&Quit"};
constinit TResString SUM_LANGUAGE{"QS_SUM_LANGUAGE", "Language used in KESTROVA is %s."};
constinit TResString SUM_COMPANY{"QS_SUM_COMPANY", "Company Name is %s"};
constinit TResString SUM_LOCATED{"QS_SUM_LOCATED", "Located at :"};
constinit TResString SUM_CURRENCY{"QS_SUM_CURRENCY", "Your default Currency is %s"};
constinit TResString SUM_CASHBANK{"QS_SUM_CASHBANK", "Your company has %s total Cash/Bank"};
constinit TResString SUM_RECEIVABLE{"QS_SUM_RECEIVABLE", "Total outstanding Receivable is %s"};
constinit TResString SUM_PAYABLE{"QS_SUM_PAYABLE", "With Total outstanding payable %s"};
constinit TResString SUM_COSTING{"QS_SUM_COSTING", "For the Inventory costing method, you choose %s."};
constinit TResString AND{"QS_AND", " and "};
constinit TResString AVERAGE{"QS_AVERAGE", "Average"};
// The lines are separated by a carriage return alone, which BuildPages turns into line feeds
// before the memo shows them.
constinit TResString PREPARE_LIST{"QS_PREPARE_LIST",
                                  "- Cash & Bank balance ( last bank statement ).\r- Customers Receivable balance.\r"
                                  "- Vendors Payable balance.\r- List of Items and Services that you sell or buy with "
                                  "current stock balance"};
constinit TResString COL_NAME{"QS_COL_NAME", "Name"};
constinit TResString COL_RATE{"QS_COL_RATE", "Rate"};
constinit TResString COL_COUNTRY{"QS_COL_COUNTRY", "Country"};
constinit TResString COL_SYMBOL{"QS_COL_SYMBOL", "Symbol"};
constinit TResString COL_NUMBER{"QS_COL_NUMBER", "No."};
constinit TResString COL_OPENING_BALANCE{"QS_COL_OPENING_BALANCE", "Opening Balance"};
constinit TResString COL_AS_OF{"QS_COL_AS_OF", "As Of"};
constinit TResString COL_ITEM_NO{"QS_COL_ITEM_NO", "Item No"};
constinit TResString COL_DESCRIPTION{"QS_COL_DESCRIPTION", "Description"};
constinit TResString COL_TYPE{"QS_COL_TYPE", "Type"};
constinit TResString COL_UNIT{"QS_COL_UNIT", "Unit"};
constinit TResString COL_PRICE{"QS_COL_PRICE", "Unit Price"};
constinit TResString COL_QUANTITY{"QS_COL_QUANTITY", "Quantity"};
constinit TResString COL_COST{"QS_COL_COST", "Unit Cost"};
constinit TResString COL_WAREHOUSE{"QS_COL_WAREHOUSE", "Warehouse"};

// The message tables translate these texts.
const TResStringGroup QuickSetupTexts{
    &STEP_COMPANY, &STEP_CASHBANK, &STEP_CUSTOMER, &STEP_VENDOR, &STEP_COSTMETHOD, &STEP_ITEM, &STEP_SERVICES,
    &CHOOSE_SETUP, &NO_DEFAULT_CURRENCY, &FIELD_MUST_HAVE_VALUE, &COMPANY_NAME, &START_DATE, &FISCAL_YEAR,
    &DEFAULT_PERIOD, &OPENING_BALANCE_EQUITY, &RETAINED_EARNING, &NO_ITEM_DEFAULT, &CURRENCY_DEFAULTS_INCOMPLETE,
    &CREATE_STANDARD, &COMPLETE_ITEM_DEFAULTS, &CREATING, &SAVE_ASK, &DELETE_ASK, &NOT_BALANCED, &FINISH, &QUIT,
    &SUM_LANGUAGE, &SUM_COMPANY, &SUM_LOCATED, &SUM_CURRENCY, &SUM_CASHBANK, &SUM_RECEIVABLE, &SUM_PAYABLE,
    &SUM_COSTING, &AND, &AVERAGE, &PREPARE_LIST, &COL_NAME, &COL_RATE, &COL_COUNTRY, &COL_SYMBOL, &COL_NUMBER, &COL_OPENING_BALANCE,
    &COL_AS_OF, &COL_ITEM_NO, &COL_DESCRIPTION, &COL_TYPE, &COL_UNIT, &COL_PRICE, &COL_QUANTITY, &COL_COST,
    &COL_WAREHOUSE};
} // namespace QuickSetupText

using namespace QuickSetupText;

namespace {

// The pages each setup shows, in order.
const int BasicSequence[] = {TfrmQuickSetup::tsWelcome, TfrmQuickSetup::tsSetupOption, TfrmQuickSetup::tsCurrency2,
                             TfrmQuickSetup::tsCOABasic, TfrmQuickSetup::tsCustomer,  TfrmQuickSetup::tsVendor,
                             TfrmQuickSetup::tsCostMethod, TfrmQuickSetup::tsItem,    TfrmQuickSetup::tsItemServices,
                             TfrmQuickSetup::tsCongratulation};

// Null for a page without a step number, such as the welcome page or the summary; PageChanged then
// empties the step label.
const TResString* BasicStepCaption(int page)
{
    switch (page) {
    case TfrmQuickSetup::tsCurrency2: return &STEP_COMPANY;
    case TfrmQuickSetup::tsCOABasic: return &STEP_CASHBANK;
    case TfrmQuickSetup::tsCustomer: return &STEP_CUSTOMER;
    case TfrmQuickSetup::tsVendor: return &STEP_VENDOR;
    case TfrmQuickSetup::tsCostMethod: return &STEP_COSTMETHOD;
    case TfrmQuickSetup::tsItem: return &STEP_ITEM;
    case TfrmQuickSetup::tsItemServices: return &STEP_SERVICES;
    default: return nullptr;
    }
}

// The error is known by its wording and not by its class, so it depends on the message text.
// Upper-casing first makes the match independent of case: "'31/02' is not a valid date" matches.
bool IsDateConversionError(const QString& message)
{
    return message.toUpper().contains(QLatin1String("IS NOT A VALID DATE"));
}

} // namespace

// The data sources are made in the initialiser list because BuildPages binds boxes and grids to
// them at once. They have no dataset yet: FormCreate and the Show...Page methods attach those
// later, and FQS stays null until FormCreate, which is why BasicMode and SaveWizardData test for
// it.
TfrmQuickSetup::TfrmQuickSetup(QWidget* owner, TIBDatabase* database, int userID)
    : TAnchestorForm(owner), FDatabase(database), FUserID(userID), FCompanySource(std::make_unique<TDataSource>()),
      FBaseCurrencySource(std::make_unique<TDataSource>()), FCurrencySource(std::make_unique<TDataSource>()),
      FCustomerSource(std::make_unique<TDataSource>()), FVendorSource(std::make_unique<TDataSource>()),
      FItemSource(std::make_unique<TDataSource>()), FServiceSource(std::make_unique<TDataSource>())
{
    setObjectName(QStringLiteral("frmQuickSetup"));
    SetCaption(QStringLiteral("Quick Setup"));
    SetKeyPreview(true);
    SetDefaultCloseAction(caFree);
    SetTabImageIndex(9);
    resize(1000, 680);
    // The frame comes first because it creates PageControl1, to which NewPage adds the pages.
    BuildFrame();
    BuildPages();
}

TfrmQuickSetup::~TfrmQuickSetup()
{
    // The datasets belong to modules that go with FQS below, while the sources are members and
    // live until after this body. Detaching them first keeps a source from pointing at a deleted
    // dataset.
    for (auto* s : {FCompanySource.get(), FBaseCurrencySource.get(), FCurrencySource.get(), FCustomerSource.get(),
                    FVendorSource.get(), FItemSource.get(), FServiceSource.get()})
        s->SetDataSet(nullptr);
    // The cash/bank window works in the transaction of FQS, so it has to go before the module that
    // owns that transaction. Deleting it here also takes it off its page, so Qt does not delete it
    // a second time.
    delete frmCashBank;
    frmCashBank = nullptr;
    // what was not made durable goes with the data module
    delete FQS;
    FQS = nullptr;
}

int TfrmQuickSetup::ActivePage() const
{
    return PageControl1->currentIndex();
}

QWidget* TfrmQuickSetup::Page(int index) const
{
    // QStackedWidget gives null for an index outside the stack.
    return PageControl1->widget(index);
}

bool TfrmQuickSetup::BasicMode() const
{
    // Without a data module the wizard counts as basic, so the navigation buttons can be worked
    // out before FormCreate has made one.
    return FQS ? FQS->BasicMode : true;
}

// ---- building

void TfrmQuickSetup::BuildFrame()
{
    auto* layout = new QVBoxLayout(this);
    pnlTabButtons = new QWidget(this);
    pnlTabButtons->setObjectName(QStringLiteral("pnlTabButtons"));
    auto* tabs = new QHBoxLayout(pnlTabButtons);
    tabs->setContentsMargins(0, 0, 0, 0);
    // Makes one tab button. Its Tag property holds the page it leads to, which GroupButtonClick
    // reads back, and it joins FGroupButtons so that enabling and pressing can treat the tabs
    // together.
    const auto group = [&](const char* name, const char* caption, int tag) {
        auto* b = new QToolButton(pnlTabButtons);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(QString::fromLatin1(caption));
        b->setCheckable(true);
        b->setProperty("Tag", tag);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setMinimumSize(150, 44);
        // Clicking a tab leaves the focus in the box or cell being typed in, so the focus is still
        // there while the page check posts the edit and possibly refuses it.
        b->setFocusPolicy(Qt::NoFocus);
        tabs->addWidget(b);
        FGroupButtons << b;
        // GroupButtonClick lets its exceptions out, so the guard sits in the connection. The
        // navigation buttons below are wired directly because their handlers call RunGuarded
        // themselves where they can fail.
        connect(b, &QToolButton::clicked, this, [this, b] { RunGuarded([this, b] { GroupButtonClick(b); }); });
        return b;
    };
    // A double ampersand shows as one "&"; a single one would mark a shortcut key. The tab for
    // items leads to the costing method page, because the method has to be chosen before items are
    // entered.
    btnTabCurrency = group("btnTabCurrency", "Currency && Comp Info", tsCurrency2);
    btnTabCompany = group("btnTabCompany", "Cash/Bank", tsCOABasic);
    btnTabPersons = group("btnTabPersons", "Customers && Vendors", tsCustomer);
    btnTabItem = group("btnTabItem", "Items && Services", tsCostMethod);
    tabs->addStretch(1);
    layout->addWidget(pnlTabButtons);
    lblStep = new QLabel(this);
    lblStep->setObjectName(QStringLiteral("lblStep"));
    QFont bold = lblStep->font();
    bold.setBold(true);
    lblStep->setFont(bold);
    layout->addWidget(lblStep);
    PageControl1 = new QStackedWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(PageControl1, 1);
    auto* nav = new QHBoxLayout;
    nav->addStretch(1);
    const auto button = [&](const char* name, const char* caption) {
        auto* b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        // Keeps Enter from pressing a navigation button as a dialog's default button, since
        // FormKeyDown uses Enter to move to the next box.
        b->setAutoDefault(false);
        nav->addWidget(b);
        return b;
    };
    btnFirst = button("btnFirst", "&First");
    bntPrior = button("bntPrior", "&Previous");
    btnNext = button("btnNext", "&Next");
    btnLast = button("btnLast", "La&st");
    btnQuit = button("btnQuit", "&Quit");
    layout->addLayout(nav);
    connect(btnNext, &QPushButton::clicked, this, [this] { btnNextClick(); });
    connect(bntPrior, &QPushButton::clicked, this, [this] { bntPriorClick(); });
    connect(btnFirst, &QPushButton::clicked, this, [this] { btnFirstClick(); });
    connect(btnLast, &QPushButton::clicked, this, [this] { btnLastClick(); });
    connect(btnQuit, &QPushButton::clicked, this, [this] { btnQuitClick(); });
}

// Adds a page with a vertical layout, which the helpers of BuildPages rely on when they cast or
// add to it. Pages have to be created in the order of their ts... constants; the ones without a
// heading are empty but hold their place in the numbering.
QWidget* TfrmQuickSetup::NewPage(int index, const char* name, const QString& heading)
{
    auto* page = new QWidget;
    page->setObjectName(QString::fromLatin1(name));
    auto* layout = new QVBoxLayout(page);
    if (!heading.isEmpty()) {
        auto* h = new QLabel(heading, page);
        h->setObjectName(QStringLiteral("lblHead_") + QString::fromLatin1(name));
        QFont f = h->font();
        f.setPointSize(f.pointSize() + 4);
        f.setBold(true);
        h->setFont(f);
        layout->addWidget(h);
    }
    const int at = PageControl1->addWidget(page);
    // The stack position has to equal the constant, because page checks and tab highlighting
    // compare positions as ranges. Leaving out tsCurrency, for example, would move tsCurrency2
    // from 3 to 2 and shift the pages after it.
    Q_ASSERT(at == index);
    (void)at;
    return page;
}

// The parent needs a layout already, as the grid is added to it. Columns appear in the order of
// the list; the callers set their captions by position afterwards, so field list and caption list
// must run in step.
TDBGrid* TfrmQuickSetup::NewGrid(QWidget* parent, const char* name, TDataSource* source,
                                 const QList<QPair<const char*, int>>& columns)
{
    auto* grid = new TDBGrid(parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->SetDataSource(source);
    for (const auto& [field, width] : columns) {
        TColumn* c = grid->Columns().Add();
        c->SetFieldName(QString::fromLatin1(field));
        c->SetWidth(width);
    }
    HookGridEnter(grid);
    parent->layout()->addWidget(grid);
    return grid;
}

// Makes Enter walk through a grid by rewriting the key before the grid handles it: Tab inside a
// row, Down after the last visible column. In the item grid with its nine columns shown, Enter on
// column 7 goes to 8, and on 8 it goes down and back to column 0. Ctrl+Enter is left alone.
void TfrmQuickSetup::HookGridEnter(TDBGrid* grid)
{
    grid->OnKeyDown = [grid](TDBGrid*, int& key, TShiftState shift) {
        if ((key != Qt::Key_Return && key != Qt::Key_Enter) || (shift & Qt::ControlModifier))
            return;
        int last = -1;
        int first = -1;
        // First and last are looked up at each key press, so columns hidden in the meantime are
        // skipped. With no visible column both stay -1 and the Down branch is taken, where the
        // column is raised to 0.
        for (int i = 0; i < grid->Columns().Count(); ++i)
            if (grid->Columns().Items(i)->Visible()) {
                if (first < 0)
                    first = i;
                last = i;
            }
        if (grid->SelectedIndex() < last) {
            key = Qt::Key_Tab;
            return;
        }
        // after the last column: the row is saved and the next one (a new one at the end) begins
        key = Qt::Key_Down;
        // The grid handles the Down key after this handler returns, so the jump to the first
        // column is queued to come after the row change. With the grid as context object, the call
        // is dropped if the grid is destroyed first.
        QTimer::singleShot(0, grid, [grid, first] { grid->SetSelectedIndex(std::max(0, first)); });
    };
}

// Creates the pages in index order and binds their controls to sources that are still empty, so no
// database access happens here. Captions set from TResString are read once, at this moment.
void TfrmQuickSetup::BuildPages()
{
    // Welcome
    QWidget* p = NewPage(tsWelcome, "tsWelcome", QStringLiteral("Welcome to KESTROVA Quick Setup"));
    auto* l = static_cast<QVBoxLayout*>(p->layout());
    const auto text = [](QWidget* parent, const char* name, const char* caption) {
        auto* t = new QLabel(QString::fromLatin1(caption), parent);
        t->setObjectName(QString::fromLatin1(name));
        t->setWordWrap(true);
        parent->layout()->addWidget(t);
        return t;
    };
    text(p, "lblDesigned", "We have designed this Quick Setup form to help you set up new company");
    text(p, "lblReturn", "You can return to this menu anytime from Main Menu option, select Setup, then choose Quick Setup");
    text(p, "lblLanguageEn", "Which language do you prefer ?");
    text(p, "lblLanguageId", "Bahasa apa yang anda kehendaki ?");
    rbIndonesia = new QRadioButton(QStringLiteral("Indonesia"), p);
    rbIndonesia->setObjectName(QStringLiteral("rbIndonesia"));
    rbEnglish = new QRadioButton(QStringLiteral("English"), p);
    rbEnglish->setObjectName(QStringLiteral("rbEnglish"));
    l->addWidget(rbIndonesia);
    l->addWidget(rbEnglish);
    l->addStretch(1);
    // The clicked signal comes from the user and not from setChecked, so FormShow can preset the
    // language button without saving the setting or posting a message.
    connect(rbIndonesia, &QRadioButton::clicked, this, [this] { AfterLanguageChange(false); });
    connect(rbEnglish, &QRadioButton::clicked, this, [this] { AfterLanguageChange(true); });

    // Setup choice
    p = NewPage(tsSetupOption, "tsSetupOption", QStringLiteral("Setup"));
    text(p, "lblWhatSetup", "What setup do you like ?");
    rbBasic = new QRadioButton(QStringLiteral("&Basic Setup  ( Recommended )"), p);
    rbBasic->setObjectName(QStringLiteral("rbBasic"));
    rbBasic->setChecked(true);
    p->layout()->addWidget(rbBasic);
    text(p, "lblBasicSetup", "This option will guide you to fill essential information that KESTROVA need, so then you "
                             "can start using KESTROVA right away");
    rbAdvance = new QRadioButton(QStringLiteral("Ad&vance Setup"), p);
    rbAdvance->setObjectName(QStringLiteral("rbAdvance"));
    // The advanced pages come later: the basic setup is the way in for now.
    rbAdvance->setEnabled(false);
    p->layout()->addWidget(rbAdvance);
    text(p, "lblAdvanceSetup", "If you have good knowledge about KESTROVA and you want to input more detailed financial "
                               "information of your company into KESTROVA, please choose this option.");
    text(p, "lblPrepare", "We recommend you to prepare these data :");
    memoPrepare = new QPlainTextEdit(p);
    memoPrepare->setObjectName(QStringLiteral("memoPrepare"));
    memoPrepare->setReadOnly(true);
    memoPrepare->setPlainText(PREPARE_LIST.Text().replace(QLatin1Char('\r'), QLatin1Char('\n')));
    memoPrepare->setFocusPolicy(Qt::NoFocus);
    p->layout()->addWidget(memoPrepare);
    connect(rbBasic, &QRadioButton::clicked, this, [this] { SetBasicMode(rbBasic->isChecked()); });

    // Pages of the advanced setup: reached only by it.
    NewPage(tsCurrency, "tsCurrency", QString());

    // Company information and currencies
    p = NewPage(tsCurrency2, "tsCurrency2", QStringLiteral("Company Information"));
    text(p, "lblFillCompany", "Fill your company information and currency below :");
    // Builds one labelled box for a company field and appends it to the page. The box is bound to
    // FCompanySource by field name; the company table is attached in FormCreate. The parent's
    // layout must be a QVBoxLayout because of the cast.
    const auto edit = [this](QWidget* parent, const char* name, const char* field, const char* caption) {
        auto* row = new QHBoxLayout;
        auto* lbl = new QLabel(QString::fromLatin1(caption), parent);
        lbl->setObjectName(QStringLiteral("lbl") + QString::fromLatin1(name));
        lbl->setMinimumWidth(160);
        row->addWidget(lbl);
        auto* e = new TDBEdit(parent);
        e->setObjectName(QString::fromLatin1(name));
        e->SetDataSource(FCompanySource.get());
        e->SetDataField(QString::fromLatin1(field));
        e->setMaximumWidth(420);
        row->addWidget(e);
        row->addStretch(1);
        static_cast<QVBoxLayout*>(parent->layout())->addLayout(row);
        return e;
    };
    editCompanyName = edit(p, "editCompanyName", "COMPANYNAME", "Company Name *");
    editAddress1 = edit(p, "editAddress1", "ADDRESSLINE1", "Addresses");
    editAddress2 = edit(p, "editAddress2", "ADDRESSLINE2", "");
    editAddress3 = edit(p, "editAddress3", "ADDRESSLINE3", "");
    {
        auto* row = new QHBoxLayout;
        auto* lbl = new QLabel(QStringLiteral("Start Date (Cut Off)"), p);
        lbl->setObjectName(QStringLiteral("lblStartDate"));
        lbl->setMinimumWidth(160);
        row->addWidget(lbl);
        editStartDate = new TDBDateEdit(p);
        editStartDate->setObjectName(QStringLiteral("editStartDate"));
        editStartDate->SetDataSource(FCompanySource.get());
        editStartDate->SetDataField(QStringLiteral("STARTDATE"));
        row->addWidget(editStartDate);
        row->addStretch(1);
        static_cast<QVBoxLayout*>(p->layout())->addLayout(row);
        auto* row2 = new QHBoxLayout;
        auto* lbl2 = new QLabel(QStringLiteral("Default Currency *"), p);
        lbl2->setObjectName(QStringLiteral("lblDefaultCurrency"));
        lbl2->setMinimumWidth(160);
        row2->addWidget(lbl2);
        cboCurrency = new TDBLookupComboBox(p);
        cboCurrency->setObjectName(QStringLiteral("cboCurrency"));
        // Two sources work together here: the chosen CURRENCYID is written to DEFAULTCURRENCYID of
        // the company record, while the names in the list come from the company module's currency
        // query. ShowCompanyPage reopens that query so currencies just added in the grid below can
        // be chosen.
        cboCurrency->SetDataSource(FCompanySource.get());
        cboCurrency->SetDataField(QStringLiteral("DEFAULTCURRENCYID"));
        cboCurrency->SetListSource(FBaseCurrencySource.get());
        cboCurrency->SetKeyField(QStringLiteral("CURRENCYID"));
        cboCurrency->SetListField(QStringLiteral("CURRENCYNAME"));
        cboCurrency->setMinimumWidth(200);
        row2->addWidget(cboCurrency);
        row2->addStretch(1);
        static_cast<QVBoxLayout*>(p->layout())->addLayout(row2);
    }
    text(p, "lblEnterCurrencies", "Enter your currencies :");
    text(p, "lblCurrencyHint", "You can add, edit and delete directly to the table below. To add use down arrow key on "
                               "keyboard. To delete, use mouse right click, choose delete.");
    grdCurrency = NewGrid(p, "grdCurrency", FCurrencySource.get(),
                          {{"CURRENCYNAME", 120}, {"EXCHANGERATE", 100}, {"COUNTRYNAME", 160}, {"CURRENCYSYMBOL", 80}});
    {
        const TResString* titles[] = {&COL_NAME, &COL_RATE, &COL_COUNTRY, &COL_SYMBOL};
        // The captions are matched to the columns by position, so a column added to the grid needs
        // a caption at the same place and a higher count.
        for (int i = 0; i < 4; ++i)
            grdCurrency->Columns().Items(i)->Title().SetCaption(titles[i]->Text());
    }
    text(p, "lblRequired", "* Required field");

    NewPage(tsCurrency3, "tsCurrency3", QString());

    // Cash and bank
    p = NewPage(tsCOABasic, "tsCOABasic", QStringLiteral("Cash/Bank Information"));
    text(p, "lblCashBank", "Enter your cash and bank accounts with their balance at the date of your last bank statement :");

    NewPage(tsCompany2, "tsCompany2", QString());
    NewPage(tsCurrencyDefAcc, "tsCurrencyDefAcc", QString());
    NewPage(tsCompany3, "tsCompany3", QString());
    NewPage(tsPersonData, "tsPersonData", QString());

    // Customers and vendors
    p = NewPage(tsCustomer, "tsCustomer", QStringLiteral("Customer"));
    text(p, "lblCustomerOB", "Enter your customers with what each of them owes you (the opening balance) :");
    grdCustomer = NewGrid(p, "grdCustomer", FCustomerSource.get(),
                          {{"PersonNo", 90}, {"Name", 260}, {"Balance", 140}, {"AsOf", 100}});
    p = NewPage(tsVendor, "tsVendor", QStringLiteral("Vendor"));
    text(p, "lblVendorOB", "Enter your vendors with what you owe each of them (the opening balance) :");
    grdVendors = NewGrid(p, "grdVendors", FVendorSource.get(),
                         {{"PersonNo", 90}, {"Name", 260}, {"Balance", 140}, {"AsOf", 100}});
    // Both person grids have the same four columns in the same order, so one list of captions
    // serves them.
    for (TDBGrid* g : {grdCustomer, grdVendors}) {
        const TResString* titles[] = {&COL_NUMBER, &COL_NAME, &COL_OPENING_BALANCE, &COL_AS_OF};
        for (int i = 0; i < 4; ++i)
            g->Columns().Items(i)->Title().SetCaption(titles[i]->Text());
    }

    NewPage(tsExpense, "tsExpense", QString());
    NewPage(tsProject, "tsProject", QString());
    NewPage(tsWarehouse, "tsWarehouse", QString());
    NewPage(tsItemDefAcc, "tsItemDefAcc", QString());
    NewPage(tsDefProduction, "tsDefProduction", QString());

    // Costing method
    p = NewPage(tsCostMethod, "tsCostMethod", QStringLiteral("Costing Method"));
    text(p, "lblCostNote", "Kestrova uses perpetual inventory system, before entering item you must choose inventory "
                           "costing. Once method is choosen then costing method CAN NOT BE CHANGED.");
    rbAverage = new QRadioButton(QStringLiteral("Average  ( Recommended )"), p);
    rbAverage->setObjectName(QStringLiteral("rbAverage"));
    p->layout()->addWidget(rbAverage);
    text(p, "lblAverageNote", "This method is based on purchase cost average at the time.");
    rbFIFO = new QRadioButton(QStringLiteral("First In First Out"), p);
    rbFIFO->setObjectName(QStringLiteral("rbFIFO"));
    p->layout()->addWidget(rbFIFO);
    text(p, "lblFIFONote", "This method calculates cost of item based on first received item.");
    text(p, "lblCostWarning", "WARNING :  This method cannot be changed after you start making transaction");
    static_cast<QVBoxLayout*>(p->layout())->addStretch(1);
    // Choosing a method stores it at once through ChangeCostingMethod, not on leaving the page.
    // ShowCostMethodPage sets the buttons with setChecked, which raises no clicked signal and so
    // does not write anything back.
    connect(rbFIFO, &QRadioButton::clicked, this, [this] { ChangeCostingMethod(QStringLiteral("FIFO")); });
    connect(rbAverage, &QRadioButton::clicked, this, [this] { ChangeCostingMethod(QStringLiteral("AVERAGE")); });

    // Items and services
    p = NewPage(tsItem, "tsItem", QStringLiteral("Item"));
    text(p, "lblItemNote", "Enter the items you buy or sell with the stock you hold now (quantity, unit cost, "
                           "warehouse and date) :");
    grdItem = NewGrid(p, "grdItem", FItemSource.get(),
                      {{"ItemNo", 90}, {"ItemDescription", 220}, {"CItemType", 130}, {"Unit1", 50}, {"UnitPrice", 100},
                       {"Quantity", 80}, {"Cost", 100}, {"Name", 110}, {"AsOf", 90}});
    {
        const TResString* titles[] = {&COL_ITEM_NO, &COL_DESCRIPTION, &COL_TYPE,     &COL_UNIT,     &COL_PRICE,
                                      &COL_QUANTITY, &COL_COST,       &COL_WAREHOUSE, &COL_AS_OF};
        for (int i = 0; i < 9; ++i)
            grdItem->Columns().Items(i)->Title().SetCaption(titles[i]->Text());
    }
    p = NewPage(tsItemServices, "tsItemServices", QStringLiteral("Services"));
    text(p, "lblServiceNote", "Enter the services you sell or buy :");
    // This grid shares FItemSource with grdItem. ShowItemPage loads the items of the type the
    // active page wants, so the two grids always show the same dataset and differ in their columns
    // alone.
    grdServices = NewGrid(p, "grdServices", FItemSource.get(),
                          {{"ItemNo", 90}, {"ItemDescription", 300}, {"Unit1", 50}, {"UnitPrice", 120}});
    {
        const TResString* titles[] = {&COL_ITEM_NO, &COL_DESCRIPTION, &COL_UNIT, &COL_PRICE};
        for (int i = 0; i < 4; ++i)
            grdServices->Columns().Items(i)->Title().SetCaption(titles[i]->Text());
    }
    // Their modules ask before a stored row is deleted, naming it: the grid does not ask as well.
    for (TDBGrid* g : {grdCurrency, grdItem, grdServices})
        g->SetOptions(g->Options() & ~dgConfirmDelete);

    NewPage(tsFiscalFA, "tsFiscalFA", QString());
    NewPage(tsFAtype, "tsFAtype", QString());
    NewPage(tsFixedAsset, "tsFixedAsset", QString());
    NewPage(tsBalSheet, "tsBalSheet", QString());
    NewPage(tsAccountBal, "tsAccountBal", QString());

    // Closing summary
    p = NewPage(tsCongratulation, "tsCongratulation", QStringLiteral("Congratulations,"));
    text(p, "lblReady", "Now you are ready to use KESTROVA !");
    text(p, "lblSummary", "Here are the summary data that you have entered :");
    memoSum = new QPlainTextEdit(p);
    memoSum->setObjectName(QStringLiteral("memoSum"));
    memoSum->setReadOnly(true);
    memoSum->setFocusPolicy(Qt::NoFocus);
    memoSum->setFrameShape(QFrame::NoFrame);
    p->layout()->addWidget(memoSum);
    PageControl1->setCurrentIndex(tsWelcome);
}

// ---- life

void TfrmQuickSetup::FormCreate(QObject* sender)
{
    // Created without an owner, so the destructor has to delete it. ConnectDatabase must follow
    // before anything is opened, as it binds the statement and starts the transaction the modules
    // work in.
    FQS = new TdmQS(nullptr, FDatabase, Handle(), FUserID);
    FQS->ConnectDatabase();
    FQS->BasicMode = true;
    // When the default currency is set or lost in the currency grid, the other tabs open or close
    // at once, without a change of page.
    FQS->OnSetDefaultCurrency = [this](QObject*, bool isSet) { EnableGroupButtons(isSet); };
    // Any answer but OK, closing the dialog included, sets cancel and keeps the row.
    FQS->OnConfirmDelete = [](const QString& text, bool& cancel) {
        cancel = MessageDlg(Format(DELETE_ASK.Text(), {text}), TMsgDlgType::mtConfirmation, mbOKCancel) != mrOk;
    };
    FQS->OpenCompany();
    FCompanySource->SetDataSet(FQS->dmCompany()->tblCompany());
    FBaseCurrencySource->SetDataSet(FQS->dmCompany()->qryCurrency());
    FQS->CreatePreferences();
    // Makes the preferences just created durable, so that they are not part of what closing the
    // window asks about or rolls back.
    FQS->CommitWork();
    TAnchestorForm::FormCreate(sender);
    SetBasicMode(true);
}

void TfrmQuickSetup::FormShow(QObject* sender)
{
    TAnchestorForm::FormShow(sender);
    // The first showing alone puts the wizard on the welcome page; a later show event leaves the
    // user on the page reached.
    if (FShowing)
        return;
    FShowing = true;
    PageControl1->setCurrentIndex(tsWelcome);
    // IsDefaultCurrencyExist gives the currency's ID, or -1 when there is none; without one the
    // tab for currencies is the single tab left open.
    EnableGroupButtons(IsDefaultCurrencyExist(FQS->IBSQL()) != -1);
    (ReadLanguageSetting() == 1 ? rbIndonesia : rbEnglish)->setChecked(true);
    PageChanged();
}

void TfrmQuickSetup::FormCloseQuery(QObject* sender, bool& canClose)
{
    SetPageName(QString());
    TAnchestorForm::FormCloseQuery(sender, canClose);
}

// Posts what is being typed, then asks what to do with the open transaction: Yes commits, No rolls
// back, Cancel keeps the window. After btnFinishClick the question is skipped, because FFinished
// says the work was committed already.
void TfrmQuickSetup::FormClose(QObject* sender, TCloseAction& action)
{
    action = caFree;
    if (!FFinished && FQS) {
        try {
            try {
                // Saving here is an attempt: a row that is refused does not stop the window from
                // closing, and the question that follows covers what did get posted.
                SaveWizardData(false);
            } catch (const EAbort&) {
                // the refused row stays as typed for the question below
            } catch (const Exception&) {
            }
            if (FQS->TransMaster()->InTransaction()) {
                switch (MessageDlg(SAVE_ASK.Text(), TMsgDlgType::mtConfirmation, mbYesNoCancel)) {
                case mrYes: FQS->TransMaster()->Commit(); break;
                case mrNo: FQS->TransMaster()->Rollback(); break;
                // Returns before the main window is told, so a cancelled close has no effect
                // outside the wizard and the transaction stays open for further work.
                default: action = caNone; return;
                }
            }
        } catch (...) {
            // Reached when the commit, the rollback or the question itself fails. The transaction
            // is ended here so it is not left open, and the window still closes.
            if (FQS->TransMaster()->InTransaction())
                FQS->TransMaster()->Rollback();
        }
    }
    // Posted and not sent, so the main window handles it after this close handler has returned.
    PostMessage(MainWindowHandle(), WM_NV_QUICKSETUPCLOSED, 0, 1);
    TAnchestorForm::FormClose(sender, action);
    action = caFree;
}

void TfrmQuickSetup::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    // Enter in a grid belongs to the grid (its own next-cell move)
    QWidget* focused = QApplication::focusWidget();
    // Leaves before the base class sees the key, because the handler set by HookGridEnter turns
    // Enter into a cell move. The focus may sit on an editor inside the grid, hence the test for a
    // descendant as well as for the grid itself.
    for (TDBGrid* g : {grdCurrency, grdCustomer, grdVendors, grdItem, grdServices})
        if (focused && (focused == g || g->isAncestorOf(focused)) && (key == Qt::Key_Return || key == Qt::Key_Enter))
            return;
    // the cash/bank grid is a window of its own that takes its keys itself
    if (frmCashBank && focused && (focused == frmCashBank || frmCashBank->isAncestorOf(focused)))
        return;
    // The base class takes the key by reference and may change it, so the Enter test below looks
    // at what is left of it.
    TAnchestorForm::FormKeyDown(sender, key, shift);
    // Enter in a box moves on to the next one, as Tab does (a list that is dropped down keeps it)
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !(shift & Qt::ControlModifier) && focused &&
        !qobject_cast<QAbstractButton*>(focused) && !qobject_cast<QPlainTextEdit*>(focused)) {
        // Buttons and the read-only memos are excluded above. For a combo box with its list open,
        // Enter has to pick the entry, so the move to the next box is left out.
        auto* combo = qobject_cast<QComboBox*>(focused);
        if (combo && combo->view() && combo->view()->isVisible())
            return;
        // Zeroing the key marks it as used before the focus moves, so the Enter is not handled a
        // second time.
        key = 0;
        SelectNextControl(this, true);
    }
}

// ---- setup mode and navigation

void TfrmQuickSetup::SetBasicMode(bool basic)
{
    if (FQS)
        FQS->BasicMode = basic;
    UpdateNavigationButtons();
}

// The currency tab is left out of the switch because its page is where a missing default currency
// is created; closing it would leave the user no tab to get out by.
void TfrmQuickSetup::EnableGroupButtons(bool enabled)
{
    for (QToolButton* b : FGroupButtons)
        if (b != btnTabCurrency)
            b->setEnabled(enabled);
}

void TfrmQuickSetup::UpdateNavigationButtons()
{
    const int page = ActivePage();
    const bool advanced = !BasicMode();
    btnFirst->setVisible(advanced && page > tsSetupOption);
    btnLast->setVisible(advanced && page > tsSetupOption);
    // These states must be set before the caption of btnQuit is worked out, since that reads
    // btnNext. On the summary Next is disabled and the button becomes Finish; elsewhere it is
    // Quit.
    bntPrior->setEnabled(page != tsWelcome);
    btnNext->setEnabled(page != tsCongratulation);
    btnLast->setEnabled(page != tsCongratulation);
    btnQuit->setText(btnNext->isEnabled() ? QUIT.Text() : FINISH.Text());
}

// Gives the buttons back after btnNextClick or bntPriorClick disabled them, whether the move
// worked or was refused. It goes by the page that is active now, which can be a third one when a
// check sent the user elsewhere.
void TfrmQuickSetup::EnableNavigation()
{
    const int page = ActivePage();
    bntPrior->setEnabled(page != tsWelcome);
    btnNext->setEnabled(page != tsCongratulation);
    btnLast->setEnabled(page != tsCongratulation);
    btnFirst->setEnabled(true);
}

// Finds the tab by index range, so pages without a tab of their own light up a neighbour: tsVendor
// (11) lies between tsPersonData (9) and tsVendor and presses the persons tab. Pages outside the
// four ranges, such as the welcome page or the summary, release all the tabs.
void TfrmQuickSetup::PressGroupButtonOfPage(int index)
{
    QToolButton* down = nullptr;
    if (index >= tsCurrency && index <= tsCurrency3)
        down = btnTabCurrency;
    else if (index >= tsCOABasic && index <= tsCompany3)
        down = btnTabCompany;
    else if (index >= tsPersonData && index <= tsVendor)
        down = btnTabPersons;
    else if (index >= tsWarehouse && index <= tsItemServices)
        down = btnTabItem;
    for (QToolButton* b : FGroupButtons)
        b->setChecked(b == down);
}

void TfrmQuickSetup::ShowPage(int index)
{
    PageControl1->setCurrentIndex(index);
}

void TfrmQuickSetup::btnNextClick()
{
    // A second click while the guarded work runs, with its questions and event processing, would
    // start another move; EnableNavigation enables the buttons again at the end.
    for (QPushButton* b : {btnFirst, bntPrior, btnNext, btnLast})
        b->setEnabled(false);
    RunGuarded([this] {
        const int page = ActivePage();
        if (page == tsSetupOption && !rbBasic->isChecked() && !rbAdvance->isChecked())
            throw Exception(CHOOSE_SETUP.Text());
        if (page == tsCongratulation)
            return;
        // The standard data is created on leaving the setup choice, before a page needs it. False
        // means the user declined a question: the wizard stays on this page without an error
        // message.
        if (page == tsSetupOption && BasicMode() && !PrepareBasicData())
            return;
        // the next page of the setup's sequence
        int next = tsCongratulation;
        // Takes the first page of the sequence beyond the current one, which works because
        // BasicSequence is in ascending order. From tsCOABasic (5) the pages 6 to 9 are not in it,
        // so the next one is tsCustomer (10).
        for (int p : BasicSequence)
            if (p > page) {
                next = p;
                break;
            }
        CheckBeforePageChange(next);
        ShowPage(next);
        PageChanged();
    });
    EnableNavigation();
}

void TfrmQuickSetup::bntPriorClick()
{
    for (QPushButton* b : {btnFirst, bntPrior, btnNext, btnLast})
        b->setEnabled(false);
    RunGuarded([this] {
        const int page = ActivePage();
        if (page == tsWelcome)
            return;
        int prior = tsWelcome;
        // The loop does not stop at the first match, so the last page below the current one wins:
        // from tsCustomer (10) the result passes through 0, 1 and 3 and ends at tsCOABasic (5).
        for (int p : BasicSequence)
            if (p < page)
                prior = p;
        CheckBeforePageChange(prior);
        ShowPage(prior);
        PageChanged();
    });
    EnableNavigation();
}

void TfrmQuickSetup::btnFirstClick()
{
    RunGuarded([this] {
        // Going back to the welcome page needs none of the entry checks, so the edits are posted
        // without CheckBeforePageChange and without a commit.
        SaveWizardData(false);
        ShowPage(tsWelcome);
        PageChanged();
    });
}

void TfrmQuickSetup::btnLastClick()
{
    RunGuarded([this] {
        CheckBeforePageChange(tsCongratulation);
        ShowPage(tsCongratulation);
        PageChanged();
    });
}

void TfrmQuickSetup::btnQuitClick()
{
    if (btnQuit->text() == FINISH.Text())
        btnFinishClick();
    else
        Close();
}

void TfrmQuickSetup::btnFinishClick()
{
    const bool ok = RunGuarded([this] {
        // Posted without a commit first, so that the trial balance includes the row being typed
        // while a refusal leaves the work uncommitted. The second call commits once debits and
        // credits agree.
        SaveWizardData(false);
        Currency debit, credit;
        if (!FQS->TrialBalanceBalanced(debit, credit))
            throw Exception(Format(NOT_BALANCED.Text(), {FormatFloat(QStringLiteral("#,##0.##"), debit.ToDouble()),
                                                         FormatFloat(QStringLiteral("#,##0.##"), credit.ToDouble())}));
        SaveWizardData(true);
    });
    if (!ok)
        return;
    // Set before Close, because FormClose reads it to skip the question about saving.
    FFinished = true;
    Close();
}

void TfrmQuickSetup::GroupButtonClick(QToolButton* button)
{
    const int target = button->property("Tag").toInt();
    // Qt toggles a checkable button before it signals the click, so one that is now unchecked was
    // already down: the user is in that group. It is pressed again and the page stays.
    if (!button->isChecked()) {
        PressGroupButtonOfPage(ActivePage());
        return;
    }
    try {
        CheckBeforePageChange(target);
    } catch (...) {
        // The click has already pressed the new tab. After a refusal the tabs are set by the page
        // really shown, which the check may have changed, and the exception goes on to the guard.
        PressGroupButtonOfPage(ActivePage());
        throw;
    }
    ShowPage(target);
    PageChanged();
}

// The gate before a page is entered: posts pending edits, then tests in order the default
// currency, the company information, the equity accounts and the item defaults. On a gap it
// throws, in the first three cases after showing the page where the gap can be filled. Passing
// commits the work and sets FPageValidated.
void TfrmQuickSetup::CheckBeforePageChange(int newIndex)
{
    try {
        SaveWizardData(false);
    } catch (const EAbort&) {
        PressGroupButtonOfPage(ActivePage());
        throw;
    } catch (const Exception& e) {
        PressGroupButtonOfPage(ActivePage());
        // An invalid date does not hold the user back: the move goes on to the tests below. Other
        // errors, like a refused row (EAbort), end it here with the tab of the current page
        // pressed again.
        if (!IsDateConversionError(e.Message()))
            throw;
    }
    const bool basic = BasicMode();
    // a default currency before anything that is kept in it
    if (newIndex >= (basic ? tsCurrency2 + 1 : tsCurrency2) && newIndex <= tsFixedAsset &&
        IsDefaultCurrencyExist(FQS->IBSQL()) == -1) {
        // PageChanged runs this check again for tsCurrency2. In basic mode the tested range begins
        // one page later, so that inner call passes and the page is filled before the exception
        // below reports the reason.
        ShowPage(tsCurrency2);
        PageChanged();
        grdCurrency->setFocus();
        throw Exception(NO_DEFAULT_CURRENCY.Text());
    }
    if (newIndex >= tsCurrency3 && newIndex <= tsFixedAsset && !FQS->IsCompanyInfoComplete()) {
        // tsCurrency2 lies just below the tested range, so the PageChanged that follows does not
        // meet this refusal again. The query afterwards finds out which field to name in the
        // message and where to put the focus.
        ShowPage(tsCurrency2);
        PageChanged();
        TIBSQL& q = FQS->IBSQL();
        q.Close();
        q.SetSQLText(QStringLiteral("select STARTDATE, FISCALYEAR, COMPANYNAME, DEFAULTPERIODPP, DEFAULTPERIODYYYY from company"));
        q.ExecQuery();
        // A missing company row, null, blanks and "0" all count as empty; the zero matters for the
        // year and period numbers. Indexes follow the select list, so 2 is the company name and 0
        // the start date.
        const auto empty = [&q](int i) { return q.Eof() || q.Fields(i).IsNull() || q.Fields(i).AsString().trimmed().isEmpty() || q.Fields(i).AsString().trimmed() == QLatin1String("0"); };
        QString field;
        QWidget* focus = nullptr;
        if (empty(2)) {
            field = COMPANY_NAME.Text();
            focus = editCompanyName;
        } else if (empty(0)) {
            field = START_DATE.Text();
            focus = editStartDate;
        } else if (empty(1)) {
            field = FISCAL_YEAR.Text();
            // There is no box for the fiscal year or the period on this page, so the focus goes to
            // the start date for those as well.
            focus = editStartDate;
        } else {
            field = DEFAULT_PERIOD.Text();
            focus = editStartDate;
        }
        q.Close();
        focus->setFocus();
        throw Exception(Format(FIELD_MUST_HAVE_VALUE.Text(), {field}));
    }
    // Basic mode tests from tsCompany2 (6) on, one past the cash/bank page (5) it sends the user
    // to, so showing that page does not fail on the same test.
    if (newIndex >= (basic ? tsCompany2 : tsCurrencyDefAcc) && newIndex <= tsCongratulation) {
        QString retained;
        const bool missing = FQS->EquityAccountsMissing();
        if (missing) {
            ShowPage(tsCOABasic);
            PageChanged();
            // One flag stands for two accounts, so the message looks up which is missing: retained
            // earnings when that default is empty, otherwise the opening balance equity.
            const bool noRetained = GetDefaultAccount(FQS->IBSQL(), QStringLiteral("RETAINED_EARNING")).isEmpty();
            throw Exception(Format(FIELD_MUST_HAVE_VALUE.Text(),
                                   {noRetained ? RETAINED_EARNING.Text() : OPENING_BALANCE_EQUITY.Text()}));
        }
    }
    if (newIndex == tsPersonData || newIndex == tsCustomer) {
        // A missing customer type is created without asking, before the customer page opens.
        // Missing item accounts are refused instead, for the pages from tsDefProduction (16) to
        // tsItem (18), which takes in the costing method page.
        if (FQS->HasNoCustomerType())
            FQS->CreateGeneralCustomerType();
    } else if (newIndex >= tsDefProduction && newIndex <= tsItem && !FQS->AreItemDefaultAccountsSet()) {
        throw Exception(NO_ITEM_DEFAULT.Text());
    }
    // PageChanged consumes this flag on the next page shown. Without it the same check, with its
    // post and commit, would run a second time for each move.
    FPageValidated = true;
    FQS->CommitWork();
}

// With commit false the edits are posted inside the transaction and can still be rolled back; with
// true they are made durable as well.
void TfrmQuickSetup::SaveWizardData(bool commit)
{
    if (!FQS)
        return;
    // The cash/bank window is not one of the modules FQS holds, so its row is posted separately. A
    // refused row raises the silent abort, and nothing after it is posted or committed.
    if (frmCashBank && !frmCashBank->PostRow())
        Abort();
    FQS->PostPendingEdits();
    if (commit)
        FQS->CommitWork();
}

// Adds a term with COD 1, no discount and 0 net days unless one with COD 1 is there already, so
// repeating the preparation adds no duplicate.
void TfrmQuickSetup::EnsureCashOnDeliveryTerm()
{
    FQS->OpenTerms();
    TDataSet* d = FQS->dmTerm()->DataSet();
    for (d->First(); !d->Eof(); d->Next())
        if (d->FieldByName(QStringLiteral("COD"))->AsInteger() == 1)
            return;
    d->Append();
    d->FieldByName(QStringLiteral("DISCPC"))->SetAsString(QStringLiteral("0"));
    d->FieldByName(QStringLiteral("DISCDAYS"))->SetAsInteger(0);
    d->FieldByName(QStringLiteral("NETDAYS"))->SetAsInteger(0);
    d->FieldByName(QStringLiteral("COD"))->SetAsInteger(1);
    FQS->dmTerm()->SaveTerm();
}

// Brings the default accounts to a state the pages can work with, asking before each kind of
// creation. There are three cases after the currency accounts: no item defaults at all (the whole
// standard data is made), all set (nothing to do) and some missing (those are completed). False
// means the user declined.
bool TfrmQuickSetup::PrepareBasicData()
{
    // Undoes the wait cursor and the "Creating" text when the scope ends, by return or by
    // exception. It is declared after setOverrideCursor, so each restore matches one set cursor.
    struct TRestore {
        QLabel* label;
        ~TRestore()
        {
            QApplication::restoreOverrideCursor();
            label->clear();
        }
    };
    if (FQS->CurrencyDefaultAccountsIncomplete()) {
        if (MessageDlg(CURRENCY_DEFAULTS_INCOMPLETE.Text(), TMsgDlgType::mtConfirmation, mbYes | mbCancel) != mrYes)
            return false;
        FQS->CreateCurrencyDefaultAccounts();
    }
    if (FQS->AreItemDefaultAccountsEmpty()) {
        FQS->OpenCurrencies();
        if (MessageDlg(CREATE_STANDARD.Text(), TMsgDlgType::mtConfirmation, mbYes | mbCancel) != mrYes)
            return false;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        TRestore restore{lblStep};
        lblStep->setText(CREATING.Text());
        // Lets the label paint before the long work blocks the event loop. User input is held
        // back, so no click can start something else in between.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (IsDefaultCurrencyExist(FQS->IBSQL()) == -1)
            FQS->CreateDefaultCurrency();
        // a second try after a step refused half-way finds the chart the first one made
        if (!FQS->StandardChartInPlace())
            FQS->ImportStandardAccounts();
        FQS->PrepareBasicLists();
        EnsureCashOnDeliveryTerm();
        FQS->SetStandardItemDefaultAccounts();
        // The standard data is committed before the pending edits are posted by the next call, so
        // a row refused there does not take the new accounts with it.
        FQS->CommitWork();
        SaveWizardData(true);
        EnableGroupButtons(IsDefaultCurrencyExist(FQS->IBSQL()) != -1);
        return true;
    }
    if (FQS->AreItemDefaultAccountsSet())
        return true;
    if (MessageDlg(COMPLETE_ITEM_DEFAULTS.Text(), TMsgDlgType::mtConfirmation, mbYes | mbCancel) != mrYes)
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TRestore restore{lblStep};
    lblStep->setText(CREATING.Text());
    FQS->CompleteItemDefaultAccounts();
    FQS->PrepareBasicLists();
    FQS->CommitWork();
    return true;
}

// ---- the pages

void TfrmQuickSetup::PageChanged()
{
    const int page = ActivePage();
    // A page shown without the check is checked now, except the first two, which need no data. If
    // that throws, the rest of this method is not run for the page.
    if (!FPageValidated && page > tsSetupOption)
        CheckBeforePageChange(page);
    // The pass is good for one page change; cleared here, it cannot carry over to a page that was
    // not checked.
    FPageValidated = false;
    PressGroupButtonOfPage(page);
    pnlTabButtons->setVisible(page != tsWelcome && page != tsSetupOption);
    UpdateNavigationButtons();
    const TResString* step = BasicStepCaption(page);
    lblStep->setText(step ? step->Text() : QString());
    switch (page) {
    case tsCurrency2: ShowCompanyPage(); break;
    case tsCOABasic: ShowCashBankPage(); break;
    case tsCustomer: ShowPersonPage(true); break;
    case tsVendor: ShowPersonPage(false); break;
    case tsCostMethod: ShowCostMethodPage(); break;
    // The number is the item type the page loads and gives to new rows: 0 for the item page, 2 for
    // the services page.
    case tsItem: ShowItemPage(0); break;
    case tsItemServices: ShowItemPage(2); break;
    case tsCongratulation: ShowCongratulation(); break;
    default: break;
    }
}

void TfrmQuickSetup::ShowCompanyPage()
{
    FQS->OpenCurrencies();
    FCurrencySource->SetDataSet(FQS->dmCurrency()->DataSet());
    TdmCompany* company = FQS->dmCompany();
    TDataSet* c = company->tblCompany();
    // The record is reread when nobody is editing it; in edit or insert state that is left out, so
    // that what was typed is kept.
    if (c->State() == TDataSetState::dsBrowse)
        company->RefreshCompany();
    // Closing and opening again rereads the list behind the default currency box, so it includes
    // currencies added since the last visit.
    if (company->qryCurrency()->Active())
        company->qryCurrency()->Close();
    company->qryCurrency()->Open();
    if (c->FieldByName(QStringLiteral("STARTDATE"))->IsNull()) {
        if (c->State() == TDataSetState::dsBrowse)
            c->Edit();
        // A company without a start date gets the last day of the previous year: opened during
        // 2030, it proposes 31 December 2029 and fiscal year 2029. The record stays in edit state,
        // to be posted by the next SaveWizardData.
        const int year = QDate::currentDate().year() - 1;
        c->FieldByName(QStringLiteral("STARTDATE"))->SetAsDateTime(TDateTime::FromQDate(QDate(year, 12, 31)));
        c->FieldByName(QStringLiteral("FISCALYEAR"))->SetAsInteger(year);
    }
    editCompanyName->setFocus();
}

void TfrmQuickSetup::ShowCashBankPage()
{
    if (!frmCashBank) {
        // Created on the first visit and kept for the later ones, which just reload it. Passing
        // TransMaster puts its accounts into the wizard's transaction, so they are committed or
        // rolled back with the rest.
        frmCashBank = new TfrmGLAccDummy(Page(tsCOABasic), FDatabase, FQS->TransMaster(), FUserID, true);
        // As a plain widget it sits inside the page instead of opening as a window of its own.
        frmCashBank->setWindowFlags(Qt::Widget);
        frmCashBank->AfterConstruction();
        Page(tsCOABasic)->layout()->addWidget(frmCashBank);
        frmCashBank->show();
    } else {
        frmCashBank->Reload();
    }
    frmCashBank->gridAccounts->setFocus();
}

void TfrmQuickSetup::ShowPersonPage(bool customers)
{
    if (customers) {
        FQS->OpenCustomers();
        // The grid shows the in-memory table of the module, not the stored customer table;
        // SummaryLines reads the balances from the same table.
        FCustomerSource->SetDataSet(FQS->dmCustomer()->GridModule()->tblDummy());
        grdCustomer->setFocus();
    } else {
        FQS->OpenVendors();
        FVendorSource->SetDataSet(FQS->dmVendor()->GridModule()->tblDummy());
        grdVendors->setFocus();
    }
}

void TfrmQuickSetup::ShowCostMethodPage()
{
    // Anything but "AVERAGE" shows as first in, first out. Asking can also write: CostingMethod
    // gives a company without a method "FIFO".
    const QString method = FQS->CostingMethod();
    (method == QLatin1String("AVERAGE") ? rbAverage : rbFIFO)->setChecked(true);
}

void TfrmQuickSetup::ChangeCostingMethod(const QString& method)
{
    const bool ok = RunGuarded([&] { FQS->SetCostingMethod(method); });
    // The radio button has changed by the click already, so after a refusal the buttons are set
    // back from the stored method.
    if (!ok)
        ShowCostMethodPage();
}

void TfrmQuickSetup::ShowItemPage(int itemType)
{
    // Detached while the module loads another item type, so the two grids on this source do not
    // follow the change row by row.
    FItemSource->SetDataSet(nullptr);
    FQS->OpenItems(itemType);
    FItemSource->SetDataSet(FQS->ItemGrid()->DummyItem());
    (itemType == 2 ? grdServices : grdItem)->setFocus();
}

// Adds the amounts up per currency and joins them into one text. With base 1, the pairs (2, 100),
// (1, 50), (2, 25) become (2, 125), (1, 50), then base first: the name of 1 with 50, " and ", the
// name of 2 with 125. An empty list gives an empty text.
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
    // True sorts before false here, so the base currency moves to the front; the stable sort keeps
    // the others in their order. When no default exists, base is -1 and the order stays as it
    // came.
    std::stable_sort(ordered.begin(), ordered.end(), [base](const auto& x, const auto& y) {
        return (x.first == base) > (y.first == base);
    });
    QString text;
    for (const auto& [id, amount] : ordered) {
        if (!text.isEmpty())
            text += AND.Text();
        // The part of the format after the semicolon is for negative amounts, which appear in
        // brackets: -1234.5 becomes (1,234.5).
        text += names.value(id) + QLatin1Char(' ') + FormatFloat(QStringLiteral("#,##0.####;(#,##0.####)"), amount.ToDouble());
    }
    return text;
}

// Collects the lines of the closing summary from the modules and the cash/bank grid as they stand
// now. Empty strings are the blank lines between the paragraphs.
QStringList TfrmQuickSetup::SummaryLines()
{
    QMap<int, QString> names;
    TIBSQL& q = FQS->IBSQL();
    q.Close();
    // A currency is named by its symbol, or by its full name when the symbol is null or blank.
    q.SetSQLText(QStringLiteral("select CURRENCYID, coalesce(nullif(trim(CURRENCYSYMBOL), ''), CURRENCYNAME) from CURRENCY"));
    q.ExecQuery();
    for (; !q.Eof(); q.Next())
        names[q.Fields(0).AsInteger()] = q.Fields(1).AsString();
    q.Close();
    QList<QPair<int, Currency>> cash, receivable, payable;
    // Without a visit to the cash/bank page in this session there is no window to read, and the
    // cash line has no amounts.
    if (frmCashBank) {
        for (const TGLAccDummyRow& r : frmCashBank->Grid()->Rows())
            if (r.AccountType == 7)
                cash << qMakePair(r.CurrencyID, r.CurrentBalance);
    }
    // Adds a currency and balance pair for each row to the list. It moves the table's own cursor
    // and leaves it at the end; a missing or closed table adds nothing.
    const auto persons = [](TMemTable* t, QList<QPair<int, Currency>>& out) {
        if (!t || !t->Active())
            return;
        for (t->First(); !t->Eof(); t->Next())
            out << qMakePair(t->FieldByName(QStringLiteral("CurrencyID"))->AsInteger(),
                             t->FieldByName(QStringLiteral("Balance"))->AsCurrency());
    };
    // The summary can be reached without a visit to the person pages, so both modules are opened
    // here before their tables are read.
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
    memoSum->setPlainText(SummaryLines().join(QLatin1Char('\n')));
    // By now UpdateNavigationButtons has turned this button into Finish, so Enter or Space on it
    // completes the wizard.
    btnQuit->setFocus();
}

// Two numberings meet here: the stored setting is 0 for English and 1 for Indonesian, while the
// message to the main window carries 1 for English and 2 for Indonesian. Nothing is saved or
// posted when the language is already the one wanted.
void TfrmQuickSetup::AfterLanguageChange(bool english)
{
    const int wanted = english ? 0 : 1;
    if (ReadLanguageSetting() == wanted)
        return;
    SaveLanguageSetting(wanted);
    PostMessage(MainWindowHandle(), WM_NV_LANGUAGE, 0, english ? 1 : 2);
}

// Registers how the page is made under its class name; the form is built when the page is asked
// for, with the database and user current at that moment. Call it before the page is first opened
// by name.
void RegisterQuickSetupForms()
{
    RegisterPageForm(QStringLiteral("TfrmQuickSetup"), [](TShowPage&, int32_t) -> TAnchestorForm* {
        return CreateForm<TfrmQuickSetup>(nullptr, GetIBDatabase(), GetCurrentUserID());
    });
}
