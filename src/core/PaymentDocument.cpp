/*
 * Reads, checks, compares and writes the parts that vendor payments and customer receipts have in
 * common. A TPaymentSide supplies table names, column names and SQL fragments, so one set of
 * statements serves both kinds of document. Reading goes from the header to the allocations and
 * then to their discounts; editing adds invoices, discounts and withholding after validation;
 * posting structures are filled from the same data. The functions work through statements lent by
 * the caller and leave transactions to it. Problems the user has to resolve are raised as
 * exceptions with the application's message texts.
 */
#include "PaymentDocument.h"

#include "core/ARInvoiceAmounts.h"
#include "core/ActivityNumber.h"
#include "core/DocumentStatements.h"
#include "core/ProjectResourceString.h"
#include "core/PurchaseText.h"
#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <QtCore/QVariant>

using namespace ProjectResourceString;
using namespace DocumentColumns;

namespace {
// An ID of 0 or less means "none" in memory and is written as NULL.
QVariant IdOrNull(int id) { return id > 0 ? QVariant(id) : QVariant(); }
} // namespace

const TPaymentSide& TPaymentSide::Purchase()
{
    // The values are matched to the structure's fields by position, so the order here must follow
    // the declaration. The SQL fragments rely on the aliases a for the invoice and d for the
    // allocation, which the statements using them have to keep.
    static const TPaymentSide side{
        QStringLiteral("APCHEQ"), QStringLiteral("CHEQUEID"), QStringLiteral("VENDORID"), QStringLiteral("BANKACCNT"),
        QStringLiteral("APINVCHQ"), QStringLiteral("INVCHQID"), QStringLiteral("APINV"), QStringLiteral("APINVOICEID"),
        QStringLiteral("VENDORID"), QStringLiteral("APACCOUNT"), QStringLiteral("APINVCHQ_DISC"),
        QStringLiteral("DISCACCOUNT"),
        QStringLiteral("(coalesce(a.ITEMAMOUNT, 0) + coalesce(a.EXPENSEAMOUNT, 0) - coalesce(a.CASHDISCOUNT, 0) - "
                       "iif(coalesce(a.INCLUSIVETAX, 0) = 1, cast(iif(coalesce(a.RATETYPE, 0) <> 0, (coalesce(a.TAX1AMOUNT, 0) + "
                       "coalesce(a.TAX2AMOUNT, 0)) * iif(coalesce(a.FISCALRATE, 0) = 0, 1, a.FISCALRATE), (coalesce(a.TAX1AMOUNT, 0) "
                       "+ coalesce(a.TAX2AMOUNT, 0)) / iif(coalesce(a.FISCALRATE, 0) = 0, 1, a.FISCALRATE)) as numeric(18, 4)), 0))"),
        QStringLiteral("coalesce(nullif(d.PPH23FISCALRATE, 0), a.FISCALRATE)"), QStringLiteral("a.POSTED = 1"),
        QStringLiteral("PTAXGLACCOUNT")};
    return side;
}

const TPaymentSide& TPaymentSide::Sales()
{
    // Filled by position in the same order as the purchase side. The amount before tax is read
    // from a stored column here instead of being worked out in SQL.
    static const TPaymentSide side{
        QStringLiteral("ARPMT"), QStringLiteral("PAYMENTID"), QStringLiteral("BILLTOID"), QStringLiteral("BANKACCOUNT"),
        QStringLiteral("ARINVPMT"), QStringLiteral("INVPMTID"), QStringLiteral("ARINV"), QStringLiteral("ARINVOICEID"),
        QStringLiteral("CUSTOMERID"), QStringLiteral("ARACCOUNT"), QStringLiteral("ARINVPMT_DISC"),
        QStringLiteral("DISCACCOUNTID"), QStringLiteral("coalesce(a.INVAMTBEFORETAX, 0)"),
        QStringLiteral("d.PPH23FISCALRATE"), QStringLiteral("coalesce(a.DELIVERYORDER, 0) = 0"),
        QStringLiteral("TAXGLACCOUNT")};
    return side;
}


