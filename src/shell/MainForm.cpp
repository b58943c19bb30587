#include "shell/MainForm.h"

#include "posting/UpdateThread.h"
#include "shell/AboutForm.h"
#include "shell/AppException.h"
#include "core/CompanyServices.h"
#include "shell/MainCommands.h"
#include "shell/ShellText.h"
#include "shell/ShellWidgets.h"
#include "ui/ShowPage.h"
#include "shell/TreeViewMenu.h"
#include "shell/WelcomeForm.h"

#include "core/DatabaseDM.h"
#include "core/MainDM.h"
#include "shell/OpeningServices.h"
#include "core/UserPrivilage.h"
#include "core/NvDataAccess.h"
#include "core/ProductFeatures.h"
#include "core/UtilityText.h"
#include "core/UtilitySettings.h"
#include "core/UtilityPeriod.h"
#include "core/UtilityTransHistory.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "core/UtilityDialog.h"
#include "rtl/Format.h"
#include "settings/Registry.h"
#include "shell/ResourceStringUnit.h"
#include "ui/SkinSettings.h"
#include "vcl/Controls.h"
#include "widgets/SkinEngine.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDate>
#include <QtCore/QDebug>
#include <QtCore/QFileInfo>
#include <QtGui/QGuiApplication>
#include <QtGui/QResizeEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtCore/QTimer>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>
#include <utility>

namespace MainFormDetail {

// What Alt and a letter does in a page of the area: press its button, show its tab or go to the
// field its label names. Empty when the page has no such access key, or more than one (the
// toolkit then moves between them).
// Shows the tab of that index and takes the keyboard along to the first field of the page shown,
// unless it is in that page already.
void ShowTabWithKeyboard(QTabBar* bar, int index)
{
    bar->setCurrentIndex(index);
    auto* tabs = qobject_cast<QTabWidget*>(bar->parentWidget());
    QWidget* shown = tabs ? tabs->currentWidget() : nullptr;
    if (!shown || shown->isAncestorOf(QApplication::focusWidget()))
        return;
    for (QWidget* w = shown->nextInFocusChain(); w && w != shown; w = w->nextInFocusChain())
        if (shown->isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
}

// What Ctrl+PageDown (forward) or Ctrl+PageUp does in a page of the area: the next or the previous
// enabled tab (round) of the pages the keyboard is in, else of the page's first shown pages.
// Ctrl+Tab, which a tab widget would take, is the area's own. Empty when the page has none.
std::function<void()> PageTabStep(QWidget* page, bool forward)
{
    QTabWidget* tabs = nullptr;
    for (QWidget* w = QApplication::focusWidget(); w && w != page && !tabs; w = w->parentWidget())
        if (page->isAncestorOf(w))
            tabs = qobject_cast<QTabWidget*>(w);
    if (!tabs)
        for (QTabWidget* t : page->findChildren<QTabWidget*>())
            if (t->isVisible()) {
                tabs = t;
                break;
            }
    if (!tabs || !tabs->isVisible() || tabs->count() < 2)
        return {};
    return [bar = QPointer<QTabBar>(tabs->tabBar()), forward] {
        if (!bar)
            return;
        const int count = bar->count();
        for (int step = 1; step < count; ++step) {
            const int i = (bar->currentIndex() + (forward ? step : count - step)) % count;
            if (bar->isTabEnabled(i) && bar->isTabVisible(i)) {
                ShowTabWithKeyboard(bar, i);
                return;
            }
        }
    };
}

std::function<void()> PageAccessKey(QWidget* page, const QKeySequence& pressed)
{
    std::vector<std::function<void()>> found;
    for (QAbstractButton* b : page->findChildren<QAbstractButton*>())
        if (b->isVisible() && b->isEnabled() && QKeySequence::mnemonic(b->text()) == pressed)
            found.push_back([b = QPointer<QAbstractButton>(b)] {
                if (!b)
                    return;
                if (b->focusPolicy() != Qt::NoFocus)
                    b->setFocus(Qt::ShortcutFocusReason);
                b->animateClick();
            });
    for (QTabBar* bar : page->findChildren<QTabBar*>())
        if (bar->isVisible())
            for (int i = 0; i < bar->count(); ++i)
                if (bar->isTabEnabled(i) && QKeySequence::mnemonic(bar->tabText(i)) == pressed)
                    found.push_back([bar = QPointer<QTabBar>(bar), i] {
                        if (bar)
                            ShowTabWithKeyboard(bar, i);
                    });
    for (QLabel* label : page->findChildren<QLabel*>())
        if (QWidget* buddy = label->buddy(); buddy && label->isVisible() && buddy->isEnabled() &&
                                             QKeySequence::mnemonic(label->text()) == pressed)
            found.push_back([buddy = QPointer<QWidget>(buddy)] {
                if (buddy)
                    buddy->setFocus(Qt::ShortcutFocusReason);
            });
    return found.size() == 1 ? found.front() : std::function<void()>();
}

// Takes the key press that follows an access key taken from the shortcuts, so that the widget
// with the focus does not type the letter as well. It lives for that one event.
class TAccessKeyEater : public QObject {
public:
    TAccessKeyEater(QWidget* focus, int key) : QObject(focus), FKey(key)
    {
        focus->installEventFilter(this);
        QTimer::singleShot(0, this, &QObject::deleteLater);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        return event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == FKey;
    }

private:
    int FKey;
};

// True when an enabled menu of the menu bar has this access key.
bool MenuBarClaims(const QMenuBar* bar, const QKeySequence& pressed)
{
    for (const QAction* menu : bar->actions())
        if (menu->isVisible() && menu->isEnabled() && QKeySequence::mnemonic(menu->text()) == pressed)
            return true;
    return false;
}

bool& Printing()
{
    static bool enabled = false;
    return enabled;
}

QPointer<TfrmMain>& MainForm()
{
    static QPointer<TfrmMain> form;
    return form;
}

QColor ToQColor(TColor color)
{
    return TSkinEngine::ToQColor(ColorToRGB(color));
}

QString Css(TColor color)
{
    return ToQColor(color).name();
}

// A window of the classic layout at the top left, filling the client area, but never smaller than
// its page needs: what does not fit scrolls in the area.
void FillClientArea(QMdiSubWindow* sub, const QSize& client)
{
    sub->setGeometry(QRect(QPoint(0, 0), client.expandedTo(sub->minimumSizeHint())));
}

} // namespace MainFormDetail

bool PrintingEnabled()
{
    return MainFormDetail::Printing();
}

void SetPrintingEnabled(bool value)
{
    MainFormDetail::Printing() = value;
}

TfrmMain* GetMainForm()
{
    return MainFormDetail::MainForm().data();
}

void GetFiscalMonthYear(int startDay, int startMonth, const QDate& date, int& month, int& year)
{
    month = date.month();
    const int start = startMonth == 0 ? 1 : startMonth;
    if (startDay > 1 && date.day() >= startDay) {
        ++month;
        if (month > 12)
            month = 1;
    }
    month = month - start + 1;
    if (month < 1)
        month += 12;
    year = date.year();
    if (startMonth > 1 && date.month() >= startMonth)
        ++year;
}

QString ShortDateFormatFromSetting(const QString& setting, const QString& current)
{
    QString result = current;
    if (setting == QLatin1String("dd/mm/yyyy") || setting == QLatin1String("mm/dd/yyyy"))
        result = setting;
    else if (setting == QLatin1String("dd mmm yy"))
        result = QStringLiteral("dd/mm/yyyy");
    else if (setting == QLatin1String("mmm dd yy"))
        result = QStringLiteral("mm/dd/yyyy");
    if (result.isEmpty())
        result = QStringLiteral("dd/mm/yy");
    return result;
}

void SplitServerAndPath(const QString& databaseName, QString& server, QString& path)
{
    server.clear();
    path = databaseName;
    const int colon = databaseName.indexOf(QLatin1Char(':'));
    // "C:\..." or "C:/..." is a drive, not a server.
    if (colon <= 1)
        return;
    server = databaseName.left(colon);
    path = databaseName.mid(colon + 1);
}

// ------------------------------------------------------------------ construction

TfrmMain::TfrmMain(QWidget* owner) : TAnchestorForm(owner)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    TAnchestorForm::SetCaption(QStringLiteral("KESTROVA 5"));
    SetHelpContext(500);
    SetKeyPreview(true);
    MainFormDetail::MainForm() = this;
    SetMainWindowHandle(Handle());
    BuildWindow();
}

