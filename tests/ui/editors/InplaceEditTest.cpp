/*
 * Tests the cell editor of the program's grid: which button it shows for a column, how its
 * drop-downs open, search and close, and what they write. The fixture puts a grid over two
 * template rows, with a second query for the account names. Tests open the editor with EditColumn,
 * send it keys and mouse events, and compare the field (Text) or the table (StoredText). Changes
 * stay in the record until Post, so many steps end with Cancel. The separate rule for numeric keys
 * is tested on a plain line edit.
 */
#include "EditorsFixture.h"

#include "rtl/SysUtils.h"
#include "ui/NvDBGrid.h"
#include "ui/NvDBGridInplaceEdit.h"

#include <QtGui/QScreen>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QTableView>

using namespace editorstest;

namespace inplaceedittest {

// The program's grid with the program's cell editor (as the grid makes it).
class InplaceTestGrid : public TNvDBGrid {
public:
    using TNvDBGrid::TNvDBGrid;

protected:
    // The key goes to the grid's EditorKeyPress by reference, so the grid can change it before the
    // editor uses it. The lambda holds the grid, which is also what the editor is constructed on.
    TInplaceEdit* CreateEditor() override
    {
        auto* editor = new TNvDBGridInplaceEdit(this);
        editor->OnKeyPress = [this](TInplaceEdit* e, QChar& key) { EditorKeyPress(e, key); };
        return editor;
    }
};

// The order must match the field list in SetUp, as the values are used as column indexes.
// icAccount is the looked-up ACCOUNTNAME, not the key GLACCOUNT.
enum InplaceColumn { icId, icItem, icUnit, icDue, icQty, icAccount, icNote };

// The members are public because the lambdas in the style test's table reach Column and Grid
// through a pointer to the fixture.
class InplaceEditTest : public EditorsTest {
public:
    void SetUp() override
    {
        EditorsTest::SetUp();
        // Lines of the grid are printed-form templates: ITEMNO, UNITNAME, DUEDATE and GLACCOUNT are
        // the template's name, logo format, layout date and group, written back on post; QTY (a
        // number with four decimals) and NOTE (a text) are shown from expressions, never written.
        ExecCommit(QStringLiteral("insert into TEMPLATE (TEMPLATEID, NAME, LOGO_FORMAT, LAYOUTDATE, DETAILCOUNT, GROUPNAME) "
                                  "values (1, 'A-100', 'BOX', '2024-03-15', 2, '2100')"));
        // This row serves the exceptions: its date is null and "Kg" is not in the pick list.
        ExecCommit(QStringLiteral("insert into TEMPLATE (TEMPLATEID, NAME, LOGO_FORMAT, LAYOUTDATE, DETAILCOUNT, GROUPNAME) "
                                  "values (2, 'B-200', 'Kg', null, 1, '2300')"));
        Accounts.SetDatabase(Db.get());
        Accounts.SetTransaction(Tr.get());
        Accounts.SetSQLText(QStringLiteral("select GLACCOUNT, ACCOUNTNAME from GLACCNT order by GLACCOUNT"));
        Accounts.Open();
        // Shared by the select and the refresh statement, so a refreshed row brings the same field
        // names as the first read.
        const QString columns = QStringLiteral(
            "select TEMPLATEID as ID, NAME as ITEMNO, LOGO_FORMAT as UNITNAME, LAYOUTDATE as DUEDATE, "
            "cast(DETAILCOUNT as numeric(18,4)) as QTY, GROUPNAME as GLACCOUNT, cast(null as varchar(30)) as NOTE "
            "from TEMPLATE");
        Lines.SetDatabase(Db.get());
        Lines.SetTransaction(Tr.get());
        Lines.SetSelectSQL(columns + QStringLiteral(" order by TEMPLATEID"));
        // The parameters carry the aliases of the select, while the columns are the table's own.
        // OLD_ID is the key as it was before the edit.
        Lines.SetModifySQL(QStringLiteral("update TEMPLATE set NAME = :ITEMNO, LOGO_FORMAT = :UNITNAME, LAYOUTDATE = :DUEDATE, "
                                          "GROUPNAME = :GLACCOUNT where TEMPLATEID = :OLD_ID"));
        Lines.SetRefreshSQL(columns + QStringLiteral(" where TEMPLATEID = :ID"));
        // A lookup field stores nothing itself: it finds GLACCOUNT in Accounts and shows the name
        // found there. Row 1 has 2100 and so shows "VAT Out".
        TField* name = Lines.AddField<TStringField>(QStringLiteral("ACCOUNTNAME"), 60, TFieldKind::fkLookup);
        name->SetKeyFields(QStringLiteral("GLACCOUNT"));
        name->SetLookupDataSet(&Accounts);
        name->SetLookupKeyFields(QStringLiteral("GLACCOUNT"));
        name->SetLookupResultField(QStringLiteral("ACCOUNTNAME"));
        Source.SetDataSet(&Lines);

        // Window is the parent and deletes the grid; the member Grid is a plain pointer that must
        // not be used after the window is reset.
        Grid = new InplaceTestGrid(Window.get());
        Grid->setObjectName(QStringLiteral("dbgLines"));
        Grid->setGeometry(0, 0, 390, 200);
        for (const char* f : {"ID", "ITEMNO", "UNITNAME", "DUEDATE", "QTY", "ACCOUNTNAME", "NOTE"}) {
            auto* c = static_cast<TnvExColumn*>(Grid->Columns().Add());
            c->SetFieldName(QString::fromLatin1(f));
            c->SetWidth(60);
        }
        // Two columns are set up by hand, one with a button style and one with entries. The others
        // keep the automatic style, which depends on their field.
        Column(icItem)->SetButtonStyle(cbsEllipsis);
        Column(icUnit)->SetPickList({QStringLiteral("PCS"), QStringLiteral("BOX"), QStringLiteral("Dozen")});
        Grid->SetDataSource(&Source);
        Lines.Open();
        ShowWindow();
    }

