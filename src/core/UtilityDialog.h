#pragma once
// Small user-interface services of the shared routine library: the message box with a check
// box, the tests for open search windows, the search list that opens by itself for a code not
// found, the search-form options, the refusals for missing rights and internet connections,
// the client area of the main window for child forms, and aligned text in grid cells.

#include "vcl/Dialogs.h"
#include "vcl/Messages.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>

class QCheckBox;
class QObject;
class QPainter;
class QRect;
class QWidget;
class TIBSQL;

// Asks an edit control or grid editor to open its search list; both arguments carry the
// caller's value.
inline constexpr unsigned WM_SHOWSEARCHFORM = WM_USER + 1034;

// The message dialog with a check box of its own and, when extraText is given, a read-only
// text under it. checkState goes in and comes back with the user's choice.
TModalResult MessageDlgWithCheckBox(const QString& message, TMsgDlgType type, TMsgDlgButtons buttons,
                                    const QString& checkCaption, bool& checkState, int helpContext = 0,
                                    const QString& extraText = QString());

// Tells the clerk, as a warning, which documents a file left out and why (one note each); nothing
// when there are none. A few notes are the message; a longer list is counted and begun in the
// message and given whole in a list under it, so that the box fits the screen.
void ShowLeftOutDocuments(const QStringList& notes);

// True when a window of that name is open.
bool IsItemSearchOpen();
bool IsGLAccountSearchOpen();
bool IsJobSearchOpen();
bool IsProjectCostSearchOpen();
bool IsPersonSearchOpen();

// The search list for a code that does not exist. Only while the workstation switch
// AutoShowSearchForm is on, the caller's handler is assigned (it is not called) and an edit
// control is given: the kind's lookup runs on the caller's statement, and when it finds no
// row, WM_SHOWSEARCHFORM goes to the control (a control without a window handle gets one) with
// the value as both arguments and the silent abort ends the caller's validation. Otherwise
// nothing happens. Items, GL accounts, project costs, production expenses.
void PostItemSearchIfNotFound(TIBSQL& q, const QString& itemNo, QObject* editControl, int value, bool handlerAssigned);
void PostAccountSearchIfNotFound(TIBSQL& q, const QString& account, QObject* editControl, int value, bool handlerAssigned);
void PostProjectCostSearchIfNotFound(TIBSQL& q, const QString& projectCostNo, QObject* editControl, int value,
                                     bool handlerAssigned);
void PostProdExpenseSearchIfNotFound(TIBSQL& q, const QString& expenseNo, QObject* editControl, int value,
                                     bool handlerAssigned);
// The same with the caller's hook itself: assigned or not is all that counts.
template <class Signature>
void PostItemSearchIfNotFound(TIBSQL& q, const QString& itemNo, QObject* editControl, int value,
                              const std::function<Signature>& handler)
{
    PostItemSearchIfNotFound(q, itemNo, editControl, value, static_cast<bool>(handler));
}
template <class Signature>
void PostAccountSearchIfNotFound(TIBSQL& q, const QString& account, QObject* editControl, int value,
                                 const std::function<Signature>& handler)
{
    PostAccountSearchIfNotFound(q, account, editControl, value, static_cast<bool>(handler));
}
template <class Signature>
void PostProjectCostSearchIfNotFound(TIBSQL& q, const QString& projectCostNo, QObject* editControl, int value,
                                     const std::function<Signature>& handler)
{
    PostProjectCostSearchIfNotFound(q, projectCostNo, editControl, value, static_cast<bool>(handler));
}
template <class Signature>
void PostProdExpenseSearchIfNotFound(TIBSQL& q, const QString& expenseNo, QObject* editControl, int value,
                                     const std::function<Signature>& handler)
{
    PostProdExpenseSearchIfNotFound(q, expenseNo, editControl, value, static_cast<bool>(handler));
}

// PREFERENCES\AutoShowSearchForm and AutoSearchFormOnDescription (both true by default).
void LoadSearchFormOptions(QCheckBox* autoShow, QCheckBox* onDescription);
void SaveSearchFormOptions(const QCheckBox* autoShow, const QCheckBox* onDescription);

// The right, or the exception strMsg when it is missing.
bool CheckMenuAccessRight(bool right);
// The exception MSG_CANNOT_INSERT when the right is missing.
void CheckCreateRight(bool right);
// The exception MSG_CANNOTRUNFUNCTIONBYWAN when the preferences of the open company mark it as
// reached over an internet connection; nothing while no company is open.
void CheckNotInternetConnection();
// The same refusal for a flag the caller already holds.
void CheckNotInternetConnection(bool connectedByInternet);

// The main window's client area for child forms: less the tree panel (treeViewPanel + 8)
// in width; less the tab bar (MainTabBar, when visible), a skin's caption and 25 in height.
int GetMainClientWidth(const QWidget* mainWindow);
int GetMainClientHeight(const QWidget* mainWindow, int skinCaptionHeight = 0);
int GetFormLeftOffset();

// Text in a cell: 0 left (at the X offset), 1 centred, 2 right (3 pixels from the edge); the
// rectangle filled with the background first; at most 255 characters.
void DrawAlignedText(QPainter& canvas, const QRect& rect, int xOffset, int yOffset, const QString& text, int alignment);
// The pixel height of a panel for a font of that many points (8 for sizes outside 8-18).
int FontSizeToHeight(int fontSize);
