#include "SalesReturnPoster.h"

#include "core/ExactAmount.h"
#include "core/UtilityDefAccount.h"
#include "core/UtilityQuery.h"
#include "rtl/SysUtils.h"

namespace {

// a x b / c, rounded as the return's own figures are; 0 when c is 0.
Currency ReturnShare(Currency a, Currency b, Currency c)
{
    if (c.Raw() == 0)
        return Currency();
    return RawRatio({a.Raw(), b.Raw()}, {c.Raw()}, RoundingPolicy::SalesReturnAmount);
}

// The last of the lines with the sequence (the return's lines are unique by it).
const TSalesReturnPosting::TLine* LineOf(const TSalesReturnPosting& ret, int seq)
{
    const TSalesReturnPosting::TLine* found = nullptr;
    for (const TSalesReturnPosting::TLine& l : ret.Lines)
        if (l.Seq == seq)
            found = &l;
    return found;
}

} // namespace

void TSalesReturnPoster::BuildJournal(TIBSQL& q, const TSalesReturnPosting& h, TJurnalLineList& lines)
{
    lines.clear();
    const bool foreign = h.Foreign;
    const Currency rate = foreign ? h.Rate : Currency(1);
    const auto home = [&](Currency amount) { return foreign ? ConvertAmount(amount, rate, h.RateType) : amount; };
    const auto add = [&](const QString& account, Currency base, Currency prime, int project, int dept) {
        if (base.Raw() == 0 && prime.Raw() == 0)
            return;
        const bool pl = IsProfitAndLossAccount(q, account);
        AddOrMergeLine(lines, JournalLine(account, base, prime, pl ? project : 0, pl ? dept : 0));
    };
    std::vector<const TItemRecord*> live;
    for (const TItemRecord& r : h.Items)
        if (r.NewQty.Raw() > 0)
            live.push_back(&r);
    const Currency tax1Doc = h.InclusiveTax ? h.Tax1DocAmount : Currency();
    const Currency tax2Doc = h.InclusiveTax ? h.Tax2DocAmount : Currency();
    // Sales return lines: the included taxes are spread over the lines by their taxable amounts;
    // the last line takes what the shares leave.
    Currency given1, given2;
    const Currency pool1 = tax1Doc + (h.InclusiveTax ? h.DiscountTax1 : Currency());
    const Currency pool2 = tax2Doc + (h.InclusiveTax ? h.DiscountTax2 : Currency());
    for (size_t n = 0; n < live.size(); ++n) {
        const TItemRecord& r = *live[n];
        const TSalesReturnPosting::TLine* l = LineOf(h, r.LineSeq);
        if (!l)
            PostingAssert(QStringLiteral("Return line not found"));
        Currency gross = l->Amount + l->DiscountValue + l->DiscountTax;
        if (h.InclusiveTax) {
            const bool last = n + 1 == live.size();
            const Currency s1 = h.TaxableTotal1.Raw() > 0
                                    ? (last ? pool1 - given1 : ReturnShare(l->TaxableAmount1, pool1, h.TaxableTotal1))
                                    : Currency();
            const Currency s2 = h.TaxableTotal2.Raw() > 0
                                    ? (last ? pool2 - given2 : ReturnShare(l->TaxableAmount2, pool2, h.TaxableTotal2))
                                    : Currency();
            given1 += s1;
            given2 += s2;
            gross = gross - s1 - s2 - l->DiscountTax;
        }
        if (r.SalesAccount.isEmpty())
            throw Exception(h.NoReturnAccountText);
        add(r.SalesAccount, home(gross), gross, r.ProjectID, r.DeptID);
        if (l->DiscountValue.Raw() != 0) {
            if (r.SalesDiscountAccount.isEmpty())
                throw Exception(h.NoDiscountAccountText);
            add(r.SalesDiscountAccount, home(-l->DiscountValue), -l->DiscountValue, r.ProjectID, r.DeptID);
        }
    }
    // The cash discount, less the taxes it includes, shared over the lines by their net amounts.
    if (h.CashDiscount.Raw() != 0 && !live.empty()) {
        const QString account = SelectText(q, QStringLiteral("select GLACCOUNT from DEFACCNT where NAME = ?"),
                                           {QStringLiteral("%1 Sales Term Discount").arg(h.HomeCurrencyID)});
        if (account.isEmpty())
            throw Exception(h.NoTermDiscountAccountText);
        const Currency spread = h.CashDiscount - (h.InclusiveTax ? h.DiscountTax1 + h.DiscountTax2 : Currency());
        Currency given;
        for (size_t n = 0; n < live.size(); ++n) {
            const TItemRecord& r = *live[n];
            Currency share;
            if (n + 1 == live.size()) {
                share = spread - given;
            } else {
                const TSalesReturnPosting::TLine* l = LineOf(h, r.LineSeq);
                share = ReturnShare(spread, l ? l->Amount : Currency(), h.Subtotal);
            }
            given += share;
            // The account is the home currency's: its own amount is the home one.
            add(account, home(-share), home(-share), r.ProjectID, r.DeptID);
        }
    }
    QString arAccount = h.ARAccount;
    if (arAccount.isEmpty())
        arAccount = GetDefaultARAccount(q, h.CurrencyID);
    const Currency receivable = -(h.Subtotal - h.CashDiscount - tax1Doc - tax2Doc);
    add(arAccount, home(receivable), receivable, 0, 0);
    if (h.RoundedTax1Amount.Raw() != 0 || h.RoundedTax2Amount.Raw() != 0) {
        if (h.RoundedTax1Amount.Raw() != 0)
            add(h.Tax1Account, h.RoundedTax1Amount, h.RoundedTax1Amount, 0, 0);
        if (h.RoundedTax2Amount.Raw() != 0)
            add(h.Tax2Account, h.RoundedTax2Amount, h.RoundedTax2Amount, 0, 0);
        const QString taxReceivable = foreign ? GetDefaultARAccount(q, h.HomeCurrencyID) : arAccount;
        const Currency taxes = -(h.RoundedTax1Amount + h.RoundedTax2Amount);
        add(taxReceivable, taxes, taxes, 0, 0);
    }
    const auto back = [&](Currency v) { return foreign ? ConvertAmountBack(v, rate, h.RateType) : v; };
    for (const TItemRecord* p : live) {
        const TItemRecord& r = *p;
        if (r.ItemType != 0)
            continue;
        // The goods come back at the value their history row holds.
        const Currency cost =
            RawRatio({r.NewQty.Raw(), r.LineCost.Raw()}, {Currency::Scale}, RoundingPolicy::ItemHistoryValue);
        add(r.InventoryAccount, cost, back(cost), r.ProjectID, r.DeptID);
        Currency cogs = cost;
        if (r.TxType == QLatin1String("CD")) {
            // The returned quantity's share of what the delivery row cost, worked whole: the
            // whole delivery back takes out of goods in transit exactly what the delivery put in.
            const TSalesReturnPosting::TLine* l = LineOf(h, r.LineSeq);
            const Currency transit = l ? ReturnShare(r.NewQty, l->TransitCost, l->TransitQuantity) : Currency();
            add(r.TransitAccount, -transit, -back(transit), r.ProjectID, r.DeptID);
            cogs = cost - transit;
        }
        add(r.CogsAccount, -cogs, -back(cogs), r.ProjectID, r.DeptID);
    }
    // What the conversions leave, up to 0.009, comes off the first line; more refuses the save.
    const Currency sum = SumJournalLines(lines);
    if (sum.Raw() != 0) {
        if (sum.Raw() > 90 || sum.Raw() < -90)
            throw Exception(h.UnbalancedText);
        TJurnalLineRec& first = lines.front();
        if (first.PrimeAmount == first.BaseAmount)
            first.PrimeAmount -= sum;
        first.BaseAmount -= sum;
    }
}

void TSalesReturnPoster::Post(TIBSQL& q, const TSalesReturnPosting& h, TJurnalLineList& lines)
{
    TJurnalRec header(h.GLHistID, QString(), QString(), h.Description.left(80), h.ReturnDate, QVariant(h.CustomerID),
                      h.ReturnID, h.UserID);
    Post(q, header, h.ReturnNo, lines);
}
