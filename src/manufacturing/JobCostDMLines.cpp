// The job-costing module's serial numbers of item lines, the cancelling and deleting of item lines,
// the expense lines and the lists the sheet offers.

#include "manufacturing/JobCostDM.h"

#include "core/LockConflictUnit.h"
#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityCurrency.h"
#include "core/UtilityDefAccount.h"
#include "core/DocumentStatements.h"
#include "core/UtilityDialog.h"
#include "core/UtilityEvents.h"
#include "core/UtilityMasterRecord.h"
#include "core/UtilityPeriod.h"
#include "core/UtilityQuery.h"
#include "core/CompanyData.h"
#include "core/UtilityTransHistory.h"
#include "core/UtilitySerialNumber.h"
#include "core/UtilityText.h"
#include "fb/IBDatabase.h"
#include "fb/IBEvents.h"
#include "fb/IBSQL.h"
#include "fb/IBSavepoint.h"
#include "ledger/RecurringInvoice.h"
#include "manufacturing/JobCostText.h"
#include "model/xml/NvXMLDocument.h"
#include "model/xml/StoredDocumentFields.h"
#include "posting/ItemUpdateUnit.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "inventory/StockText.h"
#include "settings/Registry.h"

#include <QtCore/QSet>
#include <QtCore/QVariant>
#include <algorithm>
#include <optional>
#include <map>
#include <set>
#include <tuple>

using namespace ProjectResourceString;
namespace JT = JobCostText;

// ------------------------------------------------------------------ serial numbers

void TdmJobCost::AssignLineItemHistID(int i)
{
    TJobCostItemLine& l = FLines[size_t(i)];
    if (l.ItemNo.isEmpty() || l.ItemType != 0)
        return;
    if (l.ItemHistID > 0 && l.HistItemNo == l.ItemNo)
        return;
    if (l.ItemHistID > 0)
        DeleteLineSNs(l);
    l.ItemHistID = StoredHistoryOf(l);
    if (l.ItemHistID < 0) {
        TIBSQL& q = Statement("history id");
        l.ItemHistID = SelectInteger(q, QStringLiteral("select ItemHistID from GETITEMHISTID"));
        q.Close();
    }
    l.HistItemNo = l.ItemNo;
}

TInsertSNForm_Data TdmJobCost::LineSerialNumberData(int i)
{
    if (i < 0 || i >= int(FLines.size()) || FLines[size_t(i)].ItemNo.isEmpty())
        Fail(OnFocusGrid1, QStringLiteral("ITEMNO"), Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_ITEMNO.Text()}));
    if (FLines[size_t(i)].ManageSN != 1)
        Fail(OnFocusGrid1, QStringLiteral("ITEMNO"), Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_SERIALNUMBER.Text()}));
    // The sheet is held for the change (a finished sheet, or a stored line in insert-only
    // mode, refuses it) and the line taken in first: its numbers hang on its item-history id.
    EditItemLine(i);
    if (!FLines[size_t(i)].Posted) {
        // The entry about to open is the check's own: the numbers are checked when the line is
        // taken in again or at save.
        struct Entering {
            bool& Flag;
            ~Entering() { Flag = false; }
        } entering{FEnteringSN = true};
        PostItemLine(i);
    }
    AssignLineItemHistID(i);
    TJobCostItemLine& l = FLines[size_t(i)];
    l.SNChecked = false;
    TInsertSNForm_Data d;
    d.SNDetail = l.ItemHistID;
    d.SNTransaction = FTransaction;
    d.SNItemNo = l.ItemNo;
    d.SNDirection = -1;
    d.BaseQuantity = l.BaseQuantity();
    d.CheckOverQuantity = false;
    d.WarnDuplicateSN = false;
    return d;
}

Currency TdmJobCost::LineSerialNumberQuantity(int i)
{
    if (i < 0 || i >= int(FLines.size()) || FLines[size_t(i)].ItemHistID <= 0)
        return Currency();
    TIBSQL& q = Statement("serial quantity");
    const Currency quantity = GetSNHistoryQuantity(q, FLines[size_t(i)].ItemHistID);
    q.Close();
    return quantity;
}

// Taking a line's numbers off must leave each number's stock at zero or above.
void TdmJobCost::CheckLineSNDeletable(const TJobCostItemLine& l)
{
    if (l.ItemHistID <= 0)
        return;
    TIBSQL& q = Statement("serial numbers");
    CheckLineSNsDeletable(q, l.ItemHistID);
    q.Close();
}

