// The preferences window among the page tabs of the main window, as a clerk meets it with the
// manufacturing module on: an account typed into a box of the production page and another
// page's tab clicked before leaving the box, a refused OK and Cancel after it, and the messages
// of the production page in the program's language.

#include "ProgramOnCompanyFixture.h"

#include "core/ProjectResourceString.h"
#include "rtl/Format.h"
#include "support/QStringPrint.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabBar>

namespace {

using testsupport::SettleEvents;
using testsupport::WaitFor;

class PreferenceWindowOnTabsTest : public shelltest::ProgramOnCompanyTest {
protected:
    PreferenceWindowOnTabsTest() { CompanyFlags = QStringLiteral("1"); }
    void SetUp() override
    {
        ProgramOnCompanyTest::SetUp();
        if (HasFatalFailure())
            return;
        const char* accounts[][3] = {
            {"110100", "Persediaan", "9"},    {"110503", "Barang Dalam Proses", "9"}, {"410100", "Penjualan", "17"},
            {"510100", "Harga Pokok", "18"}, {"510109", "Selisih Produksi", "18"},  {"610109", "Overhead Pabrik", "20"},
        };
        for (const auto& a : accounts)
            testsupport::ExecOnFile(Company.Path(), QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, SUSPENDED) "
                                                                   "values ('%1', '%2', %3, 0)")
                                                        .arg(QLatin1String(a[0]), QLatin1String(a[1]), QLatin1String(a[2])));
        // an item on its accounts: its cost of goods sold is no account for production variances
        testsupport::ExecOnFile(Company.Path(), QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGLACCNT, "
                                                               "COGSGLACCNT, SALESGLACCNT, SALESDISCOUNTACCNT, GOODSTRANSITACCNT, UNBILLEDACCOUNT) values "
                                                               "('KAYU', 'Kayu Jati', 0, '110100', '510100', '410100', '410100', "
                                                               "'110100', '410100')"));
    }

    // The tab of the page whose caption starts with the text, clicked.
    void ClickTab(const QString& caption)
    {
        QTabBar* tabs = Main->MainTabBar();
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i).startsWith(caption.left(12))) {
                QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
                SettleEvents();
                return;
            }
        ADD_FAILURE() << "no tab " << caption.toStdString();
    }
    QString CurrentTab() const { return Main->MainTabBar()->tabText(Main->MainTabBar()->currentIndex()); }

    // Persiapan > Preferensi, the manufacturing module ticked on "Feature", its production page.
    TfrmPreference* OpenProductionPage()
    {
        EXPECT_EQ("", testsupport::ChooseMenuPath(Main, {QStringLiteral("Persiapan"), QStringLiteral("Preferensi")}));
        auto* w = qobject_cast<TfrmPreference*>(OnTop());
        EXPECT_TRUE(w);
        if (!w)
            return nullptr;
        ChoosePage(w, QStringLiteral("Feature"));
        auto* box = w->findChild<QCheckBox*>(QStringLiteral("chkManufacturing"));
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        ChoosePage(w, QStringLiteral("Production Def. Accnt."));
        return w;
    }
    static void ChoosePage(TfrmPreference* w, const QString& caption)
    {
        QListWidgetItem* page = w->PageItem(caption);
        ASSERT_TRUE(page) << caption.toStdString();
        QTest::mouseClick(w->lstSelection->viewport(), Qt::LeftButton, {}, w->lstSelection->visualItemRect(page).center());
        SettleEvents();
    }
    static QLineEdit* Box(TfrmPreference* w, const char* name) { return w->findChild<QLineEdit*>(QLatin1String(name)); }
    // Into the box as a clerk clicks into it: what it holds selected and typed over, not left.
    static void TypeInto(QLineEdit* box, const QString& text)
    {
        box->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, text);
    }
};

// An account typed into a production box and another page's tab clicked before leaving the box:
// that page comes up under its own tab, without a message; back on the preferences' tab, leaving
// the box checks the account once, in the program's language.
TEST_F(PreferenceWindowOnTabsTest, AnotherPagesTabClickedFromAnUncheckedBoxShowsThatPageWithoutAMessage)
{
    testsupport::TProductFeaturesSetting features;
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_EQ("", testsupport::ChooseMenuPath(Main, {QStringLiteral("Daftar"), QStringLiteral("Daftar Akun")}));
    QPointer<TAnchestorForm> accounts = OnTop();
    ASSERT_TRUE(accounts);
    QPointer<TfrmPreference> w = OpenProductionPage();
    ASSERT_TRUE(w);
    QLineEdit* variance = Box(w, "editVariance");
    ASSERT_TRUE(variance && variance->isVisible());
    TypeInto(variance, QStringLiteral("410100"));
    Errors.clear();
    for (int click = 0; click < 3; ++click) {
        SCOPED_TRACE(click);
        ClickTab(accounts->Caption());
        EXPECT_EQ(OnTop(), accounts.data());
        EXPECT_TRUE(CurrentTab().startsWith(accounts->Caption().left(12))) << CurrentTab().toStdString();
        EXPECT_TRUE(Errors.isEmpty()) << Shown().toStdString();
        ClickTab(w->Caption());
        EXPECT_EQ(OnTop(), w.data());
        EXPECT_TRUE(Errors.isEmpty()) << Shown().toStdString();
    }
    // Leaving the box within the window checks what it holds.
    variance->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(variance, Qt::Key_Tab);
    SettleEvents();
    EXPECT_EQ(Errors, QStringList{Format(QStringLiteral("Tipe akun harus %s"), {ProjectResourceString::ACCOUNTNAME_COGS.Text()})});
    EXPECT_EQ(ProjectResourceString::ACCOUNTNAME_COGS.Text(), QStringLiteral("Harga Pokok Penjualan"));
    EXPECT_TRUE(variance->hasFocus());
    // Batal: the window goes, nothing said.
    Errors.clear();
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("btnCancel")), Qt::LeftButton);
    SettleEvents();
    EXPECT_TRUE(Errors.isEmpty()) << Shown().toStdString();
    EXPECT_TRUE(WaitFor([&] { return w.isNull() || !w->isVisible(); })) << Shown().toStdString();
    EXPECT_EQ(OnTop(), accounts.data());
}

