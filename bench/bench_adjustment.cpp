// Inventory adjustments of 20 lines saved and posted through the adjustment data module, one
// commit each, beside the same rows written by raw statements on the client library's object API
// (bench/RawStatement.h), one transaction per document: the ids and the next number in one read,
// each line's quantity on hand and cost (the values its row takes), the document's row of the
// transaction history, the header, the 20 lines in
// one block, the 20 item-balance rows in one block (their trigger writes the item history and its
// queues), the two ledger balance rows (their trigger writes the journal, its queue and the audit
// trail) and the next number. The module is made once and used for every document, as a clerk's
// open window is. Before the clock starts, one document of each side is saved (after one of each
// untimed) and the rows each added to every table are compared with their values (the keys from
// the generators and the numbers left out): the bench stops when the sides do not write the same
// rows. Between them, as the floor, the raw side with the reads the adjustment's rules cannot do
// without (per line: the item with its parent test and the warehouse balance of the stock check;
// per document: the account, the balances of all its items at save, the company's default
// period). The sides take turns document by document, the order turning with every document;
// medians over the rounds; each configuration runs embedded and through a private Firebird server
// on loopback. Printed: the client calls per document of each side, the medians and the ratios.
// --docs=N documents of each side per round (default 12), --rounds=N (default 6), --no-server
// skips the server.

#include "BenchMain.h"
#include "CompanyRows.h"
#include "BenchServer.h"
#include "RawStatement.h"

#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "inventory/AdjustItemDM.h"
#include "rtl/SysUtils.h"
#include "support/CompanyFixture.h"

#include <memory>

