/*
 * Loads, checks and stores three kinds of settings: company switches and tax or costing values in
 * COMPANY, per-user options in the registry, and default ledger accounts in DEFACCNT. The accounts
 * are handled by slot number 1 to 33; a table of slot rules drives the choice lists, the type
 * checks and the warnings. OpenData must run first, since it binds the shared statement, starts
 * the transaction if needed and reads the company values. Loading then fills the slots, edits go
 * through the Set and Validate methods, and the Save methods write into the work transaction,
 * leaving the commit to the owner in nearly all cases.
 */
#include "setup/PreferenceDM.h"

#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityCurrency.h"
#include "core/UtilityDefAccount.h"
#include "core/UtilityLookup.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBEvents.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/ResString.h"
#include "rtl/SysUtils.h"
#include "settings/Registry.h"
#include "core/PostAudit.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

namespace PreferenceText {
// Each text has a key for translation and an English default. The placeholders are filled in
// order, so a translation must keep their number and sequence. constinit guarantees that the
// objects are initialized before any dynamic initialization that takes their address.
constinit TResString NOT_FOUND{"PREF_NOT_FOUND", "%s not found"};
constinit TResString ACCOUNT_NO{"PREF_ACCOUNT_NO", "Account No."};
constinit TResString IS_PARENT{"PREF_IS_PARENT",
                               "%s is a parent,\rIt cannot be used for transaction.\rPress Esc or enter a different value"};
// Filled with the account number first and the currency name second.
constinit TResString CURRENCY_MISMATCH{"PREF_CURRENCY_MISMATCH", "Can not assign %s for currency: %s"};
constinit TResString COSTING_LOCKED{"PREF_COSTING_LOCKED", "Can not edit Costing Method. Transactions exist!"};
constinit TResString NOT_ENTERED{"PREF_NOT_ENTERED", "%s has not been entered"};
constinit TResString LESS_THAN_ZERO{"PREF_LESS_THAN_ZERO", "%s cannot be less than zero"};
constinit TResString MUST_BE_LESS{"PREF_MUST_BE_LESS", "%s must be less than %s"};
constinit TResString MUST_BE_GREATER{"PREF_MUST_BE_GREATER", "%s must be greater than %s"};
constinit TResString NUMBER{"PREF_NUMBER", "Number"};
constinit TResString DECIMAL_PLACES{"PREF_DECIMAL_PLACES", "Decimal Places"};
constinit TResString ROUNDED_UPPER{"PREF_ROUNDED_UPPER", "Rounded (Upper)"};
constinit TResString ROUNDED_LOWER{"PREF_ROUNDED_LOWER", "Rounded (Lower)"};
constinit TResString AUDIT_ON{"PREF_AUDIT_ON", "Audit trail has been activated"};
constinit TResString AUDIT_OFF{"PREF_AUDIT_OFF", "Audit trail has been deactivated"};
constinit TResString WIP_IN_ITEMS{"PREF_WIP_IN_ITEMS", "Default %s Account exists in items GL account."};
constinit TResString VARIANCE_IN_ITEMS{"PREF_VARIANCE_IN_ITEMS", "Default %s Account cannot same as item default account."};
constinit TResString WIP_INVENTORY{"PREF_WIP_INVENTORY", "WIP Inventory"};
constinit TResString VARIANCE_ACCOUNT{"PREF_VARIANCE_ACCOUNT", "Variance Account"};
constinit TResString MUST_BE{"PREF_MUST_BE", "%s must be %s"};
constinit TResString DIFFERENT{"PREF_DIFFERENT", "different"};
constinit TResString PROJECT_IN_PROCESS{"PREF_PROJECT_IN_PROCESS", "Project In Process Account"};
constinit TResString ADVANCE_REVENUE{"PREF_ADVANCE_REVENUE", "Advance Revenue"};
constinit TResString REVENUE{"PREF_REVENUE", "Revenue"};
constinit TResString COGS{"PREF_COGS", "Cost of Goods Sold"};
constinit TResString USUALLY{"PREF_USUALLY", "%s usually is a/an %s, do you want to continue?"};
constinit TResString UNBILLED_USUALLY{"PREF_UNBILLED_USUALLY",
                                      "KESTROVA recommended to set %s with\r%s type. This account used for billed\r"
                                      "account in received item transaction. Do you want to continue?"};
constinit TResString OR{"PREF_OR", "or"};
constinit TResString SUSPENDED{"PREF_SUSPENDED", "%s has been suspended"};
constinit TResString CANNOT_BE_USED{"PREF_CANNOT_BE_USED", "%s can not be used"};
constinit TResString TYPE_MUST_BE{"PREF_TYPE_MUST_BE", "Account type must be %s"};

// The message tables translate these texts.
const TResStringGroup PreferenceDMTexts{&NOT_FOUND, &ACCOUNT_NO, &IS_PARENT, &CURRENCY_MISMATCH,
    &COSTING_LOCKED, &NOT_ENTERED, &LESS_THAN_ZERO, &MUST_BE_LESS, &MUST_BE_GREATER, &NUMBER, &DECIMAL_PLACES,
    &ROUNDED_UPPER, &ROUNDED_LOWER, &AUDIT_ON, &AUDIT_OFF, &WIP_IN_ITEMS, &VARIANCE_IN_ITEMS, &WIP_INVENTORY,
    &VARIANCE_ACCOUNT, &MUST_BE, &DIFFERENT, &PROJECT_IN_PROCESS, &ADVANCE_REVENUE, &REVENUE, &COGS, &USUALLY,
    &UNBILLED_USUALLY, &OR, &SUSPENDED, &CANNOT_BE_USED, &TYPE_MUST_BE};
} // namespace PreferenceText

