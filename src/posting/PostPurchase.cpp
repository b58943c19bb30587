// The journal lines of purchase invoices, receipts of goods and purchase returns, the posters
// that build them in order, and the deletion of a purchase invoice.

#include "posting/GLAccntUpdateUnit.h"
#include "posting/PurchasePoster.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityAmount.h"
#include "core/UtilityCurrency.h"
#include "core/UtilityDefAccount.h"
#include "core/UtilityQuery.h"
#include "core/UtilitySerialNumber.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <QtCore/QHash>


// ---- purchase invoices and receipts of goods

void TPost_PI::AddDownPaymentLines(TIBSQL& q, const TPurchaseInvoicePosting& inv, TJurnalLineList& lines)
{
    const int currencyID = inv.CurrencyID, invoiceRateType = inv.RateType;
    const QString& apAccount = inv.APAccount;
    const Currency rate = inv.Rate, payment = inv.DownPaymentTotal;
    const TDateTime invoiceDate = inv.InvoiceDate;
    const std::vector<TDownPayment>& downPayments = inv.DownPayments;
    // An invoice without down payments leaves before any account is looked up. One with down
    // payments needs the Advance Purchase account even if they name accounts of their own.
    if (downPayments.empty())
        return;
    const QString advance = GetDefAccntByNumberName(q, currencyID, QStringLiteral("Advance Purchase"));
    if (advance.isEmpty())
        throw Exception(Format(ProjectResourceString::MSG_DEFAULT_ACCNT_NOT_FOUND,
                               {QStringLiteral("Advance Purchase Account"), QStringLiteral("Currency")}));
    int year = 0, month = 0, day = 0;
    DecodeDate(invoiceDate, year, month, day);
    // For an invoice of 15 March the month starts on 1 March: a foreign down payment of 28
    // February gets its rate looked up again, one of 1 March keeps its own.
    const TDateTime monthStart = EncodeDate(year, month, 1);
    const bool revalue = !IsHomeCurrency(q, currencyID);

    QString lastAccount;
    Currency lastRate, applied, balance;
    bool written = false;
    // Drops a line whose base amount is zero, whatever its prime amount, and sums in balance the
    // base amounts it lets through. That sum becomes the realized difference at the end.
    const auto add = [&](const TJurnalLineRec& l) {
        if (l.BaseAmount == Currency())
            return false;
        AddOrMergeLine(lines, l);
        balance += l.BaseAmount;
        return true;
    };
    for (const TDownPayment& dp : downPayments) {
        RequirePostingAccount(apAccount, QStringLiteral("AP Account is empty"));
        // The payable is debited at the invoice's rate and the down payment account credited at
        // the down payment's own or revalued rate. With 100 at multiplying rates of 2.0 and 1.9
        // that is +200 and -190, leaving 10 in balance.
        if (add(JournalLine(apAccount, ConvertAmount(dp.UnitPrice, rate, invoiceRateType), dp.UnitPrice)))
            written = true;
        const QString account = dp.DPAccount.isEmpty() ? advance : dp.DPAccount;
        RequirePostingAccount(account, QStringLiteral("DP Account is empty"));
        Currency d = dp.Rate;
        if (revalue && dp.InvoiceDate < monthStart)
            d = LatestRevaluationRate(q, account, dp.InvoiceDate, invoiceDate, d);
        // The parts of a down payment used bit by bit clear together what it brought there.
        if (add(JournalLine(account, -ConvertAmountPart(dp.UsedBefore, dp.UnitPrice, d, invoiceRateType),
                            -dp.UnitPrice)))
            written = true;
        lastAccount = account;
        lastRate = d;
        applied += dp.UnitPrice;
    }
    // A total of 100.01 against parts adding up to 100 leaves 0.01, booked with the account and
    // rate of the last part. If no part produced a line, the remainder is not booked either.
    const Currency rest = payment - applied;
    if (rest != Currency() && written) {
        add(JournalLine(apAccount, ConvertAmount(rest, rate, invoiceRateType), rest));
        add(JournalLine(lastAccount, -ConvertAmount(rest, lastRate, invoiceRateType), -rest));
    }
    // The difference of the rates goes to the realized account with the opposite sign: +200 and
    // -190 give -10. The lines of this method then add up to zero among themselves.
    if (balance != Currency()) {
        const QString realized = GetDefAccntByNumberName(q, currencyID, QStringLiteral("Realize Gain or Loss"));
        RequirePostingAccount(realized, QStringLiteral("Realize Account is empty"));
        AddOrMergeLine(lines, JournalLine(realized, -balance, -balance));
    }
}

