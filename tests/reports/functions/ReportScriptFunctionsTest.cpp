// The functions every generated report's script may call, answered through the report's
// user-function event: the declarations in their order, each function through report
// expressions, the running totals of the group footers, and the lookups in the company.

#include "support/CompanyFixture.h"

#include "core/PreferenceData.h"
#include "core/UtilityItem.h"
#include "fb/IBSQL.h"
#include "report/Report.h"
#include "report/script/FsValue.h"
#include "reports/functions/NvReportScriptFunctions.h"
#include "reports/generator/NvReportGenerator.h"
#include "rtl/Currency.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// Renders a script value with a fixed point as decimal separator, so expected texts such as
// 1234.567 hold whatever separator the machine's own settings use.
QString ScriptText(const QVariant& v)
{
    TFormatSettings fs = DefaultFormatSettings();
    fs.DecimalSeparator = u'.';
    return fsscript::ToStr(v, fs);
}

// GoogleTest builds a new fixture for each test, so the report, the running totals kept between
// CalcSum calls and the hooks a test sets never carry over into the next test.
class ReportScriptFunctionsTest : public ProgramCompanyTest {
protected:
    // The base class sets up the company first; the functions are then attached to this report,
    // and without that call no expression given to Calc could reach them.
    void SetUp() override
    {
        ProgramCompanyTest::SetUp();
        Functions.RegisterScriptFunctions(Report);
    }
    // Takes an expression in script syntax: texts stand in single quotes, and a quote inside a
    // text is doubled, so '''x''' passes x with its quotes still around it.
    QString Calc(const QString& expression) { return ScriptText(Report.Calc(expression)); }

    TfrxReport Report;
    TNvReportScriptFunctions Functions;
};

// A plain TEST without the company fixture: declaring the functions, the on and off switch and the
// month names are exercised with no company set up.
TEST(ReportScriptFunctions, DeclaresTheTwentyFunctionsInTheirOrder)
{
    TfrxReport r;
    TNvReportScriptFunctions f;
    f.RegisterScriptFunctions(r);
    const QStringList declared = r.FunctionDeclarations();
    // Stops the test when the count differs, because the calls of at() below need an index inside
    // the list.
    ASSERT_EQ(declared.size(), 20);
    EXPECT_EQ(declared.first(), QStringLiteral("Procedure DrillMemo(TagStr : String)"));
    // Positions count from zero, so 13 is the fourteenth declaration. The texts are compared
    // whole, including their uneven spaces. Only four of the twenty are pinned by text, so a swap
    // among the others would not show here.
    EXPECT_EQ(declared.at(13), QStringLiteral("Function PembulatanTax( iRate, iAmount : Currency) : Currency"));
    EXPECT_EQ(declared.at(18), QStringLiteral("Function CalcSum( iType : Integer; iAlias: String; iValue: Currency): Currency"));
    EXPECT_EQ(declared.last(), QStringLiteral("Function GetWIPAmount( iPeriod, iYear : Integer): Currency"));
    // An unknown name and any call while the functions are off leave the result unassigned.
    QVariantList args{QStringLiteral("x")};
    EXPECT_FALSE(f.CallScriptFunction(QStringLiteral("NOSUCHFUNCTION"), args).isValid());
    // A direct call needs the name in upper case. Expressions in a report may use mixed case:
    // GetDateFromParamDate and GetDateFromParamdate both answer in the next test.
    EXPECT_FALSE(f.CallScriptFunction(QStringLiteral("GetAlphaNumeric"), args).isValid()) << "names compare exactly";
    // The same call with the same argument is made with the functions off and then on again, so
    // the switch alone accounts for the difference between no value and March.
    f.SetUserFunctionsEnabled(false);
    QVariantList month{3};
    EXPECT_FALSE(f.CallScriptFunction(QStringLiteral("GETMONTHDESC"), month).isValid());
    f.SetUserFunctionsEnabled(true);
    EXPECT_EQ(f.CallScriptFunction(QStringLiteral("GETMONTHDESC"), month).toString(), QStringLiteral("March"));
}

