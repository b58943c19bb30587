// The signed-in user's rights over a real company: what each column grants, the defaults of
// columns an older company lacks, the derived rights, denial when nothing is known or a load
// fails, the reload when another workstation changes the row, the accountant rule of the
// transaction history, and the sign-in that replaces a legacy stored password by its hash.

#include "SettingsSandbox.h"
#include "core/DatabaseDM.h"
#include "core/NvDataAccess.h"
#include "core/UserPrivilage.h"
#include "core/UtilitySettings.h"
#include "core/UtilityTransHistory.h"
#include "support/CompanyFixture.h"

#include "fb/IBDatabase.h"
#include "fb/IBError.h"
#include "fb/IBEvents.h"
#include "fb/IBSQL.h"

#include <gtest/gtest.h>
#include <set>

using testsupport::ProgramCompanyTest;
using testsupport::OpenCompany;
using testsupport::WaitFor;

namespace userprivilagetest {

// Every loaded right column, and those of each default class.
struct RightNames {
    QStringList All, Required, Granted, Denied, Previous, From;
};

const RightNames& Names()
{
    static const RightNames names = [] {
        RightNames n;
#define UPT_REQ(c) n.All << QStringLiteral(#c); n.Required << QStringLiteral(#c);
#define UPT_YES(c) n.All << QStringLiteral(#c); n.Granted << QStringLiteral(#c);
#define UPT_NO(c) n.All << QStringLiteral(#c); n.Denied << QStringLiteral(#c);
#define UPT_PREV(c) n.All << QStringLiteral(#c); n.Previous << QStringLiteral(#c);
#define UPT_FROM(c, s) n.All << QStringLiteral(#c); n.From << QStringLiteral(#c);
        KESTROVA_USER_RIGHTS(UPT_REQ, UPT_YES, UPT_NO, UPT_PREV, UPT_FROM)
#undef UPT_REQ
#undef UPT_YES
#undef UPT_NO
#undef UPT_PREV
#undef UPT_FROM
        return n;
    }();
    return names;
}

// Runs each statement on the connection and commits it.
void ExecOn(TIBDatabase& db, const QStringList& statements)
{
    for (const QString& sql : statements) {
        TIBTransaction tr;
        tr.SetDefaultDatabase(&db);
        tr.StartTransaction();
        TIBSQL q;
        q.SetDatabase(&db);
        q.SetTransaction(&tr);
        q.SetSQLText(sql);
        q.ExecQuery();
        q.Close();
        tr.Commit();
    }
}

// "alter table USERS drop A, drop B, ...": one statement, so that the table gains one format
// version however many columns go.
QString DropStatement(const QStringList& columns)
{
    QStringList parts;
    for (const QString& c : columns)
        parts << QStringLiteral("drop ") + c;
    return QStringLiteral("alter table USERS ") + parts.join(QStringLiteral(", "));
}

// "A=v, B=v, ..." for an update of the columns.
QString Assignments(const QStringList& columns, const QString& value)
{
    QStringList parts;
    for (const QString& c : columns)
        parts << c + QLatin1Char('=') + value;
    return parts.join(QStringLiteral(", "));
}

// The rights granted, by column name.
std::set<QString> GrantedRights(const TUserPrivilage& p)
{
    std::set<QString> granted;
    for (const QString& c : Names().All)
        if (p.HasRight(c))
            granted.insert(c);
    return granted;
}

class UserPrivilageTest : public ProgramCompanyTest {
protected:
    void SetUp() override
    {
        ProgramCompanyTest::SetUp();
        AddUser(1, QStringLiteral("BUDI"), 2);
        SetCurrentUserID(1);
    }

    void TearDown() override
    {
        FreeUserPrivilage();
        Other.reset();
        ProgramCompanyTest::TearDown();
    }


    void SetUserRights(int id, const QStringList& columns, const QString& value)
    {
        ExecCommit(QStringLiteral("update USERS set %1 where USERID=%2").arg(Assignments(columns, value)).arg(id));
    }

    void DropColumns(const QStringList& columns) { ExecCommit(DropStatement(columns)); }

