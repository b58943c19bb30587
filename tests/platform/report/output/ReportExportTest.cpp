// Printing and exports read back: PDF through pdftotext/pdfinfo, CSV as text, XLSX through
// unzip, PNG as images; page ranges, copies and paper sizes.
#include "report/Report.h"
#include "report/ReportExport.h"
#include "report/ReportPrint.h"
#include "rtl/Currency.h"
#include "rtl/SysUtils.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtCore/QXmlStreamReader>
#include <QtCore/QtEndian>
#include <map>
#include <QtGui/QImage>
#include <QtPrintSupport/QPrinter>
#include <gtest/gtest.h>

namespace {

// Bounds are in millimetres. Without a value the item holds an invalid QVariant, so an export that
// wants a number has just the text to read. Word wrap is off, which keeps each text on one line
// whatever its box width, and the 10 point size is what the RTF test finds again as \fs20, counted
// in half points.
TfrxPreparedItem ExportText(const QString& text, const QRectF& bounds, const QVariant& value = {})
{
    TfrxPreparedItem it;
    it.Kind = TfrxItemKind::Text;
    it.Text = text;
    it.Value = value;
    it.Bounds = bounds;
    it.Edit().Font.Size = 10;
    it.Edit().WordWrap = false;
    return it;
}

// Two portrait A4 pages of a small table, a landscape A4 page with one line of text.
TfrxPreparedPages ExportPages()
{
    // The first two pages set no paper and rely on a new page being upright A4. Both use the lefts
    // 10, 40 and 100, so a table built from them shares three columns. Row counts, cell references
    // and character columns expected by the tests below derive from these positions: moving or
    // adding an item here changes them.
    TfrxPreparedPages pages;
    TfrxPreparedPage& p1 = pages.AddPage();
    // The title runs from 10 to 110 mm, across the lefts of the second and third columns at 40 and
    // 100, so table exports give it a span of three.
    p1.Items.push_back(ExportText("Sales Report", {10, 10, 100, 8}));
    p1.Items.push_back(ExportText("Code", {10, 30, 30, 6}));
    p1.Items.push_back(ExportText("Name", {40, 30, 60, 6}));
    // The one right-aligned cell with a border: the HTML test looks for both in its style, the RTF
    // test for \qr, and the plain text test for its shifted start column.
    TfrxPreparedItem amount = ExportText("Amount", {100, 30, 40, 6});
    amount.Edit().HAlign = TfrxHAlign::Right;
    amount.Edit().Frame.Sides = fsBottom;
    p1.Items.push_back(amount);
    p1.Items.push_back(ExportText("A-001", {10, 40, 30, 6}));
    // The semicolon forces quotes in a CSV that is separated by semicolons.
    p1.Items.push_back(ExportText("Alpha; Ltd", {40, 40, 60, 6}));
    p1.Items.push_back(ExportText("1,234.50", {100, 40, 40, 6})); // no value: read from the text
    p1.Items.push_back(ExportText("B-002", {10, 50.2, 30, 6}));   // tops within half a mm make one row
    p1.Items.push_back(ExportText("Beta \"quoted\"", {40, 50, 60, 6}));
    p1.Items.push_back(ExportText("-99.50", {100, 50, 40, 6}, -99.5));
    // At 70 mm this item would make a row of its own, so if an export let it through, the row
    // counts would be wrong as well as the text.
    TfrxPreparedItem hidden = ExportText("hidden", {10, 70, 30, 6});
    hidden.Edit().Printable = false;
    p1.Items.push_back(hidden);
    // A frame without text around the whole table. It must add neither a row at 5 mm nor a column
    // at 5 mm: the expected column lefts begin at 10.
    TfrxPreparedItem box = ExportText("", {5, 5, 150, 60});
    box.Edit().Frame.Sides = fsAll;
    p1.Items.push_back(box);

    TfrxPreparedPage& p2 = pages.AddPage();
    p2.Items.push_back(ExportText("C-003", {10, 30, 30, 6}));
    p2.Items.push_back(ExportText("Gamma", {40, 30, 60, 6}));
    p2.Items.push_back(ExportText("7", {100, 30, 40, 6}, 7));

    // The third page turns the A4 measures round as well as setting the orientation, so paper
    // checks can tell it from the other two.
    TfrxPreparedPage& p3 = pages.AddPage();
    p3.PaperWidth = 297;
    p3.PaperHeight = 210;
    p3.Orientation = TfrxPageOrientation::Landscape;
    p3.Items.push_back(ExportText("Landscape page", {10, 10, 100, 8}));
    return pages;
}

// A tool that cannot start, runs longer than 30 seconds or exits with an error gives a "<...
// failed: ...>" text instead of its output. Callers need no error path: the comparison that
// follows fails and prints the tool's own message. Output is decoded as UTF-8, so this suits text
// entries and not binary ones.
QString RunTool(const QString& tool, const QStringList& args)
{
    QProcess p;
    p.start(tool, args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>").arg(tool, QString::fromUtf8(p.readAllStandardError()));
    return QString::fromUtf8(p.readAllStandardOutput());
}

// pdftotext's pages (form feed between them), each with runs of blanks collapsed.
QStringList PdfPages(const QString& file)
{
    // The -layout switch keeps cells that stand side by side on one line, and the final "-" sends
    // the text to standard output, where RunTool picks it up.
    QStringList pages = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")})
                            .split(QLatin1Char('\f'));
    // pdftotext ends the last page with a form feed too, which leaves an empty piece after the
    // split. Just that one piece is dropped, so a blank page in the middle still counts.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    // The pattern takes blanks and tabs but not line ends, so a page can still be split into its
    // lines afterwards.
    for (QString& p : pages)
        p = p.replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" ")).trimmed();
    return pages;
}

// Searches the PATH. Tests that read files back through a tool skip when it is absent, so a
// machine without it reports a skip and not a failure.
bool HaveTool(const char* name) { return !QStandardPaths::findExecutable(QString::fromLatin1(name)).isEmpty(); }

} // namespace

// Ranges are written with page numbers from 1 and come back as indexes from 0.
TEST(ReportPrint, PageRanges)
{
    // An empty range means all pages, and an open end runs to the first or last page: "3-" of 5
    // gives 2, 3, 4. Blanks around numbers are ignored, a repeated page is taken once, and the
    // written order is kept, so " 2 , 2,1" gives 1, 0. An end past the last page is cut: "2-9" of
    // 3 gives 1, 2.
    const struct {
        const char* range;
        int count;
        std::vector<int> pages;
    } good[] = {
        {"", 3, {0, 1, 2}},
        {"1-3,5", 6, {0, 1, 2, 4}},
        {"3-", 5, {2, 3, 4}},
        {"-2", 5, {0, 1}},
        {" 2 , 2,1", 5, {1, 0}},
        {"2-9", 3, {1, 2}},
    };
    for (const auto& g : good)
        EXPECT_EQ(frxParsePageRange(QString::fromLatin1(g.range), g.count), g.pages) << g.range;
    // All are tried against 6 pages. A start past the end ("7") throws, unlike an end past it; so
    // do page 0, a falling range, a lone comma and two numbers with just a blank between them.
    for (const char* bad : {"7", "a", "3-1", "1-2-3", "0", ",", "1 2"})
        EXPECT_THROW(frxParsePageRange(QString::fromLatin1(bad), 6), EConvertError) << bad;
}

