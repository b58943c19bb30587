#pragma once
// The list of inventory adjustments on the list pattern. A new list shows this month's value and
// quantity adjustments of every warehouse; the filter panel narrows it by date range (off: the
// first to the last adjustment), by kind and by warehouse (shown only while the company keeps
// several warehouses and not one per item), and the caption tells when a filter is on. The find
// boxes jump to the first number or description that starts with what the clerk types; the sort
// menu and the titles sort it, and the printed list follows that order. New and Edit (or Enter,
// or a double click) open the adjustment window through its page; Delete, refused without the
// right, asks first (warning when the adjustment came from a cost roll-over), refuses an
// adjustment an RMA action made, and takes the adjustment back with everything it posted.
// Another user's adjustment or a changed company preference marks the list stale until the
// clerk refreshes.

#include "data/DataSource.h"
#include "ui/NvListForm.h"

#include <QtCore/QList>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class TDateEdit;
class TdmAdjustItems;
class TIBDatabase;

class TfrmAdjInventories : public TfrmList {
public:
    TfrmAdjInventories(QWidget* owner, TIBDatabase* database, int userID);
    ~TfrmAdjInventories() override;

    TdmAdjustItems& Module() { return *FModule; }

    // ---- the design
    QCheckBox *cbFilterDate = nullptr, *cbAdjValue = nullptr, *cbAdjQty = nullptr;
    QFrame* pnlDate = nullptr;
    TDateEdit *edtStartDate = nullptr, *edtEndDate = nullptr;
    QLabel* lblWarehouse = nullptr;
    QComboBox* cboWH = nullptr;

    // Shows a refusal of the clerk's right (a plain message); tests replace it.
    std::function<void(const QString&)> ShowMessage;

    // ---- operations
    // Copies the controls into the module and reads the list again on the clerk's row.
    void ApplyFilter();
    // The date filter off: the first and the last adjustment date into the date edits.
    void ResetDateRange();
    // The warehouse column, filter and sort item, as the company's preferences say.
    void ShowWarehouseFilter(bool shown);
    QStringList PrintFilters() const;
    void PrintList();

    // ---- handlers
    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void btnNewClick() override;
    void btnEditClick() override;
    void btnDeleteClick() override;
    void btnPrintClick() override;
    void popRefreshClick() override;
    void cbFilterDateClick();
    void cboWHExit();

private:
    void BuildFilterPanel();
    QString CaptionText() const;

    TdmAdjustItems* FModule = nullptr;
    std::unique_ptr<TDataSource> dsItemAdj;
    QList<int> FWarehouseIDs;
    bool FSuspended = true;
    bool FApplying = false;
    int FUserID;
};