TPaymentParty ReadPaymentHeader(TIBSQL& q, const TPaymentSide& side, int id, const QString& extraColumns,
                                TPaymentHeaderBase& h)
{
    // The extra columns are placed straight after the last one, so the text has to begin with a
    // comma or be empty. The left joins keep the payment readable when its party, bank account or
    // currency is missing.
    ExecSQLValues(q, QStringLiteral("select m.SEQUENCENO, m.CHEQUENO, m.%2 as BANKACCOUNT, m.%3 as PARTYID, m.CHEQUEDATE, "
                                    "m.PAYMENTDATE, m.CHEQUEAMOUNT, m.RATE, m.VOID, m.DESCRIPTION, m.GLHISTID, m.DEPTID, "
                                    "m.PROJECTID, m.TEMPLATEID, m.TRANSACTIONID, m.BRANCHCODEID, p.CURRENCYID as "
                                    "PARTYCURRENCYID, coalesce(pc.EXCHANGERATETYPE, 0) as PARTYRATETYPE, g.CURRENCYID as "
                                    "BANKCURRENCYID, coalesce(gc.EXCHANGERATETYPE, 0) as BANKRATETYPE, m.FISCALPMT%5 from "
                                    "%1 m left join PERSONDATA p on p.ID = m.%3 left join CURRENCY pc on pc.CURRENCYID = "
                                    "p.CURRENCYID left join GLACCNT g on g.GLACCOUNT = m.%2 left join CURRENCY gc on "
                                    "gc.CURRENCYID = g.CURRENCYID where m.%4 = ?")
                         .arg(side.Header, side.Bank, side.Party, side.HeaderKey, extraColumns),
                  {id});
    if (q.Eof()) {
        q.Close();
        throw Exception(MSG_DATAHASDELETE.Text());
    }
    h.SequenceNo = q.FieldByName(QStringLiteral("SEQUENCENO")).AsString();
    h.ChequeNo = q.FieldByName(QStringLiteral("CHEQUENO")).AsString();
    h.BankAccount = q.FieldByName(QStringLiteral("BANKACCOUNT")).AsString();
    h.ChequeDate = q.FieldByName(QStringLiteral("CHEQUEDATE")).AsDateTime();
    // The cheque date just read is passed along here, so these two lines have to stay in this
    // order.
    h.PaymentDate = DateByName(q, QStringLiteral("PAYMENTDATE"), h.ChequeDate);
    h.ChequeAmount = CurByName(q, QStringLiteral("CHEQUEAMOUNT"));
    h.Rate = RateByName(q, QStringLiteral("RATE"));
    h.Void = FlagByName(q, QStringLiteral("VOID"));
    h.Description = q.FieldByName(QStringLiteral("DESCRIPTION")).AsString();
    const TIBSQLField& journal = q.FieldByName(QStringLiteral("GLHISTID"));
    // -1 marks a payment without a journal.
    h.GLHistID = journal.IsNull() ? -1 : journal.AsInteger();
    h.DeptID = IntByName(q, QStringLiteral("DEPTID"));
    h.ProjectID = IntByName(q, QStringLiteral("PROJECTID"));
    h.TemplateID = IntByName(q, QStringLiteral("TEMPLATEID"));
    h.TransactionID = IntByName(q, QStringLiteral("TRANSACTIONID"));
    h.BranchCodeID = IntByName(q, QStringLiteral("BRANCHCODEID"));
    h.BankCurrencyID = IntByName(q, QStringLiteral("BANKCURRENCYID"));
    h.BankRateType = IntByName(q, QStringLiteral("BANKRATETYPE"));
    h.FiscalPayment = FlagByName(q, QStringLiteral("FISCALPMT"));
    // The statement is not closed on success: it still stands on the row, so the caller can read
    // its extra columns afterwards.
    return {IntByName(q, QStringLiteral("PARTYID")), IntByName(q, QStringLiteral("PARTYCURRENCYID")),
            IntByName(q, QStringLiteral("PARTYRATETYPE"))};
}

Currency TPaymentAllocationBase::Discount() const
{
    // Added up anew on each call, so the result follows edits to the rows; without rows it is the
    // empty sum.
    Currency d;
    for (const TARPaymentDiscount& x : Discounts)
        d += x.Amount;
    return d;
}

