/*
 * Closes a job sheet by moving its collected cost out of the job's account, either to another
 * account through a journal voucher (type 1) or into finished items through an inventory
 * adjustment (type 2). Opening a job reads its row, last cost date and total; the item list is
 * then filled, each line taking a percentage of the total. ExecuteRollOver drives the save:
 * PrepareRollOver locks and rereads the sheet, one of the two Roll methods writes the document,
 * and RecordRollOver marks the sheet finished. All of it runs in the session's one transaction,
 * and the queries here share the single statement FSQL, which is why results are copied out and
 * the statement closed before the next query. Serial numbers entered for an item are tied to its
 * line by a history ID drawn in advance.
 */
#include "manufacturing/JCRollOverDM.h"

#include "core/ExactAmount.h"
#include "core/LockConflictUnit.h"
#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityAmount.h"
#include "core/UtilityCurrency.h"
#include "core/UtilityDefAccount.h"
#include "core/UtilityMasterRecord.h"
#include "core/UtilityPeriod.h"
#include "core/UtilityQuery.h"
#include "core/UtilityTransHistory.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "fb/IBSavepoint.h"
#include "inventory/AdjustItemDM.h"
#include "ledger/JVDM.h"
#include "manufacturing/JobCostDM.h"
#include "manufacturing/JobCostText.h"
#include "model/xml/StoredDocumentFields.h"
#include "posting/GLAccntUpdateUnit.h"
#include "posting/ItemUpdateUnit.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <QtCore/QVariant>

using namespace ProjectResourceString;
namespace JT = JobCostText;

namespace {

// Shows at most two decimals, while the value keeps its full precision: a share of 33.3333 appears
// as 33.33.
QString RoAmountText(Currency v) { return FormatCurrUnits(QStringLiteral("#,##0.##"), v.Raw(), FormatSettings()); }

bool RoMultiWarehouse()
{
    // With no preferences loaded this answers false, and the roll-over works as for a single
    // warehouse.
    const TPreferenceData* p = GetPreferenceData();
    return p && p->MultiWarehouse;
}

bool RoWarehousePerItem()
{
    const TPreferenceData* p = GetPreferenceData();
    return p && p->WarehousePerItem;
}

// Shares are percentages, and a complete list adds up to exactly this.
const Currency Whole(100);

} // namespace

TdmJCRollOver::TdmJCRollOver(QObject* owner, Currency jobTotal, int userID, int mfID, TIBTransaction* transaction,
                             TIBDatabase* database)
    : TDocumentSession(owner, userID, transaction, database), FJobTotal(jobTotal)
{
    ConnectSession();
    // Today's date is set before the job is opened, because OpenJob may move it forward to the
    // job's last cost date.
    FDate = Date();
    OpenJob(mfID);
}

TdmJCRollOver::~TdmJCRollOver() = default;

void TdmJCRollOver::OpenJob(int mfID)
{
    // Everything belonging to the previous job is dropped first, so a negative ID, or a sheet that
    // cannot be read, leaves an empty session.
    FJob = TJobSheetRO();
    FItems.clear();
    FLastCostDate = TDateTime();
    FJobTotal = Currency();
    if (mfID < 0)
        return;
    ReadSheet(mfID);
    ReadJobTotal();
    // The date only moves forward here. Today the 15th with a last cost on the 20th gives the
    // 20th; a last cost on the 10th leaves the 15th.
    if (FDate < FLastCostDate)
        FDate = FLastCostDate;
}

// The sheet's row and the later of its last line dates, as they are now.
void TdmJCRollOver::ReadSheet(int mfID)
{
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("select m.MFNO, m.DESCRIPTION, m.WIPACCOUNT, g.ACCOUNTNAME, m.SHEETDATE, m.FINISHED, "
                                    "m.WAREHOUSEID, m.DEPTID, m.PROJECTID from MFSHT m left join GLACCNT g on g.GLACCOUNT = "
                                    "m.WIPACCOUNT where m.MFID = ?"),
                  {mfID});
    // The sheet may have been deleted since it was listed. HoldSheet reads through here too, so
    // the same refusal can come during the roll-over.
    if (q.Eof()) {
        q.Close();
        throw Exception(MSG_DATAHASDELETE.Text());
    }
    using StoredDocumentFields::IntAt;
    FJob.MFID = mfID;
    FJob.MFNo = q.Fields(0).AsString();
    FJob.Description = q.Fields(1).AsString();
    FJob.WIPAccount = q.Fields(2).AsString();
    FJob.AccountName = q.Fields(3).AsString();
    FJob.SheetDate = q.Fields(4).AsDateTime();
    FJob.Finished = IntAt(q, 5);
    FJob.WarehouseID = IntAt(q, 6);
    FJob.DeptID = IntAt(q, 7);
    FJob.ProjectID = IntAt(q, 8);
    q.Close();
    // max() over no lines gives one row holding null, so a sheet without items or without expenses
    // is told by isNull.
    const Variant items = SelectValue(q, QStringLiteral("select max(MFDate) from MFShtDet where MFID = ?"), {mfID});
    const Variant expenses = SelectValue(q, QStringLiteral("select max(GLDate) from MFShtGL where MFID = ?"), {mfID});
    q.Close();
    FLastCostDate = TDateTime();
    if (!items.isNull())
        FLastCostDate = items.value<TDateTime>();
    // The later of the two dates counts: items up to 10 March and expenses up to 12 March give 12
    // March. A default TDateTime means the sheet has no dated cost, and SetRollOverDate then sets
    // no lower limit.
    if (!expenses.isNull() && (FLastCostDate == TDateTime() || expenses.value<TDateTime>() > FLastCostDate))
        FLastCostDate = expenses.value<TDateTime>();
}

