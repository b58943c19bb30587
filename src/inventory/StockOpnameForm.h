#pragma once
// The "Stock Opname" window over the stock count module: the count date, the collector and the
// counted warehouse, the counted items typed into a grid (item number, Tab, quantity, Enter) or
// read from a file, and, once saved, the adjustments the count made and its log. Ctrl+S saves;
// closing a count with typed items asks first. The item number comes also from the item search
// (double click on it, or "New", Ctrl+I); "View Adjustment" (Ctrl+V, or a double click) opens
// an adjustment the count made.

#include "ui/NvActivitiesForm.h"

#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QMenu;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QTabWidget;
class QWidget;
class TDateEdit;
class TIBDatabase;
class TLanguageForm;
class TdmStockOpname;

class TfrmStockOpname : public TfrmActivity {
    Q_OBJECT
public:
    TfrmStockOpname(QWidget* owner, TIBDatabase* database, int userID, int countID);
    ~TfrmStockOpname() override;

    TdmStockOpname& Module() { return *FModule; }

    TDateEdit* edtUsageDate = nullptr;
    QLineEdit* edtStockOpname = nullptr;
    QLabel* lblDefWH = nullptr;
    QComboBox* cboDefWarehouse = nullptr;
    QWidget* Panel1 = nullptr;
    QLineEdit* EdtFileName = nullptr;
    QPushButton* btnOpenFile = nullptr;
    QLineEdit* edtDelimiter = nullptr;
    QLineEdit* edtThousandSep = nullptr;
    QLineEdit* edtDecimalSep = nullptr;
    QPushButton* BtnGetData = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabSheet3 = nullptr;
    QWidget* TabSheet2 = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QTableWidget* NvDBGrid1 = nullptr;
    QPlainTextEdit* DBMemo = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* actViewAdjustment = nullptr;
    QMenu* popItem = nullptr;
    QAction* actNewItem = nullptr;
    QAction* actDeleteItem = nullptr;
    QPushButton* btnPrevious = nullptr;
    QPushButton* btnNext = nullptr;
    QPushButton* btnSaveClose = nullptr;
    QPushButton* btnSaveNew = nullptr;

    enum ItemColumn { ColItemNo, ColQuantity, ItemColCount };

    bool Save();
    // Reads the counted items of the file named in the file box.
    void BtnGetDataClick();
    // The item search for the row being typed, started with what it or its editor holds; the
    // chosen item goes into the row and the quantity is next.
    void SearchItem();
    // Opens the adjustment of the current row of the adjustments the count made.
    void ViewAdjustment();
    // Opens a page with the record text; the page registry by default, tests may replace it.
    std::function<void(const QString& page, const QString& idText)> OpenPage;

protected:
    bool HasUnsavedWork() override;
    bool SaveEntry() override { return Save(); }
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void ShowCount();
    void FillWarehouses();
    void ShowItems();
    void ShowLinks();
    void NewCountLayout(bool isNew);
    // The typed row at the end of the grid, taken as a counted item; false when refused.
    bool PostTypedRow();
    void DeleteCurrentItem();
    void Run(const std::function<void()>& action);

    std::unique_ptr<TdmStockOpname> FModule;
    TIBDatabase* FDatabase = nullptr;
};

// Registers the stock count windows under their form class names, for the pages that open them.
void RegisterStockOpnameForms();
