// A contractor project in the real program, keys and clicks: the built `kestrova` on a display of
// its own with a new installation's settings and the product switches turned on in its settings
// file, a company made through File > New with the quick setup's standard data; the project's
// work-in-process and advance-revenue accounts, cost centres and multiple projects turned on in
// the preferences, cement in stock and steel to buy; a project of the owner the quick setup made
// with a RAB of two jobs and the budget it generates; a purchase order of the steel from the
// project's budget and its goods received; the materials in use charged to the project; a
// survey of the jobs' progress; the RAB summary and the budget-and-actual report; the project
// ended. The closed company file is then read back: the RAB and the budget against plain sums
// over their lines, the project's cost in process against a plain sum over the item history of
// what it used, the stock account against the item history, every voucher balanced. The
// screenshots stay in walk-shots/project.

#include "support/CompanyFixture.h"
#include "support/RealProgram.h"
#include "support/WalkSteps.h"
#include "walk/FeatureWalk.h"
#include "walk/WalkCompany.h"

#include "rtl/Currency.h"

#include <gtest/gtest.h>

#include <iostream>

using namespace testsupport;
using namespace testsupport::walktitles;
using namespace featurewalk;

class ProjectWalk : public TWalkTest {
protected:
    ProjectWalk() : TWalkTest(QStringLiteral("proyek.gdb")) {}
    QStringList Rows(const QString& sql) const { return RowsOnFile(Company(), sql); }
    Currency Sum(const QString& sql) const { return SumOnFile(Company(), sql); }
};

