#pragma once
// The base of every window of the program. Besides the window itself it gives:
//  - a colour scheme of five colours, taken from the active skin or derived from the base
//    colour kept in the registry (PREFERENCES\ExplorerColor), and a fixed pattern of applying it;
//  - a tab in the main window's tab bar ("MainTabBar") that carries the form's window handle,
//    is selected when the form is activated, follows caption changes and goes with the form;
//  - notices to the tree-menu window when the form closes (2178: frequently used forms,
//    2138: recently opened documents) and to the main window when the last child closes (2278);
//  - the close request message 1234, which closes the form through its normal close path;
//  - key preview: with KeyPreview on, FormKeyDown / FormKeyPress / FormKeyUp see the keys of
//    every control of the form before the control does, and may consume them;
//  - the link between the form and the key of the record it shows (RelationID) and the
//    registered page that opened it (PageName).
//
// Creation is two-phase: the constructor builds the design, then AfterConstruction() runs the
// creation handler FormCreate (a virtual, so it must not run inside a constructor). Create
// forms through CreateForm<T>(...), or call AfterConstruction() right after constructing one;
// a form shown without it runs it on its first show. CreateForm hands a failure of the creation
// handler to its caller and frees the form.
//
// Keys of the form itself: Enter clicks the default button (QPushButton::setDefault), Esc clicks
// the button whose dynamic property "Cancel" is true; without such buttons they do nothing.
// A button that closes a modal form sets the modal result (SetModalResult) in its click slot.
//
// FormDestroy runs when a close with caFree frees the form, before it goes; descendants with
// something to release also release it in their destructor when FormDestroy did not run.
//
// Handlers run guarded: an exception raised in one goes to the application's exception
// handler and never into the Qt event loop (a refused close leaves the form open).
//
// The main window's tab bar is a QTabBar named "MainTabBar" among the main window's children.
// Per tab: text = caption, tool tip = hint title, data = a QVariantMap with "Tag" (the form's
// window handle, qulonglong), "ImageIndex" (int) and "CloseButton" (bool); a tab without close
// button has no button on its close side. The main window posts 1234 (0, 0) to the tab's tag
// when the user closes a tab. Use FormTabTag / FormTabImageIndex / FindFormTab to read them.

#include "core/AnchestorDataModule.h"
#include "vcl/Dialogs.h"
#include "vcl/Graphics.h"
#include "vcl/Messages.h"

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtWidgets/QDialog>

class QHBoxLayout;
class QPushButton;

#include <cstdint>
#include <functional>
#include <utility>

class QTabBar;
class QWidget;


// ---- window messages between forms and the shell
inline constexpr unsigned WM_NV_CLOSEREQUEST = 1234;     // (0, 0): close through the close path
inline constexpr unsigned WM_NV_MENURECENTFORM = 2138;   // (0, form handle) to the tree menu
inline constexpr unsigned WM_NV_MENUFREQUENTFORM = 2178; // (0, form handle) to the tree menu
inline constexpr unsigned WM_NV_LASTCHILDCLOSED = 2278;  // (0, form handle) to the main window

// The entry colour of edit controls (light yellow).
inline constexpr TColor EditEntryColor = 0x00BCFCFB;
// The base colour of the scheme when the registry holds none.
inline constexpr TColor DefaultSchemeBaseColor = 0x00A7844E;
// The help keyword that makes the main window show a child maximized.
inline constexpr const char* MdiChildMaximizedKeyword = "MDICHILDMAXIMIZED";
// The component name of the tree-menu window.
inline constexpr const char* TreeViewMenuName = "frmTreeViewMenu";

// Set by the page that opens the embedded web page just before creating that form, and back
// to -1 right after. While it is 1 a new form has no caption bar and its tab no close button.
extern int PageCreateMode;

// What a form does when it closes.
enum TCloseAction { caNone, caHide, caFree, caMinimize };

