#include "imports/TableReader.h"

#include "imports/IsolatedRead.h"

#include "rtl/Windows1252.h"

#include <QtCore/QDataStream>
#include <QtCore/QDate>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTime>

// The Paradox library's header declares no C linkage of its own.
extern "C" {
#include <paradox.h>
}
#include <shapefil.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

[[noreturn]] void Fail(ETableError::TFault fault, const QString& message, int row = 0)
{
    throw ETableError(fault, message, row);
}

quint32 Le32(const QByteArray& b, int at)
{
    return quint32(uchar(b[at])) | quint32(uchar(b[at + 1])) << 8 | quint32(uchar(b[at + 2])) << 16 |
           quint32(uchar(b[at + 3])) << 24;
}

quint16 Le16(const QByteArray& b, int at)
{
    return quint16(uchar(b[at]) | uchar(b[at + 1]) << 8);
}

// "12.500" -> "12.5", "12.00" -> "12", "-0.0" -> "0"; other texts as they stand.
QString NumberText(QString t)
{
    t = t.trimmed();
    if (t.contains(QLatin1Char('.')) && !t.contains(QLatin1Char('e')) && !t.contains(QLatin1Char('E'))) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char('.')))
            t.chop(1);
    }
    if (t == QLatin1String("-0") || t == QLatin1String("-") || t == QLatin1String("+"))
        t = QStringLiteral("0");
    return t;
}

QString DoubleText(double v)
{
    if (!std::isfinite(v))
        return QString();
    if (v == std::floor(v) && std::fabs(v) < 1e15)
        return QString::number(qint64(v));
    return QString::number(v, 'g', 15);
}

void CheckCell(const QString& text, const TTableLimits& limits, int row)
{
    if (text.size() > limits.MaxCellChars)
        Fail(ETableError::CellTooLong, QStringLiteral("Record %1 holds a text longer than %2 characters").arg(row).arg(limits.MaxCellChars),
             row);
}

void CheckSize(qint64 rows, qint64 columns, const TTableLimits& limits)
{
    if (rows > limits.MaxRows || columns > limits.MaxColumns || rows * columns > limits.MaxCells)
        Fail(ETableError::TableTooLarge,
             QStringLiteral("The table has %1 records of %2 fields, more than may be read").arg(rows).arg(columns));
}

// ---- dBase ----

// The header of a dBase file, checked before the library sees the file.
void CheckDbfHeader(const QString& fileName, const TTableLimits& limits, bool& utf8)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        Fail(ETableError::FileNotFound, QStringLiteral("File not found"));
    const qint64 size = f.size();
    const QByteArray head = f.read(32);
    if (head.size() < 32)
        Fail(ETableError::NotTable, QStringLiteral("The file is not a dBase table"));
    const uchar version = uchar(head[0]);
    const bool known = (version & 0x07) == 3 || (version & 0x07) == 4 || (version & 0x07) == 5 || version == 0x02 ||
                       version == 0x30 || version == 0x31 || version == 0x32;
    const int month = uchar(head[2]);
    const int day = uchar(head[3]);
    const quint32 records = Le32(head, 4);
    const quint16 headerLength = Le16(head, 8);
    const quint16 recordLength = Le16(head, 10);
    if (!known || month > 12 || day > 31 || headerLength < 33 || recordLength < 1)
        Fail(ETableError::NotTable, QStringLiteral("The file is not a dBase table"));
    if (uchar(head[15]) != 0)
        Fail(ETableError::Encrypted, QStringLiteral("The table is encrypted"));
    const qint64 fields = (headerLength - 33) / 32 + 1;
    CheckSize(records, fields, limits);
    if (size < headerLength)
        Fail(ETableError::Damaged, QStringLiteral("The table is cut off in its header"));
    const QByteArray descriptors = f.read(headerLength - 32);
    if (!descriptors.contains('\x0D'))
        Fail(ETableError::Damaged, QStringLiteral("The table's field list is damaged"));
    // Every field descriptor's length adds up to the record (after its deletion mark).
    int sum = 1;
    int count = 0;
    for (int at = 0; at + 32 <= descriptors.size() && descriptors[at] != '\x0D'; at += 32) {
        sum += uchar(descriptors[at + 16]) + (descriptors[at + 11] == 'C' ? uchar(descriptors[at + 17]) << 8 : 0);
        ++count;
    }
    if (count == 0 || sum != recordLength)
        Fail(ETableError::Damaged, QStringLiteral("The table's field list does not match its records"));
    const qint64 whole = (size - headerLength) / recordLength;
    if (whole < qint64(records))
        Fail(ETableError::Damaged, QStringLiteral("The table is cut off at record %1").arg(whole + 1), int(whole + 1));
    // The code page beside the table (.cpg), or the language driver of the header.
    QFileInfo info(fileName);
    QFile cpg(info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".cpg"));
    utf8 = false;
    if (cpg.open(QIODevice::ReadOnly)) {
        const QByteArray page = cpg.read(64).trimmed().toUpper();
        utf8 = page == "UTF-8" || page == "UTF8" || page == "65001";
    }
}

