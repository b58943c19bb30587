#include "model/table/NvRecordSet.h"
#include "model/xml/NvXMLObj.h"
#include "rtl/Format.h"

NV_IMPLEMENT_CLASS(TNvRecordSet, &TNvCustomObjectTable::ClassInfo(), &NvFactory<TNvRecordSet>,
                   { info.SetXMLName(QStringLiteral("RECORDSET")); })

TNvRecordSet::TNvRecordSet() : FMemTable(std::make_unique<TMemTable>()) {}

TNvRecordSet::~TNvRecordSet() = default;

void TNvRecordSet::WriteXML(TNvXMLWriterObj& writer) { writer.WriteRecordSet(*this); }
void TNvRecordSet::ReadXML(TNvXMLReaderObj& reader) { reader.ReadRecordSet(*this); }

namespace nvrecordset {

struct FieldClass {
    const char* Name;
    TFieldType Type;
};

constexpr FieldClass FieldClasses[] = {
    {"TIntegerField", TFieldType::ftInteger}, {"TStringField", TFieldType::ftString},
    {"TCurrencyField", TFieldType::ftCurrency}, {"TDateField", TFieldType::ftDate},
    {"TDateTimeField", TFieldType::ftDateTime}, {"TTimeField", TFieldType::ftTime},
};

} // namespace nvrecordset

bool TNvRecordSet::AddFieldOfClass(TMemTable& table, const QString& className, const QString& fieldName)
{
    for (const auto& c : nvrecordset::FieldClasses) {
        if (className.compare(QLatin1String(c.Name), Qt::CaseInsensitive) != 0)
            continue;
        switch (c.Type) {
        case TFieldType::ftInteger: table.AddField<TIntegerField>(fieldName); break;
        case TFieldType::ftString: table.AddField<TStringField>(fieldName, 255); break;
        case TFieldType::ftCurrency: table.AddField<TCurrencyField>(fieldName); break;
        case TFieldType::ftDate: table.AddField<TDateField>(fieldName); break;
        case TFieldType::ftDateTime: table.AddField<TDateTimeField>(fieldName); break;
        default: table.AddField<TTimeField>(fieldName); break;
        }
        return true;
    }
    return false;
}

QString TNvRecordSet::FieldClassName(const TField& field)
{
    for (const auto& c : nvrecordset::FieldClasses)
        if (c.Type == field.DataType())
            return QLatin1String(c.Name);
    return QString();
}

QString TNvRecordSet::FieldText(const TField& field)
{
    const Variant v = field.Value();
    if (VarIsNullOrEmpty(v))
        return QString();
    switch (field.DataType()) {
    case TFieldType::ftInteger:
    case TFieldType::ftSmallint:
    case TFieldType::ftLargeint:
        return QString::number(field.AsLargeInt());
    case TFieldType::ftCurrency:
    case TFieldType::ftBCD:
        return field.AsCurrency().ToString();
    case TFieldType::ftDate:
        return field.AsDateTime().ToQDate().toString(QStringLiteral("yyyy-MM-dd"));
    case TFieldType::ftDateTime:
        return field.AsDateTime().ToQDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    case TFieldType::ftTime:
        return field.AsDateTime().ToQTime().toString(QStringLiteral("HH:mm:ss"));
    default:
        return field.AsString();
    }
}

void TNvRecordSet::SetFieldText(TField& field, const QString& text)
{
    if (text.isEmpty()) {
        field.SetValue(VarNull());
        return;
    }
    const QString t = text.trimmed();
    bool ok = true;
    Variant v;
    switch (field.DataType()) {
    case TFieldType::ftInteger:
    case TFieldType::ftSmallint:
    case TFieldType::ftLargeint:
        v = t.toLongLong(&ok);
        break;
    case TFieldType::ftCurrency:
    case TFieldType::ftBCD: {
        Currency c;
        ok = nvprop::TryParseCurrencyText(t, c);
        v = QVariant::fromValue(c);
        break;
    }
    case TFieldType::ftDate: {
        TDateTime d;
        ok = nvprop::TryParseXMLDate(t, d);
        v = QVariant::fromValue(d);
        break;
    }
    case TFieldType::ftDateTime: {
        const QDateTime dt = QDateTime::fromString(t, Qt::ISODate);
        ok = dt.isValid();
        v = QVariant::fromValue(TDateTime::FromQDateTime(dt));
        break;
    }
    case TFieldType::ftTime: {
        const QTime tm = QTime::fromString(t, Qt::ISODate);
        ok = tm.isValid();
        v = QVariant::fromValue(TDateTime::FromDayAndMSecs(0, tm.msecsSinceStartOfDay()));
        break;
    }
    default:
        v = text;
        break;
    }
    if (!ok)
        throw EConvertError(Format(QStringLiteral("'%s' is not a valid value for %s"), {text, field.FieldName()}));
    field.SetValue(v);
}
