// The purchase return module: its lines (the price a line goes back at, the invoice lines it
// returns and what they have left, stock, units, serial numbers) and the totals.

#include "purchase/DebitMemoDM.h"
#include "purchase/DebitMemoDMInternal.h"

#include "purchase/DebitMemoText.h"
#include "core/PurchaseText.h"

#include "core/LockConflictUnit.h"
#include "core/ReturnDocument.h"
#include "core/ParentChild.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityLookup.h"
#include "core/UtilityMasterRecord.h"
#include "core/UtilityQuery.h"
#include "core/UtilitySerialNumber.h"
#include "fb/IBError.h"
#include "fb/IBSQL.h"
#include "core/ItemCons.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "core/ARInvoiceAmounts.h"
#include "settings/Registry.h"

#include <QtCore/QVariant>
#include <algorithm>

using namespace ProjectResourceString;

// ---- lines

// The default price of a line taken from a purchase invoice: what one base unit of the goods cost
// on the invoice (its item history's cost, in the invoice's currency), less its share of the
// expenses charged into the cost and of the invoice's tax rounding, with the taxes put back when
// the invoice is tax-inclusive, for one unit of the line. A receipt of goods is returned at its
// own cost: no price.
Currency TdmDebitMemo::GetReturnUnitPrice(const TInfo_PIDet& s, Currency unitRatio)
{
    if (FInfo.IsItemReceipt)
        return Currency();
    TIBSQL& q = Statement("return price");
    ExecSQLValues(q, QStringLiteral("select i.COST, a.TAXCODES, a.ITEMHISTID from ITEMHIST i, APITMDET a where "
                                    "a.APINVOICEID = ? and a.SEQ = ? and i.ITEMHISTID = a.ITEMHISTID"),
                  {s.APInvoiceID, s.Seq});
    if (q.Eof()) {
        q.Close();
        // No stock of its own (a non-inventory line, a bill of a receipt): the line's own cost.
        ExecSQLValues(q, QStringLiteral("select ITEMCOST from APITMDET where APINVOICEID = ? and SEQ = ?"),
                      {s.APInvoiceID, s.Seq});
        if (q.Eof()) {
            q.Close();
            throw EAssertionFailed(QStringLiteral("The returned line is not on its invoice"));
        }
        const Currency cost = CurOf(q, 0);
        q.Close();
        return cost;
    }
    const Currency homeCost = CurOf(q, 0);
    const QString taxCodes = q.Fields(1).AsString().trimmed();
    const int itemHistID = IntOf(q, 2);
    q.Close();
    if (unitRatio.Raw() == 0)
        throw EAssertionFailed(QStringLiteral("Unit ratio of a returned line is 0"));
    const TInfo_PI& p = FInfo;
    // The cost in the bill's currency, C = cost x a / b (raw values): multiplied by the bill's
    // rate for an inverse rate, divided otherwise.
    const Currency rate = RatioOrOne(p.Rate);
    const __int128 a = p.RateType == 1 ? rate.Raw() : Currency(1).Raw();
    const __int128 b = p.RateType == 1 ? Currency(1).Raw() : rate.Raw();
    const bool first = itemHistID == p.FirstInventoryItemHistID;
    const Currency difference = p.TaxRoundingDifference;
    const Currency absDifference = difference.Raw() < 0 ? -difference : difference;
    // The bill's tax rounding: spread over the lines by their cost when it is large, else all on
    // the first stock line; rounded on its own.
    Currency roundingShare;
    if (difference.Raw() != 0 && p.IsTaxable == 1 && p.InclusiveTax == 1) {
        const Currency grossAndFreight = p.GrossItemAmount + p.Freight;
        if (absDifference > Currency(1)) {
            // C x D / (rate x (gross + freight) x fiscal): raw = cost a D 10^8 / (b rate G F).
            if (grossAndFreight.Raw() != 0)
                roundingShare = RawRatio({homeCost.Raw(), a, difference.Raw(), __int128(100000000)},
                                         {b, rate.Raw(), grossAndFreight.Raw(), p.FiscalRate.Raw()},
                                         RoundingPolicy::PurchaseReturnTaxRoundingShare);
        } else if (first && p.FirstInventoryBaseQty.Raw() != 0) {
            // D / fiscal / base quantity: raw = D 10^8 / (F Q).
            roundingShare = RawRatio({difference.Raw(), __int128(100000000)},
                                     {p.FiscalRate.Raw(), p.FirstInventoryBaseQty.Raw()},
                                     RoundingPolicy::PurchaseReturnTaxRoundingShare);
        }
    }
    // The freight the bill carried into the goods' cost stays with the bill: C - freight share is
    // C x base / (freight + base).
    __int128 kept = 1, whole = 1;
    if (p.Freight.Raw() != 0) {
        Currency base = p.NetItemAmount;
        if (difference.Raw() != 0 && absDifference <= Currency(1))
            base = first ? p.NetItemAmount + p.TaxRoundingDifference : p.InventoryAmount;
        if ((p.Freight + base).Raw() != 0) {
            kept = base.Raw();
            whole = (p.Freight + base).Raw();
        }
    }
    // The price: (C - freight share - rounding share + included taxes) x unit ratio, rounded
    // once. Without either share or included tax it is one exact ratio.
    const bool inclusive = p.IsTaxable == 1 && p.InclusiveTax == 1;
    if (roundingShare.Raw() == 0 && !inclusive)
        return RawRatio({homeCost.Raw(), a, kept, unitRatio.Raw()}, {b, whole, Currency(1).Raw()},
                        RoundingPolicy::PurchaseReturnPrice);
    // Otherwise M = C - freight share - rounding share stays exact; the included taxes X are
    // those of M taken as an amount (to four decimals). The return's tax arithmetic takes no cash
    // discount, and the fiscal rate it applies is taken off again, so X is M x the rates of the
    // line's taxes / 100 exactly: in raw values X = m (r1 + r2) / 10^6. The price,
    // (M + X) x unit ratio, is rounded once:
    // raw = C a kept ratio / (b whole 10^4) + (m (r1 + r2) - R 10^6) ratio / 10^10.
    __int128 taxes = 0;
    if (inclusive) {
        const Currency m = RawRatioSum({homeCost.Raw(), a, kept}, {b, whole}, {-__int128(roundingShare.Raw())}, {1},
                                       RoundingPolicy::PurchaseDocumentAmount);
        const __int128 rates = (HasCode(taxCodes, p.Tax1Code) ? __int128(p.Tax1Rate.Raw()) : 0) +
                               (HasCode(taxCodes, p.Tax2Code) ? __int128(p.Tax2Rate.Raw()) : 0);
        taxes = __int128(m.Raw()) * rates;
    }
    return RawRatioSum({homeCost.Raw(), a, kept, unitRatio.Raw()}, {b, whole, Currency(1).Raw()},
                       {taxes - __int128(roundingShare.Raw()) * 1000000, unitRatio.Raw()}, {RawPow10(10)},
                       RoundingPolicy::PurchaseReturnPrice);
}