QString Decode(const char* text, bool utf8)
{
    if (!text)
        return QString();
    const QByteArray bytes(text);
    return utf8 ? QString::fromUtf8(bytes) : TextFromWindows1252(bytes);
}

TTableData ReadDbfWithLibrary(const QString& fileName, const TTableLimits& limits, bool utf8)
{
    DBFHandle dbf = DBFOpen(QFile::encodeName(fileName).constData(), "rb");
    if (!dbf)
        Fail(ETableError::Damaged, QStringLiteral("The dBase table cannot be opened"));
    struct Closer {
        DBFHandle H;
        ~Closer() { DBFClose(H); }
    } closer{dbf};
    const int fields = DBFGetFieldCount(dbf);
    const int records = DBFGetRecordCount(dbf);
    CheckSize(records, fields, limits);
    TTableData table;
    std::vector<char> types;
    for (int i = 0; i < fields; ++i) {
        char name[XBASE_FLDNAME_LEN_READ + 1] = {};
        int width = 0;
        int decimals = 0;
        DBFGetFieldInfo(dbf, i, name, &width, &decimals);
        table.FieldNames << Decode(name, utf8);
        types.push_back(DBFGetNativeFieldType(dbf, i));
        table.FieldTypes += types.back();
        table.FieldLengths.push_back(width);
    }
    for (int r = 0; r < records; ++r) {
        if (DBFIsRecordDeleted(dbf, r))
            continue;
        QStringList row;
        QByteArray kinds;
        for (int i = 0; i < fields; ++i) {
            const char* raw = DBFReadStringAttribute(dbf, r, i);
            if (!raw)
                Fail(ETableError::CellUnreadable, QStringLiteral("Record %1 cannot be read").arg(r + 1), r + 1);
            QString text = Decode(raw, utf8);
            char kind = 's';
            switch (types[size_t(i)]) {
            case 'N':
            case 'F':
            case 'I':
            case 'Y':
            case 'B':
            case 'O':
                text = NumberText(text);
                kind = 'n';
                break;
            case 'D': {
                text = text.trimmed();
                if (text.count(QLatin1Char('0')) == text.size())
                    text.clear(); // an empty date is written as zeros
                if (!text.isEmpty()) {
                    const QDate d = QDate::fromString(text, QStringLiteral("yyyyMMdd"));
                    if (!d.isValid())
                        Fail(ETableError::CellUnreadable,
                             QStringLiteral("Record %1 holds a date that cannot be read: %2").arg(r + 1).arg(text), r + 1);
                    text = d.toString(QStringLiteral("yyyy-MM-dd"));
                }
                kind = 'd';
                break;
            }
            case 'L': {
                const QString t = text.trimmed().toUpper();
                text = (t == QLatin1String("T") || t == QLatin1String("Y")) ? QStringLiteral("1")
                       : (t == QLatin1String("F") || t == QLatin1String("N")) ? QStringLiteral("0")
                                                                              : QString();
                kind = 'b';
                break;
            }
            default:
                // Texts keep their leading blanks; the blanks that fill the field are not the text's.
                while (text.endsWith(QLatin1Char(' ')))
                    text.chop(1);
                break;
            }
            CheckCell(text, limits, r + 1);
            row << text;
            kinds += text.isEmpty() ? ' ' : kind;
        }
        table.Rows.push_back(std::move(row));
        table.Kinds.push_back(std::move(kinds));
    }
    return table;
}

