// The purchase invoice module: its item lines (units, prices, warehouses, serial numbers) and
// its expense lines.

#include "APInvoiceDM.h"
#include "APInvoiceDMInternal.h"

#include "core/PurchaseText.h"
#include "purchase/PurchaseOrderText.h"

#include "core/LockConflictUnit.h"
#include "core/ParentChild.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityAmount.h"
#include "core/UtilityItem.h"
#include "core/UtilityMasterRecord.h"
#include "core/PreferenceData.h"
#include "core/UtilityQuery.h"
#include "core/UtilitySerialNumber.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "core/ARInvoiceAmounts.h"
#include "core/CheckTax.h"

using namespace ProjectResourceString;
using namespace SalesAmounts;

// ---- lines

namespace {

// A company of several warehouses that keeps a warehouse per line: a new stock line takes the
// warehouse its item names (warehouse 0 when that one is suspended); an item naming none leaves
// the line the document's.
void TakeItemWarehouse(TIBSQL& q, TAPInvoiceLine& l)
{
    const TPreferenceData* p = GetPreferenceData();
    if (!p || !p->MultiWarehouse || !p->WarehousePerItem || l.ItemType != 0)
        return;
    ExecSQLValues(q, QStringLiteral("select WAREHOUSEID from ITEM where ITEMNO = ?"), {l.ItemNo});
    const bool named = !q.Eof() && !q.Fields(0).IsNull();
    const int warehouse = named ? q.Fields(0).AsInteger() : -1;
    q.Close();
    if (named)
        l.WarehouseID = GetActiveWarehouseID(q, warehouse);
}

} // namespace

int TdmAPInvoice::AppendLine(const QString& itemNo)
{
    TAPInvoiceLine l;
    l.ItemNo = itemNo.trimmed();
    if (l.ItemNo.isEmpty()) {
        if (OnDBGrid2Focus)
            OnDBGrid2Focus(QStringLiteral("ITEMNO"));
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_ITEMNO.Text()}));
    }
    const bool downPayment = IsDownPaymentLine(l);
    if (downPayment) {
        CheckDownPaymentLineAllowed();
        EnsureDownPaymentItem(*FSQL);
    } else if (FHeader.IsDownPayment && !(FIsCutOff && l.ItemNo == QLatin1String("0") && HasDownPaymentLines())) {
        // A down-payment invoice bills down payments, nothing else (a carried one may owe more
        // than is left of them on the opening-balance item).
        throw Exception(HasDownPaymentLines()
                            ? Format(MSG_ERROR_MUST_SPECIFIC.Text(), {STR_ITEM.Text(), strDownPayment.Text()})
                            : Format(MSG_PI_CHANGE_UNLESS_ITEMS.Text(), {strDownPayment.Text()}));
    }
    LoadItem(l);
    if (downPayment) {
        l.DPAccount = DownPaymentAccount(0, QString());
        l.InventoryAccount = l.DPAccount;
        l.BrutoUnitPrice = Currency();
        l.ItemDiscPC.clear();
    }
    BeginEdit();
    l.Seq = FNextSeq++;
    l.Quantity = Currency(1);
    if (!downPayment)
        TakeItemWarehouse(Statement("item warehouse"), l);
    PriceLine(l);
    FLines.push_back(l);
    if (downPayment)
        FHeader.IsDownPayment = true;
    Recompute();
    return int(FLines.size()) - 1;
}

// A stored line some purchase return took goods back from: the returns took its quantity, unit,
// price and taxes as they are, so it stays as it is (and is not deleted).
bool TdmAPInvoice::LineHasReturns(const TAPInvoiceLine& l)
{
    if (FNew || FHeader.APInvoiceID <= 0 || l.Seq <= 0 || IsInternalUpdate)
        return false;
    return SelectExists(*FSQL, QStringLiteral("select 1 from APRETDET where INVRI = ? and INVOICESEQ = ?"),
                        {FHeader.APInvoiceID, l.Seq});
}

