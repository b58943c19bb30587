// A project's RAB: its budget of materials and costs, and the copy of another project's RAB.

#include "projects/ProjectRab.h"
#include "projects/ProjectRabInternal.h"

#include "core/ExactAmount.h"
#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "projects/ProjectText.h"
#include "projects/RabText.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <QtCore/QHash>
#include <QtCore/QVariant>
#include <algorithm>
#include <map>

// ------------------------------------------------------------------ the budget

void TProjectRab::BudgetAmountFromLines()
{
    // Each quantity times cost goes into the sum as an unrounded product of raw values, and
    // rounding happens once at the end, so rounding differences don't build up line by line.
    // Materials count at the cost per chosen unit, cost lines at their standard cost. The budget
    // type plays no part, so generated, hand-entered and outside lines all add to the amount. It
    // reads the member lists, so call it after they have been changed.
    TExactSum s(2);
    for (const TBudgetMaterial& b : FBudgetItems)
        s.Add({b.Quantity.Raw(), b.UnitCost.Raw()});
    for (const TBudgetCost& b : FBudgetCosts)
        s.Add({b.Quantity.Raw(), b.StandardCost.Raw()});
    FBudgetAmount = s.Rounded();
}

// Rebuilds both budget lists from the job lines. The new lists grow in local vectors while the old
// ones are still read for the costs to carry over; the members are replaced only at the end, so an
// exception on the way leaves them as they were. Types in the result: 0 is generated from jobs, 1
// is kept from hand entry, 2 is used by the project but not in the budget.
void TProjectRab::GenerateBudget()
{
    // The flag is cleared as the last step below, so a generation that was refused runs again on
    // the next call.
    if (!FRabChanged)
        return;
    bool shown = false;
    const auto step = [this] {
        if (OnProgressStepIt)
            OnProgressStepIt();
    };
    // the progress display ends with the generation, also when it is refused
    struct THide {
        const TProjectRab* Rab;
        // Held by reference because the guard is built while the flag is still false. The lambda
        // sets it only after the display was really opened, so a refusal before that point sends
        // no closing call.
        const bool& Shown;
        ~THide()
        {
            if (Shown && Rab->OnShowProgress)
                Rab->OnShowProgress(false);
        }
    } hide{this, shown};
    RunCommand([&] {
        const TRabProject p = FProject();
        // Checked before any work because each sub-contracted job becomes a budget line under the
        // project's vendor item; without that item number those lines could not be made.
        const bool subcontracted = std::any_of(FLines.begin(), FLines.end(), [](const TRabLine& l) { return !l.IsHeader() && l.IsToVendor; });
        if (subcontracted && p.ItemVendor.trimmed().isEmpty())
            throw Exception(Format(ProjectText::NOT_ENTERED.Text(), {RabText::SUBCON_ITEM.Text()}));
        if (OnShowProgress) {
            OnShowProgress(true);
            shown = true;
        }
        // materials in base units per item, costs per cost item, over the jobs not sub-contracted
        std::map<QString, std::pair<QString, TExactSum>> items; // key: the number in upper case
        // Key: the cost ID, which also orders the generated cost lines. Value: the summed quantity
        // and the unit.
        std::map<int, std::pair<Currency, QString>> costs;
        for (const TRabLine& l : FLines) {
            if (l.IsHeader() || l.IsToVendor)
                continue;
            for (const TRabMaterial& m : l.Materials) {
                // The upper-case key merges spellings: "ab-1" and "AB-1" share one entry, and the
                // number is kept as first met, since try_emplace leaves an existing entry alone.
                auto it = items.try_emplace(m.ItemNo.toUpper(), m.ItemNo, TExactSum(2)).first;
                // Quantity times ratio brings differing units to the base unit before adding: 2
                // boxes of 12 and 3 pieces give 27 pieces.
                it->second.second.Add({m.Quantity.Raw(), RatioOrOne(m.UnitRatio).Raw()});
            }
            for (const TRabCost& c : l.Costs) {
                auto [it, made] = costs.try_emplace(c.CostID, Currency(), c.Unit);
                it->second.first = Plus(it->second.first, c.Quantity);
                // The first unit that isn't empty wins; later jobs with the same cost don't change
                // it.
                if (it->second.second.isEmpty())
                    it->second.second = c.Unit;
            }
        }
        // Finds the item's line in the old budget, of whichever type, so that a standard cost set
        // there survives the regeneration. The pointer leads into FBudgetItems and is good only
        // until that list is replaced at the end.
        const auto keptCost = [this](const QString& item) -> const TBudgetMaterial* {
            for (const TBudgetMaterial& b : FBudgetItems)
                if (b.ItemNo == item)
                    return &b;
            return nullptr;
        };
        std::vector<TBudgetMaterial> madeItems;
        for (auto& [key, entry] : items) {
            const QString& itemNo = entry.first;
            Currency quantity;
            try {
                quantity = entry.second.Rounded();
            } catch (const Exception&) {
                // The sum can fail when it is rounded to a Currency; the error is replaced by one
                // that names the item, so the user knows which material to look at.
                throw Exception(Format(RabText::BUDGET_TOO_LARGE.Text(), {itemNo}));
            }
            TBudgetMaterial b;
            b.ItemNo = itemNo;
            b.BudgetType = 0;
            const TItemRow item = ReadItem(Q(), itemNo);
            b.Description = item.Description;
            if (const TBudgetMaterial* kept = keptCost(itemNo))
                b.StandardCost = kept->StandardCost;
            else
                MaterialPrice(itemNo, One, false, &b.StandardCost);
            b.Unit = item.Unit1;
            b.UnitRatio = One;
            b.Quantity = quantity; // in base units until the unit is chosen below
            madeItems.push_back(b);
        }
        // one line of the sub-contract item per sub-contracted job (an exchange joins its job's line)
        std::vector<const TRabLine*> subcons;
        for (const TRabLine& l : FLines)
            if (!l.IsHeader() && l.IsToVendor)
                subcons.push_back(&l);
        // Sorting by ID puts a job ahead of an exchange with a higher ID, and the exchange can
        // join only a line that has already been made.
        std::sort(subcons.begin(), subcons.end(), [](const TRabLine* a, const TRabLine* b) { return a->ID < b->ID; });
        const QVariant today = QVariant::fromValue(TDateTime::FromQDate(QDate::currentDate()));
        for (const TRabLine* l : subcons) {
            Currency cost;
            for (const TRabMaterial& m : l->Materials) {
                // The row with the highest ID counts as the item's current standard cost.
                const Currency standard = SelectCurrency(Q(), QStringLiteral("select first 1 STANDARDCOST from MATERIALSTDCOSTDET where ITEMNO = ? "
                                                                             "order by ID desc"),
                                                         {m.ItemNo});
                // Three raw values with four decimals each carry twelve, so dividing by 10^8
                // brings the product back to four. For 2 boxes of 12 at 5: 20000 * 120000 * 50000
                // / 10^8 = 1200000, which is 120.0000.
                cost = Plus(cost, RawRatio({m.Quantity.Raw(), RatioOrOne(m.UnitRatio).Raw(), standard.Raw()}, {RawPow10(8)}, RabRounding));
            }
            for (const TRabCost& c : l->Costs) {
                const Currency standard =
                    ReadOneCurrency(Q(), QStringLiteral("select STANDARDCOST from GET_PROJECTCOSTPRICE(?, ?)"), {c.CostID, today});
                cost = Plus(cost, MulDiv(c.Quantity, standard, One));
            }
            // JobID is set only on sub-contract lines, to the ID of the job they came from, and an
            // exchange looks for its job there. If no such line is found, the exchange gets a line
            // of its own, like an ordinary job.
            const auto joined = l->ExchangeID > 0 ? std::find_if(madeItems.begin(), madeItems.end(),
                                                                 [l](const TBudgetMaterial& b) { return b.JobID == l->ExchangeID; })
                                                  : madeItems.end();
            if (joined == madeItems.end()) {
                TBudgetMaterial b;
                b.ItemNo = p.ItemVendor.trimmed();
                b.Description = l->Description;
                b.Quantity = l->Quantity;
                // The cost gathered above is for the whole job, while the budget line holds it per
                // unit: 500 for a quantity of 10 becomes 50.
                b.StandardCost = MulDiv(cost, One, l->Quantity);
                b.UnitCost = b.StandardCost;
                b.Unit = ReadItem(Q(), b.ItemNo).Unit1;
                b.BudgetType = 0;
                b.JobID = l->ID;
                madeItems.push_back(b);
            } else {
                joined->Quantity = Plus(joined->Quantity, l->Quantity);
                // Dividing by the absolute quantity lets the exchange's cost keep its own sign; a
                // negative quantity reduces the joined quantity but does not turn the cost round.
                joined->StandardCost = Plus(joined->StandardCost, MulDiv(cost, One, Currency::FromRaw(std::abs(l->Quantity.Raw()))));
                joined->UnitCost = joined->StandardCost;
            }
        }
        // each generated line in the largest unit that holds its quantity whole, the
        // sub-contract lines as well
        for (TBudgetMaterial& b : madeItems) {
            const TItemRow item = ReadItem(Q(), b.ItemNo);
            const Currency quantity = b.Quantity;
            b.Unit = item.Unit1;
            b.UnitRatio = One;
            // Unit3 is tried before Unit2, and the base unit stays if neither fits. A quantity
            // below the ratio is passed over, which includes negative ones.
            for (const auto& [unit, ratio] : {std::pair{item.Unit3, item.Ratio3}, std::pair{item.Unit2, item.Ratio2}}) {
                if (unit.isEmpty() || ratio.Raw() == 0 || quantity < ratio)
                    continue;
                const Currency inUnit = MulDiv(quantity, One, ratio);
                // Multiplying back shows whether the division lost anything at four decimals. With
                // a ratio of 12, 30 gives 2.5 and returns to 30, so the unit is taken, fraction
                // and all; 31 gives 2.5833, returns as 30.9996 and is rejected.
                if (MulDiv(inUnit, ratio, One) == quantity) {
                    b.Unit = unit;
                    b.UnitRatio = ratio;
                    b.Quantity = inUnit;
                    break;
                }
            }
            // The cost follows the unit so that the line's amount stays the same: 30 pieces at 5
            // become 2.5 boxes at 60, both 150.
            b.UnitCost = MulDiv(b.StandardCost, b.UnitRatio, One);
        }
        std::vector<TBudgetCost> madeCosts;
        for (const auto& [costID, entry] : costs) {
            TBudgetCost b;
            b.CostID = costID;
            b.BudgetType = 0;
            b.Quantity = entry.first;
            b.Unit = entry.second;
            // Only the number and description are taken from the cost item; the unit remains the
            // one collected from the jobs.
            TRabCost filled;
            FillCost(filled, costID);
            b.CostNo = filled.CostNo;
            b.Description = filled.Description;
            // As with materials, the standard cost of an old line for the same cost ID is kept,
            // and a new price is looked up only if there was none.
            const auto kept = std::find_if(FBudgetCosts.begin(), FBudgetCosts.end(), [costID](const TBudgetCost& k) { return k.CostID == costID; });
            if (kept != FBudgetCosts.end())
                b.StandardCost = kept->StandardCost;
            else
                CostPrice(costID, false, &b.StandardCost);
            madeCosts.push_back(b);
        }
        // the lines entered by hand follow, in item order
        std::vector<TBudgetMaterial> manualItems;
        // Only type 1 lines are carried over. Types 0 and 2 are made anew on each generation, and
        // copying them would double them.
        for (const TBudgetMaterial& b : FBudgetItems)
            if (b.BudgetType == 1)
                manualItems.push_back(b);
        // The stable sort leaves several lines of the same item in the order they had.
        std::stable_sort(manualItems.begin(), manualItems.end(), [](const TBudgetMaterial& a, const TBudgetMaterial& b) { return a.ItemNo < b.ItemNo; });
        madeItems.insert(madeItems.end(), manualItems.begin(), manualItems.end());
        for (const TBudgetCost& b : FBudgetCosts)
            if (b.BudgetType == 1)
                madeCosts.push_back(b);
        // what material in use of the project took outside the budget
        if (!p.IsNew) {
            // Runs after the hand-entered lines were added, because an item counts as outside the
            // budget only if neither a generated nor a manual line has it. A new project is
            // skipped.
            TIBSQL& q = Q();
            ExecSQLValues(q, QStringLiteral("select d.ITEMNO, d.QUANTITY, d.UNITRATIO from MATINUSEDITEM d join MATINUSED m on m.ID = d.ID "
                                            "where m.PROJECTID = ? order by d.ITEMNO"),
                          {p.ProjectID});
            // Rows are added up per item and the query is closed before the next loop, which hands
            // Q() to other reads.
            std::map<QString, TExactSum> used;
            for (; !q.Eof(); q.Next()) {
                const QString item = q.Fields(0).AsString().trimmed();
                if (std::any_of(madeItems.begin(), madeItems.end(), [&item](const TBudgetMaterial& b) { return b.ItemNo == item; }))
                    continue;
                used.try_emplace(item, TExactSum(2)).first->second.Add({q.Fields(1).AsCurrency().Raw(), RatioOrOne(q.Fields(2).AsCurrency()).Raw()});
            }
            q.Close();
            for (auto& [item, sum] : used) {
                TBudgetMaterial b;
                b.ItemNo = item;
                b.BudgetType = 2;
                b.Quantity = sum.Rounded();
                const TItemRow row = ReadItem(Q(), item);
                b.Description = row.Description;
                b.Unit = row.Unit1;
                MaterialPrice(item, One, false, &b.StandardCost);
                b.UnitCost = b.StandardCost;
                madeItems.push_back(b);
            }
            // and the labour costs it took outside the budget
            ExecSQLValues(q, QStringLiteral("select d.COSTID, d.QUANTITY from MATINUSEDCOST d join MATINUSED m on m.ID = d.ID "
                                            "where m.PROJECTID = ? order by d.COSTID"),
                          {p.ProjectID});
            // The same rule as for materials, by cost ID; quantities are added directly because
            // these rows have no unit ratio.
            std::map<int, Currency> usedCosts;
            for (; !q.Eof(); q.Next()) {
                const int cost = q.Fields(0).AsInteger();
                if (std::any_of(madeCosts.begin(), madeCosts.end(), [cost](const TBudgetCost& b) { return b.CostID == cost; }))
                    continue;
                Currency& sum = usedCosts[cost];
                sum = Plus(sum, q.Fields(1).AsCurrency());
            }
            q.Close();
            for (const auto& [cost, quantity] : usedCosts) {
                TBudgetCost b;
                if (ReadOneRow(q, QStringLiteral("select PROJECTCOSTNO, DESCRIPTION from PROJECTCOST where ID = ?"), {cost})) {
                    b.CostNo = q.Fields(0).AsString().trimmed();
                    b.Description = q.Fields(1).AsString().left(125);
                }
                q.Close();
                b.CostID = cost;
                b.BudgetType = 2;
                b.Quantity = quantity;
                CostPrice(cost, false, &b.StandardCost);
                madeCosts.push_back(b);
            }
        }
        // each line collected, then each line written
        for (size_t i = 0; i < madeItems.size() + madeCosts.size(); ++i)
            step();
        // Numbers run from 1 in each list separately. Together with the loop above, every line
        // reports two steps: 3 materials and 2 costs make 10.
        int seq = 0;
        for (TBudgetMaterial& b : madeItems) {
            b.Seq = ++seq;
            step();
        }
        seq = 0;
        for (TBudgetCost& b : madeCosts) {
            b.Seq = ++seq;
            step();
        }
        // From here on the old lists are gone. The amount is worked out from the members, so it
        // has to follow both moves.
        FBudgetItems = std::move(madeItems);
        FBudgetCosts = std::move(madeCosts);
        BudgetAmountFromLines();
        FRabChanged = false;
    });
}

