// The function library with typical values, under fixed format settings.
#include "FsScriptTestSupport.h"

#include "rtl/Format.h"

#include <gtest/gtest.h>

using namespace fstest;

namespace fsfunctionstest {

// Expected is the text Show makes of a result: a type tag, a colon, then the value. A function
// that returns the right number as the wrong type therefore fails too, since int:3 and float:3
// differ.
struct TFunctionCase {
    const char* Expression;
    const char* Expected;
};

// Pins the separators and patterns that the expected texts depend on. Fields not set here keep
// their DefaultFormatSettings values, and the month name in "09 Feb 2024" is one text that rests
// on those.
TFormatSettings TestSettings()
{
    TFormatSettings fs = DefaultFormatSettings();
    fs.DecimalSeparator = u'.';
    fs.ThousandSeparator = u',';
    fs.ShortDateFormat = QStringLiteral("dd/MM/yyyy");
    fs.DateSeparator = u'/';
    fs.LongTimeFormat = QStringLiteral("hh:nn:ss");
    return fs;
}

} // namespace fsfunctionstest

using namespace fsfunctionstest;

TEST(FsFunctions, LibraryFunctionsWithTypicalValues)
{
    // Several rows fix a choice that is easy to break. Division by zero in the branch IIF does not
    // take must raise nothing. Round takes halves to the even neighbour, so 2.5 gives 2 and 3.5
    // gives 4. Max(3, 1.5) keeps the integer type of the argument it picks, while Min returns the
    // float. Copy past the end shortens its result or gives an empty text. IncMonth from 31
    // January 2024 stops at 29 February, and DayOfWeek counts Sunday as 1.
    static const TFunctionCase cases[] = {
        {"IIF(1 < 2, 'yes', 'no')", "str:yes"},
        {"IIF(False, 1 div 0, 5)", "int:5"},
        {"Format('%s has %d items', ['Box', 3])", "str:Box has 3 items"},
        {"Format('%.2f', [1234.567])", "str:1234.57"},
        {"Format('%8.2n', [1234.5])", "str:1,234.50"},
        {"Format('%d', 7)", "str:7"},
        {"FormatFloat('#,##0.00', 1234567.891)", "str:1,234,567.89"},
        {"FormatFloat('#,##0.00;(#,##0.00)', -5)", "str:(5.00)"},
        {"FormatFloat('0.##', 2.5)", "str:2.5"},
        {"FormatDateTime('dd mmm yyyy', EncodeDate(2024, 2, 9))", "str:09 Feb 2024"},
        {"FormatDateTime('yyyy-mm-dd hh:nn', EncodeDate(2024, 2, 9) + EncodeTime(13, 5, 0, 0))", "str:2024-02-09 13:05"},
        {"Pos('cd', 'abcdef')", "int:3"},
        {"Pos('x', 'abc')", "int:0"},
        {"Copy('abcdef', 2, 3)", "str:bcd"},
        {"Copy('abc', 2, 10)", "str:bc"},
        {"Copy('abc', 5, 1)", "str:"},
        {"Length('hello')", "int:5"},
        {"Length(['a', 'b', 'c'])", "int:3"},
        {"UpperCase('abc')", "str:ABC"},
        {"LowerCase('ABC')", "str:abc"},
        {"Trim('  a b  ')", "str:a b"},
        {"TrimLeft('  a ')", "str:a "},
        {"TrimRight('  a ')", "str:  a"},
        {"IntToStr(42)", "str:42"},
        {"StrToInt(' 17')", "int:17"},
        {"StrToIntDef('x', -1)", "int:-1"},
        {"FloatToStr(2.5)", "str:2.5"},
        {"FloatToStr(1/3)", "str:0.333333333333333"},
        {"StrToFloat('1.75') * 2", "float:3.5"},
        {"DateToStr(EncodeDate(2023, 12, 31))", "str:31/12/2023"},
        {"StrToDate('01/02/2024') = EncodeDate(2024, 2, 1)", "bool:true"},
        {"TimeToStr(EncodeTime(8, 30, 15, 0))", "str:08:30:15"},
        {"DateTimeToStr(EncodeDate(2024, 1, 2) + EncodeTime(3, 4, 5, 0))", "str:02/01/2024 03:04:05"},
        {"Round(2.5)", "int:2"},
        {"Round(3.5)", "int:4"},
        {"Round(-2.6)", "int:-3"},
        {"Trunc(-2.6)", "int:-2"},
        {"Int(-2.6)", "float:-2"},
        {"Frac(2.75)", "float:0.75"},
        {"Abs(-3)", "int:3"},
        {"Abs(-2.5)", "float:2.5"},
        {"Min(3, 1.5)", "float:1.5"},
        {"Max(3, 1.5)", "int:3"},
        {"Sqrt(16)", "float:4"},
        {"Power(2, 10)", "float:1024"},
        {"Chr(65) + Chr(66)", "str:AB"},
        {"Ord('A')", "int:65"},
        {"StringReplace('a-b-c', '-', '+', [rfReplaceAll])", "str:a+b+c"},
        {"StringReplace('a-b-c', '-', '+', [])", "str:a+b-c"},
        {"StringReplace('aXbx', 'x', '_', [rfReplaceAll, rfIgnoreCase])", "str:a_b_"},
        {"CompareText('abc', 'ABC')", "int:0"},
        {"SameText('abc', 'ABD')", "bool:false"},
        {"QuotedStr('it''s')", "str:'it''s'"},
        {"NameCase('jOHN smith')", "str:John Smith"},
        {"StringOfChar('*', 3)", "str:***"},
        {"IntToHex(255, 4)", "str:00FF"},
        {"VarToStr(Null)", "str:"},
        {"VarToStr(12)", "str:12"},
        {"VarIsNull(Null)", "bool:true"},
        {"ValidInt('12a')", "bool:false"},
        {"ValidFloat('1.5')", "bool:true"},
        {"ValidDate('31/02/2024')", "bool:false"},
        {"DayOfWeek(EncodeDate(2024, 6, 2))", "int:1"},
        {"IncMonth(EncodeDate(2024, 1, 31), 1)", "date:2024-02-29 00:00:00"},
        {"IsLeapYear(2100)", "bool:false"},
        {"DaysInMonth(EncodeDate(2024, 2, 10))", "int:29"},
        {"Integer('12') + 1", "int:13"},
        {"TDateTime(45000)", "date:2023-03-15 00:00:00"},
        {"CurrToStr(StrToCurr('12.3400'))", "str:12.34"},
        {"Date = Int(Now)", "bool:true"},
        {"Date <= Now", "bool:true"},
    };
    // One script serves the whole table, so an expression must leave nothing behind that changes a
    // later one. The settings go in before the first evaluation.
    TfsScript script;
    script.SetFormatSettings(TestSettings());
    for (const TFunctionCase& c : cases) {
        // All rows share one assertion, so the trace is what tells which expression failed.
        SCOPED_TRACE(c.Expression);
        EXPECT_EQ(Show(script.Evaluate(QString::fromUtf8(c.Expression))), c.Expected);
    }
}

