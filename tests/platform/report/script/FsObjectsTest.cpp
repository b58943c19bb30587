// Host objects: properties, nested objects, methods, indexed properties, class casts and
// the report scripts the generator writes.
#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QMetaProperty>
#include "FsScriptTestSupport.h"

#include "rtl/Format.h"
#include "rtl/Variant.h"

#include <gtest/gtest.h>

using namespace fstest;

namespace fsobjectstest {

// Host objects with a script that knows them; each test builds its own, so no state passes between
// tests. Script is declared last and therefore destroyed first, before the objects whose addresses
// it was given.
struct TObjects {
    TfrxMemoView Memo1;
    TfrxFooter Footer1;
    TTestReport Report;
    TfsScript Script;

    TObjects()
    {
        // The Qt object name and the name given to AddObject are set separately. The latter is the
        // one programs use to reach the object.
        Memo1.setObjectName(QStringLiteral("Memo1"));
        Footer1.setObjectName(QStringLiteral("Footer1"));
        Script.AddObject(QStringLiteral("Memo1"), &Memo1);
        Script.AddObject(QStringLiteral("Footer1"), &Footer1);
        Script.AddObject(QStringLiteral("Report"), &Report);
        // The style constants are single bits, so adding different ones gives the same mask as
        // listing them in a set: 1 + 2 is 3.
        Script.AddConstant(QStringLiteral("fsBold"), 1);
        Script.AddConstant(QStringLiteral("fsItalic"), 2);
        Script.AddConstant(QStringLiteral("fsUnderline"), 4);
        Script.AddConstant(QStringLiteral("clRed"), 0x0000FF);
        Script.AddConstant(QStringLiteral("crDefault"), 0);
        // Format and divisor for the amount expression of the indexed property test. A divisor of
        // 1 leaves amounts as they are until that test puts in another.
        Report.Variables.insert(QStringLiteral("CurrFormat"), QStringLiteral("#,##0.00"));
        Report.Variables.insert(QStringLiteral("NumDivider"), 1);
    }
    // Compiles and runs one program on the current objects, so a second call sees what the first
    // one left. A failed ASSERT_TRUE ends only this function: Execute is skipped, but the calling
    // test goes on to its own checks. Errors raised while running are not caught here and reach
    // the caller.
    void Run(const QString& program)
    {
        Script.SetLines(program);
        ASSERT_TRUE(Script.Compile()) << Script.ErrorMsg().toStdString() << " at " << Script.ErrorPos().toStdString();
        Script.Execute();
    }
};

} // namespace fsobjectstest

using namespace fsobjectstest;

