#pragma once
// The ledger posting engine. A document's poster builds a journal header (TJurnalRec) and a
// list of journal lines and posts through the posting class of its document type, which
// writes one GLBalanceTemp row per line inside the caller's open transaction. The company
// database folds those rows into GLHIST and the balance work tables (see Data.SQL, "ledger
// posting"). The engine owns the balance rule (JournalBalance.h): it writes no journal whose
// base amounts do not add up to exactly zero, after the rounding line of the policy the poster
// names. The posters never commit or roll back: every failure leaves the caller's transaction
// for the caller to end.
//
// Item posting plugs in beside this: TPostItem (ItemUpdateUnit) derives from TPost and turns
// the document's TItemList (ItemRecord.h) into ItemBalTemp rows in the same transaction.
// TPost_SI::DeleteInvoice and TPost_PI::DeleteInvoice hand the withdrawn records to the item
// poster through TPost::RemoveDocumentItems (the item side's posters, or a remover installed
// in their place).

#include "core/LockConflictUnit.h"
#include "core/ItemCons.h"
#include "posting/ItemRecord.h"
#include "posting/JournalBalance.h"
#include "rtl/Currency.h"
#include "rtl/DateTime.h"
#include "rtl/ResString.h"
#include "rtl/Variant.h"

#include <QtCore/QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TIBTransaction;

class TIBSQL;

// The statement that writes the balance-change rows of count journal lines in one call: the
// journal's values first (its number, the old amounts, source, type, invoice and user), then
// twelve of each line (sequence, account, year, period, new base and prime amounts,
// description, date, person, project, department, asset). Asking, it first counts the lines'
// accounts that are suspended, returns that count and writes nothing unless it is 0.
QString BalanceTempBlockSQL(int count, bool askSuspended = false);

// ---- journal records

// The date of a line that takes its date from the header: 1900-01-01.
TDateTime JournalNoDate();

struct TJurnalLineRec {
    QString GLAccount;           // at most 30 characters; must not be empty when posted
    Currency BaseAmount;         // home currency; debit positive, credit negative
    Currency PrimeAmount;        // currency of the document or account
    QString Description;         // at most 80 characters; empty: the header's is used
    TDateTime TransDate = JournalNoDate(); // 1900-01-01: the header's date is used
    int PersonID = 0;            // per-line person (-1 or 0: none)
    int ProjectID = 0;
    int DeptID = 0;
    int FAssetID = 0;
};

using TJurnalLineList = std::vector<TJurnalLineRec>;

// What a payment remembers of each paid document before an edit.
struct TPaymentRec {
    int Seq = 0;
    int DocumentID = 0;
    Currency PaymentAmount;
    Currency DiscountAmount;
    bool FiscalPayment = false;
};

using TPaymentList = std::vector<TPaymentRec>;

// The journal header of one posting. Texts longer than their field are cut.
class TJurnalRec {
public:
    TJurnalRec(int glHistID, const QString& source, const QString& transType, const QString& description,
               TDateTime transDate, const Variant& personID, int invoiceID, int userID);

    int GLHistID() const { return FGLHistID; }
    const QString& Source() const { return FSource; }
    const QString& TransType() const { return FTransType; }
    const QString& Description() const { return FDescription; }
    TDateTime TransDate() const { return FTransDate; }
    const Variant& PersonID() const { return FPersonID; }
    int InvoiceID() const { return FInvoiceID; }
    int UserID() const { return FUserID; }
    bool DeleteMark() const { return FDeleteMark; }
    void SetDeleteMark(bool value) { FDeleteMark = value; }

    // Set by the post operations of the document classes.
    void SetSource(const QString& value);
    void SetTransType(const QString& value);
    void SetDescription(const QString& value);

private:
    int FGLHistID;
    QString FSource;
    QString FTransType;
    QString FDescription;
    TDateTime FTransDate;
    Variant FPersonID;
    int FInvoiceID;
    int FUserID;
    bool FDeleteMark = false;
};

// ---- list routines (no posting object needed)

