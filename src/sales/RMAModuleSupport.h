#pragma once
// What the claim and the action modules of the returned-goods service share: the values their
// statements bind, the clerk's rights over claims and actions and the templates of one kind.

#include "core/ActivityNumber.h"
#include "core/DocumentStatements.h"
#include "core/NumberedSave.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/Currency.h"
#include "rtl/DateTime.h"

#include <QtCore/QString>
#include <QtCore/QVariant>
#include <functional>
#include <utility>
#include <vector>

namespace RMASupport {

TDateTime TodayDate();
// Null for an empty text, an ID not above 0, a date of 0.
QVariant TextOrNull(const QString& s);
QVariant IdOrNull(int id);
QVariant DayOrNull(TDateTime d);
// A field of the current row; 0 when null.
int IntAt(TIBSQL& q, int i);
Currency CurAt(TIBSQL& q, int i);
QString Quoted(const QString& s);

struct TRights {
    bool Create = false;
    bool Edit = false;
};
// The user's rights to create and to edit claims and their actions.
TRights ReadRights(TIBSQL& q, int userID);
// The templates of a kind as (ID, name), by name.
std::vector<std::pair<int, QString>> ReadTemplates(TIBSQL& q, int templateType);

} // namespace RMASupport
