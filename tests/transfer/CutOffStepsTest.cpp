// The run's context and log and the bookkeeping steps of a cut-off: the default date, the log
// file, the cut-off number series, the preparation of both files (budgets, flags, rates of the
// last revaluation, the old company row held), the suspended flags put back and the end of the
// run (flags, periods and numbering of the old file).
#include "CutOffFixture.h"
#include "transfer/CutOffRevaluation.h"
#include "transfer/CutOffSteps.h"
#include "transfer/CutOffText.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>

using namespace cutofftest;

namespace {

// A step whose Execute does nothing, so that the tests can call the numbering and the error
// logging inherited from TImportCutoff directly, on a context they have set up themselves.
class NumberStep : public TImportCutoff {
public:
    using TImportCutoff::TImportCutoff;
    void Execute() override {}
};

QString ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<none>");
}

} // namespace

TEST_F(CutOffTest, TheDefaultDateIsTheLastYearEndOrTheStartYearsEnd)
{
    struct Case { QDate today; QDate start; QDate expected; };
    // A year end that is today counts as the last one (31 December 2009); a day earlier the date
    // falls back to 2008. With a start on 1 July 2009 the last year end, 31 December 2008, lies
    // before the company began, so the end of the start year is taken, although it is later than
    // today.
    const Case cases[] = {
        {QDate(2009, 12, 31), QDate(2005, 1, 1), QDate(2009, 12, 31)},
        {QDate(2009, 12, 30), QDate(2005, 1, 1), QDate(2008, 12, 31)},
        {QDate(2009, 11, 10), QDate(2009, 7, 1), QDate(2009, 12, 31)},
    };
    for (const Case& c : cases) {
        Exec(OldPath, {QStringLiteral("update COMPANY set STARTDATE = '%1'").arg(c.start.toString(Qt::ISODate))});
        OpenContext(false);
        EXPECT_EQ(Context->GetCutOffDate(c.today), c.expected) << c.today.toString(Qt::ISODate).toStdString();
        // Once found (or set), the date stays.
        EXPECT_EQ(Context->GetCutOffDate(QDate(2030, 1, 1)), c.expected);
        // The context remembers the date it found, so each case needs a new one; with the old one
        // kept, the second case would still answer 2009-12-31.
        Context.reset();
    }
}

TEST_F(CutOffTest, OnlyTheExactTextFIFOGivesFIFO)
{
    struct Case { const char* stored; int code; const char* text; };
    // The comparison is case-sensitive and has no error path: "fifo" and an empty text both end as
    // code 1, AVERAGE. Code 2 is the value the preparation test sets in CostMethod to have FIFO
    // stored in the new COMPANY row.
    for (const Case& c : {Case{"FIFO", 2, "FIFO"}, Case{"fifo", 1, "AVERAGE"}, Case{"", 1, "AVERAGE"}, Case{"AVERAGE", 1, "AVERAGE"}}) {
        Exec(OldPath, {QStringLiteral("update COMPANY set RESERVED3 = '%1'").arg(QString::fromLatin1(c.stored))});
        OpenContext(false);
        EXPECT_EQ(Context->ReadCostMethod(), c.code) << c.stored;
        EXPECT_EQ(Context->CostMethodText(), QString::fromLatin1(c.text));
        Context.reset();
    }
}

TEST_F(CutOffTest, TheLogHoldsErrorsThenWarningsAndIsWrittenOnce)
{
    OpenContext(false);
    TErrorLog& log = Context->ErrorLog();
    const QString name = log.GetFileName();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("/company_CutOff\\d{12}\\.log$")).match(name).hasMatch()) << name.toStdString();
    EXPECT_EQ(log.GetFileName(), name) << "computed once";
    // Nothing to say: no file.
    log.WriteFile();
    EXPECT_FALSE(QFile::exists(name));
    // An empty log is not marked as written, so the WriteFile after the warning below still makes
    // the file.
    EXPECT_FALSE(log.Written());

    // Only warnings: two empty lines, the heading, the warnings, an empty line.
    log.Warnings << QStringLiteral("Item 'A': late");
    log.WriteFile();
    EXPECT_EQ(ReadFile(name), QStringLiteral("\n\nWarning :\nItem 'A': late\n\n"));
    EXPECT_TRUE(log.Written());

    // The context writes a log it has not written when it ends; one already written stays.
    NumberStep step(Context.get());
    // This error arrives after the file was written. The end of the context must leave that file
    // alone, so the text read back still holds the warning and not the error.
    step.LogError(QStringLiteral("Sales Invoice 'SI-1': refused"));
    Context.reset();
    EXPECT_EQ(ReadFile(name), QStringLiteral("\n\nWarning :\nItem 'A': late\n\n")) << "written once";

    OpenContext(false);
    NumberStep second(Context.get());
    second.LogError(QStringLiteral("Sales Invoice 'SI-1': refused"));
    const QString secondName = Context->ErrorLog().GetFileName();
    // A file that may already stand under this name is removed while the context still lives, so
    // what is read below can only have been written when the context ended. With an error and no
    // warnings the text has no "Warning :" heading.
    QFile::remove(secondName);
    Context.reset();
    EXPECT_EQ(ReadFile(secondName), QStringLiteral("\nSales Invoice 'SI-1': refused\n\n"));
}

