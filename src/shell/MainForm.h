#pragma once
// The main window: a frame whose child windows are the page forms of the program, with the
// page tab bar above them (or, in the classic layout, overlapping windows), the navigation
// panel with the side tree menu at the left, the status bar, the skin and the colour scheme
// derived from one base colour. It reads the workstation settings at creation, runs the chain
// of posted messages by which a company is opened, and keeps the caption and the status bar.
//
// The company tasks themselves (open dialog, sign-in, checks) are reached through
// CompanyServices(); the company state (connection events, company row) arrives through the
// public Company... handlers, which the main data module calls.

#include "shell/PageFocus.h"
#include "shell/TreeViewMenu.h"
#include "shell/WelcomeForm.h"
#include "ui/AnchestorForm.h"

#include <QtCore/QPointer>
#include <QtCore/QString>

#include <functional>

class QAction;
class QFrame;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QMenuBar;
class QProgressBar;
class QSplitter;
class QStatusBar;
class QTabBar;
class QToolButton;
class QWidget;
class TSkinEngine;
class TLanguageResourceMsg;
struct TDLLData;
struct TParamData;

// ---- the main window's messages
inline constexpr unsigned WM_NV_STARTUP = 2049;
inline constexpr unsigned WM_NV_QUICKSETUPCLOSED = 2053;
inline constexpr unsigned WM_NV_LANGUAGE = 2055;
inline constexpr unsigned WM_NV_LANGUAGEDONE = 2056;
inline constexpr unsigned WM_NV_DEFACCOUNTCHECKED = 2098;
inline constexpr unsigned WM_NV_UPGRADECHECKED = 2108;
inline constexpr unsigned WM_NV_TREEMENULOADSAVE = 2128;
inline constexpr unsigned WM_NV_CONNECTED = 2238;
inline constexpr unsigned WM_NV_HIDENAVIGATION = 2258;
inline constexpr unsigned WM_NV_APPLYRIGHTS = 2268;
inline constexpr unsigned WM_NV_WELCOMEWEBPAGE = 2298;
inline constexpr unsigned WM_NV_OPENPAGERECORD = 2309;

// The width of the side tree menu when the navigation panel is open.
inline constexpr int NavigationTreeWidth = 170;

// Program-wide: set once a company has finished opening; entry forms offer printing only then.
bool PrintingEnabled();
void SetPrintingEnabled(bool value);

// The fiscal month and year of a date for a company whose books start on startDay/startMonth.
void GetFiscalMonthYear(int startDay, int startMonth, const QDate& date, int& month, int& year);

// The short date format that PREFERENCES\DateFormat selects: "dd/mm/yyyy" and "mm/dd/yyyy" as
// they are, "dd mmm yy" -> "dd/mm/yyyy", "mmm dd yy" -> "mm/dd/yyyy"; anything else keeps
// current; an empty result becomes "dd/mm/yy".
QString ShortDateFormatFromSetting(const QString& setting, const QString& current);

// Splits a database name into server and path: "server/port:path" or "server:path" (a one
// letter drive is no server); a plain path has no server.
void SplitServerAndPath(const QString& databaseName, QString& server, QString& path);

// The status bar while a balance rebuild that takes a while runs: "Updating the balances ... 45%"
// for a percent, the message taken away again at -1 (the rebuild has ended), unless another
// message has replaced it meanwhile.
void ShowBalanceRebuildProgress(QStatusBar& bar, int percent);

class TfrmMain : public TAnchestorForm {
    Q_OBJECT
public:
    explicit TfrmMain(QWidget* owner = nullptr);
    ~TfrmMain() override;

