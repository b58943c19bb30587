// The bank reconciliation window opening over a bank account with many movements, beside a raw
// select of the same movements, in one run: 50,000 other deposits and payments on one bank
// account; the window is created for a new reconciliation of the account (its header, the
// movement list with its totals and balances, the grid) and shown, beside one select of the
// same rows (date, number, description, rate, amount, keys, cheque number, reconciliation)
// through the program's statement layer, every value read.
// --rows=N movements (default 50000), --rounds=N timed rounds per side.

#include "BenchMain.h"

#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "core/UtilityQuery.h"
#include "ledger/BankReconcileDM.h"
#include "ledger/BankReconcileForm.h"
#include "rtl/DateTime.h"
#include "support/CompanyFixture.h"

#include <QtCore/QPointer>
#include <QtWidgets/QApplication>

namespace {

int BenchRows = 50000;
int BenchRounds = 6;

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

void BM_BankReconcileOpen(benchmark::State& state)
{
    testsupport::TempCompany company;
    auto db = testsupport::OpenCompany(company.Path());
    SeedMovements(*db, BenchRows);
    const TDateTime today = Date();
    int rawRows = 0;
    // The reference: the same movements read by one select, every value of every row read.
    const TBenchSide reference{"raw_select_TIBSQL", [&] { rawRows = 0; }, [&] {
        testsupport::CompanySession s(*db);
        ExecSQLValues(s.Q, QStringLiteral(
            "select J.TRANSDATE, J.JVNUMBER, J.TRANSDESCRIPTION, D.RATE, D.PRIMEAMOUNT, J.JVID, D.SEQ, J.CHEQUENO, "
            "J.GLHISTID, J.TRANSTYPE, D.RECONCILEID from JVDET D inner join JV J on J.JVID = D.JVID "
            "where D.GLACCOUNT = ? and coalesce(J.VOIDCHEQUE, 0) = 0 and J.TRANSDATE <= ? "
            "order by J.TRANSDATE, J.GLHISTID"), {QStringLiteral("1102"), QVariant::fromValue(today)});
        for (; !s.Q.Eof(); s.Q.Next()) {
            for (int i = 0; i < s.Q.FieldCount(); ++i)
                (void)s.Q.Fields(i).AsVariant();
            ++rawRows;
        }
        s.Q.Close();
        s.T.Commit();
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
    RunAlternating(state, "bank reconciliation window over the account's movements", reference, measured, BenchRounds);
    closeForm();
    if (rawRows != BenchRows || listed != BenchRows)
        state.SkipWithError("the window did not list every movement the select read");
}

} // namespace

BENCHMARK(BM_BankReconcileOpen)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    ConfigureProcessHeap();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--rows=", 7) == 0)
            BenchRows = std::max(100, std::atoi(argv[i] + 7));
        else if (std::strncmp(argv[i], "--rounds=", 9) == 0)
            BenchRounds = std::max(1, std::atoi(argv[i] + 9));
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
