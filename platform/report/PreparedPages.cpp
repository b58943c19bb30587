/*
 * Compares prepared items and pages by content, and writes and reads the XML form of a prepared
 * report. Saving runs from the public Save methods through WritePages and WriteItem to
 * WriteVariant. Loading runs from the Load methods through ReadPages and ReadItem to ReadVariant,
 * and hands the finished pages to Replace. The two directions mirror each other, so a stored field
 * needs a line in both. Readers receive the stream on an element's start tag and leave it on that
 * element's end tag, which the sibling loops depend on. Bad input raises EConvertError through
 * Fail before Replace is reached.
 */
#include "report/PreparedPages.h"

#include "rtl/SysUtils.h"
#include "rtl/Variant.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QMetaType>
#include <QtCore/QSaveFile>
#include <QtCore/QXmlStreamReader>

#include <cmath>
#include <QtCore/QXmlStreamWriter>

namespace PreparedPagesXml {

// Compares pictures by their pixels, so two images that differ only in how they are held in memory
// count as equal.
bool SamePicture(const QImage& a, const QImage& b)
{
    // Two null pictures are equal, and a null one differs from a real one. The pixel comparison
    // below therefore works on real images only.
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    // The sizes are compared first because the conversion below copies whole images.
    if (a.size() != b.size())
        return false;
    // QImage's own comparison takes the pixel format into account, and a picture that has been
    // through PNG may come back in another format. One common format removes that difference.
    return a.convertToFormat(QImage::Format_ARGB32) == b.convertToFormat(QImage::Format_ARGB32);
}

} // namespace PreparedPagesXml

// Written out by hand because the picture needs SamePicture. A new style field has to be added
// here too, or two different looks would compare as equal.
bool TfrxItemStyle::operator==(const TfrxItemStyle& o) const
{
    return Font == o.Font && FontColor == o.FontColor && FillColor == o.FillColor && HAlign == o.HAlign && VAlign == o.VAlign
        && WordWrap == o.WordWrap && Rotation == o.Rotation && GapX == o.GapX && GapY == o.GapY && Frame == o.Frame
        && Pen == o.Pen && PreparedPagesXml::SamePicture(Picture, o.Picture) && Stretch == o.Stretch
        && KeepAspect == o.KeepAspect && Center == o.Center && BarcodeType == o.BarcodeType && BarcodeText == o.BarcodeText
        && BarcodeShowText == o.BarcodeShowText && Name == o.Name && Hint == o.Hint && Tag == o.Tag && Data == o.Data
        && Cursor == o.Cursor && Printable == o.Printable && RowLift == o.RowLift && OnPreviewClick == o.OnPreviewClick
        && OnPreviewDblClick == o.OnPreviewDblClick;
}

const std::shared_ptr<const TfrxItemStyle>& TfrxPreparedItem::DefaultStyle()
{
    // The static pointer keeps one reference for itself, so an item that uses the default style
    // brings the count to at least two. That is what makes Edit copy it instead of changing the
    // defaults of all items.
    static const std::shared_ptr<const TfrxItemStyle> style = std::make_shared<const TfrxItemStyle>();
    return style;
}

// Copy on write: the result is the item's own style, to be changed in place. The reference points
// to the shared object, so after the item has been copied, call Edit again rather than write
// through the old reference, which would change both items.
TfrxItemStyle& TfrxPreparedItem::Edit()
{
    if (Style.use_count() != 1)
        Style = std::make_shared<TfrxItemStyle>(*Style);
    // The cast is valid for copies made above, since they are created as non-const objects. The
    // default style is created const, but its extra reference keeps it from getting here uncopied.
    return const_cast<TfrxItemStyle&>(*Style);
}

bool TfrxPreparedItem::operator==(const TfrxPreparedItem& o) const
{
    // The pointers are compared first: items that share a style skip the field by field
    // comparison, picture included.
    return Kind == o.Kind && Bounds == o.Bounds && Text == o.Text && Value == o.Value && TagStr == o.TagStr
        && (Style == o.Style || *Style == *o.Style);
}

// Paper fields are copied one by one so that the items are not copied just to be thrown away. A
// new paper or margin field belongs here, in SamePaper, and in WritePages and ReadPages.
TfrxPreparedPage TfrxPreparedPage::EmptyCopy() const
{
    TfrxPreparedPage page;
    page.PaperWidth = PaperWidth;
    page.PaperHeight = PaperHeight;
    page.Orientation = Orientation;
    page.PaperSize = PaperSize;
    page.LeftMargin = LeftMargin;
    page.TopMargin = TopMargin;
    page.RightMargin = RightMargin;
    page.BottomMargin = BottomMargin;
    return page;
}

