/*
 * Saves again the documents of the month after a period end whose gain or loss rests on balances
 * of the closed month. Each of the four public routines runs one query for the foreign-currency
 * documents of one kind and hands it to RepostAll, which collects the keys and calls the matching
 * routine from GainOrLossServices() once per key. Those routines have to be set in that shared
 * object beforehand: a missing one stops the run as soon as a document needs it. All writing
 * happens in the caller's transaction, which is neither committed nor rolled back here.
 */
#include "ledger/GainOrLoss.h"

#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "ledger/PeriodEndText.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <QtWidgets/QProgressBar>
#include <vector>

TGainOrLossServices& GainOrLossServices()
{
    // One object for the whole program, made on the first call with its four routines empty.
    // Callers get a reference, so a routine assigned once is seen by every later period end.
    static TGainOrLossServices services;
    return services;
}

// Only the month and year of date matter: 15 December 2023 gives 1 January 2024 and 31 January
// 2024.
void TGainOrLoss::NextMonth(TDateTime date, TDateTime& first, TDateTime& last)
{
    int year, month, day;
    DecodeDate(date, year, month, day);
    // December counts up to 13 and has to wrap to January of the next year before EncodeDate sees
    // it.
    if (++month > 12) {
        month = 1;
        ++year;
    }
    first = EncodeDate(year, month, 1);
    // One day before the first of the following month, so the length of the month and leap years
    // need no table: 1 February 2024 leads to 1 March and back to 29 February.
    last = IncDay(IncMonth(first, 1), -1);
}

void TGainOrLoss::RepostAll(TIBSQL& query, const TRepostDocument& repost, const QString& what, TIBDatabase* database,
                            TIBTransaction* transaction, QProgressBar* bar, int userID)
{
    // The keys are read out completely and the query is closed before the first document is saved,
    // because saving writes in the same transaction and may change the very rows the query
    // selects.
    std::vector<int> ids;
    for (; !query.Eof(); query.Next())
        ids.push_back(query.Fields(0).AsInteger());
    query.Close();
    // This comes before the test for a routine, so a period end with nothing to post again goes
    // through even where no routine was set.
    if (ids.empty())
        return;
    // Documents whose gain or loss is out of date and no routine to post them again: the
    // period end must not go through as if they had been.
    if (!repost)
        throw Exception(Format(PeriodEndText::CANNOT_REPOST.Text(), {what, int(ids.size())}));
    // The bar is optional; with a null pointer the documents are saved all the same, without
    // progress.
    if (bar) {
        bar->setValue(0);
        bar->setMaximum(int(ids.size()));
    }
    // Documents are saved in the order of the query, by ascending key. An exception from the
    // routine leaves the loop at once, and it is for the caller to undo what was already written
    // in the transaction.
    for (int id : ids) {
        repost(database, transaction, userID, id);
        if (bar)
            bar->setValue(bar->value() + 1);
    }
}

void TPaymentGorL::RepostVendorPayments(TIBDatabase* database, TIBTransaction* transaction, QProgressBar* bar,
                                        TDateTime date, int userID, int homeCurrencyID, TIBSQL& query)
{
    TDateTime first, last;
    NextMonth(date, first, last);
    int year, month, day;
    DecodeDate(first, year, month, day);
    // Takes cheques dated in the next month, of vendors outside the home currency, that pay at
    // least one invoice dated on or before the period end. For 31 January 2024 month is 2 and year
    // 2024. The values fill the question marks by position, so their order must follow the text;
    // RepostAll reads column 0, so ChequeID has to stay first.
    ExecSQLValues(query,
                  QStringLiteral("Select a.ChequeID, a.GLHistID, a.Rate, p.CurrencyID from APCheq a inner join PersonData p "
                                 "on p.ID = a.VendorID where extract(month from a.ChequeDate)= ? and extract(year "
                                 "from a.Chequedate) = ? and p.CurrencyID <> ? and a.ChequeID in (select "
                                 "c.ChequeID from APInvChq c, APInv i where i.APInvoiceID = c.APInvoiceID and "
                                 "i.InvoiceDate <= ? )order by a.ChequeID "),
                  {month, year, homeCurrencyID, QVariant::fromValue(date)});
    RepostAll(query, GainOrLossServices().RepostVendorPayment, PeriodEndText::VENDOR_PAYMENTS.Text(), database,
              transaction, bar, userID);
}

