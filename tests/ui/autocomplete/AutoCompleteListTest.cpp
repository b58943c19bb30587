// Type-ahead completion, the matching check, the field routines and the code lists over a
// real company: completion from the account table typed key by key, letter case, no match,
// several matches, Backspace, and codes holding single quotes.
#include "support/CompanyFixture.h"
#include "core/DatabaseDM.h"
#include "core/ProjectResourceString.h"
#include "fb/IBDatabase.h"
#include "fb/IBError.h"
#include "fb/IBSQL.h"
#include "rtl/SysUtils.h"
#include "ui/NvAutoCompleteList.h"
#include "ui/NvEditAutoComplete.h"

#include <QtGui/QKeyEvent>
#include "UiInput.h"
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTreeWidget>

using namespace testsupport;

namespace {

// An editor that completes as the grid's in-place editor does: every key goes through
// CompleteKeyPress first and reaches the editor only when it was not consumed.
class CompletingEdit : public QLineEdit {
public:
    // Candidates handed to CompleteKeyPress on each key. A test fills them before typing; while
    // the list is empty, keys go into the editor as typed.
    QStringList Lines;

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        // CompleteKeyPress takes one character, so Backspace is passed as character 8. Keys that
        // carry no text, or more than one character, give a null QChar and go straight to
        // QLineEdit.
        QChar key = e->key() == Qt::Key_Backspace ? QChar(8) : (e->text().size() == 1 ? e->text().at(0) : QChar());
        // A consumed key has already changed the text and the selection. Passing it on to
        // QLineEdit as well would insert the character a second time, or delete once more for
        // Backspace.
        if (!key.isNull() && TNvAutoComplete::CompleteKeyPress(this, key, cursorPosition(), Lines)) {
            e->accept();
            return;
        }
        QLineEdit::keyPressEvent(e);
    }
};

// One key press: the edit's state before it, the key, and the return value, text and selection
// expected after it.
struct CompleteCase {
    const char* name;
    QStringList lines;
    QString text;
    int selStart, selLength; // caret = selStart when selLength is 0
    QChar key;
    bool completes;
    QString textAfter;
    // With selLengthAfter 0, selStartAfter is the expected caret, as for the fields before the
    // key.
    int selStartAfter, selLengthAfter;
};

