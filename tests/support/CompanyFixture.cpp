/*
 * Gives tests disposable company databases and the helpers that change and read them. The schema
 * script becomes a template file once per script content, and TempCompany copies that template, so
 * a test's changes stay in its own copy. ExecOnFile and RowsOnFile work over a short connection of
 * their own, while the fixture methods share one connection and one transaction opened in SetUp.
 * Those methods commit that transaction and start it again at once, because the next call expects
 * it to be active.
 */
#include "CompanyFixture.h"
#include "core/UtilitySQL.h"
#include <QtCore/QCoreApplication>
#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QLockFile>
#include <QtCore/QThread>

namespace testsupport {

// Commits after every statement, since Firebird makes a new table or procedure usable to later
// statements only once its transaction has committed. A failure therefore leaves the earlier
// statements in the file, and the caller must discard it.
void RunSchemaScript(TIBDatabase& db, const QString& scriptFile)
{
    QStringList lines, statements;
    LoadTextFileLines(lines, scriptFile);
    if (!SplitSQLScript(lines, statements))
        throw Exception(QStringLiteral("The schema script ends inside a comment"));
    TIBTransaction tr;
    tr.SetDefaultDatabase(&db);
    TIBSQL q;
    q.SetDatabase(&db);
    q.SetTransaction(&tr);
    for (const QString& s : statements) {
        tr.StartTransaction();
        try {
            q.SetSQLText(s);
            q.ExecQuery();
            q.Close();
            tr.Commit();
        } catch (const Exception& e) {
            if (tr.InTransaction())
                tr.Rollback();
            throw Exception(QStringLiteral("%1\nin statement:\n%2").arg(e.Message(), s));
        }
    }
}

QString TemplateCompanyPath()
{
    // Remembered for the life of the process and set only at the very end, so a call that threw is
    // tried again in full by the next one.
    static QString path;
    if (!path.isEmpty())
        return path;
    const QString script = QStringLiteral(KESTROVA_DATA_SQL);
    QFile f(script);
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Cannot read %1").arg(script));
    // The script's content names the template: an edited script gives another 16 hex digits and so
    // a new file, and a template of the old schema is never picked up.
    const QByteArray hash = QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1).toHex().left(16);
    const QString dir = QDir::tempPath() + QStringLiteral("/kestrova-test-templates");
    QDir().mkpath(dir);
    const QString target = dir + QStringLiteral("/company-") + QString::fromLatin1(hash) + QStringLiteral(".fdb");
    // Only a holder that died leaves a stale lock: on a loaded machine building the template can
    // take minutes, and a waiter taking over by age would delete the file being built under it.
    QLockFile lock(target + QStringLiteral(".lock"));
    lock.setStaleLockTime(0);
    if (!lock.lock())
        throw Exception(QStringLiteral("Cannot lock %1").arg(target));
    // Tested under the lock: a process that waited while another one built the template finds it
    // here and skips the build.
    if (!QFile::exists(target)) {
        const QString building = target + QStringLiteral(".building");
        // A build that broke off leaves its half-filled file behind, and creating the database
        // anew needs the name free.
        QFile::remove(building);
        {
            TIBDatabase db;
            db.SetDatabaseName(building);
            db.Params() << QStringLiteral("user_name=SYSDBA") << QStringLiteral("password=masterkey");
            db.CreateDatabase(8192, QStringLiteral("UTF8"));
            RunSchemaScript(db, script);
            db.Close();
        }
        // The final name appears only after the whole script has run and the connection is closed,
        // so an existing target is always a complete template.
        if (!QFile::rename(building, target))
            throw Exception(QStringLiteral("Cannot move %1 into place").arg(building));
    }
    path = target;
    return path;
}

