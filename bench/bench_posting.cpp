// Saving sales invoices of five lines end to end, one commit each: the document number from
// the numbering class (stored in its own short transaction), the invoice and line rows, the
// journal built by the line builders and posted through GLBalanceTemp; against the same rows
// and the item history of its stock lines through TPostItem_SI and ItemBalTemp; against the
// same rows (invoice, lines, next number, the journal's GLHIST rows, the ITEMHIST rows of the
// stock lines) inserted by prepared raw statements
// with a commit each. Same company file, the two sides alternate after a warm-up; medians.
//
// Sales invoices: the raw side is the client library's object API (bench/RawStatement.h); the
// client calls per invoice of both sides are printed. They run embedded and through a private
// Firebird server on loopback (the fixture of the tests).
//
// A trial balance of one year over 1,000,000 posted ledger rows on 200 accounts over three
// years: read from the balance table GLACTUAL after the program's balance rebuild (its ledger
// pass and its clean-up read) folded the postings into it, against the database grouping
// GLHIST itself (GROUP BY on the server, the rows read in their natural order and sorted, on
// the object API). The movements of 2024 per account must agree, for all
// 200 accounts.

#include "BenchMain.h"
#include "RawStatement.h"

#include "ledger/InvoicePosting.h"
#include "support/LedgerFixture.h"
#include "posting/ItemUpdateUnit.h"
#include "core/ActivityNumber.h"
#include "core/AnchestorDataModule.h"
#include "posting/UpdateThread.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "support/CompanyFixture.h"
#include "support/FirebirdServer.h"

#include <QtCore/QFile>

#include <map>

using namespace ledgertest;

