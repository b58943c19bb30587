/*
 * Keeps a report definition as an XML tree in a QDomDocument and gives typed access to it through
 * light handles. A document class parses text against a table of element types, and its root node
 * leads to child nodes and lists that work directly on the shared tree, so a change made through
 * one handle shows in the others. Reading is lenient: empty elements fall back to the defaults in
 * the tables. Loading is strict and refuses unknown, repeated or malformed elements. Wrong element
 * names or kinds in calling code raise EAssertionFailed, while bad data raises the definition or
 * conversion errors.
 */
#include "reports/framework/ReportDefinition.h"

#include <algorithm>

#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UtilitySettings.h"
#include "reports/framework/ReportFrameworkText.h"
#include "rtl/Format.h"

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QXmlStreamReader>
#include <QtCore/QXmlStreamWriter>

#include <vector>

using namespace ReportDefinitionTypes;
namespace Txt = ReportFrameworkText;

namespace {

QString RptLatin(const char* s)
{
    return QLatin1String(s);
}

// Characters an XML 1.0 document can hold.
bool RptIsXmlText(const QString& text)
{
    // Walks UTF-16 units, not characters. A character beyond the first 65536 arrives as a high and
    // a low surrogate and passes as a pair; either half alone is refused, as are control
    // characters other than tab, line feed and carriage return.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r')
            return false;
        if (c == 0xFFFE || c == 0xFFFF)
            return false;
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 >= text.size() || !QChar::isLowSurrogate(text[i + 1].unicode()))
                return false;
            // Steps over the low half just checked; otherwise the next turn would take it for a
            // lone surrogate and refuse valid text.
            ++i;
        } else if (QChar::isLowSurrogate(c)) {
            return false;
        }
    }
    return true;
}

QDomElement RptFirstChild(const QDomElement& parent, const QString& name)
{
    // Looks at direct children and takes the first match, so an element of the same name deeper in
    // the tree is not found by mistake.
    for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        if (e.tagName() == name)
            return e;
    return {};
}

QString RptElementText(const QDomElement& e)
{
    // A value may be split over several text and CDATA nodes, so the pieces are joined. Child
    // elements are passed over, and a null element gives an empty string.
    QString t;
    for (QDomNode n = e.firstChild(); !n.isNull(); n = n.nextSibling())
        if (n.isText() || n.isCDATASection())
            t += n.toCharacterData().data();
    return t;
}

void RptSetElementText(QDomElement& e, const QString& text)
{
    // Drops whatever the element held, child elements included. With empty text the element stays
    // in place but empty, which the reading methods treat as "not set" and answer with a default.
    while (!e.firstChild().isNull())
        e.removeChild(e.firstChild());
    if (!text.isEmpty())
        e.appendChild(e.ownerDocument().createTextNode(text));
}

bool RptIsIntegerKind(TRptKind k)
{
    // Frames, alignments and orientations are stored as numbers too, so the loader checks them as
    // integers against the Min and Max of their definition.
    return k == TRptKind::Integer || k == TRptKind::Frame || k == TRptKind::Alignment || k == TRptKind::Orientation;
}

QString RptElementPath(const QDomElement& e)
{
    // Climbs from the element to the root and puts each name in front. The climb ends at the
    // document node, which is no element. The resulting path, such as A/B/C, tells the user where
    // a bad value stands.
    QStringList parts;
    for (QDomNode n = e; n.isElement(); n = n.parentNode())
        parts.prepend(n.toElement().tagName());
    return parts.join(u'/');
}

} // namespace

// ------------------------------------------------------------------------------ dates, frame

QString RptDateToText(TDateTime date)
{
    // Writes day, month and year in that fixed order without leading zeros, whatever the regional
    // settings are: 5 March 2024 becomes "5/3/2024". RptTryReadDate reads the same order back. The
    // time of day is not kept.
    int y = 0, m = 0, d = 0;
    DecodeDate(date, y, m, d);
    return QStringLiteral("%1/%2/%3").arg(d).arg(m).arg(y);
}

bool RptTryReadDate(const QString& text, TDateTime& date)
{
    // Needs exactly three parts, day first, and accepts spaces around them. The date argument is
    // changed on success alone, so a caller can rely on its earlier value after a false return.
    const QStringList parts = text.trimmed().split(u'/');
    if (parts.size() != 3)
        return false;
    int v[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        const QString p = parts[i].trimmed();
        // Day and month take one or two digits, the year up to four. A year of three digits is
        // therefore taken as written and is not expanded.
        if (p.isEmpty() || p.size() > (i == 2 ? 4 : 2))
            return false;
        // Tests for plain ASCII digits, which rules out signs and the digits of other scripts
        // before toInt is called.
        for (QChar c : p)
            if (c < u'0' || c > u'9')
                return false;
        v[i] = p.toInt();
    }
    // A year of one or two digits falls in the hundred years the user's settings give.
    if (parts[2].trimmed().size() <= 2)
        v[2] = ExpandTwoDigitYear(v[2], FormatSettings().TwoDigitYearCenturyWindow, QDate::currentDate().year());
    // QDate does the calendar check, so "31/2/2024" passes the digit tests but is refused here.
    const QDate q(v[2], v[1], v[0]);
    if (!q.isValid() || v[2] < 1)
        return false;
    date = TDateTime::FromQDate(q);
    return true;
}

int TRptFrame::ToNumber() const noexcept
{
    // One bit for each side: a frame with left and right lines gives 1 + 4 = 5. FromNumber takes
    // the sum apart again.
    return (Left ? 1 : 0) + (Top ? 2 : 0) + (Right ? 4 : 0) + (Bottom ? 8 : 0);
}

TRptFrame TRptFrame::FromNumber(int n) noexcept
{
    // Takes off the largest side first. For 10, the 8 sets Bottom and the remaining 2 sets Top,
    // leaving 0, so Left and Right stay off. Zero or a negative number gives no frame, and a
    // number above 15 sets all four sides, because the rest left after each step is still large
    // enough for the next.
    TRptFrame f;
    if (n >= 8) {
        f.Bottom = true;
        n -= 8;
    }
    if (n >= 4) {
        f.Right = true;
        n -= 4;
    }
    if (n >= 2) {
        f.Top = true;
        n -= 2;
    }
    if (n > 0)
        f.Left = true;
    return f;
}

// ------------------------------------------------------------------------------ TRptNode

