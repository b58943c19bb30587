// The speed button with a drop-down part: which press clicks and which pops the menu up,
// where the menu opens, the state around the menu (also when showing it fails), the arrow's
// pixels, group buttons and the shared pattern of the exclusive state.
#include "rtl/SysUtils.h"
#include "ui/SpeedListButton.h"
#include "vcl/Controls.h"
#include "UiInput.h"

#include <QtCore/QTimer>
#include <QtGui/QEnterEvent>
#include <QtGui/QImage>
#include <QtWidgets/QMenu>
#include <gtest/gtest.h>
#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <set>

namespace {

using Pixel = std::pair<int, int>;

// The pixels of the image that have exactly the colour.
std::set<Pixel> PixelsOf(const QImage& img, QColor c)
{
    std::set<Pixel> r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixelColor(x, y) == c)
                r.insert({x, y});
    return r;
}

// The arrow of a 45 x 25 button with a 15-pixel drop-down part, moved by d.
std::set<Pixel> ArrowPixels(int d)
{
    std::set<Pixel> r;
    for (int x = 34; x <= 39; ++x) r.insert({x + d, 12 + d});
    for (int x = 35; x <= 38; ++x) r.insert({x + d, 13 + d});
    for (int x = 36; x <= 37; ++x) r.insert({x + d, 14 + d});
    return r;
}

class SpeedListButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Bar = std::make_unique<QWidget>();
        Bar->setGeometry(0, 0, 300, 60);
        Button = new TSpeedListButton(Bar.get());
        Button->setObjectName(QStringLiteral("btnPrint"));
        Button->OnClick = [this](QObject*) { Log << QStringLiteral("click"); };
        Button->OnMenuShow = [this](QObject*) { Log << QStringLiteral("show"); };
        Button->OnMenuHide = [this](QObject*) { Log << QStringLiteral("hide"); };
        Menu = new QMenu(Bar.get());
        Menu->addAction(QStringLiteral("Print List"));
        Menu->addAction(QStringLiteral("Print Quotation"));
        Bar->show();
        SetApplicationExceptionHandler([this](const std::exception& e) { Errors << QString::fromUtf8(e.what()); });
    }

    void TearDown() override
    {
        SetApplicationExceptionHandler(nullptr);
        Bar.reset();
    }

    // Presses at x (y 10) and, while the menu is up, runs the probe and closes the menu.
    void PressWithMenuOpen(int x, const std::function<void()>& probe)
    {
        QTimer::singleShot(0, Menu, [this, probe] {
            if (probe)
                probe();
            Menu->close();
        });
        uiinput::Click(Button, QPoint(x, 10));
    }

    std::unique_ptr<QWidget> Bar;
    TSpeedListButton* Button = nullptr;
    QMenu* Menu = nullptr;
    QStringList Log;
    QStringList Errors;
};

TEST_F(SpeedListButtonTest, Defaults)
{
    EXPECT_EQ(Button->geometry(), QRect(0, 0, 45, 25));
    EXPECT_EQ(Button->DropDownWidth(), 15);
    EXPECT_EQ(Button->DropDownArrowColor(), QColor(0, 0, 0));
    EXPECT_EQ(Button->HistoryListMenu(), nullptr);
    EXPECT_EQ(Button->Spacing(), 4);
    EXPECT_EQ(Button->Margin(), -1);
    EXPECT_EQ(Button->Layout(), blGlyphLeft);
    EXPECT_EQ(Button->NumGlyphs(), 1);
    EXPECT_TRUE(Button->ParentFont());
    EXPECT_FALSE(Button->Flat());
    EXPECT_FALSE(Button->Down());
    EXPECT_EQ(Button->State(), bsUp);
    EXPECT_TRUE(Button->testAttribute(Qt::WA_OpaquePaintEvent));
    Button->SetFlat(true);
    EXPECT_FALSE(Button->testAttribute(Qt::WA_OpaquePaintEvent));
    Button->SetFlat(false);
    EXPECT_TRUE(Button->testAttribute(Qt::WA_OpaquePaintEvent));

    // A removed menu is forgotten.
    auto* menu = new QMenu();
    Button->SetHistoryListMenu(menu);
    delete menu;
    EXPECT_EQ(Button->HistoryListMenu(), nullptr);
}

