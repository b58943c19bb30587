#pragma once
// The query objects of the serial-number reports: each describes one selectable procedure (or
// the serial-number entry table) of the company database for the report generator, with its key
// column and the columns a report may show, their captions, widths, pick lists and drill lines.

#include "model/property/NvLookupProperty.h"
#include "model/property/NvObjectProperty.h"
#include "model/table/NvCustomObject.h"

// GET_ITEMSN_QUANTITY(item, from or null, to, sign): per serial number of an item the quantity
// received (sign 1), delivered (-1) or in stock (0); a quantity opens the serial number's
// received or delivered history.
class TNvObjGet_ITEMSN_QUANTITY : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGet_ITEMSN_QUANTITY)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvCurrencyProperty Quantity{this, "Quantity"};
    TNvIntegerProperty SNSign{this, "SNSign"};
    TNvCurrencyProperty ExpireAge{this, "ExpireAge"};
    TNvDateProperty LastReceiveDate{this, "LastReceiveDate"};
    void DefineFields() override;
};

// GETWAREHOUSESNSTOCK(item, as of): the serial numbers in stock per warehouse.
class TNvObjGetWarehouseSNStock : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGetWarehouseSNStock)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvCurrencyProperty Quantity{this, "Quantity"};
    TNvDateProperty Expdate{this, "Expdate"};
    TNvIntegerProperty ExpireAge{this, "ExpireAge"};
    void DefineFields() override;
};

// UNASSIGNEDITEMSN(item): the item-history rows whose serial numbers fall short of their
// quantity.
class TNvObjUnassignedItemSN : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjUnassignedItemSN)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvCurrencyProperty Quantity{this, "Quantity"};
    TNvCurrencyProperty MissingSN{this, "MissingSN"};
    void DefineFields() override;
};

// The serial-number entry documents; a row opens its entry document.
class TNvObjSerialNumberEntry : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjSerialNumberEntry)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvDateProperty EntryDate{this, "EntryDate"};
    TNvIntegerProperty TransactionType{this, "TransactionType"};
    TNvVarchar30Property EntryNo{this, "EntryNo"};
    TNvVarchar80Property PersonCharge{this, "PersonCharge"};
    void DefineFields() override;
};

// GET_TRANSACTIONTYPENO(type, id): the number and date of the document of a serial-number entry;
// both open that document's window.
class TNvObjGet_TransactionTypeNo : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGet_TransactionTypeNo)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvVarchar30Property TxNo{this, "TxNo"};
    TNvDateProperty TxDate{this, "TxDate"};
    void DefineFields() override;
};

// GET_ITEMSN_HISTORY(item, serial number, from, to): the documents that moved a serial number,
// each opening its document.
class TNvObjGet_ITEMSN_HISTORY : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGet_ITEMSN_HISTORY)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvCurrencyProperty Quantity{this, "Quantity"};
    TNvVarchar3Property Source{this, "Source"};
    TNvVarchar30Property SourceNo{this, "SourceNo"};
    TNvDateProperty SourceDate{this, "SourceDate"};
    TNvVarchar2000Property Description{this, "Description"};
    void DefineFields() override;
};

// SN_CHRONOLOGY(serial number, from, to): every document that moved a serial number with the
// quantity in and out and the quantity before the range.
class TNvObjSN_Chronology : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjSN_Chronology)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvDateProperty TXDate{this, "TXDate"};
    TNvVarchar2000Property Activity{this, "Activity"};
    TNvVarchar30Property ReffNo{this, "ReffNo"};
    TNvVarchar3Property TXType{this, "TXType"};
    TNvLUSimplePersonDataProperty PersonID{this, "PersonID"};
    TNvCurrencyProperty OBQty{this, "OBQty"};
    TNvCurrencyProperty SNIn{this, "SNIn"};
    TNvCurrencyProperty SNOut{this, "SNOut"};
    TNvIntegerProperty ItemHistID{this, "ItemHistID"};
    TNvIntegerProperty SNID{this, "SNID"};
    void DefineFields() override;
};

// The movement kinds of a serial number's history and of its chronology: codes and texts in the
// same order.
QStringList SerialNumberHistoryCodes();
QStringList SerialNumberHistoryTexts();
QStringList SerialNumberChronologyCodes();
QStringList SerialNumberChronologyTexts();

// Adds the classes to the object registry.
void RegisterSerialNumberReportObjects();
