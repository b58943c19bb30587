/*
 * Turns a CSV file or the first sheet of an .xls workbook into rows of text cells, lets each
 * column be given a meaning, and makes import rows from them. Both readers go through
 * FillDocument, which puts the cells into an XML tree, and LoadFromDocument, which copies the tree
 * into Mapping and Data. Later edits change only these two, and ImportRows works from them, not
 * from the tree. The element classes at the end are light handles on QDom nodes: a copied handle
 * still works on the same tree.
 */
#include "inventory/ImportSNDM.h"

#include "core/ProjectResourceString.h"
#include "imports/XlsReader.h"
#include "inventory/SNText.h"
#include "inventory/StockText.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <QtXml/QDomNodeList>
#include <QtXml/QDomText>

#include <algorithm>
#include <array>

namespace {

// The shown names of the meanings, in their order.
const TResString* const ImportSNMeaningNames[] = {&SNText::IMPORT_IGNORED, &SNText::IMPORT_ITEM_NO, &SNText::IMPORT_NUMBER,
                                                  &SNText::IMPORT_QUANTITY, &SNText::IMPORT_EXPIRED};

// What a workbook may hold to be taken: the rows of a sheet of the old format, a few columns
// each, cells no longer than a line of a CSV file.
TXlsLimits ImportSNWorkbookLimits()
{
    TXlsLimits limits;
    limits.MaxFileBytes = SerialNumberImportMaxFile;
    limits.MaxRows = 65536;
    limits.MaxColumns = 256;
    // This comes to 262144 cells, reached by 65536 rows of four cells or by 1024 rows of 256.
    limits.MaxCells = 4 * 65536;
    limits.MaxCellChars = SerialNumberImportMaxLine;
    return limits;
}

} // namespace

// The limits must be the ones the reader was given, since several messages quote them. Damaged
// leaves the switch and shares the last return with any fault not listed.
QString StockWorkbookFaultText(const EXlsError& e, const TXlsLimits& limits)
{
    using namespace StockText;
    switch (e.Fault()) {
    case EXlsError::FileNotFound:
        return COUNT_FILE_NOT_FOUND.Text();
    case EXlsError::FileTooLarge:
        return Format(SN_IMPORT_FILE_TOO_LARGE.Text(), {int(limits.MaxFileBytes)});
    case EXlsError::NotWorkbook:
        return SN_IMPORT_NOT_WORKBOOK.Text();
    case EXlsError::Encrypted:
        return SN_IMPORT_ENCRYPTED.Text();
    case EXlsError::NoWorksheet:
        return SN_IMPORT_NO_SHEET.Text();
    case EXlsError::SheetTooLarge:
        return Format(SN_IMPORT_SHEET_TOO_LARGE.Text(), {limits.MaxRows, limits.MaxColumns, int(limits.MaxCells)});
    case EXlsError::CellTooLong:
        return Format(SN_IMPORT_TOO_LONG.Text(), {e.Row(), limits.MaxCellChars});
    case EXlsError::CellUnreadable:
        return Format(SN_IMPORT_LINE.Text(), {e.Row()});
    case EXlsError::Damaged:
        break;
    }
    return SN_IMPORT_DAMAGED.Text();
}

// An index outside the table gives an empty name instead of reading past its end.
QString TdmImportSN::DefinedName(int index)
{
    return index >= 0 && index <= ExpiredDate ? ImportSNMeaningNames[index]->Text() : QString();
}

// Compares with the texts as currently shown, so a name is found only in the language in use and
// with exact spelling.
int TdmImportSN::IndexOfName(const QString& name)
{
    for (int i = Ignored; i <= ExpiredDate; ++i)
        if (name == ImportSNMeaningNames[i]->Text())
            return i;
    return -1;
}

void TdmImportSN::ReadCSVFile(const QString& fileName) { ReadCSVContent(ReadSerialNumberFile(fileName)); }

void TdmImportSN::ReadCSVContent(const QByteArray& content)
{
    FillDocument(ReadSerialNumberCells(content));
    LoadFromDocument();
}

void TdmImportSN::ReadExcelFile(const QString& fileName)
{
    const TXlsLimits limits = ImportSNWorkbookLimits();
    TXlsSheet sheet;
    // A reader fault is rethrown as a plain Exception with a readable message. Nothing has been
    // stored at this point, so the earlier Mapping and Data survive.
    try {
        sheet = ReadXlsFirstSheet(fileName, limits);
    } catch (const EXlsError& e) {
        throw Exception(StockWorkbookFaultText(e, limits));
    }
    // Rows that hold nothing are left out, as empty lines of a CSV file are.
    std::vector<TSerialNumberCells> lines;
    for (size_t r = 0; r < sheet.Rows.size(); ++r) {
        const QStringList& cells = sheet.Rows[r];
        if (std::any_of(cells.begin(), cells.end(), [](const QString& c) { return !c.trimmed().isEmpty(); }))
            lines.push_back({int(r) + 1, cells});
    }
    FillDocument(lines);
    LoadFromDocument();
}

