// The receivables aging detail and summary as of 30 June 2024, made by the report generator from
// the report classes' own definitions, over 100,000 owing sales invoices of 500 customers with
// 200,000 receipts (one of each invoice's two receipts dated after the aging date, so that the
// owing at the date counts it back in; --rows=N for another invoice count), beside the raw SQL
// that computes the same figures through the client library's object API:
//   the detail: the generator's statement read into each invoice's owing at the date and its
//   age bucket, beside one raw statement over the invoices with their later receipts and
//   returns read into the same figures, and the floor: the aging procedure read alone, without
//   the invoice, customer, terms and currency columns the report joins to it
//                                                             (target: at most 3)
//   the summary: the generator's statement read into each customer's owing and buckets, beside
//   the raw statement grouped per customer, and the floor: the summary procedure read alone
//                                                             (target: at most 3)
// Before anything is timed both sides' figures are compared invoice by invoice and customer by
// customer. Each comparison runs a warm-up of every side, then the sides in turn, their order
// rotating; medians, the ratio beside the floor.
//
// BENCH_REPORT_ROUNDS=<n> sets the rounds (default 3).
#include "GeneratedReportBench.h"
#include "ReportBench.h"
#include "core/DatabaseDM.h"
#include "core/UserPrivilage.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "model/NvModelRegistration.h"
#include "model/NvObject.h"
#include "report/Report.h"
#include "reports/generator/NvReportGenerator.h"
#include "reports/receivable/ReceivableAgingReports.h"

#include <array>
#include <cstdio>
#include <map>
#include <stdexcept>

namespace {

int Invoices = 100000;
constexpr int Customers = 500;
constexpr int Range = 30;
int Rounds = 3;

const QString AgingDate = QStringLiteral("DATE '2024-06-30'");

// 500 rupiah customers, terms of 30 days on every other invoice, the invoices dated over 2023
// and the first months of 2024, each with two receipts (cash with a discount, and cash): the
// first 10 days after the invoice, the second 400 days after; each invoice's owing is what both
// left.
struct Company : TReportBenchCompany {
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
            "INSERT INTO PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME) VALUES (1000 + :V, 'C' || LPAD(:V, 4, '0'), 0, 'Customer ' || LPAD(:V, 4, '0')); "
            "V = V + 1; END END").arg(Customers));
        RunStatementWithoutParams(q, QStringLiteral(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE D DATE; DECLARE A NUMERIC(18,4); BEGIN WHILE (I < %1) DO BEGIN "
            "D = DATEADD(MOD(:I * 7, 500) DAY TO DATE '2023-01-01'); A = 1000 + MOD(:I * 37, 100000) + 0.25; "
            "INSERT INTO ARINV (ARINVOICEID, INVOICENO, DELIVERYORDER, INVOICEDATE, TERMSID, CUSTOMERID, INVOICEAMOUNT, OWING, OWINGDC, "
            "RATE, FISCALRATE) VALUES (:I + 1, 'SI' || LPAD(:I, 7, '0'), 0, :D, IIF(MOD(:I, 2) = 0, 1, NULL), 1000 + MOD(:I, %2), "
            ":A, :A, 0, 1, 1); "
            "INSERT INTO ARPMT (PAYMENTID, SEQUENCENO, PAYMENTDATE, CHEQUEDATE, CHEQUEAMOUNT, BILLTOID) VALUES (2 * :I + 1, 'R' || (2 * :I), "
            "DATEADD(10 DAY TO :D), DATEADD(10 DAY TO :D), (MOD(:I * 13, 300) + 1) * 1.5, 1000 + MOD(:I, %2)); "
            "INSERT INTO ARINVPMT (PAYMENTID, SEQ, INVPMTID, ARINVOICEID, PAYMENTAMOUNT, DISCTAKENAMOUNT, PPH23AMOUNT) VALUES (2 * :I + 1, 1, "
            "2 * :I + 1, :I + 1, (MOD(:I * 13, 300) + 1) * 1.5, 0.25 * MOD(:I, 3), 0); "
            "INSERT INTO ARPMT (PAYMENTID, SEQUENCENO, PAYMENTDATE, CHEQUEDATE, CHEQUEAMOUNT, BILLTOID) VALUES (2 * :I + 2, 'R' || (2 * :I + 1), "
            "DATEADD(400 DAY TO :D), DATEADD(400 DAY TO :D), MOD(:I * 17, 400) + 1, 1000 + MOD(:I, %2)); "
            "INSERT INTO ARINVPMT (PAYMENTID, SEQ, INVPMTID, ARINVOICEID, PAYMENTAMOUNT, DISCTAKENAMOUNT, PPH23AMOUNT) VALUES (2 * :I + 2, 1, "
            "2 * :I + 2, :I + 1, MOD(:I * 17, 400) + 1, 0, 0); "
            "I = I + 1; END END").arg(Invoices).arg(Customers));
        RunStatementWithoutParams(q, QStringLiteral(
            "UPDATE ARINV A SET A.OWING = A.INVOICEAMOUNT - (SELECT SUM(D.PAYMENTAMOUNT + D.DISCTAKENAMOUNT + D.PPH23AMOUNT) FROM ARINVPMT D "
            "WHERE D.ARINVOICEID = A.ARINVOICEID)"));
        RunStatementWithoutParams(q, QStringLiteral("insert into USERS (USERID, USERNAME, USERLEVEL, CUSTOMERR) values (1, 'BENCH', 2, 1)"));
        Tr->Commit();
        Tr->StartTransaction();
        Dm = std::make_unique<TdmDatabase>();
        Dm->NvDatabase()->Firebird()->AdoptDatabase(Db.get());
        SetDatabaseDM(Dm.get());
        SetCurrentUserID(1);
        SetUserPrivilage(TKestrovaGlobalData::Create<TUserPrivilage>());
        GetUserPrivilage()->Reload();
    }
    std::unique_ptr<TdmDatabase> Dm;
};