// ---- colours
// A colour value ($00BBGGRR, or $FF000000 + index for a system colour) as RGB: system
// colours resolve to the classic defaults of the window framework.
TColor ColorToRGB(TColor color);
// Shifts a colour in hue / luminance / saturation (0-240 scale); the deltas are added as
// unsigned 16-bit values without clamping.
TColor ShiftColorHLS(TColor color, int hueDelta, int luminanceDelta, int saturationDelta);
TColor ColorForm(TColor base);          // +2, +113, +19
TColor ColorLabel(TColor base);         // +1, +91, +13
TColor ColorGradientEnd(TColor base);   // +1, +60, +14
TColor ColorGridFixed(TColor base);     // -2, +36, -15
// The background colour of a widget (autoFillBackground + the Window palette role).
void SetWidgetColor(QWidget* widget, TColor color);
TColor WidgetColor(const QWidget* widget);
// The "parent colour" switch: off means the widget paints its own background.
void SetParentColor(QWidget* widget, bool parentColor);
bool ParentColor(const QWidget* widget);

// ---- main window and tree menu
// The main window's widget (the window behind MainWindowHandle()), or nullptr.
QWidget* GetMainWindow();
// The main window's "MainTabBar", or nullptr.
QTabBar* GetMainTabBar();
HWND FormTabTag(const QTabBar* bar, int index);
int FormTabImageIndex(const QTabBar* bar, int index);
bool FormTabHasCloseButton(const QTabBar* bar, int index);
// Index of the first tab whose tag is the handle, -1 when none.
int FindFormTab(const QTabBar* bar, HWND tag);
// The tree-menu window: the handle set with SetTreeMenuWindowHandle while that window lives,
// else a registered window whose name is "frmTreeViewMenu"; 0 when none.
HWND TreeMenuWindowHandle();
void SetTreeMenuWindowHandle(HWND handle);
// The child windows of the main window: the forms that ran the base creation handler and are
// still open (their number decides the 2278 notice).
int MainChildWindowCount();

class TAnchestorForm;

// Captions with an access key ("K&eterangan") that name no control are given the control they
// caption: the nearest one that takes the focus beside them (to the right on their line, or
// under them) among the widgets of the same parent. A caption with none keeps its text without
// the access-key mark, so it never shows a literal "&". Returns the captions mended.
int LinkCaptionsToControls(QWidget* root);

// The department warning of a document's save as its window answers it: a Yes/No question with
// the "do not show again" box; "no" focuses the named control of the form when it is shown and
// enabled. The module's OnMessageConfirmWithCheckBox and OnSetFocusComponent take them.
struct TDepartmentWarningHooks {
    TOnMessageConfirmWithCheckBox Confirm;
    TSetFocusComponent Focus;
};
TDepartmentWarningHooks DepartmentWarningHooks(QWidget* form);

// FormActivate's pattern: ApplyColorScheme, then ApplyControlColors.
void RefreshColors(TAnchestorForm* form);
// The entry colour for edit boxes, data-aware edits, program grids, lookup combos, date edits,
// calculator edits and data-aware memos (or descendants); other controls are left alone.
void SetEditControlColor(QWidget* control);
// Moves the focus from the form's focused control to the next (or previous) one in tab order.
bool SelectNextControl(QWidget* form, bool forward = true);

class TAnchestorForm : public QDialog {
    Q_OBJECT
public:
    explicit TAnchestorForm(QWidget* owner = nullptr);
    ~TAnchestorForm() override;

    // Runs the creation handler once (FormCreate, guarded).
    void AfterConstruction();
    // The same, but a creation handler that fails raises its error to the caller (CreateForm
    // then frees the half-made form): a window whose creation failed is never shown.
    void AfterConstructionOrRaise();
    // Gives a form without a language component of its own one, and translates it.
    void LoadOwnLanguage();
    bool Created() const noexcept { return FCreated; }

