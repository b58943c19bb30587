#include "InvoicePosting.h"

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
    r.NewQty = Currency::FromString(QString::fromLatin1(qty)) * r.UnitRatio;
    r.NewValue = Currency::FromString(QString::fromLatin1(price));
    r.LineCost = Currency::FromString(QString::fromLatin1(cost));
    r.DiscountAmount = Currency::FromString(QString::fromLatin1(discount));
    r.ItemType = r.ItemNo == QLatin1String("S") ? 2 : 0;
    r.SalesAccount = r.ItemType == 2 ? QStringLiteral("4102") : QStringLiteral("4101");
    r.SalesDiscountAccount = QStringLiteral("4201");
    r.CogsAccount = QStringLiteral("5101");
    r.InventoryAccount = QStringLiteral("1301");
    r.TransitAccount = QStringLiteral("1302");
    return r;
}

Currency InvoiceSubtotal(const SalesInvoice& inv)
{
    Currency s;
    for (const TItemRecord& r : inv.Items)
        if (r.NewQty > Currency())
            s += ItemRecordAmount(r) - r.DiscountAmount - r.AllocatedAmount;
    return s;
}

void SaveSalesInvoice(TIBSQL& q, const SalesInvoice& inv, TPost_SI& post, int userID)
{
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

    const bool foreign = inv.CurrencyID != 1;
    const Currency subtotal = InvoiceSubtotal(inv);
    const Currency taxes = inv.TaxInclusive ? inv.Tax1 + inv.Tax2 : Currency();
    const Currency discountTaxes = inv.TaxInclusive ? inv.DiscountTax1 + inv.DiscountTax2 : Currency();
    TJurnalLineList lines;
    if (!inv.DeliveryOrder) {
        post.CheckSalesDiscountAccount = inv.CashDiscount != Currency();
        post.CheckCurrencyAccounts(q, inv.CurrencyID);
        post.CheckSalesDiscountAccount = false;
        if (!inv.DepositTo.isEmpty() && inv.Payment != Currency())
            post.AddPaymentLines(foreign, inv.BankForeign, inv.Payment, inv.Rate, inv.DepositTo, inv.ARAccount, inv.Date,
                                 inv.RateType, inv.BankRateType, lines);
        post.AddReceivableLine(foreign, inv.Freight + subtotal - taxes, inv.CashDiscount, inv.Rate, inv.ARAccount,
                               inv.RateType, lines);
        post.AddFreightLine(foreign, inv.FreightAccount, inv.Freight, inv.Rate, inv.RateType, inv.ProjectID, lines);
        post.AddCashDiscountLines(inv.Items, foreign, subtotal, inv.CashDiscount - discountTaxes, inv.Rate,
                                  GetDefAccntByNumberName(q, inv.CurrencyID, QStringLiteral("Sales Term Discount")),
                                  inv.RateType, inv.ProjectID, lines);
        post.AddItemDiscountLines(inv.Items, foreign, inv.Rate, inv.RateType, inv.ProjectID, lines);
        const QString taxReceivable = foreign ? GetDefaultARAccount(q, 1) : inv.ARAccount;
        post.AddTaxLines(taxReceivable, inv.Tax1Account, inv.Tax1, lines);
        post.AddTaxLines(taxReceivable, inv.Tax2Account, inv.Tax2, lines);
        post.AddDownPaymentLines(q, inv.CurrencyID, inv.RateType, inv.ARAccount, inv.Rate, inv.DownPaymentTotal,
                                 inv.DownPayments, lines, false, TDetailProject(), inv.Date);
    }
    post.AddItemLines(q, inv.Items, inv.Date, foreign, inv.Rate, inv.Tax1, inv.Tax2, inv.TaxableTotal1,
                      inv.TaxableTotal2, subtotal - taxes - discountTaxes, inv.DiscountTax1, inv.DiscountTax2, lines,
                      inv.TaxInclusive, inv.DeliveryOrder, inv.HalfAwayRounding, inv.RateType, false, TDetailProject());
    CheckDoubleEntry(lines);
    TJurnalRec header(inv.GLHistID, QString(), QString(), QString(), inv.Date, QVariant(inv.CustomerID), inv.ID, userID);
    post.Post(q, header, inv.Number, inv.DeliveryOrder ? 1 : 0, lines);
}

} // namespace ledgertest
