#include "model/objects/NvObjReportQueries.h"

#include "core/ProjectResourceString.h"
#include "model/NvObject.h"
#include "model/objects/ReportQueryText.h"

namespace Txt = ReportQueryText;

NV_IMPLEMENT_CLASS(TNvObj_ReportCustomField, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObj_ReportCustomField>, {})
NV_IMPLEMENT_CLASS(TNvObjDataCountField, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjDataCountField>, {})
NV_IMPLEMENT_CLASS(TNvObjGet_TermsDue, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGet_TermsDue>, {})

void TNvObj_ReportCustomField::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GET_REPORTCUSTOMFIELD"));
    SetKeyField(QStringLiteral("PKFIELD"));
    TNvCurrencyProperty* fields[] = {&CustomField1, &CustomField2, &CustomField3, &CustomField4, &CustomField5,
                                     &CustomField6, &CustomField7, &CustomField8, &CustomField9, &CustomField10};
    for (int i = 0; i < 10; ++i) {
        fields[i]->SetFieldName(QStringLiteral("CUSTOMFIELD%1").arg(i + 1));
        fields[i]->SetCaption(Txt::CALCULATE_FIELD.Text().arg(i + 1));
    }
}

void TNvObjDataCountField::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("DATA_COUNT"));
    SetKeyField(QStringLiteral("DATACOUNT"));
    DataCount.SetFieldName(QStringLiteral("DATACOUNT"));
    DataCount.SetCaption(Txt::TOTAL_DATA.Text());
}

void TNvObjGet_TermsDue::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GET_TERMSDUE"));
    SetKeyField(QStringLiteral("TERMID"));
    struct Column {
        TNvObjectProperty* Prop;
        const char* Name;
        QString Caption;
    };
    const Column columns[] = {
        {&TermName, "TERMNAME", ProjectResourceString::STerm.Text()},
        {&NetDays, "NETDAYS", Txt::STR_NETDAYS.Text()},
        {&DiscDays, "DISCDAYS", Txt::STR_DISCDAYS.Text()},
        {&DiscPC, "DISCPC", Txt::PERCENT_DISCOUNT.Text()},
        {&Cod, "COD", QString()},
        {&DueDate, "DUEDATE", Txt::Str_DueDate.Text()},
        {&DiscDueDate, "DISCDUEDATE", QString()},
        {&AgeFRDue, "AGEFRDUE", Txt::StrAgeFrDue.Text()},
        {&AgeFRInv, "AGEFRINV", Txt::StrAgeFrInv.Text()},
    };
    for (const Column& c : columns) {
        c.Prop->SetFieldName(QLatin1String(c.Name));
        c.Prop->SetCaption(c.Caption);
    }
    // An empty age prints as 0 days, any other as the number followed by the word.
    const QString day = Txt::strDay.Text();
    QStringList& script = AgeFRDue.DisplayScript();
    script.clear();
    script << QStringLiteral("if (%1.%2 = Null) then").arg(QStringLiteral("GET_TERMSDUE"), QStringLiteral("AGEFRDUE"))
           << QStringLiteral("  TfrxMemoView(Sender).memo.text := '0 %1'").arg(day)
           << QStringLiteral("else")
           << QStringLiteral("  TfrxMemoView(Sender).Memo.Text := FloatToStr(%1.%2) + ' %3';").arg(QStringLiteral("GET_TERMSDUE"), QStringLiteral("AGEFRDUE"), day);
}

void RegisterReportQueryObjects()
{
    TRegisterObject::Instance().RegisterClasses({&TNvObj_ReportCustomField::ClassInfo()});
    TRegisterObject::Instance().RegisterClasses({&TNvObjDataCountField::ClassInfo()});
    TRegisterObject::Instance().RegisterClasses({&TNvObjGet_TermsDue::ClassInfo()});
}