TEST_F(CutOffTest, CutOffNumbersSkipTheOnesInUseInEitherField)
{
    OpenContext();
    Context->SetCutOffDate(QDate(2026, 12, 31));
    Exec(NewPath, {QStringLiteral("insert into JV (JVID, JVNUMBER, SOURCE, TRANSTYPE) values (1, 'CutOff/31122026/0001', 'GL', 'JV')"),
                   QStringLiteral("insert into JV (JVID, JVNUMBER, SOURCE, TRANSTYPE) values (2, 'CutOff/31122026/0003', 'GL', 'JV')"),
                   QStringLiteral("insert into JV (JVID, JVNUMBER, SOURCE, TRANSTYPE, CHEQUENO) values (3, 'X', 'GL', 'JV', 'CutOff/31122026/0004')")});
    // The context's transaction is ended and begun again, so the search for taken numbers runs in
    // one that started after the rows above were in the file.
    Context->NewTransaction().Commit();
    Context->NewTransaction().StartTransaction();
    NumberStep step(Context.get());
    int counter = 0;
    // The date part is the cut-off date as day, month and year. 0001 is taken, so the counter
    // moves on to 0002. The test stores neither result, so it is the counter, kept by the caller
    // between calls, that makes the next call go on from there: 0003 is taken and 0004 comes out,
    // because the cheque number is not looked at here.
    EXPECT_EQ(step.MakeCutOffNumber(QStringLiteral("JV"), QStringLiteral("JVNumber"), counter), QStringLiteral("CutOff/31122026/0002"));
    EXPECT_EQ(step.MakeCutOffNumber(QStringLiteral("JV"), QStringLiteral("JVNumber"), counter), QStringLiteral("CutOff/31122026/0004"));
    // Back at zero the series is searched from 0001 again. With ChequeNo as second field, 0002 is
    // still free, but then 0003 is taken as a journal number and 0004 as a cheque number, which
    // leaves 0005.
    counter = 0;
    EXPECT_EQ(step.MakeCutOffNumber(QStringLiteral("JV"), QStringLiteral("JVNumber"), counter, QString(), QStringLiteral("ChequeNo")),
              QStringLiteral("CutOff/31122026/0002"));
    EXPECT_EQ(step.MakeCutOffNumber(QStringLiteral("JV"), QStringLiteral("JVNumber"), counter, QString(), QStringLiteral("ChequeNo")),
              QStringLiteral("CutOff/31122026/0005"));
    // The extra condition narrows what counts as taken.
    counter = 0;
    // The three journals have the source GL, so none meets the condition and even 0001, which
    // stands in the table, counts as free.
    EXPECT_EQ(step.MakeCutOffNumber(QStringLiteral("JV"), QStringLiteral("JVNumber"), counter, QStringLiteral("and Source = 'XX'")),
              QStringLiteral("CutOff/31122026/0001"));
}

