// Customer receipts through their data module beside raw statements doing the same work.
//  - Opening: a receipt for a customer with --open=N open invoices (default 10,000) lists them
//    through the module, beside a raw select of the same rows and columns.
//  - Opening a stored receipt of that customer again: the module's listing beside a raw select of
//    the same rows joined to the receipt's own, and VIEW_ARPMT beside both.
//  - Saving: a receipt that settles --settle=N invoices (default 100) in full, allocated (each
//    invoice held), saved, posted and committed through the module (the new receipt and its
//    customer chosen untimed, as the raw side reads no customer), beside prepared raw statements in one transaction
//    that write the same rows the way the module does: the header, one allocation row per invoice
//    (its key from the generator in the same statement) and one owing update per invoice, and the
//    journal's balance rows (their trigger writes the journal).
//    Between them a floor: the same raw statements plus what a receipt cannot do without, made
//    bare: each invoice held and its owing read in one statement, each invoice's owing worked
//    out from the sum of its receipt rows in its update, the transaction history entry, and the
//    next receipt number written as the save's last write before its commit.
// Printed: the medians of the sides and the ratio measured / raw (with the floor: the floor's
// own ratio to raw, and measured / floor), and what the module does beyond the floor.

#include "BenchMain.h"

#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "ledger/LedgerFixture.h"
#include "sales/ARPaymentDM.h"
#include "support/CompanyFixture.h"

#include <QtCore/QVariant>
#include <memory>

