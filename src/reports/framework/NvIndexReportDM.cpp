/*
 * Builds the lists the report index shows and carries out the import, export and deletion of
 * stored reports. The static methods work from constants and the registry passed in, while the
 * others go through one store reference, which must outlive this object. The group number links
 * the two sides: it selects registry entries, and group 18 becomes stored type 1 where another
 * group becomes type 0.
 */
#include "reports/framework/NvIndexReportDM.h"

#include "core/ProjectResourceString.h"
#include "reports/framework/NvxReport.h"
#include "reports/framework/ReportConst.h"
#include "reports/framework/ReportFrameworkText.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace Txt = ReportFrameworkText;

std::vector<TIndexCategory> TdmNvIndexReport::Categories()
{
    using namespace ReportConst;
    // No category has group 10, so a group is not a position in this list: group 9 stands at
    // position 9, but group 11 at position 10.
    return {
        {STR_FSREPORT.Text(), 0},   {STR_GLREPORT.Text(), 1},   {STR_CASHBANK.Text(), 2},      {STR_ARREPORT.Text(), 3},
        {STR_SLSREPORT.Text(), 4},  {STR_APREPORT.Text(), 5},   {STR_PURCREPORT.Text(), 6},    {STR_JCREPORT.Text(), 7},
        {STR_FAREPORT.Text(), 8},   {STR_INVREPORT.Text(), 9},  {STR_WHREPORT.Text(), 11},     {STR_PROJREPORT.Text(), 12},
        {STR_DEPTREPORT.Text(), 13}, {STR_AUDITRPT.Text(), 14}, {STR_TAXSUPPORT.Text(), 15},   {STR_OTHREPORT.Text(), 16},
        {STR_CUSTOMIZED.Text(), 17}, {STR_DESIGNEDREPORT.Text(), 18},
    };
}

std::vector<TIndexEntry> TdmNvIndexReport::ListGroup(const TRegisterReportClass& registry, int group, bool projectsUsed, bool departmentsUsed)
{
    std::vector<TIndexEntry> entries;
    if ((group == 12 && !projectsUsed) || (group == 13 && !departmentsUsed)) {
        entries.push_back({QString(), ProjectResourceString::STR_NOTAVAILABLE.Text(), false});
        return entries;
    }
    for (int i = 0; i < registry.Count(); ++i) {
        const TNvxReportClass& c = registry.Items(i);
        if (c.GetIndexGroup() != group)
            continue;
        if (c.IsLineSpacer()) {
            // A run of spacers in the registry collapses into one, also when reports of other
            // groups stand between them, because the test looks at the entries taken so far.
            if (entries.empty() || !entries.back().IsSpacer)
                entries.push_back({QString(), QString(), true});
            continue;
        }
        entries.push_back({c.ClassName, c.GetReportTitle(), false});
    }
    return entries;
}

QString TdmNvIndexReport::Description(const TRegisterReportClass& registry, const QString& className)
{
    const TNvxReportClass* c = registry.FindReportClass(className);
    return c ? c->GetReportDescription() : QString();
}

std::vector<TMemReportRow> TdmNvIndexReport::OpenMemReports(int group)
{
    return FStore.ListReports(group == IndexGroupDesigned ? 1 : 0);
}

QStringList TdmNvIndexReport::ImportFiles(const QStringList& files, int group)
{
    if (FStore.UserLevel() != 0)
        throw Exception(Txt::NO_RIGHT_IMPORT.Text());
    QStringList skipped;
    for (const QString& file : files) {
        try {
            QFile f(file);
            // The size is checked before the content is read, so an oversized file never gets into
            // memory. The throw lands in the handler below and counts as a skipped file.
            if (!f.open(QIODevice::ReadOnly) || f.size() > TRptDocument::MaxXmlSize)
                throw Exception(file);
            const QByteArray content = f.readAll();
            QString name;
            if (group == IndexGroupMemorized) {
                // Parsing doubles as the check of a memorized report: a definition that fails here
                // throws before anything is stored.
                const TReportDefinition def = TReportDefinition::FromXml(content);
                const TRptList headers = def.Root().Child("REPORTHEADERS").List("HEADER");
                for (int i = 0; i < headers.Count(); ++i) {
                    const TRptNode h = headers.Items(i);
                    if (!h.RawText("HEADERTYPE").trimmed().isEmpty() && h.Integer("HEADERTYPE") == 2) {
                        name = h.Text("TITLE");
                        break;
                    }
                }
            } else {
                name = QFileInfo(file).completeBaseName();
            }
            FStore.MemorizeBytes(content, -1, name, name, group == IndexGroupDesigned ? 1 : 0);
        } catch (const Exception&) {
            // One bad file costs only its own message; the loop goes on with the next.
            skipped << Txt::NOT_VALID_REPORT.Text().arg(file);
        }
    }
    FStore.Commit();
    return skipped;
}

void TdmNvIndexReport::ExportRow(int reportID, const QString& fileName)
{
    // The report is read before the file is opened, since opening truncates: a failed read leaves
    // an existing file as it was.
    const QByteArray report = FStore.ReadReport(reportID);
    QFile f(fileName);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(report) != report.size())
        throw Exception(Txt::DEF_FILE_WRITE.Text().arg(fileName, f.errorString()));
}

QString TdmNvIndexReport::DeleteCaption(const std::vector<TMemReportRow>& rows)
{
    if (rows.size() > 1)
        return Txt::SELECTED_MEMORIZED.Text();
    return rows.empty() ? QString() : rows.front().ReportName;
}

void TdmNvIndexReport::DeleteRows(const std::vector<int>& reportIDs)
{
    for (int id : reportIDs) {
        FStore.DeleteReport(id);
        FStore.Commit();
    }
}
