// Legacy Excel workbooks: the first sheet's used range as text (whole numbers without a decimal
// part, dates as yyyy-MM-dd), and every kind of file that is no good workbook refused with its
// fault named, never a crash.
#include "imports/XlsReader.h"

#include "support/QStringPrint.h"
#include "support/XlsWriter.h"

#include <QtCore/QFile>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

class XlsReaderTest : public ::testing::Test {
protected:
    QString File(const QString& name, const QByteArray& content)
    {
        const QString path = Dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return path;
    }
    // The fault a read raises; -1 when the read succeeds.
    int FaultOf(const QString& path, const TXlsLimits& limits = {})
    {
        try {
            ReadXlsFirstSheet(path, limits);
            return -1;
        } catch (const EXlsError& e) {
            EXPECT_FALSE(e.Message().isEmpty());
            return e.Fault();
        }
    }
    QTemporaryDir Dir;
};

QStringList Flat(const TXlsSheet& sheet)
{
    QStringList rows;
    for (const QStringList& r : sheet.Rows)
        rows << r.join(QLatin1Char('|'));
    return rows;
}

TEST_F(XlsReaderTest, TheFirstSheetReadsAsTextRowsOfItsUsedRange)
{
    XlsSheetSpec first;
    first.Name = QStringLiteral("Nomor");
    first.Rows = {
        {QStringLiteral("SN"), QStringLiteral("Qty"), QStringLiteral("Expired")},
        {QStringLiteral("A-1"), 2.0, XlsDate{46418}},
        {12345.0, 2.5, XlsDate{45658}},
        {},
        {QStringLiteral("Seri \u00e9\u20ac"), 0.1, std::monostate{}},
        {1e20, -7.0, 1234567.25},
    };
    // Declared larger than it is, as sheets with formatted empty cells are.
    first.DeclaredRows = 40;
    first.DeclaredColumns = 9;
    XlsSheetSpec second;
    second.Name = QStringLiteral("Lain");
    second.Rows = {{QStringLiteral("not this one")}};
    const TXlsSheet sheet = ReadXlsFirstSheet(File(QStringLiteral("buku.xls"), XlsWorkbook(std::vector<XlsSheetSpec>{first, second})));
    EXPECT_EQ(sheet.Name, QStringLiteral("Nomor"));
    EXPECT_EQ(sheet.Columns, 3);
    EXPECT_EQ(Flat(sheet), (QStringList{"SN|Qty|Expired", "A-1|2|2027-01-31", "12345|2.5|2025-01-01", "||",
                                        QStringLiteral("Seri \u00e9\u20ac|0.1|"), "1e+20|-7|1234567.25"}));
}

// A short workbook kept in the compound file's mini stream reads the same; an impossible date in
// it is found there too.
TEST_F(XlsReaderTest, AShortWorkbookInTheMiniStreamReadsTheSame)
{
    XlsSheetSpec sheet;
    sheet.Rows = {{QStringLiteral("SN"), QStringLiteral("Qty")}, {QStringLiteral("B-1"), 4.0}, {QStringLiteral("B-2"), XlsDate{46418}}};
    const QByteArray mini = XlsWorkbook(std::vector<XlsSheetSpec>{sheet}, true);
    const QByteArray padded = XlsWorkbook(std::vector<XlsSheetSpec>{sheet});
    ASSERT_LT(mini.size(), padded.size());
    const QStringList expected{"SN|Qty", "B-1|4", "B-2|2027-01-31"};
    EXPECT_EQ(Flat(ReadXlsFirstSheet(File(QStringLiteral("kecil.xls"), mini))), expected);
    EXPECT_EQ(Flat(ReadXlsFirstSheet(File(QStringLiteral("penuh.xls"), padded))), expected);
    sheet.Rows[2][1] = XlsDate{2000000000};
    EXPECT_EQ(FaultOf(File(QStringLiteral("kecil.xls"), XlsWorkbook(std::vector<XlsSheetSpec>{sheet}, true))), EXlsError::Damaged);
}

