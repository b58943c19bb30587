#pragma once
// The official tax forms printed from fixed layout files of the program's "Report" folder: the
// monthly VAT return forms 1107, 1108 and 1111 with their attachments, the simple tax invoice,
// the annual income-tax return 1771 with its attachments and the fiscal depreciation form. A form
// class describes no columns: it makes a working copy of its layout in the user's "Report"
// folder with the return's key, the taxpayer number and the rounding settings as the layout's
// variables, and previews that copy.
//
// The window that prints a form hands everything the form needs with the call
// (TTaxFormSettings), so no setting of one preview carries into the next. The working copy names
// no database and holds no connection parameters: the preview binds the layout's datasets to the
// company connection that is open, in memory.

#include "reports/other/MasterListReports.h"

#include <QtCore/QString>

#include <memory>

// What a form is printed for.
struct TTaxFormSettings {
    int RecordID = -1;      // the VAT return (PPN1106.ID) or the annual return (SPTPPWPB)
    QString SourceLayout;   // the delivered layout: the program's "Report" folder + file name
    QString WorkLayout;     // the working copy: the user's "Report" folder + the same name
    QString NPWP;           // digits of the taxpayer number; empty: the company's
    int DecimalPlaces = 0;  // the rounding settings (GetPembulatanData)
    int TaxationNumber = 0;
    int PerInvoice = 0;
    int DecimalAbove = 0;
    QString Year;           // the fiscal depreciation form's year (TahunSPT)
};

class TNvxReportTaxFromFile : public TNvxReportTax {
    NVX_REPORT_CLASS(TNvxReportTaxFromFile)
public:
    static int GetIndexGroup() { return -1; }
    static QString GetReportDescription() { return {}; }
    // The working copy made for the settings (its layout file, its variables); the preview
    // shows it. Raises with the file's name when the layout is missing or cannot be read or
    // the copy cannot be written.
    virtual void PrepareLayout(const TTaxFormSettings& settings);
    void Show() override;
    const QString& WorkLayout() const noexcept { return FWorkLayout; }

protected:
    // Loads the delivered layout, sets the variables the settings give and saves the copy.
    void WriteWorkLayout(const TTaxFormSettings& settings, const QString& extraName, const QString& extraValue);

private:
    QString FWorkLayout;
};

#define NVX_TAX_FORM_CLASS(Name)                                                                                       \
    class Name : public TNvxReportTaxFromFile {                                                                        \
        NVX_REPORT_CLASS(Name)                                                                                         \
    public:                                                                                                            \
        static QString GetReportTitle();                                                                               \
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

// The fiscal depreciation form also hands the return's year to its layout.
class TNvxReportSPT_PAFISKAL : public TNvxReportTaxFromFile {
    NVX_REPORT_CLASS(TNvxReportSPT_PAFISKAL)
public:
    static QString GetReportTitle();
    void PrepareLayout(const TTaxFormSettings& settings) override;
};

// The form of that class prepared for the settings (no view right of its own: the window that
// prints it checks the tax right).
std::unique_ptr<TNvxReportTaxFromFile> CreateTaxFormReport(const QString& className, const TTaxFormSettings& settings);
// The same, shown in its preview.
void ShowTaxFormReport(const QString& className, const TTaxFormSettings& settings);

void RegisterTaxFormReports();