TEST(ReportPrint, PaperOfAPage)
{
    TfrxPreparedPage page;
    EXPECT_EQ(frxPageSizeOf(page).id(), QPageSize::A4);
    EXPECT_EQ(frxPageLayoutOf(page).orientation(), QPageLayout::Portrait);
    // Only the measures are swapped and Orientation is left alone: the layout takes landscape from
    // width and height, while the size is still recognised as A4.
    page.PaperWidth = 297;
    page.PaperHeight = 210;
    EXPECT_EQ(frxPageSizeOf(page).id(), QPageSize::A4);
    EXPECT_EQ(frxPageLayoutOf(page).orientation(), QPageLayout::Landscape);
    page.PaperSize = psLetter;
    page.PaperWidth = 215.9;
    page.PaperHeight = 279.4;
    EXPECT_EQ(frxPageSizeOf(page).id(), QPageSize::Letter);
    // An id whose measures do not match the page is a custom size of the page's measures.
    page.PaperSize = psA4;
    page.PaperWidth = 240;
    page.PaperHeight = 140;
    // The size is given upright with the short side first, so a page of 240 x 140 yields 140 x
    // 240; being across is the layout's part.
    const QPageSize custom = frxPageSizeOf(page);
    EXPECT_EQ(custom.id(), QPageSize::Custom);
    EXPECT_NEAR(custom.size(QPageSize::Millimeter).width(), 140, 0.01);
    EXPECT_NEAR(custom.size(QPageSize::Millimeter).height(), 240, 0.01);
}

// Prints pages 2 and 3 twice to a PDF for several settings, then reads back which page landed on
// which sheet and on what paper.
TEST(ReportPrint, CopiesRangeAndPaperOnThePrinter)
{
    if (!HaveTool("pdftotext") || !HaveTool("pdfinfo"))
        GTEST_SKIP() << "poppler-utils not installed";
    const TfrxPreparedPages pages = ExportPages();
    QTemporaryDir dir;
    // The order lists indexes into marks, so 1 is page 2 and 2 is the landscape page. Collated
    // copies run 1, 2, 1, 2; uncollated ones 1, 1, 2, 2; reversing the collated run gives 2, 1, 2,
    // 1.
    const struct {
        bool collate;
        bool reverse;
        std::vector<int> order; // which page's text on each sheet
    } cases[] = {
        {true, false, {1, 2, 1, 2}},
        {false, false, {1, 1, 2, 2}},
        {true, true, {2, 1, 2, 1}},
    };
    const char* marks[] = {"Sales Report", "C-003", "Landscape page"};
    for (const auto& c : cases) {
        // Shows the case in a failure as two digits: 10 is collated, 11 collated and reversed, 0
        // neither.
        SCOPED_TRACE(int(c.collate) * 10 + int(c.reverse));
        // Every case writes to the same name, so each run replaces the PDF of the one before.
        const QString file = dir.filePath(QStringLiteral("print.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        TfrxPrintOptions options;
        options.PageRange = QStringLiteral("2-3");
        options.Copies = 2;
        options.Collate = c.collate;
        options.Reverse = c.reverse;
        // The result counts sheets and not pages: two pages times two copies. The printer object
        // is still alive when the PDF is read below, so the document has to be finished by the
        // time this call returns.
        EXPECT_EQ(frxPrintPages(pages, printer, options), 4);
        const QStringList text = PdfPages(file);
        // Stops the test here because the loop below indexes text up to 3.
        ASSERT_EQ(text.size(), 4);
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(text[i].contains(QLatin1String(marks[c.order[i]]))) << i << text[i].toStdString();
        // Each sheet has its page's paper: A4 upright, A4 across.
        const QString info = RunTool(QStringLiteral("pdfinfo"), {"-f", "1", "-l", "4", file});
        // Given a page span with -f and -l, pdfinfo prints one "Page N size" line for each page,
        // which is what the pattern matches.
        for (int i = 0; i < 4; ++i) {
            const QRegularExpressionMatch m =
                QRegularExpression(QStringLiteral("Page +%1 size: +([\\d.]+) x ([\\d.]+) pts").arg(i + 1)).match(info);
            ASSERT_TRUE(m.hasMatch()) << info.toStdString();
            const bool across = m.captured(1).toDouble() > m.captured(2).toDouble();
            // Only index 2, the landscape page, is wider than high. The longer side is the same
            // for both: 297 / 25.4 * 72 = 841.89 points.
            EXPECT_EQ(across, c.order[i] == 2) << i;
            EXPECT_NEAR(std::max(m.captured(1).toDouble(), m.captured(2).toDouble()), 841.89, 1.0);
        }
    }
}

// Reads the text back line by line: cells of one row must come out on one line from left to right,
// including B-002, which sits 0.2 mm lower than its neighbours.
TEST(ReportExport, PdfKeepsTextInOrder)
{
    if (!HaveTool("pdftotext"))
        GTEST_SKIP() << "poppler-utils not installed";
    const TfrxPreparedPages pages = ExportPages();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("report.pdf"));
    frxExportToPdf(pages, file);
    const QStringList text = PdfPages(file);
    ASSERT_EQ(text.size(), 3);
    // Empty lines are skipped, since -layout may put some between rows to mirror the gaps on the
    // page.
    const QStringList lines = text[0].split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines[0].trimmed(), "Sales Report");
    EXPECT_EQ(lines[1].trimmed(), "Code Name Amount");
    EXPECT_EQ(lines[2].trimmed(), "A-001 Alpha; Ltd 1,234.50");
    EXPECT_EQ(lines[3].trimmed(), "B-002 Beta \"quoted\" -99.50");
    EXPECT_FALSE(text[0].contains("hidden")); // preview-only item
    EXPECT_EQ(text[1], "C-003 Gamma 7");
    EXPECT_EQ(text[2], "Landscape page");

    // The second export goes to the same file and must replace it, leaving one page and not four.
    TfrxPdfExportOptions second;
    second.PageRange = QStringLiteral("2");
    frxExportToPdf(pages, file, second);
    EXPECT_EQ(PdfPages(file), QStringList({"C-003 Gamma 7"}));

    // A folder that does not exist raises the file error, while page 9 of 3 raises the conversion
    // error that frxParsePageRange throws for a bad range.
    EXPECT_THROW(frxExportToPdf(pages, dir.filePath("no/such/dir/x.pdf")), EInOutError);
    TfrxPdfExportOptions missing;
    missing.PageRange = QStringLiteral("9");
    EXPECT_THROW(frxExportToPdf(pages, file, missing), EConvertError);
}