TfrmMain::~TfrmMain()
{
    if (FMessageResource) {
        // The program-wide texts go back to their built-in form with the window.
        FMessageResource->RestoreLanguage();
        FMessageResource->ReleaseLanguage();
    }
    SetMDIChildHost(nullptr);
    if (MainWindowHandle() == Handle())
        SetMainWindowHandle(0);
    if (MainFormDetail::MainForm() == this)
        MainFormDetail::MainForm() = nullptr;
    qApp->removeEventFilter(this);
}

void TfrmMain::BuildWindow()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    BuildMenu();
    root->setMenuBar(FMenuBar);

    FSkinEngine = new TSkinEngine(this);
    FSkinEngine->setObjectName(QString::fromLatin1(SkinEngineName));
    FSkinEngine->SetActive(false);

    // The top row: the navigation panel's header and the tab bar panel.
    QBoxLayout* top = nullptr;
    FTopRow = NewBarePanel(this, "pnlTop", Qt::Horizontal, &top);

    FNavPanel = new QFrame(FTopRow);
    FNavPanel->setObjectName(QStringLiteral("NavPanel"));
    FNavPanel->setFixedHeight(29);
    FNavPanel->setFrameShape(QFrame::Box);
    auto* navLayout = new QHBoxLayout(FNavPanel);
    navLayout->setContentsMargins(4, 0, 2, 0);
    FNavCaption = new QLabel(ShellText::STR_EXPLORER.Text(), FNavPanel);
    FNavCaption->setObjectName(QStringLiteral("NavPanelCaption"));
    navLayout->addWidget(FNavCaption, 1);
    QToolButton* navMenuButton = NewToolButton(FNavPanel, "btnNavMenu", QStringLiteral("\u25BE"));
    navLayout->addWidget(navMenuButton);
    QToolButton* navClose = NewToolButton(FNavPanel, "btnNavClose", QStringLiteral("\u00D7"));
    navLayout->addWidget(navClose);
    connect(navClose, &QToolButton::clicked, this, [this] { RunGuarded([this] { HideNavigation(); }); });

    FNavPopup = new QMenu(this);
    FNavPopup->setObjectName(QStringLiteral("PopupMenuNav"));
    AddGuardedAction(FNavPopup, "Bookmark1", ShellText::STR_BOOKMARK.Text(), [this] { Bookmark1Click(); });
    AddGuardedAction(FNavPopup, "Explorer1", ShellText::STR_EXPLORER.Text(), [this] { Explorer1Click(); });
    navMenuButton->setMenu(FNavPopup);
    navMenuButton->setPopupMode(QToolButton::InstantPopup);

    QBoxLayout* tabLayout = nullptr;
    FPnlTabbar = NewBarePanel(FTopRow, "pnlTabbar", Qt::Vertical, &tabLayout);
    FMainTabBar = new QTabBar(FPnlTabbar);
    FMainTabBar->setObjectName(QStringLiteral("MainTabBar"));
    FMainTabBar->setTabsClosable(true);
    FMainTabBar->setMovable(true);
    FMainTabBar->setExpanding(false);
    FMainTabBar->setDrawBase(false);
    FMainTabBar->setUsesScrollButtons(true);
    // A tab closed gives the current place back to the one that was current before it (the page
    // that opened a card), not to its neighbour.
    FMainTabBar->setSelectionBehaviorOnRemove(QTabBar::SelectPreviousTab);
    // A tab is as wide as its page's title; should the strip give it less, the title ends in an
    // ellipsis (the whole title is the tab's tooltip) instead of being cut at both ends.
    FMainTabBar->setElideMode(Qt::ElideRight);
    FMainTabBar->setContextMenuPolicy(Qt::CustomContextMenu);
    SetTag(FMainTabBar, 9999);
    tabLayout->addWidget(FMainTabBar);
    FPnlTabbar->setFixedHeight(29);
    top->addWidget(FNavPanel);
    top->addWidget(FPnlTabbar, 1);
    root->addWidget(FTopRow);
    connect(FMainTabBar, &QTabBar::tabBarClicked, this, [this](int i) { RunGuarded([this, i] { TabClicked(i); }); });
    connect(FMainTabBar, &QTabBar::tabCloseRequested, this, [this](int i) { RunGuarded([this, i] { TabCloseRequested(i); }); });
    // Whichever way a tab becomes current (a click, a page opened or brought forward, the tab
    // before it closed), the area shows that tab's page and no other.
    // Queued: a tab that goes with its closing page makes another current before the page is
    // hidden, and the page that opened it is to come forward rather than the tab beside it.
    connect(
        FMainTabBar, &QTabBar::currentChanged, this,
        [this](int) { RunGuarded([this] { ShowOnlyPageOfTab(FMainTabBar->currentIndex()); }); }, Qt::QueuedConnection);

    FTabPopup = new QMenu(this);
    FTabPopup->setObjectName(QStringLiteral("popupMainTabBar"));
    const auto tabItem = [this](const char* name, const QString& text, void (TfrmMain::*slot)()) {
        return AddGuardedAction(FTabPopup, name, text, [this, slot] { (this->*slot)(); });
    };
    tabItem("mnRestorePage", QStringLiteral("Restore"), &TfrmMain::mnRestorePageClick);
    tabItem("mnClosePage", QStringLiteral("Close Page"), &TfrmMain::mnClosePageClick);
    tabItem("mnCloseAllPage", QStringLiteral("Close All Pages"), &TfrmMain::CloseAllChildWindowsClick);
    tabItem("mnCloseAllOthPage", QStringLiteral("Close All Other Pages"), &TfrmMain::mnCloseAllOthPageClick);
    AddGuardedAction(FTabPopup, "mnAddToBookmark", QStringLiteral("Add to Bookmark"))->setVisible(false);
    connect(FMainTabBar, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { FTabPopup->popup(FMainTabBar->mapToGlobal(pos)); });

    // The red message panel.
    FMesgPanel = new QLabel(this);
    FMesgPanel->setObjectName(QStringLiteral("pnlMesg"));
    FMesgPanel->setStyleSheet(QStringLiteral("QLabel { background: red; color: white; padding: 2px; }"));
    FMesgPanel->hide();
    root->addWidget(FMesgPanel);

    // The body: the side tree menu's panel, the splitter and the child-window area.
    FSplitter = new QSplitter(Qt::Horizontal, this);
    FSplitter->setObjectName(QStringLiteral("Splittertree"));
    FSplitter->setChildrenCollapsible(true);
    FSplitter->setHandleWidth(3);
    FTreeViewPanel = NewBarePanel(FSplitter, "treeViewPanel", Qt::Vertical);
    FMdiArea = new QMdiArea(FSplitter);
    FMdiArea->setObjectName(QStringLiteral("MdiClient"));
    // A page larger than the area (a document window on a small screen) scrolls inside it; with
    // the bars off the area would ask for the page's whole size and grow the main window past the
    // screen.
    FMdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    FMdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    FMdiArea->setActivationOrder(QMdiArea::CreationOrder);
    FPageFocus = new TPageFocus(FMdiArea);
    FSplitter->addWidget(FTreeViewPanel);
    FSplitter->addWidget(FMdiArea);
    FSplitter->setStretchFactor(0, 0);
    FSplitter->setStretchFactor(1, 1);
    root->addWidget(FSplitter, 1);
    connect(FSplitter, &QSplitter::splitterMoved, this, [this](int pos, int) {
        RunGuarded([this, pos] {
            const int tree = FSplitter->sizes().value(0);
            FNavigationOpen = tree > 0;
            if (FTabbed)
                FNavPanel->setFixedWidth(tree + 3);
            else
                ResizeChildren(false);
            SetTag(FSplitter, pos);
        });
    });
    connect(FMdiArea, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
        if (!sub || !FMenuRefreshPending)
            return;
        FMenuRefreshPending = false;
        if (FSkinEngine->Active())
            FSkinEngine->SkinControl(FMenuBar);
    });

    // The status bar: three panels and the progress bar over the first one.
    FStatusBar = new QStatusBar(this);
    FStatusBar->setObjectName(QStringLiteral("StatusBar1"));
    FStatusBar->setSizeGripEnabled(false);
    for (int i = 0; i < 3; ++i) {
        FStatusPanels[i] = new QLabel(FStatusBar);
        FStatusPanels[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        FStatusBar->addWidget(FStatusPanels[i], i == 1 ? 1 : 0);
    }
    auto* indicator = new QLabel(FStatusBar);
    indicator->setObjectName(QStringLiteral("StatusIndicator"));
    indicator->hide();
    FProgressBar = new QProgressBar(FStatusPanels[0]);
    FProgressBar->setObjectName(QStringLiteral("RECALCPROGBAR"));
    FProgressBar->setGeometry(0, 3, 100, 15);
    FProgressBar->setRange(0, 100);
    FProgressBar->setValue(0);
    FProgressBar->setTextVisible(false);
    root->addWidget(FStatusBar);

    SetMDIChildHost([this](TAnchestorForm* form) { return AddChildWindow(form); });
    SetNavigationWidth(0);
}