// Functions that need no rows added to the company. Parameter dates arrive as month/day/year text,
// with or without quotes of their own: 03/07/2026 is the seventh of March. SayInInd speaks the
// fraction as two decimals, so .5 becomes "lima puluh", fifty. Month numbers outside 1 to 12 give
// an empty text and no error.
TEST_F(ReportScriptFunctionsTest, TextsAndFormattersThroughReportExpressions)
{
    // Expected holds the text form of the result, so an empty string also stands for a lookup that
    // finds nothing.
    struct Case {
        const char* Expression;
        const char* Expected;
    };
    // The second argument of GetFAOldValue says how to read the first: with 2 it is a depreciation
    // method, with 1 an amount returned as expression text, not as a finished number. In
    // GetFAHistDescription the second argument picks the sentence: 1 turns months into years and
    // months, 30 giving 2 Yr 6 Mth, while 0 and 10 return the caller's own text. For type 5 a
    // fifth argument of 10 gives "from" and 0 gives "to"; type 6 looks at the sixth argument. Null
    // numbers count as zero.
    const Case cases[] = {
        {"GetFAOldValue(12, 2)", "Sum of Year Digit Method"},
        {"GetFAOldValue(10, 2)", "Non Depreciable"},
        {"GetFAOldValue(14, 2)", ""},
        {"GetFAOldValue(12, 5)", ""},
        {"GetFAOldValue(99, 0)", ""},
        {"GetFAOldValue(99, 10)", ""},
        {"GetFAOldValue(99, 18)", ""},
        {"GetFAOldValue(1500, 1)", "<<FormatFloat(Report.Variables['CurrFormat'], 1500.00 / Report.Variables['NumDivider'])>>"},
        {"GetFAOldValue(7, 8)", ""},
        {"GetFAHistDescription('Own text', 1, 0, 0, 0, 0, 0)", "Changes Estimated Life from 0 Yr 0 Mth"},
        {"GetFAHistDescription('Own text', 1, 30, 0, 0, 0, 0)", "Changes Estimated Life from 2 Yr 6 Mth"},
        {"GetFAHistDescription('Own text', -2, 3, 0, 0, 0, 0)", "Fixed Asset Disposal 3 quantity"},
        {"GetFAHistDescription('Own text', -2, 0, 0, 0, 0, 0)", "Fixed Asset Disposal"},
        {"GetFAHistDescription('Own text', -1, 0, 0, 0, 0, 0)", "Opening Balance"},
        {"GetFAHistDescription('Own text', 2, 11, 0, 0, 0, 0)", "Changes Depr Method from Straight Line Method"},
        {"GetFAHistDescription('Own text', 2, 9, 0, 0, 0, 0)", ""},
        {"GetFAHistDescription('Own text', 3, 0, 0, 0, 0, 0)", "Fixed Asset Acquisition"},
        {"GetFAHistDescription('Own text', 4, 250, 0, 0, 0, 0)", "Changes Salvage Values from 250"},
        {"GetFAHistDescription('Own text', 5, 0, 1101.5, 10, 0, 0)", "Changes Asset Account from 1101.5"},
        {"GetFAHistDescription('Own text', 5, 0, 1101.5, 0, 0, 0)", "Changes Asset Account to 1101.5"},
        {"GetFAHistDescription('Own text', 6, 0, 6101, 0, 5, 0)", "Changes Expense Account from 6101"},
        {"GetFAHistDescription('Own text', 7, 0, 1201, 0, 0, -1)", "Changes Accum Depr Account to 1201"},
        {"GetFAHistDescription('Own text', 8, 0, 3, 0, 0, 0)", "Changes Department from 3"},
        {"GetFAHistDescription('Own text', 9, 0, 0, 0, 0, 0)", "Changes Imported"},
        {"GetFAHistDescription('Own text', 11, 1250, 0, 0, 0, 0)", "Changes Revaluation from 1250"},
        {"GetFAHistDescription('Own text', 0, 0, 0, 0, 0, 0)", "Own text"},
        {"GetFAHistDescription('Own text', 10, 0, 0, 0, 0, 0)", "Own text"},
        {"GetFAHistDescription(Null, Null, Null, Null, Null, Null, Null)", ""},
        {"GetFAHistDescription('Kept', 5, Null, Null, Null, Null, Null)", "Changes Asset Account to 0"},
        {"GetDateFromParamDate('dd mmm yyyy', '''03/07/2026''')", "07 Mar 2026"},
        {"GetDateFromParamdate('yyyy-mm-dd', '12/31/2025')", "2025-12-31"},
        {"GetMonthDesc(1)", "January"},
        {"GetMonthDesc(12)", "December"},
        {"GetMonthDesc(0)", ""},
        {"GetMonthDesc(13)", ""},
        {"GetStrMonthInd(8)", "Agustus"},
        {"GetStrMonthInd(13)", ""},
        {"SayInInd(1250000.5)", "Satu juta dua ratus lima puluh ribu koma lima puluh"},
        {"GetAlphaNumeric('FP-010.12/3')", "FP010123"},
        {"QtyInOtherUnit('NONE', 5, 1)", ""},
    };
    for (const Case& c : cases) {
        // The loop checks many cases on one line, so the trace names the failing expression;
        // EXPECT lets the remaining cases run after a failure.
        SCOPED_TRACE(c.Expression);
        EXPECT_EQ(Calc(QString::fromLatin1(c.Expression)), QString::fromLatin1(c.Expected));
    }
}

