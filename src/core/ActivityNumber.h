#pragma once
// Automatic document numbers. A numbering object proposes the next number of one document
// type, finds a free number when the proposed one is taken, resolves the unique-key violation
// of a post (renumbering after the user's confirmation, or refusing), and keeps the type's next
// number in NextInvoiceNumber. Numbers are not reserved: the unique index of the document
// table decides between users who save the same number at once.
//
// One small class per document type; each only says which module ID, table, number column,
// unique index, extra condition and derived-number prefix it uses (see ActivityNumber.cpp for
// the table of types). The voucher family, the hierarchical masters and the tax invoice number
// add behaviour of their own.

#include "data/DB.h"
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <optional>

class TIBSQL;
class TResString;

// Called with no sender just before a message or question about the number (the form puts
// the focus on its number edit).
using TNotifyEvent = std::function<void(void* sender)>;
// Asked before a number is replaced: old and new number; true accepts.
using TGetUserConfirm = std::function<bool(void* sender, const QString& oldNumber, const QString& newNumber)>;

// What SaveNextNumberAfterPost stored: the row's value before (Existed: the row was there) and
// after.
struct TNextNumberChange {
    bool Valid = false;
    bool Existed = false;
    QString Before;
    QString After;
};

// What a numbered document type is: the constants its numbering class answers with.
struct TActivityNumberInfo {
    int ModuleID = -1;
    const char* TableName = "";
    const char* NumberField = "";
    // Text of the unique index (or constraint-name prefix) that a violation message names;
    // empty: no violation is ever taken for a number conflict.
    const char* UniqueIndex = "";
    // Condition appended to the uniqueness test, starting with AND.
    const char* ExtraCondition = "";
    const char* DerivedPrefix = "";
};

// Document kinds of per-account numbering (MakeUniqueBankNumber).
namespace BankNumberKind {
constexpr int VendorPayment = 10;   // source "VP"
constexpr int CustomerReceipt = 11; // source "CR"
constexpr int OtherPayment = 15;    // source "PMT"
constexpr int OtherDeposit = 16;    // source "DPT"
}

class TActivityNumber {
public:
    TActivityNumber();
    virtual ~TActivityNumber();
    TActivityNumber(const TActivityNumber&) = delete;
    TActivityNumber& operator=(const TActivityNumber&) = delete;

    TNotifyEvent OnFocusNumber;
    TGetUserConfirm OnConfirmChange;
    // An automatic change of the number needs OnConfirmChange while this is set.
    bool ConfirmRequired = true;

    virtual QString GetNextNumberSQL();
    virtual int GetModuleID();
    virtual bool IsUniqueKeyError(const QString& errorMessage);
    virtual QString GetNumberField();
    virtual QString GetDerivedPrefix();
    virtual QString GetTableName();
    virtual QString IncrementNumber(TIBSQL* sql, const QString& number);
    virtual QString GetExtraCondition(int excludeID);
    virtual bool NumberExists(TIBSQL* sql, const QString& number, int excludeID);
    virtual QString GetNextNumber(TIBSQL* sql);
    // The next number as GetNextNumber gives it, from the value GetNextNumberSQL read (empty
    // when the module has no row yet).
    static QString NextNumberOrDefault(const QString& stored);
    // The number a new document proposes again after its save was undone (a refused commit):
    // proposed, the one it proposed before the save; used, the one the save began with; chosen,
    // the one the save gave it. When the save began with the proposal and, that being taken,
    // chose the next free one itself, the chosen one: another clerk saving meanwhile may have
    // passed over it while the undone save held it, and the next save tries it first (choosing
    // again from it when it is taken by then), so that no number of the series is left unused.
    // Otherwise the one proposed before.
    static QString ProposalAfterUndoneSave(const QString& proposed, const QString& used, const QString& chosen);
    // The same for a module putting a document back after its save was undone: wasNew, whether
    // the document was new (and numbered from the series) when the save began; enteredBefore,
    // the number typed when it began (empty: the proposed one); entered, the module's typed
    // number now, which the save set to chosen: it becomes the proposal returned when that is the
    // chosen one, else what it was. A number typed since stays.
    static QString ProposalAfterUndoneSave(bool wasNew, const QString& proposed, const QString& enteredBefore,
                                           const QString& chosen, QString& entered);
    // The body of the header dataset's post-error handler.
    virtual void HandlePostError(TIBSQL* sql, QString& remembered, TDataSet* dataSet, TDataAction& action,
                                 EDatabaseError& e, bool autoRenumber, bool takeNextNumber, bool derived,
                                 bool perBankAccount, const QString& bankAccount);

