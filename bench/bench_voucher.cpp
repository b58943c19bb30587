// Journal vouchers of six lines saved and posted through the voucher's data module, one commit
// each, beside the same rows written by raw statements on the client library's object API
// (bench/RawStatement.h): the voucher's row of the transaction history, the voucher header, its
// six lines, the six ledger rows with the queue and audit rows their triggers write (the trail's
// record of the journal named by the voucher's number), the next number; one commit each. The module is made once
// and used for every voucher, as a clerk's open window is. Before the clock starts, one
// document of each side is saved and the rows each added to every table are counted, and in the
// empty ledger one more of each is compared value by value: the bench stops when the sides do
// not write the same rows with the same values.
// Each configuration runs twice, in an empty ledger and in one of --ledger=N rows (default
// 1,000,000), and over two connections: embedded, and through a private Firebird server on
// loopback (the fixture of the tests). The sides take turns voucher by voucher, the order
// turning with every voucher, so that the slow moments of the disk's synchronous writes fall on
// every side alike; a side's sample is its time for its vouchers of the round. The raw side and
// the floor take their numbers from numbering rows of their own, so that no side takes a number
// another has shown. Printed per configuration: the medians and the ratio,
// the client calls per document of each side (prepares, executions, fetches) and the pages each
// fetches, marks and writes per document (the engine's own counts). Beside them a
// floor is measured: the least the rules of a voucher ask, done the cheapest way the object API
// allows (the raw side's rows, the ledger rows in blocks as the module's poster writes them, and
// the reads a posting cannot go without: each line's account once, and at the save, in one
// read, the period, the number's uniqueness, the accounts' suspension and sub-accounts checked
// again), so that what the module costs beyond its checks shows apart from what the checks
// themselves cost. It has no savepoint and does not wait for another clerk's new sub-account:
// those are the program's own safeguards, counted in the module's time. A fourth side, in the same
// turns, is the floor with those two safeguards as the program takes them (a savepoint before
// the save, the sub-accounts read apart by a reader that waits), so that what they cost and the
// module over that floor are printed too.
// --docs=N vouchers of each side per round (default 96), --rounds=N (default 8), --no-server skips the server,
// --no-keep has the connection keep no prepared statements (each statement prepared anew),
// --calls prints where the client calls of the module, the floor and the raw side go, statement by
// statement, over 24 more vouchers of each taken in turn as in the rounds (with --call-pages, the
// pages each statement fetches and marks beside them).

#include "BenchMain.h"
#include "CallTally.h"
#include "CompanyRows.h"
#include "PageTally.h"
#include "RawStatement.h"

#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "ledger/JVDM.h"
#include "support/CompanyFixture.h"
#include "support/FirebirdServer.h"

#include <QtCore/QFile>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <memory>

namespace {

// A multiple of the twelve orders of four sides (BenchBalancedOrders), so that every round
// takes them all; eight rounds, a multiple of the four sides, so that each opens a round equally
// often.
int BenchDocs = 96;
int BenchRounds = 8;
int LedgerRows = 1000000;
bool UseServer = true;
bool KeepStatements = true;
bool PrintCalls = false;
bool PrintCallPages = false;

using Session = testsupport::CompanySession;

// Six lines: three debits and three credits on accounts of the chart (two hundred leaves).
const struct {
    const char* account;
    const char* amount;
} VoucherLines[] = {{"6001", "150000"}, {"6002", "20000.5"},  {"6003", "1250"},
                    {"1001", "-100000"}, {"2001", "-70000.5"}, {"4001", "-1250"}};

Currency Amount(const char* text) { return Currency::FromString(QString::fromLatin1(text)); }

// A company as the voucher tests set it up, with a chart of two hundred leaf accounts (cash and
// bank, other assets, income and expense) and a clerk with the voucher rights.
void SeedCompany(TIBDatabase& db)
{
    Session s(db);
    const char* rows[] = {
        "insert into COMPANY (COMPANYNO, DEFAULTCURRENCYID, FISCALYEAR, STARTMONTH) values (1, 1, 2000, 1)",
        "insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) values (1, 'IDR', 1, 0)",
        "insert into USERS (USERID, USERNAME, USERLEVEL, USERPASSWORD) values (1, 'CLERK', 2, '')",
        "update USERS set JVC = 1, JVE = 1, OPC = 1, OPE = 1, ODC = 1, ODE = 1 where USERID = 1",
    };
    for (const char* sql : rows)
        ExecSQLValues(s.Q, QString::fromLatin1(sql));
    TRowEventsSuspension quiet(s.T);
    RunStatementWithoutParams(s.Q, QStringLiteral(
                 "execute block as declare i integer = 0; declare t integer; begin while (i < 200) do begin "
                 "t = decode(i / 40, 0, 7, 1, 10, 2, 10, 3, 17, 19); "
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID, LFT, RGT) values "
                 "(decode(:i / 40, 0, '1', 1, '2', 2, '3', 3, '4', '6') || lpad(mod(:i, 40) + 1, 3, '0'), "
                 "'Account ' || :i, :t, 1, 2 * :i + 1, 2 * :i + 2); i = i + 1; end end"));
    s.T.Commit();
}

