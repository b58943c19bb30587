// The manufacturing, department and project menus of the main window as the installation's
// product switches set them, on a company opened as the program opens one (its sign-in, its
// main data module, its preferences and the "COMPANY" event): with the setting on, an
// administrator reaches every window of manufacturing and contractor projects and every project
// report from the menus; with it off they stay hidden and the company's own preferences for them
// read as off; a preference changed in the preferences window takes effect in the open main
// window at its OK.

#include "ProgramOnCompanyFixture.h"
#include "MenuAccessKeys.h"

#include "support/LayoutFaults.h"
#include "shell/ShellText.h"
#include "shell/TreeMenuDocument.h"
#include "shell/ImageFlowForm.h"
#include "ui/NvImage.h"
#include "vcl/Controls.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTreeWidget>

#include <optional>

namespace {

using shelltest::AllSwitchesOn;
using testsupport::SettleEvents;
using testsupport::WaitFor;

class ProductFeatureMenusTest : public shelltest::ProgramOnCompanyTest {
protected:
    // Laporan > Indeks Laporan: the index shown (null where none shows).
    TfrmNvIndexReport* OpenReportIndex()
    {
        EXPECT_EQ("", testsupport::ChooseMenuPath(Main, {QStringLiteral("Laporan"), QStringLiteral("Indeks Laporan")}));
        TfrmNvIndexReport* index = nullptr;
        for (QWidget* w : QApplication::allWidgets())
            if (auto* i = qobject_cast<TfrmNvIndexReport*>(w); i && i->isVisible())
                index = i;
        return index;
    }
    // Each report of the index previewed over this year under its own title, with no error shown.
    void PreviewEachOverThisYear(TfrmNvIndexReport* index, const QStringList& titles)
    {
        const TDateTime from = EncodeDate(QDate::currentDate().year(), 1, 1);
        const TDateTime to = EncodeDate(QDate::currentDate().year(), 12, 31);
        for (const QString& title : titles) {
            SCOPED_TRACE(title.toStdString());
            bool stayed = false;
            QPointer<TfrmReportPriview> preview = testsupport::ShowRangedReport(index, title, from, to, {}, &stayed);
            SettleEvents();
            EXPECT_FALSE(stayed);
            ASSERT_TRUE(preview);
            EXPECT_EQ(preview->windowTitle(), title);
            EXPECT_TRUE(Errors.isEmpty()) << Shown().toStdString();
            Errors.clear();
            preview->close();
            SettleEvents();
        }
    }
};

// One menu entry and the window it opens: its name and the title the clerk reads.
struct TEntry {
    const char* Item;
    const char* Window;
    const char* Title;
};

// Every entry of the manufacturing and project submenus, in menu order, and the department list.
const TEntry Entries[] = {
    // Daftar > Manufaktur
    {"PersonsInCharge1", "frmPersonsInCharge", "Daftar Penanggung Jawab"},
    {"ProductionDepartments1", "frmProdDepartments", "Departemen Produksi"},
    {"ConvertionCost", "frmLstConvertionCost", "Biaya Konversi"},
    {"ItemsStandardCost1", "frmItemStandardCosts", "Penyesuaian Biaya Standar Barang"},
    {"ConversionsCostStandard1", "frmConvStandardCosts", "Penyesuaian Biaya Konversi Standar"},
    {"BillofMaterial2", "frmBOMList", "Daftar Bahan (BOM)"},
    {"ProductionOrder2", "frmWOList", "Daftar Perintah Kerja"},
    {"MaterialRelease2", "frmMaterialReleases", "Daftar Pengeluaran Bahan"},
    {"mnuProdMatResult", "frmProdMatResults", "Daftar Hasil Produksi"},
    {"ProductMaterialStat", "frmProdMatStat", "Status Produk dan Bahan"},
    {"mnuProdRequest", "TfrmProductRequest", "Jadwal Permintaan Produksi"},
    {"mnuMaterialResource", "TfrmProductRequest", "Jadwal Kebutuhan Bahan"},
    // Aktivitas > Manufaktur
    {"ItemsStdCost1", "frmItemsStandardCost", "Penyesuaian Biaya Standar Barang Baru"},
    {"ConversionCostStandard1", "frmConversionsStandardCost", "Biaya Standar Baru"},
    {"BillOfMaterial1", "frmBOM", "Daftar Bahan (BOM) Baru"},
    {"ProductionOrder1", "frmWorkOrder", "Perintah Kerja Baru"},
    {"MaterialRelease1", "frmMaterialRelease", "Pengeluaran Bahan Baru"},
    {"ProductAndMaterialResult1", "frmProdMatResult", "Hasil Produk dan Bahan Baru"},
    // Daftar > Proyek
    {"ProjectCosts1", "frmProjectCosts", "Biaya Tenaga Kerja [Tersaring]"},
    {"ProjectStandardCost2", "frmProjectStdCosts", "Penyesuaian Biaya Tenaga Kerja [Tersaring]"},
    {"MaterialStandardCost2", "frmMaterialStdCosts", "Penyesuaian Harga Jual [Tersaring]"},
    {"WPACategories1", "frmWpaCategories", "Kategori WPA"},
    {"ProjectPriceAnalysis2", "frmPriceAnalysises", "Analisis Harga Pekerjaan [Tersaring]"},
    {"mnuProjects", "frmProjects", "Proyek  (Tersaring)"},
    {"MaterialsInUsed1", "frmMatInUses", "Daftar Bahan Terpakai [Tersaring]"},
    {"ProjectSurveys1", "frmProjectSurveys", "Daftar Survei Proyek [Tersaring]"},
    {"ProjectControl2", "frmProjectsControl", "Kendali Kuantitas & Biaya"},
    {"EndingProjects1", "frmProjectsEnding", "Daftar Penyelesaian Proyek [Tersaring]"},
    // Aktivitas > Proyek
    {"ProjectStandardCost1", "frmProjectStdCost", "Penyesuaian Biaya Tenaga Kerja Baru"},
    {"MaterialStandardCost1", "frmMaterialStdCost", "Penyesuaian Harga Jual Baru"},
    {"ProjectPriceAnalysis1", "frmPriceAnalysis", "Analisis Harga Pekerjaan Baru"},
    {"Project1", "frmContractorProject", "Proyek Baru"},
    {"MaterialInUsed1", "frmMatInUsed", "Bahan Terpakai Baru"},
    {"ExpensePayment1", "frmProjectExpensePayment", "Pembayaran Beban Proyek"},
    {"ProjectSurvey1", "frmProjectSurvey", "Survei Proyek Baru"},
    {"ProjectBill", "frmARInvoice", "Faktur Penjualan Baru"},
    {"EndingProject1", "frmProjectEnding", "Penyelesaian Proyek Baru"},
    // Daftar > Departemen
    {"mnuListDepartment", "frmDepartments", "Departemen [Tersaring]"},
};

// The project reports of the report index, in its order.
const char* const ProjectReports[] = {
    "Daftar Proyek", "Histori Akun Proyek", "Buku Besar Proyek (Histori)", "Laba Rugi per Proyek",
    "Laba Rugi (Bandingkan Periode) per Proyek", "Laba Rugi (Multi Periode) per Proyek", "Lembar Kerja Proyek Induk",
    "Ringkasan Proyek Kontraktor", "Rencana Anggaran Pelaksanaan", "Anggaran Proyek per Pekerjaan", "Anggaran dan Biaya Aktual",
    "Arus Kas per Proyek Kontraktor", "Arus Kas Riil per Proyek Kontraktor", "Perbandingan Arus Kas Proyek",
    "Estimasi per Proyek Kontraktor (Kurva S)", "Pembayaran Beban Proyek", "Riwayat Proyek Kontraktor", "Saldo Awal Proyek Umum",
    "Anggaran Proyek Umum (Ringkasan)", "Anggaran Proyek Umum (Rincian)", "Analisis Anggaran Proyek Umum",
};

const char* const ProductMenus[] = {"mnuListManufactures", "mnuActManufacture", "mnuListProjects", "mnuActProject"};

TEST_F(ProductFeatureMenusTest, WithTheSettingOnEveryManufacturingProjectAndDepartmentWindowOpensFromItsMenu)
{
    testsupport::TProductFeaturesSetting features;
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_TRUE(GetPreferenceData()->Manufacturing && GetPreferenceData()->MultiDepartment && GetPreferenceData()->MultiProject);
    for (const char* section : {"ExplBtnManufacture", "ExplBtnProject"})
        EXPECT_TRUE(SectionShown(section)) << section;
    // the menus hold these entries and no others
    QStringList listed;
    for (const char* menuName : ProductMenus) {
        auto* menu = Main->findChild<QMenu*>(QString::fromLatin1(menuName));
        ASSERT_TRUE(menu) << menuName;
        EXPECT_TRUE(menu->menuAction()->isVisible() && menu->menuAction()->isEnabled()) << menuName;
        for (QAction* a : menu->actions())
            if (!a->isSeparator() && a->isVisible())
                listed << a->objectName();
    }
    listed << QStringLiteral("mnuListDepartment");
    QStringList expected;
    for (const TEntry& e : Entries)
        expected << QString::fromLatin1(e.Item);
    EXPECT_EQ(listed, expected);

    for (const TEntry& e : Entries) {
        SCOPED_TRACE(e.Item);
        QAction* item = Item(e.Item);
        ASSERT_TRUE(item);
        EXPECT_TRUE(item->isVisible() && item->isEnabled());
        // a window that comes up modally is read and closed as the clerk would close it
        QString modal;
        QStringList clashes;
        QTimer poll;
        poll.setInterval(30);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (QWidget* m = QApplication::activeModalWidget()) {
                modal = m->objectName() + u'=' + m->windowTitle();
                clashes << testsupport::ShownAccessKeyClashes(m);
                m->close();
            }
        });
        poll.start();
        item->trigger();
        SettleEvents();
        poll.stop();
        TAnchestorForm* top = OnTop();
        const QString shown = !modal.isEmpty() ? modal : top ? top->objectName() + u'=' + top->Caption() : QString();
        // every access key of the window shown reaches one control
        if (modal.isEmpty() && top)
            clashes << testsupport::ShownAccessKeyClashes(top);
        EXPECT_EQ(clashes.join(u'\n').toStdString(), "");
        EXPECT_TRUE(shown.startsWith(QString::fromLatin1(e.Window)) && shown.endsWith(u'=' + QString::fromUtf8(e.Title)))
            << shown.toStdString();
        EXPECT_TRUE(Errors.isEmpty()) << Shown().toStdString();
        Errors.clear();
        Main->CloseAllChildWindows();
        SettleEvents();
    }
}

