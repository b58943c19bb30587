// The sales invoice module: its lines (items, quantities, units, prices, warehouses and serial
// numbers).

#include "ARInvoiceDM.h"
#include "ARInvoiceDMInternal.h"

#include "core/ARInvoiceAmounts.h"
#include "core/CheckTax.h"

#include "core/DocumentColumns.h"
#include "core/ParentChild.h"
#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/PurchaseText.h"
#include "core/SalesOrderText.h"
#include "sales/SalesHelpers.h"
#include "core/UtilityAmount.h"
#include "core/UtilityItem.h"
#include "core/UtilityLookup.h"
#include "core/UtilityMasterRecord.h"
#include "core/UtilityQuery.h"
#include "core/UtilitySerialNumber.h"
#include "sales/ReturnText.h"
#include "fb/IBError.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <algorithm>
#include <utility>

using namespace ProjectResourceString;
using namespace SalesAmounts;
using namespace DocumentColumns;

// ---- lines

void TdmARInvoice::CheckItemEntered(const QString& itemNo)
{
    if (itemNo.trimmed().isEmpty())
        throw Exception(Format(MSG_ERROR_EMPTY.Text(), {STR_ITEM.Text()}));
}

int TdmARInvoice::AppendLine(const QString& itemNo) { return AppendLineOf(itemNo, true); }

int TdmARInvoice::AppendLineOf(const QString& itemNo, bool byClerk)
{
    TARInvoiceLine l;
    l.ItemNo = itemNo.trimmed();
    CheckItemEntered(l.ItemNo);
    // The item's custom fields go with the line (read with the item).
    CheckNotOpeningBalance();
    CheckItemOfNewLine(l.ItemNo);
    LoadItem(l, true);
    TakeItemDefaults(l);
    if (byClerk && l.ItemType == 3)
        ConfirmSuspendedMembers(l.ItemNo);
    BeginEdit();
    l.Seq = FNextSeq++;
    l.Quantity = Currency(1);
    TakeItemWarehouse(l);
    PriceLine(l);
    const size_t at = FLines.size();
    const size_t pending = FGroupSeqs.size();
    FLines.push_back(l);
    // Refused, the line goes with every member line it brought.
    const auto undo = [&] {
        FLines.resize(at);
        FGroupSeqs.resize(pending);
        Recompute();
    };
    try {
        if (l.ItemType == 3) {
            if (byClerk ? FAutomaticInsertGrouping == 2 : FAutomaticInsertGrouping == 1 || FAutomaticInsertGrouping == 2)
                FGroupSeqs.push_back(l.Seq);
            else if (byClerk)
                InsertGroupComponents(int(at));
        }
        // The down-payment item keyed as the first line makes the invoice a down-payment
        // invoice (a project's down-payment term stays an ordinary invoice's line).
        if (l.ItemNo == QLatin1String("-1") && !FDeliveryOrder && FHeader.GetFromOther == 0 &&
            !FProjectBilling.IsDownPaymentTerm()) {
            FHeader.GetFromOther = 2;
            FDPInvoiceByLine = true;
        }
        Recompute();
    } catch (const EConvertError&) {
        // Totals beyond what an amount holds: the line is refused as one over the limit is.
        if (FDPInvoiceByLine && at == 0) {
            FHeader.GetFromOther = 0;
            FDPInvoiceByLine = false;
        }
        undo();
        throw Exception(Format(MSG_LIMIT_EXCEEDED.Text(), {STR_15Digit.Text()}));
    } catch (...) {
        if (FDPInvoiceByLine && at == 0) {
            FHeader.GetFromOther = 0;
            FDPInvoiceByLine = false;
        }
        undo();
        throw;
    }
    return int(at);
}