// The rows go in before the expressions are evaluated. Department 7 shows the difference:
// GetFAOldValue(7, 8) is empty in the previous test, where no such row was added, and gives Gudang
// here.
TEST_F(ReportScriptFunctionsTest, LookupsReadTheCompany)
{
    ExecCommit(QStringLiteral("insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME) values (7, 'D-7', 'Gudang')"));
    ExecCommit(QStringLiteral("insert into FASETTYP (ASSETTYPE, FATYPEDESC) values (4, 'Kendaraan')"));
    ExecCommit(QStringLiteral("insert into FAFISCAL (ASSETFISTYPE, FAFISDESC) values (2, 'Kelompok 2')"));
    struct Case {
        const char* Expression;
        const char* Expected;
    };
    // The second argument chooses the table: 8 departments, 13 asset types, 16 fiscal types. Key 7
    // exists only as a department, so asking for it with 13 gives nothing. A key of 7.5 is not cut
    // down to 7 but finds no row.
    const Case cases[] = {
        {"GetFAOldValue(7, 8)", "Gudang"},      {"GetFAOldValue(4, 13)", "Kendaraan"},
        {"GetFAOldValue(2, 16)", "Kelompok 2"}, {"GetFAOldValue(3, 16)", ""},
        {"GetFAOldValue(7.5, 8)", ""},          {"GetFAOldValue(7, 13)", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Expression);
        EXPECT_EQ(Calc(QString::fromLatin1(c.Expression)), QString::fromLatin1(c.Expected));
    }
    // Quantities of the first unit in the second and third units of the item.
    ExecCommit(QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, UNIT1, UNIT2, UNIT3, RATIO2, RATIO3) values "
                              "('PEN', 'Pena', 'PCS', 'BOX', 'DUS', 12, 144)"));
    // The unit helpers need a query of their own, bound to the fixture's database and transaction
    // before use.
    TIBSQL q;
    q.SetDatabase(Db.get());
    q.SetTransaction(Tr.get());
    // The helpers' own answers serve as the expected texts further down, so the test ties the
    // script function to them and does not fix the wording of a quantity. With these ratios 300
    // pieces are exactly 25 boxes but not a whole number of cartons of 144.
    const QString inBoxes = GetItemUnit2(q, QStringLiteral("PEN"), Currency(300));
    const QString inCartons = GetItemUnit3(q, QStringLiteral("PEN"), Currency(300));
    // Checks that the helpers really named the unit; without it two empty texts would compare
    // equal below and prove nothing.
    EXPECT_TRUE(inBoxes.contains(QStringLiteral("BOX"))) << inBoxes.toStdString();
    EXPECT_TRUE(inCartons.contains(QStringLiteral("DUS"))) << inCartons.toStdString();
    EXPECT_EQ(Calc(QStringLiteral("QtyInOtherUnit('PEN', 300, 2)")), inBoxes);
    EXPECT_EQ(Calc(QStringLiteral("QtyInOtherUnit('PEN', 300, 3)")), inCartons);
    // The item exists here, so the empty answer comes from the unit number 4; in the next check
    // the unit is valid and the item is unknown.
    EXPECT_EQ(Calc(QStringLiteral("QtyInOtherUnit('PEN', 300, 4)")), QString());
    EXPECT_EQ(Calc(QStringLiteral("QtyInOtherUnit('NONE', 300, 2)")), QString());
}

