/*
 * Converts variant values to numbers and text, copies the properties of report objects, and keeps
 * the tree of pages, bands and views. The conversions turn null into 0 or empty text, and
 * TfrxFormat builds on them to make printed text. Ownership follows QObject parents, while a
 * band's child and a data band's dataset are kept as names and looked up on each call, through the
 * page or the report. Taking and applying a snapshot rely on the same cached property lists. The
 * hook that measures memo heights is shared by the whole program; until it is set, CalcHeight
 * gives 0.
 */
#include "report/ReportComponents.h"

#include "report/Report.h"
#include "rtl/Currency.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "rtl/Variant.h"

#include <QtCore/QBuffer>
#include <QtCore/QHash>
#include <QtCore/QMetaProperty>
#include <algorithm>

// ---- values ----

bool frxVarIsNull(const QVariant& v)
{
    return VarIsNullOrEmpty(v);
}

// Text, booleans and dates are not numeric here, not even the text "12"; FormatValue therefore
// tests text separately.
bool frxVarIsNumeric(const QVariant& v)
{
    if (VarIsCurrency(v))
        return true;
    switch (v.metaType().id()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Long: case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

// A date gives its day number with the time as the fraction. Text is read with a decimal point
// whatever the locale, so " 12.5 " gives 12.5, while "12,5" and other unreadable text give 0.
double frxVarToDouble(const QVariant& v)
{
    if (frxVarIsNull(v))
        return 0;
    if (VarIsCurrency(v))
        return v.value<Currency>().ToDouble();
    if (VarIsDateTime(v))
        return v.value<TDateTime>().Value();
    if (v.metaType().id() == QMetaType::QString) {
        bool ok = false;
        double d = v.toString().trimmed().toDouble(&ok);
        return ok ? d : 0;
    }
    return v.toDouble();
}

// Goes through a double only where no direct way exists, since a double can round an amount.
Currency frxVarToCurrency(const QVariant& v)
{
    if (frxVarIsNull(v))
        return Currency();
    if (VarIsCurrency(v))
        return v.value<Currency>();
    switch (v.metaType().id()) {
    // Signed integers convert directly, because a double cannot hold every 64-bit value. Unsigned
    // types take the default branch.
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::Short: case QMetaType::Long:
        return Currency(int64_t(v.toLongLong()));
    case QMetaType::QString: {
        Currency c;
        // Text is first read as a currency; what that refuses is read as a double, so unreadable
        // text ends as 0.
        if (Currency::TryFromString(v.toString().trimmed(), c))
            return c;
        return Currency::FromDouble(frxVarToDouble(v));
    }
    default:
        return Currency::FromDouble(frxVarToDouble(v));
    }
}

QString frxVarToStr(const QVariant& v)
{
    if (frxVarIsNull(v))
        return QString();
    if (VarIsCurrency(v))
        return v.value<Currency>().ToString();
    if (VarIsDateTime(v)) {
        TDateTime dt = v.value<TDateTime>();
        // A value of day 0 is a time of day (a time column): the time alone, as a variant's text.
        if (dt.Value() >= 0 && dt.Value() < 1)
            return FormatDateTime(FormatSettings().LongTimeFormat, dt);
        // Tested after the day 0 case, because midnight of day 0 also has no milliseconds and
        // would otherwise print as a date. A value of 45000.0 gives the date alone, 45000.5 the
        // date and time.
        if (dt.MSecsOfDay() == 0)
            return DateToStr(dt);
        return FormatDateTime(QStringLiteral("c"), dt);
    }
    switch (v.metaType().id()) {
    case QMetaType::Double: case QMetaType::Float:
        return FloatToStr(v.toDouble());
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDate:
        return DateToStr(TDateTime::FromQDate(v.toDate()));
    case QMetaType::QDateTime:
        return FormatDateTime(QStringLiteral("c"), TDateTime::FromQDateTime(v.toDateTime()));
    default:
        return v.toString();
    }
}

// Red is the lowest byte: 255 is pure red and 0xFF0000 pure blue. clNone and negative values give
// an invalid QColor, which frxQColorToColor turns back into clNone.
QColor frxColorToQColor(int color)
{
    if (color == clNone || color < 0)
        return QColor();
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

// The alpha of the colour is dropped.
int frxQColorToColor(const QColor& color)
{
    if (!color.isValid())
        return clNone;
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

// ---- property snapshots ----

QVariantMap frxSaveProperties(const QObject* object, bool storedOnly)
{
    QVariantMap result;
    const QMetaObject* mo = object->metaObject();
    for (int i = QObject::staticMetaObject.propertyCount(); i < mo->propertyCount(); ++i) {
        QMetaProperty p = mo->property(i);
        if (storedOnly && !p.isStored())
            continue;
        QVariant v = p.read(object);
        // Handled before the writable test, because a sub-object is saved through its own
        // properties even when the property holding it is read-only.
        if (p.metaType() == QMetaType::fromType<QObject*>()) {
            const QObject* sub = v.value<QObject*>();
            // Components and datasets are references to other objects, not part of this one's
            // state; following them would copy those objects' properties too.
            if (!sub || qobject_cast<const TfrxComponent*>(sub) || qobject_cast<const TfrxDataSet*>(sub))
                continue;
            if (qobject_cast<const TfrxEngine*>(sub) || qobject_cast<const TfrxVariables*>(sub))
                continue;
            QVariantMap inner = frxSaveProperties(sub, storedOnly);
            for (auto it = inner.cbegin(); it != inner.cend(); ++it)
                result.insert(QString::fromLatin1(p.name()) + QLatin1Char('.') + it.key(), it.value());
            continue;
        }
        if (!p.isWritable())
            continue;
        result.insert(QString::fromLatin1(p.name()), v);
    }
    return result;
}

// Walks all but the last part of a dotted key to reach the sub-object, then sets the last part
// there. A key whose path leads to no object is skipped. Values are written in the map's key
// order, not the order of declaration.
void frxRestoreProperties(QObject* object, const QVariantMap& values)
{
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        QObject* target = object;
        QStringList path = it.key().split(QLatin1Char('.'));
        for (int i = 0; i + 1 < path.size() && target; ++i)
            target = target->property(path[i].toLatin1().constData()).value<QObject*>();
        if (target)
            target->setProperty(path.last().toLatin1().constData(), it.value());
    }
}

namespace reportcomponents_detail {
// True for helper objects such as a font, whose values belong to the object holding them; null
// gives false.
bool IsSubObject(const QObject* sub)
{
    return sub && !qobject_cast<const TfrxComponent*>(sub) && !qobject_cast<const TfrxDataSet*>(sub)
        && !qobject_cast<const TfrxEngine*>(sub) && !qobject_cast<const TfrxVariables*>(sub);
}
} // namespace reportcomponents_detail

// Sorts a class's properties once into object properties and writable values, and keeps the index
// lists by meta-object, so later snapshots of the class need no new scan. Read-only values land in
// neither list.
const TfrxSnapshots::Info& TfrxSnapshots::InfoOf(const QMetaObject* mo)
{
    auto it = FInfo.constFind(mo);
    if (it != FInfo.constEnd())
        return it.value();
    Info info;
    for (int i = QObject::staticMetaObject.propertyCount(); i < mo->propertyCount(); ++i) {
        QMetaProperty p = mo->property(i);
        if (p.metaType() == QMetaType::fromType<QObject*>())
            info.Objects.push_back(i);
        else if (p.isWritable())
            info.Values.push_back(i);
    }
    return FInfo.insert(mo, info).value();
}

// Values are stored without names, in the order of the class's index list; Apply pairs them by
// position.
TfrxSnapshot TfrxSnapshots::Take(QObject* object)
{
    using namespace reportcomponents_detail;
    TfrxSnapshot s;
    s.Object = object;
    const QMetaObject* mo = object->metaObject();
    const Info& info = InfoOf(mo);
    s.Values.reserve(info.Values.size());
    for (int i : info.Values)
        s.Values.push_back(mo->property(i).read(object));
    for (int i : info.Objects) {
        QObject* sub = mo->property(i).read(object).value<QObject*>();
        // The parent test limits the recursion to sub-objects this object owns, so one merely
        // referred to is not captured here and later written back.
        if (IsSubObject(sub) && sub->parent() == object)
            s.Subs.push_back(Take(sub));
    }
    return s;
}

// Writes the values back to the object they were read from, which must still exist, then does the
// same for its sub-objects.
void TfrxSnapshots::Apply(const TfrxSnapshot& s)
{
    const QMetaObject* mo = s.Object->metaObject();
    const Info& info = InfoOf(mo);
    for (size_t k = 0; k < info.Values.size() && k < s.Values.size(); ++k) {
        QMetaProperty p = mo->property(info.Values[k]);
        // Each value is read afresh, so a setter does not run when nothing changed, and a value
        // altered by an earlier write in this loop is still put right.
        if (p.read(s.Object) != s.Values[k])
            p.write(s.Object, s.Values[k]);
    }
    for (const TfrxSnapshot& sub : s.Subs)
        Apply(sub);
}

// ---- font, highlight, strings ----

void TfrxFont::Assign(const TfrxFont& other)
{
    FName = other.FName;
    FSize = other.FSize;
    FStyle = other.FStyle;
    FColor = other.FColor;
}

// The font is a child of the highlight and is deleted with it.
TfrxHighlight::TfrxHighlight(QObject* parent) : QObject(parent), FFont(new TfrxFont(this))
{
    FFont->SetColor(clRed);
}

void TfrxHighlight::Assign(const TfrxHighlight& o)
{
    FCondition = o.FCondition;
    FColor = o.FColor;
    // Copies the font's values, not the pointer, so both highlights keep their own font.
    FFont->Assign(*o.FFont);
    FActive = o.FActive;
}

// An empty text gives no lines at all, where split would give one empty line. A closing line break
// does leave an empty last line: "a\r\n" becomes "a" and "".
void TfrxStrings::SetText(const QString& v)
{
    FLines.clear();
    if (v.isEmpty())
        return;
    QString t = v;
    // The pairs must go first; replacing single \r before them would turn each \r\n into two line
    // breaks.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    FLines = t.split(QLatin1Char('\n'));
}

// Indexes count from 0, and the property name is not looked at.
QVariant TfrxStrings::GetIndexedProp(const QString& prop, const QVariant& index) const
{
    int i = index.toInt();
    if (i < 0 || i >= FLines.size())
        throw EReportError(QStringLiteral("List index out of bounds (%1)").arg(i));
    return FLines.at(i);
}

// Replaces an existing line and cannot append: with 3 lines, index 3 raises the error.
void TfrxStrings::SetIndexedProp(const QString& prop, const QVariant& index, const QVariant& value)
{
    int i = index.toInt();
    if (i < 0 || i >= FLines.size())
        throw EReportError(QStringLiteral("List index out of bounds (%1)").arg(i));
    FLines[i] = value.toString();
}

// ---- component ----

TfrxComponent::TfrxComponent(QObject* parent) : QObject(parent) {}

// Keeps QObject's own name equal to the component's.
void TfrxComponent::SetName(const QString& v)
{
    FName = v;
    setObjectName(v);
}

// Returns direct children in QObject order; helpers such as fonts are children too and are
// filtered out.
QList<TfrxComponent*> TfrxComponent::Objects() const
{
    QList<TfrxComponent*> result;
    for (QObject* o : children())
        if (auto* c = qobject_cast<TfrxComponent*>(o))
            result.append(c);
    return result;
}

// Direct children are tried before any deeper level, so a near component wins over a deeper one of
// the same name. The component itself is not tested, and case is ignored.
TfrxComponent* TfrxComponent::FindObject(const QString& name) const
{
    if (name.isEmpty())
        return nullptr;
    for (TfrxComponent* c : Objects())
        if (c->Name().compare(name, Qt::CaseInsensitive) == 0)
            return c;
    for (TfrxComponent* c : Objects())
        if (TfrxComponent* found = c->FindObject(name))
            return found;
    return nullptr;
}

// The search starts at the object itself, so a report returns itself. A component outside any
// report gives null.
TfrxReport* TfrxComponent::Report() const
{
    QObject* o = const_cast<TfrxComponent*>(this);
    while (o) {
        if (auto* r = qobject_cast<TfrxReport*>(o))
            return r;
        o = o->parent();
    }
    return nullptr;
}

// Strips the class prefix and takes the first free number: for TfrxMemoView with MemoView1 and
// MemoView2 in use, the name is MemoView3.
void TfrxComponent::CreateUniqueName()
{
    QString base = ClassName();
    if (base.startsWith(QLatin1String("Tfrx")))
        base = base.mid(4);
    else if (base.startsWith(QLatin1Char('T')))
        base = base.mid(1);
    TfrxComponent* root = Report();
    // Outside a report, names are made unique within the topmost component's tree.
    if (!root) {
        root = this;
        while (root->ParentComponent())
            root = root->ParentComponent();
    }
    for (int n = 1;; ++n) {
        QString candidate = base + QString::number(n);
        // The root is compared separately because FindObject skips the object it is called on. A
        // name already held by this component counts as free.
        TfrxComponent* found = root->Name().compare(candidate, Qt::CaseInsensitive) == 0 ? root : root->FindObject(candidate);
        if (!found || found == this) {
            SetName(candidate);
            return;
        }
    }
}

// ---- pages ----

bool TfrxDataPage::CanContain(const TfrxComponent* child) const
{
    return qobject_cast<const TfrxDataSet*>(child) || qobject_cast<const TfrxIBXDatabase*>(child);
}

TfrxReportPage::TfrxReportPage(QObject* parent) : TfrxPage(parent) {}

namespace reportcomponents_detail {
struct PaperDef {
    int Code;
    double Width, Height;
};
// Sizes are in millimetres and upright, width before height; SetPaperSize swaps them for
// landscape, so a new entry must be upright too.
constexpr PaperDef KnownPapers[] = {
    {1, 215.9, 279.4}, {5, 215.9, 355.6}, {8, 297, 420}, {9, 210, 297}, {11, 148, 210}, {13, 182, 257},
    {14, 215.9, 330.2},
};
} // namespace reportcomponents_detail

// Code 9 gives 210 x 297, or 297 x 210 in landscape. A code not in the table is stored and the
// dimensions stay as they are.
void TfrxReportPage::SetPaperSize(int v)
{
    // The same code again keeps the dimensions (a layout file sets code and dimensions).
    if (v == FPaperSize)
        return;
    FPaperSize = v;
    for (const auto& p : reportcomponents_detail::KnownPapers) {
        if (p.Code == v) {
            bool landscape = FOrientation == poLandscape;
            FPaperWidth = landscape ? p.Height : p.Width;
            FPaperHeight = landscape ? p.Width : p.Height;
        }
    }
}

void TfrxReportPage::SetOrientation(int v)
{
    if (v == FOrientation)
        return;
    FOrientation = v;
    bool landscape = v == poLandscape;
    // Swaps only when the sides disagree with the new orientation: 210 x 297 becomes 297 x 210 for
    // landscape, but a page already 297 wide is left alone.
    if ((landscape && FPaperWidth < FPaperHeight) || (!landscape && FPaperWidth > FPaperHeight))
        std::swap(FPaperWidth, FPaperHeight);
}

bool TfrxReportPage::CanContain(const TfrxComponent* child) const
{
    return qobject_cast<const TfrxBand*>(child) || qobject_cast<const TfrxView*>(child);
}

// Paper and margins are in millimetres, the result in pixels: 210 with margins of 10 and 10 leaves
// 190 mm to convert.
double TfrxReportPage::ContentWidth() const
{
    return frxMmToPixels(FPaperWidth - FLeftMargin - FRightMargin);
}

double TfrxReportPage::ContentHeight() const
{
    return frxMmToPixels(FPaperHeight - FTopMargin - FBottomMargin);
}

QList<TfrxBand*> TfrxReportPage::Bands() const
{
    QList<TfrxBand*> result;
    for (TfrxComponent* c : Objects())
        if (auto* b = qobject_cast<TfrxBand*>(c))
            result.append(b);
    // Order comes from the position on the page, not from creation; the stable sort keeps bands
    // with equal Top in child order.
    std::stable_sort(result.begin(), result.end(), [](TfrxBand* a, TfrxBand* b) { return a->Top() < b->Top(); });
    return result;
}

// ---- bands ----

TfrxBand::TfrxBand(QObject* parent) : TfrxComponent(parent)
{
    SetHeight(20);
}

// Looked up by name under the band's parent on each call. Null when the band has no parent, or
// when the name is unknown or belongs to something other than a TfrxChild.
TfrxChild* TfrxBand::Child() const
{
    if (FChildName.isEmpty())
        return nullptr;
    TfrxComponent* page = ParentComponent();
    return page ? qobject_cast<TfrxChild*>(page->FindObject(FChildName)) : nullptr;
}

// Stores the name the child has now, so the child must be named first. Null removes the link.
void TfrxBand::SetChild(TfrxChild* child)
{
    FChildName = child ? child->Name() : QString();
}

bool TfrxBand::CanContain(const TfrxComponent* child) const
{
    return qobject_cast<const TfrxView*>(child) != nullptr;
}

TfrxDataSet* TfrxDataBand::DataSet() const
{
    TfrxReport* r = Report();
    return r ? r->GetDataSet(FDataSetName) : nullptr;
}

QObject* TfrxDataBand::DataSetObject() const
{
    return DataSet();
}

// Stores the user name and registers the dataset if the report finds none of that name; one
// already found stays in use. Outside a report only the name is kept.
void TfrxDataBand::SetDataSet(TfrxDataSet* ds)
{
    FDataSetName = ds ? ds->UserName() : QString();
    if (ds)
        if (TfrxReport* r = Report())
            if (!r->GetDataSet(FDataSetName))
                r->RegisterDataSet(ds);
}

// ---- views ----

TfrxView::TfrxView(QObject* parent) : TfrxComponent(parent), FFrame(new TfrxFrame(this)) {}

void TfrxFormat::Assign(const TfrxFormat& o)
{
    FKind = o.FKind;
    FFormatStr = o.FFormatStr;
    FDecimalSeparator = o.FDecimalSeparator;
    FThousandSeparator = o.FThousandSeparator;
}

QString TfrxFormat::FormatValue(const QVariant& value) const
{
    if (frxVarIsNull(value))
        return QString();
    // A copy, so the separators set below do not change the program's settings.
    TFormatSettings fs = FormatSettings();
    if (!FDecimalSeparator.isEmpty())
        fs.DecimalSeparator = FDecimalSeparator.at(0);
    // Unlike an empty decimal separator, an empty thousand separator does not fall back on the
    // program's setting.
    fs.ThousandSeparator = FThousandSeparator.isEmpty() ? QChar() : FThousandSeparator.at(0);
    switch (FKind) {
    case fkNumeric: {
        // Text that is no number prints unchanged, so "n/a" stays "n/a" instead of becoming 0.
        if (!frxVarIsNumeric(value) && value.metaType().id() == QMetaType::QString) {
            bool ok = false;
            value.toString().trimmed().toDouble(&ok);
            if (!ok)
                return value.toString();
        }
        // A percent sign marks a Format pattern; any other text is used as a number mask. Currency
        // is passed as its raw units, without a detour through double.
        if (FFormatStr.contains(QLatin1Char('%'))) {
            if (VarIsCurrency(value))
                return Format(FFormatStr, {TVarRec::FromCurrency(value.value<Currency>().Raw())}, fs);
            return Format(FFormatStr, {frxVarToDouble(value)}, fs);
        }
        // Currency, numeric text and these integers are formatted from currency units; the other
        // numeric types go through double.
        if (VarIsCurrency(value) || value.metaType().id() == QMetaType::QString || value.metaType().id() == QMetaType::Int
            || value.metaType().id() == QMetaType::LongLong)
            return FormatCurrUnits(FFormatStr, frxVarToCurrency(value).Raw(), fs);
        return FormatFloat(FFormatStr, frxVarToDouble(value), fs);
    }
    case fkDateTime: {
        TDateTime dt;
        if (VarIsDateTime(value))
            dt = value.value<TDateTime>();
        else if (value.metaType().id() == QMetaType::QDate)
            dt = TDateTime::FromQDate(value.toDate());
        else if (value.metaType().id() == QMetaType::QDateTime)
            dt = TDateTime::FromQDateTime(value.toDateTime());
        else if (frxVarIsNumeric(value))
            dt = TDateTime(frxVarToDouble(value));
        else
            return value.toString();
        return FormatDateTime(FFormatStr.isEmpty() ? fs.ShortDateFormat : FFormatStr, dt, fs);
    }
    case fkBoolean: {
        // The false text comes first: "No,Yes" prints Yes for true. Without exactly two parts,
        // True or False is printed.
        QStringList parts = FFormatStr.split(QLatin1Char(','));
        bool b = frxVarIsNumeric(value) ? frxVarToDouble(value) != 0 : value.toBool();
        if (parts.size() == 2)
            return b ? parts[1] : parts[0];
        return b ? QStringLiteral("True") : QStringLiteral("False");
    }
    default:
        return frxVarToStr(value);
    }
}

TfrxMemoView::TfrxMemoView(QObject* parent)
    : TfrxView(parent), FMemo(new TfrxStrings(this)), FFont(new TfrxFont(this)),
      FHighlight(new TfrxHighlight(this)), FDisplayFormat(new TfrxFormat(this))
{
}

namespace {
// A function static is built on first use, so the hook can be set during start-up, whatever the
// order of other statics.
TfrxMemoView::TCalcHeight& CalcHeightMeasure()
{
    static TfrxMemoView::TCalcHeight measure;
    return measure;
}
} // namespace

void TfrxMemoView::SetCalcHeightMeasure(TCalcHeight measure)
{
    CalcHeightMeasure() = std::move(measure);
}

// The hook takes a non-const view, hence the cast.
double TfrxMemoView::CalcHeight() const
{
    const TCalcHeight& measure = CalcHeightMeasure();
    return measure ? measure(const_cast<TfrxMemoView*>(this)) : 0;
}

void TfrxPictureView::LoadFromFile(const QString& fileName)
{
    // Loaded into a local image first, so a failed load leaves the current picture in place.
    QImage img;
    if (!img.load(fileName))
        throw EInOutError(QStringLiteral("Cannot load picture \"%1\" of %2").arg(fileName, Name()));
    FPicture = img;
}

// Gives the picture as Base64 text of a PNG, which loses no pixel data; SetPictureData reads the
// same form. No picture gives empty text.
QString TfrxPictureView::PictureData() const
{
    if (FPicture.isNull())
        return QString();
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    FPicture.save(&buf, "PNG");
    return QString::fromLatin1(bytes.toBase64());
}

// The old picture is dropped before the new data is read, so empty or faulty text leaves the view
// without one; faulty text also raises an error.
void TfrxPictureView::SetPictureData(const QString& v)
{
    FPicture = QImage();
    if (v.isEmpty())
        return;
    if (!FPicture.loadFromData(QByteArray::fromBase64(v.toLatin1()), "PNG"))
        throw EReportError(QStringLiteral("Picture data of %1 is not a picture").arg(Name()));
}

TfrxLineView::TfrxLineView(QObject* parent) : TfrxView(parent)
{
    // A line is a view with just the top side of its frame switched on.
    Frame()->SetTyp(ftTop);
}

TfrxBarCodeView::TfrxBarCodeView(QObject* parent) : TfrxView(parent), FFont(new TfrxFont(this)) {}
