// What the parts of the purchase return module share: the parameter values of its rows, the
// arithmetic of its quantities and amounts, the settings it reads, and where a purchase return
// keeps its keys.

#pragma once

#include "purchase/DebitMemoDM.h"

#include "core/ARInvoiceAmounts.h"
#include "core/DocumentStatements.h"
#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/ReturnDocument.h"
#include "core/UtilityQuery.h"
#include "core/UtilitySerialNumber.h"
#include "fb/IBSQL.h"
#include "settings/Registry.h"

#include <QtCore/QMap>
#include <QtCore/QVariant>

using namespace ProjectResourceString;

namespace DebitMemoImpl {

using DocumentFields::CurOf;
using DocumentFields::IntOf;
using DocumentFields::WarehouseOf;
using SalesAmounts::RawRatio;
using SalesAmounts::TRounding;

inline QVariant Cur(Currency v) { return QVariant::fromValue(v); }
inline QVariant Day(TDateTime d) { return QVariant::fromValue(d); }
inline QVariant IdOrNull(int id) { return id > 0 ? QVariant(id) : QVariant(); }
inline QVariant TextOrNull(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }
inline Currency RatioOrOne(Currency r) { return r.Raw() <= 0 ? Currency(1) : r; }

// a x b, halves away from zero (a base quantity, as the statements' casts count it).
inline Currency Times(Currency a, Currency b) { return RawRatio({a.Raw(), b.Raw()}, {10000}, TRounding::HalfAway); }

// A line's amount, price x quantity.
inline Currency LineAmountOf(Currency price, Currency quantity)
{
    return RawRatio({price.Raw(), quantity.Raw()}, {10000}, RoundingPolicy::PurchaseDocumentAmount);
}

// A base quantity back in a unit of the given ratio, halves to even.
inline Currency InUnit(Currency base, Currency ratio)
{
    return RawRatio({base.Raw(), 10000}, {RatioOrOne(ratio).Raw()}, TRounding::HalfEven);
}

// What the numbers of a line take back together, in base units: a batch number its quantity,
// a serial number one.
inline Currency SerialQuantityOf(const QStringList& numbers, const QMap<QString, Currency>& batchQuantities)
{
    Currency total;
    for (const QString& number : numbers)
        total += LineSerialQuantity(batchQuantities, number);
    return total;
}

inline bool HasCode(const QString& codes, const QString& code) { return !code.isEmpty() && codes.contains(code); }

inline QString TaxName(TIBSQL& q, int taxID)
{
    if (taxID <= 0)
        return QString();
    return SelectText(q, QStringLiteral("select coalesce(nullif(trim(TAXDESCRIPTION), ''), TAXNAME, TAXCODE) from TAX "
                                        "where TAXID = ?"),
                      {taxID});
}

// The description of a line taken from the document: its first ";" is a blank (";" separates
// the number of the window's pick list from the text).
inline QString PickFreeText(QString text)
{
    if (const int semicolon = text.indexOf(QLatin1Char(';')); semicolon >= 0)
        text[semicolon] = QLatin1Char(' ');
    return text.left(240);
}

inline const TPreferenceData* Prefs() { return GetPreferenceData(); }
inline bool MultiWarehouse() { return Prefs() && Prefs()->MultiWarehouse; }
inline bool WarehousePerLine() { return Prefs() && Prefs()->WarehousePerItem; }
inline bool MultiUnit() { return !Prefs() || Prefs()->MultiUnit; }

// The settings switch of a notice the clerk may switch off ("Preferences", true when absent).
inline bool NoticeShown(const char* name)
{
    TRegIniFile ini(QStringLiteral("Software\\NVR\\KestrovaVer5"));
    return ini.ReadBool(QStringLiteral("PREFERENCES"), QString::fromLatin1(name), true);
}

inline void HideNotice(const char* name)
{
    TRegIniFile ini(QStringLiteral("Software\\NVR\\KestrovaVer5"));
    ini.WriteBool(QStringLiteral("PREFERENCES"), QString::fromLatin1(name), false);
}

// Where a purchase return keeps its keys, and how it counts a line's quantity.
inline const TReturnSessionSide<TDebitMemoHeader, TDebitMemoLine>& ReturnSessionSide()
{
    static const TReturnSessionSide<TDebitMemoHeader, TDebitMemoLine> side{
        TReturnSide::Purchase(), &TDebitMemoHeader::APReturnID, &TDebitMemoHeader::APInvoiceID, &TDebitMemoLine::InvRI,
        Times, InUnit, [] { return STR_ITEM.Text(); }};
    return side;
}

} // namespace DebitMemoImpl

using namespace DebitMemoImpl;
