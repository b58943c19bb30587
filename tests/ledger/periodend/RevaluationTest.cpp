// The revaluation of a period end: the lines of its vouchers for each kind of currency and
// account, a repeated run of the same month, what is left alone, and its refusals.
#include "PeriodEndFixture.h"

#include "core/UtilityPeriod.h"
#include "ledger/PeriodEndDM.h"
#include "ledger/PEHistUnit.h"
#include "ledger/PeriodEndText.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <memory>

using namespace petest;

namespace {

// This date has to agree with the month and year that Module() passes to SetRatePeriod; move one
// and the other must follow, or rates are entered for one month and the run made for another.
const TDateTime RevJanuary = EncodeDate(2024, 1, 31);

} // namespace

// Tests set up balances with Opening, then call Run, which builds a fresh module, types rates into
// its currency table and processes January 2024. Results are read back from the database rather
// than from the module, so consecutive Run calls in one test share nothing but the stored books
// and the Questions list.
class RevaluationTest : public PeriodEndTest {
protected:
    // AttachDatabase comes first because it opens the module on its database and raises an error
    // when the default currency does not exist; the rate period is chosen on an attached module.
    std::unique_ptr<TdmPeriodEnd> Module(TIBTransaction* transaction = nullptr, TIBDatabase* db = nullptr)
    {
        auto m = std::make_unique<TdmPeriodEnd>(nullptr, transaction, 1, db ? db : Db.get());
        m->AttachDatabase();
        m->SetRatePeriod(1, 2024);
        return m;
    }
    // The rate is passed as decimal text so that a value such as 14500.5 reaches the Currency
    // field without a detour through floating point. The row must be located before Edit, and Post
    // has to follow or the change stays pending. ASSERT_TRUE needs a function returning void,
    // hence no result.
    static void SetRate(TdmPeriodEnd& m, int currencyID, const char* rate)
    {
        ASSERT_TRUE(m.tblCurrency.Locate(QStringLiteral("CURRENCYID"), Variant(currencyID)));
        m.tblCurrency.Edit();
        m.tblCurrency.FieldByName(QStringLiteral("EXCHANGERATE"))->SetAsCurrency(Currency::FromString(QString::fromLatin1(rate)));
        m.tblCurrency.Post();
    }
    // Runs the period end of RevJanuary 2024 with the rates given, answering every question with answer.
    QString Run(std::initializer_list<std::pair<int, const char*>> rates, bool answer = true, TPEHistory* history = nullptr)
    {
        // Currencies not named in rates keep what the module loaded, so an empty list runs at the
        // rates already there.
        auto m = Module();
        for (const auto& [id, rate] : rates)
            SetRate(*m, id, rate);
        // Declining sets go to false, which ends the run with a silent abort; ErrorOf reports that
        // as "<abort>". A completed run gives an empty string and a refusal gives its message.
        m->OnMsgContinuePE = [answer, this](QObject*, const QString& message, bool& go) {
            Questions << message;
            go = answer;
        };
        return ErrorOf([&] { m->ProcessPeriodEnd(nullptr, history, RevJanuary); });
    }
    // Collects across all runs of one test, so a single entry after two runs also proves that the
    // first one asked nothing.
    QStringList Questions;
};

TEST_F(RevaluationTest, EachForeignAccountGetsItsThreeLinesAtTheMonthsRate)
{
    Opening("1102", "140000", "10");        // cash: realized gain or loss
    Opening("1502", "1500000", "100");      // inverse unit at 15,000: 100 / 15,000
    Opening("2102", "-300000", "-20");      // payable: unrealized
    ASSERT_EQ(Run({{2, "14500.5"}, {3, "15000"}}), QString());
    // Each account yields new base, old base reversed, and old minus new on the gain or loss
    // account. For 1102: 10 x 14500.5 = 145005, then -140000, then 140000 - 145005 = -5005. The
    // inverse currency divides instead: 100 / 15000 = 0.0067 at four decimals, leaving
    // 1499999.9933.
    EXPECT_EQ(RevaluationLines(), (QStringList{
                                      // the bank account: new base, old base out, the difference on realized
                                      "1102:145005:10", "1102:-140000:-10", "7101:-5005:-5005",
                                      // an account without balance gets its lines too
                                      "1202:0:0", "1202:0:0", "7201:0:0",
                                      "1502:0.0067:100", "1502:-1500000:-100", "7201:1499999.9933:1499999.9933",
                                      "2102:-290010:-20", "2102:300000:20", "7201:-9990:-9990",
                                  }));
    EXPECT_EQ(Rows(QStringLiteral("select TRANSDESCRIPTION, GLPERIOD, GLYEAR from JV where SOURCE = 'PE'")),
              QStringList{PeriodEndText::PROCESS_FOR.Text() + QStringLiteral(" Jan 2024:1:2024")});
    // Base amounts must cancel within each GLHISTID, as in 145005 - 140000 - 5005 = 0.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from GLHIST group by GLHISTID having sum(BASEAMOUNT) <> 0")), 0);
    // The currencies' own rates are not changed.
    EXPECT_EQ(Rows(QStringLiteral("select EXCHANGERATE from CURRENCY where CURRENCYID = 2")), QStringList{QStringLiteral("15000")});
}

