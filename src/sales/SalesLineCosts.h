#pragma once
// What each line of a sales document (an invoice, a delivery order, a sales return) sells a unit
// for once the document's cash discount and the rounding of its included taxes are shared over
// the lines: the lines' ITEMCOST, with ITEMCOSTBASE the same in rupiah for a customer in another
// currency. The item posting object works the shares from the lines as a dataset, on a work list
// of its own: the document's item records are not touched.

#include "rtl/Currency.h"

#include <QtCore/QString>
#include <memory>
#include <optional>
#include <vector>

class TPostItem_SISR;

struct TSalesCostLine {
    int Seq = 0;
    QString ItemNo;
    int ItemType = 0;
    Currency Quantity;       // in the line's unit
    Currency UnitRatio = Currency(1);
    Currency GrossPrice;     // as entered
    Currency UnitPrice;      // without the taxes it includes
    QString Discount;        // the line's discount formula
    QString TaxCodes;
};

struct TSalesCostHeader {
    bool InclusiveTax = false;
    QString Tax1Code, Tax2Code;
    Currency Tax1Rate, Tax2Rate;
    Currency CashDiscount;
    // What the rounding of the included taxes left over, in the document's currency.
    Currency TaxRoundingDifference;
    bool Foreign = false;
    bool InverseRate = false;
    Currency Rate = Currency(1);
};

// Unset: the line sells no base quantity, or its value lies beyond what an amount holds (the
// document is not refused for a figure it only shows).
struct TSalesLineCost {
    std::optional<Currency> Cost, CostBase;
};

// One value per line, in the lines' order, for a document's module, which works them out at
// every save: the datasets the posting object reads the lines and the header from are made once
// and filled anew each time.
class TSalesLineCosts {
public:
    explicit TSalesLineCosts(TPostItem_SISR& poster);
    ~TSalesLineCosts();
    TSalesLineCosts(const TSalesLineCosts&) = delete;
    TSalesLineCosts& operator=(const TSalesLineCosts&) = delete;
    std::vector<TSalesLineCost> Compute(const TSalesCostHeader& header, const std::vector<TSalesCostLine>& lines);

private:
    struct TTables;
    TPostItem_SISR& FPoster;
    std::unique_ptr<TTables> FTables;
};

// The two taxes as computed (tax currency) at the fiscal rate in the document's currency, less
// the two the document's total settled; 0 unless the customer is taxable and the prices include
// the taxes. A fiscal rate of 0 counts as 1.
Currency SalesTaxRoundingDifference(bool customerIsTaxable, bool inclusiveTax, Currency tax1, Currency tax2,
                                    Currency fiscalRate, int rateType, Currency settled1, Currency settled2);

// The spreading's facts of a sales document's header (an invoice's or a return's: the same
// fields), the customer foreign when its currency is set and is not the home currency.
// The taxes in the document's currency are given apart for a header that does not hold them.
template <class THeader>
TSalesCostHeader SalesCostHeaderOf(const THeader& h, int homeCurrency, Currency documentTax1, Currency documentTax2)
{
    TSalesCostHeader c;
    c.InclusiveTax = h.InclusiveTax;
    c.Tax1Code = h.Tax1Code;
    c.Tax2Code = h.Tax2Code;
    c.Tax1Rate = h.Tax1Rate;
    c.Tax2Rate = h.Tax2Rate;
    c.CashDiscount = h.CashDiscount;
    c.TaxRoundingDifference = SalesTaxRoundingDifference(h.CustomerIsTaxable, h.InclusiveTax, h.Tax1Amount, h.Tax2Amount,
                                                         h.FiscalRate, h.RateType, documentTax1, documentTax2);
    c.Foreign = h.CurrencyID > 0 && h.CurrencyID != homeCurrency;
    c.InverseRate = h.RateType != 0;
    c.Rate = h.Rate;
    return c;
}

template <class THeader>
TSalesCostHeader SalesCostHeaderOf(const THeader& h, int homeCurrency)
{
    return SalesCostHeaderOf(h, homeCurrency, h.Tax1DocAmount, h.Tax2DocAmount);
}
