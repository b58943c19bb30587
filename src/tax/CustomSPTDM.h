#pragma once
// The list of annual income-tax returns: every return of the company, followed through the
// database event "SPTPP" that another user's save raises. It deletes a return with everything
// that belongs to it and makes a complete new return with its default lines in one step; both
// run inside a savepoint of the list's transaction, so that a failure leaves nothing of them, and
// neither commits: the caller does.

#include "core/AnchestorDataModule.h"

#include <memory>

class TIBDatabase;
class TIBEvents;
class TIBQuery;
class TIBSQL;
class TIBTransaction;
class TSPTProgress;

class TdmSPTs : public TAnchestorDataModule {
public:
    TdmSPTs(QObject* owner, int userID, TIBTransaction* transaction, TIBDatabase* database);
    ~TdmSPTs() override;

    // Starts the list's transaction and follows the "SPTPP" event, which reloads the list.
    void ConnectDatabase();
    void Open() { ConnectDatabase(); }
    void RefreshList();
    void DeleteReturn(int id);
    // The key of the return made.
    int AutoCreate();
    void IBEventsEventAlert(const QString& eventName);

    TIBQuery* QrySPTs() const { return FList.get(); }
    TIBTransaction* Transaction() const { return FTransaction; }
    TSPTProgress* ProgressBar = nullptr;

private:
    TIBDatabase* FDatabase = nullptr;
    TIBTransaction* FTransaction = nullptr;
    std::unique_ptr<TIBTransaction> FOwnTransaction;
    int FUserID = 0;
    std::unique_ptr<TIBQuery> FList;
    std::unique_ptr<TIBSQL> FMisc;
    TIBEvents* FEvents = nullptr;
};
