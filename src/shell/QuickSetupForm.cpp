// The frame of the quick-setup wizard: its pages and their order, the setups, navigation, group
// buttons and page tabs, the checks before a page is entered, the standard data of the basic
// setup, the list commands and pop-up menu of the grids, the replies of the cards, closing and
// finishing. The pages themselves are built and shown in QuickSetupPages.cpp and
// QuickSetupLists.cpp.
#include "shell/QuickSetupForm.h"

#include "shell/QuickSetupFormText.h"

#include "assets/FixAssetTypeDM.h"
#include "assets/FixedAssetDM.h"
#include "core/DatabaseDM.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityCurrency.h"
#include "core/UtilityDefAccount.h"
#include "core/UtilityPeriod.h"
#include "core/UtilityQuery.h"
#include "core/UtilitySettings.h"
#include "data/DataSource.h"
#include "data/IBCustomDataSet.h"
#include "data/MemTable.h"
#include "fb/IBDatabase.h"
#include "fb/IBError.h"
#include "fb/IBSQL.h"
#include "importer/ImportForm.h"
#include "inventory/ItemCategoryDM.h"
#include "inventory/WarehouseDM.h"
#include "ledger/GLAccDummyDM.h"
#include "ledger/GLAccDummyForm.h"
#include "projects/ProjectDM.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "setup/CompanyDM.h"
#include "setup/CurrencyDM.h"
#include "setup/CusTypeDM.h"
#include "setup/DepartmentDM.h"
#include "setup/ItemDummyDM.h"
#include "setup/PersonDM.h"
#include "setup/PersonDummyDM.h"
#include "setup/PreferenceDM.h"
#include "shell/QuickSetupDM.h"
#include "setup/TaxDM.h"
#include "setup/TermDM.h"
#include "setup/shipmentDM.h"
#include "shell/MainForm.h"
#include "ui/ShowPage.h"
#include "ui/NvDBGrid.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"
#include "vcl/Messages.h"

#include <QtGui/QDesktopServices>
#include <QtCore/QUrl>
#include <QtCore/QTimer>
#include <QtCore/QPointer>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

using namespace QuickSetupText;

namespace {

// Yields the caption of a page in the basic setup, or null for a page that has none there, which
// StepText turns into an empty step line. The resource itself is returned, not its text, so the
// wording is fetched when the step is shown.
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

// Recognises a refused date by the wording of the error, whatever its letter case: "'xx' is not a
// valid date" matches. CheckBeforePageChange does not pass such an error on, so a change to this
// wording changes which errors hold the clerk on the page.
bool IsDateConversionError(const QString& message)
{
    return message.toUpper().contains(QLatin1String("IS NOT A VALID DATE"));
}

// True only while a row is being typed or changed. A null or closed dataset counts as not editing,
// so callers can ask first and call Post only when there is a row to post.
bool QsEditing(const TDataSet* d)
{
    return d && d->Active() && (d->State() == TDataSetState::dsInsert || d->State() == TDataSetState::dsEdit);
}

} // namespace

// Builds the whole window without touching the database: the data module is made later, in
// FormCreate. The data sources must exist before BuildFrame and BuildPages, because NewGrid ties
// each grid to its source as the grid is made; the datasets are attached to them afterwards.
TfrmQuickSetup::TfrmQuickSetup(QWidget* owner, TIBDatabase* database, int userID)
    : TAnchestorForm(owner), FDatabase(database), FUserID(userID)
{
    for (auto* s : {&FCompanySource, &FBaseCurrencySource, &FCurrencySource, &FCustomerSource, &FVendorSource,
                    &FItemSource, &FTermsSource, &FTaxSource, &FCustTypeSource, &FShipmentSource, &FDeptSource, &FProjectSource,
                    &FWarehouseSource, &FCategorySource, &FFiscalFASource, &FFATypeSource, &FFixedAssetSource,
                    &FBalSheetSource, &FCurrDefSource})
        *s = std::make_unique<TDataSource>();
    for (auto& s : FPeriodUnitSources)
        s = std::make_unique<TDataSource>();
    setObjectName(QStringLiteral("frmQuickSetup"));
    SetCaption(QStringLiteral("Quick Setup"));
    SetKeyPreview(true);
    SetDefaultCloseAction(caFree);
    SetTabImageIndex(9);
    resize(1000, 700);
    // The buffer is thirty NUL characters when empty. The message handler reads it by dropping the
    // NULs, so "1101" followed by 26 NULs gives "1101" and an untouched buffer gives an empty
    // text.
    FNewAccountBuffer.fill(QChar(0), 30);
    BuildFrame();
    BuildPages();
}

// Takes things down from the users to the used: first the sources let go of their datasets, then
// the account windows and import windows are deleted, and the data module goes last. Deleting the
// module earlier would leave controls pointing at datasets and a transaction that no longer exist.
TfrmQuickSetup::~TfrmQuickSetup()
{
    for (auto* s : {FCompanySource.get(), FBaseCurrencySource.get(), FCurrencySource.get(), FCustomerSource.get(),
                    FVendorSource.get(), FItemSource.get(), FTermsSource.get(), FTaxSource.get(), FCustTypeSource.get(),
                    FShipmentSource.get(), FDeptSource.get(), FProjectSource.get(), FWarehouseSource.get(), FCategorySource.get(),
                    FFiscalFASource.get(), FFATypeSource.get(), FFixedAssetSource.get(), FBalSheetSource.get(),
                    FCurrDefSource.get()})
        s->SetDataSet(nullptr);
    for (auto& s : FPeriodUnitSources)
        s->SetDataSet(nullptr);
    delete frmCashBank;
    frmCashBank = nullptr;
    delete frmChartOfAccount;
    frmChartOfAccount = nullptr;
    // An import window opened from the wizard's links works in the wizard's transaction: it
    // cannot outlive the wizard, so it goes first.
    if (FQS) {
        // The windows are collected first and deleted in a second loop, since deleting one may
        // take other widgets with it. A QPointer turns null when its widget dies, and deleting
        // null does nothing, so no window is deleted twice.
        QList<QPointer<QWidget>> imports;
        for (QWidget* w : QApplication::allWidgets())
            if (auto* import = dynamic_cast<TfrmImport*>(w); import && import->Transaction() == FQS->TransMaster())
                imports << import;
        for (const QPointer<QWidget>& import : imports)
            delete import.data();
    }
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
    return PageControl1->widget(index);
}

// Before FormCreate has made the data module the answer is the basic setup, which agrees with the
// button checked in BuildPages and with the mode FormCreate sets.
bool TfrmQuickSetup::BasicMode() const
{
    return FQS ? FQS->BasicMode : true;
}

// Gives the step number of a page in the advanced setup, 0 for a page without one, such as the
// welcome page or the services page that only the basic setup shows. The numbers follow the order
// in which Next visits the pages, so a page added to that walk shifts the steps after it and
// StepTotal.
int TfrmQuickSetup::AdvancedStep(int page)
{
    switch (page) {
    case tsCurrency: return 1;
    case tsCurrency2: return 2;
    case tsCurrency3: return 3;
    case tsCompany2: return 4;
    case tsCurrencyDefAcc: return 5;
    case tsCompany3: return 6;
    case tsPersonData: return 7;
    case tsCustomer: return 8;
    case tsVendor: return 9;
    // the project page is switched off: its index less the offset of its group is the vendors' step
    case tsProject: return 9;
    case tsWarehouse: return 10;
    case tsItemDefAcc: return 11;
    case tsCostMethod: return 12;
    case tsItem: return 13;
    case tsFiscalFA: return 14;
    case tsFAtype: return 15;
    case tsFixedAsset: return 16;
    case tsBalSheet: return 17;
    case tsAccountBal: return 18;
    default: return 0;
    }
}

// The basic setup names its step in words, the advanced one counts it: for tsWarehouse the format
// receives 10 and StepTotal. A page without a step gives an empty text, which leaves the step
// label blank.
QString TfrmQuickSetup::StepText(int page) const
{
    if (BasicMode()) {
        const TResString* step = BasicStepCaption(page);
        return step ? step->Text() : QString();
    }
    const int step = AdvancedStep(page);
    return step > 0 ? Format(STEP.Text(), {step, StepTotal}) : QString();
}

// ---- building the frame