namespace PrefDetail {

const QString UserKey = QStringLiteral("Software\\NVR\\KestrovaVer5");

// The rules of one slot. Filter decides what the choice list offers, Usual what is accepted
// without question. Slot 7 lists types 18, 19 and 20 but counts 19 and 20 as usual, so an account
// of type 18 can be picked and then raises the warning.
struct TSlotInfo {
    std::vector<int> Filter;  // account types of the list
    bool DefaultCurrency;     // the list keeps to the default currency
    std::vector<int> Usual;   // empty: any type is usual
    const TResString* Caption; // the slot as the warnings name it (none: no warning)
    std::vector<int> Named;   // the types the warning names, in its order
};

// The slots as the type warnings name them.
constinit TResString SLOT_INVENTORY{"PREF_SLOT_INVENTORY", "Inventory Account"};
constinit TResString SLOT_SALES{"PREF_SLOT_SALES", "Sales Account"};
constinit TResString SLOT_SALES_RETURN{"PREF_SLOT_SALES_RETURN", "Sales Return Account"};
constinit TResString SLOT_ITEM_DISCOUNT{"PREF_SLOT_ITEM_DISCOUNT", "Item Sales Discount Account"};
constinit TResString SLOT_COGS{"PREF_SLOT_COGS", "COGS Account"};
constinit TResString SLOT_PURCHASE_RETURN{"PREF_SLOT_PURCHASE_RETURN", "Purchase Return Account"};
constinit TResString SLOT_EXPENSE{"PREF_SLOT_EXPENSE", "Expense Account"};
constinit TResString SLOT_UNBILLED{"PREF_SLOT_UNBILLED", "Unbilled Goods Account"};
constinit TResString SLOT_IN_TRANSIT{"PREF_SLOT_IN_TRANSIT", "Goods In Transit Account"};
constinit TResString SLOT_AP{"PREF_SLOT_AP", "AP Account"};
constinit TResString SLOT_AR{"PREF_SLOT_AR", "AR Account"};
constinit TResString SLOT_SALES_DISCOUNT{"PREF_SLOT_SALES_DISCOUNT", "Sales Discount Account"};
constinit TResString SLOT_GAIN_LOSS{"PREF_SLOT_GAIN_LOSS", "Gain or Loss Account"};
constinit TResString SLOT_UNREALIZED{"PREF_SLOT_UNREALIZED", "Unrealize gain or loss Account"};
constinit TResString SLOT_RETAINED{"PREF_SLOT_RETAINED", "Retained Earning Account"};
constinit TResString SLOT_OPENING{"PREF_SLOT_OPENING", "Opening Balance Equity"};
constinit TResString SLOT_ADVANCE_SALES{"PREF_SLOT_ADVANCE_SALES", "Advance Sales Account"};
constinit TResString SLOT_ADVANCE_PURCHASE{"PREF_SLOT_ADVANCE_PURCHASE", "Advance Purchase Account"};
constinit TResString SLOT_ACCOUNT{"PREF_SLOT_ACCOUNT", "Account"};
// The word the strict refusals of the payable and receivable slots begin with.
constinit TResString ACCOUNT_TYPE{"PREF_ACCOUNT_TYPE", "Account Type"};
const TResStringGroup PreferenceSlotTexts{&SLOT_INVENTORY, &SLOT_SALES, &SLOT_SALES_RETURN, &SLOT_ITEM_DISCOUNT, &SLOT_COGS,
    &SLOT_PURCHASE_RETURN, &SLOT_EXPENSE, &SLOT_UNBILLED, &SLOT_IN_TRANSIT, &SLOT_AP, &SLOT_AR, &SLOT_SALES_DISCOUNT,
    &SLOT_GAIN_LOSS, &SLOT_UNREALIZED, &SLOT_RETAINED, &SLOT_OPENING, &SLOT_ADVANCE_SALES, &SLOT_ADVANCE_PURCHASE,
    &SLOT_ACCOUNT, &ACCOUNT_TYPE};

// Valid for 0 to 33; at() throws std::out_of_range for anything else. Callers that take a slot
// from outside test the range first.
const TSlotInfo& SlotInfo(int slot)
{
    using namespace PreferenceText;
    // The position in this table is the slot number, so entries must not be reordered or removed.
    // Entry 0 is a filler that lets slots count from 1. Slots 10 to 13 have usual types but no
    // caption, so they produce no warning text and ValidateSlotAccount refuses them with strict
    // messages instead.
    static const std::vector<TSlotInfo> infos = {
        {{}, false, {}, nullptr, {}},
        {{9}, false, {9}, &SLOT_INVENTORY, {9}},
        {{17, 21}, false, {17, 21}, &SLOT_SALES, {17}},
        {{17, 21}, false, {17, 21}, &SLOT_SALES_RETURN, {17}},
        {{17, 21}, false, {17, 21}, &SLOT_ITEM_DISCOUNT, {17}},
        {{18}, false, {18}, &SLOT_COGS, {18}},
        {{9}, false, {9}, &SLOT_PURCHASE_RETURN, {9}},
        {{18, 19, 20}, false, {19, 20}, &SLOT_EXPENSE, {19, 20}},
        {{14}, false, {14}, &SLOT_UNBILLED, {14}},
        {{9}, false, {9}, &SLOT_IN_TRANSIT, {9}},
        {{9}, false, {9}, nullptr, {}},
        {{9}, false, {9}, nullptr, {}},
        {{9}, false, {9}, nullptr, {}},
        {{18}, false, {18}, nullptr, {}},
        {{13}, false, {13}, &SLOT_AP, {13}},
        {{8}, false, {8}, &SLOT_AR, {8}},
        {{17, 21}, false, {17, 21}, &SLOT_SALES_DISCOUNT, {17, 21}},
        {{18}, false, {}, nullptr, {}},
        {{19, 20, 17, 21}, false, {17, 19, 20, 21}, &SLOT_GAIN_LOSS, {19, 20}},
        {{19, 20, 17, 21}, false, {17, 19, 20, 21}, &SLOT_UNREALIZED, {19, 20}},
        {{16}, false, {16}, &SLOT_RETAINED, {16}},
        {{16}, false, {16}, &SLOT_OPENING, {16}},
        {{13}, false, {13}, &SLOT_ADVANCE_SALES, {13}},
        {{8}, false, {8}, &SLOT_ADVANCE_PURCHASE, {8}},
        {{20}, false, {}, nullptr, {}},
        {{17, 18, 19, 20, 21}, false, {}, nullptr, {}},
        {{19, 20, 18, 10}, true, {10, 18, 19, 20}, nullptr, {}},
        {{19, 20, 18, 10}, true, {}, nullptr, {}},
        {{10, 18}, true, {10, 18}, &PROJECT_IN_PROCESS, {10, 18}},
        {{14, 18}, true, {14, 18}, &ADVANCE_REVENUE, {14, 18}},
        {{17, 21}, false, {17, 21}, &SLOT_SALES, {17, 21}},
        {{18}, false, {18}, &SLOT_COGS, {18}},
        {{17, 18, 19, 20, 21}, false, {17, 18, 19, 20, 21}, &SLOT_ACCOUNT, {18, 17, 21, 19, 20}},
        {{19, 20, 18}, false, {18, 19, 20}, nullptr, {}},
    };
    return infos.at(size_t(slot));
}

// The shown name of an account type, in the program's language.
QString AccountTypeName(int type)
{
    using namespace ProjectResourceString;
    // Ordered by type number starting at 6: type 9 reads names[3], the inventory name, and type 21
    // reads the last entry. An unknown type is shown as its number, so 22 gives "22".
    static const TResString* const names[] = {
        &ACCOUNTNAME_OTHER_ASSET, &ACCOUNTNAME_BANK,     &ACCOUNTNAME_AR,      &ACCOUNTNAME_INVENTORY,
        &ACCOUNTNAME_OTR_CURR_ASSET, &ACCOUNTNAME_FA,    &ACCOUNTNAME_ACCDEP,  &ACCOUNTNAME_AP,
        &ACCOUNTNAME_OTR_CURR_LIA, &ACCOUNTNAME_LONG_TERM_LIA, &ACCOUNTNAME_EQUITY, &ACCOUNTNAME_REVENUE,
        &ACCOUNTNAME_COGS,        &ACCOUNTNAME_EXPENSE,  &ACCOUNTNAME_OTR_EXPENSE, &ACCOUNTNAME_OTR_INCOME};
    constexpr int first = 6;
    return type >= first && type < first + int(std::size(names)) ? names[type - first]->Text() : QString::number(type);
}

// The names of the types joined by the separator ("Revenue/Expense", "Expense or Other Expense").
QString AccountTypeNames(const std::vector<int>& types, const QString& separator)
{
    QStringList names;
    for (int t : types)
        names << AccountTypeName(t);
    return names.join(separator);
}

// Gives "17,21" for the types 17 and 21, to be placed inside an SQL in (...) list. The list must
// not be empty, as "in ()" is not valid SQL; each slot that OpenList accepts has at least one
// type.
QString TypeList(const std::vector<int>& types)
{
    QStringList parts;
    for (int t : types)
        parts << QString::number(t);
    return parts.join(QLatin1Char(','));
}

// The DEFACCNT names of the item slots 1 to 9.
const char* const ItemDefaultNames[10] = {"",          "ITEM_INVENTORY",    "ITEM_SALES",         "ITEM_SALESRET",
                                          "ITEM_SALESDISCOUNT", "ITEM_COGS",     "ITEM_PURCHASERET",   "ITEM_PURCHASE",
                                          "ITEM_UNBILLED", "ITEM_GOODINTRANSIT"};
// Entry i belongs to slot 26 + i, and the array of accounts in SaveProjectDefaultAccounts follows
// the same order.
const char* const ProjectDefaultNames[6] = {"PROJECT_EXPENSE", "PROJECT_PREPAID", "PROJECT_PDP",
                                            "PROJECT_PDD",     "PROJECT_SALES",   "PROJECT_COGS"};
// The per-currency kinds of slots 14, 15, 16, 17, 18, 19, 22, 23.
const int CurrencySlots[8] = {14, 15, 16, 17, 18, 19, 22, 23};
// Parallel to CurrencySlots. The texts are part of the stored role name, such as "2 Account
// Receivable", so changing or translating one would cut off the rows already stored under it.
const char* const CurrencyKinds[8] = {"Account Payable",      "Account Receivable",     "Sales Term Discount",
                                      "Purchase Term Discount", "Realize Gain or Loss", "Unrealize Gain or Loss",
                                      "Advance Sales",          "Advance Purchase"};

// The account and its name stored under the role, empty when none.
TAccountRow ReadRole(TIBSQL& q, const QString& name)
{
    // The left join keeps the account number even if the account itself no longer exists; just the
    // name is then missing.
    ExecSQLValues(q, QStringLiteral("select D.GLACCOUNT, G.ACCOUNTNAME from DEFACCNT D left join GLACCNT G on "
                                    "G.GLACCOUNT = D.GLACCOUNT where D.NAME = ?"),
                  {name});
    TAccountRow row;
    if (!q.Eof()) {
        row.first = q.FieldByName(QStringLiteral("GLACCOUNT")).AsString();
        row.second = q.FieldByName(QStringLiteral("ACCOUNTNAME")).AsString();
    }
    q.Close();
    return row;
}

} // namespace PrefDetail

using namespace PrefDetail;

// Encodes the switches as a string of 28 characters in which each position has a fixed meaning,
// counted from 1. The positions must agree with the decoding used by ReadCompanyPreferences, so
// new switches may not shift the old ones.
QString BuildPreferenceFlags(const TCompanyPreferenceValues& v)
{
    QString s(28, QLatin1Char('0'));
    // Turns a position counted from 1 into a string index counted from 0; a switch that is off
    // leaves the preset '0'.
    auto put = [&s](int position, bool on) {
        if (on)
            s[position - 1] = QLatin1Char('1');
    };
    put(1, v.MultiWarehouse);
    put(2, v.MultiUnit);
    put(3, v.UseSerialNumber);
    put(4, v.SalesReturnShow >= 1);
    put(5, v.AnyItemInSalesReturn);
    put(6, v.PurchaseReturnShow >= 1);
    put(7, v.AnyItemInPurchaseReturn);
    put(8, v.Manufacturing);
    put(9, v.MultiDepartment);
    put(10, v.MultiProject);
    put(11, v.WarehouseQtyCanBeNegative);
    put(12, v.WarehousePerItem);
    put(13, v.WarehousePerItemLocked);
    put(14, v.AutoRefreshList);
    // Written as '1' whatever the values hold.
    put(15, true);
    put(16, v.TaxRoundToInteger);
    put(17, v.TaxRoundUp);
    // The per-item rounding has no visible box: the window hands back the value it loaded, so a
    // company that has it on keeps it on.
    put(18, v.RoundTaxPerItem);
    put(19, v.RoundTaxPerInvoice);
    put(20, v.CanEditInvoiceNumber);
    put(21, v.CodeInTaxInvoiceNo);
    put(22, v.ControlQtyMeasurement);
    put(23, v.WarnSerialNumberNotSet);
    // Position 24 holds a digit instead of a switch. Only the first character of the number fits,
    // so the type has to stay between 0 and 9.
    s[23] = QString::number(v.ItemCostUpdateType).at(0);
    put(25, v.SaveCostDifferenceToAccount);
    put(26, v.RecalculateCostLog);
    put(27, v.UpdateCostOnResaveSalesReturn);
    return s;
}

// ---------------------------------------------------------------- TDMDefaultAccnt

TDMDefaultAccnt::TDMDefaultAccnt(QObject* owner) : TAnchestorDataModule(owner)
{
    setObjectName(QStringLiteral("DMDefaultAccnt"));
}

// Builds the choice list of one slot from active accounts that have no child accounts and whose
// type fits. The account shown in the slot now is offered even if its type or currency does not
// fit, so that the current choice does not vanish from its own list. Slots 22 and 23 are skipped,
// as are numbers out of range and calls made before a statement is set.
void TDMDefaultAccnt::OpenList(int slot, const TAccountRow& itemDefault)
{
    if (slot < 1 || slot > DefaultAccountSlotCount || slot == 22 || slot == 23 || !WorkStatement)
        return;
    const TSlotInfo& info = SlotInfo(slot);
    TIBSQL& q = *WorkStatement;
    QString sql = QStringLiteral("select GLACCOUNT, ACCOUNTNAME from GLACCNT A where coalesce(A.SUSPENDED, 0) = 0 and "
                                 "not exists (select 1 from GLACCNT S where S.PARENTACCOUNT = A.GLACCOUNT) and "
                                 "(A.ACCOUNTTYPE in (%1)")
                      .arg(TypeList(info.Filter));
    // Accounts without a currency count as default currency. Since "and" binds tighter than "or"
    // in SQL, this condition limits the type test but not the exception for the current account
    // added next.
    if (info.DefaultCurrency)
        sql += QStringLiteral(" and (A.CURRENCYID is null or A.CURRENCYID = (select DEFAULTCURRENCYID from COMPANY))");
    sql += QStringLiteral(" or A.GLACCOUNT = ?)");
    // For the opening balance equity, accounts used as inventory account by items of type 0 are
    // left out, and this applies to the current account too.
    if (slot == 21)
        sql += QStringLiteral(" and not exists (select 1 from ITEM I where I.ITEMTYPE = 0 and I.INVENTORYGLACCNT = "
                              "A.GLACCOUNT)");
    sql += QStringLiteral(" order by ACCOUNTNAME, GLACCOUNT");
    std::vector<TAccountRow> rows;
    // The number of the current account fills the single placeholder; when the slot is empty it
    // matches no real account.
    ExecSQLValues(q, sql, {CurrentAccount[size_t(slot)]});
    while (!q.Eof()) {
        rows.emplace_back(q.FieldByName(QStringLiteral("GLACCOUNT")).AsString(),
                          q.FieldByName(QStringLiteral("ACCOUNTNAME")).AsString());
        q.Next();
    }
    q.Close();
    // The stored default of an item slot is offered even when the query left it out, for instance
    // because it was suspended. It is appended at the end, outside the name order.
    if (slot <= 9 && !itemDefault.first.isEmpty() &&
        std::none_of(rows.begin(), rows.end(), [&](const TAccountRow& r) { return r.first == itemDefault.first; }))
        rows.push_back(itemDefault);
    // Replaced once the whole result has been read, so a failing query leaves the previous list in
    // place.
    FLists[size_t(slot)] = std::move(rows);
}