// These procedures return nothing and change their arguments instead, so a whole program is needed
// to carry the changes into Output.
TEST(FsFunctions, ProceduresWithVarArguments)
{
    TfsScript script;
    script.SetFormatSettings(TestSettings());
    // Delete turns 'abcdef' into 'adef', and Insert at position 1 makes it 'XYadef'. The counter
    // goes 5, 6, 16, 14. DecodeDate fills three variables in one call, and Format prints the month
    // as 7 without a leading zero.
    script.SetLines(QStringLiteral(
        "var Output: String;\n"
        "var s: String; n, y, m, d: Integer;\n"
        "begin\n"
        "  s := 'abcdef';\n"
        "  Delete(s, 2, 2);\n"
        "  Insert('XY', s, 1);\n"
        "  n := 5; Inc(n); Inc(n, 10); Dec(n, 2);\n"
        "  DecodeDate(EncodeDate(2024, 7, 15), y, m, d);\n"
        "  Output := s + ' ' + IntToStr(n) + ' ' + Format('%d-%d-%d', [y, m, d]);\n"
        "end."));
    // Compile is not called first: Execute has to manage with the lines just set.
    script.Execute();
    EXPECT_EQ(Show(script.GetVariable(QStringLiteral("Output"))), "str:XYadef 14 2024-7-15");
}