// Credits the vendor's payable on a line of its own. A total of 120 less a deduction of 20, at a
// multiplying rate of 2, gives base -200 and prime -100 for a foreign vendor, and -100 for both in
// the home currency.
void TPost_PI::AddPayableLine(const TPurchaseInvoicePosting& inv, TJurnalLineList& lines)
{
    const QString& apAccount = inv.APAccount;
    const Currency adjustment = inv.Adjustment;
    RequirePostingAccount(apAccount, QStringLiteral("AP Account belum diisi"));
    const Currency d = inv.Total - inv.Deduction;
    const bool home = !inv.VendorForeign;
    const Currency l = home ? d : ConvertAmount(d, inv.Rate, inv.RateType);
    // A foreign vendor is owed the invoice's own amount: converting the home amount back at
    // the rate would lose what the conversion rounded (1.0001 at 0.0667 would come back 1).
    const Currency base = -l, prime = home ? -l : -d;
    if (l != Currency())
        AddLine(lines, JournalLine(apAccount, base, prime));
    // In BuildJournal's order the first line is the first goods line, or the first expense when no
    // goods were booked, so the adjustment lands there. For a foreign vendor the base amount alone
    // moves.
    if (adjustment != Currency() && !lines.empty()) {
        lines.front().BaseAmount += adjustment;
        if (home)
            lines.front().PrimeAmount += adjustment;
    }
}

void TPost_PI::AddPaymentLines(const TPurchaseInvoicePosting& inv, TJurnalLineList& lines)
{
    const QString& bankAccount = inv.PaidFrom;
    const QString& apAccount = inv.APAccount;
    const TDateTime chequeDate = inv.ChequeDate;
    const Currency payment = inv.Payment, rate = inv.Rate;
    const bool bankForeign = inv.BankForeign, vendorForeign = inv.VendorForeign;
    const int invoiceRateType = inv.RateType, bankRateType = inv.BankRateType;
    // A missing bank account or a zero payment means nothing was paid with the invoice, and the
    // whole payable stays open.
    if (bankAccount.isEmpty() || payment == Currency())
        return;
    RequirePostingAccount(apAccount, QStringLiteral("AP Account belum diisi"));
    // Foreign cash paid for a home-currency invoice is worth what its own currency's rate says;
    // the invoice's rate (1) would book it one to one.
    const Currency bankRate = !vendorForeign && inv.BankRate.Raw() != 0 ? inv.BankRate : rate;
    // Ten units of foreign cash at a multiplying bank rate of 15, paid to a home-currency vendor,
    // give base 150: the payable line gets 150 and 150, the bank line -150 and -10. The base
    // amounts cancel, so a payment leaves the journal's sum unchanged.
    const Currency base =
        bankForeign ? ConvertAmount(payment, bankRate, vendorForeign ? invoiceRateType : bankRateType) : payment;
    // The payable's prime amount is kept in the vendor's currency and the bank's in the bank's, so
    // it is converted when just one of the two is foreign.
    Currency prime = payment;
    if (vendorForeign && !bankForeign)
        prime = ConvertAmountBack(payment, rate, invoiceRateType);
    else if (bankForeign && !vendorForeign)
        prime = ConvertAmount(payment, bankRate, bankRateType);
    TJurnalLineRec payable = JournalLine(apAccount, base, prime);
    payable.TransDate = chequeDate;
    AddLine(lines, payable);
    TJurnalLineRec bank = JournalLine(bankAccount, -base, -payment);
    bank.TransDate = chequeDate;
    AddLine(lines, bank);
}

void TPost_PI::AddExpenseLines(const TPurchaseInvoicePosting& inv, TJurnalLineList& lines)
{
    // The expense rows bring their amount in the invoice's currency in BaseAmount. It becomes the
    // prime amount as it stands, and the base amount after conversion for a foreign vendor.
    for (const TJurnalLineRec& e : inv.ExpenseLines) {
        TJurnalLineRec l = JournalLine(e.GLAccount,
                                inv.VendorForeign ? ConvertAmount(e.BaseAmount, inv.Rate, inv.RateType) : e.BaseAmount,
                                e.BaseAmount, e.ProjectID, e.DeptID);
        l.Description = e.Description;
        AddOrMergeLineWithDescription(lines, l);
    }
}

