// The movements of every kind of source document on a bank account in a foreign currency: each
// listed once with the right sign, amounts to four decimals, what a reconciliation clears being
// exactly what the next one starts from, and a saved reconciliation opened again and corrected.

#include "BankRecFixture.h"

#include "fb/IBDatabase.h"

using namespace brctest;

namespace {

// Adds a dollar account, 1103, with movements from each kind of source document, and follows them
// through listing, clearing, saving and correcting. Amounts use up to four decimals, so rounding
// on the way to or from the database would show up in the balances. The later tests reopen what an
// earlier module saved, each in a block of its own so that the first module is gone before the
// next one reads.
class BankReconcileSourcesTest : public BankRecTest {
protected:
    void SetUp() override
    {
        // The company, its tables and account 1102 have to exist before the rows below can be
        // added.
        BankRecTest::SetUp();
        // Journal lines hold rupiah in GLAMOUNT and dollars in PRIMEAMOUNT: 1000.1235 at a rate of
        // 15000 is 15001852.5. The reconciliation has to work with the dollar figure, whose sign
        // tells deposit from withdrawal. UCR-2 has a cheque amount of 0 and its -20.25 stands in
        // GLHIST alone, so an amount taken from the receipt itself would miss it. UPMT-2 and UCR-3
        // are voided and must not appear.
        const char* rows[] = {
            "insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) values (2, 'USD', 15000, 0)",
            "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID, LFT, RGT) values ('1103', 'Bank USD', 7, 2, 9, 10)",
            // an other deposit and an other payment in dollars
            "insert into JV (JVID, JVNUMBER, SOURCE, TRANSTYPE, TRANSDATE, TRANSDESCRIPTION, GLHISTID, VOIDCHEQUE) values (11, 'UDPT-1', 'GL', 'DPT', '2024-01-03', 'Setoran USD', 201, 0)",
            "insert into JVDET (JVID, SEQ, GLACCOUNT, GLAMOUNT, RATE, PRIMEAMOUNT, POSTED) values (11, 0, '1103', 15001852.5, 15000, 1000.1235, 0)",
            "insert into JV (JVID, JVNUMBER, SOURCE, TRANSTYPE, TRANSDATE, TRANSDESCRIPTION, GLHISTID, VOIDCHEQUE) values (12, 'UPMT-1', 'GL', 'PMT', '2024-01-04', 'Bayar USD', 202, 0)",
            "insert into JVDET (JVID, SEQ, GLACCOUNT, GLAMOUNT, RATE, PRIMEAMOUNT, POSTED) values (12, 0, '1103', -1500015, 15000, -100.0001, 0)",
            // a voided other payment is no movement
            "insert into JV (JVID, JVNUMBER, SOURCE, TRANSTYPE, TRANSDATE, TRANSDESCRIPTION, GLHISTID, VOIDCHEQUE) values (13, 'UPMT-2', 'GL', 'PMT', '2024-01-04', 'Batal', 203, 1)",
            "insert into JVDET (JVID, SEQ, GLACCOUNT, GLAMOUNT, RATE, PRIMEAMOUNT, POSTED) values (13, 0, '1103', -150000, 15000, -10, 0)",
            // a customer receipt, and one that pays a customer's overpayment back out of the bank
            "insert into ARPMT (PAYMENTID, SEQUENCENO, BANKACCOUNT, PAYMENTDATE, CHEQUEAMOUNT, RATE, GLHISTID, POSTED, VOID, APPLYFROMCREDIT, RETURNCREDIT) values (11, 'UCR-1', '1103', '2024-01-05', 250.5, 15000, 204, 1, 0, 0, 0)",
            "insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, TRANSDATE, BASEAMOUNT, PRIMEAMOUNT, INVOICEID) values (204, 0, '1103', '2024-01-05', 3757500, 250.5, 11)",
            "insert into ARPMT (PAYMENTID, SEQUENCENO, BANKACCOUNT, PAYMENTDATE, CHEQUEAMOUNT, RATE, GLHISTID, POSTED, VOID, APPLYFROMCREDIT, RETURNCREDIT) values (12, 'UCR-2', '1103', '2024-01-06', 0, 15000, 205, 1, 0, 1, 1)",
            "insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, TRANSDATE, BASEAMOUNT, PRIMEAMOUNT, INVOICEID) values (205, 0, '1103', '2024-01-06', -300000, -20.25, 12)",
            "insert into ARPMT (PAYMENTID, SEQUENCENO, BANKACCOUNT, PAYMENTDATE, CHEQUEAMOUNT, RATE, GLHISTID, POSTED, VOID, APPLYFROMCREDIT, RETURNCREDIT) values (13, 'UCR-3', '1103', '2024-01-06', 77, 15000, 206, 1, 1, 0, 0)",
            // a vendor payment
            "insert into APCHEQ (CHEQUEID, SEQUENCENO, BANKACCNT, PAYMENTDATE, CHEQUEAMOUNT, RATE, CHEQUENO, GLHISTID, POSTED, VOID) values (11, 'UVP-1', '1103', '2024-01-07', 60.0004, 15000, 'C-1', 207, 1, 0)",
            "insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, TRANSDATE, BASEAMOUNT, PRIMEAMOUNT, INVOICEID) values (207, 0, '1103', '2024-01-07', -900006, -60.0004, 11)",
            // a sales invoice paid into and a purchase invoice paid out of the bank
            "insert into ARINV (ARINVOICEID, INVOICENO, INVOICEDATE, RATE, PAYMENT, DEPOSITTO, GLHISTID) values (11, 'USI-1', '2024-01-08', 15000, 33.3333, '1103', 208)",
            "insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, TRANSDATE, BASEAMOUNT, PRIMEAMOUNT, INVOICEID) values (208, 0, '1103', '2024-01-08', 499999.5, 33.3333, 11)",
            "insert into APINV (APINVOICEID, SEQUENCENO, INVOICEDATE, RATE, PAYMENT, PAIDFROM, GLHISTID) values (11, 'UPI-1', '2024-01-09', 15000, 44.4444, '1103', 209)",
            "insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, TRANSDATE, BASEAMOUNT, PRIMEAMOUNT, INVOICEID) values (209, 0, '1103', '2024-01-09', -666666, -44.4444, 11)",
            // an asset bought from the bank and one sold into it
            "insert into FIXASSET (ASSETID, ASSETCODE, ASSETNAME, ACQUISITIONHISTID) values (11, 'FA-1', 'Mesin', 210)",
            "insert into FASETDET (ASSETID, SEQ, GLACCOUNT, GLAMOUNT, DESCRIPTION, EXPDATE) values (11, 1, '1103', 12.5, 'Beli mesin', '2024-01-10')",
            "insert into FIXASSET (ASSETID, ASSETCODE, ASSETNAME) values (12, 'FA-2', 'Mobil')",
            "insert into FADISPOSED (DISPOSEDID, ASSETID, DISPOSEDDATE, GLHISTID) values (11, 12, '2024-01-11', 211)",
            "insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, TRANSDATE, BASEAMOUNT, PRIMEAMOUNT, INVOICEID, FASSETID, TRANSDESCRIPTION) values (211, 0, '1103', '2024-01-11', 7.75, 7.75, 11, 12, 'Jual mobil')",
        };
        // Every row is committed on its own, so the modules, which work in their own transactions,
        // can see it.
        for (const char* sql : rows)
            ExecCommit(QString::fromUtf8(sql));
    }

