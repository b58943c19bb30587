// The document windows and lists of the trading path as the program opens them from its menus,
// closed as a clerk closes them: the window's Close button, Esc, the x of its tab, Window > Close
// All and File > Close. A closed window leaves neither its tab nor a blank page behind, and the
// company closes afterwards.
#include "ShellTestServices.h"
#include "shell/MainForm.h"
#include "shell/ShowPage.h"
#include "shell/Startup.h"

#include "core/DatabaseDM.h"
#include "core/SettingsSandbox.h"
#include "core/UtilitySettings.h"
#include "settings/Registry.h"
#include "support/CompanyFixture.h"
#include "support/OpenForms.h"
#include "support/ScriptedDialogs.h"
#include "ui/SkinSettings.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <gtest/gtest.h>

namespace shelltest {

namespace {

QString Plain(QString caption)
{
    return caption.remove(QLatin1Char('&'));
}

} // namespace

class TradingWindowsClose : public ::testing::Test {
protected:
    void SetUp() override
    {
        GetDBInfo() = TDBInfo{};
        auto db = testsupport::OpenCompany(Company.Path());
        Exec(*db, "delete from COMPANY");
        // Several warehouses: the item transfer has its menu items.
        Exec(*db, "insert into COMPANY (COMPANYNO, COMPANYNAME, STARTDAY, STARTMONTH, RESERVED1) values (1, 'PT Sinar Abadi', 1, 1, '1')");
        Exec(*db, "insert into USERS (USERID, USERNAME, USERLEVEL) values (801, 'ANI', 0)");
        testsupport::GrantEveryRight(*db, 801);
        db->Close();
        // A new installation's settings as its first start writes them, with the last company
        // to open named.
        TRegIniFile reg(QString::fromLatin1(KestrovaRegistryKey));
        const QString prefs = QStringLiteral("PREFERENCES");
        reg.WriteBool(prefs, QStringLiteral("BackupOnClose"), true);
        reg.WriteBool(prefs, QStringLiteral("ConfirmBeforeExit"), true);
        reg.WriteBool(prefs, QStringLiteral("DisplayCurrencyCent"), true);
        reg.WriteString(prefs, QStringLiteral("DateFormat"), QStringLiteral("dd mmm yy"));
        reg.WriteBool(prefs, QStringLiteral("Reminder_at_startup"), true);
        reg.WriteBool(prefs, QStringLiteral("SkinActive"), true);
        reg.WriteString(prefs, QStringLiteral("SkinName"), QString::fromLatin1(DefaultSkinName));
        reg.WriteString(QStringLiteral("Database"), QStringLiteral("Directory"), Company.Path());
        reg.WriteBool(QStringLiteral("Database"), QStringLiteral("OpenLastCompany"), true);

        auto services = std::make_unique<TTestCompanyServices>();
        services->UserID = 801;
        services->UserName = QStringLiteral("ANI");
        SetCompanyServices(std::move(services));
        Scripted = std::make_unique<testsupport::ScriptedDialogs>();

        // What the program's main block installs before its main window comes up.
        RegisterProgramWindows();
        ConnectCompanyModules();
    }
    void TearDown() override
    {
        if (Main) {
            if (IsDatabaseConnected())
                Main->CloseCompany(true);
            Main->close();
            FinishProcess(Main);
        }
        testsupport::DeleteOpenForms();
        SetCompanyServices(nullptr);
        Scripted.reset();
        SetApplicationExceptionHandler(nullptr);
        if (TdmDatabase* dm = GetDatabaseDM()) {
            SetDatabaseDM(nullptr);
            delete dm;
        }
    }
    void Start()
    {
        Main = CreateMainWindows();
        testsupport::RecordShownErrors(Errors, true);
        Main->resize(1200, 800);
        Main->show();
        ASSERT_TRUE(testsupport::WaitFor([this] { return Main->CompanyMenusEnabled(); }));
        Settle();
        // The reminder a new installation shows at start-up is closed first.
        Main->CloseAllChildWindows();
        Settle();
    }
    static void Settle()
    {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QApplication::processEvents();
        }
    }
    // The menu item at the end of the path of captions (as shown, without their access keys),
    // from the menu bar down, triggered as a click on it does; what stood in the way, else empty.
    std::string Choose(const QStringList& path)
    {
        auto* bar = Main->findChild<QMenuBar*>();
        QList<QAction*> items = bar ? bar->actions() : QList<QAction*>{};
        QAction* found = nullptr;
        for (const QString& caption : path) {
            found = nullptr;
            QStringList seen;
            for (QAction* a : items) {
                seen << Plain(a->text()) + (a->isVisible() ? QString() : QStringLiteral("(hidden)"));
                if (a->isVisible() && Plain(a->text()) == caption)
                    found = a;
            }
            if (!found)
                return "no " + caption.toStdString() + " among " + seen.join(u',').toStdString();
            if (!found->isEnabled())
                return caption.toStdString() + " is disabled";
            items = found->menu() ? found->menu()->actions() : QList<QAction*>{};
        }
        found->trigger();
        Settle();
        return {};
    }
    // The page on top of the area.
    TAnchestorForm* OnTop() const
    {
        QMdiSubWindow* sub = Main->MdiArea()->activeSubWindow();
        return sub ? qobject_cast<TAnchestorForm*>(sub->widget()) : nullptr;
    }
    // The shown sub-windows of the area and the tabs of the strip.
    int ShownPages() const
    {
        int shown = 0;
        for (QMdiSubWindow* sub : Main->MdiArea()->subWindowList())
            if (sub->isVisible())
                ++shown;
        return shown;
    }
    int Tabs() const { return Main->MainTabBar()->count(); }
    QPushButton* CloseButton(TAnchestorForm* form) const
    {
        for (QPushButton* b : form->findChildren<QPushButton*>())
            if (b->isVisible() && (Plain(b->text()) == QStringLiteral("Tutup") || Plain(b->text()) == QStringLiteral("Close")))
                return b;
        return nullptr;
    }
    QString Shown() const { return Errors.join(QLatin1Char('|')); }

