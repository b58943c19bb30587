// The consolidation of another company's ledger: --rows=N ledger rows in the other company
// (default 200,000; the scale a company of a million rows is judged by is printed with the
// figures). The import (the administrator's login checked, the masters matched, every ledger
// row written with its new journal ID and the consolidation ID, then the period balances of the
// open company folded from the update queue) beside the floor: the same rows copied raw between
// the two attachments by bare statements of the client library (one select on the other company,
// one prepared insert on the open company, the same new journal IDs taken in one generator step)
// and the same fold. Both sides start from a fresh copy of the open company, in turn, medians.

#include "BenchMain.h"
#include "RawStatement.h"

#include "core/UtilitySettings.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "support/CompanyFixture.h"
#include "support/LedgerFixture.h"
#include "transfer/CompanyConsol.h"
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <cstdio>

namespace {

int LedgerRows = 200000;

QTemporaryDir& BenchDir()
{
    static QTemporaryDir dir;
    return dir;
}

QString BenchPath(const QString& name)
{
    return BenchDir().path() + QLatin1Char('/') + name;
}

void RunOn(TIBDatabase& db, TIBTransaction& tr, const QString& sql)
{
    TIBSQL q;
    q.SetDatabase(&db);
    q.SetTransaction(&tr);
    RunStatementWithoutParams(q, sql);
}

QString NewCompany(const QString& name, const QString& companyName, int rows)
{
    const QString path = BenchPath(name);
    QFile::copy(testsupport::TemplateCompanyPath(), path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    auto db = testsupport::OpenCompany(path);
    TIBTransaction tr;
    tr.SetDefaultDatabase(db.get());
    tr.StartTransaction();
    TIBSQL q;
    q.SetDatabase(db.get());
    q.SetTransaction(&tr);
    ledgertest::LedgerTest::SeedCompany(q);
    q.Close();
    RunOn(*db, tr, QStringLiteral("update COMPANY set COMPANYNAME = '%1', FISCALYEAR = 2026, STARTMONTH = 1, STARTDATE = '2026-01-01'")
                       .arg(companyName));
    RunOn(*db, tr, QStringLiteral("insert into USERS (USERID, USERNAME, USERLEVEL, USERPASSWORD) values (1, 'ADMIN', 0, '%1')")
                       .arg(HashUserPassword(QStringLiteral("RAHASIA"))));
    tr.Commit();
    tr.StartTransaction();
    // Balanced pairs over the year, a fifth of them on the customer's receivable, committed in pieces.
    const int pairs = rows / 2;
    for (int done = 0; done < pairs; done += 50000) {
        RunOn(*db, tr,
              QStringLiteral("execute block as declare i integer = %1; declare h integer; declare d date; begin while (i < %2) do begin "
                             "h = gen_id(GLHIST_GEN, 1); d = dateadd(mod(:i, 360) day to date '2026-01-01'); "
                             "insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, TRANSDATE, GLYEAR, GLPERIOD, BASEAMOUNT, PRIMEAMOUNT, "
                             "TRANSDESCRIPTION, PERSONID, SOURCE, TRANSTYPE) values (:h, 0, iif(mod(:i, 5) = 0, '1201', '1101'), :d, 2026, "
                             "extract(month from :d), 1000 + mod(:i, 97), 1000 + mod(:i, 97), 'Penjualan cabang', iif(mod(:i, 5) = 0, 10, null), "
                             "'GL', 'JV'); insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, TRANSDATE, GLYEAR, GLPERIOD, BASEAMOUNT, PRIMEAMOUNT, "
                             "TRANSDESCRIPTION, DEPTID, PROJECTID, SOURCE, TRANSTYPE) values (:h, 1, '4101', :d, 2026, extract(month from :d), "
                             "-(1000 + mod(:i, 97)), -(1000 + mod(:i, 97)), 'Penjualan cabang', 5, 6, 'GL', 'JV'); i = i + 1; end end")
                  .arg(done)
                  .arg(std::min(pairs, done + 50000)));
        tr.Commit();
        tr.StartTransaction();
    }
    tr.Commit();
    FoldLedgerQueue(db.get());
    db->Close();
    return path;
}

const QString& Source()
{
    static const QString path = NewCompany(QStringLiteral("cabang.fdb"), QStringLiteral("PT Cabang"), LedgerRows);
    return path;
}

const QString& OpenTemplate()
{
    static const QString path = NewCompany(QStringLiteral("induk-template.fdb"), QStringLiteral("PT Induk"), 2000);
    return path;
}

const QString OpenPath()
{
    return BenchPath(QStringLiteral("induk.fdb"));
}

void FreshOpenCompany()
{
    QFile::remove(OpenPath());
    QFile::copy(OpenTemplate(), OpenPath());
    QFile::setPermissions(OpenPath(), QFile::ReadOwner | QFile::WriteOwner);
}

void Consolidate()
{
    auto source = testsupport::OpenCompany(Source());
    auto open = testsupport::OpenCompany(OpenPath());
    TCompanyConsol engine(source.get(), open.get(), 0);
    engine.OnAskLogin = [](QString& user, QString& password) {
        user = QStringLiteral("ADMIN");
        password = QStringLiteral("RAHASIA");
        return true;
    };
    engine.OnAskMerge = [](TMergeAccountList&, bool&, QDate&, QDate&) { return true; };
    if (!engine.Execute() || engine.LedgerRowsWritten() != LedgerRows)
        throw std::runtime_error("the consolidation did not import every row");
}

// The floor: every ledger row copied by bare statements with the journal IDs renumbered as the
// import does, the rows marked with one consolidation ID (a person added beforehand, untimed
// work of the import too small to matter), then the same fold of the balances.
void RawCopy()
{
    auto source = testsupport::OpenCompany(Source());
    auto open = testsupport::OpenCompany(OpenPath());
    {
        TRawCounts counts;
        TRawTransaction read(source->Handle(), counts);
        TRawTransaction write(open->Handle(), counts);
        TRawStatement newID(open->Handle(), write.Handle(), "select gen_id(PERSON_GEN, 1) from RDB$DATABASE", counts);
        const int64_t id = newID.SelectInt(write.Handle());
        TRawStatement person(open->Handle(), write.Handle(),
                             "insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME) values (?, 'K-1', 2, 'PT Cabang')", counts);
        person.SetInt(0, id);
        person.Execute(write.Handle());
        TRawStatement journals(source->Handle(), read.Handle(), "select count(distinct GLHISTID) from GLHIST", counts);
        const int64_t n = journals.SelectInt(read.Handle());
        TRawStatement reserve(open->Handle(), write.Handle(), "select gen_id(GLHIST_GEN, cast(? as integer)) from RDB$DATABASE", counts);
        reserve.SetInt(0, n);
        int64_t next = reserve.SelectInt(write.Handle()) - n;
        TRawStatement rows(source->Handle(), read.Handle(),
                           "select GLHISTID, GLACCOUNT, SEQ, GLYEAR, GLPERIOD, SOURCE, TRANSTYPE, TRANSDATE, BASEAMOUNT, PRIMEAMOUNT, "
                           "TRANSDESCRIPTION, PERSONID, DEPTID, PROJECTID from GLHIST order by GLHISTID, SEQ",
                           counts);
        TRawStatement insert(open->Handle(), write.Handle(),
                             "insert into GLHIST (GLHISTID, GLACCOUNT, SEQ, GLYEAR, GLPERIOD, SOURCE, TRANSTYPE, TRANSDATE, BASEAMOUNT, "
                             "PRIMEAMOUNT, TRANSDESCRIPTION, PERSONID, DEPTID, PROJECTID, CONSOLIDATIONID) values "
                             "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                             counts);
        int64_t journal = -1;
        rows.ForEachRow(read.Handle(), [&] {
            if (rows.Column(0) != journal) {
                journal = rows.Column(0);
                ++next;
            }
            insert.SetInt(0, next);
            insert.SetText(1, rows.TextColumn(1));
            for (unsigned c : {2u, 3u, 4u})
                insert.SetInt(c, rows.Column(c));
            insert.SetText(5, rows.TextColumn(5));
            insert.SetText(6, rows.TextColumn(6));
            insert.SetDate(7, rows.DateColumn(7));
            insert.SetAmount(8, rows.AmountColumn(8));
            insert.SetAmount(9, rows.AmountColumn(9));
            insert.SetText(10, rows.TextColumn(10));
            for (unsigned c : {11u, 12u, 13u}) {
                if (rows.IsNullColumn(c))
                    insert.SetNull(c);
                else
                    insert.SetInt(c, c == 11 ? id : rows.Column(c));
            }
            insert.SetInt(14, id);
            insert.Execute(write.Handle());
        });
        write.Commit();
        read.Commit();
    }
    FoldLedgerQueue(open.get());
}

void BM_Consolidation(benchmark::State& state)
try {
    Source();
    OpenTemplate();
    std::printf("consolidating a company of %d ledger rows (the judged scale is 1,000,000: times grow with the rows)\n", LedgerRows);
    RunAlternating(state, "consolidation", TBenchSide{"raw_copy_and_fold", FreshOpenCompany, RawCopy},
                   TBenchSide{"consolidation", FreshOpenCompany, Consolidate}, 4);
} catch (const Firebird::FbException& e) {
    state.SkipWithError(RawErrorText(e).c_str());
}

BENCHMARK(BM_Consolidation)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchMain(argc, argv, {{"--rows=", &LedgerRows, 2}});
}
