// Fiscal periods against a real company: CHECK_PERIOD and its messages, the default period,
// and the date routines.
#include "support/CompanyFixture.h"
#include "support/ScriptedDialogs.h"
#include "SettingsSandbox.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityPeriod.h"
#include "core/UtilityQuery.h"
#include "core/UtilitySQL.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "settings/Registry.h"
#include "data/DataSource.h"
#include "data/MemTable.h"

#include <QtWidgets/QLineEdit>

using namespace testsupport;

namespace {

// Checks which dates a company accepts for its transactions, how its default period moves, and how
// dates are calculated, read and written. The fixture supplies a company row and a query in the
// base fixture's transaction; its tests change single columns of that row and then ask the
// database procedure or the routines built around it. The later tests need no company and call the
// date routines directly. Several of those change the program-wide format settings or the language
// texts, which other tests share, and so put them back before they end.
class PeriodCompanyTest : public CompanyTest {
protected:
    // A company with fiscal year 2024 from January, default period 6/2024.
    void SetUp() override
    {
        CompanyTest::SetUp();
        Q = std::make_unique<TIBSQL>();
        Q->SetDatabase(Db.get());
        Q->SetTransaction(Tr.get());
        ExecCommit(QStringLiteral("insert into COMPANY (COMPANYNO, COMPANYNAME, STARTDATE, FISCALYEAR, STARTMONTH, "
                                  "DEFAULTPERIODPP, DEFAULTPERIODYYYY) values (1, 'Test', '2024-01-01', 2024, 1, 6, 2024)"));
    }
    void TearDown() override
    {
        // The query goes before the base fixture takes down the database and transaction it points
        // to.
        Q.reset();
        CompanyTest::TearDown();
    }
    // Asks by month and year alone, without a day. The results used below are 0 for open, 1 for no
    // fiscal year, 2 for before the fiscal year, 3 for outside the error range, 4 for outside the
    // warning range and 5 for on or before the dividing period. The query is closed so that the
    // next call can use it again.
    int CheckPeriod(int month, int year)
    {
        ExecSQLText(*Q, Format(QStringLiteral("SELECT RES FROM CHECK_PERIOD(%d,%d)"), {month, year}));
        const int r = Q->Fields(0).AsInteger();
        Q->Close();
        return r;
    }
    std::unique_ptr<TIBSQL> Q;
};

TEST_F(PeriodCompanyTest, CheckPeriodResults)
{
    struct Case { const char* name; const char* update; int month, year, expected; };
    // Limits count months from the default period, 6/2024, and the month at the full distance is
    // already outside: with 2 before, 4/2024 gives 3 and 5/2024 is still open. Years add to the
    // months, so 1 year and 1 month after reaches 7/2025. A year column left null counts as no
    // years. A fiscal year carries the number of the year it ends in, so 2024 from July starts in
    // 7/2023. Where several rules apply, the dividing period wins over the fiscal year and an
    // error over a warning.
    const Case cases[] = {
        {"open period", "", 6, 2024, 0},
        {"later month of the year", "", 12, 2024, 0},
        {"next year without limits", "", 3, 2025, 0},
        {"no fiscal year", "update COMPANY set FISCALYEAR = null", 6, 2024, 1},
        {"fiscal year 0", "update COMPANY set FISCALYEAR = 0", 6, 2024, 1},
        {"before the fiscal year", "", 12, 2023, 2},
        {"fiscal year from July starts in the year before", "update COMPANY set STARTMONTH = 7", 7, 2023, 0},
        {"before a fiscal year from July", "update COMPANY set STARTMONTH = 7", 6, 2023, 2},
        {"error limit of 2 months before", "update COMPANY set EPERIODFROMPP = 2, EPERIODFROMYYYY = 0", 4, 2024, 3},
        {"on the error limit before", "update COMPANY set EPERIODFROMPP = 2, EPERIODFROMYYYY = 0", 5, 2024, 0},
        {"error limit of 3 months after", "update COMPANY set EPERIODTOPP = 3, EPERIODTOYYYY = 0", 9, 2024, 3},
        {"on the error limit after", "update COMPANY set EPERIODTOPP = 3, EPERIODTOYYYY = 0", 8, 2024, 0},
        {"error limit of one year after", "update COMPANY set EPERIODTOPP = 1, EPERIODTOYYYY = 1", 7, 2025, 3},
        {"warning limit of 1 month before", "update COMPANY set WPERIODFROMPP = 1, WPERIODFROMYYYY = 0", 5, 2024, 4},
        {"warning limit after", "update COMPANY set WPERIODTOPP = 2", 8, 2024, 4},
        {"error beats warning", "update COMPANY set WPERIODTOPP = 1, EPERIODTOPP = 2", 8, 2024, 3},
        {"on the dividing period", "update COMPANY set DIVIDEDMONTH = 3, DIVIDEDYEAR = 2024", 3, 2024, 5},
        {"after the dividing period", "update COMPANY set DIVIDEDMONTH = 3, DIVIDEDYEAR = 2024", 4, 2024, 0},
        {"dividing period beats the fiscal year", "update COMPANY set DIVIDEDMONTH = 3, DIVIDEDYEAR = 2024", 1, 2020, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the same row, since a limit left by the case before would change
        // the result. Null limits mean no limit. A new case that updates another column needs that
        // column added here.
        ExecCommit(QStringLiteral("update COMPANY set FISCALYEAR = 2024, STARTMONTH = 1, WPERIODFROMPP = null, "
                                  "WPERIODFROMYYYY = null, WPERIODTOPP = null, WPERIODTOYYYY = null, EPERIODFROMPP = null, "
                                  "EPERIODFROMYYYY = null, EPERIODTOPP = null, EPERIODTOYYYY = null, DIVIDEDMONTH = null, "
                                  "DIVIDEDYEAR = null"));
        // An empty text means the case runs on the plain row, with no statement to execute.
        if (*c.update) ExecCommit(QString::fromLatin1(c.update));
        EXPECT_EQ(CheckPeriod(c.month, c.year), c.expected);
    }
    // A company table without a row answers like one without a fiscal year. This comes last
    // because the cases above need the row.
    ExecCommit(QStringLiteral("delete from COMPANY"));
    EXPECT_EQ(CheckPeriod(6, 2024), 1);
}

// With periods starting after the first, the database's check and the program's fiscal year
// of a date agree: a date is before the current fiscal year exactly when its fiscal year is
// an earlier one.
TEST_F(PeriodCompanyTest, CheckPeriodAndFiscalYearOfADateAgree)
{
    struct Case { int startDay, startMonth, fiscalYear; QDate date; int expected; };
    // With periods from the 25th, fiscal year 2024 from January begins on 25 December 2023: the
    // 24th gives 2 and the 25th gives 0. A start in July moves the same way, so year 2025 begins
    // on 25 June 2024. A start day of 0 behaves like 1, which puts 31 December 2023 before the
    // year.
    const Case cases[] = {
        {25, 1, 2024, QDate(2023, 12, 26), 0}, {25, 1, 2024, QDate(2024, 1, 10), 0}, {25, 1, 2024, QDate(2023, 12, 24), 2},
        {25, 1, 2024, QDate(2023, 12, 25), 0}, {25, 1, 2025, QDate(2024, 12, 26), 0}, {25, 1, 2025, QDate(2024, 12, 10), 2},
        {25, 7, 2025, QDate(2024, 6, 25), 0},  {25, 7, 2025, QDate(2024, 6, 24), 2},  {25, 7, 2025, QDate(2024, 7, 1), 0},
        {1, 7, 2025, QDate(2024, 6, 30), 2},   {1, 7, 2025, QDate(2024, 7, 1), 0},    {0, 1, 2024, QDate(2023, 12, 31), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1/%2 %3 %4").arg(c.startDay).arg(c.startMonth).arg(c.fiscalYear)
                         .arg(c.date.toString(Qt::ISODate)).toStdString());
        ExecCommit(Format(QStringLiteral("update COMPANY set STARTDAY = %d, STARTMONTH = %d, FISCALYEAR = %d"),
                          {c.startDay, c.startMonth, c.fiscalYear}));
        // The day is passed as a third argument here; by month alone, 24 and 25 December could not
        // be told apart.
        ExecSQLText(*Q, Format(QStringLiteral("SELECT RES FROM CHECK_PERIOD(%d,%d,%d)"),
                               {c.date.month(), c.date.year(), c.date.day()}));
        EXPECT_EQ(Q->Fields(0).AsInteger(), c.expected);
        Q->Close();
        int period = 0, year = 0;
        GetFiscalPeriodOfDate(c.startDay, c.startMonth, TDateTime::FromQDate(c.date), period, year);
        // Ties the two calculations together: the fiscal year worked out by the program is earlier
        // than the company's exactly when the database answers 2.
        EXPECT_EQ(year < c.fiscalYear, c.expected == 2) << "fiscal year " << year;
        // The check before a save passes the day.
        if (c.expected == 0)
            EXPECT_NO_THROW(CheckTransactionPeriod(*Q, QStringLiteral("Date"), nullptr, TDateTime::FromQDate(c.date), false));
        else
            EXPECT_THROW(CheckTransactionPeriod(*Q, QStringLiteral("Date"), nullptr, TDateTime::FromQDate(c.date), false), Exception);
    }
}

TEST_F(PeriodCompanyTest, CheckTransactionPeriodRaisesTheMessages)
{
    struct Case { const char* name; const char* update; int month; bool onlyDividing; const char* message; };
    // A null message stands for a date that must pass. The dividing-period flag leaves only that
    // one check: February is outside the error range, yet passes with the flag, while March on the
    // dividing period is still refused. The texts are matched as parts of the whole message, so a
    // fragment is enough.
    const Case cases[] = {
        {"open", "", 6, false, nullptr},
        {"1", "update COMPANY set FISCALYEAR = null", 6, false, "Current fiscal year is not yet defined...\rSee \"Company Info\""},
        {"2", "update COMPANY set FISCALYEAR = 2025", 6, false, "Cheque Date is prior to current fiscal year "},
        {"3", "update COMPANY set EPERIODFROMPP = 1", 2, false, "Cheque Date is not within allowed range\ras defined by \"Company info\"."},
        {"3 with the dividing-period flag", "update COMPANY set EPERIODFROMPP = 1", 2, true, nullptr},
        {"5", "update COMPANY set DIVIDEDMONTH = 3, DIVIDEDYEAR = 2024", 2, false,
         "You cannot add, edited or delete transaction on or before the \rdividing period Mar 2024, which is the period that "
         "you selected\rwhen you created the Accountant's Copy. You can take this action\rafter you've imported your "
         "accountant's changes."},
        {"5 with the dividing-period flag", "update COMPANY set DIVIDEDMONTH = 3, DIVIDEDYEAR = 2024", 3, true, "dividing period Mar 2024"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExecCommit(QStringLiteral("update COMPANY set FISCALYEAR = 2024, EPERIODFROMPP = null, DIVIDEDMONTH = null, DIVIDEDYEAR = null"));
        if (*c.update) ExecCommit(QString::fromLatin1(c.update));
        QLineEdit edit;
        // The check is wrapped so that the passing and the refused cases run the same call. The
        // 15th keeps the date clear of month ends.
        const auto check = [&] { CheckTransactionPeriod(*Q, QStringLiteral("Cheque Date"), &edit, EncodeDate(2024, c.month, 15), c.onlyDividing); };
        if (!c.message) {
            EXPECT_NO_THROW(check());
            continue;
        }
        try {
            check();
            ADD_FAILURE() << "no exception";
        } catch (const EAbort&) {
            ADD_FAILURE() << "silent abort";
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.message))) << e.Message().toStdString();
        }
        // The routine must close the shared query even when it leaves by an exception, or the next
        // user of it would find it open.
        EXPECT_FALSE(Q->Open());
    }
}

