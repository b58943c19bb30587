#pragma once
// The register of fixed assets: one FIXASSET row per asset and, below it, its expenditure lines
// (FASETDET), whose sum is the asset's cost. A saved asset with lines has its acquisition
// journal (source "FA", type "ACQ"): the asset account debited with the cost, each line's
// account credited with its amount; it is written again on every save while the asset has no
// posting after its acquisition.
//
// The quick setup (mode 2) types the assets into an in-memory mirror, TdmFADummy, whose rows
// and fields are written through to the real row at once; its lookup lists begin with a row
// for creating a new department, asset type or account there. Every check of the module applies
// to the rows typed that way. The module works in the caller's transaction when it is given one
// and then never commits.
//
// An asset that has postings after its acquisition (depreciation, disposal, revaluation) is
// changed through its change history: the first edit asks for the date from which it counts
// (OnViewDateForm, the last journal date proposed), and the save depreciates the asset up to that
// date with its values before the edit, records one change row per field changed with the value
// before it and posts what the change moves (a method change corrected against retained
// earnings, an account's balance moved to the new account, the expenditure lines of that date).
// DeleteLastChange undoes the asset's latest recorded date exactly. A save that fails anywhere
// leaves nothing of itself in the transaction.
//
// The module stands on a document session: the asset row and its lines are written to the
// working transaction as the clerk enters them, and the save commits them at once with the code
// series' next number; a commit the server refuses undoes the save alone and puts the asset
// back as typed (still new when it was), so that one save after the correction stores it once.
// A new asset's code taken meanwhile by another clerk is replaced by the next free one.

#include "core/DocumentSession.h"
#include "data/DB.h"
#include "posting/DeprFAUnit.h"
#include "rtl/Currency.h"
#include "rtl/DateTime.h"

#include <QtCore/QString>
#include <functional>
#include <memory>

class TDataSet;
class TField;
class TIBDataSet;
class TIBDatabase;
class TIBEvents;
class TIBQuery;
class TIBSQL;
class TIBTransaction;
class TMemTable;
class TActivityNumber;
class TPostAudit;
class TdmFADummy;

// What the module holds of the asset just before a save.
struct TFixedAssetSavedState {
    TDataSetSnapshot Asset, Lines;
    bool NewAsset = false;
    bool EditChecked = false;
    bool HaveBefore = false;
    QString TypedCode, ProposedCode;
    TDateTime ChangeDate, LoadedPurchaseDate;
    int NextSeq = 0;
};

// What the disposal dialog hands the module.
struct TDetailDisposal {
    TDateTime DisposalDate;
    QString GainLossAcc;
    bool IsSalesAsset = false;
    Currency AssetPrice;          // 0 when not sold
    Currency Quantity;            // the units disposed of
    Currency OutstandingQuantity; // the units not yet disposed of before this disposal
    QString BankAccount;          // receives the price; empty when not sold
};

// What the list of assets (modes 1 and 2) shows: a type (-1 any), a method (0 any, else the
// method's code less 9), the active and the disposed ones, usage and acquisition date ranges
// when on, intangible and fiscal (2 either, else 1 or 0).
struct TAssetFilter {
    int AssetType = -1;
    QString AssetTypeDesc;
    int DeprMethod = 0;
    bool ShowActive = true;
    bool ShowDisposed = false;
    bool UsageRange = false;
    TDateTime UsageFrom, UsageTo;
    bool AcquisitionRange = false;
    TDateTime AcquisitionFrom, AcquisitionTo;
    int Intangible = 2;
    int Fiscal = 2;
};

class TdmFixedAsset : public TEnteredDocumentSession<TFixedAssetSavedState> {
public:
    // mode 0 one asset (-1 a new one), 1 every asset, 2 the quick setup's grid.
    TdmFixedAsset(QObject* owner, TIBDatabase* database, TIBTransaction* transaction, int userID, int assetID, int mode);
    ~TdmFixedAsset() override;
    // The longest life an asset may be given, in months: a hundred years, longer than any
    // building or fiscal group is depreciated over; a longer one is a slip of the keys.
    static constexpr int MaxLifeMonths = 100 * 12;

