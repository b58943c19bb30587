/*
 * Drives the edit-number guard with real Qt events and with direct handler calls, and checks both
 * the text left in the control and the messages raised. The tests register a line edit or a table
 * grid with a restriction object, switch the right through SetCanEditNumber, and then type, paste,
 * drop or open a cell editor. When input arrives as an event, a refusal shows up as an entry in
 * the fixture's Messages; when HandleKeyDown or HandleKeyPress is called directly, it is an
 * exception and a zeroed key. Messages gathers across steps, so it is cleared before an action
 * whose messages are counted.
 */
#include "EditorsFixture.h"

#include "core/ProjectResourceString.h"
#include "rtl/SysUtils.h"
#include "ui/NvEditNoRestriction.h"

#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QInputMethodEvent>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>
#include <functional>
#include <optional>

using namespace editorstest;

namespace {

// Sends the drag-enter before the drop, as a real drag would, at a point just inside the left edge
// and halfway down. sendEvent delivers synchronously, so the mime data may live on the stack.
void NoRestrictionDrop(QLineEdit* edit, const QString& text)
{
    QMimeData mime;
    mime.setText(text);
    const QPointF at(2, edit->height() / 2);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit, &enter);
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit, &drop);
}

// Commits text the way an input method does, without any key event, so a guard that watched keys
// alone would not see it.
void NoRestrictionCommit(QLineEdit* edit, const QString& text)
{
    QInputMethodEvent e;
    e.setCommitString(text);
    QApplication::sendEvent(edit, &e);
}

} // namespace