TEST_F(ProductFeatureMenusTest, WithTheSettingOnEveryProjectReportOfTheIndexPreviews)
{
    testsupport::TProductFeaturesSetting features;
    ASSERT_NO_FATAL_FAILURE(Start());
    // Laporan > Indeks Laporan, "Laporan Proyek"
    TfrmNvIndexReport* index = OpenReportIndex();
    ASSERT_TRUE(index);
    testsupport::ClickListRow(index->lvMain, ReportConst::STR_PROJREPORT.Text());
    QStringList expected;
    for (const char* t : ProjectReports)
        expected << QString::fromUtf8(t);
    ASSERT_EQ(testsupport::IndexTitles(index), expected);
    PreviewEachOverThisYear(index, expected);
}

TEST_F(ProductFeatureMenusTest, WithTheSettingOffTheMenusStayHiddenAndTheCompanysOwnSwitchesReadOff)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    // The first start writes the setting with the switches off.
    const TRegIniFile reg(QString::fromLatin1(KestrovaRegistryKey));
    for (const char* name : {ProductFeatureManufacturing, ProductFeatureMultiDepartment, ProductFeatureMultiProject}) {
        EXPECT_TRUE(reg.ValueExists(QString::fromLatin1(ProductFeaturesSection), QString::fromLatin1(name))) << name;
        EXPECT_FALSE(reg.ReadBool(QString::fromLatin1(ProductFeaturesSection), QString::fromLatin1(name), true)) << name;
    }
    for (const char* menu : ProductMenus)
        EXPECT_FALSE(Shown(QByteArray(QByteArray(menu) + "Item").constData())) << menu;
    EXPECT_FALSE(Shown("mnuListDepartment"));
    for (const char* action : {"actionProject", "actionProjectMain", "actionDepartment", "actionProjectBill", "MaterialStandardCost2"})
        EXPECT_FALSE(Enabled(action)) << action;
    for (const char* section : {"ExplBtnManufacture", "ExplBtnProject"})
        EXPECT_FALSE(SectionShown(section)) << section;
    // the company row keeps its switches; the preferences read them as off
    EXPECT_EQ(testsupport::RowsOnFile(Company.Path(), QStringLiteral("select substring(RESERVED1 from 1 for 10) from COMPANY")),
              QStringList{AllSwitchesOn});
    EXPECT_FALSE(GetPreferenceData()->Manufacturing || GetPreferenceData()->MultiDepartment || GetPreferenceData()->MultiProject);
    EXPECT_TRUE(GetPreferenceData()->MultiWarehouse);
    // the index offers no project reports
    TfrmNvIndexReport* index = OpenReportIndex();
    ASSERT_TRUE(index);
    testsupport::ClickListRow(index->lvMain, ReportConst::STR_PROJREPORT.Text());
    EXPECT_EQ(testsupport::IndexTitles(index), QStringList{ProjectResourceString::STR_NOTAVAILABLE.Text()});
    EXPECT_TRUE(Errors.isEmpty()) << Shown().toStdString();
}

