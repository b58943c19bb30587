// Customer receipts through their data module beside raw statements doing the same work.
//  - Opening: a receipt for a customer with --open=N open invoices (default 10,000) lists them
//    through the module, beside a select of the same rows and columns on the client library's
//    object API, both sides' rows compared value by value before the clock starts.
//  - Opening a stored receipt of that customer again: the module's listing beside a raw select of
//    the same rows joined to the receipt's own, and VIEW_ARPMT beside both, the two raw on the
//    object API and the three sides' rows compared value by value before the clock starts.
//  - Saving: a receipt that settles --settle=N invoices (default 100) in full, allocated (each
//    invoice held), saved, posted and committed through the module (the new receipt and its
//    customer chosen untimed, as the raw side reads no customer), beside raw statements on the
//    client library's object API (bench/RawStatement.h) in one transaction that write the same
//    rows the way the module does: the transaction history, the header, one allocation row per
//    invoice (its key from the generator in the same statement) and one owing update per invoice
//    with every figure the module writes, the journal's balance rows (their trigger writes the
//    journal) and the next number. Before the clock starts one receipt of each side is saved and
//    the rows each adds are compared value by value with the module's.
//    Between them a floor: the same raw statements plus what a receipt cannot do without, made
//    bare: each invoice held and its owing read in one statement, and each invoice's owing worked
//    out from the sum of its receipt rows in its update.
// Each runs on an embedded company file and again through a private server on loopback
// (--no-server skips that).
// Printed: the medians of the sides and the ratio measured / raw (with the floor: the floor's
// own ratio to raw, and measured / floor), and what the module does beyond the floor.

#include "BenchMain.h"
#include "BenchServer.h"
#include "CompanyRows.h"
#include "RawStatement.h"
#include "ReceiptOpenInvoices.h"

#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "support/LedgerFixture.h"
#include "sales/ARPaymentDM.h"
#include "support/CompanyFixture.h"

#include <QtCore/QVariant>
#include <map>
#include <memory>
#include <vector>

