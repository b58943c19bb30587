// Production in the real program, keys and clicks: the built `kestrova` on a display of its own
// with a new installation's settings and the product switches turned on in its settings file, a
// company made through File > New whose quick setup puts teak and glue in stock; two accounts,
// the manufacturing module with its default accounts, the materials made raw materials and a
// wardrobe made a finished good; a bill of materials of the two materials; a work order of two
// wardrobes; a material release and a product result of its job; the product and material
// status printed. The closed company file is then read back: every quantity against plain sums
// over the item history, the inventory, work-in-process and variance accounts against plain
// sums over the ledger, every voucher balanced. The screenshots stay in walk-shots/production.

#include "support/CompanyFixture.h"
#include "support/RealProgram.h"
#include "support/WalkSteps.h"
#include "walk/FeatureWalk.h"
#include "walk/WalkCompany.h"

#include "rtl/Currency.h"

#include <gtest/gtest.h>

#include <functional>

#include <iostream>

using namespace testsupport;
using namespace testsupport::walktitles;
using namespace featurewalk;

class ProductionWalk : public TWalkTest {
protected:
    ProductionWalk() : TWalkTest(QStringLiteral("produksi.gdb")) {}
    QStringList Rows(const QString& sql) const { return RowsOnFile(Company(), sql); }
    Currency Sum(const QString& sql) const { return SumOnFile(Company(), sql); }
};

