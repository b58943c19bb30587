#pragma once
// The sales invoice's remembered header values and running totals. The invoice's data module
// owns one: it remembers the stored invoice's values when the invoice goes into edit, works the
// totals out into it whenever the lines, taxes or down payments change, and its posting, its
// discount check and its window's footer read the totals from here. Each value is written
// through its own setter, which stores it and does nothing else; nothing here checks anything.
//
// The subtotal is held as an exact 4-decimal currency amount (a floating-point number cannot
// hold the subtotals of the largest invoices to the last decimal).

#include "rtl/Currency.h"
#include "rtl/DateTime.h"

#include <QtCore/QString>

class TMasterSales {
public:
    // ---- remembered when a stored invoice goes into edit (cleared for a new invoice)
    const QString& InvoiceNo() const { return FInvoiceNo; }
    void SetInvoiceNo(const QString& value) { FInvoiceNo = value; }
    int CustomerID() const { return FCustomerID; }
    void SetCustomerID(int value) { FCustomerID = value; }
    const QString& ARAccount() const { return FARAccount; }
    void SetARAccount(const QString& value) { FARAccount = value; }
    int WarehouseID() const { return FWarehouseID; }
    void SetWarehouseID(int value) { FWarehouseID = value; }
    TDateTime InvoiceDate() const { return FInvoiceDate; }
    void SetInvoiceDate(TDateTime value) { FInvoiceDate = value; }
    TDateTime TaxDate() const { return FTaxDate; }
    void SetTaxDate(TDateTime value) { FTaxDate = value; }
    const QString& CashDiscPC() const { return FCashDiscPC; }
    void SetCashDiscPC(const QString& value) { FCashDiscPC = value; }
    Currency CashDiscount() const { return FCashDiscount; }
    void SetCashDiscount(Currency value) { FCashDiscount = value; }
    // What the stored invoice owed when it went into edit.
    Currency TotalOwing() const { return FTotalOwing; }
    void SetTotalOwing(Currency value) { FTotalOwing = value; }

    // ---- running totals
    // The sum of the lines' amounts.
    Currency SubTotal() const { return FSubTotal; }
    void SetSubTotal(Currency value) { FSubTotal = value; }
    // The invoice's own first and second tax, in the invoice's currency.
    Currency Tax1Amount() const { return FTax1Amount; }
    void SetTax1Amount(Currency value) { FTax1Amount = value; }
    Currency Tax2Amount() const { return FTax2Amount; }
    void SetTax2Amount(Currency value) { FTax2Amount = value; }
    // The taxes of the down payments used, in the invoice's currency.
    Currency DPTax1Amount() const { return FDPTax1Amount; }
    void SetDPTax1Amount(Currency value) { FDPTax1Amount = value; }
    Currency DPTax2Amount() const { return FDPTax2Amount; }
    void SetDPTax2Amount(Currency value) { FDPTax2Amount = value; }
    // The lines' taxable amounts.
    Currency TaxableAmount1() const { return FTaxableAmount1; }
    void SetTaxableAmount1(Currency value) { FTaxableAmount1 = value; }
    Currency TaxableAmount2() const { return FTaxableAmount2; }
    void SetTaxableAmount2(Currency value) { FTaxableAmount2 = value; }
    // The taxable amounts of the down payments used.
    Currency DPTaxableAmount1() const { return FDPTaxableAmount1; }
    void SetDPTaxableAmount1(Currency value) { FDPTaxableAmount1 = value; }
    Currency DPTaxableAmount2() const { return FDPTaxableAmount2; }
    void SetDPTaxableAmount2(Currency value) { FDPTaxableAmount2 = value; }
    // The part of each tax that falls on the cash discount.
    Currency Tax1OnDiscount() const { return FTax1OnDiscount; }
    void SetTax1OnDiscount(Currency value) { FTax1OnDiscount = value; }
    Currency Tax2OnDiscount() const { return FTax2OnDiscount; }
    void SetTax2OnDiscount(Currency value) { FTax2OnDiscount = value; }
    // The invoice amount worked out from the totals above.
    Currency InvoiceAmount() const { return FInvoiceAmount; }
    void SetInvoiceAmount(Currency value) { FInvoiceAmount = value; }
    // The gross amounts of the down payments used.
    Currency DPTotal() const { return FDPTotal; }
    void SetDPTotal(Currency value) { FDPTotal = value; }

private:
    QString FInvoiceNo;
    int FCustomerID = -1;
    QString FARAccount;
    int FWarehouseID = -1;
    TDateTime FInvoiceDate;
    TDateTime FTaxDate;
    QString FCashDiscPC;
    Currency FCashDiscount;
    Currency FTotalOwing;
    Currency FSubTotal;
    Currency FTax1Amount, FTax2Amount;
    Currency FDPTax1Amount, FDPTax2Amount;
    Currency FTaxableAmount1, FTaxableAmount2;
    Currency FDPTaxableAmount1, FDPTaxableAmount2;
    Currency FTax1OnDiscount, FTax2OnDiscount;
    Currency FInvoiceAmount;
    Currency FDPTotal;
};