void TfrmQuickSetup::BuildFrame()
{
    auto* layout = new QVBoxLayout(this);
    pnlTabButtons = new QWidget(this);
    pnlTabButtons->setObjectName(QStringLiteral("pnlTabButtons"));
    auto* tabs = new QHBoxLayout(pnlTabButtons);
    tabs->setContentsMargins(0, 0, 0, 0);
    // Makes one group button. Its "Tag" property holds the page a click leads to, and SetBasicMode
    // changes that for several groups, so the value given here is only the starting one. The
    // button is checkable but belongs to no exclusive group; PressGroupButtonOfPage is what keeps
    // one at most down.
    const auto group = [&](const char* name, const char* caption, int tag, const char* icon) {
        auto* b = new QToolButton(pnlTabButtons);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(QString::fromLatin1(caption));
        b->setCheckable(true);
        b->setProperty("Tag", tag);
        b->setIcon(QIcon::fromTheme(QString::fromLatin1(icon)));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setMinimumSize(130, 44);
        // A click must not take the focus: the wizard finds the grid it works on through the
        // focused widget, and a row being typed would lose its editor.
        b->setFocusPolicy(Qt::NoFocus);
        tabs->addWidget(b);
        FGroupButtons << b;
        connect(b, &QToolButton::clicked, this, [this, b] { RunGuarded([this, b] { GroupButtonClick(b); }); });
        return b;
    };
    btnTabCurrency = group("btnTabCurrency", "Currency && Comp Info", tsCurrency2, "view-currency-list");
    btnTabCompany = group("btnTabCompany", "Cash/Bank", tsCOABasic, "view-bank-account");
    btnTabPersons = group("btnTabPersons", "Customers && Vendors", tsCustomer, "system-users");
    BtnTabExpenses = group("BtnTabExpenses", "Expenses", tsProject, "view-financial-category-expense");
    btnTabItem = group("btnTabItem", "Items && Services", tsCostMethod, "package-x-generic");
    btnTabFixedAsset = group("btnTabFixedAsset", "Fixed Assets", tsFiscalFA, "office-building");
    btnTabBalSheet = group("btnTabBalSheet", "Trial Balance", tsBalSheet, "view-financial-list");
    BtnTabExpenses->setVisible(false);
    tabs->addStretch(1);
    layout->addWidget(pnlTabButtons);
    lblStep = new QLabel(this);
    lblStep->setObjectName(QStringLiteral("lblStep"));
    QFont bold = lblStep->font();
    bold.setBold(true);
    lblStep->setFont(bold);
    layout->addWidget(lblStep);
    tabPages = new QTabBar(this);
    tabPages->setObjectName(QStringLiteral("tabPages"));
    tabPages->setDrawBase(false);
    tabPages->setExpanding(false);
    tabPages->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(tabPages);
    PageControl1 = new QStackedWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(PageControl1, 1);
    // The signal comes from a click of the user, with -1 when the click misses the tabs, and not
    // from setCurrentIndex. The page is shown first and PageChanged then makes the checks, because
    // nobody has validated this move yet; Next and the group buttons check before they show.
    connect(tabPages, &QTabBar::tabBarClicked, this, [this](int index) {
        if (index < 0 || index == ActivePage() || FRegrouping)
            return;
        RunGuarded([this, index] {
            ShowPage(index);
            PageChanged();
        });
    });
    auto* nav = new QHBoxLayout;
    auto* help = new QPushButton(this);
    help->setObjectName(QStringLiteral("btnHelp"));
    help->setProperty("Tag", 9999);
    help->setVisible(false);
    nav->addWidget(help);
    nav->addStretch(1);
    const auto button = [&](const char* name, const char* caption, const char* icon) {
        auto* b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setIcon(QIcon::fromTheme(QString::fromLatin1(icon)));
        b->setAutoDefault(false);
        nav->addWidget(b);
        return b;
    };
    btnFirst = button("btnFirst", "&First", "go-first");
    bntPrior = button("bntPrior", "&Previous", "go-previous");
    btnNext = button("btnNext", "&Next", "go-next");
    btnLast = button("btnLast", "La&st", "go-last");
    btnQuit = button("btnQuit", "&Quit", "application-exit");
    layout->addLayout(nav);
    connect(btnNext, &QPushButton::clicked, this, [this] { btnNextClick(); });
    connect(bntPrior, &QPushButton::clicked, this, [this] { bntPriorClick(); });
    connect(btnFirst, &QPushButton::clicked, this, [this] { btnFirstClick(); });
    connect(btnLast, &QPushButton::clicked, this, [this] { btnLastClick(); });
    connect(btnQuit, &QPushButton::clicked, this, [this] { btnQuitClick(); });

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // Each action is added to the window as well as to the menu, so its shortcut works while the
    // menu is closed. The shortcut does not pass through PopupMenu1Popup, which is why the
    // handlers below look at the focus again instead of relying on what the menu showed.
    const auto item = [this](const char* name, const char* caption, QKeySequence keys, const char* icon) {
        QAction* a = PopupMenu1->addAction(QIcon::fromTheme(QString::fromLatin1(icon)), QString::fromLatin1(caption));
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(keys);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        return a;
    };
    mnuNew = item("mnuNew", "&New", QKeySequence(Qt::CTRL | Qt::Key_Insert), "list-add");
    mnuEdit = item("mnuEdit", "&Edit", QKeySequence(Qt::CTRL | Qt::Key_E), "document-edit");
    mnuDelete = item("mnuDelete", "&Delete", QKeySequence(Qt::CTRL | Qt::Key_Delete), "list-remove");
    PopupMenu1->addSeparator();
    mnuNewAccount = item("mnuNewAccount", "New Account", QKeySequence(), "document-new");
    mnuNewAccount->setVisible(false);
    popDefault = item("popDefault", "Set as Default", QKeySequence(Qt::CTRL | Qt::Key_F), "starred-symbolic");
    popDefault->setVisible(false);
    mnuEditQtyWH = item("mnuEditQtyWH", "Edit Qty/WH", QKeySequence(Qt::CTRL | Qt::Key_W), "view-list-details");
    mnuEditQtyWH->setVisible(false);
    connect(PopupMenu1, &QMenu::aboutToShow, this, [this] { PopupMenu1Popup(); });
    // the account grids are windows of their own: a new row, its editor, its delete
    const auto accountGrid = [this]() -> TfrmGLAccDummy* {
        QWidget* focused = QApplication::focusWidget();
        for (TfrmGLAccDummy* a : {frmCashBank, frmChartOfAccount})
            if (a && focused && a->isVisible() && (focused == a || a->isAncestorOf(focused)))
                return a;
        return nullptr;
    };
    connect(mnuNew, &QAction::triggered, this, [this, accountGrid] {
        if (TfrmGLAccDummy* a = accountGrid())
            RunGuarded([a] { a->AddRow(); });
        else if (TDBGrid* g = FocusedGrid())
            RunGuarded([this, g] { AddClick(g); });
    });
    connect(mnuEdit, &QAction::triggered, this, [this, accountGrid] {
        if (TfrmGLAccDummy* a = accountGrid()) {
            // In the advanced setup the chart is edited through the page's own Edit button, so the
            // menu and the button do the same. In the cash and bank window, and in the basic
            // setup, the current cell is opened for typing, provided there is one.
            if (a == frmChartOfAccount && !BasicMode())
                btnEditCOA->click();
            else if (a->gridAccounts->currentIndex().isValid())
                a->gridAccounts->edit(a->gridAccounts->currentIndex());
        } else if (TDBGrid* g = FocusedGrid()) {
            RunGuarded([this, g] { EditClick(g); });
        }
    });
    connect(mnuDelete, &QAction::triggered, this, [this, accountGrid] {
        if (TfrmGLAccDummy* a = accountGrid()) {
            if (!a->Grid()->Rows().empty())
                RunGuarded([a] { a->DeleteRow(); });
        } else if (TDBGrid* g = FocusedGrid()) {
            RunGuarded([this, g] { DeleteClick(g); });
        }
    });
    connect(popDefault, &QAction::triggered, this, [this] { RunGuarded([this] { popDefaultClick(); }); });
    connect(mnuEditQtyWH, &QAction::triggered, this, [this] {
        if (FocusedGrid() == grdItem)
            RunGuarded([this] { ShowItemOBForm(); });
    });
}

// Appends a page and its tab, so that the page stack and the tab bar keep the same index for the
// same page; SetPageTabs and the tab click count on that. Pages must therefore be created strictly
// in index order. The layout is always a QVBoxLayout, which BuildPages relies on when it casts it.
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
    // The tab's own short caption, which may differ from the heading the page shows; a hidden
    // label of the page holds it, so that the window's language file translates it.
    static const char* const TabCaptions[PageCount] = {
        "Welcome", "Setup", "Currency", "Company Information", "Company Tax Information", "Cash/Bank Information",
        "Chart of Account", "Currency Def Acc", "Other List", "Cust Type && Shipment", "Customer", "Vendor", "Expenses",
        "Project && Department", "Warehouse", "Item Def Account", "Production Default Account", "Cost Method", "Item",
        "Services", "Fiscal FA", "FA Type", "Fixed Asset", "Trial Balance", "Preferences", "Congratulation"};
    auto* tab = new QLabel(QString::fromLatin1(TabCaptions[index]), page);
    tab->setObjectName(QStringLiteral("lblTab_") + QString::fromLatin1(name));
    tab->setVisible(false);
    const int at = PageControl1->addWidget(page);
    // The assertion guards the creation order in debug builds only. In a release build a page made
    // out of turn would silently take the index, tab and navigation step of another.
    Q_ASSERT(at == index);
    (void)at;
    tabPages->addTab(tab->text());
    return page;
}

