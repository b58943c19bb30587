// A posting is one unit of work: a process killed in the middle leaves nothing of the
// document; deleting or re-posting takes back exactly what was posted; two users posting the
// same document keep the books whole.
#include "InvoicePosting.h"
#include "support/LedgerFixture.h"

#include "posting/ItemUpdateUnit.h"

#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "rtl/SysUtils.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QThread>

using namespace ledgertest;
using namespace testsupport;

namespace {

const char* const KillCompanyVar = "KESTROVA_KILL_COMPANY";
const char* const KillMarkVar = "KESTROVA_KILL_MARK";
constexpr int LinesOfKilledInvoice = 24;
constexpr int StockLinesOfKilledInvoice = 2;
// The service lines' revenue rows (one per department), the receivable, and the merged revenue,
// cost and inventory rows of the stock lines.
constexpr int RowsOfKilledJournal = LinesOfKilledInvoice + 1 + 3;
// The journal's rows go to the server in blocks of sixteen: the kill comes as the second block
// is made ready, the first written.
constexpr int RowsBeforeKill = 16;

// One more user of the company with a transaction of its own.
struct Attachment {
    explicit Attachment(const QString& path) : Db(OpenCompany(path)), Session(*Db) {}
    std::unique_ptr<TIBDatabase> Db;
    CompanySession Session;
    TIBTransaction& Tr = Session.T;
    TIBSQL& Q = Session.Q;
};

// An invoice of many lines, one department each, so its journal has many rows.
SalesInvoice LongInvoice()
{
    SalesInvoice inv;
    inv.ID = 90;
    inv.GLHistID = 900;
    inv.Number = QStringLiteral("SI-90");
    for (int i = 0; i < LinesOfKilledInvoice; ++i) {
        TItemRecord r = SalesLine("S", "1", "1000", "0");
        r.DeptID = 100 + i;
        inv.Items.push_back(r);
    }
    for (int i = 0; i < StockLinesOfKilledInvoice; ++i) {
        TItemRecord r = SalesLine("A", "1", "2000", "1500");
        r.ItemHistID = 9001 + i;
        r.NewWarehouseID = MainWarehouse;
        inv.Items.push_back(r);
    }
    return inv;
}

// Saves the invoice as its module does: item history first, then the journal.
void SaveWithStock(TIBSQL& q, const SalesInvoice& inv, TPost_SI& post)
{
    TItemList items = inv.Items;
    TPostItem_SI itemPost;
    itemPost.PostInvoice(q, inv.ID, inv.Date, inv.WarehouseID, items);
    SaveSalesInvoice(q, inv, post);
}

// Stops the process for good once the given number of rows has been written; before it stops
// it records what its own transaction already holds of the document (journal rows, item rows).
class TPost_SIStopping : public TPost_SI {
public:
    TPost_SIStopping(int rows, QString mark, TIBTransaction& tr) : FRows(rows), FMark(std::move(mark)), FTr(tr) {}
    Variant GetLinePersonID(const Variant& headerPersonID, int linePersonID) const override
    {
        if (FCalls++ == FRows) {
            TIBSQL look;
            look.SetDatabase(FTr.DefaultDatabase());
            look.SetTransaction(&FTr);
            const int journal = SelectInteger(look, QStringLiteral("select count(*) from GLHIST where GLHISTID = 900"));
            const int stock = SelectInteger(look, QStringLiteral("select count(*) from ITEMHIST where INVOICEID = 90"));
            QFile f(FMark);
            if (f.open(QIODevice::WriteOnly))
                f.write(QByteArray::number(journal) + ' ' + QByteArray::number(stock));
            f.close();
            for (;;)
                QThread::sleep(1);
        }
        return TPost_SI::GetLinePersonID(headerPersonID, linePersonID);
    }

private:
    int FRows;
    QString FMark;
    TIBTransaction& FTr;
    mutable int FCalls = 0;
};

// Run only as the child of PostingTransactionTest.KilledPostingLeavesNothingOfTheDocument.
TEST(KillChild, DISABLED_PostUntilKilled)
{
    const QString path = qEnvironmentVariable(KillCompanyVar);
    if (path.isEmpty())
        GTEST_SKIP();
    Attachment a(path);
    TPost_SIStopping post(RowsBeforeKill, qEnvironmentVariable(KillMarkVar), a.Tr);
    SaveWithStock(a.Q, LongInvoice(), post);
    FAIL() << "the posting ran to its end";
}

class PostingTransactionTest : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        for (int i = 0; i < LinesOfKilledInvoice; ++i)
            Exec(QStringLiteral("insert into DEPARTMENT (DEPTID, DEPTNO) values (%1, 'K-%1')").arg(100 + i));
        Exec(QStringLiteral("update COMPANY set RESERVED3 = 'AVERAGE'"));
        Commit();
    }
    void Reopen()
    {
        FQ.reset();
        Tr.reset();
        Db = OpenCompany(Company.Path());
        Tr = std::make_unique<TIBTransaction>();
        Tr->Params() << QStringLiteral("read_committed") << QStringLiteral("rec_version") << QStringLiteral("nowait");
        Tr->SetDefaultDatabase(Db.get());
        Tr->StartTransaction();
        FQ = std::make_unique<TIBSQL>();
        FQ->SetDatabase(Db.get());
        FQ->SetTransaction(Tr.get());
    }
};

