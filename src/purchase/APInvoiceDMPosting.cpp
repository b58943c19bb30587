// The purchase invoice module's save: the checks before it, the cost of every line, the rows it
// writes, the journal and item history it posts, and the document kept whole when it fails.

#include "APInvoiceDM.h"
#include "APInvoiceDMInternal.h"

#include "PurchaseAmounts.h"
#include "core/UtilityEvents.h"
#include "core/PurchaseText.h"
#include "PurchaseVendorMemory.h"
#include "purchase/PurchaseOrderText.h"

#include "core/ActivityNumber.h"
#include "core/LockConflictUnit.h"
#include "core/ParentChild.h"
#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityAmount.h"
#include "core/UtilityDefAccount.h"
#include "core/UtilityDialog.h"
#include "core/UtilityPeriod.h"
#include "core/UtilityQuery.h"
#include "purchase/APInvoice.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "core/ProjectJobActivities.h"
#include "rtl/SysUtils.h"
#include "core/ARInvoiceAmounts.h"

#include <QtCore/QScopedValueRollback>
#include <QtCore/QSet>
#include <QtCore/QVariant>

using namespace ProjectResourceString;
using namespace SalesAmounts;

// ---- saving

void TdmAPInvoice::CheckBeforeSave()
{
    TAPInvoiceHeader& h = FHeader;
    if (h.VendorID <= 0) {
        if (OnVendorError)
            OnVendorError();
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_VENDOR.Text()}));
    }
    // Every document carries the vendor's bill number.
    if (h.InvoiceNo.trimmed().isEmpty()) {
        if (OnFocusInvoiceNo)
            OnFocusInvoiceNo();
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {strInvoiceNo.Text()}));
    }
    if (h.IsInvoice && h.APAccount.isEmpty()) {
        if (OnAPAccountError)
            OnAPAccountError();
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_APACCOUNT.Text()}));
    }
    FLines.erase(std::remove_if(FLines.begin(), FLines.end(), [](const TAPInvoiceLine& l) { return l.ItemNo.isEmpty(); }),
                 FLines.end());
    if (FLines.empty() && (FExpenses.empty() || !h.IsInvoice))
        throw Exception(Format(MSG_ERROR_EMPTY.Text(), {STR_DTDETAIL.Text()}));
    // Every document keeps a warehouse of its own (its printed form names it): one left without
    // gets the company's first where the company keeps one; where it keeps several the clerk
    // names it.
    if (h.WarehouseID < 0) {
        const TPreferenceData* prefs = GetPreferenceData();
        const int first = SelectInteger(*FSQL, QStringLiteral("select coalesce(min(WAREHOUSEID), -1) from WAREHS"));
        if ((prefs && prefs->MultiWarehouse) || first < 0) {
            if (OnWarehouseError)
                OnWarehouseError();
            throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_WAREHOUSE.Text()}));
        }
        h.WarehouseID = first;
    }
    for (const TAPInvoiceLine& l : FLines)
        if (l.ItemType == 0 && !DocumentWarehouseExists(Statement("warehouse"), LineWarehouse(l)))
            throw Exception(MSG_PI_ITEM_NEEDS_WAREHOUSE.Text());
    // The accounts a line posts to suit the vendor's currency: its stock (or, not stock, its
    // expense) account and its unbilled goods account.
    for (const TAPInvoiceLine& l : FLines) {
        if (IsDownPaymentLine(l))
            continue;
        TIBSQL& q = Statement("line account currency");
        FPoster.CheckAccountCurrency(q, l.ItemNo, l.InventoryAccount,
                                     (l.ItemType == 0 ? STR_INVACC : STR_EXPACC).Text(), STR_VENDOR.Text(), h.CurrencyID);
        FPoster.CheckAccountCurrency(q, l.ItemNo, l.TransitAccount, STR_UnBilledACC.Text(), STR_VENDOR.Text(),
                                     h.CurrencyID);
    }
    for (const TAPExpenseLine& e : FExpenses) {
        if (e.GLAccount.isEmpty())
            throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_GLACCOUNT.Text()}));
        // The cut-off carries the old file's lines as they stand.
        if (FIsCutOff)
            continue;
        if (e.Amount.Raw() == 0)
            throw Exception(Format(MSG_ZERO_NOT_ALLOWED.Text(), {STR_GLAMOUNT.Text()}));
        CheckExpenseProject(e.ProjectID);
    }
    if (h.Rate.Raw() <= 0)
        RefuseZeroRate(OnFocusRate);
    if (h.FiscalRate.Raw() <= 0)
        RefuseZeroRate(OnFocusFiscalRate);
    // A document without terms takes the first of the company's terms.
    if (h.TermsID <= 0)
        h.TermsID = SelectInteger(*FSQL, QStringLiteral("select coalesce(min(TERMID), 0) from TERMOPMT"));
    // One bill number once per vendor among its purchase invoices and once among its receipts
    // of goods (a receipt may carry the number of the bill it comes with). The unique key on
    // vendor, bill number and kind refuses what another clerk stores at the same moment.
    if (SelectExists(*FSQL, QStringLiteral("select 1 from APINV where VENDORID = ? and INVOICENO = ? and POSTED = ? and "
                                           "APINVOICEID <> ?"),
                     {h.VendorID, h.InvoiceNo, h.IsInvoice ? 1 : 0, h.APInvoiceID})) {
        if (OnFocusInvoiceNo)
            OnFocusInvoiceNo();
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {strInvoiceNo.Text()}));
    }
    const bool anyCharged = std::any_of(FExpenses.begin(), FExpenses.end(),
                                        [](const TAPExpenseLine& e) { return e.ChargeToVendor; });
    if (anyCharged && h.ChargedVendorID <= 0) {
        if (OnSetFocusShipVendor)
            OnSetFocusShipVendor();
        throw Exception(MSG_PI_CHARGED_VENDOR_EMPTY.Text());
    }
    if (!anyCharged)
        h.ChargedVendorID = 0;
    if (h.ExpensesOfBillID > 0 && FExpenses.empty()) {
        h.ExpensesOfBillID = 0;
        h.ExpensesOfBillNo.clear();
    }
    if (h.ExpensesOfBillID > 0) {
        if (h.ExpensesOfBillAccount.isEmpty())
            throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_PI_DIFF_EXPENSE_ACCOUNT.Text()}));
        // Held again now, and read again: another bill may have named it and been committed.
        if (!FPoster.LockRecord(*FSQL, h.ExpensesOfBillID, true)) {
            FSQL->Close();
            throw Exception(Format(MSG_PI_INVOICE_BEING_EDITED.Text(), {h.ExpensesOfBillNo}));
        }
        FSQL->Close();
        if (SelectExists(*FSQL, QStringLiteral("select 1 from APINV where EXPENSESOFBILLID = ? and APINVOICEID <> ?"),
                         {h.ExpensesOfBillID, h.APInvoiceID}))
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_5.Text(),
                                   {strInvoiceNo.Text() + QStringLiteral(" '") + h.ExpensesOfBillNo + QLatin1Char('\'')}));
    }
    // The total the clerk was shown is the total the invoice is saved with: worked again from
    // its lines, it must not have moved meanwhile (the company's tax rounding changed, say).
    const Currency shownTotal = h.InvoiceAmount;
    Recompute();
    if (h.IsInvoice && shownTotal != h.InvoiceAmount)
        RefuseUnallocatedTotal(shownTotal);
    if (h.CashDiscount.Raw() != 0 && h.CashDiscount > h.ItemAmount + h.ExpenseAmount)
        RefuseDiscountOverItems();
    if (h.IsInvoice && h.Freight.Raw() != 0 && h.FreightAccount.isEmpty())
        throw Exception(MSG_PO_FREIGHT_ACCOUNT_EMPTY.Text());
    const Currency paid = PaymentInInvoiceTerms();
    if (h.IsInvoice && !h.PaidFrom.isEmpty() && paid > h.InvoiceAmount)
        throw Exception(Format(MSG_PAYMENT_MORE_THAN_INVOICE.Text(), {STR_PAYMENT.Text()}));
    if (!FDownPayments.empty())
        CheckDownPaymentUseAllowed();
    const Currency takenByDownPayments = h.DPPayment + h.Tax1DocDP + h.Tax2DocDP;
    if (takenByDownPayments.Raw() != 0 && takenByDownPayments + paid > h.InvoiceAmount)
        throw Exception(Format(MSG_PAYMENT_MORE_THAN_INVOICE.Text(), {STR_DPUSED.Text()}));
    // Held now: no other invoice can take what is left of a down payment meanwhile; a use
    // beyond it is asked about unless the clerk agreed to it against no less left.
    for (TAPDownPaymentUse& d : FDownPayments) {
        LockDownPayment(d.DPID, d.InvoiceNo);
        CheckDownPaymentOverUse(d, d.Amount, DownPaymentRowLeft(d));
    }
    CheckDownPaymentLines();
    CheckProjectLines();
    try {
        CheckTransactionPeriod(*FSQL, STR_DATE.Text(), nullptr, h.InvoiceDate, false);
    } catch (const Exception&) {
        if (OnEditDateFocus)
            OnEditDateFocus();
        throw;
    }
}