    void TearDown() override
    {
        // The grid goes first, while its source and datasets still exist. Then the source lets go
        // of Lines, and the base closes the database last. Lines and Accounts themselves are
        // destroyed later, with the fixture object.
        Window.reset();
        Source.SetDataSet(nullptr);
        EditorsTest::TearDown();
    }

    TnvExColumn* Column(int index) { return static_cast<TnvExColumn*>(Grid->Columns().Items(index)); }

    // Shows the editor on a column of the current record.
    TNvDBGridInplaceEdit* EditColumn(int index)
    {
        // Any open editor is closed first, so ShowEditor starts afresh on the new column. The
        // result is null when the grid shows no editor, which callers have to check.
        Grid->HideEditor();
        Grid->SetSelectedIndex(index);
        Grid->ShowEditor();
        QApplication::processEvents();
        auto* editor = dynamic_cast<TNvDBGridInplaceEdit*>(Grid->InplaceEditor());
        if (editor)
            editor->UpdateContents();
        return editor;
    }

    void ClickButton(TNvDBGridInplaceEdit* editor)
    {
        // ButtonRect is in the editor's own coordinates, which is what MouseClick expects.
        const QPoint at = editor->ButtonRect().center();
        MouseClick(editor, Qt::LeftButton, at);
    }

    // Reads the current record, including changes not yet posted; StoredText is the one that looks
    // into the table.
    QString Text(const char* field) { return Lines.FieldByName(QString::fromLatin1(field))->AsString(); }

    TIBQuery Accounts;
    TIBDataSet Lines;
    TDataSource Source;
    InplaceTestGrid* Grid = nullptr;
};

} // namespace inplaceedittest

using namespace inplaceedittest;

