// Expressions: literals, operators and their precedence, conversions between kinds, null
// rules, sets, the <...> and [...] host terms and the expression cache.
#include "FsScriptTestSupport.h"

#include "rtl/Format.h"
#include "rtl/Variant.h"

#include <gtest/gtest.h>

using namespace fstest;

namespace fsexpressiontest {

// Expected is the text that Show gives for a value: its kind, a colon and the value. Comparing it
// checks the kind too, so 6 / 3 must be "float:2" and would fail as "int:2". The tables in this
// file run each expression through Evaluate and compare that text.
struct TExprCase {
    const char* Expression;
    const char* Expected;
};

// Fixes the date order and separator, so that date texts do not depend on the default settings. It
// changes the script passed in and returns the same one.
TfsScript& ScriptWithSettings(TfsScript& s)
{
    TFormatSettings fs = DefaultFormatSettings();
    fs.ShortDateFormat = QStringLiteral("dd/MM/yyyy");
    fs.DateSeparator = u'/';
    s.SetFormatSettings(fs);
    return s;
}

} // namespace fsexpressiontest

using namespace fsexpressiontest;

// A table of expressions that need no variables or host values. One script evaluates them all in
// turn.
TEST(FsExpression, OperatorsAndLiterals)
{
    // Some results are easy to get wrong. Integer division cuts toward zero, so -7 div 2 is -3 and
    // -7 mod 3 is -1, while "/" gives a float even for 6 / 3. Null equals Null but not 0, so
    // if(Null = 0, 0, 5) gives 5. With a number on the right, "in" tests flags: 6 is 4 + 2, so 2
    // is in it and 1 is not. The cases containing 1 div 0 pass only if that part is never
    // evaluated.
    static const TExprCase cases[] = {
        // numbers, precedence, integer and real division
        {"1 + 2 * 3", "int:7"},
        {"(1 + 2) * 3", "int:9"},
        {"-2 * -3", "int:6"},
        {"7 div 2", "int:3"},
        {"-7 div 2", "int:-3"},
        {"7 mod 3", "int:1"},
        {"-7 mod 3", "int:-1"},
        {"7 / 2", "float:3.5"},
        {"6 / 3", "float:2"},
        {"1.5 + 1", "float:2.5"},
        {"2 - 0.25 * 4", "float:1"},
        {"1e3 + 1", "float:1001"},
        {"$FF", "int:255"},
        {"1 shl 4", "int:16"},
        {"256 shr 4", "int:16"},
        {"2147483647 + 1", "int:2147483648"},
        // texts
        {"'It''s'", "str:It's"},
        {"'a' + 'b' + 'c'", "str:abc"},
        {"'Line' + #13#10 + 'Next'", "str:Line\r\nNext"},
        {"'A'#66'C'", "str:ABC"},
        {"#$41", "str:A"},
        {"'Total: ' + 5", "str:Total: 5"},
        {"2.5 + ' kg'", "str:2.5 kg"},
        {"''", "str:"},
        // comparisons and logic
        {"1 < 2", "bool:true"},
        {"2 <= 1", "bool:false"},
        {"'abc' = 'abc'", "bool:true"},
        {"'abc' = 'ABC'", "bool:false"},
        {"'b' > 'a'", "bool:true"},
        {"'10' = 10", "bool:true"},
        {"1.0 = 1", "bool:true"},
        {"(1 < 2) and (3 < 4)", "bool:true"},
        {"(1 > 2) or (3 > 4)", "bool:false"},
        {"not (1 = 1)", "bool:false"},
        {"True xor False", "bool:true"},
        {"12 and 10", "int:8"},
        {"12 or 3", "int:15"},
        {"12 xor 10", "int:6"},
        {"not 0", "int:-1"},
        // null rules: = and <> answer, arithmetic keeps null
        {"Null = Null", "bool:true"},
        {"5 <> Null", "bool:true"},
        {"Null <> Null", "bool:false"},
        {"Null + 1", "null"},
        {"IIF(Null <> NULL, 1, 0)", "int:0"},
        // if(...) in an expression is the conditional of printed forms; only the branch taken is evaluated
        {"if(2 > 1, 'yes', 'no')", "str:yes"},
        {"IF (1 = 0, 1 div 0, 7) * 2", "int:14"},
        {"if(Null = 0, 0, 5)", "int:5"},
        {"nil = nil", "bool:true"},
        // sets and membership
        {"3 in [1, 2, 3]", "bool:true"},
        {"5 in [1..4]", "bool:false"},
        {"'c' in ['a'..'z']", "bool:true"},
        {"'C' in ['a'..'z']", "bool:false"},
        {"[1, 2, 4]", "list:[int:1,int:2,int:4]"},
        {"2 in 6", "bool:true"},
        {"1 in 6", "bool:false"},
        {"[]", "list:[]"},
        // short-circuit: the right side is not evaluated
        {"(1 = 2) and (1 div 0 = 1)", "bool:false"},
        {"(1 = 1) or (1 div 0 = 1)", "bool:true"},
    };
    TfsScript script;
    for (const TExprCase& c : cases) {
        SCOPED_TRACE(c.Expression);
        EXPECT_EQ(Show(script.Evaluate(QString::fromUtf8(c.Expression))), c.Expected);
    }
}

