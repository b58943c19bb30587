// The header and line rules of a purchase order: the down-payment account of an order billed
// more than once stays as it is, a vendor brings the advance account of its currency only while
// that account can take down payments, and a line takes only departments and projects that can
// carry costs.

#include "PurchaseOrderFixture.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityPeriod.h"
#include "support/DepartmentWarning.h"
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

namespace purchasetest {

// A line takes only a department or project that can carry costs: not a suspended or parent
// department, not a main project that has sub-projects. A new item keeps the line's discount.
TEST_F(PurchaseOrderTest, ALineTakesOnlyDepartmentsAndProjectsThatCarryCosts)
{
    ExecCommit(QStringLiteral("insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME) values (70, 'D70', 'Induk')"));
    ExecCommit(QStringLiteral("insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME, SUBDEPTID) values (71, 'D71', 'Anak', 70)"));
    ExecCommit(QStringLiteral("insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME, SUSPENDED) values (72, 'D72', 'Lama', 1)"));
    ExecCommit(QStringLiteral("insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, TYPEOFPROJECT) values (60, 'M-60', "
                              "'Induk', 0)"));
    ExecCommit(QStringLiteral("insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, TYPEOFPROJECT, SUBPROJECTID) values "
                              "(61, 'S-61', 'Anak', 0, 60)"));
    auto dm = NewOrder({{"A", "10", "1000"}});
    struct Case {
        std::function<void()> Set;
        QString Refusal;
    } cases[] = {
        {[&] { dm->SetLineDeptID(0, 70); }, Format(MSG_ERROR_KEY_VIOLATE_7.Text(), {QStringLiteral("Department 'D70'")})},
        {[&] { dm->SetLineDeptID(0, 72); }, Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {QStringLiteral("D72")})},
        {[&] { dm->SetLineProjectID(0, 60); }, Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {QStringLiteral("M-60")})},
        {[&] { dm->SetLineDeptID(0, 71); }, QString()},
        {[&] { dm->SetLineProjectID(0, 61); }, QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MessageOf(c.Set), c.Refusal.isEmpty() ? QStringLiteral("<no error>") : c.Refusal) << c.Refusal.toStdString();
    EXPECT_EQ(dm->Line(0).DeptID, 71);
    EXPECT_EQ(dm->Line(0).ProjectID, 61);

    dm->SetLineDiscount(0, QStringLiteral("10"));
    dm->SetLineItem(0, QStringLiteral("B"));
    EXPECT_EQ(dm->Line(0).DiscPC, QStringLiteral("10"));
    EXPECT_EQ(dm->Line(0).DeptID, 0);
    EXPECT_EQ(dm->Line(0).ProjectID, 0);
    EXPECT_EQ(dm->Line(0).Quantity, C("1"));
    EXPECT_EQ(dm->Line(0).UnitPrice, C("0"));
}

// A company using departments: an order with a line that names none is warned of at the save;
// no stops it with nothing stored, yes stores it.
TEST_F(PurchaseOrderTest, ALineWithoutADepartmentIsWarnedOfAtTheSave)
{
    ExecCommit(QStringLiteral("insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME) values (7, 'D7', 'Gudang')"));
    testsupport::ScopedDepartmentWarning warning;
    auto dm = NewOrder({{"A", "2", "1000"}, {"B", "1", "500"}});
    dm->OnMessageConfirmWithCheckBox = warning.Confirm();
    dm->OnSetFocusComponent = warning.Focus();
    dm->SetLineDeptID(0, 7);
    warning.Answer = 7;
    EXPECT_THROW(dm->SaveAndCommit(), EAbort) << "stopped silently";
    EXPECT_EQ(warning.Asked, QStringList{STR_MESSAGEWARNINGDEPTNOTFILLED.Text()});
    EXPECT_EQ(warning.Focused, QStringList{QStringLiteral("DBGrid1")});
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from PO")), 0);
    warning.Answer = 6;
    dm->SaveAndCommit();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from PODET where POID = %1").arg(dm->Header().POID)), 2);
    EXPECT_EQ(warning.Asked.size(), 2);
}

// A new order is held to the company's periods at its save as a stored one is: a date before the
// fiscal year is refused with the period's own message and nothing is stored.
TEST_F(PurchaseOrderTest, ANewOrderDatedOutsideTheFiscalPeriodsIsRefusedAtTheSave)
{
    const TDateTime longAgo = EncodeDate(1990, 1, 5);
    auto dm = NewOrder({{"A", "1", "1000"}});
    dm->SetPODate(longAgo);
    TIBSQL q;
    q.SetDatabase(Db.get());
    q.SetTransaction(dm->WorkTransaction());
    const QString refused = MessageOf([&] { CheckTransactionPeriod(q, STR_PO_DATE.Text(), nullptr, longAgo, false); });
    ASSERT_NE(refused, QStringLiteral("<no error>"));
    EXPECT_EQ(MessageOf([&] { dm->SaveAndCommit(); }), refused);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from PO")), 0);
    EXPECT_TRUE(dm->IsNewOrder());
    dm->SetPODate(March5);
    dm->SaveAndCommit();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from PO")), 1);
}

} // namespace purchasetest
