// An item commission settled per invoice pays on what the invoice holds of the item, however
// many lines carry it: a rule that pays from two sacks an invoice pays on an invoice of two
// one-sack lines, once, and the report lists the invoice's item once with its whole quantity,
// sales and commission.
#include "SalesReportsFixture.h"

#include "core/UserPrivilage.h"
#include "reports/sales/SalesReports.h"
#include "sales/ARInvoiceDM.h"

#include <gtest/gtest.h>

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
};

TEST_F(SalesItemCommissionPerInvoiceTest, TwoLinesOfAnItemOnOneInvoicePayAsTheInvoicesQuantity)
{
    TdmARInvoice dm(nullptr, false, 1, nullptr, Db.get());
    dm.ConnectDatabase();
    dm.OpenInvoice(-1);
    dm.SetCustomerID(HomeCustomer);
    dm.SetInvoiceDate(D(2026, 4, 20));
    dm.EnteredInvoiceNo = QStringLiteral("TWO-LINES");
    dm.SetSalesmanID(2);
    for (const char* price : {"1500", "1400"}) {
        const int i = dm.AppendLine(QStringLiteral("A"));
        dm.SetLineQuantity(i, Currency(1));
        dm.SetLinePrice(i, Currency::FromString(QLatin1String(price)));
    }
    dm.SaveAndCommit();
    const int id = dm.Header().ARInvoiceID;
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

} // namespace