// Expects one line for each row of the table, with empty fields for columns that have no cell: the
// title gives "Sales Report;;". Nothing marks the change of page.
TEST(ReportExport, CsvRowsByTopColumnsByLeft)
{
    const TfrxPreparedPages pages = ExportPages();
    TfrxCsvExportOptions options;
    options.PageRange = QStringLiteral("1-2");
    // A field is quoted when it holds the separator or a quote, and inner quotes are doubled. The
    // comma in 1,234.50 needs no quotes here because the separator is a semicolon. The number goes
    // out as the text shown.
    EXPECT_EQ(frxCsvText(pages, options).toStdString(),
              "Sales Report;;\r\n"
              "Code;Name;Amount\r\n"
              "A-001;\"Alpha; Ltd\";1,234.50\r\n"
              "B-002;\"Beta \"\"quoted\"\"\";-99.50\r\n"
              "C-003;Gamma;7\r\n");

    // Through a file, with another separator and a byte order mark.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("report.csv"));
    options.Separator = QStringLiteral(",");
    options.Utf8Bom = true;
    options.PageRange = QStringLiteral("2");
    frxExportToCsv(pages, file, options);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The literal is split in two because a hex escape takes as many hex digits as follow it:
    // joined, the C of C-003 would be read as part of \xBF. The file is opened without text mode,
    // so the \r\n is compared as it was written.
    EXPECT_EQ(f.readAll(), QByteArray("\xEF\xBB\xBF" "C-003,Gamma,7\r\n"));
    EXPECT_THROW(frxExportToCsv(pages, dir.filePath("no/such/dir/x.csv")), EInOutError);
}

// Checks the table itself, from which the expectations of the CSV, workbook and HTML tests can be
// read off. Page indexes are passed directly here, counted from 0.
TEST(ReportExport, TableShape)
{
    const TfrxPreparedPages pages = ExportPages();
    const TfrxExportTable t = frxBuildExportTable(pages, {0, 1});
    EXPECT_EQ(t.ColumnLefts, std::vector<double>({10, 40, 100}));
    EXPECT_EQ(t.ColumnWidths, std::vector<double>({30, 60, 40}));
    // Page 1 gives rows 0 to 3 (title, headings, A-001, B-002), so the single row of page 2 is row
    // 4.
    EXPECT_EQ(t.PageFirstRows, std::vector<int>({0, 4}));
    ASSERT_EQ(t.Rows.size(), 5u);
    // The title is 8 mm high, but its row runs from 10 to 30 mm.
    EXPECT_EQ(t.RowHeights[0], 20); // the title row reaches to the next row's top
    EXPECT_EQ(t.Rows[0][0].ColumnSpan, 3); // the title covers all three columns
    // "Code" ends at 40 mm, exactly where the next column begins; touching an edge does not count
    // as covering it.
    EXPECT_EQ(t.Rows[1][0].ColumnSpan, 1);
}

