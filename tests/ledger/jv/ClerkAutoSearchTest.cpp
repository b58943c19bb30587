// A clerk at the shown voucher window with the workstation's settings as a new installation has
// them: the search list pops up on the first typed character of an account. Keys come one
// after the other into whatever has the focus, the search's own modal loop included.
#include "ClerkFixture.h"

#include "support/ClerkKeyboard.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityDialog.h"
#include "rtl/Format.h"
#include "vcl/Messages.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

using namespace jvtest;
using namespace testsupport;

class ClerkAutoSearchTest : public ClerkFixture {
protected:
    void SetUp() override
    {
        ClerkFixture::SetUp();
        SetSearchFormShowHook([this](TNvSearchForm* f) { Shown << f->objectName(); });
    }
    QString Account() const { return Form->Module()->tblJVDet.FieldByName(QStringLiteral("GLACCOUNT"))->AsString(); }
    QString Cell() const
    {
        auto* edit = Form->DBGrid1->findChild<QLineEdit*>();
        return Form->DBGrid1->EditorMode() && edit ? edit->text() : QString();
    }
    QString Where() const
    {
        QWidget* w = QApplication::focusWidget();
        return w ? w->objectName() + QLatin1Char('/') + QLatin1String(w->metaObject()->className()) + QLatin1Char('/') +
                       w->window()->objectName()
                 : QStringLiteral("none");
    }
    bool InGrid() const
    {
        QWidget* w = QApplication::focusWidget();
        return w && (w == Form->DBGrid1 || Form->DBGrid1->isAncestorOf(w));
    }
};

