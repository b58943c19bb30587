#pragma once
// A small XML document tree for the exchange of business objects: elements with ordered
// attributes, text and child elements, read and written through Qt's XML stream classes.

#include "rtl/SysUtils.h"
#include <QtCore/QString>
#include <memory>
#include <utility>
#include <vector>

// A document that a writer or reader cannot work on.
class EDocumentInvalid : public Exception {
public:
    // "Invalid Document" in the program's language.
    EDocumentInvalid();
    explicit EDocumentInvalid(const QString& message) : Exception(message) {}
};

// What a document read from outside may hold at most; larger or deeper input is refused
// before it costs more memory or stack.
struct TNvXMLLimits {
    qint64 MaxBytes = 256LL * 1024 * 1024;
    int MaxDepth = 256;
};

class TNvXMLNode {
public:
    explicit TNvXMLNode(const QString& name) : FName(name) {}
    // Frees the subtree without recursion, however deep it is.
    ~TNvXMLNode();
    TNvXMLNode(const TNvXMLNode&) = delete;
    TNvXMLNode& operator=(const TNvXMLNode&) = delete;

    // The name as written, with its prefix when it has one.
    const QString& NodeName() const { return FName; }
    // The name without a namespace prefix.
    QString LocalName() const;
    TNvXMLNode* Parent() const { return FParent; }

    // The element's own text (not that of its children).
    const QString& Text() const { return FText; }
    void SetText(const QString& text) { FText = text; }

    bool HasAttribute(const QString& name) const;
    QString Attribute(const QString& name) const;
    // Replaces the value of an existing attribute, else appends it.
    void SetAttribute(const QString& name, const QString& value);
    const std::vector<std::pair<QString, QString>>& Attributes() const { return FAttributes; }
    void ClearAttributes() { FAttributes.clear(); }

    int ChildCount() const { return int(FChildren.size()); }
    // 0-based.
    TNvXMLNode* Child(int i) const { return FChildren.at(size_t(i)).get(); }
    TNvXMLNode* AddChild(const QString& name);
    TNvXMLNode* AppendChild(std::unique_ptr<TNvXMLNode> node);
    // The first child of exactly this name, or null.
    TNvXMLNode* FirstChild(const QString& name) const;
    // The element after this one under the same parent, or null.
    TNvXMLNode* NextSibling() const;
    // Removes and frees a child.
    void RemoveChild(TNvXMLNode* child);

private:
    QString FName;
    QString FText;
    std::vector<std::pair<QString, QString>> FAttributes;
    std::vector<std::unique_ptr<TNvXMLNode>> FChildren;
    TNvXMLNode* FParent = nullptr;
    size_t FIndex = 0; // position under the parent
};

// A document with a root element and the list element that receives the written objects
// (the root itself when no list name is given).
class TNvXMLDocument {
public:
    explicit TNvXMLDocument(const QString& rootName, const QString& listName = QString());
    TNvXMLDocument(const TNvXMLDocument&) = delete;
    TNvXMLDocument& operator=(const TNvXMLDocument&) = delete;

    TNvXMLNode& Root() const { return *FRoot; }
    // The list element, created under the root on first use.
    TNvXMLNode& TransactionList();
    const QString& ListName() const { return FListName; }
    // A new element that belongs to no parent yet.
    std::unique_ptr<TNvXMLNode> CreateElement(const QString& name) const;

    // UTF-8 text with an XML declaration, indented.
    QByteArray SaveToBytes() const;
    // Raises EDocumentInvalid for text that is not well-formed, and for text larger or nested
    // deeper than the limits (with a message that says so). Characters that XML 1.0 cannot
    // carry (carriage returns, control characters) were written as character references and
    // come back as they were.
    static std::unique_ptr<TNvXMLDocument> LoadFromBytes(const QByteArray& data, const QString& listName = QString());
    // The limits of LoadFromBytes for this program.
    static TNvXMLLimits& Limits();

private:
    std::unique_ptr<TNvXMLNode> FRoot;
    QString FListName;
};
