// The welcome, about and splash windows as a bookkeeper sees them: every command with its
// picture and its caption shown at once, white on the window's dark background; the about and
// splash pictures; the program's real version and build.
#include "shell/AboutForm.h"
#include "shell/Startup.h"
#include "shell/WelcomeForm.h"

#include "core/SettingsSandbox.h"
#include "ui/NvImage.h"
#include "ui/SplashForm.h"
#include "vcl/IconTheme.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <gtest/gtest.h>

namespace {

// How light a colour looks, 0 to 255.
int Lightness(QColor c)
{
    return (c.red() * 299 + c.green() * 587 + c.blue() * 114) / 1000;
}

// The build number of the program's version "major.minor.release.build".
int BuildNumber()
{
    return QCoreApplication::applicationVersion().section(QLatin1Char('.'), 3, 3).toInt();
}

} // namespace

TEST(WelcomeWindow, CommandsShowPicturesAndCaptionsReadableWithoutHovering)
{
    coretest::SettingsSandbox sandbox;
    auto* welcome = CreateForm<TfrmWelcome>();
    welcome->show();
    QApplication::setActiveWindow(welcome);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(welcome));
    QApplication::processEvents();
    const QImage shot = welcome->grab().toImage();
    // A small window of its own over the main window, not a page filling it.
    EXPECT_LE(welcome->width(), 800);
    EXPECT_LE(welcome->height(), 500);

    const struct {
        const char* picture;
        const char* caption;
        bool captionShown;
    } commands[] = {{"BtnCreate68", "lblNew", true},     {"BtnOpen69", "lblOpen", true},
                    {"BtnLast70", "lblLastOpen", true},  {"BtnExplore71", "lblExplore", true},
                    {"btnClose", "lblClose", false},     {"Btnrepair", "lblRepair", true},
                    {"BtnRestore", "lblRestore", true}};
    for (const auto& c : commands) {
        SCOPED_TRACE(c.picture);
        auto* picture = welcome->findChild<TNvImage*>(QString::fromLatin1(c.picture));
        auto* caption = welcome->findChild<QLabel*>(QString::fromLatin1(c.caption));
        ASSERT_NE(picture, nullptr);
        ASSERT_NE(caption, nullptr);
        // A picture in every command box, no empty frame.
        EXPECT_FALSE(picture->Picture().isNull());
        EXPECT_TRUE(picture->isVisible());
        EXPECT_EQ(caption->isVisible(), c.captionShown);
        if (!c.captionShown)
            continue;
        EXPECT_FALSE(caption->text().isEmpty());
        // White text on the dark background around it.
        const QColor text = caption->palette().color(QPalette::Active, QPalette::WindowText);
        const QPoint beside = caption->mapTo(welcome, QPoint(0, 0)) - QPoint(4, 4);
        const QColor ground = shot.pixelColor(beside * shot.devicePixelRatio());
        EXPECT_GE(Lightness(text) - Lightness(ground), 120) << text.name().toStdString() << " on " << ground.name().toStdString();
    }
    // The last company needs settings: disabled here, and still shown.
    EXPECT_FALSE(welcome->findChild<QWidget*>(QStringLiteral("BtnLast70"))->isEnabled());

    // The pointer over a command lights its picture; all captions stay; leaving puts it back.
    auto* create = welcome->findChild<TNvImage*>(QStringLiteral("BtnCreate68"));
    const QImage normal = create->Picture().toImage();
    welcome->HoverCommand(0);
    EXPECT_NE(create->Picture().toImage(), normal);
    for (const auto& c : commands)
        EXPECT_EQ(welcome->findChild<QLabel*>(QString::fromLatin1(c.caption))->isVisible(), c.captionShown) << c.caption;
    welcome->LeaveCommand();
    EXPECT_EQ(create->Picture().toImage(), normal);
    // A disabled command does not light up.
    auto* last = welcome->findChild<TNvImage*>(QStringLiteral("BtnLast70"));
    const QImage lastNormal = last->Picture().toImage();
    welcome->HoverCommand(2);
    EXPECT_EQ(last->Picture().toImage(), lastNormal);
    EXPECT_FALSE(welcome->findChild<QLabel*>(QStringLiteral("lblVersion"))->text().isEmpty());
    delete welcome;
}

TEST(AboutWindow, ShowsThePictureAndTheProgramsRealBuild)
{
    coretest::SettingsSandbox sandbox;
    const QString saved = QCoreApplication::applicationVersion();
    SetProgramVersion();
    ASSERT_EQ(QCoreApplication::applicationVersion().count(QLatin1Char('.')), 3);
    const int build = BuildNumber();
    EXPECT_GT(build, 0);
    const QString version = QCoreApplication::applicationVersion().section(QLatin1Char('.'), 0, 2);

    auto* about = CreateForm<TfrmAbout>();
    about->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(about));
    EXPECT_EQ(about->findChild<QLabel*>(QStringLiteral("lblLicense"))->text(),
              QStringLiteral("Version: %1, Build: %2").arg(version).arg(build));
    EXPECT_FALSE(about->findChild<QLabel*>(QStringLiteral("imgAbout"))->pixmap().isNull());
    delete about;

    auto* splash = CreateForm<TfrmSplash>();
    splash->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(splash));
    EXPECT_EQ(splash->findChild<QLabel*>(QStringLiteral("lblVersion"))->text(),
              QStringLiteral("Version: %1. Build %2").arg(version).arg(build));
    EXPECT_FALSE(splash->findChild<QLabel*>(QStringLiteral("imgSplash"))->pixmap().isNull());
    delete splash;

    // A process that never set the program's version (a tool, a test) still shows the
    // program's own build, not a made-up "Build: 0".
    QCoreApplication::setApplicationVersion(QString());
    auto* unset = CreateForm<TfrmAbout>();
    unset->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(unset));
    EXPECT_EQ(unset->findChild<QLabel*>(QStringLiteral("lblLicense"))->text(),
              QStringLiteral("Version: %1, Build: %2").arg(version).arg(build));
    delete unset;
    QCoreApplication::setApplicationVersion(saved);
}
