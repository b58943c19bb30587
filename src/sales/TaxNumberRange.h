#pragma once
// The check of a new sales invoice's tax-invoice number against the active range of numbers the
// tax office allotted: a number below the range whose first number is still free keeps the
// range, any other number outside it moves on to the next range; the clerk is offered the
// range's first number, or asked whether to go on when no range is left.

#include <QtCore/QString>
#include <functional>
#include <optional>

class TIBSQL;

// A yes/no question; no answer (an unattended caller) gives nullopt.
using TTaxRangeQuestion = std::function<std::optional<bool>(const QString& question)>;

// Checks `taxFormNumber` of the invoice and may replace it by the range's first number. A "no"
// to going on without a range ends the save silently (Abort). Runs in the caller's transaction;
// activating the next range is part of it.
void CheckTaxNumberRange(TIBSQL& q, int arInvoiceID, QString& taxFormNumber, const TTaxRangeQuestion& ask);

// Whether the number lies in the range, is below it, or above (or of another length).
enum class TTaxRangePlace { Inside, Below, Outside };
TTaxRangePlace PlaceInTaxRange(const QString& prefix, const QString& fromNumber, const QString& toNumber,
                               const QString& number);

// The next tax-invoice number for a new invoice, read only (nothing is written or held): while a
// range is active, the stored next number when it lies in it, the range's first number when the
// stored one lies below it, and the first number of the range that follows when the active one
// is used up; UsedUp with no number when no range follows. Without an active range the numbering
// of the invoices as they stand (TActivityNumber_TaxInvoiceNumber::GetNextNumber).
struct TTaxNumberOffer {
    QString Number;
    bool UsedUp = false;
};
TTaxNumberOffer OfferTaxInvoiceNumber(TIBSQL& q);

// The number a new invoice takes for good, in its save's transaction while the ranges are held:
// as offered, passing over the numbers other taxable invoices carry, and handing the numbering to
// the next range when the active one is used up (the one activation is part of the save). Never a
// number beyond the last range: raises that no number is left instead. Empty without ranges and
// without any earlier tax number.
QString DrawTaxInvoiceNumber(TIBSQL& q, int arInvoiceID);