TEST_F(CutOffTest, ThePreparationCarriesBudgetsFlagsAndTheLastRevaluationsRatesAndHoldsTheOldCompany)
{
    Exec(OldPath, {
        QStringLiteral("insert into GLACTUAL (GLACCOUNT, GLYEAR, ACTUALBUDGET, BUDGETAMOUNT3) values ('6201', 2026, 'A', 1250000)"),
        QStringLiteral("insert into GLACTUAL (GLACCOUNT, GLYEAR, ACTUALBUDGET, BASEAMOUNT3) values ('6101', 2026, 'A', 5000)"),
        QStringLiteral("update COMPANY set RESERVED1 = '', WPERIODFROMPP = 1, WPERIODFROMYYYY = 2026, EPERIODTOPP = 3, EPERIODTOYYYY = 2026"),
        // Revaluations of the dollar at two period ends; the one of the month end on or before
        // the cut-off date gives the rate.
        QStringLiteral("insert into JV (JVID, JVNUMBER, SOURCE, TRANSTYPE, TRANSDATE) values (50, 'PE-02', 'PE', 'UGL', '2026-02-28')"),
        QStringLiteral("insert into JVDET (JVID, SEQ, GLACCOUNT, GLAMOUNT, RATE) values (50, 0, '1102', 10, 15500)"),
        QStringLiteral("insert into JV (JVID, JVNUMBER, SOURCE, TRANSTYPE, TRANSDATE) values (51, 'PE-03', 'PE', 'UGL', '2026-03-31')"),
        QStringLiteral("insert into JVDET (JVID, SEQ, GLACCOUNT, GLAMOUNT, RATE) values (51, 0, '1102', 10, 16100)"),
    });
    struct Case { QDate cutOff; const char* rate; };
    for (const Case& c : {Case{QDate(2026, 3, 31), "16100"}, Case{QDate(2026, 3, 15), "15500"}}) {
        OpenContext();
        // The rows the preparation works on are put in by hand, as no other step runs here. The
        // dollar starts at 15000, a rate neither revaluation has, so a rate left untouched would
        // show.
        Exec(NewPath, {QStringLiteral("insert into COMPANY (COMPANYNO, RESERVED1) values (1, '')"),
                       QStringLiteral("insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE) values (1, 'IDR', 1)"),
                       QStringLiteral("insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE) values (2, 'USD', 15000)"),
                       QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('6201', 'Office', 19, 1)")});
        Context->SetCutOffDate(c.cutOff);
        Context->CostMethod = 2;
        // Execute leaves its results committed: Rows reads them from the file without a commit by
        // the test, unlike SetCompanyFlags called alone in the next test.
        TPrepareImport(Context.get()).Execute();
        // 31 March is itself a month end, so PE-03 gives 16100. For 15 March the last month end is
        // 28 February, so PE-02 gives 15500 and the later revaluation is passed over. The rupiah
        // stays at 1.
        EXPECT_EQ(Rows(NewPath, QStringLiteral("select EXCHANGERATE from CURRENCY order by CURRENCYID")),
                  (QStringList{QStringLiteral("1"), QString::fromLatin1(c.rate)}));
        // The budget of 6201 arrives; the actual amount of 5000 on 6101 does not.
        EXPECT_EQ(Rows(NewPath, QStringLiteral("select GLACCOUNT, GLYEAR, ACTUALBUDGET, BUDGETAMOUNT3, BASEAMOUNT3 from GLACTUAL")),
                  QStringList{QStringLiteral("6201|2026|A|1250000|0")});
        // The empty flags text is filled with zeros up to the eleventh character, with 1 at
        // indexes 4 and 10. The old periods 1 and 3 are not carried at this point: -1 stands for
        // null, and it is TAfterCutOff that puts periods back.
        EXPECT_EQ(Rows(NewPath, QStringLiteral("select RESERVED1, RESERVED3, coalesce(WPERIODFROMPP, -1), coalesce(EPERIODTOPP, -1) from COMPANY")),
                  QStringList{QStringLiteral("00001000001|FIFO|-1|-1")});
        // Another user cannot change the old company row while the run holds it.
        EXPECT_ANY_THROW(ExecNoWait(OldPath, QStringLiteral("update COMPANY set COMPANYNAME = 'other'")));
        // The hold on the old company row lasts as long as the context. It has to end before the
        // next update, which would otherwise be refused like the one above.
        Context.reset();
        testsupport::ExecOnFile(OldPath, QStringLiteral("update COMPANY set COMPANYNAME = 'free again'"));
        // The next case builds its new file from nothing; rows left from this one would collide
        // with the same keys.
        QFile::remove(NewPath);
    }
}

TEST_F(CutOffTest, ALongFlagsTextKeepsItsOtherCharacters)
{
    // The text has 28 characters with 0 at the even indexes, so each of the three flags set below
    // starts at 0 and a shift by one character would show.
    const QString flags = QStringLiteral("0101010101010101010101010100");
    OpenContext();
    Exec(NewPath, {QStringLiteral("insert into COMPANY (COMPANYNO, RESERVED1) values (1, '%1')").arg(flags)});
    Context->SetCutOffDate(QDate(2026, 12, 31));
    TPrepareImport(Context.get()).SetCompanyFlags();
    QString expected = flags;
    // Index 26 is set here because the text reaches that far; the text made from an empty value in
    // the test above ends at index 10.
    expected[4] = expected[10] = expected[26] = QLatin1Char('1');
    EXPECT_EQ(Scalar(NewPath, QStringLiteral("select RESERVED1 from COMPANY")), flags) << "not committed yet";
    Context->NewTransaction().Commit();
    EXPECT_EQ(Scalar(NewPath, QStringLiteral("select RESERVED1 from COMPANY")), expected);
}

TEST_F(CutOffTest, TheEndOfTheRunPutsBackFlagsPeriodsAndNumbering)
{
    // The old flags are 0 at indexes 4, 10 and 26 and 1 elsewhere, the reverse of the new
    // company's row below. The result therefore tells which characters come from the old file.
    Exec(OldPath, {
        QStringLiteral("update COMPANY set RESERVED1 = '1111011111011111111111111101', WPERIODFROMPP = 2, WPERIODFROMYYYY = 2026"),
        QStringLiteral("update PERSONDATA set SUSPENDED = 1 where ID = %1").arg(ledgertest::Vendor),
        QStringLiteral("insert into NEXTINVOICENUMBER (MODULEID, NEXTNUMBER) values (1, 'SI-0042')"),
        QStringLiteral("insert into NEXTINVOICENUMBER (MODULEID, NEXTNUMBER) values (7, 'JV-0100')"),
    });
    OpenContext();
    Exec(NewPath, {QStringLiteral("insert into COMPANY (COMPANYNO, RESERVED1) values (1, '0000100000100000000000000010')"),
                   QStringLiteral("insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE) values (1, 'IDR', 1)"),
                   QStringLiteral("insert into PERSONDATA (ID, PERSONNO, NAME, PERSONTYPE, CURRENCYID, SUSPENDED) values (%1, 'V1', 'Vendor', 1, 1, 0)")
                       .arg(ledgertest::Vendor),
                   QStringLiteral("insert into PERSONDATA (ID, PERSONNO, NAME, PERSONTYPE, CURRENCYID, SUSPENDED) values (%1, 'C1', 'Customer', 0, 1, 0)")
                       .arg(ledgertest::Customer),
                   QStringLiteral("insert into NEXTINVOICENUMBER (MODULEID, NEXTNUMBER) values (1, 'CutOff/31122026/0003')")});
    Context->SetCutOffDate(QDate(2026, 12, 31));
    // The vendor is active in the new file until this step takes the suspension over from the old
    // one; the customer, not suspended there, stays at 0.
    TSuspendedImport(Context.get()).Execute();
    TAfterCutOff(Context.get()).Execute();
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select ID, SUSPENDED from PERSONDATA order by ID")),
              (QStringList{QStringLiteral("%1|0").arg(ledgertest::Customer), QStringLiteral("%1|1").arg(ledgertest::Vendor)}));
    // Just the three flags the preparation had set return to their old value, 0. The other
    // characters stay 0 although the old file has 1 there, so the text is not copied whole.
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select RESERVED1, WPERIODFROMPP, WPERIODFROMYYYY, coalesce(EPERIODTOPP, -1) from COMPANY")),
              QStringList{QStringLiteral("0000000000000000000000000000|2|2026|-1")});
    // Module 1 has its cut-off number replaced by the old SI-0042, and module 7, which has no row
    // in the new file, gets one.
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select MODULEID, NEXTNUMBER from NEXTINVOICENUMBER order by 1")),
              (QStringList{QStringLiteral("1|SI-0042"), QStringLiteral("7|JV-0100")}));
}