namespace {
QString JoinWords(std::initializer_list<QString> words)
{
    QStringList l(words);
    return l.join(QLatin1Char(' '));
}
} // namespace

// Appends a line with quantity 1 at the item's unit from FillMaterial and returns its index. The
// price is asked for a ratio of one, which is why the unit cost starts equal to the standard cost.
int TProjectRab::AddBudgetMaterial(const QString& itemNo)
{
    int index = -1;
    RunCommand([&] {
        TRabMaterial probe;
        FillMaterial(probe, itemNo);
        TBudgetMaterial b;
        b.ItemNo = probe.ItemNo;
        b.Description = probe.Description;
        b.Unit = probe.Unit;
        b.Quantity = One;
        MaterialPrice(b.ItemNo, One, false, &b.StandardCost);
        b.UnitCost = b.StandardCost;
        b.Seq = NextSeq(FBudgetItems);
        FBudgetItems.push_back(b);
        index = int(FBudgetItems.size()) - 1;
        BudgetAmountFromLines();
    });
    return index;
}

namespace {
// Guards the item, quantity and unit of lines derived from the jobs, which the next generation
// would overwrite. Costs and descriptions are not guarded, and types 1 and 2 pass.
void RefuseGeneratedMaterial(const TBudgetMaterial& b)
{
    if (b.BudgetType == 0)
        throw Exception(Format(RabText::CANNOT_EDIT_THIS.Text(), {JoinWords({RabText::ITEM.Text(), RabText::AND_WORD.Text(), RabText::QUANTITY.Text()})}));
}
void RefuseGeneratedCost(const TBudgetCost& b)
{
    if (b.BudgetType == 0)
        throw Exception(Format(RabText::CANNOT_EDIT_THIS.Text(), {JoinWords({RabText::COST_NO.Text(), RabText::AND_WORD.Text(), RabText::QUANTITY.Text()})}));
}
} // namespace