// Dates read as the sheet shows them, the years 2100, 2200, ... being no leap years.
TEST_F(XlsReaderTest, DatesReadAsTheSheetShowsThem)
{
    const struct {
        int serial;
        const char* text;
    } cases[] = {{1, "1900-01-01"},       {61, "1900-03-01"},        {45658, "2025-01-01"},
                 {73109, "2100-02-28"},   {73110, "2100-03-01"},     {73111, "2100-03-02"},
                 {109574, "2199-12-31"},  {2958465, "9999-12-31"}};
    std::vector<std::vector<XlsValue>> rows;
    QStringList expected;
    for (const auto& c : cases) {
        rows.push_back({XlsDate{c.serial}});
        expected << QString::fromLatin1(c.text);
    }
    EXPECT_EQ(Flat(ReadXlsFirstSheet(File(QStringLiteral("tanggal.xls"), XlsWorkbook(rows)))), expected);
}

TEST_F(XlsReaderTest, NumbersReadWithoutASpuriousDecimalPart)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {{0, "0"}, {1, "1"}, {-3, "-3"}, {100000000, "100000000"}, {123456789012345, "123456789012345"},
                 {0.5, "0.5"}, {0.1 + 0.2, "0.3"}, {1.0 / 3, "0.333333333333333"}, {1e16, "1e+16"}};
    for (const auto& c : cases)
        EXPECT_EQ(XlsNumberText(c.value), QString::fromLatin1(c.text)) << c.text;
}

TEST_F(XlsReaderTest, FilesThatAreNoGoodWorkbookAreRefusedWithTheirFault)
{
    const QByteArray good = XlsWorkbook(std::vector<std::vector<XlsValue>>{{QStringLiteral("N-1")}, {QStringLiteral("N-2")}});
    QByteArray noise(6000, '\0');
    QRandomGenerator random(44);
    for (char& b : noise)
        b = char(random.bounded(256));
    QByteArray signatureNoise = good.left(8) + noise;
    XlsSheetSpec claims;
    claims.Rows = {{QStringLiteral("N-1")}};
    claims.DeclaredRows = 0xFFFFFFF0u;
    claims.DeclaredColumns = 0xFFFF;
    const struct {
        const char* name;
        QByteArray content;
        EXlsError::TFault fault;
    } cases[] = {
        {"kosong.xls", QByteArray(), EXlsError::NotWorkbook},
        {"teks.xls", "SN,Qty\nN-1,1\nN-2,1\n", EXlsError::NotWorkbook},
        {"acak.xls", noise, EXlsError::NotWorkbook},
        {"zip.xls", QByteArray("PK\x03\x04", 4) + noise, EXlsError::NotWorkbook},
        {"kepala.xls", signatureNoise, EXlsError::Damaged},
        {"potong.xls", good.left(good.size() / 2), EXlsError::Damaged},
        {"header.xls", good.left(512), EXlsError::Damaged},
        {"raksasa.xls", XlsWorkbook(std::vector<XlsSheetSpec>{claims}), EXlsError::Damaged},
    };
    for (const auto& c : cases) {
        const int fault = FaultOf(File(QString::fromLatin1(c.name), c.content));
        // The exact fault of a damaged file is the library's finding (a sheet claiming more than
        // the format holds may be refused as damaged or as too large); it is never a success.
        if (c.fault == EXlsError::Damaged)
            EXPECT_TRUE(fault == EXlsError::Damaged || fault == EXlsError::NotWorkbook || fault == EXlsError::SheetTooLarge ||
                        fault == EXlsError::NoWorksheet)
                << c.name << " " << fault;
        else
            EXPECT_EQ(fault, c.fault) << c.name;
    }
    EXPECT_EQ(FaultOf(Dir.filePath(QStringLiteral("hilang.xls"))), EXlsError::FileNotFound);
}

