#pragma once
// The reports that go to customers or their auditors: the customer statement (the person
// statement of every customer who wants one) and the confirmation of receivables, a fixed layout
// chosen by the program's language.

#include "reports/purchase/PayablesReports.h"

// "Customer Statement": the statement of every customer whose statement flag is on.
class TNvxReportCustomerStatement : public TNvxReportPersonStatement {
    NVX_REPORT_CLASS(TNvxReportCustomerStatement)
public:
    TNvxReportCustomerStatement();
    static int GetIndexGroup() { return 3; }
    static QString GetReportTitle();
    static QString GetReportDescription();
    bool HasViewRight() const override;
    int GetPersonType() const override { return 0; }
    QString GetPersonFilter(bool showOnlyWithTransactions) const override;
    void DefineReport() override;
};

// "Confirmation of A/R": the confirmation letter of the receivable balances, from the layout
// file beside the program in the language of the program.
class TNvxReportConfirmAR : public TNvxReportFR3 {
    NVX_REPORT_CLASS(TNvxReportConfirmAR)
public:
    static int GetIndexGroup() { return 14; }
    static QString GetReportTitle();
    static QString GetReportDescription();
    bool HasViewRight() const override;
    // The layout file of the language setting (0 English, 1 Indonesian); empty for another value.
    static QString LayoutFileName(int language);
    void Show() override;
};

// Adds the report classes to the report-class registry.
void RegisterCustomerStatementReports();
