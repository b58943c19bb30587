// The purchase invoice module: receipts of goods billed and re-priced by their bill, and the
// expenses of a bill charged to another vendor.

#include "APInvoiceDM.h"
#include "APInvoiceDMInternal.h"
#include "purchase/DebitMemoDM.h"

#include "core/PurchaseText.h"
#include "purchase/PurchaseOrderText.h"

#include "core/ParentChild.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityAmount.h"
#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "core/ARInvoiceAmounts.h"

#include <QtCore/QSet>

using namespace ProjectResourceString;
using namespace SalesAmounts;

// ---- billing receipts of goods

// What of a receipt line no bill has billed, without this invoice's line `self`, in base units.
Currency TdmAPInvoice::ReceiptLineLeft(const TAPInvoiceLine& l, int self)
{
    TIBSQL& q = Statement("receipt left");
    // What the receipt took in, less what other bills billed and what went back to the vendor.
    ExecSQLValues(q, QStringLiteral("select coalesce(r.QUANTITY * r.UNITRATIO, 0), (select coalesce(sum(b.QUANTITY * "
                                    "b.UNITRATIO), 0) from APITMDET b where b.RIID = r.APINVOICEID and b.RISEQ = r.SEQ and "
                                    "b.APINVOICEID <> ?), (select coalesce(sum(cast(d.QUANTITY * iif(coalesce(d.UNITRATIO, "
                                    "0) = 0, 1, d.UNITRATIO) as numeric(18, 4))), 0) from APRETDET d where d.INVRI = "
                                    "r.APINVOICEID and d.INVOICESEQ = r.SEQ) from APITMDET r where r.APINVOICEID = ? and "
                                    "r.SEQ = ?"),
                  {FHeader.APInvoiceID, l.RIID, l.RISeq});
    Currency left;
    if (!q.Eof())
        left = CurOf(q, 0) - CurOf(q, 1) - CurOf(q, 2);
    q.Close();
    for (int j = 0; j < int(FLines.size()); ++j) {
        const TAPInvoiceLine& other = FLines[size_t(j)];
        if (j != self && other.RIID == l.RIID && other.RISeq == l.RISeq)
            left -= other.Quantity * other.UnitRatio;
    }
    return left;
}

// The receipts the bill bills are held, and what each of their lines has left is read again
// now that no other bill can take it meanwhile.
void TdmAPInvoice::LockReceipts()
{
    QSet<int> held;
    for (const TAPInvoiceLine& l : FLines) {
        if (l.RIID <= 0 || held.contains(l.RIID))
            continue;
        held.insert(l.RIID);
        TIBSQL& q = Statement("receipt lock");
        if (!FPoster.LockRecord(q, l.RIID, true))
            throw Exception(MSG_CANNOT_LOCKED.Text());
        q.Close();
    }
    for (int i = 0; i < int(FLines.size()); ++i) {
        const TAPInvoiceLine& l = FLines[size_t(i)];
        if (l.RIID <= 0)
            continue;
        const Currency left = ReceiptLineLeft(l, i);
        if (l.Quantity * l.UnitRatio > left)
            throw Exception(Format(MSG_QTYALLOWINWOE.Text(),
                                   {FormatCurrUnits(QStringLiteral("#,##0.####;(#,##0.####)"),
                                                    (left / CurrOrOne(l.UnitRatio)).Raw(), FormatSettings()) +
                                    QLatin1Char(' ') + l.ItemUnit}));
    }
}

