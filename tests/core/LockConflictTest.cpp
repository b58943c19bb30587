// Lock conflicts on referenced records between two attachments, recognised by the server's
// codes, and the readable messages made from them.
#include "support/CompanyFixture.h"
#include "support/FirebirdServer.h"
#include "support/IndonesianMessages.h"
#include "core/LockConflictUnit.h"
#include "core/ProjectResourceString.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "support/QStringPrint.h"

#include <QtCore/QFile>

using namespace testsupport;

namespace {

class LockConflictTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        const char* rows[] = {
            "insert into DEPARTMENT (DEPTID, DEPTNO) values (7, 'D-7')",
            "insert into DEPARTMENT (DEPTID, DEPTNO) values (8, 'D-8')",
            "insert into PERSONDATA (ID, PERSONTYPE, NAME) values (1, 1, 'PT Maju')",
            "insert into PERSONDATA (ID, PERSONTYPE, NAME) values (2, 5, 'CV Lain')",
            "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME) values ('1100', 'Kas')",
            "insert into PROJECT (PROJECTID, PROJECTNO) values (3, 'P-3')",
            "insert into FIXASSET (ASSETID, ASSETCODE, ASSETNAME) values (4, 'FA-4', 'Truk')",
        };
        for (const char* r : rows) ExecCommit(QString::fromLatin1(r));
        if (!Tr->InTransaction()) Tr->StartTransaction();
        Db2 = OpenCompany(Company.Path());
        Tr2 = std::make_unique<TIBTransaction>();
        Tr2->SetDefaultDatabase(Db2.get());
        Tr2->SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        Tr2->StartTransaction();
    }
    void TearDown() override
    {
        Tr2.reset();
        Db2.reset();
        CompanyTest::TearDown();
    }
    // Another user holds the department row: deleted in the second attachment, not committed.
    void LockDepartment(int id)
    {
        TIBSQL q;
        q.SetDatabase(Db2.get());
        q.SetTransaction(Tr2.get());
        q.SetSQLText(QStringLiteral("delete from DEPARTMENT where DEPTID = :ID"));
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
        q.ExecQuery();
    }
    // Runs the child insert in the first attachment; returns the server's error.
    std::unique_ptr<EIBInterBaseError> InsertChild(TIBSQL& q, int id, int deptId, bool withParam = true)
    {
        q.SetDatabase(Db.get());
        q.SetTransaction(Tr.get());
        if (withParam) {
            q.SetSQLText(QStringLiteral("insert into GLHIST (GLHISTID, DEPTID) values (:ID, :DEPTID)"));
            q.ParamByName(QStringLiteral("DEPTID")).SetAsInteger(deptId);
        } else {
            q.SetSQLText(QStringLiteral("insert into GLHIST (GLHISTID, DEPTID) values (:ID, %1)").arg(deptId));
        }
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
        try {
            q.ExecQuery();
        } catch (const EIBInterBaseError& e) {
            return std::make_unique<EIBInterBaseError>(e);
        }
        return nullptr;
    }

    std::unique_ptr<TIBDatabase> Db2;
    std::unique_ptr<TIBTransaction> Tr2;
};

