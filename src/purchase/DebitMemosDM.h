#pragma once
// The list of purchase returns with its filter (a date range, a vendor, a currency), kept fresh
// after other users' changes, and the deletion of a whole return: its lines and serial numbers,
// the goods it sent back (they come back into stock), its journal, its row in the transaction
// history, what the returned invoice owes again and, for a return entered without invoice, the
// purchase invoice it made. A deletion is one step of the list's transaction, committed at once
// (or nothing) unless the caller brought its own transaction.

#include "core/DocumentSession.h"
#include "posting/GLAccntUpdateUnit.h"
#include "posting/ItemUpdateUnit.h"
#include "rtl/Currency.h"
#include "rtl/DateTime.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <functional>
#include <memory>
#include <vector>

class TIBDatabase;
class TIBEvents;
class TIBTransaction;
class TIBSQL;

class TdmDebitMemos : public TDocumentSession {
public:
    TdmDebitMemos(QObject* owner, TIBDatabase* database, TIBTransaction* transaction, int userID);
    ~TdmDebitMemos() override;

    struct Row {
        int APReturnID = 0;
        TDateTime InvoiceDate;
        QString Name;              // the vendor
        QString DMNo;              // the return's number
        Currency InvoiceAmount;    // with its taxes unless they are in the prices
        int VendorID = 0;
        int WarehouseID = 0;
        int GLHistID = 0;
        int TransactionID = 0;
        int BranchCodeID = 0;
        QString InvoiceNo;         // the returned invoice's number
        int APInvoiceID = 0;
        QString Description;
        bool WithoutPI = false;
        bool IsTaxable = false;
        int LockDays = 0;
        TDateTime TaxDate;
        QString TaxNo;
        Currency RoundedTax1Amount, RoundedTax2Amount;
        TDateTime InvoiceTaxDate;  // the returned invoice's tax date and numbers
        QString InvTaxNo1, InvTaxNo2;
        Currency FiscalRate;
        Currency Tax1Rate;
        QString CurrencyName;
    };

    void ConnectDatabase();
    // Rebuilds the list from the filter (nothing while the list's own transaction is idle).
    void ApplyFilter();
    void RefreshList();
    const std::vector<Row>& Rows() const { return FRows; }
    // Deletes the return with everything it posted; false when the clerk did not confirm or the
    // list has no such return. Refusals raise their message with nothing changed.
    bool DeleteReturn(int apReturnID);
    // The e-invoice import file of the listed taxable returns whose tax bases are not both 0:
    // one "RM" row each, against the returned invoice's tax number and date. The returns the
    // file cannot carry (no date, a returned invoice without a tax date or tax invoice number)
    // are left out and named in what this returns.
    QStringList ExportEFaktur(const QString& fileName);

    TDateTime FromDate, ToDate;
    bool FilterByDate = true;
    int VendorFilter = -1;         // 0 or less: every vendor
    int CurrencyFilter = -1;       // 0 or less: every currency
    // The list's order (one of the list window's own orders, never outside text).
    QString OrderBy = QStringLiteral("R.INVOICEDATE desc, R.INVOICENO desc");
    // The module commits (or rolls back) its own deletions; a caller with its own transaction
    // switches it off and commits itself.
    bool AutoCommit = true;
    // Registers "AP_RETURN", "AP_INVOICE" and "PERSON_DATA" when connecting.
    bool IsRegisterEvent = true;

    // Asked with "Do you wish to delete %s ?"; true deletes.
    std::function<bool(const QString&)> OnMsgConfirmDelete;
    // Before every refresh an event brings: the owner may set the dates.
    std::function<void()> OnGetMinMaxDate;
    // After a refresh an event brought.
    std::function<void()> OnRefresh;
    // Set by a list that marks itself stale on the company's events instead of reading again.
    std::function<void()> OnStale;
    TIBEvents* Events() const { return FEvents; }

    // The handling of an alert (also for tests that bring it without the server).
    void EventAlert(const QString& eventName);

private:
    TIBEvents* FEvents = nullptr;
    TPost_DM FPoster;
    TPost_PI FInvoicePoster;
    TPostItem_DM FItemPoster;
    std::vector<Row> FRows;
};
