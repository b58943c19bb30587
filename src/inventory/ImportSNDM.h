#pragma once
// The rows of a serial-number import file as the import dialog shows them: one mapping row per
// column of the file (its first row's text and the meaning the clerk gives it: ignored, item
// number, serial or batch number, quantity, expiry date) and the file's rows, the first one
// included, which the clerk may edit, add to and delete before the import.

#include "inventory/ImportSNXML.h"
#include "inventory/SerialNumberImport.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <vector>

class EXlsError;
struct TXlsLimits;

// The clerk's words for a workbook a stock file import cannot take.
QString StockWorkbookFaultText(const EXlsError& e, const TXlsLimits& limits);

struct TImportSNMapping {
    QString SourceColumn;
    QString DefinedColumn;
    int DefinedIndex = 0;
};

class TdmImportSN {
public:
    enum Meaning { Ignored = 0, ItemNo = 1, SerialNumber = 2, Quantity = 3, ExpiredDate = 4 };

    // The file's rows: "File not found !" when it is missing, an error naming the row that cannot
    // be read; on any error, and for a file without rows, what was read before stays.
    void ReadCSVFile(const QString& fileName);
    void ReadCSVContent(const QByteArray& content);
    // The first worksheet of a legacy Excel workbook (.xls), read into the same rows as a CSV
    // file; a file that is no such workbook, a damaged one and a sheet too large are refused with
    // their fault named, and what was read before stays.
    void ReadExcelFile(const QString& fileName);
    // The shown name of a meaning.
    static QString DefinedName(int index);
    // The meaning of a shown name, -1 for any other text.
    static int IndexOfName(const QString& name);
    // Gives a column its meaning; the data grid is told to retitle its columns.
    void SetDefinedIndex(int column, int index);
    void SetDefinedColumn(int column, const QString& name);
    // The column that carries a meaning: the last of several, -1 for none.
    int ColumnOf(int index) const;

    void InsertRow();
    void DeleteRow(int row);
    void SetCell(int row, int column, const QString& text);

    // The rows to import, every one checked first: a fault raises an error naming its row, and
    // then nothing is to be imported. Rows without a number are left out.
    std::vector<TSerialNumberImportRow> ImportRows(int kind, bool expiryManaged) const;

    // The tables from the document: one mapping row a column of its first line (its text and its
    // meaning), one data row a line, the first one included. Nothing happens when it has no line.
    void LoadFromDocument();
    TXMLIMPORTSERIALNUMBERType IMPORTSERIALNUMBER() { return GetIMPORTSERIALNUMBER(Document); }

    // What the last read file held, before the tables.
    QDomDocument Document;
    std::vector<TImportSNMapping> Mapping;
    std::vector<QStringList> Data;
    std::function<void()> OnRefreshDataTitles;

private:
    void FillDocument(const std::vector<TSerialNumberCells>& lines);
};
