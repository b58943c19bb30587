// The receipt window listing a customer's open invoices beside the raw select of the same rows
// on the client library's object API (bench/RawStatement.h), in one run: a customer with --open=N
// open invoices (default 10,000), the window opened for a new receipt of that customer and shown
// (offscreen). The window's side lists the invoices as it does when what the list depends on
// changes: the rows read through the receipt module, sorted in the grid's order and filled into
// the grid (a click on the number's title fills it again from the rows read). The raw side runs
// the select of the same columns and keeps every row in memory as the window does. Before the
// clock starts both sides' rows are compared (count and every invoice's number, amount and owing
// as the grid shows them against the raw rows): the bench stops when they differ. Then a warm-up
// of each, rounds in alternating order, medians, the ratio; beside them the window's parts: the
// module's read alone and the grid's fill alone.
// --open=N invoices, --rounds=N (default 6), --no-server skips the run through a private server.

#include "BenchMain.h"
#include "BenchServer.h"
#include "RawStatement.h"
#include "ReceiptOpenInvoices.h"

#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "support/LedgerFixture.h"
#include "rtl/Format.h"
#include "sales/ARPaymentDM.h"
#include "sales/ARPaymentForm.h"
#include "support/CompanyFixture.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableWidget>

#include <memory>

namespace {

int OpenInvoices = 10000;
int BenchRounds = 6;
bool UseServer = true;
constexpr int ListCustomer = 10;

void Seed(TIBDatabase& db)
{
    testsupport::CompanySession s(db);
    ledgertest::LedgerTest::SeedCompany(s.Q);
    const char* rows[] = {
        "update COMPANY set RESERVED3 = 'AVERAGE', FISCALYEAR = 2000, STARTMONTH = 1",
        "insert into USERS (USERID, USERNAME, USERLEVEL, CASHRECEIVEC, CASHRECEIVEE, CASHRECEIVED) values (1, 'CLERK', 2, 1, "
        "1, 1)",
    };
    for (const char* sql : rows)
        ExecSQLValues(s.Q, QString::fromLatin1(sql));
    RunStatementWithoutParams(
        s.Q, QStringLiteral("execute block as declare i integer = 0; begin while (i < %1) do begin "
                            "insert into ARINV (ARINVOICEID, INVOICENO, DELIVERYORDER, INVOICEDATE, CUSTOMERID, RATE, "
                            "FISCALRATE, ARACCOUNT, INVOICEAMOUNT, INVAMTBEFORETAX, BASETAXINVAMT, OWING, OWINGDC, "
                            "ISOUTSTANDING, GLYEAR, GLPERIOD, DESCRIPTION) values (100000 + :i, 'INV-' || lpad(:i, 6, '0'), 0, "
                            "dateadd(mod(:i, 60) day to date '2026-01-05'), %2, 1, 1, '1201', 1100 + mod(:i, 97), 1100, 0, "
                            "1000 + mod(:i, 89), 0, 1, 2026, 3, 'Invoice ' || :i); i = i + 1; end end")
                 .arg(OpenInvoices)
                 .arg(ListCustomer));
    s.T.Commit();
}

struct TRawRow {
    int64_t ID;
    QByteArray Number;
    TDateTime Date;
    int64_t Amount, Owing, OwingDC;
    TDateTime DiscDate, DueDate;
    QByteArray Description;
};

// The select of the window's columns by the object API, every row kept.
struct RawSide {
    explicit RawSide(TIBDatabase& db)
        : T(db.Handle(), Counts),
          List(db.Handle(), T.Handle(), RawReceiptOpenInvoicesSql, Counts)
    {
    }
    void Run()
    {
        Rows.clear();
        List.SetInt(0, ListCustomer);
        List.ForEachRow(T.Handle(), [this] {
            Rows.push_back({List.Column(0), List.TextColumn(1), List.DateColumn(2), List.Column(3), List.Column(4),
                            List.Column(5), List.DateColumn(6), List.DateColumn(7), List.TextColumn(8)});
        });
        T.Commit();
        T.Start();
    }
    TRawCounts Counts;
    TRawTransaction T;
    TRawStatement List;
    std::vector<TRawRow> Rows;
};

void RunConfiguration(benchmark::State& state, const QString& databaseName, const char* where)
{
    std::unique_ptr<TIBDatabase> db = testsupport::OpenCompany(databaseName);
    Seed(*db);
    TfrmARPayment form(nullptr, db.get(), nullptr, -1, 0, ListCustomer, 1);
    form.show();
    QApplication::processEvents();
    QTableWidget* grid = form.DBGrid1;
    QHeaderView* header = grid->horizontalHeader();
    const auto clickNumberTitle = [&] {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(header->sectionViewportPosition(TfrmARPayment::ColInvoiceNo) + 5, header->height() / 2));
    };
    RawSide raw(*db);
    raw.Run();
    // The same rows on both sides: the window's, as shown, against the raw rows.
    const auto shown = [](int64_t raw4) { return FormatFloat(QStringLiteral("#,##0.####"), Currency::FromRaw(raw4).ToDouble()); };
    if (grid->rowCount() != int(raw.Rows.size()) || raw.Rows.size() != size_t(OpenInvoices)) {
        state.SkipWithError(QStringLiteral("the window lists %1 invoices, the raw select %2").arg(grid->rowCount()).arg(raw.Rows.size())
                                .toStdString()
                                .c_str());
        return;
    }
    std::map<QString, const TRawRow*> byNumber;
    for (const TRawRow& r : raw.Rows)
        byNumber[QString::fromUtf8(r.Number)] = &r;
    for (int row = 0; row < grid->rowCount(); ++row) {
        const auto it = byNumber.find(grid->item(row, TfrmARPayment::ColInvoiceNo)->text());
        if (it == byNumber.end() || grid->item(row, TfrmARPayment::ColAmount)->text() != shown(it->second->Amount) ||
            grid->item(row, TfrmARPayment::ColOwing)->text() != shown(it->second->Owing)) {
            state.SkipWithError(QStringLiteral("row %1 of the window differs from the raw rows").arg(row).toStdString().c_str());
            return;
        }
    }
    std::printf("%s: the window and the raw select list the same %zu invoices with the same figures\n", where, raw.Rows.size());
    std::fflush(stdout);
    // The window's listing: the rows read through its module, then sorted and filled (the click).
    TBenchSide windowSide{"receipt_window", nullptr, [&] {
                              const std::vector<TAROpenInvoice> rows = form.Module().OpenInvoices();
                              benchmark::DoNotOptimize(rows.data());
                              clickNumberTitle();
                          }};
    TBenchSide rawSide{"raw_object_api_select", nullptr, [&] { raw.Run(); }};
    const std::string what = QStringLiteral("receipt window listing %1 open invoices, %2").arg(OpenInvoices).arg(QLatin1String(where))
                                 .toStdString();
    RunAlternating(state, what.c_str(), rawSide, windowSide, BenchRounds);
    // The window's parts apart.
    std::vector<double> reads, fills;
    for (int r = 0; r < BenchRounds; ++r) {
        reads.push_back(BenchTimeOnce({"read", nullptr, [&] { benchmark::DoNotOptimize(form.Module().OpenInvoices().size()); }}));
        fills.push_back(BenchTimeOnce({"fill", nullptr, clickNumberTitle}));
    }
    std::printf("  of the window: the module's read median %.1f ms, the grid's sort and fill median %.1f ms\n", BenchMedian(reads),
                BenchMedian(fills));
    std::fflush(stdout);
}

void BM_ReceiptWindowEmbedded(benchmark::State& state)
{
    RunBenchEmbedded(state, RunConfiguration);
}

void BM_ReceiptWindowServer(benchmark::State& state)
{
    RunBenchOnServer(state, RunConfiguration, QStringLiteral("receiptwindow.fdb"), UseServer);
}

} // namespace

BENCHMARK(BM_ReceiptWindowEmbedded)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReceiptWindowServer)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    ConfigureProcessHeap();
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The window needs the widgets' application; BenchMain's own is then not made.
    QApplication app(argc, argv);
    return BenchMain(argc, argv, {{"--open=", &OpenInvoices, 1}, {"--rounds=", &BenchRounds, 1}},
                     {{"--no-server", &UseServer, false}});
}
