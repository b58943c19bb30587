/*
 * Turns a ready-made layout file into a filled working copy and hands that copy to the preview.
 * CreateTaxFormReport finds the class by name in TaxFormClasses, gives it the settings and only
 * then calls BuildDefinition, which ends in PrepareLayout writing the copy; Show afterwards passes
 * on nothing but the form and the path of that file. A variable changed in Settings after
 * BuildDefinition therefore does not reach the printed form. The same table feeds the
 * registration, so a new form has to be entered there to be both found and registered.
 */
#include "reports/other/NvxReportTaxFromFile.h"

#include "core/CompanyData.h"
#include "core/DatabaseDM.h"
#include "fb/IBDatabase.h"
#include "reports/framework/ReportFrameworkText.h"
#include "reports/other/TaxFormFileText.h"
#include "report/Report.h"
#include "report/ReportData.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <memory>

namespace TFFTxt = TaxFormFileText;

namespace {

// A text as a report variable holds it: an expression, the text between single quotes.
QString TaxFormQuoted(const QString& text)
{
    // Quotes inside the text are doubled before the outer pair is added, so Jum'at becomes
    // 'Jum''at' and the expression does not end early. An empty text becomes a pair of quotes,
    // which is still a complete expression.
    QString q = text;
    q.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + q + QLatin1Char('\'');
}

// Far above any form's layout: a file this large is no layout of ours.
constexpr qint64 MaxTaxFormLayoutSize = 16 * 1024 * 1024;

// The delivered layout loaded, or a message naming it: missing, too large, no layout of ours, or
// a dataset that names no database component of the layout.
std::unique_ptr<TfrxReport> LoadTaxFormLayout(const QString& path)
{
    const QString shown = QDir::toNativeSeparators(path);
    const QFileInfo info(path);
    // isFile also refuses a path that leads to a folder, as when the settings lack the file name.
    if (path.trimmed().isEmpty() || !info.isFile())
        throw Exception(Format(TFFTxt::LAYOUT_MISSING.Text(), {shown}));
    // The size is tested before loading, so an oversized file is not parsed at all. The limit
    // itself, 16777216 bytes, still passes.
    if (info.size() > MaxTaxFormLayoutSize)
        throw Exception(Format(TFFTxt::LAYOUT_TOO_LARGE.Text(), {shown}));
    auto layout = std::make_unique<TfrxReport>();
    try {
        layout->LoadFromFile(path);
    } catch (const Exception& e) {
        // Both handlers put the path in front of the reason, because the loader's own text need
        // not say which file failed. The second one takes the remaining standard exceptions, whose
        // text comes as bytes in the local encoding.
        throw Exception(Format(TFFTxt::LAYOUT_UNREADABLE.Text(), {shown, e.Message()}));
    } catch (const std::exception& e) {
        throw Exception(Format(TFFTxt::LAYOUT_UNREADABLE.Text(), {shown, QString::fromLocal8Bit(e.what())}));
    }
    // Only TfrxIBXQuery datasets are checked, others pass. The cast yields null both for a name
    // found nowhere and for a name that belongs to another kind of object, so one test refuses
    // both.
    for (TfrxDataSet* ds : layout->DataSets())
        if (auto* q = qobject_cast<TfrxIBXQuery*>(ds))
            if (!qobject_cast<TfrxIBXDatabase*>(layout->FindObject(q->DatabaseName())))
                throw Exception(Format(TFFTxt::LAYOUT_NO_DATABASE.Text(), {q->Name(), shown}));
    return layout;
}

} // namespace

// The parent's definition runs first so that the switches set here have the last word over it.
// PrepareLayout comes last because it touches the disk and may throw.
void TNvxReportTaxFromFile::BuildDefinition()
{
    TNvxReportTax::BuildDefinition();
    CanModify = false;
    CanAnalyse = false;
    CanMemorize = false;
    CanEditTables = false;
    ShowSaveLayout = false;
    ShowResetLayout = false;
    RightsMode = 2;
    PrepareLayout();
}

