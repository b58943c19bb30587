// The first path of docs/first-company.md in the real program, as a new user walks it: the built
// `kestrova` on a display of its own with a new installation's settings, keys only, then the
// company file read back. The screenshots of every step stay in the build folder (walk-shots/) to
// be looked at.

#include "support/CompanyFixture.h"
#include "support/RealProgram.h"
#include "support/WalkSteps.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <gtest/gtest.h>

using namespace testsupport;

using namespace testsupport::walktitles;

class FirstPathWalk : public TWalkTest {
protected:
    FirstPathWalk() : TWalkTest(QStringLiteral("toko.gdb")) {}
};

namespace {

// Creates the company through File > New, signs in as its administrator without a password,
// and leaves through File > Exit. Returns with the program ended.
void CreateSignInAndLeave(TXClerk& clerk, TRealProgram& program, const QString& company)
{
    CreateCompanyAndSignIn(clerk, company);
    if (::testing::Test::HasFatalFailure())
        return;
    LeaveThroughFileExit(clerk, program);
}

// Aktivitas > Pembelian > Permintaan Pembelian from the keyboard: Alt, then the letters of the
// menu (a), of Pembelian (e) and of the requisition (p).
void OpenRequisition(TXClerk& clerk)
{
    ASSERT_TRUE(clerk.ActivateStarting(MainWindow)) << ShownTitles(clerk);
    OpenMenu(clerk, {QStringLiteral("a"), QStringLiteral("e")});
    clerk.Shot(QStringLiteral("purchase-menu"));
    clerk.Press(QStringLiteral("p"));
}

// How many pixels of two screenshots differ.
int DifferingPixels(const QString& first, const QString& second)
{
    const QImage a = QImage(first).convertToFormat(QImage::Format_RGB32);
    const QImage b = QImage(second).convertToFormat(QImage::Format_RGB32);
    if (a.isNull() || a.size() != b.size())
        return -1;
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* ra = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            if (ra[x] != rb[x])
                ++differing;
    }
    return differing;
}

} // namespace