    TUserPrivilage& Rights()
    {
        if (!GetUserPrivilage())
            SetUserPrivilage(TKestrovaGlobalData::Create<TUserPrivilage>());
        return *GetUserPrivilage();
    }

    TIBDatabase& OtherUser()
    {
        if (!Other)
            Other = OpenCompany(Company.Path());
        return *Other;
    }

    void ExecOther(const QString& sql) { ExecOn(OtherUser(), {sql}); }


    std::unique_ptr<TIBDatabase> Other;
};

TEST(UserRightColumns, EachColumnOnceAndInAClass)
{
    const RightNames& n = Names();
    EXPECT_EQ(n.All.size(), TUserPrivilage::RightCount());
    EXPECT_EQ(std::set<QString>(n.All.begin(), n.All.end()).size(), size_t(n.All.size()));
    EXPECT_EQ(n.Previous, (QStringList{QStringLiteral("PRICEADJC"), QStringLiteral("PRICEADJE"), QStringLiteral("PRICEADJD"),
                                       QStringLiteral("PRICEADJR"), QStringLiteral("SHOWBUDGET"), QStringLiteral("SHOWRAB")}));
    EXPECT_EQ(n.From, (QStringList{QStringLiteral("TAXC"), QStringLiteral("TAXE"), QStringLiteral("TAXD"), QStringLiteral("TAXR"),
                                   QStringLiteral("PROJEXPENSEPAYMENT")}));
    // Every view and list column is granted when missing (FAREV is a single right).
    for (const QString& c : n.All) {
        if ((c.endsWith(QLatin1Char('V')) || c.endsWith(QLatin1Char('L'))) && c != QStringLiteral("FAREV")) {
            EXPECT_TRUE(n.Granted.contains(c)) << c.toStdString();
        }
    }
}

TEST(UserRightsWithoutCompany, NothingGrantedBeforeTheFirstLoad)
{
    auto p = TKestrovaGlobalData::Create<TUserPrivilage>();
    EXPECT_TRUE(GrantedRights(*p).empty());
    EXPECT_EQ(p->UserLevel, UnknownUserLevel);
    EXPECT_FALSE(p->ChangeItemPrice);
    EXPECT_FALSE(p->IsAccountant);
    EXPECT_FALSE(p->HasRight(QStringLiteral("NOSUCHRIGHT")));
    // No connection: reloading reads nothing and grants nothing.
    p->Reload();
    EXPECT_TRUE(GrantedRights(*p).empty());
    EXPECT_EQ(GetUserPrivilage(), nullptr);
    FreeUserPrivilage();
}

TEST_F(UserPrivilageTest, OnlyOneGrants)
{
    struct Case {
        const char* value;
        bool granted;
    } cases[] = {{"1", true}, {"2", false}, {"null", false}, {"0", false}, {"-1", false}};
    TUserPrivilage& p = Rights();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        SetUserRights(1, Names().All, QString::fromLatin1(c.value));
        p.Reload();
        EXPECT_EQ(GrantedRights(p).size(), c.granted ? size_t(Names().All.size()) : 0u);
        EXPECT_EQ(p.ChangeItemPrice, c.granted);
        EXPECT_EQ(p.UserLevel, 2);
    }
}

TEST_F(UserPrivilageTest, NamedMembersFollowTheirColumns)
{
    SetUserRights(1, {QStringLiteral("SALESC"), QStringLiteral("QUOTATIONV"), QStringLiteral("FINANCIALREPORTR"),
                      QStringLiteral("PROJEXPENSEPAYMENT"), QStringLiteral("BRR")},
                  QStringLiteral("1"));
    TUserPrivilage& p = Rights();
    p.Reload();
    EXPECT_TRUE(p.SALESC);
    EXPECT_TRUE(p.QUOTATIONV);
    EXPECT_TRUE(p.FINANCIALREPORTR);
    EXPECT_TRUE(p.PROJEXPENSEPAYMENT);
    EXPECT_TRUE(p.BRR);
    EXPECT_FALSE(p.SALESE);
    EXPECT_FALSE(p.TAXR);
    EXPECT_EQ(GrantedRights(p).size(), 5u);
}

