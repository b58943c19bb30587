// Saving sales invoices of five lines end to end, one commit each: the document number from
// the numbering class (stored in its own short transaction), the invoice and line rows, the
// journal built by the line builders and posted through GLBalanceTemp; against the same rows
// and the item history of its stock lines through TPostItem_SI and ItemBalTemp; against the
// same rows (invoice, lines, next number, the journal's GLHIST rows, the ITEMHIST rows of the
// stock lines) inserted by prepared raw statements
// with a commit each. Same company file, the two sides alternate after a warm-up; medians.
//
// A trial balance of one year over 1,000,000 posted ledger rows: read from the balance table
// GLACTUAL (after the balance work of the postings has been folded into it, as the balance
// rebuild does) against a raw full scan of GLHIST summed per account. Both sides fetch every
// row they read and total it per account; the totals must agree.

#include "BenchMain.h"

#include "ledger/InvoicePosting.h"
#include "ledger/LedgerFixture.h"
#include "ledger/ItemUpdateUnit.h"
#include "core/ActivityNumber.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "support/CompanyFixture.h"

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

void BM_SalesInvoicePosting(benchmark::State& state)
{
    testsupport::TempCompany company;
    auto db = testsupport::OpenCompany(company.Path());
    {
        Session s(*db);
        LedgerTest::SeedCompany(s.Q);
        ExecSQLValues(s.Q, QStringLiteral("update COMPANY set RESERVED3 = 'AVERAGE'"));
        s.T.Commit();
    }
    Session program(*db);
    Session raw(*db);
    int nextID = 1;

    TBenchSide rawSide{"raw statements", nullptr, [&] {
        TIBSQL number, invoice, line, next, history, items;
        for (TIBSQL* q : {&number, &invoice, &line, &next, &history, &items}) {
            q->SetDatabase(db.get());
            q->SetTransaction(&raw.T);
        }
        number.SetSQLText(QStringLiteral("Select NextNumber from NextInvoiceNumber where ModuleID = 4"));
        // The same columns the program side writes.
        invoice.SetSQLText(QStringLiteral("insert into ARINV (ARINVOICEID, INVOICENO, DELIVERYORDER, INVOICEDATE, CUSTOMERID, "
                                          "GLHISTID, WAREHOUSEID, RATE, RATETYPE, ARACCOUNT, FREIGHT, CASHDISCOUNT, "
                                          "TAX1AMOUNT, TAX2AMOUNT, PAYMENT, DEPOSITTO) values (?, ?, 0, ?, 10, ?, 1, 1, 0, "
                                          "'1201', 0, 0, 0, 0, 0, '')"));
        line.SetSQLText(QStringLiteral("insert into ARINVDET (ARINVOICEID, SEQ, ITEMNO, QUANTITY, UNITRATIO, UNITPRICE, "
                                       "ITEMHISTID, WAREHOUSEID, DEPTID, PROJECTID) values (?, ?, ?, ?, ?, ?, ?, 1, 0, 0)"));
        next.SetSQLText(QStringLiteral("update or insert into NextInvoiceNumber (ModuleID, NextNumber) values (4, ?) "
                                       "matching (ModuleID)"));
        history.SetSQLText(QStringLiteral("insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, SOURCE, "
                                          "TRANSTYPE, TRANSDATE, BASEAMOUNT, PRIMEAMOUNT, TRANSDESCRIPTION, INVOICEID, "
                                          "PERSONID) values (?, ?, ?, 2024, 5, 'AR', 'INV', '2024-05-10', ?, ?, ?, ?, "
                                          "10)"));
        items.SetSQLText(QStringLiteral("insert into ITEMHIST (ITEMHISTID, ITEMNO, TXDATE, QUANTITY, COST, COSTAVR, TXTYPE, "
                                        "GLYEAR, GLPERIOD, DESCRIPTION, SELLINGPRICE, WAREHOUSEID, INVOICEID, QTYCONTROL) "
                                        "values (?, ?, '2024-05-10', ?, ?, ?, 'S', 2024, 5, 'Sales Invoice', ?, 1, ?, 0)"));
        const struct {
            const char* account;
            const char* amount;
        } rows[] = {{"1201", "194000"}, {"4101", "-176000"}, {"5101", "100000"}, {"1301", "-100000"}, {"4102", "-18000"}};
        for (int d = 0; d < DocumentsPerSample; ++d) {
            const int id = nextID++;
            const QString no = QStringLiteral("R-%1").arg(id);
            number.ExecQuery();
            number.Close();
            invoice.Params(0).SetAsInteger(id);
            invoice.Params(1).SetAsString(no);
            invoice.Params(2).SetAsDate(EncodeDate(2024, 5, 10));
            invoice.Params(3).SetAsInteger(id);
            invoice.ExecQuery();
            const SalesInvoice inv = FiveLines(id, no);
            int seq = 0;
            for (const TItemRecord& r : inv.Items) {
                line.Params(0).SetAsInteger(id);
                line.Params(1).SetAsInteger(++seq);
                line.Params(2).SetAsString(r.ItemNo);
                line.Params(3).SetAsCurrency(r.NewQty / r.UnitRatio);
                line.Params(4).SetAsCurrency(r.UnitRatio);
                line.Params(5).SetAsCurrency(r.NewValue);
                line.Params(6).SetAsInteger(r.ItemHistID);
                line.ExecQuery();
                if (r.ItemType != 0)
                    continue;
                items.Params(0).SetAsInteger(r.ItemHistID);
                items.Params(1).SetAsString(r.ItemNo);
                items.Params(2).SetAsCurrency(-r.NewQty);
                items.Params(3).SetAsCurrency(r.LineCost / r.NewQty);
                items.Params(4).SetAsCurrency(r.LineCost / r.NewQty);
                items.Params(5).SetAsCurrency(r.NewValue / r.UnitRatio);
                items.Params(6).SetAsInteger(id);
                items.ExecQuery();
            }
            int n = 0;
            for (const auto& row : rows) {
                history.Params(0).SetAsInteger(id);
                history.Params(1).SetAsInteger(n++);
                history.Params(2).SetAsString(QString::fromLatin1(row.account));
                history.Params(3).SetAsCurrency(Currency::FromString(QString::fromLatin1(row.amount)));
                history.Params(4).SetAsCurrency(Currency::FromString(QString::fromLatin1(row.amount)));
                history.Params(5).SetAsString(QStringLiteral("Sales Invoice : ") + no);
                history.Params(6).SetAsInteger(id);
                history.ExecQuery();
            }
            next.Params(0).SetAsString(QString::number(id + 1));
            next.ExecQuery();
            raw.T.Commit();
            raw.T.StartTransaction();
        }
    }};
    TBenchSide programSide{"program", nullptr, [&] {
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
    }};
    RunAlternating(state, "sales invoices of five lines, commit each (200 per sample)", rawSide, programSide);
    Session check(*db);
    if (SelectInteger(check.Q, QStringLiteral("select count(*) from (select GLHISTID from GLHIST group by GLHISTID "
                                              "having sum(BASEAMOUNT) <> 0)")) != 0)
        state.SkipWithError("unbalanced journal");
}

