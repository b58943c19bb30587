// A voucher whose cash or bank line a bank reconciliation has cleared, edited afterwards: the
// line stays cleared in that reconciliation while it stays on the account the reconciliation is
// of, and is cleared nowhere once it moves to another account; afterwards the test reads what
// the database holds.

#include "JVFixture.h"

using namespace jvtest;

namespace {

class VoucherReconciledLineTest : public JVTest {
protected:
    void SetUp() override
    {
        JVTest::SetUp();
        Exec(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID, LFT, RGT) values "
                            "('1103', 'Bank IDR', 7, 1, 17, 18)"));
        Exec(QStringLiteral("insert into RECONCILIATION (RECONCILEID, GLACCOUNT, LASTPOSTEDDATE, LASTBANKBALANCE, "
                            "BANKBOOKBALANCE) values (7, '1101', current_date, 0, 0)"));
    }

    std::unique_ptr<TdmJV> Open(int kind, int jvid)
    {
        auto m = std::make_unique<TdmJV>(nullptr, kind, 1, jvid, nullptr, Db.get());
        m->IsRegisterEvent = false;
        m->AttachDatabase();
        m->OpenVoucher(jvid);
        return m;
    }

    // "SEQ:GLACCOUNT:GLAMOUNT:POSTED:RECONCILEID" of the voucher's lines on a cash or bank account.
    QStringList BankLines(int jvid)
    {
        return Rows(QStringLiteral("select D.SEQ, D.GLACCOUNT, D.GLAMOUNT, D.POSTED, D.RECONCILEID "
                                   "from JVDET D join GLACCNT G on G.GLACCOUNT = D.GLACCOUNT where D.JVID = %1 and "
                                   "G.ACCOUNTTYPE = 7 order by D.SEQ")
                        .arg(jvid));
    }
};

} // namespace

TEST_F(VoucherReconciledLineTest, AClearedLineKeepsItsReconciliationOnlyWhileItStaysOnItsAccount)
{
    struct Case {
        const char* name;
        int kind;
        bool moveAccount;
        // The reconciliation is saved by another clerk after the voucher was opened here.
        bool clearedAfterOpening;
        QStringList expected;
    };
    const Case cases[] = {
        {"payment, amount changed", 2, false, false, {"0:1101:-120:1:7"}},
        {"payment, paid from another bank", 2, true, false, {"0:1103:-120:0:null"}},
        {"journal voucher, amount changed", 1, false, false, {"0:1101:120:1:7"}},
        {"journal voucher, amount changed, cleared after opening", 1, false, true, {"0:1101:120:1:7"}},
        {"journal voucher, line moved to another bank", 1, true, false, {"0:1103:120:0:null"}},
        {"journal voucher, line moved, cleared after opening", 1, true, true, {"0:1103:120:0:null"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int jvid = 0;
        {
            auto m = NewModule(c.kind);
            if (c.kind == 1) {
                AddLine(*m, "1101", "100");
                AddLine(*m, "6201", "-100");
            } else {
                m->tblJV.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QStringLiteral("1101"));
                m->SetTypedAmount(C("100"));
                m->tblJVDet.Append();
                m->tblJVDet.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QStringLiteral("6201"));
                m->tblJVDet.FieldByName(QStringLiteral("PRIMEAMOUNT"))->SetAsCurrency(C("100"));
                m->tblJVDet.Post();
            }
            m->Save();
            jvid = m->JVID();
        }
        // The reconciliation of the cash account clears the voucher's line on it.
        const QString clear =
            QStringLiteral("update JVDET set POSTED = 1, RECONCILEID = 7 where JVID = %1 and GLACCOUNT = '1101'").arg(jvid);
        if (!c.clearedAfterOpening)
            Exec(clear);
        auto m = Open(c.kind, jvid);
        if (c.clearedAfterOpening)
            Exec(clear);
        TDataSet& d = m->tblJVDet;
        if (c.kind == 1) {
            d.First();
            d.Edit();
            if (c.moveAccount)
                d.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QStringLiteral("1103"));
            d.FieldByName(QStringLiteral("DEBIT"))->SetAsCurrency(C("120"));
            d.Post();
            d.Last();
            d.Edit();
            d.FieldByName(QStringLiteral("CREDIT"))->SetAsCurrency(C("120"));
            d.Post();
        } else {
            m->tblJV.Edit();
            if (c.moveAccount)
                m->tblJV.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QStringLiteral("1103"));
            m->SetTypedAmount(C("120"));
            d.First();
            d.Edit();
            d.FieldByName(QStringLiteral("PRIMEAMOUNT"))->SetAsCurrency(C("120"));
            d.Post();
        }
        EXPECT_EQ(ErrorOf([&] { m->Save(); }), QString());
        EXPECT_EQ(BankLines(jvid), c.expected);
    }
}
