#include "walk/FeatureWalk.h"

#include "support/CompanyFixture.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <gtest/gtest.h>

using namespace testsupport;
using namespace testsupport::walktitles;

namespace featurewalk {

void TurnProductFeaturesOn(const QString& home)
{
    const QString folder = home + QStringLiteral("/.config/KESTROVA5");
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile settings(folder + QStringLiteral("/registry.ini"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly | QIODevice::Truncate));
    settings.write("[Software\\NVR\\KestrovaVer5\\FEATURES]\n"
                   "Manufacturing=1\n"
                   "MultiDepartment=1\n"
                   "MultiProject=1\n");
}

void ClickAt(TXClerk& clerk, TPoint p)
{
    clerk.Click(p.X, p.Y);
}

void ClickInDialog(TXClerk& clerk, const QString& title, TDialogPoint p)
{
    const QRect r = clerk.WindowGeometry(title);
    ASSERT_FALSE(r.isEmpty()) << "no window " << title.toStdString() << ": " << ShownTitles(clerk);
    const int x = p.FromLeft >= 0 ? r.left() + p.FromLeft : r.right() + 1 + p.FromLeft;
    clerk.Click(x, r.bottom() + 1 - p.FromBottom);
}

void ActivateMain(TXClerk& clerk)
{
    ASSERT_TRUE(clerk.ActivateStarting(MainWindow)) << ShownTitles(clerk);
}

void NewItemCard(TXClerk& clerk, const TItemCard& item)
{
    clerk.Press(QStringLiteral("alt+r"));
    // A new card is "Barang Baru" until it has a description, then its item's number.
    ASSERT_TRUE(clerk.WaitForWindow(NewItemTitle)) << ShownTitles(clerk);
    clerk.WaitUntilIdle(QStringLiteral("the window shown"));
    clerk.Press(QStringLiteral("Return"));
    clerk.Type(QString::fromUtf8(item.Name));
    clerk.Press(QStringLiteral("alt+s"));
    clerk.Type(QString::fromLatin1(item.Unit));
    // The price is on the sales page (Ctrl+Tab); Ctrl+Shift+Tab goes back to the general page.
    clerk.Press({QStringLiteral("Tab"), QStringLiteral("ctrl+Tab"), QStringLiteral("alt+r")});
    clerk.Type(QString::fromLatin1(item.Price));
    clerk.Press({QStringLiteral("Tab"), QStringLiteral("ctrl+shift+Tab")});
    if (item.PartType >= 0) {
        clerk.Press({QStringLiteral("alt+3"), QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("Home")});
        clerk.Press(QStringList(item.PartType, QStringLiteral("Down")));
    }
    if (item.Quantity) {
        // "Saldo Awal Barang" (a company of one warehouse: no warehouse column): number and date as
        // offered, the quantity and the unit cost, each taken with Enter; OK (Alt+O).
        clerk.Press(QStringLiteral("alt+c"));
        ASSERT_TRUE(clerk.WaitForWindow(QStringLiteral("Saldo Awal Barang"))) << ShownTitles(clerk);
        clerk.WaitUntilIdle(QStringLiteral("the window shown"));
        clerk.Press({QStringLiteral("Return"), QStringLiteral("Return")});
        clerk.Type(QString::fromLatin1(item.Quantity));
        clerk.Press(QStringLiteral("Return"));
        clerk.Type(QString::fromLatin1(item.Cost));
        clerk.Press(QStringLiteral("Return"));
        clerk.Shot(QStringLiteral("item-opening"));
        clerk.Press(QStringLiteral("alt+o"));
        ASSERT_TRUE(clerk.WaitUntilGone(QStringLiteral("Saldo Awal Barang"))) << ShownTitles(clerk);
        clerk.WaitUntilIdle(QStringLiteral("the window gone"));
    }
    clerk.Shot(QStringLiteral("item-card"));
    const QString card = clerk.ActiveTitle();
    ASSERT_FALSE(card.isEmpty() || card == NewItemTitle) << ShownTitles(clerk);
    clerk.Press(QStringLiteral("ctrl+s"));
    ASSERT_TRUE(clerk.WaitUntilGone(card)) << ShownTitles(clerk);
    clerk.WaitUntilIdle(QStringLiteral("the window gone"));
}

void NewAccount(TXClerk& clerk, const QString& number, const QString& name, const QString& type)
{
    // Baru (Alt+R); No. Akun (Alt+N) with the number offered selected, the name, the type.
    clerk.Press(QStringLiteral("alt+r"));
    clerk.Press({QStringLiteral("alt+n"), QStringLiteral("ctrl+a")});
    clerk.Type(number);
    clerk.Press(QStringLiteral("Tab"));
    clerk.Type(name);
    clerk.Press(QStringLiteral("Tab"));
    clerk.Type(type);
    clerk.Shot(QStringLiteral("account-") + number);
    clerk.Press(QStringLiteral("alt+o"));
}

void TakeFromSearch(TXClerk& clerk, const QString& title, const QString& name)
{
    clerk.Type(name.left(1));
    ASSERT_TRUE(clerk.WaitForWindow(title)) << ShownTitles(clerk);
    clerk.WaitUntilIdle(QStringLiteral("the window shown"));
    clerk.Type(name.mid(1));
    // the list follows the typing after a pause of its own clock, which no idleness tells
    clerk.Settle(1200);
    clerk.Shot(QStringLiteral("search-") + name.left(8));
    clerk.Press(QStringLiteral("Return"));
    ASSERT_TRUE(clerk.WaitUntilGone(title)) << ShownTitles(clerk);
    clerk.WaitUntilIdle(QStringLiteral("the window gone"));
}

Currency SumOnFile(const QString& company, const QString& sql)
{
    Currency sum;
    for (const QString& row : RowsOnFile(company, sql))
        if (row != QLatin1String("<null>"))
            sum += Currency::FromString(row);
    return sum;
}

} // namespace featurewalk
