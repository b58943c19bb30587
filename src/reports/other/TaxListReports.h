#pragma once
// The tax lists: the fiscal exchange rates of the foreign-currency sales invoices, the PPh 23
// withholding slips of purchase payments and of sales receipts (report-index group 15, for a
// user with the tax report right), and the tax invoice number ranges printed from their list.

#include "model/property/NvObjectProperty.h"
#include "model/table/NvCustomObject.h"
#include "reports/framework/NvxReport.h"
#include "reports/sales/SalesReports.h"

// TAXNUMBER: the ranges of tax invoice numbers in their order.
class TNvObjTaxNumber : public TNvObjectMasterData {
    NV_OBJECT_CLASS(TNvObjTaxNumber)
public:
    using TNvObjectMasterData::TNvObjectMasterData;
    TNvIntegerProperty Line{this, "Line"};
    TNvVarchar30Property FromNumber{this, "FromNumber"};
    TNvVarchar30Property ToNumber{this, "ToNumber"};
    TNvVarchar10Property FixedNumber{this, "FixedNumber"};
    TNvBooleanProperty ActiveNumber{this, "ActiveNumber"};
    void DefineFields() override;
};

// "Daftar Kurs Dirjen Pajak": per currency, each foreign-currency sales invoice's date with the
// fiscal rate it was taxed at.
class TNvxReportKursDirjenPajak : public TNvxReportSalesInvoiceList {
    NVX_REPORT_CLASS(TNvxReportKursDirjenPajak)
public:
    static int GetIndexGroup() { return 15; }
    static QString GetReportTitle();
    static QString GetReportDescription();
    bool HasViewRight() const override;
    void DefineReport() override;
};

// The withholding slips of the purchase payments of the range: one row per paid invoice line
// that withheld PPh 23.
class TNvxReportPPh23Payment : public TNvxReport {
    NVX_REPORT_CLASS(TNvxReportPPh23Payment)
public:
    static int GetIndexGroup() { return 15; }
    static QString GetReportTitle();
    static QString GetReportDescription();
    bool HasViewRight() const override;
    void DefineReport() override;
};

// The same for the sales receipts.
class TNvxReportPPh23Receipt : public TNvxReport {
    NVX_REPORT_CLASS(TNvxReportPPh23Receipt)
public:
    static int GetIndexGroup() { return 15; }
    static QString GetReportTitle();
    static QString GetReportDescription();
    bool HasViewRight() const override;
    void DefineReport() override;
};

// "Tax Numbers": the ranges, printed from their list in the list's order.
class TNvxReportTaxNumberList : public TNvxReport {
    NVX_REPORT_CLASS(TNvxReportTaxNumberList)
public:
    static QString GetReportTitle();
    static QString GetReportDescription() { return {}; }
    void DefineReport() override;
};

// The query object of the ranges, in the object registry.
void RegisterTaxListObjects();
