// The sales return module: its lines (the invoice lines they bring back and what those have left,
// grouped items and their members, serial numbers, prices and units), the rest of an invoice the
// last return takes, and the totals.

#include "CreditMemoDM.h"
#include "CreditMemoDMInternal.h"

#include "core/CheckTax.h"
#include "core/DocumentStatements.h"
#include "core/ItemCons.h"

#include "core/ARInvoiceAmounts.h"
#include "core/ReturnDocument.h"
#include "ReturnText.h"

#include "core/ParentChild.h"
#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityAmount.h"
#include "core/UtilityItem.h"
#include "core/UtilityLookup.h"
#include "core/UtilityQuery.h"
#include "core/PurchaseText.h"
#include "fb/IBError.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "settings/Registry.h"

#include <algorithm>
#include <map>

using namespace ProjectResourceString;
using namespace SalesAmounts;

// ---- lines

void TdmCreditMemo::PriceLine(TCreditMemoLine& l) const
{
    const TCreditMemoHeader& h = FHeader;
    // A line's quantity times its price must stay within the fifteen digits an amount has.
    constexpr __int128 limit = __int128(922337203685477) * Currency::Scale * Currency::Scale;
    const __int128 gross = __int128(l.Quantity.Raw()) * l.BruttoUnitPrice.Raw();
    if (gross > limit || gross < -limit)
        throw Exception(Format(MSG_LIMIT_EXCEEDED.Text(), {STR_15Digit.Text()}));
    l.UnitPrice = NetUnitPrice(h.Tax1Code, h.Tax2Code, h.InclusiveTax, l.TaxCodes, l.BruttoUnitPrice, h.Tax2Rate, h.Tax1Rate);
    l.Amount = LineAmount(l.ItemDiscPC, l.BruttoUnitPrice, l.Quantity, ReturnRule);
    l.DiscountValue = LineDiscount(l.ItemDiscPC, l.BruttoUnitPrice, l.Quantity, h.Tax1Code, h.Tax2Code, l.TaxCodes,
                                   h.InclusiveTax, h.Tax1Rate, h.Tax2Rate);
    l.DiscountTax = Currency();
    if (h.InclusiveTax && l.DiscountValue.Raw() != 0)
        l.DiscountTax = Times(l.Quantity, l.BruttoUnitPrice) - l.Amount - l.DiscountValue;
    if (!h.CustomerIsTaxable || h.SourceIsDO) {
        l.TaxableAmount1 = l.TaxableAmount2 = Currency();
        return;
    }
    const TTaxable t = TaxableAmounts(h.InclusiveTax, l.TaxCodes, h.Tax2Code, h.Tax1Code, l.Amount, h.Tax2Rate, h.Tax1Rate);
    l.TaxableAmount1 = t.Amount1;
    l.TaxableAmount2 = t.Amount2;
}

int TdmCreditMemo::LineWarehouse(const TCreditMemoLine& l) const
{
    return DocumentLineWarehouse(l.WarehouseID, FHeader.WarehouseID);
}

// More than the source line has left: where any item may come back, a line of a sales invoice
// lets go of its source line and comes back as a free line; otherwise it is refused.
void TdmCreditMemo::CheckSourceQuantity(TCreditMemoLine& l)
{
    if (l.InvDO <= 0 || l.InvoiceSeq <= 0)
        return;
    const Currency sold = SourceBaseQuantity(l.InvDO, l.InvoiceSeq);
    const Currency taken = TakenOfSource(l.InvDO, l.InvoiceSeq, l.Seq);
    if (sold >= Times(l.Quantity, l.UnitRatio) + taken)
        return;
    if (FAnyItem && !FHeader.SourceIsDO) {
        l.InvDO = 0;
        l.InvoiceSeq = 0;
        return;
    }
    throw Exception(Format(ReturnText::OVER_DELIVERED.Text(), {STR_QUANTITY.Text()}));
}

std::vector<TCreditMemoSourceLine> TdmCreditMemo::SourceLines()
{
    // A line whose description begins with "--" is a remark, not goods.
    return ReadSourceLines<TCreditMemoSourceLine>(
        QStringLiteral("select d.SEQ, d.ITEMNO, d.ITEMOVDESC, d.ITEMUNIT, d.QUANTITY, d.UNITRATIO from ARINVDET d join "
                       "ITEM i on i.ITEMNO = d.ITEMNO where d.ARINVOICEID = ? and coalesce(i.SUSPENDED, 0) = 0 and "
                       "coalesce(i.ITEMTYPE, 0) <> 2 and d.QUANTITY > coalesce(d.SISTATQTY, 0) and d.ITEMNO <> '-1' "
                       "order by d.SEQ"),
        [](TCreditMemoSourceLine& s) { return !s.Description.startsWith(QLatin1String("--")); });
}

