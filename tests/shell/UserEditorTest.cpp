// The user and privilege editor and the password change on a real company, driven as a clerk
// drives them: only an administrator changes users or rights, whichever way the window was
// reached; a typed password is never shown again nor written to the log; what USERS holds
// afterwards is read back and signed in with.

#include "shell/ChangePassword.h"
#include "support/OpenForms.h"
#include "core/CompanyServices.h"
#include "shell/NewUser.h"

#include "core/DatabaseDM.h"
#include "core/GlobalData.h"
#include "core/UserPrivilage.h"
#include "core/UtilitySettings.h"
#include "support/CompanyFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/IndonesianMessages.h"
#include "support/ProductFeaturesSetting.h"

#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/SysUtils.h"
#include "vcl/Controls.h"

#include <QtCore/QMutex>
#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using testsupport::ProgramCompanyTest;

namespace usereditortest {

const QString NoAccess = QStringLiteral("You do not have the right to access this menu\rAsk your supervisor");

// Every message the program writes to the log while a test runs; other threads log too.
QMutex& LogMutex()
{
    static QMutex mutex;
    return mutex;
}
QStringList& LoggedMessages()
{
    static QStringList messages;
    return messages;
}
void CollectLog(QtMsgType, const QMessageLogContext&, const QString& message)
{
    QMutexLocker lock(&LogMutex());
    LoggedMessages() << message;
}

class UserEditorTest : public ProgramCompanyTest {
protected:
    void SetUp() override
    {
        ProgramCompanyTest::SetUp();
        SetUserPrivilage(TKestrovaGlobalData::Create<TUserPrivilage>());
        AddUser(41, QStringLiteral("ANI"), 0, HashUserPassword(QStringLiteral("ADMIN-1")));
        AddUser(42, QStringLiteral("SITI"), 1, HashUserPassword(QStringLiteral("SITI-1")));
        AddUser(43, QStringLiteral("BUDI"), 2, HashUserPassword(QStringLiteral("BUDI-1")));
        ExecCommit(QStringLiteral("update USERS set SALESL=1, SALESC=0 where USERID=43"));
        {
            QMutexLocker lock(&LogMutex());
            LoggedMessages().clear();
        }
        PreviousHandler = qInstallMessageHandler(CollectLog);
        testsupport::RecordShownErrors(Errors);
    }
    void TearDown() override
    {
        // Deleting one window can delete others (its own dialogs): hold them by guarded pointers.
        QList<QPointer<QWidget>> windows;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TfrmNewUser*>(w) || qobject_cast<TfrmChangePassword*>(w))
                windows << w;
        for (const QPointer<QWidget>& w : windows)
            delete w.data();
        SetApplicationExceptionHandler(nullptr);
        qInstallMessageHandler(PreviousHandler);
        FreeUserPrivilage();
        ProgramCompanyTest::TearDown();
    }

    // The signed-in user as the program keeps it.
    TDBInfo SignedIn(int userID, const QString& name)
    {
        SetCurrentUserID(userID);
        GetUserPrivilage()->Reload();
        TDBInfo info;
        info.LastUserName = name;
        return info;
    }
    // The editor made without the entry's check, as any other way to the window would make it.
    TfrmNewUser* MakeEditor(const TDBInfo& info)
    {
        auto* editor = CreateForm<TfrmNewUser>(nullptr, GetIBDatabase(), info, HWND(0));
        editor->show();
        QApplication::processEvents();
        return editor;
    }
    // One column of a user as committed.
    QString Column(int userID, const QString& column)
    {
        Tr->Commit();
        Tr->StartTransaction();
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(Tr.get());
        q.SetSQLText(QStringLiteral("select %1 from USERS where USERID=%2").arg(column).arg(userID));
        q.ExecQuery();
        return q.Eof() ? QStringLiteral("<none>") : q.Fields(0).AsString();
    }
    int Count(const QString& sql)
    {
        Tr->Commit();
        Tr->StartTransaction();
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(Tr.get());
        q.SetSQLText(sql);
        q.ExecQuery();
        return q.Fields(0).AsInteger();
    }
    static void Click(QWidget* w)
    {
        ASSERT_TRUE(w);
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(4, w->height() / 2));
        QApplication::processEvents();
    }
    QStringList LogWith(const QString& text) const
    {
        QMutexLocker lock(&LogMutex());
        QStringList found;
        for (const QString& m : LoggedMessages())
            if (m.contains(text, Qt::CaseInsensitive))
                found << m;
        return found;
    }

    testsupport::ScriptedDialogs Scripted;
    QStringList Errors;
    QtMessageHandler PreviousHandler = nullptr;
};

