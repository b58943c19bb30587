#include "imports/XlsxReader.h"

#include "imports/XlsReader.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QXmlStreamReader>
#include <minizip/unzip.h>

#include <algorithm>
#include <cmath>

namespace {

[[noreturn]] void Fail(EXlsxError::TFault fault, const QString& message, int row = 0)
{
    throw EXlsxError(fault, message, row);
}

// The parts of the archive, read within the limits of the whole.
class TPackage {
public:
    TPackage(const QString& fileName, const TXlsxLimits& limits) : FLimits(limits)
    {
        FZip = unzOpen64(QFile::encodeName(fileName).constData());
        if (!FZip)
            Fail(EXlsxError::Damaged, QStringLiteral("The archive of the workbook cannot be opened"));
        try {
            List(limits);
        } catch (...) {
            unzClose(FZip);
            throw;
        }
    }

    void List(const TXlsxLimits& limits)
    {
        unz_global_info64 global{};
        if (unzGetGlobalInfo64(FZip, &global) != UNZ_OK)
            Fail(EXlsxError::Damaged, QStringLiteral("The archive of the workbook is damaged"));
        if (global.number_entry > quint64(limits.MaxEntries))
            Fail(EXlsxError::TooManyEntries, QStringLiteral("The archive holds %1 entries, more than the %2 a workbook may")
                                                 .arg(global.number_entry)
                                                 .arg(limits.MaxEntries));
        quint64 declared = 0;
        quint64 seen = 0;
        for (int rc = unzGoToFirstFile(FZip); rc == UNZ_OK; rc = unzGoToNextFile(FZip)) {
            unz_file_info64 info{};
            char name[1024] = {};
            if (unzGetCurrentFileInfo64(FZip, &info, name, sizeof name - 1, nullptr, 0, nullptr, 0) != UNZ_OK)
                Fail(EXlsxError::Damaged, QStringLiteral("The archive of the workbook is damaged"));
            if (++seen > quint64(limits.MaxEntries))
                Fail(EXlsxError::TooManyEntries,
                     QStringLiteral("The archive holds more than the %1 entries a workbook may").arg(limits.MaxEntries));
            if (info.flag & 1)
                Fail(EXlsxError::Encrypted, QStringLiteral("The workbook is protected by a password"));
            declared += info.uncompressed_size;
            const QString n = QString::fromUtf8(name);
            FNames.insert(n.toLower(), n);
        }
        if (seen != global.number_entry)
            Fail(EXlsxError::Damaged, QStringLiteral("The archive of the workbook is damaged"));
        if (declared > quint64(limits.MaxUnpackedBytes))
            Fail(EXlsxError::UnpackedTooLarge,
                 QStringLiteral("The workbook unpacks to more than %1 bytes").arg(limits.MaxUnpackedBytes));
    }
    ~TPackage()
    {
        if (FZip)
            unzClose(FZip);
    }
    TPackage(const TPackage&) = delete;
    TPackage& operator=(const TPackage&) = delete;

    bool Has(const QString& name) const { return FNames.contains(name.toLower()); }