// The net price and the taxable amounts of a line at the document's taxes.
void TdmDebitMemo::PriceLine(TDebitMemoLine& l) const
{
    Currency t1, t2, net;
    TAPInvoice::SplitLineTaxes(l.TaxCodes, FInfo.Tax1Code, FInfo.Tax2Code, QString(), FHeader.InclusiveTax ? 1 : 0,
                               FInfo.Tax1Rate, FInfo.Tax2Rate, l.Quantity, l.BrutoUnitPrice, t1, t2, &net);
    l.UnitPrice = net;
    l.TaxableAmount1 = t1;
    l.TaxableAmount2 = t2;
}

int TdmDebitMemo::LineWarehouse(const TDebitMemoLine& l) const
{
    if (l.ItemType != 0)
        return 0;
    return DocumentLineWarehouse(l.WarehouseID, FHeader.WarehouseID);
}

bool TdmDebitMemo::ExceedsSourceQuantity(const TDebitMemoLine& l)
{
    if (l.InvRI <= 0 || l.InvoiceSeq <= 0)
        return false;
    return SourceBaseQuantity(l.InvRI, l.InvoiceSeq) < Times(l.Quantity, l.UnitRatio) + TakenOfSource(l.InvRI, l.InvoiceSeq, l.Seq);
}

// A line never takes back more than its source line took in, less what was returned and billed
// of it; where the company allows returns beyond the invoice and the source is a posted invoice,
// such a line becomes a free line instead.
void TdmDebitMemo::CheckSourceQuantity(TDebitMemoLine& l)
{
    if (!ExceedsSourceQuantity(l))
        return;
    if (!MayReturnBeyondSource())
        throw Exception(DebitMemoText::RETURN_OVER_PURCHASE.Text());
    // Gone beyond the bill's line, the goods go back against neither that line nor the order line
    // it billed: counted against the order, they would open it for more than was ordered.
    l.InvoiceSeq = 0;
    l.InvRI = 0;
    l.POID = 0;
    l.POSeq = 0;
}

