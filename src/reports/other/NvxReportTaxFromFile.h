#pragma once
// The official tax forms printed from fixed layout files delivered in the program's "Report"
// folder: the monthly VAT return forms 1107, 1108 and 1111 with their attachments and the simple
// tax invoice, the annual corporate income-tax return 1771 with its attachments I to VI and the
// form of the fiscal depreciation and amortisation of fixed assets. A form does not describe columns:
// it copies its delivered layout into the user's report folder (a fresh copy every time, so what
// a user saved into the working copy never survives), writes the return's key, the taxpayer number and the rounding settings into the
// copy's report variables, and previews the copy. The copy names no database and keeps no
// connection parameters: the preview lends its datasets the company connection that is open.
//
// What a form needs is handed with the call (TTaxFormSettings), never kept in settings of the
// program, so two returns open at once each print their own.

#include "reports/other/MasterListReports.h"

#include <QtCore/QString>

#include <memory>

class TfrxReport;

// What the calling window hands a tax form.
struct TTaxFormSettings {
    int RecordID = -1;          // the return's key: the layout variable ID
    QString SourceLayout;       // the delivered layout: program folder + "Report/" + file name
    QString WorkLayout;         // the working copy: the user's report folder + the same name
    QString NPWP;               // the taxpayer number; empty: the company's tax registration number
    int DecimalPlaces = 0;      // rounding settings of the VAT forms
    int TaxationNumber = 0;
    int PerInvoice = 0;
    int DecimalAbove = 0;
    QString Year;               // the fiscal depreciation form's year (layout variable TahunSPT)
};

// The base of the forms; not registered. Its definition is the taxes list of its parent, built
// but never shown; the preview has no layout, analysis, memorizing or tables buttons.
class TNvxReportTaxFromFile : public TNvxReportTax {
    NVX_REPORT_CLASS(TNvxReportTaxFromFile)
public:
    static int GetIndexGroup() { return -1; }
    static QString GetReportTitle() { return {}; }
    static QString GetReportDescription() { return {}; }
    TTaxFormSettings Settings;
    // The definition, then the working copy prepared from the settings.
    void BuildDefinition() override;
    // The working copy previewed.
    void Show() override;
    // The title the preview shows: the class's title.
    virtual QString FormTitle() const { return {}; }

protected:
    // Writes the form's own variables into the loaded working copy.
    virtual void SetLayoutVariables(TfrxReport& layout);
    void PrepareLayout();
};

#define NVX_TAX_FORM_CLASS(Name)                                                                                       \
    class Name : public TNvxReportTaxFromFile {                                                                        \
        NVX_REPORT_CLASS(Name)                                                                                         \
    public:                                                                                                            \
        static QString GetReportTitle();                                                                               \
        QString FormTitle() const override { return GetReportTitle(); }                                                \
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

// "SPT PAFISKAL": hands its layout the year as TahunSPT as well.
class TNvxReportSPT_PAFISKAL : public TNvxReportTaxFromFile {
    NVX_REPORT_CLASS(TNvxReportSPT_PAFISKAL)
public:
    static QString GetReportTitle();
    QString FormTitle() const override { return GetReportTitle(); }

protected:
    void SetLayoutVariables(TfrxReport& layout) override;
};

// The registered form of that class built for the settings (the working copy written).
std::unique_ptr<TNvxReportTaxFromFile> CreateTaxFormReport(const QString& className, const TTaxFormSettings& settings);
// The same, previewed.
void ShowTaxFormReport(const QString& className, const TTaxFormSettings& settings);

void RegisterTaxFormReports();