// ---- Paradox ----

void IgnoreLibraryError(pxdoc_t*, int, const char*, void*)
{
}

// The file beside the table with the other extension, found without regard to letter case.
QString BesideTable(const QString& fileName, const QString& suffix)
{
    const QFileInfo info(fileName);
    const QString wanted = info.completeBaseName() + QLatin1Char('.') + suffix;
    for (const QString& name : info.dir().entryList(QDir::Files))
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            return info.dir().filePath(name);
    return QString();
}

// Where the records of a Paradox table lie: the data blocks in the order of their chain, each
// with the records it holds. A block is the block size of the header long and begins with the
// number of the next block (0 ends the chain), the number of the previous one and the offset
// of its last record; its records follow. Blocks are numbered from 1 after the header.
struct TParadoxBlock {
    qint64 Offset = 0; // of the block's first record in the file
    int Records = 0;
};

struct TParadoxLayout {
    int RecordSize = 0;
    quint32 Records = 0; // as the header gives them; the chain holds at least as many
    std::vector<TParadoxBlock> Blocks;
};

// The header and the chain of data blocks, checked against the file before anything follows
// them: every block the chain names lies within the table's blocks and the file, no block is
// named twice, and the blocks hold every record the header counts. The work is bounded by the
// blocks the file holds.
TParadoxLayout CheckParadoxFile(QFile& f, const TTableLimits& limits)
{
    const qint64 size = f.size();
    if (!f.seek(0))
        Fail(ETableError::FileNotFound, QStringLiteral("File not found"));
    const QByteArray head = f.read(0x78);
    if (head.size() < 0x58)
        Fail(ETableError::NotTable, QStringLiteral("The file is not a Paradox table"));
    const quint16 recordSize = Le16(head, 0);
    const quint16 headerSize = Le16(head, 2);
    const uchar fileType = uchar(head[4]);
    const uchar blockSizeK = uchar(head[5]);
    const quint32 records = Le32(head, 6);
    const quint16 fields = Le16(head, 0x21);
    if ((fileType != 0 && fileType != 2) || blockSizeK < 1 || blockSizeK > 32 || recordSize < 1 || headerSize < 0x58 ||
        fields < 1 || headerSize % 0x800 != 0)
        Fail(ETableError::NotTable, QStringLiteral("The file is not a Paradox table"));
    CheckSize(records, fields, limits);
    if (size < headerSize)
        Fail(ETableError::Damaged, QStringLiteral("The table is cut off in its header"));
    // An encrypted table's blocks are no chain to read: it is refused as what it is first. The
    // key stands in the header, or, marked there, in the data header of a version 4 or later.
    quint32 key = Le32(head, 0x25);
    if (key == 0xFF00FF00u && head.size() >= 0x60 && uchar(head[0x39]) >= 5)
        key = Le32(head, 0x5C);
    if (key != 0)
        Fail(ETableError::Encrypted, QStringLiteral("The table is encrypted"));
    // The records lie in the blocks after the header: a file shorter than its blocks is cut off.
    const qint64 blockBytes = qint64(blockSizeK) * 1024;
    const quint16 fileBlocks = Le16(head, 0x0C);
    const qint64 perBlock = std::max<qint64>(1, (blockBytes - 6) / recordSize);
    if (size < headerSize + qint64(fileBlocks) * blockBytes) {
        const qint64 whole = std::max<qint64>(0, (size - headerSize) / blockBytes) * perBlock;
        Fail(ETableError::Damaged, QStringLiteral("The table is cut off at record %1").arg(whole + 1), int(whole + 1));
    }
    if (qint64(records) > qint64(fileBlocks) * perBlock)
        Fail(ETableError::Damaged,
             QStringLiteral("The table counts %1 records, more than its blocks hold (%2)").arg(records).arg(qint64(fileBlocks) * perBlock),
             int(qint64(fileBlocks) * perBlock + 1));
    TParadoxLayout layout;
    layout.RecordSize = recordSize;
    layout.Records = records;
    std::vector<bool> seen(size_t(fileBlocks) + 1, false);
    qint64 held = 0;
    for (quint16 block = Le16(head, 0x0E); block != 0;) {
        if (block > fileBlocks)
            Fail(ETableError::Damaged, QStringLiteral("The table's chain of blocks names block %1, beyond its %2 blocks").arg(block).arg(fileBlocks));
        if (seen[block])
            Fail(ETableError::Damaged, QStringLiteral("The table's chain of blocks comes back to block %1").arg(block));
        seen[block] = true;
        const qint64 at = headerSize + qint64(block - 1) * blockBytes;
        QByteArray blockHead;
        if (f.seek(at))
            blockHead = f.read(6);
        if (blockHead.size() < 6)
            Fail(ETableError::Damaged, QStringLiteral("Block %1 of the table cannot be read").arg(block));
        // The offset of the last record; one beyond the block marks a block without records.
        const quint16 last = Le16(blockHead, 4);
        const int inBlock = qint64(last) + recordSize <= blockBytes - 6 ? last / recordSize + 1 : 0;
        layout.Blocks.push_back({at + 6, inBlock});
        held += inBlock;
        block = Le16(blockHead, 0);
    }
    if (held < qint64(records))
        Fail(ETableError::Damaged, QStringLiteral("The table counts %1 records; its chain of blocks holds %2").arg(records).arg(held),
             int(held + 1));
    return layout;
}

