#pragma once
// The list of customer receipts: receipts with their customer, filtered by payment and cheque
// dates, customer, the customer's currency, void state and reconciliation; a receipt marked as
// reconciled or not; and a receipt deleted together with everything it paid, the invoices'
// owing and the orders' down payments brought back as if it had never been saved.

#include "core/DocumentSession.h"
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
    // The receipts the filters let through: newest payment date first, then customer name and
    // cheque number.
    const std::vector<TARPaymentListRow>& Rows() const { return FRows; }
    void RefreshList();
    // All receipts, or (the default) only those not reconciled.
    void SetShowAll(bool all);
    // Marks the receipt reconciled, or no longer reconciled.
    void ToggleReconciled(int paymentID);
    // Deletes the receipt with everything it paid (one commit in the list's own transaction).
    void DeletePayment(int paymentID);
    // The filters back to a new list's: payment dates from the first of this month to today.
    void ResetFilters();

    // Other users' receipts: the list follows the event "AR_PAYMENT" (set before connecting;
    // callers without a window switch it off) and reads itself again; a window that shows it
    // sets OnRefreshed, which reads it again (RefreshList) on the receipt it stood on.
    bool IsRegisterEvent = true;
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
    bool FShowAll = false;
    std::vector<TARPaymentListRow> FRows;
    TIBEvents* FEvents = nullptr;
};
