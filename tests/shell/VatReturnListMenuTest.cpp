// Laporan > PPN/PPN BM (e-Spt, e-Faktur) as a bookkeeper chooses it on a new installation: the
// list of VAT returns opens once, in Indonesian, comes forward when chosen again and closes
// with Esc.

#include "TradingWindowsFixture.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QHeaderView>

namespace shelltest {
namespace {

using VatReturnListMenu = TradingWindowsFixture;

TEST_F(VatReturnListMenu, TheListOpensOnceFromTheReportsMenuInIndonesianAndClosesWithEsc)
{
    Start();
    const QStringList path{QStringLiteral("Laporan"), QStringLiteral("PPN/PPN BM (e-Spt, e-Faktur)")};
    ASSERT_EQ("", Choose(path));
    QPointer<TAnchestorForm> list = OnTop();
    ASSERT_TRUE(list) << Shown().toStdString();
    EXPECT_EQ(list->objectName(), QStringLiteral("frmPPN1106List"));
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Daftar SPT Masa PPN / PPN BM"));
    QStringList buttons;
    for (const char* name : {"btnNew", "btnPembetulan", "btnEdit", "btnDelete"})
        if (auto* b = list->findChild<QAbstractButton*>(QString::fromLatin1(name)))
            buttons << b->text();
    EXPECT_EQ(buttons, (QStringList{"Ba&ru", "&Pembetulan", "&Ubah", "&Hapus"}));
    ASSERT_EQ("", Choose(path));
    EXPECT_EQ(OnTop(), list.data());
    EXPECT_EQ(Tabs(), 1);
    list->activateWindow();
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : list.data(), Qt::Key_Escape);
    EXPECT_TRUE(testsupport::WaitFor([&] {
        Settle();
        return list.isNull() && Tabs() == 0;
    }, 3000));
    EXPECT_TRUE(Errors.isEmpty()) << Shown().toStdString();
}

} // namespace
} // namespace shelltest
