// Statement texts, the schema-script reader and splitter, and the filter-condition splitter.
#include "support/CompanyFixture.h"
#include "support/QStringPrint.h"
#include "core/UtilityQuery.h"
#include "core/UtilitySQL.h"
#include "fb/IBSQL.h"
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <thread>
#include <vector>

using namespace testsupport;

namespace {

// Checks the SQL text helpers on strings held in the tests, and the helpers that run statements on
// a database from the company fixture. Script tests go through Split, which cuts a text at line
// feeds, hands the lines to SplitSQLScript and returns the statements, with its verdict beside
// them. Inputs use LF while expected statements use CR LF, because the splitter joins the lines of
// a statement with CR LF itself. The database tests put the fixture's Db and Tr on a TIBSQL before
// running anything, and check the result by reading the tables back.
QStringList Split(const QString& script, bool* ok = nullptr)
{
    QStringList out;
    // The verdict is kept apart from the list because a failed split may still have delivered the
    // statements it completed. A script ending in a line feed hands over one last empty line.
    const bool r = SplitSQLScript(script.split(QLatin1Char('\n')), out);
    if (ok) *ok = r;
    return out;
}

// A script and the statements it splits into; each script splits without error.
struct SplitCase { const char* name; const char* script; QStringList expected; };

// Taking the array by reference lets the compiler deduce N, so a table can grow without a count to
// maintain. Both the statements and the success flag are checked for each row, with the row's name
// in the failure trace.
template <std::size_t N>
void ExpectSplits(const SplitCase (&cases)[N])
{
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.name);
        bool ok = false;
        EXPECT_EQ(Split(QString::fromUtf8(c.script), &ok), c.expected);
        EXPECT_TRUE(ok);
    }
}