BENCHMARK(BM_SalesInvoicePosting)->Iterations(1)->Unit(benchmark::kMillisecond);

constexpr int TrialBalanceRows = 1000000;
constexpr int RowsPerBlock = 50000;

// Posts the rows through GLBalanceTemp (the database folds them into GLHIST and GLHIST_UPDATE):
// journals of four lines on eight accounts over the twelve periods of 2024, each balanced.
void PostLedgerRows(TIBDatabase& db)
{
    Session s(db);
    for (int first = 0; first < TrialBalanceRows / 4; first += RowsPerBlock / 4) {
        ExecSQLValues(s.Q, QStringLiteral(
            "execute block as declare variable j integer; declare variable p integer; declare variable a numeric(18,4); "
            "begin j = %1; while (j < %2) do begin p = mod(j, 12) + 1; a = mod(j, 997) * 1000 + 0.25; "
            "insert into GLBALANCETEMP (GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, NEWBASEAMOUNT, OLDBASEAMOUNT, "
            "NEWPRIMEAMOUNT, OLDPRIMEAMOUNT, SOURCE, TRANSTYPE, TRANSDESCRIPTION, TRANSDATE, USERID) values "
            "(:j, 0, iif(mod(:j, 2) = 0, '1201', '1101'), 2024, :p, :a, 0, :a, 0, 'AR', 'INV', 'Bench', "
            "dateadd(:p - 1 month to date '2024-01-15'), 1); "
            "insert into GLBALANCETEMP (GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, NEWBASEAMOUNT, OLDBASEAMOUNT, "
            "NEWPRIMEAMOUNT, OLDPRIMEAMOUNT, SOURCE, TRANSTYPE, TRANSDESCRIPTION, TRANSDATE, USERID) values "
            "(:j, 1, iif(mod(:j, 3) = 0, '4101', '4102'), 2024, :p, -:a + 100, 0, -:a + 100, 0, 'AR', 'INV', 'Bench', "
            "dateadd(:p - 1 month to date '2024-01-15'), 1); "
            "insert into GLBALANCETEMP (GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, NEWBASEAMOUNT, OLDBASEAMOUNT, "
            "NEWPRIMEAMOUNT, OLDPRIMEAMOUNT, SOURCE, TRANSTYPE, TRANSDESCRIPTION, TRANSDATE, USERID) values "
            "(:j, 2, iif(mod(:j, 5) = 0, '5101', '6201'), 2024, :p, 400, 0, 400, 0, 'AR', 'INV', 'Bench', "
            "dateadd(:p - 1 month to date '2024-01-15'), 1); "
            "insert into GLBALANCETEMP (GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, NEWBASEAMOUNT, OLDBASEAMOUNT, "
            "NEWPRIMEAMOUNT, OLDPRIMEAMOUNT, SOURCE, TRANSTYPE, TRANSDESCRIPTION, TRANSDATE, USERID) values "
            "(:j, 3, iif(mod(:j, 7) = 0, '1301', '2201'), 2024, :p, -500, 0, -500, 0, 'AR', 'INV', 'Bench', "
            "dateadd(:p - 1 month to date '2024-01-15'), 1); "
            "j = j + 1; end end")
                                  .arg(first + 1)
                                  .arg(first + 1 + RowsPerBlock / 4));
        s.T.Commit();
        s.T.StartTransaction();
    }
}