// Each row runs on a fresh QLineEdit with the routine called directly, so no key event takes part
// and the edit shows only what the routine itself did.
TEST(AutoCompleteRoutines, CompleteKeyPress)
{
    // Apple and apricot share a prefix but differ in case, which lets the rows tell an exact-case
    // match from one that ignores case.
    const QStringList fruit{QStringLiteral("Apple"), QStringLiteral("apricot"), QStringLiteral("Banana")};
    // The typed character replaces the selection, the result is looked up as a prefix, and the
    // part not typed is left selected. Apple with 4 characters selected from 1 plus 'p' gives
    // "Ap", completed to Apple with 5 - 2 = 3 selected from 2. "a" plus 'p' passes over Apple,
    // because apricot matches in exact case; "AP" has no exact match, so the first match ignoring
    // case is taken. Backspace over a tail moves the selection start back by one: 2 and 3 become 1
    // and 4.
    const CompleteCase cases[] = {
        {"enter changes nothing", fruit, QStringLiteral("Ap"), 2, 0, QChar(13), false, QStringLiteral("Ap"), 2, 0},
        {"first key completes", fruit, QString(), 0, 0, u'B', true, QStringLiteral("Banana"), 1, 5},
        {"case-insensitive match", fruit, QString(), 0, 0, u'b', true, QStringLiteral("Banana"), 1, 5},
        {"exact case later wins", fruit, QStringLiteral("a"), 1, 0, u'p', true, QStringLiteral("apricot"), 2, 5},
        {"first insensitive without exact", fruit, QStringLiteral("A"), 1, 0, u'P', true, QStringLiteral("Apple"), 2, 3},
        {"typing over the completed tail", fruit, QStringLiteral("Apple"), 1, 4, u'p', true, QStringLiteral("Apple"), 2, 3},
        {"no match", fruit, QStringLiteral("Ap"), 2, 0, u'x', false, QStringLiteral("Ap"), 2, 0},
        {"shorter line never matches", {QStringLiteral("AB"), QStringLiteral("ABCD")}, QStringLiteral("AB"), 2, 0, u'C', true, QStringLiteral("ABCD"), 3, 1},
        {"whole line typed", {QStringLiteral("AB")}, QStringLiteral("A"), 1, 0, u'B', true, QStringLiteral("AB"), 2, 0},
        {"backspace at 0 re-selects the line", fruit, QStringLiteral("Apple"), 0, 0, QChar(8), true, QStringLiteral("Apple"), 0, 5},
        {"backspace over the tail moves back", fruit, QStringLiteral("Apple"), 2, 3, QChar(8), true, QStringLiteral("Apple"), 1, 4},
        {"backspace to empty", fruit, QStringLiteral("A"), 1, 0, QChar(8), false, QStringLiteral("A"), 1, 0},
        {"quote typed", {QStringLiteral("O'BRIEN")}, QStringLiteral("O"), 1, 0, u'\'', true, QStringLiteral("O'BRIEN"), 2, 5},
        {"empty list", {}, QString(), 0, 0, u'a', false, QString(), 0, 0},
    };
    for (const CompleteCase& c : cases) {
        SCOPED_TRACE(c.name);
        QLineEdit edit;
        edit.setText(c.text);
        // setText leaves the caret at the end, so each row sets its own caret or selection before
        // the key is sent.
        if (c.selLength > 0)
            edit.setSelection(c.selStart, c.selLength);
        else
            edit.setCursorPosition(c.selStart);
        // The call takes the key by reference and may clear it, while the row is const, so it
        // works on a copy.
        QChar key = c.key;
        // Position 999 lies past the end of each text here, so the expected results have to come
        // from the edit's own caret and selection, not from this argument.
        EXPECT_EQ(TNvAutoComplete::CompleteKeyPress(&edit, key, 999, c.lines), c.completes);
        EXPECT_EQ(edit.text(), c.textAfter);
        // selectionStart() is -1 when nothing is selected; the caret is compared in that case.
        const int selStart = edit.hasSelectedText() ? edit.selectionStart() : edit.cursorPosition();
        EXPECT_EQ(selStart, c.selStartAfter);
        EXPECT_EQ(int(edit.selectedText().size()), c.selLengthAfter);
        // A consumed key comes back null, which tells the caller to drop it. A key that was not
        // consumed must come back unchanged so that it can still be typed.
        EXPECT_EQ(key.isNull(), c.completes);
    }
}

