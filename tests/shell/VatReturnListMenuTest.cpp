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

// New in the list opens the window of a new return in the main window's area, in Indonesian;
// Esc closes the untouched return without a question and the list is on top again.
TEST_F(VatReturnListMenu, NewInTheListOpensANewReturnThatEscCloses)
{
    Start();
    ASSERT_EQ("", Choose({QStringLiteral("Laporan"), QStringLiteral("PPN/PPN BM (e-Spt, e-Faktur)")}));
    QPointer<TAnchestorForm> list = OnTop();
    ASSERT_TRUE(list) << Shown().toStdString();
    auto* btnNew = list->findChild<QAbstractButton*>(QStringLiteral("btnNew"));
    ASSERT_TRUE(btnNew);
    QTest::mouseClick(btnNew, Qt::LeftButton);
    Settle();
    QPointer<TAnchestorForm> window = OnTop();
    ASSERT_TRUE(window) << Shown().toStdString();
    EXPECT_EQ(window->objectName(), QStringLiteral("frm1106"));
    EXPECT_EQ(Tabs(), 2);
    QStringList buttons;
    for (const char* name : {"btnSaveClose", "btnSaveNew", "buttonCancel"})
        if (auto* b = window->findChild<QAbstractButton*>(QString::fromLatin1(name)))
            buttons << b->text();
    EXPECT_EQ(buttons, (QStringList{"Si&mpan && Tutup", "Simpan && Ba&ru", "Batal"}));
    window->activateWindow();
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window.data(), Qt::Key_Escape);
    EXPECT_TRUE(testsupport::WaitFor([&] {
        Settle();
        return window.isNull() && Tabs() == 1;
    }, 3000));
    EXPECT_EQ(OnTop(), list.data());
    EXPECT_TRUE(Errors.isEmpty()) << Shown().toStdString();
}

} // namespace
} // namespace shelltest
