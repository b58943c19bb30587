// The grid classes as Qt sees them (casts and child look-ups tell grids from other table views)
// and the grid-wide title settings that the column titles follow.
#include "ui/NvDBGrid.h"

#include <QtGui/QImage>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QWidget>
#include <QtWidgets/qtestsupport_widgets.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace gridclasstest {

// Checks that Qt's casts, class names and child look-ups tell the grid family from plain table
// views, and that column titles take their colours and font from the grid until they are given
// their own. The title tests change the grid after columns exist, so they show that an unassigned
// title reads the grid's present setting and holds no copy from when it was added. The last test
// looks at painted pixels, where the same rule must show on screen.
TEST(GridClasses, CastsTellGridsFromOtherTableViews)
{
    const struct Case {
        const char* name;
        std::function<QWidget*()> make;
        const char* className;
        // The flags nest: a program grid is also a themed one, and a themed one is also a platform
        // grid.
        bool grid, themed, program;
    } cases[] = {
        {"QTableView", [] { return new QTableView; }, "QTableView", false, false, false},
        {"QTableWidget", [] { return new QTableWidget; }, "QTableWidget", false, false, false},
        {"platform grid", [] { return new ::TDBGrid; }, "TDBGrid", true, false, false},
        {"themed grid", [] { return new ThemedDBGrid::TDBGrid; }, "ThemedDBGrid::TDBGrid", true, true, false},
        {"TThemeDBGrid", [] { return new TThemeDBGrid; }, "TThemeDBGrid", true, true, false},
        {"TCustomNVDBGrid", [] { return new TCustomNVDBGrid; }, "TCustomNVDBGrid", true, true, true},
        {"TNvDBGrid", [] { return new TNvDBGrid; }, "TNvDBGrid", true, true, true},
    };
    for (const Case& c : cases) {
        // The widget has no parent to delete it, so the pointer owns it for the round.
        std::unique_ptr<QWidget> w(c.make());
        // The meta-object names the nearest class that declares Q_OBJECT, so a grid class without
        // the macro would show its base's name here.
        EXPECT_STREQ(w->metaObject()->className(), c.className) << c.name;
        EXPECT_EQ(qobject_cast<::TDBGrid*>(w.get()) != nullptr, c.grid) << c.name;
        EXPECT_EQ(qobject_cast<ThemedDBGrid::TDBGrid*>(w.get()) != nullptr, c.themed) << c.name;
        EXPECT_EQ(qobject_cast<TCustomNVDBGrid*>(w.get()) != nullptr, c.program) << c.name;
        // By name too: the themed grid's meta-object keeps its namespace.
        EXPECT_EQ(w->inherits("TDBGrid"), c.grid) << c.name;
        EXPECT_EQ(w->inherits("ThemedDBGrid::TDBGrid"), c.themed) << c.name;
    }
}

TEST(GridClasses, ChildLookUpsFindOnlyGrids)
{
    QWidget form;
    auto* view = new QTableView(&form);
    view->setObjectName(QStringLiteral("PlainView"));
    auto* table = new QTableWidget(&form);
    table->setObjectName(QStringLiteral("PlainTable"));
    auto* plain = new ::TDBGrid(&form);
    auto* themed = new TThemeDBGrid(&form);
    auto* program = new TNvDBGrid(&form);

    const auto grids = form.findChildren<::TDBGrid*>();
    // A look-up by class also finds derived classes, so the platform type matches all three grids
    // and the themed type two of them.
    EXPECT_EQ(grids.size(), 3);
    EXPECT_TRUE(grids.contains(plain) && grids.contains(themed) && grids.contains(program));
    const auto themedGrids = form.findChildren<ThemedDBGrid::TDBGrid*>();
    EXPECT_EQ(themedGrids.size(), 2);
    EXPECT_FALSE(themedGrids.contains(plain));
    EXPECT_EQ(form.findChildren<TNvDBGrid*>(), QList<TNvDBGrid*>{program});
    // The name exists on the form, but name and class must both match, so the result is null.
    EXPECT_EQ(form.findChild<::TDBGrid*>(QStringLiteral("PlainView")), nullptr);
    EXPECT_EQ(form.findChild<::TDBGrid*>(QStringLiteral("PlainTable")), nullptr);
}

