#pragma once
// The list of job-costing sheets: filtered by date range and status, read again when another
// clerk changes a sheet (keeping the clerk's place), and the deletion of one sheet in a
// transaction of its own: its journal and item history taken back, its lines and its row
// removed, all or nothing.

#include "core/DocumentSession.h"
#include "rtl/Currency.h"
#include "rtl/DateTime.h"

#include <QtCore/QString>
#include <functional>
#include <vector>

class TIBDatabase;
class TIBEvents;
class TIBTransaction;

class TdmJobCosts : public TDocumentSession {
public:
    // transaction: none for the module's own (each deletion commits in it).
    TdmJobCosts(QObject* owner, int userID, TIBTransaction* transaction, TIBDatabase* database);
    ~TdmJobCosts() override;

    struct Row {
        int MFID = 0;
        QString WIPAccount;
        QString MFNo;
        QString Description;
        TDateTime SheetDate;
        Currency ItemAmount;
        Currency AccountAmount;
        Currency TotalJC;
        int GLPeriod = 0;
        int GLYear = 0;
        int WarehouseID = 0;
        int GLHistID = 0;
        int Finished = 0;
        QString StringStatus;
        // The user holding the sheet, since when, and for how many days now (0 when none).
        QString LockedBy;
        TDateTime LockedTime;
        int LockedDays = 0;
    };

    // Sets the first filter (the open sheets' dates, on process only) and reads the list.
    void Open();
    // status -1 all, 0 on process, 1 finished.
    void SetFilter(int status, TDateTime dateFrom, TDateTime dateTo);
    // Reads the list again, on the same sheet when it is still there (else at the same place,
    // or the last row when the list became shorter).
    void RefreshKeepPosition();
    const std::vector<Row>& Rows() const { return FRows; }
    int CurrentRow() const { return FCurrent; }
    void SetCurrentRow(int row) { FCurrent = row; }
    // Deletes the current sheet; startTransaction tells whether the module starts (and commits)
    // the deletion's transaction, which must then be idle, or the caller already started it.
    void DeleteJobCost(bool startTransaction);
    void EventAlert(const QString& eventName);

    bool FilterByDate = true;
    TDateTime DateFrom, DateTo;
    int Status = 0;
    bool IsRegisterEvent = true;
    // Asked with the sheet's number before a deletion; false ends it silently.
    std::function<bool(const QString& number)> OnConfirmDelete;
    std::function<void()> OnRefresh;

private:
    void Load();

    std::vector<Row> FRows;
    int FCurrent = -1;
    TIBEvents* FEvents = nullptr;
};
