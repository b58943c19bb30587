// The memo-cell grid bound to a page, as the designer works with it: columns added side by side
// as named header and body cells on the page, deleted with the columns to their right closing
// up, sorted by their order, and the other cells following a dragged one.

#include "report/Report.h"
#include "report/ReportComponents.h"
#include "rtl/SysUtils.h"
#include "templates/AccessFRF.h"
#include "templates/frGridCells.h"

#include <gtest/gtest.h>

namespace {

struct BoundGrid {
    BoundGrid() : Converter(0), Grid(2)
    {
        Grid.Page = Converter.LayoutPage();
        Grid.Left = 30;
        Grid.Top = 50;
        Grid.HeaderHeight = 20;
        Grid.BodyHeight = 100;
        Grid.NewColumnWidth = 100;
    }
    QList<double> Lefts() const
    {
        QList<double> lefts;
        for (int i = 0; i < Grid.ColumnCount(); ++i)
            lefts << Grid.Column(i).Header->Left();
        return lefts;
    }
    TAccessFRF Converter;
    TfrGrid Grid;
};

} // namespace

TEST(MemoCellGridTest, ColumnsAreAddedDeletedAndSortedAsCellsOfThePage)
{
    BoundGrid g;
    g.Grid.AddColumn(4, 2);
    g.Grid.AddColumn(5, 0);
    g.Grid.AddColumn(6, 1);
    EXPECT_EQ(g.Lefts(), (QList<double>{30, 130, 230}));
    EXPECT_EQ(g.Grid.GridWidth, 300);
    TfrxMemoView* header = dynamic_cast<TfrxMemoView*>(g.Grid.Page->FindObject(QStringLiteral("MEMO25C")));
    TfrxMemoView* body = dynamic_cast<TfrxMemoView*>(g.Grid.Page->FindObject(QStringLiteral("MEMO25L")));
    ASSERT_TRUE(header && body);
    EXPECT_EQ(header->Text(), QStringLiteral("Header"));
    EXPECT_EQ(body->Text(), QStringLiteral("Body"));
    EXPECT_EQ(header->Frame()->Typ(), 15);
    EXPECT_EQ(body->Top(), 70);
    EXPECT_EQ(body->Height(), 100);

    // Sorting by order: 2, 0, 1 become 0, 1, 2 side by side from the grid's left.
    g.Grid.SortByOrder();
    EXPECT_EQ(g.Grid.Column(0).Seq, 5);
    EXPECT_EQ(g.Grid.Column(1).Seq, 6);
    EXPECT_EQ(g.Grid.Column(2).Seq, 4);
    EXPECT_EQ(g.Lefts(), (QList<double>{30, 130, 230}));

    // Deleting the middle column takes its cells off the page; the third closes up, the width
    // stays until the geometry is recomputed.
    g.Grid.DeleteColumn(1);
    EXPECT_EQ(g.Grid.Page->FindObject(QStringLiteral("MEMO26C")), nullptr);
    EXPECT_EQ(g.Grid.Page->FindObject(QStringLiteral("MEMO26L")), nullptr);
    EXPECT_EQ(g.Lefts(), (QList<double>{30, 130}));
    EXPECT_EQ(g.Grid.Column(1).Body->Left(), 130);
    EXPECT_EQ(g.Grid.GridWidth, 300);
    g.Grid.RecomputeGeometry();
    EXPECT_EQ(g.Grid.GridWidth, 200);
    EXPECT_EQ(g.Grid.GridHeight, 120);
    EXPECT_THROW(g.Grid.DeleteColumn(2), EAssertionFailed);
    EXPECT_GT(g.Grid.TallestBodyLine(), 0);
}

TEST(MemoCellGridTest, EqualOrdersKeepTheirPlacesAndAnEmptyGridHasNoGeometry)
{
    BoundGrid g;
    EXPECT_THROW(g.Grid.RecomputeGeometry(), EAssertionFailed);
    g.Grid.AddColumn(1, 1);
    g.Grid.AddColumn(2, 0);
    g.Grid.AddColumn(3, 1);
    g.Grid.SortByOrder();
    EXPECT_EQ(g.Grid.Column(0).Seq, 2);
    EXPECT_EQ(g.Grid.Column(1).Seq, 1);
    EXPECT_EQ(g.Grid.Column(2).Seq, 3);
}