// Slots may share a list, so the slot is translated through ListSlot first. The reference stays
// valid until OpenList fills that list again.
const std::vector<TAccountRow>& TDMDefaultAccnt::List(int slot) const
{
    return FLists.at(size_t(ListSlot(slot)));
}

// A list that has not been opened yet is empty and contains nothing, which SetDefaultAccountSlot
// takes as a reason to replace the shown account.
bool TDMDefaultAccnt::ListContains(int slot, const QString& account) const
{
    const auto& rows = List(slot);
    return std::any_of(rows.begin(), rows.end(), [&](const TAccountRow& r) { return r.first == account; });
}

// ---------------------------------------------------------------- TdmPreference

TdmPreference::TdmPreference(QObject* owner, TIBDatabase* database, TIBTransaction* transaction, int userID)
    : TAnchestorDataModule(owner), UserID(userID), FDatabase(database), FTransaction(transaction),
      FtxPreferences(std::make_unique<TIBTransaction>()), FSql(std::make_unique<TIBSQL>()),
      FeventGLAccnt(std::make_unique<TIBEvents>()), FDefaultAccounts(new TDMDefaultAccnt(this))
{
    setObjectName(QStringLiteral("dmPreference"));
    SetRelationID(QStringLiteral("-"));
    // Read committed with record versions sees the latest committed data without being held up by
    // pending changes of others; with nowait a write conflict raises an error at once instead of
    // blocking the window.
    FtxPreferences->SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    FeventGLAccnt->SetEvents({QStringLiteral("GL_ACCOUNT"), QStringLiteral("COMPANY"), QStringLiteral("DEF_ACCOUNT")});
    FeventGLAccnt->OnEventAlert = [this](TIBEvents*, const QString& name, int, bool&) { eventGLAccntEventAlert(name); };
    // The lists run on the same statement as this module, so every method has to finish reading
    // its result before it refreshes a list or calls a helper that queries.
    FDefaultAccounts->WorkStatement = FSql.get();
    // The user settings come from the registry and are ready right after construction, while the
    // company values need OpenData.
    LoadUserPreferences();
}

// Events are unregistered first, so that no alert reaches an object being destroyed. A transaction
// of the module's own is rolled back, which discards what was not committed; one passed in by the
// caller is left alone.
TdmPreference::~TdmPreference()
{
    if (FeventGLAccnt->Registered())
        FeventGLAccnt->UnRegisterEvents();
    // The statement is closed before its transaction ends.
    FSql->Close();
    if (FtxPreferences->InTransaction())
        FtxPreferences->Rollback();
}

// The caller's transaction has priority; the module's own one is the fallback, so the work can
// take part in a larger save.
TIBTransaction* TdmPreference::WorkTransaction() const
{
    return FTransaction ? FTransaction : FtxPreferences.get();
}

// Must be called before any method that queries, because the constructor leaves the statement
// without database and transaction. It can be called again: events are registered once and a
// running transaction is kept.
void TdmPreference::OpenData()
{
    FtxPreferences->SetDefaultDatabase(FDatabase);
    FSql->SetDatabase(FDatabase);
    FSql->SetTransaction(WorkTransaction());
    FeventGLAccnt->SetDatabase(FDatabase);
    // A transaction passed in is not started here; the caller has to start it before this call.
    if (!FTransaction && !FtxPreferences->InTransaction())
        FtxPreferences->StartTransaction();
    RefreshCompany();
    if (!FeventGLAccnt->Registered())
        FeventGLAccnt->RegisterEvents();
    // Runs last because it replaces Working as a whole, including the start month and day just
    // read by RefreshCompany.
    SnapshotCompanyPreferences();
}

// Reads the values that SnapshotCompanyPreferences does not cover: costing method, tax number and
// aging. If COMPANY has no row, the fields keep what they held.
void TdmPreference::RefreshCompany()
{
    TIBSQL& q = *FSql;
    ExecSQLValues(q, QStringLiteral("select STARTMONTH, STARTDAY, RESERVED3, TAXATIONNUMBER, AGINGRANGE, AGINGFROMDUE "
                                    "from COMPANY"));
    if (!q.Eof()) {
        Working.StartMonth = q.FieldByName(QStringLiteral("STARTMONTH")).AsInteger();
        Working.StartDay = q.FieldByName(QStringLiteral("STARTDAY")).AsInteger();
        CostingMethod = q.FieldByName(QStringLiteral("RESERVED3")).AsString();
        TaxationNumber = q.FieldByName(QStringLiteral("TAXATIONNUMBER")).AsInteger();
        // A null range means that it was never set and becomes 30 days; a stored 0 stays 0.
        AgingRange = q.FieldByName(QStringLiteral("AGINGRANGE")).IsNull()
                         ? 30
                         : q.FieldByName(QStringLiteral("AGINGRANGE")).AsInteger();
        AgingFromDue = q.FieldByName(QStringLiteral("AGINGFROMDUE")).AsInteger() == 1;
    }
    q.Close();
    // The stored method is the baseline for SetCostingMethod and ApplyCostingMethod. Calling
    // RefreshCompany between choosing and applying a method drops the pending choice.
    OldCostingMethod = CostingMethod;
}

void TdmPreference::SnapshotCompanyPreferences()
{
    Working = ReadCompanyPreferences();
}

// Returns the stored values without touching Working, so the result can also serve as the third
// input of MergeCompanyPreferences.
TCompanyPreferenceValues TdmPreference::ReadCompanyPreferences()
{
    // Read the switches as this transaction sees them, through the same decoding as the
    // company-wide preference data.
    TIBSQL& q = *FSql;
    ExecSQLValues(q, QStringLiteral("select RESERVED1, USECATEGORY, STARTMONTH, STARTDAY from COMPANY"));
    TPreferenceValues v;
    TCompanyPreferenceValues w;
    if (!q.Eof()) {
        // Padding comes first so that a short or empty string from an older row can still be
        // decoded position by position.
        ApplyPreferenceFlags(PadPreferenceFlags(q.FieldByName(QStringLiteral("RESERVED1")).AsString()), v);
        w.UseCategory = q.FieldByName(QStringLiteral("USECATEGORY")).AsInteger() == 1;
        w.StartMonth = q.FieldByName(QStringLiteral("STARTMONTH")).AsInteger();
        w.StartDay = q.FieldByName(QStringLiteral("STARTDAY")).AsInteger();
        const QString flags = PadPreferenceFlags(q.FieldByName(QStringLiteral("RESERVED1")).AsString());
        // Overrides the decoded value with the plain reading of position 14, which is index 13.
        v.AutoRefreshList = flags.size() >= 14 && flags.at(13) == QLatin1Char('1');
    }
    q.Close();
    w.MultiWarehouse = v.MultiWarehouse;
    w.MultiUnit = v.MultiUnit;
    w.UseSerialNumber = v.UseSerialNumber;
    // The stored flag can tell apart just 0 and 1, so any value of 1 or more that
    // BuildPreferenceFlags wrote comes back as 1.
    w.SalesReturnShow = v.SalesReturnOutstandingOnly ? 1 : 0;
    w.AnyItemInSalesReturn = v.AnyItemInSalesReturn;
    w.PurchaseReturnShow = v.PurchaseReturnOutstandingOnly ? 1 : 0;
    w.AnyItemInPurchaseReturn = v.AnyItemInPurchaseReturn;
    w.Manufacturing = v.Manufacturing;
    w.MultiDepartment = v.MultiDepartment;
    w.MultiProject = v.MultiProject;
    w.WarehouseQtyCanBeNegative = v.WarehouseQtyCanBeNegative;
    w.WarehousePerItem = v.WarehousePerItem;
    w.WarehousePerItemLocked = v.WarehousePerItemLocked;
    w.AutoRefreshList = v.AutoRefreshList;
    w.TaxReport1107 = v.TaxReport1107;
    w.TaxRoundToInteger = v.TaxRoundToInteger;
    w.TaxRoundUp = v.TaxRoundUp;
    w.RoundTaxPerItem = v.RoundTaxPerItem;
    w.RoundTaxPerInvoice = v.RoundTaxPerInvoice;
    w.CanEditInvoiceNumber = v.CanEditInvoiceNumber;
    w.CodeInTaxInvoiceNo = v.CodeInTaxInvoiceNo;
    w.ControlQtyMeasurement = v.ControlQtyMeasurement;
    w.WarnSerialNumberNotSet = v.WarnSerialNumberNotSet;
    w.ItemCostUpdateType = v.ItemCostUpdateType;
    w.SaveCostDifferenceToAccount = v.SaveCostDifferenceToAccount;
    w.RecalculateCostLog = v.RecalculateCostLog;
    w.UpdateCostOnResaveSalesReturn = v.UpdateCostOnResaveSalesReturn;
    return w;
}

