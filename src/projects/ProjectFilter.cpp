#include "projects/ProjectFilter.h"

#include <QtCore/QStringList>

QString TFilterProject::GetWhereText() const
{
    QStringList parts;
    const int state = (FShowActive ? 4 : 0) | (FShowFinished ? 2 : 0) | (FShowSuspended ? 1 : 0);
    switch (state) {
    case 7: break;
    case 6: parts << QStringLiteral("p.Suspended = 0"); break;
    case 5: parts << QStringLiteral("p.Finished = 0"); break;
    case 4: parts << QStringLiteral("p.Finished = 0 and p.Suspended = 0"); break;
    case 3: parts << QStringLiteral("(p.Finished = 1 or p.Suspended = 1)"); break;
    case 2: parts << QStringLiteral("p.Finished = 1"); break;
    case 1: parts << QStringLiteral("p.Suspended = 1"); break;
    default: parts << QStringLiteral("p.Finished = -1"); break;
    }
    if (FCustomerID > 0)
        parts << QStringLiteral("p.LinkedCustomer = :") + QLatin1String(CustomerParam);
    // A project saved without a kind (the header put over a project given a parent) is a
    // general one, as the list shows it and its window opens it.
    if (!(FShowGeneral && FShowContractor))
        parts << (FShowGeneral ? QStringLiteral("coalesce(p.TypeOfProject, 0) = 0")
                               : FShowContractor ? QStringLiteral("p.TypeOfProject = 1") : QStringLiteral("p.TypeOfProject = -1"));
    parts << QStringLiteral("((p.IsRoot = 0) or (p.IsRoot is Null))");
    return parts.join(QStringLiteral(" and "));
}