TEST_F(SpeedListButtonTest, PressesOfTheTwoParts)
{
    struct Case { int x; bool withMenu; QStringList log; } cases[] = {
        {0, true, {QStringLiteral("click")}},
        {30, true, {QStringLiteral("click")}},  // width - DropDownWidth is still the main part
        {31, true, {QStringLiteral("show"), QStringLiteral("hide")}},
        {44, true, {QStringLiteral("show"), QStringLiteral("hide")}},
        {31, false, {}},
    };
    for (const Case& c : cases) {
        Log.clear();
        Button->SetHistoryListMenu(c.withMenu ? Menu : nullptr);
        bool menuWasUp = false;
        PressWithMenuOpen(c.x, [&] { menuWasUp = Menu->isVisible(); });
        QApplication::processEvents();
        EXPECT_EQ(Log, c.log) << c.x;
        EXPECT_EQ(menuWasUp, c.withMenu && c.x > 30) << c.x;
        EXPECT_EQ(Button->State(), bsUp) << c.x;
        EXPECT_FALSE(Button->MenuShowing()) << c.x;
    }
    // Without a menu the drop-down part stays marked until the main part is pressed.
    EXPECT_TRUE(Button->MenuArea());
    uiinput::Mouse(Button, QEvent::MouseButtonPress, QPoint(5, 5));
    EXPECT_FALSE(Button->MenuArea());
    EXPECT_EQ(Button->State(), bsDown);
    uiinput::Mouse(Button, QEvent::MouseButtonRelease, QPoint(5, 5));
}

TEST_F(SpeedListButtonTest, MenuPositionAndStateWhileShown)
{
    Button->SetHistoryListMenu(Menu);
    Bar->move(20, 30);
    QApplication::processEvents();
    for (bool flat : {false, true}) {
        SCOPED_TRACE(flat ? "flat" : "normal");
        Button->SetFlat(flat);
        const QPoint corner = Button->mapToGlobal(QPoint(0, 0));
        EXPECT_EQ(Button->MenuPosition(), QPoint(corner.x(), corner.y() + (flat ? 25 : 24)));
        QPoint menuAt;
        bool showing = false, area = false;
        int shows = 0;
        PressWithMenuOpen(40, [&] {
            menuAt = Menu->pos();
            showing = Button->MenuShowing();
            area = Button->MenuArea();
            // A second press of the drop-down part does not show the menu again.
            uiinput::Mouse(Button, QEvent::MouseButtonPress, QPoint(40, 10));
            shows = int(Log.count(QStringLiteral("show")));
        });
        EXPECT_EQ(menuAt, Button->MenuPosition());
        EXPECT_TRUE(showing);
        EXPECT_TRUE(area);
        EXPECT_EQ(shows, flat ? 2 : 1);
        EXPECT_FALSE(Button->MenuShowing());
        EXPECT_FALSE(Button->MenuArea());
    }
}

TEST_F(SpeedListButtonTest, FailureWhileShowingResetsTheButton)
{
    Button->SetHistoryListMenu(Menu);
    Button->OnMenuShow = [](QObject*) { throw Exception(QStringLiteral("Printer list unavailable")); };
    uiinput::Click(Button, QPoint(40, 10));
    EXPECT_EQ(Errors, QStringList{QStringLiteral("Printer list unavailable")});
    EXPECT_EQ(Log, QStringList{QStringLiteral("hide")});
    EXPECT_FALSE(Button->MenuShowing());
    EXPECT_FALSE(Button->MenuArea());
    EXPECT_EQ(Button->State(), bsUp);
    // The menu can be shown again afterwards.
    Button->OnMenuShow = nullptr;
    bool up = false;
    PressWithMenuOpen(40, [&] { up = Menu->isVisible(); });
    EXPECT_TRUE(up);
}