// Three-way merge for two users saving at once. A field counts as changed when mine differs from
// shown; then mine wins, otherwise the stored value stays. If the window showed start month 1 and
// the database now has 7, an untouched 1 yields 7, while a chosen 4 yields 4.
TCompanyPreferenceValues TdmPreference::MergeCompanyPreferences(const TCompanyPreferenceValues& mine,
                                                                const TCompanyPreferenceValues& shown,
                                                                const TCompanyPreferenceValues& stored)
{
    TCompanyPreferenceValues r = stored;
    // Takes a pointer to a member, so that one comparison serves bool and int fields alike.
    auto take = [](auto TCompanyPreferenceValues::*member, const TCompanyPreferenceValues& m,
                   const TCompanyPreferenceValues& s, TCompanyPreferenceValues& out) {
        if (m.*member != s.*member)
            out.*member = m.*member;
    };
#define KESTROVA_PREF_MERGE(member) take(&TCompanyPreferenceValues::member, mine, shown, r)
    // A new field of TCompanyPreferenceValues needs its own line here. Without it the stored value
    // would win and the user's change would be lost silently.
    KESTROVA_PREF_MERGE(UseCategory);
    KESTROVA_PREF_MERGE(StartMonth);
    KESTROVA_PREF_MERGE(StartDay);
    KESTROVA_PREF_MERGE(MultiWarehouse);
    KESTROVA_PREF_MERGE(MultiUnit);
    KESTROVA_PREF_MERGE(UseSerialNumber);
    KESTROVA_PREF_MERGE(SalesReturnShow);
    KESTROVA_PREF_MERGE(AnyItemInSalesReturn);
    KESTROVA_PREF_MERGE(PurchaseReturnShow);
    KESTROVA_PREF_MERGE(AnyItemInPurchaseReturn);
    KESTROVA_PREF_MERGE(Manufacturing);
    KESTROVA_PREF_MERGE(MultiDepartment);
    KESTROVA_PREF_MERGE(MultiProject);
    KESTROVA_PREF_MERGE(WarehouseQtyCanBeNegative);
    KESTROVA_PREF_MERGE(WarehousePerItem);
    KESTROVA_PREF_MERGE(WarehousePerItemLocked);
    KESTROVA_PREF_MERGE(AutoRefreshList);
    KESTROVA_PREF_MERGE(TaxReport1107);
    KESTROVA_PREF_MERGE(TaxRoundToInteger);
    KESTROVA_PREF_MERGE(TaxRoundUp);
    KESTROVA_PREF_MERGE(RoundTaxPerItem);
    KESTROVA_PREF_MERGE(RoundTaxPerInvoice);
    KESTROVA_PREF_MERGE(CanEditInvoiceNumber);
    KESTROVA_PREF_MERGE(CodeInTaxInvoiceNo);
    KESTROVA_PREF_MERGE(ControlQtyMeasurement);
    KESTROVA_PREF_MERGE(WarnSerialNumberNotSet);
    KESTROVA_PREF_MERGE(ItemCostUpdateType);
    KESTROVA_PREF_MERGE(SaveCostDifferenceToAccount);
    KESTROVA_PREF_MERGE(RecalculateCostLog);
    KESTROVA_PREF_MERGE(UpdateCostOnResaveSalesReturn);
#undef KESTROVA_PREF_MERGE
    return r;
}

// One history row is enough to decide, so the query stops at the first.
bool TdmPreference::NoItemHistory()
{
    return !SelectExists(*FSql, QStringLiteral("Select first 1 ItemHistID from ItemHist"));
}

// Existing item history was costed with the old method, so a different one is refused once history
// exists. Choosing the stored method again is accepted at any time. The choice is kept in memory
// until SaveCompanyPreferences writes it and ApplyCostingMethod passes it to the items.
void TdmPreference::SetCostingMethod(const QString& method)
{
    if (method != OldCostingMethod && !NoItemHistory())
        throw Exception(PreferenceText::COSTING_LOCKED.Text());
    CostingMethod = method;
}

// The meaning of the number depends on the rounding mode. As decimal places it may be 0 to 4; as a
// whole-number rounding unit it must be 1 or more. Empty input and text that is no integer both
// report that the number has not been entered. The field changes only after all tests have passed.
void TdmPreference::SetTaxationNumber(const Variant& value)
{
    using namespace PreferenceText;
    if (VarIsNullOrEmpty(value))
        throw Exception(Format(NOT_ENTERED.Text(), {NUMBER.Text()}));
    bool ok = false;
    const int number = value.toInt(&ok);
    if (!ok)
        throw Exception(Format(NOT_ENTERED.Text(), {NUMBER.Text()}));
    if (number < 0)
        throw Exception(Format(LESS_THAN_ZERO.Text(), {NUMBER.Text()}));
    // Starts from the saved setting, then lets the window answer with the mode chosen on screen,
    // which may not be saved yet.
    bool decimalMode = !Working.TaxRoundToInteger;
    if (OnGetDecimalPlaces)
        OnGetDecimalPlaces(this, decimalMode);
    // 4 is accepted and 5 is refused, which agrees with the message "must be less than 5".
    if (decimalMode && number > 4)
        throw Exception(Format(MUST_BE_LESS.Text(), {DECIMAL_PLACES.Text(), "5"}));
    if (!decimalMode && number == 0)
        throw Exception(Format(MUST_BE_GREATER.Text(),
                               {ROUNDED_UPPER.Text() + QLatin1Char('/') + ROUNDED_LOWER.Text(), "0"}));
    TaxationNumber = number;
}

// Writes the switches together with the costing method and tax number held in the module, so these
// must be set beforehand. The update has no condition because COMPANY is treated as a table with
// one row. An empty costing method is stored as null.
void TdmPreference::SaveCompanyPreferences(const TCompanyPreferenceValues& values)
{
    ExecSQLValues(*FSql,
                  QStringLiteral("update COMPANY set USECATEGORY = ?, STARTMONTH = ?, STARTDAY = ?, RESERVED1 = ?, "
                                 "RESERVED3 = ?, TAXATIONNUMBER = ?"),
                  {values.UseCategory ? 1 : 0, values.StartMonth, values.StartDay, BuildPreferenceFlags(values),
                   CostingMethod.isEmpty() ? QVariant() : QVariant(CostingMethod), TaxationNumber});
    FSql->Close();
    // Working follows the stored state only after the update succeeded.
    Working = values;
}

// Gives every item the newly chosen method. Nothing happens when the method is unchanged or empty,
// so it may be called after each save.
void TdmPreference::ApplyCostingMethod()
{
    if (CostingMethod == OldCostingMethod || CostingMethod.isEmpty())
        return;
    ExecSQLValues(*FSql, QStringLiteral("Update Item set CostMethod = ?"), {CostingMethod});
    FSql->Close();
    // Moves the baseline, so that a second call does not update all items again.
    OldCostingMethod = CostingMethod;
}

// Writes at once, independent of SaveCompanyPreferences; the fields are updated after the
// statement has succeeded.
void TdmPreference::SaveAgingSettings(int range, bool fromDue)
{
    ExecSQLValues(*FSql, QStringLiteral("Update Company set AgingRange = ?, AgingFromDue = ?"), {range, fromDue ? 1 : 0});
    FSql->Close();
    AgingRange = range;
    AgingFromDue = fromDue;
}

// Switches the database trigger itself, so the change affects all users of the company once it is
// committed. The switch is then recorded in the audit trail through an explicit entry, because
// with the trigger off nothing else would mention it.
void TdmPreference::SetAuditTrail(bool active)
{
    ExecSQLValues(*FSql, active ? QStringLiteral("Alter Trigger AUDIT_TRIG active")
                                : QStringLiteral("Alter Trigger AUDIT_TRIG inactive"));
    FSql->Close();
    TPostAudit_DelAudit audit;
    audit.SetUserID(UserID);
    const QString text = active ? PreferenceText::AUDIT_ON.Text() : PreferenceText::AUDIT_OFF.Text();
    // Old and new description get the same text, as the entry reports an event and not a changed
    // value.
    audit.SetOldDescription(text);
    audit.SetNewDescription(text);
    audit.WriteAuditTrail(*FSql, TPostAudit::amNew, -1);
}

// Passes the inverse of locked to the window: locked true disables the control. The second
// argument is not used.
void TdmPreference::UpdateWPIEnabled(bool& locked, bool)
{
    if (OnSetEnabledWPI)
        OnSetEnabledWPI(this, !locked);
}

// True when neither the opening amount nor one of the 12 period amounts is nonzero in any row of
// GLActual. An account without rows there has no balance either.
bool TdmPreference::AccountHasNoBalance(const QString& account)
{
    // The condition grows to 13 comparisons joined by "or", from BaseAmountOpBal to BaseAmount12.
    // The brackets around it in the query below keep the account test valid for all of them.
    QString amounts = QStringLiteral("BaseAmountOpBal <> 0");
    for (int i = 1; i <= 12; ++i)
        amounts += QStringLiteral(" or BaseAmount%1 <> 0").arg(i);
    return !SelectExists(*FSql, QStringLiteral("select first 1 1 from GLActual where GLAccount = ? and (%1)").arg(amounts),
                         {account});
}

// ---- user settings

