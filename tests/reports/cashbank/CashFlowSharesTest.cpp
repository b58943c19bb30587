// The cash flow by account of journals with several bank rows or several counter rows: each bank
// row spread over the other side's rows in proportion to their amounts, its shares adding up to
// it exactly, checked against a set-wise computation of the same allocation over the ledger.
#include "CashBankFixture.h"

#include "reports/other/CashBankReports.h"
#include "support/QStringPrint.h"

#include <gtest/gtest.h>

using namespace cashbanktest;

namespace {

const TDateTime SharesFrom = EncodeDate(2026, 1, 1);
const TDateTime SharesTo = EncodeDate(2026, 1, 31);

// Per bank row and counter row of the range: the bank row's amount times the counter row's part
// of its side, at four decimals, the last counter row (by SEQ) taking what the others leave.
const char* const PlainShares =
    "with R as (select B.GLHISTID H, B.SEQ S, B.GLACCOUNT BANK, O.GLACCOUNT ACC, B.BASEAMOUNT BA, "
    "cast(round(cast(B.BASEAMOUNT as double precision) * O.BASEAMOUNT / sum(O.BASEAMOUNT) over (partition by B.GLHISTID, B.SEQ), 4) "
    "as numeric(18,4)) SH, row_number() over (partition by B.GLHISTID, B.SEQ order by O.SEQ desc) FROMLAST from GLHIST B join GLACCNT A "
    "on A.GLACCOUNT = B.GLACCOUNT and A.ACCOUNTTYPE = 7 join GLHIST O on O.GLHISTID = B.GLHISTID and sign(O.BASEAMOUNT) = "
    "-sign(B.BASEAMOUNT) where B.TRANSDATE between '2026-01-01' and '2026-01-31' and B.BASEAMOUNT <> 0), "
    "Q as (select R.*, sum(R.SH) over (partition by R.H, R.S) ALLSH from R) ";

} // namespace

class CashFlowSharesTest : public CashBankTest {
protected:
    void SetUp() override
    {
        CashBankTest::SetUp();
        // Two banks against two counter accounts, in uneven parts.
        Both = Voucher("JV-BAGI", D(2026, 1, 16), {{"1101", "1000000", 0}, {"1103", "500000.5", 0}, {"4102", "-700000.25", 0},
                                                   {"4401", "-800000.25", 0}});
        // One bank paying three accounts.
        OneBank = Voucher("JV-SATU", D(2026, 1, 17), {{"6201", "100000.33", 0}, {"6101", "199999.67", 0}, {"6201", "0.0001", 0},
                                                      {"1103", "-300000.0001", 0}});
        // Two banks against one account.
        OneCounter = Voucher("JV-DUA", D(2026, 1, 18), {{"1101", "100", 0}, {"1103", "200.55", 0}, {"3101", "-300.55", 0}});
    }
    int Both = 0, OneBank = 0, OneCounter = 0;

    QStringList Source(const QString& select, const QString& where = QString())
    {
        return Rows(QStringLiteral("select %1 from VIEW_CAHSFLOW_BY_ACCOUNT('2026-01-01', '2026-01-31') %2").arg(select, where));
    }
    QString Histid(int jvid) { return Rows(QStringLiteral("select GLHISTID from JV where JVID = %1").arg(jvid)).value(0); }
};