int TdmCreditMemo::AddSourceLine(int invoiceSeq, bool returnAll, bool ask)
{
    if (FHeader.ARInvoiceID <= 0)
        throw Exception(ReturnText::INVOICE_NOT_EXIST.Text());
    TIBSQL& q = Statement("source line");
    ExecSQLValues(q, QStringLiteral("select ITEMNO, ITEMOVDESC, ITEMUNIT, UNITRATIO, BRUTOUNITPRICE, ITEMDISCPC, TAXCODES, "
                                    "WAREHOUSEID, DEPTID, PROJECTID, QUANTITY, QTYCONTROL, ITEMRESERVED1, ITEMRESERVED2, "
                                    "ITEMRESERVED3, ITEMRESERVED4, ITEMRESERVED5, ITEMRESERVED6, ITEMRESERVED7, "
                                    "ITEMRESERVED8, ITEMRESERVED9, ITEMRESERVED10 from ARINVDET where "
                                    "ARINVOICEID = ? and SEQ = ?"),
                  {FHeader.ARInvoiceID, invoiceSeq});
    if (q.Eof()) {
        q.Close();
        throw Exception(ReturnText::LINE_NOT_IN_INVOICE.Text());
    }
    TCreditMemoLine l;
    l.ItemNo = q.Fields(0).AsString();
    QString description = q.Fields(1).AsString();
    if (const int colon = description.indexOf(QLatin1Char(':')); colon >= 0)
        description[colon] = QLatin1Char(' ');
    l.Description = description;
    l.ItemUnit = q.Fields(2).AsString();
    const TPreferenceData* prefs = GetPreferenceData();
    const bool multiUnit = !prefs || prefs->MultiUnit;
    const Currency sourceRatio = RatioOrOne(CurOf(q, 3));
    l.UnitRatio = multiUnit ? sourceRatio : Currency(1);
    l.BruttoUnitPrice = FHeader.SourceIsDO ? Currency() : CurOf(q, 4);
    l.ItemDiscPC = FHeader.SourceIsDO ? QString() : q.Fields(5).AsString();
    l.TaxCodes = FHeader.SourceIsDO ? QString() : q.Fields(6).AsString().trimmed();
    l.WarehouseID = DocumentFields::WarehouseOf(q, 7);
    l.DeptID = IntOf(q, 8);
    l.ProjectID = IntOf(q, 9);
    const Currency sourceQty = CurOf(q, 10);
    const Currency sourceControl = CurOf(q, 11);
    for (int k = 0; k < 10; ++k)
        l.Reserved[size_t(k)] = q.Fields(12 + k).AsString();
    q.Close();
    l.InvDO = FHeader.ARInvoiceID;
    l.InvoiceSeq = invoiceSeq;
    const QString taxCodes = l.TaxCodes;
    LoadItem(l);
    // A line taken from its source keeps the source's description and taxes (also when the
    // source sold it without a unit): the item's are the defaults of a line the clerk enters,
    // not what the invoice charged.
    l.Description = description;
    l.TaxCodes = taxCodes;
    BeginEdit();
    if (returnAll && (!ask || !OnGetReturnAllItem || OnGetReturnAllItem())) {
        const Currency left = Times(sourceQty, sourceRatio) - TakenOfSource(l.InvDO, l.InvoiceSeq, -1);
        if (left.Raw() > 0) {
            l.Quantity = RawRatio({left.Raw(), 10000}, {l.UnitRatio.Raw()}, ReturnRule);
            if (sourceQty.Raw() != 0)
                l.QtyControl = RawRatio({l.Quantity.Raw(), sourceControl.Raw()}, {sourceQty.Raw()}, ReturnRule);
            if (l.QtyControl < Currency(1))
                l.QtyControl = Currency();
        }
    }
    l.Seq = FNextSeq++;
    return PushLine(l);
}

int TdmCreditMemo::AppendLine(const QString& itemNo)
{
    const QString item = itemNo.trimmed();
    // The down-payment item never comes back.
    CheckNotDownPaymentItem(item);
    if (FHeader.ARInvoiceID <= 0 && !FHeader.WithoutSI)
        throw Exception(ReturnText::INVOICE_NOT_EXIST.Text());
    // The first line of the invoice with the item that no other line of this return uses.
    TIBSQL& q = Statement("first source of item");
    ExecSQLValues(q, QStringLiteral("select SEQ from ARINVDET where ARINVOICEID = ? and ITEMNO = ? and QUANTITY > "
                                    "coalesce(SISTATQTY, 0) order by SEQ"),
                  {FHeader.ARInvoiceID, item});
    int found = 0, last = 0;
    for (; FHeader.ARInvoiceID > 0 && !q.Eof(); q.Next()) {
        const int seq = q.Fields(0).AsInteger();
        last = seq;
        const bool used = std::any_of(FLines.begin(), FLines.end(), [&](const TCreditMemoLine& l) {
            return l.InvDO == FHeader.ARInvoiceID && l.InvoiceSeq == seq;
        });
        if (!used && found == 0)
            found = seq;
    }
    q.Close();
    if (found == 0)
        found = last;
    if (found > 0)
        return AddSourceLine(found, true);
    if (!FAnyItem && !FHeader.WithoutSI)
        throw Exception(ReturnText::LINE_NOT_IN_INVOICE.Text());
    TCreditMemoLine l;
    l.ItemNo = item;
    LoadItem(l);
    // A free line names an item that is goods, not a heading of the item tree.
    TPostItem::CheckItemNotParent(Statement("parent item"), item);
    // A free line takes the item's own reserved fields.
    TIBSQL& r = Statement("item reserved");
    ExecSQLValues(r, QStringLiteral("select RESERVED1, RESERVED2, RESERVED3, RESERVED4, RESERVED5, RESERVED6, RESERVED7, "
                                    "RESERVED8, RESERVED9, RESERVED10 from ITEM where ITEMNO = ?"),
                  {item});
    for (int k = 0; !r.Eof() && k < 10; ++k)
        l.Reserved[size_t(k)] = r.Fields(k).AsString().left(80);
    r.Close();
    BeginEdit();
    l.Seq = FNextSeq++;
    l.Quantity = Currency(1);
    l.WarehouseID = l.ItemType == 0 ? FHeader.WarehouseID : -1;
    return PushLine(l);
}

