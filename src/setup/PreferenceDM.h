#pragma once
// The preferences of a company as the preferences window and the quick setup edit them: the
// company-wide switches of the COMPANY row (the switch string RESERVED1, the costing method
// RESERVED3, TAXATIONNUMBER, the category and period-start settings), the signed-in user's own
// settings kept in the registry, the default ledger accounts of DEFACCNT in 33 numbered slots,
// and the audit-trail switch. The module never saves on its own initiative: its caller posts,
// commits and writes the registry through the operations below. It never touches a widget:
// a slot's combo and edit box are mirrored by SlotAccount and reported through OnSlotChanged.

#include "core/AnchestorDataModule.h"
#include "core/PrefrencesReminder.h"
#include "rtl/Variant.h"

#include <QtCore/QString>
#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class TIBDatabase;
class TIBTransaction;
class TIBSQL;
class TIBEvents;

// The company switches the window hands to SaveCompanyPreferences, in the order of the record.
struct TCompanyPreferenceValues {
    bool UseCategory = false;
    int StartMonth = 0;
    int StartDay = 0;
    bool MultiWarehouse = false;
    bool MultiUnit = false;
    bool UseSerialNumber = false;
    int SalesReturnShow = 0;     // 0 all sales invoices, 1 outstanding ones only
    bool AnyItemInSalesReturn = false;
    int PurchaseReturnShow = 0;  // the same for purchase returns
    bool AnyItemInPurchaseReturn = false;
    bool Manufacturing = false;
    bool MultiDepartment = false;
    bool MultiProject = false;
    bool WarehouseQtyCanBeNegative = false;
    bool WarehousePerItem = false;
    bool WarehousePerItemLocked = false;
    bool AutoRefreshList = false;
    bool TaxReport1107 = false;
    bool TaxRoundToInteger = false;
    bool TaxRoundUp = false;
    bool RoundTaxPerItem = false;
    bool RoundTaxPerInvoice = false;
    bool CanEditInvoiceNumber = false;
    bool CodeInTaxInvoiceNo = false;
    bool ControlQtyMeasurement = false;
    bool WarnSerialNumberNotSet = false;
    int ItemCostUpdateType = 0;  // 0 to 2
    bool SaveCostDifferenceToAccount = false;
    bool RecalculateCostLog = false;
    bool UpdateCostOnResaveSalesReturn = false;
};

// The 28-character switch string of RESERVED1 for the values.
QString BuildPreferenceFlags(const TCompanyPreferenceValues& values);

// The signed-in user's own settings under Software\NVR\KestrovaVer5 of the current user.
struct TUserPreference {
    bool ConfirmBeforeExit = true;
    int Language = 1;
    QString PathExtractData;
    bool ShowWarnOvPay = true;
    QString VATCopies = QStringLiteral("1");
    QString FullLength = QStringLiteral("65");
    int IncludeARFiscal = 0;
    bool SavePosition = false;
    QString ExplorerColor;
    int IncludeAPFiscal = 0;
    bool ShowPrice = false;
    bool ShowConfirmCreateSI = true;
    bool BackupOnClose = true;
    bool ShowConfirmCreatePI = true;
    bool LargeFont = false;
    QString HalfLength = QStringLiteral("35");
    bool ShowReminder = true;
    // The reminder switches and look-ahead days, saved with the user's settings.
    TObjPrefrencesReminder Reminder;
    QString FontName = QStringLiteral("MS Sans Serif");
    QString FullDetail = QStringLiteral("40");
    QString DateFormat = QStringLiteral("dd mmm yy");
    bool DisplayCurrencyCent = true;
    bool SkinActive = false;
    bool AutoLargeFont = false;
    bool SaveOrder = false;
    QString HalfDetail = QStringLiteral("10");
    bool ShowCostInfoCM = true;
    bool OpenLastCompany = false;
    bool ShowCostInfoDM = true;
    QString SkinName;
    bool ModifyReportBeforePreview = true;
    bool WarnDepartmentNotFilled = false;
    QString ListFormsNumericFormat = QStringLiteral("#,##0.####;(#,##0.####)");
    bool AutoShowSearchForm = true;
    bool AutoSearchFormOnDescription = true;
    bool RememberCustomer = false;
    bool RememberVendor = false;
    bool WarnSameSNPurchase = true;
    bool WarnSameSNSales = true;
    bool WarningUnderCOGS = false;
    bool ErrorUnderCOGS = false;
};

// The slots of the default accounts.
inline constexpr int DefaultAccountSlotCount = 33;

// One account of a slot's list: number and name.
using TAccountRow = std::pair<QString, QString>;