std::vector<TPaymentAllocationRow> ReadPaymentAllocationRows(TIBSQL& q, TIBSQL& d, const TPaymentSide& side, int id)
{
    // The inner join drops an allocation whose invoice row is gone, while the left join on TAX
    // keeps allocations without a withholding tax. The fiscal rate is the one the side defines for
    // a stored allocation, not simply the invoice's own.
    ExecSQLValues(q, QStringLiteral("select d.%3 as INVOICEID, d.SEQ, d.%4 as ALLOCID, d.PAYMENTAMOUNT, a.INVOICENO, "
                                    "a.INVOICEDATE, a.RATE, a.%5 as INVOICEACCOUNT, d.TAXPPH23, d.PPH23RATE, d.PPH23AMOUNT, "
                                    "d.PPH23NUMBER, t.%9 as PPH23ACCOUNT, %6 as FISCALRATE, %7 as AMOUNTBEFORETAX, d.PPH23TYPE "
                                    "from %1 d join %2 a on a.%3 = d.%3 left join TAX t on t.TAXID = d.TAXPPH23 where "
                                    "d.%8 = ? order by d.SEQ")
                         .arg(side.Allocation, side.Invoice, side.InvoiceKey, side.AllocationKey, side.InvoiceAccount,
                              side.StoredPPh23FiscalRate, side.AmountBeforeTax, side.HeaderKey, side.PPh23TaxAccount),
                  {id});
    std::vector<TPaymentAllocationRow> rows;
    for (; !q.Eof(); q.Next()) {
        TPaymentAllocationRow a;
        a.InvoiceID = q.FieldByName(QStringLiteral("INVOICEID")).AsInteger();
        a.Seq = q.FieldByName(QStringLiteral("SEQ")).AsInteger();
        a.RowID = IntByName(q, QStringLiteral("ALLOCID"));
        a.PaymentAmount = CurByName(q, QStringLiteral("PAYMENTAMOUNT"));
        a.InvoiceNo = q.FieldByName(QStringLiteral("INVOICENO")).AsString();
        a.InvoiceDate = q.FieldByName(QStringLiteral("INVOICEDATE")).AsDateTime();
        a.InvoiceRate = RateByName(q, QStringLiteral("RATE"));
        a.InvoiceAccount = q.FieldByName(QStringLiteral("INVOICEACCOUNT")).AsString();
        a.TaxPPh23 = IntByName(q, QStringLiteral("TAXPPH23"));
        a.PPh23Rate = CurByName(q, QStringLiteral("PPH23RATE"));
        a.PPh23Amount = CurByName(q, QStringLiteral("PPH23AMOUNT"));
        a.PPh23Number = q.FieldByName(QStringLiteral("PPH23NUMBER")).AsString();
        a.PPh23Account = q.FieldByName(QStringLiteral("PPH23ACCOUNT")).AsString();
        a.FiscalRate = RateByName(q, QStringLiteral("FISCALRATE"));
        a.AmountBeforeTax = CurByName(q, QStringLiteral("AMOUNTBEFORETAX"));
        a.PPh23Type = IntByName(q, QStringLiteral("PPH23TYPE"));
        rows.push_back(std::move(a));
    }
    q.Close();
    // The discounts are fetched only after the allocation query has been read to its end and
    // closed. They are matched by the allocation's own row ID, and SEQ brings them back in the
    // order WriteAllocationDiscounts numbered them.
    for (TPaymentAllocationRow& a : rows) {
        ExecSQLValues(d, QStringLiteral("select %2, DISCOUNT, DEPTID, PROJECTID from %1 where %3 = ? order by SEQ")
                             .arg(side.Discount, side.DiscountAccount, side.AllocationKey),
                      {a.RowID});
        for (; !d.Eof(); d.Next())
            a.Discounts.push_back({d.Fields(0).AsString(), DocumentFields::CurOf(d, 1), DocumentFields::IntOf(d, 2),
                                   DocumentFields::IntOf(d, 3)});
        d.Close();
    }
    return rows;
}

void CheckPaymentMayTakeInvoices(const TPaymentHeaderBase& h, int partyID, const QString& partyCaption)
{
    // The missing party is reported before the void state, so a void payment without a party gets
    // the message about the party.
    if (partyID <= 0)
        throw Exception(Format(MSG_ERROR_EMPTY.Text(), {partyCaption}));
    if (h.Void)
        throw Exception(Format(MSG_PI_NOT_ENTERED_IF_VOID.Text(), {STR_INVOICES.Text()}));
}