// Appends a copy of the line; "Not Enough Memory" when it cannot.
void AddJournalLine(TJurnalLineList& lines, const TJurnalLineRec& line);
// Adds the amounts to the first line of the same account alone, else appends a copy.
void MergeJournalLine(TJurnalLineList& lines, const TJurnalLineRec& line);
// The sum of the base amounts; 0 for an empty list.
Currency SumJournalLines(const TJurnalLineList& lines);
// The difference the policy takes onto its rounding line: the sum of the base amounts when it
// is not zero, the policy has a rounding line, the list has a line, the sum lies within the
// policy's limit and the rounding line keeps its side (it is not zero before, not emptied and
// not turned from debit to credit or back); otherwise 0.
Currency RoundingDifference(const TJurnalLineList& lines, const TBalancePolicy& policy);
// The engine's balance rule without writing: refuses with "Double Entry Error, try again! " a
// journal whose base amounts, less the policy's rounding difference, do not add up to exactly
// zero. The lines are not changed.
void CheckJournalBalance(const TJurnalLineList& lines, const TBalancePolicy& policy = JournalBalance::Exact);
// Takes the policy's rounding difference off its rounding line (off its prime amount too when
// that equals its base), then checks exactly.
void BalanceJournal(TJurnalLineList& lines, const TBalancePolicy& policy);
// The exact check: any difference refuses.
void CheckDoubleEntry(const TJurnalLineList& lines);
void AddPaymentRecord(TPaymentList& list, const TPaymentRec& record);
int FindPaymentRecord(const TPaymentList& list, int documentID);

// Conversions at a rate: rate type 0 multiplies, any other divides; a zero rate counts as 1.
Currency ConvertAmount(Currency amount, Currency rate, int rateType);
Currency ConvertAmountBack(Currency amount, Currency rate, int rateType);
// A part of an amount taken bit by bit, converted as the converted total after it less the
// converted total before it: the parts together convert to what the whole converts to.
Currency ConvertAmountPart(Currency before, Currency part, Currency rate, int rateType);

// ---- corrections of journals already in the ledger

// A correction of a journal the ledger holds (GLHIST), as a cost recalculation makes it when
// a movement's cost changes after its document was posted: amounts added to lines the journal
// has (base and prime alike) and new lines that take the journal's header from its first line
// (Seq 0). The balance rule holds for the journal it corrects: its amounts add up to exactly
// zero, so that a balanced journal stays balanced to the last unit, or bring a journal that was
// already out of balance back to zero; otherwise nothing of it is written and it is refused
// with "Double Entry Error, try again! ".
struct TJournalCorrection {
    struct TLineChange {
        int Seq = 0;
        Currency Amount;
    };
    struct TNewLine {
        int Seq = 0;
        QString GLAccount;
        Currency Amount;
        int DeptID = -1;     // -1: none
        int ProjectID = -1;  // -1: none
        // Written as a GLBalanceTemp row, which the database folds into the journal and the
        // balances, rather than straight into GLHIST.
        bool ThroughBalanceTemp = false;
    };
    explicit TJournalCorrection(int glHistID = 0) : GLHistID(glHistID) {}
    void Change(int seq, Currency amount) { Changes.push_back({seq, amount}); }
    void Add(const TNewLine& line) { NewLines.push_back(line); }
    // The sum of every amount of the correction.
    Currency Sum() const;
    bool Empty() const { return Changes.empty() && NewLines.empty(); }

    int GLHistID;
    std::vector<TLineChange> Changes;
    std::vector<TNewLine> NewLines;
};

// The engine's writer of journal corrections. Its statements are prepared once and kept while
// the connection and transaction stay the same, so that a recalculation correcting many
// journals pays for the balance rule and nothing else.
class TJournalCorrector {
public:
    TJournalCorrector();
    ~TJournalCorrector();
    TJournalCorrector(const TJournalCorrector&) = delete;
    TJournalCorrector& operator=(const TJournalCorrector&) = delete;