// The change is prepared on a copy and assigned once the lookups have succeeded, so an unknown
// item or a failed price leaves the line untouched. The unit goes back to the new item's own with
// a ratio of one; the quantity stays, unless it was zero, which becomes 1.
void TProjectRab::SetBudgetMaterialItem(int index, const QString& itemNo)
{
    RunCommand([&] {
        TBudgetMaterial& b = FBudgetItems.at(size_t(index));
        RefuseGeneratedMaterial(b);
        TRabMaterial probe;
        FillMaterial(probe, itemNo);
        TBudgetMaterial replaced = b;
        replaced.ItemNo = probe.ItemNo;
        replaced.Description = probe.Description;
        replaced.Unit = probe.Unit;
        replaced.UnitRatio = One;
        if (replaced.Quantity.Raw() == 0)
            replaced.Quantity = One;
        MaterialPrice(replaced.ItemNo, One, false, &replaced.StandardCost);
        replaced.UnitCost = replaced.StandardCost;
        b = replaced;
        BudgetAmountFromLines();
    });
}

// Works like SetBudgetMaterialItem, with the cost number first turned into its ID by CostIDOf.
void TProjectRab::SetBudgetCostItem(int index, const QString& costNo)
{
    RunCommand([&] {
        TBudgetCost& b = FBudgetCosts.at(size_t(index));
        RefuseGeneratedCost(b);
        TRabCost probe;
        FillCost(probe, CostIDOf(costNo));
        TBudgetCost replaced = b;
        replaced.CostID = probe.CostID;
        replaced.CostNo = probe.CostNo;
        replaced.Description = probe.Description;
        replaced.Unit = probe.Unit;
        if (replaced.Quantity.Raw() == 0)
            replaced.Quantity = One;
        CostPrice(replaced.CostID, false, &replaced.StandardCost);
        b = replaced;
        BudgetAmountFromLines();
    });
}

