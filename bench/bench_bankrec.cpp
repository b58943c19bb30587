// The bank reconciliation window opening over a bank account with many movements, beside a raw
// select of the same movements, in one run: 50,000 other deposits and payments on one bank
// account; the window is created for a new reconciliation of the account (its header, the
// movement list with its totals and balances, the grid) and shown, beside one select of the
// same rows (date, number, description, rate, amount, keys, cheque number, reconciliation) on
// the client library's object API (bench/RawStatement.h), every row kept; the window's rows are
// compared with the select's (number, description, amount by voucher) before the clock starts.
// Embedded and through a private Firebird server on loopback (the fixture of the tests).
// --rows=N movements (default 50000), --rounds=N timed rounds per side, --no-server skips the
// server.

#include "BenchMain.h"
#include "BenchServer.h"
#include "RawStatement.h"

#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "core/UtilityQuery.h"
#include "ledger/BankReconcileDM.h"
#include "ledger/BankReconcileForm.h"
#include "rtl/DateTime.h"
#include "support/CompanyFixture.h"

#include <QtCore/QPointer>
#include <map>
#include <tuple>
#include <QtWidgets/QApplication>

namespace {

int BenchRows = 50000;
int BenchRounds = 6;
bool UseServer = true;

void SeedMovements(TIBDatabase& db, int rows)
{
    testsupport::CompanySession s(db);
    const char* setup[] = {
        "insert into COMPANY (COMPANYNO, DEFAULTCURRENCYID, FISCALYEAR, STARTMONTH, STARTDATE) values (1, 1, 2023, 1, '2023-01-01')",
        "insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) values (1, 'IDR', 1, 0)",
        "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID, LFT, RGT) values ('1102', 'Bank BCA', 7, 1, 1, 2)",
        "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID, LFT, RGT) values ('6101', 'Biaya', 19, 1, 3, 4)",
    };
    for (const char* sql : setup)
        ExecSQLValues(s.Q, QString::fromLatin1(sql));
    RunStatementWithoutParams(s.Q, QStringLiteral(
        "execute block as declare i integer = 1; declare d date; declare a numeric(18,4); "
        "begin while (i <= %1) do begin "
        "d = dateadd(mod(i * 7, 700) day to date '2023-01-01'); "
        "a = iif(mod(i, 3) = 0, -1, 1) * (mod(i * 7919, 100000) + 1) / 10.0; "
        "insert into JV (JVID, JVNUMBER, SOURCE, TRANSTYPE, TRANSDATE, TRANSDESCRIPTION, GLHISTID, CHEQUENO, VOIDCHEQUE) "
        "values (:i, 'BNK-' || :i, 'GL', iif(:a < 0, 'PMT', 'DPT'), :d, 'Mutasi bank nomor ' || :i, :i, "
        "iif(:a < 0, 'CH-' || :i, null), 0); "
        "insert into JVDET (JVID, SEQ, GLACCOUNT, GLAMOUNT, RATE, PRIMEAMOUNT, POSTED) values (:i, 0, '1102', :a, 1, :a, 0); "
        "insert into JVDET (JVID, SEQ, GLACCOUNT, GLAMOUNT, RATE, PRIMEAMOUNT, POSTED) values (:i, 1, '6101', -:a, 1, -:a, 0); "
        "i = i + 1; end end")
                                       .arg(rows));
    s.T.Commit();
}

struct RawRow {
    TDateTime Date;
    QString Number, Description;
    Currency Rate, Amount;
    int64_t JVID, Seq;
    QString Cheque;
    int64_t GLHistID;
    QString Type;
    int64_t ReconcileID;
};

void RunConfiguration(benchmark::State& state, const QString& databaseName, const char* where)
{
    std::unique_ptr<TIBDatabase> db = testsupport::OpenCompany(databaseName);
    SeedMovements(*db, BenchRows);
    const TDateTime today = Date();
    std::vector<RawRow> raw;
    // The reference: the same movements read by one select, every value of every row kept.
    TRawCounts counts;
    TRawTransaction t(db->Handle(), counts);
    TRawStatement select(db->Handle(), t.Handle(),
                         "select J.TRANSDATE, J.JVNUMBER, J.TRANSDESCRIPTION, D.RATE, D.PRIMEAMOUNT, J.JVID, D.SEQ, "
                         "J.CHEQUENO, J.GLHISTID, J.TRANSTYPE, D.RECONCILEID from JVDET D inner join JV J on J.JVID = "
                         "D.JVID where D.GLACCOUNT = ? and coalesce(J.VOIDCHEQUE, 0) = 0 and J.TRANSDATE <= ? order by "
                         "J.TRANSDATE, J.GLHISTID",
                         counts);
    const TBenchSide reference{"raw_select_object_api", [&] { raw.clear(); }, [&] {
        select.SetText(0, QByteArrayLiteral("1102"));
        select.SetDate(1, today);
        const auto text = [&](unsigned c) { return QString::fromUtf8(select.TextColumn(c)); };
        select.ForEachRow(t.Handle(), [&] {
            raw.push_back({select.DateColumn(0), text(1), text(2), select.AmountColumn(3), select.AmountColumn(4),
                           select.Column(5), select.Column(6), text(7), select.Column(8), text(9), select.Column(10)});
        });
        t.Commit();
        t.Start();
    }};
    QPointer<TfrmBankReconcile> form;
    int listed = 0;
    const auto closeForm = [&] {
        if (form) {
            form->Module()->DiscardChanges();
            delete form.data();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    const TBenchSide measured{"window_open", closeForm, [&] {
        form = CreateForm<TfrmBankReconcile>(nullptr, db.get(), -1, QStringLiteral("1102"), 1);
        form->resize(1000, 600);
        form->show();
        QCoreApplication::processEvents();
        listed = form->Module()->TblBankRecDet.RecordCount();
    }};
    // The window's rows against the select's, by voucher: number, description, amount.
    reference.Setup();
    reference.Run();
    measured.Setup();
    measured.Run();
    std::map<int64_t, std::tuple<QString, QString, Currency>> selected, shown;
    for (const RawRow& r : raw)
        selected[r.JVID] = {r.Number, r.Description, r.Amount};
    TDataSet& rows = form->Module()->TblBankRecDet;
    for (rows.First(); !rows.Eof(); rows.Next())
        shown[rows.FieldByName(QStringLiteral("INVID"))->AsInteger()] = {
            rows.FieldByName(QStringLiteral("NUMBER"))->AsString(), rows.FieldByName(QStringLiteral("DESCRIPTION"))->AsString(),
            rows.FieldByName(QStringLiteral("DEPOSIT"))->AsCurrency() - rows.FieldByName(QStringLiteral("WITHDRAWL"))->AsCurrency()};
    closeForm();
    if (int(raw.size()) != BenchRows || listed != BenchRows || shown != selected) {
        state.SkipWithError("the window did not list every movement the select read with its values");
        return;
    }
    std::printf("%s: the window lists the %zu movements the select reads, with the same values\n", where, raw.size());
    const std::string what = std::string("bank reconciliation window over the account's movements, ") + where;
    RunAlternating(state, what.c_str(), reference, measured, BenchRounds);
    closeForm();
}

void BM_BankReconcileEmbedded(benchmark::State& state) { RunBenchEmbedded(state, RunConfiguration); }
void BM_BankReconcileServer(benchmark::State& state)
{
    RunBenchOnServer(state, RunConfiguration, QStringLiteral("bankrec.fdb"), UseServer);
}

} // namespace

BENCHMARK(BM_BankReconcileEmbedded)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BankReconcileServer)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    ConfigureProcessHeap();
    BenchTakeCheckFlag(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--rows=", 7) == 0)
            BenchRows = std::max(100, std::atoi(argv[i] + 7));
        else if (std::strncmp(argv[i], "--rounds=", 9) == 0)
            BenchRounds = std::max(1, std::atoi(argv[i] + 9));
        else if (std::strcmp(argv[i], "--no-server") == 0)
            UseServer = false;
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    return BenchRunSpecified();
}