    coretest::SettingsSandbox Sandbox;
    testsupport::TempCompany Company;
    std::unique_ptr<testsupport::ScriptedDialogs> Scripted;
    TfrmMain* Main = nullptr;
    QStringList Errors;
};

// Every document window and list of the trading path, opened from the menus, goes for good with
// each way a clerk closes it: its Close button (a document window's), Esc, the x of its tab.
TEST_F(TradingWindowsClose, EveryTradingWindowClosesWithItsButtonEscAndItsTab)
{
    Start();
    const QString activities = QStringLiteral("Aktivitas");
    const QString lists = QStringLiteral("Daftar");
    const QString sales = QStringLiteral("Penjualan");
    const QString purchase = QStringLiteral("Pembelian");
    const QString inventory = QStringLiteral("Persediaan");
    const QList<QStringList> windows = {
        {activities, sales, QStringLiteral("Penawaran Penjualan")},
        {activities, sales, QStringLiteral("Pesanan Penjualan")},
        {activities, sales, QStringLiteral("Pengiriman Barang")},
        {activities, sales, QStringLiteral("Faktur Penjualan")},
        {activities, sales, QStringLiteral("Retur Penjualan")},
        {activities, sales, QStringLiteral("Penerimaan Penjualan")},
        {activities, purchase, QStringLiteral("Permintaan Pembelian")},
        {activities, purchase, QStringLiteral("Pesanan Pembelian")},
        {activities, purchase, QStringLiteral("Penerimaan Barang")},
        {activities, purchase, QStringLiteral("Faktur Pembelian")},
        {activities, purchase, QStringLiteral("Pembayaran Pembelian")},
        {activities, purchase, QStringLiteral("Retur Pembelian")},
        {activities, inventory, QStringLiteral("Pemindahan Barang")},
        {lists, sales, QStringLiteral("Penawaran Penjualan")},
        {lists, sales, QStringLiteral("Pesanan Penjualan")},
        {lists, sales, QStringLiteral("Pengiriman Barang")},
        {lists, sales, QStringLiteral("Faktur Penjualan")},
        {lists, sales, QStringLiteral("Retur Penjualan")},
        {lists, sales, QStringLiteral("Penerimaan Penjualan")},
        {lists, purchase, QStringLiteral("Permintaan Pembelian")},
        {lists, purchase, QStringLiteral("Pesanan Pembelian")},
        {lists, purchase, QStringLiteral("Penerimaan Barang")},
        {lists, purchase, QStringLiteral("Faktur Pembelian")},
        {lists, purchase, QStringLiteral("Retur Pembelian")},
        {lists, purchase, QStringLiteral("Pembayaran Pembelian")},
        {lists, inventory, QStringLiteral("Pemindahan Barang")},
    };
    enum Way { Button, Escape, TabClose };
    for (const QStringList& path : windows) {
        for (Way way : {Button, Escape, TabClose}) {
            const std::string what = path.join(QStringLiteral(" > ")).toStdString() + " closed by " +
                                     (way == Button ? "its Close button" : way == Escape ? "Esc" : "the x of its tab");
            ASSERT_EQ("", Choose(path)) << what;
            QPointer<TAnchestorForm> form = OnTop();
            ASSERT_TRUE(form) << what << " " << Shown().toStdString();
            ASSERT_EQ(Tabs(), 1) << what;
            ASSERT_EQ(ShownPages(), 1) << what;
            switch (way) {
            case Button: {
                // A document window has its Close button; a list closes by Esc and its tab.
                QPushButton* close = CloseButton(form);
                if (!close && path.first() == lists) {
                    delete form.data();
                    Settle();
                    continue;
                }
                ASSERT_TRUE(close) << what;
                QTest::mouseClick(close, Qt::LeftButton);
                break;
            }
            case Escape:
                form->activateWindow();
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form.data(), Qt::Key_Escape);
                break;
            case TabClose: {
                QTabBar* bar = Main->MainTabBar();
                auto* x = qobject_cast<QAbstractButton*>(bar->tabButton(0, QTabBar::RightSide));
                ASSERT_TRUE(x && x->isVisible()) << what;
                QTest::mouseClick(x, Qt::LeftButton);
                break;
            }
            }
            EXPECT_TRUE(testsupport::WaitFor([&] {
                Settle();
                return form.isNull() && Tabs() == 0 && ShownPages() == 0 && Main->MdiArea()->subWindowList().isEmpty();
            }, 3000)) << what << ": tabs " << Tabs() << ", shown pages " << ShownPages() << ", window "
                      << (form ? "still there" : "gone") << " " << Shown().toStdString();
            if (form) {
                // The window that stays would stand over the next one.
                delete form.data();
                Settle();
            }
        }
    }
    EXPECT_TRUE(Errors.isEmpty()) << Shown().toStdString();
}

