#pragma once
// The lists of purchase invoices, of receive items and of vendor payments: the documents of a
// date range (or all) with their vendor, amounts and what is paid and owed (an invoice of a
// vendor in another currency shows each amount with its tax part in the home currency, "a+b").
// New and Edit (Enter, a double click) open the entry window; Delete asks first and removes the
// document whole through its module, or refuses with the reason and changes nothing.

#include "purchase/PurchaseListExport.h"
#include "purchase/PurchaseListPrint.h"
#include "purchase/PurchaseOrdersForm.h"
#include "rtl/Currency.h"
#include "rtl/DateTime.h"
#include "rtl/SysUtils.h"

#include <vector>

class QAction;
class QLineEdit;
class QMenu;
class QRadioButton;
class QTimer;
class TdmAPCheques;
class TdmAPInvoices;
class TIBEvents;
class TIBTransaction;

class TfrmAPInvoices : public TfrmPurchaseDocumentList {
    Q_OBJECT
public:
    // purchaseInvoices: the purchase invoices; else the receive items.
    TfrmAPInvoices(QWidget* owner, TIBDatabase* database, int userID, bool purchaseInvoices);
    ~TfrmAPInvoices() override;

    enum Column {
        ColNumber,
        ColDate,
        ColBillNo,
        ColVendor,
        ColAmount,
        ColPaid,
        ColReturned,
        ColDiscount,
        ColOwing,
        ColDownPayment,
        ColDueDate,
        ColDescription,
        ColCount
    };
    struct Row {
        int ID = 0;
        QString SequenceNo, InvoiceNo, Vendor, Description, Email;
        TDateTime InvoiceDate, DueDate;
        QString Amount, Paid, Returned, Discount, Owing, DownPayment;
        int VendorID = 0;
    };
    const std::vector<Row>& Rows() const { return FRows; }
    // The e-invoice import file of the listed purchase invoices (not on the receive items).
    TListExportButton ExportEFaktur;
    // The documents of one vendor, of the vendors of one currency (the first entry: all), and
    // only those still open (invoices still owing, receipts not billed in full).
    QComboBox* cboVendor = nullptr;
    QComboBox* cboCurrency = nullptr;
    QCheckBox* cbOutstand = nullptr;
    // Of the purchase invoices: the invoices proper and the bills (each shown while ticked).
    QCheckBox* cbInvoice = nullptr;
    QCheckBox* cbBill = nullptr;
    // Finds a document by its number ("< Invoice No. >") or its description ("< Invoice Desc. >")
    // as the clerk types, in a list sorted by that column.
    QLineEdit* edtFindCode = nullptr;
    QLineEdit* edtFindDesc = nullptr;
    // "Return(s)" and, of the purchase invoices, "Cheque(s)": the pop-ups of the current document.
    QPushButton* btnReserved1 = nullptr;
    QPushButton* btnReserved2 = nullptr;
    QPushButton* btnCheques = nullptr; // the same button as btnReserved2
    // The grid's menu: New, Edit, Delete, Refresh, "Sort by", "Outstanding Only" (Ctrl+O),
    // "Return(s)", "Cheque(s)", "Vendor", "E-mail".
    QMenu* PopupMenu1 = nullptr;
    QMenu* SortBy1 = nullptr;
    QAction* popOutstanding = nullptr;
    QAction* Returns1 = nullptr;
    QAction* popCheques = nullptr;
    QAction* Vendor1 = nullptr;
    QAction* popEmail = nullptr;
    // Opens the vendor's card (tests put their own in).
    std::function<void(int vendorID)> OpenVendor;

    // Sorts by the column (a second click on the sorted column turns the order round).
    void SortByColumn(int column);
    int SortColumn() const { return FSortColumn; }
    bool SortDescending() const { return FDescending; }
    // "[Filtered]": a vendor or currency chosen, the dates on, or not both kinds of invoice shown.
    bool IsFiltered() const;
    // The filters and the order of the printed list, as the list's stand now.
    QStringList PrintFilters() const;
    QString PrintOrder() const;
    void btnReserved1Click();
    void btnReserved2Click();
    // What other users save marks the list stale: invoices, receive items and payments (also for
    // tests that bring an event without the server); Refresh reads it again.
    void EventAlert(const QString& eventName);
    TIBEvents* Events() const { return FEvents; }

protected:
    void ReadRows() override;
    int RowCount() const override { return int(FRows.size()); }
    int RowID(int row) const override { return FRows[size_t(row)].ID; }
    QStringList RowTexts(int row) const override;
    QString RowNumber(int row) const override { return FRows[size_t(row)].SequenceNo; }
    bool DeleteDocument(int id) override;
    // "Do you wish to delete Invoice No. 'INV-01' ?", a receipt asked the same way.
    QString DeleteQuestion(int row) const override;
    void FormClose(QObject* sender, TCloseAction& action) override;

private:
    void BuildFilters();
    void BuildPopupMenu();
    void FindAsTyped(QLineEdit* box, int column, QString& lastText);
    void UpdateCaption();
    void CurrentRowChanged();
    TIBDatabase* FDatabase;
    int FUserID;
    bool FPurchaseInvoices;
    // The pop-ups read in it.
    std::unique_ptr<TIBTransaction> FPopupTransaction;
    int FSortColumn = ColDate;
    bool FDescending = true;
    QString FLastFindCode, FLastFindDesc;
    std::unique_ptr<TdmAPInvoices> FModule;
    TIBEvents* FEvents = nullptr;
    std::vector<Row> FRows;
    TListPartyFilters FParties;
};