bool TdmAPInvoice::HasReturns()
{
    if (FNew || FHeader.APInvoiceID <= 0 || IsInternalUpdate)
        return false;
    return SelectExists(*FSQL, QStringLiteral("select 1 from APRETURN where APINVOICEID = ?"), {FHeader.APInvoiceID});
}

// What the returns of a stored invoice were priced and taxed by stays as they found it.
void TdmAPInvoice::CheckKeptForReturns(const QString& what)
{
    if (HasReturns())
        throw Exception(Format(MSG_PI_CHANGE_HAS.Text(), {what, FHeader.SequenceNo, STR_RETURN.Text()}));
}

TAPInvoiceLine& TdmAPInvoice::EditLine(int i)
{
    if (i < 0 || i >= int(FLines.size()))
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_ITEM.Text()}));
    if (!IsReposting && LineHasReturns(FLines[size_t(i)]))
        throw Exception(MSG_PI_LINE_RETURNS_EXIST.Text());
    BeginEdit();
    return FLines[size_t(i)];
}

void TdmAPInvoice::ChangeLine(int i, const std::function<void(TAPInvoiceLine&)>& change)
{
    TAPInvoiceLine& l = EditLine(i);
    const TAPInvoiceLine before = l;
    try {
        change(l);
        PriceLine(l);
        Recompute();
    } catch (...) {
        l = before;
        Recompute();
        throw;
    }
}

void TdmAPInvoice::SetLineQuantity(int i, Currency quantity)
{
    if (quantity.Raw() <= 0) {
        if (OnDBGrid2Focus)
            OnDBGrid2Focus(QStringLiteral("QUANTITY"));
        throw Exception(Format(MSG_MUST_BIGGER_THAN_ZERO.Text(), {STR_QUANTITY.Text()}));
    }
    if (i >= 0 && i < LineCount()) {
        const TAPInvoiceLine& l = FLines[size_t(i)];
        CheckDownPaymentLineEdit(l, quantity, l.ItemDiscPC, 0, 0);
    }
    ChangeLine(i, [&](TAPInvoiceLine& l) {
        CheckQuantityKeepsTaken(l, quantity);
        l.Quantity = quantity;
    });
}

// A stored line keeps at least what was taken of it: what its purchase returns took back and,
// on a receipt of goods, what its bills took. Only programs reach a line of either (a clerk is
// refused the line itself), so the guard is theirs.
void TdmAPInvoice::CheckQuantityKeepsTaken(const TAPInvoiceLine& l, Currency quantity)
{
    if (FNew || FHeader.APInvoiceID <= 0 || l.Seq <= 0)
        return;
    const Currency base = quantity * CurrOrOne(l.UnitRatio);
    const auto refuse = [this](const QString& message) {
        if (OnDBGrid2Focus)
            OnDBGrid2Focus(QStringLiteral("QUANTITY"));
        throw Exception(message);
    };
    if (!FHeader.IsInvoice && l.QtyUsed.Raw() > 0 && quantity < l.QtyUsed)
        refuse(MSG_PI_QTY_BELOW_BILLED.Text());
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("select coalesce(sum(QUANTITY * coalesce(UNITRATIO, 1)), 0) from APRETDET where "
                                    "INVRI = ? and INVOICESEQ = ?"),
                  {FHeader.APInvoiceID, l.Seq});
    const Currency returned = q.Eof() ? Currency() : CurOf(q, 0);
    q.Close();
    if (returned.Raw() <= 0)
        return;
    Currency billed;
    if (!FHeader.IsInvoice) {
        ExecSQLValues(q, QStringLiteral("select coalesce(sum(QUANTITY * coalesce(UNITRATIO, 1)), 0) from APITMDET where "
                                        "RIID = ? and ITEMNO = ? and RISEQ = ?"),
                      {FHeader.APInvoiceID, l.ItemNo, l.Seq});
        billed = q.Eof() ? Currency() : CurOf(q, 0);
        q.Close();
    }
    if (base < returned + billed)
        refuse(Format(MSG_PI_QTY_BELOW_RETURNED_BILLED.Text(), {(returned + billed).ToDouble()}));
}