    bool CanRenumber() const;
    // The first free number at or after start (after the stored next number when start is
    // empty). Raises "Number is too big!" when the numbers run out of the 30 characters.
    QString FindFreeNumber(TIBSQL* sql, const QString& start, int excludeID);
    // HandlePostError for documents saved through business objects: on a number variable.
    void ResolveNumberConflict(TIBSQL* sql, QString& remembered, QString& number, const QString& errorMessage,
                               bool autoRenumber, bool takeNextNumber);
    QString DeriveNumber(TIBSQL* sql, const QString& number, const QString& fieldName, const QString& condition);
    bool ConfirmNumberChange(void* sender, const QString& oldNumber, const QString& newNumber);
    // Writes the type's row of NextInvoiceNumber on the given statement (its transaction).
    void StoreNextNumber(TIBSQL* sql, const QString& number);
    // Holds the type's row of NextInvoiceNumber in the statement's transaction until it ends
    // (making the row when there is none yet) and returns the stored next number as it is
    // then. A row held by another user's save is waited for a moment, then the hold is refused
    // with MSG_NEXTNUMBER_BUSY. Whoever takes numbers from the series while holding the row
    // sees every number given before and none given meanwhile.
    QString HoldNextNumberRow(TIBSQL* sql);
    // Stores the number (or the one after it) as the type's next number in a transaction of
    // its own, committed at once.
    void SaveNextNumber(TIBSQL* sql, const QString& number, bool increment);
    // SaveNextNumber after the post of a new document: when another clerk saving a document of
    // the type at the same moment holds the row, the write is tried again for a moment, then
    // refused with MSG_NEXTNUMBER_BUSY. What it changed is returned for UndoNextNumber.
    TNextNumberChange SaveNextNumberAfterPost(TIBSQL* sql, const QString& number, bool increment);
    // The same write as the last one of a save in the save's own transaction (the statement's),
    // just before its commit: the row is held only for that commit, and a failed save takes it
    // back with its rollback. A row held by another clerk is tried again for a moment, then the
    // write is refused with MSG_NEXTNUMBER_BUSY.
    void StoreNextNumberBeforeCommit(TIBSQL* sql, const QString& number, bool increment);
    // A save that failed after SaveNextNumberAfterPost puts the stored next number back, unless
    // another clerk has stored one since: the numbering is as before the save.
    void UndoNextNumber(TIBSQL* sql, const TNextNumberChange& change);

    // Per-account numbering of receipts, cheques, other payments and other deposits.
    QString GetBankNextNumber(TIBSQL* sql, const QString& bankAccount);
    void MakeUniqueBankNumber(TIBSQL* sql, int kind, int documentID, const QString& bankAccount,
                              QString& remembered, QString& number);
    // In the document's transaction; a bank row held by another user's save is waited for a
    // moment as above.
    void SaveBankNextNumber(TIBSQL* sql, const QString& bankAccount);

    // The automatic renumbering step alone, for modules that find a taken number themselves.
    void RenumberInDataSet(TIBSQL* sql, QString& remembered, bool autoRenumber, TDataSet* dataSet);

