/*
 * Runs the searches and line commands of the purchase grids. A double click, key or menu command
 * reaches SearchCell, which opens the search for the column and writes the choice into the cell;
 * the window's own handling of that change is what brings it to the line. Attach must come first,
 * since the other commands work on the grid, columns and filling flag it stores. New items come
 * back later through a shared buffer that TakeNewItem empties. The free functions at the end serve
 * memorized documents and project lines.
 */
#include "purchase/PurchaseLineSearch.h"
#include "core/ItemCons.h"

#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityLookup.h"
#include "core/UtilityQuery.h"
#include "core/UtilityDialog.h"
#include "inventory/ItemSearchForm.h"
#include "ledger/MemorizeDetailForm.h"
#include "ui/ChooseForm.h"
#include "ui/ProjectSelectionForm.h"
#include "ui/SearchForms.h"
#include "purchase/PurchaseDocumentText.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "ui/ShowPage.h"
#include "ui/EntryLookups.h"
#include "ui/EntryShortcuts.h"
#include "vcl/Controls.h"

#include <memory>

#include <QtGui/QAction>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>

namespace {
// Looks for a visible top-level window by object name; a hidden one doesn't count. The searches
// below use it to refuse a second window of the same kind.
bool WindowOpen(const char* name)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == QLatin1String(name))
            return true;
    return false;
}
} // namespace

// Gives the text being typed in the cell's open editor, or cellText when the focus is not in a
// line edit inside the grid. It has to run before a search window opens, because that takes the
// focus away from the editor.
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
    // Lets the events left by the focus change run while the grid's signals are still blocked;
    // later they would be seen as an edit.
    QApplication::processEvents();
    return typed;
}

bool SearchPurchaseItem(TIBDatabase* database, const QString& typed, QString& chosen, QString* newItemBuffer,
                        HWND caller)
{
    // A search already open counts as nothing chosen, and chosen is left alone.
    if (IsItemSearchOpen())
        return false;
    TfrmItemSearch search(nullptr);
    search.AfterConstruction();
    search.Bind(database);
    // Leaves out types 2 and 3, which CheckPurchasedItemType would refuse once they were entered.
    search.SetWhereLine(TfrmItemSearch::DefaultItemLines().value(2) + QStringLiteral(" and ItemType in (0, 1)"));
    search.OpenItems();
    if (!typed.trimmed().isEmpty())
        search.StartSearch(typed.trimmed());
    // Only a caller with a buffer offers new items. The buffer must outlive this call if the item
    // is answered after the search has closed.
    if (newItemBuffer) {
        search.CallerHandle = caller;
        search.AllowNewItem(newItemBuffer);
    }
    if (search.ShowModal() != mrOk)
        return false;
    chosen = search.GetSelectedItemNo().trimmed();
    // An OK without an item number is no choice either, though chosen has been emptied by then.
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
    // OK on an empty list picks nothing; chosen then keeps its old value.
    if (ShowSearchForm(search) != mrOk || search.IsEmptyList())
        return false;
    chosen = search.GetDeptNo();
    return true;
}

bool SearchProjectNo(TIBDatabase* database, const QString& typed, QString& chosen, int projectType)
{
    if (WindowOpen("frmProjectSearch"))
        return false;
    TfrmProjectSearch search(nullptr);
    search.AfterConstruction();
    search.Bind(database);
    search.SetProjectType(projectType);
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
    // A blank item number gives an empty list without reading the database.
    if (itemNo.trimmed().isEmpty())
        return {};
    return ReadCompany(database, [&](TIBSQL& q) {
        TInfo_Item item;
        item.LoadItem(q, itemNo.trimmed());
        return item.Units();
    });
}

bool SearchReservedValue(TIBDatabase* database, int index, const QString& typed,
                         QString& chosen)
{
    if (WindowOpen("frmItemReservedSearch"))
        return false;
    // chosen carries the typed text into the search, so it may have changed even when the result
    // is false; callers must look at the result first.
    chosen = typed;
    return SelectItemReservedValue(database, nullptr, index, chosen);
}

// ---- the grid's line commands

bool TPurchaseGridCommands::IsSearchColumn(int column) const
{
    // An optional column may be negative when the grid lacks it. The tests for that keep a current
    // column of -1 from matching a missing department or project column. The reserved values take
    // ten columns in a row: starting at 20 they are 20 to 29.
    return column == ItemColumn || (column >= 0 && (column == DeptColumn || column == ProjectColumn)) ||
           (ReservedColumn >= 0 && column >= ReservedColumn && column < ReservedColumn + 10);
}

