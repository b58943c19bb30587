// The trading path's stock side: the second warehouse with a new item's opening stock in both,
// the transfer and the stock count, and the period end; and the read-back of what they stored.

#include "walk/TradingWalk.h"

#include "support/CompanyFixture.h"
#include "support/WalkSteps.h"

#include <QtCore/QDate>
#include <gtest/gtest.h>

using namespace testsupport;
using namespace testsupport::walktitles;

namespace tradingwalk {

namespace {

const QString ItemOpening = QStringLiteral("Saldo Awal Barang");

// Daftar > Persediaan (its s).
void ListInventoryMenu(TXClerk& clerk)
{
    OpenMenu(clerk, {QStringLiteral("d"), QStringLiteral("s")});
}

// One line of "Saldo Awal Barang": number and date as offered (Enter), the warehouse, the
// quantity and the unit cost, each taken with Enter, and Enter past the serial-number cell.
void OpeningLine(TXClerk& clerk, const QString& warehouse, const char* quantity, const char* cost)
{
    clerk.Press({QStringLiteral("Return"), QStringLiteral("Return")});
    clerk.Type(warehouse);
    clerk.Press(QStringLiteral("Return"));
    clerk.Type(QString::fromLatin1(quantity));
    clerk.Press(QStringLiteral("Return"));
    clerk.Type(QString::fromLatin1(cost));
    clerk.Press({QStringLiteral("Return"), QStringLiteral("Return")});
}

} // namespace

void SecondWarehouseAndOpeningStock(TXClerk& clerk, const QString& firstWarehouse)
{
    // Persiapan > Preferensi: the window opens in its page list; Down to "Fitur", Tab past
    // "Pakai Penjual" to "Multi Gudang", Space ticks it, OK (Alt+O).
    ASSERT_TRUE(clerk.ActivateStarting(MainWindow)) << ShownTitles(clerk);
    OpenMenu(clerk, {QStringLiteral("p"), QStringLiteral("r")});
    clerk.Press({QStringLiteral("Down"), QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("space")});
    clerk.Shot(QStringLiteral("preferences-multi-warehouse"));
    clerk.Press(QStringLiteral("alt+o"));

    // Daftar > Persediaan > Gudang (its g), Baru (Alt+R): the name, Tab, the address, Ctrl+S.
    ListInventoryMenu(clerk);
    clerk.Press(QStringLiteral("g"));
    clerk.Shot(QStringLiteral("warehouse-list"));
    clerk.Press(QStringLiteral("alt+r"));
    clerk.Type(QStringLiteral("Gudang Cabang"));
    clerk.Press(QStringLiteral("Tab"));
    clerk.Type(QStringLiteral("Jl. Kaligawe 3"));
    clerk.Shot(QStringLiteral("warehouse-card"));
    clerk.Press(QStringLiteral("ctrl+s"));
    clerk.Shot(QStringLiteral("warehouse-saved"));

    // Daftar > Barang (its b), Baru: the number as proposed (Enter),
    // the description, Satuan (Alt+S); on the page "Penjualan/Pembelian" (Ctrl+Tab) Harga Jual
    // Bawaan (Alt+R); back on "Umum" (Ctrl+Shift+Tab) the button "..." beside Gudang SA (Alt+G,
    // Tab, Space) opens the opening balance's lines, OK (Alt+O); Ctrl+S on the card posts them.
    ASSERT_TRUE(clerk.ActivateStarting(MainWindow)) << ShownTitles(clerk);
    OpenMenu(clerk, {QStringLiteral("d"), QStringLiteral("b")});
    clerk.Press(QStringLiteral("alt+r"));
    ASSERT_TRUE(clerk.WaitForWindow(NewItemTitle)) << ShownTitles(clerk);
    clerk.WaitUntilIdle(QStringLiteral("the window shown"));
    clerk.Press(QStringLiteral("Return"));
    clerk.Type(QStringLiteral("Teh Celup"));
    clerk.Press(QStringLiteral("alt+s"));
    clerk.Type(QStringLiteral("BOX"));
    clerk.Press({QStringLiteral("Tab"), QStringLiteral("ctrl+Tab"), QStringLiteral("alt+r")});
    clerk.Type(QStringLiteral("30000"));
    clerk.Press({QStringLiteral("Tab"), QStringLiteral("ctrl+shift+Tab"), QStringLiteral("alt+g"), QStringLiteral("Tab"),
                 QStringLiteral("space")});
    ASSERT_TRUE(clerk.WaitForWindow(ItemOpening)) << ShownTitles(clerk);
    clerk.WaitUntilIdle(QStringLiteral("the window shown"));
    OpeningLine(clerk, firstWarehouse, "10", "20000");
    OpeningLine(clerk, QStringLiteral("Gudang Cabang"), "15", "21000");
    clerk.Shot(QStringLiteral("item-opening-balance"));
    clerk.Press(QStringLiteral("alt+o"));
    ASSERT_TRUE(clerk.WaitUntilGone(ItemOpening)) << ShownTitles(clerk);
    clerk.WaitUntilIdle(QStringLiteral("the window shown"));
    clerk.Shot(QStringLiteral("item-card"));
    // The card is titled by its item's number once it has a description.
    const QString card = clerk.ActiveTitle();
    ASSERT_FALSE(card.isEmpty() || card == NewItemTitle) << ShownTitles(clerk);
    clerk.Press(QStringLiteral("ctrl+s"));
    ASSERT_TRUE(clerk.WaitUntilGone(card)) << ShownTitles(clerk);
    clerk.WaitUntilIdle(QStringLiteral("the window shown"));
    clerk.Shot(QStringLiteral("item-saved"));
}

void TransferAndStockCount(TXClerk& clerk)
{
    // Aktivitas > Persediaan (its s) > Pemindahan Barang (its m).
    ASSERT_TRUE(clerk.ActivateStarting(MainWindow)) << ShownTitles(clerk);
    OpenMenu(clerk, {QStringLiteral("a"), QStringLiteral("s"), QStringLiteral("m")});
    clerk.Shot(QStringLiteral("transfer-new"));
    // The number has the keyboard: Tab past the date to "Pindah Dari" (Home: the first
    // warehouse), Tab to "Pindah Ke" (G: Gudang Cabang), Tab past the template, the two
    // addresses and the description into the grid: the sugar's number, Tab (the line takes the
    // item), past its description to the quantity; Ctrl+S.
    clerk.Press({QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("Home"), QStringLiteral("Tab")});
    clerk.Type(QStringLiteral("G"));
    clerk.Press({QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("Tab"),
                 QStringLiteral("Tab")});
    clerk.Type(QStringLiteral("2"));
    clerk.Press(QStringLiteral("Tab"));
    clerk.Press(QStringLiteral("Tab"));
    clerk.Type(QStringLiteral("10"));
    clerk.Shot(QStringLiteral("transfer-lines"));
    clerk.Press(QStringLiteral("ctrl+s"));
    clerk.Shot(QStringLiteral("transfer-saved"));

    // Aktivitas > Persediaan > Stok Opname (its s): the date has the
    // keyboard; Tab to "Pencatat", the collector, Tab to "Gudang" (Home: the first warehouse),
    // Tab past the import's file, separators and button and the page tab into the grid: the
    // coffee's number, Tab, the quantity counted, Enter; Ctrl+S.
    ASSERT_TRUE(clerk.ActivateStarting(MainWindow)) << ShownTitles(clerk);
    OpenMenu(clerk, {QStringLiteral("a"), QStringLiteral("s"), QStringLiteral("s")});
    clerk.Shot(QStringLiteral("stock-count-new"));
    clerk.Press(QStringLiteral("Tab"));
    clerk.Type(QStringLiteral("Budi"));
    clerk.Press({QStringLiteral("Tab"), QStringLiteral("Home")});
    for (int field = 0; field < 8; ++field)
        clerk.Press(QStringLiteral("Tab"));
    clerk.Type(QStringLiteral("1"));
    clerk.Press(QStringLiteral("Tab"));
    clerk.Type(QStringLiteral("23"));
    clerk.Press(QStringLiteral("Return"));
    clerk.Shot(QStringLiteral("stock-count-lines"));
    clerk.Press(QStringLiteral("ctrl+s"));
    clerk.Shot(QStringLiteral("stock-count-saved"));
    // Jendela > Tutup Semua: the saved documents' pages hold buttons with the menu bar's keys
    // (Baru's b would be taken before Berkas).
    OpenMenu(clerk, {QStringLiteral("j"), QStringLiteral("s")});
}

void PeriodEnd(TXClerk& clerk)
{
    PeriodEndOf(clerk, QDate::currentDate());
}

void PeriodEndOf(TXClerk& clerk, const QDate& month)
{
    // Aktivitas > Periodik (its o) > Akhir Periode (its a): the period list
    // has the keyboard; Home is January, Down for each month after it; Tab, the year in two
    // digits, Tab, OK (Alt+O); before the month's last day the question whether to go on: Ya;
    // "Akhir periode selesai": OK (Enter), and the window closes.
    const QDate lastDay(month.year(), month.month(), month.daysInMonth());
    ASSERT_TRUE(clerk.ActivateStarting(MainWindow)) << ShownTitles(clerk);
    OpenMenu(clerk, {QStringLiteral("a"), QStringLiteral("o"), QStringLiteral("a")});
    ASSERT_TRUE(clerk.WaitForWindow(QStringLiteral("Akhir Periode"))) << ShownTitles(clerk);
    clerk.WaitUntilIdle(QStringLiteral("the window shown"));
    clerk.Press(QStringLiteral("Home"));
    for (int m = 1; m < month.month(); ++m)
        clerk.Press(QStringLiteral("Down"));
    clerk.Press({QStringLiteral("Tab"), QStringLiteral("ctrl+a")});
    clerk.Type(QString::number(month.year() % 100));
    clerk.Press(QStringLiteral("Tab"));
    clerk.Shot(QStringLiteral("period-end"));
    clerk.Press(QStringLiteral("alt+o"));
    if (QDate::currentDate() < lastDay) {
        ASSERT_TRUE(clerk.WaitForWindow(Confirmation)) << ShownTitles(clerk);
        clerk.Shot(QStringLiteral("period-end-question"));
        clerk.Press(QStringLiteral("y"));
    }
    ASSERT_TRUE(clerk.WaitForWindow(QStringLiteral("Informasi"), 120000)) << ShownTitles(clerk);
    clerk.Shot(QStringLiteral("period-end-done"));
    clerk.Press(QStringLiteral("Return"));
    ASSERT_TRUE(clerk.WaitUntilGone(QStringLiteral("Akhir Periode"))) << ShownTitles(clerk);
    clerk.WaitUntilIdle(QStringLiteral("the window shown"));
}

QMap<QString, Currency> StockPerWarehouse(const QString& company)
{
    QMap<QString, Currency> stock = AmountsByKey(
        company, QStringLiteral("select i.ITEMDESCRIPTION || '@' || w.NAME, h.QUANTITY from ITEMHIST h join ITEM i on i.ITEMNO = "
                                "h.ITEMNO join WAREHS w on w.WAREHOUSEID = h.WAREHOUSEID"));
    const QMap<QString, Currency> moved = AmountsByKey(
        company, QStringLiteral("select i.ITEMDESCRIPTION || '@' || w.NAME, d.QUANTITY * coalesce(nullif(d.UNITRATIO, 0), 1) * "
                                "(case when w.WAREHOUSEID = t.TOWHID then 1 else -1 end) from WTRANDET d join WTRAN t on "
                                "t.TRANSFERID = d.TRANSFERID join WAREHS w on w.WAREHOUSEID in (t.FROMWHID, t.TOWHID) "
                                "join ITEM i on i.ITEMNO = d.ITEMNO"));
    for (auto it = moved.begin(); it != moved.end(); ++it)
        stock[it.key()] += it.value();
    for (auto it = stock.begin(); it != stock.end();)
        it = it.value() == Currency() ? stock.erase(it) : std::next(it);
    return stock;
}

void CheckStockSide(const QString& company, const QMap<QString, Currency>& movedByOthers, bool afterTransferAndCount)
{
    const QString first = RowsOnFile(company, QStringLiteral("select NAME from WAREHS order by WAREHOUSEID")).value(0);
    const QString branch = QStringLiteral("Gudang Cabang");
    EXPECT_EQ(RowsOnFile(company, QStringLiteral("select count(*) from WAREHS where NAME = 'Gudang Cabang'")), QStringList{"1"});
    EXPECT_EQ(RowsOnFile(company, QStringLiteral("select substring(RESERVED1 from 1 for 1) from COMPANY")), QStringList{"1"});

    // the opening stock of the new item, line by line: its history per warehouse at its cost
    EXPECT_EQ(RowsOnFile(company, QStringLiteral("select w.NAME || '|' || cast(h.QUANTITY as integer) || '|' || cast(h.COST as "
                                                 "integer) from ITEMHIST h join ITEM i on i.ITEMNO = h.ITEMNO join WAREHS w on "
                                                 "w.WAREHOUSEID = h.WAREHOUSEID where i.ITEMDESCRIPTION = 'Teh Celup' and "
                                                 "h.TXTYPE = 'A' order by h.QUANTITY")),
              (QStringList{first + QStringLiteral("|10|20000"), branch + QStringLiteral("|15|21000")}));
    EXPECT_EQ(RowsOnFile(company, QStringLiteral("select UNIT1 || '|' || cast(UNITPRICE as integer) from ITEM where "
                                                 "ITEMDESCRIPTION = 'Teh Celup'")),
              QStringList{QStringLiteral("BOX|30000")});

    // the stock per warehouse: what the wizard and the new card brought in, what the other parts
    // of the path moved, the transfer of ten kilos of sugar and the coffee counted at 23
    QMap<QString, Currency> expected{{QStringLiteral("Kopi Bubuk@") + first, Currency(10)},
                                     {QStringLiteral("Gula Pasir@") + first, Currency(40)},
                                     {QStringLiteral("Teh Celup@") + first, Currency(10)},
                                     {QStringLiteral("Teh Celup@") + branch, Currency(15)}};
    for (auto it = movedByOthers.begin(); it != movedByOthers.end(); ++it)
        expected[it.key()] += it.value();
    const Currency coffeeBeforeCount = expected.value(QStringLiteral("Kopi Bubuk@") + first);
    if (afterTransferAndCount) {
        expected[QStringLiteral("Gula Pasir@") + first] -= Currency(10);
        expected[QStringLiteral("Gula Pasir@") + branch] += Currency(10);
        expected[QStringLiteral("Kopi Bubuk@") + first] = Currency(23);
    }
    for (auto it = expected.begin(); it != expected.end();)
        it = it.value() == Currency() ? expected.erase(it) : std::next(it);
    EXPECT_EQ(StockPerWarehouse(company), expected);

    if (!afterTransferAndCount)
        return;
    // the count's difference: what was counted less what the books held
    EXPECT_EQ(AmountsByKey(company, QStringLiteral("select o.COLECTOR || '@' || w.NAME || ':' || i.ITEMDESCRIPTION, d.QTYDIFFERENCE "
                                                   "from STOCKOPNAME o join WAREHS w on w.WAREHOUSEID = o.WAREHOUSEID join "
                                                   "STOCKOPNAMEDETAIL s on s.ID = o.ID join ITADJDET d on d.ITEMADJID = s.ADJID "
                                                   "join ITEM i on i.ITEMNO = d.ITEMNO")),
              (QMap<QString, Currency>{{QStringLiteral("Budi@") + first + QStringLiteral(":Kopi Bubuk"), Currency(23) - coffeeBeforeCount}}));
    // the period end of this month, and every voucher balanced
    const QDate today = QDate::currentDate();
    EXPECT_EQ(RowsOnFile(company, QStringLiteral("select count(*) from PERIOD_END where PERIOD = %1 and TAHUN = %2")
                                      .arg(today.month())
                                      .arg(today.year())),
              QStringList{"1"});
    EXPECT_EQ(RowsOnFile(company, QStringLiteral("select GLHISTID || ':' || sum(BASEAMOUNT) from GLHIST group by GLHISTID having "
                                                 "sum(BASEAMOUNT) <> 0")),
              QStringList());
}

} // namespace tradingwalk
