#include "model/xml/NvXMLDocument.h"
#include "model/xml/XmlText.h"
#include "rtl/Format.h"
#include <QtCore/QXmlStreamReader>
#include <algorithm>
#include <cctype>

EDocumentInvalid::EDocumentInvalid() : Exception(XmlText::DOCUMENT_INVALID.Text()) {}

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

// Characters XML 1.0 text cannot hold travel as character references: the carriage return
// (which readers turn into a line feed) and the other control characters. Readers refuse a
// reference to a character XML cannot hold, so LoadFromBytes first rewrites each such reference
// as two private-use characters, Escape and Escape + 0x100 + code, and turns the pairs back
// after reading. Escape itself, wherever it stands in the input, is doubled, so every text a
// user may type, private-use characters included, comes back as it went.
constexpr char16_t Escape = 0xE000;
constexpr char16_t CarriedBase = 0xE100;
constexpr char16_t CarriedNonCharacters = CarriedBase + 0x20; // U+FFFE and U+FFFF follow the controls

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

// The character code XML cannot carry by a reference, or -1.
int CarriedCode(uint code)
{
    if (code < 0x20 && code != 0x09 && code != 0x0A && code != 0x0D)
        return int(CarriedBase + code);
    if (code == 0xFFFE || code == 0xFFFF)
        return int(CarriedNonCharacters + (code - 0xFFFE));
    return -1;
}

// The code of the character reference starting at data[i] ("&#...;"), its end in end; -1 when
// there is none there.
qint64 CharacterReference(const QByteArray& data, qsizetype i, qsizetype& end)
{
    const qsizetype n = data.size();
    if (i + 2 >= n || data[i] != '&' || data[i + 1] != '#')
        return -1;
    qsizetype j = i + 2;
    const bool hex = data[j] == 'x';
    if (hex)
        ++j;
    const qsizetype start = j;
    qint64 code = 0;
    for (; j < n && data[j] != ';'; ++j) {
        const int digit = QByteArray("0123456789abcdef").indexOf(char(std::tolower(static_cast<unsigned char>(data[j]))));
        if (digit < 0 || digit >= (hex ? 16 : 10))
            return -1;
        code = code * (hex ? 16 : 10) + digit;
        if (code > 0x10FFFF)
            return -1;
    }
    if (j >= n || j == start)
        return -1;
    end = j + 1;
    return code;
}

// The input with references to characters XML cannot carry, and every Escape, rewritten as
// pairs of private-use characters. Character data sections hold no references, and comments
// are dropped unread, so only Escape is doubled in those.
QByteArray MapControlReferences(const QByteArray& data)
{
    static const QByteArray escape = QString(QChar(Escape)).toUtf8();
    static const QByteArray doubled = escape + escape;
    if (!data.contains("&#") && !data.contains(escape))
        return data;
    QByteArray out;
    out.reserve(data.size());
    qsizetype i = 0;
    const qsizetype n = data.size();
    const auto copyVerbatimUntil = [&](const char* close) {
        const qsizetype stop = data.indexOf(close, i);
        const qsizetype end = stop < 0 ? n : stop + qsizetype(qstrlen(close));
        out += QByteArray(data.constData() + i, end - i).replace(escape, doubled);
        i = end;
    };
    while (i < n) {
        if (data[i] == '<' && data.mid(i, 9) == "<![CDATA[") {
            copyVerbatimUntil("]]>");
            continue;
        }
        if (data[i] == '<' && data.mid(i, 4) == "<!--") {
            copyVerbatimUntil("-->");
            continue;
        }
        if (data[i] == escape[0] && data.mid(i, escape.size()) == escape) {
            out += doubled;
            i += escape.size();
            continue;
        }
        qsizetype end = 0;
        const qint64 code = data[i] == '&' ? CharacterReference(data, i, end) : -1;
        if (code == Escape) {
            out += doubled;
            i = end;
            continue;
        }
        const int carried = code < 0 ? -1 : CarriedCode(uint(code));
        if (carried >= 0) {
            out += escape;
            out += QString(QChar(char16_t(carried))).toUtf8();
            i = end;
            continue;
        }
        out += data[i++];
    }
    return out;
}

// Turns the pairs of MapControlReferences back into the characters they carry.
QString UnmapControls(const QString& text)
{
    if (!text.contains(QChar(Escape)))
        return text;
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        const char16_t next = i + 1 < n ? text[i + 1].unicode() : 0;
        if (c == Escape && next == Escape) {
            out += QChar(Escape);
            ++i;
        } else if (c == Escape && next >= CarriedBase && next < CarriedNonCharacters) {
            out += QChar(char16_t(next - CarriedBase));
            ++i;
        } else if (c == Escape && (next == CarriedNonCharacters || next == CarriedNonCharacters + 1)) {
            out += QChar(char16_t(0xFFFE + (next - CarriedNonCharacters)));
            ++i;
        } else {
            out += QChar(c);
        }
    }
    return out;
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
        throw EDocumentInvalid(XmlText::DOCUMENT_INVALID.Text() + QStringLiteral(": ") +
                               Format(XmlText::DOCUMENT_TOO_LARGE.Text(), {QString::number(limits.MaxBytes)}));
    const QByteArray mapped = nvxmldoc::MapControlReferences(data);
    QXmlStreamReader r(mapped);
    std::unique_ptr<TNvXMLDocument> doc;
    TNvXMLNode* current = nullptr;
    int depth = 0;
    // The text of each open element, gathered in place: an element with many children gets
    // layout between each two of them, and copying it for every piece would cost the square.
    std::vector<QString> texts;
    while (!r.atEnd()) {
        switch (r.readNext()) {
        case QXmlStreamReader::StartElement: {
            if (++depth > limits.MaxDepth)
                throw EDocumentInvalid(XmlText::DOCUMENT_INVALID.Text() + QStringLiteral(": ") +
                                       Format(XmlText::DOCUMENT_TOO_DEEP.Text(), {QString::number(limits.MaxDepth)}));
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
            texts.emplace_back();
            break;
        }
        case QXmlStreamReader::EndElement:
            --depth;
            if (current && !texts.empty()) {
                // Blanks between child elements are layout, not text.
                const QString text = std::move(texts.back());
                texts.pop_back();
                if (current->ChildCount() == 0 || !text.trimmed().isEmpty())
                    current->SetText(nvxmldoc::UnmapControls(text));
            }
            current = current ? current->Parent() : nullptr;
            break;
        case QXmlStreamReader::Characters:
            if (current && !texts.empty())
                texts.back() += r.text();
            break;
        case QXmlStreamReader::DTD:
            // Entities of outside resources are never read: their references would drop out of
            // the values without a word, so a document declaring one is not taken.
            for (const QXmlStreamEntityDeclaration& e : r.entityDeclarations())
                if (!e.systemId().isEmpty() || !e.publicId().isEmpty())
                    throw EDocumentInvalid();
            break;
        case QXmlStreamReader::EntityReference:
            // An entity the reader cannot resolve (one of an outside document type).
            throw EDocumentInvalid();
        default:
            break;
        }
    }
    if (r.hasError() || !doc)
        throw EDocumentInvalid();
    return doc;
}