// A text matches when it equals a whole line in exact case. The empty text and the two "< Find ...
// >" prompts match without being in the list, and a null list is accepted: it matches nothing
// else.
TEST(AutoCompleteRoutines, IsTextInList)
{
    const QStringList list{QStringLiteral("A-100"), QStringLiteral("SN1;5 PCS;01/02/2024")};
    struct Case { QString text; const QStringList* list; bool match; } cases[] = {
        {QString(), nullptr, true},
        {QStringLiteral("< Find Item No. >"), nullptr, true},
        {QStringLiteral("< Find Item Description >"), &list, true},
        {QStringLiteral("A-100"), &list, true},
        {QStringLiteral("a-100"), &list, false},
        {QStringLiteral("A-10"), &list, false},
        {QStringLiteral("SN1"), &list, false}, // whole line: further fields do not match
        {QStringLiteral("A-100"), nullptr, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TNvAutoComplete::IsTextInList(c.text, c.list), c.match) << c.text.toStdString();
}

TEST(AutoCompleteRoutines, FieldSplitting)
{
    // SplitFields fills display, ExtractFirstField gives first and rest, CountFields gives count,
    // and the three differ. SplitFields honours double quotes, so "x;y";z is two fields, while the
    // other two cut at each separator and see three. A trailing separator adds an empty field in
    // SplitFields but is not counted: "a;b;" splits into 3 and counts 2. Empty text splits into no
    // fields and still counts 1.
    struct Case { QString text; QStringList display; QString first; QString rest; int count; } cases[] = {
        {QStringLiteral("A1;Widget;01/02/2024"), {QStringLiteral("A1"), QStringLiteral("Widget"), QStringLiteral("01/02/2024")},
         QStringLiteral("A1"), QStringLiteral("Widget;01/02/2024"), 3},
        {QStringLiteral(" a ; b "), {QStringLiteral(" a "), QStringLiteral(" b ")}, QStringLiteral(" a "), QStringLiteral(" b "), 2},
        {QStringLiteral("a;;b"), {QStringLiteral("a"), QString(), QStringLiteral("b")}, QStringLiteral("a"), QStringLiteral(";b"), 3},
        {QStringLiteral("a;b;"), {QStringLiteral("a"), QStringLiteral("b"), QString()}, QStringLiteral("a"), QStringLiteral("b;"), 2},
        {QStringLiteral("\"x;y\";z"), {QStringLiteral("x;y"), QStringLiteral("z")}, QStringLiteral("\"x"), QStringLiteral("y\";z"), 3},
        {QStringLiteral("\"say \"\"hi\"\"\""), {QStringLiteral("say \"hi\"")}, QStringLiteral("\"say \"\"hi\"\"\""), QString(), 1},
        {QStringLiteral("solo"), {QStringLiteral("solo")}, QStringLiteral("solo"), QString(), 1},
        {QString(), {}, QString(), QString(), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // The old entry must be gone afterwards: SplitFields replaces the contents of the target
        // list and does not append to them.
        QStringList fields{QStringLiteral("stale")};
        SplitFields(u';', c.text, &fields);
        EXPECT_EQ(fields, c.display);
        // ExtractFirstField cuts the field and its separator off the text it is given, so it gets
        // a copy. With no separator left, the rest becomes empty.
        QString rest = c.text, first;
        ExtractFirstField(rest, first);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(rest, c.rest);
        // CountFields works on a list of rows, so the text is wrapped in a list of one.
        EXPECT_EQ(CountFields(QStringList{c.text}), c.count);
    }
    // No rows at all still count as one field, not zero.
    EXPECT_EQ(CountFields(QStringList()), 1);
    // A null target list is refused with an assertion error.
    EXPECT_THROW(SplitFields(u';', QStringLiteral("a;b"), nullptr), EAssertionFailed);
}

TEST(AutoCompleteRoutines, FillListViewRowsSizesColumns)
{
    QTreeWidget view;
    const QString first = QStringLiteral("A-LONG-FIRST-FIELD-0001");
    // The expected width is measured with the view's own font, so the test does not depend on the
    // font installed. The first column needs its text plus 22 pixels.
    const int w = view.fontMetrics().horizontalAdvance(first) + 22;
    // The widths below count on a first column wider than this. A font too small for that stops
    // the test here, before the width checks.
    ASSERT_GT(w, 80);
    // Narrow view: first column fits its text, the others are 94, and the view grows.
    view.resize(w + 50, 100);
    // If w were 150, the view would start at 200 and an even share would be 66, too little for the
    // first column. The columns then take 150 + 2 * 94 = 338, which becomes the view's width.
    FillListViewRows(&view, {first + QStringLiteral(";5;x"), QStringLiteral("B;6;y")});
    EXPECT_EQ(view.columnCount(), 3);
    EXPECT_EQ(view.columnWidth(0), w);
    EXPECT_EQ(view.columnWidth(1), 94);
    EXPECT_EQ(view.columnWidth(2), 94);
    EXPECT_EQ(view.width(), w + 2 * 94);
    ASSERT_EQ(view.topLevelItemCount(), 2);
    EXPECT_EQ(view.topLevelItem(1)->text(0), QStringLiteral("B"));
    EXPECT_EQ(view.topLevelItem(1)->text(2), QStringLiteral("y"));
    // The second column is right-aligned.
    EXPECT_TRUE(view.topLevelItem(1)->textAlignment(1) & Qt::AlignRight);

    // Wide view: columns share the width evenly; the view keeps its size.
    view.resize(3 * (w + 30), 100);
    FillListViewRows(&view, {first + QStringLiteral(";5;x")});
    EXPECT_EQ(view.columnWidth(0), w + 30);
    EXPECT_EQ(view.columnWidth(1), w + 30);
    EXPECT_EQ(view.width(), 3 * (w + 30));

    // No rows: rows cleared, columns kept.
    FillListViewRows(&view, {});
    EXPECT_EQ(view.topLevelItemCount(), 0);
    EXPECT_EQ(view.columnCount(), 3);
}

// SetFilterClause stores a condition that can be appended to a where clause: it puts "And " in
// front unless the text already begins with that word, in either case and after blanks. The word
// has to be complete, so "andromeda=1" gets the prefix. An empty clause stays empty.
TEST(AutoCompleteRoutines, FilterClause)
{
    struct Case { QString clause; QString expected; } cases[] = {
        {QString(), QString()},
        {QStringLiteral("and g.AccountType=7"), QStringLiteral("and g.AccountType=7")},
        {QStringLiteral("   AND g.AccountType=7"), QStringLiteral("   AND g.AccountType=7")},
        {QStringLiteral("g.AccountType=7 and g.CurrencyID=1"), QStringLiteral("And g.AccountType=7 and g.CurrencyID=1")},
        {QStringLiteral("andromeda=1"), QStringLiteral("And andromeda=1")},
    };
    // One list serves all rows, since each SetFilterClause replaces the clause before it. No
    // database is needed for this.
    TNvAutoComplete_Account list;
    for (const Case& c : cases) {
        list.SetFilterClause(c.clause);
        EXPECT_EQ(list.GetFilterClause(), c.expected) << c.clause.toStdString();
    }
    // Setting a clause neither opens the list nor loads it.
    EXPECT_EQ(list.Kind(), int(aclAccountNumbers));
    EXPECT_FALSE(list.Active());
}

// ------------------------------------------------------------------ over a company

class AutoCompleteCompanyTest : public CompanyTest {
protected:
    // The base class goes first because the inserts and AdoptDatabase work on the company it
    // opens.
    void SetUp() override
    {
        CompanyTest::SetUp();
        struct Account { const char* No; const char* Name; int Type; int Suspended; int Lft; int Rgt; int Currency; };
        // 1000 spans 10 to 19 and so encloses 1100 to 1130, which lie between 11 and 18; it is the
        // one account with others beneath it. 1120 is suspended. Neither belongs in the loaded
        // list, which leaves five of the seven.
        const Account accounts[] = {
            {"1000", "Current Assets", 10, 0, 10, 19, 1},
            {"1100", "Cash", 7, 0, 11, 12, 1},
            {"1110", "Cash USD", 7, 0, 13, 14, 2},
            {"1120", "Old Bank", 7, 1, 15, 16, 1},
            {"1130", "bank mandiri", 7, 0, 17, 18, 1},
            {"2000", "Payables", 13, 0, 20, 21, 1},
            {"O'BRIEN", "Quoted Detail", 19, 0, 30, 31, 1},
        };
        // The currencies go in before the accounts that refer to them by ID.
        ExecCommit(QStringLiteral("insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE) values (1, 'IDR', 1)"));
        ExecCommit(QStringLiteral("insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE) values (2, 'USD', 15000)"));
        // The code passes through QuotedSQLLiteral because O'BRIEN holds a quote. Names are put
        // between plain quotes, so a name added here must not contain one.
        for (const Account& a : accounts)
            ExecCommit(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, SUSPENDED, LFT, RGT, CURRENCYID) "
                                      "values (%1, '%2', %3, %4, %5, %6, %7)")
                           .arg(QuotedSQLLiteral(a.No), QString::fromLatin1(a.Name))
                           .arg(a.Type).arg(a.Suspended).arg(a.Lft).arg(a.Rgt).arg(a.Currency));
        // The doubled quote stores the code as B'7. ROOT has ISROOT 1, which keeps it out of the
        // item look-up.
        ExecCommit(QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ISROOT) values ('A-100', 'Widget', 0)"));
        ExecCommit(QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ISROOT) values ('B''7', 'Quoted', 0)"));
        ExecCommit(QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ISROOT) values ('ROOT', 'Root', 1)"));

        // The data module borrows the fixture's open connection, so it sees the rows just
        // committed. Setting it as the current module comes last, once it has a database to offer
        // to the lists.
        Dm = std::make_unique<TdmDatabase>();
        Dm->NvDatabase()->Firebird()->AdoptDatabase(Db.get());
        SetDatabaseDM(Dm.get());
    }

    // The reverse of SetUp: the module stops being the current one, gives the borrowed connection
    // back, and is freed before the base class closes the company. Dm is still null if SetUp
    // failed before creating it.
    void TearDown() override
    {
        SetDatabaseDM(nullptr);
        if (Dm)
            Dm->NvDatabase()->Firebird()->DetachDatabase();
        Dm.reset();
        CompanyTest::TearDown();
    }

    // Doubles each single quote and adds the outer ones: O'BRIEN becomes 'O''BRIEN'.
    static QString QuotedSQLLiteral(const char* v)
    {
        return QLatin1Char('\'') + QString::fromLatin1(v).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
    }

    std::unique_ptr<TdmDatabase> Dm;
};

