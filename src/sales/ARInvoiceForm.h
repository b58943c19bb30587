#pragma once
// The sales invoice window (mode 0) and the delivery order window (mode 1) over the invoice
// module: the shared sales entry window with the ship date, terms, FOB, shipment method, the
// customer's purchase order number, the rates of a foreign-currency invoice, the warehouse and
// the project term an invoice bills. An invoice adds the tax invoice's code, number and date,
// the cash taken with it, the down payments it uses on a page of their own, the paid stamp, the
// VAT invoice in its copies, the Recurring button and the Sales Receipt button with its fiscal
// receipt, which open a receipt paying the invoice while it still owes something; a delivery
// order adds the Invoice button, which opens a new invoice billing what it delivered. A page
// may hand a new invoice a customer and a delivery order, sales order or quotation number
// (whose lines it takes), a recurring schedule row or memorized transaction, a sales order to
// bill its down payment, or a project whose next term it bills.

#include "sales/ARInvoiceDM.h"
#include "sales/SalesEntryForm.h"

#include <memory>

class TNvDatabase;
class TNvSQL;
class TNvTransaction;
class TDrillDownStatement;
class TPopEx_SIfromDO;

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
    Q_PROPERTY(int RecurringId MEMBER RecurringId)
    Q_PROPERTY(int RecurringSeq MEMBER RecurringSeq)
    Q_PROPERTY(int DOIdForDP MEMBER DOIdForDP)
    Q_PROPERTY(int ProjectId MEMBER ProjectId)
