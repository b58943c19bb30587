/*
 * Tests a text character by character against the codes a subclass supplies, and stops at the
 * first one missing; an empty text passes.
 */
#include "core/CheckTax.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

void TCheckTax::Validate(TIBSQL& q, const QString& text)
{
    InvalidPos = 0;
    const QString valid = GetValidCodes(q);
    for (int i = 0; i < text.size(); ++i) {
        if (valid.contains(text[i]))
            continue;
        // Set before the handler runs and the exception leaves, so both the handler and the
        // catcher can read it.
        InvalidPos = i + 1;
        if (OnInvalid)
            OnInvalid(this);
        throw Exception(Format(ProjectResourceString::MSG_INVALID_TAXCODE.Text(),
                               {QLatin1Char('\'') + text[i] + QLatin1Char('\'')}));
    }
}

QString TCheckTaxItem::GetValidCodes(TIBSQL& q)
{
    ExecSQLValues(q, QStringLiteral("SELECT TAXCODE FROM TAX"));
    QString codes;
    // Trimming removes the padding of fixed-width columns, which would otherwise make a blank a
    // valid code.
    for (; !q.Eof(); q.Next())
        codes += q.Fields(0).AsString().trimmed();
    q.Close();
    return codes;
}