void TdmJCRollOver::ReadJobTotal()
{
    // Read when the job is opened and again under the lock in PrepareRollOver, so the amount
    // rolled over includes cost added in between.
    FJobTotal = SelectCurrency(*FSQL, QStringLiteral("select AmountJC from Get_AmountJobCost(?)"), {FJob.MFID});
    FSQL->Close();
}

std::vector<std::pair<int, QString>> TdmJCRollOver::OpenSheets()
{
    std::vector<std::pair<int, QString>> rows;
    TIBSQL& q = *FSQL;
    // A null FINISHED counts as open, like 0.
    ExecSQLValues(q, QStringLiteral("select MFID, MFNO from MFSHT where coalesce(FINISHED, 0) = 0 order by MFNO"));
    for (; !q.Eof(); q.Next())
        rows.emplace_back(q.Fields(0).AsInteger(), q.Fields(1).AsString());
    q.Close();
    return rows;
}

std::vector<std::pair<int, QString>> TdmJCRollOver::Warehouses() { return JobCostWarehouses(*FSQL, FJob.WarehouseID); }

// Type 1 rolls over to an account, type 2 to items. Any other number is a programming error and
// raises an assertion, not a message for the clerk.
void TdmJCRollOver::SetRollOverType(int type)
{
    if (type != 1 && type != 2)
        throw EAssertionFailed(QStringLiteral("Roll over type %1 out of range").arg(type));
    FType = type;
}

void TdmJCRollOver::SetRollOverDate(TDateTime date)
{
    // A roll-over dated before the last cost would take out cost not yet booked on that day. The
    // same day is accepted.
    if (FLastCostDate != TDateTime() && date < FLastCostDate)
        throw Exception(Format(ERR_RODATE.Text(), {FormatDateTime(QStringLiteral("d mmm yyyy"), FLastCostDate)}));
    FDate = date;
}

QString TdmJCRollOver::AccountName(const QString& account)
{
    const QString name = SelectText(*FSQL, QStringLiteral("select AccountName from GLAccnt where GLAccount = ?"), {account});
    FSQL->Close();
    return name;
}

// Lists accounts that are active, not the root, no other account's parent, outside types 7, 8 and
// 13, and in the company's currency or in none. The job's own account is not filtered out here;
// ValidateRollOverAccount refuses it.
QStringList TdmJCRollOver::RollOverAccounts()
{
    QStringList accounts;
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("select g.GLAccount from GLAccnt g where coalesce(g.Suspended, 0) = 0 and coalesce(g.IsRoot, 0) = 0 "
                                    "and g.AccountType not in (7, 8, 13) and (g.CurrencyID is null or g.CurrencyID = "
                                    "(select DefaultCurrencyID from Company)) and not exists (select 1 from GLAccnt c where "
                                    "c.ParentAccount = g.GLAccount) order by g.GLAccount"));
    for (; !q.Eof(); q.Next())
        accounts << q.Fields(0).AsString().trimmed();
    q.Close();
    return accounts;
}

void TdmJCRollOver::ValidateRollOverAccount(int type, const QString& account, const QString& caption)
{
    // An empty account passes here; ExecuteRollOver refuses it for type 1 before any work starts.
    if (type != 1 || account.isEmpty())
        return;
    TIBSQL& q = *FSQL;
    try {
        CheckNotSpecialAccount(q, account, false);
        ExecSQLValues(q, QStringLiteral("select AccountType, Suspended, CurrencyID, (select DefaultCurrencyID from Company) "
                                        "from GLAccnt where GLAccount = ?"),
                      {account});
        if (q.Eof()) {
            q.Close();
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {caption}));
        }
        using StoredDocumentFields::IntAt;
        const int accountType = IntAt(q, 0);
        const bool suspended = IntAt(q, 1) == 1;
        // An account without a currency, or a company without a default one, counts as home
        // currency.
        const bool foreign = !q.Fields(2).IsNull() && !q.Fields(3).IsNull() && q.Fields(2).AsInteger() != q.Fields(3).AsInteger();
        q.Close();
        if (suspended)
            throw Exception(Format(MSG_ERROR_SUSPENDED.Text(), {account}));
        if (foreign || accountType == 7 || accountType == 8 || accountType == 13)
            throw Exception(Format(MSG_CANNOTUSED.Text(), {account}));
        TPost_JC post;
        post.CheckAccountNotParent(q, account);
        q.Close();
        // Debit and credit would meet on the same account and the job's cost would stay where it
        // is.
        if (account == FJob.WIPAccount)
            throw Exception(Format(JT::ACCOUNT_USED_IN.Text(), {account, WIP.Text()}));
    } catch (...) {
        // Whichever check failed, the shared statement is closed and the cursor sent to the
        // account before the original exception goes on.
        q.Close();
        if (OnFocusAccount)
            OnFocusAccount();
        throw;
    }
}

// ------------------------------------------------------------------ the finished items

void TdmJCRollOver::AddRollOverItem(const QString& itemNo, const QString& unit, int warehouseID, Currency costShare,
                                    Currency controlQty, Currency quantity)
{
    TItemRO item;
    // The row starts with what is left of the 100: with 60 given out, 40. The caller's share
    // replaces it once item and unit are accepted.
    item.CostShare = Whole - TotalShare();
    FItems.push_back(item);
    const int i = int(FItems.size()) - 1;
    try {
        SetItemNo(i, itemNo);
        if (!unit.isEmpty())
            SetItemUnit(i, unit);
    } catch (...) {
        // A refused item or unit takes the new row away again, so the list is as it was before the
        // call.
        FItems.pop_back();
        throw;
    }
    // Set after SetItemNo, which fills in the item's own unit and warehouse. A warehouse ID of
    // zero or more replaces the item's; a negative one keeps it.
    TItemRO& r = FItems[size_t(i)];
    r.Quantity = quantity;
    r.ControlQty = controlQty;
    r.CostShare = costShare;
    if (warehouseID >= 0) {
        r.WarehouseID = warehouseID;
        r.WarehouseName = SelectText(*FSQL, QStringLiteral("select Name from WareHS where WarehouseID = ?"), {warehouseID});
        FSQL->Close();
    }
}

