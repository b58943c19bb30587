/*
 * Runs SQL with bound values on a statement the caller owns. BindValues prepares text and
 * parameters for both ExecSQLValues and ReadOneRow; the single-value readers go through FirstRow,
 * which picks one of the two, converts the first column and closes the result. LockRows and
 * InsertRowBlocks save server calls by packing many rows into one EXECUTE BLOCK. Values are bound,
 * while table and column names go into the text as given. The kept insert texts are the only state
 * shared between calls, and a mutex guards them.
 */
#include "UtilityQuery.h"

#include "fb/IBSQL.h"

#include <QtCore/QHash>

#include <algorithm>
#include <mutex>

namespace {

// The previous result is closed before its text is replaced, and the parameters are counted only
// after the new text is set, since the count belongs to that text. The error quotes just the first
// 200 characters because block statements can be very long.
void BindValues(TIBSQL& q, const QString& statementText, const QVariantList& values)
{
    q.Close();
    q.SetSQLText(statementText);
    // Each value goes to its parameter by position: a value too many or too few would bind the
    // rest to the wrong places or leave one null, so the statement is refused unrun.
    if (values.size() != q.ParamCount())
        throw EIBClientError(QStringLiteral("The statement has %1 parameters but %2 values were given: %3")
                                 .arg(q.ParamCount())
                                 .arg(values.size())
                                 .arg(statementText.left(200)));
    for (int i = 0; i < values.size(); ++i)
        q.Params(i).SetAsVariant(values[i]);
}

} // namespace

// The result stays open, so whoever calls this must close the statement after reading it.
void ExecSQLValues(TIBSQL& q, const QString& statementText, const QVariantList& values)
{
    BindValues(q, statementText, values);
    q.ExecQuery();
}

void LockRows(TIBSQL& q, const QString& table, const QString& keyColumn, const QVariantList& keys)
{
    // The rows are read where they are, inside one block per hundred keys: the client fetches
    // nothing, and each row's lock is taken as the block reads it.
    constexpr qsizetype PerBlock = 100;
    // 250 keys make blocks of 100, 100 and 50; an empty list makes no call at all.
    for (qsizetype first = 0; first < keys.size(); first += PerBlock) {
        const QVariantList part = keys.mid(first, PerBlock);
        QStringList params, places;
        for (qsizetype k = 0; k < part.size(); ++k) {
            // TYPE OF COLUMN gives each parameter the type of the key column, so the same text
            // works for number and text keys.
            params << QStringLiteral("K%1 TYPE OF COLUMN %2.%3 = ?").arg(k).arg(table, keyColumn);
            places << QStringLiteral(":K%1").arg(k);
        }
        // The loop body is empty because reading a row WITH LOCK is the whole effect. The block
        // declares no output, so no rows travel to the client. A key listed twice still meets its
        // row once.
        const QString text = QStringLiteral("EXECUTE BLOCK (%1) AS DECLARE VARIABLE K TYPE OF COLUMN %2.%3; BEGIN FOR "
                                            "SELECT %3 FROM %2 WHERE %3 IN (%4) WITH LOCK INTO :K DO BEGIN END END")
                                 .arg(params.join(QStringLiteral(", ")), table, keyColumn,
                                      places.join(QStringLiteral(", ")));
        try {
            ExecSQLValues(q, text, part);
        } catch (...) {
            // The statement is closed before the error goes on, so the caller can undo its
            // savepoint with no result left open.
            q.Close();
            throw;
        }
        q.Close();
    }
}

bool ReadOneRow(TIBSQL& q, const QString& statementText, const QVariantList& values)
{
    BindValues(q, statementText, values);
    return q.ExecSingleton();
}