// The item of a new line: one on file (not suspended, for a clerk's document), not a parent of
// other items; a down-payment invoice bills the down-payment item alone, which no delivery order
// and no ordinary invoice with other lines or used down payments carries (one that holds a
// down-payment line already takes another).
void TdmARInvoice::CheckItemOfNewLine(const QString& itemNo)
{
    TIBSQL& q = Statement("item of line");
    if (IsRegisterEvent) {
        ValidateItemNo(q, itemNo, inkAnyItem);
        q.Close();
    }
    const bool downPaymentItem = itemNo == QLatin1String("-1");
    // A down-payment invoice (one made so, or whose first line the clerk keyed as the
    // down-payment item) bills nothing else.
    if (!FDeliveryOrder && FHeader.GetFromOther == 2 && !downPaymentItem)
        throw Exception(Format(MSG_ERROR_MUST_SPECIFIC.Text(), {STR_ITEM.Text(), strDownPayment.Text()}));
    // An invoice holding a down-payment line already (a project's down-payment term) takes another.
    const bool holdsDownPayment =
        std::any_of(FLines.begin(), FLines.end(), [](const TARInvoiceLine& l) { return l.ItemNo == QLatin1String("-1"); });
    if (downPaymentItem &&
        (FDeliveryOrder || (FHeader.GetFromOther == 0 && !holdsDownPayment && (!FLines.empty() || !FDPUses.empty()))))
        throw Exception(Format(MSG_CANNOTUSED.Text(), {STR_ITEM.Text() + QStringLiteral(" -1")}));
    TPostItem::CheckItemNotParent(q, itemNo);
    q.Close();
}

// What a new line takes of its item besides its price: the item's discount, and its department
// and project while they may still be used.
void TdmARInvoice::TakeItemDefaults(TARInvoiceLine& l)
{
    // Programs without a clerk (the cut-off carrying documents) write the lines as they were.
    if (!IsRegisterEvent)
        return;
    const TInfo_Item& item = FItemInfo;
    const QString discount = item.DiscPC.trimmed();
    if (!discount.isEmpty() && discount != QLatin1String("0") && IsValidDiscountFormula(discount) &&
        l.ItemNo != QLatin1String("-1") && (FDeliveryOrder || !OnDiscountColumnShown || OnDiscountColumnShown()))
        l.ItemDiscPC = discount;
    TIBSQL& q = Statement("item analysis");
    if (item.DeptID > 0 && IsDepartmentUsable(q, item.DeptID))
        l.DeptID = item.DeptID;
    q.Close();
    if (item.ProjectID > 0 && IsProjectUsable(q, item.ProjectID, true))
        l.ProjectID = item.ProjectID;
    q.Close();
}

// A grouping item some of whose members are suspended brings the others only: the clerk is told
// which and asked whether to go on.
void TdmARInvoice::ConfirmSuspendedMembers(const QString& groupNo)
{
    if (!OnConfirmSuspendedMembers)
        return;
    TIBSQL& q = Statement("suspended members");
    ExecSQLValues(q, QStringLiteral("Select g.ItemNo from GroupDet g left outer join item i on g.itemno = i.itemno "
                                    "WHERE g.GroupNo=? and i.Suspended = 1 order by g.SEQ"),
                  {groupNo});
    QStringList suspended;
    for (; !q.Eof(); q.Next())
        suspended << q.Fields(0).AsString();
    q.Close();
    if (suspended.isEmpty())
        return;
    const QString members = Format(MSG_SO_ITEM_ON_DOCUMENT.Text(),
                                   {suspended.join(QStringLiteral(", ")), STR_ITEM.Text() + QLatin1Char(' ') + groupNo});
    if (!OnConfirmSuspendedMembers(Format(MSG_ERROR_SUSPENDED.Text(), {members}) + QStringLiteral("\r") +
                                   MSG_DO_YOU_WANT_CONT.Text()))
        Abort();
}