void TdmJCRollOver::DeleteItem(int i)
{
    if (i < 0 || i >= int(FItems.size()))
        return;
    // The numbers go before the row, since the row holds the only link to them, the history ID. A
    // position outside the list is ignored.
    if (!FItems[size_t(i)].ItemHistIDText.isEmpty())
        DeleteSNDetail(FItems[size_t(i)].ItemHistIDText.toInt());
    FItems.erase(FItems.begin() + i);
}

void TdmJCRollOver::ClearItems()
{
    // Each line's serial numbers are deleted while its history ID is still known, then the list is
    // emptied.
    for (const TItemRO& r : FItems)
        if (!r.ItemHistIDText.isEmpty())
            DeleteSNDetail(r.ItemHistIDText.toInt());
    FItems.clear();
}

// The sum is compared with 100 exactly, without tolerance: 33.33 three times makes 99.99 and is
// refused, while 33.33, 33.33 and 33.34 pass.
Currency TdmJCRollOver::TotalShare() const
{
    Currency total;
    for (const TItemRO& r : FItems)
        total += r.CostShare;
    return total;
}

// All checks come before the line is touched, so a refused number leaves the line's old item in
// place. A blank number is ignored.
void TdmJCRollOver::SetItemNo(int i, const QString& itemNo)
{
    const QString no = itemNo.trimmed();
    if (no.isEmpty())
        return;
    TIBSQL& q = *FSQL;
    const auto focus = [this] {
        if (OnFocusItemGrid)
            OnFocusItemGrid(0);
    };
    // (the hidden root of the item tree is no item)
    ExecSQLValues(q, QStringLiteral("select ItemDescription, ItemType, Unit1, WarehouseID from Item where ItemNo = ? and "
                                    "coalesce(IsRoot, 0) = 0"),
                  {no});
    if (q.Eof()) {
        q.Close();
        focus();
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_ITEM.Text()}));
    }
    using StoredDocumentFields::IntAt;
    const QString description = q.Fields(0).AsString();
    const int itemType = IntAt(q, 1);
    const QString unit = q.Fields(2).AsString();
    // -1 marks an item without a warehouse of its own, as ID 0 could be a real one.
    const int warehouse = q.Fields(3).IsNull() ? -1 : q.Fields(3).AsInteger();
    q.Close();
    try {
        // An item already on the sheet's own lines cannot be a product of the same job.
        if (SelectExists(q, QStringLiteral("select ItemNo from MfShtDet where MfID = ? and ItemNo = ?"), {FJob.MFID, no}))
            throw Exception(ERR_ITEM_EXIST_IN_JC.Text());
        TPostItem::CheckItemNotParent(q, no);
        CheckItemInventoryAccount(q, no);
    } catch (...) {
        q.Close();
        focus();
        throw;
    }
    q.Close();
    TItemRO& r = FItems[size_t(i)];
    // Numbers put on the line belong to the item it held.
    if (r.ItemNo != no && !r.ItemHistIDText.isEmpty()) {
        // Typing the same number again keeps the serial numbers entered; a different one deletes
        // them and clears the ID, so the new item draws its own.
        DeleteSNDetail(r.ItemHistIDText.toInt());
        r.ItemHistIDText.clear();
    }
    r.ItemNo = no;
    r.ItemType = itemType;
    r.ItemDescription = description;
    // The item's first unit replaces any unit chosen before, because that unit may not exist for
    // the new item.
    r.Unit = unit;
    if (warehouse >= 0 && RoMultiWarehouse()) {
        // The name is read for the ID that comes back, not for the item's, so ID and name always
        // agree. Without several warehouses the line keeps none, and CheckItem asks for none.
        r.WarehouseID = GetActiveWarehouseID(q, warehouse);
        r.WarehouseName = SelectText(q, QStringLiteral("select Name from WareHS where WarehouseID = ?"), {r.WarehouseID});
        q.Close();
    }
}

QStringList TdmJCRollOver::ItemUnits(const QString& itemNo) { return JobCostItemUnits(*FSQL, itemNo); }

// The unit must be one of the item's, in any letter case. It is stored as typed, which does no
// harm because UnitRatio also ignores case. An empty unit, or a line without an item, is stored
// without a check.
void TdmJCRollOver::SetItemUnit(int i, const QString& unit)
{
    TItemRO& r = FItems[size_t(i)];
    if (!unit.isEmpty() && !r.ItemNo.isEmpty()) {
        bool found = false;
        for (const QString& u : ItemUnits(r.ItemNo))
            found = found || u.compare(unit, Qt::CaseInsensitive) == 0;
        if (!found) {
            if (OnFocusItemGrid)
                OnFocusItemGrid(3);
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {strUnit.Text() + QStringLiteral(" \"") + unit + QLatin1Char('"')}));
        }
    }
    r.Unit = unit;
}

