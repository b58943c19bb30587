#pragma once
// One voucher of table JV with its lines in JVDET while it is entered or edited. One class
// serves three documents, chosen at creation: the journal voucher (kind 1), the other payment
// (kind 2: money paid out of one cash or bank account) and the other deposit (kind 3: money
// received into one). The module keeps the lines consistent while they are typed (accounts,
// currencies and rates, subsidiary ledgers, departments, projects, debit and credit), keeps the
// running totals, guards the vouchers other modules generated, and saves: the header checks
// (number, balance), the bank line of payments and deposits, the numbering of the lines, the
// ledger journal through the posting engine and the next number.
//
// The entry form drives it, and so do modules without a form (they pass their transaction,
// switch the form's checks off and call the same operations).
//
// A new voucher is stored in two steps: its header row, with the placeholder number "$#" and
// its JVID, as soon as its first line is posted (inside the open transaction only), and its
// full form at save. Saving is one step: a save that fails anywhere undoes everything it wrote
// and leaves the voucher on screen, as typed, in its open transaction, so that it can be
// corrected and saved again.

#include "core/ActivityNumber.h"
#include "core/AnchestorDataModule.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBSQL.h"
#include "posting/GLAccntUpdateUnit.h"
#include "posting/VoucherPoster.h"
#include "rtl/Currency.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TActivityNumber;
struct TVoucherCopy;
class TIBDatabase;
class TIBEvents;
class TIBTransaction;

struct TPeriodCheck;

class TdmJV : public TAnchestorActivityDataModule {
public:
    // kind: 1 journal voucher, 2 other payment, 3 other deposit. jvid -1: a new voucher.
    // transaction: none for the module's own (committed by Save), else the creator's.
    TdmJV(QObject* owner, int kind, int userID, int jvid, TIBTransaction* transaction, TIBDatabase* database);
    ~TdmJV() override;

    // ---- components
    TIBDataSet tblJV;      // the header (one row)
    TIBDataSet tblJVDet;   // the lines, by SEQ
    TIBQuery qryTemplate;  // printed-form templates of the kind
    TIBQuery qryBank;      // cash and bank accounts (payments and deposits)
    TIBSQL sqlMisc;
    // Reads made for every voucher, each on a statement of its own that stays prepared from one
    // voucher to the next: the new voucher's keys, a line's account, the transaction history.
    TIBSQL sqlKeys, sqlAccount, sqlHistory;
    // The listener of the database events the voucher follows (none while IsRegisterEvent is off).
    TIBEvents* SuperEvent = nullptr;

    // ---- switches set by creators
    bool SkipChecks = false;
    bool AllowOpeningBalanceEdit = false;
    bool GrantAllRights = false;
    bool NumberByBankAccount = false;
    bool IsRefreshSubsidiary = true;
    bool IsRegisterEvent = true;
    bool InformRefreshToUser = false;
    bool UpdateChange = true;
    bool DefaultRateIsOne = true;
    // Set while a cost roll-over voucher is corrected at save: its lines may then be changed.
    bool RollOverCorrection = false;
    // Set when an account's or a person's currency changed: the next save re-validates every
    // receivable and payable line's subsidiary.
    bool CurrencyChanged = false;

    // ---- events (each skipped when not assigned)
    std::function<void(QObject* sender, const QString& number)> OnSetJVNumber;
    std::function<void(QObject* sender, Currency debit, Currency credit)> OnSetTotalDrCr;
    std::function<void(QObject* sender, Currency amount)> OnSetAmount;
    std::function<void(QObject* sender, TField* field, bool visible)> OnSetDBGridVis;
    TDMNotifyEvent OnDBGridSetFocus;
    std::function<void(QObject* sender, TField* field, const QString& title)> OnSetDBGridTitle;
    std::function<void(QObject* sender, TField* field)> OnSetDBGridSelectedIndex;
    // Asked by the account validation: whether the account column is the one being edited.
    std::function<void(QObject* sender, bool& isAccountColumn)> OnGetIsSelectedDetGLAccount;
    TDMNotifyEvent OnSetTransDateSetFocus, OnSetJVNumberSetFocus, OnSetBankAccount, OnsetFocusRate;
    std::function<void(QObject* sender, bool checked)> OnSetMultiCurrChecked;
    TDMNotifyEvent OnVisibleMultiDeptProject;
    TDMNotifyEvent OnShowSubsidiary;
    TDMNotifyEvent OnSetRateCurr;
    TDMNotifyEvent OnDoTemplate;
    // A question to the user; answer in/out (true: continue).
    std::function<void(QObject* sender, const QString& message, bool& answer)> OnGetToContinue;

