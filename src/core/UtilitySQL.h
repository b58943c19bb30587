#pragma once
// Running statement texts, reading and splitting SQL scripts, and splitting filter conditions.

#include <QtCore/QString>
#include <QtCore/QStringList>

class TIBSQL;

// Closes the statement, replaces its text and executes it. A select is left on its first row.
// No transaction handling: the statement's transaction must be active.
void ExecSQLText(TIBSQL& q, const QString& statementText);

// A text value for a quoted place in statement text ('%s'): every single quote doubled.
QString SQLQuoteEscape(const QString& value);
// A complete SQL string literal: the value in single quotes, inner quotes doubled.
QString QuotedSQLStr(const QString& value);

// The schema script beside the running program.
QString GetDataSQLFileName();

// Appends the lines of a text file (CR LF or LF line ends; a last line without an end is
// kept) to the list. Raises EInOutError when the file cannot be opened or read.
void LoadTextFileLines(QStringList& target, const QString& fileName);

// Cuts a script into single statements without their terminators and appends them to target.
// Returns false when the script ends inside a block comment.
bool SplitSQLScript(const QStringList& lines, QStringList& target, const QString& firstTerminator = QStringLiteral(";"));

// Whether a statement of a script is one of its transaction directives, which a script runner
// leaves out ("COMMIT", "COMMIT WORK", "SET AUTODDL ON"): judged by its first words, blanks and
// comments skipped, so that a statement only mentioning them (a procedure whose comment says
// "committed", a COMMITTED column) is run.
bool IsScriptTransactionDirective(const QString& statement);

// Whether a condition handed in as text stays one condition of its own: outside its quoted
// texts no statement end, comment, quoted name or parameter, no sub-select, generator call or
// system table, and brackets that close what they open.
bool IsSelfContainedSQLCondition(const QString& condition);

// The words of a filter condition; quoted strings stay one word with their quotes.
void SplitConditionWords(const QString& condition, QStringList& target);
// Appends the terms of a filter condition; each term after the first begins with its
// "and"/"or". Raises "Error in using keyword 'between'" for an "or" inside a between.
void SplitConditionTerms(const QString& condition, QStringList& target);

// True when the texts (single quotes removed) convert to amounts: both when both are given.
bool AreValidAmounts(const QString& first, const QString& second);

// True when no printed-form template of type 13 exists.
bool HasNoTemplateType13(TIBSQL& q);
// The distinct, non-empty template group names.
void GetTemplateGroupNames(TIBSQL& q, QStringList& target);
