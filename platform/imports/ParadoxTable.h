#pragma once
// A Paradox table (.db) read whole into memory and written whole. Reading goes through the
// import's table reader (imports/TableReader.h: the file checked and read in a process of its
// own, memo fields from the table's .mb file beside it); writing through pxlib.
// Text fields are Windows-1252 bytes in the file. Values: QString (text, memo), int (short, long,
// logical as 0 or 1), double (number), or a null QVariant (also for the kinds the ledger tables do
// not use).

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVariant>

struct TParadoxField {
    QString Name;
    char Type = 0;   // pxlib's field type (pxfAlpha, pxfShort, pxfNumber, pxfLogical, ...)
    int Length = 0;  // bytes in the record
};

class TParadoxTable {
public:
    // The field kinds a written table may hold.
    static constexpr char Alpha = 0x01;
    static constexpr char Short = 0x03;
    static constexpr char Long = 0x04;
    static constexpr char Number = 0x06;
    static constexpr char Logical = 0x09;
    // A memo: its first Length - 10 bytes in the record, the whole text in the .mb file beside
    // the table (Length from 11 to 250).
    static constexpr char Memo = 0x0C;

    QList<TParadoxField> Fields;
    QList<QVariantList> Rows;

    // Raises ETableError (imports/TableReader.h) with its kind of fault for a missing, unreadable
    // or damaged file.
    static TParadoxTable Read(const QString& fileName);
    // Writes a new file (a file of the name is replaced, and so is its .mb file when the table
    // has a memo field); raises when it cannot be written.
    void Write(const QString& fileName) const;
    // The memo file beside a table file: its name with the extension .mb (.MB beside .DB).
    static QString MemoFileOf(const QString& fileName);
    // The index of a field by name without regard to letter case; -1 when there is none.
    int FieldIndex(const QString& name) const;
};