// Adds a priced line at the end, a grouped item with its members; a member refused takes the
// whole line back.
int TdmCreditMemo::PushLine(TCreditMemoLine l)
{
    PriceLine(l);
    const std::vector<TCreditMemoLine> before = FLines;
    const int nextSeq = FNextSeq;
    FLines.push_back(l);
    const int at = int(FLines.size()) - 1;
    try {
        if (l.ItemType == 3)
            ExpandGroup(at);
    } catch (...) {
        FLines = before;
        FNextSeq = nextSeq;
        Recompute();
        throw;
    }
    Recompute();
    return at;
}

int TdmCreditMemo::GroupEnd(int i) const
{
    int end = i + 1;
    if (i < 0 || i >= int(FLines.size()) || FLines[size_t(i)].ItemType != 3)
        return end;
    const int seq = FLines[size_t(i)].Seq;
    while (end < int(FLines.size()) && FLines[size_t(end)].GroupSeq == seq)
        ++end;
    return end;
}

// The member lines of a grouped item come right after its line: each member of the group
// (with a source document only those it sold too, linked to their lines there), the member's
// quantity for each grouped unit, at no price of their own. A member that cannot come back as
// wanted refuses the whole grouped line.
void TdmCreditMemo::ExpandGroup(int i)
{
    const TCreditMemoLine g = FLines.at(size_t(i));
    TIBSQL& q = Statement("group members");
    struct Member {
        QString ItemNo, Unit;
        Currency Quantity;
    };
    std::vector<Member> members;
    ExecSQLValues(q, QStringLiteral("select g.ITEMNO, g.QUANTITY, g.ITEMUNIT from GROUPDET g join ITEM i on i.ITEMNO = g.ITEMNO "
                                    "where g.GROUPNO = ? and coalesce(i.SUSPENDED, 0) = 0 and coalesce(i.ITEMTYPE, 0) <> 2 "
                                    "order by g.SEQ"),
                  {g.ItemNo});
    for (; !q.Eof(); q.Next())
        members.push_back({q.Fields(0).AsString(), q.Fields(2).AsString(), CurOf(q, 1)});
    q.Close();
    FNextSeq = std::max(FNextSeq, g.Seq + 1);
    std::vector<TCreditMemoLine> added;
    for (const Member& m : members) {
        TCreditMemoLine l;
        l.ItemNo = m.ItemNo;
        int sourceSeq = 0;
        if (g.InvDO > 0) {
            ExecSQLValues(q, QStringLiteral("select first 1 SEQ, TAXCODES, ITEMOVDESC, DEPTID, PROJECTID from ARINVDET where "
                                            "ARINVOICEID = ? and ITEMNO = ? and SEQ > ? order by SEQ"),
                          {g.InvDO, m.ItemNo, g.InvoiceSeq});
            if (q.Eof()) {
                q.Close();
                continue;
            }
            sourceSeq = q.Fields(0).AsInteger();
            l.TaxCodes = FHeader.SourceIsDO ? QString() : q.Fields(1).AsString().trimmed();
            l.Description = q.Fields(2).AsString();
            l.DeptID = IntOf(q, 3);
            l.ProjectID = IntOf(q, 4);
            q.Close();
        }
        const QString typedDescription = l.Description;
        const QString taxCodes = l.TaxCodes;
        LoadItem(l);
        if (g.InvDO > 0) {
            l.Description = typedDescription;
            l.TaxCodes = taxCodes;
        } else {
            l.DeptID = g.DeptID;
            l.ProjectID = g.ProjectID;
            l.DeptNo = g.DeptNo;
            l.ProjectNo = g.ProjectNo;
        }
        if (!l.Description.contains(QLatin1String("--")))
            l.Description = QStringLiteral("--") + l.Description;
        if (const int colon = l.Description.indexOf(QLatin1Char(':')); colon >= 0)
            l.Description[colon] = QLatin1Char(' ');
        // The member's unit as the group names it.
        TInfo_Item item;
        item.LoadItem(q, m.ItemNo);
        Currency ratio(1);
        QString spelled;
        const QString unit1 = item.Unit1;
        const bool unitFound = m.Unit.isEmpty() || item.FindUnit(m.Unit, spelled, ratio);
        if (!unitFound && !IgnoreErrorUnitGrouping)
            throw Exception(Format(ReturnText::INVOICE_NOT_OF_CUSTOMER.Text(), {STR_UNIT.Text()}));
        if (!unitFound)
            ratio = Currency(1);
        l.ItemUnit = m.Unit.isEmpty() || !unitFound ? unit1 : m.Unit.toUpper();
        const TPreferenceData* prefs = GetPreferenceData();
        l.UnitRatio = (!prefs || prefs->MultiUnit) ? ratio : Currency(1);
        l.BruttoUnitPrice = Currency();
        l.ItemDiscPC.clear();
        l.GroupSeq = g.Seq;
        l.InvDO = sourceSeq > 0 ? g.InvDO : 0;
        l.InvoiceSeq = sourceSeq;
        l.Quantity = Times(m.Quantity, g.Quantity);
        l.WarehouseID = l.ItemType == 0 ? (g.WarehouseID >= 0 ? g.WarehouseID : FHeader.WarehouseID) : -1;
        l.Seq = FNextSeq++;
        // A grouped line taken without its quantity gives its members theirs when it gets one.
        if (l.Quantity.Raw() <= 0 && g.Quantity.Raw() > 0)
            throw Exception(MSG_GROUP_ZERO_QTY.Text());
        // A member that the source line cannot give any more of counts as none: refused.
        try {
            CheckSourceQuantity(l);
        } catch (const Exception&) {
            throw Exception(MSG_GROUP_ZERO_QTY.Text());
        }
        PriceLine(l);
        added.push_back(l);
        FLines.insert(FLines.begin() + i + 1 + int(added.size()) - 1, l);
    }
}