TEST_F(PeriodCompanyTest, RangeWarningAsksAndCancelAbortsSilently)
{
    ExecCommit(QStringLiteral("update COMPANY set WPERIODFROMPP = 1"));
    ScriptedDialogs dialogs;
    // The answers are used up in order: the first check gets OK and goes on, the second gets
    // Cancel and aborts.
    dialogs.Answer(mrOk);
    dialogs.Answer(mrCancel);
    EXPECT_NO_THROW(CheckTransactionPeriod(*Q, QStringLiteral("Date"), nullptr, EncodeDate(2024, 5, 1), false));
    EXPECT_THROW(CheckTransactionPeriod(*Q, QStringLiteral("Date"), nullptr, EncodeDate(2024, 5, 1), false), EAbort);
    ASSERT_EQ(dialogs.Questions().size(), 2u);
    EXPECT_EQ(dialogs.Questions()[0].message, QStringLiteral("Date is not within expected range \ras defined by \"Company info\"."));
    EXPECT_EQ(dialogs.Questions()[0].type, TMsgDlgType::mtWarning);
    EXPECT_EQ(dialogs.Questions()[0].buttons, mbOKCancel);
    // With the dividing-period flag the warning is not asked.
    EXPECT_NO_THROW(CheckTransactionPeriod(*Q, QStringLiteral("Date"), nullptr, EncodeDate(2024, 5, 1), true));
    EXPECT_EQ(dialogs.Questions().size(), 2u);
}