void TdmJCRollOver::SetItemWarehouseName(int i, const QString& name)
{
    // A blank name leaves the line's warehouse as it is.
    if (name.trimmed().isEmpty())
        return;
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("select WarehouseID, Name from WareHS where Upper(Name) = Upper(?)"), {name.trimmed()});
    const bool found = !q.Eof();
    const int id = found ? q.Fields(0).AsInteger() : 0;
    // The spelling on file is kept, not the one typed.
    const QString stored = found ? q.Fields(1).AsString() : QString();
    q.Close();
    if (!found) {
        if (OnFocusItemGrid)
            OnFocusItemGrid(8);
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_WAREHOUSE.Text()}));
    }
    // Comes before the two assignments, so a refusal here leaves the line's old warehouse.
    CheckWarehouseSuspended(q, id);
    FItems[size_t(i)].WarehouseID = id;
    FItems[size_t(i)].WarehouseName = stored;
}

// The full check of one line before the roll-over. The number given to fail is the grid column to
// put the cursor in, counted as in GetItemCellText. The serial numbers come last, as they may ask
// the user to enter some.
void TdmJCRollOver::CheckItem(int i)
{
    const TItemRO& r = FItems[size_t(i)];
    const auto fail = [this](int column, const QString& message) {
        if (OnFocusItemGrid)
            OnFocusItemGrid(column);
        throw Exception(message);
    };
    if (r.Quantity.Raw() <= 0)
        fail(2, Format(MSG_MUST_BIGGER_THAN_ZERO.Text(), {STR_QUANTITY.Text()}));
    if (r.ControlQty.Raw() < 0)
        fail(7, Format(MSG_ERROR_LESS_THAN_ZERO.Text(), {STR_QTYCONTROL.Text()}));
    // Shares that make the whole only with one below zero would give a finished item a cost
    // below zero and the others more than the job.
    if (r.CostShare.Raw() < 0 || AllocatedValue(i).Raw() < 0)
        fail(6, Format(MSG_ERROR_LESS_THAN_ZERO.Text(), {STR_ALLOCATED_VALUE.Text()}));
    // A warehouse is required for type 0 items, and only when the company keeps several.
    if (r.ItemType == 0 && RoMultiWarehouse() && r.WarehouseName.isEmpty())
        fail(8, JT::WAREHOUSE_EMPTY.Text());
    if (r.ItemNo.isEmpty() || !ItemManagesSN(r.ItemNo))
        return;
    // A line whose numbers were never entered gets its history ID now, so that the entry form
    // opened from the check has something to attach them to.
    if (FItems[size_t(i)].ItemHistIDText.isEmpty())
        FItems[size_t(i)].ItemHistIDText = QString::number(NewItemHistID());
    const int histID = FItems[size_t(i)].ItemHistIDText.toInt();
    const Currency ratio = UnitRatio(r);
    TIBSQL& q = *FSQL;
    const int forceSN = SelectInteger(q, QStringLiteral("select coalesce(ForceSN, 0) from Item where ItemNo = ?"), {r.ItemNo});
    q.Close();
    FSNItem = i;
    // FSNItem names the line being checked while the callbacks run. The destructor sets it back to
    // -1 on every way out, a thrown refusal included.
    struct Reset {
        int& Item;
        ~Reset() { Item = -1; }
    } reset{FSNItem};
    try {
        // Quantity and unit ratio are passed separately, so the count needed can be worked out in
        // the first unit: 2 boxes of 12 call for 24 numbers. A negative item type goes in as 0.
        ValidateSerialNumbers(q, r.ItemNo, forceSN, true, OnShowMsgSuficientSN, OnShowupInsertSNForm, r.Quantity, ratio, histID,
                              r.ItemType < 0 ? 0 : r.ItemType);
    } catch (...) {
        q.Close();
        if (OnFocusItemGrid)
            OnFocusItemGrid(9);
        throw;
    }
    q.Close();
}

// ------------------------------------------------------------------ serial numbers

int TdmJCRollOver::NewItemHistID()
{
    // The ID is drawn before any adjustment line exists; RollToItems later gives it to the line,
    // which joins the numbers entered to it.
    const int id = SelectInteger(*FSQL, QStringLiteral("select ItemHistID from GETITEMHISTID"));
    FSQL->Close();
    return id;
}

bool TdmJCRollOver::ItemManagesSN(const QString& itemNo)
{
    const bool manages = SelectInteger(*FSQL, QStringLiteral("select coalesce(ManageSN, 0) from Item where ItemNo = ?"), {itemNo}) == 1;
    FSQL->Close();
    return manages;
}

void TdmJCRollOver::DeleteSNDetail(int itemHistID)
{
    // An ID of zero or less stands for no numbers.
    if (itemHistID <= 0)
        return;
    TIBSQL& q = *FSQL;
    // The serial IDs are collected first: they are known only through the SNHistory rows deleted
    // next, and the shared statement cannot walk a result while it runs other commands.
    std::vector<int> numbers;
    ExecSQLValues(q, QStringLiteral("select SNID from SNHistory where ItemHistID = ?"), {itemHistID});
    for (; !q.Eof(); q.Next())
        numbers.push_back(q.Fields(0).AsInteger());
    q.Close();
    if (numbers.empty())
        return;
    ExecSQLValues(q, QStringLiteral("delete from SNHistory where ItemHistID = ?"), {itemHistID});
    q.Close();
    for (const int snID : numbers)
        DeleteSerialNumber(q, snID);
    q.Close();
}

Currency TdmJCRollOver::BaseQuantity(int i)
{
    const TItemRO& r = FItems[size_t(i)];
    // A line of 3 boxes at 12 to the box gives 36. Without a unit the quantity already counts in
    // the first unit.
    return r.Unit.isEmpty() ? r.Quantity : r.Quantity * UnitRatio(r);
}