// The account number typed into the search that its first digit brought up: Tab or Enter take
// the account found, Esc leaves the search with the number still in the cell as typed (never
// lost, never turned into another account), also when no account has that number.
TEST_F(ClerkAutoSearchTest, TheNumberTypedIntoThePopUpSearchIsTakenByTabOrEnterAndKeptOnEsc)
{
    struct Case {
        const char* typed;
        int key;
        const char* account;  // the line's account afterwards
        const char* cell;     // the cell editor's text afterwards ("" with the editor closed)
        const char* selected; // the column the grid is at
    };
    const Case cases[] = {
        {"6201", Qt::Key_Tab, "6201", "", "DEBIT"},
        {"6201", Qt::Key_Return, "6201", "", "GLACCOUNT"},
        {"6201", Qt::Key_Escape, "", "6201", "GLACCOUNT"},
        {"9999", Qt::Key_Escape, "", "9999", "GLACCOUNT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " then key " + std::to_string(c.key));
        TfrmJV* f = Open();
        Shown.clear();
        EXPECT_TRUE(ClerkKeyboard().Text(QString::fromLatin1(c.typed)).Key(c.key).Type(3000));
        EXPECT_EQ(Shown, QStringList{QStringLiteral("frmGLAccountSearch")});
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_TRUE(InGrid()) << Where().toStdString();
        EXPECT_EQ(Account(), QString::fromLatin1(c.account));
        EXPECT_EQ(Cell(), QString::fromLatin1(c.cell));
        EXPECT_EQ(f->DBGrid1->EditorMode(), *c.cell != 0);
        EXPECT_EQ(Selected(), QString::fromLatin1(c.selected));
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
        if (QWidget* m = QApplication::activeModalWidget())
            m->close();
        Errors.clear();
        delete Form.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// An account number the clerk left in the line with Esc in its search: Ctrl+S, and Tab (the
// search comes up again and is left with Esc once more), refuse it with the message naming it,
// the caret stays on it, and nothing is stored; no search stays open, none comes up again.
TEST_F(ClerkAutoSearchTest, AnAccountLeftOutOfTheSearchIsRefusedWithItsMessageOnSaveAndOnTab)
{
    struct Case {
        const char* name;
        int key;
        QStringList searches;  // the searches shown from the typed number on
    };
    const QString search = QStringLiteral("frmGLAccountSearch");
    const Case cases[] = {
        {"Ctrl+S", Qt::Key_S, {search}},
        {"Tab", Qt::Key_Tab, {search, search}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TfrmJV* f = Open();
        Shown.clear();
        ASSERT_TRUE(ClerkKeyboard().Text("9999").Key(Qt::Key_Escape).Type(3000));
        ASSERT_EQ(Cell(), QStringLiteral("9999"));
        ClerkKeyboard keys;
        if (c.key == Qt::Key_S)
            keys.Key(Qt::Key_S, Qt::ControlModifier);
        else
            keys.Key(Qt::Key_Tab).Key(Qt::Key_Escape);
        EXPECT_TRUE(keys.Type(3000));
        QCoreApplication::processEvents();
        // The line's own check stops without a word when it asks for the search (the program
        // shows nothing for that stop); what the clerk reads is the refusal.
        Errors.removeAll(EAbort().Message());
        EXPECT_EQ(Errors, QStringList{Format(ProjectResourceString::MSG_ERROR_KEY_VIOLATE_5.Text(), {QStringLiteral("9999")})});
        EXPECT_EQ(Shown, c.searches);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_FALSE(FormGone());
        EXPECT_EQ(Selected(), QStringLiteral("GLACCOUNT"));
        EXPECT_EQ(Count(QStringLiteral("select count(*) from JV")), 0);
        EXPECT_EQ(Count(QStringLiteral("select count(*) from JVDET")), 0);
        EXPECT_EQ(Count(QStringLiteral("select count(*) from GLHIST")), 0);
        Errors.clear();
        delete f;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A search asked for while a message box stands (a refusal, a question) is dropped: it never
// opens behind or over the message, nor after the message is answered.
TEST_F(ClerkAutoSearchTest, ASearchAskedForWhileAMessageBoxStandsIsDropped)
{
    TfrmJV* f = Open();
    Shown.clear();
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Kestrova"), QStringLiteral("9999"), QMessageBox::Ok, f);
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &box);
    PostMessage(f->Handle(), WM_SHOWSEARCHFORM, WPARAM(4), LPARAM(4));
    QCoreApplication::processEvents();
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join(u' ').toStdString();
    box.close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join(u' ').toStdString();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // Without a message the same request opens the search.
    SetSearchFormShowHook([this](TNvSearchForm* s) {
        Shown << s->objectName();
        QPointer<TNvSearchForm> form(s);
        QTimer::singleShot(0, s, [form] {
            if (form)
                form->SetModalResult(mrCancel);
        });
    });
    PostMessage(f->Handle(), WM_SHOWSEARCHFORM, WPARAM(4), LPARAM(4));
    EXPECT_TRUE(WaitFor([&] { return !Shown.isEmpty() && !QApplication::activeModalWidget(); }, 3000));
    EXPECT_EQ(Shown, QStringList{QStringLiteral("frmGLAccountSearch")});
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// Ctrl+S typed while the search of the second line's account is still open takes the account
// found and saves the voucher, the line taking the balance.
TEST_F(ClerkAutoSearchTest, CtrlSInTheOpenSearchTakesTheAccountAndSavesTheVoucher)
{
    Open();
    ASSERT_TRUE(ClerkKeyboard().Text("6201").Key(Qt::Key_Tab).Text("150000").Key(Qt::Key_Down).Type(3000));
    ASSERT_EQ(Selected(), QStringLiteral("GLACCOUNT"));
    EXPECT_TRUE(ClerkKeyboard().Text("1101").Key(Qt::Key_S, Qt::ControlModifier).Type(3000));
    EXPECT_TRUE(WaitFor([&] { return FormGone(); }, 5000)) << Errors.join(u'|').toStdString();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select SEQ, GLACCOUNT, GLAMOUNT from JVDET order by SEQ")),
              (QStringList{QStringLiteral("0:6201:150000"), QStringLiteral("1:1101:-150000")}));
}

// A click into the account column of a line moves there and opens no search; Down on the last
// line starts a new line at its account, and the number typed there goes into the search.
TEST_F(ClerkAutoSearchTest, AClickIntoTheAccountColumnOpensNoSearchAndDownStartsANewLineAtItsAccount)
{
    TfrmJV* f = Open();
    ASSERT_TRUE(ClerkKeyboard().Text("6201").Key(Qt::Key_Tab).Text("150000").Key(Qt::Key_Tab).Type(3000));
    Shown.clear();
    int accountCol = -1;
    for (int c = 0; c < f->DBGrid1->model()->columnCount(); ++c)
        if (const QString title = f->DBGrid1->model()->headerData(c, Qt::Horizontal).toString();
            (title.contains(QLatin1String("Account"), Qt::CaseInsensitive) || title.contains(QLatin1String("Akun"), Qt::CaseInsensitive)) &&
            accountCol < 0)
            accountCol = c;
    ASSERT_GE(accountCol, 0);
    // A search the click brings up is answered with Cancel (a clerk would be stuck in it).
    SetSearchFormShowHook([this](TNvSearchForm* sf) {
        Shown << sf->objectName();
        QPointer<TNvSearchForm> form(sf);
        QTimer::singleShot(0, sf, [form] {
            if (form)
                form->SetModalResult(mrCancel);
        });
    });
    const QRect cell = f->DBGrid1->visualRect(f->DBGrid1->model()->index(f->DBGrid1->currentIndex().row(), accountCol));
    QTest::mouseClick(f->DBGrid1->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    EXPECT_TRUE(Shown.isEmpty());
    EXPECT_EQ(Selected(), QStringLiteral("GLACCOUNT"));
    EXPECT_EQ(Account(), QStringLiteral("6201"));
    if (QWidget* m = QApplication::activeModalWidget())
        m->close();
    QApplication::processEvents();
    Shown.clear();
    SetSearchFormShowHook([this](TNvSearchForm* sf) { Shown << sf->objectName(); });
    TabTo("DEBIT");
    EXPECT_TRUE(ClerkKeyboard().Key(Qt::Key_Down).Text("1101").Key(Qt::Key_Tab).Type(3000));
    EXPECT_EQ(Shown, QStringList{QStringLiteral("frmGLAccountSearch")});
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(Account(), QStringLiteral("1101"));
    EXPECT_EQ(Selected(), QStringLiteral("DEBIT"));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// An amount typed with letters among its digits ("25OO000", O for 0) is never taken as another
// amount: Tab refuses it with a message and the cell keeps the text as typed, Ctrl+S saves
// nothing; the amount typed again as meant is saved.
TEST_F(ClerkAutoSearchTest, AnAmountTypedWithLettersIsRefusedAndNeverSavedAsAnotherAmount)
{
    TfrmJV* f = Open();
    ASSERT_TRUE(ClerkKeyboard().Text("6201").Key(Qt::Key_Tab).Type(3000));
    ASSERT_EQ(Selected(), QStringLiteral("DEBIT"));
    const QString before = f->Module()->tblJVDet.FieldByName(QStringLiteral("DEBIT"))->AsString();
    ASSERT_TRUE(ClerkKeyboard().Text("25OO000").Type(3000));
    EXPECT_EQ(Cell(), QStringLiteral("25OO000"));
    Key(Qt::Key_Tab);
    EXPECT_EQ(Errors.size(), 1) << Errors.join(u'|').toStdString();
    EXPECT_EQ(f->Module()->tblJVDet.FieldByName(QStringLiteral("DEBIT"))->AsString(), before);
    EXPECT_EQ(Selected(), QStringLiteral("DEBIT"));
    EXPECT_EQ(Cell(), QStringLiteral("25OO000"));
    Errors.clear();
    Key(Qt::Key_S, Qt::ControlModifier);
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    EXPECT_FALSE(FormGone());
    EXPECT_FALSE(Errors.isEmpty());
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from JVDET")), QStringList{QStringLiteral("0")});
    // the refused amount stays in its cell, as typed, with the keyboard there to correct it
    EXPECT_TRUE(InGrid()) << Where().toStdString();
    EXPECT_EQ(Cell(), QStringLiteral("25OO000"));
    Errors.clear();
    ASSERT_FALSE(FormGone());
    ASSERT_EQ(Selected(), QStringLiteral("DEBIT"));
    if (!f->DBGrid1->EditorMode())
        Key(Qt::Key_F2);
    Key(Qt::Key_A, Qt::ControlModifier);
    ASSERT_TRUE(ClerkKeyboard().Text("2500000").Key(Qt::Key_Down).Text("1101").Key(Qt::Key_Tab).Type(3000));
    EXPECT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(3000));
    EXPECT_TRUE(WaitFor([&] { return FormGone(); }, 5000)) << Errors.join(u'|').toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select SEQ, GLACCOUNT, GLAMOUNT from JVDET order by SEQ")),
              (QStringList{QStringLiteral("0:6201:2500000"), QStringLiteral("1:1101:-2500000")}));
}

// The same with the refusal shown in a message box the clerk answers with OK: the keyboard is
// back in the cell, with the text as typed, and the amount corrected there is saved.
TEST_F(ClerkAutoSearchTest, AnAmountRefusedInAMessageBoxIsCorrectedInItsCellAndSaved)
{
    ScriptedDialogs dialogs;
    dialogs.SetShowWindow(true);
    dialogs.Answer(mrOk);
    CollectErrors(true);
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(ClerkKeyboard().Text("6201").Key(Qt::Key_Tab).Type(3000));
    ASSERT_EQ(Selected(), QStringLiteral("DEBIT"));
    ASSERT_TRUE(ClerkKeyboard().Text("25OO000").Key(Qt::Key_Tab).Type(3000));
    EXPECT_EQ(Errors.size(), 1) << Errors.join(u'|').toStdString();
    EXPECT_EQ(dialogs.Remaining(), 0);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(InGrid()) << Where().toStdString();
    EXPECT_EQ(Selected(), QStringLiteral("DEBIT"));
    EXPECT_EQ(Cell(), QStringLiteral("25OO000"));
    Errors.clear();
    Key(Qt::Key_A, Qt::ControlModifier);
    ASSERT_TRUE(ClerkKeyboard().Text("2500000").Key(Qt::Key_Down).Text("1101").Key(Qt::Key_Tab).Type(3000));
    EXPECT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(3000));
    EXPECT_TRUE(WaitFor([&] { return FormGone(); }, 5000)) << Errors.join(u'|').toStdString();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select SEQ, GLACCOUNT, GLAMOUNT from JVDET order by SEQ")),
              (QStringList{QStringLiteral("0:6201:2500000"), QStringLiteral("1:1101:-2500000")}));
}

// A clerk types a whole voucher with the search popping up on the accounts: the account, Tab,
// the amount, Tab or Down, the next line's account (and its amount), Ctrl+S. Every digit typed
// reaches the stored amounts and no search opens while the voucher is saved.
TEST_F(ClerkAutoSearchTest, AVoucherTypedLineByLineKeepsEveryDigitOfItsAmountsAndSavesWithoutASearch)
{
    struct Case {
        const char* name;
        bool tabOutOfAmount;   // Tab before Down (the new line's editor closed) or Down at once
        bool typeCredit;       // the second line's credit typed over the balance it was given
    };
    const Case cases[] = {
        {"Tab, Down, credit typed", true, true},
        {"Tab, Down, balance taken", true, false},
        {"Down at once, balance taken", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TfrmJV* f = Open();
        Shown.clear();
        ClerkKeyboard first;
        first.Text("6201").Key(Qt::Key_Tab).Text("500");
        if (c.tabOutOfAmount)
            first.Key(Qt::Key_Tab);
        first.Key(Qt::Key_Down);
        ASSERT_TRUE(first.Type(3000));
        EXPECT_EQ(Shown, QStringList{QStringLiteral("frmGLAccountSearch")});
        ASSERT_EQ(Selected(), QStringLiteral("GLACCOUNT"));
        // The second line's account goes into the search its first digit brings up (the new
        // line's cell open or not); without Tab, Ctrl+S is pressed in that search.
        Shown.clear();
        ClerkKeyboard second;
        second.Text("1101");
        if (c.tabOutOfAmount)
            second.Key(Qt::Key_Tab);
        if (c.typeCredit)
            second.Key(Qt::Key_Tab).Text("500").Key(Qt::Key_Tab);
        if (!c.tabOutOfAmount)
            second.Key(Qt::Key_S, Qt::ControlModifier);
        ASSERT_TRUE(second.Type(3000));
        EXPECT_EQ(Shown, QStringList{QStringLiteral("frmGLAccountSearch")});
        Shown.clear();
        if (c.tabOutOfAmount)
            EXPECT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(3000));
        EXPECT_TRUE(WaitFor([&] { return FormGone(); }, 5000)) << Errors.join(u'|').toStdString();
        EXPECT_TRUE(Shown.isEmpty()) << Shown.join(u' ').toStdString();
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
        EXPECT_EQ(Rows(QStringLiteral("select SEQ, GLACCOUNT, GLAMOUNT from JVDET where JVID = (select max(JVID) from JV) order by SEQ")),
                  (QStringList{QStringLiteral("0:6201:500"), QStringLiteral("1:1101:-500")}));
        if (QWidget* m = QApplication::activeModalWidget())
            m->close();
        Errors.clear();
        if (!FormGone())
            delete f;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The department, project and subsidiary numbers typed into the searches their first
// characters bring up are taken whole by Tab: each search comes up once, the number stays in
// the line, Tab moves the caret on to the next column of the line (never out of the lines), and
// the voucher saves with them.
TEST_F(ClerkAutoSearchTest, ANumberTypedIntoTheSubsidiaryDepartmentOrProjectSearchIsTakenWhole)
{
    for (const char* sql :
         {"insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME, SUSPENDED, ISROOT) values (1, 'ADM', 'Administration', 0, 0)",
          "insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, TYPEOFPROJECT, SUSPENDED, FINISHED, ISROOT) "
          "values (1, 'P-100', 'Bridge', 0, 0, 0, 0)",
          "insert into PERSONDATA (ID, PERSONNO, NAME, PERSONTYPE, CURRENCYID, SUSPENDED) values (1, 'C-01', 'Ani', 0, 1, 0)"})
        Exec(QString::fromLatin1(sql));
    TfrmJV* f = Open();
    ASSERT_TRUE(ClerkKeyboard().Text("1201").Key(Qt::Key_Tab).Text("500").Key(Qt::Key_Tab).Type(3000));
    TabTo("DEPTNO");
    struct Step {
        const char* typed;
        const char* search;  // the search it brings up
        const char* field;   // the line's field that takes it
        const char* next;    // the column the caret is at afterwards
    };
    const Step steps[] = {
        {"ADM", "frmDepartment", "DEPTNO", "PROJECTNO"},
        {"P-100", "frmProjectSearch", "PROJECTNO", "PERSONNO"},
        {"C-01", "frmSearchPerson", "PERSONNO", "DESCRIPTION"},
    };
    auto& d = f->Module()->tblJVDet;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.typed);
        Shown.clear();
        EXPECT_TRUE(ClerkKeyboard().Text(QString::fromLatin1(s.typed)).Key(Qt::Key_Tab).Type(3000));
        EXPECT_EQ(Shown, QStringList{QString::fromLatin1(s.search)});
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        if (QWidget* m = QApplication::activeModalWidget()) {
            m->close();
            QApplication::processEvents();
        }
        EXPECT_TRUE(InGrid()) << Where().toStdString();
        EXPECT_EQ(d.FieldByName(QString::fromLatin1(s.field))->AsString(), QString::fromLatin1(s.typed));
        EXPECT_EQ(Selected(), QString::fromLatin1(s.next));
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    }
    EXPECT_EQ(d.FieldByName(QStringLiteral("DEPTNO"))->AsString(), QStringLiteral("ADM"));
    EXPECT_EQ(d.FieldByName(QStringLiteral("PROJECTNO"))->AsString(), QStringLiteral("P-100"));
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Down).Text("1101").Key(Qt::Key_Tab).Type(3000));
    Shown.clear();
    EXPECT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(3000));
    EXPECT_TRUE(WaitFor([&] { return FormGone(); }, 5000)) << Errors.join(u'|').toStdString();
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join(u' ').toStdString();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select SEQ, GLACCOUNT, GLAMOUNT from JVDET order by SEQ")),
              (QStringList{QStringLiteral("0:1201:500"), QStringLiteral("1:1101:-500")}));
    EXPECT_EQ(Rows(QStringLiteral("select d.DEPTID, d.PROJECTID, d.SUBSIDIARY from JVDET d where d.SEQ = 0")),
              QStringList{QStringLiteral("1:1:1")});
}