// What the lines total and how far the invoice's total is from it, the clerk put on the grid
// that holds the difference.
void TdmAPInvoice::RefuseUnallocatedTotal(Currency shownTotal)
{
    const TAPInvoiceHeader& h = FHeader;
    const auto amount = [](Currency v) {
        return FormatCurrUnits(QStringLiteral("#,##0.####;(#,##0.####)"), v.Raw(), FormatSettings());
    };
    FTotalMoved = true;
    if (OnFocusActiveGrid)
        OnFocusActiveGrid();
    throw Exception(Format(MSG_PI_TOTAL_IS.Text(), {STR_ITEM.Text(), amount(h.ItemAmount)}) + QLatin1Char('\r') +
                    Format(MSG_PI_TOTAL_IS.Text(), {STR_EXPENSE.Text(), amount(h.ExpenseAmount)}) +
                    QLatin1Char('\r') + Format(MSG_PI_YET_ALLOCATED.Text(), {amount(shownTotal - h.InvoiceAmount)}));
}

// The part of the cash discount the costs and expenses carry. Prices that include the taxes
// hold the taxes of the lines before the discount; the invoice owes its taxes after it (and
// rounded once for the invoice), so what the lines' taxes exceed the invoice's is a part of the
// discount that comes off the taxes, not off the costs. Without it the costs would be short of
// what the vendor is owed before tax by the taxes the discount took away.
Currency TdmAPInvoice::CostDiscount() const
{
    const TAPInvoiceHeader& h = FHeader;
    if (!h.IsInvoice || !h.InclusiveTax)
        return h.CashDiscount;
    Currency contained;
    for (const TAPInvoiceLine& l : FLines)
        if (!l.TaxCodes.isEmpty()) {
            const bool t1 = !h.Tax1Code.isEmpty() && l.TaxCodes.contains(h.Tax1Code);
            contained += l.ExtAmount - (t1 ? l.TaxableAmount1 : l.TaxableAmount2);
        }
    return h.CashDiscount - (contained - (h.Tax1DocAmount + h.Tax2DocAmount));
}

