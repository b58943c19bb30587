// The voucher's poster without its data module: vouchers given as structures, their journals
// built by kind and posted, the rounding line of vouchers and of revaluations, and a voided
// payment or deposit.
#include "support/LedgerFixture.h"

#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "posting/VoucherPoster.h"
#include "rtl/SysUtils.h"

using namespace ledgertest;

namespace {

// Without a separate prime amount the line is in home currency and both amounts are equal. Pass
// prime for a bank line in dollars, such as -1,500,000 with -100 at 15,000.
TVoucherLine VL(int seq, const char* account, const char* amount, const char* prime = nullptr, const char* rate = "1")
{
    TVoucherLine l;
    l.Seq = seq;
    l.GLAccount = QString::fromLatin1(account);
    l.GLAmount = C(amount);
    l.PrimeAmount = C(prime ? prime : amount);
    l.Rate = C(rate);
    return l;
}

// One number serves as voucher ID and journal ID, so a test can read the journal back by the ID it
// passed. Source and type are those of a plain journal voucher; tests of revaluation or
// depreciation overwrite them afterwards.
TVoucherPosting Voucher(int glHistID, int kind, std::vector<TVoucherLine> lines, const char* rate = "1", int rateType = 0)
{
    TVoucherPosting v;
    v.JVID = glHistID;
    v.GLHistID = glHistID;
    v.Kind = kind;
    v.Source = QStringLiteral("GL");
    v.TransType = QStringLiteral("JV");
    v.TransDate = EncodeDate(2024, 5, 10);
    v.Rate = C(rate);
    v.BankRateType = rateType;
    v.Description = QStringLiteral("voucher");
    v.UserID = 1;
    v.Lines = std::move(lines);
    return v;
}

class VoucherPosterTest : public LedgerTest {};

TEST_F(VoucherPosterTest, JournalsByKindMatchAmountsWorkedOutByHand)
{
    struct Case {
        const char* name;
        TVoucherPosting voucher;
        std::vector<GLRow> expected;
    };
    // The first line of a payment or deposit is the bank's and is posted as given; the kind
    // decides what happens to the others. A payment converts them at the voucher's rate: 100 x
    // 15,000 = 1,500,000, or with rate type 1, 150,000 / 15,000 = 10. A deposit turns their sign:
    // 50 - 30 - 20 = 0. A journal voucher keeps its signs, and a small difference comes off the
    // first line: 100.0003 becomes 100.
    const Case cases[] = {
        {"journal voucher: signed amounts as entered",
         Voucher(1, JVKind::JournalVoucher, {VL(0, Accounts::OfficeExpense, "100"), VL(1, Accounts::Cash, "-100")}),
         {R(Accounts::OfficeExpense, "100"), R(Accounts::Cash, "-100")}},
        {"payment of 100 from a dollar bank at 15,000: the home-currency line is converted",
         Voucher(2, JVKind::Payment, {VL(0, Accounts::DollarBank, "-1500000", "-100", "15000"),
                                      VL(1, Accounts::OfficeExpense, "100")}, "15000"),
         {R(Accounts::DollarBank, "-1500000", "-100"), R(Accounts::OfficeExpense, "1500000")}},
        {"payment, bank quoted the other way round: divided",
         Voucher(3, JVKind::Payment, {VL(0, Accounts::Cash, "-10", "-10", "15000"),
                                      VL(1, Accounts::OfficeExpense, "150000")}, "15000", 1),
         {R(Accounts::Cash, "-10"), R(Accounts::OfficeExpense, "10")}},
        {"deposit: the user's lines are posted as credits",
         Voucher(4, JVKind::Deposit, {VL(0, Accounts::Cash, "50"), VL(1, Accounts::Sales, "30"),
                                      VL(2, Accounts::ServiceRevenue, "20")}),
         {R(Accounts::Cash, "50"), R(Accounts::Sales, "-30"), R(Accounts::ServiceRevenue, "-20")}},
        {"journal voucher 0.0003 out: off the first line",
         Voucher(5, JVKind::JournalVoucher, {VL(0, Accounts::OfficeExpense, "100.0003"),
                                             VL(1, Accounts::Cash, "-100")}),
         {R(Accounts::OfficeExpense, "100"), R(Accounts::Cash, "-100")}},
    };
    for (const Case& c : cases) {
        TPost_JV post;
        // The poster is a temporary built around the posting object, which is declared first so
        // that it outlives it.
        TVoucherPoster(post).Post(Q(), c.voucher);
        EXPECT_EQ(Journal(c.voucher.GLHistID), c.expected) << c.name;
    }
    EXPECT_EQ(UnbalancedJournals(), std::vector<int>());
}

// Checks both sides of the two limits. The same 0.04 passes in a revaluation and is refused in a
// journal voucher, so the limit must follow the voucher's type and not the amount. A difference of
// exactly 0.0005 is still accepted.
TEST_F(VoucherPosterTest, RevaluationsTakeUpTo5HundredthsOtherVouchersUpTo5TenThousandths)
{
    struct Case {
        const char* name;
        const char* transType;
        const char* difference;
        bool refused;
    };
    // One refused difference is negative, which shows that the limit applies to the size of the
    // difference and not to its sign.
    const Case cases[] = {
        {"revaluation 0.04 out", "UGL", "0.04", false},
        {"revaluation 0.06 out", "UGL", "0.06", true},
        {"journal voucher 0.0005 out", "JV", "0.0005", false},
        {"journal voucher 0.0006 out", "JV", "-0.0006", true},
        {"journal voucher 0.04 out", "JV", "0.04", true},
    };
    int id = 20;
    for (const Case& c : cases) {
        // The first two lines cancel out, so the third alone puts the voucher out of balance. Its
        // prime amount is zero, leaving the difference in the base amount only.
        TVoucherPosting v = Voucher(id, JVKind::JournalVoucher,
                                    {VL(0, Accounts::DollarPurchaseAdvance, "1000"),
                                     VL(1, Accounts::RealizedGainLoss, "-1000"),
                                     VL(2, Accounts::RealizedGainLoss, c.difference, "0")});
        // A revaluation is given both its source and its type here, before the policy is asked
        // for, because the choice of limit depends on the voucher as it stands then.
        v.Source = QString::fromLatin1(c.transType) == QLatin1String("UGL") ? QStringLiteral("PE") : QStringLiteral("GL");
        v.TransType = QString::fromLatin1(c.transType);
        EXPECT_EQ(TVoucherPoster::BalancePolicyOf(v).Limit, v.IsRevaluation() ? JournalBalance::RevaluationRoundingLimit
                                                                               : JournalBalance::VoucherRoundingLimit);
        TPost_JV post;
        try {
            TVoucherPoster(post).Post(Q(), v);
            EXPECT_FALSE(c.refused) << c.name;
            // The accepted difference is taken from the first line: with 0.04 out, 1,000 becomes
            // 999.96.
            EXPECT_EQ(Journal(id).at(0).Base, C("1000") - C(c.difference)) << c.name;
        } catch (const Exception& e) {
            EXPECT_TRUE(c.refused) << c.name;
            EXPECT_EQ(e.Message(), QStringLiteral("Double Entry Error, try again! ")) << c.name;
            // A refused voucher must leave no rows. The loop does not roll back, so rows written
            // before the refusal would be seen here.
            EXPECT_TRUE(Journal(id).empty()) << c.name;
        }
        ++id;
    }
    EXPECT_EQ(UnbalancedJournals(), std::vector<int>());
}

TEST_F(VoucherPosterTest, AVoidedPaymentOrDepositWritesOnlyTheDeletionRowOfItsJournal)
{
    TPost_JV post;
    TVoucherPoster poster(post);
    // A void deposit moved no money either.
    TVoucherPosting d = Voucher(41, JVKind::Deposit, {VL(0, Accounts::Cash, "70"), VL(1, Accounts::OfficeExpense, "70")});
    poster.Post(Q(), d);
    ASSERT_EQ(Journal(41).size(), 2u);
    // Posted again under the same journal ID, the voided deposit must remove the two rows just
    // checked. That check comes first because an empty journal would otherwise prove nothing.
    d.Voided = true;
    poster.Post(Q(), d);
    EXPECT_TRUE(Journal(41).empty());
    TVoucherPosting v = Voucher(40, JVKind::Payment,
                                {VL(0, Accounts::Cash, "-70"), VL(1, Accounts::OfficeExpense, "70")});
    poster.Post(Q(), v);
    ASSERT_EQ(Journal(40).size(), 2u);
    v.Voided = true;
    poster.Post(Q(), v);
    EXPECT_TRUE(Journal(40).empty());
    // Its lines must still balance: a voided payment out of balance is refused like any other.
    v.Lines.back().GLAmount = C("71");
    EXPECT_THROW(poster.Post(Q(), v), Exception);
}

// BuildJournal is called on the class, with neither a query nor a posting object, so what it
// returns can come only from the voucher.
TEST_F(VoucherPosterTest, BuildingReadsNothingAndKeepsLinePersonsDatesAndAssetsOfDepreciation)
{
    TVoucherPosting v = Voucher(50, JVKind::JournalVoucher,
                                {VL(0, Accounts::OfficeExpense, "10"), VL(1, Accounts::Cash, "-10")});
    v.Lines[0].Subsidiary = Vendor;
    v.Lines[0].TxDate = EncodeDate(2024, 4, 30);
    v.Lines[0].FixAssetID = 3;
    TJurnalLineList lines;
    TVoucherPoster::BuildJournal(v, lines);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].PersonID, Vendor);
    // A line without a subsidiary is marked by -1, not by zero.
    EXPECT_EQ(lines[1].PersonID, -1);
    EXPECT_EQ(lines[0].TransDate, JournalNoDate()) << "dates and assets belong to depreciation vouchers only";
    EXPECT_EQ(lines[0].FAssetID, 0);
    // Source and type are both changed to make it a depreciation voucher; the lines stay as they
    // were, with the date and asset that the first build left out.
    v.Source = QStringLiteral("FA");
    v.TransType = QStringLiteral("DPR");
    TVoucherPoster::BuildJournal(v, lines);
    // Still two lines although the list was not cleared in between: BuildJournal replaces the
    // contents and does not append.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].TransDate, EncodeDate(2024, 4, 30));
    EXPECT_EQ(lines[0].FAssetID, 3);
}

} // namespace