    // ---- state
    const QString& CurrentCompany() const noexcept { return FCurrentCompany; }
    void SetCurrentCompany(const QString& v) { FCurrentCompany = v; }
    const QString& CaptionBase() const noexcept { return FCaptionBase; }
    const QString& SignInPassword() const noexcept { return FSignInPassword; }
    void SetSignInPassword(const QString& v) { FSignInPassword = v.toUpper(); }
    const QString& SignedInUser() const noexcept { return FSignedInUser; }
    bool CompanyMenusEnabled() const noexcept { return FCompanyMenusEnabled; }
    bool NewCompany() const noexcept { return FNewCompany; }
    int StartupParam() const noexcept { return FStartupParam; }
    bool DatabaseTaskRunning() const noexcept { return FDatabaseTaskRunning; }
    void SetDatabaseTaskRunning(bool v) noexcept { FDatabaseTaskRunning = v; }
    TColor BaseColor() const noexcept { return FBaseColor; }
    // The colour of the child-window area's background (a shade of the base colour).
    TColor BackgroundColor() const noexcept { return FBackgroundColor; }
    // Whether the welcome window comes up modally (tests script it).
    TfrmWelcome* WelcomeWindow() const { return FWelcome.data(); }

    QMdiArea* MdiArea() const noexcept { return FMdiArea; }
    QTabBar* MainTabBar() const noexcept { return FMainTabBar; }
    TSkinEngine* SkinEngine() const noexcept { return FSkinEngine; }
    TfrmTreeViewMenu* TreeViewMenu() const { return FTreeViewMenu.data(); }
    // The language table of message texts.
    TLanguageResourceMsg* MessageResource() const noexcept { return FMessageResource; }
    void SetTreeViewMenu(TfrmTreeViewMenu* menu);

    // ---- layout, tabs and skin
    void RefreshColor(TColor value);
    bool ApplySkin(const QString& skinFile);
    void SetSkinActive(bool value);
    void ApplySkinAtShow();
    bool TabbedLayout() const noexcept { return FTabbed; }
    // Window > Show / Hide Tab.
    void ShowHideTab1Click();
    void ShowNavigation();
    void HideNavigation();
    bool NavigationOpen() const noexcept { return FNavigationOpen; }
    void NavigationMenuClick();
    void Bookmark1Click();
    void Explorer1Click();
    void mnuWindowsTileClick();
    void mnuWindowsCascadeClick();
    // Closes every child window; false when a close raised (its message was shown).
    bool CloseAllChildWindows();
    void CloseAllChildWindowsClick();
    void mnRestorePageClick();
    void mnClosePageClick();
    void mnCloseAllOthPageClick();
    // Puts a page form among the child windows.
    bool AddChildWindow(TAnchestorForm* form);
    // The page forms among the child windows, in creation order.
    QList<TAnchestorForm*> ChildForms() const;

    // ---- company
    // Opening a company whose file the open-company task connected.
    void OpenCompany(const QString& password, bool force, bool remember);
    // Closes the open company: the tree menu is saved, the children closed, the connection
    // closed. Without force the user is first asked (PREFERENCES\ConfirmBeforeExit) and offered
    // a backup (PREFERENCES\BackupOnClose). Raises the silent abort when the user refused or a
    // child refused to close; the company then stays open.
    void CloseCompany(bool force = true);
    // ---- menu rules
    // The company-menus pass: the menus and File items that need an open company.
    void EnableCompanyMenus(bool value);
    // The menus given back after the quick-setup wizard: the company-menus pass, then the rights,
    // company-switch and accountant's-copy passes as after opening a company.
    void EnableCompanyMenusAgain();
    // The rights pass: administrator items, the List and Activities items by right, their
    // submenus, and the memorized submenus rebuilt.
    void ApplyUserRights();
    // The company-switch pass (warehouses, departments, projects, salesmen, tax reports).
    void ApplyCompanySwitches();
    void ApplyProjectRights();
    // The accountant's-copy items.
    void ApplyAccountantCopyMenus();
    // The Customize menu's two submenus from the signed-in user's rows.
    void RebuildMemorizedMenus();