// While the designer drags a cell the others are selected with it; moving its right edge moves
// the next column's left edge, its own column's other cell follows it; moving a header's bottom
// edge moves every body cell down.
TEST(MemoCellGridTest, TheOtherCellsFollowADraggedOne)
{
    BoundGrid g;
    g.Grid.AddColumn(1, 0);
    g.Grid.AddColumn(2, 1);
    g.Grid.AddColumn(3, 2);
    TfrxMemoView* dragged = g.Grid.Column(0).Header.get();
    EXPECT_EQ(g.Grid.BeginEdit(dragged), 5);
    EXPECT_EQ(g.Grid.Selected().size(), 5);
    EXPECT_EQ(g.Grid.Region(dragged), QRectF(30, 50, 300, 120));
    EXPECT_EQ(g.Grid.Region(nullptr), QRectF(30, 50, 300, 120));
    dragged->SetWidth(110);
    g.Grid.Adjust(dragged, 10, 8, 0);
    EXPECT_EQ(g.Grid.Column(0).Body->Width(), 110);
    EXPECT_EQ(g.Grid.Column(1).Header->Left(), 140);
    EXPECT_EQ(g.Grid.Column(1).Header->Width(), 90);
    EXPECT_EQ(g.Grid.Column(1).Body->Left(), 140);
    EXPECT_EQ(g.Grid.Column(2).Header->Left(), 230);
    EXPECT_EQ(g.Grid.GridWidth, 300);
    dragged->SetHeight(25);
    g.Grid.Adjust(dragged, 0, 2, 5);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(g.Grid.Column(i).Body->Top(), 75) << i;
        EXPECT_EQ(g.Grid.Column(i).Body->Height(), 95) << i;
        EXPECT_EQ(g.Grid.Column(i).Header->Height(), 25) << i;
    }
    EXPECT_EQ(g.Grid.EndEdit(), -5);
    EXPECT_TRUE(g.Grid.Selected().isEmpty());
    EXPECT_EQ(g.Grid.EditedCell, nullptr);
    EXPECT_EQ(g.Grid.HeaderHeight, 25);
    EXPECT_EQ(g.Grid.BodyHeight, 95);
}

// The cells of a bound grid are header and body cells that know their grid, offer the inspector
// a memo's properties less the geometry, are stored and read back as the page's ordinary memos,
// and forget the grid when it is gone.
TEST(MemoCellGridTest, TheCellsKnowTheirGridAndAreStoredAsMemos)
{
    TAccessFRF converter(0);
    auto grid = std::make_unique<TfrGrid>(6);
    grid->Page = converter.LayoutPage();
    grid->Left = 10;
    grid->Top = 40;
    grid->HeaderHeight = 18;
    grid->BodyHeight = 60;
    grid->NewColumnWidth = 80;
    grid->AddColumn(3, 0);
    auto* header = dynamic_cast<TfrColHeader*>(grid->Column(0).Header.get());
    auto* body = dynamic_cast<TfrColBody*>(grid->Column(0).Body.get());
    ASSERT_TRUE(header && body);
    EXPECT_EQ(header->Grid(), grid.get());
    EXPECT_EQ(body->Grid(), grid.get());
    EXPECT_EQ(dynamic_cast<TfrColBody*>(static_cast<TfrxMemoView*>(header)), nullptr);

    const QStringList offered = TfrGridColElement::InspectorProperties();
    for (const char* geometry : {"Left", "Top", "Width", "Height"})
        EXPECT_FALSE(offered.contains(QLatin1String(geometry))) << geometry;
    for (const char* kept : {"HAlign", "Font", "Memo", "Name"})
        EXPECT_TRUE(offered.contains(QLatin1String(kept))) << kept;

    TfrxReport again;
    again.LoadFromString(converter.LayoutReport().SaveToString());
    auto* stored = dynamic_cast<TfrxMemoView*>(again.FindObject(QStringLiteral("MEMO63L")));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->ClassName(), QStringLiteral("TfrxMemoView"));
    EXPECT_EQ(stored->Left(), 10);
    EXPECT_EQ(stored->Top(), 58);
    EXPECT_EQ(stored->Width(), 80);
    EXPECT_EQ(stored->Text(), QStringLiteral("Body"));

    grid.reset();
    ASSERT_TRUE(converter.LayoutPage()->FindObject(QStringLiteral("MEMO63C")));
    EXPECT_EQ(header->Grid(), nullptr);
    EXPECT_EQ(body->Grid(), nullptr);
}
