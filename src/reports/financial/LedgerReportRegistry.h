#pragma once
// The query objects of the financial and ledger reports, registered together in one order, the
// parents of the aging pairs before their detail classes, so that the report generator finds
// the first fitting object the same way whatever registers the reports afterwards.

#include <QtCore/QStringList>

// Adds the query objects of the ledger and financial reports to the object registry in order;
// an object already there keeps its place.
void RegisterLedgerReportQueryObjects();
// Their class names in that order.
QStringList LedgerReportQueryObjectNames();