// A customer's opening balance is entered as an invoice of the customer card: in the invoice
// window its lines stay as they are (the card's own entry, with no window, writes them).
void TdmARInvoice::CheckNotOpeningBalance()
{
    if (FDeliveryOrder || FNew || !OnFocusInvoiceNo || FHeader.ARInvoiceID <= 0)
        return;
    if (std::any_of(FLines.begin(), FLines.end(), [](const TARInvoiceLine& l) { return l.DOID > 0; }))
        return;
    if (!FOpeningBalance.has_value())
        FOpeningBalance = TARInvoice().IsOpeningBalanceInvoice(FHeader.ARInvoiceID, Statement("opening balance"));
    if (*FOpeningBalance) {
        OnFocusInvoiceNo();
        throw Exception(Format(MSG_PI_OPENING_BALANCE.Text(), {STR_CUSTOMER.Text()}));
    }
}

// A company of several warehouses that keeps a warehouse per item: an inventory line takes the
// warehouse its item names (warehouse 0 when that one is suspended); an item naming none leaves
// the line the invoice's.
void TdmARInvoice::TakeItemWarehouse(TARInvoiceLine& l)
{
    const TPreferenceData* p = GetPreferenceData();
    if (!p || !p->MultiWarehouse || !p->WarehousePerItem || l.ItemType != 0)
        return;
    TIBSQL& q = Statement("item warehouse");
    ExecSQLValues(q, QStringLiteral("select WAREHOUSEID from ITEM where ITEMNO = ?"), {l.ItemNo});
    const bool named = !q.Eof() && !q.Fields(0).IsNull();
    const int warehouse = named ? q.Fields(0).AsInteger() : -1;
    q.Close();
    if (named)
        l.WarehouseID = GetActiveWarehouseID(q, warehouse);
}

TARInvoiceLine& TdmARInvoice::EditLine(int i)
{
    if (i < 0 || i >= int(FLines.size()))
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_ITEM.Text()}));
    CheckNotOpeningBalance();
    BeginEdit();
    return FLines[size_t(i)];
}

void TdmARInvoice::SetLineQtyControl(int i, Currency quantity)
{
    if (Line(i).DOID > 0)
        throw Exception(ARInvoiceText::QTY_CONTROL_LOCKED.Text());
    if (quantity.Raw() < 0)
        throw Exception(Format(MSG_MUST_BIGGER_THAN_ZERO.Text(), {STR_QUANTITY.Text()}));
    ChangeLine(i, [&](TARInvoiceLine& l) { l.QtyControl = quantity; });
}

void TdmARInvoice::SetLineQuantity(int i, Currency quantity)
{
    if (quantity.Raw() < 0)
        throw Exception(Format(MSG_MUST_BIGGER_THAN_ZERO.Text(), {STR_QUANTITY.Text()}));
    // A down payment is billed once.
    if (Line(i).ItemNo == QLatin1String("-1") && quantity != Currency(1))
        throw Exception(Format(MSG_ERROR_MUST_SPECIFIC.Text(), {STR_QUANTITY.Text(), QStringLiteral("1")}));
    CheckReturnedQuantity(Line(i), quantity);
    TARInvoiceLine& l = EditLine(i);
    TARInvoiceLine probe = l;
    probe.Quantity = quantity;
    if (l.DOID > 0)
        CheckDOQuantity(probe, i);
    if (l.ActionActivityID > 0)
        CheckRMAQuantity(probe, i);
    const bool waitsForMembers = std::find(FGroupSeqs.begin(), FGroupSeqs.end(), l.Seq) != FGroupSeqs.end();
    if (l.ItemType != 3 || waitsForMembers) {
        ChangeLine(i, [&](TARInvoiceLine& changed) {
            // The control quantity of a delivered line (not the clerk's to change) follows the
            // share of the delivery it bills.
            if (changed.DOID > 0 && changed.Quantity.Raw() != 0)
                changed.QtyControl = RawRatio({changed.QtyControl.Raw(), quantity.Raw()}, {changed.Quantity.Raw()},
                                              RoundingPolicy::SalesIntermediate);
            changed.Quantity = quantity;
        });
        return;
    }
    // A group line's members follow it: those of its definition, or, taken from an order or a
    // delivery, those that came with it in proportion.
    const std::vector<TARInvoiceLine> before = FLines;
    const Currency quantityBefore = l.Quantity;
    try {
        ChangeLine(i, [&](TARInvoiceLine& changed) { changed.Quantity = quantity; });
        if (l.SOID > 0 || l.DOID > 0)
            ComponentsFollowGroup(i, quantityBefore);
        else
            InsertGroupComponents(i);
        Recompute();
    } catch (const EConvertError&) {
        FLines = before;
        Recompute();
        throw Exception(Format(MSG_LIMIT_EXCEEDED.Text(), {STR_15Digit.Text()}));
    } catch (...) {
        FLines = before;
        Recompute();
        throw;
    }
}