// A grouped line's new quantity goes to its members.
void TdmCreditMemo::UpdateGroupMembers(int i)
{
    const TCreditMemoLine& g = FLines.at(size_t(i));
    TIBSQL& q = Statement("group member quantity");
    for (int k = i + 1; k < GroupEnd(i); ++k) {
        TCreditMemoLine& m = FLines[size_t(k)];
        const Currency per = SelectCurrency(q, QStringLiteral("select first 1 coalesce(QUANTITY, 0) from GROUPDET where GROUPNO = ? "
                                                              "and ITEMNO = ? order by SEQ"),
                                            {g.ItemNo, m.ItemNo});
        m.Quantity = Times(per, g.Quantity);
        if (m.Quantity.Raw() <= 0)
            throw Exception(MSG_GROUP_ZERO_QTY.Text());
        CheckSourceQuantity(m);
        PriceLine(m);
    }
}

void TdmCreditMemo::SetLineQuantity(int i, Currency quantity)
{
    // The return is held (and read again when another user changed it) before it is changed.
    EditLine(i);
    const std::vector<TCreditMemoLine> before = FLines;
    try {
        ChangeLine(i, [&](TCreditMemoLine& l) {
            if (quantity.Raw() <= 0)
                throw Exception(MSG_GROUP_ZERO_QTY.Text());
            l.Quantity = quantity;
            CheckSourceQuantity(l);
        });
        if (FLines[size_t(i)].ItemType == 3)
            UpdateGroupMembers(i);
    } catch (...) {
        FLines = before;
        Recompute();
        throw;
    }
    Recompute();
}

void TdmCreditMemo::SetLineDeptNo(int i, const QString& text)
{
    const QString deptNo = text.trimmed();
    int id = 0;
    QString stored;
    if (!deptNo.isEmpty()) {
        TIBSQL& q = Statement("department");
        // The number as stored, whatever the letter case typed.
        const QString number = SelectText(q, QStringLiteral("select first 1 DEPTNO from DEPARTMENT where upper(DEPTNO) = "
                                                            "upper(?) order by DEPTNO"),
                                          {deptNo});
        stored = number.isEmpty() ? deptNo : number;
        if (FPoster.CheckDepartment(q, stored))
            throw Exception(Format(ReturnText::INVOICE_NOT_OF_CUSTOMER.Text(), {deptNo}));
        id = SelectInteger(q, QStringLiteral("select DEPTID from AVAILABLE_DEPARTMENTS where DEPTNO = ?"), {stored});
    }
    ChangeLine(i, [&](TCreditMemoLine& l) {
        l.DeptID = id;
        l.DeptNo = stored;
    });
}

void TdmCreditMemo::SetLineProjectNo(int i, const QString& text)
{
    const QString projectNo = text.trimmed();
    int id = 0;
    QString stored;
    if (!projectNo.isEmpty()) {
        TIBSQL& q = Statement("project");
        const QString number = SelectText(q, QStringLiteral("select first 1 PROJECTNO from PROJECT where upper(PROJECTNO) = "
                                                            "upper(?) order by PROJECTNO"),
                                          {projectNo});
        stored = number.isEmpty() ? projectNo : number;
        const int check = FPoster.CheckProject(q, stored, -1);
        if (check < 0)
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_7.Text(), {STR_PROJECT.Text() + QStringLiteral(" '") + stored +
                                                                    QLatin1Char('\'')}));
        if (check > 0)
            throw Exception(Format(ReturnText::INVOICE_NOT_OF_CUSTOMER.Text(), {projectNo}));
        id = SelectInteger(q, QStringLiteral("select PROJECTID from PROJECT where PROJECTNO = ?"), {stored});
    }
    ChangeLine(i, [&](TCreditMemoLine& l) {
        l.ProjectID = id;
        l.ProjectNo = stored;
    });
}

