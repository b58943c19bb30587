#pragma once
// The sales order window and the sales quotation window: the shared sales entry window over an
// order or quotation module, with its Closed box. The order adds the customer's purchase order
// number, the ship date and its down payment, takes the lines of a quotation a page hands it,
// and makes a delivery order or a sales invoice of its open lines; the quotation makes a sales
// order, delivery order or sales invoice of its open lines.

#include "sales/SalesEntryForm.h"

#include <memory>

class QMenu;
class TdmSalesDocument;
class TdmSalesOrder;
class TdmQuotation;
class TNvSOFooterInfo;
struct TParamData;

// What the order and the quotation windows share over their module.
class TfrmSalesDocumentEntry : public TfrmSalesEntry {
    Q_OBJECT
public:
    QCheckBox* chkClosed = nullptr;
    QPushButton* InvoiceButton = nullptr;     // makes another document of the open lines
    QMenu* popMakeInvoice = nullptr;

    // Saves, then opens the page of the document to make ("TShowPage_SalesOrder",
    // "TShowPage_DeliveryOrder", "TShowPage_SalesInvoice") for the open lines.
    void MakeDocument(const QString& page);

protected:
    TfrmSalesDocumentEntry(QWidget* owner, TIBDatabase* database, int userID, const QString& name, TdmSalesDocument& module);
    // Adds the Closed box and the button making other documents, with the pages it offers.
    void AddCommonFields(const QList<QPair<QString, QString>>& pages);

    int LineCount() const override;
    TGridLine GridLine(int i) const override;
    void AppendLine(const QString& itemNo) override;
    void SetCell(int row, int column, const QString& text) override;
    void DeleteLine(int row) override;
    bool ColumnUsed(int column) const override;
    int CustomerID() const override;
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
    TIBTransaction* WorkTransaction() const override;
    void ShowHeaderExtra() override;
    virtual void SetClosed(bool closed) = 0;
    // The page parameter naming this document in the page that makes another of it.
    virtual void HandOver(TParamData& params) const = 0;

    TdmSalesDocument& FDocument;
};

class TfrmSalesOrder : public TfrmSalesDocumentEntry {
    Q_OBJECT
    Q_PROPERTY(int CustomerID READ PageCustomerID WRITE SetPageCustomerID)
    Q_PROPERTY(int MemorizedID MEMBER MemorizedID)
    Q_PROPERTY(QString QuoteNumber MEMBER QuoteNumber)
public:
    TfrmSalesOrder(QWidget* owner, TIBDatabase* database, int userID, int soID);
    ~TfrmSalesOrder() override;

    TdmSalesOrder& Module() { return *FModule; }

    QLineEdit* edtPONo = nullptr;
    TDateEdit* editShipDate = nullptr;
    QLineEdit* edtDP = nullptr;

    QString QuoteNumber;
    int MemorizedID = 0;
    int PageCustomerID() const { return FPageCustomerID; }
    void SetPageCustomerID(int id) { FPageCustomerID = id; }
    void ApplyPageParams();

protected:
    void SetCustomer(int customerID) override;
    QString ColumnTitle(int column) const override;
    QString KeyVariable() const override { return QStringLiteral("SOID"); }
    QString FooterText(bool reload) override;
    QString DocumentCaption() const override;
    QString NewDocumentCaption() const override;
    int Memorize(const QString& number, const QString& description) override;
    void ShowHeaderExtra() override;
    bool CommitHeaderExtra() override;
    void SetClosed(bool closed) override;
    void HandOver(TParamData& params) const override;
    void WndProc(const TMessageEvent& message) override;

private:
    bool ApplyOrderField(QWidget* field);
    TfrmSalesOrder(QWidget* owner, TIBDatabase* database, int userID, int soID, std::unique_ptr<TdmSalesOrder> module);
    std::unique_ptr<TdmSalesOrder> FModule;
    std::unique_ptr<TNvSOFooterInfo> FFooter;
    int FPageCustomerID = 0;
};

class TfrmQuotation : public TfrmSalesDocumentEntry {
    Q_OBJECT
public:
    TfrmQuotation(QWidget* owner, TIBDatabase* database, int userID, int quoteID);
    ~TfrmQuotation() override;

    TdmQuotation& Module() { return *FModule; }

protected:
    void SetCustomer(int customerID) override;
    QString ColumnTitle(int column) const override;
    QString KeyVariable() const override { return QStringLiteral("QuoteID"); }
    QString DocumentCaption() const override;
    QString NewDocumentCaption() const override;
    int Memorize(const QString& number, const QString& description) override;
    void SetClosed(bool closed) override;
    void HandOver(TParamData& params) const override;

private:
    TfrmQuotation(QWidget* owner, TIBDatabase* database, int userID, int quoteID, std::unique_ptr<TdmQuotation> module);
    std::unique_ptr<TdmQuotation> FModule;
};