namespace {

const QString ItemSearch = QStringLiteral("Barang");

// The cards made below take the numbers offered after the quick setup's general item: MISC1 the
// teak, MISC2 the glue, MISC3 the wardrobe.
constexpr const char* Wardrobe = "MISC3";

// Points of the pages a clerk clicks.
// Daftar Bahan (BOM): No. BOM, Keterangan, Bawaan, Mengacu ke Produk, the product's number, the
// materials' grid.
constexpr TPoint BomNumber{400, 117}, BomDescription{400, 141}, BomDefault{352, 190}, BomForProduct{188, 217},
    BomProduct{365, 245}, BomMaterials{700, 300};
// Perintah Kerja: the jobs' grid, its first row's description.
constexpr TPoint WorkOrderJob{260, 277};
// Pengeluaran Bahan: the work order's list, the job's list, "Ambil Bahan".
constexpr TPoint ReleaseWorkOrder{1117, 114}, ReleaseJob{1117, 138}, ReleaseTake{1121, 189}, ReleaseDescription{541, 178};
// Status Produk dan Bahan: Cetak.
constexpr TPoint StatusPrint{365, 96};
const QString MaterialChoice = QStringLiteral("Bahan");

// A list box clicked open, its first entry (Home) taken with Enter.
void FirstOfList(TXClerk& clerk, TPoint p)
{
    ClickAt(clerk, p);
    clerk.Press({QStringLiteral("Home"), QStringLiteral("Return")});
}

// "Batal" of the preferences window, the main window maximized.
constexpr TPoint PreferenceCancel{843, 539};

// The production page of Persiapan > Preferensi reached as below, an account that is not in the
// chart typed into "Barang Dalam Proses", then Batal: by its key from the box, clicked at once,
// held down a moment as a person clicks. Each time the window goes at the first Batal and no
// message comes up, neither about the box nor from the database engine; nothing is kept.
void PreferenceGivenUp(TXClerk& clerk)
{
    const struct {
        const char* Way;
        std::function<void()> Batal;
    } ways[] = {
        {"alt-b", [&] { clerk.Press(QStringLiteral("alt+b")); }},
        {"clicked", [&] { clerk.Click(PreferenceCancel.X, PreferenceCancel.Y); }},
        {"held", [&] { clerk.HoldClick(PreferenceCancel.X, PreferenceCancel.Y, 150); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.Way);
        ASSERT_NO_FATAL_FAILURE(ActivateMain(clerk));
        OpenMenu(clerk, {QStringLiteral("p"), QStringLiteral("r")});
        clerk.WaitUntilIdle(QStringLiteral("the preferences shown"));
        clerk.Press(QStringLiteral("Down"));
        clerk.Press(QStringList(10, QStringLiteral("Tab")));
        clerk.Press(QStringLiteral("space"));
        clerk.Press(QStringList(10, QStringLiteral("shift+Tab")));
        clerk.Press({QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Tab")});
        clerk.Type(QStringLiteral("999999"));
        clerk.Shot(QStringLiteral("preferences-unknown-account-") + QString::fromLatin1(way.Way));
        way.Batal();
        clerk.Settle(1500);
        clerk.Shot(QStringLiteral("preferences-given-up-") + QString::fromLatin1(way.Way));
        const QStringList titles = clerk.WindowTitles();
        EXPECT_TRUE(titles.size() == 1 && titles.front().startsWith(MainWindow)) << ShownTitles(clerk);
        // A message that came up anyway is answered, so that the walk goes on.
        for (int i = 0; i < 3 && clerk.WindowTitles().size() > 1; ++i) {
            clerk.Press(QStringLiteral("Return"));
            clerk.Settle(800);
        }
    }
}

// Persiapan > Preferensi: the page list has the keyboard; Fitur (Down), Tab to "Modul
// manufaktur" (the tenth box of the page), Space; back to the
// list, "Akun Standar Produksi" (three down), Tab into it: work in process, variance and the
// conversion costs' expense account, each typed and left with Tab past its list; OK (Alt+O).
void ManufacturingPreference(TXClerk& clerk)
{
    ASSERT_NO_FATAL_FAILURE(ActivateMain(clerk));
    OpenMenu(clerk, {QStringLiteral("p"), QStringLiteral("r")});
    clerk.Press(QStringLiteral("Down"));
    clerk.Press(QStringList(10, QStringLiteral("Tab")));
    clerk.Press(QStringLiteral("space"));
    clerk.Shot(QStringLiteral("preferences-feature"));
    clerk.Press(QStringList(10, QStringLiteral("shift+Tab")));
    clerk.Press({QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Tab")});
    for (const char* account : {"110503", "510109", "610101"}) {
        clerk.Type(QString::fromLatin1(account));
        clerk.Press({QStringLiteral("Tab"), QStringLiteral("Tab")});
    }
    clerk.Shot(QStringLiteral("preferences-production"));
    clerk.Press(QStringLiteral("alt+o"));
    clerk.Shot(QStringLiteral("preferences-saved"));
}

// Daftar > Barang, three new cards: the teak and the glue as raw materials ("Bahan Baku", the
// first) with their stock, the wardrobe as a finished good ("Bahan Barang Jadi", three below).
void Items(TXClerk& clerk)
{
    ASSERT_NO_FATAL_FAILURE(ActivateMain(clerk));
    OpenMenu(clerk, {QStringLiteral("d"), QStringLiteral("b")});
    clerk.Shot(QStringLiteral("item-list"));
    ASSERT_NO_FATAL_FAILURE(NewItemCard(clerk, {"Kayu Jati", "M3", "80000", 0, "100", "50000"}));
    ASSERT_NO_FATAL_FAILURE(NewItemCard(clerk, {"Lem Kayu", "KG", "30000", 0, "50", "20000"}));
    ASSERT_NO_FATAL_FAILURE(NewItemCard(clerk, {"Lemari Jati", "PCS", "4500000", 3, nullptr, nullptr}));
}

// Aktivitas > Manufaktur > Daftar Bahan (BOM): its number, its description, "Bawaan" and
// "Mengacu ke Produk" clicked, the wardrobe's number; in the materials' grid each material by its
// name through the item search and its quantity: 2 m3 of teak and 1 kg of glue a wardrobe;
// Simpan & Tutup.
void BillOfMaterials(TXClerk& clerk)
{
    ASSERT_NO_FATAL_FAILURE(ActivateMain(clerk));
    OpenMenu(clerk, {QStringLiteral("a"), QStringLiteral("m"), QStringLiteral("o")});
    clerk.Shot(QStringLiteral("bom-new"));
    ClickAt(clerk, BomNumber);
    clerk.Press(QStringLiteral("ctrl+a"));
    clerk.Type(QStringLiteral("BOM-LMR"));
    ClickAt(clerk, BomDescription);
    clerk.Type(QStringLiteral("Lemari jati"));
    ClickAt(clerk, BomDefault);
    ClickAt(clerk, BomForProduct);
    ClickAt(clerk, BomProduct);
    clerk.Type(QString::fromLatin1(Wardrobe));
    clerk.Press(QStringLiteral("Tab"));
    ClickAt(clerk, BomMaterials);
    ASSERT_NO_FATAL_FAILURE(TakeFromSearch(clerk, ItemSearch, QStringLiteral("Kayu")));
    clerk.Type(QStringLiteral("2"));
    clerk.Press(QStringLiteral("Return"));
    clerk.Press({QStringLiteral("Down"), QStringLiteral("Home")});
    ASSERT_NO_FATAL_FAILURE(TakeFromSearch(clerk, ItemSearch, QStringLiteral("Lem")));
    clerk.Type(QStringLiteral("1"));
    clerk.Press(QStringLiteral("Return"));
    clerk.Shot(QStringLiteral("bom-lines"));
    // Simpan & Tutup (Alt+T)
    clerk.Press(QStringLiteral("alt+t"));
    clerk.Shot(QStringLiteral("bom-saved"));
}

// Aktivitas > Manufaktur > Perintah Kerja: a job of the bill's description, the wardrobe by its
// name through the item search (the job takes the bill's materials), two of them; Simpan & Tutup.
void WorkOrder(TXClerk& clerk)
{
    ASSERT_NO_FATAL_FAILURE(ActivateMain(clerk));
    OpenMenu(clerk, {QStringLiteral("a"), QStringLiteral("m"), QStringLiteral("n")});
    clerk.Shot(QStringLiteral("work-order-new"));
    ClickAt(clerk, WorkOrderJob);
    clerk.Type(QStringLiteral("Lemari jati"));
    // Enter takes the description and goes on to the product's number
    clerk.Press(QStringLiteral("Return"));
    ASSERT_NO_FATAL_FAILURE(TakeFromSearch(clerk, ItemSearch, QStringLiteral("Lemari")));
    clerk.Type(QStringLiteral("2"));
    clerk.Press(QStringLiteral("Return"));
    clerk.Shot(QStringLiteral("work-order-job"));
    clerk.Press(QStringLiteral("alt+t"));
    clerk.Shot(QStringLiteral("work-order-saved"));
}

// Aktivitas > Manufaktur > Pengeluaran Bahan: "No. PK" the work order and "Pekerjaan" its job
// (each list clicked open, its first entry taken), "Ambil Bahan" and in its window every row
// (Pilih Semua), OK: what the job still needs; Simpan & Tutup.
void MaterialRelease(TXClerk& clerk)
{
    ASSERT_NO_FATAL_FAILURE(ActivateMain(clerk));
    OpenMenu(clerk, {QStringLiteral("a"), QStringLiteral("m"), QStringLiteral("g")});
    clerk.Shot(QStringLiteral("release-new"));
    FirstOfList(clerk, ReleaseWorkOrder);
    FirstOfList(clerk, ReleaseJob);
    ClickAt(clerk, ReleaseTake);
    // "Bahan": what the job still needs, every row chosen (Pilih Semua), OK.
    ASSERT_TRUE(clerk.WaitForWindow(MaterialChoice)) << ShownTitles(clerk);
    clerk.WaitUntilIdle(QStringLiteral("the window shown"));
    clerk.Shot(QStringLiteral("release-materials"));
    ASSERT_NO_FATAL_FAILURE(ClickInDialog(clerk, MaterialChoice, ChooseAll));
    ASSERT_NO_FATAL_FAILURE(ClickInDialog(clerk, MaterialChoice, ChoiceOK));
    ASSERT_TRUE(clerk.WaitUntilGone(MaterialChoice)) << ShownTitles(clerk);
    clerk.WaitUntilIdle(QStringLiteral("the window gone"));
    clerk.Shot(QStringLiteral("release-lines"));
    // back in the page (its Keterangan clicked): Simpan & Tutup
    ClickAt(clerk, ReleaseDescription);
    clerk.Press(QStringLiteral("alt+t"));
    clerk.Shot(QStringLiteral("release-saved"));
}

// Aktivitas > Manufaktur > Hasil Produk dan Bahan: "No. PK" and "Pekerjaan" as for the release:
// the job's product at all of it; Simpan & Tutup.
void ProductResult(TXClerk& clerk)
{
    ASSERT_NO_FATAL_FAILURE(ActivateMain(clerk));
    OpenMenu(clerk, {QStringLiteral("a"), QStringLiteral("m"), QStringLiteral("h")});
    clerk.Shot(QStringLiteral("result-new"));
    FirstOfList(clerk, ReleaseWorkOrder);
    FirstOfList(clerk, ReleaseJob);
    clerk.Shot(QStringLiteral("result-lines"));
    ClickAt(clerk, ReleaseDescription);
    clerk.Press(QStringLiteral("alt+t"));
    clerk.Shot(QStringLiteral("result-saved"));
}

// Daftar > Manufaktur > Status Produk dan Bahan, Cetak: the preview.
void ProductStatus(TXClerk& clerk)
{
    ASSERT_NO_FATAL_FAILURE(ActivateMain(clerk));
    OpenMenu(clerk, {QStringLiteral("d"), QStringLiteral("m"), QStringLiteral("u")});
    clerk.Shot(QStringLiteral("status-list"));
    // "Cetak" has no key of its own: clicked
    ClickAt(clerk, StatusPrint);
    clerk.Shot(QStringLiteral("status-preview"));
}

} // namespace

TEST_F(ProductionWalk, AWardrobeIsMadeOfTwoMaterialsAndItsStockAndAccountsAgreeWithTheHistory)
{
    ASSERT_NO_FATAL_FAILURE(TurnProductFeaturesOn(Home()));
    TXDisplay display(WalkScreenSize());
    TRealProgram program(display, Home());
    TXClerk clerk(display, WalkShotFolder(QStringLiteral("production")));
    TProgramSaidOnFailure said{program};
    ASSERT_NO_FATAL_FAILURE(CreateCompanyAndSignIn(clerk, Company()));
    ASSERT_NO_FATAL_FAILURE(ActivateMain(clerk));
    ASSERT_NO_FATAL_FAILURE(walkcompany::StandardDataQuickSetup(clerk, QStringLiteral("PT Mebel Jepara")));
    // Daftar > Daftar Akun: work in process and the production variance.
    ASSERT_NO_FATAL_FAILURE(ActivateMain(clerk));
    OpenMenu(clerk, {QStringLiteral("d"), QStringLiteral("a")});
    ASSERT_NO_FATAL_FAILURE(NewAccount(clerk, QStringLiteral("110503"), QStringLiteral("Barang Dalam Proses"), QStringLiteral("Persediaan")));
    ASSERT_NO_FATAL_FAILURE(NewAccount(clerk, QStringLiteral("510109"), QStringLiteral("Selisih Produksi"), QStringLiteral("Harga")));
    ASSERT_NO_FATAL_FAILURE(PreferenceGivenUp(clerk));
    ASSERT_NO_FATAL_FAILURE(ManufacturingPreference(clerk));
    ASSERT_NO_FATAL_FAILURE(Items(clerk));
    ASSERT_NO_FATAL_FAILURE(BillOfMaterials(clerk));
    ASSERT_NO_FATAL_FAILURE(WorkOrder(clerk));
    ASSERT_NO_FATAL_FAILURE(MaterialRelease(clerk));
    ASSERT_NO_FATAL_FAILURE(ProductResult(clerk));
    ASSERT_NO_FATAL_FAILURE(ProductStatus(clerk));
    ASSERT_NO_FATAL_FAILURE(LeaveThroughFileExit(clerk, program));

    EXPECT_EQ(Rows(QStringLiteral("select GLACCOUNT || '|' || ACCOUNTTYPE from GLACCNT where GLACCOUNT in ('110503', '510109') order by 1")),
              (QStringList{QStringLiteral("110503|9"), QStringLiteral("510109|18")}));
    EXPECT_EQ(Rows(QStringLiteral("select substring(RESERVED1 from 8 for 1) from COMPANY")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(Rows(QStringLiteral("select NAME || '=' || GLACCOUNT from DEFACCNT where NAME in ('WIP_INVENTORY', 'PO_VARIANT', "
                                  "'CONV_COST') order by NAME")),
              (QStringList{QStringLiteral("CONV_COST=610101"), QStringLiteral("PO_VARIANT=510109"), QStringLiteral("WIP_INVENTORY=110503")}));
    EXPECT_EQ(Rows(QStringLiteral("select ITEMNO || '|' || INVENTORYGROUP from ITEM where INVENTORYGROUP is not null order by ITEMNO")),
              (QStringList{QStringLiteral("MISC1|0"), QStringLiteral("MISC2|0"), QStringLiteral("MISC3|3")}));
    EXPECT_EQ(Rows(QStringLiteral("select b.ITEMNO || '|' || m.MATERIALNO || '|' || cast(m.MATERIALQTY as integer) from PRODBOM b join "
                                  "PRODBOMMAT m on m.BOMID = b.BOMID where b.BOMISDEFAULT = 1 order by m.SEQ")),
              (QStringList{QStringLiteral("MISC3|MISC1|2"), QStringLiteral("MISC3|MISC2|1")}));
    EXPECT_EQ(Rows(QStringLiteral("select d.ITEMNO || '|' || cast(d.QUANTITY as integer) from WODET d")), QStringList{QStringLiteral("MISC3|2")});
    EXPECT_EQ(Rows(QStringLiteral("select m.ITEMNO || '|' || cast(m.QUANTITY as integer) from WODETMAT m order by m.SEQ")),
              (QStringList{QStringLiteral("MISC1|4"), QStringLiteral("MISC2|2")}));
    EXPECT_EQ(Rows(QStringLiteral("select ITEMNO || '|' || cast(QUANTITY as integer) from ITEMHIST where TXTYPE = 'MR' order by ITEMNO")),
              (QStringList{QStringLiteral("MISC1|-4"), QStringLiteral("MISC2|-2")}));
    // every quantity against plain sums over the item history: what came in less what went out
    EXPECT_EQ(Rows(QStringLiteral("select ITEMNO || '|' || cast(sum(QUANTITY) as integer) from ITEMHIST group by ITEMNO order by ITEMNO")),
              (QStringList{QStringLiteral("MISC1|96"), QStringLiteral("MISC2|48"), QStringLiteral("MISC3|2")}));
    EXPECT_EQ(Rows(QStringLiteral("select ITEMNO || '|' || cast(QUANTITY as integer) from ITEMHIST where TXTYPE = 'RG'")),
              QStringList{QStringLiteral("MISC3|2")});
    // the ledger against the item history: the inventory account holds what the history is worth,
    // work in process what was released less what the result brought in, the variance what is left
    const Currency stock = Sum(QStringLiteral("select QUANTITY * COST from ITEMHIST"));
    const Currency released = Sum(QStringLiteral("select -QUANTITY * COST from ITEMHIST where TXTYPE = 'MR'"));
    const Currency resulted = Sum(QStringLiteral("select QUANTITY * COST from ITEMHIST where TXTYPE = 'RG'"));
    EXPECT_EQ(stock, Currency(6000000));
    EXPECT_EQ(released, Currency(240000));
    EXPECT_EQ(Sum(QStringLiteral("select BASEAMOUNT from GLHIST where GLACCOUNT = '110501'")), stock);
    EXPECT_EQ(Sum(QStringLiteral("select BASEAMOUNT from GLHIST where GLACCOUNT = '110503' and SOURCE = 'PD' and TRANSTYPE = 'MR'")), released);
    EXPECT_EQ(Sum(QStringLiteral("select -BASEAMOUNT from GLHIST where GLACCOUNT = '110503' and SOURCE = 'PD' and TRANSTYPE = 'RES'")), resulted);
    const Currency inProcess = Sum(QStringLiteral("select BASEAMOUNT from GLHIST where GLACCOUNT = '110503'"));
    EXPECT_EQ(inProcess, Currency()) << "the job is done: nothing stays in process";
    EXPECT_EQ(Sum(QStringLiteral("select BASEAMOUNT from GLHIST where GLACCOUNT = '510109'")), released - resulted - inProcess);
    EXPECT_EQ(Rows(QStringLiteral("select GLHISTID || ':' || sum(BASEAMOUNT) from GLHIST group by GLHISTID having sum(BASEAMOUNT) <> 0")),
              QStringList());
}
