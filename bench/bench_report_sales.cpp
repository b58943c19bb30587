// "Sales Amount By Item" and "Sales By Customer" split into the months of 2024, over 1,000,000
// sales-invoice lines (100,000 invoices of ten lines on 2,000 items and 200 customers, each
// invoice's journal on the sales and sales-discount accounts; --rows=N for another line count),
// made by the report generator from the report classes' own definitions, beside the raw SQL that
// computes the same sums through the client library's object API:
//   the item split: the generator's statement read into every item's twelve months and total,
//   beside one raw statement summing the lines' amounts after their discounts per item and
//   month, and the floor: the per-item procedure the statement joins, called alone for every
//   item and month and the year                                        (target: at most 3)
//   the customer split: the same per customer, beside the raw statement summing each invoice's
//   journal per customer and month, and the floor: the per-customer procedure called alone
//                                                                       (target: at most 3)
// Each invoice's journal holds exactly its lines' amounts after their discounts, so that the
// shares the reports give the lines are the lines' amounts and both sides sum the same figures.
// Before anything is timed both sides' figures are compared row by row. Each comparison runs a
// warm-up of every side, then the sides in turn, their order rotating; medians, the ratio beside
// the floor.
//
// BENCH_REPORT_ROUNDS=<n> sets the rounds (default 3).
#include "GeneratedReportBench.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "model/NvModelRegistration.h"
#include "model/NvObject.h"
#include "reports/sales/SalesReports.h"

#include <cstdio>
#include <map>
#include <stdexcept>

