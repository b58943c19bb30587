#pragma once
// The windows of the general ledger, registered under their form class names so that the pages
// open them: the account card, the chart of accounts, the account history and the account
// budget list.

#include <QtCore/QString>

class TIBDatabase;
struct TDLLData;

void RegisterLedgerForms();

// The module entry of the account budget: command 18 opens the budget window for the record's
// key ("ID_INSERT" for a new budget), account and year and returns its result; any other
// command answers -1.
int ExecuteBudgetModule(int command, TIBDatabase* database, const QString& key, const QString& account, int year,
                        int userID);