namespace UtilityQueryDetail {

// Runs the select and hands its first row (none at the end) to the reader; closes the result.
template <class T, class Read>
T FirstRow(TIBSQL& q, const QString& statementText, const QVariantList& values, T none, Read read, bool oneRow = false)
{
    // Both ways leave the first row current, so the reading below is the same for either.
    if (oneRow)
        ReadOneRow(q, statementText, values);
    else
        ExecSQLValues(q, statementText, values);
    T result = none;
    // Without a row, none is returned as it came. The reader has to take its value before the
    // close below, because the field belongs to the open result.
    if (!q.Eof() && q.FieldCount() > 0)
        result = read(q.Fields(0));
    q.Close();
    return result;
}

} // namespace UtilityQueryDetail

Variant SelectValue(TIBSQL& q, const QString& statementText, const QVariantList& values)
{
    return UtilityQueryDetail::FirstRow(q, statementText, values, Variant(),
                                        [](const TIBSQLField& f) { return f.IsNull() ? VarNull() : f.AsVariant(); });
}

// A stored 0, a null and a missing row all look the same to the caller; SelectValue tells them
// apart.
int SelectInteger(TIBSQL& q, const QString& statementText, const QVariantList& values)
{
    return UtilityQueryDetail::FirstRow(q, statementText, values, 0,
                                        [](const TIBSQLField& f) { return f.IsNull() ? 0 : f.AsInteger(); });
}

Currency SelectCurrency(TIBSQL& q, const QString& statementText, const QVariantList& values)
{
    return UtilityQueryDetail::FirstRow(q, statementText, values, Currency(),
                                        [](const TIBSQLField& f) { return f.IsNull() ? Currency() : f.AsCurrency(); });
}

QString SelectText(TIBSQL& q, const QString& statementText, const QVariantList& values)
{
    return UtilityQueryDetail::FirstRow(q, statementText, values, QString(),
                                        [](const TIBSQLField& f) { return f.IsNull() ? QString() : f.AsString(); });
}

// The last argument sends the select through ReadOneRow, so this fits only a select that cannot
// give a second row.
int ReadOneInteger(TIBSQL& q, const QString& statementText, const QVariantList& values)
{
    return UtilityQueryDetail::FirstRow(
        q, statementText, values, 0, [](const TIBSQLField& f) { return f.IsNull() ? 0 : f.AsInteger(); }, true);
}

Currency ReadOneCurrency(TIBSQL& q, const QString& statementText, const QVariantList& values)
{
    return UtilityQueryDetail::FirstRow(
        q, statementText, values, Currency(), [](const TIBSQLField& f) { return f.IsNull() ? Currency() : f.AsCurrency(); },
        true);
}

QString ReadOneText(TIBSQL& q, const QString& statementText, const QVariantList& values)
{
    return UtilityQueryDetail::FirstRow(
        q, statementText, values, QString(), [](const TIBSQLField& f) { return f.IsNull() ? QString() : f.AsString(); },
        true);
}

// Only the presence of a row counts, so a row whose columns are all null still gives true.
bool SelectExists(TIBSQL& q, const QString& statementText, const QVariantList& values)
{
    ExecSQLValues(q, statementText, values);
    const bool result = !q.Eof();
    q.Close();
    return result;
}

namespace {

// For two rows and two columns the parameters are R0_0, R0_1, R1_0 and R1_1, followed by one
// INSERT for each row. InsertRowBlocks joins its values in this same order, so the two must change
// together.
QString BuildInsertRowsBlockSQL(const QString& table, const QStringList& columns, int rows)
{
    QString head = QStringLiteral("EXECUTE BLOCK (");
    QString body;
    for (int r = 0; r < rows; ++r) {
        QStringList names;
        for (int c = 0; c < columns.size(); ++c) {
            const QString name = QStringLiteral("R%1_%2").arg(r).arg(c);
            head += QStringLiteral("%1%2 TYPE OF COLUMN %3.%4 = ?")
                        .arg(r == 0 && c == 0 ? QString() : QStringLiteral(", "), name, table, columns[c]);
            names << QLatin1Char(':') + name;
        }
        body += QStringLiteral(" INSERT INTO %1 (%2) VALUES (%3);")
                    .arg(table, columns.join(QStringLiteral(", ")), names.join(QStringLiteral(", ")));
    }
    return head + QStringLiteral(") AS BEGIN") + body + QStringLiteral(" END");
}

} // namespace

