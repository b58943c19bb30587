#pragma once
// The sales order window and the sales quotation window: the shared sales entry window over an
// order or quotation module, with its Closed box, its lines' Closed flags and the stamp of a
// closed or proceeded document. The order adds the customer's purchase order number, the ship
// date, terms, shipment method, FOB, the rate of a foreign currency and its down payment with
// the account it is kept on; it takes the lines of quotations (picked, or one a page hands it),
// bills its down payment in a down-payment invoice, shows what invoices and deliveries took of
// a line ("Proceeded By"), and makes a delivery order or a sales invoice of its open lines. The
// quotation adds its notes and makes a sales order, delivery order or sales invoice of its
// open lines.

#include "sales/SalesEntryForm.h"

#include <array>
#include <memory>

class QMenu;
class QPlainTextEdit;
class TdmSalesDocument;
class TdmSalesOrder;
class TdmQuotation;
class TNvSOFooterInfo;
struct TParamData;

// What the order and the quotation windows share over their module.
class TfrmSalesDocumentEntry : public TfrmSalesEntry {
    Q_OBJECT
protected:
    // The document number takes typing only with the company's right to edit document numbers.
    void RegisterNumberEdits() override;

private:
public:
    QCheckBox* chkClosed = nullptr;
    QPushButton* InvoiceButton = nullptr;     // makes another document of the open lines
    QMenu* popMakeInvoice = nullptr;

    // Saves, then opens the page of the document to make ("TShowPage_SalesOrder",
    // "TShowPage_DeliveryOrder", "TShowPage_SalesInvoice") for the open lines.
    void MakeDocument(const QString& page);

protected:
    TfrmSalesDocumentEntry(QWidget* owner, TIBDatabase* database, int userID, const QString& name, TdmSalesDocument& module);
    // Adds the Closed box and the button making other documents, with the pages it offers
    // (action name, caption, page).
    void AddCommonFields(const QList<std::array<QString, 3>>& pages);

    // An order and a quotation name the customer as the one who orders.
    std::pair<const char*, const char*> CustomerLabel() const override { return {"lblOrderBy", "Order &By:"}; }
    int LineCount() const override;
    TGridLine GridLine(int i) const override;
    void AppendLine(const QString& itemNo) override;
    void ValueWithoutItem() override;
    void SetCell(int row, int column, const QString& text) override;
    void DeleteLine(int row) override;
    bool LineCarriesOthers(int row) const override;
    bool ColumnUsed(int column) const override;
    bool ColumnShown(int column) const override;
    int CustomerID() const override;
    int DocumentCurrencyID() const override;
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
    void SetDiscountAmount(Currency amount) override;
    void SetFreightAmount(Currency amount) override;
    bool IsModified() const override;
    bool IsNewDocument() const override;
    int DocumentID() const override;
    // A document is stored with its customer and a number.
    void SaveDocument() override;
    // The number's name in the refusal of a document stored without one ("SO No", "Quotation").
    virtual QString NumberFieldCaption() const = 0;
    // Printing is offered to a clerk who may create or change the kind's documents.
    void OfferPrintingBy(const char* createRight, const char* editRight);
    void CancelDocument() override;
    void OpenDocument(int id) override;
    int TemplateID() const override;
    void SetTemplateID(int templateID) override;
    int TemplateType() const override;
    TIBTransaction* WorkTransaction() const override;
    QStringList BillToLines() const override;
    QString ShipToLine(int i) const override;
    void SetShipToLine(int i, const QString& text) override;
    int ShipToWidth(int) const override { return 35; }
    int SalesmanID() const override;
    void SetSalesman(int salesmanID) override;
    int TransactionID() const override;
    void ShowHeaderExtra() override;
    QString StampText() const override;
    void OpenNeighbour(bool next) override;
    void ToggleLineClosed(int row) override;
    bool PageKeysMoveOneLine() const override { return true; }
    bool MayChangeLineItem(int row) const override;
    bool EditsEmptyGridOnEntry() const override { return true; }
    // The Closed box follows the document's status as each line is posted.
    void ShowTotalsExtra() override;
    QList<TTemplateControl> TemplateControls() const override;
    virtual void SetClosed(bool closed) = 0;
    // The page parameter naming this document in the page that makes another of it.
    virtual void HandOver(TParamData& params) const = 0;
    // The customer set in the kind's module.
    virtual void ApplyCustomer(int customerID);
    int RateCurrency() const override;
    Currency DocumentRate() const override;
    void SetDocumentRate(Currency rate) override;

    TdmSalesDocument& FDocument;
    // The grid column whose cell the clerk's value is being taken from (-1: none).
    int FCellColumn = -1;
    // The Closed box's own click is being taken.
    bool FClosingByBox = false;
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
    TSalesLookupCombo* cboTerms = nullptr;
    TSalesLookupCombo* cboShipVia = nullptr;
    QComboBox* cboFOB = nullptr;
    QLineEdit* edtRate = nullptr;
    QLineEdit* edtDP = nullptr;
    TSalesLookupCombo* cboDPAccount = nullptr;
    // The account the freight is credited to (kept, not shown).
    QLabel* lblFreightAcc = nullptr;
    TSalesLookupCombo* lcFreightAcc = nullptr;
    // "(Tax Included)" under the total of an order whose prices include taxes it has.
    QLabel* lblTaxInc = nullptr;
    // The chart of accounts' reply with an account it created (number in the account buffer).
    static constexpr unsigned WM_NEW_ACCOUNT = 2055;
    QPushButton* DPButton = nullptr;
    QPushButton* QuoteButton = nullptr;
    QPushButton* buttonPrint = nullptr;    // "Print": straight to the printer
    QAction* mnuProceededBy = nullptr;