    // ---- state
    int Kind() const { return FKind; }
    // The kind follows a voucher's TRANSTYPE when the form shows another kind's voucher.
    void SetKind(int kind);
    int JVID() const { return FJVID; }
    bool IsNewVoucher() const { return FMarks.IsNewVoucher; }
    bool IsShowReport() const { return FRightPrint; }
    bool CanCreate() const { return FRightCreate; }
    bool CanEdit() const { return FRightEdit; }
    bool RepostPending() const { return FMarks.RepostPending; }
    const QString& VoucherNo() const { return FMarks.VoucherNo; }
    Currency TotalDebit() const { return FMarks.TotalDebit; }
    Currency TotalCredit() const { return FMarks.TotalCredit; }
    Currency TotalPrime() const { return FMarks.TotalPrime; }
    Currency Rate() const { return FRate; }
    void SetRate(Currency value);
    int HomeCurrencyID() const { return FHomeCurrencyID; }
    // The amount typed on the form (payments and deposits).
    Currency TypedAmount() const { return FMarks.TypedAmount; }
    void SetTypedAmount(Currency value) { FMarks.TypedAmount = value; }
    TActivityNumber* NumberGenerator() const { return FNumber.get(); }
    TPost_JV& PostObject() { return *FPost; }

    // ---- operations
    void AttachDatabase();
    void OpenVoucher(int jvid);
    // What a database event means for the open voucher (the listener's handler).
    void EventAlert(const QString& eventName);
    // Another user changed the voucher or one of its accounts (marks set by the events).
    bool HeaderChangedByOther() const { return FHeaderChanged; }
    bool LinesChangedByOther() const { return FLinesChanged; }
    // With a change mark set and the header browsing: tells the user (InformRefreshToUser) and
    // reopens the voucher on the same line; true when it reopened.
    bool RefreshIfChanged();
    void LockVoucher();
    // Saves the voucher; in the module's own transaction it commits. Failure: nothing of the
    // save stays written, the voucher stays as typed and the error goes on.
    void Save();
    // Checks, numbers, stores and posts; true when the header row was posted by this call.
    bool ValidateAndPost();
    void SaveAndReopen();
    void PostToGL(TIBSQL& q, int jvid, int bankRateType, Currency rate, int kind);
    // The voucher as the save has just stored it, from the module's own rows (the header as
    // read back after its write, the lines as their inserts returned them).
    TVoucherPosting VoucherAsHeld(int jvid, int bankRateType, Currency rate, int kind);
    void SetVoucherNo(const QString& number);
    void AdjustTotal(Currency amount);
    // Fills the new voucher from one due row of a recurring schedule (locked until the voucher
    // is saved or dropped) and marks the row done with this voucher.
    void FillFromRecurring(int recurringID, int seq);
    // Adds the memorized vouchers of the numbers to the voucher: their lines, and the header
    // values the voucher does not have yet.
    void FillFromMemorized(const QStringList& memorizeNos);
    // The number came from a recurring schedule: the next-number counter is left alone.
    bool NumberFromRecurring() const { return FMarks.NumberFromRecurring; }
    // The caption of the form: kind name " : " number, or "New <kind>".
    QString Caption() const;
    // The kind's name.
    QString KindName() const;
    // The text of the journal description: the memo, or the kind name.
    QString JournalDescription() const;