namespace {

constexpr int DocumentsPerSample = 200;

using Session = testsupport::CompanySession;

SalesInvoice FiveLines(int id, const QString& number)
{
    SalesInvoice inv;
    inv.ID = id;
    inv.GLHistID = id;
    inv.Number = number;
    inv.Items = {SalesLine("A", "2", "50000", "60000"), SalesLine("S", "1", "15000", "0"),
                 SalesLine("B", "1", "24000", "10000", "0", "12"), SalesLine("A", "1", "52000", "30000"),
                 SalesLine("S", "3", "1000", "0")};
    for (size_t i = 0; i < inv.Items.size(); ++i)
        inv.Items[i].ItemHistID = id * 10 + int(i) + 1;
    return inv;
}

void RunSalesInvoices(benchmark::State& state, const QString& databaseName, const char* where)
{
    auto db = testsupport::OpenCompany(databaseName);
    {
        Session s(*db);
        LedgerTest::SeedCompany(s.Q);
        ExecSQLValues(s.Q, QStringLiteral("update COMPANY set RESERVED3 = 'AVERAGE'"));
        s.T.Commit();
    }
    Session program(*db);
    // The posting runs in a transaction like a document module's own: what it prepares, its
    // writes included, serves every later invoice.
    KeepModuleStatements(program.T);
    Session raw(*db);
    int nextID = 1;

    TRawCounts rawCalls;
    int rawDocs = 0, programDocs = 0;
    TBenchSide rawSide{"raw object API", nullptr, [&] {
        Firebird::IAttachment* att = db->Handle();
        TRawTransaction t(att, rawCalls);
        TRawStatement number(att, t.Handle(), "Select NextNumber from NextInvoiceNumber where ModuleID = 4", rawCalls);
        // The same columns the program side writes.
        TRawStatement invoice(att, t.Handle(),
                              "insert into ARINV (ARINVOICEID, INVOICENO, DELIVERYORDER, INVOICEDATE, CUSTOMERID, "
                              "GLHISTID, WAREHOUSEID, RATE, RATETYPE, ARACCOUNT, FREIGHT, CASHDISCOUNT, "
                              "TAX1AMOUNT, TAX2AMOUNT, PAYMENT, DEPOSITTO) values (?, ?, 0, ?, 10, ?, 1, 1, 0, "
                              "'1201', 0, 0, 0, 0, 0, '')",
                              rawCalls);
        TRawStatement line(att, t.Handle(),
                           "insert into ARINVDET (ARINVOICEID, SEQ, ITEMNO, QUANTITY, UNITRATIO, UNITPRICE, "
                           "ITEMHISTID, WAREHOUSEID, DEPTID, PROJECTID) values (?, ?, ?, ?, ?, ?, ?, 1, 0, 0)",
                           rawCalls);
        TRawStatement next(att, t.Handle(),
                           "update or insert into NextInvoiceNumber (ModuleID, NextNumber) values (4, ?) "
                           "matching (ModuleID)",
                           rawCalls);
        TRawStatement history(att, t.Handle(),
                              "insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, SOURCE, "
                              "TRANSTYPE, TRANSDATE, BASEAMOUNT, PRIMEAMOUNT, TRANSDESCRIPTION, INVOICEID, "
                              "PERSONID) values (?, ?, ?, 2024, 5, 'AR', 'INV', '2024-05-10', ?, ?, ?, ?, 10)",
                              rawCalls);
        TRawStatement items(att, t.Handle(),
                            "insert into ITEMHIST (ITEMHISTID, ITEMNO, TXDATE, QUANTITY, COST, COSTAVR, TXTYPE, "
                            "GLYEAR, GLPERIOD, DESCRIPTION, SELLINGPRICE, WAREHOUSEID, INVOICEID, QTYCONTROL) "
                            "values (?, ?, '2024-05-10', ?, ?, ?, 'S', 2024, 5, 'Sales Invoice', ?, 1, ?, 0)",
                            rawCalls);
        const struct {
            const char* account;
            const char* amount;
        } rows[] = {{Accounts::Receivable, "194000"}, {Accounts::Sales, "-176000"}, {Accounts::COGS, "100000"},
                    {Accounts::Inventory, "-100000"}, {Accounts::ServiceRevenue, "-18000"}};
        for (int d = 0; d < DocumentsPerSample; ++d) {
            const int id = nextID++;
            const QString no = QStringLiteral("R-%1").arg(id);
            benchmark::DoNotOptimize(number.SelectInt(t.Handle()));
            invoice.SetInt(0, id);
            invoice.SetText(1, no.toUtf8());
            invoice.SetDate(2, EncodeDate(2024, 5, 10));
            invoice.SetInt(3, id);
            invoice.Execute(t.Handle());
            const SalesInvoice inv = FiveLines(id, no);
            int seq = 0;
            for (const TItemRecord& r : inv.Items) {
                line.SetInt(0, id);
                line.SetInt(1, ++seq);
                line.SetText(2, r.ItemNo.toUtf8());
                line.SetAmount(3, r.NewQty / r.UnitRatio);
                line.SetAmount(4, r.UnitRatio);
                line.SetAmount(5, r.NewValue);
                line.SetInt(6, r.ItemHistID);
                line.Execute(t.Handle());
                if (r.ItemType != 0)
                    continue;
                items.SetInt(0, r.ItemHistID);
                items.SetText(1, r.ItemNo.toUtf8());
                items.SetAmount(2, -r.NewQty);
                items.SetAmount(3, r.LineCost / r.NewQty);
                items.SetAmount(4, r.LineCost / r.NewQty);
                items.SetAmount(5, r.NewValue / r.UnitRatio);
                items.SetInt(6, id);
                items.Execute(t.Handle());
            }
            int n = 0;
            const QByteArray description = (QStringLiteral("Sales Invoice : ") + no).toUtf8();
            for (const auto& row : rows) {
                const Currency amount = Currency::FromString(QString::fromLatin1(row.amount));
                history.SetInt(0, id);
                history.SetInt(1, n++);
                history.SetText(2, QByteArray(row.account));
                history.SetAmount(3, amount);
                history.SetAmount(4, amount);
                history.SetText(5, description);
                history.SetInt(6, id);
                history.Execute(t.Handle());
            }
            next.SetText(0, QByteArray::number(id + 1));
            next.Execute(t.Handle());
            t.Commit();
            t.Start();
        }
        rawDocs += DocumentsPerSample;
    }};
    TIBDatabase::TCallCounts programCalls;
    TBenchSide programSide{"program", nullptr, [&] {
        const TIBDatabase::TCallCounts c0 = db->CallCounts();
        TActivityNumber_SalesInvoice numbering;
        TPost_SI post;
        TPostItem_SI itemPost;
        for (int d = 0; d < DocumentsPerSample; ++d) {
            const int id = nextID++;
            const QString proposed = numbering.GetNextNumber(&program.Q);
            const QString no = QStringLiteral("P-%1-%2").arg(id).arg(proposed);
            SalesInvoice inv = FiveLines(id, no);
            SaveSalesInvoice(program.Q, inv, post);
            itemPost.PostInvoice(program.Q, id, inv.Date, inv.WarehouseID, inv.Items);
            numbering.SaveNextNumber(&program.Q, proposed, true);
            program.T.Commit();
            program.T.StartTransaction();
        }
        programCalls.Prepares += db->CallCounts().Prepares - c0.Prepares;
        programCalls.Executes += db->CallCounts().Executes - c0.Executes;
        programCalls.Fetches += db->CallCounts().Fetches - c0.Fetches;
        programDocs += DocumentsPerSample;
    }};
    const std::string what = std::string("sales invoices of five lines, commit each (200 per sample), ") + where;
    RunAlternating(state, what.c_str(), rawSide, programSide);
    const double p = double(programCalls.Total()) / programDocs, r = double(rawCalls.Total()) / rawDocs;
    std::printf("  client calls: program %.1f per invoice (prepares %.2f, executions %.1f, fetches %.1f), raw %.1f "
                "(starts and commits of transactions count as executions), ratio %.2f\n",
                p, double(programCalls.Prepares) / programDocs, double(programCalls.Executes) / programDocs,
                double(programCalls.Fetches) / programDocs, r, r > 0 ? p / r : 0.0);
    std::fflush(stdout);
    state.counters["calls_ratio"] = r > 0 ? p / r : 0.0;
    Session check(*db);
    if (SelectInteger(check.Q, QStringLiteral("select count(*) from (select GLHISTID from GLHIST group by GLHISTID "
                                              "having sum(BASEAMOUNT) <> 0)")) != 0)
        state.SkipWithError("unbalanced journal");
}

void BM_SalesInvoicePosting(benchmark::State& state)
{
    testsupport::TempCompany company;
    RunSalesInvoices(state, company.Path(), "embedded");
}

// The same through a private Firebird server on loopback, where every client call is a round trip.
void BM_SalesInvoicePostingServer(benchmark::State& state)
{
    testsupport::TestFirebirdServer server;
    server.Start();
    const QString file = server.DataFolder() + QStringLiteral("/sales.fdb");
    if (!QFile::copy(testsupport::TemplateCompanyPath(), file)) {
        state.SkipWithError("cannot copy the company");
        return;
    }
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    RunSalesInvoices(state, server.DatabaseName(QStringLiteral("sales.fdb")), "through a server on loopback");
}

BENCHMARK(BM_SalesInvoicePosting)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SalesInvoicePostingServer)->Iterations(1)->Unit(benchmark::kMillisecond);