    // Checks the correction against the balance rule, then writes it in the transaction of
    // the statement given (which only names the connection and transaction). A change that
    // finds no line, or a new line whose journal has no first line, refuses the correction;
    // the caller's savepoint or transaction takes back what was written of it.
    void Post(TIBSQL& statement, const TJournalCorrection& correction);
    // Lets go of the prepared statements (their transaction is ending).
    void Reset();

private:
    TIBSQL& Prepared(std::unique_ptr<TIBSQL>& slot, TIBSQL& statement, const QString& text);
    std::unique_ptr<TIBSQL> FChange, FInsert, FQueue, FJournalSum;
};

// ---- posting objects
// ---- posting objects

// Root of the posting objects: the lock-conflict describers and the statement runner.
// Each level's constructor registers its own describers.
class TPost {
public:
    TPost();
    virtual ~TPost();
    TPost(const TPost&) = delete;
    TPost& operator=(const TPost&) = delete;

    TLockConflict& LockConflict() { return *FLockConflict; }
    // Runs a prepared statement; a database error is first offered to the lock-conflict
    // describers (which may rewrite its message) and raised again.
    void ExecuteStatement(TIBSQL& q);
    // Whether a describer recognised the last statement's error and named the record another
    // user holds: such an error keeps its message, whatever its codes.
    bool LastErrorDescribed() const { return FLastErrorDescribed; }

    // How a deleted document's item records are taken out of the item history: set by the
    // item side (kind "SI", "PI", "JC"; the document, the records, its warehouse and date).
    using TItemHistoryRemover = std::function<void(TIBSQL& q, const QString& kind, int documentID,
                                                   TItemList& items, int warehouseID, TDateTime date,
                                                   const QString& documentNo)>;
    static TItemHistoryRemover& ItemHistoryRemover();
    // Takes a deleted document's records out of the item history: through the installed
    // remover, or the item posters themselves when none is installed, so that a deletion never
    // leaves the stock movements of its document behind.
    static void RemoveDocumentItems(TIBSQL& q, const QString& kind, int documentID, TItemList& items, int warehouseID,
                                    TDateTime date, const QString& documentNo);

protected:
    virtual void RegisterLockConflicts() {}

private:
    std::unique_ptr<TLockConflict> FLockConflict;
    bool FLastErrorDescribed = false;
};

// "Template type does not exist": a document asked for the printed form of a type that is none
// of the template types.
namespace PostGLText {
extern TResString TEMPLATE_TYPE_NOT_EXIST;
} // namespace PostGLText

class TPostGL : public TPost {
public:
    TPostGL();
    ~TPostGL() override;

    bool CheckSalesDiscountAccount = false;
    bool CheckReceivableAccount = false;
    bool CheckPayableAccount = false;
    bool CheckRealizedGainLossAccount = false;
    bool CheckUnrealizedGainLossAccount = false;
    bool CheckSuspended = true;

    virtual QString GetKeyField() const = 0;
    virtual QString GetTableName() const = 0;
    virtual int GetTemplateType() const = 0;
    virtual Variant GetLinePersonID(const Variant& headerPersonID, int linePersonID) const;
    virtual bool LockRecord(TIBSQL& q, int id, bool raiseIfMissing);
    // The last of the printed-form template types 0..LastTemplateType.
    static constexpr int LastTemplateType = 33;
    // The type's default template, else its lowest; 0 when the type has none yet (a type no
    // company is given a template of). A type outside the template types is refused with
    // EAssertionFailed "Template type does not exist".
    virtual int GetDefaultTemplateID(TIBSQL& q);
    // GetDefaultTemplateID's read as a column of another select: its two places take the type.
    static QString DefaultTemplateColumn();

    bool AddLine(TJurnalLineList& lines, const TJurnalLineRec& line);
    // Adds to the first line of the same account, department, project, date and asset.
    bool AddOrMergeLine(TJurnalLineList& lines, const TJurnalLineRec& line);
    // Writes the lines as GLBalanceTemp rows; empties the list after success. The journal must
    // balance exactly once the policy's rounding difference is taken off its rounding line;
    // otherwise "Double Entry Error, try again! " and nothing is written. On any error the list
    // is left as it was.
    void PostJournal(TIBSQL& q, TJurnalRec& header, TJurnalLineList& lines,
                     const TBalancePolicy& policy = JournalBalance::Exact);
    // Writes the deletion row of a journal.
    void InsertBalanceTemp(TIBSQL& q, int userID, int glHistID, const QString& description);
    // LockRecord, and on refusal the error box and a silent abort.
    void LockForEdit(TIBSQL& q, int id, bool raiseIfMissing);

