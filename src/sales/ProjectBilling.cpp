/*
 * Works out what a project term's invoice line costs the customer, whether the term may be billed,
 * which term comes next and what the project has cost so far. Each method runs its queries one
 * after another on the statement the caller passes in, so that statement must not hold a result
 * the caller still needs. Refusals are thrown as exceptions. Products of prices, quantities and
 * rates are formed in 128-bit integers and rounded only at the end.
 */
#include "ProjectBilling.h"

#include "core/ARInvoiceAmounts.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <QtCore/QVariant>

using namespace ProjectResourceString;
using SalesAmounts::RawRatio;
using SalesAmounts::TRounding;

namespace project_billing {

// These two read a null field as zero, so a missing amount adds nothing to a sum.
Currency BillingCur(TIBSQL& q, int i) { return q.Fields(i).IsNull() ? Currency() : q.Fields(i).AsCurrency(); }
int BillingInt(TIBSQL& q, int i) { return q.Fields(i).IsNull() ? 0 : q.Fields(i).AsInteger(); }

} // namespace project_billing

Currency TProjectBilling::TermPrice(TIBSQL& q) const
{
    Currency billed;
    // Only the last term needs to know what was billed before; for the others billed stays zero.
    // Lines of other items do not count, and the term's own invoice is left out so that pricing it
    // again does not subtract the invoice from itself.
    if (IsLastTerm())
        billed = SelectCurrency(q, QStringLiteral("select coalesce(sum(d.UNITPRICE), 0) from ARINV m inner join ARINVDET d "
                                                  "on m.ARINVOICEID = d.ARINVOICEID and d.ITEMNO = ? where "
                                                  "m.PROJECTID = ? and m.PROJECTPMTSEQ <> ?"),
                                {Detail.ItemNo, Detail.ProjectID, Detail.Seq});
    return SalesAmounts::ProjectTermPrice(IsLastTerm(), Detail.ProjectAmount, Detail.BillPercentage, Detail.Correction,
                                          billed);
}

void TProjectBilling::CheckTerm(TIBSQL& q, int arInvoiceID, int customerID, int projectID, int termSeq)
{
    // An invoice that bills no term passes without any check, even when it has no project.
    if (termSeq <= 0)
        return;
    if (projectID <= 0)
        throw Exception(Format(MSG_ERROR_EMPTY.Text(), {STR_PROJECT.Text().trimmed()}));
    // The invoice being checked is excluded by its ID, otherwise saving a stored invoice again
    // would collide with itself.
    if (SelectExists(q, QStringLiteral("select 1 from ARINV where CUSTOMERID = ? and PROJECTID = ? and PROJECTPMTSEQ = ? "
                                       "and ARINVOICEID <> ?"),
                     {customerID, projectID, termSeq, arInvoiceID}))
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {TypeSalesInvoice.Text()}));
    // Looks for an earlier term that no other invoice of this customer bills. With terms 1, 2 and
    // 3 and only term 1 billed, billing term 3 finds term 2 open and is refused.
    if (SelectExists(q, QStringLiteral("select 1 from PROJECTPAYMENT p where p.ID = ? and p.SEQ < ? and not exists "
                                       "(select 1 from ARINV a where a.CUSTOMERID = ? and a.PROJECTID = ? and "
                                       "a.PROJECTPMTSEQ = p.SEQ and a.ARINVOICEID <> ?)"),
                     {projectID, termSeq, customerID, projectID, arInvoiceID}))
        throw Exception(Format(MSG_CANNOTUSED.Text(), {STerm.Text()}));
}

int TProjectBilling::NextTerm(TIBSQL& q, int customerID, int projectID)
{
    const int billed = SelectInteger(q, QStringLiteral("select coalesce(max(PROJECTPMTSEQ), 0) from ARINV where "
                                                       "CUSTOMERID = ? and PROJECTID = ?"),
                                     {customerID, projectID});
    // Takes the lowest number above the highest billed rather than adding one, so gaps do no harm:
    // terms 1, 2 and 4 with 2 billed give 4. With nothing billed the search starts above 0.
    return SelectInteger(q, QStringLiteral("select coalesce(min(SEQ), 0) from PROJECTPAYMENT where ID = ? and SEQ > ?"),
                         {projectID, billed});
}