bool TfrxPreparedPage::SamePaper(const TfrxPreparedPage& o) const
{
    return PaperWidth == o.PaperWidth && PaperHeight == o.PaperHeight && Orientation == o.Orientation
        && PaperSize == o.PaperSize && LeftMargin == o.LeftMargin && TopMargin == o.TopMargin
        && RightMargin == o.RightMargin && BottomMargin == o.BottomMargin;
}

bool TfrxPreparedPage::operator==(const TfrxPreparedPage& o) const
{
    // Items are compared in order, so the same items in another sequence make a different page.
    return SamePaper(o) && Items == o.Items;
}

// ---------------------------------------------------------------------------------------
// XML

namespace PreparedPagesXml {

const QString RootName = QStringLiteral("PreparedReport");
constexpr int FormatVersion = 1;

// Seventeen significant digits bring any finite double back exactly: 0.1 is written as
// 0.10000000000000001 and reads back as the same value. QString::number ignores the user's locale,
// so the decimal sign is a point everywhere.
QString Num(double v) { return QString::number(v, 'g', 17); }

// An invalid colour means no colour and becomes an empty text, which ReadColor turns back into an
// invalid one. Valid colours keep their alpha: opaque black is #ff000000.
QString ColorText(const QColor& c) { return c.isValid() ? c.name(QColor::HexArgb) : QString(); }

// These names are part of the file format. ReadKind looks kinds up through this same function, so
// the two directions cannot drift apart in spelling.
QString KindText(TfrxItemKind k)
{
    switch (k) {
    case TfrxItemKind::Text: return QStringLiteral("Text");
    case TfrxItemKind::Line: return QStringLiteral("Line");
    case TfrxItemKind::Rect: return QStringLiteral("Rect");
    case TfrxItemKind::Ellipse: return QStringLiteral("Ellipse");
    case TfrxItemKind::Picture: return QStringLiteral("Picture");
    case TfrxItemKind::Barcode: return QStringLiteral("Barcode");
    case TfrxItemKind::Diamond: return QStringLiteral("Diamond");
    }
    // Reached only for a value outside the enumerators above.
    return QStringLiteral("Text");
}

// A string that XML cannot carry as it is (control characters other than tab and line
// breaks) is written as base64 of its UTF-8.
bool NeedsEncoding(const QString& s)
{
    for (QChar c : s) {
        const ushort u = c.unicode();
        // 0xFFFE and 0xFFFF are not XML characters either. A carriage return passes this test,
        // because XML allows it; the callers check for it themselves.
        if ((u < 0x20 && u != '\t' && u != '\n' && u != '\r') || u == 0xFFFE || u == 0xFFFF)
            return true;
    }
    return false;
}

void WriteTextElement(QXmlStreamWriter& w, const QString& name, const QString& text)
{
    // An empty text leaves no element behind, and the reader then keeps the field's empty default.
    if (text.isEmpty())
        return;
    w.writeStartElement(name);
    // An XML parser turns a carriage return, alone or before a line feed, into a plain line feed.
    // Written as it is, "a\r\nb" would come back as "a\nb", so such text goes out as base64 as
    // well.
    if (NeedsEncoding(text) || text.contains(QLatin1Char('\r'))) {
        w.writeAttribute(QStringLiteral("enc"), QStringLiteral("base64"));
        w.writeCharacters(QString::fromLatin1(text.toUtf8().toBase64()));
    } else {
        w.writeCharacters(text);
    }
    w.writeEndElement();
}

// Writes one value as an element whose type attribute tells ReadVariant how to rebuild it. Maps
// and lists call this again for each entry. Attributes have to be written before any text or child
// element, since the stream writer closes the start tag at that point.
void WriteVariant(QXmlStreamWriter& w, const QString& elementName, const QString& key, const QVariant& v)
{
    w.writeStartElement(elementName);
    // Map entries carry a key; list entries and top-level values pass a null string and get no key
    // attribute.
    if (!key.isNull())
        w.writeAttribute(QStringLiteral("key"), key);
    if (!v.isValid()) {
        w.writeAttribute(QStringLiteral("type"), QStringLiteral("invalid"));
        w.writeEndElement();
        return;
    }
    // The special cases come before the general branch at the end, which stores a type name and
    // plain text. Containers, bytes, money and dates each need a form of their own to come back
    // unchanged.
    const int type = v.typeId();
    if (type == QMetaType::QVariantMap) {
        w.writeAttribute(QStringLiteral("type"), QStringLiteral("map"));
        const QVariantMap m = v.toMap();
        for (auto it = m.cbegin(); it != m.cend(); ++it)
            WriteVariant(w, QStringLiteral("Entry"), it.key(), it.value());
    } else if (type == QMetaType::QVariantList || type == QMetaType::QStringList) {
        // String lists have their own type name so that they load as a QStringList and not as a
        // list of variants.
        w.writeAttribute(QStringLiteral("type"), type == QMetaType::QStringList ? QStringLiteral("strings") : QStringLiteral("list"));
        for (const QVariant& e : v.toList())
            WriteVariant(w, QStringLiteral("Entry"), QString(), e);
    } else if (type == QMetaType::QByteArray) {
        w.writeAttribute(QStringLiteral("type"), QStringLiteral("bytes"));
        // No enc attribute is needed here, because the type "bytes" already implies base64 to the
        // reader.
        w.writeCharacters(QString::fromLatin1(v.toByteArray().toBase64()));
    } else if (VarIsCurrency(v)) {
        // Money keeps its exact count of ten-thousandths.
        w.writeAttribute(QStringLiteral("type"), QStringLiteral("currency"));
        // An amount of 12.34 is written as 123400, a whole number that no rounding can touch.
        w.writeCharacters(QString::number(v.value<Currency>().Raw()));
    } else if (VarIsDateTime(v)) {
        w.writeAttribute(QStringLiteral("type"), QStringLiteral("tdatetime"));
        w.writeCharacters(Num(v.value<TDateTime>().Value()));
    } else if (VarIsNull(v)) {
        w.writeAttribute(QStringLiteral("type"), QStringLiteral("null"));
    } else if (type == QMetaType::Double || type == QMetaType::Float) {
        // A float is stored as a double and comes back as one.
        w.writeAttribute(QStringLiteral("type"), QStringLiteral("double"));
        w.writeCharacters(Num(v.toDouble()));
    } else {
        // The Qt type name is looked up again on loading: an int 42 becomes type "int" with the
        // text "42". A type that goes this way must convert to a string and back.
        w.writeAttribute(QStringLiteral("type"), QString::fromLatin1(v.metaType().name()));
        const QString s = v.toString();
        if (NeedsEncoding(s) || s.contains(QLatin1Char('\r'))) {
            w.writeAttribute(QStringLiteral("enc"), QStringLiteral("base64"));
            w.writeCharacters(QString::fromLatin1(s.toUtf8().toBase64()));
        } else {
            w.writeCharacters(s);
        }
    }
    w.writeEndElement();
}

// Writes simple fields as attributes of the item, then font, frame and pen as empty child
// elements, then texts, values and the picture. The attributes must stay ahead of the first child
// element.
void WriteItem(QXmlStreamWriter& w, const TfrxPreparedItem& it)
{
    w.writeStartElement(QStringLiteral("Item"));
    w.writeAttribute(QStringLiteral("Kind"), KindText(it.Kind));
    w.writeAttribute(QStringLiteral("Left"), Num(it.Bounds.left()));
    w.writeAttribute(QStringLiteral("Top"), Num(it.Bounds.top()));
    w.writeAttribute(QStringLiteral("Width"), Num(it.Bounds.width()));
    w.writeAttribute(QStringLiteral("Height"), Num(it.Bounds.height()));
    w.writeAttribute(QStringLiteral("FontColor"), ColorText(it.Style->FontColor));
    w.writeAttribute(QStringLiteral("FillColor"), ColorText(it.Style->FillColor));
    // Alignments, barcode type and line styles are stored as their enumerator numbers. Reordering
    // those enumerators would change the meaning of stored reports.
    w.writeAttribute(QStringLiteral("HAlign"), QString::number(static_cast<int>(it.Style->HAlign)));
    w.writeAttribute(QStringLiteral("VAlign"), QString::number(static_cast<int>(it.Style->VAlign)));
    w.writeAttribute(QStringLiteral("WordWrap"), it.Style->WordWrap ? QStringLiteral("1") : QStringLiteral("0"));
    w.writeAttribute(QStringLiteral("Rotation"), QString::number(it.Style->Rotation));
    w.writeAttribute(QStringLiteral("GapX"), Num(it.Style->GapX));
    w.writeAttribute(QStringLiteral("GapY"), Num(it.Style->GapY));
    w.writeAttribute(QStringLiteral("Stretch"), it.Style->Stretch ? QStringLiteral("1") : QStringLiteral("0"));
    w.writeAttribute(QStringLiteral("KeepAspect"), it.Style->KeepAspect ? QStringLiteral("1") : QStringLiteral("0"));
    w.writeAttribute(QStringLiteral("Center"), it.Style->Center ? QStringLiteral("1") : QStringLiteral("0"));
    w.writeAttribute(QStringLiteral("BarcodeType"), QString::number(static_cast<int>(it.Style->BarcodeType)));
    w.writeAttribute(QStringLiteral("BarcodeShowText"), it.Style->BarcodeShowText ? QStringLiteral("1") : QStringLiteral("0"));
    w.writeAttribute(QStringLiteral("Tag"), QString::number(it.Style->Tag));
    w.writeAttribute(QStringLiteral("Cursor"), QString::number(it.Style->Cursor));
    w.writeAttribute(QStringLiteral("Printable"), it.Style->Printable ? QStringLiteral("1") : QStringLiteral("0"));
    // Left out when zero, which is also what ReadItem assumes when the attribute is missing.
    if (it.Style->RowLift != 0)
        w.writeAttribute(QStringLiteral("RowLift"), Num(it.Style->RowLift));

    // Attributes written after writeEmptyElement belong to that element until the next element
    // starts, so each group below has to stay together.
    w.writeEmptyElement(QStringLiteral("Font"));
    w.writeAttribute(QStringLiteral("Family"), it.Style->Font.Family);
    w.writeAttribute(QStringLiteral("Size"), Num(it.Style->Font.Size));
    w.writeAttribute(QStringLiteral("Bold"), it.Style->Font.Bold ? QStringLiteral("1") : QStringLiteral("0"));
    w.writeAttribute(QStringLiteral("Italic"), it.Style->Font.Italic ? QStringLiteral("1") : QStringLiteral("0"));
    w.writeAttribute(QStringLiteral("Underline"), it.Style->Font.Underline ? QStringLiteral("1") : QStringLiteral("0"));
    w.writeAttribute(QStringLiteral("StrikeOut"), it.Style->Font.StrikeOut ? QStringLiteral("1") : QStringLiteral("0"));

    w.writeEmptyElement(QStringLiteral("Frame"));
    w.writeAttribute(QStringLiteral("Sides"), QString::number(it.Style->Frame.Sides));
    w.writeAttribute(QStringLiteral("Width"), Num(it.Style->Frame.Width));
    w.writeAttribute(QStringLiteral("Color"), ColorText(it.Style->Frame.Color));
    w.writeAttribute(QStringLiteral("Style"), QString::number(static_cast<int>(it.Style->Frame.Style)));

    w.writeEmptyElement(QStringLiteral("Pen"));
    w.writeAttribute(QStringLiteral("Width"), Num(it.Style->Pen.Width));
    w.writeAttribute(QStringLiteral("Color"), ColorText(it.Style->Pen.Color));
    w.writeAttribute(QStringLiteral("Style"), QString::number(static_cast<int>(it.Style->Pen.Style)));

    WriteTextElement(w, QStringLiteral("Text"), it.Text);
    WriteTextElement(w, QStringLiteral("BarcodeText"), it.Style->BarcodeText);
    WriteTextElement(w, QStringLiteral("Name"), it.Style->Name);
    WriteTextElement(w, QStringLiteral("TagStr"), it.TagStr);
    WriteTextElement(w, QStringLiteral("Hint"), it.Style->Hint);
    WriteTextElement(w, QStringLiteral("OnPreviewClick"), it.Style->OnPreviewClick);
    WriteTextElement(w, QStringLiteral("OnPreviewDblClick"), it.Style->OnPreviewDblClick);
    if (it.Value.isValid())
        WriteVariant(w, QStringLiteral("Value"), QString(), it.Value);
    if (!it.Style->Data.isEmpty())
        WriteVariant(w, QStringLiteral("Data"), QString(), QVariant(it.Style->Data));
    if (!it.Style->Picture.isNull()) {
        // PNG is compressed without loss, and base64 makes its bytes fit to stand as XML text.
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        it.Style->Picture.save(&buffer, "PNG");
        w.writeStartElement(QStringLiteral("Picture"));
        w.writeCharacters(QString::fromLatin1(png.toBase64()));
        w.writeEndElement();
    }
    w.writeEndElement();
}

void WritePages(QXmlStreamWriter& w, const TfrxPreparedPages& pages)
{
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeStartElement(RootName);
    w.writeAttribute(QStringLiteral("Version"), QString::number(FormatVersion));
    for (int index = 0; index < pages.Count(); ++index) {
        // Taking a copy per page means that saving a long report does not leave its pages unpacked
        // in the store.
        const TfrxPreparedPage p = pages.PageCopy(index);
        w.writeStartElement(QStringLiteral("Page"));
        w.writeAttribute(QStringLiteral("PaperWidth"), Num(p.PaperWidth));
        w.writeAttribute(QStringLiteral("PaperHeight"), Num(p.PaperHeight));
        w.writeAttribute(QStringLiteral("Orientation"),
                         p.Orientation == TfrxPageOrientation::Landscape ? QStringLiteral("Landscape") : QStringLiteral("Portrait"));
        w.writeAttribute(QStringLiteral("PaperSize"), QString::number(p.PaperSize));
        w.writeAttribute(QStringLiteral("LeftMargin"), Num(p.LeftMargin));
        w.writeAttribute(QStringLiteral("TopMargin"), Num(p.TopMargin));
        w.writeAttribute(QStringLiteral("RightMargin"), Num(p.RightMargin));
        w.writeAttribute(QStringLiteral("BottomMargin"), Num(p.BottomMargin));
        for (const TfrxPreparedItem& it : p.Items)
            WriteItem(w, it);
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndDocument();
}

// Reading ------------------------------------------------------------------------------

[[noreturn]] void Fail(const QXmlStreamReader& r, const QString& what)
{
    // The line is where the parser stands when the fault is noticed, which can be past the start
    // of the element concerned. Since this does not return, callers need no code after it.
    throw EConvertError(QStringLiteral("Not a prepared report (line %1): %2").arg(r.lineNumber()).arg(what));
}

// No measure of a real page comes near this (millimetres, points or pixels); a file that holds
// more, or no number at all (nan, inf), was not written by us.
constexpr double MaxMeasure = 1.0e5;

// Reads a measure within plus or minus MaxMeasure, the limits included. A missing attribute gives
// the default; one that is present but malformed fails.
double ReadNum(const QXmlStreamReader& r, const QXmlStreamAttributes& a, const QString& name, double def)
{
    if (!a.hasAttribute(name))
        return def;
    bool ok = false;
    const double v = a.value(name).toDouble(&ok);
    if (!ok || !std::isfinite(v))
        Fail(r, QStringLiteral("attribute %1 is not a number").arg(name));
    if (std::fabs(v) > MaxMeasure)
        Fail(r, QStringLiteral("attribute %1 is out of range").arg(name));
    return v;
}

// A size that must be above zero (paper, font).
double ReadSize(const QXmlStreamReader& r, const QXmlStreamAttributes& a, const QString& name, double def)
{
    const double v = ReadNum(r, a, name, def);
    if (v <= 0)
        Fail(r, QStringLiteral("attribute %1 is out of range").arg(name));
    return v;
}

// A width or margin: zero or more.
double ReadWidth(const QXmlStreamReader& r, const QXmlStreamAttributes& a, const QString& name, double def)
{
    const double v = ReadNum(r, a, name, def);
    if (v < 0)
        Fail(r, QStringLiteral("attribute %1 is out of range").arg(name));
    return v;
}

int ReadInt(const QXmlStreamReader& r, const QXmlStreamAttributes& a, const QString& name, int def)
{
    if (!a.hasAttribute(name))
        return def;
    bool ok = false;
    const int v = a.value(name).toInt(&ok);
    // Text with a fraction fails here, and so does a number too large for an int, such as
    // 2147483648.
    if (!ok)
        Fail(r, QStringLiteral("attribute %1 is not a whole number").arg(name));
    return v;
}

// Only "1" counts as true. Any other text reads as false without an error, which is why no reader
// is passed in for Fail.
bool ReadBool(const QXmlStreamAttributes& a, const QString& name, bool def)
{
    if (!a.hasAttribute(name))
        return def;
    return a.value(name) == QLatin1String("1");
}

QColor ReadColor(const QXmlStreamReader& r, const QXmlStreamAttributes& a, const QString& name, const QColor& def)
{
    if (!a.hasAttribute(name))
        return def;
    const QString s = a.value(name).toString();
    // Missing and empty differ: a missing attribute keeps the default, an empty one says there is
    // no colour. An item without a fill depends on this.
    if (s.isEmpty())
        return QColor();
    QColor c = QColor::fromString(s);
    if (!c.isValid())
        Fail(r, QStringLiteral("attribute %1 is not a colour").arg(name));
    return c;
}

// Reads an enumerator stored by number. The caller passes the highest valid number, which must
// grow with the enum: TfrxHAlign has four values, so its limit is 3.
template <typename E>
E ReadEnum(const QXmlStreamReader& r, const QXmlStreamAttributes& a, const QString& name, E def, int maxValue)
{
    const int v = ReadInt(r, a, name, static_cast<int>(def));
    if (v < 0 || v > maxValue)
        Fail(r, QStringLiteral("attribute %1 is out of range").arg(name));
    return static_cast<E>(v);
}

QString ReadTextElement(QXmlStreamReader& r)
{
    // The attribute must be read first, because readElementText moves the reader on to the end
    // tag.
    const bool base64 = r.attributes().value(QStringLiteral("enc")) == QLatin1String("base64");
    const QString s = r.readElementText();
    // Covers broken XML as well as a child element inside the text, which readElementText treats
    // as an error.
    if (r.hasError())
        Fail(r, r.errorString());
    return base64 ? QString::fromUtf8(QByteArray::fromBase64(s.toLatin1())) : s;
}

// Values nest (maps of lists of maps ...); ours never go deeper than a few levels, a file that
// nests without end would only exhaust the stack.
constexpr int MaxValueDepth = 32;

// Rebuilds a value written by WriteVariant, choosing the form by the type attribute. Entries are
// read by recursion, and the reader ends on the end tag of the value's own element.
QVariant ReadVariant(QXmlStreamReader& r, int depth = 0)
{
    // The outermost value has depth 0, so 33 levels are accepted and the next one fails.
    if (depth > MaxValueDepth)
        Fail(r, QStringLiteral("values nested too deep"));
    const QXmlStreamAttributes a = r.attributes();
    const QString type = a.value(QStringLiteral("type")).toString();
    if (type == QLatin1String("invalid")) {
        r.skipCurrentElement();
        return QVariant();
    }
    if (type == QLatin1String("map")) {
        QVariantMap m;
        while (r.readNextStartElement()) {
            // The key is copied before the recursive call, which moves the reader past this start
            // tag. If a key occurs twice, the later entry wins.
            const QString key = r.attributes().value(QStringLiteral("key")).toString();
            m.insert(key, ReadVariant(r, depth + 1));
        }
        return m;
    }
    if (type == QLatin1String("list") || type == QLatin1String("strings")) {
        QVariantList l;
        while (r.readNextStartElement())
            l.append(ReadVariant(r, depth + 1));
        if (type == QLatin1String("strings"))
            return QVariant(l).toStringList();
        return l;
    }
    const bool base64 = a.value(QStringLiteral("enc")) == QLatin1String("base64");
    QString text = r.readElementText();
    if (r.hasError())
        Fail(r, r.errorString());
    // Bytes are returned before the enc handling below, which would treat the decoded data as
    // UTF-8 text.
    if (type == QLatin1String("bytes"))
        return QByteArray::fromBase64(text.toLatin1());
    if (base64)
        text = QString::fromUtf8(QByteArray::fromBase64(text.toLatin1()));
    // A null differs from "invalid" above: it is a value that holds Null, not an empty QVariant.
    if (type == QLatin1String("null"))
        return VarNull();
    if (type == QLatin1String("currency")) {
        bool ok = false;
        const qlonglong raw = text.toLongLong(&ok);
        if (!ok)
            Fail(r, QStringLiteral("value is not an amount"));
        return QVariant::fromValue(Currency::FromRaw(raw));
    }
    if (type == QLatin1String("tdatetime")) {
        bool ok = false;
        const double d = text.toDouble(&ok);
        if (!ok)
            Fail(r, QStringLiteral("value is not a date"));
        return QVariant::fromValue(TDateTime(d));
    }
    if (type == QLatin1String("double")) {
        bool ok = false;
        const double d = text.toDouble(&ok);
        if (!ok)
            Fail(r, QStringLiteral("value is not a number"));
        return d;
    }
    // Any other type is found by its Qt name. An element without a type attribute has an empty
    // name and fails here too.
    const QMetaType meta = QMetaType::fromName(type.toLatin1());
    if (!meta.isValid())
        Fail(r, QStringLiteral("unknown value type %1").arg(type));
    QVariant v(text);
    // The text itself serves for a QString. For other types convert reports failure when the text
    // does not fit, such as "abc" for an int.
    if (meta.id() != QMetaType::QString && !v.convert(meta))
        Fail(r, QStringLiteral("value %1 is not a %2").arg(text, type));
    return v;
}

TfrxItemKind ReadKind(const QXmlStreamReader& r, QStringView s)
{
    // A new kind has to be added to this list as well as to KindText, or items of that kind could
    // be saved but not loaded.
    for (TfrxItemKind k : {TfrxItemKind::Text, TfrxItemKind::Line, TfrxItemKind::Rect, TfrxItemKind::Ellipse,
                           TfrxItemKind::Picture, TfrxItemKind::Barcode, TfrxItemKind::Diamond})
        if (s == KindText(k))
            return k;
    Fail(r, QStringLiteral("unknown item kind %1").arg(s.toString()));
}

// Reads one item, starting from the default style, so attributes and elements that are missing
// keep their defaults. Child elements may come in any order, and a repeated one replaces the
// earlier.
TfrxPreparedItem ReadItem(QXmlStreamReader& r)
{
    TfrxPreparedItem it;
    // Edit gives the item a style of its own once, and the reference stays good for the whole
    // function because the item is not copied meanwhile. Each item read gets a separate style
    // object, even if its look was shared when it was saved.
    TfrxItemStyle& st = it.Edit();
    const QXmlStreamAttributes a = r.attributes();
    it.Kind = ReadKind(r, a.value(QStringLiteral("Kind")));
    // Width and height may be negative here: a line runs from the top left to the bottom right of
    // its bounds, so one that rises to the right has a negative height.
    it.Bounds = QRectF(ReadNum(r, a, QStringLiteral("Left"), 0), ReadNum(r, a, QStringLiteral("Top"), 0),
                       ReadNum(r, a, QStringLiteral("Width"), 0), ReadNum(r, a, QStringLiteral("Height"), 0));
    st.FontColor = ReadColor(r, a, QStringLiteral("FontColor"), st.FontColor);
    st.FillColor = ReadColor(r, a, QStringLiteral("FillColor"), st.FillColor);
    // The last argument is the number of the last enumerator: Justify is 3, and Center in the next
    // line is 2.
    st.HAlign = ReadEnum(r, a, QStringLiteral("HAlign"), st.HAlign, 3);
    st.VAlign = ReadEnum(r, a, QStringLiteral("VAlign"), st.VAlign, 2);
    st.WordWrap = ReadBool(a, QStringLiteral("WordWrap"), st.WordWrap);
    st.Rotation = ReadInt(r, a, QStringLiteral("Rotation"), 0);
    if (st.Rotation != 0 && st.Rotation != 90 && st.Rotation != 180 && st.Rotation != 270)
        Fail(r, QStringLiteral("attribute Rotation is out of range"));
    st.GapX = ReadNum(r, a, QStringLiteral("GapX"), st.GapX);
    st.GapY = ReadNum(r, a, QStringLiteral("GapY"), st.GapY);
    st.Stretch = ReadBool(a, QStringLiteral("Stretch"), st.Stretch);
    st.KeepAspect = ReadBool(a, QStringLiteral("KeepAspect"), st.KeepAspect);
    st.Center = ReadBool(a, QStringLiteral("Center"), st.Center);
    st.BarcodeType = ReadEnum(r, a, QStringLiteral("BarcodeType"), st.BarcodeType, 3);
    st.BarcodeShowText = ReadBool(a, QStringLiteral("BarcodeShowText"), st.BarcodeShowText);
    st.Tag = ReadInt(r, a, QStringLiteral("Tag"), 0);
    st.Cursor = ReadInt(r, a, QStringLiteral("Cursor"), 0);
    st.Printable = ReadBool(a, QStringLiteral("Printable"), true);
    st.RowLift = ReadWidth(r, a, QStringLiteral("RowLift"), 0);

    while (r.readNextStartElement()) {
        // The name is a view into the reader's own data, good only until the reader moves. Each
        // branch compares it before reading on, and no comparison follows once a branch has been
        // taken.
        const QStringView name = r.name();
        const QXmlStreamAttributes e = r.attributes();
        if (name == QLatin1String("Font")) {
            st.Font.Family = e.value(QStringLiteral("Family")).toString();
            st.Font.Size = ReadSize(r, e, QStringLiteral("Size"), st.Font.Size);
            st.Font.Bold = ReadBool(e, QStringLiteral("Bold"), false);
            st.Font.Italic = ReadBool(e, QStringLiteral("Italic"), false);
            st.Font.Underline = ReadBool(e, QStringLiteral("Underline"), false);
            st.Font.StrikeOut = ReadBool(e, QStringLiteral("StrikeOut"), false);
            // Moves to the end tag of Font. Without this the loop would meet that end tag next,
            // take it for the end of the item and drop the remaining elements.
            r.skipCurrentElement();
        } else if (name == QLatin1String("Frame")) {
            st.Frame.Sides = ReadInt(r, e, QStringLiteral("Sides"), 0);
            // Fails on any bit outside the four sides: fsAll is 15, so 15 passes and 16 does not.
            // Negative numbers fail as well.
            if (st.Frame.Sides & ~fsAll)
                Fail(r, QStringLiteral("attribute Sides is out of range"));
            st.Frame.Width = ReadWidth(r, e, QStringLiteral("Width"), st.Frame.Width);
            st.Frame.Color = ReadColor(r, e, QStringLiteral("Color"), st.Frame.Color);
            st.Frame.Style = ReadEnum(r, e, QStringLiteral("Style"), st.Frame.Style, 5);
            r.skipCurrentElement();
        } else if (name == QLatin1String("Pen")) {
            st.Pen.Width = ReadWidth(r, e, QStringLiteral("Width"), st.Pen.Width);
            st.Pen.Color = ReadColor(r, e, QStringLiteral("Color"), st.Pen.Color);
            st.Pen.Style = ReadEnum(r, e, QStringLiteral("Style"), st.Pen.Style, 5);
            r.skipCurrentElement();
        } else if (name == QLatin1String("Text")) {
            it.Text = ReadTextElement(r);
        } else if (name == QLatin1String("BarcodeText")) {
            st.BarcodeText = ReadTextElement(r);
        } else if (name == QLatin1String("Name")) {
            st.Name = ReadTextElement(r);
        } else if (name == QLatin1String("TagStr")) {
            it.TagStr = ReadTextElement(r);
        } else if (name == QLatin1String("Hint")) {
            st.Hint = ReadTextElement(r);
        } else if (name == QLatin1String("OnPreviewClick")) {
            st.OnPreviewClick = ReadTextElement(r);
        } else if (name == QLatin1String("OnPreviewDblClick")) {
            st.OnPreviewDblClick = ReadTextElement(r);
        } else if (name == QLatin1String("Value")) {
            it.Value = ReadVariant(r);
        } else if (name == QLatin1String("Data")) {
            // A value that is not a map gives an empty map here, not an error.
            st.Data = ReadVariant(r).toMap();
        } else if (name == QLatin1String("Picture")) {
            const QString b64 = r.readElementText();
            if (!st.Picture.loadFromData(QByteArray::fromBase64(b64.toLatin1()), "PNG"))
                Fail(r, QStringLiteral("picture cannot be read"));
        } else {
            r.skipCurrentElement(); // written by a later version: ignored
        }
    }
    return it;
}

// Builds all pages before returning any, so a failure anywhere discards the whole result and the
// caller's store is untouched.
std::vector<TfrxPreparedPage> ReadPages(QXmlStreamReader& r)
{
    std::vector<TfrxPreparedPage> pages;
    // An empty or malformed text has a parser error to report; well-formed XML with another root
    // element gets the second message.
    if (!r.readNextStartElement() || r.name() != RootName)
        Fail(r, r.hasError() ? r.errorString() : QStringLiteral("no %1 element").arg(RootName));
    while (r.readNextStartElement()) {
        if (r.name() != QLatin1String("Page")) {
            r.skipCurrentElement();
            continue;
        }
        TfrxPreparedPage p;
        const QXmlStreamAttributes a = r.attributes();
        p.PaperWidth = ReadSize(r, a, QStringLiteral("PaperWidth"), p.PaperWidth);
        p.PaperHeight = ReadSize(r, a, QStringLiteral("PaperHeight"), p.PaperHeight);
        // Any text other than "Landscape", or none, means portrait. The width and height are
        // stored as oriented, so nothing is swapped here.
        p.Orientation = a.value(QStringLiteral("Orientation")) == QLatin1String("Landscape") ? TfrxPageOrientation::Landscape
                                                                                           : TfrxPageOrientation::Portrait;
        p.PaperSize = ReadInt(r, a, QStringLiteral("PaperSize"), p.PaperSize);
        p.LeftMargin = ReadWidth(r, a, QStringLiteral("LeftMargin"), p.LeftMargin);
        p.TopMargin = ReadWidth(r, a, QStringLiteral("TopMargin"), p.TopMargin);
        p.RightMargin = ReadWidth(r, a, QStringLiteral("RightMargin"), p.RightMargin);
        p.BottomMargin = ReadWidth(r, a, QStringLiteral("BottomMargin"), p.BottomMargin);
        while (r.readNextStartElement()) {
            if (r.name() == QLatin1String("Item"))
                p.Items.push_back(ReadItem(r));
            else
                r.skipCurrentElement();
        }
        pages.push_back(std::move(p));
    }
    // readNextStartElement returns false both at an end tag and on a parser error, so the loops
    // above, nested ones included, simply stop when a file is cut short. This check turns that
    // into a failure instead of a report with pages missing.
    if (r.hasError())
        Fail(r, r.errorString());
    return pages;
}

} // namespace PreparedPagesXml

QString TfrxPreparedPages::SaveToString() const
{
    QString out;
    QXmlStreamWriter w(&out);
    PreparedPagesXml::WritePages(w, *this);
    return out;
}

void TfrxPreparedPages::LoadFromString(const QString& xml)
{
    QXmlStreamReader r(xml);
    // Reading finishes before Replace is called, so an exception leaves the current pages as they
    // were.
    Replace(PreparedPagesXml::ReadPages(r));
}

// The device must already be open for writing; it is neither opened nor closed here.
void TfrxPreparedPages::SaveToStream(QIODevice* device) const
{
    QXmlStreamWriter w(device);
    PreparedPagesXml::WritePages(w, *this);
    // The writer remembers a failed write, so one check after the last page covers them all.
    if (w.hasError())
        throw EInOutError(QStringLiteral("The prepared report cannot be written"));
}

// Expects a device open for reading. As in LoadFromString, the pages are replaced only after the
// whole report has been read.
void TfrxPreparedPages::LoadFromStream(QIODevice* device)
{
    QXmlStreamReader r(device);
    Replace(PreparedPagesXml::ReadPages(r));
}

void TfrxPreparedPages::SaveToFile(const QString& fileName) const
{
    // Written beside the file and put in its place at the end: a save that fails half-way
    // leaves the file as it was.
    QSaveFile f(fileName);
    if (!f.open(QIODevice::WriteOnly))
        throw EInOutError(QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, f.errorString()));
    // If this throws, the QSaveFile is destroyed without a commit, and its temporary file is
    // discarded with it.
    SaveToStream(&f);
    // The target is replaced only at this point. commit also returns false when an earlier write
    // to the file failed, such as on a full disk.
    if (!f.commit())
        throw EInOutError(QStringLiteral("Cannot write file \"%1\". %2").arg(fileName, f.errorString()));
}

void TfrxPreparedPages::LoadFromFile(const QString& fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, f.errorString()));
    // The file closes when it goes out of scope, also when the loading throws.
    LoadFromStream(&f);
}