TEST(LockConflictText, RecognisesAndFormats)
{
    // Told by the codes of the server's status: the same codes under the server's English, an
    // Indonesian text or none give the same answer, and the English words without the codes none.
    using namespace IBErrorCodes;
    struct Case { const char* text; std::vector<int64_t> codes; bool lock; bool fk; };
    const Case cases[] = {
        {"lock conflict on no wait transaction\nviolation of FOREIGN KEY constraint \"FKDEPTID5\" on table \"JV\"",
         {LockConflict, ForeignKey}, true, false},
        {"violation of foreign key constraint \"FKITEMNO7\" on table \"X\"\nForeign key reference target does not exist",
         {ForeignKey, ForeignKeyTargetMissing}, false, true},
        {"violation of FOREIGN KEY constraint \"FK1\" on table \"T\"\nForeign key references are present for the record",
         {ForeignKey, ForeignKeyReferencesPresent}, false, true},
        {"LOCK CONFLICT ON NO WAIT TRANSACTION\nDEADLOCK", {LockConflict, Deadlock}, false, false},
        {"", {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        for (const QString& text : {QString::fromLatin1(c.text), QStringLiteral("pelanggaran kunci asing; konflik kunci"), QString()}) {
            const EIBInterBaseError e(text, -530, c.codes);
            EXPECT_EQ(IsLockConflictError(e), c.lock);
            EXPECT_EQ(IsForeignKeyError(e), c.fk);
        }
        const Exception words(QString::fromLatin1(c.text));
        EXPECT_FALSE(IsLockConflictError(words));
        EXPECT_FALSE(IsForeignKeyError(words));
    }
    EXPECT_EQ(FormatEditedByOtherMsg(QStringLiteral("&Department "), QStringLiteral("A-01")),
              QStringLiteral("Department A-01 is being edited by another user"));
    EXPECT_EQ(FormatEditedByOtherMsg(QStringLiteral("Item"), QString()), QStringLiteral("Item is being edited by another user"));
    EXPECT_EQ(FormatEditedByOtherMsg(QString(), QStringLiteral("CV Lain")), QStringLiteral(" CV Lain is being edited by another user"));
}

TEST(LockConflictList, AddsEachDescriberClassOnce)
{
    TLockConflict lc;
    lc.AddDescriber<TAccountLockConflict>();
    lc.AddDescriber<TDeptLockConflict>();
    lc.AddDescriber<TAccountLockConflict>();
    lc.AddDescriber(nullptr);
    ASSERT_EQ(lc.Count(), 2);
    EXPECT_NE(dynamic_cast<TAccountLockConflict*>(lc.Items(0)), nullptr);
    EXPECT_EQ(lc.Items(1)->Constraints(), (QStringList{QStringLiteral("FKDEPTID5"), QStringLiteral("FKDEPTID6")}));
    EXPECT_EQ(TItemLockConflict().Constraints(), (QStringList{QStringLiteral("FKITEMNO7"), QStringLiteral("FK_ITEMHIST_RECALC")}));
}

TEST_F(LockConflictTest, ForeignKeyOnARowLockedByAnotherAttachmentNamesTheDepartment)
{
    LockDepartment(7);
    TIBSQL q;
    auto err = InsertChild(q, 1, 7);
    ASSERT_TRUE(err);
    EXPECT_EQ(err->Message(), QStringLiteral("violation of FOREIGN KEY constraint \"FKDEPTID5\" on table \"GLHIST\"\n"
                                             "Foreign key reference target does not exist\n"
                                             "Problematic key value is (\"DEPTID\" = 7)"));
    EXPECT_TRUE(IsHeldReferenceError(*err));
    EXPECT_FALSE(IsLockConflictError(*err));

    TLockConflict lc;
    lc.AddDescriber<TAccountLockConflict>();
    lc.AddDescriber<TDeptLockConflict>();
    EXPECT_TRUE(lc.Handle(&q, *err));
    EXPECT_EQ(err->Message(), QStringLiteral("Department D-7 is being edited by another user"));

    // The same posting object, a second conflict on another department.
    LockDepartment(8);
    TIBSQL q2;
    auto err2 = InsertChild(q2, 2, 8);
    ASSERT_TRUE(err2);
    EXPECT_TRUE(lc.Handle(&q2, *err2));
    EXPECT_EQ(err2->Message(), QStringLiteral("Department D-8 is being edited by another user"));

    // Without a department parameter the parent cannot be read: the server's text stays.
    TIBSQL q3;
    auto err3 = InsertChild(q3, 3, 7, false);
    ASSERT_TRUE(err3);
    const QString server = err3->Message();
    EXPECT_FALSE(lc.Handle(&q3, *err3));
    EXPECT_EQ(err3->Message(), server);
}

TEST_F(LockConflictTest, MissingParentIsAForeignKeyErrorNotALockConflict)
{
    TIBSQL q;
    auto err = InsertChild(q, 1, 99);
    ASSERT_TRUE(err);
    EXPECT_FALSE(IsLockConflictError(*err));
    EXPECT_TRUE(IsForeignKeyError(*err));
    EXPECT_TRUE(IsHeldReferenceError(*err)); // same codes as a held row: the parent's absence decides
    TLockConflict lc;
    lc.AddDescriber<TDeptLockConflict>();
    const QString before = err->Message();
    EXPECT_FALSE(lc.Handle(&q, *err));
    EXPECT_EQ(err->Message(), before);
}

TEST_F(LockConflictTest, DescribersReadTheirParametersAndCaptions)
{
    struct Case { const char* name; const char* sql; const char* param; Variant value; const char* constraint; const char* expected; };
    const Case cases[] = {
        {"vendor", "select 1 from RDB$DATABASE where :PersonID > 0", "PersonID", 1, "FKPERSONID2", "Vendor PT Maju is being edited by another user"},
        {"other person type", "select 1 from RDB$DATABASE where :PersonID > 0", "PersonID", 2, "FKPERSONID2", " CV Lain is being edited by another user"},
        {"item by code", "select 1 from RDB$DATABASE where :ItemNo = ''", "ItemNo", QStringLiteral("BRG-01"), "FK_ITEMHIST_RECALC", "Item BRG-01 is being edited by another user"},
        {"constraint names are substrings", "select 1 from RDB$DATABASE where :DEPTID > 0", "DEPTID", 7, "FKDEPTID50", "Department D-7 is being edited by another user"},
        {"unknown constraint keeps the text", "select 1 from RDB$DATABASE where :DEPTID > 0", "DEPTID", 7, "FKOTHER1", nullptr},
    };
    TLockConflict lc;
    lc.AddDescriber<TDeptLockConflict>();
    lc.AddDescriber<TPersonLockConflict>();
    lc.AddDescriber<TItemLockConflict>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(Tr.get());
        q.SetSQLText(QString::fromLatin1(c.sql));
        q.ParamByName(QString::fromLatin1(c.param)).SetAsVariant(c.value);
        const QString server = QStringLiteral("lock conflict on no wait transaction\nviolation of FOREIGN KEY constraint \"%1\" on table \"T\"")
                                   .arg(QString::fromLatin1(c.constraint));
        // The codes the server gives with that text: a foreign-key violation with a lock conflict.
        EIBInterBaseError e(server, -530, {IBErrorCodes::LockConflict, IBErrorCodes::ForeignKey});
        EXPECT_EQ(lc.Handle(&q, e), c.expected != nullptr);
        EXPECT_EQ(e.Message(), c.expected ? QString::fromLatin1(c.expected) : server);
    }
    // A plain exception with the same words is not a database error.
    TIBSQL q;
    q.SetDatabase(Db.get());
    q.SetTransaction(Tr.get());
    q.SetSQLText(QStringLiteral("select 1 from RDB$DATABASE where :DEPTID > 0"));
    q.ParamByName(QStringLiteral("DEPTID")).SetAsInteger(7);
    Exception plain(QStringLiteral("lock conflict, violation of FOREIGN KEY constraint FKDEPTID5"));
    EXPECT_FALSE(lc.Handle(&q, plain));
}

// The ledger posting's describers in its order, on a posting whose account or department
// another user holds (deleted, not committed), or whose department does not exist at all.
TEST_F(LockConflictTest, PostingDescribersInARowGiveTheFittingMessageOrTheServerText)
{
    struct Case {
        const char* name;
        const char* held;     // what the second attachment deletes without committing
        int deptId;
        const char* expected; // null: the server's text stays
    };
    const Case cases[] = {
        {"account held", "delete from GLACCNT where GLACCOUNT = '1100'", 7, "Account 1100 is being edited by another user"},
        {"department held", "delete from DEPARTMENT where DEPTID = 8", 8, "Department D-8 is being edited by another user"},
        {"department missing", nullptr, 99, nullptr},
    };
    TLockConflict lc;
    lc.AddDescriber<TAccountLockConflict>();
    lc.AddDescriber<TDeptLockConflict>();
    lc.AddDescriber<TProjectLockConflict>();
    lc.AddDescriber<TFixedAssetLockConflict>();
    lc.AddDescriber<TUserLockConflict>();
    lc.AddDescriber<TPersonLockConflict>();
    const QString insert = QStringLiteral("insert into GLHIST (GLHISTID, GLACCOUNT, DEPTID, PROJECTID, FASSETID, PERSONID) "
                                          "values (:ID, :GLACCOUNT, :DEPTID, :PROJECTID, :FASSETID, :PERSONID)");
    int id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.held) {
            TIBSQL h;
            h.SetDatabase(Db2.get());
            h.SetTransaction(Tr2.get());
            h.SetSQLText(QString::fromLatin1(c.held));
            h.ExecQuery();
        }
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(Tr.get());
        q.SetSQLText(insert);
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(++id);
        q.ParamByName(QStringLiteral("GLACCOUNT")).SetAsString(QStringLiteral("1100"));
        q.ParamByName(QStringLiteral("DEPTID")).SetAsInteger(c.deptId);
        q.ParamByName(QStringLiteral("PROJECTID")).SetAsInteger(3);
        q.ParamByName(QStringLiteral("FASSETID")).SetAsInteger(4);
        q.ParamByName(QStringLiteral("PERSONID")).SetAsInteger(1);
        try {
            q.ExecQuery();
            ADD_FAILURE() << "the posting went through";
            continue;
        } catch (EIBInterBaseError& e) {
            const QString server = e.Message();
            bool handled = false;
            EXPECT_NO_THROW(handled = lc.Handle(&q, e));
            EXPECT_EQ(handled, c.expected != nullptr);
            EXPECT_EQ(e.Message(), c.expected ? QString::fromLatin1(c.expected) : server);
        }
        // The failed statement is left as it was: its text and its parameters.
        EXPECT_EQ(q.SQLText(), insert);
        EXPECT_EQ(q.ParamByName(QStringLiteral("DEPTID")).AsVariant().toInt(), c.deptId);
        Tr2->Rollback();
        Tr2->StartTransaction();
    }
}

