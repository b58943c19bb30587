// The program's printed-form functions as every report knows them: the names registered at
// start-up, their arguments written as expressions of the report, their results for the
// cases that matter, a window's own functions answered first, and standard costs read from
// the company.

#include "support/CompanyFixture.h"

#include "core/BOMUtilities.h"
#include "core/UtilitySettings.h"
#include "report/Report.h"
#include "report/ReportFunctionLibrary.h"
#include "reports/forms/NVRFunctionLibrary.h"
#include "report/script/FsValue.h"
#include "rtl/Currency.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "shell/Startup.h"

#include <QtCore/QDate>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// The language setting of the user, put back when the test ends.
class LanguageSettingGuard {
public:
    LanguageSettingGuard() : FSaved(ReadLanguageSetting()) {}
    ~LanguageSettingGuard() { SaveLanguageSetting(FSaved); }

private:
    int FSaved;
};

// A report with a few variables the arguments refer to.
void AddFormVariables(TfrxReport& r)
{
    r.Variables()->Add(QStringLiteral("Invoice Amount"), QStringLiteral("1250.3"));
    r.Variables()->Add(QStringLiteral("Places"), 100);
    r.Variables()->Add(QStringLiteral("Options"), QStringLiteral("'0000000000000001101'"));
    r.Variables()->Add(QStringLiteral("Tokens"), QStringLiteral("'a|b|c'"));
}

// A result as the script writes it, with a decimal point.
QString Text(const QVariant& v)
{
    TFormatSettings fs = DefaultFormatSettings();
    fs.DecimalSeparator = u'.';
    return fsscript::ToStr(v, fs);
}

TEST(PrintedFormFunctions, NamesAreRegisteredInTheirOrderAtStartUp)
{
    const QStringList expected{"SAYIT",         "GETTOKEN",    "CALCPERCENT", "GETITEMSTANDARDCOST", "GETCONVSTANDARDCOST",
                               "PEMBULATANTAX", "GETSTRMONTH", "GETALPHANUMERIC"};
    EXPECT_EQ(TNVRFunctionLibrary().FunctionNames(), expected);
    // The common set-up registered the library exactly once; doing it again adds nothing.
    RegisterPrintedFormFunctions();
    int found = 0;
    for (const auto& library : frxFunctionLibraries())
        if (library->FunctionNames() == expected)
            ++found;
    EXPECT_EQ(found, 1);
    for (const QString& name : expected) {
        int index = -1;
        ASSERT_TRUE(frxFindLibraryFunction(name.toLower(), &index)) << name.toStdString();
        EXPECT_EQ(index, expected.indexOf(name));
    }
}

TEST(PrintedFormFunctions, TheProgramsEndTakesThemFromTheEngine)
{
    ASSERT_TRUE(frxFindLibraryFunction(QStringLiteral("sayit"), nullptr));
    FinishApplication();
    int index = -1;
    EXPECT_FALSE(frxFindLibraryFunction(QStringLiteral("sayit"), &index));
    EXPECT_FALSE(frxFindLibraryFunction(QStringLiteral("getstrmonth"), &index));
    // A layout calling them no longer finds them.
    TfrxReport r;
    EXPECT_THROW(r.Calc(QStringLiteral("GETALPHANUMERIC('A-1')")), Exception);
    // Back for the tests that follow, as the program's start registers them.
    RegisterPrintedFormFunctions();
    TfrxReport again;
    EXPECT_EQ(Text(again.Calc(QStringLiteral("GETALPHANUMERIC('A-1')"))), QStringLiteral("A1"));
}

