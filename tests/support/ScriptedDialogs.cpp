#include "ScriptedDialogs.h"
#include <QtCore/QPointer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>

namespace testsupport {

class ScriptedDialogs::Service : public TDialogService {
public:
    explicit Service(ScriptedDialogs& owner) : FOwner(owner) {}
    TModalResult MessageDlg(const QString& title, const QString& message, TMsgDlgType type, TMsgDlgButtons buttons, int) override
    {
        bool unused = false;
        return Take({title, message, type, buttons, QString()}, unused);
    }
    TModalResult MessageDlgWithCheck(const QString& title, const QString& message, TMsgDlgType type, TMsgDlgButtons buttons,
                                     const QString& checkCaption, bool& checked) override
    {
        return Take({title, message, type, buttons, checkCaption}, checked);
    }
    void ShowMessage(const QString& message) override
    {
        FOwner.FAsked.push_back({QString(), message, TMsgDlgType::mtCustom, mbOK, QString()});
    }

private:
    TModalResult Take(Asked asked, bool& checked)
    {
        FOwner.FAsked.push_back(asked);
        if (FOwner.FShowWindow)
            ShowMessageWindow(asked.message);
        if (FOwner.FAnswers.empty()) {
            ADD_FAILURE() << "unexpected question: " << asked.message.toStdString();
            return mrCancel;
        }
        const Scripted s = FOwner.FAnswers.front();
        FOwner.FAnswers.pop_front();
        checked = s.checked;
        return s.result;
    }
    // A window with one button takes the focus and the activation, then goes away.
    static void ShowMessageWindow(const QString& message)
    {
        QPointer<QWidget> previous = QApplication::activeWindow();
        QWidget box;
        box.setObjectName(QStringLiteral("ScriptedMessageBox"));
        box.setWindowTitle(message);
        auto* ok = new QPushButton(QStringLiteral("OK"), &box);
        box.show();
        QApplication::setActiveWindow(&box);
        box.activateWindow();
        ok->setFocus(Qt::ActiveWindowFocusReason);
        QCoreApplication::processEvents();
        box.hide();
        if (previous) {
            QApplication::setActiveWindow(previous);
            previous->activateWindow();
        }
        QCoreApplication::processEvents();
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