void TdmPreference::LoadUserPreferences()
{
    // Each missing value falls back to the default given beside it, so a new user gets a complete
    // set. Names and sections must match those in SaveUserPreferences, or a saved option would not
    // be found again.
    TRegIniFile ini(UserKey);
    TUserPreference& p = UserPreference;
    const QString P = QStringLiteral("PREFERENCES");
    p.ConfirmBeforeExit = ini.ReadBool(P, QStringLiteral("ConfirmBeforeExit"), true);
    p.Language = ini.ReadInteger(P, QStringLiteral("Language"), 1);
    p.PathExtractData = ini.ReadString(P, QStringLiteral("PathExtractData"), QString());
    p.ShowWarnOvPay = ini.ReadBool(P, QStringLiteral("Show_WarnOvPay"), true);
    p.Reminder.LoadFromRegistry(UserKey);
    p.VATCopies = ini.ReadString(QStringLiteral("INVOICE"), QStringLiteral("VAT_COPIES"), QStringLiteral("1"));
    // Forces the stored choice into 0 to 2, so 7 becomes 2 and -1 becomes 0.
    p.IncludeARFiscal = qBound(0, ini.ReadInteger(P, QStringLiteral("Include_ARFiscal_Setlmnt"), 0), 2);
    p.SavePosition = ini.ReadBool(P, QStringLiteral("SavePosition"), false);
    p.ExplorerColor = ini.ReadString(QStringLiteral("Preferences"), QStringLiteral("ExplorerColor"), QStringLiteral("$00A7844E"));
    p.IncludeAPFiscal = qBound(0, ini.ReadInteger(P, QStringLiteral("Include_APFiscal_Setlmnt"), 0), 2);
    p.ShowPrice = ini.ReadBool(P, QStringLiteral("Purchase_Sales_price"), false);
    p.ShowConfirmCreateSI = ini.ReadBool(P, QStringLiteral("Show_CM_CreateSI"), true);
    p.BackupOnClose = ini.ReadBool(P, QStringLiteral("BackupOnClose"), true);
    p.ShowConfirmCreatePI = ini.ReadBool(P, QStringLiteral("Show_DM_CreatePI"), true);
    p.LargeFont = ini.ReadBool(P, QStringLiteral("FontLarge"), false);
    p.ShowReminder = ini.ReadBool(P, QStringLiteral("Reminder_at_startup"), true);
    p.FontName = ini.ReadString(P, QStringLiteral("FontName"), QStringLiteral("MS Sans Serif"));
    p.DateFormat = ini.ReadString(P, QStringLiteral("DateFormat"), QStringLiteral("dd mmm yy"));
    p.DisplayCurrencyCent = ini.ReadBool(P, QStringLiteral("DisplayCurrencyCent"), true);
    p.AutoLargeFont = ini.ReadBool(P, QStringLiteral("FontLargeAuto"), false);
    p.SaveOrder = ini.ReadBool(P, QStringLiteral("SaveOrder"), false);
    p.ShowCostInfoCM = ini.ReadBool(P, QStringLiteral("Show_CM_Cost_Info"), true);
    p.OpenLastCompany = ini.ReadBool(QStringLiteral("Database"), QStringLiteral("OpenLastCompany"), false);
    p.ShowCostInfoDM = ini.ReadBool(P, QStringLiteral("Show_DM_Cost_Info"), true);
    p.SkinActive = ini.ReadBool(P, QStringLiteral("SkinActive"), false);
    p.SkinName = ini.ReadString(P, QStringLiteral("SkinName"), QStringLiteral("KESTROVA Default"));
    p.ModifyReportBeforePreview = ini.ReadBool(P, QStringLiteral("ModifyReportBeforePreview"), true);
    p.WarnDepartmentNotFilled = ini.ReadBool(P, QStringLiteral("WarnDepartmentNotFilled"), false);
    p.ListFormsNumericFormat =
        ini.ReadString(P, QStringLiteral("ListFormsNumericFormat"), QStringLiteral("#,##0.####;(#,##0.####)"));
    p.AutoShowSearchForm = ini.ReadBool(P, QStringLiteral("AutoShowSearchForm"), true);
    p.AutoSearchFormOnDescription = ini.ReadBool(P, QStringLiteral("AutoSearchFormOnDescription"), true);
    p.RememberCustomer = ini.ReadBool(P, QStringLiteral("Remember_Customer"), false);
    p.RememberVendor = ini.ReadBool(P, QStringLiteral("Remember_Vendor"), false);
    p.WarnSameSNPurchase = ini.ReadBool(P, QStringLiteral("WarnSameSNPurchase"), true);
    p.WarnSameSNSales = ini.ReadBool(P, QStringLiteral("WarnSameSNSales"), true);
    p.WarningUnderCOGS = ini.ReadBool(P, QStringLiteral("WarningUnderCOGS"), false);
    p.ErrorUnderCOGS = ini.ReadBool(P, QStringLiteral("ErrorUnderCOGS"), false);
    LoadInvoiceLayouts();
}

// Sets the defaults first, so they remain in force when the registry key cannot be opened. Each
// stored value must then prove to be a whole number above 0 to replace its default.
void TdmPreference::LoadInvoiceLayouts()
{
    TUserPreference& p = UserPreference;
    p.FullLength = QStringLiteral("65");
    p.FullDetail = QStringLiteral("40");
    p.HalfLength = QStringLiteral("35");
    p.HalfDetail = QStringLiteral("10");
    TRegistry reg;
    // The second argument lets the key be created, since defaults may have to be written into it.
    if (!reg.OpenKey(UserKey + QStringLiteral("\\INVOICE"), true))
        return;
    // Each registry name is tied to the address of its field, which already holds the default; the
    // repair branch below writes that same field back.
    const std::pair<const char*, QString*> values[] = {
        {"FULL_LENGTH", &p.FullLength}, {"FULL_DETAIL", &p.FullDetail},
        {"HALF_LENGTH", &p.HalfLength}, {"HALF_DETAIL", &p.HalfDetail}};
    for (const auto& [name, field] : values) {
        const QString valueName = QString::fromLatin1(name);
        const QString stored = reg.ValueExists(valueName) ? reg.ReadString(valueName) : QString();
        bool number = false;
        stored.toInt(&number);
        // "70" is taken over, while "0", "-5", "abc" and a missing value lead to the repair.
        if (number && stored.toInt() > 0) {
            *field = stored;
        } else {
            // A missing or unreadable layout value is put back to its default.
            reg.DeleteValue(valueName);
            reg.WriteString(valueName, *field);
        }
    }
    reg.CloseKey();
}

// Accepts a folder or a file name. "C:/out/data.txt" has a suffix, so its folder "C:/out" is
// created if necessary and returned; "C:/out" has none and is returned as it is, without being
// created.
QString TdmPreference::NormalizeExtractPath(const QString& path)
{
    const QFileInfo info(path);
    if (info.suffix().isEmpty())
        return path;
    const QString folder = info.path();
    QDir().mkpath(folder);
    return folder;
}

// Takes the settings by reference and adjusts them, so the caller sees the values that were really
// stored. The registry is written directly and is not part of the database transaction: a later
// rollback does not undo it.
void TdmPreference::SaveUserPreferences(TUserPreference& p)
{
    TRegIniFile ini(UserKey);
    const QString P = QStringLiteral("PREFERENCES");
    // This option is switched off on each save, both in the caller's copy and in the registry.
    p.SaveOrder = false;
    // An empty path stays empty and is not passed through the folder logic.
    p.PathExtractData = p.PathExtractData.isEmpty() ? QString() : NormalizeExtractPath(p.PathExtractData);
    ini.WriteBool(P, QStringLiteral("ConfirmBeforeExit"), p.ConfirmBeforeExit);
    ini.WriteInteger(P, QStringLiteral("Language"), p.Language);
    ini.WriteString(P, QStringLiteral("PathExtractData"), p.PathExtractData);
    ini.WriteBool(P, QStringLiteral("Show_WarnOvPay"), p.ShowWarnOvPay);
    ini.WriteString(QStringLiteral("INVOICE"), QStringLiteral("VAT_COPIES"), p.VATCopies);
    ini.WriteString(QStringLiteral("INVOICE"), QStringLiteral("FULL_LENGTH"), p.FullLength);
    ini.WriteString(QStringLiteral("INVOICE"), QStringLiteral("FULL_DETAIL"), p.FullDetail);
    ini.WriteString(QStringLiteral("INVOICE"), QStringLiteral("HALF_LENGTH"), p.HalfLength);
    ini.WriteString(QStringLiteral("INVOICE"), QStringLiteral("HALF_DETAIL"), p.HalfDetail);
    ini.WriteInteger(P, QStringLiteral("Include_ARFiscal_Setlmnt"), qBound(0, p.IncludeARFiscal, 2));
    ini.WriteInteger(P, QStringLiteral("Include_APFiscal_Setlmnt"), qBound(0, p.IncludeAPFiscal, 2));
    ini.WriteBool(P, QStringLiteral("SavePosition"), p.SavePosition);
    ini.WriteString(QStringLiteral("Preferences"), QStringLiteral("ExplorerColor"), p.ExplorerColor);
    ini.WriteBool(P, QStringLiteral("Purchase_Sales_price"), p.ShowPrice);
    ini.WriteBool(QStringLiteral("Preferences"), QStringLiteral("Show_CM_CreateSI"), p.ShowConfirmCreateSI);
    ini.WriteBool(P, QStringLiteral("BackupOnClose"), p.BackupOnClose);
    ini.WriteBool(QStringLiteral("Preferences"), QStringLiteral("Show_DM_CreatePI"), p.ShowConfirmCreatePI);
    ini.WriteBool(P, QStringLiteral("FontLarge"), p.LargeFont);
    ini.WriteBool(P, QStringLiteral("Reminder_at_startup"), p.ShowReminder);
    p.Reminder.SaveToRegistry(UserKey);
    ini.WriteString(P, QStringLiteral("FontName"), p.FontName);
    ini.WriteString(P, QStringLiteral("DateFormat"), p.DateFormat);
    ini.WriteBool(P, QStringLiteral("DisplayCurrencyCent"), p.DisplayCurrencyCent);
    ini.WriteBool(P, QStringLiteral("FontLargeAuto"), p.AutoLargeFont);
    ini.WriteBool(P, QStringLiteral("SaveOrder"), false);
    ini.WriteBool(QStringLiteral("Preferences"), QStringLiteral("Show_CM_Cost_Info"), p.ShowCostInfoCM);
    ini.WriteBool(QStringLiteral("Database"), QStringLiteral("OpenLastCompany"), p.OpenLastCompany);
    ini.WriteBool(QStringLiteral("Preferences"), QStringLiteral("Show_DM_Cost_Info"), p.ShowCostInfoDM);
    ini.WriteBool(P, QStringLiteral("SkinActive"), p.SkinActive);
    ini.WriteString(P, QStringLiteral("SkinName"), p.SkinName);
    ini.WriteBool(P, QStringLiteral("ModifyReportBeforePreview"), p.ModifyReportBeforePreview);
    ini.WriteBool(P, QStringLiteral("WarnDepartmentNotFilled"), p.WarnDepartmentNotFilled);
    ini.WriteString(P, QStringLiteral("ListFormsNumericFormat"), p.ListFormsNumericFormat);
    ini.WriteBool(P, QStringLiteral("AutoShowSearchForm"), p.AutoShowSearchForm);
    ini.WriteBool(P, QStringLiteral("AutoSearchFormOnDescription"), p.AutoSearchFormOnDescription);
    ini.WriteBool(P, QStringLiteral("Remember_Customer"), p.RememberCustomer);
    ini.WriteBool(P, QStringLiteral("Remember_Vendor"), p.RememberVendor);
    ini.WriteBool(P, QStringLiteral("WarnSameSNPurchase"), p.WarnSameSNPurchase);
    ini.WriteBool(P, QStringLiteral("WarnSameSNSales"), p.WarnSameSNSales);
    ini.WriteBool(P, QStringLiteral("WarningUnderCOGS"), p.WarningUnderCOGS);
    ini.WriteBool(P, QStringLiteral("ErrorUnderCOGS"), p.ErrorUnderCOGS);
    // The copy is taken last, after the adjustments above, so the module continues with exactly
    // what was written.
    UserPreference = p;
}

// ---- default-account slots

