#include "model/xml/NvXMLDocument.h"
#include <QtCore/QXmlStreamReader>
#include <QtCore/QXmlStreamWriter>
#include <algorithm>

QString TNvXMLNode::LocalName() const
{
    const int colon = FName.indexOf(QLatin1Char(':'));
    return colon >= 0 ? FName.mid(colon + 1) : FName;
}

bool TNvXMLNode::HasAttribute(const QString& name) const
{
    return std::any_of(FAttributes.begin(), FAttributes.end(), [&](const auto& a) { return a.first == name; });
}

QString TNvXMLNode::Attribute(const QString& name) const
{
    for (const auto& a : FAttributes)
        if (a.first == name)
            return a.second;
    return QString();
}

void TNvXMLNode::SetAttribute(const QString& name, const QString& value)
{
    for (auto& a : FAttributes)
        if (a.first == name) {
            a.second = value;
            return;
        }
    FAttributes.emplace_back(name, value);
}

TNvXMLNode* TNvXMLNode::AddChild(const QString& name) { return AppendChild(std::make_unique<TNvXMLNode>(name)); }

TNvXMLNode* TNvXMLNode::AppendChild(std::unique_ptr<TNvXMLNode> node)
{
    node->FParent = this;
    FChildren.push_back(std::move(node));
    return FChildren.back().get();
}

TNvXMLNode* TNvXMLNode::FirstChild(const QString& name) const
{
    for (const auto& c : FChildren)
        if (c->FName == name)
            return c.get();
    return nullptr;
}

TNvXMLNode* TNvXMLNode::NextSibling() const
{
    if (!FParent)
        return nullptr;
    const auto& siblings = FParent->FChildren;
    for (size_t i = 0; i + 1 < siblings.size(); ++i)
        if (siblings[i].get() == this)
            return siblings[i + 1].get();
    return nullptr;
}

// ------------------------------------------------------------------ document

TNvXMLDocument::TNvXMLDocument(const QString& rootName, const QString& listName)
    : FRoot(std::make_unique<TNvXMLNode>(rootName)), FListName(listName)
{
}

TNvXMLNode& TNvXMLDocument::TransactionList()
{
    if (FListName.isEmpty())
        return *FRoot;
    if (TNvXMLNode* list = FRoot->FirstChild(FListName))
        return *list;
    return *FRoot->AddChild(FListName);
}

std::unique_ptr<TNvXMLNode> TNvXMLDocument::CreateElement(const QString& name) const
{
    return std::make_unique<TNvXMLNode>(name);
}

namespace nvxmldoc {

void WriteNode(QXmlStreamWriter& w, const TNvXMLNode& node)
{
    w.writeStartElement(node.NodeName());
    for (const auto& a : node.Attributes())
        w.writeAttribute(a.first, a.second);
    if (!node.Text().isEmpty())
        w.writeCharacters(node.Text());
    for (int i = 0; i < node.ChildCount(); ++i)
        WriteNode(w, *node.Child(i));
    w.writeEndElement();
}

} // namespace nvxmldoc

QByteArray TNvXMLDocument::SaveToBytes() const
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    nvxmldoc::WriteNode(w, *FRoot);
    w.writeEndDocument();
    return out;
}

std::unique_ptr<TNvXMLDocument> TNvXMLDocument::LoadFromBytes(const QByteArray& data, const QString& listName)
{
    QXmlStreamReader r(data);
    std::unique_ptr<TNvXMLDocument> doc;
    TNvXMLNode* current = nullptr;
    while (!r.atEnd()) {
        switch (r.readNext()) {
        case QXmlStreamReader::StartElement: {
            const QString name = r.qualifiedName().toString();
            TNvXMLNode* node;
            if (!doc) {
                doc = std::make_unique<TNvXMLDocument>(name, listName);
                node = &doc->Root();
            } else {
                node = current->AddChild(name);
            }
            for (const QXmlStreamAttribute& a : r.attributes())
                node->SetAttribute(a.qualifiedName().toString(), a.value().toString());
            current = node;
            break;
        }
        case QXmlStreamReader::EndElement:
            // Blanks between child elements are layout, not text.
            if (current && current->ChildCount() > 0 && current->Text().trimmed().isEmpty())
                current->SetText(QString());
            current = current ? current->Parent() : nullptr;
            break;
        case QXmlStreamReader::Characters:
            if (current)
                current->SetText(current->Text() + r.text().toString());
            break;
        default:
            break;
        }
    }
    if (r.hasError() || !doc)
        throw EDocumentInvalid();
    return doc;
}