Company& TheCompany()
{
    static Company c;
    return c;
}

// The report as of the aging date, aged by due date over ranges of 30 days, its definition as
// the program builds it.
template <class T>
QByteArray Definition()
{
    TheCompany();
    auto r = ReportClassOf<T>().Create(false);
    r->Definition().SetDate("PARAMDATE1", EncodeDate(2024, 6, 30));
    r->Definition().SetDate("PARAMDATE2", EncodeDate(2024, 6, 30));
    r->Definition().SetInteger("AGINGRANGE", Range);
    r->Definition().SetInteger("AGINGTYPE", 0);
    return r->SaveDefinition();
}

// The owing of a key (an invoice or a customer) and what stands in each of the six buckets.
using TAmounts = std::array<Currency, 7>;
using TAging = std::map<QByteArray, TAmounts>;

// The detail's used columns: the invoice number first, the owing ninth, the buckets eleventh
// and every second one from the thirteenth; the summary's: the customer's name first, the owing
// second, the buckets fourth and every second one from the sixth.
const std::vector<int> DetailColumns{1, 9, 11, 13, 15, 17, 19, 21};
const std::vector<int> SummaryColumns{1, 2, 4, 6, 8, 10, 12, 14};

// The generator's statement of the report's definition with the aging date written in.
TGeneratedSql AgingSql(Company& c, const QByteArray& definition, const std::vector<int>& columns)
{
    return GeneratedSql(c.Db.get(), c.Tr.get(), definition, columns.back(), AgingDate, AgingDate);
}

TAging StatementAging(Company& c, const TGeneratedSql& g, const std::vector<int>& columns)
{
    TRawReadRun run(c.Db->Handle());
    TRawSelect s(c.Db->Handle(), run.Tr.Handle(), g.Sql);
    s.Open(run.Tr.Handle());
    TAging aging;
    while (s.Next()) {
        TAmounts& a = aging[s.Text(g.Places[size_t(columns[0] - 1)]).toByteArray()];
        for (size_t i = 0; i < a.size(); ++i)
            a[i] = s.Amount(g.Places[size_t(columns[i + 1] - 1)]);
    }
    s.Close();
    run.Tr.Commit();
    return aging;
}

