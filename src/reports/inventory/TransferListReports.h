#pragma once
// The lists of item transfers between warehouses: one line per transfer with both warehouses,
// and each transfer's lines with their quantity in the item's default unit.

#include "reports/inventory/WarehouseReports.h"

// "Item Transfer List": the transfers of a range, newest first; printed from the transfer list
// window with its dates and warehouses.
class TNvxReportItemTransferList : public TNvxReport {
    NVX_REPORT_CLASS(TNvxReportItemTransferList)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    bool HasViewRight() const override;
    void DefineReport() override;
};

// "Item Transfer List Detail": per transfer a header with its number, date, description and
// warehouses, its lines, and a footer with the quantity moved in default units.
class TNvxReportItemTransferListDetail : public TNvxReportWarehouse {
    NVX_REPORT_CLASS(TNvxReportItemTransferListDetail)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    bool HasViewRight() const override;
    void DefineReport() override;
};

void RegisterTransferListReports();