TEST_F(PeriodCompanyTest, DefaultPeriodMovesForwardButNotIntoTheFuture)
{
    const QDate today = QDate::currentDate();
    // All dates are relative to today because the rule compares with the current month. The stored
    // period is three months back, which leaves room for a later month that is not yet in the
    // future.
    const QDate lastMonth = today.addMonths(-1), nextMonth = today.addMonths(1), before = today.addMonths(-3);
    struct Case { const char* name; QDate date; QDate expected; };
    // Only a month later than the stored one and not beyond the current one is taken. In the other
    // two cases the expected date is the stored one, meaning no move.
    const Case cases[] = {
        {"later month up to now", lastMonth, lastMonth},
        {"the current month", today, today},
        {"a future month", nextMonth, before},
        {"an earlier month", before.addMonths(-1), before},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stored again for each case, because a case that moves the period would change the
        // starting point of the next.
        ExecCommit(Format(QStringLiteral("update COMPANY set DEFAULTPERIODPP = %d, DEFAULTPERIODYYYY = %d"),
                          {before.month(), before.year()}));
        // A save that reads whether the period moves with its other facts is told what the
        // move then does.
        const int moves = SelectInteger(*Q, QStringLiteral("select %1 from RDB$DATABASE").arg(DefaultPeriodMovesColumn()),
                                        DefaultPeriodMoveValues(TDateTime::FromQDate(c.date)));
        EXPECT_EQ(moves, c.expected != before ? 1 : 0);
        AdvanceDefaultPeriod(*Q, TDateTime::FromQDate(c.date));
        ExecSQLText(*Q, QStringLiteral("select DEFAULTPERIODPP, DEFAULTPERIODYYYY from COMPANY"));
        EXPECT_EQ(Q->Fields(0).AsInteger(), c.expected.month());
        EXPECT_EQ(Q->Fields(1).AsInteger(), c.expected.year());
        Q->Close();
    }
    // A company that never had one takes the first saved period up to now.
    ExecCommit(QStringLiteral("update COMPANY set DEFAULTPERIODPP = null, DEFAULTPERIODYYYY = null"));
    // With no stored period there is nothing to be later than, so a month in the past counts as a
    // move. The limit at the current month still holds, as the next check shows.
    EXPECT_EQ(SelectInteger(*Q, QStringLiteral("select %1 from RDB$DATABASE").arg(DefaultPeriodMovesColumn()),
                            DefaultPeriodMoveValues(TDateTime::FromQDate(before))),
              1);
    EXPECT_EQ(SelectInteger(*Q, QStringLiteral("select %1 from RDB$DATABASE").arg(DefaultPeriodMovesColumn()),
                            DefaultPeriodMoveValues(TDateTime::FromQDate(nextMonth))),
              0);
}

