#pragma once
// Reading the old file's purchase rows, shared by the purchase steps of a cut-off.

#include "fb/IBSQL.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "transfer/CutOffOpeningLine.h"
#include "transfer/CutOffText.h"
#include <QtCore/QDate>
#include <QtCore/QMap>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <vector>

class TReffCutOff;

namespace cutoffpurchase {

inline QString Text(const TIBSQL& q, int field)
{
    return q.Fields(field).IsNull() ? QString() : q.Fields(field).AsString().trimmed();
}

inline int Integer(const TIBSQL& q, int field)
{
    return q.Fields(field).IsNull() ? 0 : q.Fields(field).AsInteger();
}

// A date before the cut-off date becomes the cut-off date; later ones and empty ones stay.
inline TDateTime RaisedDate(const TDateTime& date, const QDate& cutOff)
{
    if (date.Value() > 0 && date.ToQDate() < cutOff)
        return TDateTime::FromQDate(cutOff);
    return date;
}

// The serial and batch numbers an old item-history row brought in or took out, with what each
// moved in base units.
struct TSerials {
    QStringList Numbers;
    QMap<QString, Currency> Quantities;
    bool Empty() const { return Numbers.isEmpty(); }
};
TSerials ReadSerials(TIBSQL& old, int itemHistId);

// The ids the step's source statement lists (its first column), the statement closed.
std::vector<int> SourceIds(TIBSQL& source);

// The order of the vendor, number and line in the new file whose line holds the item (0: none).
int NewOrderLine(TIBSQL& q, int vendor, const QString& orderNo, int seq, const QString& item);

// What payments dated by the date (bound) left unused of the order down payment that the vendor
// payment row r of APPOCHQ paid: its amount less what settling rows of payments by the date took.
inline const char* const UnusedOfOrderDownPayment =
    "r.PaymentAmount - coalesce((select sum(t.SetlmentAmount) from APPOCHQ_DET t join APPOCHQ u on u.POCheqId = t.POCheqId join "
    "APCheq x on x.ChequeId = u.ChequeId where t.ParentPOCheqId = r.POCheqId and coalesce(x.ChequeDate, x.PaymentDate) <= ? and "
    "coalesce(x.Void, 0) = 0), 0)";

// What is left at the date of the down payments on order m that payments dated by the date
// (bound twice) paid and did not use up.
inline QString OrderUnusedDownPayment()
{
    return QStringLiteral("coalesce((select sum(%1) from APPOCHQ r join APCheq p on p.ChequeId = r.ChequeId where r.POId = m.POId and "
                          "r.PaymentAmount > 0 and coalesce(p.ChequeDate, p.PaymentDate) <= ? and coalesce(p.Void, 0) = 0), 0)")
        .arg(QLatin1String(UnusedOfOrderDownPayment));
}

// The key of a carried down payment in the run's invoices owing apart (TReffCutOff::PurchaseOwingApart).
inline QString OwingApartKey(int vendor, const QString& number)
{
    return QStringLiteral("%1|%2").arg(vendor).arg(number);
}

// The orders of the new file closed whole, as the old file had closed them.
void CloseOrders(TIBSQL& q, const QSet<int>& orders);

using cutoffopening::AppendOpeningLine;

// The number of a job in the old file (its id when the old file has none).
QString OldJobNumber(TReffCutOff& context, int jobId);

// Sets a line's job; one the new file does not hold for the line's project is left off the
// line and named among the document's warnings (line: the line as the clerk counts it).
template <class Module>
void OptionalJob(TReffCutOff& context, Module& dm, int i, int jobId, int line, QStringList& warnings)
{
    if (jobId <= 0)
        return;
    try {
        dm.SetLineJobID(i, jobId);
    } catch (const std::exception&) {
        warnings << Format(CutOffText::STR_JOB_NOT_CARRIED.Text(), {QString::number(line), OldJobNumber(context, jobId)});
    }
}

} // namespace cutoffpurchase