TEST_F(CutOffTest, TheBalanceStepsNumberTheirDocumentsInTheCutOffSeries)
{
    OpenContext();
    Context->SetCutOffDate(QDate(2026, 12, 31));
    Exec(NewPath, {QStringLiteral("insert into JV (JVID, JVNUMBER, SOURCE, TRANSTYPE) values (1, 'CutOff/31122026/0001', 'GL', 'JV')")});
    TUpdateJVSIPINo(Context.get()).Execute();
    // Rows sees committed data, so the transaction has to end before the numbers are read.
    Context->NewTransaction().Commit();
    const QStringList rows = Rows(NewPath, QStringLiteral("select NEXTNUMBER from NEXTINVOICENUMBER order by MODULEID"));
    EXPECT_EQ(rows.size(), 5);
    EXPECT_EQ(rows.count(QStringLiteral("CutOff/31122026/0001")), 4);
    EXPECT_EQ(rows.count(QStringLiteral("CutOff/31122026/0002")), 1) << "the journal series skips the number in use";
}

// The revaluations redone at the date: from two days before a month end, else from four days
// before the first of the month (the month before's revaluation).
TEST(CutOffRevaluationWindow, StartsBeforeTheMonthEndItMustTake)
{
    struct Case { QDate cutOff; QDate start; };
    // 31 March and 28 February 2026 are month ends and go back two days. The others go back four
    // days from the first of their month: 1 March gives 25 February, or 26 February in the leap
    // year 2024, and 1 January 2026 crosses into 28 December 2025. Each start lies before the
    // month end whose revaluation is wanted.
    for (const Case& c : {Case{QDate(2026, 3, 31), QDate(2026, 3, 29)}, Case{QDate(2026, 3, 15), QDate(2026, 2, 25)},
                          Case{QDate(2024, 3, 15), QDate(2024, 2, 26)}, Case{QDate(2026, 1, 10), QDate(2025, 12, 28)},
                          Case{QDate(2026, 2, 28), QDate(2026, 2, 26)}})
        EXPECT_EQ(TImport_PeriodEnd::WindowStart(c.cutOff), c.start) << c.cutOff.toString(Qt::ISODate).toStdString();
}