QStringList PaymentHeaderState(const TPaymentHeaderBase& h)
{
    // Gives texts that can be compared to see whether the header differs. Amounts, rates and dates
    // go in by their underlying values, so no display rounding hides a difference. TransactionID,
    // BranchCodeID and the bank's currency data are not part of the list, so a change in those
    // alone does not show.
    return {h.SequenceNo, h.ChequeNo, h.BankAccount, QString::number(h.ChequeDate.Value()),
            QString::number(h.PaymentDate.Value()), QString::number(h.ChequeAmount.Raw()), QString::number(h.Rate.Raw()),
            QString::number(h.Void), QString::number(h.FiscalPayment), h.Description, QString::number(h.GLHistID),
            QString::number(h.DeptID), QString::number(h.ProjectID), QString::number(h.TemplateID)};
}

QString PaymentAllocationState(int invoiceID, const TPaymentAllocationBase& a)
{
    // A fiscal rate of 0 is written as 1, so an allocation with no rate and one with rate 1 yield
    // the same text.
    const Currency fiscalRate = a.FiscalRate.Raw() == 0 ? Currency(1) : a.FiscalRate;
    QStringList row{QString::number(invoiceID), QString::number(a.PaymentAmount.Raw()), QString::number(a.PPh23Amount.Raw()),
                    QString::number(a.TaxPPh23), a.PPh23Number, QString::number(a.PPh23Type),
                    QString::number(fiscalRate.Raw())};
    // The discounts are appended in their present order, so swapping two different discounts
    // changes the text even though the total stays the same.
    for (const TARPaymentDiscount& d : a.Discounts)
        row << d.Account << QString::number(d.Amount.Raw()) << QString::number(d.DeptID) << QString::number(d.ProjectID);
    return row.join(QLatin1Char('|'));
}

void AppendPaymentStateRows(QStringList& parts, QStringList rows)
{
    // Sorting the by-value copy makes the result independent of row order and leaves the caller's
    // list as it was. The count in front keeps neighbouring groups apart: (a, b) then (c) gives 2,
    // a, b, 1, c, whereas (a) then (b, c) gives 1, a, 2, b, c.
    rows.sort();
    parts << QString::number(rows.size()) << rows;
}

bool CheckSavedPaymentVoid(const TPaymentHeaderBase& h, bool paysAnything)
{
    // The bank account is required of a void payment too, so this test comes before the void rule.
    if (h.BankAccount.isEmpty())
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_BANK.Text()}));
    if (h.Void && paysAnything)
        throw Exception(Format(MSG_PI_NOT_ENTERED_IF_VOID.Text(), {STR_INVOICES.Text()}));
    // The result tells the caller whether the payment is void, which at this point also means that
    // it pays nothing.
    return h.Void;
}

void HoldPaymentDocument(TIBSQL& q, std::vector<int>& held, int id, const std::function<bool()>& lock,
                         const QString& numberSql, const QString& messageFormat)
{
    // A document already in the list is not locked a second time.
    if (std::find(held.begin(), held.end(), id) != held.end())
        return;
    bool locked = false;
    try {
        locked = lock();
    } catch (...) {
        // The lock callback may have left the statement open, so it is closed on the failing path
        // as well before the error goes on.
        q.Close();
        throw;
    }
    q.Close();
    if (!locked)
        throw Exception(Format(messageFormat, {SelectText(q, numberSql, {id})}));
    // Recorded last, so a refused or failed lock does not count as held and a later call tries
    // again.
    held.push_back(id);
}

void TPaymentNumbering::StartNew(TActivityNumber& numbering, TIBSQL& q, int templateID, TPaymentHeaderBase& h,
                                 QString& proposed, QString& entered)
{
    // Forgets a bank series used for the previous payment, so that the new one starts from the
    // general numbering.
    FromBank = false;
    Bank.clear();
    h.ChequeDate = h.PaymentDate = Date();
    h.TemplateID = templateID;
    proposed = numbering.GetNextNumber(&q);
    // The general number is remembered apart from the proposed one, because Choose hands it to the
    // bank series selection later.
    General = proposed;
    entered = proposed;
    h.SequenceNo = proposed;
}