TEST(PrintedFormFunctions, EdgeCasesThroughReportExpressions)
{
    LanguageSettingGuard guard;
    SaveLanguageSetting(1);
    TfrxReport r;
    struct Case {
        const char* Expression;
        QString Expected;
    };
    const Case cases[] = {
        // Amounts in words: 0 English, 1 Indonesian, none (or blank) the user's language.
        {"SAYIT(1000.05, 0)", QStringLiteral("One thousand and 5/100")},
        {"SayIt(1000, 1)", QStringLiteral("Seribu")},
        {"sayit(1000)", QStringLiteral("Seribu")},
        {"SAYIT(500 + 500, 2)", QStringLiteral("Seribu")},
        // No amount (a form whose document row is missing): nothing is said.
        {"SAYIT(Null)", QString()},
        {"SAYIT(Null, 0)", QString()},
        // Pieces of a "|" text.
        {"GETTOKEN('a|b|c', 2)", QStringLiteral("b")},
        {"GETTOKEN('a|b|c', 1)", QStringLiteral("a")},
        // Discounts: decimals 4 for a missing, zero or negative third argument.
        {"CALCPERCENT('10', 1000)", QStringLiteral("100")},
        {"CALCPERCENT('10+5', 1000)", QStringLiteral("145")},
        {"CALCPERCENT('10;5', 1000)", QStringLiteral("150")},
        {"CALCPERCENT('#50;10', 1000)", QStringLiteral("150")},
        {"CALCPERCENT('33.33333', 1, 0)", QStringLiteral("0.3333")},
        {"CALCPERCENT('33.33333', 1, -2)", QStringLiteral("0.3333")},
        {"CALCPERCENT('33.33333', 1, 2)", QStringLiteral("0.33")},
        // Tax rounding: flags at 16 (whole units), 17 (up) and 19 (on).
        {"PEMBULATANTAX(1250.3, 100, '0000000000000001101')", QStringLiteral("1300")},
        {"PEMBULATANTAX(1250.3, 100, '0000000000000001001')", QStringLiteral("1200")},
        {"PEMBULATANTAX(1250.3, 100, '000000000000000110')", QStringLiteral("1250.3")},
        {"PEMBULATANTAX(1250.3, 100, '')", QStringLiteral("1250.3")},
        {"PEMBULATANTAX(1250.35, 1, '0000000000000000001')", QStringLiteral("1250.4")},
        {"PEMBULATANTAX(1250.5, 0, '0000000000000000001')", QStringLiteral("1251")},
        {"PEMBULATANTAX(1250.5, 4, '0000000000000000001')", QStringLiteral("1250.5")},
        {"PEMBULATANTAX(1250.3, 100, '0000000000000001100')", QStringLiteral("1250.3")},
        // Month texts: only lower-case "m" count.
        {"GETSTRMONTH(2, 'mmm', 1)", QStringLiteral("Feb")},
        {"GETSTRMONTH(2, 'mm', 0)", QStringLiteral("02")},
        {"GETSTRMONTH(2, 'm', 0)", QStringLiteral("2")},
        {"GETSTRMONTH(8, 'mmmm', 1)", QStringLiteral("Agustus")},
        {"GETSTRMONTH(8, 'mmmmmm', 0)", QStringLiteral("August")},
        {"GETSTRMONTH(8, 'mmmm')", QStringLiteral("Agustus")},
        {"GETSTRMONTH(8, 'MMMM', 0)", QString()},
        {"GETSTRMONTH(13, 'mmmm', 0)", QString()},
        {"GETSTRMONTH(0, 'mm', 0)", QString()},
        // Letters and digits.
        {"GETALPHANUMERIC('AB-12/3')", QStringLiteral("AB123")},
        {"GetAlphaNumeric('  x.Y_9 ' + 'é')", QStringLiteral("xY9")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Expression);
        EXPECT_EQ(Text(r.Calc(QString::fromUtf8(c.Expression))), c.Expected);
    }
    // The user's setting decides where no language is given.
    SaveLanguageSetting(0);
    EXPECT_EQ(Text(r.Calc(QStringLiteral("SAYIT(1000)"))), QStringLiteral("One thousand"));
    EXPECT_EQ(Text(r.Calc(QStringLiteral("GETSTRMONTH(2, 'mmm')"))), QStringLiteral("Feb"));
    EXPECT_EQ(Text(r.Calc(QStringLiteral("GETSTRMONTH(3, 'mmmm')"))), QStringLiteral("March"));
}

