// The bank book of one account with 200,000 movements and the cash flow by account over 1,000,000
// ledger rows, each as the report generator prepares it from the report's definition as the
// program builds it (the generator's statement read to its last row through the company
// connection's statement object), beside the raw SQL that computes the same figures run through
// the client library's object API   (target: at most 3 times the raw side)
// and, as the measured floor, the report's source procedure alone read the same way as the
// generator's statement.
//
// The company: two banks, 1101 with 200,000 movements and 1102 with 300,000, each movement a
// voucher journal of the bank row and a counter row on one of three accounts, dated across three
// years: 1,000,000 ledger rows. The bank book covers the whole range for 1101 (its opening row,
// every movement with its document's number, the running balance the report adds up); the raw
// side reads the balance before the range and the movements in order with their documents'
// numbers (joined by each row's source and type) and adds the running balance up itself. The cash flow
// covers the whole range; the raw side is the self-join of the bank rows with their counter rows,
// each row with its journal's other-side total and last row looked up, the shares and each bank
// row's remainder worked by the reader (the procedure spreads a bank row over the other side in
// proportion, the last row taking the rest).
// Before anything is timed the two sides' figures are compared (the closing balance and row
// count of the book, the total and row count of the flow): the bench stops when they differ.
//
// Measured (a shared, loaded machine, 3 rounds): the bank book of 200,000 movements, raw select
// 1.85 s, BANKBOOK alone 2.12 s (1.15), the generator's statement 4.49 s: a ratio of 2.42; the
// cash flow over 1,000,000 ledger rows, raw self-join with its look-ups 7.87 s, the procedure
// alone 4.43 s (0.56), the generator's statement 10.17 s: a ratio of 1.29 (the further joins of
// the account names and the sort of the groups take the rest).
//
// --rows=N movements of the first bank (default 200000; the second gets half as many again);
// BENCH_REPORT_ROUNDS=<n> sets the rounds (default 5).
#include "GeneratedReportBench.h"
#include "RawStatement.h"
#include "ReportBench.h"

#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "model/NvModelRegistration.h"
#include "model/NvObject.h"
#include "reports/other/CashBankReports.h"
#include "reports/other/OtherReports.h"
#include "rtl/Currency.h"

#include <cstdio>
#include <cstdint>
#include <stdexcept>
#include <unordered_map>

