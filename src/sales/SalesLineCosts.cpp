/*
 * Works out what a unit of each line sells for after document-wide amounts are spread over the
 * lines. Compute builds a work list of item records, loads lines and header into two in-memory
 * tables, lets the posting object sum and then spread, and reads the values back by position. The
 * tables are made at the first call and refilled at later ones. SalesTaxRoundingDifference yields
 * the rounding figure that the header carries into Compute.
 */
#include "SalesLineCosts.h"

#include "core/ARInvoiceAmounts.h"
#include "data/MemTable.h"
#include "posting/ItemUpdateUnit.h"
#include "rtl/SysUtils.h"

// The lines with the fields the posting object reads of them, and the header's tax fields.
struct TSalesLineCosts::TTables {
    // Several field names are asked of the posting object, since it finds the columns by its own
    // names. All fields are added before a table is opened.
    explicit TTables(TPostItem_SISR& poster)
    {
        Seq = detail.AddField(QStringLiteral("Seq"), TFieldType::ftInteger);
        ItemType = detail.AddField(poster.ItemTypeField, TFieldType::ftInteger);
        ItemNo = detail.AddField(QStringLiteral("ItemNo"), TFieldType::ftString, 30);
        Discount = detail.AddField(poster.DiscountField, TFieldType::ftString, 240);
        TaxCodes = detail.AddField(QStringLiteral("TaxCodes"), TFieldType::ftString, 30);
        UnitPrice = detail.AddField(poster.UnitPriceField, TFieldType::ftCurrency);
        Quantity = detail.AddField(poster.QuantityField, TFieldType::ftCurrency);
        GrossPrice = detail.AddField(poster.GrossPriceField, TFieldType::ftCurrency);
        detail.Open();
        InclusiveTax = header.AddField(QStringLiteral("InclusiveTax"), TFieldType::ftInteger);
        Tax1Code = header.AddField(QStringLiteral("Tax1Code"), TFieldType::ftString, 30);
        Tax2Code = header.AddField(QStringLiteral("Tax2Code"), TFieldType::ftString, 30);
        Tax1Rate = header.AddField(QStringLiteral("Tax1Rate"), TFieldType::ftCurrency);
        Tax2Rate = header.AddField(QStringLiteral("Tax2Rate"), TFieldType::ftCurrency);
        header.Open();
    }
    // Both emptied, then the lines and the header written in.
    void Fill(const TSalesCostHeader& h, const std::vector<TSalesCostLine>& lines)
    {
        // Without emptying, the lines of the previous call would be summed along with the new
        // ones.
        detail.EmptyTable();
        header.EmptyTable();
        for (const TSalesCostLine& l : lines) {
            detail.Append();
            Seq->SetAsInteger(l.Seq);
            ItemType->SetAsInteger(l.ItemType);
            ItemNo->SetAsString(l.ItemNo);
            Discount->SetAsString(l.Discount);
            TaxCodes->SetAsString(l.TaxCodes);
            UnitPrice->SetAsCurrency(l.UnitPrice);
            Quantity->SetAsCurrency(l.Quantity);
            GrossPrice->SetAsCurrency(l.GrossPrice);
            detail.Post();
        }
        header.Append();
        InclusiveTax->SetAsInteger(h.InclusiveTax ? 1 : 0);
        Tax1Code->SetAsString(h.Tax1Code);
        Tax2Code->SetAsString(h.Tax2Code);
        Tax1Rate->SetAsCurrency(h.Tax1Rate);
        Tax2Rate->SetAsCurrency(h.Tax2Rate);
        header.Post();
    }
    TMemTable detail, header;
    // Kept from AddField so that Fill sets values without looking fields up by name for every
    // line.
    TField *Seq, *ItemType, *ItemNo, *Discount, *TaxCodes, *UnitPrice, *Quantity, *GrossPrice;
    TField *InclusiveTax, *Tax1Code, *Tax2Code, *Tax1Rate, *Tax2Rate;
};