QString InsertRowsBlockSQL(const QString& table, const QStringList& columns, int rows)
{
    // Every save of a document builds the same few texts again and again (its table, its
    // columns, a block of as many rows as it has lines): they are built once and kept, for
    // every thread. The texts are few: a table's blocks hold at most a few dozen rows.
    static std::mutex guard;
    static QHash<QString, QString> built;
    // Each name with its length before it, so that no two different tables, column lists or
    // row counts make the same key.
    QString key = QString::number(rows) + QLatin1Char(':') + QString::number(table.size()) + QLatin1Char(':') + table;
    // Table AB with the one column C and 2 rows gives the key 2:2:AB1:C. Without the lengths,
    // columns AB, C and columns A, BC would run together into the same key.
    for (const QString& c : columns)
        key += QString::number(c.size()) + QLatin1Char(':') + c;
    {
        // The lock covers only the look-up, and the text is copied out while it is held. Two
        // threads may therefore build the same text at once; the second insert just replaces it
        // with an equal one.
        const std::lock_guard<std::mutex> lock(guard);
        const auto found = built.constFind(key);
        if (found != built.constEnd())
            return *found;
    }
    QString text = BuildInsertRowsBlockSQL(table, columns, rows);
    const std::lock_guard<std::mutex> lock(guard);
    built.insert(key, text);
    return text;
}

void InsertRowBlocks(TIBSQL& q, const QString& table, const QStringList& columns,
                     const std::vector<QVariantList>& rows, size_t rowsPerBlock,
                     const std::function<void(size_t row)>& writeOne,
                     const std::function<void(size_t first, size_t count)>& written)
{
    // The row is reported only after writeOne has returned. An exception from it leaves
    // InsertRowBlocks, and no later rows are tried.
    const auto one = [&](size_t row) {
        writeOne(row);
        if (written)
            written(row, 1);
    };
    // A block size of 0 would never move the loop forward, so it is raised to 1.
    rowsPerBlock = std::max<size_t>(1, rowsPerBlock);
    for (size_t first = 0; first < rows.size(); first += rowsPerBlock) {
        const size_t count = std::min(rowsPerBlock, rows.size() - first);
        // Seven rows in blocks of three make two blocks, and the last row goes through writeOne.
        if (count == 1) {
            one(first);
            continue;
        }
        // The rows are laid end to end, so each must hold exactly one value per column, or later
        // values would shift into the wrong places.
        QVariantList values;
        for (size_t r = first; r < first + count; ++r)
            values += rows[r];
        bool stored = false;
        // The error is dropped here because the rows are tried again one at a time, and writeOne
        // then meets the failing row by itself.
        try {
            ExecSQLValues(q, InsertRowsBlockSQL(table, columns, int(count)), values);
            stored = true;
        } catch (const Exception&) {
        }
        q.Close();
        // The report is made outside the try, so an exception raised by written is not taken for a
        // failed insert, which would store the rows a second time.
        if (stored) {
            if (written)
                written(first, count);
            continue;
        }
        for (size_t r = first; r < first + count; ++r)
            one(r);
    }
}

QString EscapeLikeText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // The backslash must be escaped along with the wildcards, since it is the escape character
        // itself. Working on the source text in one pass keeps the added backslashes from being
        // escaped again: a_5% becomes a\_5\%.
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

QString LikeContains(const QString& text)
{
    // The outer percent signs are added after escaping, so they stay wildcards: ab% becomes
    // %AB\%%. An empty text gives %%, which matches any value that is not null.
    return QLatin1Char('%') + EscapeLikeText(text.toUpper()) + QLatin1Char('%');
}
