#pragma once
// The lists of sales orders ("frmSalesOrders") and sales quotations ("frmQuotations"), twins
// over their list modules, which keep the filter (a date range or the table's whole range, the
// customer, the customer's currency and the states shown) and send the caption with its
// "[Filtered]" marker. The find boxes jump to the first number or description that starts with
// what the clerk types; the sort menu and the titles sort the list, and the printed list follows
// that order. New and Edit open the entry window through its page, Delete asks and deletes
// through the module. Another user's change of the tables marks the list stale until Refresh.

#include "data/DataSource.h"
#include "ui/NvListForm.h"

#include <QtCore/QList>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class TDataSet;
class TDateEdit;
class TIBDatabase;
class TIBSQL;
class TIBTransaction;
class TSalesListFilter;
class TdmQuotations;
class TdmSalesOrders;

// What differs between the two lists.
struct TOrderQuoteListKind;

class TfrmOrderQuoteList : public TfrmList {
public:
    ~TfrmOrderQuoteList() override;

    // ---- the design
    QFrame *Panel1 = nullptr, *Panel3 = nullptr;
    QGroupBox* Panel2 = nullptr;
    QComboBox *cboCustomer = nullptr, *cboCurrency = nullptr;
    QCheckBox *cbFilterDate = nullptr, *cbproceed = nullptr, *cbClosed = nullptr, *cbQueue = nullptr,
              *cbWaiting = nullptr;
    QLabel *lblFrom = nullptr, *lblTo = nullptr;
    TDateEdit *edtStartDate = nullptr, *edtEndDate = nullptr;
    QMenu* pop1 = nullptr;
    QAction *PrintList1 = nullptr, *PrintSelectedOrder1 = nullptr;
    // Prints one document on its printed form, straight to the printer. Replaceable.
    std::function<void(int id)> PrintForm;

    // ---- operations
    void ApplyFilter();
    void RefreshList();
    void FillFilterCombos();
    void PrintList();
    void PrintSelected();
    // The module's list data set, its filter and its transaction.
    virtual TDataSet& ListData() = 0;
    virtual TSalesListFilter& Filter() = 0;

    // ---- handlers
    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void btnNewClick() override;
    void btnEditClick() override;
    void btnDeleteClick() override;
    void btnPrintClick() override;
    void popRefreshClick() override;
    void cbFilterDateClick();

protected:
    TfrmOrderQuoteList(QWidget* owner, TIBDatabase* database, int userID, const TOrderQuoteListKind& kind);

    // The module's own parts the form drives.
    virtual void ModuleConnect() = 0;
    virtual void ModuleApplyFilter() = 0;
    virtual void ModuleResetDateRange() = 0;
    virtual void ModuleDelete(int id, const QString& number) = 0;
    virtual TIBTransaction* ModuleTransaction() = 0;
    virtual std::function<void(const QString&)>& ModuleCaption() = 0;
    bool UserHasRight(const char* column);

    TIBDatabase* FDatabase;
    int FUserID;
    const TOrderQuoteListKind& FKind;

private:
    void BuildFilterPanel();
    void BuildColumns();
    void BuildMenus();
    void StatusClick();

    std::unique_ptr<TDataSource> FSource;
    std::unique_ptr<TIBSQL> FSQL;
    QList<int> FCustomerIDs, FCurrencyIDs;
    QString FListCaption;
};

class TfrmSalesOrders : public TfrmOrderQuoteList {
public:
    TfrmSalesOrders(QWidget* owner, TIBDatabase* database, int userID);
    ~TfrmSalesOrders() override;
    TdmSalesOrders* Module() const { return FModule; }
    QAction* ProceededBy1 = nullptr;
    // "Proceeded By": the invoices and deliveries made from the current order, in the one
    // history window.
    void btnReserved1Click();
    void FormClose(QObject* sender, TCloseAction& action) override;
    TDataSet& ListData() override;
    TSalesListFilter& Filter() override;

protected:
    void ModuleConnect() override;
    void ModuleApplyFilter() override;
    void ModuleResetDateRange() override;
    void ModuleDelete(int id, const QString& number) override;
    TIBTransaction* ModuleTransaction() override;
    std::function<void(const QString&)>& ModuleCaption() override;

private:
    TdmSalesOrders* FModule;
};

class TfrmQuotations : public TfrmOrderQuoteList {
public:
    TfrmQuotations(QWidget* owner, TIBDatabase* database, int userID);
    ~TfrmQuotations() override;
    TdmQuotations* Module() const { return FModule; }
    QAction* ProceededBy1 = nullptr;
    // "Proceeded By": the orders, deliveries and invoices made from the current quotation, in
    // the one history window.
    void btnReserved1Click();
    void FormClose(QObject* sender, TCloseAction& action) override;
    TDataSet& ListData() override;
    TSalesListFilter& Filter() override;

protected:
    void ModuleConnect() override;
    void ModuleApplyFilter() override;
    void ModuleResetDateRange() override;
    void ModuleDelete(int id, const QString& number) override;
    TIBTransaction* ModuleTransaction() override;
    std::function<void(const QString&)>& ModuleCaption() override;

private:
    TdmQuotations* FModule;
};
