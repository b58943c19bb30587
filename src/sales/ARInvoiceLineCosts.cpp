// What each line of a sales invoice sells a unit for once the invoice's cash discount and the
// rounding of its included taxes are shared over the lines: the lines' ITEMCOST, with
// ITEMCOSTBASE the same in rupiah for a customer in another currency. The item posting object
// works the shares from the lines as a dataset (the lines and the header as the save writes
// them), on a work list of its own: the invoice's item records are not touched.

#include "ARInvoiceDM.h"

#include "ARInvoiceAmounts.h"
#include "data/MemTable.h"

#include <QtCore/QVariant>

namespace {

// The lines with the fields the posting object reads of them, and the header's tax fields.
void FillCostDatasets(TMemTable& detail, TMemTable& header, const TARInvoiceHeader& h,
                      const std::vector<TARInvoiceLine>& lines)
{
    for (const char* name : {"Seq", "ItemType"})
        detail.AddField(QString::fromLatin1(name), TFieldType::ftInteger);
    detail.AddField(QStringLiteral("ItemNo"), TFieldType::ftString, 30);
    detail.AddField(QStringLiteral("ItemDiscPC"), TFieldType::ftString, 240);
    detail.AddField(QStringLiteral("TaxCodes"), TFieldType::ftString, 30);
    for (const char* name : {"UnitPrice", "Quantity", "BrutoUnitPrice"})
        detail.AddField(QString::fromLatin1(name), TFieldType::ftCurrency);
    detail.Open();
    for (const TARInvoiceLine& l : lines) {
        detail.Append();
        detail.FieldByName(QStringLiteral("Seq"))->SetAsInteger(l.Seq);
        detail.FieldByName(QStringLiteral("ItemType"))->SetAsInteger(l.ItemType);
        detail.FieldByName(QStringLiteral("ItemNo"))->SetAsString(l.ItemNo);
        detail.FieldByName(QStringLiteral("ItemDiscPC"))->SetAsString(l.ItemDiscPC);
        detail.FieldByName(QStringLiteral("TaxCodes"))->SetAsString(l.TaxCodes);
        detail.FieldByName(QStringLiteral("UnitPrice"))->SetAsCurrency(l.UnitPrice);
        detail.FieldByName(QStringLiteral("Quantity"))->SetAsCurrency(l.Quantity);
        detail.FieldByName(QStringLiteral("BrutoUnitPrice"))->SetAsCurrency(l.BrutoUnitPrice);
        detail.Post();
    }
    header.AddField(QStringLiteral("InclusiveTax"), TFieldType::ftInteger);
    for (const char* name : {"Tax1Code", "Tax2Code"})
        header.AddField(QString::fromLatin1(name), TFieldType::ftString, 30);
    for (const char* name : {"Tax1Rate", "Tax2Rate"})
        header.AddField(QString::fromLatin1(name), TFieldType::ftCurrency);
    header.Open();
    header.Append();
    header.FieldByName(QStringLiteral("InclusiveTax"))->SetAsInteger(h.InclusiveTax ? 1 : 0);
    header.FieldByName(QStringLiteral("Tax1Code"))->SetAsString(h.Tax1Code);
    header.FieldByName(QStringLiteral("Tax2Code"))->SetAsString(h.Tax2Code);
    header.FieldByName(QStringLiteral("Tax1Rate"))->SetAsCurrency(h.Tax1Rate);
    header.FieldByName(QStringLiteral("Tax2Rate"))->SetAsCurrency(h.Tax2Rate);
    header.Post();
}

} // namespace

// What the rounding of the taxes took off (or added to) the taxes an inclusive price holds, in
// the invoice's currency: the two taxes as computed, at the fiscal rate, less the two the total
// settled.
Currency TdmARInvoice::TaxRoundingDifference() const
{
    const TARInvoiceHeader& h = FHeader;
    if (!h.CustomerIsTaxable || !h.InclusiveTax)
        return Currency();
    using namespace SalesAmounts;
    const Currency taxes = h.Tax1Amount + h.Tax2Amount;
    const __int128 fiscal = h.FiscalRate.Raw() == 0 ? Currency::Scale : h.FiscalRate.Raw();
    const Currency converted = h.RateType != 0 ? RawRatio({taxes.Raw(), fiscal}, {Currency::Scale}, TRounding::HalfAway)
                                               : RawRatio({taxes.Raw(), Currency::Scale}, {fiscal}, TRounding::HalfAway);
    return converted - (h.Tax1DocAmount + h.Tax2DocAmount);
}

std::vector<TdmARInvoice::TLineCost> TdmARInvoice::LineCosts()
{
    const TARInvoiceHeader& h = FHeader;
    std::vector<TLineCost> costs(FLines.size());
    TItemList list;
    for (const TARInvoiceLine& l : FLines) {
        TItemRecord r;
        r.LineSeq = l.Seq;
        r.ItemNo = l.ItemNo;
        r.NewQty = l.Quantity * l.UnitRatio;
        r.NewValue = r.NewQty.Raw() != 0 ? l.BrutoUnitPrice : Currency();
        AddItemRecord(list, r);
    }
    TMemTable detail, header;
    FillCostDatasets(detail, header, h, FLines);
    Currency all, stock;
    FItemPoster.LineSums(&detail, &header, all, stock);
    FItemPoster.UpdateFromDetail(list, true, h.InclusiveTax, h.CashDiscount, TaxRoundingDifference(), Currency(), all,
                                 stock, Currency(), &detail, 0, 0, false, false, &header);
    const bool foreign = h.CurrencyID > 0 && h.CurrencyID != FHomeCurrency;
    for (size_t i = 0; i < FLines.size(); ++i) {
        const TItemRecord& r = list[i];
        if (r.NewQty.Raw() == 0)
            continue;
        costs[i].Known = true;
        costs[i].Cost = r.NewValue;
        costs[i].CostBase = TPostItem::CostInBase(r.NewValue, foreign, h.RateType != 0, h.Rate);
    }
    return costs;
}