// A supervisor and a plain user are refused at the entry; opened some other way, or opened by an
// administrator who has lost the level since, the editor writes none of their changes.
TEST_F(UserEditorTest, OnlyAnAdministratorChangesUsersAndRightsWhicheverWayTheWindowWasReached)
{
    for (const auto& [id, name] : {std::pair{42, "SITI"}, std::pair{43, "BUDI"}}) {
        const TDBInfo info = SignedIn(id, QString::fromLatin1(name));
        try {
            ShowUserEditor(GetIBDatabase(), info, HWND(0));
            ADD_FAILURE() << name << " opened the editor";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), NoAccess) << name;
        }
        const QWidgetList windows = QApplication::topLevelWidgets();
        EXPECT_TRUE(std::none_of(windows.begin(), windows.end(), [](QWidget* w) { return qobject_cast<TfrmNewUser*>(w); }));
    }

    struct Probe {
        const char* What;
        std::function<void(TfrmNewUser&)> Act;
    };
    const Probe probes[] = {
        {"ticks a right of its own and saves",
         [](TfrmNewUser& f) {
             Click(f.RightCheckBox(QStringLiteral("SALESC")));
             Click(f.btnFinish);
         }},
        {"raises its own level and saves",
         [](TfrmNewUser& f) {
             f.cbxLevel->setFocus();
             QTest::keyClick(f.cbxLevel, Qt::Key_Home);
             Click(f.btnFinish);
         }},
        {"copies the administrator's rights",
         [](TfrmNewUser& f) {
             f.CopyPrivileges(41);
             f.btnFinishClick();
         }},
        {"grants itself every memorized transaction", [](TfrmNewUser& f) { f.btnGrantAllMemTransClick(); }},
        {"makes a new user", [](TfrmNewUser& f) { Click(f.btnNew); }},
        {"deletes the administrator",
         [](TfrmNewUser& f) {
             f.cboLoginName->setCurrentIndex(f.cboLoginName->findText(QStringLiteral("ANI")));
             Click(f.btnDelete);
         }},
    };
    const TDBInfo info = SignedIn(43, QStringLiteral("BUDI"));
    for (const Probe& probe : probes) {
        SCOPED_TRACE(probe.What);
        Errors.clear();
        ExecCommit(QStringLiteral("insert into MEMORIZEDETAIL (ID, MEMORIZENO, DESCRIPTION, TRANSTYPE) "
                                  "select 7, 'M-7', 'Monthly rent', 95 from RDB$DATABASE "
                                  "where not exists (select 1 from MEMORIZEDETAIL where ID = 7)"));
        QPointer<TfrmNewUser> editor = MakeEditor(info);
        EXPECT_EQ(editor->ShownUserID(), 43);
        try {
            probe.Act(*editor);
        } catch (const Exception& e) {
            Errors << e.Message();
        }
        EXPECT_TRUE(Errors.contains(NoAccess)) << Errors.join(QLatin1Char('\n')).toStdString();
        // Closing commits what the editor wrote; nothing of the probe may be there.
        if (editor)
            editor->close();
        QApplication::processEvents();
        EXPECT_EQ(Column(43, QStringLiteral("USERLEVEL")), QStringLiteral("2"));
        EXPECT_EQ(Column(43, QStringLiteral("SALESC")), QStringLiteral("0"));
        EXPECT_EQ(Column(41, QStringLiteral("USERLEVEL")), QStringLiteral("0"));
        EXPECT_EQ(Count(QStringLiteral("select count(*) from USERS_MEMTRANS")), 0);
        EXPECT_EQ(Count(QStringLiteral("select count(*) from USERS")), 3);
        // The refusal comes before any question.
        EXPECT_TRUE(Scripted.Questions().empty());
    }

    // An administrator demoted at another workstation while the editor stands open.
    const TDBInfo admin = SignedIn(41, QStringLiteral("ANI"));
    QPointer<TfrmNewUser> editor = ShowUserEditor(GetIBDatabase(), admin, HWND(0));
    ASSERT_TRUE(editor);
    editor->cboLoginName->setCurrentIndex(editor->cboLoginName->findText(QStringLiteral("BUDI")));
    QApplication::processEvents();
    ASSERT_EQ(editor->ShownUserID(), 43);
    Click(editor->RightCheckBox(QStringLiteral("SALESC")));
    ExecCommit(QStringLiteral("update USERS set USERLEVEL=2 where USERID=41"));
    Errors.clear();
    Click(editor->btnFinish);
    EXPECT_EQ(Errors, QStringList{NoAccess});
    editor->close();
    QApplication::processEvents();
    EXPECT_EQ(Column(43, QStringLiteral("SALESC")), QStringLiteral("0"));
}