TEST_F(UserPrivilageTest, LevelAccountantAndItemPriceRight)
{
    struct Case {
        const char* name;
        const char* level;
        const char* rights; // ITEMC, ITEME, PRICEADJC, PRICEADJE
        int expectedLevel;
        bool accountant;
        bool changeItemPrice;
    } cases[] = {
        {"AKUNTAN", "2", "1,0,1,0", 2, true, true},
        {"Akuntan", "2", "0,1,0,1", 2, false, true},
        {"SUPERVISOR", "0", "1,1,0,0", 0, false, false},
        {"BUDI", "1", "0,0,1,1", 1, false, false},
        {"BUDI", "null", "0,1,1,0", UnknownUserLevel, false, true},
        // A deleted user (level -1) keeps its right columns, yet has the least rights.
        {"AKUNTAN", "-1", "1,1,1,1", UnknownUserLevel, false, false},
    };
    TUserPrivilage& p = Rights();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList r = QString::fromLatin1(c.rights).split(QLatin1Char(','));
        ExecCommit(QStringLiteral("update USERS set USERNAME='%1', USERLEVEL=%2, ITEMC=%3, ITEME=%4, PRICEADJC=%5, "
                                  "PRICEADJE=%6 where USERID=1")
                       .arg(QString::fromLatin1(c.name), QString::fromLatin1(c.level), r[0], r[1], r[2], r[3]));
        p.Reload();
        EXPECT_EQ(p.UserLevel, c.expectedLevel);
        // The level routine and the loaded privileges agree, also on a row without a level or of
        // a deleted user.
        EXPECT_EQ(GetCurrentUserLevel(), c.expectedLevel);
        EXPECT_EQ(p.IsAccountant, c.accountant);
        EXPECT_EQ(p.ChangeItemPrice, c.changeItemPrice);
    }
}

TEST_F(UserPrivilageTest, AMissingRowGrantsNothing)
{
    SetUserRights(1, Names().All, QStringLiteral("1"));
    ExecCommit(QStringLiteral("update USERS set USERLEVEL=0, USERNAME='AKUNTAN' where USERID=1"));
    TUserPrivilage& p = Rights();
    p.Reload();
    ASSERT_EQ(p.UserLevel, 0);
    ASSERT_TRUE(p.IsAccountant);
    SetCurrentUserID(42);
    p.Reload();
    EXPECT_TRUE(GrantedRights(p).empty());
    EXPECT_EQ(p.UserLevel, UnknownUserLevel);
    EXPECT_FALSE(p.IsAccountant);
    EXPECT_FALSE(p.ChangeItemPrice);
}

TEST_F(UserPrivilageTest, AFailedLoadGrantsNothing)
{
    // Each required column, missing from an older company's table, fails the load.
    for (const char* column : {"USERLEVEL", "SOC", "FINANCIALREPORTR", "MRRELFRITEMS", "USERNAME"}) {
        SCOPED_TRACE(column);
        testsupport::TempCompany company;
        auto db = OpenCompany(company.Path());
        // An older company: without the user list's procedure, which reads the columns.
        ExecOn(*db, {QStringLiteral("insert into USERS (USERID, USERNAME, USERLEVEL) values (1, 'X', 0)"),
                     QStringLiteral("drop procedure USERLIST"), DropStatement({QString::fromLatin1(column)})});
        SetUserRights(1, Names().All, QStringLiteral("1"));
        TUserPrivilage& p = Rights();
        p.Reload();
        ASSERT_EQ(GrantedRights(p).size(), size_t(Names().All.size()));
        TIBTransaction tr;
        tr.SetDefaultDatabase(db.get());
        tr.StartTransaction();
        EXPECT_THROW(p.LoadWith(db.get(), &tr), EIBError);
        tr.Commit();
        EXPECT_TRUE(GrantedRights(p).empty());
        EXPECT_EQ(p.UserLevel, UnknownUserLevel);
        EXPECT_FALSE(p.ChangeItemPrice);
    }
}