    // How long a numbering row held by another user's save is waited for: attempts and pause.
    static constexpr int HeldRowAttempts = 200;
    static constexpr unsigned long HeldRowPauseMs = 25;
    // A post retried with new numbers gives up after this many conflicts in a row.
    static constexpr int MaxRenumberTries = 10;
    // Forgets the numbers that failed in the last run of retries (a new document begins).
    void ResetRenumbering();

protected:
    explicit TActivityNumber(const TActivityNumberInfo& info);
    const TActivityNumberInfo& Info() const { return FInfo; }
    void FocusNumber();
    // Asks the confirmation question (Yes/Cancel with a focus event, Yes alone without).
    bool AskNumberChange(const QString& message);
    [[noreturn]] void RaiseNumberExists(const QString& number);
    [[noreturn]] void RaiseEmptyNumber();
    // Runs the question OnConfirmChange (true when none is set).
    bool ConfirmChange(const QString& oldNumber, const QString& newNumber);
    bool NumberUsedOnAccount(TIBSQL* sql, int kind, int documentID, const QString& bankAccount,
                             const QString& number);

    // Notes that the number failed on the unique index. Numbers another user has posted but
    // not committed are invisible here, so each failed number counts as taken until the run of
    // retries ends. Raises the number-exists error (after OnFocusNumber) once the run has
    // failed MaxRenumberTries times.
    void NoteFailedNumber(const QString& number);
    // The first free number after a failed one: never the failed number itself, nor one that
    // failed before in this run.
    QString FindNumberAfterFailure(TIBSQL* sql, const QString& failed);
    bool NumberTaken(TIBSQL* sql, const QString& number, int excludeID);

private:
    TActivityNumberInfo FInfo;
    QStringList FFailedNumbers;
    QString FLastProposal;
};

// Runs work on a statement of a transaction of its own on the statement's connection: committed
// when work returns, rolled back when it throws (its error goes on). For a claim on a number
// series that other users see at once, whatever becomes of the caller's transaction.
void InWriteOfItsOwn(TIBSQL* sql, const std::function<void(TIBSQL& own)>& work);

// How a new document's save stores the series' next number. A save whose transaction the module
// commits right after it stores it as the last write before that commit (WriteBeforeCommit, run
// as the commit's first step): a failure there, or a refused commit, rolls it back with the rest,
// and the row is held only for that moment. Any other save (its transaction stays open for more,
// or is a caller's) writes it apart, committed at once (SaveNextNumberAfterPost), so that no
// other clerk's save waits on it meanwhile, and puts it back when the save fails (PutBack).
class TNextNumberWrite {
public:
    // A save begins: beforeCommit, whether its commit follows it at once in the module's own
    // transaction.
    void Begin(bool beforeCommit)
    {
        Forget();
        FBeforeCommit = beforeCommit;
    }
    // The save gave the new document number: the next one is stored, now or before the commit.
    // A document numbered from its bank account's own series names the account: the bank's next
    // number is the series' next number once this one is stored, so it follows it, in the save's
    // transaction (sql's) or right after it before the commit.
    // mayLieBehind: the number may lie behind the stored next number (a proposal kept from an
    // undone save, that other clerks may have gone past since); the next number stored is then
    // the first free one after it rather than simply the one after it. The first Store after a
    // save was undone (SaveUndone) counts so too.
    void Store(TActivityNumber& numbering, TIBSQL* sql, const QString& number, const QString& bankAccount = QString(),
               bool mayLieBehind = false);
    // Whether the save stores the number before its commit rather than apart.
    bool BeforeCommit() const { return FBeforeCommit; }
    // In a file no other clerk works in (the one a cut-off builds), every save stores the next
    // number in its own transaction at once instead of apart: what others would see there is
    // nobody's, and the save's undo takes the number back with the rest.
    void SetWithTheSave(bool v) { FWithTheSave = v; }
    bool WithTheSave() const { return FWithTheSave; }
    // The number whose next one WriteBeforeCommit stores (none when the save gave none).
    const std::optional<QString>& Pending() const { return FPending; }
    // Whether a save wrote the number apart and it is not yet given up or kept (Saved).
    bool WrittenApart() const { return FChange.Valid; }
    // The first step of the commit: the writes noted by Store, on sql (the save's transaction).
    // True when there was one.
    bool WriteBeforeCommit(TActivityNumber& numbering, TIBSQL* sql);
    // The save failed: a number written apart is put back unless another clerk stored one
    // since (a failure to do so is only logged: the save's own error is the one the clerk
    // needs), a noted one is forgotten.
    void PutBack(TActivityNumber& numbering, TIBSQL* sql) noexcept;
    // A save failed or its commit was refused. Its document, saved again, may be stored under
    // a number other clerks were offered too and went past while the undone save held it; so the
    // next number the next Store writes is the first free one after its number.
    void SaveUndone() { FAfterUndoneSave = true; }
    // The save went through: what it wrote apart stays (a later save that fails puts none of
    // it back); a noted write still waits for the commit.
    void Saved() { FChange = TNextNumberChange(); }
    // The save is over, committed or not.
    void Forget()
    {
        FBeforeCommit = false;
        FPending.reset();
        FPendingBank.reset();
        FPendingMayLieBehind = false;
        FChange = TNextNumberChange();
    }

private:
    // The first free number after number (read on sql).
    static QString FirstFreeAfter(TActivityNumber& numbering, TIBSQL* sql, const QString& number);

