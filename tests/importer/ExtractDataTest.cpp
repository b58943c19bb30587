// The source readers of the import: files written here by the libraries that write each format,
// read into the cell table and compared cell by cell in the run's format; and damaged, cut-off,
// encrypted, renamed and oversized files refused by name and row.

#include "importer/CSVExtractData.h"
#include "importer/DBExtractData.h"
#include "importer/DBFExtractData.h"
#include "importer/ExtractData.h"
#include "rtl/Windows1252.h"
#include "support/XlsWriter.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>
#include <minizip/zip.h>
#include <shapefil.h>
#include <xlsxwriter.h>
extern "C" {
#include <paradox.h>
}

#include <functional>
#include <memory>

namespace {

// The wizard's choice for these tests: decimal comma, day/month/year.
TFormatSettings RunFormat()
{
    // Starts from the library defaults and overrides four settings, so the expected cells can be
    // written as literals: 1234.5 becomes "1234,5" and 3 February 2026 becomes "03/02/2026". The
    // dot is the thousand mark, yet "1234,5" carries none, so the readers must write numbers
    // ungrouped.
    TFormatSettings f = DefaultFormatSettings();
    f.DecimalSeparator = u',';
    f.ThousandSeparator = u'.';
    f.ShortDateFormat = QStringLiteral("dd/MM/yyyy");
    f.DateSeparator = u'/';
    return f;
}

// The table as rows of cells joined by '|'.
QStringList Table(const TExtractData& data)
{
    // Rows are counted from 1, so the loop runs from 1 through RowCount. An empty cell shows as
    // nothing between two bars: "B-7|Paku|7||" is a row of five cells whose last two are empty.
    QStringList rows;
    for (int r = 1; r <= data.RowCount(); ++r) {
        QStringList row;
        EXPECT_TRUE(data.GetRow(r, row));
        rows << row.join(QLatin1Char('|'));
    }
    // The cells lie in one flat list, so its length must be rows times columns. A reader that
    // stored a short row without filling it up would shift the rows after it and fail here.
    EXPECT_EQ(data.Cells().size(), qsizetype(data.RowCount()) * data.ColCount());
    return rows;
}

// ASSERT_TRUE leaves this helper but not the calling test, so a failed open is reported and the
// test goes on. The file closes when f goes out of scope, which puts the bytes on disk before a
// reader opens the path.
void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Gives the whole content, or an empty array when the file cannot be opened. The tests cut or
// patch a copy in memory and write it under a new name, so the good file stays as it was.
QByteArray ReadBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What the table written in every format holds, in the run's format.
const QStringList Expected{
    QStringLiteral("No|Name|Amount|Date|Active"),
    QStringLiteral("A-1|Semen Gr\u00e9sik|1234,5|03/02/2026|1"),
    QStringLiteral("01.10|Cat; \"putih\"|-0,25|31/12/1999|0"),
    QStringLiteral("B-7|Paku|7||"),
};

// With inlineStrings, the constant-memory mode of libxlsxwriter puts texts into the sheet itself
// instead of the shared string table, so the two settings cover both places a reader must look for
// text. That mode writes rows out as it goes, so the cells below must stay in ascending row order.
void WriteXlsx(const QString& path, bool inlineStrings, int blankRowsAbove = 0)
{
    lxw_workbook_options options{};
    options.constant_memory = inlineStrings ? LXW_TRUE : LXW_FALSE;
    lxw_workbook* wb = workbook_new_opt(path.toUtf8().constData(), &options);
    lxw_worksheet* ws = workbook_add_worksheet(wb, "Data");
    lxw_format* date = workbook_add_format(wb);
    format_set_num_format(date, "dd mmm yyyy");
    // Shifts the whole table down. With blankRowsAbove at 2 the heading lands in zero-based row 2,
    // the third row of the sheet, and the reader must drop the two rows above it for the table to
    // equal Expected.
    const int o = blankRowsAbove;
    const char* heads[] = {"No", "Name", "Amount", "Date", "Active"};
    for (int c = 0; c < 5; ++c)
        worksheet_write_string(ws, lxw_row_t(o), lxw_col_t(c), heads[c], nullptr);
    worksheet_write_string(ws, lxw_row_t(o + 1), 0, "A-1", nullptr);
    worksheet_write_string(ws, lxw_row_t(o + 1), 1, "Semen Gr\xc3\xa9sik", nullptr);
    worksheet_write_number(ws, lxw_row_t(o + 1), 2, 1234.5, nullptr);
    // A date cell is a number with a date format on it. That format, "dd mmm yyyy", is not the
    // run's, so the expected "03/02/2026" has to come from the cell's value and the run's
    // settings, not from the way the cell is displayed.
    lxw_datetime d1{2026, 2, 3, 0, 0, 0};
    worksheet_write_datetime(ws, lxw_row_t(o + 1), 3, &d1, date);
    worksheet_write_boolean(ws, lxw_row_t(o + 1), 4, 1, nullptr);
    worksheet_write_string(ws, lxw_row_t(o + 2), 0, "01.10", nullptr);
    worksheet_write_string(ws, lxw_row_t(o + 2), 1, "Cat; \"putih\"", nullptr);
    worksheet_write_number(ws, lxw_row_t(o + 2), 2, -0.25, nullptr);
    lxw_datetime d2{1999, 12, 31, 0, 0, 0};
    worksheet_write_datetime(ws, lxw_row_t(o + 2), 3, &d2, date);
    worksheet_write_boolean(ws, lxw_row_t(o + 2), 4, 0, nullptr);
    // This row gets no Date and no Active cell. The reader must still return five cells, the last
    // two empty, because the width comes from the table and not from the row.
    worksheet_write_string(ws, lxw_row_t(o + 3), 0, "B-7", nullptr);
    worksheet_write_string(ws, lxw_row_t(o + 3), 1, "Paku", nullptr);
    worksheet_write_number(ws, lxw_row_t(o + 3), 2, 7, nullptr);
    // Closing writes the file and frees the workbook with its sheet and formats, so none of these
    // pointers may be used afterwards.
    ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);
}

