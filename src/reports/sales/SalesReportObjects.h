#pragma once
// The query objects of the sales document lists, the open orders and quotations and the document
// histories: each describes one selectable procedure of the company database to the report
// generator (its name, its key column and the columns a report may show, with their captions,
// widths, value lists and drill lines). The generator finds them in the object registry by the
// procedure's name.

#include "model/property/NvLookupProperty.h"
#include "model/property/NvObjectProperty.h"
#include "model/table/NvCustomObject.h"

// GET_SALESARINV(invoice): an invoice's sales amount, cost of goods sold, gross profit and its
// margin, the receipt that paid it last and its last return; a click opens the invoice.
class TNvObjGet_SalesARINV : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGet_SalesARINV)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvCurrencyProperty SalesAmount{this, "SalesAmount"};
    TNvCurrencyProperty CostOfGoodSold{this, "CostOfGoodSold"};
    TNvCurrencyProperty GrossProfit{this, "GrossProfit"};
    TNvCurrencyProperty PercentGrossProfit{this, "PercentGrossProfit"};
    TNvLUCustomerReceiptSlsByItemDetProperty LastPayment{this, "LastPayment"};
    TNvLUSalesReturnSimpleProperty LastReturn{this, "LastReturn"};
    void DefineFields() override;
};

// GET_SALESARREFUND(return): the same four figures of a sales return; a click opens the return.
class TNvObjGet_SalesARREFUND : public TNvObjGet_SalesARINV {
    NV_OBJECT_CLASS(TNvObjGet_SalesARREFUND)
public:
    using TNvObjGet_SalesARINV::TNvObjGet_SalesARINV;
    void DefineFields() override;
};

// VIEW_SR(return, customer): a return's amounts, taxes, returned cost and item discount.
class TNvObjView_SR : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjView_SR)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvCurrencyProperty InvoiceAmount{this, "InvoiceAmount"};
    TNvCurrencyProperty InvoiceBaseAmount{this, "InvoiceBaseAmount"};
    TNvCurrencyProperty BaseTaxAmount{this, "BaseTaxAmount"};
    TNvCurrencyProperty TaxAmount{this, "TaxAmount"};
    TNvCurrencyProperty ReturnAmount{this, "ReturnAmount"};
    TNvCurrencyProperty ReturnBaseAmount{this, "ReturnBaseAmount"};
    TNvCurrencyProperty GrossProfit{this, "GrossProfit"};
    TNvCurrencyProperty GrossProfitPrime{this, "GrossProfitPrime"};
    TNvCurrencyProperty ReturnCostAmount{this, "ReturnCostAmount"};
    TNvCurrencyProperty ReturnCostBaseAmount{this, "ReturnCostBaseAmount"};
    TNvCurrencyProperty DefQuantity{this, "DefQuantity"};
    TNvCurrencyProperty Disc{this, "Disc"};
    void DefineFields() override;
};

// GET_OTHERSODATA(order) and GET_OTHERQUOTEDATA(quotation): a document's discount levels, total,
// taxes and status (proceeded, closed, queue, waiting); a click opens the document.
class TNvObjGet_OtherSOData : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGet_OtherSOData)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvCurrencyProperty DiscLvl1{this, "DiscLvl1"};
    TNvCurrencyProperty DiscLvl2{this, "DiscLvl2"};
    TNvCurrencyProperty DiscLvl3{this, "DiscLvl3"};
    TNvCurrencyProperty DiscLvl4{this, "DiscLvl4"};
    TNvCurrencyProperty DiscLvl5{this, "DiscLvl5"};
    TNvCurrencyProperty InvoiceAmount{this, "InvoiceAmount"};
    TNvIntegerProperty Status{this, "Status"};
    TNvCurrencyProperty TaxAmount{this, "TaxAmount"};
    void DefineFields() override;
};

class TNvObjGet_OtherQuoteData : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGet_OtherQuoteData)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvCurrencyProperty DiscLvl1{this, "DiscLvl1"};
    TNvCurrencyProperty DiscLvl2{this, "DiscLvl2"};
    TNvCurrencyProperty DiscLvl3{this, "DiscLvl3"};
    TNvCurrencyProperty DiscLvl4{this, "DiscLvl4"};
    TNvCurrencyProperty DiscLvl5{this, "DiscLvl5"};
    TNvCurrencyProperty InvoiceAmount{this, "InvoiceAmount"};
    TNvCurrencyProperty TaxAmount{this, "TaxAmount"};
    TNvIntegerProperty Status{this, "Status"};
    void DefineFields() override;
};

