#pragma once
// The serial-number report classes: the serial or batch numbers each item received, delivered
// and holds, the numbers in stock per warehouse, the documents whose numbers fall short of their
// quantity, the list of serial-number entry documents, and a number's history and chronology
// with its running balance. Each fills a report definition; the report generator builds the
// statement and the pages from it and from the query objects of SerialNumberReportObjects.h.

#include "reports/inventory/WarehouseReports.h"

// The base of the serial-number reports: the serial-number right (either to create or to enter
// serial numbers) and an item filter of its own.
class TNvxReportSerialNumber : public TNvxReportWarehouse {
    NVX_REPORT_CLASS(TNvxReportSerialNumber)
public:
    bool HasViewRight() const override;
    void DefineReport() override;
};

// The serial numbers of each item with a quantity: received, delivered or in stock by the sign
// a descendant sets before the definition is built.
class TNvxReportSerialNumberItem : public TNvxReportSerialNumber {
    NVX_REPORT_CLASS(TNvxReportSerialNumberItem)
public:
    // 1 received, -1 delivered, 0 in stock.
    int MovementSign = 0;
    void DefineReport() override;
};

// "Received Serial/Batch Number": the numbers each item received over a date range.
class TNvxReportSerialNumberItem_In : public TNvxReportSerialNumberItem {
    NVX_REPORT_CLASS(TNvxReportSerialNumberItem_In)
public:
    static int GetIndexGroup() { return 11; }
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
};

// "Delivered Serial/Batch Number": the numbers each item delivered over a date range.
class TNvxReportSerialNumberItem_Out : public TNvxReportSerialNumberItem {
    NVX_REPORT_CLASS(TNvxReportSerialNumberItem_Out)
public:
    static int GetIndexGroup() { return 11; }
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
};

// "Serial/Batch Number Stock": the numbers each item holds at an as-of date, with their expiry.
class TNvxReportSerialNumberItem_InStock : public TNvxReportSerialNumberItem {
    NVX_REPORT_CLASS(TNvxReportSerialNumberItem_InStock)
public:
    static int GetIndexGroup() { return 11; }
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
};

// "Serial Numbers By Warehouse": per warehouse and item the numbers in stock at an as-of date.
class TNvxReportSerialNumberStockInWH : public TNvxReportSerialNumber {
    NVX_REPORT_CLASS(TNvxReportSerialNumberStockInWH)
public:
    static int GetIndexGroup() { return 11; }
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
};

// "Item and Serial Number Qty Difference Report": the documents of serial-numbered items whose
// numbers do not cover their quantity, as the file stands.
class TNvxReportItemSNQtyDiff : public TNvxReportWarehouse {
    NVX_REPORT_CLASS(TNvxReportItemSNQtyDiff)
public:
    static int GetIndexGroup() { return 11; }
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
};

// "Transaction Serial Number Entry List": the serial-number entry documents of a date range with
// the document each belongs to. Printed from the serial-number entry list, not in the index.
class TNvxReportSerialNumberEntryList : public TNvxReport {
    NVX_REPORT_CLASS(TNvxReportSerialNumberEntryList)
public:
    static QString GetReportTitle();
    bool HasViewRight() const override;
    void DefineReport() override;
};

// The documents that moved each serial number over a date range with their signed quantities;
// opened from a quantity of the item reports, not in the index.
class TNvxReportSerialNumberHistory : public TNvxReportSerialNumber {
    NVX_REPORT_CLASS(TNvxReportSerialNumberHistory)
public:
    static int GetIndexGroup() { return -1; }
    void DefineReport() override;

protected:
    // Keeps only the rows of the history whose quantity the filter admits.
    void SetHistoryFilter(const QString& filter);
};

// "Received Serial/Batch Number History": the receipts only.
class TNvxReportSerialNumberHistory_In : public TNvxReportSerialNumberHistory {
    NVX_REPORT_CLASS(TNvxReportSerialNumberHistory_In)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
};

// "Delivered Serial/Batch Number History": the deliveries only.
class TNvxReportSerialNumberHistory_Out : public TNvxReportSerialNumberHistory {
    NVX_REPORT_CLASS(TNvxReportSerialNumberHistory_Out)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
};

// "Serial Number History": every document of each serial number in date order with the
// quantity in and out and the balance after it, starting from the quantity before the range.
class TNvxReportSNChronology : public TNvxReportSerialNumber {
    NVX_REPORT_CLASS(TNvxReportSNChronology)
public:
    static int GetIndexGroup() { return 11; }
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
    void PrepareRelatedTables(const TRptNode& root) override;
    // The group's scripts become the five lines that restart the balance at the opening quantity
    // whenever the serial number or its item changes.
    static void AddBalanceResetScript(const TRptNode& group);
};

// Adds the report classes to the report-class registry and their query objects to the object
// registry.
void RegisterSerialNumberReports();
