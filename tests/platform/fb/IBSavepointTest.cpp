// The savepoint guard on a real company: what the guarded work wrote stays when the guard is
// released and goes when it is left otherwise (by an exception too), nested guards undo only
// their own part, and the transaction goes on either way.
#include "support/CompanyFixture.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "fb/IBSavepoint.h"
#include "rtl/SysUtils.h"

using namespace testsupport;

namespace savepointtest {

class IBSavepointTest : public CompanyTest {
protected:
    void Run(const QString& sql)
    {
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(Tr.get());
        q.SetSQLText(sql);
        q.ExecQuery();
        q.Close();
    }
    QString Accounts()
    {
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(Tr.get());
        q.SetSQLText(QStringLiteral("select list(GLACCOUNT, ',') from (select GLACCOUNT from GLACCNT order by GLACCOUNT)"));
        q.ExecQuery();
        const QString result = q.Fields(0).IsNull() ? QString() : q.Fields(0).AsString();
        q.Close();
        return result;
    }
    void Add(const char* account)
    {
        Run(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME) values ('%1', 'x')").arg(QLatin1String(account)));
    }
};

TEST_F(IBSavepointTest, ReleasedWorkStaysAndOtherWorkGoesWhateverEndsTheScope)
{
    Add("A");
    {
        TIBSavepoint kept(Db.get(), Tr.get());
        Add("B");
        kept.Release();
    }
    {
        TIBSavepoint dropped(Db.get(), Tr.get());
        Add("C");
    }
    try {
        TIBSavepoint failed(Db.get(), Tr.get());
        Add("D");
        throw Exception(QStringLiteral("half-way"));
    } catch (const Exception&) {
    }
    {
        TIBSavepoint outer(Db.get(), Tr.get());
        Add("E");
        {
            TIBSavepoint inner(Db.get(), Tr.get());
            Add("F");
            EXPECT_TRUE(inner.Rollback());
            EXPECT_FALSE(inner.Armed());
        }
        Add("G");
        outer.Release();
    }
    EXPECT_TRUE(Tr->InTransaction());
    EXPECT_EQ(Accounts(), QStringLiteral("A,B,E,G"));
    Tr->Commit();
    Tr->StartTransaction();
    EXPECT_EQ(Accounts(), QStringLiteral("A,B,E,G"));
}

// The transaction ended under the guard (its owner committed or rolled it back): the guard
// has nothing to undo and says so.
TEST_F(IBSavepointTest, ATransactionEndedUnderTheGuardIsLeftAlone)
{
    TIBSavepoint guard(Db.get(), Tr.get());
    Add("A");
    Tr->Commit();
    EXPECT_FALSE(guard.Rollback());
    Tr->StartTransaction();
    EXPECT_EQ(Accounts(), QStringLiteral("A"));
}

} // namespace savepointtest

namespace savepointtest {

// The transaction ended under the guard and its owner started the next one (as a module does
// after a failed save): the guard's savepoint went with the first, and leaving its scope leaves
// the work of the new transaction alone.
TEST_F(IBSavepointTest, AGuardWhoseTransactionWasEndedAndStartedAgainLeavesTheNewWorkAlone)
{
    for (const bool committed : {true, false}) {
        SCOPED_TRACE(committed ? "committed" : "rolled back");
        Run(QStringLiteral("delete from GLACCNT"));
        Tr->Commit();
        Tr->StartTransaction();
        {
            TIBSavepoint guard(Db.get(), Tr.get());
            Add("A");
            if (committed)
                Tr->Commit();
            else
                Tr->Rollback();
            Tr->StartTransaction();
            Add("B");
        }
        EXPECT_TRUE(Tr->InTransaction());
        EXPECT_EQ(Accounts(), committed ? QStringLiteral("A,B") : QStringLiteral("B"));
    }
}

// A statement failed inside the guard (another account with the same number): the transaction
// goes on, the guard takes back what was written since it was taken, and the work before it stays.
TEST_F(IBSavepointTest, AStatementFailingInsideTheGuardIsTakenBackWithTheRestOfItsWork)
{
    Add("A");
    try {
        TIBSavepoint guard(Db.get(), Tr.get());
        Add("B");
        Add("A");
        ADD_FAILURE() << "a second account A was stored";
    } catch (const std::exception&) {
    }
    EXPECT_TRUE(Tr->InTransaction());
    {
        TIBSavepoint after(Db.get(), Tr.get());
        Add("C");
        after.Release();
    }
    EXPECT_EQ(Accounts(), QStringLiteral("A,C"));
}

} // namespace savepointtest

