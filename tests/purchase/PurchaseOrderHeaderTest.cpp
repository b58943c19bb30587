// The header rules of a purchase order: the down-payment account of an order billed more than
// once stays as it is, and a vendor brings the advance account of its currency only while that
// account can take down payments.

#include "PurchaseOrderFixture.h"

#include "core/ProjectResourceString.h"
#include "purchase/PurchaseOrderText.h"

using namespace ProjectResourceString;

namespace purchasetest {

TEST_F(PurchaseOrderTest, AnOrderBilledMoreThanOnceKeepsItsDownPaymentAccount)
{
    ExecCommit(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values "
                              "('1511', 'Uang muka pembelian', 8, 1)"));
    ExecCommit(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values "
                              "('1512', 'Uang muka pembelian 2', 8, 1)"));
    const int id = SavedOrder({{"A", "4", "1000"}});
    const auto bill = [&] {
        const int invoice = SavedInvoice("A", "1", "1000");
        ExecCommit(QStringLiteral("update APITMDET set POID = %1, POSEQ = 0 where APINVOICEID = %2").arg(id).arg(invoice));
    };
    bill();
    {
        auto once = Order(id);
        once->SetDPAccount(QStringLiteral("1511"));
        once->SaveAndCommit();
    }
    bill();
    auto twice = Order(id);
    EXPECT_EQ(MessageOf([&] { twice->SetDPAccount(QStringLiteral("1512")); }), MSG_PO_EDIT_BILLED.Text());
    EXPECT_EQ(twice->Header().DPAccount, QStringLiteral("1511"));
    EXPECT_FALSE(twice->IsModified());
    twice->SetDescription(QStringLiteral("still open to other changes"));
    twice->SaveAndCommit();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from PO where POID = %1 and DPACCOUNT = '1511'").arg(id)), 1);
}

TEST_F(PurchaseOrderTest, AVendorBringsItsCurrencysAdvanceAccountOnlyWhileItTakesDownPayments)
{
    ExecCommit(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values "
                              "('1510', 'Uang muka', 8, 1)"));
    ExecCommit(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID, PARENTACCOUNT) "
                              "values ('1513', 'Uang muka cabang', 8, 1, '1510')"));
    ExecCommit(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values "
                              "('1511', 'Uang muka pembelian', 8, 1)"));
    struct Case {
        const char* Account;
        const char* Change;
        const char* Taken;
    } cases[] = {
        {"1511", "update GLACCNT set SUSPENDED = 0 where GLACCOUNT = '1511'", "1511"},
        {"1511", "update GLACCNT set SUSPENDED = 1 where GLACCOUNT = '1511'", ""},
        {"1510", "update GLACCNT set SUSPENDED = 0 where GLACCOUNT = '1510'", ""}, // a parent account
    };
    for (const Case& c : cases) {
        ExecCommit(QStringLiteral("update DEFACCNT set GLACCOUNT = '%1' where NAME = '1 Advance Purchase'")
                       .arg(QString::fromLatin1(c.Account)));
        ExecCommit(QString::fromLatin1(c.Change));
        auto dm = Order();
        EXPECT_EQ(dm->Header().DPAccount, QString::fromLatin1(c.Taken)) << c.Change;
    }
}

} // namespace purchasetest