void TPaymentGorL::RepostCustomerReceipts(TIBDatabase* database, TIBTransaction* transaction, QProgressBar* bar,
                                          TDateTime date, int userID, int homeCurrencyID, TIBSQL& query)
{
    TDateTime first, last;
    NextMonth(date, first, last);
    int year, month, day;
    DecodeDate(first, year, month, day);
    // The same choice for receipts, through the invoices they settle, with the further condition
    // FiscalPmt = 0. PaymentID must remain the first column, since that is the key RepostAll
    // passes on.
    ExecSQLValues(query,
                  QStringLiteral("Select a.PaymentID, a.GLHistID, a.Rate, a.OverPay, p.CurrencyID from ARPmt a inner join "
                                 "PersonData p on p.ID = a.BilltoID where extract(month from a.ChequeDate)= ? and "
                                 "extract(year from a.Chequedate) = ? and p.CurrencyID <> ? and a.PaymentID "
                                 "in (select c.PaymentID from ARInvPmt c, ARInv i where i.ARInvoiceID = c.ARInvoiceID and "
                                 "i.InvoiceDate <= ?) and FiscalPmt = 0 order by a.PaymentID"),
                  {month, year, homeCurrencyID, QVariant::fromValue(date)});
    RepostAll(query, GainOrLossServices().RepostCustomerReceipt, PeriodEndText::CUSTOMER_RECEIPTS.Text(), database,
              transaction, bar, userID);
}

void TDPGainOrLoss::RepostPurchaseInvoicesWithDP(TIBDatabase* database, TIBTransaction* transaction, QProgressBar* bar,
                                                 TDateTime date, int userID, int homeCurrencyID, TIBSQL& query)
{
    TDateTime first, last;
    NextMonth(date, first, last);
    // The first day after the next month serves as an exclusive upper bound: for a period end of
    // 31 January 2024 the invoices lie after 31 January and before 1 March.
    const TDateTime afterNext = IncDay(last, 1);
    // Joins each invoice to the documents its APDPDet rows point to and keeps it when one of them
    // is dated on or before the period end. An invoice with several such rows would come back
    // several times; distinct makes sure it is posted again once.
    ExecSQLValues(query,
                  QStringLiteral("Select distinct a.APInvoiceID from APInv a inner join PersonData p on p.ID = a.VendorID "
                                 "and p.CurrencyID <> ? inner join APDPDet d on a.APInvoiceId = d.APInvoiceId inner join "
                                 "APInv dm on d.DPID = dm.APInvoiceId and dm.InvoiceDate <= ? where a.InvoiceDate > ? and "
                                 "a.InvoiceDate < ? order by 1"),
                  {homeCurrencyID, QVariant::fromValue(date), QVariant::fromValue(date), QVariant::fromValue(afterNext)});
    RepostAll(query, GainOrLossServices().RepostPurchaseInvoice, PeriodEndText::PURCHASE_INVOICES.Text(), database,
              transaction, bar, userID);
}

void TDPGainOrLoss::RepostSalesInvoicesWithDP(TIBDatabase* database, TIBTransaction* transaction, QProgressBar* bar,
                                              TDateTime date, int userID, int homeCurrencyID, TIBSQL& query)
{
    TDateTime first, last;
    NextMonth(date, first, last);
    const TDateTime afterNext = IncDay(last, 1);
    // The sales counterpart through ARDPDet. The date is bound twice, first as the latest date of
    // the linked document and then as the exclusive lower bound of the invoice itself.
    ExecSQLValues(query,
                  QStringLiteral("Select distinct a.ARInvoiceID from ARInv a inner join PersonData p on p.ID = a.CustomerID "
                                 "and p.CurrencyID <> ? inner join ARDPDet d on a.ARInvoiceId = d.ARInvoiceId inner join "
                                 "ARInv dm on d.DPID = dm.ARInvoiceId and dm.InvoiceDate <= ? where a.InvoiceDate > ? and "
                                 "a.InvoiceDate < ? order by 1"),
                  {homeCurrencyID, QVariant::fromValue(date), QVariant::fromValue(date), QVariant::fromValue(afterNext)});
    RepostAll(query, GainOrLossServices().RepostSalesInvoice, PeriodEndText::SALES_INVOICES.Text(), database,
              transaction, bar, userID);
}
