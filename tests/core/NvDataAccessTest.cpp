// The program's data-access front ends over a real company file: binding rules, registries
// that survive destruction in either order, parameter lists and the event listener wrapper.
#include "support/CompanyFixture.h"
#include "core/NvDataAccess.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include <QtCore/QBuffer>

using namespace testsupport;

namespace {

// Runs the wrappers against a temporary company file and checks what reaches the server and what
// comes back. The fixture connects the database, binds the transaction to it and then the
// statement to both; that order matters, because a statement bound to a transaction that has no
// database yet gets none. The shared transaction is bound but not started, so a test that uses it
// to run statements starts it first. Statements run through ExecSQL with a parameter list or
// through ExecNvSQL without one, and results are read by field name. The event tests build on the
// same fixture and use a second connection to post.
class NvDataAccessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Db = std::make_unique<TNvDatabase>();
        testsupport::ConnectCompany(*Db, Company.Path());
        Tr = std::make_unique<TNvTransaction>();
        Tr->SetDatabase(Db.get());
        Q = std::make_unique<TNvSQL>();
        Q->SetDatabase(Db.get());
        Q->SetTransaction(Tr.get());
    }
    // Counts in a transaction of its own, so rows that another transaction has not committed are
    // left out; a test that writes through Tr has to commit before it calls this. The condition is
    // appended as it stands and must bring its own "where"; an empty one counts the whole table.
    int Count(const QString& where = QString())
    {
        TNvTransaction t;
        t.SetDatabase(Db.get());
        TNvSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(&t);
        t.StartTransaction();
        ExecNvSQL(q, QStringLiteral("select count(*) as N from PERSONDATA ") + where);
        return q.FieldAsInteger(QStringLiteral("N"));
    }

    // Members are destroyed in reverse order: statement, transaction, database, and the file last.
    // The file therefore outlives the connection that has it open. Tests that want another order
    // reset the pointers themselves.
    TempCompany Company;
    std::unique_ptr<TNvDatabase> Db;
    std::unique_ptr<TNvTransaction> Tr;
    std::unique_ptr<TNvSQL> Q;
};

TEST(NvDatabaseParams, UserAndPasswordGiveExactlyTwoLines)
{
    TNvDatabase db;
    // These lines are put in past the wrapper to show that setting the user name rewrites the
    // whole list: neither survives. The password line is present even before a password is set,
    // with nothing after the equals sign.
    db.IBDatabase()->Params() << QStringLiteral("lc_ctype=WIN1252") << QStringLiteral("sql_role_name=X");
    db.SetUserName(QStringLiteral("ANI"));
    EXPECT_EQ(db.ConnectionParams(), (QStringList{QStringLiteral("user_name=ANI"), QStringLiteral("password=")}));
    db.SetPassword(QStringLiteral("rahasia"));
    EXPECT_EQ(db.ConnectionParams(), (QStringList{QStringLiteral("user_name=ANI"), QStringLiteral("password=rahasia")}));
    EXPECT_EQ(db.IBDatabase()->SQLDialect(), 3);
    EXPECT_FALSE(db.IBDatabase()->LoginPrompt());
    EXPECT_FALSE(db.Connected());
}

TEST(NvSQLUnbound, AnswersNeutralValuesAndRefusesToRun)
{
    TNvSQL q;
    // Eof and Bof are both true here, as for an empty result, so a loop that reads until Eof ends
    // at once instead of touching a missing cursor.
    EXPECT_TRUE(q.Eof());
    EXPECT_TRUE(q.Bof());
    EXPECT_EQ(q.RecordCount(), 0);
    EXPECT_EQ(q.FieldAsString(QStringLiteral("X")), QString());
    EXPECT_EQ(q.FieldAsInteger(QStringLiteral("X")), 0);
    EXPECT_EQ(q.FieldAsCurrency(QStringLiteral("X")), Currency());
    EXPECT_EQ(q.FieldAsDateTime(QStringLiteral("X")), Date());
    EXPECT_FALSE(q.FieldAsVariant(QStringLiteral("X")).isValid());
    // Running it would silently drop the statement: it is refused instead.
    EXPECT_THROW(ExecNvSQL(q, QStringLiteral("delete from PERSONDATA")), EIBClientError);
}