    bool FBeforeCommit = false;
    // A setting of the module, kept through Begin and Forget.
    bool FWithTheSave = false;
    // The number a save gave, whose next one WriteBeforeCommit stores.
    std::optional<QString> FPending;
    std::optional<QString> FPendingBank;
    bool FPendingMayLieBehind = false;
    // Kept through Begin and Forget until the next Store.
    bool FAfterUndoneSave = false;
    TNextNumberChange FChange;
};

// ---- plain document types ----

// Declares a numbering class whose answers all come from its type record.
#define KESTROVA_ACTIVITY_NUMBER(ClassName, BaseClass) \
    class ClassName : public BaseClass {               \
    public:                                            \
        ClassName();                                   \
    };

KESTROVA_ACTIVITY_NUMBER(TActivityNumber_PurchaseOrder, TActivityNumber)
KESTROVA_ACTIVITY_NUMBER(TActivityNumber_PurchaseReturn, TActivityNumber)
KESTROVA_ACTIVITY_NUMBER(TActivityNumber_SalesOrder, TActivityNumber)
KESTROVA_ACTIVITY_NUMBER(TActivityNumber_SalesInvoice, TActivityNumber)
KESTROVA_ACTIVITY_NUMBER(TActivityNumber_CustomerOB, TActivityNumber_SalesInvoice)
KESTROVA_ACTIVITY_NUMBER(TActivityNumber_SalesReturn, TActivityNumber)
KESTROVA_ACTIVITY_NUMBER(TActivityNumber_JobCosting, TActivityNumber)
KESTROVA_ACTIVITY_NUMBER(TActivityNumber_FixedAsset, TActivityNumber)
KESTROVA_ACTIVITY_NUMBER(TActivityNumber_ItemTransfer, TActivityNumber)
KESTROVA_ACTIVITY_NUMBER(TActivityNumber_BOM, TActivityNumber)
KESTROVA_ACTIVITY_NUMBER(TActivityNumber_PurchaseInvoice, TActivityNumber)
KESTROVA_ACTIVITY_NUMBER(TActivityNumber_VendorOB, TActivityNumber_PurchaseInvoice)
KESTROVA_ACTIVITY_NUMBER(TActivityNumber_ReceiveInventory, TActivityNumber)
KESTROVA_ACTIVITY_NUMBER(TActivityNumber_VendorPayment, TActivityNumber)
KESTROVA_ACTIVITY_NUMBER(TActivityNumber_DeliveryOrder, TActivityNumber)
KESTROVA_ACTIVITY_NUMBER(TActivityNumber_CustomerReceipt, TActivityNumber)
KESTROVA_ACTIVITY_NUMBER(TActivityNumber_InventoryAdjustment, TActivityNumber)
KESTROVA_ACTIVITY_NUMBER(TActivityNumber_ItemOB, TActivityNumber_InventoryAdjustment)
KESTROVA_ACTIVITY_NUMBER(TActivityNumber_Customer, TActivityNumber)
KESTROVA_ACTIVITY_NUMBER(TActivityNumber_Vendor, TActivityNumber)
KESTROVA_ACTIVITY_NUMBER(TActivityNumber_SPTPP, TActivityNumber)
KESTROVA_ACTIVITY_NUMBER(TActivityNumber_InCharge, TActivityNumber)
KESTROVA_ACTIVITY_NUMBER(TActivityNumber_ProdExpense, TActivityNumber)
KESTROVA_ACTIVITY_NUMBER(TActivityNumber_WO, TActivityNumber)
KESTROVA_ACTIVITY_NUMBER(TActivityNumber_MaterialRelease, TActivityNumber)
KESTROVA_ACTIVITY_NUMBER(TActivityNumber_ProdResult, TActivityNumber)
KESTROVA_ACTIVITY_NUMBER(TActivityNumber_StandardCost, TActivityNumber)
KESTROVA_ACTIVITY_NUMBER(TActivityNumber_ConversionStandardCost, TActivityNumber)
KESTROVA_ACTIVITY_NUMBER(TActivityNumber_PPN1106, TActivityNumber)
KESTROVA_ACTIVITY_NUMBER(TActivityNumber_Recurring, TActivityNumber)
KESTROVA_ACTIVITY_NUMBER(TActivityNumber_Quotation, TActivityNumber)
KESTROVA_ACTIVITY_NUMBER(TActivityNumber_Requisition, TActivityNumber)
KESTROVA_ACTIVITY_NUMBER(TActivityNumber_MemorizeDet, TActivityNumber)
KESTROVA_ACTIVITY_NUMBER(TActivityNumber_RMA, TActivityNumber)
KESTROVA_ACTIVITY_NUMBER(TActivityNumber_ProjectCost, TActivityNumber)
KESTROVA_ACTIVITY_NUMBER(TActivityNumber_ProjectStdCost, TActivityNumber)
KESTROVA_ACTIVITY_NUMBER(TActivityNumber_ItemStdCost, TActivityNumber)
KESTROVA_ACTIVITY_NUMBER(TActivityNumber_ActionActivity, TActivityNumber)
KESTROVA_ACTIVITY_NUMBER(TActivityNumber_PPAnalysis, TActivityNumber)
KESTROVA_ACTIVITY_NUMBER(TActivityNumber_SNEntry, TActivityNumber)
KESTROVA_ACTIVITY_NUMBER(TActivityNumber_MatInUsed, TActivityNumber)
KESTROVA_ACTIVITY_NUMBER(TActivityNumber_ProjectSurvey, TActivityNumber)

