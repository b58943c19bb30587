/*
 * Turns the bytes of a comma-separated file into checked serial or batch number rows.
 * ReadSerialNumberFile loads the bytes, ReadSerialNumberCells cuts them into lines and cells,
 * ParseSerialNumberFile settles which column holds what, and SerialNumberRowsFromCells checks the
 * values. Each row carries its line number along, so a fault found late can still name its place.
 * Nothing is kept between calls, and a fault leaves by exception, so a caller gets the whole
 * result or none.
 */
#include "inventory/SerialNumberImport.h"

#include "core/ProjectResourceString.h"
#include "inventory/StockText.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <QtCore/QDate>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QStringDecoder>

using namespace StockText;

namespace {

// It never returns, so the checks below need no else branch after it. By convention the first
// argument is the line number.
[[noreturn]] void LineError(const TResString& text, std::initializer_list<TVarRec> args)
{
    throw Exception(Format(text.Text(), args));
}

// The cells of one CSV line: commas separate, double quotes enclose, "" is a quote.
bool SplitCsv(const QString& line, QStringList& cells)
{
    // Unquoted cells are trimmed and quoted ones are not: A1, "x ""y""",3 gives A1, then x "y",
    // then 3.
    cells.clear();
    QString cell;
    bool quoted = false;
    bool wasQuoted = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < line.size() && line[i + 1] == QLatin1Char('"')) {
                    cell += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                cell += c;
            }
        } else if (c == QLatin1Char('"')) {
            // A quote may only open a cell: blanks before it are dropped, but 5" or a second
            // quoted part in the same cell makes the line unreadable.
            if (!cell.trimmed().isEmpty() || wasQuoted)
                return false;
            cell.clear();
            quoted = true;
            wasQuoted = true;
        } else if (c == QLatin1Char(',')) {
            cells << (wasQuoted ? cell : cell.trimmed());
            cell.clear();
            wasQuoted = false;
        } else {
            // After the closing quote only white space may come before the next comma.
            if (wasQuoted && !c.isSpace())
                return false;
            cell += c;
        }
    }
    // The reader cuts at line ends first, so a quoted cell cannot run over to the next line.
    if (quoted)
        return false;
    // The last cell has no comma behind it; a line ending in a comma therefore gets one more,
    // empty cell.
    cells << (wasQuoted ? cell : cell.trimmed());
    return true;
}

int ColumnMeaning(const QString& title)
{
    const QString t = title.trimmed().toUpper();
    if (t == QLatin1String("ITEM NO.") || t == QLatin1String("ITEM NO") || t == QLatin1String("ITEM"))
        return 1;
    if (t == QLatin1String("SERIAL/BATCH NUMBER") || t == QLatin1String("SERIAL NUMBER") ||
        t == QLatin1String("BATCH NUMBER") || t == QLatin1String("SN"))
        return 2;
    if (t == QLatin1String("QUANTITY") || t == QLatin1String("QTY"))
        return 3;
    if (t == QLatin1String("EXPIRED DATE") || t == QLatin1String("EXPIRED") || t == QLatin1String("EXPIRY DATE"))
        return 4;
    return -1;
}

bool ParseDate(const QString& text, TDateTime& out)
{
    // The day comes before the month: 03/04/2025 is 3 April. The last form takes single digits, as
    // in 3/4/2025.
    for (const char* f : {"yyyy-MM-dd", "dd/MM/yyyy", "d/M/yyyy"}) {
        const QDate d = QDate::fromString(text.trimmed(), QString::fromLatin1(f));
        if (d.isValid()) {
            out = EncodeDate(d.year(), d.month(), d.day());
            return true;
        }
    }
    return false;
}

} // namespace

