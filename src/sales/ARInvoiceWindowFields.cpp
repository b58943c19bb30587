// The invoice's fields that only its window sets (where the goods go, its printed form, the tax
// invoice's code and date, the cheque of the cash taken, the lines' projects and custom
// fields), printing, and browsing to the neighbouring documents.

#include "ARInvoiceDM.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "core/UtilityText.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

using namespace ProjectResourceString;

namespace {
// Field names that the setters below put into their error messages.
constinit TResString ARW_SHIP_TO{"ARINV_SHIP_TO", "Ship to"};
constinit TResString ARW_FOB{"ARINV_FOB", "FOB"};
constinit TResString ARW_TAX_CODE{"ARINV_TAX_CODE", "Tax Invoice Code"};
constinit TResString ARW_CHEQUE_NO{"ARINV_CHEQUE_NO", "Cheque No."};
constinit TResString ARW_TEMPLATE{"ARINV_TEMPLATE", "Template"};

// The message tables translate these texts.
const TResStringGroup ARInvoiceWindowTexts{&ARW_SHIP_TO, &ARW_FOB, &ARW_TAX_CODE, &ARW_CHEQUE_NO, &ARW_TEMPLATE};
} // namespace

// Sets one of five ship-to lines, index 0 to 4. The text is not trimmed, so blanks at its ends
// count towards the 80 characters and make it differ from the stored line.
void TdmARInvoice::SetShipTo(int index, const QString& text)
{
    if (index < 0 || index > 4)
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {ARW_SHIP_TO.Text()}));
    if (text.length() > 80)
        throw Exception(Format(MSG_LIMIT_EXCEEDED.Text(), {ARW_SHIP_TO.Text()}));
    if (text == FHeader.ShipTo[index])
        return;
    // Reached only after the checks pass and the text differs, so a refused or unchanged value
    // neither starts an edit nor touches the header. The other header setters keep the same order.
    BeginEdit();
    FHeader.ShipTo[index] = text;
}

void TdmARInvoice::SetFOB(const QString& text)
{
    // Trimmed before it is measured, so 20 characters with blanks around them still fit.
    const QString fob = text.trimmed();
    if (fob.length() > 20)
        throw Exception(Format(MSG_LIMIT_EXCEEDED.Text(), {ARW_FOB.Text()}));
    if (fob == FHeader.FOB)
        return;
    BeginEdit();
    FHeader.FOB = fob;
}

// Accepts only an account of type 8 in the invoice's currency. All reads and refusals come before
// BeginEdit, so a failed choice leaves the old account in place.
void TdmARInvoice::SetARAccount(const QString& account)
{
    const QString a = account.trimmed();
    if (a == FHeader.ARAccount)
        return;
    TIBSQL& q = *FSQL;
    // A parent account carries no postings of its own.
    FPoster.CheckAccountNotParent(q, a);
    // The receivable accounts of the customer's currency, with the chosen one's name and whether
    // it is suspended, in one read.
    ReadOneRow(q, QStringLiteral("select (select count(GLACCOUNT) from GLACCNT where ACCOUNTTYPE = 8 and CURRENCYID = ?), "
                                 "g.ACCOUNTNAME, coalesce(g.SUSPENDED, 0) from RDB$DATABASE left join GLACCNT g on "
                                 "g.GLACCOUNT = ? and g.ACCOUNTTYPE = 8 and g.CURRENCYID = ?"),
               {FHeader.CurrencyID, a, FHeader.CurrencyID});
    // RDB$DATABASE holds exactly one row, so the left join returns a row even when no account
    // matches. The count is then still readable, and a null name means the account was not found.
    // The count includes suspended accounts.
    const int receivables = q.Fields(0).AsInteger();
    const bool found = !q.Fields(1).IsNull();
    const QString name = found ? q.Fields(1).AsString().trimmed() : QString();
    const bool suspended = found && q.Fields(2).AsInteger() == 1;
    // The values are copied to locals first, and the shared query is closed before any of the
    // throws below.
    q.Close();
    if (!found)
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_ACCOUNT.Text() + QStringLiteral(" '") + a + QLatin1Char('\'')}));
    // A suspended account: the only one of the currency is named with what to do about it; among
    // several, the one the stored invoice was posted to may stay.
    if (suspended && receivables == 1)
        throw Exception(Format(ARInvoiceText::ONLY_RECEIVABLE_SUSPENDED.Text(),
                               {STR_ARACCOUNT.Text() + QStringLiteral(" '") + name + QLatin1Char('\'')}));
    // With suspended accounts A and C and an invoice stored on A, the user can switch to B and
    // back to A, but choosing C is refused.
    if (suspended && a != FOldARAccount)
        throw Exception(Format(MSG_ERROR_SUSPENDED.Text(), {QLatin1Char('\'') + name + QLatin1Char('\'')}));
    BeginEdit();
    FHeader.ARAccount = a;
}