TEST(NvRegistry, ReleasedSlotsAreReusedFirst)
{
    int a, b, c;
    TNvRegistry<int> r;
    EXPECT_EQ(r.Add(&a), 0);
    EXPECT_EQ(r.Add(&b), 1);
    EXPECT_EQ(r.Add(&a), 0) << "adding twice changes nothing";
    // Clearing leaves a hole and does not shift the later entries, so b keeps index 1. The next
    // new entry, c, fills slot 0; when a comes back no hole is left and it is appended at 2.
    r.Clear(0);
    EXPECT_EQ(r.IndexOf(&a), -1);
    EXPECT_EQ(r.Add(&c), 0);
    EXPECT_EQ(r.Add(&a), 2);
}

TEST_F(NvDataAccessTest, ParametersOfEveryKindRoundTrip)
{
    // The length is given because the data begins with a zero byte, at which a plain C string
    // would end. Two leading bytes and the 14 characters of the text make 16.
    QByteArray bytes("\x00\x01rest-of-stream", 16);
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadOnly);
    stream.seek(2); // a stream is read from its current position
    TNvParams params;
    params.push_back(TNvParamList::Integer(QStringLiteral("ID"), 7));
    params.push_back(TNvParamList::String(QStringLiteral("NAME"), QStringLiteral("O'Brien & Sons")));
    params.push_back(TNvParamList::Money(QStringLiteral("AMOUNT"), Currency::FromString(QStringLiteral("1234567.8901"))));
    params.push_back(TNvParamList::Float(QStringLiteral("RATE"), 0.5f));
    // The fraction is the part of the day: 0.75 of 24 hours is 18:00, the time expected when the
    // field is read back.
    params.push_back(TNvParamList::DateTime(QStringLiteral("DT"), TDateTime(EncodeDate(2026, 12, 16).Value() + 0.75)));
    // A Currency inside a variant keeps its four decimals on the way to text, so 3 comes back from
    // the varchar cast as "3.0000" and not as "3".
    params.push_back(TNvParamList::FromVariant(QStringLiteral("V"), QVariant::fromValue(Currency(3))));
    params.push_back(TNvParamList::Stream(QStringLiteral("DATA"), &stream));
    Tr->StartTransaction();
    // Each parameter goes to the server in a type of its own and comes back from it.
    Q->ExecSQL(QStringLiteral("select cast(:ID as integer) as ID, cast(:NAME as varchar(40)) as NAME, "
                              "cast(:AMOUNT as numeric(18,4)) as AMOUNT, cast(:RATE as float) as RATE, "
                              "cast(:DT as timestamp) as DT, cast(:V as varchar(40)) as V, "
                              "cast(:DATA as blob sub_type 0) as DATA from RDB$DATABASE"),
               &params);
    EXPECT_TRUE(stream.isOpen()) << "the stream stays the caller's";
    // The list is emptied before any field is read: the row fetched by the statement does not
    // depend on the parameters that produced it.
    ClearMemList(params);
    EXPECT_TRUE(params.empty());
    EXPECT_EQ(Q->FieldAsInteger(QStringLiteral("ID")), 7);
    ASSERT_FALSE(Q->Eof());
    EXPECT_EQ(Q->RecordCount(), 1);
    EXPECT_EQ(Q->FieldAsString(QStringLiteral("NAME")), QStringLiteral("O'Brien & Sons"));
    EXPECT_EQ(Q->FieldAsCurrency(QStringLiteral("AMOUNT")), Currency::FromString(QStringLiteral("1234567.8901")));
    EXPECT_FLOAT_EQ(Q->FieldAsFloat(QStringLiteral("RATE")), 0.5f);
    // Exact equality holds for the double because 0.5 has an exact binary form; a rate such as 0.1
    // would change when widened from float.
    EXPECT_DOUBLE_EQ(Q->FieldAsDouble(QStringLiteral("RATE")), 0.5);
    EXPECT_EQ(Q->FieldAsDateTime(QStringLiteral("DT")).ToQDateTime(), QDateTime(QDate(2026, 12, 16), QTime(18, 0)));
    EXPECT_EQ(Q->FieldAsString(QStringLiteral("V")), QStringLiteral("3.0000"));
    QByteArray out;
    QBuffer sink(&out);
    sink.open(QIODevice::WriteOnly);
    Q->SaveFieldToStream(QStringLiteral("DATA"), sink);
    // The two bytes before the position set by seek are absent, so what was stored is the
    // remainder of the stream and not the whole buffer.
    EXPECT_EQ(out, QByteArray("rest-of-stream"));
    Q->Next();
    EXPECT_TRUE(Q->Eof());
    Tr->Commit();
}

