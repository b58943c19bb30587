#include "model/objects/NvObjDefine.h"
#include "core/CompanyData.h"
#include "model/ObjectCaptionText.h"
#include "model/table/NvCustomObject.h"
#include "rtl/Format.h"

void NvDefineColumns(std::initializer_list<TNvColumnDef> columns)
{
    for (const TNvColumnDef& c : columns) {
        if (c.Column)
            c.Prop->SetFieldName(QString::fromLatin1(c.Column));
        if (c.Caption)
            c.Prop->SetCaption(QString::fromUtf8(c.Caption));
        if (c.Width > 0)
            c.Prop->SetDisplayWidth(c.Width);
    }
}

void NvDefineTags(std::initializer_list<TNvTagDef> tags)
{
    for (const TNvTagDef& t : tags) {
        t.Prop->GetXMLProperty().SetTagName(QString::fromLatin1(t.Tag));
        if (t.Key)
            t.Prop->GetXMLProperty().SetKeyMode(1);
    }
}

void NvSetListSource(TNvObjectProperty& prop, const QString& value, const QString& shown, const QString& table,
                     const QString& condition)
{
    prop.SetHasValueList(true);
    prop.SetValueListSource(Format(QStringLiteral(";%s;%s;%s;%s;"), {value, shown, table, condition}));
}

void NvSetCoded(TNvObjectProperty& prop, const QStringList& values, const QStringList& captions)
{
    NvAssert(values.size() == captions.size());
    prop.SetHasValueList(true);
    prop.ListValues() = values;
    prop.ListCaptions() = captions;
}

void NvClearCaptions(std::initializer_list<TNvObjectProperty*> props)
{
    for (TNvObjectProperty* p : props)
        p->SetCaption(QString());
}

void NvNoBranchColumn(TNvCustomObjectTable& obj)
{
    obj.BranchCodeID.SetFieldName(QString());
    obj.BranchCodeID.SetCaption(QString());
}

QString NvItemCustomFieldCaption(int n)
{
    const TCompanyData* company = GetCompanyData();
    const QString caption = company ? company->ItemCustomField(n) : QString();
    return caption.isEmpty() ? QStringLiteral("CustomField%1").arg(n) : caption;
}

void NvSetNoYes(TNvObjectProperty& prop)
{
    NvSetCoded(prop, {QStringLiteral("0"), QStringLiteral("1")}, {QStringLiteral("No"), QStringLiteral("Yes")});
}

void NvSetYesNo(TNvObjectProperty& prop)
{
    NvSetCoded(prop, {QStringLiteral("1"), QStringLiteral("0")}, {QStringLiteral("Yes"), QStringLiteral("No")});
}

namespace {
// A text of the language as a string of the report scripts: quotes doubled.
QString ScriptText(const QString& text)
{
    return QString(text).replace(QLatin1Char('\''), QStringLiteral("''"));
}
} // namespace

QStringList NvLifeInYearsAndMonthsScript(const QString& table, const QString& column)
{
    const QString years = ScriptText(ObjectCaptionText::LIFE_YEARS.Text());
    const QString months = ScriptText(ObjectCaptionText::LIFE_MONTHS.Text());
    return {Format(QStringLiteral("if %s.%s = null then begin"), {table, column}),
            Format(QStringLiteral("TfrxMemoView(sender).memo.text := '0 %s 0 %s';"), {years, months}),
            QStringLiteral("end"),
            QStringLiteral("else begin"),
            Format(QStringLiteral("TfrxMemoView(sender).memo.text := floattostr((%s.%s - (%s.%s Mod 12))/12) + ' %s '"),
                   {table, column, table, column, years}),
            Format(QStringLiteral(" + floattostr(%s.%s Mod 12) + ' %s';"), {table, column, months}),
            QStringLiteral("end;")};
}

QStringList NvLifeInYearsScript()
{
    return {Format(QStringLiteral("TfrxMemoView(sender).Memo.Text := TfrxMemoView(sender).Memo.Text + ' %s';"),
                   {ScriptText(ObjectCaptionText::LIFE_YEARS.Text())})};
}

void NvTagsAsColumns(std::initializer_list<TNvObjectProperty*> props)
{
    for (TNvObjectProperty* p : props)
        p->GetXMLProperty().SetTagName(p->FieldName());
}

std::vector<TNvObjectProperty*> NvNumberedRun(const TNvObject& obj, const char* prefix, int count)
{
    std::vector<TNvObjectProperty*> run;
    for (int n = 1; n <= count; ++n) {
        TNvObjectProperty* p = obj.PropertyByName(QLatin1String(prefix) + QString::number(n));
        NvAssert(p != nullptr);
        run.push_back(p);
    }
    return run;
}

void NvTagEveryColumn(TNvCustomObjectTable& obj)
{
    for (int i = 1; i <= obj.GetPropertyCount(); ++i)
        if (TNvObjectProperty* p = obj.GetProperty(i); p && p != &obj.Id && p != &obj.TransactionID && p != &obj.ImportedTransactionID
                                                       && p != &obj.BranchCodeID && !p->FieldName().isEmpty())
            p->GetXMLProperty().SetTagName(p->FieldName());
}

void NvDefinePriceLevels(TNvObject& obj)
{
    const auto prices = NvNumberedRun(obj, "Price", 5);
    for (size_t i = 0; i < prices.size(); ++i) {
        prices[i]->SetFieldName(QStringLiteral("PRICE%1").arg(i + 1));
        prices[i]->SetCaption(QStringLiteral("Price %1").arg(i + 1));
        prices[i]->SetDisplayWidth(100);
    }
}
