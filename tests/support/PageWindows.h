#pragma once
// What tests of windows opened by their pages share: the program's database module, the signed-in
// user and the page registry around the test's database, the errors and message boxes a clerk
// would see, the window a page opens, and the pictures a reviewer looks at.

#include "support/CompanyFixture.h"
#include "support/Screenshot.h"
#include "support/ScriptedDialogs.h"

#include "ui/ShowPage.h"
#include "vcl/Controls.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

class TdmDatabase;
class TIBDatabase;

namespace testsupport {

// The program's database module over db (the test keeps the file's attachment), made the
// program's; undone by DetachProgramDatabase.
void AttachProgramDatabase(std::unique_ptr<TdmDatabase>& dm, TIBDatabase* db);
void DetachProgramDatabase(std::unique_ptr<TdmDatabase>& dm);
// The user signed in: the current user and his rights as the database holds them now.
void SignInUser(int userID);
// The page registry with every page of the program.
void OpenPageRegistry();
// What the program shows goes to errors, its message boxes to scripted dialogs.
void RecordShownDialogs(QStringList& errors, std::unique_ptr<ScriptedDialogs>& dialogs);
// Undoes, in order, what the three before did: the handler of errors, the forms still open, the
// scripted dialogs, the registry and the user's rights.
void ClosePageWindows(std::unique_ptr<ScriptedDialogs>& dialogs);

// The top-level window named objectName once it is visible, brought to the front and exposed;
// nullptr (a failed expectation) when none shows.
template <class TForm = QWidget> TForm* ShownTopLevel(const char* objectName)
{
    TForm* found = nullptr;
    EXPECT_TRUE(WaitFor([&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String(objectName) && w->isVisible())
                found = qobject_cast<TForm*>(w);
        return found != nullptr;
    })) << objectName;
    if (!found)
        return nullptr;
    found->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(found));
    return found;
}

// The window of the page for record id (-1 a new one) as the registry opens it, its parameters
// cleared first and then set by params (when given); a refused page tells the errors shown.
template <class TForm = QWidget>
TForm* OpenPageWindow(const char* page, const char* objectName, int id, const QStringList& errors,
                      const std::function<void(TParamData&)>& params = {})
{
    TRegisterShowPage* registry = GetRegisterShowPage();
    registry->ClearParams();
    registry->SetIDText(QString::number(id));
    if (params)
        params(registry->Params());
    EXPECT_TRUE(RunGuarded([&] { registry->ShowPage(QString::fromLatin1(page)); })) << errors.join(u'|').toStdString();
    return ShownTopLevel<TForm>(objectName);
}

// The window a list page opens, its parameters cleared first, found by its name and class;
// nullptr when the page refuses it (the errors shown tell why).
template <class TForm> TForm* OpenListPage(const char* page, const char* objectName)
{
    TRegisterShowPage* registry = GetRegisterShowPage();
    registry->ClearParams();
    RunGuarded([&] { registry->ShowPage(QString::fromLatin1(page)); });
    QCoreApplication::processEvents();
    TForm* found = nullptr;
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == QLatin1String(objectName))
            if (auto* f = dynamic_cast<TForm*>(w))
                found = f;
    return found;
}

// Esc pressed where the clerk stands in the window (focus first on the given control, the grid
// of a list): true when the window closed and is gone. One that stays open is freed here.
template <class TForm> bool ClosesWithEsc(QPointer<TForm>& window, QWidget* focus)
{
    if (focus)
        focus->setFocus(Qt::TabFocusReason);
    QWidget* at = QApplication::focusWidget();
    QTest::keyClick(at ? at : static_cast<QWidget*>(window.data()), Qt::Key_Escape);
    const bool closed = WaitFor([&] { return window.isNull(); });
    delete window.data();
    return closed;
}

// The window's picture on the smaller screen and on the larger one a review looks at.
inline void ShotsOnScreens(QWidget* window, const char* name, const char* larger)
{
    for (const char* size : {"1024x768", larger}) {
        qputenv("KESTROVA_SCREEN", size);
        ShotOfWindow(window, name);
    }
    qunsetenv("KESTROVA_SCREEN");
}

} // namespace testsupport