TEST_F(InplaceEditTest, StyleFollowsTheColumn)
{
    struct Case {
        const char* name;
        int column;
        std::function<void(InplaceEditTest*)> prepare;
        TNvEditStyle expected;
    };
    // With the automatic style the field decides: a date gives a calendar, a lookup a data list, a
    // filled pick list its own list. Read-only columns fall back to esSimple, since there is
    // nothing to choose. A style set by hand is still checked against the field: a calendar is
    // refused on a number but allowed on a text.
    const Case cases[] = {
        {"integer field", icId, nullptr, esSimple},
        {"ellipsis column", icItem, nullptr, esEllipsis},
        {"pick list", icUnit, nullptr, esPickList},
        {"empty pick list", icUnit, [](InplaceEditTest* t) { t->Column(icUnit)->SetPickList({}); }, esSimple},
        {"read-only pick list", icUnit, [](InplaceEditTest* t) { t->Column(icUnit)->SetReadOnly(true); }, esSimple},
        {"no button asked", icUnit, [](InplaceEditTest* t) { t->Column(icUnit)->SetButtonStyle(cbsNone); }, esSimple},
        {"date field", icDue, nullptr, esCalendar},
        {"read-only date field", icDue, [](InplaceEditTest* t) { t->Column(icDue)->SetReadOnly(true); }, esSimple},
        {"number", icQty, nullptr, esSimple},
        {"calendar on a number", icQty, [](InplaceEditTest* t) { t->Column(icQty)->SetButtonStyle(cbsCalendar); }, esSimple},
        {"calendar on a text", icNote, [](InplaceEditTest* t) { t->Column(icNote)->SetButtonStyle(cbsCalendar); }, esCalendar},
        {"lookup field", icAccount, nullptr, esDataList},
        {"lookup column made read-only", icAccount, [](InplaceEditTest* t) { t->Column(icAccount)->SetReadOnly(true); }, esSimple},
        {"lookup in a read-only grid", icAccount, [](InplaceEditTest* t) { t->Grid->SetReadOnly(true); }, esSimple},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.prepare)
            c.prepare(this);
        TNvDBGridInplaceEdit* editor = EditColumn(c.column);
        if (Grid->ReadOnly()) {
            // A read-only grid shows no editor; the style is chosen all the same.
            ASSERT_TRUE(editor || !Grid->InplaceEditor());
            // The restore at the end of the loop is skipped by continue, so the grid is made
            // writable here.
            if (!editor) {
                Grid->SetReadOnly(false);
                continue;
            }
        }
        ASSERT_TRUE(editor);
        EXPECT_EQ(editor->EditStyle(), c.expected);
        EXPECT_EQ(editor->ButtonVisible(), c.expected != esSimple);
        // Relies on the order of the enum: the styles from esPickList on are those with something
        // to drop down.
        EXPECT_EQ(editor->ActiveList() != nullptr, c.expected >= esPickList);
        // Back to the set-up's columns.
        Grid->HideEditor();
        Grid->SetReadOnly(false);
        // Cases share the columns, so each change is undone. "Read-only pick list" comes right
        // after "empty pick list" and would give esSimple for the wrong reason if the entries were
        // still missing.
        Column(icUnit)->SetPickList({QStringLiteral("PCS"), QStringLiteral("BOX"), QStringLiteral("Dozen")});
        Column(icUnit)->SetButtonStyle(cbsAuto);
        Column(icQty)->SetButtonStyle(cbsAuto);
        Column(icNote)->SetButtonStyle(cbsAuto);
        for (int i = 0; i < Grid->Columns().Count(); ++i)
            Column(i)->SetReadOnly(false);
    }

    // A style changed while the editor shows takes effect through ApplyColumnButtonStyle.
    TNvDBGridInplaceEdit* editor = EditColumn(icQty);
    // The open editor keeps its style when the column changes; it reads the column again when
    // ApplyColumnButtonStyle is called.
    Column(icQty)->SetButtonStyle(cbsEllipsis);
    EXPECT_EQ(editor->EditStyle(), esSimple);
    editor->ApplyColumnButtonStyle();
    EXPECT_EQ(editor->EditStyle(), esEllipsis);
    EXPECT_TRUE(editor->ButtonVisible());
}

