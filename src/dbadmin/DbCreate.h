#pragma once
// A new company database: the file created on this computer (embedded engine) or on a server,
// its structure built from the program's Data.SQL, and the rows every new company starts with
// (first warehouse, native branch code, company row, supervisor user, printed-form templates,
// default statement layouts, VAT transaction types) and the structure snapshot. A creation
// that fails after the file was made removes the file again; one that is stopped outright (the
// program killed) leaves a file that carries the unfinished mark (IncompleteMark.h) from the
// first table on, or holds no table at all, and is refused at opening either way.

#include "core/DefaultTemplatesCreator.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>

class QProgressBar;
class TIBDatabase;
class TIBTransaction;
class TIBSQL;
struct TDBInfo;

class TCustomDbCreate {
public:
    virtual ~TCustomDbCreate() = default;
    virtual bool CreateDatabase(TIBDatabase* connection, const QString& fileName, bool skipDefaults, const TDBInfo& info) = 0;
};

class TdbCreate : public TCustomDbCreate {
public:
    explicit TdbCreate(QProgressBar* progressBar = nullptr) : FProgressBar(progressBar) {}

    // Creates the database named fileName ("path", "host:path" or "host/port:path"; the port of
    // info goes into the server part) and leaves the connection connected to it. True on
    // success; failures are raised and leave no file behind.
    bool CreateDatabase(TIBDatabase* connection, const QString& fileName, bool skipDefaults, const TDBInfo& info) override;

    // Runs the program folder's script of that name statement by statement, committing at
    // every 200th statement and at the end.
    void RunSchemaScript(const QString& scriptName, TIBTransaction& transaction, TIBSQL& statement);
    void StepProgress();

    // The new file is the first stage of a larger making (a cut-off, a data move): the creation
    // leaves the unfinished mark in it for the maker to take away at its own end.
    bool LeaveIncompleteMark = false;

private:
    static QStringList SchemaStatements(const QString& scriptName);
    void RunStatements(const QStringList& statements, TIBTransaction& transaction, TIBSQL& statement);
    // Takes the statement that creates UPGRADE out of the list and runs it first, then writes the
    // unfinished mark into it: from here on a stopped creation leaves a marked file.
    void MarkFirst(QStringList& statements, TIBTransaction& transaction, TIBSQL& statement);
    void WriteDefaults(TIBSQL& statement, TIBTransaction& transaction);
    void RemoveHalfMadeDatabase(const QString& fileName);

    QProgressBar* FProgressBar = nullptr;
    TIBDatabase* FDatabase = nullptr;
};

// The rows of TAXTYPE_IN and TAXTYPE_OUT.
class TTaxType {
public:
    void InsertIncomingTaxTypes(TIBSQL& statement);
    void InsertOutgoingTaxTypes(TIBSQL& statement);
};
void InsertDefaultTaxTypes(TIBSQL& statement);

// The native branch of a new database: a code from the first 32 bits of a new GUID.
void InsertNativeBranchCode(TIBSQL& statement);

// The connection password of the connection data: its stored form deciphered (empty stays empty).
QString ConnectionPassword(const TDBInfo& info);

// The initial password of SUPERVISOR in a new company: the key setting NewCompany\SupervisorPassword
// (empty by default).
QString GetInitialSupervisorPassword();