// An administrator types a new user in; the password is kept only as a salted hash, the fields
// show the placeholder once saved, and no log line carries it.
TEST_F(UserEditorTest, ANewUserTypedInSignsInWithThePasswordThatIsNeverShownNorLogged)
{
    const TDBInfo info = SignedIn(41, QStringLiteral("ANI"));
    QPointer<TfrmNewUser> editor = ShowUserEditor(GetIBDatabase(), info, HWND(0));
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->cboLoginName->currentText(), QStringLiteral("ANI"));
    EXPECT_EQ(editor->editPassword->text(), QStringLiteral("Nothing Has Changed"));
    EXPECT_EQ(editor->editPassword->echoMode(), QLineEdit::Password);
    EXPECT_EQ(editor->editConfirmation->echoMode(), QLineEdit::Password);

    Click(editor->btnNew);
    ASSERT_EQ(editor->RowState(), TfrmNewUser::TRowState::Insert);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("dewi"));
    EXPECT_EQ(editor->cboLoginName->currentText(), QStringLiteral("DEWI"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Dewi Lestari"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), editor->editPassword);
    QTest::keyClicks(editor->editPassword, QStringLiteral("Kopi-Susu7"));
    QTest::keyClick(editor->editPassword, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), editor->editConfirmation);
    QTest::keyClicks(editor->editConfirmation, QStringLiteral("Kopi-Susu7"));
    Click(editor->RightCheckBox(QStringLiteral("SALESC")));
    Click(editor->btnFinish);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();

    // Back on the signed-in user's row, with the placeholder in both fields.
    EXPECT_EQ(editor->RowState(), TfrmNewUser::TRowState::Browse);
    EXPECT_EQ(editor->cboLoginName->currentText(), QStringLiteral("ANI"));
    EXPECT_EQ(editor->editPassword->text(), QStringLiteral("Nothing Has Changed"));
    EXPECT_EQ(editor->editConfirmation->text(), QStringLiteral("Nothing Has Changed"));
    const int id = Count(QStringLiteral("select USERID from USERS where USERNAME='DEWI'"));
    ASSERT_GT(id, 0);
    EXPECT_EQ(Column(id, QStringLiteral("USERLEVEL")), QStringLiteral("2"));
    EXPECT_EQ(Column(id, QStringLiteral("FULLNAME")), QStringLiteral("Dewi Lestari"));
    EXPECT_EQ(Column(id, QStringLiteral("SALESC")), QStringLiteral("1"));
    EXPECT_EQ(Column(id, QStringLiteral("SALESE")), QStringLiteral("0"));
    const QString stored = Column(id, QStringLiteral("USERPASSWORD"));
    EXPECT_TRUE(IsHashedUserPassword(stored)) << stored.toStdString();
    EXPECT_FALSE(stored.contains(QStringLiteral("KOPI"), Qt::CaseInsensitive));
    // Typed in mixed case, the password signs in whatever the case.
    EXPECT_FALSE(SignInUser(QStringLiteral("dewi"), QStringLiteral("Kopi-Susu")));
    EXPECT_TRUE(SignInUser(QStringLiteral("dewi"), QStringLiteral("kopi-susu7")));
    EXPECT_EQ(GetCurrentUserID(), id);
    EXPECT_TRUE(LogWith(QStringLiteral("Kopi-Susu")).isEmpty()) << LogWith(QStringLiteral("Kopi-Susu")).join('\n').toStdString();
    editor->close();
}