TEST_F(UserPrivilageTest, ADeletedUserIsGrantedNothing)
{
    // Deleting a user keeps its row and its right columns; a reload (the event of the
    // deletion) must take every right away.
    SetUserRights(1, Names().All, QStringLiteral("1"));
    TUserPrivilage& p = Rights();
    p.Reload();
    ASSERT_EQ(GrantedRights(p).size(), size_t(Names().All.size()));
    ExecCommit(QStringLiteral("update users set userlevel=-1, UserPassword='-1' where UserID=1"));
    p.Reload();
    EXPECT_TRUE(GrantedRights(p).empty());
    EXPECT_EQ(p.UserLevel, UnknownUserLevel);
    EXPECT_FALSE(p.ChangeItemPrice);
}

TEST_F(UserPrivilageTest, TheNextUserNumberComesFromItsProcedure)
{
    // The accountant copy and the user form take new numbers by "Select UserID from GET_USERID".
    if (!Tr->InTransaction())
        Tr->StartTransaction();
    int previous = 0;
    for (int i = 0; i < 2; ++i) {
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(Tr.get());
        q.SetSQLText(QStringLiteral("Select UserID from GET_USERID"));
        q.ExecQuery();
        ASSERT_FALSE(q.Eof());
        const int id = q.FieldByName(QStringLiteral("USERID")).AsInteger();
        EXPECT_GT(id, previous);
        previous = id;
    }
}

TEST_F(UserPrivilageTest, MissingOptionalColumnsTakeTheirDefaults)
{
    // Granted-when-missing columns on a row that denies everything; denied-when-missing ones
    // on a row that grants everything.
    SetUserRights(1, Names().All, QStringLiteral("0"));
    AddUser(2, QStringLiteral("SITI"), 2);
    SetUserRights(2, Names().All, QStringLiteral("1"));
    DropColumns(Names().Granted + Names().Denied);
    TUserPrivilage& p = Rights();
    p.Reload();
    for (const QString& c : Names().Granted)
        EXPECT_TRUE(p.HasRight(c)) << c.toStdString();
    EXPECT_EQ(GrantedRights(p).size(), size_t(Names().Granted.size()));
    SetCurrentUserID(2);
    p.Reload();
    for (const QString& c : Names().Denied)
        EXPECT_FALSE(p.HasRight(c)) << c.toStdString();
    EXPECT_EQ(GrantedRights(p).size(), size_t(Names().All.size() - Names().Denied.size()));
}

TEST_F(UserPrivilageTest, TaxRightsFollowTheFinancialReportRights)
{
    ExecCommit(QStringLiteral("update USERS set FINANCIALREPORTC=1, FINANCIALREPORTE=0, FINANCIALREPORTD=1, "
                              "FINANCIALREPORTR=1, TAXC=0, TAXR=0 where USERID=1"));
    TUserPrivilage& p = Rights();
    p.Reload();
    EXPECT_FALSE(p.TAXC);
    DropColumns({QStringLiteral("TAXC"), QStringLiteral("TAXE"), QStringLiteral("TAXD"), QStringLiteral("TAXR")});
    p.Reload();
    EXPECT_TRUE(p.TAXC);
    EXPECT_FALSE(p.TAXE);
    EXPECT_TRUE(p.TAXD);
    EXPECT_TRUE(p.TAXR);
    // Without the financial-report delete column as well, the tax delete right is denied.
    DropColumns({QStringLiteral("FINANCIALREPORTD")});
    p.Reload();
    EXPECT_FALSE(p.TAXD);
    EXPECT_TRUE(p.TAXC);
}

TEST_F(UserPrivilageTest, ProjectExpensePaymentFollowsJournalVoucherCreation)
{
    DropColumns({QStringLiteral("PROJEXPENSEPAYMENT")});
    TUserPrivilage& p = Rights();
    for (const bool jvc : {true, false}) {
        ExecCommit(QStringLiteral("update USERS set JVC=%1 where USERID=1").arg(jvc ? 1 : 0));
        p.Reload();
        EXPECT_EQ(p.PROJEXPENSEPAYMENT, jvc);
    }
}

