#pragma once
// One-statement reads and writes with bound values, for the shared routines that run on the
// caller's statement: close it, put the text in place, bind the values to its "?" places in
// order, execute; as many values as the statement has parameters (distinct names, each "?"
// one), else it is refused unrun. No transaction handling: the statement's transaction must be active.

#include "rtl/Variant.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>

#include <cstddef>
#include <functional>
#include <vector>

class TIBSQL;

// Runs the statement; a select is left on its first row.
void ExecSQLValues(TIBSQL& q, const QString& statementText, const QVariantList& values = {});
// Runs a select that has one row at most by its nature (a look-up by key, an aggregate, a
// procedure returning one row) in one call to the server (TIBSQL::ExecSingleton): true when
// it has a row, which is then the statement's current one.
bool ReadOneRow(TIBSQL& q, const QString& statementText, const QVariantList& values = {});
// The first column of the first row; an invalid variant when there is no row, a null one
// for a null value. The result is closed.
Variant SelectValue(TIBSQL& q, const QString& statementText, const QVariantList& values = {});
// The same as an integer, fixed-point amount or text; none/null read as 0 or empty.
int SelectInteger(TIBSQL& q, const QString& statementText, const QVariantList& values = {});
Currency SelectCurrency(TIBSQL& q, const QString& statementText, const QVariantList& values = {});
QString SelectText(TIBSQL& q, const QString& statementText, const QVariantList& values = {});
// The same for a select of one row at most by its nature, read in one call (ReadOneRow).
int ReadOneInteger(TIBSQL& q, const QString& statementText, const QVariantList& values = {});
Currency ReadOneCurrency(TIBSQL& q, const QString& statementText, const QVariantList& values = {});
QString ReadOneText(TIBSQL& q, const QString& statementText, const QVariantList& values = {});
// The statement returns at least one row.
bool SelectExists(TIBSQL& q, const QString& statementText, const QVariantList& values = {});
// Holds the rows of the table whose key column takes one of the keys against other users'
// changes until the transaction ends: a locking read of them on the server, one call for each
// hundred keys. Unlike an update of a row to itself, no trigger of the table runs, so nothing
// announces the rows as changed. A row another user holds raises the lock conflict an update
// would. Unlike a failed update, a read that meets a held row keeps the rows it locked before
// it: run it inside the save's savepoint, whose undoing releases them. A key without a row is
// passed over.
void LockRows(TIBSQL& q, const QString& table, const QString& keyColumn, const QVariantList& keys);

// One statement that inserts rows rows into the columns of a table: a block whose parameters
// take the types of the table's own columns, bound in the order of the columns, row after row.
QString InsertRowsBlockSQL(const QString& table, const QStringList& columns, int rows);
// Inserts rows of values (in the order of the columns) into a table in blocks of up to
// rowsPerBlock rows, one call each, every value bound. A block of one row, and every row of a
// block that fails, goes through writeOne instead (a statement fails whole, so nothing of the
// failed block stays), so that a failure is met and described as a single row's always was.
// written hears of the rows each block or writeOne stored (first and count).
void InsertRowBlocks(TIBSQL& q, const QString& table, const QStringList& columns,
                     const std::vector<QVariantList>& rows, size_t rowsPerBlock,
                     const std::function<void(size_t row)>& writeOne,
                     const std::function<void(size_t first, size_t count)>& written = {});

// What a clerk typed as a value for "like ? escape '\'": "%", "_" and "\" escaped so that each
// finds itself. LikeContains wraps it in "%" (the text in upper case for an upper(column) test).
QString EscapeLikeText(const QString& text);
QString LikeContains(const QString& text);