void TProjectRab::SetBudgetMaterialQuantity(int index, Currency quantity)
{
    RunCommand([&] {
        TBudgetMaterial& b = FBudgetItems.at(size_t(index));
        RefuseGeneratedMaterial(b);
        // Only zero is refused; a negative quantity is accepted.
        if (quantity.Raw() == 0)
            throw Exception(RabText::ZERO_QUANTITY.Text());
        b.Quantity = quantity;
        BudgetAmountFromLines();
    });
}

// The quantity is not converted, only the cost: 10 pieces at 5 become 10 boxes at 60 with a ratio
// of 12, and the amount goes from 50 to 600. CheckUnit runs before the first assignment, so a
// refused unit changes nothing.
void TProjectRab::SetBudgetMaterialUnit(int index, const QString& unit)
{
    RunCommand([&] {
        TBudgetMaterial& b = FBudgetItems.at(size_t(index));
        RefuseGeneratedMaterial(b);
        Currency ratio;
        CheckUnit(b.ItemNo, unit.trimmed(), &ratio);
        b.Unit = unit.trimmed();
        b.UnitRatio = ratio;
        b.UnitCost = MulDiv(b.StandardCost, ratio, One);
        BudgetAmountFromLines();
    });
}

// Also allowed on generated lines. The standard cost is worked back from the entered cost, 60 per
// box of 12 giving 5, because the next GenerateBudget carries over the standard cost and derives
// the unit cost from it.
void TProjectRab::SetBudgetMaterialUnitCost(int index, Currency unitCost)
{
    RunCommand([&] {
        TBudgetMaterial& b = FBudgetItems.at(size_t(index));
        b.UnitCost = unitCost;
        b.StandardCost = MulDiv(unitCost, One, b.UnitRatio);
        BudgetAmountFromLines();
    });
}