const TRptElementDef& TRptNode::Def(const char* name, std::initializer_list<TRptKind> kinds) const
{
    // The gate through which the node's reading and writing methods look up an element by name. It
    // confirms that the node is bound, that its type knows the name and that the definition is of
    // a kind the caller can handle. An empty list of kinds accepts all of them. Failures here are
    // mistakes in the calling code, not in the report, hence the assertion.
    if (IsNull())
        throw EAssertionFailed(QStringLiteral("Report definition: %1 read on no element").arg(RptLatin(name)));
    const TRptElementDef* d = FType->Find(name);
    if (!d)
        throw EAssertionFailed(QStringLiteral("Report definition: %1 has no element %2").arg(RptLatin(FType->ClassName), RptLatin(name)));
    if (kinds.size() != 0) {
        bool ok = false;
        for (TRptKind k : kinds)
            ok = ok || k == d->Kind;
        if (!ok)
            throw EAssertionFailed(QStringLiteral("Report definition: %1.%2 is of another kind").arg(RptLatin(FType->ClassName), RptLatin(name)));
    }
    return *d;
}

QDomElement TRptNode::ValueElement(const TRptElementDef& def) const
{
    // Returns the child that holds the value and appends an empty one when it is absent. The
    // reading methods come through here too, so reading a value that was not there adds an empty
    // element to the tree even though the method is const. Use Has to ask without adding.
    const QString name = RptLatin(def.Name);
    QDomElement e = RptFirstChild(FElement, name);
    if (e.isNull()) {
        e = FElement.ownerDocument().createElement(name);
        FElement.appendChild(e);
    }
    return e;
}

void TRptNode::Store(const TRptElementDef& def, const QString& text) const
{
    // The text is checked before ValueElement is called, so a refused value neither adds an
    // element nor disturbs the old text. The typed setters all end here, which keeps characters
    // that XML cannot hold out of their values.
    if (!RptIsXmlText(text))
        throw EReportDefinitionError(Txt::DEF_BAD_CHARACTER.Text().arg(RptElementPath(FElement) + u'/' + RptLatin(def.Name)));
    QDomElement e = ValueElement(def);
    RptSetElementText(e, text);
}

bool TRptNode::Has(const char* name) const
{
    // Asks whether the element is present, not whether it holds text: an element that a getter
    // added empty counts as present. A null node answers false, and the name is not checked
    // against the type.
    return !IsNull() && !RptFirstChild(FElement, RptLatin(name)).isNull();
}

QString TRptNode::RawText(const char* name) const
{
    const TRptElementDef& d = Def(name, {});
    // Containers and text lists have no single text of their own. For other kinds the stored text
    // is returned as it stands, with no default and no conversion, so a caller can tell "empty"
    // from "equal to the default".
    if (d.Kind == TRptKind::Single || d.Kind == TRptKind::Repeated || d.Kind == TRptKind::TextList)
        throw EAssertionFailed(QStringLiteral("Report definition: %1 is no value").arg(RptLatin(name)));
    return RptElementText(ValueElement(d));
}

QString TRptNode::Text(const char* name) const
{
    const TRptElementDef& d = Def(name, {TRptKind::Text, TRptKind::Value});
    const QString t = RptElementText(ValueElement(d));
    if (!t.isEmpty())
        return t;
    // An empty text stands for a default that may depend on the running program: a caption in the
    // current language or the separators in force. It is worked out at each reading and not
    // stored, so the same definition can answer differently under other settings.
    switch (d.Special) {
    case TRptSpecial::AllCaption:
        return ProjectResourceString::STR_ALL_FOR_CBO.Text();
    case TRptSpecial::RegionalDecimal:
        return QString(FormatSettings().DecimalSeparator);
    case TRptSpecial::RegionalThousands:
        return QString(FormatSettings().ThousandSeparator);
    default:
        return RptLatin(d.Default);
    }
}

void TRptNode::SetText(const char* name, const QString& value) const
{
    const TRptElementDef& d = Def(name, {TRptKind::Text, TRptKind::Value});
    Store(d, value);
    // A table's alias follows its name; a caller that wants another alias writes it afterwards.
    if (FType == &Type_TABLE && qstrcmp(name, "TABLENAME") == 0)
        Store(Def("ALIASTABLENAME", {TRptKind::Text}), value);
}

int TRptNode::Integer(const char* name) const
{
    const TRptElementDef& d = Def(name, {TRptKind::Integer});
    const QString t = RptElementText(ValueElement(d));
    if (t.trimmed().isEmpty()) {
        // Blank text is resolved by the definition. A required number fails, the two aging values
        // come from the company preferences, and the rest use the default in the table, or 0 when
        // that default is empty.
        switch (d.Special) {
        case TRptSpecial::Required:
            throw EConvertError(Txt::DEF_NO_INTEGER.Text().arg(RptElementPath(FElement) + u'/' + RptLatin(name)));
        case TRptSpecial::CompanyAgingRange: {
            const TPreferenceData* p = GetPreferenceData();
            // Without preferences, or with a range of zero or less, 30 is used: an AgingRange of
            // 45 gives 45, and 0 gives 30.
            return p && p->AgingRange > 0 ? p->AgingRange : 30;
        }
        case TRptSpecial::CompanyAgingType: {
            const TPreferenceData* p = GetPreferenceData();
            // Gives 0 when the preferences age from the due date, and 1 otherwise, including when
            // there are no preferences.
            return p && p->AgingFromDue ? 0 : 1;
        }
        default:
            return *d.Default ? QByteArray(d.Default).toInt() : 0;
        }
    }
    int v = 0;
    if (!TryDecimalStrToInt(t, v))
        throw EConvertError(Txt::DEF_READ_INTEGER.Text().arg(t, RptElementPath(FElement) + u'/' + RptLatin(name)));
    // The loader refuses numbers outside Min and Max, but a tree can also be filled through
    // SetInteger or come from a caller's own QDomDocument, so the range is applied again here.
    // With limits of 0 and 10, a stored 12 reads as 10.
    return std::clamp(v, d.Min, d.Max);
}

void TRptNode::SetInteger(const char* name, int value) const
{
    Store(Def(name, {TRptKind::Integer}), QString::number(value));
}