// The line's numbers are taken off (and numbers nothing else refers to removed); the line gives
// up its item-history id, which its next post takes again.
void TdmJobCost::DeleteLineSNs(TJobCostItemLine& l)
{
    if (l.ItemHistID <= 0)
        return;
    TIBSQL& q = Statement("serial numbers");
    std::vector<int> numbers;
    ExecSQLValues(q, QStringLiteral("select SNID from SNHistory where ItemHistID = ?"), {l.ItemHistID});
    for (; !q.Eof(); q.Next())
        numbers.push_back(q.Fields(0).AsInteger());
    q.Close();
    if (!numbers.empty()) {
        ExecSQLValues(q, QStringLiteral("delete from SNHistory where ItemHistID = ?"), {l.ItemHistID});
        q.Close();
        for (const int snID : numbers)
            DeleteSerialNumber(q, snID);
        q.Close();
    }
    l.ItemHistID = -1;
    l.HistItemNo.clear();
    l.SNChecked = false;
}

// A line of an item that keeps serial numbers carries as many as its quantity in the item's
// first unit: exactly so for an item that forces them, otherwise not more (and with fewer the
// clerk is asked when the preference wants it). The check may open the entry for the line.
void TdmJobCost::CheckLineSerialNumbers(int i)
{
    AssignLineItemHistID(i);
    const TJobCostItemLine l = FLines[size_t(i)];
    if (l.ManageSN != 1 || l.ItemNo.isEmpty() || l.ItemHistID <= 0)
        return;
    FSNLine = i;
    struct Reset {
        int& Line;
        ~Reset() { Line = -1; }
    } reset{FSNLine};
    TIBSQL& q = Statement("serial check");
    try {
        ValidateSerialNumbers(q, l.ItemNo, l.ForceSN, true, OnShowMsgSuficientSN, OnShowupInsertSNForm, l.Quantity,
                              l.UnitRatio.Raw() == 0 ? Currency(1) : l.UnitRatio, l.ItemHistID, l.ItemType);
    } catch (...) {
        q.Close();
        if (OnFocusGrid1)
            OnFocusGrid1(QStringLiteral("SN"));
        throw;
    }
    q.Close();
    if (i < int(FLines.size()) && FLines[size_t(i)].ItemHistID == l.ItemHistID)
        FLines[size_t(i)].SNChecked = true;
}

// Once the sheet's rows are written: no number its lines take out may be taken out twice (by
// another line or another document committed meanwhile).
void TdmJobCost::CheckOutgoingNumbersInStock()
{
    if (std::none_of(FLines.begin(), FLines.end(), [](const TJobCostItemLine& l) { return l.ManageSN == 1; }))
        return;
    TIBSQL& q = Statement("serial stock");
    ExecSQLValues(q, QStringLiteral("select first 1 s.SerialNumber, d.SEQ from MFSHTDET d join SNHistory h on h.ItemHistID = "
                                    "d.ItemHistID join SerialNumbers s on s.SNID = h.SNID where d.MFID = ? and (select "
                                    "sum(o.Quantity * o.SNSign) from SNHistory o where o.SNID = h.SNID) < 0"),
                  {FSheet.MFID});
    const bool short_ = !q.Eof();
    const QString number = short_ ? q.Fields(0).AsString() : QString();
    q.Close();
    if (short_)
        Fail(OnFocusGrid1, QStringLiteral("SN"), Format(StockText::SN_NO_STOCK.Text(), {QLatin1Char('"') + number + QLatin1Char('"')}));
}

void TdmJobCost::CancelItemLine(int i)
{
    if (i < 0 || i >= int(FLines.size()))
        return;
    TJobCostItemLine& l = FLines[size_t(i)];
    if (l.Seq < 0) {
        // A new line given up takes the numbers put on it with it.
        DeleteLineSNs(l);
        FLines.erase(FLines.begin() + i);
        return;
    }
    // A line taken in before goes back to what it was when it was last taken in.
    for (const TJobCostItemLine& s : FStoredLines)
        if (s.Seq == l.Seq && !l.Posted) {
            l = s;
            return;
        }
}

void TdmJobCost::DeleteItemLine(int i)
{
    CheckLineSNDeletable(FLines[size_t(i)]);
    EditItemLine(i);
    DeleteLineSNs(FLines[size_t(i)]);
    FPendingQtyLines.removeAll(QString::number(FLines[size_t(i)].Seq));
    FLines.erase(FLines.begin() + i);
    NotifyTotals();
}

// ------------------------------------------------------------------ expense lines

