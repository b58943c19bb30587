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
#include "walk/TradingWalk.h"
#include "walk/WalkCompany.h"

#include "rtl/Currency.h"

#include <QtCore/QDate>
#include <QtCore/QMap>
#include <gtest/gtest.h>

using namespace testsupport;
using namespace testsupport::walktitles;
using walkcompany::Typed;

class AssetWalk : public TWalkTest {
protected:
    AssetWalk() : TWalkTest(QStringLiteral("aktiva.gdb")) {}
    QStringList Rows(const QString& sql) const { return RowsOnFile(Company(), sql); }
};

namespace {

const QString AssetCard = QStringLiteral("Aktiva Tetap");
const QString DateForm = QStringLiteral("Formulir Tanggal");
const QString RevaluationWindow = QStringLiteral("Revaluasi Aktiva Tetap");

// The month the van is bought in (its first day), and the three month ends after it.
QDate BoughtOn()
{
    const QDate today = QDate::currentDate();
    return {today.year(), today.month(), 1};
}

// The list of the box with the keyboard, opened with Alt+Down: the keys that move to the entry,
// Enter.
void ChooseInList(TXClerk& clerk, const QStringList& toEntry)
{
    clerk.Press(QStringLiteral("alt+Down"));
    clerk.Press(toEntry + QStringList{QStringLiteral("Return")});
}

// The entry that many lines below the list's first.
void PickFromList(TXClerk& clerk, int linesDown)
{
    ChooseInList(clerk, QStringList(linesDown, QStringLiteral("Down")));
}

// The same in the next box (Tab).
void NextBoxFromList(TXClerk& clerk, const QStringList& toEntry)
{
    clerk.Press(QStringLiteral("Tab"));
    ChooseInList(clerk, toEntry);
}

// The card's command of that key and the dialog of that title it opens.
void OpenDialog(TXClerk& clerk, const QString& key, const QString& title)
{
    clerk.Press(key);
    ASSERT_TRUE(clerk.WaitForWindow(title)) << ShownTitles(clerk);
    clerk.WaitUntilIdle(QStringLiteral("the window shown"));
}

// Aktivitas > Aktiva Tetap Baru (its B): a new card with the keyboard in it.
void NewAssetCard(TXClerk& clerk)
{
    ASSERT_TRUE(clerk.Activate(MainWindow)) << ShownTitles(clerk);
    OpenMenu(clerk, {QStringLiteral("a"), QStringLiteral("b")});
}

// A new card, then Sebelumnya (Alt+B): the card of the van.
void OpenTheVan(TXClerk& clerk)
{
    ASSERT_NO_FATAL_FAILURE(NewAssetCard(clerk));
    clerk.Press(QStringLiteral("alt+b"));
    clerk.Shot(QStringLiteral("van-card"));
}

// The van: type "Kendaraan" made from the type list's "<Tipe Aktiva Tetap Baru>" with its fiscal
// type "Kelompok 1" (straight line, 4 years) from the fiscal list's "<Aktiva Fiskal Baru>"; two
// vans bought on the month's first day, 4 years by straight line on the accounts of vehicles;
// 40,000,000 from Kas and 80,000,000 from Bank; Ctrl+S with the amount's cell still open.
void BuyTheVan(TXClerk& clerk)
{
    ASSERT_NO_FATAL_FAILURE(NewAssetCard(clerk));
    // Tipe Aktiva (Alt+T), its list, the entry for a new type: the type card.
    clerk.Press(QStringLiteral("alt+t"));
    PickFromList(clerk, 0);
    clerk.Type(QStringLiteral("Kendaraan"));
    clerk.Press({QStringLiteral("Tab"), QStringLiteral("alt+f")});
    PickFromList(clerk, 0);
    // The fiscal type's card: name, method (Metode Garis Lurus, the second), life; OK (Alt+O).
    clerk.Type(QStringLiteral("Kelompok 1"));
    clerk.Press(QStringLiteral("Tab"));
    PickFromList(clerk, 1);
    clerk.Press(QStringLiteral("Tab"));
    clerk.Type(QStringLiteral("4"));
    clerk.Press(QStringLiteral("Tab"));
    clerk.Shot(QStringLiteral("fiscal-type-card"));
    clerk.Press(QStringLiteral("alt+o"));
    clerk.Shot(QStringLiteral("type-card"));
    clerk.Press(QStringLiteral("alt+o"));

    // The dates (Tanggal Perolehan, Alt+R, and the usage date after it), the description and
    // the quantity.
    const QString bought = Typed(BoughtOn());
    clerk.Press({QStringLiteral("alt+r"), QStringLiteral("ctrl+a")});
    clerk.Type(bought);
    clerk.Press({QStringLiteral("Tab"), QStringLiteral("ctrl+a")});
    clerk.Type(bought);
    clerk.Press(QStringLiteral("Tab"));
    clerk.Type(QStringLiteral("Mobil boks"));
    clerk.Press({QStringLiteral("Tab"), QStringLiteral("ctrl+a")});
    clerk.Type(QStringLiteral("2"));
    // Umum: the years two boxes before Metode Penyusutan (Alt+N), the method, and the three
    // accounts (Akun Aktiva, Alt+V, and the two after it) from their lists.
    clerk.Press({QStringLiteral("alt+n"), QStringLiteral("shift+Tab"), QStringLiteral("shift+Tab"), QStringLiteral("ctrl+a")});
    clerk.Type(QStringLiteral("4"));
    clerk.Press(QStringLiteral("alt+n"));
    PickFromList(clerk, 1);
    clerk.Press(QStringLiteral("alt+v"));
    PickFromList(clerk, 3); // Kendaraan
    clerk.Press(QStringLiteral("Tab"));
    PickFromList(clerk, 2); // Akumulasi Penyusutan Kendaraan
    clerk.Press(QStringLiteral("Tab"));
    PickFromList(clerk, 7); // Beban Penyusutan
    clerk.Shot(QStringLiteral("van-general"));
    // Pengeluaran (Alt+P): the grid, a new line (Ctrl+Insert), the account, Tab past the date
    // and the description the account gives, the amount; Enter for the next line.
    clerk.Press({QStringLiteral("alt+p"), QStringLiteral("Tab"), QStringLiteral("ctrl+Insert")});
    clerk.Type(QStringLiteral("110101"));
    clerk.Press({QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("Tab")});
    clerk.Type(QStringLiteral("40000000"));
    clerk.Press(QStringLiteral("Return"));
    clerk.Type(QStringLiteral("110102"));
    clerk.Press({QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("Tab")});
    clerk.Type(QStringLiteral("80000000"));
    clerk.Shot(QStringLiteral("van-expenditures"));
    clerk.Press(QStringLiteral("ctrl+s"));
    clerk.Shot(QStringLiteral("van-saved"));
}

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

// Lepas (Alt+L): on the date offered, one of the two vans sold for 60,000,000 into Bank, the
// gain or loss on Pendapatan Bunga Bank (the list's last); Ya (Alt+Y).
void SellOneVan(TXClerk& clerk)
{
    ASSERT_NO_FATAL_FAILURE(OpenDialog(clerk, QStringLiteral("alt+l"), AssetCard));
    NextBoxFromList(clerk, {QStringLiteral("End")});
    // Kuantitas: the two offered made one.
    clerk.Press({QStringLiteral("Tab"), QStringLiteral("End"), QStringLiteral("BackSpace")});
    clerk.Type(QStringLiteral("1"));
    // Penjualan Aktiva ticked, the price, the account it is paid into (Bank, the list's first).
    clerk.Press({QStringLiteral("Tab"), QStringLiteral("space"), QStringLiteral("Tab"), QStringLiteral("ctrl+a")});
    clerk.Type(QStringLiteral("60000000"));
    NextBoxFromList(clerk, {QStringLiteral("Home")});
    clerk.Shot(QStringLiteral("disposal"));
    clerk.Press(QStringLiteral("alt+y"));
    ASSERT_TRUE(clerk.WaitUntilGone(AssetCard)) << ShownTitles(clerk);
    clerk.WaitUntilIdle(QStringLiteral("the window shown"));
    clerk.Shot(QStringLiteral("disposed"));
}

} // namespace

TEST_F(AssetWalk, AVanIsBoughtDepreciatedChangedRevaluedAndHalfSoldAndItsAccountsAgreeWithItsLedger)
{
    using namespace tradingwalk;
    TXDisplay display(WalkScreenSize());
    TRealProgram program(display, Home());
    TXClerk clerk(display, WalkShotFolder(QStringLiteral("asset")));
    ASSERT_NO_FATAL_FAILURE(CreateCompanyAndSignIn(clerk, Company()));
    ASSERT_TRUE(clerk.Activate(MainWindow));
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