void TdmPreference::ShowSlot(int slot, const QString& account)
{
    // The slot and the current account of the list module must change together, because OpenList
    // uses the latter to keep the shown account available. Both are set before the event, so a
    // handler already finds the new state.
    SlotAccount[size_t(slot)] = account;
    FDefaultAccounts->CurrentAccount[size_t(slot)] = account;
    if (OnSlotChanged)
        OnSlotChanged(this, slot, account);
}

void TdmPreference::ClearSlot(int slot)
{
    ShowSlot(slot, QString());
}

// Fills a slot with a stored default without overwriting what the user has chosen. If slot 14
// shows 2101 and the default is 2102, 2101 stays as long as it is in the list of that slot. With
// force, or in CallerMode 2, the default replaces it.
void TdmPreference::SetDefaultAccountSlot(int slot, const QString& account, bool force)
{
    bool keep = false;
    const QString typed = SlotAccount[size_t(slot)];
    if (!force && CallerMode != 2 && !typed.isEmpty() && typed != account)
        keep = true;
    // A shown account that the list no longer offers is not worth keeping. The list should
    // therefore be refreshed before this call.
    if (keep && !FDefaultAccounts->ListContains(slot, typed))
        keep = false;
    if (!keep)
        ShowSlot(slot, account);
}

// Does nothing without a running transaction, since an alert may arrive before the data is open or
// after the owner has finished its work.
void TdmPreference::RefreshAccountLists()
{
    if (!WorkTransaction()->InTransaction())
        return;
    for (int slot = 1; slot <= DefaultAccountSlotCount; ++slot)
        RefreshAccountList(slot);
}

void TdmPreference::RefreshAccountList(int slot)
{
    // The item defaults exist for slots 1 to 9; other lists get an empty row, which OpenList
    // ignores.
    const int listSlot = TDMDefaultAccnt::ListSlot(slot);
    FDefaultAccounts->OpenList(listSlot, listSlot <= 9 ? ItemDefaults[size_t(listSlot)] : TAccountRow());
}

// Reads the nine item roles in any case, as saving and the lists rely on ItemDefaults. The slots
// themselves are filled only when both the combo boxes and the edit fields are attached.
void TdmPreference::LoadItemDefaultAccounts()
{
    for (int slot = 1; slot <= 9; ++slot)
        ItemDefaults[size_t(slot)] = ReadRole(*FSql, QString::fromLatin1(ItemDefaultNames[slot]));
    if (!(CombosAttached && EditsAttached))
        return;
    // A role without an account leaves its slot as it is.
    for (int slot = 1; slot <= 9; ++slot)
        if (!ItemDefaults[size_t(slot)].first.isEmpty()) {
            // The list comes first, so that the following call judges the shown account by current
            // entries.
            RefreshAccountList(slot);
            SetDefaultAccountSlot(slot, ItemDefaults[size_t(slot)].first, false);
        }
}

// Works like the item defaults, but the three roles belong to slots that are not adjacent, hence
// the small table of slot numbers.
void TdmPreference::LoadProductionDefaultAccounts()
{
    ProductionDefaults[0] = ReadRole(*FSql, QStringLiteral("WIP_INVENTORY"));
    ProductionDefaults[1] = ReadRole(*FSql, QStringLiteral("PO_VARIANT"));
    ProductionDefaults[2] = ReadRole(*FSql, QStringLiteral("CONV_COST"));
    if (!(CombosAttached && EditsAttached))
        return;
    const int slots[3] = {12, 13, 33};
    for (int i = 0; i < 3; ++i)
        if (!ProductionDefaults[size_t(i)].first.isEmpty())
            SetDefaultAccountSlot(slots[i], ProductionDefaults[size_t(i)].first, false);
}

// Reads the six project roles in the order of ProjectDefaultNames, which places them in slots 26
// to 31.
void TdmPreference::LoadProjectDefaultAccounts()
{
    for (int i = 0; i < 6; ++i)
        ProjectDefaults[size_t(i)] = ReadRole(*FSql, QString::fromLatin1(ProjectDefaultNames[i]));
    if (!(CombosAttached && EditsAttached))
        return;
    for (int i = 0; i < 6; ++i)
        if (!ProjectDefaults[size_t(i)].first.isEmpty())
            SetDefaultAccountSlot(26 + i, ProjectDefaults[size_t(i)].first, false);
}

// An account chosen in slot 32 survives if it is still in the list; an empty result changes
// nothing.
void TdmPreference::LoadRolloverJCAccount()
{
    const QString account = GetRolloverJCAccount(*FSql);
    if (!account.isEmpty())
        SetDefaultAccountSlot(32, account, false);
}

// Unlike the other roles, this one is shown directly and replaces whatever slot 24 held. The role
// is searched by its beginning, not by its full name.
void TdmPreference::LoadIncomeTaxAccount()
{
    const QString account = GetDefAccntLike(*FSql, QStringLiteral("INCOME_TAX%"));
    if (!account.isEmpty())
        ShowSlot(24, account);
}

void TdmPreference::LoadDiffUnbilledAccount()
{
    const QString account = GetDefAccntLike(*FSql, QStringLiteral("DIFFUNBILLED%"));
    if (!account.isEmpty())
        ShowSlot(25, account);
}

// Fills the eight slots that depend on the currency. The roles are named by currency ID and kind,
// so currency 2 is looked up as "2 Account Payable" and so on. With reset, a change of currency
// replaces or clears all eight; without it, accounts already chosen are kept where possible.
void TdmPreference::LoadCurrencyDefaultAccounts(const QString& currencyName, bool reset)
{
    TIBSQL& q = *FSql;
    const int currencyID = SelectInteger(q, QStringLiteral("Select CurrencyID from Currency Where CurrencyName = ?"),
                                         {currencyName});
    // Reads the eight roles of a currency and leaves the decision to the callback, so that the
    // chosen currency and the default currency can be treated by different rules.
    auto load = [&](int id, const std::function<void(int, const QString&)>& each) {
        for (int i = 0; i < 8; ++i) {
            const QString role = QStringLiteral("%1 %2").arg(id).arg(QString::fromLatin1(CurrencyKinds[i]));
            each(CurrencySlots[i], SelectText(q, QStringLiteral("Select GLAccount from DefAccnt where Name = ?"), {role}));
        }
    };
    load(currencyID, [&](int slot, const QString& account) {
        if (account.isEmpty()) {
            // A missing role clears the slot on reset; without reset a chosen account stays.
            if (SlotAccount[size_t(slot)].isEmpty() || reset)
                ClearSlot(slot);
        } else {
            SetDefaultAccountSlot(slot, account, reset);
        }
    });
    // In CallerMode 2 gaps are filled from the default currency. This is pointless when there is
    // no default currency or when it is the one just loaded.
    if (CallerMode != 2)
        return;
    const int defaultID = IsDefaultCurrencyExist(q);
    if (defaultID == -1 || defaultID == currencyID)
        return;
    load(defaultID, [&](int slot, const QString& account) {
        // Limited to sales discount and the two gain or loss slots. Payable, receivable and
        // advance accounts are tied to their currency, so they are not borrowed.
        if ((slot == 16 || slot == 18 || slot == 19) && SlotAccount[size_t(slot)].isEmpty() && !account.isEmpty())
            SetDefaultAccountSlot(slot, account, false);
    });
}

// An empty number counts as missing. The statement is closed here because the lookup leaves its
// result open.
bool TdmPreference::AccountMissing(const QString& account)
{
    if (account.isEmpty())
        return true;
    const bool found = SelectGLAccount(*FSql, account);
    FSql->Close();
    return !found;
}

// Lets an empty account pass, as a role may be left unassigned. Otherwise the account must exist
// and must have no children, since parents take no postings. It throws without moving the focus;
// checks that know their slot go through Refuse.
void TdmPreference::CheckAccountUsable(const QString& account)
{
    if (account.isEmpty())
        return;
    const QString what = PreferenceText::ACCOUNT_NO.Text() + account;
    if (AccountMissing(account))
        throw Exception(Format(PreferenceText::NOT_FOUND.Text(), {what}));
    if (SelectExists(*FSql, QStringLiteral("select first 1 1 from GLACCNT where PARENTACCOUNT = ?"), {account}))
        throw Exception(Format(PreferenceText::IS_PARENT.Text(), {what}));
}

// Tells whether an account may serve under the given currency. Most types are free; receivable and
// payable accounts must carry that very currency, and project slots 26 to 29 need the default
// currency if the account has one.
bool TdmPreference::AccountFitsCurrency(const QString& currencyName, const QString& account, int slot)
{
    TIBSQL& q = *FSql;
    ExecSQLValues(q, QStringLiteral("select C.CURRENCYNAME, A.CURRENCYID, A.ACCOUNTTYPE from GLACCNT A left join "
                                    "CURRENCY C on C.CURRENCYID = A.CURRENCYID where A.GLACCOUNT = ?"),
                  {account});
    // An unknown account passes here, because its absence is reported by the existence checks.
    if (q.Eof()) {
        q.Close();
        return true;
    }
    const QString name = q.FieldByName(QStringLiteral("CURRENCYNAME")).AsString();
    const bool hasCurrency = !q.FieldByName(QStringLiteral("CURRENCYID")).IsNull();
    const int currencyID = q.FieldByName(QStringLiteral("CURRENCYID")).AsInteger();
    const int type = q.FieldByName(QStringLiteral("ACCOUNTTYPE")).AsInteger();
    // All fields are copied before this point, since the lookup of the default currency runs on
    // the same statement.
    q.Close();
    // The project rule goes first and decides alone; the currency name passed in plays no part in
    // it.
    if (slot >= 26 && slot <= 29 && hasCurrency)
        return currencyID == IsDefaultCurrencyExist(q);
    // Types 8 and 13 are receivable and payable; the names are compared without regard to case.
    if (type == 8 || type == 13)
        return name.compare(currencyName, Qt::CaseInsensitive) == 0;
    return true;
}

// Gives -1 when the account is unknown, suspended or has no type, so callers need just one test
// for an unusable account.
int TdmPreference::ActiveAccountType(const QString& account)
{
    const Variant type = SelectValue(*FSql, QStringLiteral("select ACCOUNTTYPE from GLACCNT where GLACCOUNT = ? and "
                                                           "coalesce(SUSPENDED, 0) = 0"),
                                     {account});
    return !type.isValid() || VarIsNullOrEmpty(type) ? -1 : type.toInt();
}

