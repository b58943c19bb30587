// What the parts of the sales return module share: the parameter values of its rows, the
// arithmetic of its quantities and amounts, and where a sales return keeps its keys.

#pragma once

#include "CreditMemoDM.h"

#include "core/ARInvoiceAmounts.h"
#include "core/DocumentStatements.h"
#include "core/ProjectResourceString.h"
#include "core/ReturnDocument.h"

#include <QtCore/QVariant>

using namespace SalesAmounts;

namespace CreditMemoImpl {

inline QVariant Cur(Currency v) { return QVariant::fromValue(v); }
inline QVariant Day(TDateTime d) { return QVariant::fromValue(d); }
inline QVariant IdOrNull(int id) { return id > 0 ? QVariant(id) : QVariant(); }
inline QVariant TextOrNull(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }
using DocumentFields::CurOf;
using DocumentFields::IntOf;
inline Currency RatioOrOne(Currency r) { return r.Raw() <= 0 ? Currency(1) : r; }

// The return's own figures: each product is rounded where it is stored, halves to even.
constexpr TRounding ReturnRule = RoundingPolicy::SalesReturnAmount;

// a x b / c; 0 when c is 0.
inline Currency Share(Currency a, Currency b, Currency c)
{
    if (c.Raw() == 0)
        return Currency();
    return RawRatio({a.Raw(), b.Raw()}, {c.Raw()}, ReturnRule);
}

// a x b.
inline Currency Times(Currency a, Currency b)
{
    return RawRatio({a.Raw(), b.Raw()}, {10000}, ReturnRule);
}

// A base quantity in a unit of the given ratio.
inline Currency InUnit(Currency base, Currency ratio)
{
    return RawRatio({base.Raw(), 10000}, {ratio.Raw()}, ReturnRule);
}

// Where a sales return keeps its keys, and how it counts a line's quantity.
inline const TReturnSessionSide<TCreditMemoHeader, TCreditMemoLine>& ReturnSessionSide()
{
    static const TReturnSessionSide<TCreditMemoHeader, TCreditMemoLine> side{
        TReturnSide::Sales(), &TCreditMemoHeader::ARRefundID, &TCreditMemoHeader::ARInvoiceID, &TCreditMemoLine::InvDO,
        Times, InUnit, [] { return ProjectResourceString::STR_ITEMNO.Text(); }};
    return side;
}

} // namespace CreditMemoImpl

using namespace CreditMemoImpl;
