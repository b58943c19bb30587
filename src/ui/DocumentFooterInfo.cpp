/*
 * Turns amounts into the footer strings. For an invoice, Refresh loads the summary and caches five
 * formatted lines in FLines; ComposeText decides when that happens, filters the lines by the
 * FVisibleLines bits and puts the subclass's own footer text after them. The order part keeps no
 * amounts and formats the ones it is given.
 */
#include "ui/DocumentFooterInfo.h"

#include "core/DocumentText.h"
#include "core/UtilityAmount.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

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
    // The subclass must set the summary up before Load reads it. FLines is already empty here, so
    // if Load throws, the next ComposeText tries again.
    PrepareSummary(*FSummary);
    FSummary->Load();
    const TNvInvoiceSummary& s = *FSummary;
    // Outside the home currency both amounts show: 1500 and 150 give "1,500+150" with a comma as
    // thousands separator.
    const auto pair = [&](Currency own, Currency fiscal) {
        return s.IsHomeCurrency ? FormatAmount(own) : FormatAmount(own) + QLatin1Char('+') + FormatAmount(fiscal);
    };
    // The order fixes the mask bits: bit 0 is the balance, bit 4 the returns. A line inserted in
    // between shifts the bits of those after it.
    FLines << DocumentText::BALANCE.Text() + QLatin1Char(' ') + pair(s.Owing, s.OwingDC)
           << DocumentText::PAID.Text() + QLatin1Char(' ') + pair(s.PaidAmount, s.TaxPaidAmount)
           << DocumentText::PAID_DISC.Text() + QLatin1Char(' ') + pair(s.DiscPayment, s.TaxDiscPayment)
           << DocumentText::PPH23.Text() + QLatin1Char(' ') + FormatAmount(s.PPh23Amount)
           << DocumentText::RETURN_AMOUNT.Text() + QLatin1Char(' ') + pair(s.ReturnAmount, s.TaxReturnAmount);
}

QString TNvInvoiceFooterInfo::GetLinesText(const QString& text) const
{
    QString result = text;
    // The mask has 8 bits, hence the limit. A mask of 5 (bits 0 and 2) shows the balance and the
    // payment discount.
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
    return DocumentText::TERM_DISC.Text() + QLatin1Char(' ') + FormatAmount(discount);
}

QString TNvOrderFooterInfo::DownPaymentText(Currency dp, Currency used) const
{
    return PadSegment(DocumentText::DOWN_PAYMENT.Text() + QLatin1Char(' ') + FormatAmount(dp)) +
           PadSegment(DocumentText::DP_USED.Text() + QLatin1Char(' ') + FormatAmount(used)) +
           PadSegment(DocumentText::AVAILABLE_DP.Text() + QLatin1Char(' ') + FormatAmount(dp - used));
}
