// A fixed asset's life in the real program, keys only: the built `kestrova` on a display of its
// own with a new installation's settings, a company made through File > New with the quick
// setup's chart of accounts; Aktivitas > Aktiva Tetap Baru makes a van with its type (and the
// type's fiscal type) made through the "<... Baru>" entries of the lists, bought with two
// expenditure lines; three month ends depreciate it; its life is changed on a date, it is
// revalued and half of it is sold. The closed company file is then read back: every account of
// the asset holds only the asset's ledger rows, the balance table agrees with the ledger, the
// first months are the straight line's, and every voucher balances. The screenshots stay in
// walk-shots/asset.

#include "support/CompanyFixture.h"
#include "support/QStringPrint.h"
#include "support/RealProgram.h"
#include "support/WalkSteps.h"
#include "walk/AssetWalk.h"
#include "walk/TradingWalk.h"
#include "walk/WalkCompany.h"

#include "rtl/Currency.h"

#include <QtCore/QDate>
#include <QtCore/QMap>
#include <gtest/gtest.h>

using namespace testsupport;
using namespace testsupport::walktitles;
using walkcompany::Typed;
using namespace assetwalk;

class AssetWalk : public TWalkTest {
protected:
    AssetWalk() : TWalkTest(QStringLiteral("aktiva.gdb")) {}
    QStringList Rows(const QString& sql) const { return RowsOnFile(Company(), sql); }
};

namespace {

const QString DateForm = QStringLiteral("Formulir Tanggal");
const QString RevaluationWindow = QStringLiteral("Revaluasi Aktiva Tetap");

// On the van's card: five years typed over the four; Konfirmasi "Apakah Anda ingin mengubah
// 1000 ?" OK; the change date asked; Ya (Alt+Y); Ctrl+S.
void ChangeTheLife(TXClerk& clerk, const QDate& on)
{
    clerk.Press({QStringLiteral("alt+n"), QStringLiteral("shift+Tab"), QStringLiteral("shift+Tab"), QStringLiteral("ctrl+a")});
    clerk.Type(QStringLiteral("5"));
    ASSERT_TRUE(clerk.WaitForWindow(Confirmation)) << ShownTitles(clerk);
    clerk.Shot(QStringLiteral("edit-question"));
    clerk.Press(QStringLiteral("Return"));
    ASSERT_TRUE(clerk.WaitForWindow(DateForm)) << ShownTitles(clerk);
    clerk.Press(QStringLiteral("ctrl+a"));
    clerk.Type(Typed(on));
    clerk.Shot(QStringLiteral("change-date"));
    clerk.Press(QStringLiteral("alt+y"));
    ASSERT_TRUE(clerk.WaitUntilGone(DateForm)) << ShownTitles(clerk);
    ASSERT_TRUE(clerk.WaitUntilGone(Confirmation)) << ShownTitles(clerk);
    clerk.Press(QStringLiteral("ctrl+s"));
    clerk.Shot(QStringLiteral("life-saved"));
}

// Revaluasi (Alt+E): on the date offered, the van revalued at 130,000,000 with the gain to
// Pendapatan Bunga Bank (the one before the list's last), the life and method offered; OK.
void Revalue(TXClerk& clerk)
{
    ASSERT_NO_FATAL_FAILURE(OpenDialog(clerk, QStringLiteral("alt+e"), RevaluationWindow));
    clerk.Press({QStringLiteral("Tab"), QStringLiteral("ctrl+a")});
    clerk.Type(QStringLiteral("130000000"));
    NextBoxFromList(clerk, {QStringLiteral("End"), QStringLiteral("Up")});
    clerk.Shot(QStringLiteral("revaluation"));
    clerk.Press(QStringLiteral("alt+o"));
    ASSERT_TRUE(clerk.WaitUntilGone(RevaluationWindow)) << ShownTitles(clerk);
    clerk.WaitUntilIdle(QStringLiteral("the window shown"));
    clerk.Shot(QStringLiteral("revalued"));
}

} // namespace

