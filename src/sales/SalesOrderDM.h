#pragma once
// The data module of one sales order, and the list of sales orders with their deletion.
// An order carries beside the shared document its down payment and its account, the customer's
// purchase order number, the estimated ship date, the payment terms, the shipment method, FOB and
// freight account; its save checks the customer's credit limit, the down payments billed for it
// and lines sold below cost, and it may be filled from quotations or memorized orders. What
// invoices and delivery orders took of each line is theirs to write.

#include "core/DocumentSession.h"
#include "SalesDocumentDM.h"
#include "SalesListFilter.h"
#include "SalesListData.h"

#include <QtCore/QSet>
#include <QtCore/QStringList>

class TIBEvents;

class TdmSalesOrder : public TdmSalesDocument {
public:
    TdmSalesOrder(QObject* owner, int userID, TIBTransaction* transaction, TIBDatabase* database);
    ~TdmSalesOrder() override;


    void OpenOrder(int soID) { Open(soID); }
    // Refused while the order has lines, or for a stored order once a down payment was billed.
    void SetCustomerID(int customerID);
    void SetDP(Currency amount);
    void SetLineItem(int i, const QString& itemNo) override;
    void SetDPAccount(const QString& account);
    void SetPONo(const QString& number);
    void SetEstShipDate(TDateTime date);
    void SetTerms(int termID);
    // How the goods go: the shipment method (ShipID) and the free-on-board text.
    void SetShipVia(int shipID);
    void SetFOB(const QString& text);
    // The account the freight is credited to: an income or other-income account in use.
    void SetFreightAccount(const QString& account);
    // Closing closes every line; reopening reopens the lines not fully delivered and services.
    void SetClosed(bool closed);

    Currency DP() const { return FDP; }
    QString DPAccount() const { return FDPAccount; }
    QString PONo() const { return FPONo; }
    int Terms() const { return FTerms; }
    TDateTime EstShipDate() const { return FEstShipDate; }
    int ShipVia() const { return FShipVia; }
    QString FOB() const { return FFOB; }
    QString FreightAccount() const { return FFreightAccount; }

    // Appends the lines of the quotations that orders did not take yet, in the order given. The
    // quotations are held until the transaction ends; they must share the rate, and an order
    // without a customer takes theirs.
    void CopyQuotations(const std::vector<int>& quoteIDs);

    // Stores the order as it stands as a memorized transaction under the number; a clerk who is
    // not an administrator gets it assigned. Returns its ID.
    int Memorize(const QString& memorizeNo, const QString& description, bool isAdministrator);
    // Appends the lines of the memorized orders, in the order given, as they were stored (a
    // grouping line with its members as they stood). The order keeps what it has: the customer,
    // purchase order number, ship date, description, ship-to lines, shipment method, terms,
    // freight and FOB are taken only where the order has none; the header discount is taken.
    // Nothing is taken unless all of it can be.
    void LoadMemorizedTransactions(const QStringList& memorizeNos);
    // The same for the memorized transaction of that ID.
    void LoadMemorizedTransaction(int memorizeID);

    // Asked, for a clerk with the right to pass the customer's credit limit, whether to save an
    // order over it or for a customer with overdue invoices; false gives up the save.
    // Unassigned, such a clerk's order is saved.
    std::function<bool(const QString&)> OnConfirmOverLimit;
    // Asked when the down payments billed for the order pass its total; false gives up the save.
    std::function<bool(const QString&)> OnGetContinueOverDP;
    // Asked when quotations of tax-inclusive and exclusive prices are copied together; true
    // makes the order tax-inclusive, false gives up the copy.
    std::function<bool(const QString&)> OnConfirmInclusiveTax;
    // Asked when a quotation still has lines to order of items suspended since, which are left
    // behind; false, or no handler, gives up the copy.
    std::function<bool(const QString&)> OnConfirmSuspendedItems;

    // Selling below cost. With the company's error switch a line the clerk prices under what
    // its quantity costs is refused; with the warning switch the clerk is asked (unassigned:
    // the line is kept; a ticked box asks no more on this workstation). Lines appended or copied
    // are checked when the order is saved. Importers switch the check off.
    bool CheckUnderCostEnabled = true;

    // Set by the window: its new order starts with the customer of the last new order when the
    // workstation remembers customers. Every new order saved is remembered.
    bool RememberCustomer = false;
    static constexpr int LastCustomerModule = 3;
    std::function<bool(const QString&, bool&)> OnConfirmUnderCost;

