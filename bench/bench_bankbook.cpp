// The bank book of a busy bank account beside a plain ordered select on the client library's
// object API (bench/RawStatement.h), in one run: a company of --rows=N ledger rows (default
// 1,000,000) of which every tenth journal's first line is on the bank account (50,000 by
// default), every journal with its voucher. The bank book window reads the whole book (the
// stored procedure with each movement's voucher number and reconciliation) and fills its list
// with the running balance; the raw side selects the same rows of the account in the same order
// with their amounts and adds the running balance up. The floor is the book's own stored
// procedure read raw, without the window: what the procedure's look-up of each movement's
// document costs beside a plain select of the rows. Both sides' running balances are compared
// before the clock starts. Embedded only. --rounds=N timed rounds per side.

#include "BenchMain.h"
#include "RawStatement.h"

#include "core/DatabaseDM.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "ledger/BankBookForm.h"
#include "rtl/Currency.h"
#include "rtl/DateTime.h"
#include "support/CompanyFixture.h"
#include "support/PageWindows.h"
#include "vcl/DBCtrls.h"

#include <QtCore/QDate>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTreeWidget>
#include <cstdio>
#include <vector>

namespace {

int BenchRows = 1000000;
int BenchRounds = 6;

void SeedLedger(TIBDatabase& db, int rows)
{
    testsupport::CompanySession s(db);
    ExecSQLValues(s.Q, QStringLiteral("insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE) values (1, 'IDR', 1)"));
    ExecSQLValues(s.Q, QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID, SUBACCOUNT, "
                                      "SUSPENDED, LFT, RGT) values ('1101', 'Bank', 7, 1, 0, 0, 1, 2)"));
    ExecSQLValues(s.Q, QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID, SUBACCOUNT, "
                                      "SUSPENDED, LFT, RGT) values ('1200', 'Other', 10, 1, 0, 0, 3, 4)"));
    ExecSQLValues(s.Q, QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID, SUBACCOUNT, "
                                      "SUSPENDED, LFT, RGT) values ('4000', 'Sales', 17, 1, 0, 0, 5, 6)"));
    RunStatementWithoutParams(s.Q, QStringLiteral(
                                       "execute block as declare i integer = 0; declare d date; declare v numeric(18,4); "
                                       "begin while (i < %1) do begin "
                                       "d = dateadd(mod(i * 7, 1095) day to date '2024-01-01'); "
                                       "v = (mod(i * 7919, 1000000) - 300000) / 100.0; "
                                       "insert into JV (JVID, JVNUMBER, SOURCE, TRANSTYPE, TRANSDATE, TRANSDESCRIPTION, JVAMOUNT, "
                                       "POSTED, GLHISTID) values (:i + 1, 'JV-' || (:i + 1), 'GL', 'JV', :d, 'Voucher', abs(:v), 1, "
                                       ":i + 1); "
                                       "insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, SOURCE, TRANSTYPE, TRANSDATE, "
                                       "BASEAMOUNT, PRIMEAMOUNT, TRANSDESCRIPTION, INVOICEID) values (:i + 1, 0, iif(mod(:i, 10) = 0, "
                                       "'1101', '1200'), extract(year from :d), extract(month from :d), 'GL', 'JV', :d, :v, :v, "
                                       "'Voucher line', :i + 1); "
                                       "insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, SOURCE, TRANSTYPE, TRANSDATE, "
                                       "BASEAMOUNT, PRIMEAMOUNT, TRANSDESCRIPTION, INVOICEID) values (:i + 1, 1, '4000', extract(year "
                                       "from :d), extract(month from :d), 'GL', 'JV', :d, -:v, -:v, 'Voucher line', :i + 1); "
                                       "i = i + 1; end end")
                                       .arg(rows / 2));
    ExecSQLValues(s.Q, QStringLiteral("delete from GLHIST_UPDATE"));
    s.T.Commit();
}

const TDateTime From = TDateTime::FromQDate(QDate(2024, 1, 1));
const TDateTime To = TDateTime::FromQDate(QDate(2026, 12, 31));

