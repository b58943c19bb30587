#include "reports/other/NvxReportTaxFromFile.h"

#include "core/CompanyData.h"
#include "core/DatabaseDM.h"
#include "core/UtilitySettings.h"
#include "report/Report.h"
#include "report/ReportData.h"
#include "reports/generator/ReportPriview.h"
#include "reports/other/TaxFormText.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "ui/DocumentPreview.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace TFTxt = TaxFormText;

namespace {

// Far above any form's layout: a file this large is no layout of ours.
constexpr qint64 MaxTaxFormLayoutSize = 16 * 1024 * 1024;

QString TaxFormQuoted(const QString& text)
{
    QString t = text;
    return QLatin1Char('\'') + t.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

// The layout file loaded, or a message naming it.
std::unique_ptr<TfrxReport> LoadTaxFormLayout(const QString& path)
{
    const QFileInfo info(path);
    if (path.trimmed().isEmpty() || !info.isFile())
        throw Exception(Format(TFTxt::LAYOUT_MISSING.Text(), {QDir::toNativeSeparators(path)}));
    if (info.size() > MaxTaxFormLayoutSize)
        throw Exception(Format(TFTxt::LAYOUT_TOO_LARGE.Text(), {QDir::toNativeSeparators(path)}));
    auto layout = std::make_unique<TfrxReport>();
    try {
        layout->LoadFromFile(path);
    } catch (const Exception& e) {
        throw Exception(Format(TFTxt::LAYOUT_UNREADABLE.Text(), {QDir::toNativeSeparators(path), e.Message()}));
    } catch (const std::exception& e) {
        throw Exception(Format(TFTxt::LAYOUT_UNREADABLE.Text(), {QDir::toNativeSeparators(path), QString::fromLocal8Bit(e.what())}));
    }
    return layout;
}

// Whatever a layout's database components carry of a connection (a file name, a user, a
// password) stays out of the working copy: the program binds them to its own connection.
void ForgetConnections(TfrxReport& layout)
{
    for (TfrxIBXDatabase* db : layout.findChildren<TfrxIBXDatabase*>()) {
        db->SetParams({});
        db->SetDatabaseName(QString());
        db->SetLoginPrompt(false);
    }
}

// Every query of the layout names one of its database components.
void CheckDataSets(TfrxReport& layout, const QString& path)
{
    for (TfrxDataSet* ds : layout.DataSets())
        if (auto* q = qobject_cast<TfrxIBXQuery*>(ds))
            if (!qobject_cast<TfrxIBXDatabase*>(layout.FindObject(q->DatabaseName())))
                throw Exception(Format(TFTxt::LAYOUT_NO_DATABASE.Text(), {q->Name(), QDir::toNativeSeparators(path)}));
}

} // namespace

TTaxFormSettings TaxFormLayout(const QString& fileName)
{
    TTaxFormSettings s;
    s.SourceLayout = QDir(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Report"))).filePath(fileName);
    s.WorkLayout = QDir(GetReportFolder()).filePath(fileName);
    return s;
}

// ------------------------------------------------------------------ the base

void TNvxReportTaxFromFile::SetLayoutVariables(TfrxReport& layout) const
{
    TfrxVariables* v = layout.Variables();
    QString npwp = Settings.NPWP;
    if (npwp.isEmpty())
        if (const TCompanyData* company = GetCompanyData())
            npwp = company->TaxRegistrationNumber;
    v->SetValue(QStringLiteral("ID"), QString::number(Settings.RecordID));
    v->SetValue(QStringLiteral("NoNPWP"), TaxFormQuoted(npwp));
    v->SetValue(QStringLiteral("DecimalPlaces"), QString::number(Settings.DecimalPlaces));
    v->SetValue(QStringLiteral("TaxationNumber"), QString::number(Settings.TaxationNumber));
    v->SetValue(QStringLiteral("PerInvoice"), QString::number(Settings.PerInvoice));
    v->SetValue(QStringLiteral("DecimalAbove"), QString::number(Settings.DecimalAbove));
}

std::unique_ptr<TfrxReport> TNvxReportTaxFromFile::PrepareLayout(TIBDatabase* database)
{
    // A fresh copy of the delivered layout each time: what a user saved into the working copy
    // does not survive.
    std::unique_ptr<TfrxReport> layout = LoadTaxFormLayout(Settings.SourceLayout);
    CheckDataSets(*layout, Settings.SourceLayout);
    ForgetConnections(*layout);
    SetLayoutVariables(*layout);
    const QString work = Settings.WorkLayout.trimmed().isEmpty() ? TaxFormLayout(QFileInfo(Settings.SourceLayout).fileName()).WorkLayout
                                                                 : Settings.WorkLayout;
    if (QFileInfo(work).absoluteFilePath() == QFileInfo(Settings.SourceLayout).absoluteFilePath())
        throw Exception(Format(TFTxt::LAYOUT_NOT_COPIED.Text(), {QDir::toNativeSeparators(work)}));
    QDir().mkpath(QFileInfo(work).absolutePath());
    QFile::remove(work);
    try {
        layout->SaveToFile(work);
    } catch (const Exception&) {
        throw Exception(Format(TFTxt::LAYOUT_NOT_COPIED.Text(), {QDir::toNativeSeparators(work)}));
    }
    if (!QFileInfo(work).isFile())
        throw Exception(Format(TFTxt::LAYOUT_NOT_COPIED.Text(), {QDir::toNativeSeparators(work)}));
    // What is previewed is the working copy as it was written.
    std::unique_ptr<TfrxReport> prepared = LoadTaxFormLayout(work);
    BindReportDatabase(*prepared, database, nullptr);
    if (prepared->ReportName().isEmpty())
        prepared->SetReportName(ClassRef().GetReportTitle());
    return prepared;
}

void TNvxReportTaxFromFile::Show()
{
    std::unique_ptr<TfrxReport> layout = PrepareLayout(GetIBDatabase());
    layout->PrepareReport();
    ShowDocumentPreview(std::move(layout), ClassRef().GetReportTitle());
}

// ------------------------------------------------------------------ the forms

#define NVX_TAX_FORM_TITLE(Name, Title)                                                                               \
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

void TNvxReportSPT_PAFISKAL::SetLayoutVariables(TfrxReport& layout) const
{
    TNvxReportTaxFromFile::SetLayoutVariables(layout);
    layout.Variables()->SetValue(QStringLiteral("TahunSPT"), TaxFormQuoted(Settings.Year));
}

// ------------------------------------------------------------------ opening a form

std::unique_ptr<TNvxReportTaxFromFile> CreateTaxFormReport(const QString& className, const TTaxFormSettings& settings)
{
    const TNvxReportClass* cls = ReportClassRegistry().FindReportClass(className);
    std::unique_ptr<TNvxReport> r = cls ? cls->Create(false) : nullptr;
    auto* form = dynamic_cast<TNvxReportTaxFromFile*>(r.get());
    if (!form)
        throw Exception(Format(TFTxt::NOT_A_TAX_FORM.Text(), {className}));
    r.release();
    std::unique_ptr<TNvxReportTaxFromFile> out(form);
    out->Settings = settings;
    return out;
}

QWidget* ShowTaxFormReport(const QString& className, const TTaxFormSettings& settings)
{
    std::unique_ptr<TNvxReportTaxFromFile> r = CreateTaxFormReport(className, settings);
    std::unique_ptr<TfrxReport> layout = r->PrepareLayout(GetIBDatabase());
    layout->PrepareReport();
    return ShowDocumentPreview(std::move(layout), r->ClassRef().GetReportTitle());
}

void RegisterTaxFormReports()
{
    ReportClassRegistry().RegisterReportClasses(
        {&ReportClassOf<TNvxReportPPN1107>(),   &ReportClassOf<TNvxReportPPN1107A>(),   &ReportClassOf<TNvxReportPPN1107B>(),
         &ReportClassOf<TNvxReportFPSederhana>(), &ReportClassOf<TNvxReportPPN1108>(),  &ReportClassOf<TNvxReportPPN1108A>(),
         &ReportClassOf<TNvxReportPPN1108B>(),  &ReportClassOf<TNvxReportPPN1111>(),    &ReportClassOf<TNvxReportPPN1111AB>(),
         &ReportClassOf<TNvxReportPPN1111A1>(), &ReportClassOf<TNvxReportPPN1111A2>(),  &ReportClassOf<TNvxReportPPN1111B1>(),
         &ReportClassOf<TNvxReportPPN1111B2>(), &ReportClassOf<TNvxReportPPN1111B3>(),  &ReportClassOf<TNvxReportSPT1771>(),
         &ReportClassOf<TNvxReportSPT1771I>(),  &ReportClassOf<TNvxReportSPT1771II>(),  &ReportClassOf<TNvxReportSPT1771III>(),
         &ReportClassOf<TNvxReportSPT1771IV>(), &ReportClassOf<TNvxReportSPT1771V>(),   &ReportClassOf<TNvxReportSPT1771VI>(),
         &ReportClassOf<TNvxReportSPT_PAFISKAL>()});
}