TEST(FsFunctions, FormatFloatOfCurrencyIsExact)
{
    TfsScript script;
    script.SetFormatSettings(TestSettings());
    // The value is built from text and handed over as a Currency, so no double comes between the
    // digits and FormatFloat. Currency counts ten-thousandths, which makes .005 exactly 50 of
    // them; that half cent rounds up to .01.
    script.AddVariable(QStringLiteral("Amount"), QVariant::fromValue(Currency::FromString(QStringLiteral("1000000000000.005"))));
    EXPECT_EQ(Show(script.Evaluate(QStringLiteral("FormatFloat('#,##0.00', Amount)"))), "str:1,000,000,000,000.01");
}

TEST(FsFunctions, ConversionErrorsNameTheFunction)
{
    // Text is only a fragment looked for inside the message, so wording around it may change. Name
    // must match in full, in the library's own spelling.
    static const struct {
        const char* Expression;
        const char* Name;
        const char* Text;
    } cases[] = {
        {"StrToInt('12x')", "StrToInt", "'12x' is not a valid integer value"},
        {"StrToFloat('abc')", "StrToFloat", "'abc' is not a valid floating point value"},
        {"StrToDate('99/99/2024')", "StrToDate", "'99/99/2024' is not a valid date"},
        {"Copy('abc')", "Copy", "Not enough actual parameters"},
        {"Pos('a', 'b', 'c')", "Pos", "Too many actual parameters"},
        {"FormatFloat('0.00', Null)", "FormatFloat", "Null"},
        {"Sqrt(-1)", "Sqrt", "Invalid floating point operation"},
    };
    TfsScript script;
    script.SetFormatSettings(TestSettings());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Expression);
        // The lambda delays the evaluation until CatchScriptError can receive the exception and
        // hand it back for inspection.
        const EScriptError e = CatchScriptError([&] { script.Evaluate(QString::fromUtf8(c.Expression)); });
        EXPECT_EQ(e.Name(), QString::fromUtf8(c.Name));
        EXPECT_TRUE(e.Text().contains(QString::fromUtf8(c.Text))) << e.Text().toStdString();
        EXPECT_EQ(e.Line(), 1);
    }
}

TEST(FsFunctions, HostFunctionReplacesLibraryFunction)
{
    TfsScript script;
    // The lambda ignores its argument. The library function would return 'X', so "host" can only
    // come from the replacement.
    script.AddFunction(QStringLiteral("UpperCase"), [](QVariantList& args) -> QVariant { return QStringLiteral("host"); });
    EXPECT_EQ(Show(script.Evaluate(QStringLiteral("UpperCase('x')"))), "str:host");
}

TEST(FsFunctions, TextsFollowTheScriptsFormatSettings)
{
    // Swaps the two number separators and changes the date pattern; everything else stays as in
    // the other tests.
    TFormatSettings fs = TestSettings();
    fs.DecimalSeparator = u',';
    fs.ThousandSeparator = u'.';
    fs.ShortDateFormat = QStringLiteral("yyyy-MM-dd");
    fs.DateSeparator = u'-';
    TfsScript script;
    script.SetFormatSettings(fs);
    // Only texts made or read at run time follow the settings. Number literals such as 2.5 and the
    // pattern '#,##0.00' keep point and comma in their fixed roles, so 1234.5 comes out as
    // 1.234,50. Show's own output keeps the point as well, hence float:4.5.
    static const TFunctionCase cases[] = {
        {"FloatToStr(2.5)", "str:2,5"},
        {"StrToFloat('2,25') * 2", "float:4.5"},
        {"'x' + 1.5", "str:x1,5"},
        {"FormatFloat('#,##0.00', 1234.5)", "str:1.234,50"},
        {"DateToStr(EncodeDate(2024, 5, 6))", "str:2024-05-06"},
        {"StrToDate('2024-05-06') = EncodeDate(2024, 5, 6)", "bool:true"},
    };
    for (const TFunctionCase& c : cases) {
        SCOPED_TRACE(c.Expression);
        EXPECT_EQ(Show(script.Evaluate(QString::fromUtf8(c.Expression))), c.Expected);
    }
}