TEST_F(FirstPathWalk, ANewCompanyIsCreatedSignedIntoAndLeft)
{
    TXDisplay display(QSize(1600, 1000));
    TRealProgram program(display, Home());
    TXClerk clerk(display, WalkShotFolder(QStringLiteral("first-path")));
    CreateSignInAndLeave(clerk, program, Company());
    if (HasFatalFailure())
        return;

    // The file the clerk named holds the company's structure, its administrator, and no
    // attachment of the program is left on it.
    ASSERT_TRUE(QFile::exists(Company())) << QDir(FFolder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(u' ').toStdString();
    EXPECT_EQ(RowsOnFile(Company(), QStringLiteral("select count(*) from USERS where upper(USERNAME) = 'SUPERVISOR'")),
              QStringList{QStringLiteral("1")});
    // Every table, view and procedure of Data.SQL, as in a company the tests make from it.
    const QString structure = QStringLiteral(
        "select (select count(*) from RDB$RELATIONS where coalesce(RDB$SYSTEM_FLAG, 0) = 0) || ':' || "
        "(select count(*) from RDB$PROCEDURES where coalesce(RDB$SYSTEM_FLAG, 0) = 0) from RDB$DATABASE");
    EXPECT_EQ(RowsOnFile(Company(), structure), RowsOnFile(TemplateCompanyPath(), structure));
}

// The program starts without what its first window does not need: at the welcome window neither
// the browser engine nor the system's OpenGL driver is loaded (the engine comes with the first
// web view, the driver with the engine).
TEST_F(FirstPathWalk, TheWelcomeWindowComesWithoutTheBrowserEngine)
{
    TXDisplay display(QSize(1600, 1000));
    TRealProgram program(display, Home());
    TXClerk clerk(display, WalkShotFolder(QStringLiteral("start")));
    ASSERT_TRUE(clerk.WaitForWindow(Welcome)) << ShownTitles(clerk);
    clerk.Shot(QStringLiteral("welcome"));
    const QString mapped = program.MappedFiles();
    ASSERT_FALSE(mapped.isEmpty());
    EXPECT_TRUE(mapped.contains(QLatin1String("libkestrova.so")));
    EXPECT_FALSE(mapped.contains(QLatin1String("libQt6WebEngineCore"))) << "the browser engine is loaded at start";
    EXPECT_FALSE(mapped.contains(QLatin1String("libkestrova_browser"))) << "the browser engine is loaded at start";
    EXPECT_FALSE(mapped.contains(QLatin1String("libGLX_mesa")) || mapped.contains(QLatin1String("_dri.so")))
        << "the OpenGL driver is loaded at start";
    program.Terminate();
    int exitCode = -1;
    ASSERT_TRUE(program.WaitForExit(30000, exitCode)) << program.Output().toStdString();
    EXPECT_EQ(exitCode, 0);
}

// The requisition opened from the menu and closed with its Tutup button leaves the main
// window as it was before (no tab, no blank page), and File > Exit then ends the program.
TEST_F(FirstPathWalk, ARequisitionClosedByItsButtonLeavesNoTabAndTheProgramExits)
{
    TXDisplay display(QSize(1600, 1000));
    TRealProgram program(display, Home());
    TXClerk clerk(display, WalkShotFolder(QStringLiteral("requisition-close")));
    CreateCompanyAndSignIn(clerk, Company());
    if (HasFatalFailure())
        return;
    // A new installation shows its reminder at sign-in; Jendela > Tutup Semua clears the area
    // (its underlined letter is the S).
    ASSERT_TRUE(clerk.ActivateStarting(MainWindow));
    clerk.Press({QStringLiteral("alt+j"), QStringLiteral("s")});
    const QString before = clerk.Shot(QStringLiteral("no-page"));

    OpenRequisition(clerk);
    if (HasFatalFailure())
        return;
    const QString open = clerk.Shot(QStringLiteral("requisition"));
    ASSERT_GT(DifferingPixels(before, open), 20000) << "the requisition did not open";
    // Alt+T is also the menu bar's Bantuan: it takes the focus to Tutup, Space presses it.
    clerk.Press({QStringLiteral("alt+t"), QStringLiteral("space")});
    const QString closed = clerk.Shot(QStringLiteral("requisition-closed"));
    // What the caret or a hover may change, not a tab (some thousand pixels) or a page.
    EXPECT_LT(DifferingPixels(before, closed), 600) << "a tab or page is left: " << closed.toStdString();

    LeaveThroughFileExit(clerk, program);
    EXPECT_EQ(RowsOnFile(Company(), QStringLiteral("select count(*) from LOGIN")), QStringList{QStringLiteral("0")});
}

// The system's termination request (SIGTERM) with a company and a document window open ends the
// program with exit code 0, and the company file keeps no sign-in of it.
TEST_F(FirstPathWalk, ATerminationRequestEndsTheProgramCleanly)
{
    TXDisplay display(QSize(1600, 1000));
    TRealProgram program(display, Home());
    TXClerk clerk(display, WalkShotFolder(QStringLiteral("termination")));
    CreateCompanyAndSignIn(clerk, Company());
    if (HasFatalFailure())
        return;
    OpenRequisition(clerk);
    if (HasFatalFailure())
        return;
    clerk.Type(QStringLiteral("R-1"));
    clerk.Shot(QStringLiteral("typed"));
    program.Terminate();
    int exitCode = -1;
    ASSERT_TRUE(program.WaitForExit(30000, exitCode)) << "SIGTERM ignored: " << ShownTitles(clerk);
    EXPECT_EQ(exitCode, 0) << program.Output().toStdString();
    EXPECT_EQ(RowsOnFile(Company(), QStringLiteral("select count(*) from LOGIN")), QStringList{QStringLiteral("0")})
        << program.Output().toStdString();
    EXPECT_EQ(RowsOnFile(Company(), QStringLiteral("select count(*) from REQUISITION")), QStringList{QStringLiteral("0")});
}