// PembulatanTax takes a rate in percent and an amount, and rounds the tax by three switches of the
// company preferences.
TEST_F(ReportScriptFunctionsTest, TaxRoundingFollowsTheCompanySwitches)
{
    // The function reads the shared preference data, so an instance has to be installed before the
    // first expression is evaluated.
    SetPreferenceData(TKestrovaGlobalData::Create<TPreferenceData>());
    struct Restore {
        // The destructor frees the shared preferences when the test ends, also when the ASSERT
        // below leaves it early, so later tests do not inherit these switches.
        ~Restore() { FreePreferenceData(); }
    } restore;
    TPreferenceData* p = GetPreferenceData();
    ASSERT_NE(p, nullptr);
    struct Case {
        bool On, Whole, Up;
        const char* Expression;
        const char* Expected;
    };
    // 10 % of 12345.67 is 1234.567. With the first switch off it stays unrounded; with whole
    // numbers on it becomes 1234, or 1235 when rounding up; without the whole number switch it is
    // rounded to 1235. The last case shows that rounding up leaves an exact 110 alone.
    const Case cases[] = {
        {false, false, false, "PembulatanTax(10, 12345.67)", "1234.567"},
        {true, true, false, "PembulatanTax(10, 12345.67)", "1234"},
        {true, true, true, "PembulatanTax(10, 12345.67)", "1235"},
        {true, false, false, "PembulatanTax(10, 12345.67)", "1235"},
        {true, true, true, "PembulatanTax(11, 1000)", "110"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Expression);
        // All three switches are written for every case, since they keep their values in the
        // shared object from one case to the next.
        p->RoundTaxPerInvoice = c.On;
        p->TaxRoundToInteger = c.Whole;
        p->TaxRoundUp = c.Up;
        EXPECT_EQ(Calc(QString::fromLatin1(c.Expression)), QString::fromLatin1(c.Expected));
    }
}

// The first argument is the action: 0 clears, 1 opens a group level, 3 adds a value under an
// alias, 2 closes a level, and 4 and 5 read totals. Two levels are opened; the inner group
// collects 5, then a second inner group 2.5, and closing the outer one gives 7.5, so inner totals
// carry outwards. Null adds nothing, and an unknown alias or action gives 0.
TEST_F(ReportScriptFunctionsTest, RunningTotalsPerGroupLevel)
{
    // The calls the generated group headers and footers make, in the order a report runs them.
    const char* steps[][2] = {
        {"CalcSum(0, '', 0)", "0"},  {"CalcSum(1, '', 0)", "0"},   {"CalcSum(1, '', 0)", "0"},
        {"CalcSum(3, 'A', 5)", "0"}, {"CalcSum(3, 'a', Null)", "0"}, {"CalcSum(2, '', 0)", "0"},
        {"CalcSum(4, 'A', 0)", "5"}, {"CalcSum(5, 'A', 0)", "5"},  {"CalcSum(1, '', 0)", "0"},
        {"CalcSum(3, 'A', 2.5)", "0"}, {"CalcSum(2, '', 0)", "0"}, {"CalcSum(4, 'A', 0)", "2.5"},
        {"CalcSum(2, '', 0)", "0"},  {"CalcSum(4, 'A', 0)", "7.5"}, {"CalcSum(5, 'A', 0)", "7.5"},
        {"CalcSum(4, 'B', 0)", "0"}, {"CalcSum(9, 'A', 1)", "0"},  {"CalcSum(0, '', 0)", "0"},
        {"CalcSum(5, 'A', 0)", "0"},
    };
    // Each step works on the totals left by the steps before it, so the list cannot be reordered,
    // and each expression is evaluated just once: a repeated add would count twice.
    for (const auto& s : steps) {
        SCOPED_TRACE(s[0]);
        EXPECT_EQ(Calc(QString::fromLatin1(s[0])), QString::fromLatin1(s[1]));
    }
}

