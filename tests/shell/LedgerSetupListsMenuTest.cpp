// The currency list, the custom financial statement list and the annual return list, each opened from its item of the
// main window's menu in a new (Indonesian) installation, in its Indonesian caption, and closed by
// Esc. (The department list's menu item stays hidden in this edition; its page opens it.)

#include "ShellTestServices.h"
#include "shell/MainForm.h"
#include "shell/Startup.h"
#include "core/DatabaseDM.h"
#include "core/SettingsSandbox.h"
#include "core/UtilitySettings.h"
#include "settings/Registry.h"
#include "support/CompanyFixture.h"
#include "support/OpenForms.h"
#include "support/ScriptedDialogs.h"
#include "ui/ShowPage.h"
#include "ui/SkinSettings.h"
#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>

#include "TradingWindowsFixture.h"

namespace {

class LedgerSetupListsMenu : public shelltest::TradingWindowsFixture {};

TEST_F(LedgerSetupListsMenu, EachListOpensFromItsMenuItemInIndonesianAndClosesWithEsc)
{
    Start();
    const struct {
        QStringList Path;
        const char* Window;
        const char* Caption;
    } lists[] = {
        {{QStringLiteral("Daftar"), QStringLiteral("Mata Uang")}, "frmCurrencies", "Mata Uang"},
        {{QStringLiteral("Laporan"), QStringLiteral("Laporan Keuangan Kustom")}, "frmGLReports", "Laporan Keuangan Kustom"},
        {{QStringLiteral("Laporan"), QStringLiteral("SPT Tahunan")}, "frmCustomSPT", "Daftar Surat Pemberitahuan Tahunan"},
    };
    for (const auto& l : lists) {
        const std::string what = l.Path.join(QStringLiteral(" > ")).toStdString();
        ASSERT_EQ("", Choose(l.Path)) << what;
        QPointer<TAnchestorForm> form = OnTop();
        ASSERT_TRUE(form) << what << " " << Shown().toStdString();
        EXPECT_EQ(form->objectName(), QLatin1String(l.Window)) << what;
        EXPECT_EQ(form->Caption(), QString::fromUtf8(l.Caption)) << what;
        form->activateWindow();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form.data(), Qt::Key_Escape);
        Settle();
        EXPECT_TRUE(testsupport::WaitFor([&] { return form.isNull() || !form->isVisible(); })) << what;
        EXPECT_EQ(ShownPages(), 0) << what;
        EXPECT_TRUE(Errors.isEmpty()) << what << " " << Shown().toStdString();
    }
}

} // namespace