// Fills the ledger with rows of earlier years on the chart's accounts, balanced in pairs; the
// queue the rows leave for the balance rebuild is emptied again.
void FillLedger(TIBDatabase& db, int rows)
{
    constexpr int PerBlock = 100000;
    for (int first = 0; first < rows; first += PerBlock) {
        Session s(db);
        TRowEventsSuspension quiet(s.T);
        RunStatementWithoutParams(s.Q, QStringLiteral(
                     "execute block as declare i integer = %1; declare a numeric(18,4); begin while (i < %2) do begin "
                     "a = iif(mod(i, 2) = 0, 1, -1) * (mod(i / 2, 997) * 100 + 25); "
                     "insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, SOURCE, TRANSTYPE, TRANSDATE, "
                     "BASEAMOUNT, PRIMEAMOUNT, TRANSDESCRIPTION, INVOICEID) values (1000000000 + :i / 2, mod(:i, 2), "
                     "decode(mod(:i / 2, 5), 0, '1', 1, '2', 2, '3', 3, '4', '6') || lpad(mod(:i, 40) + 1, 3, '0'), "
                     "2020 + mod(:i, 5), mod(:i / 7, 12) + 1, 'GL', 'JV', dateadd(mod(:i, 1800) day to date "
                     "'2020-01-01'), :a, :a, 'Earlier', -1); i = i + 1; end end")
                     .arg(first)
                     .arg(std::min(rows, first + PerBlock)));
        ExecSQLValues(s.Q, QStringLiteral("delete from GLHIST_UPDATE"));
        s.T.Commit();
    }
    Session s(db);
    benchmark::DoNotOptimize(SelectInteger(s.Q, QStringLiteral("select count(*) from GLHIST_UPDATE")));
    s.T.Commit();
}

// The voucher module of a clerk's open window, on the connection.
struct ProgramSide {
    explicit ProgramSide(TIBDatabase& db) : Module(nullptr, 1, 1, -1, nullptr, &db)
    {
        Module.AttachDatabase();
        Module.OpenVoucher(-1);
    }
    void SaveOne(int n)
    {
        for (const auto& line : VoucherLines) {
            Module.tblJVDet.Append();
            Module.tblJVDet.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QString::fromLatin1(line.account));
            const Currency a = Amount(line.amount);
            if (a >= Currency())
                Module.tblJVDet.FieldByName(QStringLiteral("DEBIT"))->SetAsCurrency(a);
            else
                Module.tblJVDet.FieldByName(QStringLiteral("CREDIT"))->SetAsCurrency(-a);
            Module.tblJVDet.Post();
        }
        Module.tblJV.FieldByName(QStringLiteral("TRANSDESCRIPTION"))->SetAsString(QStringLiteral("Voucher %1").arg(n));
        Module.SaveAndNew(true);
    }
    TdmJV Module;
};