TEST(FsObjects, PropertiesNestedObjectsAndMethods)
{
    TObjects o;
    // Style goes 0, 1, 3, each step reading back what the one before wrote. The lower-case
    // memo1.top must find the same property as Memo1.Top, and the text '2.5' must be converted for
    // the numeric Amount.
    o.Run(QStringLiteral(
        "begin\n"
        "  Memo1.Visible := False;\n"
        "  memo1.top := 12;\n"
        "  Memo1.Font.Style := 0;\n"
        "  Memo1.Font.Style := fsBold;\n"
        "  Memo1.Font.Style := Memo1.Font.Style + fsItalic;\n"
        "  Memo1.Font.Name := 'Tahoma';\n"
        "  Memo1.Font.Color := clRed;\n"
        "  Memo1.Memo.Add('first');\n"
        "  Memo1.Memo.Add('second');\n"
        "  Memo1.Amount := '2.5';\n"
        "  Memo1.Money := 10.25;\n"
        "  Memo1.Day := EncodeDate(2024, 3, 1);\n"
        "  Memo1.Tag := Memo1.Twice(21);\n"
        "end."));
    EXPECT_FALSE(o.Memo1.Visible());
    EXPECT_EQ(o.Memo1.Top(), 12);
    EXPECT_EQ(o.Memo1.Font()->Style(), 3);
    EXPECT_EQ(o.Memo1.Font()->Name(), QStringLiteral("Tahoma"));
    EXPECT_EQ(o.Memo1.Font()->Color(), 0xFF);
    EXPECT_EQ(o.Memo1.Memo()->FLines, QStringList({QStringLiteral("first"), QStringLiteral("second")}));
    EXPECT_DOUBLE_EQ(o.Memo1.Amount(), 2.5);
    // Raw counts ten-thousandths, so 10.25 is 102500.
    EXPECT_EQ(o.Memo1.Money().Raw(), 102500);
    EXPECT_EQ(o.Memo1.Day(), QDate(2024, 3, 1));
    EXPECT_EQ(o.Memo1.Tag(), 42);

    // These reads work on the state the program left behind. Strings is counted from 0, so index 1
    // is the second line. Style is 3 by now, which contains bit 1 but not bit 4.
    static const struct {
        const char* Expression;
        const char* Expected;
    } reads[] = {
        {"Memo1.Memo.Strings[1]", "str:second"},
        {"Memo1.Memo.Count", "int:2"},
        {"fsBold in Memo1.Font.Style", "bool:true"},
        {"fsUnderline in Memo1.Font.Style", "bool:false"},
        {"Memo1.Join('a', 'b')", "str:a|b"},
        {"Memo1.Money", "cur:10.25"},
        {"Memo1.Day + 1", "date:2024-03-02 00:00:00"},
        {"Memo1.Name", "str:Memo1"},
        {"Memo1.ReadOnlyText", "str:fixed"},
    };
    for (const auto& r : reads) {
        SCOPED_TRACE(r.Expression);
        EXPECT_EQ(Show(o.Script.Evaluate(QString::fromUtf8(r.Expression))), r.Expected);
    }
}

// The elements are the bit values themselves and not bit positions: [fsBold, fsUnderline] is 1 + 4
// = 5, where positions would give 2 + 16 = 18. The three programs build on each other, since
// removing fsBold from 5 leaves 4 and the empty set then clears it.
TEST(FsObjects, SetConstructorsBecomeBitMasks)
{
    TObjects o;
    o.Run(QStringLiteral("begin Memo1.Font.Style := [fsBold, fsUnderline]; end."));
    EXPECT_EQ(o.Memo1.Font()->Style(), 5);
    o.Run(QStringLiteral("begin Memo1.Font.Style := Memo1.Font.Style - [fsBold]; end."));
    EXPECT_EQ(o.Memo1.Font()->Style(), 4);
    o.Run(QStringLiteral("begin Memo1.Font.Style := []; end."));
    EXPECT_EQ(o.Memo1.Font()->Style(), 0);
}

TEST(FsObjects, ReportVariablesThroughIndexedProperties)
{
    TObjects o;
    o.Run(QStringLiteral("begin Report.Variables['Total'] := 12.5; end."));
    EXPECT_EQ(o.Report.Variables.value(QStringLiteral("Total")).toDouble(), 12.5);
    // The host sees the name without its angle brackets but with the inner quotes, and must
    // compare it in that form. Returning true means value has been filled in.
    o.Script.OnGetValue = [](const QString& name, QVariant& value) {
        if (name == QLatin1String("First_Query.\"COLUMNVALUE_2\"")) { value = QVariant::fromValue(Currency::FromString(QStringLiteral("-1234.5"))); return true; }
        if (name == QLatin1String("First_Query.\"COLUMNVALUE_3\"")) { value = VarNull(); return true; }
        return false;
    };
    // With a divisor of 1, -1234.5 prints as -1,234.50. For a null column the comparison with NULL
    // makes IIF choose 0, so the division never meets a null and the text is 0.00.
    const QString amount = QStringLiteral(
        "FormatFloat(Report.Variables['CurrFormat'],IIF(<First_Query.\"COLUMNVALUE_2\"> <> NULL, <First_Query.\"COLUMNVALUE_2\">, 0)/Report.Variables['NumDivider'])");
    EXPECT_EQ(Show(o.Script.Evaluate(amount)), "str:-1,234.50");
    // Replaces both places where the column is named, the test for null and the value used.
    QString nullAmount = amount;
    nullAmount.replace(QStringLiteral("COLUMNVALUE_2"), QStringLiteral("COLUMNVALUE_3"));
    EXPECT_EQ(Show(o.Script.Evaluate(nullAmount)), "str:0.00");
    // Overwrites the divisor from the host side; the next evaluation must see it. -1234.5 / 1000
    // is -1.2345, printed as -1.23.
    o.Report.Variables.insert(QStringLiteral("NumDivider"), 1000);
    EXPECT_EQ(Show(o.Script.Evaluate(amount)), "str:-1.23");
}

