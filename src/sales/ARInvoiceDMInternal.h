// What the parts of the sales invoice module share: the parameter values of its rows, the
// header fields every invoice reads and writes, and what the orders and delivery orders it
// bills have shipped and been billed.

#pragma once

#include "ARInvoiceDM.h"
#include "SalesHelpers.h"

#include "core/DocumentStatements.h"
#include "core/InvoiceDocument.h"
#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"

#include <QtCore/QSet>
#include <QtCore/QVariant>

namespace {

inline QVariant Cur(Currency v) { return QVariant::fromValue(v); }
inline QVariant Day(TDateTime d) { return QVariant::fromValue(d); }
inline QVariant IdOrNull(int id) { return id > 0 ? QVariant(id) : QVariant(); }
inline QVariant TextOrNull(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }

using DocumentFields::CurOf;
using DocumentFields::IntOf;

// What of each line of the delivery orders has been billed, in the line's own unit.
inline void UpdateDeliveryInvoiced(TIBSQL& q, const QSet<int>& doIDs)
{
    for (int id : doIDs) {
        if (id <= 0)
            continue;
        ExecSQLValues(q, QStringLiteral("update ARINVDET d set d.SISTATQTY = (select coalesce(sum(i.QUANTITY * "
                                        "i.UNITRATIO), 0) from ARINVDET i where i.DOID = d.ARINVOICEID and i.DOSEQ = "
                                        "d.SEQ) / iif(coalesce(d.UNITRATIO, 0) = 0, 1, d.UNITRATIO) where "
                                        "d.ARINVOICEID = ?"),
                      {id});
    }
    q.Close();
}

// What of each line of the sales orders invoices and delivery orders have taken, in the
// line's own unit (an invoice billing a delivery counts once, with the delivery).
inline void UpdateOrderShipped(TIBSQL& q, const QSet<int>& soIDs)
{
    for (int id : soIDs) {
        if (id <= 0)
            continue;
        ExecSQLValues(q, QStringLiteral("update SODET s set s.QTYSHIPPED = (select coalesce(sum(i.QUANTITY * i.UNITRATIO), "
                                        "0) from ARINVDET i where i.SOID = s.SOID and i.SOSEQ = s.SEQ and i.DOID is null) / "
                                        "iif(coalesce(s.UNITRATIO, 0) = 0, 1, s.UNITRATIO) where s.SOID = ?"),
                      {id});
        UpdateOrderProceed(q, id);
    }
    q.Close();
}

const TInvoiceHeaderFields<TARInvoiceHeader> SalesHeaderFields{&TARInvoiceHeader::ARInvoiceID, &TARInvoiceHeader::CustomerID,
                                                               &TARInvoiceHeader::ARAccount,
                                                               &TARInvoiceHeader::CustomerIsTaxable,
                                                               &TARInvoiceHeader::DepositTo};

} // namespace
