#pragma once
// Lines of the opening-balance item "0" that the cut-off steps add to the documents they carry.

#include "core/UtilityItem.h"
#include "fb/IBSQL.h"
#include "rtl/Currency.h"
#include <QtCore/QString>

namespace cutoffopening {

// A line of the opening-balance item "0" at the price, untaxed; its index.
template <class Module>
int AppendOpeningLine(Module& dm, Currency price)
{
    const int i = dm.AppendLine(QStringLiteral("0"));
    dm.SetLineQuantity(i, Currency(1));
    dm.SetLinePrice(i, price);
    dm.SetLineTaxCodes(i, QString());
    return i;
}

// An order's down payments never exceed its amount, but what is left of its lines at the date
// may come to less than the down payment it keeps: the rest of the amount it had then stands on
// a closed line of the opening-balance item, which nothing delivers, receives or bills. The
// index of that line, or -1 when the order's amount holds the down payment.
template <class Module>
int AppendDownPaymentRest(Module& dm, TIBSQL& q, Currency downPayment, Currency amount)
{
    const Currency rest = downPayment - amount;
    if (rest.Raw() <= 0)
        return -1;
    EnsureOpeningBalanceItem(q, false);
    q.Close();
    const int i = AppendOpeningLine(dm, rest);
    dm.SetLineClosed(i, true);
    return i;
}

} // namespace cutoffopening
