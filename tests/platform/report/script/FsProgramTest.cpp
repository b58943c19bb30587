// Programs: declarations, procedures and functions with value and var parameters, control
// flow, recursion, the main block and calls from the host.
#include "FsScriptTestSupport.h"

#include <QtCore/QThread>
#include <gtest/gtest.h>

using namespace fstest;

namespace fsprogramtest {

// The pointers refer to string literals, so a table of rows can be static and owns nothing.
// Expected holds the kind as well as the value: "int:5" and "str:5" differ, so a program that
// yields the right digits in the wrong type fails.
struct TProgramCase {
    const char* Name;
    const char* Program;   // sets the global Output
    const char* Expected;  // Show() of Output after Execute
};

} // namespace fsprogramtest

using namespace fsprogramtest;

// Runs each row in a TfsScript of its own, so globals and procedures of one program cannot reach
// the next. The result is read from the global Output after the run, which also shows that globals
// outlive the main block.
TEST(FsProgram, ProgramsComputeTheirOutput)
{
    // Some results traced. Downto: 10, 8, 6 and 4 are skipped as even before the break is tested,
    // and 3 breaks, so 9 + 7 + 5 = 21. While: n climbs 3, 6, 9, 12, then repeat counts down to 5,
    // the first value that meets its until. Recursion: 10! = 3628800 plus Fib(15) = 610. Texts are
    // indexed from 1, so s[2] of 'abc' is the 'b'. Assigning 2.5 to an Integer gives 2, which both
    // truncation and rounding half to even would produce, so that row does not tell them apart.
    static const TProgramCase cases[] = {
        {"for loop and string building",
         "var Output: String;\n"
         "var i: Integer;\n"
         "begin\n"
         "  for i := 1 to 5 do Output := Output + IntToStr(i);\n"
         "end.",
         "str:12345"},
        {"downto, break and continue",
         "var Output, i: Integer;\n"
         "begin\n"
         "  for i := 10 downto 1 do begin\n"
         "    if i mod 2 = 0 then continue;\n"
         "    if i < 4 then break;\n"
         "    Output := Output + i;\n"
         "  end;\n"
         "end.",
         "int:21"},
        {"while and repeat",
         "var Output: Integer; n: Integer;\n"
         "begin\n"
         "  n := 0;\n"
         "  while n < 10 do n := n + 3;\n"
         "  repeat n := n - 1 until n <= 5;\n"
         "  Output := n;\n"
         "end.",
         "int:5"},
        {"case with lists, ranges, texts and else",
         "var Output: String;\n"
         "function Kind(v: Variant): String;\n"
         "begin\n"
         "  case v of\n"
         "    1, 2: Result := 'small';\n"
         "    3..9: Result := 'medium';\n"
         "    'x': Result := 'letter';\n"
         "  else\n"
         "    Result := 'other';\n"
         "  end;\n"
         "end;\n"
         "begin\n"
         "  Output := Kind(2) + ',' + Kind(7) + ',' + Kind('x') + ',' + Kind(10);\n"
         "end.",
         "str:small,medium,letter,other"},
        {"var parameters and swap",
         "var Output: String; a, b: Integer;\n"
         "procedure Swap(var x, y: Integer);\n"
         "var t: Integer;\n"
         "begin\n"
         "  t := x; x := y; y := t;\n"
         "end;\n"
         "begin\n"
         "  a := 1; b := 2;\n"
         "  Swap(a, b);\n"
         "  Output := IntToStr(a) + IntToStr(b);\n"
         "end.",
         "str:21"},
        {"value parameters are copies",
         "var Output: Integer;\n"
         "procedure Bump(x: Integer); begin x := x + 1; end;\n"
         "begin Output := 5; Bump(Output); end.",
         "int:5"},
        {"recursion",
         "var Output: Integer;\n"
         "function Fact(n: Integer): Integer;\n"
         "begin\n"
         "  if n <= 1 then Result := 1 else Result := n * Fact(n - 1);\n"
         "end;\n"
         "function Fib(n: Integer): Integer;\n"
         "begin\n"
         "  if n < 2 then Fib := n else Fib := Fib(n - 1) + Fib(n - 2);\n"
         "end;\n"
         "begin Output := Fact(10) + Fib(15); end.",
         "int:3629410"},
        {"exit leaves the procedure, Exit(value) sets the result",
         "var Output: String;\n"
         "function Sign(n: Integer): String;\n"
         "begin\n"
         "  if n < 0 then Exit('minus');\n"
         "  Result := 'plus';\n"
         "  if n = 0 then begin Result := 'zero'; Exit; end;\n"
         "end;\n"
         "begin Output := Sign(-1) + Sign(0) + Sign(3); end.",
         "str:minuszeroplus"},
        {"typed variables convert assigned values",
         "var Output: String; i: Integer; d: Double; b: Boolean;\n"
         "begin\n"
         "  i := 2.5; d := '1.25'; b := 1;\n"
         "  Output := IntToStr(i) + ' ' + FloatToStr(d) + ' ' + VarToStr(b);\n"
         "end.",
         "str:2 1.25 True"},
        {"constants, initialised globals and uses header",
         "program Test;\n"
         "uses Classes, SysUtils;\n"
         "const Greeting = 'Hi';\n"
         "var Count: Integer = 3;\n"
         "var Output: String;\n"
         "begin\n"
         "  Output := Greeting + IntToStr(Count);\n"
         "end.",
         "str:Hi3"},
        {"comments of every kind and mixed case",
         "VAR Output: STRING; { block }\n"
         "(* another\n block *)\n"
         "BEGIN // line comment\n"
         "  OUTPUT := 'ok'; {$I directive-like}\n"
         "END.",
         "str:ok"},
        {"local arrays and nested indexing",
         "var Output: Integer;\n"
         "procedure Fill;\n"
         "var a: array[0..4] of Integer; i: Integer;\n"
         "begin\n"
         "  for i := 0 to 4 do a[i] := i * i;\n"
         "  Output := a[2] + a[4];\n"
         "end;\n"
         "begin Fill; end.",
         "int:20"},
        {"char access in texts",
         "var Output: String; s: String;\n"
         "begin s := 'abc'; s[2] := 'X'; Output := s + s[3]; end.",
         "str:aXcc"},
        {"try except catches run-time errors; finally always runs",
         "var Output: String;\n"
         "begin\n"
         "  try\n"
         "    Output := 'a';\n"
         "    Output := Output + IntToStr(1 div 0);\n"
         "  except\n"
         "    Output := Output + 'b';\n"
         "  end;\n"
         "  try Output := Output + 'c'; finally Output := Output + 'd'; end;\n"
         "end.",
         "str:abcd"},
        {"procedures declared after the main block are found",
         "var Output: Integer;\n"
         "begin Output := Later(4); end.\n"
         "function Later(x: Integer): Integer; begin Result := x * 2; end;",
         "int:8"},
        {"a later declaration of the same procedure replaces the earlier",
         "var Output: Integer;\n"
         "procedure P; begin Output := 1; end;\n"
         "procedure P; begin Output := 2; end;\n"
         "begin P; end.",
         "int:2"},
        {"main block without final point (printed-form scripts)",
         "var Output: Integer;\n"
         "Begin\n"
         "  If (1 = 1) and (2 = 2) then\n"
         "    Output := 7\n"
         "end",
         "int:7"},
    };
    for (const TProgramCase& c : cases) {
        // Adds the row's name to a failure message, since the checks below sit on the same source
        // lines for every row.
        SCOPED_TRACE(c.Name);
        TfsScript script;
        script.SetLines(QString::fromUtf8(c.Program));
        // ASSERT leaves the whole test, so the rows after one that does not compile are not run.
        // The error text and position are printed because a failure here is otherwise hard to
        // place inside the script.
        ASSERT_TRUE(script.Compile()) << script.ErrorMsg().toStdString() << " at " << script.ErrorPos().toStdString();
        script.Execute();
        EXPECT_EQ(Show(script.GetVariable(QStringLiteral("Output"))), c.Expected);
    }
}