    // Binds the datasets and opens them (the lookups, the asset or the list and, in mode 2, the mirror).
    void AttachDatabase();
    void OpenAsset(int assetID);
    // Validates and posts the asset being typed, with its acquisition journal; commits only the
    // module's own transaction.
    void SaveAsset();
    // Deletes the current asset with its lines and acquisition journal (asking OnConfirmDelete first
    // when confirm is set).
    void DeleteAsset(bool confirm);
    // The asset's latest recorded change date has change rows to undo.
    bool CanDeleteLastChange();
    // Disposes of the open asset, whole or part of its units: depreciated to the disposal date,
    // the disposal journal posted and recorded; commits the module's own transaction. A date
    // before the last journal date, or more units than are left, is refused; nothing happens
    // without a gain or loss account.
    void DisposeAsset(const TDetailDisposal& detail);
    // Takes the asset's latest disposal back (refused for an asset given in exchange).
    void UndoDisposal();
    // The units not yet disposed of.
    Currency OutstandingQuantity();
    // Undoes the changes of the asset's last journal date (asking OnConfirmDelete first): its
    // fields, change rows, vouchers and expenditure lines as before them; commits the module's
    // own transaction.
    void DeleteLastChange();
    void RefreshAssets();
    // Reads the list again under Filter (modes 1 and 2); while an asset is being typed only a
    // refresh is noted.
    void ReopenAssets();
    // The filter's defaults: every type and method, the active assets, no date ranges, either
    // intangible or fiscal; the ranges' dates from 1 January of this year to today.
    void ResetFilter();
    // The list's condition as its select's fourth line (the range dates are its parameters).
    QString BuildFilterSQL() const;
    TAssetFilter Filter;
    // The list shows every asset (true) or a part of them.
    std::function<void(QObject* sender, bool whole)> OnSetCaptionFiltered;
    TDMNotifyEvent OnSetFirstFilter;
    void RefreshIfPending();
    // The estimated life, method and accounts the method needs (with their focus requests).
    void CheckDepreciationFields();
    void CheckAccountingFields();
    // Quick setup: the asset's single expenditure line gets the account (the opening-balance
    // equity when empty) and the amount; nothing for an amount of 0 or less.
    void SetExpenditureQS(const QString& account, Currency amount);
    // An existing asset posted to after its acquisition.
    bool IsChangedAfterAcquisition() const;
    bool IsExpenditureAccount(const QString& account);
    int GetHomeCurrencyID();
    void EnsureEdit();
    // The card's "Accounting Fixed Asset" box: without it no life, method or account is taken.
    bool AccountingOption() const { return FAccountingOption; }
    void SetAccountingOption(bool on) { FAccountingOption = on; }

    TDateTime dChangeFA() const { return FChangeDate; }
    void SetdChangeFA(TDateTime date);

    TIBDataSet* tblFixAsset() const { return FAsset.get(); }
    TIBDataSet* tblFAsetDet() const { return FLines.get(); }
    TIBQuery* qryDepartment() const { return FDepartment.get(); }
    TIBQuery* qryFAsetType() const { return FTypes.get(); }
    TIBQuery* qryGLAccnt() const { return FAssetAccounts.get(); }
    TIBQuery* qryAccDep() const { return FAccDep.get(); }
    TIBQuery* qryDepExpence() const { return FDepExp.get(); }
    TIBQuery* qryExpenditure() const { return FExpenditure.get(); }
    // The four methods and their texts, for the card's method list (mode 0).
    TMemTable* tblDeprMethod() const { return FMethods.get(); }
    TIBSQL& sqlMisc() const { return *FMisc; }
    TIBTransaction* Transaction() const { return FTransaction; }
    TdmFADummy* Mirror() const { return FMirror.get(); }
    int Mode() const { return FMode; }
    const QString& TypedCode() const { return FTypedCode; }
    void SetTypedCode(const QString& code) { FTypedCode = code; }
    const QString& ProposedCode() const { return FProposedCode; }
    bool RunIBEvent = true;
    // Another user's change of the open asset is told before it is read again.
    bool InformRefreshToUser = false;
    // Set by the window once a revaluation changed the asset: no further edit here.
    bool Revalued = false;
    // An exchange line may be added or changed (true on every load; the window clears it when
    // the change date asked at the first edit leaves no room for one).
    bool ExchangeAllowed = true;