TEST_F(PostingTransactionTest, KilledPostingLeavesNothingOfTheDocument)
{
    // The same invoice posts whole in this process.
    {
        TPost_SI post;
        SaveWithStock(Q(), LongInvoice(), post);
        EXPECT_EQ(Journal(900).size(), size_t(RowsOfKilledJournal));
        EXPECT_EQ(RowCount(QStringLiteral("select count(*) from ITEMHIST where INVOICEID = 90")),
                  StockLinesOfKilledInvoice);
        Tr->Rollback();
        Tr->StartTransaction();
    }
    // The embedded engine gives the file to one process at a time: step aside for the child.
    FQ.reset();
    Tr.reset();
    Db.reset();
    const QString mark = Company.FileInFolder(QStringLiteral("killed.mark"));
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(KillCompanyVar), Company.Path());
    env.insert(QString::fromLatin1(KillMarkVar), mark);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=KillChild.*"), QStringLiteral("--gtest_also_run_disabled_tests")});
    ASSERT_TRUE(child.waitForStarted(10000));
    bool reached = false;
    for (int i = 0; i < 600 && !reached; ++i) {
        reached = QFile::exists(mark);
        if (!reached && child.waitForFinished(100))
            break;
    }
    child.kill(); // SIGKILL
    child.waitForFinished(10000);
    ASSERT_TRUE(reached) << child.readAllStandardOutput().toStdString() << child.readAllStandardError().toStdString();
    QFile f(mark);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The kill landed in the middle: the child's transaction held part of the journal and the
    // whole item history of the invoice.
    EXPECT_EQ(QString::fromLatin1(f.readAll()),
              QStringLiteral("%1 %2").arg(RowsBeforeKill).arg(StockLinesOfKilledInvoice));

    Reopen();
    EXPECT_EQ(RowCount(QStringLiteral("select count(*) from ARINV where ARINVOICEID = 90")), 0);
    EXPECT_EQ(RowCount(QStringLiteral("select count(*) from ARINVDET where ARINVOICEID = 90")), 0);
    EXPECT_EQ(RowCount(QStringLiteral("select count(*) from GLHIST where GLHISTID = 900")), 0);
    EXPECT_EQ(RowCount(QStringLiteral("select count(*) from GLBALANCETEMP")), 0);
    EXPECT_EQ(RowCount(QStringLiteral("select count(*) from GLHIST_UPDATE")), 0);
    EXPECT_EQ(RowCount(QStringLiteral("select count(*) from ITEMHIST where INVOICEID = 90")), 0);
    EXPECT_EQ(RowCount(QStringLiteral("select count(*) from ITEMBALTEMP")), 0);
    EXPECT_EQ(RowCount(QStringLiteral("select count(*) from ITEMHIST_UPDATE")), 0);
    EXPECT_EQ(RowCount(QStringLiteral("select count(*) from ITEMHIST_RECALC")), 0);
    // The company goes on: the same invoice posts whole now.
    TPost_SI post;
    SaveWithStock(Q(), LongInvoice(), post);
    Commit();
    EXPECT_EQ(Journal(900).size(), size_t(RowsOfKilledJournal));
    EXPECT_EQ(RowCount(QStringLiteral("select count(*) from ITEMHIST where INVOICEID = 90")), StockLinesOfKilledInvoice);
    EXPECT_EQ(UnbalancedJournals(), std::vector<int>());
}

// Every GLHIST row in full, and the net amounts waiting for the balance rebuild.
struct Books {
    QStringList History;
    QStringList Pending;
    QStringList Documents;
    bool operator==(const Books&) const = default;
};

