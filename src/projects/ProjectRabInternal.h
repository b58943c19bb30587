// What the parts of a project's RAB share: its exact arithmetic, refused beyond what the
// columns hold, the items its material lines read, and the next number of a list of rows.

#pragma once

#include "projects/ProjectRab.h"

#include "core/ExactAmount.h"
#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "projects/RabText.h"
#include "rtl/SysUtils.h"

#include <QtCore/QVariant>
#include <algorithm>
#include <vector>

namespace {

constexpr TRounding RabRounding = RoundingPolicy::ProjectRabAmount;
const Currency One = Currency(1);
// The largest whole quantity a NUMERIC(18,4) column holds.
constexpr qint64 LargestRaw = 9223372036854770000LL;

[[noreturn]] inline void TooLarge()
{
    throw Exception(RabText::AMOUNT_TOO_LARGE.Text());
}

// A sum of products of four-decimal values, worked exactly: each product of n raw values is
// held in ten-thousandths to the power n; Rounded brings the sum back to four decimals once.
class TExactSum {
public:
    explicit TExactSum(int factors) : FFactors(factors) {}
    void Add(std::initializer_list<qint64> raws)
    {
        __int128 p = 1;
        for (qint64 r : raws)
            if (__builtin_mul_overflow(p, __int128(r), &p))
                TooLarge();
        if (__builtin_add_overflow(FSum, p, &FSum))
            TooLarge();
    }
    Currency Rounded() const
    {
        try {
            return RawRatio({FSum}, {RawPow10(4 * (FFactors - 1))}, RabRounding);
        } catch (const EConvertError&) {
            TooLarge();
        }
    }

private:
    int FFactors;
    __int128 FSum = 0;
};

inline Currency Plus(Currency a, Currency b)
{
    qint64 r;
    if (__builtin_add_overflow(a.Raw(), b.Raw(), &r) || r > LargestRaw || r < -LargestRaw)
        TooLarge();
    return Currency::FromRaw(r);
}

// a x b / c on four-decimal values, rounded once (c 0 counts as 1).
inline Currency MulDiv(Currency a, Currency b, Currency c)
{
    try {
        return RawRatio({a.Raw(), b.Raw()}, {c.Raw() == 0 ? 10000 : c.Raw()}, RabRounding);
    } catch (const EConvertError&) {
        TooLarge();
    }
}

inline Currency RatioOrOne(Currency r)
{
    return r.Raw() == 0 ? One : r;
}

inline QVariant V(Currency c)
{
    return QVariant::fromValue(c);
}

// Items of a material line: the rules a material and a budget material both follow.
struct TItemRow {
    QString Description, Unit1, Unit2, Unit3;
    Currency Ratio2, Ratio3;
};

inline TItemRow ReadItem(TIBSQL& q, const QString& itemNo)
{
    TItemRow r;
    if (ReadOneRow(q, QStringLiteral("select ITEMDESCRIPTION, UNIT1, UNIT2, UNIT3, RATIO2, RATIO3 from ITEM where ITEMNO = ?"), {itemNo})) {
        r.Description = q.Fields(0).AsString();
        r.Unit1 = q.Fields(1).AsString().trimmed();
        r.Unit2 = q.Fields(2).AsString().trimmed();
        r.Unit3 = q.Fields(3).AsString().trimmed();
        r.Ratio2 = q.Fields(4).AsCurrency();
        r.Ratio3 = q.Fields(5).AsCurrency();
    }
    q.Close();
    return r;
}

template <class T>
int NextSeq(const std::vector<T>& rows)
{
    int seq = 0;
    for (const T& r : rows)
        seq = std::max(seq, r.Seq);
    return seq + 1;
}

} // namespace
