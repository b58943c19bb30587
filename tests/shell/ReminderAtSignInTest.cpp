// The reminder the program opens at sign-in, on a company opened as the program opens one: the
// work that runs after the sign-in does not mark it as needing a refresh, since nothing it shows
// has changed since it was filled; a change another workstation commits afterwards still does.
#include "ProgramOnCompanyFixture.h"

#include "reminders/ReminderForm.h"
#include "support/CompanyFixture.h"

#include <QtWidgets/QTabBar>

namespace {

using testsupport::SettleEvents;
using testsupport::WaitFor;

class ReminderAtSignInTest : public shelltest::ProgramOnCompanyTest {
protected:
    QStringList TabTexts() const
    {
        QStringList texts;
        for (int i = 0; i < Main->MainTabBar()->count(); ++i)
            texts << Main->MainTabBar()->tabText(i);
        return texts;
    }
    TfrmReminder* Reminder() const
    {
        for (QMdiSubWindow* sub : Main->MdiArea()->subWindowList())
            if (auto* r = qobject_cast<TfrmReminder*>(sub->widget()))
                return r;
        return nullptr;
    }
};

TEST_F(ReminderAtSignInTest, TheWorkAfterSignInDoesNotMarkTheReminderAsNeedingARefresh)
{
    TRegIniFile(QString::fromLatin1(KestrovaRegistryKey)).WriteBool(QStringLiteral("PREFERENCES"), QStringLiteral("Reminder_at_startup"), true);
    Clerk.AtLogin = [](TfrmLogin* l) { testsupport::TypeLogin(l, QStringLiteral("ANI"), QStringLiteral("rahasia")); };
    Main = CreateMainWindows();
    GetDBInfo().ServerUser = QStringLiteral("SYSDBA");
    testsupport::RecordShownErrors(Errors, true);
    Main->setGeometry(0, 0, 1200, 800);
    Main->show();
    ASSERT_TRUE(WaitFor([this] { return Main->CompanyMenusEnabled(); }, 60000)) << Shown().toStdString();
    ASSERT_TRUE(WaitFor([this] { return Reminder() != nullptr; })) << Shown().toStdString();
    TfrmReminder* reminder = Reminder();
    // Every caption the reminder's tab shows from now on, the blinking mark included.
    QStringList captions{reminder->windowTitle()};
    QObject::connect(reminder, &QWidget::windowTitleChanged, reminder, [&captions](const QString& t) { captions << t; });
    // The sign-in's own work (the balances folded in, the tree menu loaded, the company's checks)
    // runs its course, and the mark, had it come, would have blinked more than once meanwhile.
    SettleEvents();
    QTest::qWait(3000);
    SettleEvents();
    const QString stale = TfrmReminder::StaleCaption();
    EXPECT_EQ(stale, QStringLiteral("[ Perlu Disegarkan ! ]"));
    EXPECT_FALSE(captions.join(u'|').contains(QStringLiteral("Perlu Disegarkan"))) << captions.join(u'|').toStdString();
    EXPECT_EQ(TabTexts(), QStringList{QStringLiteral("Pengingat")});
    // A currency another workstation adds is a change after the filling: the tab says so.
    testsupport::ExecOnFile(Company.Path(), QStringLiteral("insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, CURRENCYSYMBOL) "
                                                           "values (2, 'USD', 15000, '$')"));
    EXPECT_TRUE(WaitFor([&] { return TabTexts() == QStringList{stale}; }, 10000)) << TabTexts().join(u'|').toStdString();
    EXPECT_TRUE(Errors.isEmpty()) << Shown().toStdString();
}

} // namespace