Books ReadBooks(TIBSQL& q)
{
    Books b;
    const auto dump = [&](const QString& sql, QStringList& into) {
        ExecSQLValues(q, sql);
        for (; !q.Eof(); q.Next()) {
            QStringList cols;
            for (int i = 0; i < q.FieldCount(); ++i)
                cols << (q.Fields(i).IsNull() ? QStringLiteral("null") : q.Fields(i).AsString());
            into << cols.join(QLatin1Char('|'));
        }
        q.Close();
    };
    dump(QStringLiteral("select GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, SOURCE, TRANSTYPE, TRANSDATE, BASEAMOUNT, "
                        "PRIMEAMOUNT, TRANSDESCRIPTION, INVOICEID, PERSONID, FASSETID, DEPTID, PROJECTID from GLHIST "
                        "order by GLHISTID, SEQ"),
         b.History);
    dump(QStringLiteral("select GLACCOUNT, GLYEAR, GLPERIOD, PERSONID, sum(INVERT * BASEAMOUNT), sum(INVERT * PRIMEAMOUNT) "
                        "from GLHIST_UPDATE group by GLACCOUNT, GLYEAR, GLPERIOD, PERSONID "
                        "having sum(INVERT * BASEAMOUNT) <> 0 or sum(INVERT * PRIMEAMOUNT) <> 0 "
                        "order by GLACCOUNT, GLYEAR, GLPERIOD, PERSONID"),
         b.Pending);
    dump(QStringLiteral("select ARINVOICEID, INVOICENO from ARINV order by ARINVOICEID"), b.Documents);
    dump(QStringLiteral("select ARINVOICEID, SEQ, ITEMNO, QUANTITY from ARINVDET order by ARINVOICEID, SEQ"), b.Documents);
    return b;
}

SalesInvoice KeptInvoice()
{
    SalesInvoice inv;
    inv.ID = 2;
    inv.GLHistID = 20;
    inv.Number = QStringLiteral("SI-2");
    inv.Items = {SalesLine("A", "1", "5000", "3000"), SalesLine("S", "2", "700", "0")};
    inv.Freight = C("100");
    return inv;
}

TEST_F(PostingTransactionTest, PostChangeRepostAndDeleteLeaveTheBooksOfACompanyWhereItWasNeverPosted)
{
    // The other company: only the invoice that stays.
    TempCompany other;
    Attachment b(other.Path());
    SeedCompany(b.Q);
    TPost_SI postB;
    SaveSalesInvoice(b.Q, KeptInvoice(), postB);
    b.Tr.Commit();
    b.Tr.StartTransaction();

    TPost_SI post;
    SaveSalesInvoice(Q(), KeptInvoice(), post);
    Commit();
    SalesInvoice changing;
    changing.ID = 1;
    changing.GLHistID = 10;
    changing.Items = {SalesLine("A", "2", "5000", "6000", "500"), SalesLine("B", "1", "9000", "4000")};
    changing.Items[0].DeptID = Dept;
    changing.CashDiscount = C("1000");
    changing.Tax1 = C("1000");
    SaveSalesInvoice(Q(), changing, post);
    Commit();
    EXPECT_FALSE(Journal(10).empty());
    // Changed: another customer in dollars, other lines, another month.
    changing = [] {
        SalesInvoice inv;
        inv.ID = 1;
        inv.GLHistID = 10;
        inv.CustomerID = DollarCustomer;
        inv.CurrencyID = Dollar;
        inv.ARAccount = QString(Accounts::DollarReceivable);
        inv.Rate = C("15000");
        inv.Date = EncodeDate(2024, 6, 2);
        inv.Items = {SalesLine("S", "3", "12.5", "0")};
        return inv;
    }();
    SaveSalesInvoice(Q(), changing, post);
    Commit();
    EXPECT_EQ(Journal(10), (std::vector<GLRow>{{Accounts::DollarReceivable, C("562500"), C("37.5")},
                                               {Accounts::ServiceRevenue, C("-562500"), C("-37.5")}}));
    // The audit trail has recorded the postings already; two later rows of the journal, the
    // deletion names the invoice on the latest one only.
    Exec(QStringLiteral("insert into AUDIT (AUDITID, GLHISTID) values (1000001, 10)"));
    Exec(QStringLiteral("insert into AUDIT (AUDITID, GLHISTID) values (1000002, 10)"));
    Exec(QStringLiteral("insert into RECURRINGDETAIL (ID, SEQ, INVOICEID, STATUS) values (4, 1, 1, 1)"));
    Exec(QStringLiteral("update ARINV set RECURRINGID = 4 where ARINVOICEID = 1"));
    TItemList items;
    post.DeleteInvoice(Q(), 1, 1, items);
    Commit();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].OldQty, C("3"));
    EXPECT_EQ(items[0].NewQty, Currency());
    EXPECT_EQ(items[0].ItemType, 2);
    EXPECT_EQ(SelectText(Q(), QStringLiteral("select INVOICENO from AUDIT where AUDITID = 1000002")), QStringLiteral("SI-1"));
    EXPECT_TRUE(SelectText(Q(), QStringLiteral("select INVOICENO from AUDIT where AUDITID = 1000001")).isEmpty());
    EXPECT_EQ(RowCount(QStringLiteral("select count(*) from RECURRINGDETAIL where ID = 4 and STATUS = 0 and "
                                      "INVOICEID is null")),
              1);

    const Books a = ReadBooks(Q());
    const Books never = ReadBooks(b.Q);
    EXPECT_EQ(a.History, never.History);
    EXPECT_EQ(a.Pending, never.Pending);
    EXPECT_EQ(a.Documents, never.Documents);
    EXPECT_FALSE(a.History.isEmpty());
}

