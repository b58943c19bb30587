// Payments from a dollar bank at a rate with four decimals: the lines are converted one by one
// and the bank line once. What that leaves, within the voucher's limit, is taken up so that each
// journal adds up to exactly zero; beyond it the save is refused after the voucher's rows were
// written, and nothing of it stays. Typed by a clerk into the shown window, and driven through
// the module; afterwards the test reads what the database holds.
#include "ClerkFixture.h"

#include "rtl/SysUtils.h"

#include <QtWidgets/QLineEdit>

using namespace jvtest;
using namespace testsupport;

class VoucherRoundingTest : public ClerkFixture {
protected:
    // Journals whose base amounts do not add up to zero.
    QStringList UnbalancedJournals()
    {
        return Rows(QStringLiteral("select GLHISTID, sum(BASEAMOUNT) from GLHIST group by GLHISTID "
                                   "having sum(BASEAMOUNT) <> 0"));
    }
    void TypePaymentLine(const char* account, const char* amount)
    {
        SelectGridColumnByField(Form->DBGrid1, QStringLiteral("GLACCOUNT"));
        Type(QString::fromLatin1(account));
        TabTo("PRIMEAMOUNT");
        Type(QString::fromLatin1(amount));
        Key(Qt::Key_Return);
    }
};

// 10.0001 + 20.0001 + 30.0001 dollars at 15,123.4567: the three converted lines come to 0.0001
// less than the bank line converted once. The clerk types the payment and saves it with Ctrl+S;
// it is stored, and its journal balances exactly.
TEST_F(VoucherRoundingTest, AClerksPaymentWhoseConvertedLinesDifferByOneUnitIsSavedAndBalances)
{
    Form = CreateForm<TfrmJV>(nullptr, 2, 1, -1, Db.get());
    Show(Form.data());
    TfrmJV* f = Form.data();
    ASSERT_EQ(Focus(), f->edtBankAccount);
    Type(QStringLiteral("1102"));
    Key(Qt::Key_Tab);
    ASSERT_TRUE(f->editRate->isVisible());
    f->editRate->setFocus();
    f->editRate->selectAll();
    Type(QStringLiteral("15123.4567"));
    Key(Qt::Key_Tab);
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(f->Module()->Rate(), C("15123.4567"));
    f->DBGrid1->setFocus();
    QCoreApplication::processEvents();
    TypePaymentLine("6201", "10.0001");
    Key(Qt::Key_Down);
    TypePaymentLine("4101", "20.0001");
    Key(Qt::Key_Down);
    TypePaymentLine("6201", "30.0001");
    f->editAmount->setFocus();
    f->editAmount->selectAll();
    Type(QStringLiteral("60.0003"));
    Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(FormGone());
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JV")), 1);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from GLHIST")), 4);
    EXPECT_EQ(UnbalancedJournals(), QStringList());
    // The bank line as converted once: 60.0003 x 15,123.4567 = 907,411.9390; the three expense
    // lines take exactly that between them. They are rupiah lines: the unit of rounding one of
    // them takes leaves its rupiah amount and its home amount equal.
    EXPECT_EQ(Rows(QStringLiteral("select BASEAMOUNT, PRIMEAMOUNT from GLHIST where GLACCOUNT = '1102'")),
              QStringList{QStringLiteral("-907411.939:-60.0003")});
    EXPECT_EQ(Rows(QStringLiteral("select sum(BASEAMOUNT), sum(PRIMEAMOUNT) from GLHIST where GLACCOUNT <> '1102'")),
              QStringList{QStringLiteral("907411.939:907411.939")});
    EXPECT_EQ(Count(QStringLiteral("select count(*) from GLHIST where GLACCOUNT <> '1102' and BASEAMOUNT <> PRIMEAMOUNT")),
              0);
}

// Twelve lines of 0.0001 dollars at 1.4999: each converts to 0.0001, the bank line to 0.0018:
// 0.0006 apart, beyond the voucher's limit. The save is refused with the ledger's message after
// the voucher's own rows were written: nothing of it stays, the voucher stays new and as typed,
// and once the rate is corrected the same module saves it once.
TEST_F(VoucherRoundingTest, APaymentRefusedByTheLedgerAfterItsRowsWereWrittenLeavesNothingAndSavesOnceCorrected)
{
    auto m = NewModule(2);
    m->tblJV.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QStringLiteral("1102"));
    m->SetRate(C("1.4999"));
    ASSERT_EQ(m->Rate(), C("1.4999"));
    m->SetTypedAmount(C("0.0012"));
    TDataSet& d = m->tblJVDet;
    for (int i = 0; i < 12; ++i) {
        d.Append();
        d.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QStringLiteral("6201"));
        d.FieldByName(QStringLiteral("PRIMEAMOUNT"))->SetAsCurrency(C("0.0001"));
        d.Post();
    }
    EXPECT_EQ(ErrorOf([&] { m->Save(); }), QStringLiteral("Double Entry Error, try again! "));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JV")), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JVDET")), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from GLHIST")), 0);
    EXPECT_TRUE(m->IsNewVoucher());
    EXPECT_EQ(m->tblJVDet.RecordCount(), 12);

    m->SetRate(C("2"));
    EXPECT_EQ(ErrorOf([&] { m->Save(); }), QString());
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JV")), 1);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JVDET")), 13);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from GLHIST")), 13);
    EXPECT_EQ(Rows(QStringLiteral("select BASEAMOUNT from GLHIST where GLACCOUNT = '1102'")),
              QStringList{QStringLiteral("-0.0024")});
    EXPECT_EQ(UnbalancedJournals(), QStringList());
}