void TPaymentNumbering::Choose(bool choose, TActivityNumber& numbering, TIBSQL& q, const QString& bankAccount,
                               QString& proposed, QString& entered)
{
    // With the flag off, the numbers and the remembered series stay as they are. Otherwise the
    // general number, the bank state and both number texts go together to the shared selection
    // routine.
    if (choose)
        ChooseBankNumberSeries(numbering, q, bankAccount, General, FromBank, Bank, proposed, entered);
}

void TPaymentNumbering::MakeUnique(bool isNew, TActivityNumber& numbering, TIBSQL& q, int kind, int paymentID,
                                   TPaymentHeaderBase& h) const
{
    // Applies only to a new payment whose number came from a bank's series; existing payments and
    // those with general numbers return here.
    if (!isNew || !FromBank || h.BankAccount.isEmpty())
        return;
    // The method is const, so the call gets a local copy, and what it may do to that copy does not
    // reach Bank.
    QString remembered = Bank;
    numbering.MakeUniqueBankNumber(&q, kind, paymentID, h.BankAccount, remembered, h.SequenceNo);
    q.Close();
}

void SetPaymentBank(TPaymentHeaderBase& h, const QString& account, int currencyID, int rateType)
{
    // The account, its currency and its rate type are set in one place so that they always
    // describe the same bank.
    h.BankAccount = account;
    h.BankCurrencyID = currencyID;
    h.BankRateType = rateType;
}

bool ReadAllocationInvoice(TIBSQL& q, const TPaymentSide& side, int invoiceID, int partyID, TPaymentAllocationBase& a,
                           QString& account)
{
    // The invoice has to match the ID, belong to the given party and meet the side's condition for
    // payable invoices: posted for purchases, not a delivery order for sales. If one of these
    // fails, the result is false and neither output has been changed.
    ExecSQLValues(q, QStringLiteral("select a.INVOICENO, a.INVOICEDATE, a.RATE, a.%3 as INVOICEACCOUNT, a.FISCALRATE, "
                                    "%4 as AMOUNTBEFORETAX from %1 a where a.%2 = ? and a.%5 = ? and %6")
                         .arg(side.Invoice, side.InvoiceKey, side.InvoiceAccount, side.AmountBeforeTax,
                              side.InvoiceParty, side.PayableInvoice),
                  {invoiceID, partyID});
    if (q.Eof()) {
        q.Close();
        return false;
    }
    a.InvoiceNo = q.FieldByName(QStringLiteral("INVOICENO")).AsString();
    a.InvoiceDate = q.FieldByName(QStringLiteral("INVOICEDATE")).AsDateTime();
    a.InvoiceRate = RateByName(q, QStringLiteral("RATE"));
    account = q.FieldByName(QStringLiteral("INVOICEACCOUNT")).AsString();
    // A new allocation starts with the invoice's own fiscal rate, whereas reading a saved one uses
    // the side's stored expression. Discounts and withholding fields are not touched here.
    a.FiscalRate = RateByName(q, QStringLiteral("FISCALRATE"));
    a.AmountBeforeTax = CurByName(q, QStringLiteral("AMOUNTBEFORETAX"));
    q.Close();
    return true;
}

Currency CheckPaymentDiscounts(TIBSQL& q, const std::vector<TARPaymentDiscount>& discounts, int homeCurrency,
                               int partyCurrency, const std::function<void(TIBSQL&, const QString&)>& checkNotParent)
{
    Currency total;
    for (const TARPaymentDiscount& d : discounts) {
        // The check works on a trimmed copy and does not alter the rows; TrimmedDiscounts produces
        // the rows with trimmed accounts.
        const QString account = d.Account.trimmed();
        // Only an amount of exactly zero is refused; negative discounts pass and lower the total.
        if (account.isEmpty() || d.Amount.Raw() == 0)
            throw Exception(MSG_PI_EMPTY_DISCOUNT.Text());
        ExecSQLValues(q, QStringLiteral("select coalesce(SUSPENDED, 0), CURRENCYID from GLACCNT where GLACCOUNT = ?"),
                      {account});
        const QString shown = STR_ACCOUNT.Text() + QStringLiteral(" '") + account + QLatin1Char('\'');
        if (q.Eof()) {
            q.Close();
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {shown}));
        }
        const bool suspended = DocumentFields::IntOf(q, 0) == 1;
        const int currency = DocumentFields::IntOf(q, 1);
        // Closed before the callback below, which receives the same statement for its own query.
        q.Close();
        if (suspended)
            throw Exception(Format(MSG_ERROR_SUSPENDED.Text(), {shown}));
        checkNotParent(q, account);
        // An account with a currency has to use the home currency or the party's. With home 1 and
        // party 2, an account in currency 3 gets the same message as an unknown account, while one
        // without a currency passes.
        if (currency > 0 && currency != homeCurrency && currency != partyCurrency)
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {shown}));
        total += d.Amount;
    }
    return total;
}

