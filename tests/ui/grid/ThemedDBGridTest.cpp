// The themed grid: wheel distances and the pending edit, title pressed and hot states, width
// bookkeeping, fixed lines and the factory that makes plain grids themed.
#include "GridFixture.h"

#include <QtGui/QWheelEvent>

using namespace gridtest;

namespace {

class ThemedGridTest : public GridTest {
protected:
    // Turns the wheel over the cells; returns whether the grid handled the turn.
    bool Wheel(int delta, Qt::KeyboardModifiers mods)
    {
        const QPoint at = Grid->viewport()->rect().center();
        QWheelEvent e(QPointF(at), QPointF(Grid->viewport()->mapToGlobal(at)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      mods, Qt::NoScrollPhase, false);
        e.setAccepted(false);
        QApplication::sendEvent(Grid->viewport(), &e);
        return e.isAccepted();
    }

    void AddRows(int upTo)
    {
        for (int i = 5; i <= upTo; ++i)
            InsertItem(i, qPrintable(QStringLiteral("X-%1").arg(i, 3, 10, QLatin1Char('0'))), "Extra", "0");
        Ds.Close();
        Ds.Open();
    }
};

TEST_F(ThemedGridTest, WheelDistances)
{
    AddRows(40);
    Grid->SetAcquireFocus(false);
    const int page = Grid->VisibleRowCount() - 1;
    ASSERT_GT(page, 2);
    const Qt::KeyboardModifiers none = Qt::NoModifier, shift = Qt::ShiftModifier, ctrl = Qt::ControlModifier,
                                alt = Qt::AltModifier;
    const struct Case {
        const char* name;
        int delta;
        Qt::KeyboardModifiers mods;
        int moved;
    } cases[] = {
        {"down", -120, none, 2},
        {"down shift", -120, shift, 1},
        {"down ctrl", -120, ctrl, page},
        {"down ctrl shift", -120, ctrl | shift, page},
        {"up", 120, none, -2},
        {"up shift", 120, shift, -1},
        {"up ctrl", 120, ctrl, -page},
        {"up ctrl shift", 120, ctrl | shift, -1},
        {"up ctrl alt", 120, ctrl | alt, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ds.SetRecNo(20);
        EXPECT_TRUE(Wheel(c.delta, c.mods));
        EXPECT_EQ(Ds.RecNo(), 20 + c.moved);
    }
    // At the last record a turn down is left to the enclosing window.
    Ds.Last();
    EXPECT_FALSE(Wheel(-120, none));
    EXPECT_TRUE(Wheel(120, none));
}

TEST_F(ThemedGridTest, WheelLeavesARowBeingTypedAsItIs)
{
    Grid->SetAcquireFocus(false);
    for (const bool inserting : {true, false}) {
        SCOPED_TRACE(inserting ? "inserting" : "editing");
        Ds.SetRecNo(2);
        if (inserting)
            Ds.Insert();
        else
            Ds.Edit();
        Ds.FieldByName(QStringLiteral("CODE"))->SetAsString(QStringLiteral("NEW"));
        // The turn is taken (the window does not scroll either) and the row stays as typed.
        EXPECT_TRUE(Wheel(-120, Qt::NoModifier));
        EXPECT_TRUE(Wheel(120, Qt::NoModifier));
        EXPECT_EQ(Ds.State(), inserting ? TDataSetState::dsInsert : TDataSetState::dsEdit);
        EXPECT_EQ(Ds.FieldByName(QStringLiteral("CODE"))->AsString(), QStringLiteral("NEW"));
        Ds.Cancel();
    }
    EXPECT_EQ(Codes(), (QStringList{"A-01", "B-01", "C-01", "D-01"}));
}

TEST_F(ThemedGridTest, TitlePressedWhileTheButtonIsHeld)
{
    // NOTE has no order expressions: a click draws no sort mark.
    const QRect title = Grid->CellRect(4 + Grid->IndicatorOffset(), 0);
    const QImage normal = Shot(Grid).copy(title);
    const struct Case {
        bool allow;
        bool pressedLook;
    } cases[] = {{true, true}, {false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.allow);
        Grid->SetAllowTitleClick(c.allow);
        PressTitle(Grid, 4);
        EXPECT_EQ(Grid->TitlePressed(), c.allow);
        EXPECT_EQ(Grid->PressedColumn(), c.allow ? 4 + Grid->IndicatorOffset() : -1);
        EXPECT_EQ(Shot(Grid).copy(title) != normal, c.pressedLook);
        ReleaseTitle(Grid, 4);
        EXPECT_FALSE(Grid->TitlePressed());
        EXPECT_EQ(Grid->PressedColumn(), -1);
        EXPECT_EQ(Grid->LastCell(), (TGridCoord{-1, -1}));
        EXPECT_EQ(Shot(Grid).copy(title), normal);
    }
}

TEST_F(ThemedGridTest, HotTitleFollowsThePointer)
{
    QPoint at;
    QWidget* header = MouseTarget(Grid, 1 + Grid->IndicatorOffset(), 0, at);
    SendMouse(header, QEvent::MouseMove, at, Qt::NoButton);
    EXPECT_EQ(Grid->HotColumn(), 1 + Grid->IndicatorOffset());
    // A move within the same title clears the hot column until another cell is entered.
    SendMouse(header, QEvent::MouseMove, at + QPoint(2, 0), Qt::NoButton);
    EXPECT_EQ(Grid->HotColumn(), -1);
    QWidget* cells = MouseTarget(Grid, 1 + Grid->IndicatorOffset(), 1, at);
    SendMouse(cells, QEvent::MouseMove, at, Qt::NoButton);
    EXPECT_EQ(Grid->HotColumn(), -1);
    EXPECT_EQ(Grid->LastCell(), (TGridCoord{1 + Grid->IndicatorOffset(), 1}));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(Grid, &leave);
    EXPECT_EQ(Grid->LastCell(), (TGridCoord{-1, -1}));
}

TEST_F(ThemedGridTest, ResizedColumnTakesTheShownWidth)
{
    // Other controls on the same data source hear nothing of a resize.
    int changes = 0;
    TDataLink other;
    other.OnDataSetChanged = [&] { ++changes; };
    other.SetDataSource(&Source);
    Grid->horizontalHeader()->resizeSection(2, 171);
    EXPECT_EQ(Grid->Columns().Items(2)->Width(), 171);
    EXPECT_EQ(Grid->Columns().Items(1)->Width(), 80);
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(Ds.ControlsDisabled());
}

TEST_F(ThemedGridTest, DraggedTitleMovesTheColumn)
{
    std::pair<int, int> moved{-1, -1};
    Grid->OnColumnMoved = [&](TDBGrid*, int from, int to) { moved = {from, to}; };
    Grid->horizontalHeader()->moveSection(0, 2); // as a drag of the ID title does
    ASSERT_TRUE(testsupport::WaitFor([&] { return moved.first >= 0; }));
    EXPECT_EQ(moved, (std::pair<int, int>{0, 2}));
    QStringList order;
    for (int i = 0; i < Grid->Columns().Count(); ++i) order << Grid->Columns().Items(i)->FieldName();
    EXPECT_EQ(order, (QStringList{"CODE", "NAME", "ID", "QTY", "NOTE"}));
    for (int i = 0; i < Grid->Columns().Count(); ++i) EXPECT_EQ(Grid->horizontalHeader()->visualIndex(i), i);
    EXPECT_FALSE(Grid->Dragging());
    EXPECT_EQ(Grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("CODE"));
}

TEST_F(ThemedGridTest, IndicatorShowsTheRecordState)
{
    Ds.First();
    auto indicator = [&](int row) { return Shot(Grid).copy(Grid->CellRect(0, row + Grid->TitleOffset())); };
    const QImage browsing = indicator(0);
    const QImage other = indicator(1);
    Ds.Edit();
    const QImage editing = indicator(0);
    Ds.Cancel();
    KeyClick(Grid, Qt::Key_Insert);
    ASSERT_EQ(Ds.State(), TDataSetState::dsInsert);
    const QImage inserting = indicator(0);
    EXPECT_NE(browsing, other);
    EXPECT_NE(browsing, editing);
    EXPECT_NE(editing, inserting);
    EXPECT_NE(inserting, browsing);
    EXPECT_EQ(indicator(2), other); // rows that are not current carry no mark
}

TEST_F(ThemedGridTest, FixedLinesGoWithThemes)
{
    const struct Case {
        bool themes;
        bool lines;
    } cases[] = {{false, true}, {true, false}};
    for (const Case& c : cases) {
        ThemedDBGrid::SetThemesEnabled(c.themes);
        auto* g = new TThemeDBGrid(Window.get());
        g->SetDataSource(&Source);
        g->resize(200, 120);
        g->grab();
        EXPECT_EQ(g->FixedVertLine(), c.lines);
        EXPECT_EQ(g->FixedHorzLine(), c.lines);
        delete g;
    }
    ThemedDBGrid::SetThemesEnabled(true);
}

TEST(ThemedGridFactory, PlainGridsBecomeThemed)
{
    auto isThemed = [](TDBGrid* g) { return dynamic_cast<ThemedDBGrid::TDBGrid*>(g) != nullptr; };
    std::unique_ptr<TDBGrid> plain(NewDBGrid());
    EXPECT_FALSE(isThemed(plain.get()));
    InstallThemedDBGridFactory();
    InstallThemedDBGridFactory();
    std::unique_ptr<TDBGrid> themed(NewDBGrid());
    EXPECT_TRUE(isThemed(themed.get()));
    UninstallThemedDBGridFactory();
    std::unique_ptr<TDBGrid> again(NewDBGrid());
    EXPECT_FALSE(isThemed(again.get()));
}

} // namespace

namespace {

// A title colour chosen for a dark fixed row (white, as the form's label colour gives it) is not
// drawn on the theme's pale header: the caption comes out in a colour readable on the header.
TEST_F(ThemedGridTest, TitlesStayReadableOnThePaleThemeHeader)
{
    const auto darkPixels = [&] {
        const QImage title = Shot(Grid).copy(Grid->CellRect(Grid->IndicatorOffset(), 0));
        const QColor header = Grid->palette().color(QPalette::Button);
        int dark = 0;
        for (int y = 0; y < title.height(); ++y)
            for (int x = 0; x < title.width(); ++x)
                if (std::abs(qGray(title.pixel(x, y)) - qGray(header.rgb())) > 100)
                    ++dark;
        return dark;
    };
    ASSERT_GT(qGray(Grid->palette().color(QPalette::Button).rgb()), 160) << "the theme's header is pale";
    const int plain = darkPixels();
    EXPECT_GT(plain, 5);
    Grid->SetTitleFontColor(0x00FFFFFF);
    EXPECT_GE(darkPixels(), plain / 2) << "white captions on the pale header";
}

} // namespace
