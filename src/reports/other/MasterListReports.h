#pragma once
// The master-data list reports: currencies (with their last rate, and in detail), item
// categories, taxes, terms, shipments, users (for the administrator only), memorized and
// recurring transactions. The item-category, memorized and recurring lists are opened by the
// Print buttons of their windows, the others from the report index.

#include "reports/framework/NvxReport.h"

// "Currency List": every currency with its rate, country and symbol; its status, last rate and
// the date of that rate are offered hidden.
class TNvxReportCurrency : public TNvxReport {
    NVX_REPORT_CLASS(TNvxReportCurrency)
public:
    static int GetIndexGroup() { return 16; }
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
};

// "Currencies List Detail": the currencies grouped by name and country.
class TNvxReportCurrencyListDetail : public TNvxReport {
    NVX_REPORT_CLASS(TNvxReportCurrencyListDetail)
public:
    static int GetIndexGroup() { return 16; }
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
};

// "Item Category List", printed from the item-category list.
class TNvxReportItemCategory : public TNvxReport {
    NVX_REPORT_CLASS(TNvxReportItemCategory)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
};

// "Taxes List": name, code, description and rate of every tax.
class TNvxReportTax : public TNvxReport {
    NVX_REPORT_CLASS(TNvxReportTax)
public:
    static int GetIndexGroup() { return 16; }
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
};

// "Terms List": name, memo, discount and its days and the net days of every term.
class TNvxReportTerms : public TNvxReport {
    NVX_REPORT_CLASS(TNvxReportTerms)
public:
    static int GetIndexGroup() { return 16; }
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
};

// "Shipment List": the shipment methods.
class TNvxReportShipments : public TNvxReport {
    NVX_REPORT_CLASS(TNvxReportShipments)
public:
    static int GetIndexGroup() { return 16; }
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
};

// "User List Summary": the users (deleted ones left out) with their full name and level, read
// through USERLIST; only a user of the administrator level 0 may open it.
class TNvxReportUserListSummary : public TNvxReport {
    NVX_REPORT_CLASS(TNvxReportUserListSummary)
public:
    static int GetIndexGroup() { return 16; }
    static QString GetReportTitle();
    static QString GetReportDescription();
    bool HasViewRight() const override;
    void DefineReport() override;
};

// "Recurring List": the recurring schedules with the person or account each one is for.
class TNvxReportRecurringList : public TNvxReport {
    NVX_REPORT_CLASS(TNvxReportRecurringList)
public:
    static QString GetReportTitle();
    void DefineReport() override;
};

// "Memorize Transaction": the memorized transactions.
class TNvxReportMemorizeDetailList : public TNvxReport {
    NVX_REPORT_CLASS(TNvxReportMemorizeDetailList)
public:
    static QString GetReportTitle();
    void DefineReport() override;
};