    void CheckSuspendedAccount(TIBSQL& q, const QString& account);
    void CheckAccountNotParent(TIBSQL& q, const QString& account);
    // The refusals of the two checks above, for a caller that has read the account already.
    static void RefuseSuspendedAccount(const QString& account);
    static void RefuseParentAccount(const QString& account);
    // The same check for the accounts of all lines of a journal, in one look-up; refuses with
    // the message of the first line whose account has sub-accounts.
    void CheckAccountsNotParent(TIBSQL& q, const QStringList& accounts);
    // The same check once the journal's rows are written, against another user who is making
    // one of the accounts a parent and has not committed: the sub-accounts are read without
    // passing an uncommitted one, waiting a few seconds for the other user to end. Only the
    // sub-accounts are read, so any other change of the chart waits for nothing; postings of
    // two users on one account wait for nothing here either. Refuses with the parent message,
    // or with the held-record message when the other user does not end in time (or each would
    // wait for the other).
    void ConfirmAccountsNotParent(TIBSQL& q, const QStringList& accounts);
    bool CheckDepartment(TIBSQL& q, const QString& deptNo);
    int CheckProject(TIBSQL& q, const QString& projectNo, int expectedType);
    bool WarehouseExists(TIBSQL& q, const QString& name);
    int GetAccountType(TIBSQL& q, const QString& account);
    void CheckAccountCurrency(TIBSQL& q, const QString& itemNo, const QString& account, const QString& accountLabel,
                              const QString& documentLabel, int currencyID);
    void CheckLineAccountCurrency(TIBSQL& q, const QString& account, const QString& documentLabel, int currencyID);
    // The currency's default accounts the flags ask for; knownReceivable as GetCurrencyDefaultAccount
    // takes it.
    void CheckCurrencyAccounts(TIBSQL& q, int currencyID, const std::optional<QString>& knownReceivable = std::nullopt);

protected:
    void RegisterLockConflicts() override;

private:
    // The read that waits for other users, kept from save to save: it only reads, committed
    // rows as each statement starts, so keeping it open holds nothing back and spares a
    // transaction's start and end per save.
    std::unique_ptr<TIBTransaction> FWaitingReads;
};

// ---- document classes: a table, its key and the template type of its printed form

