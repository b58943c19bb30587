// A project's RAB: the rules of its lines (headers and jobs, their texts, dates, quantities and
// factors pushed down to their details, totals, moves, sub-contracts and exchanges).

#include "projects/ProjectRab.h"
#include "projects/ProjectRabInternal.h"

#include "core/UtilityQuery.h"
#include "projects/ProjectText.h"
#include "projects/RabText.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <QtCore/QVariant>
#include <algorithm>

// ------------------------------------------------------------------ line rules

bool TProjectRab::LineFixed(const TRabLine& l) const
{
    // A line is locked only when four things hold together: the project is not cut off, it is not
    // new, its RAB is fixed and the line is no addendum. A single one of them failing leaves the
    // line open.
    const TRabProject p = FProject();
    return !p.CutOff && !p.IsNew && p.FixedRab && !l.IsAddendum;
}

void TProjectRab::CheckLineChangeable(const TRabLine& l) const
{
    if (LineFixed(l))
        throw Exception(Format(ProjectText::CANNOT_BE_CHANGED.Text(), {RabText::DATA.Text()}));
}

// Turns a row into a reference after the range check and, unless checkFixed is false, the lock
// check. The reference points into FLines, so an insert or erase there invalidates it; ExchangeJob
// and DeleteLine copy the line first for that reason.
TRabLine& TProjectRab::Edit(int row, bool checkFixed)
{
    if (row < 0 || size_t(row) >= FLines.size())
        throw Exception(Format(RabText::NOT_FOUND.Text(), {RabText::JOB.Text()}));
    TRabLine& l = FLines[size_t(row)];
    if (checkFixed)
        CheckLineChangeable(l);
    return l;
}

// Adds to Edit the refusal of a header, so materials, costs and analyses are put on jobs.
// SetLineType guards the other side: a job that has details cannot become a header.
TRabLine& TProjectRab::EditJob(int row)
{
    TRabLine& l = Edit(row);
    if (l.IsHeader())
        throw Exception(Format(ProjectText::MUST_BE.Text(), {RabText::TYPE.Text(), RabText::JOB.Text()}));
    return l;
}

// Zero is refused for every line, while a negative quantity passes on an addendum line, which may
// take work back. A line made by ExchangeJob at -5 can thus be set to -3, but not to 0.
void TProjectRab::CheckQuantity(const TRabLine& job, Currency q) const
{
    if (q.Raw() == 0)
        throw Exception(RabText::ZERO_QUANTITY.Text());
    if (q.Raw() < 0 && !job.IsAddendum)
        throw Exception(Format(ProjectText::BIGGER_THAN_ZERO.Text(), {RabText::QUANTITY.Text()}));
}

void TProjectRab::CheckNotSurveyed(const TRabLine& l)
{
    if (FProject().IsNew)
        return;
    if (SelectExists(Q(), QStringLiteral("select first 1 ID from PROJECTSURVEYDET where JOBID = ?"), {l.ID}))
        throw Exception(Format(RabText::CANNOT_DELETE.Text(), {ProjectText::THIS_RECORD.Text()}) + QLatin1Char('\r') +
                        Format(RabText::ALREADY_EXISTS.Text(), {RabText::PROJECT_SURVEY.Text()}));
}

// With a positive jobID the question is about that job; with zero or less it is whether any job of
// the project is used. The search ends at the first table that has a row.
bool TProjectRab::JobUsedInPurchases(int jobID)
{
    const int project = FProject().ProjectID;
    for (const char* table : {"REQUISITIONDET", "PODET", "APITMDET", "APRETDET"}) {
        // A table name cannot be a bound parameter, so it is put into the text from the fixed list
        // above. Job and project numbers are bound, in the order of the question marks.
        const QString sql = jobID > 0 ? QStringLiteral("select first 1 PROJECTID from %1 where JOBID = ? and PROJECTID = ?").arg(QLatin1String(table))
                                      : QStringLiteral("select first 1 PROJECTID from %1 where JOBID is not null and PROJECTID = ?")
                                            .arg(QLatin1String(table));
        // The list of values must follow the same test as the statement: two values when a job is
        // given, one when not.
        if (SelectExists(Q(), sql, jobID > 0 ? QVariantList{jobID, project} : QVariantList{project}))
            return true;
    }
    return false;
}

// Called before the sub-contract flag is cleared and before a sub-contracted line is deleted, so a
// job that a purchase row refers to stops both before anything has changed.
void TProjectRab::CheckSubcontractOff(const TRabLine& l)
{
    if (FProject().IsNew || l.IsHeader())
        return;
    if (JobUsedInPurchases(l.ID))
        throw Exception(Format(ProjectText::CANNOT_BE_CHANGED.Text(), {RabText::SUBCONTRACTOR.Text()}) + QLatin1Char('\r') +
                        RabText::USED_IN_TRANSACTIONS.Text());
}