// An indexed property may be written and read with its index in parentheses, as a call; a
// method of the same name stays a call.
TEST(FsObjects, AnIndexedPropertyWithItsIndexInParentheses)
{
    TObjects o;
    o.Report.Variables.insert(QStringLiteral("VarValue1"), 2);
    // The first statement uses the form in parentheses on both sides, as target and as value: 2 +
    // 1 is stored as 3. The second assigns to a key that does not exist yet.
    o.Run(QStringLiteral("begin Report.Variables('VarValue1') := Report.Variables('VarValue1') + 1; Report.Variables('Total') := 4; end."));
    EXPECT_EQ(o.Report.Variables.value(QStringLiteral("VarValue1")).toInt(), 3);
    EXPECT_EQ(o.Report.Variables.value(QStringLiteral("Total")).toInt(), 4);
    // Comparing with an evaluated 8 checks the type along with the value, without writing down
    // which type that is.
    EXPECT_EQ(Show(o.Script.Evaluate(QStringLiteral("Report.Variables('Total') * 2"))), Show(o.Script.Evaluate(QStringLiteral("8"))));
    // A call's result is still no place to assign to.
    o.Script.SetLines(QStringLiteral("begin Copy('a', 1, 1) := 'b'; end."));
    // The refusal has to come from Compile, before anything runs.
    EXPECT_FALSE(o.Script.Compile());
}

TEST(FsObjects, ClassCastsCheckTheClass)
{
    TObjects o;
    // The text has procedures only and no main block, so it is compiled once and then entered
    // through CallFunction.
    o.Script.SetLines(QStringLiteral(
        "procedure MemoOnBeforePrint(Sender: TfrxComponent);\n"
        "begin\n"
        "  TfrxMemoView(Sender).Memo.Text := 'set';\n"
        "  if Sender is TfrxMemoView then TfrxView(Sender).TagStr := 'memo';\n"
        "end;\n"
        "procedure FooterOnBeforePrint(Sender: TfrxComponent);\n"
        "begin\n"
        "  TfrxFooter(Sender).Height := 7;\n"
        "end;\n"));
    ASSERT_TRUE(o.Script.Compile());
    // The argument is typed as a plain QObject pointer. The casts and the "is" test must therefore
    // find the class from the object itself, and TfrxView(Sender) must accept a memo view as one
    // of its descendants.
    QVariantList memoArgs{QVariant::fromValue<QObject*>(&o.Memo1)};
    o.Script.CallFunction(QStringLiteral("MemoOnBeforePrint"), memoArgs);
    EXPECT_EQ(o.Memo1.Memo()->Text(), QStringLiteral("set"));
    EXPECT_EQ(o.Memo1.TagStr(), QStringLiteral("memo"));

    QVariantList footerArgs{QVariant::fromValue<QObject*>(&o.Footer1)};
    o.Script.CallFunction(QStringLiteral("FooterOnBeforePrint"), footerArgs);
    EXPECT_EQ(o.Footer1.Height(), 7);

    // A footer is no memo view: the cast fails with the line and the class named.
    const EScriptError e = CatchScriptError([&] { o.Script.CallFunction(QStringLiteral("MemoOnBeforePrint"), footerArgs); });
    // Lines are counted from the start of the whole text and not from the procedure's begin:
    // header 1, begin 2, cast 3.
    EXPECT_EQ(e.Line(), 3);
    EXPECT_EQ(e.Name(), QStringLiteral("TfrxMemoView"));
    // Name carries the class the script asked for, while the text also tells which class the
    // object really has.
    EXPECT_TRUE(e.Text().contains(QStringLiteral("TfrxFooter"))) << e.Text().toStdString();
}

