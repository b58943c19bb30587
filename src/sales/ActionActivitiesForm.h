#pragma once
// The list of RMA actions on the list pattern, filtered by entry date (off: every date). The find
// boxes jump to the first action or claim number that starts with what the clerk types; the sort
// menu and the titles sort it, and the printed list follows that order. New and Edit (or Enter, or
// a double click) open the action window; Delete asks first and removes the action with its
// components and stock adjustments, or changes nothing. Another user's action marks the list
// stale until the clerk refreshes.

#include "data/DataSource.h"
#include "ui/NvListForm.h"

#include <memory>

class QCheckBox;
class QFrame;
class TDateEdit;
class TdmActionActivities;
class TIBDatabase;

class TfrmActionActivites : public TfrmList {
public:
    TfrmActionActivites(QWidget* owner, TIBDatabase* database, int userID);
    ~TfrmActionActivites() override;

    TdmActionActivities& Module() { return *FModule; }

    // ---- the design
    QCheckBox* chkDate = nullptr;
    QFrame* pnlDate = nullptr;
    TDateEdit *edtFromDate = nullptr, *edtToDate = nullptr;

    // ---- operations
    void ApplyFilter();
    void PrintList();

    // ---- handlers
    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void btnNewClick() override;
    void btnEditClick() override;
    void btnDeleteClick() override;
    void btnPrintClick() override;
    void popRefreshClick() override;

private:
    TdmActionActivities* FModule = nullptr;
    std::unique_ptr<TDataSource> dsActions;
    TIBDatabase* FDatabase;
    int FUserID;
    bool FSuspended = true;
};