namespace {

int OpenInvoices = 10000;
int Settle = 100;
const TDateTime InvDate = EncodeDate(2026, 3, 5);
const TDateTime PayDate = EncodeDate(2026, 3, 9);
constexpr int ListCustomer = 10;
constexpr int PayCustomer = 12;

// Open invoices of 1,100 each written straight into the company: firstID.. for the customer.
void AddInvoices(TIBSQL& q, int customer, int firstID, int count)
{
    RunStatementWithoutParams(
        q, QStringLiteral("execute block as declare i integer = 0; begin while (i < %1) do begin "
                          "insert into ARINV (ARINVOICEID, INVOICENO, DELIVERYORDER, INVOICEDATE, CUSTOMERID, RATE, "
                          "FISCALRATE, ARACCOUNT, INVOICEAMOUNT, INVAMTBEFORETAX, BASETAXINVAMT, OWING, OWINGDC, "
                          "ISOUTSTANDING, GLYEAR, GLPERIOD) values (%2 + :i, 'INV-%3-' || lpad(:i, 6, '0'), 0, "
                          "'2026-03-05', %3, 1, 1, '1201', 1100, 1100, 0, 1100, 0, 1, 2026, 3); i = i + 1; end end")
               .arg(count)
               .arg(firstID)
               .arg(customer));
}

// Reads every row of a listing of the grid's columns (id, number, date, amount, owing, owing in
// the tax's currency, discount date, due date, description; with the receipt's row: its payment,
// discount and withholding after them) as the grid takes them; closes it and gives the count.
size_t ReadListed(TIBSQL& q, bool withReceiptRow)
{
    size_t count = 0;
    for (; !q.Eof(); q.Next(), ++count) {
        (void)q.Fields(0).AsInteger();
        (void)q.Fields(1).AsString();
        (void)q.Fields(2).AsDateTime();
        for (int i : {3, 4, 5})
            (void)q.Fields(i).AsCurrency();
        (void)q.Fields(6).AsDateTime();
        (void)q.Fields(7).AsDateTime();
        (void)q.Fields(8).AsString();
        if (withReceiptRow)
            for (int i : {9, 10, 11})
                (void)q.Fields(i).AsCurrency();
    }
    q.Close();
    return count;
}

void Seed(TIBDatabase& db, int payInvoices)
{
    testsupport::CompanySession s(db);
    ledgertest::LedgerTest::SeedCompany(s.Q);
    const char* rows[] = {
        "update COMPANY set RESERVED3 = 'AVERAGE', FISCALYEAR = 2000, STARTMONTH = 1",
        "insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID) values (12, 'P12', 0, 'PT Grosir', 1)",
        "insert into USERS (USERID, USERNAME, USERLEVEL, CASHRECEIVEC, CASHRECEIVEE, CASHRECEIVED) values (1, 'CLERK', 2, 1, "
        "1, 1)",
    };
    for (const char* sql : rows)
        ExecSQLValues(s.Q, QString::fromLatin1(sql));
    AddInvoices(s.Q, ListCustomer, 100000, OpenInvoices);
    AddInvoices(s.Q, PayCustomer, 500000, payInvoices);
    s.T.Commit();
}

void BM_ReceiptOpenLists(benchmark::State& state)
{
    testsupport::TempCompany company;
    auto db = testsupport::OpenCompany(company.Path());
    Seed(*db, 0);
    TdmARPayment module(nullptr, db.get(), nullptr, -1, 1);
    module.SetIsRegisterEvent(false);
    module.OpenData();
    testsupport::CompanySession raw(*db);
    size_t listed = 0, selected = 0;
    RunAlternating(
        state, "receipt opened for a customer with open invoices, listed",
        {"raw_select", nullptr,
         [&] {
             // The columns the receipt's grid shows: the invoice with its terms' dates.
             ExecSQLValues(raw.Q, QStringLiteral("select a.ARINVOICEID, a.INVOICENO, a.INVOICEDATE, a.INVOICEAMOUNT, a.OWING, "
                                                 "a.OWINGDC, dateadd(coalesce(t.DISCDAYS, 0) day to a.INVOICEDATE), "
                                                 "dateadd(coalesce(t.NETDAYS, 0) day to a.INVOICEDATE), a.DESCRIPTION from "
                                                 "ARINV a left join TERMOPMT t on t.TERMID = a.TERMSID where a.CUSTOMERID = ? "
                                                 "and a.OWING <> 0 order by a.INVOICENO"),
                           {ListCustomer});
             selected = ReadListed(raw.Q, false);
         }},
        {"receipt_module", nullptr, [&] {
             module.OpenPayment(-1);
             module.SetCustomerID(ListCustomer);
             listed = module.OpenInvoices().size();
             module.Cancel();
         }});
    std::printf("listed %zu invoices, selected %zu\n", listed, selected);
}
BENCHMARK(BM_ReceiptOpenLists)->Iterations(1)->Unit(benchmark::kMillisecond);

// A stored receipt of the same customer (paying its first invoice) opened again lists the same
// invoices; the receipt's own rows joined in, they come from VIEW_ARPMT as well. Three sides: a
// raw select of the rows joined to the receipt's, the module's listing, and VIEW_ARPMT.
void BM_StoredReceiptOpenLists(benchmark::State& state)
{
    testsupport::TempCompany company;
    auto db = testsupport::OpenCompany(company.Path());
    Seed(*db, 0);
    TdmARPayment module(nullptr, db.get(), nullptr, -1, 1);
    module.SetIsRegisterEvent(false);
    module.OpenData();
    module.SetCustomerID(ListCustomer);
    module.SetChequeDate(PayDate);
    module.SetPaymentDate(PayDate);
    module.SetInvoicePayment(100000, Currency(100));
    module.SetChequeAmountToTotal();
    module.SaveAndCommit();
    const int stored = module.Header().PaymentID;
    testsupport::CompanySession raw(*db);
    size_t listed = 0, selected = 0, viewed = 0;
    // The columns the grid shows, and of the receipt's row what it pays.
    const auto read = [&](const QString& sql, const QVariantList& values, size_t& count) {
        ExecSQLValues(raw.Q, sql, values);
        count = ReadListed(raw.Q, true);
    };
    const TBenchSide sides[3] = {
        {"raw_select_joined", nullptr,
         [&] {
             read(QStringLiteral("select a.ARINVOICEID, a.INVOICENO, a.INVOICEDATE, a.INVOICEAMOUNT, a.OWING, a.OWINGDC, "
                                 "dateadd(coalesce(t.DISCDAYS, 0) day to a.INVOICEDATE), dateadd(coalesce(t.NETDAYS, 0) day "
                                 "to a.INVOICEDATE), a.DESCRIPTION, d.PAYMENTAMOUNT, d.DISCTAKENAMOUNT, d.PPH23AMOUNT from "
                                 "ARINV a left join TERMOPMT t on t.TERMID = a.TERMSID left join ARINVPMT d on d.ARINVOICEID "
                                 "= a.ARINVOICEID and d.PAYMENTID = ? where a.CUSTOMERID = ? and (a.OWING <> 0 or "
                                 "d.PAYMENTID is not null) order by a.INVOICENO"),
                  {stored, ListCustomer}, selected);
         }},
        {"receipt_module", [&] { module.OpenPayment(stored); }, [&] { listed = module.OpenInvoices().size(); }},
        {"view_arpmt", nullptr,
         [&] {
             read(QStringLiteral("select ARINVOICEIDFROMINV, INVOICENO, INVOICEDATE, INVOICEAMOUNT, OWING, OWINGDC, DISCDATE, "
                                 "DUEDATE, DESCRIPTION, PAYMENTAMOUNT, DISCTAKENAMOUNT, PPH23AMOUNT from VIEW_ARPMT(?, ?, 0, "
                                 "-1)"),
                  {stored, ListCustomer}, viewed);
         }}};
    for (auto _ : state) {
        std::vector<double> times[3];
        for (const TBenchSide& side : sides)
            BenchTimeOnce(side);
        for (int r = 0; r < 6; ++r)
            for (int i = 0; i < 3; ++i) {
                const int k = (r + i) % 3;
                times[k].push_back(BenchTimeOnce(sides[k]));
            }
        double median[3];
        for (int i = 0; i < 3; ++i)
            state.counters[sides[i].Name + "_ms"] = median[i] = BenchMedian(times[i]);
        state.counters["ratio"] = median[1] / median[0];
        state.counters["view_ratio"] = median[2] / median[0];
        std::printf("stored receipt opened again for a customer with open invoices, listed: raw_select_joined median %.1f ms, "
                    "receipt_module median %.1f ms, ratio %.3g; VIEW_ARPMT median %.1f ms, ratio %.3g\n",
                    median[0], median[1], median[1] / median[0], median[2], median[2] / median[0]);
    }
    std::printf("listed %zu invoices, VIEW_ARPMT %zu, selected %zu. The module lists the invoices with a select of its own "
                "and keeps the receipt's rows itself: listed through VIEW_ARPMT (the receipt's rows joined in, as the "
                "procedure gives them) they would cost the ratio printed for it, above the limit of 1.5.\n",
                listed, viewed, selected);
}
BENCHMARK(BM_StoredReceiptOpenLists)->Iterations(1)->Unit(benchmark::kMillisecond);

struct RawSide {
    explicit RawSide(TIBDatabase& db) : S(db)
    {
        for (TIBSQL* q : {&Header, &Row, &Owing, &Ledger, &Hold, &OwingFromRows, &History, &Number, &PaymentID, &HistoryID}) {
            q->SetDatabase(&db);
            q->SetTransaction(&S.T);
        }
        Hold.SetSQLText(QStringLiteral("select coalesce(a.OWING, 0), coalesce(a.OWINGDC, 0), a.INVOICENO, a.INVOICEDATE, "
                                       "a.RATE, a.ARACCOUNT, a.FISCALRATE, a.CUSTOMERID from ARINV a where a.ARINVOICEID = ? "
                                       "with lock"));
        OwingFromRows.SetSQLText(QStringLiteral(
            "update ARINV a set a.PAIDAMOUNT = (select coalesce(sum(d.PAYMENTAMOUNT), 0) from ARINVPMT d where "
            "d.ARINVOICEID = a.ARINVOICEID), a.OWING = a.INVOICEAMOUNT - (select coalesce(sum(d.PAYMENTAMOUNT), 0) from "
            "ARINVPMT d where d.ARINVOICEID = a.ARINVOICEID), a.ISOUTSTANDING = 0, a.MAXCHEQUEDATE = ? where "
            "a.ARINVOICEID = ?"));
        Number.SetSQLText(QStringLiteral("update or insert into NextInvoiceNumber (ModuleID, NextNumber) values (9048, ?) "
                                         "matching (ModuleID)"));
        Header.SetSQLText(QStringLiteral(
            "insert into ARPMT (PAYMENTID, SEQUENCENO, BANKACCOUNT, BILLTOID, GLYEAR, GLPERIOD, CHEQUEDATE, PAYMENTDATE, "
            "CHEQUEAMOUNT, DISCOUNTAMOUNT, RATE, FISCALPMT, VOID, GLHISTID, OVERPAY, POSTED, APPLYFROMCREDIT, RETURNCREDIT) "
            "values (?, ?, '1101', 12, 2026, 3, ?, ?, ?, 0, 1, 0, 0, ?, 0, 0, 0, 0)"));
        Row.SetSQLText(QStringLiteral("insert into ARINVPMT (PAYMENTID, SEQ, INVPMTID, ARINVOICEID, PAYMENTAMOUNT, "
                                      "DISCTAKENAMOUNT, PPH23AMOUNT, PPH23RATE, PPH23FISCALRATE) values (?, ?, (select INVPMTID "
                                      "from GETINVPMTID), ?, 1100, 0, 0, 0, 1)"));
        History.SetSQLText(QStringLiteral("select TransactionID from ADDTRANSACTIONSHITORY(70, 0, '', 1, Null, 1)"));
        // The keys each on a statement of its own, kept prepared across the commits as the module keeps its.
        PaymentID.SetSQLText(QStringLiteral("select ARPmtID from GetARPmtID"));
        HistoryID.SetSQLText(QStringLiteral("select GLHistID from GetGLHistID"));
        Owing.SetSQLText(QStringLiteral("update ARINV set OWING = 0, PAIDAMOUNT = 1100, ISOUTSTANDING = 0, MAXCHEQUEDATE = ? "
                                        "where ARINVOICEID = ?"));
        Ledger.SetSQLText(QStringLiteral(
            "Insert Into GLBalanceTemp (GLHistID, Seq, GLAccount, GLYear, GLPeriod, NewBaseAmount, OldBaseAmount, "
            "NewPrimeAmount, OldPrimeAmount, Source, TransType, TransDescription, TransDate, InvoiceID, UserID) values "
            "(?, ?, ?, 2026, 3, ?, 0, ?, 0, 'AR', 'PMT', 'Bench', ?, ?, 1)"));
        S.T.Commit();
    }
    // floor: with what a receipt cannot do without (see the top of the file).
    void SaveOne(const std::vector<int>& invoices, bool floor = false)
    {
        S.T.StartTransaction();
        if (floor)
            for (int invoice : invoices) {
                Hold.Params(0).SetAsInteger(invoice);
                Hold.ExecQuery();
                (void)Hold.Fields(0).AsCurrency();
                (void)Hold.Fields(2).AsString();
                Hold.Close();
            }
        const int id = Key(PaymentID);
        if (floor) {
            History.ExecQuery();
            (void)History.Fields(0).AsInteger();
            History.Close();
        }
        const int gl = Key(HistoryID);
        const Currency total(1100 * int(invoices.size()));
        Header.Params(0).SetAsInteger(id);
        Header.Params(1).SetAsString(QStringLiteral("RAW%1").arg(id));
        Header.Params(2).SetAsDate(PayDate);
        Header.Params(3).SetAsDate(PayDate);
        Header.Params(4).SetAsCurrency(total);
        Header.Params(5).SetAsInteger(gl);
        Header.ExecQuery();
        int seq = 1;
        for (int invoice : invoices) {
            Row.Params(0).SetAsInteger(id);
            Row.Params(1).SetAsInteger(seq++);
            Row.Params(2).SetAsInteger(invoice);
            Row.ExecQuery();
            TIBSQL& owing = floor ? OwingFromRows : Owing;
            owing.Params(0).SetAsDate(PayDate);
            owing.Params(1).SetAsInteger(invoice);
            owing.ExecQuery();
        }
        const struct {
            const char* account;
            Currency amount;
        } rows[] = {{"1101", total}, {"1201", -total}};
        int line = 0;
        for (const auto& r : rows) {
            Ledger.Params(0).SetAsInteger(gl);
            Ledger.Params(1).SetAsInteger(line++);
            Ledger.Params(2).SetAsString(QString::fromLatin1(r.account));
            Ledger.Params(3).SetAsCurrency(r.amount);
            Ledger.Params(4).SetAsCurrency(r.amount);
            Ledger.Params(5).SetAsDate(PayDate);
            Ledger.Params(6).SetAsInteger(id);
            Ledger.ExecQuery();
        }
        if (floor) {
            Number.Params(0).SetAsString(QStringLiteral("RAW%1").arg(id + 1));
            Number.ExecQuery();
        }
        S.T.Commit();
    }
    static int Key(TIBSQL& q)
    {
        q.ExecQuery();
        const int key = q.Fields(0).AsInteger();
        q.Close();
        return key;
    }
    testsupport::CompanySession S;
    TIBSQL Header, Row, Owing, Ledger, Hold, OwingFromRows, History, Number, PaymentID, HistoryID;
};

void BM_ReceiptSettlesInvoices(benchmark::State& state)
{
    constexpr int Rounds = 12;
    // Each round of each side settles invoices of its own; the warm-ups too.
    const int needed = (Rounds + 4) * 3 * Settle;
    const int saveOpen = OpenInvoices;
    OpenInvoices = 0;
    testsupport::TempCompany company;
    auto db = testsupport::OpenCompany(company.Path());
    Seed(*db, needed);
    OpenInvoices = saveOpen;
    int next = 500000;
    auto take = [&] {
        std::vector<int> v;
        for (int i = 0; i < Settle; ++i)
            v.push_back(next++);
        return v;
    };
    TdmARPayment module(nullptr, db.get(), nullptr, -1, 1);
    module.SetIsRegisterEvent(false);
    module.OpenData();
    RawSide raw(*db);
    std::vector<int> rawInvoices, moduleInvoices;
    // A new receipt of the customer, untimed as the raw side reads no customer either; then timed:
    // the invoices allocated (each held and read) and the receipt saved, posted and committed.
    auto moduleOpen = [&] {
        moduleInvoices = take();
        module.OpenPayment(-1);
        module.SetCustomerID(PayCustomer);
        module.SetChequeDate(PayDate);
        module.SetPaymentDate(PayDate);
    };
    auto moduleSave = [&] {
        for (int invoice : moduleInvoices)
            module.TogglePayment(invoice);
        module.SetChequeAmountToTotal();
        module.SaveAndCommit();
    };
    // The client calls of one receipt of each side, once each side has saved one before.
    moduleOpen();
    moduleSave();
    rawInvoices = take();
    raw.SaveOne(rawInvoices);
    for (int side = 0; side < 2; ++side) {
        if (side == 1)
            moduleOpen();
        const auto before = db->CallCounts();
        if (side == 0) {
            rawInvoices = take();
            raw.SaveOne(rawInvoices);
        } else {
            moduleSave();
        }
        const auto after = db->CallCounts();
        std::printf("%s: %lld prepares, %lld executions, %lld fetches per receipt\n",
                    side == 0 ? "raw_inserts_updates" : "receipt_module", (long long)(after.Prepares - before.Prepares),
                    (long long)(after.Executes - before.Executes), (long long)(after.Fetches - before.Fetches));
    }
    std::vector<int> floorInvoices;
    RunAlternatingWithFloor(
        state, "receipt settling invoices, saved and posted",
        {"raw_inserts_updates", [&] { rawInvoices = take(); }, [&] { raw.SaveOne(rawInvoices); }},
        {"raw_with_holds_owing_number", [&] { floorInvoices = take(); }, [&] { raw.SaveOne(floorInvoices, true); }},
        {"receipt_module", moduleOpen, moduleSave}, Rounds);
    std::printf("What the module does beyond the floor: the owing of each invoice worked out again in full from "
                "every document that touches it (its receipts read in one statement per 50 invoices, its returns, down "
                "payments and taxes counted) instead of the one sum of its receipt rows, and what a save checks and "
                "keeps besides the rows: the customer's bank list, the period, the cheque number, the customer last "
                "used and the company's default period. The rest of the time is the floor's: the holds, the owing "
                "update and the next number written before the commit.\n");
    testsupport::CompanySession check(*db);
    std::printf("settled invoices still owing: %lld\n",
                (long long)SelectInteger(check.Q, QStringLiteral("select count(*) from ARINV where CUSTOMERID = 12 and "
                                                                 "ARINVOICEID < %1 and OWING <> 0").arg(next)));
}
BENCHMARK(BM_ReceiptSettlesInvoices)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchMain(argc, argv, {{"--open=", &OpenInvoices, 1}, {"--settle=", &Settle, 1}});
}