void TdmCreditMemo::SetLineWarehouseName(int i, const QString& text)
{
    const QString name = text.trimmed();
    if (i < 0 || i >= int(FLines.size()))
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_ITEMNO.Text()}));
    const bool inventory = FLines[size_t(i)].ItemType == 0;
    // Without a warehouse per line every line takes the return's own.
    const TPreferenceData* prefs = GetPreferenceData();
    if (!prefs || !prefs->WarehousePerItem)
        throw Exception(Format(ReturnText::CANNOT_BE_CHANGED.Text(), {STR_WAREHOUSE.Text()}));
    if (name.isEmpty()) {
        if (inventory)
            throw Exception(MSG_PI_ITEM_NEEDS_WAREHOUSE.Text());
        ChangeLine(i, [](TCreditMemoLine& l) {
            l.WarehouseID = -1;
            l.WarehouseName.clear();
        });
        return;
    }
    if (!inventory)
        throw Exception(ReturnText::ONLY_INVENTORY_WAREHOUSE.Text());
    TIBSQL& q = Statement("warehouse by name");
    ExecSQLValues(q, QStringLiteral("select WAREHOUSEID, NAME, coalesce(SUSPENDED, 0) from WAREHS where upper(NAME) = upper(?)"),
                  {name});
    const bool found = !q.Eof();
    const int id = found ? IntOf(q, 0) : 0;
    const QString stored = found ? q.Fields(1).AsString() : QString();
    const bool suspended = found && IntOf(q, 2) == 1;
    q.Close();
    if (!found)
        throw Exception(Format(ReturnText::INVOICE_NOT_OF_CUSTOMER.Text(), {name}));
    if (suspended)
        throw Exception(Format(MSG_ERROR_SUSPENDED.Text(), {stored}));
    ChangeLine(i, [&](TCreditMemoLine& l) {
        l.WarehouseID = id;
        l.WarehouseName = stored;
    });
}

QStringList TdmCreditMemo::ReturnableSerialNumbers(int i)
{
    QStringList out;
    if (i < 0 || i >= int(FLines.size()))
        return out;
    const TCreditMemoLine& l = FLines[size_t(i)];
    TIBSQL& q = Statement("returnable serial numbers");
    if (l.InvDO > 0 && l.InvoiceSeq > 0)
        ExecSQLValues(q, QStringLiteral("select S.SERIALNUMBER from ARINVDET D join SNHISTORY H on H.ITEMHISTID = coalesce((select "
                                        "o.ITEMHISTID from ARINVDET o where o.ARINVOICEID = D.DOID and o.SEQ = D.DOSEQ), "
                                        "D.ITEMHISTID) join SERIALNUMBERS S on S.SNID = H.SNID where D.ARINVOICEID = ? and D.SEQ = "
                                        "? and H.SNSIGN = -1 order by S.SERIALNUMBER"),
                      {l.InvDO, l.InvoiceSeq});
    else
        ExecSQLValues(q, QStringLiteral("select S.SERIALNUMBER from SERIALNUMBERS S where S.ITEMNO = ? and (select "
                                        "coalesce(sum(H.QUANTITY * H.SNSIGN), 0) from SNHISTORY H where H.SNID = S.SNID) <= 0 "
                                        "order by S.SERIALNUMBER"),
                      {l.ItemNo});
    for (; !q.Eof(); q.Next())
        out << q.Fields(0).AsString();
    q.Close();
    return out;
}

void TdmCreditMemo::SetLineSerialNumbers(int i, const QStringList& numbers)
{
    if (i < 0 || i >= int(FLines.size()))
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_ITEMNO.Text()}));
    const QString itemNo = FLines[size_t(i)].ItemNo;
    std::vector<TCreditMemoSerial> found;
    TIBSQL& q = Statement("serial number of item");
    for (const QString& typed : numbers) {
        const QString number = typed.trimmed();
        if (number.isEmpty())
            continue;
        const int id = SelectInteger(q, QStringLiteral("select coalesce(max(SNID), 0) from SERIALNUMBERS where ITEMNO = ? and "
                                                       "SERIALNUMBER = ?"),
                                     {itemNo, number});
        if (id <= 0)
            throw Exception(STR_SNNOTFOUND.Text() + QStringLiteral(": ") + number);
        if (std::none_of(found.begin(), found.end(), [&](const TCreditMemoSerial& f) { return f.SNID == id; }))
            found.push_back({id, number, Currency(1)});
    }
    ChangeLine(i, [&](TCreditMemoLine& l) { l.Serials = found; });
}

void TdmCreditMemo::LoadSerialNumbers()
{
    TIBSQL& q = Statement("line serial numbers");
    for (TCreditMemoLine& l : FLines) {
        l.Serials.clear();
        if (l.ItemHistID <= 0 || !l.ManageSN)
            continue;
        ExecSQLValues(q, QStringLiteral("select H.SNID, S.SERIALNUMBER, H.QUANTITY from SNHISTORY H join SERIALNUMBERS S on "
                                        "S.SNID = H.SNID where H.ITEMHISTID = ? order by S.SERIALNUMBER"),
                      {l.ItemHistID});
        for (; !q.Eof(); q.Next())
            l.Serials.push_back({q.Fields(0).AsInteger(), q.Fields(1).AsString(), CurOf(q, 2)});
        q.Close();
    }
}

