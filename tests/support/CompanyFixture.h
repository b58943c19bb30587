#pragma once
// Company databases for tests: one made from db/Data.SQL per run (kept as a template file
// keyed by the script's content), and a private copy of it for each test that writes.

#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "core/DatabaseDM.h"
#include "core/NvDataAccess.h"
#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace testsupport {

// The template company file, created from Data.SQL on first use.
QString TemplateCompanyPath();

// Runs every statement of a schema script on the connection, committing after each one.
void RunSchemaScript(TIBDatabase& db, const QString& scriptFile);

// A fresh copy of the template company in its own temporary folder.
class TempCompany {
public:
    TempCompany();
    const QString& Path() const { return FPath; }
    // A second file name in the same folder (for databases a test creates itself).
    QString FileInFolder(const QString& name) const { return FDir.path() + QLatin1Char('/') + name; }

private:
    QTemporaryDir FDir;
    QString FPath;
};

// An embedded connection to the file, signed in as SYSDBA, already open.
std::unique_ptr<TIBDatabase> OpenCompany(const QString& path);
// Runs one statement on the company file in a connection and transaction of its own, committed.
void ExecOnFile(const QString& path, const QString& sql);
// The company's default period set to month's (none for a null date), through a connection of
// its own, as another user would.
void SetDefaultPeriodOnFile(const QString& path, const QDate& month);
// The rows a statement reads from a company file through a connection of its own, each row its
// columns joined with '|' (trimmed, "<null>" for a null).
QStringList RowsOnFile(const QString& path, const QString& sql);
// Commits the transaction and starts it again, then reads the statement's rows on that
// connection: each row its columns joined with ':' (untrimmed, "null" for a null).
QStringList RowsAfterCommit(TIBDatabase& db, TIBTransaction& tr, const QString& sql);
// The program's connection wrapper, signed in to the file as SYSDBA and connected.
void ConnectCompany(TNvDatabase& db, const QString& path);

// A commit the database refuses, for the tests of what a refused commit leaves: a commit trigger
// (made through the attachment that will commit, since one already open does not see a trigger
// another attachment makes) that fails while the committing transaction carries the mark.
void CreateCommitRefusal(TIBDatabase& db);
// Sets or clears the mark in the transaction: its commits are refused while it is set.
void MarkCommitRefused(TIBDatabase& db, TIBTransaction& tr, bool refused);

// A test with its own company copy, one open connection and one transaction
// ("read_committed", "rec_version", "nowait") started on it.
class CompanyTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Runs a statement in the fixture's transaction and commits it.
    void ExecCommit(const QString& sql);
    // A row of USERS with the stored password form given, committed.
    void AddUser(int id, const QString& name, int level, const QString& storedPassword = QString());
    // USERPASSWORD of the user as committed; the fixture's transaction starts again afterwards.
    QString StoredPassword(int id);

    TempCompany Company;
    std::unique_ptr<TIBDatabase> Db;
    std::unique_ptr<TIBTransaction> Tr;
};

// A company test whose connection is also the program's: the main data module adopts it and is
// the global one until the test ends.
class ProgramCompanyTest : public CompanyTest {
protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<TdmDatabase> Dm;
};

// A second user of the company: its own connection and nowait transaction with one statement
// run and left uncommitted, so the rows it touched stay held until Commit.
class SecondUser {
public:
    SecondUser(const QString& path, const QString& sql);
    void Commit() { FTr.Commit(); }

private:
    std::unique_ptr<TIBDatabase> FDb;
    TIBTransaction FTr;
};

// A "read_committed", "rec_version", "nowait" transaction on a connection, started, with one
// statement on it.
struct CompanySession {
    explicit CompanySession(TIBDatabase& db);
    TIBTransaction T;
    TIBSQL Q;
};

// Pumps the Qt event loop until the predicate holds or the time runs out.
bool WaitFor(const std::function<bool()>& predicate, int timeoutMs = 5000);

} // namespace testsupport