void CheckParadoxHeader(const QString& fileName, const TTableLimits& limits)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        Fail(ETableError::FileNotFound, QStringLiteral("File not found"));
    CheckParadoxFile(f, limits);
}

// The memo file (.mb) of a table: blocks of 4096 bytes, the first its header. A memo longer
// than its field's leader lies in one block run of its own (type 2: type, block count, length,
// modification number, then the text) or in a slot of a shared block (type 3: a table of 64
// five-byte entries after a twelve-byte head, each the text's offset and length in units of 16
// bytes, its modification number and the bytes used of its last unit). The record keeps the
// leader and ten bytes: the block's offset with the slot in its low byte, the text's length and
// the modification number. Every offset and length is checked against the file.
class TMemoFile {
public:
    TMemoFile(const QString& fileName, const TTableLimits& limits) : FName(fileName)
    {
        if (fileName.isEmpty())
            return;
        QFile f(fileName);
        if (!f.open(QIODevice::ReadOnly))
            return;
        if (f.size() > limits.MaxFileBytes)
            Fail(ETableError::FileTooLarge, QStringLiteral("The memo file is larger than the reader takes"));
        FBytes = f.readAll();
        FPresent = true;
    }

    QByteArray Text(const char* data, int len, int row) const
    {
        const int leader = len - 10;
        if (leader < 0)
            Bad(row, QStringLiteral("its field is shorter than a memo pointer"));
        const QByteArray field(data, len);
        const quint32 pointer = Le32(field, leader);
        const quint32 size = Le32(field, leader + 4);
        if (size == 0)
            return QByteArray();
        if (size <= quint32(leader))
            return field.left(int(size));
        if (!FPresent)
            Bad(row, QStringLiteral("the memo file is missing"));
        const qint64 offset = qint64(pointer & 0xffffff00u);
        const int slot = int(pointer & 0xffu);
        if (offset < Block || offset % Block != 0 || offset + Block > FBytes.size())
            Bad(row, QStringLiteral("its block lies outside the memo file"));
        const uchar type = uchar(FBytes[offset]);
        if (type == 2) {
            if (slot != 0xff)
                Bad(row, QStringLiteral("its single block is named as a slot"));
            const quint16 blocks = Le16(FBytes, int(offset + 1));
            const quint32 length = Le32(FBytes, int(offset + 3));
            if (length != size || blocks < 1 || qint64(length) + 9 > qint64(blocks) * Block ||
                offset + qint64(blocks) * Block > FBytes.size())
                Bad(row, QStringLiteral("its block does not hold its length"));
            return FBytes.mid(offset + 9, qsizetype(length));
        }
        if (type == 3) {
            if (slot >= 64)
                Bad(row, QStringLiteral("its slot is outside the block's table"));
            const qint64 entry = offset + 12 + qint64(slot) * 5;
            const int start = uchar(FBytes[entry]);
            const int units = uchar(FBytes[entry + 1]);
            const int last = uchar(FBytes[entry + 4]);
            if (start < 21 || units < 1 || last < 1 || last > 16 || quint32((units - 1) * 16 + last) != size ||
                qint64(start) * 16 + size > Block)
                Bad(row, QStringLiteral("its slot does not hold its length"));
            return FBytes.mid(offset + qint64(start) * 16, qsizetype(size));
        }
        Bad(row, QStringLiteral("its block is no memo block"));
    }

private:
    static constexpr qint64 Block = 4096;
    [[noreturn]] void Bad(int row, const QString& why) const
    {
        Fail(ETableError::MemoUnreadable, QStringLiteral("The memo of record %1 cannot be read: %2").arg(row).arg(why), row);
    }
    QString FName;
    QByteArray FBytes;
    bool FPresent = false;
};

