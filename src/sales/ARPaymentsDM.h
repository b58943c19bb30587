#pragma once
// The list of customer receipts: receipts with their customer, filtered by payment and cheque
// dates, customer, the customer's currency, void state and reconciliation; a receipt marked as
// reconciled or not; and a receipt deleted together with everything it paid, the invoices'
// owing and the orders' down payments brought back as if it had never been saved.

#include "core/DocumentSession.h"
#include "rtl/Currency.h"
#include "rtl/DateTime.h"
#include "data/IBCustomDataSet.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <functional>
#include <utility>
#include <memory>
#include <vector>

class TIBDatabase;
class TIBEvents;
class TIBTransaction;
class TIBSQL;

struct TARPaymentListRow {
    int PaymentID = 0;
    QString SequenceNo;
    QString ChequeNo;
    TDateTime PaymentDate;
    TDateTime ChequeDate;
    QString Description;
    Currency ChequeAmount;
    int BillToID = 0;
    QString PersonNo;
    QString Name;
    int GLHistID = 0;
    Currency DiscountAmount;
    Currency DiscTakenAmount;      // what the receipt's invoice rows discount
    Currency OverPay;
    Currency OverPayUsed;
    bool Reconciled = false;       // POSTED = 1
    bool Fiscal = false;
    bool Void = false;
};

class TdmARPayments : public TDocumentSession {
public:
    // transaction: an outside transaction the list works in and never commits; none: its own.
    TdmARPayments(QObject* owner, TIBDatabase* database, int userID, TIBTransaction* transaction = nullptr);
    ~TdmARPayments() override;

    void ConnectDatabase();
    // The list's data set: lines 2 to 7 of its statement hold one filter each (line 2 the
    // reconciled one, 3 customer, 4 currency, 5 payment dates, 6 void, 7 cheque dates), each
    // emptied while its filter is off, and line 8 the order, which the list's grid rewrites when
    // it sorts. Every value is a parameter bound at each open.
    TIBDataSet tblARPayments;
    // The receipts the data set holds, in its order (the current row stays).
    std::vector<TARPaymentListRow> Rows();
    // Reads the list again with the filters (its transaction started when needed).
    void RefreshList();
    // All receipts, or (the default) only those not reconciled.
    void SetShowAll(bool all);
    bool ShowAll() const { return FShowAll; }
    // Whether a customer, a currency or a date filter narrows the list (the void filter does not
    // count), for the window's caption.
    bool IsFiltered() const;
    // The choices of the filter combos: customers by name, currencies by name, each with its ID.
    std::vector<std::pair<QString, int>> Customers();
    std::vector<std::pair<QString, int>> Currencies();
    // Marks the receipt reconciled, or no longer reconciled.
    void ToggleReconciled(int paymentID);
    // Whether the user may delete receipts (CASHRECEIVED).
    bool HasDeleteRight();
    // Deletes the receipt with everything it paid (one commit in the list's own transaction).
    void DeletePayment(int paymentID);
    // The filters back to a new list's: payment dates from the first of this month to today.
    void ResetFilters();

    // Other users' receipts: the list follows the event "AR_PAYMENT" (set before connecting;
    // callers without a window switch it off) and reads itself again; a window that shows it
    // sets OnRefreshed, which reads it again (RefreshList) on the receipt it stood on.
    bool IsRegisterEvent = true;
    TIBEvents* Events() const { return FEvents; }
    std::function<void()> OnRefreshed;
    // Set by a list window to be told why a receipt cannot be deleted; the deletion itself
    // refuses with its message and never calls it.
    TRaiseExceptionEvent OnCannotDelete;

    bool PaymentDateFilter = true;
    TDateTime PaymentDateFrom, PaymentDateTo;
    bool ChequeDateFilter = false;
    TDateTime ChequeDateFrom, ChequeDateTo;
    int CustomerID = -1;
    int CurrencyID = -1;
    bool VoidedOnly = false;
    bool NotVoidedOnly = false;

private:
    void PrepareList();
    bool FShowAll = false;
    TIBEvents* FEvents = nullptr;
};