// A new installation (its product switches off) keeps the job-order group of the index: its
// analyses, the line between them and the history, the journal and the history reports, each
// previewed under its own title.
TEST_F(ProductFeatureMenusTest, OnANewInstallationEveryJobOrderReportOfTheIndexPreviews)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    TfrmNvIndexReport* index = OpenReportIndex();
    ASSERT_TRUE(index);
    testsupport::ClickListRow(index->lvMain, ReportConst::STR_JCREPORT.Text());
    const QStringList analyses = {QStringLiteral("Biaya Pesanan per Barang"), QStringLiteral("Biaya Pesanan per Beban"),
                                  QStringLiteral("Biaya Pesanan per Departemen"), QStringLiteral("Biaya Pesanan per Proyek"),
                                  QStringLiteral("Biaya Pesanan Selesai")};
    const QStringList histories = {QStringLiteral("Rincian Jurnal Biaya Pesanan"), QStringLiteral("Ringkasan Histori Biaya Pesanan"),
                                   QStringLiteral("Rincian Histori Biaya Pesanan")};
    ASSERT_EQ(testsupport::IndexTitles(index), analyses + histories);
    ASSERT_EQ(index->lvDetail->count(), 9);
    EXPECT_TRUE(index->lvDetail->item(5)->text().trimmed().isEmpty());
    PreviewEachOverThisYear(index, analyses);
}