    // The window's say over a stored order it counts as done (closed, or proceeded by its
    // invoices): asked (raise false) when the clerk starts changing the order, the answer kept as
    // ProcessedLock, and asked again (raise true) before every change of the header or the lines,
    // when the window refuses the change by raising. Unassigned, every change goes on.
    std::function<void(bool raise, bool& locked)> OnRaiseFulRecvCloseSO;
    bool ProcessedLock() const { return FProcessedLock; }
    // Another user changed a list the window offers ("COMPANY", "GL_ACCOUNT", "PERSON_DATA",
    // "SHIPMENT", "TERMS_OF_PMT", "SALESMAN", "TEMPLATE", "DEPARTMENT", "PROJECTDATA"), or an
    // invoice ("AR_INVOICE": an order the clerk is not changing is then read again as it stands).
    // While the order is being entered, a value whose row is gone is emptied first (a vanished
    // template gives the default one).
    std::function<void(const QString& eventName)> OnLookupChanged;

protected:
    void CheckChangeAllowed() override;
    QStringList ListEventNames() const override;
    void ListEventAlert(const QString& eventName) override;
    bool SavesWithoutChecks() const override;
    void LineChanged(int i) override;
    void LineAdded(int i) override;
    // Lines priced again (another rate, included taxes or none) are checked against their cost
    // again at the save.
    void LinesRepriced(bool stored) override;
    void AddHeaderColumns(TColumns& c) const override;
    void AddLineColumns(const TSalesDocumentLine& l, TColumns& c) const override;
    void LoadHeaderExtra(int id) override;
    QString HeaderExtraState() const override;
    void ResetHeaderExtra() override;
    void CheckBeforeSave() override;
    void AfterWrite() override;
    QString CaptionPrefix() const override;
    QString DateCaption() const override;
    QString UsedQuestion() override;
    // The quotations its lines came from are held with the order.
    void EditStarted() override;
    void DocumentOpened() override;
    void DocumentSaved(bool wasNew) override;

private:
    bool IsDPAccount(const QString& account);
    bool IsUnderCost(const TSalesDocumentLine& l);
    // Refuses or asks about a line under cost; false when the clerk gave it up.
    bool ConfirmUnderCost(const TSalesDocumentLine& l);
    void RecheckUnderCostLines();
    void CheckOverdueInvoices();
    void CheckCreditLimit();
    void RefuseOverLimit(const QString& text);
    void CheckDPOverOrder();
    void UpdateQuotationsTaken();
    void LockQuotations(const QSet<int>& quoteIDs);

    Currency FDP;
    QString FDPAccount;
    QString FPONo;
    TDateTime FEstShipDate;
    int FTerms = 0;
    int FShipVia = 0;
    QString FFOB;
    QString FFreightAccount;
    QSet<int> FUnderCostLines;   // SEQs of lines to check at save
    bool FProcessedLock = false;
    bool FUnderCostAsked = false;
};

class TPost_SO;
class TPostAudit;

// The list of sales orders under a filter of dates, customer, currency and status, and the
// deletion of an order that nothing uses.
class TdmSalesOrders : public TDocumentSession, public TSalesListFilter, private TSalesFields {
public:
    TdmSalesOrders(QObject* owner, TIBTransaction* transaction, int userID, TIBDatabase* database);
    ~TdmSalesOrders() override;

    struct Row {
        int SOID = 0;
        TDateTime SODate;
        QString SONo;
        QString PONo;
        Currency CashDiscount, Freight, DP, DPUsed;
        QString Description;
        Currency TaxAmount, InvoiceAmount;
        int Status = -1;
        QString StatusText;
        QString PersonNo, Name;
    };

    void ConnectDatabase();
    void SetDefaultFilter();
    void SetDateRange();
    void ApplyFilter();
    // Deletes one order with its lines; with commit the module's own transaction is committed.
    bool DeleteOrder(int soID, bool commit);
    const std::vector<Row>& Rows() const { return FRows; }
    static QString StatusText(int status);

    bool SilentDelete = false;

    // The list window's data: "tblSO" over the filter, and the events of the orders' tables.
    TSalesListData List;
    TIBDataSet& tblSO() { return List.Query; }
    // Binds the list to the module's transaction and registers its events; ApplyFilter then
    // opens it.
    void ConnectList();

    std::function<void(const QString&)> OnSetCaptionForm;
    std::function<void(const QString&, bool&)> OnConfirmDel;

private:
    std::unique_ptr<TPost_SO> FPoster;
    std::vector<Row> FRows;
};