TEST_F(AssetWalk, AVanIsBoughtDepreciatedChangedRevaluedAndHalfSoldAndItsAccountsAgreeWithItsLedger)
{
    using namespace tradingwalk;
    TXDisplay display(WalkScreenSize());
    TRealProgram program(display, Home());
    TXClerk clerk(display, WalkShotFolder(QStringLiteral("asset")));
    ASSERT_NO_FATAL_FAILURE(CreateCompanyAndSignIn(clerk, Company()));
    ASSERT_TRUE(clerk.ActivateStarting(MainWindow));
    clerk.Press({QStringLiteral("alt+j"), QStringLiteral("s")});
    ASSERT_NO_FATAL_FAILURE(walkcompany::StandardDataQuickSetup(clerk, QStringLiteral("PT Aktiva Jaya")));
    ASSERT_NO_FATAL_FAILURE(BuyTheVan(clerk));
    ASSERT_NO_FATAL_FAILURE(CloseWindowsThroughMenuBar(clerk));
    const QDate bought = BoughtOn();
    for (int month = 0; month < 3; ++month)
        ASSERT_NO_FATAL_FAILURE(PeriodEndOf(clerk, bought.addMonths(month)));
    ASSERT_NO_FATAL_FAILURE(OpenTheVan(clerk));
    ASSERT_NO_FATAL_FAILURE(ChangeTheLife(clerk, bought.addMonths(3)));
    ASSERT_NO_FATAL_FAILURE(Revalue(clerk));
    // A revalued card takes no more changes until it is opened again.
    ASSERT_NO_FATAL_FAILURE(CloseWindowsThroughMenuBar(clerk));
    ASSERT_NO_FATAL_FAILURE(OpenTheVan(clerk));
    ASSERT_NO_FATAL_FAILURE(SellOneVan(clerk));
    ASSERT_NO_FATAL_FAILURE(CloseWindowsThroughMenuBar(clerk));
    ASSERT_NO_FATAL_FAILURE(LeaveThroughFileExit(clerk, program));

    // ---- the van, its type and fiscal type as typed
    EXPECT_EQ(Rows(QStringLiteral("select a.ASSETCODE || '|' || a.ASSETNAME || '|' || t.FATYPEDESC || '|' || f.FAFISDESC || '|' || "
                                  "a.PURCHASEDATE || '|' || a.ASSETACC || '|' || a.ACMDEPRACC || '|' || a.DEPREXPACC from FIXASSET a "
                                  "join FASETTYP t on t.ASSETTYPE = a.ASSETTYPE join FAFISCAL f on f.ASSETFISTYPE = t.AFISTYPEID")),
              QStringList{QStringLiteral("1000|Mobil boks|Kendaraan|Kelompok 1|%1|120103|120203|610106").arg(bought.toString(Qt::ISODate))});
    const QString asset = Rows(QStringLiteral("select ASSETID from FIXASSET")).value(0);
    ASSERT_FALSE(asset.isEmpty());
    EXPECT_EQ(Rows(QStringLiteral("select SEQ || '|' || GLACCOUNT || '|' || cast(GLAMOUNT as bigint) from FASETDET where ASSETID = %1 "
                                  "and SEQ < 2 order by SEQ").arg(asset)),
              (QStringList{QStringLiteral("0|110101|40000000"), QStringLiteral("1|110102|80000000")}));

    // ---- the acquisition journal: the cost on the asset account, the two lines paid out
    EXPECT_EQ(tradingwalk::AmountsByKey(Company(), QStringLiteral("select GLACCOUNT, BASEAMOUNT from GLHIST where SOURCE = 'FA' and "
                                                                  "TRANSTYPE = 'ACQ' and TRANSDATE = '%1'")
                                                       .arg(bought.toString(Qt::ISODate))),
              (QMap<QString, Currency>{{QStringLiteral("120103"), Currency(120000000)},
                                       {QStringLiteral("110101"), -Currency(40000000)},
                                       {QStringLiteral("110102"), -Currency(80000000)}}));
    // ---- the three month ends: one voucher each, on the month's last day, the straight line's
    // month (120,000,000 over 48 months) from the expense to the accumulated depreciation
    QStringList monthEnds;
    for (int month = 0; month < 3; ++month) {
        const QDate m = bought.addMonths(month);
        monthEnds << QStringLiteral("%1|610106|2500000").arg(QDate(m.year(), m.month(), m.daysInMonth()).toString(Qt::ISODate))
                  << QStringLiteral("%1|120203|-2500000").arg(QDate(m.year(), m.month(), m.daysInMonth()).toString(Qt::ISODate));
    }
    EXPECT_EQ(Rows(QStringLiteral("select h.TRANSDATE || '|' || h.GLACCOUNT || '|' || cast(h.BASEAMOUNT as bigint) from GLHIST h join "
                                  "JV j on j.GLHISTID = h.GLHISTID where j.SOURCE = 'PE' and j.TRANSTYPE = 'DPR' and h.FASSETID = %1 "
                                  "order by h.TRANSDATE, h.BASEAMOUNT desc").arg(asset)),
              monthEnds)
        << Rows(QStringLiteral("select SOURCE || '/' || TRANSTYPE || '|' || TRANSDATE || '|' || GLACCOUNT || '|' || BASEAMOUNT from GLHIST "
                               "order by GLHISTID, SEQ")).join(u'\n').toStdString();

    // ---- the life changed on its date (the change history keeps the four years), the
    // revaluation stored, one of the two vans disposed of and sold
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from FACHANGES where ASSETID = %1 and OLDVALUE = '48' and CHANGEDATE = '%2'")
                       .arg(asset, bought.addMonths(3).toString(Qt::ISODate))),
              QStringList{QStringLiteral("1")});
    EXPECT_EQ(Rows(QStringLiteral("select cast(AMOUNT as bigint) || '|' || GAINORLOSSACNT from FAREVALUATION where ASSETID = %1").arg(asset)),
              QStringList{QStringLiteral("130000000|810101")});
    EXPECT_EQ(Rows(QStringLiteral("select cast(sum(QUANTITY) as integer) from FADISPOSED where ASSETID = %1").arg(asset)),
              QStringList{QStringLiteral("1")});
    // the disposal: half the revalued cost (nothing depreciated since the revaluation) leaves the
    // asset account, the price comes into the bank, the loss is the difference
    EXPECT_EQ(tradingwalk::AmountsByKey(Company(), QStringLiteral("select GLACCOUNT, BASEAMOUNT from GLHIST where SOURCE = 'FA' and "
                                                                  "TRANSTYPE = 'DIS'")),
              (QMap<QString, Currency>{{QStringLiteral("120103"), -Currency(65000000)},
                                       {QStringLiteral("110102"), Currency(60000000)},
                                       {QStringLiteral("810101"), Currency(5000000)}}));
    // the revaluation: the three months' depreciation taken back and the cost raised to
    // 130,000,000, both against the gain account
    EXPECT_EQ(AmountsByKey(Company(), QStringLiteral("select GLACCOUNT, BASEAMOUNT from GLHIST where GLHISTID in (select GLHISTID from "
                                                     "GLHIST where FASSETID = %1 and TRANSDATE = '%2') and not (SOURCE = 'FA' and "
                                                     "TRANSTYPE = 'DIS')")
                                          .arg(asset, bought.addMonths(3).toString(Qt::ISODate))),
              (QMap<QString, Currency>{{QStringLiteral("120203"), Currency(7500000)},
                                       {QStringLiteral("120103"), Currency(10000000)},
                                       {QStringLiteral("810101"), -Currency(17500000)}}));

    // ---- each of the van's accounts holds the van's ledger rows and no others, and its balance
    // in the balance table is the plain sum of them
    for (const char* column : {"ASSETACC", "ACMDEPRACC", "DEPREXPACC"}) {
        const QString account = Rows(QStringLiteral("select %1 from FIXASSET where ASSETID = %2").arg(QLatin1String(column), asset)).value(0);
        const QString ofTheVan = Rows(QStringLiteral("select coalesce(sum(BASEAMOUNT), 0) from GLHIST where GLACCOUNT = '%1' and "
                                                     "FASSETID = %2").arg(account, asset)).value(0);
        EXPECT_EQ(Rows(QStringLiteral("select coalesce(sum(BASEAMOUNT), 0) from GLHIST where GLACCOUNT = '%1'").arg(account)),
                  QStringList{ofTheVan}) << column;
        QStringList periods;
        for (int period = 1; period <= 12; ++period)
            periods << QStringLiteral("select BASEAMOUNT%1 from GLACTUAL where ACTUALBUDGET = 'A' and GLACCOUNT = '%2'").arg(period).arg(account);
        Currency balance;
        for (const QString& row : Rows(periods.join(QStringLiteral(" union all "))))
            balance += Currency::FromString(row);
        EXPECT_EQ(balance, Currency::FromString(ofTheVan)) << column;
    }

    // ---- every voucher balances
    EXPECT_EQ(Rows(QStringLiteral("select GLHISTID || ':' || sum(BASEAMOUNT) from GLHIST group by GLHISTID having sum(BASEAMOUNT) <> 0")),
              QStringList());
}
