#pragma once
#include <functional>
// The "Stock Opname" list: the counts of a date range (date, collector, warehouse), sorted by a
// column title click, filtered by date or shown whole, opened with Enter or a double click, new
// counts from the New button, and deleted after a question (for clerks with the right).

#include "ui/AnchestorForm.h"

#include <memory>

class QAction;
class QCheckBox;
class QMenu;
class QLabel;
class QPushButton;
class QTableWidget;
class TDateEdit;
class TIBDatabase;
class TLanguageForm;
class TdmStockOpnames;

class TfrmStockOpnames : public TAnchestorForm {
    Q_OBJECT
public:
    TfrmStockOpnames(QWidget* owner, TIBDatabase* database, int userID);
    ~TfrmStockOpnames() override;

    TdmStockOpnames& Module() { return *FModule; }

    QCheckBox* chkDate = nullptr;
    QLabel* lblFrom = nullptr;
    TDateEdit* DateFrom = nullptr;
    QLabel* lblTo = nullptr;
    TDateEdit* DateTo = nullptr;
    QPushButton* btnReset = nullptr;
    QTableWidget* DBGrid = nullptr;
    QPushButton* btnNew = nullptr;
    QPushButton* btnEdit = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnPrint = nullptr;
    // Opens a count (-1 a new one) in its entry window; the page registry unless a host sets it.
    std::function<void(int countID)> OpenCount;
    // The list's popup: New, Edit, Delete, Filter and "Sort by" Date, Collector or Warehouse.
    QMenu* popList = nullptr;
    QAction* popSortDate = nullptr;
    QAction* popSortCollector = nullptr;
    QAction* popSortWarehouse = nullptr;
    TLanguageForm* LanguageForm1 = nullptr;

    void RefreshList();
    void ShowRows();
    void DeleteSelected();
    // Opens the current count (none: a new one) through its page.
    void EditSelected();
    // Previews the stock opname list over the window's dates.
    void PrintList();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowFilter();

    std::unique_ptr<TdmStockOpnames> FModule;
    int FUserID;
    TIBDatabase* FDatabase;
};