TempCompany::TempCompany() : FDir(QDir::tempPath() + QStringLiteral("/kestrova-test-XXXXXX"))
{
    FPath = FDir.path() + QStringLiteral("/company.fdb");
    if (!QFile::copy(TemplateCompanyPath(), FPath))
        throw Exception(QStringLiteral("Cannot copy the template company to %1").arg(FPath));
    // The copy inherits the template's permissions; the tests need to write to it whatever those
    // were.
    QFile::setPermissions(FPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

std::unique_ptr<TIBDatabase> OpenCompany(const QString& path)
{
    auto db = std::make_unique<TIBDatabase>();
    db->SetDatabaseName(path);
    db->Params() << QStringLiteral("user_name=SYSDBA") << QStringLiteral("password=masterkey");
    db->Open();
    return db;
}

// Only month and year count: 15 March 2024 stores 3 and 2024. An invalid date clears both columns.
void SetDefaultPeriodOnFile(const QString& path, const QDate& month)
{
    ExecOnFile(path, month.isValid() ? QStringLiteral("update COMPANY set DEFAULTPERIODPP = %1, DEFAULTPERIODYYYY = %2")
                                           .arg(month.month())
                                           .arg(month.year())
                                     : QStringLiteral("update COMPANY set DEFAULTPERIODPP = null, DEFAULTPERIODYYYY = null"));
}

void ExecOnFile(const QString& path, const QString& sql)
{
    auto db = OpenCompany(path);
    // Declared after the connection, and the query after the transaction, so that when a statement
    // throws they are destroyed in reverse order, the connection last.
    TIBTransaction tr;
    tr.SetDefaultDatabase(db.get());
    tr.StartTransaction();
    TIBSQL q;
    q.SetDatabase(db.get());
    q.SetTransaction(&tr);
    q.SetSQLText(sql);
    q.ExecQuery();
    q.Close();
    tr.Commit();
    db->Close();
}

// Gives one string per row, such as "7|<null>|Kas". Values are trimmed, so padding of fixed-width
// columns does not show, and an empty text stays distinct from null.
QStringList RowsOnFile(const QString& path, const QString& sql)
{
    auto db = OpenCompany(path);
    TIBTransaction tr;
    tr.SetDefaultDatabase(db.get());
    tr.StartTransaction();
    TIBSQL q;
    q.SetDatabase(db.get());
    q.SetTransaction(&tr);
    q.SetSQLText(sql);
    QStringList rows;
    for (q.ExecQuery(); !q.Eof(); q.Next()) {
        QStringList cols;
        for (int i = 0; i < q.FieldCount(); ++i)
            cols << (q.Fields(i).IsNull() ? QStringLiteral("<null>") : q.Fields(i).AsString().trimmed());
        rows << cols.join(QLatin1Char('|'));
    }
    q.Close();
    tr.Commit();
    db->Close();
    return rows;
}

QStringList RowsAfterCommit(TIBDatabase& db, TIBTransaction& tr, const QString& sql)
{
    // Needs an active transaction: the commit makes the caller's pending changes permanent, and
    // the query then runs in a fresh one, which is left open. Unlike in RowsOnFile, cells are
    // untrimmed and joined with colons.
    tr.Commit();
    tr.StartTransaction();
    TIBSQL q;
    q.SetDatabase(&db);
    q.SetTransaction(&tr);
    q.SetSQLText(sql);
    q.ExecQuery();
    QStringList rows;
    while (!q.Eof()) {
        QStringList cells;
        for (int i = 0; i < q.FieldCount(); ++i)
            cells << (q.Fields(i).IsNull() ? QStringLiteral("null") : q.Fields(i).AsString());
        rows << cells.join(QLatin1Char(':'));
        q.Next();
    }
    q.Close();
    return rows;
}

// The statement is left uncommitted, so rows it changed stay locked against other transactions
// while this one is open.
SecondUser::SecondUser(const QString& path, const QString& sql) : FDb(OpenCompany(path))
{
    FTr.Params() << QStringLiteral("read_committed") << QStringLiteral("rec_version") << QStringLiteral("nowait");
    FTr.SetDefaultDatabase(FDb.get());
    FTr.StartTransaction();
    TIBSQL q;
    q.SetDatabase(FDb.get());
    q.SetTransaction(&FTr);
    q.SetSQLText(sql);
    q.ExecQuery();
}

CompanySession::CompanySession(TIBDatabase& db)
{
    T.Params() << QStringLiteral("read_committed") << QStringLiteral("rec_version") << QStringLiteral("nowait");
    T.SetDefaultDatabase(&db);
    T.StartTransaction();
    Q.SetDatabase(&db);
    Q.SetTransaction(&T);
}

void ConnectCompany(TNvDatabase& db, const QString& path)
{
    db.SetDatabaseName(path);
    db.SetUserName(QStringLiteral("SYSDBA"));
    db.SetPassword(QStringLiteral("masterkey"));
    db.SetConnected(true);
}

void CompanyTest::SetUp()
{
    Db = OpenCompany(Company.Path());
    Tr = std::make_unique<TIBTransaction>();
    // With nowait a lock conflict raises an error at once instead of hanging the test, and
    // read_committed lets later queries see what other connections have committed meanwhile.
    Tr->Params() << QStringLiteral("read_committed") << QStringLiteral("rec_version") << QStringLiteral("nowait");
    Tr->SetDefaultDatabase(Db.get());
    Tr->StartTransaction();
}

void CompanyTest::TearDown()
{
    // The transaction refers to the connection by plain pointer, so it goes first.
    Tr.reset();
    Db.reset();
}

void ProgramCompanyTest::SetUp()
{
    CompanyTest::SetUp();
    Dm = std::make_unique<TdmDatabase>();
    // The data module works on the fixture's own connection, which Db still owns; hence the base
    // SetUp runs before this.
    Dm->NvDatabase()->Firebird()->AdoptDatabase(Db.get());
    SetDatabaseDM(Dm.get());
}

void ProgramCompanyTest::TearDown()
{
    // A test may have put another module in place; only this fixture's own is withdrawn.
    if (GetDatabaseDM() == Dm.get())
        SetDatabaseDM(nullptr);
    // The borrowed connection is handed back before the module is destroyed and before the base
    // TearDown frees it. Dm is null if SetUp failed early.
    if (Dm)
        Dm->NvDatabase()->Firebird()->DetachDatabase();
    Dm.reset();
    CompanyTest::TearDown();
}

void CreateCommitRefusal(TIBDatabase& db)
{
    TIBTransaction tr;
    tr.SetDefaultDatabase(&db);
    tr.StartTransaction();
    TIBSQL q;
    q.SetDatabase(&db);
    q.SetTransaction(&tr);
    // The trigger fires at every commit in this database, but divides by zero only where the
    // transaction's own variable is '1'. Unmarked transactions read null there and commit
    // normally.
    q.SetSQLText(QStringLiteral("create trigger TEST_REFUSE_COMMIT on transaction commit as declare x integer; begin "
                                "if (rdb$get_context('USER_TRANSACTION', 'REFUSE_COMMIT') = '1') then x = 1 / 0; end"));
    q.ExecQuery();
    tr.Commit();
}

void MarkCommitRefused(TIBDatabase& db, TIBTransaction& tr, bool refused)
{
    // The mark lives in the transaction's context and vanishes when it ends, so one must be
    // running here, and a new transaction has to be marked again.
    if (!tr.InTransaction())
        tr.StartTransaction();
    TIBSQL q;
    q.SetDatabase(&db);
    q.SetTransaction(&tr);
    q.SetSQLText(QStringLiteral("select rdb$set_context('USER_TRANSACTION', 'REFUSE_COMMIT', ?) from rdb$database"));
    if (refused)
        q.Params(0).SetAsString(QStringLiteral("1"));
    else
        q.Params(0).Clear();
    q.ExecQuery();
    q.Close();
}

void CompanyTest::ExecCommit(const QString& sql)
{
    TIBSQL q;
    q.SetDatabase(Db.get());
    q.SetTransaction(Tr.get());
    q.SetSQLText(sql);
    q.ExecQuery();
    Tr->Commit();
    Tr->StartTransaction();
}

// The password is written exactly as given, so the caller passes it in its stored form.
void CompanyTest::AddUser(int id, const QString& name, int level, const QString& storedPassword)
{
    TIBSQL q;
    q.SetDatabase(Db.get());
    q.SetTransaction(Tr.get());
    q.SetSQLText(QStringLiteral("insert into USERS (USERID, USERNAME, USERLEVEL, USERPASSWORD) values (:ID, :NAME, :LEVEL, :PW)"));
    q.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
    q.ParamByName(QStringLiteral("NAME")).SetAsString(name);
    q.ParamByName(QStringLiteral("LEVEL")).SetAsInteger(level);
    q.ParamByName(QStringLiteral("PW")).SetAsString(storedPassword);
    q.ExecQuery();
    Tr->Commit();
    Tr->StartTransaction();
}

QString CompanyTest::StoredPassword(int id)
{
    if (!Tr->InTransaction())
        Tr->StartTransaction();
    TIBSQL q;
    q.SetDatabase(Db.get());
    q.SetTransaction(Tr.get());
    q.SetSQLText(QStringLiteral("select USERPASSWORD from USERS where USERID = :ID"));
    q.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
    q.ExecQuery();
    const QString stored = q.FieldByName(QStringLiteral("USERPASSWORD")).AsString();
    q.Close();
    Tr->Commit();
    Tr->StartTransaction();
    return stored;
}

// The predicate is tested before the clock, so a condition that already holds succeeds even with a
// timeout of 0. The limit is checked only between passes, so a slow event handler can overrun it.
bool WaitFor(const std::function<bool()>& predicate, int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    while (!predicate()) {
        if (t.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // A short pause keeps the wait from occupying a whole processor core when no events are
        // pending.
        QThread::msleep(2);
    }
    return true;
}

} // namespace testsupport