namespace {

// The project window (the main window maximized, the navigation pane open): the owner's list,
// the bill item's, the four accounts' lists; the page tabs RAB and budget; the RAB grid's first
// three descriptions; the details' grid of the job the RAB grid stands on (number, quantity,
// price); the budget grid's first two costs; Pratinjau's menu and its "Pratinjau Ringkasan
// RAB"; Simpan & Tutup.
constexpr TPoint ProjectOwner{1582, 141}, ProjectBillItem{638, 329}, ProjectInProcess{638, 455}, ProjectAdvance{638, 479},
    ProjectRevenue{638, 503}, ProjectCost{638, 527};
constexpr TPoint RabTab{270, 170}, BudgetTab{372, 170};
constexpr TPoint RabLine[] = {{386, 259}, {386, 289}, {386, 319}};
constexpr TPoint DetailNumber{265, 714}, DetailQuantity{535, 714}, DetailPrice{680, 714};
constexpr TPoint BudgetCost[] = {{791, 256}, {791, 286}};
constexpr TPoint PreviewMenu{674, 89}, RabSummary{665, 193}, SaveAndClose{1313, 958};
// Pesanan Pembelian: "Dari Proyek(Anggaran)", the first line's price. Its window of the budget's
// materials: the project's list, the second row's tick.
constexpr TPoint OrderFromProject{465, 849}, OrderPrice{582, 350};
constexpr TDialogPoint BudgetProject{-21, 445}, BudgetSecondRow{21, 337};
// Penerimaan Barang: No. Penerimaan.
constexpr TPoint ReceiptNumber{1265, 85};
// Bahan Terpakai: "Dari Anggaran".
constexpr TPoint UsedFromBudget{245, 919};
// Survei Proyek: the two jobs' "Kemajuan".
constexpr TPoint SurveyProgress[] = {{841, 305}, {841, 335}};
// Indeks Laporan: "Laporan Proyek", "Anggaran dan Biaya Aktual"; the format window's OK.
constexpr TPoint ProjectReports{232, 287}, BudgetAndActual{864, 243}, FormatOK{1083, 715};

const QString BudgetMaterials = QStringLiteral("Material Anggaran Proyek");
const QString ReportFormat = QStringLiteral("Format Laporan");

// A cell clicked, the text typed into it and taken with Enter.
void TypeInto(TXClerk& clerk, TPoint cell, const QString& text)
{
    ClickAt(clerk, cell);
    clerk.Type(text);
    clerk.Press(QStringLiteral("Return"));
}

// A list box of the project window clicked open: the account number typed into its find line,
// Enter takes the account; without a number the first entry (Down, Enter).
void PickInList(TXClerk& clerk, TPoint box, const QString& number = QString())
{
    ClickAt(clerk, box);
    if (number.isEmpty())
        clerk.Press(QStringLiteral("Down"));
    else
        clerk.Type(number);
    clerk.Press(QStringLiteral("Return"));
}

// Persiapan > Preferensi: Fitur (Down), Tab to "Pusat Biaya & Laba" (the eleventh box of the
// page), Space, two Tabs past "Multi Departemen" to "Multi Proyek", Space; OK (Alt+O).
void ProjectPreference(TXClerk& clerk)
{
    ASSERT_NO_FATAL_FAILURE(ActivateMain(clerk));
    OpenMenu(clerk, {QStringLiteral("p"), QStringLiteral("r")});
    clerk.Press(QStringLiteral("Down"));
    clerk.Press(QStringList(11, QStringLiteral("Tab")));
    clerk.Press(QStringLiteral("space"));
    clerk.Press({QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("space")});
    clerk.Shot(QStringLiteral("preferences-feature"));
    clerk.Press(QStringLiteral("alt+o"));
    clerk.Shot(QStringLiteral("preferences-saved"));
}

// Daftar > Proyek > Proyek, Baru (a contractor project, as the button offers): the name; on
// "Umum" the owner and the bill item (each its list's only entry) and the four accounts; on
// "RAB" the header and two jobs typed on the empty rows, each job's material by its number,
// quantity and price: the foundation (2 m3) 5 sacks of cement at 60,000, the columns 20 bars of
// steel at 15,000; on "Anggaran & Kuantitas" the budget the RAB generated with a budget cost
// typed for each material; Ctrl+S, Tidak to making the accounts the defaults, Simpan & Tutup.
void Project(TXClerk& clerk)
{
    ASSERT_NO_FATAL_FAILURE(ActivateMain(clerk));
    OpenMenu(clerk, {QStringLiteral("d"), QStringLiteral("y"), QStringLiteral("r")});
    clerk.Shot(QStringLiteral("project-list"));
    clerk.Press(QStringLiteral("alt+r"));
    clerk.Type(QStringLiteral("Gedung Kantor"));
    PickInList(clerk, ProjectOwner);
    PickInList(clerk, ProjectBillItem);
    PickInList(clerk, ProjectInProcess, QStringLiteral("110800"));
    PickInList(clerk, ProjectAdvance, QStringLiteral("210600"));
    PickInList(clerk, ProjectRevenue, QStringLiteral("410200"));
    PickInList(clerk, ProjectCost, QStringLiteral("510100"));
    clerk.Shot(QStringLiteral("project-general"));
    ClickAt(clerk, RabTab);
    TypeInto(clerk, RabLine[0], QStringLiteral("Pekerjaan Struktur"));
    // Enter after the job's description goes on to its volume
    ClickAt(clerk, RabLine[1]);
    clerk.Type(QStringLiteral("Pondasi"));
    clerk.Press(QStringLiteral("Return"));
    clerk.Type(QStringLiteral("2"));
    clerk.Press(QStringLiteral("Return"));
    TypeInto(clerk, DetailNumber, QStringLiteral("MISC1"));
    TypeInto(clerk, DetailQuantity, QStringLiteral("5"));
    TypeInto(clerk, DetailPrice, QStringLiteral("60000"));
    TypeInto(clerk, RabLine[2], QStringLiteral("Kolom"));
    TypeInto(clerk, DetailNumber, QStringLiteral("MISC2"));
    TypeInto(clerk, DetailQuantity, QStringLiteral("20"));
    TypeInto(clerk, DetailPrice, QStringLiteral("15000"));
    clerk.Shot(QStringLiteral("project-rab"));
    ClickAt(clerk, BudgetTab);
    TypeInto(clerk, BudgetCost[0], QStringLiteral("55000"));
    TypeInto(clerk, BudgetCost[1], QStringLiteral("14000"));
    clerk.Shot(QStringLiteral("project-budget"));
    clerk.Press(QStringLiteral("ctrl+s"));
    ASSERT_TRUE(clerk.WaitForWindow(Confirmation)) << ShownTitles(clerk);
    clerk.Shot(QStringLiteral("project-default-accounts"));
    clerk.Press(QStringLiteral("alt+t"));
    ASSERT_TRUE(clerk.WaitUntilGone(Confirmation)) << ShownTitles(clerk);
    clerk.WaitUntilIdle(QStringLiteral("the window gone"));
    clerk.Shot(QStringLiteral("project-saved"));
    ClickAt(clerk, SaveAndClose);
}

// Aktivitas > Pembelian > Pesanan Pembelian: the vendor the quick setup made (1000), Tab; "Dari
// Proyek(Anggaran)": in its window the project picked from its list, the steel's row ticked, OK;
// the price typed; Ctrl+S. "Penerimaan Barang" (Alt+N): the delivery note's number, Ctrl+S.
void OrderAndReceipt(TXClerk& clerk)
{
    ASSERT_NO_FATAL_FAILURE(ActivateMain(clerk));
    OpenMenu(clerk, {QStringLiteral("a"), QStringLiteral("e"), QStringLiteral("s")});
    clerk.Type(QStringLiteral("1000"));
    clerk.Press(QStringLiteral("Tab"));
    ClickAt(clerk, OrderFromProject);
    ASSERT_TRUE(clerk.WaitForWindow(BudgetMaterials)) << ShownTitles(clerk);
    clerk.WaitUntilIdle(QStringLiteral("the window shown"));
    ASSERT_NO_FATAL_FAILURE(ClickInDialog(clerk, BudgetMaterials, BudgetProject));
    clerk.Press({QStringLiteral("Down"), QStringLiteral("Return")});
    ASSERT_NO_FATAL_FAILURE(ClickInDialog(clerk, BudgetMaterials, BudgetSecondRow));
    clerk.Shot(QStringLiteral("order-budget"));
    ASSERT_NO_FATAL_FAILURE(ClickInDialog(clerk, BudgetMaterials, ChoiceOK));
    ASSERT_TRUE(clerk.WaitUntilGone(BudgetMaterials)) << ShownTitles(clerk);
    clerk.WaitUntilIdle(QStringLiteral("the window gone"));
    TypeInto(clerk, OrderPrice, QStringLiteral("15000"));
    clerk.Shot(QStringLiteral("order-line"));
    clerk.Press(QStringLiteral("ctrl+s"));
    clerk.Shot(QStringLiteral("order-saved"));
    clerk.Press(QStringLiteral("alt+n"));
    ClickAt(clerk, ReceiptNumber);
    clerk.Type(QStringLiteral("SJ-01"));
    clerk.Shot(QStringLiteral("receipt"));
    clerk.Press(QStringLiteral("ctrl+s"));
    clerk.Shot(QStringLiteral("receipt-saved"));
}

// Aktivitas > Proyek > Bahan Terpakai: the project's number, Tab, the first warehouse (Down);
// "Dari Anggaran": every row of the budget (Pilih Semua), OK; Ctrl+S.
void MaterialsInUse(TXClerk& clerk)
{
    ASSERT_NO_FATAL_FAILURE(ActivateMain(clerk));
    OpenMenu(clerk, {QStringLiteral("a"), QStringLiteral("y"), QStringLiteral("t")});
    clerk.Shot(QStringLiteral("in-use-new"));
    clerk.Type(QStringLiteral("1000"));
    clerk.Press(QStringLiteral("Tab"));
    clerk.Press(QStringLiteral("Down"));
    ClickAt(clerk, UsedFromBudget);
    ASSERT_TRUE(clerk.WaitForWindow(BudgetMaterials)) << ShownTitles(clerk);
    clerk.WaitUntilIdle(QStringLiteral("the window shown"));
    ASSERT_NO_FATAL_FAILURE(ClickInDialog(clerk, BudgetMaterials, ChooseAll));
    clerk.Shot(QStringLiteral("in-use-budget"));
    ASSERT_NO_FATAL_FAILURE(ClickInDialog(clerk, BudgetMaterials, ChoiceOK));
    ASSERT_TRUE(clerk.WaitUntilGone(BudgetMaterials)) << ShownTitles(clerk);
    clerk.WaitUntilIdle(QStringLiteral("the window gone"));
    clerk.Shot(QStringLiteral("in-use-lines"));
    clerk.Press(QStringLiteral("ctrl+s"));
    clerk.Shot(QStringLiteral("in-use-saved"));
}

// Aktivitas > Proyek > Survei Proyek: the project's number, Tab; the foundation done (its whole
// volume, 2), half the columns (0.5 of 1); Ctrl+S.
void Survey(TXClerk& clerk)
{
    ASSERT_NO_FATAL_FAILURE(ActivateMain(clerk));
    OpenMenu(clerk, {QStringLiteral("a"), QStringLiteral("y"), QStringLiteral("s")});
    clerk.Type(QStringLiteral("1000"));
    clerk.Press(QStringLiteral("Tab"));
    TypeInto(clerk, SurveyProgress[0], QStringLiteral("2"));
    TypeInto(clerk, SurveyProgress[1], QStringLiteral("0.5"));
    clerk.Shot(QStringLiteral("survey"));
    clerk.Press(QStringLiteral("ctrl+s"));
    clerk.Shot(QStringLiteral("survey-saved"));
}

// Daftar > Proyek > Proyek: the list (open since the project was made) refreshed (Alt+G), Ubah
// (Alt+U) on its only row; Pratinjau's menu, "Pratinjau Ringkasan RAB": the preview.
void RabSummaryPreview(TXClerk& clerk)
{
    ASSERT_NO_FATAL_FAILURE(ActivateMain(clerk));
    OpenMenu(clerk, {QStringLiteral("d"), QStringLiteral("y"), QStringLiteral("r")});
    clerk.Press(QStringLiteral("alt+g"));
    clerk.Shot(QStringLiteral("project-list-refreshed"));
    clerk.Press(QStringLiteral("alt+u"));
    ClickAt(clerk, PreviewMenu);
    clerk.Shot(QStringLiteral("project-preview-menu"));
    ClickAt(clerk, RabSummary);
    clerk.Shot(QStringLiteral("rab-summary"));
}

// Laporan > Indeks Laporan, "Laporan Proyek", "Anggaran dan Biaya Aktual" (a double click): the
// format window, OK: the preview.
void BudgetAndActualReport(TXClerk& clerk)
{
    ASSERT_NO_FATAL_FAILURE(ActivateMain(clerk));
    OpenMenu(clerk, {QStringLiteral("l"), QStringLiteral("i")});
    ClickAt(clerk, ProjectReports);
    clerk.Shot(QStringLiteral("report-index"));
    clerk.Click(BudgetAndActual.X, BudgetAndActual.Y, 2);
    ASSERT_TRUE(clerk.WaitForWindow(ReportFormat)) << ShownTitles(clerk);
    clerk.WaitUntilIdle(QStringLiteral("the window shown"));
    clerk.Shot(QStringLiteral("report-format"));
    ClickAt(clerk, FormatOK);
    ASSERT_TRUE(clerk.WaitUntilGone(ReportFormat)) << ShownTitles(clerk);
    clerk.WaitUntilIdle(QStringLiteral("the window gone"));
    clerk.Shot(QStringLiteral("budget-and-actual"));
}

// Aktivitas > Proyek > Penyelesaian Proyek: past the date, the project's number, Tab: the warnings
// of what is not billed and what is still in process; OK (Alt+O) ends it.
void Ending(TXClerk& clerk)
{
    ASSERT_NO_FATAL_FAILURE(ActivateMain(clerk));
    OpenMenu(clerk, {QStringLiteral("a"), QStringLiteral("y"), QStringLiteral("n")});
    clerk.Press(QStringLiteral("Tab"));
    clerk.Type(QStringLiteral("1000"));
    clerk.Press(QStringLiteral("Tab"));
    clerk.Shot(QStringLiteral("ending"));
    clerk.Press(QStringLiteral("alt+o"));
    clerk.Shot(QStringLiteral("ending-saved"));
}

} // namespace