bool TRptNode::Flag(const char* name) const
{
    const TRptElementDef& d = Def(name, {TRptKind::Flag, TRptKind::FlagAnyCase});
    const QString t = RptElementText(ValueElement(d));
    // An empty element takes the default of the table. Any other text that is not a "yes" counts
    // as false, with no error. A plain Flag must match "YES" exactly, so "yes" is false there but
    // true for FlagAnyCase.
    if (t.isEmpty())
        return qstrcmp(d.Default, "YES") == 0;
    // Only the ASCII letters count: a letter whose capital merely looks like S is no "yes".
    if (d.Kind == TRptKind::FlagAnyCase)
        return t.compare(QLatin1String("YES"), Qt::CaseInsensitive) == 0 && t.size() == 3
            && std::all_of(t.cbegin(), t.cend(), [](QChar c) { return c.unicode() < 0x80; });
    return t == QLatin1String("YES");
}

void TRptNode::SetFlag(const char* name, bool value) const
{
    Store(Def(name, {TRptKind::Flag, TRptKind::FlagAnyCase}), value ? QStringLiteral("YES") : QStringLiteral("NO"));
}

TDateTime TRptNode::Date(const char* name) const
{
    const TRptElementDef& d = Def(name, {TRptKind::Date});
    TDateTime v;
    // Text that is empty or is no valid date reads as today and raises no error. The answer then
    // changes from day to day until a date is written.
    if (RptTryReadDate(RptElementText(ValueElement(d)), v))
        return v;
    return ::Date();
}

void TRptNode::SetDate(const char* name, TDateTime value) const
{
    Store(Def(name, {TRptKind::Date}), RptDateToText(value));
}

std::uint32_t TRptNode::Colour(const char* name) const
{
    const TRptElementDef& d = Def(name, {TRptKind::Colour});
    const QString t = RptElementText(ValueElement(d));
    // Blank text means colour 0, while text that is present but unreadable is an error. The loader
    // applies the same distinction.
    if (t.trimmed().isEmpty())
        return 0;
    std::uint32_t c = 0;
    if (!TryStringToColor(t, c))
        throw EConvertError(Txt::DEF_READ_COLOUR.Text().arg(t, RptElementPath(FElement) + u'/' + RptLatin(name)));
    return c;
}

void TRptNode::SetColour(const char* name, std::uint32_t value) const
{
    Store(Def(name, {TRptKind::Colour}), ColorToString(value));
}

TRptAlignment TRptNode::Alignment(const char* name) const
{
    const TRptElementDef& d = Def(name, {TRptKind::Alignment});
    int v = 0;
    // Unlike Frame and Orientation, unreadable text raises no error here: it falls back to Left,
    // as do numbers other than 1 and 2.
    if (!TryDecimalStrToInt(RptElementText(ValueElement(d)), v))
        return TRptAlignment::Left;
    return v == 1 ? TRptAlignment::Center : v == 2 ? TRptAlignment::Right : TRptAlignment::Left;
}

void TRptNode::SetAlignment(const char* name, TRptAlignment value) const
{
    const TRptElementDef& d = Def(name, {TRptKind::Alignment});
    Store(d, value == TRptAlignment::Center ? QStringLiteral("1") : value == TRptAlignment::Right ? QStringLiteral("2") : QStringLiteral("0"));
}

TRptFrame TRptNode::Frame(const char* name) const
{
    const TRptElementDef& d = Def(name, {TRptKind::Frame});
    const QString t = RptElementText(ValueElement(d));
    // Blank text is a frame without lines. Text that is no number raises an error rather than
    // silently dropping the lines.
    if (t.trimmed().isEmpty())
        return {};
    int v = 0;
    if (!TryDecimalStrToInt(t, v))
        throw EConvertError(Txt::DEF_READ_INTEGER.Text().arg(t, RptElementPath(FElement) + u'/' + RptLatin(name)));
    return TRptFrame::FromNumber(v);
}

void TRptNode::SetFrame(const char* name, TRptFrame value) const
{
    Store(Def(name, {TRptKind::Frame}), QString::number(value.ToNumber()));
}

TRptOrientation TRptNode::Orientation(const char* name) const
{
    const TRptElementDef& d = Def(name, {TRptKind::Orientation});
    const QString t = RptElementText(ValueElement(d));
    if (t.trimmed().isEmpty())
        return TRptOrientation::Portrait;
    int v = 0;
    if (!TryDecimalStrToInt(t, v))
        throw EConvertError(Txt::DEF_READ_INTEGER.Text().arg(t, RptElementPath(FElement) + u'/' + RptLatin(name)));
    // Landscape is the value 1 alone; other numbers read as Portrait.
    return v == 1 ? TRptOrientation::Landscape : TRptOrientation::Portrait;
}

void TRptNode::SetOrientation(const char* name, TRptOrientation value) const
{
    Store(Def(name, {TRptKind::Orientation}), value == TRptOrientation::Landscape ? QStringLiteral("1") : QStringLiteral("0"));
}

void TRptNode::SetValue(const char* name, const QVariant& value) const
{
    // Stores a value whose type is known at run time, in a form that does not depend on regional
    // settings. Dates go as day/month/year and floating-point numbers with up to 15 significant
    // digits and a point, so 0.1 is written "0.1" and not with its binary rounding tail. Other
    // types use the conversion of QVariant.
    const TRptElementDef& d = Def(name, {TRptKind::Value, TRptKind::Text});
    QString t;
    if (value.userType() == qMetaTypeId<TDateTime>())
        t = RptDateToText(value.value<TDateTime>());
    else if (value.userType() == QMetaType::Double || value.userType() == QMetaType::Float)
        t = QString::number(value.toDouble(), 'g', 15);
    else
        t = value.toString();
    // Goes straight to Store and not through SetText, so setting TABLENAME this way leaves the
    // table's alias as it was.
    Store(d, t);
}

TRptNode TRptNode::Child(const char* name) const
{
    const TRptElementDef& d = Def(name, {TRptKind::Single});
    // A missing container is created on the way, so the returned node is bound and can be written
    // to at once.
    return TRptNode(ValueElement(d), d.Type);
}

TRptList TRptNode::List(const char* name) const
{
    const TRptElementDef& d = Def(name, {TRptKind::Repeated, TRptKind::TextList});
    // The list holds the parent element and the definition, not the items. It looks them up in the
    // tree at each call, so it stays current when items are added or removed through another
    // handle.
    return TRptList(FElement, &d);
}

