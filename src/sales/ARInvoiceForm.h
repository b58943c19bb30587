#pragma once
// The sales invoice window (mode 0) and the delivery order window (mode 1) over the invoice
// module: the shared sales entry window with the header warehouse and the customer's purchase
// order number; an invoice adds the down payments it uses on a page of their own and the
// Sales Receipt button, which opens a receipt paying the invoice while it still owes something;
// a delivery order adds the Invoice button, which opens a new invoice billing what it delivered.
// A page may hand a new invoice a customer and a delivery order, sales order or quotation
// number, whose lines it takes.

#include "sales/SalesEntryForm.h"

#include <memory>

class QMenu;
class TdmARInvoice;
class TNvARFooterInfo;
class TNvSettlementReg;

class TfrmARInvoice : public TfrmSalesEntry {
    Q_OBJECT
    Q_PROPERTY(int CustomerID READ PageCustomerID WRITE SetPageCustomerID)
    Q_PROPERTY(QString DONumber MEMBER DONumber)
    Q_PROPERTY(QString SONumber MEMBER SONumber)
    Q_PROPERTY(QString QuoteNumber MEMBER QuoteNumber)
public:
    TfrmARInvoice(QWidget* owner, TIBDatabase* database, int userID, int arInvoiceID, bool deliveryOrder);
    ~TfrmARInvoice() override;

    TdmARInvoice& Module() { return *FModule; }

    QComboBox* cboWarehouse = nullptr;
    QLineEdit* edtPONo = nullptr;
    QComboBox* cboTerms = nullptr;
    // The account the freight is posted to: shown on an invoice that charges freight.
    QLabel* lblFreightAccount = nullptr;
    QComboBox* cboFreightAccount = nullptr;
    QTableWidget* dbgDPUsed = nullptr;
    QPushButton* btnPay = nullptr;
    QPushButton* MakeInvoiceButton = nullptr;
    QPushButton* btnSelectData = nullptr;     // takes lines from other documents of the customer
    QMenu* PopSelectData = nullptr;

    enum DPColumn { DPDescription, DPTax, DPTotal, DPInvoiceNo, DPSONo, DPInclusive, DPColCount };

    // Page parameters, applied once the page has set them.
    QString DONumber, SONumber, QuoteNumber;
    int PageCustomerID() const { return FPageCustomerID; }
    void SetPageCustomerID(int id) { FPageCustomerID = id; }
    void ApplyPageParams();
    // The Sales Receipt action: a receipt paying the saved invoice, when it owes something.
    void PayInvoice();
    // The Invoice action of a delivery order: a new invoice billing what it delivered.
    void MakeInvoice();
    // The documents of the customer to take from, by kind ('Q' quotations, 'S' sales orders,
    // 'D' delivery orders, 'P' down-payment invoices): the ticked ones are taken.
    void SelectDocuments(char kind);
    // Ctrl+O: the serial numbers the line sells, ticked in the list of its item's numbers.
    void EnterSerialNumbers(int row);

protected:
    int LineCount() const override;
    TGridLine GridLine(int i) const override;
    void AppendLine(const QString& itemNo) override;
    void SetCell(int row, int column, const QString& text) override;
    void DeleteLine(int row) override;
    bool ColumnUsed(int column) const override;
    int CustomerID() const override;
    void SetCustomer(int customerID) override;
    TDateTime DocumentDate() const override;
    void SetDocumentDate(TDateTime date) override;
    QString DocumentDescription() const override;
    void SetDocumentDescription(const QString& text) override;
    QString& EnteredNumber() override;
    QString StoredNumber() const override;
    TTotals Totals() const override;
    void SetInclusive(bool inclusive) override;
    void SetTaxable(bool taxable) override;
    void SetDiscountFormula(const QString& formula) override;
    void SetFreightAmount(Currency amount) override;
    bool IsModified() const override;
    bool IsNewDocument() const override;
    int DocumentID() const override;
    void SaveDocument() override;
    void CancelDocument() override;
    void OpenDocument(int id) override;
    int TemplateID() const override;
    QString KeyVariable() const override { return QStringLiteral("ARINVOICEID"); }
    QString FooterText(bool reload) override;
    QString DocumentCaption() const override;
    QString NewDocumentCaption() const override;
    TIBTransaction* WorkTransaction() const override;
    int Memorize(const QString& number, const QString& description) override;
    void CheckPrintRight() const override;
    void Printed() override;
    void ShowHeaderExtra() override;
    bool CommitHeaderExtra() override;
    void WndProc(const TMessageEvent& message) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool ApplyPONo();
    void ShowDPUses();
    void DPCellChanged(int row, int column);

    std::unique_ptr<TdmARInvoice> FModule;
    std::unique_ptr<TNvARFooterInfo> FFooter;
    std::unique_ptr<TNvSettlementReg> FSettlement;
    bool FDeliveryOrder;
    int FPageCustomerID = 0;
    bool FFillingDP = false;
};