// Per bank and counter account the shares equal the plain allocation; every bank row of the range
// is spread whole, to the last ten-thousandth.
TEST_F(CashFlowSharesTest, EachBankRowIsSpreadOverTheOtherSideInProportion)
{
    const QStringList plain = Rows(QLatin1String(PlainShares) +
                                   QStringLiteral("select BANK, ACC, sum(iif(FROMLAST = 1, BA - (ALLSH - SH), SH)) from Q group by 1, 2 order by 1, 2"));
    EXPECT_EQ(Source(QStringLiteral("BANKACCOUNT, ACCOUNT, sum(TRANSAMOUNT)"), QStringLiteral("group by 1, 2 order by 1, 2")), plain);
    ASSERT_GE(plain.size(), 10);
    // Per journal and bank the shares add up to the bank's rows of the journal.
    const QStringList ledger = Rows(QStringLiteral("select H.INVOICEID, H.GLACCOUNT, sum(H.BASEAMOUNT) from GLHIST H join GLACCNT A on "
                                                   "A.GLACCOUNT = H.GLACCOUNT and A.ACCOUNTTYPE = 7 where H.TRANSDATE between '2026-01-01' and "
                                                   "'2026-01-31' and H.BASEAMOUNT <> 0 and H.SOURCE = 'GL' group by 1, 2 order by 1, 2"));
    EXPECT_EQ(Source(QStringLiteral("TRANSID, BANKACCOUNT, sum(TRANSAMOUNT)"), QStringLiteral("where TRANSTYPE starting 'GL' group by 1, 2 order by 1, 2")),
              ledger);
}

// The three journals share by share: two banks in uneven parts; one bank over three rows, each its
// own amount; two banks over one row, each its whole amount.
TEST_F(CashFlowSharesTest, TheSharesOfEachJournalAreExact)
{
    const auto shares = [&](int jvid) {
        return Source(QStringLiteral("BANKACCOUNT, ACCOUNT, TRANSAMOUNT"), QStringLiteral("where TRANSID = %1 order by 1, 2, 3").arg(jvid));
    };
    const auto plain = [&](int jvid) {
        return Rows(QLatin1String(PlainShares) + QStringLiteral("select BANK, ACC, iif(FROMLAST = 1, BA - (ALLSH - SH), SH) from Q where H = %1 "
                                                                "order by 1, 2, 3")
                                                     .arg(Histid(jvid)));
    };
    // 1,000,000 x 700,000.25 / 1,500,000.5 = 466,666.6778 (to four places), the rest to 4401;
    // 500,000.5 x the same part = 233,333.5722, the rest 266,666.9278.
    EXPECT_EQ(shares(Both), (QStringList{QStringLiteral("1101:4102:466666.6778"), QStringLiteral("1101:4401:533333.3222"),
                                         QStringLiteral("1103:4102:233333.5722"), QStringLiteral("1103:4401:266666.9278")}));
    EXPECT_EQ(shares(Both), plain(Both));
    EXPECT_EQ(shares(OneBank), (QStringList{QStringLiteral("1103:6101:-199999.67"), QStringLiteral("1103:6201:-100000.33"),
                                            QStringLiteral("1103:6201:-0.0001")}));
    EXPECT_EQ(shares(OneBank), plain(OneBank));
    EXPECT_EQ(shares(OneCounter), (QStringList{QStringLiteral("1101:3101:100"), QStringLiteral("1103:3101:200.55")}));
    EXPECT_EQ(shares(OneCounter), plain(OneCounter));
}

// Printed: under each bank each counter account's total of its shares, and the bank's total the
// ledger's movement of the range.
TEST_F(CashFlowSharesTest, ThePrintedTotalsAreTheSharesOfEachBankAndAccount)
{
    const QString printed = Joined(Printed(*Report<TNvxReportCashFlowByAccount>(SharesFrom, SharesTo)));
    for (const QString& row :
         Rows(QLatin1String(PlainShares) +
              QStringLiteral("select BANK, ACC, sum(iif(FROMLAST = 1, BA - (ALLSH - SH), SH)) from Q where BANK in ('1101', '1103') group by 1, 2")))
        EXPECT_TRUE(printed.contains(Money(Amount(row.split(u':')[2])))) << row.toStdString() << "\n" << printed.toStdString();
    for (const char* bank : {"1101", "1103"}) {
        const Currency total = Sum(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where GLACCOUNT = '%1' and TRANSDATE between '2026-01-01' "
                                                  "and '2026-01-31'")
                                       .arg(QLatin1String(bank)));
        EXPECT_TRUE(printed.contains(Money(total))) << bank << " " << Money(total).toStdString() << "\n" << printed.toStdString();
    }
}