    // "number:deposit:withdrawal:type" of the listed movements.
    static QStringList Movements(TdmBankReconcile& m)
    {
        // Walks the whole list and leaves the cursor at its end, so a test that depends on the
        // current row has to locate it again.
        QStringList out;
        TDataSet& d = m.TblBankRecDet;
        for (d.First(); !d.Eof(); d.Next())
            out << QStringLiteral("%1:%2:%3:%4")
                       .arg(d.FieldByName(QStringLiteral("NUMBER"))->AsString(),
                            d.FieldByName(QStringLiteral("DEPOSIT"))->AsCurrency().ToString(),
                            d.FieldByName(QStringLiteral("WITHDRAWL"))->AsCurrency().ToString(),
                            d.FieldByName(QStringLiteral("INVTYPE"))->AsString());
        // Sorted as text, because these tests check what is listed and not in which order;
        // expected lists have to be written in the same text order.
        out.sort();
        return out;
    }

    // The calculated balance in the open header, which includes what earlier reconciliations
    // cleared.
    static Currency Book(TdmBankReconcile& m)
    {
        return m.TblBankReconcile.FieldByName(QStringLiteral("BANKBOOKBALANCE"))->AsCurrency();
    }
};

} // namespace

TEST_F(BankReconcileSourcesTest, EverySourceKindIsListedOnceWithItsSignAndTheNextReconciliationStartsFromIt)
{
    // Both values outlive the first block: the key to check the stored links, the cleared amount
    // to compare with the opening balance of the next reconciliation.
    int january = 0;
    Currency cleared;
    {
        auto m = NewModule(-1, QStringLiteral("1103"));
        SetDate(*m, D(2024, 1, 31));
        // The last figure of each entry is INVTYPE, the kind of source. Nine movements cover the
        // kinds 1 to 8, with the two receipts sharing 3: UCR-1 as a deposit and UCR-2 as a
        // withdrawal.
        EXPECT_EQ(Movements(*m), (QStringList{
                                     "FA-1:0:12.5:7", "FA-2:7.75:0:8", "UCR-1:250.5:0:3", "UCR-2:0:20.25:3",
                                     "UDPT-1:1000.1235:0:2", "UPI-1:0:44.4444:6", "UPMT-1:0:100.0001:1",
                                     "USI-1:33.3333:0:5", "UVP-1:0:60.0004:4",
                                 }))
            << "voided documents are left out, the returned overpayment goes out of the bank";
        // 1000.1235 - 100.0001 + 250.5 - 20.25 - 60.0004 + 33.3333 - 44.4444 - 12.5 + 7.75
        EXPECT_EQ(m->TotalOutstanding(), C("1054.5119"));
        m->SetAllClear(1);
        cleared = m->TotalClear();
        EXPECT_EQ(cleared, C("1054.5119"));
        // Nothing was reconciled on this account before, so the book balance is exactly what was
        // cleared.
        EXPECT_EQ(Book(*m), cleared);
        SetStatementBalance(*m, "1054.5119");
        m->SaveReconcile();
        january = m->ReconcileID();
    }
    // Covers the three source tables that the tests on account 1102 never mark. The cast makes the
    // name column varchar, so that the shorter names are not padded with blanks to the length of
    // the longest one.
    EXPECT_EQ(Rows(QStringLiteral("select cast('APINV' as varchar(10)), RECONCILED, RECONCILEID from APINV union all "
                                  "select 'FASETDET', RECONCILED, RECONCILEID from FASETDET union all "
                                  "select 'FADISPOSED', RECONCILED, RECONCILEID from FADISPOSED")),
              (QStringList{QStringLiteral("APINV:1:%1").arg(january), QStringLiteral("FASETDET:1:%1").arg(january),
                           QStringLiteral("FADISPOSED:1:%1").arg(january)}));
    // February starts from exactly what January cleared, each movement counted once.
    {
        auto m = NewModule(-1, QStringLiteral("1103"));
        SetDate(*m, D(2024, 2, 29));
        // An empty list shows that every kind of source is recognised as cleared. A kind missed
        // here would be offered twice, and one missed in the opening balance would make the
        // comparison with the cleared amount fail.
        EXPECT_TRUE(Movements(*m).isEmpty());
        EXPECT_EQ(Book(*m), cleared);
        EXPECT_EQ(m->TblBankReconcile.FieldByName(QStringLiteral("LASTBANKBALANCE"))->AsCurrency(), C("1054.5119"));
    }
}