    // ---- published properties
    int TabImageIndex() const noexcept { return FTabImageIndex; }
    void SetTabImageIndex(int v) noexcept { FTabImageIndex = v; }
    const QString& RelationID() const noexcept { return FRelationID; }
    void SetRelationID(const QString& v) { FRelationID = v; }
    const QString& PageName() const noexcept { return FPageName; }
    void SetPageName(const QString& v) { FPageName = v; }
    // The window that asked for this form (0 when none): the form posts its caller message
    // there, e.g. after saving a new record.
    HWND CallerHandle() const noexcept { return FCallerHandle; }
    void SetCallerHandle(HWND v) noexcept { FCallerHandle = v; }
    // A window this one opened (this one is its caller) has closed; the base does nothing.
    virtual void CalledFormClosed(TAnchestorForm* form);
    const QString& HelpFileName() const noexcept { return FHelpFileName; }
    void SetHelpFileName(const QString& v) { FHelpFileName = v; }
    int HelpContext() const noexcept { return FHelpContext; }
    void SetHelpContext(int v) noexcept { FHelpContext = v; }
    const QString& HelpKeyword() const noexcept { return FHelpKeyword; }
    void SetHelpKeyword(const QString& v) { FHelpKeyword = v; }
    bool KeyPreview() const noexcept { return FKeyPreview; }
    void SetKeyPreview(bool v) noexcept { FKeyPreview = v; }
    // Whether the key being previewed (FormKeyDown) is a held key repeating: a command bound to
    // a key acts once per press.
    bool KeyIsAutoRepeat() const noexcept { return FKeyAutoRepeat; }
    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString& caption) { setWindowTitle(caption); }
    // The form's own colour (background).
    TColor Color() const { return FColor; }
    void SetColor(TColor color);

    // The window handle (registered with the window registry at construction).
    HWND Handle() const noexcept { return FHandle; }

    // ---- the scheme
    TColor SchemeBase() const noexcept { return FSchemeBase; }
    TColor SchemeForm() const noexcept { return FSchemeForm; }
    TColor SchemeLabel() const noexcept { return FSchemeLabel; }
    TColor SchemeGradientEnd() const noexcept { return FSchemeGradientEnd; }
    TColor SchemeGridFixed() const noexcept { return FSchemeGridFixed; }
    bool SkinApplied() const noexcept { return FSkinApplied; }

    // ---- modal use
    // Shows the form modally; returns the modal result (mrCancel when closed otherwise).
    TModalResult ShowModal();
    TModalResult ModalResult() const noexcept { return FModalResult; }
    // A result other than mrNone closes a modal form through its close path.
    void SetModalResult(TModalResult result);
    bool InModalLoop() const noexcept { return FInModalLoop; }
    // Closed with caFree: the window is gone for the program, though its object may still wait
    // for the event loop to delete it. It is asked nothing again.
    bool ClosedForGood() const noexcept { return FClosedForGood; }
    // The window is being closed (its close questions are running) or has been closed for good:
    // it opens no dialog of its own any more.
    bool Closing() const noexcept { return FClosing || FClosedForGood; }
    // Closes the form through the close path (close query, close action). True when it closed.
    bool Close();
    // A dialog of the size its design gives it: it does not fill the main window's client area,
    // takes no tab of the main window and comes up centred on the window that opened it. Set in
    // the constructor.
    void SetOwnSizeDialog() noexcept { FOwnSize = true; }
    // A form shown modally is such a dialog whatever its creation did: ShowModal gives up the tab
    // and the main window's client area the creation handler gave it, and shows it at the size
    // its design gave it (at least what its content needs), centred on the window that opened it.
    void BecomeOwnSizeDialog();

    // ---- virtual operations
    virtual void InitRelationID();
    virtual void SetCaptionForm(QObject* sender, const QString& caption);
    virtual void ApplyColorScheme();
    virtual void ApplySkin();
    virtual void NotifyMenuFrequentForm();
    virtual void NotifyMenuRecentForm();
    virtual void ApplyControlColors();
    virtual void UpdateEditColors();

    // ---- event handlers (descendants override and call the base)
    virtual void FormCreate(QObject* sender);
    // Places the form at 0,0 and sizes it to the main window's usable client area.
    void FillMainClientArea();
    virtual void FormShow(QObject* sender);
    virtual void FormActivate(QObject* sender);
    virtual void FormPaint(QObject* sender);
    virtual void FormCloseQuery(QObject* sender, bool& canClose);
    virtual void FormClose(QObject* sender, TCloseAction& action);
    virtual void FormDestroy(QObject* sender);
    // Key preview: sender is the control that has the key. Setting key to 0 (or keyChar to
    // a null character) consumes it.
    virtual void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
    virtual void FormKeyPress(QObject* sender, QChar& keyChar);
    virtual void FormKeyUp(QObject* sender, int& key, Qt::KeyboardModifiers shift);

    // ---- other operations
    void LoadColorScheme();
    // True when the main window has a visible "MainTabBar".
    static bool IsTabbedMode();
    void AddFormTab();
    void CloseFormTab();
    void UpdateTabCaption();
    // Marks the form's popup menus with the XP menu style (property "MenuStyle" = "msXP").
    void SetPopupMenusXPStyle();
    // The close action used when FormClose leaves it alone.
    TCloseAction DefaultCloseAction() const noexcept { return FDefaultCloseAction; }
    void SetDefaultCloseAction(TCloseAction a) noexcept { FDefaultCloseAction = a; }