// Cut to 240 characters. On lines of type 0 or 2 the text lasts only until the next generation,
// which fills it in again; manual lines keep theirs.
void TProjectRab::SetBudgetMaterialDescription(int index, const QString& text)
{
    RunCommand([&] { FBudgetItems.at(size_t(index)).Description = text.left(240); });
}

void TProjectRab::SetBudgetCostDescription(int index, const QString& text)
{
    RunCommand([&] { FBudgetCosts.at(size_t(index)).Description = text.left(125); });
}

void TProjectRab::SetBudgetCostUnit(int index, const QString& unit)
{
    RunCommand([&] { FBudgetCosts.at(size_t(index)).Unit = unit.trimmed().left(3); });
}

// Replaces the cost with the looked-up price, scaled to the line's present unit. A line without an
// item is left alone. The price is read into a local first, so a failed lookup doesn't touch the
// line.
void TProjectRab::RefreshBudgetMaterialCost(int index, bool latest)
{
    RunCommand([&] {
        TBudgetMaterial& b = FBudgetItems.at(size_t(index));
        if (b.ItemNo.trimmed().isEmpty())
            return;
        Currency standard;
        MaterialPrice(b.ItemNo, One, latest, &standard);
        b.StandardCost = standard;
        b.UnitCost = MulDiv(standard, RatioOrOne(b.UnitRatio), One);
        BudgetAmountFromLines();
    });
}

