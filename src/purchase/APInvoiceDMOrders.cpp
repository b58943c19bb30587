// The purchase invoice module: lines from purchase orders and contractor projects, the orders
// held while the document takes goods in on them.

#include "APInvoiceDM.h"
#include "APInvoiceDMInternal.h"

#include "PurchaseDocumentText.h"
#include "core/PurchaseText.h"
#include "purchase/PurchaseOrderText.h"

#include "core/LockConflictUnit.h"
#include "core/ParentChild.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "core/ProjectJobActivities.h"
#include "rtl/SysUtils.h"
#include "core/ARInvoiceAmounts.h"

#include <QtCore/QSet>

using namespace ProjectResourceString;
using namespace SalesAmounts;

// ---- lines from purchase orders

void UpdateOrdersReceived(TIBSQL& q, const QSet<int>& poIDs)
{
    for (const int poID : poIDs) {
        if (poID <= 0)
            continue;
        try {
            ExecSQLValues(q, QStringLiteral("update PODET p set p.QTYRECV = (select cast(coalesce(sum(d.QUANTITY * "
                                            "d.UNITRATIO), 0) as numeric(18, 4)) from APITMDET d where d.POID = p.POID and "
                                            "d.POSEQ = p.SEQ and d.RIID is null) / coalesce(nullif(p.UNITRATIO, 0), 1) where "
                                            "p.POID = ?"),
                          {poID});
        } catch (const std::exception& e) {
            q.Close();
            // What comes in moves the items' quantities on order: an item another clerk's order is
            // moving right now, not yet committed, holds this save back.
            if (IsRowLockConflict(e))
                throw Exception(FormatEditedByOtherMsg(STR_ITEM.Text(), QString()));
            throw;
        }
        q.Close();
    }
}

// The order is held (row lock, no wait) until the transaction ends: whoever else takes goods in
// on it waits for this document's commit, and then reads what it received.
void TdmAPInvoice::LockOrder(int poID, const QString& number)
{
    TIBSQL& q = Statement("order lock");
    if (!SelectExists(q, QStringLiteral("select 1 from PO where POID = ?"), {poID}))
        throw Exception(MSG_DATAHASDELETE.Text());
    try {
        ExecSQLValues(q, QStringLiteral("update PO set POID = POID where POID = ?"), {poID});
        q.Close();
    } catch (const std::exception& e) {
        q.Close();
        if (IsRowLockConflict(e) || IsLockConflictError(e))
            throw Exception(Format(MSG_PI_ORDER_BEING_EDITED.Text(), {number}));
        throw;
    }
}

QSet<int> TdmAPInvoice::OrdersOfLines() const
{
    QSet<int> orders;
    for (const TAPInvoiceLine& l : FLines)
        if (l.POID > 0 && l.RIID <= 0)
            orders.insert(l.POID);
    return orders;
}

// Every order the document takes goods in on, or took them in on when it was opened, is held;
// then no line may receive more than its order line has left after what the other documents
// received on it (committed: the others that are not wait on the hold).
void TdmAPInvoice::LockOrdersAndCheckReceived()
{
    QSet<int> orders = OrdersOfLines();
    for (const TAPInvoiceLine& l : FStoredLines)
        if (l.POID > 0 && l.RIID <= 0)
            orders.insert(l.POID);
    // The orders whose down payments the invoice bills or uses, now or as stored.
    orders.unite(DownPaymentOrders());
    QList<int> sorted = orders.values();
    std::sort(sorted.begin(), sorted.end());
    for (const int poID : sorted)
        LockOrder(poID, SelectText(Statement("order number"), QStringLiteral("select PONO from PO where POID = ?"), {poID}));
    QSet<QPair<int, int>> checked;
    for (const TAPInvoiceLine& l : FLines) {
        if (l.POID <= 0 || l.RIID > 0 || IsDownPaymentLine(l) || checked.contains({l.POID, l.POSeq}))
            continue;
        checked.insert({l.POID, l.POSeq});
        TIBSQL& q = Statement("order line left");
        ExecSQLValues(q, QStringLiteral("select p.QUANTITY * coalesce(nullif(p.UNITRATIO, 0), 1), coalesce(nullif("
                                        "p.UNITRATIO, 0), 1), p.ITEMUNIT, (select coalesce(sum(d.QUANTITY * d.UNITRATIO), 0) "
                                        "from APITMDET d where d.POID = p.POID and d.POSEQ = p.SEQ and d.RIID is null and "
                                        "d.APINVOICEID <> ?) from PODET p where p.POID = ? and p.SEQ = ?"),
                      {FHeader.APInvoiceID, l.POID, l.POSeq});
        if (q.Eof()) {
            q.Close();
            throw Exception(MSG_DATAHASDELETE.Text());
        }
        const Currency ordered = CurOf(q, 0);
        const Currency ratio = CurOf(q, 1);
        const QString unit = q.Fields(2).AsString();
        const Currency others = CurOf(q, 3);
        q.Close();
        Currency mine;
        for (const TAPInvoiceLine& m : FLines)
            if (m.POID == l.POID && m.POSeq == l.POSeq && m.RIID <= 0)
                mine += m.Quantity * m.UnitRatio;
        const Currency left = ordered - others;
        if (mine > left)
            throw Exception(Format(MSG_QTYALLOWINWOE.Text(),
                                   {FormatCurrUnits(QStringLiteral("#,##0.####;(#,##0.####)"), (left / ratio).Raw(),
                                                    FormatSettings()) +
                                    QLatin1Char(' ') + unit}));
    }
}

