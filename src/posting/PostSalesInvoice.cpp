// The journal lines of a sales invoice or delivery order, and the deletion of an invoice.
// Amounts are exact currency values; every product and quotient is rounded to four decimals,
// halves to even, unless half away from zero is asked for.

#include "posting/SalesInvoicePoster.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityAmount.h"
#include "core/UtilityCurrency.h"
#include "core/UtilityDefAccount.h"
#include "core/UtilityPeriod.h"
#include "core/UtilityQuery.h"
#include "core/UtilitySerialNumber.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <QtCore/QHash>

namespace {

// The product of two amounts rounded to four decimals with halves away from zero.
Currency MulHalfAway(Currency a, Currency b)
{
    // The raw values are whole counts of ten-thousandths, so their product counts
    // hundred-millionths and can outgrow 64 bits: 400,000 times 400,000 is already 1.6e19 in raw
    // terms. Dividing by 10000 brings it back to the raw scale.
    const __int128 p = __int128(a.Raw()) * b.Raw();
    const __int128 unit = 10000;
    __int128 q = p / unit;
    const __int128 r = p % unit;
    // The remainder takes the sign of p, hence the absolute value before the half test. The
    // direction is read from p and not from q, because q may be 0: 0.5 times 0.0001 is raw 5000, q
    // is 0 and the remainder 5000, so the result is 0.0001, where halves to even would give 0.
    if (2 * (r < 0 ? -r : r) >= unit)
        q += p < 0 ? -1 : 1;
    return Currency::FromRaw(int64_t(q));
}

} // namespace

// Finds the rate on the newest revaluation line of the account dated from `from` up to, but not
// including, `before`. Among lines of the same date the lowest Seq wins. The rate passed in is the
// fallback: it comes back unchanged when no row matches or the stored rate is null.
Currency LatestRevaluationRate(TIBSQL& q, const QString& account, TDateTime from, TDateTime before, Currency rate)
{
    ExecSQLValues(q, QStringLiteral("select Rate from JVDet inner join JV on JV.JVID=JVDet.JVID where TransDate>=? and "
                                    "TransDate<? and Source='PE' and TransType='UGL' and GLAccount=? "
                                    "order by TransDate Desc, Seq"),
                  {QVariant::fromValue(from), QVariant::fromValue(before), account});
    if (!q.Eof() && !q.Fields(0).IsNull())
        rate = q.Fields(0).AsCurrency();
    // The query object is shared with the caller, which runs its next statement on it, so the
    // cursor is closed before returning.
    q.Close();
    return rate;
}

// Books the payment as a debit to the bank and a credit to the receivable, both dated by the
// cheque. JournalLine takes the home-currency amount (base) before the amount in the account's own
// currency (prime), and the two foreign flags decide which of them needs converting. A zero
// payment returns before the accounts are checked, so an unpaid invoice needs no bank account.
void TPost_SI::AddPaymentLines(const TSalesInvoicePosting& inv, TJurnalLineList& lines)
{
    const bool customerForeign = inv.CustomerForeign, bankForeign = inv.BankForeign;
    const Currency payment = inv.Payment, rate = inv.Rate;
    const QString& bankAccount = inv.DepositTo;
    const QString& arAccount = inv.ARAccount;
    const TDateTime chequeDate = inv.ChequeDate;
    const int invoiceRateType = inv.RateType, bankRateType = inv.BankRateType;
    if (payment == Currency())
        return;
    // Foreign cash taken for a home-currency invoice is worth what its own currency's rate says;
    // the invoice's rate (1) would book it one to one.
    const Currency bankRate = !customerForeign && inv.BankRate.Raw() != 0 ? inv.BankRate : rate;
    RequirePostingAccount(bankAccount, QStringLiteral("Bank account is empty"));
    TJurnalLineRec bank = JournalLine(bankAccount, bankForeign ? ConvertAmount(payment, bankRate, bankRateType) : payment, payment);
    bank.TransDate = chequeDate;
    AddOrMergeLine(lines, bank);

    RequirePostingAccount(arAccount, QStringLiteral("AR account is empty"));
    Currency base, prime;
    // Which side of the credit is converted depends on the currency the payment is held in. If
    // customer and bank are both foreign, the payment is the prime amount and the base is
    // converted. If just the customer is foreign, the payment is home money and the prime is
    // converted back. If just the bank is foreign, the receivable is a home account and takes the
    // converted value on both sides: a payment of 100 worth 1,500,000 credits 1,500,000 as base
    // and prime, while the bank line keeps 100 as its prime.
    if (customerForeign && bankForeign) {
        prime = -payment;
        base = -ConvertAmount(payment, rate, invoiceRateType);
    } else if (customerForeign) {
        base = -payment;
        prime = -ConvertAmountBack(payment, rate, invoiceRateType);
    } else if (bankForeign) {
        base = prime = -ConvertAmount(payment, bankRate, bankRateType);
    } else
        base = prime = -payment;
    TJurnalLineRec ar = JournalLine(arAccount, base, prime);
    ar.TransDate = chequeDate;
    AddOrMergeLine(lines, ar);
}