#undef KESTROVA_ACTIVITY_NUMBER

// ---- vouchers: rows of JV told apart by source and transaction type ----

class TActivityNumber_CustomJV : public TActivityNumber {
public:
    bool NumberExists(TIBSQL* sql, const QString& number, int excludeID) override;
    // The allowed values of Source: "GL", or a parenthesised list.
    virtual QString GetSources();
    // The allowed values of TransType as a parenthesised list.
    virtual QString GetTransTypes() = 0;

protected:
    using TActivityNumber::TActivityNumber;
};

class TActivityNumber_JournalVoucher : public TActivityNumber_CustomJV {
public:
    TActivityNumber_JournalVoucher();
    QString GetSources() override;
    QString GetTransTypes() override;
    // Whether another user's voucher of the source and type, not committed yet, has the number:
    // a voucher of that kind and number is written for a moment in the statement's transaction
    // and taken back at once, and the unique index refuses it while the other one stands. Only
    // what is committed is seen otherwise.
    bool NumberBeingWritten(TIBSQL* sql, const QString& number, const QString& source, const QString& transType);
    // Depreciation vouchers ("FA" and "PE", type "DPR") claim their numbers from the series while
    // holding its row, the number written onto the voucher before the row is let go; a journal
    // voucher's save writes its number first and holds the row only for its commit.
    // The kind the asking voucher is of itself is left out: its own row has the number, and the
    // unique index decides between two of one kind.
    bool DepreciationVoucherBeingWritten(TIBSQL* sql, const QString& number, const QString& ownSource,
                                         const QString& ownTransType);
    bool JournalVoucherBeingWritten(TIBSQL* sql, const QString& number);
};