class ProductFeatureMenusOneWarehouseTest : public ProductFeatureMenusTest {
protected:
    ProductFeatureMenusOneWarehouseTest() { CompanyFlags = QStringLiteral("1"); }
    // Setup > Preferences, page "Feature": the boxes clicked, OK.
    void ClickFeatures(const QStringList& boxes)
    {
        ASSERT_EQ("", testsupport::ChooseMenuPath(Main, {QStringLiteral("Persiapan"), QStringLiteral("Preferensi")}));
        QPointer<TfrmPreference> w = qobject_cast<TfrmPreference*>(OnTop());
        ASSERT_TRUE(w) << Shown().toStdString();
        QListWidgetItem* page = w->PageItem(QStringLiteral("Feature"));
        ASSERT_TRUE(page);
        QTest::mouseClick(w->lstSelection->viewport(), Qt::LeftButton, {}, w->lstSelection->visualItemRect(page).center());
        for (const QString& name : boxes) {
            auto* box = w->findChild<QCheckBox*>(name);
            ASSERT_TRUE(box && box->isVisible() && box->isEnabled()) << name.toStdString();
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        }
        QTest::mouseClick(w->btnOK, Qt::LeftButton);
        ASSERT_TRUE(WaitFor([&] { return w.isNull() || !w->isVisible(); })) << Shown().toStdString();
        ASSERT_TRUE(Errors.isEmpty()) << Shown().toStdString();
    }
};

