#pragma once
// Whether the signed-in user holds any of the rights (USERS columns) that open an inventory
// report; no rights loaded holds none.

#include "core/UserPrivilage.h"

#include <QtCore/QLatin1String>
#include <initializer_list>

inline bool InventoryReportRight(std::initializer_list<const char*> columns)
{
    const TUserPrivilage* rights = GetUserPrivilage();
    if (!rights)
        return false;
    for (const char* c : columns)
        if (rights->HasRight(QLatin1String(c)))
            return true;
    return false;
}
