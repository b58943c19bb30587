// Purchase invoices of 5 lines saved and posted through the purchase invoice data module
// (numbering, lines, costs, journal, item history, owing, transaction history, commit), one commit
// each, beside the same rows written by raw statements on the client library's object API
// (bench/RawStatement.h) in one transaction per document: the ids in one read, the transaction
// history (whose procedure writes the audit rows), the header, its 5 lines, the 5 item-balance
// rows (their trigger writes the item history), the journal's balance rows (their trigger writes
// the journal) and the next number. Before the clock starts one document of each side is saved
// and the rows each adds to every table are compared value by value: the bench stops when the
// sides do not write the same rows with the same values. The raw side numbers its invoices from
// a numbering row of its own. Embedded and through a private Firebird server on loopback (the
// fixture of the tests). Printed: the medians of both sides and the ratio measured / raw, and
// the client calls per document of each side. --docs=N documents per round (default 20),
// --no-server skips the server.

#include "BenchMain.h"
#include "BenchServer.h"
#include "CompanyRows.h"
#include "RawStatement.h"

#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "support/LedgerFixture.h"
#include "purchase/APInvoiceDM.h"
#include "support/CompanyFixture.h"

#include <QtCore/QVariant>
#include <memory>

namespace {

int BenchDocs = 20;
bool UseServer = true;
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

// The same rows by the object API, every value bound: the ids in one read, the transaction
// history, the header, the lines with their item-balance rows, the journal's balance rows, the
// next number; one commit.
struct RawSide {
    RawSide(TIBDatabase& db, int module, const TBenchHistoryKind& history)
        : Att(db.Handle()), T(Att, Counts),
          Ids(Att, T.Handle(),
              RawIdsSql({{"APINV_GEN", 1}, {"GLHIST_GEN", 1}, {"ITEMHIST_GEN", Lines}}, module).constData(),
              Counts),
          History(Att, T.Handle(), RawHistorySql(history).constData(), Counts),
          Header(Att, T.Handle(),
                 "insert into APINV (APINVOICEID, SEQUENCENO, INVOICENO, POSTED, INVOICEDATE, VENDORID, WAREHOUSEID, "
                 "APACCOUNT, RATE, FISCALRATE, RATETYPE, INVOICEISTAXABLE, INCLUSIVETAX, TAX1ID, TAX1CODE, TAX1RATE, "
                 "CASHDISCOUNT, GLHISTID, PAYMENT, TAX1AMOUNT, TAX2AMOUNT, ROUNDEDTAX1AMOUNT, ROUNDEDTAX2AMOUNT, "
                 "INVOICEAMOUNT, ITEMAMOUNT, EXPENSEAMOUNT, OWING, OWINGDC, PAIDAMOUNT, RETURNAMOUNT, BILL, GLYEAR, "
                 "GLPERIOD, TRANSACTIONID, TAX2RATE, TAXPAIDAMOUNT, DISCPAYMENT, TAXDISCPAYMENT, TAXRETURNAMOUNT, "
                 "GETFROMPO, TAXDATE, PPH23AMOUNT, INVTAXNO2, SSPDATE, EXPENSESJOURNALDATETYPE, ISDPPO, TAX1AMOUNTDP, "
                 "ROUNDEDTAX1DP, TAX2AMOUNTDP, ROUNDEDTAX2DP, FREIGHT, DPAMOUNT, DPTAX) values (?, ?, ?, 1, ?, 20, 1, '2101', 1, 1, "
                 "0, 1, 0, 1, 'P', 10, 0, ?, 0, ?, 0, ?, 0, ?, ?, 0, ?, 0, 0, 0, 0, 2026, 3, ?, 0, 0, 0, 0, 0, 0, ?, 0, ?, ?, "
                 "0, 0, 0, 0, 0, 0, 0, 0, 0)",
                 Counts),
          Line(Att, T.Handle(),
               "insert into APITMDET (APINVOICEID, SEQ, ITEMNO, QUANTITY, ITEMUNIT, UNITRATIO, BRUTOUNITPRICE, UNITPRICE, "
               "TAXCODES, TAXABLEAMOUNT1, TAXABLEAMOUNT2, ITEMHISTID, WAREHOUSEID, ITEMCOST, ITEMCOSTBASE, QTYUSED, "
               "QTYCONTROL) values (?, ?, ?, 2, 'PCS', 1, 1000, 1000, 'P', 2000, 0, ?, 1, 1000, 1000, 0, 0)",
               Counts),
          Item(Att, T.Handle(),
               "insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, TransType, "
               "TransDate, Description, SellingPrice, Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID, OrderID, "
               "OldOrderID, QtyControl) values (?, ?, 2, 0, 0, 2026, 3, 'P', ?, ?, 1000, 1000, 1000, -1, 1, ?, ?, ?, 0)",
               Counts),
          Ledger(Att, T.Handle(),
                 "Insert Into GLBalanceTemp (GLHistID, Seq, GLAccount, GLYear, GLPeriod, NewBaseAmount, OldBaseAmount, "
                 "NewPrimeAmount, OldPrimeAmount, Source, TransType, TransDescription, TransDate, PersonID, InvoiceID, "
                 "UserID) values (?, ?, ?, 2026, 3, ?, 0, ?, 0, 'AP', 'INV', ?, ?, 20, ?, 1)",
                 Counts),
          Next(Att, T.Handle(),
               RawNextNumberSql(module).constData(),
               Counts)
    {
    }
    void SaveOne()
    {
        Ids.SelectInt(T.Handle());
        const int64_t id = Ids.Column(0), gl = Ids.Column(1), lastHist = Ids.Column(2), number = Ids.Column(3);
        const QByteArray numberText = QByteArray::number(number);
        // A new document's history row names no number.
        History.SetText(0, QByteArray());
        const int64_t transaction = History.SelectInt(T.Handle());
        const Currency subtotal(2000 * Lines), tax(200 * Lines), total = subtotal + tax;
        const QByteArray description = QByteArrayLiteral("Purchase Invoice : ") + numberText;
        Header.SetInt(0, id);
        Header.SetText(1, numberText);
        Header.SetText(2, "B-" + QByteArray::number(id));
        Header.SetDate(3, InvDate);
        Header.SetInt(4, gl);
        Header.SetAmount(5, tax);
        Header.SetAmount(6, tax);
        Header.SetAmount(7, total);
        Header.SetAmount(8, subtotal);
        Header.SetAmount(9, total);
        Header.SetInt(10, transaction);
        Header.SetDate(11, InvDate);
        Header.SetText(12, "B-" + QByteArray::number(id));
        Header.SetDate(13, InvDate);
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
            Item.SetDate(2, InvDate);
            Item.SetText(3, QByteArrayLiteral("Purchase On Invoice No:") + numberText);
            Item.SetInt(4, id);
            Item.SetInt(5, id);
            Item.SetInt(6, id);
            Item.Execute(T.Handle());
        }
        const struct {
            const char* account;
            Currency amount;
        } rows[] = {{ledgertest::Accounts::Inventory, subtotal}, {ledgertest::Accounts::VATIn, tax},
                    {ledgertest::Accounts::Payable, -tax}, {ledgertest::Accounts::Payable, -subtotal}};
        int seq = 0;
        for (const auto& r : rows) {
            Ledger.SetInt(0, gl);
            Ledger.SetInt(1, seq++);
            Ledger.SetText(2, QByteArray(r.account));
            Ledger.SetAmount(3, r.amount);
            Ledger.SetAmount(4, r.amount);
            Ledger.SetText(5, description);
            Ledger.SetDate(6, InvDate);
            Ledger.SetInt(7, id);
            Ledger.Execute(T.Handle());
        }
        Next.SetText(0, QByteArray::number(number + 1));
        Next.Execute(T.Handle());
        T.Commit();
        T.Start();
    }
    Firebird::IAttachment* Att;
    TRawCounts Counts;
    TRawTransaction T;
    TRawStatement Ids, History, Header, Line, Item, Ledger, Next;
};