    // The check and the row lock the window asks for before the disposal or the revaluation.
    void CheckCanChange();
    // The revaluation of the asset's last journal date that may still be changed, -1 when none.
    int GetEditableRevaluationID();
    // A revaluation saved in the module's transaction: no further edit here, the transaction
    // committed (a refused commit takes the revaluation back) and the asset read again.
    void CommitRevaluation();
    // The accumulated depreciation, the disposed cost and the book value shown with the asset.
    Currency AccumulatedDepreciation() const { return FAccumulated; }
    Currency DisposedCost() const { return FDisposedCost; }
    Currency BookValue() const;
    // What a disposed asset brings into another one as its exchange line.
    Currency GetExchangeBookValue(int assetID);
    // The asset's row was changed by another user since it was read.
    bool Stale() const { return FStale; }

    TDMNotifyEvent OnFocusAssetCode, OnFocusAssetType, OnFocusAssetName, OnFocusCheckAccFA, OnFocusAccFA, OnFocusAcqDate,
        OnFocusUsageDate, OnFocusSalvageValue, OnFocusEstLife, OnFocusDepMethod, OnFocusAssetAcc, OnFocusAcmDepr,
        OnFocusDeprExp, OnFocusActiveComp, OnFocusField0;
    // Sender, a text naming what is deleted, abandon.
    std::function<void(QObject* sender, const QString& text, bool& abandon)> OnConfirmDelete;
    // Mode 2, before a posted asset is edited: abandon.
    std::function<void(QObject* sender, bool& abandon)> OnConfirmEdited_QS;
    // The first edit of an existing asset: the change date is asked; false abandons.
    std::function<void(QObject* sender, bool& goOn)> OnViewDateForm;
    // Around a reload of the mirror.
    std::function<void(QObject* sender, bool enabled)> OnEnabledDummyFA;
    // The first edit of an existing asset is confirmed ("Do you wish to edit %s ?"); abandon.
    std::function<void(QObject* sender, bool& abandon)> OnConfirmEdit;
    // What the window shows of the module.
    std::function<void(QObject* sender, const QString& text)> OnSetAssetCode, OnSetCaptionDisposed;
    // On load: the life in years and its remaining months, and the method code (0 when none).
    std::function<void(QObject* sender, int value)> OnSetEstimatedLife, OnSetEstLifeMonth, OnSetDeprMethod;
    std::function<void(QObject* sender, Currency amount)> OnSetDeprAmount, OnSetBookValue, OnSetDisposedAmount;
    std::function<void(QObject* sender, bool value)> OnEnabledbtnDisposed, OnEnabledbtnRevaluation, OnVisiblelblDisposed,
        OnEnabledFiscalAsset, OnVisibleLastJournalDate, OnVisibleAcm_n_DeprAcc, OnVisibleAcmAcc, OnEnabledExchangeAsset,
        OnCheckedAccountFA, OnEnabledEditRevaluation;
    TDMNotifyEvent OnActiveEstLife;
    // The column of the expenditure lines a refusal is about.
    std::function<void(QObject* sender, TField* field)> OnFocusFieldDet;
    // The accumulated-depreciation account may be typed (a method that depreciates).
    std::function<void(QObject* sender, bool value)> OnEnabledAcmAcc;
    // A new asset's code taken by another clerk meanwhile is about to become the next free one
    // (old, new): false keeps the old and refuses the save. Unset, the change goes ahead.
    std::function<bool(const QString& oldCode, const QString& newCode)> OnConfirmNumberChange;

protected:
    TActivityNumber& Numbering() override;
    TFixedAssetSavedState CurrentState() const override;
    void RestoreUncommittedSave(const TFixedAssetSavedState& before, bool entryKept) override;

private:
    void DefineFields();
    void DefineLines();
    void BuildLookups();
    void ReopenLookups();
    void AssetBeforeOpen();
    void AssetAfterOpen();
    void AssetNewRecord();
    // The acquisition and usage dates against the accountant's copy's dividing period.
    void CheckAssetPeriod();
    void AssetBeforeEdit();
    void AssetBeforePost();
    void LineBeforeInsert();
    void LineNewRecord();
    void LineBeforePost();
    void LineBeforeEdit();
    void LineBeforeDelete();
    // A line of the asset may be edited: none dated before the last journal date, nor, on an
    // asset posted to after its acquisition, before the change date.
    void CheckExpenditureDate();
    // The refusals of deleting the asset: its depreciation, its use in an exchange, its changes.
    void CheckCanDelete();
    [[noreturn]] void RefuseLine(const char* field, const QString& message);
    void CheckCodeUnique();
    void RecalcRate();
    void PostAcquisition();
    void AfterSaveAsset();
    void HandleEvent(const QString& name);
    TFAValues CurrentValues(Currency cost);
    void RecordChanges();
    void UpdateLastJournalDateAfterChange();
    // The work with the asset's row held, all of it or nothing (a row another user holds: the
    // lock message); then the module's own transaction committed and the asset read again.
    void RunOnHeldAsset(int id, const std::function<void()>& work);
    // Commits the module's own transaction after a disposal or an undo; a refused commit takes
    // all of it back and the asset is read again as stored. The asset is then read again.
    void CommitAndReopen(int id);
    // The save's own writes: the row posted (a new asset's code renumbered when another clerk
    // took it), the acquisition journal, the audit row. Undone whole when any of it fails.
    bool StoreAsset();
    void PutBack(const TFixedAssetSavedState& state);
    void ShowAmounts();
    void FireLoadEvents();
    void RegisterAssetEvent();
    // The asset's row changed by another user: read again (told first when so set), abandoning
    // the edit that found it.
    void CheckStale();
    // The asset's row, its lines and its last change as stored now: the asset's own event comes
    // after this module's own save too, and a row stored as it was opened was changed by no one.
    QString StoredSignature();
    // Holds the asset's row against other users until the transaction ends; a row another
    // user holds is told as such.
    void LockAsset();
    [[noreturn]] void Refuse(const TDMNotifyEvent& focus, const QString& message);
    int NewID(const QString& sql);
    QString FieldText(const char* name) const;
    TField* F(const char* name) const;
    bool AssetEditing() const;

