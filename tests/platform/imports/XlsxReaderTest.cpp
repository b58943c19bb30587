// The .xlsx reader and the dBase table reader on workbooks and tables made here: cell kinds and
// texts, and each limit and fault of a hostile file, with its row.

#include "imports/TableReader.h"
#include "imports/XlsxReader.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>
#include <minizip/zip.h>
#include <shapefil.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Each pair becomes one deflated entry, written in the order of the vector, so a test decides both
// the names and the bytes the reader meets. An ASSERT in this void helper leaves the helper, not
// the test that called it: the failure is recorded, and Book still hands back the path.
void WriteZip(const QString& path, const std::vector<std::pair<std::string, QByteArray>>& parts)
{
    zipFile zip = zipOpen64(path.toUtf8().constData(), APPEND_STATUS_CREATE);
    ASSERT_NE(zip, nullptr);
    for (const auto& [name, data] : parts) {
        // Level 9 packs the repetitive rows tightly, so a small archive can unpack to far more;
        // the last argument asks for zip64 fields in the entry.
        ASSERT_EQ(zipOpenNewFileInZip64(zip, name.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 9, 1), ZIP_OK);
        if (!data.isEmpty())
            zipWriteInFileInZip(zip, data.constData(), unsigned(data.size()));
        zipCloseFileInZip(zip);
    }
    // The central directory is written on closing; until then the archive has no index of its
    // entries.
    zipClose(zip, nullptr);
}

// The sheet is found in two steps: r:id rId1 is looked up in Rels, whose target is relative to
// xl/, which gives xl/worksheets/sheet1.xml, the name Book stores the sheet under.
const QByteArray Workbook =
    "<workbook xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
    "<sheet name=\"Data\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
const QByteArray Rels =
    "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>";
// A cell's s attribute is a position in cellXfs, not a format number: s=1 leads to format 164 (a
// day pattern), s=2 to 165 (an amount with a quoted prefix), s=3 to the built-in date format 14.
// Reordering the xf elements changes what the test cells read as.
const QByteArray Styles =
    "<styleSheet><numFmts><numFmt numFmtId=\"164\" formatCode=\"dd/mm/yyyy\"/><numFmt numFmtId=\"165\" "
    "formatCode=\"&quot;Rp&quot; #,##0.00\"/></numFmts><cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"164\"/>"
    "<xf numFmtId=\"165\"/><xf numFmtId=\"14\"/></cellXfs></styleSheet>";
// Index 0 is Semen; index 1 is made of two runs joined to Cat putih, and the x of its phonetic
// part (rPh) must not get into the text.
const QByteArray Shared = "<sst><si><t>Semen</t></si><si><r><t>Cat </t></r><r><t>putih</t></r><rPh><t>x</t></rPh></si></sst>";

QByteArray Sheet(const QByteArray& rows)
{
    return "<worksheet><sheetData>" + rows + "</sheetData></worksheet>";
}

// A workbook of the sheet given.
QString Book(const QTemporaryDir& dir, const char* name, const QByteArray& sheet)
{
    const QString path = dir.filePath(QLatin1String(name));
    WriteZip(path, {{"[Content_Types].xml", "<Types/>"},
                    {"xl/workbook.xml", Workbook},
                    {"xl/_rels/workbook.xml.rels", Rels},
                    {"xl/styles.xml", Styles},
                    {"xl/sharedStrings.xml", Shared},
                    {"xl/worksheets/sheet1.xml", sheet}});
    return path;
}

} // namespace

