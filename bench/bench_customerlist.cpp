// The customer list beside plain selects on the client library's object API (bench/RawStatement.h),
// in one run: a company of 100,000 customers (a fifth with receivable lines in the ledger, some in
// a foreign currency), opened by the customer module in list mode with today's balances, as the
// list window opens it, beside a plain select of the same rows and balances fetched whole into
// memory (one balance call per customer), and beside the list's own statement run raw (the floor:
// what that statement costs the server). Both sides' rows and balances are compared before the
// clock starts. Embedded and through a private Firebird server on loopback. --rows=N customers
// (default 100000), --rounds=N timed rounds per side, --no-server skips the server.

#include "BenchMain.h"
#include "BenchServer.h"
#include "RawStatement.h"

#include "core/UtilityQuery.h"
#include "data/DB.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/Currency.h"
#include "rtl/DateTime.h"
#include "setup/PersonDM.h"
#include "support/CompanyFixture.h"

#include <QtCore/QDate>
#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>

#include <cstdio>
#include <map>
#include <vector>

namespace {

int BenchCustomerRows = 100000;
int BenchCustomerRounds = 6;
bool UseServer = true;

void SeedCustomers(TIBDatabase& db, int rows)
{
    testsupport::CompanySession s(db);
    ExecSQLValues(s.Q, QStringLiteral("insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) values (1, 'IDR', 1, 0)"));
    ExecSQLValues(s.Q, QStringLiteral("insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) values (2, 'USD', 15000, 0)"));
    ExecSQLValues(s.Q, QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1101', 'Piutang', 8, 1)"));
    ExecSQLValues(s.Q, QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1102', 'Piutang USD', 8, 2)"));
    // Every customer; a fifth of them with two receivable lines, a tenth of those in dollars.
    RunStatementWithoutParams(
        s.Q, QStringLiteral("execute block as declare i integer = 1; begin while (i <= %1) do begin "
                            "insert into PERSONDATA (ID, PERSONNO, NAME, PERSONTYPE, CURRENCYID, SUSPENDED) values (:i, "
                            "'C-' || lpad(:i, 6, '0'), 'Pelanggan nomor ' || :i, 0, iif(mod(:i, 50) = 0, 2, 1), 0); "
                            "if (mod(:i, 5) = 0) then begin "
                            "insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, TRANSDATE, BASEAMOUNT, PRIMEAMOUNT, PERSONID) values "
                            "(:i, 1, iif(mod(:i, 50) = 0, '1102', '1101'), current_date - mod(:i, 90), mod(:i * 37, 100000) + 0.25, "
                            "iif(mod(:i, 50) = 0, mod(:i, 100) + 0.5, mod(:i * 37, 100000) + 0.25), :i); "
                            "insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, TRANSDATE, BASEAMOUNT, PRIMEAMOUNT, PERSONID) values "
                            "(:i, 2, '1101', current_date - 1, -1000, -1000, :i); end "
                            "i = i + 1; end end")
               .arg(rows));
    ExecSQLValues(s.Q, QStringLiteral("delete from GLHIST_UPDATE"));
    ExecSQLValues(s.Q, QStringLiteral("insert into COMPANY (COMPANYNO, COMPANYNAME, DEFAULTCURRENCYID) select 0, 'PT Sinar', 1 "
                                      "from RDB$DATABASE where not exists (select 1 from COMPANY)"));
    s.T.Commit();
}

// A statement's named places (":NAME") made positional for the object API, each place's name
// kept in order.
QByteArray Positional(const QString& text, QStringList& names)
{
    static const QRegularExpression place(QStringLiteral(":([A-Z_][A-Z0-9_]*)"));
    names.clear();
    QString out;
    qsizetype from = 0;
    for (QRegularExpressionMatchIterator it = place.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += text.mid(from, m.capturedStart() - from) + QLatin1Char('?');
        names << m.captured(1);
        from = m.capturedEnd();
    }
    return (out + text.mid(from)).toUtf8();
}

struct RawRow {
    int Id = 0;
    QString No, Name, CurrencyName;
    Currency Balance, OtherBalance;
};

void RunConfiguration(benchmark::State& state, const QString& databaseName, const char* where)
{
    std::unique_ptr<TIBDatabase> db = testsupport::OpenCompany(databaseName);
    SeedCustomers(*db, BenchCustomerRows);
    // The list's own statement, as a new customer list reads it.
    QString listText;
    {
        TdmCustomer dm(nullptr, db.get(), nullptr, -2, 1);
        dm.OpenData();
        listText = dm.DataSet()->SelectSQL().join(QLatin1Char('\n'));
    }
    // The same rows and balances, one balance call a customer; the list's filter (its person
    // type and suspension) and the balance's dates bound as the list binds them.
    const QDate today = QDate::currentDate();
    const TDateTime day = TDateTime::FromQDate(today), monthStart = TDateTime::FromQDate(QDate(today.year(), today.month(), 1));
    const QStringList lines = listText.split(QLatin1Char('\n'));
    QStringList plainPlaces, ownPlaces;
    const QByteArray plain = Positional(
        QStringLiteral("select c.*, b.AMOUNT BAL, b.OTHERAMOUNT BALDC, cr.CURRENCYNAME from PERSONDATA c left join CURRENCY cr on "
                       "cr.CURRENCYID = c.CURRENCYID left join GET_PERSONBALANCE(c.ID, :BALANCEDAY, :MONTHSTART) b on b.ID = c.ID "
                       "%1 %2")
            .arg(lines.value(1), lines.value(2)),
        plainPlaces);
    TRawCounts counts;
    TRawTransaction t(db->Handle(), counts);
    TRawStatement plainStatement(db->Handle(), t.Handle(), plain.constData(), counts);
    const QByteArray own = Positional(listText, ownPlaces);
    TRawStatement ownStatement(db->Handle(), t.Handle(), own.constData(), counts);
    for (const auto& [statement, places] : {std::pair{&plainStatement, &plainPlaces}, std::pair{&ownStatement, &ownPlaces}})
        for (int i = 0; i < places->size(); ++i) {
            const QString& name = places->at(i);
            if (name == QLatin1String("BALANCEDAY")) {
                statement->SetDate(unsigned(i), day);
            } else if (name == QLatin1String("MONTHSTART")) {
                statement->SetDate(unsigned(i), monthStart);
            } else if (name == QLatin1String("PERSONTYPE") || name == QLatin1String("SUSPENDED")) {
                statement->SetInt(unsigned(i), 0);
            } else {
                state.SkipWithError(QString(QStringLiteral("the customer list binds a value the bench does not know: ") + name).toStdString().c_str());
                return;
            }
        }
    std::vector<RawRow> raw;
    // Both raw statements end in the balances and the currency name.
    const auto readWith = [&](TRawStatement& q, int id, int no, int name) {
        const int bal = int(q.ColumnCount()) - 3, baldc = bal + 1, currency = bal + 2;
        raw.clear();
        q.ForEachRow(t.Handle(), [&] {
            raw.push_back({int(q.Column(unsigned(id))), q.StringColumn(unsigned(no)), q.StringColumn(unsigned(name)),
                           q.StringColumn(unsigned(currency)), q.AmountColumn(unsigned(bal)), q.AmountColumn(unsigned(baldc))});
        });
        t.Commit();
        t.Start();
    };
    // Column places of both raw statements: PERSONDATA's columns, then the balances and currency.
    std::unique_ptr<TdmCustomer> dm = std::make_unique<TdmCustomer>(nullptr, db.get(), nullptr, -2, 1);
    dm->OpenData();
    TDataSet& shown = *dm->DataSet();
    const int idAt = shown.FieldByName(QStringLiteral("ID"))->Index(), noAt = shown.FieldByName(QStringLiteral("PERSONNO"))->Index(),
              nameAt = shown.FieldByName(QStringLiteral("NAME"))->Index(), balAt = shown.FieldByName(QStringLiteral("BAL"))->Index(),
              baldcAt = shown.FieldByName(QStringLiteral("BALDC"))->Index(),
              currencyAt = shown.FieldByName(QStringLiteral("CURRENCYNAME"))->Index();
    const TBenchSide reference{"plain_select_object_api", [&] { raw.clear(); },
                               [&] { readWith(plainStatement, idAt, noAt, nameAt); }};
    const TBenchSide floor{"list_statement_object_api", [&] { raw.clear(); },
                           [&] { readWith(ownStatement, idAt, noAt, nameAt); }};
    // Both sides hold the same customers with the same balances, in the same order.
    reference.Run();
    if (shown.RecordCount() != int(raw.size()) || int(raw.size()) != BenchCustomerRows) {
        state.SkipWithError(QStringLiteral("the list holds %1 customers, the raw select %2").arg(shown.RecordCount()).arg(raw.size())
                                .toStdString()
                                .c_str());
        return;
    }
    int withBalance = 0;
    shown.First();
    for (size_t i = 0; i < raw.size(); ++i, shown.Next()) {
        const RawRow& r = raw[i];
        if (shown.Fields(idAt)->AsInteger() != r.Id || shown.Fields(noAt)->AsString() != r.No ||
            shown.Fields(nameAt)->AsString() != r.Name || shown.Fields(balAt)->AsCurrency() != r.Balance ||
            shown.Fields(baldcAt)->AsCurrency() != r.OtherBalance || shown.Fields(currencyAt)->AsString() != r.CurrencyName) {
            state.SkipWithError(QStringLiteral("customer %1 differs: list %2 %3 %4 %5 %6, raw %7 %8 %9 %10 %11")
                                    .arg(r.No, shown.Fields(idAt)->AsString(), shown.Fields(noAt)->AsString(),
                                         shown.Fields(balAt)->AsString(), shown.Fields(baldcAt)->AsString(),
                                         shown.Fields(currencyAt)->AsString(), QString::number(r.Id), r.Name, r.Balance.ToString(),
                                         r.OtherBalance.ToString(), r.CurrencyName)
                                    .toStdString()
                                    .c_str());
            return;
        }
        withBalance += r.Balance != Currency() ? 1 : 0;
    }
    dm.reset();
    std::printf("%s: both sides read the same %zu customers with the same balances (%d of them owing)\n", where, raw.size(),
                withBalance);
    const auto open = [&] {
        dm = std::make_unique<TdmCustomer>(nullptr, db.get(), nullptr, -2, 1);
        dm->OpenData();
    };
    const std::string what = "customer list of " + std::to_string(BenchCustomerRows) + " customers with balances, " + where;
    RunAlternatingWithFloor(state, what.c_str(), reference, floor, {"customer_list", [&] { dm.reset(); }, open}, BenchCustomerRounds);
}

void BM_CustomerListEmbedded(benchmark::State& state) { RunBenchEmbedded(state, RunConfiguration); }
void BM_CustomerListServer(benchmark::State& state)
{
    RunBenchOnServer(state, RunConfiguration, QStringLiteral("customerlist.fdb"), UseServer);
}

} // namespace

BENCHMARK(BM_CustomerListEmbedded)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CustomerListServer)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return BenchMain(argc, argv, {{"--rows=", &BenchCustomerRows}, {"--rounds=", &BenchCustomerRounds}},
                     {{"--no-server", &UseServer, false}});
}