// The account of a line started with Down (its cell open or closed) goes into the search its
// first digit brings up: Tab goes on to the amount past the account name (which takes no
// typing), Shift+Tab back to the account, and the voucher saves as typed.
TEST_F(ClerkAutoSearchTest, TabFromTheAccountOfANewLinePassesOverTheAccountName)
{
    struct Case {
        const char* name;
        bool tabOutOfAmount;  // Tab before Down (the new line's cell closed) or Down from the amount's editor
        const char* search;   // the search the new line's account brings up, if any
    };
    const Case cases[] = {
        {"Down from the amount's editor", false, "frmGLAccountSearch"},
        {"Tab, then Down", true, "frmGLAccountSearch"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TfrmJV* f = Open();
        ClerkKeyboard first;
        first.Text("6201").Key(Qt::Key_Tab).Text("750");
        if (c.tabOutOfAmount)
            first.Key(Qt::Key_Tab);
        ASSERT_TRUE(first.Key(Qt::Key_Down).Type(3000));
        ASSERT_EQ(Selected(), QStringLiteral("GLACCOUNT"));
        Shown.clear();
        ASSERT_TRUE(ClerkKeyboard().Text("1101").Key(Qt::Key_Tab).Type(3000));
        EXPECT_EQ(Shown, c.search ? QStringList{QString::fromLatin1(c.search)} : QStringList());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_TRUE(InGrid()) << Where().toStdString();
        EXPECT_EQ(Account(), QStringLiteral("1101"));
        EXPECT_EQ(Selected(), QStringLiteral("DEBIT"));
        Key(Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(Selected(), QStringLiteral("GLACCOUNT"));
        Key(Qt::Key_Tab);
        EXPECT_EQ(Selected(), QStringLiteral("DEBIT"));
        EXPECT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(3000));
        EXPECT_TRUE(WaitFor([&] { return FormGone(); }, 5000)) << Errors.join(u'|').toStdString();
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
        EXPECT_EQ(Rows(QStringLiteral("select SEQ, GLACCOUNT, GLAMOUNT from JVDET where JVID = (select max(JVID) from JV) order by SEQ")),
                  (QStringList{QStringLiteral("0:6201:750"), QStringLiteral("1:1101:-750")}));
        Errors.clear();
        if (!FormGone())
            delete f;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The last line's account taken from the search with Tab (the line not yet posted), the voucher
// is saved by the Save & Close button and by Yes to the question closing the window asks: each
// saves once, and no search comes up on the way.
TEST_F(ClerkAutoSearchTest, SaveAndCloseAndYesOnCloseSaveTheLastLineWithoutASearch)
{
    enum class Way { SaveCloseButton, YesOnClose };
    const std::pair<const char*, Way> ways[] = {{"Save & Close", Way::SaveCloseButton}, {"Yes on close", Way::YesOnClose}};
    for (const auto& [name, way] : ways) {
        SCOPED_TRACE(name);
        Exec(QStringLiteral("delete from JVDET"));
        Exec(QStringLiteral("delete from JV"));
        TfrmJV* f = Open();
        ASSERT_TRUE(ClerkKeyboard().Text("6201").Key(Qt::Key_Tab).Text("320").Key(Qt::Key_Down).Text("1101").Key(Qt::Key_Tab).Type(3000));
        ASSERT_EQ(Account(), QStringLiteral("1101"));
        ASSERT_EQ(f->Module()->tblJVDet.State(), TDataSetState::dsInsert);
        Shown.clear();
        ScriptedDialogs dialogs;
        if (way == Way::SaveCloseButton) {
            QTest::mouseClick(f->btnSaveClose, Qt::LeftButton);
        } else {
            dialogs.Answer(mrYes);
            f->close();
        }
        EXPECT_TRUE(WaitFor([&] { return FormGone(); }, 5000)) << Errors.join(u'|').toStdString();
        EXPECT_EQ(dialogs.Remaining(), 0);
        EXPECT_TRUE(Shown.isEmpty()) << Shown.join(u' ').toStdString();
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
        EXPECT_EQ(Rows(QStringLiteral("select SEQ, GLACCOUNT, GLAMOUNT from JVDET order by SEQ")),
                  (QStringList{QStringLiteral("0:6201:320"), QStringLiteral("1:1101:-320")}));
        Errors.clear();
        if (QWidget* m = QApplication::activeModalWidget())
            m->close();
        if (!FormGone())
            delete f;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A clerk's whole voucher on a small screen and a large one, keys one by one: the account's
// search left with Esc and the number typed on in its cell, a click into a cell of the first
// line to change its amount, the save refused in a message box while the lines disagree, the
// other line's amount corrected by a click into it, Ctrl+S with its editor still open.
TEST_F(ClerkAutoSearchTest, AVoucherCorrectedByClicksAndSavedAfterARefusalHoldsWhatWasTyped)
{
    for (const QSize size : {QSize(1600, 1000), QSize(1024, 768)}) {
        SCOPED_TRACE(size.width());
        Exec(QStringLiteral("delete from JVDET"));
        Exec(QStringLiteral("delete from JV"));
        ScriptedDialogs dialogs;
        dialogs.SetShowWindow(true);
        CollectErrors(true);
        TfrmJV* f = Open();
        f->resize(size);
        QCoreApplication::processEvents();
        Shown.clear();
        ASSERT_TRUE(ClerkKeyboard().Text("6201").Key(Qt::Key_Tab).Text("90").Key(Qt::Key_Tab).Key(Qt::Key_Down).Type(3000));
        ASSERT_EQ(Selected(), QStringLiteral("GLACCOUNT"));
        // the second line's first digit brings up the search; left with Esc, the digit stays in
        // the cell and the rest is typed on there
        Shown.clear();
        ASSERT_TRUE(ClerkKeyboard().Text("1").Key(Qt::Key_Escape).Type(3000));
        EXPECT_EQ(Shown, QStringList{QStringLiteral("frmGLAccountSearch")});
        EXPECT_EQ(Cell(), QStringLiteral("1"));
        ASSERT_TRUE(ClerkKeyboard().Text("101").Key(Qt::Key_Tab).Type(3000));
        EXPECT_EQ(Shown, QStringList{QStringLiteral("frmGLAccountSearch")});
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(Account(), QStringLiteral("1101"));
        EXPECT_EQ(Selected(), QStringLiteral("DEBIT"));
        const auto column = [&](const char* field) {
            TDBGridColumns& columns = f->DBGrid1->Columns();
            for (int i = 0; i < columns.Count(); ++i) {
                TColumn* c = columns.Items(i);
                if (c->Field() && c->Field()->FieldName() == QLatin1String(field))
                    return i;
            }
            return -1;
        };
        const auto click = [&](int row, const char* field) {
            const int col = column(field);
            ASSERT_GE(col, 0) << field;
            const QRect cell = f->DBGrid1->visualRect(f->DBGrid1->model()->index(row, col));
            ASSERT_TRUE(cell.isValid()) << field;
            QTest::mouseClick(f->DBGrid1->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
            for (int i = 0; i < 3; ++i)
                QCoreApplication::processEvents();
        };
        // the first line's amount changed: a click into it, the new amount, Enter
        click(0, "DEBIT");
        ASSERT_EQ(Selected(), QStringLiteral("DEBIT"));
        ASSERT_TRUE(ClerkKeyboard().Text("95").Key(Qt::Key_Return).Type(3000));
        EXPECT_TRUE(Shown.size() <= 1) << Shown.join(u' ').toStdString();
        // the lines disagree: the save is refused in a message box and nothing is stored
        Errors.clear();
        dialogs.Answer(mrOk);
        ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(3000));
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_FALSE(FormGone());
        EXPECT_EQ(Count(QStringLiteral("select count(*) from JVDET")), 0);
        EXPECT_FALSE(Errors.isEmpty());
        Errors.clear();
        // the second line's credit corrected by a click into it, saved with its editor open
        click(1, "CREDIT");
        ASSERT_EQ(Selected(), QStringLiteral("CREDIT"));
        ASSERT_TRUE(ClerkKeyboard().Text("95").Type(3000));
        EXPECT_EQ(Cell(), QStringLiteral("95"));
        ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(3000));
        EXPECT_TRUE(WaitFor([&] { return FormGone(); }, 5000)) << Errors.join(u'|').toStdString();
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(Rows(QStringLiteral("select SEQ, GLACCOUNT, GLAMOUNT from JVDET order by SEQ")),
                  (QStringList{QStringLiteral("0:6201:95"), QStringLiteral("1:1101:-95")}));
        if (QWidget* m = QApplication::activeModalWidget())
            m->close();
        Errors.clear();
        if (!FormGone())
            delete f;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The digits typed narrow the pop-up search (accounts whose number holds them, by name); the
// clerk walks down it with the arrow key and Enter takes the row walked to, not the first one.
TEST_F(ClerkAutoSearchTest, EnterTakesTheRowWalkedToInThePopUpSearch)
{
    const struct {
        const char* typed;
        int downs;
        const char* account;
    } cases[] = {
        {"150", 0, "1502"},
        {"150", 1, "1501"},
        {"1", 4, "6201"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " down " + std::to_string(c.downs));
        TfrmJV* f = Open();
        Shown.clear();
        ClerkKeyboard keys;
        keys.Text(QString::fromLatin1(c.typed));
        for (int i = 0; i < c.downs; ++i)
            keys.Key(Qt::Key_Down);
        keys.Key(Qt::Key_Return);
        EXPECT_TRUE(keys.Type(3000));
        QCoreApplication::processEvents();
        EXPECT_EQ(Shown, QStringList{QStringLiteral("frmGLAccountSearch")});
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(Account(), QString::fromLatin1(c.account));
        Errors.clear();
        delete f;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