void TProjectRab::DeleteBudgetMaterial(int index)
{
    RunCommand([&] {
        // A copy, because the line is still compared and queried by item number before it is
        // erased. at() also rejects an index out of range, which the erase below relies on.
        const TBudgetMaterial b = FBudgetItems.at(size_t(index));
        const QString refused = Format(RabText::CANNOT_DELETE.Text(), {ProjectText::THIS_RECORD.Text()});
        if (b.BudgetType == 0)
            throw Exception(refused);
        const TRabProject p = FProject();
        // The count includes the line itself, so more than one means another line of the same item
        // remains.
        const bool other = std::count_if(FBudgetItems.begin(), FBudgetItems.end(), [&b](const TBudgetMaterial& x) { return x.ItemNo == b.ItemNo; }) > 1;
        // The last budget line of an item that the project's material in use has taken must stay;
        // with a second line of that item the deletion goes through.
        if (!p.IsNew && !other &&
            SelectExists(Q(), QStringLiteral("select first 1 d.ID from MATINUSEDITEM d join MATINUSED m on m.ID = d.ID where m.PROJECTID = ? and "
                                             "d.ITEMNO = ?"),
                         {p.ProjectID, b.ItemNo}))
            throw Exception(refused);
        FBudgetItems.erase(FBudgetItems.begin() + index);
        BudgetAmountFromLines();
    });
}