void TdmAPInvoice::AddProjectLines(const std::function<void()>& add)
{
    if (FHeader.IsDownPayment)
        throw Exception(Format(MSG_PI_CHANGE_UNLESS_ITEMS.Text(), {strDownPayment.Text()}));
    BeginEdit();
    AddLinesOrRestore(FLines, FNextSeq, add, [this] { Recompute(); });
}

void TdmAPInvoice::GetFromProjectJob(const QStringList& jobs)
{
    if (!jobs.isEmpty())
        AddProjectLines([&] { FProjectJob->AddJobItems(Statement("project lines"), jobs); });
}

void TdmAPInvoice::GetFromProjectBudget(const QStringList& budgetItems)
{
    if (!budgetItems.isEmpty())
        AddProjectLines([&] { FProjectJob->AddBudgetItems(Statement("project lines"), budgetItems); });
}

void TdmAPInvoice::GetFromPOs(const QStringList& poNumbers)
{
    if (FHeader.IsDownPayment)
        throw Exception(Format(MSG_PI_CHANGE_UNLESS_ITEMS.Text(), {strDownPayment.Text()}));
    if (FHeader.VendorID <= 0)
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_VENDOR.Text()}));
    BeginEdit();
    const bool foreign = VendorForeign();
    // Refused on the way (an order held by another clerk), the invoice stays as it was.
    const TAPInvoiceHeader header = FHeader;
    const std::vector<TAPInvoiceLine> linesBefore = FLines;
    const std::vector<TAPExpenseLine> expensesBefore = FExpenses;
    const std::vector<TAPDownPaymentUse> downPaymentsBefore = FDownPayments;
    const int nextSeq = FNextSeq, nextExpenseSeq = FNextExpenseSeq;
    try {
        for (const QString& raw : poNumbers) {
            const QString number = raw.trimmed();
            if (number.isEmpty())
                continue;
            TIBSQL& q = *FSQL;
            ExecSQLValues(q, QStringLiteral("select POID, DESCRIPTION, coalesce(INCLUSIVETAX, 0), RATE, coalesce(FREIGHT, 0), "
                                            "FREIGHTACCNT, TERMID, SHIPVIA, FOB from PO where PONO = ? and VENDORID = ?"),
                          {number, FHeader.VendorID});
            if (q.Eof()) {
                q.Close();
                throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_PO.Text() + QStringLiteral(" '") + number +
                                                                             QLatin1Char('\'')}));
            }
            const int poID = IntOf(q, 0);
            const QString description = q.Fields(1).AsString();
            const bool inclusive = IntOf(q, 2) == 1;
            const Currency rate = CurOf(q, 3);
            const Currency freight = CurOf(q, 4);
            const QString freightAccount = q.Fields(5).AsString();
            const int terms = IntOf(q, 6), shipVia = IntOf(q, 7);
            const QString fob = q.Fields(8).AsString();
            q.Close();
            LockOrder(poID, number);
            // The first order's terms and shipment stand for the bill.
            if (!FHeader.GetFromPO) {
                if (terms > 0)
                    FHeader.TermsID = terms;
                if (shipVia > 0)
                    FHeader.ShipVia = shipVia;
                if (!fob.isEmpty())
                    FHeader.FOB = fob.left(20);
            }
            TIBSQL& d = Statement("order lines");
            ExecSQLValues(d, QStringLiteral("select p.SEQ, p.ITEMNO, p.ITEMOVDESC, p.QUANTITY * coalesce(nullif(p.UNITRATIO, "
                                            "0), 1), p.ITEMUNIT, coalesce(nullif(p.UNITRATIO, 0), 1), p.BRUTOUNITPRICE, "
                                            "p.ITEMDISCPC, p.TAXCODES, p.DEPTID, p.PROJECTID, (select coalesce(sum(a.QUANTITY * "
                                            "a.UNITRATIO), 0) from APITMDET a where a.POID = p.POID and a.POSEQ = p.SEQ and "
                                            "a.RIID is null and a.APINVOICEID <> ?), p.JOBID from PODET p where p.POID = ? "
                                            "and coalesce(p.CLOSED, 0) = 0 order by p.SEQ"),
                          {FHeader.APInvoiceID, poID});
            std::vector<TAPInvoiceLine> taken;
            for (; !d.Eof(); d.Next()) {
                TAPInvoiceLine l;
                l.Seq = 0; // not new: the order's price and units stand, not the item card's
                l.POID = poID;
                l.POSeq = d.Fields(0).AsInteger();
                l.ItemNo = d.Fields(1).AsString();
                l.Description = d.Fields(2).AsString();
                Currency left = CurOf(d, 3) - CurOf(d, 11);
                l.ItemUnit = d.Fields(4).AsString();
                l.UnitRatio = CurOf(d, 5);
                l.BrutoUnitPrice = CurOf(d, 6);
                l.ItemDiscPC = d.Fields(7).AsString();
                l.TaxCodes = d.Fields(8).AsString().trimmed();
                l.DeptID = IntOf(d, 9);
                l.ProjectID = IntOf(d, 10);
                l.JobID = IntOf(d, 12);
                for (const TAPInvoiceLine& m : FLines)
                    if (m.POID == poID && m.POSeq == l.POSeq && m.RIID <= 0)
                        left -= m.Quantity * m.UnitRatio;
                if (left.Raw() <= 0)
                    continue;
                l.Quantity = left / l.UnitRatio;
                taken.push_back(l);
            }
            d.Close();
            for (TAPInvoiceLine& l : taken) {
                const Currency ratio = l.UnitRatio;
                LoadItem(l);
                l.UnitRatio = ratio;
                l.Seq = FNextSeq++;
                FLines.push_back(l);
            }
            if (!FHeader.GetFromPO || FHeader.PurchaseOrderNo.isEmpty())
                FHeader.PurchaseOrderNo = number;
            FHeader.GetFromPO = true;
            if (FHeader.Description.isEmpty())
                FHeader.Description = description.left(2000);
            if (FHeader.IsInvoice && inclusive && FHeader.InvoiceIsTaxable)
                FHeader.InclusiveTax = true;
            if (foreign && rate.Raw() > 0)
                FHeader.Rate = rate;
            if (FHeader.IsInvoice && freight.Raw() != 0 && !freightAccount.isEmpty())
                AppendExpense(freightAccount, freight);
            // What the order's down-payment invoices billed and no invoice used yet.
            AddUnusedDownPaymentsOfPO(poID, false);
        }
    } catch (...) {
        FHeader = header;
        FLines = linesBefore;
        FExpenses = expensesBefore;
        FDownPayments = downPaymentsBefore;
        FNextSeq = nextSeq;
        FNextExpenseSeq = nextExpenseSeq;
        Recompute();
        throw;
    }
    for (TAPInvoiceLine& l : FLines)
        PriceLine(l);
    Recompute();
}