// Every line of the file a LINE, every cell a COLUMN numbered from 1, no meaning given yet.
void TdmImportSN::FillDocument(const std::vector<TSerialNumberCells>& lines)
{
    // The old lines go first, otherwise a second file would be appended to the first. doc is a
    // handle, so its changes land in the module's own document.
    TXMLIMPORTSERIALNUMBERType doc = IMPORTSERIALNUMBER();
    doc.Clear();
    for (const TSerialNumberCells& line : lines) {
        TXMLLINEType xmlLine = doc.Add();
        for (int c = 0; c < int(line.Cells.size()); ++c) {
            TXMLCOLUMNType column = xmlLine.Add();
            column.SetORDER(c + 1);
            column.SetDATATYPE(Ignored);
            column.SetVALUE(line.Cells[c]);
        }
    }
}

// The first line names the columns and is a data row too; what was read before stays when there
// is nothing.
void TdmImportSN::LoadFromDocument()
{
    TXMLIMPORTSERIALNUMBERType doc = IMPORTSERIALNUMBER();
    if (doc.Count() == 0)
        return;
    std::vector<TImportSNMapping> mapping;
    // The first line fixes the number of columns. If it has three cells, a line of five loses its
    // last two and a line of two is filled up with an empty one.
    const TXMLLINEType first = doc.Items(0);
    for (int c = 0; c < first.Count(); ++c) {
        const TXMLCOLUMNType column = first.Items(c);
        int index = column.DATATYPE();
        // A DATATYPE that names no meaning counts as Ignored, so DefinedIndex can be used as an
        // index into the name table.
        if (index < Ignored || index > ExpiredDate)
            index = Ignored;
        mapping.push_back({column.VALUE(), DefinedName(index), index});
    }
    std::vector<QStringList> data;
    for (int l = 0; l < doc.Count(); ++l) {
        const TXMLLINEType line = doc.Items(l);
        QStringList row;
        for (int c = 0; c < int(mapping.size()); ++c)
            row << (c < line.Count() ? line.Items(c).VALUE() : QString());
        data.push_back(row);
    }
    // Both are built completely and then replaced together, so their widths agree when the
    // callback reads them.
    Mapping = std::move(mapping);
    Data = std::move(data);
    if (OnRefreshDataTitles)
        OnRefreshDataTitles();
}

// Index and shown name are changed together here and must stay in step. The same meaning may be
// given to two columns; ColumnOf decides which one counts.
void TdmImportSN::SetDefinedIndex(int column, int index)
{
    if (column < 0 || column >= int(Mapping.size()) || index < Ignored || index > ExpiredDate)
        return;
    Mapping[size_t(column)].DefinedIndex = index;
    Mapping[size_t(column)].DefinedColumn = DefinedName(index);
    if (OnRefreshDataTitles)
        OnRefreshDataTitles();
}

void TdmImportSN::SetDefinedColumn(int column, const QString& name)
{
    const int index = IndexOfName(name);
    if (index >= 0)
        SetDefinedIndex(column, index);
}

// The search does not stop at the first hit, so the last column wins: with Quantity on columns 1
// and 3 the result is 3. -1 means that no column has the meaning.
int TdmImportSN::ColumnOf(int index) const
{
    int found = -1;
    for (int c = 0; c < int(Mapping.size()); ++c)
        if (Mapping[size_t(c)].DefinedIndex == index)
            found = c;
    return found;
}

void TdmImportSN::InsertRow()
{
    if (Mapping.empty())
        return;
    // The row is made as wide as the mapping because SetCell rejects a column beyond the row's own
    // size.
    Data.push_back(QStringList(qsizetype(Mapping.size()), QString()));
}

void TdmImportSN::DeleteRow(int row)
{
    if (row >= 0 && row < int(Data.size()))
        Data.erase(Data.begin() + row);
}

void TdmImportSN::SetCell(int row, int column, const QString& text)
{
    // Text is cut to 50 characters, and a position outside the data is ignored. The form compares
    // its cell with the result to show the cut.
    if (row >= 0 && row < int(Data.size()) && column >= 0 && column < Data[size_t(row)].size())
        Data[size_t(row)][column] = text.left(50);
}

