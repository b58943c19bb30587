#include "TaxNumberRange.h"

#include "core/ActivityNumber.h"
#include "core/LockConflictUnit.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "core/UtilityText.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <QtCore/QVariant>

using namespace ProjectResourceString;

namespace tax_number_range {

// The digits of a number without its range's fixed part.
QString RangeDigits(const QString& prefix, QString number)
{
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
    if (n.size() < from.size())
        return TTaxRangePlace::Below;
    if (n.size() > length)
        return TTaxRangePlace::Outside;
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
    if (place == TTaxRangePlace::Below &&
        !SelectExists(q, QStringLiteral("select 1 from ARINV where TAXFORMNUMBER = ? and ARINVOICEID <> ?"),
                      {from, arInvoiceID}))
        active = true; // the range's first number is still free: the range stays
    else {
        // Another clerk taking the next range at the same moment holds the ranges: told as such.
        try {
            active = TActivityNumber_TaxInvoiceNumber().ActivateNextRange(&q, line, true, false);
        } catch (const std::exception& e) {
            q.Close();
            if (!IsRowLockConflict(e))
                throw;
            throw Exception(MSG_CANNOT_LOCKED.Text());
        }
    }
    if (active) {
        const QString start = SelectText(q, QStringLiteral("select first 1 FROMNUMBER from TAXNUMBER where "
                                                           "ACTIVENUMBER = 1 order by LINE"));
        if (taxFormNumber != start && ask) {
            const std::optional<bool> answer =
                ask(Format(StrTaxNumberNotInRange.Text(), {taxFormNumber}) + QLatin1Char('\r') +
                    Format(MSG_WISH_CHANGE_TO.Text(), {start}));
            if (answer.value_or(false))
                taxFormNumber = start;
        }
        return;
    }
    // No range left: go on only when the clerk says so.
    const std::optional<bool> answer =
        ask ? ask(Format(StrTaxNumberNotInRange.Text(), {taxFormNumber}) + QLatin1Char('\r') + MSG_WARN_GLACCNT_2.Text())
            : std::nullopt;
    if (!answer.value_or(true))
        Abort();
}
