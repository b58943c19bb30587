#pragma once
// What the trading documents' modules (sales and purchase invoices, deliveries, receipts of
// goods and returns) do alike with a line the document sends: its values are given to the entry
// data module of the kind as a clerk types them, each only when the document carries it, so
// the data module's own checks and defaults decide the rest. The data modules share the names
// of these setters; what differs between them (the unit ratio, how a warehouse is named) stays
// with each module.

#include "exchange/ExchangeModule.h"
#include "model/table/NvCustomObject.h"
#include "model/objects/NvObjDetailItem.h"

#include <QtCore/QStringList>

// Quantity and price (the price as the document's gross unit price).
template <class TDM, class TLine> void EnterLineQuantityAndPrice(TDM& dm, int at, TLine& line, bool price = true)
{
    if (HasValue(line.Quantity))
        dm.SetLineQuantity(at, line.Quantity.GetCurrency());
    if (price && HasValue(line.BrutoUnitPrice))
        dm.SetLinePrice(at, line.BrutoUnitPrice.GetCurrency());
}

// The unit first (the quantity is in it), then quantity and price.
template <class TDM, class TLine> void EnterLineUnitQuantityAndPrice(TDM& dm, int at, TLine& line, bool price = true)
{
    if (HasValue(line.ItemUnit))
        dm.SetLineUnit(at, ValueText(line.ItemUnit).trimmed());
    EnterLineQuantityAndPrice(dm, at, line, price);
}

// Discount, tax codes and the line's own description.
template <class TDM, class TLine> void EnterLineTerms(TDM& dm, int at, TLine& line)
{
    if (TNvAssignField::IsPresent(line.ItemDiscPC))
        dm.SetLineDiscount(at, ValueText(line.ItemDiscPC));
    if (TNvAssignField::IsPresent(line.TaxCodes))
        dm.SetLineTaxCodes(at, ValueText(line.TaxCodes).trimmed());
    if (TNvAssignField::IsPresent(line.ItemOvDesc))
        dm.SetLineDescription(at, ValueText(line.ItemOvDesc));
}

// The reserved texts 1 .. 10 of the line, numbered from firstNumber in the data module (0 or 1,
// as the data module counts them).
template <class TDM, class TLine> void EnterLineReserved(TDM& dm, int at, TLine& line, int firstNumber)
{
    const auto reserved = line.ItemReservedFields();
    for (int k = 0; k < 10; ++k)
        if (reserved[size_t(k)] && TNvAssignField::IsPresent(*reserved[size_t(k)]))
            dm.SetLineReserved(at, k + firstNumber, ValueText(*reserved[size_t(k)]));
}

// The serial or batch numbers a line sends, trimmed, empty ones left out.
inline QStringList SentSerialNumbers(TNvObjDetailsTable& list)
{
    QStringList numbers;
    for (int k = 1; k <= list.ObjectList.Count(); ++k)
        if (auto* sn = dynamic_cast<TNvObjSNDetail*>(list.ObjectList.GetItem(k)))
            if (const QString number = ValueText(sn->SerialNumber).trimmed(); !number.isEmpty())
                numbers << number;
    return numbers;
}