// Covers the calls in the other direction: the host looks up a script procedure by name, passes a
// QVariantList and finds changed var parameters in that same list.
TEST(FsProgram, HostCallsProceduresAndGetsVarParametersBack)
{
    TfsScript script;
    // There is no main block here. A script that holds only declarations must still compile,
    // because event handlers are called one by one from the host.
    script.SetLines(QStringLiteral(
        "function Add(a, b: Integer): Integer; begin Result := a + b; end;\n"
        "procedure Modify(Sender: TfrxComponent; Button: Integer; Shift: Integer; var Modified: Boolean);\n"
        "begin Modified := Button > 0; end;\n"));
    ASSERT_TRUE(script.Compile());
    // The declaration says Add, the lookup ADD and the call below add: procedure names are matched
    // without regard to case.
    EXPECT_TRUE(script.HasProcedure(QStringLiteral("ADD")));
    EXPECT_FALSE(script.HasProcedure(QStringLiteral("Missing")));
    // The arguments need a named list, not a temporary, because the call may write to its
    // elements.
    QVariantList args{2, 3};
    EXPECT_EQ(Show(script.CallFunction(QStringLiteral("add"), args)), "int:5");

    TfrxMemoView memo;
    // The order follows the declaration of Modify: Sender, Button, Shift, Modified. The component
    // travels as a plain QObject*, and the last element starts as false so that the change can be
    // seen.
    QVariantList eventArgs{QVariant::fromValue<QObject*>(&memo), 1, 0, false};
    script.CallFunction(QStringLiteral("Modify"), eventArgs);
    // Button is 1, so Modified becomes 1 > 0 = true and is written back to element 3.
    EXPECT_EQ(Show(eventArgs[3]), "bool:true");

    // One argument for two parameters must raise an error that carries the name of the procedure,
    // not run with b left empty.
    QVariantList wrong{1};
    const EScriptError e = CatchScriptError([&] { script.CallFunction(QStringLiteral("Add"), wrong); });
    EXPECT_EQ(e.Name(), QStringLiteral("Add"));
    EXPECT_TRUE(e.Text().contains(QStringLiteral("Not enough actual parameters"))) << e.Text().toStdString();
}

