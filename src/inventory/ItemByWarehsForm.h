#pragma once
// "Items By Warehouses": the inventory parts with one quantity column per ticked warehouse. The
// filter panel holds the warehouse check list (the first 51 ticked when it is filled; its pop-up
// ticks or unticks the highlighted entries), "Select All"/"Deselect All", "Auto Show WH" (the
// grid follows every tick) and "Show Selected WH", the category, the parent item whose subtree
// is shown (found through the item number and description boxes, which open the item search as
// the clerk types), "Show Quantity on Parent" and the kind of quantity. A click on a column
// title sorts by it, a second click the other way round. "Print" prints the quantities per
// warehouse as the grid shows them, "Print by Item" the movements of the current item in the
// ticked warehouses. The ticks are kept per company in the user's settings file. Postings of
// other users (transfers and the other documents that move stock) refresh the grid through the
// database's events, and a warehouse added or changed reads the warehouse list again.

#include "ui/AnchestorForm.h"

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QFrame;
class QAction;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QTableWidget;
class TDMItemByWH;
class TIBDatabase;
class TLanguageForm;

class TfrmItemByWarehs : public TAnchestorForm {
    Q_OBJECT
public:
    TfrmItemByWarehs(QWidget* owner, TIBDatabase* database, int userID);
    ~TfrmItemByWarehs() override;

    static constexpr int ShownMaximum = 50;

    QListWidget* CkListWH = nullptr;
    QPushButton* btnSelectAll = nullptr;
    QPushButton* btnShowSelected = nullptr;
    QCheckBox* chkAutoShow = nullptr;
    QComboBox* cboCategory = nullptr;
    QComboBox* cboParentItem = nullptr;
    QLineEdit* edtFindItemNo = nullptr;
    QLineEdit* edtFindDescription = nullptr;
    QCheckBox* chkQtyOnParent = nullptr;
    QComboBox* cbQtyType = nullptr;
    QPushButton* btnRefresh = nullptr;
    QPushButton* btnPrint = nullptr;
    QPushButton* btnPrintByItem = nullptr;
    QMenu* popWarehouses = nullptr;
    QAction* actSelect = nullptr;
    QAction* actDeselect = nullptr;
    // The grid's pop-up: "Sort by" "Item No." and "Description", as a click on their titles.
    QMenu* popGrid = nullptr;
    QMenu* popSortby = nullptr;
    QAction* mnSortItemNo = nullptr;
    QAction* mnSortDescription = nullptr;
    QTableWidget* DBGrid = nullptr;
    QFrame* pnlFind = nullptr;
    QLineEdit* edtFindCode = nullptr;
    QLineEdit* edtFindDesc = nullptr;
    TLanguageForm* LanguageForm1 = nullptr;

    TDMItemByWH& Module() { return *FModule; }
    // Collects the ticked warehouses and builds the grid.
    void ShowWarehouses();
    // Prints the items as the grid shows them (the ticked warehouses, the filter, the kind of
    // quantity, the order), previewed.
    void PrintItems();
    // Previews the movements of the current item in the ticked warehouses.
    void PrintByItem();
    // Sorts by a grid column as a click on its title does: ascending, then the other way round.
    void SortByColumn(int gridColumn);
    // The report order of the sorted column ("" for the item-tree order).
    QString ReportOrder() const;
    // The item search behind the number and description boxes: the chosen item's number, empty
    // when the clerk cancels. Replaceable.
    std::function<QString(const QString& typed, bool onDescription)> ChooseItem;
    // Ticks (or unticks) the highlighted warehouses.
    void TickHighlighted(bool tick);
    // Goes to the first row whose number (or description) holds the text, ignoring case; false
    // when none does.
    bool FindRow(const QString& text, bool inDescription);
    // The settings file of the ticks (in the user's folder).
    QString SettingsFile() const;

protected:
    void FormShow(QObject* sender) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillWarehouses();
    void FillGrid();
    // The rows again, on the item that was current (the first row when it has gone).
    void FillGridKeepingRow();
    void TicksChanged();
    void LoadTicks();
    void SaveTicks();
    void SearchItem(QLineEdit* box);
    void FindBoxLeft(QLineEdit* box);
    QStringList TickedNames() const;

    std::unique_ptr<TDMItemByWH> FModule;
    TIBDatabase* FDatabase;
    bool FFilling = false;
    bool FFirstShow = true;
    bool FSearching = false;
    QString FPendingTyped;
};