void TdmAPInvoice::CopyReceiveItem(int riID)
{
    if (!FHeader.IsInvoice || FHeader.IsDownPayment)
        throw Exception(Format(MSG_PI_CHANGE_UNLESS_ITEMS.Text(), {STR_ITEM.Text()}));
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("select VENDORID, SEQUENCENO, coalesce(INCLUSIVETAX, 0) from APINV where APINVOICEID = ? "
                                    "and POSTED = 0"),
                  {riID});
    const int vendor = q.Eof() ? 0 : IntOf(q, 0);
    const QString number = q.Eof() ? QString() : q.Fields(1).AsString();
    const bool inclusive = !q.Eof() && IntOf(q, 2) == 1;
    q.Close();
    if (vendor <= 0)
        throw Exception(MSG_DATAHASDELETE.Text());
    if (FHeader.VendorID <= 0)
        SetVendorID(vendor);
    else if (vendor != FHeader.VendorID)
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_VENDOR.Text()}));
    BeginEdit();
    if (!FPoster.LockRecord(q, riID, true)) {
        q.Close();
        throw Exception(Format(MSG_PI_INVOICE_BEING_EDITED.Text(), {number}));
    }
    q.Close();
    ExecSQLValues(q, QStringLiteral("select r.SEQ, r.ITEMNO, r.ITEMOVDESC, r.ITEMUNIT, r.UNITRATIO, r.BRUTOUNITPRICE, "
                                    "r.ITEMDISCPC, r.TAXCODES, r.WAREHOUSEID, r.DEPTID, r.PROJECTID, r.ITEMCOSTBASE, r.POID, "
                                    "r.POSEQ, r.JOBID, (select h.COST from ITEMHIST h where h.ITEMHISTID = r.ITEMHISTID) "
                                    "from APITMDET r where r.APINVOICEID = ? order by r.SEQ"),
                  {riID});
    std::vector<TAPInvoiceLine> taken;
    for (; !q.Eof(); q.Next()) {
        TAPInvoiceLine l;
        l.Seq = 0; // not new: the item's proposals are not taken
        l.RISeq = q.Fields(0).AsInteger();
        l.ItemNo = q.Fields(1).AsString();
        l.Description = q.Fields(2).AsString();
        l.ItemUnit = q.Fields(3).AsString();
        l.UnitRatio = RateOf(q, 4);
        l.BrutoUnitPrice = CurOf(q, 5);
        l.ItemDiscPC = q.Fields(6).AsString();
        l.TaxCodes = q.Fields(7).AsString().trimmed();
        l.WarehouseID = DocumentFields::WarehouseOf(q, 8);
        l.DeptID = IntOf(q, 9);
        l.ProjectID = IntOf(q, 10);
        l.ReceivedUnitCost = CurOf(q, 11);
        l.ReceivedRatio = l.UnitRatio;
        l.ReceivedBaseCost = ReceivedPieceCost(q.Fields(15), l.ReceivedUnitCost, l.UnitRatio);
        l.RIID = riID;
        // The order line the goods were ordered on: the bill bills it too (it takes no goods in).
        l.POID = IntOf(q, 12);
        l.POSeq = IntOf(q, 13);
        l.JobID = IntOf(q, 14);
        taken.push_back(l);
    }
    q.Close();
    // The price, discount and tax codes the vendor bills a received line at: those of the line's
    // latest earlier bill, else, for a line received on an order, the order line's; in the
    // receipt's unit only (else the receipt's own stay).
    const auto takeBilledPrice = [&](TAPInvoiceLine& l) {
        TIBSQL& p = Statement("receipt line price");
        ExecSQLValues(p, QStringLiteral("select first 1 d.BRUTOUNITPRICE, d.ITEMDISCPC, d.TAXCODES, d.ITEMUNIT from APITMDET d "
                                        "where d.RIID = ? and d.RISEQ = ? and d.APINVOICEID <> ? order by d.APINVOICEID desc, "
                                        "d.SEQ desc"),
                      {riID, l.RISeq, FHeader.APInvoiceID});
        bool found = !p.Eof();
        if (!found && l.POID > 0) {
            p.Close();
            ExecSQLValues(p, QStringLiteral("select BRUTOUNITPRICE, ITEMDISCPC, TAXCODES, ITEMUNIT from PODET where POID = ? and "
                                            "SEQ = ?"),
                          {l.POID, l.POSeq});
            found = !p.Eof();
        }
        if (found && p.Fields(3).AsString().trimmed().compare(l.ItemUnit.trimmed(), Qt::CaseInsensitive) == 0) {
            l.BrutoUnitPrice = CurOf(p, 0);
            l.ItemDiscPC = p.Fields(1).AsString();
            l.TaxCodes = p.Fields(2).AsString().trimmed();
        }
        p.Close();
    };
    for (TAPInvoiceLine& l : taken) {
        takeBilledPrice(l);
        const Currency ratio = l.UnitRatio;
        LoadItem(l);
        l.UnitRatio = ratio;
        const Currency left = ReceiptLineLeft(l, -1);
        if (left.Raw() <= 0)
            continue;
        l.Quantity = left / CurrOrOne(l.UnitRatio);
        l.Seq = FNextSeq++;
        PriceLine(l);
        FLines.push_back(l);
    }
    // The down payments of the orders met that the bill does not use yet.
    QList<int> orders;
    for (const TAPInvoiceLine& l : taken)
        if (l.POID > 0 && !orders.contains(l.POID))
            orders << l.POID;
    for (int poID : orders)
        AddUnusedDownPaymentsOfPO(poID, true);
    // Prices the receipt took with their taxes in are billed with them in: the bill is tax
    // inclusive too, and every line is split again.
    if (inclusive && FHeader.InvoiceIsTaxable && !FHeader.InclusiveTax) {
        FHeader.InclusiveTax = true;
        for (TAPInvoiceLine& l : FLines)
            PriceLine(l);
    }
    Recompute();
}