TEST_F(EditorsTest, NumberEditRefusesChangesUnlessTheCompanyAllowsThem)
{
    struct Case {
        const char* name;
        std::function<void(QLineEdit*)> act;
        // The text when forbidden is always the original; when allowed, the expected one
        // (none: not observable offscreen).
        std::optional<QString> allowedText;
        // True expects the original text and exactly one message. False expects allowedText in the
        // forbidden pass too, so such a case must supply allowedText because it is dereferenced
        // there: a space gives "SI-0001 " in both passes.
        bool refusedWhenForbidden;
    };
    const QString start = QStringLiteral("SI-0001");
    // Ctrl+V expects "SI-0001" plus the clipboard's "99". Insert alone changes no text even when
    // allowed, so its refusal is visible just through the message.
    const Case cases[] = {
        {"letter", [](QLineEdit* e) { KeyClick(e, Qt::Key_A); }, QStringLiteral("SI-0001a"), true},
        {"digit", [](QLineEdit* e) { KeyClicks(e, QStringLiteral("7")); }, QStringLiteral("SI-00017"), true},
        {"space", [](QLineEdit* e) { KeyClick(e, Qt::Key_Space); }, QStringLiteral("SI-0001 "), false},
        {"comma", [](QLineEdit* e) { KeyClicks(e, QStringLiteral(",")); }, QStringLiteral("SI-0001,"), false},
        {"backspace", [](QLineEdit* e) { KeyClick(e, Qt::Key_Backspace); }, QStringLiteral("SI-000"), true},
        {"delete", [](QLineEdit* e) { e->setCursorPosition(0); KeyClick(e, Qt::Key_Delete); }, QStringLiteral("I-0001"), true},
        {"insert", [](QLineEdit* e) { KeyClick(e, Qt::Key_Insert); }, QStringLiteral("SI-0001"), true},
        {"ctrl+v", [](QLineEdit* e) { KeyClick(e, Qt::Key_V, Qt::ControlModifier); }, QStringLiteral("SI-000199"), true},
        {"shift+insert", [](QLineEdit* e) { KeyClick(e, Qt::Key_Insert, Qt::ShiftModifier); }, std::nullopt, true},
        {"ctrl+x", [](QLineEdit* e) { e->selectAll(); KeyClick(e, Qt::Key_X, Qt::ControlModifier); }, QString(), true},
        {"ctrl+z", [](QLineEdit* e) { KeyClick(e, Qt::Key_Z, Qt::ControlModifier); }, std::nullopt, true},
        {"drop", [](QLineEdit* e) { NoRestrictionDrop(e, QStringLiteral("77")); }, std::nullopt, true},
        {"middle click", [](QLineEdit* e) { MouseClick(e, Qt::MiddleButton); }, std::nullopt, true},
        {"input method", [](QLineEdit* e) { NoRestrictionCommit(e, QStringLiteral("Z")); }, QStringLiteral("SI-0001Z"), true},
        {"arrow", [](QLineEdit* e) { KeyClick(e, Qt::Key_Left); }, QStringLiteral("SI-0001"), false},
    };
    auto* number = new QLineEdit(Window.get());
    number->setObjectName(QStringLiteral("editInvoiceNo"));
    auto* memo = new QLineEdit(Window.get());
    memo->setObjectName(QStringLiteral("editMemo"));
    ShowWindow();
    TNvEditNoRestriction restriction;
    restriction.RegisterControl(number);
    EXPECT_TRUE(restriction.IsRestricted(number));
    EXPECT_FALSE(restriction.IsRestricted(memo));

    // The control stays registered while the right changes between the passes, so the right has to
    // be looked up when the input arrives, not when the control is registered.
    for (const bool allowed : {false, true}) {
        SetCanEditNumber(allowed);
        for (const Case& c : cases) {
            SCOPED_TRACE(QStringLiteral("%1, %2").arg(QString::fromLatin1(c.name), allowed ? "allowed" : "forbidden").toStdString());
            // Refilled for each case because an allowed Ctrl+X replaces the clipboard with the
            // number, and the paste case must not depend on the order of the table.
            QGuiApplication::clipboard()->setText(QStringLiteral("99"));
            // setText leaves the cursor at the end and clears the undo history, so typed
            // characters are appended and no case can undo the one before it. Setting the text
            // from code is accepted even while typing is forbidden.
            number->setText(start);
            number->setFocus();
            Messages.clear();
            c.act(number);
            // Delivers what the action has queued, so that a late change or message falls under
            // this case and not the next.
            QApplication::processEvents();
            if (!allowed) {
                EXPECT_EQ(number->text(), c.refusedWhenForbidden ? start : *c.allowedText);
                EXPECT_EQ(Messages.size(), c.refusedWhenForbidden ? 1 : 0);
                if (!Messages.isEmpty()) {
                    EXPECT_EQ(Messages.at(0), QStringLiteral("Cannot edit Form/invoice Number. Contact your administrator"));
                }
            } else {
                EXPECT_TRUE(Messages.isEmpty());
                if (c.allowedText) {
                    EXPECT_EQ(number->text(), *c.allowedText);
                }
            }
            // A control that is not registered always takes the input.
            memo->setText(start);
            Messages.clear();
            KeyClick(memo, Qt::Key_Backspace);
            EXPECT_EQ(memo->text(), QStringLiteral("SI-000"));
            EXPECT_TRUE(Messages.isEmpty());
        }
    }
}

TEST_F(EditorsTest, NumberEditContextMenuAndRefusedPaste)
{
    auto* number = new QLineEdit(Window.get());
    number->setContextMenuPolicy(Qt::CustomContextMenu);
    int menus = 0;
    // With the custom policy Qt emits this signal when the widget handles a context menu event, so
    // a count of 0 means the event was stopped before that.
    QObject::connect(number, &QWidget::customContextMenuRequested, number, [&menus] { ++menus; });
    ShowWindow();
    TNvEditNoRestriction restriction;
    restriction.RegisterControl(number);

    for (const bool allowed : {false, true}) {
        SetCanEditNumber(allowed);
        menus = 0;
        QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(3, 3), number->mapToGlobal(QPoint(3, 3)));
        QApplication::sendEvent(number, &e);
        EXPECT_EQ(menus, allowed ? 1 : 0);
    }

    // The form's preview refuses Ctrl+V: a change the paste still makes is undone at once,
    // and a later change of the number stays.
    SetCanEditNumber(false);
    number->setText(QStringLiteral("PO-12"));
    KeyClick(number, Qt::Key_End);  // the key-down remembers the text
    int key = Qt::Key_V;
    // The key goes in by reference: the refusal throws and also sets it to 0, so a caller that
    // catches the exception has no key left to act on.
    EXPECT_THROW(restriction.HandleKeyDown(key, Qt::ControlModifier, number), Exception);
    EXPECT_EQ(key, 0);
    number->insert(QStringLiteral("pasted"));
    EXPECT_EQ(number->text(), QStringLiteral("PO-12"));
    // Separates the two changes: the insert before it is reverted at once, while the setText after
    // it has to last.
    QApplication::processEvents();
    number->setText(QStringLiteral("PO-13"));
    EXPECT_EQ(number->text(), QStringLiteral("PO-13"));
}

