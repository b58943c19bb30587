#include "reports/other/OtherReportParts.h"

#include "core/UserPrivilage.h"
#include "rtl/Format.h"

#include <vector>

namespace OtherReportParts {

bool AnyRight(std::initializer_list<const char*> rights)
{
    const TUserPrivilage* user = GetUserPrivilage();
    if (!user)
        return false;
    for (const char* c : rights)
        if (user->HasRight(QLatin1String(c)))
            return true;
    return false;
}

QString WithDates(const char* text, std::initializer_list<const char*> dates)
{
    std::vector<TVarRec> args;
    for (const char* d : dates)
        args.emplace_back(QString::fromLatin1(d));
    return Format(QString::fromLatin1(text), args);
}

void Columns(TNvxReport& r, std::initializer_list<const char*> aliases, bool visible)
{
    for (const char* a : aliases)
        r.AddUsedColumn(QLatin1String(a), visible);
}

void GroupColumns(const TRptNode& group, std::initializer_list<const char*> aliases)
{
    for (const char* a : aliases)
        group.List("GROUPCOLUMN").Add().SetText("ALIASNAME", QLatin1String(a));
}

void GrandTotal(const TRptNode& root, bool visible)
{
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", visible);
}

} // namespace OtherReportParts
