#pragma once
// The item transfer window: the header (number, date, the warehouse the items leave and the one
// they go to, description) and the lines in a grid (item, description, unit, quantity), over
// the transfer data module. A line is posted when the cursor leaves it or the transfer is
// saved; Ctrl+S saves with the cell editor still open. The serial-number column (double click,
// Ctrl+O or "Serial No.") opens the numbers of a line whose item is managed by serial number;
// "<New Warehouse>" in the destination list and "New Item" (Ctrl+E) open the warehouse and item
// cards, whose new record comes back into the transfer; Preview prints the transfer through its
// printed-form template after saving it.

#include "rtl/Currency.h"
#include "ui/NvActivitiesForm.h"

#include <QtCore/QHash>
#include <QtCore/QStringList>

class QKeyEvent;
class QLabel;
#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QToolButton;
class QPushButton;
class QTableWidget;
class TDateEdit;
class TIBDatabase;
class TLanguageForm;
class TdmStockTrans;
struct TParamData;

class TfrmStockTrans : public TfrmActivity {
    Q_OBJECT
public:
    TfrmStockTrans(QWidget* owner, TIBDatabase* database, int userID, int transferID);
    ~TfrmStockTrans() override;

    TdmStockTrans& Module() { return *FModule; }

    QLineEdit* edtTransferNo = nullptr;
    TDateEdit* edtDate = nullptr;
    QComboBox* cbFrom = nullptr;
    QComboBox* cbTo = nullptr;
    QLineEdit* edtDescription = nullptr;
    QLineEdit* MemoFrom = nullptr;
    QLineEdit* MemoTo = nullptr;
    QComboBox* cboTemplate = nullptr;
    QToolButton* btnPreview = nullptr;
    QAction* popPreview = nullptr;
    QAction* popPrinter = nullptr;
    QMenu* popDetail = nullptr;
    QAction* actNewLine = nullptr;
    QAction* actDeleteLine = nullptr;
    QAction* actNewItem = nullptr;
    QAction* actSerialNo = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnNew = nullptr;
    QPushButton* btnClose = nullptr;

    enum Column {
        ColItem,
        ColDescription,
        ColQuantity,
        ColUnit,
        ColUnitPrice,
        ColResv1, // the item's ten custom values, "Resv 1" to "Resv 10"
        ColResv10 = ColResv1 + 9,
        ColQtyControl,
        ColSN,
        ColCount
    };
    QLabel* lblTitle = nullptr;
    // The entry of the destination list that opens a new warehouse card.
    static constexpr int NewWarehouseEntry = -2;

    // Saves and commits what the window shows; false when anything was refused.
    bool Save();
    // The item search for the current line, started with what the line or its editor holds; the
    // chosen item goes into the line and the quantity is next. Double click or Ctrl+I on the item.
    void SearchItem();
    // The serial numbers of the line in the grid's row (a line whose item is managed by them).
    void EnterLineSerialNumbers(int row);
    // The values in use of custom field index (1 to 10) for the line in the grid's row; the
    // chosen value goes into the line. Double click on a "Resv" column.
    void SearchReservedValue(int row, int index);
    // Opens a new item card; the item saved there goes into the current or a new line.
    void NewItem();
    // Opens a new warehouse card (a source must be chosen first); the warehouse saved there
    // becomes the destination.
    void NewWarehouse();
    // Saves and commits the transfer, then previews or prints it through its template.
    void PrintTransfer(bool preview);
    // Opens a page (a card asked for from here) with the record text and the call parameters;
    // the page registry by default, tests may replace it.
    std::function<void(const QString& page, const QString& idText, const TParamData& params)> OpenPage;

protected:
    bool HasUnsavedWork() override;
    bool SaveEntry() override;
    void DropChanges() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void WndProc(const TMessageEvent& message) override;

private:
    void CellChanged(int row, int column);
    // What each column of the lines hands its cell to.
    TCellFields LineCellFields();
    void SetCellText(int row, int column, const QString& text);
    void CurrentCellChanged(int row, int previousRow);
    void PostRow(int row);
    bool CommitOpenEditor() override;
    void EnterPressed();
    void DeleteRow();
    void ShowLine(int row);
    void ShowHeader() override;
    void EnsureEmptyRow();
    void WarehouseChosen(QComboBox* box, bool source);
    void FillWarehouses();
    void FillTemplates();
    // The transfer's template lays out the grid: each column's title and whether it shows.
    void ApplyTemplateLayout();
    void UpdateDetailActions();
    Currency ParseAmount(const QString& text) const;

    std::unique_ptr<TdmStockTrans> FModule;
    TIBDatabase* FDatabase = nullptr;
    int FDirtyRow = -1;
    QString FNumberAtEnter;
    // The item number a card made from this window reports, and whether a new warehouse card
    // is to answer with the destination.
    QString FItemBuffer;
    QStringList FDefaultTitles;
    QHash<QLabel*, QString> FDefaultCaptions;
    bool FAwaitWarehouse = false;
};