int TProjectRab::AddBudgetCost(const QString& costNo)
{
    int index = -1;
    RunCommand([&] {
        TRabCost probe;
        FillCost(probe, CostIDOf(costNo));
        TBudgetCost b;
        b.CostID = probe.CostID;
        b.CostNo = probe.CostNo;
        b.Description = probe.Description;
        b.Unit = probe.Unit;
        b.Quantity = One;
        CostPrice(b.CostID, false, &b.StandardCost);
        b.Seq = NextSeq(FBudgetCosts);
        FBudgetCosts.push_back(b);
        index = int(FBudgetCosts.size()) - 1;
        BudgetAmountFromLines();
    });
    return index;
}

void TProjectRab::SetBudgetCostQuantity(int index, Currency quantity)
{
    RunCommand([&] {
        TBudgetCost& b = FBudgetCosts.at(size_t(index));
        RefuseGeneratedCost(b);
        if (quantity.Raw() == 0)
            throw Exception(RabText::ZERO_QUANTITY.Text());
        b.Quantity = quantity;
        BudgetAmountFromLines();
    });
}

// Allowed on generated lines too; the next generation finds the value by cost ID and keeps it.
void TProjectRab::SetBudgetCostStandardCost(int index, Currency cost)
{
    RunCommand([&] {
        FBudgetCosts.at(size_t(index)).StandardCost = cost;
        BudgetAmountFromLines();
    });
}

void TProjectRab::RefreshBudgetCostCost(int index, bool latest)
{
    RunCommand([&] {
        TBudgetCost& b = FBudgetCosts.at(size_t(index));
        // A line without a cost item has no price to look up and stays as it is.
        if (b.CostID <= 0)
            return;
        Currency standard;
        CostPrice(b.CostID, latest, &standard);
        b.StandardCost = standard;
        BudgetAmountFromLines();
    });
}

void TProjectRab::DeleteBudgetCost(int index)
{
    RunCommand([&] {
        const TBudgetCost b = FBudgetCosts.at(size_t(index));
        const QString refused = Format(RabText::CANNOT_DELETE.Text(), {ProjectText::THIS_RECORD.Text()});
        if (b.BudgetType == 0)
            throw Exception(refused);
        // the last line of a labour cost the project's material in use took stays
        const TRabProject p = FProject();
        const bool other = std::count_if(FBudgetCosts.begin(), FBudgetCosts.end(), [&b](const TBudgetCost& x) { return x.CostID == b.CostID; }) > 1;
        if (!p.IsNew && !other &&
            SelectExists(Q(), QStringLiteral("select first 1 d.ID from MATINUSEDCOST d join MATINUSED m on m.ID = d.ID where m.PROJECTID = ? and "
                                             "d.COSTID = ?"),
                         {p.ProjectID, b.CostID}))
            throw Exception(refused);
        FBudgetCosts.erase(FBudgetCosts.begin() + index);
        BudgetAmountFromLines();
    });
}

// ------------------------------------------------------------------ copies of another RAB