// GET_VALUE_SODET(line, order) and GET_VALUE_QUOTEDET(line, quotation): a line's discount, amount
// and status (full shipped, closed, on process, waiting); a click opens the document. Two query
// objects of their own, each straight on the procedure base, with the same columns.
#define NV_SALES_LINE_VALUE_COLUMNS                                                                \
    TNvCurrencyProperty ItemDiscAmt{this, "ItemDiscAmt"};                                          \
    TNvCurrencyProperty DiscLvl1{this, "DiscLvl1"};                                                \
    TNvCurrencyProperty DiscLvl2{this, "DiscLvl2"};                                                \
    TNvCurrencyProperty DiscLvl3{this, "DiscLvl3"};                                                \
    TNvCurrencyProperty DiscLvl4{this, "DiscLvl4"};                                                \
    TNvCurrencyProperty DiscLvl5{this, "DiscLvl5"};                                                \
    TNvCurrencyProperty TotalPrice{this, "TotalPrice"};                                            \
    TNvIntegerProperty Status{this, "Status"};

class TNvObjGet_Value_SODet : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGet_Value_SODet)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    NV_SALES_LINE_VALUE_COLUMNS
    void DefineFields() override;
};

class TNvObjGet_Value_QuoteDet : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGet_Value_QuoteDet)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    NV_SALES_LINE_VALUE_COLUMNS
    void DefineFields() override;
};

#undef NV_SALES_LINE_VALUE_COLUMNS

// SO_HISTORY(order, line): the delivery orders (type 0) and invoices (type 1) made from an order
// line; DO_HISTORY(delivery, line): the returns (type 0) and invoices (type 1) of a delivery
// line. A click on a use's number, date or quantity opens the using document.
class TNvObjSO_HISTORY : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjSO_HISTORY)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvIntegerProperty Seq{this, "Seq"};
    TNvVarchar30Property InvoiceNo{this, "InvoiceNo"};
    TNvDateProperty InvoiceDate{this, "InvoiceDate"};
    TNvCurrencyProperty InvoiceQuantity{this, "InvoiceQuantity"};
    TNvIntegerProperty InvoiceType{this, "InvoiceType"};
    TNvIntegerProperty InvoiceHistID{this, "InvoiceHistID"};
    void DefineFields() override;
};

class TNvObjDO_HISTORY : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjDO_HISTORY)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvIntegerProperty Seq{this, "Seq"};
    TNvVarchar30Property InvoiceNo{this, "InvoiceNo"};
    TNvDateProperty InvoiceDate{this, "InvoiceDate"};
    TNvCurrencyProperty InvoiceQuantity{this, "InvoiceQuantity"};
    TNvCurrencyProperty InvoiceControlQty{this, "InvoiceControlQty"};
    TNvIntegerProperty InvoiceType{this, "InvoiceType"};
    TNvIntegerProperty InvoiceHistID{this, "InvoiceHistID"};
    void DefineFields() override;
};

// QUOTE_HISTORY(quotation, line): the orders (source 1), deliveries (2) and invoices (3) made
// from a quotation line; a click opens the using document.
class TNvObjQUOTE_HISTORY : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjQUOTE_HISTORY)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvIntegerProperty Seq{this, "Seq"};
    TNvVarchar30Property InvoiceNo{this, "InvoiceNo"};
    TNvDateProperty InvoiceDate{this, "InvoiceDate"};
    TNvCurrencyProperty InvoiceQuantity{this, "InvoiceQuantity"};
    TNvIntegerProperty InvoiceType{this, "InvoiceType"};
    void DefineFields() override;
};

// GETDOWNPAYMENTBYARINV(down-payment invoice): the down payment, what invoices used of it and
// what is left.
class TNvObjGetDownPaymentByArInv : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGetDownPaymentByArInv)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvIntegerProperty ARInvoiceId{this, "ARInvoiceId"};
    TNvCurrencyProperty AmountDP{this, "AmountDP"};
    TNvCurrencyProperty UsedDP{this, "UsedDP"};
    TNvCurrencyProperty AvailableDP{this, "AvailableDP"};
    void DefineFields() override;
};

// GET_ITEMHASSALES(from, to): the items with sales.
class TNvObjGet_ItemHasSales : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGet_ItemHasSales)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvLUItemProperty ItemNo{this, "ItemNo"};
    void DefineFields() override;
};