void TdmARInvoice::SetLineUnit(int i, const QString& unit)
{
    TARInvoiceLine& l = EditLine(i);
    TIBSQL& q = *FSQL;
    TInfo_Item item;
    item.LoadItem(q, l.ItemNo);
    QString spelled;
    Currency ratio;
    if (!item.FindUnit(unit, spelled, ratio) || ratio.Raw() <= 0)
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {strUnit.Text() + QLatin1Char(' ') + unit}));
    // A bigger unit bills more of the delivery or the service component than it may have left.
    TARInvoiceLine probe = l;
    probe.ItemUnit = unit;
    probe.UnitRatio = ratio;
    if (l.DOID > 0)
        CheckDOQuantity(probe, i);
    if (l.ActionActivityID > 0)
        CheckRMAQuantity(probe, i);
    // The price follows the unit, except on a member line of a group (it has none of its own).
    const bool member = l.GroupSeq > 0 || l.Description.startsWith(QLatin1String("--"));
    const QString before = l.ItemUnit;
    ChangeLine(i, [&](TARInvoiceLine& changed) {
        if (!member && before != unit)
            changed.BrutoUnitPrice = item.ConvertQuantity(before, unit, changed.BrutoUnitPrice);
        changed.ItemUnit = unit;
        changed.UnitRatio = ratio;
    });
}

void TdmARInvoice::UpdateUnitRatio(TARInvoiceLine& l)
{
    if (FIgnoreUpdateRatio)
        return;
    const Currency ratio = ItemUnitRatio(*FSQL, l.ItemNo, l.ItemUnit);
    if (ratio.Raw() > 0)
        l.UnitRatio = ratio;
}

void TdmARInvoice::SetLineUnitRatio(int i, Currency ratio)
{
    if (ratio.Raw() <= 0)
        PostingAssert(QStringLiteral("Ratio Unit 2 or Ratio Unit 3 cannot be zero (0)"));
    TARInvoiceLine& l = EditLine(i);
    TARInvoiceLine probe = l;
    probe.UnitRatio = ratio;
    UpdateUnitRatio(probe);
    if (l.DOID > 0)
        CheckDOQuantity(probe, i);
    if (l.ActionActivityID > 0)
        CheckRMAQuantity(probe, i);
    l.UnitRatio = probe.UnitRatio;
}

void TdmARInvoice::ChangeLine(int i, const std::function<void(TARInvoiceLine&)>& change)
{
    TARInvoiceLine& l = EditLine(i);
    const TARInvoiceLine before = l;
    try {
        change(l);
        PriceLine(l);
        Recompute();
    } catch (const EConvertError&) {
        // Totals beyond what an amount holds: refused as a line amount over the limit is.
        l = before;
        Recompute();
        throw Exception(Format(MSG_LIMIT_EXCEEDED.Text(), {STR_15Digit.Text()}));
    } catch (...) {
        l = before;
        Recompute();
        throw;
    }
}

void TdmARInvoice::SetLinePrice(int i, Currency bruto)
{
    ChangeLine(i, [&](TARInvoiceLine& l) { l.BrutoUnitPrice = bruto; });
}

void TdmARInvoice::SetLineDescription(int i, const QString& text)
{
    ChangeLine(i, [&](TARInvoiceLine& l) { l.Description = text.left(240); });
}

