// The payment of a contractor project's labour costs (a mason on expense account 6301 and a
// foreman on 6302) from the cash account: one "PRJ" voucher whose six lines carry the project,
// the work in process debited and the cash credited with the total, each expense account passed
// through; the refusals; a payment whose commit fails stores nothing.

#include "support/LedgerFixture.h"
#include "support/QStringPrint.h"

#include "core/ProjectResourceString.h"
#include "fb/IBDatabase.h"
#include "projects/MatInUsedText.h"
#include "projects/ProjectExpensePaymentDM.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

namespace expensetest {
using namespace ledgertest;
using namespace ProjectResourceString;
using testsupport::RowsOnFile;

namespace {

class ProjectExpensePaymentTest : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        for (const char* s : {
                 "update COMPANY set FISCALYEAR = 2000, STARTMONTH = 1",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('1320', 'Pekerjaan dalam proses', 10)",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('6301', 'Upah tukang', 19)",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('6302', 'Upah mandor', 19)",
                 "update PROJECT set TYPEOFPROJECT = 1, PDPACCOUNT = '1320' where PROJECTID = 6",
                 "insert into PROJECTCOST (ID, PROJECTCOSTNO, DESCRIPTION, COSTTYPE, EXPENSEACCOUNT) values (1, 'TK', 'Tukang', 0, '6301')",
                 "insert into PROJECTCOST (ID, PROJECTCOSTNO, DESCRIPTION, COSTTYPE, EXPENSEACCOUNT) values (2, 'MD', 'Mandor', 0, '6302')",
                 "insert into PROJECTCOST (ID, PROJECTCOSTNO, DESCRIPTION, COSTTYPE) values (3, 'KN', 'Kenek', 0)",
                 "insert into PROJECTBUDGETCOST (ID, SEQ, COSTID, QUANTITY, STANDARDCOST, BUDGETTYPE) values (6, 1, 1, 1, 1, 1)",
                 "insert into PROJECTBUDGETCOST (ID, SEQ, COSTID, QUANTITY, STANDARDCOST, BUDGETTYPE) values (6, 2, 2, 1, 1, 1)",
                 "insert into PROJECTBUDGETCOST (ID, SEQ, COSTID, QUANTITY, STANDARDCOST, BUDGETTYPE) values (6, 3, 3, 1, 1, 1)",
             })
            Exec(QString::fromLatin1(s));
        AddUser(1, QStringLiteral("KASIR"), 2);
        Exec(QStringLiteral("update USERS set PROJEXPENSEPAYMENT = 1, JVC = 1, JVE = 1 where USERID = 1"));
        Commit();
    }
    std::unique_ptr<TdmProjectExpensePayment> Module()
    {
        auto dm = std::make_unique<TdmProjectExpensePayment>(nullptr, Db.get(), nullptr, 1);
        dm->SetRegisterEvents(false);
        dm->ConnectDatabase();
        dm->NewPayment();
        dm->PaymentDate = EncodeDate(2026, 3, 12);
        return dm;
    }
    QStringList Rows(const QString& sql) { return RowsOnFile(Company.Path(), sql); }
};

} // namespace

TEST_F(ProjectExpensePaymentTest, APaymentWritesOneProjectVoucherThroughTheExpenseAccounts)
{
    auto dm = Module();
    QStringList told;
    dm->OnMessageUser = [&](const QString& text) { told << text; };
    ASSERT_TRUE(dm->SetProject(Project));
    EXPECT_EQ(told, QStringList{Format(MatInUsedText::MISSING_EXPENSE_ACCOUNTS.Text(), {QStringLiteral("\"KN\"")})});
    EXPECT_EQ(dm->ExpenseAccounts(), (QStringList{QStringLiteral("6301"), QStringLiteral("6302")}));
    dm->SetPaid(QString::fromLatin1(Accounts::Cash));
    EXPECT_EQ(MessageOf([&] { dm->AppendLine(QString::fromLatin1(Accounts::OfficeExpense), C("1")); }),
              MatInUsedText::NOT_EXPENSE_ACCOUNT.Text());
    EXPECT_EQ(MessageOf([&] { dm->AppendLine(QStringLiteral("6301"), Currency()); }),
              Format(MSG_ZERO_NOT_ALLOWED.Text(), {STR_AMOUNT.Text()}));
    dm->AppendLine(QStringLiteral("6301"), C("300"), QStringLiteral("Minggu 1"));
    dm->AppendLine(QStringLiteral("6302"), C("200"));
    EXPECT_EQ(dm->Total(), C("500"));
    const QString number = dm->VoucherNo;
    EXPECT_FALSE(number.isEmpty());

    // A refused commit stores nothing; the payment saves once afterwards.
    dm->OnBeforeCommit = [] { throw Exception(QStringLiteral("connection lost")); };
    EXPECT_EQ(MessageOf([&] { dm->Save(true); }), QStringLiteral("connection lost"));
    dm->OnBeforeCommit = nullptr;
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from JV")), QStringList{QStringLiteral("0")});
    ASSERT_TRUE(dm->Save(true));
    EXPECT_EQ(dm->VoucherNumber(), number);
    EXPECT_EQ(Rows(QStringLiteral("select JVNUMBER, TRANSTYPE, TRANSDESCRIPTION from JV")),
              QStringList{number + QStringLiteral("|PRJ|") + Format(MatInUsedText::PAYMENT_DESCRIPTION.Text(), {QStringLiteral("Gedung")})});
    EXPECT_EQ(Rows(QStringLiteral("select GLACCOUNT, GLAMOUNT, PROJECTID from JVDET order by SEQ")),
              (QStringList{QStringLiteral("1320|500|6"), QStringLiteral("6301|-300|6"), QStringLiteral("6302|-200|6"),
                           QStringLiteral("6301|300|6"), QStringLiteral("6302|200|6"), QStringLiteral("1101|-500|6")}));
    EXPECT_TRUE(UnbalancedJournals().empty());
    EXPECT_EQ(Balance("1320"), C("500"));
    EXPECT_EQ(Balance("1101"),
              Currency::FromString(Rows(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where GLACCOUNT = '1101'")).value(0)));
    EXPECT_EQ(Balance("6301"), Currency());
}

TEST_F(ProjectExpensePaymentTest, RefusalsNameWhatIsMissing)
{
    auto dm = Module();
    EXPECT_EQ(MessageOf([&] { dm->Save(true); }), Format(MSG_ERROR_EMPTY.Text(), {STR_PROJ.Text()}));
    EXPECT_EQ(MessageOf([&] { dm->SetProject(99); }), Format(MSG_ERROR_INVALID.Text(), {STR_PROJ.Text()}));
    dm->SetProject(Project);
    EXPECT_EQ(MessageOf([&] { dm->Save(true); }), Format(MSG_ERROR_EMPTY.Text(), {MatInUsedText::PAID.Text()}));
    dm->SetPaid(QString::fromLatin1(Accounts::Cash));
    EXPECT_EQ(MessageOf([&] { dm->Save(true); }), Format(MSG_ERROR_EMPTY.Text(), {MatInUsedText::EXPENSE.Text()}));
    dm->SetPaid(QString::fromLatin1(Accounts::Payable));
    dm->AppendLine(QStringLiteral("6301"), C("10"));
    EXPECT_EQ(MessageOf([&] { dm->Save(true); }), MatInUsedText::SUBSIDIARY_REQUIRED.Text());
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from JV")), QStringList{QStringLiteral("0")});
}

} // namespace expensetest