TEST_F(UserPrivilageTest, PriceRightsWithoutTheirColumnsTakeThePreviousItemPriceRight)
{
    SetUserRights(1, {QStringLiteral("ITEMC"), QStringLiteral("PRICEADJC")}, QStringLiteral("1"));
    const QStringList priceColumns = Names().Previous;
    // The first load of a company without the columns denies them even to an item creator.
    {
        testsupport::TempCompany older;
        auto db = OpenCompany(older.Path());
        ExecOn(*db, {QStringLiteral("insert into USERS (USERID, USERNAME, USERLEVEL, ITEMC) values (1, 'BUDI', 2, 1)"),
                     DropStatement(priceColumns)});
        TIBTransaction tr;
        tr.SetDefaultDatabase(db.get());
        tr.StartTransaction();
        auto fresh = TKestrovaGlobalData::Create<TUserPrivilage>();
        fresh->LoadWith(db.get(), &tr);
        tr.Commit();
        EXPECT_TRUE(fresh->ITEMC);
        for (const QString& c : priceColumns)
            EXPECT_FALSE(fresh->HasRight(c)) << c.toStdString();
        EXPECT_FALSE(fresh->ChangeItemPrice);
    }
    TUserPrivilage& p = Rights();
    p.Reload();
    ASSERT_TRUE(p.ChangeItemPrice);
    DropColumns(priceColumns);
    struct Step {
        const char* itemRights;
        bool priceRights;
        bool changeItemPrice;
    } steps[] = {
        {"ITEMC=1", true, true},   // taken from the previous ChangeItemPrice, which they keep
        {"ITEMC=0", true, false},  // still the previous value; the item rights are gone
        {"ITEMC=1", false, false}, // the previous value is now False
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.itemRights);
        ExecCommit(QStringLiteral("update USERS set %1 where USERID=1").arg(QString::fromLatin1(s.itemRights)));
        p.Reload();
        for (const QString& c : priceColumns)
            EXPECT_EQ(p.HasRight(c), s.priceRights) << c.toStdString();
        EXPECT_EQ(p.ChangeItemPrice, s.changeItemPrice);
    }
}

TEST_F(UserPrivilageTest, AnotherWorkstationsChangeTakesEffectThroughTheEvent)
{
    TUserPrivilage& p = Rights();
    p.Reload();
    ASSERT_TRUE(p.Events()->Registered());
    EXPECT_TRUE(p.Events()->Events().contains(QStringLiteral("USERS")));
    ASSERT_TRUE(WaitFor([&p] { return !p.Events()->AwaitingFirstAnswer(); }));
    ASSERT_FALSE(p.SALESC);

    ExecOther(QStringLiteral("update USERS set SALESC=1, USERLEVEL=1 where USERID=1"));
    EXPECT_TRUE(WaitFor([&p] { return p.SALESC && p.UserLevel == 1; }));

    // A revoked right goes the same way, without a new sign-in.
    ExecOther(QStringLiteral("update USERS set SALESC=0 where USERID=1"));
    EXPECT_TRUE(WaitFor([&p] { return !p.SALESC; }));
}

TEST_F(UserPrivilageTest, TransactionHistoryAsksTheRightsWhoIsTheAccountant)
{
    EXPECT_FALSE(TransHistoryServices().SignedInAsAccountant);
    ExecCommit(QStringLiteral("update USERS set USERNAME='AKUNTAN' where USERID=1"));
    TUserPrivilage& p = Rights();
    ASSERT_TRUE(TransHistoryServices().SignedInAsAccountant);
    EXPECT_FALSE(TransHistoryServices().SignedInAsAccountant());
    p.Reload();
    EXPECT_TRUE(TransHistoryServices().SignedInAsAccountant());
    EXPECT_EQ(TransHistoryServices().CurrentUserID(), 1);
    FreeUserPrivilage();
    EXPECT_FALSE(TransHistoryServices().SignedInAsAccountant);
    EXPECT_EQ(GetUserPrivilage(), nullptr);
}

