// A sales invoice saved as its data module saves it, journal and item history in one
// transaction: posted, changed, posted again and deleted through the ledger's deletion, which
// hands its lines to the item poster. The books end as in a company where it never was.

#include "InvoicePosting.h"
#include "support/LedgerFixture.h"

#include "core/UtilityQuery.h"
#include "posting/ItemUpdateUnit.h"

using ledgertest::LedgerTest;
using ledgertest::SalesInvoice;
using ledgertest::SalesLine;
using ledgertest::SaveSalesInvoice;
using testsupport::OpenCompany;
using testsupport::TempCompany;

namespace {

const char* const StockSQL[] = {
    "update COMPANY set RESERVED3 = 'AVERAGE'",
    "insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, TransType, TransDate, "
    "Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) values (-5, 'A', 100, 0, 0, 2024, 1, 'P', '2024-01-05', "
    "3000, 3000, 1, 1, 99)",
};

QStringList ReadRows(TIBSQL& q, const QString& sql)
{
    ExecSQLValues(q, sql);
    QStringList rows;
    for (; !q.Eof(); q.Next()) {
        QStringList cols;
        for (int i = 0; i < q.FieldCount(); ++i)
            cols << q.Fields(i).AsString();
        rows << cols.join(QLatin1Char('|'));
    }
    q.Close();
    return rows;
}

const QString HistorySQL = QStringLiteral("select ItemNo, Quantity, Cost, CostAvr, TxType, TxDate, WarehouseID, InvoiceID "
                                          "from ItemHist order by ItemNo, TxDate, Quantity");
const QString StockSQLText = QStringLiteral("select w.WarehouseID, i.ItemNo, b.Quantity from WareHs w cross join Item i "
                                            "cross join GET_ITEMBALANCEWH('2099-01-01', i.ItemNo, w.WarehouseID) b order by 1, 2");
const QString LedgerSQL = QStringLiteral("select GLAccount, BaseAmount, PrimeAmount, TransDate from GLHist order by 1, 2, 4");

} // namespace

class InvoiceItemPostingTest : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        for (const char* s : StockSQL)
            Exec(QString::fromLatin1(s));
        Commit();
        RegisterItemHistoryRemover();
    }
    void TearDown() override
    {
        TPost::ItemHistoryRemover() = nullptr;
        LedgerTest::TearDown();
    }
};