void ShowBalanceRebuildProgress(QStatusBar& bar, int percent)
{
    const QString prefix = ShellText::MSG_UPDATINGBALANCES.Text();
    if (percent >= 0)
        bar.showMessage(QStringLiteral("%1 %2%").arg(prefix).arg(percent));
    else if (bar.currentMessage().startsWith(prefix))
        bar.clearMessage();
}

void TfrmMain::CloseAllChildWindowsClick()
{
    CloseAllChildWindows();
}

void TfrmMain::SetTreeViewMenu(TfrmTreeViewMenu* menu)
{
    FTreeViewMenu = menu;
    if (!menu)
        return;
    menu->PageRefused = [this](const QString& pageClass) { return PageOfHiddenFeature(pageClass); };
    menu->setParent(FTreeViewPanel, Qt::Widget);
    FTreeViewPanel->layout()->addWidget(menu);
    menu->show();
    SetTreeMenuWindowHandle(menu->Handle());
}

// ------------------------------------------------------------------ creation and settings

void TfrmMain::FormCreate(QObject* /*sender*/)
{
    // The settings first: loading the colour scheme writes PREFERENCES when it is missing,
    // which would hide a first run.
    ReadRegistry();
    // The main window is no page: no tab, no place among the child windows.
    LoadColorScheme();
    FCaptionBase = QStringLiteral("KESTROVA 5 ");
    FWelcomePageShown = false;
    FSignInPassword.clear();
    if (!DatabaseDMExists())
        SetDatabaseDM(new TdmDatabase(this));
    // The company state lives in the main data module: one connection, its transactions, the
    // signed-in user's row and the company row, the global data loaded on connect.
    if (!GetMainDM() && dynamic_cast<TOpeningServices*>(&CompanyServices())) {
        auto* main = new TdmMain(this);
        SetMainDM(main);
        BindMainConnection(*main, *GetDatabaseDM(), int(Handle()));
        main->SetProgressBar(FProgressBar);
    }
    FMessageResource = new TLanguageResourceMsg(this);
    FMessageResource->setObjectName(QStringLiteral("MessageResource"));
    FMessageResource->SetProgressBar(FProgressBar);
    FMessageResource->LoadLanguage();
    // Month and day names of the dates shown follow the language just loaded.
    SetEnglishDateNames();
    SetApplicationExceptionHandler([](const std::exception& error) { ShowApplicationException(error); });
    qApp->installEventFilter(this);
    SetHelpFileName(QString());
    // The background balance rebuild of the company databases opened from here.
    InstallBalanceRebuild();
}

void TfrmMain::ReadRegistry()
{
    TDBInfo& info = GetDBInfo();
    {
        TRegistry machine(TRootKey::HKEY_LOCAL_MACHINE);
        const QString key = QString::fromLatin1(KestrovaRegistryKey) + QStringLiteral("\\Database");
        const auto readInt = [&machine](const char* name, int def) {
            try {
                return machine.ValueExists(QString::fromLatin1(name)) ? machine.ReadInteger(QString::fromLatin1(name)) : def;
            } catch (const ERegistryException&) {
                return def;
            }
        };
        if (machine.OpenKeyReadOnly(key)) {
            QString user = machine.ReadString(QStringLiteral("UserName"));
            if (user.isEmpty())
                user = QStringLiteral("nvr");
            info.ServerUser = user;
            info.ServerPassword = machine.ReadString(QStringLiteral("Password"));
            info.Protocol = readInt("Protocol", 0);
            info.PageSize = readInt("PageSize", 8192);
            info.Port = readInt("Port", 0);
        } else {
            info.ServerUser = QStringLiteral("nvr");
            info.ServerPassword.clear();
            info.Protocol = 0;
            info.PageSize = 8192;
            info.Port = 3051;
        }
    }
    TRegIniFile reg(QString::fromLatin1(KestrovaRegistryKey));
    if (!reg.SectionExists(QStringLiteral("PREFERENCES"))) {
        reg.WriteString(QStringLiteral("Database"), QStringLiteral("LastUser"), QString());
        reg.WriteBool(QStringLiteral("Database"), QStringLiteral("OpenLastCompany"), false);
        reg.WriteBool(QStringLiteral("PREFERENCES"), QStringLiteral("BackupOnClose"), true);
        reg.WriteBool(QStringLiteral("PREFERENCES"), QStringLiteral("ConfirmBeforeExit"), true);
        reg.WriteBool(QStringLiteral("PREFERENCES"), QStringLiteral("DisplayCurrencyCent"), true);
        reg.WriteString(QStringLiteral("PREFERENCES"), QStringLiteral("DateFormat"), QStringLiteral("dd mmm yy"));
        reg.WriteBool(QStringLiteral("PREFERENCES"), QStringLiteral("Reminder_at_startup"), true);
        reg.WriteBool(QStringLiteral("PREFERENCES"), QStringLiteral("Purchase_Sales_price"), false);
        reg.WriteString(QStringLiteral("PREFERENCES"), QStringLiteral("ExplorerColor"), ColorToString(DefaultSchemeBaseColor));
        reg.WriteBool(QStringLiteral("PREFERENCES"), QStringLiteral("SkinActive"), true);
        reg.WriteString(QStringLiteral("PREFERENCES"), QStringLiteral("SkinName"), QString::fromLatin1(DefaultSkinName));
        reg.WriteString(QStringLiteral("INVOICE"), QStringLiteral("FULL_LENGTH"), QStringLiteral("65"));
        reg.WriteString(QStringLiteral("INVOICE"), QStringLiteral("FULL_DETAIL"), QStringLiteral("40"));
        reg.WriteString(QStringLiteral("INVOICE"), QStringLiteral("HALF_LENGTH"), QStringLiteral("35"));
        reg.WriteString(QStringLiteral("INVOICE"), QStringLiteral("HALF_DETAIL"), QStringLiteral("10"));
    }
    if (!reg.ValueExists(QStringLiteral("PREFERENCES"), QStringLiteral("SkinActive"))) {
        reg.WriteBool(QStringLiteral("PREFERENCES"), QStringLiteral("SkinActive"), true);
        reg.WriteString(QStringLiteral("PREFERENCES"), QStringLiteral("SkinName"), QString::fromLatin1(DefaultSkinName));
    }
    // The product's feature switches: an installation setting, read once here.
    WriteDefaultProductFeatures();
    LoadProductFeatures();
    info.DatabaseName = reg.ReadString(QStringLiteral("Database"), QStringLiteral("Directory"), QString()).trimmed();
    info.ConnectByWAN = reg.ReadInteger(QStringLiteral("Database"), QStringLiteral("ConnectByWAN"), 0) == 1;
    if (reg.ReadBool(QStringLiteral("Database"), QStringLiteral("OpenLastCompany"), false) && !info.DatabaseName.isEmpty()) {
        FCurrentCompany = info.DatabaseName;
        info.AliasName = reg.ReadString(QStringLiteral("Database"), QStringLiteral("Alias"), QString());
        if (TNvDatabase* db = GetNvDatabase())
            db->SetAliasName(info.AliasName);
    } else {
        FCurrentCompany.clear();
    }
    const QString dateFormat = reg.ReadString(QStringLiteral("PREFERENCES"), QStringLiteral("DateFormat"), QStringLiteral("dd mmm yy"));
    FormatSettings().ShortDateFormat = ShortDateFormatFromSetting(dateFormat, FormatSettings().ShortDateFormat);
    FormatSettings().TwoDigitYearCenturyWindow = 50;
}

QString TfrmMain::SampleCompanyName() const
{
    TRegIniFile reg(QString::fromLatin1(KestrovaRegistryKey));
    const QString folder = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    return reg.ReadString(QStringLiteral("Database"), QStringLiteral("Sample"),
                          QStringLiteral("%1:%2SAMPLE\\SAMPLE.GDB").arg(GetDefaultServerName(), folder));
}

