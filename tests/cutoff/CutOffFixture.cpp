/*
 * Opens, seeds and inspects company database files on disk for the cut-off tests. SetUp fills the
 * old file and commits, so that later helpers, which reach a file by its path through testsupport,
 * find the seeded rows. OpenContext then builds the TReffCutOff kept in Context and, on request,
 * creates and attaches the new file; TearDown drops that context.
 */
#include "CutOffFixture.h"
#include "dbadmin/DbCreate.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"

namespace cutofftest {

TDBInfo LocalInfo(const QString& databaseName)
{
    TDBInfo info;
    info.IsLocal = true;
    info.ServerName = QStringLiteral("LOCALHOST");
    info.ServerUser = QStringLiteral("SYSDBA");
    info.Port = 0;
    info.DatabaseName = databaseName;
    return info;
}

QStringList Rows(const QString& path, const QString& sql)
{
    return testsupport::RowsOnFile(path, sql);
}

QString Scalar(const QString& path, const QString& sql)
{
    // A query without rows gives a null string; otherwise the whole first row comes back, so the
    // statement should select one column.
    const QStringList rows = Rows(path, sql);
    return rows.isEmpty() ? QString() : rows.first();
}

void Exec(const QString& path, const QStringList& statements)
{
    for (const QString& s : statements)
        testsupport::ExecOnFile(path, s);
}

void ExecNoWait(const QString& path, const QString& sql)
{
    auto db = testsupport::OpenCompany(path);
    TIBTransaction tr;
    tr.SetDefaultDatabase(db.get());
    // With nowait, a row locked by another transaction raises an error at once instead of blocking
    // the test.
    tr.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    tr.StartTransaction();
    TIBSQL q;
    q.SetDatabase(db.get());
    q.SetTransaction(&tr);
    q.SetSQLText(sql);
    try {
        q.ExecQuery();
    } catch (...) {
        q.Close();
        tr.Rollback();
        throw;
    }
    q.Close();
    tr.Commit();
}

void CreateBareCompany(const QString& path)
{
    TIBDatabase db;
    TdbCreate creator;
    creator.CreateDatabase(&db, path, true, LocalInfo(path));
    db.Close();
}

void CutOffTest::SetUp()
{
    OldPath = Company.Path();
    NewPath = Company.FileInFolder(QStringLiteral("company1.fdb"));
    auto db = testsupport::OpenCompany(OldPath);
    TIBTransaction tr;
    tr.SetDefaultDatabase(db.get());
    tr.StartTransaction();
    TIBSQL q;
    q.SetDatabase(db.get());
    q.SetTransaction(&tr);
    ledgertest::LedgerTest::SeedCompany(q);
    q.Close();
    tr.Commit();
    db->Close();
}

void CutOffTest::TearDown()
{
    Context.reset();
}

void CutOffTest::OpenContext(bool withNewFile)
{
    Context = std::make_unique<TReffCutOff>(OldPath, nullptr, LocalInfo(OldPath));
    Context->ErrorLog().SetFolder(Company.FileInFolder(QString()));
    Context->HomeCurrencyId = ledgertest::Rupiah;
    if (!withNewFile)
        return;
    // The file must exist before it is attached, and be attached before its transaction is set up.
    CreateBareCompany(NewPath);
    Context->SetNewFileName(NewPath);
    Context->ConnectDatabase(Context->NewDatabase(), NewPath);
    TReffCutOff::SetupTransaction(Context->NewTransaction(), Context->NewDatabase());
}

} // namespace cutofftest
