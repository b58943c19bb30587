// The sign-in dialog on a real company: a clerk types into the shown dialog, then the test
// reads who is signed in and what USERS holds.

#include "shell/ChangePassword.h"
#include "core/CompanyServices.h"
#include "shell/Login.h"

#include "core/DatabaseDM.h"
#include "core/GlobalData.h"
#include "core/NvDataAccess.h"
#include "core/SettingsSandbox.h"
#include "core/UserPrivilage.h"
#include "core/UtilitySettings.h"
#include "support/CompanyFixture.h"
#include "support/ScriptedDialogs.h"

#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/SysUtils.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

using testsupport::ProgramCompanyTest;
using testsupport::ScriptedDialogs;

namespace logintest {

// One step of the clerk at the shown dialog.
using Step = std::function<void(TfrmLogin&)>;

class LoginTest : public ProgramCompanyTest {
protected:
    void SetUp() override
    {
        ProgramCompanyTest::SetUp();
        SetUserPrivilage(TKestrovaGlobalData::Create<TUserPrivilage>());
        // BUDI still has the legacy form, SITI the salted hash, LAMA was deleted.
        AddUser(11, QStringLiteral("BUDI"), 2, EncodeUserPassword(QStringLiteral("BUDI"), QStringLiteral("RAHASIA")));
        AddUser(12, QStringLiteral("SITI"), 1, HashUserPassword(QStringLiteral("Kopi Tubruk")));
        AddUser(13, QStringLiteral("LAMA"), -1, QStringLiteral("-1"));
        ExecCommit(QStringLiteral("update USERS set SALESC=1 where USERID=11"));
        SetCurrentUserID(0);
    }
    void TearDown() override
    {
        FreeUserPrivilage();
        ProgramCompanyTest::TearDown();
    }



    // Runs the sign-in step; each time the dialog stands shown and active, the next step acts
    // on it. Returns whether the user got signed in; Shown counts the dialog's showings.
    bool RunLogin(QString& name, QString& password, std::vector<Step> steps)
    {
        Shown = 0;
        size_t next = 0;
        QTimer driver;
        driver.setInterval(20);
        QObject::connect(&driver, &QTimer::timeout, [&] {
            auto* form = qobject_cast<TfrmLogin*>(QApplication::activeModalWidget());
            if (!form || !form->isVisible() || !form->isActiveWindow() || form->property("driven").toBool())
                return;
            form->setProperty("driven", true);
            ++Shown;
            // Each step leaves the dialog open or closes it; the next one waits for a new showing
            // or for the dialog to stay open after a message.
            while (next < steps.size() && form->isVisible()) {
                steps[next++](*form);
                QApplication::processEvents();
            }
        });
        driver.start();
        const bool signedIn = ShowLogin(name, password);
        driver.stop();
        EXPECT_EQ(next, steps.size()) << "not every step of the clerk ran";
        return signedIn;
    }