std::vector<TARPaymentDiscount> TrimmedDiscounts(const std::vector<TARPaymentDiscount>& discounts)
{
    std::vector<TARPaymentDiscount> out = discounts;
    for (TARPaymentDiscount& d : out)
        d.Account = d.Account.trimmed();
    return out;
}

TPPh23Withholding ReadPPh23Tax(TIBSQL& q, const TPaymentSide& side, int taxID)
{
    TPPh23Withholding tax;
    // No tax chosen is a valid case and returns the default withholding without a query.
    if (taxID <= 0)
        return tax;
    // The rate condition is part of the search, so a tax of 100 percent or more, or one with a
    // NULL rate, is reported just like a missing tax.
    ExecSQLValues(q, QStringLiteral("select RATE, %1 from TAX where TAXID = ? and RATE < 100").arg(side.PPh23TaxAccount), {taxID});
    if (q.Eof()) {
        q.Close();
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {QStringLiteral("PPh 23")}));
    }
    tax.Rate = DocumentFields::CurOf(q, 0);
    tax.Account = q.Fields(1).AsString();
    q.Close();
    // The side decides which account column of TAX is read, so a tax can be usable for sales and
    // refused for purchases when only one of the accounts is filled.
    if (tax.Account.isEmpty())
        throw Exception(Format(MSG_ERROR_EMPTY.Text(), {STR_ACCOUNT.Text()}));
    return tax;
}

QString OtherPPh23Payment(TIBSQL& q, const TPaymentSide& side, int invoiceID, int paymentID)
{
    // An invoice's withholding is recorded on one payment only.
    ExecSQLValues(q, QStringLiteral("select first 1 m.SEQUENCENO from %1 d join %2 m on m.%3 = d.%3 where d.%4 = ? and "
                                    "d.PPH23AMOUNT <> 0 and d.%3 <> ?")
                         .arg(side.Allocation, side.Header, side.HeaderKey, side.InvoiceKey),
                  {invoiceID, paymentID});
    const QString other = q.Eof() ? QString() : q.Fields(0).AsString();
    q.Close();
    return other;
}

Currency PPh23Withheld(const TPaymentAllocationBase& a, const TPPh23Withholding& tax)
{
    // Both raw values carry the Currency scale, so dividing by 100 times that scale removes the
    // percent and one scale, leaving a raw amount. For 1,000,000 at 2 percent this gives 20,000.
    // The division is done once at the end, with halves rounded away from zero, and the fiscal
    // rate plays no part in it.
    return SalesAmounts::RawRatio({a.AmountBeforeTax.Raw(), tax.Rate.Raw()}, {100 * Currency::Scale},
                                  SalesAmounts::TRounding::HalfAway);
}

void ApplyPPh23(TPaymentAllocationBase& a, int taxID, const TPPh23Withholding& tax, Currency withheld,
                const QString& certificateNo, Currency net)
{
    a.TaxPPh23 = taxID;
    a.PPh23Rate = tax.Rate;
    a.PPh23Amount = withheld;
    a.PPh23Account = tax.Account;
    // Trimmed before it is cut, so leading blanks do not use up the 30 characters.
    a.PPh23Number = certificateNo.trimmed().left(30);
    // The payment amount is replaced by the net the caller worked out; this function does not
    // subtract the withholding itself.
    a.PaymentAmount = net;
}