// The cost of each line: its amount net of the taxes it includes, less its share of the cash
// discount, plus its share of the expenses applied as cost; the discount is shared over the
// lines and expenses by amount, the applied expenses (net of their discount share) over the
// stock lines by amount. Every share adds up exactly, so the costs and the expenses left in
// the journal add up to what the vendor is owed before tax.
void TdmAPInvoice::CostLines()
{
    TAPInvoiceHeader& h = FHeader;
    std::vector<Currency> net, weights;
    for (const TAPInvoiceLine& l : FLines) {
        Currency n = l.ExtAmount;
        if (h.IsInvoice && h.InclusiveTax && !l.TaxCodes.isEmpty()) {
            const bool t1 = !h.Tax1Code.isEmpty() && l.TaxCodes.contains(h.Tax1Code);
            n = t1 ? l.TaxableAmount1 : l.TaxableAmount2;
        }
        net.push_back(n);
        weights.push_back(n);
    }
    // An expense charged on to another vendor is that vendor's to discount, not this one's.
    for (const TAPExpenseLine& e : FExpenses)
        weights.push_back(e.ChargeToVendor ? Currency() : e.Amount);
    const std::vector<Currency> discount = PurchaseAmounts::Shares(CostDiscount(), weights);
    Currency applied;
    for (size_t j = 0; j < FExpenses.size(); ++j)
        if (FExpenses[j].AllocToItemCost)
            applied += FExpenses[j].Amount - discount[FLines.size() + j];
    std::vector<Currency> stockWeights;
    bool anyStock = false;
    for (size_t i = 0; i < FLines.size(); ++i) {
        const bool stock = FLines[i].ItemType == 0 && FLines[i].RIID <= 0 && net[i].Raw() > 0;
        stockWeights.push_back(stock ? net[i] : Currency());
        anyStock = anyStock || stock;
    }
    if (applied.Raw() != 0 && !anyStock)
        throw Exception(MSG_PI_EXPENSE_AS_COST.Text());
    const std::vector<Currency> allocated = PurchaseAmounts::Shares(applied, stockWeights);
    const bool foreign = VendorForeign();
    for (size_t i = 0; i < FLines.size(); ++i) {
        TAPInvoiceLine& l = FLines[i];
        const Currency value = net[i] - discount[i] + allocated[i];
        l.HomeValue = foreign ? PurchaseAmounts::ToHome(value, h.Rate, h.RateType) : value;
        l.ItemCost = PurchaseAmounts::PerUnit(value, l.Quantity);
        l.ItemCostBase = PurchaseAmounts::PerUnit(l.HomeValue, l.Quantity);
        // Once, from the line's unit to the item's base unit.
        l.BaseUnitCost = PurchaseAmounts::PerUnit(l.HomeValue, l.Quantity * l.UnitRatio);
    }
}

void TdmAPInvoice::WriteHeader(bool insert)
{
    const TAPInvoiceHeader& h = FHeader;
    const TInvoiceSide& side = TInvoiceSide::Purchase();
    // PAYMENT holds the cash paid, or what the down payments used pay without their taxes; the
    // taxes the down-payment invoices claimed on them are ROUNDEDTAX1DP and ROUNDEDTAX2DP (the
    // owing takes off both).
    const Currency payment = (h.PaidFrom.isEmpty() ? Currency() : h.Payment) + h.DPPayment;
    TDocumentRow row = InvoiceHeaderColumns(side, h, PurchaseHeaderFields);
    row(QStringLiteral("SEQUENCENO"), h.SequenceNo)
       (QStringLiteral("INVOICENO"), TextOrNull(h.InvoiceNo))
       (QStringLiteral("POSTED"), h.IsInvoice ? 1 : 0)
       (QStringLiteral("PAYMENT"), Cur(payment))
       (QStringLiteral("TAXDATE"), Day(h.TaxDate))
       (QStringLiteral("ITEMAMOUNT"), Cur(h.ItemAmount))
       (QStringLiteral("EXPENSEAMOUNT"), Cur(h.ExpenseAmount))
       (QStringLiteral("ISDPPO"), h.IsDownPayment ? 1 : 0)
       (QStringLiteral("GETFROMPO"), h.GetFromPO ? 1 : 0)
       // A purchase invoice that bills receipts of goods is a bill.
       (QStringLiteral("BILL"), IsBill() ? 1 : 0)
       (QStringLiteral("SHIPVENDID"), IdOrNull(h.ChargedVendorID))
       (QStringLiteral("EXPENSESOFBILLID"), IdOrNull(h.ExpensesOfBillID))
       (QStringLiteral("EXPENSESOFBILLACCNT"), TextOrNull(h.ExpensesOfBillAccount))
       (QStringLiteral("EXPENSESJOURNALDATETYPE"), h.ExpensesJournalDateType)
       (QStringLiteral("UPDATEBYBILLTYPE"), h.IsInvoice ? QVariant() : QVariant(h.UpdateByBillType))
       (QStringLiteral("TAX1AMOUNTDP"), Cur(h.Tax1AmountDP))
       (QStringLiteral("ROUNDEDTAX1DP"), Cur(h.RoundedTax1DP))
       (QStringLiteral("TAX2AMOUNTDP"), Cur(h.Tax2AmountDP))
       (QStringLiteral("ROUNDEDTAX2DP"), Cur(h.RoundedTax2DP))
       (QStringLiteral("SHIPDATE"), h.ShipDate.Value() == 0 ? QVariant() : Day(h.ShipDate))
       (QStringLiteral("INVTAXNO1"), TextOrNull(h.InvTaxNo1))
       (QStringLiteral("INVTAXNO2"), TextOrNull(h.InvTaxNo2))
       (QStringLiteral("CHEQUEDATE"), h.PaidFrom.isEmpty() ? QVariant() : Day(h.ChequeDate))
       (QStringLiteral("SSPDATE"), Day(h.SSPDate))
       (QStringLiteral("FREIGHT"), Cur(h.IsInvoice ? h.Freight : Currency()))
       (QStringLiteral("FREIGHTACCNT"), TextOrNull(h.IsInvoice ? h.FreightAccount : QString()));
    WriteDocumentRow(*FSQL, side.Header, side.HeaderKey, h.APInvoiceID, insert, row, {},
                     {QStringLiteral("PAIDAMOUNT"), QStringLiteral("RETURNAMOUNT"),
                      QStringLiteral("OWING"), QStringLiteral("OWINGDC")});
    FSQL->Close();
}