void WriteDbf(const QString& path, bool withDeleted)
{
    // The second argument is the code page mark kept with the table. The names below are written
    // as Windows-1252 bytes to agree with it, which makes the accented letter of the first name a
    // single byte.
    DBFHandle h = DBFCreateEx(path.toUtf8().constData(), "LDID/87");
    ASSERT_NE(h, nullptr);
    DBFAddField(h, "NO", FTString, 10, 0);
    DBFAddField(h, "NAME", FTString, 40, 0);
    DBFAddField(h, "AMOUNT", FTDouble, 12, 2);
    DBFAddNativeFieldType(h, "DATE", 'D', 8, 0);
    DBFAddNativeFieldType(h, "ACTIVE", 'L', 1, 0);
    // A null date and an active of 0 are written as null fields, which must read back as empty
    // cells. The amount has no such form and is written for every record, so the heading record
    // reads back as "No|Name|0||".
    const auto row = [&](int r, const char* no, const QString& name, double amount, const char* date, char active) {
        DBFWriteStringAttribute(h, r, 0, no);
        DBFWriteStringAttribute(h, r, 1, TextToWindows1252(name).constData());
        DBFWriteDoubleAttribute(h, r, 2, amount);
        if (date)
            DBFWriteAttributeDirectly(h, r, 3, const_cast<char*>(date));
        else
            DBFWriteNULLAttribute(h, r, 3);
        if (active)
            DBFWriteLogicalAttribute(h, r, 4, active);
        else
            DBFWriteNULLAttribute(h, r, 4);
    };
    row(0, "No", QString(), 0, nullptr, 0); // the heading row of the other formats is a record here
    // Replaces the empty name that row() has just put into record 0.
    DBFWriteStringAttribute(h, 0, 1, "Name");
    int r = 1;
    row(r++, "A-1", QStringLiteral("Semen Gr\u00e9sik"), 1234.5, "20260203", 'T');
    // The deleted record stays in the file with its flag set, and r moves past it: A-1 is record
    // 1, X-9 record 2 and 01.10 record 3. The expected table has no X-9, so the reader must skip
    // flagged records.
    if (withDeleted) {
        row(r, "X-9", QStringLiteral("Gone"), 1, "20200101", 'T');
        DBFMarkRecordDeleted(h, r++, 1);
    }
    row(r++, "01.10", QStringLiteral("Cat; \"putih\""), -0.25, "19991231", 'F');
    row(r++, "B-7", QStringLiteral("Paku"), 7, nullptr, 0);
    DBFClose(h);
}