// OK refused by the production page (the variance account is an item's account), another account
// typed into the box, then Batal clicked from the box: the window goes, with no message and no
// engine text shown, and nothing saved.
TEST_F(PreferenceWindowOnTabsTest, CancelAfterARefusedOKClosesTheWindowAndSavesNothing)
{
    testsupport::TProductFeaturesSetting features;
    ASSERT_NO_FATAL_FAILURE(Start());
    QPointer<TfrmPreference> w = OpenProductionPage();
    ASSERT_TRUE(w);
    for (const auto& [name, account] : {std::pair{"editWIPInventory", "110503"}, {"editVariance", "510100"}, {"EditConvCost", "610109"}}) {
        TypeInto(Box(w, name), QString::fromLatin1(account));
        QTest::keyClick(Box(w, name), Qt::Key_Tab);
        SettleEvents();
    }
    ASSERT_TRUE(Errors.isEmpty()) << Shown().toStdString();
    QTest::mouseClick(w->btnOK, Qt::LeftButton);
    SettleEvents();
    EXPECT_EQ(Errors, QStringList{QStringLiteral("Akun Selisih bawaan tidak boleh sama dengan akun bawaan barang.")});
    ASSERT_FALSE(w.isNull());
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(Box(w, "editVariance")->hasFocus());
    // Another account typed over it, and Batal clicked straight from the box.
    TypeInto(Box(w, "editVariance"), QStringLiteral("410100"));
    Errors.clear();
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("btnCancel")), Qt::LeftButton);
    SettleEvents();
    EXPECT_TRUE(Errors.isEmpty()) << Shown().toStdString();
    EXPECT_TRUE(WaitFor([&] { return w.isNull() || !w->isVisible(); })) << Shown().toStdString();
    EXPECT_EQ(testsupport::RowsOnFile(Company.Path(), QStringLiteral("select count(*) from DEFACCNT where NAME in ('WIP_INVENTORY', "
                                                                     "'PO_VARIANT', 'CONV_COST') and GLACCOUNT is not null")),
              QStringList{QStringLiteral("0")});
    EXPECT_EQ(testsupport::RowsOnFile(Company.Path(), QStringLiteral("select substring(RESERVED1 from 8 for 1) from COMPANY")),
              QStringList{QStringLiteral("0")});
    // The main window goes on as before: a page opens.
    ASSERT_EQ("", testsupport::ChooseMenuPath(Main, {QStringLiteral("Daftar"), QStringLiteral("Daftar Akun")}));
    EXPECT_TRUE(OnTop());
    EXPECT_TRUE(Errors.isEmpty()) << Shown().toStdString();
}

// The cost-centre page, once "Pusat Biaya & Laba" and "Multi Proyek" are ticked: the labour cost's account and the
// project's four under their Indonesian headings, the hidden unpaid account without its caption.
TEST_F(PreferenceWindowOnTabsTest, TheCostCentrePageShowsItsHeadingsAndNotTheHiddenAccountsCaption)
{
    testsupport::TProductFeaturesSetting features;
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_EQ("", testsupport::ChooseMenuPath(Main, {QStringLiteral("Persiapan"), QStringLiteral("Preferensi")}));
    QPointer<TfrmPreference> w = qobject_cast<TfrmPreference*>(OnTop());
    ASSERT_TRUE(w);
    ChoosePage(w, QStringLiteral("Feature"));
    for (const char* name : {"chkCostCenter", "chkMultiProject"}) {
        auto* box = w->findChild<QCheckBox*>(QLatin1String(name));
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    }
    ChoosePage(w, QStringLiteral("Cost & Profit Center"));
    QStringList shown;
    for (QLabel* l : w->findChildren<QLabel*>())
        if (l->isVisible() && l->text().startsWith(QStringLiteral("Akun")))
            shown << l->text();
    shown.sort();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Akun Bawaan Biaya Tenaga Kerja"), QStringLiteral("Akun Bawaan Proyek"),
                                  QStringLiteral("Akun Beban")}));
    // the headings above their boxes, none over another
    const auto top = [&](const char* name) { return w->findChild<QWidget*>(QLatin1String(name))->geometry().top(); };
    EXPECT_LT(top("lblLabourCostAccounts"), top("editExpenseAcc"));
    EXPECT_LT(top("editExpenseAcc"), top("lblProjectAccounts"));
    EXPECT_LT(top("lblProjectAccounts") + 17, top("editPDPAccount") + 1);
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("btnCancel")), Qt::LeftButton);
    SettleEvents();
}

} // namespace