// The vendor payments: by payment date (this month at first), by cheque date, by vendor, by the
// vendor's currency, void or valid, and not yet reconciled (at first); sorted by a click on a
// column's title or by "Sort by" in the grid's menu; found by cheque or form number as the clerk
// types. "Export e-PPh23" writes the withholding slips of the listed payments into the file the
// clerk chooses and opens it in the desktop's text viewer.
class TfrmAPCheques : public TfrmPurchaseDocumentList {
    Q_OBJECT
public:
    TfrmAPCheques(QWidget* owner, TIBDatabase* database, int userID);
    ~TfrmAPCheques() override;

    enum Column { ColNumber, ColDate, ColChequeNo, ColChequeDate, ColVendorNo, ColVendor, ColBank, ColAmount,
                  ColDiscount, ColReconciled, ColVoid, ColDescription, ColCount };
    struct Row {
        int ID = 0;
        QString SequenceNo, ChequeNo, VendorNo, Vendor, Bank, Description, Amount, Discount, Email;
        TDateTime PaymentDate, ChequeDate;
        bool Void = false, Reconciled = false;
        int VendorID = 0;
    };
    const std::vector<Row>& Rows() const { return FRows; }
    TdmAPCheques& Module() { return *FModule; }
    // The withholding-slip file of PPh 23 of the listed payments; the file is opened once written
    // (tests put their own viewer in).
    TListExportButton ExportPPh23;
    std::function<void(const QString& file)> ShowExportedFile;

    // ---- the filters beyond the payment dates
    QCheckBox* chkChequeDate = nullptr;
    TDateEdit* edtFromChequeDate = nullptr;
    TDateEdit* edtToChequeDate = nullptr;
    QComboBox* cboVendor = nullptr;
    QComboBox* cboCurrency = nullptr;
    QRadioButton* optVoidYes = nullptr;
    QRadioButton* optVoidNo = nullptr;
    QRadioButton* optVoidAll = nullptr;
    QCheckBox* CheckOutstanding = nullptr;
    QPushButton* btnReset = nullptr;
    QLineEdit* edtFindCode = nullptr;
    QLineEdit* editFindFormNo = nullptr;
    // The grid's menu: "Sort by" with one item per sortable column, "Vendor", "E-Mail".
    QMenu* PopupMenu1 = nullptr;
    QAction* popVendor = nullptr;
    QAction* popEmail = nullptr;
    QAction* popOutstanding = nullptr;
    // Hidden: its caption follows the current payment ("Undo Reconciled" on a reconciled one,
    // else "Reconciled"); reconciling is the bank reconciliation's work, not the list's.
    QAction* popReconciled = nullptr;
    // Opens the vendor's card (tests put their own in).
    std::function<void(int vendorID)> OpenVendor;

    // Sorts by the column (a second click on the sorted column turns the order round).
    void SortByColumn(int column);
    int SortColumn() const { return FSortColumn; }
    bool SortDescending() const { return FDescending; }
    // The filters of the printed list, as the list's filters stand now.
    QStringList PrintFilters() const;
    // Back to this month's payments of every vendor and currency, void or not, unreconciled.
    void btnResetClick();
    void btnExportPPh23Click();

protected:
    void ReadRows() override;
    int RowCount() const override { return int(FRows.size()); }
    int RowID(int row) const override { return FRows[size_t(row)].ID; }
    QStringList RowTexts(int row) const override;
    QString RowNumber(int row) const override { return FRows[size_t(row)].SequenceNo; }
    bool DeleteDocument(int id) override;
    void CheckMayDelete() override;
    QString DeleteQuestion(int row) const override;
    void RowsShown() override { UpdateRowCommands(); }

private:
    void BuildFilters();
    void BuildPopupMenu();
    void TakeFilters();
    void UpdateCaption();
    // The commands of the current payment: the vendor, the e-mail and the reconciled caption.
    void UpdateRowCommands();
    void FindAsTyped(QLineEdit* box, int column, QString& lastText);
    TIBDatabase* FDatabase;
    int FUserID;
    std::unique_ptr<TdmAPCheques> FModule;
    std::vector<Row> FRows;
    TListPartyFilters FParties;
    int FSortColumn = ColDate;
    bool FDescending = true;
    bool FLoading = true;
    QString FLastFindCode, FLastFindForm;
};