// A free line of a return against a purchase invoice (one that went beyond its line, and was
// unlinked) goes back against the invoice's first line of its item again once it fits there: a
// line of the invoice no other line of the return takes, whose quantity still has room for it.
void TdmDebitMemo::RelinkFreeLine(TDebitMemoLine& l)
{
    if (l.InvoiceSeq > 0 || FHeader.WithoutPI || FHeader.APInvoiceID <= 0 || FInfo.IsItemReceipt)
        return;
    const int seq = SelectInteger(Statement("relink source"),
                                  QStringLiteral("select coalesce(min(SEQ), 0) from APITMDET where APINVOICEID = ? and "
                                                 "ITEMNO = ?"),
                                  {FHeader.APInvoiceID, l.ItemNo});
    if (seq <= 0)
        return;
    for (const TDebitMemoLine& o : FLines)
        if (&o != &l && o.InvRI == FHeader.APInvoiceID && o.InvoiceSeq == seq)
            return;
    TDebitMemoLine linked = l;
    linked.InvRI = FHeader.APInvoiceID;
    linked.InvoiceSeq = seq;
    if (ExceedsSourceQuantity(linked))
        return;
    TInfo_PIDet source;
    if (!source.Load(Statement("source line"), FHeader.APInvoiceID, seq))
        return;
    l.InvRI = FHeader.APInvoiceID;
    l.InvoiceSeq = seq;
    l.POID = source.POID;
    l.POSeq = source.POSeq;
}

// The stock the line takes out must be there, unless the company allows negative stock (then the
// clerk is asked).
void TdmDebitMemo::CheckStock(const TDebitMemoLine& l)
{
    if (l.ItemType != 0 || l.ItemNo.isEmpty())
        return;
    const int warehouse = LineWarehouse(l);
    Currency wanted, storedOwn;
    for (const TDebitMemoLine& o : FLines)
        if (o.ItemNo == l.ItemNo && LineWarehouse(o) == warehouse)
            wanted += Times(o.Quantity, o.UnitRatio);
    for (const TDebitMemoLine& s : FStoredLines)
        if (s.ItemNo == l.ItemNo && LineWarehouse(s) == warehouse)
            storedOwn += Times(s.Quantity, s.UnitRatio);
    const Currency onHand = SelectCurrency(Statement("stock"), QStringLiteral("select QUANTITY from GET_ITEMBALANCEWH(?, ?, ?)"),
                                           {QVariant::fromValue(EncodeDate(2099, 1, 1).ToQDate()), l.ItemNo, warehouse});
    const Currency available = onHand + storedOwn;
    if (wanted <= available)
        return;
    const QString name = SelectText(Statement("stock"), QStringLiteral("select NAME from WAREHS where WAREHOUSEID = ?"),
                                    {warehouse});
    const QString text = Format(MSG_ONHAND_NOT_ENOUGH.Text(), {l.ItemNo, name}) +
                         QStringLiteral("\r[Available Qty = %1 %2]")
                             .arg(FormatFloat(QStringLiteral("#,##0.##"), InUnit(available, l.UnitRatio).ToDouble()),
                                  l.ItemUnit);
    if (!Prefs() || !Prefs()->WarehouseQtyCanBeNegative)
        throw Exception(text);
    if (OnConfirmStockShortage && !OnConfirmStockShortage(text + QStringLiteral("\rDo you want to continue?")))
        Abort();
}

std::vector<TDebitMemoSourceLine> TdmDebitMemo::SourceLines()
{
    int n = 0;
    return ReadSourceLines<TDebitMemoSourceLine>(
        QStringLiteral("select SEQ, ITEMNO, ITEMOVDESC, ITEMUNIT, QUANTITY, UNITRATIO from APITMDET where APINVOICEID = ? "
                       "order by SEQ"),
        [&](TDebitMemoSourceLine& s) {
            s.Number = ++n;
            s.APInvoiceID = FHeader.APInvoiceID;
            return true;
        });
}