// Debits the receivable with goods and freight, less the cash discount and the taxes contained in
// the prices. AddTaxLines debits the receivable for a tax by itself, which is why contained taxes
// are left out here. Freight 10, subtotal 110, included taxes 10 and discount 5 give 105.
void TPost_SI::AddReceivableLine(const TSalesInvoicePosting& inv, TJurnalLineList& lines)
{
    const Currency t = inv.Freight + inv.Subtotal - inv.IncludedTaxes() - inv.CashDiscount;
    const Currency base = inv.Converted(t);
    // The test is on the converted amount, so a total that rounds to nothing in home currency
    // makes no line and asks for no account.
    if (base == Currency())
        return;
    RequirePostingAccount(inv.ARAccount, QStringLiteral("AR Account is empty"));
    AddOrMergeLine(lines, JournalLine(inv.ARAccount, base, t));
}

// Credits freight income under the invoice's project. The matching debit is the freight contained
// in the total of AddReceivableLine.
void TPost_SI::AddFreightLine(const TSalesInvoicePosting& inv, TJurnalLineList& lines)
{
    if (inv.Freight == Currency())
        return;
    RequirePostingAccount(inv.FreightAccount, QStringLiteral("Freight account is empty"));
    TJurnalLineRec l = JournalLine(inv.FreightAccount, -inv.Converted(inv.Freight), -inv.Freight);
    l.ProjectID = inv.ProjectID;
    AddOrMergeLine(lines, l);
}

// Spreads the cash discount, less the taxes it contains, over the records in proportion to their
// net amount, so that each share lands in the department and project of what was sold. A zero
// discount, a zero subtotal (the divisor) or an empty item list produces no lines.
void TPost_SI::AddCashDiscountLines(const TSalesInvoicePosting& inv, const QString& discountAccount,
                                    TJurnalLineList& lines)
{
    const TItemList& items = inv.Items;
    const Currency subtotal = inv.Subtotal;
    const Currency discount = inv.CashDiscount - inv.IncludedDiscountTaxes();
    const int projectID = inv.ProjectID;
    if (discount == Currency() || subtotal == Currency() || items.empty())
        return;
    RequirePostingAccount(discountAccount, CannotBeEmptyText(QStringLiteral("GL Account")));
    // A record of nothing (a line removed from a stored invoice, or one of quantity 0) takes no
    // share: the last record that sells something takes what the others leave.
    auto basis = [](const TItemRecord& r) { return ItemRecordAmount(r) - r.DiscountAmount; };
    // Starts at the final record and searches backwards for one with a non-zero basis. If there is
    // none, the final record stays chosen and takes the whole discount.
    size_t last = items.size() - 1;
    for (size_t i = items.size(); i-- > 0;)
        if (basis(items[i]) != Currency()) {
            last = i;
            break;
        }
    Currency given;
    for (size_t i = 0; i <= last; ++i) {
        const TItemRecord& r = items[i];
        if (i != last && basis(r) == Currency())
            continue;
        // The chosen last record gets the remainder instead of a computed share, so the shares add
        // up to the discount exactly. A discount of 10 on three records of 10 with a subtotal of
        // 30 gives 3.3333 and 3.3333, and the last takes 3.3334.
        const Currency share =
            i == last ? discount - given
                      : RawRatio({discount.Raw(), basis(r).Raw()}, {subtotal.Raw()}, RoundingPolicy::SalesIntermediate);
        given += share;
        TJurnalLineRec l = JournalLine(discountAccount, inv.Converted(share), share);
        l.DeptID = r.DeptID;
        // A project on the invoice overrides the record's own; 0 means that none is set.
        l.ProjectID = projectID != 0 ? projectID : r.ProjectID;
        AddOrMergeLine(lines, l);
    }
}

