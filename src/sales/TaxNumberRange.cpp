/*
 * Places a tax-invoice number within the ranges of table TAXNUMBER and moves the numbering from
 * one range to the next. PlaceInTaxRange is the comparison underneath: the check of an entered
 * number calls it directly, the offer and the draw reach it through WithinRange. Offer and draw
 * begin with the same two reads, the active range and the stored next number, but only the draw
 * passes over carried numbers and activates a range. One TIBSQL serves all the steps, so the rows
 * read here are copied out and the query closed before the next step runs on it.
 */
#include "TaxNumberRange.h"

#include "core/ActivityNumber.h"
#include "core/LockConflictUnit.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "core/UtilityText.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "sales/SalesFormText.h"

#include <QtCore/QVariant>

using namespace ProjectResourceString;

namespace tax_number_range {

// The digits of a number without its range's fixed part.
QString RangeDigits(const QString& prefix, QString number)
{
    // Only the first occurrence is cut out, wherever it stands; a number written without the fixed
    // part keeps all its digits.
    if (!prefix.isEmpty()) {
        const int at = number.indexOf(prefix);
        if (at >= 0)
            number.remove(at, prefix.size());
    }
    return DigitsOnly(number);
}

} // namespace tax_number_range

TTaxRangePlace PlaceInTaxRange(const QString& prefix, const QString& fromNumber, const QString& toNumber,
                               const QString& number)
{
    using tax_number_range::RangeDigits;
    QString from = RangeDigits(prefix, fromNumber);
    const QString to = RangeDigits(prefix, toNumber);
    QString n = RangeDigits(prefix, number);
    const int length = to.size();
    // Lengths are compared before padding, so the zeros written in the range count: with a first
    // number of 0100, the number 150 is Below although its value is larger.
    if (n.size() < from.size())
        return TTaxRangePlace::Below;
    if (n.size() > length)
        return TTaxRangePlace::Outside;
    // At equal length the text order is the numeric order. For a range 1 to 200, the number 35 is
    // compared as 035 between 001 and 200; unpadded, it would sort after 200.
    from = PadZeros(true, from, length);
    n = PadZeros(true, n, length);
    if (n < from)
        return TTaxRangePlace::Below;
    return n <= to ? TTaxRangePlace::Inside : TTaxRangePlace::Outside;
}

void CheckTaxNumberRange(TIBSQL& q, int arInvoiceID, QString& taxFormNumber, const TTaxRangeQuestion& ask)
{
    ExecSQLValues(q, QStringLiteral("select FIXEDNUMBER, FROMNUMBER, TONUMBER, LINE from TAXNUMBER where ACTIVENUMBER = 1 "
                                    "order by LINE"));
    // Without an active range there is nothing to check against, and the number passes as entered.
    if (q.Eof()) {
        q.Close();
        return;
    }
    const QString prefix = q.Fields(0).AsString().trimmed();
    const QString from = q.Fields(1).AsString();
    const QString to = q.Fields(2).AsString();
    const int line = q.Fields(3).IsNull() ? 0 : q.Fields(3).AsInteger();
    q.Close();
    const TTaxRangePlace place = PlaceInTaxRange(prefix, from, to, taxFormNumber);
    if (place == TTaxRangePlace::Inside)
        return;
    bool active = false;
    // The invoice's own row is left out, so a number it already holds does not count as taken.
    // Once another invoice has the first number, a number below the range is handled like one
    // above it.
    if (place == TTaxRangePlace::Below &&
        !SelectExists(q, QStringLiteral("select 1 from ARINV where TAXFORMNUMBER = ? and ARINVOICEID <> ?"),
                      {from, arInvoiceID}))
        active = true; // the range's first number is still free: the range stays
    else {
        // Another clerk taking the next range at the same moment holds the ranges: told as such.
        try {
            active = TActivityNumber_TaxInvoiceNumber().ActivateNextRange(&q, line, true, false);
        } catch (const std::exception& e) {
            // The query is closed before either error leaves; anything other than a lock conflict
            // goes on unchanged.
            q.Close();
            if (!IsRowLockConflict(e))
                throw;
            throw Exception(MSG_CANNOT_LOCKED.Text());
        }
    }
    if (active) {
        // Read again instead of reusing the first number from above, because an activation has
        // made another range the active one.
        const QString start = SelectText(q, QStringLiteral("select first 1 FROMNUMBER from TAXNUMBER where "
                                                           "ACTIVENUMBER = 1 order by LINE"));
        if (taxFormNumber != start && ask) {
            const std::optional<bool> answer =
                ask(Format(StrTaxNumberNotInRange.Text(), {taxFormNumber}) + QLatin1Char('\r') +
                    Format(MSG_WISH_CHANGE_TO.Text(), {start}));
            // No answer counts as no here: an unattended caller keeps its number, even outside the
            // range.
            if (answer.value_or(false))
                taxFormNumber = start;
        }
        return;
    }
    // No range left: go on only when the clerk says so.
    const std::optional<bool> answer =
        ask ? ask(Format(StrTaxNumberNotInRange.Text(), {taxFormNumber}) + QLatin1Char('\r') + MSG_WARN_GLACCNT_2.Text())
            : std::nullopt;
    // No answer counts as yes here, the opposite of the question above: only an explicit no stops
    // the save.
    if (!answer.value_or(true))
        Abort();
}