    QString QuoteNumber;
    int MemorizedID = 0;
    int PageCustomerID() const { return FPageCustomerID; }
    void SetPageCustomerID(int id) { FPageCustomerID = id; }
    void ApplyPageParams();
    // Saves, then opens a down-payment invoice of the order (an account for it needed).
    void MakeDownPayment();
    // The customer's quotations with lines to order: the ticked ones' lines are taken.
    void SelectQuotations();
    // "Proceeded By": what invoices and deliveries took of the current line.
    void ShowProceededBy(int row);
    // Whether the order as it stands takes the change the clerk is making: a closed order only
    // its own Closed box, a proceeded one only its open service lines and the Closed flag of a
    // service line. Refused by raising when raise is set, else told in locked.
    void CheckOrderLocked(bool raise, bool& locked);
    void ShowTotalsExtra() override;
    // Another user changed a list the window offers, or an invoice: the list is read again and
    // the order shown as it stands (not under an open cell editor).
    void OrderListChanged(const QString& eventName);

protected:
    void ApplyCustomer(int customerID) override;
    QString ColumnTitle(int column) const override;
    const char* LabelCaption(const char* name, const char* text) const override;
    bool ColumnUsed(int column) const override;
    QList<int> TrailingColumns() const override;
    QString KeyVariable() const override { return QStringLiteral("SOID"); }
    QString FooterText(bool reload) override;
    QString DocumentCaption() const override;
    QString NewDocumentCaption() const override;
    int MemorizedType() const override { return 55; }
    void CopyMemorized(const QStringList& numbers) override;
    int Memorize(const QString& number, const QString& description) override;
    void ShowHeaderExtra() override;
    bool CommitHeaderExtra() override;
    QList<QWidget*> HeaderTabOrder() const override;
    QList<TTemplateControl> TemplateControls() const override;
    bool MayBrowse() const override;
    bool MayChangePrices() const override;
    QPair<QString, int> SourceDocument(int row, int column) const override;
    void UpdatePopupMenu(int row) override;
    QWidget* BacktabTarget() const override;
    void SetClosed(bool closed) override;
    void HandOver(TParamData& params) const override;
    QString NumberFieldCaption() const override;
    void WndProc(const TMessageEvent& message) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool ApplyOrderField(QWidget* field);
    void FillDPAccounts();
    static QString FreightAccountsSql();
    TfrmSalesOrder(QWidget* owner, TIBDatabase* database, int userID, int soID, std::unique_ptr<TdmSalesOrder> module);
    std::unique_ptr<TdmSalesOrder> FModule;
    std::unique_ptr<TNvSOFooterInfo> FFooter;
    int FPageCustomerID = 0;
    int FDPAccountsCurrency = -1;
};

class TfrmQuotation : public TfrmSalesDocumentEntry {
    Q_OBJECT
public:
    TfrmQuotation(QWidget* owner, TIBDatabase* database, int userID, int quoteID);
    ~TfrmQuotation() override;

    TdmQuotation& Module() { return *FModule; }

    QPlainTextEdit* memoNotes = nullptr;
    // "Proceeded By" (Ctrl+B on a line): the orders, deliveries and invoices made from the
    // current line, or from the whole quotation below the lines, in the one pop-up.
    QAction* mnuProceededBy = nullptr;
    void ShowProceededBy(int row);

protected:
    void ApplyCustomer(int customerID) override;
    QString ColumnTitle(int column) const override;
    bool ColumnUsed(int column) const override;
    QList<int> TrailingColumns() const override;
    QList<int> CtrlEnterColumns() const override { return {ColItem, ColDept}; }
    QString KeyVariable() const override { return QStringLiteral("QuoteID"); }
    QString DocumentCaption() const override;
    QString NewDocumentCaption() const override;
    int MemorizedType() const override { return 54; }
    void CopyMemorized(const QStringList& numbers) override;
    int Memorize(const QString& number, const QString& description) override;
    void ShowHeaderExtra() override;
    bool CommitHeaderExtra() override;
    QList<TTemplateControl> TemplateControls() const override;
    std::pair<const char*, const char*> ShipToLabel() const override { return {"lblQuoteTo", "&Quote To:"}; }
    bool NewItemAlwaysOffered() const override { return true; }
    bool MayBrowse() const override;
    void SetClosed(bool closed) override;
    void HandOver(TParamData& params) const override;
    QString NumberFieldCaption() const override;

private:
    bool ApplyNotes();
    TfrmQuotation(QWidget* owner, TIBDatabase* database, int userID, int quoteID, std::unique_ptr<TdmQuotation> module);
    std::unique_ptr<TdmQuotation> FModule;
};