void TdmARInvoice::SetLineDiscount(int i, const QString& formula)
{
    const QString f = formula.trimmed();
    if (!f.isEmpty() && Line(i).ItemNo == QLatin1String("-1"))
        throw Exception(Format(MSG_NOT_REQUIRED.Text(), {S_ITEMDISC.Text()}));
    if (!f.isEmpty() && !IsValidDiscountFormula(f))
        throw Exception(ARInvoiceText::DISCOUNT_OVER.Text());
    ChangeLine(i, [&](TARInvoiceLine& l) { l.ItemDiscPC = f; });
}

void TdmARInvoice::SetLineTaxCodes(int i, const QString& codes)
{
    const QString text = codes.trimmed();
    if (text.size() > 3)
        throw Exception(Format(MSG_INVALID_TAXCODE.Text(), {QLatin1Char('\'') + text.mid(3, 1) + QLatin1Char('\'')}));
    TCheckTaxItem().Validate(*FSQL, text);
    ChangeLine(i, [&](TARInvoiceLine& l) { l.TaxCodes = text; });
}

// A warehouse a document names must exist and be in use.
void TdmARInvoice::CheckWarehouse(int warehouseID)
{
    TIBSQL& q = Statement("warehouse");
    ExecSQLValues(q, QStringLiteral("select 1 from WAREHS where WAREHOUSEID = ?"), {warehouseID});
    const bool found = !q.Eof();
    q.Close();
    if (!found)
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_WAREHOUSE.Text()}));
    CheckWarehouseSuspended(q, warehouseID);
    q.Close();
}

void TdmARInvoice::SetLineWarehouseID(int i, int warehouseID)
{
    if (i < 0 || i >= int(FLines.size()))
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_ITEM.Text()}));
    const TARInvoiceLine& current = FLines[size_t(i)];
    if (warehouseID != current.WarehouseID) {
        // The goods of a delivered line left from the delivery's warehouse.
        if (current.DOID > 0)
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_3.Text(), {STR_WAREHOUSE.Text()}));
        if (warehouseID >= 0)
            CheckWarehouse(warehouseID);
    }
    TARInvoiceLine& l = EditLine(i);
    l.WarehouseID = warehouseID;
}

void TdmARInvoice::SetLineDeptID(int i, int deptID)
{
    if (deptID > 0 && Line(i).ItemNo == QLatin1String("-1"))
        throw Exception(Format(MSG_NOT_REQUIRED.Text(), {STR_DEPARTMENT.Text()}));
    TARInvoiceLine& l = EditLine(i);
    l.DeptID = deptID;
    MembersTakeGroupAnalysis(i);
}

void TdmARInvoice::SetLineSerialNumbers(int i, const std::vector<TARInvoiceSerial>& numbers)
{
    if (i < 0 || i >= int(FLines.size()))
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_ITEM.Text()}));
    const QString itemNo = FLines[size_t(i)].ItemNo;
    std::vector<TARInvoiceSerial> found;
    TIBSQL& q = Statement("serial number of item");
    for (const TARInvoiceSerial& n : numbers) {
        const QString number = n.SerialNumber.trimmed();
        if (number.isEmpty() || n.Quantity.Raw() <= 0)
            continue;
        ExecSQLValues(q, QStringLiteral("select SNID from SERIALNUMBERS where ITEMNO = ? and SERIALNUMBER = ?"),
                      {itemNo, number});
        const int id = q.Eof() ? 0 : q.Fields(0).AsInteger();
        q.Close();
        if (id <= 0)
            throw Exception(STR_SNNOTFOUND.Text() + QStringLiteral(": ") + number);
        found.push_back({id, number, n.Quantity});
    }
    // A line gives out no more numbers (a batch: no more of its quantity) than it sells; fewer
    // wait for the rest, which the save asks for when the item forces them.
    Currency chosen;
    for (const TARInvoiceSerial& n : found)
        chosen += n.Quantity;
    if (chosen > FLines[size_t(i)].Quantity * FLines[size_t(i)].UnitRatio)
        throw Exception(STR_SNMORETHANQTY.Text());
    CheckLineSerialNumbersRemovable(i, found, false);
    TARInvoiceLine& l = EditLine(i);
    l.Serials = std::move(found);
}