// A class that only locks and finds its template.
#define KESTROVA_POST_CLASS(Name, Table, Key, Template)                                       \
    class Name : public TPostGL {                                                            \
    public:                                                                                   \
        QString GetKeyField() const override { return QStringLiteral(Key); }                  \
        QString GetTableName() const override { return QStringLiteral(Table); }               \
        int GetTemplateType() const override { return Template; }

KESTROVA_POST_CLASS(TPost_PO, "PO", "POID", 6) };
KESTROVA_POST_CLASS(TPost_SO, "SO", "SOID", 1) };
KESTROVA_POST_CLASS(TPost_BOM, "PRODBOM", "BOMID", 18) };
KESTROVA_POST_CLASS(TPost_WODet, "WODET", "ID", -1) };
KESTROVA_POST_CLASS(TPostPersonData, "PersonData", "ID", -1)
    // The home currency for a new customer or vendor; -1 when one of its default accounts
    // that the switches ask for is missing.
    int GetDefaultCurrencyID(TIBSQL& q);
};
KESTROVA_POST_CLASS(TPost_PersonInCharge, "PERSONINCHARGE", "InChargeID", -1) };
KESTROVA_POST_CLASS(TPost_ProductCategories, "BOMCATEGORY", "CATEGORYID", -1) };
KESTROVA_POST_CLASS(TPost_ConvertionCost, "PRODEXPENSE", "EXPENSEID", -1) };
KESTROVA_POST_CLASS(TPost_ProductionDepartment, "PRODDEPARTMENT", "PRODDEPARTMENTID", -1) };
KESTROVA_POST_CLASS(TPost_StdCostAdj, "ItemStandardCost", "ID", -1) };
KESTROVA_POST_CLASS(TPost_FA, "FixAsset", "AssetID", -1)
    bool LockDisposedAsset(TIBSQL& q, int disposedID, bool raiseIfMissing);
};
KESTROVA_POST_CLASS(TPost_Currency, "CURRENCY", "CURRENCYID", -1) };
KESTROVA_POST_CLASS(TPost_ConversionStdCost, "ConversionStandardCost", "ID", -1) };
KESTROVA_POST_CLASS(TPost_Warehouse, "WareHS", "WarehouseID", -1) };
KESTROVA_POST_CLASS(TPost_SPTPPWPB, "SPTPPWPB", "SPTPPWPBID", -1) };
KESTROVA_POST_CLASS(TPost_PPN1106, "PPN1106", "ID", -1) };
KESTROVA_POST_CLASS(TPost_Quotation, "QUOTATION", "QuoteID", 27) };
KESTROVA_POST_CLASS(TPost_Requisition, "REQUISITION", "ReqID", 28) };
KESTROVA_POST_CLASS(TPost_Template, "TEMPLATE", "TEMPLATEID", -1) };
KESTROVA_POST_CLASS(TPost_RMA, "RMA", "RMAID", -1) };
KESTROVA_POST_CLASS(TPost_ActionActivity, "ACTIONACTIVITY", "ACTIONACTIVITYID", 33) };
KESTROVA_POST_CLASS(TPost_ProjectCost, "ProjectCost", "Id", -1) };
KESTROVA_POST_CLASS(TPost_ProjectStdCost, "ProjectStandardCost", "Id", -1) };
KESTROVA_POST_CLASS(TPost_MaterialStdCost, "MaterialStandardCost", "Id", -1) };
KESTROVA_POST_CLASS(TPost_PriceAnalysis, "ProjectPriceAnalysis", "Id", -1) };
KESTROVA_POST_CLASS(TPost_SNEntry, "SERIALNUMBERENTRY", "ENTRYID", -1) };
KESTROVA_POST_CLASS(TPost_ProjectEnding, "ProjectEnding", "Id", -1) };
KESTROVA_POST_CLASS(TPost_ProjectSurvey, "ProjectSurvey", "Id", -1) };
KESTROVA_POST_CLASS(TPost_StockOpname, "StockOpname", "Id", -1) };
KESTROVA_POST_CLASS(TPost_PeriodEnd, "PERIOD_END", "PEID", -1) };

KESTROVA_POST_CLASS(TPost_WO, "WO", "ID", 19)
    // Also locks every detail row of the work order; false when one is held.
    bool LockRecord(TIBSQL& q, int id, bool raiseIfMissing) override;
};
KESTROVA_POST_CLASS(TPost_IT, "WTran", "TransferID", 8)
    Variant GetLinePersonID(const Variant& headerPersonID, int linePersonID) const override;
};
KESTROVA_POST_CLASS(TPost_MP, "APCheq", "ChequeID", 10)
    void Post(TIBSQL& q, TJurnalRec& header, const QString& chequeNo, TJurnalLineList& lines);
};
KESTROVA_POST_CLASS(TPost_CR, "ARPmt", "PaymentID", 11)
    void Post(TIBSQL& q, TJurnalRec& header, const QString& paymentNo, TJurnalLineList& lines);
};
KESTROVA_POST_CLASS(TPost_CM, "ARRefund", "ARRefundID", 3)
    TPost_CM();
    void Post(TIBSQL& q, TJurnalRec& header, const QString& returnNo, TJurnalLineList& lines);
};
KESTROVA_POST_CLASS(TPost_IA, "ItemAdj", "ItemAdjID", 13)
    void Post(TIBSQL& q, TJurnalRec& header, const QString& description, TJurnalLineList& lines);
};
KESTROVA_POST_CLASS(TPost_JC, "MfSht", "MfID", 12)
    void Post(TIBSQL& q, TJurnalRec& header, const QString& sheetNo, TJurnalLineList& lines);
    void DeleteJobCosting(TIBSQL& q, int mfID, int userID, TItemList& items);
};
KESTROVA_POST_CLASS(TPost_ProdResult, "ProdResult", "ID", 23)
    void Post(TIBSQL& q, TJurnalRec& header, const QString& resultNo, TJurnalLineList& lines);
};
KESTROVA_POST_CLASS(TPost_MaterialRelease, "MATRLS", "ID", 21)
    void Post(TIBSQL& q, TJurnalRec& header, const QString& releaseNo, const QString& description,
              TJurnalLineList& lines);
};
KESTROVA_POST_CLASS(TPost_MatInUsed, "MatInUsed", "Id", -1)
    void Post(TIBSQL& q, TJurnalRec& header, const QString& documentNo, TJurnalLineList& lines);
};
KESTROVA_POST_CLASS(TPost_DisposedFA, "FADisposed", "DisposedId", -1)
    void Post(TIBSQL& q, TJurnalRec& header, TJurnalLineList& lines);
};
KESTROVA_POST_CLASS(TPost_AquisitionFA, "FixAsset", "AssetId", -1)
    void Post(TIBSQL& q, TJurnalRec& header, TJurnalLineList& lines);
};