public:
    TfrmARInvoice(QWidget* owner, TIBDatabase* database, int userID, int arInvoiceID, bool deliveryOrder);
    ~TfrmARInvoice() override;

    TdmARInvoice& Module() { return *FModule; }

    // ---- the header
    TDateEdit* editShipDate = nullptr;
    TSalesLookupCombo* cboTerms = nullptr;
    QComboBox* cboFOB = nullptr;
    TSalesLookupCombo* cboShipVia = nullptr;
    QLineEdit* edtPONo = nullptr;
    QLineEdit* edtRate = nullptr;
    QLineEdit* edtFiscalRate = nullptr;
    TSalesLookupCombo* cboWarehouse = nullptr;
    QComboBox* cboProject = nullptr;
    QComboBox* cboProjectTermin = nullptr;
    QComboBox* cboARAccount = nullptr;     // where the customer's currency has several
    // ---- under the lines
    QLineEdit* edtCompTaxNo = nullptr;     // the tax invoice's code
    QLineEdit* dbedtTaxNo = nullptr;       // its number
    TDateEdit* edtTaxDate = nullptr;
    QLineEdit* editDownPayment = nullptr;  // cash taken with the invoice
    QLabel* lblPaymentCurrency = nullptr;  // the currency of the account it is taken into
    TSalesLookupCombo* cboBank = nullptr;  // the account it went into
    QLineEdit* edtCheqNo = nullptr;
    TDateEdit* dbEditCheqDate = nullptr;
    QLineEdit* edtCOGSAmount = nullptr;    // the project cost billed with the term
    QPushButton* BtnCOGS = nullptr;
    // The account the freight is posted to: shown on an invoice that charges freight.
    QLabel* lblFreightAccount = nullptr;
    TSalesLookupCombo* cboFreightAccount = nullptr;
    QTableWidget* dbgDPUsed = nullptr;
    QMenu* menuDetailDP = nullptr;         // the down-payment rows' menu: "Delete"
    QAction* mnuDeleteDP = nullptr;
    QLabel* lblPrinted = nullptr;
    // ---- the actions
    QPushButton* btnPay = nullptr;
    QPushButton* buttonPrint = nullptr;
    QPushButton* InvoiceButton = nullptr;  // "Sales Receipt" or "Fiscal Receipt"
    QMenu* popNextFlow = nullptr;
    QAction* popCR = nullptr;
    QAction* popFiscalCR = nullptr;
    QPushButton* Recurring = nullptr;
    QPushButton* MakeInvoiceButton = nullptr;
    QPushButton* btnSelectData = nullptr;  // takes lines from other documents of the customer
    QMenu* PopSelectData = nullptr;
    QMenu* VATInv1 = nullptr;              // the VAT-invoice templates of the print menu
    QAction* mnuSerialNo = nullptr;

    enum DPColumn { DPDescription, DPTax, DPTotal, DPInvoiceNo, DPSONo, DPInclusive, DPColCount };
    // Reply messages: the recurring page's invoice number (buffer) and schedule ID (LParam).
    static constexpr unsigned WM_RECURRING_SAVED = 2056;
    // The chart of accounts' reply with the freight account it created (number in the buffer).
    static constexpr unsigned WM_NEW_FREIGHT_ACCOUNT = 2053;
    // The chart of accounts' reply with the bank account it created for the cash payment.
    static constexpr unsigned WM_NEW_BANK_ACCOUNT = 2057;

    // Page parameters, applied once the page has set them.
    QString DONumber, SONumber, QuoteNumber;
    int RecurringId = 0, RecurringSeq = 0, DOIdForDP = 0, ProjectId = 0;
    int PageCustomerID() const { return FPageCustomerID; }
    void SetPageCustomerID(int id) { FPageCustomerID = id; }
    void ApplyPageParams();
    // The Sales Receipt action (or, with fiscal, the fiscal receipt): a receipt paying the saved
    // invoice, when it owes something.
    void PayInvoice(bool fiscal = false);
    // The Invoice action of a delivery order: a new invoice billing what it delivered.
    void MakeInvoice();
    // The documents of the customer to take from, by kind ('Q' quotations, 'S' sales orders,
    // 'D' delivery orders, 'P' down-payment invoices, 'R' service actions on returned goods): the
    // ticked ones are taken. Asked first, the clerk says whether the customer's orders or
    // quotations are to be offered at all.
    void SelectDocuments(char kind, bool askFirst = false);
    // Ctrl+O: the serial numbers the line sells, ticked in the list of its item's numbers.
    void EnterSerialNumbers(int row);
    // The clerk left a line he changed: the numbers of a line of an item with serial numbers
    // are held against its quantity, the entry opening by itself where they are wanting. A line
    // whose numbers are refused keeps the clerk on it.
    void CheckLeftLineSerialNumbers(int row);
    // Saves, then sets up a recurring schedule of the invoice (its page answers with 2056).
    void MakeRecurring();
    // The VAT invoice of a template (0: none, the invoice's own template) to print next.
    void ChooseVATTemplate(int templateID);
    // The copies a VAT invoice prints in beyond the first (the registry's VAT_COPIES less one);
    // 0 for other prints.
    int GetTaxInvoicePrintMode() const;