// Debits each record's own discount to its discount account. AddItemLines credits revenue before
// this discount and adds the same converted amount when it checks its total, so the conversion
// here and there must stay alike.
void TPost_SI::AddItemDiscountLines(const TSalesInvoicePosting& inv, TJurnalLineList& lines)
{
    const int projectID = inv.ProjectID;
    for (const TItemRecord& r : inv.Items) {
        if (r.DiscountAmount == Currency())
            continue;
        RequirePostingAccount(r.SalesDiscountAccount, CannotBeEmptyText(QStringLiteral("Item Sales Discount Account")));
        TJurnalLineRec l = JournalLine(r.SalesDiscountAccount, inv.Converted(r.DiscountAmount), r.DiscountAmount);
        l.DeptID = r.DeptID;
        l.ProjectID = projectID != 0 ? projectID : r.ProjectID;
        AddOrMergeLine(lines, l);
    }
}

// Debits the receivable and credits the tax account with one amount. It is used as base and prime
// alike and nothing is converted, so the caller must pass a figure that is right for both. A
// negative amount swaps the sides.
void TPost_SI::AddTaxLines(const QString& arAccount, const QString& taxAccount, Currency taxAmount,
                           TJurnalLineList& lines)
{
    if (taxAmount == Currency())
        return;
    RequirePostingAccount(arAccount, QStringLiteral("AR account is empty"));
    RequirePostingAccount(taxAccount, QStringLiteral("Tax account is empty"));
    AddOrMergeLine(lines, JournalLine(arAccount, taxAmount, taxAmount));
    AddOrMergeLine(lines, JournalLine(taxAccount, -taxAmount, -taxAmount));
}