// GET_SALESPERITEM(item, from, to): an item's sold quantity, sales amount, cost, profit and
// margin; a click opens the item's sales detail for the dates of the clicked column, showing the
// clicked figure.
class TNvObjGet_SalesPerItem : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGet_SalesPerItem)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvCurrencyProperty SalesQty{this, "SalesQty"};
    TNvCurrencyProperty SalesAmount{this, "SalesAmount"};
    TNvCurrencyProperty CostOfGoodSold{this, "CostOfGoodSold"};
    TNvCurrencyProperty GrossProfit{this, "GrossProfit"};
    TNvCurrencyProperty PercentGrossProfit{this, "PercentGrossProfit"};
    void DefineFields() override;
};

// GET_SALESITEMPERINVOICE(item, from, to): an item's invoice and return lines; a click opens the
// sales invoice or the sales return by the row's type.
class TNvObjGet_SalesItemPerInvoice : public TNvObjGet_SalesPerItem {
    NV_OBJECT_CLASS(TNvObjGet_SalesItemPerInvoice)
public:
    using TNvObjGet_SalesPerItem::TNvObjGet_SalesPerItem;
    TNvVarchar30Property InvoiceNo{this, "InvoiceNo"};
    TNvDateProperty InvoiceDate{this, "InvoiceDate"};
    TNvVarchar2000Property InvoiceDescription{this, "InvoiceDescription"};
    TNvIntegerProperty InvoiceType{this, "InvoiceType"};
    TNvLUCustomerProperty PersonID{this, "PersonID"};
    TNvLUSalesmanProperty Salesman{this, "Salesman"};
    TNvLUSalesInvoiceSlsByItemDetProperty SalesInvoice{this, "SalesInvoice"};
    TNvLUSimpleDeliveryOrderProperty DeliveryOrder{this, "DeliveryOrder"};
    TNvLUSimpleSalesOrderProperty SalesOrder{this, "SalesOrder"};
    TNvLUCustomerReceiptSlsByItemDetProperty LastPayment{this, "LastPayment"};
    TNvVarchar240Property ItemOvDesc{this, "ItemOvDesc"};
    TNvCurrencyProperty InvoiceQty{this, "InvoiceQty"};
    TNvCurrencyProperty UnitPrice{this, "UnitPrice"};
    TNvVarchar3Property ItemUnit{this, "ItemUnit"};
    TNvVarchar20Property ItemDisc{this, "ItemDisc"};
    TNvCurrencyProperty ItemDiscAmt{this, "ItemDiscAmt"};
    TNvCurrencyProperty DiscLvl1{this, "DiscLvl1"};
    TNvCurrencyProperty DiscLvl2{this, "DiscLvl2"};
    TNvCurrencyProperty DiscLvl3{this, "DiscLvl3"};
    TNvCurrencyProperty DiscLvl4{this, "DiscLvl4"};
    TNvCurrencyProperty DiscLvl5{this, "DiscLvl5"};
    TNvCurrencyProperty ExtAmount{this, "ExtAmount"};
    TNvVarchar3Property TaxCodes{this, "TaxCodes"};
    TNvLUSimpleDepartmentProperty DeptID{this, "DeptID"};
    TNvLUSimpleProjectProperty ProjectID{this, "ProjectID"};
    TNvLUWareHSProperty Warehouse{this, "Warehouse"};
    TNvCurrencyProperty ControlQty{this, "ControlQty"};
    TNvIntegerProperty DetailSeq{this, "DetailSeq"};
    TNvVarchar80Property ItemReserved1{this, "ItemReserved1"};
    TNvVarchar80Property ItemReserved2{this, "ItemReserved2"};
    TNvVarchar80Property ItemReserved3{this, "ItemReserved3"};
    TNvVarchar80Property ItemReserved4{this, "ItemReserved4"};
    TNvVarchar80Property ItemReserved5{this, "ItemReserved5"};
    TNvVarchar80Property ItemReserved6{this, "ItemReserved6"};
    TNvVarchar80Property ItemReserved7{this, "ItemReserved7"};
    TNvVarchar80Property ItemReserved8{this, "ItemReserved8"};
    TNvVarchar80Property ItemReserved9{this, "ItemReserved9"};
    TNvVarchar80Property ItemReserved10{this, "ItemReserved10"};
    void DefineFields() override;
};

// The same lines under GET_RETURNITEMPERINVOICE, the returns' name: no delivery, order or
// payment columns.
class TNvObjGet_ReturnItemPerInvoice : public TNvObjGet_SalesItemPerInvoice {
    NV_OBJECT_CLASS(TNvObjGet_ReturnItemPerInvoice)
public:
    using TNvObjGet_SalesItemPerInvoice::TNvObjGet_SalesItemPerInvoice;
    void DefineFields() override;
};

