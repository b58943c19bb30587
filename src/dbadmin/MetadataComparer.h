#pragma once
// The copy of the structure script a company database was built or last upgraded with,
// kept in the blob column Metadata of the single-row table Company.

#include <QtCore/QString>
#include <memory>

class TIBDatabase;
class TIBTransaction;
class TIBSQL;

class TNvMetadata {
public:
    // Neither the connection nor the transaction is owned. Makes sure Company has the column
    // Metadata (adding it with the domain BLOB_0 when missing); a failure to add it is rolled
    // back and passed on.
    TNvMetadata(TIBDatabase* database, TIBTransaction* transaction);
    ~TNvMetadata();
    TNvMetadata(const TNvMetadata&) = delete;
    TNvMetadata& operator=(const TNvMetadata&) = delete;

    // Stores the whole file as the snapshot (updating the Company row, or inserting row 0 when
    // the table is empty) and commits retaining. Never throws: a missing file or a failing
    // write is rolled back retaining and leaves the previous snapshot in place.
    void StoreFile(const QString& fileName);

private:
    void EnsureMetadataColumn();

    TIBDatabase* FDatabase = nullptr;
    TIBTransaction* FTransaction = nullptr;
    std::unique_ptr<TIBSQL> FSQL;
};