TInsertSNForm_Data TdmJCRollOver::ItemSerialNumberData(int i)
{
    if (i < 0 || i >= int(FItems.size()) || FItems[size_t(i)].ItemNo.isEmpty()) {
        if (OnFocusItemGrid)
            OnFocusItemGrid(0);
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_ITEMNO.Text()}));
    }
    if (!ItemManagesSN(FItems[size_t(i)].ItemNo))
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_SERIALNUMBER.Text()}));
    // The entry form works in this session's transaction, so it has to be running before the data
    // is handed over.
    StartTransaction();
    TItemRO& r = FItems[size_t(i)];
    if (r.ItemHistIDText.isEmpty())
        r.ItemHistIDText = QString::number(NewItemHistID());
    TInsertSNForm_Data d;
    d.SNDetail = r.ItemHistIDText.toInt();
    // Because the transaction is shared, the numbers entered are committed or rolled back together
    // with the roll-over.
    d.SNTransaction = FTransaction;
    d.SNItemNo = r.ItemNo;
    d.SNDirection = 1;
    // The adjustment counts the finished items in their first unit.
    d.BaseQuantity = BaseQuantity(i);
    d.CheckOverQuantity = false;
    d.WarnDuplicateSN = true;
    return d;
}

Currency TdmJCRollOver::UnitRatio(const TItemRO& item)
{
    const Currency ratio = SelectCurrency(*FSQL, QStringLiteral("select Ratio from ItemUnit(?) where Upper(Unit) = Upper(?)"),
                                          {item.ItemNo, item.Unit});
    FSQL->Close();
    // A ratio of zero counts as 1, so a unit that gives no ratio leaves the quantity as it is.
    return ratio.Raw() == 0 ? Currency(1) : ratio;
}

// A line's value is its share of the job total, rounded. When the shares make 100, the last line
// takes the rest instead, so the values add up to the job total whatever the rounding did. A total
// of 1,000 at 33.33, 33.33 and 33.34 gives 333.30 twice and 1,000 - 666.60 = 333.40.
Currency TdmJCRollOver::AllocatedValue(int i) const
{
    if (i < 0 || i >= int(FItems.size()))
        return Currency();
    // The last item of a list whose shares make the whole takes what the others leave.
    if (i == int(FItems.size()) - 1 && TotalShare() == Whole) {
        Currency others;
        // The calls go to earlier lines, which never reach this branch, so the recursion is one
        // level deep.
        for (int k = 0; k < i; ++k)
            others += AllocatedValue(k);
        return FJobTotal - others;
    }
    // Raw values count ten-thousandths. A share of 25 in a total of 800 is 250000 x 8000000 /
    // 1000000 = 2000000, which is 200.
    return RawRatio({FItems[size_t(i)].CostShare.Raw(), FJobTotal.Raw()}, {Whole.Raw()},
                    RoundingPolicy::InventoryRollOverShare);
}

Currency TdmJCRollOver::GetItemUnitCost(int i) const
{
    const Currency quantity = FItems[size_t(i)].Quantity;
    // The grid asks for the cost before a quantity is typed, so zero gives zero instead of a
    // division by it.
    if (quantity.Raw() == 0)
        return Currency();
    // Dividing one raw value by another cancels their scale; the factor 10^4 puts it back. A value
    // of 200 over 8 pieces is 2000000 x 10000 / 80000 = 250000, which is 25.
    return RawRatio({AllocatedValue(i).Raw(), RawPow10(4)}, {quantity.Raw()}, RoundingPolicy::InventoryRollOverShare);
}

QString TdmJCRollOver::GetItemCellText(int column, int row)
{
    const int i = row - 1;
    if (i < 0 || i >= int(FItems.size()))
        return QString();
    const TItemRO& r = FItems[size_t(i)];
    switch (column) {
    case 0: return r.ItemNo;
    case 1: return r.ItemDescription;
    case 2: return RoAmountText(r.Quantity);
    case 3: return r.Unit;
    case 4: return RoAmountText(GetItemUnitCost(i));
    case 5: return RoAmountText(AllocatedValue(i));
    case 6: return RoAmountText(r.CostShare);
    case 7: return RoAmountText(r.ControlQty);
    case 8: return r.WarehouseName;
    case 9: return r.ItemHistIDText;
    default: return QString();
    }
}

void TdmJCRollOver::SetItemCellText(int column, int row, const QString& text)
{
    const int i = row - 1;
    if (i < 0)
        return;
    const size_t held = FItems.size();
    // Typing below the last line adds lines until the row exists. Each is offered the share still
    // free, so on an empty list the first gets 100 and further ones 0.
    while (i >= int(FItems.size())) {
        TItemRO item;
        item.CostShare = Whole - TotalShare();
        FItems.push_back(item);
    }
    // Rows appended for a value that is refused go again: an empty item would keep the share
    // it was offered.
    try {
        SetItemCell(column, i, text);
    } catch (...) {
        if (FItems.size() > held)
            FItems.resize(held);
        throw;
    }
}

void TdmJCRollOver::SetItemCell(int column, int i, const QString& text)
{
    TItemRO& r = FItems[size_t(i)];
    // Columns without a case here, such as description, unit cost and serial number ID, are
    // derived or set elsewhere, and text typed there is ignored. Signs are not checked at this
    // point; CheckItem does that before the roll-over.
    switch (column) {
    case 0: SetItemNo(i, text); break;
    case 2: r.Quantity = StrToAmount(text); break;
    case 3: SetItemUnit(i, text.trimmed()); break;
    case 5: {
        // A value typed for an item becomes its share of the job's cost.
        if (FJobTotal.Raw() == 0) {
            if (OnFocusItemGrid)
                OnFocusItemGrid(5);
            throw Exception(JT::NOTHING_TO_ROLL_OVER.Text());
        }
        // Typing 250 on a job of 1,000 stores a share of 250 x 100 / 1000 = 25; the value itself
        // is not kept but worked out again by AllocatedValue.
        r.CostShare = RawRatio({StrToAmount(text).Raw(), Whole.Raw()}, {FJobTotal.Raw()},
                               RoundingPolicy::InventoryRollOverShare);
        break;
    }
    case 6: r.CostShare = StrToAmount(text); break;
    case 7: r.ControlQty = StrToAmount(text); break;
    case 8: SetItemWarehouseName(i, text); break;
    default: break;
    }
}