TEST_F(LockConflictTest, LookupErrorReadsReferenceNumbers)
{
    TLookupError le(Tr.get());
    EXPECT_EQ(le.GetReferenceNumber(QStringLiteral("DEPTNO"), QStringLiteral("DEPARTMENT"), 8, QStringLiteral("DEPTID")), QStringLiteral("D-8"));
    EXPECT_EQ(le.GetReferenceNumber(QStringLiteral("DEPTNO"), QStringLiteral("DEPARTMENT"), 99, QStringLiteral("DEPTID")), QString());
    TLookupError none(nullptr);
    EXPECT_EQ(none.GetReferenceNumber(QStringLiteral("DEPTNO"), QStringLiteral("DEPARTMENT"), 8, QStringLiteral("DEPTID")), QString());
}

} // namespace

// A row another clerk holds is told with who holds it, as the server knows him: the database user
// of the attachment whose transaction the refusal names. Once that transaction has ended, or for a
// refusal that names none, nobody is named and the message is the plain one.
TEST_F(LockConflictTest, AHeldRowIsToldWithTheUserTheServerNamesAsHoldingIt)
{
    ExecCommit(QStringLiteral("grant select, update on DEPARTMENT to ANI"));
    if (!Tr->InTransaction())
        Tr->StartTransaction();
    TIBDatabase clerk;
    clerk.SetDatabaseName(Company.Path());
    clerk.Params() << QStringLiteral("user_name=ANI") << QStringLiteral("password=x");
    clerk.Open();
    TIBTransaction clerkTr;
    clerkTr.SetDefaultDatabase(&clerk);
    clerkTr.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    clerkTr.StartTransaction();
    TIBSQL hold;
    hold.SetDatabase(&clerk);
    hold.SetTransaction(&clerkTr);
    hold.SetSQLText(QStringLiteral("update DEPARTMENT set DEPTID = DEPTID where DEPTID = 7"));
    hold.ExecQuery();
    hold.Close();

    TIBSQL q;
    q.SetDatabase(Db.get());
    q.SetTransaction(Tr.get());
    q.SetSQLText(QStringLiteral("update DEPARTMENT set DEPTNAME = 'Gudang' where DEPTID = 7"));
    std::unique_ptr<EIBInterBaseError> held;
    try {
        q.ExecQuery();
    } catch (const EIBInterBaseError& e) {
        held = std::make_unique<EIBInterBaseError>(e);
    }
    q.Close();
    ASSERT_TRUE(held);
    ASSERT_TRUE(IsRowLockConflict(*held));
    EXPECT_EQ(RowHolderText(Db.get(), *held), QStringLiteral("ANI"));
    EXPECT_EQ(FormatEditedByOtherMsg(ProjectResourceString::STR_DEPARTMENT.Text(), QStringLiteral("D-7"), RowHolderText(Db.get(), *held)),
              QStringLiteral("Department D-7 is being edited by another user (ANI)"));

    // A refusal naming no transaction, and one whose transaction has ended, name nobody.
    const EIBInterBaseError duplicate(QStringLiteral("violation of PRIMARY or UNIQUE KEY constraint"), -803,
                                      {IBErrorCodes::UniqueKeyViolation});
    EXPECT_EQ(RowHolderText(Db.get(), duplicate), QString());
    EXPECT_EQ(RowHolderText(Db.get(), Exception(QStringLiteral("deadlock"))), QString());
    clerkTr.Commit();
    EXPECT_EQ(RowHolderText(Db.get(), *held), QString());
    EXPECT_EQ(FormatEditedByOtherMsg(ProjectResourceString::STR_DEPARTMENT.Text(), QStringLiteral("D-7"), QString()),
              QStringLiteral("Department D-7 is being edited by another user"));
}

