// Reading import sources into the cell table: a 65,536-row legacy workbook (.xls) and a
// 100,000-row Office Open XML workbook (.xlsx), each through the import's spreadsheet reader
// (measured), beside the bare library read of the same file (reference: FreeXL reading every
// cell in this process; minizip unpacking every part and Qt's XML stream reader walking every
// element and text). The floor is the platform reader alone (the used range as rows of text:
// for .xls the child process, its pipe and the hand-over included), which the cell table then
// lays out in the run's format. Medians over the rounds; the ratios printed beside the floor.
// --rounds=N (default 3). The check (--check) reads workbooks of 2,000 rows.

#include "BenchMain.h"

#include <string>

#include "importer/ExtractData.h"
#include "imports/XlsReader.h"
#include "imports/XlsxReader.h"
#include "support/XlsWriter.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QXmlStreamReader>
#include <freexl.h>
#include <minizip/unzip.h>
#include <xlsxwriter.h>

#include <cstdio>

namespace {

int Rounds = 3;

QString WriteXls(const QTemporaryDir& dir, int rows)
{
    using testsupport::XlsDate;
    using testsupport::XlsValue;
    std::vector<std::vector<XlsValue>> cells;
    cells.reserve(size_t(rows));
    cells.push_back({QStringLiteral("No"), QStringLiteral("Name"), QStringLiteral("Price"), QStringLiteral("Date")});
    for (int r = 1; r < rows; ++r)
        cells.push_back({QStringLiteral("I-%1").arg(r), QStringLiteral("Item %1").arg(r % 977), 1000.25 + r, XlsDate{45000 + r % 3000}});
    const QString path = dir.filePath(QStringLiteral("items.xls"));
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(testsupport::XlsWorkbook(cells));
    return path;
}

QString WriteXlsx(const QTemporaryDir& dir, int rows)
{
    const QString path = dir.filePath(QStringLiteral("items.xlsx"));
    lxw_workbook* wb = workbook_new(path.toUtf8().constData());
    lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
    lxw_format* date = workbook_add_format(wb);
    format_set_num_format(date, "dd/mm/yyyy");
    worksheet_write_string(ws, 0, 0, "No", nullptr);
    worksheet_write_string(ws, 0, 1, "Name", nullptr);
    worksheet_write_string(ws, 0, 2, "Price", nullptr);
    worksheet_write_string(ws, 0, 3, "Date", nullptr);
    for (int r = 1; r < rows; ++r) {
        const std::string no = "I-" + std::to_string(r);
        const std::string name = "Item " + std::to_string(r % 977);
        worksheet_write_string(ws, lxw_row_t(r), 0, no.c_str(), nullptr);
        worksheet_write_string(ws, lxw_row_t(r), 1, name.c_str(), nullptr);
        worksheet_write_number(ws, lxw_row_t(r), 2, 1000.25 + r, nullptr);
        worksheet_write_number(ws, lxw_row_t(r), 3, 45000 + r % 3000, date);
    }
    workbook_close(wb);
    return path;
}

// FreeXL reading every cell of the first sheet, in this process.
long long BareXls(const QString& path)
{
    const void* h = nullptr;
    long long seen = 0;
    if (freexl_open(QFile::encodeName(path).constData(), &h) != FREEXL_OK)
        throw std::runtime_error("freexl_open");
    freexl_select_active_worksheet(h, 0);
    unsigned int rows = 0;
    unsigned short cols = 0;
    freexl_worksheet_dimensions(h, &rows, &cols);
    for (unsigned int r = 0; r < rows; ++r)
        for (unsigned short c = 0; c < cols; ++c) {
            FreeXL_CellValue v{};
            if (freexl_get_cell_value(h, r, c, &v) == FREEXL_OK && v.type != FREEXL_CELL_NULL)
                ++seen;
        }
    freexl_close(h);
    return seen;
}

// minizip unpacking every part and the XML stream reader walking each.
long long BareXlsx(const QString& path)
{
    unzFile z = unzOpen64(QFile::encodeName(path).constData());
    long long seen = 0;
    char buffer[65536];
    for (int rc = unzGoToFirstFile(z); rc == UNZ_OK; rc = unzGoToNextFile(z)) {
        QByteArray data;
        unzOpenCurrentFile(z);
        for (int n; (n = unzReadCurrentFile(z, buffer, sizeof buffer)) > 0;)
            data.append(buffer, n);
        unzCloseCurrentFile(z);
        QXmlStreamReader x(data);
        while (!x.atEnd())
            if (x.readNext() == QXmlStreamReader::Characters)
                seen += x.text().size();
    }
    unzClose(z);
    return seen;
}

void Compare(benchmark::State& state, const char* what, const QString& path, const std::function<void()>& bare,
             const std::function<void()>& platform)
{
    TFormatSettings format = DefaultFormatSettings();
    format.DecimalSeparator = u',';
    int rows = 0;
    const TBenchSide reference{"bare library read", {}, bare};
    const TBenchSide floor{"platform reader alone (rows of text)", {}, platform};
    const TBenchSide measured{"import cell table", {}, [&] {
                                  TExcelExtractData data;
                                  data.SetFileName(path);
                                  data.SetFormatSettings(format);
                                  data.Extract();
                                  rows = data.RowCount();
                              }};
    RunAlternatingWithFloor(state, what, reference, floor, measured, Rounds);
    std::printf("%s: %d rows in the cell table\n", what, rows);
    state.counters["rows"] = rows;
}

// The workbooks' rows: 2,000 in the check.
int XlsRows() { return BenchCheckMode() ? 2000 : 65536; }
int XlsxRows() { return BenchCheckMode() ? 2000 : 100000; }

void BM_XlsIntoCellTable(benchmark::State& state)
{
    QTemporaryDir dir;
    const int rows = XlsRows();
    const QString path = WriteXls(dir, rows);
    const std::string what =
        ".xls of " + std::to_string(rows) + " rows into the cell table (at most 3 times the bare library read)";
    Compare(state, what.c_str(), path, [&] { BareXls(path); }, [&] {
        TXlsLimits l;
        l.MaxCells = 4 * 65536;
        ReadXlsFirstSheet(path, l);
    });
}

void BM_XlsxIntoCellTable(benchmark::State& state)
{
    QTemporaryDir dir;
    const int rows = XlsxRows();
    const QString path = WriteXlsx(dir, rows);
    const std::string what =
        ".xlsx of " + std::to_string(rows) + " rows into the cell table (at most 3 times the bare library read)";
    Compare(state, what.c_str(), path, [&] { BareXlsx(path); }, [&] { ReadXlsxFirstSheet(path); });
}

} // namespace

BENCHMARK(BM_XlsIntoCellTable)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XlsxIntoCellTable)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return BenchMain(argc, argv, {{"--rounds=", &Rounds, 1}}); }
