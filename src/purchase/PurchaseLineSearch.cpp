#include "purchase/PurchaseLineSearch.h"

#include "core/UtilityDialog.h"
#include "inventory/ItemSearchForm.h"
#include "lists/SearchForms.h"
#include "vcl/Controls.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableWidget>

namespace {
bool WindowOpen(const char* name)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == QLatin1String(name))
            return true;
    return false;
}
} // namespace

QString TakeTypedCellText(QTableWidget* grid, const QString& cellText)
{
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (!editor || !grid->isAncestorOf(editor))
        return cellText;
    const QString typed = editor->text();
    // The editor closes on the cell's own text: nothing typed reaches the line.
    const QSignalBlocker blocker(grid);
    editor->setText(cellText);
    grid->setFocus();
    QApplication::processEvents();
    return typed;
}

bool SearchPurchaseItem(TIBDatabase* database, const QString& typed, QString& chosen, QString* newItemBuffer,
                        HWND caller)
{
    if (IsItemSearchOpen())
        return false;
    TfrmItemSearch search(nullptr);
    search.AfterConstruction();
    search.Bind(database);
    search.SetWhereLine(TfrmItemSearch::DefaultItemLines().value(2) + QStringLiteral(" and ItemType in (0, 1)"));
    search.OpenItems();
    if (!typed.trimmed().isEmpty())
        search.StartSearch(typed.trimmed());
    if (newItemBuffer) {
        search.CallerHandle = caller;
        search.AllowNewItem(newItemBuffer);
    }
    if (search.ShowModal() != mrOk)
        return false;
    chosen = search.GetSelectedItemNo().trimmed();
    return !chosen.isEmpty();
}

bool SearchDepartmentNo(TIBDatabase* database, const QString& typed, QString& chosen)
{
    if (WindowOpen("frmDepartment"))
        return false;
    TfrmDepartment search(nullptr);
    search.AfterConstruction();
    search.Bind(database);
    search.OpenQuery();
    if (!typed.trimmed().isEmpty())
        search.FindDepartment(typed.trimmed());
    if (ShowSearchForm(search) != mrOk || search.IsEmptyList())
        return false;
    chosen = search.GetDeptNo();
    return true;
}

bool SearchProjectNo(TIBDatabase* database, const QString& typed, QString& chosen)
{
    if (WindowOpen("frmProjectSearch"))
        return false;
    TfrmProjectSearch search(nullptr);
    search.AfterConstruction();
    search.Bind(database);
    search.SetProjectType(-1);
    search.OpenQuery();
    if (!typed.trimmed().isEmpty())
        search.FindProject(typed.trimmed());
    if (ShowSearchForm(search) != mrOk || search.IsEmptyList())
        return false;
    chosen = search.GetProjectNo();
    return true;
}

bool SearchReservedValue(TIBDatabase* database, int index, const QString& typed,
                         QString& chosen)
{
    if (WindowOpen("frmItemReservedSearch"))
        return false;
    chosen = typed;
    return SelectItemReservedValue(database, nullptr, index, chosen);
}