    // ---- the document operations of the entry forms
    TDataSet* GetMasterDataSet() override { return &tblJV; }
    TDataSet* GetDetailDataSet() override { return &tblJVDet; }
    void SetupDataSets() override { AttachDatabase(); }
    bool PostDocument() override { return ValidateAndPost(); }
    void SaveData(bool commit) override;
    // An account number the clerk left in a line without taking a row of the search: refused
    // with its message when no account has it or it is a parent account.
    void RefuseUnresolvedAccount(const QString& account);
    // Whether the account search last asked for came from the line's check (read once).
    bool TakeAccountSearchAskedByCheck()
    {
        const bool asked = FAccountSearchAskedByCheck;
        FAccountSearchAskedByCheck = false;
        return asked;
    }
    void SaveAndNew(bool commit) override;
    void OpenDocument(int id) override { OpenVoucher(id); }
    int CurrentDocumentKey() const override { return FJVID; }
    void RestoreAfterFailedPost() override;
    void WriteBeforeCommit() override;

private:
    void CreateFields();
    void ConfigureStatements();
    void BindFieldRules();
    void LoadRights();
    int ReadHomeCurrency();
    void ReportTotals();
    void ReportVoucherNo();
    void SetColumnVisible(const char* field, bool visible);
    void ApplyKindColumns();
    void UpdateMultiCurrencyState();

    // header
    void HeaderNewRecord();
    void HeaderBeforeEdit();
    void HeaderBeforePost();
    void HeaderAfterOpen();
    void HeaderPostError(EDatabaseError& e, TDataAction& action);
    void TransDateChange();
    void BankAccountChange();
    void BankAccountValidate();
    // The number's uniqueness among the vouchers it shares its numbering with (a new voucher's
    // automatic number gives way to the next free one); withPeriod also reads the save's period
    // check into period, and whether the save moves the company's default period.
    void CheckNumberUnique(bool withPeriod, TPeriodCheck& period);
    // The statement telling whether another voucher of the numbering has the number (its
    // parameters: this voucher's key and the number).
    QString SharedNumberSQL() const;
    // Holding the series' row on the statement's transaction, the number this save gives is
    // checked against the vouchers of every source and moves on when it was taken meanwhile;
    // the number the voucher has then.
    QString ClaimNumberFromSeries(const QString& number, TIBSQL& series);
    // The same for a save whose transaction is its caller's: checked holding the series in a
    // transaction of its own, let go at once.
    QString ClaimNumberApart(const QString& number);
    void AdvanceDefaultPeriod();
    void WriteBankLine();
    void RenumberLines();
    // The lines the dataset holds are numbered 0, 1, 2 ... without a gap.
    bool HeldLinesNumbered();
    void CheckSpecialVoucher();
    void EnsureHeaderEditing();

    // lines
    void LineBeforeChange();
    void LineBeforeEdit();
    void LineBeforePost();
    void LineAfterPost();
    void LineBeforeDelete();
    void LineAfterDelete();
    void LineAfterCancel();
    void LinePostError(EDatabaseError& e, TDataAction& action);
    void AccountChange();
    void AccountValidate();
    void ReadLineCurrency(const QString& account);
    // What the checks and the fields of a line need of its account, read in one statement when
    // the account is validated (or the line is edited) and used until the line is posted or
    // cancelled: the account is read once per line, not once per check. The save checks every
    // line's account again in its own transaction. The hidden root of the chart of accounts is
    // no account.
    struct TLineAccount {
        QString Account;
        bool Found = false;
        Variant Suspended;
        int Type = 0;
        Variant Name, CurrencyID, CurrencyName, ExchangeRateType;
        Currency ExchangeRate;
        bool WipInventory = false, Variance = false, Parent = false;
    };
    std::optional<TLineAccount> FLineAccount;
    const TLineAccount& LineAccount(const QString& account, bool fresh = false);
    void PersonNoChange();
    void PersonNoValidate();
    void SubsidiaryChange();
    void DeptNoChange();
    void DeptNoValidate();
    void ProjectNoChange();
    void ProjectNoValidate();
    void GLAmountChange();
    void PrimeAmountChange();
    void RateChange();
    void DebitChange();
    void CreditChange();
    void AddToTotals(Currency base, Currency prime, int seq, int sign);
    void TakeReconcileSnapshot();
    void RegisterVoucherEvents();
    QString StoredSignature();
    void RecheckSubsidiaries();
    // A printed form deleted by another user meanwhile is replaced by the kind's default one.
    void KeepExistingTemplate(TIBSQL& q);
    void ApplyRollOverAmount();
    void AssignVoucherCopy(const TVoucherCopy& voucher, bool overwrite);
    // Runs a fill as one step: when it fails part-way, the voucher, its lines, the module's
    // marks and what the fill wrote in the database go back to where it began.
    void FillAsOneStep(const std::function<void()>& work);