#undef KESTROVA_POST_CLASS

// Journal vouchers, other payments (kind 1) and other deposits (kind 2).
class TPost_JV : public TPostGL {
public:
    int TemplateType = 0;
    QString GetKeyField() const override { return QStringLiteral("JVID"); }
    QString GetTableName() const override { return QStringLiteral("JV"); }
    int GetTemplateType() const override { return TemplateType; }
    // A voucher writes each line's own person, never the header's.
    Variant GetLinePersonID(const Variant& headerPersonID, int linePersonID) const override;
    int GetTemplateForType(TIBSQL& q, int kind);
    // Sets the template type of the kind without reading anything.
    void SetTemplateKind(int kind);
    void Post(TIBSQL& q, TJurnalRec& header, int kind, const QString& description, TJurnalLineList& lines,
              const TBalancePolicy& policy = JournalBalance::Exact);
};

// One down payment applied to an invoice: the amount applied (UnitPrice), the account it was
// received on, its own rate and its date; and what other invoices applied of the same down
// payment before (UsedBefore), so that the parts of a down payment used bit by bit clear, in the
// home currency, exactly what it brought onto its account (each part the converted total after
// it less the converted total before it).
struct TAppliedDownPayment {
    Currency UnitPrice;
    QString DPAccount;
    Currency Rate;
    TDateTime InvoiceDate;
    Currency UsedBefore;
};

struct TSalesInvoicePosting;
struct TPurchaseInvoicePosting;
struct TPurchaseReturnPosting;

// Sales invoices and delivery orders.
class TPost_SI : public TPostGL {
public:
    int TemplateType = 0;
    QString GetKeyField() const override { return QStringLiteral("ARInvoiceID"); }
    QString GetTableName() const override { return QStringLiteral("ARInv"); }
    int GetTemplateType() const override { return TemplateType; }
    int GetTemplateForType(TIBSQL& q, int kind);
    // Kind 1: delivery order.
    void Post(TIBSQL& q, TJurnalRec& header, const QString& invoiceNo, int kind, TJurnalLineList& lines,
              const TBalancePolicy& policy = JournalBalance::Exact);

    // The journal of the invoice its data module fills (SalesInvoicePoster.h gives the plan of
    // debits and credits), built in its fixed order into lines (which it empties first). Reads
    // the currency's default accounts; raises their "not yet defined" message when one is
    // missing.
    void BuildJournal(TIBSQL& q, const TSalesInvoicePosting& inv, TJurnalLineList& lines);
    // Builds the journal and posts it in the caller's transaction. Nothing is written when it
    // fails.
    void Post(TIBSQL& q, const TSalesInvoicePosting& inv);