void TdmAPInvoice::SetLineUnit(int i, const QString& unit)
{
    // A line taken from a purchase order keeps the order's unit.
    if (i >= 0 && i < LineCount() && FLines[size_t(i)].POID > 0 && unit != FLines[size_t(i)].ItemUnit)
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_UNIT.Text()}));
    TAPInvoiceLine& l = EditLine(i);
    const Currency ratio = ItemUnitRatio(*FSQL, l.ItemNo, unit);
    if (ratio.Raw() <= 0)
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_UNIT.Text()}));
    if (unit == l.ItemUnit && ratio == l.UnitRatio)
        return;
    // The price follows the unit: what one base unit costs stays the same (a piece of 5,000 is a
    // box of ten at 50,000).
    const Currency price = ConvertUnitPrice(i, l.ItemUnit, unit, l.BrutoUnitPrice);
    ChangeLine(i, [&](TAPInvoiceLine& line) {
        line.ItemUnit = unit;
        line.UnitRatio = ratio;
        line.BrutoUnitPrice = price;
    });
}

void TdmAPInvoice::UpdateUnitRatio(TAPInvoiceLine& l)
{
    if (!FIsUpdateRatio || l.POID > 0)
        return;
    const Currency ratio = ItemUnitRatio(*FSQL, l.ItemNo, l.ItemUnit);
    if (ratio.Raw() > 0)
        l.UnitRatio = ratio;
}

void TdmAPInvoice::SetLineUnitRatio(int i, Currency ratio)
{
    if (ratio.Raw() <= 0)
        PostingAssert(QStringLiteral("Ratio Unit 2 or Ratio Unit 3 cannot be zero (0)"));
    ChangeLine(i, [&](TAPInvoiceLine& l) {
        l.UnitRatio = ratio;
        UpdateUnitRatio(l);
    });
}

void TdmAPInvoice::SetLinePrice(int i, Currency bruto)
{
    // The cut-off balances what a carried invoice owes with lines of the opening-balance item
    // that may take off.
    if (bruto.Raw() < 0 && !(FIsCutOff && Line(i).ItemNo == QLatin1String("0")))
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_UNITPRICE.Text()}));
    // A down payment later invoices used of is never brought below what they used.
    if (i >= 0 && i < LineCount() && IsDownPaymentLine(FLines[size_t(i)]) && bruto < UsedByOthers(FLines[size_t(i)].Seq))
        throw Exception(Format(MSG_OVER_SOMETHING.Text(), {STR_DPUSED.Text()}));
    ChangeLine(i, [&](TAPInvoiceLine& l) { l.BrutoUnitPrice = bruto; });
}

void TdmAPInvoice::SetLineDiscount(int i, const QString& formula)
{
    const QString f = formula.trimmed();
    if (!f.isEmpty() && !IsValidDiscountFormula(f))
        throw Exception(MSG_DISCOUNT_MORE100.Text());
    if (i >= 0 && i < LineCount())
        CheckDownPaymentLineEdit(FLines[size_t(i)], FLines[size_t(i)].Quantity, f, 0, 0);
    ChangeLine(i, [&](TAPInvoiceLine& l) { l.ItemDiscPC = f; });
}

void TdmAPInvoice::SetLineTaxCodes(int i, const QString& codes)
{
    const QString text = codes.trimmed();
    if (text.size() > 3)
        throw Exception(Format(MSG_INVALID_TAXCODE.Text(), {QLatin1Char('\'') + text.mid(3, 1) + QLatin1Char('\'')}));
    TCheckTaxItem().Validate(*FSQL, text);
    ChangeLine(i, [&](TAPInvoiceLine& l) { l.TaxCodes = text; });
}