void WriteParadox(const QString& path, int records = 3)
{
    pxdoc_t* px = PX_new();
    ASSERT_NE(px, nullptr);
    const int n = 5;
    // The field array and the names come from the document's own allocator. This function frees
    // neither of them itself; it closes and deletes the document at the end.
    auto* fields = static_cast<pxfield_t*>(px->malloc(px, n * sizeof(pxfield_t), "fields"));
    const struct {
        const char* Name;
        char Type;
        int Len;
    } columns[] = {{"No", pxfAlpha, 10}, {"Name", pxfAlpha, 40}, {"Amount", pxfNumber, 8}, {"Date", pxfDate, 4}, {"Active", pxfLogical, 1}};
    for (int i = 0; i < n; ++i) {
        fields[i].px_fname = PX_strdup(px, columns[i].Name);
        fields[i].px_ftype = columns[i].Type;
        fields[i].px_flen = columns[i].Len;
        fields[i].px_fdc = 0;
    }
    ASSERT_GE(PX_create_file(px, fields, n, path.toUtf8().constData(), pxfFileTypNonIndexDB), 0);
    // The record length is read from the header that PX_create_file fills, so the file must be
    // created first. For these columns it is 10 + 40 + 8 + 4 + 1 = 63 bytes.
    std::vector<char> rec(size_t(px->px_head->px_recordsize), 0);
    const auto put = [&](const char* no, const QByteArray& name, double amount, int y, int m, int d, int active) {
        // One buffer serves all records, so it is cleared first; otherwise B-7, which has neither
        // date nor flag, would keep those of 01.10. The fields then start at the offsets 0, 10,
        // 50, 58 and 62.
        std::fill(rec.begin(), rec.end(), 0);
        int at = 0;
        PX_put_data_alpha(px, rec.data() + at, 10, const_cast<char*>(no));
        at += 10;
        QByteArray nm = name;
        PX_put_data_alpha(px, rec.data() + at, 40, nm.data());
        at += 40;
        PX_put_data_double(px, rec.data() + at, 8, amount);
        at += 8;
        // Year 0 means no date and an active of -1 no flag. Their bytes stay zero and must read
        // back as empty cells, but the offset still moves on so that the next field keeps its
        // place.
        if (y)
            PX_put_data_long(px, rec.data() + at, 4, int(PX_GregorianToSdn(y, m, d) - 1721425));
        at += 4;
        if (active >= 0)
            PX_put_data_byte(px, rec.data() + at, 1, char(active));
        PX_put_record(px, rec.data());
    };
    put("A-1", TextToWindows1252(QStringLiteral("Semen Gr\u00e9sik")), 1234.5, 2026, 2, 3, 1);
    if (records > 1)
        put("01.10", QByteArray("Cat; \"putih\""), -0.25, 1999, 12, 31, 0);
    // Repeats the last row to reach the count asked for: one B-7 for 3 records, 298 of them for
    // 300. The damage tests use the long table so that a cut at the end and a false record count
    // fall among many rows.
    for (int i = 2; i < records; ++i)
        put("B-7", QByteArray("Paku"), 7, 0, 0, 0, -1);
    PX_close(px);
    PX_delete(px);
}

// A zip archive of the parts given.
void WriteZip(const QString& path, const std::vector<std::pair<std::string, QByteArray>>& parts)
{
    // Parts are deflated at level 9, so a part of 600 MB of spaces still makes a small file. An
    // empty part gets an entry without data, which is enough where the number of entries is what
    // counts.
    zipFile zip = zipOpen64(path.toUtf8().constData(), APPEND_STATUS_CREATE);
    ASSERT_NE(zip, nullptr);
    for (const auto& [name, data] : parts) {
        ASSERT_EQ(zipOpenNewFileInZip64(zip, name.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 9, 1), ZIP_OK);
        if (!data.isEmpty())
            zipWriteInFileInZip(zip, data.constData(), unsigned(data.size()));
        zipCloseFileInZip(zip);
    }
    zipClose(zip, nullptr);
}

struct ReaderCase {
    const char* Name;
    std::function<std::unique_ptr<TExtractData>()> Make;
};

// The name and the format settings go in before Extract because the cells are turned into text
// while the file is read. A false result is reported, but the reader is still handed to the
// caller, so the comparison that follows shows what was read.
std::unique_ptr<TExtractData> Extracted(std::unique_ptr<TExtractData> data, const QString& path)
{
    data->SetFileName(path);
    data->SetFormatSettings(RunFormat());
    EXPECT_TRUE(data->Extract());
    return data;
}