// Makes a grid with its columns, its pop-up menu and its Enter key handling. A width of 0 keeps
// the column's own width and a null title keeps its own caption. The grid joins the parent's
// layout only if the parent has one; otherwise the caller has to place it.
TNvDBGrid* TfrmQuickSetup::NewGrid(QWidget* parent, const char* name, TDataSource* source,
                                   const QList<std::tuple<const char*, const char*, int>>& columns)
{
    auto* grid = new TNvDBGrid(parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->SetDataSource(source);
    for (const auto& [field, title, width] : columns) {
        TColumn* c = grid->Columns().Add();
        c->SetFieldName(QString::fromLatin1(field));
        // The width first: a title wider than it widens the column.
        if (width > 0)
            c->SetWidth(width);
        if (title)
            c->Title().SetCaption(QString::fromLatin1(title));
    }
    // The modules ask before a stored row is deleted, naming it: the grid does not ask as well.
    grid->SetOptions(grid->Options() & ~dgConfirmDelete);
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid, &QWidget::customContextMenuRequested, this, [this, grid](const QPoint& at) {
        // The grid takes the focus before the menu opens, because both PopupMenu1Popup and the
        // commands find their grid through the focus. Without this, a right click would act on the
        // grid used before.
        grid->setFocus();
        PopupMenu1->popup(grid->viewport()->mapToGlobal(at));
    });
    HookGridEnter(grid);
    if (parent->layout())
        parent->layout()->addWidget(grid);
    return grid;
}

QPushButton* TfrmQuickSetup::NewButton(QWidget* parent, const char* name, const char* caption, const char* icon)
{
    auto* b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    if (icon)
        b->setIcon(QIcon::fromTheme(QString::fromLatin1(icon)));
    b->setAutoDefault(false);
    return b;
}

// Moves a label that is already laid out into a row with a warning sign. It works only when the
// parent has a box layout and otherwise leaves the label as it was. The row is named "pnl" plus
// the label's name, and SetBasicMode hides the row by that name, sign included.
void TfrmQuickSetup::PutWarningImage(QLabel* text)
{
    QWidget* parent = text->parentWidget();
    auto* box = parent ? qobject_cast<QBoxLayout*>(parent->layout()) : nullptr;
    if (!box)
        return;
    // The place is read before the label is taken out of the layout, so that the row can go
    // exactly there: a label at position 2 is removed and its row inserted at 2. A label the
    // layout does not hold directly gives -1, and the row is appended.
    const int at = box->indexOf(text);
    // the text and its warning sign stand in a row of their own, the sign five pixels before the text
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("pnl") + text->objectName());
    auto* l = new QHBoxLayout(row);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(5);
    auto* image = new QLabel(row);
    image->setObjectName(QStringLiteral("img") + text->objectName());
    QIcon sign = QIcon::fromTheme(QStringLiteral("dialog-warning"));
    if (sign.isNull())
        sign = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    image->setPixmap(sign.pixmap(16, 16));
    image->setFixedSize(16, 16);
    box->removeWidget(text);
    text->setParent(row);
    l->addWidget(image, 0, Qt::AlignTop);
    l->addWidget(text, 1);
    box->insertWidget(at < 0 ? box->count() : at, row);
}

// Builds the add, edit and delete buttons of one grid. The grid is bound to the buttons here, so
// they act on it wherever the focus is, unlike the menu commands. The row's name, "pnlButtons_"
// plus the grid's name, is the one SetBasicMode searches for, so renaming a grid affects both
// places.
QWidget* TfrmQuickSetup::NewListButtons(QWidget* parent, TDBGrid* grid, const char* add, const char* edit, const char* del)
{
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("pnlButtons_") + grid->objectName());
    auto* l = new QHBoxLayout(row);
    l->setContentsMargins(0, 0, 0, 0);
    const auto make = [&](const char* name, const char* caption, const char* icon, void (TfrmQuickSetup::*command)(TDBGrid*)) {
        QPushButton* b = NewButton(row, name, caption, icon);
        l->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, grid, command] { RunGuarded([this, grid, command] { (this->*command)(grid); }); });
        return b;
    };
    // the captions of each grid's buttons keep their accelerators apart on a page of two grids
    const bool second = grid == grdTaxes || grid == grdShipment || grid == grdItemCategory || grid == GridDepts;
    make(add, second ? "A&dd" : "&Add", "list-add", &TfrmQuickSetup::AddClick);
    make(edit, second ? "Ed&it" : "&Edit", "document-edit", &TfrmQuickSetup::EditClick);
    make(del, second ? "Dele&te" : "De&lete", "list-remove", &TfrmQuickSetup::DeleteClick);
    l->addStretch(1);
    // the caller places the row (above its grid)
    return row;
}

// Makes Enter walk through a row by replacing the key: Tab before the last visible column, Down on
// it. With columns 0, 2 and 3 visible, Enter on 2 goes to 3, and Enter on 3 goes to the next row
// and back to column 0. Ctrl+Enter is left as it is.
void TfrmQuickSetup::HookGridEnter(TDBGrid* grid)
{
    grid->OnKeyDown = [this, grid](TDBGrid*, int& key, TShiftState shift) {
        if ((key != Qt::Key_Return && key != Qt::Key_Enter) || (shift & Qt::ControlModifier))
            return;
        int last = -1;
        int first = -1;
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
        // The jump to the first column has to wait until the grid has handled the Down key, hence
        // the timer. If saving the row led to a call of SelectColumn in the meantime, the counter
        // has moved on, and the column chosen there is kept. A grid without visible columns gives
        // first = -1, which becomes 0.
        const int requests = FColumnRequests;
        QTimer::singleShot(0, grid, [this, grid, first, requests] {
            if (FColumnRequests == requests)
                grid->SetSelectedIndex(std::max(0, first));
        });
    };
}

// Builds the first two pages here and leaves the others to the builders called at the end. Those
// builders must run in page order, since NewPage gives each page the next index.
void TfrmQuickSetup::BuildPages()
{
    // Welcome
    QWidget* p = NewPage(tsWelcome, "tsWelcome", QStringLiteral("Welcome to KESTROVA Quick Setup"));
    auto* l = static_cast<QVBoxLayout*>(p->layout());
    // Adds a word-wrapped text to the parent's layout, so the parent must already have one. The
    // object name matters: SetBasicMode shows and hides the hints of the pages by name.
    const auto text = [](QWidget* parent, const char* name, const char* caption) {
        auto* t = new QLabel(QString::fromLatin1(caption), parent);
        t->setObjectName(QString::fromLatin1(name));
        t->setWordWrap(true);
        parent->layout()->addWidget(t);
        return t;
    };
    text(p, "lblDesigned", "We have designed this Quick Setup form to help you set up new company");
    PutWarningImage(
        text(p, "lblReturn", "You can return to this menu anytime from Main Menu option, select Setup, then choose Quick Setup"));
    text(p, "lblLanguageEn", "Which language do you prefer ?");
    text(p, "lblLanguageId", "Bahasa apa yang anda kehendaki ?");
    rbIndonesia = new QRadioButton(QStringLiteral("Indonesia"), p);
    rbIndonesia->setObjectName(QStringLiteral("rbIndonesia"));
    rbEnglish = new QRadioButton(QStringLiteral("English"), p);
    rbEnglish->setObjectName(QStringLiteral("rbEnglish"));
    l->addWidget(rbIndonesia, 0, Qt::AlignLeft);
    l->addWidget(rbEnglish, 0, Qt::AlignLeft);
    l->addStretch(1);
    connect(rbIndonesia, &QRadioButton::clicked, this, [this] { AfterLanguageChange(false, false); });
    connect(rbEnglish, &QRadioButton::clicked, this, [this] { AfterLanguageChange(true, false); });
    for (QRadioButton* rb : {rbIndonesia, rbEnglish})
        rb->installEventFilter(this);

    // Setup choice
    p = NewPage(tsSetupOption, "tsSetupOption", QStringLiteral("Setup"));
    text(p, "lblWhatSetup", "What setup do you like ?");
    rbBasic = new QRadioButton(QStringLiteral("&Basic Setup  ( Recommended )"), p);
    rbBasic->setObjectName(QStringLiteral("rbBasic"));
    rbBasic->setChecked(true);
    static_cast<QVBoxLayout*>(p->layout())->addWidget(rbBasic, 0, Qt::AlignLeft);
    QLabel* basicNote = text(p, "lblBasiSetup", "This option will guide you to fill essential information that KESTROVA need, so "
                                                "then you can start using KESTROVA right away");
    rbAdvance = new QRadioButton(QStringLiteral("Ad&vance Setup"), p);
    rbAdvance->setObjectName(QStringLiteral("rbAdvance"));
    static_cast<QVBoxLayout*>(p->layout())->addWidget(rbAdvance, 0, Qt::AlignLeft);
    QLabel* advanceNote = text(p, "lblAdvanceSetup", "If you have good knowledge about KESTROVA and you want to input more detailed "
                                                     "financial information of your company into KESTROVA, please choose this option.");
    // a click on a description checks its button
    basicNote->installEventFilter(this);
    advanceNote->installEventFilter(this);
    text(p, "lblPrepare", "We recommend you to prepare these data :");
    memoPrepare = new QPlainTextEdit(p);
    memoPrepare->setObjectName(QStringLiteral("memoPrepare"));
    memoPrepare->setReadOnly(true);
    // The list arrives with carriage returns between its lines; they are turned into line feeds
    // before the box receives the text.
    memoPrepare->setPlainText(PREPARE_LIST.Text().replace(QLatin1Char('\r'), QLatin1Char('\n')));
    memoPrepare->setFocusPolicy(Qt::NoFocus);
    p->layout()->addWidget(memoPrepare);
    for (QRadioButton* rb : {rbBasic, rbAdvance}) {
        // Both buttons share one handler that reads rbBasic alone, so whichever is clicked the
        // mode follows the state of that one button.
        connect(rb, &QRadioButton::clicked, this, [this] { SetBasicMode(rbBasic->isChecked()); });
        rb->installEventFilter(this);
    }

    // in the order of the pages
    BuildCompanyPages();
    BuildAccountPages();
    BuildListPages();
    BuildDefaultAccountPages();
    BuildItemAssetPages();
    BuildClosingPages();
    PageControl1->setCurrentIndex(tsWelcome);
}

