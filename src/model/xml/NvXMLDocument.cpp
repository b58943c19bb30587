#include "model/xml/NvXMLDocument.h"
#include <QtCore/QXmlStreamReader>
#include <algorithm>
#include <cctype>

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

TNvXMLNode::~TNvXMLNode()
{
    std::vector<std::unique_ptr<TNvXMLNode>> pending = std::move(FChildren);
    while (!pending.empty()) {
        std::unique_ptr<TNvXMLNode> node = std::move(pending.back());
        pending.pop_back();
        for (auto& c : node->FChildren)
            pending.push_back(std::move(c));
        node->FChildren.clear();
    }
}

TNvXMLNode* TNvXMLNode::AddChild(const QString& name) { return AppendChild(std::make_unique<TNvXMLNode>(name)); }

TNvXMLNode* TNvXMLNode::AppendChild(std::unique_ptr<TNvXMLNode> node)
{
    node->FParent = this;
    node->FIndex = FChildren.size();
    FChildren.push_back(std::move(node));
    return FChildren.back().get();
}

void TNvXMLNode::RemoveChild(TNvXMLNode* child)
{
    if (!child || child->FParent != this || child->FIndex >= FChildren.size())
        return;
    FChildren.erase(FChildren.begin() + ptrdiff_t(child->FIndex));
    for (size_t i = 0; i < FChildren.size(); ++i)
        FChildren[i]->FIndex = i;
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
    return FIndex + 1 < siblings.size() ? siblings[FIndex + 1].get() : nullptr;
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

// Characters XML 1.0 text cannot hold as they are travel as character references: the
// carriage return (which readers turn into a line feed) and the other control characters.
// Readers refuse a reference to a control character, so LoadFromBytes reads those through
// the private-use characters U+E000 + code and turns them back.
constexpr char16_t ControlBase = 0xE000;

bool NeedsReference(char16_t c, bool attribute)
{
    if (c == u'\r')
        return true;
    if (c == u'\t' || c == u'\n')
        return attribute;
    return c < 0x20 || c == 0xFFFE || c == 0xFFFF;
}

QString Escaped(const QString& text, bool attribute)
{
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        switch (c) {
        case u'&': out += QLatin1String("&amp;"); continue;
        case u'<': out += QLatin1String("&lt;"); continue;
        case u'>': out += QLatin1String("&gt;"); continue;
        case u'"':
            if (attribute) { out += QLatin1String("&quot;"); continue; }
            break;
        default: break;
        }
        if (NeedsReference(c, attribute))
            out += QStringLiteral("&#%1;").arg(int(c));
        else
            out += ch;
    }
    return out;
}

void WriteNode(QString& out, const TNvXMLNode& root, int indent)
{
    // Depth first without recursion: (node, next child to write).
    std::vector<std::pair<const TNvXMLNode*, int>> stack{{&root, -1}};
    while (!stack.empty()) {
        auto& [node, next] = stack.back();
        const int depth = indent + int(stack.size()) - 1;
        if (next < 0) {
            out += QString(depth * 4, QLatin1Char(' ')) + QLatin1Char('<') + node->NodeName();
            for (const auto& a : node->Attributes())
                out += QLatin1Char(' ') + a.first + QLatin1String("=\"") + Escaped(a.second, true) + QLatin1Char('"');
            if (node->ChildCount() == 0 && node->Text().isEmpty()) {
                out += QLatin1String("/>\n");
                stack.pop_back();
                continue;
            }
            out += QLatin1Char('>') + Escaped(node->Text(), false);
            next = 0;
            if (node->ChildCount() > 0)
                out += QLatin1Char('\n');
        }
        if (next < node->ChildCount()) {
            const TNvXMLNode* child = node->Child(next++);
            stack.emplace_back(child, -1);
            continue;
        }
        if (node->ChildCount() > 0)
            out += QString(depth * 4, QLatin1Char(' '));
        out += QLatin1String("</") + node->NodeName() + QLatin1String(">\n");
        stack.pop_back();
    }
}

// Character references to control characters become private-use characters the reader accepts.
QByteArray MapControlReferences(const QByteArray& data)
{
    if (!data.contains("&#"))
        return data;
    QByteArray out;
    out.reserve(data.size());
    qsizetype i = 0;
    const qsizetype n = data.size();
    while (i < n) {
        if (data[i] == '&' && i + 2 < n && data[i + 1] == '#') {
            qsizetype j = i + 2;
            const bool hex = j < n && (data[j] == 'x' || data[j] == 'X');
            if (hex) ++j;
            const qsizetype start = j;
            while (j < n && j - start < 8 && std::isxdigit(static_cast<unsigned char>(data[j])))
                ++j;
            if (j < n && data[j] == ';' && j > start) {
                bool ok = false;
                const uint code = data.mid(start, j - start).toUInt(&ok, hex ? 16 : 10);
                if (ok && code < 0x20 && code != 0x09 && code != 0x0A && code != 0x0D) {
                    out += QString(QChar(char16_t(ControlBase + code))).toUtf8();
                    i = j + 1;
                    continue;
                }
            }
        }
        out += data[i++];
    }
    return out;
}

QString UnmapControls(QString text)
{
    for (QChar& ch : text)
        if (ch.unicode() > ControlBase && ch.unicode() < ControlBase + 0x20)
            ch = QChar(char16_t(ch.unicode() - ControlBase));
    return text;
}

} // namespace nvxmldoc

QByteArray TNvXMLDocument::SaveToBytes() const
{
    QString out = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    nvxmldoc::WriteNode(out, *FRoot, 0);
    return out.toUtf8();
}

TNvXMLLimits& TNvXMLDocument::Limits()
{
    static TNvXMLLimits limits;
    return limits;
}

std::unique_ptr<TNvXMLDocument> TNvXMLDocument::LoadFromBytes(const QByteArray& data, const QString& listName)
{
    const TNvXMLLimits& limits = Limits();
    if (data.size() > limits.MaxBytes)
        throw EDocumentInvalid(QStringLiteral("Invalid Document: larger than %1 bytes").arg(limits.MaxBytes));
    const QByteArray mapped = nvxmldoc::MapControlReferences(data);
    QXmlStreamReader r(mapped);
    std::unique_ptr<TNvXMLDocument> doc;
    TNvXMLNode* current = nullptr;
    int depth = 0;
    while (!r.atEnd()) {
        switch (r.readNext()) {
        case QXmlStreamReader::StartElement: {
            if (++depth > limits.MaxDepth)
                throw EDocumentInvalid(QStringLiteral("Invalid Document: elements nested deeper than %1 levels").arg(limits.MaxDepth));
            const QString name = r.qualifiedName().toString();
            TNvXMLNode* node;
            if (!doc) {
                doc = std::make_unique<TNvXMLDocument>(name, listName);
                node = &doc->Root();
            } else {
                node = current->AddChild(name);
            }
            for (const QXmlStreamAttribute& a : r.attributes())
                node->SetAttribute(a.qualifiedName().toString(), nvxmldoc::UnmapControls(a.value().toString()));
            current = node;
            break;
        }
        case QXmlStreamReader::EndElement:
            --depth;
            // Blanks between child elements are layout, not text.
            if (current && current->ChildCount() > 0 && current->Text().trimmed().isEmpty())
                current->SetText(QString());
            current = current ? current->Parent() : nullptr;
            break;
        case QXmlStreamReader::Characters:
            if (current)
                current->SetText(current->Text() + nvxmldoc::UnmapControls(r.text().toString()));
            break;
        default:
            break;
        }
    }
    if (r.hasError() || !doc)
        throw EDocumentInvalid();
    return doc;
}