// The numbers the lines bring back come into stock with them: a number still in stock cannot
// come back, and a line of an item kept by number holds no more than it brings back (all of
// them when the item forces it).
void TdmCreditMemo::WriteSerialNumbers()
{
    TIBSQL& q = Statement("serial history");
    for (const TCreditMemoLine& s : FStoredLines)
        if (s.ItemHistID > 0 && (s.ManageSN || !s.Serials.empty()))
            ExecSQLValues(q, QStringLiteral("delete from SNHISTORY where ITEMHISTID = ?"), {s.ItemHistID});
    for (const TCreditMemoLine& l : FLines) {
        if (l.ItemHistID <= 0 || !l.ManageSN)
            continue;
        ExecSQLValues(q, QStringLiteral("delete from SNHISTORY where ITEMHISTID = ?"), {l.ItemHistID});
        Currency entered;
        for (const TCreditMemoSerial& n : l.Serials) {
            const Currency inStock = SelectCurrency(Statement("serial stock"),
                                                    QStringLiteral("select coalesce(sum(QUANTITY * SNSIGN), 0) from SNHISTORY "
                                                                   "where SNID = ?"),
                                                    {n.SNID});
            if (inStock.Raw() > 0)
                throw Exception(Format(ReturnText::SN_IN_STOCK.Text(), {n.SerialNumber}));
            ExecSQLValues(q, QStringLiteral("insert into SNHISTORY (ITEMHISTID, SNID, QUANTITY, SNSIGN) values (?, ?, ?, 1)"),
                          {l.ItemHistID, n.SNID, Cur(n.Quantity)});
            entered += n.Quantity;
        }
        const Currency required = Times(l.Quantity, l.UnitRatio);
        if (entered > required)
            throw Exception(STR_SNMORETHANQTY.Text());
        if (l.ForceSN && entered != required)
            throw Exception(Format(MSG_SNHASNOTCOMPLETELYENTERED.Text(), {l.ItemNo}));
    }
    q.Close();
}

void TdmCreditMemo::SetLineReserved(int i, int index, const QString& text)
{
    if (index < 0 || index >= 10)
        return;
    ChangeLine(i, [&](TCreditMemoLine& l) { l.Reserved[size_t(index)] = text.left(80); });
}

// The second, control quantity the line brings back (a count kept beside the quantity).
void TdmCreditMemo::SetLineQtyControl(int i, Currency quantity)
{
    if (quantity.Raw() < 0)
        throw Exception(Format(MSG_MUST_BIGGER_THAN_ZERO.Text(), {STR_QUANTITY.Text()}));
    ChangeLine(i, [&](TCreditMemoLine& l) { l.QtyControl = quantity; });
}

void TdmCreditMemo::SetLinePrice(int i, Currency price)
{
    ChangeLine(i, [&](TCreditMemoLine& l) {
        // Only a delivery order's return keeps its prices at 0.
        if (FHeader.SourceIsDO && price.Raw() != 0)
            throw Exception(Format(ReturnText::PRICE_LOCKED.Text(), {STR_UNITPRICE.Text()}));
        l.BruttoUnitPrice = price;
    });
}

void TdmCreditMemo::SetLinePriceInUnit(int i, Currency price, const QString& unit)
{
    if (i < 0 || i >= LineCount())
        return;
    const TCreditMemoLine& l = FLines[size_t(i)];
    // The unit as the item spells it; a unit the item no longer has leaves the price as it was sold.
    QString spelled;
    Currency ratio;
    if (ReadItemUnit(Statement("units"), l.ItemNo, unit.trimmed(), spelled, ratio)) {
        TInfo_Item item;
        item.LoadItem(Statement("units"), l.ItemNo);
        price = item.ConvertQuantity(spelled, l.ItemUnit, price);
    }
    SetLinePrice(i, price);
}

void TdmCreditMemo::SetLineDiscount(int i, const QString& formula)
{
    ChangeLine(i, [&](TCreditMemoLine& l) {
        l.ItemDiscPC = formula.trimmed();
        // The formula's own check: a part above 100% or no number is refused.
        (void)LineAmount(l.ItemDiscPC, l.BruttoUnitPrice, l.Quantity);
    });
}

void TdmCreditMemo::SetLineTaxCodes(int i, const QString& codes)
{
    // Every letter must be one of the company's tax codes: the first that is none is refused
    // by name. A letter given twice is kept once.
    const QString text = codes.trimmed().toUpper();
    TCheckTaxItem().Validate(Statement("tax codes"), text);
    QString kept;
    for (const QChar c : text)
        if (!kept.contains(c))
            kept += c;
    ChangeLine(i, [&](TCreditMemoLine& l) { l.TaxCodes = kept.left(5); });
}

void TdmCreditMemo::SetLineUnit(int i, const QString& unit)
{
    ChangeLine(i, [&](TCreditMemoLine& l) {
        Currency ratio;
        QString spelled;
        if (!ReadItemUnit(Statement("units"), l.ItemNo, unit, spelled, ratio))
            throw Exception(Format(ReturnText::INVOICE_NOT_OF_CUSTOMER.Text(), {STR_UNIT.Text()}));
        // The price follows the unit: per base unit it stays what it was.
        if (!FHeader.SourceIsDO) {
            TInfo_Item item;
            item.LoadItem(Statement("units"), l.ItemNo);
            l.BruttoUnitPrice = item.ConvertQuantity(l.ItemUnit, spelled, l.BruttoUnitPrice);
        }
        l.ItemUnit = spelled;
        l.UnitRatio = ratio;
        CheckSourceQuantity(l);
    });
}

void TdmCreditMemo::DeleteLine(int i)
{
    EditLine(i);
    // A grouped line goes with its member lines.
    FLines.erase(FLines.begin() + i, FLines.begin() + GroupEnd(i));
    Recompute();
}