// Decides whether a cell is a number, from its shown text, its value and the two separators.
TEST(ReportExport, NumbersFromValuesAndTexts)
{
    // One item serves all cases: only its Value changes, and the text goes in as an argument.
    TfrxPreparedItem item;
    // Grouping must be in threes, so "12,34" and "1234,567.1" stay text, and a decimal point needs
    // digits on both sides. Parentheses make a number negative: "(99.50)" is -99.5. A value is
    // used when it rounds to the number shown: "1,234.57" with 1234.5678 keeps all its digits and
    // reports 2 decimals. When it does not agree, as 34 behind "1234", the number shown is taken.
    // A leading zero marks a code, though "0.50" and "0" are numbers.
    const struct {
        const char* text;
        QVariant value;
        QChar dec, thou;
        bool numeric;
        double number;
        int decimals;
        bool grouped;
    } cases[] = {
        {"1,234.50", {}, '.', ',', true, 1234.5, 2, true},
        {"1.234,50", {}, ',', '.', true, 1234.5, 2, true},
        {"(99.50)", {}, '.', ',', true, -99.5, 2, false},
        {"-7", {}, '.', ',', true, -7, 0, false},
        {"1,234,567", {}, '.', ',', true, 1234567, 0, true},
        {"12,34", {}, '.', ',', false, 0, 0, false},
        {"1234,567.1", {}, '.', ',', false, 0, 0, false},
        {"1.", {}, '.', ',', false, 0, 0, false},
        {".5", {}, '.', ',', false, 0, 0, false},
        {"INV-001", {}, '.', ',', false, 0, 0, false},
        {"", {}, '.', ',', false, 0, 0, false},
        {"seven 7", QVariant(7), '.', ',', false, 0, 0, false}, // words around the value stay text
        {"Page 1 of 3", QVariant(3), '.', ',', false, 0, 0, false},
        {"7", QVariant(7), '.', ',', true, 7, 0, false},
        {"1,234.57", QVariant(1234.5678), '.', ',', true, 1234.5678, 2, true}, // the value keeps its digits
        {"1,000.125", QVariant(1000.125), '.', ',', true, 1000.125, 3, true},
        {"12.3456", QVariant::fromValue(Currency::FromString(QStringLiteral("12.3456"))), '.', ',', true, 12.3456, 4, false},
        {"01/02/2026", QVariant(QDate(2026, 2, 1)), '.', ',', false, 0, 0, false},
        {"001", QVariant(QStringLiteral("001")), '.', ',', false, 0, 0, false}, // a code with a value
        {"007", {}, '.', ',', false, 0, 0, false},                                // a code by its look
        {"0.50", {}, '.', ',', true, 0.5, 2, false},
        {"0", {}, '.', ',', true, 0, 0, false},
        // The value of the memo's last expression is only part of what it shows: the number shown
        // holds ("([X])", "-[X]", "[A][B]", "[X]000").
        {"(1,000)", QVariant(1000), '.', ',', true, -1000, 0, true},
        {"-5", QVariant(5), '.', ',', true, -5, 0, false},
        {"1234", QVariant(34), '.', ',', true, 1234, 0, false},
        {"5000", QVariant::fromValue(Currency(5)), '.', ',', true, 5000, 0, false},
        {"-1.50", QVariant(-1.4999), '.', ',', true, -1.4999, 2, false}, // a rounded value keeps its digits
        {"1.234,56", {}, '.', ',', false, 0, 0, false},                    // the other locale's grouping
        {"Rp 1.000", {}, ',', '.', false, 0, 0, false},
        {"12%", QVariant(12), '.', ',', false, 0, 0, false},
        {"1e308", QVariant(1e308), '.', ',', false, 0, 0, false},
        {" 12 ", {}, '.', ',', true, 12, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        item.Value = c.value;
        double n = 0;
        int decimals = -1;
        bool grouped = false;
        EXPECT_EQ(frxCellNumber(item, QString::fromLatin1(c.text), c.dec, c.thou, &n, &decimals, &grouped), c.numeric);
        // The outputs are compared for numeric cases only; the zeros in the other rows of the
        // table are fillers and say nothing about what the call leaves in them.
        if (c.numeric) {
            EXPECT_DOUBLE_EQ(n, c.number);
            EXPECT_EQ(decimals, c.decimals);
            EXPECT_EQ(grouped, c.grouped);
        }
    }
}

// A share as a statement prints it ("12.50 %") goes to the sheet as the number it stands for,
// with a percent format of its decimals; a percent sign after words stays text.
TEST(ReportExport, XlsxSharesAreNumbersWithAPercentFormat)
{
    // All cells share one left and stand 10 mm apart, so each becomes a row of column A, in the
    // order of the list: A1 to A6.
    TfrxPreparedPages pages;
    TfrxPreparedPage& page = pages.AddPage();
    // The stored number is the shown one divided by 100: "1,250.5 %" becomes 12.505. It is found
    // with a value and without one, and a bare "%" has no number to store.
    const struct {
        const char* Text;
        QVariant Value;
        const char* Stored; // the cell's number; null: a text
    } cells[] = {{"12.50 %", QVariant(12.5), "0.125"}, {"-100.00 %", {}, "-1"}, {"1,250.5 %", {}, "12.505"},
                 {"3%", QVariant(3), "0.03"}, {"Margin 5 %", {}, nullptr}, {"%", {}, nullptr}};
    double top = 10;
    for (const auto& c : cells) {
        page.Items.push_back(ExportText(QLatin1String(c.Text), {10, top, 40, 6}, c.Value));
        top += 10;
    }
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("shares.xlsx"));
    // Runs before the check for unzip, so the export itself is exercised even where its content
    // cannot be read.
    frxExportToXlsx(pages, file);
    if (!HaveTool("unzip"))
        GTEST_SKIP() << "unzip not installed: the sheet's content is not checked";
    const QString sheet = RunTool("unzip", {"-p", file, "xl/worksheets/sheet1.xml"});
    const QString styles = RunTool("unzip", {"-p", file, "xl/styles.xml"});
    int row = 1;
    for (const auto& c : cells) {
        SCOPED_TRACE(c.Text);
        // Captures the cell's attributes and the content of its v element. For a cell with t="s"
        // that content is an index into the shared strings, not the text, so text cells are
        // checked by the attribute alone.
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("<c r=\"A%1\"([^>]*)><v>([^<]*)</v>").arg(row++)).match(sheet);
        ASSERT_TRUE(m.hasMatch()) << sheet.toStdString();
        if (c.Stored) {
            EXPECT_FALSE(m.captured(1).contains(QLatin1String("t=\"s\"")));
            // Compared as numbers, so another spelling of the same value would pass too.
            EXPECT_DOUBLE_EQ(m.captured(2).toDouble(), QByteArray(c.Stored).toDouble());
        } else {
            EXPECT_TRUE(m.captured(1).contains(QLatin1String("t=\"s\"")));
        }
    }
    // The formats follow the shown text: "12.50 %" gives two decimals, "1,250.5 %" one decimal
    // with grouping, and "3%" none.
    for (const char* format : {"formatCode=\"0.00%\"", "formatCode=\"#,##0.0%\"", "formatCode=\"0%\""})
        EXPECT_TRUE(styles.contains(QLatin1String(format))) << format << styles.toStdString();
}

// Columns A to C stand for the lefts 10, 40 and 100; rows 1 to 4 come from page 1 and row 5 from
// page 2.
TEST(ReportExport, XlsxCellsNumbersAndMerges)
{
    const TfrxPreparedPages pages = ExportPages();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("report.xlsx"));
    TfrxXlsxExportOptions options;
    options.PageRange = QStringLiteral("1-2");
    frxExportToXlsx(pages, file, options);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.read(4), QByteArray("PK\x03\x04", 4)); // a zip container
    f.close();
    if (!HaveTool("unzip"))
        GTEST_SKIP() << "unzip not installed: the sheet's content is not checked";

    const QString sheet = RunTool("unzip", {"-p", file, "xl/worksheets/sheet1.xml"});
    // A quote inside XML text may be written plain or as an entity; turning the entity back lets
    // the check below accept either form.
    const QString strings = RunTool("unzip", {"-p", file, "xl/sharedStrings.xml"}).replace("&quot;", "\"");
    // Returns a cell's attributes and its v content. A cell that is not there gives "none" and an
    // empty string, so a check that t="s" is absent proves little by itself; the value checks next
    // to it are what show that the cell exists.
    const auto cell = [&](const char* ref) {
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("<c r=\"%1\"([^>]*)><v>([^<]*)</v>").arg(QLatin1String(ref))).match(sheet);
        return m.hasMatch() ? std::make_pair(m.captured(1), m.captured(2)) : std::make_pair(QString("none"), QString());
    };
    // Numbers are numbers (no t="s"), texts are shared strings.
    EXPECT_FALSE(cell("C3").first.contains("t=\"s\""));
    // C3 is the amount without a value, so 1234.5 was read from "1,234.50"; C4 and C5 have values
    // behind them.
    EXPECT_EQ(cell("C3").second, "1234.5");
    EXPECT_EQ(cell("C4").second, "-99.5");
    EXPECT_EQ(cell("C5").second, "7");
    EXPECT_TRUE(cell("B3").first.contains("t=\"s\""));
    EXPECT_TRUE(cell("A5").first.contains("t=\"s\""));
    for (const char* s : {"Sales Report", "Alpha; Ltd", "Beta \"quoted\"", "C-003", "Amount"})
        EXPECT_TRUE(strings.contains(QLatin1String(s))) << s;
    EXPECT_FALSE(strings.contains("hidden"));
    // The title covers all three columns, and the one row break separates the two pages.
    EXPECT_TRUE(sheet.contains("<mergeCell ref=\"A1:C1\"/>"));
    EXPECT_TRUE(sheet.contains("<rowBreaks count=\"1\""));
    // The text number keeps its look: two decimals with grouping.
    const QString styles = RunTool("unzip", {"-p", file, "xl/styles.xml"});
    EXPECT_TRUE(styles.contains("formatCode=\"#,##0.00\""));

    // The same file is written again with numbers turned off: C3 now has to point to a shared
    // string.
    options.AsText = true;
    frxExportToXlsx(pages, file, options);
    const QString asText = RunTool("unzip", {"-p", file, "xl/worksheets/sheet1.xml"});
    EXPECT_TRUE(QRegularExpression(QStringLiteral("<c r=\"C3\"[^>]*t=\"s\"")).match(asText).hasMatch());

    EXPECT_THROW(frxExportToXlsx(pages, dir.filePath("no/such/dir/x.xlsx")), EInOutError);
}

