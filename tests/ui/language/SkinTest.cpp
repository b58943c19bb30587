/*
 * Tests how the skin preference is stored and how a skin reaches the screen. Skin text or a skin
 * file goes into a TSkinEngine, which yields numbered colours and a style sheet, and SkinForm or
 * SkinControl then applies them to widgets. The results are checked on painted pixels as well as
 * through IsSkinned. Switching an engine off and on acts on widgets it skinned earlier. The
 * preferences and the main window handle are state that lives outside a single test, so they are
 * sandboxed or put back.
 */
#include "core/SettingsSandbox.h"
#include "core/UtilitySettings.h"
#include "settings/Registry.h"
#include "ui/SkinSettings.h"
#include "vcl/Controls.h"
#include "vcl/Messages.h"
#include "widgets/SkinEngine.h"

#include <gtest/gtest.h>

#include <QtWidgets/QMenu>
#include <cmath>

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QTextCharFormat>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>
#include <QtTest/QTest>

namespace {

// Two colour notations are mixed here. A $ value keeps red in its lowest byte, so $00F0E0D0 is red
// D0, green E0, blue F0, while a # value is read as red, green, blue. The key x and the value of
// 16 are malformed: loading must still succeed and leave number 16 without a colour. In the style
// sheet @2, @13 and @15 stand for the colours with those numbers.
const QString SampleSkin = QStringLiteral(
    "[Skin]\n"
    "Name=Sample\n"
    "[Colors]\n"
    "; the window background\n"
    "2=$00F0E0D0\n"
    "10=$00102030\n"
    "13=#0000FF\n"
    "15=$0000FF00\n"
    "x=$00000000\n"
    "16=not a colour\n"
    "[StyleSheet]\n"
    "QWidget[skinned=\"true\"] { background-color: @2; }\n"
    "QPushButton[skinned=\"true\"] { background-color: @13; color: @15; border: none; }\n");

TEST(SkinSettingsTest, PreferencesRoundTripThroughAFreshStore)
{
    // Created before the first read: the two checks below expect the defaults, so they need a
    // store with no skin preference in it.
    coretest::SettingsSandbox sandbox;
    EXPECT_TRUE(ReadSkinActive());
    EXPECT_EQ(ReadSkinName(), QStringLiteral("KESTROVA Default"));

    // Name is what gets written and Read is what ReadSkinName must give back. They differ for the
    // empty name: the store keeps it empty, and the default takes its place on reading.
    const struct {
        bool Active;
        const char* Name;
        const char* Read;
    } cases[] = {
        {false, "Blue Steel", "Blue Steel"},
        {true, "", "KESTROVA Default"},
        {true, "Green", "Green"},
    };
    for (const auto& c : cases) {
        WriteSkinPreference(c.Active, QString::fromLatin1(c.Name));
        // A new store reads what the file holds: both values in one Preferences key.
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKeyReadOnly(QStringLiteral("\\Software\\NVR\\KestrovaVer5\\preferences")));
        EXPECT_EQ(reg.ReadBool(QStringLiteral("SkinActive")), c.Active);
        EXPECT_EQ(reg.ReadString(QStringLiteral("SkinName")), QString::fromLatin1(c.Name));
        EXPECT_EQ(ReadSkinActive(), c.Active);
        EXPECT_EQ(ReadSkinName(), QString::fromLatin1(c.Read));
    }
    // Depends on the last row above: Green is still the stored name here, and the path is built
    // from it.
    EXPECT_EQ(GetSkinFilePath(), QCoreApplication::applicationDirPath() + QStringLiteral("/Skins/Green.ssk"));
}

TEST(SkinEngineTest, TheShippedSkinLoadsWithItsColours)
{
    // Asked for in lower case, the skin still comes back spelled KESTROVA Default, which matters
    // where file names are case sensitive.
    const QString path = BuildSkinFilePath(QStringLiteral("kestrova default"));
    EXPECT_TRUE(path.endsWith(QStringLiteral("/Skins/KESTROVA Default.ssk"))) << path.toStdString();
    TSkinEngine engine;
    ASSERT_TRUE(engine.LoadFromFile(path));
    for (int number : {2, 10, 13, 15})
        EXPECT_TRUE(engine.HasColor(number)) << number;
    EXPECT_FALSE(engine.StyleSheet().isEmpty());
    // A remaining @ would be a placeholder that no colour had replaced.
    EXPECT_FALSE(engine.StyleSheet().contains(QLatin1Char('@')));
}