void TdmARInvoice::ValidateLineSerialNumbers(int i, const TSNMessageCallback& showMessage,
                                             const TSNEntryCallback& showEntry)
{
    if (i < 0 || i >= int(FLines.size()))
        return;
    const auto line = [this, i]() -> const TARInvoiceLine& { return FLines[size_t(i)]; };
    if (!line().ManageSN || line().DOID > 0 || line().ItemType != 0 || line().ItemNo.isEmpty())
        return;
    const QString itemNo = line().ItemNo;
    const auto entered = [&] {
        Currency sum;
        for (const TARInvoiceSerial& n : line().Serials)
            sum += n.Quantity;
        return sum;
    };
    const auto required = [&] { return line().Quantity * line().UnitRatio; };
    const auto abort = [] { throw EAbort(QStringLiteral("ERRHAVENOSN")); };
    if (line().ForceSN) {
        if (entered() == required())
            return;
        if (showMessage)
            showMessage(QString(),
                        Format(STR_MUSTHAVESERIALNUMBER.Text() + QLatin1Char('\r') + STR_SELECTSERIALNUMBERQTY.Text(),
                               {itemNo, static_cast<int>(required().Trunc())}),
                        TMsgDlgType::mtError, mbOK);
        if (showEntry)
            showEntry();
        if (i >= int(FLines.size()) || entered() == required())
            return;
        const QString incomplete = Format(MSG_SNHASNOTCOMPLETELYENTERED.Text(), {itemNo});
        if (!showMessage)
            throw Exception(incomplete);
        showMessage(QString(), incomplete, TMsgDlgType::mtError, mbOK);
        abort();
    }
    if (entered() > required()) {
        if (showMessage)
            showMessage(QString(), STR_SNMORETHANQTY.Text(), TMsgDlgType::mtError, mbOK);
        if (showEntry)
            showEntry();
        abort();
    }
    const TPreferenceData* prefs = GetPreferenceData();
    if (entered() < required() && prefs && prefs->WarnSerialNumberNotSet && showMessage &&
        showMessage(QString(), Format(MSG_WARNSNHASNOTCOMPLETELYENTERED.Text(), {itemNo}),
                    TMsgDlgType::mtConfirmation, mbYes | mbNo) == mrYes) {
        if (showEntry)
            showEntry();
        abort();
    }
}

Currency TdmARInvoice::ReturnedBaseQuantity(int seq)
{
    if (FNew || FHeader.ARInvoiceID <= 0 || seq <= 0)
        return Currency();
    return SelectCurrency(Statement("returned of line"),
                          QStringLiteral("SELECT coalesce(SUM(cast(D.QUANTITY * iif(coalesce(D.UNITRATIO, 0) = 0, 1, "
                                         "D.UNITRATIO) as numeric(18, 4))), 0) FROM ARREFDET D INNER JOIN ARREFUND M ON "
                                         "D.ARREFUNDID=M.ARREFUNDID WHERE D.INVOICESEQ=? AND M.ARINVOICEID=?"),
                          {seq, FHeader.ARInvoiceID});
}

void TdmARInvoice::CheckReturnedQuantity(const TARInvoiceLine& l, Currency quantity)
{
    const Currency returned = ReturnedBaseQuantity(l.Seq);
    if (returned.Raw() <= 0 || quantity * l.UnitRatio >= returned)
        return;
    const QString unit =
        SelectText(Statement("base unit"), QStringLiteral("Select UNIT1 FROM ITEM where ITEMNO=?"), {l.ItemNo});
    throw Exception(Format(ReturnText::QTY_BELOW_RETURNED.Text(),
                           {FormatFloat(QStringLiteral("#,##0.####"), returned.ToDouble()) + QLatin1Char(' ') + unit}));
}

