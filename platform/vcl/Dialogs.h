#pragma once

#include <functional>
// The one service through which the program asks the user something. Data modules and
// routines never build a dialog themselves; tests put a scripted service in place.

#include <QtCore/QString>
#include <memory>

class QWidget;

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// Buttons of a message dialog, combined as flags.
enum TMsgDlgBtn : unsigned {
    mbYes = 1u << 0, mbNo = 1u << 1, mbOK = 1u << 2, mbCancel = 1u << 3, mbAbort = 1u << 4,
    mbRetry = 1u << 5, mbIgnore = 1u << 6, mbAll = 1u << 7, mbNoToAll = 1u << 8,
    mbYesToAll = 1u << 9, mbHelp = 1u << 10, mbClose = 1u << 11,
};
using TMsgDlgButtons = unsigned;
constexpr TMsgDlgButtons mbYesNo = mbYes | mbNo;
constexpr TMsgDlgButtons mbYesNoCancel = mbYes | mbNo | mbCancel;
constexpr TMsgDlgButtons mbOKCancel = mbOK | mbCancel;
constexpr TMsgDlgButtons mbAbortRetryIgnore = mbAbort | mbRetry | mbIgnore;

// What a modal window or dialog answered.
using TModalResult = int;
constexpr TModalResult mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5,
                       mrYes = 6, mrNo = 7, mrClose = 8, mrHelp = 9, mrTryAgain = 10, mrContinue = 11,
                       mrAll = 12, mrNoToAll = 13, mrYesToAll = 14;

class TDialogService {
public:
    virtual ~TDialogService() = default;
    // A message with buttons; returns the modal result of the button pressed.
    virtual TModalResult MessageDlg(const QString& title, const QString& message, TMsgDlgType type,
                                    TMsgDlgButtons buttons, int helpContext = 0) = 0;
    // The same with a check box under the message (e.g. "Do not show this message anymore");
    // checked carries the box's state in and out.
    virtual TModalResult MessageDlgWithCheck(const QString& title, const QString& message, TMsgDlgType type,
                                             TMsgDlgButtons buttons, const QString& checkCaption, bool& checked) = 0;
    // The check-box dialog with a read-only text under the message (no text box when
    // extraText is empty). Services without a text box of their own ask the check-box dialog.
    virtual TModalResult MessageDlgWithCheckAndMemo(const QString& title, const QString& message, TMsgDlgType type,
                                                    TMsgDlgButtons buttons, const QString& checkCaption, bool& checked,
                                                    int helpContext, const QString& extraText)
    {
        (void)helpContext;
        (void)extraText;
        return MessageDlgWithCheck(title, message, type, buttons, checkCaption, checked);
    }
    // A message with a list under it too long for a message box (what a run left out, one line
    // each): the list reads and scrolls in a read-only box of bounded height. Services without
    // such a box give the message with the list after it.
    virtual TModalResult MessageDlgWithDetails(const QString& title, const QString& message, TMsgDlgType type,
                                               TMsgDlgButtons buttons, const QString& details)
    {
        return MessageDlg(title, details.isEmpty() ? message : message + QLatin1Char('\n') + details, type, buttons);
    }
    // A plain information message with an OK button.
    virtual void ShowMessage(const QString& message) = 0;
};

// The service in force: the widget dialogs unless something else was installed.
TDialogService& Dialogs();
// Puts a service in place and returns the one it replaces (tests restore it afterwards).
std::unique_ptr<TDialogService> SetDialogService(std::unique_ptr<TDialogService> service);

// Shorthands over Dialogs().
TModalResult MessageDlg(const QString& message, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext = 0);
void ShowMessage(const QString& message);

// Delivers an event; what its handler raised and nothing caught on the way is shown as an error
// message (a silent abort shows nothing) and the event counts as dealt with, as the desktop's
// message loop does: the clerk reads why the command stopped and the window stays where it was,
// where an escaping exception would end the program.
bool DeliverShowingEscapes(const std::function<bool()>& deliver);

// The dialogs of the program's windows (QMessageBox), parented to the active window.
class TWidgetDialogService : public TDialogService {
public:
    TModalResult MessageDlg(const QString& title, const QString& message, TMsgDlgType type,
                            TMsgDlgButtons buttons, int helpContext = 0) override;
    TModalResult MessageDlgWithCheck(const QString& title, const QString& message, TMsgDlgType type,
                                     TMsgDlgButtons buttons, const QString& checkCaption, bool& checked) override;
    // The check box is named cbViewMessage; the text box (one line high, with a vertical
    // scroll bar) sits below the message.
    TModalResult MessageDlgWithCheckAndMemo(const QString& title, const QString& message, TMsgDlgType type,
                                            TMsgDlgButtons buttons, const QString& checkCaption, bool& checked,
                                            int helpContext, const QString& extraText) override;
    // The list is a read-only text box named memoDetails, about twelve lines high, under the
    // message; Enter and Esc close the box as they close any message.
    TModalResult MessageDlgWithDetails(const QString& title, const QString& message, TMsgDlgType type,
                                       TMsgDlgButtons buttons, const QString& details) override;
    void ShowMessage(const QString& message) override;
};
