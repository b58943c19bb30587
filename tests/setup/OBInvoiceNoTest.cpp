// The numbering of opening-balance invoices of one window: stored invoices and the window's own
// unsaved proposals are both skipped; a proposal stays until it is used.

#include "support/CompanyFixture.h"

#include "core/ActivityNumber.h"
#include "fb/IBSQL.h"
#include "setup/NvOBInvoiceNo.h"

using namespace testsupport;

namespace {

class OBInvoiceNoTest : public CompanyTest {
protected:
    static TCurrentInvoiceNo CustomerNumbers()
    {
        return TCurrentInvoiceNo([] { return std::make_unique<TActivityNumber_CustomerOB>(); });
    }

    QString Scalar(const QString& sql)
    {
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(Tr.get());
        q.SetSQLText(sql);
        q.ExecQuery();
        const QString v = q.Eof() ? QString() : q.Fields(0).AsString();
        q.Close();
        return v;
    }
};

TEST_F(OBInvoiceNoTest, ProposalsSkipStoredAndHandedOutNumbersAndMoveOnOnlyWhenUsed)
{
    ExecCommit(QStringLiteral("insert into ARINV (ARINVOICEID, INVOICENO, DELIVERYORDER) values (1, 'OB-2', 0)"));
    TCurrentInvoiceNo numbers = CustomerNumbers();
    numbers.SetBaseNumber(QStringLiteral("OB-1"));
    // A base no invoice uses is proposed, and proposed again while it is not used.
    EXPECT_EQ(numbers.GetNextNumber(Db.get(), Tr.get()), QStringLiteral("OB-1"));
    EXPECT_EQ(numbers.GetNextNumber(Db.get(), Tr.get()), QStringLiteral("OB-1"));
    EXPECT_FALSE(numbers.MarkUsed(QStringLiteral("OB-9")));
    EXPECT_FALSE(numbers.GetAdvance());
    EXPECT_TRUE(numbers.MarkUsed(QStringLiteral("OB-1")));
    EXPECT_EQ(numbers.GetBaseNumber(), QStringLiteral("OB-1"));
    // OB-2 is a stored invoice: the next free one follows it.
    EXPECT_EQ(numbers.GetNextNumber(Db.get(), Tr.get()), QStringLiteral("OB-3"));
    EXPECT_TRUE(numbers.MarkUsed(QStringLiteral("OB-3")));
    EXPECT_EQ(numbers.GetNextNumber(Db.get(), Tr.get()), QStringLiteral("OB-4"));

    // A copy carries base and advance, not the proposals.
    TCurrentInvoiceNo copy = CustomerNumbers();
    copy.Assign(numbers);
    EXPECT_EQ(copy.GetBaseNumber(), QStringLiteral("OB-3"));
    EXPECT_FALSE(copy.GetAdvance());
}

TEST_F(OBInvoiceNoTest, TheSeriesNextNumberIsStoredOnlyFromABase)
{
    TCurrentInvoiceNo numbers = CustomerNumbers();
    const QString before = Scalar(QStringLiteral("select count(*) from NextInvoiceNumber"));
    numbers.SaveNextNumber(Db.get(), Tr.get());
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from NextInvoiceNumber")), before);
    // An empty base starts at the series' next number.
    EXPECT_EQ(numbers.GetNextNumber(Db.get(), Tr.get()), QStringLiteral("1000"));
    ASSERT_TRUE(numbers.MarkUsed(QStringLiteral("1000")));
    numbers.SaveNextNumber(Db.get(), Tr.get());
    Tr->Commit();
    Tr->StartTransaction();
    EXPECT_EQ(Scalar(QStringLiteral("select NextNumber from NextInvoiceNumber where ModuleID = 4")), QStringLiteral("1001"));
}

} // namespace
