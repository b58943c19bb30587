#pragma once
// The program's main window as its start brings it up on a company made by the test, with a new
// installation's settings and every right for its user; menu items chosen by their captions.
#include "ShellTestServices.h"
#include "shell/MainForm.h"
#include "shell/Startup.h"
#include "ui/AnchestorForm.h"

#include "core/DatabaseDM.h"
#include "core/SettingsSandbox.h"
#include "core/UtilitySettings.h"
#include "settings/Registry.h"
#include "support/CompanyFixture.h"
#include "support/MainWindowStart.h"
#include "support/OpenForms.h"
#include "support/ScriptedDialogs.h"
#include "ui/PageFormSet.h"
#include "ui/SkinSettings.h"
#include "vcl/Controls.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <gtest/gtest.h>

#include <string>

namespace shelltest {

namespace tradingwindows {

// A caption as shown, without its access key.
inline QString Plain(const QString& caption)
{
    return testsupport::PlainCaption(caption);
}

} // namespace tradingwindows

class TradingWindowsFixture : public ::testing::Test {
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

        // What the program's main block installs before its main window comes up; the page
        // windows are taken back afterwards, so that the tests after this one find the
        // registry as it was (a window a later test expects to be missing stays missing).
        SavedPageForms = PageFormFactorySet();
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
        RestorePageFormFactorySet(std::move(SavedPageForms));
        SetCompanyServices(nullptr);
        Scripted.reset();
        SetApplicationExceptionHandler(nullptr);
        if (TdmDatabase* dm = GetDatabaseDM()) {
            SetDatabaseDM(nullptr);
            delete dm;
        }
    }
    // The main window at the size given, the company open and the reminder of the start closed.
    void Start(const QRect& geometry = QRect(0, 0, 1200, 800))
    {
        Main = CreateMainWindows();
        testsupport::RecordShownErrors(Errors, true);
        Main->setGeometry(geometry);
        Main->show();
        ASSERT_TRUE(testsupport::WaitFor([this] { return Main->CompanyMenusEnabled(); }));
        Settle();
        // The reminder a new installation shows at start-up is closed first.
        Main->CloseAllChildWindows();
        Settle();
    }
    static void Settle() { testsupport::SettleEvents(); }
    // The menu item at the end of the path of captions, triggered as a click on it does; what
    // stood in the way, else empty.
    std::string Choose(const QStringList& path) { return testsupport::ChooseMenuPath(Main, path); }
    // The menu paths of the trading path's document windows (Aktivitas) and lists (Daftar).
    static QList<QStringList> TradingMenuPaths()
    {
        const QString activities = QStringLiteral("Aktivitas");
        const QString lists = QStringLiteral("Daftar");
        const QString sales = QStringLiteral("Penjualan");
        const QString purchase = QStringLiteral("Pembelian");
        const QString inventory = QStringLiteral("Persediaan");
        return {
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
            {lists, inventory, QStringLiteral("Penyesuaian Harga Jual")},
        };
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
            if (b->isVisible() && (tradingwindows::Plain(b->text()) == QStringLiteral("Tutup") || tradingwindows::Plain(b->text()) == QStringLiteral("Close")))
                return b;
        return nullptr;
    }
    QString Shown() const { return Errors.join(QLatin1Char('|')); }

    coretest::SettingsSandbox Sandbox;
    testsupport::TempCompany Company;
    std::unique_ptr<testsupport::ScriptedDialogs> Scripted;
    TfrmMain* Main = nullptr;
    QStringList Errors;
    QHash<QString, TPageFormFactory> SavedPageForms;
};

} // namespace shelltest