// Hooks stand in for the generator: two record the tags passed on by the preview actions, and the
// third answers table lookups.
TEST_F(ReportScriptFunctionsTest, PreviewActionsReachTheGenerator)
{
    QStringList drilled, sorted;
    Functions.OnDrillMemo = [&](const QString& tag) { drilled << tag; };
    Functions.OnSortTheColumn = [&](const QString& tag) { sorted << tag; };
    // Receives the table number and the code already joined and stripped of spaces. Table 1 holds
    // pages and table 3 holds names; an empty answer means the code is unknown.
    Functions.TransactionTable = [](int table, const QString& code) -> QString {
        if (table == 1 && code == QLatin1String("GLJV"))
            return QStringLiteral("TShowPage_JournalVoucher");
        if (table == 3 && code == QLatin1String("APINV"))
            return QStringLiteral("Purchase Invoice");
        return QString();
    };
    Report.Calc(QStringLiteral("DrillMemo('')"));
    Report.Calc(QStringLiteral("DrillMemo('GL|12')"));
    Report.Calc(QStringLiteral("SortTheColumn('')"));
    Report.Calc(QStringLiteral("SortTheColumn('C3')"));
    // Only one entry: an empty tag never reaches the drill hook.
    EXPECT_EQ(drilled, QStringList{QStringLiteral("GL|12")});
    // Sorting differs from drilling, as the empty tag is passed on to the hook too.
    EXPECT_EQ(sorted, (QStringList{QString(), QStringLiteral("C3")}));
    EXPECT_EQ(Calc(QStringLiteral("GetTransDrill(' GL JV ')")), QStringLiteral("TShowPage_JournalVoucher"));
    // Spaces are removed from a code but its letter case is kept, so the lower case form finds
    // nothing.
    EXPECT_EQ(Calc(QStringLiteral("GetTransDrill('gljv')")), QString());
    // Both arguments lose their spaces and are joined, 'A P' and 'INV ' becoming APINV, before
    // table 3 is asked.
    EXPECT_EQ(Calc(QStringLiteral("GetTransName('A P', 'INV ')")), QStringLiteral("Purchase Invoice"));
    EXPECT_EQ(Calc(QStringLiteral("GetTransName('AP', 'INV')")), QStringLiteral("Purchase Invoice"));
}

// A generated report answers with the program's own tables: the commission rule's sentence
// read in the company, the pages and names of the transaction codes.
TEST_F(ReportScriptFunctionsTest, AGeneratedReportAnswersWithTheProgramsTables)
{
    // The codes in this row choose the words of the sentence expected below: an amount, of an
    // invoice, within a range, as a percentage, settled per invoice.
    ExecCommit(QStringLiteral("insert into COMISSIONRANGE (COMISSIONID, CODE, CALCULATEFROM, CALCULATEFROMOF, SELECTRANGE, "
                              "FROMAMOUNT, TOAMOUNT, COMMISSION, COMTYPE, CALCULATEPER) values (1, 'K1', 1, 0, 0, 1000000, "
                              "5000000, 2.5, 1, 0)"));
    TfrxReport report;
    TNvReportGenerator generator;
    // Registration takes no argument and works on this member, so the report has to be set first.
    generator.Report = &report;
    generator.RegisterScriptFunctions();
    struct Case {
        const char* Expression;
        const char* Expected;
    };
    // These lookups have no hook set by the test; the generator brings the tables itself. Unknown
    // rule codes and lower case transaction codes give an empty text.
    const Case cases[] = {
        {"GetComDesc('K1')", "Calculated base on Amount of an Invoice in range from 1,000,000 to 5,000,000 will get 2.5 % per Invoice"},
        {"GetComDesc('K9')", ""},
        {"GetTransName('AP', 'INV')", "Purchase Invoice"},
        {"GetTransName('A P', 'INV ')", "Purchase Invoice"},
        {"GetTransName('ap', 'inv')", ""},
        {"GetTransDrill(' GL JV ')", "TShowPage_JournalVoucher"},
        {"GetTransDrill('AR INV')", "TShowPage_SalesInvoice"},
        {"GetTransDrill('gljv')", ""},
        {"GetTransTypeDrill(' S ')", "TShowPage_SalesInvoice"},
        {"GetTransTypeDrill('s')", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Expression);
        // Evaluates on the local report, the one attached to the generator; the fixture's Calc
        // would ask the fixture's own report instead.
        EXPECT_EQ(ScriptText(report.Calc(QString::fromLatin1(c.Expression))), QString::fromLatin1(c.Expected));
    }
}

// A text where a month number belongs, a month 13 with day 45, and a period 13 each raise an
// exception that passes out of Calc. GetMonthDesc(13), by contrast, is no error and gives an empty
// text.
TEST_F(ReportScriptFunctionsTest, FaultyArgumentsAreErrorsOfTheScript)
{
    for (const char* expression : {"GetMonthDesc('March')", "GetDateFromParamDate('', '13/45/2026')",
                                   "GetWIPAmount(13, 2026)"}) {
        SCOPED_TRACE(expression);
        EXPECT_THROW(Report.Calc(QString::fromLatin1(expression)), Exception);
    }
}

} // namespace

