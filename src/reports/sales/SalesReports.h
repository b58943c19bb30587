#pragma once
// The sales report bases and the sales document reports: the lists of invoices, returns, orders,
// deliveries and quotations of a date range (opened by the document lists, not listed in the
// report index), the orders and quotations still open at a date by customer and by item, and the
// histories of quotation, order and delivery lines, and the down payments of orders and their
// uses, the sales by item and by customer. Each fills a report definition; the report
// generator builds the statement and the pages from it and from the query objects of
// SalesReportObjects.h.

#include "reports/framework/NvxReport.h"

// The root of the sales reports: the sales view right, the "Sales Reports" index group, and the
// totals of a gross-profit-percent column as the ratio of the summed profit to the summed sales.
class TNvxReportSales : public TNvxReport {
    NVX_REPORT_CLASS(TNvxReportSales)
public:
    static int GetIndexGroup() { return 4; }
    bool HasViewRight() const override;

    // Where the alias's SALESAMOUNT, GROSSPROFIT and GROSSPROFITPERCENT columns stand among the
    // used columns (from 0; the last of each name wins); -1 for a column not there.
    void LocateProfitColumns(const TRptNode& root, const QString& alias);
    // With all three found, the percent column's group and grand totals become the profit's sum
    // over the sales' sum, in percent, 0 where the sales sum to 0; otherwise the totals stay
    // sums.
    void SetProfitPercentTotals(const TRptNode& root) const;
    int SalesAmountIndex = -1;
    int GrossProfitIndex = -1;
    int GrossProfitPercentIndex = -1;
};

class TNvxReportSalesOrder : public TNvxReportSales {
    NVX_REPORT_CLASS(TNvxReportSalesOrder)
public:
    bool HasViewRight() const override;
};

class TNvxReportDeliveryOrder : public TNvxReportSales {
    NVX_REPORT_CLASS(TNvxReportDeliveryOrder)
public:
    bool HasViewRight() const override;
};

class TNvxReportSalesQuotation : public TNvxReportSales {
    NVX_REPORT_CLASS(TNvxReportSalesQuotation)
public:
    bool HasViewRight() const override;
};

// The commission reports: the sales and the commission rights both, listed only while the
// company keeps categories.
class TNvxReportSalesCommission : public TNvxReportSales {
    NVX_REPORT_CLASS(TNvxReportSalesCommission)
public:
    static int GetIndexGroup();
    bool HasViewRight() const override;
};

#define SALES_REPORT(Name)                                                                                             \
    NVX_REPORT_CLASS(Name)                                                                                             \
public:                                                                                                                \
    static QString GetReportTitle();                                                                                   \
    static QString GetReportDescription();                                                                             \
    void DefineReport() override;                                                                                      \
                                                                                                                       \
private:

// "Sales Invoices List": the sales invoices of the range (never the delivery orders).
class TNvxReportSalesInvoiceList : public TNvxReportSales {
    SALES_REPORT(TNvxReportSalesInvoiceList)
public:
    static int GetIndexGroup() { return -1; }
};

// "Sales Returns List": the sales returns of the range.
class TNvxReportSalesReturnList : public TNvxReportSales {
    SALES_REPORT(TNvxReportSalesReturnList)
public:
    static int GetIndexGroup() { return -1; }
    bool HasViewRight() const override;
};

// "Sales Order List": the orders of the range with their status and amount.
class TNvxReportSalesOrderList : public TNvxReport {
    SALES_REPORT(TNvxReportSalesOrderList)
public:
    bool HasViewRight() const override;
};

// "Delivery Order List": the delivery orders of the range.
class TNvxReportDeliveryOrderList : public TNvxReportSales {
    SALES_REPORT(TNvxReportDeliveryOrderList)
public:
    static int GetIndexGroup() { return -1; }
    bool HasViewRight() const override;
};

// "Sales Quotation List": the quotations of the range, newest first.
class TNvxReportSalesQuotationList : public TNvxReport {
    SALES_REPORT(TNvxReportSalesQuotationList)
public:
    bool HasViewRight() const override;
};

// "Open Sales Order by Customer" and "Open Sales Quotation by Customer": the documents in queue
// or waiting at the date, per customer; "... by Item": their lines on process or waiting, per
// item.
class TNvxReportOpenSalesOrderByCustomer : public TNvxReportSalesOrder {
    SALES_REPORT(TNvxReportOpenSalesOrderByCustomer)
};

class TNvxReportOpenSalesQuotationByCustomer : public TNvxReportSalesQuotation {
    SALES_REPORT(TNvxReportOpenSalesQuotationByCustomer)
};