// The same rows by the object API: the ids from the generators and the number in one read,
// the history row, the header, the posting user for the trail, the lines, the ledger rows (their
// trigger queues them for the rebuild and records them in the trail), the trail's record named,
// the next number; one commit.
struct RawSide {
    RawSide(TIBDatabase& db, int module, const TBenchHistoryKind& history)
        : Att(db.Handle()), T(Att, Counts),
          Ids(Att, T.Handle(),
              RawIdsSql({{"JV_GEN", 1}, {"GLHIST_GEN", 1}}, module).constData(),
              Counts),
          History(Att, T.Handle(), RawHistorySql(history).constData(), Counts),
          Header(Att, T.Handle(),
                 "insert into JV (JVID, JVNUMBER, TRANSDATE, GLYEAR, GLPERIOD, SOURCE, TRANSTYPE, TRANSDESCRIPTION, JVAMOUNT, "
                 "POSTED, AUTOREVERSED, GLHISTID, VOIDCHEQUE, TRANSACTIONID, LOCKED_TIME) values (?, ?, ?, ?, ?, 'GL', 'JV', "
                 "?, ?, 0, 0, ?, 0, ?, ?)",
                 Counts),
          Line(Att, T.Handle(),
               "insert into JVDET (JVID, SEQ, GLACCOUNT, GLAMOUNT, RATE, PRIMEAMOUNT, POSTED) values (?, ?, ?, ?, 1, ?, 0)",
               Counts),
          Ledger(Att, T.Handle(),
                 "insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, SOURCE, TRANSTYPE, TRANSDATE, BASEAMOUNT, "
                 "PRIMEAMOUNT, TRANSDESCRIPTION, INVOICEID) values (?, ?, ?, ?, ?, 'GL', 'JV', ?, ?, ?, ?, ?)",
                 Counts),
          Next(Att, T.Handle(),
               RawNextNumberSql(module).constData(),
               Counts),
          PostingUser(Att, T.Handle(), "select rdb$set_context('USER_TRANSACTION', 'POSTINGUSERID', 1) from rdb$database",
                      Counts),
          NameAudit(Att, T.Handle(),
                    "update AUDIT set INVOICENO = ? where AUDITID = (select max(AUDITID) from AUDIT where GLHISTID = ?) "
                    "and INVOICENO is null",
                    Counts)
    {
    }
    void SaveOne(int n, TDateTime date, int year, int period)
    {
        Ids.SelectInt(T.Handle());
        const int64_t jvid = Ids.Column(0), glhist = Ids.Column(1), number = Ids.Column(2);
        const QByteArray numberText = QByteArray::number(number);
        // A new document's history row names no number.
        History.SetText(0, QByteArray());
        const int64_t transaction = History.SelectInt(T.Handle());
        Currency total;
        for (const auto& line : VoucherLines)
            if (Amount(line.amount) > Currency())
                total += Amount(line.amount);
        const QByteArray description = QStringLiteral("Voucher %1").arg(n).toUtf8();
        Header.SetInt(0, jvid);
        Header.SetText(1, numberText);
        Header.SetDate(2, date);
        Header.SetInt(3, year);
        Header.SetInt(4, period);
        Header.SetText(5, description);
        Header.SetAmount(6, total);
        Header.SetInt(7, glhist);
        Header.SetInt(8, transaction);
        Header.SetDate(9, date);
        Header.Execute(T.Handle());
        // The trail records the journal as the clerk's.
        PostingUser.SelectInt(T.Handle());
        int seq = 0;
        for (const auto& line : VoucherLines) {
            const Currency a = Amount(line.amount);
            Line.SetInt(0, jvid);
            Line.SetInt(1, seq);
            Line.SetText(2, QByteArray(line.account));
            Line.SetAmount(3, a);
            Line.SetAmount(4, a);
            Line.Execute(T.Handle());
            Ledger.SetInt(0, glhist);
            Ledger.SetInt(1, seq);
            Ledger.SetText(2, QByteArray(line.account));
            Ledger.SetInt(3, year);
            Ledger.SetInt(4, period);
            Ledger.SetDate(5, date);
            Ledger.SetAmount(6, a);
            Ledger.SetAmount(7, a);
            Ledger.SetText(8, description);
            Ledger.SetInt(9, jvid);
            Ledger.Execute(T.Handle());
            ++seq;
        }
        // The trail's record of the journal names the voucher.
        NameAudit.SetText(0, numberText);
        NameAudit.SetInt(1, glhist);
        NameAudit.Execute(T.Handle());
        Next.SetText(0, QByteArray::number(number + 1));
        Next.Execute(T.Handle());
        T.Commit();
        T.Start();
    }
    Firebird::IAttachment* Att;
    TRawCounts Counts;
    TRawTransaction T;
    TRawStatement Ids, History, Header, Line, Ledger, Next, PostingUser, NameAudit;
};

// The floor: the least a save must do by the rules of the voucher, done the cheapest way the
// object API allows, on the same connection, every value bound: the raw side's rows, plus each
// line's account read once as it is entered (its name, type, currency, suspension, whether it
// is a parent or a special default), the header stored with its placeholder number at the
// first line and each line as it is entered, as the voucher's lines are kept; at the save one
// read of the number's uniqueness, the period check, whether the company's default period moves
// and the accounts' suspension and sub-accounts checked again, the header completed, the ledger
// rows in blocks of up to sixteen as the module's poster writes them (one call each), the
// default period moved on when that read says so, and the next number written as the save's
// last write before its commit (so that a failed save holds no numbering row). Bare, it takes
// no savepoint and reads the sub-accounts in the save's own read (Guarded, it takes both as the
// program does: a savepoint before the save, the sub-accounts read apart by a reader that
// waits): the module's savepoint
// (which leaves nothing of a failed save behind) and its waiting for another clerk's new
// sub-account of a line's account are the program's own safeguards, not rules of the voucher,
// and count in the module's time. What the module costs beyond this is the program's own;
// beside the raw side it shows what the rules' reads cost less what the blocks save.
struct FloorSide {
    static constexpr int Lines = int(std::size(VoucherLines));