// What two sides cannot write alike: the keys from the generators, the numbers and the
// numbering row each side has (and the journal's and item history's texts that name the number),
// the moments of entry.
const QStringList PurchaseMasked = {
    QStringLiteral("APINVOICEID"), QStringLiteral("SEQUENCENO"), QStringLiteral("INVOICENO"), QStringLiteral("GLHISTID"),
    QStringLiteral("ITEMHISTID"), QStringLiteral("INVOICEID"), QStringLiteral("ORDERID"), QStringLiteral("AUDITID"),
    QStringLiteral("TRANSACTIONID"), QStringLiteral("TRANSHISTORYID"), QStringLiteral("COUPLEID"),
    QStringLiteral("MODIDATE"), QStringLiteral("CHANGEDID"), QStringLiteral("RECALC_ITEMHIST"),
    QStringLiteral("ITEMHIST_UPDATE.SEQ"), QStringLiteral("ITEMHIST_RECALC.SEQ"), QStringLiteral("ITEMSTATE_UPDATE.SEQ"),
    QStringLiteral("NEXTINVOICENUMBER.MODULEID"), QStringLiteral("NEXTINVOICENUMBER.NEXTNUMBER"),
    QStringLiteral("TRANSHISTORY.HISTORYDATE"), QStringLiteral("TRANSHISTORY.CREATEDTIME"),
    QStringLiteral("GLHIST.TRANSDESCRIPTION"), QStringLiteral("AUDIT.TRANSDESCRIPTION"), QStringLiteral("ITEMHIST.DESCRIPTION"),
    QStringLiteral("APINV.INVTAXNO2")};