// ---- expenses charged to another vendor

void TdmAPInvoice::SetExpenseChargeToVendor(int i, bool charge)
{
    if (i < 0 || i >= int(FExpenses.size()))
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_EXPENSE.Text()}));
    if (charge && (!FHeader.IsInvoice || FHeader.ExpensesOfBillID > 0))
        throw Exception(Format(MSG_PI_CHANGE_UNLESS_ITEMS.Text(), {STR_EXPENSE.Text()}));
    BeginEdit();
    TAPExpenseLine& e = FExpenses[size_t(i)];
    e.ChargeToVendor = charge;
    if (charge)
        e.AllocToItemCost = true;
    Recompute();
}

void TdmAPInvoice::SetFreight(Currency amount, const QString& account)
{
    const QString a = account.trimmed();
    if (amount.Raw() != 0 && !FHeader.IsInvoice)
        throw Exception(Format(MSG_PI_CHANGE_UNLESS_ITEMS.Text(), {T_FREIGHT.Text()}));
    if (!a.isEmpty() &&
        !SelectExists(*FSQL, QStringLiteral("select 1 from GLACCNT g where g.GLACCOUNT = ? and g.ACCOUNTTYPE not in (7, 8, 13) and "
                                            "coalesce(g.SUSPENDED, 0) = 0 and not exists (select 1 from GLACCNT c where c.PARENTACCOUNT = "
                                            "g.GLACCOUNT) and (g.CURRENCYID is null or g.CURRENCYID = ?)"),
                      {a, FHomeCurrency}))
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {T_FREIGHTACCOUNT.Text() + QStringLiteral(" '") + a + QLatin1Char('\'')}));
    BeginEdit();
    FHeader.Freight = amount;
    FHeader.FreightAccount = amount.Raw() == 0 && a.isEmpty() ? QString() : a;
    Recompute();
}

void TdmAPInvoice::SetTemplateID(int templateID)
{
    if (templateID > 0 && !SelectExists(*FSQL, QStringLiteral("select 1 from TEMPLATE where TEMPLATEID = ? and TEMPLATETYPE = ?"),
                                        {templateID, FHeader.IsInvoice ? 4 : 5}))
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {Str_Template.Text()}));
    BeginEdit();
    FHeader.TemplateID = templateID > 0 ? templateID : FDefaultTemplate;
}