bool TPost_PI::AddOrMergeLineWithDescription(TJurnalLineList& lines, const TJurnalLineRec& line)
{
    // The description is part of the match, so two expenses on one account with different texts
    // stay two rows. The search covers the whole journal, including the goods lines already there.
    for (TJurnalLineRec& l : lines)
        if (l.GLAccount == line.GLAccount && l.DeptID == line.DeptID && l.ProjectID == line.ProjectID &&
            l.TransDate == line.TransDate && l.FAssetID == line.FAssetID && l.Description == line.Description) {
            l.PrimeAmount += line.PrimeAmount;
            l.BaseAmount += line.BaseAmount;
            return true;
        }
    return AddLine(lines, line);
}

void TPost_PI::AddInventoryLines(TIBSQL& /*q*/, const TPurchaseInvoicePosting& inv, TJurnalLineList& lines)
{
    const bool vendorForeign = inv.VendorForeign, isReceipt = !inv.IsInvoice;
    const Currency rate = inv.Rate;
    const int invoiceRateType = inv.RateType;
    for (const TItemRecord& r : inv.Items) {
        if (r.NewQty == Currency())
            continue;
        // The goods are worth what their item history holds (their quantity at the unit cost of
        // four decimals it records); a receipt owes that on unbilled goods, which its bills and
        // returns clear at the same cost of a unit.
        const Currency value = ItemRecordAmount(r);
        // The history value is in the home currency, so a foreign vendor's prime amount is derived
        // from it backwards, not read from the invoice.
        const Currency prime = vendorForeign ? ConvertAmountBack(value, rate, invoiceRateType) : value;
        QString debit;
        // Link kind 1 marks goods whose value already waits on the unbilled account. A receipt of
        // 50 posts +50 to inventory and -50 to unbilled goods; its bill then debits unbilled goods
        // with 50 and clears them.
        if (r.LinkKind == 1) {
            debit = r.TransitAccount;
            RequirePostingAccount(debit, QStringLiteral("Unbilled Account does not exist"));
        } else {
            debit = r.InventoryAccount;
            RequirePostingAccount(debit, QStringLiteral("Inventory Account does not exist"));
        }
        AddOrMergeLine(lines, JournalLine(debit, value, prime, r.ProjectID, r.DeptID));
        // A receipt closes its own journal line by line. An invoice leaves the credit side to the
        // payable line.
        if (isReceipt) {
            RequirePostingAccount(r.TransitAccount, QStringLiteral("Unbilled Goods Account does not exist"));
            AddOrMergeLine(lines, JournalLine(r.TransitAccount, -value, -prime, r.ProjectID, r.DeptID));
        }
    }
}

void TPost_PI::AddTaxLines(const QString& apAccount, Currency taxAmount, const QString& taxAccount,
                           TJurnalLineList& lines)
{
    // Without tax the accounts may stay empty, as the checks come after this return. Otherwise the
    // two lines cancel, and base equals prime because the tax is booked unconverted.
    if (taxAmount == Currency())
        return;
    RequirePostingAccount(taxAccount, QStringLiteral("Tax Account is empty"));
    AddOrMergeLine(lines, JournalLine(taxAccount, taxAmount, taxAmount));
    RequirePostingAccount(apAccount, QStringLiteral("AP Account is empty"));
    AddLine(lines, JournalLine(apAccount, -taxAmount, -taxAmount));
}

