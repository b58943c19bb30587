#pragma once
// The data module of one RMA action: what the service department did with a claim (canceled
// it, repaired the unit, or replaced it from stock), who did it, and the components and
// services it used (a sales invoice may bill them later). A Replaced action moves stock through
// two inventory adjustments it makes and keeps: one unit of the replacement item leaves the
// stock warehouse, and the returned unit enters the scrap warehouse at the cost the replacement
// left at. The two adjustments exist exactly while the stored action is Replaced.
//
// The action and its components are held here while they are typed, each value checked when it
// is set. A save writes the stock adjustments, the action and its components in one step of
// the working transaction: should any part fail, nothing of the save stays written, the action
// keeps the adjustment keys it had, and what the clerk typed stays here to be corrected and
// saved again.

#include "core/ActivityNumber.h"
#include "core/AnchestorDataModule.h"
#include "core/DocumentSession.h"
#include "posting/GLAccntUpdateUnit.h"
#include "sales/RMAModuleSupport.h"
#include "rtl/Currency.h"
#include "rtl/DateTime.h"
#include "core/PostAudit.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <memory>
#include <vector>

class TIBEvents;
class TIBSQL;
class TdmAdjustItem;

struct TRMAActionHeader {
    int ActionActivityID = -1;
    QString ActivityNo;
    int RMAID = 0;
    TDateTime EntryDate;
    QString Technician;
    int ActionType = 0;            // 0 Canceled, 1 Repaired, 2 Replaced
    int StockWHID = -1;            // -1: none chosen (warehouse 0 is a warehouse)
    int ScrapWHID = -1;
    QString ItemNoReplace;
    int SNID = 0;
    int ReduceStockID = 0;         // the "Replacement Item" adjustment
    int AddScrapID = 0;            // the "Scrap Item" adjustment
    int TemplateID = 0;
    // of the claim and the replacement, read with the action
    QString ItemNo;
    QString ClaimSN;
    QString ItemDescription;
    QString ItemDescriptionReplace;
    QString SerialNumber;          // the replacement unit's, resolved to SNID
    int TransactionID = 0;
    int BranchCodeID = 0;
};

struct TRMAComponent {
    int Seq = -1;
    QString ItemNo;
    QString ItemDescription;
    Currency Quantity;
    QString Unit;
    Currency UnitRatio = Currency(1);
    bool Stored = false;           // the row exists as the action was opened
};

struct TRMAOpenClaim {
    int RMAID = 0;
    QString RMANo;
    TDateTime RMADate;
};

struct TRMAChoice {
    int ID = 0;
    QString Name;
};

class TdmRMA : public TAnchestorActivityDataModule {
public:
    enum class TState { Browse, Insert, Edit };
    enum TActionType : int { atCanceled = 0, atRepaired = 1, atReplaced = 2 };

    explicit TdmRMA(const TDMPrerequisite& prerequisite);
    ~TdmRMA() override;

    // ---- the document operations
    int GetNewID() override;
    QString GetNextNumber() override;
    void SetupDataSets() override;
    void SaveData(bool commit) override;
    void SaveAndNew(bool commit) override;
    void SaveAndNext(bool commit) override;
    void SaveAndPrevious(bool commit) override;
    void SaveAndReload(bool commit) override;
    void RefreshLookups() override;
    void OpenDocument(int id) override { OpenAction(id); }
    int CurrentDocumentKey() const override { return FHeader.ActionActivityID; }

    void OpenAction(int id);
    // The checks that come before every save.
    void ValidateAction();
    // Writes the action, its components and its stock in the working transaction; false when
    // the action was not being changed.
    bool StoreAction();
    // StoreAction; a failure leaves nothing of the save in the database and the action as typed.
    bool StoreActionGuarded();

    const TRMAActionHeader& Header() const { return FHeader; }
    TState State() const { return FState; }
    bool IsChanging() const { return FState != TState::Browse; }
    const QString& OpenedNumber() const { return FOpenedNo; }
    // Puts a browsed action in edit: rights, period, billed component, the row lock, audit.
    void EditActionHeader();

    // ---- header fields; each refusal raises its message and leaves the field as it was
    void SetActivityNo(const QString& number);
    void SetEntryDate(TDateTime date);
    void SetRMAID(int rmaID);
    void SetTechnician(const QString& text);
    void SetActionType(int type);
    void SetItemNoReplace(const QString& itemNo);
    void SetSerialNumber(const QString& number);
    void SetStockWHID(int warehouseID);
    void SetScrapWHID(int warehouseID);
    void SetTemplateID(int templateID);