TEST_F(InvoiceItemPostingTest, PostChangeRepostAndDeleteMatchACompanyWhereItNeverWas)
{
    TempCompany other;
    auto otherDb = OpenCompany(other.Path());
    TIBTransaction otherTr;
    otherTr.SetDefaultDatabase(otherDb.get());
    otherTr.StartTransaction();
    TIBSQL otherQ;
    otherQ.SetDatabase(otherDb.get());
    otherQ.SetTransaction(&otherTr);
    SeedCompany(otherQ);
    for (const char* s : StockSQL)
        ExecSQLValues(otherQ, QString::fromLatin1(s));
    otherTr.Commit();
    otherTr.StartTransaction();

    SalesInvoice inv;
    inv.GLHistID = 10;
    inv.Items = {SalesLine("A", "2", "5000", "6000"), SalesLine("S", "1", "2500", "0")};
    inv.Items[0].ItemHistID = SelectInteger(Q(), QStringLiteral("select ItemHistID from GETITEMHISTID"));
    inv.Items[0].NewWarehouseID = ledgertest::MainWarehouse;
    TPost_SI post;
    TPostItem_SI items;
    SaveSalesInvoice(Q(), inv, post);
    items.PostInvoice(Q(), inv.ID, inv.Date, inv.WarehouseID, inv.Items);
    Commit();
    EXPECT_EQ(ReadRows(Q(), QStringLiteral("select ItemNo, Quantity, Cost, TxType, InvoiceID from ItemHist where InvoiceID = 1")),
              QStringList{"A|-2|3000|S|1"});

    // Three instead of two, a month later: the same history row carries the change.
    TItemRecord changed = SalesLine("A", "3", "5000", "9000");
    changed.ItemHistID = inv.Items[0].ItemHistID;
    changed.NewWarehouseID = ledgertest::MainWarehouse;
    ASSERT_TRUE(UpdateItemRecord(inv.Items, changed));
    inv.Date = EncodeDate(2024, 6, 3);
    SaveSalesInvoice(Q(), inv, post);
    items.PostInvoice(Q(), inv.ID, inv.Date, inv.WarehouseID, inv.Items);
    Commit();
    // The line's cost stays the one first supplied; the quantity and date follow the line.
    EXPECT_EQ(ReadRows(Q(), QStringLiteral("select ItemNo, Quantity, Cost, TxDate, GLPeriod from ItemHist where InvoiceID = 1")),
              QStringList{"A|-3|2000|2024-06-03|6"});
    EXPECT_EQ(ReadRows(Q(), QStringLiteral("select Quantity from GET_ITEMBALANCEWH('2099-01-01', 'A', 1)")), QStringList{"97"});

    TItemList withdrawn;
    post.DeleteInvoice(Q(), inv.ID, 1, withdrawn);
    Commit();
    ASSERT_EQ(withdrawn.size(), 2u);
    EXPECT_EQ(ReadRows(Q(), HistorySQL), ReadRows(otherQ, HistorySQL));
    EXPECT_EQ(ReadRows(Q(), StockSQLText), ReadRows(otherQ, StockSQLText));
    EXPECT_EQ(ReadRows(Q(), LedgerSQL), ReadRows(otherQ, LedgerSQL));
    EXPECT_EQ(ReadRows(Q(), QStringLiteral("select ItemNo, sum(Qty) - sum(OldQty) from ItemHist_Update group by 1")),
              ReadRows(otherQ, QStringLiteral("select ItemNo, sum(Qty) - sum(OldQty) from ItemHist_Update group by 1")));
    // What waits for the balance rebuild nets out per item, period and warehouse, and per
    // account, period and person.
    const QString itemWork = QStringLiteral(
        "select ItemNo, y, p, w, sum(q) from (select ItemNo, GLYear y, GLPeriod p, WarehouseID w, Qty q from "
        "ItemHist_Update union all select ItemNo, OldGLYear, OldGLPeriod, OldWarehouseID, -OldQty from ItemHist_Update) "
        "group by 1, 2, 3, 4 having sum(q) <> 0 order by 1, 2, 3, 4");
    EXPECT_EQ(ReadRows(Q(), itemWork), ReadRows(otherQ, itemWork));
    const QString ledgerWork = QStringLiteral(
        "select GLAccount, GLYear, GLPeriod, PersonID, sum(Invert * BaseAmount), sum(Invert * PrimeAmount) from "
        "GLHist_Update group by 1, 2, 3, 4 having sum(Invert * BaseAmount) <> 0 or sum(Invert * PrimeAmount) <> 0 "
        "order by 1, 2, 3, 4");
    EXPECT_EQ(ReadRows(Q(), ledgerWork), ReadRows(otherQ, ledgerWork));
    otherTr.Commit();
}

// A deletion made where no item remover was installed still takes the lines out of the item
// history: the books never keep the stock movements of a deleted invoice.
TEST_F(InvoiceItemPostingTest, DeletionWithoutAnInstalledRemoverTakesTheItemHistoryBack)
{
    TPost::ItemHistoryRemover() = nullptr;
    SalesInvoice inv;
    inv.GLHistID = 10;
    inv.Items = {SalesLine("A", "2", "5000", "6000")};
    inv.Items[0].ItemHistID = SelectInteger(Q(), QStringLiteral("select ItemHistID from GETITEMHISTID"));
    inv.Items[0].NewWarehouseID = ledgertest::MainWarehouse;
    TPost_SI post;
    TPostItem_SI items;
    SaveSalesInvoice(Q(), inv, post);
    items.PostInvoice(Q(), inv.ID, inv.Date, inv.WarehouseID, inv.Items);
    Commit();
    ASSERT_EQ(RowCount(QStringLiteral("select count(*) from ItemHist where InvoiceID = 1")), 1);

    TItemList withdrawn;
    post.DeleteInvoice(Q(), inv.ID, 1, withdrawn);
    Commit();
    EXPECT_EQ(RowCount(QStringLiteral("select count(*) from ItemHist where InvoiceID = 1")), 0);
    EXPECT_EQ(ReadRows(Q(), QStringLiteral("select Quantity from GET_ITEMBALANCEWH('2099-01-01', 'A', 1)")),
              QStringList{"100"});
}