Currency TProjectBilling::ProjectCost(TIBSQL& q, int arInvoiceID, int projectID, const QString& pdpAccount,
                                      TDateTime upTo)
{
    using namespace project_billing;
    // A zero date turns the limit off; filter and with both test this flag, so the condition and
    // its value appear or vanish together.
    const bool dated = upTo.Value() > 0;
    const QVariant day = QVariant::fromValue(upTo);
    auto filter = [&](const char* column) {
        return dated ? QStringLiteral(" and %1 <= ?").arg(QString::fromLatin1(column)) : QString();
    };
    // The date goes in as the last value because the filter text is added at the very end of each
    // statement. A condition placed after the filter would shift the values against their question
    // marks.
    auto with = [&](QVariantList values) {
        if (dated)
            values.insert(values.size() - 0, day);
        return values;
    };
    // The invoice being posted is left out, so its own entries on the account do not change the
    // cost worked out for it.
    Currency total = SelectCurrency(q, QStringLiteral("select coalesce(sum(h.BASEAMOUNT), 0) from ARINV a inner join "
                                                      "GLHIST h on a.GLHISTID = h.GLHISTID and h.GLACCOUNT = ? where "
                                                      "a.PROJECTID = ? and a.ARINVOICEID <> ?"),
                                    {pdpAccount, projectID, arInvoiceID});
    total += SelectCurrency(q, QStringLiteral("select coalesce(sum(h.BASEAMOUNT), 0) from MATINUSED m inner join GLHIST h "
                                              "on m.GLHISTID = h.GLHISTID and h.GLACCOUNT = ? where m.PROJECTID = ?") +
                                   filter("m.USEDDATE"),
                            with({pdpAccount, projectID}));
    total += SelectCurrency(q, QStringLiteral("select coalesce(sum(d.GLAMOUNT), 0) from JVDET d inner join JV j on "
                                              "d.JVID = j.JVID and j.TRANSTYPE = 'PRJ' where d.GLACCOUNT = ? and "
                                              "d.PROJECTID = ?") +
                                   filter("j.TRANSDATE"),
                            with({pdpAccount, projectID}));
    // Cost times quantity summed here, exactly: a large purchase line does not fit the server's
    // product of two amounts.
    ExecSQLValues(q, QStringLiteral("select d.ITEMCOSTBASE, d.QUANTITY from APITMDET d inner join ITEM i on d.ITEMNO = "
                                    "i.ITEMNO and i.ITEMTYPE = 1 inner join APINV m on d.APINVOICEID = m.APINVOICEID "
                                    "where d.PROJECTID = ? and d.RIID is null and exists (select 1 from GLHIST where "
                                    "GLHISTID = m.GLHISTID and GLACCOUNT = ?)") +
                         filter("m.INVOICEDATE"),
                  with({projectID, pdpAccount}));
    // Raw values carry four decimals, so a product carries them twice and is divided by the scale
    // once: 2.50 times 3 is 25000 * 30000 = 750000000, which becomes 75000, or 7.50. The whole sum
    // is rounded once, not line by line.
    __int128 purchased = 0;
    for (; !q.Eof(); q.Next())
        purchased += __int128(BillingCur(q, 0).Raw()) * BillingCur(q, 1).Raw();
    q.Close();
    total += RawRatio({purchased}, {Currency::Scale}, TRounding::HalfAway);
    // Returned goods are valued at the rate of the purchase invoice they came from, and the date
    // limit tests that invoice's date too.
    ExecSQLValues(q, QStringLiteral("select d.UNITPRICE, d.QUANTITY, i.RATE, c.EXCHANGERATETYPE from APRETDET d inner "
                                    "join ITEM t on d.ITEMNO = t.ITEMNO and t.ITEMTYPE = 1 inner join APRETURN m on "
                                    "d.APRETURNID = m.APRETURNID inner join APINV i on m.APINVOICEID = i.APINVOICEID "
                                    "inner join PERSONDATA p on p.ID = m.VENDORID inner join CURRENCY c on c.CURRENCYID "
                                    "= p.CURRENCYID where d.PROJECTID = ? and exists (select 1 from GLHIST where "
                                    "GLHISTID = m.GLHISTID and GLACCOUNT = ?)") +
                         filter("i.INVOICEDATE"),
                  with({projectID, pdpAccount}));
    for (; !q.Eof(); q.Next()) {
        const Currency price = BillingCur(q, 0), quantity = BillingCur(q, 1);
        // A null or zero rate counts as 1, which also keeps the division below from dividing by
        // zero.
        const Currency rate = q.Fields(2).IsNull() || BillingCur(q, 2).Raw() == 0 ? Currency(1) : BillingCur(q, 2);
        // The currency's rate type decides whether the rate divides or multiplies. Price 10,
        // quantity 2 and rate 4 give 5 when dividing and 80 when multiplying; the latter has three
        // scaled factors, so the scale is taken out twice. Each return line is rounded on its own.
        if (BillingInt(q, 3) != 0)
            total -= RawRatio({price.Raw(), quantity.Raw()}, {rate.Raw()}, TRounding::HalfAway);
        else
            total -= RawRatio({price.Raw(), quantity.Raw(), rate.Raw()}, {__int128(Currency::Scale) * Currency::Scale},
                              TRounding::HalfAway);
    }
    q.Close();
    return total;
}