TEST_F(NvDataAccessTest, ALaterParameterOfTheSameNameWins)
{
    TNvParams params;
    params.push_back(TNvParamList::Integer(QStringLiteral("ID"), 1));
    params.push_back(TNvParamList::String(QStringLiteral("NAME"), QStringLiteral("first")));
    // The lower-case name still reaches :NAME, so names match without regard to case and this
    // entry overwrites "first".
    params.push_back(TNvParamList::String(QStringLiteral("name"), QStringLiteral("second")));
    Tr->StartTransaction();
    // One ID entry fills both places where :ID stands, so ID and PERSONTYPE are each 1.
    Q->ExecSQL(QStringLiteral("insert into PERSONDATA (ID, PERSONTYPE, NAME) values (:ID, :ID, :NAME)"), &params);
    // Reads within the same open transaction, which is why the uncommitted row is visible. The
    // rollback below then discards it.
    ExecNvSQL(*Q, QStringLiteral("select NAME from PERSONDATA"));
    EXPECT_EQ(Q->FieldAsString(QStringLiteral("NAME")), QStringLiteral("second"));
    Tr->Rollback();
}

// Two runs of one statement text: the second run's list lacks NAME, which is then null and
// not the first run's value.
TEST_F(NvDataAccessTest, AParameterNotGivenAgainIsNull)
{
    const QString insert = QStringLiteral("insert into PERSONDATA (ID, PERSONTYPE, NAME) values (:ID, :ID, :NAME)");
    Tr->StartTransaction();
    TNvParams first;
    first.push_back(TNvParamList::Integer(QStringLiteral("ID"), 1));
    first.push_back(TNvParamList::String(QStringLiteral("NAME"), QStringLiteral("first")));
    Q->ExecSQL(insert, &first);
    TNvParams second;
    second.push_back(TNvParamList::Integer(QStringLiteral("ID"), 2));
    Q->ExecSQL(insert, &second);
    Tr->Commit();
    // Exactly one null name shows that the first row kept its value; the next check pins the null
    // to the second row.
    EXPECT_EQ(Count(QStringLiteral("where NAME is null")), 1);
    EXPECT_EQ(Count(QStringLiteral("where ID = 2 and NAME is null")), 1);
}

// The same with a blob: a stream given to the first run is not written again by the second.
TEST_F(NvDataAccessTest, ABlobNotGivenAgainIsNull)
{
    const QString insert = QStringLiteral("insert into TEMPLATE (TEMPLATEID, NAME, LOGO) values (:ID, :NAME, :LOGO)");
    QByteArray bytes("logo bytes");
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadOnly);
    Tr->StartTransaction();
    TNvParams first;
    first.push_back(TNvParamList::Integer(QStringLiteral("ID"), 1));
    first.push_back(TNvParamList::String(QStringLiteral("NAME"), QStringLiteral("first")));
    first.push_back(TNvParamList::Stream(QStringLiteral("LOGO"), &stream));
    Q->ExecSQL(insert, &first);
    TNvParams second;
    second.push_back(TNvParamList::Integer(QStringLiteral("ID"), 2));
    second.push_back(TNvParamList::String(QStringLiteral("NAME"), QStringLiteral("second")));
    Q->ExecSQL(insert, &second);
    ExecNvSQL(*Q, QStringLiteral("select count(*) as N from TEMPLATE where LOGO is null and TEMPLATEID = 2"));
    EXPECT_EQ(Q->FieldAsInteger(QStringLiteral("N")), 1);
    // The first row is read back too: leaving the blob out of the second run must not disturb what
    // the first one stored.
    ExecNvSQL(*Q, QStringLiteral("select LOGO from TEMPLATE where TEMPLATEID = 1"));
    QByteArray out;
    QBuffer sink(&out);
    sink.open(QIODevice::WriteOnly);
    Q->SaveFieldToStream(QStringLiteral("LOGO"), sink);
    EXPECT_EQ(out, bytes);
    Tr->Rollback();
}

