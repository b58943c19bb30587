#pragma once
// The list of RMA actions, filtered by entry date, and the deletion of an action with its
// components and, for a Replaced action, the two stock adjustments it made. A deletion is
// committed at once, keeping the list open; one that is refused at any point leaves the action,
// its components and its adjustments as they were.

#include "core/DocumentSession.h"
#include "rtl/DateTime.h"
#include "data/IBCustomDataSet.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <functional>
#include <memory>
#include <vector>

class TIBDatabase;
class TIBEvents;
class TIBSQL;
class TIBTransaction;

struct TActionListRow {
    int ActionActivityID = 0;
    QString ActivityNo;
    int RMAID = 0;
    TDateTime EntryDate;
    QString Technician;
    QString RMANo;
    QString ItemNo;
    int ActionType = 0;
    QString ItemNoReplace;
    int StockWHID = 0;
    int ScrapWHID = 0;
    QString ItemDescription;
    QString ItemDescriptionReplace;
    int ReduceStockID = 0;
    int AddScrapID = 0;
};

class TdmActionActivities : public TDocumentSession {
public:
    TdmActionActivities(QObject* owner, TIBDatabase* database, int userID, TIBTransaction* transaction = nullptr);
    ~TdmActionActivities() override;

    void ConnectDatabase();
    // The list's data set: line 4 of its statement holds the filter (the dates bound at every
    // open), line 5 the order, which the list's grid rewrites when it sorts.
    TIBDataSet tblActionActivities;
    void RefreshList();
    void UseDateFilter();
    void ClearDateFilter();
    bool DateFilterOn() const { return FDateFilter; }
    // Deletes the action; refusals raise their message with nothing changed.
    void DeleteActionActivity(int actionActivityID);

    const std::vector<TActionListRow>& Rows() const { return FRows; }

    TDateTime EntryFromDate, EntryToDate;
    std::function<void()> OnRefresh;

private:
    void PrepareList();
    void ReadRows();
    void DeleteReplacementAdjustments(int reduceStockID, int addScrapID);

    TIBEvents* FEvents = nullptr;
    bool FDateFilter = true;
    std::vector<TActionListRow> FRows;
};
