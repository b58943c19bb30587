#include "PreferenceData.h"

#include "AnchestorDataModule.h"
#include "ProductFeatures.h"
#include "UtilitySQL.h"
#include "UtilitySettings.h"
#include "fb/IBSQL.h"
#include "rtl/SysUtils.h"
#include "settings/Registry.h"

namespace PreferenceDataDetail {

std::unique_ptr<TPreferenceData>& Singleton()
{
    static std::unique_ptr<TPreferenceData> data;
    return data;
}

const QString Section = QStringLiteral("PREFERENCES");

bool ReadSwitch(const char* name, bool defaultValue)
{
    return TRegIniFile(QString::fromLatin1(KestrovaRegistryKey)).ReadBool(Section, QString::fromLatin1(name), defaultValue);
}

QString ReadText(const char* name)
{
    return TRegIniFile(QString::fromLatin1(KestrovaRegistryKey)).ReadString(Section, QString::fromLatin1(name), QString());
}

// The account number and name of the first default account whose name begins with the prefix.
void ReadDefaultAccount(TIBSQL& q, const QString& prefix, QString& account, QString& accountName)
{
    ExecSQLText(q, QStringLiteral("select D.GLACCOUNT, G.ACCOUNTNAME from DEFACCNT D inner join GLACCNT G on "
                                  "G.GLACCOUNT=D.GLACCOUNT where D.NAME like '%1%'")
                       .arg(SQLQuoteEscape(prefix)));
    account.clear();
    accountName.clear();
    if (!q.Eof()) {
        account = q.FieldByName(QStringLiteral("GLACCOUNT")).AsString();
        accountName = q.FieldByName(QStringLiteral("ACCOUNTNAME")).AsString();
    }
}

} // namespace PreferenceDataDetail

QString PadPreferenceFlags(const QString& reserved1)
{
    QString flags = reserved1;
    while (flags.size() < PreferenceFlagCount) {
        const int position = int(flags.size()) + 1;
        flags += (position == 16 || position == 19 || position == 20) ? QLatin1Char('1') : QLatin1Char('0');
    }
    return flags;
}

bool PreferenceFlagOn(const QString& reserved1, int position)
{
    const QString flags = PadPreferenceFlags(reserved1);
    return position >= 1 && position <= flags.size() && flags.at(position - 1) == QLatin1Char('1');
}

void ApplyPreferenceFlags(const QString& paddedFlags, TPreferenceValues& v)
{
    const QString flags = PadPreferenceFlags(paddedFlags);
    const auto on = [&flags](int position) { return PreferenceFlagOn(flags, position); };
    v.MultiWarehouse = on(1);
    v.MultiUnit = on(2);
    v.UseSerialNumber = on(3);
    v.SalesReturnOutstandingOnly = on(4);
    v.AnyItemInSalesReturn = on(5);
    v.PurchaseReturnOutstandingOnly = on(6);
    v.AnyItemInPurchaseReturn = on(7);
    v.Manufacturing = on(8);
    v.MultiDepartment = on(PreferenceFlagMultiDepartment);
    v.MultiProject = on(PreferenceFlagMultiProject);
    v.WarehouseQtyCanBeNegative = on(11);
    v.WarehousePerItem = on(12);
    v.WarehousePerItemLocked = on(13);
    v.AutoRefreshList = false;
    v.TaxReport1107 = true;
    v.TaxRoundToInteger = on(16);
    v.TaxRoundUp = on(17);
    v.RoundTaxPerItem = on(18);
    v.RoundTaxPerInvoice = on(19);
    v.CanEditInvoiceNumber = on(20);
    v.CodeInTaxInvoiceNo = on(21);
    v.ControlQtyMeasurement = on(22);
    v.WarnSerialNumberNotSet = on(23);
    const QChar digit = flags.at(23);
    if (digit < QLatin1Char('0') || digit > QLatin1Char('9'))
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(digit));
    v.ItemCostUpdateType = digit.unicode() - '0';
    v.SaveCostDifferenceToAccount = on(25);
    v.RecalculateCostLog = on(26);
    v.UpdateCostOnResaveSalesReturn = on(27);
}

// ------------------------------------------------------------------ TPreferenceData

void TPreferenceData::SetupEvents(QStringList& eventNames)
{
    TKestrovaGlobalData::SetupEvents(eventNames);
    eventNames << QStringLiteral("COMPANY") << QStringLiteral("DEF_ACCOUNT");
}