TEST_F(UserPrivilageTest, SignInReplacesALegacyPasswordByItsHashOnce)
{
    coretest::SettingsSandbox sandbox;
    ExecCommit(QStringLiteral("update USERS set USERPASSWORD='%1', SALESC=1 where USERID=1")
                   .arg(EncodeUserPassword(QStringLiteral("BUDI"), QStringLiteral("RAHASIA"))));
    AddUser(3, QStringLiteral("LAMA"), -1, QStringLiteral("-1"));
    AddUser(4, QStringLiteral("ANI"), 2, EncodeUserPassword(QStringLiteral("ANI"), QStringLiteral("")));
    TUserPrivilage& p = Rights();
    SetCurrentUserID(0);

    struct Case {
        const char* name;
        const char* password;
        bool signedIn;
        int userID; // the current user afterwards
    } refused[] = {
        {"budi", "salah", false, 0},
        {"nobody", "rahasia", false, 0},
        {"lama", "-1", false, 0},
        {"", "", false, 0},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SignInUser(QString::fromLatin1(c.name), QString::fromLatin1(c.password)), c.signedIn);
        EXPECT_EQ(GetCurrentUserID(), c.userID);
    }
    EXPECT_FALSE(IsHashedUserPassword(StoredPassword(1)));

    // Lower-case name and password: signed in, rights loaded, legacy form replaced.
    EXPECT_TRUE(SignInUser(QStringLiteral("budi"), QStringLiteral("rahasia")));
    EXPECT_EQ(GetCurrentUserID(), 1);
    EXPECT_TRUE(p.SALESC);
    const QString hashed = StoredPassword(1);
    EXPECT_TRUE(IsHashedUserPassword(hashed));
    // The hash is what counts from now on; it is not replaced again.
    EXPECT_TRUE(SignInUser(QStringLiteral("BUDI"), QStringLiteral("RAHASIA")));
    EXPECT_EQ(StoredPassword(1), hashed);
    EXPECT_FALSE(SignInUser(QStringLiteral("BUDI"), QStringLiteral("salah")));

    // An empty password works as well, and its legacy form is replaced too.
    EXPECT_TRUE(SignInUser(QStringLiteral("ani"), QString()));
    EXPECT_EQ(GetCurrentUserID(), 4);
    EXPECT_FALSE(p.SALESC);
    EXPECT_TRUE(IsHashedUserPassword(StoredPassword(4)));
}

TEST_F(UserPrivilageTest, SignInWithoutConnectionOrUsersTable)
{
    SetDatabaseDM(nullptr);
    EXPECT_FALSE(SignInUser(QStringLiteral("BUDI"), QString()));
    SetDatabaseDM(Dm.get());
    // A right column missing: the password matched, yet the user is not signed in.
    ExecCommit(QStringLiteral("update USERS set USERPASSWORD='%1' where USERID=1").arg(HashUserPassword(QString())));
    Rights();
    SetCurrentUserID(0);
    DropColumns({QStringLiteral("SOC")});
    EXPECT_THROW(SignInUser(QStringLiteral("BUDI"), QString()), EIBError);
    EXPECT_EQ(GetCurrentUserID(), 0);
    EXPECT_TRUE(GrantedRights(*GetUserPrivilage()).empty());
    // The engine's background garbage collector may still hold USERS for the row versions the
    // update left; a drop that does not wait for it fails now and then as "object in use".
    Tr->Commit();
    TIBTransaction waiting;
    waiting.SetDefaultDatabase(Db.get());
    waiting.Params() << QStringLiteral("wait") << QStringLiteral("lock_timeout=30");
    for (const char* ddl : {"drop procedure USERLIST", "drop trigger USERS_AIUD_EVENT", "drop table USERS"}) {
        waiting.StartTransaction();
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(&waiting);
        q.SetSQLText(QLatin1String(ddl));
        q.ExecQuery();
        waiting.Commit();
    }
    Tr->StartTransaction();
    EXPECT_THROW(SignInUser(QStringLiteral("BUDI"), QString()), EIBError);
}

} // namespace userprivilagetest