// The company row's own switches decide departments and projects; the preferences window
// changes them, and the open main window follows at its OK, without signing in again.
TEST_F(ProductFeatureMenusOneWarehouseTest, APreferenceChangedInThePreferencesWindowTakesEffectAtItsOK)
{
    testsupport::TProductFeaturesSetting features;
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_TRUE(Shown("mnuListManufacturesItem"));
    EXPECT_TRUE(Shown("mnuActManufactureItem"));
    EXPECT_TRUE(SectionShown("ExplBtnManufacture"));
    EXPECT_FALSE(Shown("mnuListProjectsItem") || Shown("mnuActProjectItem") || Shown("mnuListDepartment"));
    EXPECT_FALSE(SectionShown("ExplBtnProject"));
    EXPECT_FALSE(Enabled("actionProjectMain"));

    ASSERT_NO_FATAL_FAILURE(ClickFeatures({QStringLiteral("chkCostCenter"), QStringLiteral("chkMultiDept"), QStringLiteral("chkMultiProject")}));
    EXPECT_TRUE(WaitFor([this] { return Shown("mnuListProjectsItem") && Enabled("actionProjectMain"); })) << Shown().toStdString();
    EXPECT_TRUE(Shown("mnuActProjectItem") && Enabled("mnuActProjectItem"));
    EXPECT_TRUE(Shown("mnuListDepartment") && Enabled("actionDepartment"));
    EXPECT_TRUE(Enabled("MaterialStandardCost2") && Enabled("actionProjectBill") && Enabled("actionProject"));
    EXPECT_TRUE(SectionShown("ExplBtnProject"));
    EXPECT_TRUE(GetPreferenceData()->MultiProject && GetPreferenceData()->MultiDepartment);
    ASSERT_EQ("", testsupport::ChooseMenuPath(Main, {QStringLiteral("Aktivitas"), QStringLiteral("Proyek"), QStringLiteral("Proyek")}));
    ASSERT_TRUE(OnTop());
    EXPECT_EQ(OnTop()->objectName(), QStringLiteral("frmContractorProject"));
    Main->CloseAllChildWindows();
    SettleEvents();

    // Cost & profit centre off again: departments and projects go.
    ASSERT_NO_FATAL_FAILURE(ClickFeatures({QStringLiteral("chkCostCenter")}));
    EXPECT_TRUE(WaitFor([this] { return !Shown("mnuListProjectsItem"); })) << Shown().toStdString();
    EXPECT_FALSE(Shown("mnuActProjectItem") || Shown("mnuListDepartment"));
    EXPECT_FALSE(Enabled("actionProjectMain") || Enabled("actionDepartment") || Enabled("MaterialStandardCost2"));
    EXPECT_FALSE(SectionShown("ExplBtnProject"));
}