TEST_F(RevaluationTest, ARateOfZeroCountsAsOne)
{
    Opening("1202", "150000", "10");
    ASSERT_EQ(Run({{2, "0"}, {3, "15000"}}), QString());
    // With the zero taken as 1, ten units are worth 10, and 150000 - 10 = 149990 goes to 7201. The
    // accounts without a balance still produce three zero lines each.
    EXPECT_EQ(RevaluationLines(), (QStringList{"1102:0:0", "1102:0:0", "7101:0:0", "1202:10:10", "1202:-150000:-10",
                                               "7201:149990:149990", "1502:0:0", "1502:0:0", "7201:0:0", "2102:0:0",
                                               "2102:0:0", "7201:0:0"}));
}

TEST_F(RevaluationTest, ARepeatedRunReplacesTheFirstAndReadsTheBalancesWithoutIt)
{
    Opening("1102", "140000", "10");
    ASSERT_EQ(Run({{2, "14500"}, {3, "15000"}}), QString());
    const QStringList first = Rows(QStringLiteral("select JVID from JV where SOURCE = 'PE'"));
    ASSERT_EQ(first.size(), 1);
    ASSERT_EQ(Run({{2, "16000"}, {3, "15000"}}), QString());
    EXPECT_EQ(Questions, QStringList{PeriodEndText::DONE_BEFORE.Text()});
    // The voucher keeps its JVID when the month is run again; its contents are replaced.
    EXPECT_EQ(Rows(QStringLiteral("select JVID from JV where SOURCE = 'PE'")), first);
    // The old base is 140000 again, not the 145000 left by the first run; otherwise the difference
    // would be -15000 instead of -20000.
    EXPECT_EQ(RevaluationLines().mid(0, 3), (QStringList{"1102:160000:10", "1102:-140000:-10", "7101:-20000:-20000"}));
    EXPECT_EQ(RevaluationLines().size(), 12);
    // Opening 140000, plus 160000, minus 140000. Anything left from the first run would show up in
    // this sum.
    EXPECT_EQ(Rows(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where GLACCOUNT = '1102'")),
              QStringList{QStringLiteral("160000")});
}

TEST_F(RevaluationTest, DecliningARepeatedRunLeavesTheFirst)
{
    Opening("1102", "140000", "10");
    ASSERT_EQ(Run({{2, "14500"}}), QString());
    const QStringList before = RevaluationLines();
    // The changed rate of 16000 makes a wrongly executed run visible, since its lines would differ
    // from those saved before.
    EXPECT_EQ(Run({{2, "16000"}}, false), QStringLiteral("<abort>"));
    EXPECT_EQ(RevaluationLines(), before);
}

TEST_F(RevaluationTest, EarlierVouchersGoWhenNoAccountIsLeftToRevalue)
{
    Opening("1102", "140000", "10");
    ASSERT_EQ(Run({{2, "14500"}}), QString());
    // The account becomes a parent: accounts with sub-accounts are not revalued.
    Exec(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID, PARENTACCOUNT) "
                        "values ('1102.1', 'Bank USD sub', 3, 2, '1102')"));
    // The other three accounts that received lines move to the default currency, so together with
    // the new parent 1102 none of the four qualifies any more.
    for (const char* account : {"1202", "1502", "2102"})
        Exec(QStringLiteral("update GLACCNT set CURRENCYID = 1 where GLACCOUNT = '%1'").arg(QString::fromLatin1(account)));
    ASSERT_EQ(Run({{2, "16000"}}), QString());
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JV where SOURCE = 'PE'")), 0);
    EXPECT_EQ(RevaluationLines(), QStringList());
    // Back to the opening balance: the first run's effect on the ledger has gone along with its
    // voucher.
    EXPECT_EQ(Rows(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where GLACCOUNT = '1102'")),
              QStringList{QStringLiteral("140000")});
}

TEST_F(RevaluationTest, OnlyTheDefaultCurrencySkipsTheRevaluation)
{
    // Clearing DEFACCNT shows that gain or loss accounts are not required when there is nothing to
    // revalue; with foreign currencies present, a missing one is refused.
    Exec(QStringLiteral("delete from DEFACCNT"));
    Exec(QStringLiteral("update GLACCNT set CURRENCYID = 1"));
    Exec(QStringLiteral("delete from PERSONDATA"));
    Exec(QStringLiteral("delete from CURRENCY where CURRENCYID <> 1"));
    Opening("1101", "1000", "1000");
    ASSERT_EQ(Run({}), QString());
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JV")), 0);
}