void RunConfiguration(benchmark::State& state, const QString& databaseName, const char* where)
{
    std::unique_ptr<TIBDatabase> db = testsupport::OpenCompany(databaseName);
    Seed(*db);
    ModuleSide module(*db);
    // The module's first invoice also makes its numbering row; the raw side takes the history's
    // kind and status the module gave its second.
    module.SaveOne();
    module.SaveOne();
    const TBenchHistoryKind history = BenchLastHistoryKind(*db);
    RawSide raw(*db, BenchOwnNumbering(*db, 9001, QStringLiteral("500000")), history);
    raw.SaveOne();
    const QString differ = CompanySidesDiffer(*db, PurchaseMasked,
                                              {{"module", [&] { module.SaveOne(); }}, {"raw side", [&] { raw.SaveOne(); }}});
    if (!BenchSidesWriteAlike(state, differ))
        return;
    std::printf("%s: the raw side writes the module's rows with the same values\n", where);
    // The client calls of one document of each side.
    const TRawCounts r0 = raw.Counts;
    raw.SaveOne();
    const auto m0 = db->CallCounts();
    module.SaveOne();
    const auto m1 = db->CallCounts();
    std::printf("  client calls per document: module %lld prepares, %lld executions, %lld fetches; raw %lld, %lld, %lld\n",
                (long long)(m1.Prepares - m0.Prepares), (long long)(m1.Executes - m0.Executes),
                (long long)(m1.Fetches - m0.Fetches), (long long)(raw.Counts.Prepares - r0.Prepares),
                (long long)(raw.Counts.Executes - r0.Executes), (long long)(raw.Counts.Fetches - r0.Fetches));
    const std::string what = std::string("purchase invoice of 5 lines, save and post per document, ") + where;
    RunAlternating(state, what.c_str(), {"raw_object_api", nullptr, [&] { for (int d = 0; d < BenchDocs; ++d) raw.SaveOne(); }},
                   {"invoice_module", nullptr, [&] { for (int d = 0; d < BenchDocs; ++d) module.SaveOne(); }});
}

void BM_PurchaseInvoiceEmbedded(benchmark::State& state) { RunBenchEmbedded(state, RunConfiguration); }
void BM_PurchaseInvoiceServer(benchmark::State& state)
{
    RunBenchOnServer(state, RunConfiguration, QStringLiteral("purchaseinvoice.fdb"), UseServer);
}
BENCHMARK(BM_PurchaseInvoiceEmbedded)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PurchaseInvoiceServer)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchMain(argc, argv, {{"--docs=", &BenchDocs, 1}}, {{"--no-server", &UseServer, false}});
}