void TdmAPInvoice::WriteNumberedHeader()
{
    // The number the system gave last: a number it chose that is taken in turn (by a save not yet
    // committed when it was chosen) is replaced again, as the proposed one was; only a number the
    // clerk typed is refused.
    QString remembered = FProposedNo;
    for (int tries = 0;; ++tries) {
        try {
            WriteHeader(FNew);
            return;
        } catch (const Exception& e) {
            FSQL->Close();
            // The vendor's bill number stored by another clerk since the check, committed or not.
            if (const auto* db = dynamic_cast<const EIBError*>(&e);
                db && (db->HasGDSCode(IBErrorCodes::UniqueKeyViolation) || db->HasGDSCode(IBErrorCodes::NoDup)) &&
                e.Message().contains(QStringLiteral("\"XAK1APINV\"")))
                throw Exception(Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {strInvoiceNo.Text()}));
            if (!FNumbering->IsUniqueKeyError(e.Message()) || tries >= TActivityNumber::MaxRenumberTries)
                throw;
            // A stored document given a number another carries is refused on its number.
            QString number = FHeader.SequenceNo;
            FNumbering->ResolveNumberConflict(FSQL.get(), remembered, number, e.Message(), FNew, false);
            FHeader.SequenceNo = number;
        }
    }
}

void TdmAPInvoice::WriteLines()
{
    const int id = FHeader.APInvoiceID;
    ExecSQLValues(Statement("line delete"), QStringLiteral("delete from APITMDET where APINVOICEID = ?"), {id});
    ExecSQLValues(Statement("expense delete"), QStringLiteral("delete from APINVDET where APINVOICEID = ?"), {id});
    const int wanted = int(std::count_if(FLines.begin(), FLines.end(), [](const TAPInvoiceLine& l) {
        return l.ItemType == 0 && l.RIID <= 0 && l.ItemHistID <= 0;
    }));
    int next = 0;
    if (wanted > 0)
        next = SelectInteger(Statement("history ids"),
                             QStringLiteral("select gen_id(ITEMHIST_GEN, %1) from RDB$DATABASE").arg(wanted)) - wanted + 1;
    TIBSQL& q = Statement("line insert");
    for (TAPInvoiceLine& l : FLines) {
        if (l.ItemType == 0 && l.RIID <= 0 && l.ItemHistID <= 0)
            l.ItemHistID = next++;
        TDocumentRow row;
        row(QStringLiteral("APINVOICEID"), id);
        AddInvoiceLineColumns(l, l.ItemType == 0 ? LineWarehouse(l) : -1, row);
        row(QStringLiteral("ITEMCOST"), Cur(l.ItemCost))
           (QStringLiteral("ITEMCOSTBASE"), Cur(l.ItemCostBase))
           (QStringLiteral("RIID"), IdOrNull(l.RIID))
           (QStringLiteral("RISEQ"), l.RIID > 0 ? QVariant(l.RISeq) : QVariant())
           (QStringLiteral("POID"), IdOrNull(l.POID))
           (QStringLiteral("POSEQ"), l.POID > 0 && !IsDownPaymentLine(l) ? QVariant(l.POSeq) : QVariant())
           (QStringLiteral("JOBID"), IdOrNull(l.JobID))
           (QStringLiteral("QTYUSED"), Cur(l.QtyUsed));
        InsertDocumentRow(q, QStringLiteral("APITMDET"), row);
    }
    q.Close();
    TIBSQL& e = Statement("expense insert");
    for (const TAPExpenseLine& x : FExpenses)
        ExecSQLValues(e,
                      QStringLiteral("insert into APINVDET (APINVOICEID, SEQ, GLACCOUNT, GLAMOUNT, DEPTID, PROJECTID, "
                                     "DESCRIPTION, ALLOCTOITEMCOST, CHARGETOVENDOR) values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {id, x.Seq, x.GLAccount, Cur(x.Amount), IdOrNull(x.DeptID), IdOrNull(x.ProjectID),
                       TextOrNull(x.Description.left(80)), x.AllocToItemCost ? 1 : 0, x.ChargeToVendor ? 1 : 0});
    e.Close();
}

// Serial numbers come in with their lines: each number of an item is received once; a line of
// an item kept by number holds at most as many numbers as units (all of them when the item
// forces it).
void TdmAPInvoice::WriteSerialNumbers()
{
    TIBSQL& q = Statement("serial history");
    QList<TTakenSerial> taken;
    for (const TAPInvoiceLine& s : FStoredLines)
        if (s.ItemHistID > 0)
            taken += HoldNumbersBroughtIn(Statement("serial taken"), QStringLiteral("?"), {s.ItemHistID});
    // The numbers the stored lines brought in as stored, also those the entry has taken off
    // their rows in this transaction already.
    for (const TAPInvoiceLine& s : FStoredLines)
        for (const QString& number : s.Serials) {
            TIBSQL& f = Statement("serial find");
            ExecSQLValues(f, QStringLiteral("select SNID from SERIALNUMBERS where ITEMNO = ? and SERIALNUMBER = ?"),
                          {s.ItemNo, number});
            const int snid = f.Eof() ? 0 : f.Fields(0).AsInteger();
            f.Close();
            if (snid <= 0 || std::any_of(taken.cbegin(), taken.cend(), [&](const TTakenSerial& t) { return t.SNID == snid; }))
                continue;
            HoldSerialNumber(Statement("serial hold"), snid, number);
            taken.append({snid, number});
        }
    for (const TAPInvoiceLine& s : FStoredLines)
        if (s.ItemHistID > 0)
            ExecSQLValues(q, QStringLiteral("delete from SNHISTORY where ITEMHISTID = ?"), {s.ItemHistID});
    // Rows the entry wrote for lines deleted since.
    for (const int histID : FSerialEntryHistIDs)
        ExecSQLValues(q, QStringLiteral("delete from SNHISTORY where ITEMHISTID = ?"), {histID});
    for (const TAPInvoiceLine& l : FLines) {
        if (l.ItemHistID <= 0)
            continue;
        ExecSQLValues(q, QStringLiteral("delete from SNHISTORY where ITEMHISTID = ?"), {l.ItemHistID});
        if (!l.ManageSN) {
            if (!l.Serials.isEmpty())
                throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_ITEM.Text()}));
            continue;
        }
        const Currency required = l.Quantity * l.UnitRatio;
        Currency entered;
        for (const QString& number : l.Serials) {
            const Currency quantity = SerialQuantityOf(l, number);
            if (quantity.Raw() <= 0)
                throw Exception(Format(MSG_MUST_BIGGER_THAN_ZERO.Text(), {STR_QUANTITY.Text()}));
            entered = entered + quantity;
        }
        if (entered > required)
            throw Exception(STR_SNMORETHANQTY.Text());
        if (l.ForceSN && entered != required)
            throw Exception(Format(MSG_SNHASNOTCOMPLETELYENTERED.Text(), {l.ItemNo}));
        const int kind = l.Serials.isEmpty() ? 1 : SerialKindOfItem(Statement("serial kind"), l.ItemNo);
        for (const QString& number : l.Serials) {
            TIBSQL& f = Statement("serial find");
            ExecSQLValues(f, QStringLiteral("select SNID, SNTYPE from SERIALNUMBERS where ITEMNO = ? and SERIALNUMBER = ?"),
                          {l.ItemNo, number});
            int snid = f.Eof() ? 0 : f.Fields(0).AsInteger();
            const bool batch = f.Eof() ? kind == 2 : (f.Fields(1).IsNull() ? kind == 2 : f.Fields(1).AsInteger() == 2);
            f.Close();
            // Held until the commit, an existing number or one made here: two clerks receiving
            // one number at the same moment never both store it, two numbers of one item both.
            if (snid > 0)
                HoldSerialNumber(Statement("serial hold"), snid, number);
            if (snid > 0) {
                // A unique number in stock already (received by another document and not gone
                // out) is refused; a batch takes more of the same number.
                const Currency inStock = SelectCurrency(
                    Statement("serial stock"),
                    QStringLiteral("select coalesce(sum(QUANTITY * SNSIGN), 0) from SNHISTORY where SNID = ?"), {snid});
                if (!batch && inStock.Raw() > 0)
                    throw Exception(Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {number}));
            } else {
                snid = CreateSerialNumber(Statement("serial insert"), l.ItemNo, number, kind);
            }
            ExecSQLValues(q, QStringLiteral("insert into SNHISTORY (ITEMHISTID, SNID, QUANTITY, SNSIGN) values (?, ?, ?, 1)"),
                          {l.ItemHistID, snid, Cur(SerialQuantityOf(l, number))});
        }
    }
    q.Close();
    CheckNumbersNotGone(Statement("serial stock"), taken);
}

