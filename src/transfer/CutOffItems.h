#pragma once
// The item stage of a cut-off: the stock of every stock item at the cut-off date written into the
// new file as an opening-balance value adjustment in the item's home warehouse, and the part of
// it that lay in other warehouses moved there by transfers dated at the cut-off date.

#include "transfer/CutOffSteps.h"
#include "rtl/Currency.h"
#include <QtCore/QString>
#include <vector>

// The warehouses of a file, read once, for the home warehouse of every item of a stage.
class TCutOffWarehouses {
public:
    explicit TCutOffWarehouses(TIBSQL& q);
    // The item's home warehouse: its own default warehouse when the file has it, else the
    // file's first warehouse (0 when it has none).
    int Home(const QVariant& itemWarehouse) const;

private:
    std::vector<int> FIds;
};

// Every stock item (no parent of others) gets, as its opening balance at the date, the
// difference between the old file's quantity and value there and the new file's. When both files
// cost by FIFO and the new file holds nothing of the item yet, every layer still open at the date
// becomes a line of its own, so the new file goes on costing with the old file's layers.
class TImport_ItemBalance : public TImportCutoff {
public:
    using TImportCutoff::TImportCutoff;
    void Execute() override;

    struct Layer {
        Currency Quantity;
        Currency Value;
    };
    // The FIFO layers of the item open at the date in the old file, oldest first; their values
    // add up to total (the value the costing gives the quantity on hand).
    std::vector<Layer> OpenLayers(const QString& itemNo, Currency onHand, Currency total);

private:
    void WriteLines(const QString& itemNo, int warehouse, const std::vector<Layer>& lines);
    void SaveAdjustment();
    class TdmAdjustItem* FAdjustment = nullptr;
    int FLineCount = 0;
    int FWarehouse = 0;
    int FCounter = 0;
    bool FWritten = false;
};

// The stock of every item per warehouse at the date as the old file holds it: what the new file
// lacks in a warehouse other than the item's home is brought there from the home warehouse, what
// it holds too much is sent back, one transfer per warehouse and direction.
class TcuItemByWarehouse : public TImportCutoff {
public:
    using TImportCutoff::TImportCutoff;
    void Execute() override;
};

// The serial numbers the old file held in stock at the date, per warehouse, put on the new file's
// stock: the numbers on the positive movements of the item up to the date (the opening balance,
// newest first), and on the lines of the cut-off transfers that carry them into the warehouses
// the old file held them in. What cannot be placed is an error of the run.
class TImport_SN : public TImportCutoff {
public:
    using TImportCutoff::TImportCutoff;
    void Execute() override;

    struct Holding {
        int SNID;
        int WarehouseId;
        Currency Quantity;
    };
    // The numbers of the item in stock at the date per warehouse (movements and transfers).
    static std::vector<Holding> SerialStock(TIBSQL& q, const QString& itemNo, const QDate& date);

private:
    bool PlaceItem(const QString& itemNo);
    void AddSerial(TIBSQL& q, int itemHistId, int snId, Currency quantity, int sign);
};

// The control quantities of every stock item per warehouse at the date: what the new file lacks
// in a warehouse written there by a pair of adjustments dated the day before the date, before
// anything else in the new file, one unit in at a value of 100 holding the positive counts and one unit out holding the
// negative ones, so that quantity and value come out as they were.
class TImport_ControlQtyBalance : public TImportCutoff {
public:
    using TImportCutoff::TImportCutoff;
    void Execute() override;

private:
    void WriteWarehouse(int warehouse, const std::vector<std::pair<QString, Currency>>& lines);
    int FCounter = 0;
};

// The inventory adjustments dated after the cut-off date (not those of production or of
// returned-goods actions) copied into the new file with their numbers, accounts and lines.
class TImport_ItemAdjAfter : public TImportTx {
public:
    using TImportTx::TImportTx;

protected:
    void GetSourceSQL(QString& sql, QVariantList& values) override;
    bool ImportRows(TIBSQL& source) override;
};

// The item transfers dated after the cut-off date copied into the new file with their numbers
// and lines.
class TImport_ItemTransferAfter : public TImportNonThread {
public:
    using TImportNonThread::TImportNonThread;

protected:
    void GetSourceSQL(QString& sql, QVariantList& values) override;
    bool ImportRows(TIBSQL& source) override;
};