TEST_F(InplaceEditTest, PickListChoosesSearchesAndSizes)
{
    TNvDBGridInplaceEdit* editor = EditColumn(icUnit);
    ASSERT_TRUE(editor);
    ClickButton(editor);
    ASSERT_TRUE(editor->ListVisible());
    TNvPopupListbox* list = editor->PickList();
    EXPECT_TRUE(list->isVisible());
    // The list is as high as its three entries plus 4 pixels, so it needs no scrolling.
    EXPECT_EQ(list->height(), list->ItemHeight() * 3 + 4);
    EXPECT_EQ(list->currentRow(), 1);  // "BOX", the field's text
    // Keys typed in the editor move in the list; Enter takes the entry.
    KeyClick(editor, Qt::Key_Down);
    // From BOX in row 1 to Dozen in row 2. The key was sent to the editor, which passes it on to
    // the open list.
    EXPECT_EQ(list->currentRow(), 2);
    KeyClick(editor, Qt::Key_Return);
    EXPECT_FALSE(editor->ListVisible());
    EXPECT_EQ(Text("UNITNAME"), QStringLiteral("Dozen"));
    EXPECT_EQ(editor->text(), QStringLiteral("Dozen"));

    // Alt+Down opens; typing searches by the beginning, starting over after a pause.
    qint64 now = 10000;
    // The list takes its time from this function, so a pause is made by adding to now and the test
    // does not have to wait.
    list->TickCount = [&now] { return now; };
    KeyClick(editor, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(editor->ListVisible());
    KeyClicks(editor, QStringLiteral("b"));
    EXPECT_EQ(list->currentRow(), 1);
    now += 500;
    KeyClicks(editor, QStringLiteral("o"));
    // 500 ticks later the letter is added to the search. After a further 2001 the text starts
    // over, so "p" is searched alone and finds PCS; kept together, "bop" would match no entry.
    // Case is ignored, as "b" finds BOX.
    EXPECT_EQ(list->SearchText(), QStringLiteral("bo"));
    EXPECT_EQ(list->currentRow(), 1);
    now += 2001;
    KeyClicks(editor, QStringLiteral("p"));
    EXPECT_EQ(list->SearchText(), QStringLiteral("p"));
    EXPECT_EQ(list->currentRow(), 0);
    // Esc closes without a value.
    KeyClick(editor, Qt::Key_Escape);
    EXPECT_FALSE(editor->ListVisible());
    // The search had moved to PCS, so an unchanged Dozen shows that closing with Esc does not take
    // the current row.
    EXPECT_EQ(Text("UNITNAME"), QStringLiteral("Dozen"));

    // A click on an entry takes it.
    ClickButton(editor);
    ASSERT_TRUE(editor->ListVisible());
    // visualItemRect is in viewport coordinates, so the click goes to the viewport and not to the
    // list widget.
    const QRect pcs = list->visualItemRect(list->item(0));
    MouseClick(list->viewport(), Qt::LeftButton, pcs.center());
    EXPECT_FALSE(editor->ListVisible());
    EXPECT_EQ(Text("UNITNAME"), QStringLiteral("PCS"));

    // Pressed on the button, dragged into the list, released on an entry: that entry.
    const QPoint button = editor->ButtonRect().center();
    const QPointF buttonGlobal = editor->mapToGlobal(QPointF(button));
    // All three events are sent to the editor, as Qt sends a drag to the widget on which the
    // button was pressed. The editor has to work out for itself that the mouse is over the list.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(button), buttonGlobal, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(editor, &press);
    ASSERT_TRUE(editor->ListVisible());
    // Computed after the press, because the list has no place on the screen before it opens.
    const QPoint overBox = list->viewport()->mapToGlobal(list->visualItemRect(list->item(1)).center());
    const QPointF inEditor = editor->mapFromGlobal(QPointF(overBox));
    // A move reports no button of its own, but the left one as still held.
    QMouseEvent move(QEvent::MouseMove, inEditor, QPointF(overBox), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(editor, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, inEditor, QPointF(overBox), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(editor, &release);
    EXPECT_FALSE(editor->ListVisible());
    EXPECT_EQ(Text("UNITNAME"), QStringLiteral("BOX"));
    // Moving off a changed record would post it, so the change is cancelled before Next.
    Lines.Cancel();

    // A field text that is not an entry: nothing selected, and Enter keeps the text as it was.
    Lines.Next();
    editor = EditColumn(icUnit);
    EXPECT_EQ(Text("UNITNAME"), QStringLiteral("Kg"));
    KeyClick(editor, Qt::Key_Up, Qt::AltModifier);
    ASSERT_TRUE(editor->ListVisible());
    // With no current row Enter has nothing to take, so "Kg" must survive both in the field and in
    // the editor.
    EXPECT_EQ(editor->PickList()->currentRow(), -1);
    KeyClick(editor, Qt::Key_Return);
    EXPECT_FALSE(editor->ListVisible());
    EXPECT_EQ(Text("UNITNAME"), QStringLiteral("Kg"));
    EXPECT_EQ(editor->text(), QStringLiteral("Kg"));
    Lines.Cancel();
}

TEST_F(InplaceEditTest, CalendarOpensAtTheDateAndPicksOne)
{
    // Nor does Alt+Down on the grid itself, with no editor open yet.
    Grid->HideEditor();
    Grid->SetSelectedIndex(icDue);
    Grid->setFocus();
    KeyClick(Grid, Qt::Key_Down, Qt::AltModifier);
    // It is equally right if the grid opened no editor at all; what must not happen is an open
    // drop-down.
    if (auto* opened = dynamic_cast<TNvDBGridInplaceEdit*>(Grid->InplaceEditor())) {
        EXPECT_FALSE(opened->ListVisible());
    }
    TNvDBGridInplaceEdit* editor = EditColumn(icDue);
    ASSERT_TRUE(editor);
    // The keyboard does not open the calendar; the button does.
    KeyClick(editor, Qt::Key_Down, Qt::AltModifier);
    EXPECT_FALSE(editor->ListVisible());
    ClickButton(editor);
    ASSERT_TRUE(editor->ListVisible());
    TNvPopupCalendar* calendar = editor->Calendar();
    EXPECT_EQ(calendar->CalendarDate(), QDate(2024, 3, 15));
    // Arrows move the day, Enter picks it.
    KeyClick(editor, Qt::Key_Right);
    // One step right from 15 March gives the 16th. The key goes through the editor, which keeps
    // the focus while the calendar is open.
    KeyClick(editor, Qt::Key_Return);
    EXPECT_FALSE(editor->ListVisible());
    EXPECT_EQ(Lines.FieldByName(QStringLiteral("DUEDATE"))->AsDateTime(), EncodeDate(2024, 3, 16));
    Lines.Post();
    // Reads the table after Post to show that the picked day went through the update statement
    // into LAYOUTDATE.
    EXPECT_EQ(StoredText(QStringLiteral("select extract(day from LAYOUTDATE) from TEMPLATE where TEMPLATEID = 1")), QStringLiteral("16"));

    // An empty date starts at today; a click on a day takes it.
    Lines.Next();
    editor = EditColumn(icDue);
    ClickButton(editor);
    ASSERT_TRUE(editor->ListVisible());
    // The second row has a null date. The calendar pointer from the first row is used again, so
    // the same popup must serve both records.
    EXPECT_EQ(calendar->CalendarDate(), Date().ToQDate());
    // Moves to a fixed day, so the click below has a result that does not depend on today.
    calendar->SetCalendarDate(QDate(2025, 1, 10));
    // QCalendarWidget draws its days in an internal table view, found here by its type. Its
    // current index is the cell of the selected date, so the click lands on 10 January.
    auto* days = calendar->Calendar()->findChild<QTableView*>();
    ASSERT_TRUE(days);
    const QModelIndex cell = days->currentIndex();
    MouseClick(days->viewport(), Qt::LeftButton, days->visualRect(cell).center());
    EXPECT_FALSE(editor->ListVisible());
    EXPECT_EQ(Lines.FieldByName(QStringLiteral("DUEDATE"))->AsDateTime(), EncodeDate(2025, 1, 10));
    Lines.Cancel();

    // Near the right edge of the screen the calendar stays inside it; a click elsewhere closes it.
    const QRect screen = Window->screen()->geometry();
    // Leaves 120 pixels between the window's left side and the screen edge, so the calendar has to
    // be shifted to stay inside.
    Window->move(screen.right() - 120, screen.top() + 10);
    QApplication::processEvents();
    editor = EditColumn(icDue);
    ClickButton(editor);
    ASSERT_TRUE(editor->ListVisible());
    EXPECT_LE(calendar->geometry().right(), screen.right());
    EXPECT_GE(calendar->geometry().left(), 0);
    MouseClick(Grid->viewport(), Qt::LeftButton, QPoint(2, 2));
    EXPECT_FALSE(editor->ListVisible());
}

TEST_F(InplaceEditTest, LookupListWritesTheKeyField)
{
    TNvDBGridInplaceEdit* editor = EditColumn(icAccount);
    ASSERT_TRUE(editor);
    // The cell shows the looked-up name, while the field underneath holds the key 2100.
    EXPECT_EQ(editor->text(), QStringLiteral("VAT Out"));
    KeyClick(editor, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(editor->ListVisible());
    TPopupDataList* list = editor->DataList();
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(2)->text(), QStringLiteral("Luxury Tax"));
    // The list opens at the record's own key. Accounts is ordered by GLACCOUNT, so one step down
    // goes from 2100 to 2200.
    EXPECT_EQ(list->KeyValue().toString(), QStringLiteral("2100"));
    KeyClick(editor, Qt::Key_Down);
    KeyClick(editor, Qt::Key_Return);
    EXPECT_FALSE(editor->ListVisible());
    // The choice is written to the key field, and the name follows through the lookup. Writing the
    // name alone would leave nothing for the update statement to store.
    EXPECT_EQ(Text("GLACCOUNT"), QStringLiteral("2200"));
    EXPECT_EQ(Text("ACCOUNTNAME"), QStringLiteral("Sales Tax"));
    // The list lets go of the lookup dataset when it closes, so it does not follow Accounts while
    // hidden.
    EXPECT_EQ(editor->LookupSource()->DataSet(), nullptr);
    Lines.Post();
    EXPECT_EQ(StoredText(QStringLiteral("select GROUPNAME from TEMPLATE where TEMPLATEID = 1")), QStringLiteral("2200"));
}

TEST_F(InplaceEditTest, EllipsisRaisesTheEditButtonEvent)
{
    int clicks = 0;
    Grid->OnEditButtonClick = [&clicks](TDBGrid*) { ++clicks; };
    TNvDBGridInplaceEdit* editor = EditColumn(icItem);
    ASSERT_TRUE(editor);
    // Ctrl+Enter and the mouse lead to the same event, one call for each.
    KeyClick(editor, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(clicks, 1);
    ClickButton(editor);
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(editor->ListVisible());
    // Ctrl+Enter in another style is no button press.
    editor = EditColumn(icUnit);
    KeyClick(editor, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(clicks, 2);
}

// A number's cell keeps every key typed: dropping a letter or a fifth decimal would make another
// number of what the clerk typed ("25OO000" with O for 0); the field refuses such a text as a
// whole when the cell is written.
TEST_F(InplaceEditTest, NumericColumnKeepsWhatIsTyped)
{
    // The texts are built with the separator in force, so the test does not depend on the system's
    // locale.
    const QChar dec = FormatSettings().DecimalSeparator;
    for (const QString& typed : QStringList{QStringLiteral("1x2") + dec + QStringLiteral("5a"), QStringLiteral("25OO000"),
                                 QStringLiteral("12") + dec + QStringLiteral("50001")}) {
        TNvDBGridInplaceEdit* editor = EditColumn(icQty);
        ASSERT_TRUE(editor);
        editor->selectAll();
        KeyClicks(editor, typed);
        EXPECT_EQ(editor->text(), typed);
    }
}

// Checks the rule on its own, without grid or database: whether a key may be typed, given the
// text, the selection and the separators.
TEST(NumericInputRule, CasesBySeparators)
{
    TFormatSettings dotComma = DefaultFormatSettings();
    dotComma.DecimalSeparator = u'.';
    dotComma.ThousandSeparator = u',';
    TFormatSettings commaDot = dotComma;
    commaDot.DecimalSeparator = u',';
    commaDot.ThousandSeparator = u'.';
    // Here neither separator is a point, which leaves the point free to be taken as the decimal
    // sign.
    TFormatSettings commaSpace = commaDot;
    commaSpace.ThousandSeparator = u' ';
    struct Case {
        const char* name;
        const TFormatSettings* settings;
        QString text;
        int selStart, selLength;  // selLength 0: the cursor at selStart
        QChar key;
        bool valid;
    };
    const QString seventy(70, QLatin1Char('7'));
    // A key is judged by the text it would produce, not by the text before it. Adding 6 to 1.2345
    // would make five decimals and is refused, while putting 9 over the final 5 gives 1.2349 and
    // is allowed. The same goes for a selection that covers the whole text.
    const Case cases[] = {
        {"digit", &dotComma, QStringLiteral("12"), 2, 0, u'5', true},
        {"letter", &dotComma, QStringLiteral("12"), 2, 0, u'a', false},
        {"decimal point", &dotComma, QStringLiteral("12"), 2, 0, u'.', true},
        {"second decimal point", &dotComma, QStringLiteral("1.2"), 3, 0, u'.', false},
        {"thousand separator", &dotComma, QStringLiteral("12"), 2, 0, u',', false},
        {"fourth decimal", &dotComma, QStringLiteral("1.234"), 5, 0, u'5', true},
        {"fifth decimal", &dotComma, QStringLiteral("1.2345"), 6, 0, u'6', false},
        {"minus in an empty cell", &dotComma, QString(), 0, 0, u'-', true},
        {"plus alone", &dotComma, QString(), 0, 0, u'+', false},
        {"minus inside", &dotComma, QStringLiteral("12"), 1, 0, u'-', false},
        {"over a selection", &dotComma, QStringLiteral("1.23456"), 0, 7, u'9', true},
        {"replacing the last decimal", &dotComma, QStringLiteral("1.2345"), 5, 1, u'9', true},
        {"long text is read in its first 63 characters", &dotComma, seventy, 70, 0, u'1', true},
        {"point with a point as thousand separator", &commaDot, QStringLiteral("12"), 2, 0, u'.', false},
        {"comma decimal", &commaDot, QStringLiteral("12"), 2, 0, u',', true},
        {"point as decimal when no separator is a point", &commaSpace, QStringLiteral("12"), 2, 0, u'.', true},
        {"fifth decimal after a typed point", &commaSpace, QStringLiteral("1.2345"), 6, 0, u'6', false},
    };
    QLineEdit edit;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        edit.setText(c.text);
        // A length of 0 means a bare cursor, which is set by its own call.
        if (c.selLength > 0)
            edit.setSelection(c.selStart, c.selLength);
        else
            edit.setCursorPosition(c.selStart);
        EXPECT_EQ(IsValidNumericKey(&edit, c.key, *c.settings), c.valid);
    }
    // An empty text or a lone minus is a number just begun; a zero is supplied so that it can be
    // checked like a finished one.
    EXPECT_EQ(NormalizeDecimalSeparators(QString(), dotComma), QStringLiteral("0"));
    EXPECT_EQ(NormalizeDecimalSeparators(QStringLiteral("-"), dotComma), QStringLiteral("-0"));
    // With a comma as decimal sign and a space for thousands, the point becomes a comma too. The
    // result has two decimal signs and is thereby no number.
    EXPECT_EQ(NormalizeDecimalSeparators(QStringLiteral("1.5,2"), commaSpace), QStringLiteral("1,5,2"));
    EXPECT_FALSE(IsValidNumberText(QStringLiteral("1e5"), dotComma));
    EXPECT_TRUE(IsValidNumberText(QStringLiteral("-12.5"), dotComma));
}

TEST_F(InplaceEditTest, NeedsTheProgramsGridAndKillsPendingEvents)
{
    // Both objects are on the stack: the editor goes before its grid, and the grid leaves Window
    // before the window is destroyed.
    TDBGrid plain(Window.get());
    TNvDBGridInplaceEdit editor(&plain);
    EXPECT_THROW(editor.GetSelectedColumn(), EAssertionFailed);

    // A removed posted event is not delivered.
    struct Counter : QObject {
        int Count = 0;
        bool event(QEvent* e) override
        {
            if (e->type() == QEvent::User)
                ++Count;
            return QObject::event(e);
        }
    } target;
    QCoreApplication::postEvent(&target, new QEvent(QEvent::User));
    // An event of another type, which Counter does not count; the check is about QEvent::User
    // alone.
    QCoreApplication::postEvent(&target, new QEvent(QEvent::Type(QEvent::User + 1)));
    // Must run before processEvents, which would deliver the queued event.
    KillMessage(&target, QEvent::User);
    QApplication::processEvents();
    EXPECT_EQ(target.Count, 0);
}

// Keys a clerk types while a drop-down is open, and the focus leaving the cell.
TEST_F(InplaceEditTest, KeysWhileADropDownIsOpenAndTheFocusLeavingTheCell)
{
    // The calendar open: a letter goes to the calendar, not into the cell; Esc closes it.
    TNvDBGridInplaceEdit* editor = EditColumn(icDue);
    ASSERT_TRUE(editor);
    const QString before = editor->text();
    ClickButton(editor);
    ASSERT_TRUE(editor->ListVisible());
    KeyClicks(editor, QStringLiteral("a"));
    EXPECT_EQ(editor->text(), before);
    EXPECT_TRUE(editor->ListVisible());
    KeyClick(editor, Qt::Key_Escape);
    EXPECT_FALSE(editor->Calendar()->isVisible());
    EXPECT_EQ(Lines.FieldByName(QStringLiteral("DUEDATE"))->AsDateTime(), EncodeDate(2024, 3, 15));

    // The pick list open: the focus going elsewhere closes it without a value.
    editor = EditColumn(icUnit);
    ASSERT_TRUE(editor);
    // The editor must really hold the focus, or moving it away would send no focus-out and the
    // list would have no cause to close.
    Focus(editor);
    KeyClick(editor, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(editor->ListVisible());
    // Moves the list to Dozen, so that BOX in the field afterwards proves the row was not taken.
    KeyClick(editor, Qt::Key_Down);
    auto* other = new QLineEdit(Window.get());
    // A child added to a window already on screen stays hidden until shown, and a hidden widget
    // cannot take the focus.
    other->show();
    ASSERT_TRUE(editor->hasFocus());
    Focus(other);
    EXPECT_FALSE(editor->ListVisible());
    EXPECT_EQ(Text("UNITNAME"), QStringLiteral("BOX"));

    // Near the bottom of the screen the list opens above the cell.
    const QRect screen = Window->screen()->geometry();
    // Leaves 60 pixels below the window's top, too little for the list under the cell.
    Window->move(screen.left() + 10, screen.bottom() - 60);
    QApplication::processEvents();
    editor = EditColumn(icUnit);
    ASSERT_TRUE(editor);
    KeyClick(editor, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(editor->ListVisible());
    // The list is a window of its own with screen coordinates, so the cell's top edge is mapped to
    // the screen before the two are compared.
    EXPECT_LE(editor->PickList()->geometry().bottom(), editor->mapToGlobal(QPoint(0, 0)).y());
    KeyClick(editor, Qt::Key_Escape);
    Lines.Cancel();
}