// Applies earlier down payments to the invoice. Each one debits its advance account at the rate it
// is carried at and credits the receivable at the invoice's rate; the home-currency gap between
// the two goes to the realized gain or loss account. For example, 100 carried at 1,000 and applied
// at 1,200 leaves a balance of -200, which a line of +200 closes.
void TPost_SI::AddDownPaymentLines(TIBSQL& q, const TSalesInvoicePosting& inv, TJurnalLineList& lines)
{
    const std::vector<TDownPayment>& downPayments = inv.DownPayments;
    const int currencyID = inv.CurrencyID, invoiceRateType = inv.RateType;
    const QString& arAccount = inv.ARAccount;
    const Currency rate = inv.Rate, payment = inv.DownPaymentTotal;
    const bool isProjectBilling = inv.IsProjectBilling;
    const TDetailProject& projectBilling = inv.ProjectBilling;
    const TDateTime invoiceDate = inv.InvoiceDate;
    if (downPayments.empty())
        return;
    // The default advance account is looked up whenever there are down payments, and its absence
    // stops the posting even if each of them names an account of its own.
    const QString advance = GetDefAccntByNumberName(q, currencyID, QStringLiteral("Advance Sales"));
    if (advance.isEmpty())
        throw Exception(Format(ProjectResourceString::MSG_DEFAULT_ACCNT_NOT_FOUND,
                               {QStringLiteral("Advance Sales Account"), QStringLiteral("Currency")}));
    int year = 0, month = 0, day = 0;
    DecodeDate(invoiceDate, year, month, day);
    const TDateTime monthStart = EncodeDate(year, month, 1);
    // Revaluation rates matter just for foreign balances. Under project billing the advance sits
    // in the project's account, so that account's currency must be foreign as well.
    bool revalue = !IsHomeCurrency(q, currencyID);
    if (isProjectBilling) {
        const Variant c = SelectValue(q, QStringLiteral("select CurrencyID from GLAccnt where GLAccount = ?"),
                                      {projectBilling.PDDAccount});
        if (VarIsNullOrEmpty(c) || IsHomeCurrency(q, c.toInt()))
            revalue = false;
    }

    QString lastAccount;
    int lastProject = 0;
    Currency lastRate, applied, balance;
    bool written = false;
    // Drops lines with no home-currency value and reports whether the line was kept. The running
    // balance must see each line added through here, because the closing gain or loss line is
    // derived from it.
    const auto add = [&](TJurnalLineRec l) {
        if (l.BaseAmount == Currency())
            return false;
        AddOrMergeLine(lines, l);
        balance += l.BaseAmount;
        return true;
    };
    for (const TDownPayment& dp : downPayments) {
        QString account = isProjectBilling ? projectBilling.PDDAccount : dp.DPAccount;
        if (account.isEmpty())
            account = advance;
        RequirePostingAccount(account, QStringLiteral("DP Account is empty"));
        Currency d = dp.Rate;
        // A down payment dated in the invoice's own month keeps its rate. For an invoice of 15
        // March, one of 20 February takes the newest revaluation from 20 February up to 14 March,
        // while one of 3 March is not looked up.
        if (revalue && dp.InvoiceDate < monthStart)
            d = LatestRevaluationRate(q, account, dp.InvoiceDate, invoiceDate, d);
        // This conversion is also given the amount used before, whereas the receivable line below
        // converts the plain amount. Any rounding difference between them ends up in the balance.
        TJurnalLineRec debit =
            JournalLine(account, ConvertAmountPart(dp.UsedBefore, dp.UnitPrice, d, invoiceRateType), dp.UnitPrice);
        debit.ProjectID = isProjectBilling ? projectBilling.ProjectID : 0;
        if (add(debit))
            written = true;
        lastAccount = account;
        lastProject = debit.ProjectID;
        lastRate = d;
        applied += dp.UnitPrice;
        RequirePostingAccount(arAccount, QStringLiteral("AR Account is empty"));
        add(JournalLine(arAccount, -ConvertAmount(dp.UnitPrice, rate, invoiceRateType), -dp.UnitPrice));
    }
    // The invoice's down payment total can differ from the sum of the parts: a total of 110
    // against parts of 60 and 40 leaves 10. That rest is booked with the account, project and rate
    // of the last down payment, provided that at least one debit was written.
    const Currency rest = payment - applied;
    if (rest != Currency() && written) {
        TJurnalLineRec debit = JournalLine(lastAccount, ConvertAmount(rest, lastRate, invoiceRateType), rest);
        debit.ProjectID = lastProject;
        add(debit);
        add(JournalLine(arAccount, -ConvertAmount(rest, rate, invoiceRateType), -rest));
    }
    // The line takes the opposite of what was gathered, so the base amounts added by this method
    // sum to zero. Both sides carry the home-currency figure.
    if (balance != Currency()) {
        const QString realized = GetDefAccntByNumberName(q, currencyID, QStringLiteral("Realize Gain or Loss"));
        RequirePostingAccount(realized, QStringLiteral("Realize Account is empty"));
        AddOrMergeLine(lines, JournalLine(realized, -balance, -balance));
    }
}

