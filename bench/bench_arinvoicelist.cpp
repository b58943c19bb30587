// The sales-invoice list beside a plain select on the client library's object API
// (bench/RawStatement.h), in one run: a company of 100,000 sales invoices of 500 customers, opened
// by the list's module with the list's own statement and filter (every date, every customer) as
// the list window opens it, beside the same statement with the same values fetched whole; both
// sides' rows compared before the clock starts. The list reads every row when it opens (its
// grid then shows the first screen of them), so the raw side fetches every row too. Embedded and
// through a private Firebird server on loopback. --rows=N invoices (default 100000),
// --rounds=N timed rounds per side, --no-server skips the server.

#include "BenchMain.h"
#include "BenchServer.h"
#include "RawStatement.h"

#include "core/UtilityQuery.h"
#include "data/DB.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/DateTime.h"
#include "sales/ARInvoiceDM.h"
#include "support/CompanyFixture.h"

#include <cstdio>
#include <memory>
#include <vector>

namespace {

int BenchInvoiceRows = 100000;
int BenchInvoiceRounds = 6;
bool UseServer = true;

void SeedInvoices(TIBDatabase& db, int rows)
{
    testsupport::CompanySession s(db);
    ExecSQLValues(s.Q, QStringLiteral("insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) "
                                      "values (1, 'IDR', 1, 0)"));
    ExecSQLValues(s.Q, QStringLiteral("insert into TERMOPMT (TERMID, TERMNAME, NETDAYS) values (1, 'N30', 30)"));
    RunStatementWithoutParams(s.Q, QStringLiteral("execute block as declare i integer = 0; begin while (i < 500) do begin "
                                                  "insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID) values "
                                                  "(:i + 1, 'C-' || lpad(:i, 4, '0'), 0, 'Pelanggan ' || :i, 1); "
                                                  "i = i + 1; end end"));
    RunStatementWithoutParams(s.Q, QStringLiteral("execute block as declare i integer = 0; begin while (i < %1) do begin "
                                                  "insert into ARINV (ARINVOICEID, INVOICENO, DELIVERYORDER, INVOICEDATE, "
                                                  "CUSTOMERID, TERMSID, INVOICEAMOUNT, OWING, OWINGDC, ISOUTSTANDING, PRINTED, "
                                                  "DESCRIPTION) values (:i + 1, 'SI-' || lpad(:i, 6, '0'), 0, "
                                                  "dateadd(mod(:i, 365) day to date '2026-01-01'), mod(:i, 500) + 1, 1, "
                                                  "mod(:i * 37, 100000) + 0.5, mod(:i, 7) * 1000, 0, iif(mod(:i, 7) = 0, 0, 1), "
                                                  "0, 'Faktur ' || :i); i = i + 1; end end")
                                       .arg(rows));
    s.T.Commit();
}

// The list's statement with its named values made positional, in the order they appear.
QByteArray PositionalList(const QString& text, QStringList& names)
{
    QString out;
    names.clear();
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char(':') && i + 1 < text.size() && text[i + 1].isLetter()) {
            int j = i + 1;
            while (j < text.size() && (text[j].isLetterOrNumber() || text[j] == QLatin1Char('_')))
                ++j;
            names << text.mid(i + 1, j - i - 1).toUpper();
            out += QLatin1Char('?');
            i = j - 1;
            continue;
        }
        out += text[i];
    }
    return out.toUtf8();
}

void RunConfiguration(benchmark::State& state, const QString& databaseName, const char* where)
{
    std::unique_ptr<TIBDatabase> db = testsupport::OpenCompany(databaseName);
    SeedInvoices(*db, BenchInvoiceRows);
    TdmARInvoices::ListFilter filter;
    filter.StartDate = EncodeDate(2026, 1, 1);
    filter.EndDate = EncodeDate(2026, 12, 31);
    // The statement the list opens with, taken from the list's module.
    QString listText;
    {
        TdmARInvoices dm(nullptr, false, 1, nullptr, db.get());
        dm.IsRegisterEvent = false;
        dm.ConnectDatabase();
        dm.ConnectList();
        dm.OpenList(filter);
        listText = dm.qryARInv.SelectSQL().join(QLatin1Char('\n'));
    }
    QStringList names;
    const QByteArray positional = PositionalList(listText, names);
    TRawCounts counts;
    TRawTransaction t(db->Handle(), counts);
    TRawStatement list(db->Handle(), t.Handle(), positional.constData(), counts);
    std::vector<QByteArray> numbers;
    const TBenchSide reference{"plain_select_object_api", [&] { numbers.clear(); },
                               [&] {
                                   for (int p = 0; p < names.size(); ++p) {
                                       if (names[p] == QLatin1String("STARTDATE"))
                                           list.SetDate(unsigned(p), filter.StartDate);
                                       else if (names[p] == QLatin1String("ENDDATE"))
                                           list.SetDate(unsigned(p), filter.EndDate);
                                       else
                                           list.SetInt(unsigned(p), 1);
                                   }
                                   list.ForEachRow(t.Handle(), [&] { numbers.push_back(list.TextColumn(1)); });
                                   t.Commit();
                                   t.Start();
                               }};
    std::unique_ptr<TdmARInvoices> dm;
    const auto open = [&] {
        dm = std::make_unique<TdmARInvoices>(nullptr, false, 1, nullptr, db.get());
        dm->IsRegisterEvent = false;
        dm->ConnectDatabase();
        dm->ConnectList();
        dm->OpenList(filter);
        // The first screen of the grid.
        TDataSet& q = dm->qryARInv;
        q.First();
        for (int r = 0; r < 40 && !q.Eof(); ++r, q.Next())
            (void)q.FieldByName(QStringLiteral("INVOICENO"))->AsString();
    };
    // The same invoices on both sides, in the same order.
    reference.Setup();
    reference.Run();
    open();
    TDataSet& shown = dm->qryARInv;
    if (shown.RecordCount() != int(numbers.size()) || int(numbers.size()) != BenchInvoiceRows) {
        state.SkipWithError(QStringLiteral("the list holds %1 invoices, the raw select %2")
                                .arg(shown.RecordCount())
                                .arg(numbers.size())
                                .toStdString()
                                .c_str());
        return;
    }
    shown.First();
    for (size_t i = 0; i < numbers.size(); ++i, shown.Next())
        if (shown.FieldByName(QStringLiteral("INVOICENO"))->AsString() != QString::fromUtf8(numbers[i])) {
            state.SkipWithError(QStringLiteral("row %1 differs").arg(i).toStdString().c_str());
            return;
        }
    dm.reset();
    std::printf("%s: both sides read the same %zu invoices in the same order\n", where, numbers.size());
    const std::string what = std::string("sales-invoice list of 100,000 invoices, ") + where;
    RunAlternating(state, what.c_str(), reference, {"sales_invoice_list", [&] { dm.reset(); }, open}, BenchInvoiceRounds);
}

void BM_InvoiceListEmbedded(benchmark::State& state) { RunBenchEmbedded(state, RunConfiguration); }
void BM_InvoiceListServer(benchmark::State& state)
{
    RunBenchOnServer(state, RunConfiguration, QStringLiteral("invoicelist.fdb"), UseServer);
}

} // namespace

BENCHMARK(BM_InvoiceListEmbedded)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InvoiceListServer)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return BenchMain(argc, argv, {{"--rows=", &BenchInvoiceRows}, {"--rounds=", &BenchInvoiceRounds}},
                     {{"--no-server", &UseServer, false}});
}
