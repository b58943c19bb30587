#pragma once
// The company-wide preferences of the open company, read from the COMPANY row and three
// default accounts, plus the per-workstation switches of the PREFERENCES settings section.
// One instance exists while a company is connected; it reloads itself on the database events
// "COMPANY" and "DEF_ACCOUNT". Readers take the fields directly. The manufacturing, department
// and project preferences read as off while the product's switch of each is off (ProductFeatures.h).

#include "GlobalData.h"

#include <QtCore/QString>

// The stored preferences. A load fills a fresh copy and puts it in place only when it is whole.
struct TPreferenceValues {
    bool RoundTaxPerInvoice = false;
    bool WarehousePerItem = false;
    bool MultiProject = false;
    bool MultiDepartment = false;
    bool MultiUnit = false;
    bool WarehousePerItemLocked = false;
    bool PurchaseReturnOutstandingOnly = false;
    bool Manufacturing = false;
    bool AnyItemInPurchaseReturn = false;
    bool TaxRoundToInteger = false;
    bool AutoRefreshList = false;
    bool SalesReturnOutstandingOnly = false;
    bool AnyItemInSalesReturn = false;
    bool TaxRoundUp = false;
    bool RoundTaxPerItem = false;
    bool WarehouseQtyCanBeNegative = false;
    bool CodeInTaxInvoiceNo = false;
    bool MultiWarehouse = false;
    bool CanEditInvoiceNumber = false;
    bool TaxReport1107 = false;
    bool UseSerialNumber = false;
    int TaxationNumber = 0;
    bool UseCategory = false;
    QString CostingMethod;
    bool ControlQtyMeasurement = false;
    bool WarnSerialNumberNotSet = false;
    QString IncomeTaxAccount;
    QString IncomeTaxAccountName;
    QString OpeningBalanceEquityAccount;
    QString OpeningBalanceEquityAccountName;
    int ItemCostUpdateType = 0;
    QString DiffUnbilledAccount;
    int AgingRange = 30;
    bool AgingFromDue = false;
    bool SaveCostDifferenceToAccount = false;
    bool RecalculateCostLog = false;
    bool UpdateCostOnResaveSalesReturn = false;
    // Set by the connection code, never by a load.
    bool ConnectedOverInternet = false;
    bool CompanyErrorUnderCOGS = false;
    bool CompanyWarningUnderCOGS = false;
};

// The length of the flag string in COMPANY.RESERVED1.
inline constexpr int PreferenceFlagCount = 28;
// The flag string padded to 28 characters, each new position with its default ("1" at 16,
// 19 and 20, "0" elsewhere); a longer text is returned unchanged.
QString PadPreferenceFlags(const QString& reserved1);
// Whether the flag at a position (1 = the first character) is on in a flag string, padded as
// above; the other characters are not looked at, so a damaged one elsewhere does not matter.
bool PreferenceFlagOn(const QString& reserved1, int position);
// The positions of the department and project flags.
inline constexpr int PreferenceFlagMultiDepartment = 9;
inline constexpr int PreferenceFlagMultiProject = 10;
// Sets the flag fields from a padded flag string. Positions 14 and 15 are not consulted
// (AutoRefreshList False, TaxReport1107 True). Raises EConvertError when position 24 is not a digit.
void ApplyPreferenceFlags(const QString& paddedFlags, TPreferenceValues& values);

class TPreferenceData : public TKestrovaGlobalData, public TPreferenceValues {
public:
    // Adds "COMPANY" and "DEF_ACCOUNT".
    void SetupEvents(QStringList& eventNames) override;
    void LoadFromSQL(TIBSQL& q) override;

    // Per-workstation switches, read anew on each call.
    static bool GetAutoSearchFormOnDescription();
    static bool GetAutoShowSearchForm();
    static bool GetModifyReportBeforePreview();
    static bool GetRememberCustomer();
    static bool GetRememberVendor();
    static bool GetWarnSameSNPurchase();
    static bool GetWarnSameSNSales();
    static bool GetErrorUnderCOGS();
    static QString GetPathExtractData();
    static QString GetPathImportData();
    static bool GetWarnDepartmentNotFilled();
    // Always False while GetErrorUnderCOGS is True.
    static bool GetWarningUnderCOGS();

protected:
    friend class TKestrovaGlobalData;
    TPreferenceData() = default;
};

// The singleton, or none before a company is opened.
TPreferenceData* GetPreferenceData();
// Takes the object as the singleton (a previous one is freed). From then on data modules
// ask it whether departments are in use.
void SetPreferenceData(std::unique_ptr<TPreferenceData> data);
// Frees the singleton and sets the accessor to none.
void FreePreferenceData();