// Plus joins two sets and keeps a shared element once, so b appears a single time. Minus removes
// the elements of the right side: [1, 2, 4] without 2 and 4 leaves [1].
TEST(FsExpression, SetLiteralsWithTwoElementsAreLists)
{
    TfsScript script;
    EXPECT_EQ(Show(script.Evaluate(QStringLiteral("['a', 'b']"))), "list:[str:a,str:b]");
    EXPECT_EQ(Show(script.Evaluate(QStringLiteral("['a', 'b'] + ['b', 'c']"))), "list:[str:a,str:b,str:c]");
    EXPECT_EQ(Show(script.Evaluate(QStringLiteral("[1, 2, 4] - [2, 4]"))), "list:[int:1]");
}

// Checks which kind wins when kinds are mixed. Currency stays currency with a whole number, but
// becomes a float with 0.5; a date plus a number stays a date, and the difference of two dates is
// a float count of days.
TEST(FsExpression, CurrencyAndDatesKeepTheirKinds)
{
    TfsScript script;
    // Needed for the last two cases: '31/01/2024' is read and 29/02/2024 is written in day, month,
    // year order.
    ScriptWithSettings(script);
    // Built from text so that all four decimals are exact; doubled it must be 2469.1356 and halved
    // 617.2839.
    script.AddVariable(QStringLiteral("Price"), QVariant::fromValue(Currency::FromString(QStringLiteral("1234.5678"))));
    script.AddVariable(QStringLiteral("Day"), QVariant::fromValue(EncodeDate(2024, 1, 31)));
    // Stored as a plain QDate, unlike Day, to check that both date types work together. From 31
    // January to 29 February 2024 is 29 days.
    script.AddVariable(QStringLiteral("QtDay"), QDate(2024, 2, 29));
    static const TExprCase cases[] = {
        {"Price + 1", "cur:1235.5678"},
        {"Price * 2", "cur:2469.1356"},
        {"Price - Price", "cur:0"},
        {"Price / 2", "cur:617.2839"},
        {"Price + 0.5", "float:1235.0678"},
        {"Price > 1000", "bool:true"},
        {"Day + 1", "date:2024-02-01 00:00:00"},
        {"Day - 1", "date:2024-01-30 00:00:00"},
        {"QtDay - Day", "float:29"},
        {"QtDay > Day", "bool:true"},
        {"Day = '31/01/2024'", "bool:true"},
        {"DateToStr(QtDay)", "str:29/02/2024"},
    };
    for (const TExprCase& c : cases) {
        SCOPED_TRACE(c.Expression);
        EXPECT_EQ(Show(script.Evaluate(QString::fromUtf8(c.Expression))), c.Expected);
    }
}