namespace tax_number_range {

// One range copied out of its row, so that the query is free again. Line is its place in the
// order, from which RangeAfter looks for the next.
struct TRange {
    bool Found = false;
    QString Prefix, From, To;
    int Line = 0;
};

// When several ranges are marked active, the one with the lowest LINE is taken.
TRange ActiveRange(TIBSQL& q)
{
    TRange r;
    ExecSQLValues(q, QStringLiteral("select first 1 FIXEDNUMBER, FROMNUMBER, TONUMBER, LINE from TAXNUMBER where "
                                    "ACTIVENUMBER = 1 order by LINE"));
    if (!q.Eof()) {
        r.Found = true;
        r.Prefix = q.Fields(0).AsString().trimmed();
        r.From = q.Fields(1).AsString().trimmed();
        r.To = q.Fields(2).AsString().trimmed();
        r.Line = q.Fields(3).IsNull() ? 0 : q.Fields(3).AsInteger();
    }
    q.Close();
    return r;
}

// The range after a line of the order (none: Found false).
TRange RangeAfter(TIBSQL& q, int line)
{
    TRange r;
    ExecSQLValues(q, QStringLiteral("select first 1 FIXEDNUMBER, FROMNUMBER, TONUMBER, LINE from TAXNUMBER where "
                                    "LINE > ? order by LINE"),
                  {line});
    if (!q.Eof()) {
        r.Found = true;
        r.Prefix = q.Fields(0).AsString().trimmed();
        r.From = q.Fields(1).AsString().trimmed();
        r.To = q.Fields(2).AsString().trimmed();
        r.Line = q.Fields(3).IsNull() ? 0 : q.Fields(3).AsInteger();
    }
    q.Close();
    return r;
}

// Empty when nothing is stored; WithinRange then starts at the range's first number.
QString StoredNextNumber(TIBSQL& q)
{
    TActivityNumber_TaxInvoiceNumber numbering;
    ExecSQLValues(q, numbering.GetNextNumberSQL());
    const QString next = q.Eof() || q.Fields(0).IsNull() ? QString() : q.Fields(0).AsString().trimmed();
    q.Close();
    return next;
}

// Where a candidate stands in a range: a stored number below the range starts at its first.
QString WithinRange(const TRange& r, const QString& candidate, bool& beyond)
{
    // Cleared on entry because the draw hands in the same flag on each turn of its loop.
    beyond = false;
    if (candidate.isEmpty())
        return r.From;
    switch (PlaceInTaxRange(r.Prefix, r.From, r.To, candidate)) {
    case TTaxRangePlace::Inside:
        return candidate;
    case TTaxRangePlace::Below:
        return r.From;
    case TTaxRangePlace::Outside:
        break;
    }
    // The empty result is no number to use: callers must look at the flag first.
    beyond = true;
    return QString();
}

// Delivery orders and invoices marked as not taxable do not block a number, and neither does the
// invoice being saved.
bool CarriedByAnotherInvoice(TIBSQL& q, const QString& number, int arInvoiceID)
{
    return SelectExists(q, QStringLiteral("select 1 from ARINV where TAXFORMNUMBER = ? and ARINVOICEID <> ? and "
                                          "DELIVERYORDER = 0 and CUSTOMERISTAXABLE = 1"),
                        {number, arInvoiceID});
}

} // namespace tax_number_range

