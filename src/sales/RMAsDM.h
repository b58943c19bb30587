#pragma once
// The list of RMA claims, each with where it stands (Received, Canceled, Repaired, Replaced,
// Returned, as the database works it out from the claim's actions), filtered by claim date and
// by standing, and the deletion of a claim that no action refers to. A deletion is committed
// at once, keeping the list open; one that is refused changes nothing.

#include "core/DocumentSession.h"
#include "posting/GLAccntUpdateUnit.h"
#include "rtl/DateTime.h"
#include "data/IBCustomDataSet.h"
#include "core/PostAudit.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class TIBDatabase;
class TIBEvents;
class TIBSQL;
class TIBTransaction;

struct TRMAListRow {
    int RMAID = 0;
    int CustomerID = 0;
    TDateTime RMADate;
    QString RMANo;
    QString ShipTo;
    QString PersonNo;
    QString Name;
    QString ItemDescription;
    int Status = 0;
    QString SerialNumber;
    QString StatusName;
};

class TdmRMAs : public TDocumentSession {
public:
    TdmRMAs(QObject* owner, TIBDatabase* database, int userID, TIBTransaction* transaction = nullptr);
    ~TdmRMAs() override;

    void ConnectDatabase();
    // The list's data set: line 1 of its statement holds the filter (the dates bound at every
    // open), line 2 the order, which the list's grid rewrites when it sorts; STATUSNAME is the
    // name of the claim's standing.
    TIBDataSet tblRMAs;
    // Reads the list again, keeping the current row.
    void RefreshList();
    void UseDateFilter();
    void ClearDateFilter();
    bool DateFilterOn() const { return FDateFilter; }
    // The codes of the standings shown, each quoted, joined by commas; "-1" when none is.
    QString GetStatusFilter() const;
    // Deletes the claim; refusals raise their message with nothing changed.
    void DeleteRMA(int rmaID);

    const std::vector<TRMAListRow>& Rows() const { return FRows; }
    // The name of a standing code ("Received" ... "Returned"); empty for any other code.
    static QString StatusName(int status);

    TDateTime RMAFromDate, RMAToDate;
    // Received, Canceled, Repaired, Replaced, Returned.
    std::array<bool, 5> StatusFlags{true, true, true, true, true};
    bool OnSearchRMANo = false;
    std::function<void()> OnRefresh;

private:
    void PrepareList();
    void ReadRows();
    TIBEvents* FEvents = nullptr;
    TPost_RMA FPoster;
    TPostAudit_RMA FAudit;
    bool FDateFilter = true;
    std::vector<TRMAListRow> FRows;
};