TEST_F(NvDataAccessTest, ExecSQLWithoutAStartedTransactionIsRefused)
{
    EXPECT_FALSE(Tr->InTransaction());
    // Caught by hand because the message text is checked as well as the type. Counting afterwards
    // shows that nothing was written before the refusal.
    try {
        ExecNvSQL(*Q, QStringLiteral("insert into PERSONDATA (ID, PERSONTYPE) values (1, 0)"));
        FAIL() << "the write was accepted without a transaction";
    } catch (const EIBClientError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Cannot run the statement: its transaction is not active"));
    }
    EXPECT_EQ(Count(), 0);
}

TEST_F(NvDataAccessTest, StatementBoundBeforeItsTransactionHadADatabase)
{
    TNvTransaction t;
    TNvSQL q;
    q.SetDatabase(Db.get());
    q.SetTransaction(&t); // t has no database yet: the statement gets no transaction
    t.SetDatabase(Db.get());
    t.StartTransaction();
    // Giving t its database and starting it does not reach the statement, which took its
    // transaction at the time of binding. Only another SetTransaction call picks it up.
    EXPECT_THROW(ExecNvSQL(q, QStringLiteral("insert into PERSONDATA (ID, PERSONTYPE) values (2, 0)")), EIBClientError);
    q.SetTransaction(&t); // bound again, now it runs
    ExecNvSQL(q, QStringLiteral("insert into PERSONDATA (ID, PERSONTYPE) values (2, 0)"));
    t.Commit();
    EXPECT_EQ(Count(), 1);
}

TEST_F(NvDataAccessTest, BindingsAreSymmetric)
{
    EXPECT_GE(Db->IndexOfTransaction(Tr.get()), 0);
    EXPECT_GE(Db->IndexOfSQL(Q.get()), 0);
    EXPECT_EQ(Tr->Databases().IndexOf(Db.get()), 0);
    EXPECT_EQ(Tr->SQLs().IndexOf(Q.get()), 0);
    EXPECT_EQ(Q->Transactions().IndexOf(Tr.get()), 0);
    // Releasing the database's entry makes the statement forget the database.
    Db->ReleaseSQL(Db->IndexOfSQL(Q.get()));
    // Only the database's side was released, yet both the statement's current database and its own
    // registry entry are gone.
    EXPECT_EQ(Q->Database(), nullptr);
    EXPECT_EQ(Q->Databases().IndexOf(Db.get()), -1);
}

TEST_F(NvDataAccessTest, DestroyingTheDatabaseFirstLeavesNoDanglingLinks)
{
    Tr->StartTransaction();
    ExecNvSQL(*Q, QStringLiteral("insert into PERSONDATA (ID, PERSONTYPE) values (3, 0)"));
    Db.reset(); // rolls the open transaction back with the connection
    EXPECT_EQ(Tr->Database(), nullptr);
    EXPECT_EQ(Q->Database(), nullptr);
    EXPECT_TRUE(Tr->Databases().Items().empty());
    EXPECT_TRUE(Q->Databases().Items().empty());
    EXPECT_FALSE(Tr->InTransaction());
    // The inner statement must let go of the connection as well, not just the wrapper, since both
    // are destroyed after the database below.
    EXPECT_EQ(Q->IBSQL()->Database(), nullptr);
    Q.reset();
    Tr.reset();
}

TEST_F(NvDataAccessTest, DestroyingStatementsAndTransactionsFirstEmptiesTheRegistries)
{
    TNvTransaction* t = Tr.get();
    Q.reset();
    EXPECT_TRUE(Db->SQLs().Items().empty());
    EXPECT_TRUE(t->SQLs().Items().empty());
    Tr.reset();
    EXPECT_TRUE(Db->Transactions().Items().empty());
    Db.reset();
}