// A line's own warehouse: none for a line that is not stock; for a stock line one that exists
// and is in use. With a warehouse per line, a bill's line stays in the warehouse its receipt
// took the goods into (unless the bill re-prices its receipt).
void TdmAPInvoice::SetLineWarehouseID(int i, int warehouseID)
{
    if (i < 0 || i >= LineCount())
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_ITEM.Text()}));
    const TAPInvoiceLine& current = FLines[size_t(i)];
    if (warehouseID == current.WarehouseID)
        return;
    if (current.ItemType != 0) {
        EditLine(i).WarehouseID = -1;
        return;
    }
    const TPreferenceData* p = GetPreferenceData();
    const bool perLine = p && p->WarehousePerItem;
    // Without a warehouse per line, none of its own is the document's.
    if (warehouseID < 0 && perLine)
        throw Exception(MSG_PI_ITEM_NEEDS_WAREHOUSE.Text());
    if (current.RIID > 0 && perLine && !IsInternalUpdate)
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_3.Text(), {STR_WAREHOUSE.Text()}));
    if (warehouseID >= 0) {
        TIBSQL& q = Statement("warehouse");
        if (!SelectExists(q, QStringLiteral("select 1 from WAREHS where WAREHOUSEID = ?"), {warehouseID}))
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_WAREHOUSE.Text()}));
        // The cut-off carries what the old file holds.
        if (!FIsCutOff)
            CheckWarehouseSuspended(q, warehouseID);
    }
    EditLine(i).WarehouseID = warehouseID;
}

void TdmAPInvoice::SetLineDeptID(int i, int deptID)
{
    if (i >= 0 && i < LineCount())
        CheckDownPaymentLineEdit(FLines[size_t(i)], FLines[size_t(i)].Quantity, FLines[size_t(i)].ItemDiscPC, deptID, 0);
    TAPInvoiceLine& l = EditLine(i);
    l.DeptID = deptID;
}

void TdmAPInvoice::SetLinePurchaseOrder(int i, int poID, int poSeq)
{
    if (poID > 0) {
        TIBSQL& q = *FSQL;
        const bool found = SelectExists(q, QStringLiteral("select 1 from PO m join PODET d on d.POID = m.POID where m.POID = ? and "
                                                          "d.SEQ = ? and m.VENDORID = ? and d.ITEMNO = ?"),
                                        {poID, poSeq, FHeader.VendorID, Line(i).ItemNo});
        if (!found)
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {S_PURCHASEORDER.Text()}));
    }
    TAPInvoiceLine& l = EditLine(i);
    l.POID = poID > 0 ? poID : 0;
    l.POSeq = poID > 0 ? poSeq : 0;
}

void TdmAPInvoice::SetLineSerialNumbers(int i, const QStringList& numbers, const QMap<QString, Currency>& batchQuantities)
{
    QStringList clean;
    for (const QString& n : numbers) {
        const QString t = n.trimmed();
        if (t.isEmpty())
            continue;
        if (clean.contains(t))
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {t}));
        clean << t.left(50);
    }
    TAPInvoiceLine& l = EditLine(i);
    l.Serials = clean;
    l.SerialQuantities.clear();
    for (auto it = batchQuantities.cbegin(); it != batchQuantities.cend(); ++it)
        if (clean.contains(it.key().trimmed()))
            l.SerialQuantities.insert(it.key().trimmed(), it.value());
}

void TdmAPInvoice::SetLineJobID(int i, int jobID)
{
    if (i < 0 || i >= LineCount())
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_ITEM.Text()}));
    if (jobID > 0 && !SelectExists(*FSQL, QStringLiteral("select 1 from PROJECTJOB where ID = ? and PROJECTID = ?"),
                                   {jobID, Line(i).ProjectID}))
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_PROJ.Text()}));
    EditLine(i).JobID = jobID > 0 ? jobID : 0;
}

void TdmAPInvoice::SetLineSeq(int i, int seq)
{
    if (!FIsCutOff || !FNew || i < 0 || i >= LineCount() || seq <= 0)
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_ITEM.Text()}));
    for (int k = 0; k < LineCount(); ++k)
        if (k != i && Line(k).Seq == seq)
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {QString::number(seq)}));
    EditLine(i).Seq = seq;
    FNextSeq = std::max(FNextSeq, seq + 1);
}

// A line of an item kept by number, with its own goods: the numbers it receives are its own.
namespace {
bool ReceivesSerialNumbers(const TAPInvoiceLine& l)
{
    return l.ManageSN && !l.ItemNo.isEmpty() && l.RIID <= 0 && l.ItemType == 0;
}

} // namespace