// ---- life

void TfrmQuickSetup::FormCreate(QObject* sender)
{
    FQS = new TdmQS(nullptr, FDatabase, Handle(), FUserID);
    FQS->ConnectDatabase();
    FQS->BasicMode = true;
    FQS->OnSetDefaultCurrency = [this](QObject*, bool isSet) { EnableGroupButtons(isSet); };
    FQS->OnConfirmDelete = [this](const QString& text, bool& cancel) { ConfirmDelete(text, cancel); };
    // Shows the two totals with thousands separators and at most two decimals, none when they are
    // zero: 1234.5 reads 1,234.5 and 1000 reads 1,000.
    FQS->OnSetCredit = [this](QObject*, Currency debit, Currency credit) {
        lblCredit->setText(Format(TB_TOTALS.Text(), {FormatFloat(QStringLiteral("#,##0.##"), debit.ToDouble()),
                                                     FormatFloat(QStringLiteral("#,##0.##"), credit.ToDouble())}));
    };
    FQS->OnRefreshOBE = [this](QObject*) { ReloadEquityAccountBoxes(); };
    FQS->OnShowConflicts = [](QObject*, const QString& file) { QDesktopServices::openUrl(QUrl::fromLocalFile(file)); };
    FCurrentCurrency.clear();
    FQS->OpenCompany();
    BindCompany();
    FQS->OpenBaseCurrencies(true);
    FBaseCurrencySource->SetDataSet(FQS->qryCurrency());
    FCurrDefSource->SetDataSet(FQS->qryCurrency());
    FBalSheetSource->SetDataSet(FQS->qryGLAccount());
    FQS->CreatePreferences();
    LoadDefaultAccountBoxes();
    FRegrouping = false;
    FFinished = false;
    TAnchestorForm::FormCreate(sender);
    // This comes last because SetBasicMode also passes the mode to the company module, which
    // exists only after OpenCompany, and rearranges panels that the constructor has built.
    SetBasicMode(true);
}

// Runs its own part once. FShowing stays set, so when the window is shown again after being hidden
// the clerk stays on the page reached instead of going back to the welcome page.
void TfrmQuickSetup::FormShow(QObject* sender)
{
    TAnchestorForm::FormShow(sender);
    if (FShowing)
        return;
    FShowing = true;
    PageControl1->setCurrentIndex(tsWelcome);
    // IsDefaultCurrencyExist answers -1 when the company has no default currency. Until it has
    // one, only the currency group can be entered by its button, which matches the refusal in
    // CheckBeforePageChange.
    EnableGroupButtons(IsDefaultCurrencyExist(FQS->IBSQL()) != -1);
    QRadioButton* language = ReadLanguageSetting() == 1 ? rbIndonesia : rbEnglish;
    language->setChecked(true);
    PageChanged();
    // Opened from the menu into the main window's area, the wizard would leave the keyboard
    // where the closed menu had it (the hidden navigation): the language takes it, so that the
    // arrows choose and the buttons' access keys reach the wizard.
    QTimer::singleShot(0, this, [this, language] {
        if (isVisible() && !isAncestorOf(QApplication::focusWidget()))
            language->setFocus(Qt::OtherFocusReason);
    });
}

void TfrmQuickSetup::FormCloseQuery(QObject* sender, bool& canClose)
{
    SetPageName(QString());
    TAnchestorForm::FormCloseQuery(sender, canClose);
}

// Settles the work that is still open before the window goes: yes commits, no rolls back, and
// cancel keeps the window and its data. Only what was done since the last commit is at stake,
// because every checked page change has already committed. After a successful finish the question
// is left out.
void TfrmQuickSetup::FormClose(QObject* sender, TCloseAction& action)
{
    action = caFree;
    if (!FFinished && FQS) {
        try {
            try {
                // The typed rows are posted first so that a yes includes them. A failure here does
                // not stop the closing; the clerk is still asked about whatever is in the
                // transaction.
                SaveWizardData(false);
            } catch (const EAbort&) {
                // the refused row stays as typed for the question below
            } catch (const Exception&) {
            }
            if (FQS->TransMaster()->InTransaction()) {
                switch (MessageDlg(SAVE_ASK.Text(), TMsgDlgType::mtConfirmation, mbYesNoCancel)) {
                case mrYes: FQS->TransMaster()->Commit(); break;
                case mrNo: FQS->TransMaster()->Rollback(); break;
                // Cancel leaves the method at once, so the main window is not told that the wizard
                // closed and the inherited handler does not run.
                default: action = caNone; return;
                }
            }
        } catch (...) {
            if (FQS->TransMaster()->InTransaction())
                FQS->TransMaster()->Rollback();
        }
    }
    PostMessage(MainWindowHandle(), WM_NV_QUICKSETUPCLOSED, 0, 1);
    TAnchestorForm::FormClose(sender, action);
    // Set again because the inherited handler receives the action by reference and may have
    // changed it; past this point the form is to be freed.
    action = caFree;
}

void TfrmQuickSetup::FormKeyUp(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    // a person's opening balance needs a name: the button follows the name as it is typed
    QWidget* focused = QApplication::focusWidget();
    for (auto [grid, button] : {std::pair{grdCustomer, btnSplitCust}, std::pair{grdVendors, btnSplitVend}})
        if (grid && button && grid->EditorMode() && focused == grid->InplaceEditor() && grid->SelectedField() &&
            grid->SelectedField()->FieldName() == QLatin1String("Name"))
            button->setEnabled(!grid->InplaceEditor()->text().trimmed().isEmpty());
    TAnchestorForm::FormKeyUp(sender, key, shift);
}

// Sorts out who owns the key, in this order: Enter in a grid and every key in an account window
// return before the inherited handler sees them. What remains goes to the inherited handler, and
// only an Enter it has left in place moves the focus on.
void TfrmQuickSetup::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    QWidget* focused = QApplication::focusWidget();
    // Enter in a grid belongs to the grid (its own next-cell move)
    for (TDBGrid* g : {static_cast<TDBGrid*>(grdCurrency), static_cast<TDBGrid*>(grdCustomer),
                       static_cast<TDBGrid*>(grdVendors), static_cast<TDBGrid*>(grdItem), static_cast<TDBGrid*>(grdTerms),
                       static_cast<TDBGrid*>(grdTaxes), static_cast<TDBGrid*>(grdCustType),
                       static_cast<TDBGrid*>(grdShipment), static_cast<TDBGrid*>(GridDepts), static_cast<TDBGrid*>(grdProject),
                       static_cast<TDBGrid*>(grdWarehouse), static_cast<TDBGrid*>(grdItemCategory),
                       static_cast<TDBGrid*>(grdFiscalFA), static_cast<TDBGrid*>(grdFAType),
                       static_cast<TDBGrid*>(grdFixedAsset), static_cast<TDBGrid*>(grdBalSheet)})
        if (g && focused && (focused == g || g->isAncestorOf(focused)) && (key == Qt::Key_Return || key == Qt::Key_Enter))
            return;
    // the account grids are windows of their own that take their keys themselves
    for (TfrmGLAccDummy* a : {frmCashBank, frmChartOfAccount})
        if (a && focused && (focused == a || a->isAncestorOf(focused)))
            return;
    TAnchestorForm::FormKeyDown(sender, key, shift);
    // Enter in a box moves on to the next one, as Tab does (a list that is dropped down keeps it)
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !(shift & Qt::ControlModifier) && focused &&
        !qobject_cast<QAbstractButton*>(focused) && !qobject_cast<QPlainTextEdit*>(focused)) {
        auto* combo = qobject_cast<QComboBox*>(focused);
        if (combo && combo->view() && combo->view()->isVisible())
            return;
        // Clearing the key marks it as handled, so that the control left behind does not act on
        // the same Enter.
        key = 0;
        SelectNextControl(this, true);
    }
}

