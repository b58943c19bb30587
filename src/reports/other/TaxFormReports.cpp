#include "reports/other/TaxFormReports.h"

#include "core/CompanyData.h"
#include "core/UtilityText.h"
#include "reports/framework/ReportFrameworkText.h"
#include "reports/other/TaxFormText.h"
#include "report/Report.h"
#include "report/ReportData.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

namespace {

// A text as the layout's expression of it: in single quotes, a quote inside doubled.
QString QuotedText(const QString& text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

QString NativePath(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

void TNvxReportTaxFromFile::PrepareLayout(const TTaxFormSettings& settings)
{
    WriteWorkLayout(settings, {}, {});
}

void TNvxReportTaxFromFile::WriteWorkLayout(const TTaxFormSettings& settings, const QString& extraName,
                                            const QString& extraValue)
{
    // The design buttons of the preview stay off: the form is the delivered layout.
    CanModify = false;
    CanAnalyse = false;
    CanMemorize = false;
    CanEditTables = false;
    ShowSaveLayout = false;
    ShowResetLayout = false;
    RightsMode = 2;
    if (!QFileInfo(settings.SourceLayout).isFile())
        throw Exception(Format(TaxFormText::LAYOUT_MISSING.Text(), {NativePath(settings.SourceLayout)}));
    TfrxReport layout;
    try {
        layout.LoadFromFile(settings.SourceLayout);
    } catch (const std::exception& e) {
        throw Exception(Format(TaxFormText::LAYOUT_UNREADABLE.Text(),
                               {NativePath(settings.SourceLayout), QString::fromUtf8(e.what())}));
    }
    // The copy keeps no connection of its own: no database name, no sign-in values. The preview
    // lends it the company connection that is open.
    for (TfrxIBXDatabase* db : layout.findChildren<TfrxIBXDatabase*>()) {
        db->SetDatabaseName(QString());
        db->SetParams({});
        db->SetLoginPrompt(false);
    }
    QString npwp = DigitsOnly(settings.NPWP);
    if (npwp.isEmpty()) {
        if (const TCompanyData* company = GetCompanyData())
            npwp = DigitsOnly(company->TaxRegistrationNumber);
    }
    TfrxVariables& v = *layout.Variables();
    v.Add(QStringLiteral("ID"), QString::number(settings.RecordID));
    v.Add(QStringLiteral("NoNPWP"), QuotedText(npwp));
    v.Add(QStringLiteral("DecimalPlaces"), QString::number(settings.DecimalPlaces));
    v.Add(QStringLiteral("TaxationNumber"), QString::number(settings.TaxationNumber));
    v.Add(QStringLiteral("PerInvoice"), QString::number(settings.PerInvoice));
    v.Add(QStringLiteral("DecimalAbove"), QString::number(settings.DecimalAbove));
    if (!extraName.isEmpty())
        v.Add(extraName, extraValue);
    // The preview's caption is the form's title.
    const QString title = ClassRef().GetReportTitle ? ClassRef().GetReportTitle() : QString();
    if (!title.isEmpty())
        layout.SetReportName(title);
    QDir().mkpath(QFileInfo(settings.WorkLayout).absolutePath());
    try {
        layout.SaveToFile(settings.WorkLayout);
    } catch (const std::exception& e) {
        throw Exception(Format(TaxFormText::WORK_UNWRITABLE.Text(),
                               {NativePath(settings.WorkLayout), QString::fromUtf8(e.what())}));
    }
    FWorkLayout = settings.WorkLayout;
}

void TNvxReportTaxFromFile::Show()
{
    const TReportPreviewService& s = ReportPreviewService();
    if (!s.PreviewLayout)
        throw Exception(ReportFrameworkText::NO_PREVIEW.Text());
    s.PreviewLayout(*this, FWorkLayout, {});
}

void TNvxReportSPT_PAFISKAL::PrepareLayout(const TTaxFormSettings& settings)
{
    WriteWorkLayout(settings, QStringLiteral("TahunSPT"), QuotedText(settings.Year));
}

#define NVX_TAX_FORM_TITLE(Name, Title)                                                                                \
    QString Name::GetReportTitle() { return QStringLiteral(Title); }
NVX_TAX_FORM_TITLE(TNvxReportPPN1107, "Report PPN1107")
NVX_TAX_FORM_TITLE(TNvxReportPPN1107A, "Report PPN1107A")
NVX_TAX_FORM_TITLE(TNvxReportPPN1107B, "Report PPN1107B")
NVX_TAX_FORM_TITLE(TNvxReportFPSederhana, "Report Faktur Pajak Sederhana")
NVX_TAX_FORM_TITLE(TNvxReportPPN1108, "Report PPN1108")
NVX_TAX_FORM_TITLE(TNvxReportPPN1108A, "Report PPN1108A")
NVX_TAX_FORM_TITLE(TNvxReportPPN1108B, "Report PPN1108B")
NVX_TAX_FORM_TITLE(TNvxReportPPN1111, "Report PPN111")
NVX_TAX_FORM_TITLE(TNvxReportPPN1111AB, "Report PPN111AB")
NVX_TAX_FORM_TITLE(TNvxReportPPN1111A1, "Report PPN111A1")
NVX_TAX_FORM_TITLE(TNvxReportPPN1111A2, "Report PPN111A2")
NVX_TAX_FORM_TITLE(TNvxReportPPN1111B1, "Report PPN111B1")
NVX_TAX_FORM_TITLE(TNvxReportPPN1111B2, "Report PPN111B2")
NVX_TAX_FORM_TITLE(TNvxReportPPN1111B3, "Report PPN111B3")
NVX_TAX_FORM_TITLE(TNvxReportSPT1771, "SPT 1771")
NVX_TAX_FORM_TITLE(TNvxReportSPT1771I, "SPT 1771I")
NVX_TAX_FORM_TITLE(TNvxReportSPT1771II, "SPT 1771II")
NVX_TAX_FORM_TITLE(TNvxReportSPT1771III, "SPT 1771III")
NVX_TAX_FORM_TITLE(TNvxReportSPT1771IV, "SPT 1771IV")
NVX_TAX_FORM_TITLE(TNvxReportSPT1771V, "SPT 1771V")
NVX_TAX_FORM_TITLE(TNvxReportSPT1771VI, "SPT 1771VI")
NVX_TAX_FORM_TITLE(TNvxReportSPT_PAFISKAL, "SPT PAFISKAL")
#undef NVX_TAX_FORM_TITLE

std::unique_ptr<TNvxReportTaxFromFile> CreateTaxFormReport(const QString& className, const TTaxFormSettings& settings)
{
    const TNvxReportClass* cls = ReportClassRegistry().FindReportClass(className);
    if (!cls)
        throw Exception(ReportFrameworkText::CLASS_NOT_REGISTERED.Text().arg(className));
    std::unique_ptr<TNvxReport> report = cls->Create(true);
    auto* form = dynamic_cast<TNvxReportTaxFromFile*>(report.get());
    if (!form)
        throw Exception(ReportFrameworkText::CLASS_NOT_REGISTERED.Text().arg(className));
    report.release();
    std::unique_ptr<TNvxReportTaxFromFile> result(form);
    result->PrepareLayout(settings);
    return result;
}

void ShowTaxFormReport(const QString& className, const TTaxFormSettings& settings)
{
    std::unique_ptr<TNvxReportTaxFromFile> report = CreateTaxFormReport(className, settings);
    report->Show();
}

void RegisterTaxFormReports()
{
    ReportClassRegistry().RegisterReportClasses({
        &ReportClassOf<TNvxReportPPN1107>(),     &ReportClassOf<TNvxReportPPN1107A>(),
        &ReportClassOf<TNvxReportPPN1107B>(),    &ReportClassOf<TNvxReportFPSederhana>(),
        &ReportClassOf<TNvxReportPPN1108>(),     &ReportClassOf<TNvxReportPPN1108A>(),
        &ReportClassOf<TNvxReportPPN1108B>(),    &ReportClassOf<TNvxReportPPN1111>(),
        &ReportClassOf<TNvxReportPPN1111AB>(),   &ReportClassOf<TNvxReportPPN1111A1>(),
        &ReportClassOf<TNvxReportPPN1111A2>(),   &ReportClassOf<TNvxReportPPN1111B1>(),
        &ReportClassOf<TNvxReportPPN1111B2>(),   &ReportClassOf<TNvxReportPPN1111B3>(),
        &ReportClassOf<TNvxReportSPT1771>(),     &ReportClassOf<TNvxReportSPT1771I>(),
        &ReportClassOf<TNvxReportSPT1771II>(),   &ReportClassOf<TNvxReportSPT1771III>(),
        &ReportClassOf<TNvxReportSPT1771IV>(),   &ReportClassOf<TNvxReportSPT1771V>(),
        &ReportClassOf<TNvxReportSPT1771VI>(),   &ReportClassOf<TNvxReportSPT_PAFISKAL>(),
    });
}
