#include "core/ProjectResourceString.h"
#include "core/PostAudit.h"
#include "UserPrivilage.h"

#include "DatabaseDM.h"
#include "LockConflictUnit.h"
#include "UtilitySQL.h"
#include "UtilitySettings.h"
#include "UtilityTransHistory.h"
#include "fb/IBDatabase.h"
#include "fb/IBError.h"
#include "fb/IBSQL.h"

#include <QtCore/QDebug>
#include <QtCore/QHash>
#include <vector>

namespace UserPrivilageDetail {

std::unique_ptr<TUserPrivilage>& Singleton()
{
    static std::unique_ptr<TUserPrivilage> privilage;
    return privilage;
}

// What a column missing from the result gives.
enum class TRightDefault { Required, Granted, Denied, PreviousChangeItemPrice, FromColumn };

struct TRightColumn {
    // Kept for the life of the program: the statement remembers look-ups by the name's storage.
    QString Column;
    bool TUserPrivilageValues::*Member;
    TRightDefault Default;
    bool TUserPrivilageValues::*Source;
};

const std::vector<TRightColumn>& RightColumns()
{
#define UP_REQ(c) {QStringLiteral(#c), &TUserPrivilageValues::c, TRightDefault::Required, nullptr},
#define UP_YES(c) {QStringLiteral(#c), &TUserPrivilageValues::c, TRightDefault::Granted, nullptr},
#define UP_NO(c) {QStringLiteral(#c), &TUserPrivilageValues::c, TRightDefault::Denied, nullptr},
#define UP_PREV(c) {QStringLiteral(#c), &TUserPrivilageValues::c, TRightDefault::PreviousChangeItemPrice, nullptr},
#define UP_FROM(c, s) {QStringLiteral(#c), &TUserPrivilageValues::c, TRightDefault::FromColumn, &TUserPrivilageValues::s},
    static const std::vector<TRightColumn> columns{KESTROVA_USER_RIGHTS(UP_REQ, UP_YES, UP_NO, UP_PREV, UP_FROM)};
#undef UP_REQ
#undef UP_YES
#undef UP_NO
#undef UP_PREV
#undef UP_FROM
    return columns;
}

bool Granted(const TIBSQLField& field)
{
    return !field.IsNull() && field.AsInteger() == 1;
}

const QString UserLevelColumn = QStringLiteral("USERLEVEL");
const QString UserNameColumn = QStringLiteral("USERNAME");
// The width of USERS.USERNAME in characters.
constexpr int UserNameWidth = 30;

} // namespace UserPrivilageDetail

// ------------------------------------------------------------------ TUserPrivilage

void TUserPrivilage::SetupEvents(QStringList& eventNames)
{
    TKestrovaGlobalData::SetupEvents(eventNames);
    eventNames << QStringLiteral("USERS");
}

bool TUserPrivilage::ReadOptionalRight(const TIBSQL& q, const QString& column, bool defaultValue)
{
    if (q.FieldIndex(column) < 0)
        return defaultValue;
    return UserPrivilageDetail::Granted(q.FieldByName(column));
}

void TUserPrivilage::LoadFromSQL(TIBSQL& q)
{
    using namespace UserPrivilageDetail;
    const bool previousChangeItemPrice = ChangeItemPrice;
    // Whatever happens below, the rights of before this load are gone: a row that changed is
    // no reason to keep granting what it granted.
    static_cast<TUserPrivilageValues&>(*this) = TUserPrivilageValues{};

    TUserPrivilageValues v;
    ExecSQLText(q, QStringLiteral("Select * from Users where UserID=%1").arg(GetCurrentUserID()));
    if (q.Eof()) {
        // No row: nothing granted, not an administrator.
        q.Close();
        return;
    }
    // A row without a level is no administrator's either.
    const TIBSQLField& level = q.FieldByName(UserLevelColumn);
    v.UserLevel = level.IsNull() ? UnknownUserLevel : level.AsInteger();
    // A deleted user (level below 0) keeps its right columns in the row, yet is granted
    // nothing: it is treated as a user without a row.
    if (v.UserLevel < 0)
        return;
    for (const TRightColumn& right : RightColumns()) {
        bool value = false;
        switch (right.Default) {
        case TRightDefault::Required:
            value = Granted(q.FieldByName(right.Column));
            break;
        case TRightDefault::Granted:
            value = ReadOptionalRight(q, right.Column, true);
            break;
        case TRightDefault::Denied:
            value = ReadOptionalRight(q, right.Column, false);
            break;
        case TRightDefault::PreviousChangeItemPrice:
            value = ReadOptionalRight(q, right.Column, previousChangeItemPrice);
            break;
        case TRightDefault::FromColumn:
            value = ReadOptionalRight(q, right.Column, v.*(right.Source));
            break;
        }
        v.*(right.Member) = value;
    }
    v.ChangeItemPrice = (v.ITEMC || v.ITEME) && (v.PRICEADJC || v.PRICEADJE);
    v.IsAccountant = q.FieldByName(UserNameColumn).AsString() == QLatin1String(AccountantUserName);
    // The statement stays with the caller, on its row.
    static_cast<TUserPrivilageValues&>(*this) = v;
}