// Fills a line from the line of the document it returns: unit, price, description, taxes,
// custom fields, department, project, warehouse and, when the clerk agrees, all that is left.
void TdmDebitMemo::FillFromSource(TDebitMemoLine& l, const TInfo_PIDet& s, bool returnAll)
{
    TInfo_Item item;
    item.LoadItem(Statement("units"), s.ItemNo);
    Currency ratio = Currency(1);
    QString spelled;
    if (!item.FindUnit(s.ItemUnit, spelled, ratio))
        ratio = Currency(1);
    l.InvRI = s.APInvoiceID;
    l.InvoiceSeq = s.Seq;
    l.POID = s.POID;
    l.POSeq = s.POSeq;
    l.ItemUnit = s.ItemUnit;
    // A receipt's goods go back in the very ratio they came in.
    l.UnitRatio = FInfo.IsItemReceipt ? s.UnitRatio : ratio;
    l.BrutoUnitPrice = GetReturnUnitPrice(s, l.UnitRatio);
    l.PricedUnit.clear();
    l.Description = PickFreeText(s.ItemOvDesc);
    l.TaxCodes = s.TaxCodes;
    l.ItemReserved = s.ItemReserved;
    TIBSQL& u = Statement("usable");
    l.ProjectID = s.ProjectID > 0 && IsProjectUsable(u, s.ProjectID, false) ? s.ProjectID : 0;
    l.JobID = l.ProjectID > 0 ? s.JobID : 0;
    l.DeptID = s.DeptID > 0 && IsDepartmentUsable(u, s.DeptID) ? s.DeptID : 0;
    if (l.ItemType == 0) {
        if (MultiWarehouse() && WarehousePerLine())
            l.WarehouseID = s.WarehouseID >= 0 ? s.WarehouseID : FHeader.WarehouseID;
        else
            l.WarehouseID = WarehousePerLine() ? -1 : FHeader.WarehouseID;
    }
    l.Quantity = Currency();
    l.QtyControl = Currency();
    if (returnAll && (!OnConfirmReturnAll || OnConfirmReturnAll())) {
        const Currency left = Times(s.Quantity, s.UnitRatio) - TakenOfSource(s.APInvoiceID, s.Seq, l.Seq);
        if (left.Raw() > 0) {
            l.Quantity = InUnit(left, l.UnitRatio);
            if (s.Quantity.Raw() != 0)
                l.QtyControl = RawRatio({l.Quantity.Raw(), s.QtyControl.Raw()}, {s.Quantity.Raw()},
                                        RoundingPolicy::PurchaseDocumentAmount);
            if (l.QtyControl < Currency(1))
                l.QtyControl = Currency();
        }
    }
}

// The first line of the document with the item that no other line of this return uses, else the
// first line with the item; 0 when the document has none.
int TdmDebitMemo::FirstSourceLineOf(const QString& itemNo, int selfIndex)
{
    if (FHeader.APInvoiceID <= 0)
        return 0;
    TIBSQL& q = Statement("first source of item");
    ExecSQLValues(q, QStringLiteral("select SEQ from APITMDET where APINVOICEID = ? and ITEMNO = ? order by SEQ"),
                  {FHeader.APInvoiceID, itemNo});
    int found = 0, firstSeq = 0;
    for (; !q.Eof(); q.Next()) {
        const int seq = q.Fields(0).AsInteger();
        if (firstSeq == 0)
            firstSeq = seq;
        bool used = false;
        for (size_t k = 0; k < FLines.size(); ++k)
            if (int(k) != selfIndex && FLines[k].InvRI == FHeader.APInvoiceID && FLines[k].InvoiceSeq == seq)
                used = true;
        if (!used && found == 0)
            found = seq;
    }
    q.Close();
    return found > 0 ? found : firstSeq;
}