TEST(FsObjects, GeneratedReportScriptRuns)
{
    // The shape of script the report generator writes: event procedures with drill cursors,
    // double-click handlers calling the program's functions, and a main block.
    TObjects o;
    // The lambda keeps a reference, so the list must exist as long as the script may call
    // DrillMemo.
    QStringList drills;
    o.Script.AddFunction(QStringLiteral("DrillMemo"), [&drills](QVariantList& args) -> QVariant {
        drills.append(args.value(0).toString());
        return QVariant();
    });
    int resets = 0;
    o.Script.AddFunction(QStringLiteral("CalcSum"), [&resets](QVariantList& args) -> QVariant {
        // Only a first argument of 0 counts, so one reset after Run shows that the main block made
        // its CalcSum call exactly once. A missing argument would read as 0 as well.
        if (args.value(0).toInt() == 0) ++resets;
        return 0;
    });
    // Also read through a reference: changing it later changes what <Line#> gives on the next
    // call, without compiling again.
    int line = 3;
    o.Script.OnGetValue = [&line](const QString& name, QVariant& value) {
        if (name.compare(QLatin1String("Line#"), Qt::CaseInsensitive) == 0) { value = line; return true; }
        if (name == QLatin1String("First_Query.\"PRIMARYKEYVALUE_1\"")) { value = 77; return true; }
        return false;
    };
    // Run executes only the main block; the event procedures wait for CallFunction below. In the
    // first of them the integer key 77 is joined to text with +, so it must turn into text by
    // itself.
    o.Run(QStringLiteral(
        "procedure Memo1OnBeforePrint(Sender: TfrxComponent);\n"
        "begin\n"
        "TfrxMemoView(Sender).TagStr := '<RELATEDPAGE><DRILLTYPE>MODULEDRILL</DRILLTYPE><PAGENAME>TShowPage_X</PAGENAME><RELATIONID>'+<First_Query.\"PRIMARYKEYVALUE_1\">+'</RELATIONID></RELATEDPAGE>';\n"
        "if Pos('MODULEDRILL', TfrxView(Sender).TagStr) > 0 then begin\n"
        "  TfrxMemoView(Sender).Cursor := 213;\n"
        "end else if Pos('REPORTDRILL', TfrxView(Sender).TagStr) > 0 then begin\n"
        "  TfrxMemoView(Sender).Cursor := 214;\n"
        "end else begin\n"
        "  TfrxMemoView(Sender).Cursor := crDefault;\n"
        "end;\n"
        "TfrxMemoView(Sender).Visible := <Line#> <= 5;\n"
        "end;\n"
        "procedure Memo1OnPreviewDblClick(Sender: TfrxView; Button: TMouseButton; Shift: Integer; var Modified: Boolean);\n"
        "begin\n"
        "  DrillMemo(TfrxView(Sender).TagStr);\n"
        "end;\n"
        "Procedure ReportPageOnBeforePrint(Sender: TfrxComponent );\n"
        "begin\n"
        "  Memo1.Memo.Add('Title');\n"
        "  Memo1.Font.Style := 0;\n"
        "  Memo1.Font.Style := Memo1.Font.Style + fsBold;\n"
        "end;\n"
        "begin\n"
        "CalcSum(0, '', 0);\n"
        "\n"
        "end."));
    EXPECT_EQ(resets, 1);
    QVariantList args{QVariant::fromValue<QObject*>(&o.Memo1)};
    o.Script.CallFunction(QStringLiteral("Memo1OnBeforePrint"), args);
    // TagStr contains MODULEDRILL, so Pos is above 0 and the first branch sets the cursor.
    EXPECT_EQ(o.Memo1.Cursor(), 213);
    EXPECT_TRUE(o.Memo1.Visible());
    EXPECT_TRUE(o.Memo1.TagStr().contains(QStringLiteral("<RELATIONID>77</RELATIONID>")));
    // 3 <= 5 kept the memo visible; 6 <= 5 is false and must hide it.
    line = 6;
    o.Script.CallFunction(QStringLiteral("Memo1OnBeforePrint"), args);
    EXPECT_FALSE(o.Memo1.Visible());

    // One value for each declared parameter, in order: Sender, Button, Shift, Modified.
    QVariantList clickArgs{QVariant::fromValue<QObject*>(&o.Memo1), 1, 0, false};
    o.Script.CallFunction(QStringLiteral("Memo1OnPreviewDblClick"), clickArgs);
    // Has to be an ASSERT, since the next line reads element 0.
    ASSERT_EQ(drills.size(), 1);
    EXPECT_EQ(drills[0], o.Memo1.TagStr());

    QVariantList pageArgs{QVariant::fromValue<QObject*>(&o.Report)};
    // The name is given in lower case on purpose, because procedures are found whatever their
    // case. The Sender passed is not used by this procedure, which reaches Memo1 by name.
    o.Script.CallFunction(QStringLiteral("reportpageonbeforeprint"), pageArgs);
    EXPECT_EQ(o.Memo1.Font()->Style(), 1);
    EXPECT_EQ(o.Memo1.Memo()->FLines.value(0), QStringLiteral("Title"));
}