int TUserPrivilage::RightCount()
{
    return int(UserPrivilageDetail::RightColumns().size());
}

bool TUserPrivilage::HasRight(const QString& column) const
{
    for (const auto& right : UserPrivilageDetail::RightColumns())
        if (right.Column == column)
            return this->*(right.Member);
    return false;
}

// ------------------------------------------------------------------ accessors

TUserPrivilage* GetUserPrivilage()
{
    return UserPrivilageDetail::Singleton().get();
}

void CheckAdministratorItemRight()
{
    const TUserPrivilage* rights = GetUserPrivilage();
    if (rights && rights->UserLevel >= 2)
        throw Exception(ProjectResourceString::strMsg.Text());
}

void CheckAnyUserRight(std::initializer_list<const char*> names)
{
    const TUserPrivilage* rights = GetUserPrivilage();
    if (!rights)
        return;
    for (const char* name : names)
        if (rights->HasRight(QString::fromLatin1(name)))
            return;
    throw Exception(ProjectResourceString::strMsg.Text());
}

void SetUserPrivilage(std::unique_ptr<TUserPrivilage> privilage)
{
    UserPrivilageDetail::Singleton() = std::move(privilage);
    TransHistoryServices().SignedInAsAccountant = [] {
        const TUserPrivilage* p = GetUserPrivilage();
        return p && p->IsAccountant;
    };
}

void FreeUserPrivilage()
{
    if (!UserPrivilageDetail::Singleton())
        return;
    TransHistoryServices().SignedInAsAccountant = nullptr;
    UserPrivilageDetail::Singleton().reset();
}

// ------------------------------------------------------------------ sign-in

bool WriteUserAccountAudit(TIBSQL& q, int actingUserID, const QString& transType, const QString& userName)
{
    static const QHash<QString, QString> descriptions = {
        {QStringLiteral("NEW"), QStringLiteral("User %1 created")},
        {QStringLiteral("LVL"), QStringLiteral("User %1 level changed")},
        {QStringLiteral("RGT"), QStringLiteral("User %1 rights changed")},
        {QStringLiteral("PWD"), QStringLiteral("User %1 password changed")},
        {QStringLiteral("DEL"), QStringLiteral("User %1 deleted")},
        {QStringLiteral("LGI"), QStringLiteral("User %1 signed in")},
        {QStringLiteral("LGF"), QStringLiteral("Sign-in refused for %1")},
    };
    try {
        if (!TPostAudit::IsAuditTriggerActive(q))
            return false;
        q.Close();
        q.SetSQLText(QStringLiteral("INSERT INTO AUDIT (USERID, SOURCE, TRANSTYPE, GLHISTID, TRANSDESCRIPTION, MODIDATE, COUPLEID, "
                                    "STATUS, INVOICENO) VALUES (:USERID, 'US', :TRANSTYPE, -1, :TRANSDESCRIPTION, "
                                    "Current_Timestamp, 0, 1, :INVOICENO)"));
        q.ParamByName(QStringLiteral("USERID")).SetAsInteger(actingUserID);
        q.ParamByName(QStringLiteral("TRANSTYPE")).SetAsString(transType.left(3));
        q.ParamByName(QStringLiteral("TRANSDESCRIPTION"))
            .SetAsString(descriptions.value(transType, transType + QStringLiteral(" %1")).arg(userName).left(80));
        q.ParamByName(QStringLiteral("INVOICENO")).SetAsString(userName.left(30));
        q.ExecQuery();
        q.Close();
        return true;
    } catch (const std::exception& e) {
        q.Close();
        qWarning() << "The audit row of user" << userName << "was not written:" << e.what();
        return false;
    }
}

