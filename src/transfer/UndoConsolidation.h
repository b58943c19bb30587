#pragma once
// The undo of consolidations: the imported companies (persons of type 2) of the open company,
// and taking one out again in the caller's transaction. Only the ledger rows that carry the
// company's consolidation ID go; rows a clerk entered with the company's person stay, and so
// does the person while anything still names it. The period balances follow through the
// ledger's update queue.

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <memory>

class TIBDatabase;
class TIBSQL;
class TIBTransaction;

class TUndoConsolidation {
public:
    TUndoConsolidation(TIBDatabase* database, TIBTransaction* transaction);
    ~TUndoConsolidation();

    // The imported companies, the last imported first: names, IDs and notes (their locations).
    void LoadCompanies(QStringList& names);
    const QList<int>& IDs() const { return FIDs; }
    const QStringList& Notes() const { return FNotes; }
    // Takes the company out in the transaction; the caller commits. The ledger rows removed.
    int UndoCompany(int id);

private:
    TIBDatabase* FDatabase;
    TIBTransaction* FTransaction;
    std::unique_ptr<TIBSQL> FSQL;
    QList<int> FIDs;
    QStringList FNotes;
};