class TNvxReportOpenSalesOrderByItem : public TNvxReportSalesOrder {
    SALES_REPORT(TNvxReportOpenSalesOrderByItem)
};

class TNvxReportOpenSalesQuotationByItem : public TNvxReportSalesQuotation {
    SALES_REPORT(TNvxReportOpenSalesQuotationByItem)
};

// The histories: each line of the range's quotations, orders or delivery orders with the later
// documents that used it; with the option on (the default) only lines something used.
class TNvxReportSalesQuotationHistory : public TNvxReportSalesQuotation {
    SALES_REPORT(TNvxReportSalesQuotationHistory)
public:
    void PrepareRelatedTables(const TRptNode& root) override;
};

class TNvxReportSalesOrderHistory : public TNvxReportSalesOrder {
    SALES_REPORT(TNvxReportSalesOrderHistory)
public:
    void PrepareRelatedTables(const TRptNode& root) override;
};

class TNvxReportDeliveryOrderHistory : public TNvxReportDeliveryOrder {
    SALES_REPORT(TNvxReportDeliveryOrderHistory)
public:
    void PrepareRelatedTables(const TRptNode& root) override;
};

// "Sales Order Down Payment": the orders of the range with a down payment and the down-payment
// invoices made for each.
class TNvxReportSODownPayment : public TNvxReportSalesOrder {
    SALES_REPORT(TNvxReportSODownPayment)
};

// "Down Payment used by Sales Invoice": the down-payment invoices of the range, what was used of
// each and by which invoices, and what is left.
class TNvxReportDPUsedSalesInv : public TNvxReportSales {
    SALES_REPORT(TNvxReportDPUsedSalesInv)
};

// "Sales By Item": per item the sold quantity and amount (cost and profit ready as hidden
// columns), largest amount first.
class TNvxReportSalesByItem : public TNvxReportSales {
    SALES_REPORT(TNvxReportSalesByItem)
public:
    void PrepareRelatedTables(const TRptNode& root) override;
};

// "Sales Amount By Item" and "Sales Quantity By Item": the amount or quantity per item, one
// column per period of the split.
class TNvxReportSalesAmountByItem : public TNvxReportSalesByItem {
    SALES_REPORT(TNvxReportSalesAmountByItem)
public:
    void PrepareRelatedTables(const TRptNode& root) override;
    void RemoveExcludedColumns(const TRptNode& root) override;
};

class TNvxReportSalesQtyByItem : public TNvxReportSalesByItem {
    SALES_REPORT(TNvxReportSalesQtyByItem)
public:
    void PrepareRelatedTables(const TRptNode& root) override;
    void RemoveExcludedColumns(const TRptNode& root) override;
};

// "Sales By Item Detail": under each item, its invoice and return lines.
class TNvxReportSalesByItemDetail : public TNvxReportSales {
    SALES_REPORT(TNvxReportSalesByItemDetail)
public:
    void PrepareRelatedTables(const TRptNode& root) override;
    // The alias of the per-line table and of all its columns.
    virtual QString GetSalesTableName() const { return QStringLiteral("GET_SALESITEMPERINVOICE"); }
};

// "Sales By Customer": the sales amount per customer, one column per period of the split.
class TNvxReportSalesByCustomer : public TNvxReportSales {
    SALES_REPORT(TNvxReportSalesByCustomer)
public:
    void PrepareRelatedTables(const TRptNode& root) override;
};

// "Sales By Customer Detail": under each customer, its invoices and returns.
class TNvxReportSalesByCustomerDetail : public TNvxReportSales {
    SALES_REPORT(TNvxReportSalesByCustomerDetail)
public:
    void PrepareRelatedTables(const TRptNode& root) override;
    // The alias of the per-document table and of all its columns.
    virtual QString GetSalesTableName() const { return QStringLiteral("GET_SALESPERSONPERINVOICE"); }
};

// "Customers Sales By Items" and "Items Sales By Customers": the item detail's lines as a cross
// table of customers and items with the sales amount in the cells.
class TNvxCustomerSalesByItems : public TNvxReportSalesByItemDetail {
    SALES_REPORT(TNvxCustomerSalesByItems)
public:
    // The report is its cross table: the plain layout the report index asks of every report
    // would turn it into the item detail's list, so it keeps its landscape cross table.
    void SetPlainLayout(bool) override {}
};

class TNvxItemSalesByCustomers : public TNvxReportSalesByItemDetail {
    SALES_REPORT(TNvxItemSalesByCustomers)
public:
    void SetPlainLayout(bool) override {}
};

