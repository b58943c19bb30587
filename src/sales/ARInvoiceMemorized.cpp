// Memorized sales invoices copied into the invoice being entered: the stored header values fill
// what the invoice has not been given yet, and the stored lines are added as they were kept.

#include "ARInvoiceDM.h"
#include "model/xml/SalesInvoiceSnapshot.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "posting/GLAccntUpdateUnit.h"
#include "ledger/RecurringInvoice.h"
#include "rtl/SysUtils.h"

using namespace ProjectResourceString;

namespace {

// A stored terms or salesman ID still there (and, for a salesman, still in use).
bool StillInUse(TIBSQL& q, bool salesman, int id)
{
    if (id <= 0)
        return false;
    const bool found = SelectExists(q, salesman ? QStringLiteral("select 1 from SALESMAN where SALESMANID = ? and "
                                                                 "coalesce(SUSPENDED, 0) = 0")
                                                : QStringLiteral("select 1 from TERMOPMT where TERMID = ?"),
                                    {id});
    q.Close();
    return found;
}

} // namespace

// A stored line: the item's own rules first, then the kept values over them. A line whose
// description begins with "--" after a group line is that group's member, as it was stored.
void TdmARInvoice::InsertStoredLine(const TSalesInvoiceLineCopy& stored, int& groupContext)
{
    const int i = AppendLineOf(stored.ItemNo, false);
    ChangeLine(i, [&](TARInvoiceLine& l) {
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
        l.Reserved = stored.Reserved;
        l.QtyControl = stored.QtyControl;
        if (groupContext >= 0 && l.Description.trimmed().startsWith(QLatin1String("--")))
            l.GroupSeq = groupContext;
        else
            groupContext = -1;
        if (l.ItemType == 3)
            groupContext = l.Seq;
    });
}

void TdmARInvoice::CopyMemorizedDetail(const QStringList& numbers)
{
    if (numbers.isEmpty())
        return;
    BeginEdit();
    TARInvoiceHeader& h = FHeader;
    const TARInvoiceHeader header = h;
    const std::vector<TARInvoiceLine> lines = FLines;
    const std::vector<int> pendingGroups = FGroupSeqs;
    const int nextSeq = FNextSeq;
    try {
        for (const QString& number : numbers) {
            TObjCopyDetail reader(&Statement("memorized transaction"));
            reader.LoadMemorizeData(number);
            const TSalesInvoiceCopy c = TSalesInvoiceSnapshot::FromNode(reader.SingleContent());
            // The header takes the stored values only where it has none yet.
            if (h.CustomerID <= 0 && c.CustomerID > 0)
                SetCustomerID(c.CustomerID);
            if (h.ARAccount.isEmpty())
                h.ARAccount = c.ARAccount;
            if (h.WarehouseID < 0 && c.WarehouseID >= 0)
                SetWarehouseID(c.WarehouseID);
            if (!h.CustomerIsTaxable && c.CustomerIsTaxable)
                SetCustomerIsTaxable(true);
            if (!h.InclusiveTax && c.InclusiveTax && !FDeliveryOrder)
                SetInclusiveTax(true);
            if ((h.Tax1ID <= 0 && c.Tax1ID > 0) || (h.Tax2ID <= 0 && c.Tax2ID > 0))
                SetTaxes(h.Tax1ID > 0 ? h.Tax1ID : c.Tax1ID, h.Tax2ID > 0 ? h.Tax2ID : c.Tax2ID);
            if (h.TermsID <= 0 && StillInUse(*FSQL, false, c.TermsID))
                h.TermsID = c.TermsID;
            if (h.SalesmanID <= 0 && StillInUse(*FSQL, true, c.SalesmanID))
                h.SalesmanID = c.SalesmanID;
            for (int k = 0; k < 5; ++k)
                if (h.ShipTo[k].isEmpty())
                    h.ShipTo[k] = c.ShipTo[k];
            if (h.Description.isEmpty() && !c.Description.isEmpty())
                SetDescription(c.Description);
            int groupContext = -1;
            for (const TSalesInvoiceLineCopy& l : c.Lines)
                InsertStoredLine(l, groupContext);
            if (!FDeliveryOrder) {
                if (h.CashDiscPC.trimmed().isEmpty() && h.CashDiscount.Raw() == 0) {
                    if (!c.CashDiscPC.trimmed().isEmpty())
                        SetCashDiscPC(c.CashDiscPC);
                    else if (c.CashDiscount.Raw() != 0)
                        SetCashDiscount(c.CashDiscount);
                }
                if (h.Freight.Raw() == 0 && c.Freight.Raw() != 0)
                    SetFreight(c.Freight, h.FreightAccount.isEmpty() ? c.FreightAccount : h.FreightAccount);
            }
            if (h.FOB.isEmpty())
                h.FOB = c.FOB;
            if (h.ShipVia <= 0)
                h.ShipVia = c.ShipVia;
        }
    } catch (...) {
        FHeader = header;
        FLines = lines;
        FGroupSeqs = pendingGroups;
        FNextSeq = nextSeq;
        Recompute();
        throw;
    }
    Recompute();
}

