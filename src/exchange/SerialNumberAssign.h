#pragma once
// The serial and batch numbers of transaction lines in an exchange: stored under an item
// history row of this company file (the number found or made for the item, and its history
// row) and read back from one, a quantity window letting several lines that share one item
// history row take consecutive slices of its numbers. The document modules of trading
// documents share them through their base.

#include "exchange/ExchangeModule.h"
#include "rtl/Currency.h"

#include <QtCore/QString>
#include <memory>

class TNvObjectList;
class TNvObjSNDetail;

class TNvAssignSN {
public:
    explicit TNvAssignSN(TNvExchangeContext& context);
    ~TNvAssignSN();

    // The item whose numbers follow: its number type and whether it keeps expiry dates.
    void SetItem(const QString& itemNo);
    // Every number of the list, in order, found or made for the item, with its history row
    // under the item history row (which must exist: an ID of 0 or less is a programming error).
    void SaveSerialNumbers(int itemHistID, TNvObjectList& list);
    // The numbers of an item history row, ordered by number, into the list. A negative
    // quantity takes every row with its own quantity; otherwise the rows covered by the offset
    // are skipped and rows are taken until the quantity is reached, the first and the last cut
    // to fit.
    void LoadSerialNumbers(TNvObjectList& list, int itemHistID, Currency quantity, Currency offset);

    QString ItemNo;
    int SerialNumberType = 0;
    bool ManageExpired = false;

private:
    void SaveSerialNumber(int itemHistID, TNvObjSNDetail& number);
    TNvExchangeContext& FContext;
    std::unique_ptr<TIBSQL> FSQL;
};

// The base of the document modules whose lines carry serial numbers.
class TNvTxSNModule : public TNvDataModuleObject {
public:
    explicit TNvTxSNModule(TNvExchangeContext& context);
    ~TNvTxSNModule() override;

protected:
    // The line's numbers stored under its item history row.
    void ImportSerialNumbers(int itemHistID, TNvObjectList& list, const QString& itemNo);
    // Every number of the item history row into the line's list.
    void ExportSerialNumbers(TNvObjectList& list, int itemHistID);
    TNvAssignSN& AssignSN() { return *FAssignSN; }

private:
    std::unique_ptr<TNvAssignSN> FAssignSN;
};
