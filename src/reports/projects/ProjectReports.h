#pragma once
// The project reports' registration: the query objects of the project procedures and every
// concrete project report class (the bases are not registered), so the report index and the
// project windows find them by name.

#include <QtCore/QStringList>

void RegisterProjectReports();
// The names of the registered printouts and list reports of projects, in registration order.
QStringList ProjectReportClassNames();
// The names of the registered reports of the ledger side (opening balances, histories, summary,
// actual cost, header spreadsheet, general budgets), in registration order.
QStringList ProjectLedgerReportClassNames();