// The same figures in one statement over the invoices: what each owes now with the receipts
// (by the day they reached the ledger) and returns dated after the aging date counted back in,
// and its days past due, in the report's order.
const QString RawOwing = QStringLiteral(
    "SELECT A.INVOICENO, P.NAME, A.OWING "
    "+ COALESCE((SELECT SUM(D.PAYMENTAMOUNT + COALESCE(D.DISCTAKENAMOUNT, 0) + COALESCE(D.PPH23AMOUNT, 0)) FROM ARINVPMT D "
    "JOIN ARPMT M ON M.PAYMENTID = D.PAYMENTID WHERE D.ARINVOICEID = A.ARINVOICEID AND M.CHEQUEDATE > %1), 0) "
    "+ COALESCE((SELECT SUM(R.INVOICEAMOUNT) FROM ARREFUND R WHERE R.ARINVOICEID = A.ARINVOICEID AND R.INVOICEDATE > %1), 0) AS OWING, "
    "%1 - (A.INVOICEDATE + COALESCE(T.NETDAYS, 0)) AS AGE, P.PERSONNO, A.INVOICEDATE "
    "FROM ARINV A LEFT JOIN TERMOPMT T ON T.TERMID = A.TERMSID LEFT JOIN PERSONDATA P ON P.ID = A.CUSTOMERID "
    "WHERE A.DELIVERYORDER = 0 AND A.INVOICEDATE <= %1").arg(AgingDate);

const QByteArray RawDetailSql = (RawOwing + QStringLiteral(" ORDER BY P.PERSONNO, A.INVOICEDATE, A.INVOICENO")).toUtf8();

// The bucket of an age: 0 not yet due, 1 .. 5 per range of days.
QString BucketSql(int b)
{
    const QString age = QStringLiteral("O.AGE");
    if (b == 0)
        return QStringLiteral("IIF(%1 <= 0, O.OWING, 0)").arg(age);
    if (b == 5)
        return QStringLiteral("IIF(%1 > %2, O.OWING, 0)").arg(age).arg(4 * Range);
    return QStringLiteral("IIF(%1 > %2 AND %1 <= %3, O.OWING, 0)").arg(age).arg((b - 1) * Range).arg(b * Range);
}

const QByteArray RawSummarySql = QStringLiteral("SELECT O.NAME, SUM(O.OWING), SUM(%2), SUM(%3), SUM(%4), SUM(%5), SUM(%6), SUM(%7) FROM (%1) O "
                                                "WHERE O.OWING <> 0 GROUP BY O.PERSONNO, O.NAME ORDER BY O.PERSONNO")
                                     .arg(RawOwing, BucketSql(0), BucketSql(1), BucketSql(2), BucketSql(3), BucketSql(4), BucketSql(5))
                                     .toUtf8();

TAging RawDetail(Company& c)
{
    TRawReadRun run(c.Db->Handle());
    TRawSelect s(c.Db->Handle(), run.Tr.Handle(), RawDetailSql);
    s.Open(run.Tr.Handle());
    TAging aging;
    while (s.Next()) {
        const Currency owing = s.Amount(2);
        if (owing == Currency())
            continue;
        const int64_t age = s.Integer(3);
        const int bucket = age <= 0 ? 0 : int(std::min<int64_t>(5, (age - 1) / Range + 1));
        TAmounts& a = aging[s.Text(0).toByteArray()];
        a[0] = owing;
        a[size_t(1 + bucket)] = owing;
    }
    s.Close();
    run.Tr.Commit();
    return aging;
}

TAging RawSummary(Company& c)
{
    TRawReadRun run(c.Db->Handle());
    TRawSelect s(c.Db->Handle(), run.Tr.Handle(), RawSummarySql);
    s.Open(run.Tr.Handle());
    TAging aging;
    while (s.Next()) {
        TAmounts& a = aging[s.Text(0).toByteArray()];
        for (size_t i = 0; i < a.size(); ++i)
            a[i] = s.Amount(unsigned(i + 1));
    }
    s.Close();
    run.Tr.Commit();
    return aging;
}