TEST(FsObjects, CrossTabCellProcedureIndexesVariantArrays)
{
    TObjects o;
    // In a script text a doubled quote stands for one quote, so '''' is a single quote character
    // and the key comes out as '1100' with its quotes.
    o.Script.SetLines(QStringLiteral(
        "procedure ReportCrossDataOnPrintCell(Memo: TfrxMemoView; RowIndex, ColumnIndex, CellIndex: Integer; RowValues, ColumnValues, Value: Variant);\n"
        "begin\n"
        "Memo.TagStr := 'ACCOUNT#=#'''+VarToStr(RowValues[0])+'''' + '|' + VarToStr(ColumnValues[1]) + '|' + VarToStr(Value);\n"
        "end;\n"));
    ASSERT_TRUE(o.Script.Compile());
    // Each inner QVariantList stays one argument, which makes seven in all. RowValues and
    // ColumnValues arrive as arrays counted from 0, so ColumnValues[1] is 3 and not 2024.
    QVariantList args{QVariant::fromValue<QObject*>(&o.Memo1), 0, 0, 0, QVariantList{QStringLiteral("1100")},
                      QVariantList{2024, 3}, 12.5};
    o.Script.CallFunction(QStringLiteral("ReportCrossDataOnPrintCell"), args);
    EXPECT_EQ(o.Memo1.TagStr(), QStringLiteral("ACCOUNT#=#'1100'|3|12.5"));
}

TEST(FsObjects, ObjectErrorsNameTheMember)
{
    TObjects o;
    // Line counts every line break, blank lines included, which is why the second program expects
    // 3. For the nil variant, the wrong argument count and the unreadable number, Name is still
    // the member, and for the failed cast it is the class asked for.
    static const struct {
        const char* Program;
        int Line;
        const char* Name;
    } cases[] = {
        {"begin\n  Memo1.NoSuchProp := 1;\nend.", 2, "NoSuchProp"},
        {"begin\n\n  Memo1.ReadOnlyText := 'x';\nend.", 3, "ReadOnlyText"},
        {"var v: Variant;\nbegin\n  v := nil;\n  v.Visible := True;\nend.", 4, "Visible"},
        {"begin\n  Memo1.Twice(1, 2);\nend.", 2, "Twice"},
        {"begin\n  Memo1.Top := 'abc';\nend.", 2, "Top"},
        {"begin\n  TfrxMemoView(Footer1).Visible := True;\nend.", 2, "TfrxMemoView"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Program);
        o.Script.SetLines(QString::fromUtf8(c.Program));
        // Nothing is compiled separately, so an error found in either stage ends up in the same
        // catch.
        const EScriptError e = CatchScriptError([&] { o.Script.Execute(); });
        EXPECT_EQ(e.Line(), c.Line) << e.Message().toStdString();
        EXPECT_EQ(e.Name(), QString::fromUtf8(c.Name)) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains(QStringLiteral("line %1").arg(c.Line))) << e.Message().toStdString();
    }
}

