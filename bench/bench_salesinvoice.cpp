// Sales invoices of 5 lines saved and posted through the invoice data module (numbering, lines,
// stock check, journal, item history, commit), one commit each, beside the same rows written by
// raw statements on the client library's object API (bench/RawStatement.h) in one transaction
// per document: the ids, the header, its 5 lines, the 5 item-balance rows (their trigger writes
// the item history), the journal's balance rows (their trigger writes the journal), and the rest
// the module writes (transaction history, audit, next number). Before the clock starts, one
// document of each side is saved and the rows each added to every table are counted, and in the
// empty ledger one more of each is compared value by value, column by column: the bench stops
// when the sides do not write the same rows with the same values (the header with every figure
// the module fills). The module is made once and used for
// every invoice, as a clerk's open window is.
// The sides take turns invoice by invoice, the order turning with every invoice, so that the slow
// moments of the disk's synchronous writes fall on every side alike; a side's sample is its time
// for its invoices of the round. The raw side and the floor take their numbers from numbering rows
// of their own, so that no side takes a number another has shown.
// Before each round the program's balance rebuild folds what the earlier rounds left waiting,
// untimed, as the program runs it on its own thread after postings.
// Each configuration runs in an empty ledger and in one of --ledger=N rows (default 1,000,000),
// embedded and through a private Firebird server on loopback (the fixture of the tests).
// Between the two a floor is measured: the least the rules of a sales invoice ask, done the
// cheapest way the object API allows (the raw side's rows written in blocks as the module writes
// them, and the reads of the rules, those of the save in one call). It has no lock of the items
// and no savepoint: the module's are the program's own safeguards (against two clerks both
// selling the last of a stock, and against a save left half done), counted in the module's time.
// A fourth side is the floor with the items held as the module holds them.
// Printed: the medians of the four sides, the ratio measured / raw, the floor's / raw and
// measured / floor, and the client calls per document of each side (prepares, executions,
// fetches), and the pages each side fetches, marks and writes per document over more invoices
// in turn (the engine's own counts), and how much of the floor its stock and cost reads take, in
// pages and time, counted in the same turns (they read the quantities and cost points the
// rebuild kept and the movements since, and each item's whole history only where no point is
// kept).
// Then the invoice list of 100,000 invoices opened through the list module beside the same rows
// read on the client library's object API the fastest way (the keys sorted alone, the rows read
// by key in their order), every row kept, and between them the module's own statement on the
// object API; every side's rows are compared value by value, in order, before the clock starts.
// --docs=N documents of each side per round (default 12), --rounds=N (default 32), --invoices=N for the list,
// --no-server skips the server; --no-keep has the module's transaction keep no statements across
// its commits (each save prepares its statements again, as before they were kept); --calls prints
// where the client calls of the module, the floor and the raw side go, statement by statement, over
// 24 more invoices of each taken in turn as in the rounds (with --call-pages, the pages each
// statement fetches and marks beside them).

#include "BenchMain.h"
#include "CompanyRows.h"
#include "CallTally.h"
#include "PageTally.h"
#include "RawStatement.h"
#include "SalesInvoiceSides.h"

#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "posting/GLAccntUpdateUnit.h"
#include "support/LedgerFixture.h"
#include "sales/ARInvoiceDM.h"
#include "support/CompanyFixture.h"
#include "support/FirebirdServer.h"
#include "support/SignInRebuild.h"

#include <QtCore/QFile>
#include <QtCore/QVariant>
#include <memory>