// The floors: the aging procedures' rows alone, read into the owing and buckets of each key.
const QByteArray DetailProcedureSql = QStringLiteral("SELECT ARINVOICEID, OWING, NOTYET, OWING1, OWING2, OWING3, OWING4, OWING5 FROM "
                                                     "AR_AGINGPAYDET(%1, %2, 0)").arg(AgingDate).arg(Range).toUtf8();
const QByteArray SummaryProcedureSql = QStringLiteral("SELECT CUSTOMERID, OWINGP, NOTYET, OWING1, OWING2, OWING3, OWING4, OWING5 FROM "
                                                      "AR_AGINGPAYMENT(%1, %2, 0)").arg(AgingDate).arg(Range).toUtf8();

size_t ProcedureAging(Company& c, const QByteArray& sql)
{
    TRawReadRun run(c.Db->Handle());
    TRawSelect s(c.Db->Handle(), run.Tr.Handle(), sql);
    s.Open(run.Tr.Handle());
    std::map<int64_t, TAmounts> aging;
    while (s.Next()) {
        TAmounts& a = aging[s.Integer(0)];
        for (size_t i = 0; i < a.size(); ++i)
            a[i] = s.Amount(unsigned(i + 1));
    }
    s.Close();
    run.Tr.Commit();
    return aging.size();
}

void BM_DetailStatement(benchmark::State& state)
{
    Company& c = TheCompany();
    const TGeneratedSql g = AgingSql(c, Definition<TNvxReportARAgingDet>(), DetailColumns);
    const TAging generated = StatementAging(c, g, DetailColumns), raw = RawDetail(c);
    std::printf("receivables aging detail over %d owing invoices and %d receipts: the generator's statement %zu invoices, the raw "
                "statement %zu, %s\n",
                Invoices, 2 * Invoices, generated.size(), raw.size(), generated == raw ? "every figure equal" : "FIGURES DIFFER");
    if (generated != raw || raw.size() != size_t(Invoices))
        throw std::runtime_error("the sides do not compute the same aging");
    size_t sink = 0;
    RunAlternatingWithFloor(state, "receivables aging detail statement", {"raw statement", nullptr, [&] { sink += RawDetail(c).size(); }},
                            {"aging procedure alone", nullptr, [&] { sink += ProcedureAging(c, DetailProcedureSql); }},
                            {"generator's statement", nullptr, [&] { sink += StatementAging(c, g, DetailColumns).size(); }}, Rounds);
    benchmark::DoNotOptimize(sink);
}

void BM_SummaryStatement(benchmark::State& state)
{
    Company& c = TheCompany();
    const TGeneratedSql g = AgingSql(c, Definition<TNvxReportARAgingSummary>(), SummaryColumns);
    const TAging generated = StatementAging(c, g, SummaryColumns), raw = RawSummary(c);
    std::printf("receivables aging summary over %d owing invoices and %d receipts: the generator's statement %zu customers, the raw "
                "statement %zu, %s\n",
                Invoices, 2 * Invoices, generated.size(), raw.size(), generated == raw ? "every figure equal" : "FIGURES DIFFER");
    if (generated != raw || raw.size() != size_t(std::min(Invoices, Customers)))
        throw std::runtime_error("the sides do not compute the same aging");
    size_t sink = 0;
    RunAlternatingWithFloor(state, "receivables aging summary statement", {"raw statement", nullptr, [&] { sink += RawSummary(c).size(); }},
                            {"summary procedure alone", nullptr, [&] { sink += ProcedureAging(c, SummaryProcedureSql); }},
                            {"generator's statement", nullptr, [&] { sink += StatementAging(c, g, SummaryColumns).size(); }}, Rounds);
    benchmark::DoNotOptimize(sink);
}

} // namespace

int main(int argc, char** argv)
{
    int small = 1000;
    return GeneratedReportBenchMain(argc, argv, Rounds, Invoices, small, [] {
        RegisterBusinessObjects();
        RegisterReceivableAgingReports();
        benchmark::RegisterBenchmark("ReceivablesAgingDetail/Statement", &BM_DetailStatement)->Iterations(1)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("ReceivablesAgingSummary/Statement", &BM_SummaryStatement)->Iterations(1)->Unit(benchmark::kMillisecond);
    });
}