// The rights of manufacturing, projects and departments are offered only where the installation
// turns the feature on; offered, an administrator gives them to a plain user and they are stored.
// In Indonesian the editor's header and the column headings of every rights page are Indonesian:
// none of them is left in English.
TEST_F(UserEditorTest, TheHeaderAndTheRightsHeadingsSpeakIndonesian)
{
    testsupport::ScopedIndonesianMessages indonesian;
    const TDBInfo info = SignedIn(41, QStringLiteral("ANI"));
    QPointer<TfrmNewUser> editor = ShowUserEditor(GetIBDatabase(), info, HWND(0));
    ASSERT_TRUE(editor);
    const std::pair<const char*, const char*> labels[] = {
        {"lblLoginName", "&Nama Login"}, {"lblFullName", "Nama &Lengkap"}, {"lblPassword", "Kata S&andi"},
        {"lblConfirmation", "Konfirmas&i"}, {"lblLevel", "Tin&gkat"}};
    for (const auto& [name, text] : labels) {
        auto* label = editor->findChild<QLabel*>(QLatin1String(name));
        ASSERT_TRUE(label) << name;
        EXPECT_EQ(label->text(), QString::fromLatin1(text)) << name;
    }
    const std::pair<const char*, const char*> headings[] = {{"lblOpCreate", "Buat"}, {"lblOpEdit", "Ubah"}, {"lblOpDelete", "Hapus"},
                                                            {"lblOpReport", "Laporan"}, {"lblOpView", "Lihat"}, {"lblOpList", "Daftar"}};
    for (const auto& [name, text] : headings) {
        const QList<QLabel*> found = editor->findChildren<QLabel*>(QLatin1String(name));
        EXPECT_EQ(found.size(), 7) << name; // one a rights page
        for (QLabel* heading : found)
            EXPECT_EQ(heading->text(), QString::fromLatin1(text)) << name;
    }
    editor->close();
    QApplication::processEvents();
    delete editor.data();
}

