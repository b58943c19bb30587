/*
 * Puts user-interface rules around the dialogs service, the registry and Qt widgets. The four
 * search-posting routines differ just in the lookup they hand to one shared course, which on a
 * miss posts a message to the edit control and aborts, so control does not return to the caller.
 * The checks on rights and connections refuse by throwing, so code after such a call runs only
 * when the check has passed. The search-form options are read and written through one registry
 * opener, which keeps both directions on the same key. The measuring and drawing routines work
 * from their arguments alone.
 */
#include "UtilityDialog.h"

#include "DocumentText.h"
#include "PreferenceData.h"
#include "ProjectResourceString.h"
#include "UtilityLookup.h"
#include "UtilitySettings.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "settings/Registry.h"

#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QWidget>

TModalResult MessageDlgWithCheckBox(const QString& message, TMsgDlgType type, TMsgDlgButtons buttons,
                                    const QString& checkCaption, bool& checkState, int helpContext,
                                    const QString& extraText)
{
    return Dialogs().MessageDlgWithCheckAndMemo(QString(), message, type, buttons, checkCaption, checkState,
                                                helpContext, extraText);
}

void ShowLeftOutDocuments(const QStringList& notes)
{
    // Five notes are shown whole. Six give a count of 6, the first three notes and a closing line
    // for the other 3, with all six in the details. Named must stay below Few, or the closing line
    // could report zero or fewer.
    constexpr int Few = 5, Named = 3;
    if (notes.isEmpty())
        return;
    if (notes.size() <= Few) {
        MessageDlg(notes.join(QStringLiteral("\r\n")), TMsgDlgType::mtWarning, mbOK);
        return;
    }
    const QString message = QStringList{Format(DocumentText::TAXFILE_LEFT_OUT_COUNT.Text(), {int(notes.size())}),
                                        notes.mid(0, Named).join(QStringLiteral("\r\n")),
                                        Format(DocumentText::TAXFILE_LEFT_OUT_MORE.Text(), {int(notes.size()) - Named})}
                                .join(QStringLiteral("\r\n"));
    Dialogs().MessageDlgWithDetails(QString(), message, TMsgDlgType::mtWarning, mbOK, notes.join(QStringLiteral("\r\n")));
}

namespace UtilityDialogDetail {

bool IsWindowOpen(const char* name)
{
    // Without a widget application, as in a console program or before the application object
    // exists, there are no windows to ask for and the answer is false.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return false;
    // The test is on the object name, letter case included. Visibility is not looked at, so a
    // hidden window that still exists counts too.
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name))
            return true;
    return false;
}

TRegIniFile SearchSettings()
{
    return TRegIniFile(QString::fromLatin1(KestrovaRegistryKey));
}

using TCodeLookup = bool (*)(TIBSQL& q, const QString& code);

// The common course of the four search-posting routines.
void PostSearchIfNotFound(TCodeLookup lookup, TIBSQL& q, const QString& code, QObject* editControl, int value,
                          bool handlerAssigned)
{
    // The cheap conditions come first, so no lookup query runs when the search list could not be
    // opened anyway.
    if (!editControl || !handlerAssigned || !TPreferenceData::GetAutoShowSearchForm())
        return;
    if (lookup(q, code))
        return;
    HWND handle = WindowHandleOf(editControl);
    if (!handle)
        handle = RegisterWindow(editControl, nullptr);
    // The message is posted, not sent: it waits in the queue while Abort unwinds the caller's
    // validation, and the control handles it afterwards. The post must come before Abort, because
    // nothing after Abort runs.
    PostMessage(handle, WM_SHOWSEARCHFORM, WPARAM(value), LPARAM(value));
    Abort();
}

} // namespace UtilityDialogDetail

void PostItemSearchIfNotFound(TIBSQL& q, const QString& itemNo, QObject* editControl, int value, bool handlerAssigned)
{
    UtilityDialogDetail::PostSearchIfNotFound(&SelectItemByNo, q, itemNo, editControl, value, handlerAssigned);
}

void PostAccountSearchIfNotFound(TIBSQL& q, const QString& account, QObject* editControl, int value, bool handlerAssigned)
{
    UtilityDialogDetail::PostSearchIfNotFound(&SelectGLAccount, q, account, editControl, value, handlerAssigned);
}

void PostProjectCostSearchIfNotFound(TIBSQL& q, const QString& projectCostNo, QObject* editControl, int value,
                                     bool handlerAssigned)
{
    UtilityDialogDetail::PostSearchIfNotFound(&SelectProjectCostNo, q, projectCostNo, editControl, value, handlerAssigned);
}

void PostProdExpenseSearchIfNotFound(TIBSQL& q, const QString& expenseNo, QObject* editControl, int value,
                                     bool handlerAssigned)
{
    UtilityDialogDetail::PostSearchIfNotFound(&SelectProdExpenseNo, q, expenseNo, editControl, value, handlerAssigned);
}

// These five names must equal the object names of the search forms. A form renamed on its own
// would from then on be reported as not open.
bool IsItemSearchOpen() { return UtilityDialogDetail::IsWindowOpen("frmItemSearch"); }
bool IsGLAccountSearchOpen() { return UtilityDialogDetail::IsWindowOpen("frmGLAccountSearch"); }
bool IsJobSearchOpen() { return UtilityDialogDetail::IsWindowOpen("frmSearchJob"); }
bool IsProjectCostSearchOpen() { return UtilityDialogDetail::IsWindowOpen("frmSearchProjectCost"); }
bool IsPersonSearchOpen() { return UtilityDialogDetail::IsWindowOpen("frmSearchPerson"); }