TEST_F(RevaluationTest, RefusalsLeaveTheBooksAsTheyWere)
{
    Opening("1102", "140000", "10");
    const QStringList ledger = Ledger();
    struct Case {
        const char* Name;
        const char* Setup;
        QString Message;
    };
    const Case cases[] = {
        {"books starting after the month", "update COMPANY set STARTDATE = '2024-03-01'",
         Format(PeriodEndText::BEFORE_START_DATE.Text(), {FormatDateTime(QStringLiteral("mmmm yyyy"), EncodeDate(2024, 3, 1))})},
        {"no gain or loss account", "delete from DEFACCNT where NAME = '2 Realize Gain or Loss'",
         Format(PeriodEndText::DEFAULT_NOT_DEFINED.Text(), {PeriodEndText::GAIN_LOSS_KIND.Text(), PeriodEndText::CURRENCY.Text()})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Exec(QString::fromLatin1(c.Setup));
        EXPECT_EQ(Run({{2, "14500"}}), c.Message);
        EXPECT_EQ(Ledger(), ledger);
        EXPECT_EQ(Count(QStringLiteral("select count(*) from JV")), 0);
        // Both settings are restored after every case, so the next refusal comes from its own
        // setup alone. The statement below works whether or not the row was deleted, because it
        // matches on NAME.
        Exec(QStringLiteral("update COMPANY set STARTDATE = '2020-01-01'"));
        Exec(QStringLiteral("update or insert into DEFACCNT (NAME, GLACCOUNT) values ('2 Realize Gain or Loss', '7101') matching (NAME)"));
    }
    auto m = Module();
    // No currency has the number 99, so attaching a new module fails before any run. This stands
    // last because the setting is not put back.
    Exec(QStringLiteral("update COMPANY set DEFAULTCURRENCYID = 99"));
    auto other = std::make_unique<TdmPeriodEnd>(nullptr, nullptr, 1, Db.get());
    EXPECT_EQ(ErrorOf([&] { other->AttachDatabase(); }), PeriodEndText::NO_DEFAULT_CURRENCY.Text());
}

TEST_F(RevaluationTest, AFutureMonthIsAskedFor)
{
    Opening("1102", "140000", "10");
    auto m = Module();
    QStringList asked;
    m->OnMsgContinuePE = [&asked](QObject*, const QString& message, bool& go) {
        asked << message;
        go = false;
    };
    int year, month, day;
    DecodeDate(Date(), year, month, day);
    // The same month next year is in the future on whatever day the test runs. Run cannot be used
    // here, as it always processes January 2024.
    const TDateTime future = MonthEndDate(month, year + 1);
    EXPECT_EQ(ErrorOf([&] { m->ProcessPeriodEnd(nullptr, nullptr, future); }), QStringLiteral("<abort>"));
    EXPECT_EQ(asked, QStringList{PeriodEndText::NOT_END_OF_MONTH.Text()});
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JV")), 0);
}

// Balances too large for one voucher: the voucher that would pass the limit is finished and the
// next account begins a new one, also when the two together leave the range of an amount.
TEST_F(RevaluationTest, BalancesTooLargeForOneVoucherGoIntoTheNext)
{
    // 500 and 450 trillion each fit an amount, but their sum of 950 trillion exceeds the roughly
    // 922 trillion that a 64-bit value with four decimals can hold.
    Opening("1102", "500000000000000", "10");
    Opening("1202", "450000000000000", "10");
    ASSERT_EQ(Run({}), QString());
    // The first voucher holds only the three lines of 1102; the second takes 1202, 1502 and 2102,
    // three lines each. An account's lines are not split between vouchers.
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from JVDET d inner join JV j on j.JVID = d.JVID where j.SOURCE = 'PE' "
                                  "group by j.JVID order by j.JVID")),
              (QStringList{"3", "9"}));
    EXPECT_EQ(RevaluationLines().mid(0, 6),
              (QStringList{"1102:150000:10", "1102:-500000000000000:-10", "7101:499999999850000:499999999850000",
                           "1202:150000:10", "1202:-450000000000000:-10", "7201:449999999850000:449999999850000"}));
    // Run again, the two vouchers are filled again.
    const QStringList vouchers = Rows(QStringLiteral("select JVID from JV where SOURCE = 'PE' order by JVID"));
    const QStringList lines = RevaluationLines();
    // Rates are unchanged, so the repeat must reproduce the same lines under the same JVIDs, with
    // no voucher added or dropped.
    ASSERT_EQ(Run({}), QString());
    EXPECT_EQ(Rows(QStringLiteral("select JVID from JV where SOURCE = 'PE' order by JVID")), vouchers);
    EXPECT_EQ(RevaluationLines(), lines);
}