    // The part's bytes; what it unpacks to counts against the limit of the whole, whatever the
    // archive declares.
    QByteArray Read(const QString& name)
    {
        const auto it = FNames.constFind(name.toLower());
        if (it == FNames.constEnd())
            Fail(EXlsxError::Damaged, QStringLiteral("The workbook has no part %1").arg(name));
        if (unzLocateFile(FZip, it.value().toUtf8().constData(), 1) != UNZ_OK)
            Fail(EXlsxError::Damaged, QStringLiteral("The part %1 of the workbook cannot be found").arg(name));
        if (unzOpenCurrentFile(FZip) != UNZ_OK)
            Fail(EXlsxError::Damaged, QStringLiteral("The part %1 of the workbook cannot be read").arg(name));
        QByteArray data;
        char buffer[65536];
        for (;;) {
            const int n = unzReadCurrentFile(FZip, buffer, sizeof buffer);
            if (n < 0) {
                unzCloseCurrentFile(FZip);
                Fail(EXlsxError::Damaged, QStringLiteral("The part %1 of the workbook is damaged").arg(name));
            }
            if (n == 0)
                break;
            FUnpacked += n;
            if (FUnpacked > FLimits.MaxUnpackedBytes) {
                unzCloseCurrentFile(FZip);
                Fail(EXlsxError::UnpackedTooLarge,
                     QStringLiteral("The workbook unpacks to more than %1 bytes").arg(FLimits.MaxUnpackedBytes));
            }
            data.append(buffer, n);
        }
        // Closing checks the part's checksum.
        if (unzCloseCurrentFile(FZip) != UNZ_OK)
            Fail(EXlsxError::Damaged, QStringLiteral("The part %1 of the workbook is damaged").arg(name));
        return data;
    }

private:
    unzFile FZip = nullptr;
    const TXlsxLimits& FLimits;
    QHash<QString, QString> FNames;
    qint64 FUnpacked = 0;
};

// A reader that takes no document type declaration (no entities of the file's own).
class TPartReader : public QXmlStreamReader {
public:
    TPartReader(const QByteArray& data, const QString& part) : QXmlStreamReader(data), FPart(part) {}
    bool NextToken()
    {
        const TokenType t = readNext();
        if (t == DTD)
            Fail(EXlsxError::Damaged, QStringLiteral("The part %1 declares a document type").arg(FPart));
        if (t == Invalid) {
            if (error() == PrematureEndOfDocumentError)
                Fail(EXlsxError::Damaged, QStringLiteral("The part %1 of the workbook is cut off").arg(FPart));
            Fail(EXlsxError::Damaged, QStringLiteral("The part %1 of the workbook is damaged: %2").arg(FPart, errorString()));
        }
        return t != EndDocument;
    }
    bool IsStart(const char* local) const { return isStartElement() && name() == QLatin1String(local); }
    bool IsEnd(const char* local) const { return isEndElement() && name() == QLatin1String(local); }

private:
    QString FPart;
};

// The text of the <t> elements inside the current element, phonetic runs left out.
QString InlineText(TPartReader& r, const char* end, int maxChars, int row)
{
    QString text;
    int phonetic = 0;
    while (r.NextToken()) {
        if (r.IsStart("rPh"))
            ++phonetic;
        else if (r.IsEnd("rPh"))
            --phonetic;
        else if (r.IsStart("t") && phonetic == 0) {
            text += r.readElementText(QXmlStreamReader::IncludeChildElements);
            if (r.hasError())
                Fail(EXlsxError::Damaged, QStringLiteral("A text of the workbook is damaged"), row);
            if (text.size() > maxChars)
                Fail(EXlsxError::CellTooLong, QStringLiteral("A text of the workbook is longer than %1 characters").arg(maxChars), row);
        } else if (r.IsEnd(end))
            return text;
    }
    Fail(EXlsxError::Damaged, QStringLiteral("A text of the workbook is cut off"), row);
}

// Whether a number format shows a date or time: a built-in date format, or a format code with
// date or time letters outside quoted texts, escapes and brackets (other than elapsed times).
bool IsDateFormat(int id, const QString& code)
{
    if ((id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58))
        return true;
    if (code.isEmpty())
        return false;
    bool quoted = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == u'"') {
            quoted = !quoted;
        } else if (quoted) {
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            ++i;
        } else if (c == u'[') {
            const qsizetype close = code.indexOf(u']', i);
            if (close < 0)
                return false;
            const QString inside = code.mid(i + 1, close - i - 1).toLower();
            if (inside == QLatin1String("h") || inside == QLatin1String("hh") || inside == QLatin1String("m") ||
                inside == QLatin1String("mm") || inside == QLatin1String("s") || inside == QLatin1String("ss"))
                return true;
            i = close;
        } else {
            const QChar l = c.toLower();
            if (l == u'd' || l == u'm' || l == u'y' || l == u'h' || l == u's')
                return true;
        }
    }
    return false;
}

// "A1" -> column 1, row 1; false when the reference is no cell reference.
bool ParseReference(QStringView ref, int& column, int& row)
{
    qsizetype i = 0;
    qint64 col = 0;
    while (i < ref.size() && ref[i].isLetter() && ref[i].unicode() < 128) {
        col = col * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
        if (col > 1 << 20)
            return false;
        ++i;
    }
    if (i == 0 || i == ref.size())
        return false;
    qint64 r = 0;
    for (; i < ref.size(); ++i) {
        if (!ref[i].isDigit() || ref[i].unicode() >= 128)
            return false;
        r = r * 10 + ref[i].digitValue();
        if (r > 1LL << 31)
            return false;
    }
    column = int(col);
    row = int(r);
    return row > 0;
}

