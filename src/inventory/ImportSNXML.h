#pragma once
// The in-memory document a serial-number import file is read into before the import dialog's
// tables: "IMPORTSERIALNUMBER" holds one "LINE" a row of the file, in file order, and each line
// one "COLUMN" a column, with its "ORDER" (from 1), "DATATYPE" (the meaning given to the column,
// 0 when read) and "VALUE" (the cell's text). The bindings are views onto the document's
// elements and own nothing; the document is never written to disk. Their code is in ImportSNDM.cpp.

#include <QtCore/QString>
#include <QtXml/QDomDocument>
#include <QtXml/QDomElement>

class TXMLCOLUMNType {
public:
    explicit TXMLCOLUMNType(QDomElement element) : FElement(std::move(element)) {}
    // 0 when missing or no number.
    int ORDER() const;
    void SetORDER(int value);
    int DATATYPE() const;
    void SetDATATYPE(int value);
    QString VALUE() const;
    void SetVALUE(const QString& value);
    QDomElement Element() const { return FElement; }

private:
    QString Text(const QString& name) const;
    void SetText(const QString& name, const QString& value);
    QDomElement FElement;
};

// A list of child elements of one name under one element.
class TXMLElementList {
public:
    TXMLElementList(QDomElement parent, QString itemName) : FParent(std::move(parent)), FItemName(std::move(itemName)) {}
    int Count() const;
    // From 0; a null element past the end.
    QDomElement ItemElement(int index) const;
    QDomElement AddElement();
    // Before the item at index; at or past the end it is added.
    QDomElement InsertElement(int index);
    void Clear();

private:
    QDomElement FParent;
    QString FItemName;
};

class TXMLLINEType {
public:
    explicit TXMLLINEType(QDomElement element) : FElement(element), FColumns(element, QStringLiteral("COLUMN")) {}
    int Count() const { return FColumns.Count(); }
    TXMLCOLUMNType Items(int index) const { return TXMLCOLUMNType(FColumns.ItemElement(index)); }
    TXMLCOLUMNType Add() { return TXMLCOLUMNType(FColumns.AddElement()); }
    TXMLCOLUMNType Insert(int index) { return TXMLCOLUMNType(FColumns.InsertElement(index)); }
    void Clear() { FColumns.Clear(); }
    QDomElement Element() const { return FElement; }

private:
    QDomElement FElement;
    TXMLElementList FColumns;
};

class TXMLIMPORTSERIALNUMBERType {
public:
    explicit TXMLIMPORTSERIALNUMBERType(QDomElement element) : FLines(element, QStringLiteral("LINE")) {}
    int Count() const { return FLines.Count(); }
    TXMLLINEType Items(int index) const { return TXMLLINEType(FLines.ItemElement(index)); }
    TXMLLINEType Add() { return TXMLLINEType(FLines.AddElement()); }
    TXMLLINEType Insert(int index) { return TXMLLINEType(FLines.InsertElement(index)); }
    void Clear() { FLines.Clear(); }

private:
    TXMLElementList FLines;
};

// The document's binding: its document element "IMPORTSERIALNUMBER", made when the document has none.
TXMLIMPORTSERIALNUMBERType GetIMPORTSERIALNUMBER(QDomDocument& document);
