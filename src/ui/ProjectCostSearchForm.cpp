#include "ui/ProjectCostSearchForm.h"

#include <QtWidgets/QLineEdit>

namespace {
TNvSearchForm::TSearchSetup ProjectCostSearchSetup()
{
    TNvSearchForm::TSearchSetup s;
    s.NoField = QStringLiteral("PROJECTCOSTNO");
    s.NameField = QStringLiteral("DESCRIPTION");
    s.NoColumn = QStringLiteral("ProjectCostNo");
    s.NameColumn = QStringLiteral("Description");
    s.FilterLine = 2;
    s.OrderLine = 3;
    s.NoOrder = QStringLiteral("order by ProjectCostNo");
    s.NameOrder = QStringLiteral("order by Description");
    s.FocusGridOnMove = true;
    s.SettingCollapsed = 21;
    s.SettingExpanded = 65;
    return s;
}
} // namespace

TfrmSearchProjectCost::TfrmSearchProjectCost(QWidget* owner)
    : TNvSearchForm(owner, QStringLiteral("frmSearchProjectCost"), QStringLiteral("Labour Cost"), ProjectCostSearchSetup(),
                    {QStringLiteral("select * from ProjectCost"), QStringLiteral("where 1=1"), QString(),
                     QStringLiteral("order by ProjectCostNo")},
                    QStringLiteral("Cost No."), QStringLiteral("Cost Name"))
{
    editNo->setObjectName(QStringLiteral("editFindCostNo"));
    editNo->setMaxLength(20);
    editName->setObjectName(QStringLiteral("editFindDescription"));
    editName->setMaxLength(240);
    AddColumn(QStringLiteral("PROJECTCOSTNO"), QStringLiteral("Cost No."), 140);
    AddColumn(QStringLiteral("DESCRIPTION"), QStringLiteral("Cost Name"), 280);
}
