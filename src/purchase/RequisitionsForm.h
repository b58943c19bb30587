#pragma once
// The list of purchase requisitions on the list pattern. A new list shows this month's
// requisitions on process and waiting; the filter panel narrows it by the states (none ticked:
// every state) and by a date range (off: the first to the last requisition), and the caption
// tells when the dates narrow it. The find boxes jump to the first number or description that
// starts with what the clerk types; the sort menu and the titles sort it, and the printed list
// follows that order with the same dates and states. New and Edit (or Enter, or a double click)
// open the requisition window through its page; Delete, refused without the right, asks first and
// refuses a requisition a purchase order draws on. Another user's requisition or order marks the
// list stale until the clerk refreshes.

#include "data/DataSource.h"
#include "ui/NvListForm.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <memory>

class QCheckBox;
class QFrame;
class TDateEdit;
class TdmRequisitions;
class TIBDatabase;

class TfrmReqs : public TfrmList {
public:
    TfrmReqs(QWidget* owner, TIBDatabase* database, int userID);
    ~TfrmReqs() override;

    TdmRequisitions& Module() { return *FModule; }

    // ---- the design
    QCheckBox *cbOnProcess = nullptr, *cbWaiting = nullptr, *cbClosed = nullptr, *chkDate = nullptr;
    QFrame* pnlDate = nullptr;
    TDateEdit *edtStartDate = nullptr, *edtEndDate = nullptr;

    // ---- operations
    // Copies the controls into the module and reads the list again on the clerk's row.
    void ApplyFilter();
    // The date filter off: the first and the last requisition date into the date edits.
    void ResetDateRange();
    void RefreshList();
    // The states ticked, "'1','2'" (closed first, then on process, then waiting), as the printed
    // list's filter takes them; empty when none is ticked.
    QString StatusList() const;
    QStringList PrintFilters() const;

    // ---- handlers
    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void btnNewClick() override;
    void btnEditClick() override;
    void btnDeleteClick() override;
    void btnPrintClick() override;
    void popRefreshClick() override;
    void chkDateClick();

private:
    void BuildFilterPanel();
    QString CaptionText() const;

    TdmRequisitions* FModule = nullptr;
    std::unique_ptr<TDataSource> dsReq;
    bool FSuspended = true;
    bool FApplying = false;
};
