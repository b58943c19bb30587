/*
 * Builds the bytes of a BIFF8 .xls workbook in memory from sheets of cell values. Each sheet is
 * first written as its own run of records, and this fills the string table shared by all of them.
 * The workbook's globals are then measured, padded if need be and written in front with the final
 * sheet offsets. The joined stream is last wrapped in a compound file of 512-byte sectors, either
 * as an ordinary stream or, when asked and short enough, in the mini stream.
 */
#include "support/XlsWriter.h"

#include <QtCore/QStringList>
#include <QtCore/QtEndian>
#include <algorithm>
#include <cstring>

namespace testsupport {

namespace {

void Put16(QByteArray& b, quint16 v)
{
    char s[2];
    qToLittleEndian(v, s);
    b.append(s, 2);
}
void Put32(QByteArray& b, quint32 v)
{
    char s[4];
    qToLittleEndian(v, s);
    b.append(s, 4);
}
// Copies the bit pattern rather than converting the value, so the eight bytes are the double
// itself, low byte first.
void PutDouble(QByteArray& b, double v)
{
    quint64 bits;
    std::memcpy(&bits, &v, 8);
    char s[8];
    qToLittleEndian(bits, s);
    b.append(s, 8);
}
// Every record is a type, a body length and the body. The length has 16 bits, so long data must be
// split before it comes here, as the filler and the string table are.
void Record(QByteArray& stream, quint16 type, const QByteArray& body)
{
    Put16(stream, type);
    Put16(stream, quint16(body.size()));
    stream.append(body);
}
// A string as BIFF8 writes it: character count, then 16-bit characters.
QByteArray UnicodeString(const QString& text, bool shortCount)
{
    // The count is in characters, not bytes, and takes one byte for sheet names and two in the
    // string table. "AB" with the short count becomes 02 01 41 00 42 00.
    QByteArray b;
    if (shortCount)
        b.append(char(text.size()));
    else
        Put16(b, quint16(text.size()));
    // This flag announces 16-bit characters; without it a reader would take one byte for each.
    b.append(char(1));
    for (const QChar c : text)
        Put16(b, c.unicode());
    return b;
}
QByteArray Bof(quint16 kind)
{
    QByteArray b;
    Put16(b, 0x0600);
    Put16(b, kind);
    Put16(b, 0x0DBB);
    Put16(b, 0x07CC);
    Put32(b, 0);
    Put32(b, 0x06);
    return b;
}
// Cells refer to these records by position, so the order in which they are written is their
// numbering.
QByteArray Xf(quint16 format)
{
    QByteArray b;
    Put16(b, 0); // font
    Put16(b, format);
    Put16(b, 0x0001);
    b.append(QByteArray(14, '\0'));
    return b;
}

constexpr quint32 EndOfChain = 0xFFFFFFFE;
constexpr quint32 FreeSector = 0xFFFFFFFF;
constexpr quint32 FatSector = 0xFFFFFFFD;
constexpr quint32 NoStream = 0xFFFFFFFF;

// One directory entry is exactly 128 bytes, so four fill a sector; that is why callers add two
// unused ones. The name has a fixed 64-byte field and its length counts the closing zero:
// "Workbook" gives (8 + 1) * 2 = 18.
QByteArray DirEntry(const QString& name, quint8 type, quint32 child, quint32 start, quint32 size)
{
    QByteArray e;
    for (const QChar c : name)
        Put16(e, c.unicode());
    e.append(QByteArray(64 - e.size(), '\0'));
    Put16(e, name.isEmpty() ? 0 : quint16((name.size() + 1) * 2));
    e.append(char(type));
    e.append(char(type ? 1 : 0)); // black
    Put32(e, NoStream);
    Put32(e, NoStream);
    Put32(e, child);
    e.append(QByteArray(16 + 4 + 16, '\0')); // class, state, times
    Put32(e, start);
    Put32(e, size);
    Put32(e, 0);
    return e;
}

// The compound file around a stream named Workbook shorter than 4096 bytes, in the mini stream.
QByteArray MiniCompoundFile(const QByteArray& workbook)
{
    // Sizes round up. A stream of 1000 bytes takes 16 mini sectors of 64 bytes, these take 2
    // sectors of 512, and the mini FAT, directory and FAT follow as sectors 2, 3 and 4.
    const quint32 miniSectors = quint32((workbook.size() + 63) / 64);
    const quint32 containerSectors = (miniSectors * 64 + 511) / 512;
    const quint32 miniFatSector = containerSectors; // one sector holds 128 mini entries
    const quint32 dirSector = miniFatSector + 1;
    const quint32 fatSector = dirSector + 1;
    QByteArray header;
    header.append("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    header.append(QByteArray(16, '\0'));
    Put16(header, 0x003E);
    Put16(header, 0x0003);
    Put16(header, 0xFFFE);
    Put16(header, 9);
    Put16(header, 6);
    header.append(QByteArray(6, '\0'));
    Put32(header, 0);
    Put32(header, 1);
    Put32(header, dirSector);
    Put32(header, 0);
    Put32(header, 4096);
    Put32(header, miniFatSector);
    Put32(header, 1);
    Put32(header, EndOfChain);
    Put32(header, 0);
    // With these 109 slots the header is 512 bytes long, so sector 0 starts right after it.
    for (quint32 i = 0; i < 109; ++i)
        Put32(header, i == 0 ? fatSector : FreeSector);

    QByteArray body = workbook;
    body.append(QByteArray(int(containerSectors * 512) - workbook.size(), '\0'));
    QByteArray miniFat;
    for (quint32 s = 0; s < miniSectors; ++s)
        Put32(miniFat, s + 1 < miniSectors ? s + 1 : EndOfChain);
    while (miniFat.size() < 512)
        Put32(miniFat, FreeSector);
    body.append(miniFat);
    QByteArray dir;
    // The root entry owns the container of the mini stream, starting at sector 0. The start of 0
    // in the next entry is a mini sector number instead, looked up in the mini FAT.
    dir.append(DirEntry(QStringLiteral("Root Entry"), 5, 1, 0, miniSectors * 64));
    dir.append(DirEntry(QStringLiteral("Workbook"), 2, NoStream, 0, quint32(workbook.size())));
    dir.append(DirEntry(QString(), 0, NoStream, 0, 0));
    dir.append(DirEntry(QString(), 0, NoStream, 0, 0));
    body.append(dir);
    QByteArray fat;
    // Entries stand in the order the sectors were appended to the body; moving a part means moving
    // its entry too.
    for (quint32 s = 0; s < containerSectors; ++s)
        Put32(fat, s + 1 < containerSectors ? s + 1 : EndOfChain);
    Put32(fat, EndOfChain); // mini FAT
    Put32(fat, EndOfChain); // directory
    Put32(fat, FatSector);
    while (fat.size() < 512)
        Put32(fat, FreeSector);
    body.append(fat);
    return header + body;
}

// The compound file around one stream named Workbook of at least 4096 bytes.
QByteArray CompoundFile(const QByteArray& workbook)
{
    const quint32 streamSectors = quint32((workbook.size() + 511) / 512);
    // The FAT also has to describe the directory and itself, so its size is found by growing it.
    // 126 stream sectors fit one FAT sector (126 + 1 + 1 = 128), while 127 need two.
    quint32 fatSectors = 1;
    while (fatSectors * 128 < streamSectors + 1 + fatSectors)
        ++fatSectors;
    const quint32 dirSector = streamSectors;
    QByteArray header;
    header.append("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    header.append(QByteArray(16, '\0'));
    Put16(header, 0x003E);
    Put16(header, 0x0003);
    Put16(header, 0xFFFE);
    Put16(header, 9);
    Put16(header, 6);
    header.append(QByteArray(6, '\0'));
    Put32(header, 0);          // directory sectors (version 3)
    Put32(header, fatSectors); // FAT sectors
    Put32(header, dirSector);
    Put32(header, 0);
    Put32(header, 4096);
    Put32(header, EndOfChain); // mini FAT
    Put32(header, 0);
    Put32(header, EndOfChain); // DIFAT
    Put32(header, 0);
    // The FAT sectors lie directly behind the directory, and their places are listed here.
    for (quint32 i = 0; i < 109; ++i)
        Put32(header, i < fatSectors ? dirSector + 1 + i : FreeSector);

    QByteArray body = workbook;
    body.append(QByteArray(int(streamSectors * 512) - workbook.size(), '\0'));
    QByteArray dir;
    // No mini stream exists in this layout, so the root entry has an empty chain.
    dir.append(DirEntry(QStringLiteral("Root Entry"), 5, 1, EndOfChain, 0));
    dir.append(DirEntry(QStringLiteral("Workbook"), 2, NoStream, 0, quint32(workbook.size())));
    dir.append(DirEntry(QString(), 0, NoStream, 0, 0));
    dir.append(DirEntry(QString(), 0, NoStream, 0, 0));
    body.append(dir);
    QByteArray fat;
    for (quint32 s = 0; s < streamSectors; ++s)
        Put32(fat, s + 1 < streamSectors ? s + 1 : EndOfChain);
    Put32(fat, EndOfChain); // directory
    for (quint32 i = 0; i < fatSectors; ++i)
        Put32(fat, FatSector);
    while (fat.size() < int(fatSectors * 512))
        Put32(fat, FreeSector);
    body.append(fat);
    return header + body;
}

} // namespace

QByteArray XlsWorkbook(const std::vector<XlsSheetSpec>& sheets, bool miniStream)
{
    // The shared strings, in the order the cells use them.
    QStringList strings;
    std::vector<QByteArray> sheetStreams;
    for (const XlsSheetSpec& sheet : sheets) {
        QByteArray s;
        Record(s, 0x0809, Bof(0x0010));
        unsigned columns = 0;
        for (const auto& row : sheet.Rows)
            columns = std::max<unsigned>(columns, unsigned(row.size()));
        QByteArray dim;
        Put32(dim, 0);
        // A declared size, when not zero, replaces the counted one, so a sheet can claim an extent
        // its rows do not have.
        Put32(dim, sheet.DeclaredRows ? sheet.DeclaredRows : unsigned(sheet.Rows.size()));
        Put16(dim, 0);
        Put16(dim, quint16(sheet.DeclaredColumns ? sheet.DeclaredColumns : columns));
        Put16(dim, 0);
        Record(s, 0x0200, dim);
        for (size_t r = 0; r < sheet.Rows.size(); ++r)
            for (size_t c = 0; c < sheet.Rows[r].size(); ++c) {
                const XlsValue& v = sheet.Rows[r][c];
                QByteArray cell;
                Put16(cell, quint16(r));
                Put16(cell, quint16(c));
                // Empty text writes no record, but the cells after it keep their column numbers.
                if (const auto* text = std::get_if<QString>(&v); text && !text->isEmpty()) {
                    // Equal texts share one entry, across sheets too, and the cell stores only its
                    // index.
                    qsizetype index = strings.indexOf(*text);
                    if (index < 0) {
                        index = strings.size();
                        strings << *text;
                    }
                    Put16(cell, 0);
                    Put32(cell, quint32(index));
                    Record(s, 0x00FD, cell); // LABELSST
                } else if (const auto* number = std::get_if<double>(&v)) {
                    Put16(cell, 0);
                    PutDouble(cell, *number);
                    Record(s, 0x0203, cell); // NUMBER
                } else if (const auto* date = std::get_if<XlsDate>(&v)) {
                    Put16(cell, 1); // the date format
                    PutDouble(cell, double(date->Serial));
                    Record(s, 0x0203, cell);
                }
            }
        Record(s, 0x000A, {});
        sheetStreams.push_back(s);
    }

    // Runs only after all sheets are written, since it needs the complete string table. Offsets
    // take four bytes whether known or still zero, so a measuring call gives the final size.
    const auto globals = [&](int filler, const std::vector<quint32>& offsets) {
        QByteArray g;
        Record(g, 0x0809, Bof(0x0005));
        QByteArray cp;
        Put16(cp, 0x04B0);
        Record(g, 0x0042, cp); // CODEPAGE
        QByteArray dm;
        Put16(dm, 0);
        Record(g, 0x0022, dm); // DATEMODE 1900
        // Number 0 serves text and plain numbers, number 1 the dates.
        Record(g, 0x00E0, Xf(0));
        Record(g, 0x00E0, Xf(14)); // built-in date format
        for (int left = filler; left > 0;) {
            const int n = std::min(left, 8000);
            Record(g, 0x00E1, QByteArray(n, '\0')); // ignored by readers
            left -= n;
        }
        for (size_t i = 0; i < sheets.size(); ++i) {
            QByteArray bs;
            Put32(bs, offsets.empty() ? 0 : offsets[i]);
            bs.append(char(0));
            bs.append(char(0));
            bs.append(UnicodeString(sheets[i].Name, true));
            Record(g, 0x0085, bs); // BOUNDSHEET
        }
        // The string table, continued at a string's start whenever a record would be full.
        QByteArray sst;
        Put32(sst, quint32(strings.size()));
        Put32(sst, quint32(strings.size()));
        quint16 type = 0x00FC;
        for (const QString& text : strings) {
            const QByteArray one = UnicodeString(text, false);
            // A text is never split between records; one that would pass 8224 bytes opens the
            // next.
            if (sst.size() + one.size() > 8224) {
                Record(g, type, sst);
                sst.clear();
                type = 0x003C; // CONTINUE
            }
            sst.append(one);
        }
        Record(g, type, sst);
        Record(g, 0x000A, {});
        return g;
    };

    int total = int(globals(0, {}).size());
    for (const QByteArray& s : sheetStreams)
        total += int(s.size());
    // Short streams live in a compound file's mini stream; this writer keeps them long instead.
    const int filler = !miniStream && total < 4200 ? 4200 - total + 4 : 0;
    const int globalsSize = int(globals(filler, {}).size());
    std::vector<quint32> offsets;
    quint32 at = quint32(globalsSize);
    for (const QByteArray& s : sheetStreams) {
        // Each offset counts from the start of the whole stream to the sheet's first record.
        offsets.push_back(at);
        at += quint32(s.size());
    }
    QByteArray stream = globals(filler, offsets);
    for (const QByteArray& s : sheetStreams)
        stream.append(s);
    // A stream that has reached 4096 bytes gets the ordinary layout even when the mini stream was
    // asked for.
    if (miniStream && stream.size() < 4096)
        return MiniCompoundFile(stream);
    return CompoundFile(stream);
}

QByteArray XlsWorkbook(const std::vector<std::vector<XlsValue>>& rows)
{
    XlsSheetSpec sheet;
    sheet.Rows = rows;
    return XlsWorkbook(std::vector<XlsSheetSpec>{sheet});
}

// Wraps a stream the caller has made, without adding filler as XlsWorkbook does.
QByteArray XlsCompoundFile(const QByteArray& workbookStream)
{
    return CompoundFile(workbookStream);
}

} // namespace testsupport