protected:
    // The invoice or delivery order number takes typing only with the company's right to edit
    // document numbers.
    void RegisterNumberEdits() override;
    int LineCount() const override;
    TGridLine GridLine(int i) const override;
    void AppendLine(const QString& itemNo) override;
    void ValueWithoutItem() override;
    void SetCell(int row, int column, const QString& text) override;
    void DeleteLine(int row) override;
    // A group line carries its member lines along.
    bool LineCarriesOthers(int row) const override;
    bool ColumnUsed(int column) const override;
    bool ColumnShown(int column) const override;
    QList<int> TrailingColumns() const override;
    int ColumnTemplateSeq(int column) const override;
    int CustomerID() const override;
    int DocumentCurrencyID() const override;
    void SetCustomer(int customerID) override;
    int RateCurrency() const override;
    Currency DocumentRate() const override;
    void SetDocumentRate(Currency rate) override;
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
    bool HasUnsavedWork() override;
    bool IsNewDocument() const override;
    int DocumentID() const override;
    void SaveDocument() override;
    void CancelDocument() override;
    void OpenDocument(int id) override;
    int TemplateID() const override;
    void SetTemplateID(int templateID) override;
    int TemplateType() const override { return FDeliveryOrder ? 2 : 0; }
    QString KeyVariable() const override { return QStringLiteral("ARINVOICEID"); }
    QString FooterText(bool reload) override;
    QString DocumentCaption() const override;
    QString NewDocumentCaption() const override;
    TIBTransaction* WorkTransaction() const override;
    QStringList BillToLines() const override;
    QString ShipToLine(int i) const override;
    void SetShipToLine(int i, const QString& text) override;
    int ShipToWidth(int) const override { return 80; }
    QStringList CustomerAddress(int customerID) const override;
    int SalesmanID() const override;
    void SetSalesman(int salesmanID) override;
    int MemorizedType() const override { return FDeliveryOrder ? 60 : 65; }
    int TransactionID() const override;
    void CopyMemorized(const QStringList& numbers) override;
    int Memorize(const QString& number, const QString& description) override;
    void CheckPrintRight() const override;
    void PrintDocument(bool preview) override;
    void ShowHeaderExtra() override;
    bool CommitHeaderExtra() override;
    QList<QWidget*> HeaderTabOrder() const override;
    QList<QWidget*> UnderGridTabOrder() const override;
    QList<TTemplateControl> TemplateControls() const override;
    QString StampText() const override;
    bool MayBrowse() const override;
    QString JournalSource() const override { return FDeliveryOrder ? QStringLiteral("ARDLV") : QStringLiteral("ARINV"); }
    void OpenNeighbour(bool next) override;
    bool MayChangePrices() const override;
    QString PriceHistoryBuyer() const override;
    void TakeHistoryPrice(int row, Currency price, const QString& unit, const QString& discount) override;
    int LineProjectType() const override { return 0; }
    QPair<QString, int> SourceDocument(int row, int column) const override;
    bool KindCellAction(int row, int column) override;
    void UpdatePopupMenu(int row) override;
    void WndProc(const TMessageEvent& message) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A tax line is named by its tax's description (the tax's name and rate where it has none).
    // The words of the columns that close the grid: "Dept.", "Project", "Warehouse", "Quote No",
    // "SO No.", "DO No.", "Invoice No.".
    QString ColumnTitle(int column) const override;
    // A new item's line goes on at its description.
    int NewItemColumn() const override { return ColDescription; }
    QList<int> CtrlEnterColumns() const override { return {ColItem, ColDept, ColProject, ColPrice}; }

private:
    bool ApplyInvoiceField(QWidget* field);
    void SelectRMAActions();
    void ShowDPUses();
    void DPCellChanged(int row, int column);
    void DeleteDPRow();
    // The lines of an invoice filled from other documents elsewhere are not changed here.
    void RefuseTakenInvoice() const;
    void FillPrintMenu();
    bool PrintRight() const;
    bool CanPrint() const;
    void MarkPrinted();
    void FillProjectTerms();
    void FillProjects();
    void FillBanks(const QString& current);
    void FillARAccounts();
    void LookupChanged(TdmARInvoice::TLookup lookup);
    int FARAccountsCurrency = -1;
    QString FARAccountsStored;
    // The customers the project and bank lists were read for.
    int FProjectsCustomer = -1;
    int FBanksCustomer = -1;

    std::unique_ptr<TdmARInvoice> FModule;
    std::unique_ptr<TNvARFooterInfo> FFooter;
    std::unique_ptr<TNvSettlementReg> FSettlement;
    bool FDeliveryOrder;
    int FPageCustomerID = 0;
    bool FFillingDP = false;
    // The line the clerk changed last (-1: none since he last left one); its serial numbers
    // being checked as he leaves it.
    int FChangedLine = -1;
    bool FCheckingSerials = false;
    int FVATTemplate = 0;
    bool FReprintRight = false;
    // The cash payment's amount or bank typed before the other half: kept on the screen until
    // the pair is whole (the invoice takes a payment only with both).
    bool FPaymentHalfTyped = false;
    bool FChangeCustInfo = true;
    // On a delivery order: the "Sales Invoices" drill-down of the lines' menu, read through a
    // statement of its own on the window's connection.
    std::unique_ptr<TDrillDownStatement> FDrillStatement;
    std::unique_ptr<TPopEx_SIfromDO> FInvoicesOfLine;
    // The recurring page hands back the invoice number it gave out.
    QString FRecurringReply;
};