// Each test has its own temporary folder, removed together with the fixture. The tests that expect
// a fail log point the reader at this folder too.
class ExtractTest : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return Dir.filePath(name); }
    // The fault of an extraction that must fail: "fault row message".
    template <class T>
    EExtractError Refusal(const QString& path)
    {
        // The reader runs with its default settings. The handler takes EExtractError alone; an
        // exception of another type leaves the function and fails the test.
        T data;
        data.SetFileName(path);
        try {
            data.Extract();
        } catch (const EExtractError& e) {
            // A refusal must leave no half-read table behind, because a caller that went on after
            // the error would otherwise work with the rows before the fault.
            EXPECT_TRUE(data.Cells().isEmpty());
            EXPECT_EQ(data.RowCount(), 0);
            return e;
        }
        // Reached when Extract returned without an error. The function still has to return
        // something, and ConnectFailed is a fault that no case in these tests expects, so the
        // caller's comparison fails as well.
        ADD_FAILURE() << "extracted " << path.toStdString();
        return EExtractError(EExtractError::ConnectFailed, QString());
    }
    QTemporaryDir Dir;
};

} // namespace

TEST_F(ExtractTest, EveryFormatGivesTheSameCellsInTheRunsFormat)
{
    WriteXlsx(Path(QStringLiteral("shared.xlsx")), false, 2);
    WriteXlsx(Path(QStringLiteral("inline.xlsx")), true);
    using testsupport::XlsDate;
    using testsupport::XlsValue;
    // Dates are given as day numbers: 46056 is 3 February 2026 and 36525 is 31 December 1999.
    // Active is the number 1 or 0 here and a true boolean in the .xlsx files; both must read as
    // "1" and "0".
    WriteBytes(Path(QStringLiteral("legacy.xls")),
               testsupport::XlsWorkbook(std::vector<std::vector<XlsValue>>{
                   {QStringLiteral("No"), QStringLiteral("Name"), QStringLiteral("Amount"), QStringLiteral("Date"), QStringLiteral("Active")},
                   {QStringLiteral("A-1"), QStringLiteral("Semen Gr\u00e9sik"), 1234.5, XlsDate{46056}, 1.0},
                   {QStringLiteral("01.10"), QStringLiteral("Cat; \"putih\""), -0.25, XlsDate{36525}, 0.0},
                   {QStringLiteral("B-7"), QStringLiteral("Paku"), 7.0, std::monostate{}, std::monostate{}}}));
    // An .xlsx saved under the old name is read by what it is.
    QFile::copy(Path(QStringLiteral("inline.xlsx")), Path(QStringLiteral("misnamed.xls")));
    for (const char* name : {"shared.xlsx", "inline.xlsx", "legacy.xls", "misnamed.xls"}) {
        SCOPED_TRACE(name);
        const auto data = Extracted(std::make_unique<TExcelExtractData>(), Path(QLatin1String(name)));
        EXPECT_EQ(Table(*data), Expected);
    }

    WriteDbf(Path(QStringLiteral("table.dbf")), true);
    const auto dbf = Extracted(std::make_unique<TDBFExtractData>(), Path(QStringLiteral("table.dbf")));
    QStringList dbfExpected = Expected;
    dbfExpected[0] = QStringLiteral("No|Name|0||"); // a record here: its number field holds 0
    EXPECT_EQ(Table(*dbf), dbfExpected);

    // The column names are field definitions here and no record, so the heading row is left out of
    // the expected table with mid(1).
    WriteParadox(Path(QStringLiteral("table.db")));
    const auto db = Extracted(std::make_unique<TDBExtractData>(), Path(QStringLiteral("table.db")));
    EXPECT_EQ(Table(*db), Expected.mid(1));

    // The same rows as text, once UTF-8 with its mark and once in the Windows code page.
    const QString text = QStringLiteral("No;Name;Amount;Date;Active\r\nA-1;Semen Gr\u00e9sik;1234,5;03/02/2026;1\r\n"
                                        "01.10;\"Cat; \"\"putih\"\"\";-0,25;31/12/1999;0\r\nB-7;Paku;7;;\r\n");
    // The three bytes of the mark must choose the encoding and then vanish; left in, they would
    // become part of the first cell "No".
    WriteBytes(Path(QStringLiteral("utf8.csv")), "\xEF\xBB\xBF" + text.toUtf8());
    WriteBytes(Path(QStringLiteral("ansi.csv")), TextToWindows1252(text));
    for (const char* name : {"utf8.csv", "ansi.csv"}) {
        SCOPED_TRACE(name);
        TCSVExtractData csv;
        csv.SetLogFolder(Dir.path());
        csv.SetFileName(Path(QLatin1String(name)));
        ASSERT_TRUE(csv.Extract());
        // Amounts and dates are already text in the file, so no format settings are given and the
        // cells must come through letter for letter.
        EXPECT_EQ(Table(csv), Expected);
        EXPECT_EQ(csv.FailCount(), 0);
        // The log is tied to failed lines: with none, no file may be left behind.
        EXPECT_FALSE(QFileInfo::exists(csv.FailLogName()));
        EXPECT_EQ(csv.Encoding(), QLatin1String(name) == QLatin1String("utf8.csv") ? TCSVExtractData::Utf8WithMark
                                                                                    : TCSVExtractData::Windows1252);
    }
}

