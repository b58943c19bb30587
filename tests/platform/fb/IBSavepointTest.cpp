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