// Inside a save: another user holding the company row (moving the period at the same moment)
// leaves the period as it is and the save's transaction goes on; not held, the period moves.
TEST_F(PeriodCompanyTest, DefaultPeriodHeldByAnotherUserLeavesTheSaveGoingOn)
{
    const QDate lastMonth = QDate::currentDate().addMonths(-1), before = QDate::currentDate().addMonths(-3);
    ExecCommit(Format(QStringLiteral("update COMPANY set DEFAULTPERIODPP = %d, DEFAULTPERIODYYYY = %d"),
                      {before.month(), before.year()}));
    // A second connection plays the other user. Connection, transaction and query are declared in
    // this order so that they are destroyed in reverse, the query first.
    auto other = OpenCompany(Company.Path());
    TIBTransaction otherTr;
    otherTr.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    otherTr.SetDefaultDatabase(other.get());
    otherTr.StartTransaction();
    TIBSQL otherQ;
    otherQ.SetDatabase(other.get());
    otherQ.SetTransaction(&otherTr);
    // The update is left uncommitted, which is what keeps the company row held until the rollback
    // below.
    ExecSQLText(otherQ, QStringLiteral("update COMPANY set COMPANYNAME = 'Held'"));
    EXPECT_NO_THROW(AdvanceDefaultPeriodUnlessHeld(Db.get(), Tr.get(), *Q, TDateTime::FromQDate(lastMonth)));
    EXPECT_NO_THROW(ExecSQLText(*Q, QStringLiteral("select count(*) from COMPANY"))) << "the transaction goes on";
    Q->Close();
    // The save commits while the row is still held, which shows that the skipped move does not
    // stand in its way. Only then does the other user let go.
    Tr->Commit();
    otherTr.Rollback();
    // A new transaction is needed after the commit, both to read the period and to try the move
    // again with the row free.
    Tr->StartTransaction();
    ExecSQLText(*Q, QStringLiteral("select DEFAULTPERIODPP, DEFAULTPERIODYYYY from COMPANY"));
    EXPECT_EQ(Q->Fields(0).AsInteger(), before.month());
    EXPECT_EQ(Q->Fields(1).AsInteger(), before.year());
    Q->Close();
    AdvanceDefaultPeriodUnlessHeld(Db.get(), Tr.get(), *Q, TDateTime::FromQDate(lastMonth));
    ExecSQLText(*Q, QStringLiteral("select DEFAULTPERIODPP, DEFAULTPERIODYYYY from COMPANY"));
    EXPECT_EQ(Q->Fields(0).AsInteger(), lastMonth.month());
    EXPECT_EQ(Q->Fields(1).AsInteger(), lastMonth.year());
    Q->Close();
}