void TfrmMain::FormShow(QObject* /*sender*/)
{
    ApplySkinAtShow();
    FCaptionBase = QStringLiteral("KESTROVA 5 ");
    FStartupParam = 0;
    PostMessage(Handle(), WM_NV_STARTUP, 0, 0);
    LayoutStatusBar();
    Explorer1Click();
    SetNavigationWidth(0);
    FNavigationOpen = false;
}

// ------------------------------------------------------------------ messages

void TfrmMain::WndProc(const TMessageEvent& message)
{
    switch (message.Msg) {
    case WM_NV_STARTUP:
        StartupSequence(message.LParam);
        return;
    case WM_NV_QUICKSETUPCLOSED:
        EnableCompanyMenusAgain();
        ShowNavigation();
        FMenuRefreshPending = true;
        return;
    case WM_NV_LANGUAGE:
        SwitchLanguage(message);
        return;
    case WM_NV_DEFACCOUNTCHECKED:
        UpgradeCheck();
        return;
    case WM_NV_UPGRADECHECKED:
        FinishOpening();
        return;
    case WM_NV_CONNECTED:
        return;
    case WM_NV_APPLYRIGHTS:
        ApplyUserRights();
        return;
    case WM_NV_HIDENAVIGATION:
        HideNavigation();
        return;
    case WM_NV_LASTCHILDCLOSED:
        FMenuRefreshPending = true;
        return;
    case WM_NV_WELCOMEWEBPAGE:
        WelcomeWebPage();
        return;
    case WM_NV_OPENPAGERECORD:
        OpenPageForRecord(message);
        return;
    default:
        TAnchestorForm::WndProc(message);
    }
}

void TfrmMain::StartupSequence(LPARAM param)
{
    if (param != 0) {
        if (FWelcome)
            delete FWelcome.data();
        return;
    }
    repaint();
    EnableCompanyMenus(false);
    FOpenFailed = false;
    if (!FCurrentCompany.isEmpty() && FCurrentCompany.compare(SampleCompanyName(), Qt::CaseInsensitive) != 0) {
        if (!OpenCompanyFile(false))
            PostMessage(Handle(), WM_NV_STARTUP, 0, FStartupParam);
        return;
    }
    ShowWelcome();
}

bool TfrmMain::OpenCompanyFile(bool clearAliasOnFailure)
{
    TDBInfo& info = GetDBInfo();
    try {
        CompanyServices().OpenDataFile(info);
    } catch (const EAbort&) {
        FCurrentCompany.clear();
        FOpenFailed = true;
        return false;
    } catch (const std::exception& e) {
        const QString file = info.DatabaseName;
        FCurrentCompany.clear();
        info.DatabaseName.clear();
        if (clearAliasOnFailure)
            info.AliasName.clear();
        FOpenFailed = true;
        const QString text = dynamic_cast<const EServerNotReady*>(&e)
                                 ? ShellText::MSG_SERVERNOTREADY.Text()
                                 : ShellText::MSG_CANNOTOPENDB.Text().replace(QLatin1String("%s"), file);
        qWarning().noquote() << "The company file" << file << "could not be opened:" << QString::fromUtf8(e.what());
        Dialogs().MessageDlg(QApplication::applicationName(), text, TMsgDlgType::mtError, mbOK);
        return false;
    }
    if (!info.DatabaseName.isEmpty()) {
        FCurrentCompany = info.DatabaseName;
        FNewCompany = false;
        try {
            OpenCompany(FSignInPassword, false, true);
        } catch (const EAbort&) {
            // The opening sequence closed the company and has posted where the window goes next.
        }
    }
    return true;
}

void TfrmMain::ShowWelcome()
{
    if (!FWelcome)
        FWelcome = CreateForm<TfrmWelcome>(this);
    const TModalResult result = FWelcome->ShowModal();
    TDBInfo& info = GetDBInfo();
    if (result == mrOk) {
        switch (FWelcome->Command()) {
        case 0:
            RunGuarded([] { CompanyServices().RunCommand(TCompanyCommand::NewCompany); });
            break;
        case 1:
            RunGuarded([] { CompanyServices().RunCommand(TCompanyCommand::Open); });
            break;
        case 2:
            info.DatabaseName = FWelcome->LastDirectory();
            info.ConnectByWAN = FWelcome->LastConnectByWAN();
            info.AliasName = FWelcome->LastAlias();
            if (TNvDatabase* db = GetNvDatabase())
                db->SetAliasName(info.AliasName);
            RunGuarded([this] { OpenCompanyFile(true); });
            break;
        case 3: {
            info.DatabaseName = SampleCompanyName();
            try {
                CompanyServices().OpenDataFile(info);
                FNewCompany = false;
                FCurrentCompany = info.DatabaseName;
                OpenCompany(FSignInPassword, false, false);
            } catch (const EAbort&) {
                FOpenFailed = true;
            } catch (const std::exception& e) {
                FCurrentCompany.clear();
                info.DatabaseName.clear();
                FOpenFailed = true;
                Dialogs().MessageDlg(QApplication::applicationName(), AppExceptionMessageText(e), TMsgDlgType::mtError, mbOK);
            }
            break;
        }
        case 5:
            RunGuarded([] { CompanyServices().RunCommand(TCompanyCommand::Repair); });
            break;
        case 6:
            RunGuarded([] { CompanyServices().RunCommand(TCompanyCommand::Restore); });
            break;
        default:
            break;
        }
    } else {
        Dialogs().MessageDlg(QApplication::applicationName(), ShellText::MSG_NOCOMPANYOPENED.Text(), TMsgDlgType::mtWarning, mbOK);
    }
    if (FWelcome)
        FWelcome->hide();
    if (FOpenFailed)
        PostMessage(Handle(), WM_NV_STARTUP, 0, FStartupParam);
}

void TfrmMain::OpenCompany(const QString& password, bool force, bool remember)
{
    TDBInfo& info = GetDBInfo();
    TRegIniFile reg(QString::fromLatin1(KestrovaRegistryKey));
    info.LastUserName = reg.ReadString(QStringLiteral("Database"), QStringLiteral("LastUser"), QString());
    FMesgPanel->clear();
    FMesgPanel->hide();
    EnableCompanyMenus(false);
    FReminderAtFinish = false;
    QString user;
    try {
        user = CompanyServices().StartDatabase(info, password, force, remember);
    } catch (...) {
        // Not opened: the start-up does not try this company again by itself.
        FCurrentCompany.clear();
        throw;
    }
    FSignedInUser = user;
    PostMessage(Handle(), WM_NV_CONNECTED);
    PostMessage(Handle(), WM_NV_WELCOMEWEBPAGE);
    if (IsDatabaseConnected()) {
        // The company row for the caption and the period (the main data module's company
        // query takes this over once it exists).
        try {
            if (TIBDatabase* ib = GetIBDatabase()) {
                TIBTransaction tr;
                tr.SetDefaultDatabase(ib);
                tr.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
                tr.StartTransaction();
                TIBSQL q;
                q.SetDatabase(ib);
                q.SetTransaction(&tr);
                q.SetSQLText(QStringLiteral("select COMPANYNAME, STARTDAY, STARTMONTH from Company"));
                q.ExecQuery();
                if (!q.Eof())
                    CompanyRowOpened(q.FieldByName(QStringLiteral("COMPANYNAME")).AsString(),
                                     q.FieldByName(QStringLiteral("STARTDAY")).AsInteger(),
                                     q.FieldByName(QStringLiteral("STARTMONTH")).AsInteger());
                q.Close();
            }
        } catch (const std::exception& e) {
            qWarning().noquote() << "The company row could not be read:" << QString::fromUtf8(e.what());
        }
    }
    CompanyConnected();
    ItemDefaultAccountCheck();
    if (FTreeViewMenu)
        PostMessage(FTreeViewMenu->Handle(), WM_NV_TREEMENULOADSAVE, 0, 0);
    // The reminder is decided now but filled at the end of the opening: the upgrade steps that
    // run after the sign-in rebuild whole tables and announce it to every listener, and a
    // reminder filled before them would at once read "needs to be refreshed" though nothing it
    // shows has changed.
    FReminderAtFinish = ReminderAtSignIn();
    SetCaption();
    FCurrentCompany = info.DatabaseName;
}