int TdmJobCost::AppendExpenseLine()
{
    if (FNew && !FModified)
        CheckTransactionPeriod(Statement("period"), STR_DATE.Text(), nullptr, FSheet.SheetDate, false);
    BeginEdit();
    TJobCostExpenseLine e;
    e.Date = FNewExpenseDate;
    e.DeptID = FSheet.DeptID;
    e.ProjectID = FSheet.ProjectID;
    e.DeptNo = DeptNoOf(e.DeptID);
    e.ProjectNo = ProjectNoOf(e.ProjectID);
    FExpenses.push_back(e);
    return int(FExpenses.size()) - 1;
}

TJobCostExpenseLine& TdmJobCost::EditExpenseLine(int i)
{
    if (i < 0 || i >= int(FExpenses.size()))
        throw EAssertionFailed(QStringLiteral("Expense line out of range"));
    TJobCostExpenseLine& e = FExpenses[size_t(i)];
    if (InsertOnly && e.Seq > 0 && e.Seq <= FLastExpenseSeqAtOpen)
        throw Exception(Format(MSG_ERROR_EDIT.Text(), {STR_DATA.Text()}));
    if (!FNew && e.Stored)
        CheckTransactionPeriod(Statement("period"), STR_DATE.Text(), nullptr, e.Date, false);
    BeginEdit();
    return FExpenses[size_t(i)];
}

// An account an expense line may charge the job from: active, a leaf, in the home currency,
// not a special default account, and not a cash or bank, receivable or payable account. Read in
// one look-up and kept for the sheet while it is open: its name with it.
QString TdmJobCost::CheckExpenseAccount(const QString& account)
{
    if (const auto found = FExpenseAccounts.find(account); found != FExpenseAccounts.end())
        return found->second;
    TIBSQL& q = Statement("expense account");
    ExecSQLValues(q, QStringLiteral("Select a.AccountType, a.Suspended, a.CurrencyID, (select DefaultCurrencyID from Company), "
                                    "(select first 1 1 from DefAccnt d where d.GLAccount = a.GLAccount and d.Name = "
                                    "'WIP_INVENTORY'), (select first 1 1 from DefAccnt d where d.GLAccount = a.GLAccount and "
                                    "d.Name = 'PO_VARIANT'), (select first 1 1 from GLAccnt c where c.ParentAccount = "
                                    "a.GLAccount), a.AccountName from GLAccnt a where a.GLAccount = ? and "
                                    "coalesce(a.IsRoot, 0) = 0"),
                  {account});
    using StoredDocumentFields::IntAt;
    const bool found = !q.Eof();
    const int type = found ? IntAt(q, 0) : 0;
    const bool suspended = found && IntAt(q, 1) == 1;
    const bool foreign = found && (type == 6 || type == 10 || type == 14 || type == 15) && !q.Fields(2).IsNull() &&
                         IntAt(q, 2) != IntAt(q, 3);
    const bool wip = found && !q.Fields(4).IsNull();
    const bool variance = found && !q.Fields(5).IsNull();
    const bool parent = found && !q.Fields(6).IsNull();
    const QString name = found ? q.Fields(7).AsString() : QString();
    q.Close();
    if (!found)
        Fail(OnFocusGrid2, QStringLiteral("GLACCOUNT"),
             Format(MSG_ERROR_KEY_VIOLATE_5.Text(), {STR_ACCOUNT.Text() + QStringLiteral(" \"") + account + QLatin1Char('"')}));
    if (suspended)
        Fail(OnFocusGrid2, QStringLiteral("GLACCOUNT"),
             Format(MSG_ERROR_SUSPENDED.Text(), {QStringLiteral("GL Account '") + account + QLatin1Char('\'')}));
    if (type == 7 || type == 8 || type == 13)
        Fail(OnFocusGrid2, QStringLiteral("GLACCOUNT"),
             Format(JT::ACCOUNT_CANNOT_BE_IN.Text(),
                    {JT::CASH_BANK.Text() + QStringLiteral(", ") + ACCOUNTNAME_AR.Text() + QStringLiteral(", ") +
                     ACCOUNTNAME_AP.Text()}));
    try {
        RefuseSpecialAccount(account, wip, variance, false);
        if (foreign)
            throw Exception(Format(MSG_ACCOUNTINCORRECTCURRENCY.Text(), {account, QStringLiteral("Default")}));
        if (parent)
            TPostGL::RefuseParentAccount(account);
    } catch (...) {
        if (OnFocusGrid2)
            OnFocusGrid2(QStringLiteral("GLACCOUNT"));
        throw;
    }
    FExpenseAccounts[account] = name;
    return name;
}