int TdmARInvoice::MemorizeInvoice(const QString& number, const QString& description, bool isAdministrator)
{
    // An invoice not saved yet is not there to be kept: refused as gone.
    // A delivery order is kept under its own code, read like an invoice.
    return TSalesInvoiceSnapshot::Memorize(*FSQL, FHeader.ARInvoiceID, number, description, FUserID, isAdministrator,
                                           FDeliveryOrder ? 60 : TSalesInvoiceSnapshot::TypeCode);
}

void TdmARInvoice::FillFromRecurring(int recurringID, int seq)
{
    if (!FNew)
        OpenInvoice(-1);
    TIBSQL& q = Statement("recurring schedule");
    TObjRecurringInvoice reader(&q);
    const TSalesInvoiceCopy c = TSalesInvoiceSnapshot::FromNode(reader.LoadOccurrence(recurringID, seq));
    TARInvoiceHeader& h = FHeader;
    const TARInvoiceHeader header = h;
    const std::vector<TARInvoiceLine> lines = FLines;
    const std::vector<int> pendingGroups = FGroupSeqs;
    const int nextSeq = FNextSeq;
    const QString entered = EnteredInvoiceNo;
    try {
        h.RecurringID = recurringID;
        SetCustomerID(reader.Header.PersonId > 0 ? reader.Header.PersonId : c.CustomerID);
        if (reader.Header.EstimatedDate.isValid())
            SetInvoiceDate(TDateTime::FromQDate(reader.Header.EstimatedDate));
        if (!reader.Header.EstInvoiceNo.trimmed().isEmpty()) {
            EnteredInvoiceNo = reader.Header.EstInvoiceNo.trimmed();
            NumberFromRecurring = true;
        }
        // The stored invoice's values over what the customer proposed.
        if (!c.ARAccount.isEmpty())
            h.ARAccount = c.ARAccount;
        if (c.WarehouseID >= 0)
            SetWarehouseID(c.WarehouseID);
        if (c.Rate.Raw() > 0)
            SetRate(c.Rate);
        if (c.FiscalRate.Raw() > 0)
            SetFiscalRate(c.FiscalRate);
        SetCustomerIsTaxable(c.CustomerIsTaxable);
        if (!FDeliveryOrder)
            SetInclusiveTax(c.InclusiveTax);
        SetTaxes(c.Tax1ID, c.Tax2ID);
        if (StillInUse(*FSQL, false, c.TermsID))
            h.TermsID = c.TermsID;
        if (StillInUse(*FSQL, true, c.SalesmanID))
            h.SalesmanID = c.SalesmanID;
        for (int k = 0; k < 5; ++k)
            h.ShipTo[k] = c.ShipTo[k];
        SetDescription(c.Description);
        FLines.clear();
        int groupContext = -1;
        for (const TSalesInvoiceLineCopy& l : c.Lines)
            InsertStoredLine(l, groupContext);
        if (!FDeliveryOrder) {
            if (!c.CashDiscPC.trimmed().isEmpty())
                SetCashDiscPC(c.CashDiscPC);
            else
                SetCashDiscount(c.CashDiscount);
            SetFreight(c.Freight, c.FreightAccount);
        }
        // The schedule's own description wins over the stored invoice's.
        if (!reader.Header.EstDescription.trimmed().isEmpty())
            SetDescription(reader.Header.EstDescription);
        // A row filled from before, in place of which this one is taken, is to be invoiced still.
        if (FFilledRecurringID > 0 && (FFilledRecurringID != recurringID || FFilledRecurringSeq != seq)) {
            ExecSQLValues(q, QStringLiteral("update RecurringDetail set InvoiceId = null, Status = 0 where Id = ? and "
                                            "Seq = ?"),
                          {FFilledRecurringID, FFilledRecurringSeq});
            q.Close();
        }
        reader.MarkDetailInvoiced(recurringID, seq, h.ARInvoiceID);
        q.Close();
        FFilledRecurringID = recurringID;
        FFilledRecurringSeq = seq;
        FRecurringMarkUndone = false;
    } catch (...) {
        q.Close();
        FHeader = header;
        FLines = lines;
        FGroupSeqs = pendingGroups;
        FNextSeq = nextSeq;
        EnteredInvoiceNo = entered;
        NumberFromRecurring = false;
        Recompute();
        throw;
    }
    Recompute();
}

// A new invoice made by a recurring schedule points back to it.
void TdmARInvoice::WriteRecurringLink()
{
    // The scheduled row is held and marked made again after a refused commit undid its mark;
    // made meanwhile by another workstation, the save is refused.
    if (FRecurringMarkUndone && FNew && FFilledRecurringID > 0) {
        TObjRecurringInvoice reader(&Statement("recurring schedule"));
        reader.MarkDetailInvoicedAgain(FFilledRecurringID, FFilledRecurringSeq, FHeader.ARInvoiceID);
    }
    if (FHeader.RecurringID <= 0)
        return;
    TPost_Recurring link;
    link.SetRecurringID(*FSQL, FHeader.RecurringID, FHeader.ARInvoiceID, QLatin1Char('A'));
}