// Receives the answers that cards, account searches and imports post back, after the inherited
// handler. For most of them the id of the new record comes in LParam; an account number is text
// and comes through FNewAccountBuffer. Each reply runs guarded, as there is no caller here that
// could deal with an exception.
void TfrmQuickSetup::WndProc(const TMessageEvent& message)
{
    TAnchestorForm::WndProc(message);
    const int id = int(message.LParam);
    switch (message.Msg) {
    case WM_NEWACCOUNT: {
        const QString account = QString(FNewAccountBuffer).remove(QChar(0)).left(30).trimmed();
        // The number has been copied, so the buffer is emptied before the reply runs. A later
        // message then cannot pick up the same account again, even if this reply fails.
        FNewAccountBuffer.fill(QChar(0), 30);
        RunGuarded([this, account] { NewAccountReply(account); });
        break;
    }
    case WM_NEWACCOUNT_TAX: {
        // the account search of the tax grid: only the tax grid takes it; elsewhere the number waits
        QWidget* focused = QApplication::focusWidget();
        const QString account = QString(FNewAccountBuffer).remove(QChar(0)).left(30).trimmed();
        if (!focused || !grdTaxes || (focused != grdTaxes && !grdTaxes->isAncestorOf(focused)) || account.isEmpty())
            break;
        FNewAccountBuffer.fill(QChar(0), 30);
        RunGuarded([this, account] { NewTaxAccountReply(account); });
        break;
    }
    case WM_NEWCURRENCY: RunGuarded([this, id] { NewCurrencyReply(id); }); break;
    case WM_NEWTAX: RunGuarded([this, id] { NewTaxReply(id); }); break;
    case WM_NEWCUSTTYPE: RunGuarded([this, id] { NewCustomerTypeReply(id); }); break;
    case WM_NEWTERM: RunGuarded([this, id] { NewTermReply(id); }); break;
    case WM_NEWWAREHOUSE: RunGuarded([this, id] { NewWarehouseReply(id); }); break;
    case WM_NEWFISCALTYPE: RunGuarded([this, id] { NewFiscalTypeReply(id); }); break;
    case WM_NEWASSETTYPE: RunGuarded([this, id] { NewAssetTypeReply(id); }); break;
    case WM_NEWDEPARTMENT: RunGuarded([this, id] { NewDepartmentReply(id); }); break;
    case WM_NEXTPAGE:
        // The message may arrive while the window is already closing, and a page change would then
        // save and check data that is about to go.
        if (!Closing())
            btnNextClick();
        break;
    case WM_IMPORTED:
        // Opens again the project, department and category lists that are held but found closed
        // after an import. Lists never opened stay that way, and lists still open are not touched.
        RunGuarded([this] {
            if (FQS->dmProject() && !FQS->dmProject()->DataSet()->Active())
                FQS->dmProject()->ConnectDatabase();
            if (FQS->dmDepartment() && !FQS->dmDepartment()->DataSet()->Active())
                FQS->dmDepartment()->ConnectDatabase();
            if (FQS->dmItemCategory() && !FQS->dmItemCategory()->DataSet()->Active())
                FQS->dmItemCategory()->OpenData();
        });
        break;
    case TdmQS::WM_CURRENCYCHANGED: RunGuarded([this] { FQS->RefreshCurrencies(); }); break;
    default: break;
    }
}

// ---- setup mode and navigation

void TfrmQuickSetup::SetBasicMode(bool basic)
{
    if (FQS) {
        FQS->BasicMode = basic;
        if (FQS->dmCompany())
            FQS->dmCompany()->QS_BasicMode = basic;
    }
    pnlStartDate->setVisible(!basic);
    // the currencies go with the company page in the basic setup
    QWidget* currencyHome = basic ? Page(tsCurrency2) : Page(tsCurrency);
    if (pnlCurrency->parentWidget() != currencyHome) {
        pnlCurrency->setParent(currencyHome);
        currencyHome->layout()->addWidget(pnlCurrency);
        // Qt hides a widget when it is given a new parent, so the panel has to be shown again. The
        // tax panel below needs no such call, since its visibility is set right after the move.
        pnlCurrency->show();
    }
    QWidget* taxHome = basic ? Page(tsCurrency2) : Page(tsCurrency3);
    if (pnlTax->parentWidget() != taxHome) {
        pnlTax->setParent(taxHome);
        taxHome->layout()->addWidget(pnlTax);
    }
    pnlTax->setVisible(!basic);
    // The hints with a warning sign are listed twice, as label and as the "pnl" row around it,
    // because hiding the label alone would leave the sign standing. Names that find no widget are
    // passed over.
    for (const char* name : {"lblEnterCurrencies", "lblCurrencyHint", "lblFillCompany", "lblCustomerHint", "lblVendorHint",
                             "lblItemHint", "lblServicesHint", "lblCustomerOBNote", "lblVendorOBNote", "pnllblCurrencyHint",
                             "pnllblItemHint", "pnllblServicesHint", "pnllblCustomerOBNote", "pnllblVendorOBNote"})
        if (QWidget* w = findChild<QWidget*>(QString::fromLatin1(name)))
            w->setVisible(basic);
    if (QWidget* w = findChild<QWidget*>(QStringLiteral("pnlTextCompany")))
        w->setVisible(!basic);
    for (QPushButton* b : {btnCurrAdd, btnEditCurr, btnCurrEdit, btnAddCOA, btnEditCOA, btnDelCOA})
        b->setVisible(!basic);
    for (const char* name : {"pnlButtons_grdCustomer", "pnlButtons_grdVendors", "pnlButtons_grdItem"})
        if (QWidget* w = findChild<QWidget*>(QString::fromLatin1(name)))
            w->setVisible(!basic);
    btnSplitCust->setVisible(basic);
    btnSplitVend->setVisible(basic);
    // group buttons: captions and pages by setup
    btnTabCompany->setText(basic ? GROUP_CASHBANK.Text() : GROUP_ACCOUNTS.Text());
    btnTabCompany->setProperty("Tag", basic ? int(tsCOABasic) : int(tsCompany2));
    btnTabCurrency->setProperty("Tag", basic ? int(tsCurrency2) : int(tsCurrency));
    btnTabPersons->setProperty("Tag", basic ? int(tsCustomer) : int(tsPersonData));
    BtnTabExpenses->setText(basic ? GROUP_EXPENSES.Text() : GROUP_PROJECTS.Text());
    btnTabItem->setText(basic ? GROUP_ITEMS.Text() : GROUP_INVENTORY.Text());
    btnTabItem->setProperty("Tag", basic ? int(tsCostMethod) : int(tsWarehouse));
    btnTabFixedAsset->setVisible(!basic);
    btnTabBalSheet->setVisible(!basic);
    UpdateNavigationButtons();
}

void TfrmQuickSetup::EnableGroupButtons(bool enabled)
{
    for (QToolButton* b : FGroupButtons)
        if (b != btnTabCurrency)
            b->setEnabled(enabled);
}

// Sets the buttons for the page on show. The quit button takes its caption from the state btnNext
// has just been given, so that line must stay after it; btnQuitClick later reads the caption to
// choose between finishing and closing.
void TfrmQuickSetup::UpdateNavigationButtons()
{
    const int page = ActivePage();
    const bool advanced = !BasicMode();
    btnFirst->setVisible(advanced && page > tsSetupOption);
    btnLast->setVisible(advanced && page > tsSetupOption);
    bntPrior->setEnabled(page != tsWelcome);
    btnNext->setEnabled(page != tsCongratulation);
    btnLast->setEnabled(page != tsCongratulation);
    btnQuit->setText(btnNext->isEnabled() ? QUIT.Text() : FINISH.Text());
}

// Undoes the blocking that Next and Previous put on the four buttons while they work. It sets only
// whether they can be used; their visibility and the caption of the quit button belong to
// UpdateNavigationButtons.
void TfrmQuickSetup::EnableNavigation()
{
    const int page = ActivePage();
    bntPrior->setEnabled(page != tsWelcome);
    btnNext->setEnabled(page != tsCongratulation);
    btnLast->setEnabled(page != tsCongratulation);
    btnFirst->setEnabled(true);
}

// Presses the button of the page's group and releases the others. The welcome, setup choice and
// closing pages belong to no group, so every button comes up, and SetPageTabs then finds no tab to
// show.
void TfrmQuickSetup::PressGroupButtonOfPage(int index)
{
    QToolButton* down = nullptr;
    if (index >= tsCurrency && index <= tsCurrency3)
        down = btnTabCurrency;
    else if (index >= tsCOABasic && index <= tsCompany3)
        down = btnTabCompany;
    else if (index >= tsPersonData && index <= tsVendor)
        down = btnTabPersons;
    else if (index == tsProject)
        down = BtnTabExpenses;
    else if (index >= tsWarehouse && index <= tsItemServices)
        down = btnTabItem;
    else if (index >= tsFiscalFA && index <= tsFixedAsset)
        down = btnTabFixedAsset;
    else if (index >= tsBalSheet && index <= tsAccountBal)
        down = btnTabBalSheet;
    for (QToolButton* b : FGroupButtons)
        b->setChecked(b == down);
}

