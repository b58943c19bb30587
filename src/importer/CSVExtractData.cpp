/*
 * Turns a delimited text file into rows of the cell table. Extract opens a fail log, lets
 * ReadLines decode the file and break it into lines, settles one column count from the first
 * lines, then stores the lines that fit it and logs the others. SplitLine and CutErrorMark keep no
 * state, so the column vote and the main loop treat a line alike. Faults of the whole file leave
 * as EExtractError, and each such exit goes through closeLog first so that no empty log stays
 * behind.
 */
#include "importer/CSVExtractData.h"

#include "core/UtilitySettings.h"
#include "importer/ImportText.h"
#include "importer/ImportUnit.h"
#include "rtl/Windows1252.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStringDecoder>

#include <algorithm>
#include <map>

using namespace ImportText;

TCSVExtractData::TCSVExtractData()
{
    FSourceKind = skText;
}

QString TCSVExtractData::EncodingName() const
{
    return FEncoding == Windows1252 ? STR_TEXT_1252.Text() : STR_TEXT_UTF8.Text();
}

// The parity of quotes tells whether the scan is inside a quoted part, where a separator is plain
// text: "a;b";c gives a;b and c. In "a""b" the second quote closes the part and adds one quote,
// the third opens it again, and the field is a"b. A quote may also open in the middle of a field.
// An empty line gives no fields at all, not one empty field.
QStringList TCSVExtractData::SplitLine(const QString& line, QChar separator, QChar quote)
{
    QStringList fields;
    if (line.isEmpty())
        return fields;
    if (separator.isNull()) {
        fields << line;
        return fields;
    }
    QString buffer;
    int quotes = 0;
    const qsizetype n = line.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = line[i];
        if (c == quote && !quote.isNull()) {
            ++quotes;
            if (quotes % 2 == 0) {
                // A doubled quote inside a quoted part stands for one quote.
                if (i + 1 < n && line[i + 1] == quote)
                    buffer += quote;
                quotes = 0;
            }
        } else if (quotes % 2 == 1) {
            buffer += c;
        } else if (c == separator) {
            fields << buffer;
            buffer.clear();
            quotes = 0;
        } else {
            buffer += c;
        }
    }
    // The end of the line ends the field, inside quotes or not; a last separator outside quotes
    // gives one more empty field (the buffer is then empty).
    fields << buffer;
    return fields;
}

// Looks for the mark in the program's language and in the default one and cuts at the earlier. One
// more character goes with it, the separator the log put before the mark: in a;b;#Error the mark
// is at 4, so the first 3 characters, a;b, remain. A mark at the very start leaves an empty line.
QString TCSVExtractData::CutErrorMark(const QString& line)
{
    qsizetype at = -1;
    for (const QString& word : {STR_ERROR_WORD.Text(), STR_ERROR_WORD.Default()}) {
        const qsizetype i = line.indexOf(QLatin1Char('#') + word);
        if (i >= 0 && (at < 0 || i < at))
            at = i;
    }
    if (at < 0)
        return line;
    return line.left(std::max<qsizetype>(0, at - 1));
}

namespace {

// The blank after the word is part of the test, so a cell that merely begins with the same letters
// is kept as data.
bool IsNoteLine(const QString& line)
{
    for (const QString& word : {STR_NOTE_WORD.Text(), STR_NOTE_WORD.Default()})
        if (line.startsWith(QLatin1Char('#') + word + QLatin1Char(' ')))
            return true;
    return false;
}

// The bytes Windows-1252 leaves undefined, and the controls no text line holds.
bool IsForeignByte(uchar b)
{
    return b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D || b == 0 ||
           (b < 0x20 && b != '\t' && b != '\r' && b != '\n' && b != 0x1A && b != '\f');
}

int LineOf(const QByteArray& bytes, qsizetype at)
{
    return int(std::count(bytes.constBegin(), bytes.constBegin() + at, '\n')) + 1;
}

} // namespace

