#pragma once
// The data module of one sales quotation, and the list of quotations with their deletion. A
// quotation carries no down payment, no terms and no posting, and is never checked against the
// customer's credit limit; what sales orders took of its lines shows in their QTYSHIP.

#include "SalesDocumentDM.h"
#include "core/DocumentSession.h"
#include "SalesListFilter.h"
#include "SalesListData.h"

class TIBEvents;

class TdmQuotation : public TdmSalesDocument {
public:
    TdmQuotation(QObject* owner, int userID, TIBTransaction* transaction, TIBDatabase* database);
    ~TdmQuotation() override;

    void OpenQuotation(int quoteID) { Open(quoteID); }
    int TemplateType() const override { return 27; }
    // Closing closes every line; reopening reopens those orders did not take whole.
    void SetClosed(bool closed);
    // Free notes to the customer, 500 characters at most.
    void SetNotes(const QString& notes);
    QString Notes() const { return FNotes; }

    // Stores the quotation as it stands as a memorized transaction under the number; a clerk
    // who is not an administrator gets it assigned. Returns its ID.
    int Memorize(const QString& memorizeNo, const QString& description, bool isAdministrator);
    // Appends the lines of the memorized quotations, in the order given, as they were stored
    // (their departments and projects as the clerk would enter them, a grouping line with its
    // members as they stood). The quotation keeps what it has: the customer, description,
    // quote-to lines, freight, notes and salesman are taken only where it has none; the header
    // discount is taken. Nothing is taken unless all of it can be.
    void LoadMemorizedTransactions(const QStringList& memorizeNos);
    // The same for the memorized transaction of that ID.
    void LoadMemorizedTransaction(int memorizeID);

    // Set by the window: its new quotation starts with the customer of the last new quotation
    // when the workstation remembers customers. Every new quotation saved is remembered.
    bool RememberCustomer = false;
    static constexpr int LastCustomerModule = 44;

protected:
    void ResetHeaderExtra() override;
    void LoadHeaderExtra(int id) override;
    void AddHeaderColumns(TColumns& c) const override;
    void CheckBeforeSave() override;
    QString CaptionPrefix() const override;
    QString DateCaption() const override;
    QString UsedQuestion() override;
    QString ClosedMessage() const override;
    bool LinePriceRequired() const override { return true; }
    int LineProjectType() const override { return 0; }
    void DocumentOpened() override;
    void DocumentSaved(bool wasNew) override;

private:
    QString FNotes;
};

class TPostAudit;

class TdmQuotations : public TDocumentSession, public TSalesListFilter, private TSalesFields {
public:
    TdmQuotations(QObject* owner, int userID, TIBDatabase* database);
    ~TdmQuotations() override;

    struct Row {
        int QuoteID = 0;
        TDateTime QuoteDate;
        QString QuoteNo;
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
    // Deletes one quotation with its lines, in the module's transaction; the caller commits.
    bool DeleteQuotation(int quoteID);
    void Commit();
    const std::vector<Row>& Rows() const { return FRows; }

    // The list window's data: "tblQuotation" over the filter, and the events of its tables.
    TSalesListData List;
    TIBDataSet& tblQuotation() { return List.Query; }
    void ConnectList();

    std::function<void(const QString&)> OnSetCaptionForm;
    // Another user's invoice or sales order ("AR_INVOICE", "SALES_ORDER"): the quotation history
    // shown is read again. Followed by the module itself, on an alerter made after the list's
    // (which the list window takes over).
    TIBEvents* IBEventsHist = nullptr;
    std::function<void()> OnRefreshQuoteHist;

private:
    std::vector<Row> FRows;
};