int TdmDebitMemo::AppendLine(const QString& itemNo)
{
    const QString item = itemNo.trimmed();
    if (item.isEmpty())
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_ITEM.Text()}));
    if (item == QLatin1String("-1"))
        throw Exception(Format(DebitMemoText::CANNOT_BE_USED.Text(), {STR_ITEM.Text() + QStringLiteral(" -1")}));
    if (FHeader.APInvoiceID <= 0 && !FHeader.WithoutPI)
        throw Exception(DebitMemoText::INVOICE_NOT_EXIST.Text());
    TDebitMemoLine l;
    l.ItemNo = item;
    LoadItem(l, true);
    const int seq = FirstSourceLineOf(item, -1);
    if (seq > 0)
        return AddSourceLine(seq);
    if (FInfo.IsItemReceipt && FHeader.APInvoiceID > 0)
        throw Exception(DebitMemoText::ONLY_RECEIPT_ITEMS.Text());
    if (!CanAddLinesFreely())
        throw Exception(DebitMemoText::LINE_NOT_IN_INVOICE.Text());
    BeginEdit();
    l.Seq = FNextSeq++;
    l.Quantity = Currency(1);
    if (l.ItemType == 0) {
        TIBSQL& q = Statement("item warehouse");
        if (MultiWarehouse() && WarehousePerLine()) {
            const int own = GetItemWarehouseID(q, item);
            l.WarehouseID = own >= 0 ? own : FHeader.WarehouseID;
        } else {
            l.WarehouseID = WarehousePerLine() ? -1 : FHeader.WarehouseID;
        }
    }
    PriceLine(l);
    FLines.push_back(l);
    Recompute();
    return int(FLines.size()) - 1;
}

void TdmDebitMemo::TakeReceiptPrices()
{
    BeginEdit();
    if (!IsFromItemReceipt())
        return;
    TIBSQL& q = Statement("source line");
    for (TDebitMemoLine& l : FLines) {
        TInfo_PIDet s;
        if (l.InvoiceSeq <= 0 || !s.Load(q, l.InvRI, l.InvoiceSeq))
            continue;
        l.BrutoUnitPrice = GetReturnUnitPrice(s, l.UnitRatio);
        l.PricedUnit.clear();
        l.TaxCodes = s.TaxCodes;
        PriceLine(l);
    }
    Recompute();
}

int TdmDebitMemo::AddSourceLine(int invoiceSeq)
{
    if (FHeader.APInvoiceID <= 0)
        throw Exception(DebitMemoText::INVOICE_NOT_EXIST.Text());
    TInfo_PIDet s;
    if (!s.Load(Statement("source line"), FHeader.APInvoiceID, invoiceSeq))
        throw Exception(DebitMemoText::LINE_NOT_IN_INVOICE.Text());
    TDebitMemoLine l;
    l.ItemNo = s.ItemNo;
    LoadItem(l, true);
    BeginEdit();
    l.Seq = -1;
    FillFromSource(l, s, true);
    // Nothing left of the bill's line: refused, unless returns may go beyond their invoice; then
    // the line starts empty and goes free of the bill's line once its quantity is typed.
    if (l.Quantity.Raw() <= 0 && !MayReturnBeyondSource() &&
        SourceBaseQuantity(s.APInvoiceID, s.Seq) <= TakenOfSource(s.APInvoiceID, s.Seq, -1))
        throw Exception(DebitMemoText::RETURN_OVER_PURCHASE.Text());
    l.Seq = FNextSeq++;
    PriceLine(l);
    FLines.push_back(l);
    Recompute();
    return int(FLines.size()) - 1;
}

int TdmDebitMemo::PickSourceLine(const QString& text)
{
    const QString head = text.section(QLatin1Char(';'), 0, 0).trimmed();
    bool ok = false;
    const int n = head.toInt(&ok);
    const auto lines = SourceLines();
    if (!ok || n < 1 || n > int(lines.size()))
        throw Exception(Format(DebitMemoText::PICK_OUT_OF_LIST.Text(), {head}));
    const TDebitMemoSourceLine& s = lines[size_t(n - 1)];
    if (SelectExists(Statement("pick suspended"),
                     QStringLiteral("select 1 from ITEM where ITEMNO = ? and coalesce(SUSPENDED, 0) = 1"), {s.ItemNo}))
        throw Exception(Format(MSG_ERROR_SUSPENDED.Text(), {STR_ITEM.Text()}));
    return AddSourceLine(s.Seq);
}

void TdmDebitMemo::SetLineItem(int i, const QString& itemNo)
{
    if (i < 0 || i >= int(FLines.size()))
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_ITEM.Text()}));
    if (itemNo.trimmed() == FLines[size_t(i)].ItemNo)
        return;
    // Another item is another line in its place.
    const TDebitMemoLine old = FLines[size_t(i)];
    const int index = AppendLine(itemNo);
    TDebitMemoLine added = FLines[size_t(index)];
    FLines.erase(FLines.begin() + index);
    added.Seq = old.Seq;
    FLines[size_t(i)] = added;
    Recompute();
}