constexpr int TrialBalanceRows = 1000000;
constexpr int RowsPerBlock = 50000;
constexpr int TrialBalanceAccounts = 200;

// Two hundred accounts (T001 to T200) beside the seeded ones; the journals post to them.
void AddTrialBalanceAccounts(TIBDatabase& db)
{
    Session s(db);
    TRowEventsSuspension quiet(s.T);
    ExecSQLValues(s.Q, QStringLiteral("execute block as declare i integer = 1; begin while (i <= %1) do begin "
                                      "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('T' || "
                                      "lpad(:i, 3, '0'), 'Trial ' || :i, iif(:i <= 100, 10, 19)); i = i + 1; end end")
                           .arg(TrialBalanceAccounts));
    s.T.Commit();
}

// Posts the rows through GLBalanceTemp (the database folds them into GLHIST and GLHIST_UPDATE):
// journals of four lines on the two hundred accounts over the thirty-six periods of 2022 to
// 2024, each balanced.
void PostLedgerRows(TIBDatabase& db)
{
    Session s(db);
    TRowEventsSuspension quiet(s.T);
    for (int first = 0; first < TrialBalanceRows / 4; first += RowsPerBlock / 4) {
        ExecSQLValues(s.Q, QStringLiteral(
            "execute block as declare variable j integer; declare variable p integer; declare variable y integer; "
            "declare variable a numeric(18,4); declare variable k integer; declare variable s integer; "
            "begin j = %1; while (j < %2) do begin p = mod(j, 12) + 1; y = 2022 + mod(j / 12, 3); "
            "a = mod(j, 997) * 1000 + 0.25; s = 0; while (s < 4) do begin "
            "k = mod(j * 7 + s * 53, 200) + 1; "
            "insert into GLBALANCETEMP (GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, NEWBASEAMOUNT, OLDBASEAMOUNT, "
            "NEWPRIMEAMOUNT, OLDPRIMEAMOUNT, SOURCE, TRANSTYPE, TRANSDESCRIPTION, TRANSDATE, USERID) values "
            "(:j, :s, 'T' || lpad(:k, 3, '0'), :y, :p, iif(:s < 2, :a, -:a), 0, iif(:s < 2, :a, -:a), 0, 'GL', 'JV', "
            "'Bench', dateadd(:p - 1 month to cast(:y || '-01-15' as date)), 1); s = s + 1; end "
            "j = j + 1; end end")
                                  .arg(first + 1)
                                  .arg(first + 1 + RowsPerBlock / 4));
        s.T.Commit();
        s.T.StartTransaction();
    }
}