// Commissions settled per period add up every rule that applies. Each rule the totals must leave
// out differs in one respect from those that count: R3 is settled per invoice, and R5 belongs to
// the item but not to the salesman.
TEST_F(ReportScriptFunctionsTest, CommissionsOfAPeriodFollowTheSalesmansRules)
{
    ExecCommit(QStringLiteral("insert into SALESMAN (SALESMANID, LASTNAME, FIRSTNAME) values (1, 'Budi', 'A')"));
    ExecCommit(QStringLiteral("insert into SALESMAN (SALESMANID, LASTNAME, FIRSTNAME) values (2, 'Sari', 'B')"));
    ExecCommit(QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, UNIT1) values ('PEN', 'Pena', 'PCS')"));
    // id, code, basis (0 quantity, 1 amount, 2 gross profit), of (0 invoice, 1 item), range (0) or
    // step (1), from, to, fixed (0) or percentage (1), commission, settled per (0 invoice, 1 period).
    const char* const ranges[] = {
        "1, 'R1', 1, 0, 0, 1000, 5000, 1, 5, 1",  // 5 % of an invoice period from 1,000 to 5,000
        "2, 'R2', 1, 0, 1, 1000, 0, 0, 100, 1",   // 100 for every 1,000 of the period
        "3, 'R3', 1, 0, 0, 0, 0, 0, 999, 0",      // settled per invoice: not a period's
        "4, 'R4', 0, 1, 1, 10, 0, 0, 50, 1",      // 50 for every 10 of the item sold
        "5, 'R5', 2, 1, 0, 0, 0, 1, 10, 1",       // the item's, but not the salesman's
    };
    // The row texts are pasted in as they stand, so they must follow this column list, where
    // COMTYPE comes before COMMISSION, the reverse of the insert for K1 above.
    for (const char* r : ranges)
        ExecCommit(QStringLiteral("insert into COMISSIONRANGE (COMISSIONID, CODE, CALCULATEFROM, CALCULATEFROMOF, SELECTRANGE, "
                                  "FROMAMOUNT, TOAMOUNT, COMTYPE, COMMISSION, CALCULATEPER) values (%1)")
                       .arg(QLatin1String(r)));
    // Salesman 1 gets the first four rules and salesman 2 none. PERCENTAGEFROM 0 bases a
    // percentage on the invoice amount.
    for (int id : {1, 2, 3, 4})
        ExecCommit(QStringLiteral("insert into SALESMANCOMISSION (SALESMANID, COMISSIONID, PERCENTAGEFROM) values (1, %1, 0)").arg(id));
    // An item rule pays only when both the item and the salesman hold it, which leaves R4 alone
    // for PEN.
    for (int id : {4, 5})
        ExecCommit(QStringLiteral("insert into ITEMCOMISSION (ITEMNO, COMISSIONID) values ('PEN', %1)").arg(id));
    struct Case {
        const char* Expression;
        const char* Expected;
    };
    // Step rules pay for completed steps only: 25 sold makes two steps of 10, while 9 sold or
    // 999.99 invoiced makes none. R3 would add 999, so its wrongful use could not go unnoticed in
    // the totals.
    const Case cases[] = {
        {"GetCommissionInvoicePeriod(1, 3000, 800)", "450"},   // 5 % of 3,000 and 3 x 100
        {"GetCommissionInvoicePeriod(1, 6000, 800)", "600"},   // beyond the range: 6 x 100 only
        {"GetCommissionInvoicePeriod(1, 999.99, 100)", "0"},   // below both
        {"GetCommissionInvoicePeriod(2, 3000, 800)", "0"},     // a salesman without rules
        {"GetCommissionItemPeriod(1, 'PEN', 25, 500, 100)", "100"}, // 2 x 50
        {"GetCommissionItemPeriod(1, 'PEN', 9, 500, 100)", "0"},
        {"GetCommissionItemPeriod(2, 'PEN', 25, 500, 100)", "0"},
        {"GetCommissionItemPeriod(1, 'INK', 25, 500, 100)", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Expression);
        EXPECT_EQ(Calc(QString::fromLatin1(c.Expression)), QString::fromLatin1(c.Expected));
    }
    // The salesman's percentage taken of the gross profit: 5 % of 800 and 3 x 100.
    ExecCommit(QStringLiteral("update SALESMANCOMISSION set PERCENTAGEFROM = 1 where SALESMANID = 1 and COMISSIONID = 1"));
    // The gross profit of 800 lies below R1's range of 1,000 to 5,000, yet R1 still pays: the
    // range is tested on the amount of 3,000, and only the base of the percentage changes. 40 and
    // 300 make 340.
    EXPECT_EQ(Calc(QStringLiteral("GetCommissionInvoicePeriod(1, 3000, 800)")), QStringLiteral("340"));
}