namespace UserPrivilageDetail {

// A sign-in, refused or made, in a transaction of its own.
void AuditSignIn(TIBDatabase* db, int userID, const QString& transType, const QString& userName)
{
    try {
        TIBTransaction tr;
        tr.SetDefaultDatabase(db);
        tr.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        tr.StartTransaction();
        TIBSQL q;
        q.SetDatabase(db);
        q.SetTransaction(&tr);
        if (WriteUserAccountAudit(q, userID, transType, userName))
            tr.Commit();
    } catch (const std::exception& e) {
        qWarning() << "The sign-in of" << userName << "was not recorded:" << e.what();
    }
}

} // namespace UserPrivilageDetail

bool SignInUser(const QString& userName, const QString& password)
{
    TIBDatabase* db = GetIBDatabase();
    if (!db || !db->Connected())
        return false;
    const QString name = userName.toUpper();
    // No row holds a name longer than USERS.USERNAME; binding one would fail the query as if
    // the table were broken, where it is only a wrong login.
    if (name.size() > UserPrivilageDetail::UserNameWidth)
        return false;
    int userID = 0;
    bool rehash = false;
    QString stored;  // the password form verified, legacy or hashed
    QString signedInName;  // as USERS holds it, as the program shows it
    {
        // Freeing the transaction ends it without writing, also when an error passes above.
        TIBTransaction tr;
        tr.SetDefaultDatabase(db);
        tr.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        tr.StartTransaction();
        TIBSQL q;
        q.SetDatabase(db);
        q.SetTransaction(&tr);
        q.SetSQLText(QStringLiteral("Select * from Users\nWhere userlevel >-1 and UserName = :UserName"));
        q.ParamByName(QStringLiteral("UserName")).SetAsString(name);
        q.ExecQuery();
        if (q.Eof()) {
            q.Close();
            tr.Rollback();
            UserPrivilageDetail::AuditSignIn(db, -1, QStringLiteral("LGF"), name);
            return false;
        }
        const TIBSQLField& level = q.FieldByName(QStringLiteral("USERLEVEL"));
        const TIBSQLField& storedName = q.FieldByName(QStringLiteral("USERNAME"));
        if (level.IsNull() || level.AsInteger() < 0 || storedName.IsNull())
            return false;
        stored = q.FieldByName(QStringLiteral("USERPASSWORD")).AsString();
        userID = q.FieldByName(QStringLiteral("USERID")).AsInteger();
        signedInName = storedName.AsString().trimmed();
        if (!VerifyUserPassword(storedName.AsString(), password, stored, rehash)) {
            q.Close();
            tr.Rollback();
            UserPrivilageDetail::AuditSignIn(db, userID, QStringLiteral("LGF"), name);
            return false;
        }
        q.Close();
    }
    if (rehash) {
        TIBTransaction tr;
        tr.SetDefaultDatabase(db);
        tr.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        try {
            tr.StartTransaction();
            TIBSQL q;
            q.SetDatabase(db);
            q.SetTransaction(&tr);
            // Only while the row still holds the form just verified: a password changed at
            // another workstation in between is not overwritten with the old one's hash.
            q.SetSQLText(QStringLiteral("update USERS set USERPASSWORD = :USERPASSWORD where USERID = :USERID "
                                        "and USERPASSWORD = :OLDPASSWORD"));
            q.ParamByName(QStringLiteral("USERPASSWORD")).SetAsString(HashUserPassword(password));
            q.ParamByName(QStringLiteral("USERID")).SetAsInteger(userID);
            q.ParamByName(QStringLiteral("OLDPASSWORD")).SetAsString(stored);
            q.ExecQuery();
            q.Close();
            tr.Commit();
        } catch (const EIBError& e) {
            qWarning() << "The stored password of user" << userID << "stays in its old form for now:" << e.what();
        }
    }
    const int previousUserID = GetCurrentUserID();
    SetCurrentUserID(userID);
    if (TUserPrivilage* privilage = GetUserPrivilage()) {
        try {
            privilage->Reload();
        } catch (...) {
            // Not signed in after all; the failed load has left no right granted.
            SetCurrentUserID(previousUserID);
            throw;
        }
    }
    // Whoever meets a record this clerk holds is told his name, not the server login.
    SetSessionUserName(db, signedInName);
    UserPrivilageDetail::AuditSignIn(db, userID, QStringLiteral("LGI"), name);
    return true;
}
