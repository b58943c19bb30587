// An item commission settled per invoice pays on what the invoice holds of the item, however
// many lines carry it: a rule that pays from two sacks an invoice pays on an invoice of two
// one-sack lines, once, and the report lists the invoice's item once with its whole quantity,
// sales and commission. An invoice of two commission items gives a row for each, and its return
// stays out of both per-invoice reports.
#include "SalesReportsFixture.h"

#include "core/UserPrivilage.h"
#include "reports/sales/SalesReports.h"
#include "sales/ARInvoiceDM.h"
#include "sales/CreditMemoDM.h"

#include <QtCore/QRegularExpression>

#include <gtest/gtest.h>

#include <initializer_list>

using namespace salesreporttest;

namespace {

class SalesItemCommissionPerInvoiceTest : public SalesReportsTest {
protected:
    void SetUp() override
    {
        SalesReportsTest::SetUp();
        ExecCommit(QStringLiteral("update USERS set COMMISSION = 1 where USERID = 1"));
        GetUserPrivilage()->Reload();
        // Ani earns 100 on an invoice that holds at least two sacks.
        ExecCommit(QStringLiteral("insert into COMISSIONRANGE (COMISSIONID, CODE, CALCULATEFROM, CALCULATEFROMOF, SELECTRANGE, FROMAMOUNT, "
                                  "TOAMOUNT, COMTYPE, COMMISSION, CALCULATEPER) values (5, 'K5', 0, 1, 0, 2, 0, 0, 100, 0)"));
        ExecCommit(QStringLiteral("insert into ITEMCOMISSION (ITEMNO, COMISSIONID) values ('A', 5)"));
        ExecCommit(QStringLiteral("insert into SALESMANCOMISSION (SALESMANID, COMISSIONID, PERCENTAGEFROM) values (2, 5, 0)"));
    }
    struct Line {
        const char* Item;
        const char* Quantity;
        const char* Price;
    };
    // An invoice of the lines to the home customer by salesman 2, saved through its data module:
    // its id.
    int SaveInvoice(const QString& number, TDateTime date, std::initializer_list<Line> lines)
    {
        TdmARInvoice dm(nullptr, false, 1, nullptr, Db.get());
        dm.ConnectDatabase();
        dm.OpenInvoice(-1);
        dm.SetCustomerID(HomeCustomer);
        dm.SetInvoiceDate(date);
        dm.EnteredInvoiceNo = number;
        dm.SetSalesmanID(2);
        for (const Line& line : lines) {
            const int i = dm.AppendLine(QLatin1String(line.Item));
            dm.SetLineQuantity(i, Currency::FromString(QLatin1String(line.Quantity)));
            dm.SetLinePrice(i, Currency::FromString(QLatin1String(line.Price)));
        }
        dm.SaveAndCommit();
        return dm.Header().ARInvoiceID;
    }
};

TEST_F(SalesItemCommissionPerInvoiceTest, TwoLinesOfAnItemOnOneInvoicePayAsTheInvoicesQuantity)
{
    const int id = SaveInvoice(QStringLiteral("TWO-LINES"), D(2026, 4, 20), {{"A", "1", "1500"}, {"A", "1", "1400"}});
    const Currency sales = Sum(QStringLiteral("select -sum(BASEAMOUNT) from GLHIST where INVOICEID = %1 and TRANSTYPE = 'INV' and GLACCOUNT "
                                              "in ('4101', '4201')").arg(id));
    ASSERT_EQ(sales, Currency(2900));
    const Currency cost = Sum(QStringLiteral("select cast(sum(-QUANTITY * COST) as numeric(18,4)) from ITEMHIST where INVOICEID = %1 and "
                                             "TXTYPE = 'S'").arg(id));
    // One row for the invoice's sacks, with both lines' quantity, sales and cost.
    EXPECT_EQ(Rows(QStringLiteral("select INVOICEID, INVOICETYPE, SALESQTY, SALESAMOUNT, COGSAMOUNT, GROSSPROFIT, SALESMANID from "
                                  "GET_SALESITEMPERINVOICECOMM('A', '2026-04-20', '2026-04-20', 0)")),
              QStringList{QStringLiteral("%1:0:2:2900:%2:%3:2").arg(id).arg(cost.ToString(), (sales - cost).ToString())});
    // The report: the invoice's item once, its 100.
    auto r = Report<TNvxReportSalesCommissionItemPerInvoice>(D(2026, 4, 20), D(2026, 4, 20));
    r->Definition().SetFlag("SHOWREPORTASANALYSIS", false);
    const QStringList rows = Printed(*r);
    const QString text = rows.join(u'\n');
    const QStringList invoice = RowWith(rows, QStringLiteral("TWO-LINES"));
    ASSERT_FALSE(invoice.isEmpty()) << text.toStdString() << "\n" << LastSql.toStdString();
    for (const QString& c : {QStringLiteral("2.00"), Money(sales), Money(Currency(100))})
        EXPECT_TRUE(invoice.contains(c)) << c.toStdString() << " in " << invoice.join(u'|').toStdString();
    EXPECT_EQ(rows.filter(QStringLiteral("TWO-LINES")).size(), 1) << text.toStdString();
}

// An invoice of two commission items gives one row per item, each with that item's own
// commission; the invoice's commission is its own; a return of it appears in neither report and
// takes nothing off the salesman's commissions.
TEST_F(SalesItemCommissionPerInvoiceTest, EachItemOfAnInvoiceEarnsItsOwnRowAndAReturnTakesNothingOff)
{
    const int id = SaveInvoice(QStringLiteral("TWO-ITEMS"), D(2026, 4, 21), {{"A", "3", "2000"}, {"S", "2", "1000"}});
    TdmCreditMemo back(nullptr, 1, nullptr, Db.get());
    back.ConnectDatabase();
    back.OpenReturn(-1);
    back.SetCustomerID(HomeCustomer);
    back.SetInvoiceDate(D(2026, 4, 22));
    back.SetInvoiceID(id);
    back.SetLineQuantity(back.AddSourceLine(1), Currency(2));
    back.SaveAndCommit();
    const QString returnNo = Rows(QStringLiteral("select INVOICENO from ARREFUND where ARREFUNDID = %1").arg(back.Header().ARRefundID)).value(0);
    ASSERT_FALSE(returnNo.isEmpty());
    // The procedures give the return too: the reports' own filter keeps it out.
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from GET_SALESITEMPERINVOICECOMM('A', '2026-04-21', '2026-04-22', 0) where INVOICETYPE = 1")),
              QStringList{QStringLiteral("1")});
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from GET_SALESPERSONPERINVOICECOMM(%1, '2026-04-21', '2026-04-22', 0) where INVOICETYPE = 1")
                       .arg(HomeCustomer)),
              QStringList{QStringLiteral("1")});
    // Each item's sales as the ledger holds them on its revenue account.
    const auto sales = [&](const char* account) {
        return Sum(QStringLiteral("select -sum(BASEAMOUNT) from GLHIST where INVOICEID = %1 and TRANSTYPE = 'INV' and GLACCOUNT = '%2'")
                       .arg(id)
                       .arg(QLatin1String(account)));
    };
    const Currency sacks = sales("4101"), services = sales("4102");
    ASSERT_EQ(sacks + services, Currency(8000));
    // Ani's rules: 100 for the invoice's three sacks (at least two), 10 for each of its two
    // services, 50 for an invoice of at least 5,000.
    const struct {
        const char* Item;
        Currency Qty, Sales, Commission;
    } items[] = {{"Semen", Currency(3), sacks, Currency(100)}, {"Jasa pasang", Currency(2), services, Currency(20)}};
    auto r = Report<TNvxReportSalesCommissionItemPerInvoice>(D(2026, 4, 21), D(2026, 4, 22));
    r->Definition().SetFlag("SHOWREPORTASANALYSIS", false);
    const QStringList rows = Printed(*r);
    const QString text = rows.join(u'\n');
    const QStringList invoiceRows = rows.filter(QStringLiteral("TWO-ITEMS"));
    ASSERT_EQ(invoiceRows.size(), 2) << text.toStdString() << "\n" << LastSql.toStdString();
    EXPECT_FALSE(text.contains(returnNo)) << text.toStdString();
    // The rows follow their item's header, in item order: sacks (A) before services (S).
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(items[k].Item);
        const int header = rows.indexOf(QRegularExpression(QStringLiteral(".*;%1;.*").arg(QLatin1String(items[k].Item))));
        ASSERT_GE(header, 0) << text.toStdString();
        const QStringList line = RowWith(rows.mid(header), QStringLiteral("TWO-ITEMS"));
        for (const QString& c : {QStringLiteral("%1.00").arg(items[k].Qty.ToString()), Money(items[k].Sales), Money(items[k].Commission)})
            EXPECT_TRUE(line.contains(c)) << c.toStdString() << " in " << line.join(u'|').toStdString() << "\n" << text.toStdString();
    }
    auto invoice = Report<TNvxReportSalesCommissionInvoicePerInvoice>(D(2026, 4, 21), D(2026, 4, 22));
    invoice->Definition().SetFlag("SHOWREPORTASANALYSIS", false);
    const QStringList invoiceLines = Printed(*invoice);
    const QStringList own = RowWith(invoiceLines, QStringLiteral("TWO-ITEMS"));
    EXPECT_TRUE(own.contains(Money(Currency(8000))) && own.contains(Money(Currency(50)))) << own.join(u'|').toStdString();
    EXPECT_FALSE(invoiceLines.join(u'\n').contains(returnNo)) << invoiceLines.join(u'\n').toStdString();
}

} // namespace