// Checks file names, picture sizes and a few pixels, as exact pictures would depend on the fonts
// of the machine.
TEST(ReportExport, ImagesOneFilePerPage)
{
    const TfrxPreparedPages pages = ExportPages();
    QTemporaryDir dir;
    TfrxImageExportOptions options;
    options.Resolution = 50;
    // With several pages, the file names carry the page's own number and not a running one: pages
    // 1 and 3 give page_1 and page_3.
    options.PageRange = QStringLiteral("1,3");
    const QStringList files = frxExportToImages(pages, dir.filePath("page.png"), options);
    EXPECT_EQ(files, QStringList({dir.filePath("page_1.png"), dir.filePath("page_3.png")}));
    // value() returns an empty name if the list is too short, so a wrong list ends in a failed
    // check and not in an index out of range.
    const QImage first(files.value(0));
    ASSERT_FALSE(first.isNull());
    // At 50 dots per inch, 210 mm is 413.4 and 297 mm is 584.6 pixels, rounded to 413 x 585.
    EXPECT_EQ(first.size(), QSize(qRound(210 / 25.4 * 50), qRound(297 / 25.4 * 50)));
    const QImage third(files.value(1));
    EXPECT_EQ(third.size(), QSize(qRound(297 / 25.4 * 50), qRound(210 / 25.4 * 50)));
    // The title's ink is there, the page corner is white.
    int dark = 0;
    // Scans the left half of the title's box, 10 to 60 mm across and 10 to 18 mm down, which is x
    // from 20 to 117 and y from 20 to 34.
    for (int y = qRound(10 / 25.4 * 50); y < qRound(18 / 25.4 * 50); ++y)
        for (int x = qRound(10 / 25.4 * 50); x < qRound(60 / 25.4 * 50); ++x)
            dark += qGray(first.pixel(x, y)) < 128 ? 1 : 0;
    EXPECT_GT(dark, 10);
    // Two pixels in from the bottom right corner, far outside the frame that ends at 155 x 65 mm.
    EXPECT_EQ(first.pixel(first.width() - 2, first.height() - 2), qRgb(255, 255, 255));

    // A single page keeps the given name without a number.
    options.PageRange = QStringLiteral("2");
    EXPECT_EQ(frxExportToImages(pages, dir.filePath("single.png"), options), QStringList({dir.filePath("single.png")}));
}

// Both pages go into one table of five rows and three columns.
TEST(ReportExport, HtmlTable)
{
    const TfrxPreparedPages pages = ExportPages();
    TfrxHtmlExportOptions options;
    options.PageRange = QStringLiteral("1-2");
    // The angle brackets show that the title is escaped.
    options.Title = QStringLiteral("Sales <2026>");
    const QString html = frxHtmlText(pages, options);
    EXPECT_TRUE(html.contains("<title>Sales &lt;2026&gt;</title>"));
    EXPECT_EQ(html.count("<tr "), 5);
    EXPECT_EQ(html.count("<col "), 3);
    // The row closes right after the title, so no filler cells may follow a cell that spans the
    // whole width.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("<td colspan=\"3\"[^>]*>Sales Report</td></tr>")).match(html).hasMatch());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("<td style=\"[^\"]*text-align:right[^\"]*border-bottom:1px solid #000000[^\"]*\">Amount</td>"))
                    .match(html).hasMatch());
    EXPECT_TRUE(html.contains(">Beta &quot;quoted&quot;</td>"));
    // Only the second page starts with a break; the first must not, or printing would begin with
    // an empty sheet.
    EXPECT_EQ(html.count("page-break-before:always"), 1);
    EXPECT_FALSE(html.contains(">hidden<"));

    QTemporaryDir dir;
    frxExportToHtml(pages, dir.filePath("r.html"), options);
    QFile f(dir.filePath("r.html"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), html);
}

TEST(ReportExport, PlainTextOnACharacterGrid)
{
    // 10 characters per inch, 6 lines per inch: a left edge at 10 mm (+0.5 mm padding) is
    // column 4, 40 mm column 16, 100 mm column 40; the right-aligned title from 100 mm, 40 mm
    // wide, ends at column 54;
    // tops at 10, 30, 40, 50 mm are lines 2, 7, 9, 12.
    const auto line = [](std::initializer_list<std::pair<int, const char*>> parts) -> QString {
        // Pads up to the column and then adds the text. Padding does not shorten a line that is
        // already longer, so the parts have to be given from left to right.
        QString s;
        for (const auto& [col, text] : parts) {
            s = s.leftJustified(col, QLatin1Char(' '));
            s += QLatin1String(text);
        }
        return s + QStringLiteral("\r\n");
    };
    const QString empty = QStringLiteral("\r\n");
    QString page1 = empty + empty + line({{4, "Sales Report"}});
    for (int i = 0; i < 4; ++i)
        page1 += empty;
    // "Amount" has 6 letters, so ending at column 54 it starts at 49, unlike the amounts below it,
    // which start at 40.
    page1 += line({{4, "Code"}, {16, "Name"}, {49, "Amount"}}) + empty;
    page1 += line({{4, "A-001"}, {16, "Alpha; Ltd"}, {40, "1,234.50"}}) + empty + empty;
    page1 += line({{4, "B-002"}, {16, "Beta \"quoted\""}, {40, "-99.50"}});
    QString page2;
    for (int i = 0; i < 7; ++i)
        page2 += empty;
    page2 += line({{4, "C-003"}, {16, "Gamma"}, {40, "7"}});

    const TfrxPreparedPages pages = ExportPages();
    TfrxTextExportOptions options;
    options.PageRange = QStringLiteral("1-2");
    // A form feed stands between the pages and none after the last. With PageBreaks off, one empty
    // line takes its place.
    EXPECT_EQ(frxPlainText(pages, options).toStdString(), QString(page1 + QStringLiteral("\f") + page2).toStdString());
    options.PageBreaks = false;
    EXPECT_EQ(frxPlainText(pages, options), QString(page1 + empty + page2));
}

