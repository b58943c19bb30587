#pragma once
// Small user-interface services of the shared routine library: the message box with a check
// box, the tests for open search windows, the search-form options, the refusals for missing
// rights and internet connections, the client area of the main window for child forms, and
// aligned text in grid cells.

#include "vcl/Dialogs.h"

#include <QtCore/QString>

class QCheckBox;
class QPainter;
class QRect;
class QWidget;

// The message dialog with a check box of its own and, when extraText is given, a read-only
// text under it. checkState goes in and comes back with the user's choice.
TModalResult MessageDlgWithCheckBox(const QString& message, TMsgDlgType type, TMsgDlgButtons buttons,
                                    const QString& checkCaption, bool& checkState, int helpContext = 0,
                                    const QString& extraText = QString());

// True when a window of that name is open.
bool IsItemSearchOpen();
bool IsGLAccountSearchOpen();
bool IsJobSearchOpen();
bool IsProjectCostSearchOpen();
bool IsPersonSearchOpen();

// PREFERENCES\AutoShowSearchForm and AutoSearchFormOnDescription (both true by default).
void LoadSearchFormOptions(QCheckBox* autoShow, QCheckBox* onDescription);
void SaveSearchFormOptions(const QCheckBox* autoShow, const QCheckBox* onDescription);

// The right, or the exception strMsg when it is missing.
bool CheckMenuAccessRight(bool right);
// The exception MSG_CANNOT_INSERT when the right is missing.
void CheckCreateRight(bool right);
// The exception MSG_CANNOTRUNFUNCTIONBYWAN when the company is reached over the internet.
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
