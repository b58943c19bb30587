/*
 * Surrounds the base fixture's company database with the process-wide state the windows depend on:
 * the database module, the current user and privileges, the main window handle and the page
 * registry. SetUp installs these and seeds a currency and a company row, and TearDown takes them
 * down again. A test typically opens a window with ShowPage, fills it with TypeInto, then reads
 * the stored result with Scalar.
 */
#pragma once
// A signed-in user of a real company with the page registry and the setup windows registered,
// for the tests that open the settings windows from the menu's pages and type into them.

#include "support/CompanyFixture.h"
#include "support/OpenForms.h"
#include "support/ScriptedDialogs.h"

#include "core/DatabaseDM.h"
#include "core/NvDataAccess.h"
#include "core/UserPrivilage.h"
#include "fb/IBSQL.h"
#include "rtl/SysUtils.h"
#include "setup/SetupCardForms.h"
#include "ui/ShowPage.h"
#include "shell/ShowPageForms.h"
#include "ui/AnchestorForm.h"
#include "vcl/Controls.h"
#include "vcl/Messages.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

namespace setuptest {

using namespace testsupport;

class SettingsWindowTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        Dm = std::make_unique<TdmDatabase>();
        // The module works on the base fixture's own connection, so TearDown must detach it before
        // the module is destroyed.
        Dm->NvDatabase()->Firebird()->AdoptDatabase(Db.get());
        SetDatabaseDM(Dm.get());
        AddUser(1, QStringLiteral("ADMIN"), 0);
        AddUser(2, QStringLiteral("BUDI"), 2);
        SignIn(1);
        MainHandle = RegisterWindow(&Main, [](const TMessageEvent&) {});
        SetMainWindowHandle(MainHandle);
        RegisterShowPageForms(CreateRegisterShowPage());
        RegisterSetupCardForms();
        ExecCommit(QStringLiteral("insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) "
                                  "values (1, 'IDR', 1, 0)"));
        // Moves the generator past the hand-inserted currency 1, so the next value drawn in steps
        // of one is 11 and cannot collide with it.
        ExecCommit(QStringLiteral("set generator CURRENCY_GEN to 10"));
        // Overwrites company row 0 if it exists and inserts it otherwise. Its default currency 1
        // is the row added above.
        ExecCommit(QStringLiteral("update or insert into COMPANY (COMPANYNO, COMPANYNAME, DEFAULTCURRENCYID, FISCALYEAR, "
                                  "STARTDATE, DEFAULTPERIODPP, DEFAULTPERIODYYYY, RESERVED1, RESERVED3, TAXATIONNUMBER) "
                                  "values (0, 'PT Uji', 1, 2026, '2026-01-01', 1, 2026, '0000000000000000000000000000', "
                                  "'FIFO', 2) matching (COMPANYNO)"));
        testsupport::RecordShownErrors(Errors, true);
    }

    void TearDown() override
    {
        SetApplicationExceptionHandler({});
        // Forms are deleted while the database module, registry and privileges still exist, since
        // their destructors may use them.
        testsupport::DeleteOpenForms();
        FreeRegisterShowPage();
        SetMainWindowHandle(0);
        UnregisterWindow(MainHandle);
        FreeUserPrivilage();
        Dm->NvDatabase()->Firebird()->DetachDatabase();
        SetDatabaseDM(nullptr);
        Dm.reset();
        CompanyTest::TearDown();
    }

    // Can be called again during a test to switch user, for example SignIn(2) for BUDI. The id is
    // set before Reload so that the fresh privilege object loads with the new user current.
    void SignIn(int userID)
    {
        SetCurrentUserID(userID);
        SetUserPrivilage(TKestrovaGlobalData::Create<TUserPrivilage>());
        GetUserPrivilage()->Reload();
    }

    // Runs the page as its menu item does and returns the window it showed (none when refused).
    TAnchestorForm* ShowPage(const QString& page, const QString& windowName)
    {
        TRegisterShowPage* registry = GetRegisterShowPage();
        // Drops parameters left by an earlier page so they cannot affect this one.
        registry->ClearParams();
        if (!RunGuarded([&] { registry->ShowPage(page); }))
            return nullptr;
        TAnchestorForm* found = nullptr;
        // Polls because the window may appear late. If the wait runs out, found stays null and the
        // caller gets nullptr, with no test failure recorded here.
        WaitFor([&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == windowName && w->isVisible())
                    found = qobject_cast<TAnchestorForm*>(w);
            return found != nullptr;
        });
        if (found) {
            found->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(found));
        }
        return found;
    }

    template <class T = QWidget>
    static T* Control(QWidget* form, const char* name)
    {
        // Searches all descendants, and a widget of the right name but another type also gives
        // null. The failure is non-fatal, so callers must check before dereferencing.
        auto* w = form->findChild<T*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    // Focuses the box as a clerk clicking into it, selects what it holds and types over it.
    static void TypeInto(QWidget* form, const char* name, const QString& text)
    {
        QWidget* w = Control(form, name);
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->isVisible()) << name;
        w->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        // Typing an empty string would send no keys and leave the selected text in place, so
        // clearing needs an explicit Delete.
        if (text.isEmpty())
            QTest::keyClick(w, Qt::Key_Delete);
        else
            QTest::keyClicks(w, text);
    }

    QString Scalar(const QString& sql)
    {
        // A separate connection and transaction see only committed data, so a value a window has
        // posted but not committed does not show up. No row gives an empty string.
        auto db = OpenCompany(Company.Path());
        TIBTransaction t;
        t.SetDefaultDatabase(db.get());
        t.StartTransaction();
        TIBSQL q;
        q.SetDatabase(db.get());
        q.SetTransaction(&t);
        q.SetSQLText(sql);
        q.ExecQuery();
        const QString value = q.Eof() ? QString() : q.Fields(0).AsString();
        q.Close();
        t.Commit();
        return value;
    }

    std::unique_ptr<TdmDatabase> Dm;
    QWidget Main;
    HWND MainHandle = 0;
    QStringList Errors;
};

} // namespace setuptest