TEST_F(BankReconcileSourcesTest, ASavedReconciliationOpenedAgainIsCorrectedByUnticking)
{
    int january = 0;
    {
        auto m = NewModule(-1, QStringLiteral("1103"));
        SetDate(*m, D(2024, 1, 31));
        m->SetAllClear(1);
        SetStatementBalance(*m, "1054.5119");
        m->SaveReconcile();
        january = m->ReconcileID();
    }
    {
        auto m = NewModule(january, QString());
        EXPECT_EQ(Book(*m), C("1054.5119"));
        // One deposit and two withdrawals, kept in FADISPOSED, ARPMT and APINV. Unticking the
        // deposit lowers the book balance, and unticking a withdrawal raises it.
        for (const char* n : {"FA-2", "UCR-2", "UPI-1"})
            Tick(*m, n, 0);
        // 1054.5119 - 7.75 + 20.25 + 44.4444
        EXPECT_EQ(Book(*m), C("1111.4563"));
        // The three are outstanding again: 7.75 - 20.25 - 44.4444 = -56.9444. Together with the
        // 1111.4563 still cleared this gives the full 1054.5119.
        EXPECT_EQ(m->TotalOutstanding(), C("-56.9444"));
        m->SaveReconcile();
    }
    EXPECT_EQ(Rows(QStringLiteral("select BANKBOOKBALANCE from RECONCILIATION")), QStringList{"1111.4563"});
    // The coalesce accepts both null and 0 as unmarked. ARPMT is narrowed to payment 12, which is
    // UCR-2, because UCR-1 keeps its link; the other two tables hold a single row each.
    EXPECT_EQ(Rows(QStringLiteral("select coalesce(RECONCILED, 0), coalesce(RECONCILEID, 0) from APINV union all "
                                  "select coalesce(RECONCILED, 0), coalesce(RECONCILEID, 0) from FADISPOSED union all "
                                  "select 0, coalesce(RECONCILEID, 0) from ARPMT where PAYMENTID = 12")),
              (QStringList{"0:0", "0:0", "0:0"}));
    // The next reconciliation lists the three again and starts from what stayed cleared.
    auto m = NewModule(-1, QStringLiteral("1103"));
    SetDate(*m, D(2024, 2, 29));
    EXPECT_EQ(Movements(*m), (QStringList{"FA-2:7.75:0:8", "UCR-2:0:20.25:3", "UPI-1:0:44.4444:6"}));
    // The earlier reconciliation counts with its corrected marks and not with the 1054.5119 first
    // saved.
    EXPECT_EQ(Book(*m), C("1111.4563"));
}

