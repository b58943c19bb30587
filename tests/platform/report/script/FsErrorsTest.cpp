// Syntax and run-time errors: the place (line, column) and the name they report.
#include "FsScriptTestSupport.h"

#include <gtest/gtest.h>

using namespace fstest;

// Each program must fail to compile, and the error is read twice: from the script's error
// properties after Compile, and from the exception that Execute raises. Run-time errors, which
// need a program that compiles, are covered by the next test.
TEST(FsErrors, SyntaxErrorsReportLineAndName)
{
    static const struct {
        const char* Program;
        int Line;
        const char* Name;
        const char* Text;
    } cases[] = {
        {"begin\n  x := 1\n  y := 2;\nend.", 3, "y", "';' expected but 'y' found"},
        {"begin\n  x := 'open;\nend.", 2, "", "Unterminated string"},
        {"procedure P;\nbegin\nend", 3, "", "';' expected but end of text found"},
        {"var 1x: Integer;", 1, "1x", "Invalid number"},
        {"begin\n  x := 1 +\n;\nend.", 3, ";", "Expression expected but ';' found"},
        {"begin\n  { never closed\nend.", 2, "", "Unterminated comment"},
        {"begin\n  x := (1 + 2;\nend.", 2, ";", "')' expected"},
        {"begin\n  1 := x;\nend.", 2, "1", "Statement expected"},
        {"begin\n  Copy('a', 1, 1) := x;\nend.", 2, "Copy", "Left side cannot be assigned to"},
        {"begin\n  x := 1 ? 2;\nend.", 2, "?", "Invalid character"},
        {"begin end.\nbegin end.", 2, "begin", "second main block"},
        {"var a, a: Integer;\nbegin end.", 1, "a", "redeclared"},
        {"begin\n  with Memo1 do Visible := False;\nend.", 2, "with", "not supported"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Program);
        TfsScript script;
        script.SetLines(QString::fromUtf8(c.Program));
        // Compile signals a syntax error by returning false, not by throwing, so the details have
        // to be read from the script afterwards.
        EXPECT_FALSE(script.Compile());
        EXPECT_EQ(script.ErrorLine(), c.Line) << script.ErrorMsg().toStdString();
        EXPECT_TRUE(script.ErrorMsg().contains(QString::fromUtf8(c.Text))) << script.ErrorMsg().toStdString();
        // Only the line part of the position is compared, up to and including the colon, for
        // instance "3:".
        EXPECT_TRUE(script.ErrorPos().startsWith(QStringLiteral("%1:").arg(c.Line))) << script.ErrorPos().toStdString();
        // Execute raises the same error.
        const EScriptError e = CatchScriptError([&] { script.Execute(); });
        EXPECT_EQ(e.Line(), c.Line);
        // An empty Name in this table means the name is not checked. In the run-time table below
        // it means the reported name must be empty.
        if (*c.Name) {
            EXPECT_EQ(e.Name(), QString::fromUtf8(c.Name)) << e.Message().toStdString();
        }
    }
}

// These programs pass Compile and fail only in Execute. Undeclared names belong here too, so a
// misspelt variable is not found until its statement runs.
TEST(FsErrors, RunTimeErrorsReportLineAndName)
{
    static const struct {
        const char* Program;
        int Line;
        const char* Name;
        const char* Text;
    } cases[] = {
        {"var x: Integer;\nbegin\n  x := 1;\n  x := Missing + 1;\nend.", 4, "Missing", "Undeclared identifier: 'Missing'"},
        {"var x: Integer;\nbegin\n  x := 10 div 0;\nend.", 3, "", "Division by zero"},
        {"begin\n  x := 1;\n  Unknown := 2;\nend.", 2, "x", "Undeclared identifier: 'x'"},
        {"var x: Double;\nbegin\n\n  x := 1 / 0;\nend.", 4, "", "Division by zero"},
        {"var s: String;\nbegin\n  s := 'a' * 2;\nend.", 3, "", "'a' is not a valid floating point value"},
        {"begin\n  NoSuchProc(1, 2);\nend.", 2, "NoSuchProc", "Undeclared identifier"},
        {"procedure P(a: Integer); begin end;\nbegin\n  P;\nend.", 3, "P", "Not enough actual parameters"},
        {"procedure P(var a: Integer); begin end;\nbegin\n  P(1 + 2);\nend.", 3, "P", "Variable required"},
        {"var i: Integer;\nbegin\n  i := 'abc';\nend.", 3, "i", "'abc' is not a valid integer value"},
        {"var a: array[0..2] of Integer;\nbegin\n  a[1] := a[5];\nend.", 3, "a", "Index out of bounds: 5"},
        {"begin\n  raise Exception.Create('stopped here');\nend.", 2, "", "stopped here"},
        {"function F(n: Integer): Integer;\nbegin\n  Result := 100 div n;\nend;\nbegin\n  F(0);\nend.", 3, "", "Division by zero"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Program);
        TfsScript script;
        script.SetLines(QString::fromUtf8(c.Program));
        // If the program did not compile, Execute would raise the syntax error instead and the
        // checks below would test the wrong thing, so the test stops here.
        ASSERT_TRUE(script.Compile()) << script.ErrorMsg().toStdString();
        const EScriptError e = CatchScriptError([&] { script.Execute(); });
        EXPECT_EQ(e.Line(), c.Line) << e.Message().toStdString();
        EXPECT_EQ(e.Name(), QString::fromUtf8(c.Name)) << e.Message().toStdString();
        EXPECT_TRUE(e.Text().contains(QString::fromUtf8(c.Text))) << e.Text().toStdString();
    }
}

