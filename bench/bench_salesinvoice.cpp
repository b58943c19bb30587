// Sales invoices of 5 lines saved and posted through the invoice data module (numbering, lines,
// stock check, journal, item history, commit), one commit each, beside the same rows written by
// raw statements on the client library's object API (bench/RawStatement.h) in one transaction
// per document: the ids, the header, its 5 lines, the 5 item-balance rows (their trigger writes
// the item history), the journal's balance rows (their trigger writes the journal), and the rest
// the module writes (transaction history, audit, next number). Before the clock starts, one
// document of each side is saved and the rows each added to every table are compared: the bench
// stops when the two sides do not write the same rows. The module is made once and used for
// every invoice, as a clerk's open window is.
// Before each round of each side the program's balance rebuild folds what the earlier rounds
// left waiting, untimed, as the program runs it on its own thread after postings.
// Each configuration runs in an empty ledger and in one of --ledger=N rows (default 1,000,000),
// embedded and through a private Firebird server on loopback (the fixture of the tests).
// Printed: the medians of both sides, the ratio measured / raw, and the client calls per
// document of each side (prepares, executions, fetches), and the pages each side fetches, marks
// and writes per document (the engine's own counts), and how much of the floor its stock and
// cost reads take, in pages and time (they read the quantities and cost points the rebuild
// kept and the movements since, and each item's whole history only where no point is kept).
// Then the invoice list of 100,000 invoices opened through the list module beside the same
// select through the program's own statement layer (TIBSQL, not the client library bare).
// --docs=N documents per round (default 50), --rounds=N (default 6), --invoices=N for the list,
// --no-server skips the server; --no-keep has the module's transaction keep no statements across
// its commits (each save prepares its statements again, as before they were kept); --calls prints
// where the module's client calls go, statement by statement (with --call-pages, the pages each
// statement fetches and marks beside them).

#include "BenchMain.h"
#include "CompanyRows.h"
#include "CallTally.h"
#include "PageTally.h"
#include "RawStatement.h"

#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "ledger/LedgerFixture.h"
#include "sales/ARInvoiceDM.h"
#include "support/CompanyFixture.h"
#include "support/FirebirdServer.h"
#include "support/SignInRebuild.h"

#include <QtCore/QFile>
#include <QtCore/QVariant>
#include <memory>