TPaymentBank ReadPaymentBank(TIBSQL& q, const QString& account)
{
    // Only accounts of type 7 that are not suspended qualify, so other accounts get the same
    // message as an unknown one. The left join lets an account without a currency through, with
    // rate type 0 and exchange rate 1.
    ExecSQLValues(q, QStringLiteral("select g.CURRENCYID, coalesce(c.EXCHANGERATETYPE, 0), coalesce(c.EXCHANGERATE, 1) from "
                                    "GLACCNT g left join CURRENCY c on c.CURRENCYID = g.CURRENCYID where g.GLACCOUNT = ? "
                                    "and g.ACCOUNTTYPE = 7 and coalesce(g.SUSPENDED, 0) = 0"),
                  {account});
    if (q.Eof()) {
        q.Close();
        throw Exception(
            Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_BANK.Text() + QLatin1Char('\'') + account + QLatin1Char('\'')}));
    }
    TPaymentBank bank{DocumentFields::IntOf(q, 0), DocumentFields::IntOf(q, 1), DocumentFields::RateOf(q, 2)};
    q.Close();
    return bank;
}

void FillPaymentPosting(const TPaymentHeaderBase& h, int userID, bool bankForeign, TPaymentPostingBase& p)
{
    p.GLHistID = h.GLHistID;
    p.ChequeDate = h.ChequeDate;
    p.UserID = userID;
    p.Description = h.Description;
    p.Void = h.Void;
    p.DeptID = h.DeptID;
    p.ProjectID = h.ProjectID;
    p.BankCurrencyID = h.BankCurrencyID;
    // Decided by the caller; the header holds the bank's currency but not the home currency to
    // compare it with.
    p.BankForeign = bankForeign;
    p.Fiscal = h.FiscalPayment;
    p.Rate = h.Rate;
    p.BankRateType = h.BankRateType;
    p.BankAccount = h.BankAccount;
    p.ChequeAmount = h.ChequeAmount;
    // The message is prepared in advance, so the posting carries the finished text along with its
    // data.
    p.NoDiscountAccountText = Format(MSG_ERROR_EMPTY.Text(), {STR_PI_DISCOUNT_ACCOUNT.Text()});
}

void FillPostingInvoice(const TPaymentAllocationBase& a, TPaymentPostingInvoice& i)
{
    // Copies only what both sides share. The amount paid on the invoice is not set here, so the
    // caller has to supply it.
    i.Discounts = a.Discounts;
    i.PPh23Amount = a.PPh23Amount;
    i.PPh23Account = a.PPh23Account;
    i.FiscalRate = a.FiscalRate;
    i.InvoiceDate = a.InvoiceDate;
    i.InvoiceRate = a.InvoiceRate;
}

void DeletePaymentAllocations(TIBSQL& q, const TPaymentSide& side, int id)
{
    // Discounts have to go first: they are found through the allocation rows, and once those are
    // deleted the subselect would match nothing and the discounts would stay behind.
    ExecSQLValues(q, QStringLiteral("delete from %1 where %2 in (select %2 from %3 where %4 = ?)")
                         .arg(side.Discount, side.AllocationKey, side.Allocation, side.HeaderKey),
                  {id});
    ExecSQLValues(q, QStringLiteral("delete from %1 where %2 = ?").arg(side.Allocation, side.HeaderKey), {id});
}

void WriteAllocationDiscounts(TIBSQL& q, const TPaymentSide& side, int rowID,
                              const std::vector<TARPaymentDiscount>& discounts)
{
    // Numbering starts at 1 on each call and existing rows are not looked at, so earlier discounts
    // of the allocation have to be deleted beforehand. The row ID must be that of the stored
    // allocation.
    int seq = 1;
    for (const TARPaymentDiscount& d : discounts)
        ExecSQLValues(q,
                      QStringLiteral("insert into %1 (%2, SEQ, %3, DISCOUNT, DEPTID, PROJECTID) values (?, ?, ?, ?, ?, ?)")
                          .arg(side.Discount, side.AllocationKey, side.DiscountAccount),
                      {rowID, seq++, d.Account, QVariant::fromValue(d.Amount), IdOrNull(d.DeptID), IdOrNull(d.ProjectID)});
}

void TPaymentHeaderEdits::SetRate(Currency rate)
{
    // A rate of 0 is accepted only while no party is chosen, and a negative one never. The test
    // comes before EditHeader, so a refused rate leaves the header unchanged.
    if ((PaymentPartyID() > 0 && rate.Raw() == 0) || rate.Raw() < 0)
        throw Exception(ProjectResourceString::ERR_RATE_ZERO.Text());
    EditHeader().Rate = rate;
    // Called after the header has the new rate, so that code reacting to the change can read it
    // there.
    RateChanged();
}
