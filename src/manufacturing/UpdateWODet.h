#pragma once
// The standing of work-order lines after material releases and product results: a line is
// finished (1) once its result portions reach 100 per cent and every planned material is released
// in full in base units, open (0) otherwise, and a line the clerk closed (2) stays closed; its
// MAXDATE follows the latest release or result made on it. Releases and results note the lines
// they touched while they are saved and update them all afterwards in the same transaction.

#include "rtl/DateTime.h"

#include <QtCore/QStringList>

class TIBSQL;

class TUpdateWODet {
public:
    // Notes a line (none for -1), once.
    void AddLine(int workOrderID, int lineID);
    void Clear() { FLines.clear(); }
    const QStringList& Lines() const { return FLines; }
    void UpdateAll(TIBSQL& q);
    void UpdateLine(TIBSQL& q, int workOrderID, int lineID);
    // The latest release or result date on the line (1 January 1900 when none); a negative work
    // order is read from the line.
    static TDateTime GetLastActivityDate(TIBSQL& q, int workOrderID, int lineID);
    static bool IsLineComplete(TIBSQL& q, int lineID);

private:
    QStringList FLines;
};