// The account's rows in the book's order, their amounts added up; or the book's procedure
// itself read raw (the floor).
struct RawSide {
    RawSide(TIBDatabase& db, const char* sql, bool procedure)
        : T(db.Handle(), Counts), List(db.Handle(), T.Handle(), sql, Counts), Procedure(procedure)
    {
    }
    void Run()
    {
        Balances.clear();
        List.SetText(0, QByteArrayLiteral("1101"));
        List.SetDate(1, From);
        List.SetDate(2, To);
        if (Procedure)
            List.SetDate(3, From);
        Currency balance;
        List.ForEachRow(T.Handle(), [&] {
            balance += Currency::FromRaw(List.Column(0));
            Balances.push_back(balance);
            if (Procedure)
                benchmark::DoNotOptimize(List.TextColumn(1));
        });
        T.Commit();
        T.Start();
    }
    TRawCounts Counts;
    TRawTransaction T;
    TRawStatement List;
    bool Procedure;
    std::vector<Currency> Balances;
};

void BM_BankBook(benchmark::State& state)
{
    testsupport::TempCompany company;
    std::unique_ptr<TIBDatabase> db = testsupport::OpenCompany(company.Path());
    SeedLedger(*db, BenchRows);
    std::unique_ptr<TdmDatabase> dm;
    testsupport::AttachProgramDatabase(dm, db.get());
    RawSide raw(*db,
                "select A.PRIMEAMOUNT, A.TRANSDESCRIPTION, A.TRANSDATE, A.GLHISTID, A.SEQ from GLHIST A where A.GLACCOUNT = ? "
                "and A.TRANSDATE between ? and ? order by A.TRANSDATE, A.GLHISTID, A.SEQ",
                false);
    RawSide floor(*db, "select AMOUNT, REFNO from BankBook(?, ?, ?, ?) order by SortBy, TXDATE, GLHISTID, SEQ", true);
    auto* book = new TfrmBankBook(nullptr, QStringLiteral("1101"));
    book->AfterConstruction();
    book->SelectAccount(QStringLiteral("1101"));
    book->edtStartDate->SetDate(From);
    book->edtEndDate->SetDate(To);
    // The same rows and running balances on both sides (the book's opening line aside: nothing
    // lies before the first day).
    raw.Run();
    book->LoadBook();
    const auto& lines = book->Lines();
    bool same = lines.size() == raw.Balances.size() + 1 && lines.front().Balance == Currency();
    for (size_t i = 0; same && i < raw.Balances.size(); ++i)
        same = lines[i + 1].Balance == raw.Balances[i];
    if (!same) {
        state.SkipWithError(QStringLiteral("the book lists %1 lines, the raw select %2 rows, or their balances differ")
                                .arg(lines.size())
                                .arg(raw.Balances.size())
                                .toStdString()
                                .c_str());
        delete book;
        testsupport::DetachProgramDatabase(dm);
        return;
    }
    std::printf("both sides read the same %zu movements of 1101 (of %d ledger rows) with the same running balances\n",
                raw.Balances.size(), BenchRows);
    const std::string what = QStringLiteral("bank book of 1101 (%1 movements of %2 ledger rows), embedded")
                                 .arg(raw.Balances.size())
                                 .arg(BenchRows)
                                 .toStdString();
    RunAlternatingWithFloor(state, what.c_str(), {"raw_object_api", nullptr, [&] { raw.Run(); }},
                            {"bankbook_procedure_raw", nullptr, [&] { floor.Run(); }},
                            {"bank_book_window", nullptr, [&] { book->LoadBook(); }}, BenchRounds);
    delete book;
    testsupport::DetachProgramDatabase(dm);
}

} // namespace

BENCHMARK(BM_BankBook)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    ConfigureProcessHeap();
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The window needs the widgets' application; BenchMain's own is then not made.
    QApplication app(argc, argv);
    return BenchMain(argc, argv, {{"--rows=", &BenchRows, 20}, {"--rounds=", &BenchRounds, 1}}, {});
}
