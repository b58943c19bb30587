#pragma once
// The annual corporate income-tax return (SPT Tahunan PPh Badan, form 1771) as a data module: one
// return at a time with its header (SPTPPWPB), the lines of the main form and their formula rows,
// the tariff brackets, attachments 1771-I and 1771-II (lines that take their values from ledger
// accounts and from the fixed assets' depreciation difference), the list attachments 1771-III to
// 1771-VI, the fiscal-correction worksheet and the allowed-depreciation percentage of the fixed
// assets. The entry window creates one module per open return; the list of returns creates a
// short-lived one to make a whole return in one step. Every dataset works in one transaction.
//
// Rows are written to the transaction as they are posted. A save (and the default lines of a new
// return) runs inside a savepoint: when it fails, what it wrote is undone and the datasets show
// the return as it was before the save, so that the window decides with nothing half-written. A
// commit the server refuses is reported and leaves the return in the open transaction, on screen,
// for another try; the success sound is asked for only after a commit.
//
// Formulas: a line's amount is the sum of its terms (other lines, attachment totals, the bracket
// tax of a line). A changed line carries its new amount to every line that depends on it, in
// order; a chain of lines that comes back to one of its own lines (through one line or through
// several) is refused with the loop message naming the line.

#include "core/AnchestorDataModule.h"
#include "rtl/Currency.h"
#include "rtl/DateTime.h"
#include "rtl/Variant.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

class TDataSet;
class TField;
class TIBDataSet;
class TIBDatabase;
class TIBEvents;
class TIBQuery;
class TIBSQL;
class TIBTransaction;
class TActivityNumber;
class TPostGL;

// The last balance the module saw for a main-form line.
struct TIndexSeq_Uraian1771Clm {
    int Seq = 0;
    Currency Balance;
};

class TIndexSeq_Uraian1771 {
public:
    TIndexSeq_Uraian1771Clm* Find(int seq);
    TIndexSeq_Uraian1771Clm& Add(int seq, Currency balance);
    void Remove(int seq);
    void Clear() { FItems.clear(); }
    int Count() const { return int(FItems.size()); }

private:
    std::vector<TIndexSeq_Uraian1771Clm> FItems;
};

// The worksheet's totals and what follows from them (one row in the window).
struct TFiscalCorrectionTotals {
    Currency TotalAccBalance, TotalFisBalance, TotalFisCorr;
    Currency PenghasilanKenaPjk, PPhTerutang, TotalPPhTerutang;
};

// A progress display the caller hands over while default lines are made.
class TSPTProgress {
public:
    virtual ~TSPTProgress() = default;
    virtual void SetRange(int maximum) = 0;
    virtual void Step() = 0;
    virtual int Position() const = 0;
};

class TdmSPTPP : public TAnchestorDataModule {
public:
    using TGet_ActiveTabKoreksi = std::function<void(QObject* sender, bool& boolActive)>;

    // initialID: -1 a new return, 0 the return with the highest key, else that return. Without a
    // transaction the module works in its own.
    TdmSPTPP(QObject* owner, int userID, int initialID, TIBTransaction* transaction, TIBDatabase* database);
    ~TdmSPTPP() override;

    // ---- life of a return
    void OpenData();
    void OpenReturn(int id);
    // Posts every pending edit, recalculates and posts the header inside a savepoint; False when
    // the header was neither edited nor inserted.
    bool SaveReturn();
    // SaveReturn, then the commit (keeping the transaction open). A refused commit raises the
    // failure with the server's reason and keeps the return and its transaction as they were.
    void SaveAndCommit();
    void Recalculate();
    int ReturnID() const;
    bool IsNewReturn() const { return FIsNewReturn; }
    // Reloads the return when another user changed it since it was loaded (only in browse state).
    void RefreshIfChangedByOthers();
    bool ChangedByOthers() const { return FChangedByOthers; }

    bool CreateDefaults = false;
    bool InformRefreshToUser = false;
    bool AssigningAccounts = false;
    bool Recalculating() const { return FRecalculating; }
    bool CreatingDefaults() const { return FCreatingDefaults; }
    TSPTProgress* ProgressBar = nullptr;
    TDMNotifyEvent OnFocusSPTNo, OnFocusGLAccnt1771I, OnFocusGLAccnt1771II;
    TDMNotifyEvent OnFocusSPTDate, OnFocusSPTFDate, OnFocusSPTTDate;
    TGet_ActiveTabKoreksi OnGetActiveKoreksi;
    // Told before a return another user changed is reloaded (when InformRefreshToUser is set).
    TDMNotifyEvent OnTransactionChanged;
    // A 1771-III row whose receipt line is gone was removed: the row's certificate number.
    std::function<void(QObject* sender, const QString& number)> OnVanishedReceiptLine;

