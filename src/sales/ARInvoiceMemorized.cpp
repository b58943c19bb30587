// Memorized sales invoices copied into the invoice being entered: the stored header values fill
// what the invoice has not been given yet, and the stored lines are added as they were kept.

#include "ARInvoiceDM.h"
#include "SalesInvoiceSnapshot.h"

#include "core/ProjectResourceString.h"
#include "fb/IBSQL.h"
#include "ledger/RecurringInvoice.h"
#include "rtl/SysUtils.h"

using namespace ProjectResourceString;

// A stored line: the item's own rules first, then the kept values over them.
void TdmARInvoice::InsertStoredLine(const TSalesInvoiceLineCopy& stored)
{
    const int i = AppendLine(stored.ItemNo);
    ChangeLine(i, [&](TARInvoiceLine& l) {
        if (!stored.Description.isEmpty())
            l.Description = stored.Description;
        l.Quantity = stored.Quantity;
        l.ItemUnit = stored.ItemUnit;
        l.UnitRatio = stored.UnitRatio.Raw() > 0 ? stored.UnitRatio : Currency(1);
        l.TaxCodes = stored.TaxCodes;
        l.BrutoUnitPrice = stored.BrutoUnitPrice;
        l.ItemDiscPC = stored.ItemDiscPC;
        if (l.ItemType == 0 && stored.WarehouseID > 0)
            l.WarehouseID = stored.WarehouseID;
        l.DeptID = stored.DeptID;
        l.ProjectID = stored.ProjectID;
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
    const int nextSeq = FNextSeq;
    try {
        for (const QString& number : numbers) {
            TObjCopyDetail reader(&Statement("memorized transaction"));
            reader.LoadMemorizeData(number);
            if (reader.ContentCount() != 1)
                throw EDocumentInvalid();
            const TSalesInvoiceCopy c = TSalesInvoiceSnapshot::FromNode(*reader.Content(0));
            // The header takes the stored values only where it has none yet.
            if (h.CustomerID <= 0 && c.CustomerID > 0)
                SetCustomerID(c.CustomerID);
            if (h.ARAccount.isEmpty())
                h.ARAccount = c.ARAccount;
            if (h.WarehouseID <= 0 && c.WarehouseID > 0)
                SetWarehouseID(c.WarehouseID);
            if (!h.CustomerIsTaxable && c.CustomerIsTaxable)
                SetCustomerIsTaxable(true);
            if (!h.InclusiveTax && c.InclusiveTax && !FDeliveryOrder)
                SetInclusiveTax(true);
            if ((h.Tax1ID <= 0 && c.Tax1ID > 0) || (h.Tax2ID <= 0 && c.Tax2ID > 0))
                SetTaxes(h.Tax1ID > 0 ? h.Tax1ID : c.Tax1ID, h.Tax2ID > 0 ? h.Tax2ID : c.Tax2ID);
            if (h.Description.isEmpty() && !c.Description.isEmpty())
                SetDescription(c.Description);
            for (const TSalesInvoiceLineCopy& l : c.Lines)
                InsertStoredLine(l);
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
        }
    } catch (...) {
        FHeader = header;
        FLines = lines;
        FNextSeq = nextSeq;
        Recompute();
        throw;
    }
    Recompute();
}

int TdmARInvoice::MemorizeInvoice(const QString& number, const QString& description, bool isAdministrator)
{
    // An invoice not saved yet is not there to be kept: refused as gone.
    return TSalesInvoiceSnapshot::Memorize(*FSQL, FHeader.ARInvoiceID, number, description, FUserID, isAdministrator);
}