namespace {

using namespace salesinvoicebench;

// Twelve invoices of each side a round, the rebuild folding before every round: about as many
// invoices wait unfolded for the stock and cost reads as when each side ran fifty alone after a
// fold. Thirty-two rounds: about as many invoices as before (384 against 400), each side
// opening a round equally often. Twelve is the length of the orders of four sides
// (BenchBalancedOrders): every round takes them all.
int BenchDocs = 12;
int BenchRounds = 32;
int LedgerRows = 1000000;
int ListInvoices = 100000;
bool UseServer = true;
bool KeepStatements = true;
bool PrintCalls = false;
bool PrintCallPages = false;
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

// The floor: the least a save must do by the rules of the invoice, done the cheapest way the
// object API allows, on the same connection, every value bound. It writes the rows of the raw
// side (the same tables, the same values), the lines, the item-balance rows and the journal's
// balance rows in blocks as the module writes them (lines eight to a block, the other two
// sixteen), one call each. It reads what the rules read: the customer when it is chosen, each
// line's item once as it is entered, and at the save, in one read, the ids and the proposed
// number, the period check and whether the company's default period moves on, the stock on
// hand, the lines' costs and the suspension check of the journal's accounts. The invoice's
// owing is worked out from its row as it is written (one update), the default period moved on
// when the read says so, and the next number written as the save's last write before its
// commit (so that a failed save holds no numbering row and the row is held only for the
// commit). It takes no lock of the items and no savepoint: the module's lock of its items
// (which keeps two clerks from both selling the last of a stock) and its save's savepoint
// (which leaves nothing of a failed save behind) are the program's own safeguards, not rules of
// the invoice, and count in the module's time. What the module costs beyond this is the
// program's own; beside the raw side it shows what the rules' reads cost less what the blocks
// save.
struct FloorSide {
    // The columns of the raw side's line and item-balance rows, in the order they are bound.
    static QStringList LineColumns()
    {
        return QStringLiteral("ARINVOICEID, SEQ, ITEMNO, QUANTITY, ITEMUNIT, UNITRATIO, BRUTOUNITPRICE, UNITPRICE, "
                              "TAXCODES, TAXABLEAMOUNT1, TAXABLEAMOUNT2, ITEMHISTID, WAREHOUSEID, ITEMCOST, ITEMCOSTBASE, "
                              "QTYCONTROL")
            .split(QStringLiteral(", "));
    }
    static QStringList BalanceColumns() { return BenchItemBalanceColumns(); }
    static constexpr int JournalRows = 5;