TEST(ReportExport, PlainTextOfItemsAboveThePageTop)
{
    // A band of negative height leaves its text above the page's top edge: it goes on line 1.
    TfrxPreparedPages pages;
    TfrxPreparedPage& page = pages.AddPage();
    page.Items.push_back(ExportText("Raised", {10, -12, 30, 6}));
    page.Items.push_back(ExportText("Below", {10, 10, 30, 6}));
    TfrxTextExportOptions options;
    const QStringList lines = frxPlainText(pages, options).split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[0].trimmed(), QStringLiteral("Raised"));
    EXPECT_EQ(lines[2].trimmed(), QStringLiteral("Below"));
}

namespace {

// Whether a text is well-formed XML; the first error otherwise.
QString XmlError(const QString& xml)
{
    // The reader also reports its end once it meets an error, so the loop stops at the first one.
    // A well-formed text gives an empty string, which callers compare with QString() so that a
    // failure prints the message and its line.
    QXmlStreamReader r(xml);
    while (!r.atEnd())
        r.readNext();
    return r.hasError() ? r.errorString() + QStringLiteral(" at line %1").arg(r.lineNumber()) : QString();
}

// The pages of the sample, with a text made of the characters each format must escape.
TfrxPreparedPages PagesWithAwkwardText()
{
    // Page(1) is the second page. The text holds markup characters for the XML formats, braces and
    // a backslash for RTF, a letter outside ASCII, and a control character that XML 1.0 does not
    // allow. At 60 mm it makes a row of its own, so tests using these pages count six rows and not
    // five.
    TfrxPreparedPages pages = ExportPages();
    pages.Page(1).Items.push_back(ExportText(QString::fromUtf8("<&> {x} \\par ü\x01"), {10, 60, 90, 6}));
    return pages;
}

} // namespace

TEST(ReportExport, XmlSpreadsheetCellsNumbersAndEscapes)
{
    TfrxOfficeExportOptions options;
    options.PageRange = QStringLiteral("1-2");
    const QString xml = frxXmlSpreadsheetText(PagesWithAwkwardText(), options);
    EXPECT_EQ(XmlError(xml), QString());
    EXPECT_EQ(xml.count(QStringLiteral("<Row ")), 6);
    EXPECT_EQ(xml.count(QStringLiteral("<Column ")), 3);
    // MergeAcross counts the cells added to the first one, so a span of three columns is written
    // as 2.
    EXPECT_TRUE(xml.contains(QStringLiteral("<Cell ss:MergeAcross=\"2\"><Data ss:Type=\"String\">Sales Report</Data>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<Data ss:Type=\"Number\">1234.5</Data>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<Data ss:Type=\"Number\">-99.5</Data>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<Data ss:Type=\"String\">Beta &quot;quoted&quot;</Data>")));
    // The closing tag follows the ü directly: the control character is left out and not written as
    // an entity.
    EXPECT_TRUE(xml.contains(QString::fromUtf8("&lt;&amp;&gt; {x} \\par ü</Data>")));
    EXPECT_FALSE(xml.contains(QStringLiteral(">hidden<")));
    options.AsText = true;
    EXPECT_FALSE(frxXmlSpreadsheetText(PagesWithAwkwardText(), options).contains(QStringLiteral("ss:Type=\"Number\"")));

    QTemporaryDir dir;
    // Numbers are switched on again, since the file is compared with the text made before AsText
    // was set.
    options.AsText = false;
    frxExportToXmlSpreadsheet(PagesWithAwkwardText(), dir.filePath("r.xml"), options);
    QFile f(dir.filePath("r.xml"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), xml);
    EXPECT_THROW(frxExportToXmlSpreadsheet(PagesWithAwkwardText(), dir.filePath("no/such/folder/r.xml")), EInOutError);
}

TEST(ReportExport, RtfTableRowsPagesAndEscapes)
{
    TfrxOfficeExportOptions options;
    options.PageRange = QStringLiteral("1-2");
    const QString rtf = frxRtfText(PagesWithAwkwardText(), options);
    EXPECT_TRUE(rtf.startsWith(QStringLiteral("{\\rtf1\\ansi")));
    // Every brace of the text is escaped: the groups of the document stay balanced.
    int depth = 0;
    for (int i = 0; i < rtf.size(); ++i) {
        if (rtf[i] == QLatin1Char('\\')) {
            ++i;
            continue;
        }
        depth += rtf[i] == QLatin1Char('{') ? 1 : rtf[i] == QLatin1Char('}') ? -1 : 0;
        ASSERT_GE(depth, 0) << i;
    }
    EXPECT_EQ(depth, 0);
    // This counts a substring, so any control word that merely begins with \row would add to it.
    EXPECT_EQ(rtf.count(QStringLiteral("\\row")), 6);
    EXPECT_EQ(rtf.count(QStringLiteral("\\page")), 1);
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\qr\\fs20 Amount")));
    EXPECT_TRUE(rtf.contains(QStringLiteral("<&> \\{x\\} \\\\par \\u252?")));
    // Nothing outside ASCII may be left in the document, which is why the ü needs its escape.
    for (QChar c : rtf)
        ASSERT_LT(c.unicode(), 0x80);
    options.PageBreaks = false;
    EXPECT_FALSE(frxRtfText(PagesWithAwkwardText(), options).contains(QStringLiteral("\\page")));
}