// Another user re-posts an invoice and has not committed: this user cannot lock or post it,
// and whichever way the other user ends, the books hold one whole journal.
TEST_F(PostingTransactionTest, SecondUserPostingTheSameDocumentOverlaps)
{
    SalesInvoice first;
    first.Items = {SalesLine("A", "1", "1000", "600")};
    TPost_SI post;
    SaveSalesInvoice(Q(), first, post);
    Commit();

    for (const bool otherCommits : {false, true}) {
        SalesInvoice theirs = first;
        theirs.Items = {SalesLine("S", "4", "250", "0"), SalesLine("B", "1", "300", "100")};
        Attachment other(Company.Path());
        TPost_SI otherPost;
        ASSERT_TRUE(otherPost.LockRecord(other.Q, first.ID, true));
        SaveSalesInvoice(other.Q, theirs, otherPost);

        EXPECT_FALSE(post.LockRecord(Q(), first.ID, true));
        SalesInvoice mine = first;
        mine.Items = {SalesLine("S", "1", "999", "0")};
        EXPECT_THROW(SaveSalesInvoice(Q(), mine, post), Exception);
        Tr->Rollback();
        Tr->StartTransaction();
        // An unrelated invoice posts meanwhile.
        SalesInvoice unrelated = KeptInvoice();
        unrelated.ID = otherCommits ? 7 : 6;
        unrelated.GLHistID = unrelated.ID * 10;
        unrelated.Number = QStringLiteral("SI-%1").arg(unrelated.ID);
        SaveSalesInvoice(Q(), unrelated, post);
        Commit();

        if (otherCommits)
            other.Tr.Commit();
        else
            other.Tr.Rollback();
        Commit();
        if (otherCommits)
            EXPECT_EQ(Journal(first.GLHistID),
                      (std::vector<GLRow>{{Accounts::Receivable, C("1300"), C("1300")},
                                          {Accounts::ServiceRevenue, C("-1000"), C("-1000")},
                                          {Accounts::Sales, C("-300"), C("-300")}, {Accounts::COGS, C("100"), C("100")},
                                          {Accounts::Inventory, C("-100"), C("-100")}}));
        else
            EXPECT_EQ(Journal(first.GLHistID),
                      (std::vector<GLRow>{{Accounts::Receivable, C("1000"), C("1000")},
                                          {Accounts::Sales, C("-1000"), C("-1000")},
                                          {Accounts::COGS, C("600"), C("600")}, {Accounts::Inventory, C("-600"),
                                                                                 C("-600")}}));
        EXPECT_EQ(UnbalancedJournals(), std::vector<int>());
        EXPECT_EQ(RowCount(QStringLiteral("select count(*) from GLBALANCETEMP")), 0);
    }
    // What waits for the rebuild adds up to the books.
    EXPECT_EQ(Amount(QStringLiteral("select coalesce(sum(INVERT * BASEAMOUNT), 0) from GLHIST_UPDATE where "
                                    "GLACCOUNT = '1201'")),
              Amount(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where GLACCOUNT = '1201'")));
}

} // namespace