TTaxNumberOffer OfferTaxInvoiceNumber(TIBSQL& q)
{
    using namespace tax_number_range;
    TTaxNumberOffer offer;
    const TRange active = ActiveRange(q);
    if (!active.Found) {
        offer.Number = TActivityNumber_TaxInvoiceNumber().GetNextNumber(&q);
        return offer;
    }
    bool beyond = false;
    // When the range is used up this leaves Number empty, which is what the caller gets together
    // with UsedUp if no range follows.
    offer.Number = WithinRange(active, StoredNextNumber(q), beyond);
    if (!beyond)
        return offer;
    const TRange next = RangeAfter(q, active.Line);
    if (next.Found)
        offer.Number = next.From;
    else
        offer.UsedUp = true;
    return offer;
}

QString DrawTaxInvoiceNumber(TIBSQL& q, int arInvoiceID)
{
    using namespace tax_number_range;
    TActivityNumber_TaxInvoiceNumber numbering;
    TRange range = ActiveRange(q);
    if (!range.Found) {
        // No ranges kept: the numbering of the invoices as they stand, passing over what others carry.
        QString number = numbering.GetNextNumber(&q);
        // Stepping ends with an error when the number no longer changes, grows past 30 characters
        // or has been raised some 100000 times, so the loop cannot run forever.
        for (int guard = 0; !number.isEmpty() && CarriedByAnotherInvoice(q, number, arInvoiceID); ++guard) {
            const QString next = numbering.IncrementNumber(&q, number);
            if (next.isEmpty() || next == number || next.size() > 30 || guard > 100000)
                throw Exception(MSG_ERROR_INVOICENO.Text());
            number = next;
        }
        return number;
    }
    bool beyond = false;
    QString number = WithinRange(range, StoredNextNumber(q), beyond);
    for (;;) {
        // The flag is handled before the number is looked at, since the number is empty while it
        // is set. The following range is looked up before the activation, so with none left the
        // error comes without anything having been activated.
        if (beyond) {
            // The active range is used up: the next one of the order takes over, or none is left.
            const TRange next = RangeAfter(q, range.Line);
            if (!next.Found)
                throw Exception(SalesFormText::TAX_NUMBER_NONE_LEFT.Text());
            try {
                numbering.ActivateNextRange(&q, range.Line, true, false);
            } catch (const std::exception& e) {
                q.Close();
                if (!IsRowLockConflict(e))
                    throw;
                throw Exception(MSG_CANNOT_LOCKED.Text());
            }
            // From here on the new range's fixed part, bounds and line apply; its first number
            // still has to pass the test for other invoices below.
            range = next;
            number = range.From;
            beyond = false;
        }
        if (!CarriedByAnotherInvoice(q, number, arInvoiceID))
            return number;
        // The last number is carried too, so the range is finished. For a range 0001 to 0003 with
        // 0003 stored and carried, the next turn starts at the following range's first number.
        if (number == range.To) {
            beyond = true;
            continue;
        }
        const QString next = NextNumberWithFixedText(number, range.Prefix);
        if (next.isEmpty() || next == number || next.size() > 30)
            throw Exception(MSG_ERROR_INVOICENO.Text());
        // A step past the end sets the flag as well, which catches a last number written
        // differently from the range's own text.
        number = WithinRange(range, next, beyond);
    }
}
