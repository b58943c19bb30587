// Every character a clerk types into a cell goes through the grid's key handler (OnKeyPress)
// once: the one that opens the cell's editor and each one typed after it into the open editor.
// A window keeps its column rules there (refused characters, replaced characters, a refusal
// with a message).
#include "GridFixture.h"
#include "rtl/SysUtils.h"

#include <QtGui/QClipboard>
#include <QtGui/QInputMethodEvent>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>

using namespace gridtest;

namespace {

class GridKeyPressTest : public GridTest {
protected:
    void SetUp() override
    {
        GridTest::SetUp();
        QApplication::setActiveWindow(Window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
        // The rules of the columns, as a window gives them.
        Grid->OnKeyPress = [this](TDBGrid* g, QChar& key) {
            ++Calls;
            const QString field = g->SelectedField() ? g->SelectedField()->FieldName() : QString();
            if (field == QLatin1String("CODE"))
                key = key.toUpper();
            else if (field == QLatin1String("QTY") && (key == QLatin1Char('-') || key.toLower() == QLatin1Char('e')))
                key = QChar();
            else if (field == QLatin1String("NAME") && key.isDigit())
                key = QChar();
            else if (field == QLatin1String("NOTE") && key == QLatin1Char('#'))
                throw Exception("No hash in a note");
        };
    }

    // Characters typed one by one into whatever holds the focus (the grid, then its editor).
    static void TypeIntoFocus(const QString& text)
    {
        for (QChar ch : text)
            QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
    }

    int Calls = 0;
};

TEST_F(GridKeyPressTest, EveryCharacterTypedIntoACellKeepsItsColumnRules)
{
    const struct Case {
        const char* field;
        bool openFirst;      // F2 opens the editor before typing (every key goes to the editor)
        const char* typed;
        const char* shown;   // the editor's text afterwards
        int errors;          // messages shown
    } cases[] = {
        {"CODE", false, "ab-1c", "AB-1C", 0},
        {"CODE", true, "xy", "XY", 0},
        {"QTY", false, "1e-5", "15", 0},
        {"QTY", false, "-e2", "2", 0},
        {"QTY", true, "3-E4", "34", 0},
        {"NAME", false, "K1iw2i", "Kiwi", 0},
        {"NAME", true, "9Fig", "Fig", 0},
        {"NOTE", false, "a#b", "ab", 1},
        {"NOTE", false, "free text 12-e", "free text 12-e", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + (c.openFirst ? " (editor open) " : " ") + c.typed);
        Errors.clear();
        Ds.First();
        SelectGridColumnByField(Grid, QString::fromLatin1(c.field));
        Grid->setFocus(Qt::OtherFocusReason);
        if (c.openFirst) {
            QTest::keyClick(Grid, Qt::Key_F2);
            ASSERT_TRUE(Grid->EditorMode());
            Grid->InplaceEditor()->selectAll();
        }
        Calls = 0;
        TypeIntoFocus(QString::fromLatin1(c.typed));
        ASSERT_TRUE(Grid->EditorMode());
        EXPECT_EQ(QApplication::focusWidget(), Grid->InplaceEditor());
        EXPECT_EQ(Grid->InplaceEditor()->text(), QString::fromLatin1(c.shown));
        // once per character, the first one (which opened the editor) included
        EXPECT_EQ(Calls, int(qstrlen(c.typed)));
        EXPECT_EQ(Errors.size(), c.errors) << Errors.join(u'|').toStdString();
        QTest::keyClick(Grid->InplaceEditor(), Qt::Key_Escape);
        if (Grid->EditorMode())
            QTest::keyClick(Grid->InplaceEditor(), Qt::Key_Escape);
        if (Ds.State() != TDataSetState::dsBrowse)
            QTest::keyClick(Grid, Qt::Key_Escape);
        ASSERT_EQ(Ds.State(), TDataSetState::dsBrowse);
    }
}

// A character refused on the grid opens no editor; the next one typed still goes through the
// rules once, and what the column takes is posted with Enter.
TEST_F(GridKeyPressTest, ARefusedFirstCharacterOpensNoEditorAndTheRestIsPosted)
{
    Ds.First();
    SelectGridColumnByField(Grid, QStringLiteral("QTY"));
    Grid->setFocus(Qt::OtherFocusReason);
    TypeIntoFocus(QStringLiteral("-"));
    EXPECT_FALSE(Grid->EditorMode());
    EXPECT_EQ(Calls, 1);
    TypeIntoFocus(QStringLiteral("4-2e"));
    ASSERT_TRUE(Grid->EditorMode());
    EXPECT_EQ(Calls, 5);
    EXPECT_EQ(Grid->InplaceEditor()->text(), QStringLiteral("42"));
    QTest::keyClick(Grid->InplaceEditor(), Qt::Key_Return);
    EXPECT_FALSE(Grid->EditorMode());
    if (Ds.State() != TDataSetState::dsBrowse)
        Ds.Post();
    EXPECT_EQ(Ds.FieldByName(QStringLiteral("QTY"))->AsString(), QStringLiteral("42"));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// Text that arrives otherwise than one character per key keeps the column's rules all the same:
// a key event carrying several characters, text committed by an input method, and text pasted
// from the clipboard (Ctrl+V, Shift+Insert, the editor's own menu) each pass character by
// character through the rules, on the grid as in the open editor.
TEST_F(GridKeyPressTest, TextArrivingInOneGoKeepsTheColumnRules)
{
    enum How { KeyText, InputMethod, PasteKey, PasteShiftInsert, PasteMenu };
    const struct Case {
        const char* field;
        How how;
        bool openFirst;
        const char* text;
        const char* shown;
    } cases[] = {
        {"QTY", KeyText, false, "1e-5", "15"},
        {"QTY", KeyText, true, "-3E4", "34"},
        {"NAME", KeyText, true, "Fig9", "Fig"},
        {"CODE", KeyText, false, "ab", "AB"},
        {"QTY", InputMethod, false, "-7e1", "71"},
        {"QTY", InputMethod, true, "2-e", "2"},
        {"NAME", InputMethod, true, "Ki1wi", "Kiwi"},
        {"QTY", PasteKey, true, "-5", "5"},
        {"QTY", PasteShiftInsert, true, "-1.5e3", "1.53"},
        {"CODE", PasteKey, true, "x-y", "X-Y"},
        {"QTY", PasteMenu, true, "-12", "12"},
        // a character outside the basic plane stays whole
        {"NOTE", KeyText, true, "a\xF0\x9F\x98\x80" "b", "a\xF0\x9F\x98\x80" "b"},
        {"NOTE", KeyText, false, "\xF0\x9F\x98\x80z", "\xF0\x9F\x98\x80z"},
        {"NOTE", InputMethod, true, "\xE6\x9D\xB1\xF0\x9F\x98\x80", "\xE6\x9D\xB1\xF0\x9F\x98\x80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + std::to_string(int(c.how)) + (c.openFirst ? " (editor open) " : " ") + c.text);
        Errors.clear();
        Ds.First();
        SelectGridColumnByField(Grid, QString::fromLatin1(c.field));
        Grid->setFocus(Qt::OtherFocusReason);
        if (c.openFirst) {
            QTest::keyClick(Grid, Qt::Key_F2);
            ASSERT_TRUE(Grid->EditorMode());
            Grid->InplaceEditor()->selectAll();
        }
        const QString text = QString::fromUtf8(c.text);
        QWidget* target = QApplication::focusWidget();
        switch (c.how) {
        case KeyText: {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
            QApplication::sendEvent(target, &press);
            break;
        }
        case InputMethod: {
            QInputMethodEvent im;
            im.setCommitString(text);
            QApplication::sendEvent(target, &im);
            break;
        }
        case PasteKey:
            QGuiApplication::clipboard()->setText(text);
            QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
            break;
        case PasteShiftInsert:
            QGuiApplication::clipboard()->setText(text);
            QTest::keyClick(target, Qt::Key_Insert, Qt::ShiftModifier);
            break;
        case PasteMenu: {
            QGuiApplication::clipboard()->setText(text);
            std::unique_ptr<QMenu> menu(Grid->InplaceEditor()->CreateContextMenu());
            QAction* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"));
            ASSERT_NE(paste, nullptr);
            paste->trigger();
            break;
        }
        }
        ASSERT_TRUE(Grid->EditorMode());
        EXPECT_EQ(Grid->InplaceEditor()->text(), QString::fromUtf8(c.shown));
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
        QTest::keyClick(Grid->InplaceEditor(), Qt::Key_Escape);
        if (Grid->EditorMode())
            QTest::keyClick(Grid->InplaceEditor(), Qt::Key_Escape);
        if (Ds.State() != TDataSetState::dsBrowse)
            QTest::keyClick(Grid, Qt::Key_Escape);
        ASSERT_EQ(Ds.State(), TDataSetState::dsBrowse);
    }
}

// A refusal with a message inside pasted text stops the paste there: the message is shown once
// and the characters after it are not taken.
TEST_F(GridKeyPressTest, ARefusalInsidePastedTextIsShownOnceAndStopsThePaste)
{
    Ds.First();
    SelectGridColumnByField(Grid, QStringLiteral("NOTE"));
    Grid->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(Grid, Qt::Key_F2);
    ASSERT_TRUE(Grid->EditorMode());
    Grid->InplaceEditor()->selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral("ab#c#d"));
    QTest::keyClick(Grid->InplaceEditor(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Grid->InplaceEditor()->text(), QStringLiteral("ab"));
    EXPECT_EQ(Errors.size(), 1) << Errors.join(u'|').toStdString();
}

} // namespace
