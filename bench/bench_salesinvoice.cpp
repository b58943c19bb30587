// Sales invoices of 5 lines saved and posted through the invoice data module (numbering, lines,
// stock check, journal, item history, commit), one commit each, beside the same rows written by
// prepared raw statements in one transaction per document: the header, its 5 lines, the 5
// item-balance rows (their trigger writes the item history) and the journal's balance rows
// (their trigger writes the journal). Then the invoice list of 100,000 invoices opened through
// the list module beside the same select read raw. Printed: the medians of both sides and the
// ratio measured / raw. --docs=N documents per round (default 20), --invoices=N for the list.

#include "BenchMain.h"

#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "ledger/LedgerFixture.h"
#include "sales/ARInvoiceDM.h"
#include "support/CompanyFixture.h"

#include <QtCore/QVariant>
#include <memory>

namespace {

int BenchDocs = 20;
int ListInvoices = 100000;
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

// The module of a clerk's open window: made once, one new invoice after another.
struct ModuleSide {
    explicit ModuleSide(TIBDatabase& db) : Module(nullptr, false, 1, nullptr, &db) { Module.ConnectDatabase(); }
    void SaveOne()
    {
        Module.OpenInvoice(-1);
        Module.SetCustomerID(ledgertest::Customer);
        Module.SetInvoiceDate(InvDate);
        for (int i = 0; i < Lines; ++i) {
            const int k = Module.AppendLine(ItemOf(i));
            Module.SetLineQuantity(k, Currency(2));
        }
        Module.SaveAndCommit();
    }
    TdmARInvoice Module;
};

struct RawSide {
    explicit RawSide(TIBDatabase& db) : S(db)
    {
        for (TIBSQL* q : {&Header, &Line, &Item, &Ledger}) {
            q->SetDatabase(&db);
            q->SetTransaction(&S.T);
        }
        Header.SetSQLText(QStringLiteral(
            "insert into ARINV (ARINVOICEID, INVOICENO, DELIVERYORDER, INVOICEDATE, CUSTOMERID, WAREHOUSEID, ARACCOUNT, "
            "RATE, FISCALRATE, RATETYPE, CUSTOMERISTAXABLE, INCLUSIVETAX, TAX1ID, TAX1CODE, TAX1RATE, CASHDISCOUNT, "
            "FREIGHT, GLHISTID, PAYMENT, TAX1AMOUNT, TAX2AMOUNT, INVOICEAMOUNT, OWING, OWINGDC, PAIDAMOUNT, RETURNAMOUNT, "
            "PRINTED) values (?, ?, 0, ?, 10, 1, '1201', 1, 1, 0, 1, 0, 1, 'P', 10, 0, 0, ?, 0, ?, 0, ?, ?, ?, 0, 0, 0)"));
        Line.SetSQLText(QStringLiteral(
            "insert into ARINVDET (ARINVOICEID, SEQ, ITEMNO, QUANTITY, ITEMUNIT, UNITRATIO, BRUTOUNITPRICE, UNITPRICE, "
            "TAXCODES, TAXABLEAMOUNT1, TAXABLEAMOUNT2, ITEMHISTID, WAREHOUSEID) values (?, ?, ?, 2, 'PCS', 1, 5000, 5000, "
            "'P', 10000, 0, ?, 1)"));
        Item.SetSQLText(QStringLiteral(
            "insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, TransType, TransDate, "
            "Description, SellingPrice, Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID, OrderID, OldOrderID, "
            "QtyControl) values (?, ?, -2, 0, 0, 2026, 3, 'S', ?, 'Bench', 5000, 1000, 1000, -1, 1, ?, 0, 0, 0)"));
        Ledger.SetSQLText(QStringLiteral(
            "Insert Into GLBalanceTemp (GLHistID, Seq, GLAccount, GLYear, GLPeriod, NewBaseAmount, OldBaseAmount, "
            "NewPrimeAmount, OldPrimeAmount, Source, TransType, TransDescription, TransDate, InvoiceID, UserID) values "
            "(?, ?, ?, 2026, 3, ?, 0, ?, 0, 'AR', 'INV', 'Bench', ?, ?, 1)"));
        S.T.Commit();
    }
    void SaveOne()
    {
        S.T.StartTransaction();
        const int id = SelectInteger(S.Q, QStringLiteral("select ARINVID from GETARINV_ID_NO"));
        const int gl = SelectInteger(S.Q, QStringLiteral("select GLHistID from GetGLHistID"));
        const Currency subtotal(10000 * Lines), tax(1000 * Lines), total = subtotal + tax;
        Header.Params(0).SetAsInteger(id);
        Header.Params(1).SetAsString(QStringLiteral("RAW%1").arg(id));
        Header.Params(2).SetAsDate(InvDate);
        Header.Params(3).SetAsInteger(gl);
        Header.Params(4).SetAsCurrency(tax);
        Header.Params(5).SetAsCurrency(total);
        Header.Params(6).SetAsCurrency(total);
        Header.Params(7).SetAsCurrency(total);
        Header.ExecQuery();
        for (int i = 0; i < Lines; ++i) {
            const int hist = SelectInteger(S.Q, QStringLiteral("select ItemHistID from GETITEMHISTID"));
            Line.Params(0).SetAsInteger(id);
            Line.Params(1).SetAsInteger(i + 1);
            Line.Params(2).SetAsString(ItemOf(i));
            Line.Params(3).SetAsInteger(hist);
            Line.ExecQuery();
            Item.Params(0).SetAsInteger(hist);
            Item.Params(1).SetAsString(ItemOf(i));
            Item.Params(2).SetAsDate(InvDate);
            Item.Params(3).SetAsInteger(id);
            Item.ExecQuery();
        }
        const struct {
            const char* account;
            Currency amount;
        } rows[] = {{"1201", total}, {"2201", -tax}, {"4101", -subtotal}, {"5101", Currency(2000 * Lines)},
                    {"1301", Currency(-2000 * Lines)}};
        int seq = 0;
        for (const auto& r : rows) {
            Ledger.Params(0).SetAsInteger(gl);
            Ledger.Params(1).SetAsInteger(seq++);
            Ledger.Params(2).SetAsString(QString::fromLatin1(r.account));
            Ledger.Params(3).SetAsCurrency(r.amount);
            Ledger.Params(4).SetAsCurrency(r.amount);
            Ledger.Params(5).SetAsDate(InvDate);
            Ledger.Params(6).SetAsInteger(id);
            Ledger.ExecQuery();
        }
        S.T.Commit();
    }
    testsupport::CompanySession S;
    TIBSQL Header, Line, Item, Ledger;
};

void BM_SalesInvoiceSaveAndPost(benchmark::State& state)
{
    testsupport::TempCompany company;
    auto db = testsupport::OpenCompany(company.Path());
    Seed(*db);
    ModuleSide module(*db);
    RawSide raw(*db);
    // The client calls of one document of each side, once the module has run one before.
    module.SaveOne();
    for (int side = 0; side < 2; ++side) {
        const auto before = db->CallCounts();
        side == 0 ? raw.SaveOne() : module.SaveOne();
        const auto after = db->CallCounts();
        std::printf("%s: %lld prepares, %lld executions, %lld fetches per document\n",
                    side == 0 ? "raw_inserts" : "invoice_module", (long long)(after.Prepares - before.Prepares),
                    (long long)(after.Executes - before.Executes), (long long)(after.Fetches - before.Fetches));
    }
    RunAlternating(state, "sales invoice of 5 lines, save and post per document",
                   {"raw_inserts", nullptr, [&] { for (int d = 0; d < BenchDocs; ++d) raw.SaveOne(); }},
                   {"invoice_module", nullptr, [&] { for (int d = 0; d < BenchDocs; ++d) module.SaveOne(); }});
}
BENCHMARK(BM_SalesInvoiceSaveAndPost)->Iterations(1)->Unit(benchmark::kMillisecond);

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
    RunAlternating(state, "invoice list of 100,000 invoices, opened",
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
    return BenchMain(argc, argv, {{"--docs=", &BenchDocs, 1}, {"--invoices=", &ListInvoices, 1}});
}
