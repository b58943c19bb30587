#pragma once
// The list of vendor payments with its filter (payment dates, cheque dates, a vendor, a currency,
// void or not, reconciled or not), kept fresh after other users' changes; the deletion of a
// payment through the payment's own module; and the withholding-slip file of PPh 23 of the
// listed payments.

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

class TdmAPCheques : public TDocumentSession {
public:
    TdmAPCheques(QObject* owner, TIBDatabase* database, int userID, TIBTransaction* transaction);
    ~TdmAPCheques() override;

    struct Row {
        int ChequeID = 0;
        QString SequenceNo;
        QString ChequeNo;
        QString BankAccount;
        QString BankName;
        int VendorID = 0;
        QString VendorNo;
        QString VendorName;
        int CurrencyID = 0;
        TDateTime ChequeDate;
        TDateTime PaymentDate;
        Currency ChequeAmount;
        Currency DiscTakenAmount;
        bool Reconciled = false;
        bool Void = false;
        bool FiscalPayment = false;
        QString Description;
        QString Email;
        int TransactionID = 0;
        int BranchCodeID = 0;
        QString Phone;
        int GLYear = 0;
        int GLPeriod = 0;
        bool Posted = false;
        Currency Rate;
        int GLHistID = 0;
        int ImportedTransactionID = 0;
    };

    void ConnectDatabase();
    void RefreshList();
    const std::vector<Row>& Rows() const { return FRows; }
    // All payments, or those not reconciled yet (the default).
    void SetShowReconciled(bool all);
    void ResetFilters();
    // Deletes the payment whole; false when the list has no such payment. Refusals raise their
    // message with nothing changed.
    bool DeleteCheque(int chequeID);
    // The slips of income tax article 23 the listed payments withheld, one row each.
    void ExportPPh23(const QString& fileName);

    bool UsePaymentDate = true;
    TDateTime PaymentDateFrom, PaymentDateTo;
    bool UseChequeDate = false;
    TDateTime ChequeDateFrom, ChequeDateTo;
    int CurrencyID = -1;           // below 1: every currency
    int VendorID = -1;             // below 1: every vendor
    bool NotVoidOnly = false;
    bool VoidOnly = false;
    // The list's order: one of the fixed texts of the list window (never outside text).
    QString OrderBy = QStringLiteral("C.CHEQUEDATE desc, C.SEQUENCENO desc");
    bool ShowReconciled() const { return FShowReconciled; }
    // Registers "AP_CHEQUE" when connecting.
    bool IsRegisterEvent = true;

    // After a refresh an event brought.
    std::function<void()> OnRefresh;
    // When set, an event of another user's payment only calls it (the list marks itself stale)
    // and reads nothing.
    std::function<void()> OnStale;
    // The handling of an alert (also for tests that bring it without the server).
    void EventAlert(const QString& eventName);

private:
    TIBEvents* FEvents = nullptr;
    bool FShowReconciled = false;
    std::vector<Row> FRows;
};
