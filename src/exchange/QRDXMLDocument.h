#pragma once
// The exchange document between company files: the root "QRDXML" with the sending file's
// history number, branch and accountant's-copy identifier, and "TRANSACTIONS" with its error
// policy holding one element per business object. The bindings are views onto the elements of
// a TNvXMLDocument and own nothing.

#include "model/xml/NvXMLDocument.h"
#include <QtCore/QString>
#include <memory>

// The error policy of "OnError": each transaction on its own, all or nothing, or stop at the
// first failure.
enum class TOnErrorMode { Continue = 0, Rollback = 1, Stop = 2 };

// "CONTINUE", "ROLLBACK" or "STOP" in any letter case; an empty or any other value is Continue.
TOnErrorMode OnErrorModeOf(const QString& value);

class TXMLTRANSACTIONSType {
public:
    explicit TXMLTRANSACTIONSType(TNvXMLNode* node) : FNode(node) {}
    QString OnError() const { return FNode->Attribute(QStringLiteral("OnError")); }
    void SetOnError(const QString& value) { FNode->SetAttribute(QStringLiteral("OnError"), value); }
    TOnErrorMode Mode() const { return OnErrorModeOf(OnError()); }
    int Count() const { return FNode->ChildCount(); }
    TNvXMLNode* Item(int i) const { return FNode->Child(i); }
    TNvXMLNode* Node() const { return FNode; }

private:
    TNvXMLNode* FNode;
};

class TXMLQRDXMLType {
public:
    explicit TXMLQRDXMLType(TNvXMLDocument& document) : FDocument(&document) {}
    QString Version() const { return Root().Attribute(QStringLiteral("version")); }
    void SetVersion(const QString& v) { Root().SetAttribute(QStringLiteral("version"), v); }
    // 0 when missing or no number.
    int EximID() const { return Root().Attribute(QStringLiteral("EximID")).trimmed().toInt(); }
    void SetEximID(int id) { Root().SetAttribute(QStringLiteral("EximID"), QString::number(id)); }
    QString BranchCode() const { return Root().Attribute(QStringLiteral("BranchCode")); }
    void SetBranchCode(const QString& v) { Root().SetAttribute(QStringLiteral("BranchCode"), v); }
    QString ACCOUNTANTCOPYID() const { return Root().Attribute(QStringLiteral("ACCOUNTANTCOPYID")); }
    void SetACCOUNTANTCOPYID(const QString& v) { Root().SetAttribute(QStringLiteral("ACCOUNTANTCOPYID"), v); }
    // Created on first use.
    TXMLTRANSACTIONSType TRANSACTIONS() const { return TXMLTRANSACTIONSType(&FDocument->TransactionList()); }
    // Removes every attribute and child of the root.
    void Clear();
    TNvXMLNode& Root() const { return FDocument->Root(); }

private:
    TNvXMLDocument* FDocument;
};

// A new empty exchange document.
std::unique_ptr<TNvXMLDocument> NewQRDXML();
TXMLQRDXMLType GetQRDXML(TNvXMLDocument& document);