namespace {

int BenchDocs = 50;
int BenchRounds = 6;
int LedgerRows = 1000000;
int ListInvoices = 100000;
bool UseServer = true;
bool KeepStatements = true;
bool PrintCalls = false;
bool PrintCallPages = false;
constexpr int Lines = 5;
const TDateTime InvDate = EncodeDate(2026, 3, 5);

QString ItemOf(int i) { return QStringLiteral("I%1").arg(i, 3, 10, QLatin1Char('0')); }

void Seed(TIBDatabase& db)
{
    testsupport::CompanySession s(db);
    ledgertest::LedgerTest::SeedCompany(s.Q);
    const char* rows[] = {
        "update COMPANY set RESERVED3 = 'AVERAGE', FISCALYEAR = 2000, STARTMONTH = 1",
        "insert into TAX (TAXID, TAXCODE, RATE, TAXGLACCOUNT, TAXNAME) values (1, 'P', 10, '2201', 'PPN')",
        "update PERSONDATA set TAX1ID = 1 where ID = 10",
        "insert into USERS (USERID, USERNAME, USERLEVEL, SALESC, SALESE, DOC, DOE) values (1, 'CLERK', 2, 1, 1, 1, 1)",
    };
    for (const char* sql : rows)
        ExecSQLValues(s.Q, QString::fromLatin1(sql));
    for (int i = 0; i < Lines; ++i) {
        ExecSQLValues(s.Q, QStringLiteral("insert into Item (ItemNo, ItemType, Unit1, UnitPrice, TaxCodes) values "
                                          "(?, 0, 'PCS', 5000, 'P')"),
                      {ItemOf(i)});
        ExecSQLValues(s.Q, QStringLiteral("insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, "
                                          "GLPeriod, TransType, TransDate, Description, Cost, CostAvr, OldWareHouse, "
                                          "NewWarehouse, InvoiceID) values (gen_id(ITEMHIST_GEN, 1), ?, 1000000, 0, 0, "
                                          "2026, 1, 'P', '2026-01-02', 'Opening', 1000, 1000, 1, 1, 1)"),
                      {ItemOf(i)});
    }
    s.T.Commit();
}

// Fills the ledger with rows of earlier years on the chart's accounts, balanced in pairs; the
// queue the rows leave for the balance rebuild is emptied again.
void FillLedger(TIBDatabase& db, int rows)
{
    constexpr int PerBlock = 100000;
    for (int first = 0; first < rows; first += PerBlock) {
        testsupport::CompanySession s(db);
        TRowEventsSuspension quiet(s.T);
        RunStatementWithoutParams(s.Q, QStringLiteral(
                     "execute block as declare i integer = %1; declare a numeric(18,4); begin while (i < %2) do begin "
                     "a = iif(mod(i, 2) = 0, 1, -1) * (mod(i / 2, 997) * 100 + 25); "
                     "insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, SOURCE, TRANSTYPE, TRANSDATE, "
                     "BASEAMOUNT, PRIMEAMOUNT, TRANSDESCRIPTION, INVOICEID) values (1000000000 + :i / 2, mod(:i, 2), "
                     "decode(mod(:i / 2, 5), 0, '1201', 1, '2201', 2, '4101', 3, '5101', '1301'), "
                     "2020 + mod(:i, 5), mod(:i / 7, 12) + 1, 'GL', 'JV', dateadd(mod(:i, 1800) day to date "
                     "'2020-01-01'), :a, :a, 'Earlier', -1); i = i + 1; end end")
                     .arg(first)
                     .arg(std::min(rows, first + PerBlock)));
        ExecSQLValues(s.Q, QStringLiteral("delete from GLHIST_UPDATE"));
        s.T.Commit();
    }
    testsupport::CompanySession s(db);
    benchmark::DoNotOptimize(SelectInteger(s.Q, QStringLiteral("select count(*) from GLHIST_UPDATE")));
    s.T.Commit();
}

// The module of a clerk's open window: made once, one new invoice after another.
struct ModuleSide {
    explicit ModuleSide(TIBDatabase& db) : Module(nullptr, false, 1, nullptr, &db)
    {
        Module.ConnectDatabase();
        if (!KeepStatements)
            Module.WorkTransaction()->SetKeepsStatements(false);
        Module.OpenInvoice(-1);
    }
    void SaveOne()
    {
        Module.SetCustomerID(ledgertest::Customer);
        Module.SetInvoiceDate(InvDate);
        for (int i = 0; i < Lines; ++i) {
            const int k = Module.AppendLine(ItemOf(i));
            Module.SetLineQuantity(k, Currency(2));
        }
        // Save and new, as a clerk entering one invoice after another does.
        Module.SaveAndCommitThenNew();
    }
    TdmARInvoice Module;
};

// The same rows by the object API, every value bound: the ids in one read, the header, the
// lines with their item-balance rows, the journal's balance rows, the transaction history
// (whose procedure writes the audit rows), the next number; one commit.
struct RawSide {
    RawSide(TIBDatabase& db, int module, int kind, int status)
        : Att(db.Handle()), T(Att, Counts),
          Ids(Att, T.Handle(),
              QStringLiteral("select gen_id(ARINV_GEN, 1), gen_id(GLHIST_GEN, 1), gen_id(ITEMHIST_GEN, %1), "
                             "cast(NEXTNUMBER as integer) from NEXTINVOICENUMBER where MODULEID = %2")
                  .arg(Lines)
                  .arg(module)
                  .toUtf8()
                  .constData(),
              Counts),
          History(Att, T.Handle(),
                  QStringLiteral("select TRANSACTIONID from ADDTRANSACTIONSHITORY(%1, 0, ?, %2, null, 1)")
                      .arg(kind)
                      .arg(status)
                      .toUtf8()
                      .constData(),
                  Counts),
          Header(Att, T.Handle(),
                 "insert into ARINV (ARINVOICEID, INVOICENO, DELIVERYORDER, INVOICEDATE, CUSTOMERID, WAREHOUSEID, ARACCOUNT, "
                 "RATE, FISCALRATE, RATETYPE, CUSTOMERISTAXABLE, INCLUSIVETAX, TAX1ID, TAX1CODE, TAX1RATE, CASHDISCOUNT, "
                 "FREIGHT, GLHISTID, PAYMENT, TAX1AMOUNT, TAX2AMOUNT, INVOICEAMOUNT, OWING, OWINGDC, PAIDAMOUNT, "
                 "RETURNAMOUNT, PRINTED, TRANSACTIONID) values (?, ?, 0, ?, 10, 1, '1201', 1, 1, 0, 1, 0, 1, 'P', 10, 0, "
                 "0, ?, 0, ?, 0, ?, ?, ?, 0, 0, 0, ?)",
                 Counts),
          Line(Att, T.Handle(),
               "insert into ARINVDET (ARINVOICEID, SEQ, ITEMNO, QUANTITY, ITEMUNIT, UNITRATIO, BRUTOUNITPRICE, UNITPRICE, "
               "TAXCODES, TAXABLEAMOUNT1, TAXABLEAMOUNT2, ITEMHISTID, WAREHOUSEID) values (?, ?, ?, 2, 'PCS', 1, 5000, "
               "5000, 'P', 10000, 0, ?, 1)",
               Counts),
          Item(Att, T.Handle(),
               "insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, TransType, "
               "TransDate, Description, SellingPrice, Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID, OrderID, "
               "OldOrderID, QtyControl) values (?, ?, -2, 0, 0, ?, ?, 'S', ?, ?, 5000, 1000, 1000, -1, 1, ?, 0, 0, 0)",
               Counts),
          Ledger(Att, T.Handle(),
                 "Insert Into GLBalanceTemp (GLHistID, Seq, GLAccount, GLYear, GLPeriod, NewBaseAmount, OldBaseAmount, "
                 "NewPrimeAmount, OldPrimeAmount, Source, TransType, TransDescription, TransDate, PersonID, InvoiceID, "
                 "UserID) values (?, ?, ?, ?, ?, ?, 0, ?, 0, 'AR', 'INV', ?, ?, 10, ?, 1)",
                 Counts),
          Next(Att, T.Handle(),
               QStringLiteral("update NEXTINVOICENUMBER set NEXTNUMBER = ? where MODULEID = %1").arg(module).toUtf8().constData(),
               Counts)
    {
    }
    // Writes one invoice; with commit, the next number too and the commit (the raw side),
    // without, those are left to the caller (the floor). Returns the invoice's key.
    int64_t SaveOne(bool commit = true)
    {
        Ids.SelectInt(T.Handle());
        const int64_t id = Ids.Column(0), gl = Ids.Column(1), lastHist = Ids.Column(2), number = Ids.Column(3);
        const QByteArray numberText = QByteArray::number(number);
        History.SetText(0, numberText);
        const int64_t transaction = History.SelectInt(T.Handle());
        const Currency subtotal(10000 * Lines), tax(1000 * Lines), total = subtotal + tax;
        const QByteArray description = QByteArrayLiteral("Bench");
        Header.SetInt(0, id);
        Header.SetText(1, numberText);
        Header.SetDate(2, InvDate);
        Header.SetInt(3, gl);
        Header.SetAmount(4, tax);
        Header.SetAmount(5, total);
        Header.SetAmount(6, total);
        Header.SetAmount(7, total);
        Header.SetInt(8, transaction);
        Header.Execute(T.Handle());
        for (int i = 0; i < Lines; ++i) {
            const int64_t hist = lastHist - Lines + 1 + i;
            const QByteArray item = ItemOf(i).toUtf8();
            Line.SetInt(0, id);
            Line.SetInt(1, i + 1);
            Line.SetText(2, item);
            Line.SetInt(3, hist);
            Line.Execute(T.Handle());
            Item.SetInt(0, hist);
            Item.SetText(1, item);
            Item.SetInt(2, 2026);
            Item.SetInt(3, 3);
            Item.SetDate(4, InvDate);
            Item.SetText(5, description);
            Item.SetInt(6, id);
            Item.Execute(T.Handle());
        }
        const struct {
            const char* account;
            Currency amount;
        } rows[] = {{"1201", total}, {"2201", -tax}, {"4101", -subtotal}, {"5101", Currency(2000 * Lines)},
                    {"1301", Currency(-2000 * Lines)}};
        int seq = 0;
        for (const auto& r : rows) {
            Ledger.SetInt(0, gl);
            Ledger.SetInt(1, seq++);
            Ledger.SetText(2, QByteArray(r.account));
            Ledger.SetInt(3, 2026);
            Ledger.SetInt(4, 3);
            Ledger.SetAmount(5, r.amount);
            Ledger.SetAmount(6, r.amount);
            Ledger.SetText(7, description);
            Ledger.SetDate(8, InvDate);
            Ledger.SetInt(9, id);
            Ledger.Execute(T.Handle());
        }
        LastNumber = number;
        if (!commit)
            return id;
        Next.SetText(0, QByteArray::number(number + 1));
        Next.Execute(T.Handle());
        T.Commit();
        T.Start();
        return id;
    }
    Firebird::IAttachment* Att;
    TRawCounts Counts;
    TRawTransaction T;
    TRawStatement Ids, History, Header, Line, Item, Ledger, Next;
    int64_t LastNumber = 0;
};

// The floor: the least a save must do by the rules of the invoice, on the object API and on
// the same connection, every value bound: the raw side's writes, plus the customer read when it
// is chosen, each line's item read once as it is entered, and at the save the period check,
// the items locked against other users, the stock on hand and the lines' costs (one read of
// one row each), the suspension check of the journal's accounts, the invoice's owing worked
// out from its row and written, the company's default period moved on when the period check's
// read finds it behind, the save's savepoint, and the next number written as the save's last
// write before its commit (so that a failed save holds no numbering row and the row is held only
// for the commit). What the module costs beyond this is the program's own; what this costs
// beyond the raw side is what the rules ask.
struct FloorSide {
    FloorSide(TIBDatabase& db, int module, int kind, int status)
        : Writes(db, module, kind, status),
          Customer(Writes.Att, Writes.T.Handle(),
                   "select p.CURRENCYID, p.TAX1ID, p.TAX2ID, p.TERMSID, p.NAME, p.ADDRESSLINE1, coalesce(p.CREDITLIMIT, 0), "
                   "t.TAXCODE, t.RATE, t.TAXGLACCOUNT from PERSONDATA p left join TAX t on t.TAXID = p.TAX1ID where "
                   "p.ID = 10 and p.PERSONTYPE = 0",
                   Writes.Counts),
          Item(Writes.Att, Writes.T.Handle(),
               "select coalesce(i.ITEMTYPE, 0), coalesce(i.INVENTORYGLACCNT, (select d.GLACCOUNT from DEFACCNT d where "
               "d.NAME = 'ITEM_INVENTORY')), coalesce(i.SALESGLACCNT, (select d.GLACCOUNT from DEFACCNT d where d.NAME = "
               "'ITEM_SALES')), coalesce(i.COGSGLACCNT, (select d.GLACCOUNT from DEFACCNT d where d.NAME = 'ITEM_COGS')), "
               "i.UNIT1, i.UNITPRICE, i.TAXCODES, i.ITEMDESCRIPTION from ITEM i where i.ITEMNO = ?",
               Writes.Counts),
          // The period check and whether the default period moves, in one read.
          Period(Writes.Att, Writes.T.Handle(),
                 "SELECT RES, (select count(*) from Company where 2026 * 12 + 3 > coalesce(DefaultPeriodYYYY, 0) * 12 "
                 "+ coalesce(DefaultPeriodPP, 0) and 2026 * 12 + 3 <= extract(year from current_date) * 12 + "
                 "extract(month from current_date)) FROM CHECK_PERIOD(3, 2026, 5)",
                 Writes.Counts),
          Lock(Writes.Att, Writes.T.Handle(), "update Item set ItemNo = ItemNo where ItemNo in (?, ?, ?, ?, ?)", Writes.Counts),
          Stock(Writes.Att, Writes.T.Handle(), StockSql().constData(), Writes.Counts),
          Cost(Writes.Att, Writes.T.Handle(), CostSql().constData(), Writes.Counts),
          Suspended(Writes.Att, Writes.T.Handle(),
                    "select count(*) from GLAccnt where Suspended > 0 and GLAccount in ('1201', '2201', '4101', '5101', "
                    "'1301')",
                    Writes.Counts),
          Owing(Writes.Att, Writes.T.Handle(),
                "select a.INVOICEAMOUNT - coalesce((select sum(D.PaymentAmount) from ARINVPMT D where D.ARInvoiceID = "
                "a.ARInvoiceID), 0) from ARINV a where a.ARINVOICEID = ?",
                Writes.Counts),
          OwingWrite(Writes.Att, Writes.T.Handle(), "update ARINV set OWING = ?, OWINGDC = ? where ARINVOICEID = ?",
                     Writes.Counts),
          DefaultPeriod(Writes.Att, Writes.T.Handle(),
                        "update Company set DefaultPeriodPP = 3, DefaultPeriodYYYY = 2026 where 2026 * 12 + 3 > "
                        "coalesce(DefaultPeriodYYYY, 0) * 12 + coalesce(DefaultPeriodPP, 0)",
                        Writes.Counts)
    {
    }
    static QByteArray StockSql()
    {
        QStringList sums;
        for (int i = 0; i < Lines; ++i)
            sums << QStringLiteral("(select QUANTITY from GET_ITEMBALANCEWH('2099-01-01', ?, 1))");
        return QStringLiteral("select %1 from RDB$DATABASE").arg(sums.join(QStringLiteral(", "))).toUtf8();
    }
    static QByteArray CostSql()
    {
        QStringList costs;
        for (int i = 0; i < Lines; ++i)
            costs << QStringLiteral("(select COST from GET_ITEMCOST(?, ?, 2, null))");
        return QStringLiteral("select %1 from RDB$DATABASE").arg(costs.join(QStringLiteral(", "))).toUtf8();
    }
    // The two reads of the rules that depend on each item's history: the stock on hand and the
    // lines' costs (the average cost is a running figure of every earlier movement). Both read
    // what the last fold kept and the movements since.
    void ReadHistory()
    {
        Firebird::ITransaction* t = Writes.T.Handle();
        for (int i = 0; i < Lines; ++i) {
            Stock.SetText(unsigned(i), ItemOf(i).toUtf8());
            Cost.SetText(unsigned(2 * i), ItemOf(i).toUtf8());
            Cost.SetDate(unsigned(2 * i + 1), InvDate);
        }
        benchmark::DoNotOptimize(Stock.SelectInt(t));
        benchmark::DoNotOptimize(Cost.SelectInt(t));
    }
    void Run(const char* sql)
    {
        Writes.Counts.Note('E', sql);
        Writes.Att->execute(&RawStatus(), Writes.T.Handle(), 0, sql, 3, nullptr, nullptr, nullptr, nullptr);
        ++Writes.Counts.Executes;
    }
    void SaveOne()
    {
        Firebird::ITransaction* t = Writes.T.Handle();
        benchmark::DoNotOptimize(Customer.SelectInt(t));
        for (int i = 0; i < Lines; ++i) {
            Item.SetText(0, ItemOf(i).toUtf8());
            benchmark::DoNotOptimize(Item.SelectInt(t));
        }
        Run("SAVEPOINT FLOOR_SAVE");
        benchmark::DoNotOptimize(Period.SelectInt(t));
        const bool periodMoves = Period.Column(1) != 0;
        for (int i = 0; i < Lines; ++i) {
            Lock.SetText(unsigned(i), ItemOf(i).toUtf8());
            Stock.SetText(unsigned(i), ItemOf(i).toUtf8());
            Cost.SetText(unsigned(2 * i), ItemOf(i).toUtf8());
            Cost.SetDate(unsigned(2 * i + 1), InvDate);
        }
        Lock.Execute(t);
        if (Stock.SelectInt(t) < 2)
            throw std::runtime_error("not enough on hand");
        benchmark::DoNotOptimize(Cost.SelectInt(t));
        if (Suspended.SelectInt(t) != 0)
            throw std::runtime_error("an account is suspended");
        const int64_t id = Writes.SaveOne(false);
        Owing.SetInt(0, id);
        const int64_t owing = Owing.SelectInt(t);
        OwingWrite.SetInt(0, owing, -4);
        OwingWrite.SetInt(1, owing, -4);
        OwingWrite.SetInt(2, id);
        OwingWrite.Execute(t);
        if (periodMoves)
            DefaultPeriod.Execute(t);
        Run("RELEASE SAVEPOINT FLOOR_SAVE ONLY");
        // The next number, the save's last write before its commit.
        Writes.Next.SetText(0, QByteArray::number(Writes.LastNumber + 1));
        Writes.Next.Execute(t);
        Writes.T.Commit();
        Writes.T.Start();
    }
    RawSide Writes;
    TRawStatement Customer, Item, Period, Lock, Stock, Cost, Suspended, Owing, OwingWrite, DefaultPeriod;
};

void RunConfiguration(benchmark::State& state, const QString& databaseName, const char* where, int ledgerRows)
{
    std::unique_ptr<TIBDatabase> db = testsupport::OpenCompany(databaseName);
    Seed(*db);
    if (ledgerRows > 0)
        FillLedger(*db, ledgerRows);
    ModuleSide module(*db);
    // What one invoice of the module writes (the second one: the first also makes the
    // numbering's row), and the raw side written to match it.
    module.SaveOne();
    auto before = CompanyTableRows(*db);
    module.SaveOne();
    auto after = CompanyTableRows(*db);
    const QString moduleRows = CompanyRowDelta(before, after);
    std::printf("%s, ledger of %d rows: one invoice of the module writes %s\n", where, ledgerRows, qPrintable(moduleRows));
    std::fflush(stdout);
    int module_ = 0, kind = 0, status = 0;
    {
        testsupport::CompanySession s(*db);
        module_ = SelectInteger(s.Q, QStringLiteral("select first 1 MODULEID from NEXTINVOICENUMBER"));
        ExecSQLValues(s.Q, QStringLiteral("select first 1 KINDCODE, STATUS from TRANSHISTORY order by TRANSHISTORYID desc"));
        kind = s.Q.Fields(0).AsInteger();
        status = s.Q.Fields(1).AsInteger();
        s.Q.Close();
        s.T.Commit();
    }
    std::unique_ptr<RawSide> raw = std::make_unique<RawSide>(*db, module_, kind, status);
    before = CompanyTableRows(*db);
    raw->SaveOne();
    after = CompanyTableRows(*db);
    const QString rawRows = CompanyRowDelta(before, after);
    std::printf("  the raw side writes %s\n", qPrintable(rawRows));
    std::fflush(stdout);
    if (moduleRows != rawRows) {
        state.SkipWithError("the two sides do not write the same rows");
        return;
    }
    if (PrintCalls) {
        // Where the calls of the module go, statement by statement, over 20 documents.
        TCallTally tally;
        tally.Start(*db, PrintCallPages);
        for (int d = 0; d < 20; ++d)
            module.SaveOne();
        tally.Stop();
        tally.Print("invoice module", 20);
    }
    std::unique_ptr<FloorSide> floor = std::make_unique<FloorSide>(*db, module_, kind, status);
    before = CompanyTableRows(*db);
    floor->SaveOne();
    after = CompanyTableRows(*db);
    if (CompanyRowDelta(before, after) != rawRows) {
        state.SkipWithError("the floor does not write the rows of the raw side");
        return;
    }
    if (PrintCalls) {
        TCallTally floorTally;
        floorTally.Start(*db, floor->Writes.Counts, PrintCallPages);
        for (int d = 0; d < 20; ++d)
            floor->SaveOne();
        floorTally.Stop();
        floorTally.Print("floor", 20);
    }
    // Before each round of every side, untimed, the balance rebuild the program runs on its own
    // thread after postings: it folds what the earlier rounds left waiting into the balance
    // tables, the kept quantities and the cost points, and works the costs out again.
    const auto fold = [&databaseName] {
        const QString error = testsupport::SignInRebuildError(databaseName);
        if (!error.isEmpty())
            throw std::runtime_error("the balance rebuild failed: " + error.toStdString());
    };
    TRawCounts floorCalls;
    int floorDocs = 0;
    TBenchSide floorSide{"floor (what the rules ask, bare)", fold, [&] {
        const TRawCounts c0 = floor->Writes.Counts;
        for (int d = 0; d < BenchDocs; ++d)
            floor->SaveOne();
        floorCalls.Prepares += floor->Writes.Counts.Prepares - c0.Prepares;
        floorCalls.Executes += floor->Writes.Counts.Executes - c0.Executes;
        floorCalls.Fetches += floor->Writes.Counts.Fetches - c0.Fetches;
        floorDocs += BenchDocs;
    }};
    TIBDatabase::TCallCounts moduleCalls;
    TRawCounts rawCalls;
    int moduleDocs = 0, rawDocs = 0;
    TBenchSide rawSide{"raw object API", fold, [&] {
        const TRawCounts c0 = raw->Counts;
        for (int d = 0; d < BenchDocs; ++d)
            raw->SaveOne();
        rawCalls.Prepares += raw->Counts.Prepares - c0.Prepares;
        rawCalls.Executes += raw->Counts.Executes - c0.Executes;
        rawCalls.Fetches += raw->Counts.Fetches - c0.Fetches;
        rawDocs += BenchDocs;
    }};
    TBenchSide moduleSide{"invoice module", fold, [&] {
        const TIBDatabase::TCallCounts c0 = db->CallCounts();
        for (int d = 0; d < BenchDocs; ++d)
            module.SaveOne();
        moduleCalls.Prepares += db->CallCounts().Prepares - c0.Prepares;
        moduleCalls.Executes += db->CallCounts().Executes - c0.Executes;
        moduleCalls.Fetches += db->CallCounts().Fetches - c0.Fetches;
        moduleDocs += BenchDocs;
    }};
    const std::string what = QStringLiteral("sales invoices of five lines saved and posted, commit each (%1 per sample), %2, "
                                            "ledger of %3 rows")
                                 .arg(BenchDocs)
                                 .arg(QString::fromLatin1(where))
                                 .arg(ledgerRows)
                                 .toStdString();
    RunAlternatingWithFloor(state, what.c_str(), rawSide, floorSide, moduleSide, BenchRounds);
    const double md = moduleDocs, rd = rawDocs, fd = floorDocs;
    std::printf("  client calls per invoice: module %.1f (prepares %.1f, executions %.1f, fetches %.1f), raw %.1f "
                "(prepares %.1f, executions %.1f, fetches %.1f), ratio %.2f; the floor %.1f (ratio %.2f)\n",
                moduleCalls.Total() / md, moduleCalls.Prepares / md, moduleCalls.Executes / md, moduleCalls.Fetches / md,
                rawCalls.Total() / rd, rawCalls.Prepares / rd, rawCalls.Executes / rd, rawCalls.Fetches / rd,
                (moduleCalls.Total() / md) / (rawCalls.Total() / rd), floorCalls.Total() / fd,
                (floorCalls.Total() / fd) / (rawCalls.Total() / rd));
    std::fflush(stdout);
    state.counters["calls_ratio"] = (moduleCalls.Total() / md) / (rawCalls.Total() / rd);
    // The page work of each side over 20 more invoices, as the engine counts it, each side
    // beginning as its rounds began: after the rebuild folded what waited.
    constexpr int PageDocs = 20;
    fold();
    const TPageCounts rawPages = PagesPerDocument(*db, PageDocs, [&] {
        for (int d = 0; d < PageDocs; ++d)
            raw->SaveOne();
    });
    // The floor's reads of the item history alone, half before and half after the floor's own
    // documents, so that they meet the history as those documents met it on average.
    const auto historyReads = [&] {
        return PagesPerDocument(*db, PageDocs / 2, [&] {
            for (int d = 0; d < PageDocs / 2; ++d)
                floor->ReadHistory();
        });
    };
    fold();
    const TPageCounts historyBefore = historyReads();
    const TPageCounts floorPages = PagesPerDocument(*db, PageDocs, [&] {
        for (int d = 0; d < PageDocs; ++d)
            floor->SaveOne();
    });
    const TPageCounts historyAfter = historyReads();
    const int64_t historyFetches = (historyBefore.Fetches + historyAfter.Fetches) / 2;
    fold();
    const TPageCounts modulePages = PagesPerDocument(*db, PageDocs, [&] {
        for (int d = 0; d < PageDocs; ++d)
            module.SaveOne();
    });
    PrintPageCounts("raw side", rawPages);
    PrintPageCounts("floor", floorPages);
    PrintPageCounts("invoice module", modulePages);
    // Where the floor's pages and time go: the stock and cost reads of the rules, which read the
    // kept quantity and cost point of each item and the movements since the last fold.
    {
        int historyRows = 0;
        {
            testsupport::CompanySession s(*db);
            historyRows = SelectInteger(s.Q, QStringLiteral("select count(*) from ITEMHIST")) / Lines;
            s.T.Commit();
        }
        std::vector<double> historyTimes;
        fold();
        for (int r = 0; r < 3; ++r) {
            const auto start = std::chrono::steady_clock::now();
            for (int d = 0; d < BenchDocs; ++d)
                floor->ReadHistory();
            historyTimes.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        floor->Writes.T.Commit();
        floor->Writes.T.Start();
        const double historyMs = BenchMedian(historyTimes);
        const double rawMs = state.counters["raw object API_ms"];
        std::printf("  of the floor: the stock and cost reads (an item history of %d rows per item, folded before each "
                    "round) fetch %lld pages per invoice and take %.1f ms per sample alone (%.2f of the raw side's time); "
                    "the floor without them fetches %lld pages per invoice\n",
                    historyRows, (long long)historyFetches, historyMs, rawMs > 0 ? historyMs / rawMs : 0.0,
                    (long long)(floorPages.Fetches - historyFetches));
        std::fflush(stdout);
        state.counters["history_reads_ratio"] = rawMs > 0 ? historyMs / rawMs : 0;
    }
    state.counters["page_writes_ratio"] = rawPages.Writes > 0 ? double(modulePages.Writes) / double(rawPages.Writes) : 0;
    testsupport::CompanySession check(*db);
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

void BM_SalesInvoiceEmbedded(benchmark::State& state)
{
    testsupport::TempCompany company;
    RunGuarded(state, company.Path(), "embedded", int(state.range(0)) ? LedgerRows : 0);
}

void BM_SalesInvoiceServer(benchmark::State& state)
{
    if (!UseServer) {
        state.SkipWithError("--no-server");
        return;
    }
    testsupport::TestFirebirdServer server;
    server.Start();
    const QString file = server.DataFolder() + QStringLiteral("/salesinvoice.fdb");
    if (!QFile::copy(testsupport::TemplateCompanyPath(), file)) {
        state.SkipWithError("cannot copy the company");
        return;
    }
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    RunGuarded(state, server.DatabaseName(QStringLiteral("salesinvoice.fdb")), "through a server on loopback",
               int(state.range(0)) ? LedgerRows : 0);
}

BENCHMARK(BM_SalesInvoiceEmbedded)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SalesInvoiceServer)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_SalesInvoiceList(benchmark::State& state)
{
    testsupport::TempCompany company;
    auto db = testsupport::OpenCompany(company.Path());
    Seed(*db);
    {
        testsupport::CompanySession s(*db);
        RunStatementWithoutParams(
            s.Q, QStringLiteral("execute block as declare i integer = 0; begin while (i < %1) do begin "
                                "insert into ARINV (ARINVOICEID, INVOICENO, DELIVERYORDER, INVOICEDATE, CUSTOMERID, "
                                "DESCRIPTION, INVOICEAMOUNT, OWING) values (gen_id(ARINV_GEN, 1), 'L' || :i, 0, "
                                "dateadd(mod(:i, 365) day to date '2025-01-01'), 10, 'Invoice ' || :i, 1000 + :i, :i); "
                                "i = i + 1; end end")
                     .arg(ListInvoices));
        s.T.Commit();
    }
    const QString select = QStringLiteral(
        "select a.ARINVOICEID, a.INVOICENO, a.INVOICEDATE, p.NAME, a.DESCRIPTION, a.INVOICEAMOUNT, a.OWING from ARINV a "
        "left join PERSONDATA p on p.ID = a.CUSTOMERID where a.DELIVERYORDER = ? order by a.INVOICEDATE, a.INVOICENO");
    testsupport::CompanySession raw(*db);
    TdmARInvoices list(nullptr, false, 1, nullptr, db.get());
    list.ConnectDatabase();
    size_t rawRows = 0;
    RunAlternating(state, "invoice list of 100,000 invoices, opened (the reference through the program's own statement layer)",
                   {"raw_select", nullptr,
                    [&] {
                        ExecSQLValues(raw.Q, select, {0});
                        rawRows = 0;
                        for (; !raw.Q.Eof(); raw.Q.Next()) {
                            benchmark::DoNotOptimize(raw.Q.Fields(0).AsInteger());
                            benchmark::DoNotOptimize(raw.Q.Fields(1).AsString());
                            benchmark::DoNotOptimize(raw.Q.Fields(2).AsDateTime());
                            benchmark::DoNotOptimize(raw.Q.Fields(3).AsString());
                            benchmark::DoNotOptimize(raw.Q.Fields(4).AsString());
                            benchmark::DoNotOptimize(raw.Q.Fields(5).AsCurrency());
                            benchmark::DoNotOptimize(raw.Q.Fields(6).AsCurrency());
                            ++rawRows;
                        }
                        raw.Q.Close();
                    }},
                   {"list_module", nullptr, [&] { list.Refresh(); }});
    std::printf("rows: raw %zu, list %zu\n", rawRows, list.Rows().size());
}
BENCHMARK(BM_SalesInvoiceList)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchMain(argc, argv,
                     {{"--docs=", &BenchDocs, 1}, {"--rounds=", &BenchRounds, 1}, {"--ledger=", &LedgerRows, 0},
                      {"--invoices=", &ListInvoices, 1}},
                     {{"--no-server", &UseServer, false}, {"--no-keep", &KeepStatements, false}, {"--calls", &PrintCalls, true},
                      {"--call-pages", &PrintCallPages, true}});
}
