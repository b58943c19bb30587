#include "ui/ConversionCostSearchForm.h"

#include <QtWidgets/QLineEdit>

namespace {
TNvSearchForm::TSearchSetup ConversionCostSearchSetup()
{
    TNvSearchForm::TSearchSetup s;
    s.NoField = QStringLiteral("EXPENSENO");
    s.NameField = QStringLiteral("EXPENSENAME");
    s.NoColumn = QStringLiteral("ExpenseNo");
    s.NameColumn = QStringLiteral("ExpenseName");
    s.FilterLine = 2;
    s.OrderLine = 3;
    s.NoOrder = QStringLiteral("order by ExpenseNo");
    s.NameOrder = QStringLiteral("order by ExpenseName");
    s.FocusGridOnMove = true;
    s.SettingCollapsed = 21;
    s.SettingExpanded = 65;
    return s;
}
} // namespace

TfrmSearchExpense::TfrmSearchExpense(QWidget* owner)
    : TNvSearchForm(owner, QStringLiteral("frmSearchExpense"), QStringLiteral("Convertion Cost"), ConversionCostSearchSetup(),
                    {QStringLiteral("select ExpenseID, ExpenseNo, ExpenseName from ProdExpense"),
                     QStringLiteral("where coalesce(Suspended, 0) <> 1"), QString(), QStringLiteral("order by ExpenseNo")},
                    QStringLiteral("Cost No."), QStringLiteral("Cost Name"))
{
    editNo->setObjectName(QStringLiteral("editFindExpenseNo"));
    editNo->setMaxLength(30);
    editName->setObjectName(QStringLiteral("editFindExpenseName"));
    editName->setMaxLength(60);
    AddColumn(QStringLiteral("EXPENSENO"), QStringLiteral("Cost No."), 140);
    AddColumn(QStringLiteral("EXPENSENAME"), QStringLiteral("Cost Name"), 280);
}
