#include "purchase/PurchaseFooterInfo.h"

#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "purchase/APInvoiceDM.h"
#include "purchase/PurchaseOrderDM.h"

TNvPOFooterInfo::TNvPOFooterInfo(const TdmPurchaseOrder& owner) : FOwner(owner) {}

QString TNvPOFooterInfo::GetFooterText() { return DownPaymentText(FOwner.Header().DP, FOwner.Header().DPUsed); }

TNvAPFooterInfo::TNvAPFooterInfo(TdmAPInvoice& owner)
    : TNvInvoiceFooterInfo(std::make_unique<TNvAPSummary>()), FOwner(owner)
{
    SetVisibleLines(31);
}

void TNvAPFooterInfo::PrepareSummary(TNvInvoiceSummary& summary)
{
    summary.SetTransaction(FOwner.WorkTransaction());
    summary.SetInvoiceID(FOwner.Header().APInvoiceID);
}

// The term discount on the total before the cash discount, by the terms the bill has now (those
// the clerk chose, else the vendor's it took).
QString TNvAPFooterInfo::GetFooterText()
{
    const TAPInvoiceHeader& h = FOwner.Header();
    QString formula;
    if (TIBTransaction* t = FOwner.WorkTransaction(); t && h.TermsID > 0) {
        TIBSQL q;
        q.SetDatabase(t->DefaultDatabase());
        q.SetTransaction(t);
        formula = SelectText(q, QStringLiteral("select DISCPC from TERMOPMT where TERMID = ?"), {h.TermsID});
    }
    return PadSegment(TermDiscountText(formula, h.InvoiceAmount + h.CashDiscount));
}

QString TNvAPFooterInfo::FooterText(bool reload) { return ComposeText(FOwner.IsNewDocument(), reload); }