    FloorSide(TIBDatabase& db, int module, const TBenchHistoryKind& history)
        : Writes(db, module, history),
          Account(Writes.Att, Writes.T.Handle(),
                  "select g.Suspended, g.AccountType, g.AccountName, g.CurrencyID, c.CurrencyName, c.ExchangeRate, "
                  "c.ExchangeRateType, (select count(*) from DefAccnt d where d.GLAccount = g.GLAccount and "
                  "d.Name = 'WIP_INVENTORY'), (select count(*) from DefAccnt d where d.GLAccount = g.GLAccount and "
                  "d.Name = 'PO_VARIANT'), iif(exists(select 1 from GLAccnt p where p.ParentAccount = g.GLAccount), 1, "
                  "0) from GLAccnt g left outer join Currency c on c.CurrencyID = g.CurrencyID where g.GLAccount = ?",
                  Writes.Counts),
          Save(Writes.Att, Writes.T.Handle(), SaveSql().constData(), Writes.Counts),
          SaveGuarded(Writes.Att, Writes.T.Handle(), SaveSql(false).constData(), Writes.Counts),
          Complete(Writes.Att, Writes.T.Handle(),
                   "update JV set JVNUMBER = ?, TRANSDESCRIPTION = ?, JVAMOUNT = ?, GLHISTID = ?, "
                   "TRANSACTIONID = ? where JVID = ?",
                   Writes.Counts),
          DefaultPeriod(Writes.Att, Writes.T.Handle(),
                        "update Company set DefaultPeriodPP = ?, DefaultPeriodYYYY = ? where ? * 12 + ? > "
                        "coalesce(DefaultPeriodYYYY, 0) * 12 + coalesce(DefaultPeriodPP, 0)",
                        Writes.Counts),
          LedgerBlocks(Writes.Att, 16, 8, LedgerBlockSql, Writes.Counts),
          Reader(Writes.Att, Writes.Counts, TRawTransaction::WaitingReader),
          Savepoint(Writes.Att, Writes.T.Handle(), "SAVEPOINT BENCH_SAVE", Writes.Counts),
          Parents(Writes.Att, Reader.Handle(),
                  QStringLiteral("select count(*) from GLAccnt where ParentAccount in (%1)")
                      .arg(QStringList(Lines, QStringLiteral("?")).join(QStringLiteral(", ")))
                      .toUtf8()
                      .constData(),
                  Writes.Counts)
    {
    }
    // The save's one read: the number taken by another voucher (0), the period check (1),
    // whether the default period moves on (2), the lines' accounts suspended (3) and those that
    // have sub-accounts (4; without parents a plain 0, the sub-accounts being read apart).
    static QByteArray SaveSql(bool parents = true)
    {
        const QString places = QStringList(Lines, QStringLiteral("?")).join(QStringLiteral(", "));
        return QStringLiteral(
                   "select (select count(*) from JV where JVID <> ? and JVNumber = ? and Source in ('PE','GL','FA') and "
                   "Transtype in ('JV','UGL','MFG','MF3','RO','DPR','PRJ')), (SELECT RES FROM CHECK_PERIOD(?, ?, ?)), "
                   "(select count(*) from Company where ? * 12 + ? > coalesce(DefaultPeriodYYYY, 0) * 12 + "
                   "coalesce(DefaultPeriodPP, 0) and ? * 12 + ? <= extract(year from current_date) * 12 + "
                   "extract(month from current_date)), (select count(*) from GLAccnt where Suspended > 0 and "
                   "GLAccount in (%1)), %2 from RDB$DATABASE")
            .arg(places,
                 parents ? QStringLiteral("(select count(*) from GLAccnt where ParentAccount in (%1))").arg(places)
                         : QStringLiteral("0"))
            .toUtf8();
    }
    // The ledger rows of a block, as the module's poster writes a journal's: what its rows share
    // once (the journal's number, source, type and voucher), then eight places of each row
    // (sequence, account, year, period, base and prime amounts, description, date).
    static QByteArray LedgerBlockSql(int rows)
    {
        QString head = QStringLiteral("EXECUTE BLOCK (H INTEGER = ?, SRC VARCHAR(2) = ?, TT VARCHAR(3) = ?, INV INTEGER = ?, "
                                      "NUM VARCHAR(30) = ?");
        // The trail records the journal as the clerk's, and its record names the voucher.
        QString body = QStringLiteral(" K = RDB$SET_CONTEXT('USER_TRANSACTION', 'POSTINGUSERID', 1);");
        for (int i = 0; i < rows; ++i) {
            head += QStringLiteral(", S%1 INTEGER = ?, A%1 VARCHAR(30) = ?, Y%1 SMALLINT = ?, P%1 SMALLINT = ?, "
                                   "B%1 NUMERIC(18,4) = ?, M%1 NUMERIC(18,4) = ?, D%1 VARCHAR(80) = ?, T%1 DATE = ?")
                        .arg(i);
            body += QStringLiteral(" INSERT INTO GLHIST (GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, SOURCE, TRANSTYPE, "
                                   "TRANSDATE, BASEAMOUNT, PRIMEAMOUNT, TRANSDESCRIPTION, INVOICEID) VALUES (:H, :S%1, "
                                   ":A%1, :Y%1, :P%1, :SRC, :TT, :T%1, :B%1, :M%1, :D%1, :INV);")
                        .arg(i);
        }
        body += QStringLiteral(" UPDATE AUDIT SET INVOICENO = :NUM WHERE AUDITID = (SELECT MAX(AUDITID) FROM AUDIT WHERE "
                               "GLHISTID = :H) AND INVOICENO IS NULL;");
        return (head + QStringLiteral(") AS DECLARE K INTEGER; BEGIN") + body + QStringLiteral(" END")).toUtf8();
    }
    void SaveOne(int n, TDateTime date, int year, int period)
    {
        RawSide& w = Writes;
        TRawTransaction& t = w.T;
        // The new voucher: its keys and proposed number.
        w.Ids.SelectInt(t.Handle());
        const int64_t jvid = w.Ids.Column(0), glhist = w.Ids.Column(1), number = w.Ids.Column(2);
        const QByteArray numberText = QByteArray::number(number);
        // The lines as they are entered: each account read, the header stored with its placeholder
        // number at the first line, each line stored.
        int seq = 0;
        Currency total;
        for (const auto& line : VoucherLines) {
            Account.SetText(0, QByteArray(line.account));
            benchmark::DoNotOptimize(Account.SelectInt(t.Handle()));
            if (seq == 0) {
                w.Header.SetInt(0, jvid);
                w.Header.SetText(1, "$#" + QByteArray::number(jvid));
                w.Header.SetDate(2, date);
                w.Header.SetInt(3, year);
                w.Header.SetInt(4, period);
                w.Header.SetNull(5);
                w.Header.SetAmount(6, Currency());
                w.Header.SetNull(7);
                w.Header.SetNull(8);
                w.Header.SetDate(9, date);
                w.Header.Execute(t.Handle());
            }
            const Currency a = Amount(line.amount);
            if (a > Currency())
                total += a;
            w.Line.SetInt(0, jvid);
            w.Line.SetInt(1, seq++);
            w.Line.SetText(2, QByteArray(line.account));
            w.Line.SetAmount(3, a);
            w.Line.SetAmount(4, a);
            w.Line.Execute(t.Handle());
        }
        // The program's safeguards, when guarded: the save's savepoint, and the lines' accounts'
        // sub-accounts read by a reader that waits for another clerk's uncommitted ones.
        if (Guarded) {
            Savepoint.Execute(t.Handle());
            for (int i = 0; i < Lines; ++i)
                Parents.SetText(unsigned(i), QByteArray(VoucherLines[i].account));
            if (Parents.SelectInt(Reader.Handle()) != 0)
                throw std::runtime_error("an account of the voucher is a parent");
        }
        // The save: its one read (without the sub-accounts when they were read apart), then its
        // writes.
        TRawStatement& read = Guarded ? SaveGuarded : Save;
        read.SetInt(0, jvid);
        read.SetText(1, numberText);
        read.SetInt(2, period);
        read.SetInt(3, year);
        read.SetInt(4, 1);
        read.SetInt(5, year);
        read.SetInt(6, period);
        read.SetInt(7, year);
        read.SetInt(8, period);
        for (int i = 0; i < Lines; ++i) {
            read.SetText(unsigned(9 + i), QByteArray(VoucherLines[i].account));
            if (!Guarded)
                read.SetText(unsigned(9 + Lines + i), QByteArray(VoucherLines[i].account));
        }
        if (read.SelectInt(t.Handle()) != 0)
            throw std::runtime_error("the number is taken");
        benchmark::DoNotOptimize(read.Column(1));
        const bool periodMoves = read.Column(2) != 0;
        if (read.Column(3) != 0)
            throw std::runtime_error("an account of the voucher is suspended");
        if (read.Column(4) != 0)
            throw std::runtime_error("an account of the voucher is a parent");
        w.History.SetText(0, QByteArray());
        const int64_t transaction = w.History.SelectInt(t.Handle());
        const QByteArray description = QStringLiteral("Voucher %1").arg(n).toUtf8();
        Complete.SetText(0, numberText);
        Complete.SetText(1, description);
        Complete.SetAmount(2, total);
        Complete.SetInt(3, glhist);
        Complete.SetInt(4, transaction);
        Complete.SetInt(5, jvid);
        Complete.Execute(t.Handle());
        LedgerBlocks.Write(
            t.Handle(), Lines,
            [&](TRawStatement& s) {
                s.SetInt(0, glhist);
                s.SetText(1, QByteArrayLiteral("GL"));
                s.SetText(2, QByteArrayLiteral("JV"));
                s.SetInt(3, jvid);
                s.SetText(4, numberText);
                return 5u;
            },
            [&](TRawStatement& s, unsigned p, int r) {
                const Currency a = Amount(VoucherLines[r].amount);
                s.SetInt(p, r);
                s.SetText(p + 1, QByteArray(VoucherLines[r].account));
                s.SetInt(p + 2, year);
                s.SetInt(p + 3, period);
                s.SetAmount(p + 4, a);
                s.SetAmount(p + 5, a);
                s.SetText(p + 6, description);
                s.SetDate(p + 7, date);
            });
        if (periodMoves) {
            DefaultPeriod.SetInt(0, period);
            DefaultPeriod.SetInt(1, year);
            DefaultPeriod.SetInt(2, year);
            DefaultPeriod.SetInt(3, period);
            DefaultPeriod.Execute(t.Handle());
        }
        // The next number, the save's last write before its commit.
        w.Next.SetText(0, QByteArray::number(number + 1));
        w.Next.Execute(t.Handle());
        t.Commit();
        t.Start();
    }
    RawSide Writes;
    TRawStatement Account, Save, SaveGuarded, Complete, DefaultPeriod;
    TRawRowBlocks LedgerBlocks;
    TRawTransaction Reader;
    TRawStatement Savepoint, Parents;
    bool Guarded = false;
};