// The error of the menu's show handler reaches the application's handler as it was raised:
// a silent abort stays silent, an error keeps its class.
TEST_F(SpeedListButtonTest, FailureWhileShowingKeepsItsKind)
{
    Button->SetHistoryListMenu(Menu);
    const struct {
        const char* name;
        std::function<void()> raise;
        std::function<bool(const std::exception&)> isKind;
    } cases[] = {
        {"silent abort", [] { throw EAbort(); },
         [](const std::exception& e) { return dynamic_cast<const EAbort*>(&e) != nullptr; }},
        {"conversion error", [] { throw EConvertError(QStringLiteral("'x' is not a valid date")); },
         [](const std::exception& e) { return dynamic_cast<const EConvertError*>(&e) != nullptr; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int received = 0;
        bool kept = false;
        SetApplicationExceptionHandler([&](const std::exception& e) {
            ++received;
            kept = c.isKind(e);
        });
        Button->OnMenuShow = [&](QObject*) { c.raise(); };
        uiinput::Click(Button, QPoint(40, 10));
        EXPECT_EQ(received, 1);
        EXPECT_TRUE(kept);
        EXPECT_FALSE(Button->MenuShowing());
    }
}

TEST_F(SpeedListButtonTest, ArrowPixels)
{
    const QColor red(255, 0, 0);
    Button->SetDropDownArrowColor(red);
    EXPECT_EQ(PixelsOf(Button->grab().toImage(), red), ArrowPixels(0));

    // Pressed in the main part it moves with the caption; with the menu shown, too.
    uiinput::Mouse(Button, QEvent::MouseButtonPress, QPoint(5, 5));
    EXPECT_EQ(PixelsOf(Button->grab().toImage(), red), ArrowPixels(1));
    uiinput::Mouse(Button, QEvent::MouseButtonRelease, QPoint(5, 5));
    EXPECT_EQ(PixelsOf(Button->grab().toImage(), red), ArrowPixels(0));

    Button->SetHistoryListMenu(Menu);
    std::set<Pixel> whileShown;
    PressWithMenuOpen(40, [&] { whileShown = PixelsOf(Button->grab().toImage(), red); });
    EXPECT_EQ(whileShown, ArrowPixels(1));
    EXPECT_EQ(PixelsOf(Button->grab().toImage(), red), ArrowPixels(0));
}

TEST_F(SpeedListButtonTest, MainPartTracksThePress)
{
    // Released outside: no click, back up.
    uiinput::Mouse(Button, QEvent::MouseButtonPress, QPoint(5, 5));
    uiinput::Drag(Button, QPoint(100, 5));
    EXPECT_EQ(Button->State(), bsUp);
    uiinput::Drag(Button, QPoint(6, 5));
    EXPECT_EQ(Button->State(), bsDown);
    uiinput::Drag(Button, QPoint(100, 5));
    uiinput::Mouse(Button, QEvent::MouseButtonRelease, QPoint(100, 5));
    EXPECT_TRUE(Log.isEmpty());
    EXPECT_EQ(Button->State(), bsUp);

    // Disabled: nothing happens; enabled again it is up.
    Button->SetEnabled(false);
    uiinput::Click(Button, QPoint(5, 5));
    Button->grab();
    EXPECT_EQ(Button->State(), bsDisabled);
    Button->SetEnabled(true);
    Button->grab();
    EXPECT_EQ(Button->State(), bsUp);
    EXPECT_TRUE(Log.isEmpty());
}

TEST_F(SpeedListButtonTest, GroupButtons)
{
    auto* second = new TSpeedListButton(Bar.get());
    second->move(50, 0);
    Button->SetGroupIndex(1);
    second->SetGroupIndex(1);
    int doubleClicks = 0;
    Button->OnDblClick = [&](QObject*) { ++doubleClicks; };

    uiinput::Click(Button, QPoint(5, 5));
    EXPECT_TRUE(Button->Down());
    EXPECT_EQ(Button->State(), bsExclusive);
    uiinput::Click(second, QPoint(5, 5));
    EXPECT_TRUE(second->Down());
    EXPECT_FALSE(Button->Down());
    EXPECT_EQ(Button->State(), bsUp);

    // Without AllowAllUp a down button stays down; with it, it goes up.
    uiinput::Click(second, QPoint(5, 5));
    EXPECT_TRUE(second->Down());
    second->SetAllowAllUp(true);
    EXPECT_TRUE(Button->AllowAllUp());
    uiinput::Click(second, QPoint(5, 5));
    EXPECT_FALSE(second->Down());

    // A double click is reported only while the button is down.
    Button->SetDown(true);
    uiinput::Mouse(Button, QEvent::MouseButtonDblClick, QPoint(5, 5));
    uiinput::Mouse(Button, QEvent::MouseButtonRelease, QPoint(5, 5));
    EXPECT_EQ(doubleClicks, 1);
    Button->SetAllowAllUp(true);
    Button->SetDown(false);
    Button->SetGroupIndex(0);
    Button->SetDown(true); // no group: never down
    EXPECT_FALSE(Button->Down());
    uiinput::Mouse(Button, QEvent::MouseButtonDblClick, QPoint(5, 5));
    uiinput::Mouse(Button, QEvent::MouseButtonRelease, QPoint(5, 5));
    EXPECT_EQ(doubleClicks, 1);
}

// A button of a group, pressed, releases only the speed buttons of its group: another kind of
// widget beside it (here one whose memory would read as a button of that group) is left alone.
TEST_F(SpeedListButtonTest, AGroupButtonLeavesOtherKindsOfWidgetsBesideItAlone)
{
    struct Bystander : QWidget {
        using QWidget::QWidget;
        std::array<unsigned char, 4096> Bytes;
    };
    auto* bystander = new Bystander(Bar.get());
    bystander->Bytes.fill(1);
    auto* second = new TSpeedListButton(Bar.get());
    second->move(50, 0);
    // 0x01010101: the group number that the bystander's bytes spell wherever they are read.
    Button->SetGroupIndex(0x01010101);
    second->SetGroupIndex(0x01010101);
    uiinput::Click(Button, QPoint(5, 5));
    EXPECT_TRUE(Button->Down());
    uiinput::Click(second, QPoint(5, 5));
    EXPECT_TRUE(second->Down());
    EXPECT_FALSE(Button->Down());
    EXPECT_TRUE(std::all_of(bystander->Bytes.begin(), bystander->Bytes.end(), [](unsigned char b) { return b == 1; }))
        << "the widget beside the buttons was written into";
}

TEST_F(SpeedListButtonTest, SharedPatternLivesWithTheButtons)
{
    ASSERT_EQ(TSpeedListButton::InstanceCount(), 1);
    Button->SetGroupIndex(3);
    Button->SetDown(true);
    Button->grab();
    EXPECT_TRUE(TSpeedListButton::PatternAllocated());
    {
        TSpeedListButton other;
        EXPECT_EQ(TSpeedListButton::InstanceCount(), 2);
    }
    EXPECT_TRUE(TSpeedListButton::PatternAllocated());
    Bar.reset();
    EXPECT_EQ(TSpeedListButton::InstanceCount(), 0);
    EXPECT_FALSE(TSpeedListButton::PatternAllocated());
}

TEST_F(SpeedListButtonTest, FlatFrameFollowsTheMouse)
{
    QPalette pal = Bar->palette();
    pal.setColor(QPalette::Window, QColor(10, 200, 10));
    pal.setColor(QPalette::Light, QColor(250, 250, 250));
    Bar->setPalette(pal);
    Bar->setAutoFillBackground(true);
    Button->SetFlat(true);
    const auto cornerOnBar = [&] { return Bar->grab(QRect(0, 0, 2, 2)).toImage().pixelColor(0, 0); };
    EXPECT_EQ(cornerOnBar(), QColor(10, 200, 10));
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(Button, &enter);
    EXPECT_TRUE(Button->MouseInControl());
    EXPECT_EQ(cornerOnBar(), QColor(250, 250, 250));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(Button, &leave);
    EXPECT_FALSE(Button->MouseInControl());
    EXPECT_EQ(cornerOnBar(), QColor(10, 200, 10));
}

TEST_F(SpeedListButtonTest, GlyphImageCount)
{
    struct Case { int w, h; int before; int after; } cases[] = {
        {16, 16, 3, 1}, {32, 16, 1, 2}, {64, 16, 1, 4}, {80, 16, 2, 1}, {20, 16, 3, 3},
    };
    for (const Case& c : cases) {
        Button->SetNumGlyphs(c.before);
        QPixmap glyph(c.w, c.h);
        glyph.fill(Qt::blue);
        Button->SetGlyph(glyph);
        EXPECT_EQ(Button->NumGlyphs(), c.after) << c.w << "x" << c.h;
    }
    Button->SetNumGlyphs(9);
    EXPECT_EQ(Button->NumGlyphs(), 4);
}

} // namespace
