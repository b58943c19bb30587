// The bridge from script names to QObjects: Q_PROPERTY reads and writes, Q_INVOKABLE calls,
// child objects by object name, all found without regard to case.
#include "FsEngine.h"

#include "rtl/Variant.h"

#include <QtCore/QMetaMethod>
#include <QtCore/QMetaProperty>
#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>

namespace fsscript {

// Builds the name index of a class on first use and keeps it by meta object, so later lookups for
// objects of that class cost one hash access. Names are stored in lower case, and callers must
// look them up that way.
const TScriptEngine::TMetaInfo& TScriptEngine::MetaInfo(const QMetaObject* mo)
{
    auto it = FMeta.constFind(mo);
    if (it != FMeta.constEnd()) return **it;
    auto info = std::make_shared<TMetaInfo>();
    for (int i = 0; i < mo->propertyCount(); ++i) {
        const QString lower = QString::fromLatin1(mo->property(i).name()).toLower();
        // The most derived class's property wins.
        info->Props.insert(lower, i);
    }
    // QObject's own slots (deleteLater among them) are not the script's: a script freeing a
    // component would leave the engine holding a dangling pointer.
    for (int i = QObject::staticMetaObject.methodCount(); i < mo->methodCount(); ++i) {
        const QMetaMethod m = mo->method(i);
        // Signals, constructors and non-public methods stay out of reach of scripts. Overloads
        // share one list in index order, base class first; moc lists a method with default
        // arguments once for each allowed parameter count.
        if (m.access() != QMetaMethod::Public) continue;
        if (m.methodType() != QMetaMethod::Method && m.methodType() != QMetaMethod::Slot) continue;
        info->Methods[QString::fromLatin1(m.name()).toLower()].append(i);
    }
    // The map holds shared pointers, so a reference handed out earlier stays good when other
    // classes are added and the map moves its entries.
    FMeta.insert(mo, info);
    return *info;
}

namespace objectsdetail {

// Looks at direct children only and returns the first match. Unnamed children are passed over, so
// an empty name finds nothing.
QObject* ChildByName(QObject* obj, const QString& name)
{
    for (QObject* child : obj->children())
        if (!child->objectName().isEmpty() && child->objectName().compare(name, Qt::CaseInsensitive) == 0) return child;
    return nullptr;
}

// Returns the name in its stored spelling, because Qt's own property access is case-sensitive. An
// empty result means that there is none.
QByteArray DynamicPropertyName(QObject* obj, const QString& name)
{
    for (const QByteArray& n : obj->dynamicPropertyNames())
        if (QString::fromLatin1(n).compare(name, Qt::CaseInsensitive) == 0) return n;
    return QByteArray();
}

} // namespace objectsdetail

using namespace objectsdetail;

// Tells whether GetMember would find the name, using the same four sources. A method counts only
// if it can be called without parameters; HasMethod accepts it with any number.
bool TScriptEngine::HasMember(QObject* obj, const QString& lower)
{
    const TMetaInfo& info = MetaInfo(obj->metaObject());
    if (info.Props.contains(lower)) return true;
    const auto m = info.Methods.constFind(lower);
    if (m != info.Methods.constEnd()) {
        for (int index : *m)
            if (obj->metaObject()->method(index).parameterCount() == 0) return true;
    }
    return ChildByName(obj, lower) != nullptr || !DynamicPropertyName(obj, lower).isEmpty();
}

bool TScriptEngine::HasMethod(QObject* obj, const QString& lower)
{
    return MetaInfo(obj->metaObject()).Methods.contains(lower);
}

// Climbs the superclass chain until a name matches. The two root names are answered at once, as
// every object here is a QObject.
bool TScriptEngine::InheritsClass(QObject* obj, const QString& className) const
{
    if (className.compare(QLatin1String("TObject"), Qt::CaseInsensitive) == 0
        || className.compare(QLatin1String("QObject"), Qt::CaseInsensitive) == 0)
        return true;
    // The key holds the class name as the script spells it, so TMemo and tmemo get separate
    // entries with the same answer.
    const QPair<const QMetaObject*, QString> key(obj->metaObject(), className);
    if (const auto known = FInherits.constFind(key); known != FInherits.constEnd()) return *known;
    // Class names are compared without their C++ namespace.
    bool inherits = false;
    for (const QMetaObject* mo = obj->metaObject(); mo && !inherits; mo = mo->superClass()) {
        QString name = QString::fromLatin1(mo->className());
        // For "fsscript::TFoo" the last "::" is at 8, so the name from 10 on, "TFoo", is compared.
        const qsizetype colons = name.lastIndexOf(QLatin1String("::"));
        if (colons >= 0) name = name.mid(colons + 2);
        inherits = name.compare(className, Qt::CaseInsensitive) == 0;
    }
    FInherits.insert(key, inherits);
    return inherits;
}

// The first source that knows the name wins: declared property, method without parameters, child
// object, dynamic property. A child that shares its name with a property is therefore hidden by
// it.
QVariant TScriptEngine::GetMember(QObject* obj, const QString& name, const QString& lower, const TNode& at)
{
    const QMetaObject* mo = obj->metaObject();
    const TMetaInfo& info = MetaInfo(mo);
    const auto p = info.Props.constFind(lower);
    if (p != info.Props.constEnd()) {
        const QMetaProperty prop = mo->property(*p);
        if (!prop.isReadable()) Fail(at, QStringLiteral("Property '%1' cannot be read").arg(name), name);
        try {
            return Normalize(prop.read(obj));
        } catch (...) {
            Rethrow(at, name);
        }
    }
    const auto m = info.Methods.constFind(lower);
    if (m != info.Methods.constEnd()) {
        for (int index : *m) {
            if (mo->method(index).parameterCount() == 0) {
                QVariantList none;
                // Naming the method is enough to call it, so reading a member can run host code
                // that changes things, and it takes the same path as a call with parentheses.
                return InvokeMethod(obj, name, lower, none, at);
            }
        }
    }
    if (QObject* child = ChildByName(obj, name)) return MakeObject(child);
    const QByteArray dyn = DynamicPropertyName(obj, name);
    if (!dyn.isEmpty()) return Normalize(obj->property(dyn.constData()));
    Fail(at, QStringLiteral("Unknown property '%1' of %2").arg(name, QString::fromLatin1(mo->className())), name);
}

// Brings a script value to the type that a property or parameter declares. InvokeMethod passes the
// address of the result's contents straight to the method, so the variant must hold the declared
// type itself and not merely something convertible to it.
QVariant TScriptEngine::ConvertForType(const QMetaType& type, const QVariant& value, const QString& name, const TNode& at)
{
    const QVariant v = Normalize(value);
    try {
        switch (type.id()) {
        case QMetaType::QVariant: return v;
        case QMetaType::Bool: return ToBool(v, Settings);
        case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
        case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
        case QMetaType::SChar: case QMetaType::UChar: case QMetaType::Char: {
            QVariant r(qlonglong(ToInt(v, Settings)));
            // Narrows the 64-bit value to the declared width, so that a short parameter finds a
            // short in the variant and not eight bytes.
            r.convert(type);
            return r;
        }
        case QMetaType::Double: return ToFloat(v, Settings);
        case QMetaType::Float: return float(ToFloat(v, Settings));
        case QMetaType::QString: return ToStr(v, Settings);
        case QMetaType::QChar: {
            const QString s = ToStr(v, Settings);
            return s.isEmpty() ? QChar() : s[0];
        }
        case QMetaType::QDate: return ToDateTime(v, Settings).ToQDate();
        case QMetaType::QDateTime: return ToDateTime(v, Settings).ToQDateTime();
        case QMetaType::QTime: return ToDateTime(v, Settings).ToQTime();
        case QMetaType::QStringList: {
            // A list is taken entry by entry, anything else as text with one entry per line.
            // "\r\n" comes first in the pattern so that such a break does not yield an extra empty
            // entry; an empty text gives one empty entry.
            if (KindOf(v) == TValueKind::List) {
                QStringList l;
                for (const QVariant& e : v.toList()) l.append(ToStr(e, Settings));
                return l;
            }
            return ToStr(v, Settings).split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
        }
        case QMetaType::QVariantList: return ToList(v);
        default: break;
        }
        // These types get their ids at run time, so they cannot be case labels in the switch
        // above.
        if (type == QMetaType::fromType<Currency>()) return QVariant::fromValue(ToCurrency(v, Settings));
        if (type == QMetaType::fromType<TDateTime>()) return QVariant::fromValue(ToDateTime(v, Settings));
        if (type.flags() & QMetaType::IsEnumeration) {
            QVariant r(int(ToInt(v, Settings)));
            if (r.convert(type)) return r;
            // A failed convert has already cleared r, so the number is built anew.
            return QVariant(int(ToInt(v, Settings)));
        }
        if (type.flags() & QMetaType::PointerToQObject) {
            // Null and empty values are let through so that a script can clear an object property.
            // The class check below then applies only to a real object.
            const TValueKind k = KindOf(v);
            if (k != TValueKind::Object && k != TValueKind::Null && k != TValueKind::Empty)
                Fail(at, QStringLiteral("An object is needed for '%1', found %2").arg(name, KindName(v)), name);
            QObject* o = ObjectOf(v);
            if (o && type.metaObject() && !o->metaObject()->inherits(type.metaObject()))
                Fail(at, QStringLiteral("%1 does not fit '%2' (%3 expected)")
                             .arg(QString::fromLatin1(o->metaObject()->className()), name, QString::fromLatin1(type.metaObject()->className())),
                     name);
            // The variant carries the declared pointer type, not plain QObject*, since that is
            // what the property or parameter expects.
            return QVariant(type, &o);
        }
        if (v.metaType() == type) return v;
        QVariant r = v;
        if (r.convert(type)) return r;
    } catch (const EScriptError&) {
        // The Fail calls above throw inside this try block; passing their errors on unchanged
        // keeps them from being wrapped again by the general handler.
        throw;
    } catch (...) {
        Rethrow(at, name);
    }
    Fail(at, QStringLiteral("Cannot convert %1 to %2 for '%3'").arg(KindName(v), QString::fromLatin1(type.name()), name), name);
}

// Assigns to a declared property or, failing that, to an existing dynamic one. Names of methods
// and child objects can be read but not assigned, so they end in the "Unknown property" error.
void TScriptEngine::SetMember(QObject* obj, const QString& name, const QString& lower, const QVariant& value, const TNode& at)
{
    const QMetaObject* mo = obj->metaObject();
    const TMetaInfo& info = MetaInfo(mo);
    const auto p = info.Props.constFind(lower);
    if (p != info.Props.constEnd()) {
        const QMetaProperty prop = mo->property(*p);
        if (!prop.isWritable() && (prop.metaType().flags() & QMetaType::PointerToQObject) && KindOf(value) != TValueKind::Object) {
            // A text given to an object property goes to the object's Text: Memo := ''.
            if (QObject* sub = prop.read(obj).value<QObject*>(); sub && HasMember(sub, QStringLiteral("text"))) {
                // The nested call converts the value for Text and reports the change for the inner
                // object, which is the one that really changes.
                SetMember(sub, QStringLiteral("Text"), QStringLiteral("text"), value, at);
                return;
            }
        }
        if (!prop.isWritable()) Fail(at, QStringLiteral("Property '%1' is read-only").arg(name), name);
        // Conversion comes first: a value that does not fit raises its error before any change is
        // announced, and the comparison below needs the value in the property's own type.
        const QVariant v = ConvertForType(prop.metaType(), value, name, at);
        // A value property given the value it holds stays as it is: nothing to write, nothing
        // to undo after the print (Cursor := crDefault on every record).
        if (!(prop.metaType().flags() & QMetaType::PointerToQObject) && prop.isReadable() && prop.read(obj) == v)
            return;
        // Must come before the write, while the property still holds its old value.
        BeforeHostChange(obj, *p);
        bool written = false;
        try {
            written = prop.write(obj, v);
        } catch (...) {
            Rethrow(at, name);
        }
        if (!written) Fail(at, QStringLiteral("Cannot assign %1 to property '%2'").arg(KindName(value), name), name);
        return;
    }
    const QByteArray dyn = DynamicPropertyName(obj, name);
    if (!dyn.isEmpty()) {
        BeforeHostChange(obj, -1);
        // A dynamic property has no declared type, so the value is stored without conversion and
        // may change the type held. The stored spelling matters: setting "caption" where "Caption"
        // exists would add a second property.
        obj->setProperty(dyn.constData(), Normalize(value));
        return;
    }
    Fail(at, QStringLiteral("Unknown property '%1' of %2").arg(name, QString::fromLatin1(mo->className())), name);
}

// Calls the method through Qt's meta-call with an array of untyped pointers: slot 0 for the
// result, slots 1 to n for the arguments. On return, args holds the converted values, including
// whatever the method wrote to them.
QVariant TScriptEngine::InvokeMethod(QObject* obj, const QString& name, const QString& lower, QVariantList& args, const TNode& at)
{
    const QMetaObject* mo = obj->metaObject();
    const TMetaInfo& info = MetaInfo(mo);
    const auto m = info.Methods.constFind(lower);
    if (m == info.Methods.constEnd())
        Fail(at, QStringLiteral("Unknown method '%1' of %2").arg(name, QString::fromLatin1(mo->className())), name);
    QMetaMethod method;
    bool found = false;
    for (int index : *m) {
        const QMetaMethod candidate = mo->method(index);
        // Overloads are told apart by parameter count alone. Of two that take one parameter, the
        // one with the lower index is called, whatever the argument's type.
        if (candidate.parameterCount() == args.size()) {
            method = candidate;
            found = true;
            break;
        }
    }
    if (!found) Fail(at, QStringLiteral("Wrong number of parameters for '%1'").arg(name), name);
    const int n = method.parameterCount();
    if (n > 10) Fail(at, QStringLiteral("Too many parameters for '%1'").arg(name), name);
    // Sized once and never grown: argv points into these variants, and small values live inside
    // the variant itself, so a reallocation would leave the pointers dangling.
    std::vector<QVariant> storage(static_cast<size_t>(n));
    std::vector<void*> argv(static_cast<size_t>(n) + 1, nullptr);
    for (int i = 0; i < n; ++i) {
        const QMetaType type = method.parameterMetaType(i);
        storage[size_t(i)] = ConvertForType(type, args[i], name, at);
        // A QVariant parameter wants the variant itself, any other type the value inside it.
        // data() detaches, so a method writing through the pointer does not alter other copies of
        // the value.
        argv[size_t(i) + 1] = type.id() == QMetaType::QVariant ? static_cast<void*>(&storage[size_t(i)]) : storage[size_t(i)].data();
    }
    const QMetaType returnType = method.returnMetaType();
    QVariant result;
    if (returnType.id() == QMetaType::QVariant) argv[0] = &result;
    else if (returnType.isValid() && returnType.id() != QMetaType::Void) {
        // The method assigns its result to an existing object, so a default value of the return
        // type has to be there first. For a void method slot 0 stays null and the result stays
        // invalid.
        result = QVariant(returnType);
        argv[0] = result.data();
    }
    // A method may change anything in the object, so no property index is given. By now each
    // argument has been converted, so a wrong one fails before this point.
    BeforeHostChange(obj, -1);
    try {
        // Runs the method directly in the current thread, which lets its exceptions reach the
        // handler below. The index counts from the root class, as methodIndex returns it.
        QMetaObject::metacall(obj, QMetaObject::InvokeMetaMethod, method.methodIndex(), argv.data());
    } catch (...) {
        Rethrow(at, name);
    }
    // Skipped when the method throws, so the caller's arguments then keep their old values.
    for (int i = 0; i < n; ++i) args[i] = storage[size_t(i)];
    return Normalize(result);
}

} // namespace fsscript
