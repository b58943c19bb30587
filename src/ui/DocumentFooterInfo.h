#pragma once
// The one-line footer texts of the invoice and order windows, the part both sides share: for a
// saved invoice what has happened to it since (balance, payments, payment discounts, withholding
// tax, returns), and the term discount the counterpart would get; for an order its down
// payment, the part used and what is left. Amounts are formatted "#,##0.####", every segment is
// followed by three blanks. The sales footers are in sales/NvFooterInfo.h, the purchase ones in
// purchase/PurchaseFooterInfo.h.

#include "core/NvInvoiceSummary.h"
#include "rtl/Currency.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <cstdint>
#include <memory>

class TNvFooterInfo {
public:
    virtual ~TNvFooterInfo() = default;
    QString GetText() { return GetFooterText(); }
    // A non-empty segment followed by the gap; an empty one gives nothing.
    QString PadSegment(const QString& segment) const;
    QString FormatAmount(Currency v) const;

    int Gap = 3;
    QString NumberFormat = QStringLiteral("#,##0.####");

protected:
    virtual QString GetFooterText() = 0;
};

class TNvInvoiceFooterInfo : public TNvFooterInfo {
public:
    explicit TNvInvoiceFooterInfo(std::unique_ptr<TNvInvoiceSummary> summary);
    void SetVisibleLines(uint8_t lines) { FVisibleLines = lines; }
    // Reads the invoice's summary again and rebuilds its lines.
    void Refresh();
    // The visible lines, each followed by the gap, after text.
    QString GetLinesText(const QString& text) const;
    QString TermDiscountText(const QString& formula, Currency amount) const;
    const QStringList& Lines() const { return FLines; }
    // The text a window shows: the term discount alone on a new document, else the lines (read
    // again when reload is set) before it.
    QString ComposeText(bool isNew, bool reload);

protected:
    // Gives the summary its transaction and invoice.
    virtual void PrepareSummary(TNvInvoiceSummary& summary) = 0;

private:
    std::unique_ptr<TNvInvoiceSummary> FSummary;
    QStringList FLines;
    uint8_t FVisibleLines = 31;
};

class TNvOrderFooterInfo : public TNvFooterInfo {
protected:
    // The down payment, its used part and what is left, each segment padded.
    QString DownPaymentText(Currency dp, Currency used) const;
};