void TdmDebitMemo::SetLineQuantity(int i, Currency quantity)
{
    ChangeLine(i, [&](TDebitMemoLine& l) {
        if (quantity.Raw() <= 0)
            throw Exception(MSG_GROUP_ZERO_QTY.Text());
        l.Quantity = quantity;
        CheckSourceQuantity(l);
        RelinkFreeLine(l);
        CheckStock(l);
    });
}

void TdmDebitMemo::SetLineUnit(int i, const QString& unit)
{
    ChangeLine(i, [&](TDebitMemoLine& l) {
        Currency ratio;
        QString spelled;
        if (!ReadItemUnit(Statement("units"), l.ItemNo, unit.trimmed(), spelled, ratio))
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_UNIT.Text() + QLatin1Char(' ') + unit.trimmed()}));
        // The price follows the unit: per base unit it stays what it was, worked out from the
        // unit and price the line was priced in.
        TInfo_Item item;
        item.LoadItem(Statement("units"), l.ItemNo);
        if (l.PricedUnit.isEmpty()) {
            l.PricedUnit = l.ItemUnit;
            l.PricedPrice = l.BrutoUnitPrice;
        }
        l.BrutoUnitPrice = item.ConvertQuantity(l.PricedUnit, spelled, l.PricedPrice);
        l.ItemUnit = spelled;
        l.UnitRatio = ratio;
        CheckSourceQuantity(l);
        RelinkFreeLine(l);
        CheckStock(l);
    });
}

void TdmDebitMemo::SetLinePrice(int i, std::optional<Currency> price)
{
    ChangeLine(i, [&](TDebitMemoLine& l) {
        if (IsFromItemReceipt() && l.InvoiceSeq > 0 && (!price || *price != l.BrutoUnitPrice))
            throw Exception(DebitMemoText::RECEIPT_PRICE_LOCKED.Text());
        // Only a price left empty is refused; any amount typed is the line's price.
        if (!price)
            throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_UNITPRICE.Text()}));
        l.BrutoUnitPrice = *price;
        l.PricedUnit.clear();
    });
}

void TdmDebitMemo::SetLineDescription(int i, const QString& text)
{
    ChangeLine(i, [&](TDebitMemoLine& l) { l.Description = text.left(240); });
}

void TdmDebitMemo::SetLineTaxCodes(int i, const QString& codes)
{
    ChangeLine(i, [&](TDebitMemoLine& l) {
        const QString upper = codes.trimmed().toUpper();
        const QString all = GetAllTaxCodes(Statement("tax codes"));
        QString kept;
        for (const QChar c : upper)
            if (all.contains(c) && !kept.contains(c))
                kept += c;
        l.TaxCodes = kept.left(3);
    });
}

void TdmDebitMemo::SetLineDeptID(int i, int deptID)
{
    ChangeLine(i, [&](TDebitMemoLine& l) {
        if (deptID > 0 && !IsDepartmentUsable(Statement("usable"), deptID))
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {O_Department.Text()}));
        l.DeptID = std::max(0, deptID);
    });
}

void TdmDebitMemo::SetLineProjectID(int i, int projectID)
{
    ChangeLine(i, [&](TDebitMemoLine& l) {
        if (projectID > 0 && !IsProjectUsable(Statement("usable"), projectID, false))
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_PROJ.Text()}));
        if (projectID != l.ProjectID)
            l.JobID = 0;
        l.ProjectID = std::max(0, projectID);
    });
}

void TdmDebitMemo::SetLineJobID(int i, int jobID)
{
    ChangeLine(i, [&](TDebitMemoLine& l) {
        if (jobID > 0 && !SelectExists(Statement("job"), QStringLiteral("select 1 from PROJECTJOB where ID = ? and PROJECTID = ?"),
                                       {jobID, l.ProjectID}))
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {DebitMemoText::JOB.Text()}));
        l.JobID = std::max(0, jobID);
    });
}