bool TdmAPInvoice::LineLacksSerialNumbers(int i) const
{
    if (i < 0 || i >= int(FLines.size()))
        return false;
    const TAPInvoiceLine& l = FLines[size_t(i)];
    if (!l.ForceSN || !ReceivesSerialNumbers(l))
        return false;
    Currency entered;
    for (const QString& number : l.Serials)
        entered = entered + SerialQuantityOf(l, number);
    return entered < l.Quantity * l.UnitRatio;
}

void TdmAPInvoice::AssignItemHistID(TAPInvoiceLine& l)
{
    if (l.ItemHistID > 0)
        return;
    l.ItemHistID = SelectInteger(Statement("history ids"), QStringLiteral("select gen_id(ITEMHIST_GEN, 1) from RDB$DATABASE"));
}

// The line keeps the ratio of its unit as the unit is chosen; a line without one counts in base
// units.
void TdmAPInvoice::FillUnitRatio(TAPInvoiceLine& l)
{
    if (l.UnitRatio.Raw() <= 0)
        l.UnitRatio = Currency(1);
}

// The line's SNHISTORY rows made to hold what the line holds (they are gone when the
// transaction was rolled back, or the numbers were set without the entry).
void TdmAPInvoice::WriteLineSerialRows(const TAPInvoiceLine& l)
{
    TIBSQL& q = Statement("serial entry");
    QMap<QString, Currency> present;
    ExecSQLValues(q, QStringLiteral("select a.SERIALNUMBER, h.QUANTITY from SNHISTORY h join SERIALNUMBERS a on a.SNID = "
                                    "h.SNID where h.ITEMHISTID = ?"),
                  {l.ItemHistID});
    for (; !q.Eof(); q.Next())
        present.insert(q.Fields(0).AsString(), q.Fields(1).AsCurrency());
    q.Close();
    QMap<QString, Currency> wanted;
    for (const QString& number : l.Serials)
        wanted.insert(number, SerialQuantityOf(l, number));
    if (present == wanted)
        return;
    const int kind = SerialKindOfItem(q, l.ItemNo);
    RunInSavepoint(*FSQL, [&] {
        ExecSQLValues(q, QStringLiteral("delete from SNHISTORY where ITEMHISTID = ?"), {l.ItemHistID});
        q.Close();
        for (auto it = wanted.cbegin(); it != wanted.cend(); ++it) {
            ExecSQLValues(q, QStringLiteral("select SNID from SERIALNUMBERS where ITEMNO = ? and SERIALNUMBER = ?"),
                          {l.ItemNo, it.key()});
            int snid = q.Eof() ? 0 : q.Fields(0).AsInteger();
            q.Close();
            if (snid > 0)
                HoldSerialNumber(Statement("serial hold"), snid, it.key());
            else
                snid = CreateSerialNumber(Statement("serial hold"), l.ItemNo, it.key(), kind);
            ExecSQLValues(q, QStringLiteral("insert into SNHISTORY (ITEMHISTID, SNID, QUANTITY, SNSIGN) values (?, ?, ?, 1)"),
                          {l.ItemHistID, snid, Cur(it.value())});
            q.Close();
        }
    });
}

TInsertSNForm_Data TdmAPInvoice::LineSerialNumberData(int i)
{
    if (i < 0 || i >= LineCount() || !ReceivesSerialNumbers(FLines[size_t(i)]))
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_SERIALNUMBER.Text()}));
    StartTransaction();
    TAPInvoiceLine& l = EditLine(i);
    AssignItemHistID(l);
    FillUnitRatio(l);
    FSerialEntryHistIDs.insert(l.ItemHistID);
    WriteLineSerialRows(l);
    FSerialEntryLastSNID = LastSerialNumberID(Statement("serial last"));
    TInsertSNForm_Data d;
    d.SNDetail = l.ItemHistID;
    d.SNTransaction = FTransaction;
    d.SNItemNo = l.ItemNo;
    d.SNDirection = 1;
    d.BaseQuantity = l.Quantity * l.UnitRatio;
    d.CheckOverQuantity = false;
    d.WarnDuplicateSN = true;
    d.SalesReturnID = 0;
    return d;
}