// Returns of one sold line, taken one after another, each worked out on its own quantity, can
// round to more or less than the line was sold for. The return that brings back the rest of a
// line therefore takes the rest of the line's amount and taxable amounts (what the invoice line
// came to less what the other returns of it came to); when nothing of the invoice is left after
// it, it takes the rest of the invoice's cash discount and taxes too. A partial return keeps its
// proportional share. Only the last return of a line takes the rest: a stored return with a
// later return of the same line keeps its share, so saving it again changes nothing.
TdmCreditMemo::TInvoiceRest TdmCreditMemo::TakeRestOfInvoice()
{
    TInvoiceRest rest;
    TCreditMemoHeader& h = FHeader;
    for (TCreditMemoLine& l : FLines)
        if (l.InvoiceSeq > 0)
            PriceLine(l);
    if (h.ARInvoiceID <= 0 || h.WithoutSI || h.SourceIsDO)
        return rest;
    struct TSold {
        Currency Quantity, Price, Ratio, Amount, Taxable1, Taxable2;
        QString Discount, TaxCodes;
        // what the other returns took of it
        Currency Taken, TakenAmount, TakenTaxable1, TakenTaxable2;
        bool Later = false;
        // this return's lines on it
        Currency Here;
        int Last = -1;
    };
    std::map<int, TSold> sold;
    TIBSQL& q = Statement("rest of invoice");
    ExecSQLValues(q, QStringLiteral("select SEQ, coalesce(QUANTITY, 0), UNITRATIO, coalesce(BRUTOUNITPRICE, 0), ITEMDISCPC, "
                                    "TAXCODES, TAXABLEAMOUNT1, TAXABLEAMOUNT2 from ARINVDET where ARINVOICEID = ?"),
                  {h.ARInvoiceID});
    for (; !q.Eof(); q.Next()) {
        TSold& s = sold[q.Fields(0).AsInteger()];
        const Currency quantity = CurOf(q, 1);
        s.Ratio = RatioOrOne(CurOf(q, 2));
        s.Quantity += Times(quantity, s.Ratio);
        s.Price = CurOf(q, 3);
        s.Discount = q.Fields(4).AsString().trimmed();
        s.TaxCodes = q.Fields(5).AsString().trimmed();
        // what the invoice line came to, by the invoice's own rule
        s.Amount += LineAmount(s.Discount, s.Price, quantity);
        s.Taxable1 += CurOf(q, 6);
        s.Taxable2 += CurOf(q, 7);
    }
    q.Close();
    bool laterReturn = false;
    ExecSQLValues(q, QStringLiteral("select INVOICESEQ, coalesce(QUANTITY, 0), UNITRATIO, coalesce(BRUTTOUNITPRICE, 0), "
                                    "ITEMDISCPC, TAXABLEAMOUNT1, TAXABLEAMOUNT2, ARREFUNDID from ARREFDET where INVDO = ? "
                                    "and ARREFUNDID <> ?"),
                  {h.ARInvoiceID, h.ARRefundID});
    for (; !q.Eof(); q.Next()) {
        const auto it = sold.find(IntOf(q, 0));
        if (it == sold.end())
            continue;
        TSold& s = it->second;
        const Currency quantity = CurOf(q, 1);
        s.Taken += Times(quantity, RatioOrOne(CurOf(q, 2)));
        s.TakenAmount += LineAmount(q.Fields(4).AsString(), CurOf(q, 3), quantity, ReturnRule);
        s.TakenTaxable1 += CurOf(q, 5);
        s.TakenTaxable2 += CurOf(q, 6);
        if (!FNew && IntOf(q, 7) > h.ARRefundID)
            s.Later = laterReturn = true;
    }
    q.Close();
    for (size_t i = 0; i < FLines.size(); ++i) {
        const TCreditMemoLine& l = FLines[i];
        if (l.InvDO != h.ARInvoiceID || l.InvoiceSeq <= 0)
            continue;
        const auto it = sold.find(l.InvoiceSeq);
        if (it == sold.end())
            continue;
        it->second.Here += Times(l.Quantity, l.UnitRatio);
        it->second.Last = int(i);
    }
    bool everyLineBack = !sold.empty();
    for (auto& [seq, s] : sold) {
        const bool back = s.Quantity.Raw() > 0 && s.Taken + s.Here == s.Quantity;
        if (s.Quantity.Raw() > 0 && !back)
            everyLineBack = false;
        if (!back || s.Later || s.Last < 0)
            continue;
        TCreditMemoLine& l = FLines[size_t(s.Last)];
        // The rest is the sold line's only at its own price and discount per base unit.
        if (__int128(l.BruttoUnitPrice.Raw()) * s.Ratio.Raw() != __int128(s.Price.Raw()) * l.UnitRatio.Raw() ||
            l.ItemDiscPC.trimmed() != s.Discount)
            continue;
        Currency here, here1, here2;
        for (size_t i = 0; i < FLines.size(); ++i)
            if (int(i) != s.Last && FLines[i].InvDO == h.ARInvoiceID && FLines[i].InvoiceSeq == seq) {
                here += FLines[i].Amount;
                here1 += FLines[i].TaxableAmount1;
                here2 += FLines[i].TaxableAmount2;
            }
        l.Amount = s.Amount - s.TakenAmount - here;
        if (h.CustomerIsTaxable && l.TaxCodes == s.TaxCodes) {
            l.TaxableAmount1 = s.Taxable1 - s.TakenTaxable1 - here1;
            l.TaxableAmount2 = s.Taxable2 - s.TakenTaxable2 - here2;
        }
    }
    if (!everyLineBack || laterReturn)
        return rest;
    ExecSQLValues(q, QStringLiteral("select a.CASHDISCOUNT, a.TAX1AMOUNT, a.TAX2AMOUNT, coalesce(a.ROUNDEDTAX1AMOUNT, "
                                    "a.TAX1AMOUNT), coalesce(a.ROUNDEDTAX2AMOUNT, a.TAX2AMOUNT), sum(r.CASHDISCOUNT), "
                                    "sum(r.TAX1AMOUNT), sum(r.TAX2AMOUNT), sum(coalesce(r.ROUNDEDTAX1AMOUNT, r.TAX1AMOUNT)), "
                                    "sum(coalesce(r.ROUNDEDTAX2AMOUNT, r.TAX2AMOUNT)) from ARINV a left join ARREFUND r on "
                                    "r.ARINVOICEID = a.ARINVOICEID and r.ARREFUNDID <> ? where a.ARINVOICEID = ? group by "
                                    "1, 2, 3, 4, 5"),
                  {h.ARRefundID, h.ARInvoiceID});
    if (!q.Eof()) {
        rest.Closed = true;
        rest.CashDiscount = CurOf(q, 0) - CurOf(q, 5);
        rest.Tax1 = CurOf(q, 1) - CurOf(q, 6);
        rest.Tax2 = CurOf(q, 2) - CurOf(q, 7);
        rest.RoundedTax1 = CurOf(q, 3) - CurOf(q, 8);
        rest.RoundedTax2 = CurOf(q, 4) - CurOf(q, 9);
    }
    q.Close();
    return rest;
}