void TdmDebitMemo::SetLineWarehouseID(int i, int warehouseID)
{
    ChangeLine(i, [&](TDebitMemoLine& l) {
        if (l.ItemType != 0) {
            if (warehouseID >= 0)
                throw Exception(DebitMemoText::WAREHOUSE_NOT_ALLOWED.Text());
            l.WarehouseID = -1;
            return;
        }
        if (warehouseID < 0)
            throw Exception(DebitMemoText::WAREHOUSE_NEEDED.Text());
        TIBSQL& q = Statement("warehouse");
        ExecSQLValues(q, QStringLiteral("select NAME, coalesce(SUSPENDED, 0) from WAREHS where WAREHOUSEID = ?"), {warehouseID});
        if (q.Eof()) {
            q.Close();
            throw Exception(Format(DebitMemoText::NOT_FOUND_PRESS_ESC.Text(), {STR_WAREHOUSE.Text()}));
        }
        const QString name = q.Fields(0).AsString();
        const bool suspended = IntOf(q, 1) == 1;
        q.Close();
        if (suspended && WarehousePerLine())
            throw Exception(Format(MSG_ERROR_SUSPENDED.Text(), {name}));
        l.WarehouseID = warehouseID;
        CheckStock(l);
    });
}

void TdmDebitMemo::SetLineReserved(int i, int index, const QString& value)
{
    if (index < 1 || index > 10)
        return;
    ChangeLine(i, [&](TDebitMemoLine& l) { l.ItemReserved[size_t(index - 1)] = value.left(80); });
}

void TdmDebitMemo::SetLineSerialNumbers(int i, const QStringList& numbers, const QMap<QString, Currency>& batchQuantities)
{
    QStringList clean;
    QMap<QString, Currency> quantities;
    for (const QString& n : numbers) {
        const QString t = n.trimmed();
        if (t.isEmpty())
            continue;
        if (clean.contains(t))
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {t}));
        clean << t.left(50);
        auto given = batchQuantities.constFind(n);
        if (given == batchQuantities.cend())
            given = batchQuantities.constFind(t);
        if (given == batchQuantities.cend())
            continue;
        if (given.value().Raw() <= 0)
            throw Exception(Format(MSG_MUST_BIGGER_THAN_ZERO.Text(), {STR_QUANTITY.Text()}));
        quantities.insert(clean.last(), given.value());
    }
    ChangeLine(i, [&](TDebitMemoLine& l) {
        if (!l.ManageSN || l.ItemType != 0) {
            if (!clean.isEmpty())
                throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_ITEM.Text()}));
            return;
        }
        if (SerialQuantityOf(clean, quantities) > Times(l.Quantity, l.UnitRatio))
            throw Exception(STR_SNMORETHANQTY.Text());
        l.Serials = clean;
        l.SerialQuantities = quantities;
    });
}

// The line's SNHISTORY rows made to hold what the line holds (they are gone when the
// transaction was rolled back, or the numbers were set without the entry).
void TdmDebitMemo::WriteLineSerialRows(const TDebitMemoLine& l)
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
        wanted.insert(number, LineSerialQuantity(l.SerialQuantities, number));
    if (present == wanted)
        return;
    RunInSavepoint(*FSQL, [&] {
        ExecSQLValues(q, QStringLiteral("delete from SNHISTORY where ITEMHISTID = ?"), {l.ItemHistID});
        q.Close();
        for (auto it = wanted.cbegin(); it != wanted.cend(); ++it) {
            ExecSQLValues(q, QStringLiteral("select SNID from SERIALNUMBERS where ITEMNO = ? and SERIALNUMBER = ?"),
                          {l.ItemNo, it.key()});
            const int snid = q.Eof() ? 0 : q.Fields(0).AsInteger();
            q.Close();
            // A number no longer on file stays on the line only: the save refuses it.
            if (snid <= 0)
                continue;
            HoldSerialNumber(Statement("serial hold"), snid, it.key());
            ExecSQLValues(q, QStringLiteral("insert into SNHISTORY (ITEMHISTID, SNID, QUANTITY, SNSIGN) values (?, ?, ?, -1)"),
                          {l.ItemHistID, snid, Cur(it.value())});
            q.Close();
        }
    });
}

bool TdmDebitMemo::LineLacksSerialNumbers(int i) const
{
    if (i < 0 || i >= int(FLines.size()))
        return false;
    const TDebitMemoLine& l = FLines[size_t(i)];
    return l.ManageSN && l.ForceSN && l.ItemType == 0 && !l.ItemNo.isEmpty() &&
           SerialQuantityOf(l.Serials, l.SerialQuantities) < Times(l.Quantity, l.UnitRatio);
}