// Only stores what it is given. The filling flag stays the window's own variable, so it must live
// as long as the commands are used.
void TPurchaseGridCommands::Attach(QTableWidget* grid, TIBDatabase* database, HWND window, bool* filling,
                                   int itemColumn, int nextColumn, int deptColumn, int projectColumn,
                                   int reservedColumn)
{
    Grid = grid;
    Database = database;
    Window = window;
    Filling = filling;
    ItemColumn = itemColumn;
    NextColumn = nextColumn;
    DeptColumn = deptColumn;
    ProjectColumn = projectColumn;
    ReservedColumn = reservedColumn;
}

// Writes a cell as if the clerk had entered it. A missing cell is first created with the filling
// flag raised, and the flag is put back to its earlier value before the text is set, so the text
// change is the one the window sees as an entry.
void TPurchaseGridCommands::SetCellText(int row, int column, const QString& text)
{
    EnsureEmptyRow();
    if (!Grid->item(row, column)) {
        const bool filling = *Filling;
        *Filling = true;
        Grid->setItem(row, column, new QTableWidgetItem);
        *Filling = filling;
    }
    Grid->item(row, column)->setText(text);
}

// Returns true for an event it has dealt with. Double clicks arrive at the grid's viewport but key
// presses at the grid itself, so the event filter must be on both.
bool TPurchaseGridCommands::GridEvent(QObject* watched, QEvent* event)
{
    if (watched == Grid->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const QModelIndex index = Grid->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        if (!index.isValid() || !IsSearchColumn(index.column()))
            return false;
        Grid->setCurrentCell(index.row(), index.column());
        const int row = index.row(), column = index.column();
        // Queued, so that the modal search starts after the mouse event has been finished. Row and
        // column are copied because the current cell may have moved by then.
        QMetaObject::invokeMethod(Grid, [this, row, column] { SearchCell(row, column); }, Qt::QueuedConnection);
        return true;
    }
    if (watched != Grid || event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // The searches open once the key is done (the cell editor has handed over its text).
    if (IsCtrlKey(key, Qt::Key_I))
        return RunOncePerPress(key, [this] {
            QMetaObject::invokeMethod(Grid, [this] { NewLineWithSearch(); }, Qt::QueuedConnection);
        });
    if (IsCtrlKey(key, Qt::Key_E))
        return RunOncePerPress(key, [this] { NewItem(); });
    if (key->modifiers() == Qt::ControlModifier && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter))
        return RunOncePerPress(key, [this] {
            // The cell is noted at the key press, not when the queued search runs.
            const int row = Grid->currentRow(), column = Grid->currentColumn();
            QMetaObject::invokeMethod(Grid, [this, row, column] { SearchCell(row, column); }, Qt::QueuedConnection);
        });
    return false;
}

// Builds the grid's context menu. The menu belongs to the grid and is the context of its
// connections, so they end with it. Deleting differs by window and is passed in.
QMenu* TPurchaseGridCommands::AddLineMenu(const char* menuName, const char* newName, const char* deleteName,
                                          std::function<void()> deleteRow)
{
    auto* menu = new QMenu(Grid);
    menu->setObjectName(QString::fromLatin1(menuName));
    const auto command = [menu](const char* name, const char* caption, QKeySequence keys, std::function<void()> run) {
        QAction* a = menu->addAction(QString::fromLatin1(caption));
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(keys);
        a->setShortcutContext(Qt::WidgetShortcut);
        QObject::connect(a, &QAction::triggered, menu, std::move(run));
        return a;
    };
    command(newName, "New", QKeySequence(Qt::CTRL | Qt::Key_I), [this] { NewLineWithSearch(); });
    command(deleteName, "Delete", QKeySequence(Qt::CTRL | Qt::Key_Delete), std::move(deleteRow));
    QAction* newItem = command("NewItem1", "New Item", QKeySequence(Qt::CTRL | Qt::Key_E), [this] { NewItem(); });
    Grid->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(Grid, &QWidget::customContextMenuRequested, menu, [this, menu, newItem](const QPoint& at) {
        // A new item only for a line without one.
        const int row = Grid->currentRow();
        newItem->setEnabled(row < 0 || row >= LineCount() || LineItem(row).isEmpty());
        menu->popup(Grid->viewport()->mapToGlobal(at));
    });
    return menu;
}

