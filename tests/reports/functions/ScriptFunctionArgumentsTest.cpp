// The report script functions given arguments a report may hand them by mistake: whole numbers
// beyond the range of their Integer parameters, texts and nulls where numbers are wanted, months
// outside 1 to 12; a call while the functions are switched off; and the functions that need the
// company database called without one.

#include "report/Report.h"
#include "report/script/FsValue.h"
#include "reports/functions/NvReportScriptFunctions.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "rtl/Variant.h"
#include "shell/ShellText.h"

#include <gtest/gtest.h>

namespace {

QString ArgumentsText(const QVariant& v)
{
    TFormatSettings fs = DefaultFormatSettings();
    fs.DecimalSeparator = u'.';
    return fsscript::ToStr(v, fs);
}

class ScriptFunctionArgumentsTest : public ::testing::Test {
protected:
    void SetUp() override { Functions.RegisterScriptFunctions(Report); }
    // The message of the error the expression raises; empty when it raises none.
    QString ErrorOf(const QString& expression)
    {
        try {
            Report.Calc(expression);
        } catch (const Exception& e) {
            return e.Message();
        }
        return QString();
    }

    TfrxReport Report;
    TNvReportScriptFunctions Functions;
};

TEST_F(ScriptFunctionArgumentsTest, SwitchedOffNoOtherLibraryAnswersInTheirPlace)
{
    Functions.SetUserFunctionsEnabled(false);
    // PembulatanTax is also a printed-form function (amount, places, options): switched off,
    // the report function gives no value instead of that function's answer for 10 and 5000.
    EXPECT_TRUE(VarIsNullOrEmpty(Report.Calc(QStringLiteral("PembulatanTax(10, 5000)"))));
    EXPECT_TRUE(VarIsNullOrEmpty(Report.Calc(QStringLiteral("GetAlphaNumeric('a-1')"))));
    EXPECT_TRUE(VarIsNullOrEmpty(Report.Calc(QStringLiteral("GetMonthDesc(3)"))));
    Functions.SetUserFunctionsEnabled(true);
    EXPECT_EQ(ArgumentsText(Report.Calc(QStringLiteral("PembulatanTax(10, 5000)"))), QStringLiteral("500"));
    EXPECT_EQ(ArgumentsText(Report.Calc(QStringLiteral("GetAlphaNumeric('a-1')"))), QStringLiteral("a1"));
}

TEST_F(ScriptFunctionArgumentsTest, IntegersBeyondTheirRangeAreRefusedNotWrappedRound)
{
    // 4294967299 is 2^32 + 3: cut to 32 bits it would read as 3.
    struct Case {
        const char* Expression;
        const char* MessagePart;
    };
    const Case cases[] = {
        {"GetMonthDesc(4294967299)", "Overflow"},
        {"GetStrMonthInd(4294967299)", "Overflow"},
        {"GetMonthDesc(-4294967293)", "Overflow"},
        {"CalcSum(4294967299, 'A', 1)", "Overflow"},
        {"GetFAHistDescription('d', 4294967297, 0, 0, 0, 0, 0)", "Overflow"},
        {"GetFAHistDescription('d', 1, 4294967326, 0, 0, 0, 0)", "Overflow"},
        {"QtyInOtherUnit('X', 1, 4294967298)", "Overflow"},
        {"GetMonthDesc('three')", "'three' is not a valid integer value"},
        {"GetMonthDesc(Null)", "Null"},
        {"CalcSum(Null, 'A', 1)", "Null"},
        {"SayInInd('many')", "'many'"},
        {"SayInInd(1e20)", "out of range"},
        {"PembulatanTax(10, 1e30)", "out of range"},
        {"GetDateFromParamDate('', '13/45/2020')", "GetDateFromParamDate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Expression);
        const QString message = ErrorOf(QString::fromLatin1(c.Expression));
        EXPECT_TRUE(message.contains(QString::fromLatin1(c.MessagePart))) << message.toStdString();
    }
    // Nothing was added by the refused call.
    EXPECT_EQ(ArgumentsText(Report.Calc(QStringLiteral("CalcSum(5, 'A', 0)"))), QStringLiteral("0"));
}

TEST_F(ScriptFunctionArgumentsTest, ARunningTotalThatWouldOverflowChangesNoLevel)
{
    Report.Calc(QStringLiteral("CalcSum(0, '', 0)"));
    Report.Calc(QStringLiteral("CalcSum(3, 'A', 900000000000000)"));
    Report.Calc(QStringLiteral("CalcSum(1, '', 0)"));
    Report.Calc(QStringLiteral("CalcSum(3, 'A', 5)"));
    // The group's total could hold it, the report's could not: the call is refused whole.
    EXPECT_TRUE(ErrorOf(QStringLiteral("CalcSum(3, 'A', 100000000000000)")).contains(QLatin1String("out of range")));
    Report.Calc(QStringLiteral("CalcSum(2, '', 0)"));
    EXPECT_EQ(ArgumentsText(Report.Calc(QStringLiteral("CalcSum(4, 'A', 0)"))), QStringLiteral("5"));
    EXPECT_EQ(ArgumentsText(Report.Calc(QStringLiteral("CalcSum(5, 'A', 0)"))), QStringLiteral("900000000000005"));
}

TEST_F(ScriptFunctionArgumentsTest, ValuesOutsideTheirRangeGiveEmptyTexts)
{
    struct Case {
        const char* Expression;
        const char* Expected;
    };
    const Case cases[] = {
        {"GetMonthDesc(0)", ""},
        {"GetMonthDesc(13)", ""},
        {"GetMonthDesc(-1)", ""},
        {"GetStrMonthInd(0)", ""},
        {"GetStrMonthInd(13)", ""},
        {"GetStrMonthInd(12)", "Desember"},
        {"GetFAHistDescription('d', 2147483647, 0, 0, 0, 0, 0)", "d"},
        {"CalcSum(99, 'A', 1)", "0"},
        {"QtyInOtherUnit('X', 1, 5)", ""},
        // OldVal is only a count of months for the codes that count with it.
        {"GetFAHistDescription('d', 4, 99999999999, 0, 0, 0, 0)", "Changes Salvage Values from 99999999999"},
        {"GetFAHistDescription(Null, Null, Null, Null, Null, Null, Null)", ""},
        {"GetFAHistDescription('d', 1, -30, 0, 0, 0, 0)", "Changes Estimated Life from -2 Yr -6 Mth"},
        // Arguments are expressions of the report.
        {"GetMonthDesc(1 + 1)", "February"},
        {"GetAlphaNumeric('A-' + IntToStr(2 * 6))", "A12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Expression);
        EXPECT_EQ(ArgumentsText(Report.Calc(QString::fromLatin1(c.Expression))), QString::fromUtf8(c.Expected));
    }
}

TEST_F(ScriptFunctionArgumentsTest, WithoutACompanyTheFunctionsOfTheDatabaseAskForOne)
{
    const QString expected = ShellText::MSG_OPENDATABASEFIRST.Text();
    // A statement date that is no month/day/year date is refused before anything is read; it
    // never becomes part of the statement.
    for (const char* expression : {"GetFSBalTotal(1, '''01/31/2020'') or (1=1', 'Null', 1)",
                                   "GetFSBalTotal(1, 'Null', '0 union select 1 from RDB$DATABASE', 1)"}) {
        SCOPED_TRACE(expression);
        const QString message = ErrorOf(QString::fromLatin1(expression));
        EXPECT_FALSE(message.isEmpty());
        EXPECT_FALSE(message.contains(expected)) << message.toStdString();
    }
    for (const char* expression : {"GetWIPAmount(1, 2020)", "GetFSBalTotal(1, '', '', 1)", "GetFAOldValue(7, 8)",
                                   "QtyInOtherUnit('X', 1, 2)", "GetCommissionInvoicePeriod(1, 2, 3)"}) {
        SCOPED_TRACE(expression);
        const QString message = ErrorOf(QString::fromLatin1(expression));
        EXPECT_TRUE(message.contains(expected)) << message.toStdString();
    }
}

} // namespace
