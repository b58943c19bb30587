/*
 * Keeps a copy of a script file in the blob column Metadata of the table Company. The constructor
 * checks its arguments, starts the given transaction if it is idle and adds the column when it is
 * missing, so StoreFile can rely on it. A failure in the constructor is raised, one in StoreFile
 * is swallowed.
 */
#include "dbadmin/MetadataComparer.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/SysUtils.h"
#include <QtCore/QFile>

namespace {

void Check(bool condition, const char* what)
{
    if (!condition)
        throw EAssertionFailed(QStringLiteral("Assertion failed: %1 (MetadataComparer)").arg(QLatin1String(what)));
}

} // namespace

TNvMetadata::TNvMetadata(TIBDatabase* database, TIBTransaction* transaction)
{
    Check(database != nullptr, "a database connection is required");
    Check(!database->DatabaseName().isEmpty(), "the database connection has no database name");
    Check(transaction != nullptr, "a transaction is required");
    FDatabase = database;
    FTransaction = transaction;
    FSQL = std::make_unique<TIBSQL>();
    FSQL->SetDatabase(FDatabase);
    FSQL->SetTransaction(FTransaction);
    if (!FTransaction->InTransaction())
        FTransaction->StartTransaction();
    EnsureMetadataColumn();
}

TNvMetadata::~TNvMetadata()
{
    FSQL.reset();
    FTransaction = nullptr;
    FDatabase = nullptr;
}

// Adding the column commits the given transaction, and a failure rolls it back whole, so earlier
// uncommitted work of the caller shares its fate. When the column is already there the transaction
// is left open.
void TNvMetadata::EnsureMetadataColumn()
{
    try {
        FSQL->Close();
        FSQL->SetSQLText(QStringLiteral(
            "select * from RDB$Relation_Fields  where Upper(RDB$Relation_Name) = 'COMPANY' and Upper(RDB$Field_Name) = 'METADATA'"));
        FSQL->ExecQuery();
        const bool found = !FSQL->Eof();
        FSQL->Close();
        if (!found) {
            FSQL->SetSQLText(QStringLiteral("ALTER TABLE COMPANY ADD METADATA BLOB_0"));
            FSQL->ExecQuery();
            // The column becomes usable with the commit; StoreFile starts the transaction again.
            if (FTransaction->InTransaction())
                FTransaction->Commit();
        }
    } catch (...) {
        FSQL->Close();
        if (FTransaction->InTransaction())
            FTransaction->Rollback();
        throw;
    }
}

void TNvMetadata::StoreFile(const QString& fileName)
{
    try {
        if (!FTransaction->InTransaction())
            FTransaction->StartTransaction();
        FSQL->Close();
        FSQL->SetSQLText(QStringLiteral("select 1 from Company"));
        FSQL->ExecQuery();
        const bool hasRow = !FSQL->Eof();
        FSQL->Close();
        FSQL->SetSQLText(hasRow ? QStringLiteral("update Company set Metadata=:BlobData")
                                : QStringLiteral("insert into Company(CompanyNo, Metadata) values(0, :BlobData)"));
        FSQL->Prepare();
        // An unreadable file raises before the update runs, so the stored copy is untouched.
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly))
            throw Exception(QStringLiteral("Cannot read %1").arg(fileName));
        FSQL->ParamByName(QStringLiteral("BlobData")).LoadFromStream(file);
        FSQL->ExecQuery();
        FSQL->Close();
        FTransaction->CommitRetaining();
    } catch (...) {
        // Storing the snapshot never stops the caller: the previous one stays.
        try {
            // The rollback can fail as well, on a lost connection for example.
            FSQL->Close();
            if (FTransaction->InTransaction())
                FTransaction->RollbackRetaining();
        } catch (...) {
        }
    }
}