// True when a payment or a refund refers to the stored invoice. The refund query runs only if no
// payment is found, and a new invoice skips both.
bool TdmARInvoice::IsSettledByOthers()
{
    if (FNew)
        return false;
    return SelectExists(*FSQL, QStringLiteral("select ARINVOICEID from ARINVPMT where ARINVOICEID = ?"), {FHeader.ARInvoiceID}) ||
           SelectExists(*FSQL, QStringLiteral("select ARREFUNDID from ARREFUND where ARINVOICEID = ?"), {FHeader.ARInvoiceID});
}

void TdmARInvoice::SetTemplateID(int templateID)
{
    if (templateID == FHeader.TemplateID)
        return;
    // The printed forms of the document's own kind only.
    if (templateID > 0 &&
        !SelectExists(*FSQL, QStringLiteral("select 1 from TEMPLATE where TEMPLATEID = ? and TEMPLATETYPE = ?"),
                      {templateID, FDeliveryOrder ? 2 : 0}))
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {ARW_TEMPLATE.Text()}));
    BeginEdit();
    // Zero or a negative id skips the kind check above and selects the default template.
    FHeader.TemplateID = templateID > 0 ? templateID : FDefaultTemplate;
}

void TdmARInvoice::SetTaxFormCode(const QString& code)
{
    // The trimmed text is what gets checked, measured, compared and stored.
    const QString text = code.trimmed();
    CheckRejectedChars(text, ARW_TAX_CODE.Text());
    if (text.length() > 20)
        throw Exception(Format(MSG_LIMIT_EXCEEDED.Text(), {ARW_TAX_CODE.Text()}));
    if (text == FHeader.TaxFormCode)
        return;
    BeginEdit();
    FHeader.TaxFormCode = text;
}

void TdmARInvoice::SetTaxDate(bool hasDate, TDateTime date)
{
    // Two missing dates count as equal whatever the date argument holds. Two present dates are
    // compared by day, so moving from 09:00 to 17:00 on one day starts no edit.
    if (hasDate == FHeader.HasTaxDate && (!hasDate || date.Days() == FHeader.TaxDate.Days()))
        return;
    BeginEdit();
    FHeader.HasTaxDate = hasDate;
    // Without a tax date the field is reset, so no earlier date lingers behind a false HasTaxDate.
    FHeader.TaxDate = hasDate ? DateOf(date) : TDateTime();
}

void TdmARInvoice::SetChequeNo(const QString& number)
{
    const QString text = number.trimmed();
    CheckRejectedChars(text, ARW_CHEQUE_NO.Text());
    if (text.length() > 30)
        throw Exception(Format(MSG_LIMIT_EXCEEDED.Text(), {ARW_CHEQUE_NO.Text()}));
    if (text == FHeader.ChequeNo)
        return;
    BeginEdit();
    FHeader.ChequeNo = text;
}

// Gives a line a project, or clears it when the id is zero or negative. Clearing needs no lookup
// and is allowed on every line, even one whose item number is "-1".
void TdmARInvoice::SetLineProjectID(int i, int projectID)
{
    if (projectID > 0 && Line(i).ItemNo == QLatin1String("-1"))
        throw Exception(Format(MSG_NOT_REQUIRED.Text(), {STR_PROJECT.Text()}));
    if (projectID > 0) {
        // CheckProject works on the project number, so the id is turned into one first.
        const QString number =
            SelectText(*FSQL, QStringLiteral("select PROJECTNO from PROJECT where PROJECTID = ?"), {projectID});
        // An id without a number counts as -1 and skips CheckProject. Negative results give the
        // general project error, positive ones an error naming the number, and 0 lets the change
        // through.
        const int check = number.isEmpty() ? -1 : FPoster.CheckProject(*FSQL, number, -1);
        if (check < 0)
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_7.Text(), {STR_PROJECT.Text()}));
        if (check > 0)
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {number}));
    }
    ChangeLine(i, [&](TARInvoiceLine& l) { l.ProjectID = projectID > 0 ? projectID : 0; });
    // Runs after the change, when the line already holds its new project.
    MembersTakeGroupAnalysis(i);
}

