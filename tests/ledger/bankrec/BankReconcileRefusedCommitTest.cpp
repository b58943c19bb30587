// Saves of a reconciliation whose commit the database refuses (the fixture's commit refusal,
// marked in the module's work transaction): nothing is stored, the marks the window shows are
// still the reconciliation's, and the next save stores them once; afterwards the test reads what
// the database holds.

#include "BankRecFixture.h"

#include "support/CompanyFixture.h"

using namespace brctest;

namespace {

class BankReconcileRefusedCommitTest : public BankRecTest {
protected:
    void SetUp() override
    {
        BankRecTest::SetUp();
        testsupport::CreateCommitRefusal(*Db);
    }

    static void Refuse(TdmBankReconcile& m, bool on)
    {
        testsupport::MarkCommitRefused(*m.Transaction.DefaultDatabase(), m.Transaction, on);
    }
};

} // namespace

TEST_F(BankReconcileRefusedCommitTest, ARefusedSaveStoresNothingAndTheNextSaveStoresWhatTheWindowShows)
{
    auto m = NewModule();
    SetDate(*m, D(2024, 1, 31));
    Tick(*m, "DPT-1");
    Tick(*m, "VP-1");
    SetStatementBalance(*m, "850");
    const int id = m->ReconcileID();
    Refuse(*m, true);
    EXPECT_FALSE(ErrorOf([&] { m->SaveReconcile(); }).isEmpty());
    EXPECT_EQ(Count(QStringLiteral("select count(*) from RECONCILIATION")), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JVDET where RECONCILEID is not null or POSTED = 1")), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from APCHEQ where RECONCILEID is not null or RECONCILED = 1")), 0);

    // What the window shows after the refusal.
    const QStringList shown = Listed(*m);
    EXPECT_EQ(m->TblBankReconcile.FieldByName(QStringLiteral("BANKBOOKBALANCE"))->AsCurrency(), C("850"));
    Refuse(*m, false);
    EXPECT_EQ(ErrorOf([&] { m->SaveReconcile(); }), QString());
    // The database holds what the window showed when the clerk saved again.
    EXPECT_EQ(Rows(QStringLiteral("select RECONCILEID, GLACCOUNT, LASTPOSTEDDATE, LASTBANKBALANCE, BANKBOOKBALANCE "
                                  "from RECONCILIATION")),
              (QStringList{QStringLiteral("%1:1102:2024-01-31:850:850").arg(id)}));
    QStringList stored;
    {
        auto again = NewModule(id, QString());
        stored = Listed(*again);
    }
    EXPECT_EQ(stored, shown);
    EXPECT_EQ(shown, (QStringList{"DPT-1:1", "PMT-1:0", "VP-1:1", "CR-1:0", "JV-1:0", "SI-1:0"}));
    EXPECT_EQ(Rows(QStringLiteral("select JVID, SEQ, RECONCILEID, POSTED from JVDET where RECONCILEID is not null or "
                                  "POSTED = 1")),
              (QStringList{QStringLiteral("1:0:%1:1").arg(id)}));
    EXPECT_EQ(Rows(QStringLiteral("select RECONCILEID, RECONCILED from APCHEQ")), (QStringList{QStringLiteral("%1:1").arg(id)}));
}

// A stored reconciliation whose only change is the statement balance: the refused save keeps the
// change pending (closing would ask about it), and the next save stores it.
TEST_F(BankReconcileRefusedCommitTest, ARefusedSaveOfAStoredReconciliationKeepsItsNewBalancePending)
{
    int id = 0;
    {
        auto first = NewModule();
        SetDate(*first, D(2024, 1, 31));
        Tick(*first, "DPT-1");
        SetStatementBalance(*first, "1000");
        first->SaveReconcile();
        id = first->ReconcileID();
    }
    auto m = NewModule(id, QString());
    SetStatementBalance(*m, "990");
    Refuse(*m, true);
    EXPECT_FALSE(ErrorOf([&] { m->SaveReconcile(); }).isEmpty());
    EXPECT_EQ(Rows(QStringLiteral("select LASTBANKBALANCE from RECONCILIATION")), QStringList{"1000"});
    EXPECT_TRUE(m->HasPendingChanges());
    Refuse(*m, false);
    EXPECT_EQ(ErrorOf([&] { m->SaveReconcile(); }), QString());
    EXPECT_EQ(Rows(QStringLiteral("select RECONCILEID, LASTBANKBALANCE, BANKBOOKBALANCE from RECONCILIATION")),
              (QStringList{QStringLiteral("%1:990:1000").arg(id)}));
    EXPECT_EQ(Rows(QStringLiteral("select JVID, SEQ, RECONCILEID, POSTED from JVDET where RECONCILEID is not null or "
                                  "POSTED = 1")),
              (QStringList{QStringLiteral("1:0:%1:1").arg(id)}));
}
