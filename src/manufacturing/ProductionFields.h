#pragma once
// The small field helpers the production documents (work orders, material releases, product
// results) share: four-decimal amount fields, values read as 0 when empty, unit ratios that
// count as 1 when 0, and the rounding rule of their computed quantities and costs.

#include "core/ExactAmount.h"
#include "data/DB.h"
#include "rtl/Currency.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace RoundingPolicy {
// Production documents: a quantity or hours value scaled to another job quantity, a unit cost
// taken to another unit, a product line's share of its job's cost: each worked exactly from the
// stored values and rounded once to four decimals, halves to even.
inline constexpr TRounding ProductionAmount = TRounding::HalfEven;
} // namespace RoundingPolicy

namespace ProductionFields {

// Sets a module's flag for the scope and puts back what it was.
struct TFlagScope {
    bool& Flag;
    bool Kept;
    explicit TFlagScope(bool& flag) : Flag(flag), Kept(flag) { Flag = true; }
    ~TFlagScope() { Flag = Kept; }
    TFlagScope(const TFlagScope&) = delete;
    TFlagScope& operator=(const TFlagScope&) = delete;
};

inline TField* Money(TDataSet& ds, const char* name, TFieldKind kind = TFieldKind::fkData)
{
    TField* f = ds.AddField(QString::fromLatin1(name), TFieldType::ftBCD, 4, kind);
    f->SetDisplayFormat(QStringLiteral("#,##0.####;(#,##0.####)"));
    f->SetEditFormat(QStringLiteral("###0.####"));
    return f;
}

inline Currency ValueOf(const TDataSet& ds, const char* name)
{
    const TField* f = ds.FieldByName(QString::fromLatin1(name));
    return f->IsNull() ? Currency() : f->AsCurrency();
}

inline Currency OneIfZero(Currency v) { return v == Currency() ? Currency(1) : v; }

// The dataset's UNITRATIO, 1 when empty or 0.
inline Currency RatioOf(const TDataSet& ds) { return OneIfZero(ValueOf(ds, "UNITRATIO")); }

inline bool Editing(const TDataSet& ds)
{
    return ds.State() == TDataSetState::dsEdit || ds.State() == TDataSetState::dsInsert;
}

inline void EditIfBrowsing(TDataSet& ds)
{
    if (ds.State() == TDataSetState::dsBrowse)
        ds.Edit();
}

inline void PostIfEditing(TDataSet& ds)
{
    if (Editing(ds))
        ds.Post();
}

// "PREFIX1, PREFIX2, ..." up to count.
inline QStringList Numbered(const char* prefix, int count)
{
    QStringList list;
    for (int i = 1; i <= count; ++i)
        list << QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(i);
    return list;
}

// value x num / den, exact, rounded once (a den of 0 counts as 1).
inline Currency Scaled(Currency value, Currency num, Currency den)
{
    return RawRatio({value.Raw(), OneIfZero(num).Raw()}, {OneIfZero(den).Raw()}, RoundingPolicy::ProductionAmount);
}

} // namespace ProductionFields
