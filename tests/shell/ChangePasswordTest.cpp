// The password change and the copy-rights choice on a real company: a clerk types into the
// shown dialog, then the test reads what USERS holds.

#include "shell/ChangePassword.h"

#include "core/SettingsSandbox.h"
#include "core/UtilitySettings.h"
#include "support/CompanyFixture.h"
#include "support/IndonesianMessages.h"

#include "vcl/Controls.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>

namespace changepasswordtest {

// Drives the shown password dialog with simulated keystrokes and compares what USERS holds before
// and after. SetUp adds two users and names the first as the signed-in one in Info, which Show
// passes to the dialog. Messages thrown while the dialog handles input are collected in Errors, so
// a test judges a run by Errors, by the form's ModalResult and NewPassword, and by the stored
// password. Keystrokes go to whatever holds the focus, so their order matters. Each test reads the
// form before deleting it.
class ChangePasswordTest : public testsupport::CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        // User 21 changes the password; user 22 is there to show that no other row is touched.
        AddUser(21, QStringLiteral("RINA"), 2, HashUserPassword(QStringLiteral("LAMA")));
        AddUser(22, QStringLiteral("JOKO"), 2, HashUserPassword(QStringLiteral("JOKO1")));
        // Lower case on purpose against the stored RINA, as the tests type "lama" against LAMA.
        Info.LastUserName = QStringLiteral("rina");
        Info.UserPassword = QStringLiteral("LAMA");
        SetApplicationExceptionHandler([this](const std::exception& e) { Errors << QString::fromUtf8(e.what()); });
    }
    void TearDown() override
    {
        // The handler captures this fixture, so it is removed before the fixture goes away.
        SetApplicationExceptionHandler(nullptr);
        CompanyTest::TearDown();
    }
    // The dialog shown and active, as ShowChangePassword shows it (without its own loop).
    TfrmChangePassword* Show()
    {
        auto* form = CreateForm<TfrmChangePassword>(nullptr, Db.get(), Info);
        form->show();
        form->activateWindow();
        // Without an active window QApplication::focusWidget() can be null, and Type and Key would
        // have no target.
        EXPECT_TRUE(testsupport::WaitFor([form] { return form->isActiveWindow(); }));
        return form;
    }
    bool StoredIs(int id, const QString& name, const QString& password)
    {
        // VerifyUserPassword needs this out-parameter; its answer plays no part in these tests.
        bool rehash = false;
        return VerifyUserPassword(name, password, StoredPassword(id), rehash);
    }

    coretest::SettingsSandbox Sandbox;
    TDBInfo Info;
    QStringList Errors;
};

// The focus is looked up at each call, so text typed after a Tab lands in the next field.
void Type(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }
void Key(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }

struct RefusedCase {
    const char* Name;
    const char* OldPassword;
    const char* NewPassword;
    const char* Confirmation;
    const char* Message;
    const char* FocusAfter;  // the field that holds the focus after the message
};

TEST_F(ChangePasswordTest, RefusalsKeepTheStoredPasswordAndTheDialogOpen)
{
    // Each row fails one check while the rest of its input is acceptable. In the last row BARU and
    // BAru differ only in case: the confirmation is compared exactly, although an accepted
    // password comes back in upper case.
    const RefusedCase cases[] = {
        {"wrong old password", "salah", "BARU", "BARU", "Error On Your Old Password, try again", "editOldPassword"},
        {"no new password", "lama", "", "", "New Password must have a value", "editNewPassword"},
        {"confirmation differs", "lama", "BARU", "BAru", "Password Confirmation Error", "editNewPassword"},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Errors.clear();
        // The hash is salted, so finding the same string afterwards shows that the row was not
        // rewritten, not even with an equal password.
        const QString before = StoredPassword(21);
        TfrmChangePassword* form = Show();
        EXPECT_EQ(QApplication::focusWidget(), form->editOldPassword);
        // The old password typed, Tab, the new one, Tab, the confirmation, then OK by Enter
        // on the OK button (the confirmation check may already speak when leaving its field).
        Type(QString::fromLatin1(c.OldPassword));
        Key(Qt::Key_Tab);
        Type(QString::fromLatin1(c.NewPassword));
        Key(Qt::Key_Tab);
        Type(QString::fromLatin1(c.Confirmation));
        form->btnOK->setFocus();
        QApplication::processEvents();
        // If leaving the confirmation field has already raised the message, a click would raise
        // another and could move the focus checked below.
        if (Errors.isEmpty())
            QTest::mouseClick(form->btnOK, Qt::LeftButton);
        // Must be fatal, because first() on an empty list is invalid.
        ASSERT_FALSE(Errors.isEmpty());
        EXPECT_EQ(Errors.first(), QString::fromLatin1(c.Message));
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(form->ModalResult(), mrNone);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(c.FocusAfter));
        EXPECT_EQ(StoredPassword(21), before);
        EXPECT_TRUE(form->NewPassword().isEmpty());
        delete form;
    }
}