TEST_F(XlsReaderTest, ASheetOrCellBeyondTheLimitsIsRefused)
{
    std::vector<std::vector<XlsValue>> rows;
    for (int r = 0; r < 300; ++r)
        rows.push_back({QStringLiteral("N-%1").arg(r), double(r), QString()});
    rows.push_back({QStringLiteral("last"), std::monostate{}, QString(40, QLatin1Char('x'))});
    const QString path = File(QStringLiteral("besar.xls"), XlsWorkbook(rows));
    EXPECT_EQ(FaultOf(path), -1);
    TXlsLimits limits;
    limits.MaxCells = 600;
    EXPECT_EQ(FaultOf(path, limits), EXlsError::SheetTooLarge);
    limits = {};
    limits.MaxRows = 100;
    EXPECT_EQ(FaultOf(path, limits), EXlsError::SheetTooLarge);
    limits = {};
    limits.MaxFileBytes = 1000;
    EXPECT_EQ(FaultOf(path, limits), EXlsError::FileTooLarge);
    limits = {};
    limits.MaxCellChars = 39;
    try {
        ReadXlsFirstSheet(path, limits);
        ADD_FAILURE() << "a long cell was taken";
    } catch (const EXlsError& e) {
        EXPECT_EQ(e.Fault(), EXlsError::CellTooLong);
        EXPECT_EQ(e.Row(), 301);
    }
    // A sheet declaring the largest size the format has, with nothing in it, is read as empty.
    XlsSheetSpec wide;
    wide.DeclaredRows = 65536;
    wide.DeclaredColumns = 256;
    const TXlsSheet empty = ReadXlsFirstSheet(File(QStringLiteral("lebar.xls"), XlsWorkbook(std::vector<XlsSheetSpec>{wide})));
    EXPECT_TRUE(empty.Rows.empty());
    EXPECT_EQ(empty.Columns, 0);
}

// Workbooks that make the library fault (found by changing single bytes of a good one) end only
// the reading process: the read is refused as damaged and the next read goes on as before.
TEST_F(XlsReaderTest, AWorkbookThatMakesTheLibraryFaultIsRefusedAsDamaged)
{
    std::vector<std::vector<XlsValue>> rows;
    for (int r = 0; r < 20; ++r)
        rows.push_back({QStringLiteral("N-%1").arg(r), double(r) + 0.25, XlsDate{45000 + r}});
    const QByteArray good = XlsWorkbook(rows);
    ASSERT_EQ(good.size(), 6144);
    const QString path = Dir.filePath(QStringLiteral("jebakan.xls"));
    for (const auto& [at, value] : {std::pair{3732, 0xa9}, std::pair{3800, 0x65}, std::pair{3700, 0x2f}}) {
        QByteArray bad = good;
        bad[at] = char(value);
        File(QStringLiteral("jebakan.xls"), bad);
        EXPECT_EQ(FaultOf(path), EXlsError::Damaged) << at;
        File(QStringLiteral("jebakan.xls"), good);
        EXPECT_EQ(ReadXlsFirstSheet(path).Rows.size(), 20u) << at;
    }
    // A read that does not end within its time is given up.
    TXlsLimits limits;
    limits.TimeoutMs = 0;
    EXPECT_EQ(FaultOf(path, limits), EXlsError::Damaged);
    // A date that no sheet shows (the library would count it out day by day) is refused at once.
    File(QStringLiteral("tanggal.xls"), XlsWorkbook(std::vector<std::vector<XlsValue>>{{QStringLiteral("N-1"), XlsDate{2958466}}}));
    EXPECT_EQ(FaultOf(Dir.filePath(QStringLiteral("tanggal.xls"))), EXlsError::Damaged);
    File(QStringLiteral("tanggal.xls"), XlsWorkbook(std::vector<std::vector<XlsValue>>{{QStringLiteral("N-1"), XlsDate{73050}}}));
    EXPECT_EQ(Flat(ReadXlsFirstSheet(Dir.filePath(QStringLiteral("tanggal.xls")))), QStringList{"N-1|2099-12-31"});
}

