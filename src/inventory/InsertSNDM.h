#pragma once
// The rules of the serial-number entry dialog: the serial or batch numbers of one document line
// (the SNHistory rows of the line's item-history id), added, created, checked against the stock
// of each number and removed, all in the caller's transaction, which the caller commits or rolls
// back with its document. A number is held (row lock on SerialNumbers) from the moment it is put
// on a line until the caller's transaction ends, so a second clerk cannot sell, move or enter
// the same number meanwhile; a new number is created with its item held, so two clerks cannot
// create it twice.

#include "core/AnchestorDataModule.h"
#include "rtl/Currency.h"
#include "rtl/DateTime.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <memory>
#include <vector>

class TIBDatabase;
class TIBTransaction;
class TIBSQL;

// What a document hands the dialog for one line.
struct TInsertSNForm_Data {
    // The line's serial numbers: the SNHistory rows of this item-history id.
    int SNDetail = -1;
    TIBTransaction* SNTransaction = nullptr;
    QString SNItemNo;
    int SNDirection = 1;        // 1 incoming, -1 outgoing, 0 transfer
    Currency BaseQuantity;      // the line's quantity in base units
    bool CheckOverQuantity = false;
    bool WarnDuplicateSN = false;
    int SalesReturnID = 0;      // a sales return's key: the line counts as incoming
    // Told after every change of the line's numbers (the document re-reads its line).
    std::function<void()> OnDetailChanged;
};

// One number on the line.
struct TInsertSNRow {
    int SNID = 0;
    QString SerialNumber;
    Currency Quantity;
    int SNSign = 0;
    bool HasExpiry = false;
    TDateTime ExpiredDate;
    int SNType = 1;
};

class TdmInsertSN : public TAnchestorDataModule {
public:
    TdmInsertSN(QObject* owner, TIBDatabase* database, int userID);
    ~TdmInsertSN() override;

    // Binds the module to the line and its transaction (started when inactive), reads the item's
    // settings and remembers the numbers the line holds now.
    void AttachDetail(const TInsertSNForm_Data& data);

    // Adds one number to the line; refusals raise their message (on import they drop the row,
    // returning false). itemNo: empty, or the item a row of an import names.
    bool AddSerialNumber(const QString& itemNo, const QString& number, Currency quantity, TDateTime expiry,
                         bool createIfMissing, bool batchQtyFromStock, bool fromImport);
    // Changes the quantity of a batch number on the line (the grid's Quantity column).
    void SetRowQuantity(int snID, Currency quantity);
    // Takes the number off the line, and deletes the number itself when nothing refers to it.
    void RemoveNumber(int snID);
    // Cancel: takes off every number that was not on the line when the dialog opened.
    void RemoveAddedRows();
    // OK: refuses a selection above the line's quantity when the caller asked for the check.
    void CheckOverQuantity();
    void DeleteMasterNumber(int snID);

    void ListNumbersInStock(QStringList& list);
    void ListReturnableNumbers(QStringList& list);

    std::vector<TInsertSNRow> Rows();
    // The selection as the labels show it; the third is empty when the line is complete.
    QString SelectedText();
    QString BatchTotalText();
    QString CompleteText();

    const TInsertSNForm_Data& Data() const { return FData; }
    bool IsIncoming() const { return FData.SNDirection == 1 || FData.SalesReturnID != 0; }
    bool IsOutgoing() const { return FData.SNDirection == -1 && FData.SalesReturnID == 0; }
    int SNType() const { return FSNType; }
    bool ManageExpired() const { return FManageExpired; }
    bool DeliverNoStock() const { return FDeliverNoStock; }
    const QString& BaseUnit() const { return FUnit1; }
    bool RightCreate() const { return FRightCreate; }
    bool RightEnter() const { return FRightEnter; }
    Currency SelectedQuantity() const { return FSelectedBatchQty; }
    // Row count for serial numbers, quantity for batches.
    Currency Selected();
    void RecalcSelection();

    // Questions (Yes true); without a handler the answer is yes.
    std::function<bool(const QString&)> OnConfirm;
    // Information shown to the user (a number skipped).
    std::function<void(const QString&)> OnInformation;
    std::function<void(const QString&)> OnSetDialogTitle;
    std::function<void()> OnSelectionChanged;

private:
    struct Found {
        int SNID = 0;
        int Type = 1;
        bool HasExpiry = false;
        TDateTime Expiry;
    };
    bool FindNumber(const QString& number, Found& f);
    Currency StockOutsideLine(const QString& number);
    Currency StockEverywhere(int snID);
    bool BoughtBefore(int snID);
    bool SoldBefore(int snID);
    void HoldNumber(int snID, const QString& number);
    void CheckRow(int snID, const QString& number, Currency quantity);
    // recount: read the line's selected quantity again (an addition keeps it up to date itself)
    void Changed(bool recount = true);
    static QString Quoted(const QString& number);
    void ListNumbers(const QString& sql, const QVariantList& values, QStringList& list);

    TIBDatabase* FDatabase;
    int FUserID;
    std::unique_ptr<TIBSQL> FSQLMisc;
    TInsertSNForm_Data FData;
    int FSNType = 1;
    bool FManageExpired = false;
    bool FDeliverNoStock = false;
    QString FUnit1;
    bool FRightCreate = false;
    bool FRightEnter = false;
    std::vector<int> FInitialSNIDs;
    Currency FSelectedBatchQty;
};
