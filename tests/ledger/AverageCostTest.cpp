// The moving average cost in exact decimals: each step rounded to four decimals with halves to
// the even ten-thousandth, as the cost recalculation works it. A sale saved through the sales
// invoice module costs its goods at that average, and the rebuild run at sign-in finds nothing
// to correct; a history of every kind of row gives, after each row, the average the
// recalculation writes on it. The figures are worked by hand in the comments.

#include "support/LedgerFixture.h"
#include "support/QStringPrint.h"
#include "support/SignInRebuild.h"

#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "sales/ARInvoiceDM.h"

#include <gtest/gtest.h>

using namespace ledgertest;

namespace {

constexpr int Clerk = 1;

struct THistoryRow {
    const char* Type;
    const char* Quantity; // signed: in positive, out negative
    const char* Cost;     // unit cost of an incoming row, the whole value of a value adjustment
    const char* Average;  // the average after the row, by hand
};

class AverageCostTest : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        Exec(QStringLiteral("update COMPANY set RESERVED3 = 'AVERAGE', FISCALYEAR = 2000, STARTMONTH = 1, STARTDATE = '2024-01-01'"));
        Commit();
        AddUser(Clerk, QStringLiteral("CLERK"), 2);
        Exec(QStringLiteral("update USERS set SALESC = 1, SALESE = 1 where USERID = 1"));
        Commit();
    }
    // One history row of item A in the main warehouse, as a posting writes it, on its own day of
    // January 2024 (the day), committed; its number lies above those the postings take.
    void Stock(int day, const char* type, const char* quantity, const char* cost)
    {
        const Currency q = C(quantity);
        const bool out = q < Currency();
        ExecSQLValues(Q(), QStringLiteral("insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, "
                                          "TransType, TransDate, Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) values "
                                          "(?, 'A', ?, 0, ?, 2024, 1, ?, ?, ?, 0, 1, 1, ?)"),
                      {RowOf(day), QVariant::fromValue(out ? -q : q), out ? 1 : 0, QString::fromLatin1(type),
                       QVariant::fromValue(EncodeDate(2024, 1, day)), QVariant::fromValue(C(cost)), 900 + day});
        Commit();
    }
    // Row RowOf(row) posted again: on another day, or taken away (quantity 0), its posted
    // quantity the old side.
    void Repost(int row, int day, const char* type, const char* quantity, const char* cost, const char* oldQuantity)
    {
        ExecSQLValues(Q(), QStringLiteral("insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, "
                                          "TransType, TransDate, Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) values "
                                          "(?, 'A', ?, ?, 0, 2024, 1, ?, ?, ?, 0, 1, 1, ?)"),
                      {RowOf(row), QVariant::fromValue(C(quantity)), QVariant::fromValue(C(oldQuantity)), QString::fromLatin1(type),
                       QVariant::fromValue(EncodeDate(2024, 1, day)), QVariant::fromValue(C(cost)), 900 + row});
        Commit();
    }
    static int RowOf(int day) { return 1000000 + day; }
    QString Average(const QString& date, int beforeRow = -1)
    {
        return Text(QStringLiteral("select COSTAVR from GETLASTCOSTAVR('A', '%1', %2)").arg(date).arg(beforeRow));
    }
    QString Text(const QString& sql)
    {
        ExecSQLValues(Q(), sql);
        const QString text = Q().Eof() ? QStringLiteral("none") : Q().Fields(0).AsCurrency().ToString();
        Q().Close();
        return text;
    }
    QStringList Rows(const QString& sql) { return testsupport::RowsAfterCommit(*Db, *Tr, sql); }
};

} // namespace