namespace {

int Rows = 1000000;
constexpr int LinesPerInvoice = 10;
constexpr int Customers = 200;
int Rounds = 3;

int Items() { return std::max(20, Rows / 500); }

const QString From = QStringLiteral("DATE '2024-01-01'");
const QString To = QStringLiteral("DATE '2024-12-31'");

// The items, 200 customers, two revenue accounts; invoices over 2024 of ten lines each, whole
// quantities at prices of whole tens, every third line 10% off; each invoice's journal credits
// the lines' gross on the sales account and debits their discounts on the sales-discount
// account. The line trigger has nothing to do for these lines and is off while they are written.
struct Company : TGeneratedReportCompany {
    Company()
    {
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(Tr.get());
        RunStatementWithoutParams(q, QStringLiteral("select RDB$SET_CONTEXT('USER_TRANSACTION', 'SUSPEND_ROW_EVENTS', '1') from RDB$DATABASE"));
        RunStatementWithoutParams(q, QStringLiteral("ALTER TRIGGER ARINVDET_BIU_DPUSED INACTIVE"));
        Tr->Commit();
        Tr->StartTransaction();
        RunStatementWithoutParams(q, QStringLiteral("select RDB$SET_CONTEXT('USER_TRANSACTION', 'SUSPEND_ROW_EVENTS', '1') from RDB$DATABASE"));
        for (const char* account : {"INSERT INTO GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) VALUES ('B4101', 'Penjualan', 17)",
                                    "INSERT INTO GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) VALUES ('B4201', 'Potongan Penjualan', 17)"})
            RunStatementWithoutParams(q, QLatin1String(account));
        RunStatementWithoutParams(q, QStringLiteral(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
            "INSERT INTO ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, SUSPENDED, ISROOT, INDENTLEVEL, LFT, RGT) VALUES "
            "('I' || LPAD(:I, 5, '0'), 'Barang ' || LPAD(:I, 5, '0'), 0, 'PCS', 0, 0, 0, 2 * :I + 2, 2 * :I + 3); I = I + 1; END END")
                                         .arg(Items()));
        RunStatementWithoutParams(q, QStringLiteral(
            "EXECUTE BLOCK AS DECLARE V INTEGER = 0; BEGIN WHILE (V < %1) DO BEGIN "
            "INSERT INTO PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME) VALUES (1000 + :V, 'C' || LPAD(:V, 4, '0'), 0, "
            "'Pelanggan ' || LPAD(:V, 4, '0')); V = V + 1; END END")
                                         .arg(Customers));
        RunStatementWithoutParams(q, QStringLiteral(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE L INTEGER; DECLARE Q INTEGER; DECLARE P INTEGER; "
            "DECLARE G NUMERIC(18,4); DECLARE D NUMERIC(18,4); DECLARE T DATE; BEGIN WHILE (I < %1) DO BEGIN "
            "T = DATEADD(MOD(:I, 366) DAY TO DATE '2024-01-01'); "
            "INSERT INTO ARINV (ARINVOICEID, INVOICENO, DELIVERYORDER, INVOICEDATE, RATE, CUSTOMERID, POSTED) VALUES "
            "(:I + 1, 'SI-' || :I, 0, :T, 1, 1000 + MOD(:I * 7, %3), 1); L = 0; G = 0; D = 0; "
            "WHILE (L < %2) DO BEGIN Q = MOD(:I + :L, 9) + 1; P = (MOD(:I * 31 + :L, 5000) + 1) * 10; "
            "INSERT INTO ARINVDET (ARINVOICEID, SEQ, ITEMNO, QUANTITY, UNITRATIO, UNITPRICE, BRUTOUNITPRICE, ITEMDISCPC) "
            "VALUES (:I + 1, :L, 'I' || LPAD(MOD(:I * 7 + :L * 211, %4), 5, '0'), :Q, 1, :P, :P, IIF(MOD(:L, 3) = 0, '10', NULL)); "
            "G = G + :Q * :P; IF (MOD(:L, 3) = 0) THEN D = D + :Q * :P / 10; L = L + 1; END "
            "INSERT INTO GLHIST (GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, SOURCE, TRANSTYPE, TRANSDATE, BASEAMOUNT, PRIMEAMOUNT, "
            "INVOICEID, PERSONID) VALUES (2 * :I + 1, 0, 'B4101', 2024, EXTRACT(MONTH FROM :T), 'AR', 'INV', :T, -:G, -:G, :I + 1, "
            "1000 + MOD(:I * 7, %3)); "
            "INSERT INTO GLHIST (GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, SOURCE, TRANSTYPE, TRANSDATE, BASEAMOUNT, PRIMEAMOUNT, "
            "INVOICEID, PERSONID) VALUES (2 * :I + 2, 1, 'B4201', 2024, EXTRACT(MONTH FROM :T), 'AR', 'INV', :T, :D, :D, :I + 1, "
            "1000 + MOD(:I * 7, %3)); "
            "I = I + 1; END END")
                                         .arg(Rows / LinesPerInvoice)
                                         .arg(LinesPerInvoice)
                                         .arg(Customers)
                                         .arg(Items()));
        RunStatementWithoutParams(q, QStringLiteral("insert into USERS (USERID, USERNAME, USERLEVEL, SALESR) values (1, 'BENCH', 2, 1)"));
        Tr->Commit();
        Tr->StartTransaction();
        RunStatementWithoutParams(q, QStringLiteral("ALTER TRIGGER ARINVDET_BIU_DPUSED ACTIVE"));
        for (const char* index : {"XARINVDATE", "XGLHISTDOCUMENT", "XARINVCUSTOMER"})
            RunStatementWithoutParams(q, QStringLiteral("SET STATISTICS INDEX %1").arg(QLatin1String(index)));
        SignInClerk();
    }
};

Company& TheCompany()
{
    static Company c;
    return c;
}

// Each row's key (the item or the customer) with its twelve months and the year.
using TFigures = std::map<QByteArray, std::vector<Currency>>;

// The definition split into months, its used columns laid out by the report class; the places
// of the key column and of the period columns (the total last).
struct TSplitReport {
    QByteArray Definition;
    int KeyColumn = 0;
    std::vector<int> PeriodColumns;
};

template <class T>
TSplitReport SplitReport(const char* key, const char* periodTable)
{
    TheCompany();
    TSplitReport s;
    s.Definition = ReportClassDefinition<T>(EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31), [&](const TRptNode& root) {
        root.SetInteger("SPLITAMOUNT", 3);
        auto r = ReportClassOf<T>().Create(false);
        r->PrepareRelatedTables(root);
        const TRptList columns = root.Child("USEDCOLUMNS").List("COLUMN");
        for (int i = 0; i < columns.Count(); ++i) {
            const QString alias = columns[i].Text("ALIASNAME");
            if (alias == QLatin1String(key))
                s.KeyColumn = i + 1;
            else if (alias.startsWith(QLatin1String(periodTable) + u'_'))
                s.PeriodColumns.push_back(i + 1);
        }
    });
    if (s.KeyColumn == 0 || s.PeriodColumns.size() != 13)
        throw std::runtime_error("the split report's columns are not the twelve months and the year");
    return s;
}

TFigures StatementFigures(Company& c, const TGeneratedSql& g)
{
    TFigures figures;
    ReadRawRows(*c.Db, g.Sql, [&](TRawSelect& s) {
        std::vector<Currency> v;
        for (size_t i = 1; i < g.Places.size(); ++i)
            v.push_back(s.Amount(g.Places[i]));
        figures[s.Text(g.Places[0]).toByteArray()] = v;
    });
    return figures;
}

// Rows of key, month and amount summed into the months and the year; rows all 0 left out.
TFigures MonthFigures(Company& c, const QByteArray& sql)
{
    TFigures figures;
    ReadRawRows(*c.Db, sql, [&](TRawSelect& s) {
        std::vector<Currency>& v = figures[s.Text(0).toByteArray()];
        v.resize(13);
        v[size_t(s.Integer(1) - 1)] += s.Amount(2);
        v[12] += s.Amount(2);
    });
    for (auto it = figures.begin(); it != figures.end();)
        it = std::all_of(it->second.begin(), it->second.end(), [](Currency a) { return a == Currency(); }) ? figures.erase(it) : std::next(it);
    return figures;
}

