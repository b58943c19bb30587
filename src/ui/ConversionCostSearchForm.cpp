/*
 * Sets up the shared search form for conversion costs and offers it as a picker for a grid cell.
 * The first constructor describes the query and the columns, the second also binds the database,
 * opens the list and looks for the caller's number. SelectConversionCostForGrid runs the dialog
 * and writes the chosen number into the caller's row.
 */
#include "ui/ConversionCostSearchForm.h"

#include "data/DB.h"
#include "vcl/DBGrids.h"

#include <QtWidgets/QLineEdit>

namespace {
TNvSearchForm::TSearchSetup ConversionCostSearchSetup()
{
    // The field names must agree with the select list in the constructor below, from which the
    // chosen number and key are read as well.
    TNvSearchForm::TSearchSetup s;
    s.NoField = QStringLiteral("EXPENSENO");
    s.NameField = QStringLiteral("EXPENSENAME");
    s.NoColumn = QStringLiteral("ExpenseNo");
    s.NameColumn = QStringLiteral("ExpenseName");
    // The list keeps its order by number whichever box narrows it.
    s.FilterLine = 2;
    s.BlanksAsWildcard = false;
    s.NameFindsNumber = false;
    s.SwallowedKeys = QStringLiteral("'%");
    s.Events = {QStringLiteral("PROD_EXPENSE")};
    return s;
}
} // namespace

TfrmSearchExpense::TfrmSearchExpense(QWidget* owner)
    : TNvSearchForm(owner, QStringLiteral("frmSearchExpense"), QStringLiteral("Convertion Cost"), ConversionCostSearchSetup(),
                    {QStringLiteral("select EXPENSEID, EXPENSENO, EXPENSENAME, GLACCOUNT, SUSPENDED from ProdExpense"),
                     QStringLiteral("where coalesce(Suspended, 0) <> 1"), QString(), QStringLiteral("order by ExpenseNo")},
                    QStringLiteral("Cost No."), QStringLiteral("Cost Name"))
{
    editNo->setObjectName(QStringLiteral("editFindItemNo"));
    editNo->setMaxLength(30);
    editName->setObjectName(QStringLiteral("editFindItemDescription"));
    editName->setMaxLength(60);
    AddColumn(QStringLiteral("EXPENSENO"), QStringLiteral("Cost No."), 140);
    AddColumn(QStringLiteral("EXPENSENAME"), QStringLiteral("Cost Name"), 280);
}

TfrmSearchExpense::TfrmSearchExpense(QWidget* owner, TIBDatabase* database, TIBTransaction* transaction,
                                     TField* expenseNoField)
    : TfrmSearchExpense(owner)
{
    // The order matters: the form is bound first, then the list is opened, and only an open list
    // is searched.
    Bind(database, transaction);
    OpenQuery();
    if (expenseNoField && !expenseNoField->AsString().isEmpty())
        FindExpense(expenseNoField->AsString());
}

bool SelectConversionCostForGrid(TIBDatabase* database, TIBTransaction* transaction, TDataSet& dataSet,
                                 TField& numberField, TField* /*idField*/, TDBGrid* grid)
{
    TfrmSearchExpense form(nullptr, database, transaction, &numberField);
    form.AfterConstruction();
    // Text typed in the cell is looked for after the field's own value, so it decides where the
    // list ends up.
    const QString typed = TakeGridEditorText(grid);
    if (!typed.isEmpty())
        form.FindExpense(typed);
    // Cancel leaves before the dataset is touched, so the row keeps both its state and its number.
    if (ShowSearchForm(form) != mrOk)
        return false;
    const QString number = form.GetExpenseNo();
    if (grid && grid->EditorMode())
        grid->HideEditor();
    // A row already being edited or inserted is left in that state. Nothing is posted here; that
    // remains with the caller.
    if (dataSet.State() == TDataSetState::dsBrowse)
        dataSet.Edit();
    numberField.SetAsString(number);
    if (grid)
        grid->InvalidateGrid();
    return true;
}