// Decides whether a typed number that isn't known should open a search instead of being entered.
// True means the search is on its way and the caller must not process the entry; false lets the
// entry go on. Blank text, a preference that is off and the reserved columns give false.
bool TPurchaseGridCommands::SearchInstead(int row, int column, const QString& typed)
{
    const QString number = typed.trimmed();
    if (number.isEmpty() || !TPreferenceData::GetAutoShowSearchForm() ||
        (column != ItemColumn && column != DeptColumn && column != ProjectColumn))
        return false;
    // Known means the line could take it: a project that is suspended or finished counts as
    // unknown, so typing its number opens the search.
    const bool known = ReadCompany(Database, [&](TIBSQL& q) {
        if (column == ItemColumn)
            return SelectItemByNo(q, number);
        if (column == DeptColumn)
            return SelectExists(q, QStringLiteral("select 1 from DEPARTMENT where DEPTNO = ?"), {number});
        // A main project whose sub-projects take the lines is no project a line takes either.
        return SelectExists(q, QStringLiteral("select 1 from PROJECT p where p.PROJECTNO = ? and coalesce(p.SUSPENDED, 0) = 0 "
                                              "and coalesce(p.FINISHED, 0) = 0 and not (coalesce(p.TYPEOFPROJECT, 0) = 0 "
                                              "and exists (select 1 from PROJECT s where s.SUBPROJECTID = p.PROJECTID))"),
                            {number});
    });
    if (known)
        return false;
    // The lambda owns a copy of the number, so the pointer handed to SearchCell stays valid for
    // the whole call. The search runs only after the cell has been restored below.
    QMetaObject::invokeMethod(Grid, [this, row, column, number] { SearchCell(row, column, &number); },
                              Qt::QueuedConnection);
    // The line keeps what it held.
    if (row < LineCount()) {
        ShowLine(row);
    } else if (QTableWidgetItem* item = Grid->item(row, column)) {
        // Below the last line there is nothing to show again, so the cell is blanked with the flag
        // raised, to keep this from counting as an entry.
        const bool filling = *Filling;
        *Filling = true;
        item->setText(QString());
        *Filling = filling;
    }
    return true;
}

// Opens the search for one cell and enters the choice. With a seed, from SearchInstead, the search
// starts from that text; without one it starts from what is in the editor or the cell, after the
// window's own check.
void TPurchaseGridCommands::SearchCell(int row, int column, const QString* seed)
{
    if (row < 0 || !IsSearchColumn(column))
        return;
    const bool hasLine = row < LineCount();
    // A line whose item is fixed keeps it; the other searches need a line.
    if (column == ItemColumn ? hasLine && ItemFixed(row) : !hasLine)
        return;
    const QString cell = Grid->item(row, column) ? Grid->item(row, column)->text() : QString();
    // A check that fails ends the search before the editor is touched. The reserved columns go
    // without this check.
    if (!seed && CheckBeforeSearch && (column == ItemColumn || column == DeptColumn || column == ProjectColumn) &&
        !RunGuarded([this] { CheckBeforeSearch(); }))
        return;
    const QString typed = seed ? *seed : TakeTypedCellText(Grid, cell);
    QString chosen;
    bool picked = false;
    // A search that fails leaves picked false, so the cell is not changed. The reserved values are
    // counted from 1: with the first at column 20, column 23 asks for value 4.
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
    // Choosing what the cell already holds is no change and must not set off the line's handling
    // again.
    if (!picked || chosen == cell)
        return;
    Grid->setCurrentCell(row, column);
    // This may create the line or be refused by the window, so the line is read back before the
    // cursor moves on; after a refusal it stays on the item.
    SetCellText(row, column, chosen);
    // On to the next column once the item is there.
    if (column == ItemColumn && row < LineCount() && LineItem(row) == chosen)
        Grid->setCurrentCell(row, NextColumn);
}

// Keeps the current row when it has no item yet, else takes the empty row at the end. With three
// filled lines and the cursor on row 1, the grid has a fourth row and the result is 3.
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
    // Passes no seed, so the window's check runs here as well.
    SearchCell(row, ItemColumn);
}

void TPurchaseGridCommands::NewItem()
{
    const int row = Grid->currentRow();
    // The same condition greys out the menu command, but Ctrl+E gets here without the menu.
    if (row >= 0 && row < LineCount() && !LineItem(row).isEmpty())
        return;
    RunGuarded([&] {
        CheckCreateRight(MayCreateItems());
        // Emptied before the page gets its address, so a number left from an earlier answer can't
        // be taken for the new one.
        FItemBuffer.clear();
        OpenPage(QStringLiteral("TShowPage_Item"), QStringLiteral(" "), AnsweringParams(Window, 1030, &FItemBuffer));
    });
}

