#pragma once
// The searches the line grids of the purchase order and the requisition open from a cell (its
// button: a double click, Ctrl+Enter, or the grid's New command): the item (of the kinds a
// purchase takes), the department, the project and a value of a custom field. Each opens on
// what the clerk typed into the cell, is modal, and hands back the number chosen; the grid puts
// it into the cell, so the document's own rule for the typed number runs on it. Also the other
// commands both windows share: memorized documents and lines from contractor projects.

#include "vcl/Messages.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

class QTableWidget;
class TIBDatabase;
class TIBTransaction;
struct TParamData;

// What the clerk typed into the grid's open cell editor, or the cell's own text when none is
// open. The editor is closed on the cell's own text (the search hands the choice over, not the
// typing).
QString TakeTypedCellText(QTableWidget* grid, const QString& cellText);

// Each reads in a read transaction of its own and returns true when the clerk chose a row; the
// number (the value) is then in chosen. No second dialog opens while one is open.
// With a buffer the item search offers "New Item": the item card writes the new item's number
// into it and tells the caller's window (message 1030).
bool SearchPurchaseItem(TIBDatabase* database, const QString& typed, QString& chosen, QString* newItemBuffer = nullptr,
                        HWND caller = 0);
bool SearchDepartmentNo(TIBDatabase* database, const QString& typed, QString& chosen);
// projectType 0 or 1 lists projects of that type only; -1 lists both.
bool SearchProjectNo(TIBDatabase* database, const QString& typed, QString& chosen, int projectType = -1);
// The units of an item, its first unit first (none for an empty number).
QStringList ItemUnits(TIBDatabase* database, const QString& itemNo);
// index: the custom field, 1 to 10.
bool SearchReservedValue(TIBDatabase* database, int index, const QString& typed,
                         QString& chosen);

#include "core/ProjectJobActivities.h"
#include "ui/ChoiceButton.h"

#include <QtCore/QStringList>

#include <functional>

class QEvent;
class QMenu;
class QObject;
class QWidget;
class TIBSQL;

// The line commands the order and the requisition windows share over their grid: the cell
// searches, "New" (a line with the item search), the item card for a new item and the new item
// it reports. The window tells it its columns and lines; a chosen number goes into the cell as
// if typed.
class TPurchaseGridCommands {
public:
    QTableWidget* Grid = nullptr;
    TIBDatabase* Database = nullptr;
    HWND Window = 0;                    // told (1030) when an item card saves a new item
    int ItemColumn = 0, NextColumn = 1; // the column after the item once it is chosen
    int DeptColumn = -1, ProjectColumn = -1;
    int ReservedColumn = -1;            // the first of the ten custom fields
    std::function<int()> LineCount;
    std::function<QString(int)> LineItem;
    // The line's item may no longer change (received, ordered): no item search.
    std::function<bool(int)> ItemFixed;
    // Adds the grid's empty row at the end when it has none.
    std::function<void()> EnsureEmptyRow;
    // Shows a line as the document holds it.
    std::function<void(int)> ShowLine;
    // The window's flag that it is filling the grid itself (no cell hands its text over).
    bool* Filling = nullptr;
    // Opens a page of the program.
    std::function<void(const QString& page, const QString& idText, const TParamData& params)> OpenPage;
    // The clerk's right to enter items.
    std::function<bool()> MayCreateItems;
    // Runs before the item, department or project search the cell's button opens (not before
    // the one a typed unknown number opens); a refusal it raises is shown and nothing opens.
    std::function<void()> CheckBeforeSearch;

    // The grid, its window and its columns.
    void Attach(QTableWidget* grid, TIBDatabase* database, HWND window, bool* filling, int itemColumn,
                int nextColumn, int deptColumn, int projectColumn, int reservedColumn);
    bool IsSearchColumn(int column) const;
    // Puts a text into a cell as if typed.
    void SetCellText(int row, int column, const QString& text);
    // The cell's search, on what the clerk typed into its editor (or on seed, when given).
    void SearchCell(int row, int column, const QString* seed = nullptr);
    // A number typed into the item, department or project cell that names nothing the cell
    // takes: with the auto-search switch on, the cell's search opens on it once the editor is
    // done and true is returned (the line keeps what it held); false leaves the text to the
    // document's own rule.
    bool SearchInstead(int row, int column, const QString& typed);
    // The keys and clicks of the grid the commands answer: a double click on a cell that searches,
    // Ctrl+Enter (the cell's search), Ctrl+I ("New") and Ctrl+E ("New Item"); true when taken.
    bool GridEvent(QObject* watched, QEvent* event);
    // The grid's menu of line commands: "New" and "New Item" (enabled on a line without item)
    // under the names given, and "Delete" running deleteRow.
    QMenu* AddLineMenu(const char* menuName, const char* newName, const char* deleteName,
                       std::function<void()> deleteRow);
    // The current line when it has no item, else a new one at the end, with the item search.
    void NewLineWithSearch();
    // The item card for a new item; none on a line that has one.
    void NewItem();
    // The item card saved the new item: it goes on the current line when that has none, else on
    // a new line.
    void TakeNewItem();

private:
    int LineForNewItem();
    QString FItemBuffer;
};

// The "Memorize" button of a purchase window: "Get from Memorize" (ticked) or "Memorize
// Transaction" (its menu item named memorizeName).
TChoiceButton NewMemorizeButton(QWidget* window, const QString& name, const char* memorizeName,
                                std::function<void()> getFromMemorize, std::function<void()> memorize);
// The "From Project" button: "From Project(Job)" or "From Project(Budget)" (ticked); shown only
// for a company that keeps projects.
TChoiceButton NewFromProjectButton(QWidget* window, std::function<void(int choice)> run);
enum FromProjectChoice { FromProjectJob, FromProjectBudget };

// The memorized transactions of the type the user ticks (their numbers); none on Cancel.
QStringList ChooseMemorized(QWidget* parent, TIBDatabase* database, int typeCode, int userID,
                            TIBTransaction* transaction = nullptr);
// The memorize dialog for a saved document: memorize(q, number, description, administrator)
// keeps it and returns the memorized transaction's ID.
void ShowMemorizeDialog(QWidget* parent, TIBDatabase* database, int transactionID, int typeCode, int userID,
                        std::function<int(TIBSQL&, const QString&, const QString&, bool)> memorize);
// The project jobs (jobs) or the budget items the clerk ticks for a document of the kind; none
// on Cancel. The lists read in the document's transaction.
QStringList ChooseProjectLines(QWidget* parent, TIBDatabase* database, TIBTransaction* transaction, bool jobs,
                               TProjectJobDocument kind, int userID);
// The choice of the From Project button: the jobs or the budget items the clerk ticks go to the
// document's addJobs or addBudgetItems.
void TakeProjectLines(QWidget* parent, TIBDatabase* database, TIBTransaction* transaction, int choice, TProjectJobDocument kind,
                      int userID, const std::function<void(const QStringList&)>& addJobs,
                      const std::function<void(const QStringList&)>& addBudgetItems);