// Both packages go through the same archive checks first, then each content is examined on its
// own.
TEST(ReportExport, OpenDocumentSpreadsheetAndText)
{
    if (!HaveTool("unzip"))
        GTEST_SKIP() << "unzip is not installed";
    QTemporaryDir dir;
    TfrxOfficeExportOptions options;
    options.PageRange = QStringLiteral("1-2");
    frxExportToOds(PagesWithAwkwardText(), dir.filePath("r.ods"), options);
    frxExportToOdt(PagesWithAwkwardText(), dir.filePath("r.odt"), options);
    for (const char* name : {"r.ods", "r.odt"}) {
        SCOPED_TRACE(name);
        const QString file = dir.filePath(QString::fromLatin1(name));
        // The archive is sound (its checksums agree) and names the mimetype first.
        EXPECT_TRUE(RunTool(QStringLiteral("unzip"), {QStringLiteral("-tq"), file}).contains(QStringLiteral("No errors")));
        // -Z1 lists bare names in archive order, so the comparison fixes the order and also rules
        // out extra entries.
        const QStringList listed = RunTool(QStringLiteral("unzip"), {QStringLiteral("-Z1"), file}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        EXPECT_EQ(listed, QStringList({"mimetype", "META-INF/manifest.xml", "content.xml"}));
        EXPECT_EQ(XmlError(RunTool(QStringLiteral("unzip"), {QStringLiteral("-p"), file, QStringLiteral("META-INF/manifest.xml")})), QString());
    }
    // Compared whole, so a line end after the type would fail the check.
    EXPECT_EQ(RunTool(QStringLiteral("unzip"), {QStringLiteral("-p"), dir.filePath("r.ods"), QStringLiteral("mimetype")}),
              QStringLiteral("application/vnd.oasis.opendocument.spreadsheet"));
    const QString ods = RunTool(QStringLiteral("unzip"), {QStringLiteral("-p"), dir.filePath("r.ods"), QStringLiteral("content.xml")});
    // The packed content must equal what frxOdsContent returns for the same pages and options, so
    // the checks below hold for both.
    EXPECT_EQ(ods, frxOdsContent(PagesWithAwkwardText(), options));
    EXPECT_EQ(XmlError(ods), QString());
    EXPECT_EQ(ods.count(QStringLiteral("<table:table-row ")), 6);
    EXPECT_TRUE(ods.contains(QStringLiteral("office:value-type=\"float\" office:value=\"-99.5\"")));
    EXPECT_TRUE(ods.contains(QStringLiteral("office:value-type=\"float\" office:value=\"1234.5\"")));
    EXPECT_TRUE(ods.contains(QStringLiteral("table:number-columns-spanned=\"3\"")));
    EXPECT_TRUE(ods.contains(QString::fromUtf8("&lt;&amp;&gt; {x} \\par ü</text:p>")));
    const QString odt = RunTool(QStringLiteral("unzip"), {QStringLiteral("-p"), dir.filePath("r.odt"), QStringLiteral("content.xml")});
    EXPECT_EQ(XmlError(odt), QString());
    // A table per page, the second after a page break; numbers stay the texts shown.
    EXPECT_EQ(odt.count(QStringLiteral("<table:table ")), 2);
    EXPECT_EQ(odt.count(QStringLiteral("<text:p text:style-name=\"PB\"/>")), 1);
    EXPECT_TRUE(odt.contains(QStringLiteral(">1,234.50</text:p>")));
    EXPECT_FALSE(odt.contains(QStringLiteral("office:value-type=\"float\"")));
    EXPECT_FALSE(odt.contains(QStringLiteral(">hidden<")));
}

// The spreadsheet shows the amounts as the report prints them: decimals, sign and red ink of
// the report's number settings, number cells right-aligned; text cells keep their alignment.
TEST(ReportExport, OpenDocumentSpreadsheetNumbersInTheReportsFormat)
{
    // One combination of number settings, with the fragments expected in the style for negative
    // numbers: Number for the decimals, Negative for the sign and where it stands.
    struct Case {
        int Places, DecimalOption, NegativeSign;
        bool Red;
        QString Number, Negative;
    };
    const QString two = QStringLiteral("number:decimal-places=\"2\" number:min-decimal-places=\"2\"");
    const QString upTo2 = QStringLiteral("number:decimal-places=\"2\" number:min-decimal-places=\"0\"");
    const QString none = QStringLiteral("number:decimal-places=\"0\" number:min-decimal-places=\"0\"");
    // Option 0 prints fixed decimals, 1 up to that many, and 2 none whatever Places says. Sign 0
    // puts a minus in front, 1 behind the number, and 2 sets parentheses.
    const Case cases[] = {
        {2, 0, 0, false, two, QStringLiteral("<number:text>-</number:text><number:number ")},
        {2, 1, 1, false, upTo2, QStringLiteral("/><number:text>-</number:text><style:map")},
        {2, 2, 2, true, none, QStringLiteral("<style:text-properties fo:color=\"#ff0000\"/><number:text>(</number:text><number:number ")},
        {2, 7, 9, false, upTo2, QStringLiteral("<number:text>-</number:text><number:number ")}, // unknown: "#" and a minus
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Number.toStdString() + " " + c.Negative.toStdString());
        TfrxOfficeExportOptions o;
        o.RightAlignedAsNumber = true;
        o.DecimalPlaces = c.Places;
        o.DecimalOption = c.DecimalOption;
        o.NegativeSign = c.NegativeSign;
        o.NegativeInRed = c.Red;
        const QString ods = frxOdsContent(PagesWithAwkwardText(), o);
        EXPECT_EQ(XmlError(ods), QString());
        // Cuts out the style N1 alone, searching for its closing tag from its own start, so that
        // fragments of another style cannot satisfy the checks. Finding it is asserted first
        // because the cut needs a real position.
        const qsizetype at = ods.indexOf(QStringLiteral("<number:number-style style:name=\"N1\">"));
        ASSERT_GE(at, 0);
        const QString negative = ods.mid(at, ods.indexOf(QStringLiteral("</number:number-style>"), at) - at);
        EXPECT_TRUE(negative.contains(c.Number)) << negative.toStdString();
        EXPECT_TRUE(negative.contains(c.Negative)) << negative.toStdString();
        EXPECT_EQ(negative.contains(QStringLiteral("#ff0000")), c.Red);
        // The closing parenthesis may appear for sign 2 alone.
        EXPECT_EQ(c.NegativeSign == 2, negative.contains(QStringLiteral("<number:text>)</number:text>")));
        // The amount carries both the number style and the right-aligned paragraph, while no
        // string cell may get the number style.
        EXPECT_TRUE(ods.contains(QStringLiteral("office:value-type=\"float\" office:value=\"-99.5\" table:style-name=\"ceN\"><text:p text:style-name=\"Pend")));
        EXPECT_FALSE(ods.contains(QStringLiteral("office:value-type=\"string\" table:style-name=\"ceN\"")));
        // A plain count or code keeps the general format.
        EXPECT_TRUE(ods.contains(QStringLiteral("office:value=\"7\"><text:p text:style-name=\"Pend"))) << ods.toStdString();
        EXPECT_TRUE(ods.contains(QStringLiteral("office:value-type=\"string\"><text:p text:style-name=\"Pstart")));
    }
    // Without the report's settings the cells keep the general format and their own alignment.
    const QString plain = frxOdsContent(PagesWithAwkwardText(), TfrxOfficeExportOptions{});
    EXPECT_FALSE(plain.contains(QStringLiteral("ceN")));
    EXPECT_FALSE(plain.contains(QStringLiteral("number:number-style")));
}