void TdmCreditMemo::Recompute()
{
    TCreditMemoHeader& h = FHeader;
    const TInvoiceRest rest = TakeRestOfInvoice();
    Currency subtotal, fromSource, t1, t2;
    for (const TCreditMemoLine& l : FLines) {
        subtotal += l.Amount;
        if (l.InvoiceSeq > 0)
            fromSource += l.Amount;
        t1 += l.TaxableAmount1;
        t2 += l.TaxableAmount2;
    }
    h.Subtotal = subtotal;
    h.FromSourceTotal = fromSource;
    // The invoice's cash discount comes back in the share of its lines that comes back.
    if (!h.CashDiscountTyped && rest.Closed)
        h.CashDiscount = rest.CashDiscount;
    else if (!h.CashDiscountTyped)
        h.CashDiscount = h.SourceLineTotal.Raw() > 0 ? Share(h.SourceCashDiscount, fromSource, h.SourceLineTotal) : Currency();
    else if (!h.CashDiscPC.isEmpty())
        // A typed formula takes its share of what the lines come to now.
        h.CashDiscount = ExactToCurrency(CalcDiscountFormula(h.CashDiscPC, 4, subtotal));
    h.TaxableTotal1 = t1;
    h.TaxableTotal2 = t2;
    const bool inverse = h.RateType != 0;
    const bool tax1 = h.CustomerIsTaxable && h.Tax1ID > 0 && subtotal.Raw() > 0;
    const bool tax2 = h.CustomerIsTaxable && h.Tax2ID > 0 && subtotal.Raw() > 0;
    h.DiscountTax1 = tax1 ? DiscountTaxPart(h.Tax1Rate, t1, h.CashDiscount, subtotal) : Currency();
    h.DiscountTax2 = tax2 ? DiscountTaxPart(h.Tax2Rate, t2, h.CashDiscount, subtotal) : Currency();
    h.Tax1Amount = tax1 ? InvoiceTax(t1, h.FiscalRate, inverse, h.Tax1Rate, h.CashDiscount, subtotal, ReturnRule) : Currency();
    h.Tax2Amount = tax2 ? InvoiceTax(t2, h.FiscalRate, inverse, h.Tax2Rate, h.CashDiscount, subtotal, ReturnRule) : Currency();
    FTax.SetRateType(inverse);
    FTax.SetFiscalRate(h.FiscalRate);
    // Nothing of the invoice left: its taxes less the other returns' (with their own cash
    // discount, as the invoice worked them).
    const bool restOfTaxes = rest.Closed && !h.CashDiscountTyped;
    if (restOfTaxes) {
        h.Tax1Amount = tax1 ? rest.Tax1 : Currency();
        h.Tax2Amount = tax2 ? rest.Tax2 : Currency();
    }
    FTax.SetTax1Amount(h.Tax1Amount);
    FTax.SetTax2Amount(h.Tax2Amount);
    if (restOfTaxes) {
        FTax.SetRoundedTax1Amount(tax1 ? rest.RoundedTax1 : Currency());
        FTax.SetRoundedTax2Amount(tax2 ? rest.RoundedTax2 : Currency());
    }
    h.RoundedTax1Amount = FTax.RoundedTax1Amount();
    h.RoundedTax2Amount = FTax.RoundedTax2Amount();
    h.Tax1DocAmount = FTax.DocumentTax1Amount();
    h.Tax2DocAmount = FTax.DocumentTax2Amount();
    h.InvoiceAmount = InvoiceAmount(subtotal, h.CashDiscount, Currency(), h.Tax1DocAmount, h.Tax2DocAmount, h.InclusiveTax);
}