TEST_F(BankReconcileSourcesTest, MovingAStoredReconciliationToAnotherAccountDropsItsUnsavedTicks)
{
    int january = 0;
    {
        auto m = NewModule();
        SetDate(*m, D(2024, 1, 31));
        Tick(*m, "DPT-1");
        SetStatementBalance(*m, "1000");
        m->SaveReconcile();
        january = m->ReconcileID();
    }
    auto m = NewModule(january, QString());
    // This tick is never saved; the change of account has to undo it without touching the stored
    // DPT-1.
    Tick(*m, "PMT-1");
    // A stored header opens for browsing, so it must be put into edit state before a field can be
    // set.
    m->TblBankReconcile.Edit();
    m->TblBankReconcile.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QStringLiteral("1103"));
    // Setting the account is enough to leave the stored reconciliation and start another under a
    // new key. Had the key stayed, the January marks would belong to a header for the wrong
    // account.
    EXPECT_NE(m->ReconcileID(), january) << "a new reconciliation for the other account";
    EXPECT_EQ(m->BankAccount(), QStringLiteral("1103"));
    // No statement date is set for the new header, and all nine movements of January 2024 are
    // still listed.
    EXPECT_EQ(Movements(*m).size(), 9) << "the dollar account's movements up to today";
    EXPECT_EQ(m->TotalClear(), C("0"));
    m.reset();
    EXPECT_EQ(Rows(QStringLiteral("select JVID, coalesce(RECONCILEID, 0), POSTED from JVDET where GLACCOUNT = '1102' order by JVID")),
              (QStringList{QStringLiteral("1:%1:1").arg(january), "2:0:0", "3:0:0", "4:0:0"}));
    // The stored header still names account 1102, and the new one left no row because it was never
    // saved.
    EXPECT_EQ(Rows(QStringLiteral("select RECONCILEID, GLACCOUNT from RECONCILIATION")),
              (QStringList{QStringLiteral("%1:1102").arg(january)}));
}