std::vector<TSerialNumberImportRow> TdmImportSN::ImportRows(int kind, bool expiryManaged) const
{
    // Without a column for the serial or batch number there is nothing to import, so this is
    // refused before any row is looked at.
    const int numberColumn = ColumnOf(SerialNumber);
    if (numberColumn < 0)
        throw Exception(StockText::SN_IMPORT_EMPTY_FILE.Text());
    std::vector<TSerialNumberCells> lines;
    for (size_t r = 0; r < Data.size(); ++r)
        if (!Data[r].value(numberColumn).trimmed().isEmpty())
            lines.push_back({int(r) + 1, Data[r]});
    // The position in the array is the meaning and the value its column. With item numbers in
    // column 0, serial numbers in column 1 and nothing else assigned it is {-1, 0, 1, -1, -1}.
    const std::array<int, 5> columns{-1, ColumnOf(ItemNo), numberColumn, ColumnOf(Quantity), ColumnOf(ExpiredDate)};
    return SerialNumberRowsFromCells(lines, columns, kind, expiryManaged);
}

// ------------------------------------------------------------------ the import document

QString TXMLCOLUMNType::Text(const QString& name) const { return FElement.firstChildElement(name).text(); }

// Creates the child element when it is missing and removes its old content first, so a new value
// replaces the former text instead of being added to it.
void TXMLCOLUMNType::SetText(const QString& name, const QString& value)
{
    QDomElement e = FElement.firstChildElement(name);
    if (e.isNull())
        e = FElement.appendChild(FElement.ownerDocument().createElement(name)).toElement();
    while (e.hasChildNodes())
        e.removeChild(e.firstChild());
    e.appendChild(FElement.ownerDocument().createTextNode(value));
}

// A missing element or a text that is no number gives 0, as toInt does on failure.
int TXMLCOLUMNType::ORDER() const { return Text(QStringLiteral("ORDER")).trimmed().toInt(); }
void TXMLCOLUMNType::SetORDER(int value) { SetText(QStringLiteral("ORDER"), QString::number(value)); }
int TXMLCOLUMNType::DATATYPE() const { return Text(QStringLiteral("DATATYPE")).trimmed().toInt(); }
void TXMLCOLUMNType::SetDATATYPE(int value) { SetText(QStringLiteral("DATATYPE"), QString::number(value)); }
// Not trimmed, unlike the two numbers: spaces in a cell are kept as they were read.
QString TXMLCOLUMNType::VALUE() const { return Text(QStringLiteral("VALUE")); }
void TXMLCOLUMNType::SetVALUE(const QString& value) { SetText(QStringLiteral("VALUE"), value); }

// The siblings are walked on each call, so the cost grows with the list. Children with another tag
// name are not counted.
int TXMLElementList::Count() const
{
    int n = 0;
    for (QDomElement e = FParent.firstChildElement(FItemName); !e.isNull(); e = e.nextSiblingElement(FItemName))
        ++n;
    return n;
}

// Index 2 steps on twice from the first element. An index past the end runs into a null element,
// and a negative one returns null as well.
QDomElement TXMLElementList::ItemElement(int index) const
{
    QDomElement e = FParent.firstChildElement(FItemName);
    for (int i = 0; i < index && !e.isNull(); ++i)
        e = e.nextSiblingElement(FItemName);
    return index < 0 ? QDomElement() : e;
}

QDomElement TXMLElementList::AddElement()
{
    return FParent.appendChild(FParent.ownerDocument().createElement(FItemName)).toElement();
}

QDomElement TXMLElementList::InsertElement(int index)
{
    const QDomElement before = ItemElement(index);
    // Where no element stands at the index, before the start or past the end, the new one is
    // appended.
    if (before.isNull())
        return AddElement();
    return FParent.insertBefore(FParent.ownerDocument().createElement(FItemName), before).toElement();
}

void TXMLElementList::Clear()
{
    QDomElement e = FParent.firstChildElement(FItemName);
    while (!e.isNull()) {
        // The next element is fetched before the removal, because a removed node no longer has
        // siblings to go on from.
        const QDomElement next = e.nextSiblingElement(FItemName);
        FParent.removeChild(e);
        e = next;
    }
}

TXMLIMPORTSERIALNUMBERType GetIMPORTSERIALNUMBER(QDomDocument& document)
{
    QDomElement root = document.documentElement();
    if (root.isNull() || root.tagName() != QLatin1String("IMPORTSERIALNUMBER")) {
        // An XML document can have only one root element, so one with another name must go before
        // the right one is added. A matching root is reused with all its lines.
        if (!root.isNull())
            document.removeChild(root);
        root = document.appendChild(document.createElement(QStringLiteral("IMPORTSERIALNUMBER"))).toElement();
    }
    return TXMLIMPORTSERIALNUMBERType(root);
}
