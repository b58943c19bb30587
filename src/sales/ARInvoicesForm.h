#pragma once
// The list of sales invoices (kind 1) or delivery orders (kind 0). One window per kind, named
// "TfrmARInvoices_1" or "TfrmARInvoices_0" so that its page finds it again. The filter panel
// narrows it by customer, the customer's currency, outstanding documents and a date range (off:
// the kind's first to last date); the caption tells which filters are on. The find boxes jump
// to the first invoice number or customer number that starts with what the clerk types; the
// sort menu and the titles sort it, and its printed list follows that order. New and Edit open
// the entry window through its page; Delete asks, then deletes through the list module, which
// refuses a document with payments, returns or later invoices. Another user's saved document
// marks the list stale until the clerk refreshes; it never reloads by itself.

#include "data/DataSource.h"
#include "ui/NvListForm.h"

#include <QtCore/QStringList>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class TDateEdit;
class TdmARInvoices;
class TIBDatabase;

class TfrmARInvoices : public TfrmList {
public:
    // kind: 1 sales invoices, 0 delivery orders.
    TfrmARInvoices(QWidget* owner, TIBDatabase* database, int userID, int kind);
    ~TfrmARInvoices() override;

    int Kind() const { return FKind; }
    bool IsInvoiceList() const { return FKind == 1; }
    TdmARInvoices* Module() const { return FModule; }

    // ---- the design
    QFrame *Panel2 = nullptr, *Panel3 = nullptr;
    QComboBox *cboCustomer = nullptr, *cboCurrency = nullptr;
    QCheckBox *cbOutstand = nullptr, *chkDate = nullptr;
    QLabel *lblFrom = nullptr, *lblTo = nullptr;
    TDateEdit *edtStartDate = nullptr, *edtEndDate = nullptr;
    QPushButton* SpeedButton1 = nullptr;
    QMenu* pop1 = nullptr;
    QAction *popPrintList = nullptr, *popPrintSelected = nullptr, *popPrintAll = nullptr;
    QAction *popOutstanding = nullptr, *Email1 = nullptr, *Billto1 = nullptr, *Returns2 = nullptr, *popPayments = nullptr;
    // The sort items, by the field of their column.
    QAction *InvoiceNo1 = nullptr, *popSortDate = nullptr, *Age2 = nullptr, *CustomerNo1 = nullptr,
            *CustomerName1 = nullptr, *popSortAmount = nullptr, *DownPayment2 = nullptr, *PaidAmount2 = nullptr,
            *Discount2 = nullptr, *PPhPs231 = nullptr, *Return2 = nullptr, *popSortOwing = nullptr,
            *Description2 = nullptr;

    // Prints one document on its printed form, straight to the printer. Replaceable.
    std::function<void(int arInvoiceID)> PrintForm;

    // ---- operations
    void ApplyFilter();
    void ResetDateRange();
    void RefreshList();
    void FillFilterCombos();
    void SetListCaption();
    bool IsFiltered() const;
    void PrintList();
    void CheckPrintRight();
    void PrintSelected();
    void PrintDocumentForm(int arInvoiceID);
    void PrintAllUnprinted();

    // ---- handlers
    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void btnNewClick() override;
    void btnEditClick() override;
    void btnDeleteClick() override;
    void btnPrintClick() override;
    void popRefreshClick() override;
    void DBGridKeyPress(QObject* sender, QChar& key) override;
    void chkDateClick();
    void cbOutstandClick();
    void SpeedButton1Click();
    void Billto1Click();
    void Email1Click();
    // The returns of the current document, in the one history pop-up.
    void btnReserved1Click();
    // The receipts that paid the current invoice, in the one pop-up that follows the list.
    void btnReserved2Click();
    void RefreshReturnHistory();
    void FormClose(QObject* sender, TCloseAction& action) override;

private:
    void BuildFilterPanel();
    void BuildColumns();
    void BuildMenus();
    int ComboID(const QComboBox* combo, const QList<int>& ids) const;
    QString RightOf(const char* invoiceRight, const char* deliveryRight) const;

    TIBDatabase* FDatabase;
    int FUserID;
    int FKind;
    TdmARInvoices* FModule = nullptr;
    std::unique_ptr<TDataSource> dsARInv;
    QList<int> FCustomerIDs, FCurrencyIDs;
    TDateTime FDefaultStart, FDefaultEnd;
    TDateTime FMinDate, FMaxDate;
    int FCustomerIndex = 0;
    bool FSuspended = false;
    QString FAppliedDates;
};
