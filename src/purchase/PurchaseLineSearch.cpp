#include "purchase/PurchaseLineSearch.h"

#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "core/UtilityDialog.h"
#include "inventory/ItemSearchForm.h"
#include "ledger/MemorizeDetailForm.h"
#include "lists/ProjectSelectionForm.h"
#include "lists/SearchForms.h"
#include "purchase/PurchaseDocumentText.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "shell/ShowPage.h"
#include "ui/EntryLookups.h"
#include "vcl/Controls.h"

#include <memory>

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

QStringList ItemUnits(TIBDatabase* database, const QString& itemNo)
{
    if (itemNo.trimmed().isEmpty())
        return {};
    return ReadCompany(database, [&](TIBSQL& q) {
        QStringList units;
        ExecSQLValues(q, QStringLiteral("select UNIT1, UNIT2, UNIT3 from ITEM where ITEMNO = ?"), {itemNo.trimmed()});
        if (!q.Eof())
            for (int k = 0; k < 3; ++k)
                if (!q.Fields(k).AsString().isEmpty())
                    units << q.Fields(k).AsString();
        return units;
    });
}

bool SearchReservedValue(TIBDatabase* database, int index, const QString& typed,
                         QString& chosen)
{
    if (WindowOpen("frmItemReservedSearch"))
        return false;
    chosen = typed;
    return SelectItemReservedValue(database, nullptr, index, chosen);
}

// ---- the grid's line commands

bool TPurchaseGridCommands::IsSearchColumn(int column) const
{
    return column == ItemColumn || (column >= 0 && (column == DeptColumn || column == ProjectColumn)) ||
           (ReservedColumn >= 0 && column >= ReservedColumn && column < ReservedColumn + 10);
}

bool TPurchaseGridCommands::SearchInstead(int row, int column, const QString& typed)
{
    const QString number = typed.trimmed();
    if (number.isEmpty() || !TPreferenceData::GetAutoShowSearchForm() ||
        (column != ItemColumn && column != DeptColumn && column != ProjectColumn))
        return false;
    const bool known = ReadCompany(Database, [&](TIBSQL& q) {
        if (column == ItemColumn)
            return SelectExists(q, QStringLiteral("select 1 from ITEM where ITEMNO = ?"), {number});
        if (column == DeptColumn)
            return SelectExists(q, QStringLiteral("select 1 from DEPARTMENT where DEPTNO = ?"), {number});
        return SelectExists(q, QStringLiteral("select 1 from PROJECT where PROJECTNO = ? and coalesce(SUSPENDED, 0) = 0 "
                                              "and coalesce(FINISHED, 0) = 0"),
                            {number});
    });
    if (known)
        return false;
    QMetaObject::invokeMethod(Grid, [this, row, column, number] { SearchCell(row, column, &number); },
                              Qt::QueuedConnection);
    return true;
}

void TPurchaseGridCommands::SearchCell(int row, int column, const QString* seed)
{
    if (row < 0 || !IsSearchColumn(column))
        return;
    const bool hasLine = row < LineCount();
    // A line whose item is fixed keeps it; the other searches need a line.
    if (column == ItemColumn ? hasLine && ItemFixed(row) : !hasLine)
        return;
    const QString cell = Grid->item(row, column) ? Grid->item(row, column)->text() : QString();
    const QString typed = seed ? *seed : TakeTypedCellText(Grid, cell);
    QString chosen;
    bool picked = false;
    RunGuarded([&] {
        if (column == ItemColumn)
            picked = SearchPurchaseItem(Database, typed, chosen, &FItemBuffer, Window);
        else if (column == DeptColumn)
            picked = SearchDepartmentNo(Database, typed, chosen);
        else if (column == ProjectColumn)
            picked = SearchProjectNo(Database, typed, chosen);
        else
            picked = SearchReservedValue(Database, column - ReservedColumn + 1, typed, chosen);
    });
    Grid->setFocus();
    if (!picked || chosen == cell)
        return;
    Grid->setCurrentCell(row, column);
    SetCellText(row, column, chosen);
    // On to the next column once the item is there.
    if (column == ItemColumn && row < LineCount() && LineItem(row) == chosen)
        Grid->setCurrentCell(row, NextColumn);
}

int TPurchaseGridCommands::LineForNewItem()
{
    int row = Grid->currentRow();
    if (row < 0 || (row < LineCount() && !LineItem(row).isEmpty())) {
        EnsureEmptyRow();
        row = Grid->rowCount() - 1;
    }
    return row;
}

void TPurchaseGridCommands::NewLineWithSearch()
{
    const int row = LineForNewItem();
    Grid->setCurrentCell(row, ItemColumn);
    SearchCell(row, ItemColumn);
}

void TPurchaseGridCommands::NewItem()
{
    const int row = Grid->currentRow();
    if (row >= 0 && row < LineCount() && !LineItem(row).isEmpty())
        return;
    RunGuarded([&] {
        CheckCreateRight(MayCreateItems());
        FItemBuffer.clear();
        TParamData params;
        params.CallerHandle = Window;
        params.CallerMessage = 1030;
        params.ResultBuffer = &FItemBuffer;
        OpenPage(QStringLiteral("TShowPage_Item"), QStringLiteral(" "), params);
    });
}

void TPurchaseGridCommands::TakeNewItem()
{
    const QString itemNo = FItemBuffer.trimmed();
    FItemBuffer.clear();
    if (itemNo.isEmpty())
        return;
    const int row = LineForNewItem();
    Grid->setCurrentCell(row, ItemColumn);
    SetCellText(row, ItemColumn, itemNo);
    if (row < LineCount() && LineItem(row) == itemNo)
        Grid->setCurrentCell(row, NextColumn);
}

// ---- memorized documents and project lines

QStringList ChooseMemorized(QWidget* parent, TIBDatabase* database, int typeCode, int userID)
{
    TfrmChooseInvoice choose(parent, ProjectResourceString::STR_MEMORIZE.Text(),
                             MemorizedTransactionsForUser(database, typeCode, userID));
    return choose.ShowModal() == mrOk ? choose.Chosen() : QStringList();
}

void ShowMemorizeDialog(QWidget* parent, TIBDatabase* database, int transactionID, int typeCode, int userID,
                        std::function<int(TIBSQL&, const QString&, const QString&, bool)> memorize)
{
    if (transactionID <= 0)
        throw Exception(Format(PurchaseDocumentText::CANNOT_CREATE.Text(), {ProjectResourceString::STR_MEMORIZE.Text()}));
    TfrmMemorizeDetail dialog(parent, database, transactionID, typeCode, userID);
    dialog.MemorizeDocument = std::move(memorize);
    dialog.ShowModal();
}

QStringList ChooseProjectLines(QWidget* parent, TIBDatabase* database, bool jobs, TProjectJobDocument kind, int userID)
{
    std::unique_ptr<TfrmDataSelectionProjectFiltered> selection;
    if (jobs)
        selection = std::make_unique<TfrmProjectJobSelection>(parent, database);
    else if (kind == TProjectJobDocument::Requisition)
        selection = std::make_unique<TfrmProjectBudgetItemReqSelection>(parent, database, userID);
    else if (kind == TProjectJobDocument::PurchaseOrder)
        selection = std::make_unique<TfrmProjectBudgetItemPOSelection>(parent, database, userID);
    else
        selection = std::make_unique<TfrmProjectBudgetItemSelection>(parent, database, kind, userID);
    return selection->ShowModal() == mrOk ? selection->ResultList : QStringList();
}