TInsertSNForm_Data TdmDebitMemo::LineSerialNumberData(int i)
{
    if (i < 0 || i >= LineCount() || !FLines[size_t(i)].ManageSN || FLines[size_t(i)].ItemType != 0 ||
        FLines[size_t(i)].ItemNo.isEmpty())
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_ITEM.Text()}));
    StartTransaction();
    TDebitMemoLine& l = EditLine(i);
    if (l.ItemHistID <= 0)
        l.ItemHistID = SelectInteger(Statement("history ids"), QStringLiteral("select ItemHistID from GETITEMHISTID"));
    if (l.UnitRatio.Raw() <= 0)
        l.UnitRatio = Currency(1);
    FSerialEntryHistIDs.insert(l.ItemHistID);
    WriteLineSerialRows(l);
    FSerialEntryLastSNID = LastSerialNumberID(Statement("serial last"));
    TInsertSNForm_Data d;
    d.SNDetail = l.ItemHistID;
    d.SNTransaction = FTransaction;
    d.SNItemNo = l.ItemNo;
    d.SNDirection = -1;
    d.BaseQuantity = Times(l.Quantity, l.UnitRatio);
    d.CheckOverQuantity = false;
    d.WarnDuplicateSN = false;
    d.SalesReturnID = 0;
    return d;
}

void TdmDebitMemo::TakeLineSerialNumbers(int i)
{
    TDebitMemoLine& l = EditLine(i);
    if (l.ItemHistID <= 0)
        return;
    TIBSQL& q = Statement("serial entry");
    const TLineSerialNumbers numbers = TakeEntrySerialNumbers(q, l.ItemNo, FSerialEntryLastSNID, l.ItemHistID);
    l.Serials = numbers.Numbers;
    l.SerialQuantities = numbers.BatchQuantities;
    Recompute();
}

void TdmDebitMemo::DeleteLine(int i)
{
    EditLine(i);
    FLines.erase(FLines.begin() + i);
    Recompute();
}

Currency TdmDebitMemo::ConvertUnitPrice(int i, const QString& fromUnit, Currency price)
{
    if (i < 0 || i >= int(FLines.size()))
        return Currency();
    const TDebitMemoLine& l = FLines[size_t(i)];
    TInfo_Item item;
    item.LoadItem(Statement("units"), l.ItemNo);
    return item.ConvertQuantity(fromUnit, l.ItemUnit, price);
}

// The two taxes from the lines' taxable amounts at the document's rates (none when the return is
// not taxable), rounded by the company's tax rounding, and the amounts of the return.
void TdmDebitMemo::Recompute()
{
    TDebitMemoHeader& h = FHeader;
    Currency amount, t1, t2;
    for (const TDebitMemoLine& l : FLines) {
        amount += l.ExtAmount();
        t1 += l.TaxableAmount1;
        t2 += l.TaxableAmount2;
    }
    h.InvoiceAmount = amount;
    h.TaxableTotal1 = t1;
    h.TaxableTotal2 = t2;
    TInvoiceTaxAmount tax1, tax2;
    FRetInvoice.CalcInvoiceTaxes(FInfo.RateType, tax1, t1, t2, FInfo.Tax1Rate, FInfo.Tax2Rate, FInfo.FiscalRate, Currency(),
                                 h.IsTaxable ? Currency(1) : Currency(), tax2);
    FTax.SetRateType(FInfo.RateType != 0);
    FTax.SetFiscalRate(FInfo.FiscalRate);
    FTax.SetTax1Amount(FInfo.Tax1ID > 0 ? tax1.Rounded(RoundingPolicy::PurchaseReturnTax) : Currency());
    FTax.SetTax2Amount(FInfo.Tax2ID > 0 ? tax2.Rounded(RoundingPolicy::PurchaseReturnTax) : Currency());
    const bool taxable = h.IsTaxable;
    h.Tax1Amount = taxable && FTax.Tax1Amount().Raw() > 0 ? FTax.Tax1Amount() : Currency();
    h.Tax2Amount = taxable && FTax.Tax2Amount().Raw() > 0 ? FTax.Tax2Amount() : Currency();
    h.RoundedTax1Amount = h.Tax1Amount.Raw() != 0 ? FTax.RoundedTax1Amount() : Currency();
    h.RoundedTax2Amount = h.Tax2Amount.Raw() != 0 ? FTax.RoundedTax2Amount() : Currency();
    h.Tax1DocAmount = h.Tax1Amount.Raw() != 0 ? FTax.DocumentTax1Amount() : Currency();
    h.Tax2DocAmount = h.Tax2Amount.Raw() != 0 ? FTax.DocumentTax2Amount() : Currency();
}