TTableData ReadParadoxWithLibrary(const QString& fileName, const TTableLimits& limits)
{
    pxdoc_t* px = PX_new2(IgnoreLibraryError, nullptr, nullptr, nullptr);
    if (!px)
        Fail(ETableError::Damaged, QStringLiteral("The Paradox table cannot be read"));
    struct Closer {
        pxdoc_t* P;
        bool Opened = false;
        ~Closer()
        {
            if (Opened)
                PX_close(P);
            PX_delete(P);
        }
    } closer{px};
    // The file is checked again here, as this process sees it, before the library follows its
    // blocks; the records are then read along the checked chain.
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        Fail(ETableError::FileNotFound, QStringLiteral("File not found"));
    const TParadoxLayout layout = CheckParadoxFile(file, limits);
    if (PX_open_file(px, QFile::encodeName(fileName).constData()) < 0)
        Fail(ETableError::Damaged, QStringLiteral("The Paradox table cannot be opened"));
    closer.Opened = true;
    if (px->px_head && px->px_head->px_encryption != 0)
        Fail(ETableError::Encrypted, QStringLiteral("The table is encrypted"));
    // Texts come as the table's own bytes: decoded here as Windows-1252.
    const int fields = PX_get_num_fields(px);
    const int records = PX_get_num_records(px);
    if (fields < 1 || records < 0 || !px->px_head)
        Fail(ETableError::Damaged, QStringLiteral("The Paradox table is damaged"));
    CheckSize(records, fields, limits);
    pxfield_t* list = PX_get_fields(px);
    if (!list)
        Fail(ETableError::Damaged, QStringLiteral("The Paradox table is damaged"));
    TTableData table;
    int sum = 0;
    for (int i = 0; i < fields; ++i) {
        table.FieldNames << TextFromWindows1252(QByteArray(list[i].px_fname ? list[i].px_fname : ""));
        table.FieldTypes += char(list[i].px_ftype);
        table.FieldLengths.push_back(list[i].px_flen);
        sum += list[i].px_flen;
    }
    // The memo file is read here, not through the library: its open scans the file's blocks
    // into a buffer too small for a block header and so breaks on any well-formed file.
    const TMemoFile memos(BesideTable(fileName, QStringLiteral("mb")), limits);
    const int recordSize = px->px_head->px_recordsize;
    if (sum > recordSize || recordSize <= 0 || recordSize != layout.RecordSize || quint32(records) != layout.Records)
        Fail(ETableError::Damaged, QStringLiteral("The Paradox table's fields do not match its records"));
    std::vector<char> buffer(size_t(recordSize) + 16);
    size_t block = 0;
    int inBlock = 0;
    for (int r = 0; r < records; ++r) {
        while (block < layout.Blocks.size() && inBlock >= layout.Blocks[block].Records) {
            ++block;
            inBlock = 0;
        }
        if (block == layout.Blocks.size())
            Fail(ETableError::Damaged, QStringLiteral("The table is cut off at record %1").arg(r + 1), r + 1);
        std::fill(buffer.begin(), buffer.end(), 0);
        if (!file.seek(layout.Blocks[block].Offset + qint64(inBlock) * recordSize) ||
            file.read(buffer.data(), recordSize) != recordSize)
            Fail(ETableError::CellUnreadable, QStringLiteral("Record %1 cannot be read").arg(r + 1), r + 1);
        ++inBlock;
        QStringList row;
        QByteArray kinds;
        int offset = 0;
        for (int i = 0; i < fields; ++i) {
            char* data = buffer.data() + offset;
            const int len = list[i].px_flen;
            offset += len;
            QString text;
            char kind = 's';
            switch (list[i].px_ftype) {
            case pxfAlpha: {
                char* value = nullptr;
                if (PX_get_data_alpha(px, data, len, &value) > 0 && value) {
                    text = TextFromWindows1252(QByteArray(value, int(qstrnlen(value, size_t(len)))));
                    px->free(px, value);
                }
                break;
            }
            case pxfDate: {
                long v = 0;
                kind = 'd';
                if (PX_get_data_long(px, data, len, &v) > 0 && v > 0) {
                    int y = 0, m = 0, d = 0;
                    PX_SdnToGregorian(v + 1721425, &y, &m, &d);
                    const QDate date(y, m, d);
                    if (!date.isValid())
                        Fail(ETableError::CellUnreadable, QStringLiteral("Record %1 holds a date that cannot be read").arg(r + 1),
                             r + 1);
                    text = date.toString(QStringLiteral("yyyy-MM-dd"));
                }
                break;
            }
            case pxfTime: {
                long v = 0;
                kind = 'd';
                if (PX_get_data_long(px, data, len, &v) > 0 && v >= 0 && v < 86400000)
                    text = QTime(0, 0).addMSecs(int(v)).toString(QStringLiteral("HH:mm:ss"));
                break;
            }
            case pxfShort: {
                short v = 0;
                kind = 'n';
                if (PX_get_data_short(px, data, len, &v) > 0)
                    text = QString::number(v);
                break;
            }
            case pxfLong:
            case pxfAutoInc: {
                long v = 0;
                kind = 'n';
                if (PX_get_data_long(px, data, len, &v) > 0)
                    text = QString::number(v);
                break;
            }
            case pxfCurrency:
            case pxfNumber: {
                double v = 0;
                kind = 'n';
                if (PX_get_data_double(px, data, len, &v) > 0)
                    text = DoubleText(v);
                break;
            }
            case pxfTimestamp: {
                double v = 0;
                kind = 'd';
                if (PX_get_data_double(px, data, len, &v) > 0 && std::isfinite(v) && v > 0) {
                    const qint64 ms = qint64(v);
                    const qint64 days = ms / 86400000;
                    int y = 0, m = 0, d = 0;
                    PX_SdnToGregorian(long(days) + 1721425, &y, &m, &d);
                    const QDate date(y, m, d);
                    if (date.isValid()) {
                        text = date.toString(QStringLiteral("yyyy-MM-dd"));
                        const int rest = int(ms % 86400000);
                        if (rest)
                            text += QLatin1Char(' ') + QTime(0, 0).addMSecs(rest).toString(QStringLiteral("HH:mm:ss"));
                    }
                }
                break;
            }
            case pxfLogical: {
                char v = 0;
                kind = 'b';
                if (PX_get_data_byte(px, data, len, &v) > 0)
                    text = v ? QStringLiteral("1") : QStringLiteral("0");
                break;
            }
            case pxfMemoBLOb:
            case pxfFmtMemoBLOb: {
                // The first bytes in the record, the whole text in the memo file.
                const QByteArray memo = memos.Text(data, len, r + 1);
                text = TextFromWindows1252(QByteArray(memo.constData(), int(qstrnlen(memo.constData(), size_t(memo.size())))));
                break;
            }
            default:
                // Pictures and other binary fields: not read.
                kind = ' ';
                break;
            }
            CheckCell(text, limits, r + 1);
            row << text;
            kinds += text.isEmpty() ? ' ' : kind;
        }
        table.Rows.push_back(std::move(row));
        table.Kinds.push_back(std::move(kinds));
    }
    return table;
}