    // The line builders BuildJournal calls, each adding its lines to the journal with
    // AddOrMergeLine.
    using TDownPayment = TAppliedDownPayment;
    // Cash received with the invoice: the bank against the receivable, dated ChequeDate.
    void AddPaymentLines(const TSalesInvoicePosting& inv, TJurnalLineList& lines);
    // The receivable: freight and subtotal (less the taxes an inclusive invoice contains, which
    // reach it through AddTaxLines) less the cash discount.
    void AddReceivableLine(const TSalesInvoicePosting& inv, TJurnalLineList& lines);
    void AddFreightLine(const TSalesInvoicePosting& inv, TJurnalLineList& lines);
    // The cash discount (less the taxes it contains on an inclusive invoice) shared over the
    // items; the last item takes what the shares leave, so that they add up exactly.
    void AddCashDiscountLines(const TSalesInvoicePosting& inv, const QString& discountAccount, TJurnalLineList& lines);
    void AddItemDiscountLines(const TSalesInvoicePosting& inv, TJurnalLineList& lines);
    // One tax (home-currency amounts): the receivable against the tax account.
    void AddTaxLines(const QString& arAccount, const QString& taxAccount, Currency taxAmount, TJurnalLineList& lines);
    void AddDownPaymentLines(TIBSQL& q, const TSalesInvoicePosting& inv, TJurnalLineList& lines);
    // Revenue, project billing and cost lines of the items, and the rounding difference of the
    // converted revenue on the last revenue account.
    void AddItemLines(TIBSQL& q, const TSalesInvoicePosting& inv, TJurnalLineList& lines);
    void DeleteInvoice(TIBSQL& q, int arInvoiceID, int userID, TItemList& items);
};

// Purchase invoices (kind 1) and receipts of goods.
class TPost_PI : public TPostGL {
public:
    int TemplateType = 0;
    QString GetKeyField() const override { return QStringLiteral("APInvoiceID"); }
    QString GetTableName() const override { return QStringLiteral("APInv"); }
    int GetTemplateType() const override { return TemplateType; }
    int GetTemplateForType(TIBSQL& q, bool isInvoice);
    void Post(TIBSQL& q, TJurnalRec& header, const QString& invoiceNo, int kind, TJurnalLineList& lines,
              const TBalancePolicy& policy = JournalBalance::Exact);

    // The line builders, each adding its lines to the journal. They read the invoice from the
    // structure its data module fills (PurchasePoster.h); the order in which they are called,
    // and the plan of debits and credits, is TPurchaseInvoicePoster's.
    using TDownPayment = TPost_SI::TDownPayment;
    // The applied down payments against the payable, and the realized gain or loss of their rates.
    void AddDownPaymentLines(TIBSQL& q, const TPurchaseInvoicePosting& inv, TJurnalLineList& lines);
    // The payable credit: total less deduction; the rounding correction onto the first line.
    void AddPayableLine(const TPurchaseInvoicePosting& inv, TJurnalLineList& lines);
    // Cash paid with the invoice: the payable against the bank, dated ChequeDate.
    void AddPaymentLines(const TPurchaseInvoicePosting& inv, TJurnalLineList& lines);
    // The module's expense lines, converted.
    void AddExpenseLines(const TPurchaseInvoicePosting& inv, TJurnalLineList& lines);
    bool AddOrMergeLineWithDescription(TJurnalLineList& lines, const TJurnalLineRec& line);
    // The stock of the item records; a receipt of goods credits the unbilled-goods account.
    void AddInventoryLines(TIBSQL& q, const TPurchaseInvoicePosting& inv, TJurnalLineList& lines);
    void AddTaxLines(const QString& apAccount, Currency taxAmount, const QString& taxAccount, TJurnalLineList& lines);
    void DeleteInvoice(TIBSQL& q, int apInvoiceID, int userID, TItemList& items);
};