// One record per line and per stored line that is gone. The record carries the stock quantity
// in the item's base unit and the home cost of one base unit: the line's unit was taken out
// once, when the cost was worked out, so the record's ratio is 1 and the posting divides by
// nothing more.
TItemList TdmAPInvoice::BuildItemRecords()
{
    TItemList items;
    auto stored = [this](const TAPInvoiceLine& l) -> const TAPInvoiceLine* {
        for (const TAPInvoiceLine& s : FStoredLines)
            if (s.Seq == l.Seq && s.ItemNo == l.ItemNo)
                return &s;
        return nullptr;
    };
    auto fill = [&](TItemRecord& r, const TAPInvoiceLine& l) {
        r.LineSeq = l.Seq;
        r.ItemNo = l.ItemNo;
        r.ItemHistID = l.ItemHistID;
        r.InventoryAccount = ProjectLineAccount(l);
        r.TransitAccount = l.TransitAccount;
        r.ItemType = l.ItemType;
        r.UnitRatio = Currency(1);
        r.DeptID = l.DeptID;
        r.ProjectID = l.ProjectID;
        r.TxType = QStringLiteral("P");
        r.OrderID = FHeader.APInvoiceID;
        r.OldOrderID = FHeader.APInvoiceID;
    };
    for (const TAPInvoiceLine& l : FLines) {
        TItemRecord r;
        fill(r, l);
        r.NewQty = l.Quantity * l.UnitRatio;
        r.NewValue = l.BaseUnitCost;
        r.LineCost = l.BaseUnitCost;
        if (l.RIID > 0) {
            // Billed goods came in with their receipt: the bill takes them off unbilled goods at
            // the received cost; what its own cost differs goes to the difference account.
            r.LinkKind = 1;
            r.NewValue = l.ReceivedBaseCost;
            r.OrderID = l.RIID;
            r.OldOrderID = l.RIID;
        }
        r.TaxableAmount1 = l.TaxableAmount1;
        r.TaxableAmount2 = l.TaxableAmount2;
        r.NewWarehouseID = LineWarehouse(l);
        if (const TAPInvoiceLine* s = stored(l)) {
            r.OldQty = s->Quantity * s->UnitRatio;
            r.OldValue = s->BaseUnitCost;
            r.OldWarehouseID = LineWarehouse(*s);
        } else {
            r.OldWarehouseID = -1;
        }
        r.EnteredValue = r.NewValue;
        items.push_back(r);
    }
    for (const TAPInvoiceLine& s : FStoredLines) {
        const bool kept = std::any_of(FLines.begin(), FLines.end(),
                                      [&](const TAPInvoiceLine& l) { return l.Seq == s.Seq && l.ItemNo == s.ItemNo; });
        if (kept)
            continue;
        TItemRecord r;
        fill(r, s);
        r.OldQty = s.Quantity * s.UnitRatio;
        r.OldValue = s.BaseUnitCost;
        r.OldWarehouseID = LineWarehouse(s);
        r.NewWarehouseID = r.OldWarehouseID;
        items.push_back(r);
    }
    return items;
}