// Writes the revenue credit of each record (not for a delivery order), then either the project
// billing entries or the cost entries of a stock item. Converted revenue is summed along the way,
// and one correcting line at the end makes it agree with the converted subtotal.
void TPost_SI::AddItemLines(TIBSQL& q, const TSalesInvoicePosting& inv, TJurnalLineList& lines)
{
    const TItemList& items = inv.Items;
    const Currency tax1 = inv.InvoiceTax1(), tax2 = inv.InvoiceTax2(), discountTax1 = inv.DiscountTax1, discountTax2 = inv.DiscountTax2;
    const Currency taxableTotal1 = inv.TaxableTotal1, taxableTotal2 = inv.TaxableTotal2;
    // The revenue the converted lines must add up to: the subtotal less the taxes an inclusive
    // invoice contains.
    const Currency subtotal = inv.Subtotal - inv.IncludedTaxes() - inv.IncludedDiscountTaxes();
    const bool taxInclusive = inv.TaxInclusive, isDeliveryOrder = inv.DeliveryOrder;
    const bool halfAwayRounding = inv.HalfAwayRounding, isProjectBilling = inv.IsProjectBilling;
    const TDetailProject& projectBilling = inv.ProjectBilling;
    const auto convert = [&](Currency a) { return inv.Converted(a); };
    const auto convertBack = [&](Currency a) { return inv.ConvertedBack(a); };
    Currency revenueTotal;
    QString lastRevenue;
    bool revenueWritten = false;
    // Whether an account is one of profit and loss, read once per account for the invoice (the
    // stock lines mostly share their cost and inventory accounts).
    QHash<QString, bool> profitAndLoss = inv.ProfitAndLoss;
    const auto isProfitAndLoss = [&](const QString& account) {
        const auto it = profitAndLoss.constFind(account);
        if (it != profitAndLoss.constEnd())
            return it.value();
        const bool result = IsProfitAndLossAccount(q, account);
        profitAndLoss.insert(account, result);
        return result;
    };
    for (const TItemRecord& r : items) {
        if (r.NewQty <= Currency())
            continue;
        // UnitRatio divides the line amount further down, so zero is reported before that point.
        if (r.UnitRatio == Currency())
            PostingAssert(QStringLiteral("Ratio Unit 2 or Ratio Unit 3 cannot be zero (0)"));
        const int deptID = r.DeptID;
        const int projectID = isProjectBilling ? projectBilling.ProjectID : r.ProjectID;
        const bool billingItem = isProjectBilling && r.ItemNo == projectBilling.ItemNo;

        if (!isDeliveryOrder) {
            Currency share1, share2;
            if (taxInclusive) {
                // The part of an included tax that belongs to this record, by its portion of the
                // taxable total: taxable 55 of 110 with a tax of 10 gives 5. A sole record takes
                // the whole tax without division and so without rounding, and a total of zero or
                // less gives no share.
                const auto share = [&](Currency taxable, Currency tax, Currency discountTax, Currency total) {
                    if (total <= Currency())
                        return Currency();
                    if (items.size() == 1)
                        return tax + discountTax;
                    return taxable * (tax + discountTax) / CurrOrOne(total);
                };
                share1 = share(r.TaxableAmount1, tax1, discountTax1, taxableTotal1);
                share2 = share(r.TaxableAmount2, tax2, discountTax2, taxableTotal2);
            }
            // Half away from zero applies to the product just when the invoice asks for it, the
            // ratio is at least 1 and the record has no discount of its own. Otherwise the
            // ordinary operator rounds halves to even.
            const Currency product = r.UnitRatio >= Currency(1) && halfAwayRounding && r.DiscountAmount == Currency()
                                         ? MulHalfAway(r.NewQty, r.NewValue)
                                         : r.NewQty * r.NewValue;
            // The ratio is divided out after the product is rounded, so there are two roundings.
            // Quantity 24 at 5 with a ratio of 12 is 10.
            const Currency gross = product / r.UnitRatio;
            const Currency allocated = r.AllocatedAmount.RoundedAway(4);
            // Negative because revenue is a credit. The record's discount is not taken off here,
            // since AddItemDiscountLines debits it separately: gross 110 with a tax share of 10
            // gives -100.
            const Currency prime = -(gross - share1 - share2 - allocated);
            const Currency base = convert(prime);
            // Adding the discount back turns the gross credit into a net one, comparable with the
            // subtotal checked after the loop.
            revenueTotal += base + convert(r.DiscountAmount);
            QString account;
            // Under project billing, item "-1" with a job percentage of 0 goes to PDDAccount, and
            // this test comes first. The project's billing item goes to its sales account for
            // BillType 1 and otherwise to PDDAccount, from which the recognition entry below draws
            // for BillType 0. Other records use their own sales account.
            if (isProjectBilling && r.ItemNo == QLatin1String("-1") && projectBilling.JobPercentage == Currency())
                account = projectBilling.PDDAccount;
            else if (billingItem)
                account = projectBilling.BillType == 1 ? projectBilling.SalesAccount : projectBilling.PDDAccount;
            else
                account = r.SalesAccount;
            RequirePostingAccount(account, CannotBeEmptyText(ProjectResourceString::STR_SALESACC));
            TJurnalLineRec l = JournalLine(account, base, prime);
            l.DeptID = deptID;
            l.ProjectID = projectID;
            AddOrMergeLine(lines, l);
            lastRevenue = account;
            revenueWritten = true;
        }

        if (billingItem) {
            // A debit and a credit of the same amount, both under the billed project, so each call
            // balances by itself.
            const auto pair = [&](const QString& debit, const QString& credit, Currency amount) {
                TJurnalLineRec d = JournalLine(debit, convert(amount), amount);
                d.ProjectID = projectBilling.ProjectID;
                AddOrMergeLine(lines, d);
                TJurnalLineRec c = JournalLine(credit, -convert(amount), -amount);
                c.ProjectID = projectBilling.ProjectID;
                AddOrMergeLine(lines, c);
            };
            if (projectBilling.BillType == 0) {
                // Percentages carry four decimals of their own: multiply before dividing by a
                // hundred, so that no share of the project is lost to rounding.
                Currency recognised = (projectBilling.JobPercentage - projectBilling.PrevJobPercentage) *
                                      projectBilling.ProjectAmount / Currency(100);
                // When the project amount has changed, the percentage recognised earlier is
                // brought up to the new amount. Going from 30 to 50 percent of 1000 recognises
                // 200; if the earlier amount was 800, a further 200 times 30 percent adds 60. The
                // 260 is what separates 500 from the 240 recognised before.
                if (projectBilling.AmountChanged != 0)
                    recognised += (projectBilling.ProjectAmount - projectBilling.PrevProjectAmount) *
                                  projectBilling.PrevJobPercentage / Currency(100);
                pair(projectBilling.PDDAccount, projectBilling.SalesAccount, recognised);
            }
            // The project's cost is moved whatever the BillType.
            pair(projectBilling.COGSAccount, projectBilling.PDPAccount, projectBilling.COGSAmount);
        } else if (r.ItemType == 0) {
            // A delivery order parks the cost in the transit account; an invoice charges it to
            // cost of goods sold.
            const QString debitAccount = isDeliveryOrder ? r.TransitAccount : r.CogsAccount;
            RequirePostingAccount(debitAccount, CannotBeEmptyText(isDeliveryOrder ? ProjectResourceString::STR_GITAcc
                                                                       : ProjectResourceString::STR_COGSACC));
            // LineCost is a home-currency amount, so it is the base here and the prime is
            // converted back from it, the reverse of the revenue lines. Department and project are
            // set just on profit and loss accounts, and the account is not looked up when the
            // caller wants no dimensions.
            const auto placed = [&](const QString& account, Currency base, bool withDimensions) {
                TJurnalLineRec l = JournalLine(account, base, convertBack(base));
                if (withDimensions && isProfitAndLoss(account)) {
                    l.DeptID = deptID;
                    l.ProjectID = projectID;
                }
                AddOrMergeLine(lines, l);
            };
            placed(debitAccount, r.LineCost, true);
            // A record with LinkKind 1 is credited to transit, which clears the cost a delivery
            // order debited there. Other records take the cost straight out of inventory.
            if (r.LinkKind == 1)
                placed(r.TransitAccount, -r.LineCost, true);
            else {
                RequirePostingAccount(r.InventoryAccount, CannotBeEmptyText(ProjectResourceString::STR_INVACC));
                placed(r.InventoryAccount, -r.LineCost, false);
            }
        }
    }
    // Records are converted and rounded one by one, so their sum can miss the converted subtotal.
    // If that is 100.0000 and the lines came to -99.9999, a further -0.0001 goes to the last
    // revenue account used. Without a revenue line, as on a delivery order, there is no account to
    // correct.
    if (revenueWritten) {
        const Currency expected = -convert(subtotal);
        if (expected != revenueTotal) {
            const Currency diff = expected - revenueTotal;
            AddOrMergeLine(lines, JournalLine(lastRevenue, diff, convertBack(diff)));
        }
    }
}