// Registers host functions, a constant and a variable, then uses them from three scripts in turn
// on one TfsScript. What was registered has to survive SetLines, since the second and third
// scripts still use Twice and fsBold.
TEST(FsProgram, HostFunctionsVariablesAndConstants)
{
    TfsScript script;
    QStringList calls;
    // The lambda keeps a reference to calls, so the list must exist for as long as the script can
    // run this function. It reads three arguments without checking the count, so scripts here must
    // pass three.
    script.AddFunction(QStringLiteral("CalcSum"), [&calls](QVariantList& args) -> QVariant {
        calls.append(QStringLiteral("%1/%2/%3").arg(args[0].toString(), args[1].toString(), args[2].toString()));
        return 10;
    });
    script.AddFunction(QStringLiteral("Twice"), [](QVariantList& args) -> QVariant {
        // The list works in both directions: a value stored in an element goes back to the
        // caller's variable after the function returns. The returned invalid QVariant only says
        // that there is no result.
        args[0] = args[0].toInt() * 2;  // written back to the variable passed
        return QVariant();
    });
    script.AddConstant(QStringLiteral("fsBold"), 1);
    script.AddVariable(QStringLiteral("Counter"), 5);
    script.SetLines(QStringLiteral(
        "var Output: Integer;\n"
        "begin\n"
        "  CalcSum(0, '', 0);\n"
        "  Output := CALCSUM(3, 'Memo1', Counter) + fsBold;\n"
        "  Twice(Counter);\n"
        "end."));
    // Execute is called with no Compile before it, so it has to compile new lines by itself.
    script.Execute();
    // The first call is a statement whose result is dropped, and its empty text leaves nothing
    // between the slashes. The second is spelled CALCSUM and sees Counter as 5, because Twice has
    // not run yet.
    EXPECT_EQ(calls, QStringList({QStringLiteral("0//0"), QStringLiteral("3/Memo1/5")}));
    // CalcSum returns 10 and fsBold is 1, which makes 11.
    EXPECT_EQ(Show(script.GetVariable(QStringLiteral("Output"))), "int:11");
    EXPECT_EQ(Show(script.GetVariable(QStringLiteral("Counter"))), "int:10");

    // Changes to arguments that are no variables (host names, constants) are dropped.
    script.OnGetValue = [](const QString& name, QVariant& value) {
        // Returning false tells the script that the host does not know the name. The comparison is
        // exact, so the script must spell it in capitals.
        if (name != QLatin1String("PARAMMONTH1")) return false;
        value = 4;
        return true;
    };
    script.SetLines(QStringLiteral("begin Twice(PARAMMONTH1); Twice(fsBold); end."));
    EXPECT_NO_THROW(script.Execute());

    // Passing a constant to a function that changes its argument was accepted above, but a direct
    // assignment to it is an error. The error names the constant and counts lines from 1.
    script.SetLines(QStringLiteral("begin fsBold := 2; end."));
    const EScriptError e = CatchScriptError([&] { script.Execute(); });
    EXPECT_EQ(e.Name(), QStringLiteral("fsBold"));
    EXPECT_EQ(e.Line(), 1);
}