// Shows the tabs of the group whose button is down, less those the current setup does not use. It
// reads the buttons and not the page, so PressGroupButtonOfPage must have run for the page first.
void TfrmQuickSetup::SetPageTabs()
{
    const bool basic = BasicMode();
    const auto down = [](QToolButton* b) { return b->isChecked(); };
    std::array<bool, PageCount> visible{};
    visible[tsCurrency] = down(btnTabCurrency) && !basic;
    visible[tsCurrency3] = down(btnTabCurrency) && !basic;
    visible[tsCurrency2] = down(btnTabCurrency);
    visible[tsCOABasic] = down(btnTabCompany) && basic;
    visible[tsCompany2] = visible[tsCompany3] = visible[tsCurrencyDefAcc] = down(btnTabCompany) && !basic;
    visible[tsPersonData] = down(btnTabPersons) && !basic;
    visible[tsCustomer] = visible[tsVendor] = down(btnTabPersons);
    visible[tsWarehouse] = visible[tsItemDefAcc] = down(btnTabItem) && !basic;
    visible[tsCostMethod] = visible[tsItem] = down(btnTabItem);
    visible[tsItemServices] = down(btnTabItem) && basic;
    visible[tsFiscalFA] = visible[tsFAtype] = visible[tsFixedAsset] = down(btnTabFixedAsset) && !basic;
    visible[tsBalSheet] = visible[tsAccountBal] = down(btnTabBalSheet) && !basic;
    FRegrouping = true;
    for (int i = 0; i < PageCount; ++i) {
        // A tab reads as its page's tab caption, in the language the caption was given.
        if (const QWidget* page = PageControl1->widget(i))
            if (const auto* caption = page->findChild<QLabel*>(QStringLiteral("lblTab_") + page->objectName(),
                                                              Qt::FindDirectChildrenOnly))
                tabPages->setTabText(i, caption->text());
        tabPages->setTabVisible(i, visible[size_t(i)]);
    }
    // Hiding the current tab makes the tab bar choose another one, so the current tab is set only
    // after all the visibilities are final.
    tabPages->setCurrentIndex(ActivePage());
    FRegrouping = false;
    bool any = false;
    for (bool v : visible)
        any = any || v;
    tabPages->setVisible(any);
}

void TfrmQuickSetup::ShowPage(int index)
{
    PageControl1->setCurrentIndex(index);
}

// Moves on one page. The four buttons are blocked during the work, so that a second click cannot
// start another move, and are freed again after the guarded block, also when the page is refused.
// Leaving the setup choice in the basic setup first creates the standard data; if the clerk
// declines, the page stays.
void TfrmQuickSetup::btnNextClick()
{
    for (QPushButton* b : {btnFirst, bntPrior, btnNext, btnLast})
        b->setEnabled(false);
    RunGuarded([this] {
        const int page = ActivePage();
        if (page == tsSetupOption && !rbBasic->isChecked() && !rbAdvance->isChecked())
            throw Exception(CHOOSE_SETUP.Text());
        if (FQS)
            FQS->PostPendingEdits();
        if (page == tsCongratulation)
            return;
        if (page == tsSetupOption && BasicMode() && !PrepareBasicData())
            return;
        // The check is given the neighbouring index, before the pages of the other setup are
        // skipped. In the basic setup, leaving tsCOABasic therefore checks tsCompany2, the first
        // index for which the equity accounts are required, although the page shown next is
        // tsCustomer.
        CheckBeforePageChange(page + 1);
        const bool basic = BasicMode();
        int next = page + 1;
        // The skips build on each other, so their order matters. In the basic setup, Next from the
        // vendors gives tsExpense; one skip makes it tsProject, the next tsWarehouse, and the skip
        // of three lands on tsCostMethod. Put the warehouse line ahead of the other two and the
        // walk would stop at tsWarehouse.
        const auto skip = [&next](bool when, int count) {
            if (when)
                next += count;
        };
        skip(next == tsDefProduction, 1);
        skip(next == tsExpense, 1);
        skip(next == tsProject, 1);
        skip(basic && next == tsCurrency, 1);
        skip(basic && next == tsCurrency3, 1);
        skip(!basic && next == tsCOABasic, 1);
        skip(basic && next == tsCompany2, 3);
        skip(basic && next == tsPersonData, 1);
        skip(basic && next == tsProject, 4);
        skip(basic && next == tsWarehouse, 3);
        skip(basic && next == tsFiscalFA, 5);
        skip(!basic && next == tsItemServices, 1);
        ShowPage(std::min(next, int(tsCongratulation)));
        PageChanged();
    });
    EnableNavigation();
}

// The mirror of Next, with its own skips, which have to lead back over the same pages. Moving back
// saves and checks as well, because the page being left may hold typed data.
void TfrmQuickSetup::bntPriorClick()
{
    for (QPushButton* b : {btnFirst, bntPrior, btnNext, btnLast})
        b->setEnabled(false);
    RunGuarded([this] {
        if (FQS)
            FQS->PostPendingEdits();
        const int page = ActivePage();
        if (page == tsWelcome)
            return;
        const bool basic = BasicMode();
        CheckBeforePageChange(page - 1);
        int prior = page - 1;
        // These steps also build on each other. In the basic setup, going back from tsCostMethod
        // gives tsDefProduction, one back is tsItemDefAcc, and four more reach tsVendor. From the
        // closing page, tsAccountBal less five is tsItemServices.
        const auto back = [&prior](bool when, int count) {
            if (when)
                prior -= count;
        };
        back(prior == tsDefProduction, 1);
        back(prior == tsProject, 1);
        back(basic && prior == tsCurrency, 1);
        back(basic && prior == tsCurrency3, 1);
        back(!basic && prior == tsCOABasic, 1);
        back(basic && prior == tsCompany3, 3);
        back(basic && prior == tsPersonData, 4);
        back(prior == tsExpense, 1);
        back(basic && prior == tsItemDefAcc, 4);
        back(basic && prior == tsDefProduction, 5);
        back(basic && prior == tsItemDefAcc, 3);
        back(basic && prior == tsAccountBal, 5);
        back(!basic && prior == tsItemServices, 1);
        prior = std::max(prior, int(tsWelcome));
        ShowPage(prior);
        PageChanged();
    });
    EnableNavigation();
}

// Returns to the welcome page. PageChanged makes no check for the first two pages, so nothing is
// committed by this jump; the rows being typed are only posted.
void TfrmQuickSetup::btnFirstClick()
{
    RunGuarded([this] {
        FQS->PostPendingEdits();
        ShowPage(tsWelcome);
        PageChanged();
    });
}

