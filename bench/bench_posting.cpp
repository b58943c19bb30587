// Saving sales invoices of five lines end to end, one commit each: the document number from
// the numbering class (stored in its own short transaction), the invoice and line rows, the
// journal built by the line builders and posted through GLBalanceTemp; against the same rows
// and the item history of its stock lines through TPostItem_SI and ItemBalTemp; against the
// same rows (invoice, lines, next number, the journal's GLHIST rows, the ITEMHIST rows of the
// stock lines) inserted by prepared raw statements
// with a commit each. Same company file, the two sides alternate after a warm-up; medians.

#include "BenchMain.h"

#include "ledger/InvoicePosting.h"
#include "ledger/LedgerFixture.h"
#include "ledger/ItemUpdateUnit.h"
#include "core/ActivityNumber.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "support/CompanyFixture.h"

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
        invoice.SetSQLText(QStringLiteral("insert into ARINV (ARINVOICEID, INVOICENO, DELIVERYORDER, INVOICEDATE, CUSTOMERID, "
                                          "GLHISTID, WAREHOUSEID, RATE, RATETYPE, ARACCOUNT) values (?, ?, 0, ?, 10, ?, 1, "
                                          "1, 0, '1201')"));
        line.SetSQLText(QStringLiteral("insert into ARINVDET (ARINVOICEID, SEQ, ITEMNO, QUANTITY, UNITRATIO, UNITPRICE, "
                                       "WAREHOUSEID) values (?, ?, ?, ?, ?, ?, 1)"));
        next.SetSQLText(QStringLiteral("update or insert into NextInvoiceNumber (ModuleID, NextNumber) values (4, ?) "
                                       "matching (ModuleID)"));
        history.SetSQLText(QStringLiteral("insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, SOURCE, "
                                          "TRANSTYPE, TRANSDATE, BASEAMOUNT, PRIMEAMOUNT, TRANSDESCRIPTION, INVOICEID, "
                                          "PERSONID) values (?, ?, ?, 2024, 5, 'AR', 'INV', '2024-05-10', ?, ?, ?, ?, "
                                          "10)"));
        items.SetSQLText(QStringLiteral("insert into ITEMHIST (ITEMHISTID, ITEMNO, TXDATE, QUANTITY, COST, COSTAVR, TXTYPE, "
                                        "GLYEAR, GLPERIOD, DESCRIPTION, SELLINGPRICE, WAREHOUSEID, INVOICEID) values (?, ?, "
                                        "'2024-05-10', ?, ?, ?, 'S', 2024, 5, 'Sales Invoice', ?, 1, ?)"));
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

} // namespace

KESTROVA_BENCHMARK_MAIN()