// Purchase returns.
class TPost_DM : public TPostGL {
public:
    QString GetKeyField() const override { return QStringLiteral("APReturnID"); }
    QString GetTableName() const override { return QStringLiteral("APReturn"); }
    int GetTemplateType() const override { return 7; }
    void Post(TIBSQL& q, TJurnalRec& header, const QString& returnNo, TJurnalLineList& lines,
              const TBalancePolicy& policy = JournalBalance::Exact);
    // The payable, stock and cost lines of the returned lines (TPurchaseReturnPoster's plan);
    // empties lines first.
    void AddReturnLines(TIBSQL& q, const TPurchaseReturnPosting& ret, TJurnalLineList& lines);
    void AddTaxLines(const QString& debitAccount, const QString& creditAccount, Currency amount, TJurnalLineList& lines);
};

// Links of recurring schedules to the documents they generate.
class TPost_Recurring : public TPostGL {
public:
    QString GetKeyField() const override { return QStringLiteral("ID"); }
    QString GetTableName() const override { return QStringLiteral("RECURRING"); }
    int GetTemplateType() const override { return -1; }
    // 'A' sales invoice, 'P' purchase invoice, '_', 'd', 'i' vouchers; others lock nothing.
    void LockTransaction(TIBSQL& q, int id, QChar kind, bool raiseIfMissing);
    // A recurring ID of -1 unlinks the document.
    void SetRecurringID(TIBSQL& q, int recurringID, int documentID, QChar kind);
};

// A programming fault of a posting's caller, named after the posting unit.
[[noreturn]] void PostingAssert(const QString& message);
// Puts the document number into the latest audit record of a journal.
void SetLatestAuditNumber(TIBSQL& q, int glHistID, const QString& number);
// The same for a journal just posted: only a latest record that carries no number yet is named
// (with the trail off the latest record is an older posting's, which keeps its own number).
void NameNewAuditRecord(TIBSQL& q, int glHistID, const QString& number);
// The rate of the latest period-end revaluation of the account dated from `from` up to (not
// including) `before`; the given rate when there is none.
Currency LatestRevaluationRate(TIBSQL& q, const QString& account, TDateTime from, TDateTime before, Currency rate);

// ---- helpers of the line builders

// A line on the account with its amounts and, optionally, project and department.
TJurnalLineRec JournalLine(const QString& account, Currency base, Currency prime, int projectID = 0, int deptID = 0);
// An empty account is a fault of the caller: fails with the given assertion text.
void RequirePostingAccount(const QString& account, const QString& assertion);
// "<label> cannot be empty".
QString CannotBeEmptyText(const QString& label);
// Quantity times value per document unit of an item record.
Currency ItemRecordAmount(const TItemRecord& r);
// The account is of a profit-and-loss type (17 to 21): only such lines carry project and department.
bool IsProfitAndLossAccount(TIBSQL& q, const QString& account);
// Whether an account of this ACCOUNTTYPE is one of profit and loss.
bool IsProfitAndLossType(int accountType);

// What the deletion of a posted document reads of its header: a select of the columns
// GLHistId, DocDate, WarehouseId, DocNo and RecurringId for one document ID; a missing
// document raises "Cannot edit!. Data has been deleted by another user.".
struct TPostedDocument {
    int GLHistID = 0;
    TDateTime Date;
    int WarehouseID = 0;
    QString Number;
    int RecurringID = 0;
};
TPostedDocument ReadPostedDocument(TIBSQL& q, const QString& sql, int documentID);
// Appends one withdrawn item record (OldQty set, NewQty 0) per row of a select of document
// lines for one document ID with the columns Seq, ItemNo, Quantity, UnitRatio, WarehouseId,
// ItemHistID and ItemType, and optionally OrderID (the line's source) and LineDate.
void AppendWithdrawnItems(TIBSQL& q, const QString& sql, int documentID, TItemList& items);

// An account about to receive its first sub-account, against postings on it by other users not
// yet committed: its ledger rows are read without passing an uncommitted one, waiting a few
// seconds for the other user to end. After it the caller's own read of the account's history
// sees those postings committed. Refuses with the held-record message when the other user does
// not end in time or each would wait for the other. Called once more after the sub-account's
// row is written: a posting written in between then meets that row (and waits for the save),
// or is met here.
void AccountBecomingParent(TIBSQL& q, const QString& account);