// Jumps to the closing page without a check of its own; PageChanged makes it. Of the required data
// only the equity accounts are asked for there, as the ranges for the default currency and the
// company information end at tsFixedAsset. A balanced trial balance is demanded only on finishing.
void TfrmQuickSetup::btnLastClick()
{
    RunGuarded([this] {
        FQS->PostPendingEdits();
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

// Posts everything, compares the totals and commits only if they agree. The posting must come
// first, or the balance would miss the row still being typed. FFinished is set only after the
// commit, so a refused finish leaves the window open and a later close still asks about the work.
void TfrmQuickSetup::btnFinishClick()
{
    const bool ok = RunGuarded([this] {
        SaveWizardData(false);
        Currency debit, credit;
        if (!FQS->TrialBalanceBalanced(debit, credit))
            throw Exception(Format(NOT_BALANCED.Text(), {FormatFloat(QStringLiteral("#,##0.##"), debit.ToDouble()),
                                                         FormatFloat(QStringLiteral("#,##0.##"), credit.ToDouble())}));
        SaveWizardData(true);
    });
    if (!ok)
        return;
    FFinished = true;
    Close();
}

// Goes to the first page of a group. The buttons toggle, so one that is up after the click was
// down before: its group is already open, and the button is only pressed again.
void TfrmQuickSetup::GroupButtonClick(QToolButton* button)
{
    if (button == btnTabItem)
        button->setProperty("Tag", BasicMode() ? int(tsCostMethod) : int(tsWarehouse));
    const int target = button->property("Tag").toInt();
    if (!button->isChecked()) {
        PressGroupButtonOfPage(ActivePage());
        return;
    }
    FQS->OpenBaseCurrencies(true);
    try {
        CheckBeforePageChange(target);
    } catch (...) {
        // CheckBeforePageChange may itself have moved to the page where data is missing. The
        // buttons are therefore set from the page now active, not from the one that was active at
        // the click.
        PressGroupButtonOfPage(ActivePage());
        throw;
    }
    ShowPage(target);
    PageChanged();
}

// Decides whether the page may be entered. It posts what was typed, tests what the page depends on
// and commits when all is there; otherwise it shows the page where the missing data is entered and
// throws. On success it sets FPageValidated, so that the PageChanged that follows does not check
// again.
void TfrmQuickSetup::CheckBeforePageChange(int newIndex)
{
    try {
        SaveWizardData(false);
    } catch (const EAbort&) {
        PressGroupButtonOfPage(ActivePage());
        throw;
    } catch (const Exception& e) {
        PressGroupButtonOfPage(ActivePage());
        if (!IsDateConversionError(e.Message())) {
            // a row another user holds is named as such, not by the server's text
            if (IsRowHeldError(e))
                throw Exception(ProjectResourceString::MSG_CANNOT_LOCKED.Text());
            throw;
        }
    }
    const bool basic = BasicMode();
    // a default currency before anything that is kept in it
    if (newIndex >= (basic ? tsCurrency2 + 1 : tsCurrency2) && newIndex <= tsFixedAsset &&
        IsDefaultCurrencyExist(FQS->IBSQL()) == -1) {
        ShowPage(basic ? tsCurrency2 : tsCurrency);
        PageChanged();
        grdCurrency->setFocus();
        throw Exception(NO_DEFAULT_CURRENCY.Text());
    }
    if (newIndex >= tsCurrency3 && newIndex <= tsFixedAsset && !FQS->IsCompanyInfoComplete()) {
        ShowPage(tsCurrency2);
        PageChanged();
        FQS->OpenBaseCurrencies(true);
        TIBSQL& q = FQS->IBSQL();
        ExecSQLValues(q, QStringLiteral("select STARTDATE, FISCALYEAR, COMPANYNAME, DEFAULTPERIODPP, DEFAULTPERIODYYYY from company"));
        // A value counts as missing when there is no company row, or when it is null, blank or
        // "0". The index follows the order of the select: 0 is the start date, 2 the company name.
        const auto empty = [&q](int i) {
            return q.Eof() || q.Fields(i).IsNull() || q.Fields(i).AsString().trimmed().isEmpty() ||
                   q.Fields(i).AsString().trimmed() == QLatin1String("0");
        };
        QString field;
        int focus = TdmCompany::fcCompanyName;
        if (empty(2)) {
            field = COMPANY_NAME.Text();
        } else if (empty(0)) {
            field = START_DATE.Text();
            focus = TdmCompany::fcStartDate;
        } else if (empty(1)) {
            field = FISCAL_YEAR.Text();
            focus = TdmCompany::fcFiscalYear;
        } else if (empty(3)) {
            field = DEFAULT_PERIOD.Text();
            focus = TdmCompany::fcDefaultPeriodPP;
        } else {
            field = DEFAULT_PERIOD.Text();
            focus = TdmCompany::fcDefaultPeriodYYYY;
        }
        // The statement is shared by the whole module, so it is closed before the field is focused
        // and the exception leaves the method.
        q.Close();
        FocusCompanyField(focus);
        throw Exception(Format(FIELD_MUST_HAVE_VALUE.Text(), {field}));
    }
    if (newIndex >= (basic ? tsCompany2 : tsCurrencyDefAcc) && newIndex <= tsCongratulation && FQS->EquityAccountsMissing()) {
        ShowPage(basic ? tsCOABasic : tsCompany2);
        PageChanged();
        const QString missing = MissingEquityAccount();
        throw Exception(Format(FIELD_MUST_HAVE_VALUE.Text(), {missing.isEmpty() ? RETAINED_EARNING.Text() : missing}));
    }
    // A missing customer type is no reason to refuse: a general one is created on the way to the
    // customer pages. Missing item default accounts do refuse, for the pages from tsDefProduction
    // to tsItem, and lead to tsItemDefAcc, just below that range.
    if (newIndex == tsPersonData || newIndex == tsCustomer) {
        if (FQS->HasNoCustomerType())
            FQS->CreateGeneralCustomerType();
    } else if (newIndex >= tsDefProduction && newIndex <= tsItem && ItemDefaultAccountsMissing()) {
        ShowPage(tsItemDefAcc);
        PageChanged();
        throw Exception(NO_ITEM_DEFAULT.Text());
    }
    FPageValidated = true;
    // Each accepted page change makes the work so far durable. A later rollback, or a no when
    // closing, goes back to this point and not to the start of the wizard.
    FQS->CommitWork();
}

// Gathers what is still being typed: the default account boxes, the rows of the two account
// windows, then the rows of the data module. With false the data is posted but stays in the open
// transaction; with true it is committed too. It does nothing without a data module.
void TfrmQuickSetup::SaveWizardData(bool commit)
{
    if (!FQS)
        return;
    SaveDefaultAccounts(false);
    for (TfrmGLAccDummy* a : {frmCashBank, frmChartOfAccount})
        if (a && !a->PostRow())
            Abort();
    FQS->PostPendingEdits();
    if (commit)
        FQS->CommitWork();
}

// Makes sure a term with COD = 1 exists and adds one with no discount and zero days only if none
// is found. It can therefore run again when the creation of the standard data is repeated.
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

// Prepares the standard data of the basic setup; false means the clerk declined and the wizard
// stays on the setup choice. Incomplete currency defaults are dealt with first. After that there
// are three cases: no item default accounts, where everything is created; all of them set, where
// nothing is left to do; and some missing, where only the gaps are filled.
bool TfrmQuickSetup::PrepareBasicData()
{
    // Restores the cursor and clears the step label on every way out, exceptions included. It is
    // declared right after the cursor is set, so that each override is undone exactly once.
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
        BindCurrencyGrid();
        if (MessageDlg(CREATE_STANDARD.Text(), TMsgDlgType::mtConfirmation, mbYes | mbCancel) != mrYes)
            return false;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        TRestore restore{lblStep};
        lblStep->setText(CREATING.Text());
        // Lets the label and the cursor be drawn before the long work begins. User input is held
        // back, so a click cannot start another command in the middle of the creation.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        // The steps run in order of need: the currency before the accounts, and the chart before
        // the item defaults that name accounts of it. Currency and chart are each tested first, so
        // a repeated run does not make them twice.
        if (IsDefaultCurrencyExist(FQS->IBSQL()) == -1)
            FQS->CreateDefaultCurrency();
        // a second try after a step refused half-way finds the chart the first one made
        if (!FQS->StandardChartInPlace())
            FQS->ImportStandardAccounts();
        FQS->PrepareBasicLists();
        EnsureCashOnDeliveryTerm();
        FQS->SetStandardItemDefaultAccounts();
        FQS->CommitWork();
        // The boxes are loaded again before SaveWizardData, because that call starts by saving the
        // default accounts from them; they have to show the accounts just created by then.
        LoadDefaultAccountBoxes();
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
    LoadDefaultAccountBoxes();
    return true;
}

// Brings the frame and the page into line after each move. A move that has not been validated is
// checked here, the first two pages excepted. The group button is pressed before the tabs are set,
// as the tabs depend on it, and the validation flag is cleared so that it serves one move only.
void TfrmQuickSetup::PageChanged()
{
    const int page = ActivePage();
    if (!FPageValidated && page > tsSetupOption)
        CheckBeforePageChange(page);
    PressGroupButtonOfPage(page);
    SetPageTabs();
    FPageValidated = false;
    pnlTabButtons->setVisible(page != tsWelcome && page != tsSetupOption);
    UpdateNavigationButtons();
    lblStep->setText(StepText(page));
    switch (page) {
    case tsSetupOption: SetBasicMode(rbBasic->isChecked()); break;
    case tsCurrency: ShowCurrencyPage(); break;
    case tsCurrency2: ShowCompanyPage(); break;
    case tsCurrency3: ShowTaxPage(); break;
    case tsCOABasic: ShowCashBankPage(); break;
    case tsCompany2: ShowChartOfAccountPage(); break;
    case tsCurrencyDefAcc: ShowCurrencyDefAccPage(); break;
    case tsCompany3: ShowOtherListPage(); break;
    case tsPersonData: ShowPersonDataPage(); break;
    case tsCustomer: ShowPersonPage(true); break;
    case tsVendor: ShowPersonPage(false); break;
    case tsProject: ShowProjectPage(); break;
    case tsWarehouse: ShowWarehousePage(); break;
    case tsCostMethod: ShowCostMethodPage(); break;
    case tsItem: ShowItemPage(0); break;
    case tsItemServices: ShowItemPage(2); break;
    case tsFiscalFA: ShowFiscalFAPage(); break;
    case tsFAtype: ShowFATypePage(); break;
    case tsFixedAsset: ShowFixedAssetPage(); break;
    case tsBalSheet: ShowTrialBalance(); break;
    case tsCongratulation: ShowCongratulation(); break;
    default: break;
    }
    // every date of the pages' rows in the user's format
    ApplyDateFormatToForm({FCompanySource.get(), FCurrencySource.get(), FCustomerSource.get(), FVendorSource.get(),
                           FItemSource.get(), FTermsSource.get(), FTaxSource.get(), FDeptSource.get(), FWarehouseSource.get(),
                           FFiscalFASource.get(), FFATypeSource.get(), FFixedAssetSource.get()});
}

// ---- the list commands

TfrmQuickSetup::TListGrid* TfrmQuickSetup::ListOf(TDBGrid* grid)
{
    for (TListGrid& l : FLists)
        if (l.Grid == grid)
            return &l;
    return nullptr;
}

// Returns the grid that holds the focus, also when the focus is in its cell editor. The chart of
// accounts gives null, since it has commands of its own; the currency grid is tested separately
// from the list.
TDBGrid* TfrmQuickSetup::FocusedGrid() const
{
    QWidget* focused = QApplication::focusWidget();
    if (!focused)
        return nullptr;
    if (frmChartOfAccount && (focused == frmChartOfAccount->gridAccounts || frmChartOfAccount->gridAccounts->isAncestorOf(focused)))
        return nullptr;
    for (const TListGrid& l : FLists)
        if (l.Grid && (focused == l.Grid || l.Grid->isAncestorOf(focused)))
            return l.Grid;
    if (grdCurrency && (focused == grdCurrency || grdCurrency->isAncestorOf(focused)))
        return grdCurrency;
    return nullptr;
}

// Commits and puts the dataset back on its row. The return is done by a destructor, so it also
// happens when the commit fails, and only if the dataset is still open and the bookmark still
// valid. Null, closed or empty datasets are simply committed.
void TfrmQuickSetup::CommitKeepingRow(TDataSet* d)
{
    const bool rows = d && d->Active() && !d->IsEmpty();
    const TBookmark at = rows ? d->Bookmark() : TBookmark();
    struct TBack {
        TDataSet* d;
        bool rows;
        TBookmark at;
        ~TBack()
        {
            if (rows && d->Active() && d->BookmarkValid(at))
                d->GotoBookmark(at);
        }
    } back{d, rows, at};
    FQS->CommitWork();
}

// Opens the card of a record, or a blank one for an empty id. The registry is shared, so the
// parameters of the previous opening are cleared first. The window handle and the reply message
// tell the card where to post its answer. No transaction is passed, which is why callers generally
// commit first.
void TfrmQuickSetup::OpenCard(const QString& page, const QString& idText, unsigned reply)
{
    TRegisterShowPage* registry = GetRegisterShowPage();
    if (!registry)
        return;
    registry->ClearParams();
    registry->Params().CallerHandle = Handle();
    registry->Params().CallerMessage = int(reply);
    registry->SetIDText(idText);
    registry->ShowPage(page);
}

// Opens the import window in the wizard's own transaction, so what it brings in is committed or
// rolled back with the rest. This is also the mark by which the destructor finds such windows. A
// reply is requested only when the lists have to be opened again afterwards.
void TfrmQuickSetup::OpenImport(int kind, bool reply)
{
    TRegisterShowPage* registry = GetRegisterShowPage();
    if (!registry)
        return;
    registry->ClearParams();
    registry->Params().Transaction = FQS->TransMaster();
    registry->Params().Int1 = kind;
    if (reply) {
        registry->Params().CallerHandle = Handle();
        registry->Params().CallerMessage = WM_IMPORTED;
    }
    registry->ShowPage(QStringLiteral("TShowPage_Import"));
}

// Puts the cursor in a column found by field name, whatever the letter case; an unknown field
// leaves the column as it was. Raising the counter tells the pending Enter handling of
// HookGridEnter not to move the cursor away again.
void TfrmQuickSetup::SelectColumn(TDBGrid* grid, const QString& field, bool focus)
{
    if (!grid)
        return;
    ++FColumnRequests;
    if (focus) {
        // Climbs from the grid to the page that contains it and shows that page if another is
        // active, since a hidden grid cannot take the focus. PageChanged is not called: this may
        // run while a save is being refused, and it must not start another save and check.
        for (QWidget* w = grid->parentWidget(); w; w = w->parentWidget())
            if (int at = PageControl1->indexOf(w); at >= 0 && at != ActivePage()) {
                ShowPage(at);
                PressGroupButtonOfPage(at);
                SetPageTabs();
                break;
            }
        grid->setFocus();
    }
    for (int i = 0; i < grid->Columns().Count(); ++i)
        if (grid->Columns().Items(i)->FieldName().compare(field, Qt::CaseInsensitive) == 0) {
            grid->SetSelectedIndex(i);
            return;
        }
}

// Starts a new record. In the basic setup, and for lists without a card, it is typed in the grid;
// otherwise a blank card opens. Before the card opens, the row in hand is saved and the work
// committed.
void TfrmQuickSetup::AddClick(TDBGrid* grid)
{
    if (grid == grdCurrency) {
        if (BasicMode()) {
            FQS->dmCurrency()->DataSet()->Append();
            SelectColumn(grdCurrency, QStringLiteral("CURRENCYNAME"));
            grdCurrency->ShowEditor();
            return;
        }
        FQS->dmCurrency()->SaveCurrency();
        FQS->CommitWork();
        OpenCard(QStringLiteral("TShowPage_Currency"), QString(), 0);
        return;
    }
    TListGrid* list = ListOf(grid);
    if (!list)
        return;
    TDataSet* d = list->DataSet ? list->DataSet() : nullptr;
    if (!d)
        return;
    if (BasicMode() || list->CardPage.isEmpty()) {
        if (QsEditing(d))
            d->Post();
        d->Append();
        SelectColumn(grid, list->FirstColumn);
        if (grid == grdCustomer || grid == grdVendors || grid == grdItem)
            grid->ShowEditor();
        return;
    }
    // A list with its own Save uses it, as its module may have more to store than the row; the
    // others only post a row that is being edited.
    if (list->Save)
        list->Save();
    else if (QsEditing(d))
        d->Post();
    CommitKeepingRow(d);
    OpenCard(list->CardPage, grid == grdItem ? QStringLiteral(" ") : QString(), 0);
}

// Opens the current record, in the grid or in its card by the same rule as adding. An empty or
// closed dataset has no record to open, so only the cell editor is started.
void TfrmQuickSetup::EditClick(TDBGrid* grid)
{
    TDataSet* d = nullptr;
    TListGrid* list = ListOf(grid);
    if (grid == grdCurrency)
        d = FQS->dmCurrency() ? FQS->dmCurrency()->DataSet() : nullptr;
    else if (list && list->DataSet)
        d = list->DataSet();
    if (!d)
        return;
    grid->setFocus();
    if (!d->Active() || d->IsEmpty()) {
        grid->SetEditorMode(true);
        return;
    }
    if (BasicMode() || (list && list->CardPage.isEmpty())) {
        if (d->State() == TDataSetState::dsBrowse)
            d->Edit();
        grid->SetEditorMode(true);
        return;
    }
    if (grid == grdCurrency) {
        FQS->CommitWork();
        OpenCard(QStringLiteral("TShowPage_Currency"), d->FieldByName(QStringLiteral("CURRENCYID"))->AsString(), 0);
        return;
    }
    // From here on the list cannot be null: the currency grid has returned above, and any other
    // grid got its dataset from its list. The key is read before saving and committing, while the
    // dataset still stands on the chosen row.
    const QString key = d->FieldByName(list->KeyField)->AsString();
    const QString page = list->EditPage ? list->EditPage() : QString();
    if (list->Save)
        list->Save();
    else if (QsEditing(d))
        d->Post();
    // A list may name a different page for editing. That page opens without a commit unless the
    // list asks for one; where none is named, the work is committed and the ordinary card is used.
    if (!page.isEmpty() && !list->CommitBeforeEdit) {
        OpenCard(page, key, 0);
        return;
    }
    CommitKeepingRow(d);
    OpenCard(page.isEmpty() ? list->CardPage : page, key, 0);
}

// Deletes the current row. Currencies are deleted and committed here; for the other grids the
// list's own Remove does the work, and a list without one ignores the command.
void TfrmQuickSetup::DeleteClick(TDBGrid* grid)
{
    if (grid == grdCurrency) {
        FQS->PostPendingEdits();
        FQS->dmCurrency()->DeleteCurrency(true);
        FQS->CommitWork();
        return;
    }
    if (TListGrid* list = ListOf(grid); list && list->Remove)
        list->Remove();
}

void TfrmQuickSetup::PopupMenu1Popup()
{
    popDefault->setVisible(FocusedGrid() == grdCurrency && FQS->CanSetDefaultCurrency());
    mnuEditQtyWH->setVisible(FocusedGrid() == grdItem);
    QWidget* focused = QApplication::focusWidget();
    bool onGrid = FocusedGrid() != nullptr;
    for (TfrmGLAccDummy* a : {frmCashBank, frmChartOfAccount})
        onGrid = onGrid || (a && focused && a->isAncestorOf(focused));
    for (QAction* a : {mnuNew, mnuEdit, mnuDelete})
        a->setEnabled(onGrid);
}

// Makes the selected currency the default one. The focus is tested again because the shortcut can
// call this without the menu. Only a currency with an exchange rate of exactly 1 qualifies: one at
// 1.5 is ignored without a message.
void TfrmQuickSetup::popDefaultClick()
{
    if (FocusedGrid() != grdCurrency || !FQS->dmCurrency())
        return;
    TDataSet* d = FQS->dmCurrency()->DataSet();
    if (d->IsEmpty() || d->FieldByName(QStringLiteral("EXCHANGERATE"))->AsCurrency() != Currency(1))
        return;
    FQS->PostPendingEdits();
    FQS->dmCurrency()->SetDefaultCurrency(d->FieldByName(QStringLiteral("CURRENCYID"))->AsInteger());
    // The basic setup commits the choice at once and reads the base currencies again; in the
    // advanced setup it stays in the transaction until the next commit.
    if (BasicMode()) {
        SaveWizardData(true);
        FQS->OpenBaseCurrencies(true);
    }
    EnableGroupButtons(IsDefaultCurrencyExist(FQS->IBSQL()) != -1);
    grdCurrency->viewport()->update();
}

// Answers the question the data module passes on from its lists. Only OK lets the deletion go on;
// cancelling or closing the dialog keeps the row.
void TfrmQuickSetup::ConfirmDelete(const QString& text, bool& cancel)
{
    cancel = MessageDlg(Format(DELETE_ASK.Text(), {text}), TMsgDlgType::mtConfirmation, mbOKCancel) != mrOk;
}

// Makes the wizard known under its name, so that it can be opened without its class being known to
// the caller. The database and the user are fetched each time it is opened, not at registration,
// so they are those of the current session. The form has no owner and frees itself when closed.
void RegisterQuickSetupForms()
{
    RegisterPageForm(QStringLiteral("TfrmQuickSetup"), [](TShowPage&, int32_t) -> TAnchestorForm* {
        return CreateForm<TfrmQuickSetup>(nullptr, GetIBDatabase(), GetCurrentUserID());
    });
}