TEST_F(AutoCompleteCompanyTest, AccountListLoadsDetailAccounts)
{
    TNvAutoComplete_Account list;
    // Open(true) also loads the rows, so no separate Load is needed before reading them.
    list.Open(true);
    ASSERT_TRUE(list.Active());
    EXPECT_EQ(list.GetCodes(), (QStringList{QStringLiteral("1100"), QStringLiteral("1110"), QStringLiteral("1130"),
                                            QStringLiteral("2000"), QStringLiteral("O'BRIEN")}));
    EXPECT_EQ(list.GetNames(), (QStringList{QStringLiteral("Cash"), QStringLiteral("Cash USD"), QStringLiteral("bank mandiri"),
                                            QStringLiteral("Payables"), QStringLiteral("Quoted Detail")}));
    // Codes, names and account records run in parallel: index 1 is 1110, "Cash USD" and the record
    // with currency 2.
    ASSERT_EQ(list.GetAccounts()->Count(), 5);
    const TAccountClm& usd = list.GetAccounts()->Items(1);
    EXPECT_EQ(usd.AccountType, 7);
    EXPECT_EQ(usd.CurrencyID, 2);
    EXPECT_EQ(usd.Suspended, 0);
    TAccountClm copy;
    copy.Assign(usd);
    EXPECT_EQ(copy.GLAccount, QStringLiteral("1110"));
    EXPECT_EQ(copy.CurrencyID, 2);
    // Valid indexes are 0 to 4; the count itself is already out of range.
    EXPECT_THROW(list.GetAccounts()->Items(5), EAssertionFailed);

    // A condition narrows the list; Load reads the database again.
    list.SetFilterClause(QStringLiteral("g.AccountType = 13"));
    list.Load();
    EXPECT_EQ(list.GetCodes(), QStringList{QStringLiteral("2000")});
    // A replacement statement takes the place of the whole query. The filter on type 13 is still
    // set, yet 1000, of type 10 and normally left out as a parent, is what comes back.
    list.SetReplacementSQL(QStringLiteral("select GLACCOUNT, ACCOUNTNAME, SUSPENDED, ACCOUNTTYPE, CURRENCYID "
                                          "from GLACCNT where GLACCOUNT = '1000'"));
    list.Load();
    EXPECT_EQ(list.GetNames(), QStringList{QStringLiteral("Current Assets")});

    // Close ends the read transaction; Open starts it again.
    ASSERT_TRUE(list.Transaction());
    // The read transaction stays open after loading, until Close.
    EXPECT_TRUE(list.Transaction()->InTransaction());
    list.Close();
    EXPECT_FALSE(list.Transaction()->InTransaction());
}