void TfrmMain::ItemDefaultAccountCheck()
{
    if (CompanyServices().ItemDefaultAccountsComplete()) {
        PostMessage(Handle(), WM_NV_DEFACCOUNTCHECKED);
        return;
    }
    if (GetCurrentUserLevel() != 0) {
        Dialogs().MessageDlg(QApplication::applicationName(), ShellText::MSG_NEEDUPGRADEDEFACCOUNT.Text(),
                             TMsgDlgType::mtInformation, mbOK);
        FDatabaseTaskRunning = true;
        struct Reset {
            bool& flag;
            ~Reset() { flag = false; }
        } reset{FDatabaseTaskRunning};
        CloseCompany();
        return;
    }
    CompanyServices().RunDefaultAccountWizard(Handle());
}

void TfrmMain::UpgradeCheck()
{
    if (!IsDatabaseConnected())
        return;
    if (!CompanyServices().UpgradePending())
        PostMessage(Handle(), WM_NV_UPGRADECHECKED);
    else
        CompanyServices().RunUpgrade(Handle());
}

void TfrmMain::FinishOpening()
{
    if (!IsDatabaseConnected())
        return;
    CompanyServices().FinishOpening();
    // The signed-in user's rights, for the menus and every page.
    if (!GetUserPrivilage())
        SetUserPrivilage(TKestrovaGlobalData::Create<TUserPrivilage>());
    GetUserPrivilage()->Reload();
    // A change of the company row at any workstation reshapes the menus here.
    if (TdmMain* dm = GetMainDM()) {
        dm->OnCompanyChanged = [this] { RunGuarded([this] { ApplyCompanySwitches(); }); };
        // The company row read again (its change announced by any workstation, the quick setup's
        // and Info Perusahaan's saves among them): the caption names the company as it is now.
        dm->OnCompanyAfterOpen = [this](TDataSet* company) {
            if (company && !company->Eof())
                CompanyRowOpened(company->FieldByName(QStringLiteral("COMPANYNAME"))->AsString(),
                                 company->FieldByName(QStringLiteral("STARTDAY"))->AsInteger(),
                                 company->FieldByName(QStringLiteral("STARTMONTH"))->AsInteger());
        };
        // What other workstations left queued is folded in at once; the progress shows below.
        dm->SetProgressBar(FProgressBar);
        // A rebuild that could not fold the balances says why on the status bar.
        constexpr int RebuildErrorShownMs = 15000;
        dm->OnRebuildError = [this](const QString& error) {
            if (FStatusBar)
                FStatusBar->showMessage(error, RebuildErrorShownMs);
        };
        // A rebuild that runs longer than a moment shows how far it is on the status bar; the
        // clerk works on meanwhile, the rebuild has its own thread and connection.
        dm->OnRebuildProgress = [this](int percent) {
            if (FStatusBar)
                ShowBalanceRebuildProgress(*FStatusBar, percent);
        };
        dm->StartBalanceRebuild();
    }
    EnableCompanyMenus(true);
    ApplyUserRights();
    ApplyCompanySwitches();
    if (FSkinEngine->Active())
        FSkinEngine->SkinControl(FMenuBar);
    SetPrintingEnabled(true);
    SetCaption();
    ShowPeriod();
    if (std::exchange(FReminderAtFinish, false))
        OpenReminderPage();
}

bool TfrmMain::ReminderAtSignIn() const
{
    if (FormExists(QStringLiteral("frmDefAccver2")) || FormExists(QStringLiteral("frmQuickSetup")))
        return false;
    TRegIniFile reg(QString::fromLatin1(KestrovaRegistryKey));
    return reg.ReadBool(QStringLiteral("PREFERENCES"), QStringLiteral("Reminder_at_startup"), true);
}

void TfrmMain::OpenReminderPage()
{
    if (TRegisterShowPage* registry = GetRegisterShowPage()) {
        registry->ClearParams();
        registry->ShowPage(QStringLiteral("TShowPage_Reminder"));
    }
}

void TfrmMain::WelcomeWebPage()
{
    if (FWelcomePageShown)
        return;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frmDefAccver2") || w->objectName() == QLatin1String("frmQuickSetup"))
            return;
    // Once a run, also when the page cannot be shown (the browser engine missing, say): the
    // clerk is told so at most once, not at every company opened.
    FWelcomePageShown = true;
    const QString address = ReadPreferenceString(QStringLiteral("WelcomePageURL"), QString());
    if (!address.isEmpty()) {
        TRegistry reg;
        reg.OpenKey(QString::fromLatin1(KestrovaRegistryKey) + QStringLiteral("\\LastOpen"), true);
        bool checked = false;
        try {
            checked = reg.ValueExists(QStringLiteral("Checked_News")) && reg.ReadBool(QStringLiteral("Checked_News"));
        } catch (const ERegistryException&) {
            reg.WriteBool(QStringLiteral("Checked_News"), false);
        }
        if (!checked || reg.ReadString(QStringLiteral("URL_News")) != address) {
            reg.WriteString(QStringLiteral("URL_News"), address);
            reg.WriteBool(QStringLiteral("Checked_News"), false);
            if (TRegisterShowPage* registry = GetRegisterShowPage()) {
                registry->ClearParams();
                registry->Params().Text1 = address;
                registry->Params().Int1 = 36;
                registry->Params().Int2 = 1;
                registry->Params().Int3 = 1;
                registry->ShowPage(QStringLiteral("TShowPage_WEBBrowser"));
            }
        }
    }
}

void TfrmMain::OpenPageForRecord(const TMessageEvent& message)
{
    const auto* pair = reinterpret_cast<const QStringList*>(message.WParam);
    TRegisterShowPage* registry = GetRegisterShowPage();
    if (!pair || pair->size() < 2 || !registry)
        return;
    const QString page = pair->at(0);
    const QString key = pair->at(1);
    registry->ClearParams();
    registry->SetIDText(key);
    if (!key.isEmpty() && key != QLatin1String("-") && !IsTransactionDeleted(page, key))
        throw Exception(QStringLiteral("Delete"));
    registry->ShowPage(page);
}

void TfrmMain::SwitchLanguage(const TMessageEvent& message)
{
    FProgressBar->setRange(0, 100);
    FProgressBar->setValue(0);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    struct Restore {
        TfrmMain* self;
        const TMessageEvent& message;
        ~Restore()
        {
            self->SetCaption();
            if (self->FTreeViewMenu)
                PostMessage(self->FTreeViewMenu->Handle(), WM_NV_LANGUAGE, 0, 0);
            self->FNavCaption->setText(ShellText::STR_EXPLORER.Text());
            if (message.WParam)
                PostMessage(static_cast<HWND>(message.WParam), WM_NV_LANGUAGEDONE, 0, 0);
            QGuiApplication::restoreOverrideCursor();
            SetEnglishDateNames();
            self->FProgressBar->setValue(0);
            self->ShowPeriod();
        }
    } restore{this, message};
    FStatusPanels[1]->setText(message.LParam == 2 ? ShellText::MSG_UPDATINGLANGUAGE_INA.Text()
                                                  : ShellText::MSG_UPDATINGLANGUAGE.Text());
    FStatusPanels[1]->repaint();
    // The messages first, then the window's own captions (its menus and actions); the tree
    // menu follows when it receives the notice posted above.
    auto* language = findChild<TLanguageForm*>(QString(), Qt::FindDirectChildrenOnly);
    if (message.LParam == 1) {
        FMessageResource->RestoreLanguage();
        if (language)
            language->RestoreLanguage();
    } else if (message.LParam == 2) {
        FMessageResource->LoadLanguage();
        if (language)
            language->LoadLanguage();
    }
}

// ------------------------------------------------------------------ company state

void TfrmMain::CompanyConnected()
{
    ShowNavigation();
}

void TfrmMain::CompanyDisconnected()
{
    FStatusPanels[2]->clear();
    HideNavigation();
}

void TfrmMain::CompanyRowOpened(const QString& companyName, int startDay, int startMonth)
{
    FCompanyName = companyName;
    FStartDay = startDay;
    FStartMonth = startMonth;
    SetCaption();
    ShowPeriod();
}

void TfrmMain::CompanyRowClosed()
{
    FCompanyName.clear();
    TAnchestorForm::SetCaption(FCaptionBase);
}

