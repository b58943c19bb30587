/*
 * Stands in for the program's dialog service: each question is recorded, then answered with the
 * next entry of the script. The service works directly on the lists of its ScriptedDialogs, which
 * installs it on construction and puts the previous one back at the end, so nested scripts must
 * end in reverse order.
 */
#include "ScriptedDialogs.h"
#include "OtherWindow.h"
#include <gtest/gtest.h>

namespace testsupport {

class ScriptedDialogs::Service : public TDialogService {
public:
    explicit Service(ScriptedDialogs& owner) : FOwner(owner) {}
    TModalResult MessageDlg(const QString& title, const QString& message, TMsgDlgType type, TMsgDlgButtons buttons, int) override
    {
        // These dialogs have no check box to report, so the scripted state is dropped.
        bool unused = false;
        return Take({title, message, type, buttons, QString(), QString()}, unused);
    }
    TModalResult MessageDlgWithDetails(const QString& title, const QString& message, TMsgDlgType type,
                                       TMsgDlgButtons buttons, const QString& details) override
    {
        bool unused = false;
        return Take({title, message, type, buttons, QString(), details}, unused);
    }
    TModalResult MessageDlgWithCheck(const QString& title, const QString& message, TMsgDlgType type, TMsgDlgButtons buttons,
                                     const QString& checkCaption, bool& checked) override
    {
        return Take({title, message, type, buttons, checkCaption, QString()}, checked);
    }
    void ShowMessage(const QString& message) override
    {
        // A plain message takes no answer from the script and shows no window.
        FOwner.FAsked.push_back({QString(), message, TMsgDlgType::mtCustom, mbOK, QString(), QString()});
    }

private:
    TModalResult Take(Asked asked, bool& checked)
    {
        // Recorded before the script is consulted, so an unexpected question is listed as well.
        FOwner.FAsked.push_back(asked);
        if (FOwner.FShowWindow)
            WithOtherWindowInFront({}, FOwner.FActivateBackLater, FOwner.FActivateBackAfter);
        // Here checked keeps the caller's value. Answers left over at the end fail nothing by
        // themselves; a test has to look at Remaining.
        if (FOwner.FAnswers.empty()) {
            ADD_FAILURE() << "unexpected question: " << asked.message.toStdString();
            return mrCancel;
        }
        const Scripted s = FOwner.FAnswers.front();
        FOwner.FAnswers.pop_front();
        checked = s.checked;
        return s.result;
    }
    ScriptedDialogs& FOwner;
};

ScriptedDialogs::ScriptedDialogs()
{
    FPrevious = SetDialogService(std::make_unique<Service>(*this));
}

ScriptedDialogs::~ScriptedDialogs()
{
    SetDialogService(std::move(FPrevious));
}

QStringList ScriptedDialogs::Messages() const
{
    QStringList r;
    for (const Asked& a : FAsked)
        r << a.message;
    return r;
}

} // namespace testsupport