TEST(PrintedFormFunctions, FaultyArgumentsAreErrorsOfTheExpression)
{
    TfrxReport r;
    struct Case {
        const char* Expression;
        const char* MessagePart;
    };
    const Case cases[] = {
        {"SAYIT('many', 0)", "SAYIT"},
        {"CALCPERCENT('150', 1000)", "CALCPERCENT"},
        {"GETTOKEN('a|b', 'x')", "GETTOKEN"},
        {"SAYIT(NoSuchName)", "NoSuchName"},
        // Whole numbers beyond 32 bits are refused, not cut: 4294967396 is 2^32 + 100.
        {"PEMBULATANTAX(1250.3, 4294967396, '0000000000000001101')", "Overflow"},
        {"GETSTRMONTH(4294967298, 'mm', 0)", "Overflow"},
        {"GETTOKEN('a|b|c', 4294967298)", "Overflow"},
        {"SAYIT(1000, 4294967296)", "Overflow"},
        {"CALCPERCENT('10', 1000, 4294967298)", "Overflow"},
        {"GETCONVSTANDARDCOST(4294967297)", "Overflow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Expression);
        try {
            r.Calc(QString::fromLatin1(c.Expression));
            ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message().contains(QString::fromLatin1(c.MessagePart), Qt::CaseInsensitive))
                << e.Message().toStdString();
        }
    }
}

TEST(PrintedFormFunctions, AWindowsOwnFunctionAnswersFirst)
{
    TfrxReport r;
    QStringList asked;
    r.OnUserFunction = [&asked](const QString& name, QVariantList& args) -> QVariant {
        asked << name + QLatin1Char(':') + (args.isEmpty() ? QString() : args.first().toString());
        if (name == QLatin1String("SAYIT") && args.value(0).toInt() == 7)
            return QStringLiteral("seven by the window");
        return QVariant();
    };
    r.AddFunction(QStringLiteral("function SayIt(V: Variant): String"));
    EXPECT_EQ(Text(r.Calc(QStringLiteral("SayIt(3 + 4)"))), QStringLiteral("seven by the window"));
    // What the window leaves without a value, the library answers.
    EXPECT_EQ(Text(r.Calc(QStringLiteral("SayIt(1000, 0)"))), QStringLiteral("One thousand"));
    EXPECT_EQ(asked, (QStringList{"SAYIT:7", "SAYIT:1000"}));
    // A function the window does not declare never reaches it.
    EXPECT_EQ(Text(r.Calc(QStringLiteral("GETALPHANUMERIC('a-1')"))), QStringLiteral("a1"));
    EXPECT_EQ(asked.size(), 2);
    // What the window declines, the library answers with the same argument values: an
    // argument is evaluated once.
    TfrxReport counted;
    int ticks = 0;
    counted.OnUserFunction = [&ticks](const QString& name, QVariantList&) -> QVariant {
        return name == QLatin1String("TICK") ? QVariant(++ticks) : QVariant();
    };
    counted.AddFunction(QStringLiteral("function SayIt(V: Variant): String"));
    counted.AddFunction(QStringLiteral("function Tick: Integer"));
    EXPECT_EQ(Text(counted.Calc(QStringLiteral("SayIt(Tick * 1000, 0)"))), QStringLiteral("One thousand"));
    EXPECT_EQ(ticks, 1);
    // A procedure of the report's own script comes before both.
    TfrxReport own;
    own.SetScriptText(QStringLiteral("function SayIt(V: Variant): String;\nbegin\n  Result := 'own';\nend;\n\nbegin\nend."));
    EXPECT_EQ(Text(own.Calc(QStringLiteral("SayIt(5)"))), QStringLiteral("own"));
}

