#pragma once
// The list of the company's monthly VAT returns: the returns of a year or of every year, by
// default only the latest correction of each period, with the month names and the correction
// number shown as text. It deletes the latest return of a period together with its rows, and
// the year's opening balances with the last return of the year. Without a transaction of the
// caller it reads in one of its own and follows other users' saves and deletes through the
// database event "PPN_1106".

#include "core/AnchestorDataModule.h"

#include <QtCore/QString>
#include <functional>
#include <memory>

class TIBDataSet;
class TIBDatabase;
class TIBEvents;
class TIBSQL;
class TIBTransaction;

class TdmPPNList : public TAnchestorDataModule {
public:
    TdmPPNList(QObject* owner, int context, TIBTransaction* transaction, TIBDatabase* database);
    ~TdmPPNList() override;

    // The list: ID, PPNNO, PPNDATE, FROMPERIOD, TOPERIOD, PPNYEAR, PEMBETULAN and the texts
    // strPembetulan, strFromPeriod, strToPeriod. Line 3 of its statement is the filter, line 4
    // the order (the grid's title click rewrites it).
    TIBDataSet* tblPPN = nullptr;

    bool IsFilterYear() const { return FIsFilterYear; }
    void SetIsFilterYear(bool v) { FIsFilterYear = v; }
    int FilterYear() const { return FFilterYear; }
    void SetFilterYear(int v) { FFilterYear = v; }
    bool IsAllSPT() const { return FIsAllSPT; }
    void SetIsAllSPT(bool v) { FIsAllSPT = v; }
    // The filter line the next open uses.
    QString FilterLine() const;

    // Whether the list holds a row (after every open and every delete).
    std::function<void(QObject* sender, bool visible)> OnPembetulanVisible;

    // Binds the list to the database and the transaction (its own, started, with the event
    // registered, when none was given), resets the filters (this year, latest corrections) and
    // opens it.
    void OpenList();
    // Starts the transaction when needed and opens the list again with the filters as they are.
    void Reopen();
    // Deletes the current return: refused with "Cannot delete PPN / PPN BM" when a later return
    // of its year and period exists; a row another user holds is refused with the lock message.
    // Any failure takes back everything and reopens the list.
    void DeleteReturn(bool commit);
    void NotifyPembetulanVisible();
    // The correction number a new correction of the current return would get (the highest of
    // its year and period plus one).
    int NextPembetulan();
    // What the event listener does on an alert (tests call it too).
    void eventPPNEventAlert(const QString& eventName);

    TIBTransaction* Transaction() const { return FTransaction; }
    TIBEvents* Events() const { return FEvents; }
    bool OwnTransaction() const { return FOwnTransaction != nullptr; }

private:
    void SetFilterLineOfStatement();
    void DeleteDetails(int id);
    void GotoPosition(int recNo);

    TIBDatabase* FDatabase = nullptr;
    TIBTransaction* FTransaction = nullptr;
    std::unique_ptr<TIBTransaction> FOwnTransaction;
    std::unique_ptr<TIBSQL> sqlMisc;
    TIBEvents* FEvents = nullptr;
    int FContext = 0;
    bool FIsFilterYear = true;
    int FFilterYear = 0;
    bool FIsAllSPT = false;
};
