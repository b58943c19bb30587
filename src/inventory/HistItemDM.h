#pragma once
// The movement history of one item between two dates, with the balance before the first date.
// Read-only; it reads in the session's working transaction (its own read-committed one, or the
// caller's) and follows other users' postings through the item-history event ("ITEM_HISTORY",
// raised by every change of ITEMHIST): the history is read again with the period it was last
// opened with, then OnHistoryChanged.

#include "core/DocumentSession.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBDatabase.h"
#include "rtl/Currency.h"
#include "rtl/DateTime.h"

#include <functional>
#include <memory>

class TIBEvents;
class TIBSQL;

class TDMHistItem : public TDocumentSession {
public:
    TDMHistItem(QObject* owner, const QString& itemNo, int userID, TIBTransaction* transaction, TIBDatabase* database);
    ~TDMHistItem() override;

    TIBQuery qryItemHist;

    // Binds the query to the database and transaction, sets the default period (the first of
    // this month to today, reported through OnSetStartDate and OnSetEndDate) and opens.
    void ConnectDatabase();
    void OpenHistory();
    // The balance of all warehouses at the end of the day before the start date: 0 the
    // quantity, 1 the control quantity.
    Currency GetOpeningQty(int kind);

    const QString& ItemNo() const { return FItemNo; }
    void SetItemNo(const QString& v) { FItemNo = v; }
    TDateTime StartDate() const { return FStartDate; }
    void SetStartDate(TDateTime d) { FStartDate = d; }
    TDateTime EndDate() const { return FEndDate; }
    void SetEndDate(TDateTime d) { FEndDate = d; }

    std::function<void(TDateTime)> OnSetStartDate;
    std::function<void(TDateTime)> OnSetEndDate;
    std::function<void()> OnAfterOpenData;
    // Another user committed a change of the item history and it was read again.
    std::function<void()> OnHistoryChanged;

    // The listener of the history's event (none before ConnectDatabase or when the server
    // refused it).
    TIBEvents* IBEvents1 = nullptr;
    // The spare statement the window may use, on the module's transaction.
    TIBSQL& sqlMisc() { return *FSQL; }

private:
    void HistoryAlert();
    bool FShowing = false;        // OnAfterOpenData is showing the rows
    bool FReopenPending = false;  // an alert came meanwhile
    QString FItemNo;
    TDateTime FStartDate, FEndDate;
};