// Window > Close All and File > Close take every open trading window along, so that the company
// closes; nothing the windows held raises afterwards.
TEST_F(TradingWindowsClose, CloseAllAndFileCloseTakeEveryWindowAlong)
{
    Start();
    const QString purchase = QStringLiteral("Pembelian");
    ASSERT_EQ("", Choose({QStringLiteral("Aktivitas"), purchase, QStringLiteral("Permintaan Pembelian")}));
    ASSERT_EQ("", Choose({QStringLiteral("Daftar"), purchase, QStringLiteral("Pesanan Pembelian")}));
    ASSERT_EQ("", Choose({QStringLiteral("Daftar"), QStringLiteral("Penjualan"), QStringLiteral("Penerimaan Penjualan")}));
    ASSERT_EQ("", Choose({QStringLiteral("Daftar"), purchase, QStringLiteral("Faktur Pembelian")}));
    ASSERT_EQ(Tabs(), 4) << Shown().toStdString();
    ASSERT_EQ("", Choose({QStringLiteral("Jendela"), QStringLiteral("Tutup Semua")}));
    EXPECT_TRUE(testsupport::WaitFor([&] {
        Settle();
        return Tabs() == 0 && Main->MdiArea()->subWindowList().isEmpty();
    }, 3000)) << "tabs left: " << Tabs();

    ASSERT_EQ("", Choose({QStringLiteral("Aktivitas"), purchase, QStringLiteral("Permintaan Pembelian")}));
    ASSERT_EQ("", Choose({QStringLiteral("Daftar"), purchase, QStringLiteral("Faktur Pembelian")}));
    ASSERT_EQ(Tabs(), 2);
    // File > Close: "Close Data?" Yes, then the backup on closing declined.
    Scripted->Answer(mrYes);
    Scripted->Answer(mrNo);
    ASSERT_EQ("", Choose({QStringLiteral("Berkas"), QStringLiteral("Tutup/Keluar")}));
    EXPECT_TRUE(testsupport::WaitFor([&] {
        Settle();
        return !IsDatabaseConnected();
    }, 5000)) << "the company stays open; tabs " << Tabs();
    EXPECT_EQ(Tabs(), 0);
    EXPECT_TRUE(Main->MdiArea()->subWindowList().isEmpty());
    Settle();
    EXPECT_TRUE(Errors.isEmpty()) << Shown().toStdString();
}

} // namespace shelltest