void TdmAPInvoice::BuildPosting(const TItemList& items)
{
    const TAPInvoiceHeader& h = FHeader;
    TIBSQL& q = *FSQL;
    TPurchaseInvoicePosting& p = FPosting;
    p = TPurchaseInvoicePosting();
    p.InvoiceID = h.APInvoiceID;
    p.InvoiceNo = h.SequenceNo;
    p.GLHistID = h.GLHistID;
    p.InvoiceDate = h.InvoiceDate;
    p.VendorID = h.VendorID;
    p.UserID = FUserID;
    p.IsInvoice = h.IsInvoice;
    p.Description = h.Description.left(80);
    p.CurrencyID = h.CurrencyID;
    p.VendorForeign = VendorForeign();
    p.Rate = h.Rate;
    p.RateType = h.RateType;
    p.APAccount = h.APAccount;
    p.Total = h.ItemAmount - h.CashDiscount + h.ExpenseAmount - h.ChargedExpenses + (h.IsInvoice ? h.Freight : Currency());
    // A receipt of goods owes no taxes: its bill does.
    p.Deduction = h.IsInvoice && h.InclusiveTax ? h.Tax1DocAmount + h.Tax2DocAmount : Currency();
    // The taxes the invoice owes less those the down payments it uses claimed already.
    p.Tax1 = h.IsInvoice ? h.RoundedTax1Amount - h.RoundedTax1DP : Currency();
    p.Tax2 = h.IsInvoice ? h.RoundedTax2Amount - h.RoundedTax2DP : Currency();
    p.Tax1Account = h.Tax1Account;
    p.Tax2Account = h.Tax2Account;
    // A foreign-currency bill owes its taxes in the home currency, on the home currency's
    // payable: its own payable holds its own currency only, and a revaluation of it never
    // touches them.
    if (h.IsInvoice && p.VendorForeign && (p.Tax1.Raw() != 0 || p.Tax2.Raw() != 0))
        p.TaxAPAccount = TAPInvoice::GetTaxAPAccount(q, h.CurrencyID, h.APAccount, FHomeCurrency);
    for (const TItemRecord& r : items)
        if (r.NewQty.Raw() != 0)
            p.Items.push_back(r);
    // The expenses the items do not carry, each less its share of the cash discount.
    std::vector<Currency> weights;
    for (const TAPInvoiceLine& l : FLines) {
        Currency n = l.ExtAmount;
        if (h.IsInvoice && h.InclusiveTax && !l.TaxCodes.isEmpty())
            n = !h.Tax1Code.isEmpty() && l.TaxCodes.contains(h.Tax1Code) ? l.TaxableAmount1 : l.TaxableAmount2;
        weights.push_back(n);
    }
    for (const TAPExpenseLine& e : FExpenses)
        weights.push_back(e.ChargeToVendor ? Currency() : e.Amount);
    const std::vector<Currency> discount = PurchaseAmounts::Shares(CostDiscount(), weights);
    for (size_t j = 0; j < FExpenses.size(); ++j) {
        const TAPExpenseLine& e = FExpenses[j];
        if (e.ChargeToVendor) {
            // In the stock lines' cost; the expense account holds it until the charged vendor's
            // bill of it clears it.
            TJurnalLineRec l = JournalLine(e.GLAccount, -e.Amount, Currency(), e.ProjectID, e.DeptID);
            l.Description = e.Description.left(80);
            p.ExpenseLines.push_back(l);
            continue;
        }
        if (e.AllocToItemCost)
            continue;
        TJurnalLineRec l = JournalLine(e.GLAccount, e.Amount - discount[FLines.size() + j], Currency(), e.ProjectID,
                                       e.DeptID);
        l.Description = e.Description.left(80);
        p.ExpenseLines.push_back(l);
    }
    // The freight on its own account, whole: the cash discount does not reach it.
    if (h.IsInvoice && h.Freight.Raw() != 0) {
        TJurnalLineRec l = JournalLine(h.FreightAccount, h.Freight, Currency(), 0, 0);
        l.Description = h.Description.left(80);
        p.ExpenseLines.push_back(l);
    }
    // The down payments come off their account without the taxes their invoices charged: those
    // were claimed there and are not claimed again here. With each goes what other invoices
    // used of the same down payment before, net of those taxes as their rows keep it (their
    // committed uses: the down-payment invoice is held for this save).
    for (const TAPDownPaymentUse& d : FDownPayments) {
        const Currency before = SelectCurrency(
            q, QStringLiteral("select coalesce(sum(coalesce(UNITPRICE, BRUTOUNITPRICE)), 0) from APDPDET where DPID = ? "
                              "and DPSEQ = ? and APINVOICEID <> ?"),
            {d.DPID, d.DPSeq > 0 ? d.DPSeq : 1, h.APInvoiceID});
        p.DownPayments.push_back({d.DPSeq > 0 ? d.UnitPrice : d.Amount - d.TaxInCurrency, d.DPAccount, d.Rate,
                                  d.InvoiceDate, before});
    }
    p.DownPaymentTotal = h.DPPayment;
    p.PaidFrom = h.PaidFrom;
    p.Payment = h.PaidFrom.isEmpty() ? Currency() : h.Payment;
    p.ChequeDate = h.ChequeDate;
    if (!h.PaidFrom.isEmpty()) {
        ExecSQLValues(q, QStringLiteral("select coalesce(a.CURRENCYID, 0), coalesce(c.EXCHANGERATETYPE, 0), "
                                        "coalesce(c.EXCHANGERATE, 0) from GLACCNT a left join CURRENCY c on "
                                        "c.CURRENCYID = a.CURRENCYID where a.GLACCOUNT = ?"),
                      {h.PaidFrom});
        if (q.Eof()) {
            q.Close();
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_BANK.Text() + QStringLiteral(" '") + h.PaidFrom + QLatin1Char('\'')}));
        }
        const int currency = IntOf(q, 0);
        p.BankForeign = currency > 0 && currency != FHomeCurrency;
        p.BankRateType = IntOf(q, 1);
        // Cash in the bank's currency for a home-currency invoice is paid at that currency's
        // rate, as the check of the amount took it.
        if (p.BankForeign && !p.VendorForeign)
            p.BankRate = q.Fields(2).IsNull() || q.Fields(2).AsCurrency().Raw() == 0 ? Currency(1) : q.Fields(2).AsCurrency();
        q.Close();
    }
}