void TPost_PI::DeleteInvoice(TIBSQL& q, int apInvoiceID, int userID, TItemList& items)
{
    const TPostedDocument doc = ReadPostedDocument(
        q, QStringLiteral("select GLHistId, InvoiceDate DocDate, VendorId, WarehouseId, InvoiceNo DocNo, RecurringId "
                          "from APInv where APInvoiceID = ?"),
        apInvoiceID);
    items.clear();
    // Rows with an RIId, which point to a receipt, are left out: their goods are not withdrawn
    // with the invoice. The reading must come before the rows are deleted below.
    AppendWithdrawnItems(q, QStringLiteral("select d.Seq, d.ItemNo, d.Quantity, d.UnitRatio, d.WarehouseId, d.ItemHistID, "
                                           "d.PoId OrderID, i.ItemType from APItmDet d inner join Item i on "
                                           "i.ItemNo = d.ItemNo where d.APInvoiceID = ? and d.RIId is null order by d.Seq"),
                         apInvoiceID, items);

    InsertBalanceTemp(q, userID, doc.GLHistID, QStringLiteral("Delete Purchase Invoice : ") + doc.Number);
    SetLatestAuditNumber(q, doc.GLHistID, doc.Number);
    RemoveDocumentItems(q, QStringLiteral("PI"), apInvoiceID, items, doc.WarehouseID, doc.Date, doc.Number);
    // Rows that name this invoice as their bill are released first, so that none keeps pointing at
    // an invoice that is gone.
    ExecSQLValues(q, QStringLiteral("Update APITMDET set BILLID=null where BILLID=?"), {apInvoiceID});
    ExecSQLValues(q, QStringLiteral("Delete from APInvDet Where APInvoiceID = ?"), {apInvoiceID});
    // The same RIID condition as for the withdrawn items, and run while the detail rows still
    // exist.
    DeleteSNHistoryOf(q, QStringLiteral("APItmDet"), QStringLiteral("APInvoiceID"), QStringLiteral("and RIID is null"),
                      apInvoiceID);
    ExecSQLValues(q, QStringLiteral("Delete from APItmDet Where APInvoiceID = ?"), {apInvoiceID});
    ExecSQLValues(q, QStringLiteral("Delete from ApDpDet Where APInvoiceID = ?"), {apInvoiceID});
    ExecSQLValues(q, QStringLiteral("Delete from APInv Where APInvoiceID = ?"), {apInvoiceID});
    // The schedule entry is reopened only while it still names this invoice; one that has since
    // been given another invoice is left as it is.
    if (doc.RecurringID != 0)
        ExecSQLValues(q, QStringLiteral("update RecurringDetail set InvoiceId = null, Status =0 where Id = ? and "
                                        "InvoiceId = ?"),
                      {doc.RecurringID, apInvoiceID});
    q.Close();
}

// ---- purchase returns

