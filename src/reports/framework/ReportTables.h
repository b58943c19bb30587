#pragma once
// The tables a report definition may read, and the check that holds a definition to them. A
// definition may come from a memorized report, a saved format or a file: the tables it names go
// into the statement's FROM, so only the report's own tables (those the tables dialog lists for
// its report class) are accepted, and a join or filter text of the definition may read no other
// table through a join or a sub-query.
//
// Main thread only.

#include "reports/framework/ReportDefinition.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

class TIBDatabase;
class TIBTransaction;

// The tables a definition may name: those the definition of its report class (REPORTCLASSNAME)
// names when the class builds it, with the tables the class adds to this definition when the
// report is built. A definition of no registered class (one the program makes in code) may read
// the tables and selectable procedures of the company database, never the system's tables nor
// the users' sign-in table. db (none: the company connection) and tr (none: its default
// transaction) read the database.
QStringList ReportTableList(const TRptNode& root, TIBDatabase* db = nullptr, TIBTransaction* tr = nullptr);

// The tables a text of the definition (a join, a fixed filter, a filter line) may read: the
// report's own tables and the tables the sub-queries of its class's own join and filter texts
// read (a standard-cost document's header, the item history). None of the latter may be a
// related table of a stored definition.
QStringList ReportReadableTables(const TRptNode& root, TIBDatabase* db = nullptr, TIBTransaction* tr = nullptr);

// The first column of every row of a statement of the database's own tables, trimmed; the
// parameters bound in order. Nothing without a connection.
QStringList SelectNames(TIBDatabase* db, TIBTransaction* tr, const QString& sql, const QStringList& params);

// Whether the name is one of the tables (without regard to case).
bool IsReportTable(const QStringList& tables, const QString& name);

// Where the literal of an SQL text that begins at position i ends (the position after its closing
// quote; one past the text's end when it is not closed), or -1 when none begins there: a quoted text
// ('it''s'), an identifier in double quotes ("A""B"), or a text in the alternative quoting
// (Q'[...]', the closing character matching the opening one).
int SqlLiteralEnd(const QString& text, int i);

// The first table a text of a definition (a join, a fixed filter, a filter line) reads that is
// not one of the tables: a name behind FROM, JOIN or a comma of a FROM list; empty when it reads
// none of those.
QString ForeignTableInText(const QString& text, const QStringList& tables);

// Refuses (EReportDefinitionError, naming the table) the first related table of the definition
// that is not one of its report's tables, and the first join or fixed filter of a related table
// that reads another table.
void CheckReportTables(const TRptNode& root, TIBDatabase* db = nullptr, TIBTransaction* tr = nullptr);
