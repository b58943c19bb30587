// The payables aging detail as of 30 June 2024, made by the report generator from the report
// class's own definition, over 100,000 owing purchase invoices of 500 vendors with 200,000
// vendor payments (one of each invoice's two payments dated after the aging date, so that the
// owing at the date counts it back in; --rows=N for another invoice count), beside the raw SQL
// that computes the same figures through the client library's object API:
//   the statement: the generator's statement read into each invoice's owing at the date and its
//   age bucket, beside one raw statement over the invoices with their later payments and
//   returns read into the same figures, and the floor: the aging procedure read alone, without
//   the invoice, vendor, terms and currency columns the report joins to it
//                                                             (target: at most 3)
// Before anything is timed both sides' figures are compared invoice by invoice. The comparison
// runs a warm-up of every side, then the sides in turn, their order rotating; medians, the ratio
// beside the floor.
//
// BENCH_REPORT_ROUNDS=<n> sets the rounds (default 3).
#include "GeneratedReportBench.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "model/NvModelRegistration.h"
#include "model/NvObject.h"
#include "reports/purchase/PayablesReports.h"

#include <cstdio>
#include <map>
#include <stdexcept>

namespace {

int Invoices = 100000;
constexpr int Vendors = 500;
constexpr int Range = 30;
int Rounds = 3;

const QString AgingDate = QStringLiteral("DATE '2024-06-30'");

// 500 rupiah vendors, terms of 30 days on every other invoice, the invoices dated over 2023 and
// the first months of 2024, each with two payments (cash and a discount): the first 10 days
// after the invoice, the second 400 days after; each invoice's owing is what both left.
struct Company : TGeneratedReportCompany {
    Company()
    {
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(Tr.get());
        // Loaded in bulk: the rows tell no open window of themselves.
        RunStatementWithoutParams(q, QStringLiteral("select RDB$SET_CONTEXT('USER_TRANSACTION', 'SUSPEND_ROW_EVENTS', '1') from RDB$DATABASE"));
        RunStatementWithoutParams(q, QStringLiteral("insert into TERMOPMT (TERMID, TERMNAME, NETDAYS) values (1, 'n/30', 30)"));
        RunStatementWithoutParams(q, QStringLiteral(
            "EXECUTE BLOCK AS DECLARE V INTEGER = 0; BEGIN WHILE (V < %1) DO BEGIN "
            "INSERT INTO PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME) VALUES (1000 + :V, 'V' || LPAD(:V, 4, '0'), 1, 'Vendor ' || :V); "
            "V = V + 1; END END").arg(Vendors));
        RunStatementWithoutParams(q, QStringLiteral(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE D DATE; DECLARE A NUMERIC(18,4); BEGIN WHILE (I < %1) DO BEGIN "
            "D = DATEADD(MOD(:I * 7, 500) DAY TO DATE '2023-01-01'); A = 1000 + MOD(:I * 37, 100000) + 0.25; "
            "INSERT INTO APINV (APINVOICEID, SEQUENCENO, INVOICENO, POSTED, INVOICEDATE, TERMSID, VENDORID, INVOICEAMOUNT, OWING, OWINGDC, "
            "RATE, FISCALRATE) VALUES (:I + 1, 'S' || :I, 'INV' || LPAD(:I, 7, '0'), 1, :D, IIF(MOD(:I, 2) = 0, 1, NULL), 1000 + MOD(:I, %2), "
            ":A, :A, 0, 1, 1); "
            "INSERT INTO APCHEQ (CHEQUEID, SEQUENCENO, BANKACCNT, PAYMENTDATE, CHEQUEAMOUNT, VENDORID) VALUES (2 * :I + 1, 'P' || (2 * :I), "
            "NULL, DATEADD(10 DAY TO :D), (MOD(:I * 13, 300) + 1) * 1.5, 1000 + MOD(:I, %2)); "
            "INSERT INTO APINVCHQ (CHEQUEID, SEQ, INVCHQID, APINVOICEID, PAYMENTAMOUNT, DISCOUNT, PPH23AMOUNT) VALUES (2 * :I + 1, 1, 2 * :I + 1, "
            ":I + 1, (MOD(:I * 13, 300) + 1) * 1.5, 0.25 * MOD(:I, 3), 0); "
            "INSERT INTO APCHEQ (CHEQUEID, SEQUENCENO, BANKACCNT, PAYMENTDATE, CHEQUEAMOUNT, VENDORID) VALUES (2 * :I + 2, 'P' || (2 * :I + 1), "
            "NULL, DATEADD(400 DAY TO :D), MOD(:I * 17, 400) + 1, 1000 + MOD(:I, %2)); "
            "INSERT INTO APINVCHQ (CHEQUEID, SEQ, INVCHQID, APINVOICEID, PAYMENTAMOUNT, DISCOUNT, PPH23AMOUNT) VALUES (2 * :I + 2, 1, 2 * :I + 2, "
            ":I + 1, MOD(:I * 17, 400) + 1, 0, 0); "
            "I = I + 1; END END").arg(Invoices).arg(Vendors));
        RunStatementWithoutParams(q, QStringLiteral(
            "UPDATE APINV A SET A.OWING = A.INVOICEAMOUNT - (SELECT SUM(C.PAYMENTAMOUNT + C.DISCOUNT + C.PPH23AMOUNT) FROM APINVCHQ C "
            "WHERE C.APINVOICEID = A.APINVOICEID)"));
        RunStatementWithoutParams(q, QStringLiteral("insert into USERS (USERID, USERNAME, USERLEVEL, VENDORR) values (1, 'BENCH', 2, 1)"));
        SignInClerk();
    }
};

Company& TheCompany()
{
    static Company c;
    return c;
}

// The aging detail as of the aging date, aged by due date over ranges of 30 days, its definition
// as the program builds it.
QByteArray Definition()
{
    TheCompany();
    return ReportClassDefinition<TNvxReportAPAgingDet>(EncodeDate(2024, 6, 30), EncodeDate(2024, 6, 30), [](const TRptNode& root) {
        root.SetInteger("AGINGRANGE", Range);
        root.SetInteger("AGINGTYPE", 0);
    });
}

struct TOwed {
    Currency Owing;
    int Bucket = 0;
    bool operator==(const TOwed&) const = default;
};
using TAging = std::map<QByteArray, TOwed>;

TAging StatementAging(Company& c, const TGeneratedSql& g)
{
    TAging aging;
    ReadRawRows(*c.Db, g.Sql, [&](TRawSelect& s) {
        TOwed& o = aging[s.Text(g.Places[0]).toByteArray()];
        o.Owing = s.Amount(g.Places[1]);
        for (int b = 0; b <= 5; ++b)
            if (s.Amount(g.Places[size_t(2 + b)]) != Currency())
                o.Bucket = b;
    });
    return aging;
}

// The same figures in one statement over the invoices: what each owes now with the payments and
// returns dated after the aging date counted back in, and its days past due, in the report's
// order.
const QByteArray RawAgingSql = QStringLiteral(
    "SELECT A.INVOICENO, A.OWING "
    "+ COALESCE((SELECT SUM(C.PAYMENTAMOUNT + COALESCE(C.DISCOUNT, 0) + COALESCE(C.PPH23AMOUNT, 0)) FROM APINVCHQ C "
    "JOIN APCHEQ Q ON Q.CHEQUEID = C.CHEQUEID WHERE C.APINVOICEID = A.APINVOICEID AND COALESCE(Q.VOID, 0) = 0 AND Q.PAYMENTDATE > %1), 0) "
    "+ COALESCE((SELECT SUM(R.INVOICEAMOUNT + COALESCE(R.TAX1AMOUNT, 0) + COALESCE(R.TAX2AMOUNT, 0)) FROM APRETURN R "
    "WHERE R.APINVOICEID = A.APINVOICEID AND R.INVOICEDATE > %1), 0), "
    "%1 - (A.INVOICEDATE + COALESCE(T.NETDAYS, 0)) "
    "FROM APINV A LEFT JOIN TERMOPMT T ON T.TERMID = A.TERMSID LEFT JOIN PERSONDATA P ON P.ID = A.VENDORID "
    "WHERE A.POSTED = 1 AND A.INVOICEDATE <= %1 ORDER BY P.PERSONNO, A.INVOICEDATE, A.INVOICENO").arg(AgingDate).toUtf8();

TAging RawAging(Company& c)
{
    TAging aging;
    ReadRawRows(*c.Db, RawAgingSql, [&](TRawSelect& s) {
        const Currency owing = s.Amount(1);
        if (owing == Currency())
            return;
        const int64_t age = s.Integer(2);
        aging[s.Text(0).toByteArray()] = TOwed{owing, age <= 0 ? 0 : int(std::min<int64_t>(5, (age - 1) / Range + 1))};
    });
    return aging;
}

// The floor: the aging procedure's rows alone, read into the owing and bucket of each invoice.
const QByteArray ProcedureSql = QStringLiteral("SELECT APINVOICEID, OWING, NOTYET, OWING1, OWING2, OWING3, OWING4, OWING5 FROM "
                                               "AP_AGINGPAYDET(%1, %2, 0)").arg(AgingDate).arg(Range).toUtf8();

size_t ProcedureAging(Company& c)
{
    std::map<int64_t, TOwed> aging;
    ReadRawRows(*c.Db, ProcedureSql, [&](TRawSelect& s) {
        TOwed& o = aging[s.Integer(0)];
        o.Owing = s.Amount(1);
        for (int b = 0; b <= 5; ++b)
            if (s.Amount(unsigned(2 + b)) != Currency())
                o.Bucket = b;
    });
    return aging.size();
}

void BM_AgingStatement(benchmark::State& state)
{
    Company& c = TheCompany();
    // The used columns: the invoice number first, the owing ninth, the buckets eleventh and
    // every second one from the thirteenth.
    const TGeneratedSql g = GeneratedSql(c.Db.get(), c.Tr.get(), Definition(), {1, 9, 11, 13, 15, 17, 19, 21}, AgingDate, AgingDate);
    const TAging generated = StatementAging(c, g), raw = RawAging(c);
    int later = 0;
    for (const auto& [number, o] : raw)
        later += o.Bucket;
    std::printf("payables aging detail over %d owing invoices and %d payments: the generator's statement %zu invoices, the raw "
                "statement %zu (bucket sum %d), %s\n",
                Invoices, 2 * Invoices, generated.size(), raw.size(), later, generated == raw ? "every figure equal" : "FIGURES DIFFER");
    if (generated != raw || raw.size() != size_t(Invoices))
        throw std::runtime_error("the sides do not compute the same aging");
    size_t sink = 0;
    RunAlternatingWithFloor(state, "payables aging detail statement", {"raw statement", nullptr, [&] { sink += RawAging(c).size(); }},
                            {"aging procedure alone", nullptr, [&] { sink += ProcedureAging(c); }},
                            {"generator's statement", nullptr, [&] { sink += StatementAging(c, g).size(); }}, Rounds);
    benchmark::DoNotOptimize(sink);
}

} // namespace

int main(int argc, char** argv)
{
    int small = 1000;
    return GeneratedReportBenchMain(argc, argv, Rounds, Invoices, small, [] {
        RegisterBusinessObjects();
        RegisterPayablesReports();
        RegisterComparison("PayablesAgingDetail/Statement", &BM_AgingStatement);
    });
}
