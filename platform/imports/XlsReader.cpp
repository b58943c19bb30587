#include "imports/XlsReader.h"

#include "imports/IsolatedRead.h"

#include <QtCore/QDataStream>
#include <QtCore/QDate>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <freexl.h>

namespace {

// Closes the library's handle whatever way the read ends.
class TXlsHandle {
public:
    TXlsHandle() = default;
    TXlsHandle(const TXlsHandle&) = delete;
    TXlsHandle& operator=(const TXlsHandle&) = delete;
    ~TXlsHandle()
    {
        if (FHandle)
            freexl_close(FHandle);
    }
    const void** Out() { return &FHandle; }
    const void* Get() const { return FHandle; }

private:
    const void* FHandle = nullptr;
};

[[noreturn]] void Fail(EXlsError::TFault fault, const QString& message, int row = 0)
{
    throw EXlsError(fault, message, row);
}

// What an error of the library's open says about the file.
EXlsError::TFault OpenFault(int code)
{
    switch (code) {
    case FREEXL_FILE_NOT_FOUND:
        return EXlsError::FileNotFound;
    case FREEXL_INVALID_CFBF_HEADER:
    case FREEXL_CFBF_INVALID_SIGNATURE:
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND:
        return EXlsError::NotWorkbook;
    default:
        return EXlsError::Damaged;
    }
}

quint8 Byte(const QByteArray& b, qsizetype at) { return at >= 0 && at < b.size() ? quint8(b[at]) : 0; }
quint16 U16(const QByteArray& b, qsizetype at)
{
    return at >= 0 && at + 2 <= b.size() ? quint16(quint8(b[at]) | quint8(b[at + 1]) << 8) : 0;
}
quint32 U32(const QByteArray& b, qsizetype at)
{
    return at >= 0 && at + 4 <= b.size() ? quint32(U16(b, at)) | quint32(U16(b, at + 2)) << 16 : 0;
}

// The stream named Workbook (or Book) of a compound file, read by following its sector chain.
// Empty when the file is not a compound file or the stream cannot be followed: the library then
// judges the file itself.
QByteArray WorkbookStream(const QByteArray& file, bool* badDirectory)
{
    *badDirectory = false;
    if (file.size() < 512 || !file.startsWith(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)))
        return {};
    const int shift = U16(file, 0x1E);
    if (shift != 9 && shift != 12)
        return {};
    const qsizetype sectorSize = qsizetype(1) << shift;
    const quint32 sectors = quint32((file.size() + sectorSize - 1) / sectorSize);
    const auto sector = [&](quint32 id) { return file.mid(qsizetype(id + 1) * sectorSize, sectorSize); };

    // The sectors of the allocation table: 109 named in the header, the rest in a chain.
    std::vector<quint32> fatSectors;
    const quint32 fatCount = std::min(U32(file, 0x2C), sectors);
    for (quint32 i = 0; i < 109 && i < fatCount; ++i)
        fatSectors.push_back(U32(file, 0x4C + 4 * i));
    quint32 difat = U32(file, 0x44);
    for (quint32 guard = 0; difat < sectors && fatSectors.size() < fatCount && guard < sectors; ++guard) {
        const QByteArray d = sector(difat);
        for (qsizetype i = 0; i + 4 < sectorSize && fatSectors.size() < fatCount; i += 4)
            fatSectors.push_back(U32(d, i));
        difat = U32(d, sectorSize - 4);
    }
    QByteArray fatBytes;
    for (const quint32 id : fatSectors) {
        if (id >= sectors)
            return {};
        fatBytes += sector(id);
    }
    const auto next = [&](const QByteArray& table, quint32 id) { return U32(table, qsizetype(id) * 4); };
    const auto chain = [&](quint32 start, quint32 limit) {
        QByteArray data;
        for (quint32 id = start, steps = 0; id < sectors && steps <= limit; id = next(fatBytes, id), ++steps)
            data += sector(id);
        return data;
    };