// Purchases of 1 unit at 100, 2 at 200 and 4 at 300: after the second the average is 500 / 3 =
// 166.6667; the third gives (3 x 166.6667 = 500.0001, plus 1,200) / 7 = 242.857157 -> 242.8572,
// where a running total in floating point gives 1,700 / 7 = 242.857143 -> 242.8571. Purchases of
// 2 at 10 and 2 at 10.0001 average 40.0002 / 4 = 10.00005, halfway: 10.0000, the even one, where
// floating point goes to 10.0001. A sale of 5, and of 3, takes that average times its quantity:
// 1,214.286 and 30; the running totals would take 1,214.2855 and 30.0003.
TEST_F(AverageCostTest, ASaleIsCostedAtTheExactAverageAndTheRebuildLeavesItSo)
{
    const struct {
        const char* Name;
        std::vector<std::pair<const char*, const char*>> Purchases; // quantity, unit cost
        const char* Average;
        const char* Sold;
        const char* Cost;
    } cases[] = {
        {"a third of a ten-thousandth kept", {{"1", "100"}, {"2", "200"}, {"4", "300"}}, "242.8572", "5", "1214.286"},
        {"halfway between two ten-thousandths", {{"2", "10"}, {"2", "10.0001"}}, "10", "3", "30"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        for (const char* sql : {"delete from ARINVDET", "delete from ARINV", "delete from GLHIST", "delete from ITEMHIST",
                                "delete from ITEMHIST_RECALC", "delete from ITEMAVERAGEPOINT"})
            Exec(QString::fromLatin1(sql));
        Commit();
        int id = 1;
        for (const auto& [quantity, cost] : c.Purchases)
            Stock(id++, "P", quantity, cost);
        EXPECT_EQ(Average(QStringLiteral("2024-01-20")), QString::fromLatin1(c.Average));

        TdmARInvoice sale(nullptr, false, Clerk, nullptr, Db.get());
        sale.ConnectDatabase();
        sale.OpenInvoice(-1);
        sale.SetCustomerID(Customer);
        sale.SetInvoiceDate(EncodeDate(2024, 1, 20));
        const int line = sale.AppendLine(QStringLiteral("A"));
        sale.SetLineQuantity(line, C(c.Sold));
        sale.SetLinePrice(line, C("1000"));
        sale.SaveAndCommit();
        const int glHistID = sale.Header().GLHistID;
        const QString invoice = QString::number(sale.Header().ARInvoiceID);

        // The history row of the sale and its journal's cost of goods sold against the stock.
        const QString sold = QStringLiteral("-") + QString::fromLatin1(c.Sold);
        const QStringList history{sold + QStringLiteral(":") + QString::fromLatin1(c.Average) + QStringLiteral(":") +
                                  QString::fromLatin1(c.Average)};
        const QString historySql = QStringLiteral("select QUANTITY, COST, COSTAVR from ITEMHIST where TXTYPE = 'S' and INVOICEID = %1")
                                       .arg(invoice);
        EXPECT_EQ(Rows(historySql), history);
        const QString costSql = QStringLiteral("select GLACCOUNT, BASEAMOUNT from GLHIST where GLHISTID = %1 and GLACCOUNT in ('%2', '%3') "
                                               "order by GLACCOUNT")
                                    .arg(glHistID)
                                    .arg(QLatin1String(Accounts::Inventory), QLatin1String(Accounts::COGS));
        const QStringList cost{QString::fromLatin1(Accounts::Inventory) + QStringLiteral(":-") + QString::fromLatin1(c.Cost),
                               QString::fromLatin1(Accounts::COGS) + QStringLiteral(":") + QString::fromLatin1(c.Cost)};
        EXPECT_EQ(Rows(costSql), cost);

        // The rebuild at sign-in works the costs out again from the first row: nothing changes.
        const QString error = testsupport::SignInRebuildError(Company.Path());
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        EXPECT_EQ(Rows(historySql), history);
        EXPECT_EQ(Rows(costSql), cost);
        EXPECT_EQ(Rows(QStringLiteral("select COSTAVR from ITEMHIST where TXTYPE = 'P' order by ITEMHISTID")).last(),
                  QString::fromLatin1(c.Average));
        // Read again through the point the rebuild kept.
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from ITEMAVERAGEPOINT where ITEMNO = 'A'")), QStringList{QStringLiteral("1")});
        EXPECT_EQ(Average(QStringLiteral("2024-01-20")), QString::fromLatin1(c.Average));
    }
}

// Every kind of row the average meets, one a day; the average after each, by hand:
//  1 P  3 at 1,000.1234                  1,000.1234
//  2 P  7 at 999.9999: (3,000.3702 + 6,999.9993) / 10 = 1,000.03695, halfway -> 1,000.0370
//  3 S  4 out                            unchanged
//  4 A  2 in at 1,001.0003: (6 x 1,000.037 = 6,000.222, + 2,002.0006) / 8 = 1,000.277825
//  5 C  1 back                           unchanged: a return comes back at the average
//  6 S  20 out: the stock goes to -11    unchanged
//  7 P  15 at 1,200: a stock below zero counts as none: 1,200
//  8 AV a value of 600 on the 4 in stock: (4,800 + 600) / 4 = 1,350
//  9 S  4 out: nothing left              unchanged
// 10 P  3 at 777.7777                    777.7777
// 11 A  2 out                            unchanged
// 12 P  6 at 800.0001: (777.7777 + 4,800.0006) / 7 = 796.825471 -> 796.8255
// The walk gives these after each row and before each row the one of the row before, from the
// whole history and from the point a rebuild kept; the rebuild's recalculation writes the same
// averages on the rows.
TEST_F(AverageCostTest, EveryKindOfRowMovesTheAverageAsTheRecalculationDoes)
{
    const THistoryRow rows[] = {
        {"P", "3", "1000.1234", "1000.1234"}, {"P", "7", "999.9999", "1000.037"}, {"S", "-4", "0", "1000.037"},
        {"A", "2", "1001.0003", "1000.2778"}, {"C", "1", "5", "1000.2778"},       {"S", "-20", "0", "1000.2778"},
        {"P", "15", "1200", "1200"},          {"AV", "0", "600", "1350"},         {"S", "-4", "0", "1350"},
        {"P", "3", "777.7777", "777.7777"},   {"A", "-2", "0", "777.7777"},       {"P", "6", "800.0001", "796.8255"},
    };
    int id = 1;
    for (const THistoryRow& r : rows)
        Stock(id++, r.Type, r.Quantity, r.Cost);
    const auto walked = [this, &rows] {
        QStringList after, before;
        int day = 1;
        for (const THistoryRow& r : rows) {
            (void)r;
            const QString date = QStringLiteral("2024-01-%1").arg(day, 2, 10, QLatin1Char('0'));
            after << Average(date);
            before << Average(date, RowOf(day));
            ++day;
        }
        return std::make_pair(after, before);
    };
    QStringList expected, expectedBefore{QStringLiteral("0")};
    for (const THistoryRow& r : rows)
        expected << QString::fromLatin1(r.Average);
    expectedBefore += expected.mid(0, expected.size() - 1);
    const auto whole = walked();
    EXPECT_EQ(whole.first, expected);
    EXPECT_EQ(whole.second, expectedBefore);

    const QString error = testsupport::SignInRebuildError(Company.Path());
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    Commit();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ITEMAVERAGEPOINT where ITEMNO = 'A' and POINTID = %1").arg(RowOf(12))),
              QStringList{QStringLiteral("1")});
    const auto kept = walked();
    EXPECT_EQ(kept.first, expected);
    EXPECT_EQ(kept.second, expectedBefore);
    EXPECT_EQ(Rows(QStringLiteral("select COSTAVR from ITEMHIST where ITEMNO = 'A' order by ITEMHISTID")), expected);
}