void TfrmMain::SetCaption()
{
    FCaptionBase = QStringLiteral("KESTROVA 5 ");
    QString location;
    TNvDatabase* db = GetNvDatabase();
    const QString alias = db ? db->AliasName() : QString();
    if (!alias.isEmpty()) {
        location = QStringLiteral("  [") + ShellText::STR_ALIASNAME.Text() + QStringLiteral(" : ") + alias + QStringLiteral("]");
    } else {
        // The file the connection has open: a company opened through Berkas > Buka/Masuk names it
        // to the connection only, not to the wrapper.
        const TIBDatabase* connection = GetIBDatabase();
        QString name = connection ? connection->DatabaseName() : QString();
        if (name.isEmpty())
            name = db && !db->DatabaseName().isEmpty() ? db->DatabaseName() : GetDBInfo().DatabaseName;
        QString server;
        QString path;
        SplitServerAndPath(name, server, path);
        if (!server.isEmpty() && !server.toUpper().contains(QLatin1String("LOCALHOST"))) {
            const int slash = server.indexOf(QLatin1Char('/'));
            if (slash >= 0)
                server = server.left(slash);
            location = QStringLiteral("  [") + ShellText::STR_REMOTENAME.Text() + QStringLiteral(" : ") + server +
                       QStringLiteral(", ") + ShellText::STR_ON.Text() + QLatin1Char(' ') + path + QLatin1Char(']');
        } else {
            location = QStringLiteral("  [") + path + QLatin1Char(']');
        }
    }
    if (!FCompanyName.isEmpty() && IsDatabaseConnected())
        TAnchestorForm::SetCaption(FCaptionBase + QStringLiteral(" - ") + FCompanyName + QLatin1Char(' ') + location);
    else
        TAnchestorForm::SetCaption(FCaptionBase);
    if (FCompanyMenusEnabled)
        ApplyAccountantCopyMenus();
}

void TfrmMain::ShowPeriod()
{
    if (!IsDatabaseConnected()) {
        FStatusPanels[1]->clear();
        FStatusPanels[2]->clear();
        return;
    }
    const QDate today = QDate::currentDate();
    int month = 0;
    int year = 0;
    GetFiscalMonthYear(FStartDay, FStartMonth, today, month, year);
    const QDate first(today.year(), today.month(), 1);
    const QDate last = first.addMonths(1).addDays(-1);
    // Month names of the language in force (the format settings carry them).
    const QString dateFormat = QStringLiteral("dd mmmm yyyy");
    FStatusPanels[1]->setText(ShellText::STR_PERIOD.Text() + QLatin1Char(' ') + QString::number(month) + QLatin1Char('/') +
                              QString::number(year) + QStringLiteral(" - ") + ShellText::STR_FROM.Text() + QLatin1Char(' ') +
                              FormatDateTime(dateFormat, TDateTime::FromQDate(first)) + QLatin1Char(' ') +
                              ShellText::STR_TO.Text() + QLatin1Char(' ') + FormatDateTime(dateFormat, TDateTime::FromQDate(last)));
    FStatusPanels[2]->setText(ShellText::STR_LOGINAS.Text() + QLatin1Char(' ') + FSignedInUser);
}

QString TfrmMain::StatusText(int panel) const
{
    return panel >= 0 && panel < 3 ? FStatusPanels[panel]->text() : QString();
}

void TfrmMain::SetStatusText(int panel, const QString& text)
{
    if (panel >= 0 && panel < 3)
        FStatusPanels[panel]->setText(text);
}


// ------------------------------------------------------------------ closing

void TfrmMain::FormCloseQuery(QObject* /*sender*/, bool& canClose)
{
    canClose = true;
}

void TfrmMain::FormClose(QObject* /*sender*/, TCloseAction& action)
{
    try {
        // As File > Close: "Close Data?" and the backup on close are asked; a refusal keeps
        // the program open.
        if (IsDatabaseConnected())
            CloseCompany(false);
        DeleteFolderFiles(GetUserDataFolder(QCoreApplication::applicationDirPath() + QLatin1Char('/')) + QStringLiteral("Temp/"));
    } catch (const EAbort&) {
        action = caNone;
        return;
    } catch (const std::exception& e) {
        qWarning().noquote() << "Closing the main window:" << QString::fromUtf8(e.what());
    }
    action = caHide;
}

// ------------------------------------------------------------------ layout

void TfrmMain::resizeEvent(QResizeEvent* event)
{
    TAnchestorForm::resizeEvent(event);
    LayoutStatusBar();
}

void TfrmMain::LayoutStatusBar()
{
    const int w = FStatusBar->width();
    FStatusPanels[0]->setFixedWidth(w / 3);
    FStatusPanels[2]->setFixedWidth(w / 5);
    FProgressBar->setGeometry(0, 3, std::max(0, w / 3 - 1), 15);
}

void TfrmMain::SetNavigationWidth(int width)
{
    if (FTabbed) {
        FNavPanel->setFixedWidth(width > 0 ? width + FSplitter->handleWidth() : 0);
        FNavPanel->setVisible(width > 0);
    } else {
        FPnlTabbar->setFixedWidth(width > 0 ? width + 3 : 0);
    }
    FTreeViewPanel->setMinimumWidth(0);
    const int total = std::max(FSplitter->width(), width + 1);
    FSplitter->setSizes({width, std::max(1, total - width)});
    FSplitter->handle(1)->setEnabled(width > 0);
}

void TfrmMain::ShowNavigation()
{
    FNavigationOpen = true;
    SetNavigationWidth(NavigationTreeWidth);
    ResizeChildren(false);
}

void TfrmMain::HideNavigation()
{
    FNavigationOpen = false;
    SetNavigationWidth(0);
    ResizeChildren(false);
}

void TfrmMain::NavigationMenuClick()
{
    if (FNavigationOpen)
        HideNavigation();
    else
        ShowNavigation();
}

void TfrmMain::Bookmark1Click()
{
    if (FTreeViewMenu)
        FTreeViewMenu->ShowSection(true);
    FNavCaption->setText(ShellText::STR_BOOKMARK.Text());
}

void TfrmMain::Explorer1Click()
{
    if (FTreeViewMenu)
        FTreeViewMenu->ShowSection(false);
    FNavCaption->setText(ShellText::STR_EXPLORER.Text());
}

void TfrmMain::ShowHideTab1Click()
{
    const bool open = FNavigationOpen;
    auto* topLayout = static_cast<QBoxLayout*>(FTopRow->layout());
    if (FTabbed) {
        // To the classic layout: overlapping windows, the tree inside pnlTabbar at the left.
        FTileAction->setVisible(true);
        FCascadeAction->setVisible(true);
        FMainTabBar->hide();
        topLayout->removeWidget(FPnlTabbar);
        FNavPanel->setMinimumWidth(0);
        FNavPanel->setMaximumWidth(QWIDGETSIZE_MAX);
        FNavPanel->setVisible(true);
        FPnlTabbar->setParent(nullptr);
        FPnlTabbar->setMinimumHeight(0);
        FPnlTabbar->setMaximumHeight(QWIDGETSIZE_MAX);
        FSplitter->insertWidget(0, FPnlTabbar);
        FPnlTabbar->layout()->addWidget(FTreeViewPanel);
        FPnlTabbar->show();
        FTabbed = false;
        FMdiArea->setViewMode(QMdiArea::SubWindowView);
        SetNavigationWidth(open ? NavigationTreeWidth : 0);
        // Those behind other tabs come out again first (the area would give a window shown
        // next to a maximized one the maximized state too); a page that is going stays hidden.
        for (QMdiSubWindow* sub : FMdiArea->subWindowList()) {
            sub->setWindowFlags(Qt::SubWindow);
            if (sub->widget() && !sub->widget()->isHidden())
                sub->show();
        }
        for (QMdiSubWindow* sub : FMdiArea->subWindowList()) {
            if (sub->isHidden())
                continue;
            sub->showNormal();
            MainFormDetail::FillClientArea(sub, QSize(GetMainClientWidth(this), GetMainClientHeight(this, 0)));
        }
    } else {
        // Back to the tabbed layout.
        FTileAction->setVisible(false);
        FCascadeAction->setVisible(false);
        FPnlTabbar->layout()->removeWidget(FTreeViewPanel);
        FSplitter->insertWidget(0, FTreeViewPanel);
        FPnlTabbar->setParent(FTopRow);
        FPnlTabbar->setMinimumWidth(0);
        FPnlTabbar->setMaximumWidth(QWIDGETSIZE_MAX);
        FPnlTabbar->setFixedHeight(29);
        topLayout->addWidget(FPnlTabbar, 1);
        FPnlTabbar->show();
        FMainTabBar->show();
        FTabbed = true;
        SetNavigationWidth(open ? NavigationTreeWidth : 0);
        ResizeChildren(true);
        ShowOnlyPageOfTab(FMainTabBar->currentIndex());
    }
    FNavigationOpen = open;
}