int TProjectRab::NextJobID()
{
    int id = ReadOneInteger(Q(), QStringLiteral("select ID from GETPROJECTJOBID"));
    // a key given to a line of this RAB not stored yet is passed over as well
    while (RowOfID(id) >= 0)
        id = ReadOneInteger(Q(), QStringLiteral("select ID from GETPROJECTJOBID"));
    return id;
}

// Takes the largest step that still fits until nothing is left. The pairs such as IV and XC are
// steps of their own, so 14 gives X, then IV. Values below 1 count as 1.
QString TProjectRab::IntToRoman(int n)
{
    static const std::pair<int, const char*> steps[] = {{1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
                                                        {40, "XL"},  {10, "X"},   {9, "IX"},  {5, "V"},    {4, "IV"},  {1, "I"}};
    QString r;
    n = std::max(n, 1);
    for (const auto& [value, letters] : steps)
        while (n >= value) {
            r += QLatin1String(letters);
            n -= value;
        }
    // At most ten letters are kept; 388 is CCCLXXXVIII, eleven letters, and loses the last.
    return r.left(10);
}

// The header a new line at the row is grouped under: the last header above it (-1 none).
int TProjectRab::HeaderAbove(int row) const
{
    // The row is cut to the size of the list, so a row past the end searches all lines. The search
    // starts one above the row, which leaves the row itself out.
    for (int i = std::min(row, int(FLines.size())) - 1; i >= 0; --i)
        if (FLines[size_t(i)].IsHeader())
            return i;
    return -1;
}

// Inserts a line and returns its row; a negative beforeRow or one past the end appends. It starts
// no command of its own, so ExchangeJob can call it twice inside one. References into FLines taken
// before the call are invalid after it.
int TProjectRab::NewLine(int lineType, int beforeRow)
{
    const TRabProject p = FProject();
    TRabLine l;
    l.ID = NextJobID();
    l.LineType = lineType;
    // Lines added while the RAB is fixed become addendum lines, which LineFixed leaves open.
    // Without the mark the new line would be locked at once in a stored project.
    l.IsAddendum = p.FixedRab;
    const bool append = beforeRow < 0 || size_t(beforeRow) >= FLines.size();
    int row;
    if (append) {
        row = int(FLines.size());
        l.LineNo = FLines.empty() ? 1 : FLines.back().LineNo + 1;
    } else {
        row = beforeRow;
        l.LineNo = FLines[size_t(row)].LineNo;
        for (size_t i = size_t(row); i < FLines.size(); ++i)
            ++FLines[i].LineNo;
    }
    if (lineType == 0) {
        // The numeral comes from the count of headers, so the third one appended gets III. An
        // inserted header is left without a numeral here, as the count would repeat one already
        // given.
        if (append)
            l.JobNo = IntToRoman(1 + int(std::count_if(FLines.begin(), FLines.end(), [](const TRabLine& x) { return x.IsHeader(); })));
    } else {
        const int header = HeaderAbove(row);
        if (header >= 0) {
            const TRabLine& h = FLines[size_t(header)];
            // A job starts with the factors of the header it is grouped under, as if SetFactors
            // had pushed them down. Without a header above it keeps the defaults of TRabLine.
            l.TotalID = h.ID;
            l.FactorQty = h.FactorQty;
            l.FactorItem = h.FactorItem;
            l.FactorCost = h.FactorCost;
        }
        if (append) {
            const int total = l.TotalID;
            const auto count = std::count_if(FLines.begin(), FLines.end(), [total](const TRabLine& x) {
                // Counts the jobs under the same header, or the ungrouped jobs when there is none.
                // Headers at the top level have TotalID 0 too and must be left out of that second
                // count. Two jobs under a header make the new one "3".
                return total > 0 ? x.TotalID == total : (x.TotalID == 0 && !x.IsHeader());
            });
            l.JobNo = QString::number(count + 1);
        }
    }
    // The insert comes last: the counts and the header search above work on the list without the
    // new line, and the reference h would not survive it.
    FLines.insert(FLines.begin() + row, std::move(l));
    return row;
}

int TProjectRab::AddHeaderLine(int beforeRow)
{
    int row = -1;
    RunCommand([&] { row = NewLine(0, beforeRow); });
    return row;
}

int TProjectRab::AddJobLine(int beforeRow)
{
    int row = -1;
    RunCommand([&] { row = NewLine(1, beforeRow); });
    return row;
}

void TProjectRab::SetDescription(int row, const QString& text)
{
    RunCommand([&] {
        TRabLine& l = Edit(row);
        // Text made of blanks alone is refused, but blanks around real text are stored as typed.
        if (text.trimmed().isEmpty())
            throw Exception(Format(ProjectText::NOT_ENTERED.Text(), {RabText::DESCRIPTION.Text()}));
        l.Description = text.left(240);
        if (l.IsToVendor)
            Changed();
    });
}

void TProjectRab::SetNotes(int row, const QString& text)
{
    RunCommand([&] { Edit(row).Notes = text.left(240); });
}

void TProjectRab::SetJobUnit(int row, const QString& unit)
{
    RunCommand([&] { Edit(row).JobUnit = unit.left(10); });
}

void TProjectRab::SetDates(int row, QDate start, QDate finish)
{
    RunCommand([&] {
        TRabLine& l = Edit(row);
        l.StartDate = start;
        l.FinishDate = finish;
    });
}

// Multiplies details by now / before: going from 10 to 15 turns a material quantity of 4 into 6. A
// negative multiSeq covers the whole job, another value just the details tagged with that analysis
// line's Seq.
void TProjectRab::ScaleDetails(TRabLine& l, int multiSeq, Currency now, Currency before)
{
    // MulDiv counts a divisor of 0 as 1, so without this test a former quantity of zero would
    // multiply the details by the new one. Leaving here also skips PriceJob and Changed.
    if (l.IsHeader() || before.Raw() == 0 || now == before)
        return;
    for (TRabMaterial& m : l.Materials)
        if (multiSeq < 0 || m.MultiSeq == multiSeq)
            m.Quantity = MulDiv(m.Quantity, now, before);
    // Costs of another type than 0 keep their quantity whatever the volume, here as in the taking
    // of an analysis.
    for (TRabCost& c : l.Costs)
        if (c.CostType == 0 && (multiSeq < 0 || c.MultiSeq == multiSeq))
            c.Quantity = MulDiv(c.Quantity, now, before);
    // Analysis lines follow the job's volume only. When a single line is scaled,
    // SetAnalysisLineQuantity has already written its new quantity.
    if (multiSeq < 0)
        for (TRabAnalysisLine& a : l.Analyses)
            a.Quantity = MulDiv(a.Quantity, now, before);
    PriceJob(l);
    Changed();
}

// Carries a header's change to the lines grouped under it, and through nested headers further
// down. Quantities move by now / before, so a header going from 2 to 3 takes a job from 4 to 6.
// The recursion ends because SetTotalID refuses a group inside itself.
void TProjectRab::PushDown(int headerID, bool factors, const TRabLine& header, Currency now, Currency before)
{
    for (size_t i = 0; i < FLines.size(); ++i) {
        if (FLines[i].TotalID != headerID)
            continue;
        // Going through Edit applies the lock to each line reached, so a locked one ends the push
        // with an exception.
        TRabLine& l = Edit(int(i));
        const Currency was = l.Quantity;
        if (now != before && before.Raw() != 0) {
            l.Quantity = MulDiv(was, now, before);
            // Details follow the line's own rounded quantity, new over old, rather than the
            // header's ratio. For a nested header this call returns at once.
            ScaleDetails(l, -1, l.Quantity, was);
        }
        if (factors) {
            l.FactorQty = header.FactorQty;
            l.FactorItem = header.FactorItem;
            l.FactorCost = header.FactorCost;
            PriceJob(l);
        }
        // A nested header passes on its own change and the factors it has just received. If its
        // quantity did not move, both values are equal and the lower lines keep theirs.
        if (l.IsHeader()) {
            const TRabLine copy = l;
            PushDown(copy.ID, factors, copy, copy.Quantity, was);
        }
    }
}

void TProjectRab::SetQuantity(int row, Currency quantity)
{
    RunCommand([&] {
        TRabLine& l = Edit(row);
        CheckQuantity(l, quantity);
        // The old quantity must be read before the new one is written, as the ratio for the lines
        // or details below needs both.
        const Currency before = l.Quantity;
        l.Quantity = quantity;
        if (l.IsHeader()) {
            const TRabLine copy = l;
            PushDown(copy.ID, false, copy, quantity, before);
        } else {
            ScaleDetails(l, -1, quantity, before);
        }
    });
}

void TProjectRab::SetFactors(int row, Currency factorQty, Currency factorItem, Currency factorCost)
{
    RunCommand([&] {
        TRabLine& l = Edit(row);
        // A factor that was zero does not count as changed, so filling in 0 with 1.2 pushes
        // nothing down, while going from 1 to 1.2 does. One changed factor is enough, and then all
        // three are pushed.
        const auto changed = [](Currency before, Currency now) { return before.Raw() != 0 && before != now; };
        bool factorChange = changed(l.FactorQty, factorQty) || changed(l.FactorItem, factorItem) || changed(l.FactorCost, factorCost);
        l.FactorQty = factorQty;
        l.FactorItem = factorItem;
        l.FactorCost = factorCost;
        if (!l.IsHeader()) {
            PriceJob(l);
            Changed();
            return;
        }
        // Without a handler the push goes ahead unasked. A refusal leaves the new factors on the
        // header and the old ones on its lines.
        if (factorChange && OnGetToContinue)
            factorChange = OnGetToContinue(RabText::UPDATE_FACTOR.Text());
        if (factorChange) {
            const TRabLine copy = l;
            // The same quantity is given as new and old, so PushDown passes on the factors and
            // leaves the quantities alone.
            PushDown(copy.ID, true, copy, copy.Quantity, copy.Quantity);
        }
    });
}

void TProjectRab::SetLineType(int row, int lineType)
{
    RunCommand([&] {
        TRabLine& l = Edit(row);
        if (lineType == l.LineType)
            return;
        if (lineType == 0) {
            // Details belong to jobs, so they must be gone before the job turns into a header. The
            // new header then goes to the top level and loses its sub-contract flag.
            if (l.HasDetails())
                throw Exception(RabText::DELETE_DETAIL_FIRST.Text());
            l.TotalID = 0;
            l.IsToVendor = false;
        }
        l.LineType = lineType == 0 ? 0 : 1;
        if (l.LineType == 1) {
            // a former header's group goes to the top level
            for (TRabLine& x : FLines)
                if (x.TotalID == l.ID)
                    x.TotalID = 0;
            PriceJob(l);
        }
    });
}

void TProjectRab::SetTotalID(int row, int headerID)
{
    RunCommand([&] {
        TRabLine& l = Edit(row);
        if (headerID == l.ID)
            throw Exception(Format(ProjectText::MUST_BE.Text(), {RabText::HEADER.Text(), ProjectText::DIFFERENT.Text()}));
        // A headerID of zero or less puts the line at the top level without further checks. The
        // change is one of grouping: the line keeps its own quantity and factors.
        if (headerID > 0) {
            const int h = RowOfID(headerID);
            if (h < 0 || !FLines[size_t(h)].IsHeader())
                throw Exception(Format(ProjectText::MUST_BE.Text(), {RabText::TYPE.Text(), RabText::HEADER.Text()}));
            // the new header must not lie inside the line's own group
            for (int up = headerID, guard = 0; up > 0; ++guard) {
                // The walk climbs from the new header to the top. With A over B over C, putting A
                // under C meets C, B and then A, and is refused. The guard ends the walk when
                // groups already stored form a ring.
                if (up == l.ID || guard > int(FLines.size()))
                    throw Exception(RabText::OWN_GROUP.Text());
                const int r = RowOfID(up);
                // A header that is not in the list ends the climb as if it were the top.
                up = r < 0 ? 0 : FLines[size_t(r)].TotalID;
            }
        }
        l.TotalID = headerID;
    });
}

void TProjectRab::MoveLineUp(int row)
{
    if (row <= 0 || size_t(row) >= FLines.size())
        return;
    RunCommand([&] {
        // Swapping the numbers first and then the lines leaves each number at its place: rows 3
        // and 4 still read 3 and 4. Grouping goes by TotalID, so a move past a header does not
        // regroup the line.
        std::swap(FLines[size_t(row)].LineNo, FLines[size_t(row - 1)].LineNo);
        std::swap(FLines[size_t(row)], FLines[size_t(row - 1)]);
    });
}

void TProjectRab::MoveLineDown(int row)
{
    if (row < 0 || size_t(row) + 1 >= FLines.size())
        return;
    // Moving a row down is moving the next row up, which keeps the renumbering in one method.
    MoveLineUp(row + 1);
}

int TProjectRab::AssignFollowingJobsToHeader(int row)
{
    int stop = row;
    RunCommand([&] {
        // The header may be locked, since just its ID is read; each job that follows does pass the
        // lock check.
        const TRabLine& h = Edit(row, false);
        if (!h.IsHeader())
            throw Exception(Format(ProjectText::MUST_BE.Text(), {RabText::TYPE.Text(), RabText::HEADER.Text()}));
        const int id = h.ID;
        size_t i = size_t(row) + 1;
        for (; i < FLines.size() && !FLines[i].IsHeader(); ++i)
            Edit(int(i)).TotalID = id;
        // Returns the row of the next header, or the last row when there is none. A header at row
        // 2 with the next at row 5 gives 5; in a list of seven without another header it gives 6.
        stop = int(std::min(i, FLines.size() - 1));
    });
    return stop;
}

void TProjectRab::ToggleSubcontract(int row)
{
    RunCommand([&] {
        TRabLine& l = Edit(row);
        if (l.IsHeader())
            return;
        // An exchange line carries the flag of the job it replaces and may not depart from it.
        if (l.ExchangeID > 0)
            throw Exception(Format(ProjectText::CANNOT_BE_CHANGED.Text(), {RabText::SUBCONTRACTOR.Text()}));
        if (l.IsToVendor)
            CheckSubcontractOff(l);
        l.IsToVendor = !l.IsToVendor;
        Changed();
    });
}

int TProjectRab::ExchangeJob(int row)
{
    int made = -1;
    RunCommand([&] {
        const TRabProject p = FProject();
        // Copied because NewLine below inserts into FLines. The lock check is off, as the job
        // replaced is a locked one in the usual case and is not altered itself.
        const TRabLine replaced = Edit(row, false);
        if (replaced.IsHeader() || replaced.IsAddendum || !p.FixedRab)
            throw Exception(Format(ProjectText::CANNOT_BE_CHANGED.Text(), {RabText::DATA.Text()}));
        // One addendum header serves all exchanges. It is made before the job, so that NewLine
        // finds a header for the job to stand under.
        if (std::none_of(FLines.begin(), FLines.end(), [](const TRabLine& l) { return l.IsAddendum && l.IsHeader(); })) {
            const int h = NewLine(0, -1);
            FLines[size_t(h)].Description = RabText::ADDENDUM.Text();
        }
        made = NewLine(1, -1);
        // Taken after both calls of NewLine, since each may move the lines in memory.
        TRabLine& l = FLines[size_t(made)];
        l.Description = Format(RabText::EXCHANGE_DESCRIPTION.Text(), {replaced.Description, RabText::EXCHANGE.Text()}).left(240);
        l.Quantity = -replaced.Quantity;
        l.JobUnit = replaced.JobUnit;
        l.StartDate = replaced.StartDate;
        l.FinishDate = replaced.FinishDate;
        l.FactorItem = replaced.FactorItem;
        l.FactorCost = replaced.FactorCost;
        l.IsToVendor = replaced.IsToVendor;
        l.ExchangeID = replaced.ID;
        // Each row is copied by value and its sign turned. Seq and MultiSeq go over unchanged, so
        // the materials and costs still belong to their analysis lines in the new job.
        for (TRabAnalysisLine a : replaced.Analyses) {
            a.Quantity = -a.Quantity;
            l.Analyses.push_back(a);
        }
        for (TRabMaterial m : replaced.Materials) {
            // An item suspended or made a parent since the job was written stops the exchange.
            ValidateItem(m.ItemNo);
            m.Quantity = -m.Quantity;
            l.Materials.push_back(m);
        }
        for (TRabCost c : replaced.Costs) {
            // the labour cost's rules as for one typed in (a suspended one is refused)
            TRabCost probe;
            // The probe is thrown away after the check; the row added keeps the price of the
            // replaced job, not the one read here.
            FillCost(probe, c.CostID);
            c.Quantity = -c.Quantity;
            l.Costs.push_back(c);
        }
        PriceJob(l);
        Changed();
    });
    return made;
}

void TProjectRab::DeleteLine(int row)
{
    RunCommand([&] {
        // A copy, because the ID, the flag and the details are still needed after the line is
        // erased.
        const TRabLine l = Edit(row);
        CheckNotSurveyed(l);
        if (l.IsToVendor) {
            CheckSubcontractOff(l);
            const auto it = std::find_if(FBudgetItems.begin(), FBudgetItems.end(), [&l](const TBudgetMaterial& b) { return b.JobID == l.ID; });
            if (it != FBudgetItems.end())
                FBudgetItems.erase(it);
        }
        FLines.erase(FLines.begin() + row);
        // Deleting a header does not delete its group: the lines under it move to the top level.
        for (TRabLine& x : FLines)
            if (x.TotalID == l.ID)
                x.TotalID = 0;
        if (l.HasDetails())
            Changed();
        // Runs after the erase, so that the deleted line is no longer in the list it works from.
        BudgetAmountFromLines();
    });
}