void TPreferenceData::LoadFromSQL(TIBSQL& q)
{
    using namespace PreferenceDataDetail;
    TPreferenceValues v = *this;

    ExecSQLText(q, QStringLiteral("Select * from Company"));
    const bool hasRow = !q.Eof();
    // Column names are literals: the statement remembers recent look-ups by the name's storage.
    const auto text = [&q, hasRow](const QString& column) {
        return hasRow ? q.FieldByName(column).AsString() : QString();
    };
    const auto integer = [&q, hasRow](const QString& column) {
        return hasRow ? q.FieldByName(column).AsInteger() : 0;
    };
    ApplyPreferenceFlags(PadPreferenceFlags(text(QStringLiteral("RESERVED1"))), v);
    // What the product leaves out is not in use, whatever the company row holds.
    const TProductFeatures& features = ProductFeatures();
    v.Manufacturing = v.Manufacturing && features.Manufacturing;
    v.MultiDepartment = v.MultiDepartment && features.MultiDepartment;
    v.MultiProject = v.MultiProject && features.MultiProject;
    v.UseCategory = integer(QStringLiteral("USECATEGORY")) == 1;
    v.TaxationNumber = integer(QStringLiteral("TAXATIONNUMBER"));
    v.CostingMethod = text(QStringLiteral("RESERVED3"));
    v.AgingRange = q.FieldIndex(QStringLiteral("AGINGRANGE")) >= 0 ? integer(QStringLiteral("AGINGRANGE")) : 30;
    v.AgingFromDue = q.FieldIndex(QStringLiteral("AGINGFROMDUE")) >= 0 && integer(QStringLiteral("AGINGFROMDUE")) == 1;
    QString cogs = text(QStringLiteral("RESERVED9"));
    while (cogs.size() < 2)
        cogs += QLatin1Char('0');
    v.CompanyErrorUnderCOGS = cogs.at(0) == QLatin1Char('1');
    v.CompanyWarningUnderCOGS = cogs.at(1) == QLatin1Char('1');

    ReadDefaultAccount(q, QStringLiteral("INCOME_TAX"), v.IncomeTaxAccount, v.IncomeTaxAccountName);
    ReadDefaultAccount(q, QStringLiteral("OPENING BALANCE EQUITY"), v.OpeningBalanceEquityAccount,
                       v.OpeningBalanceEquityAccountName);
    ExecSQLText(q, QStringLiteral("select D.GLACCOUNT from DEFACCNT D where D.NAME like 'DIFFUNBILLED%'"));
    v.DiffUnbilledAccount = q.Eof() ? QString() : q.FieldByName(QStringLiteral("GLACCOUNT")).AsString();
    q.Close();

    // The flag of the connection is kept as it is.
    v.ConnectedOverInternet = ConnectedOverInternet;
    static_cast<TPreferenceValues&>(*this) = std::move(v);
}

bool TPreferenceData::GetAutoSearchFormOnDescription() { return PreferenceDataDetail::ReadSwitch("AutoSearchFormOnDescription", true); }
bool TPreferenceData::GetAutoShowSearchForm() { return PreferenceDataDetail::ReadSwitch("AutoShowSearchForm", true); }
bool TPreferenceData::GetModifyReportBeforePreview() { return PreferenceDataDetail::ReadSwitch("ModifyReportBeforePreview", true); }
bool TPreferenceData::GetRememberCustomer() { return PreferenceDataDetail::ReadSwitch("Remember_Customer", false); }
bool TPreferenceData::GetRememberVendor() { return PreferenceDataDetail::ReadSwitch("Remember_Vendor", false); }
bool TPreferenceData::GetWarnSameSNPurchase() { return PreferenceDataDetail::ReadSwitch("WarnSameSNPurchase", true); }
bool TPreferenceData::GetWarnSameSNSales() { return PreferenceDataDetail::ReadSwitch("WarnSameSNSales", true); }
bool TPreferenceData::GetErrorUnderCOGS() { return PreferenceDataDetail::ReadSwitch("ErrorUnderCOGS", false); }
QString TPreferenceData::GetPathExtractData() { return PreferenceDataDetail::ReadText("PathExtractData"); }
QString TPreferenceData::GetPathImportData() { return PreferenceDataDetail::ReadText("PathImportData"); }
bool TPreferenceData::GetWarnDepartmentNotFilled() { return ::GetWarnDepartmentNotFilled(); }

bool TPreferenceData::GetWarningUnderCOGS()
{
    if (GetErrorUnderCOGS())
        return false;
    return PreferenceDataDetail::ReadSwitch("WarningUnderCOGS", false);
}

// ------------------------------------------------------------------ accessors

TPreferenceData* GetPreferenceData()
{
    return PreferenceDataDetail::Singleton().get();
}

void SetPreferenceData(std::unique_ptr<TPreferenceData> data)
{
    PreferenceDataDetail::Singleton() = std::move(data);
    DataModuleServices().DepartmentsInUse = [] {
        const TPreferenceData* p = GetPreferenceData();
        return p && p->MultiDepartment;
    };
}

void FreePreferenceData()
{
    DataModuleServices().DepartmentsInUse = nullptr;
    PreferenceDataDetail::Singleton().reset();
}