// An exception thrown by a host function reaches the caller as a script error with the line and
// name of the call, while the first exception stays available through Inner. EAbort is the
// exception to this and is not wrapped.
TEST(FsErrors, HostErrorsAreWrappedAndKeptAsInner)
{
    TfsScript script;
    script.AddFunction(QStringLiteral("Fails"), [](QVariantList&) -> QVariant { throw EConvertError(QStringLiteral("host says no")); });
    script.SetLines(QStringLiteral("begin\n\n  Fails;\nend."));
    const EScriptError e = CatchScriptError([&] { script.Execute(); });
    EXPECT_EQ(e.Line(), 3);
    EXPECT_EQ(e.Name(), QStringLiteral("Fails"));
    EXPECT_TRUE(e.Text().contains(QStringLiteral("host says no")));
    // Must hold before the next line, because rethrow_exception may not be given a null pointer.
    ASSERT_TRUE(e.Inner() != nullptr);
    EXPECT_THROW(std::rethrow_exception(e.Inner()), EConvertError);

    // The silent abort passes through unchanged.
    script.AddFunction(QStringLiteral("Stop"), [](QVariantList&) -> QVariant { Abort(); });
    // The new lines replace the earlier program, and Execute is called without a separate Compile.
    script.SetLines(QStringLiteral("begin Stop; end."));
    EXPECT_THROW(script.Execute(), EAbort);
}

TEST(FsErrors, EvaluateSyntaxErrorsNameThePlace)
{
    TfsScript script;
    const EScriptError e = CatchScriptError([&] { script.Evaluate(QStringLiteral("1 + * 2")); });
    EXPECT_EQ(e.Line(), 1);
    EXPECT_EQ(e.Column(), 5);
    EXPECT_EQ(e.Name(), QStringLiteral("*"));
    // 500 nested parentheses must be refused with a message.
    const EScriptError nested = CatchScriptError([&] { script.Evaluate(QString(500, u'(') + QStringLiteral("1") + QString(500, u')')); });
    EXPECT_TRUE(nested.Text().contains(QStringLiteral("nested too deeply"))) << nested.Text().toStdString();
    // A very long operator chain is refused at compile time instead of overflowing the stack.
    QString chain = QStringLiteral("1");
    for (int i = 0; i < 5000; ++i) chain += QStringLiteral("+1");
    const EScriptError longChain = CatchScriptError([&] { script.Evaluate(chain); });
    EXPECT_TRUE(longChain.Text().contains(QStringLiteral("too long"))) << longChain.Text().toStdString();
    // A chain of 500 additions must still work, giving 1 + 500 = 501. The limit therefore lies
    // somewhere between 500 and 5000 operators; the test does not fix it exactly.
    QString shortChain = QStringLiteral("1");
    for (int i = 0; i < 500; ++i) shortChain += QStringLiteral("+1");
    EXPECT_EQ(script.Evaluate(shortChain).toInt(), 501);
}

// In an expression, if is a function of three arguments, so a bare if, an unclosed call and the
// "if 1 then 2" form are all refused.
TEST(FsErrors, IfWithoutItsArgumentsIsASyntaxErrorInAnExpression)
{
    TfsScript script;
    for (const char* text : {"if", "if(", "if(1, 2", "if 1 then 2", "1 + if"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(script.Evaluate(QString::fromUtf8(text)), EScriptError);
    }
    // The statement keeps its meaning in a program.
    script.SetLines(QStringLiteral("var R: Integer;\nbegin\n  if (1 > 0) then R := if(R = 0, 3, 4);\nend."));
    // Both forms meet in one line: the statement tests 1 > 0, then the inner if sees R still equal
    // to 0 and yields 3.
    script.Execute();
    EXPECT_EQ(script.GetVariable(QStringLiteral("R")).toInt(), 3);
}