TEST(SkinEngineTest, ColoursByNumberAndTheStyleSheet)
{
    TSkinEngine engine;
    ASSERT_TRUE(engine.LoadFromText(SampleSkin));
    EXPECT_EQ(engine.SkinName(), QStringLiteral("Sample"));
    // A number without a colour reads as 0, which is also the value of black, so only HasColor
    // tells the two apart. Row 16 covers a value that is no colour, row 3 a number the skin does
    // not list.
    const struct {
        int Number;
        bool Has;
        std::uint32_t Color;
    } cases[] = {
        {2, true, 0x00F0E0D0u}, {10, true, 0x00102030u}, {13, true, 0x00FF0000u}, // #0000FF is blue: $00FF0000
        {15, true, 0x0000FF00u}, {16, false, 0u}, {3, false, 0u},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine.HasColor(c.Number), c.Has) << c.Number;
        EXPECT_EQ(engine.Colors(c.Number), c.Color) << c.Number;
    }
    EXPECT_EQ(TSkinEngine::ToQColor(0x00F0E0D0u), QColor(0xD0, 0xE0, 0xF0));
    // With this skin the background colour equals colour 13, not colour 2.
    EXPECT_EQ(GetSkinBackgroundColor(&engine), 0x00FF0000u);
    // Placeholders become #rrggbb text: colour 13, held as $00FF0000, is written #0000ff, and
    // colour 2, held as $00F0E0D0, is written #d0e0f0.
    EXPECT_TRUE(engine.StyleSheet().contains(QStringLiteral("background-color: #0000ff; color: #00ff00;")));
    EXPECT_TRUE(engine.StyleSheet().contains(QStringLiteral("background-color: #d0e0f0;")));

    // A file that cannot be read or holds no skin keeps the skin in force.
    QTemporaryDir dir;
    QFile empty(dir.filePath(QStringLiteral("Empty.ssk")));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.write("just text\n");
    // Closed before the load, so that the buffered bytes are in the file when the engine reads it.
    empty.close();
    EXPECT_FALSE(engine.LoadFromFile(dir.filePath(QStringLiteral("Missing.ssk"))));
    EXPECT_FALSE(engine.LoadFromFile(empty.fileName()));
    EXPECT_EQ(engine.Colors(13), 0x00FF0000u);
}

