// The layout files of the reports that print from a fixed layout: each utility loads the file,
// changes it and saves it under the same (or the target) name.
#include "reports/framework/NvxReport.h"

#include "fb/IBDatabase.h"
#include "report/Report.h"
#include "report/ReportData.h"

#include <QtCore/QFileInfo>

namespace {

// A text as a string of the layout's script: in single quotes, every single quote doubled.
QString LayoutQuotedString(const QString& text)
{
    QString t = text;
    t.replace(u'\'', QStringLiteral("''"));
    return u'\'' + t + u'\'';
}

// Loads the layout, lets change alter it and saves it as target; a missing file is left alone.
void RptChangeLayout(const QString& fileName, const QString& target, const std::function<void(TfrxReport&)>& change)
{
    if (!QFileInfo(fileName).isFile())
        return;
    TfrxReport report;
    report.LoadFromFile(fileName);
    if (change)
        change(report);
    report.SaveToFile(target);
}

void RptSetLayoutVariable(const QString& fileName, const QString& name, const QString& value)
{
    RptChangeLayout(fileName, fileName, [&](TfrxReport& r) { r.Variables()->SetValue(name, value); });
}

} // namespace

void TNvxReport::CopyLayoutFile(const QString& source, const QString& target)
{
    RptChangeLayout(source, target, {});
}

void TNvxReport::SetLayoutDatabase(const TIBDatabase* database, const QString& fileName, int id)
{
    RptChangeLayout(fileName, fileName, [&](TfrxReport& r) {
        const QList<TfrxIBXDatabase*> databases = r.findChildren<TfrxIBXDatabase*>();
        for (TfrxIBXDatabase* db : databases) {
            db->SetConnected(false);
            db->SetLoginPrompt(false);
            db->SetParams({});
            if (database)
                db->SetDatabaseName(database->DatabaseName());
        }
        r.Variables()->SetValue(QStringLiteral("ID"), QString::number(id));
    });
}

void TNvxReport::SetLayoutDecimalAbove(const QString& fileName, int value)
{
    RptSetLayoutVariable(fileName, QStringLiteral("DecimalAbove"), QString::number(value));
}

void TNvxReport::SetLayoutDecimalPlaces(const QString& fileName, int value)
{
    RptSetLayoutVariable(fileName, QStringLiteral("DecimalPlaces"), QString::number(value));
}

void TNvxReport::SetLayoutNoNPWP(const QString& fileName, const QString& text)
{
    RptSetLayoutVariable(fileName, QStringLiteral("NoNPWP"), LayoutQuotedString(text));
}

void TNvxReport::SetLayoutPerInvoice(const QString& fileName, int value)
{
    RptSetLayoutVariable(fileName, QStringLiteral("PerInvoice"), QString::number(value));
}

void TNvxReport::SetLayoutTaxationNumber(const QString& fileName, int value)
{
    RptSetLayoutVariable(fileName, QStringLiteral("TaxationNumber"), QString::number(value));
}