// The field index counts from 0 but the messages count from 1: index 0 is reported as
// ITEMRESERVED1, and a refused index 10 as ITEMRESERVED11. The text is kept untrimmed.
void TdmARInvoice::SetLineReserved(int i, int field, const QString& text)
{
    if (field < 0 || field > 9)
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {QStringLiteral("ITEMRESERVED%1").arg(field + 1)}));
    if (text.length() > 80)
        throw Exception(Format(MSG_LIMIT_EXCEEDED.Text(), {QStringLiteral("ITEMRESERVED%1").arg(field + 1)}));
    ChangeLine(i, [&](TARInvoiceLine& l) { l.Reserved[field] = text; });
}

// The first print needs no right; once the header is marked printed, reprintRight decides.
bool TdmARInvoice::CanPrint(bool reprintRight) const
{
    return !FHeader.Printed || reprintRight;
}

// Throws when the stored record cannot be locked. A new invoice has no record yet, so there is
// nothing to lock.
void TdmARInvoice::LockInvoice()
{
    if (FNew)
        return;
    if (!FPoster.LockRecord(*FSQL, FHeader.ARInvoiceID, true))
        throw Exception(MSG_CANNOT_LOCKED.Text());
}

// Marks a stored invoice as printed and commits. SaveAndCommit also runs on a reprint, where the
// mark is already set and the update is skipped.
void TdmARInvoice::MarkPrinted()
{
    if (FNew)
        return;
    // Remembered so that a failed save restores the state before this call: a first print goes
    // back to unprinted, a reprint stays printed.
    const bool wasPrinted = FHeader.Printed;
    if (!wasPrinted) {
        // The coalesce lets a null PRINTED count as not yet printed.
        ExecSQLValues(*FSQL, QStringLiteral("update ARINV set PRINTED = 1 where ARINVOICEID = ? and coalesce(PRINTED, 0) = 0"),
                      {FHeader.ARInvoiceID});
        FSQL->Close();
        FHeader.Printed = true;
    }
    try {
        SaveAndCommit();
    } catch (...) {
        // A refused commit took the mark with it: the invoice counts as printed only once that
        // is stored, so that the next print marks it.
        FHeader.Printed = wasPrinted;
        // Passed on so that the caller learns the save failed.
        throw;
    }
}

// True when at least one line has SISTATQTY below its quantity, null counting as 0. A line of 10
// with 4 qualifies; with 10 it does not.
bool TdmARInvoice::HasUninvoicedDOQuantity()
{
    return SelectExists(*FSQL, QStringLiteral("select ARINVOICEID from ARINVDET where ARINVOICEID = ? and "
                                              "coalesce(SISTATQTY, 0) < QUANTITY"),
                        {FHeader.ARInvoiceID});
}

// Finds the nearest stored document of the same kind by id, or 0 when there is none. With ids 5, 8
// and 12, document 8 has 12 as next and 5 as previous, and 12 has 0 as next.
int TdmARInvoice::NeighbourID(bool next)
{
    const int kind = FDeliveryOrder ? 1 : 0;
    // A new document stands after all stored ones: it has no next, and its previous is the highest
    // id of its kind.
    if (FNew)
        return next ? 0
                    : SelectInteger(*FSQL, QStringLiteral("select coalesce(max(ARINVOICEID), 0) from ARINV where "
                                                          "DELIVERYORDER = ?"),
                                    {kind});
    return SelectInteger(*FSQL,
                         next ? QStringLiteral("select coalesce(min(ARINVOICEID), 0) from ARINV where DELIVERYORDER = ? "
                                               "and ARINVOICEID > ?")
                              : QStringLiteral("select coalesce(max(ARINVOICEID), 0) from ARINV where DELIVERYORDER = ? "
                                               "and ARINVOICEID < ?"),
                         {kind, FHeader.ARInvoiceID});
}