// The program's balance rebuild folds the queued ledger rows into GLACTUAL (its ledger pass,
// in a transaction like its own), then reads the emptied queue as it does.
void RebuildBalances(TIBDatabase& db)
{
    TIBTransaction t;
    t.SetParams({QStringLiteral("concurrency"), QStringLiteral("nowait")});
    t.SetDefaultDatabase(&db);
    t.StartTransaction();
    TIBSQL q;
    q.SetDatabase(&db);
    q.SetTransaction(&t);
    TGLHist_Update ledger;
    TItemHist_Update items;
    if (!items.TryLock(q) || !ledger.ApplyGLHistUpdates(q, nullptr))
        throw Exception(QStringLiteral("the rebuild folded nothing"));
    t.Commit();
    t.StartTransaction();
    TGLHist_Update::SweepQueue(q);
    t.Commit();
}

void BM_TrialBalance(benchmark::State& state)
{
    testsupport::TempCompany company;
    auto db = testsupport::OpenCompany(company.Path());
    {
        Session s(*db);
        LedgerTest::SeedCompany(s.Q);
        s.T.Commit();
    }
    AddTrialBalanceAccounts(*db);
    PostLedgerRows(*db);
    RebuildBalances(*db);
    Session reader(*db);
    if (SelectInteger(reader.Q, QStringLiteral("select count(*) from GLHIST")) != TrialBalanceRows) {
        state.SkipWithError("the ledger rows were not all posted");
        return;
    }
    std::map<QString, Currency> fromHistory, fromBalances;
    // The reference on the object API: the ledger read in its natural order and sorted for the
    // grouping (the optimizer would walk the account index instead, a page read for nearly every
    // row, several times slower than the plain read).
    TRawCounts rawCalls;
    TRawTransaction rawT(db->Handle(), rawCalls);
    TRawStatement grouped(db->Handle(), rawT.Handle(),
                          "select GLACCOUNT, sum(BASEAMOUNT) from GLHIST where GLYEAR = 2024 group by GLACCOUNT "
                          "plan sort (GLHIST natural)",
                          rawCalls);
    TBenchSide raw{"raw GROUP BY of GLHIST (object API, natural order)", nullptr, [&] {
        fromHistory.clear();
        grouped.ForEachRow(rawT.Handle(), [&] {
            fromHistory[QString::fromUtf8(grouped.TextColumn(0))] += Currency::FromRaw(grouped.Column(1));
        });
        rawT.Commit();
        rawT.Start();
    }};
    TBenchSide balances{"balance table after the rebuild", nullptr, [&] {
        fromBalances.clear();
        QString columns;
        for (int p = 1; p <= 12; ++p)
            columns += QStringLiteral(" + coalesce(BASEAMOUNT%1, 0)").arg(p);
        ExecSQLValues(reader.Q, QStringLiteral("select GLACCOUNT, 0%1 from GLACTUAL where GLYEAR = 2024 and "
                                               "ACTUALBUDGET = 'A'")
                                    .arg(columns));
        for (; !reader.Q.Eof(); reader.Q.Next())
            if (reader.Q.Fields(1).AsCurrency() != Currency() || fromHistory.count(reader.Q.Fields(0).AsString()))
                fromBalances[reader.Q.Fields(0).AsString()] += reader.Q.Fields(1).AsCurrency();
        reader.Q.Close();
    }};
    RunAlternating(state, "trial balance of 2024 over 1,000,000 ledger rows (200 accounts, 2022 to 2024)", raw, balances);
    if (fromHistory != fromBalances || int(fromHistory.size()) != TrialBalanceAccounts)
        state.SkipWithError("the balance table and the ledger history disagree");
}

BENCHMARK(BM_TrialBalance)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

KESTROVA_BENCHMARK_MAIN()