// "Sales Return by Customer" and "Sales Return by Item": the details' return lines only, under
// the returns' name of the per-document table and the returns' view right.
class TNvxReportSalesReturnByCustomerDetail : public TNvxReportSalesByCustomerDetail {
    SALES_REPORT(TNvxReportSalesReturnByCustomerDetail)
public:
    bool HasViewRight() const override;
    QString GetSalesTableName() const override { return QStringLiteral("GET_RETURNPERSONPERINVOICE"); }
};

class TNvxReportSalesReturnByItemDetail : public TNvxReportSalesByItemDetail {
    SALES_REPORT(TNvxReportSalesReturnByItemDetail)
public:
    bool HasViewRight() const override;
    QString GetSalesTableName() const override { return QStringLiteral("GET_RETURNITEMPERINVOICE"); }
};

// The performance graphs: the sales amount of the item lines month by month from the first of
// the year to today, one series per item, salesman or customer; the salesman graph is listed
// only while the company keeps categories.
class TNvxReportItemSalesComparePerformance : public TNvxReportSalesByItemDetail {
    SALES_REPORT(TNvxReportItemSalesComparePerformance)
public:
    void SetDefaultParamDates() override;
    void SetPlainLayout(bool) override {}
};

class TNvxReportSalesmanSalesComparePerformance : public TNvxReportSalesByItemDetail {
    SALES_REPORT(TNvxReportSalesmanSalesComparePerformance)
public:
    static int GetIndexGroup() { return TNvxReportSalesCommission::GetIndexGroup(); }
    void SetDefaultParamDates() override;
    void SetPlainLayout(bool) override {}
};

class TNvxReportCustomerSalesComparePerformance : public TNvxReportSalesByItemDetail {
    SALES_REPORT(TNvxReportCustomerSalesComparePerformance)
public:
    void SetDefaultParamDates() override;
    void SetPlainLayout(bool) override {}
};

// "Sales Graph": the sales amount per month from the first of the year to today.
class TNvxReportAnnualSales_Graph : public TNvxReportSalesByCustomerDetail {
    SALES_REPORT(TNvxReportAnnualSales_Graph)
public:
    void SetDefaultParamDates() override;
    void SetPlainLayout(bool) override {}
};

// "Salesman Invoice Commission per Period": per salesman his sales, cost, profit and the
// commission his per-period invoice rules pay on them; its detail lists the salesman's invoices
// and returns with the commission under his totals (not listed in the index).
class TNvxReportSalesCommissionInvoicePerPeriodSummary : public TNvxReportSalesCommission {
    SALES_REPORT(TNvxReportSalesCommissionInvoicePerPeriodSummary)
};

class TNvxReportSalesCommissionInvoicePerPeriod : public TNvxReportSalesCommission {
    SALES_REPORT(TNvxReportSalesCommissionInvoicePerPeriod)
public:
    static int GetIndexGroup() { return -1; }
    void PrepareRelatedTables(const TRptNode& root) override;
};

// "Salesman Item Commission per Period": per salesman and item his sales and the commission his
// per-period item rules pay on them; its detail lists his invoice lines per item with the
// item's commission under its totals (not listed in the index).
class TNvxReportSalesCommissionItemPerPeriodSummary : public TNvxReportSalesCommission {
    SALES_REPORT(TNvxReportSalesCommissionItemPerPeriodSummary)
};

class TNvxReportSalesCommissionItemPerPeriod : public TNvxReportSalesCommission {
    SALES_REPORT(TNvxReportSalesCommissionItemPerPeriod)
public:
    static int GetIndexGroup() { return -1; }
    void PrepareRelatedTables(const TRptNode& root) override;
};

// "Salesman Invoice Commission per Invoice" and "Salesman Item Commission per Invoice": each
// invoice's (or invoice item's) own commission under the per-invoice rules, totalled per salesman
// (and item); shown as their analysis, also when opened from the report index (no report drills
// into them, so a plain layout is never asked of them).
class TNvxReportSalesCommissionInvoicePerInvoice : public TNvxReportSalesCommission {
    SALES_REPORT(TNvxReportSalesCommissionInvoicePerInvoice)
public:
    void SetPlainLayout(bool) override {}
};

class TNvxReportSalesCommissionItemPerInvoice : public TNvxReportSalesCommission {
    SALES_REPORT(TNvxReportSalesCommissionItemPerInvoice)
public:
    void SetPlainLayout(bool) override {}
};

#undef SALES_REPORT

// The most period columns a split may have when the rest of the statement joins `others`
// tables and procedures: Firebird 3 refuses a statement of more than 255 contexts.
int SalesPeriodsThatFit(int others);

// Adds the report classes to the report-class registry and the query objects of the sales and
// receivables reports to the object registry.
void RegisterSalesReports();
