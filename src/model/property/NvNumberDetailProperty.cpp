/*
 * Serves a number field that can be linked to a lookup property: linked, its text goes through the
 * number validation base, otherwise it is a plain string. LookupNumber searches the table named by
 * Source() for the number and keeps the outcome in the FFound fields. The account variant also
 * writes the typed text into the lookup as its key, and the person variant narrows the search by
 * person type.
 */
#include "model/property/NvNumberDetailProperty.h"
#include "model/orm/NvORM.h"
#include "model/table/NvCustomObject.h"

QString TNvNumberDetailProperty::GetText() const
{
    return IDProperty() ? TNvNumberValidationProperty::GetText() : TNvStringProperty::GetText();
}

void TNvNumberDetailProperty::SetText(const QString& text)
{
    if (IDProperty())
        TNvNumberValidationProperty::SetText(text);
    else
        TNvStringProperty::SetText(text);
}

QString TNvNumberDetailProperty::GetNumberFromLookup() const
{
    // Returning early on a null key avoids creating a lookup object just to read an empty number.
    if (IDProperty()->IsNull())
        return QString();
    TNvObject* target = IDProperty()->GetLookupObject();
    TNvObjectProperty* number = target ? target->PropertyByName(QLatin1String(Source().NumberProperty)) : nullptr;
    return number && !number->IsNull() ? nvprop::VariantToText(number->GetValue()) : QString();
}

void TNvNumberDetailProperty::LookupNumber()
{
    auto* owner = dynamic_cast<TNvCustomObject*>(Owner());
    NvAssert(owner && owner->ORM());
    const TNumberSource s = Source();
    const QString table = QLatin1String(s.Table), number = QLatin1String(s.NumberColumn), id = QLatin1String(s.IdColumn);
    QString parent = QStringLiteral("0");
    // Without a parent column the literal 0 makes FIsParent false; with one, a row that three
    // others point to yields 3, hence true.
    if (*s.ParentColumn)
        parent = QStringLiteral("(SELECT COUNT(*) FROM %1 C WHERE C.%2 = M.%3)").arg(table, QLatin1String(s.ParentColumn), id);
    QString sql = QStringLiteral("SELECT M.%1 AS FOUNDID, M.SUSPENDED, %2 AS ISPARENT FROM %3 M WHERE M.%4 = :N")
                      .arg(id, parent, table, number);
    if (const QString c = Condition(); !c.isEmpty())
        sql += QStringLiteral(" AND ") + c;
    TNvSQL& q = owner->ORM()->GetSelectSQL();
    TNvParams params;
    params.push_back(TNvParamList::String(QStringLiteral("N"), Number()));
    owner->ORM()->ExecTemplateWithParams(q, sql, params);
    FFound = !q.Eof();
    // The other result fields are set only on a match, so check FFound before reading them.
    if (FFound) {
        FSuspended = q.FieldAsInteger(QStringLiteral("SUSPENDED")) == 1;
        FIsParent = q.FieldAsInteger(QStringLiteral("ISPARENT")) > 0;
        // An id of "42" gives 42; a text key such as "11-A" gives 0.
        bool numeric = false;
        FFoundID = q.FieldAsString(QStringLiteral("FOUNDID")).toInt(&numeric);
        if (!numeric)
            FFoundID = 0;
    }
}

void TNvAccountNoDetailProperty::SetText(const QString& text)
{
    TNvNumberDetailProperty::SetText(text);
    // Accounts are referenced by their number itself.
    if (IDProperty() && !text.isEmpty() && !(Owner() && Owner()->Busy()))
        IDProperty()->SetKeyText(text);
}

// The mask drops bit 7, so 0x81 yields 1; without a callback the result is -1, which Condition()
// asserts against.
int TNvPersonNoDetailProperty::PersonType() const { return OnGetPersonType ? (OnGetPersonType() & 0x7F) : -1; }

void TNvPersonNoDetailProperty::SetKindCaption()
{
    SetKindCaptionText(PersonType() == 1 ? QStringLiteral("Vendor") : QStringLiteral("Customer"));
}

QString TNvPersonNoDetailProperty::Condition()
{
    const int type = PersonType();
    NvAssert(type == 0 || type == 1, QStringLiteral("Person Type harus Customer atau Vendor"));
    return QStringLiteral("M.PERSONTYPE = %1").arg(type);
}