    Currency LineRateConvert(Currency amount, bool toPrime) const;
    int LineRateType() const;
    // A department or project not found: message 2058 with the column's tag to the owner form
    // (which opens the search) and a silent abort; without a form, "%s not found".
    void SearchOrRefuse(int columnTag, const QString& value);
    int NextSeqFromDatabase() const;
    TIBSQL& Q();
    // statement, with the working transaction started.
    TIBSQL& Q(TIBSQL& statement);

    int FKind = 0;
    int FJVID = -1;
    int FStartJVID = -1;
    // What the module keeps about the voucher being entered besides its datasets, in one piece:
    // a save or a fill that fails puts the whole of it back as it found it.
    struct TVoucherMarks {
        bool IsNewVoucher = false;
        bool RepostPending = false;
        bool NumberFromRecurring = false;
        // The proposed number is one an undone save chose: the series may have gone past it.
        bool ProposalFromUndoneSave = false;
        QString VoucherNo;
        QString DefaultNo;
        QString OpenedNo;
        Currency TotalDebit;
        Currency TotalCredit;
        Currency TotalPrime;
        Currency TypedAmount;
        int NextSeq = 0;
        Currency OldBase;
        Currency OldPrime;
        bool LineWasPosted = false;
    };
    TVoucherMarks FMarks;
    // Read by the save's header check: whether the company's default period moves with this
    // save (unknown when the check did not read it).
    std::optional<bool> FDefaultPeriodMoves;
    bool FNumberFromBank = false;
    // The number the header's check let through was typed, not the one proposed.
    bool FNumberTyped = false;
    QString FBankNumber;
    Currency FRate = Currency(1);
    int FHomeCurrencyID = 0;
    int FDeletedSeq = -1;
    Currency FDeletedBase;
    Currency FDeletedPrime;
    bool FCheckHomeRate = false;
    bool FRightCreate = false;
    bool FRightEdit = false;
    bool FRightPrint = false;
    bool FInAmountRule = false;
    bool FInDebitCredit = false;
    bool FInPersonNo = false;
    bool FOpening = false;
    bool FDestroying = false;  // the module is being freed: a cancel of its lines reads nothing
    bool FInHeaderPost = false;
    // A save is running: an account, department or project the clerk left unresolved is refused
    // with its message (a search list asked for now would stop the save without a word).
    bool FSaving = false;
    bool FAccountSearchAskedByCheck = false;
    // The lines' cleared state as stored when the edit began.
    struct TReconciledLine {
        int Seq;
        QString Account;
        bool Cleared;
        int ReconcileID;
    };
    std::vector<TReconciledLine> FReconcileSnapshot;
    bool FHeaderChanged = false;
    bool FLinesChanged = false;
    // What makes a line on each account of the stored voucher invalid (currency, suspended,
    // parent, gone) as it was when the voucher was opened: only a change of it is announced.
    QHash<QString, QString> FAccountStates;
    QString AccountState(const QString& account);
    bool FRefreshing = false;
    // The save is followed by a new voucher (SaveAndNew): the saved lines are not read again.
    bool FNewVoucherAfterSave = false;
    // The save of a new voucher found every line of it stored, numbered without a gap, and held
    // by the lines' dataset: its posting is built from them instead of reading them back.
    bool FLinesHeldAsStored = false;
    // The journal key taken with a new voucher's own (0: none).
    int FReservedGLHistID = 0;
    // The voucher as it was stored when it was opened: a change event that leaves it so is the
    // module's own save, not another user's.
    QString FOpenedSignature;
    // How the save stores the series' next number: as its last write before the commit of the
    // module's own transaction, or apart (put back when the save fails after it). A payment or
    // deposit numbered from its bank account then stores the bank's next number, the one the
    // series now holds.
    TNextNumberWrite FNextNumber;
    // The marks as a save found them, put back whole when the save fails.
    std::optional<TVoucherMarks> FSavedMarks;
    // Puts the marks back and tells the form the totals, number and caption they give.
    void RestoreMarks(const TVoucherMarks& marks);
    std::unique_ptr<TPost_JV> FPost;
    std::unique_ptr<TActivityNumber> FNumber;
};
