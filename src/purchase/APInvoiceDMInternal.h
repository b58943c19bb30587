// What the parts of the purchase invoice module share: the parameter values of its rows, the
// serial numbers a bill brought in, the header fields every invoice reads and writes, and the
// cost a receipt line came into stock at.

#pragma once

#include "APInvoiceDM.h"
#include "PurchaseAmounts.h"

#include "core/DocumentColumns.h"
#include "core/DocumentStatements.h"
#include "core/InvoiceDocument.h"
#include "core/LockConflictUnit.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "core/UtilitySerialNumber.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <QtCore/QVariant>

using namespace ProjectResourceString;

namespace {

inline QVariant Cur(Currency v) { return QVariant::fromValue(v); }
inline QVariant Day(TDateTime d) { return QVariant::fromValue(d); }
inline QVariant IdOrNull(int id) { return id > 0 ? QVariant(id) : QVariant(); }
inline QVariant TextOrNull(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }

using namespace DocumentFields;
using namespace DocumentColumns;

// A serial number a bill brought in and is about to take off again.
struct TTakenSerial {
    int SNID = 0;
    QString Number;
};

// The numbers the bill's history rows (the select's ITEMHISTIDs) brought in, each held until the
// commit so that no other clerk sells or returns one meanwhile.
inline QList<TTakenSerial> HoldNumbersBroughtIn(TIBSQL& q, const QString& itemHistIDs, const QVariantList& values)
{
    QList<TTakenSerial> taken;
    ExecSQLValues(q, QStringLiteral("select distinct a.SNID, a.SERIALNUMBER from SNHISTORY h join SERIALNUMBERS a on "
                                    "a.SNID = h.SNID where h.SNSIGN = 1 and h.ITEMHISTID in (%1)").arg(itemHistIDs),
                  values);
    for (; !q.Eof(); q.Next())
        taken.append({q.Fields(0).AsInteger(), q.Fields(1).AsString()});
    q.Close();
    for (const TTakenSerial& t : taken)
        HoldSerialNumber(q, t.SNID, t.Number);
    return taken;
}

// A number taken off the bill after it went out again (sold, returned, moved) would be left
// below nothing: refused, and the caller's save or delete stores nothing.
inline void CheckNumbersNotGone(TIBSQL& q, const QList<TTakenSerial>& taken)
{
    for (const TTakenSerial& t : taken) {
        const Currency left = SelectCurrency(
            q, QStringLiteral("select coalesce(sum(QUANTITY * SNSIGN), 0) from SNHISTORY where SNID = ?"), {t.SNID});
        if (left.Raw() < 0)
            throw Exception(Format(STR_CANNOTDELETESNDETAIL.Text(), {t.Number}));
    }
}

const TInvoiceHeaderFields<TAPInvoiceHeader> PurchaseHeaderFields{&TAPInvoiceHeader::APInvoiceID, &TAPInvoiceHeader::VendorID,
                                                                  &TAPInvoiceHeader::APAccount,
                                                                  &TAPInvoiceHeader::InvoiceIsTaxable,
                                                                  &TAPInvoiceHeader::PaidFrom};

// What one base unit of a receipt line came into stock at: the cost its item history row
// holds (what the receipt put on unbilled goods per unit), or, for goods kept out of stock, the
// line's unit cost divided by its ratio.
inline Currency ReceivedPieceCost(const TIBSQLField& historyCost, Currency unitCost, Currency ratio)
{
    if (!historyCost.IsNull())
        return historyCost.AsCurrency();
    return PurchaseAmounts::PerUnit(unitCost, ratio);
}

// The item keeps batch numbers (2) or unique serial numbers (1).
inline int SerialKindOfItem(TIBSQL& q, const QString& itemNo) { return ItemSerialNumberType(q, itemNo); }

inline Currency SerialQuantityOf(const TAPInvoiceLine& l, const QString& number)
{
    return LineSerialQuantity(l.SerialQuantities, number);
}

} // namespace