TEST_F(ChangePasswordTest, TheNewPasswordIsStoredHashedForTheSignedInUserOnly)
{
    TfrmChangePassword* form = Show();
    Type(QStringLiteral("lama"));
    Key(Qt::Key_Tab);
    Type(QStringLiteral("Kopi Susu"));
    Key(Qt::Key_Tab);
    Type(QStringLiteral("Kopi Susu"));
    Key(Qt::Key_Tab);
    QTest::mouseClick(form->btnOK, Qt::LeftButton);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(form->ModalResult(), mrOk);
    // Typed as "Kopi Susu", handed back in upper case.
    EXPECT_EQ(form->NewPassword(), QStringLiteral("KOPI SUSU"));
    delete form;
    // Stored as a salted hash, never as typed; the other user keeps its password.
    EXPECT_FALSE(StoredPassword(21).contains(QStringLiteral("KOPI"), Qt::CaseInsensitive));
    EXPECT_TRUE(StoredIs(21, QStringLiteral("RINA"), QStringLiteral("KOPI SUSU")));
    EXPECT_FALSE(StoredIs(21, QStringLiteral("RINA"), QStringLiteral("LAMA")));
    EXPECT_TRUE(StoredIs(22, QStringLiteral("JOKO"), QStringLiteral("JOKO1")));
}

TEST_F(ChangePasswordTest, CancelAndEscapeChangeNothing)
{
    const QString before = StoredPassword(21);
    // The first round clicks Cancel, the second presses Escape, both with the form half filled.
    // The stored password is compared once, after both.
    for (bool escape : {false, true}) {
        TfrmChangePassword* form = Show();
        Type(QStringLiteral("lama"));
        Key(Qt::Key_Tab);
        Type(QStringLiteral("BARU"));
        if (escape)
            Key(Qt::Key_Escape);
        else
            QTest::mouseClick(form->btnCancel, Qt::LeftButton);
        EXPECT_EQ(form->ModalResult(), mrCancel);
        EXPECT_TRUE(form->NewPassword().isEmpty());
        delete form;
    }
    EXPECT_EQ(StoredPassword(21), before);
    EXPECT_TRUE(Errors.isEmpty());
}

TEST_F(ChangePasswordTest, ARowHeldByAnotherUserIsReportedAndNothingIsStored)
{
    const QString before = StoredPassword(21);
    // The second connection updates row 21 and keeps the change uncommitted, so the dialog's own
    // update meets a conflict. It sets USERLEVEL and leaves the password alone, which keeps the
    // comparison with before meaningful.
    testsupport::SecondUser other(Company.Path(), QStringLiteral("update USERS set USERLEVEL = 2 where USERID = 21"));
    TfrmChangePassword* form = Show();
    Type(QStringLiteral("lama"));
    Key(Qt::Key_Tab);
    Type(QStringLiteral("BARU"));
    Key(Qt::Key_Tab);
    Type(QStringLiteral("BARU"));
    Key(Qt::Key_Tab);
    QTest::mouseClick(form->btnOK, Qt::LeftButton);
    // One click on OK gives one message, and the dialog stays open with no result.
    EXPECT_EQ(Errors.size(), 1);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->ModalResult(), mrNone);
    EXPECT_TRUE(form->NewPassword().isEmpty());
    // Ends the hold on the row; the second click would otherwise meet the same conflict.
    other.Commit();
    // Once the other user is done, the same OK goes through.
    Errors.clear();
    // Nothing is retyped: the fields must have kept their text through the failed attempt.
    QTest::mouseClick(form->btnOK, Qt::LeftButton);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(form->ModalResult(), mrOk);
    delete form;
    EXPECT_NE(StoredPassword(21), before);
    EXPECT_TRUE(StoredIs(21, QStringLiteral("RINA"), QStringLiteral("BARU")));
}

} // namespace changepasswordtest

namespace changepasswordtest {

// In an Indonesian installation the dialog's fields are captioned in Indonesian, from the
// dialog's language file.
TEST_F(ChangePasswordTest, TheFieldsAreCaptionedInIndonesian)
{
    // Comes before Show so that the form is created with the Indonesian texts in force.
    testsupport::ScopedIndonesianMessages indonesian;
    TfrmChangePassword* form = Show();
    QStringList captions;
    // The outer loop fixes the order of the captions, and the buddy link ties a label to its
    // field. A field with no such label, or with two, changes the list and fails the comparison.
    for (QLineEdit* edit : {form->editOldPassword, form->editNewPassword, form->editConfirmation})
        for (QLabel* label : form->findChildren<QLabel*>())
            if (label->buddy() == edit)
                captions << label->text();
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Kata Sandi Lama"), QStringLiteral("Kata Sandi Baru"), QStringLiteral("Konfirmasi")}));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Ganti kata sandi"));
    delete form;
}

} // namespace changepasswordtest