TEST(GridTitles, ColumnsFollowTheGridUntilTheyHaveTheirOwn)
{
    ::TDBGrid grid;
    TColumn* before = grid.Columns().Add();
    TColumn* own = grid.Columns().Add();
    QFont ownFont(QStringLiteral("Serif"), 14);
    own->Title().SetFont(ownFont);
    // Colours are written blue, green, red from the high byte down: 0x000000FF is red and
    // 0x0000FF00 is green.
    own->Title().SetColor(0x000000FF);
    own->Title().SetFontColor(0x00FF0000);

    // Defaults: button face, window text and the grid's own font.
    EXPECT_EQ(grid.FixedColor(), gridcolors::clBtnFace);
    EXPECT_EQ(grid.TitleFontColor(), gridcolors::clWindowText);
    EXPECT_FALSE(grid.TitleFontAssigned());
    EXPECT_EQ(before->Title().Color(), gridcolors::clBtnFace);
    EXPECT_EQ(before->Title().Font(), grid.font());

    QFont gridTitle(QStringLiteral("Sans"), 11);
    gridTitle.setBold(true);
    grid.SetFixedColor(0x0000FF00);
    grid.SetTitleFont(gridTitle);
    grid.SetTitleFontColor(0x00808000);
    TColumn* after = grid.Columns().Add();

    // One column is older than the grid's new settings and one is younger; both must show them,
    // with nothing marked as assigned.
    for (TColumn* c : {before, after}) {
        EXPECT_EQ(c->Title().Color(), 0x0000FF00u) << c->Index();
        EXPECT_EQ(c->Title().Font(), gridTitle) << c->Index();
        EXPECT_EQ(c->Title().FontColor(), 0x00808000u) << c->Index();
        EXPECT_FALSE(c->Title().ColorAssigned() || c->Title().FontAssigned() || c->Title().FontColorAssigned());
    }
    EXPECT_EQ(own->Title().Color(), 0x000000FFu);
    EXPECT_EQ(own->Title().Font(), ownFont);
    EXPECT_EQ(own->Title().FontColor(), 0x00FF0000u);

    // A copy keeps what was the column's own; back to the defaults it follows the grid again.
    after->Assign(*own);
    EXPECT_EQ(after->Title().Color(), 0x000000FFu);
    EXPECT_TRUE(after->Title().ColorAssigned());
    // Restoring drops the column's own values, so the title shows the grid's green of now, not the
    // button face it had when the column was added.
    own->Title().RestoreDefaults();
    EXPECT_EQ(own->Title().Color(), 0x0000FF00u);
    EXPECT_EQ(own->Title().Font(), gridTitle);
    EXPECT_EQ(own->Title().FontColor(), 0x00808000u);

    // The grid's title font follows the grid's font again once restored.
    grid.RestoreTitleFont();
    EXPECT_EQ(before->Title().Font(), grid.font());
}

TEST(GridTitles, ColoursSetByNameReachTheGrid)
{
    TNvDBGrid grid;
    TColumn* column = grid.Columns().Add();
    // setProperty returns true only for a declared property that takes the value; an unknown name
    // would become a dynamic property and return false.
    ASSERT_TRUE(grid.setProperty("FixedColor", QVariant::fromValue<uint>(0x00123456)));
    ASSERT_TRUE(grid.setProperty("TitleFontColor", QVariant::fromValue<uint>(0x00654321)));
    EXPECT_EQ(grid.FixedColor(), 0x00123456u);
    EXPECT_EQ(grid.TitleFontColor(), 0x00654321u);
    EXPECT_EQ(column->Title().Color(), 0x00123456u);
    EXPECT_EQ(grid.property("FixedColor").toUInt(), 0x00123456u);
}

TEST(GridTitles, TitleCellsArePaintedInTheFixedColour)
{
    QWidget window;
    window.resize(400, 200);
    auto* grid = new ::TDBGrid(&window);
    grid->setGeometry(0, 0, 400, 200);
    TColumn* follows = grid->Columns().Add();
    follows->SetFieldName(QStringLiteral("A"));
    follows->SetWidth(100);
    TColumn* own = grid->Columns().Add();
    own->SetFieldName(QStringLiteral("B"));
    own->SetWidth(100);
    // Set before the grid's colour, so the later change to the grid must leave it alone.
    own->Title().SetColor(0x000000FF); // red
    grid->SetFixedColor(0x0000FF00);    // green
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Lets pending layout and paint events run before the picture is taken.
    QApplication::processEvents();

    const QImage shot = grid->grab().toImage();
    auto titlePixel = [&](int col) {
        const QRect r = grid->CellRect(col, 0);
        // A point close to the cell's corner, inside its edge and away from the middle: a cell at
        // left 12, top 0 is read at (15, 2).
        return shot.pixelColor(r.left() + 3, r.top() + 2);
    };
    // Data columns come after the indicator, so the first of them sits at this offset, and grid
    // column 0 is the indicator's own.
    const int first = grid->IndicatorOffset();
    EXPECT_EQ(titlePixel(first), QColor(0, 255, 0));
    EXPECT_EQ(titlePixel(first + 1), QColor(255, 0, 0));
    // The indicator's title corner is a fixed cell as well.
    EXPECT_EQ(titlePixel(0), QColor(0, 255, 0));
}

} // namespace gridclasstest
