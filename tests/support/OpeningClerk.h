#pragma once
// A clerk at the screen while the program opens a company: every 20 ms the modal window on top
// (the welcome window, the company dialog, the sign-in) gets the action the test gave for it.

#include "dbadmin/OpenCompanyForm.h"
#include "shell/Login.h"
#include "shell/WelcomeForm.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

#include <functional>

namespace testsupport {

class OpeningClerk : public QObject {
public:
    std::function<void(TfrmWelcome*)> AtWelcome;
    std::function<void(TfrmOpenCompany*)> AtOpenCompany;
    std::function<void(TfrmLogin*)> AtLogin;
    QStringList Seen;

    OpeningClerk()
    {
        FTimer.setInterval(20);
        QObject::connect(&FTimer, &QTimer::timeout, this, [this] { Act(); });
        FTimer.start();
    }

private:
    void Act()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            FLast = nullptr;
        if (!modal || modal == FLast)
            return;
        FLast = modal;
        if (auto* w = qobject_cast<TfrmWelcome*>(modal)) {
            Seen << QStringLiteral("welcome");
            if (AtWelcome)
                AtWelcome(w);
        } else if (auto* f = qobject_cast<TfrmOpenCompany*>(modal)) {
            Seen << QStringLiteral("company");
            if (AtOpenCompany)
                AtOpenCompany(f);
        } else if (auto* l = qobject_cast<TfrmLogin*>(modal)) {
            Seen << QStringLiteral("login");
            if (AtLogin)
                AtLogin(l);
        }
    }
    QTimer FTimer;
    QPointer<QWidget> FLast;
};

// The user name, Tab, the password and Enter, typed into the sign-in window.
inline void TypeLogin(TfrmLogin* login, const QString& user, const QString& password)
{
    login->editUser()->clear();
    QTest::keyClicks(login->editUser(), user);
    QTest::keyClick(login->editUser(), Qt::Key_Tab);
    QTest::keyClicks(login->editPassword(), password);
    QTest::keyClick(login->editPassword(), Qt::Key_Return);
}

} // namespace testsupport
