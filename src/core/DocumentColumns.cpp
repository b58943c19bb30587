/*
 * Turns columns of a statement's current row into plain values, with a default in place of null;
 * the rate and flag readers build on the amount and integer readers.
 */
#include "DocumentColumns.h"

#include "fb/IBSQL.h"

namespace DocumentColumns {
int IntByName(const TIBSQL& q, const QString& name)
{
    const TIBSQLField& f = q.FieldByName(name);
    return f.IsNull() ? 0 : f.AsInteger();
}

Currency CurByName(const TIBSQL& q, const QString& name)
{
    const TIBSQLField& f = q.FieldByName(name);
    return f.IsNull() ? Currency() : f.AsCurrency();
}

Currency RateByName(const TIBSQL& q, const QString& name)
{
    const Currency r = CurByName(q, name);
    // A stored 0 becomes 1 just as null does; 0.5 stays 0.5.
    return r.Raw() == 0 ? Currency(1) : r;
}

bool FlagByName(const TIBSQL& q, const QString& name) { return IntByName(q, name) == 1; }

TDateTime DateByName(const TIBSQL& q, const QString& name, TDateTime fallback)
{
    const TIBSQLField& f = q.FieldByName(name);
    return f.IsNull() ? fallback : f.AsDateTime();
}
} // namespace DocumentColumns
