#pragma once
// The list of sales returns on the list pattern. A new list shows this month's returns; the filter
// panel narrows it by customer, the customer's currency and a date range (off: the first to the
// last return), and the caption tells when a filter is on. The find box jumps to the first return
// number that starts with what the clerk types; the sort menu and the titles sort it, and the
// printed list follows that order. New and Edit (or Enter, or a double click) open the return
// window through its page; Delete asks first and removes the return with everything it posted
// (the invoice that carried a return without invoice included), or refuses with the reason and
// changes nothing; Tax File writes the e-invoice rows of the taxable returns listed. Another
// user's return, invoice or customer marks the list stale until the clerk refreshes.

#include "data/DataSource.h"
#include "ui/NvListForm.h"

#include <QtCore/QList>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QFrame;
class QPushButton;
class TDateEdit;
class TdmCreditMemos;
class TIBDatabase;

class TfrmCreditMemos : public TfrmList {
public:
    TfrmCreditMemos(QWidget* owner, TIBDatabase* database, int userID);
    ~TfrmCreditMemos() override;

    TdmCreditMemos& Module() { return *FModule; }

    // ---- the design
    QComboBox *cboCustomer = nullptr, *cboCurrency = nullptr;
    QCheckBox* chkDate = nullptr;
    QFrame* pnlDate = nullptr;
    TDateEdit *edtFromDate = nullptr, *edtToDate = nullptr;
    QPushButton *btnReset = nullptr, *btnTaxFile = nullptr;

    // Asks where the tax file goes (empty: nothing written); tests replace it.
    std::function<QString()> AskTaxFileName;
    // Shows the written file; tests replace it.
    std::function<void(const QString&)> ShowTaxFile;

    // ---- operations
    // Copies the controls into the module and reads the list again on the clerk's row.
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
    void chkDateClick();
    void btnResetClick();
    void btnTaxFileClick();

private:
    void SetControlsFromModule();

    TdmCreditMemos* FModule = nullptr;
    std::unique_ptr<TDataSource> dsARRefund;
    QList<int> FCustomerIDs;
    bool FSuspended = true;
};
