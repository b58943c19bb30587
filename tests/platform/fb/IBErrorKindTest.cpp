// The classifier of database errors, fed with errors the server raises for real: a row another
// attachment holds, a duplicate key, a foreign key refused (a missing parent, children still
// there, children another attachment holds), a NOT NULL and a CHECK refused, an exception raised
// by a procedure. Each is told by its codes alone: the same codes under the server's English,
// an Indonesian or no text at all give the same kind, and the words without the codes give none.
#include "support/CompanyFixture.h"
#include "fb/IBDatabase.h"
#include "fb/IBError.h"
#include "fb/IBSQL.h"
#include "rtl/SysUtils.h"

#include <optional>

using namespace testsupport;

namespace iberrorkindtest {

class IBErrorKindTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        ExecCommit(QStringLiteral("insert into DEPARTMENT (DEPTID, DEPTNO) values (7, 'D-7')"));
        ExecCommit(QStringLiteral("insert into DEPARTMENT (DEPTID, DEPTNO) values (8, 'D-8')"));
        ExecCommit(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME) values ('1100', 'Kas')"));
        ExecCommit(QStringLiteral("insert into GLHIST (GLHISTID, SEQ, DEPTID) values (1, 0, 8)"));
        if (!Tr->InTransaction())
            Tr->StartTransaction();
    }
    // The server's error of a statement run in the fixture's transaction, or nothing.
    static std::optional<EIBInterBaseError> Fail(TIBDatabase* db, TIBTransaction* tr, const QString& sql)
    {
        TIBSQL q;
        q.SetDatabase(db);
        q.SetTransaction(tr);
        q.SetSQLText(sql);
        try {
            q.ExecQuery();
        } catch (const EIBInterBaseError& e) {
            return e;
        }
        q.Close();
        return std::nullopt;
    }
    std::optional<EIBInterBaseError> Fail(const QString& sql) { return Fail(Db.get(), Tr.get(), sql); }

    // The kind, checked again with the same codes under other texts: the server's English, an
    // Indonesian text, and none.
    static TIBErrorKind KindUnderEveryText(const EIBError& e)
    {
        const TIBErrorKind kind = ClassifyIBError(e);
        for (const char* text : {"konflik kunci pada transaksi tanpa tunggu; pelanggaran kunci", "", "whatever"}) {
            const EIBInterBaseError other(QString::fromUtf8(text), e.SQLCode(), e.GDSCodes());
            EXPECT_EQ(ClassifyIBError(other), kind) << text;
        }
        return kind;
    }
};

TEST_F(IBErrorKindTest, EachRefusalOfTheServerIsToldByItsCodes)
{
    // Another attachment holds department 7 (changed, not committed).
    SecondUser other(Company.Path(), QStringLiteral("update DEPARTMENT set DEPTNAME = 'held' where DEPTID = 7"));
    struct Case {
        const char* what;
        const char* sql;
        TIBErrorKind kind;
    };
    const Case cases[] = {
        {"a row another user holds", "update DEPARTMENT set DEPTNAME = 'mine' where DEPTID = 7", TIBErrorKind::RowHeld},
        {"a row another user holds, deleted", "delete from DEPARTMENT where DEPTID = 7", TIBErrorKind::RowHeld},
        {"a duplicate primary key", "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME) values ('1100', 'Bank')", TIBErrorKind::UniqueKey},
        {"a missing parent", "insert into GLHIST (GLHISTID, SEQ, DEPTID) values (2, 0, 999)", TIBErrorKind::ForeignKey},
        {"children still there", "delete from DEPARTMENT where DEPTID = 8", TIBErrorKind::ForeignKey},
        {"a NOT NULL key left empty", "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME) values (null, 'x')", TIBErrorKind::Validation},
        {"a table that does not exist", "select * from NO_SUCH_TABLE", TIBErrorKind::Structure},
    };
    for (const Case& c : cases) {
        const auto e = Fail(QString::fromLatin1(c.sql));
        ASSERT_TRUE(e.has_value()) << c.what;
        EXPECT_EQ(KindUnderEveryText(*e), c.kind) << c.what << ": " << e->Message().toStdString();
        EXPECT_EQ(IsRowHeldError(*e), c.kind == TIBErrorKind::RowHeld) << c.what;
        EXPECT_EQ(IsUniqueKeyError(*e), c.kind == TIBErrorKind::UniqueKey) << c.what;
        EXPECT_EQ(IsForeignKeyViolation(*e), c.kind == TIBErrorKind::ForeignKey) << c.what;
    }
}