// What two sides cannot write alike: the keys from the generators, the numbers and the
// numbering row each side has (the trail's record names its voucher's), the moments of entry.
const QStringList VoucherMasked = {QStringLiteral("JVID"), QStringLiteral("JVNUMBER"), QStringLiteral("GLHISTID"),
                                   QStringLiteral("AUDITID"), QStringLiteral("TRANSACTIONID"),
                                   QStringLiteral("TRANSHISTORYID"), QStringLiteral("MODIDATE"),
                                   QStringLiteral("COUPLEID"), QStringLiteral("GLHIST.INVOICEID"),
                                   QStringLiteral("AUDIT.INVOICENO"), QStringLiteral("TRANSHISTORY.HISTORYDATE"),
                                   QStringLiteral("TRANSHISTORY.CREATEDTIME"),
                                   QStringLiteral("NEXTINVOICENUMBER.MODULEID"),
                                   QStringLiteral("NEXTINVOICENUMBER.NEXTNUMBER")};

void RunConfiguration(benchmark::State& state, const QString& databaseName, const char* where, int ledgerRows)
{
    std::unique_ptr<TIBDatabase> db = testsupport::OpenCompany(databaseName);
    if (!KeepStatements)
        db->SetKeptStatementLimit(0);
    SeedCompany(*db);
    if (ledgerRows > 0)
        FillLedger(*db, ledgerRows);
    ProgramSide program(*db);
    // What one voucher of the program writes (the second one: the first also makes the
    // numbering's row), and the raw side written to match it.
    program.SaveOne(0);
    auto before = CompanyTableRows(*db);
    program.SaveOne(0);
    auto after = CompanyTableRows(*db);
    const QString programRows = CompanyRowDelta(before, after);
    std::printf("%s, ledger of %d rows: one voucher of the program writes %s\n", where, ledgerRows, qPrintable(programRows));
    std::fflush(stdout);
    TDateTime date;
    int year = 0, period = 0;
    {
        Session s(*db);
        ExecSQLValues(s.Q, QStringLiteral("select first 1 TRANSDATE, GLYEAR, GLPERIOD from JV order by JVID desc"));
        date = s.Q.Fields(0).AsDateTime();
        year = s.Q.Fields(1).AsInteger();
        period = s.Q.Fields(2).AsInteger();
        s.Q.Close();
        s.T.Commit();
    }
    const TBenchHistoryKind history = BenchLastHistoryKind(*db);
    // The raw side and the floor number their vouchers from rows of their own (see
    // BenchOwnNumbering): the same statements on another row.
    std::unique_ptr<RawSide> raw =
        std::make_unique<RawSide>(*db, BenchOwnNumbering(*db, 9001, QStringLiteral("500000")), history);
    before = CompanyTableRows(*db);
    raw->SaveOne(0, date, year, period);
    after = CompanyTableRows(*db);
    const QString rawRows = CompanyRowDelta(before, after);
    std::printf("  the raw side writes %s\n", qPrintable(rawRows));
    if (programRows != rawRows) {
        state.SkipWithError("the two sides do not write the same rows");
        return;
    }
    std::unique_ptr<FloorSide> floor =
        std::make_unique<FloorSide>(*db, BenchOwnNumbering(*db, 9002, QStringLiteral("800000")), history);
    before = CompanyTableRows(*db);
    floor->SaveOne(0, date, year, period);
    after = CompanyTableRows(*db);
    if (CompanyRowDelta(before, after) != rawRows) {
        state.SkipWithError("the floor does not write the rows of the raw side");
        return;
    }
    // In the empty ledger, one more voucher of each side whose rows are compared value by value
    // (the full ledger's sides run the same statements; reading a million journal rows back as
    // text would take longer than the bench).
    if (ledgerRows == 0) {
        const QString differ = CompanySidesDiffer(*db, VoucherMasked,
                                                  {{"program", [&] { program.SaveOne(0); }},
                                                   {"raw side", [&] { raw->SaveOne(0, date, year, period); }},
                                                   {"floor", [&] { floor->SaveOne(0, date, year, period); }}});
        if (!BenchSidesWriteAlike(state, differ))
            return;
        std::printf("  the raw side and the floor write the same rows with the same values\n");
        std::fflush(stdout);
    }
    int n = 1;
    TIBDatabase::TCallCounts programCalls;
    TRawCounts rawCalls;
    int programDocs = 0, rawDocs = 0, floorDocs = 0;
    TRawCounts floorCalls;
    // Each side saves one voucher in turn, document by document (see BenchInterleavedRound);
    // the calls of each are counted around its own documents.
    TBenchSide rawSide{"raw object API", nullptr, nullptr, [&] {
        const TRawCounts c0 = raw->Counts;
        raw->SaveOne(n++, date, year, period);
        AddCallsSince(rawCalls, raw->Counts, c0);
        ++rawDocs;
    }};
    TBenchSide floorSide{"floor (what the rules ask, bare)", nullptr, nullptr, [&] {
        const TRawCounts c0 = floor->Writes.Counts;
        floor->SaveOne(n++, date, year, period);
        AddCallsSince(floorCalls, floor->Writes.Counts, c0);
        ++floorDocs;
    }};
    TBenchSide programSide{"voucher module", nullptr, nullptr, [&] {
        const TIBDatabase::TCallCounts c0 = db->CallCounts();
        program.SaveOne(n++);
        AddCallsSince(programCalls, db->CallCounts(), c0);
        ++programDocs;
    }};
    const std::string what = QStringLiteral("journal vouchers of six lines, commit each (%1 of each side per sample, the "
                                            "sides in turn voucher by voucher), %2, ledger of %3 rows")
                                 .arg(BenchDocs)
                                 .arg(QString::fromLatin1(where))
                                 .arg(ledgerRows)
                                 .toStdString();
    // The floor with the two safeguards the program adds to the rules at the cost of a call each:
    // the save's savepoint, and the sub-accounts read by a waiting reader instead of in the
    // save's read.
    TBenchSide guardedFloorSide{"floor with the savepoint and the waiting read", nullptr, nullptr, [&] {
        floor->Guarded = true;
        floor->SaveOne(n++, date, year, period);
        floor->Guarded = false;
    }};
    RunAlternatingWithFloor(state, what.c_str(), rawSide, floorSide, programSide, BenchRounds, &guardedFloorSide,
                            "the savepoint and the waiting read", BenchDocs);
    const double pd = programDocs, rd = rawDocs, fd = floorDocs;
    std::printf("  client calls per voucher: program %.1f (prepares %.1f, executions %.1f, fetches %.1f), raw %.1f "
                "(prepares %.1f, executions %.1f, fetches %.1f), ratio %.2f; the floor %.1f (ratio %.2f)\n",
                programCalls.Total() / pd, programCalls.Prepares / pd, programCalls.Executes / pd,
                programCalls.Fetches / pd, rawCalls.Total() / rd, rawCalls.Prepares / rd, rawCalls.Executes / rd,
                rawCalls.Fetches / rd, (programCalls.Total() / pd) / (rawCalls.Total() / rd), floorCalls.Total() / fd,
                (floorCalls.Total() / fd) / (rawCalls.Total() / rd));
    std::fflush(stdout);
    state.counters["calls_ratio"] = (programCalls.Total() / pd) / (rawCalls.Total() / rd);
    if (PrintCalls)
        // Where the calls of each side go, statement by statement, over 24 more vouchers of each,
        // the sides in turn as in the rounds.
        PrintTalliedRound({{"voucher module", [&](TCallTally& t, bool pages) { t.Start(*db, pages); },
                            [&] { program.SaveOne(n++); }},
                           {"floor", [&](TCallTally& t, bool pages) { t.Start(*db, floor->Writes.Counts, pages); },
                            [&] { floor->SaveOne(n++, date, year, period); }},
                           {"raw side", [&](TCallTally& t, bool pages) { t.Start(*db, raw->Counts, pages); },
                            [&] { raw->SaveOne(n++, date, year, period); }}},
                          24, PrintCallPages);
    // The page work of each side over 24 more documents, the sides in turn as in the rounds: what
    // the engine does for them, whatever the load of the machine.
    constexpr int PageDocs = 24;
    const std::vector<TPageCounts> pages =
        PagesPerDocumentInTurn(*db,
                               {[&] { raw->SaveOne(n++, date, year, period); },
                                [&] { floor->SaveOne(n++, date, year, period); }, [&] { program.SaveOne(n++); }},
                               PageDocs);
    const TPageCounts &rawPages = pages[0], &floorPages = pages[1], &programPages = pages[2];
    PrintPageCounts("raw side", rawPages);
    PrintPageCounts("floor", floorPages);
    PrintPageCounts("voucher module", programPages);
    state.counters["page_writes_ratio"] = rawPages.Writes > 0 ? double(programPages.Writes) / double(rawPages.Writes) : 0;
    Session check(*db);
    if (SelectInteger(check.Q, QStringLiteral("select count(*) from (select GLHISTID from GLHIST group by GLHISTID "
                                              "having sum(BASEAMOUNT) <> 0)")) != 0)
        state.SkipWithError("unbalanced journal");
    check.T.Commit();
    floor.reset();
    raw.reset();
}