namespace {

int OpenInvoices = 10000;
int Settle = 100;
bool UseServer = true;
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

// A listing of the grid's columns by the object API, every row kept: the key, number, date,
// amount, owing, owing in the tax's currency, discount date, due date and description; with a
// receipt's rows, what the receipt settles of each invoice (payment, discount, withholding) after
// them, given back to the owing the clerk pays against, as the module does for a receipt that is
// not fiscal. The keys are bound in their order.
struct RawOpenInvoices {
    RawOpenInvoices(TIBDatabase& db, const char* sql, bool withReceiptRow)
        : WithReceiptRow(withReceiptRow), T(db.Handle(), Counts), List(db.Handle(), T.Handle(), sql, Counts)
    {
    }
    void Run(std::initializer_list<int> keys)
    {
        Rows.clear();
        unsigned place = 0;
        for (int key : keys)
            List.SetInt(place++, key);
        List.ForEachRow(T.Handle(), [this] {
            TAROpenInvoice o;
            o.ARInvoiceID = int(List.Column(0));
            o.InvoiceNo = QString::fromUtf8(List.TextColumn(1));
            o.InvoiceDate = List.DateColumn(2);
            o.InvoiceAmount = List.AmountColumn(3);
            o.Owing = o.OwingBefore = List.AmountColumn(4);
            o.OwingDC = o.OwingDCBefore = List.AmountColumn(5);
            o.DiscDate = List.DateColumn(6);
            o.DueDate = List.DateColumn(7);
            o.Description = QString::fromUtf8(List.TextColumn(8));
            if (WithReceiptRow)
                o.OwingBefore += List.AmountColumn(9) + List.AmountColumn(10) + List.AmountColumn(11);
            Rows.push_back(std::move(o));
        });
        T.Commit();
        T.Start();
    }
    bool WithReceiptRow;
    TRawCounts Counts;
    TRawTransaction T;
    TRawStatement List;
    std::vector<TAROpenInvoice> Rows;
};

// The first invoice of module's rows that differs from the raw side's (by key), or -1.
int FirstDifferingInvoice(const std::vector<TAROpenInvoice>& module, const std::vector<TAROpenInvoice>& raw)
{
    std::map<int, const TAROpenInvoice*> byID;
    for (const TAROpenInvoice& r : raw)
        byID[r.ARInvoiceID] = &r;
    if (module.size() != raw.size())
        return module.empty() ? 0 : module.front().ARInvoiceID;
    for (const TAROpenInvoice& m : module) {
        const auto it = byID.find(m.ARInvoiceID);
        if (it == byID.end())
            return m.ARInvoiceID;
        const TAROpenInvoice& r = *it->second;
        if (m.InvoiceNo != r.InvoiceNo || m.InvoiceDate.Value() != r.InvoiceDate.Value() ||
            m.InvoiceAmount.Raw() != r.InvoiceAmount.Raw() || m.Owing.Raw() != r.Owing.Raw() ||
            m.OwingDC.Raw() != r.OwingDC.Raw() || m.DiscDate.Value() != r.DiscDate.Value() ||
            m.DueDate.Value() != r.DueDate.Value() || m.Description != r.Description ||
            m.OwingBefore.Raw() != r.OwingBefore.Raw() || m.OwingDCBefore.Raw() != r.OwingDCBefore.Raw())
            return m.ARInvoiceID;
    }
    return -1;
}

// Ends the bench unless the module lists the same invoices with the same values as every raw
// listing (and expected of them); prints what agreed.
bool ListsAlike(benchmark::State& state, const std::vector<TAROpenInvoice>& listed,
                std::initializer_list<std::pair<const char*, const RawOpenInvoices*>> raws, size_t expected,
                const char* where)
{
    for (const auto& [name, raw] : raws)
        if (const int differing = FirstDifferingInvoice(listed, raw->Rows); differing >= 0 || listed.size() != expected) {
            state.SkipWithError(QStringLiteral("the module lists %1 invoices, %2 %3; invoice %4 differs")
                                    .arg(listed.size())
                                    .arg(QLatin1String(name))
                                    .arg(raw->Rows.size())
                                    .arg(differing)
                                    .toStdString()
                                    .c_str());
            return false;
        }
    std::printf("%s: the module and the raw listings list the same %zu invoices with the same values\n", where,
                listed.size());
    return true;
}

void RunOpenLists(benchmark::State& state, const QString& databaseName, const char* where)
{
    auto db = testsupport::OpenCompany(databaseName);
    Seed(*db, 0);
    TdmARPayment module(nullptr, db.get(), nullptr, -1, 1);
    module.SetIsRegisterEvent(false);
    module.OpenData();
    RawOpenInvoices raw(*db, RawReceiptOpenInvoicesSql, false);
    const auto listOfModule = [&] {
        module.OpenPayment(-1);
        module.SetCustomerID(ListCustomer);
        std::vector<TAROpenInvoice> rows = module.OpenInvoices();
        module.Cancel();
        return rows;
    };
    // Both sides' rows compared value by value before the clock starts.
    raw.Run({ListCustomer});
    if (!ListsAlike(state, listOfModule(), {{"the raw select", &raw}}, size_t(OpenInvoices), where))
        return;
    const std::string what = std::string("receipt opened for a customer with open invoices, listed, ") + where;
    RunAlternating(state, what.c_str(), {"raw_object_api_select", nullptr, [&] { raw.Run({ListCustomer}); }},
                   {"receipt_module", nullptr, [&] { benchmark::DoNotOptimize(listOfModule().size()); }});
}

// A stored receipt of the same customer (paying its first invoice) opened again lists the same
// invoices; the receipt's own rows joined in, they come from VIEW_ARPMT as well. Three sides: a
// raw select of the rows joined to the receipt's, the module's listing, and VIEW_ARPMT, the raw
// two on the object API.
void RunStoredOpenLists(benchmark::State& state, const QString& databaseName, const char* where)
{
    auto db = testsupport::OpenCompany(databaseName);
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
    RawOpenInvoices joined(
        *db,
        "select a.ARINVOICEID, a.INVOICENO, a.INVOICEDATE, a.INVOICEAMOUNT, a.OWING, a.OWINGDC, iif(coalesce(t.DISCPC, '') "
        "not in ('', '0'), dateadd(coalesce(t.DISCDAYS, 0) day to a.INVOICEDATE), null), dateadd(coalesce(t.NETDAYS, 0) "
        "day to a.INVOICEDATE), a.DESCRIPTION, d.PAYMENTAMOUNT, d.DISCTAKENAMOUNT, d.PPH23AMOUNT from ARINV a left join "
        "TERMOPMT t on t.TERMID = a.TERMSID left join ARINVPMT d on d.ARINVOICEID = a.ARINVOICEID and d.PAYMENTID = ? "
        "where a.CUSTOMERID = ? and coalesce(a.DELIVERYORDER, 0) = 0 and (a.OWING <> 0 or a.OWINGDC <> 0 or d.PAYMENTID "
        "is not null) order by a.INVOICENO",
        true);
    RawOpenInvoices view(*db,
                         "select ARINVOICEIDFROMINV, INVOICENO, INVOICEDATE, INVOICEAMOUNT, OWING, OWINGDC, DISCDATE, "
                         "DUEDATE, DESCRIPTION, PAYMENTAMOUNT, DISCTAKENAMOUNT, PPH23AMOUNT from VIEW_ARPMT(?, ?, 0, -1)",
                         true);
    std::vector<TAROpenInvoice> listed;
    const auto listOfModule = [&] {
        module.OpenPayment(stored);
        listed = module.OpenInvoices();
    };
    // The three sides' rows compared value by value before the clock starts.
    joined.Run({stored, ListCustomer});
    view.Run({stored, ListCustomer});
    listOfModule();
    if (!ListsAlike(state, listed, {{"the raw joined select", &joined}, {"VIEW_ARPMT", &view}}, size_t(OpenInvoices),
                    where))
        return;
    const TBenchSide sides[3] = {
        {"raw_object_api_select_joined", nullptr, [&] { joined.Run({stored, ListCustomer}); }},
        {"receipt_module", [&] { module.OpenPayment(stored); }, [&] { listed = module.OpenInvoices(); }},
        {"raw_object_api_view_arpmt", nullptr, [&] { view.Run({stored, ListCustomer}); }}};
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
        std::printf("stored receipt opened again for a customer with open invoices, listed, %s: raw_object_api_select_joined "
                    "median %.1f ms, receipt_module median %.1f ms, ratio %.3g; VIEW_ARPMT median %.1f ms, ratio %.3g\n",
                    where, median[0], median[1], median[1] / median[0], median[2], median[2] / median[0]);
    }
    std::printf("The module lists the invoices with a select of its own and keeps the receipt's rows itself: listed "
                "through VIEW_ARPMT (the receipt's rows joined in, as the procedure gives them) they would cost the "
                "ratio printed for it, above the limit of 1.5.\n");
}