QString DateText(double serial, bool base1904)
{
    if (!std::isfinite(serial) || serial < 0 || serial > 2958465.99999)
        return QString();
    const qint64 days = qint64(std::floor(serial));
    qint64 msecs = qint64(std::llround((serial - double(days)) * 86400000.0));
    qint64 d = days;
    if (msecs >= 86400000) {
        msecs -= 86400000;
        ++d;
    }
    const QDate base = base1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
    const QDate date = base.addDays(d);
    msecs = (msecs + 500) / 1000 * 1000; // to the second
    if (msecs == 0)
        return date.toString(QStringLiteral("yyyy-MM-dd"));
    if (msecs >= 86400000)
        return date.addDays(1).toString(QStringLiteral("yyyy-MM-dd"));
    const QTime time = QTime(0, 0).addMSecs(int(msecs));
    return date.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') + time.toString(QStringLiteral("HH:mm:ss"));
}

QString ResolveTarget(const QString& target)
{
    if (target.startsWith(QLatin1Char('/')))
        return target.mid(1);
    QStringList parts = QString(QStringLiteral("xl/") + target).split(QLatin1Char('/'));
    QStringList out;
    for (const QString& p : parts) {
        if (p == QLatin1String(".."))
            out.removeLast();
        else if (p != QLatin1String("."))
            out << p;
    }
    return out.join(QLatin1Char('/'));
}

struct TWorkbookInfo {
    QString SheetName;
    QString SheetPath;
    bool Base1904 = false;
};

TWorkbookInfo ReadWorkbook(TPackage& package)
{
    if (!package.Has(QStringLiteral("xl/workbook.xml")))
        Fail(EXlsxError::NotWorkbook, QStringLiteral("The file is not an Excel workbook"));
    TWorkbookInfo info;
    QString relId;
    {
        TPartReader r(package.Read(QStringLiteral("xl/workbook.xml")), QStringLiteral("xl/workbook.xml"));
        while (r.NextToken()) {
            if (r.IsStart("workbookPr")) {
                const QStringView v = r.attributes().value(QLatin1String("date1904"));
                info.Base1904 = v == QLatin1String("1") || v == QLatin1String("true");
            } else if (r.IsStart("sheet") && relId.isEmpty()) {
                info.SheetName = r.attributes().value(QLatin1String("name")).toString();
                for (const QXmlStreamAttribute& a : r.attributes())
                    if (a.name() == QLatin1String("id"))
                        relId = a.value().toString();
            }
        }
    }
    if (relId.isEmpty())
        Fail(EXlsxError::NoWorksheet, QStringLiteral("The workbook holds no worksheet"));
    if (!package.Has(QStringLiteral("xl/_rels/workbook.xml.rels")))
        Fail(EXlsxError::Damaged, QStringLiteral("The workbook does not say where its sheets are"));
    TPartReader r(package.Read(QStringLiteral("xl/_rels/workbook.xml.rels")), QStringLiteral("xl/_rels/workbook.xml.rels"));
    while (r.NextToken())
        if (r.IsStart("Relationship") && r.attributes().value(QLatin1String("Id")) == relId)
            info.SheetPath = ResolveTarget(r.attributes().value(QLatin1String("Target")).toString());
    if (info.SheetPath.isEmpty() || !package.Has(info.SheetPath))
        Fail(EXlsxError::NoWorksheet, QStringLiteral("The workbook's first worksheet is missing"));
    return info;
}

QStringList ReadSharedStrings(TPackage& package, const TXlsxLimits& limits)
{
    QStringList strings;
    if (!package.Has(QStringLiteral("xl/sharedStrings.xml")))
        return strings;
    TPartReader r(package.Read(QStringLiteral("xl/sharedStrings.xml")), QStringLiteral("xl/sharedStrings.xml"));
    while (r.NextToken())
        if (r.IsStart("si")) {
            if (strings.size() >= limits.MaxCells)
                Fail(EXlsxError::SheetTooLarge, QStringLiteral("The workbook holds more texts than %1").arg(limits.MaxCells));
            // A text beyond the cell limit is refused where a cell shows it, naming that row; only
            // one beyond any worksheet's reach refuses the workbook here.
            strings << InlineText(r, "si", std::max(limits.MaxCellChars, 1 << 20), 0);
        }
    return strings;
}

// Per cell style: whether it shows a date.
std::vector<bool> ReadDateStyles(TPackage& package)
{
    std::vector<bool> dates;
    if (!package.Has(QStringLiteral("xl/styles.xml")))
        return dates;
    QHash<int, QString> codes;
    TPartReader r(package.Read(QStringLiteral("xl/styles.xml")), QStringLiteral("xl/styles.xml"));
    bool inCellXfs = false;
    while (r.NextToken()) {
        if (r.IsStart("numFmt"))
            codes.insert(r.attributes().value(QLatin1String("numFmtId")).toInt(),
                         r.attributes().value(QLatin1String("formatCode")).toString());
        else if (r.IsStart("cellXfs"))
            inCellXfs = true;
        else if (r.IsEnd("cellXfs"))
            inCellXfs = false;
        else if (inCellXfs && r.IsStart("xf")) {
            const int id = r.attributes().value(QLatin1String("numFmtId")).toInt();
            dates.push_back(IsDateFormat(id, codes.value(id)));
            if (dates.size() > 1000000)
                Fail(EXlsxError::Damaged, QStringLiteral("The workbook's styles are damaged"));
        }
    }
    return dates;
}

} // namespace

