#pragma once
// The list of selling-price adjustments on the list pattern. It shows the adjustment documents
// of the filter: by adjustment date and by effective date, each switched on or off (a new list
// shows this month's effective dates), sorted by a title click or the sort menu, found by
// number or description as the clerk types. New and Edit open the adjustment window through its
// page; Delete asks, then deletes the document with its lines; Print previews the selling price
// adjustment list with the window's dates and sort. Another user's change marks the list stale
// until the clerk refreshes.

#include "data/DataSource.h"
#include "ui/NvListForm.h"

#include <memory>

class QCheckBox;
class QFrame;
class QLabel;
class TDateEdit;
class TIBDatabase;
class TdmMaterialStdCost;

class TfrmMaterialStdCosts : public TfrmList {
public:
    TfrmMaterialStdCosts(QWidget* owner, TIBDatabase* database, int userID);
    ~TfrmMaterialStdCosts() override;

    TdmMaterialStdCost* Module() const { return FModule; }
    TDataSet& ListData();

    // ---- the design
    QCheckBox *chkDate = nullptr, *cbEffDate = nullptr;
    QFrame *pnlDate = nullptr, *pnlEffDate = nullptr;
    QLabel *lblFrom = nullptr, *lblTo = nullptr, *lblEffFrom = nullptr, *lblEffTo = nullptr;
    TDateEdit *edtStartDate = nullptr, *edtEndDate = nullptr, *edtStartEffDate = nullptr, *edtToEffDate = nullptr;

    // ---- operations
    // The filter's switches and dates into the controls.
    void SetControlsFromFilter();
    // The filter lines of the printed list, as the filter holds them.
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
    void chkDateClick();
    void cbEffDateClick();
    // Leaving a date edit: a changed date goes into the filter (whatever its switch) and the
    // list is read again.
    void DateExit(TDateEdit* edit);

private:
    void BuildFilterPanel();
    void Reload();

    TdmMaterialStdCost* FModule = nullptr;
    std::unique_ptr<TDataSource> dsStdCost;
    bool FSuspended = true;
};