void TRptNode::CopyValue(const TRptNode& source, const char* name) const
{
    // Copies what the source means, not its raw text: the value is read by the typed getter and
    // written by the matching setter. Defaults therefore become fixed in the target. An empty
    // regional separator arrives as the separator in force now, and an empty date as today's date.
    // Copying TABLENAME also sets the alias, so copy ALIASTABLENAME after it.
    const TRptElementDef& d = Def(name, {});
    switch (d.Kind) {
    case TRptKind::Text:
    case TRptKind::Value:
        SetText(name, source.Text(name));
        break;
    case TRptKind::Integer:
        // A number that was never written is copied as it stands: reading it would fail.
        if (d.Special == TRptSpecial::Required && source.RawText(name).trimmed().isEmpty())
            Store(d, QString());
        else
            SetInteger(name, source.Integer(name));
        break;
    case TRptKind::Flag:
    case TRptKind::FlagAnyCase:
        SetFlag(name, source.Flag(name));
        break;
    case TRptKind::Date:
        SetDate(name, source.Date(name));
        break;
    case TRptKind::Colour:
        SetColour(name, source.Colour(name));
        break;
    case TRptKind::Alignment:
        SetAlignment(name, source.Alignment(name));
        break;
    case TRptKind::Frame:
        SetFrame(name, source.Frame(name));
        break;
    case TRptKind::Orientation:
        SetOrientation(name, source.Orientation(name));
        break;
    default:
        throw EAssertionFailed(QStringLiteral("Report definition: %1 is no value").arg(RptLatin(name)));
    }
}

void TRptNode::ReplaceList(const char* name, const TRptList& items) const
{
    // Both lists must hold items of the same type and kind, which Assign checks.
    List(name).Assign(items);
}

// ------------------------------------------------------------------------------ TRptList

namespace {

// Reads a value of one node by its rules and writes it into another element of the same family.
void RptCopyAcross(const TRptNode& src, const char* srcName, const TRptNode& dst, const char* dstName)
{
    // The kind comes from the source's definition, and the setter then checks the target's own.
    // The two names may differ, as when FOOTERFONTBOLD fills FONTBOLD. Since the getter resolves
    // defaults, the target receives an explicit value even where the source element is empty.
    const TRptElementDef* d = src.Type()->Find(srcName);
    if (!d)
        throw EAssertionFailed(QStringLiteral("Report definition: no element %1").arg(QLatin1String(srcName)));
    switch (d->Kind) {
    case TRptKind::Flag:
    case TRptKind::FlagAnyCase:
        dst.SetFlag(dstName, src.Flag(srcName));
        break;
    case TRptKind::Colour:
        dst.SetColour(dstName, src.Colour(srcName));
        break;
    case TRptKind::Integer:
        dst.SetInteger(dstName, src.Integer(srcName));
        break;
    case TRptKind::Text:
        dst.SetText(dstName, src.Text(srcName));
        break;
    default:
        throw EAssertionFailed(QStringLiteral("Report definition: %1 cannot be copied").arg(QLatin1String(srcName)));
    }
}

} // namespace

