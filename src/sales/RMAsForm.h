#pragma once
// The list of RMA claims on the list pattern, with where each stands, filtered by claim date
// (off: every date) and by standing (none checked: no claim). The find box jumps to the first
// claim number that starts with what the clerk types; the sort menu and the titles sort it, and
// the printed list follows that order. New and Edit (or Enter, or a double click) open the claim
// window; Delete asks first and removes the claim (refused while an action refers to it), or
// changes nothing. Another user's claim marks the list stale until the clerk refreshes.

#include "data/DataSource.h"
#include "ui/NvListForm.h"

#include <array>
#include <memory>

class QCheckBox;
class QFrame;
class TDateEdit;
class TdmRMAs;
class TIBDatabase;

class TfrmRMAs : public TfrmList {
public:
    TfrmRMAs(QWidget* owner, TIBDatabase* database, int userID);
    ~TfrmRMAs() override;

    TdmRMAs& Module() { return *FModule; }

    // ---- the design
    QCheckBox* chkDate = nullptr;
    QFrame* pnlDate = nullptr;
    TDateEdit *edtFromDate = nullptr, *edtToDate = nullptr;
    // Received, Canceled, Repaired, Replaced, Returned.
    std::array<QCheckBox*, 5> StatusBoxes{};

    // ---- operations
    // The boxes and dates into the module, and the list read again on the clerk's row.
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
    void edtFindCodeKeyPress(QChar& key) override;

private:
    TdmRMAs* FModule = nullptr;
    std::unique_ptr<TDataSource> dsRMAs;
    TIBDatabase* FDatabase;
    int FUserID;
    bool FSuspended = true;
};