// The receipt's rows by the object API, every value bound: the keys and the number in one read,
// the transaction history (whose procedure writes the audit rows), the header, one allocation
// row per invoice (its key from the generator in the same statement) and one owing update per
// invoice with every figure the module writes, the journal's balance rows, the next number; one
// commit. With floor, what a receipt cannot do without, made bare: each invoice held and its
// owing read in one statement first, and each invoice's paid amount and owing worked out from the
// sum of its receipt rows in its update.
struct RawSide {
    RawSide(TIBDatabase& db, int module, const TBenchHistoryKind& history)
        : Att(db.Handle()), T(Att, Counts),
          Ids(Att, T.Handle(),
              RawIdsSql({{"ARPMT_GEN", 1}, {"GLHIST_GEN", 1}}, module).constData(),
              Counts),
          History(Att, T.Handle(), RawHistorySql(history).constData(), Counts),
          Hold(Att, T.Handle(),
               "select coalesce(a.OWING, 0), coalesce(a.OWINGDC, 0), a.INVOICENO, a.INVOICEDATE, a.RATE, a.ARACCOUNT, "
               "a.FISCALRATE, a.CUSTOMERID from ARINV a where a.ARINVOICEID = ? with lock",
               Counts),
          Header(Att, T.Handle(),
                 "insert into ARPMT (PAYMENTID, SEQUENCENO, BANKACCOUNT, BILLTOID, GLYEAR, GLPERIOD, CHEQUEDATE, PAYMENTDATE, "
                 "CHEQUEAMOUNT, DISCOUNTAMOUNT, RATE, FISCALPMT, VOID, GLHISTID, OVERPAY, POSTED, APPLYFROMCREDIT, "
                 "RETURNCREDIT, TRANSACTIONID) values (?, ?, '1101', 12, 2026, 3, ?, ?, ?, 0, 1, 0, 0, ?, 0, 0, 0, 0, ?)",
                 Counts),
          Row(Att, T.Handle(),
              "insert into ARINVPMT (PAYMENTID, SEQ, INVPMTID, ARINVOICEID, PAYMENTAMOUNT, DISCTAKENAMOUNT, PPH23AMOUNT, "
              "PPH23RATE, PPH23FISCALRATE) values (?, ?, gen_id(INVPMT_GEN, 1), ?, ?, 0, 0, 0, 1)",
              Counts),
          Owing(Att, T.Handle(),
                "update ARINV set OWING = ?, OWINGDC = ?, INVAMTBEFORETAX = ?, BASETAXINVAMT = ?, PAIDAMOUNT = ?, "
                "TAXPAIDAMOUNT = ?, DISCPAYMENT = ?, TAXDISCPAYMENT = ?, RETURNAMOUNT = ?, TAXRETURNAMOUNT = ?, "
                "RETURNNOTAX = ?, ISOUTSTANDING = ?, MAXCHEQUEDATE = ?, PPH23AMOUNT = ?, DPAMOUNT = ?, DPTAX = ? where "
                "ARINVOICEID = ?",
                Counts),
          OwingFromRows(Att, T.Handle(),
                        "update ARINV a set a.PAIDAMOUNT = (select coalesce(sum(d.PAYMENTAMOUNT), 0) from ARINVPMT d where "
                        "d.ARINVOICEID = a.ARINVOICEID), a.OWING = a.INVAMTBEFORETAX - (select coalesce(sum("
                        "d.PAYMENTAMOUNT), 0) from ARINVPMT d where d.ARINVOICEID = a.ARINVOICEID), OWINGDC = 0, "
                        "TAXPAIDAMOUNT = 0, DISCPAYMENT = 0, TAXDISCPAYMENT = 0, RETURNAMOUNT = 0, TAXRETURNAMOUNT = 0, "
                        "RETURNNOTAX = 0, ISOUTSTANDING = iif(a.INVAMTBEFORETAX <> (select coalesce(sum(d.PAYMENTAMOUNT), "
                        "0) from ARINVPMT d where d.ARINVOICEID = a.ARINVOICEID), 1, 0), MAXCHEQUEDATE = ?, "
                        "PPH23AMOUNT = 0, DPAMOUNT = 0, DPTAX = 0 where a.ARINVOICEID = ?",
                        Counts),
          Ledger(Att, T.Handle(),
                 "Insert Into GLBalanceTemp (GLHistID, Seq, GLAccount, GLYear, GLPeriod, NewBaseAmount, OldBaseAmount, "
                 "NewPrimeAmount, OldPrimeAmount, Source, TransType, TransDescription, TransDate, PersonID, InvoiceID, "
                 "UserID) values (?, ?, ?, 2026, 3, ?, 0, ?, 0, 'AR', 'PMT', ?, ?, 12, ?, 1)",
                 Counts),
          Next(Att, T.Handle(),
               RawNextNumberSql(module).constData(),
               Counts)
    {
    }
    void SaveOne(const std::vector<int>& invoices, bool floor = false)
    {
        Firebird::ITransaction* t = T.Handle();
        if (floor)
            for (int invoice : invoices) {
                Hold.SetInt(0, invoice);
                benchmark::DoNotOptimize(Hold.SelectInt(t));
            }
        Ids.SelectInt(t);
        const int64_t id = Ids.Column(0), gl = Ids.Column(1), number = Ids.Column(2);
        const QByteArray numberText = QByteArray::number(number);
        // A new document's history row names no number.
        History.SetText(0, QByteArray());
        const int64_t transaction = History.SelectInt(t);
        const Currency paid(1100), total = paid * Currency(int(invoices.size()));
        Header.SetInt(0, id);
        Header.SetText(1, numberText);
        Header.SetDate(2, PayDate);
        Header.SetDate(3, PayDate);
        Header.SetAmount(4, total);
        Header.SetInt(5, gl);
        Header.SetInt(6, transaction);
        Header.Execute(t);
        int seq = 1;
        for (int invoice : invoices) {
            Row.SetInt(0, id);
            Row.SetInt(1, seq++);
            Row.SetInt(2, invoice);
            Row.SetAmount(3, paid);
            Row.Execute(t);
            if (floor) {
                OwingFromRows.SetDate(0, PayDate);
                OwingFromRows.SetInt(1, invoice);
                OwingFromRows.Execute(t);
                continue;
            }
            // Each seeded invoice is of 1,100 before tax, paid in full.
            const Currency figures[] = {Currency(), Currency(), Currency(1100), Currency(), paid, Currency(),
                                        Currency(), Currency(), Currency(), Currency(), Currency()};
            unsigned place = 0;
            for (const Currency f : figures)
                Owing.SetAmount(place++, f);
            Owing.SetInt(place++, 0);
            Owing.SetDate(place++, PayDate);
            for (int none = 0; none < 3; ++none)
                Owing.SetAmount(place++, Currency());
            Owing.SetInt(place, invoice);
            Owing.Execute(t);
        }
        const QByteArray description = QByteArrayLiteral("Sales Receipt : ") + numberText;
        const struct {
            const char* account;
            Currency amount;
        } rows[] = {{ledgertest::Accounts::Cash, total}, {ledgertest::Accounts::Receivable, -total}};
        int line = 0;
        for (const auto& r : rows) {
            Ledger.SetInt(0, gl);
            Ledger.SetInt(1, line++);
            Ledger.SetText(2, QByteArray(r.account));
            Ledger.SetAmount(3, r.amount);
            Ledger.SetAmount(4, r.amount);
            Ledger.SetText(5, description);
            Ledger.SetDate(6, PayDate);
            Ledger.SetInt(7, id);
            Ledger.Execute(t);
        }
        Next.SetText(0, QByteArray::number(number + 1));
        Next.Execute(t);
        T.Commit();
        T.Start();
    }
    Firebird::IAttachment* Att;
    TRawCounts Counts;
    TRawTransaction T;
    TRawStatement Ids, History, Hold, Header, Row, Owing, OwingFromRows, Ledger, Next;
};