void TfrmMain::ResizeChildren(bool maximize)
{
    for (QMdiSubWindow* sub : FMdiArea->subWindowList()) {
        // Pages behind other tabs stay hidden; the one of the current tab is the one shown.
        const bool hidden = sub->isHidden() || (sub->widget() && sub->widget()->isHidden());
        if (maximize)
            sub->setWindowFlags(Qt::SubWindow | Qt::FramelessWindowHint);
        if ((maximize || FTabbed) && !hidden)
            sub->showMaximized();
    }
    if (maximize && FTabbed)
        ShowOnlyPageOfTab(FMainTabBar->currentIndex());
}

void TfrmMain::mnuWindowsTileClick()
{
    FMdiArea->tileSubWindows();
}

void TfrmMain::mnuWindowsCascadeClick()
{
    FMdiArea->cascadeSubWindows();
}

// ------------------------------------------------------------------ child windows and tabs

bool TfrmMain::AddChildWindow(TAnchestorForm* form)
{
    if (!form || SubWindowOf(form))
        return form != nullptr;
    // Taken in by the area, the form loses the control it gave the keyboard to while it was built.
    FPageFocus->Adopt(form);
    // In the tabbed layout the tab carries the window's caption and close button: no frame.
    QMdiSubWindow* sub = FMdiArea->addSubWindow(form, FTabbed ? Qt::SubWindow | Qt::FramelessWindowHint : Qt::SubWindow);
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    // A page of the area closes for good (its module and transactions with it): hidden, it would
    // keep its tab over a blank page and refuse every close of the company.
    if (form->DefaultCloseAction() == caHide)
        form->SetDefaultCloseAction(caFree);
    sub->setObjectName(form->objectName() + QStringLiteral("_Frame"));
    form->installEventFilter(this);
    connect(form, &QObject::destroyed, sub, &QObject::deleteLater);
    if (FTabbed)
        sub->showMaximized();
    else
        sub->show();
    FPageFocus->Shown(form);
    // The new page's tab was made current before its window joined the area.
    if (FTabbed)
        ShowOnlyPageOfTab(FMainTabBar->currentIndex());
    return true;
}

QMdiSubWindow* TfrmMain::SubWindowOf(const TAnchestorForm* form) const
{
    for (QMdiSubWindow* sub : FMdiArea->subWindowList())
        if (sub->widget() == form)
            return sub;
    return nullptr;
}

QList<TAnchestorForm*> TfrmMain::ChildForms() const
{
    QList<TAnchestorForm*> forms;
    for (QMdiSubWindow* sub : FMdiArea->subWindowList(QMdiArea::CreationOrder))
        // A form closed for good may wait for its deletion a while; it is no child any more.
        if (auto* form = qobject_cast<TAnchestorForm*>(sub->widget()); form && !form->ClosedForGood())
            forms.append(form);
    return forms;
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event)
{
    // Alt+Down on a button with a list of kinds beside its arrow ("Ekspor e-Faktur": Barang, Pajak
    // Keluaran, ...) drops the list down, as in a combo box; the arrow is no Tab stop of its own.
    if (event->type() == QEvent::KeyPress)
        if (auto* button = qobject_cast<QToolButton*>(watched); button && button->menu() && button->isEnabled())
            if (auto* key = static_cast<QKeyEvent*>(event); key->key() == Qt::Key_Down && key->modifiers() == Qt::AltModifier) {
                QTimer::singleShot(0, button, [button] { button->showMenu(); });
                return true;
            }
    if (auto* form = qobject_cast<TAnchestorForm*>(watched); form && form != this && event->type() == QEvent::ShortcutOverride) {
        // A page's own access key (its tab "&Penjualan", its button) wins over the menu bar's
        // menu of the same letter ("&Persiapan"): the clerk is in the page.
        auto* key = static_cast<QKeyEvent*>(event);
        // Ctrl+PageDown and Ctrl+PageUp go through the page's tabs, whatever field has the
        // keyboard (a grid would take them as PageDown and PageUp).
        if (key->modifiers() == Qt::ControlModifier && (key->key() == Qt::Key_PageDown || key->key() == Qt::Key_PageUp))
            if (std::function<void()> step = MainFormDetail::PageTabStep(form, key->key() == Qt::Key_PageDown)) {
                key->accept();
                if (QWidget* focus = QApplication::focusWidget())
                    new MainFormDetail::TAccessKeyEater(focus, key->key());
                QTimer::singleShot(0, this, [step] { RunGuarded(step); });
                return true;
            }
        if (key->modifiers() == Qt::AltModifier && key->key() >= Qt::Key_0 && key->key() <= Qt::Key_Z && FMenuBar) {
            const QKeySequence pressed(QKeyCombination(Qt::AltModifier, Qt::Key(key->key())));
            if (MainFormDetail::MenuBarClaims(FMenuBar, pressed))
                if (std::function<void()> press = MainFormDetail::PageAccessKey(form, pressed)) {
                    // taken as a plain key: no shortcut runs; the page does it once the key is through
                    key->accept();
                    if (QWidget* focus = QApplication::focusWidget())
                        new MainFormDetail::TAccessKeyEater(focus, key->key());
                    QTimer::singleShot(0, this, [press] { RunGuarded(press); });
                    return true;
                }
        }
    }
    if (auto* form = qobject_cast<TAnchestorForm*>(watched); form && form != this) {
        if (QMdiSubWindow* sub = SubWindowOf(form)) {
            if (event->type() == QEvent::Hide && !sub->isHidden() && !form->isVisible()) {
                const bool onTop = FMdiArea->activeSubWindow() == sub;
                sub->hide();
                // The area would put the window it activated last on top, which need not be the
                // page of the tab the strip shows now.
                if (FTabbed) {
                    // A window closed on top gives the place back to the window that opened
                    // it (else to the tab the strip makes current); one closed behind leaves the
                    // page on top where it is.
                    const HWND back = onTop ? form->CallerHandle() : 0;
                    QTimer::singleShot(0, this, [this, back] { RunGuarded([&] { BringPageInStepWithTab(back); }); });
                }
            } else if (event->type() == QEvent::Show && sub->isHidden())
                sub->show();
        }
    }
    return TAnchestorForm::eventFilter(watched, event);
}

void TfrmMain::BringPageInStepWithTab(HWND preferred)
{
    if (!FTabbed || FMainTabBar->count() == 0)
        return;
    int index = preferred ? FindFormTab(FMainTabBar, preferred) : -1;
    if (index < 0)
        index = FMainTabBar->currentIndex();
    if (index < 0)
        return;
    const HWND tag = FormTabTag(FMainTabBar, index);
    for (TAnchestorForm* form : ChildForms()) {
        // A page behind another tab is hidden with its frame; one hidden itself is going.
        if (form->Handle() != tag || form->isHidden())
            continue;
        if (!SubWindowOf(form))
            return;
        if (FMainTabBar->currentIndex() != index)
            FMainTabBar->setCurrentIndex(index);
        ShowOnlyPageOfTab(index);
        return;
    }
}

void TfrmMain::ShowOnlyPageOfTab(int index)
{
    if (!FTabbed || index < 0 || index >= FMainTabBar->count())
        return;
    const HWND tag = FormTabTag(FMainTabBar, index);
    QMdiSubWindow* shown = nullptr;
    for (TAnchestorForm* form : ChildForms())
        if (form->Handle() == tag && !form->isHidden())
            shown = SubWindowOf(form);
    // A tab whose window is not in the area yet (it is being built) changes nothing.
    if (!shown)
        return;
    if (shown->isHidden() || !shown->isMaximized())
        shown->showMaximized();
    if (FMdiArea->activeSubWindow() != shown)
        FMdiArea->setActiveSubWindow(shown);
    shown->raise();
    // The pages of the other tabs are hidden, not only covered: nothing of them is drawn, takes
    // the keyboard or is reported as shown to the tools that read the screen for a clerk.
    for (QMdiSubWindow* sub : FMdiArea->subWindowList())
        if (sub != shown && !sub->isHidden())
            sub->hide();
}