void TdmARInvoice::CheckLineSerialNumbersRemovable(int i, const std::vector<TARInvoiceSerial>& kept, bool lineGoes)
{
    const TARInvoiceLine& l = FLines[size_t(i)];
    if (l.ItemHistID <= 0 || l.DOID > 0 || FHeader.ARInvoiceID <= 0)
        return;
    const auto stored = std::find_if(FStoredLines.begin(), FStoredLines.end(), [&](const TARInvoiceLine& s) {
        return s.Seq == l.Seq && s.ItemHistID == l.ItemHistID;
    });
    if (stored == FStoredLines.end() || stored->Serials.empty())
        return;
    TIBSQL& q = Statement("serial number removable");
    if (lineGoes)
        CheckLineSNsDeletable(q, l.ItemHistID);
    // The item histories of the returns that took this line's goods back.
    std::vector<int> returned;
    ExecSQLValues(q, QStringLiteral("Select ItemhistID from ARRefDet where INVDO=? and InvoiceSeq=?"),
                  {FHeader.ARInvoiceID, l.Seq});
    for (; !q.Eof(); q.Next())
        if (!q.Fields(0).IsNull())
            returned.push_back(q.Fields(0).AsInteger());
    q.Close();
    for (const TARInvoiceSerial& n : stored->Serials) {
        const bool stays = std::any_of(kept.begin(), kept.end(), [&](const TARInvoiceSerial& k) { return k.SNID == n.SNID; });
        if (stays)
            continue;
        for (int itemHistID : returned)
            if (SelectExists(q, QStringLiteral("Select 1 from SNHistory where ItemHistID=? and SNID=?"), {itemHistID, n.SNID}))
                throw Exception(Format(ReturnText::SN_USED_IN_RETURN.Text(), {n.SerialNumber}));
        // A unique number in stock again since this line sold it (bought back by another
        // document) would be in stock twice once this line gives it back.
        ExecSQLValues(q, QStringLiteral("select s.SNTYPE, (select coalesce(sum(h.QUANTITY * h.SNSIGN), 0) from SNHISTORY h "
                                        "where h.SNID = s.SNID) from SERIALNUMBERS s where s.SNID = ?"),
                      {n.SNID});
        const bool unique = !q.Eof() && (q.Fields(0).IsNull() || q.Fields(0).AsInteger() != 2);
        const Currency stock = q.Eof() ? Currency() : q.Fields(1).AsCurrency();
        q.Close();
        if (unique && stock.Raw() > 0)
            throw Exception(Format(STR_CANNOTDELETESNDETAIL.Text(), {n.SerialNumber}));
    }
}

void TdmARInvoice::DeleteLine(int i)
{
    CheckNotOpeningBalance();
    CheckDPLineNotUsed(Line(i));
    EditLine(i);
    const TARInvoiceLine& l = FLines[size_t(i)];
    const size_t end = l.ItemType == 3 ? GroupEnd(i) : size_t(i) + 1;
    for (size_t k = size_t(i); k < end; ++k) {
        const TARInvoiceLine& gone = FLines[k];
        if (!FNew && ReturnedBaseQuantity(gone.Seq).Raw() > 0)
            throw Exception(Format(ReturnText::LINE_RETURN_EXISTS.Text(), {gone.ItemNo}));
        CheckLineSerialNumbersRemovable(int(k), {}, true);
    }
    FGroupSeqs.erase(std::remove(FGroupSeqs.begin(), FGroupSeqs.end(), l.Seq), FGroupSeqs.end());
    FLines.erase(FLines.begin() + i, FLines.begin() + long(end));
    // With no line left the invoice carries no freight or discount; the orders' come back in
    // the share the lines left bill of them.
    if (FLines.empty()) {
        FHeader.CashDiscount = Currency();
        FHeader.Freight = Currency();
    }
    // A down-payment invoice its keyed down-payment line made is an ordinary one again without it.
    if (FDPInvoiceByLine && std::none_of(FLines.begin(), FLines.end(),
                                         [](const TARInvoiceLine& d) { return d.ItemNo == QLatin1String("-1"); })) {
        FHeader.GetFromOther = 0;
        FDPInvoiceByLine = false;
    }
    TakeFreightAndDiscountFromOrders();
    Recompute();
}