    // ---- default lines
    void CreateDefaultLines();
    void StepProgress();

    // ---- formulas
    void EvaluateCurrentUraianFormula();
    void EvaluateUraianFormula(int rumusID);
    Currency TaxByBrackets(bool withTariff, Currency amount);
    Currency Sum1771IFormula(int detailID);
    void Compute1771ILineValue();
    // kind 0 add one (at the pick-list row, -1 the current one), 1 remove one, 2 add all, 3 remove all.
    void Assign1771IAccounts(int kind, int pickListRow = -1);
    void Assign1771IIAccounts(int kind, int pickListRow = -1);
    void RefreshAccountPickList1771I();
    void RefreshAccountPickList1771II();
    int CountFormulaTerms(int rumusID);
    // SIGN of a main-form formula row's operation text (0 for anything else).
    static int UraianSignOf(const QString& charSign);

    // ---- line values, order, dependent lines
    Currency SumLinkedAccounts(TDataSet& accounts, Currency& cogs, Currency& expense, Currency& otherExpense);
    Currency GetDepreciationDifference(int kind);
    void RecalcAll1771II();
    void RecalcAll1771I();
    void RepostAllFormulas();
    void Recalc1771ILine(int detailID);
    void RecalcDependentUraian(int seq);
    void RecalcDependent1771I(int seq);
    void MoveLine(TIBDataSet& dataSet, bool down);
    void Sync1771IDetails();
    void EditHeader();
    void Edit1771ILine();
    void Edit1771IILine();
    void EditUraianLine();
    void PostInsertedHeader();
    TIndexSeq_Uraian1771& BalanceIndex() { return FBalanceIndex; }

    // ---- fiscal corrections
    void OpenFiscalCorrections();
    void ReopenFiscalCorrections();
    void AddMissingCorrectionAccounts();
    void SumFiscalCorrections(Currency& accounting, Currency& fiscal, Currency& correction);
    bool HasFiscalCorrections();
    const TFiscalCorrectionTotals& FiscalTotals() const { return FTotals; }

    // ---- period, receipts, e-SPT files
    static int FiscalYearOfPeriod(TDateTime from, TDateTime to);
    void Fill1771IIIFromReceipts();
    static QString PPh23TypeName(int code);
    int MaxSeq1771III(const QString& column);
    void ExportTax1771III(const QString& fileName);
    void ExportAsset1771(const QString& fileName);
    // The event names the module listens to now.
    QStringList EventNames() const;
    // What the event listener hands on (public for the window's own listener and the tests).
    void EventAlert(const QString& eventName);

    // ---- the datasets (the window binds its controls to them)
    TIBDataSet* tblSPTPPWPB() const { return FHeader.get(); }
    TIBDataSet* tblSPTPPWPB_URAIAN() const { return FUraian.get(); }
    TIBDataSet* tblSPTPPWPB_UR_RUM() const { return FUrRum.get(); }
    TIBDataSet* tblSPTPPWPB_TARIF() const { return FTarif.get(); }
    TIBDataSet* tbl1771I() const { return F1771I.get(); }
    TIBDataSet* tbl1771II() const { return F1771II.get(); }
    TIBDataSet* tbl1771IGLACCNT() const { return F1771IAcc.get(); }
    TIBDataSet* tbl1771IIGLACCNT() const { return F1771IIAcc.get(); }
    TIBDataSet* tbl1771I_RUMUS() const { return F1771IRum.get(); }
    TIBDataSet* tbl1771III() const { return F1771III.get(); }
    TIBDataSet* tbl1771IVA() const { return F1771IVA.get(); }
    TIBDataSet* tbl1771IVB() const { return F1771IVB.get(); }
    TIBDataSet* tbl1771VA() const { return F1771VA.get(); }
    TIBDataSet* tbl1771VB() const { return F1771VB.get(); }
    TIBDataSet* tbl1771VIA() const { return F1771VIA.get(); }
    TIBDataSet* tbl1771VIB() const { return F1771VIB.get(); }
    TIBDataSet* tbl1771VIC() const { return F1771VIC.get(); }
    TIBDataSet* TblKoreksiFis() const { return FKoreksi.get(); }
    TIBDataSet* tblAktivaTetap() const { return FAssets.get(); }
    TIBQuery* qryCompany() const { return FCompany.get(); }
    TIBQuery* qryGLAccnt() const { return FPick1771I.get(); }
    TIBQuery* qryGLAccntII() const { return FPick1771II.get(); }
    TIBTransaction* Transaction() const { return FTransaction; }
    TIBSQL& sqlMisc() { return *FMisc; }

private:
    struct TLineTable {
        QString Table, Filter;
    };
    static TLineTable GetLineTable(int tag);
    int TagOf(const TDataSet* ds) const;
    std::vector<TIBDataSet*> LineDataSets() const;
    std::vector<TIBDataSet*> AllDataSets() const;

