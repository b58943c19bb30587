#pragma once
// A record set: the fields and rows of any query held in memory, exchanged as the element
// RECORDSET with its field list (METADATA) and its rows (ROWDATA).

#include "model/table/NvCustomObject.h"
#include "data/MemTable.h"

class TNvRecordSet : public TNvCustomObjectTable {
    NV_OBJECT_CLASS(TNvRecordSet)
public:
    TNvRecordSet();
    ~TNvRecordSet() override;

    TMemTable& MemTable() const { return *FMemTable; }
    void WriteXML(TNvXMLWriterObj& writer) override;
    void ReadXML(TNvXMLReaderObj& reader) override;

    // The field classes a record set exchanges: TIntegerField, TStringField, TCurrencyField,
    // TDateField, TDateTimeField and TTimeField. Adds a field of the named class to the
    // closed table; false (nothing added) for any other class name.
    static bool AddFieldOfClass(TMemTable& table, const QString& className, const QString& fieldName);
    // The class name of a field, empty for fields of other kinds.
    static QString FieldClassName(const TField& field);
    // A field's value as exchange text (numbers with ".", dates YYYY-MM-DD, times HH:MM:SS).
    static QString FieldText(const TField& field);
    // Stores exchange text into the current record's field; empty text gives null.
    static void SetFieldText(TField& field, const QString& text);

private:
    std::unique_ptr<TMemTable> FMemTable;
};
