#pragma once
// The browse list of a master-record kind: the kind's data module in list mode behind the grid.
// New and Edit open the kind's card through its page, Delete deletes through the module
// (after "Do you wish to delete %s ?"), Refresh reopens keeping the current row. A card the
// list opened and saved shows in the list at once. Another user's saved card reaches the list
// through the table's database event, on which the module reopens the list, or (MarkStale) the
// list is marked stale until the clerk refreshes it.

#include "ui/NvListForm.h"

#include <functional>
#include <memory>
#include <vector>

class TIBDatabase;
class TIBEvents;
class TMasterRecordDM;
class TResString;
class TfrmMasterRecordList;

// A command of a list's pop-up menu beyond the common ones: its object name (the language
// files' key), its English caption and what it does on the list.
struct TListPopupCommand {
    QString ObjectName;
    QString Caption;
    std::function<void(TfrmMasterRecordList& list)> Run;
};

struct TMasterListKind {
    QString FormName;     // "frmCurrencies"
    QString Caption;      // "Currencies"
    QString CardPage;     // "TShowPage_Currency"
    QStringList Columns;  // the grid's fields, in order
    // The kind's module in list mode.
    std::function<TMasterRecordDM*(QObject* owner, TIBDatabase* database, int userID)> CreateModule;
    // The find boxes: the columns of the record's number and of its name (an empty one hides
    // its box) and their tips.
    QString FindCode;
    QString FindDesc;
    const TResString* FindCodeHint = nullptr;
    const TResString* FindDescHint = nullptr;
    // The report class the list prints (its Print button); none: the button does nothing.
    QString PrintReport;
    // The report's order, as the grid is sorted ("ITEMCATEGORY.NAME ASC"); none: the report's own.
    QString PrintOrder;
    // Another user's change marks the list stale ("[ Need to be Refreshed ! ]") until the clerk
    // refreshes it, in place of the module reopening the list at once.
    bool MarkStale = false;
    // The report's order follows the grid's sorted column (its report sort texts) rather than
    // PrintOrder.
    bool PrintGridOrder = false;
    // The grid's columns with their titles, sort texts and "Sort by" items (a static table), in
    // place of the plain Columns.
    const TListColumn* ListColumns = nullptr;
    int ListColumnCount = 0;
    // The import wizard's kind of these records: the list offers "Import From File" (its
    // btnReserved1) for it; none (-1): no such button.
    int ImportKind = -1;
    // The right "Import From File" needs (the records' create right); none: no check.
    const char* ImportRight = nullptr;
    // The spare tool button that carries "Import From File": 1 or 2 (btnReserved1, btnReserved2).
    int ImportButton = 1;
    // The kind's own pop-up commands, after the common ones.
    std::vector<TListPopupCommand> PopupCommands;
};

// "Import From File" in the language shown.
QString ImportFromFileCaption();
// Makes the spare tool button "Import From File" with its picture, shown.
void SetUpImportFromFileButton(QToolButton* button);
// "Import From File": the import wizard on the kind, refused with "You do not have the right to
// access this menu" without the right (none: no check).
void OpenImportFromFile(int importKind, const char* right);

class TfrmMasterRecordList : public TfrmList {
    Q_OBJECT
public:
    TfrmMasterRecordList(QWidget* owner, TMasterListKind kind, TIBDatabase* database, int userID);
    ~TfrmMasterRecordList() override;

    TMasterRecordDM* Module() const { return FModule; }

    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void btnNewClick() override;
    void btnEditClick() override;
    void btnDeleteClick() override;
    void btnPrintClick() override;
    void popRefreshClick() override;
    // "Import From File": the import wizard on the list's kind.
    void ImportFromFileClick();
    // The tool button of "Import From File" (none when the list has no import).
    QToolButton* btnImportFromFile = nullptr;

    // The page that opens a card: the page name and the record key (-1 for a new record).
    // By default the program's page registry; tests may replace it.
    std::function<void(const QString& page, int recordID)> OpenCard;

private:
    TMasterListKind FKind;
    TMasterRecordDM* FModule;
    std::unique_ptr<TDataSource> FSource;
    std::function<void(TIBEvents*, const QString&, int, bool&)> FModuleAlert;
};