// Either box may be null, for a form that offers just one of the options; that option is then not
// read.
void LoadSearchFormOptions(QCheckBox* autoShow, QCheckBox* onDescription)
{
    const TRegIniFile reg = UtilityDialogDetail::SearchSettings();
    if (autoShow)
        autoShow->setChecked(reg.ReadBool(QStringLiteral("PREFERENCES"), QStringLiteral("AutoShowSearchForm"), true));
    if (onDescription)
        onDescription->setChecked(
            reg.ReadBool(QStringLiteral("PREFERENCES"), QStringLiteral("AutoSearchFormOnDescription"), true));
}

// A null box leaves its stored option as it was, instead of writing false over it.
void SaveSearchFormOptions(const QCheckBox* autoShow, const QCheckBox* onDescription)
{
    TRegIniFile reg = UtilityDialogDetail::SearchSettings();
    if (autoShow)
        reg.WriteBool(QStringLiteral("PREFERENCES"), QStringLiteral("AutoShowSearchForm"), autoShow->isChecked());
    if (onDescription)
        reg.WriteBool(QStringLiteral("PREFERENCES"), QStringLiteral("AutoSearchFormOnDescription"),
                      onDescription->isChecked());
}

// The result can only be true, since a missing right leaves by the exception. It lets the check
// stand inside a larger condition.
bool CheckMenuAccessRight(bool right)
{
    if (!right)
        throw Exception(ProjectResourceString::strMsg.Text());
    return right;
}

void CheckCreateRight(bool right)
{
    if (!right)
        throw Exception(ProjectResourceString::MSG_CANNOT_INSERT.Text());
}

void CheckNotInternetConnection()
{
    const TPreferenceData* preferences = GetPreferenceData();
    // The argument is a bool, so this calls the overload below and not itself. The null test makes
    // a missing preferences object count as no internet connection.
    CheckNotInternetConnection(preferences && preferences->ConnectedOverInternet);
}

void CheckNotInternetConnection(bool connectedByInternet)
{
    if (connectedByInternet)
        throw Exception(ProjectResourceString::MSG_CANNOTRUNFUNCTIONBYWAN.Text());
}

int GetMainClientWidth(const QWidget* mainWindow)
{
    if (!mainWindow) return 0;
    // The contents rectangle already excludes the window's frame and margins. With 1200 pixels of
    // contents and a tree panel of 200, the result is 1200 - 200 - 8 = 992.
    int w = mainWindow->contentsRect().width();
    if (const QWidget* tree = mainWindow->findChild<QWidget*>(QStringLiteral("treeViewPanel")))
        w -= tree->width() + 8;
    return w;
}

int GetMainClientHeight(const QWidget* mainWindow, int skinCaptionHeight)
{
    if (!mainWindow) return 0;
    int h = mainWindow->contentsRect().height();
    // A hidden tab bar takes no room and is not subtracted. With 800 pixels of contents, a visible
    // bar of 30 and no skin caption, the result is 800 - 30 - 0 - 25 = 745.
    if (const QWidget* tabs = mainWindow->findChild<QWidget*>(QStringLiteral("MainTabBar")); tabs && tabs->isVisible())
        h -= tabs->height();
    return h - skinCaptionHeight - 25;
}

int GetFormLeftOffset()
{
    return 0;
}

void DrawAlignedText(QPainter& canvas, const QRect& rect, int xOffset, int yOffset, const QString& text, int alignment)
{
    // The text is cut before it is measured, so centring and right alignment use the width of what
    // is really drawn.
    const QString t = text.left(255);
    const int width = canvas.fontMetrics().horizontalAdvance(t);
    int x = rect.left() + xOffset;
    // The X offset counts for left alignment only. In a rectangle at 10 that is 100 wide, a text
    // of 40 starts at 10 + 30 = 40 when centred and at 10 + 100 - 40 - 3 = 67 when right-aligned.
    if (alignment == 1) x = rect.left() + (rect.width() - width) / 2;
    else if (alignment == 2) x = rect.left() + rect.width() - width - 3;
    const int y = rect.top() + yOffset;
    canvas.save();
    // Text wider than the cell would run into its neighbours without the clip. The clip replaces
    // the one the painter had, and the save and restore around it bring that back for the next
    // cell.
    canvas.setClipRect(rect);
    canvas.fillRect(rect, canvas.background());
    // Drawing at a point places the baseline there, so the ascent is added to make y the top of
    // the text.
    canvas.drawText(QPoint(x, y + canvas.fontMetrics().ascent()), t);
    canvas.restore();
}

// The steps are uneven: one pixel per point up to size 11, two up to 15 and three up to 18. No
// single factor reproduces them, so a new size needs its own case.
int FontSizeToHeight(int fontSize)
{
    switch (fontSize) {
    case 8: return 15;
    case 9: return 16;
    case 10: return 17;
    case 11: return 18;
    case 12: return 20;
    case 13: return 22;
    case 14: return 24;
    case 15: return 26;
    case 16: return 29;
    case 17: return 32;
    case 18: return 35;
    default: return 8;
    }
}