// What two sides cannot write alike: the keys from the generators, the invoices each side
// settles and their numbers, the receipts' numbers and the numbering row each side has (and the
// journal's texts that name the number), the moments of entry.
const QStringList ReceiptMasked = {
    QStringLiteral("PAYMENTID"), QStringLiteral("SEQUENCENO"), QStringLiteral("ARINVOICEID"), QStringLiteral("INVPMTID"),
    QStringLiteral("INVOICENO"), QStringLiteral("GLHISTID"), QStringLiteral("INVOICEID"), QStringLiteral("AUDITID"),
    QStringLiteral("TRANSACTIONID"), QStringLiteral("TRANSHISTORYID"), QStringLiteral("COUPLEID"),
    QStringLiteral("MODIDATE"), QStringLiteral("NEXTINVOICENUMBER.MODULEID"), QStringLiteral("NEXTINVOICENUMBER.NEXTNUMBER"),
    QStringLiteral("TRANSHISTORY.HISTORYDATE"), QStringLiteral("TRANSHISTORY.CREATEDTIME"),
    QStringLiteral("GLHIST.TRANSDESCRIPTION"), QStringLiteral("AUDIT.TRANSDESCRIPTION")};

void RunSettlesInvoices(benchmark::State& state, const QString& databaseName, const char* where)
{
    constexpr int Rounds = 12;
    // Each round of each side settles invoices of its own; the warm-ups too.
    const int needed = (Rounds + 8) * 3 * Settle;
    const int saveOpen = OpenInvoices;
    OpenInvoices = 0;
    auto db = testsupport::OpenCompany(databaseName);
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
    // The module's first receipt also makes its numbering row; the raw sides take the history's
    // kind and status the module gave it, and number from a row of their own.
    moduleOpen();
    moduleSave();
    const TBenchHistoryKind history = BenchLastHistoryKind(*db);
    RawSide raw(*db, BenchOwnNumbering(*db, 9001, QStringLiteral("500000")), history);
    // One receipt of each side whose rows are compared value by value with the module's.
    std::vector<int> floorInvoices;
    const QString differ = CompanySidesDiffer(*db, ReceiptMasked,
                                              {{"module",
                                                [&] {
                                                    moduleOpen();
                                                    moduleSave();
                                                }},
                                               {"raw side", [&] { raw.SaveOne(take()); }},
                                               {"floor", [&] { raw.SaveOne(take(), true); }}});
    if (!BenchSidesWriteAlike(state, differ))
        return;
    std::printf("%s: the raw side and the floor write the module's rows with the same values\n", where);
    // The client calls of one receipt of each side.
    moduleOpen();
    const auto before = db->CallCounts();
    moduleSave();
    const auto after = db->CallCounts();
    const TRawCounts r0 = raw.Counts;
    raw.SaveOne(take());
    std::printf("client calls per receipt: module %lld prepares, %lld executions, %lld fetches; raw %lld, %lld, %lld\n",
                (long long)(after.Prepares - before.Prepares), (long long)(after.Executes - before.Executes),
                (long long)(after.Fetches - before.Fetches), (long long)(raw.Counts.Prepares - r0.Prepares),
                (long long)(raw.Counts.Executes - r0.Executes), (long long)(raw.Counts.Fetches - r0.Fetches));
    const std::string what = std::string("receipt settling invoices, saved and posted, ") + where;
    RunAlternatingWithFloor(
        state, what.c_str(),
        {"raw_object_api", [&] { rawInvoices = take(); }, [&] { raw.SaveOne(rawInvoices); }},
        {"raw_with_holds_owing_from_rows", [&] { floorInvoices = take(); }, [&] { raw.SaveOne(floorInvoices, true); }},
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

void BM_ReceiptOpenListsEmbedded(benchmark::State& state) { RunBenchEmbedded(state, RunOpenLists); }
void BM_ReceiptOpenListsServer(benchmark::State& state)
{
    RunBenchOnServer(state, RunOpenLists, QStringLiteral("receiptopen.fdb"), UseServer);
}
void BM_StoredReceiptOpenListsEmbedded(benchmark::State& state) { RunBenchEmbedded(state, RunStoredOpenLists); }
void BM_StoredReceiptOpenListsServer(benchmark::State& state)
{
    RunBenchOnServer(state, RunStoredOpenLists, QStringLiteral("receiptstored.fdb"), UseServer);
}
void BM_ReceiptSettlesInvoicesEmbedded(benchmark::State& state) { RunBenchEmbedded(state, RunSettlesInvoices); }
void BM_ReceiptSettlesInvoicesServer(benchmark::State& state)
{
    RunBenchOnServer(state, RunSettlesInvoices, QStringLiteral("receiptsettle.fdb"), UseServer);
}
BENCHMARK(BM_ReceiptOpenListsEmbedded)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReceiptOpenListsServer)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoredReceiptOpenListsEmbedded)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoredReceiptOpenListsServer)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReceiptSettlesInvoicesEmbedded)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReceiptSettlesInvoicesServer)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchMain(argc, argv, {{"--open=", &OpenInvoices, 1}, {"--settle=", &Settle, 1}}, {{"--no-server", &UseServer, false}});
}
