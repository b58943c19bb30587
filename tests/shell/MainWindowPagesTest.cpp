// The pages of the main window as a clerk meets them with several open: the area shows the page
// of the current tab and nothing of the others (neither on the screen nor to the tools that read
// it aloud), whichever way the tab became current; Window > Close All and the company's close
// leave no page and no tab behind.
#include "TradingWindowsFixture.h"

#include <QtGui/QAccessible>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>

namespace shelltest {
namespace {

class MainPages : public TradingWindowsFixture {
protected:
    // The pages the area shows, by their window's object name.
    QStringList VisiblePages() const
    {
        QStringList shown;
        for (QMdiSubWindow* sub : Main->MdiArea()->subWindowList())
            if (sub->isVisible() && sub->widget() && sub->widget()->isVisible())
                shown << sub->widget()->objectName();
        return shown;
    }
    // The page whose tab is current.
    TAnchestorForm* PageOfCurrentTab() const
    {
        QTabBar* bar = Main->MainTabBar();
        const int index = bar->currentIndex();
        if (index < 0)
            return nullptr;
        const HWND tag = FormTabTag(bar, index);
        for (TAnchestorForm* form : Main->ChildForms())
            if (form->Handle() == tag)
                return form;
        return nullptr;
    }
    // The buttons of a page that report themselves shown to an accessibility tool.
    static QStringList ButtonsReportedShown(const TAnchestorForm* form)
    {
        QStringList shown;
        for (QAbstractButton* b : form->findChildren<QAbstractButton*>()) {
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(b);
            if (a && !a->state().invisible)
                shown << b->objectName();
        }
        return shown;
    }
    // Every page is either the current tab's, shown and active, or hidden from the screen and
    // from accessibility; what differs is returned as text.
    std::string PagesAgainstTabs() const
    {
        TAnchestorForm* current = PageOfCurrentTab();
        if (!current)
            return "no page for the current tab";
        std::string faults;
        if (VisiblePages() != QStringList{current->objectName()})
            faults += "shown: " + VisiblePages().join(u',').toStdString() + " for the tab of " + current->objectName().toStdString() + "; ";
        if (OnTop() != current)
            faults += "active: " + (OnTop() ? OnTop()->objectName().toStdString() : std::string("none")) + "; ";
        for (TAnchestorForm* form : Main->ChildForms()) {
            const QStringList reported = ButtonsReportedShown(form);
            if (form == current && reported.isEmpty())
                faults += "no button of " + form->objectName().toStdString() + " reported shown; ";
            if (form != current && !reported.isEmpty())
                faults += form->objectName().toStdString() + " behind its tab reports " + reported.join(u',').toStdString() + "; ";
        }
        return faults;
    }
    void OpenFourPages()
    {
        const QString activities = QStringLiteral("Aktivitas");
        ASSERT_EQ("", Choose({activities, QStringLiteral("Periodik"), QStringLiteral("Pengingat")}));
        ASSERT_EQ("", Choose({QStringLiteral("Daftar"), QStringLiteral("Penjualan"), QStringLiteral("Faktur Penjualan")}));
        ASSERT_EQ("", Choose({activities, QStringLiteral("Pembelian"), QStringLiteral("Permintaan Pembelian")}));
        ASSERT_EQ("", Choose({QStringLiteral("Daftar"), QStringLiteral("Buku Besar"), QStringLiteral("Histori Akun")}));
        Settle();
        ASSERT_EQ(Tabs(), 4) << Shown().toStdString();
    }
};

// Opened from the menu, chosen by a click on its tab, brought forward from the menu again, left
// by the close of the tab after it and switched through the classic layout and back: the area
// shows the page of the current tab, and the pages behind the other tabs are hidden.
TEST_F(MainPages, TheAreaShowsThePageOfTheCurrentTabAndHidesTheOthers)
{
    Start(QRect(0, 0, 1600, 1000));
    OpenFourPages();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ("", PagesAgainstTabs()) << "after opening";
    QTabBar* bar = Main->MainTabBar();
    for (int i : {0, 2, 1, 3, 0}) {
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
        Settle();
        EXPECT_EQ(bar->currentIndex(), i);
        EXPECT_EQ("", PagesAgainstTabs()) << "tab " << i << " clicked";
    }
    // The reminder open already comes forward when chosen again.
    ASSERT_EQ("", Choose({QStringLiteral("Aktivitas"), QStringLiteral("Periodik"), QStringLiteral("Pengingat")}));
    Settle();
    EXPECT_EQ(Tabs(), 4);
    ASSERT_TRUE(PageOfCurrentTab());
    EXPECT_EQ(PageOfCurrentTab()->objectName(), QStringLiteral("frmReminder"));
    EXPECT_EQ("", PagesAgainstTabs()) << "the reminder chosen again";
    // The x of the current tab.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
    Settle();
    auto* x = qobject_cast<QAbstractButton*>(bar->tabButton(2, QTabBar::RightSide));
    ASSERT_TRUE(x);
    QTest::mouseClick(x, Qt::LeftButton);
    EXPECT_TRUE(testsupport::WaitFor([&] {
        Settle();
        return Tabs() == 3 && Main->MdiArea()->subWindowList().size() == 3;
    }, 3000));
    EXPECT_EQ("", PagesAgainstTabs()) << "a tab closed";
    // Classic layout: every page a window of its own; the tabs again: one page shown.
    Main->findChild<QAction*>(QStringLiteral("ShowHideTab1"))->trigger();
    Settle();
    EXPECT_EQ(VisiblePages().size(), 3) << VisiblePages().join(u',').toStdString();
    Main->findChild<QAction*>(QStringLiteral("ShowHideTab1"))->trigger();
    Settle();
    EXPECT_EQ("", PagesAgainstTabs()) << "back to the tabs";
    // The navigation panel hidden and shown again leaves the pages as they are.
    ASSERT_EQ("", Choose({QStringLiteral("Aktivitas"), QStringLiteral("Lain-lain"), QStringLiteral("Navigasi")}));
    Settle();
    EXPECT_EQ("", PagesAgainstTabs()) << "navigation toggled";
    EXPECT_TRUE(Errors.isEmpty()) << Shown().toStdString();
}

// Window > Close All takes every page and every tab along, a page behind another tab included;
// File > Close after pages were opened again leaves none with no company open.
TEST_F(MainPages, CloseAllAndTheCompanysCloseLeaveNoPageAndNoTab)
{
    Start(QRect(0, 0, 1024, 768));
    OpenFourPages();
    ASSERT_FALSE(HasFatalFailure());
    QTabBar* bar = Main->MainTabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    Settle();
    ASSERT_EQ("", Choose({QStringLiteral("Jendela"), QStringLiteral("Tutup Semua")}));
    EXPECT_TRUE(testsupport::WaitFor([&] {
        Settle();
        return Tabs() == 0 && Main->MdiArea()->subWindowList().isEmpty();
    }, 3000)) << "tabs " << Tabs() << ", pages " << Main->MdiArea()->subWindowList().size();
    EXPECT_TRUE(Main->ChildForms().isEmpty());

    OpenFourPages();
    ASSERT_FALSE(HasFatalFailure());
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    Settle();
    Scripted->Answer(mrYes);
    Scripted->Answer(mrNo);
    ASSERT_EQ("", Choose({QStringLiteral("Berkas"), QStringLiteral("Tutup/Keluar")}));
    EXPECT_TRUE(testsupport::WaitFor([&] {
        Settle();
        return !IsDatabaseConnected();
    }, 5000));
    EXPECT_EQ(Tabs(), 0);
    EXPECT_TRUE(Main->MdiArea()->subWindowList().isEmpty());
    QStringList windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<TAnchestorForm*>(w) && w != Main && w->isVisible())
            windows << w->objectName();
    EXPECT_TRUE(windows.isEmpty()) << windows.join(u',').toStdString();
    EXPECT_TRUE(Errors.isEmpty()) << Shown().toStdString();
}

} // namespace
} // namespace shelltest