bool IsEncryptedPackage(const QString& fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly) || f.read(8) != QByteArray::fromHex("D0CF11E0A1B11AE1"))
        return false;
    static const QByteArray marker = QByteArray("E\0n\0c\0r\0y\0p\0t\0i\0o\0n\0I\0n\0f\0o\0", 28);
    // The directory names its streams; read in pieces that overlap by the marker's length.
    QByteArray tail;
    while (!f.atEnd()) {
        const QByteArray chunk = tail + f.read(1 << 20);
        if (chunk.contains(marker))
            return true;
        tail = chunk.right(marker.size());
    }
    return false;
}

TSpreadsheetSignature SpreadsheetSignature(const QString& fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return TSpreadsheetSignature::Other;
    const QByteArray head = f.read(8);
    if (head.startsWith("PK\x03\x04") || head.startsWith("PK\x05\x06"))
        return TSpreadsheetSignature::Zip;
    if (head == QByteArray::fromHex("D0CF11E0A1B11AE1"))
        return TSpreadsheetSignature::CompoundFile;
    return TSpreadsheetSignature::Other;
}

TXlsxSheet ReadXlsxFirstSheet(const QString& fileName, const TXlsxLimits& limits)
{
    const QFileInfo info(fileName);
    QFile probe(fileName);
    if (!info.isFile() || !probe.open(QIODevice::ReadOnly))
        Fail(EXlsxError::FileNotFound, QStringLiteral("File not found"));
    if (info.size() > limits.MaxFileBytes)
        Fail(EXlsxError::FileTooLarge, QStringLiteral("The file is larger than %1 bytes").arg(limits.MaxFileBytes));
    const QByteArray head = probe.read(8);
    if (head == QByteArray::fromHex("D0CF11E0A1B11AE1")) {
        // An encrypted workbook is a compound file holding the encrypted package.
        const QByteArray all = probe.readAll();
        static const QByteArray marker = QByteArray("E\0n\0c\0r\0y\0p\0t\0i\0o\0n\0I\0n\0f\0o\0", 28);
        if (all.contains(marker))
            Fail(EXlsxError::Encrypted, QStringLiteral("The workbook is protected by a password"));
        Fail(EXlsxError::NotWorkbook, QStringLiteral("The file is an Excel 97-2003 workbook, not an .xlsx workbook"));
    }
    if (!head.startsWith("PK"))
        Fail(EXlsxError::NotWorkbook, QStringLiteral("The file is not an Excel workbook"));
    probe.close();

    TPackage package(fileName, limits);
    const TWorkbookInfo book = ReadWorkbook(package);
    const QStringList shared = ReadSharedStrings(package, limits);
    const std::vector<bool> dateStyles = ReadDateStyles(package);

    // The used range from A1, grown as cells come; padded to its width at the end.
    TXlsxSheet sheet;
    sheet.Name = book.SheetName;
    int usedRows = 0;
    int usedColumns = 0;
    qint64 cellCount = 0;
    TPartReader r(package.Read(book.SheetPath), book.SheetPath);
    int currentRow = 0;
    int nextColumn = 1;
    while (r.NextToken()) {
        if (r.IsStart("row")) {
            bool ok = false;
            const int n = r.attributes().value(QLatin1String("r")).toInt(&ok);
            currentRow = ok ? n : currentRow + 1;
            if (currentRow < 1 || currentRow > 1048576)
                Fail(EXlsxError::Damaged, QStringLiteral("The worksheet names a row %1").arg(currentRow));
            nextColumn = 1;
            continue;
        }
        if (!r.IsStart("c"))
            continue;
        const QXmlStreamAttributes a = r.attributes();
        int column = nextColumn;
        int row = currentRow;
        const QStringView ref = a.value(QLatin1String("r"));
        if (!ref.isEmpty() && !ParseReference(ref, column, row))
            Fail(EXlsxError::CellUnreadable, QStringLiteral("The cell %1 cannot be read").arg(ref.toString()), currentRow);
        if (row < 1)
            row = 1;
        if (column > 16384 || row > 1048576)
            Fail(EXlsxError::Damaged, QStringLiteral("The worksheet names a cell beyond its size"), row);
        nextColumn = column + 1;
        const QString type = a.value(QLatin1String("t")).toString();
        const int style = a.value(QLatin1String("s")).toInt();
        QString value;
        QString inlineText;
        bool hasInline = false;
        while (r.NextToken() && !r.IsEnd("c")) {
            if (r.IsStart("v")) {
                value = r.readElementText();
                if (value.size() > limits.MaxCellChars)
                    Fail(EXlsxError::CellTooLong,
                         QStringLiteral("Row %1 holds a text longer than %2 characters").arg(row).arg(limits.MaxCellChars), row);
            } else if (r.IsStart("is")) {
                inlineText = InlineText(r, "is", limits.MaxCellChars, row);
                hasInline = true;
            }
        }
        QString text;
        char kind = xkEmpty;
        if (type == QLatin1String("s")) {
            bool ok = false;
            const int index = value.toInt(&ok);
            if (!ok || index < 0 || index >= shared.size())
                Fail(EXlsxError::CellUnreadable, QStringLiteral("Row %1 names a text the workbook does not hold").arg(row), row);
            text = shared.at(index);
            kind = xkText;
        } else if (type == QLatin1String("inlineStr")) {
            text = hasInline ? inlineText : value;
            kind = xkText;
        } else if (type == QLatin1String("str")) {
            text = value;
            kind = xkText;
        } else if (type == QLatin1String("b")) {
            text = value.trimmed() == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0");
            kind = value.isEmpty() ? xkEmpty : xkBoolean;
            if (value.isEmpty())
                text.clear();
        } else if (type == QLatin1String("e")) {
            text = value;
            kind = xkError;
        } else if (type == QLatin1String("d")) {
            const QDateTime dt = QDateTime::fromString(value, Qt::ISODate);
            if (!value.isEmpty() && !dt.isValid())
                Fail(EXlsxError::CellUnreadable, QStringLiteral("Row %1 holds a date that cannot be read").arg(row), row);
            if (dt.isValid())
                text = dt.time() == QTime(0, 0) ? dt.date().toString(QStringLiteral("yyyy-MM-dd"))
                                                : dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            kind = text.isEmpty() ? xkEmpty : xkDate;
        } else if (!value.isEmpty()) {
            bool ok = false;
            const double number = value.trimmed().toDouble(&ok);
            if (!ok || !std::isfinite(number))
                Fail(EXlsxError::CellUnreadable, QStringLiteral("Row %1 holds a number that cannot be read").arg(row), row);
            if (style >= 0 && size_t(style) < dateStyles.size() && dateStyles[size_t(style)]) {
                text = DateText(number, book.Base1904);
                if (text.isEmpty())
                    Fail(EXlsxError::CellUnreadable, QStringLiteral("Row %1 holds a date beyond the year 9999").arg(row), row);
                kind = xkDate;
            } else {
                text = XlsNumberText(number);
                kind = xkNumber;
            }
        }
        if (text.size() > limits.MaxCellChars)
            Fail(EXlsxError::CellTooLong,
                 QStringLiteral("Row %1 holds a text longer than %2 characters").arg(row).arg(limits.MaxCellChars), row);
        if (text.isEmpty())
            continue;
        usedRows = std::max(usedRows, row);
        usedColumns = std::max(usedColumns, column);
        if (usedRows > limits.MaxRows || usedColumns > limits.MaxColumns ||
            qint64(usedRows) * usedColumns > limits.MaxCells || ++cellCount > limits.MaxCells)
            Fail(EXlsxError::SheetTooLarge,
                 QStringLiteral("The worksheet has more than %1 cells in use").arg(limits.MaxCells), row);
        if (sheet.Rows.size() < size_t(row)) {
            sheet.Rows.resize(size_t(row));
            sheet.Kinds.resize(size_t(row));
        }
        QStringList& line = sheet.Rows[size_t(row - 1)];
        QByteArray& kinds = sheet.Kinds[size_t(row - 1)];
        if (line.size() < column) {
            line.resize(column);
            kinds.resize(column, xkEmpty);
        }
        line[column - 1] = std::move(text);
        kinds[column - 1] = kind;
    }
    sheet.Columns = usedColumns;
    for (size_t i = 0; i < sheet.Rows.size(); ++i) {
        sheet.Rows[i].resize(usedColumns);
        sheet.Kinds[i].resize(usedColumns, xkEmpty);
    }
    return sheet;
}