QStringList TCSVExtractData::ReadLines()
{
    QFile file(FFileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EExtractError(EExtractError::FileLocked, STR_FILE_LOCKED.Text());
    // Checked before reading, so that an oversized file is not loaded into memory first.
    if (file.size() > MaxFileBytes)
        throw EExtractError(EExtractError::FileTooLarge,
                            ExtractFaultText(EExtractError::FileTooLarge, FFileName, QString(), 0));
    QByteArray bytes = file.readAll();
    // On a read error readAll returns what it got so far; without this test a cut-off file would
    // pass as complete.
    if (file.error() != QFileDevice::NoError)
        throw EExtractError(EExtractError::FileLocked, STR_FILE_LOCKED.Text());
    QString text;
    const bool marked = bytes.startsWith("\xEF\xBB\xBF");
    // Left in place, the mark would become the first character of the first cell.
    if (marked)
        bytes.remove(0, 3);
    // Stateless makes a sequence cut off at the end of the bytes count as an error instead of
    // being held back for a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    text = utf8.decode(bytes);
    // NUL is valid UTF-8 and raises no decoder error, so it needs a test of its own.
    if (utf8.hasError() || bytes.contains('\0')) {
        // Find the first line that is no text of the encoding the file is read in.
        qsizetype bad = -1;
        if (marked || bytes.contains('\0')) {
            // A file that says it is UTF-8, or holds NUL bytes, is refused at its first broken line.
            for (qsizetype i = 0, line = 0; i <= bytes.size(); ++i)
                if (i == bytes.size() || bytes[i] == '\n') {
                    // Cutting at line feeds cannot split a character, as that byte does not occur
                    // inside a multi-byte UTF-8 sequence.
                    const QByteArray l = bytes.mid(line, i - line);
                    QStringDecoder d(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
                    const QString decoded = d.decode(l);
                    if (d.hasError() || l.contains('\0')) {
                        bad = line;
                        break;
                    }
                    line = i + 1;
                }
            if (bad < 0)
                bad = 0;
        } else {
            // Without a mark or NUL bytes the file may still be Windows-1252. A lone E9 byte fails
            // as UTF-8 but is a letter there, so bad stays -1 and the text is decoded below; an
            // undefined byte such as 81 refuses the file at its line.
            for (qsizetype i = 0; i < bytes.size(); ++i)
                if (IsForeignByte(uchar(bytes[i]))) {
                    bad = i;
                    break;
                }
        }
        if (bad >= 0) {
            const int row = LineOf(bytes, bad);
            throw EExtractError(EExtractError::InvalidText,
                                ExtractFaultText(EExtractError::Damaged, FFileName, QString(), row), row);
        }
        text = TextFromWindows1252(bytes);
        FEncoding = Windows1252;
    } else {
        FEncoding = marked ? Utf8WithMark : Utf8;
    }
    // An empty text splits into one empty string, which is dropped below, so Extract sees no lines
    // and reports an empty file.
    QStringList lines = text.split(QLatin1Char('\n'));
    // The break after the last line ends it; it opens no line of its own.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString& l : lines)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    lines.erase(std::remove_if(lines.begin(), lines.end(), IsNoteLine), lines.end());
    return lines;
}

bool TCSVExtractData::Extract()
{
    Clear();
    FFailCount = 0;
    // The fail log: created at once, removed again when nothing failed.
    const QString folder = ImportLogFolder(FLogFolder);
    const QString base = folder + QStringLiteral("FailToExtract") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
    FFailLogName = base + QStringLiteral(".Log");
    // The time stamp is exact to the second; a second log within it gets the ending -2, then -3.
    for (int n = 2; QFileInfo::exists(FFailLogName); ++n)
        FFailLogName = base + QStringLiteral("-%1.Log").arg(n);
    QFile failLog(FFailLogName);
    // A log that cannot be opened does not stop the extraction; failed lines are then still
    // counted.
    const bool logOpen = failLog.open(QIODevice::WriteOnly | QIODevice::Truncate);
    // The file is removed or kept by FFailCount, not by keepLines, which just adds the notes on
    // likely causes.
    const auto closeLog = [&](bool keepLines) {
        if (!logOpen)
            return;
        if (keepLines) {
            QByteArray tail = "\r\n";
            for (const QString& l : {STR_FAIL_CAUSE.Text(), STR_FAIL_CAUSE1.Text(), STR_FAIL_CAUSE2.Text(),
                                     STR_FAIL_CAUSE3.Text()})
                tail += l.toUtf8() + "\r\n";
            failLog.write(tail);
        }
        failLog.close();
        if (FFailCount == 0)
            failLog.remove();
    };

    if (!FileExists(FFileName)) {
        closeLog(false);
        throw EExtractError(EExtractError::FileNotFound, STR_FILE_NOT_FOUND.Text());
    }
    QStringList lines;
    try {
        lines = ReadLines();
    } catch (...) {
        closeLog(false);
        throw;
    }
    if (lines.isEmpty()) {
        closeLog(false);
        throw EExtractError(EExtractError::FileEmpty, STR_FILE_EMPTY.Text());
    }

    // The column count: the smallest count given at least twice among the first five lines, else
    // the smallest.
    std::vector<int> counts;
    for (qsizetype i = 0; i < lines.size() && i < 5; ++i)
        counts.push_back(int(SplitLine(CutErrorMark(lines[i]), FSeparator, FQuote).size()));
    // Sorted, equal counts stand side by side: 3, 5, 5, 4, 4 becomes 3, 4, 4, 5, 5 and gives 4,
    // while 6, 3, 4 has no pair and gives 3.
    std::sort(counts.begin(), counts.end());
    int columns = counts.front();
    for (size_t i = 0; i + 1 < counts.size(); ++i)
        if (counts[i] == counts[i + 1]) {
            columns = counts[i];
            break;
        }
    if (columns > MaxColumns) {
        closeLog(false);
        throw EExtractError(EExtractError::TableTooLarge,
                            ExtractFaultText(EExtractError::TableTooLarge, FFileName, QString(), 1), 1);
    }
    FColCount = columns;
    try {
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString line = CutErrorMark(lines[i]);
            const QStringList fields = SplitLine(line, FSeparator, FQuote);
            if (fields.size() != columns) {
                ++FFailCount;
                if (logOpen)
                    failLog.write(QStringLiteral("(%1) failed-> Get %2 data fields <Max: %3>\r\n")
                                      .arg(line)
                                      .arg(fields.size())
                                      .arg(columns)
                                      .toUtf8());
                continue;
            }
            for (const QString& f : fields)
                if (f.size() > MaxCellChars)
                    throw EExtractError(EExtractError::CellTooLong,
                                        ExtractFaultText(EExtractError::CellTooLong, FFileName, QString(), int(i) + 1,
                                                         MaxCellChars),
                                        int(i) + 1);
            if (FRowCount >= MaxRows)
                throw EExtractError(EExtractError::TableTooLarge,
                                    ExtractFaultText(EExtractError::TableTooLarge, FFileName, QString(), int(i) + 1),
                                    int(i) + 1);
            FCells << fields;
            ++FRowCount;
        }
    } catch (...) {
        Clear();
        // The count is set to zero for the call so that closeLog removes the log, then put back so
        // that FailCount still tells how many lines had failed before the fault.
        const int failed = FFailCount;
        FFailCount = 0;
        closeLog(false);
        FFailCount = failed;
        throw;
    }
    closeLog(FFailCount > 0);
    return true;
}