    // ---- company commands (File, Setup and Activities menus)
    void mnuFileNewClick();
    void mnuFileOpenClick();
    void mnuFileCloseClick();
    void mnuSaveAsaliasClick();
    void mnuFileBackupClick();
    void mnuFileRestoreClick();
    void mnuFileRepairClick();
    void MnuCreateAccountantsCopyClick();
    void MnuCancelAccountantsChangesClick();
    void MnuImportAccountantsChangesClick();
    void MnuExportChangesforClientClick();
    void mnuFileIBOClick();
    void mnuFileImportCompanyClick();
    void mnuFileUndoImportClick();
    void mnuFileCutOffClick();
    void KestrovaToXMLExecute();
    void MnNewBranchClick();
    void mnuFileShutDownClick();
    void mnuEditUserProfileClick();
    void mnuEditPasswordClick();
    void mnuFileQuickSetupClick();
    void actionPeriodEndExecute();
    void mnuAuditClick();
    // Re-opens DatabaseName without a dialog (after a cut-off or a structure upgrade).
    void ReopenCompany(bool force);
    // Closes the company and opens another file of the same server.
    void SwitchCompanyFile(const QString& path);

    // ---- menu commands
    // Clears the registry's parameters, lets setup fill them and opens the page.
    void ShowMenuPage(const QString& pageClass, const std::function<void(TParamData&)>& setup = {});
    // The report index at a category.
    void ShowReportIndex(int category);
    void mnuFRFilesClick();
    void mnuActivitiesCreateWarehouseClick();
    void StockOpname1Click();
    void Remainder1Click();
    void actionRollOverExecute();
    void mnuHelpAboutClick();
    void ActionSocialNetworkingExecute();
    void mnuActivitiesCalculatorClick();
    // The commands of the memorized submenus' items (their tag is the row's ID).
    void MemorizedTransactionClick(int memorizeID);
    void MemorizedReportClick(int reportID);
    // A named action of the action list.
    QAction* Action(const QString& name) const;
    // A named menu item (or a submenu's item), or an action of that name.
    QAction* MenuItem(const QString& name) const;
    // True when the page is one that only the menus of a feature switched off (manufacturing,
    // projects, departments) open: a shortcut kept from when it was on does not open it.
    bool PageOfHiddenFeature(const QString& pageClass) const;
    void SetCaption();
    void ShowPeriod();
    // The company state handlers the main data module calls.
    void CompanyConnected();
    void CompanyDisconnected();
    void CompanyRowOpened(const QString& companyName, int startDay, int startMonth);
    void CompanyRowClosed();
    const QString& CompanyName() const noexcept { return FCompanyName; }

