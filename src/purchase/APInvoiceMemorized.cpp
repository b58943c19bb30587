// Memorized and recurring purchase invoices copied into the invoice being entered: the stored
// header values are taken over the invoice's own, and the stored item and expense lines are
// added as they were kept.

#include "APInvoiceDM.h"
#include "model/xml/PurchaseInvoiceSnapshot.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "posting/GLAccntUpdateUnit.h"
#include "ledger/RecurringInvoice.h"
#include "rtl/SysUtils.h"

using namespace ProjectResourceString;

int TdmAPInvoice::MemorizeInvoice(const QString& number, const QString& description, bool isAdministrator)
{
    // An invoice not saved yet is not there to be kept: refused as gone.
    // A receipt of goods is kept under its own code, read like an invoice.
    return TPurchaseInvoiceSnapshot::Memorize(*FSQL, FHeader.APInvoiceID, number, description, FUserID, isAdministrator,
                                              FReceiveItem ? 135 : TPurchaseInvoiceSnapshot::TypeCode);
}

void TdmAPInvoice::AssignStoredHeader(const TPurchaseInvoiceCopy& c)
{
    TAPInvoiceHeader& h = FHeader;
    if (c.VendorID > 0 && c.VendorID != h.VendorID)
        SetVendorID(c.VendorID);
    if (!c.APAccount.isEmpty())
        h.APAccount = c.APAccount;
    if (c.WarehouseID >= 0)
        SetWarehouseID(c.WarehouseID);
    if (c.Rate.Raw() > 0 && VendorForeign())
        SetRate(c.Rate);
    if (c.FiscalRate.Raw() > 0 && VendorForeign())
        SetFiscalRate(c.FiscalRate);
    if (FHeader.IsInvoice) {
        SetInvoiceIsTaxable(c.InvoiceIsTaxable);
        SetInclusiveTax(c.InclusiveTax);
        SetTaxes(c.Tax1ID, c.Tax2ID);
    }
    if (!c.Description.isEmpty())
        SetDescription(c.Description);
}

void TdmAPInvoice::AppendStoredLines(const TPurchaseInvoiceCopy& c)
{
    for (const TPurchaseInvoiceLineCopy& stored : c.Lines) {
        const int i = AppendLine(stored.ItemNo);
        ChangeLine(i, [&](TAPInvoiceLine& l) {
            if (!stored.Description.isEmpty())
                l.Description = stored.Description;
            l.Quantity = stored.Quantity;
            l.ItemUnit = stored.ItemUnit;
            l.UnitRatio = stored.UnitRatio.Raw() > 0 ? stored.UnitRatio : Currency(1);
            l.TaxCodes = stored.TaxCodes;
            l.BrutoUnitPrice = stored.BrutoUnitPrice;
            l.ItemDiscPC = stored.ItemDiscPC;
            if (l.ItemType == 0 && stored.WarehouseID >= 0)
                l.WarehouseID = stored.WarehouseID;
            l.DeptID = stored.DeptID;
            l.ProjectID = stored.ProjectID;
        });
    }
    if (!FHeader.IsInvoice)
        return;
    for (const TPurchaseExpenseCopy& x : c.Expenses) {
        const int i = AppendExpense(x.GLAccount, x.Amount, x.AllocToItemCost);
        TAPExpenseLine& e = FExpenses[size_t(i)];
        e.Description = x.Description;
        e.DeptID = x.DeptID;
        e.ProjectID = x.ProjectID;
    }
    if (!c.CashDiscPC.trimmed().isEmpty())
        SetCashDiscPC(c.CashDiscPC);
    else if (c.CashDiscount.Raw() != 0)
        SetCashDiscount(c.CashDiscount);
}