// Collects what the invoice took from stock, records the audit entries, withdraws the items and
// then deletes the rows. The header and items are read first because the later steps rely on them
// after the tables have changed. On return, `items` holds the withdrawn records; its earlier
// content is discarded.
void TPost_SI::DeleteInvoice(TIBSQL& q, int arInvoiceID, int userID, TItemList& items)
{
    const TPostedDocument doc = ReadPostedDocument(
        q, QStringLiteral("select GLHistId, InvoiceDate DocDate, CustomerID, WarehouseId, InvoiceNo DocNo, RecurringId "
                          "from ARInv where ARInvoiceID = ?"),
        arInvoiceID);
    items.clear();
    AppendWithdrawnItems(q, QStringLiteral("select d.Seq, d.ItemNo, d.Quantity, d.UnitRatio, d.WarehouseId, d.ItemHistID, "
                                           "d.SOID OrderID, i.ItemType from ARInvDet d inner join Item i on "
                                           "i.ItemNo = d.ItemNo where d.ARInvoiceID = ? and d.DOId is null order by d.Seq"),
                         arInvoiceID, items);
    // Adds stock movements of this invoice that no detail line refers to, which the query above
    // cannot find. It must run before ARInvDet is emptied, or the "not exists" test would match
    // movements that do have a line and list them twice.
    ExecSQLValues(q, QStringLiteral("select h.ItemNo, h.Quantity, h.WarehouseID, h.ItemHistID, i.ItemType from ItemHist h "
                                    "inner join Item i on i.ItemNo = h.ItemNo where h.InvoiceID = ? and "
                                    "h.TxType in ('SD', 'S') and not exists (select 1 from ARInvDet d where "
                                    "d.ItemHistID = h.ItemHistID) order by h.ItemHistID"),
                  {arInvoiceID});
    for (; !q.Eof(); q.Next()) {
        TItemRecord r;
        r.ItemNo = q.FieldByName(QStringLiteral("ItemNo")).AsString();
        // The sign is flipped: a history quantity of -5 becomes an old quantity of 5 to be
        // withdrawn.
        r.OldQty = -q.FieldByName(QStringLiteral("Quantity")).AsCurrency();
        r.NewWarehouseID = q.FieldByName(QStringLiteral("WarehouseID")).AsInteger();
        r.ItemType = q.FieldByName(QStringLiteral("ItemType")).AsInteger();
        r.ItemHistID = q.FieldByName(QStringLiteral("ItemHistID")).AsInteger();
        items.push_back(r);
    }
    q.Close();

    InsertBalanceTemp(q, userID, doc.GLHistID, QStringLiteral("Delete Sales Invoice ") + doc.Number);
    SetLatestAuditNumber(q, doc.GLHistID, doc.Number);
    RemoveDocumentItems(q, QStringLiteral("SI"), arInvoiceID, items, doc.WarehouseID, doc.Date, doc.Number);
    // The serial number history is selected through the invoice's detail lines, so it goes before
    // they are deleted. Lines that come from a delivery order are left out here, as they were when
    // the items were collected.
    DeleteSNHistoryOf(q, QStringLiteral("ARInvDet"), QStringLiteral("ARInvoiceID"), QStringLiteral("and DOID is null"),
                      arInvoiceID);
    // Detail and down payment rows go before the header they refer to.
    ExecSQLValues(q, QStringLiteral("Delete from ARInvDet Where ARInvoiceID = ?"), {arInvoiceID});
    ExecSQLValues(q, QStringLiteral("Delete from ARDpDet Where ARInvoiceID = ?"), {arInvoiceID});
    ExecSQLValues(q, QStringLiteral("Delete from ARInv Where ARInvoiceID = ?"), {arInvoiceID});
    // Frees the recurring entry, with its status back at 0. Matching on InvoiceId too leaves the
    // entry alone if it now points to another invoice.
    if (doc.RecurringID != 0)
        ExecSQLValues(q, QStringLiteral("update RecurringDetail set InvoiceId = null, Status = 0 where Id = ? and "
                                        "InvoiceId = ?"),
                      {doc.RecurringID, arInvoiceID});
    q.Close();
}