// One pass over the year's lines, their amounts after the discount summed per item and month.
const QByteArray RawItemSql = QStringLiteral(
    "SELECT I.ITEMDESCRIPTION, EXTRACT(MONTH FROM A.INVOICEDATE), SUM(CAST(D.QUANTITY * D.UNITPRICE * (100 - CAST(COALESCE(D.ITEMDISCPC, '0') "
    "AS NUMERIC(9,2))) / 100 AS NUMERIC(18,4))) FROM ARINVDET D JOIN ARINV A ON A.ARINVOICEID = D.ARINVOICEID JOIN ITEM I ON I.ITEMNO = D.ITEMNO "
    "WHERE A.DELIVERYORDER = 0 AND A.INVOICEDATE BETWEEN %1 AND %2 GROUP BY 1, 2").arg(From, To).toUtf8();

// One pass over the year's journals on the revenue accounts, summed per customer and month.
const QByteArray RawCustomerSql = QStringLiteral(
    "SELECT P.NAME, EXTRACT(MONTH FROM G.TRANSDATE), -SUM(G.BASEAMOUNT) FROM GLHIST G JOIN GLACCNT C ON C.GLACCOUNT = G.GLACCOUNT "
    "JOIN PERSONDATA P ON P.ID = G.PERSONID WHERE G.SOURCE = 'AR' AND G.TRANSTYPE = 'INV' AND C.ACCOUNTTYPE = 17 AND G.TRANSDATE "
    "BETWEEN %1 AND %2 GROUP BY 1, 2").arg(From, To).toUtf8();

// The floor: the procedure the statement joins per period, called alone for every key and month.
QByteArray FloorSql(const char* keys, const char* procedure, const char* key)
{
    return QStringLiteral("SELECT K.NAME, M.MONTHNO, S.SALESAMOUNT FROM (%1) K CROSS JOIN (SELECT 1 AS MONTHNO FROM RDB$DATABASE %2) M "
                          "LEFT JOIN %3(K.%4, DATEADD(M.MONTHNO - 1 MONTH TO %5), DATEADD(-1 DAY TO DATEADD(M.MONTHNO MONTH TO %5))) S ON 1 = 1")
        .arg(QLatin1String(keys),
             [] {
                 QString more;
                 for (int m = 2; m <= 12; ++m)
                     more += QStringLiteral("UNION ALL SELECT %1 FROM RDB$DATABASE ").arg(m);
                 return more;
             }(),
             QLatin1String(procedure), QLatin1String(key), From)
        .toUtf8();
}

void Compare(benchmark::State& state, const char* what, const TSplitReport& report, const QByteArray& rawSql, const QByteArray& floorSql)
{
    Company& c = TheCompany();
    std::vector<int> columns{report.KeyColumn};
    columns.insert(columns.end(), report.PeriodColumns.begin(), report.PeriodColumns.end());
    const TGeneratedSql g = GeneratedSql(c.Db.get(), c.Tr.get(), report.Definition, columns, From, To);
    const TFigures generated = StatementFigures(c, g), raw = MonthFigures(c, rawSql), floor = MonthFigures(c, floorSql);
    std::printf("%s over %d lines: the generator's statement %zu rows, the raw statement %zu, the floor %zu, %s\n", what, Rows, generated.size(),
                raw.size(), floor.size(), generated == raw && floor == raw ? "every figure equal" : "FIGURES DIFFER");
    if (generated != raw || floor != raw)
        throw std::runtime_error("the sides do not compute the same sales");
    size_t sink = 0;
    RunAlternatingWithFloor(state, what, {"raw statement", nullptr, [&] { sink += MonthFigures(c, rawSql).size(); }},
                            {"floor: the procedure alone", nullptr, [&] { sink += MonthFigures(c, floorSql).size(); }},
                            {"generator's statement", nullptr, [&] { sink += StatementFigures(c, g).size(); }}, Rounds);
    benchmark::DoNotOptimize(sink);
}

void BM_Items(benchmark::State& state)
{
    Compare(state, "sales amount by item by month",
            SplitReport<TNvxReportSalesAmountByItem>("GET_ITEMHASSALES_ITEMNO.ITEMDESCRIPTION", "GET_SALESPERITEM"), RawItemSql,
            FloorSql("SELECT I.ITEMNO AS KEYNO, I.ITEMDESCRIPTION AS NAME FROM ITEM I", "GET_SALESPERITEM", "KEYNO"));
}

void BM_Customers(benchmark::State& state)
{
    Compare(state, "sales by customer by month",
            SplitReport<TNvxReportSalesByCustomer>("GET_CUSTOMERHASSALES_CUSTOMERID.NAME", "GET_SALESPERPERSON"), RawCustomerSql,
            FloorSql("SELECT P.ID AS KEYNO, P.NAME AS NAME FROM PERSONDATA P WHERE P.PERSONTYPE = 0", "GET_SALESPERPERSON", "KEYNO"));
}

} // namespace

int main(int argc, char** argv)
{
    int small = 10000;
    return GeneratedReportBenchMain(argc, argv, Rounds, Rows, small, [] {
        RegisterBusinessObjects();
        RegisterSalesReports();
        RegisterComparison("SalesAmountByItem/MonthSplit", &BM_Items);
        RegisterComparison("SalesByCustomer/MonthSplit", &BM_Customers);
    });
}