void TPost_DM::AddReturnLines(TIBSQL& q, const TPurchaseReturnPosting& ret, TJurnalLineList& lines)
{
    const int apInvoiceID = ret.APInvoiceID, returnRateType = ret.RateType;
    const Currency subtotal = ret.Subtotal, adjustment = ret.Adjustment, rate = ret.Rate;
    const TItemList& items = ret.Items;
    lines.clear();
    const auto convert = [&](Currency a) { return ConvertAmount(a, rate, returnRateType); };
    const auto convertBack = [&](Currency a) { return ConvertAmountBack(a, rate, returnRateType); };
    // A line whose project and department are written only on profit-and-loss accounts (each
    // account read once for the return).
    QHash<QString, bool> profitAndLoss;
    // An account that is not profit-and-loss gets project and department 0, so its lines from
    // different projects can merge into one.
    const auto placed = [&](const QString& account, Currency base, Currency prime, const TItemRecord& r) {
        auto it = profitAndLoss.constFind(account);
        if (it == profitAndLoss.constEnd())
            it = profitAndLoss.insert(account, IsProfitAndLossAccount(q, account));
        const bool dims = it.value();
        AddOrMergeLine(lines, JournalLine(account, base, prime, dims ? r.ProjectID : 0, dims ? r.DeptID : 0));
    };

    ExecSQLValues(q, QStringLiteral("select APAccount, Posted from APInv where APInvoiceID = ?"), {apInvoiceID});
    QString apAccount;
    bool notBilled = true;
    // The return counts as not billed if the invoice is not found or its Posted flag is null or
    // other than 1. This choice decides below which account is debited.
    if (!q.Eof()) {
        apAccount = q.FieldByName(QStringLiteral("APAccount")).AsString();
        const TIBSQLField& posted = q.FieldByName(QStringLiteral("Posted"));
        notBilled = posted.IsNull() || posted.AsInteger() != 1;
    }
    q.Close();

    if (!notBilled) {
        RequirePostingAccount(apAccount, QStringLiteral("AP Account is empty"));
        if (rate == Currency())
            PostingAssert(QStringLiteral("Rate is zero"));
        // A billed return debits the payable once for the whole amount. An unbilled one has no
        // payable line; the unbilled goods account is debited item by item instead.
        const Currency t = subtotal + adjustment;
        AddOrMergeLine(lines, JournalLine(apAccount, convert(t), t));
    }

    // The adjustment is shared over the lines in proportion to their amounts, the last line
    // taking what the shares leave, so that the lines add up to the payable line exactly; a
    // small one goes whole to the first line.
    const bool spread = (adjustment < Currency() ? -adjustment : adjustment) > Currency(2);
    std::vector<Currency> amounts(items.size());
    Currency given, total;
    for (size_t i = 0; i < items.size(); ++i) {
        Currency p = ItemRecordAmount(items[i]);
        if (spread) {
            // With a subtotal of 300, lines of 100 and 200 and an adjustment of 30, the first
            // share is 30 * 100 / 300 = 10 and the last takes 30 - 10 = 20.
            const Currency share = i + 1 == items.size() ? adjustment - given : adjustment * p / CurrOrOne(subtotal);
            given += share;
            p += share;
        } else if (i == 0)
            p += adjustment;
        amounts[i] = p;
        total += p;
    }
    // The lines of a billed return in the home currency: each converted, the last taking what
    // the converted total leaves, so that converting line by line loses nothing against the
    // payable line (converted once).
    std::vector<Currency> converted(items.size());
    Currency convertedGiven;
    for (size_t i = 0; i < items.size(); ++i) {
        // If the total converts to 10.0000 and the first two of three lines to 3.3333, the last
        // takes 3.3334.
        converted[i] = i + 1 == items.size() ? convert(total) - convertedGiven : convert(amounts[i]);
        convertedGiven += converted[i];
    }
    for (size_t i = 0; i < items.size(); ++i) {
        const TItemRecord& r = items[i];
        const Currency p = amounts[i];

        if (r.ItemType != 0) {
            Currency amount = p;
            if (notBilled) {
                // In this branch OrderID and LinkKind hold the invoice id and Seq of the line the
                // goods came in on. A row of another item, or one without a cost, leaves the cost
                // at zero.
                ExecSQLValues(q, QStringLiteral("select ItemNo, ItemCost from APItmDet where APInvoiceID = ? and Seq = ?"),
                              {r.OrderID, r.LinkKind});
                Currency cost;
                if (!q.Eof() && q.FieldByName(QStringLiteral("ItemNo")).AsString() == r.ItemNo &&
                    !q.FieldByName(QStringLiteral("ItemCost")).IsNull())
                    cost = q.FieldByName(QStringLiteral("ItemCost")).AsCurrency();
                q.Close();
                amount = r.NewQty * cost;
                AddOrMergeLine(lines, JournalLine(r.TransitAccount, convert(amount), amount, r.ProjectID, r.DeptID));
            }
            RequirePostingAccount(r.InventoryAccount, CannotBeEmptyText(ProjectResourceString::STR_INVACC));
            // A billed return credits the converted share, so these credits match the payable line
            // to the last unit. An unbilled one credits exactly what the unbilled goods account
            // was debited.
            placed(r.InventoryAccount, notBilled ? -convert(amount) : -converted[i], -amount, r);
            continue;
        }

        // The return's own history row: the item poster costs it by the company's method, so
        // the row itself says which one it took. Under AVERAGE it holds the unit cost in CostAvr
        // (and Cost = CostAvr x quantity): the returned stock is worth -Quantity x CostAvr; under
        // FIFO CostAvr is 0 and Cost is the cost of the whole quantity. The item's own cost
        // method is not asked: an item without one, or with another than the company's, would
        // leave the inventory account at nothing while its history takes the cost out.
        ExecSQLValues(q, QStringLiteral("select h.Quantity, h.Cost, h.CostAvr from ItemHist h where h.ItemHistID = ?"),
                      {r.ItemHistID});
        // The cost in the home currency, positive for goods going out: a quantity of -3 at an
        // average of 20 gives 60. Without a history row it stays zero.
        Currency c;
        if (!q.Eof()) {
            const Currency costAvr = q.FieldByName(QStringLiteral("CostAvr")).AsCurrency();
            c = costAvr != Currency() ? -q.FieldByName(QStringLiteral("Quantity")).AsCurrency() * costAvr
                                      : q.FieldByName(QStringLiteral("Cost")).AsCurrency();
        }
        q.Close();
        if (notBilled) {
            placed(r.TransitAccount, c, convertBack(c), r);
            // Here OrderID is the history row of the goods received, not an invoice id. With 5
            // returned at a received cost of 10 and c = 48, the difference is 2: unbilled goods
            // get +48 and +2, cost of goods -2 and inventory -48, which adds up to zero.
            const Currency returnedCost =
                SelectCurrency(q, QStringLiteral("select Cost from ItemHist where ItemHistID = ?"), {r.OrderID});
            const Currency difference = returnedCost * r.NewQty - c;
            placed(r.TransitAccount, difference, convertBack(difference), r);
            RequirePostingAccount(r.CogsAccount, CannotBeEmptyText(ProjectResourceString::STR_COGSACC));
            AddOrMergeLine(lines, JournalLine(r.CogsAccount, -difference, -convertBack(difference), r.ProjectID, r.DeptID));
        } else if (c != converted[i]) {
            RequirePostingAccount(r.CogsAccount, CannotBeEmptyText(ProjectResourceString::STR_COGSACC));
            // The payable was debited at the return's price, while inventory gives up its cost.
            // With a converted share of 55 and a cost of 48 the difference is -7, and +55 - 7 - 48
            // is zero. When both agree, no cost of goods account is needed.
            const Currency difference = c - converted[i];
            AddOrMergeLine(lines, JournalLine(r.CogsAccount, difference, convertBack(difference), r.ProjectID, r.DeptID));
        }
        RequirePostingAccount(r.InventoryAccount, CannotBeEmptyText(ProjectResourceString::STR_INVACC));
        placed(r.InventoryAccount, -c, -convertBack(c), r);
    }
}