void TdmAPInvoice::Post()
{
    TIBSQL& q = *FSQL;
    TItemList items = BuildItemRecords();
    BuildPosting(items);
    // What the conversions of the lines one by one leave against the payable, in the home
    // currency, is taken on the journal's first line.
    TJurnalLineList lines;
    TPurchaseInvoicePoster(FPoster).BuildJournal(q, FPosting, lines);
    // Billed receipts: the bill's cost against the received cost. Unbilled goods are cleared of
    // what the receipt put there for the billed units, worked out as the receipt's journal
    // worked it (its units at its cost of one of them), not at the rounded cost of one base
    // unit, so that a receipt billed in full leaves nothing there.
    Currency billedDifference;
    for (const TAPInvoiceLine& l : FLines) {
        if (l.RIID <= 0)
            continue;
        const Currency baseQty = l.Quantity * l.UnitRatio;
        const Currency received = baseQty / CurrOrOne(l.ReceivedRatio) * l.ReceivedUnitCost;
        billedDifference += l.HomeValue - received;
    }
    if (billedDifference.Raw() != 0) {
        const TPreferenceData* prefs = GetPreferenceData();
        QString account = prefs ? prefs->DiffUnbilledAccount : QString();
        if (account.isEmpty())
            account = SelectText(q, QStringLiteral("select first 1 GLACCOUNT from DEFACCNT where NAME like 'DIFFUNBILLED%'"));
        if (account.isEmpty())
            throw Exception(MSG_PI_DIFF_UNBILLED.Text());
        FPoster.AddOrMergeLine(lines, JournalLine(account, billedDifference, billedDifference));
    }
    AddExpensesOfBillLines(lines);
    const Currency difference = SumJournalLines(lines);
    const Currency tolerance = Currency::FromRaw(100 * int64_t(FLines.size() + FExpenses.size() + 1));
    if (difference.Raw() != 0 && (difference > tolerance || difference < -tolerance))
        throw Exception(MSG_ERROR_DE.Text());
    if (difference.Raw() != 0 && !lines.empty()) {
        // The goods are worth what their history holds (a unit cost of four decimals times the
        // quantity) and the vendor is owed the bill: what the rounding of the unit costs (and, on
        // a foreign bill, of its conversion) leaves goes to the first of the bill's own expense
        // lines, or else to the realized difference account. Never to the stock or the payable,
        // nor to an account that holds what another document clears or claims: the taxes, the
        // down payments used, the expenses charged on to another vendor or billed by this bill,
        // the down payment a down-payment invoice bills.
        QSet<QString> ordinary, kept;
        if (FHeader.ExpensesOfBillID <= 0 && !FHeader.IsDownPayment)
            for (const TAPExpenseLine& e : FExpenses)
                if (!e.ChargeToVendor && !e.AllocToItemCost)
                    ordinary << e.GLAccount;
        for (const TAPExpenseLine& e : FExpenses)
            if (e.ChargeToVendor)
                kept << e.GLAccount;
        kept << FHeader.APAccount << FHeader.PaidFrom << FHeader.Tax1Account << FHeader.Tax2Account;
        for (const TAPDownPaymentUse& d : FDownPayments)
            kept << d.DPAccount;
        for (const TItemRecord& r : items)
            kept << r.InventoryAccount << r.TransitAccount;
        TJurnalLineRec* target = nullptr;
        for (TJurnalLineRec& l : lines)
            if (ordinary.contains(l.GLAccount) && !kept.contains(l.GLAccount)) {
                target = &l;
                break;
            }
        // A foreign bill's expense line keeps its amount in the bill's currency; the realized
        // difference is a home amount on either bill.
        bool primeToo = !VendorForeign();
        if (!target) {
            const QString realized = GetDefAccntByNumberName(q, FHeader.CurrencyID, QStringLiteral("Realize Gain or Loss"));
            if (!realized.isEmpty()) {
                lines.push_back(JournalLine(realized, Currency(), Currency()));
                target = &lines.back();
                primeToo = true;
            }
        }
        if (!target)
            target = &lines.front();
        target->BaseAmount -= difference;
        if (primeToo)
            target->PrimeAmount -= difference;
    }
    TJurnalRec journal(FPosting.GLHistID, QString(), QString(), FPosting.Description, FPosting.InvoiceDate,
                       QVariant(FPosting.VendorID), FPosting.InvoiceID, FPosting.UserID);
    FPoster.Post(q, journal, FPosting.InvoiceNo, FPosting.IsInvoice ? 1 : 2, lines, JournalBalance::DocumentRounding);
    FItemPoster.PostInvoice(q, FHeader.APInvoiceID, FHeader.InvoiceDate, FHeader.WarehouseID, FHeader.SequenceNo,
                            FHeader.Rate, items);
}

void TdmAPInvoice::RecalculateOwing()
{
    const QString owingSql = QStringLiteral("select coalesce(OWING, 0) from APINV where APINVOICEID = ?");
    // What it owed before this save: a return of goods already paid for leaves it owing the
    // vendor's credit, which a change that takes nothing off it keeps.
    const Currency before = FNew ? Currency() : SelectCurrency(*FSQL, owingSql, {FHeader.APInvoiceID});
    RecalculateAPInvoiceOwing(*FSQL, FHeader.APInvoiceID);
    if (!FHeader.IsInvoice)
        ExecSQLValues(*FSQL, QStringLiteral("update APINV set OWING = 0, OWINGDC = 0 where APINVOICEID = ?"),
                      {FHeader.APInvoiceID});
    // An invoice changed below what its payments settled would owe less than nothing (a new one
    // has no payments yet).
    else if (!FNew) {
        const Currency after = SelectCurrency(*FSQL, owingSql, {FHeader.APInvoiceID});
        if (after.Raw() < 0 && after < before &&
            SelectExists(*FSQL, QStringLiteral("select 1 from APINVCHQ where APINVOICEID = ?"), {FHeader.APInvoiceID}))
            throw Exception(MSG_PI_PAYMENT_EXCEEDS_DUE.Text());
    }
    FSQL->Close();
}