TEST_F(AutoCompleteCompanyTest, AGivenTransactionReplacesTheListsOwn)
{
    TNvAutoComplete_Account list;
    list.Open(true);
    // A QPointer turns null when its object is deleted, so it shows the fate of the transaction
    // without owning it.
    QPointer<TNvTransaction> own = list.Transaction();
    ASSERT_TRUE(own);
    TNvTransaction given;
    // The given transaction is tied to the list's own database before the list gets it.
    given.SetDatabase(list.Database());
    list.SetTransaction(&given);
    EXPECT_TRUE(own.isNull());  // the list's own transaction is freed, not leaked
    EXPECT_EQ(list.Transaction(), &given);
    given.StartTransaction();
    list.Load();  // reads through the given transaction
    EXPECT_EQ(list.GetCodes().size(), 5);
    list.Close();
    // Close ends the transaction even though the caller supplied and started it.
    EXPECT_FALSE(given.InTransaction());
}

TEST_F(AutoCompleteCompanyTest, ListWithoutConnectionStaysInactive)
{
    // With no current data module the list finds no database. Open and Load then do nothing,
    // without raising an error.
    SetDatabaseDM(nullptr);
    TNvAutoComplete_Account list;
    list.Open(true);
    EXPECT_FALSE(list.Active());
    list.Load();
    EXPECT_TRUE(list.GetCodes().isEmpty());

    // This database object exists but was never connected. The list stays inactive and does not
    // even create a transaction.
    TNvDatabase closed;
    TNvAutoComplete_Account onClosed;
    onClosed.SetDatabase(&closed);
    onClosed.Open(true);
    EXPECT_FALSE(onClosed.Active());
    EXPECT_EQ(onClosed.Transaction(), nullptr);
}

