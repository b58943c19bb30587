#pragma once
// One bank reconciliation of a cash/bank account: the statement date and balance in a row of
// RECONCILIATION, and the account's movements (RECONCILEDET) that the clerk marks as cleared.
// Each mark is written at once into the movement's own document row (its RECONCILEID, and its
// cleared flag through UPDATE_RECONCILEDET), inside the module's open transaction, under a row
// lock of the document; the save commits everything, closing without a save rolls it back.
// The calculated statement balance is what earlier reconciliations of the account cleared plus
// what this one clears; the out-of-balance is the typed statement balance minus that figure.
// Two clerks reconciling the same account each keep their own marks: a movement that another
// clerk holds or has already cleared elsewhere is refused, never taken over.

#include "core/AnchestorDataModule.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/Currency.h"
#include "rtl/DateTime.h"

#include <QtCore/QString>
#include <functional>
#include <optional>

class TIBEvents;

// Source kinds of the listed movements (INVTYPE).
namespace ReconcileSource {
enum : int { JournalVoucher = 0, OtherPayment = 1, OtherDeposit = 2, CustomerReceipt = 3, VendorPayment = 4,
             SalesInvoice = 5, PurchaseInvoice = 6, FixedAsset = 7, AssetDisposal = 8 };
}

class TdmBankReconcile : public TAnchestorDataModule {
public:
    // reconcileID below 0: a new reconciliation (of bankAccount when one is given).
    TdmBankReconcile(QObject* owner, TIBDatabase* database, int reconcileID, const QString& bankAccount, int userID);
    ~TdmBankReconcile() override;

    // ---- components
    TIBTransaction Transaction;   // the work: header, marks, links
    TIBTransaction TransLookUp;   // the bank accounts and other reads
    TIBDataSet TblBankReconcile;  // RECONCILIATION, one row
    TIBDataSet TblBankRecDet;     // the movements (RECONCILEDET)
    TIBQuery QryBank;             // leaf cash/bank accounts by name
    TIBSQL SQLMisc;               // in Transaction
    TIBSQL SQLLookUp;             // in TransLookUp
    TIBEvents* SuperEvent = nullptr;

    // ---- events the form assigns
    std::function<void(const QString& text)> OnSetLastRecDate;
    std::function<void(const QString& text)> OnSetOutBalance;
    std::function<void(const QString& text)> OnSetTotalClear;
    std::function<void(const QString& text)> OnSetTotalOutstanding;
    std::function<void(const QString& text)> OnSetCurrency;
    // Raises the text as an error; its presence allows the two questions of the save.
    std::function<void(const QString& text)> OnErrorMessage;
    std::function<void()> OnFocusedBankAmount;
    std::function<void()> OnFocusedClear;
    std::function<void()> OnAfterOpenReconcile;

    bool EventsEnabled() const { return FEventsEnabled; }
    void SetEventsEnabled(bool v) { FEventsEnabled = v; }

    void ConnectDatabase();
    void OpenReconcile(int id, const QString& bankAccount);
    void SaveReconcile();
    void SetAllClear(int value);
    void ReopenDetail();
    void RefreshFromEvent();
    void ShowLastRecDate();
    void SetRefreshSuspended(bool v) { FRefreshSuspended = v; }
    void SetRefreshPending(bool v) { FRefreshPending = v; }
    bool RefreshSuspended() const { return FRefreshSuspended; }
    bool RefreshPending() const { return FRefreshPending; }
    // The previous statement balance and the sum cleared by earlier reconciliations.
    void GetReconciledBefore(const QString& bankAccount, Currency& previousBalance, Currency& reconciledSum);
    // Marks the current movement cleared (1) or not (0) and posts it.
    void ToggleCurrent(int value);

    Currency TotalClear() const { return FTotalClear; }
    Currency TotalOutstanding() const { return FTotalOutstanding; }
    TDateTime LastRecDate() const { return FLastRecDate; }
    int ReconcileID() const;
    QString BankAccount() const;
    TDateTime StatementDate() const;
    // The current movement can be marked: its RECONDATE is empty or on or before the statement date.
    bool CurrentToggleable() const;
    // The header has changes not yet saved (a row being edited or inserted, or marks written).
    bool HasPendingChanges() const;
    // The form closes without saving: everything of the open transaction is dropped.
    void DiscardChanges();

    static QString FormatAmount(Currency c);

private:
    void CreateFields();
    void ConfigureStatements();
    void RegisterEvents();
    void StartWork();
    void EnsureHeaderStored();
    // A stored header whose save did not go through goes back into edit.
    void KeepHeaderEditing();
    // Holds the reconciliation's row; when another clerk has saved into it since it was read
    // here, the calculated balance becomes the one the marks the database holds give.
    void TakeBookBalanceAsStored();
    // Notes the calculated balance of the header as read or written.
    void KeepStoredBookBalance();
    void LockSource(int invType, int invID, int seq, bool clearing);
    void WriteLink(int invType, int invID, int seq, bool cleared);
    void ValidateClearedRows();
    bool AnyCleared();
    void ComputeTotals();
    void SendTotals();
    void SendOutBalance();
    void AccountOrDateChanged(TField* sender);
    void SuperEventEventAlert(const QString& name);
    void KeepPosition();

    TIBDatabase* FDatabase = nullptr;
    int FReconcileID = -1;
    QString FBankAccount;
    int FUserID = 0;
    bool FEventsEnabled = true;
    bool FRefreshSuspended = false;
    bool FRefreshPending = false;
    bool FClearWas = false;
    bool FInAccountChange = false;
    bool FMarksWritten = false;
    Currency FTotalClear;
    Currency FTotalOutstanding;
    TDateTime FLastRecDate;
    // The calculated balance the reconciliation's row held when this module last read or wrote it.
    std::optional<Currency> FStoredBook;
    std::optional<Currency> FStoredStatement;
    int FKeepRow = -1;
    QVariantList FKeepMovement; // source kind, document and line of the row kept, to find it again
};
