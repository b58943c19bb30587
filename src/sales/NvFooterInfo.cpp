#include "sales/NvFooterInfo.h"

#include "core/UtilityAmount.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "purchase/APInvoiceDM.h"
#include "purchase/PurchaseOrderDM.h"
#include "sales/ARInvoiceDM.h"
#include "sales/SalesFormText.h"
#include "sales/SalesOrderDM.h"

using namespace SalesFormText;

QString TNvFooterInfo::PadSegment(const QString& segment) const
{
    return segment.isEmpty() ? QString() : segment + QString(Gap, QLatin1Char(' '));
}

QString TNvFooterInfo::FormatAmount(Currency v) const
{
    return FormatCurrUnits(NumberFormat, v.Raw(), FormatSettings());
}

TNvInvoiceFooterInfo::TNvInvoiceFooterInfo(std::unique_ptr<TNvInvoiceSummary> summary) : FSummary(std::move(summary)) {}

void TNvInvoiceFooterInfo::Refresh()
{
    FLines.clear();
    PrepareSummary(*FSummary);
    FSummary->Load();
    const TNvInvoiceSummary& s = *FSummary;
    const auto pair = [&](Currency own, Currency fiscal) {
        return s.IsHomeCurrency ? FormatAmount(own) : FormatAmount(own) + QLatin1Char('+') + FormatAmount(fiscal);
    };
    FLines << BALANCE.Text() + QLatin1Char(' ') + pair(s.Owing, s.OwingDC)
           << PAID.Text() + QLatin1Char(' ') + pair(s.PaidAmount, s.TaxPaidAmount)
           << PAID_DISC.Text() + QLatin1Char(' ') + pair(s.DiscPayment, s.TaxDiscPayment)
           << PPH23.Text() + QLatin1Char(' ') + FormatAmount(s.PPh23Amount)
           << RETURN_AMOUNT.Text() + QLatin1Char(' ') + pair(s.ReturnAmount, s.TaxReturnAmount);
}

QString TNvInvoiceFooterInfo::GetLinesText(const QString& text) const
{
    QString result = text;
    for (int i = 0; i < FLines.size() && i < 8; ++i)
        if (FVisibleLines & (1u << i))
            result += FLines[i] + QString(Gap, QLatin1Char(' '));
    return result;
}

QString TNvInvoiceFooterInfo::ComposeText(bool isNew, bool reload)
{
    if (isNew)
        return GetText();
    if (reload || Lines().isEmpty())
        Refresh();
    return GetLinesText(QString()) + GetText();
}

QString TNvInvoiceFooterInfo::TermDiscountText(const QString& formula, Currency amount) const
{
    Currency discount;
    if (!formula.trimmed().isEmpty())
        discount = ExactToCurrency(CalcDiscountFormula(formula.trimmed(), 4, amount));
    return TERM_DISC.Text() + QLatin1Char(' ') + FormatAmount(discount);
}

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
    if (h.TermsID > 0) {
        TIBSQL q;
        q.SetDatabase(FOwner.WorkTransaction()->DefaultDatabase());
        q.SetTransaction(FOwner.WorkTransaction());
        formula = SelectText(q, QStringLiteral("select DISCPC from TERMOPMT where TERMID = ?"), {h.TermsID});
    }
    return PadSegment(TermDiscountText(formula, h.InvoiceAmount + h.CashDiscount));
}

QString TNvARFooterInfo::FooterText(bool reload) { return ComposeText(FOwner.IsNewDocument(), reload); }

TNvSOFooterInfo::TNvSOFooterInfo(TdmSalesOrder& owner) : FOwner(owner) {}

QString TNvSOFooterInfo::GetFooterText()
{
    Currency used;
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

QString TNvOrderFooterInfo::DownPaymentText(Currency dp, Currency used) const
{
    return PadSegment(DOWN_PAYMENT.Text() + QLatin1Char(' ') + FormatAmount(dp)) +
           PadSegment(DP_USED.Text() + QLatin1Char(' ') + FormatAmount(used)) +
           PadSegment(AVAILABLE_DP.Text() + QLatin1Char(' ') + FormatAmount(dp - used));
}

TNvPOFooterInfo::TNvPOFooterInfo(TdmPurchaseOrder& owner) : FOwner(owner) {}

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
