#pragma once
// The small pieces the definitions of the other reports (cash and bank, fixed assets,
// departments) are written with: the view right of a list of rights, the date words of a filter
// or join text, and the used columns, group columns and grand total of a definition.

#include "reports/framework/NvxReport.h"

#include <initializer_list>

namespace OtherReportParts {

// The signed-in user holds one of the rights (a USERS column each); nobody signed in holds none.
bool AnyRight(std::initializer_list<const char*> rights);
// The text with its %s filled with the date words in order (PARAMDATE1, ...): the generator puts
// the report's dates in their place.
QString WithDates(const char* text, std::initializer_list<const char*> dates);
// The columns of those aliases added to the used columns, shown or hidden.
void Columns(TNvxReport& r, std::initializer_list<const char*> aliases, bool visible);
// The aliases added as the group's header columns.
void GroupColumns(const TRptNode& group, std::initializer_list<const char*> aliases);
// The grand total printed or not.
void GrandTotal(const TRptNode& root, bool visible);

} // namespace OtherReportParts