void TdmAPInvoice::DeletePOLines()
{
    BeginEdit();
    FLines.erase(std::remove_if(FLines.begin(), FLines.end(),
                                [](const TAPInvoiceLine& l) { return l.POID > 0 && l.RIID <= 0; }),
                 FLines.end());
    FHeader.GetFromPO = false;
    FHeader.CashDiscPC.clear();
    FHeader.CashDiscount = Currency();
    Recompute();
}

// ---- lines of contractor projects

// A project's sub-contract item is bought only for one of the project's jobs given to vendors
// (a bill of a receipt bills what the receipt took in).
void TdmAPInvoice::CheckProjectLines()
{
    if (FIsCutOff)
        return;
    TIBSQL& q = Statement("project item vendor");
    for (const TAPInvoiceLine& l : FLines) {
        if (l.ProjectID <= 0 || l.JobID > 0 || l.RIID > 0 || IsDownPaymentLine(l))
            continue;
        if (TProjectJobActivities::GetItemVendor(q, l.ProjectID) == l.ItemNo)
            throw Exception(PurchaseDocumentText::SUBCON_ITEM_MANUAL.Text());
    }
}

// The account a line's goods are posted to: the item's, except that a line of a project job, or
// a line of a non-inventory item for a contractor project, goes to the project's work in
// process.
QString TdmAPInvoice::ProjectLineAccount(const TAPInvoiceLine& l)
{
    if (l.ProjectID <= 0 || IsDownPaymentLine(l) || l.RIID > 0)
        return l.InventoryAccount;
    TIBSQL& q = Statement("project account");
    if (l.JobID <= 0) {
        if (l.ItemType != 1 ||
            SelectInteger(q, QStringLiteral("select coalesce(TYPEOFPROJECT, 0) from PROJECT where PROJECTID = ?"),
                          {l.ProjectID}) != 1)
            return l.InventoryAccount;
    }
    const QString account = TProjectJobActivities::GetPDPAccount(q, l.ProjectID);
    if (account.isEmpty())
        throw Exception(Format(MSG_DEFAULT_ACCNT_NOT_FOUND.Text(), {STR_ACCOUNT.Text(), STR_PROJ.Text()}));
    return account;
}
