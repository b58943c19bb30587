/*
 * Translates between stored ids and the codes or names a clerk sees, each with one query through
 * ReadCompany. Going from id to text, a missing id gives an empty text without a query; going from
 * typed text to id, blank input means no choice and an unknown code or name raises an exception.
 * IDOfNumber alone leaves the outcome entirely to the caller's query.
 */
#include "ui/EntryLookups.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "ui/AmountCells.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

// Table and column names are put into the SQL text itself and must be fixed names from the code;
// only the id is bound as a parameter.
QString CodeOfID(TIBDatabase* database, const char* table, const char* codeColumn, const char* idColumn, int id)
{
    if (id <= 0)
        return QString();
    return ReadCompany(database, [&](TIBSQL& q) {
        return SelectText(q, QStringLiteral("select %1 from %2 where %3 = ?")
                                 .arg(QLatin1String(codeColumn), QLatin1String(table), QLatin1String(idColumn)),
                          {id});
    });
}

QString CurrencyAmountFormatOf(TIBDatabase* database, int currencyID)
{
    if (currencyID <= 0)
        return CurrencyAmountFormat(QString());
    return CurrencyAmountFormat(ReadCompany(database, [&](TIBSQL& q) {
        return SelectText(q, QStringLiteral("select CURRENCYSYMBOL from CURRENCY where CURRENCYID = ?"), {currencyID});
    }));
}

QString WarehouseNameOfID(TIBDatabase* database, int warehouseID)
{
    // Unlike the other ids here, 0 counts as a warehouse; only negative values mean none.
    if (warehouseID < 0)
        return QString();
    return ReadCompany(database, [&](TIBSQL& q) {
        return SelectText(q, QStringLiteral("select NAME from WAREHS where WAREHOUSEID = ?"), {warehouseID});
    });
}

int WarehouseIDOfName(TIBDatabase* database, const QString& text)
{
    const QString name = text.trimmed();
    if (name.isEmpty())
        return -1;
    const int id = ReadCompany(database, [&](TIBSQL& q) {
        // The aggregate always yields one row: -1 for an unknown name, the highest id if several
        // share it.
        return SelectInteger(q, QStringLiteral("select coalesce(max(WAREHOUSEID), -1) from WAREHS where NAME = ?"), {name});
    });
    if (id < 0)
        throw Exception(Format(ProjectResourceString::MSG_ERROR_KEY_VIOLATE_4.Text(), {name}));
    return id;
}

int IDOfCode(TIBDatabase* database, const char* table, const char* idColumn, const char* codeColumn, const QString& text)
{
    const QString code = text.trimmed();
    if (code.isEmpty())
        return 0;
    const int id = ReadCompany(database, [&](TIBSQL& q) {
        return SelectInteger(q, QStringLiteral("select coalesce(max(%1), 0) from %2 where %3 = ?")
                                    .arg(QLatin1String(idColumn), QLatin1String(table), QLatin1String(codeColumn)),
                             {code});
    });
    if (id <= 0)
        throw Exception(Format(ProjectResourceString::MSG_ERROR_KEY_VIOLATE_4.Text(), {code}));
    return id;
}

// The query must take exactly one parameter, the trimmed number.
int IDOfNumber(TIBDatabase* database, const QString& sql, const QString& number)
{
    return ReadCompany(database, [&](TIBSQL& q) { return SelectInteger(q, sql, {number.trimmed()}); });
}
