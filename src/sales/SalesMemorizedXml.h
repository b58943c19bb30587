#pragma once
// Reading and writing the fields of a memorized sales document: one element per value, empty
// values left out; a value that does not read back is an invalid document.

#include "model/xml/NvXMLDocument.h"
#include "rtl/Currency.h"
#include "rtl/SysUtils.h"

#include <QtCore/QString>

namespace salesmemorized {

// The list a memorized document's snapshot keeps its document in.
inline const QString ListName = QStringLiteral("TRANSACTIONS");

inline void Put(TNvXMLNode& parent, const QString& name, const QString& value)
{
    if (!value.isEmpty())
        parent.AddChild(name)->SetText(value);
}

inline void PutAmount(TNvXMLNode& parent, const QString& name, Currency value) { Put(parent, name, value.ToString()); }

inline void PutId(TNvXMLNode& parent, const QString& name, int id)
{
    Put(parent, name, id > 0 ? QString::number(id) : QString());
}

inline QString TextOf(const TNvXMLNode& parent, const QString& name)
{
    const TNvXMLNode* child = parent.FirstChild(name);
    return child ? child->Text() : QString();
}

inline Currency AmountOf(const TNvXMLNode& parent, const QString& name)
{
    const QString text = TextOf(parent, name);
    Currency value;
    if (!text.isEmpty() && !Currency::TryFromString(text, value))
        throw EDocumentInvalid();
    return value;
}

inline int IdOf(const TNvXMLNode& parent, const QString& name)
{
    const QString text = TextOf(parent, name);
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const int id = text.toInt(&ok);
    if (!ok)
        throw EDocumentInvalid();
    return id;
}

inline QString TextOf(const TNvXMLNode& parent, const char* name) { return TextOf(parent, QString::fromLatin1(name)); }
inline Currency AmountOf(const TNvXMLNode& parent, const char* name) { return AmountOf(parent, QString::fromLatin1(name)); }
inline int IdOf(const TNvXMLNode& parent, const char* name) { return IdOf(parent, QString::fromLatin1(name)); }

} // namespace salesmemorized