protected:
    // The OK and Cancel row of a small dialog, right-aligned: OK (named btnOK) is the default
    // button and runs onOK with errors shown; Cancel (btnCancel, also Esc) closes with mrCancel.
    // The row is returned for the caller's layout.
    QHBoxLayout* AddOkCancelRow(QPushButton*& ok, QPushButton*& cancel, std::function<void()> onOK);
    // Every message posted to the form's handle; the base handles 1234.
    virtual void WndProc(const TMessageEvent& message);
    void WMCloseRequest(const TMessageEvent& message);

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

public:
    // QDialog's accept/reject/Esc end up here; they go through the close path.
    void done(int result) override;

private:
    void WatchKeys(QObject* object);
    bool IsOtherFormWindow(const QObject* object) const;
    bool PreviewKey(QObject* receiver, QKeyEvent* event);
    void RemoveOwnTab();

    HWND FHandle = 0;
    bool FCreated = false;
    bool FBaseCreateRan = false;
    bool FOwnSize = false;
    // What the design gave the form before FillMainClientArea laid it over the main window.
    bool FFilled = false;
    bool FDesignResized = false;
    bool FDesignMoved = false;
    QSize FDesignSize;
    int FTabImageIndex = 0;
    QString FRelationID;
    QString FPageName;
    HWND FCallerHandle = 0;
    QString FHelpFileName;
    QString FHelpKeyword;
    int FHelpContext = 0;
    bool FKeyPreview = false;
    bool FKeyAutoRepeat = false;
    TColor FColor = 0xFF00000F;
    TColor FSchemeBase = DefaultSchemeBaseColor;
    TColor FSchemeForm = 0xFF00000F;
    TColor FSchemeLabel = 0xFF00000F;
    TColor FSchemeGradientEnd = 0xFF00000F;
    TColor FSchemeGridFixed = 0xFF00000F;
    bool FSkinApplied = false;
    // Set while the show handler runs: a show event raised by its own work (a skin applied
    // restyles the main window, whose sub-window shows this form again) is the same showing.
    bool FInFormShow = false;
    // The show handler runs when the form itself is shown, not again when only the frame around
    // it comes back (a page behind another tab is hidden with its sub-window and shown with it).
    bool FFormShowDone = false;
    TModalResult FModalResult = mrNone;
    bool FInModalLoop = false;
    bool FClosing = false;
    bool FClosedForGood = false;
    bool FShownOnce = false;
    TCloseAction FDefaultCloseAction = caHide;
    // Key events already previewed (a key event travels up to the parents when ignored).
    const QEvent* FPreviewedEvent = nullptr;
    int FPreviewedType = 0;
    QPointer<QObject> FPreviewedReceiver;
};

// Constructs a form and runs its creation handler. When the handler fails, the half-made form
// is freed and the error goes on to the caller: it is never shown.
template <class T, class... Args>
T* CreateForm(Args&&... args)
{
    T* form = new T(std::forward<Args>(args)...);
    try {
        form->AfterConstructionOrRaise();
    } catch (...) {
        delete form;
        throw;
    }
    return form;
}
