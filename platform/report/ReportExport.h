#pragma once
// Exports of prepared pages: PDF (text stays text), pictures (one file per page), CSV and
// XLSX. CSV and XLSX lay the text items out as a table: items whose tops meet form a row,
// items whose left edges meet form a column; a page's rows follow the rows of the page before.

#include "report/PreparedPages.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <vector>

class QImage;

// Page selection common to every export: empty = all pages; otherwise a range as printing
// takes it ("1-3,5").
struct TfrxPdfExportOptions {
    QString PageRange;
    int Resolution = 600; // dots per inch of the drawing (text and lines are vectors anyway)
    QString Title;
    QString Creator = QStringLiteral("KESTROVA");
};

struct TfrxImageExportOptions {
    QString PageRange;
    int Resolution = 96;               // dots per inch
    QByteArray Format = "PNG";         // any format Qt writes: PNG, JPEG, BMP, TIFF
    int Quality = -1;                  // JPEG quality 0..100, -1 = default
};

struct TfrxCsvExportOptions {
    QString PageRange;
    QString Separator = QStringLiteral(";");
    bool Utf8Bom = false;
};

struct TfrxXlsxExportOptions {
    QString PageRange;
    QString SheetName = QStringLiteral("Sheet1");
    bool PageBreaks = true;            // a page break where each report page begins
    bool AsText = false;               // every cell as text
    bool MergeCells = true;            // an item wider than its column spans the columns it covers
    // How number texts are read when the item carries no numeric value.
    QChar DecimalSeparator = QLatin1Char('.');
    QChar ThousandSeparator = QLatin1Char(',');
};

struct TfrxHtmlExportOptions {
    QString PageRange;
    QString Title;
    bool PageBreaks = true; // a printed page break where each report page begins
};

// A plain-text picture of the pages on a grid of fixed-width characters.
struct TfrxTextExportOptions {
    QString PageRange;
    double CharWidth = 2.54;  // mm per character (10 characters per inch)
    double LineHeight = 4.23; // mm per line (6 lines per inch)
    bool PageBreaks = true;   // a form feed between pages, else an empty line
};

// The XML spreadsheet, RTF, ODS and ODT exports.
struct TfrxOfficeExportOptions {
    QString PageRange;
    QString SheetName = QStringLiteral("Sheet1"); // the spreadsheets' one sheet
    bool PageBreaks = true;                       // RTF and ODT: a page break where each report page begins
    bool AsText = false;                          // the spreadsheets: every cell as text
    // How number texts are read when the item carries no numeric value.
    QChar DecimalSeparator = QLatin1Char('.');
    QChar ThousandSeparator = QLatin1Char(',');
    // ODS: number cells right-aligned whatever their item's alignment.
    bool RightAlignedAsNumber = false;
    // ODS: the number format of number cells, as a report prints its amounts. With DecimalPlaces
    // below 0 the cells keep the spreadsheet's general format. DecimalOption: 0 the decimals
    // always shown, 1 only those that are not zero (also any other value), 2 none. NegativeSign:
    // 0 "-500.00", 1 "500.00-", 2 "(500.00)"; any other value a leading minus, so that no
    // negative figure reads as a positive one.
    int DecimalPlaces = -1;
    int DecimalOption = 0;
    int NegativeSign = 0;
    bool NegativeInRed = false;
};

// One cell of the exported table.
struct TfrxExportCell {
    QString Text;
    const TfrxPreparedItem* Item = nullptr; // the (first) item of the cell, for its format
    int ColumnSpan = 1;                     // columns the item covers
};

struct TfrxExportTable {
    std::vector<double> ColumnLefts;   // mm
    std::vector<double> ColumnWidths;  // mm
    std::vector<double> RowHeights;    // mm
    std::vector<int> PageFirstRows;    // the first row of each exported page (that has rows)
    std::vector<std::vector<TfrxExportCell>> Rows; // Rows[row][column]
};

// The table of the text items of the pages (in the order given by the page indexes).
TfrxExportTable frxBuildExportTable(const TfrxPreparedPages& pages, const std::vector<int>& pageIndexes);

// A number read from a cell whose shown text is one number with the given separators (a leading
// minus or parentheses for negatives, no leading zeros such as "007"): the item's value when it
// is numeric (a value of another kind is never a number), else the number the text shows. A text
// with words or more than one number ("Page 1 of 3") is no number, whatever the value. Given
// percent, a number followed by a percent sign ("12.50 %", "-3%") is a share too: the number is
// then the fraction (0.125), the value behind the text being the number before the sign, and
// *percent says so; without it such a text is no number.
bool frxCellNumber(const TfrxPreparedItem& item, const QString& text, QChar decimalSeparator,
                   QChar thousandSeparator, double* number, int* decimals = nullptr, bool* grouped = nullptr,
                   bool* percent = nullptr);

// Each raises EInOutError when the file cannot be written and EConvertError for a bad range.
void frxExportToPdf(const TfrxPreparedPages& pages, const QString& fileName, const TfrxPdfExportOptions& options = {});
// Returns the files written: the file name itself for a one-page export, otherwise one file
// per page named <name>_<page number>.<extension>.
QStringList frxExportToImages(const TfrxPreparedPages& pages, const QString& fileName,
                              const TfrxImageExportOptions& options = {});
void frxExportToCsv(const TfrxPreparedPages& pages, const QString& fileName, const TfrxCsvExportOptions& options = {});
QString frxCsvText(const TfrxPreparedPages& pages, const TfrxCsvExportOptions& options = {});
void frxExportToXlsx(const TfrxPreparedPages& pages, const QString& fileName, const TfrxXlsxExportOptions& options = {});

// The table of the pages as an HTML document (UTF-8), cells styled after their items.
void frxExportToHtml(const TfrxPreparedPages& pages, const QString& fileName, const TfrxHtmlExportOptions& options = {});
QString frxHtmlText(const TfrxPreparedPages& pages, const TfrxHtmlExportOptions& options = {});
// The table of the pages as an XML spreadsheet (the one Excel 2003 reads), as an RTF document
// with one table row per row, and as OpenDocument spreadsheet and text (numbers as numbers in
// the spreadsheets; the text document's table begins a new page at each report page).
void frxExportToXmlSpreadsheet(const TfrxPreparedPages& pages, const QString& fileName, const TfrxOfficeExportOptions& options = {});
QString frxXmlSpreadsheetText(const TfrxPreparedPages& pages, const TfrxOfficeExportOptions& options = {});
void frxExportToRtf(const TfrxPreparedPages& pages, const QString& fileName, const TfrxOfficeExportOptions& options = {});
QString frxRtfText(const TfrxPreparedPages& pages, const TfrxOfficeExportOptions& options = {});
void frxExportToOds(const TfrxPreparedPages& pages, const QString& fileName, const TfrxOfficeExportOptions& options = {});
QString frxOdsContent(const TfrxPreparedPages& pages, const TfrxOfficeExportOptions& options = {});
void frxExportToOdt(const TfrxPreparedPages& pages, const QString& fileName, const TfrxOfficeExportOptions& options = {});
QString frxOdtContent(const TfrxPreparedPages& pages, const TfrxOfficeExportOptions& options = {});
// A baseline TIFF (uncompressed RGB) of a picture, for a Qt without a TIFF writer.
void frxWriteTiff(const QImage& image, const QString& fileName);

// The pages as plain text (UTF-8, lines ending in CR LF).
void frxExportToText(const TfrxPreparedPages& pages, const QString& fileName, const TfrxTextExportOptions& options = {});
QString frxPlainText(const TfrxPreparedPages& pages, const TfrxTextExportOptions& options = {});
