/*
 * Turns an in-memory sales invoice into stored rows and a ledger posting, so that tests can save,
 * change and save again as often as they need. Lines are built first with their amounts and
 * accounts, then the save replaces the invoice's rows and hands the poster a record derived from
 * the same invoice. Nothing here commits or writes item history; both are left to the caller, on
 * the same query's transaction.
 */
#include "InvoicePosting.h"
#include "support/LedgerFixture.h"

#include "core/UtilityAmount.h"
#include "core/UtilityDefAccount.h"
#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"

namespace ledgertest {

TItemRecord SalesLine(const char* itemNo, const char* qty, const char* price, const char* cost, const char* discount,
                      const char* ratio)
{
    TItemRecord r;
    r.ItemNo = QString::fromLatin1(itemNo);
    r.UnitRatio = Currency::FromString(QString::fromLatin1(ratio));
    // NewQty is held in base units: a quantity of 2 with a ratio of 12 becomes 24. The ratio must
    // therefore be set before this line.
    r.NewQty = Currency::FromString(QString::fromLatin1(qty)) * r.UnitRatio;
    r.NewValue = Currency::FromString(QString::fromLatin1(price));
    r.LineCost = Currency::FromString(QString::fromLatin1(cost));
    r.DiscountAmount = Currency::FromString(QString::fromLatin1(discount));
    // Only the item number S makes a service line, and the type set here then picks the revenue
    // account below.
    r.ItemType = r.ItemNo == QLatin1String("S") ? 2 : 0;
    r.SalesAccount = r.ItemType == 2 ? QString(Accounts::ServiceRevenue) : QString(Accounts::Sales);
    r.SalesDiscountAccount = QString(Accounts::SalesDiscount);
    r.CogsAccount = QString(Accounts::COGS);
    r.InventoryAccount = QString(Accounts::Inventory);
    r.TransitAccount = QString(Accounts::GoodsInTransit);
    return r;
}

// Lines with a zero or negative quantity add nothing. An amount of 10000 with a discount of 500
// and an allocation of 200 adds 9300; freight, taxes and the cash discount stay outside the sum.
Currency InvoiceSubtotal(const SalesInvoice& inv)
{
    Currency s;
    for (const TItemRecord& r : inv.Items)
        if (r.NewQty > Currency())
            s += ItemRecordAmount(r) - r.DiscountAmount - r.AllocatedAmount;
    return s;
}

TSalesInvoicePosting Posting(const SalesInvoice& inv, int userID)
{
    TSalesInvoicePosting p;
    p.InvoiceID = inv.ID;
    p.InvoiceNo = inv.Number;
    p.GLHistID = inv.GLHistID;
    p.InvoiceDate = inv.Date;
    p.CustomerID = inv.CustomerID;
    p.UserID = userID;
    p.DeliveryOrder = inv.DeliveryOrder;
    p.CurrencyID = inv.CurrencyID;
    // Currency 1 counts as the home currency; any other ID marks the customer as foreign.
    p.CustomerForeign = inv.CurrencyID != 1;
    p.Rate = inv.Rate;
    p.RateType = inv.RateType;
    p.ARAccount = inv.ARAccount;
    p.Subtotal = InvoiceSubtotal(inv);
    p.Freight = inv.Freight;
    p.FreightAccount = inv.FreightAccount;
    p.ProjectID = inv.ProjectID;
    p.CashDiscount = inv.CashDiscount;
    p.Tax1 = inv.Tax1;
    p.Tax2 = inv.Tax2;
    p.Tax1Account = inv.Tax1Account;
    p.Tax2Account = inv.Tax2Account;
    p.TaxableTotal1 = inv.TaxableTotal1;
    p.TaxableTotal2 = inv.TaxableTotal2;
    p.DiscountTax1 = inv.DiscountTax1;
    p.DiscountTax2 = inv.DiscountTax2;
    p.TaxInclusive = inv.TaxInclusive;
    p.HalfAwayRounding = inv.HalfAwayRounding;
    p.DepositTo = inv.DepositTo;
    p.Payment = inv.Payment;
    p.ChequeDate = inv.Date;
    p.BankForeign = inv.BankForeign;
    p.BankRateType = inv.BankRateType;
    p.Items = inv.Items;
    p.DownPayments = inv.DownPayments;
    p.DownPaymentTotal = inv.DownPaymentTotal;
    return p;
}

void SaveSalesInvoice(TIBSQL& q, const SalesInvoice& inv, TPost_SI& post, int userID)
{
    // The old lines go first, so a line dropped from the invoice leaves no row behind and the
    // numbering can restart at 1.
    ExecSQLValues(q, QStringLiteral("delete from ARINVDET where ARINVOICEID = ?"), {inv.ID});
    ExecSQLValues(q, QStringLiteral("update or insert into ARINV (ARINVOICEID, INVOICENO, DELIVERYORDER, INVOICEDATE, "
                                    "CUSTOMERID, GLHISTID, WAREHOUSEID, RATE, RATETYPE, ARACCOUNT, FREIGHT, CASHDISCOUNT, "
                                    "TAX1AMOUNT, TAX2AMOUNT, PAYMENT, DEPOSITTO) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                    "?, ?, ?, ?, ?) matching (ARINVOICEID)"),
                  {inv.ID, inv.Number, inv.DeliveryOrder ? 1 : 0, QVariant::fromValue(inv.Date), inv.CustomerID,
                   inv.GLHistID, inv.WarehouseID, QVariant::fromValue(inv.Rate), inv.RateType, inv.ARAccount,
                   QVariant::fromValue(inv.Freight), QVariant::fromValue(inv.CashDiscount),
                   QVariant::fromValue(inv.Tax1), QVariant::fromValue(inv.Tax2), QVariant::fromValue(inv.Payment),
                   inv.DepositTo});
    int seq = 0;
    for (const TItemRecord& r : inv.Items)
        ExecSQLValues(q, QStringLiteral("insert into ARINVDET (ARINVOICEID, SEQ, ITEMNO, QUANTITY, UNITRATIO, UNITPRICE, "
                                        "ITEMHISTID, WAREHOUSEID, DEPTID, PROJECTID) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {inv.ID, ++seq, r.ItemNo, QVariant::fromValue(r.NewQty / CurrOrOne(r.UnitRatio)),
                       QVariant::fromValue(r.UnitRatio), QVariant::fromValue(r.NewValue), r.ItemHistID,
                       r.NewWarehouseID != 0 ? r.NewWarehouseID : inv.WarehouseID, r.DeptID, r.ProjectID});
    q.Close();

    // Posting comes last, once the header and lines it belongs to are in place.
    post.Post(q, Posting(inv, userID));
}

} // namespace ledgertest