void TdmJobCost::SetExpenseAccount(int i, const QString& account)
{
    const QString a = account.trimmed();
    if (a.isEmpty() || a == FExpenses[size_t(i)].Account)
        return;
    const QString name = CheckExpenseAccount(a);
    TJobCostExpenseLine& e = EditExpenseLine(i);
    e.Account = a;
    e.AccountName = name;
    e.Stored = e.Posted = false;
}

void TdmJobCost::SetExpenseAmount(int i, Currency amount)
{
    TJobCostExpenseLine& e = EditExpenseLine(i);
    e.Amount = amount;
    e.Stored = e.Posted = false;
}

void TdmJobCost::SetExpenseDate(int i, TDateTime date)
{
    TJobCostExpenseLine& e = EditExpenseLine(i);
    e.Date = date;
    e.Stored = e.Posted = false;
}

void TdmJobCost::SetExpenseNotes(int i, const QString& notes)
{
    TJobCostExpenseLine& e = EditExpenseLine(i);
    e.Notes = notes.left(240);
    e.Stored = e.Posted = false;
}

void TdmJobCost::PostExpenseLine(int i)
{
    TJobCostExpenseLine& e = FExpenses[size_t(i)];
    if (e.Posted)
        return;
    if (e.Date < FSheet.SheetDate)
        Fail(OnFocusGrid2, QStringLiteral("GLDATE"),
             Format(MSG_ERROR_UPDATEDATA_6.Text(), {STR_DATE.Text(), JT::JOB_COSTING_DATE.Text()}));
    if (e.Account.isEmpty())
        Fail(OnFocusGrid2, QStringLiteral("GLACCOUNT"), Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_ACCOUNT.Text()}));
    CheckExpenseAccount(e.Account);
    if (!FNew)
        CheckTransactionPeriod(Statement("period"), STR_DATE.Text(), nullptr, e.Date, false);
    BeginEdit();
    if (e.Seq < 0)
        e.Seq = FNextExpenseSeq++;
    if (e.Seq == FNextExpenseSeq - 1)
        FNewExpenseDate = e.Date;
    e.Posted = true;
    NotifyTotals();
}

void TdmJobCost::CancelExpenseLine(int i)
{
    if (i < 0 || i >= int(FExpenses.size()))
        return;
    if (FExpenses[size_t(i)].Seq < 0)
        FExpenses.erase(FExpenses.begin() + i);
}

void TdmJobCost::DeleteExpenseLine(int i)
{
    EditExpenseLine(i);
    FExpenses.erase(FExpenses.begin() + i);
    NotifyTotals();
}

Currency TdmJobCost::AmountItem() const
{
    Currency total;
    for (const TJobCostItemLine& l : FLines)
        if (l.Posted)
            total += l.Cost;
    return total;
}

void TdmJobCost::NotifyTotals()
{
    Currency expenses;
    for (const TJobCostExpenseLine& e : FExpenses)
        if (e.Posted)
            expenses += e.Amount;
    FSheet.AccountAmount = expenses;
    if (OnSetTotalJC)
        OnSetTotalJC(AmountJC());
}

// ------------------------------------------------------------------ lists

std::vector<std::pair<QString, QString>> TdmJobCost::JobAccounts()
{
    std::vector<std::pair<QString, QString>> rows;
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("Select GLAccount, AccountName from GLAccnt a where AccountType in (6, 9, 10, 16, 17, 18, "
                                    "19, 20, 21) and not exists (Select InventoryGLAccnt from item where ItemType=0 and "
                                    "InventoryGLAccnt = a.glaccount) and (a.Rgt-a.Lft)=1 and (CurrencyId is Null or "
                                    "CurrencyId = (select DefaultCurrencyID from Company)) order by GLAccount"));
    for (; !q.Eof(); q.Next())
        rows.emplace_back(q.Fields(0).AsString(), q.Fields(1).AsString());
    q.Close();
    return rows;
}

QString TdmJobCost::AccountName(const QString& account)
{
    const QString name = SelectText(*FSQL, QStringLiteral("select AccountName from GLAccnt where GLAccount = ?"), {account});
    FSQL->Close();
    return name;
}

std::vector<std::pair<int, QString>> TdmJobCost::Warehouses() { return JobCostWarehouses(*FSQL, FSheet.WarehouseID); }

std::vector<std::pair<int, QString>> TdmJobCost::Templates()
{
    std::vector<std::pair<int, QString>> rows;
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("select TEMPLATEID, NAME from TEMPLATE where TemplateType = 12 order by Name"));
    for (; !q.Eof(); q.Next())
        rows.emplace_back(q.Fields(0).AsInteger(), q.Fields(1).AsString());
    q.Close();
    return rows;
}
