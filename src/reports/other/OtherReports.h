#pragma once
// The registration of the other reports (the master-data lists and the fixed-asset reports):
// their report classes in the report-class registry, in the order of the report index, and their
// query objects in the object registry. The program calls it once at start-up; a second call
// changes nothing.

#include <QtCore/QStringList>

void RegisterOtherReports();
// The class names RegisterOtherReports adds, in their order.
QStringList OtherReportClassNames();