namespace {

int BenchDocs = 12;
int BenchRounds = 6;
bool UseServer = true;
constexpr int Lines = 20;
constexpr int RawNumbering = 9023;
const TDateTime AdjDate = EncodeDate(2026, 3, 5);
const QByteArray Described = "Inventory Adjustment";

void Seed(TIBDatabase& db)
{
    testsupport::CompanySession s(db);
    const char* rows[] = {
        "insert into Company (CompanyNo, CompanyName, Reserved3, FiscalYear, StartMonth) values (0, 'PT Sinar', 'AVERAGE', 2000, 1)",
        "insert into GLAccnt (GLAccount, AccountName, AccountType) values ('1301', 'Persediaan', 9)",
        "insert into GLAccnt (GLAccount, AccountName, AccountType) values ('5101', 'Selisih persediaan', 18)",
        "insert into WareHs (WarehouseID, Name) values (0, 'Utama')",
        "insert into USERS (USERID, USERNAME, USERLEVEL, INVADJUSTMENTC, INVADJUSTMENTE) values (1, 'CLERK', 2, 1, 1)",
    };
    for (const char* sql : rows)
        ExecSQLValues(s.Q, QString::fromLatin1(sql));
    for (int i = 0; i < Lines; ++i) {
        const QString item = QStringLiteral("I%1").arg(i, 3, 10, QLatin1Char('0'));
        ExecSQLValues(s.Q, QStringLiteral("insert into Item (ItemNo, ItemType, Unit1, InventoryGLAccnt) values (?, 0, 'PCS', '1301')"),
                      {item});
        ExecSQLValues(s.Q, QStringLiteral("insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, "
                                          "GLPeriod, TransType, TransDate, Description, Cost, CostAvr, OldWareHouse, "
                                          "NewWarehouse, InvoiceID) values (gen_id(ITEMHIST_GEN, 1), ?, 100000, 0, 0, 2026, 1, 'P', "
                                          "'2026-01-02', 'Opening', 1000, 1000, 0, 0, 1)"),
                      {item});
    }
    s.T.Commit();
    BenchOwnNumbering(db, RawNumbering, QStringLiteral("500000"));
}

QByteArray ItemNo(int i)
{
    return QStringLiteral("I%1").arg(i, 3, 10, QLatin1Char('0')).toLatin1();
}

// The module of a clerk's open window: made once, one new document after another.
struct ModuleSide {
    explicit ModuleSide(TIBDatabase& db) : Module(nullptr, 1, nullptr, &db) { Module.ConnectDatabase(); }
    void SaveOne()
    {
        Module.OpenAdjustment(-1);
        Module.SetAdjDate(AdjDate);
        Module.SetAdjAccount(QStringLiteral("5101"));
        for (int i = 0; i < Lines; ++i) {
            const int k = Module.AppendLine();
            Module.SetLineItemNo(k, QString::fromLatin1(ItemNo(i)));
            Module.SetLineQtyDifference(k, Currency(-1));
            Module.PostLine(k);
        }
        Module.SaveAndCommit();
    }
    TdmAdjustItem Module;
};

// The text of a block of rows inserts into table: an execute block whose parameters are the
// shared ones, then perRow for each row, inserted with the columns given (each "?" a parameter,
// anything else written as it stands).
QByteArray InsertBlock(int rows, const char* table, const QStringList& columns, const QStringList& values,
                       const QStringList& shared)
{
    QStringList params, body;
    for (int k = 0; k < shared.size(); ++k)
        params << QStringLiteral("S%1 TYPE OF COLUMN %2.%3 = ?").arg(k).arg(QLatin1String(table), shared[k]);
    for (int r = 0; r < rows; ++r) {
        QStringList v;
        int placed = 0;
        for (int c = 0; c < columns.size(); ++c) {
            if (values[c] == QLatin1String("?")) {
                params << QStringLiteral("R%1_%2 TYPE OF COLUMN %3.%4 = ?").arg(r).arg(placed).arg(QLatin1String(table), columns[c]);
                v << QStringLiteral(":R%1_%2").arg(r).arg(placed++);
            } else if (values[c].startsWith(QLatin1Char('S'))) {
                v << QLatin1Char(':') + values[c];
            } else {
                v << values[c];
            }
        }
        body << QStringLiteral("insert into %1 (%2) values (%3);").arg(QLatin1String(table), columns.join(QLatin1Char(',')),
                                                                      v.join(QLatin1Char(',')));
    }
    return QStringLiteral("execute block (%1) as begin %2 end").arg(params.join(QLatin1Char(',')), body.join(QLatin1Char(' '))).toUtf8();
}

// The rows of one adjustment by the object API; withReads: the floor, with the reads of the rules.
struct RawSide {
    RawSide(TIBDatabase& db, bool withReads)
        : Att(db.Handle()), T(Att, Counts), WithReads(withReads),
          Ids(Att, T.Handle(),
              QStringLiteral("select gen_id(ITEMADJ_GEN, 1), gen_id(GLHIST_GEN, 1), gen_id(ITEMHIST_GEN, %1), cast(NEXTNUMBER "
                             "as integer) from NEXTINVOICENUMBER where MODULEID = %2")
                  .arg(Lines)
                  .arg(RawNumbering)
                  .toUtf8()
                  .constData(),
              Counts),
          OnHand(Att, T.Handle(),
                 "select cast((select Quantity from GetItemQuantity(?, ?, -1)) as numeric(18, 4)), cast((select Cost from "
                 "Get_ItemCost(?, ?, 1, -1)) as numeric(18, 4)) from RDB$DATABASE",
                 Counts),
          History(Att, T.Handle(), "select TRANSACTIONID from ADDTRANSACTIONSHITORY(120, 0, '', 1, null, 1)", Counts),
          Header(Att, T.Handle(),
                 "insert into ITEMADJ (ITEMADJID, ADJNO, ADJDATE, ADJACCOUNT, ADJCHECK, DESCRIPTION, GLHISTID, GLYEAR, GLPERIOD, "
                 "PRODUCTION, TOTALVALUE, WAREHOUSEID, TEMPLATEID, ROACCOUNT, DIFFROAMOUNT, DIFFROTOACC, TRANSACTIONID) values "
                 "(?, ?, ?, '5101', 0, '', ?, 2026, 3, 0, ?, 0, 0, '', 0, 0, ?)",
                 Counts),
          Next(Att, T.Handle(),
               QStringLiteral("update NEXTINVOICENUMBER set NEXTNUMBER = ? where MODULEID = %1").arg(RawNumbering).toUtf8().constData(),
               Counts),
          LineBlocks(Att, Lines, 7,
                     [](int rows) {
                         return InsertBlock(rows, "ITADJDET",
                                            {"ITEMADJID", "SEQ", "ITEMHISTID", "ITEMNO", "ITEMUNIT", "UNITRATIO", "NEWQTY",
                                             "CURRENTQTY", "QTYDIFFERENCE", "CURRENTVALUE", "NEWVALUE", "VALUEDIFFERENCE",
                                             "QTYCONTROL", "QTYDIFFERENTRATIO", "WAREHOUSEID"},
                                            {"S0", "?", "?", "?", "'PCS'", "1", "?", "?", "-1", "?", "0", "?", "0", "-1", "0"},
                                            {"ITEMADJID"});
                     },
                     Counts),
          ItemBlocks(Att, Lines, 4,
                     [](int rows) {
                         return InsertBlock(rows, "ITEMBALTEMP",
                                            {"ITEMHISTID", "ITEMNO", "NEWQTY", "OLDQTY", "INVERT", "GLYEAR", "GLPERIOD",
                                             "TRANSTYPE", "TRANSDATE", "DESCRIPTION", "SELLINGPRICE", "COST", "COSTAVR",
                                             "OLDWAREHOUSE", "NEWWAREHOUSE", "INVOICEID", "ORDERID", "OLDORDERID", "QTYCONTROL"},
                                            {"?", "?", "-1", "0", "0", "2026", "3", "'A'", "S0", "'Inventory Adjustment'", "0",
                                             "?", "?", "0", "0", "S1", "0", "0", "0"},
                                            {"TRANSDATE", "INVOICEID"});
                     },
                     Counts),
          LedgerBlocks(Att, 2, 4,
                       [](int rows) {
                           return InsertBlock(rows, "GLBALANCETEMP",
                                              {"GLHISTID", "SEQ", "GLACCOUNT", "GLYEAR", "GLPERIOD", "NEWBASEAMOUNT",
                                               "OLDBASEAMOUNT", "NEWPRIMEAMOUNT", "OLDPRIMEAMOUNT", "SOURCE", "TRANSTYPE",
                                               "TRANSDESCRIPTION", "TRANSDATE", "INVOICEID", "USERID"},
                                              {"S0", "?", "?", "2026", "3", "?", "0", "?", "0", "'IT'", "'ADJ'",
                                               "'Inventory Adjustment'", "S1", "S2", "1"},
                                              {"GLHISTID", "TRANSDATE", "INVOICEID"});
                       },
                       Counts)
    {
        if (WithReads) {
            ItemRead = std::make_unique<TRawStatement>(
                Att, T.Handle(),
                "select i.ItemDescription, i.Unit1, i.ItemType, i.CostMethod, i.InventoryGLAccnt, i.Suspended, (select first 1 "
                "1 from Item c where c.ParentItem = i.ItemNo), coalesce((select b.QUANTITY from GET_ITEMBALANCEWH(?, i.ItemNo, 0) "
                "b), 0) from Item i where i.ItemNo = ?",
                Counts);
            Rules = std::make_unique<TRawStatement>(
                Att, T.Handle(),
                "select (select 1 from GLAccnt where GLAccount = '5101' and AccountType in (6, 9, 10, 16, 17, 18, 19, 20, 21) and "
                "coalesce(Suspended, 0) = 0 and not exists (select 1 from GLAccnt c where c.ParentAccount = GLAccnt.GLAccount)), "
                "(select count(*) from (select H.ITEMNO from ITEMHIST H where H.WAREHOUSEID = 0 group by H.ITEMNO having "
                "sum(H.QUANTITY) < 0)) from RDB$DATABASE",
                Counts);
            Period = std::make_unique<TRawStatement>(
                Att, T.Handle(),
                "update Company set DefaultPeriodPP = 3, DefaultPeriodYYYY = 2026 where 2026 * 12 + 3 > "
                "coalesce(DefaultPeriodYYYY, 0) * 12 + coalesce(DefaultPeriodPP, 0)",
                Counts);
        }
        T.Commit();
        T.Start();
    }
    void SaveOne()
    {
        Ids.SelectInt(T.Handle());
        const int64_t id = Ids.Column(0), gl = Ids.Column(1), lastHist = Ids.Column(2), number = Ids.Column(3);
        struct Line {
            Currency OnHand, Cost;
        } lines[Lines];
        Currency total;
        for (int i = 0; i < Lines; ++i) {
            if (WithReads) {
                ItemRead->SetDate(0, AdjDate);
                ItemRead->SetText(1, ItemNo(i));
                ItemRead->SelectInt(T.Handle());
            }
            OnHand.SetText(0, ItemNo(i));
            OnHand.SetDate(1, AdjDate);
            OnHand.SetText(2, ItemNo(i));
            OnHand.SetDate(3, AdjDate);
            OnHand.SelectInt(T.Handle());
            lines[i] = {Currency::FromRaw(OnHand.Column(0)), Currency::FromRaw(OnHand.Column(1))};
            total -= lines[i].Cost;
        }
        if (WithReads) {
            Rules->SelectInt(T.Handle());
            Period->Execute(T.Handle());
        }
        Header.SetInt(0, id);
        Header.SetText(1, QByteArray::number(number));
        Header.SetDate(2, AdjDate);
        Header.SetInt(3, gl);
        Header.SetAmount(4, total);
        Header.SetInt(5, History.SelectInt(T.Handle()));
        Header.Execute(T.Handle());
        const auto hist = [&](int row) { return lastHist - Lines + 1 + row; };
        LineBlocks.Write(
            T.Handle(), Lines,
            [&](TRawStatement& s) {
                s.SetInt(0, id);
                return 1u;
            },
            [&](TRawStatement& s, unsigned p, int row) {
                const Line& l = lines[row];
                s.SetInt(p, row + 1);
                s.SetInt(p + 1, hist(row));
                s.SetText(p + 2, ItemNo(row));
                s.SetAmount(p + 3, l.OnHand - Currency(1));
                s.SetAmount(p + 4, l.OnHand);
                s.SetAmount(p + 5, Currency::FromRaw(l.OnHand.Raw() / Currency::Scale * l.Cost.Raw()));
                s.SetAmount(p + 6, -l.Cost);
            });
        ItemBlocks.Write(
            T.Handle(), Lines,
            [&](TRawStatement& s) {
                s.SetDate(0, AdjDate);
                s.SetInt(1, id);
                return 2u;
            },
            [&](TRawStatement& s, unsigned p, int row) {
                s.SetInt(p, hist(row));
                s.SetText(p + 1, ItemNo(row));
                s.SetAmount(p + 2, lines[row].Cost);
                s.SetAmount(p + 3, lines[row].Cost);
            });
        const struct {
            const char* account;
            Currency amount;
        } ledger[] = {{"5101", -total}, {"1301", total}};
        LedgerBlocks.Write(
            T.Handle(), 2,
            [&](TRawStatement& s) {
                s.SetInt(0, gl);
                s.SetDate(1, AdjDate);
                s.SetInt(2, id);
                return 3u;
            },
            [&](TRawStatement& s, unsigned p, int row) {
                s.SetInt(p, row);
                s.SetText(p + 1, QByteArray(ledger[row].account));
                s.SetAmount(p + 2, ledger[row].amount);
                s.SetAmount(p + 3, ledger[row].amount);
            });
        Next.SetText(0, QByteArray::number(number + 1));
        Next.Execute(T.Handle());
        T.Commit();
        T.Start();
    }
    Firebird::IAttachment* Att;
    TRawCounts Counts;
    TRawTransaction T;
    bool WithReads;
    TRawStatement Ids, OnHand, History, Header, Next;
    TRawRowBlocks LineBlocks, ItemBlocks, LedgerBlocks;
    std::unique_ptr<TRawStatement> ItemRead, Rules, Period;
};

// What two sides cannot write alike: the keys from the generators (the transaction history's
// too), the numbers, the numbering row each side has, the moments of the audit trail and of the
// history, and the stock each line found on hand (with
// the new quantity and the value it gives), which the other side's document just before moved.
const QStringList Masked = {QStringLiteral("ITEMADJID"), QStringLiteral("ADJNO"), QStringLiteral("GLHISTID"),
                            QStringLiteral("ITEMHISTID"), QStringLiteral("INVOICEID"), QStringLiteral("AUDITID"),
                            QStringLiteral("COUPLEID"), QStringLiteral("MODIDATE"), QStringLiteral("RECALC_ITEMHIST"),
                            QStringLiteral("CHANGEDID"), QStringLiteral("ITEMHIST_UPDATE.SEQ"),
                            QStringLiteral("ITEMHIST_RECALC.SEQ"), QStringLiteral("ITEMSTATE_UPDATE.SEQ"),
                            QStringLiteral("NEXTINVOICENUMBER.MODULEID"), QStringLiteral("NEXTINVOICENUMBER.NEXTNUMBER"),
                            QStringLiteral("ITADJDET.CURRENTQTY"), QStringLiteral("ITADJDET.NEWQTY"),
                            QStringLiteral("ITADJDET.CURRENTVALUE"), QStringLiteral("TRANSACTIONID"),
                            QStringLiteral("TRANSHISTORYID"), QStringLiteral("HISTORYDATE"), QStringLiteral("CREATEDTIME")};

void RunConfiguration(benchmark::State& state, const QString& databaseName, const char* where)
{
    std::unique_ptr<TIBDatabase> db = testsupport::OpenCompany(databaseName);
    Seed(*db);
    ModuleSide module(*db);
    RawSide raw(*db, false);
    RawSide floor(*db, true);
    // One untimed document of each side first (the module's first also moves the company's
    // period), then one more of each whose rows are compared.
    module.SaveOne();
    raw.SaveOne();
    floor.SaveOne();
    const auto added = [&](const std::function<void()>& one) {
        const TCompanyContents before = CompanyTableContents(*db, Masked);
        one();
        return CompanyRowsAdded(before, CompanyTableContents(*db, Masked));
    };
    const TCompanyContents moduleRows = added([&] { module.SaveOne(); });
    const TCompanyContents rawRows = added([&] { raw.SaveOne(); });
    const TCompanyContents floorRows = added([&] { floor.SaveOne(); });
    QStringList counts;
    for (const auto& [table, rows] : moduleRows)
        counts << QStringLiteral("%1 %2").arg(table).arg(rows.size());
    std::printf("%s: one adjustment of each side writes %s\n", where, qPrintable(counts.join(QStringLiteral(", "))));
    for (const auto& [other, name] : {std::pair{&rawRows, "raw side"}, std::pair{&floorRows, "floor"}}) {
        const QString differ = CompanyRowsDiffer(moduleRows, *other, "module", name);
        if (!differ.isEmpty()) {
            std::printf("the module and the %s do not write the same rows:\n%s\n", name, qPrintable(differ));
            std::fflush(stdout);
            state.SkipWithError("the sides write different rows");
            return;
        }
    }
    std::printf("  the raw side and the floor write the same rows with the same values\n");
    TIBDatabase::TCallCounts moduleCalls;
    TRawCounts rawCalls, floorCalls;
    double moduleDocs = 0, rawDocs = 0, floorDocs = 0;
    TBenchSide rawSide{"raw_object_api", nullptr, nullptr, [&] {
                           const TRawCounts c0 = raw.Counts;
                           raw.SaveOne();
                           AddCallsSince(rawCalls, raw.Counts, c0);
                           ++rawDocs;
                       }};
    TBenchSide floorSide{"floor_with_rule_reads", nullptr, nullptr, [&] {
                             const TRawCounts c0 = floor.Counts;
                             floor.SaveOne();
                             AddCallsSince(floorCalls, floor.Counts, c0);
                             ++floorDocs;
                         }};
    TBenchSide moduleSide{"adjustment_module", nullptr, nullptr, [&] {
                              const TIBDatabase::TCallCounts c0 = db->CallCounts();
                              module.SaveOne();
                              AddCallsSince(moduleCalls, db->CallCounts(), c0);
                              ++moduleDocs;
                          }};
    const std::string what = QStringLiteral("adjustment of 20 lines, save and post, commit each (%1 of each side per sample, "
                                            "the sides in turn document by document), %2")
                                 .arg(BenchDocs)
                                 .arg(QLatin1String(where))
                                 .toStdString();
    RunAlternatingWithFloor(state, what.c_str(), rawSide, floorSide, moduleSide, BenchRounds, nullptr, nullptr, BenchDocs);
    std::printf("  client calls per document: module %.1f (prepares %.1f, executions %.1f, fetches %.1f), raw %.1f "
                "(prepares %.1f, executions %.1f, fetches %.1f), floor %.1f\n",
                moduleCalls.Total() / moduleDocs, moduleCalls.Prepares / moduleDocs, moduleCalls.Executes / moduleDocs,
                moduleCalls.Fetches / moduleDocs, rawCalls.Total() / rawDocs, rawCalls.Prepares / rawDocs,
                rawCalls.Executes / rawDocs, rawCalls.Fetches / rawDocs, floorCalls.Total() / floorDocs);
    std::fflush(stdout);
}

void BM_AdjustmentEmbedded(benchmark::State& state)
{
    RunBenchEmbedded(state, RunConfiguration);
}

void BM_AdjustmentServer(benchmark::State& state)
{
    RunBenchOnServer(state, RunConfiguration, QStringLiteral("adjustment.fdb"), UseServer);
}

} // namespace

BENCHMARK(BM_AdjustmentEmbedded)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AdjustmentServer)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return BenchMain(argc, argv, {{"--docs=", &BenchDocs, 1}, {"--rounds=", &BenchRounds, 1}},
                     {{"--no-server", &UseServer, false}});
}