// A slot with an empty list of usual types accepts any type, and so does a number out of range.
// For slot 7, type 19 is usual and type 18 is not.
bool TdmPreference::IsUnusualAccountType(int slot, int accountType)
{
    if (slot < 1 || slot > DefaultAccountSlotCount)
        return false;
    const auto& usual = SlotInfo(slot).Usual;
    return !usual.empty() && std::find(usual.begin(), usual.end(), accountType) == usual.end();
}

// Empty when the slot has no caption or names no types, which callers take as nothing to ask. For
// slot 7 the text names types 19 and 20 joined by the word for "or".
QString TdmPreference::GetAccountTypeWarning(int slot)
{
    if (slot < 1 || slot > DefaultAccountSlotCount)
        return QString();
    const TSlotInfo& info = PrefDetail::SlotInfo(slot);
    if (!info.Caption || info.Named.empty())
        return QString();
    const QString types = PrefDetail::AccountTypeNames(info.Named, QLatin1Char(' ') + PreferenceText::OR.Text() + QLatin1Char(' '));
    const QString caption = info.Caption->Text();
    // The unbilled goods account has its own wording, which explains what the account is used for.
    if (slot == 8)
        return Format(PreferenceText::UNBILLED_USUALLY.Text(), {caption, types});
    return Format(PreferenceText::USUALLY.Text(), {caption, types});
}

// Does not return: it ends in Abort for an empty message and in an exception otherwise. Callers
// rely on this and run their next check without a return of their own.
void TdmPreference::Refuse(int slot, const QString& message)
{
    // The focus moves before the exception leaves, so the user is already at the faulty field when
    // the message appears.
    if (OnSetFocusDefAccount)
        OnSetFocusDefAccount(this, slot);
    if (message.isEmpty())
        Abort();
    throw Exception(message);
}

// Asks the user about an account type that is allowed but uncommon. Empty or unknown accounts and
// slots without a warning text pass silently, as existence is checked elsewhere.
void TdmPreference::ConfirmAccountType(int slot, const QString& account)
{
    if (account.isEmpty())
        return;
    const Variant type = SelectValue(*FSql, QStringLiteral("select ACCOUNTTYPE from GLACCNT where GLACCOUNT = ?"), {account});
    if (!type.isValid() || VarIsNullOrEmpty(type) || !IsUnusualAccountType(slot, type.toInt()))
        return;
    const QString message = GetAccountTypeWarning(slot);
    if (message.isEmpty())
        return;
    // No is the preset answer, so a handler that sets nothing refuses. Without any handler nobody
    // can be asked, and the warning itself becomes the error.
    bool yes = false;
    if (OnConfirmAccountType)
        OnConfirmAccountType(this, message, yes);
    else
        Refuse(slot, message);
    // The user has already seen the question, so the refusal carries no second message.
    if (!yes)
        Refuse(slot, QString());
}

// Checks one account when it is entered, from the most basic rule to the most specific: it must
// exist, be active, have no children, not be a bank account, have a fitting type and match the
// currency. The first failure ends the check through Refuse.
void TdmPreference::ValidateSlotAccount(int slot, const QString& account, const QString& currencyName)
{
    using namespace PreferenceText;
    TIBSQL& q = *FSql;
    ExecSQLValues(q, QStringLiteral("select A.GLACCOUNT, coalesce(A.SUSPENDED, 0) SUSPENDED, A.ACCOUNTTYPE, (select "
                                    "count(*) from GLACCNT S where S.PARENTACCOUNT = A.GLACCOUNT) CHILDREN from GLACCNT A "
                                    "where A.GLACCOUNT = ?"),
                  {account});
    // Everything needed is copied out before closing, because the later checks query through the
    // same statement.
    const bool found = !q.Eof();
    const bool suspended = found && q.FieldByName(QStringLiteral("SUSPENDED")).AsInteger() == 1;
    const int type = found ? q.FieldByName(QStringLiteral("ACCOUNTTYPE")).AsInteger() : 0;
    const int children = found ? q.FieldByName(QStringLiteral("CHILDREN")).AsInteger() : 0;
    q.Close();
    const QString what = ACCOUNT_NO.Text() + account;
    if (!found)
        Refuse(slot, Format(NOT_FOUND.Text(), {what}));
    if (suspended)
        Refuse(slot, Format(SUSPENDED.Text(), {what}));
    if (children > 0)
        Refuse(slot, Format(IS_PARENT.Text(), {what}));
    // Type 7, the bank type, is refused for every slot, even for those that name no usual types.
    if (type == 7)
        Refuse(slot, Format(CANNOT_BE_USED.Text(), {what + QStringLiteral(" (%1)").arg(PrefDetail::AccountTypeName(7))}));
    if (IsUnusualAccountType(slot, type)) {
        QString strict;
        using PrefDetail::AccountTypeName;
        using PrefDetail::AccountTypeNames;
        const QString slash = QStringLiteral("/");
        // These slots refuse an unusual type outright. The rest, such as the sales account in slot
        // 2, leave the text empty and the user is asked instead. An account of type 9 in slot 15
        // is therefore an error, but in slot 2 a question.
        switch (slot) {
        case 10: case 11: case 12: strict = Format(TYPE_MUST_BE.Text(), {AccountTypeName(9)}); break;
        case 13: strict = Format(TYPE_MUST_BE.Text(), {AccountTypeName(18)}); break;
        case 14: case 22: strict = Format(MUST_BE.Text(), {PrefDetail::ACCOUNT_TYPE.Text(), AccountTypeName(13)}); break;
        case 15: case 23: strict = Format(MUST_BE.Text(), {PrefDetail::ACCOUNT_TYPE.Text(), AccountTypeName(8)}); break;
        case 18: case 19: strict = Format(TYPE_MUST_BE.Text(), {AccountTypeNames({17, 19, 20, 21}, slash)}); break;
        case 26: strict = Format(TYPE_MUST_BE.Text(), {AccountTypeNames({19, 20, 18, 10}, slash)}); break;
        case 33: strict = Format(TYPE_MUST_BE.Text(), {AccountTypeNames({19, 20, 18}, slash)}); break;
        default: break;
        }
        if (!strict.isEmpty())
            Refuse(slot, strict);
        ConfirmAccountType(slot, account);
    }
    // Currency matters for the payable, receivable and advance slots and for project slots 26 to
    // 29; an empty name skips the test.
    if (!currencyName.isEmpty() && (slot == 14 || slot == 15 || slot == 22 || slot == 23 || (slot >= 26 && slot <= 29)) &&
        !AccountFitsCurrency(currencyName, account, slot))
        Refuse(slot, Format(CURRENCY_MISMATCH.Text(), {account, currencyName}));
}

// The helper takes the account before the role name, the reverse of the order here.
void TdmPreference::StoreDefault(const QString& name, const QString& account)
{
    SetDefaultAccount(*FSql, account, name);
}

// Checks the nine item accounts as a group before storing the first of them. The parameters do not
// follow the slot order, so callers must take care which account goes where. With onlyFilled,
// empty accounts leave the stored role untouched; without it, they are stored as empty.
void TdmPreference::SaveItemDefaultAccounts(const QString& sales, const QString& salesReturn, const QString& inventory,
                                            const QString& cogs, const QString& purchase, const QString& purchaseReturn,
                                            const QString& salesDiscount, const QString& goodsInTransit,
                                            const QString& unbilled, bool onlyFilled)
{
    QString message;
    const int code = CheckProductionDefaultAccounts(*FSql, inventory, sales, salesReturn, salesDiscount, cogs,
                                                    purchaseReturn, purchase, goodsInTransit, unbilled, message);
    // Any code but -1 is the number of the slot at fault and serves directly as the slot to focus.
    if (code != -1)
        Refuse(code, message);
    // Pairs each account with its role name, so the order here is free.
    const std::pair<const QString*, const char*> accounts[] = {
        {&sales, "ITEM_SALES"},         {&salesReturn, "ITEM_SALESRET"},     {&inventory, "ITEM_INVENTORY"},
        {&cogs, "ITEM_COGS"},           {&purchase, "ITEM_PURCHASE"},        {&purchaseReturn, "ITEM_PURCHASERET"},
        {&salesDiscount, "ITEM_SALESDISCOUNT"}, {&goodsInTransit, "ITEM_GOODINTRANSIT"}, {&unbilled, "ITEM_UNBILLED"}};
    for (const auto& [account, name] : accounts) {
        if (onlyFilled && account->isEmpty())
            continue;
        CheckAccountUsable(*account);
        StoreDefault(QString::fromLatin1(name), *account);
    }
}

// Neither the WIP inventory nor the variance account may be used as an account by any item. Both
// are tested before anything is stored. The conversion cost account has no such rule.
void TdmPreference::SaveProductionDefaultAccounts(const QString& wipInventory, const QString& variance,
                                                  const QString& conversionCost)
{
    // Compares the account with the eight account columns of ITEM, hence the same value eight
    // times. An empty account is not in use.
    auto usedByItems = [this](const QString& account) {
        return !account.isEmpty() &&
               SelectExists(*FSql,
                            QStringLiteral("select first 1 1 from ITEM where INVENTORYGLACCNT = ? or SALESGLACCNT = ? or "
                                           "COGSGLACCNT = ? or SALESRETGLACCNT = ? or PURCHASERETGLACCNT = ? or "
                                           "SALESDISCOUNTACCNT = ? or GOODSTRANSITACCNT = ? or UNBILLEDACCOUNT = ?"),
                            {account, account, account, account, account, account, account, account});
    };
    if (usedByItems(wipInventory))
        Refuse(12, Format(PreferenceText::WIP_IN_ITEMS.Text(), {PreferenceText::WIP_INVENTORY.Text()}));
    if (usedByItems(variance))
        Refuse(13, Format(PreferenceText::VARIANCE_IN_ITEMS.Text(), {PreferenceText::VARIANCE_ACCOUNT.Text()}));
    StoreDefault(QStringLiteral("WIP_INVENTORY"), wipInventory);
    StoreDefault(QStringLiteral("PO_VARIANT"), variance);
    StoreDefault(QStringLiteral("CONV_COST"), conversionCost);
}