// The account lists that feed the slots' look-up combos, one per slot (22 and 23 share the
// lists of 14 and 15; slot 21 has its own). Every list is read on WorkStatement.
class TDMDefaultAccnt : public TAnchestorDataModule {
public:
    explicit TDMDefaultAccnt(QObject* owner = nullptr);

    // The account each slot currently shows, so that its list holds it even when the type
    // filter would leave it out ([0] unused).
    std::array<QString, DefaultAccountSlotCount + 1> CurrentAccount;
    TIBSQL* WorkStatement = nullptr;

    // Reads the list of the slot anew; itemDefault (number, name) is appended to the lists of
    // slots 1 to 9 when it is not already in them.
    void OpenList(int slot, const TAccountRow& itemDefault = {});
    // The list of the slot (22 and 23 give those of 14 and 15); empty until opened.
    const std::vector<TAccountRow>& List(int slot) const;
    bool ListContains(int slot, const QString& account) const;
    static int ListSlot(int slot) { return slot == 22 ? 14 : slot == 23 ? 15 : slot; }

private:
    std::array<std::vector<TAccountRow>, DefaultAccountSlotCount + 1> FLists;
};

using TSlotEvent = std::function<void(QObject* sender, int slot)>;
using TSlotAccountEvent = std::function<void(QObject* sender, int slot, const QString& account)>;
using TPrefConfirmEvent = std::function<void(QObject* sender, const QString& message, bool& yes)>;
using TDecimalModeEvent = std::function<void(QObject* sender, bool& decimalMode)>;
using TEnabledEvent = std::function<void(QObject* sender, bool enabled)>;

class TdmPreference : public TAnchestorDataModule {
public:
    // transaction none: the module works in its own transaction.
    TdmPreference(QObject* owner, TIBDatabase* database, TIBTransaction* transaction, int userID);
    ~TdmPreference() override;

    void OpenData();
    TIBTransaction* WorkTransaction() const;
    TIBSQL& sqlDefAccount() const { return *FSql; }

    // ---- company switches
    TCompanyPreferenceValues Working;
    QString CostingMethod;      // RESERVED3 as it will be written
    QString OldCostingMethod;   // RESERVED3 before this edit
    int TaxationNumber = 0;
    int AgingRange = 30;
    bool AgingFromDue = false;
    void RefreshCompany();
    void SnapshotCompanyPreferences();
    // The switches, the salesman switch and the start of the year as stored now (committed
    // work of other users included), without touching Working.
    TCompanyPreferenceValues ReadCompanyPreferences();
    // What this window saves when another user saved the company switches since it showed
    // them: each value the clerk changed here (mine differs from shown) is the clerk's, every
    // other value the stored one. Nothing another user saved meanwhile is written back over.
    static TCompanyPreferenceValues MergeCompanyPreferences(const TCompanyPreferenceValues& mine,
                                                            const TCompanyPreferenceValues& shown,
                                                            const TCompanyPreferenceValues& stored);
    // The costing method the clerk chooses; refused while items have history.
    void SetCostingMethod(const QString& method);
    // The tax precision number; decimal mode unless rounding to integers (OnGetDecimalPlaces).
    void SetTaxationNumber(const Variant& value);
    // Writes the switches, the costing method and the tax precision into COMPANY.
    void SaveCompanyPreferences(const TCompanyPreferenceValues& values);
    void ApplyCostingMethod();
    bool NoItemHistory();
    void SaveAgingSettings(int range, bool fromDue);
    void SetAuditTrail(bool active);
    void UpdateWPIEnabled(bool& locked, bool warehousePerItem);
    bool AccountHasNoBalance(const QString& account);

    // ---- the user's own settings
    TUserPreference UserPreference;
    void LoadUserPreferences();
    void SaveUserPreferences(TUserPreference& preferences);
    void LoadInvoiceLayouts();
    static QString NormalizeExtractPath(const QString& path);

    // ---- default-account slots
    TDMDefaultAccnt* DefaultAccounts() const { return FDefaultAccounts; }
    // What each slot's edit box shows ([0] unused); the window writes the clerk's typing here.
    std::array<QString, DefaultAccountSlotCount + 1> SlotAccount;
    bool CombosAttached = false;
    bool EditsAttached = false;
    int CallerMode = 0;  // 0 preferences window, 2 quick setup
    int UserID = 0;
    std::array<TAccountRow, 10> ItemDefaults;        // [1..9] by slot
    std::array<TAccountRow, 3> ProductionDefaults;   // WIP inventory, variance, conversion cost
    std::array<TAccountRow, 6> ProjectDefaults;      // slots 26 to 31

