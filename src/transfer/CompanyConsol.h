#pragma once
// The consolidation of another company's ledger into the open company. The other company is
// read in one read-only snapshot, so its figures belong to one moment while others work in it;
// everything the run writes into the open company (currencies, accounts, projects, departments,
// default accounts, the company's person and its ledger rows) goes in one transaction. Each
// imported company has one person of type 2 in the open company; its ID, the consolidation ID,
// marks every ledger row imported from it, so the undo takes out those rows and no other.
// A company whose rows of an overlapping period are already there is refused until undone.
// The ledger IDs of the run are reserved at its start in one step of the generator, which is
// never set back; the period balances follow through the ledger's update queue, folded right
// after the commit so that a trial balance read at once is right.

#include "transfer/MergeAccount.h"
#include <QtCore/QDate>
#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <memory>

class TIBDatabase;
class TIBSQL;
class TIBTransaction;

class TCompanyConsol {
public:
    // Both connections are borrowed and must be connected; userID signs the accounts added.
    TCompanyConsol(TIBDatabase* source, TIBDatabase* dest, int userID);
    ~TCompanyConsol();
    TCompanyConsol(const TCompanyConsol&) = delete;
    TCompanyConsol& operator=(const TCompanyConsol&) = delete;

    // The other company's administrator login: false is the user's cancel.
    std::function<bool(QString& user, QString& password)> OnAskLogin;
    // The merge form: the rows and the date filter; false is the user's cancel.
    std::function<bool(TMergeAccountList& list, bool& filter, QDate& from, QDate& to)> OnAskMerge;
    // The accounts refused because they are parents in the open company.
    std::function<void(const QStringList& errors)> OnErrorList;
    std::function<void(const QString& text)> OnStatus;
    std::function<void(int position, int total)> OnProgress;
    // Called after each ledger row written (a test may fail the run there).
    std::function<void(int written)> OnLedgerRow;

    // What the form knows of the other company: its connection name, server, location, remote.
    void SetConnection(const QString& connectionName, const QString& serverName, const QString& location, bool remote);

    // Runs the consolidation; false when it stopped with the parent-account errors (nothing
    // written). Raises the user's cancel, a refusal, or "Error when Import Data" (nothing written).
    bool Execute();

    // The figures of the run, for the caller.
    int ConsolidationID() const { return FConsolidationID; }
    const QString& CompanyName() const { return FCompanyName; }
    int RecordTotal() const { return FRecordTotal; }
    int LedgerRowsWritten() const { return FLedgerRows; }
    bool FilterByDate() const { return FFilter; }
    QDate FromDate() const { return FFrom; }
    QDate ToDate() const { return FTo; }
    const TMergeAccountList& MergeList() const { return FMerge; }
    // The text of the final message ("Import successful from " and the place).
    QString SuccessText() const;

    // The password check of the login against the other company's USERS (administrators only).
    bool LoginPasses(const QString& user, const QString& password);
    // The destination account and person of a source row (the merge list, else the same
    // account and the company's own person).
    void MapAccount(const QString& account, int personID, bool subsidiary, QString& destAccount, int& destPerson) const;

private:
    void ValidateLogin();
    void AskMergeAccounts();
    int CountRecords();
    QStringList CheckParentAccounts();
    void FindCompanyPerson();
    void HoldCompanyPerson();
    void RefuseOverlap();
    void ImportCurrencies();
    void ImportAccounts();
    void ImportProjects();
    void ImportDepartments();
    void ImportDefaultAccounts();
    void ImportGLHistory();
    void SetDefaultCurrency();
    void StepProgress();
    QString DateCondition(const QString& column) const;
    void BindDates(TIBSQL& q) const;

    TIBDatabase* FSource = nullptr;
    TIBDatabase* FDest = nullptr;
    int FUserID = 0;
    std::unique_ptr<TIBTransaction> FSourceTr;
    std::unique_ptr<TIBTransaction> FDestTr;
    std::unique_ptr<TIBSQL> FSrc;
    std::unique_ptr<TIBSQL> FSrc2;
    std::unique_ptr<TIBSQL> FDst;
    std::unique_ptr<TIBSQL> FDst2;
    TMergeAccountList FMerge;
    QHash<int, int> FCurrencyMap;
    QHash<QString, QString> FAccountMap;
    QHash<int, int> FProjectMap;
    QHash<int, int> FDeptMap;
    int FConsolidationID = 0;
    bool FPersonExisted = false;
    QString FCompanyName;
    QString FConnectionName, FServerName, FLocation;
    bool FRemote = false;
    bool FFilter = false;
    QDate FFrom, FTo;
    int FRecordTotal = 0;
    int FPosition = 0;
    int FLedgerRows = 0;
};

// Whether the two connections are attached to one database, however each was named (a path, a
// server and a path, a link, another name of this computer).
bool IsSameDatabase(TIBDatabase* open, TIBDatabase* other);

// Folds the ledger's update queue of the company into its period balances (GLActual,
// PersonBalance) in a transaction of its own, until the queue is empty.
void FoldLedgerQueue(TIBDatabase* database);