// Only a script's own transaction directives are left out by the script runners; a statement
// that merely mentions them is run.
TEST(SplitSQLScript, OnlyTransactionDirectivesAreLeftOut)
{
    const struct {
        const char* Statement;
        bool Directive;
    } cases[] = {
        {"commit", true},
        {"COMMIT WORK", true},
        {"  /* end of part one */ commit", true},
        {"-- done\ncommit", true},
        {"SET AUTODDL ON", true},
        {"set autoddl off", true},
        {"create procedure P as\nbegin\n  /* read once the fold is committed */\n  x = 1;\nend", false},
        {"update T set COMMITTED = 1", false},
        {"insert into LOG (TEXT) values ('COMMIT')", false},
        {"create table COMMITS (x integer)", false},
        {"select AUTODDL from T", false},
        {"/* commit */ create table A (x integer)", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsScriptTransactionDirective(QString::fromUtf8(c.Statement)), c.Directive) << c.Statement;
}

// SET TERM changes the terminator for the lines after it and is itself consumed, so it does not
// appear among the statements. A commit does appear: the splitter delivers it, and leaving it out
// is a separate decision made with IsScriptTransactionDirective.
TEST(SplitSQLScript, CutsScriptsIntoStatements)
{
    const SplitCase cases[] = {
        {"one line", "create table A (x integer);", {"create table A (x integer)"}},
        {"three lines keep their breaks", "create table A (\n  x integer,\n  y integer);",
         {"create table A (\r\n  x integer,\r\n  y integer)"}},
        {"blank lines between statements are skipped", "\n\ninsert into A values (1);\n\n   \ninsert into A values (2);\n",
         {"insert into A values (1)", "insert into A values (2)"}},
        {"set term around a procedure body",
         "SET TERM ^ ;\ncreate procedure P as\nbegin\n  x = 1;\n  y = 2;\nend^\nSET TERM ; ^\ncommit;",
         {"create procedure P as\r\nbegin\r\n  x = 1;\r\n  y = 2;\r\nend", "commit"}},
        {"one-line comment produces nothing", "/* just a comment */\ncreate table B (x integer);",
         {"create table B (x integer)"}},
        {"text after a closing comment joins the next statement",
         "/* first\n   second */ create table C\n(x integer);\ncreate table D (y integer);",
         {"create table C (x integer)", "create table D (y integer)"}},
        {"last statement without terminator", "insert into A values (1);\ninsert into A values (2)",
         {"insert into A values (1)", "insert into A values (2)"}},
        {"terminator followed by a comment", "insert into A values (1); /* one */\ninsert into A values (2);",
         {"insert into A values (1) /* one */", "insert into A values (2)"}},
        {"terminator followed by a comment over two lines", "insert into A values (1); /* one\n   the owner's; */\ninsert into A values (2);",
         {"insert into A values (1) /* one\r\n   the owner's; */", "insert into A values (2)"}},
        {"statement after the close of a comment that followed a terminator",
         "insert into A values (1); /* one\n\n two */ insert into A values (2);\ncommit;",
         {"insert into A values (1) /* one\r\n two */", "insert into A values (2)", "commit"}},
        {"procedure body whose terminator is followed by a comment over two lines",
         "SET TERM ^ ;\ncreate procedure P as\nbegin\n  x = 1;\nend^ /* P\n  ends; here^ */\nSET TERM ; ^\ncommit;",
         {"create procedure P as\r\nbegin\r\n  x = 1;\r\nend /* P\r\n  ends; here^ */", "commit"}},
        {"trailing blanks after the terminator", "insert into A values (1\n);   \ninsert into A values (2);",
         {"insert into A values (1\r\n)", "insert into A values (2)"}},
        {"terminator inside a quoted string", "insert into A values ('a;b');\ninsert into A values ('c');",
         {"insert into A values ('a;b')", "insert into A values ('c')"}},
        {"terminator inside a quoted string of a long statement", "insert into A values\n('x;y');\ncommit;",
         {"insert into A values\r\n('x;y')", "commit"}},
        {"statement after a one-line comment on its line", "/* the customers */ create table E (x integer);\ncommit;",
         {"create table E (x integer)", "commit"}},
        {"two one-line comments before a statement", "/* a */ /* b */ insert into A values (1);",
         {"insert into A values (1)"}},
        {"line comments are skipped, apostrophes in them too",
         "-- don't run this twice\ninsert into A values (1); -- the owner's row\ninsert into A values\n"
         "-- the customer's name follows\n('x');",
         {"insert into A values (1)", "insert into A values\r\n('x')"}},
        {"two dashes inside a quoted string stay", "insert into A values ('--not a comment');",
         {"insert into A values ('--not a comment')"}},
        {"apostrophe in a comment before a string with two dashes", "/* the owner's */ insert into A values ('--x');",
         {"insert into A values ('--x')"}},
        {"apostrophe in a comment inside a statement", "insert into A values (1,\n/* it's */ 'x;y');\ncommit;",
         {"insert into A values (1,\r\n/* it's */ 'x;y')", "commit"}},
        {"two dashes in a string that spans lines", "insert into A values ('a\n-- b;\nc');\ncommit;",
         {"insert into A values ('a\r\n-- b;\r\nc')", "commit"}},
        {"doubled apostrophes", "insert into A values ('it''s; -- fine');\ncommit;",
         {"insert into A values ('it''s; -- fine')", "commit"}},
        {"a comment that looks nested ends at its first close", "/* a /* b */ insert into A values (1);",
         {"insert into A values (1)"}},
        {"procedure body with comments and terminators in strings",
         "SET TERM ^ ;\ncreate procedure P as\nbegin\n  -- don't stop here;\n  x = '^;';\nend^\nSET TERM ; ^\ncommit;",
         {"create procedure P as\r\nbegin\r\n  x = '^;';\r\nend", "commit"}},
    };
    ExpectSplits(cases);
}

// A comment over several lines inside a statement is kept in the statement's text whole, and
// on every one of its lines hides what would be code outside it: apostrophes, two dashes,
// terminators. Outside it, an apostrophe or "/*" inside a string stays part of the string.
TEST(SplitSQLScript, CommentsOverSeveralLinesInsideAStatementHideTheirContent)
{
    const SplitCase cases[] = {
        {"apostrophe on a later line of a comment in a procedure body",
         "SET TERM ^ ;\ncreate procedure P as\nbegin\n  /* first line\n     the owner's note */\n  x = 1;\nend^\n"
         "SET TERM ; ^\ncommit;",
         {"create procedure P as\r\nbegin\r\n  /* first line\r\n     the owner's note */\r\n  x = 1;\r\nend",
          "commit"}},
        {"two dashes before the close of a comment do not strip the close",
         "SET TERM ^ ;\ncreate procedure P as\nbegin\n  /* first\n     -- note */\n  x = 1;\nend^\nSET TERM ; ^",
         {"create procedure P as\r\nbegin\r\n  /* first\r\n     -- note */\r\n  x = 1;\r\nend"}},
        {"two dashes on a middle line of a comment stay in it",
         "SET TERM ^ ;\ncreate procedure P as\nbegin\n  /* first\n  -- don't\n  */\n  x = 1;\nend^\nSET TERM ; ^",
         {"create procedure P as\r\nbegin\r\n  /* first\r\n  -- don't\r\n  */\r\n  x = 1;\r\nend"}},
        {"a terminator inside a comment does not end the statement",
         "SET TERM ^ ;\ncreate procedure P as\nbegin\n  /* first\n     not the end^\n  */\n  x = 1;\nend^\n"
         "SET TERM ; ^",
         {"create procedure P as\r\nbegin\r\n  /* first\r\n     not the end^\r\n  */\r\n  x = 1;\r\nend"}},
        {"code after the close of a comment on the same line is read as code",
         "SET TERM ^ ;\ncreate procedure P as\nbegin\n  /* first\n     the owner's note */ x = 'a^';\nend^\n"
         "SET TERM ; ^\ncommit;",
         {"create procedure P as\r\nbegin\r\n  /* first\r\n     the owner's note */ x = 'a^';\r\nend", "commit"}},
        {"code after the close ends the statement",
         "insert into A values (1,\n/* the first\n   one's */ 2);\ncommit;",
         {"insert into A values (1,\r\n/* the first\r\n   one's */ 2)", "commit"}},
        {"a comment open at the end of a statement's first line goes on",
         "SET TERM ^ ;\ncreate procedure P as /* the\n   owner's body */\nbegin\n  x = 1;\nend^\nSET TERM ; ^",
         {"create procedure P as /* the\r\n   owner's body */\r\nbegin\r\n  x = 1;\r\nend"}},
        {"a comment opening inside a string on the first line opens nothing",
         "insert into A values ('/*',\n'x');\ncommit;",
         {"insert into A values ('/*',\r\n'x')", "commit"}},
        {"a comment opening inside a string on a later line opens nothing",
         "insert into A values\n('/* it''s', 'y');\ncommit;",
         {"insert into A values\r\n('/* it''s', 'y')", "commit"}},
        {"two dashes after a comment closing before a statement",
         "/* a\n   b */ create table C -- the owner's\n(x integer);\ncommit;",
         {"create table C (x integer)", "commit"}},
    };
    ExpectSplits(cases);
}

// An unclosed comment makes the split fail, yet statements completed earlier stay in the list. In
// the third case nothing is delivered although the terminator was reached: a comment after the
// terminator belongs to that statement's text, so the statement is not complete until the comment
// closes.
TEST(SplitSQLScript, ScriptEndingInsideACommentReturnsFalse)
{
    struct Case { const char* name; const char* script; QStringList expected; };
    const Case cases[] = {
        {"between statements", "create table A (x integer);\n/* never\nclosed", {"create table A (x integer)"}},
        {"inside a statement", "create table A (x integer);\ncreate table B (\n  x integer /* never\n  closed);",
         {"create table A (x integer)"}},
        {"after a statement's terminator", "create table A (x integer); /* never\nclosed", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts as the opposite of the expected result, so the check below can only pass on a
        // value the splitter returned.
        bool ok = true;
        EXPECT_EQ(Split(QString::fromUtf8(c.script), &ok), c.expected);
        EXPECT_FALSE(ok);
    }
}

// Both kinds of line end are accepted and neither is kept in the text. A line end closes a line
// without opening another, so "a;\nb;\n" gives two entries, while text after the last line end
// still counts as a line.
TEST(LoadTextFileLines, ReadsCrLfAndLfAndKeepsTheLastLine)
{
    QTemporaryDir dir;
    struct Case { const char* name; QByteArray bytes; QStringList expected; };
    // Empty lines in the middle must survive: three line feeds between a and b give four entries,
    // two of them empty. The long line shows that no fixed read size cuts a line in two, and the
    // UTF-8 case that several bytes decode to one character.
    const Case cases[] = {
        {"CR LF", "a;\r\nb;\r\n", {"a;", "b;"}},
        {"LF only", "a;\nb;\n", {"a;", "b;"}},
        {"no end on the last line", "a;\r\nlast", {"a;", "last"}},
        {"empty lines kept", "a\n\n\nb", {"a", "", "", "b"}},
        {"UTF-8 text", "Rp \xE2\x80\x93 ok\n", {QString::fromUtf8("Rp \xE2\x80\x93 ok")}},
        {"long line over any buffer size", QByteArray(100000, 'x') + "\n", {QString(100000, QLatin1Char('x'))}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = dir.filePath(QStringLiteral("f.sql"));
        QFile f(name);
        // Each case reuses the same file name, so the file must be truncated, or a shorter text
        // would keep the tail of the one before.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.bytes);
        // Closing flushes what QFile has buffered; without it the loader could read a file that is
        // still incomplete.
        f.close();
        // The entry already in the list must still be first afterwards: lines are appended and the
        // list is not cleared, so a caller wanting only the file's lines passes an empty list.
        QStringList lines{QStringLiteral("kept")};
        LoadTextFileLines(lines, name);
        EXPECT_EQ(lines, QStringList{QStringLiteral("kept")} + c.expected);
    }
    QStringList lines;
    // A file that cannot be opened raises an error, so it cannot be mistaken for an empty script.
    EXPECT_THROW(LoadTextFileLines(lines, dir.filePath(QStringLiteral("missing.sql"))), EInOutError);
}

// Blanks and tabs separate words, and runs of them give no empty words. Blanks inside quotes do
// not separate, and a doubled apostrophe does not end the quoted text, so 'it''s a b' is one word.
// Operators do not separate either: X>1 stays whole, while NAME = gives two words.
TEST(SplitConditionWords, KeepsQuotedTextTogether)
{
    // This entry must be gone afterwards: unlike LoadTextFileLines, the function replaces what the
    // list held.
    QStringList words{QStringLiteral("old")};
    SplitConditionWords(QStringLiteral("  where  NAME = 'it''s a b'\tand X>1 "), words);
    EXPECT_EQ(words, (QStringList{QStringLiteral("where"), QStringLiteral("NAME"), QStringLiteral("="),
                                  QStringLiteral("'it''s a b'"), QStringLiteral("and"), QStringLiteral("X>1")}));
}

// A leading where is dropped, and and or each open a new term that keeps the connecting word in
// front. The and that belongs to a between does not open one, so "b between 2 and 3" stays in a
// single term. Every word is followed by one blank, which is why the expected terms end in a
// blank.
TEST(SplitConditionTerms, JoinsWordsIntoTerms)
{
    struct Case { const char* condition; QStringList expected; };
    const Case cases[] = {
        {"where a = 1 and b between 2 and 3 or c = 'x y'", {"a = 1 ", "and b between 2 and 3 ", "or c = 'x y' "}},
        {"a = 1 or b = 2", {"a = 1 ", "or b = 2 "}},
        {"NAME = 'it''s'", {"NAME = 'it''s' "}},
        {"X BETWEEN 1 AND 2", {"X BETWEEN 1 AND 2 "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.condition);
        QStringList terms;
        SplitConditionTerms(QString::fromUtf8(c.condition), terms);
        EXPECT_EQ(terms, c.expected);
    }
    QStringList terms;
    try {
        // After between and its first value only and may follow. Here or stands in its place,
        // which must raise the error with this exact text and not quietly give two terms.
        SplitConditionTerms(QStringLiteral("x between 1 or 2"), terms);
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Error in using keyword 'between'"));
    }
}

// An empty text counts as not given, and at least one amount must be given. Each one given has to
// be valid by itself: 100 with abc fails, though 100 alone passes. Quotes around a number are
// accepted, and 1.23456 with its five decimals is refused.
TEST(AreValidAmounts, NeedsBothWhenBothAreGiven)
{
    EXPECT_TRUE(AreValidAmounts(QStringLiteral("'100.50'"), QStringLiteral("200")));
    EXPECT_TRUE(AreValidAmounts(QStringLiteral("100"), QString()));
    EXPECT_FALSE(AreValidAmounts(QStringLiteral("100"), QStringLiteral("abc")));
    EXPECT_FALSE(AreValidAmounts(QString(), QString()));
    EXPECT_FALSE(AreValidAmounts(QStringLiteral("1.23456"), QString()));
}

// The block texts are kept once built: each is told apart by its table, its columns and its
// rows, also when several threads ask for them at once.
TEST(InsertRowsBlockSQL, KeptTextsAreToldApartByTableColumnsAndRows)
{
    struct Case {
        QString table;
        QStringList columns;
        int rows;
    };
    // The cases are neighbours that would collide if the key of a kept text were made by plain
    // joining: T with A and B, T with AB, and TA with B; table 2 with 12 rows and table 12 with 2
    // rows; no column and one empty column name; and a table name that itself contains the control
    // character 1F, which could pass for a separator.
    const std::vector<Case> cases = {
        {QStringLiteral("T"), {QStringLiteral("A"), QStringLiteral("B")}, 2},
        {QStringLiteral("T"), {QStringLiteral("A"), QStringLiteral("B")}, 3},
        {QStringLiteral("T"), {QStringLiteral("AB")}, 2},
        {QStringLiteral("T"), {QStringLiteral("B"), QStringLiteral("A")}, 2},
        {QStringLiteral("U"), {QStringLiteral("A"), QStringLiteral("B")}, 2},
        {QStringLiteral("TA"), {QStringLiteral("B")}, 2},
        {QStringLiteral("PX"), {}, 2},
        {QStringLiteral("PX"), {QString()}, 2},
        {QStringLiteral("PY\x1f" "A"), {QStringLiteral("B")}, 2},
        {QStringLiteral("PY"), {QStringLiteral("A"), QStringLiteral("B")}, 2},
        {QStringLiteral("2"), {QStringLiteral("A")}, 12},
        {QStringLiteral("12"), {QStringLiteral("A")}, 2},
    };
    // Holds the texts in the order of the cases. It is complete before the threads start and only
    // read by them, so they share it without a lock.
    std::vector<QString> first;
    for (const Case& c : cases) {
        const QString text = InsertRowsBlockSQL(c.table, c.columns, c.rows);
        SCOPED_TRACE(text.toStdString());
        // One placeholder for each value: two columns and three rows give six, and a table without
        // columns gives none.
        EXPECT_EQ(text.count(QLatin1Char('?')), c.columns.size() * c.rows);
        EXPECT_EQ(text.count(QStringLiteral(" INSERT INTO %1 (%2) VALUES (").arg(c.table, c.columns.join(QStringLiteral(", ")))),
                  c.rows);
        // Each value is declared with the type of a table column, so these declarations are as
        // many as the placeholders. The dot after the name keeps T from also matching TA.
        EXPECT_EQ(text.count(QStringLiteral("TYPE OF COLUMN %1.").arg(c.table)), c.columns.size() * c.rows);
        first.push_back(text);
    }
    // Compares every pair once. A key that mixed up two cases would return the text of one for the
    // other, and the two would be equal here.
    for (size_t i = 0; i < first.size(); ++i)
        for (size_t j = i + 1; j < first.size(); ++j)
            EXPECT_NE(first[i], first[j]) << i << " and " << j;
    std::vector<std::thread> threads;
    // One counter for each thread, and each thread writes only its own element, so no lock is
    // needed. The result is judged after the join, in the test's own thread.
    std::vector<int> mismatches(8, 0);
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            for (int round = 0; round < 200; ++round)
                for (size_t i = 0; i < cases.size(); ++i) {
                    // Each thread starts t cases further on, so that different texts are asked for
                    // at the same moment; with the same start they would mostly ask for the same
                    // one.
                    const Case& c = cases[(i + size_t(t)) % cases.size()];
                    if (InsertRowsBlockSQL(c.table, c.columns, c.rows) != first[(i + size_t(t)) % cases.size()])
                        ++mismatches[size_t(t)];
                }
        });
    // The threads hold references to locals of this test, so they must have ended before the
    // counters are read and before the locals go away.
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(mismatches, std::vector<int>(8, 0));
}

TEST(SQLQuoting, DoublesSingleQuotes)
{
    EXPECT_EQ(SQLQuoteEscape(QStringLiteral("O'Brien")), QStringLiteral("O''Brien"));
    // QuotedSQLStr doubles the apostrophe and adds the outer quotes, so the delete after it stays
    // text inside the literal. SQLQuoteEscape only doubles, and its caller supplies the quotes.
    EXPECT_EQ(QuotedSQLStr(QStringLiteral("a'; delete from T; --")), QStringLiteral("'a''; delete from T; --'"));
}

class TemplateQueriesTest : public CompanyTest {};

// Of the five rows only two group names come back: Default once although two rows carry it, and
// neither the empty name nor the null one. The name with the apostrophe returns as it was typed,
// without the doubling used to write it.
TEST_F(TemplateQueriesTest, FindTemplateTypesAndGroups)
{
    TIBSQL q;
    q.SetDatabase(Db.get());
    q.SetTransaction(Tr.get());
    // Relies on the fixture's database holding no template of type 13 at the start; the first
    // insert below turns the answer round.
    EXPECT_TRUE(HasNoTemplateType13(q));
    ExecSQLText(q, QStringLiteral("insert into Template (TemplateID, TemplateType, Name, GroupName) values (1, 13, 'A', 'Default')"));
    ExecSQLText(q, QStringLiteral("insert into Template (TemplateID, TemplateType, Name, GroupName) values (2, 1, 'B', 'Default')"));
    ExecSQLText(q, QStringLiteral("insert into Template (TemplateID, TemplateType, Name, GroupName) values (3, 1, 'C', '')"));
    ExecSQLText(q, QStringLiteral("insert into Template (TemplateID, TemplateType, Name) values (4, 1, 'D')"));
    ExecSQLText(q, QStringLiteral("insert into Template (TemplateID, TemplateType, Name, GroupName) values (5, 2, 'E', %1)")
                       .arg(QuotedSQLStr(QStringLiteral("Pak Budi's"))));
    EXPECT_FALSE(HasNoTemplateType13(q));
    // The list is replaced, not extended, so this entry must not be among the groups.
    QStringList groups{QStringLiteral("stale")};
    GetTemplateGroupNames(q, groups);
    // Sorted here so that the check does not depend on the order in which the query delivers the
    // names.
    groups.sort();
    EXPECT_EQ(groups, (QStringList{QStringLiteral("Default"), QStringLiteral("Pak Budi's")}));
}

// Takes the real schema script through the loader and the splitter without running it. A true
// result means that the script does not end inside a comment.
TEST_F(TemplateQueriesTest, SchemaScriptSplitsIntoRunnableStatements)
{
    QStringList lines, statements;
    LoadTextFileLines(lines, QStringLiteral(KESTROVA_DATA_SQL));
    EXPECT_TRUE(SplitSQLScript(lines, statements));
    // Stops the test on an empty list, where the loop below would pass without having looked at
    // anything.
    ASSERT_FALSE(statements.isEmpty());
    for (const QString& s : statements)
        EXPECT_FALSE(s.endsWith(QLatin1Char(';'))) << s.toStdString();
}

} // namespace

namespace {

class ExecSQLValuesTest : public CompanyTest {};

} // namespace

// The values go to the parameters by position, so a list that does not match the statement's
// parameters is refused before anything runs; a matching list binds every value.
TEST_F(ExecSQLValuesTest, AValueListThatDoesNotMatchTheParametersIsRefusedUnrun)
{
    TIBSQL q;
    q.SetDatabase(Db.get());
    q.SetTransaction(Tr.get());
    const QString insert = QStringLiteral("insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE) values (?, ?, ?)");
    struct Case {
        const char* name;
        QString sql;
        QVariantList values;
    };
    // The count that matters is that of distinct parameters. In the last case :ID stands in two
    // places but takes one value, so a list of two is one too many.
    const Case refused[] = {
        {"one value too few", insert, {7, QStringLiteral("AAA")}},
        {"one value too many", insert, {7, QStringLiteral("AAA"), 1, 2}},
        {"values for a statement without parameters", QStringLiteral("delete from CURRENCY where CURRENCYID = 7"), {7}},
        {"a named parameter counts once", QStringLiteral("insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE) "
                                                         "values (:ID, 'N' || :ID, 1)"), {7, 8}},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(ExecSQLValues(q, c.sql, c.values), EIBClientError);
        // Counts both numbers used by the cases, so a row stored before the refusal would show up
        // whichever case wrote it.
        EXPECT_EQ(SelectInteger(q, QStringLiteral("select count(*) from CURRENCY where CURRENCYID in (7, 8)")), 0);
    }
    // The same query object goes on working after the refusals, now with matching lists. In the
    // next call the single value 8 fills both places of :ID and gives the name N8.
    ExecSQLValues(q, insert, {7, QStringLiteral("AAA"), 2});
    ExecSQLValues(q, QStringLiteral("insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE) values (:ID, 'N' || :ID, 1)"),
                  {8});
    EXPECT_EQ(SelectText(q, QStringLiteral("select list(CURRENCYNAME || ':' || cast(EXCHANGERATE as integer), ',') from "
                                           "(select * from CURRENCY where CURRENCYID in (?, ?) order by CURRENCYID)"),
                         {7, 8}),
              QStringLiteral("AAA:2,N8:1"));
}

// Rows go in blocks, one call each; only a block of one row and the rows of a block that fails
// go one by one, so that the failing row is met on its own. Every row is stored once, with its
// own values, in its order.
TEST_F(ExecSQLValuesTest, RowsAreInsertedInBlocksAndAFailedBlockRowByRow)
{
    TIBSQL q;
    q.SetDatabase(Db.get());
    q.SetTransaction(Tr.get());
    const QStringList columns{QStringLiteral("CURRENCYID"), QStringLiteral("CURRENCYNAME"), QStringLiteral("EXCHANGERATE")};
    const QString one = QStringLiteral("insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE) values (?, ?, ?)");
    // The names contain apostrophes, a semicolon and a question mark, so they come back unchanged
    // only if values travel as parameters and are not written into the block's text. Rates rise in
    // quarters, which Currency holds exactly.
    auto rowsOf = [](int count, int firstID) {
        std::vector<QVariantList> rows;
        for (int r = 0; r < count; ++r)
            rows.push_back({firstID + r, QStringLiteral("'%1'; ?").arg(firstID + r), QVariant::fromValue(Currency(r) / Currency(4))});
        return rows;
    };
    // Reads a range of rows back as one text in order of number. The rate is multiplied by 100 and
    // cast to an integer, so no decimal formatting enters the comparison: row 3 has 0.75 and shows
    // 75.
    auto stored = [&](int firstID, int count) {
        return SelectText(q, QStringLiteral("select list(CURRENCYID || '=' || CURRENCYNAME || '@' || cast(EXCHANGERATE * 100 as integer), ',') from "
                                            "(select * from CURRENCY where CURRENCYID between ? and ? order by CURRENCYID)"),
                          {firstID, firstID + count - 1});
    };
    // The second member lists the row indexes expected to go one by one with blocks of 8. Nine
    // rows make a block of 0 to 7 and a single row 8; seventeen make two blocks and row 16; two
    // rows still form a short block.
    const struct {
        int rows;
        std::vector<size_t> oneByOne;
    } cases[] = {{0, {}}, {1, {0}}, {2, {}}, {8, {}}, {9, {8}}, {17, {16}}};
    // Each case gets its own hundred numbers, because the rows of earlier cases are still stored
    // and the numbers must not repeat.
    int firstID = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        const auto rows = rowsOf(c.rows, firstID);
        std::vector<size_t> single;
        std::vector<int> written(size_t(c.rows), 0);
        InsertRowBlocks(
            q, QStringLiteral("CURRENCY"), columns, rows, 8,
            [&](size_t r) {
                // The index counts from the start of all rows, not from the start of a block, so
                // it can be used on rows directly.
                single.push_back(r);
                ExecSQLValues(q, one, rows[r]);
            },
            [&](size_t first, size_t count) {
                // Counts how often each row is reported as written. The callback for single rows
                // does not touch these counters, so the expected 1 for row 8 of nine shows that
                // single rows are reported here too.
                for (size_t k = first; k < first + count; ++k)
                    ++written[k];
            });
        EXPECT_EQ(single, c.oneByOne);
        EXPECT_EQ(written, std::vector<int>(size_t(c.rows), 1));
        QStringList expected;
        for (int r = 0; r < c.rows; ++r)
            expected << QStringLiteral("%1='%1'; ?@%2").arg(firstID + r).arg(r * 25);
        // With no rows there is no range to read, and an empty string is compared with the empty
        // join.
        EXPECT_EQ(c.rows ? stored(firstID, c.rows) : QString(), expected.join(QLatin1Char(',')));
        firstID += 100;
    }

    // The eleventh of twelve rows takes a number already stored: its block is tried once, then its
    // rows one by one up to the failing one, whose own error is what the caller meets.
    ExecSQLValues(q, one, {5010, QStringLiteral("X"), 1});
    // Numbers 5000 to 5011, so index 10 is the one already taken. Rows 0 to 7 go in as a block,
    // the block of rows 8 to 11 fails, and its rows are then tried singly.
    const auto rows = rowsOf(12, 5000);
    std::vector<size_t> single;
    try {
        // The callback for written rows is left out here: it is optional.
        InsertRowBlocks(q, QStringLiteral("CURRENCY"), columns, rows, 8, [&](size_t r) {
            single.push_back(r);
            ExecSQLValues(q, one, rows[r]);
        });
        ADD_FAILURE() << "a row taking a stored number was inserted";
    } catch (const EIBError& e) {
        // Either word is accepted, in any case, since the message may name the primary key or
        // speak of a unique one.
        EXPECT_TRUE(e.Message().contains(QStringLiteral("PRIMARY"), Qt::CaseInsensitive) ||
                    e.Message().contains(QStringLiteral("unique"), Qt::CaseInsensitive))
            << e.Message().toStdString();
    }
    // Row 11 is missing because the error of row 10 ends the walk. Rows 8 and 9 could be stored
    // singly only because the failed block had left nothing of them behind.
    EXPECT_EQ(single, (std::vector<size_t>{8, 9, 10}));
    // Eight rows from the first block, two single ones and the row stored beforehand make 11.
    EXPECT_EQ(SelectInteger(q, QStringLiteral("select count(*) from CURRENCY where CURRENCYID between 5000 and 5011")), 11);
    EXPECT_EQ(SelectText(q, QStringLiteral("select CURRENCYNAME from CURRENCY where CURRENCYID = 5010")), QStringLiteral("X"));
}