    void SetDefaultAccountSlot(int slot, const QString& account, bool force);
    void RefreshAccountLists();
    void RefreshAccountList(int slot);
    void LoadItemDefaultAccounts();
    void LoadProductionDefaultAccounts();
    void LoadProjectDefaultAccounts();
    void LoadRolloverJCAccount();
    void LoadIncomeTaxAccount();
    void LoadDiffUnbilledAccount();
    void LoadCurrencyDefaultAccounts(const QString& currencyName, bool reset);

    bool AccountMissing(const QString& account);
    void CheckAccountUsable(const QString& account);
    bool AccountFitsCurrency(const QString& currencyName, const QString& account, int slot);
    // The type of an account that exists and is not suspended, or -1 (a list picked from may be
    // older than another user's change).
    int ActiveAccountType(const QString& account);
    static bool IsUnusualAccountType(int slot, int accountType);
    static QString GetAccountTypeWarning(int slot);
    // Asks OnConfirmAccountType for each slot whose account is of an unusual type; without an
    // answer, or when declined, the slot is focused and the save is refused.
    void ConfirmAccountType(int slot, const QString& account);

    // The check of an account typed or picked into a slot's boxes: it must exist, not be
    // suspended, have no sub-accounts and not be a cash/bank account; a strict slot refuses an
    // unusual type, another slot asks OnConfirmAccountType (declined: a silent abort); a
    // receivable or payable account must be of the currency named.
    void ValidateSlotAccount(int slot, const QString& account, const QString& currencyName);

    void SaveItemDefaultAccounts(const QString& sales, const QString& salesReturn, const QString& inventory,
                                 const QString& cogs, const QString& purchase, const QString& purchaseReturn,
                                 const QString& salesDiscount, const QString& goodsInTransit, const QString& unbilled,
                                 bool onlyFilled);
    void SaveProductionDefaultAccounts(const QString& wipInventory, const QString& variance,
                                       const QString& conversionCost);
    void SaveProjectDefaultAccounts(const QString& expense, const QString& prepaid, const QString& inProcess,
                                    const QString& advanceRevenue, const QString& revenue, const QString& cogs);
    void SaveCurrencyDefaultAccounts(const QString& currencyName, const QString& payable, const QString& receivable,
                                     const QString& salesDiscount, const QString& purchaseDiscount,
                                     const QString& realized, const QString& unrealized, const QString& advanceSales,
                                     const QString& advancePurchase);
    void SaveRetainedEarningAccount(const QString& account);
    void SaveIncomeTaxAccount(const QString& account);
    void SaveOpeningBalanceEquityAccount(const QString& account);
    void SaveDiffUnbilledAccount(const QString& account);
    void SaveRolloverJCAccount(const QString& account);
    void EnsureRetainedEarningAccount(bool skipExistingByName, QString& account);
    // The stored opening-balance-equity default; when none is stored and no account is named
    // like it, the equity account made from 310001 and stored (then true). With an account so
    // named but no stored default (and skipExistingByName), nothing: the result is empty.
    bool EnsureOpeningBalanceEquityAccount(bool skipExistingByName, QString& account);

    // Every slot of the preferences window checked and stored at once (the currency slots for
    // the named currency): the first refusal leaves DEFACCNT as it was.
    void SaveAllDefaultAccounts(const QString& currencyName);

    TDMNotifyEvent OnSavePref;
    TDMNotifyEvent OnAfterRefreshPref;
    // The company row was saved (by this or another workstation): database event "COMPANY".
    TDMNotifyEvent OnCompanyChanged;
    // Default accounts were saved (by this or another workstation): database event "DEF_ACCOUNT".
    TDMNotifyEvent OnDefaultAccountsChanged;
    TEnabledEvent OnSetEnabledWPI;
    TDecimalModeEvent OnGetDecimalPlaces;
    TSlotEvent OnSetFocusDefAccount;
    TSlotAccountEvent OnSlotChanged;
    TPrefConfirmEvent OnConfirmAccountType;

private:
    void eventGLAccntEventAlert(const QString& eventName);
    void StoreDefault(const QString& name, const QString& account);
    void ShowSlot(int slot, const QString& account);
    void ClearSlot(int slot);
    void Refuse(int slot, const QString& message);
    void EnsureDefaultAccount(bool skipExistingByName, bool& created, QString& account, bool& notDone,
                              const QString& accountName, const QString& defaultName, int startNumber);

    TIBDatabase* FDatabase;
    TIBTransaction* FTransaction;
    std::unique_ptr<TIBTransaction> FtxPreferences;
    std::unique_ptr<TIBSQL> FSql;
    std::unique_ptr<TIBEvents> FeventGLAccnt;
    TDMDefaultAccnt* FDefaultAccounts;
};