void TdmAPInvoice::TakeLineSerialNumbers(int i)
{
    TAPInvoiceLine& l = EditLine(i);
    if (l.ItemHistID <= 0)
        return;
    TIBSQL& q = Statement("serial entry");
    const TLineSerialNumbers numbers = TakeEntrySerialNumbers(q, l.ItemNo, FSerialEntryLastSNID, l.ItemHistID);
    l.Serials = numbers.Numbers;
    l.SerialQuantities = numbers.BatchQuantities;
}

void TdmAPInvoice::DeleteLine(int i)
{
    const TAPInvoiceLine& l = EditLine(i);
    const bool downPayment = IsDownPaymentLine(l);
    if (downPayment)
        CheckStoredDownPaymentLineUsed(l.Seq);
    FLines.erase(FLines.begin() + i);
    // Its last down-payment line gone, the invoice is an ordinary one again.
    if (downPayment && !HasDownPaymentLines())
        FHeader.IsDownPayment = false;
    Recompute();
    // No goods left to carry them, the expenses are no longer part of a cost.
    if (FHeader.ItemAmount.Raw() == 0)
        for (TAPExpenseLine& e : FExpenses)
            e.AllocToItemCost = e.ChargeToVendor = false;
    Recompute();
}

int TdmAPInvoice::ReplaceLineItem(int i, const QString& itemNo)
{
    EditLine(i);
    const TAPInvoiceHeader header = FHeader;
    const std::vector<TAPInvoiceLine> lines = FLines;
    const std::vector<TAPExpenseLine> expenses = FExpenses;
    const int nextSeq = FNextSeq;
    try {
        DeleteLine(i);
        const int appended = AppendLine(itemNo);
        // The line changes its item; the expenses keep how they carry the goods' cost.
        FExpenses = expenses;
        Recompute();
        return appended;
    } catch (...) {
        FHeader = header;
        FLines = lines;
        FExpenses = expenses;
        FNextSeq = nextSeq;
        Recompute();
        throw;
    }
}

int TdmAPInvoice::AppendExpense(const QString& account, Currency amount, bool allocToItemCost)
{
    const QString a = account.trimmed();
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("select coalesce(ACCOUNTTYPE, 0), coalesce(SUSPENDED, 0) from GLACCNT where GLACCOUNT = ?"),
                  {a});
    if (q.Eof()) {
        q.Close();
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_5.Text(), {STR_ACCOUNT.Text() + QStringLiteral(" '") + a + QLatin1Char('\'')}));
    }
    const int type = IntOf(q, 0);
    const bool suspended = IntOf(q, 1) == 1;
    q.Close();
    if (suspended)
        throw Exception(Format(MSG_ERROR_SUSPENDED.Text(), {STR_GLACCOUNT.Text() + QStringLiteral(" '") + a + QLatin1Char('\'')}));
    // An expense is never a cash or bank account: that is a payment, not a cost of the bill
    // (the cut-off brings what the old file holds).
    if (type == 7 && !FIsCutOff)
        throw Exception(Format(MSG_CANNOTUSED.Text(), {ACCOUNTNAME_BANK.Text()}));
    FPoster.CheckAccountNotParent(q, a);
    BeginEdit();
    TAPExpenseLine x;
    x.Seq = FNextExpenseSeq++;
    x.GLAccount = a;
    x.Amount = amount;
    x.AllocToItemCost = allocToItemCost;
    FExpenses.push_back(x);
    NoteAccountStamp(a);
    Recompute();
    return int(FExpenses.size()) - 1;
}

void TdmAPInvoice::SetExpenseAmount(int i, Currency amount)
{
    if (i < 0 || i >= int(FExpenses.size()))
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_EXPENSE.Text()}));
    BeginEdit();
    FExpenses[size_t(i)].Amount = amount;
    Recompute();
}

void TdmAPInvoice::DeleteExpense(int i)
{
    if (i < 0 || i >= int(FExpenses.size()))
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_EXPENSE.Text()}));
    BeginEdit();
    FExpenses.erase(FExpenses.begin() + i);
    Recompute();
}