TEST(FsObjects, QObjectsOwnSlotsAreNotCallable)
{
    TObjects o;
    o.Script.SetLines(QStringLiteral("begin\n  Memo1.deleteLater;\nend."));
    // The member name passes the compiler; it is refused only when the call is run.
    ASSERT_TRUE(o.Script.Compile());
    EXPECT_THROW(o.Script.Execute(), EScriptError);
    // deleteLater merely posts an event, so a call that got through would show no effect yet.
    // Delivering the deferred deletions here is what gives the next check its meaning.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(o.Memo1.objectName(), QStringLiteral("Memo1"));  // still alive
}

// What printed forms and generated reports rely on: the report as the default self object, a
// component's own script with the component as self, a text given to a component's name or
// object property, an array made by its first element, casts the host declares alike.
TEST(FsObjects, SelfObjectsDefaultPropertiesAndCastAliases)
{
    TObjects o;
    fstest::TfrxView band;
    o.Script.SetDefaultSelf(&o.Memo1); // stands in for the report: Twice, Amount, Join
    QMap<QString, QVariant> hostValues;
    // Counts is declared nowhere in the program, so writing it goes to the host. Returning true
    // tells the script that the value was taken.
    o.Script.OnSetValue = [&](const QString& name, const QVariant& value) {
        hostValues.insert(name, value);
        return true;
    };
    // Counts is unknown on its first use, and false says so; the script then has to start a new
    // array instead of extending one.
    o.Script.OnGetValue = [&](const QString& name, QVariant& value) {
        if (!hostValues.contains(name))
            return false;
        value = hostValues.value(name);
        return true;
    };
    // The first name is the cast as written, the second the class it shall also accept.
    o.Script.AddCastAlias(QStringLiteral("TfrxMemoView"), QStringLiteral("TfrxFooter"));
    fstest::TfrxStrings lines;
    o.Script.AddObject(QStringLiteral("Lines"), &lines);
    o.Run(QStringLiteral("begin\n"
                         "  Amount := Twice(21);\n"              // the default self's property and method
                         "  Lines := 'first' + ' line';\n"       // a text to a component goes to its Text
                         "  Memo1.Memo := 'replaced';\n"         // ... and to an object property's Text
                         "  Counts[2] := 5;\n"                   // an array made by its first element
                         "  TfrxMemoView(Footer1).Tag := 9;\n"   // a cast declared alike
                         "end."));
    EXPECT_EQ(o.Memo1.Amount(), 42);
    EXPECT_EQ(o.Memo1.Memo()->Text(), QStringLiteral("replaced"));
    EXPECT_EQ(lines.Text(), QStringLiteral("first line"));
    // Setting index 2 of a new array must create elements 0 to 2, hence a size of 3.
    EXPECT_EQ(hostValues.value(QStringLiteral("Counts")).toList().size(), 3);
    EXPECT_EQ(hostValues.value(QStringLiteral("Counts")).toList().value(2).toInt(), 5);
    EXPECT_EQ(o.Footer1.Tag(), 9);
    // A component's own script: its members first, then the default self's.
    o.Script.RunObjectScript(QStringLiteral("Begin\n  if Twice(2) = 4 then visible := false;\n  Top := 12\nend"), &band);
    // The unqualified visible and Top must land on the band, which is self while its script runs.
    // That script also ends without a period after its end.
    EXPECT_FALSE(band.Visible());
    EXPECT_EQ(band.Top(), 12);
    // A cast nothing declares alike still fails.
    fstest::TfrxView plain;
    // Plain is only a TfrxView, the parent class, and the alias covers TfrxFooter alone. The cast
    // must still be refused.
    o.Script.AddObject(QStringLiteral("Plain"), &plain);
    const EScriptError e = CatchScriptError([&] { o.Run(QStringLiteral("begin TfrxMemoView(Plain).Tag := 1; end.")); });
    EXPECT_EQ(e.Name(), QStringLiteral("TfrxMemoView"));
}

