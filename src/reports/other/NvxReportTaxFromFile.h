#pragma once
// The official tax forms printed from their layout files: the monthly VAT return forms 1107, 1108
// and 1111 with their attachments, the simple tax invoice, and the annual income-tax return 1771
// with its attachments and the fiscal depreciation form. A form's class prepares a working copy
// of its delivered layout (in the user's "Report" folder) that reads the right return: the
// return's key, the taxpayer number and the rounding settings become the layout's variables. The
// layout's data sets are bound in memory to the company that is open; no connection detail is
// ever written into the working copy.
//
// Every setting is handed with the call (TTaxFormSettings), never left in the program between
// forms, so each form reads the rounding its caller gave it.

#include "reports/other/MasterListReports.h"

#include <QtCore/QString>

#include <memory>

class QWidget;
class TIBDatabase;
class TfrxReport;

struct TTaxFormSettings {
    int RecordID = -1;      // the return: the VAT return's PPN1106 row or the annual return's SPTPPWPB row
    QString SourceLayout;   // the delivered layout: the program's "Report" folder and the file name
    QString WorkLayout;     // the working copy: the user's "Report" folder and the same file name
    QString NPWP;           // the taxpayer number; empty: the company's tax registration number
    int DecimalPlaces = 0;  // the rounding of the VAT forms
    int TaxationNumber = 0;
    int PerInvoice = 0;
    int DecimalAbove = 0;
    QString Year;           // the fiscal depreciation form's year (TahunSPT)
};

// The settings of a layout file name: the delivered layout and the working copy's path.
TTaxFormSettings TaxFormLayout(const QString& fileName);

// The base of the form classes: no columns of its own, not in the report index.
class TNvxReportTaxFromFile : public TNvxReportTax {
    NVX_REPORT_CLASS(TNvxReportTaxFromFile)
public:
    static int GetIndexGroup() { return -1; }
    static QString GetReportDescription() { return {}; }
    // Everything the form is to read.
    TTaxFormSettings Settings;
    // The working copy made afresh from the delivered layout with the form's variables (ID,
    // NoNPWP, DecimalPlaces, TaxationNumber, PerInvoice, DecimalAbove and what the class adds),
    // then loaded again and bound to the database in memory (its queries read only). A layout
    // that is missing, too large or no layout raises a message naming it.
    std::unique_ptr<TfrxReport> PrepareLayout(TIBDatabase* database);
    // The form prepared on the open company and shown in the document preview under the title.
    void Show() override;

protected:
    virtual void SetLayoutVariables(TfrxReport& layout) const;
};

#define NVX_TAX_FORM_CLASS(Name)                                                                                      \
    class Name : public TNvxReportTaxFromFile {                                                                      \
        NVX_REPORT_CLASS(Name)                                                                                       \
    public:                                                                                                          \
        static QString GetReportTitle();                                                                             \
    };

NVX_TAX_FORM_CLASS(TNvxReportPPN1107)
NVX_TAX_FORM_CLASS(TNvxReportPPN1107A)
NVX_TAX_FORM_CLASS(TNvxReportPPN1107B)
NVX_TAX_FORM_CLASS(TNvxReportFPSederhana)
NVX_TAX_FORM_CLASS(TNvxReportPPN1108)
NVX_TAX_FORM_CLASS(TNvxReportPPN1108A)
NVX_TAX_FORM_CLASS(TNvxReportPPN1108B)
NVX_TAX_FORM_CLASS(TNvxReportPPN1111)
NVX_TAX_FORM_CLASS(TNvxReportPPN1111AB)
NVX_TAX_FORM_CLASS(TNvxReportPPN1111A1)
NVX_TAX_FORM_CLASS(TNvxReportPPN1111A2)
NVX_TAX_FORM_CLASS(TNvxReportPPN1111B1)
NVX_TAX_FORM_CLASS(TNvxReportPPN1111B2)
NVX_TAX_FORM_CLASS(TNvxReportPPN1111B3)
NVX_TAX_FORM_CLASS(TNvxReportSPT1771)
NVX_TAX_FORM_CLASS(TNvxReportSPT1771I)
NVX_TAX_FORM_CLASS(TNvxReportSPT1771II)
NVX_TAX_FORM_CLASS(TNvxReportSPT1771III)
NVX_TAX_FORM_CLASS(TNvxReportSPT1771IV)
NVX_TAX_FORM_CLASS(TNvxReportSPT1771V)
NVX_TAX_FORM_CLASS(TNvxReportSPT1771VI)

#undef NVX_TAX_FORM_CLASS

// The fiscal depreciation form: the year as the layout's TahunSPT besides.
class TNvxReportSPT_PAFISKAL : public TNvxReportTaxFromFile {
    NVX_REPORT_CLASS(TNvxReportSPT_PAFISKAL)
public:
    static QString GetReportTitle();

protected:
    void SetLayoutVariables(TfrxReport& layout) const override;
};

// The form report of the class (a registered tax form) with the settings, its view right
// checked: the working copy prepared and bound to the open company.
std::unique_ptr<TNvxReportTaxFromFile> CreateTaxFormReport(const QString& className, const TTaxFormSettings& settings);
// The same, prepared and shown in the document preview; answers the preview window.
QWidget* ShowTaxFormReport(const QString& className, const TTaxFormSettings& settings);

// The form classes, into the report registry (none of them is listed in the report index).
void RegisterTaxFormReports();