void TPost_DM::AddTaxLines(const QString& debitAccount, const QString& creditAccount, Currency amount,
                           TJurnalLineList& lines)
{
    // The mirror of the invoice's tax: the payable is debited and the tax account credited, both
    // unconverted.
    if (amount == Currency())
        return;
    AddOrMergeLine(lines, JournalLine(debitAccount, amount, amount));
    AddOrMergeLine(lines, JournalLine(creditAccount, -amount, -amount));
}

// ---- the posters: the build order of each document

void TPurchaseInvoicePoster::BuildJournal(TIBSQL& q, const TPurchaseInvoicePosting& inv, TJurnalLineList& lines)
{
    lines.clear();
    // Goods come first because AddPayableLine later puts the adjustment on the first line. A
    // receipt ends after this step, since its goods lines already cancel in pairs.
    FPost.AddInventoryLines(q, inv, lines);
    if (!inv.IsInvoice)
        return;
    FPost.AddExpenseLines(inv, lines);
    // The tax may be owed on an account of its own; without one it joins the invoice's payable
    // account.
    const QString& taxPayable = inv.TaxAPAccount.isEmpty() ? inv.APAccount : inv.TaxAPAccount;
    FPost.AddTaxLines(taxPayable, inv.Tax1, inv.Tax1Account, lines);
    FPost.AddTaxLines(taxPayable, inv.Tax2, inv.Tax2Account, lines);
    FPost.AddDownPaymentLines(q, inv, lines);
    FPost.AddPayableLine(inv, lines);
    FPost.AddPaymentLines(inv, lines);
}

void TPurchaseInvoicePoster::Post(TIBSQL& q, const TPurchaseInvoicePosting& inv)
{
    TJurnalLineList lines;
    BuildJournal(q, inv, lines);
    TJurnalRec header(inv.GLHistID, QString(), QString(), inv.Description, inv.InvoiceDate, QVariant(inv.VendorID),
                      inv.InvoiceID, inv.UserID);
    // The empty source and type in the header are filled by this Post, whose kind 1 is the
    // invoice. Lines converted one by one may leave a small difference, hence the rounding policy.
    FPost.Post(q, header, inv.InvoiceNo, inv.IsInvoice ? 1 : 2, lines, JournalBalance::DocumentRounding);
}

void TPurchaseReturnPoster::BuildJournal(TIBSQL& q, const TPurchaseReturnPosting& ret, TJurnalLineList& lines)
{
    FPost.AddReturnLines(q, ret, lines); // empties lines first
    // Must follow AddReturnLines, which would otherwise wipe the tax lines out.
    FPost.AddTaxLines(ret.TaxAPAccount, ret.Tax1Account, ret.Tax1, lines);
    FPost.AddTaxLines(ret.TaxAPAccount, ret.Tax2Account, ret.Tax2, lines);
}

void TPurchaseReturnPoster::Post(TIBSQL& q, const TPurchaseReturnPosting& ret)
{
    TJurnalLineList lines;
    BuildJournal(q, ret, lines);
    TJurnalRec header(ret.GLHistID, QString(), QString(), ret.Description, ret.ReturnDate, QVariant(ret.VendorID),
                      ret.ReturnID, ret.UserID);
    // No tolerance is needed: the last item of a billed return absorbs the rounding, and the lines
    // of an unbilled one cancel item by item.
    FPost.Post(q, header, ret.ReturnNo, lines, JournalBalance::Exact);
}