// A raw function gets the unevaluated source of its arguments. The rows check where the text is
// cut: outer spaces are trimmed, inner ones stay, and brackets or quotes hide their commas.
TEST(FsProgram, RawFunctionsReceiveArgumentTexts)
{
    // Aggregates read their arguments as source texts: every argument arrives whole, split
    // only at its own top-level commas (not inside <...>, quotes, [...] or parentheses).
    struct Case {
        const char* Expression;
        QStringList Texts;
    };
    // A nested aggregate such as <SUM(...)> arrives as text and is not called on its own. SUM()
    // gives an empty list, not a list with one empty text. In the last row SUM is called twice and
    // the second call overwrites seen, so the expected texts are those of the right-hand call.
    const Case cases[] = {
        {"SUM(<Q.\"AMOUNT\">,MasterData1)", {"<Q.\"AMOUNT\">", "MasterData1"}},
        {"SUM(<ds.\"Amount\">, MasterData1) + 1", {"<ds.\"Amount\">", "MasterData1"}},
        {"SUM( <Q.\"AMOUNT\"> * 2 ,  MasterData1 , 1 )", {"<Q.\"AMOUNT\"> * 2", "MasterData1", "1"}},
        {"SUM(<Q.\"A,B\">, MasterData1)", {"<Q.\"A,B\">", "MasterData1"}},
        {"SUM(IIF(<Q.\"A\"> > 0, <Q.\"A\">, 0), MasterData1)", {"IIF(<Q.\"A\"> > 0, <Q.\"A\">, 0)", "MasterData1"}},
        {"SUM(Copy('a,b', 1, 2) + <x>, MD)", {"Copy('a,b', 1, 2) + <x>", "MD"}},
        {"SUM((<a> + <b>), MD)", {"(<a> + <b>)", "MD"}},
        {"SUM(<SUM(<Q.\"X\">,MD)>, Footer1)", {"<SUM(<Q.\"X\">,MD)>", "Footer1"}},
        {"[SUM([Amount], MasterData2)]", {"[Amount]", "MasterData2"}},
        {"SUM(<Q.\"AMOUNT\">)", {"<Q.\"AMOUNT\">"}},
        {"SUM()", {}},
        {"1 + SUM(<Q.\"AMOUNT\">,MasterData1) * SUM(<Q.\"N\">, D2)", {"<Q.\"N\">", "D2"}},
    };
    TfsScript script;
    // Answers whatever name is asked for with 1, so that an unknown data field cannot be the
    // reason for a failure.
    script.OnGetValue = [](const QString&, QVariant& value) {
        value = 1;
        return true;
    };
    QStringList seen;
    script.AddRawFunction(QStringLiteral("SUM"), [&seen](const QStringList& texts) -> QVariant {
        seen = texts;
        return 42;
    });
    for (const Case& c : cases) {
        // A marker that no row expects. Without it a call that never happened would pass if the
        // previous row left the same texts behind.
        seen = QStringList{QStringLiteral("not called")};
        EXPECT_NO_THROW(script.Evaluate(QString::fromUtf8(c.Expression))) << c.Expression;
        EXPECT_EQ(seen, c.Texts) << c.Expression;
    }
    // The returned 42 takes part in the arithmetic like an ordinary value: 42 + 1 = 43.
    EXPECT_EQ(Show(script.Evaluate(QStringLiteral("SUM(<ds.\"Amount\">, MasterData1) + 1"))), "int:43");
}

