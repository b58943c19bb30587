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

class TdmAPCheques;
class TdmAPInvoices;
class TIBEvents;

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
        ColDescription,
        ColCount
    };
    struct Row {
        int ID = 0;
        QString SequenceNo, InvoiceNo, Vendor, Description;
        TDateTime InvoiceDate;
        QString Amount, Paid, Returned, Discount, Owing, DownPayment;
    };
    const std::vector<Row>& Rows() const { return FRows; }
    // The e-invoice import file of the listed purchase invoices (not on the receive items).
    TListExportButton ExportEFaktur;
    // The documents of one vendor, of the vendors of one currency (the first entry: all), and
    // only those still open (invoices still owing, receipts not billed in full).
    QComboBox* cboVendor = nullptr;
    QComboBox* cboCurrency = nullptr;
    QCheckBox* cbOutstand = nullptr;
    // "Cheque (s)": the payments of the current purchase invoice in their pop-up, which then
    // follows the current invoice while the list is open.
    QPushButton* btnCheques = nullptr;
    void btnChequesClick();
    // What other users save shows at once: invoices, receive items and payments (also for tests
    // that bring an event without the server).
    void EventAlert(const QString& eventName);

protected:
    void ReadRows() override;
    int RowCount() const override { return int(FRows.size()); }
    int RowID(int row) const override { return FRows[size_t(row)].ID; }
    QStringList RowTexts(int row) const override;
    QString RowNumber(int row) const override { return FRows[size_t(row)].SequenceNo; }
    bool DeleteDocument(int id) override;
    void FormClose(QObject* sender, TCloseAction& action) override;

private:
    void FollowCheques();
    TIBDatabase* FDatabase;
    bool FPurchaseInvoices;
    std::unique_ptr<TdmAPInvoices> FModule;
    TIBEvents* FEvents = nullptr;
    std::vector<Row> FRows;
    TListPartyFilters FParties;
};

class TfrmAPCheques : public TfrmPurchaseDocumentList {
    Q_OBJECT
public:
    TfrmAPCheques(QWidget* owner, TIBDatabase* database, int userID);
    ~TfrmAPCheques() override;

    enum Column { ColNumber, ColDate, ColChequeNo, ColVendor, ColBank, ColAmount, ColVoid, ColDescription, ColCount };
    struct Row {
        int ID = 0;
        QString SequenceNo, ChequeNo, Vendor, Bank, Description, Amount;
        TDateTime PaymentDate;
        bool Void = false;
    };
    const std::vector<Row>& Rows() const { return FRows; }
    TdmAPCheques& Module() { return *FModule; }
    // The withholding-slip file of PPh 23 of the listed payments.
    TListExportButton ExportPPh23;

protected:
    void ReadRows() override;
    int RowCount() const override { return int(FRows.size()); }
    int RowID(int row) const override { return FRows[size_t(row)].ID; }
    QStringList RowTexts(int row) const override;
    QString RowNumber(int row) const override { return FRows[size_t(row)].SequenceNo; }
    bool DeleteDocument(int id) override;

private:
    TIBDatabase* FDatabase;
    int FUserID;
    std::unique_ptr<TdmAPCheques> FModule;
    std::vector<Row> FRows;
};