TEST_F(PeriodCompanyTest, CompanyStartDateOrToday)
{
    EXPECT_EQ(GetCompanyStartDate(*Q), EncodeDate(2024, 1, 1));
    // Without a start date, today's date is the answer.
    ExecCommit(QStringLiteral("update COMPANY set STARTDATE = null"));
    EXPECT_EQ(GetCompanyStartDate(*Q), Date());
}

TEST(FiscalPeriods, PeriodAndFiscalYearOfADate)
{
    struct Case { int startDay, startMonth; QDate date; int period, year; };
    // A date on or after a start day later than the 1st counts for the following month: 25 March
    // 2024 with day 25 belongs to April, period 4. The month is then counted from the start month,
    // and the year is the one the fiscal year ends in, so 15 July 2024 with a start in July is
    // period 1 of 2025. Zeros for day and month give the calendar year.
    const Case cases[] = {
        {1, 7, QDate(2024, 7, 15), 1, 2025}, {1, 7, QDate(2024, 6, 15), 12, 2024}, {1, 1, QDate(2024, 3, 5), 3, 2024},
        {0, 0, QDate(2024, 12, 31), 12, 2024}, {25, 1, QDate(2024, 3, 25), 4, 2024}, {1, 4, QDate(2025, 3, 31), 12, 2025},
        // Periods from the 25th: the period from 25 December is the first of the next fiscal year,
        // whole; so is the one from 25 March when the year starts in April.
        {25, 1, QDate(2023, 12, 26), 1, 2024}, {25, 1, QDate(2024, 1, 10), 1, 2024}, {25, 1, QDate(2024, 12, 26), 1, 2025},
        {25, 1, QDate(2024, 12, 24), 12, 2024}, {25, 4, QDate(2024, 3, 26), 1, 2025}, {25, 4, QDate(2024, 4, 10), 1, 2025},
        {25, 4, QDate(2024, 3, 24), 12, 2024}, {25, 7, QDate(2024, 6, 25), 1, 2025}, {25, 7, QDate(2025, 6, 24), 12, 2025},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString());
        int period = 0, year = 0;
        EXPECT_TRUE(GetFiscalPeriodOfDate(c.startDay, c.startMonth, TDateTime::FromQDate(c.date), period, year));
        EXPECT_EQ(period, c.period);
        EXPECT_EQ(year, c.year);
    }
}