std::vector<TSerialNumberCells> ReadSerialNumberCells(const QByteArray& content)
{
    std::vector<TSerialNumberCells> rows;
    int lineNo = 0;
    qsizetype at = 0;
    // Left in place, the mark would stick to the first cell and its column title would not be
    // recognised.
    if (content.startsWith("\xEF\xBB\xBF"))
        at = 3;
    while (at < content.size()) {
        qsizetype end = content.indexOf('\n', at);
        if (end < 0)
            end = content.size();
        // Counted before blank lines are skipped, so the number matches what an editor shows.
        ++lineNo;
        QByteArray raw = content.mid(at, end - at);
        at = end + 1;
        if (raw.endsWith('\r'))
            raw.chop(1);
        if (raw.size() > SerialNumberImportMaxLine)
            LineError(SN_IMPORT_TOO_LONG, {lineNo, SerialNumberImportMaxLine});
        // A zero byte is valid UTF-8, so the decoder would not report it.
        if (raw.contains('\0'))
            LineError(SN_IMPORT_NOT_TEXT, {lineNo});
        // Cutting the bytes before decoding is sound because in UTF-8 a line feed byte is never
        // part of a longer character. A fresh decoder per line ties an error to its own line.
        QStringDecoder decoder(QStringDecoder::Utf8);
        const QString line = decoder.decode(raw);
        if (decoder.hasError())
            LineError(SN_IMPORT_NOT_TEXT, {lineNo});
        if (line.trimmed().isEmpty())
            continue;
        TSerialNumberCells row;
        row.Line = lineNo;
        if (!SplitCsv(line, row.Cells))
            LineError(SN_IMPORT_LINE, {lineNo});
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<TSerialNumberImportRow> SerialNumberRowsFromCells(const std::vector<TSerialNumberCells>& source,
                                                              const std::array<int, 5>& columns, int kind,
                                                              bool expiryManaged)
{
    std::vector<TSerialNumberImportRow> rows;
    QHash<QString, int> seen;
    for (const TSerialNumberCells& line : source) {
        const int lineNo = line.Line;
        // A line shorter than its columns reads as empty cells, so a missing cell and an empty one
        // are treated alike.
        const auto cell = [&](int meaning) {
            const int c = columns[size_t(meaning)];
            return c >= 0 && c < line.Cells.size() ? line.Cells[c] : QString();
        };
        TSerialNumberImportRow r;
        r.Line = lineNo;
        r.ItemNo = cell(1).trimmed();
        r.Number = cell(2).trimmed();
        if (r.Number.isEmpty())
            LineError(SN_IMPORT_EMPTY_NUMBER, {lineNo});
        if (r.Number.size() > 50)
            LineError(SN_IMPORT_TOO_LONG, {lineNo, 50});
        if (r.Number.contains(QLatin1Char('\'')) || r.ItemNo.contains(QLatin1Char('\'')))
            LineError(SN_IMPORT_LINE, {lineNo});
        // Such characters cannot be seen, and two numbers that look the same would count as
        // different.
        for (const QChar ch : r.Number)
            if (ch.category() == QChar::Other_Control || ch.category() == QChar::Other_Format)
                LineError(SN_IMPORT_NOT_TEXT, {lineNo});
        const QString qty = cell(3).trimmed();
        if (!qty.isEmpty()) {
            Currency v;
            // With kind 1 only a quantity of 1 passes; with kind 2, 2.5 passes while 0 and -1 do
            // not.
            if (!Currency::TryFromString(qty, v) || v.Raw() <= 0 || (kind != 2 && v != Currency(1)))
                LineError(SN_IMPORT_BAD_QUANTITY, {lineNo, qty});
            r.Quantity = v;
        } else if (kind == 2 && columns[3] >= 0) {
            // A batch file that has a quantity column must fill it on each line; without the
            // column the row keeps its default of 1.
            LineError(SN_IMPORT_BAD_QUANTITY, {lineNo, qty});
        }
        const QString expiry = cell(4).trimmed();
        // Where expiry is not managed the cell is not even parsed, so a bad date there raises no
        // error.
        if (expiryManaged && !expiry.isEmpty()) {
            if (!ParseDate(expiry, r.Expiry))
                LineError(SN_IMPORT_BAD_DATE, {lineNo, expiry});
            r.HasExpiry = true;
        }
        // The item ignores case, the number does not. The number holds no line break by now, so
        // the separator keeps item AB with number C apart from item A with number BC.
        const QString key = r.ItemNo.toUpper() + QLatin1Char('\n') + r.Number;
        if (const auto it = seen.constFind(key); it != seen.constEnd() && kind != 2)
            LineError(SN_IMPORT_DUPLICATE, {lineNo, QLatin1Char('"') + r.Number + QLatin1Char('"'), it.value()});
        seen.insert(key, lineNo);
        rows.push_back(r);
    }
    // Reached by an empty file and also by one that holds only its title line.
    if (rows.empty())
        throw Exception(SN_IMPORT_EMPTY_FILE.Text());
    return rows;
}

std::vector<TSerialNumberImportRow> ParseSerialNumberFile(const QByteArray& content, int kind, bool expiryManaged)
{
    std::vector<TSerialNumberCells> lines = ReadSerialNumberCells(content);
    std::array<int, 5> columns{-1, -1, 0, 1, 2}; // meaning -> column; 0 unused
    if (!lines.empty()) {
        // A first line naming the columns says which holds what.
        bool header = false;
        std::array<int, 5> mapped{-1, -1, -1, -1, -1};
        const QStringList& cells = lines.front().Cells;
        for (int c = 0; c < cells.size(); ++c) {
            // One known title is enough to make the first line a header; unknown titles are passed
            // over, and of two equal ones the last wins.
            const int m = ColumnMeaning(cells[c]);
            if (m > 0) {
                mapped[size_t(m)] = c;
                header = true;
            }
        }
        if (header) {
            if (mapped[2] < 0)
                LineError(SN_IMPORT_EMPTY_NUMBER, {lines.front().Line});
            // Titles that are absent become -1 and replace the default positions, so an unnamed
            // column is not read as a quantity or a date.
            for (int m = 1; m <= 4; ++m)
                columns[size_t(m)] = mapped[size_t(m)];
            lines.erase(lines.begin());
        }
    }
    return SerialNumberRowsFromCells(lines, columns, kind, expiryManaged);
}

QByteArray ReadSerialNumberFile(const QString& fileName)
{
    QFile f(fileName);
    if (!QFileInfo(fileName).isFile() || !f.open(QIODevice::ReadOnly))
        throw Exception(COUNT_FILE_NOT_FOUND.Text());
    // The size is checked before the bytes are loaded. The message is shared with the line check,
    // so 1 fills the place of the line number.
    if (f.size() > SerialNumberImportMaxFile)
        throw Exception(Format(SN_IMPORT_TOO_LONG.Text(), {1, int(SerialNumberImportMaxFile)}));
    return f.readAll();
}
