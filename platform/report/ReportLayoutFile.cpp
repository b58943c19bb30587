// The layout file: our own XML form of a report. Every component is an element named after its
// class, its stored properties are attributes (sub-objects as Font.Name, Frame.Typ, ...), list
// properties hold their lines separated by line breaks. The script is the text of <Script>,
// variables and declared functions have elements of their own.

#include "report/Report.h"
#include "rtl/Variant.h"

#include <QtCore/QFile>
#include <QtCore/QMetaProperty>
#include <QtCore/QSet>
#include <QtCore/QXmlStreamReader>
#include <QtCore/QXmlStreamWriter>
#include <cmath>
#include <functional>
#include <map>

namespace reportlayout_detail {

using Factory = std::function<TfrxComponent*(QObject*)>;

// Gives a maker for one class. The new object belongs to the parent passed in, or to the caller
// when that is null.
template <class T> Factory Make()
{
    return [](QObject* parent) -> TfrxComponent* { return new T(parent); };
}

// The keys must equal what ClassName() returns, because WriteComponent uses that as the element
// name and ReadComponent looks it up here. A class missing from the map can be saved but not
// loaded again.
const std::map<QString, Factory>& Factories()
{
    static const std::map<QString, Factory> map = {
        {QStringLiteral("TfrxReportPage"), Make<TfrxReportPage>()},
        {QStringLiteral("TfrxDataPage"), Make<TfrxDataPage>()},
        {QStringLiteral("TfrxReportTitle"), Make<TfrxReportTitle>()},
        {QStringLiteral("TfrxReportSummary"), Make<TfrxReportSummary>()},
        {QStringLiteral("TfrxPageHeader"), Make<TfrxPageHeader>()},
        {QStringLiteral("TfrxPageFooter"), Make<TfrxPageFooter>()},
        {QStringLiteral("TfrxColumnHeader"), Make<TfrxColumnHeader>()},
        {QStringLiteral("TfrxColumnFooter"), Make<TfrxColumnFooter>()},
        {QStringLiteral("TfrxChild"), Make<TfrxChild>()},
        {QStringLiteral("TfrxOverlay"), Make<TfrxOverlay>()},
        {QStringLiteral("TfrxMasterData"), Make<TfrxMasterData>()},
        {QStringLiteral("TfrxDetailData"), Make<TfrxDetailData>()},
        {QStringLiteral("TfrxSubdetailData"), Make<TfrxSubdetailData>()},
        {QStringLiteral("TfrxHeader"), Make<TfrxHeader>()},
        {QStringLiteral("TfrxFooter"), Make<TfrxFooter>()},
        {QStringLiteral("TfrxGroupHeader"), Make<TfrxGroupHeader>()},
        {QStringLiteral("TfrxGroupFooter"), Make<TfrxGroupFooter>()},
        {QStringLiteral("TfrxMemoView"), Make<TfrxMemoView>()},
        {QStringLiteral("TfrxPictureView"), Make<TfrxPictureView>()},
        {QStringLiteral("TfrxLineView"), Make<TfrxLineView>()},
        {QStringLiteral("TfrxShapeView"), Make<TfrxShapeView>()},
        {QStringLiteral("TfrxBarCodeView"), Make<TfrxBarCodeView>()},
        {QStringLiteral("TfrxCrossView"), Make<TfrxCrossView>()},
        {QStringLiteral("TfrxDBCrossView"), Make<TfrxDBCrossView>()},
        {QStringLiteral("TfrxChartView"), Make<TfrxChartView>()},
        {QStringLiteral("Tfrx3AxisChartView"), Make<Tfrx3AxisChartView>()},
        {QStringLiteral("TfrxSeriesItem"), Make<TfrxSeriesItem>()},
        {QStringLiteral("TfrxDBDataset"), Make<TfrxDBDataset>()},
        {QStringLiteral("TfrxUserDataSet"), Make<TfrxUserDataSet>()},
        {QStringLiteral("TfrxIBXQuery"), Make<TfrxIBXQuery>()},
        {QStringLiteral("TfrxIBXDatabase"), Make<TfrxIBXDatabase>()},
        {QStringLiteral("TfrxNvIBDatabase"), Make<TfrxNvIBDatabase>()},
    };
    return map;
}

// Writes the forms that ConvertText reads back, so the two have to change together.
QString PropertyText(const QVariant& v)
{
    if (v.metaType().id() == QMetaType::QStringList)
        return v.toStringList().join(QLatin1Char('\n'));
    if (v.metaType().id() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    // Fifteen significant digits keep a value such as 0.1 as "0.1" instead of showing the noise of
    // its binary form.
    if (v.metaType().id() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

// Writes the component and then, nested inside its element, its children; the nesting is all that
// records the parent, and the order of elements is the order of Objects().
void WriteComponent(QXmlStreamWriter& w, const TfrxComponent* c)
{
    w.writeStartElement(c->ClassName());
    w.writeAttribute(QStringLiteral("Name"), c->Name());
    QVariantMap props = frxSaveProperties(c, true);
    // Keep the meta-object's order (the map sorts by name; the order does not matter to loading).
    for (auto it = props.cbegin(); it != props.cend(); ++it) {
        // The name has already gone out above, and XML does not allow the same attribute twice in
        // one element.
        if (it.key() == QLatin1String("Name") || (it.key() == QLatin1String("Script") && c->ObjectScript().isEmpty()))
            continue;
        w.writeAttribute(it.key(), PropertyText(it.value()));
    }
    for (const TfrxComponent* child : c->Objects())
        WriteComponent(w, child);
    w.writeEndElement();
}

// Names the type so that VariableValue can rebuild the value; both must know the same words. A
// type without a word of its own, a date for example, is saved as "string" and comes back as text.
QString VariantType(const QVariant& v)
{
    // Empty, null and currency are told apart before the switch, which looks only at the basic
    // stored type and would not name them.
    if (!v.isValid())
        return QStringLiteral("empty");
    if (VarIsNull(v))
        return QStringLiteral("null");
    if (VarIsCurrency(v))
        return QStringLiteral("currency");
    switch (v.metaType().id()) {
    case QMetaType::Int: case QMetaType::LongLong: return QStringLiteral("integer");
    case QMetaType::Double: return QStringLiteral("float");
    case QMetaType::Bool: return QStringLiteral("boolean");
    default: return QStringLiteral("string");
    }
}

// Since this never returns, callers carry on below it without handling the failed case.
[[noreturn]] void Fail(const QXmlStreamReader& r, const QString& what)
{
    throw EReportError(QStringLiteral("Report layout, line %1: %2").arg(r.lineNumber()).arg(what));
}

// The property's declared type, not the look of the text, picks the conversion: "12" becomes text
// for a string property and a number for an integer one. A type without a case here is refused.
QVariant ConvertText(const QXmlStreamReader& r, const QString& owner, const QString& prop, const QString& text,
                     QMetaType type)
{
    bool ok = true;
    QVariant v;
    switch (type.id()) {
    case QMetaType::QString: v = text; break;
    case QMetaType::Int: v = text.trimmed().toInt(&ok); break;
    case QMetaType::Double: {
        // Sizes and positions are plain numbers: NaN and infinities would break every comparison.
        const double d = text.trimmed().toDouble(&ok);
        ok = ok && std::isfinite(d);
        v = d;
        break;
    }
    case QMetaType::Bool: {
        QString t = text.trimmed().toLower();
        ok = t == QLatin1String("true") || t == QLatin1String("false") || t == QLatin1String("1") || t == QLatin1String("0");
        v = t == QLatin1String("true") || t == QLatin1String("1");
        break;
    }
    // Splitting an empty text would give a list of one empty line, so the empty list is made
    // explicitly.
    case QMetaType::QStringList: v = text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n')); break;
    case QMetaType::QVariant: v = text; break;
    default: ok = false; break;
    }
    if (!ok)
        Fail(r, QStringLiteral("value \"%1\" of %2.%3 is not valid").arg(text, owner, prop));
    // The limit for sizes holds in both directions, as the absolute value is compared. It comes
    // after the conversion check, so the value is known to be a number here.
    if ((type.id() == QMetaType::Double && std::abs(v.toDouble()) > frxMaxLayoutValue)
        || (prop == QLatin1String("RowCount") && v.toInt() > frxMaxRowCount))
        Fail(r, QStringLiteral("value \"%1\" of %2.%3 is out of range").arg(text, owner, prop));
    return v;
}

// Takes a dotted name apart and walks down to the object that holds the last part: for "Font.Name"
// the loop moves from the component to its Font object, and Name is then set there. A name without
// a dot skips the loop.
void SetAttribute(const QXmlStreamReader& r, TfrxComponent* c, const QString& name, const QString& text)
{
    QObject* target = c;
    QStringList path = name.split(QLatin1Char('.'));
    for (int i = 0; i + 1 < path.size(); ++i) {
        const QMetaObject* mo = target->metaObject();
        int idx = mo->indexOfProperty(path[i].toLatin1().constData());
        // A step on the way must be a property holding a QObject pointer; a missing one, a plain
        // value or a null pointer all end as "no property".
        QObject* sub = idx >= 0 ? mo->property(idx).read(target).value<QObject*>() : nullptr;
        if (!sub)
            Fail(r, QStringLiteral("%1 (%2) has no property %3").arg(c->Name(), c->ClassName(), name));
        target = sub;
    }
    const QMetaObject* mo = target->metaObject();
    int idx = mo->indexOfProperty(path.last().toLatin1().constData());
    // One comparison refuses two cases: an unknown name gives -1, and the properties QObject
    // itself declares, such as objectName, have the lowest indexes. Only properties added by the
    // report classes get through.
    if (idx < QObject::staticMetaObject.propertyCount())
        Fail(r, QStringLiteral("%1 (%2) has no property %3").arg(c->Name(), c->ClassName(), name));
    QMetaProperty p = mo->property(idx);
    if (!p.isWritable())
        Fail(r, QStringLiteral("property %1 of %2 cannot be set").arg(name, c->Name()));
    QVariant v = ConvertText(r, c->Name(), name, text, p.metaType());
    // A setter may reject a value by throwing; the message is raised again through Fail so that it
    // carries the line in the layout.
    try {
        p.write(target, v);
    } catch (const Exception& e) {
        Fail(r, QStringLiteral("%1.%2: %3").arg(c->Name(), name, e.Message()));
    }
}

// `read` holds the components read so far; parts a component makes itself (the memos of a
// cross-tab) are taken over by the elements that describe them.
void ReadComponent(QXmlStreamReader& r, TfrxComponent* parent, QSet<const QObject*>& read)
{
    // The reader stands on the component's start tag here and on its end tag on return, which the
    // callers' readNextStartElement loops depend on.
    const QString cls = r.name().toString();
    auto f = Factories().find(cls);
    if (f == Factories().end())
        Fail(r, QStringLiteral("unknown object class %1").arg(cls));
    QXmlStreamAttributes attrs = r.attributes();
    QString name = attrs.value(QStringLiteral("Name")).toString();
    // Scripts and expressions reach components by name: a second component of a name would be
    // unreachable, or reached instead of the first.
    TfrxComponent* c = nullptr;
    if (!name.isEmpty()) {
        // Climbs to the topmost component, so a name is looked for in the whole report and not
        // only among the siblings.
        TfrxComponent* root = parent;
        while (auto* up = qobject_cast<TfrxComponent*>(root->parent()))
            root = up;
        TfrxComponent* existing = root->Name().compare(name, Qt::CaseInsensitive) == 0 ? root : root->FindObject(name);
        // An existing component is taken over only if no element has described it yet, it sits
        // directly under the same parent and it has the same class. A second "Memo1" fails on the
        // first test even when the other two agree.
        if (existing && (read.contains(existing) || existing->parent() != parent || existing->ClassName() != cls))
            Fail(r, QStringLiteral("two objects are named %1").arg(name));
        c = existing;
    }
    if (!c) {
        // CanContain needs a real object to judge, so it is made without a parent and joins the
        // tree only once accepted. A refused one is still unowned and must be deleted before Fail
        // throws.
        c = f->second(nullptr);
        if (!parent->CanContain(c)) {
            delete c;
            Fail(r, QStringLiteral("%1 %2 cannot stand in %3").arg(cls, name, parent->Name()));
        }
        c->setParent(parent);
        c->SetName(name);
    }
    // Noted for new and taken-over components alike, so a later element of the same name is
    // refused instead of overwriting this one.
    read.insert(c);
    // From here on the component belongs to its parent, so when an attribute fails it is freed
    // together with the report being read.
    for (const QXmlStreamAttribute& a : attrs) {
        if (a.name() == QLatin1String("Name"))
            continue;
        SetAttribute(r, c, a.name().toString(), a.value().toString());
    }
    // The loop also ends on an XML error; the recursion then unwinds quietly and LoadFromString
    // reports the error.
    while (r.readNextStartElement())
        ReadComponent(r, c, read);
}

// Turns the words of VariantType back into values. A variable without a type is taken as text, and
// an unknown type is an error rather than text.
QVariant VariableValue(const QXmlStreamReader& r, const QString& type, const QString& text)
{
    if (type.isEmpty() || type == QLatin1String("string"))
        return text;
    if (type == QLatin1String("empty"))
        return QVariant();
    if (type == QLatin1String("null"))
        return VarNull();
    bool ok = true;
    QVariant v;
    if (type == QLatin1String("integer"))
        v = text.toLongLong(&ok);
    else if (type == QLatin1String("float"))
        v = text.toDouble(&ok);
    else if (type == QLatin1String("boolean"))
        v = text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
    else if (type == QLatin1String("currency")) {
        // Read from its own decimal text and not through a double, so an amount does not pick up
        // binary rounding.
        Currency c;
        ok = Currency::TryFromString(text, c);
        v = QVariant::fromValue(c);
    } else
        Fail(r, QStringLiteral("unknown variable type %1").arg(type));
    if (!ok)
        Fail(r, QStringLiteral("variable value \"%1\" is not a %2").arg(text, type));
    return v;
}

} // namespace reportlayout_detail

using namespace reportlayout_detail;

// Gives null for an unknown class. Unlike ReadComponent it does not ask whether the parent may
// contain the new component.
TfrxComponent* frxCreateComponent(const QString& className, QObject* parent)
{
    auto f = Factories().find(className);
    return f == Factories().end() ? nullptr : f->second(parent);
}

bool frxIsComponentClass(const QString& className)
{
    return Factories().count(className) > 0;
}

// Writes the report's own properties as attributes of the root, then script, variables, functions
// and components. LoadFromString picks the parts by element name; whatever is not one of the three
// named sections it reads as a component.
QString TfrxReport::SaveToString() const
{
    QString xml;
    QXmlStreamWriter w(&xml);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("KestrovaReport"));
    w.writeAttribute(QStringLiteral("Version"), QStringLiteral("1"));
    QVariantMap props = frxSaveProperties(this, true);
    for (auto it = props.cbegin(); it != props.cend(); ++it) {
        // ScriptText is left out because it goes into the Script element below. The report's name
        // is not stored at all.
        if (it.key() == QLatin1String("ScriptText") || it.key() == QLatin1String("Name")
            || (it.key() == QLatin1String("Script") && ObjectScript().isEmpty()))
            continue;
        w.writeAttribute(it.key(), PropertyText(it.value()));
    }
    w.writeTextElement(QStringLiteral("Script"), ScriptText());
    w.writeStartElement(QStringLiteral("Variables"));
    for (int i = 0; i < FVariables->Count(); ++i) {
        const auto& item = FVariables->Items(i);
        w.writeStartElement(QStringLiteral("Variable"));
        w.writeAttribute(QStringLiteral("Name"), item.Name);
        // A leading space marks a category, which has only a name; loading applies the same test.
        if (!item.Name.startsWith(QLatin1Char(' '))) {
            w.writeAttribute(QStringLiteral("Type"), VariantType(item.Value));
            // Currency uses its own text form, the one VariableValue parses.
            w.writeAttribute(QStringLiteral("Value"),
                             VarIsCurrency(item.Value) ? item.Value.value<Currency>().ToString() : frxVarToStr(item.Value));
        }
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("Functions"));
    for (const QString& decl : FFunctions) {
        w.writeStartElement(QStringLiteral("Function"));
        w.writeAttribute(QStringLiteral("Declaration"), decl);
        w.writeEndElement();
    }
    w.writeEndElement();
    for (const TfrxComponent* c : Objects())
        WriteComponent(w, c);
    w.writeEndElement();
    w.writeEndDocument();
    return xml;
}

void TfrxReport::LoadFromString(const QString& xml)
{
    QXmlStreamReader r(xml);
    // Also reached for empty text, where no start tag is found.
    if (!r.readNextStartElement())
        throw EReportError(QStringLiteral("Report layout: not an XML document (%1)").arg(r.errorString()));
    if (r.name() != QLatin1String("KestrovaReport"))
        throw EReportError(QStringLiteral("Report layout: root element %1 is not KestrovaReport").arg(r.name().toString()));
    // Read into a fresh report first, so a faulty file leaves this one unchanged.
    TfrxReport fresh;
    // Shared by all top-level components, so names that clash across two pages are noticed.
    QSet<const QObject*> read;
    for (const QXmlStreamAttribute& a : r.attributes()) {
        // Version is not a property and SetAttribute would refuse it; its value is not looked at.
        if (a.name() == QLatin1String("Version"))
            continue;
        SetAttribute(r, &fresh, a.name().toString(), a.value().toString());
    }
    while (r.readNextStartElement()) {
        if (r.name() == QLatin1String("Script")) {
            fresh.SetScriptText(r.readElementText());
        } else if (r.name() == QLatin1String("Variables")) {
            while (r.readNextStartElement()) {
                if (r.name() != QLatin1String("Variable"))
                    Fail(r, QStringLiteral("unexpected element %1 in Variables").arg(r.name().toString()));
                QString name = r.attributes().value(QStringLiteral("Name")).toString();
                if (name.startsWith(QLatin1Char(' ')))
                    fresh.Variables()->AddCategory(name);
                else
                    fresh.Variables()->Add(name, VariableValue(r, r.attributes().value(QStringLiteral("Type")).toString(),
                                                               r.attributes().value(QStringLiteral("Value")).toString()));
                // Moves on to the end tag of this variable. Without it the next
                // readNextStartElement would meet that end tag, return false and end the loop
                // after the first variable.
                r.skipCurrentElement();
            }
        } else if (r.name() == QLatin1String("Functions")) {
            while (r.readNextStartElement()) {
                if (r.name() != QLatin1String("Function"))
                    Fail(r, QStringLiteral("unexpected element %1 in Functions").arg(r.name().toString()));
                fresh.AddFunction(r.attributes().value(QStringLiteral("Declaration")).toString());
                r.skipCurrentElement();
            }
        } else {
            ReadComponent(r, &fresh, read);
        }
    }
    // An XML error makes the loops above stop just as a normal end tag does, so a text cut off
    // halfway looks finished until this test. It has to stand before Clear().
    if (r.hasError())
        throw EReportError(QStringLiteral("Report layout, line %1: %2").arg(r.lineNumber()).arg(r.errorString()));
    // Take the read report over.
    QList<QPointer<TfrxDataSet>> keepDataSets = FDataSets;
    auto onUser = OnUserFunction;
    Clear();
    // The report's own properties are taken over one by one. A stored property added to the class
    // needs a line here as well, or it would be read into the fresh report and lost with it.
    FReportName = fresh.FReportName;
    FDoublePass = fresh.FDoublePass;
    FShowProgress = fresh.FShowProgress;
    FOnStartReport = fresh.FOnStartReport;
    FOnStopReport = fresh.FOnStopReport;
    FScript = fresh.FScript;
    FFunctions = fresh.FFunctions;
    for (int i = 0; i < fresh.Variables()->Count(); ++i) {
        const auto& item = fresh.Variables()->Items(i);
        if (item.Name.startsWith(QLatin1Char(' ')))
            FVariables->AddCategory(item.Name);
        else
            FVariables->Add(item.Name, item.Value);
    }
    // Changing the parent hands over ownership; components left under the fresh report would be
    // destroyed with it when this method ends.
    for (TfrxComponent* c : fresh.Objects())
        c->setParent(this);
    FDataSets = keepDataSets;
    OnUserFunction = onUser;
}

void TfrxReport::SaveToFile(const QString& fileName) const
{
    QFile f(fileName);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EInOutError(QStringLiteral("Cannot write report layout \"%1\": %2").arg(fileName, f.errorString()));
    // The write is checked in bytes of UTF-8, not in characters: "é" counts as two.
    QByteArray bytes = SaveToString().toUtf8();
    if (f.write(bytes) != bytes.size())
        throw EInOutError(QStringLiteral("Cannot write report layout \"%1\": %2").arg(fileName, f.errorString()));
}

void TfrxReport::LoadFromFile(const QString& fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Cannot read report layout \"%1\": %2").arg(fileName, f.errorString()));
    // The text is always decoded as UTF-8, whatever encoding an XML declaration names, matching
    // what SaveToFile writes.
    LoadFromString(QString::fromUtf8(f.readAll()));
}
