// Purchase invoices of 5 lines saved and posted through the purchase invoice data module
// (numbering, lines, costs, journal, item history, owing, commit), one commit each, beside the
// same rows written by prepared raw statements in one transaction per document: the header, its
// 5 lines, the 5 item-balance rows (their trigger writes the item history) and the journal's
// balance rows (their trigger writes the journal). Printed: the medians of both sides and the
// ratio measured / raw. --docs=N documents per round (default 20).

#include "BenchMain.h"

#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "ledger/LedgerFixture.h"
#include "purchase/APInvoiceDM.h"
#include "support/CompanyFixture.h"

#include <QtCore/QVariant>
#include <memory>

namespace {

int BenchDocs = 20;
constexpr int Lines = 5;
const TDateTime InvDate = EncodeDate(2026, 3, 5);

QString ItemOf(int i) { return QStringLiteral("I%1").arg(i, 3, 10, QLatin1Char('0')); }

void Seed(TIBDatabase& db)
{
    testsupport::CompanySession s(db);
    ledgertest::LedgerTest::SeedCompany(s.Q);
    const char* rows[] = {
        "update COMPANY set RESERVED3 = 'AVERAGE', FISCALYEAR = 2000, STARTMONTH = 1",
        "insert into TAX (TAXID, TAXCODE, RATE, TAXGLACCOUNT, PTAXGLACCOUNT, TAXNAME) values (1, 'P', 10, '2201', '1601', 'PPN')",
        "update PERSONDATA set TAX1ID = 1 where ID = 20",
        "insert into USERS (USERID, USERNAME, USERLEVEL, PURCHASEC, PURCHASEE) values (1, 'CLERK', 2, 1, 1)",
    };
    for (const char* sql : rows)
        ExecSQLValues(s.Q, QString::fromLatin1(sql));
    for (int i = 0; i < Lines; ++i)
        ExecSQLValues(s.Q, QStringLiteral("insert into Item (ItemNo, ItemType, Unit1, UnitPrice, TaxCodes) values "
                                          "(?, 0, 'PCS', 1000, 'P')"),
                      {ItemOf(i)});
    s.T.Commit();
}

// The module of a clerk's open window: made once, one new invoice after another.
struct ModuleSide {
    explicit ModuleSide(TIBDatabase& db) : Module(nullptr, false, 1, nullptr, &db) { Module.ConnectDatabase(); }
    void SaveOne()
    {
        Module.OpenInvoice(-1);
        Module.SetVendorID(ledgertest::Vendor);
        Module.SetInvoiceDate(InvDate);
        Module.SetInvoiceNo(QStringLiteral("B-%1").arg(Module.Header().APInvoiceID));
        for (int i = 0; i < Lines; ++i) {
            const int k = Module.AppendLine(ItemOf(i));
            Module.SetLineQuantity(k, Currency(2));
        }
        Module.SaveAndCommit();
    }
    TdmAPInvoice Module;
};

struct RawSide {
    explicit RawSide(TIBDatabase& db) : S(db)
    {
        for (TIBSQL* q : {&Header, &Line, &Item, &Ledger}) {
            q->SetDatabase(&db);
            q->SetTransaction(&S.T);
        }
        Header.SetSQLText(QStringLiteral(
            "insert into APINV (APINVOICEID, SEQUENCENO, INVOICENO, POSTED, INVOICEDATE, VENDORID, WAREHOUSEID, APACCOUNT, "
            "RATE, FISCALRATE, RATETYPE, INVOICEISTAXABLE, INCLUSIVETAX, TAX1ID, TAX1CODE, TAX1RATE, CASHDISCOUNT, GLHISTID, "
            "PAYMENT, TAX1AMOUNT, TAX2AMOUNT, ROUNDEDTAX1AMOUNT, ROUNDEDTAX2AMOUNT, INVOICEAMOUNT, ITEMAMOUNT, "
            "EXPENSEAMOUNT, OWING, OWINGDC, PAIDAMOUNT, RETURNAMOUNT, BILL, GLYEAR, GLPERIOD) values (?, ?, ?, 1, ?, 20, 1, "
            "'2101', 1, 1, 0, 1, 0, 1, 'P', 10, 0, ?, 0, ?, 0, ?, 0, ?, ?, 0, ?, 0, 0, 0, 0, 2026, 3)"));
        Line.SetSQLText(QStringLiteral(
            "insert into APITMDET (APINVOICEID, SEQ, ITEMNO, QUANTITY, ITEMUNIT, UNITRATIO, BRUTOUNITPRICE, UNITPRICE, "
            "TAXCODES, TAXABLEAMOUNT1, TAXABLEAMOUNT2, ITEMHISTID, WAREHOUSEID, ITEMCOST, ITEMCOSTBASE, QTYUSED) values "
            "(?, ?, ?, 2, 'PCS', 1, 1000, 1000, 'P', 2000, 0, ?, 1, 1000, 1000, 0)"));
        Item.SetSQLText(QStringLiteral(
            "insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, TransType, TransDate, "
            "Description, SellingPrice, Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID, OrderID, OldOrderID, "
            "QtyControl) values (?, ?, 2, 0, 0, 2026, 3, 'P', ?, 'Bench', 1000, 1000, 1000, -1, 1, ?, ?, ?, 0)"));
        Ledger.SetSQLText(QStringLiteral(
            "Insert Into GLBalanceTemp (GLHistID, Seq, GLAccount, GLYear, GLPeriod, NewBaseAmount, OldBaseAmount, "
            "NewPrimeAmount, OldPrimeAmount, Source, TransType, TransDescription, TransDate, InvoiceID, UserID) values "
            "(?, ?, ?, 2026, 3, ?, 0, ?, 0, 'AP', 'INV', 'Bench', ?, ?, 1)"));
        S.T.Commit();
    }
    void SaveOne()
    {
        S.T.StartTransaction();
        const int id = SelectInteger(S.Q, QStringLiteral("select APINVID from GETAPINVID"));
        const int gl = SelectInteger(S.Q, QStringLiteral("select GLHistID from GetGLHistID"));
        const Currency subtotal(2000 * Lines), tax(200 * Lines), total = subtotal + tax;
        Header.Params(0).SetAsInteger(id);
        Header.Params(1).SetAsString(QStringLiteral("RAW%1").arg(id));
        Header.Params(2).SetAsString(QStringLiteral("B-%1").arg(id));
        Header.Params(3).SetAsDate(InvDate);
        Header.Params(4).SetAsInteger(gl);
        Header.Params(5).SetAsCurrency(tax);
        Header.Params(6).SetAsCurrency(tax);
        Header.Params(7).SetAsCurrency(total);
        Header.Params(8).SetAsCurrency(subtotal);
        Header.Params(9).SetAsCurrency(total);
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
            Item.Params(4).SetAsInteger(id);
            Item.Params(5).SetAsInteger(id);
            Item.ExecQuery();
        }
        const struct {
            const char* account;
            Currency amount;
        } rows[] = {{"1301", subtotal}, {"1601", tax}, {"2101", -tax}, {"2101", -subtotal}};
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

void BM_PurchaseInvoiceSaveAndPost(benchmark::State& state)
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
    RunAlternating(state, "purchase invoice of 5 lines, save and post per document",
                   {"raw_inserts", nullptr, [&] { for (int d = 0; d < BenchDocs; ++d) raw.SaveOne(); }},
                   {"invoice_module", nullptr, [&] { for (int d = 0; d < BenchDocs; ++d) module.SaveOne(); }});
}
BENCHMARK(BM_PurchaseInvoiceSaveAndPost)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchMain(argc, argv, {{"--docs=", &BenchDocs, 1}});
}
