#pragma once
// The RAB of a contractor project exchanged with desktop project-planning programs through
// their XML project-interchange file (the "Project" document of tasks, resources and
// assignments that such programs save and open).
//
// Export: one task per RAB line at the outline level of the line (its group's level plus one),
// with the line's dates and price; one resource and one assignment per job cost (a work
// resource) and per job material (a material resource, its unit the material label), the
// detail's price the resource's standard rate and its quantity the assignment's units.
//
// Import: every task becomes a RAB line appended to the open project, grouped under the line of
// its outline parent: a summary task a header, a task with assignments a job with a job cost per
// work resource and a job material per material resource; labour costs and items that do not
// exist yet are made on the way (a resource name is the description they are found by). The
// whole file is read and checked before anything changes; a file the program cannot read, or a
// value it cannot take, is refused with a message that names the place, and an import refused
// on its way undoes only what the import did.

#include <QtCore/QByteArray>
#include <QtCore/QString>

class TdmContractorProject;

namespace ProjectPlanExchange {

// The interchange document of the open project's RAB.
QByteArray ExportPlan(const TdmContractorProject& project);
// Appends the plan's tasks to the open project's RAB (nothing is saved).
void ImportPlan(TdmContractorProject& project, const QByteArray& document);
// The file dialog's filter of the format.
QString FileFilter();
// The plan file's bytes; a file that cannot be read or is larger than any plan is refused with
// a message that names it.
QByteArray ReadPlanFile(const QString& path);
// Writes the document as the file, whole or not at all.
void WritePlanFile(const QString& path, const QByteArray& document);

} // namespace ProjectPlanExchange