TEST_F(UserEditorTest, TheRightsOfAFeatureAreOfferedWhileTheInstallationTurnsItOn)
{
    struct Case {
        bool Manufacturing, Departments, Projects;
    } cases[] = {{false, false, false}, {true, false, false}, {false, true, false}, {false, false, true}, {true, true, true}};
    testsupport::ScopedIndonesianMessages indonesian;
    const TDBInfo info = SignedIn(41, QStringLiteral("ANI"));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "manufacturing " << c.Manufacturing << ", departments " << c.Departments << ", projects "
                                        << c.Projects);
        testsupport::TProductFeaturesSetting features(c.Manufacturing, c.Departments, c.Projects);
        QPointer<TfrmNewUser> editor = ShowUserEditor(GetIBDatabase(), info, HWND(0));
        ASSERT_TRUE(editor);
        QTabWidget* pages = editor->PageControl1;
        // The tab of the page of this name.
        const auto tab = [&](const char* name) {
            QWidget* page = editor->findChild<QWidget*>(QLatin1String(name));
            for (int i = 0; page && i < pages->count(); ++i)
                if (pages->widget(i) == page)
                    return i;
            ADD_FAILURE() << "no tab holds " << name;
            return -1;
        };
        EXPECT_EQ(pages->isTabVisible(tab("tsManufacture")), c.Manufacturing);
        EXPECT_EQ(pages->isTabVisible(tab("tsProject")), c.Projects);
        // in the program's language
        EXPECT_EQ(pages->tabText(tab("tsManufacture")), QStringLiteral("Manu&faktur"));
        EXPECT_EQ(pages->tabText(tab("tsProject")), QStringLiteral("Pr&oyek"));
        for (const char* column : {"DEPTC", "DEPTE", "DEPTD", "DEPTR"})
            EXPECT_EQ(!editor->RightCheckBox(QString::fromLatin1(column))->isHidden(), c.Departments) << column;
        EXPECT_EQ(!editor->findChild<QWidget*>(QStringLiteral("lblDEPTC"))->isHidden(), c.Departments);
        if (c.Manufacturing && c.Departments && c.Projects) {
            editor->cboLoginName->setCurrentIndex(editor->cboLoginName->findText(QStringLiteral("BUDI")));
            QApplication::processEvents();
            ASSERT_EQ(editor->ShownUserID(), 43);
            // Each tab clicked as a clerk clicks it, its right ticked.
            for (const auto& [page, right] : {std::pair{"tsManufacture", "BOMC"}, {"tsProject", "PROJC"}, {"tsLedger", "DEPTC"}}) {
                QTabBar* bar = pages->tabBar();
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab(page)).center());
                QApplication::processEvents();
                ASSERT_EQ(pages->currentIndex(), tab(page)) << page;
                QCheckBox* box = editor->RightCheckBox(QString::fromLatin1(right));
                ASSERT_TRUE(box && box->isVisible()) << right;
                Click(box);
            }
            Click(editor->btnFinish);
            EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
            for (const char* right : {"BOMC", "PROJC", "DEPTC"})
                EXPECT_EQ(Column(43, QString::fromLatin1(right)), QStringLiteral("1")) << right;
        }
        editor->close();
        QApplication::processEvents();
        delete editor.data();
    }
}

// The password change: a wrong old password is refused; the new one is stored hashed, signs in,
// and is handed back to the caller; the log never carries either.
TEST_F(UserEditorTest, ThePasswordChangeChecksTheOldPasswordAndStoresOnlyTheHash)
{
    // An earlier BUDI, deleted, whose name the present one took over.
    AddUser(44, QStringLiteral("BUDI"), -1, QStringLiteral("-1"));
    TDBInfo info = SignedIn(43, QStringLiteral("BUDI"));
    struct Case {
        const char* Old;
        const char* New;
        const char* Confirmation;
        QString Refusal;
    };
    const Case cases[] = {
        {"wrong", "Teh-Manis5", "Teh-Manis5", QStringLiteral("Error On Your Old Password, try again")},
        {"budi-1", "", "", QStringLiteral("New Password must have a value")},
        {"budi-1", "Teh-Manis5", "Teh-Manis6", QStringLiteral("Password Confirmation Error")},
        {"budi-1", "Teh-Manis5", "Teh-Manis5", QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.New);
        auto* form = CreateForm<TfrmChangePassword>(nullptr, GetIBDatabase(), info);
        form->show();
        QApplication::processEvents();
        QTest::keyClicks(form->editOldPassword, QString::fromLatin1(c.Old));
        QTest::keyClicks(form->editNewPassword, QString::fromLatin1(c.New));
        QTest::keyClicks(form->editConfirmation, QString::fromLatin1(c.Confirmation));
        QString refusal;
        try {
            form->btnOKClick();
        } catch (const Exception& e) {
            refusal = e.Message();
        }
        EXPECT_EQ(refusal, c.Refusal);
        EXPECT_EQ(form->ModalResult() == mrOk, c.Refusal.isEmpty());
        delete form;
    }
    const QString stored = Column(43, QStringLiteral("USERPASSWORD"));
    EXPECT_TRUE(IsHashedUserPassword(stored));
    EXPECT_EQ(Column(44, QStringLiteral("USERPASSWORD")), QStringLiteral("-1"));
    EXPECT_TRUE(SignInUser(QStringLiteral("BUDI"), QStringLiteral("teh-manis5")));
    EXPECT_FALSE(SignInUser(QStringLiteral("BUDI"), QStringLiteral("budi-1")));
    EXPECT_TRUE(LogWith(QStringLiteral("Teh-Manis")).isEmpty());
    EXPECT_TRUE(LogWith(QStringLiteral("budi-1")).isEmpty());
}


