#include "support/WalkSteps.h"

#include <QtCore/QCoreApplication>
#include <gtest/gtest.h>

namespace testsupport {

using namespace walktitles;

QSize WalkScreenSize()
{
    const QStringList asked = qEnvironmentVariable("KESTROVA_WALK_SCREEN").split(u'x');
    if (asked.size() == 2 && asked[0].toInt() >= 640 && asked[1].toInt() >= 480)
        return {asked[0].toInt(), asked[1].toInt()};
    return {1600, 1000};
}

QString WalkShotFolder(const QString& walk)
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../walk-shots/") + walk;
}

std::string ShownTitles(const TXClerk& clerk)
{
    return clerk.WindowTitles().join(u'|').toStdString();
}

void CreateCompanyAndSignIn(TXClerk& clerk, const QString& company)
{
    ASSERT_TRUE(clerk.WaitForWindow(Welcome)) << ShownTitles(clerk);
    clerk.Shot(QStringLiteral("welcome"));
    ASSERT_TRUE(clerk.Activate(Welcome));
    clerk.Press(QStringLiteral("Escape"));
    ASSERT_TRUE(clerk.WaitUntilGone(Welcome));

    // Berkas > Perusahaan Baru.
    ASSERT_TRUE(clerk.ActivateStarting(MainWindow)) << ShownTitles(clerk);
    clerk.Press({QStringLiteral("alt+b"), QStringLiteral("b")});
    ASSERT_TRUE(clerk.WaitForWindow(NewDatabase)) << ShownTitles(clerk);
    clerk.Type(company);
    clerk.Shot(QStringLiteral("new-company"));
    clerk.Press(QStringLiteral("Return"));

    // The structure is made from Data.SQL, then the sign-in asks for the user.
    ASSERT_TRUE(clerk.WaitForWindow(SignIn, 120000)) << ShownTitles(clerk);
    clerk.Type(QStringLiteral("SUPERVISOR"));
    clerk.Shot(QStringLiteral("sign-in"));
    clerk.Press(QStringLiteral("Return"));
    // "Set a password now?": Tidak keeps it empty for a file on this computer.
    ASSERT_TRUE(clerk.WaitForWindow(Question)) << ShownTitles(clerk);
    clerk.Shot(QStringLiteral("password-question"));
    clerk.Press(QStringLiteral("alt+t"));
    ASSERT_TRUE(clerk.WaitUntilGone(SignIn));
    ASSERT_TRUE(clerk.WaitUntilGone(Question));
    clerk.WaitUntilIdle(QStringLiteral("the sign-in"));
    clerk.Shot(QStringLiteral("signed-in"));
}

void LeaveThroughFileExit(TXClerk& clerk, TRealProgram& program)
{
    // Berkas > Keluar (its underlined letter is the e). Alt is pressed alone first: a document
    // page on top keeps Alt+B for its own Baru. The main window's caption names the company
    // opened through Berkas > Buka/Masuk.
    ASSERT_TRUE(clerk.ActivateStarting(MainWindow)) << ShownTitles(clerk);
    clerk.Press(QStringLiteral("alt"));
    clerk.Press(QStringLiteral("b"));
    clerk.Shot(QStringLiteral("file-menu"));
    clerk.Press(QStringLiteral("e"));
    ASSERT_TRUE(clerk.WaitForWindow(Confirmation)) << ShownTitles(clerk);
    clerk.Shot(QStringLiteral("close-question"));
    // A question's buttons take their underlined letter: y for Ya, t for Tidak.
    // The clerk waits on the program after the key: the company is closed and the first question
    // gone before the backup question is looked for.
    clerk.Press(QStringLiteral("y"));
    ASSERT_TRUE(clerk.WaitForWindow(Confirmation)) << ShownTitles(clerk);
    clerk.Shot(QStringLiteral("backup-question"));
    clerk.Press(QStringLiteral("t"));
    int exitCode = -1;
    ASSERT_TRUE(program.WaitForExit(60000, exitCode)) << ShownTitles(clerk);
    EXPECT_EQ(exitCode, 0) << program.Output().toStdString();
}

void OpenMenu(TXClerk& clerk, const QStringList& keys)
{
    // The clerk waits on the program after every key: a menu opened is its active popup then.
    clerk.Press(QStringLiteral("alt"));
    for (const QString& key : keys)
        clerk.Press(key);
}

} // namespace testsupport