TEST_F(ExtractTest, SpreadsheetsDropLeadingEmptyRowsAndKeepInnerOnes)
{
    using testsupport::XlsValue;
    // Three empty rows at the top disappear, while the empty row between the two filled ones stays
    // as "|". The last row has its text in the second column, which must not slide to the left:
    // "|b".
    WriteBytes(Path(QStringLiteral("gaps.xls")),
               testsupport::XlsWorkbook(std::vector<std::vector<XlsValue>>{
                   {}, {}, {}, {QStringLiteral("a"), 1.0}, {}, {std::monostate{}, QStringLiteral("b")}}));
    const auto data = Extracted(std::make_unique<TExcelExtractData>(), Path(QStringLiteral("gaps.xls")));
    EXPECT_EQ(Table(*data), (QStringList{QStringLiteral("a|1"), QStringLiteral("|"), QStringLiteral("|b")}));
    WriteBytes(Path(QStringLiteral("empty.xls")), testsupport::XlsWorkbook(std::vector<std::vector<XlsValue>>{}));
    // A workbook without a row is a successful extraction with no rows, unlike an empty text file,
    // which is refused as FileEmpty.
    TExcelExtractData empty;
    empty.SetFileName(Path(QStringLiteral("empty.xls")));
    EXPECT_TRUE(empty.Extract());
    EXPECT_EQ(empty.RowCount(), 0);
}

TEST(CsvLines, SplittingFollowsTheQuoteRules)
{
    const QChar s = u';';
    // The quote character is a parameter, so a letter can play its part and the cases need no
    // escapes.
    const QChar q = u'Q';
    struct Case {
        QString Line;
        QStringList Fields;
    } cases[] = {
        {QStringLiteral("a;b;c"), {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}},
        {QStringLiteral("a;Qb;cQ;d"), {QStringLiteral("a"), QStringLiteral("b;c"), QStringLiteral("d")}},
        {QStringLiteral("QxQQyQ"), {QStringLiteral("xQy")}},
        {QStringLiteral("a;b;"), {QStringLiteral("a"), QStringLiteral("b"), QString()}},
        {QStringLiteral("a;Qb;c"), {QStringLiteral("a"), QStringLiteral("b;c")}},
        {QStringLiteral("a;QbQQcQ;Qd;eQ"), {QStringLiteral("a"), QStringLiteral("bQc"), QStringLiteral("d;e")}},
        {QString(), {}},
    };
    // In "a;QbQQcQ;Qd;eQ" a quote opens the second field, the doubled one inside gives a single Q
    // and the next closes it: a, bQc, d;e. An unclosed quote takes the rest of the line, a
    // trailing separator adds an empty field, and an empty line has no fields at all.
    for (const Case& c : cases)
        EXPECT_EQ(TCSVExtractData::SplitLine(c.Line, s, q), c.Fields) << c.Line.toStdString();
    // A null separator switches splitting off and returns the line as one field.
    EXPECT_EQ(TCSVExtractData::SplitLine(QStringLiteral("a;b"), QChar(), q), QStringList{QStringLiteral("a;b")});
    EXPECT_EQ(TCSVExtractData::CutErrorMark(QStringLiteral("1;Paint; #Error ID = x, Invalid")), QStringLiteral("1;Paint;"));
}

