/*
 * Builds the application state the asset windows run in, on top of the company that AssetTest
 * prepares, and drives those windows through page calls and keystrokes. SetUp puts the data module
 * on the fixture's connection, signs in user 1, registers the main window and pages, and starts a
 * timer that answers date prompts. ShowPage returns a window, in which Control finds widgets by
 * object name and Pick chooses combo entries. TearDown removes the windows before the privileges,
 * data module and database they may still use.
 */
#include "AssetWindowFixture.h"

#include "assets/FixedAssetTypeForms.h"
#include "support/OpenForms.h"

#include "core/DatabaseDM.h"
#include "core/NvDataAccess.h"
#include "core/UserPrivilage.h"
#include "shell/ShowPageForms.h"
#include "ui/AnchestorForm.h"
#include "ui/DateForm.h"
#include "vcl/DBCtrls.h"
#include "ui/ShowPage.h"
#include "vcl/Controls.h"
#include "vcl/Messages.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>

namespace assettest {

void AssetWindowTest::SetUp()
{
    AssetTest::SetUp();
    Dm = std::make_unique<TdmDatabase>();
    Dm->NvDatabase()->Firebird()->AdoptDatabase(Db.get());
    SetDatabaseDM(Dm.get());
    AddUser(1, QStringLiteral("BUDI"), 2);
    ExecCommit(QStringLiteral("update USERS set FAC = 1, FAE = 1, FAD = 1, FAV = 1, FADIS = 1, FAREV = 1, JVC = 1, JVE = 1, JVD = 1 "
                              "where USERID = 1"));
    SetCurrentUserID(1);
    SetUserPrivilage(TKestrovaGlobalData::Create<TUserPrivilage>());
    GetUserPrivilage()->Reload();
    Main = new QWidget;
    MainHandle = RegisterWindow(Main, [](const TMessageEvent&) {});
    SetMainWindowHandle(MainHandle);
    RegisterShowPageForms(CreateRegisterShowPage());
    RegisterFixedAssetForms();
    testsupport::RecordShownErrors(Errors);
    Dialogs = std::make_unique<testsupport::ScriptedDialogs>();
    DatePromptWatch = new QTimer;
    DatePromptWatch->setInterval(20);
    // A modal prompt holds up the test code that opened it, so the answer has to come from a timer
    // tick delivered inside the prompt's own event loop.
    QObject::connect(DatePromptWatch, &QTimer::timeout, [this] {
        auto* prompt = qobject_cast<TDatefrm*>(QApplication::activeModalWidget());
        // Ticks come every 20 ms and may meet the same prompt again; the property on the widget
        // keeps it from being recorded and clicked twice.
        if (!prompt || !prompt->isVisible() || prompt->property("answered").toBool())
            return;
        prompt->setProperty("answered", true);
        DatePrompts.push_back({prompt->MinDate(), prompt->MaxDate(), prompt->edtDate->Date()});
        // The QPointer turns null if that window is destroyed before the zero timer fires; a
        // prompt without a parent leaves it null from the start.
        QPointer<QWidget> under = prompt->parentWidget() ? prompt->parentWidget()->window() : nullptr;
        (DateAnswerYes ? prompt->BtnYes : prompt->BtnNo)->click();
        // The offscreen platform has no window manager: the window under the prompt is made
        // active again as a desktop would.
        QTimer::singleShot(0, [under] {
            if (under && !QApplication::activeModalWidget())
                QApplication::setActiveWindow(under);
        });
    });
    DatePromptWatch->start();
}

void AssetWindowTest::TearDown()
{
    SetApplicationExceptionHandler({});
    // The timer's lambda captures this fixture, so it goes before anything it could still reach.
    delete DatePromptWatch;
    DatePromptWatch = nullptr;
    testsupport::DeleteOpenForms();
    Dialogs.reset();
    FreeRegisterShowPage();
    SetMainWindowHandle(0);
    UnregisterWindow(MainHandle);
    delete Main;
    FreeUserPrivilage();
    // The connection is the fixture's own: it is detached while Dm still exists, and
    // AssetTest::TearDown comes last.
    Dm->NvDatabase()->Firebird()->DetachDatabase();
    SetDatabaseDM(nullptr);
    Dm.reset();
    AssetTest::TearDown();
}

TAnchestorForm* AssetWindowTest::ShowPage(const QString& page, const QString& idText, const QString& windowName)
{
    // Windows of this name already on screen are remembered, so that a second one opened beside
    // them is the one returned. If no new one appears, the test fails and the result is null.
    QList<QWidget*> before;
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == windowName && w->isVisible())
            before << w;
    TRegisterShowPage* registry = GetRegisterShowPage();
    registry->ClearParams();
    registry->SetIDText(idText);
    const bool shown = RunGuarded([&] { registry->ShowPage(page); });
    EXPECT_TRUE(shown) << page.toStdString() << ": " << Errors.join(QLatin1Char('|')).toStdString();
    TAnchestorForm* found = nullptr;
    EXPECT_TRUE(testsupport::WaitFor([&] {
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName() == windowName && w->isVisible() && !before.contains(w))
                found = qobject_cast<TAnchestorForm*>(w);
        return found != nullptr;
    })) << windowName.toStdString();
    if (found) {
        found->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(found));
    }
    return found;
}

QWidget* AssetWindowTest::Control(QWidget* form, const char* name)
{
    auto* w = form ? form->findChild<QWidget*>(QLatin1String(name)) : nullptr;
    EXPECT_NE(w, nullptr) << name;
    return w;
}

void AssetWindowTest::Pick(QWidget* form, const char* combo, const QString& text)
{
    auto* box = qobject_cast<QComboBox*>(Control(form, combo));
    ASSERT_NE(box, nullptr) << combo;
    box->setFocus(Qt::OtherFocusReason);
    const int index = box->findText(text);
    ASSERT_GE(index, 0) << combo << " has no " << text.toStdString();
    // The list dropped down, the arrow keys to the entry, Enter.
    box->showPopup();
    QAbstractItemView* view = box->view();
    ASSERT_TRUE(testsupport::WaitFor([&] { return view->isVisible(); })) << combo;
    // Starting from row 0, an entry at index 3 takes three Down presses; the step limit ends the
    // loop if the selection never reaches the row.
    view->setCurrentIndex(view->model()->index(0, box->modelColumn()));
    for (int step = 0; view->currentIndex().row() != index && step <= box->count(); ++step)
        QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Return);
    testsupport::WaitFor([&] { return !view->isVisible(); });
}

} // namespace assettest
