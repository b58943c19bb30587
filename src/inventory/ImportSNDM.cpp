#include "inventory/ImportSNDM.h"

#include "core/ProjectResourceString.h"
#include "inventory/SNText.h"
#include "inventory/StockText.h"
#include "rtl/SysUtils.h"

#include <array>

namespace {

// The shown names of the meanings, in their order.
const TResString* const ImportSNMeaningNames[] = {&SNText::IMPORT_IGNORED, &SNText::IMPORT_ITEM_NO, &SNText::IMPORT_NUMBER,
                                                  &SNText::IMPORT_QUANTITY, &SNText::IMPORT_EXPIRED};

} // namespace

QString TdmImportSN::DefinedName(int index)
{
    return index >= 0 && index <= ExpiredDate ? ImportSNMeaningNames[index]->Text() : QString();
}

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
    const std::vector<TSerialNumberCells> lines = ReadSerialNumberCells(content);
    if (lines.empty())
        return;
    std::vector<TImportSNMapping> mapping;
    for (const QString& cell : lines.front().Cells)
        mapping.push_back({cell, DefinedName(Ignored), Ignored});
    std::vector<QStringList> data;
    for (const TSerialNumberCells& line : lines) {
        QStringList row = line.Cells.mid(0, qsizetype(mapping.size()));
        while (row.size() < qsizetype(mapping.size()))
            row << QString();
        data.push_back(row);
    }
    Mapping = std::move(mapping);
    Data = std::move(data);
    if (OnRefreshDataTitles)
        OnRefreshDataTitles();
}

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
    Data.push_back(QStringList(qsizetype(Mapping.size()), QString()));
}

void TdmImportSN::DeleteRow(int row)
{
    if (row >= 0 && row < int(Data.size()))
        Data.erase(Data.begin() + row);
}

void TdmImportSN::SetCell(int row, int column, const QString& text)
{
    if (row >= 0 && row < int(Data.size()) && column >= 0 && column < Data[size_t(row)].size())
        Data[size_t(row)][column] = text.left(50);
}

std::vector<TSerialNumberImportRow> TdmImportSN::ImportRows(int kind, bool expiryManaged) const
{
    const int numberColumn = ColumnOf(SerialNumber);
    if (numberColumn < 0)
        throw Exception(StockText::SN_IMPORT_EMPTY_FILE.Text());
    std::vector<TSerialNumberCells> lines;
    for (size_t r = 0; r < Data.size(); ++r)
        if (!Data[r].value(numberColumn).trimmed().isEmpty())
            lines.push_back({int(r) + 1, Data[r]});
    const std::array<int, 5> columns{-1, ColumnOf(ItemNo), numberColumn, ColumnOf(Quantity), ColumnOf(ExpiredDate)};
    return SerialNumberRowsFromCells(lines, columns, kind, expiryManaged);
}