void TdmAPInvoice::SetChargedVendorID(int vendorID)
{
    if (vendorID > 0) {
        if (!FHeader.IsInvoice)
            throw Exception(Format(MSG_PI_CHANGE_UNLESS_ITEMS.Text(), {STR_VENDOR.Text()}));
        TIBSQL& q = *FSQL;
        ExecSQLValues(q, QStringLiteral("select coalesce(SUSPENDED, 0), NAME from PERSONDATA where ID = ? and PERSONTYPE = 1"),
                      {vendorID});
        const bool found = !q.Eof();
        const bool suspended = found && IntOf(q, 0) == 1;
        const QString name = found ? q.Fields(1).AsString() : QString();
        q.Close();
        // The bill's own vendor is owed the bill; it is not charged on to itself.
        if (!found || vendorID == FHeader.VendorID)
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_VENDOR.Text()}));
        if (suspended)
            throw Exception(Format(MSG_ERROR_SUSPENDED.Text(), {STR_VENDOR.Text() + QLatin1Char(' ') + name}));
    }
    BeginEdit();
    FHeader.ChargedVendorID = std::max(vendorID, 0);
}

void TdmAPInvoice::SetExpensesOfBill(const QString& billNo, const QString& differenceAccount)
{
    const QString number = billNo.trimmed();
    if (number.contains(QLatin1Char('\'')))
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {strInvoiceNo.Text()}));
    if (!number.isEmpty() && (!FHeader.IsInvoice || FHeader.VendorID <= 0))
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_VENDOR.Text()}));
    TIBSQL& q = *FSQL;
    const QString account = differenceAccount.trimmed();
    if (!account.isEmpty()) {
        if (!SelectExists(q, QStringLiteral("select 1 from GLACCNT where GLACCOUNT = ? and coalesce(ACCOUNTTYPE, 0) not "
                                            "in (7, 8, 13)"),
                          {account}))
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_5.Text(), {STR_ACCOUNT.Text() + QStringLiteral(" '") + account +
                                                                         QLatin1Char('\'')}));
        FPoster.CheckAccountNotParent(q, account);
    }
    BeginEdit();
    if (number.isEmpty()) {
        FHeader.ExpensesOfBillID = 0;
        FHeader.ExpensesOfBillNo.clear();
        FHeader.ExpensesOfBillAccount = account;
        Recompute();
        return;
    }
    // A purchase invoice that charged its expenses to this vendor, and that no other bill of it
    // names yet (one stored by another clerk and not committed waits on the hold below).
    ExecSQLValues(q, QStringLiteral("select a.APINVOICEID, a.SEQUENCENO from APINV a where a.POSTED = 1 and a.INVOICENO = ? "
                                    "and a.SHIPVENDID = ? and a.APINVOICEID <> ? and not exists (select 1 from APINV o "
                                    "where o.EXPENSESOFBILLID = a.APINVOICEID and o.APINVOICEID <> ?)"),
                  {number, FHeader.VendorID, FHeader.APInvoiceID, FHeader.APInvoiceID});
    const int id = q.Eof() ? 0 : IntOf(q, 0);
    const QString sequence = q.Eof() ? QString() : q.Fields(1).AsString();
    q.Close();
    if (id <= 0)
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_5.Text(),
                               {strInvoiceNo.Text() + QStringLiteral(" '") + number + QLatin1Char('\'')}));
    if (!FPoster.LockRecord(q, id, true)) {
        q.Close();
        throw Exception(Format(MSG_PI_INVOICE_BEING_EDITED.Text(), {sequence}));
    }
    q.Close();
    FHeader.ExpensesOfBillID = id;
    FHeader.ExpensesOfBillNo = number;
    FHeader.ExpensesOfBillAccount = account;
    // This bill's expenses are the charged ones billed: none of them goes into stock again.
    for (TAPExpenseLine& e : FExpenses)
        e.AllocToItemCost = e.ChargeToVendor = false;
    FHeader.ChargedVendorID = 0;
    Recompute();
}

