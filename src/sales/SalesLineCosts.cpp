#include "SalesLineCosts.h"

#include "ARInvoiceAmounts.h"
#include "data/MemTable.h"
#include "ledger/ItemUpdateUnit.h"
#include "rtl/SysUtils.h"

namespace {

// The lines with the fields the posting object reads of them, and the header's tax fields.
void FillCostDatasets(TPostItem_SISR& poster, TMemTable& detail, TMemTable& header, const TSalesCostHeader& h,
                      const std::vector<TSalesCostLine>& lines)
{
    detail.AddField(QStringLiteral("Seq"), TFieldType::ftInteger);
    detail.AddField(poster.ItemTypeField, TFieldType::ftInteger);
    detail.AddField(QStringLiteral("ItemNo"), TFieldType::ftString, 30);
    detail.AddField(poster.DiscountField, TFieldType::ftString, 240);
    detail.AddField(QStringLiteral("TaxCodes"), TFieldType::ftString, 30);
    for (const QString& name : {poster.UnitPriceField, poster.QuantityField, poster.GrossPriceField})
        detail.AddField(name, TFieldType::ftCurrency);
    detail.Open();
    for (const TSalesCostLine& l : lines) {
        detail.Append();
        detail.FieldByName(QStringLiteral("Seq"))->SetAsInteger(l.Seq);
        detail.FieldByName(poster.ItemTypeField)->SetAsInteger(l.ItemType);
        detail.FieldByName(QStringLiteral("ItemNo"))->SetAsString(l.ItemNo);
        detail.FieldByName(poster.DiscountField)->SetAsString(l.Discount);
        detail.FieldByName(QStringLiteral("TaxCodes"))->SetAsString(l.TaxCodes);
        detail.FieldByName(poster.UnitPriceField)->SetAsCurrency(l.UnitPrice);
        detail.FieldByName(poster.QuantityField)->SetAsCurrency(l.Quantity);
        detail.FieldByName(poster.GrossPriceField)->SetAsCurrency(l.GrossPrice);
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

std::vector<TSalesLineCost> SalesLineCosts(TPostItem_SISR& poster, const TSalesCostHeader& h,
                                           const std::vector<TSalesCostLine>& lines)
{
    TItemList list;
    for (const TSalesCostLine& l : lines) {
        TItemRecord r;
        r.LineSeq = l.Seq;
        r.ItemNo = l.ItemNo;
        r.NewQty = l.Quantity * l.UnitRatio;
        r.NewValue = r.NewQty.Raw() != 0 ? l.GrossPrice : Currency();
        AddItemRecord(list, r);
    }
    std::vector<TSalesLineCost> costs(lines.size());
    TMemTable detail, header;
    FillCostDatasets(poster, detail, header, h, lines);
    // The document's cash discount is shared by the lines' values, the rounding by the stock lines'.
    // Sums beyond what an amount holds (lines of huge values cancelling each other out) leave
    // every line without its value.
    try {
        Currency all, stock;
        poster.LineSums(&detail, &header, all, stock);
        poster.UpdateFromDetail(list, true, h.InclusiveTax, h.CashDiscount, h.TaxRoundingDifference, Currency(), all,
                                stock, Currency(), &detail, 0, 0, false, false, &header);
    } catch (const EConvertError&) {
        return costs;
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        const TItemRecord& r = list[i];
        if (r.NewQty.Raw() == 0)
            continue;
        costs[i].Cost = r.NewValue;
        try {
            costs[i].CostBase = TPostItem::CostInBase(r.NewValue, h.Foreign, h.InverseRate, h.Rate);
        } catch (const EConvertError&) {
            // A unit worth more rupiah than an amount holds.
        }
    }
    return costs;
}

Currency SalesTaxRoundingDifference(bool customerIsTaxable, bool inclusiveTax, Currency tax1, Currency tax2,
                                    Currency fiscalRate, int rateType, Currency settled1, Currency settled2)
{
    if (!customerIsTaxable || !inclusiveTax)
        return Currency();
    using namespace SalesAmounts;
    const Currency taxes = tax1 + tax2;
    const __int128 fiscal = fiscalRate.Raw() == 0 ? Currency::Scale : fiscalRate.Raw();
    const Currency converted = rateType != 0 ? RawRatio({taxes.Raw(), fiscal}, {Currency::Scale}, TRounding::HalfAway)
                                             : RawRatio({taxes.Raw(), Currency::Scale}, {fiscal}, TRounding::HalfAway);
    return converted - (settled1 + settled2);
}