TEST_F(NvDataAccessTest, TwoConnectionsSeeEachOthersCommittedRows)
{
    TNvDatabase other;
    other.SetDatabaseName(Company.Path());
    other.SetUserName(QStringLiteral("SYSDBA"));
    other.SetPassword(QStringLiteral("x"));
    other.SetConnected(true);
    TNvTransaction ot;
    ot.SetDatabase(&other);
    TNvSQL oq;
    oq.SetDatabase(&other);
    oq.SetTransaction(&ot);
    ot.StartTransaction();
    ExecNvSQL(oq, QStringLiteral("insert into PERSONDATA (ID, PERSONTYPE, NAME) values (10, 0, 'other user')"));
    // The row is written but not committed, so the first connection does not see it. The count
    // after the commit finds it because each call starts a fresh transaction.
    EXPECT_EQ(Count(), 0);
    ot.Commit();
    EXPECT_EQ(Count(QStringLiteral("where NAME = 'other user'")), 1);
}

class NvEventsTest : public NvDataAccessTest {
protected:
    // Firebird delivers a posted event only when the posting transaction commits, so the commit is
    // what sets off the alert. The name is placed inside a quoted literal and so must contain no
    // apostrophe.
    void PostFromOtherConnection(const QString& name)
    {
        auto db = OpenCompany(Company.Path());
        TIBTransaction t;
        t.SetDefaultDatabase(db.get());
        t.StartTransaction();
        TIBSQL q;
        q.SetDatabase(db.get());
        q.SetTransaction(&t);
        q.SetSQLText(QStringLiteral("execute block as begin post_event '%1'; end").arg(name));
        q.ExecQuery();
        t.Commit();
    }
    // The server's first answer to an event request only gives the starting counts. Tests wait for
    // it before posting, as an event posted earlier could be absorbed into those counts and raise
    // no alert. Without a backend of the expected type the answer is false, so the wait goes on.
    static bool Settled(TNvEvents& e)
    {
        auto* ib = dynamic_cast<TNvIBEvents*>(e.Backend());
        return ib && !ib->IBEvents()->AwaitingFirstAnswer();
    }
};

TEST_F(NvEventsTest, HandlerAndNamesGoOverWhenTheDatabaseIsBound)
{
    TNvEvents ev;
    QStringList got;
    ev.SetEvents({QStringLiteral("COMPANY"), QStringLiteral("DEF_ACCOUNT")});
    // Set before SetDatabase because binding is the moment at which the handler is passed on to
    // the backend.
    ev.OnEventAlert = [&](TIBEvents*, const QString& name, int, bool&) { got << name; };
    ev.SetDatabase(Db.get());
    ev.RegisterEvents();
    EXPECT_TRUE(ev.Registered());
    ASSERT_TRUE(WaitFor([&] { return Settled(ev); }));
    PostFromOtherConnection(QStringLiteral("DEF_ACCOUNT"));
    ASSERT_TRUE(WaitFor([&] { return !got.isEmpty(); }));
    EXPECT_EQ(got, QStringList{QStringLiteral("DEF_ACCOUNT")});
    // Destroying the database unbinds the listener and ends its registration, without a call on
    // the listener itself.
    Db.reset();
    EXPECT_EQ(ev.Database(), nullptr);
    EXPECT_FALSE(ev.Registered());
}

TEST_F(NvEventsTest, AHandlerSetAfterTheDatabaseIsNotUsedUntilBoundAgain)
{
    TNvEvents ev;
    ev.SetEvents({QStringLiteral("COMPANY")});
    ev.SetDatabase(Db.get());
    int alerts = 0;
    ev.OnEventAlert = [&](TIBEvents*, const QString&, int, bool&) { ++alerts; };
    ev.RegisterEvents();
    ASSERT_TRUE(WaitFor([&] { return Settled(ev); }));
    PostFromOtherConnection(QStringLiteral("COMPANY"));
    // The condition is never true, so this waits out its full time and gives a wrongly delivered
    // alert the chance to arrive before the zero is checked.
    WaitFor([] { return false; }, 300);
    EXPECT_EQ(alerts, 0);
    ev.SetDatabase(Db.get()); // handler passed on now; still registered
    EXPECT_TRUE(ev.Registered());
    PostFromOtherConnection(QStringLiteral("COMPANY"));
    // The count goes from 0 to 1 through the second post; the first one, which came while no
    // handler was in place, is not delivered later.
    ASSERT_TRUE(WaitFor([&] { return alerts == 1; }));
}

} // namespace