// Only a reference is kept: the posting object must outlive this one.
TSalesLineCosts::TSalesLineCosts(TPostItem_SISR& poster) : FPoster(poster) {}

// Defined here because unique_ptr needs the complete TTables to delete it, and the header only
// declares that type.
TSalesLineCosts::~TSalesLineCosts() = default;

// Result, work list and input run in parallel: index i means the same line in all three, so
// records must be added one per line and in order.
std::vector<TSalesLineCost> TSalesLineCosts::Compute(const TSalesCostHeader& h, const std::vector<TSalesCostLine>& lines)
{
    TItemList list;
    for (const TSalesCostLine& l : lines) {
        TItemRecord r;
        r.LineSeq = l.Seq;
        r.ItemNo = l.ItemNo;
        // The base quantity: 2 boxes at a ratio of 12 make 24.
        r.NewQty = l.Quantity * l.UnitRatio;
        // A line without base quantity enters with no value and is skipped when results are read,
        // so its cost stays unset.
        r.NewValue = r.NewQty.Raw() != 0 ? l.GrossPrice : Currency();
        AddItemRecord(list, r);
    }
    std::vector<TSalesLineCost> costs(lines.size());
    if (!FTables)
        FTables = std::make_unique<TTables>(FPoster);
    FTables->Fill(h, lines);
    TMemTable& detail = FTables->detail;
    TMemTable& header = FTables->header;
    // The document's cash discount is shared by the lines' values, the rounding by the stock lines'.
    // Sums beyond what an amount holds (lines of huge values cancelling each other out) leave
    // every line without its value.
    try {
        // LineSums has to run first, as UpdateFromDetail takes both totals as the bases for its
        // shares.
        Currency all, stock;
        FPoster.LineSums(&detail, &header, all, stock);
        FPoster.UpdateFromDetail(list, true, h.InclusiveTax, h.CashDiscount, h.TaxRoundingDifference, Currency(), all,
                                 stock, Currency(), &detail, 0, 0, false, false, &header);
    } catch (const EConvertError&) {
        return costs;
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        const TItemRecord& r = list[i];
        if (r.NewQty.Raw() == 0)
            continue;
        costs[i].Cost = r.NewValue;
        // Cost is already set at this point, so a failed conversion loses only CostBase, and the
        // loop goes on with the next line.
        try {
            costs[i].CostBase = TPostItem::CostInBase(r.NewValue, h.Foreign, h.InverseRate, h.Rate);
        } catch (const EConvertError&) {
            // A unit worth more rupiah than an amount holds.
        }
    }
    return costs;
}

// With rateType 0 the taxes are divided by the fiscal rate, otherwise multiplied. Taxes of 1000 at
// a rate of 8 give 125 or 8000; if the document settled 124.99 in the first case, 0.01 is left to
// share. The result is negative when more was settled than converted.
Currency SalesTaxRoundingDifference(bool customerIsTaxable, bool inclusiveTax, Currency tax1, Currency tax2,
                                    Currency fiscalRate, int rateType, Currency settled1, Currency settled2)
{
    if (!customerIsTaxable || !inclusiveTax)
        return Currency();
    using namespace SalesAmounts;
    const Currency taxes = tax1 + tax2;
    // Replacing 0 by the raw form of 1 also keeps the division below from dividing by zero.
    const __int128 fiscal = fiscalRate.Raw() == 0 ? Currency::Scale : fiscalRate.Raw();
    // The taxes are added before converting, so rounding happens once and not per tax.
    const Currency converted = rateType != 0 ? RawRatio({taxes.Raw(), fiscal}, {Currency::Scale}, TRounding::HalfAway)
                                             : RawRatio({taxes.Raw(), Currency::Scale}, {fiscal}, TRounding::HalfAway);
    return converted - (settled1 + settled2);
}
