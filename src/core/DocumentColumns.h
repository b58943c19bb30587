#pragma once
// Reading a document's row by column name: a column's integer or amount (0 when null), a rate (1
// when null or 0), a flag (1 is set).

#include "rtl/Currency.h"
#include "rtl/DateTime.h"

#include <QtCore/QString>

class TIBSQL;

namespace DocumentColumns {
int IntByName(const TIBSQL& q, const QString& name);
Currency CurByName(const TIBSQL& q, const QString& name);
Currency RateByName(const TIBSQL& q, const QString& name);
bool FlagByName(const TIBSQL& q, const QString& name);
// A date column; null gives the fallback.
TDateTime DateByName(const TIBSQL& q, const QString& name, TDateTime fallback);
} // namespace DocumentColumns