TEST_F(ExtractTest, TextLinesOfAnotherFieldCountGoToTheFailLog)
{
    WriteBytes(Path(QStringLiteral("counts.csv")), "a;b;c\n1;2;3;4;5\nx;y;z;w;v\nd;e;f\n1;2;3;4\nlast;line;here");
    TCSVExtractData csv;
    csv.SetLogFolder(Dir.path());
    csv.SetFileName(Path(QStringLiteral("counts.csv")));
    ASSERT_TRUE(csv.Extract());
    EXPECT_EQ(csv.ColCount(), 3); // 3 is the smallest count the first five lines give twice
    EXPECT_EQ(Table(csv), (QStringList{QStringLiteral("a|b|c"), QStringLiteral("d|e|f"), QStringLiteral("last|line|here")}));
    EXPECT_EQ(csv.FailCount(), 3);
    const QString log = QString::fromUtf8(ReadBytes(csv.FailLogName()));
    EXPECT_TRUE(log.startsWith(QStringLiteral("(1;2;3;4;5) failed-> Get 5 data fields <Max: 3>\r\n"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Failed to Extract, probably caused by :")));
    EXPECT_TRUE(QFileInfo(csv.FailLogName()).fileName().startsWith(QStringLiteral("FailToExtract")));
}

TEST_F(ExtractTest, AnImportLogReadsBackAsTheRowsFirstImported)
{
    // The name ends in .Log, and the text from " #Error" on is cut from each line, which leaves
    // the three cells first imported. The line that starts with "#Note" is dropped whole, so three
    // lines give two rows.
    WriteBytes(Path(QStringLiteral("Item20260103120000.Log")),
               "A-1;Paku;7 #Error Price = 7a, Invalid Numeric format\r\n"
               "B-2;Semen;0 #Error Number too long\r\n"
               "#Note A-3;Cat;1: the balance was not taken\r\n");
    TCSVExtractData csv;
    csv.SetLogFolder(Dir.path());
    csv.SetFileName(Path(QStringLiteral("Item20260103120000.Log")));
    ASSERT_TRUE(csv.Extract());
    EXPECT_EQ(Table(csv), (QStringList{QStringLiteral("A-1|Paku|7"), QStringLiteral("B-2|Semen|0")}));
}

TEST_F(ExtractTest, HostileFilesAreRefusedByNameAndRow)
{
    // A good workbook to damage.
    WriteXlsx(Path(QStringLiteral("good.xlsx")), false);
    // The half kept by the cut still begins like a zip, but the directory of a zip stands at its
    // end and is lost. That is why the fault is Damaged and not NotSourceFile.
    const QByteArray good = ReadBytes(Path(QStringLiteral("good.xlsx")));
    WriteBytes(Path(QStringLiteral("cut.xlsx")), good.left(good.size() / 2));
    WriteBytes(Path(QStringLiteral("text.xlsx")), "No;Name\r\nA;B\r\n");
    WriteBytes(Path(QStringLiteral("text.xls")), "No;Name\r\nA;B\r\n");
    // A zip that is no workbook (a renamed archive).
    WriteZip(Path(QStringLiteral("other.xlsx")), {{"readme.txt", "hello"}});
    // An archive of more entries than a workbook has.
    {
        std::vector<std::pair<std::string, QByteArray>> many;
        for (int i = 0; i < 2100; ++i)
            many.push_back({"x" + std::to_string(i), QByteArray()});
        WriteZip(Path(QStringLiteral("entries.xlsx")), many);
    }
    // An encrypted workbook: a compound file holding the encryption information.
    WriteBytes(Path(QStringLiteral("locked.xlsx")),
               testsupport::XlsCompoundFile(QByteArray(4096, '\0')) + QByteArray("E\0n\0c\0r\0y\0p\0t\0i\0o\0n\0I\0n\0f\0o\0", 28));
    // A packed bomb: a sheet of zeros that unpacks beyond what a workbook may.
    WriteZip(Path(QStringLiteral("bomb.xlsx")), {{"[Content_Types].xml", "<Types/>"},
                                                 {"xl/workbook.xml", QByteArray(600 * 1024 * 1024, ' ')}});
    // A legacy workbook cut off.
    const QByteArray xls = testsupport::XlsWorkbook(std::vector<std::vector<testsupport::XlsValue>>{{QStringLiteral("a")}});
    WriteBytes(Path(QStringLiteral("cut.xls")), xls.left(xls.size() - 3000));

    // Row 0 means that the fault belongs to the file as a whole and to no row. The Excel reader
    // refuses all these files before it has a row to name.
    struct Case {
        const char* File;
        EExtractError::TFault Fault;
        int Row;
    } spreadsheets[] = {
        {"missing.xlsx", EExtractError::FileNotFound, 0}, {"cut.xlsx", EExtractError::Damaged, 0},
        {"text.xlsx", EExtractError::NotSourceFile, 0},  {"text.xls", EExtractError::NotSourceFile, 0},
        {"other.xlsx", EExtractError::NotSourceFile, 0}, {"entries.xlsx", EExtractError::TooManyEntries, 0},
        {"locked.xlsx", EExtractError::Encrypted, 0},    {"bomb.xlsx", EExtractError::UnpackedTooLarge, 0},
        {"cut.xls", EExtractError::Damaged, 0},
    };
    for (const Case& c : spreadsheets) {
        SCOPED_TRACE(c.File);
        const EExtractError e = Refusal<TExcelExtractData>(Path(QLatin1String(c.File)));
        EXPECT_EQ(e.Fault(), c.Fault) << e.Message().toStdString();
        EXPECT_EQ(e.Row(), c.Row);
        // The message for a file that is not there is a fixed sentence without the name; the other
        // faults must name the file.
        if (c.Fault == EExtractError::FileNotFound)
            EXPECT_EQ(e.Message(), QStringLiteral("File not found !"));
        else
            EXPECT_TRUE(e.Message().contains(QLatin1String(c.File))) << e.Message().toStdString();
    }
    EXPECT_EQ(Refusal<TExcelExtractData>(Path(QStringLiteral("cut.xls"))).Message(),
              QStringLiteral("The file cut.xls is damaged or cut off and cannot be read."));

    // dBase: renamed, cut off, marked encrypted.
    WriteDbf(Path(QStringLiteral("good.dbf")), false);
    // A record takes 72 bytes: a flag byte plus 10 + 40 + 12 + 8 + 1. Cutting 60 bytes from the
    // end therefore damages the fourth and last record and no earlier one, which is the row
    // expected below.
    const QByteArray dbf = ReadBytes(Path(QStringLiteral("good.dbf")));
    WriteBytes(Path(QStringLiteral("cut.dbf")), dbf.left(dbf.size() - 60));
    QByteArray locked = dbf;
    // Byte 15 of a dBase header is the encryption flag. Nothing else changes, so the refusal must
    // come from this flag alone.
    locked[15] = 1;
    WriteBytes(Path(QStringLiteral("locked.dbf")), locked);
    WriteBytes(Path(QStringLiteral("text.dbf")), QByteArray(600, 'a'));
    // Paradox: renamed, cut off.
    WriteParadox(Path(QStringLiteral("good.db")), 300);
    const QByteArray px = ReadBytes(Path(QStringLiteral("good.db")));
    WriteBytes(Path(QStringLiteral("cut.db")), px.left(px.size() - 2048));
    WriteBytes(Path(QStringLiteral("text.db")), QByteArray(4096, 'a'));
    WriteBytes(Path(QStringLiteral("xlsx.db")), good);
    WriteBytes(Path(QStringLiteral("dbf.db")), dbf);
    // Paradox: a first block that names itself as the next, more records counted than the
    // blocks hold.
    const int firstBlock = uchar(px[2]) | uchar(px[3]) << 8;
    QByteArray loop = px;
    loop[firstBlock] = 1;
    loop[firstBlock + 1] = 0;
    WriteBytes(Path(QStringLiteral("loop.db")), loop);
    QByteArray counts = px;
    // The four bytes 40 42 0f 00 are 1000000 with the low byte first, in place of the 300 records
    // written. The reader must not trust this count and has to stop where the blocks end.
    counts[6] = char(0x40);
    counts[7] = char(0x42);
    counts[8] = char(0x0f);
    counts[9] = 0;
    WriteBytes(Path(QStringLiteral("counts.db")), counts);
    // A Row of -1 asks for some row above 0, for the faults whose exact row depends on how the
    // records are laid out in blocks.
    struct TableCase {
        const char* File;
        bool Paradox;
        EExtractError::TFault Fault;
        int Row;
    } tables[] = {
        {"cut.dbf", false, EExtractError::Damaged, 4},        {"locked.dbf", false, EExtractError::Encrypted, 0},
        {"text.dbf", false, EExtractError::NotSourceFile, 0}, {"missing.dbf", false, EExtractError::FileNotFound, 0},
        {"text.db", true, EExtractError::NotSourceFile, 0},   {"xlsx.db", true, EExtractError::NotSourceFile, 0},
        {"cut.db", true, EExtractError::Damaged, -1},         {"dbf.db", true, EExtractError::NotSourceFile, 0},
        {"loop.db", true, EExtractError::Damaged, 0},         {"counts.db", true, EExtractError::Damaged, -1},
    };
    for (const TableCase& c : tables) {
        SCOPED_TRACE(c.File);
        const EExtractError e = c.Paradox ? Refusal<TDBExtractData>(Path(QLatin1String(c.File)))
                                          : Refusal<TDBFExtractData>(Path(QLatin1String(c.File)));
        EXPECT_EQ(e.Fault(), c.Fault) << e.Message().toStdString();
        if (c.Row >= 0)
            EXPECT_EQ(e.Row(), c.Row);
        else
            EXPECT_GT(e.Row(), 0);
    }
    // The refusals of a damaged chain and of counts beyond the file are the reader's message for
    // a damaged table, at once.
    EXPECT_EQ(Refusal<TDBExtractData>(Path(QStringLiteral("loop.db"))).Message(),
              QStringLiteral("The file loop.db is damaged or cut off and cannot be read."));
    // Row 321 lies past the 300 records written and far short of the million counted: the reader
    // went as far as the blocks reach and named the first row they cannot hold.
    EXPECT_EQ(Refusal<TDBExtractData>(Path(QStringLiteral("counts.db"))).Message(),
              QStringLiteral("The file counts.db is damaged or cut off and cannot be read. The fault lies in row 321."));

    // Text: bytes that are no text of the encoding, an empty file.
    WriteBytes(Path(QStringLiteral("broken.csv")), "\xEF\xBB\xBF" "a;b\r\nc;d\r\n\xC3\x28;x\r\n");
    // The length is given because the text contains zero bytes, at which a plain literal would
    // end. They stand in the second line, hence row 2 in the table below.
    WriteBytes(Path(QStringLiteral("binary.csv")), QByteArray("a;b\r\nc;d\0\0e\r\n", 13));
    // The file has no mark, and byte 81 has no character in Windows-1252, so the second line
    // cannot be read as text. It is refused instead of being filled with a replacement character.
    WriteBytes(Path(QStringLiteral("undefined.csv")), "a;b\r\nc;\x81\r\n");
    WriteBytes(Path(QStringLiteral("empty.csv")), "");
    WriteBytes(Path(QStringLiteral("workbook.csv")), xls);
    struct TextCase {
        const char* File;
        EExtractError::TFault Fault;
        int Row;
    } texts[] = {
        {"broken.csv", EExtractError::InvalidText, 3},
        {"binary.csv", EExtractError::InvalidText, 2},
        {"undefined.csv", EExtractError::InvalidText, 2},
        {"empty.csv", EExtractError::FileEmpty, 0},
        {"workbook.csv", EExtractError::InvalidText, 1},
        {"missing.csv", EExtractError::FileNotFound, 0},
    };
    for (const TextCase& c : texts) {
        SCOPED_TRACE(c.File);
        const EExtractError e = Refusal<TCSVExtractData>(Path(QLatin1String(c.File)));
        EXPECT_EQ(e.Fault(), c.Fault) << e.Message().toStdString();
        // The row is compared exactly: broken.csv has two good lines before its bad bytes and must
        // name row 3, while a workbook renamed to .csv fails in its first line.
        EXPECT_EQ(e.Row(), c.Row);
    }
}

TEST_F(ExtractTest, TextCellsAndRowsBeyondTheLimitsAreRefusedWithTheirRow)
{
    // The first cell of the third line is longer than the ten characters allowed below, and the
    // two lines before it pass. The error must name row 3 and state the limit that was set.
    WriteBytes(Path(QStringLiteral("wide.csv")), "a;b\r\nc;d\r\neeeeeeeeeeee;f\r\n");
    TCSVExtractData csv;
    csv.SetLogFolder(Dir.path());
    csv.SetFileName(Path(QStringLiteral("wide.csv")));
    csv.MaxCellChars = 10;
    try {
        csv.Extract();
        ADD_FAILURE() << "extracted";
    } catch (const EExtractError& e) {
        EXPECT_EQ(e.Fault(), EExtractError::CellTooLong);
        EXPECT_EQ(e.Row(), 3);
        EXPECT_EQ(e.Message(), QStringLiteral("The file wide.csv holds a cell longer than 10 characters. The fault lies in row 3."));
    }
    // The two good rows read before the fault must be gone as well.
    EXPECT_TRUE(csv.Cells().isEmpty());
    // The same reader is used again. The cells now fit, so the other limit decides: with two rows
    // allowed, the third one is refused.
    csv.MaxCellChars = 100;
    csv.MaxRows = 2;
    try {
        csv.Extract();
        ADD_FAILURE() << "extracted";
    } catch (const EExtractError& e) {
        EXPECT_EQ(e.Fault(), EExtractError::TableTooLarge);
        EXPECT_EQ(e.Row(), 3);
    }
    EXPECT_EQ(csv.RowCount(), 0);
}