TEST_F(ProjectWalk, AProjectOfTwoJobsIsBudgetedSuppliedUsedSurveyedReportedAndEnded)
{
    ASSERT_NO_FATAL_FAILURE(TurnProductFeaturesOn(Home()));
    TXDisplay display(WalkScreenSize());
    TRealProgram program(display, Home());
    TXClerk clerk(display, WalkShotFolder(QStringLiteral("project")));
    TProgramSaidOnFailure said{program};
    ASSERT_NO_FATAL_FAILURE(CreateCompanyAndSignIn(clerk, Company()));
    ASSERT_NO_FATAL_FAILURE(ActivateMain(clerk));
    ASSERT_NO_FATAL_FAILURE(walkcompany::StandardDataQuickSetup(clerk, QStringLiteral("PT Bangun Jaya")));
    // Daftar > Daftar Akun: the project's work in process ("Aktiva Lancar Lainnya", the first type
    // beginning so) and its advance revenue ("Kewajiban Lancar Lainnya").
    ASSERT_NO_FATAL_FAILURE(ActivateMain(clerk));
    OpenMenu(clerk, {QStringLiteral("d"), QStringLiteral("a")});
    ASSERT_NO_FATAL_FAILURE(NewAccount(clerk, QStringLiteral("110800"), QStringLiteral("Proyek Dalam Proses"), QStringLiteral("Aktiva")));
    ASSERT_NO_FATAL_FAILURE(
        NewAccount(clerk, QStringLiteral("210600"), QStringLiteral("Pendapatan Diterima Dimuka"), QStringLiteral("Kewajiban")));
    ASSERT_NO_FATAL_FAILURE(ProjectPreference(clerk));
    // Daftar > Barang: cement in stock, steel to buy.
    ASSERT_NO_FATAL_FAILURE(ActivateMain(clerk));
    OpenMenu(clerk, {QStringLiteral("d"), QStringLiteral("b")});
    ASSERT_NO_FATAL_FAILURE(NewItemCard(clerk, {"Semen", "SAK", "70000", -1, "200", "60000"}));
    ASSERT_NO_FATAL_FAILURE(NewItemCard(clerk, {"Besi Beton", "BTG", "90000", -1, nullptr, nullptr}));
    ASSERT_NO_FATAL_FAILURE(Project(clerk));
    ASSERT_NO_FATAL_FAILURE(OrderAndReceipt(clerk));
    ASSERT_NO_FATAL_FAILURE(MaterialsInUse(clerk));
    ASSERT_NO_FATAL_FAILURE(Survey(clerk));
    ASSERT_NO_FATAL_FAILURE(RabSummaryPreview(clerk));
    ASSERT_NO_FATAL_FAILURE(BudgetAndActualReport(clerk));
    ASSERT_NO_FATAL_FAILURE(Ending(clerk));
    ASSERT_NO_FATAL_FAILURE(LeaveThroughFileExit(clerk, program));

    EXPECT_EQ(Rows(QStringLiteral("select GLACCOUNT || '|' || ACCOUNTTYPE from GLACCNT where GLACCOUNT in ('110800', '210600') order by 1")),
              (QStringList{QStringLiteral("110800|10"), QStringLiteral("210600|14")}));
    // multiple projects on (character 10 of the company's switches)
    EXPECT_EQ(Rows(QStringLiteral("select substring(RESERVED1 from 10 for 1) from COMPANY")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(Rows(QStringLiteral("select PROJECTNO || '|' || PROJECTNAME || '|' || TYPEOFPROJECT || '|' || FINISHED || '|' || PDPACCOUNT || '|' || "
                                  "PDDACCOUNT || '|' || SALESACCOUNT || '|' || COGSACCOUNT || '|' || ITEMNO from PROJECT")),
              QStringList{QStringLiteral("1000|Gedung Kantor|1|1|110800|210600|410200|510100|MISC")});
    const QString project = Rows(QStringLiteral("select PROJECTID from PROJECT")).value(0);
    // the RAB: a header over two jobs, each priced by its material; the project's RAB their sum
    EXPECT_EQ(Rows(QStringLiteral("select LINETYPE || '|' || DESCRIPTION || '|' || cast(coalesce(QUANTITY, 0) as integer) || '|' || "
                                  "cast(coalesce(UNITPRICE, 0) as bigint) from PROJECTJOB where PROJECTID = %1 order by LINENO")
                       .arg(project)),
              (QStringList{QStringLiteral("0|Pekerjaan Struktur|1|600000"), QStringLiteral("1|Pondasi|2|300000"), QStringLiteral("1|Kolom|1|300000")}));
    const Currency rab = Sum(QStringLiteral("select i.QUANTITY * i.STANDARDPRICE from PROJECTJOBITEM i join PROJECTJOB j on j.ID = i.ID "
                                            "where j.PROJECTID = %1")
                                 .arg(project));
    EXPECT_EQ(rab, Currency(600000));
    EXPECT_EQ(Sum(QStringLiteral("select RABAMOUNT from PROJECT")), rab);
    // the budget the RAB generated: its materials' quantities, at the costs typed
    EXPECT_EQ(Rows(QStringLiteral("select ITEMNO || '|' || cast(QUANTITY as integer) || '|' || cast(STANDARDCOST as bigint) from "
                                  "PROJECTBUDGETITEM where ID = %1 order by SEQ")
                       .arg(project)),
              (QStringList{QStringLiteral("MISC1|5|55000"), QStringLiteral("MISC2|20|14000")}));
    // the order's line from the budget, charged to the project, and the goods received
    EXPECT_EQ(Rows(QStringLiteral("select ITEMNO || '|' || cast(QUANTITY as integer) || '|' || cast(UNITPRICE as bigint) || '|' || PROJECTID "
                                  "from PODET")),
              QStringList{QStringLiteral("MISC2|20|15000|") + project});
    EXPECT_EQ(Rows(QStringLiteral("select ITEMNO || '|' || TXTYPE || '|' || cast(QUANTITY as integer) || '|' || cast(COST as bigint) from "
                                  "ITEMHIST order by ITEMHISTID")),
              (QStringList{QStringLiteral("MISC1|A|200|60000"), QStringLiteral("MISC2|P|20|15000"), QStringLiteral("MISC1|IU|-5|60000"),
                           QStringLiteral("MISC2|IU|-20|15000")}));
    // the project's cost: what it used, at the cost the item history took it out at, in its work
    // in process and nowhere else on the project
    const Currency used = Sum(QStringLiteral("select -QUANTITY * COST from ITEMHIST where TXTYPE = 'IU'"));
    EXPECT_EQ(used, Currency(600000));
    EXPECT_EQ(Sum(QStringLiteral("select BASEAMOUNT from GLHIST where GLACCOUNT = '110800' and PROJECTID = %1").arg(project)), used);
    EXPECT_EQ(Sum(QStringLiteral("select BASEAMOUNT from GLHIST where GLACCOUNT = '110800'")), used);
    EXPECT_EQ(Sum(QStringLiteral("select h.BASEAMOUNT from GLHIST h join MATINUSED m on m.GLHISTID = h.GLHISTID where m.PROJECTID = %1 and "
                                 "h.GLACCOUNT = m.PDPACCOUNT")
                      .arg(project)),
              used);
    EXPECT_EQ(Sum(QStringLiteral("select BASEAMOUNT from GLHIST where GLACCOUNT = '110501'")),
              Sum(QStringLiteral("select QUANTITY * COST from ITEMHIST")));
    // the survey's progress per job, and the ending of the project
    EXPECT_EQ(Rows(QStringLiteral("select j.DESCRIPTION || '|' || d.PROGRESS from PROJECTSURVEYDET d join PROJECTJOB j on j.ID = d.JOBID "
                                  "order by d.SEQ")),
              (QStringList{QStringLiteral("Pondasi|2.0000"), QStringLiteral("Kolom|0.5000")}));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from PROJECTENDING where PROJECTID = %1").arg(project)), QStringList{QStringLiteral("1")});
    EXPECT_EQ(Rows(QStringLiteral("select GLHISTID || ':' || sum(BASEAMOUNT) from GLHIST group by GLHISTID having sum(BASEAMOUNT) <> 0")),
              QStringList());
}