    // ---- components
    int ComponentCount() const { return int(FComponents.size()); }
    // The component line the clerk stands on (-1: none, or a line being added). While it is a
    // line a sales invoice bills, the action's header takes no change.
    int CurrentComponent() const { return FCurrentComponent; }
    void SetCurrentComponent(int i) { FCurrentComponent = i >= 0 && i < int(FComponents.size()) ? i : -1; }
    const TRMAComponent& Component(int i) const { return FComponents.at(size_t(i)); }
    int AppendComponent();
    void SetComponentItemNo(int i, const QString& itemNo);
    void SetComponentQuantity(int i, Currency quantity);
    void SetComponentUnit(int i, const QString& unit);
    // The checks a line passes before it counts (item, quantity, unit ratio).
    void PostComponent(int i);
    void DeleteComponent(int i);
    // The units of the line's item; a line being edited without a unit takes the first.
    QStringList FillComponentUnits(int i);
    // The number of the sales invoice that bills the component line, or empty.
    QString IsComponentInvoiced(int seq);

    // ---- lookups
    void RefreshOpenClaims();
    void RefreshWarehouses();
    void RefreshTemplates();
    const std::vector<TRMAOpenClaim>& OpenClaims() const { return FOpenClaims; }
    const std::vector<TRMAChoice>& Warehouses() const { return FWarehouses; }
    const std::vector<TRMAChoice>& Templates() const { return FTemplates; }
    const std::vector<TRMAChoice>& ActionTypes() const { return FActionTypes; }
    void FillActionTypes();
    bool ReplacementManagesSN();

    void EventAlert(const QString& eventName);

    TIBTransaction* WorkTransaction() const { return ActiveTransaction(); }
    TIBSQL& Statement() { return *FSQL; }

    bool IsRegisterEvent = true;

    std::function<void(const QString&)> OnSetRMANo;
    std::function<QString()> OnGetRMANo;
    std::function<void()> OnSetFocusWarehouse;
    std::function<void()> OnSetFocusBinWarehouse;
    // Asked with a question (Yes, No); true goes on.
    std::function<bool(const QString&)> OnConfirmDeleteItem;
    std::function<void()> OnFocusActivityNo;
    std::function<void()> OnSetFocusGrid;
    std::function<void()> OnSetFocusQuantityCompUsed;
    std::function<void()> OnSetFocusItemNoReplace;
    std::function<void()> OnSetFocusRMANo;
    std::function<void()> OnNotifyActionChange;
    std::function<void()> OnNotifyRMAIDChange;
    std::function<void(bool)> OnEnabledSerialNumber;
    std::function<void()> OnLayoutTemplate;
    std::function<void()> OnLookupsChanged;
    // For tests: runs right before SaveData commits, after the save's last write; what it throws
    // stands for a commit the server refuses.
    std::function<void()> OnBeforeCommit;

private:
    void StartWork();
    void LoadRights();
    void InsertNew();
    void Change(const std::function<void(TRMAActionHeader&)>& change);
    TRMAComponent& EditComponent(int i);
    void ReadClaim(TRMAActionHeader& h);
    void CheckReplacementStock(TdmAdjustItem& adjustment, int line);
    void AddAdjustmentSerialNumber(TdmAdjustItem& adjustment, int line, const QString& itemNo, const QString& number,
                                   int direction);
    void RemoveAdjustmentSerialNumbers(TdmAdjustItem& adjustment, int line);
    QStringList AdjustmentSerialNumbers(int itemHistID);
    std::unique_ptr<TdmAdjustItem> NewAdjustment(int id);
    int AppendReplacementLine(TdmAdjustItem& adjustment);
    int AppendScrapLine(TdmAdjustItem& scrap, Currency cost);
    Currency ReplacementCost(int itemHistID);
    void CreateReplacementAdjustments();
    void UpdateReplacementAdjustments();
    void DeleteReplacementAdjustments();
    void WriteAction();
    bool WarehousePerItem() const;
    void NotifyLayoutTemplate();

    std::unique_ptr<TIBSQL> FSQL;
    TActivityNumber_ActionActivity FNumbering;
    TPostAudit_ActionActivity FAudit;
    TPost_ActionActivity FPoster;
    TPost_RMA FClaimPoster;
    TIBEvents* FEvents = nullptr;
    TRMAActionHeader FHeader;
    std::vector<TRMAComponent> FComponents;
    std::vector<int> FStoredSeqs;     // the component lines as the action was opened
    int FCurrentComponent = -1;
    TState FState = TState::Browse;
    QString FOpenedNo;
    int FOldType = 0;
    bool FNew = false;
    bool FRightCreate = false;
    bool FRightEdit = false;
    std::vector<TRMAOpenClaim> FOpenClaims;
    std::vector<TRMAChoice> FWarehouses;
    std::vector<TRMAChoice> FTemplates;
    std::vector<TRMAChoice> FActionTypes;
    // What the action was before the first save its transaction has not committed yet.
    struct TSavedState {
        TState State = TState::Browse;
        bool New = false;
        int OldType = 0;
        TRMAActionHeader Header;
        QString OpenedNo;
        std::vector<int> StoredSeqs;
    };
    // The save's next number and what the action was before it, kept until the commit.
    TNumberedCommit<TSavedState> FSave;
    // Whether the save under way is committed right after it in the module's own transaction.
    bool FCommitFollowsSave = false;
    void RestoreUncommittedSave(const TSavedState* kept);
    void HoldAgain() noexcept;
};