TEST(PrintedFormFunctions, APreparedReportPrintsTheirResults)
{
    LanguageSettingGuard guard;
    SaveLanguageSetting(1);
    TfrxReport r;
    AddFormVariables(r);
    // Variables as the printed forms define them: their arguments name other variables.
    r.Variables()->Add(QStringLiteral("Say"), QStringLiteral("SayIt( [Invoice Amount] )"));
    r.Variables()->Add(QStringLiteral("Say English"), QStringLiteral("SAYIT([Invoice Amount], 1 - 1)"));
    r.Variables()->Add(QStringLiteral("Rounded"), QStringLiteral("PembulatanTax([Invoice Amount], [Places], [Options])"));
    r.Variables()->Add(QStringLiteral("Third"), QStringLiteral("GetToken([Tokens], 1 + 2)"));
    TfrxReportPage* page = r.AddReportPage(QStringLiteral("Page1"));
    auto* title = new TfrxReportTitle(page);
    title->SetName(QStringLiteral("ReportTitle1"));
    title->SetHeight(120);
    const QStringList texts{QStringLiteral("[Say]"), QStringLiteral("[Say English]"), QStringLiteral("[Rounded]"),
                            QStringLiteral("[Third]"), QStringLiteral("[GETSTRMONTH(12, 'mmmm', 1)] [getalphanumeric('F-01')]")};
    for (int i = 0; i < texts.size(); ++i) {
        auto* memo = new TfrxMemoView(title);
        memo->SetName(QStringLiteral("Memo%1").arg(i + 1));
        memo->SetTop(i * 20);
        memo->SetWidth(600);
        memo->SetHeight(18);
        memo->SetText(texts.at(i));
    }
    r.PrepareReport();
    QStringList printed;
    for (const TfrxPreparedPage& p : r.PreparedPages().Pages())
        for (const TfrxPreparedItem& it : p.Items)
            if (!it.Text.isEmpty())
                printed << it.Text;
    EXPECT_EQ(printed, (QStringList{QStringLiteral("Seribu dua ratus lima puluh koma tiga puluh"),
                                    QStringLiteral("One thousand two hundred fifty and 30/100"), QStringLiteral("1300"),
                                    QStringLiteral("c"), QStringLiteral("Desember F01")}));
}

// Standard costs come from the company: the adjustment in force today, else the item's
// default; bills of materials roll their materials and conversion hours up.
class PrintedFormCostTest : public ProgramCompanyTest {};