void TfrmMain::TabClicked(int index)
{
    if (index < 0 || index >= FMainTabBar->count())
        return;
    if (FTabbed) {
        ShowOnlyPageOfTab(index);
        return;
    }
    const HWND tag = FormTabTag(FMainTabBar, index);
    for (TAnchestorForm* form : ChildForms()) {
        if (form->Handle() == tag) {
            if (QMdiSubWindow* sub = SubWindowOf(form)) {
                FMdiArea->setActiveSubWindow(sub);
                sub->raise();
                sub->update();
            }
        }
    }
}

void TfrmMain::TabCloseRequested(int index)
{
    if (index < 0 || index >= FMainTabBar->count())
        return;
    PostMessage(FormTabTag(FMainTabBar, index), WM_NV_CLOSEREQUEST, 0, 0);
}

bool TfrmMain::CloseAllChildWindows()
{
    const QList<TAnchestorForm*> forms = ChildForms();
    try {
        for (auto it = forms.rbegin(); it != forms.rend(); ++it) {
            QPointer<TAnchestorForm> form = *it;
            if (!form)
                continue;
            if (FDatabaseTaskRunning || form->property("CanDoClose").toBool() || !form->property("CanDoClose").isValid())
                form->Close();
            QCoreApplication::sendPostedEvents();
        }
    } catch (const std::exception& e) {
        Dialogs().MessageDlg(QApplication::applicationName(), QString::fromUtf8(e.what()), TMsgDlgType::mtError, mbOK);
        return false;
    }
    return true;
}

void TfrmMain::mnRestorePageClick()
{
    const int index = FMainTabBar->currentIndex();
    if (index < 0)
        return;
    if (QMdiSubWindow* sub = FMdiArea->activeSubWindow()) {
        sub->showNormal();
        MainFormDetail::FillClientArea(sub, QSize(GetMainClientWidth(this), GetMainClientHeight(this, 0)));
    }
}

// Closes, from the last child window to the first, the page forms of the active tab (or all the
// others) that may be closed; waiting messages are handled after each.
void TfrmMain::ClosePagesOfActiveTab(bool others)
{
    const int index = FMainTabBar->currentIndex();
    if (index < 0)
        return;
    const HWND tag = FormTabTag(FMainTabBar, index);
    const QList<TAnchestorForm*> forms = ChildForms();
    for (auto it = forms.rbegin(); it != forms.rend(); ++it) {
        QPointer<TAnchestorForm> form = *it;
        if (!form || (form->Handle() == tag) == others)
            continue;
        if (!form->property("CanDoClose").isValid() || form->property("CanDoClose").toBool())
            form->Close();
        QCoreApplication::sendPostedEvents();
        if (!others)
            return;
    }
}

void TfrmMain::mnClosePageClick()
{
    ClosePagesOfActiveTab(false);
}

void TfrmMain::mnCloseAllOthPageClick()
{
    ClosePagesOfActiveTab(true);
}

// ------------------------------------------------------------------ skin and colour

void TfrmMain::ApplySkinAtShow()
{
    TRegIniFile reg(QString::fromLatin1(KestrovaRegistryKey));
    const QString prefs = QStringLiteral("PREFERENCES");
    if (reg.ReadBool(prefs, QStringLiteral("SkinActive"), true)) {
        QString name = reg.ReadString(prefs, QStringLiteral("SkinName"), QString::fromLatin1(DefaultSkinName));
        if (name.isEmpty())
            name = QString::fromLatin1(DefaultSkinName);
        bool applied = QFileInfo::exists(BuildSkinFilePath(name)) && FSkinEngine->LoadFromFile(BuildSkinFilePath(name));
        if (!applied) {
            qWarning().noquote() << "The skin" << name << "cannot be loaded; the default skin is tried";
            reg.WriteString(prefs, QStringLiteral("SkinName"), QString::fromLatin1(DefaultSkinName));
            const QString fallback = BuildSkinFilePath(QString::fromLatin1(DefaultSkinName));
            applied = QFileInfo::exists(fallback) && FSkinEngine->LoadFromFile(fallback);
        }
        if (applied) {
            FSkinEngine->SetActive(true);
            FSkinEngine->SkinForm(this);
        } else {
            qWarning().noquote() << "No skin can be loaded; the skin is switched off";
            FSkinEngine->SetActive(false);
            reg.WriteBool(prefs, QStringLiteral("SkinActive"), false);
            reg.WriteString(prefs, QStringLiteral("ExplorerColor"), ColorToString(DefaultSchemeBaseColor));
        }
    } else {
        FSkinEngine->SetActive(false);
    }
    if (FSkinEngine->Active())
        reg.WriteString(prefs, QStringLiteral("ExplorerColor"), ColorToString(FSkinEngine->Colors(13)));
    std::uint32_t color = DefaultSchemeBaseColor;
    if (!TryStringToColor(reg.ReadString(prefs, QStringLiteral("ExplorerColor"), ColorToString(DefaultSchemeBaseColor)), color))
        color = DefaultSchemeBaseColor;
    RefreshColor(color);
}

bool TfrmMain::ApplySkin(const QString& skinFile)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    struct Restore {
        ~Restore() { QGuiApplication::restoreOverrideCursor(); }
    } restore;
    bool ok = true;
    if (FSkinEngine->SkinFile() != skinFile || !FSkinEngine->Active()) {
        if (QFileInfo::exists(skinFile) && FSkinEngine->LoadFromFile(skinFile)) {
            FSkinEngine->SetActive(true);
            FSkinEngine->SkinForm(this);
            for (TAnchestorForm* form : ChildForms())
                FSkinEngine->SkinForm(form);
        } else {
            FSkinEngine->SetActive(false);
            Dialogs().ShowMessage(ShellText::STR_SKIN.Text() + skinFile + ShellText::STR_NOTFOUND.Text());
            ok = false;
        }
    }
    RunGuarded([this] { RefreshColor(FSkinEngine->Active() ? FSkinEngine->Colors(13) : FBaseColor); });
    return ok;
}

void TfrmMain::SetSkinActive(bool value)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    if (value != FSkinEngine->Active()) {
        FSkinEngine->SetActive(value);
        if (value)
            FSkinEngine->SkinForm(this);
    }
    QGuiApplication::restoreOverrideCursor();
}

void TfrmMain::RefreshColor(TColor value)
{
    using MainFormDetail::Css;
    FBaseColor = value;
    FBackgroundColor = ColorLabel(value);
    FMdiArea->setBackground(QBrush(MainFormDetail::ToQColor(FBackgroundColor)));
    TColor light = ColorForm(value);
    TColor dark = ColorGradientEnd(value);
    if (FSkinEngine->Active()) {
        light = FSkinEngine->Colors(2);
        dark = FSkinEngine->Colors(10);
    }
    FNavPanel->setStyleSheet(QStringLiteral("QFrame#NavPanel { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, "
                                            "stop:1 %2); border: 1px solid %2; }")
                                 .arg(Css(light), Css(dark)));
    FSplitter->setStyleSheet(QStringLiteral("QSplitter#Splittertree::handle { background: %1; }").arg(Css(dark)));
    if (FTreeViewMenu)
        FTreeViewMenu->Recolor(light, dark);
    for (TAnchestorForm* form : ChildForms())
        RefreshColors(form);
    RefreshColors(this);
    FMainTabBar->setStyleSheet(QStringLiteral("QTabBar#MainTabBar { background: %1; } "
                                              "QTabBar#MainTabBar::tab { background: %2; border: 1px solid %3; min-width: 150px; "
                                              "height: 25px; margin-right: 3px; padding-left: 2px; color: black; } "
                                              "QTabBar#MainTabBar::tab:selected { background: %4; border-color: %3; }")
                                      .arg(Css(SchemeForm()), Css(light), Css(dark), Css(SchemeLabel())));
    FStatusBar->setStyleSheet(QStringLiteral("QStatusBar#StatusBar1 { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                                             "stop:0 %1, stop:1 %2); color: black; }")
                                  .arg(Css(light), Css(dark)));
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frmReminder"))
            w->setProperty("BaseColor", QVariant::fromValue<qulonglong>(value));
    TRegIniFile reg(QString::fromLatin1(KestrovaRegistryKey));
    reg.WriteString(QStringLiteral("PREFERENCES"), QStringLiteral("ExplorerColor"), ColorToString(value));
}