    // The status bar's three panels.
    QString StatusText(int panel) const;
    void SetStatusText(int panel, const QString& text);
    QProgressBar* ProgressBar() const noexcept { return FProgressBar; }
    void SetNewCompany(bool value) noexcept { FNewCompany = value; }

protected:
    void WndProc(const TMessageEvent& message) override;
    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void FormClose(QObject* sender, TCloseAction& action) override;
    void FormCloseQuery(QObject* sender, bool& canClose) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TCompanySwitches;
    void BuildWindow();
    void BuildMenu();
    void BuildActions();
    QAction* NewAction(const char* name, int tag, const QString& caption, std::function<void()> command);
    // Fills the connection, the settings and (optionally) the main transaction of a record.
    TDLLData NewDLLData(bool withTransaction = false) const;
    void CopySettingsBack(const TDLLData& data);
    void CheckDefaultCurrency();
    TCompanySwitches ReadCompanySwitches() const;
    bool RightRule(const QString& rule) const;
    void SetEnabledByRule(const char* name, const char* rule);
    void EnableSubmenusByItems(QMenu* menu);
    void FillMemorizedMenu(QMenu* menu, const QString& sql, const char* itemName, bool report);
    void PostStartup();
    // Opens DatabaseName through the open-company task without its dialog; a failure clears the
    // company's name and the settings' DatabaseName before it goes on.
    void OpenWithoutDialog();
    void ReadRegistry();
    void LayoutStatusBar();
    void ResizeChildren(bool maximize);
    void StartupSequence(LPARAM param);
    bool OpenCompanyFile(bool clearAliasOnFailure);
    void ShowWelcome();
    void FinishOpening();
    void UpgradeCheck();
    void ItemDefaultAccountCheck();
    void WelcomeWebPage();
    void OpenPageForRecord(const TMessageEvent& message);
    void SwitchLanguage(const TMessageEvent& message);
    // Whether the reminder is to open with the company being opened (the preference, and neither
    // wizard of a new or incomplete company open).
    bool ReminderAtSignIn() const;
    void OpenReminderPage();
    void ClosePagesOfActiveTab(bool others);
    void TabClicked(int index);
    // After a child window went (a card closed, a page hidden): the page of the tab named (the
    // window that opened the card, when it has a tab) or else of the current tab is brought on
    // top, shown and maximized, and its tab made current, so tabs and pages stay in step.
    void BringPageInStepWithTab(HWND preferred);
    // In the tabbed layout: the page of the tab shown on top and active, every other page hidden.
    void ShowOnlyPageOfTab(int index);
    void TabCloseRequested(int index);
    QString SampleCompanyName() const;
    void SetNavigationWidth(int width);
    QMdiSubWindow* SubWindowOf(const TAnchestorForm* form) const;

    QString FCurrentCompany;
    QString FCaptionBase;
    QString FSignInPassword;
    QString FSignedInUser;
    QString FCompanyName;
    int FStartDay = 1;
    int FStartMonth = 1;
    bool FNewCompany = false;
    int FStartupParam = 0;
    bool FWelcomePageShown = false;
    // The reminder opens once the opening of the company has run its course (see FinishOpening).
    bool FReminderAtFinish = false;
    bool FDatabaseTaskRunning = false;
    bool FMenuRefreshPending = false;
    bool FOpenFailed = false;
    bool FCompanyMenusEnabled = false;
    bool FTabbed = true;
    bool FNavigationOpen = false;
    TColor FBaseColor = DefaultSchemeBaseColor;
    TColor FBackgroundColor = 0;

    QMenuBar* FMenuBar = nullptr;
    QMenu* FFileMenu = nullptr;
    QMenu* FWindowMenu = nullptr;
    QMenu* FHelpMenu = nullptr;
    QMenu* FCustomizeMenu = nullptr;
    QMenu* FMemTransMenu = nullptr;
    QMenu* FMemReportMenu = nullptr;
    bool FNavPanelWasOpen = false;
    QAction* FTileAction = nullptr;
    QAction* FCascadeAction = nullptr;
    QWidget* FTopRow = nullptr;
    QWidget* FPnlTabbar = nullptr;
    QTabBar* FMainTabBar = nullptr;
    QFrame* FNavPanel = nullptr;
    QLabel* FNavCaption = nullptr;
    QWidget* FTreeViewPanel = nullptr;
    QSplitter* FSplitter = nullptr;
    QMdiArea* FMdiArea = nullptr;
    QLabel* FMesgPanel = nullptr;
    QStatusBar* FStatusBar = nullptr;
    QLabel* FStatusPanels[3] = {nullptr, nullptr, nullptr};
    QProgressBar* FProgressBar = nullptr;
    TSkinEngine* FSkinEngine = nullptr;
    QMenu* FTabPopup = nullptr;
    QMenu* FNavPopup = nullptr;
    TPageFocus* FPageFocus = nullptr;
    QPointer<TfrmTreeViewMenu> FTreeViewMenu;
    QPointer<TfrmWelcome> FWelcome;
    TLanguageResourceMsg* FMessageResource = nullptr;
};

// Whether a window or widget of that name (letter case aside) exists anywhere in the program.
bool FormExists(const QString& name);

// The main window, or nullptr.
TfrmMain* GetMainForm();