// Checks the TIFF through Qt where a reader for it is present and otherwise by walking through the
// bytes, so the test does not depend on an image plugin.
TEST(ReportExport, TiffPicturesOfThePages)
{
    const TfrxPreparedPages pages = ExportPages();
    QTemporaryDir dir;
    TfrxImageExportOptions options;
    options.Resolution = 50;
    options.Format = "TIFF";
    options.PageRange = QStringLiteral("1");
    const QStringList files = frxExportToImages(pages, dir.filePath("page.tif"), options);
    ASSERT_EQ(files, QStringList({dir.filePath("page.tif")}));
    QFile f(files.first());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray tiff = f.readAll();
    const int w = qRound(210 / 25.4 * 50), h = qRound(297 / 25.4 * 50);
    const QImage read = QImage::fromData(tiff, "TIFF");
    // A null picture means that Qt could not read the data, which is no failure here.
    if (!read.isNull()) {
        EXPECT_EQ(read.size(), QSize(w, h));
        return;
    }
    // Without a TIFF reader: the baseline file is read by hand (one strip of RGB after the
    // directory), its size, its title's ink and its white corner.
    ASSERT_TRUE(tiff.startsWith(QByteArray("II*\0", 4)));
    // Both read at a byte offset from the file's start, least significant byte first, as the "II"
    // mark declares. They do not check the offset against the size.
    const auto u16 = [&](qsizetype at) { return qFromLittleEndian<quint16>(tiff.constData() + at); };
    const auto u32 = [&](qsizetype at) { return qFromLittleEndian<quint32>(tiff.constData() + at); };
    // The four bytes at offset 4 tell where the directory begins: a 2 byte entry count, then
    // entries of 12 bytes with the tag at 0, the type at 2 and the value at 8.
    const quint32 ifd = u32(4);
    std::map<int, quint32> tags;
    for (int i = 0; i < u16(ifd); ++i) {
        const qsizetype at = ifd + 2 + i * 12;
        // Type 3 is a 16 bit value that fills just the first half of its 4 byte field, so only two
        // bytes are read for it.
        tags[u16(at)] = u16(at + 2) == 3 ? u16(at + 8) : u32(at + 8);
    }
    // Looking up a tag the directory lacks gives 0, so a missing one fails its comparison.
    EXPECT_EQ(tags[256], quint32(w));
    EXPECT_EQ(tags[257], quint32(h));
    EXPECT_EQ(tags[259], 1u);
    EXPECT_EQ(tags[277], 3u);
    // The length is three bytes for each pixel, 413 * 585 * 3 = 724815, and offset plus length
    // must hit the end of the file. Both are asserted because gray() reads through them with no
    // check of its own.
    ASSERT_EQ(tags[279], quint32(w * h * 3));
    ASSERT_EQ(qsizetype(tags[273]) + tags[279], tiff.size());
    const auto gray = [&](int x, int y) {
        // Rows follow each other without padding. The bytes are cast to quint8 because char may be
        // signed, which would turn 255 into -1.
        const char* p = tiff.constData() + tags[273] + (qsizetype(y) * w + x) * 3;
        return qGray(quint8(p[0]), quint8(p[1]), quint8(p[2]));
    };
    int dark = 0;
    for (int y = qRound(10 / 25.4 * 50); y < qRound(18 / 25.4 * 50); ++y)
        for (int x = qRound(10 / 25.4 * 50); x < qRound(60 / 25.4 * 50); ++x)
            dark += gray(x, y) < 128 ? 1 : 0;
    EXPECT_GT(dark, 10);
    EXPECT_EQ(gray(w - 2, h - 2), 255);
}

// A view kept to the bottom of its band moves down with the band when a wrapped memo grows it;
// the exports' table still has it on the band's one row, also once the page is packed or
// the prepared report saved and loaded again.
TEST(ReportExport, AViewKeptToTheBottomOfAGrownBandStaysOnTheBandsRow)
{
    // Builds a report in code, since the case needs a band that really grows while it is prepared.
    TfrxReport r;
    TfrxReportPage* page = r.AddReportPage(QStringLiteral("Page1"));
    auto* band = new TfrxReportTitle(page);
    band->SetName(QStringLiteral("Titles"));
    band->SetHeight(18);
    // Lets the band grow with the wrapped memo beyond its 18.
    band->SetStretched(true);
    auto memo = [&](const QString& name, double left, double width, const QString& text) {
        auto* m = new TfrxMemoView(band);
        m->SetName(name);
        m->SetLeft(left);
        m->SetWidth(width);
        m->SetHeight(18);
        m->SetText(text);
        return m;
    };
    TfrxMemoView* wrapped = memo(QStringLiteral("Wrapped"), 0, 60, QStringLiteral("A long title that wraps over several lines"));
    wrapped->SetWordWrap(true);
    wrapped->SetStretchMode(smActualHeight);
    // Aligned to the bottom, this view ends up well below the tops of the other two, so grouping
    // by tops alone would give it a row of its own.
    TfrxMemoView* kept = memo(QStringLiteral("Kept"), 80, 60, QStringLiteral("Date"));
    kept->SetAlign(baBottom);
    memo(QStringLiteral("Plain"), 160, 60, QStringLiteral("Amount"));
    auto* below = new TfrxMasterData(page);
    below->SetName(QStringLiteral("Below"));
    below->SetTop(40);
    below->SetHeight(18);
    below->SetRowCount(1);
    // Shares its left with "Kept", so it falls into the second column of the exported table.
    auto* next = new TfrxMemoView(below);
    next->SetLeft(80);
    next->SetWidth(60);
    next->SetHeight(18);
    next->SetText(QStringLiteral("next row"));
    r.PrepareReport();

    // Finds the first item with exactly this text. None gives a null rectangle, which the asserts
    // below catch before any comparison of positions.
    auto bounds = [](const TfrxPreparedPage& p, const QString& text) {
        for (const TfrxPreparedItem& it : p.Items)
            if (it.Text == text)
                return it.Bounds;
        return QRectF();
    };
    const TfrxPreparedPage& first = r.PreparedPages().Page(0);
    const QRectF w = bounds(first, wrapped->Text()), k = bounds(first, QStringLiteral("Date")),
                 plain = bounds(first, QStringLiteral("Amount"));
    ASSERT_FALSE(w.isNull());
    ASSERT_FALSE(k.isNull());
    // Makes sure that the memo wrapped and the band grew; without that, all three views would
    // share one top and the CSV check would prove nothing.
    EXPECT_GT(w.height(), 2 * k.height());
    EXPECT_NEAR(k.bottom(), w.bottom(), 0.01);
    EXPECT_NEAR(plain.top(), w.top(), 0.01);

    auto rows = [](const TfrxPreparedPages& pages) { return frxCsvText(pages); };
    // Three views in one row, then the data row with its single cell in the middle column.
    const QString expected = QStringLiteral("A long title that wraps over several lines;Date;Amount\r\n;next row;\r\n");
    EXPECT_EQ(rows(r.PreparedPages()), expected);
    // What ties the moved view to its band's row has to outlast saving to a string, loading and
    // packing, so the CSV is compared after each stage.
    TfrxPreparedPages again;
    again.LoadFromString(r.PreparedPages().SaveToString());
    EXPECT_EQ(rows(again), expected);
    again.PackAll();
    EXPECT_EQ(rows(again), expected);
}