    void SetupDataSets();
    void SetupHeader();
    void SetupLines();
    void SetupAttachments();
    void SetupFiscalCorrections();
    void BindToDatabase();

    // handlers
    void HeaderNewRecord();
    void HeaderBeforeEdit();
    void HeaderBeforePost();
    void HeaderAfterOpen();
    void OnDateChange(bool from);
    void OnTahunPajakChange();
    void OnFiscalYearChange();
    void LineNewRecord(TIBDataSet& ds);
    void LineBeforeInsert(TIBDataSet& ds);
    void LineAfterPost(TIBDataSet& ds);
    void PlaceNewLine(TIBDataSet& ds);
    void NumberUnorderedLines(TIBDataSet& ds);
    void Before1771IPost();
    void Before1771IIPost();
    void After1771IPost();
    void AccountBeforePost(TIBDataSet& ds, bool second);
    void ValidateAccount(TField* field);
    void ReopenFor(TIBDataSet& ds, const QString& param, const Variant& value);
    void ReopenAll(int id);
    int NextSeq(const QString& sql, const QVariantList& values);
    // Runs one statement in a short transaction of its own, committed at once; false (nothing
    // written) when rows it touches stay held by another transaction for waitMs.
    bool WriteAtOnce(const QString& sql, const QVariantList& values, int waitMs);
    Currency ReadCurrency(const QString& sql, const QVariantList& values);
    void PostAllPending();
    void PostPending(TIBDataSet& ds);
    void Post1771IIEdits();
    void Post1771IEdits();
    void Post1771IIIEdits();
    void Post1771IVEdits();
    void Post1771VEdits();
    void Post1771VIEdits();
    void PostUraianEdits();
    void CheckSelfLoop(int seq, const std::set<int>& path);
    void RecalcDependentUraianFrom(int seq, std::set<int>& path);
    void RecalcDependent1771IFrom(int seq, std::set<int>& path);
    void AssignAccounts(int kind, int pickListRow, bool second);
    void CreateDefault1771IVALines();
    void CreateDefault1771IVBLines();
    void CreateDefault1771IILines();
    void CreateDefault1771ILines(int seqShift);
    void CreateDefaultUraianLines(int seqShift);
    void CreateDefaultTariffBrackets();
    void AddFormulaRow(TIBDataSet& formulas, const QString& charSign, const Variant& addedSeq, const Variant& withTarif);
    // the worksheet
    void KoreksiCalcFields();
    void RefreshTotals(bool derived);
    void KoreksiContribution(int sign);
    void Fill1771IIIRow(TIBSQL& row, bool newRow, int& counter);
    void RegisterReturnEvents();

    TIBDatabase* FDatabase = nullptr;
    TIBTransaction* FTransaction = nullptr;
    std::unique_ptr<TIBTransaction> FOwnTransaction;
    int FUserID = 0;
    int FInitialID = -1;

    std::unique_ptr<TIBDataSet> FHeader, FUraian, FUrRum, FTarif, F1771I, F1771II, F1771IAcc, F1771IIAcc, F1771IRum;
    std::unique_ptr<TIBDataSet> F1771III, F1771IVA, F1771IVB, F1771VA, F1771VB, F1771VIA, F1771VIB, F1771VIC;
    std::unique_ptr<TIBDataSet> FKoreksi, FAssets;
    std::unique_ptr<TIBQuery> FCompany, FPick1771I, FPick1771II;
    std::unique_ptr<TIBSQL> FMisc, FLoop, FLoop1771;
    TIBEvents* FEvents = nullptr;
    std::unique_ptr<TActivityNumber> FNumbering;
    std::unique_ptr<TPostGL> FPost;
    TIndexSeq_Uraian1771 FBalanceIndex;
    std::map<const TDataSet*, int> FTags;

    QString FNumberBeforeEdit;
    bool FIsNewReturn = false;
    bool FRecalculating = false;
    bool FFullRecalcDone = false;
    bool FCreatingDefaults = false;
    bool FBulkPosting = false;
    bool FCascadeRunning = false;
    bool FChangedByOthers = false;
    // The next alert of this return is the echo of the module's own commit.
    bool FOwnCommitPending = false;
    bool FInHeaderEdit = false;
    bool FSettingPeriod = false;
    int FInsertPosition = 0;
    Currency FBalance1771IBeforeEdit;
    // running totals of the worksheet while it is open
    Currency FSumAcc, FSumFis, FSumCorr;
    TFiscalCorrectionTotals FTotals;
    // While a whole return is recalculated: the period's movement of every account its lines
    // hold, read in one statement.
    std::map<QString, Currency> FMovements;
    bool FMovementsRead = false;
    void ReadMovements();
};
