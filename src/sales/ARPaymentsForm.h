#pragma once
// The list of customer receipts on the list pattern. A new list shows this month's receipts that
// are not reconciled; the filter panel narrows it by customer, the customer's currency, payment
// and cheque dates and the void state, and "Unreconciled Only" shows the reconciled ones too when
// it is off; the caption tells which filters are on. The find boxes jump to the first form or
// cheque number that starts with what the clerk types; the sort menu and the titles sort it, and
// the printed list follows that order. New and Edit open the receipt window through its page;
// Delete asks, then deletes the receipt with everything it paid, or refuses with the reason and
// changes nothing. Another user's saved receipt marks the list stale until the clerk refreshes.

#include "data/DataSource.h"
#include "ui/NvListForm.h"

#include <QtCore/QList>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TDateEdit;
class TdmARPayments;
class TIBDatabase;

class TfrmARPayments : public TfrmList {
public:
    TfrmARPayments(QWidget* owner, TIBDatabase* database, int userID);
    ~TfrmARPayments() override;

    TdmARPayments* Module() const { return FModule; }
    TDataSet& ListData();

    // ---- the design
    QComboBox *cboCustomer = nullptr, *cboCurrency = nullptr;
    QCheckBox *chkDate = nullptr, *chkChequeDate = nullptr, *CheckOutstanding = nullptr;
    QFrame *pnlDate = nullptr, *pnlChequeDate = nullptr;
    QGroupBox* pnlVoid = nullptr;
    TDateEdit *edtFromDate = nullptr, *edtToDate = nullptr, *edtChequeFrom = nullptr, *edtChequeTo = nullptr;
    QRadioButton *optVoidAll = nullptr, *optVoidNo = nullptr, *optVoidYes = nullptr;
    QPushButton* btnReset = nullptr;
    QAction *popOutstanding = nullptr, *popEmail = nullptr, *popBillto = nullptr;

    // ---- operations
    // Copies the controls into the module and reads the list again on the clerk's row.
    void ApplyFilter();
    void SetListCaption();
    void PrintList();
    void SetControlsFromModule();

    // ---- handlers
    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void btnNewClick() override;
    void btnEditClick() override;
    void btnDeleteClick() override;
    void btnPrintClick() override;
    void popRefreshClick() override;
    void popOutstandingClick();
    void btnResetClick();
    void popBilltoClick();
    void popEmailClick();

private:
    void BuildFilterPanel();
    void BuildColumns();
    void BuildMenus();
    void FillFilterCombos();
    int ComboID(const QComboBox* combo, const QList<int>& ids) const;

    TIBDatabase* FDatabase;
    int FUserID;
    TdmARPayments* FModule = nullptr;
    std::unique_ptr<TDataSource> dsARPmt;
    QList<int> FCustomerIDs, FCurrencyIDs;
    bool FSuspended = true;
};
