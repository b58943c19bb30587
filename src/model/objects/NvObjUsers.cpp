#include "model/objects/NvObjUsers.h"
#include "core/UtilitySettings.h"
#include "model/objects/NvObjDefine.h"
#include <QtCore/QRegularExpression>

NV_IMPLEMENT_CLASS(TNvObjUsers, &TNvCustomObjectTable::ClassInfo(), &NvFactory<TNvObjUsers>,
                   { info.SetXMLName(QStringLiteral("USERS")); })

namespace {

// A salted hash whole: the prefix alone is no proof, a password may begin with it.
bool NvIsSaltedUserHash(const QString& text)
{
    static const QRegularExpression hash(QStringLiteral("^PBKDF2-SHA256\\$[1-9][0-9]{0,8}\\$[A-Za-z0-9+/]+={0,2}\\$[A-Za-z0-9+/]+={0,2}$"));
    return IsHashedUserPassword(text) && hash.match(text).hasMatch();
}

// What a USERS row may hold: a salted hash, the legacy cipher (compared without regard to case
// and blanks at sign-in) or the mark "-1" of a deleted user.
bool NvIsStoredUserPasswordColumn(const QString& text)
{
    static const QRegularExpression legacy(QStringLiteral("^\\s*(?:[0-9A-Fa-f]{16})+\\s*$"));
    return NvIsSaltedUserHash(text) || text == QLatin1String("-1") || legacy.match(text).hasMatch();
}

} // namespace

bool TNvUserPasswordProperty::IsStoredForm(const QString& text)
{
    static const QRegularExpression legacy(QStringLiteral("^(?:[0-9A-F]{16})+$"));
    return NvIsSaltedUserHash(text) || legacy.match(text).hasMatch();
}

void TNvUserPasswordProperty::SetText(const QString& text)
{
    // Rows loaded from the database keep their stored form. Busy alone does not tell a load: an
    // object filled from an exchange document stays busy, and a password typed into it
    // afterwards is hashed like any other.
    const bool loading = Owner() && Owner()->Busy();
    const bool stored = text.isEmpty() || NvIsSaltedUserHash(text) || (loading && NvIsStoredUserPasswordColumn(text));
    TNvVarchar120Property::SetText(stored ? text : HashUserPassword(text));
}

void TNvUserPasswordProperty::SetXMLText(const Variant& value)
{
    const QString text = VarIsNullOrEmpty(value) ? QString() : nvprop::VariantToText(value);
    // An exchange document carries the stored form; anything else is taken as a password.
    if (text.isEmpty() || IsStoredForm(text))
        TNvVarchar120Property::SetXMLText(value);
    else
        TNvVarchar120Property::SetXMLText(Variant(HashUserPassword(text)));
}

void TNvObjUsers::DefineFields()
{
    TNvCustomObjectTable::DefineFields();
    SetTableName(QStringLiteral("USERS"));
    SetKeyField(QStringLiteral("USERID"));
    NvDefineColumns({{&UserName, "USERNAME", "User Name", 120},
                     {&UserLevel, "USERLEVEL", "User Level", 100},
                     {&FullName, "FULLNAME", "Full Name", 120},
                     {&UserPassword, "USERPASSWORD", ""}});
    NvSetCoded(UserLevel, {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")},
               {QStringLiteral("Admin"), QStringLiteral("Supervisor"), QStringLiteral("User")});
    // Every right: its column is its name, except the fixed-asset rights (FAC, FAE, FAR).
    bool right = false;
    for (int i = 1; i <= GetPropertyCount(); ++i) {
        TNvObjectProperty* p = GetProperty(i);
        if (right && p) {
            p->SetFieldName(GetPropertyName(i).toUpper());
            p->SetCaption(QString());
        }
        right = right || p == &UserPassword;
    }
    FAssC.SetFieldName(QStringLiteral("FAC"));
    FAssE.SetFieldName(QStringLiteral("FAE"));
    FAssR.SetFieldName(QStringLiteral("FAR"));
    NvNoBranchColumn(*this);
}

void TNvObjUsers::DefineXML()
{
    TNvCustomObjectTable::DefineXML();
    NvTagEveryColumn(*this);
}