// A number not on file: the search opens on it where the window asks for one, else the refusal.
static void RefuseMissingNumber(const std::function<void(int which)>& onSearchRequest, int which, const QString& number)
{
    // With a handler the search takes the place of a message, and EAbort then ends the action
    // silently. Which is 1 for a department and 2 for a project.
    if (onSearchRequest) {
        onSearchRequest(which);
        throw EAbort();
    }
    throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {number}));
}

void TdmJCRollOver::CheckDepartmentNo(const QString& deptNo)
{
    TPost_JC post;
    // CheckDepartment answers true when the number is missing, not when it is found.
    const bool missing = post.CheckDepartment(*FSQL, deptNo);
    FSQL->Close();
    if (missing)
        RefuseMissingNumber(OnSearchRequest, 1, deptNo);
}

void TdmJCRollOver::CheckProjectNo(const QString& projectNo)
{
    TPost_JC post;
    // CheckProject answers with a number, and anything but zero counts as missing.
    const bool missing = post.CheckProject(*FSQL, projectNo, 0) != 0;
    FSQL->Close();
    if (missing)
        RefuseMissingNumber(OnSearchRequest, 2, projectNo);
}

// ------------------------------------------------------------------ the roll-over

// The sheet's row is held for the rest of the transaction and read again as it is now: a sheet
// another clerk rolls over at the same moment is refused as held, one rolled over already as
// such.
void TdmJCRollOver::HoldSheet()
{
    TIBSQL& q = *FSQL;
    TPost_JC post;
    // The lock comes before the tests below. Tested first, two clerks could both find the sheet
    // open and both roll it over.
    if (!post.LockRecord(q, FJob.MFID, true))
        throw Exception(MSG_CANNOT_LOCKED.Text());
    q.Close();
    const int finished = SelectInteger(q, QStringLiteral("select coalesce(Finished, 0) from MFSht where MFID = ?"), {FJob.MFID});
    // Either sign is enough: the finished mark on the sheet, or a row in MFShtRO, which
    // RecordRollOver writes along with it.
    const bool recorded = SelectExists(q, QStringLiteral("select 1 from MFShtRO where MFID = ?"), {FJob.MFID});
    q.Close();
    if (finished != 0 || recorded)
        throw Exception(JT::ALREADY_ROLLED_OVER.Text());
    // Another clerk may have changed the sheet since it was opened here (its job cost account,
    // department, project, warehouse or a later line): the roll-over takes it as it is now.
    ReadSheet(FJob.MFID);
}

bool TdmJCRollOver::PrepareRollOver(int type, const QString& jobNo, int projectID, int deptID, int warehouseID,
                                    const QString& account, const QString& documentNo, TDateTime date)
{
    // Any other type moves no cost. It just advances the default period and answers false.
    if (type != 1 && type != 2) {
        AdvanceDefaultPeriod(*FSQL, date);
        return false;
    }
    FType = type;
    // The order matters: the lock first, then the total and the last cost date as they stand under
    // it, and the date check after them because it compares with the date HoldSheet has just read.
    HoldSheet();
    ReadJobTotal();
    if (FJobTotal.Raw() == 0)
        throw Exception(JT::NOTHING_TO_ROLL_OVER.Text());
    SetRollOverDate(date);
    // Comes before either document is started, so a date outside the allowed period writes
    // nothing.
    CheckTransactionPeriod(*FSQL, STR_DATE.Text(), nullptr, date, false);
    if (type == 1)
        RollToAccount(jobNo, projectID, deptID, account, documentNo);
    else
        RollToItems(jobNo, warehouseID, documentNo);
    AdvanceDefaultPeriodUnlessHeld(FDatabase, FTransaction, *FSQL, date);
    return true;
}

void TdmJCRollOver::RollToAccount(const QString& jobNo, int projectID, int deptID, const QString& account,
                                  const QString& documentNo)
{
    // Checked again at this point, since the account may have been suspended or given sub-accounts
    // after it was chosen.
    ValidateRollOverAccount(1, account, STR_ACCOUNTNO.Text());
    // The voucher is written in this session's transaction, so a refused roll-over takes it back
    // too.
    TdmJV jv(nullptr, 1, FUserID, -1, FTransaction, FDatabase);
    jv.IsRegisterEvent = false;
    jv.NumberByBankAccount = false;
    // The roll-over is the job's; the voucher it makes needs no voucher right of the clerk.
    jv.GrantAllRights = true;
    jv.AttachDatabase();
    jv.OpenVoucher(-1);
    // Without a number from the caller the voucher keeps the one it gave itself.
    if (!documentNo.isEmpty())
        jv.SetVoucherNo(documentNo);
    // The text is cut to 80 characters, so a long job number cannot overfill the description.
    jv.tblJV.FieldByName(QStringLiteral("TRANSDESCRIPTION"))->SetAsString(QString(JT::ROLL_OVER_DESCRIPTION.Text() + jobNo).left(80));
    jv.tblJV.FieldByName(QStringLiteral("TRANSDATE"))->SetAsDateTime(FDate);
    jv.tblJV.FieldByName(QStringLiteral("TRANSTYPE"))->SetAsString(QStringLiteral("RO"));
    const auto line = [&jv](const QString& glAccount, Currency amount, int dept, int project) {
        jv.tblJVDet.Append();
        jv.tblJVDet.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(glAccount);
        jv.tblJVDet.FieldByName(QStringLiteral("GLAMOUNT"))->SetAsCurrency(amount);
        jv.tblJVDet.FieldByName(QStringLiteral("RATE"))->SetAsCurrency(Currency(1));
        // IDs of zero or less mean none, and the field is left unset.
        if (dept > 0)
            jv.tblJVDet.FieldByName(QStringLiteral("DEPTID"))->SetAsInteger(dept);
        if (project > 0)
            jv.tblJVDet.FieldByName(QStringLiteral("PROJECTID"))->SetAsInteger(project);
        jv.tblJVDet.Post();
    };
    // The two lines cancel out: a job of 1,500 puts 1,500 on the chosen account and -1,500 on the
    // job's. The first carries the department and project chosen for the roll-over, the second
    // those of the sheet, where the cost was collected.
    line(account, FJobTotal, deptID, projectID);
    line(FJob.WIPAccount, -FJobTotal, FJob.DeptID, FJob.ProjectID);
    jv.Save();
    // Follows the save, because it looks up the voucher's registration through the saved JV row.
    RecordRollOver(1, jv.JVID());
}