// Builds a small ledger and two statement layouts, then checks the balance procedure line by line
// and the report function that reads its totals.
TEST_F(ReportScriptFunctionsTest, StatementAmountsAddTheLinesAccountsAndTotalsInTheirSigns)
{
    // The last value is the account type, by which several statement lines below pick their
    // accounts.
    const char* const accounts[] = {"'1100', 'Kas', 7", "'1200', 'Piutang', 8", "'1500', 'Akum. Penyusutan', 12", "'2100', 'Hutang', 13",
                                    "'3100', 'Modal', 16", "'4100', 'Penjualan', 17", "'5100', 'Beban', 19"};
    for (const char* a : accounts)
        ExecCommit(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values (%1)").arg(QLatin1String(a)));
    ExecCommit(QStringLiteral("insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME) values (7, 'D-7', 'Gudang')"));
    // Postings, debits positive: capital paid in, a sale on credit, an expense paid, depreciation,
    // a loan received; the expense of February partly in department 7.
    struct Posting {
        // One entry becomes two ledger rows. The fields are texts because they go straight into
        // the SQL, which also lets the department be null.
        int Id;
        const char* Date;
        const char* Debit;
        const char* Credit;
        const char* Amount;
        const char* Dept;
    };
    const Posting postings[] = {{1, "2024-01-05", "1100", "3100", "1000", "null"}, {2, "2024-02-10", "1200", "4100", "500", "null"},
                                {3, "2024-02-15", "5100", "1100", "200", "7"},     {4, "2024-02-20", "5100", "1500", "50", "null"},
                                {5, "2024-03-01", "1100", "2100", "300", "null"}};
    for (const Posting& p : postings) {
        // The debit row carries the amount as it is; the credit row after it carries the same
        // amount negated, so each posting sums to zero.
        ExecCommit(QStringLiteral("insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, TRANSDATE, BASEAMOUNT, DEPTID) values (%1, 0, '%2', '%3', %4, %5)")
                       .arg(p.Id).arg(QLatin1String(p.Debit), QLatin1String(p.Date), QLatin1String(p.Amount), QLatin1String(p.Dept)));
        // The minus sign is written in front of the amount, so amounts in the table must be
        // unsigned: a second minus would start an SQL comment.
        ExecCommit(QStringLiteral("insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, TRANSDATE, BASEAMOUNT, DEPTID) values (%1, 1, '%2', '%3', -%4, %5)")
                       .arg(p.Id).arg(QLatin1String(p.Credit), QLatin1String(p.Date), QLatin1String(p.Amount), QLatin1String(p.Dept)));
    }
    // A balance sheet (layout 1) and a profit and loss (layout 2): lines by account type, by one
    // account and by a range; totals over them; and two totals that add each other.
    ExecCommit(QStringLiteral("insert into FSTMT (STMTID, STMTTITLE) values (1, 'Neraca')"));
    ExecCommit(QStringLiteral("insert into FSTMT (STMTID, STMTTITLE) values (2, 'Laba Rugi')"));
    // Line number, layout, kind of line and, for totals, the total type. Total type 1 occurs in
    // both layouts, so it identifies a line only together with its layout.
    const char* const lines[] = {"10, 1, 'Detail', null",  "11, 1, 'ListDetail', null", "12, 1, 'Detail', null", "13, 1, 'Total', 1",
                                 "20, 1, 'Detail', null",  "21, 1, 'Detail', null",     "22, 1, 'Total', 4",     "30, 2, 'Detail', null",
                                 "31, 2, 'Detail', null",  "32, 2, 'Total', 1",         "40, 2, 'Total', 7",     "41, 2, 'Total', 8",
                                 "50, 1, 'Heading', null"};
    for (const char* l : lines)
        ExecCommit(QStringLiteral("insert into FSTMTLIN (STMTLINID, STMTID, LINETYPE, TOTALTYPE) values (%1)").arg(QLatin1String(l)));
    // Each row selects accounts for a line: by type alone, by a single account, or by a range from
    // and to.
    const char* const picks[] = {"10, 1, 7, null, null",   "11, 1, null, '1200', null", "12, 1, null, '1500', '1599'", "20, 1, 13, null, null",
                                 "21, 1, 16, null, null",  "30, 1, 17, null, null",     "31, 1, 19, null, null"};
    for (const char* a : picks)
        ExecCommit(QStringLiteral("insert into FSTMTLAC (STMTLINID, SEQ, ACCOUNTTYPE, ACCOUNTFROM, ACCOUNTTO) values (%1)").arg(QLatin1String(a)));
    const char* const links[] = {"10, 13, 1", "11, 13, 2", "12, 13, 3", "20, 22, 1", "21, 22, 2",
                                 "30, 32, 1", "31, 32, 2", "41, 40, 1", "40, 41, 1", "40, 40, 2"};
    for (const char* t : links)
        ExecCommit(QStringLiteral("insert into FSTMTLTO (STMTLINID, TOTALLINESEQ, SEQENTERED) values (%1)").arg(QLatin1String(t)));
    // The budget case below asks for February and March, so it expects 300 and 400 but not
    // January's 100.
    ExecCommit(QStringLiteral("insert into DEPARTMENTBUDGET (GLACCOUNT, DEPTID, GLYEAR, PERIOD1, PERIOD2, PERIOD3) values ('5100', 7, 2024, 100, 300, 400)"));

    // Joins balance and budget into one text, so a single comparison checks both. The arguments go
    // into the SQL unchanged, which is why the cases write their own quotes and nulls.
    const auto balance = [&](const QString& args) {
        return RowsOnFile(Company.Path(), QStringLiteral("select BALANCE || '|' || BUDGETBALANCE from GET_FS_BALANCE(%1)").arg(args)).value(0);
    };
    struct Case {
        const char* Args;
        const char* Expected;
    };
    // A null start date counts from the first posting: cash is 1000 - 200 + 300 = 1100. The contra
    // asset lowers total assets, 1100 + 500 - 50 = 1550. Liabilities and capital are credits in
    // the ledger but shown positive, 300 + 1000. Profit is 500 - 250. A null department takes all
    // rows, while 0 takes only rows without one, here the depreciation of 50.
    const Case cases[] = {
        {"null, null, '2024-03-31', 10, 0, null, null, null", "1100.0000|0.0000"},    // cash by its type
        {"null, null, '2024-02-29', 10, 0, null, null, null", "800.0000|0.0000"},     // up to February
        {"null, null, '2024-03-31', 11, 0, null, null, null", "500.0000|0.0000"},     // one account
        {"null, null, '2024-03-31', 12, 0, null, null, null", "-50.0000|0.0000"},     // a contra asset
        {"null, null, '2024-03-31', 13, 0, null, null, null", "1550.0000|0.0000"},    // total assets
        {"null, null, '2024-03-31', 22, 0, null, null, null", "1300.0000|0.0000"},    // liabilities and capital, credit positive
        {"'2100', null, '2024-03-31', 20, 0, null, null, null", "300.0000|0.0000"},   // an account row
        {"null, '2024-02-01', '2024-02-29', 32, 0, null, null, null", "250.0000|0.0000"},    // revenue less expenses
        {"null, '2024-02-01', '2024-02-29', 31, 0, 7, null, null", "200.0000|0.0000"},       // department 7 only
        {"null, '2024-02-01', '2024-02-29', 31, 0, 0, null, null", "50.0000|0.0000"},        // without department
        {"null, '2024-02-01', '2024-03-31', 31, 1, 7, null, null", "200.0000|700.0000"},     // with its budget
        {"null, null, '2024-03-31', 50, 0, null, null, null", "0.0000|0.0000"},       // a heading
        {"null, null, '2024-03-31', 40, 0, null, null, null", "0.0000|0.0000"},       // totals adding each other end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Args);
        EXPECT_EQ(balance(QString::fromLatin1(c.Args)), QString::fromLatin1(c.Expected));
    }
    // The report function reads a layout's total line of a total type.
    EXPECT_EQ(Calc(QStringLiteral("GetFSBalTotal(1, 'Null', '''03/31/2024''', 1)")), QStringLiteral("1550"));
    EXPECT_EQ(Calc(QStringLiteral("GetFSBalTotal(2, '''02/01/2024''', '''02/29/2024''', 1)")), QStringLiteral("250"));
    // No such line, or a zero total: 1, so that a script may divide by it.
    EXPECT_EQ(Calc(QStringLiteral("GetFSBalTotal(2, '''02/01/2024''', '''02/29/2024''', 3)")), QStringLiteral("1"));
    // The end date lies before the first posting, so the line exists but its total is zero. A
    // result of 1 therefore does not tell a caller whether a real total was found.
    EXPECT_EQ(Calc(QStringLiteral("GetFSBalTotal(1, 'Null', '''12/31/2023''', 1)")), QStringLiteral("1"));
}