// The in-process, advance revenue, revenue and cost accounts must differ from each other. Expense
// and prepaid are not part of this rule and may repeat any of them.
void TdmPreference::SaveProjectDefaultAccounts(const QString& expense, const QString& prepaid, const QString& inProcess,
                                               const QString& advanceRevenue, const QString& revenue, const QString& cogs)
{
    using namespace PreferenceText;
    // Covers all six pairs of the four accounts. Empty ones are left out, so two unassigned roles
    // do not clash.
    const bool clash = (!inProcess.isEmpty() && (inProcess == advanceRevenue || inProcess == revenue || inProcess == cogs)) ||
                       (!advanceRevenue.isEmpty() && (advanceRevenue == revenue || advanceRevenue == cogs)) ||
                       (!revenue.isEmpty() && revenue == cogs);
    if (clash)
        throw Exception(Format(MUST_BE.Text(), {QStringList{PROJECT_IN_PROCESS.Text(), ADVANCE_REVENUE.Text(),
                                                            REVENUE.Text(), COGS.Text()}
                                                    .join(QStringLiteral(", ")),
                                                DIFFERENT.Text()}));
    // Must follow the order of ProjectDefaultNames, as the index links account and role.
    const QString* accounts[6] = {&expense, &prepaid, &inProcess, &advanceRevenue, &revenue, &cogs};
    for (int i = 0; i < 6; ++i) {
        CheckAccountUsable(*accounts[i]);
        StoreDefault(QString::fromLatin1(ProjectDefaultNames[i]), *accounts[i]);
    }
}

// Stores the eight roles of one currency; without a currency name there is no role to store under
// and nothing happens.
void TdmPreference::SaveCurrencyDefaultAccounts(const QString& currencyName, const QString& payable,
                                                const QString& receivable, const QString& salesDiscount,
                                                const QString& purchaseDiscount, const QString& realized,
                                                const QString& unrealized, const QString& advanceSales,
                                                const QString& advancePurchase)
{
    if (currencyName.isEmpty())
        return;
    const int n = SelectInteger(*FSql, QStringLiteral("Select CurrencyID from Currency Where CurrencyName = ?"),
                                {currencyName});
    // The order must match CurrencySlots and CurrencyKinds, since one index is used for all three.
    const QString* accounts[8] = {&payable, &receivable, &salesDiscount, &purchaseDiscount,
                                  &realized, &unrealized, &advanceSales, &advancePurchase};
    for (int i = 0; i < 8; ++i) {
        const QString& account = *accounts[i];
        CheckAccountUsable(account);
        // Applies to payable and receivable, the first two entries. Passing -1 as slot keeps the
        // project rule of AccountFitsCurrency out of play.
        if (i < 2 && !account.isEmpty() && !AccountFitsCurrency(currencyName, account, -1))
            Refuse(CurrencySlots[i], Format(PreferenceText::CURRENCY_MISMATCH.Text(), {account, currencyName}));
        // For currency 3 the first role becomes "3 Account Payable", the same form that
        // LoadCurrencyDefaultAccounts looks for.
        StoreDefault(QStringLiteral("%1 %2").arg(n).arg(QString::fromLatin1(CurrencyKinds[i])), account);
    }
}

// Like the other single roles below, it accepts an empty account, which passes the check and is
// stored as such.
void TdmPreference::SaveRetainedEarningAccount(const QString& account)
{
    CheckAccountUsable(account);
    StoreDefault(QStringLiteral("RETAINED_EARNING"), account);
}

void TdmPreference::SaveIncomeTaxAccount(const QString& account)
{
    CheckAccountUsable(account);
    StoreDefault(QStringLiteral("INCOME_TAX"), account);
}

void TdmPreference::SaveOpeningBalanceEquityAccount(const QString& account)
{
    CheckAccountUsable(account);
    StoreDefault(QStringLiteral("OPENING BALANCE EQUITY"), account);
}

void TdmPreference::SaveDiffUnbilledAccount(const QString& account)
{
    CheckAccountUsable(account);
    StoreDefault(QStringLiteral("DIFFUNBILLED"), account);
}

void TdmPreference::SaveRolloverJCAccount(const QString& account)
{
    if (!account.isEmpty())
        CheckAccountUsable(account);
    StoreDefault(QStringLiteral("ROLLOVER_JC"), account);
}

// Finds or creates the account for a role in three steps: the stored role, then an account with a
// matching name, then a new account. The caller presets created to false and notDone to true;
// notDone stays true when the method gives up early, and account is then left unchanged.
void TdmPreference::EnsureDefaultAccount(bool skipExistingByName, bool& created, QString& account, bool& notDone,
                                         const QString& accountName, const QString& defaultName, int startNumber)
{
    TIBSQL& q = *FSql;
    const QString stored = SelectText(q, QStringLiteral("SELECT GLAccount from DefAccnt WHERE Name = ?"), {defaultName});
    if (!stored.isEmpty()) {
        account = stored;
        notDone = false;
        return;
    }
    // "Containing" is a search inside the name that ignores case, so a longer name matches too;
    // with several matches the lowest account number is used.
    const QString byName = SelectText(
        q, QStringLiteral("Select GLAccount from GLAccnt WHERE AccountName Containing ? order by GLAccount"), {accountName});
    if (!byName.isEmpty()) {
        // With skipExistingByName such an account is neither used nor duplicated, and the role
        // stays unassigned.
        if (skipExistingByName)
            return;
        account = byName;
    } else {
        // A new account needs a default currency, so nothing is created until one exists.
        if (IsDefaultCurrencyExist(q) == -1)
            return;
        // Takes the first free number from startNumber on: if 310001 and 310002 exist, 310003 is
        // used.
        int number = startNumber;
        while (!AccountMissing(QString::number(number)))
            ++number;
        // The retained-earnings helper makes the account through the chart-of-accounts
        // module, with its actual-balance row.
        if (accountName == QLatin1String("RETAINED EARNING")) {
            account = FindRetainedEarning(q);
        } else {
            // Type 16 is equity, the type that slots 20 and 21 expect.
            CreateNumberedDefaultAccount(q, number, 16, accountName, QString(), 0);
            account = QString::number(number);
        }
        created = true;
    }
    // Reached for an account found by name as well as for a new one, so the next call ends at the
    // first step.
    StoreDefault(defaultName, account);
    notDone = false;
}

// Returns true only if an account was created. One found by its name is stored as the role and
// returned in account, but the slot is not updated here.
bool TdmPreference::EnsureOpeningBalanceEquityAccount(bool skipExistingByName, QString& account)
{
    bool created = false;
    bool notDone = true;
    account.clear();
    EnsureDefaultAccount(skipExistingByName, created, account, notDone, QStringLiteral("OPENING BALANCE EQUITY"),
                         QStringLiteral("OPENING BALANCE EQUITY"), 310001);
    if (created) {
        // Refreshed before showing, so that the new account is already among the choices.
        RefreshAccountList(21);
        if (CombosAttached && EditsAttached)
            ShowSlot(21, account);
    }
    return created;
}

void TdmPreference::EnsureRetainedEarningAccount(bool skipExistingByName, QString& account)
{
    bool created = false;
    bool notDone = true;
    QString found;
    EnsureDefaultAccount(skipExistingByName, created, found, notDone, QStringLiteral("RETAINED EARNING"),
                         QStringLiteral("RETAINED_EARNING"), 320001);
    // A new account is committed at once in the caller's transaction, together with all earlier
    // changes made in it. The transaction stays open for further work.
    if (created && FTransaction)
        FTransaction->CommitRetaining();
    RefreshAccountList(20);
    // A suspended account is reported as empty, and slot 20 is then shown empty, even though the
    // role still points to it.
    account = found.isEmpty() ? QString()
                              : SelectText(*FSql, QStringLiteral("select GLACCOUNT from GLACCNT where GLACCOUNT = ? and "
                                                                 "coalesce(SUSPENDED, 0) = 0"),
                                           {found});
    if (CombosAttached && EditsAttached)
        ShowSlot(20, account);
}

// Stores all slots at the end of editing. A first pass checks every chosen account, so that most
// refusals happen before anything is written. The save methods have checks of their own and may
// still throw later; what was stored by then remains in the open transaction, whose owner decides
// on commit or rollback.
void TdmPreference::SaveAllDefaultAccounts(const QString& currencyName)
{
    const auto& s = SlotAccount;
    // Every chosen account first: it must exist and its type must be usual or accepted.
    for (int slot = 1; slot <= DefaultAccountSlotCount; ++slot) {
        // Slots 10, 11 and 21 are not stored by the calls below and so are not checked; empty
        // slots are allowed.
        if (slot == 10 || slot == 11 || slot == 21 || s[size_t(slot)].isEmpty())
            continue;
        if (AccountMissing(s[size_t(slot)]))
            Refuse(slot, Format(PreferenceText::NOT_FOUND.Text(), {PreferenceText::ACCOUNT_NO.Text() + s[size_t(slot)]}));
        ConfirmAccountType(slot, s[size_t(slot)]);
    }
    // The slot numbers follow the parameter order of each method, not a running count: sales is
    // slot 2, inventory slot 1, cost of goods sold slot 5. The last argument stores empty accounts
    // too, so a cleared slot clears its role.
    SaveItemDefaultAccounts(s[2], s[3], s[1], s[5], s[7], s[6], s[4], s[9], s[8], false);
    SaveProductionDefaultAccounts(s[12], s[13], s[33]);
    SaveCurrencyDefaultAccounts(currencyName, s[14], s[15], s[16], s[17], s[18], s[19], s[22], s[23]);
    SaveRetainedEarningAccount(s[20]);
    SaveIncomeTaxAccount(s[24]);
    SaveDiffUnbilledAccount(s[25]);
    SaveProjectDefaultAccounts(s[26], s[27], s[28], s[29], s[30], s[31]);
    SaveRolloverJCAccount(s[32]);
}

// Handles database events raised by any user's changes. Names are compared without regard to case,
// and unknown names are ignored. Company and default-account events are just passed on to the
// window.
void TdmPreference::eventGLAccntEventAlert(const QString& eventName)
{
    if (eventName.compare(QLatin1String("COMPANY"), Qt::CaseInsensitive) == 0) {
        if (OnCompanyChanged)
            OnCompanyChanged(this);
        return;
    }
    if (eventName.compare(QLatin1String("DEF_ACCOUNT"), Qt::CaseInsensitive) == 0) {
        if (OnDefaultAccountsChanged)
            OnDefaultAccountsChanged(this);
        return;
    }
    if (eventName.compare(QLatin1String("GL_ACCOUNT"), Qt::CaseInsensitive) != 0)
        return;
    // The order matters: the window can first save what is being edited, then the lists are
    // rebuilt, and finally the window can restore its display from the new lists.
    if (OnSavePref)
        OnSavePref(this);
    RefreshAccountLists();
    if (OnAfterRefreshPref)
        OnAfterRefreshPref(this);
}
