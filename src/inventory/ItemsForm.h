#pragma once
// The item list: the items its filter panel lets through (at first the unsuspended ones, zero
// quantities of inventory parts hidden except under a parent) with their type, unit, selling
// price and quantity on hand, in tree order; a click on a column title sorts by it (again:
// reversed). The caption says "[Filtered]" while anything is left out. New and Edit open the
// item card, Delete deletes the selected item through the item module (after a confirmation;
// an item in use is refused with its message).

#include "ui/NvListForm.h"

#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QToolButton;
class QLineEdit;
class TDataSource;
class TIBDatabase;
class TdmItem;

class TfrmItems : public TfrmList {
    Q_OBJECT
public:
    TfrmItems(QWidget* owner, TIBDatabase* database, int userID);
    ~TfrmItems() override;

    TdmItem* Module() const { return FModule.get(); }
    QString SelectedItem() const;
    bool Locate(const QString& itemNo);

    void FormCreate(QObject* sender) override;
    void btnNewClick() override;
    void btnEditClick() override;
    void btnDeleteClick() override;
    void btnRefreshClick() override;
    // "Print": the item list report of today with the list's filters.
    void btnPrintClick() override;
    void popRefreshClick() override;
    void Reopen();
    // The filter panel's choices copied into the module's filter, applied and read again.
    void ApplyFilterPanel();
    // Sorts by the column of the field (number, description, quantity, type; others the tree).
    void SortByField(const QString& fieldName);

    // The filter panel.
    QComboBox *cbSuspended = nullptr, *cbCategory = nullptr, *cbFilterItem = nullptr;
    QCheckBox* chkType[4] = {};
    QCheckBox* chkPartType[5] = {};
    QCheckBox *chkHideZero = nullptr, *chkQtyOnParent = nullptr;

    // How the item card is opened (the item number, empty for a new item).
    std::function<void(const QString& itemNo)> OpenCard;

    // "Export e-Faktur" (tool button and pop-up item): asks for the file (empty: cancelled) and
    // writes the listed items that carry tax codes and have no sub-items into it.
    QAction* popExportEFaktur = nullptr;
    QToolButton* btnExportEFaktur = nullptr;
    void ExportEFakturClick();
    // The save dialog of the export, shown modally; by default a file dialog titled as the
    // command, for csv files.
    std::function<QString()> AskExportFile;

    // "Import From File": the import wizard on items, to a user with the item create right.
    QToolButton* btnImport = nullptr;
    void ImportFromFileClick();

    // "Item History": the history window of the selected inventory part (an item of another
    // type is refused with "It is not an inventory part item"). Offered for a row without
    // sub-items of an inventory part, to a user with the item report right.
    QAction* popItemHistory = nullptr;
    void ItemHistoryClick();
    // "Warehouses": the pop-up of the selected item's quantity in each warehouse, refilled when
    // open (shown only while the company keeps several warehouses).
    QAction* popWarehouses = nullptr;
    void WarehousesClick();
    // "Mutation by Warehouse": the movements of the selected item in every warehouse, with its
    // opening and running balance per warehouse, for the report's default period. Offered like
    // "Item History" but to a user with the warehouse report right, and shown only while the
    // company keeps several warehouses; an item outside the item tree opens nothing.
    QAction* popMutationByWarehouse = nullptr;
    void MutationByWarehouseClick();
    void PopupMenuPopup() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildFilterPanel();
    void FillFilterLookups();

    TIBDatabase* FDatabase;
    int FUserID;
    std::unique_ptr<TdmItem> FModule;
    std::unique_ptr<TDataSource> FSource;
};
