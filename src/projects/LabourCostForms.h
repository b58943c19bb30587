#pragma once

#include "rtl/DateTime.h"
#include <QtCore/QStringList>
// The windows of the labour costs, their adjustments, the price-analysis categories and the price
// analyses, opened by their pages under their form class names.

void RegisterLabourCostForms();

class QString;
class TIBDatabase;
// Previews the report class with the filter line; a report not registered yet is told by name.
void PreviewLabourCostReport(const QString& reportClass, const QString& filter);
// The same with several filter lines; a list hands its period over as the report's dates.
void PreviewLabourCostReport(const QString& reportClass, const QStringList& filters);
// A list's Print: the report class with the list's filter lines and sorted as the list is
// (orderBy, a report column and optionally " Desc"; empty: the report's own order).
void PreviewListReport(const QString& reportClass, const QStringList& filters, const QString& orderBy);
// The filter lines that make the report's period that of a list: its from and to dates, or no
// bound at all when the list filters no dates.
QStringList ListPeriodFilters(bool useDates, TDateTime from, TDateTime to);
// The filter line that narrows a list's report to one project (key above 0): by its number, which
// no two projects share, in the report's column of the number; empty for every project.
QStringList ListProjectFilter(TIBDatabase* database, const QString& numberColumn, int projectID);

class QByteArray;
class QWidget;
class TIBDatabase;
#include <functional>
// The "Memorize Detail" dialog over the saved document: the number and description the clerk
// gives keep the document as a memorized transaction of the type.
void ShowMemorizeDetail(QWidget* owner, TIBDatabase* database, int documentID, int typeCode, int userID,
                        const std::function<QByteArray()>& document);

class QObject;
// The memorized document a window's page handed over (its "MemorizedID", taken once, so a second
// message copies nothing): its number, empty when none was handed over or none is on file.
QString TakeMemorizedNumber(QObject* window, TIBDatabase* database);

struct TMasterListKind;
// The list of the price-analysis categories (the master-record list on their module).
TMasterListKind WpaCategoryListKind();
