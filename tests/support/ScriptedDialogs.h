#pragma once
// A dialogs service for tests: answers from a script and records every question asked.
// Installed for the life of the object; the previous service comes back afterwards.

#include "vcl/Dialogs.h"
#include <QtCore/QStringList>
#include <deque>

namespace testsupport {

class ScriptedDialogs {
public:
    // details: the list under the message of MessageDlgWithDetails.
    struct Asked { QString title, message; TMsgDlgType type; TMsgDlgButtons buttons; QString checkCaption, details; };

    ScriptedDialogs();
    ~ScriptedDialogs();
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    // The answers to give, in order; with none left, a question fails the test and answers mrCancel.
    void Answer(TModalResult r, bool checkBoxState = false) { FAnswers.push_back({r, checkBoxState}); }
    // While a question is asked, a real window stands on the screen and takes the focus, as a
    // message box does; it closes and the previous window is activated again before the answer.
    void SetShowWindow(bool v) { FShowWindow = v; }
    // With the window shown: the window system gives the activation back only on a later turn of
    // the event loop, after what the program does once the answer is in (as a desktop does), or
    // so many milliseconds later (after what the program deferred as well).
    void SetActivateBackLater(bool v, int milliseconds = 0)
    {
        FActivateBackLater = v;
        FActivateBackAfter = milliseconds;
    }
    const std::vector<Asked>& Questions() const { return FAsked; }
    QStringList Messages() const;
    int Remaining() const { return int(FAnswers.size()); }
    // Forgets the questions asked so far (the answers still to give stay).
    void Restart() { FAsked.clear(); }

private:
    class Service;
    friend class Service;
    struct Scripted { TModalResult result; bool checked; };
    std::deque<Scripted> FAnswers;
    std::vector<Asked> FAsked;
    std::unique_ptr<TDialogService> FPrevious;
    bool FShowWindow = false;
    bool FActivateBackLater = false;
    int FActivateBackAfter = 0;
};

} // namespace testsupport