    const QByteArray dir = chain(U32(file, 0x30), sectors);
    // A directory entry's name is at most 32 characters; a longer length sends the library's
    // name conversion past the entry.
    for (qsizetype at = 0; at + 128 <= std::min(dir.size(), sectorSize); at += 128)
        if (U16(dir, at + 0x40) > 64)
            *badDirectory = true;
    if (*badDirectory)
        return {};
    quint32 rootStart = 0xFFFFFFFE;
    quint32 rootSize = 0;
    for (qsizetype at = 0; at + 128 <= dir.size(); at += 128) {
        const int nameBytes = std::min<int>(U16(dir, at + 0x40), 64);
        QString name;
        for (int i = 0; i + 1 < nameBytes - 1; i += 2)
            name += QChar(U16(dir, at + i));
        const int type = quint8(dir[at + 0x42]);
        const quint32 start = U32(dir, at + 0x74);
        const quint32 size = U32(dir, at + 0x78);
        if (type == 5) {
            rootStart = start;
            rootSize = size;
        }
        if (type == 2 && (name == QLatin1String("Workbook") || name == QLatin1String("Book"))) {
            if (size >= U32(file, 0x38))
                return chain(start, sectors).left(size);
            // A short stream lives in the mini stream, 64 bytes a sector.
            const QByteArray mini = chain(rootStart, sectors).left(rootSize);
            const QByteArray miniFat = chain(U32(file, 0x3C), sectors);
            const quint32 miniSectors = quint32(mini.size() / 64);
            QByteArray data;
            for (quint32 id = start, steps = 0; id < miniSectors && steps <= miniSectors; id = next(miniFat, id), ++steps)
                data += mini.mid(qsizetype(id) * 64, 64);
            return data.left(size);
        }
    }
    return {};
}

// Whether a number format shows a date or time: a day, month, year, hour or second code outside
// quoted text, escaped characters and bracketed sections.
bool DateFormat(const QString& format)
{
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (c == QLatin1Char('\\') || c == QLatin1Char('_') || c == QLatin1Char('*'))
            ++i;
        else if (c == QLatin1Char('[')) {
            const qsizetype end = format.indexOf(QLatin1Char(']'), i);
            if (end < 0)
                return false;
            i = end;
        } else if (QStringLiteral("dDmMyYhHsS").contains(c))
            return true;
    }
    return false;
}

double DoubleAt(const QByteArray& b, qsizetype at)
{
    const quint64 bits = quint64(U32(b, at)) | quint64(U32(b, at + 4)) << 32;
    double v;
    std::memcpy(&v, &bits, 8);
    return v;
}

double RkValue(quint32 rk)
{
    double v;
    if (rk & 0x02) {
        v = double(qint32(rk) >> 2);
    } else {
        const quint64 bits = quint64(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&v, &bits, 8);
    }
    return (rk & 0x01) ? v / 100 : v;
}

// Date cells whose day number lies beyond the last day a sheet shows (9999-12-31): the library
// counts such a date out day by day, which takes seconds for one cell. A workbook holding one is
// damaged or made to stall the reader and is refused before the library reads it.
bool HasImpossibleDate(const QByteArray& stream)
{
    constexpr double LastDay = 2958465;
    std::vector<quint16> xfFormats;
    // By format number: one flag each, however many FORMAT records the stream repeats.
    std::vector<bool> dateFormats(65536, false);
    bool biff8 = true;
    const auto isDateXf = [&](quint16 xf) {
        if (xf >= xfFormats.size())
            return false;
        const quint16 f = xfFormats[xf];
        return (f >= 14 && f <= 22) || (f >= 45 && f <= 47) || dateFormats[f];
    };
    const auto impossible = [&](quint16 xf, double v) { return isDateXf(xf) && (!std::isfinite(v) || v > LastDay); };
    for (qsizetype at = 0; at + 4 <= stream.size();) {
        const quint16 type = U16(stream, at);
        const quint16 size = U16(stream, at + 2);
        const QByteArray body = stream.mid(at + 4, size);
        at += 4 + size;
        switch (type) {
        case 0x0809: // BOF
            biff8 = U16(body, 0) == 0x0600;
            break;
        case 0x041E: { // FORMAT
            QString text;
            if (biff8) {
                // A count of characters beyond the record's end reads no further than the record.
                const bool wide = body.size() > 4 && (quint8(body[4]) & 1);
                const qsizetype room = std::max<qsizetype>(0, body.size() - 5) / (wide ? 2 : 1);
                const qsizetype chars = std::min<qsizetype>(U16(body, 2), room);
                for (qsizetype i = 0; i < chars; ++i)
                    text += wide ? QChar(U16(body, 5 + 2 * i)) : QChar(Byte(body, 5 + i));
            } else {
                text = QString::fromLatin1(body.mid(3, Byte(body, 2)));
            }
            if (DateFormat(text))
                dateFormats[U16(body, 0)] = true;
            break;
        }
        case 0x00E0: // XF
            xfFormats.push_back(U16(body, 2));
            break;
        case 0x0203: { // NUMBER
            if (body.size() < 14)
                break;
            if (impossible(U16(body, 4), DoubleAt(body, 6)))
                return true;
            break;
        }
        case 0x027E: // RK
            if (impossible(U16(body, 4), RkValue(U32(body, 6))))
                return true;
            break;
        case 0x00BD: // MULRK
            for (qsizetype i = 4; i + 6 <= body.size() - 2; i += 6)
                if (impossible(U16(body, i), RkValue(U32(body, i + 2))))
                    return true;
            break;
        case 0x0006: { // FORMULA with a number as its result
            if (body.size() < 14 || U16(body, 12) == 0xFFFF)
                break;
            if (impossible(U16(body, 4), DoubleAt(body, 6)))
                return true;
            break;
        }
        default:
            break;
        }
    }
    return false;
}