int TRptList::Count() const
{
    // Items sit among siblings of other names under the same parent, so they are counted by tag
    // name. This walks the children at each call; in a loop, First and Next are cheaper than Count
    // and Items.
    const QString name = ItemName();
    int n = 0;
    for (QDomElement e = FParent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        if (e.tagName() == name)
            ++n;
    return n;
}

QDomElement TRptList::ItemElement(int index) const
{
    const QString name = ItemName();
    int n = 0;
    // A negative index skips the search and meets the same error as one past the end. The counter
    // moves on matching names alone: for siblings A, B, A the item A with index 1 is the third
    // child.
    if (index >= 0)
        for (QDomElement e = FParent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            if (e.tagName() == name && n++ == index)
                return e;
    throw EReportListError(ReportFrameworkText::DEF_LIST_INDEX.Text().arg(index));
}

TRptNode TRptList::Node(const QDomElement& e) const
{
    return TRptNode(e, FDef->Type);
}

TRptNode TRptList::Items(int index) const
{
    return Node(ItemElement(index));
}

TRptNode TRptList::Last() const
{
    // Walks backwards, as elements of other names may follow the last item. Gives a null node for
    // an empty list.
    const QString name = ItemName();
    for (QDomElement e = FParent.lastChildElement(); !e.isNull(); e = e.previousSiblingElement())
        if (e.tagName() == name)
            return Node(e);
    return {};
}

TRptNode TRptList::First() const
{
    const QDomElement e = FParent.firstChildElement(ItemName());
    return e.isNull() ? TRptNode() : Node(e);
}

TRptNode TRptList::Next(const TRptNode& item) const
{
    // An item that was removed, or that belongs to another parent, has no successor here and gives
    // a null node. When deleting in a loop, take the next item before removing the current one.
    if (item.IsNull() || item.Element().parentNode() != FParent)
        return {};
    const QDomElement e = item.Element().nextSiblingElement(ItemName());
    return e.isNull() ? TRptNode() : Node(e);
}

TRptNode TRptList::Add() const
{
    QDomElement e = FParent.ownerDocument().createElement(ItemName());
    // The element must be in the tree before its starting values are set, and those values are
    // written out at once, so later changes to the parent's fonts do not reach the item.
    FParent.appendChild(e);
    const TRptNode item = Node(e);
    ApplyStartingValues(item);
    return item;
}

TRptNode TRptList::Insert(int index) const
{
    // An index equal to the count is allowed and appends. Unlike Add, this leaves the new item
    // empty, without starting values, so its readings come from the defaults of the tables.
    const int count = Count();
    if (index < 0 || index > count)
        throw EReportListError(ReportFrameworkText::DEF_LIST_INDEX.Text().arg(index));
    QDomElement e = FParent.ownerDocument().createElement(ItemName());
    if (index == count)
        FParent.appendChild(e);
    else
        FParent.insertBefore(e, ItemElement(index));
    return Node(e);
}

void TRptList::Delete(int index) const
{
    FParent.removeChild(ItemElement(index));
}

int TRptList::Remove(const TRptNode& item) const
{
    const QString name = ItemName();
    int n = 0;
    for (QDomElement e = FParent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (e.tagName() != name)
            continue;
        // QDomElement compares identity, not content, so an item with equal values elsewhere in
        // the list is not taken by mistake. The result is the position the item had among its own
        // kind, or -1 when it is not in this list.
        if (e == item.Element()) {
            FParent.removeChild(e);
            return n;
        }
        ++n;
    }
    return -1;
}

void TRptList::Clear() const
{
    const QString name = ItemName();
    for (QDomElement e = FParent.firstChildElement(); !e.isNull();) {
        // The successor is fetched first, because a removed element no longer has siblings to
        // continue from.
        const QDomElement next = e.nextSiblingElement();
        if (e.tagName() == name)
            FParent.removeChild(e);
        e = next;
    }
}

void TRptList::Assign(const TRptList& source) const
{
    // Type and kind must agree, but the tag names may differ: the same item type can appear under
    // two names.
    if (source.FDef->Type != FDef->Type || source.FDef->Kind != FDef->Kind)
        throw EAssertionFailed(QStringLiteral("Report definition: %1 items cannot take %2 items").arg(ItemName(), source.ItemName()));
    // The copies are made first: the source may be this list.
    QDomDocument doc = FParent.ownerDocument();
    const QString sourceName = source.ItemName();
    std::vector<QDomElement> copies;
    for (QDomElement e = source.FParent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (e.tagName() != sourceName)
            continue;
        // importNode makes a deep copy owned by this document, which is needed when the source
        // list belongs to another one. The copy then takes this list's tag name, or Count and the
        // other methods would not see it.
        QDomElement c = doc.importNode(e, true).toElement();
        c.setTagName(ItemName());
        copies.push_back(c);
    }
    Clear();
    for (QDomElement& c : copies)
        FParent.appendChild(c);
}

void TRptList::ApplyStartingValues(const TRptNode& item) const
{
    // Gives a new item the values it inherits from its surroundings. The branch is chosen by the
    // address of the type descriptor and, for some types, by the tag of the parent. Types without
    // a branch start empty. Reading from the parent goes through the usual getters, so its missing
    // elements are added empty on the way.
    const QString parentName = FParent.tagName();
    const TRptElementType* t = FDef->Type;
    if (t == &Type_HEADER) {
        item.SetAlignment("ALIGNMENT", TRptAlignment::Center);
        item.SetInteger("HEADERTYPE", 0);
    } else if (t == &Type_GROUP) {
        // Groups inherit from REPORTGROUPS alone; under another parent the group stays empty.
        if (parentName != QLatin1String("REPORTGROUPS"))
            return;
        const TRptNode groups(FParent, &Type_REPORTGROUPS);
        for (const char* n : {"FONTBOLD", "FONTUNDERLINE", "FONTSTRIKEOUT", "FONTITALIC", "FONTCOLOR", "FONTNAME", "FONTSIZE", "WORDWRAP"})
            RptCopyAcross(groups, n, item, n);
        // Header and footer both start from the single VISIBLE flag of the groups element.
        item.SetFlag("SHOWGROUPHEADER", groups.Flag("VISIBLE"));
        item.SetFlag("SHOWGROUPFOOTER", groups.Flag("VISIBLE"));
        item.SetFlag("FOOTERUNDERLINE", false);
        item.SetFlag("SHOWTOTALFOOTERDESC", false);
        item.SetFlag("SHOWGROUPCOLUMNTITLE", false);
    } else if (t == &Type_GROUPCOLUMN) {
        const TRptNode group(FParent, &Type_GROUP);
        for (const char* n : {"FONTBOLD", "FONTCOLOR", "FONTUNDERLINE", "FONTSTRIKEOUT", "FONTNAME", "FONTSIZE", "FONTITALIC"})
            RptCopyAcross(group, n, item, n);
    } else if (t == &Type_GROUPCOLUMNTOTAL) {
        // The total's parent is a group, and the footer fonts belong to the groups element one
        // level higher. When the grandparent is not REPORTGROUPS, the total gets no starting
        // values.
        const QDomElement groupsElement = FParent.parentNode().toElement();
        if (groupsElement.isNull() || groupsElement.tagName() != QLatin1String("REPORTGROUPS"))
            return;
        const TRptNode groups(groupsElement, &Type_REPORTGROUPS);
        RptCopyAcross(groups, "FOOTERFONTBOLD", item, "FONTBOLD");
        RptCopyAcross(groups, "FOOTERFONTCOLOR", item, "FONTCOLOR");
        RptCopyAcross(groups, "FOOTERFONTNAME", item, "FONTNAME");
        RptCopyAcross(groups, "FOOTERFONTSIZE", item, "FONTSIZE");
        RptCopyAcross(groups, "FOOTERFONTITALIC", item, "FONTITALIC");
        RptCopyAcross(groups, "FOOTERFONTUNDERLINE", item, "FONTUNDERLINE");
        RptCopyAcross(groups, "FOOTERFONTSTRIKEOUT", item, "FONTSTRIKEOUT");
        TRptFrame top;
        top.Top = true;
        // A line above the total, stored as the number 2.
        item.SetFrame("FRAMETYPE", top);
        item.SetInteger("TOTALTYPE", 1);
        item.SetInteger("TOTALSTYLE", 1);
    } else if (t == &Type_MOREFOOTER) {
        const TRptNode total(FParent, &Type_GROUPCOLUMNTOTAL);
        for (const char* n : {"FONTBOLD", "FONTCOLOR", "FONTNAME", "FONTSIZE", "FONTITALIC"})
            RptCopyAcross(total, n, item, n);
    } else if (t == &Type_COLUMN) {
        if (parentName == QLatin1String("BODYCOLUMNS")) {
            // Columns under BODYCOLUMNS get just these three values. The width, alignment and
            // other settings below apply to columns under other parents.
            item.SetInteger("PARENTCOLUMNINDEX", -1);
            item.SetFlag("VISIBLEONMODIFY", true);
            item.SetFlag("ENABLED", true);
            return;
        }
        item.SetFlag("VISIBLEONMODIFY", true);
        item.SetFlag("ENABLED", true);
        if (parentName == QLatin1String("USEDCOLUMNS")) {
            // Fonts and word wrap come from the element around the columns, which has these
            // settings under USEDCOLUMNS.
            const TRptNode used(FParent, &Type_USEDCOLUMNS);
            for (const char* n : {"FONTSIZE", "FONTNAME", "FONTCOLOR", "FONTSTRIKEOUT", "WORDWRAP"})
                RptCopyAcross(used, n, item, n);
        }
        item.SetInteger("SCALEWIDTH", 1);
        item.SetAlignment("ALIGNMENT", TRptAlignment::Left);
        item.SetFrame("FRAMETYPE", TRptFrame{});
        item.SetFlag("ORIGINALFIELD", true);
        item.SetInteger("WIDTH", 0);
        item.SetInteger("PARENTCOLUMNINDEX", -1);
        item.SetFlag("COLUMNISREQUIRED", false);
    }
}

QString TRptList::OneTextName() const
{
    // Names the one field that makes an item of these types behave like a line of text. It lets
    // AddLine and Lines treat such lists and plain text lists alike; a new type of this sort must
    // be added here.
    const TRptElementType* t = FDef->Type;
    if (t == &Type_SCRIPTS)
        return QStringLiteral("SCRIPTLINE");
    if (t == &Type_FILTERS)
        return QStringLiteral("FILTERLINE");
    if (t == &Type_SPLITDEPT)
        return QStringLiteral("DEPTNAME");
    if (t == &Type_CONTENTFIELDS)
        return QStringLiteral("ALIASNAME");
    throw EAssertionFailed(QStringLiteral("Report definition: %1 items hold no line").arg(ItemName()));
}

void TRptList::AddLine(const QString& text) const
{
    // In a text list the item itself holds the text. Otherwise a full item is added and its one
    // field is filled.
    if (FDef->Kind == TRptKind::TextList) {
        InsertLine(Count(), text);
        return;
    }
    const QByteArray name = OneTextName().toLatin1();
    Add().SetText(name.constData(), text);
}

TRptNode TRptList::AddNamed(const QString& name) const
{
    // Variables and columns keep their name in different fields. A column also starts visible on
    // view and with a grand total, on top of the starting values that Add gives.
    if (FDef->Type == &Type_REPORVARIABLE) {
        const TRptNode v = Add();
        v.SetText("VARIABLENAME", name);
        return v;
    }
    if (FDef->Type == &Type_COLUMN) {
        const TRptNode c = Add();
        c.SetFlag("VISIBLEONVIEW", true);
        c.SetText("ALIASNAME", name);
        c.SetFlag("SHOWGRANDTOTAL", true);
        return c;
    }
    throw EAssertionFailed(QStringLiteral("Report definition: %1 items have no name").arg(ItemName()));
}

TRptNode TRptList::AddTable(const QString& tableName) const
{
    const TRptNode t = Add();
    // Setting the name stores it as the alias too, so a caller that needs another alias writes it
    // on the returned node.
    t.SetText("TABLENAME", tableName);
    return t;
}

// The items are walked as siblings: a list read by index would walk its items again for each.
TRptNode TRptList::FindByAliasName(const QString& aliasName) const
{
    // Returns the first item whose alias matches exactly, case included, or a null node. The
    // comparison uses Text, so an item with an empty alias is compared by its default.
    const QString name = ItemName();
    for (QDomElement e = FParent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (e.tagName() != name)
            continue;
        const TRptNode c = Node(e);
        if (c.Text("ALIASNAME") == aliasName)
            return c;
    }
    return {};
}

TRptNode TRptList::FindByHeaderType(int headerType) const
{
    const QString name = ItemName();
    for (QDomElement e = FParent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (e.tagName() != name)
            continue;
        // The header type is read through Integer, so it is clamped to its range, and unreadable
        // text in an item before the match raises an error.
        const TRptNode h = Node(e);
        if (h.Integer("HEADERTYPE") == headerType)
            return h;
    }
    return {};
}

QString TRptList::Line(int index) const
{
    return RptElementText(ItemElement(index));
}

void TRptList::InsertLine(int index, const QString& text) const
{
    // This path does not go through Store and so makes the same character check itself. Both the
    // text and the index are checked before an element is created, so a failure leaves the list
    // unchanged.
    if (!RptIsXmlText(text))
        throw EReportDefinitionError(ReportFrameworkText::DEF_BAD_CHARACTER.Text().arg(RptElementPath(FParent) + u'/' + ItemName()));
    const int count = Count();
    if (index < 0 || index > count)
        throw EReportListError(ReportFrameworkText::DEF_LIST_INDEX.Text().arg(index));
    QDomElement e = FParent.ownerDocument().createElement(ItemName());
    RptSetElementText(e, text);
    if (index == count)
        FParent.appendChild(e);
    else
        FParent.insertBefore(e, ItemElement(index));
}

QStringList TRptList::Lines() const
{
    // Text lists give the text of the items as stored, the others the value of their one field
    // with its default applied. The order is that of the tree.
    QStringList lines;
    const bool textList = FDef->Kind == TRptKind::TextList;
    const QByteArray field = textList ? QByteArray() : OneTextName().toLatin1();
    const QString name = ItemName();
    for (QDomElement e = FParent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        if (e.tagName() == name)
            lines << (textList ? RptElementText(e) : Node(e).Text(field.constData()));
    return lines;
}

// ------------------------------------------------------------------------------ documents

namespace {

// State for one open element while parsing; the stack of these mirrors the path from the root to
// the current position.
struct TRptParseFrame {
    QDomElement Element;
    const TRptElementType* Type = nullptr; // none for a value element
    const TRptElementDef* Def = nullptr;    // the element's own definition (none for the root)
    QString Path;
    // Gathered here because the reader may deliver one value in several pieces. It is checked and
    // put into the tree when the element ends.
    QString Text;
    // Definitions of the non-repeating children met so far, used to refuse a second one.
    std::vector<const TRptElementDef*> SinglesSeen;
};

QDomDocument RptParseChecked(const QByteArray& xml, const TRptElementType& rootType, const char* rootName)
{
    // Parses and checks in one pass, building the tree from accepted elements. An error leaves by
    // exception, so no half-built tree is returned. Size is checked before anything is parsed.
    if (xml.size() > TRptDocument::MaxXmlSize)
        throw EReportDefinitionError(Txt::DEF_TOO_LARGE.Text().arg(xml.size()).arg(TRptDocument::MaxXmlSize));
    QDomDocument doc;
    // Blank input is not an error: it gives a document without a root, and TRptDocument::Root
    // creates one when first asked.
    if (xml.trimmed().isEmpty())
        return doc;
    QXmlStreamReader r(xml);
    std::vector<TRptParseFrame> stack;
    auto line = [&r] { return QString::number(r.lineNumber()); };
    while (!r.atEnd()) {
        const QXmlStreamReader::TokenType tok = r.readNext();
        switch (tok) {
        case QXmlStreamReader::DTD:
            // Refusing a DOCTYPE means that a definition cannot declare entities of its own.
            throw EReportDefinitionError(Txt::DEF_DOCTYPE.Text().arg(line()));
        case QXmlStreamReader::EntityReference:
            throw EReportDefinitionError(Txt::DEF_NOT_XML.Text().arg(QStringLiteral("&%1;").arg(r.name()), line(), QString::number(r.columnNumber())));
        case QXmlStreamReader::StartElement: {
            const QString name = r.name().toString();
            // The format keeps its data in elements alone. An attribute or namespace would have no
            // place in the tree built here, so it is refused rather than lost without notice.
            if (!r.attributes().isEmpty() || !r.namespaceDeclarations().isEmpty()) {
                const QString attr = r.attributes().isEmpty() ? QStringLiteral("xmlns") : r.attributes().first().qualifiedName().toString();
                throw EReportDefinitionError(Txt::DEF_ATTRIBUTE.Text().arg(name, attr, line()));
            }
            if (stack.empty()) {
                if (!doc.documentElement().isNull() || name != QLatin1String(rootName))
                    throw EReportDefinitionError(Txt::DEF_ROOT.Text().arg(name, QLatin1String(rootName)));
                QDomElement root = doc.createElement(name);
                doc.appendChild(root);
                stack.push_back({root, &rootType, nullptr, name, {}, {}});
                break;
            }
            TRptParseFrame& top = stack.back();
            // A frame without a type is a value element, which may hold text but no elements.
            if (!top.Type)
                throw EReportDefinitionError(Txt::DEF_VALUE_CHILD.Text().arg(top.Path, name, line()));
            const TRptElementDef* d = top.Type->Find(name);
            if (!d)
                throw EReportDefinitionError(Txt::DEF_UNKNOWN.Text().arg(name, top.Path, line()));
            // Repeated items and text lines may occur any number of times. Other elements may
            // occur once under a parent, since the getters would read just the first.
            if (d->Kind != TRptKind::Repeated && d->Kind != TRptKind::TextList) {
                for (const TRptElementDef* seen : top.SinglesSeen)
                    if (seen == d)
                        throw EReportDefinitionError(Txt::DEF_TWICE.Text().arg(name, top.Path, line()));
                top.SinglesSeen.push_back(d);
            }
            QDomElement e = doc.createElement(name);
            top.Element.appendChild(e);
            const bool container = d->Kind == TRptKind::Single || d->Kind == TRptKind::Repeated;
            // The frame is complete before it is pushed: push_back may move the stack's storage,
            // after which the reference to the parent frame is no longer valid.
            TRptParseFrame f{e, container ? d->Type : nullptr, d, top.Path + u'/' + name, {}, {}};
            stack.push_back(std::move(f));
            break;
        }
        case QXmlStreamReader::Characters: {
            if (stack.empty())
                break;
            TRptParseFrame& top = stack.back();
            if (top.Type) {
                // Whitespace between elements is the indentation that ToXml writes and is dropped.
                // Other text inside a container is an error.
                if (!r.isWhitespace())
                    throw EReportDefinitionError(Txt::DEF_CONTAINER_TEXT.Text().arg(top.Path, line()));
            } else {
                top.Text += r.text();
            }
            break;
        }
        case QXmlStreamReader::EndElement: {
            TRptParseFrame f = std::move(stack.back());
            stack.pop_back();
            // A container was attached to its parent when it started and its children have been
            // checked, so nothing is left to do.
            if (f.Type)
                break;
            const TRptKind k = f.Def->Kind;
            // Blank numbers pass, as the getters have an answer or an error of their own for them.
            // A number that is present must be readable and within its limits: here it is refused,
            // not clamped as in Integer.
            if (RptIsIntegerKind(k) && !f.Text.trimmed().isEmpty()) {
                int v = 0;
                if (!TryDecimalStrToInt(f.Text, v))
                    throw EReportDefinitionError(Txt::DEF_NOT_INTEGER.Text().arg(f.Path, f.Text, line()));
                if (v < f.Def->Min || v > f.Def->Max)
                    throw EReportDefinitionError(Txt::DEF_OUT_OF_RANGE.Text().arg(f.Path, f.Text.trimmed(), QString::number(f.Def->Min),
                                                                              QString::number(f.Def->Max), line()));
            }
            if (k == TRptKind::Colour && !f.Text.trimmed().isEmpty()) {
                std::uint32_t c = 0;
                if (!TryStringToColor(f.Text, c))
                    throw EReportDefinitionError(Txt::DEF_NOT_COLOUR.Text().arg(f.Path, f.Text, line()));
            }
            // Text is kept with its surrounding spaces. An empty value gets no text node and so
            // reads as "not set".
            if (!f.Text.isEmpty())
                f.Element.appendChild(doc.createTextNode(f.Text));
            break;
        }
        default:
            break;
        }
    }
    // A syntax error or a text that ends too early stops the loop without an exception, so it has
    // to be picked up here before the tree is handed out.
    if (r.hasError())
        throw EReportDefinitionError(Txt::DEF_NOT_XML.Text().arg(r.errorString(), QString::number(r.lineNumber()), QString::number(r.columnNumber())));
    return doc;
}

void RptWriteElement(QXmlStreamWriter& w, const QDomElement& e)
{
    // An element without child elements is written as a value, which also covers an empty
    // container. Text beside child elements would not be written, but the loader does not let such
    // a mixture in.
    if (e.firstChildElement().isNull()) {
        const QString t = RptElementText(e);
        if (t.isEmpty())
            w.writeEmptyElement(e.tagName());
        else {
            // A carriage return goes as a character reference: read back as it stands, a
            // reader would turn it into a line feed.
            w.writeStartElement(e.tagName());
            // Splitting at the carriage returns lets a reference go between the pieces: "a",
            // return, "b" is written as a&#13;b. Two returns in a row give an empty piece between
            // them, which writes no text.
            const QStringList pieces = t.split(u'\r');
            for (qsizetype i = 0; i < pieces.size(); ++i) {
                if (i > 0)
                    w.writeEntityReference(QStringLiteral("#13"));
                if (!pieces[i].isEmpty())
                    w.writeCharacters(pieces[i]);
            }
            w.writeEndElement();
        }
        return;
    }
    w.writeStartElement(e.tagName());
    for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        RptWriteElement(w, c);
    w.writeEndElement();
}

} // namespace

TRptDocument::TRptDocument(const TRptElementType& rootType, const char* rootName) : FRootType(&rootType), FRootName(rootName)
{
}

TRptNode TRptDocument::Root() const
{
    // The root is created on demand, even for a const document, so that a fresh or cleared
    // document can be read and written without a special case.
    QDomDocument& doc = const_cast<QDomDocument&>(FDocument);
    QDomElement root = doc.documentElement();
    if (root.isNull()) {
        root = doc.createElement(QLatin1String(FRootName));
        doc.appendChild(root);
    }
    return TRptNode(root, FRootType);
}

void TRptDocument::LoadFromXml(const QByteArray& xml)
{
    // Parsed into a local document first: when the text is refused, the present definition stays
    // as it was. After a successful load, nodes taken earlier still refer to the old tree, so take
    // Root again.
    QDomDocument parsed = RptParseChecked(xml, *FRootType, FRootName);
    FDocument = parsed;
}

QByteArray TRptDocument::ToXml() const
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    // The indentation goes between elements and not into values, and the loader drops it again.
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(1);
    w.writeStartDocument();
    const QDomElement root = FDocument.documentElement();
    if (!root.isNull())
        RptWriteElement(w, root);
    w.writeEndDocument();
    return out;
}

void TRptDocument::LoadFromFile(const QString& fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        throw EReportDefinitionError(Txt::DEF_FILE.Text().arg(fileName, f.errorString()));
    // Checked before reading, so that an oversized file is not brought into memory first.
    if (f.size() > MaxXmlSize)
        throw EReportDefinitionError(Txt::DEF_TOO_LARGE.Text().arg(f.size()).arg(MaxXmlSize));
    LoadFromXml(f.readAll());
}

void TRptDocument::SaveToFile(const QString& fileName) const
{
    QFile f(fileName);
    // The XML is built before the file is opened, because opening with Truncate discards its old
    // contents. A write of fewer bytes than asked counts as a failure.
    const QByteArray xml = ToXml();
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(xml) != xml.size())
        throw EReportDefinitionError(Txt::DEF_FILE_WRITE.Text().arg(fileName, f.errorString()));
}

void TRptDocument::Clear()
{
    FDocument = QDomDocument();
}

void TRptDocument::CopyFrom(const TRptDocument& other)
{
    // Assigning a QDomDocument shares its tree, and edits in one would then show in the other. The
    // deep clone gives this document a tree of its own.
    FDocument = other.FDocument.cloneNode(true).toDocument();
}

TReportDefinition::TReportDefinition() : TRptDocument(Type_KESTROVAREPORT, "KESTROVAREPORT")
{
}

TReportDefinition TReportDefinition::FromXml(const QByteArray& xml)
{
    TReportDefinition d;
    d.LoadFromXml(xml);
    return d;
}

TReportDefinition TReportDefinition::Clone() const
{
    TReportDefinition d;
    d.CopyFrom(*this);
    return d;
}

TRelatedPageDocument::TRelatedPageDocument() : TRptDocument(Type_RELATEDPAGE, "RELATEDPAGE")
{
}

TRelatedPageDocument TRelatedPageDocument::FromDrillText(const QString& text)
{
    // A bare "&" (an item or account name written into the tag as it stands) is escaped; one
    // that begins a reference the tag's writer escaped a value with ("&amp;", "&lt;" ...) is
    // kept, so that the drilled value arrives as it was printed and not escaped twice.
    static const QRegularExpression reference(QStringLiteral("^&(amp|lt|gt|quot|apos|#[0-9]+|#x[0-9A-Fa-f]+);"));
    TRelatedPageDocument d;
    QString escaped;
    escaped.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The pattern is anchored at this ampersand and sees a short stretch of text from there.
        // "Nuts & Bolts" becomes "Nuts &amp; Bolts", while "Nuts &amp; Bolts" stays as it is.
        // Other markup characters are not touched, so the text must otherwise be well-formed.
        if (text[i] == u'&' && !reference.match(QStringView(text).mid(i, 12)).hasMatch())
            escaped += QStringLiteral("&amp;");
        else
            escaped += text[i];
    }
    d.LoadFromXml(escaped.toUtf8());
    return d;
}

