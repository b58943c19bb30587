#include "walk/WalkCompany.h"

#include "support/WalkSteps.h"

#include <gtest/gtest.h>

using namespace testsupport;
using namespace testsupport::walktitles;

namespace walkcompany {

void StandardDataQuickSetup(TXClerk& clerk, const QString& companyName)
{
    ASSERT_TRUE(clerk.ActivateStarting(MainWindow)) << ShownTitles(clerk);
    OpenMenu(clerk, {QStringLiteral("p"), QStringLiteral("c")});
    // Selanjutnya (Alt+L) from the language page and from Pengaturan Dasar.
    clerk.Press(QStringLiteral("alt+l"));
    clerk.Press(QStringLiteral("alt+l"));
    ASSERT_TRUE(clerk.WaitForWindow(Confirmation)) << ShownTitles(clerk);
    clerk.Press(QStringLiteral("y"));
    ASSERT_TRUE(clerk.WaitUntilGone(Confirmation, 120000)) << ShownTitles(clerk);
    clerk.WaitUntilIdle(QStringLiteral("the window shown"));
    // Informasi Perusahaan: the name takes the keyboard.
    clerk.Type(companyName);
    clerk.Shot(QStringLiteral("quick-setup-company"));
    // Cash and bank, customers, vendors, costing, items, services and the summary as offered.
    for (int page = 0; page < 7; ++page) {
        clerk.Press(QStringLiteral("alt+l"));
    }
    clerk.Shot(QStringLiteral("quick-setup-summary"));
    clerk.Press(QStringLiteral("alt+s"));
}

QString Typed(const QDate& date)
{
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace walkcompany