// Days from year 0 in the calendar the library counts dates in, where every fourth year is a
// leap year (right until 2100-02-28).
qint64 LibraryDayNumber(int y, int m, int d)
{
    static const int before[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    qint64 days = 365LL * y + (y + 3) / 4 + before[m - 1] + d;
    if (m > 2 && y % 4 == 0)
        ++days;
    return days;
}

// A date as the library writes it (yyyy-MM-dd), put right: past 2100-02-28 the library counted
// 2100, 2200, 2300, ... as leap years.
QString DateText(const QString& text)
{
    if (text.size() < 10 || text[4] != QLatin1Char('-') || text[7] != QLatin1Char('-'))
        return text;
    bool ok1 = false, ok2 = false, ok3 = false;
    const int y = text.left(4).toInt(&ok1);
    const int m = text.mid(5, 2).toInt(&ok2);
    const int d = text.mid(8, 2).toInt(&ok3);
    if (!ok1 || !ok2 || !ok3 || m < 1 || m > 12 || d < 1 || d > 31 || y < 2100 || (y == 2100 && (m == 1 || (m == 2 && d <= 28))))
        return text;
    const QDate date = QDate(2100, 2, 28).addDays(LibraryDayNumber(y, m, d) - LibraryDayNumber(2100, 2, 28));
    return date.toString(QStringLiteral("yyyy-MM-dd")) + text.mid(10);
}

QString CellText(const FreeXL_CellValue& cell)
{
    switch (cell.type) {
    case FREEXL_CELL_INT:
        return QString::number(cell.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return XlsNumberText(cell.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_TIME:
        return cell.value.text_value ? QString::fromUtf8(cell.value.text_value) : QString();
    case FREEXL_CELL_DATE:
        return cell.value.text_value ? DateText(QString::fromUtf8(cell.value.text_value)) : QString();
    case FREEXL_CELL_DATETIME: {
        // A date at midnight reads as the date alone.
        QString text = cell.value.text_value ? DateText(QString::fromUtf8(cell.value.text_value)) : QString();
        if (text.endsWith(QLatin1String(" 00:00:00")))
            text.chop(9);
        return text;
    }
    default:
        return QString();
    }
}

TXlsSheet ReadIsolated(const QByteArray& path, const TXlsLimits& limits);

char CellKind(const FreeXL_CellValue& cell)
{
    switch (cell.type) {
    case FREEXL_CELL_INT:
    case FREEXL_CELL_DOUBLE:
        return 'n';
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        return 'd';
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
        return 's';
    default:
        return ' ';
    }
}

} // namespace

QString XlsNumberText(double value)
{
    if (!std::isfinite(value))
        return QString();
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    return QString::number(value, 'g', 15);
}

TXlsSheet ReadXlsFirstSheet(const QString& fileName, const TXlsLimits& limits)
{
    const QFileInfo info(fileName);
    QFile probe(fileName);
    if (!info.isFile() || !probe.open(QIODevice::ReadOnly))
        Fail(EXlsError::FileNotFound, QStringLiteral("File not found"));
    if (info.size() > limits.MaxFileBytes)
        Fail(EXlsError::FileTooLarge, QStringLiteral("The file is larger than %1 bytes").arg(limits.MaxFileBytes));
    // An empty file, or one shorter than a compound file's header, is no workbook.
    if (info.size() < 512)
        Fail(EXlsError::NotWorkbook, QStringLiteral("The file is not an Excel 97-2003 workbook"));
    bool badDirectory = false;
    const QByteArray stream = WorkbookStream(probe.readAll(), &badDirectory);
    if (badDirectory)
        Fail(EXlsError::Damaged, QStringLiteral("The workbook's directory is damaged"));
    if (HasImpossibleDate(stream))
        Fail(EXlsError::Damaged, QStringLiteral("The workbook holds a date beyond the year 9999"));
    probe.close();
    return ReadIsolated(QFile::encodeName(info.absoluteFilePath()), limits);
}


namespace {

// The library's reading of the file, in the reading process.
TXlsSheet ReadWithLibrary(const QByteArray& path, const TXlsLimits& limits)
{
    TXlsHandle handle;
    const int opened = freexl_open(path.constData(), handle.Out());
    if (opened != FREEXL_OK) {
        if (opened == FREEXL_FILE_NOT_FOUND) {
            // The library keeps its half-made handle in that case: freeing it is not safe.
            *handle.Out() = nullptr;
            Fail(EXlsError::FileNotFound, QStringLiteral("File not found"));
        }
        Fail(OpenFault(opened), QStringLiteral("The workbook cannot be read (%1)").arg(opened));
    }

    unsigned int password = 0;
    if (freexl_get_info(handle.Get(), FREEXL_BIFF_PASSWORD, &password) == FREEXL_OK && password == FREEXL_BIFF_OBFUSCATED)
        Fail(EXlsError::Encrypted, QStringLiteral("The workbook is protected by a password"));
    unsigned int sheets = 0;
    if (freexl_get_info(handle.Get(), FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK || sheets == 0)
        Fail(EXlsError::NoWorksheet, QStringLiteral("The workbook holds no worksheet"));
    if (freexl_select_active_worksheet(handle.Get(), 0) != FREEXL_OK)
        Fail(EXlsError::Damaged, QStringLiteral("The first worksheet cannot be read"));

    TXlsSheet sheet;
    const char* name = nullptr;
    if (freexl_get_worksheet_name(handle.Get(), 0, &name) == FREEXL_OK && name)
        sheet.Name = QString::fromUtf8(name);

    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_worksheet_dimensions(handle.Get(), &rows, &columns) != FREEXL_OK)
        Fail(EXlsError::Damaged, QStringLiteral("The first worksheet cannot be read"));
    // The declared size may reach past the cells that hold something: find the used range.
    // A declared size beyond what the format has is refused before any cell is read.
    if (rows > 65536u || columns > 256u)
        Fail(EXlsError::SheetTooLarge, QStringLiteral("The worksheet has %1 rows and %2 columns").arg(rows).arg(columns));

    std::vector<QStringList> cells;
    std::vector<QByteArray> kinds;
    cells.reserve(std::min<size_t>(rows, 4096));
    int usedRows = 0;
    int usedColumns = 0;
    for (unsigned int r = 0; r < rows; ++r) {
        // A row keeps its cells up to the last one that holds something.
        QStringList row;
        QByteArray rowKinds;
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue cell{};
            if (freexl_get_cell_value(handle.Get(), r, c, &cell) != FREEXL_OK)
                Fail(EXlsError::CellUnreadable, QStringLiteral("Row %1 cannot be read").arg(r + 1), int(r) + 1);
            const QString text = CellText(cell);
            if (text.isEmpty())
                continue;
            if (text.size() > limits.MaxCellChars)
                Fail(EXlsError::CellTooLong,
                     QStringLiteral("Row %1 holds a text longer than %2 characters").arg(r + 1).arg(limits.MaxCellChars),
                     int(r) + 1);
            while (row.size() < qsizetype(c))
                row << QString();
            row << text;
            rowKinds.resize(row.size() - 1, ' ');
            rowKinds += CellKind(cell);
        }
        if (!row.isEmpty()) {
            usedRows = int(r) + 1;
            usedColumns = std::max(usedColumns, int(row.size()));
            if (usedRows > limits.MaxRows || usedColumns > limits.MaxColumns ||
                qint64(usedRows) * usedColumns > limits.MaxCells)
                Fail(EXlsError::SheetTooLarge,
                     QStringLiteral("The worksheet has more than %1 cells in use").arg(limits.MaxCells));
        }
        cells.push_back(std::move(row));
        kinds.push_back(std::move(rowKinds));
    }
    cells.resize(size_t(usedRows));
    kinds.resize(size_t(usedRows));
    for (QStringList& row : cells)
        while (row.size() < qsizetype(usedColumns))
            row << QString();
    for (QByteArray& k : kinds)
        k.resize(usedColumns, ' ');
    sheet.Columns = usedColumns;
    sheet.Rows = std::move(cells);
    sheet.Kinds = std::move(kinds);
    return sheet;
}

// The first sheet, or the reader's refusal, as the bytes the reading process hands back.
QByteArray EncodeSheet(const QByteArray& path, const TXlsLimits& limits)
{
    QByteArray out;
    QDataStream ds(&out, QIODevice::WriteOnly);
    try {
        const TXlsSheet sheet = ReadWithLibrary(path, limits);
        ds << qint32(-1) << sheet.Name << qint32(sheet.Columns) << quint32(sheet.Rows.size());
        for (size_t i = 0; i < sheet.Rows.size(); ++i)
            ds << sheet.Rows[i] << sheet.Kinds[i];
    } catch (const EXlsError& e) {
        ds << qint32(e.Fault()) << e.Message() << qint32(e.Row());
    } catch (...) {
        ds << qint32(EXlsError::Damaged) << QStringLiteral("The workbook cannot be read") << qint32(0);
    }
    return out;
}

TXlsSheet ReadIsolated(const QByteArray& path, const TXlsLimits& limits)
{
    QByteArray in;
    switch (RunIsolated([&] { return EncodeSheet(path, limits); }, limits.TimeoutMs, in)) {
    case TIsolatedOutcome::Done:
        break;
    case TIsolatedOutcome::NoPipe:
        Fail(EXlsError::Damaged, QStringLiteral("The workbook cannot be read: no pipe"));
    case TIsolatedOutcome::NoProcess:
        Fail(EXlsError::Damaged, QStringLiteral("The workbook cannot be read: no process"));
    case TIsolatedOutcome::Stalled:
        Fail(EXlsError::Damaged, QStringLiteral("Reading the workbook did not end"));
    case TIsolatedOutcome::Failed:
        Fail(EXlsError::Damaged, QStringLiteral("The workbook made the reader fail"));
    }

    QDataStream ds(in);
    qint32 kind = 0;
    ds >> kind;
    if (kind >= 0) {
        QString message;
        qint32 row = 0;
        ds >> message >> row;
        if (ds.status() != QDataStream::Ok || kind > EXlsError::CellUnreadable)
            Fail(EXlsError::Damaged, QStringLiteral("The workbook cannot be read"));
        Fail(EXlsError::TFault(kind), message, row);
    }
    TXlsSheet sheet;
    qint32 columns = 0;
    quint32 rows = 0;
    ds >> sheet.Name >> columns >> rows;
    sheet.Columns = columns;
    for (quint32 r = 0; r < rows && ds.status() == QDataStream::Ok; ++r) {
        QStringList row;
        QByteArray kinds;
        ds >> row >> kinds;
        if (kinds.size() != row.size())
            kinds.resize(row.size(), ' ');
        sheet.Rows.push_back(std::move(row));
        sheet.Kinds.push_back(std::move(kinds));
    }
    if (ds.status() != QDataStream::Ok || sheet.Rows.size() != rows)
        Fail(EXlsError::Damaged, QStringLiteral("The workbook cannot be read"));
    return sheet;
}

} // namespace