void TdmAPInvoice::SetExpensesJournalDateType(int type)
{
    BeginEdit();
    FHeader.ExpensesJournalDateType = type == 0 ? 0 : 1;
}

// What the bill of charged expenses bills differs, per account, from what the charged bill
// charged: the accounts are cleared of it against the difference account.
void TdmAPInvoice::AddExpensesOfBillLines(TJurnalLineList& lines)
{
    const TAPInvoiceHeader& h = FHeader;
    if (h.ExpensesOfBillID <= 0 || !h.IsInvoice)
        return;
    TIBSQL& q = Statement("charged bill");
    std::map<QString, Currency> difference;
    ExecSQLValues(q, QStringLiteral("select e.GLACCOUNT, e.GLAMOUNT, a.RATE, coalesce(a.RATETYPE, 0), coalesce(p.CURRENCYID, "
                                    "0) from APINVDET e join APINV a on a.APINVOICEID = e.APINVOICEID left join PERSONDATA p "
                                    "on p.ID = a.VENDORID where e.APINVOICEID = ? and e.CHARGETOVENDOR = 1"),
                  {h.ExpensesOfBillID});
    for (; !q.Eof(); q.Next()) {
        const Currency amount = CurOf(q, 1);
        const int currency = IntOf(q, 4);
        const bool foreign = currency > 0 && FHomeCurrency > 0 && currency != FHomeCurrency;
        difference[q.Fields(0).AsString()] += foreign ? ConvertAmount(amount, RateOf(q, 2), IntOf(q, 3)) : amount;
    }
    q.Close();
    ExecSQLValues(q, QStringLiteral("select INVOICEDATE from APINV where APINVOICEID = ?"), {h.ExpensesOfBillID});
    const TDateTime billDate = q.Eof() || q.Fields(0).IsNull() ? h.InvoiceDate : q.Fields(0).AsDateTime();
    q.Close();
    for (const TAPExpenseLine& e : FExpenses)
        difference[e.GLAccount] -= VendorForeign() ? ConvertAmount(e.Amount, h.Rate, h.RateType) : e.Amount;
    Currency total;
    for (const auto& [account, amount] : difference)
        total += amount;
    auto dated = [&](TJurnalLineRec l) {
        if (h.ExpensesJournalDateType == 0)
            l.TransDate = billDate;
        return l;
    };
    if (total.Raw() != 0)
        FPoster.AddOrMergeLine(lines, dated(JournalLine(h.ExpensesOfBillAccount, -total, -total)));
    for (const auto& [account, amount] : difference)
        if (amount.Raw() != 0)
            FPoster.AddOrMergeLine(lines, dated(JournalLine(account, amount, amount)));
}

// ---- receipts of goods re-priced by their bill

void TdmAPInvoice::SetUpdateByBillType(int type)
{
    if (FHeader.IsInvoice || type < 0 || type > 2)
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_ITEM.Text()}));
    BeginEdit();
    FHeader.UpdateByBillType = type;
}