void TdmJCRollOver::RollToItems(const QString& jobNo, int warehouseID, const QString& documentNo)
{
    // Less than 100 would leave cost on the job and more would take out more than it holds, so the
    // sum must match exactly.
    if (FItems.empty() || TotalShare() != Whole)
        throw Exception(MSG_MUST_100.Text());
    // Every line is checked before the adjustment is begun. This also gives lines with serial
    // numbers their history IDs, which the loop below passes on.
    for (int i = 0; i < int(FItems.size()); ++i)
        CheckItem(i);
    // Works in the same transaction, like the voucher of RollToAccount, and uses the caller's own
    // serial number prompts.
    TdmAdjustItem adjustment(nullptr, FUserID, FTransaction, FDatabase);
    adjustment.IsRegisterEvent = false;
    adjustment.OnShowMsgSuficientSN = OnShowMsgSuficientSN;
    adjustment.ConnectDatabase();
    adjustment.OpenAdjustment(-1);
    if (!documentNo.isEmpty())
        adjustment.EnteredAdjNo = documentNo;
    adjustment.SetAdjDate(FDate);
    // The adjustment has to change value as well as quantity, as each line below is given a new
    // value.
    adjustment.SetAdjustValue(true);
    // The job's work-in-process account, which the list of entered accounts leaves out.
    adjustment.SetAdjAccount(FJob.WIPAccount, TdmAdjustItem::TAccountSource::Carried);
    adjustment.SetDescription(JT::ROLL_OVER_DESCRIPTION.Text() + jobNo);
    // The adjustment's own warehouse: the one chosen, else the sheet's, else (the lines naming
    // theirs, the sheet naming none that exists) the first item's.
    // Without "Multi Gudang" the items go into the company's default warehouse (its first), as
    // the sales and purchase documents' do.
    int headerWarehouse = warehouseID >= 0 ? warehouseID : FJob.WarehouseID;
    if (!RoMultiWarehouse())
        headerWarehouse = SelectInteger(*FSQL, QStringLiteral("select coalesce(min(WarehouseID), 0) from WareHs"));
    else if (warehouseID < 0 &&
             !SelectExists(*FSQL, QStringLiteral("select 1 from WareHS where WarehouseID = ?"), {headerWarehouse}))
        headerWarehouse = FItems.front().WarehouseID;
    FSQL->Close();
    adjustment.SetWarehouseID(headerWarehouse);
    for (int i = 0; i < int(FItems.size()); ++i) {
        const TItemRO& r = FItems[size_t(i)];
        try {
            const int k = adjustment.AppendLine();
            adjustment.SetLineItemNo(k, r.ItemNo);
            if (!r.Unit.isEmpty())
                adjustment.SetLineUnit(k, r.Unit);
            // A line's own warehouse counts only when the company keeps several and allows one per
            // item; otherwise every line goes to the header's.
            adjustment.SetLineWarehouseID(k, RoMultiWarehouse() && RoWarehousePerItem() ? r.WarehouseID : headerWarehouse);
            // The numbers entered for the item stay with it.
            if (!r.ItemHistIDText.isEmpty())
                adjustment.SetLineItemHistID(k, r.ItemHistIDText.toInt());
            const TItemAdjLine& l = adjustment.Line(k);
            // The adjustment takes new totals, not differences. With 10 in stock worth 200,
            // rolling over 5 worth 100 sets the quantity to 15 and the value to 300.
            adjustment.SetLineNewQty(k, l.CurrentQtyRatio() + r.Quantity);
            adjustment.SetLineNewValue(k, adjustment.Line(k).CurrentValue + AllocatedValue(i));
            if (FJob.DeptID > 0)
                adjustment.SetLineDeptID(k, FJob.DeptID);
            // The credit to the job cost account carries the sheet's project as its debits did.
            if (FJob.ProjectID > 0)
                adjustment.SetLineProjectID(k, FJob.ProjectID);
            adjustment.PostLine(k);
        } catch (...) {
            // The cursor goes to the item column, and the exception passes on to ExecuteRollOver,
            // which undoes the adjustment.
            if (OnFocusItemGrid)
                OnFocusItemGrid(0);
            throw;
        }
    }
    adjustment.SaveAdjustment();
    const int id = adjustment.Header().ItemAdjID;
    // The adjustment is the job's production: its lines keep their shares, so that a change of
    // the job's cost is spread over them again.
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("update ITEMADJ set PRODUCTION = 1 where ITEMADJID = ?"), {id});
    // The loop above appended one line per item in list order, so line i belongs to item i. The
    // lines are updated after the save, when their rows exist to be found by ID and sequence.
    for (int i = 0; i < adjustment.LineCount(); ++i) {
        ExecSQLValues(q, QStringLiteral("update ITADJDET set ALLOCATED = ?, QTYCONTROL = ? where ITEMADJID = ? and SEQ = ?"),
                      {QVariant::fromValue(FItems[size_t(i)].CostShare), QVariant::fromValue(FItems[size_t(i)].ControlQty), id,
                       adjustment.Line(i).Seq});
    }
    q.Close();
    RecordRollOver(2, id);
}