TEST_F(PrintedFormCostTest, StandardCostsOfItemsConversionsAndBills)
{
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    const QString past = QDate::currentDate().addDays(-10).toString(Qt::ISODate);
    const QString future = QDate::currentDate().addDays(10).toString(Qt::ISODate);
    ExecCommit(QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, DEFSTANDARDCOST) values ('MAT-1', 'Flour', 2.5)"));
    ExecCommit(QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, DEFSTANDARDCOST) values ('MAT-2', 'Sugar', 4)"));
    ExecCommit(QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, DEFSTANDARDCOST) values ('CAKE', 'Cake', 0)"));
    // The adjustment in force names MAT-1 only; the later one is not in force yet.
    ExecCommit(QStringLiteral("insert into ITEMSTANDARDCOST (ID, STDCOSTADJNO, EFFECTIVEDATE) values (1, 'SC-1', '%1')").arg(past));
    ExecCommit(QStringLiteral("insert into ITEMSTANDARDCOSTDET (ID, ITEMNO, STANDARDCOST) values (1, 'MAT-1', 3)"));
    ExecCommit(QStringLiteral("insert into ITEMSTANDARDCOST (ID, STDCOSTADJNO, EFFECTIVEDATE) values (2, 'SC-2', '%1')").arg(future));
    ExecCommit(QStringLiteral("insert into ITEMSTANDARDCOSTDET (ID, ITEMNO, STANDARDCOST) values (2, 'MAT-1', 99)"));
    ExecCommit(QStringLiteral("insert into PRODEXPENSE (EXPENSEID, EXPENSENO, EXPENSENAME, DEFSTANDARDCOST) values (7, 'LAB', 'Labour', 20)"));
    ExecCommit(QStringLiteral("insert into CONVERSIONSTANDARDCOST (ID, CONVERSIONSTDCOSTNO, EFFECTIVEDATE) values (1, 'CS-1', '%1')").arg(today));
    ExecCommit(QStringLiteral("insert into CONVERSIONSTANDARDCOSTDET (ID, COSTID, RATEPERHOUR) values (1, 7, 25.5)"));
    // A bill building 2 cakes: 4 x MAT-1 (3.00), 2 boxes of 3 MAT-2 (4.00), 1.5 hours of labour.
    ExecCommit(QStringLiteral("insert into PRODBOM (BOMID, BOMNO, ITEMNO, QTYBUILD) values (5, 'BOM-CAKE', 'CAKE', 2)"));
    ExecCommit(QStringLiteral("insert into PRODBOMMAT (BOMID, SEQ, MATERIALNO, MATERIALQTY, UNITRATIO) values (5, 1, 'MAT-1', 4, 1)"));
    ExecCommit(QStringLiteral("insert into PRODBOMMAT (BOMID, SEQ, MATERIALNO, MATERIALQTY, UNITRATIO) values (5, 2, 'MAT-2', 2, 3)"));
    ExecCommit(QStringLiteral("insert into PRODBOMEXPENSE (BOMID, SEQ, PRODEXPENSEID, CONVHOUR) values (5, 1, 7, 1.5)"));

    TfrxReport r;
    struct Case {
        const char* Expression;
        const char* Expected;
    };
    // Bill 5 for one cake: (4 x 3 + 6 x 4 + 1.5 x 25.5) / 2 = 37.125.
    const Case cases[] = {
        {"GETITEMSTANDARDCOST('MAT-1', 2, -1)", "6"},        {"GETITEMSTANDARDCOST('MAT-2', 1 + 2, -1)", "12"},
        {"GETITEMSTANDARDCOST('NONE', 2, -1)", "0"},         {"GETITEMSTANDARDCOST('CAKE', 2, 5)", "74.25"},
        {"GETITEMSTANDARDCOST('CAKE', 0.333, 5)", "12.3626"}, {"GETCONVSTANDARDCOST(7)", "25.5"},
        {"GETCONVSTANDARDCOST(8)", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Expression);
        const QVariant v = r.Calc(QString::fromLatin1(c.Expression));
        ASSERT_TRUE(v.canConvert<Currency>());
        EXPECT_EQ(v.value<Currency>(), Currency::FromString(QString::fromLatin1(c.Expected)));
    }
    // A bill that does not exist is an error naming it, in the user's language; nothing is left open.
    try {
        r.Calc(QStringLiteral("GETITEMSTANDARDCOST('CAKE', 1, 77)"));
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("Bill of materials 77 does not exist"))) << e.Message().toStdString();
    }
    ProjectResourceString::MSG_BOM_NOT_FOUND.Assign(QStringLiteral("Daftar Bahan (BOM) %s tidak ada"));
    try {
        r.Calc(QStringLiteral("GETITEMSTANDARDCOST('CAKE', 1, 78)"));
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("Daftar Bahan (BOM) 78 tidak ada"))) << e.Message().toStdString();
    }
    ProjectResourceString::MSG_BOM_NOT_FOUND.Restore();
    EXPECT_EQ(RowsAfterCommit(*Db, *Tr, QStringLiteral("select count(*) from PRODBOM")), QStringList{"1"});
}

TEST(PrintedFormFunctions, StandardCostsWithoutACompanyAreAnError)
{
    TfrxReport r;
    EXPECT_THROW(r.Calc(QStringLiteral("GETCONVSTANDARDCOST(1)")), Exception);
}

} // namespace