TEST_F(EditorsTest, KeyRulesByCode)
{
    auto* number = new QLineEdit(Window.get());
    TNvEditNoRestriction restriction;
    restriction.RegisterControl(number);
    SetCanEditNumber(false);
    struct Case {
        char16_t code;
        bool refused;
    };
    // The codes sit on the edges of the rule: 32 passes and 33 is refused, 44 passes between the
    // refused 43 and 45, and 126 is refused while 127 passes.
    const Case chars[] = {{8, true}, {9, false}, {32, false}, {33, true}, {43, true}, {44, false}, {45, true},
                          {u'0', true}, {u'z', true}, {126, true}, {127, false}, {0xE9, false}};
    for (const Case& c : chars) {
        SCOPED_TRACE(int(c.code));
        QChar ch(c.code);
        if (c.refused) {
            EXPECT_THROW(restriction.HandleKeyPress(ch, number), Exception);
            EXPECT_TRUE(ch.isNull());
        } else {
            EXPECT_NO_THROW(restriction.HandleKeyPress(ch, number));
            EXPECT_EQ(ch, QChar(c.code));
        }
    }
    struct KeyCase {
        int key;
        Qt::KeyboardModifiers shift;
        bool refused;
    };
    // A plain V passes as a key-down because characters are judged in HandleKeyPress. Ctrl+C
    // passes since copying leaves the number unchanged.
    const KeyCase keys[] = {{Qt::Key_Insert, Qt::NoModifier, true}, {Qt::Key_Delete, Qt::NoModifier, true},
                            {Qt::Key_V, Qt::ControlModifier, true}, {Qt::Key_F7, Qt::ControlModifier, true},
                            {Qt::Key_V, Qt::NoModifier, false}, {Qt::Key_C, Qt::ControlModifier, false},
                            {Qt::Key_Home, Qt::NoModifier, false}};
    for (const KeyCase& k : keys) {
        SCOPED_TRACE(k.key);
        // Works on a copy because a refusal overwrites the key with 0.
        int key = k.key;
        if (k.refused) {
            EXPECT_THROW(restriction.HandleKeyDown(key, k.shift, number), Exception);
            EXPECT_EQ(key, 0);
        } else {
            EXPECT_NO_THROW(restriction.HandleKeyDown(key, k.shift, number));
        }
    }
    // Allowed: nothing is refused.
    SetCanEditNumber(true);
    int del = Qt::Key_Delete;
    QChar letter(u'A');
    EXPECT_NO_THROW(restriction.HandleKeyDown(del, Qt::NoModifier, number));
    EXPECT_NO_THROW(restriction.HandleKeyPress(letter, number));
    // No preferences loaded at all counts as not allowed.
    FreePreferenceData();
    EXPECT_THROW(TNvEditNoRestriction::CheckEditRight(), Exception);
}