namespace {

TRptNode RptBindRoot(QDomDocument& document, const TRptElementType& type, const char* rootName)
{
    // Works on the caller's own document, adding the root when there is none. Just the root's name
    // is checked; the contents do not pass through RptParseChecked, so the getters have to cope
    // with bad values themselves.
    QDomElement root = document.documentElement();
    if (root.isNull()) {
        root = document.createElement(QLatin1String(rootName));
        document.appendChild(root);
    } else if (root.tagName() != QLatin1String(rootName)) {
        throw EReportDefinitionError(Txt::DEF_ROOT.Text().arg(root.tagName(), QLatin1String(rootName)));
    }
    return TRptNode(root, &type);
}

} // namespace

TRptNode GetKESTROVAREPORT(QDomDocument& document)
{
    return RptBindRoot(document, Type_KESTROVAREPORT, "KESTROVAREPORT");
}

TRptNode LoadKESTROVAREPORT(const QString& fileName)
{
    auto definition = std::make_shared<TReportDefinition>();
    definition->LoadFromFile(fileName);
    const TRptNode root = definition->Root();
    // The root node is taken before the definition is moved from. Handing the shared pointer to
    // the returned node ties the loaded document to it, as the caller gets no other handle.
    return TRptNode(root.Element(), root.Type(), std::move(definition));
}

TRptNode GetRELATEDPAGE(QDomDocument& document)
{
    return RptBindRoot(document, Type_RELATEDPAGE, "RELATEDPAGE");
}

TRptFilterLine TRptFilterLine::Parse(const QString& line)
{
    TRptFilterLine f;
    // Splits at the first two "#" signs, and the value keeps any later ones: "CODE#=#A#1" gives
    // the name CODE, the operator = and the value A#1. A line without "#" is all name, and one
    // with a single "#" has a name and an operator but no value.
    const qsizetype a = line.indexOf(u'#');
    if (a < 0) {
        f.Name = line;
        return f;
    }
    f.Name = line.left(a);
    const qsizetype b = line.indexOf(u'#', a + 1);
    if (b < 0) {
        f.Operator = line.mid(a + 1);
        return f;
    }
    f.Operator = line.mid(a + 1, b - a - 1);
    f.Value = line.mid(b + 1);
    return f;
}

QString TRptFilterLine::ToString() const
{
    // Writes both signs even when parts are empty, so a line parsed from "CODE" comes back as
    // "CODE##", which parses to the same three parts. The name and operator must not contain "#"
    // themselves, or the line would split elsewhere when read.
    return Name + u'#' + Operator + u'#' + Value;
}