// Records whose counts claim more than they hold, or that repeat one format without end, are
// looked through in the time their bytes take: the look before the library reads is made in
// the program's own process, where no time limit holds.
TEST_F(XlsReaderTest, RecordsClaimingMoreThanTheyHoldAreJudgedAtOnce)
{
    const auto record = [](quint16 type, const QByteArray& body) -> QByteArray {
        QByteArray r;
        r.append(char(type & 0xFF)).append(char(type >> 8)).append(char(body.size() & 0xFF)).append(char(body.size() >> 8));
        return r + body;
    };
    const QByteArray bof = record(0x0809, QByteArray("\x00\x06\x05\x00\xBB\x0D\xCC\x07\0\0\0\0\x06\0\0\0", 16));
    // FORMAT number 200 claiming 65535 wide characters in a record of five bytes
    const QByteArray claiming = record(0x041E, QByteArray("\xC8\x00\xFF\xFF\x01", 5));
    // XF 0 of format 200; FORMAT number 300 showing a day; a number of XF 0
    const QByteArray xf = record(0x00E0, QByteArray("\0\0\xC8\0", 4) + QByteArray(16, '\0'));
    const QByteArray dayFormat = record(0x041E, QByteArray("\x2C\x01\x01\x00\x00" "d", 6));
    const QByteArray number = record(0x0203, QByteArray(6, '\0') + QByteArray("\0\0\0\0\0\0\xF0\x3F", 8));
    const QByteArray eof = record(0x000A, {});
    const struct {
        const char* name;
        QByteArray stream;
    } cases[] = {
        // A megabyte of them: read anew for each record's claim, as before, it took the better
        // part of an hour.
        {"klaim.xls", bof + claiming.repeated(120000) + eof},
        {"ulang.xls", bof + xf + dayFormat.repeated(200000) + number.repeated(200000) + eof},
    };
    for (const auto& c : cases) {
        // The library's own slow reading of such records is cut short by the reading process's
        // limit; the look before it has none.
        TXlsLimits limits;
        limits.TimeoutMs = 1000;
        EXPECT_GE(FaultOf(File(QString::fromLatin1(c.name), XlsCompoundFile(c.stream)), limits), 0) << c.name;
    }
}

// Every byte of a good workbook changed in turn, and many random changes: each read either
// succeeds or names a fault; none crashes.
TEST_F(XlsReaderTest, ADamagedWorkbookNeverCrashesTheReader)
{
    std::vector<std::vector<XlsValue>> rows;
    for (int r = 0; r < 20; ++r)
        rows.push_back({QStringLiteral("N-%1").arg(r), double(r) + 0.25, XlsDate{45000 + r}});
    const QByteArray good = XlsWorkbook(rows);
    QRandomGenerator random(4401);
    int refused = 0;
    int read = 0;
    const QString path = Dir.filePath(QStringLiteral("rusak.xls"));
    for (int i = 0; i < 600; ++i) {
        QByteArray bad = good;
        const int changes = i < 300 ? 1 : 1 + int(random.bounded(8));
        for (int k = 0; k < changes; ++k) {
            const int at = i < 300 ? int((qint64(i) * bad.size()) / 300) : int(random.bounded(bad.size()));
            bad[at] = char(i < 150 ? 0xFF : random.bounded(256));
        }
        if (i % 50 == 7)
            bad.truncate(int(random.bounded(bad.size())));
        File(QStringLiteral("rusak.xls"), bad);
        (FaultOf(path) < 0 ? read : refused)++;
    }
    EXPECT_EQ(read + refused, 600);
    EXPECT_GT(refused, 0);
}

} // namespace
