#include "inventory/ItemOB.h"

#include "rtl/SysUtils.h"

#include <new>

namespace ItemOB {

void TOpeningBalance::AddDetail(TDetailOBList& list, const TDetailOB& entry)
{
    try {
        list.push_back(std::make_unique<TDetailOB>(entry));
    } catch (const std::bad_alloc&) {
        throw Exception(QStringLiteral("Not Enough Memory"));
    } catch (const std::length_error&) {
        throw Exception(QStringLiteral("Not Enough Memory"));
    }
}

void TOpeningBalance::SyncDetails(TDetailOBList& edited, TDetailOBList& kept) const
{
    ReconcileNumbers(edited, kept);
    kept.clear();
    for (int i = 0; i < int(edited.size()); ++i)
        if (i < EntryCount || i < LoadedCount)
            AddDetail(kept, *edited[size_t(i)]);
}

void TOpeningBalance::ReconcileNumbers(TDetailOBList& edited, const TDetailOBList& kept)
{
    for (const auto& entry : kept) {
        if (entry->SavedNumber.isEmpty())
            continue;
        int a = -1, b = -1;
        for (int i = 0; i < int(edited.size()); ++i) {
            if (a < 0 && edited[size_t(i)]->Number == entry->SavedNumber)
                a = i;
            if (b < 0 && edited[size_t(i)]->SavedNumber == entry->SavedNumber)
                b = i;
        }
        SwapIdentity(edited, *entry, b, a);
    }
}

void TOpeningBalance::SwapIdentity(TDetailOBList& edited, const TDetailOB& kept, int b, int a)
{
    if (a < 0 || b < 0 || a >= int(edited.size()) || b >= int(edited.size()))
        return;
    TDetailOB& ea = *edited[size_t(a)];
    if (ea.ItemAdjID == kept.ItemAdjID)
        return;
    TDetailOB& eb = *edited[size_t(b)];
    const auto take = [](TDetailOB& to, const TDetailOB& from) {
        to.ItemAdjID = from.ItemAdjID;
        to.SavedNumber = from.SavedNumber;
        to.SavedDate = from.SavedDate;
        to.SavedWarehouseID = from.SavedWarehouseID;
        to.SavedQuantity = from.SavedQuantity;
        to.SavedUnitCost = from.SavedUnitCost;
    };
    take(eb, ea);
    take(ea, kept);
}

} // namespace ItemOB