namespace {

// What a clerk is told while the holder's connection holds department D-7 in a transaction of
// its own: who holds it, the message in English, the message in Indonesian.
QStringList ToldWhileHolding(TIBDatabase& holder, TIBDatabase& clerk)
{
    const QStringList params{QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")};
    TIBTransaction holding;
    holding.SetDefaultDatabase(&holder);
    holding.SetParams(params);
    holding.StartTransaction();
    TIBSQL hold;
    hold.SetDatabase(&holder);
    hold.SetTransaction(&holding);
    hold.SetSQLText(QStringLiteral("update DEPARTMENT set DEPTID = DEPTID where DEPTID = 7"));
    hold.ExecQuery();
    hold.Close();

    TIBTransaction tr;
    tr.SetDefaultDatabase(&clerk);
    tr.SetParams(params);
    tr.StartTransaction();
    TIBSQL q;
    q.SetDatabase(&clerk);
    q.SetTransaction(&tr);
    q.SetSQLText(QStringLiteral("update DEPARTMENT set DEPTNAME = 'Gudang' where DEPTID = 7"));
    std::unique_ptr<EIBInterBaseError> held;
    try {
        q.ExecQuery();
    } catch (const EIBInterBaseError& e) {
        held = std::make_unique<EIBInterBaseError>(e);
    }
    q.Close();
    tr.Rollback();
    if (!held || !IsRowLockConflict(*held)) {
        ADD_FAILURE() << "the row was not refused as held";
        return {};
    }
    const auto told = [&] {
        return FormatEditedByOtherMsg(ProjectResourceString::STR_DEPARTMENT.Text(), QStringLiteral("D-7"), RowHolderText(&clerk, *held));
    };
    QStringList result{RowHolderText(&clerk, *held), told()};
    {
        ScopedIndonesianMessages indonesian;
        result << told();
    }
    holding.Rollback();
    return result;
}

// Runs one statement on the connection in a transaction of its own and commits it.
QString OneValue(TIBDatabase& db, const QString& sql)
{
    TIBTransaction tr;
    tr.SetDefaultDatabase(&db);
    tr.StartTransaction();
    TIBSQL q;
    q.SetDatabase(&db);
    q.SetTransaction(&tr);
    q.SetSQLText(sql);
    q.ExecQuery();
    const QString value = q.Eof() || q.Fields(0).IsNull() ? QStringLiteral("null") : q.Fields(0).AsString().trimmed();
    q.Close();
    tr.Commit();
    return value;
}

} // namespace

// Every workstation signs in to the server with one login: the holder is named by the program
// user his sign-in marked his connection with. The mark is the connection's: it stays through
// the connection's later transactions, another connection does not carry it, and once it is
// taken away the login names the holder again.
TEST_F(LockConflictTest, AHeldRowIsToldWithTheProgramUserSignedInOverTheHoldingConnection)
{
    Tr->Commit();
    Tr2->Commit();
    SetSessionUserName(Db2.get(), QStringLiteral("  BUDI "));
    EXPECT_EQ(OneValue(*Db2, QStringLiteral("select rdb$get_context('USER_SESSION', 'KESTROVA_USER') from RDB$DATABASE")),
              QStringLiteral("BUDI"));
    EXPECT_EQ(OneValue(*Db, QStringLiteral("select rdb$get_context('USER_SESSION', 'KESTROVA_USER') from RDB$DATABASE")),
              QStringLiteral("null"));
    EXPECT_EQ(ToldWhileHolding(*Db2, *Db),
              (QStringList{QStringLiteral("BUDI"), QStringLiteral("Department D-7 is being edited by another user (BUDI)"),
                           QStringLiteral("Departemen D-7 sedang diubah oleh pemakai lain (BUDI)")}));
    // Again in a later transaction of the same connection.
    EXPECT_EQ(ToldWhileHolding(*Db2, *Db).value(0), QStringLiteral("BUDI"));
    // The other way round the holder's connection carries no mark: the login names him.
    EXPECT_EQ(ToldWhileHolding(*Db, *Db2).value(0), QStringLiteral("SYSDBA"));
    SetSessionUserName(Db2.get(), QString());
    EXPECT_EQ(ToldWhileHolding(*Db2, *Db),
              (QStringList{QStringLiteral("SYSDBA"), QStringLiteral("Department D-7 is being edited by another user (SYSDBA)"),
                           QStringLiteral("Departemen D-7 sedang diubah oleh pemakai lain (SYSDBA)")}));
    // A closed connection, or none, is left as it is.
    SetSessionUserName(nullptr, QStringLiteral("BUDI"));
    TIBDatabase closed;
    SetSessionUserName(&closed, QStringLiteral("BUDI"));
    Tr->StartTransaction();
    Tr2->StartTransaction();
}

// Through a database server the workstation the holder works at is told too, with the program
// user where his connection carries one, with the login where not.
TEST_F(LockConflictTest, ThroughAServerTheHolderIsNamedAtHisWorkstation)
{
    TestFirebirdServer server;
    server.Start();
    const QString file = server.DataFolder() + QStringLiteral("/company.fdb");
    Tr->Commit();
    ASSERT_TRUE(QFile::copy(Company.Path(), file));
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    auto holder = OpenCompany(server.DatabaseName(QStringLiteral("company.fdb")));
    auto clerk = OpenCompany(server.DatabaseName(QStringLiteral("company.fdb")));
    // Where the holder's connection comes from, as the server tells it.
    const QString place = OneValue(*holder, QStringLiteral("select coalesce(MON$REMOTE_HOST, MON$REMOTE_ADDRESS) from MON$ATTACHMENTS "
                                                           "where MON$ATTACHMENT_ID = CURRENT_CONNECTION"));
    ASSERT_NE(place, QStringLiteral("null"));
    ASSERT_FALSE(place.isEmpty());
    EXPECT_EQ(ToldWhileHolding(*holder, *clerk),
              (QStringList{QStringLiteral("SYSDBA@") + place,
                           QStringLiteral("Department D-7 is being edited by another user (SYSDBA@%1)").arg(place),
                           QStringLiteral("Departemen D-7 sedang diubah oleh pemakai lain (SYSDBA@%1)").arg(place)}));
    SetSessionUserName(holder.get(), QStringLiteral("ANI"));
    EXPECT_EQ(ToldWhileHolding(*holder, *clerk),
              (QStringList{QStringLiteral("ANI on ") + place,
                           QStringLiteral("Department D-7 is being edited by another user (ANI on %1)").arg(place),
                           QStringLiteral("Departemen D-7 sedang diubah oleh pemakai lain (ANI di %1)").arg(place)}));
    clerk.reset();
    holder.reset();
    Tr->StartTransaction();
}