// With the setting on and every switch of the company on, each visible entry of a menu or
// sub-menu still has an access key of its own, in both languages.
TEST_F(ProductFeatureMenusTest, WithTheSettingOnEveryEntryHasAnAccessKeyOfItsOwnInBothLanguages)
{
    testsupport::TProductFeaturesSetting features;
    ASSERT_NO_FATAL_FAILURE(Start());
    const auto faults = [this] { return shelltest::MenuAccessKeyFaults(Main->findChild<QMenuBar*>()); };
    const struct {
        int Setting, Direction;
        const char* File;
    } languages[] = {{1, 2, "&Berkas"}, {0, 1, "&File"}};
    for (const auto& language : languages) {
        SaveLanguageSetting(language.Setting);
        PostMessage(Main->Handle(), WM_NV_LANGUAGE, 0, language.Direction);
        ASSERT_TRUE(WaitFor([&] { return Main->findChild<QMenuBar*>()->actions().first()->text() == QLatin1String(language.File); }));
        SettleEvents();
        EXPECT_EQ(faults().join(u'\n').toStdString(), "") << language.File;
    }
    SaveLanguageSetting(1);
}

// The quick-setup wizard closing gives the menus back as opening the company gave them: the
// manufacturing menus enabled by the rights, not left as the company-menus pass leaves them.
TEST_F(ProductFeatureMenusTest, AfterTheQuickSetupTheManufacturingMenusFollowTheRightsAgain)
{
    testsupport::TProductFeaturesSetting features;
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(Enabled("mnuListManufacturesItem") && Enabled("mnuActManufactureItem"));
    // what the wizard's window closing posts
    PostMessage(Main->Handle(), WM_NV_QUICKSETUPCLOSED, 0, 1);
    SettleEvents();
    EXPECT_TRUE(Enabled("mnuListManufacturesItem"));
    EXPECT_TRUE(Enabled("mnuActManufactureItem"));
    EXPECT_TRUE(Shown("mnuListProjectsItem") && Enabled("mnuListProjectsItem"));
    ASSERT_EQ("", testsupport::ChooseMenuPath(Main, {QStringLiteral("Aktivitas"), QStringLiteral("Manufaktur"),
                                                     QStringLiteral("Perintah Kerja")}));
    ASSERT_TRUE(OnTop());
    EXPECT_EQ(OnTop()->objectName(), QStringLiteral("frmWorkOrder"));
    EXPECT_TRUE(Errors.isEmpty()) << Shown().toStdString();
}

// Shortcuts of the tree menu kept from when the setting was on: once it is off, those to a page
// of manufacturing, projects or departments open nothing and say nothing, while a shortcut to a
// page the menus still offer (the chart of accounts, the sales invoice that is also a project's
// bill) opens as before.
TEST_F(ProductFeatureMenusTest, AShortcutToAPageOfAFeatureSwitchedOffOpensNothing)
{
    std::optional<testsupport::TProductFeaturesSetting> features(std::in_place);
    ASSERT_NO_FATAL_FAILURE(Start());
    TfrmTreeViewMenu* tree = Main->TreeViewMenu();
    QTreeWidget* nodes = tree->MainTreeMenu();
    QTreeWidgetItem* group = nullptr;
    for (int i = 0; i < nodes->topLevelItemCount(); ++i)
        if (nodes->topLevelItem(i)->text(0) == ShellText::STR_ACTIVITIESSHORTCUT.Text())
            group = nodes->topLevelItem(i);
    ASSERT_TRUE(group);
    const struct {
        const char* Page;
        bool OfAFeature;
    } shortcuts[] = {
        {"TShowPage_BOM", true},           {"TShowPage_ListWorkOrder", true}, {"TShowPage_ContractorProject", true},
        {"TShowPage_ListMatInUsed", true}, {"TShowPage_ListDepartment", true}, {"TShowPage_ListChartOfAccount", false},
        {"TShowPage_SalesInvoice", false},
    };
    QList<QTreeWidgetItem*> made;
    for (const auto& s : shortcuts) {
        auto* node = new QTreeWidgetItem(group, {QString::fromLatin1(s.Page)});
        TfrmTreeViewMenu::SetNodeProperty(node, {QString::fromLatin1(s.Page), QString(), ftGroup, 15});
        made << node;
    }
    const auto opens = [&](int i) {
        Main->CloseAllChildWindows();
        SettleEvents();
        tree->OpenShortcut(made[i]);
        SettleEvents();
        const bool opened = !Main->MdiArea()->subWindowList().isEmpty();
        Main->CloseAllChildWindows();
        SettleEvents();
        return opened;
    };
    // With the setting on every one opens.
    for (int i = 0; i < int(std::size(shortcuts)); ++i)
        EXPECT_TRUE(opens(i)) << shortcuts[i].Page;
    // The setting turned off, as the next start reads it.
    features.reset();
    LoadProductFeatures();
    Main->ApplyCompanySwitches();
    Errors.clear();
    for (int i = 0; i < int(std::size(shortcuts)); ++i) {
        EXPECT_EQ(opens(i), !shortcuts[i].OfAFeature) << shortcuts[i].Page;
        EXPECT_TRUE(made[i]->treeWidget()) << shortcuts[i].Page << ": the shortcut stays";
    }
    EXPECT_TRUE(Errors.isEmpty()) << Shown().toStdString();
}