void TdmAPInvoice::LoadMemorized(const QStringList& numbers)
{
    if (numbers.isEmpty())
        return;
    BeginEdit();
    const TAPInvoiceHeader header = FHeader;
    const std::vector<TAPInvoiceLine> lines = FLines;
    const std::vector<TAPExpenseLine> expenses = FExpenses;
    const int nextSeq = FNextSeq, nextExpenseSeq = FNextExpenseSeq;
    try {
        for (const QString& number : numbers) {
            TObjCopyDetail reader(&Statement("memorized transaction"));
            reader.LoadMemorizeData(number);
            const TPurchaseInvoiceCopy c = TPurchaseInvoiceSnapshot::FromNode(reader.SingleContent());
            AssignStoredHeader(c);
            AppendStoredLines(c);
        }
    } catch (...) {
        FHeader = header;
        FLines = lines;
        FExpenses = expenses;
        FNextSeq = nextSeq;
        FNextExpenseSeq = nextExpenseSeq;
        Recompute();
        throw;
    }
    Recompute();
}

void TdmAPInvoice::LoadRecurring(int recurringID, int seq)
{
    if (!FNew)
        OpenInvoice(-1);
    TIBSQL& q = Statement("recurring schedule");
    TObjRecurringInvoice reader(&q);
    const TPurchaseInvoiceCopy c = TPurchaseInvoiceSnapshot::FromNode(reader.LoadOccurrence(recurringID, seq));
    const TAPInvoiceHeader header = FHeader;
    const std::vector<TAPInvoiceLine> lines = FLines;
    const std::vector<TAPExpenseLine> expenses = FExpenses;
    const int nextSeq = FNextSeq, nextExpenseSeq = FNextExpenseSeq;
    const QString entered = EnteredSequenceNo;
    try {
        FHeader.RecurringID = recurringID;
        SetVendorID(reader.Header.PersonId > 0 ? reader.Header.PersonId : c.VendorID);
        if (reader.Header.EstimatedDate.isValid())
            SetInvoiceDate(TDateTime::FromQDate(reader.Header.EstimatedDate));
        if (!reader.Header.EstInvoiceNo.trimmed().isEmpty()) {
            EnteredSequenceNo = reader.Header.EstInvoiceNo.trimmed();
            NumberFromRecurring = true;
        }
        FLines.clear();
        FExpenses.clear();
        // The vendor is the schedule's; the stored invoice's other values over what it proposed.
        TPurchaseInvoiceCopy values = c;
        values.VendorID = 0;
        AssignStoredHeader(values);
        AppendStoredLines(c);
        // The schedule's own description wins over the stored invoice's.
        if (!reader.Header.EstDescription.trimmed().isEmpty())
            SetDescription(reader.Header.EstDescription);
        reader.MarkDetailInvoiced(recurringID, seq, FHeader.APInvoiceID);
        FRecurringSeq = seq;
        FRecurringMarkUndone = false;
        // The bill is made from this row alone: a row it was filled from before is open again.
        if (header.RecurringID > 0)
            ExecSQLValues(q, QStringLiteral("update RecurringDetail set InvoiceId = null, Status = 0 where Id = ? and "
                                            "InvoiceId = ? and not (Id = ? and Seq = ?)"),
                          {header.RecurringID, FHeader.APInvoiceID, recurringID, seq});
        q.Close();
    } catch (...) {
        q.Close();
        FHeader = header;
        FHeader.RecurringID = 0;
        FLines = lines;
        FExpenses = expenses;
        FNextSeq = nextSeq;
        FNextExpenseSeq = nextExpenseSeq;
        EnteredSequenceNo = entered;
        NumberFromRecurring = false;
        Recompute();
        throw;
    }
    Recompute();
}

// A new invoice made by a recurring schedule points back to it.
void TdmAPInvoice::WriteRecurringLink()
{
    if (FHeader.RecurringID <= 0)
        return;
    // The scheduled row is held and marked made again after a refused commit undid its mark;
    // made meanwhile by another workstation, the save is refused.
    if (FRecurringMarkUndone && FRecurringSeq > 0) {
        TObjRecurringInvoice reader(&Statement("recurring schedule"));
        reader.MarkDetailInvoicedAgain(FHeader.RecurringID, FRecurringSeq, FHeader.APInvoiceID);
    }
    TPost_Recurring link;
    link.SetRecurringID(*FSQL, FHeader.RecurringID, FHeader.APInvoiceID, QLatin1Char('P'));
}