void TdmJCRollOver::RecordRollOver(int type, int reference)
{
    TIBSQL& q = *FSQL;
    // The reference is a JVID for type 1 and an ITEMADJID for type 2, so ROTYPE tells which table
    // it points to.
    ExecSQLValues(q, QStringLiteral("insert into MFShtRO (MFID, ROTYPE, ROREFFID) values (?, ?, ?)"), {FJob.MFID, type, reference});
    ExecSQLValues(q, QStringLiteral("update MfSht set Finished = 1 where MfID = ?"), {FJob.MFID});
    // The voucher or adjustment is the roll-over's: its registration is the roll-over's, which
    // is sent to another company file as one (the sheet finished there with it).
    ExecSQLValues(q, type == 1 ? QStringLiteral("update TRANSHISTORY set KINDCODE = ?, TRANSTYPE = ? where STATUS = 1 and TRANSACTIONID = "
                                                "(select TRANSACTIONID from JV where JVID = ?)")
                               : QStringLiteral("update TRANSHISTORY set KINDCODE = ?, TRANSTYPE = ? where STATUS = 1 and TRANSACTIONID = "
                                                "(select TRANSACTIONID from ITEMADJ where ITEMADJID = ?)"),
                  {RollOverHistoryKind, RollOverHistoryKind, reference});
    q.Close();
    // Set before the commit. If that fails, ExecuteRollOver puts both values back.
    FReference = reference;
    FJob.Finished = 1;
}

void TdmJCRollOver::ExecuteRollOver(int type, const QString& jobNo, int warehouseID, const QString& projectNo,
                                    const QString& deptNo, const QString& account, const QString& documentNo, TDateTime date)
{
    // What can be told from the arguments alone is refused before the transaction and the sheet's
    // lock are touched.
    if (type == 1 && account.isEmpty()) {
        if (OnFocusAccount)
            OnFocusAccount();
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_ACCOUNT.Text()}));
    }
    if (type == 2 && FItems.empty()) {
        if (OnFocusItemGrid)
            OnFocusItemGrid(0);
        throw Exception(Format(MSG_ERROR_EMPTY.Text(), {STR_ITEM.Text()}));
    }
    StartTransaction();
    TIBSQL& q = *FSQL;
    // An empty number and one not on file both give -1, which RollToAccount leaves off the
    // voucher.
    const auto idOf = [&q](const char* sql, const QString& number) {
        if (number.isEmpty())
            return -1;
        const Variant v = SelectValue(q, QString::fromLatin1(sql), {number});
        q.Close();
        return v.isNull() ? -1 : v.toInt();
    };
    const int deptID = idOf("select DeptID from Department where DeptNo = ?", deptNo);
    const int projectID = idOf("select ProjectID from Project where ProjectNo = ?", projectNo);
    try {
        // A roll-over refused on its way undoes what it wrote and keeps the serial numbers the
        // clerk entered for the items; a refused commit takes everything back.
        bool prepared = false;
        try {
            // A refusal inside is undone back to the savepoint while the transaction stays open,
            // so serial numbers entered earlier are still there for the next try.
            RunInSavepoint(q, [&] { PrepareRollOver(type, jobNo, projectID, deptID, warehouseID, account, documentNo, date); }, true);
            // From here on the savepoint is behind us, and a failure in the handler or the commit
            // needs a full rollback.
            prepared = true;
            if (OnBeforeCommit)
                OnBeforeCommit();
            FTransaction->Commit();
        } catch (...) {
            // Also true when the refusal itself ended the transaction. Either way the serial
            // numbers are gone with it, so the lines must forget their history IDs and draw new
            // ones next time.
            if (prepared || !FTransaction->InTransaction()) {
                CloseStatements();
                if (FTransaction->InTransaction())
                    FTransaction->Rollback();
                for (TItemRO& r : FItems)
                    r.ItemHistIDText.clear();
            }
            throw;
        }
    } catch (const std::exception& e) {
        // Open statements are closed and a transaction made ready, so the clerk can correct the
        // entries and try again in the same window.
        CloseStatements();
        StartTransaction();
        // RecordRollOver may already have marked the job finished in memory, although the database
        // has taken that back.
        FJob.Finished = 0;
        FReference = 0;
        // A silent abort passes on as it is; wrapped below, it would turn into an error message.
        if (dynamic_cast<const EAbort*>(&e))
            throw;
        // The program's own exceptions carry their text as a QString; others give plain bytes,
        // read as UTF-8.
        const QString text = dynamic_cast<const Exception*>(&e) ? static_cast<const Exception&>(e).Message()
                                                                 : QString::fromUtf8(e.what());
        // A warehouse that is not (or no longer) on file is told as such.
        if (text.contains(QLatin1String("FKNEWWAREHOUSE1"), Qt::CaseInsensitive) ||
            text.contains(QLatin1String("FKWAREHOUSEID5"), Qt::CaseInsensitive))
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {SWareHouse.Text()}) + QLatin1Char('\r') +
                            ERR_RO_FAILED.Text());
        throw Exception(text + QLatin1Char('\r') + ERR_RO_FAILED.Text());
    }
    // The commit ended the transaction, and the window goes on reading through this session.
    StartTransaction();
}