TEST_F(IBErrorKindTest, AReferenceToARowAnotherUserHoldsIsAForeignKeyRefusalOrAHeldRow)
{
    // Another attachment has deleted department 7 (not committed): a new line naming it is
    // refused; whichever form the server gives, it is a foreign-key refusal, never a plain
    // other error, and a held row when the server says so.
    SecondUser other(Company.Path(), QStringLiteral("delete from DEPARTMENT where DEPTID = 7"));
    const auto e = Fail(QStringLiteral("insert into GLHIST (GLHISTID, SEQ, DEPTID) values (3, 0, 7)"));
    ASSERT_TRUE(e.has_value());
    const TIBErrorKind kind = KindUnderEveryText(*e);
    EXPECT_TRUE(kind == TIBErrorKind::ForeignKey || kind == TIBErrorKind::ReferenceHeld) << e->Message().toStdString();
    EXPECT_TRUE(IsForeignKeyViolation(*e));
    EXPECT_EQ(IsRowHeldError(*e), kind == TIBErrorKind::ReferenceHeld);
}

// A row another attachment holds: the refusal carries the number of the transaction holding it,
// as the server gives it; a refusal of another kind carries none.
TEST_F(IBErrorKindTest, AHeldRowsRefusalNamesTheTransactionHoldingIt)
{
    auto otherDb = OpenCompany(Company.Path());
    CompanySession other(*otherDb);
    other.Q.SetSQLText(QStringLiteral("update DEPARTMENT set DEPTNAME = 'held' where DEPTID = 7"));
    other.Q.ExecQuery();
    other.Q.Close();
    other.Q.SetSQLText(QStringLiteral("select CURRENT_TRANSACTION from RDB$DATABASE"));
    other.Q.ExecQuery();
    const int64_t holder = other.Q.Fields(0).AsInt64();
    other.Q.Close();
    for (const char* sql : {"update DEPARTMENT set DEPTNAME = 'mine' where DEPTID = 7", "delete from DEPARTMENT where DEPTID = 7"}) {
        const auto e = Fail(QString::fromLatin1(sql));
        ASSERT_TRUE(e.has_value()) << sql;
        EXPECT_EQ(e->ConcurrentTransaction(), holder) << sql;
    }
    const auto duplicate = Fail(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME) values ('1100', 'Bank')"));
    ASSERT_TRUE(duplicate.has_value());
    EXPECT_EQ(duplicate->ConcurrentTransaction(), 0);
}

TEST_F(IBErrorKindTest, ACheckAndAProcedureExceptionOnADatabaseOfTheTestsOwn)
{
    // The company has neither a CHECK constraint nor an exception: a scratch database of the
    // test's own has both.
    TIBDatabase scratch;
    scratch.SetDatabaseName(Company.FileInFolder(QStringLiteral("scratch.fdb")));
    scratch.Params() << QStringLiteral("user_name=SYSDBA") << QStringLiteral("password=masterkey");
    scratch.CreateDatabase(8192, QStringLiteral("UTF8"));
    TIBTransaction tr;
    tr.SetDefaultDatabase(&scratch);
    const auto run = [&](const char* sql) {
        tr.StartTransaction();
        const auto e = Fail(&scratch, &tr, QString::fromLatin1(sql));
        if (tr.InTransaction())
            tr.Commit();
        return e;
    };
    ASSERT_FALSE(run("create table T (N integer check (N > 0))").has_value());
    ASSERT_FALSE(run("create exception E_REFUSED 'refused'").has_value());
    ASSERT_FALSE(run("create procedure P as begin exception E_REFUSED; end").has_value());
    const auto check = run("insert into T (N) values (-1)");
    ASSERT_TRUE(check.has_value());
    EXPECT_EQ(KindUnderEveryText(*check), TIBErrorKind::Validation) << check->Message().toStdString();
    const auto raised = run("execute procedure P");
    ASSERT_TRUE(raised.has_value());
    EXPECT_EQ(KindUnderEveryText(*raised), TIBErrorKind::UserException) << raised->Message().toStdString();
    scratch.Close();
}

TEST(IBErrorKind, WordsWithoutCodesAreNoKindAndOtherExceptionsNone)
{
    // The server's words alone, as a message of the client or the program would carry them.
    for (const char* text : {"lock conflict on no wait transaction", "violation of FOREIGN KEY constraint \"FK\"",
                             "violation of PRIMARY or UNIQUE KEY constraint", "deadlock"}) {
        const EIBClientError client(QString::fromLatin1(text));
        EXPECT_EQ(ClassifyIBError(client), TIBErrorKind::None) << text;
        EXPECT_FALSE(IsRowHeldError(client)) << text;
        const Exception general(QString::fromLatin1(text));
        EXPECT_EQ(ClassifyIBError(general), TIBErrorKind::None) << text;
        EXPECT_FALSE(IsRowHeldError(general) || IsUniqueKeyError(general) || IsForeignKeyViolation(general)) << text;
    }
    // A code the classifier does not know is some other server error.
    EXPECT_EQ(ClassifyIBError(EIBInterBaseError(QStringLiteral("lock conflict"), -901, {335544321})), TIBErrorKind::Other);
    // A foreign key reported with an update conflict: a held reference.
    EXPECT_EQ(ClassifyIBError(EIBInterBaseError(QString(), -530, {IBErrorCodes::ForeignKey, IBErrorCodes::UpdateConflict})),
              TIBErrorKind::ReferenceHeld);
}

} // namespace iberrorkindtest