// Folds the waiting ledger amounts into GLACTUAL as the balance rebuild's ledger pass does.
void FoldLedgerWork(TIBDatabase& db)
{
    Session s(db);
    struct Total {
        QString Account;
        int Year, Period;
        Currency Base, Prime;
    };
    std::vector<Total> totals;
    ExecSQLValues(s.Q, QStringLiteral("select GLAccount, GLYear, GLPeriod, sum(Invert * BaseAmount), sum(Invert * "
                                      "PrimeAmount) from GLHIST_UPDATE group by GLAccount, GLYear, GLPeriod"));
    for (; !s.Q.Eof(); s.Q.Next())
        totals.push_back({s.Q.Fields(0).AsString(), s.Q.Fields(1).AsInteger(), s.Q.Fields(2).AsInteger(),
                          s.Q.Fields(3).AsCurrency(), s.Q.Fields(4).AsCurrency()});
    s.Q.Close();
    for (const Total& t : totals) {
        if (SelectInteger(s.Q, QStringLiteral("select count(*) from GLACTUAL where GLACCOUNT = ? and GLYEAR = ?"),
                          {t.Account, t.Year}) > 0)
            ExecSQLValues(s.Q, QStringLiteral("update GLACTUAL set BASEAMOUNT%1 = coalesce(BASEAMOUNT%1, 0) + ?, "
                                              "PRIMEAMOUNT%1 = coalesce(PRIMEAMOUNT%1, 0) + ? where GLACCOUNT = ? and "
                                              "GLYEAR = ?")
                                   .arg(t.Period),
                          {QVariant::fromValue(t.Base), QVariant::fromValue(t.Prime), t.Account, t.Year});
        else
            ExecSQLValues(s.Q, QStringLiteral("insert into GLACTUAL (GLACCOUNT, GLYEAR, ACTUALBUDGET, BASEAMOUNT%1, "
                                              "PRIMEAMOUNT%1) values (?, ?, 'A', ?, ?)")
                                   .arg(t.Period),
                          {t.Account, t.Year, QVariant::fromValue(t.Base), QVariant::fromValue(t.Prime)});
    }
    ExecSQLValues(s.Q, QStringLiteral("delete from GLHIST_UPDATE"));
    s.Q.Close();
    s.T.Commit();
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
    PostLedgerRows(*db);
    FoldLedgerWork(*db);
    Session reader(*db);
    if (SelectInteger(reader.Q, QStringLiteral("select count(*) from GLHIST")) != TrialBalanceRows) {
        state.SkipWithError("the ledger rows were not all posted");
        return;
    }
    std::map<QString, Currency> fromHistory, fromBalances;
    TBenchSide raw{"raw full scan of GLHIST", nullptr, [&] {
        fromHistory.clear();
        ExecSQLValues(reader.Q, QStringLiteral("select GLACCOUNT, BASEAMOUNT from GLHIST where GLYEAR = 2024"));
        for (; !reader.Q.Eof(); reader.Q.Next())
            fromHistory[reader.Q.Fields(0).AsString()] += reader.Q.Fields(1).AsCurrency();
        reader.Q.Close();
    }};
    TBenchSide balances{"balance table", nullptr, [&] {
        fromBalances.clear();
        QString columns;
        for (int p = 1; p <= 12; ++p)
            columns += QStringLiteral(" + coalesce(BASEAMOUNT%1, 0)").arg(p);
        ExecSQLValues(reader.Q, QStringLiteral("select GLACCOUNT, coalesce(BASEAMOUNTOPBAL, 0)%1 from GLACTUAL where "
                                               "GLYEAR = 2024 and ACTUALBUDGET = 'A'")
                                    .arg(columns));
        for (; !reader.Q.Eof(); reader.Q.Next())
            fromBalances[reader.Q.Fields(0).AsString()] += reader.Q.Fields(1).AsCurrency();
        reader.Q.Close();
    }};
    RunAlternating(state, "trial balance of 2024 over 1,000,000 ledger rows", raw, balances);
    if (fromHistory != fromBalances)
        state.SkipWithError("the balance table and the ledger history disagree");
}

BENCHMARK(BM_TrialBalance)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

KESTROVA_BENCHMARK_MAIN()