// The item's first purchase, 10 at 100, taken away or moved after the sale once a rebuild has
// worked the costs out: the purchase that is now the first, 5 at 200, has nothing in stock before
// it, whatever on-hand quantity the earlier rebuild noted on it (the 10 of the purchase then
// before it). Taken away, the sale of 3 costs 200 a unit; moved to the 4th, the sale still costs
// 200 and the purchase then averages (2 x 200 + 1,000) / 12 = 116.6667. The rebuild writes what
// the walk gives a new sale.
TEST_F(AverageCostTest, AFirstPurchaseTakenAwayOrMovedLeavesNoStockBeforeTheNextOne)
{
    const struct {
        const char* Name;
        int Day;
        const char* Quantity;
        QStringList Averages; // of the rows left, in costing order
        const char* Last;
    } cases[] = {
        {"taken away", 1, "0", {"200", "200"}, "200"},
        {"moved after the sale", 4, "10", {"200", "200", "116.6667"}, "116.6667"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        for (const char* sql : {"delete from ITEMHIST", "delete from ITEMHIST_RECALC", "delete from ITEMAVERAGEPOINT"})
            Exec(QString::fromLatin1(sql));
        Commit();
        Stock(1, "P", "10", "100");
        Stock(2, "P", "5", "200");
        Stock(3, "S", "-3", "0");
        ASSERT_EQ(testsupport::SignInRebuildError(Company.Path()), QString());
        ASSERT_EQ(Rows(QStringLiteral("select PREVQTY from ITEMHIST where ITEMHISTID = %1").arg(RowOf(2))), QStringList{QStringLiteral("10")});

        Repost(1, c.Day, "P", c.Quantity, "100", "10");
        EXPECT_EQ(Average(QStringLiteral("2024-01-31")), QString::fromLatin1(c.Last));
        ASSERT_EQ(testsupport::SignInRebuildError(Company.Path()), QString());
        EXPECT_EQ(Rows(QStringLiteral("select COSTAVR from ITEMHIST where ITEMNO = 'A' order by TXDATE, ITEMHISTID")), c.Averages);
        EXPECT_EQ(Rows(QStringLiteral("select PREVQTY from ITEMHIST where ITEMHISTID = %1").arg(RowOf(2))), QStringList{QStringLiteral("0")});
        EXPECT_EQ(Average(QStringLiteral("2024-01-31")), QString::fromLatin1(c.Last));
    }
}