TEST(FiscalPeriods, RecurrenceDatesKeepMonthEnds)
{
    struct Case { int kind; QDate from, to; };
    // Kinds 1 and 2 add 7 and 14 days; 3 to 7 add 1, 3, 4, 6 and 12 months, and 9 leaves the date
    // alone. With months, the last day of a month leads to the last day of the target month, so 29
    // February 2024 gives 31 March. 28 February 2024 is not the last day and stays on the 28th.
    const Case cases[] = {
        {3, QDate(2024, 1, 31), QDate(2024, 2, 29)}, {3, QDate(2024, 1, 29), QDate(2024, 2, 29)},
        {3, QDate(2024, 2, 29), QDate(2024, 3, 31)}, {3, QDate(2023, 4, 30), QDate(2023, 5, 31)},
        {7, QDate(2024, 2, 29), QDate(2025, 2, 28)}, {3, QDate(2024, 3, 31), QDate(2024, 4, 30)},
        {3, QDate(2024, 2, 28), QDate(2024, 3, 28)}, {4, QDate(2024, 11, 30), QDate(2025, 2, 28)},
        {5, QDate(2024, 10, 15), QDate(2025, 2, 15)}, {6, QDate(2024, 8, 31), QDate(2025, 2, 28)},
        {1, QDate(2024, 12, 30), QDate(2025, 1, 6)}, {2, QDate(2024, 2, 20), QDate(2024, 3, 5)},
        {9, QDate(2024, 4, 30), QDate(2024, 4, 30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(NextRecurrenceDate(c.kind, TDateTime::FromQDate(c.from)).ToQDate(), c.to);
    }
}

TEST(FiscalPeriods, MonthEndsAndPeriodStart)
{
    EXPECT_EQ(MonthEndDate(2, 2024).ToQDate(), QDate(2024, 2, 29));
    EXPECT_EQ(MonthEndDate(2, 2023).ToQDate(), QDate(2023, 2, 28));
    EXPECT_EQ(EndOfMonthDate(12, 2024).ToQDate(), QDate(2024, 12, 31));
    EXPECT_EQ(EndOfMonthDate(4, 2024).ToQDate(), QDate(2024, 4, 30));
    EXPECT_EQ(GetPeriodStartDate(1, EncodeDate(2024, 3, 5)).ToQDate(), QDate(2024, 3, 1));
    // The period start is the latest start day on or before the date: on 5 January a period from
    // the 10th began on 10 December of the year before. A date on the start day itself is its own
    // period start, as the next line shows.
    EXPECT_EQ(GetPeriodStartDate(10, EncodeDate(2024, 1, 5)).ToQDate(), QDate(2023, 12, 10));
    EXPECT_EQ(GetPeriodStartDate(5, EncodeDate(2024, 1, 5)).ToQDate(), QDate(2024, 1, 5));
}

TEST(DateTexts, SqlFormRoundTrips)
{
    EXPECT_EQ(DateToMDYStr(EncodeDate(2024, 3, 5)), QStringLiteral("3/5/2024"));
    EXPECT_EQ(QuotedDateStr(EncodeDate(2024, 3, 5)), QStringLiteral("'3/5/2024'"));
    // 30 December 1899 is day zero of TDateTime, and it must still be written as a date like any
    // other.
    EXPECT_EQ(DateToMDYStr(EncodeDate(1899, 12, 30)), QStringLiteral("12/30/1899"));
    EXPECT_EQ(MDYStrToDate(QStringLiteral("12/31/2023")).ToQDate(), QDate(2023, 12, 31));
    EXPECT_THROW(MDYStrToDate(QStringLiteral("x/1/2024")), EConvertError);
    EXPECT_THROW(MDYStrToDate(QStringLiteral("1/1")), EConvertError);
    // Only decimal digits: no hexadecimal, fraction or exponent in any part.
    for (const char* bad : {"0x3/5/2024", "$3/5/2024", "3/$5/2024", "3.0/5/2024", "3/5/2.024e3", "1e1/5/2024"}) {
        SCOPED_TRACE(bad);
        // The text of the error is checked as well as its type: it shows that the part was refused
        // as a number, not that a number read from it was out of range.
        try {
            MDYStrToDate(QString::fromLatin1(bad));
            ADD_FAILURE() << "no error";
        } catch (const EConvertError& e) {
            EXPECT_TRUE(e.Message().endsWith(QStringLiteral("' is not a valid integer value"))) << e.Message().toStdString();
        }
    }
}

TEST(DateTexts, SafeReadingAndValidity)
{
    TFormatSettings blank = DefaultFormatSettings();
    blank.DateSeparator = u' ';
    // A space as separator must not be confused with the spaces around the text, which are
    // ignored. The day comes first, so 05 03 is 5 March, and 05 13 below is refused instead of
    // being read the other way round.
    EXPECT_EQ(StrToDateSafe(QStringLiteral(" 05 03 2024 "), blank).ToQDate(), QDate(2024, 3, 5));
    EXPECT_THROW(StrToDateSafe(QStringLiteral("05 13 2024"), blank), EConvertError);
    EXPECT_EQ(GetBlankDateText(DefaultFormatSettings()), QStringLiteral("  /  /    "));
    // The blank text keeps the separators and has spaces for digits. With a space as separator it
    // is ten spaces.
    EXPECT_EQ(GetBlankDateText(blank), QStringLiteral("          "));

    const TFormatSettings saved = FormatSettings();
    FormatSettings() = DefaultFormatSettings();
    struct Case { const char* a; const char* b; bool valid; };
    // Dates may stand in single quotes. The second may be empty, the first may not, and a day that
    // the month lacks, such as 31 February, makes the pair invalid. This form reads by the
    // program-wide settings, which is why they are set to the defaults first.
    const Case cases[] = {
        {"'05/03/2024'", "'06/03/2024'", true}, {"05/03/2024", "", true}, {"05/03/2024", "31/02/2024", false},
        {"", "05/03/2024", false}, {"xx", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a);
        EXPECT_EQ(AreValidDates(QString::fromLatin1(c.a), QString::fromLatin1(c.b)), c.valid);
    }
    QString oldFormat;
    QChar oldSeparator;
    // Moved away from the slash first, so that both the change and the old value handed back can
    // be seen.
    FormatSettings().DateSeparator = u'-';
    SetSQLDateFormat(oldFormat, oldSeparator);
    EXPECT_EQ(FormatSettings().ShortDateFormat, QStringLiteral("DD/MM/YYYY"));
    EXPECT_EQ(FormatSettings().DateSeparator, u'/');
    EXPECT_EQ(oldSeparator, u'-');
    FormatSettings() = saved;
}

// The routines work with the settings they are given and leave the program-wide ones alone,
// whatever those hold.
TEST(DateTexts, RoutinesTakeTheSettingsGiven)
{
    coretest::SettingsSandbox sandbox;
    const TFormatSettings saved = FormatSettings();
    // The program-wide format differs from both formats passed in below, so a routine that falls
    // back on it gives a wrong answer. 2024-03-25 would be valid by these settings but is not by
    // dmy.
    FormatSettings().ShortDateFormat = QStringLiteral("yyyy-mm-dd");
    FormatSettings().DateSeparator = u'-';
    TFormatSettings dmy = DefaultFormatSettings();
    dmy.ShortDateFormat = QStringLiteral("dd/mm/yyyy");
    dmy.DateSeparator = u'/';
    TFormatSettings mdy = dmy;
    mdy.ShortDateFormat = QStringLiteral("mm/dd/yyyy");
    struct Case { const char* a; const char* b; const TFormatSettings* fs; bool valid; };
    const Case cases[] = {
        {"25/03/2024", "", &dmy, true},  {"25/03/2024", "", &mdy, false}, {"03/25/2024", "'04/01/2024'", &mdy, true},
        {"2024-03-25", "", &dmy, false}, {"31/12/2024", "13/12/2024", &dmy, true}, {"31/12/2024", "12/13/2024", &dmy, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " " + c.b);
        EXPECT_EQ(AreValidDates(QString::fromLatin1(c.a), QString::fromLatin1(c.b), *c.fs), c.valid);
    }
    EXPECT_EQ(GetPreferenceDateFormat(mdy), QStringLiteral("mm/dd/yyyy"));
    EXPECT_EQ(GetBlankDateText(mdy), QStringLiteral("  /  /    "));
    QString oldFormat;
    QChar oldSeparator;
    TFormatSettings own = mdy;
    own.DateSeparator = u'.';
    SetSQLDateFormat(own, oldFormat, oldSeparator);
    EXPECT_EQ(own.ShortDateFormat, QStringLiteral("DD/MM/YYYY"));
    EXPECT_EQ(own.DateSeparator, u'/');
    EXPECT_EQ(oldFormat, QStringLiteral("mm/dd/yyyy"));
    EXPECT_EQ(oldSeparator, u'.');
    // The text is shared by the whole program, so it is restored as soon as the names have been
    // copied into own.
    ProjectResourceString::STR_SHORTMONTHMAR.Assign(QStringLiteral("Mrt"));
    SetEnglishDateNames(own);
    ProjectResourceString::STR_SHORTMONTHMAR.Restore();
    // The array counts from 0, so index 2 is March.
    EXPECT_EQ(own.ShortMonthNames[2], QStringLiteral("Mrt"));
    // The program-wide settings are untouched.
    EXPECT_EQ(FormatSettings().ShortDateFormat, QStringLiteral("yyyy-mm-dd"));
    EXPECT_EQ(FormatSettings().DateSeparator, u'-');
    EXPECT_EQ(FormatSettings().ShortMonthNames[2], saved.ShortMonthNames[2]);
    TMemTable table;
    TField* date = table.AddField(QStringLiteral("INVOICEDATE"), TFieldType::ftDate);
    SetDateFieldsFormat({&table}, mdy);
    EXPECT_EQ(date->DisplayFormat(), QStringLiteral("mm/dd/yyyy"));
    TDataSource source;
    source.SetDataSet(&table);
    // The same field is reached through its data source this time, and the later format replaces
    // the earlier one.
    ApplyDateFormatToForm({&source}, dmy);
    EXPECT_EQ(date->DisplayFormat(), QStringLiteral("dd/mm/yyyy"));
    FormatSettings() = saved;
}

TEST(DateTexts, MonthAndDayNamesFromTheLanguageTexts)
{
    EXPECT_EQ(GetShortMonthName(3), QStringLiteral("Mar"));
    EXPECT_EQ(GetLongMonthName(12), QStringLiteral("December"));
    // Months count from 1 here, and a number outside 1 to 12 gives an empty text instead of an
    // error.
    EXPECT_EQ(GetShortMonthName(13), QString());
    EXPECT_EQ(GetLongMonthName(0), QString());
    const TFormatSettings saved = FormatSettings();
    ProjectResourceString::STR_SHORTMONTHMAR.Assign(QStringLiteral("Mrt"));
    ProjectResourceString::SLongDayNameSunKst.Assign(QStringLiteral("Minggu"));
    // Copies the current texts into the program-wide settings. Restoring the texts does not undo
    // that copy, so the settings are put back separately at the end.
    SetEnglishDateNames();
    EXPECT_EQ(GetShortMonthName(3), QStringLiteral("Mrt"));
    EXPECT_EQ(FormatSettings().ShortMonthNames[2], QStringLiteral("Mrt"));
    EXPECT_EQ(FormatSettings().LongDayNames[0], QStringLiteral("Minggu"));
    ProjectResourceString::STR_SHORTMONTHMAR.Restore();
    ProjectResourceString::SLongDayNameSunKst.Restore();
    FormatSettings() = saved;
}

TEST(DateTexts, PreferenceDateFormatComesFromTheSettings)
{
    coretest::SettingsSandbox sandbox;
    // With no format stored, the program-wide short date format is used. The sandbox has to come
    // first, so that the test works on settings of its own.
    EXPECT_EQ(GetPreferenceDateFormat(), FormatSettings().ShortDateFormat);
    TRegIniFile(QStringLiteral("Software\\NVR\\KestrovaVer5"))
        .WriteString(QStringLiteral("PREFERENCES"), QStringLiteral("DateFormat"), QStringLiteral("dd-mmm-yyyy"));
    EXPECT_EQ(GetPreferenceDateFormat(), QStringLiteral("dd-mmm-yyyy"));
}

TEST(DateTexts, DateFieldsGetThePreferredDisplayFormat)
{
    coretest::SettingsSandbox sandbox;
    TRegIniFile(QStringLiteral("Software\\NVR\\KestrovaVer5"))
        .WriteString(QStringLiteral("PREFERENCES"), QStringLiteral("DateFormat"), QStringLiteral("dd mmm yyyy"));
    TMemTable a, b;
    TField* invoiceDate = a.AddField(QStringLiteral("INVOICEDATE"), TFieldType::ftDate);
    TField* stamp = a.AddField(QStringLiteral("STAMP"), TFieldType::ftDateTime);
    TField* amount = a.AddField(QStringLiteral("AMOUNT"), TFieldType::ftCurrency);
    TField* time = a.AddField(QStringLiteral("ENTRYTIME"), TFieldType::ftTime);
    TField* due = b.AddField(QStringLiteral("DUEDATE"), TFieldType::ftDate);
    // The amount gets a format of its own so that an overwritten one would show. Date and
    // date-time fields take the preferred format, while currency and time fields keep what they
    // had.
    amount->SetDisplayFormat(QStringLiteral("#,##0.00"));
    // A null entry in the list is skipped. Table b is left out, so its due date stays without a
    // format until the call through its data source below.
    SetDateFieldsFormat({&a, nullptr});
    EXPECT_EQ(invoiceDate->DisplayFormat(), QStringLiteral("dd mmm yyyy"));
    EXPECT_EQ(stamp->DisplayFormat(), QStringLiteral("dd mmm yyyy"));
    EXPECT_EQ(amount->DisplayFormat(), QStringLiteral("#,##0.00"));
    EXPECT_EQ(time->DisplayFormat(), QString());
    EXPECT_EQ(due->DisplayFormat(), QString());
    // The second source has no data set and must be passed over without harm to the first.
    TDataSource source(&b), empty;
    ApplyDateFormatToForm({&source, &empty});
    EXPECT_EQ(due->DisplayFormat(), QStringLiteral("dd mmm yyyy"));
}

} // namespace
