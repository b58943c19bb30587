// Grouping items on a sales invoice or delivery order: the member lines a group line brings
// from its definition, the quantities they follow, and the member lines of documents copied in.

#include "ARInvoiceDM.h"

#include "core/ARInvoiceAmounts.h"
#include "SalesDocumentDM.h"

#include "core/ExactAmount.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityItem.h"
#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <QtCore/QVariant>
#include <algorithm>

using namespace ProjectResourceString;

namespace {

// Leading blanks are ignored, so an indented "-- Bolt" still counts as a member's text.
bool IsMemberDescription(const QString& text) { return text.trimmed().startsWith(QLatin1String("--")); }

} // namespace

// Returns the index just past the group's block, or groupIndex + 1 when no member follows. The
// block is told by position, a higher Seq and the leading dashes, not by GroupSeq, so the first
// line whose text lacks the dashes ends it.
size_t TdmARInvoice::GroupEnd(int groupIndex) const
{
    const int seq = FLines[size_t(groupIndex)].Seq;
    size_t end = size_t(groupIndex) + 1;
    while (end < FLines.size() && FLines[end].Seq > seq && IsMemberDescription(FLines[end].Description))
        ++end;
    return end;
}

void TdmARInvoice::InsertGroupComponents(int groupIndex)
{
    // A copy, not a reference: the inserts below may reallocate FLines.
    const TARInvoiceLine group = FLines[size_t(groupIndex)];
    const std::vector<TGroupingMember> members = ReadGroupMembers(Statement("group members"), group.ItemNo);
    std::vector<int> visited;
    size_t at = GroupEnd(groupIndex);
    for (const TGroupingMember& m : members) {
        const Currency quantity = SalesAmounts::GroupMemberQuantity(m.PerGroup, group.Quantity);
        if (quantity.Raw() <= 0)
            throw Exception(Format(MSG_MUST_BIGGER_THAN_ZERO.Text(), {STR_QUANTITY.Text()}));
        // A member line the group has already (each taken once) is set to the quantity.
        const auto existing = std::find_if(FLines.begin() + groupIndex + 1, FLines.begin() + long(at),
                                           [&](const TARInvoiceLine& l) {
                                               // The visited check lets a definition that names the
                                               // same item twice keep two separate lines.
                                               return l.GroupSeq == group.Seq && l.ItemNo == m.ItemNo &&
                                                      std::find(visited.begin(), visited.end(), l.Seq) == visited.end();
                                           });
        if (existing != FLines.begin() + long(at)) {
            visited.push_back(existing->Seq);
            existing->Quantity = quantity;
            existing->DeptID = group.DeptID;
            existing->ProjectID = group.ProjectID;
            PriceLine(*existing);
            continue;
        }
        TARInvoiceLine l;
        l.ItemNo = m.ItemNo;
        LoadItem(l, true);
        // The definition's unit replaces the item's own only when a positive ratio is found.
        // Otherwise the insert stops with an error, or, with FIgnoreErrorUnitGrouping set, the
        // line keeps the unit it was loaded with.
        if (!m.Unit.isEmpty() && m.Unit != l.ItemUnit) {
            const Currency ratio = ItemUnitRatio(Statement("item units"), l.ItemNo, m.Unit);
            if (ratio.Raw() > 0) {
                l.ItemUnit = m.Unit;
                l.UnitRatio = ratio;
            } else if (!FIgnoreErrorUnitGrouping) {
                throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_UNIT.Text() + QLatin1Char(' ') + m.Unit}));
            }
        }
        // GroupEnd recognises members by these dashes; the cut to 240 characters counts them too.
        l.Description = QString(QStringLiteral("--") + l.Description).left(240);
        l.BrutoUnitPrice = Currency();
        l.ItemDiscPC.clear();
        l.Quantity = quantity;
        l.GroupSeq = group.Seq;
        l.DeptID = group.DeptID;
        l.ProjectID = group.ProjectID;
        l.WarehouseID = group.WarehouseID;
        // Numbered from the running counter, as GroupEnd needs a member's Seq to be above its
        // group's.
        l.Seq = FNextSeq++;
        visited.push_back(l.Seq);
        PriceLine(l);
        // Inserted at the block's end, so new members stand in definition order and ahead of
        // whatever line follows the group.
        FLines.insert(FLines.begin() + long(at), l);
        ++at;
    }
}

void TdmARInvoice::ComponentsFollowGroup(int groupIndex, Currency quantityBefore)
{
    const TARInvoiceLine& group = FLines[size_t(groupIndex)];
    // A previous quantity of zero gives no proportion to scale by and would be the divisor below.
    if (quantityBefore.Raw() == 0 || quantityBefore == group.Quantity)
        return;
    for (size_t k = size_t(groupIndex) + 1; k < FLines.size() && FLines[k].GroupSeq == group.Seq; ++k) {
        TARInvoiceLine& l = FLines[k];
        TARInvoiceLine probe = l;
        // Scales what the member has now, not the definition's figure, so a quantity changed by
        // hand keeps its proportion: 6 in a group going from 2 to 5 becomes 6 * 5 / 2 = 15.
        probe.Quantity = RawRatio({l.Quantity.Raw(), group.Quantity.Raw()}, {quantityBefore.Raw()},
                                  RoundingPolicy::SalesIntermediate);
        probe.DeptID = group.DeptID;
        probe.ProjectID = group.ProjectID;
        // A member its delivery has not enough left for keeps what it had.
        try {
            if (probe.DOID > 0)
                CheckDOQuantity(probe, int(k));
        } catch (const Exception&) {
            // The changes were made on the probe, so the refused line also keeps its department
            // and project, while the remaining members are still scaled.
            continue;
        }
        l = probe;
        PriceLine(l);
    }
}

// Copies department and project only; quantities, warehouse and prices stay as they are.
void TdmARInvoice::MembersTakeGroupAnalysis(int groupIndex)
{
    const TARInvoiceLine& group = FLines[size_t(groupIndex)];
    if (group.ItemType != 3)
        return;
    for (size_t k = size_t(groupIndex) + 1; k < GroupEnd(groupIndex); ++k)
        if (FLines[k].GroupSeq == group.Seq) {
            FLines[k].DeptID = group.DeptID;
            FLines[k].ProjectID = group.ProjectID;
        }
}

void TdmARInvoice::InsertPendingGroups()
{
    // The list is emptied before the work starts, so an exception leaves no group pending. Groups
    // are held by Seq because each insertion shifts the indexes of later lines; one since deleted,
    // or now holding another type of item, is passed over.
    for (const int seq : std::exchange(FGroupSeqs, {})) {
        const auto group = std::find_if(FLines.begin(), FLines.end(), [seq](const TARInvoiceLine& l) { return l.Seq == seq; });
        if (group != FLines.end() && group->ItemType == 3)
            InsertGroupComponents(int(group - FLines.begin()));
    }
    Recompute();
}

void TdmARInvoice::MapCopiedGroup(std::map<int, int>& groups, TARInvoiceLine& l, int sourceSeq, int sourceGroupSeq)
{
    const auto found = sourceGroupSeq > 0 ? groups.find(sourceGroupSeq) : groups.end();
    l.GroupSeq = found != groups.end() ? found->second : 0;
    if (l.ItemType == 3)
        groups[sourceSeq] = l.Seq;
}
