// The item opening-balance entry lists: the entries kept after the window is confirmed, and
// stored adjustments following their numbers when the user swaps them.

#include "inventory/ItemOB.h"

#include <gtest/gtest.h>

namespace {

TDetailOB ItemOBEntry(int adjID, const char* number, const char* savedNumber, int qty)
{
    TDetailOB e;
    e.ItemAdjID = adjID;
    e.Number = QLatin1String(number);
    e.SavedNumber = QLatin1String(savedNumber);
    e.Quantity = Currency(qty);
    e.SavedQuantity = Currency(qty);
    e.WarehouseID = e.SavedWarehouseID = adjID;
    return e;
}

TEST(ItemOBLists, SyncKeepsTheEntriesBelowEitherCount)
{
    ItemOB::TOpeningBalance ob;
    ob.LoadedCount = 3;
    ob.SetEntryCount(2);
    TDetailOBList edited, kept;
    for (int i = 0; i < 5; ++i)
        ItemOB::TOpeningBalance::AddDetail(edited, ItemOBEntry(-1, "", "", i + 1));
    ob.SyncDetails(edited, kept);
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[2]->Quantity, Currency(3));
    // Copies: the kept entries are not the edited ones.
    kept[0]->Quantity = Currency(99);
    EXPECT_EQ(edited[0]->Quantity, Currency(1));
}

TEST(ItemOBLists, RenumberedEntriesTakeTheAdjustmentOfTheNumberTheyShow)
{
    TDetailOBList kept, edited;
    ItemOB::TOpeningBalance::AddDetail(kept, ItemOBEntry(1, "A", "A", 5));
    ItemOB::TOpeningBalance::AddDetail(kept, ItemOBEntry(2, "B", "B", 7));
    // The user swapped the numbers of the two entries.
    ItemOB::TOpeningBalance::AddDetail(edited, ItemOBEntry(1, "B", "A", 5));
    ItemOB::TOpeningBalance::AddDetail(edited, ItemOBEntry(2, "A", "B", 7));
    ItemOB::TOpeningBalance::ReconcileNumbers(edited, kept);
    EXPECT_EQ(edited[0]->ItemAdjID, 2);
    EXPECT_EQ(edited[0]->SavedNumber, QStringLiteral("B"));
    EXPECT_EQ(edited[0]->SavedQuantity, Currency(7));
    EXPECT_EQ(edited[0]->SavedWarehouseID, 2);
    EXPECT_EQ(edited[1]->ItemAdjID, 1);
    EXPECT_EQ(edited[1]->SavedNumber, QStringLiteral("A"));
    EXPECT_EQ(edited[1]->SavedQuantity, Currency(5));
    // Current values stay as typed.
    EXPECT_EQ(edited[0]->Number, QStringLiteral("B"));
    EXPECT_EQ(edited[0]->Quantity, Currency(5));
    // Nothing to move when the numbers were not swapped, or a number is new.
    TDetailOBList same;
    ItemOB::TOpeningBalance::AddDetail(same, ItemOBEntry(1, "A", "A", 5));
    ItemOB::TOpeningBalance::AddDetail(same, ItemOBEntry(2, "C", "B", 7));
    ItemOB::TOpeningBalance::ReconcileNumbers(same, kept);
    EXPECT_EQ(same[0]->ItemAdjID, 1);
    EXPECT_EQ(same[1]->ItemAdjID, 2);
}

} // namespace