TEST_F(EditorsTest, RegistrationRulesAndUnhooking)
{
    TNvEditNoRestriction restriction;
    auto* memo = new QPlainTextEdit(Window.get());
    auto* button = new QPushButton(Window.get());
    auto* edit = new QLineEdit(Window.get());
    // A memo gets past the control-type assertion and is then turned down with a plain Exception.
    // The assertion is caught first so that it cannot be mistaken for that second refusal.
    try {
        restriction.RegisterControl(memo);
        ADD_FAILURE() << "a memo was registered";
    } catch (const EAssertionFailed&) {
        ADD_FAILURE() << "a memo is an edit-type control";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("EditNoRestriction - Create: Component not found"));
    }
    EXPECT_THROW(restriction.RegisterControl(button), EAssertionFailed);
    // Asking for the index of an unregistered control raises an assertion instead of returning -1.
    EXPECT_THROW(restriction.IndexOfControl(edit), EAssertionFailed);
    // The failed registrations above must leave no entry behind.
    EXPECT_EQ(restriction.Count(), 0);

    TNvDrawGridRestriction gridRestriction;
    try {
        gridRestriction.RegisterControl(edit);
        ADD_FAILURE() << "an edit was registered as a grid";
    } catch (const EAssertionFailed& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Komponen harus TDrawGrid - Restrict Draw Grid"));
    }

    // Freed restriction: the control takes every key again.
    SetCanEditNumber(false);
    ShowWindow();
    {
        // Ends with the block while the edit, owned by the window, lives on, so its destructor has
        // to detach from a control that is still in use.
        TNvEditNoRestriction scoped;
        scoped.RegisterControl(edit);
        EXPECT_EQ(scoped.IndexOfControl(edit), 0);
        edit->setText(QStringLiteral("X1"));
        KeyClick(edit, Qt::Key_Backspace);
        EXPECT_EQ(edit->text(), QStringLiteral("X1"));
    }
    Messages.clear();
    KeyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), QStringLiteral("X"));
    EXPECT_TRUE(Messages.isEmpty());
}

TEST_F(EditorsTest, DrawGridProtectsOnlyItsListedColumns)
{
    SetCanEditNumber(false);
    ShowWindow();
    struct Case {
        int column;
        bool refused;
    };
    for (const Case c : {Case{0, true}, Case{1, false}, Case{2, false}}) {
        SCOPED_TRACE(c.column);
        // Declared before the restriction, so it is destroyed after it and the restriction can
        // still reach the grid when it goes.
        QTableWidget grid(2, 3, Window.get());
        grid.setObjectName(QStringLiteral("grdOpening"));
        // Each text is the row followed by the column, so cell (1,0) holds "10". The grid takes
        // ownership of the items.
        for (int r = 0; r < 2; ++r)
            for (int col = 0; col < 3; ++col)
                grid.setItem(r, col, new QTableWidgetItem(QStringLiteral("%1%2").arg(r).arg(col)));
        grid.show();
        TNvDrawGridRestriction restriction;
        restriction.RegisterControl(&grid);
        restriction.AddColumn(0);
        EXPECT_EQ(restriction.Columns(), QStringList{QStringLiteral("0")});
        // Must come before the checks, since the answer for the grid itself follows its current
        // column: 0 is restricted, 1 and 2 are not.
        grid.setCurrentCell(1, c.column);
        Focus(&grid);
        Messages.clear();
        EXPECT_EQ(restriction.IsRestricted(&grid), c.refused);
        // Typing on a cell opens its editor with the character: refused in a listed column.
        KeyClicks(&grid, QStringLiteral("9"));
        QApplication::processEvents();
        EXPECT_EQ(Messages.size(), c.refused ? 1 : 0);
        // Item views create their cell editors as children of the viewport, so the search starts
        // there.
        auto* editor = grid.viewport()->findChild<QLineEdit*>();
        if (c.refused) {
            EXPECT_TRUE(!editor || !editor->isVisible());
            // An editor opened on a listed column refuses typing in it.
            grid.editItem(grid.item(1, c.column));
            editor = grid.viewport()->findChild<QLineEdit*>();
            // Opening the editor from code is not refused; the protection applies to the typing,
            // and the "10" of the cell survives the X.
            ASSERT_TRUE(editor);
            EXPECT_TRUE(restriction.IsRestricted(editor));
            Messages.clear();
            KeyClicks(editor, QStringLiteral("X"));
            EXPECT_EQ(Messages.size(), 1);
            EXPECT_EQ(editor->text(), QStringLiteral("10"));
        } else {
            ASSERT_TRUE(editor && editor->isVisible());
            // The typed character replaces the cell's old text, so column 1 shows "9" and not
            // "119".
            EXPECT_EQ(editor->text(), QStringLiteral("9"));
            // The editor belongs to the grid: its column decides.
            EXPECT_FALSE(restriction.IsRestricted(editor));
        }
    }
}
