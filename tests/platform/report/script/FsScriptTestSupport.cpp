/*
 * Turns a QVariant into a text of kind and value by testing for empty, null, currency and date
 * first, then switching on the type id; lists are handled by recursion, and unknown types show
 * their type name.
 */
#include "FsScriptTestSupport.h"

#include "rtl/Variant.h"

namespace fstest {

std::string Show(const QVariant& v)
{
    if (!v.isValid()) return "empty";
    if (VarIsNull(v)) return "null";
    if (VarIsCurrency(v)) return "cur:" + v.value<Currency>().ToString().toStdString();
    if (VarIsDateTime(v)) {
        const TDateTime d = v.value<TDateTime>();
        return "date:" + d.ToQDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString();
    }
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool() ? "bool:true" : "bool:false";
    // Both integer widths print alike, so tests cannot tell them apart.
    case QMetaType::Int: case QMetaType::LongLong: return "int:" + std::to_string(v.toLongLong());
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 shows as 0.3.
    case QMetaType::Double: return "float:" + QString::number(v.toDouble(), 'g', 15).toStdString();
    case QMetaType::QString: return "str:" + v.toString().toStdString();
    case QMetaType::QVariantList: {
        std::string s = "list:[";
        const QVariantList l = v.toList();
        for (int i = 0; i < l.size(); ++i) s += (i ? "," : "") + Show(l[i]);
        return s + "]";
    }
    default: break;
    }
    if (v.metaType() == QMetaType::fromType<QObject*>()) {
        QObject* o = v.value<QObject*>();
        return o ? "obj:" + o->objectName().toStdString() : "obj:nil";
    }
    return std::string("other:") + v.typeName();
}

} // namespace fstest