// A receipt that this bill alone bills and that is to follow its bill (type 0, or type 2 billed
// in the receipt's own month) takes the billed costs as its prices and is posted again at them
// in this transaction; the bill then takes the goods off unbilled goods at that cost and posts
// no difference. Another receipt stays as received and the bill posts the difference.
void TdmAPInvoice::UpdateReceiptsFromBill()
{
    if (!FHeader.IsInvoice)
        return;
    QList<int> receipts;
    for (const TAPInvoiceLine& l : FLines)
        if (l.RIID > 0 && !receipts.contains(l.RIID))
            receipts << l.RIID;
    for (const int riID : receipts) {
        TIBSQL& q = Statement("receipt to follow");
        ExecSQLValues(q, QStringLiteral("select coalesce(UPDATEBYBILLTYPE, 1), INVOICEDATE from APINV where APINVOICEID = ?"),
                      {riID});
        const int type = q.Eof() ? 1 : IntOf(q, 0);
        const TDateTime received = q.Eof() ? FHeader.InvoiceDate : q.Fields(1).AsDateTime();
        q.Close();
        const bool sameMonth = YearOfDate(received) == YearOfDate(FHeader.InvoiceDate) &&
                               MonthOfDate(received) == MonthOfDate(FHeader.InvoiceDate);
        if (type == 1 || (type == 2 && !sameMonth))
            continue;
        if (SelectExists(q, QStringLiteral("select 1 from APITMDET where RIID = ? and APINVOICEID <> ?"),
                         {riID, FHeader.APInvoiceID}))
            continue;
        TdmAPInvoice receipt(nullptr, true, FUserID, FTransaction, FDatabase);
        receipt.IsInternalUpdate = true;
        // Posted again as it is stored: its lines keep their ratios.
        receipt.SetIsUpdateRatio(false);
        receipt.IsRegisterEvent = false;
        receipt.ConnectDatabase();
        receipt.OpenInvoice(riID);
        bool changed = false;
        for (const TAPInvoiceLine& l : FLines) {
            if (l.RIID != riID)
                continue;
            for (int i = 0; i < receipt.LineCount(); ++i) {
                const TAPInvoiceLine& r = receipt.Line(i);
                if (r.Seq != l.RISeq)
                    continue;
                // The billed cost of one of the receipt line's units, in the document currency.
                const Currency cost = l.ItemCost * r.UnitRatio / CurrOrOne(l.UnitRatio);
                if (cost != r.BrutoUnitPrice || !r.ItemDiscPC.isEmpty() || !r.TaxCodes.isEmpty()) {
                    receipt.SetLineDiscount(i, QString());
                    receipt.SetLineTaxCodes(i, QString());
                    receipt.SetLinePrice(i, cost);
                    changed = true;
                }
            }
        }
        if (VendorForeign() && receipt.Header().Rate != FHeader.Rate) {
            receipt.SetRate(FHeader.Rate);
            changed = true;
        }
        if (!changed)
            continue;
        receipt.SaveInvoice();
        // The goods come off unbilled goods at the receipt's new cost.
        TIBSQL& c = Statement("receipt cost");
        for (TAPInvoiceLine& l : FLines) {
            if (l.RIID != riID)
                continue;
            ExecSQLValues(c, QStringLiteral("select r.ITEMCOSTBASE, r.UNITRATIO, (select h.COST from ITEMHIST h where "
                                            "h.ITEMHISTID = r.ITEMHISTID) from APITMDET r where r.APINVOICEID = ? and "
                                            "r.SEQ = ?"),
                          {riID, l.RISeq});
            if (!c.Eof()) {
                l.ReceivedUnitCost = CurOf(c, 0);
                l.ReceivedRatio = RateOf(c, 1);
                l.ReceivedBaseCost = ReceivedPieceCost(c.Fields(2), l.ReceivedUnitCost, l.ReceivedRatio);
            }
            c.Close();
        }
    }
}

// A receipt of goods saved with its lines: every purchase return of it is saved again in the
// same transaction, its lines at the receipt's prices as they stand now and its goods leaving
// at the cost they now hold (a bill that re-priced the receipt changed both).
void TdmAPInvoice::ResaveReceiptReturns()
{
    if (!FReceiveItem || FLines.empty())
        return;
    QList<int> returns;
    TIBSQL& q = Statement("receipt returns");
    ExecSQLValues(q, QStringLiteral("select APRETURNID from APRETURN where APINVOICEID = ? order by APRETURNID"),
                  {FHeader.APInvoiceID});
    for (; !q.Eof(); q.Next())
        returns << q.Fields(0).AsInteger();
    q.Close();
    for (const int id : returns) {
        TdmDebitMemo dm(nullptr, id, FUserID, FTransaction, FDatabase);
        dm.ResaveDM = true;
        dm.ConnectDatabase();
        dm.TakeReceiptPrices();
        dm.SaveReturn();
    }
}