namespace {

int Movements = 200000;
int Rounds = 5;

const QString From = QStringLiteral("'2024-01-01'");
const QString To = QStringLiteral("'2026-12-31'");

const char* const RawBookOpening = "SELECT COALESCE(SUM(PRIMEAMOUNT), 0) FROM GLHIST WHERE GLACCOUNT = '1101' AND TRANSDATE < '2024-01-01'";
// The rows with what the book prints of them: the date, the document's number and cheque number
// (by the row's source and type), the description and the signed amount.
const char* const RawBookRows =
    "SELECT H.TRANSDATE, H.GLHISTID, H.SEQ, H.PRIMEAMOUNT, H.TRANSDESCRIPTION, "
    "COALESCE(J.JVNUMBER, SI.INVOICENO, RP.SEQUENCENO, PI.SEQUENCENO, VP.SEQUENCENO), COALESCE(J.CHEQUENO, RP.CHEQUENO, VP.CHEQUENO) "
    "FROM GLHIST H "
    "LEFT JOIN JV J ON H.SOURCE = 'GL' AND J.GLHISTID = H.GLHISTID "
    "LEFT JOIN ARINV SI ON H.SOURCE = 'AR' AND H.TRANSTYPE IN ('INV', 'DLV') AND SI.ARINVOICEID = H.INVOICEID "
    "LEFT JOIN ARPMT RP ON H.SOURCE = 'AR' AND H.TRANSTYPE = 'PMT' AND RP.PAYMENTID = H.INVOICEID "
    "LEFT JOIN APINV PI ON H.SOURCE = 'AP' AND H.TRANSTYPE IN ('INV', 'RCV') AND PI.APINVOICEID = H.INVOICEID "
    "LEFT JOIN APCHEQ VP ON H.SOURCE = 'AP' AND H.TRANSTYPE = 'CHQ' AND VP.CHEQUEID = H.INVOICEID "
    "WHERE H.GLACCOUNT = '1101' AND H.TRANSDATE BETWEEN '2024-01-01' AND '2026-12-31' ORDER BY H.TRANSDATE, H.GLHISTID, H.SEQ";
const char* const BookFloor = "SELECT AMOUNT, DEBIT, CREDIT FROM BANKBOOK('1101', '2024-01-01', '2026-12-31', '2024-01-01')";

// Each bank row against each row of the other side of its journal, with that side's total and its
// last row (by SEQ) looked up per row: the share of a row that is not the last is the bank row's
// amount in proportion at four decimals, the last row takes what the others leave (worked by the
// reader, per bank row).
const char* const RawFlow =
    "SELECT B.GLHISTID, B.SEQ, B.BASEAMOUNT, O.SEQ, (SELECT MAX(X.SEQ) FROM GLHIST X WHERE X.GLHISTID = B.GLHISTID AND "
    "SIGN(X.BASEAMOUNT) = -SIGN(B.BASEAMOUNT)), CAST(ROUND(CAST(B.BASEAMOUNT AS DOUBLE PRECISION) * O.BASEAMOUNT / (SELECT "
    "SUM(X.BASEAMOUNT) FROM GLHIST X WHERE X.GLHISTID = B.GLHISTID AND SIGN(X.BASEAMOUNT) = -SIGN(B.BASEAMOUNT)), 4) AS NUMERIC(18,4)), "
    "B.GLACCOUNT, O.GLACCOUNT, B.TRANSDATE FROM GLACCNT A JOIN GLHIST B ON B.GLACCOUNT = A.GLACCOUNT JOIN GLHIST O ON O.GLHISTID = "
    "B.GLHISTID AND SIGN(O.BASEAMOUNT) = -SIGN(B.BASEAMOUNT) WHERE A.ACCOUNTTYPE = 7 AND B.TRANSDATE BETWEEN '2024-01-01' AND "
    "'2026-12-31' AND B.BASEAMOUNT <> 0";
const char* const FlowFloor = "SELECT TRANSAMOUNT FROM VIEW_CAHSFLOW_BY_ACCOUNT('2024-01-01', '2026-12-31')";

struct Company : TGeneratedReportCompany {
    Company()
    {
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(Tr.get());
        WriteCompanyAndClerk(q, 2024, "BANKBOOK");
        const char* setup[] = {
            "update or insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID, LFT, RGT) values ('1101', 'Bank BCA', 7, 1, 1, 2) "
            "matching (GLACCOUNT)",
            "update or insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID, LFT, RGT) values ('1102', 'Bank Mandiri', 7, 1, 3, "
            "4) matching (GLACCOUNT)",
            "update or insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, LFT, RGT) values ('4101', 'Sales', 17, 5, 6) matching "
            "(GLACCOUNT)",
            "update or insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, LFT, RGT) values ('6101', 'Freight', 19, 7, 8) matching "
            "(GLACCOUNT)",
            "update or insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, LFT, RGT) values ('6201', 'Office', 19, 9, 10) matching "
            "(GLACCOUNT)",
        };
        for (const char* sql : setup)
            ExecSQLValues(q, QString::fromLatin1(sql));
        // Each movement a deposit (into the bank from sales) or a payment (to freight or office).
        RunStatementWithoutParams(
            q, QStringLiteral("execute block as declare i integer = 1; declare n integer; declare d date; declare v numeric(18,4); "
                              "declare b varchar(30); declare c varchar(30); declare t varchar(3); "
                              "begin n = %1 + %1 / 2 * 3; while (i <= n) do begin "
                              "b = iif(i <= %1, '1101', '1102'); d = dateadd(mod(i * 7, 1095) day to date '2024-01-01'); "
                              "v = (mod(i * 7919, 1000000) - 400000) / 100.0; if (v = 0) then v = 1; "
                              "c = iif(v > 0, '4101', iif(mod(i, 2) = 0, '6101', '6201')); t = iif(v > 0, 'DPT', 'PMT'); "
                              "insert into JV (JVID, JVNUMBER, SOURCE, TRANSTYPE, TRANSDATE, TRANSDESCRIPTION, JVAMOUNT, POSTED, GLHISTID) "
                              "values (:i, 'KB-' || :i, 'GL', :t, :d, 'Voucher', abs(:v), 1, :i); "
                              "insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, SOURCE, TRANSTYPE, TRANSDATE, BASEAMOUNT, "
                              "PRIMEAMOUNT, TRANSDESCRIPTION, INVOICEID) values (:i, 0, :b, extract(year from :d), extract(month from :d), "
                              "'GL', :t, :d, :v, :v, 'Voucher', :i); "
                              "insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, SOURCE, TRANSTYPE, TRANSDATE, BASEAMOUNT, "
                              "PRIMEAMOUNT, TRANSDESCRIPTION, INVOICEID) values (:i, 1, :c, extract(year from :d), extract(month from :d), "
                              "'GL', :t, :d, -:v, -:v, 'Voucher', :i); "
                              "i = i + 1; end end")
                              .arg(Movements));
        ExecSQLValues(q, QStringLiteral("delete from GLHIST_UPDATE"));
        q.Close();
        SignInClerk();
    }
};


// The name the generator's statement gives the column of the alias ("BANKBOOK.AMOUNT").
QString ColumnOf(const QByteArray& sql, const char* alias)
{
    const QRegularExpression column(QRegularExpression::escape(QLatin1String(alias)) + QStringLiteral(" (COLUMNVALUE_\\d+)"));
    const QRegularExpressionMatch m = column.match(QString::fromUtf8(sql));
    if (!m.hasMatch())
        throw std::runtime_error(std::string("the generated statement has no column of ") + alias);
    return m.captured(1);
}

struct Figures {
    Currency Total;
    size_t Rows = 0;
    bool operator==(const Figures&) const = default;
};

// The raw book: the balance before the range, then each movement added to the running balance.
Figures RawBook(Company& c)
{
    Figures f;
    ReadRawRows(*c.Db, QByteArray(RawBookOpening), [&](TRawSelect& s) { f.Total = s.Amount(0); });
    Currency running = f.Total;
    ReadRawRows(*c.Db, QByteArray(RawBookRows), [&](TRawSelect& s) {
        running += s.Amount(3);
        ++f.Rows;
    });
    f.Total = running;
    return f;
}

Figures RawFlowFigures(Company& c)
{
    // Per bank row: its amount, the shares of its rows before the last, and whether its last row
    // was read (the last row's share is the amount less those shares).
    struct BankRow {
        Currency Amount, Shared;
        bool Last = false;
    };
    std::unordered_map<int64_t, BankRow> banks;
    Figures f;
    ReadRawRows(*c.Db, QByteArray(RawFlow), [&](TRawSelect& s) {
        BankRow& b = banks[(s.Integer(0) << 20) | s.Integer(1)];
        b.Amount = s.Amount(2);
        if (s.Integer(3) == s.Integer(4))
            b.Last = true;
        else
            b.Shared += s.Amount(5);
        ++f.Rows;
    });
    for (const auto& [key, b] : banks)
        f.Total += b.Last ? b.Amount : b.Shared;
    return f;
}

// One company for both comparisons (its million rows are made once).
Company& SharedCompany()
{
    static Company c;
    return c;
}

void CompareBook(benchmark::State& state)
{
    Company& c = SharedCompany();
    auto report = ReportClassOf<TNvxReportBankBook>().Create(false);
    report->Definition().SetDate("PARAMDATE1", EncodeDate(2024, 1, 1));
    report->Definition().SetDate("PARAMDATE2", EncodeDate(2026, 12, 31));
    report->AssignReportFilters({QStringLiteral("GLACCNT.GLACCOUNT#=#'1101'")});
    const QByteArray definition = report->SaveDefinition();
    const TGeneratedSql generated = GeneratedSql(c.Db.get(), c.Tr.get(), definition, 0, From, To);
    // The signed amount of each row (the opening row's too): the running balance is their sum.
    const QString amount = ColumnOf(generated.Sql, "BANKBOOK.AMOUNT");
    const QStringList account{QStringLiteral("1101")};
    const Figures raw = RawBook(c);
    Figures fromGenerator;
    ReadProgramRows(c, generated.Sql, account, [&](TIBSQL& q) {
        fromGenerator.Total += q.FieldByName(amount).AsCurrency();
        ++fromGenerator.Rows;
    });
    --fromGenerator.Rows; // the opening row
    if (!(fromGenerator == raw))
        throw std::runtime_error("the bank book and the raw reading differ: " + fromGenerator.Total.ToString().toStdString() + " in " +
                                 std::to_string(fromGenerator.Rows) + " rows against " + raw.Total.ToString().toStdString() + " in " +
                                 std::to_string(raw.Rows));
    std::printf("bank book of 1101: %zu movements, closing balance %s on both sides\n", raw.Rows, raw.Total.ToString().toUtf8().constData());
    size_t sink = 0;
    RunAlternatingWithFloor(
        state, "bank book", {"raw select", nullptr, [&] { sink += RawBook(c).Rows; }},
        {"BANKBOOK alone (floor)", nullptr, [&] { ReadProgramRows(c, QByteArray(BookFloor), {}, [&](TIBSQL&) { ++sink; }); }},
        {"generator's statement", nullptr,
         [&] {
             const TGeneratedSql g = GeneratedSql(c.Db.get(), c.Tr.get(), definition, 0, From, To);
             ReadProgramRows(c, g.Sql, account, [&](TIBSQL&) { ++sink; });
         }},
        Rounds);
    benchmark::DoNotOptimize(sink);
}

void CompareFlow(benchmark::State& state)
{
    Company& c = SharedCompany();
    const QByteArray definition = ReportClassDefinition<TNvxReportCashFlowByAccount>(EncodeDate(2024, 1, 1), EncodeDate(2026, 12, 31));
    const TGeneratedSql generated = GeneratedSql(c.Db.get(), c.Tr.get(), definition, 0, From, To);
    const QString amount = ColumnOf(generated.Sql, "VIEW_CAHSFLOW_BY_ACCOUNT.TRANSAMOUNT");
    const Figures raw = RawFlowFigures(c);
    Figures fromGenerator;
    ReadProgramRows(c, generated.Sql, {}, [&](TIBSQL& q) {
        fromGenerator.Total += q.FieldByName(amount).AsCurrency();
        ++fromGenerator.Rows;
    });
    if (!(fromGenerator == raw))
        throw std::runtime_error("the cash flow and the raw self-join differ: " + fromGenerator.Total.ToString().toStdString() + " in " +
                                 std::to_string(fromGenerator.Rows) + " rows against " + raw.Total.ToString().toStdString() + " in " +
                                 std::to_string(raw.Rows));
    std::printf("cash flow by account: %zu movements, total %s on both sides\n", raw.Rows, raw.Total.ToString().toUtf8().constData());
    size_t sink = 0;
    RunAlternatingWithFloor(
        state, "cash flow by account", {"raw self-join", nullptr, [&] { sink += RawFlowFigures(c).Rows; }},
        {"VIEW_CAHSFLOW_BY_ACCOUNT alone (floor)", nullptr,
         [&] { ReadProgramRows(c, QByteArray(FlowFloor), {}, [&](TIBSQL&) { ++sink; }); }},
        {"generator's statement", nullptr,
         [&] {
             const TGeneratedSql g = GeneratedSql(c.Db.get(), c.Tr.get(), definition, 0, From, To);
             ReadProgramRows(c, g.Sql, {}, [&](TIBSQL&) { ++sink; });
         }},
        Rounds);
    benchmark::DoNotOptimize(sink);
}

} // namespace

int main(int argc, char** argv)
{
    return GeneratedReportBenchMain(argc, argv, Rounds, Movements, 1000, [] {
        if (TRegisterObject::Instance().Count() == 0)
            RegisterBusinessObjects();
        RegisterOtherReports();
        for (const auto& [name, run] : {std::pair{"BankBook/Generated_vs_Raw", &CompareBook}, std::pair{"CashFlowByAccount/Generated_vs_Raw", &CompareFlow}})
            RegisterComparison(name, [run](benchmark::State& state) {
                try {
                    run(state);
                } catch (const Firebird::FbException& e) {
                    throw std::runtime_error(RawErrorText(e));
                }
            });
    });
}