class TActivityNumber_OtherPayment : public TActivityNumber_CustomJV {
public:
    TActivityNumber_OtherPayment();
    QString GetTransTypes() override;
};

class TActivityNumber_OtherDeposit : public TActivityNumber_CustomJV {
public:
    TActivityNumber_OtherDeposit();
    QString GetTransTypes() override;
};

// ---- hierarchical masters ----

class TActivityNumber_ParentChild : public TActivityNumber {
public:
    // Asked before a record that already has transactions gets a new code as a parent.
    TGetUserConfirm OnParentChange;

    bool ConfirmParentChange(const QString& oldNumber, const QString& newNumber);
    bool AskParentChange(void* sender, const QString& oldNumber, const QString& newNumber);
    // The name of the record kind in the question.
    virtual QString GetEntityCaption() = 0;

protected:
    explicit TActivityNumber_ParentChild(const TActivityNumberInfo& info);
};

class TActivityNumber_Department : public TActivityNumber_ParentChild {
public:
    TActivityNumber_Department();
    QString GetEntityCaption() override;
};

class TActivityNumber_Project : public TActivityNumber_ParentChild {
public:
    TActivityNumber_Project();
    QString GetEntityCaption() override;
};

class TActivityNumber_Item : public TActivityNumber_ParentChild {
public:
    TActivityNumber_Item();
    QString GetEntityCaption() override;
};

class TActivityNumber_Account : public TActivityNumber_ParentChild {
public:
    TActivityNumber_Account();
    QString GetEntityCaption() override;
};

// ---- tax invoice numbers of sales invoices, taken from the ranges of TaxNumber ----

class TActivityNumber_TaxInvoiceNumber : public TActivityNumber {
public:
    TActivityNumber_TaxInvoiceNumber();

    // Set when an increment went past the end of the last range.
    bool OutOfRange = false;
    // Asked whether a tax number that another invoice has may be used again (number, empty).
    TGetUserConfirm OnContinueSameNumber;

    bool IsUniqueKeyError(const QString& errorMessage) override;
    QString GetExtraCondition(int excludeID) override;
    QString IncrementNumber(TIBSQL* sql, const QString& number) override;
    QString GetNextNumber(TIBSQL* sql) override;
    virtual QString GetInvoiceTable();
    virtual QString GetInvoiceIDField();

    QString GetActiveRangeStart(TIBSQL* sql);
    bool ActivateNextRange(TIBSQL* sql, int afterLine, bool deactivateOthers, bool saveNext);
    bool TaxNumberUsed(TIBSQL* sql, TDataSet* dataSet);
    void CheckTaxNumber(TIBSQL* sql, QString& remembered, bool autoRenumber, TDataSet* dataSet);
    bool ConfirmTaxNumberChange(void* sender, const QString& oldNumber, const QString& newNumber);
};

// The accounts of a sales invoice as they were when editing began, so that the account
// lookups can still offer a suspended account the invoice already uses.
class TOldTxAccount {
public:
    QString ARAccount;
    QString FreightAccount;
    QString DepositToAccount;
};