void TProjectRab::AppendCopies(const std::vector<TRabLine>& lines, int days, int& skipped)
{
    // A refusal keeps what was copied before it: the lines before, and of the line being
    // copied the details before the refused one (the line is priced with them). A line refused
    // in its own fields is not kept.
    std::exception_ptr refusal;
    // Errors are stored inside the command and thrown again after it, so RunCommand ends normally
    // and the lines already copied remain.
    RunCommand([&] {
        // A header must come before its jobs in the list to be found here. If header 7 was copied
        // as 31, a job with TotalID 7 gets 31; without a match the job keeps what NewLine gave it.
        QHash<int, int> headers; // the copied header's ID: its copy's
        for (const TRabLine& from : lines) {
            if (refusal)
                break;
            // Lines with a negative quantity are not copied; the caller's counter is raised, not
            // reset.
            if (from.Quantity.Raw() < 0) {
                ++skipped;
                continue;
            }
            const int row = NewLine(from.IsHeader() ? 0 : 1, -1);
            // This reference into FLines holds only while no line is added or removed, so the
            // refusal path erases the row and leaves the loop without using it again.
            TRabLine& l = FLines[size_t(row)];
            try {
                if (from.Description.trimmed().isEmpty())
                    throw Exception(Format(ProjectText::NOT_ENTERED.Text(), {RabText::DESCRIPTION.Text()}));
                CheckQuantity(l, from.Quantity);
            } catch (...) {
                refusal = std::current_exception();
                FLines.erase(FLines.begin() + row);
                break;
            }
            // A source line without a number leaves the new line with the one from NewLine.
            if (!from.JobNo.isEmpty())
                l.JobNo = from.JobNo.left(10);
            l.Description = from.Description.left(240);
            l.Quantity = from.Quantity;
            l.JobUnit = from.JobUnit.left(10);
            l.FactorQty = from.FactorQty;
            l.FactorItem = from.FactorItem;
            l.FactorCost = from.FactorCost;
            l.IsToVendor = !from.IsHeader() && from.IsToVendor;
            // Dates move by the same number of days, so with 5 a start on 10 March becomes 15
            // March; unset dates are not touched.
            if (from.StartDate.isValid())
                l.StartDate = from.StartDate.addDays(days);
            if (from.FinishDate.isValid())
                l.FinishDate = from.FinishDate.addDays(days);
            if (from.TotalID > 0 && headers.contains(from.TotalID))
                l.TotalID = headers.value(from.TotalID);
            if (from.IsHeader()) {
                headers.insert(from.ID, l.ID);
                continue;
            }
            // Maps each analysis line's old Seq to its new one, because the copies are numbered
            // afresh. If 5 became 2, a material or cost with MultiSeq 5 gets 2; one with no match
            // gets 0. The analyses therefore have to be copied first.
            QHash<int, int> seqs;
            try {
            for (const TRabAnalysisLine& a : from.Analyses) {
                TRabAnalysisLine copy = a;
                CheckQuantity(l, a.Quantity);
                copy.Seq = NextSeq(l.Analyses);
                copy.StandardPrice = Currency();
                seqs.insert(a.Seq, copy.Seq);
                l.Analyses.push_back(copy);
            }
            for (const TRabMaterial& x : from.Materials) {
                TRabMaterial m;
                // Description, unit and price come from the item as it is now; only the quantity,
                // unit and analysis link are taken from the source line.
                FillMaterial(m, x.ItemNo);
                CheckQuantity(l, x.Quantity);
                m.Quantity = x.Quantity;
                if (!x.Unit.isEmpty() && x.Unit != m.Unit) {
                    Currency ratio;
                    CheckUnit(m.ItemNo, x.Unit, &ratio);
                    // Must run while m.UnitRatio still holds the old ratio. A price of 5 at ratio
                    // 1 becomes 60 for a unit of 12.
                    m.StandardPrice = MulDiv(m.StandardPrice, ratio, m.UnitRatio);
                    m.Unit = x.Unit;
                    m.UnitRatio = ratio;
                }
                m.MultiSeq = seqs.value(x.MultiSeq, 0);
                m.Seq = NextSeq(l.Materials);
                l.Materials.push_back(m);
            }
            for (const TRabCost& x : from.Costs) {
                TRabCost c;
                FillCost(c, x.CostID);
                CheckQuantity(l, x.Quantity);
                c.Quantity = x.Quantity;
                c.MultiSeq = seqs.value(x.MultiSeq, 0);
                c.Seq = NextSeq(l.Costs);
                l.Costs.push_back(c);
            }
            } catch (...) {
                refusal = std::current_exception();
            }
            // Reached after a refused detail as well, so the partly copied job is priced with the
            // details it did get; the loop then stops at its next turn.
            PriceJob(l);
            Changed();
        }
    });
    if (refusal)
        std::rethrow_exception(refusal);
}
