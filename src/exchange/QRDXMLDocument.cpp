/*
 * Reads the error policy from its text and makes, wraps and empties exchange documents, whose data
 * stays in the TNvXMLDocument.
 */
#include "exchange/QRDXMLDocument.h"

TOnErrorMode OnErrorModeOf(const QString& value)
{
    const QString upper = value.toUpper();
    if (upper == QLatin1String("ROLLBACK"))
        return TOnErrorMode::Rollback;
    if (upper == QLatin1String("STOP"))
        return TOnErrorMode::Stop;
    return TOnErrorMode::Continue;
}

void TXMLQRDXMLType::Clear()
{
    TNvXMLNode& root = Root();
    // Children go from the last to the first, so the index stays valid as the count shrinks.
    while (root.ChildCount() > 0)
        root.RemoveChild(root.Child(root.ChildCount() - 1));
    root.ClearAttributes();
}

std::unique_ptr<TNvXMLDocument> NewQRDXML()
{
    return std::make_unique<TNvXMLDocument>(QStringLiteral("QRDXML"), QStringLiteral("TRANSACTIONS"));
}

TXMLQRDXMLType GetQRDXML(TNvXMLDocument& document) { return TXMLQRDXMLType(document); }
