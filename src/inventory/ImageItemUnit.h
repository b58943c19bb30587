#pragma once
// What the small picture window shows of one item: its number, description, part type, default
// warehouse, category, units, custom fields with the company's captions, weight, lead time,
// dimensions with their captions, and its stored picture with its format.

#include "rtl/Currency.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <memory>
#include <vector>

class TIBDatabase;
class TIBSQL;
class TIBTransaction;

struct TLUImageItemCol {
    QString ItemNo, ItemDescription;
    int ItemType = 0;
    QString InventoryPartType, DefaultWarehouse, Category, UnitMeasure;
    QString TitleItemReserved[10], ValueItemReserved[10];
    Currency Weight, DeliveryLeadTime;
    QString TitleDimension[3];
    Currency ValueDimension[3];
    QByteArray ImageItem;
    QString ImageFormat;
};

class TLUImageItemModul {
public:
    TLUImageItemModul();
    ~TLUImageItemModul();

    void SetItemNumber(const QString& itemNo) { FItemNo = itemNo; }
    // Joins the statement and the transaction to the database and starts the transaction.
    void ConnectItemImage(TIBDatabase* database);
    // Reads the item; the collection holds one entry when the item exists.
    void LoadData();
    const std::vector<TLUImageItemCol>& Items() const { return FItems; }

    // The caption of an inventory part type (0-4), empty for any other.
    static QString PartTypeCaption(int type);

private:
    QString FItemNo;
    std::unique_ptr<TIBSQL> FSQL;
    std::unique_ptr<TIBTransaction> FTransaction;
    std::vector<TLUImageItemCol> FItems;
};