// ---- the reading process ----

// The table, or the reader's refusal, as the bytes the reading process hands back.
QByteArray EncodeTable(const std::function<TTableData()>& read)
{
    QByteArray out;
    QDataStream ds(&out, QIODevice::WriteOnly);
    try {
        const TTableData table = read();
        ds << qint32(-1) << table.FieldNames << table.FieldTypes << quint32(table.FieldLengths.size());
        for (int length : table.FieldLengths)
            ds << qint32(length);
        ds << quint32(table.Rows.size());
        for (size_t i = 0; i < table.Rows.size(); ++i)
            ds << table.Rows[i] << table.Kinds[i];
    } catch (const ETableError& e) {
        ds << qint32(e.Fault()) << e.Message() << qint32(e.Row());
    } catch (...) {
        ds << qint32(ETableError::Damaged) << QStringLiteral("The table cannot be read") << qint32(0);
    }
    return out;
}

TTableData ReadIsolated(const std::function<TTableData()>& read, const TTableLimits& limits)
{
    QByteArray in;
    switch (RunIsolated([&] { return EncodeTable(read); }, limits.TimeoutMs, in)) {
    case TIsolatedOutcome::Done:
        break;
    case TIsolatedOutcome::NoPipe:
        Fail(ETableError::Damaged, QStringLiteral("The table cannot be read: no pipe"));
    case TIsolatedOutcome::NoProcess:
        Fail(ETableError::Damaged, QStringLiteral("The table cannot be read: no process"));
    case TIsolatedOutcome::Stalled:
        Fail(ETableError::Damaged, QStringLiteral("Reading the table did not end"));
    case TIsolatedOutcome::Failed:
        Fail(ETableError::Damaged, QStringLiteral("The table made the reader fail"));
    }
    QDataStream ds(in);
    qint32 kind = 0;
    ds >> kind;
    if (kind >= 0) {
        QString message;
        qint32 row = 0;
        ds >> message >> row;
        if (ds.status() != QDataStream::Ok || kind > ETableError::MemoUnreadable)
            Fail(ETableError::Damaged, QStringLiteral("The table cannot be read"));
        Fail(ETableError::TFault(kind), message, row);
    }
    TTableData table;
    quint32 lengths = 0;
    ds >> table.FieldNames >> table.FieldTypes >> lengths;
    for (quint32 i = 0; i < lengths && ds.status() == QDataStream::Ok; ++i) {
        qint32 length = 0;
        ds >> length;
        table.FieldLengths.push_back(length);
    }
    if (ds.status() != QDataStream::Ok || table.FieldTypes.size() != table.FieldNames.size() ||
        qsizetype(table.FieldLengths.size()) != table.FieldNames.size())
        Fail(ETableError::Damaged, QStringLiteral("The table cannot be read"));
    quint32 rows = 0;
    ds >> rows;
    for (quint32 r = 0; r < rows && ds.status() == QDataStream::Ok; ++r) {
        QStringList row;
        QByteArray kinds;
        ds >> row >> kinds;
        if (row.size() != table.FieldNames.size() || kinds.size() != row.size())
            Fail(ETableError::Damaged, QStringLiteral("The table cannot be read"));
        table.Rows.push_back(std::move(row));
        table.Kinds.push_back(std::move(kinds));
    }
    if (ds.status() != QDataStream::Ok || table.Rows.size() != rows)
        Fail(ETableError::Damaged, QStringLiteral("The table cannot be read"));
    return table;
}

void CheckFile(const QString& fileName, const TTableLimits& limits)
{
    const QFileInfo info(fileName);
    QFile probe(fileName);
    if (!info.isFile() || !probe.open(QIODevice::ReadOnly))
        Fail(ETableError::FileNotFound, QStringLiteral("File not found"));
    if (info.size() > limits.MaxFileBytes)
        Fail(ETableError::FileTooLarge, QStringLiteral("The file is larger than %1 bytes").arg(limits.MaxFileBytes));
}

} // namespace

TTableData ReadDbfTable(const QString& fileName, const TTableLimits& limits)
{
    CheckFile(fileName, limits);
    bool utf8 = false;
    CheckDbfHeader(fileName, limits, utf8);
    return ReadIsolated([&] { return ReadDbfWithLibrary(fileName, limits, utf8); }, limits);
}

TTableData ReadParadoxTable(const QString& fileName, const TTableLimits& limits)
{
    CheckFile(fileName, limits);
    CheckParadoxHeader(fileName, limits);
    return ReadIsolated([&] { return ReadParadoxWithLibrary(fileName, limits); }, limits);
}
