/*
 * Small conversions between program values and statement values, and two reads the claim and
 * action modules share. An empty text, ID or date is bound as null, and a null field comes back as
 * 0, so callers need no null tests. Both reads close the query they were lent before returning,
 * leaving it free for the next statement.
 */
#include "sales/RMAModuleSupport.h"

#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"

#include <QtCore/QDate>

namespace RMASupport {

TDateTime TodayDate()
{
    return Date();
}

QVariant TextOrNull(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }
QVariant IdOrNull(int id) { return id > 0 ? QVariant(id) : QVariant(); }
QVariant DayOrNull(TDateTime d) { return d.Value() == 0 ? QVariant() : QVariant::fromValue(d); }
int IntAt(TIBSQL& q, int i) { return q.Fields(i).IsNull() ? 0 : q.Fields(i).AsInteger(); }
Currency CurAt(TIBSQL& q, int i) { return q.Fields(i).IsNull() ? Currency() : q.Fields(i).AsCurrency(); }
QString Quoted(const QString& s) { return QLatin1Char('"') + s + QLatin1Char('"'); }

TRights ReadRights(TIBSQL& q, int userID)
{
    // A user without a row gets neither right, and a null column counts as 0, so a right must be
    // stored as 1 to be granted.
    ExecSQLValues(q, QStringLiteral("select coalesce(RMAC, 0), coalesce(RMAE, 0) from USERS where USERID = ?"), {userID});
    TRights r;
    r.Create = !q.Eof() && q.Fields(0).AsInteger() == 1;
    r.Edit = !q.Eof() && q.Fields(1).AsInteger() == 1;
    q.Close();
    return r;
}

std::vector<std::pair<int, QString>> ReadTemplates(TIBSQL& q, int templateType)
{
    ExecSQLValues(q, QStringLiteral("select TEMPLATEID, NAME from TEMPLATE where TEMPLATETYPE = ? order by NAME"),
                  {templateType});
    std::vector<std::pair<int, QString>> rows;
    for (; !q.Eof(); q.Next())
        rows.emplace_back(q.Fields(0).AsInteger(), q.Fields(1).AsString());
    q.Close();
    return rows;
}

} // namespace RMASupport