// The explorer opened from each section button of the navigation panel: every entry of the
// section shows its picture beside its caption, and a click on the caption opens its window.
TEST_F(ProductFeatureMenusTest, EachExplorerSectionShowsAPictureForEveryEntry)
{
    testsupport::TProductFeaturesSetting features;
    ASSERT_NO_FATAL_FAILURE(Start());
    QAction* explorer = Main->findChild<QAction*>(QStringLiteral("Explorer1"));
    ASSERT_TRUE(explorer);
    explorer->trigger();
    SettleEvents();
    QWidget* buttons = Main->TreeViewMenu()->findChild<QWidget*>(QStringLiteral("pnlExplorer"));
    ASSERT_TRUE(buttons && buttons->isVisible());
    int sections = 0;
    for (QPushButton* button : buttons->findChildren<QPushButton*>()) {
        if (!button->isVisible())
            continue;
        SCOPED_TRACE(button->objectName().toStdString());
        QTest::mouseClick(button, Qt::LeftButton);
        SettleEvents();
        TfrmImageFlow* flow = nullptr;
        for (QWidget* w : QApplication::allWidgets())
            if (auto* f = qobject_cast<TfrmImageFlow*>(w))
                flow = f;
        ASSERT_TRUE(flow && flow->isVisible()) << Shown().toStdString() << " " << (flow ? "hidden" : "none");
        ASSERT_EQ(flow->CurrentSection(), Tag(button));
        auto* stack = flow->findChild<QStackedWidget*>();
        ASSERT_TRUE(stack && stack->currentWidget());
        QWidget* panel = stack->currentWidget();
        // Each caption (a label that runs an action) has the picture of the same tag beside it.
        int entries = 0;
        for (QLabel* caption : panel->findChildren<QLabel*>()) {
            if (qobject_cast<TNvImage*>(caption) || !caption->isVisible())
                continue;
            ++entries;
            TNvImage* picture = nullptr;
            for (TNvImage* p : panel->findChildren<TNvImage*>())
                if (Tag(p) == Tag(caption) && !picture)
                    picture = p;
            ASSERT_TRUE(picture) << caption->text().toStdString();
            EXPECT_TRUE(picture->isVisible()) << caption->text().toStdString();
            EXPECT_FALSE(picture->Picture().isNull()) << caption->text().toStdString();
            EXPECT_GE(picture->height(), 16) << caption->text().toStdString();
            // The pointer over the picture lights it; leaving puts it back.
            const QImage normal = picture->Picture().toImage();
            picture->MouseEnter();
            EXPECT_NE(picture->Picture().toImage(), normal) << caption->text().toStdString();
            picture->MouseLeave();
            EXPECT_EQ(picture->Picture().toImage(), normal) << caption->text().toStdString();
        }
        EXPECT_GT(entries, 0);
        ++sections;
    }
    EXPECT_EQ(sections, 11);
    EXPECT_TRUE(Errors.isEmpty()) << Shown().toStdString();
}

} // namespace