    FloorSide(TIBDatabase& db, int module, const TBenchHistoryKind& history)
        : Writes(db, module, history),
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
          Save(Writes.Att, Writes.T.Handle(), SaveSql(module).constData(), Writes.Counts),
          HistoryReads(Writes.Att, Writes.T.Handle(), HistorySql().constData(), Writes.Counts),
          ItemLock(Writes.Att, Writes.T.Handle(), ItemLockSql().constData(), Writes.Counts),
          Owing(Writes.Att, Writes.T.Handle(),
                "update ARINV a set OWING = a.INVOICEAMOUNT - coalesce((select sum(D.PaymentAmount) from ARINVPMT D "
                "where D.ARInvoiceID = a.ARInvoiceID), 0), OWINGDC = 0 where a.ARINVOICEID = ?",
                Writes.Counts),
          DefaultPeriod(Writes.Att, Writes.T.Handle(),
                        "update Company set DefaultPeriodPP = 3, DefaultPeriodYYYY = 2026 where 2026 * 12 + 3 > "
                        "coalesce(DefaultPeriodYYYY, 0) * 12 + coalesce(DefaultPeriodPP, 0)",
                        Writes.Counts),
          LineBlocks(Writes.Att, 8, int(LineColumns().size()),
                     [](int rows) { return InsertRowsBlockSQL(QStringLiteral("ARINVDET"), LineColumns(), rows).toUtf8(); },
                     Writes.Counts),
          BalanceBlocks(Writes.Att, 16, int(BalanceColumns().size()),
                        [](int rows) {
                            return InsertRowsBlockSQL(QStringLiteral("ItemBalTemp"), BalanceColumns(), rows).toUtf8();
                        },
                        Writes.Counts),
          LedgerBlocks(Writes.Att, 16, 12, [](int rows) { return BalanceTempBlockSQL(rows).toUtf8(); }, Writes.Counts)
    {
    }
    static QStringList StockAndCostColumns()
    {
        QStringList columns;
        for (int i = 0; i < Lines; ++i)
            columns << QStringLiteral("(select QUANTITY from GET_ITEMBALANCEWH('2099-01-01', ?, 1))");
        for (int i = 0; i < Lines; ++i)
            columns << QStringLiteral("(select COST from GET_ITEMCOST(?, ?, 2, null))");
        return columns;
    }
    // The save's one read: the new invoice's key, its journal's and its lines' history numbers
    // and the proposed number (0 to 3), the period check and whether the default period moves
    // on (4, 5), the accounts suspended (6), then each line's stock on hand and each line's
    // cost. The items and dates are its only places.
    static QByteArray SaveSql(int module)
    {
        QStringList columns;
        columns << QStringLiteral("gen_id(ARINV_GEN, 1), gen_id(GLHIST_GEN, 1), gen_id(ITEMHIST_GEN, %1)").arg(Lines)
                << QStringLiteral("(select cast(NEXTNUMBER as integer) from NEXTINVOICENUMBER where MODULEID = %1)")
                       .arg(module)
                << QStringLiteral("(select RES from CHECK_PERIOD(3, 2026, 5))")
                << QStringLiteral("(select count(*) from Company where 2026 * 12 + 3 > coalesce(DefaultPeriodYYYY, 0) * 12 "
                                  "+ coalesce(DefaultPeriodPP, 0) and 2026 * 12 + 3 <= extract(year from current_date) "
                                  "* 12 + extract(month from current_date))")
                << QStringLiteral("(select count(*) from GLAccnt where Suspended > 0 and GLAccount in ('1201', '2201', "
                                  "'4101', '5101', '1301'))")
                << StockAndCostColumns();
        return QStringLiteral("select %1 from RDB$DATABASE").arg(columns.join(QStringLiteral(", "))).toUtf8();
    }
    static constexpr unsigned SaveStockColumn = 7;
    // The lines' items held for the save, as the program holds them (one block that reads each
    // row with a lock, so that two clerks cannot both sell the last stock).
    static QByteArray ItemLockSql()
    {
        QStringList params, places;
        for (int i = 0; i < Lines; ++i) {
            params << QStringLiteral("K%1 TYPE OF COLUMN Item.ItemNo = ?").arg(i);
            places << QStringLiteral(":K%1").arg(i);
        }
        return QStringLiteral("EXECUTE BLOCK (%1) AS DECLARE VARIABLE K TYPE OF COLUMN Item.ItemNo; BEGIN FOR SELECT "
                              "ItemNo FROM Item WHERE ItemNo IN (%2) WITH LOCK INTO :K DO BEGIN END END")
            .arg(params.join(QStringLiteral(", ")), places.join(QStringLiteral(", ")))
            .toUtf8();
    }
    // The stock and cost reads alone (for the share of the floor they take).
    static QByteArray HistorySql()
    {
        return QStringLiteral("select %1 from RDB$DATABASE").arg(StockAndCostColumns().join(QStringLiteral(", "))).toUtf8();
    }
    // Binds each line's item (and, for its cost, the invoice's date) from place first on.
    static void BindStockAndCost(TRawStatement& s, unsigned first)
    {
        for (int i = 0; i < Lines; ++i) {
            const QByteArray item = ItemOf(i).toUtf8();
            s.SetText(first + unsigned(i), item);
            s.SetText(first + unsigned(Lines + 2 * i), item);
            s.SetDate(first + unsigned(Lines + 2 * i + 1), InvDate);
        }
    }
    // The reads of the rules that depend on each item's history, alone: the stock on hand and
    // the lines' costs (the average cost is a running figure of every earlier movement). They
    // read what the last fold kept and the movements since.
    void ReadHistory()
    {
        BindStockAndCost(HistoryReads, 0);
        benchmark::DoNotOptimize(HistoryReads.SelectInt(Writes.T.Handle()));
    }
    void SaveOne()
    {
        RawSide& w = Writes;
        Firebird::ITransaction* t = w.T.Handle();
        // The customer as it is chosen, each line's item as it is entered.
        benchmark::DoNotOptimize(Customer.SelectInt(t));
        for (int i = 0; i < Lines; ++i) {
            Item.SetText(0, ItemOf(i).toUtf8());
            benchmark::DoNotOptimize(Item.SelectInt(t));
        }
        // With the program's safeguard asked for, the items held first.
        if (HoldItems) {
            for (int i = 0; i < Lines; ++i)
                ItemLock.SetText(unsigned(i), ItemOf(i).toUtf8());
            ItemLock.Execute(t);
        }
        // The save: its one read, then its writes.
        BindStockAndCost(Save, 0);
        Save.SelectInt(t);
        const int64_t id = Save.Column(0), gl = Save.Column(1), lastHist = Save.Column(2), number = Save.Column(3);
        benchmark::DoNotOptimize(Save.Column(4));
        const bool periodMoves = Save.Column(5) != 0;
        if (Save.Column(6) != 0)
            throw std::runtime_error("an account is suspended");
        for (int i = 0; i < Lines; ++i) {
            if (Save.Column(SaveStockColumn + unsigned(i)) < Currency(2).Raw())
                throw std::runtime_error("not enough on hand");
            benchmark::DoNotOptimize(Save.Column(SaveStockColumn + unsigned(Lines + i)));
        }
        const QByteArray numberText = QByteArray::number(number);
        w.History.SetText(0, numberText);
        const int64_t transaction = w.History.SelectInt(t);
        const Currency subtotal(10000 * Lines), tax(1000 * Lines), total = subtotal + tax;
        const QByteArray description = RawSide::LedgerDescription(numberText);
        w.WriteHeader(t, id, numberText, gl, transaction);
        const auto hist = [&](int line) { return lastHist - Lines + 1 + line; };
        LineBlocks.Write(t, Lines, nullptr, [&](TRawStatement& s, unsigned p, int i) {
            s.SetInt(p, id);
            s.SetInt(p + 1, i + 1);
            s.SetText(p + 2, ItemOf(i).toUtf8());
            s.SetInt(p + 3, 2);
            s.SetText(p + 4, QByteArrayLiteral("PCS"));
            s.SetInt(p + 5, 1);
            s.SetInt(p + 6, 5000);
            s.SetInt(p + 7, 5000);
            s.SetText(p + 8, QByteArrayLiteral("P"));
            s.SetInt(p + 9, 10000);
            s.SetInt(p + 10, 0);
            s.SetInt(p + 11, hist(i));
            s.SetInt(p + 12, 1);
            s.SetInt(p + 13, 5000);
            s.SetInt(p + 14, 5000);
            s.SetInt(p + 15, 0);
        });
        BalanceBlocks.Write(t, Lines, nullptr, [&](TRawStatement& s, unsigned p, int i) {
            s.SetInt(p, hist(i));
            s.SetText(p + 1, ItemOf(i).toUtf8());
            s.SetInt(p + 2, -2);
            s.SetInt(p + 3, 0);
            s.SetInt(p + 4, 0);
            s.SetInt(p + 5, 2026);
            s.SetInt(p + 6, 3);
            s.SetText(p + 7, QByteArrayLiteral("S"));
            s.SetDate(p + 8, InvDate);
            s.SetText(p + 9, RawSide::ItemDescription());
            s.SetInt(p + 10, 5000);
            s.SetInt(p + 11, 1000);
            s.SetInt(p + 12, 1000);
            s.SetInt(p + 13, -1);
            s.SetInt(p + 14, 1);
            s.SetInt(p + 15, id);
            s.SetInt(p + 16, 0);
            s.SetInt(p + 17, 0);
            s.SetInt(p + 18, 0);
        });
        const struct {
            const char* account;
            Currency amount;
        } rows[JournalRows] = {{"1201", total}, {"2201", -tax}, {"4101", -subtotal}, {"5101", Currency(2000 * Lines)},
                              {"1301", Currency(-2000 * Lines)}};
        LedgerBlocks.Write(
            t, JournalRows,
            [&](TRawStatement& s) {
                s.SetInt(0, gl);
                s.SetInt(1, 0);
                s.SetText(2, QByteArrayLiteral("AR"));
                s.SetText(3, QByteArrayLiteral("INV"));
                s.SetInt(4, id);
                s.SetInt(5, 1);
                return 6u;
            },
            [&](TRawStatement& s, unsigned p, int r) {
                s.SetInt(p, r);
                s.SetText(p + 1, QByteArray(rows[r].account));
                s.SetInt(p + 2, 2026);
                s.SetInt(p + 3, 3);
                s.SetAmount(p + 4, rows[r].amount);
                s.SetAmount(p + 5, rows[r].amount);
                s.SetText(p + 6, description);
                s.SetDate(p + 7, InvDate);
                s.SetInt(p + 8, 10);
                for (unsigned none = 9; none < 12; ++none)
                    s.SetNull(p + none);
            });
        Owing.SetInt(0, id);
        Owing.Execute(t);
        if (periodMoves)
            DefaultPeriod.Execute(t);
        // The next number, the save's last write before its commit.
        w.LastNumber = number;
        w.Next.SetText(0, QByteArray::number(number + 1));
        w.Next.Execute(t);
        w.T.Commit();
        w.T.Start();
    }
    RawSide Writes;
    TRawStatement Customer, Item, Save, HistoryReads, ItemLock, Owing, DefaultPeriod;
    bool HoldItems = false;
    TRawRowBlocks LineBlocks, BalanceBlocks, LedgerBlocks;
};

void RunConfiguration(benchmark::State& state, const QString& databaseName, const char* where, int ledgerRows)
{
    std::unique_ptr<TIBDatabase> db = testsupport::OpenCompany(databaseName);
    Seed(*db);
    if (ledgerRows > 0)
        FillLedger(*db, ledgerRows);
    ModuleSide module(*db, KeepStatements);
    // What one invoice of the module writes (the second one: the first also makes the
    // numbering's row), and the raw side written to match it.
    module.SaveOne();
    auto before = CompanyTableRows(*db);
    module.SaveOne();
    auto after = CompanyTableRows(*db);
    const QString moduleRows = CompanyRowDelta(before, after);
    std::printf("%s, ledger of %d rows: one invoice of the module writes %s\n", where, ledgerRows, qPrintable(moduleRows));
    std::fflush(stdout);
    const TBenchHistoryKind history = BenchLastHistoryKind(*db);
    // The raw side and the floor number their invoices from rows of their own (see
    // BenchOwnNumbering): the same statements on another row.
    std::unique_ptr<RawSide> raw =
        std::make_unique<RawSide>(*db, BenchOwnNumbering(*db, 9001, QStringLiteral("500000")), history);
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
    std::unique_ptr<FloorSide> floor =
        std::make_unique<FloorSide>(*db, BenchOwnNumbering(*db, 9002, QStringLiteral("800000")), history);
    before = CompanyTableRows(*db);
    floor->SaveOne();
    after = CompanyTableRows(*db);
    if (CompanyRowDelta(before, after) != rawRows) {
        state.SkipWithError("the floor does not write the rows of the raw side");
        return;
    }
    // In the empty ledger, one more invoice of each side whose rows are compared value by value
    // (the full ledger's sides run the same statements; reading a million journal rows back as
    // text would take longer than the bench).
    if (ledgerRows == 0) {
        const QString differ = CompanySidesDiffer(*db, SalesMasked,
                                                  {{"module", [&] { module.SaveOne(); }},
                                                   {"raw side", [&] { raw->SaveOne(); }},
                                                   {"floor", [&] { floor->SaveOne(); }}});
        if (!BenchSidesWriteAlike(state, differ))
            return;
        std::printf("  the raw side and the floor write the same rows with the same values\n");
        std::fflush(stdout);
    }
    // Before each round, for all the sides at once, untimed, the balance rebuild the program runs
    // on its own thread after postings: it folds what the earlier rounds left waiting into the balance
    // tables, the kept quantities and the cost points, and works the costs out again.
    const auto fold = [&databaseName] {
        const QString error = testsupport::SignInRebuildError(databaseName);
        if (!error.isEmpty())
            throw std::runtime_error("the balance rebuild failed: " + error.toStdString());
    };
    // Each side saves one invoice in turn, document by document (see BenchInterleavedRound),
    // after the fold; the calls of each are counted around its own documents.
    TRawCounts floorCalls;
    int floorDocs = 0;
    TBenchSide floorSide{"floor (what the rules ask, bare)", fold, nullptr, [&] {
        const TRawCounts c0 = floor->Writes.Counts;
        floor->SaveOne();
        AddCallsSince(floorCalls, floor->Writes.Counts, c0);
        ++floorDocs;
    }};
    TIBDatabase::TCallCounts moduleCalls;
    TRawCounts rawCalls;
    int moduleDocs = 0, rawDocs = 0;
    TBenchSide rawSide{"raw object API", nullptr, nullptr, [&] {
        const TRawCounts c0 = raw->Counts;
        raw->SaveOne();
        AddCallsSince(rawCalls, raw->Counts, c0);
        ++rawDocs;
    }};
    TBenchSide moduleSide{"invoice module", nullptr, nullptr, [&] {
        const TIBDatabase::TCallCounts c0 = db->CallCounts();
        module.SaveOne();
        AddCallsSince(moduleCalls, db->CallCounts(), c0);
        ++moduleDocs;
    }};
    const std::string what = QStringLiteral("sales invoices of five lines saved and posted, commit each (%1 of each side per "
                                            "sample, the sides in turn invoice by invoice), %2, ledger of %3 rows")
                                 .arg(BenchDocs)
                                 .arg(QString::fromLatin1(where))
                                 .arg(ledgerRows)
                                 .toStdString();
    // The floor with the one safeguard the program adds to the rules' writes at a cost: the items
    // held from the stock check to the commit (each held row takes a new version, and the pages
    // of those versions are what the commit then writes besides the rest).
    TBenchSide heldFloorSide{"floor with the items held", nullptr, nullptr, [&] {
        floor->HoldItems = true;
        floor->SaveOne();
        floor->HoldItems = false;
    }};
    RunAlternatingWithFloor(state, what.c_str(), rawSide, floorSide, moduleSide, BenchRounds, &heldFloorSide,
                            "holding the items", BenchDocs);
    const double md = moduleDocs, rd = rawDocs, fd = floorDocs;
    std::printf("  client calls per invoice: module %.1f (prepares %.1f, executions %.1f, fetches %.1f), raw %.1f "
                "(prepares %.1f, executions %.1f, fetches %.1f), ratio %.2f; the floor %.1f (ratio %.2f)\n",
                moduleCalls.Total() / md, moduleCalls.Prepares / md, moduleCalls.Executes / md, moduleCalls.Fetches / md,
                rawCalls.Total() / rd, rawCalls.Prepares / rd, rawCalls.Executes / rd, rawCalls.Fetches / rd,
                (moduleCalls.Total() / md) / (rawCalls.Total() / rd), floorCalls.Total() / fd,
                (floorCalls.Total() / fd) / (rawCalls.Total() / rd));
    std::fflush(stdout);
    state.counters["calls_ratio"] = (moduleCalls.Total() / md) / (rawCalls.Total() / rd);
    if (PrintCalls)
        // Where the calls of each side go, statement by statement, over 24 more invoices of each,
        // after the fold, the sides in turn as in the rounds.
        PrintTalliedRound({{"invoice module", [&](TCallTally& t, bool pages) { t.Start(*db, pages); },
                            [&] { module.SaveOne(); }},
                           {"floor", [&](TCallTally& t, bool pages) { t.Start(*db, floor->Writes.Counts, pages); },
                            [&] { floor->SaveOne(); }},
                           {"raw side", [&](TCallTally& t, bool pages) { t.Start(*db, raw->Counts, pages); },
                            [&] { raw->SaveOne(); }}},
                          24, PrintCallPages, fold);
    // The page work of each side over 24 more invoices, as the engine counts it, the sides in
    // turn as in a round, after the rebuild folded what waited (75 invoices after the fold with
    // the first ones below, where a round of the defaults has 48). Beside them, as a fourth side
    // in the same turns, the floor's stock and cost reads alone, counted and timed: they grow with
    // the rows waiting since the fold, and so meet them where the floor's invoices meet them. The
    // rows the fold took away are cleared by the reads that meet them once every transaction
    // older than the fold has ended: here one invoice of each side (each ending its transaction of
    // before the fold) and one read go first, uncounted, so that no side's count has them.
    constexpr int PageDocs = 24;
    fold();
    raw->SaveOne();
    floor->SaveOne();
    module.SaveOne();
    floor->ReadHistory();
    std::vector<double> msPerDocument;
    const std::vector<TPageCounts> pages = PagesPerDocumentInTurn(
        *db,
        {[&] { raw->SaveOne(); }, [&] { floor->SaveOne(); }, [&] { module.SaveOne(); }, [&] { floor->ReadHistory(); }},
        PageDocs, &msPerDocument);
    // The floor's stock and cost reads ran in its transaction: ended here, whichever side the
    // turns ended with.
    floor->Writes.T.Commit();
    floor->Writes.T.Start();
    const TPageCounts &rawPages = pages[0], &floorPages = pages[1], &modulePages = pages[2];
    const int64_t historyFetches = pages[3].Fetches;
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
        const double historyMs = msPerDocument[3], rawMs = msPerDocument[0];
        std::printf("  of the floor: the stock and cost reads (an item history of %d rows per item, folded before each "
                    "round) fetch %lld pages per invoice and take %.2f ms per invoice alone, in turn with the invoices "
                    "(%.2f of the raw side's time then); the floor without them fetches %lld pages per invoice\n",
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
    if (!UseServer || BenchCheckMode()) {
        BenchNotRun(state, UseServer ? "the check runs embedded only" : "--no-server");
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
    // The list's rows the fastest raw way: the keys sorted alone, the wide columns (a description
    // of up to 2,000 characters) read by key in the sorted order, instead of sorted with them;
    // beside it the module's own statement on the object API.
    TRawCounts rawCounts;
    TRawTransaction rawT(db->Handle(), rawCounts);
    TRawStatement keysSorted(db->Handle(), rawT.Handle(),
                             "select a.ARINVOICEID, a.INVOICENO, a.INVOICEDATE, p.NAME, a.DESCRIPTION, a.INVOICEAMOUNT, "
                             "a.OWING from (select first 2000000000 ARINVOICEID from ARINV where DELIVERYORDER = ? order by "
                             "INVOICEDATE, INVOICENO) k join ARINV a on a.ARINVOICEID = k.ARINVOICEID left join PERSONDATA "
                             "p on p.ID = a.CUSTOMERID",
                             rawCounts);
    TRawStatement rowsSorted(db->Handle(), rawT.Handle(),
                             "select a.ARINVOICEID, a.INVOICENO, a.INVOICEDATE, p.NAME, a.DESCRIPTION, a.INVOICEAMOUNT, "
                             "a.OWING from ARINV a left join PERSONDATA p on p.ID = a.CUSTOMERID where a.DELIVERYORDER = ? "
                             "order by a.INVOICEDATE, a.INVOICENO",
                             rawCounts);
    // The transaction stays open over the reads, as the module's does over its refreshes.
    const auto readRaw = [&](TRawStatement& select, std::vector<TdmARInvoices::Row>& rows) {
        rows.clear();
        select.SetInt(0, 0);
        select.ForEachRow(rawT.Handle(), [&] {
            rows.push_back({int(select.Column(0)), select.StringColumn(1), select.DateColumn(2), select.StringColumn(3),
                            select.StringColumn(4), select.AmountColumn(5), select.AmountColumn(6)});
        });
    };
    std::vector<TdmARInvoices::Row> rawRows, floorRows;
    TdmARInvoices list(nullptr, false, 1, nullptr, db.get());
    list.ConnectDatabase();
    // Both sides' rows compared value by value, in their order, before the clock starts.
    readRaw(keysSorted, rawRows);
    readRaw(rowsSorted, floorRows);
    list.Refresh();
    const std::vector<TdmARInvoices::Row>& listed = list.Rows();
    for (const auto& [name, raw] : {std::pair{"the raw select of sorted keys", &rawRows},
                                    std::pair{"the raw select of sorted rows", &floorRows}}) {
        size_t differing = listed.size() == raw->size() ? listed.size() : 0;
        for (size_t i = 0; i < listed.size() && i < raw->size() && differing == listed.size(); ++i) {
            const TdmARInvoices::Row &m = listed[i], &r = (*raw)[i];
            if (m.ARInvoiceID != r.ARInvoiceID || m.InvoiceNo != r.InvoiceNo || m.InvoiceDate.Value() != r.InvoiceDate.Value() ||
                m.CustomerName != r.CustomerName || m.Description != r.Description ||
                m.InvoiceAmount.Raw() != r.InvoiceAmount.Raw() || m.Owing.Raw() != r.Owing.Raw())
                differing = i;
        }
        if (differing != listed.size() || listed.size() != size_t(ListInvoices)) {
            state.SkipWithError(QStringLiteral("the list holds %1 invoices, %2 %3; row %4 differs")
                                    .arg(listed.size())
                                    .arg(QLatin1String(name))
                                    .arg(raw->size())
                                    .arg(differing)
                                    .toStdString()
                                    .c_str());
            return;
        }
    }
    std::printf("the list and both raw selects hold the same %zu invoices with the same values, in the same order\n",
                listed.size());
    const std::string what = QStringLiteral("invoice list of %1 invoices, opened").arg(ListInvoices).toStdString();
    RunAlternatingWithFloor(state, what.c_str(),
                            {"raw_object_api_keys_sorted", nullptr, [&] { readRaw(keysSorted, rawRows); }},
                            {"raw_object_api_rows_sorted", nullptr, [&] { readRaw(rowsSorted, floorRows); }},
                            {"list_module", nullptr, [&] { list.Refresh(); }});
    std::printf("The module's statement sorts every row whole, its description of up to 2,000 characters with it "
                "(a sort record of about 8.7 KB): the raw select of the same rows so sorted costs the module's time "
                "(measured over it: the ratio above), the keys sorted alone and the rows read by key in that order "
                "cost the reference's.\n");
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
