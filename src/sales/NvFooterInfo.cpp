/*
 * Supplies the parts of the footers that depend on the open document: the invoice's term discount
 * and the order's down payment. Both read the database through the owner's work transaction, so
 * changes made there and not yet committed are seen. The owner is held by reference and must
 * outlive its footer object.
 */
#include "sales/NvFooterInfo.h"

#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "sales/ARInvoiceDM.h"
#include "sales/SalesOrderDM.h"

TNvARFooterInfo::TNvARFooterInfo(TdmARInvoice& owner)
    : TNvInvoiceFooterInfo(std::make_unique<TNvARSummary>()), FOwner(owner)
{
    SetVisibleLines(31);
}

void TNvARFooterInfo::PrepareSummary(TNvInvoiceSummary& summary)
{
    summary.SetTransaction(FOwner.WorkTransaction());
    summary.SetInvoiceID(FOwner.Header().ARInvoiceID);
}

// The term discount on the total before the cash discount, by the formula of the invoice's terms.
QString TNvARFooterInfo::GetFooterText()
{
    const TARInvoiceHeader& h = FOwner.Header();
    QString formula;
    // Without terms nothing is read and the formula stays empty.
    if (h.TermsID > 0) {
        TIBSQL q;
        q.SetDatabase(FOwner.WorkTransaction()->DefaultDatabase());
        q.SetTransaction(FOwner.WorkTransaction());
        formula = SelectText(q, QStringLiteral("select DISCPC from TERMOPMT where TERMID = ?"), {h.TermsID});
    }
    // The header's amount has the cash discount taken off, so it is added back: 950 with a
    // discount of 50 gives 1000.
    return PadSegment(TermDiscountText(formula, h.InvoiceAmount + h.CashDiscount));
}

QString TNvARFooterInfo::FooterText(bool reload) { return ComposeText(FOwner.IsNewDocument(), reload); }

TNvSOFooterInfo::TNvSOFooterInfo(TdmSalesOrder& owner) : FOwner(owner) {}

QString TNvSOFooterInfo::GetFooterText()
{
    Currency used;
    // A new order has no stored row yet, so its used amount stays zero, as it does when DPUSED is
    // null.
    if (!FOwner.IsNewDocument()) {
        TIBSQL q;
        q.SetDatabase(FOwner.WorkTransaction()->DefaultDatabase());
        q.SetTransaction(FOwner.WorkTransaction());
        ExecSQLValues(q, QStringLiteral("select DPUSED from SO where SOID = ?"), {FOwner.Header().ID});
        if (!q.Eof() && !q.Fields(0).IsNull())
            used = q.Fields(0).AsCurrency();
        q.Close();
    }
    return DownPaymentText(FOwner.DP(), used);
}