void TNvxReportTaxFromFile::PrepareLayout()
{
    // Without a company record the number stays empty and the layout receives an empty text. As
    // the number is cleared at the end, a second run on the same object falls back to the
    // company's number here.
    if (Settings.NPWP.isEmpty())
        if (const TCompanyData* company = GetCompanyData())
            Settings.NPWP = company->TaxRegistrationNumber;
    // A fresh copy of the delivered layout every time, read whole first: a layout that is not
    // there, is no layout or names a database it does not have is refused with its name before
    // anything is written.
    std::unique_ptr<TfrxReport> loaded = LoadTaxFormLayout(Settings.SourceLayout);
    TfrxReport& layout = *loaded;
    // Whatever connection the delivered layout carries (a file name, a user, a password) stays
    // out of the working copy: the preview binds its datasets to the open company in memory.
    for (TfrxIBXDatabase* dbc : layout.findChildren<TfrxIBXDatabase*>()) {
        // The component itself stays in the layout, since the queries checked in LoadTaxFormLayout
        // refer to it by name; only its contents are emptied.
        dbc->SetParams({});
        dbc->SetDatabaseName(QString());
        dbc->SetLoginPrompt(false);
    }
    // The result is not looked at here: a folder that could not be made shows itself below, when
    // the copy cannot be saved or is not found.
    QDir().mkpath(QFileInfo(Settings.WorkLayout).absolutePath());
    // The old copy goes first, so that a file found after saving can only be the new one. Removal
    // fails, for example, while another program holds the file open on Windows.
    if (QFileInfo::exists(Settings.WorkLayout) && !QFile::remove(Settings.WorkLayout))
        throw Exception(Format(TFFTxt::LAYOUT_NOT_COPIED.Text(), {QDir::toNativeSeparators(Settings.WorkLayout)}));
    if (!FormTitle().isEmpty())
        layout.SetReportName(FormTitle());
    // Variables hold expressions: numbers are written as bare digits, so key 57 becomes 57, while
    // texts need TaxFormQuoted or their dots and dashes would be read as part of an expression.
    TfrxVariables& v = *layout.Variables();
    v.SetValue(QStringLiteral("ID"), QString::number(Settings.RecordID));
    v.SetValue(QStringLiteral("NoNPWP"), TaxFormQuoted(Settings.NPWP));
    v.SetValue(QStringLiteral("DecimalPlaces"), QString::number(Settings.DecimalPlaces));
    v.SetValue(QStringLiteral("TaxationNumber"), QString::number(Settings.TaxationNumber));
    v.SetValue(QStringLiteral("PerInvoice"), QString::number(Settings.PerInvoice));
    v.SetValue(QStringLiteral("DecimalAbove"), QString::number(Settings.DecimalAbove));
    // Called after the common variables and before saving, so a form can add its own or replace
    // one of those above.
    SetLayoutVariables(layout);
    try {
        layout.SaveToFile(Settings.WorkLayout);
    } catch (const std::exception&) {
        throw Exception(Format(TFFTxt::LAYOUT_NOT_COPIED.Text(), {QDir::toNativeSeparators(Settings.WorkLayout)}));
    }
    // Catches a save that raised no exception yet left no file.
    if (!QFileInfo(Settings.WorkLayout).isFile())
        throw Exception(Format(TFFTxt::LAYOUT_NOT_COPIED.Text(), {QDir::toNativeSeparators(Settings.WorkLayout)}));
    // The taxpayer number given is used once.
    Settings.NPWP.clear();
}

void TNvxReportTaxFromFile::SetLayoutVariables(TfrxReport&) {}

void TNvxReportTaxFromFile::Show()
{
    // The preview is a function plugged in from elsewhere; when none is set, the user gets a
    // message instead of a call through an empty function. The working copy is not rebuilt here,
    // so BuildDefinition must have run.
    const TReportPreviewService& s = ReportPreviewService();
    if (!s.PreviewLayout)
        throw Exception(ReportFrameworkText::NO_PREVIEW.Text());
    s.PreviewLayout(*this, Settings.WorkLayout, {});
}

// The year goes in as quoted text, 2020 as '2020', so the layout's expressions see a string and
// not a number.
void TNvxReportSPT_PAFISKAL::SetLayoutVariables(TfrxReport& layout)
{
    layout.Variables()->SetValue(QStringLiteral("TahunSPT"), TaxFormQuoted(Settings.Year));
}