// Rows 1 and 3 and some columns are left out of the XML, so the reader has to place cells by their
// references. The last column used, in I2, sets the width of nine for all rows.
TEST(XlsxReader, CellsReadByTheirKindAndStyle)
{
    QTemporaryDir dir;
    const QString path = Book(dir, "kinds.xlsx",
                              Sheet("<row r=\"2\"><c r=\"A2\" t=\"s\"><v>0</v></c><c r=\"C2\" t=\"s\"><v>1</v></c>"
                                    "<c r=\"D2\"><v>1234.5</v></c><c r=\"E2\" s=\"1\"><v>46056</v></c>"
                                    "<c r=\"F2\" s=\"2\"><v>7</v></c><c r=\"G2\" t=\"b\"><v>1</v></c>"
                                    "<c r=\"H2\" t=\"inlineStr\"><is><t>inline</t></is></c><c r=\"I2\" s=\"3\"><v>46056.5</v></c></row>"
                                    "<row r=\"4\"><c r=\"B4\" t=\"str\"><f>A1</f><v>formula</v></c><c r=\"D4\"><v>1E-3</v></c></row>"));
    const TXlsxSheet sheet = ReadXlsxFirstSheet(path);
    EXPECT_EQ(sheet.Name, QStringLiteral("Data"));
    EXPECT_EQ(sheet.Columns, 9);
    ASSERT_EQ(sheet.Rows.size(), 4u);
    EXPECT_EQ(sheet.Rows[0], QStringList(9));
    // Serial 46056 with a day pattern reads 2026-02-03; 46056.5 is half a day more, so 12:00:00 is
    // added although format 14 shows a date alone. The amount format of F2 leaves a plain 7.
    EXPECT_EQ(sheet.Rows[1].join(QLatin1Char('|')),
              QStringLiteral("Semen||Cat putih|1234.5|2026-02-03|7|1|inline|2026-02-03 12:00:00"));
    // One letter per column: s text, n number, d date, b boolean, and a space for B2, which has no
    // cell.
    EXPECT_EQ(sheet.Kinds[1], QByteArray("s sndnbsd"));
    // B4 gives the stored result of its formula, not the formula, and 1E-3 is written out as
    // 0.001.
    EXPECT_EQ(sheet.Rows[3].join(QLatin1Char('|')), QStringLiteral("|formula||0.001|||||"));
    EXPECT_EQ(SpreadsheetSignature(path), TSpreadsheetSignature::Zip);
}