QColor CentreColour(QWidget* w)
{
    // grab renders the widget itself, so this works on a widget that was never shown. The centre
    // is taken from the image's own size, which can differ from the widget's on a scaled display.
    // It gives the background only if no text is drawn there; the buttons measured with it have a
    // blank caption.
    const QImage image = w->grab().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

// The relative luminance contrast of two colours (1 to 21).
double Contrast(const QColor& a, const QColor& b)
{
    const auto lum = [](const QColor& c) {
        // Undoes the sRGB gamma of one channel in the range 0 to 1, so that the weighted sum below
        // works on linear light.
        const auto ch = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * ch(c.redF()) + 0.7152 * ch(c.greenF()) + 0.0722 * ch(c.blueF());
    };
    const double x = lum(a), y = lum(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. Black and
    // white give (1 + 0.05) / (0 + 0.05) = 21, two equal colours give 1.
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

TEST(SkinEngineTest, TheHighlightedMenuEntryOfEveryShippedSkinReadsClearly)
{
    for (const char* name : {"KESTROVA Default", "KESTROVA Classic"}) {
        TSkinEngine engine;
        ASSERT_TRUE(engine.LoadFromFile(BuildSkinFilePath(QString::fromLatin1(name)))) << name;
        QWidget form;
        auto* menu = new QMenu(&form);
        QAction* first = menu->addAction(QStringLiteral("Perusahaan Baru"));
        menu->addAction(QStringLiteral("Buka/Masuk"));
        engine.SkinForm(&form);
        ASSERT_TRUE(TSkinEngine::IsSkinned(menu)) << name;
        // Makes the first entry paint as highlighted without a mouse, so it has to come before the
        // grab.
        menu->setActiveAction(first);
        const QImage image = menu->grab().toImage();
        const QRect selected = menu->actionGeometry(first);
        const QRect plain = menu->actionGeometry(menu->actions().at(1));
        // A point of each row's background, left of its text.
        const QColor highlight = image.pixelColor(selected.left() + 3, selected.center().y());
        const QColor background = image.pixelColor(plain.left() + 3, plain.center().y());
        // Taken from the engine, since text pixels in the image may be blended with their
        // background and give no exact colour.
        const QColor text = TSkinEngine::ToQColor(engine.Colors(15));
        // 4.5 is the WCAG minimum contrast for text of normal size.
        EXPECT_GE(Contrast(highlight, text), 4.5) << name << " highlight " << highlight.name().toStdString();
        EXPECT_GE(Contrast(highlight, background), 2.0) << name << " the highlighted row stands out";
    }
}

TEST(SkinEngineTest, ControlsTaggedDisabledStayUnskinned)
{
    TSkinEngine engine;
    ASSERT_TRUE(engine.LoadFromText(SampleSkin));
    EXPECT_EQ(engine.DisabledTag(), 9999);
    QWidget form;
    form.resize(200, 100);
    auto* btnSkinned = new QPushButton(QStringLiteral(" "), &form);
    btnSkinned->setGeometry(0, 0, 80, 30);
    auto* btnPlain = new QPushButton(QStringLiteral(" "), &form);
    btnPlain->setGeometry(100, 0, 80, 30);
    // The tag equals the engine's DisabledTag and is in place before SkinForm goes over the
    // children.
    SetTag(btnPlain, 9999);

    engine.SkinForm(&form);
    EXPECT_TRUE(TSkinEngine::IsSkinned(&form));
    EXPECT_TRUE(TSkinEngine::IsSkinned(btnSkinned));
    EXPECT_FALSE(TSkinEngine::IsSkinned(btnPlain));
    EXPECT_EQ(CentreColour(btnSkinned), QColor(0, 0, 255));
    EXPECT_NE(CentreColour(btnPlain), QColor(0, 0, 255));

    // Off: the platform look comes back; on: the skin again.
    engine.SetActive(false);
    // Switching off undoes the skin on widgets already skinned, with no further call to SkinForm,
    // and switching on again below restores it the same way.
    EXPECT_FALSE(TSkinEngine::IsSkinned(btnSkinned));
    EXPECT_TRUE(form.styleSheet().isEmpty());
    EXPECT_NE(CentreColour(btnSkinned), QColor(0, 0, 255));
    QWidget other;
    engine.SkinControl(&other); // nothing is skinned while off
    EXPECT_FALSE(TSkinEngine::IsSkinned(&other));
    engine.SetActive(true);
    EXPECT_TRUE(TSkinEngine::IsSkinned(btnSkinned));
    EXPECT_FALSE(TSkinEngine::IsSkinned(btnPlain));

    // A control tagged 9999 asked for by itself is left alone too.
    engine.SkinControl(btnPlain);
    EXPECT_FALSE(TSkinEngine::IsSkinned(btnPlain));
}

TEST(SkinEngineTest, TheMainWindowsEngineColoursGridCalendars)
{
    QTableView grid;
    // The calendar sits inside an editor inside the grid's viewport, so a look at the grid's
    // direct children would miss it.
    auto* editor = new QLineEdit(grid.viewport());
    auto* calendar = new QCalendarWidget(editor);
    const QTextCharFormat before = calendar->headerTextFormat();

    // No main window, then a main window without an engine: nothing happens.
    SetMainWindowHandle(0);
    EXPECT_EQ(GetSkinEngine(), nullptr);
    ApplySkinToGridCalendar(&grid);
    EXPECT_EQ(calendar->headerTextFormat(), before);

    QWidget mainWindow;
    const HWND handle = RegisterWindow(&mainWindow, [](const TMessageEvent&) {});
    SetMainWindowHandle(handle);
    EXPECT_EQ(GetSkinEngine(), nullptr);
    ApplySkinToGridCalendar(&grid);
    EXPECT_EQ(calendar->headerTextFormat(), before);

    auto* engine = new TSkinEngine(&mainWindow);
    // GetSkinEngine finds the engine once it is a child of the main window and carries this name;
    // the window is not registered again.
    engine->setObjectName(QStringLiteral("SuiSkinEngine"));
    ASSERT_TRUE(engine->LoadFromText(SampleSkin));
    EXPECT_EQ(GetSkinEngine(), engine);
    ApplySkinToGridCalendar(nullptr); // no grid: nothing to do

    ApplySkinToGridCalendar(&grid);
    EXPECT_EQ(calendar->headerTextFormat().background().color(), QColor(0, 0, 255));
    EXPECT_EQ(calendar->headerTextFormat().foreground().color(), QColor(0, 255, 0));
    EXPECT_TRUE(TSkinEngine::IsSkinned(calendar));

    engine->SetActive(false);
    ApplySkinToGridCalendar(&grid);
    // With the engine off, the header is expected in the palette's highlight colours, which need
    // not be the format saved in before.
    EXPECT_EQ(calendar->headerTextFormat().background().color(), calendar->palette().color(QPalette::Highlight));
    EXPECT_EQ(calendar->headerTextFormat().foreground().color(), calendar->palette().color(QPalette::HighlightedText));

    // Cleared before the window is unregistered and destroyed, so the shared handle does not
    // outlive the window it names.
    SetMainWindowHandle(0);
    UnregisterWindow(handle);
}

} // namespace

// A clerk who tabs onto a button sees where he is: in every shipped skin, and in the platform look
// with the skin off, a focused tool button (a menu button beside its text, as the VAT return's
// export buttons are) and a push button paint otherwise than when the focus is elsewhere.
TEST(SkinEngineTest, AButtonTabbedOntoShowsItHasTheFocus)
{
    // The empty name stands for the platform look: nothing is loaded and SkinForm is not called.
    for (const char* name : {"KESTROVA Default", "KESTROVA Classic", ""}) {
        SCOPED_TRACE(*name ? name : "no skin");
        TSkinEngine engine;
        QWidget form;
        form.resize(420, 80);
        // The edit, the tool button and the push button are created in the order Tab visits them
        // by default, so one Tab leads to the tool button and a second to the push button.
        auto* edit = new QLineEdit(&form);
        edit->setGeometry(5, 5, 100, 26);
        auto* tool = new QToolButton(&form);
        tool->setText(QStringLiteral("Ekspor e-Faktur"));
        tool->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        tool->setPopupMode(QToolButton::MenuButtonPopup);
        tool->setMenu(new QMenu(tool));
        tool->setGeometry(110, 5, 150, 30);
        auto* push = new QPushButton(QStringLiteral("Simpan"), &form);
        push->setGeometry(270, 5, 100, 30);
        if (*name) {
            ASSERT_TRUE(engine.LoadFromFile(BuildSkinFilePath(QString::fromLatin1(name))));
            engine.SetActive(true);
            engine.SkinForm(&form);
            ASSERT_TRUE(TSkinEngine::IsSkinned(tool));
        }
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        QApplication::setActiveWindow(&form);
        // The edit holds the focus while the two reference images are grabbed, so both show an
        // unfocused button. A reference with the focus mark in it would make the comparisons below
        // meaningless.
        edit->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        const QImage toolPlain = tool->grab().toImage();
        const QImage pushPlain = push->grab().toImage();
        QTest::keyClick(edit, Qt::Key_Tab);
        QApplication::processEvents();
        ASSERT_TRUE(tool->hasFocus());
        EXPECT_TRUE(tool->grab().toImage() != toolPlain) << "the focused tool button looks as an unfocused one";
        QTest::keyClick(tool, Qt::Key_Tab);
        QApplication::processEvents();
        ASSERT_TRUE(push->hasFocus());
        EXPECT_TRUE(push->grab().toImage() != pushPlain) << "the focused push button looks as an unfocused one";
        // Its size is kept: the mark does not push the row about.
        EXPECT_EQ(tool->sizeHint(), [&] { edit->setFocus(); QApplication::processEvents(); return tool->sizeHint(); }());
    }
}