// Through FormTitle these titles are also written into the working copy as its report name.
QString TNvxReportPPN1107::GetReportTitle() { return QStringLiteral("Report PPN1107"); }
QString TNvxReportPPN1107A::GetReportTitle() { return QStringLiteral("Report PPN1107A"); }
QString TNvxReportPPN1107B::GetReportTitle() { return QStringLiteral("Report PPN1107B"); }
QString TNvxReportFPSederhana::GetReportTitle() { return QStringLiteral("Report Faktur Pajak Sederhana"); }
QString TNvxReportPPN1108::GetReportTitle() { return QStringLiteral("Report PPN1108"); }
QString TNvxReportPPN1108A::GetReportTitle() { return QStringLiteral("Report PPN1108A"); }
QString TNvxReportPPN1108B::GetReportTitle() { return QStringLiteral("Report PPN1108B"); }
// The titles of the forms 1111 read "PPN111".
QString TNvxReportPPN1111::GetReportTitle() { return QStringLiteral("Report PPN111"); }
QString TNvxReportPPN1111AB::GetReportTitle() { return QStringLiteral("Report PPN111AB"); }
QString TNvxReportPPN1111A1::GetReportTitle() { return QStringLiteral("Report PPN111A1"); }
QString TNvxReportPPN1111A2::GetReportTitle() { return QStringLiteral("Report PPN111A2"); }
QString TNvxReportPPN1111B1::GetReportTitle() { return QStringLiteral("Report PPN111B1"); }
QString TNvxReportPPN1111B2::GetReportTitle() { return QStringLiteral("Report PPN111B2"); }
QString TNvxReportPPN1111B3::GetReportTitle() { return QStringLiteral("Report PPN111B3"); }
QString TNvxReportSPT1771::GetReportTitle() { return QStringLiteral("SPT 1771"); }
QString TNvxReportSPT1771I::GetReportTitle() { return QStringLiteral("SPT 1771I"); }
QString TNvxReportSPT1771II::GetReportTitle() { return QStringLiteral("SPT 1771II"); }
QString TNvxReportSPT1771III::GetReportTitle() { return QStringLiteral("SPT 1771III"); }
QString TNvxReportSPT1771IV::GetReportTitle() { return QStringLiteral("SPT 1771IV"); }
QString TNvxReportSPT1771V::GetReportTitle() { return QStringLiteral("SPT 1771V"); }
QString TNvxReportSPT1771VI::GetReportTitle() { return QStringLiteral("SPT 1771VI"); }
QString TNvxReportSPT_PAFISKAL::GetReportTitle() { return QStringLiteral("SPT PAFISKAL"); }

namespace {

// Every class listed must descend from TNvxReportTaxFromFile, because CreateTaxFormReport casts to
// it without a check. The base itself is left out, having neither title nor layout of its own.
const TNvxReportClass* const TaxFormClasses[] = {
    &ReportClassOf<TNvxReportPPN1107>(),    &ReportClassOf<TNvxReportPPN1107A>(),   &ReportClassOf<TNvxReportPPN1107B>(),
    &ReportClassOf<TNvxReportFPSederhana>(), &ReportClassOf<TNvxReportPPN1108>(),   &ReportClassOf<TNvxReportPPN1108A>(),
    &ReportClassOf<TNvxReportPPN1108B>(),   &ReportClassOf<TNvxReportPPN1111>(),    &ReportClassOf<TNvxReportPPN1111AB>(),
    &ReportClassOf<TNvxReportPPN1111A1>(),  &ReportClassOf<TNvxReportPPN1111A2>(),  &ReportClassOf<TNvxReportPPN1111B1>(),
    &ReportClassOf<TNvxReportPPN1111B2>(),  &ReportClassOf<TNvxReportPPN1111B3>(),
    &ReportClassOf<TNvxReportSPT1771>(),    &ReportClassOf<TNvxReportSPT1771I>(),  &ReportClassOf<TNvxReportSPT1771II>(),
    &ReportClassOf<TNvxReportSPT1771III>(), &ReportClassOf<TNvxReportSPT1771IV>(), &ReportClassOf<TNvxReportSPT1771V>(),
    &ReportClassOf<TNvxReportSPT1771VI>(),  &ReportClassOf<TNvxReportSPT_PAFISKAL>()};

} // namespace

std::unique_ptr<TNvxReportTaxFromFile> CreateTaxFormReport(const QString& className, const TTaxFormSettings& settings)
{
    const TNvxReportClass* cls = nullptr;
    for (const TNvxReportClass* c : TaxFormClasses)
        if (c->ClassName == className)
            cls = c;
    if (!cls)
        throw Exception(Format(TFFTxt::NOT_A_FORM.Text(), {className}));
    // Ownership moves from the general pointer to the typed one in a single step. The static cast
    // holds because the class came from TaxFormClasses.
    std::unique_ptr<TNvxReport> report = cls->CreateBare();
    std::unique_ptr<TNvxReportTaxFromFile> form(static_cast<TNvxReportTaxFromFile*>(report.release()));
    // The settings must be in place before BuildDefinition: with the default ones the source path
    // is empty and the layout would be refused as missing. If it throws, the form is freed on the
    // way out.
    form->Settings = settings;
    form->BuildDefinition();
    return form;
}

void ShowTaxFormReport(const QString& className, const TTaxFormSettings& settings)
{
    // A refused layout throws here, before any preview opens. The form is destroyed as soon as
    // Show returns.
    std::unique_ptr<TNvxReportTaxFromFile> form = CreateTaxFormReport(className, settings);
    form->Show();
}

void RegisterTaxFormReports()
{
    // CreateTaxFormReport searches the table and not this registry, so it works whether or not
    // registration has run.
    for (const TNvxReportClass* c : TaxFormClasses)
        ReportClassRegistry().RegisterReportClass(*c);
}