// GET_CUSTOMERHASSALES(from, to): the customers with sales.
class TNvObjGet_CustomerHasSales : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGet_CustomerHasSales)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvLUCustomerProperty CustomerID{this, "CustomerID"};
    void DefineFields() override;
};

// GET_SALESPERPERSON(customer, from, to): a customer's sales amount; a click opens the
// customer's sales detail for the dates of the clicked column.
class TNvObjGet_SalesPerPerson : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGet_SalesPerPerson)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvCurrencyProperty SalesAmount{this, "SalesAmount"};
    void DefineFields() override;
};

// GET_SALESPERSONPERINVOICE(customer, from, to): a customer's sales invoices and returns; a click
// opens the invoice or the return by the row's type.
class TNvObjGet_SalesPersonPerInvoice : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGet_SalesPersonPerInvoice)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvVarchar30Property InvoiceNo{this, "InvoiceNo"};
    TNvDateProperty InvoiceDate{this, "InvoiceDate"};
    TNvVarchar2000Property InvoiceDescription{this, "InvoiceDescription"};
    TNvIntegerProperty InvoiceType{this, "InvoiceType"};
    TNvCurrencyProperty DiscLvl1{this, "DiscLvl1"};
    TNvCurrencyProperty DiscLvl2{this, "DiscLvl2"};
    TNvCurrencyProperty DiscLvl3{this, "DiscLvl3"};
    TNvCurrencyProperty DiscLvl4{this, "DiscLvl4"};
    TNvCurrencyProperty DiscLvl5{this, "DiscLvl5"};
    TNvCurrencyProperty DiscAmount{this, "DiscAmount"};
    TNvCurrencyProperty InvoiceAmount{this, "InvoiceAmount"};
    TNvCurrencyProperty SalesAmount{this, "SalesAmount"};
    TNvCurrencyProperty CostOfGoodSold{this, "CostOfGoodSold"};
    TNvCurrencyProperty GrossProfit{this, "GrossProfit"};
    TNvCurrencyProperty PercentGrossProfit{this, "PercentGrossProfit"};
    TNvLUSalesmanProperty Salesman{this, "Salesman"};
    TNvLUWareHSProperty Warehouse{this, "Warehouse"};
    TNvDateProperty MaxChequeDate{this, "MaxChequeDate"};
    TNvLUSalesInvoiceSlsByItemDetProperty SalesInvoice{this, "SalesInvoice"};
    TNvLUCustomerReceiptSlsByItemDetProperty LastPayment{this, "LastPayment"};
    void DefineFields() override;
};

// The same documents under GET_RETURNPERSONPERINVOICE, the returns' name: no payment column.
class TNvObjGet_ReturnPersonPerInvoice : public TNvObjGet_SalesPersonPerInvoice {
    NV_OBJECT_CLASS(TNvObjGet_ReturnPersonPerInvoice)
public:
    using TNvObjGet_SalesPersonPerInvoice::TNvObjGet_SalesPersonPerInvoice;
    void DefineFields() override;
};

// GET_SALESPERSALESMAN(salesman, from, to): a salesman's sales, cost and profit;
// GET_COMMISSIONINVOICEPERPERIOD(salesman, sales, profit): his commission on them. A click on
// either opens the commission detail of the salesman over the same dates.
class TNvObjGet_SalesPerSalesman : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGet_SalesPerSalesman)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvCurrencyProperty SalesAmount{this, "SalesAmount"};
    TNvCurrencyProperty CostOfGoodSold{this, "CostOfGoodSold"};
    TNvCurrencyProperty GrossProfit{this, "GrossProfit"};
    void DefineFields() override;
};

class TNvObjGet_CommissionInvoiceperPeriod : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGet_CommissionInvoiceperPeriod)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvCurrencyProperty Comission{this, "Comission"};
    void DefineFields() override;
};

// GET_CUSTOMERHASCOMISSION(from, to): the customers whose sales carry commission.
class TNvObjGet_CustomerHasComission : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGet_CustomerHasComission)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvLUCustomerProperty CustomerID{this, "CustomerID"};
    void DefineFields() override;
};