TEST(XlsxReader, LimitsAndFaultsAreNamedWithTheirRow)
{
    QTemporaryDir dir;
    const QByteArray longRow = "<row r=\"3\"><c r=\"A3\" t=\"inlineStr\"><is><t>" + QByteArray(20, 'x') + "</t></is></c></row>";
    TXlsxLimits small;
    small.MaxCellChars = 10;
    TXlsxLimits fewRows;
    fewRows.MaxRows = 2;
    // The 300 rows of many take about 12,700 bytes unpacked, well past this limit of 4096.
    TXlsxLimits tight;
    tight.MaxUnpackedBytes = 4096;
    // Book writes six parts, so three entries are too few for it.
    TXlsxLimits fewEntries;
    fewEntries.MaxEntries = 3;
    const QByteArray many = [] {
        QByteArray rows;
        for (int r = 1; r <= 300; ++r)
            rows += "<row r=\"" + QByteArray::number(r) + "\"><c r=\"A" + QByteArray::number(r) + "\"><v>1</v></c></row>";
        return Sheet(rows);
    }();
    struct Case {
        const char* Name;
        QByteArray Sheet;
        TXlsxLimits Limits;
        EXlsxError::TFault Fault;
        // The sheet's own row number, counted from 1, where the fault belongs to a row (with
        // MaxRows 2, row 3 is the first too many); 0 where it concerns the archive or the XML as a
        // whole.
        int Row;
    } cases[] = {
        {"long.xlsx", Sheet(longRow), small, EXlsxError::CellTooLong, 3},
        {"rows.xlsx", many, fewRows, EXlsxError::SheetTooLarge, 3},
        {"bomb.xlsx", many, tight, EXlsxError::UnpackedTooLarge, 0},
        {"entries.xlsx", many, fewEntries, EXlsxError::TooManyEntries, 0},
        {"index.xlsx", Sheet("<row r=\"5\"><c r=\"A5\" t=\"s\"><v>9</v></c></row>"), {}, EXlsxError::CellUnreadable, 5},
        {"number.xlsx", Sheet("<row r=\"2\"><c r=\"A2\"><v>12a</v></c></row>"), {}, EXlsxError::CellUnreadable, 2},
        {"dtd.xlsx", "<!DOCTYPE x [<!ENTITY a \"aaaa\">]><worksheet><sheetData/></worksheet>", {}, EXlsxError::Damaged, 0},
        {"cut.xlsx", "<worksheet><sheetData><row r=\"1\"><c r=\"A1\"><v>1</v>", {}, EXlsxError::Damaged, 0},
        {"ref.xlsx", Sheet("<row r=\"2\"><c r=\"2A\"><v>1</v></c></row>"), {}, EXlsxError::CellUnreadable, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString path = Book(dir, c.Name, c.Sheet);
        try {
            ReadXlsxFirstSheet(path, c.Limits);
            ADD_FAILURE() << "read";
        } catch (const EXlsxError& e) {
            EXPECT_EQ(e.Fault(), c.Fault) << e.Message().toStdString();
            EXPECT_EQ(e.Row(), c.Row);
        }
    }
    // An archive whose directory claims less than its part unpacks to is stopped at the limit.
    const QString liar = Book(dir, "liar.xlsx", many);
    QFile f(liar);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    const QByteArray name = "xl/worksheets/sheet1.xml";
    // Walks the central directory headers by their signature. In such a header the uncompressed
    // size stands at offset 24 and the name at 46, so only the sheet's entry is changed; its
    // compressed data stays as it was.
    for (qsizetype at = bytes.indexOf("PK\x01\x02"); at >= 0; at = bytes.indexOf("PK\x01\x02", at + 4))
        if (bytes.mid(at + 46, name.size()) == name)
            bytes.replace(at + 24, 4, QByteArray("\x10\0\0\0", 4)); // uncompressed size: 16
    // Reading moved the position to the end. Four bytes replaced four, so the length is unchanged
    // and writing from the start covers the old content exactly.
    f.seek(0);
    f.write(bytes);
    f.close();
    TXlsxLimits mid;
    // Between the 16 bytes claimed and the roughly 12,700 real ones: the claim fits, the unpacked
    // data does not.
    mid.MaxUnpackedBytes = 8000;
    try {
        ReadXlsxFirstSheet(liar, mid);
        ADD_FAILURE() << "read";
    } catch (const EXlsxError& e) {
        EXPECT_TRUE(e.Fault() == EXlsxError::UnpackedTooLarge || e.Fault() == EXlsxError::Damaged) << e.Message().toStdString();
    }
}

TEST(TableReader, DbaseLimitsNameTheRecord)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.dbf"));
    DBFHandle h = DBFCreate(path.toUtf8().constData());
    ASSERT_NE(h, nullptr);
    DBFAddField(h, "NAME", FTString, 30, 0);
    DBFAddField(h, "QTY", FTDouble, 10, 3);
    for (int r = 0; r < 5; ++r) {
        // Record index 3 holds 18 characters: within the field width of 30, beyond the limit of 10
        // set below.
        DBFWriteStringAttribute(h, r, 0, r == 3 ? "a much longer text" : "short");
        DBFWriteDoubleAttribute(h, r, 1, 1.5 * r);
    }
    DBFClose(h);
    const TTableData table = ReadDbfTable(path);
    EXPECT_EQ(table.FieldNames, (QStringList{QStringLiteral("NAME"), QStringLiteral("QTY")}));
    ASSERT_EQ(table.Rows.size(), 5u);
    // Numbers come without the padding and trailing zeros of their field, which is 10 wide with 3
    // decimals: 4.5, and 0 for the first record.
    EXPECT_EQ(table.Rows[3], (QStringList{QStringLiteral("a much longer text"), QStringLiteral("4.5")}));
    EXPECT_EQ(table.Rows[0][1], QStringLiteral("0"));
    EXPECT_EQ(table.Kinds[1], QByteArray("sn"));
    TTableLimits shortCells;
    shortCells.MaxCellChars = 10;
    TTableLimits fewRows;
    fewRows.MaxRows = 4;
    // A long cell is reported with its record counted from 1, so index 3 gives 4. Too many records
    // (5 against a limit of 4) are a fault of the table as a whole, with row 0.
    for (const auto& [limits, fault, row] : {std::tuple{shortCells, ETableError::CellTooLong, 4},
                                             std::tuple{fewRows, ETableError::TableTooLarge, 0}}) {
        try {
            ReadDbfTable(path, limits);
            ADD_FAILURE() << "read";
        } catch (const ETableError& e) {
            EXPECT_EQ(e.Fault(), fault) << e.Message().toStdString();
            EXPECT_EQ(e.Row(), row);
        }
    }
}
