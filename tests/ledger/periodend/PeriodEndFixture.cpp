/*
 * Seeds a small multi-currency company in the test database and gives the period end tests ways to
 * post balances and read results back. SetUp commits the master rows first, Opening then adds
 * balanced ledger entries against those accounts, and the query helpers return rows as strings for
 * comparison. Those helpers all go through Rows, and the amounts and dates passed in are pasted
 * into the SQL as text, so they must be valid literals.
 */
#include "PeriodEndFixture.h"

#include "rtl/SysUtils.h"

namespace petest {

// Turns the outcome of an action into a string: empty when nothing was thrown, a fixed marker for
// an abort, otherwise the message. Anything outside the three handled types passes through to the
// caller.
QString ErrorOf(const std::function<void()>& action)
{
    try {
        // EAbort is handled ahead of Exception because handlers are tried in order, and a broader
        // one placed first would hide the marker.
        action();
    } catch (const EAbort&) {
        return QStringLiteral("<abort>");
    } catch (const Exception& e) {
        return e.Message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return QString();
}

void PeriodEndTest::SetUp()
{
    CompanyTest::SetUp();
    // LFT and RGT take consecutive pairs, so no account nests in another; a further account would
    // continue at 17 and 18.
    const char* rows[] = {
        "insert into COMPANY (COMPANYNO, DEFAULTCURRENCYID, FISCALYEAR, STARTMONTH, STARTDATE) values (1, 1, 2020, 1, '2020-01-01')",
        "insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) values (1, 'IDR', 1, 0)",
        "insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) values (2, 'USD', 15000, 0)",
        "insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) values (3, 'UNIT', 15000, 1)",
        "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID, LFT, RGT) values ('1101', 'Cash', 7, 1, 1, 2)",
        "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID, LFT, RGT) values ('1102', 'Bank USD', 7, 2, 3, 4)",
        "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID, LFT, RGT) values ('1202', 'Receivable USD', 8, 2, 5, 6)",
        "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID, LFT, RGT) values ('1502', 'Advance UNIT', 10, 3, 7, 8)",
        "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID, LFT, RGT) values ('2102', 'Payable USD', 13, 2, 9, 10)",
        "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID, LFT, RGT) values ('3101', 'Equity', 16, 1, 11, 12)",
        "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, LFT, RGT) values ('7101', 'Realized gain or loss', 21, 13, 14)",
        "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, LFT, RGT) values ('7201', 'Unrealized gain or loss', 21, 15, 16)",
        "insert into DEFACCNT (NAME, GLACCOUNT) values ('2 Realize Gain or Loss', '7101')",
        "insert into DEFACCNT (NAME, GLACCOUNT) values ('2 Unrealize Gain or Loss', '7201')",
        "insert into DEFACCNT (NAME, GLACCOUNT) values ('3 Realize Gain or Loss', '7101')",
        "insert into DEFACCNT (NAME, GLACCOUNT) values ('3 Unrealize Gain or Loss', '7201')",
        "insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID) values (11, 'P11', 0, 'Overseas Buyer', 2)",
        "insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID) values (21, 'P21', 1, 'Overseas Supplier', 2)",
        "insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID) values (20, 'P20', 1, 'CV Pemasok', 1)",
    };
    for (const char* sql : rows)
        ExecCommit(QString::fromLatin1(sql));
    AddUser(1, QStringLiteral("CLERK"), 2);
    // Runs after AddUser because the update matches on USERID 1 and would change nothing without
    // that row.
    ExecCommit(QStringLiteral("update USERS set JVC = 1, JVE = 1, JVD = 1 where USERID = 1"));
}

// Posts one two-line entry: the given account, then 3101 with the base amount negated. For 1102
// with base 15000000 and prime 1000, 3101 gets -15000000 in both columns, since its currency has
// rate 1.
void PeriodEndTest::Opening(const char* account, const char* base, const char* prime, const char* date)
{
    // Drawn once and reused, because both lines must share one GLHISTID and every gen_id call
    // advances the generator.
    const int id = Count(QStringLiteral("select gen_id(GLHIST_GEN, 1) from RDB$DATABASE"));
    const QString d = QString::fromLatin1(date);
    Exec(QStringLiteral("insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, SOURCE, TRANSTYPE, TRANSDATE, "
                        "BASEAMOUNT, PRIMEAMOUNT) values (%1, 0, '%2', extract(year from date '%3'), extract(month from "
                        "date '%3'), 'GL', 'JV', '%3', %4, %5)")
             .arg(id).arg(QString::fromLatin1(account), d, QString::fromLatin1(base), QString::fromLatin1(prime)));
    // The parentheses matter for negative input: base -100 becomes -(-100), whereas --100 would
    // start an SQL comment.
    Exec(QStringLiteral("insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, SOURCE, TRANSTYPE, TRANSDATE, "
                        "BASEAMOUNT, PRIMEAMOUNT) values (%1, 1, '3101', extract(year from date '%2'), extract(month from "
                        "date '%2'), 'GL', 'JV', '%2', -(%3), -(%3))")
             .arg(id).arg(d, QString::fromLatin1(base)));
}

QStringList PeriodEndTest::Rows(const QString& sql)
{
    return testsupport::RowsAfterCommit(*Db, *Tr, sql);
}

int PeriodEndTest::Count(const QString& sql)
{
    const QStringList rows = Rows(sql);
    // toInt also yields 0 for text that is not an integer, so the query should select a single
    // whole number.
    return rows.isEmpty() ? 0 : rows.first().toInt();
}

QStringList PeriodEndTest::RevaluationLines(const char* date)
{
    // Opening writes no JV row, so the inner join keeps its entries out. Sorting by JVID and then
    // SEQ fixes the line order that tests compare.
    return Rows(QStringLiteral("select d.GLACCOUNT, d.BASEAMOUNT, d.PRIMEAMOUNT from JV j inner join GLHIST d on "
                               "d.GLHISTID = j.GLHISTID where j.SOURCE = 'PE' and j.TRANSTYPE = 'UGL' and j.TRANSDATE = "
                               "'%1' order by j.JVID, d.SEQ")
                    .arg(QString::fromLatin1(date)));
}

QStringList PeriodEndTest::Ledger()
{
    // Sums cover all sources and dates, opening entries included.
    return Rows(QStringLiteral("select GLACCOUNT, sum(BASEAMOUNT), sum(PRIMEAMOUNT) from GLHIST group by GLACCOUNT order by GLACCOUNT"));
}

} // namespace petest
