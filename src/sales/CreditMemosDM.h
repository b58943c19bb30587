#pragma once
// The list of sales returns with its filter (customer, currency, a date range), and the
// deletion of a whole return: its lines and serial numbers, its journal, the goods it took back
// into stock, its row in the transaction history, and what the returned invoice owes again.
// A deletion is one step of the list's transaction, committed at once (or nothing).

#include "core/DocumentSession.h"
#include "posting/GLAccntUpdateUnit.h"
#include "posting/ItemUpdateUnit.h"
#include "rtl/Currency.h"
#include "rtl/DateTime.h"
#include "data/IBCustomDataSet.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <memory>
#include <vector>

class TIBDatabase;
class TIBEvents;
class TIBTransaction;
class TIBSQL;

class TdmCreditMemos : public TDocumentSession {
public:
    TdmCreditMemos(QObject* owner, int userID, TIBTransaction* transaction, TIBDatabase* database);
    ~TdmCreditMemos() override;

    struct Row {
        int ARRefundID = 0;
        TDateTime InvoiceDate;
        QString Name;              // the customer
        QString CMNo;              // the return's number
        Currency InvoiceAmount;
        int CustomerID = 0;
        QString InvoiceNo;         // the returned invoice's number
        QString CurrencyName;
        QString Description;
        int ARInvoiceID = 0;
        bool WithoutSI = false;
        bool CustomerIsTaxable = false;
        QString TaxFormCode, TaxFormNumber;   // the returned invoice's tax number
        TDateTime InvoiceTaxDate;             // and its tax date
        QString TaxNo;
        TDateTime TaxDate;
        Currency FiscalRate;
        Currency RoundedTax1Amount, RoundedTax2Amount;
        Currency Tax1Rate;
    };

    void ConnectDatabase();
    // The list's data set: line 16 of its statement holds the filter (its values bound at every
    // open), line 17 the order, which the list's grid rewrites when it sorts.
    TIBDataSet qryARRefund;
    // Other users' returns, invoices and customers: the list follows the events "AR_INVOICE",
    // "AR_REFUND" and "PERSON_DATA" (set before connecting; callers without a window switch it
    // off); a list window takes them over and only marks itself stale.
    bool IsRegisterEvent = true;
    // Default filter: this month to today, all customers and currencies.
    void ResetFilter();
    void ApplyFilter();
    // Keeps the position; without a date filter the range widens to the first and last return.
    void RefreshList();
    void SetFilterToThisMonth();
    void SetFilterToAllDates();
    const std::vector<Row>& Rows() const { return FRows; }
    // The caption the list's window shows ("Sales Return", marked when a filter is on).
    QString Caption() const;

    // Deletes the return with everything it posted; false when the clerk did not confirm or
    // the list has no such return. Refusals raise their message with nothing changed.
    bool DeleteReturn(int arRefundID);
    // Writes the e-invoice import rows of the returns of taxable customers the list shows. The
    // returns the file cannot carry (no date, a returned invoice without a tax date or tax
    // invoice number) are left out and named in what this returns.
    QStringList ExportReturnTaxFile(const QString& fileName);
    // The customers and currency names the filter offers.
    std::vector<std::pair<int, QString>> CustomerChoices();
    QStringList CurrencyChoices();

    TDateTime DateFrom, DateTo;
    int CustomerFilterID = -1;
    QString CurrencyFilter;        // a currency name; empty or "<All>": all
    bool FilterByDate = true;
    bool CommitOnDelete = true;

    // Asked with "Do you wish to delete %s ?"; true deletes.
    std::function<bool(const QString&)> OnMsgConfirmDelete;
    std::function<void(const QString&)> OnSetCaptionForm;

private:
    void PrepareList();
    void ReadRows();
    TIBEvents* FEvents = nullptr;
    TPost_CM FPoster;
    TPost_SI FInvoicePoster;
    TPostItem_CM FItemPoster;
    std::vector<Row> FRows;
};
