#pragma once
// Reading the old file's purchase rows, shared by the purchase steps of a cut-off.

#include "fb/IBSQL.h"
#include "rtl/DateTime.h"
#include <QtCore/QDate>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>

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

} // namespace cutoffpurchase