    // Key file and settings of the test's own (the legacy form reads its key there).
    coretest::SettingsSandbox Sandbox;
    int Shown = 0;
};

void Type(QWidget* w, const QString& text) { QTest::keyClicks(w, text); }
QWidget* Focused() { return QApplication::focusWidget(); }

// Over the name in the user field, Tab, the password, Enter.
void Retype(TfrmLogin& f, const QString& name, const QString& password)
{
    f.editUser()->setFocus();
    f.editUser()->selectAll();
    Type(Focused(), name);
    QTest::keyClick(Focused(), Qt::Key_Tab);
    Type(Focused(), password);
    QTest::keyClick(Focused(), Qt::Key_Return);
}

TEST_F(LoginTest, AClerkSignsInAfterRefusalsAndTheLegacyPasswordIsReplaced)
{
    ScriptedDialogs dialogs;
    for (int i = 0; i < 3; ++i)
        dialogs.Answer(mrOk);
    QString name;
    QString password;
    const bool signedIn = RunLogin(name, password,
        {
            [](TfrmLogin& f) {
                // No name yet: the user field has the focus; Enter with it empty says nothing.
                EXPECT_EQ(Focused(), f.editUser());
                QTest::keyClick(Focused(), Qt::Key_Return);
                EXPECT_EQ(Focused(), f.editUser());
                EXPECT_TRUE(f.isVisible());
            },
            [](TfrmLogin& f) {
                // Wrong password: refused, the name stays, the password field is emptied and focused.
                Type(Focused(), QStringLiteral("budi"));
                QTest::keyClick(Focused(), Qt::Key_Tab);
                EXPECT_EQ(Focused(), f.editPassword());
                Type(Focused(), QStringLiteral("salah"));
                QTest::keyClick(Focused(), Qt::Key_Return);
                EXPECT_TRUE(f.isVisible());
                EXPECT_EQ(f.editUser()->text(), QStringLiteral("budi"));
                EXPECT_EQ(f.editPassword()->text(), QString());
                EXPECT_EQ(Focused(), f.editPassword());
            },
            [](TfrmLogin& f) {
                // An unknown user and a deleted one with the password it had: refused the same way.
                Retype(f, QStringLiteral("nobody"), QStringLiteral("rahasia"));
                Retype(f, QStringLiteral("lama"), QStringLiteral("-1"));
                EXPECT_TRUE(f.isVisible());
                EXPECT_EQ(GetCurrentUserID(), 0);
            },
            [](TfrmLogin& f) {
                // The right password in lower case signs in and closes the dialog.
                Retype(f, QStringLiteral("budi"), QStringLiteral("rahasia"));
            },
        });
    EXPECT_TRUE(signedIn);
    EXPECT_EQ(Shown, 1);
    EXPECT_EQ(dialogs.Messages(), (QStringList{QStringLiteral("Login failed"), QStringLiteral("Login failed"),
                                               QStringLiteral("Login failed")}));
    EXPECT_EQ(name, QStringLiteral("budi"));
    EXPECT_EQ(GetCurrentUserID(), 11);
    ASSERT_NE(GetUserPrivilage(), nullptr);
    EXPECT_TRUE(GetUserPrivilage()->SALESC);
    // The legacy form was accepted once and replaced by the salted hash, which works from now on.
    const QString stored = StoredPassword(11);
    EXPECT_TRUE(IsHashedUserPassword(stored));
    EXPECT_FALSE(stored.contains(QStringLiteral("RAHASIA"), Qt::CaseInsensitive));
    bool rehash = true;
    EXPECT_TRUE(VerifyUserPassword(QStringLiteral("BUDI"), QStringLiteral("Rahasia"), stored, rehash));
    EXPECT_FALSE(rehash);
    EXPECT_EQ(StoredPassword(13), QStringLiteral("-1"));
}

TEST_F(LoginTest, ThePasswordFieldStopsAtTwentyFourAndExitLeaves)
{
    ScriptedDialogs dialogs;
    QString name = QStringLiteral("SITI");
    QString password;
    const bool signedIn = RunLogin(name, password,
        {
            [](TfrmLogin& f) {
                // A name filled in: the password field has the focus and starts empty.
                EXPECT_EQ(Focused(), f.editPassword());
                EXPECT_EQ(f.editPassword()->echoMode(), QLineEdit::Password);
                Type(Focused(), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
                EXPECT_EQ(f.editPassword()->text(), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWX"));
                QTest::keyClick(Focused(), Qt::Key_Escape);
            },
        });
    EXPECT_FALSE(signedIn);
    EXPECT_TRUE(dialogs.Messages().isEmpty());
    EXPECT_EQ(GetCurrentUserID(), 0);
}

TEST_F(LoginTest, APasswordGivenInAdvanceSignsInWithoutTheDialog)
{
    struct Case {
        const char* password;
        bool signedIn;
        int shown;
        QStringList messages;
    } cases[] = {
        {"kopi tubruk", true, 0, {}},
        {"teh manis", false, 1, {QStringLiteral("Login failed")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.password);
        SetCurrentUserID(0);
        ScriptedDialogs dialogs;
        dialogs.Answer(mrOk);
        QString name = QStringLiteral("siti");
        QString password = QString::fromLatin1(c.password);
        // Shown after a refusal: empty password, focus on it; the clerk leaves.
        const bool signedIn = RunLogin(name, password, c.signedIn ? std::vector<Step>{} : std::vector<Step>{[](TfrmLogin& f) {
            EXPECT_EQ(f.editPassword()->text(), QString());
            EXPECT_EQ(Focused(), f.editPassword());
            QTest::keyClick(Focused(), Qt::Key_Escape);
        }});
        EXPECT_EQ(signedIn, c.signedIn);
        EXPECT_EQ(Shown, c.shown);
        EXPECT_EQ(dialogs.Messages(), c.messages);
        EXPECT_EQ(GetCurrentUserID(), c.signedIn ? 12 : 0);
    }
    // A hashed password stays as it is.
    EXPECT_TRUE(IsHashedUserPassword(StoredPassword(12)));
}

TEST_F(LoginTest, HostileOrOverlongNamesAreRefusedLikeAnyWrongLogin)
{
    const QString names[] = {QStringLiteral("budi' or '1'='1"), QStringLiteral("x'; delete from USERS; --"),
                             QString(40, u'B')};
    for (const QString& typed : names) {
        SCOPED_TRACE(typed.toStdString());
        ScriptedDialogs dialogs;
        dialogs.Answer(mrOk);
        QString name;
        QString password;
        const bool signedIn = RunLogin(name, password,
            {
                [&typed](TfrmLogin& f) {
                    Retype(f, typed, QStringLiteral("rahasia"));
                    EXPECT_TRUE(f.isVisible());
                    QTest::keyClick(Focused(), Qt::Key_Escape);
                },
            });
        EXPECT_FALSE(signedIn);
        EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Login failed")});
        EXPECT_EQ(GetCurrentUserID(), 0);
    }
    EXPECT_TRUE(IsHashedUserPassword(StoredPassword(12)));
}

TEST_F(LoginTest, EnterPressedTwiceSignsInOnce)
{
    ScriptedDialogs dialogs;
    QString name;
    QString password;
    const bool signedIn = RunLogin(name, password,
        {
            [](TfrmLogin& f) {
                Retype(f, QStringLiteral("siti"), QStringLiteral("kopi tubruk"));
                // The second Enter reaches the dialog once it is closing.
                QTest::keyClick(f.editPassword(), Qt::Key_Return);
            },
        });
    EXPECT_TRUE(signedIn);
    EXPECT_EQ(Shown, 1);
    EXPECT_TRUE(dialogs.Messages().isEmpty());
    EXPECT_EQ(GetCurrentUserID(), 12);
}

TEST_F(LoginTest, ALegacyPasswordOfARowHeldElsewhereStillSignsInAndIsReplacedLater)
{
    const QString legacy = StoredPassword(11);
    // A second workstation has the row updated, not yet committed.
    testsupport::SecondUser other(Company.Path(), QStringLiteral("update USERS set FULLNAME = 'Budi S' where USERID = 11"));

    EXPECT_TRUE(SignInUser(QStringLiteral("budi"), QStringLiteral("rahasia")));
    EXPECT_EQ(GetCurrentUserID(), 11);
    other.Commit();
    EXPECT_EQ(StoredPassword(11), legacy) << "the held row keeps its form for now";

    SetCurrentUserID(0);
    EXPECT_TRUE(SignInUser(QStringLiteral("budi"), QStringLiteral("rahasia")));
    EXPECT_TRUE(IsHashedUserPassword(StoredPassword(11)));
}

TEST_F(LoginTest, AMissingUsersTableIsReportedAndTheDialogStays)
{
    ScriptedDialogs dialogs;
    dialogs.Answer(mrOk);
    ExecCommit(QStringLiteral("alter table USERS drop SOC"));
    QString name = QStringLiteral("BUDI");
    QString password;
    const bool signedIn = RunLogin(name, password,
        {
            [](TfrmLogin& f) {
                Type(Focused(), QStringLiteral("rahasia"));
                QTest::keyClick(Focused(), Qt::Key_Return);
                EXPECT_TRUE(f.isVisible());
                QTest::keyClick(Focused(), Qt::Key_Escape);
            },
        });
    EXPECT_FALSE(signedIn);
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("User Table not found")});
    EXPECT_EQ(GetCurrentUserID(), 0);
}

TEST_F(LoginTest, TheCompanyOpeningStepSignsInThroughTheDialog)
{
    TDBInfo info;
    info.LastUserName = QStringLiteral("Siti");
    EXPECT_EQ(CompanyServices().StartDatabase(info, QStringLiteral("KOPI TUBRUK"), false, false), QStringLiteral("SITI"));
    EXPECT_EQ(GetCurrentUserID(), 12);
    // Leaving the dialog is a silent abort of the opening.
    ScriptedDialogs dialogs;
    dialogs.Answer(mrOk);
    QTimer leave;
    leave.setInterval(20);
    QObject::connect(&leave, &QTimer::timeout, [] {
        auto* form = qobject_cast<TfrmLogin*>(QApplication::activeModalWidget());
        if (form && form->isVisible() && form->isActiveWindow())
            QTest::keyClick(form, Qt::Key_Escape);
    });
    leave.start();
    EXPECT_THROW(CompanyServices().StartDatabase(info, QStringLiteral("salah"), false, false), EAbort);
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Login failed")});
}



// The sign-in marks the company connection with the user as USERS holds him, so that another
// clerk meeting a record he holds is told his name rather than the server login all workstations
// share: the clerk typing in the dialog, another user signing in over the same connection, a
// refused sign-in (the mark stays the current user's), a reconnect (the mark goes with the old
// connection; the opening signs in again with the password it has, without the dialog).
TEST_F(LoginTest, TheConnectionCarriesTheUserSignedInOverIt)
{
    const auto mark = [this] {
        TIBTransaction tr;
        tr.SetDefaultDatabase(Db.get());
        tr.StartTransaction();
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(&tr);
        q.SetSQLText(QStringLiteral("select rdb$get_context('USER_SESSION', 'KESTROVA_USER') from RDB$DATABASE"));
        q.ExecQuery();
        const QString value = q.Fields(0).IsNull() ? QStringLiteral("null") : q.Fields(0).AsString();
        q.Close();
        tr.Commit();
        return value;
    };
    EXPECT_EQ(mark(), QStringLiteral("null"));
    ScriptedDialogs dialogs;
    dialogs.Answer(mrOk);
    QString name;
    QString password;
    ASSERT_TRUE(RunLogin(name, password, {[](TfrmLogin& f) {
        Retype(f, QStringLiteral("siti"), QStringLiteral("kopi tubruk"));
    }}));
    EXPECT_EQ(mark(), QStringLiteral("SITI"));
    EXPECT_FALSE(SignInUser(QStringLiteral("budi"), QStringLiteral("salah")));
    EXPECT_EQ(mark(), QStringLiteral("SITI"));
    EXPECT_EQ(GetCurrentUserID(), 12);
    EXPECT_TRUE(SignInUser(QStringLiteral("budi"), QStringLiteral("rahasia")));
    EXPECT_EQ(mark(), QStringLiteral("BUDI"));

    Tr->Commit();
    Db->Close();
    Db->Open();
    Tr->StartTransaction();
    EXPECT_EQ(mark(), QStringLiteral("null"));
    name = QStringLiteral("budi");
    password = QStringLiteral("rahasia");
    EXPECT_TRUE(RunLogin(name, password, {}));
    EXPECT_EQ(Shown, 0);
    EXPECT_EQ(mark(), QStringLiteral("BUDI"));
    EXPECT_EQ(dialogs.Messages(), QStringList());
}

// The administrator of a new company has the empty password. Through a database server the
// first sign-in with it asks for a new one and does not go on without it; a company file on
// this computer asks whether to set one and may keep it empty: once answered No, its later
// sign-ins ask no more.
TEST_F(LoginTest, TheAdministratorsEmptyPasswordIsReplacedAtTheFirstSignIn)
{
    AddUser(14, QStringLiteral("BOS"), 0, HashUserPassword(QString()));
    const QString file = GetIBDatabase()->DatabaseName();
    const QString server = QStringLiteral("localhost/3050:") + file;
    // Drives the change-password dialog whenever it stands shown: types the new password twice
    // and presses Enter, or cancels it when newPassword is empty.
    const auto driveChange = [](const QString& newPassword, int& shown) {
        auto* driver = new QTimer;
        driver->setInterval(20);
        QObject::connect(driver, &QTimer::timeout, [driver, newPassword, &shown] {
            auto* form = qobject_cast<TfrmChangePassword*>(QApplication::activeModalWidget());
            if (!form || !form->isVisible() || form->property("driven").toBool())
                return;
            form->setProperty("driven", true);
            ++shown;
            if (newPassword.isEmpty()) {
                QTest::mouseClick(form->btnCancel, Qt::LeftButton);
                return;
            }
            form->editOldPassword->setFocus();
            QTest::keyClick(form->editOldPassword, Qt::Key_Tab);
            QTest::keyClicks(form->editNewPassword, newPassword);
            QTest::keyClick(form->editNewPassword, Qt::Key_Tab);
            QTest::keyClicks(form->editConfirmation, newPassword);
            QTest::mouseClick(form->btnOK, Qt::LeftButton);
            driver->stop();
        });
        driver->start();
        return std::unique_ptr<QTimer>(driver);
    };

    // Through a server: told, the dialog cancelled, the sign-in does not go on.
    SetCurrentUserID(14);
    GetUserPrivilage()->Reload();
    {
        ScriptedDialogs dialogs;
        dialogs.Answer(mrOk);
        int shown = 0;
        auto driver = driveChange(QString(), shown);
        QString password;
        EXPECT_FALSE(SetFirstAdministratorPasswordOf(QStringLiteral("BOS"), server, password));
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral(
                                          "The administrator of this company has no password yet. Enter a new password before you go on.")});
        EXPECT_TRUE(password.isEmpty());
        bool rehash = false;
        EXPECT_TRUE(VerifyUserPassword(QStringLiteral("BOS"), QString(), StoredPassword(14), rehash));
    }
    // Set there, the sign-in goes on with it.
    {
        ScriptedDialogs dialogs;
        dialogs.Answer(mrOk);
        int shown = 0;
        auto driver = driveChange(QStringLiteral("Rahasia9"), shown);
        QString password;
        EXPECT_TRUE(SetFirstAdministratorPasswordOf(QStringLiteral("BOS"), server, password));
        EXPECT_EQ(password, QStringLiteral("RAHASIA9"));
        bool rehash = false;
        EXPECT_TRUE(VerifyUserPassword(QStringLiteral("BOS"), QStringLiteral("rahasia9"), StoredPassword(14), rehash));
        EXPECT_FALSE(VerifyUserPassword(QStringLiteral("BOS"), QString(), StoredPassword(14), rehash));
    }
    // A file on this computer: asked; No keeps the empty password and goes on.
    ExecCommit(QStringLiteral("update USERS set USERPASSWORD = '%1' where USERID = 14").arg(HashUserPassword(QString())));
    {
        ScriptedDialogs dialogs;
        dialogs.Answer(mrNo);
        QString password;
        EXPECT_TRUE(SetFirstAdministratorPasswordOf(QStringLiteral("BOS"), file, password));
        ASSERT_EQ(dialogs.Questions().size(), 1u);
        EXPECT_EQ(dialogs.Questions()[0].message,
                  QStringLiteral("The administrator of this company has no password yet. Do you wish to set one now?"));
        EXPECT_TRUE(password.isEmpty());
    }
    // A plain user with an empty password is not asked.
    AddUser(15, QStringLiteral("KOSONG"), 2, HashUserPassword(QString()));
    SetCurrentUserID(15);
    GetUserPrivilage()->Reload();
    {
        ScriptedDialogs dialogs;
        QString password;
        EXPECT_TRUE(SetFirstAdministratorPasswordOf(QStringLiteral("KOSONG"), server, password));
        EXPECT_TRUE(dialogs.Questions().empty());
    }
    // The sign-in dialog itself, at every later sign-in to that file: the administrator, who
    // answered No there, is not asked again and is signed in with the empty password.
    SetCurrentUserID(0);
    for (int signIn = 0; signIn < 2; ++signIn) {
        ScriptedDialogs dialogs;
        QString name = QStringLiteral("bos");
        QString password;
        const bool signedIn = RunLogin(name, password, {[](TfrmLogin& f) {
            f.editUser()->setFocus();
            QTest::keyClick(Focused(), Qt::Key_Tab);
            QTest::keyClick(Focused(), Qt::Key_Return);
        }});
        EXPECT_TRUE(signedIn);
        EXPECT_EQ(dialogs.Questions().size(), 0u) << "asked again at sign-in " << signIn + 2;
        EXPECT_EQ(GetCurrentUserID(), 14);
    }
    // Another company file on this computer is asked about once of its own.
    {
        ScriptedDialogs dialogs;
        dialogs.Answer(mrNo);
        QString password;
        EXPECT_TRUE(SetFirstAdministratorPasswordOf(QStringLiteral("BOS"), file + QStringLiteral(".copy"), password));
        EXPECT_EQ(dialogs.Questions().size(), 1u);
    }
    // The file answered for, named another way (through a linked folder, with "." and doubled
    // separators), is the same file: not asked again.
    QTemporaryDir links;
    ASSERT_TRUE(links.isValid());
    const QFileInfo real(file);
    ASSERT_TRUE(QFile::link(real.absolutePath(), links.filePath(QStringLiteral("company"))));
    for (const QString& other : QStringList{links.filePath(QStringLiteral("company/")) + real.fileName(),
                                 real.absolutePath() + QStringLiteral("/.//") + real.fileName()}) {
        SCOPED_TRACE(other.toStdString());
        ScriptedDialogs dialogs;
        QString password;
        EXPECT_TRUE(SetFirstAdministratorPasswordOf(QStringLiteral("BOS"), other, password));
        EXPECT_EQ(dialogs.Questions().size(), 0u);
    }
}

} // namespace logintest
