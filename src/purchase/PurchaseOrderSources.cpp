// Purchase-order lines from memorized orders and from contractor projects: a memorized order
// fills only what the order has not set yet and always adds its lines; a project's budget items
// or jobs add lines of what the budget has left. Lines of a project's sub-contract item come only
// from the project's jobs given to vendors.

#include "PurchaseOrderDM.h"

#include "PurchaseDocumentText.h"
#include "PurchaseOrderSnapshot.h"
#include "PurchaseOrderText.h"

#include "core/DocumentStatements.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "ledger/MemorizeDetailForm.h"
#include "ledger/RecurringInvoice.h"
#include "core/ProjectJobActivities.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

using namespace ProjectResourceString;

int TdmPurchaseOrder::Memorize(const QString& memorizeNo, const QString& description, bool isAdministrator)
{
    // Kept in a transaction of its own, committed at once, of the order as saved (one not saved
    // yet is not there to be kept: refused as gone).
    int id = 0;
    RunInOwnTransaction(FDatabase, [&](TIBSQL& q) {
        id = TPurchaseOrderSnapshot::Memorize(q, FHeader.POID, memorizeNo, description, FUserID, isAdministrator);
    });
    return id;
}

void TdmPurchaseOrder::UseMemorizedTransactions(const QStringList& memorizeNos)
{
    if (memorizeNos.isEmpty())
        return;
    if (!FNew)
        CheckEditable();
    BeginEdit();
    if (FHeader.Closed && !FNew)
        throw Exception(MSG_PO_EDIT_CLOSED.Text());
    const TPurchaseOrderHeader header = FHeader;
    const std::vector<TPurchaseOrderLine> lines = FLines;
    const int nextSeq = FNextSeq;
    try {
        for (const QString& number : memorizeNos) {
            TObjCopyDetail reader(&Statement("memorized transaction"));
            reader.LoadMemorizeData(number.trimmed());
            if (reader.ContentCount() != 1)
                throw EDocumentInvalid();
            const TPurchaseOrderCopy c = TPurchaseOrderSnapshot::FromNode(*reader.Content(0));
            TPurchaseOrderHeader& h = FHeader;
            // The header takes what it has not set yet.
            if (h.VendorID <= 0 && c.VendorID > 0)
                SetVendorID(c.VendorID);
            if (c.Rate.Raw() > 0 && IsForeignCurrency() && h.Rate == Currency(1))
                SetRate(c.Rate);
            for (size_t k = 0; k < 5; ++k)
                if (h.ShipTo[k].isEmpty())
                    h.ShipTo[k] = c.ShipTo[k];
            if (h.ShipVia <= 0)
                h.ShipVia = c.ShipVia;
            if (h.DPAccount.isEmpty() && !c.DPAccount.isEmpty())
                SetDPAccount(c.DPAccount);
            if (h.FOB.isEmpty())
                h.FOB = c.FOB;
            // The lines, whatever the header held.
            for (const TPurchaseOrderLineCopy& stored : c.Lines) {
                TPurchaseOrderLine l;
                l.ItemNo = stored.ItemNo;
                LoadItem(l, true);
                if (!stored.Description.isEmpty())
                    l.Description = stored.Description;
                l.Quantity = stored.Quantity.Raw() > 0 ? stored.Quantity : Currency(1);
                if (!stored.ItemUnit.isEmpty()) {
                    l.ItemUnit = stored.ItemUnit;
                    l.UnitRatio = stored.UnitRatio.Raw() > 0 ? stored.UnitRatio : Currency(1);
                    LoadItem(l, false);   // the unit must be one of the item's
                }
                l.UnitPrice = stored.UnitPrice;
                l.TaxCodes = stored.TaxCodes;
                l.DiscPC = stored.ItemDiscPC;
                for (size_t k = 0; k < 10; ++k)
                    if (!stored.Reserved[k].isEmpty())
                        l.Reserved[k] = stored.Reserved[k];
                InsertLine(l);
            }
            if (h.CashDiscPC.isEmpty() && h.CashDiscount.Raw() == 0) {
                h.CashDiscPC = c.CashDiscPC;
                if (h.CashDiscPC.isEmpty())
                    h.CashDiscount = c.CashDiscount;
            }
            if (h.TermID <= 0)
                h.TermID = c.TermID;
            if (h.Freight.Raw() == 0 && c.Freight.Raw() != 0) {
                h.Freight = c.Freight;
                if (h.FreightAccnt.isEmpty())
                    SetFreightAccnt(c.FreightAccnt);
            }
            if (h.Description.isEmpty())
                h.Description = c.Description;
            if (!h.VendorIsTaxable && c.VendorIsTaxable && (h.Tax1ID > 0 || h.Tax2ID > 0))
                SetVendorIsTaxable(true);
            if (h.VendorIsTaxable && !h.InclusiveTax && c.InclusiveTax)
                SetInclusiveTax(true);
        }
    } catch (...) {
        FHeader = header;
        FLines = lines;
        FNextSeq = nextSeq;
        Recompute();
        throw;
    }
    for (TPurchaseOrderLine& l : FLines)
        PriceLine(l);
    Recompute();
}

void TdmPurchaseOrder::AddProjectLines(const std::function<void()>& add)
{
    if (!FNew)
        CheckEditable();
    BeginEdit();
    if (FHeader.Closed && !FNew)
        throw Exception(MSG_PO_EDIT_CLOSED.Text());
    AddLinesOrRestore(FLines, FNextSeq, add, [this] { Recompute(); });
}

void TdmPurchaseOrder::AddBudgetItemLines(const QStringList& items)
{
    if (items.isEmpty())
        return;
    AddProjectLines([&] { FProjectJob->AddBudgetItems(Statement("project lines"), items); });
}

void TdmPurchaseOrder::AddProjectJobLines(const QStringList& jobs)
{
    if (jobs.isEmpty())
        return;
    AddProjectLines([&] { FProjectJob->AddJobItems(Statement("project lines"), jobs); });
}

// A project's sub-contract item is ordered only for one of the project's jobs given to vendors.
void TdmPurchaseOrder::CheckSubConItems()
{
    TIBSQL& q = Statement("project item vendor");
    for (const TPurchaseOrderLine& l : FLines) {
        if (l.ProjectID <= 0 || l.JobID > 0)
            continue;
        if (TProjectJobActivities::GetItemVendor(q, l.ProjectID) == l.ItemNo)
            throw Exception(PurchaseDocumentText::SUBCON_ITEM_MANUAL.Text());
    }
}