void RunGuarded(benchmark::State& state, const QString& databaseName, const char* where, int ledgerRows)
{
    try {
        RunConfiguration(state, databaseName, where, ledgerRows);
    } catch (const Firebird::FbException& e) {
        state.SkipWithError(("raw side: " + RawErrorText(e)).c_str());
    } catch (const Exception& e) {
        state.SkipWithError(e.Message().toStdString().c_str());
    }
}

void BM_VoucherEmbedded(benchmark::State& state)
{
    testsupport::TempCompany company;
    RunGuarded(state, company.Path(), "embedded", int(state.range(0)) ? LedgerRows : 0);
}

void BM_VoucherServer(benchmark::State& state)
{
    if (!UseServer || BenchCheckMode()) {
        BenchNotRun(state, UseServer ? "the check runs embedded only" : "--no-server");
        return;
    }
    testsupport::TestFirebirdServer server;
    server.Start();
    const QString file = server.DataFolder() + QStringLiteral("/voucher.fdb");
    if (!QFile::copy(testsupport::TemplateCompanyPath(), file)) {
        state.SkipWithError("cannot copy the company");
        return;
    }
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    RunGuarded(state, server.DatabaseName(QStringLiteral("voucher.fdb")), "through a server on loopback",
                     int(state.range(0)) ? LedgerRows : 0);
}

} // namespace

BENCHMARK(BM_VoucherEmbedded)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VoucherServer)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return BenchMain(argc, argv, {{"--docs=", &BenchDocs, 1}, {"--rounds=", &BenchRounds, 1}, {"--ledger=", &LedgerRows, 0}},
                     {{"--no-server", &UseServer, false}, {"--no-keep", &KeepStatements, false}, {"--calls", &PrintCalls, true},
                      {"--call-pages", &PrintCallPages, true}});
}