// Terms in <...> or [...] are handed to OnGetValue by name, without the outer marks. The handler
// sets the value and returns true, or returns false for a name it does not know.
TEST(FsExpression, HostTermsGoToOnGetValue)
{
    TfsScript script;
    QStringList asked;
    // The handler records every name it is asked for in a list captured by reference, so asked
    // must outlive the evaluations that use it.
    script.OnGetValue = [&asked](const QString& name, QVariant& value) {
        asked.append(name);
        if (name == QLatin1String("First_Query.\"COLUMNVALUE_1\"")) { value = 150; return true; }
        // Returning true with a null value means the name is known and has no value. That differs
        // from returning false, and it is what sends the IIF case for this column to its last
        // argument, 0.
        if (name == QLatin1String("First_Query.\"COLUMNVALUE_2\"")) { value = VarNull(); return true; }
        if (name == QLatin1String("Page#")) { value = 2; return true; }
        if (name == QLatin1String("Item Total Cost")) { value = 12.5; return true; }
        // Serves both [Quantity] and the bare Quantity in one expression: 3 + 3 = 6.
        if (name == QLatin1String("Quantity")) { value = 3; return true; }
        // A whole aggregate expression arrives as a single name, so only its beginning is
        // compared. The case adds 1 to this 99 and expects 100.
        if (name.startsWith(QLatin1String("SUM("))) { value = 99; return true; }
        return false;
    };
    static const TExprCase cases[] = {
        {"<First_Query.\"COLUMNVALUE_1\"> * 2", "int:300"},
        {"IIF(<First_Query.\"COLUMNVALUE_2\"> <> NULL, <First_Query.\"COLUMNVALUE_2\">, 0)", "int:0"},
        {"IIF(<First_Query.\"COLUMNVALUE_1\"> <> NULL, <First_Query.\"COLUMNVALUE_1\">, 0)", "int:150"},
        {"<Page#> = 1", "bool:false"},
        {"<Page#> <= 2", "bool:true"},
        {"[Page#] + 1", "int:3"},
        {"[Item Total Cost] * 2", "float:25"},
        {"[Quantity] + Quantity", "int:6"},
        {"<SUM(<First_Query.\"COLUMNVALUE_1\">,0,1)-SUM(<First_Query.\"COLUMNVALUE_1\">,0,0)> + 1", "int:100"},
    };
    for (const TExprCase& c : cases) {
        SCOPED_TRACE(c.Expression);
        EXPECT_EQ(Show(script.Evaluate(QString::fromUtf8(c.Expression))), c.Expected);
    }
    // Confirms that the inner <...> marks did not end the outer term early: the complete text,
    // with both SUM calls, was asked for as one name.
    EXPECT_TRUE(asked.contains(QStringLiteral("SUM(<First_Query.\"COLUMNVALUE_1\">,0,1)-SUM(<First_Query.\"COLUMNVALUE_1\">,0,0)")));

    // When the handler returns false and no script name fits, the error names the term without its
    // marks. Column 5 is where the opening "<" stands.
    const EScriptError e = CatchScriptError([&] { script.Evaluate(QStringLiteral("1 + <Unknown.\"X\">")); });
    EXPECT_EQ(e.Name(), QStringLiteral("Unknown.\"X\""));
    EXPECT_EQ(e.Line(), 1);
    EXPECT_EQ(e.Column(), 5);
}

// No OnGetValue handler is set, so the name in angle marks has to be found among the script's own
// variables: 41 + 1 = 42.
TEST(FsExpression, AngleNameFallsBackToScriptNames)
{
    TfsScript script;
    script.AddVariable(QStringLiteral("Counter"), 41);
    EXPECT_EQ(Show(script.Evaluate(QStringLiteral("<Counter> + 1"))), "int:42");
}

// The same expression text is evaluated 1000 times while the host value and X change. A cache may
// keep the parsed expression but not any value read through it.
TEST(FsExpression, CachedExpressionsSeeCurrentValues)
{
    TfsScript script;
    script.AddVariable(QStringLiteral("X"), 1);
    int row = 0;
    script.OnGetValue = [&row](const QString& name, QVariant& value) {
        if (name != QLatin1String("ds.\"N\"")) return false;
        value = row;
        return true;
    };
    const QString expr = QStringLiteral("<ds.\"N\"> * 10 + X");
    int total = 0;
    // The loop counter is the variable declared above, not a new one, because the handler reads it
    // by reference. For row 5, X is 2 and the result is 5 * 10 + 2 = 52.
    for (row = 0; row < 1000; ++row) {
        script.SetVariable(QStringLiteral("X"), row % 3);
        total += script.Evaluate(expr).toInt();
    }
    // The same sum worked out in C++, 4995999 in all. Since it is a total, a single stale row or X
    // would normally show up as a difference.
    int expected = 0;
    for (int r = 0; r < 1000; ++r) expected += r * 10 + r % 3;
    EXPECT_EQ(total, expected);
}

// Expressions can use the variables, constants and functions of a loaded program. The program has
// no main block and only Compile is called, yet Rate and Base already have their initial values.
TEST(FsExpression, ExpressionsSeeProgramGlobalsAndFunctions)
{
    TfsScript script;
    script.SetLines(QStringLiteral(
        "var Rate: Double = 0.1;\n"
        "const Base = 100;\n"
        "function Tax(Amount: Double): Double;\n"
        "begin\n"
        "  Result := Amount * Rate;\n"
        "end;\n"));
    ASSERT_TRUE(script.Compile()) << script.ErrorMsg().toStdString();
    // Tax gives 100 * 0.1 = 10, and adding Base makes 110. After Rate is set to 0.5 the same text
    // gives 50 + 100 = 150, so the function reads the current global.
    EXPECT_EQ(Show(script.Evaluate(QStringLiteral("Tax(Base) + Base"))), "float:110");
    script.SetVariable(QStringLiteral("Rate"), 0.5);
    EXPECT_EQ(Show(script.Evaluate(QStringLiteral("Tax(Base) + Base"))), "float:150");
    // Asked for in lower case although declared as Rate: variable names ignore case.
    EXPECT_EQ(Show(script.GetVariable(QStringLiteral("rate"))), "float:0.5");
}