// A property write tells the host which object and property are about to change, a method
// call names its object; reads tell nothing.
TEST(FsObjects, HostHearsOfEachChangeBeforeItIsMade)
{
    TObjects o;
    std::vector<std::pair<QObject*, QString>> heard;
    // The property arrives as its index in the object's meta-object. A method call has a negative
    // index and is recorded with an empty name.
    o.Script.OnBeforeHostChange = [&](QObject* object, int property) {
        heard.emplace_back(object, property >= 0 ? QString::fromLatin1(object->metaObject()->property(property).name()) : QString());
        // Memo1 itself is reported just once, for Tag. The font and the line list are objects of
        // their own, so this check does not run again after Tag has become 3.
        if (object == &o.Memo1) {
            EXPECT_EQ(o.Memo1.Tag(), 0); // before the write
        }
    };
    // The condition reads Tag and must leave no entry, so three changes remain: two property
    // writes and one method call.
    o.Run(QStringLiteral("begin\n  if Memo1.Tag = 0 then Memo1.Tag := 3;\n  Memo1.Font.Style := fsBold;\n  Memo1.Memo.Add('x');\nend."));
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[0], std::make_pair(static_cast<QObject*>(&o.Memo1), QStringLiteral("Tag")));
    EXPECT_EQ(heard[1], std::make_pair(static_cast<QObject*>(o.Memo1.Font()), QStringLiteral("Style")));
    EXPECT_EQ(heard[2], std::make_pair(static_cast<QObject*>(o.Memo1.Memo()), QString()));
}

// Loops and calls stop at a stop request (the idle call makes one) and at the time limit,
// whatever exception handlers the script has.
TEST(FsObjects, LoopsStopOnRequestAndOnTheTimeLimit)
{
    TObjects o;
    // Three procedures without a main block, one for each way to run on: a while loop, a repeat
    // loop inside try with an empty except and a call to itself, and a for loop whose bound still
    // fits a 32-bit integer.
    o.Script.SetLines(QStringLiteral("var N: Integer;\n"
                                     "procedure Spin;\nbegin\n  while True do\n    N := N + 1;\nend;\n"
                                     "procedure Recurse;\nbegin\n  try\n    repeat N := N + 1; until False;\n  except\n  end;\n  Recurse;\nend;\n"
                                     "procedure Count;\nvar i: Integer;\nbegin\n  for i := 1 to 2000000000 do N := N + 1;\nend;\n"));
    ASSERT_TRUE(o.Script.Compile());
    int idles = 0;
    // The script calls this from time to time while it runs; the fifth call asks it to stop.
    o.Script.OnIdle = [&] {
        if (++idles == 5)
            o.Script.RequestStop();
    };
    for (const char* proc : {"Spin", "Count"}) {
        SCOPED_TRACE(proc);
        // Starts the count afresh for each procedure. The second one must again reach five, so a
        // stop request from the call before may not linger.
        idles = 0;
        try {
            o.Script.CallFunction(QString::fromLatin1(proc));
            ADD_FAILURE() << "did not stop";
        } catch (const EAbort& e) {
            // A requested stop arrives as EAbort, unlike the time limit below, which raises an
            // EScriptError.
            EXPECT_TRUE(e.Message().contains(QLatin1String("stopped at line"))) << e.Message().toStdString();
        }
        // Still 5, so no further idle call came after the request.
        EXPECT_EQ(idles, 5);
    }
    // With no idle handler nobody asks for a stop, and only the time limit can end the next call.
    o.Script.OnIdle = nullptr;
    o.Script.SetMaxRunTime(100);
    // The except block is empty and a call to itself follows. Were the limit's error caught there
    // like an ordinary one, the procedure would simply go on.
    const EScriptError e = CatchScriptError([&] { o.Script.CallFunction(QStringLiteral("Recurse")); });
    EXPECT_TRUE(e.Text().contains(QLatin1String("endless loop"))) << e.Text().toStdString();
    EXPECT_EQ(e.Line(), 10);
    // The next call has its own time.
    o.Script.SetLines(QStringLiteral("function One: Integer;\nbegin\n  Result := 1;\nend;\n"));
    ASSERT_TRUE(o.Script.Compile());
    EXPECT_EQ(o.Script.CallFunction(QStringLiteral("One")).toInt(), 1);
}
