#pragma once
// Writing business objects into an exchange document and reading them back: one element per
// object named by its class's XML name with the attribute "operation", one child element per
// tagged member in member order, lookups as the referenced record's XML keys, list items as
// child elements of the owning object's element.

#include "model/xml/NvXMLDocument.h"
#include <memory>
#include <vector>

class TNvObject;
class TNvObjectProperty;
class TNvLookupProperty;
class TNvCustomObject;
class TNvCustomObjectTable;
class TNvCustomObjectDetail;
class TNvObjectList;
class TNvObjectMasterDataReff;
class TNvClassInfo;
class TNvRecordSet;

// The record state of an operation word: "Add" 0, "Mod" 1, "Del" 2, "Ret" 3 (exact match);
// any other word gives 3.
uint8_t TNvTableModeMask(const QString& operation);

class TNvXMLWriterObj {
public:
    // Raises EDocumentInvalid without a document.
    explicit TNvXMLWriterObj(TNvXMLDocument* document);
    virtual ~TNvXMLWriterObj();
    TNvXMLWriterObj(const TNvXMLWriterObj&) = delete;
    TNvXMLWriterObj& operator=(const TNvXMLWriterObj&) = delete;

    virtual void WriteTable(TNvCustomObjectTable& obj);
    virtual void WriteDetail(TNvCustomObjectDetail& detail);
    // Adds the object's element (under the current element, else as a new element that Finish
    // appends) and writes its members into it.
    void WriteObject(TNvCustomObject& obj, const QString& name);
    void WriteProperty(TNvObjectProperty& prop);
    void WriteLookup(TNvLookupProperty& lookup);
    // CUSTOMERNO for a customer (type 0), VENDORNO for a vendor (type 1), nothing without a type.
    void WritePersonLookup(TNvLookupProperty& lookup);
    void WriteList(TNvObjectList& list);
    void WriteMasterDataReff(TNvObjectMasterDataReff& line);
    // RECORDSET with METADATA (one FIELD per field: name and class) and ROWDATA (one ROW per
    // record, one attribute per field).
    void WriteRecordSet(TNvRecordSet& recordSet);
    // An element of that name with StatusMessage="Unsupported Request".
    void WriteUnsupported(const QString& name);
    // Appends what was written to the document's transaction list, numbering it with
    // REQUESTID when request ids are on.
    void Finish();

    void SetWriteRequestID(bool flag) { FWriteRequestID = flag; }
    bool WriteRequestID() const { return FWriteRequestID; }
    const QString& RequestID() const { return FRequestID; }
    TNvXMLDocument* Document() const { return FDocument; }
    TNvXMLNode* CurrentNode() const { return FCurrentNode; }

private:
    TNvXMLNode* AddElement(const QString& name);
    // Takes an element written in part out of the output again.
    void DiscardElement(TNvXMLNode* parent, TNvXMLNode* element);
    void WriteRecordSetInto(TNvXMLNode* element, TNvRecordSet& recordSet);

    TNvXMLDocument* FDocument;
    TNvXMLNode* FCurrentNode = nullptr;
    QString FRequestID = QStringLiteral("0");
    bool FWriteRequestID = false;
    // Top-level elements written since the last Finish.
    std::vector<std::unique_ptr<TNvXMLNode>> FPending;
};

class TNvXMLReaderObj {
public:
    // The element to read must be given ("Assertion failure"); no document raises
    // EDocumentInvalid.
    TNvXMLReaderObj(TNvXMLDocument* document, TNvXMLNode* node);
    virtual ~TNvXMLReaderObj() = default;
    TNvXMLReaderObj(const TNvXMLReaderObj&) = delete;
    TNvXMLReaderObj& operator=(const TNvXMLReaderObj&) = delete;

    void ReadTable(TNvCustomObjectTable& obj);
    void ReadDetail(TNvCustomObjectDetail& detail);
    void ReadProperty(TNvObjectProperty& prop);
    // Fills only the referenced object's XML keys; the lookup's id is left to the caller.
    void ReadLookup(TNvLookupProperty& lookup);
    void ReadPersonLookup(TNvLookupProperty& lookup);
    void ReadList(TNvObjectList& list);
    void ReadMasterDataReff(TNvObjectMasterDataReff& line);
    // Defines the fields from METADATA (classes other than the record set's field classes are
    // skipped) and appends the ROWDATA rows; an attribute naming no field is the data set's
    // field-not-found error.
    void ReadRecordSet(TNvRecordSet& recordSet);

    // 3 without an "operation" attribute.
    static uint8_t ReadOperation(const TNvXMLNode& node);
    // The first child element of exactly this name under the current element, or null.
    TNvXMLNode* FindChild(const QString& name) const;
    static QString NodeText(const TNvXMLNode* node);

    TNvXMLDocument* Document() const { return FDocument; }
    TNvXMLNode* CurrentNode() const { return FCurrentNode; }

private:
    void ReadObject(TNvCustomObjectTable& obj);

    TNvXMLDocument* FDocument;
    TNvXMLNode* FCurrentNode;
};