// The editor's own edge cases, and the trail it leaves: choosing "Admin" disables "Get
// Privilege" and the save gives every right; a new user, a changed level, rights and password
// and every sign-in (made or refused) leave audit rows; a duplicate name is refused; SUPERVISOR
// keeps its level and cannot be deleted; deleting a user whose documents the trail records asks
// first (the ledger keeps no user), one without any does not.
TEST_F(UserEditorTest, TheEditorsEdgeCasesAndTheTrailItLeaves)
{
    const auto auditRows = [this](const char* type, const char* name) {
        return Count(QStringLiteral("select count(*) from AUDIT where SOURCE = 'US' and TRANSTYPE = '%1' and INVOICENO = '%2'")
                         .arg(QLatin1String(type), QLatin1String(name)));
    };
    AddUser(0, QStringLiteral("SUPERVISOR"), 0, HashUserPassword(QStringLiteral("S")));
    const TDBInfo info = SignedIn(41, QStringLiteral("ANI"));
    QPointer<TfrmNewUser> editor = MakeEditor(info);
    ASSERT_TRUE(editor);

    // BUDI becomes an administrator: nothing to copy, and every right once saved.
    editor->cboLoginName->setCurrentText(QStringLiteral("BUDI"));
    editor->cboLoginNameChange();
    ASSERT_EQ(editor->ShownUserID(), 43);
    EXPECT_TRUE(editor->btnCopy->isEnabled());
    editor->cbxLevel->setFocus();
    QTest::keyClick(editor->cbxLevel, Qt::Key_Home);
    ASSERT_EQ(editor->cbxLevel->currentIndex(), 0);
    EXPECT_FALSE(editor->btnCopy->isEnabled());
    editor->editPassword->setFocus();
    editor->editPassword->clear();
    QTest::keyClicks(editor->editPassword, QStringLiteral("Baru-2"));
    QTest::keyClick(editor->editPassword, Qt::Key_Tab);
    editor->editConfirmation->clear();
    QTest::keyClicks(editor->editConfirmation, QStringLiteral("Baru-2"));
    Click(editor->btnFinish);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Column(43, QStringLiteral("USERLEVEL")), QStringLiteral("0"));
    EXPECT_EQ(Column(43, QStringLiteral("SALESC")), QStringLiteral("1"));
    EXPECT_EQ(Column(43, QStringLiteral("JVD")), QStringLiteral("1"));
    EXPECT_EQ(auditRows("LVL", "BUDI"), 1);
    EXPECT_EQ(auditRows("RGT", "BUDI"), 1);
    EXPECT_EQ(auditRows("PWD", "BUDI"), 1);
    EXPECT_EQ(Count(QStringLiteral("select USERID from AUDIT where SOURCE = 'US' and TRANSTYPE = 'LVL'")), 41);

    // A new user under a name already used is refused; nothing is written.
    Click(editor->btnNew);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("siti"));
    editor->editPassword->setText(QStringLiteral("X"));
    editor->editConfirmation->setText(QStringLiteral("X"));
    Errors.clear();
    Click(editor->btnFinish);
    EXPECT_EQ(Errors, QStringList{QStringLiteral("User Name already exist")});
    EXPECT_EQ(Count(QStringLiteral("select count(*) from USERS where USERNAME = 'SITI'")), 1);
    EXPECT_EQ(auditRows("NEW", "SITI"), 0);
    Click(editor->btnCancel);
    editor = MakeEditor(info);

    // SUPERVISOR: its level stays, and it is not deleted.
    editor->cboLoginName->setCurrentText(QStringLiteral("SUPERVISOR"));
    editor->cboLoginNameChange();
    ASSERT_EQ(editor->ShownUserID(), 0);
    editor->cbxLevel->setFocus();
    QTest::keyClick(editor->cbxLevel, Qt::Key_End);
    editor->editPassword->setText(QStringLiteral("S"));
    editor->editConfirmation->setText(QStringLiteral("S"));
    Errors.clear();
    Click(editor->btnFinish);
    EXPECT_EQ(Column(0, QStringLiteral("USERLEVEL")), QStringLiteral("0"));
    editor->cboLoginName->setCurrentText(QStringLiteral("SUPERVISOR"));
    editor->cboLoginNameChange();
    Scripted.Answer(mrYes);
    Errors.clear();
    Click(editor->btnDelete);
    EXPECT_EQ(Errors, QStringList{QStringLiteral("Cannot delete Supervisor")});
    EXPECT_EQ(Column(0, QStringLiteral("USERLEVEL")), QStringLiteral("0"));

    // SITI made a sales order (the trail and the transaction history hold her): asked first,
    // "No" keeps her.
    ExecCommit(QStringLiteral("insert into AUDIT (USERID, SOURCE, TRANSTYPE, GLHISTID, TRANSDESCRIPTION, MODIDATE, COUPLEID, STATUS, "
                              "INVOICENO) values (42, 'AC', 'SO', -1, 'Sales Order No.SO-1', current_date, 0, 1, 'SO-1')"));
    editor->cboLoginName->setCurrentText(QStringLiteral("SITI"));
    editor->cboLoginNameChange();
    ASSERT_EQ(editor->ShownUserID(), 42);
    Scripted.Answer(mrYes);
    Scripted.Answer(mrNo);
    const size_t asked = Scripted.Questions().size();
    Click(editor->btnDelete);
    ASSERT_EQ(Scripted.Questions().size(), asked + 2);
    EXPECT_EQ(Scripted.Questions().back().message, QStringLiteral("User already has transaction, do you want to continue?"));
    EXPECT_EQ(Column(42, QStringLiteral("USERLEVEL")), QStringLiteral("1"));
    // BUDI made nothing: deleted after the one question, and the trail says so.
    ExecCommit(QStringLiteral("delete from AUDIT where SOURCE = 'US'"));
    editor->cboLoginName->setCurrentText(QStringLiteral("BUDI"));
    editor->cboLoginNameChange();
    Scripted.Answer(mrYes);
    const size_t before = Scripted.Questions().size();
    Click(editor->btnDelete);
    EXPECT_EQ(Scripted.Questions().size(), before + 1);
    EXPECT_EQ(Column(43, QStringLiteral("USERLEVEL")), QStringLiteral("-1"));
    EXPECT_EQ(auditRows("DEL", "BUDI"), 1);
    editor->close();

    // Sign-ins, made and refused, are on the trail too.
    EXPECT_FALSE(SignInUser(QStringLiteral("siti"), QStringLiteral("wrong")));
    EXPECT_FALSE(SignInUser(QStringLiteral("nobody"), QStringLiteral("x")));
    EXPECT_TRUE(SignInUser(QStringLiteral("siti"), QStringLiteral("SITI-1")));
    EXPECT_EQ(auditRows("LGF", "SITI"), 1);
    EXPECT_EQ(auditRows("LGF", "NOBODY"), 1);
    EXPECT_EQ(auditRows("LGI", "SITI"), 1);
}

} // namespace usereditortest