TEST(FsProgram, PrintedFormScriptsReachTheViewAndTheHost)
{
    // Scripts of printed-form views: bracketed names, the view's own properties by plain
    // name, and variables of the host written through OnSetValue.
    TfsScript script;
    TfrxMemoView view;
    // Makes the view the object whose properties the script may name without a prefix, here Height
    // and visible.
    script.SetSelfObject(&view);
    // These start values are chosen so that the assignments show: TotalItem begins at 5 and must
    // be reset. Names with # are no plain identifiers, which is why the script puts them in
    // brackets.
    QMap<QString, QVariant> dictionary{{QStringLiteral("TotalItem"), 5}, {QStringLiteral("TotalQuantity"), 0},
                                       {QStringLiteral("ItemType"), 1}, {QStringLiteral("Quantity"), 4},
                                       {QStringLiteral("Page#"), 1}, {QStringLiteral("LINE#"), 3}, {QStringLiteral("FINALPASS"), false}};
    QVariantList baris;
    // Names are compared without regard to case by walking the map, because QMap's own lookup is
    // exact: the script writes PAGE# for the key Page#.
    script.OnGetValue = [&](const QString& name, QVariant& value) {
        if (name.compare(QLatin1String("BARIS"), Qt::CaseInsensitive) == 0) { value = baris; return true; }
        for (auto it = dictionary.begin(); it != dictionary.end(); ++it)
            if (it.key().compare(name, Qt::CaseInsensitive) == 0) { value = it.value(); return true; }
        return false;
    };
    // Only names already in the dictionary are accepted. Height and visible get false here, so the
    // host does not swallow the assignments meant for the view.
    script.OnSetValue = [&](const QString& name, const QVariant& value) {
        if (name.compare(QLatin1String("BARIS"), Qt::CaseInsensitive) == 0) { baris = value.toList(); return true; }
        for (auto it = dictionary.begin(); it != dictionary.end(); ++it)
            if (it.key().compare(name, Qt::CaseInsensitive) == 0) { it.value() = value; return true; }
        return false;
    };
    script.SetLines(QStringLiteral(
        "Begin\n"
        "  if [Page#]=1 then begin\n"
        "    TotalItem := 0;\n"
        "    TotalQuantity := 0;\n"
        "  end;\n"
        "  If ItemType <> 3 then begin\n"
        "    TotalItem := TotalItem + 1;\n"
        "    TotalQuantity := TotalQuantity + Quantity;\n"
        "  end;\n"
        "  if FINALPASS then begin\n"
        "  end\n"
        "  else begin\n"
        "    BARIS[[PAGE#]] := [LINE#];\n"
        "  end;\n"
        "  Height := Height - 1;\n"
        "  visible := false\n"
        "end"));
    ASSERT_TRUE(script.Compile()) << script.ErrorMsg().toStdString() << " " << script.ErrorPos().toStdString();
    script.Execute();
    // Page# is 1, so the totals are reset first; then ItemType 1 <> 3 adds one item and a Quantity
    // of 4 to zero.
    EXPECT_EQ(dictionary.value(QStringLiteral("TotalItem")).toInt(), 1);
    EXPECT_EQ(dictionary.value(QStringLiteral("TotalQuantity")).toInt(), 4);
    // Writing BARIS[1] to an empty list must grow it to two elements, with a filler at index 0.
    // The size is asserted because baris[1] is read next.
    ASSERT_EQ(baris.size(), 2);
    EXPECT_EQ(baris[1].toInt(), 3);
    // The view starts with a height of 20.
    EXPECT_EQ(view.Height(), 19);
    EXPECT_FALSE(view.Visible());
}

// A function that never stops calling itself must end in a script error the host can catch, not in
// a crash of the process.
TEST(FsProgram, DeepRecursionIsStoppedWithAnError)
{
    TfsScript script;
    script.SetLines(QStringLiteral(
        "function Down(n: Integer): Integer;\n"
        "begin\n"
        "  Result := Down(n + 1);\n"
        "end;\n"
        "begin Down(0); end."));
    const EScriptError e = CatchScriptError([&] { script.Execute(); });
    EXPECT_EQ(e.Name(), QStringLiteral("Down"));
    EXPECT_EQ(e.Line(), 3);
    EXPECT_TRUE(e.Text().contains(QStringLiteral("Stack overflow"))) << e.Text().toStdString();
    // The script is usable afterwards.
    script.SetLines(QStringLiteral("function One: Integer; begin Result := 1; end;"));
    EXPECT_EQ(Show(script.Evaluate(QStringLiteral("One + 1"))), "int:2");
}

TEST(FsProgram, RecursionStopsBeforeASmallThreadStackEnds)
{
    // A thread with a small stack and no call-depth limit: the interpreter watches the stack.
    QString message;
    // The lambda writes message by reference. The test reads it only after wait(), so the two
    // threads never use it at the same time.
    QThread* thread = QThread::create([&message] {
        TfsScript script;
        // One million calls on a stack of 1048576 bytes would leave about one byte for each, so
        // the stack must run short long before this limit is met.
        script.SetMaxCallDepth(1000000);
        script.SetLines(QStringLiteral("function Down(n: Integer): Integer; begin Result := Down(n + 1) + 1; end;"));
        QVariantList args{0};
        // The error has to be caught inside the thread function, because an exception that leaves
        // it would end the process.
        try {
            script.CallFunction(QStringLiteral("Down"), args);
        } catch (const EScriptError& e) {
            message = e.Text();
        }
    });
    // The size only counts for a thread that has not started yet, so it is set before start().
    thread->setStackSize(1024 * 1024);
    thread->start();
    // Deleting a QThread that is still running is fatal, so the thread is joined first.
    thread->wait();
    delete thread;
    EXPECT_TRUE(message.contains(QStringLiteral("Stack overflow"))) << message.toStdString();
}