TEST_F(AutoCompleteCompanyTest, TypingCompletesCodesFromTheAccountTable)
{
    TNvAutoComplete_Account list;
    list.Open(true);
    CompletingEdit edit;
    edit.Lines = list.GetCodes();

    // The steps share one edit, so each key works on what the last one left. The first "1" gives
    // 1100 with "100" selected; the second replaces that tail, making "11" and again 1100; "3"
    // makes "113", which only 1130 begins with; "0" completes the code and leaves nothing
    // selected.
    struct Step { const char* keys; QString text; QString selected; } steps[] = {
        {"1", QStringLiteral("1100"), QStringLiteral("100")}, // several matches: the first one
        {"1", QStringLiteral("1100"), QStringLiteral("00")},
        {"3", QStringLiteral("1130"), QStringLiteral("0")},
        {"0", QStringLiteral("1130"), QString()},
    };
    for (const Step& s : steps) {
        uiinput::Type(&edit, QString::fromLatin1(s.keys));
        EXPECT_EQ(edit.text(), s.text) << s.keys;
        EXPECT_EQ(edit.selectedText(), s.selected) << s.keys;
    }
    // No account begins with 119: the key goes in as typed.
    edit.clear();
    // After "11" the edit shows 1100 with "00" selected. The 9 is not consumed, so QLineEdit
    // replaces that tail with it.
    uiinput::Type(&edit, QStringLiteral("119"));
    EXPECT_EQ(edit.text(), QStringLiteral("119"));

    // Lower case completes to the stored code; the quote is just a character.
    edit.clear();
    uiinput::Type(&edit, QStringLiteral("o'"));
    EXPECT_EQ(edit.text(), QStringLiteral("O'BRIEN"));
    EXPECT_EQ(edit.selectedText(), QStringLiteral("BRIEN"));
}

TEST_F(AutoCompleteCompanyTest, TextExistsLooksUpItemsAndAccounts)
{
    // The kind chooses the table: A-100 is an item but no account. Codes must match in exact case.
    // The two texts shaped like SQL conditions have to be looked up as plain codes; put into the
    // statement unquoted, they would make its condition true and report a match.
    struct Case { QString text; int kind; bool exists; } cases[] = {
        {QStringLiteral("A-100"), aclItemNumbers, true},
        {QStringLiteral("a-100"), aclItemNumbers, false},
        {QStringLiteral("ROOT"), aclItemNumbers, false},
        {QStringLiteral("B'7"), aclItemNumbers, true},
        {QStringLiteral("x' or '1'='1"), aclItemNumbers, false},
        {QStringLiteral("1100"), aclAccountNumbers, true},
        {QStringLiteral("A-100"), aclAccountNumbers, false},
        {QStringLiteral("O'BRIEN"), aclAccountNumbers, true},
        {QStringLiteral("' or 1=1 --"), aclAccountNumbers, false},
    };
    QLineEdit edit;
    for (const Case& c : cases) {
        edit.setText(c.text);
        EXPECT_EQ(TNvAutoComplete::TextExists(&edit, c.kind), c.exists) << c.text.toStdString() << " kind " << c.kind;
    }
    // Each look-up ends its own transaction.
    EXPECT_TRUE(Dm->NvDatabase()->Transactions().Items().empty());
    // A failing look-up (a code longer than the column) reaches the caller; its transaction
    // is gone all the same.
    EXPECT_THROW(TNvAutoComplete::TextExists(QString(40, u'X'), aclItemNumbers), EIBError);
    EXPECT_TRUE(Dm->NvDatabase()->Transactions().Items().empty());
    // The statement objects have to be gone too, after the failing look-up as well.
    EXPECT_TRUE(Dm->NvDatabase()->SQLs().Items().empty());

    // Without a data module the answer is false, not an error, even for a code that exists.
    SetDatabaseDM(nullptr);
    EXPECT_FALSE(TNvAutoComplete::TextExists(QStringLiteral("A-100"), aclItemNumbers));
}

} // namespace