// GET_SALESPERSONPERINVOICECOMM(customer, from, to, per period): a customer's invoices and
// returns with a commissioned salesman; a click opens the invoice or the return.
class TNvObjGet_SalesPersonPerInvoiceComm : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGet_SalesPersonPerInvoiceComm)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvIntegerProperty SalesmanID{this, "SalesmanID"};
    TNvVarchar30Property InvoiceNo{this, "InvoiceNo"};
    TNvDateProperty InvoiceDate{this, "InvoiceDate"};
    TNvVarchar240Property InvoiceDescription{this, "InvoiceDescription"};
    TNvIntegerProperty InvoiceType{this, "InvoiceType"};
    TNvCurrencyProperty SalesAmount{this, "SalesAmount"};
    TNvCurrencyProperty CostOfGoodSold{this, "CostOfGoodSold"};
    TNvCurrencyProperty GrossProfit{this, "GrossProfit"};
    TNvCurrencyProperty PercentGrossProfit{this, "PercentGrossProfit"};
    TNvLUSalesmanProperty Salesman{this, "Salesman"};
    TNvLUWareHSProperty Warehouse{this, "Warehouse"};
    TNvDateProperty MaxChequeDate{this, "MaxChequeDate"};
    TNvLUSalesInvoiceSlsByItemDetProperty SalesInvoice{this, "SalesInvoice"};
    TNvLUCustomerReceiptSlsByItemDetProperty LastPayment{this, "LastPayment"};
    void DefineFields() override;
};

// GET_SALESITEMPERSALESMAN(salesman, from, to): a salesman's sales of each item;
// GET_COMMISSIONITEMPERPERIOD(salesman, item, quantity, sales, profit): his commission on them.
// A click opens the item commission detail of the salesman (and item) over the same dates.
class TNvObjGet_SalesItemPerSalesman : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGet_SalesItemPerSalesman)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvCurrencyProperty SalesQty{this, "SalesQty"};
    TNvCurrencyProperty SalesAmount{this, "SalesAmount"};
    TNvCurrencyProperty CostOfGoodSold{this, "CostOfGoodSold"};
    TNvCurrencyProperty GrossProfit{this, "GrossProfit"};
    TNvCurrencyProperty PercentGrossProfit{this, "PercentGrossProfit"};
    TNvLUItemProperty ItemNo{this, "ItemNo"};
    void DefineFields() override;
};

class TNvObjGet_CommissionItemperPeriod : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGet_CommissionItemperPeriod)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvCurrencyProperty Comission{this, "Comission"};
    void DefineFields() override;
};

// GET_ITEMHASCOMMISSION(from, to): the items that carry commission.
class TNvObjGet_ItemHasCommission : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGet_ItemHasCommission)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvLUItemProperty ItemNo{this, "ItemNo"};
    void DefineFields() override;
};

// GET_SALESITEMPERINVOICECOMM(item, from, to, per period): an item's invoice and return lines
// with a commissioned salesman; a click opens the invoice or the return.
class TNvObjGet_SalesItemPerInvoiceComm : public TNvObjGet_SalesPerItem {
    NV_OBJECT_CLASS(TNvObjGet_SalesItemPerInvoiceComm)
public:
    using TNvObjGet_SalesPerItem::TNvObjGet_SalesPerItem;
    TNvIntegerProperty SalesmanID{this, "SalesmanID"};
    TNvVarchar30Property InvoiceNo{this, "InvoiceNo"};
    TNvDateProperty InvoiceDate{this, "InvoiceDate"};
    TNvVarchar2000Property InvoiceDescription{this, "InvoiceDescription"};
    TNvIntegerProperty InvoiceType{this, "InvoiceType"};
    TNvLUCustomerProperty PersonID{this, "PersonID"};
    TNvLUSalesmanProperty Salesman{this, "Salesman"};
    TNvLUWareHSProperty Warehouse{this, "Warehouse"};
    TNvDateProperty MaxChequeDate{this, "MaxChequeDate"};
    TNvLUSalesInvoiceSlsByItemDetProperty SalesInvoice{this, "SalesInvoice"};
    TNvLUSalesByItemInvoiceDetProperty InvoiceDetail{this, "InvoiceDetail"};
    TNvLUCustomerReceiptSlsByItemDetProperty LastPayment{this, "LastPayment"};
    void DefineFields() override;
};

// GET_COMMISSIONINVOICEPERINVOICE(invoice, sales, profit) and
// GET_COMMISSIONITEMPERINVOICE(invoice, item, quantity, sales, profit): the commission of one
// invoice, or of one item of it.
class TNvObjGet_CommissionInvoicePerInvoice : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGet_CommissionInvoicePerInvoice)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvCurrencyProperty Commission{this, "Commission"};
    void DefineFields() override;
};

class TNvObjGet_CommissionItemPerInvoice : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGet_CommissionItemPerInvoice)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvCurrencyProperty Commission{this, "Commission"};
    void DefineFields() override;
};

// Adds the query objects of the sales and receivables reports to the object registry, in the
// order the generator must find them (a return variant before its sales class); a class already
// registered keeps its place.
void RegisterSalesReportObjects();
