// The voucher window's own keys as a clerk's keyboard sends them: Ctrl+S saves when it is
// pressed, once however long it is held and whichever key comes up first; Tab and Shift+Tab in
// the voucher's description move to the next and previous control instead of typing a tab into it.
#include "ClerkFixture.h"

#include "vcl/Consts.h"
#include "vcl/DBCtrls.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>

using namespace jvtest;
using namespace testsupport;

class VoucherKeysTest : public ClerkFixture {
protected:
    // A balanced two-line voucher, typed with the search popping up as it does by default.
    void TypeLines()
    {
        Type(QStringLiteral("6201"));
        TabTo("DEBIT");
        Type(QStringLiteral("150000"));
        Key(Qt::Key_Down);
        SelectGridColumnByField(Form->DBGrid1, QStringLiteral("GLACCOUNT"));
        Type(QStringLiteral("1101"));
    }
    // One key event as the keyboard sends it, into the control with the focus.
    static void Send(QEvent::Type type, int key, Qt::KeyboardModifiers mods, bool autoRepeat)
    {
        QWidget* target = QApplication::focusWidget();
        ASSERT_TRUE(target);
        const QString text = mods == Qt::ControlModifier && key == Qt::Key_S ? QString(QChar(19)) : QString();
        QKeyEvent event(type, key, mods, text, autoRepeat);
        QApplication::sendEvent(target, &event);
        QCoreApplication::processEvents();
    }
};

// Ctrl+S acts on its press: once, with nothing more when the held key repeats or when the keys
// come up (S first, or Ctrl first), and never on a release alone.
TEST_F(VoucherKeysTest, CtrlSSavesOnItsPressOnceHoweverTheKeysComeUp)
{
    struct Event {
        QEvent::Type type;
        Qt::KeyboardModifiers mods;
        bool autoRepeat;
    };
    struct Case {
        const char* name;
        std::vector<Event> events;
        int saved;  // vouchers stored by the events
    };
    const Case cases[] = {
        {"the press alone", {{QEvent::KeyPress, Qt::ControlModifier, false}}, 1},
        {"press, held (repeats), S up then Ctrl up",
         {{QEvent::KeyPress, Qt::ControlModifier, false},
          {QEvent::KeyRelease, Qt::ControlModifier, true},
          {QEvent::KeyPress, Qt::ControlModifier, true},
          {QEvent::KeyRelease, Qt::ControlModifier, false}},
         1},
        {"press, Ctrl up first, then S up",
         {{QEvent::KeyPress, Qt::ControlModifier, false}, {QEvent::KeyRelease, Qt::NoModifier, false}},
         1},
        {"a repeat of a key held since before the window had it", {{QEvent::KeyPress, Qt::ControlModifier, true}}, 0},
        {"a release alone", {{QEvent::KeyRelease, Qt::ControlModifier, false}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open();
        TypeLines();
        ASSERT_FALSE(FormGone());
        const int before = Count(QStringLiteral("select count(*) from JV"));
        for (const Event& e : c.events) {
            if (FormGone())
                break;
            Send(e.type, Qt::Key_S, e.mods, e.autoRepeat);
        }
        EXPECT_EQ(Count(QStringLiteral("select count(*) from JV")) - before, c.saved);
        EXPECT_EQ(FormGone(), c.saved == 1);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
        if (QWidget* m = QApplication::activeModalWidget())
            m->close();
        Errors.clear();
        if (!FormGone()) {
            Form->Module()->tblJVDet.Cancel();
            Form->Module()->tblJV.Cancel();
        }
        delete Form.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Tab in the voucher's description moves on to the next control and Shift+Tab to the one
// before it: the description keeps what was typed, without a tab, and is stored so.
TEST_F(VoucherKeysTest, TabAndShiftTabInTheDescriptionMoveToTheNextAndPreviousControl)
{
    TfrmJV* f = Open();
    TDBMemo* memo = f->editTransDescription;
    ASSERT_TRUE(memo->isVisible());
    memo->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(Focus(), memo);
    Type(QStringLiteral("Biaya listrik"));
    Key(Qt::Key_Tab);
    ASSERT_TRUE(Focus());
    EXPECT_NE(Focus(), memo);
    EXPECT_EQ(Focus()->window(), f) << Focus()->objectName().toStdString();
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("Biaya listrik"));
    // Back in the description, Shift+Tab goes to the control before it, again typing nothing.
    memo->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(Focus(), memo);
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(Focus());
    EXPECT_NE(Focus(), memo);
    EXPECT_EQ(Focus()->window(), f) << Focus()->objectName().toStdString();
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("Biaya listrik"));
    f->DBGrid1->setFocus(Qt::TabFocusReason);
    TypeLines();
    Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(FormGone()) << Errors.join(u'|').toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select TRANSDESCRIPTION from JV")), QStringList{QStringLiteral("Biaya listrik")});
}

// Esc in a voucher line takes back the cell first, then the line: a new line that holds what the
// clerk typed goes only when the clerk answers the delete question with OK; Cancel keeps it as
// typed, and a line with nothing typed goes without a question.
TEST_F(VoucherKeysTest, EscOnATypedNewLineAsksBeforeTheLineGoes)
{
    for (const TModalResult answer : {mrCancel, mrOk}) {
        SCOPED_TRACE(answer == mrOk ? "answered OK" : "answered Cancel");
        ScriptedDialogs dialogs;
        dialogs.Answer(answer);
        TfrmJV* f = Open();
        TypeLines();
        TDataSet& lines = f->Module()->tblJVDet;
        ASSERT_EQ(lines.State(), TDataSetState::dsInsert);
        ASSERT_EQ(lines.RecordCount(), 1);
        ASSERT_EQ(lines.FieldByName(QStringLiteral("GLACCOUNT"))->AsString(), QStringLiteral("1101"));
        // The first Esc may only take back the cell; the one that would take the line asks.
        Key(Qt::Key_Escape);
        if (dialogs.Questions().empty())
            Key(Qt::Key_Escape);
        ASSERT_EQ(dialogs.Questions().size(), 1u);
        EXPECT_EQ(dialogs.Questions().front().message, vclconsts::SDeleteRecordQuestion.Text());
        if (answer == mrCancel) {
            EXPECT_EQ(lines.State(), TDataSetState::dsInsert);
            EXPECT_EQ(lines.FieldByName(QStringLiteral("GLACCOUNT"))->AsString(), QStringLiteral("1101"));
            // Saved, the line kept is stored with the other.
            Key(Qt::Key_S, Qt::ControlModifier);
            EXPECT_TRUE(FormGone()) << Errors.join(u'|').toStdString();
            EXPECT_EQ(Count(QStringLiteral("select count(*) from JVDET")), 2);
        } else {
            EXPECT_NE(lines.State(), TDataSetState::dsInsert);
            EXPECT_EQ(lines.RecordCount(), 1);
            // A new line with nothing typed goes at once.
            Key(Qt::Key_Down);
            Key(Qt::Key_Escape);
            Key(Qt::Key_Escape);
            EXPECT_EQ(dialogs.Questions().size(), 1u);
            EXPECT_EQ(lines.RecordCount(), 1);
        }
        if (!FormGone()) {
            f->Module()->tblJVDet.Cancel();
            f->Module()->tblJV.Cancel();
            delete Form.data();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Errors.clear();
    }
}