namespace savepointtest {

// The transaction under the guard was ended by its owner, hard or retaining (the work then goes
// on in the same transaction object), and new work followed: whichever way the guard is left
// (scope, release, rollback, rollback and take again), the new work is not undone and the
// transaction stays active; a guard taken again covers only what follows it.
TEST_F(IBSavepointTest, AGuardOutlivedByItsTransactionNeverUndoesTheWorkOfTheNextOne)
{
    enum class End { Commit, Rollback, CommitRetaining, RollbackRetaining };
    enum class Leave { Scope, Release, Rollback, RollbackAndRetake };
    const struct {
        End How;
        const char* Name;
        bool Kept;
    } ends[] = {{End::Commit, "commit", true},
                {End::Rollback, "rollback", false},
                {End::CommitRetaining, "commit retaining", true},
                {End::RollbackRetaining, "rollback retaining", false}};
    const struct {
        Leave How;
        const char* Name;
    } leaves[] = {{Leave::Scope, "scope"}, {Leave::Release, "release"}, {Leave::Rollback, "rollback"},
                  {Leave::RollbackAndRetake, "rollback and retake"}};
    for (const auto& e : ends)
        for (const auto& l : leaves) {
            SCOPED_TRACE(std::string(e.Name) + ", " + l.Name);
            Run(QStringLiteral("delete from GLACCNT"));
            Tr->Commit();
            Tr->StartTransaction();
            {
                TIBSavepoint guard(Db.get(), Tr.get());
                Add("A");
                switch (e.How) {
                case End::Commit: Tr->Commit(); Tr->StartTransaction(); break;
                case End::Rollback: Tr->Rollback(); Tr->StartTransaction(); break;
                case End::CommitRetaining: Tr->CommitRetaining(); break;
                case End::RollbackRetaining: Tr->RollbackRetaining(); break;
                }
                Add("B");
                switch (l.How) {
                case Leave::Scope: break;
                case Leave::Release: EXPECT_NO_THROW(guard.Release()); break;
                case Leave::Rollback: EXPECT_TRUE(guard.Rollback()); break;
                case Leave::RollbackAndRetake:
                    EXPECT_NO_THROW(guard.RollbackAndRetake());
                    EXPECT_TRUE(guard.Armed());
                    Add("C");
                    break;
                }
            }
            EXPECT_TRUE(Tr->InTransaction());
            EXPECT_EQ(Accounts(), e.Kept ? QStringLiteral("A,B") : QStringLiteral("B"));
        }
}

// The owner rolled the transaction back after an error inside the guard and did not start
// another: the guard is left quietly, whichever way.
TEST_F(IBSavepointTest, AGuardWhoseTransactionWasRolledBackAfterAnErrorIsLeftQuietly)
{
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        Add("A");
        Tr->Commit();
        Tr->StartTransaction();
        try {
            TIBSavepoint guard(Db.get(), Tr.get());
            try {
                Add("A");
                ADD_FAILURE() << "a second account A was stored";
            } catch (const std::exception&) {
                Tr->Rollback();
            }
            if (way == 0)
                EXPECT_NO_THROW(guard.Release());
            else if (way == 1)
                EXPECT_FALSE(guard.Rollback());
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
        EXPECT_FALSE(Tr->InTransaction());
        Tr->StartTransaction();
        EXPECT_EQ(Accounts(), QStringLiteral("A"));
        Run(QStringLiteral("delete from GLACCNT"));
        Tr->Commit();
        Tr->StartTransaction();
    }
}

} // namespace savepointtest

namespace savepointtest {

// A commit the database refuses (a commit trigger of the test's own fails while the
// transaction carries a mark) leaves the transaction as it was: the guard taken before it
// still undoes its own part alone, what was written before the guard stays, and the next
// commit stores it.
TEST_F(IBSavepointTest, ACommitRefusedByTheDatabaseLeavesTheGuardItsOwnWorkToUndo)
{
    CreateCommitRefusal(*Db);
    Add("A");
    TIBSavepoint guard(Db.get(), Tr.get());
    Add("B");
    MarkCommitRefused(*Db, *Tr, true);
    const uint64_t generation = Tr->Generation();
    EXPECT_THROW(Tr->Commit(), Exception);
    ASSERT_TRUE(Tr->InTransaction());
    EXPECT_EQ(Tr->Generation(), generation);
    EXPECT_TRUE(guard.Rollback());
    EXPECT_EQ(Accounts(), QStringLiteral("A"));
    MarkCommitRefused(*Db, *Tr, false);
    Tr->Commit();
    Tr->StartTransaction();
    EXPECT_EQ(Accounts(), QStringLiteral("A"));
}

} // namespace savepointtest

namespace savepointtest {

// A commit retaining refused by the database leaves the transaction and its savepoints as they
// were, as a plain commit does: the guard undoes its own part, and the retained commit that
// follows stores the rest and goes on in a new generation, where the guard has nothing left.
TEST_F(IBSavepointTest, ACommitRetainingRefusedLeavesTheGuardItsOwnWorkToUndo)
{
    CreateCommitRefusal(*Db);
    if (!Tr->InTransaction())
        Tr->StartTransaction();
    Add("A");
    TIBSavepoint guard(Db.get(), Tr.get());
    Add("B");
    MarkCommitRefused(*Db, *Tr, true);
    const uint64_t generation = Tr->Generation();
    EXPECT_THROW(Tr->CommitRetaining(), Exception);
    ASSERT_TRUE(Tr->InTransaction());
    EXPECT_EQ(Tr->Generation(), generation);
    EXPECT_TRUE(guard.Rollback());
    EXPECT_EQ(Accounts(), QStringLiteral("A"));
    MarkCommitRefused(*Db, *Tr, false);
    TIBSavepoint later(Db.get(), Tr.get());
    Add("C");
    Tr->CommitRetaining();
    EXPECT_NE(Tr->Generation(), generation);
    EXPECT_TRUE(later.Rollback());
    Tr->Commit();
    Tr->StartTransaction();
    EXPECT_EQ(Accounts(), QStringLiteral("A,C"));
}

} // namespace savepointtest