    int FAssetID;
    int FMode;
    std::unique_ptr<TIBDataSet> FAsset, FLines;
    std::unique_ptr<TIBQuery> FDepartment, FTypes, FAssetAccounts, FAccDep, FDepExp, FExpenditure;
    std::unique_ptr<TIBSQL> FMisc;
    TIBEvents* FEvents = nullptr;
    std::unique_ptr<TActivityNumber> FNumbering;
    std::unique_ptr<TdmFADummy> FMirror;
    std::unique_ptr<TPostAudit> FAudit;
    std::unique_ptr<TMemTable> FMethods;
    Currency FAccumulated, FDisposedCost;
    bool FStale = false;
    QString FOpenedSignature;
    bool FInConfirm = false;
    QString FTypedCode, FProposedCode;
    TDateTime FChangeDate;
    TDateTime FLoadedPurchaseDate;
    bool FNewAsset = false;
    bool FAccountingOption = true;
    bool FRefreshPending = false;
    bool FEditChecked = false;
    int FNextSeq = 0;
    Currency FRememberedAmount;
    QString FRememberedAccount;
    // The change date lies at or after the end of the asset's life: life and salvage value stay.
    bool FFullyDepreciated = false;
    // The values when the edit of a depreciated asset began.
    TFAValues FBefore;
    bool FHaveBefore = false;
    bool FDisposing = false;
};

// The quick setup's grid of fixed assets: one in-memory row per asset of the module, every
// typed column written through to the real row at once. Picking the new-record row of a lookup
// column asks the wizard for a new account, asset type or department instead.
class TdmFADummy : public TAnchestorDataModule {
public:
    explicit TdmFADummy(TdmFixedAsset* owner);
    ~TdmFADummy() override;
    TMemTable* tblFADummy() const { return FDummy.get(); }
    // Reads the rows again from the module's assets.
    void Reload();
    void LocateRealRow();
    bool HasSplitExpenditure(int assetID);
    QString GetSingleExpenditureAccount(int assetID);
    // The Delete key on a lookup column: the value behind it is cleared.
    void ClearLookupField(TField* field);
    void EnsureEditing();
    // While set the typed values are not handed to the real row.
    bool InitDummy = false;

    // Sender, the column number (10 asset, 11 accumulated depreciation, 12 depreciation expense,
    // 13 expenditure account) and the account type to create (-1 any).
    std::function<void(QObject* sender, int field, int accountType)> OnNewAccount;
    TDMNotifyEvent OnNewAssetType, OnViewExpenditure, OnNewDept;

private:
    friend class TdmFixedAsset;
    void DefineFields();
    void Load();
    void WriteThrough(TField* field, const Variant& value);
    void SetIsSplit(bool split);
    TField* M(const char* name) const;
    TdmFixedAsset* FOwner;
    std::unique_ptr<TMemTable> FDummy;
    bool FLoading = false;
};