// Enters the item number left in the buffer by the item page or the item search. The row is chosen
// now, not when the item was asked for, since the clerk may have moved meanwhile.
void TPurchaseGridCommands::TakeNewItem()
{
    const QString itemNo = FItemBuffer.trimmed();
    // Emptied before the line is touched, so a second call for the same answer does nothing.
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

TChoiceButton NewMemorizeButton(QWidget* window, const QString& name, const char* memorizeName,
                                std::function<void()> getFromMemorize, std::function<void()> memorize)
{
    return NewChoiceButton(window, name, QStringLiteral("bookmark-new"),
                           {{"mnuGetMemorize", "Get from Memorize"}, {memorizeName, "Memorize Transaction"}},
                           [getFromMemorize, memorize](int choice) {
                               // The choice is the position in the list above: 0 gets a memorized
                               // document, the other one memorizes.
                               if (choice == 0)
                                   getFromMemorize();
                               else
                                   memorize();
                           });
}

TChoiceButton NewFromProjectButton(QWidget* window, std::function<void(int choice)> run)
{
    TChoiceButton b = NewChoiceButton(window, QStringLiteral("btnSelectfrProject"), QStringLiteral("view-list-tree"),
                                      {{"mnuSelectJob", "From Project(Job)"}, {"mnuSelectBudget", "From Project(Budget)"}},
                                      std::move(run));
    // Budget is the choice to start with; the button shows only when the preferences are loaded
    // and projects are in use.
    b.Check(FromProjectBudget);
    const TPreferenceData* preferences = GetPreferenceData();
    b.Button->setVisible(preferences && preferences->MultiProject);
    return b;
}

QStringList ChooseMemorized(QWidget* parent, TIBDatabase* database, int typeCode, int userID, TIBTransaction* transaction)
{
    return ChooseSourceDocuments(parent, database, transaction, TfrmChooseInvoice::skMemorized,
                                 ProjectResourceString::STR_MEMORIZE.Text(), 0, typeCode, userID);
}

void ShowMemorizeDialog(QWidget* parent, TIBDatabase* database, int transactionID, int typeCode, int userID,
                        std::function<int(TIBSQL&, const QString&, const QString&, bool)> memorize)
{
    // A document without a positive ID has not been stored, so there is nothing to memorize.
    if (transactionID <= 0)
        throw Exception(Format(PurchaseDocumentText::CANNOT_CREATE.Text(), {ProjectResourceString::STR_MEMORIZE.Text()}));
    TfrmMemorizeDetail dialog(parent, database, transactionID, typeCode, userID);
    // Has to be set before the dialog is shown, because ShowModal returns only when it has closed.
    dialog.MemorizeDocument = std::move(memorize);
    dialog.ShowModal();
}

QStringList ChooseProjectLines(QWidget* parent, TIBDatabase* database, TIBTransaction* transaction, bool jobs,
                               TProjectJobDocument kind, int userID)
{
    // The dialogs get the address of this list, so it is declared before them and outlives them.
    QStringList chosen;
    TIBTransaction* const t = transaction;
    std::unique_ptr<TfrmDataSelectionProjectFiltered> selection;
    // Jobs use one dialog for every kind of document; only budget items have a dialog by kind,
    // with a general one for the rest.
    if (jobs)
        selection = std::make_unique<TfrmProjectJobSelection>(parent, database, t, &chosen);
    else if (kind == TProjectJobDocument::Requisition)
        selection = std::make_unique<TfrmProjectBudgetItemReqSelection>(parent, database, t, &chosen, userID);
    else if (kind == TProjectJobDocument::PurchaseOrder)
        selection = std::make_unique<TfrmProjectBudgetItemPOSelection>(parent, database, t, &chosen, userID);
    else if (kind == TProjectJobDocument::PurchaseInvoice)
        selection = std::make_unique<TfrmProjectBudgetItemPISelection>(parent, database, t, &chosen, userID);
    else if (kind == TProjectJobDocument::ReceiveItem)
        selection = std::make_unique<TfrmProjectBudgetItemRISelection>(parent, database, t, &chosen, userID);
    else
        selection = std::make_unique<TfrmProjectBudgetItemSelection>(parent, database, t, &chosen, kind, userID);
    selection->AfterConstruction();
    // Whatever a cancelled dialog left in the list is dropped.
    return selection->ShowModal() == mrOk ? chosen : QStringList();
}

void TakeProjectLines(QWidget* parent, TIBDatabase* database, TIBTransaction* transaction, int choice, TProjectJobDocument kind,
                      int userID, const std::function<void(const QStringList&)>& addJobs,
                      const std::function<void(const QStringList&)>& addBudgetItems)
{
    const bool jobs = choice == FromProjectJob;
    // After a cancel the list is empty and the callback still runs, so both callbacks must accept
    // an empty list.
    const QStringList chosen = ChooseProjectLines(parent, database, transaction, jobs, kind, userID);
    if (jobs)
        addJobs(chosen);
    else
        addBudgetItems(chosen);
}
