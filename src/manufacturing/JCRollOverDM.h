#pragma once
// The roll-over of a finished job-costing sheet: its whole collected cost, once, either to one
// ledger account (type 1, a journal voucher of type "RO" from the sheet's job cost account) or
// into finished items (type 2, a production inventory adjustment of the items by their cost
// shares, the job cost account credited). The roll-over is recorded in MFSHTRO and the sheet is
// marked finished, all in one transaction: the sheet's row is held first, so that two clerks
// rolling one sheet over at once cannot both do it, and a failed roll-over leaves nothing posted
// and the sheet unfinished.

#include "core/DocumentSession.h"
#include "core/UtilitySerialNumber.h"
#include "inventory/InsertSNDM.h"
#include "rtl/Currency.h"
#include "rtl/DateTime.h"

#include <QtCore/QString>
#include <functional>
#include <vector>

class TIBDatabase;
class TIBTransaction;

// One finished item of a roll-over into items.
struct TItemRO {
    QString ItemNo;
    QString ItemDescription;
    int ItemType = -1;
    QString Unit;
    Currency Quantity;
    Currency ControlQty;
    // The item's share of the job's cost in per cent (100 = all of it).
    Currency CostShare;
    int WarehouseID = 0;
    QString WarehouseName;
    // The item-history id (as text) reserved for the line's serial numbers; empty when none.
    QString ItemHistIDText;
};

// The sheet a roll-over is made for.
struct TJobSheetRO {
    int MFID = -1;
    QString MFNo;
    QString Description;
    QString WIPAccount;
    QString AccountName;
    TDateTime SheetDate;
    int Finished = 0;
    int WarehouseID = 0;
    int DeptID = 0;
    int ProjectID = 0;
};

class TdmJCRollOver : public TDocumentSession {
public:
    // mfID -1: no sheet yet (the clerk picks one). transaction: none for the module's own.
    TdmJCRollOver(QObject* owner, Currency jobTotal, int userID, int mfID, TIBTransaction* transaction,
                  TIBDatabase* database);
    ~TdmJCRollOver() override;

    void OpenJob(int mfID);
    const TJobSheetRO& Job() const { return FJob; }
    // The sheets that may still be rolled over: (MFID, batch number), by number.
    std::vector<std::pair<int, QString>> OpenSheets();
    Currency JobTotal() const { return FJobTotal; }
    // The warehouses a roll-over may take: the sheet's and every one not suspended, by name.
    std::vector<std::pair<int, QString>> Warehouses();
    // The later of the sheet's last item-line date and last expense-line date.
    TDateTime LastCostDate() const { return FLastCostDate; }

    void SetRollOverType(int type);
    int RollOverType() const { return FType; }
    // Refused before the sheet's last cost date.
    void SetRollOverDate(TDateTime date);
    TDateTime GetRollOverDate() const { return FDate; }
    // The checks of a roll-over account (type 1; an empty number passes).
    void ValidateRollOverAccount(int type, const QString& account, const QString& caption);
    // The account's name, empty when there is none.
    QString AccountName(const QString& account);
    // The accounts a roll-over to an account may take, by number: leaves not suspended, in the
    // company's currency or none, no cash and bank, receivable or payable account.
    QStringList RollOverAccounts();

    // ---- the finished items (type 2)
    int ItemCount() const { return int(FItems.size()); }
    const TItemRO& Item(int i) const { return FItems[size_t(i)]; }
    void AddRollOverItem(const QString& itemNo, const QString& unit, int warehouseID, Currency costShare,
                         Currency controlQty, Currency quantity);
    void DeleteItem(int i);
    // Empties the list, with the serial numbers put on its items.
    void ClearItems();
    // The item grid's view of the list: columns 0 item, 1 description, 2 quantity, 3 unit,
    // 4 unit cost, 5 allocated value, 6 share, 7 control quantity, 8 warehouse, 9 the item-history
    // id of the serial numbers (read only); rows from 1;
    // writing a row past the end appends an item first.
    QString GetItemCellText(int column, int row);
    void SetItemCellText(int column, int row, const QString& text);
    // The value each item takes: its share of the job's cost, rounded; the last item takes what
    // the others leave, so that the items carry exactly the job's cost.
    Currency AllocatedValue(int i) const;
    Currency GetItemUnitCost(int i) const;
    Currency TotalShare() const;
    QStringList ItemUnits(const QString& itemNo);
    void SetItemNo(int i, const QString& itemNo);
    void SetItemUnit(int i, const QString& unit);
    void SetItemWarehouseName(int i, const QString& name);
    // Quantity above zero, control quantity not below zero, a warehouse for an inventory part;
    // an item that keeps serial numbers carries as many as its quantity in its first unit (the
    // unit the adjustment counts in), exactly so when it forces them.
    void CheckItem(int i);

    // ---- serial numbers of the finished items (incoming), kept under an item-history id the
    // line reserves and the adjustment's line takes over.
    int NewItemHistID();
    bool ItemManagesSN(const QString& itemNo);
    // Takes every number off the item-history id and removes numbers nothing else refers to.
    void DeleteSNDetail(int itemHistID);
    // What the serial-number entry needs for item i (its id reserved when it has none).
    TInsertSNForm_Data ItemSerialNumberData(int i);
    // Item i's quantity in the item's first unit.
    Currency BaseQuantity(int i);
    // The item whose serial numbers the check asks for (read by OnShowupInsertSNForm).
    int SerialNumberItem() const { return FSNItem; }
    TSNEntryCallback OnShowupInsertSNForm;
    TSNMessageCallback OnShowMsgSuficientSN;

    // Numbers typed for the voucher's department and project (empty passes). A number that is
    // not on file (or not to be used) is refused "%s not found"; with OnSearchRequest set the
    // request goes there instead (1 department, 2 project) and the check aborts silently, so that
    // the window opens its search.
    void CheckDepartmentNo(const QString& deptNo);
    void CheckProjectNo(const QString& projectNo);
    std::function<void(int which)> OnSearchRequest;

    // The whole roll-over with its commit; a failure is rolled back and told with "Roll Over
    // failed!".
    void ExecuteRollOver(int type, const QString& jobNo, int warehouseID, const QString& projectNo, const QString& deptNo,
                         const QString& account, const QString& documentNo, TDateTime date);
    // The roll-over without commit (a caller with its own transaction commits). deptID and
    // projectID -1: none. False for a type other than 1 or 2.
    bool PrepareRollOver(int type, const QString& jobNo, int projectID, int deptID, int warehouseID,
                         const QString& account, const QString& documentNo, TDateTime date);
    // The document the roll-over made (JVID or ITEMADJID) once done.
    int RollOverReference() const { return FReference; }

    std::function<void()> OnFocusAccount;
    std::function<void(int column)> OnFocusItemGrid;

private:
    void ReadSheet(int mfID);
    void SetItemCell(int column, int i, const QString& text);
    void ReadJobTotal();
    void HoldSheet();
    void RollToAccount(const QString& jobNo, int projectID, int deptID, const QString& account, const QString& documentNo);
    void RollToItems(const QString& jobNo, int warehouseID, const QString& documentNo);
    void RecordRollOver(int type, int reference);
    Currency UnitRatio(const TItemRO& item);

    TJobSheetRO FJob;
    Currency FJobTotal;
    TDateTime FLastCostDate;
    TDateTime FDate;
    int FType = 2;
    int FReference = 0;
    std::vector<TItemRO> FItems;
    int FSNItem = -1;
};
