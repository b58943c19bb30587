// The page tabs of the main window as a clerk reads them with several pages open: every tab shows
// its page's whole title while the bar has room for them all, else its beginning ended by an
// ellipsis with the whole title as its tooltip; no tab cuts its text at either end.
#include "TradingWindowsFixture.h"

#include <QtGui/QFontMetrics>
#include <QtTest/QTest>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionTab>

namespace shelltest {
namespace {

// The tab's text as the bar paints it, in the room the bar gives it.
struct TShownTabs : QTabBar {
    using QTabBar::initStyleOption;
};

class MainTabs : public TradingWindowsFixture {};

TEST_F(MainTabs, EveryTabShowsItsWholeTitleOrElidesAtItsEnd)
{
    Start(QRect(0, 0, 1600, 1000));
    const QString activities = QStringLiteral("Aktivitas");
    const QString lists = QStringLiteral("Daftar");
    const QString sales = QStringLiteral("Penjualan");
    const QString purchase = QStringLiteral("Pembelian");
    const QList<QStringList> paths = {
        {lists, purchase, QStringLiteral("Pembayaran Pembelian")},
        {activities, sales, QStringLiteral("Penawaran Penjualan")},
        {activities, purchase, QStringLiteral("Pembayaran Pembelian")},
        {lists, sales, QStringLiteral("Penawaran Penjualan")},
        {activities, sales, QStringLiteral("Faktur Penjualan")},
    };
    for (const QStringList& path : paths)
        ASSERT_EQ("", Choose(path)) << path.join(u'>').toStdString();
    // A page whose title its number and state lengthen, as a saved document's does.
    TAnchestorForm* top = OnTop();
    ASSERT_TRUE(top);
    top->setWindowTitle(QStringLiteral("Pembayaran Pembelian 1000 [Tersaring]"));
    top->UpdateTabCaption();
    Settle();

    QTabBar* bar = Main->MainTabBar();
    ASSERT_EQ(bar->count(), paths.size());
    QStringList titles;
    for (TAnchestorForm* form : Main->ChildForms())
        titles << form->windowTitle();
    for (int i = 0; i < bar->count(); ++i) {
        // Each tab once clicked on.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
        Settle();
        const bool roomForAll = bar->sizeHint().width() <= bar->width();
        EXPECT_TRUE(roomForAll) << bar->sizeHint().width() << " > " << bar->width();
        for (int j = 0; j < bar->count(); ++j) {
            QStyleOptionTab option;
            static_cast<TShownTabs*>(bar)->initStyleOption(&option, j);
            const QRect room = bar->style()->subElementRect(QStyle::SE_TabBarTabText, &option, bar);
            const QString shown = option.text;
            const QString whole = bar->tabToolTip(j);
            const std::string what = "tab " + std::to_string(j) + " \"" + shown.toStdString() + "\" of \"" +
                                     whole.toStdString() + "\" after tab " + std::to_string(i) + " was chosen";
            EXPECT_TRUE(titles.contains(whole)) << what;
            EXPECT_LE(QFontMetrics(bar->font()).horizontalAdvance(shown), room.width()) << what;
            // With room for every whole title, every tab shows its whole title, whether it was
            // opened, chosen or retitled.
            if (roomForAll)
                EXPECT_EQ(shown.toStdString(), whole.toStdString()) << what;
            if (shown != whole) {
                QString begin = shown;
                if (begin.endsWith(QChar(0x2026)))
                    begin.chop(1);
                else if (begin.endsWith(QStringLiteral("...")))
                    begin.chop(3);
                else
                    ADD_FAILURE() << what << ": cut without an ellipsis";
                EXPECT_FALSE(begin.isEmpty()) << what;
                EXPECT_TRUE(whole.startsWith(begin)) << what;
            }
        }
    }
    EXPECT_TRUE(Errors.isEmpty()) << Shown().toStdString();
    // The pages closed as Window > Close All closes them, so that none outlives the company.
    EXPECT_TRUE(Main->CloseAllChildWindows());
    Settle();
    EXPECT_EQ(bar->count(), 0);
}

} // namespace
} // namespace shelltest