bool TdmAPInvoice::SaveInvoice()
{
    const QScopedValueRollback<bool> saving(FSaving, true);
    if (FNew)
        CheckCreateRight();
    const QString entered = EnteredSequenceNo.trimmed();
    // A stored document keeps its number when the number box is left empty: nothing to save.
    if (!FModified && !FNew && (entered.isEmpty() || entered == FHeader.SequenceNo))
        return false;
    if (!FNew && !FEditing)
        BeginEdit();
    // An item or an expense account another user changed or deleted while the document was being
    // entered: what its lines took of it no longer holds, so the document is not saved and what
    // was entered is discarded, as the message says. Only a module that follows other users'
    // work (its clerk's) is told.
    if (FEvents) {
        const bool items = ItemsChangedByOthers();
        if (items || AccountsChangedByOthers()) {
            Cancel();
            if (items)
                RaiseItemChanged(1);
            RaiseAccountChanged(1);
        }
    }

    const TAPInvoiceHeader header = FHeader;
    const std::vector<TAPInvoiceLine> lines = FLines;
    const std::vector<TAPExpenseLine> expenses = FExpenses;
    const std::vector<TAPDownPaymentUse> downPayments = FDownPayments;
    const TAPInvoiceSavedState before{FNew,        FHeader, FStoredLines, FStoredDownPayments, FOpenedFingerprint,
                                      FProposedNo, entered, NumberFromRecurring};
    try {
        CheckBeforeSave();
        CostLines();
        RunInSavepoint(*FSQL, [&] {
            FHeader.SequenceNo = NumberToSave(entered, STR_FORMNO.Text());
            // A new document's row in the transaction history: 80 a purchase invoice, 135 a receipt.
            StampSavedDocument(*FSQL, FHeader.IsInvoice ? 80 : 135, FHeader.GLHistID, FHeader.BranchCodeID,
                               FHeader.TransactionID);
            LockReceipts();
            LockOrdersAndCheckReceived();
            WriteNumberedHeader();
            if (FNew)
                WriteRecurringLink();
            WriteLines();
            // What the documents of the kind took of the projects' items, this one's lines as
            // written included, against their budgets.
            FProjectJob->CheckDocumentBudget(Statement("project budget"));
            {
                QSet<int> orders = OrdersOfLines();
                for (const TAPInvoiceLine& l : FStoredLines)
                    if (l.POID > 0)
                        orders.insert(l.POID);
                UpdateOrdersReceived(Statement("orders received"), orders);
            }
            WriteDownPayments();
            RecalculateOrderDownPayments(DownPaymentOrders());
            WriteSerialNumbers();
            UpdateReceiptsFromBill();
            Post();
            RecalculateOwing();
            ResaveReceiptReturns();
            // A number a recurring schedule gave is the schedule's, not the series'.
            if (FNew && !IsReposting && !NumberFromRecurring && !FNextNumberLeftToCaller)
                FNextNumber.Store(*FNumbering, FSQL.get(), FHeader.SequenceNo);
            AdvanceDefaultPeriodUnlessHeld(FDatabase, FTransaction, *FSQL, FHeader.InvoiceDate);
        });
    } catch (...) {
        FSQL->Close();
        FHeader = header;
        FLines = lines;
        FExpenses = expenses;
        FDownPayments = downPayments;
        FNextNumber.PutBack(*FNumbering, FSQL.get());
        // Refused for a total that moved, the document shows the total it has now.
        if (std::exchange(FTotalMoved, false))
            Recompute();
        throw;
    }
    FNextNumber.Saved();
    FRecurringMarkUndone = false;
    if (FNew)
        PurchaseVendorMemory::RememberVendor(*FSQL, FDatabase,
                                             FReceiveItem ? PurchaseVendorMemory::ReceiveItemModule
                                                          : PurchaseVendorMemory::PurchaseInvoiceModule,
                                             FHeader.VendorID);
    FUncommitted.Keep(before);
    KeepAsStored(FHeader.SequenceNo, EnteredSequenceNo);
    NumberFromRecurring = false;
    FStoredLines = FLines;
    FStoredDownPayments = FDownPayments;
    FOpenedFingerprint = Fingerprint(FHeader.APInvoiceID);
    FLoadedAPAccount = FHeader.APAccount;
    SetRelationID(QString::number(FHeader.APInvoiceID));
    if (OnSetCaptionForm)
        OnSetCaptionForm((FReceiveItem ? QStringLiteral("Receive Item ") : QStringLiteral("Purchase Invoice ")) +
                         FHeader.SequenceNo);
    return true;
}

void TdmAPInvoice::SaveAndCommit()
{
    // A document saved earlier in the transaction is committed even when nothing changed since.
    bool stored = false;
    SaveAndCommitNumbered([&] { return stored = SaveInvoice(); }, [] { return true; }, OnBeforeCommit);
    FSerialEntryHistIDs.clear();
    FEditing = false;
    // A save that stored the document sounds once its commit went through.
    if (stored)
        DoPlaySound();
}

// The save was rolled back: the document as entered stays, counted as not saved, so that the
// next save stores it whole (a new document again as new, with new journal and history keys).
void TdmAPInvoice::RestoreUncommittedSave(const TAPInvoiceSavedState* kept)
{
    if (kept) {
        const TAPInvoiceSavedState& u = *kept;
        // A new bill proposes again the number its save chose or the one it proposed before (see
        // RestoreProposedNumber); a number a recurring schedule gave stays the schedule's.
        RestoreProposedNumber(u.New && !u.NumberFromRecurring, u.ProposedNo, u.EnteredNo, u.Header.SequenceNo,
                              FHeader.SequenceNo, FProposedNo, EnteredSequenceNo);
        RestoreStoredKeys(u.New, u.Header, FHeader);
        FStoredLines = u.StoredLines;
        FStoredDownPayments = u.StoredDownPayments;
        FOpenedFingerprint = u.Fingerprint;
        FLoadedAPAccount = u.New ? QString() : u.Header.APAccount;
        NumberFromRecurring = u.NumberFromRecurring;
        // The scheduled row's mark, written when the bill was filled from it, went too.
        if (u.New && FHeader.RecurringID > 0)
            FRecurringMarkUndone = true;
    }
    FNextNumber.Forget();
    // The row locks went with the transaction, and so did the rows of the serial-number entry.
    FSerialEntryHistIDs.clear();
    FEditing = false;
    // Only a save undone leaves something to store again: a commit that carried none leaves the
    // document as unchanged as it was.
    if (kept)
        FModified = true;
}

void TdmAPInvoice::Cancel()
{
    const int id = FNew ? -1 : FHeader.APInvoiceID;
    if (FOwnTransaction && FTransaction->InTransaction())
        FTransaction->Rollback();
    FSerialEntryHistIDs.clear();
    StartTransaction();
    OpenInvoice(id);
}
