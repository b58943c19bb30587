/*
 * Holds one work price analysis, or the filtered list of analyses, as memory copies of the header
 * and of three line sets: materials, labour costs and nested analyses. OpenAnalysis fills them
 * inside a transaction. Setters pass through BeginEdit, which takes the record, and changes that
 * affect money run through ChangeLines, which recomputes the totals or puts the old lines back.
 * SaveData checks the copy, rewrites the header and all lines under a savepoint, and retries when
 * a proposed number is already taken. Queries share the one FSQL object, so results are copied out
 * and the query is closed before the next one.
 */
#include "projects/PriceAnalysisDM.h"

#include "core/ActivityNumber.h"
#include "core/CrossUserLock.h"
#include "core/ExactAmount.h"
#include "core/LockConflictUnit.h"
#include "core/PostAudit.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityDialog.h"
#include "core/UtilityQuery.h"
#include "core/UtilityText.h"
#include "fb/IBDatabase.h"
#include "fb/IBError.h"
#include "fb/IBSQL.h"
#include "fb/IBSavepoint.h"
#include "ledger/RecurringInvoice.h"
#include "model/xml/NvXMLDocument.h"
#include "model/xml/StoredDocumentFields.h"
#include "posting/GLAccntUpdateUnit.h"
#include "projects/LabourCostText.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "vcl/Controls.h"

#include <QtCore/QVariant>

using namespace ProjectResourceString;

namespace {

// The memorized analysis: one element with its lines.
const QString PPAListName = QStringLiteral("TRANSACTIONS");
// MemorizedDocument writes these element names and CopyFromMemorized looks for them, so renaming
// one would stop documents already stored from being read back.
const QString PPAElement = QStringLiteral("PRICEANALYSIS");
const QString PPAMaterialElement = QStringLiteral("MATERIAL");
const QString PPACostElement = QStringLiteral("COST");
const QString PPAMultiElement = QStringLiteral("MULTI");
constexpr int PPAMemorizeType = 24;

// Totals are worked at twelve decimals: an amount's raw value times 10^8.
constexpr int PPAScale = 12;
// The largest raw amount accepted. It lies just below the int64 maximum, so the narrowing cast at
// the end of RoundPPA cannot overflow.
const __int128 PPALimitRaw = __int128(9223372036854770000LL);

// Being noreturn, it lets the arithmetic helpers use their result straight after the check without
// a further branch.
[[noreturn]] void RefusePPALimit()
{
    throw Exception(Format(MSG_LIMIT_EXCEEDED.Text(), {STR_15Digit.Text()}));
}

// Multiplies raw four-decimal amounts exactly, then by 10^scaleUp so that the result has twelve
// decimals. Three factors already have twelve and pass 0; two factors have eight and pass 4. For 2
// x 1.5 that is 20000 x 15000 = 3 x 10^8, times 10^4 = 3 x 10^12, which reads as 3.
__int128 PPAProduct(std::initializer_list<int64_t> raws, int scaleUp)
{
    __int128 r = 1;
    for (int64_t v : raws)
        if (__builtin_mul_overflow(r, __int128(v), &r))
            RefusePPALimit();
    // The scaling step can overflow even where the product did not, so it has its own check.
    if (__builtin_mul_overflow(r, RawPow10(scaleUp), &r))
        RefusePPALimit();
    return r;
}

// The sum is checked as well as the products, since many lines that fit singly may not fit
// together.
void AddPPA(__int128& sum, __int128 v)
{
    if (__builtin_add_overflow(sum, v, &sum))
        RefusePPALimit();
}

// Twelve decimals brought to four once, a tie going to the even last digit.
Currency RoundPPA(__int128 units, int scale)
{
    // With scale 12 the divisor is 10^8. The scale must be at least 4, the decimals a Currency
    // keeps.
    const __int128 divisor = RawPow10(scale - 4);
    __int128 q = units / divisor;
    const __int128 rem = units % divisor;
    // Division truncates toward zero and the remainder takes the sign of the units, so the half
    // test uses its absolute value and the correction below moves away from zero. A total of
    // 1.00005 leaves exactly half with an even quotient 10000 and stays 1.0000; 1.00015 has the
    // odd quotient 10001 and becomes 1.0002.
    const __int128 twice = (rem < 0 ? -rem : rem) * 2;
    if (twice > divisor || (twice == divisor && (q % 2) != 0))
        q += units < 0 ? -1 : 1;
    // The limit is tested after rounding, because the correction can itself carry the quotient
    // past it.
    if (q > PPALimitRaw || q < -PPALimitRaw)
        RefusePPALimit();
    return Currency::FromRaw(int64_t(q));
}

// Adds the exact totals of the lines to cost and price.
template <class TLine> void AddLines(const std::vector<TLine>& lines, __int128& cost, __int128& price)
{
    // Adds the unrounded units, so no line loses its digits beyond the fourth decimal before the
    // sum is complete.
    for (const TLine& l : lines) {
        AddPPA(cost, l.TotalCost().Units);
        AddPPA(price, l.TotalPrice().Units);
    }
}

// The totals of one line set: summed at twelve decimals and rounded once at the end. An empty set
// gives zero for both.
template <class TLine> TPPATotals SumLines(const std::vector<TLine>& lines)
{
    __int128 cost = 0, price = 0;
    AddLines(lines, cost, price);
    return {RoundPPA(cost, PPAScale), RoundPPA(price, PPAScale)};
}

QVariant PPAAmount(Currency v) { return QVariant::fromValue(v); }
// A category of 0 means none in memory and is written to the database as null.
QVariant PPANullIfZero(int v) { return v > 0 ? QVariant(v) : QVariant(); }

} // namespace

// ------------------------------------------------------------------ the lines

Currency TPPALineTotal::Rounded() const { return RoundPPA(Units, Scale); }

// Quantity times cost times unit ratio. A ratio of 0, as on a line not yet filled, counts as 1 so
// that it does not wipe out the amount. Quantity 2 at cost 5 in a unit of ratio 12 gives 20000 x
// 50000 x 120000 = 1.2 x 10^14 units, which is 120.
TPPALineTotal TPPAMaterialLine::TotalCost() const
{
    const Currency ratio = UnitRatio.Raw() == 0 ? Currency(1) : UnitRatio;
    return {PPAProduct({Quantity.Raw(), StandardCost.Raw(), ratio.Raw()}, 0), PPAScale};
}
TPPALineTotal TPPAMaterialLine::TotalPrice() const
{
    const Currency ratio = UnitRatio.Raw() == 0 ? Currency(1) : UnitRatio;
    return {PPAProduct({Quantity.Raw(), StandardPrice.Raw(), ratio.Raw()}, 0), PPAScale};
}
// Labour cost and nested analysis lines carry no unit ratio, so the missing factor is made up by
// scaling with 10^4. That keeps their units addable to those of the materials.
TPPALineTotal TPPACostLine::TotalCost() const { return {PPAProduct({Quantity.Raw(), StandardCost.Raw()}, 4), PPAScale}; }
TPPALineTotal TPPACostLine::TotalPrice() const { return {PPAProduct({Quantity.Raw(), StandardPrice.Raw()}, 4), PPAScale}; }
TPPALineTotal TPPAMultiLine::TotalCost() const { return {PPAProduct({Quantity.Raw(), StandardCost.Raw()}, 4), PPAScale}; }
TPPALineTotal TPPAMultiLine::TotalPrice() const { return {PPAProduct({Quantity.Raw(), StandardPrice.Raw()}, 4), PPAScale}; }

TPPATotals TdmPriceAnalysis::SumMaterials(const std::vector<TPPAMaterialLine>& lines) { return SumLines(lines); }
TPPATotals TdmPriceAnalysis::SumCosts(const std::vector<TPPACostLine>& lines) { return SumLines(lines); }
TPPATotals TdmPriceAnalysis::SumMultis(const std::vector<TPPAMultiLine>& lines) { return SumLines(lines); }

// ------------------------------------------------------------------ TFilterStatus

QString TFilterStatus::GetWhereClause() const
{
    // The text is placed after "where" in OpenList and relies on the alias p used there. It always
    // yields a condition, so the caller can append the order clause without checking for an empty
    // filter.
    QString text;
    if (Active && Suspended)
        text = QStringLiteral("1=1");
    else if (Active)
        text = QStringLiteral("p.Suspended = 0");
    else if (Suspended)
        text = QStringLiteral("p.Suspended = 1");
    else
        text = QStringLiteral("p.Suspended = -1");
    // The value -1 stands for all categories. The id is an integer, so it can be joined into the
    // text without quoting.
    if (CategoryId != -1)
        text += QStringLiteral(" and p.PpaCategoryId = ") + QString::number(CategoryId);
    return text;
}

// ------------------------------------------------------------------ TdmPriceAnalysis

TdmPriceAnalysis::TdmPriceAnalysis(QObject* owner, TIBDatabase* database, TIBTransaction* transaction, int id, int userID,
                                   bool listMode)
    : TLabourCostSession(owner, userID, transaction, database), FListMode(listMode), FRequestedID(id)
{
}

TdmPriceAnalysis::~TdmPriceAnalysis() = default;

// Connects the session and reads the user's rights before anything is opened, because editing,
// saving and deleting all depend on those flags. In list mode the requested ID plays no part.
void TdmPriceAnalysis::SetupDataSets()
{
    ConnectSession();
    ReadDocumentRights(QStringLiteral("select PROJANALYSISC, PROJANALYSISE, PROJANALYSISD from USERS where USERID = ?"),
                       {&FRightDelete});
    OpenAnalysis(FRequestedID);
}

// Replaces the whole category list. It runs at each opening and again when the PPA_CATEGORY event
// arrives while a transaction is active.
void TdmPriceAnalysis::LoadCategories()
{
    TIBSQL& q = *FSQL;
    Categories.clear();
    ExecSQLValues(q, QStringLiteral("Select ID, NAME from PPACATEGORY order by NAME"));
    for (; !q.Eof(); q.Next())
        Categories.emplace_back(q.Fields(0).AsInteger(), q.Fields(1).AsString());
    q.Close();
}

void TdmPriceAnalysis::Caption()
{
    if (!OnSetCaptionForm)
        return;
    // The list title gets the "filtered" mark unless both active and suspended analyses are shown.
    // A new analysis has its own title, because its header number is only a placeholder until it
    // is saved.
    const QString name = LabourCostText::WORK_PRICE_ANALYSIS.Text();
    if (FListMode)
        OnSetCaptionForm(name + (Filter.Active && Filter.Suspended ? QString() : QLatin1Char(' ') + STR_SFiltered.Text()));
    else if (FIsNew)
        OnSetCaptionForm(LabourCostText::NEW_WORK_PRICE_ANALYSIS.Text());
    else
        OnSetCaptionForm(name + QLatin1Char(' ') + FHeader.AnalysisNo);
}

// The single way in for the list, a stored analysis and a new one (-1). It drops the flags of the
// previous document, so the next edit has to take the record again through BeginEdit. In list mode
// the id is ignored, which is why the event handler can pass 0.
void TdmPriceAnalysis::OpenAnalysis(int id)
{
    // The transaction comes first, since the categories, the header, the lines and the number
    // proposal are all read inside it.
    StartTransaction();
    FIsNew = FModified = FLocked = false;
    LoadCategories();
    if (FListMode) {
        OpenList();
        // A change to an analysis or a category rereads the whole list, but only while the
        // transaction is active.
        FollowEvents({QStringLiteral("PROJECT_PRICEANALYSIS"), QStringLiteral("PPA_CATEGORY")}, QString(), 0,
                     [this](const QString&) {
                         if (FTransaction->InTransaction())
                             RunGuarded([this] { OpenAnalysis(0); });
                     });
        Caption();
        return;
    }
    // The lines of the previous analysis go before the new header is read, because ReadLines
    // appends to these vectors.
    FMaterials.clear();
    FCosts.clear();
    FMultis.clear();
    if (id == -1) {
        NewHeader();
    } else {
        TIBSQL& q = *FSQL;
        ExecSQLValues(q, QStringLiteral("select ID, ANALYSISNO, DESCRIPTION, SUSPENDED, ESTIMATOR, PPACATEGORYID, NOTES from "
                                        "ProjectPriceAnalysis where Id = ?"),
                      {id});
        // The analysis may have been deleted between being listed and being opened; the clerk is
        // told so instead of seeing an empty entry.
        if (q.Eof()) {
            q.Close();
            throw Exception(MSG_DATAHASDELETE.Text());
        }
        TPPAHeader h;
        h.ID = q.Fields(0).AsInteger();
        h.AnalysisNo = q.Fields(1).AsString();
        h.Description = q.Fields(2).AsString();
        h.Suspended = q.Fields(3).IsNull() ? 0 : q.Fields(3).AsInteger();
        h.Estimator = q.Fields(4).AsString();
        h.PPACategoryId = q.Fields(5).IsNull() ? 0 : q.Fields(5).AsInteger();
        h.Notes = q.Fields(6).AsString();
        q.Close();
        // FStored keeps the values as read, and the audit trail reports them as the old ones.
        // FHeader is the copy the setters change.
        FHeader = FStored = h;
        // FEntered is the number shown and typed. FProposedNo remembers what was offered, so
        // SaveData can tell an untouched proposal from a number the clerk chose.
        FEntered = FProposedNo = h.AnalysisNo;
        ReadLines();
    }
    UpdateTotals();
    // The copy has just been read, so notices about earlier changes no longer concern it. Later
    // events set the flag again, and BeginEdit acts on it.
    FChangedByOther = false;
    // An open analysis follows its own changes, the categories and renumbered items.
    FollowEvents({QStringLiteral("ITEMNOCHANGE"), QStringLiteral("PPA_CATEGORY")}, QStringLiteral("PROJECT_PRICEANALYSIS"),
                 FIsNew ? 0 : FHeader.ID, [this](const QString& name) {
                     // a category list changed after this entry's work was committed is read
                     // again when the entry opens another analysis
                     if (name == QLatin1String("PPA_CATEGORY")) {
                         if (FTransaction->InTransaction())
                             RunGuarded([this] { LoadCategories(); });
                     }
                     else
                         FChangedByOther = true;
                 });
    // The window receives FEntered and not the header's number, which for a new analysis is still
    // the placeholder.
    if (OnSetAnalysisNo)
        OnSetAnalysisNo(FEntered);
    Caption();
}

// Reads headers only. Lines and totals are not loaded for the list, so its entries cannot be used
// to work out prices.
void TdmPriceAnalysis::OpenList()
{
    TIBSQL& q = *FSQL;
    List.clear();
    ExecSQLValues(q, QStringLiteral("select p.ID, p.ANALYSISNO, p.DESCRIPTION, p.SUSPENDED, p.ESTIMATOR, p.PPACATEGORYID, "
                                    "p.NOTES from ProjectPriceAnalysis p where ") +
                         Filter.GetWhereClause() + QStringLiteral(" order by p.AnalysisNo"));
    for (; !q.Eof(); q.Next()) {
        TPPAHeader h;
        h.ID = q.Fields(0).AsInteger();
        h.AnalysisNo = q.Fields(1).AsString();
        h.Description = q.Fields(2).AsString();
        h.Suspended = q.Fields(3).IsNull() ? 0 : q.Fields(3).AsInteger();
        h.Estimator = q.Fields(4).AsString();
        h.PPACategoryId = q.Fields(5).IsNull() ? 0 : q.Fields(5).AsInteger();
        h.Notes = q.Fields(6).AsString();
        List.push_back(h);
    }
    q.Close();
}

void TdmPriceAnalysis::NewHeader()
{
    // The ID is fetched before the first save, so the line inserts, the nesting checks and the
    // neighbour searches can already use it.
    TIBSQL& q = *FSQL;
    FHeader = TPPAHeader{};
    FHeader.ID = SelectInteger(q, QStringLiteral("select Id from GETPROJECTPRICEANALYSISID"));
    TActivityNumber_PPAnalysis numbering;
    FEntered = FProposedNo = numbering.GetNextNumber(&q);
    FHeader.AnalysisNo = QStringLiteral("$#") + QString::number(FHeader.ID);
    // An empty stored header makes the audit trail of the first save report blank old values.
    FStored = TPPAHeader{};
    FIsNew = true;
}

// The lines of the stored analysis, priced at today's adjustments.
void TdmPriceAnalysis::ReadLines()
{
    TIBSQL& q = *FSQL;
    const int id = FHeader.ID;
    // Null amounts are read as zero, so the arithmetic never meets a null.
    const auto cur = [&](int i) { return q.Fields(i).IsNull() ? Currency() : q.Fields(i).AsCurrency(); };
    // The prices hang on by left join, so an item without a standard cost keeps its line at zero.
    // Prices are not saved with the lines, so the same analysis can total differently when opened
    // after a price adjustment. Fields are read by position: the order of the select and the reads
    // below must change together.
    ExecSQLValues(q, QStringLiteral("select p.ITEMNO, i.ITEMDESCRIPTION, p.QUANTITY, p.UNIT, p.UNITRATIO, p.MEMO, "
                                    "coalesce(s.StandardCost, 0), coalesce(s.Price1, 0) from PPAMaterial p inner join Item i "
                                    "on i.ItemNo = p.ItemNo left join MATERIALSTDCOSTDET s on s.ItemNo = p.ItemNo and s.Id = "
                                    "(select l.ID from Get_LastStandardCostAdjId(p.ItemNo, Current_Date) l) where p.Id = ? "
                                    "order by p.Seq"),
                  {id});
    for (; !q.Eof(); q.Next()) {
        TPPAMaterialLine l;
        l.ItemNo = q.Fields(0).AsString();
        l.ItemDescription = q.Fields(1).AsString();
        l.Quantity = cur(2);
        l.Unit = q.Fields(3).AsString();
        // A null or zero ratio becomes 1 here, so the next save writes a usable ratio back.
        l.UnitRatio = cur(4).Raw() == 0 ? Currency(1) : cur(4);
        l.Memo = q.Fields(5).AsString();
        l.StandardCost = cur(6);
        l.StandardPrice = cur(7);
        FMaterials.push_back(l);
    }
    q.Close();
    // Lines store the labour cost's ID, while its number and description are joined in. A cost
    // renumbered elsewhere therefore shows its new number at the next opening.
    ExecSQLValues(q, QStringLiteral("select p.COSTID, c.PROJECTCOSTNO, c.DESCRIPTION, p.QUANTITY, p.UNIT, p.MEMO, "
                                    "coalesce(s.StandardCost, 0), coalesce(s.Price1, 0) from PPACost p inner join ProjectCost c "
                                    "on p.CostId = c.Id left join Get_ProjectCostPrice(p.CostId, current_date) s on s.CostId = "
                                    "p.CostId where p.Id = ? order by p.Seq"),
                  {id});
    for (; !q.Eof(); q.Next()) {
        TPPACostLine l;
        l.CostId = q.Fields(0).AsInteger();
        l.ProjectCostNo = q.Fields(1).AsString();
        l.Description = q.Fields(2).AsString();
        l.Quantity = cur(3);
        l.Unit = q.Fields(4).AsString();
        l.Memo = q.Fields(5).AsString();
        l.StandardCost = cur(6);
        l.StandardPrice = cur(7);
        FCosts.push_back(l);
    }
    q.Close();
    // A nested analysis is one line whose unit price comes from GetPPAStdCost for the current
    // date; its own lines are not loaded here.
    ExecSQLValues(q, QStringLiteral("select p.PPAID, a.ANALYSISNO, a.DESCRIPTION, p.QUANTITY, p.UNIT, p.MEMO, "
                                    "coalesce(s.StandardCost, 0), coalesce(s.Price1, 0) from PPAMulti p inner join "
                                    "ProjectPriceAnalysis a on p.PPAId = a.Id left join GetPPAStdCost(p.PPAId, current_date) s "
                                    "on p.PPAId = s.Id where p.Id = ? order by p.Seq"),
                  {id});
    for (; !q.Eof(); q.Next()) {
        TPPAMultiLine l;
        l.PPAId = q.Fields(0).AsInteger();
        l.AnalysisNo = q.Fields(1).AsString();
        l.Description = q.Fields(2).AsString();
        l.Quantity = cur(3);
        l.Unit = q.Fields(4).AsString();
        l.Memo = q.Fields(5).AsString();
        l.StandardCost = cur(6);
        l.StandardPrice = cur(7);
        FMultis.push_back(l);
    }
    q.Close();
}

// All sums are worked out before the first callback fires, so a total beyond the limit throws
// before the window has been shown any part of it.
void TdmPriceAnalysis::UpdateTotals()
{
    FTotalMaterial = SumMaterials(FMaterials);
    FTotalCost = SumCosts(FCosts);
    FTotalMulti = SumMultis(FMultis);
    // The analysis's own totals are summed over all its lines exactly and rounded once.
    __int128 cost = 0, price = 0;
    // Adding the three rounded totals could differ from this result. Three sets of 0.00004 each
    // round to 0.0000, yet together they make 0.00012 and round to 0.0001.
    AddLines(FMaterials, cost, price);
    AddLines(FCosts, cost, price);
    AddLines(FMultis, cost, price);
    FTotal = {RoundPPA(cost, PPAScale), RoundPPA(price, PPAScale)};
    if (OnSetTotalMaterial)
        OnSetTotalMaterial(FTotalMaterial.Cost, FTotalMaterial.Price);
    if (OnSetTotalCost)
        OnSetTotalCost(FTotalCost.Cost, FTotalCost.Price);
    if (OnSetTotalMulti)
        OnSetTotalMulti(FTotalMulti.Cost, FTotalMulti.Price);
    if (OnSetTotal)
        OnSetTotal(FTotal.Cost, FTotal.Price);
}

// Applies a change to the lines entirely or not at all. The copies are taken first, and a refusal
// by the change itself or by the totals limit puts them back. Callers run BeginEdit beforehand, so
// that the copies hold the lines after any rereading.
void TdmPriceAnalysis::ChangeLines(const std::function<void()>& change)
{
    const auto materials = FMaterials;
    const auto costs = FCosts;
    const auto multis = FMultis;
    try {
        change();
        UpdateTotals();
    } catch (...) {
        FMaterials = materials;
        FCosts = costs;
        FMultis = multis;
        // The failed attempt may have replaced some totals already, so they are worked out again
        // from the restored lines before the exception goes on.
        UpdateTotals();
        throw;
    }
}

// ------------------------------------------------------------------ edits

void TdmPriceAnalysis::BeginEdit()
{
    if (FListMode)
        throw EAssertionFailed(QStringLiteral("The list does not edit an analysis"));
    // A new analysis has no stored record to hold, and one already held is not taken twice. This
    // makes the call cheap enough to stand at the head of each setter.
    if (!FIsNew && !FLocked) {
        // Another user saved the analysis (or renumbered an item) since it was opened: it is
        // read again first.
        if (FChangedByOther) {
            if (OnChangedByAnotherUser)
                OnChangedByAnotherUser();
            // The rereading replaces header and lines, so a setter must assign its value after
            // BeginEdit; assigned before, it would be overwritten here.
            OpenAnalysis(FHeader.ID);
        }
        TPost_PriceAnalysis locker;
        HoldRecord(locker, FHeader.ID, FRightEdit);
    }
    // Set last: a record that cannot be held throws above and leaves the flag as it was.
    FModified = true;
}

void TdmPriceAnalysis::SetAnalysisNo(const QString& text)
{
    // Leaving the field without a change must not take the record or mark the analysis as
    // modified. The other header setters begin with the same test.
    if (text == FEntered)
        return;
    CheckRejectedChars(text, LabourCostText::ANALYSIS_NO.Text());
    BeginEdit();
    // Only FEntered changes; the header's number follows when the save succeeds. Text beyond 30
    // characters is cut off.
    FEntered = text.left(30);
}

void TdmPriceAnalysis::SetDescription(const QString& v)
{
    if (v == FHeader.Description)
        return;
    BeginEdit();
    FHeader.Description = v.left(256);
}

void TdmPriceAnalysis::SetEstimator(const QString& v)
{
    if (v == FHeader.Estimator)
        return;
    BeginEdit();
    FHeader.Estimator = v.left(100);
}

void TdmPriceAnalysis::SetNotes(const QString& v)
{
    if (v == FHeader.Notes)
        return;
    BeginEdit();
    FHeader.Notes = v.left(500);
}

void TdmPriceAnalysis::SetSuspended(bool v)
{
    if (int(v) == FHeader.Suspended)
        return;
    BeginEdit();
    FHeader.Suspended = v ? 1 : 0;
}

void TdmPriceAnalysis::SetCategoryId(int id)
{
    if (id == FHeader.PPACategoryId)
        return;
    BeginEdit();
    // Negative ids, such as a -1 for no choice, are brought to 0, which is written as null.
    FHeader.PPACategoryId = id > 0 ? id : 0;
}

int TdmPriceAnalysis::LineCount(TLineSet set) const
{
    switch (set) {
    case lsMaterial: return int(FMaterials.size());
    case lsCost: return int(FCosts.size());
    default: return int(FMultis.size());
    }
}

// Adds a blank line and returns its index for the setters that follow. A blank line has no
// quantity and adds nothing to the totals, so they are not recomputed here.
int TdmPriceAnalysis::AppendLine(TLineSet set)
{
    BeginEdit();
    switch (set) {
    case lsMaterial: FMaterials.emplace_back(); break;
    case lsCost: FCosts.emplace_back(); break;
    case lsMulti: FMultis.emplace_back(); break;
    }
    return LineCount(set) - 1;
}

void TdmPriceAnalysis::DeleteLine(TLineSet set, int row)
{
    // A row that does not exist is ignored here, whereas the line setters raise an assertion for
    // it.
    if (row < 0 || row >= LineCount(set))
        return;
    BeginEdit();
    ChangeLines([&] {
        switch (set) {
        case lsMaterial: FMaterials.erase(FMaterials.begin() + row); break;
        case lsCost: FCosts.erase(FCosts.begin() + row); break;
        case lsMulti: FMultis.erase(FMultis.begin() + row); break;
        }
    });
}

// Looks the item up, refuses it for any broken rule, and only then writes to the line. The answers
// are copied to locals because the query is closed and used again for the price.
void TdmPriceAnalysis::FillMaterial(TPPAMaterialLine& line, const QString& itemNo)
{
    TIBSQL& q = *FSQL;
    // The hidden root of the item tree is no item.
    ExecSQLValues(q, QStringLiteral("select i.ItemType, i.Suspended, (select first 1 1 from Item c where c.ParentItem = "
                                    "i.ItemNo), i.ItemDescription, i.Unit1 from Item i where i.ItemNo = ? and "
                                    "coalesce(i.IsRoot, 0) = 0"),
                  {itemNo});
    if (q.Eof()) {
        q.Close();
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_5.Text(), {itemNo}));
    }
    const int type = q.Fields(0).IsNull() ? 0 : q.Fields(0).AsInteger();
    const bool suspended = !q.Fields(1).IsNull() && q.Fields(1).AsInteger() == 1;
    // An item that is the parent of other items only groups them and is refused below.
    const bool parent = !q.Fields(2).IsNull();
    const QString description = q.Fields(3).AsString();
    const QString unit = q.Fields(4).AsString();
    q.Close();
    // The numbers "-1" and "0" are refused only for items of type 1; the type test that follows
    // lets types 0 and 1 through.
    if (type == 1 && (itemNo == QLatin1String("-1") || itemNo == QLatin1String("0")))
        throw Exception(Format(MSG_CANNOTUSED.Text(), {STR_ITEMNO.Text() + QLatin1Char(' ') + itemNo}));
    if (type != 0 && type != 1)
        throw Exception(Format(MSG_ERROR_MUST_SPECIFIC.Text(),
                               {STR_ITEMNO.Text(), STR_INVENTORYPART.Text() + QLatin1Char(' ') + STR_OR.Text() + QLatin1Char(' ') +
                                                       STR_NON_INVENTORYPART.Text()}));
    if (suspended)
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_6.Text(), {itemNo}));
    if (parent)
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_7.Text(), {itemNo}));
    line.ItemNo = itemNo;
    line.ItemDescription = description;
    line.Unit = unit;
    // The item's first unit is the base, so its ratio is 1. SetLineUnit must therefore run after
    // the item has been set, or its choice would be lost here.
    line.UnitRatio = Currency(1);
    // A fresh line starts with quantity 1, while a quantity already typed survives a change of
    // item.
    if (line.Quantity.Raw() == 0)
        line.Quantity = Currency(1);
    ExecSQLValues(q, QStringLiteral("select coalesce(s.StandardCost, 0), coalesce(s.Price1, 0) from MATERIALSTDCOSTDET s where "
                                    "s.ItemNo = ? and s.Id = (select l.ID from Get_LastStandardCostAdjId(?, Current_Date) l)"),
                  {itemNo, itemNo});
    // An item without a standard cost is accepted at zero.
    line.StandardCost = q.Eof() ? Currency() : q.Fields(0).AsCurrency();
    line.StandardPrice = q.Eof() ? Currency() : q.Fields(1).AsCurrency();
    q.Close();
}

// The same pattern as for items: look up by number, refuse an unknown or suspended cost, then fill
// the line. The line keeps both the ID, which is saved, and the number, which is shown and
// memorized.
void TdmPriceAnalysis::FillCost(TPPACostLine& line, const QString& costNo)
{
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("select Id, Description, Unit, Suspended from ProjectCost where ProjectCostNo = ?"), {costNo});
    if (q.Eof()) {
        q.Close();
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_5.Text(), {costNo}));
    }
    const int id = q.Fields(0).AsInteger();
    const QString description = q.Fields(1).AsString();
    const QString unit = q.Fields(2).AsString();
    const bool suspended = !q.Fields(3).IsNull() && q.Fields(3).AsInteger() == 1;
    q.Close();
    if (suspended)
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_6.Text(), {costNo}));
    line.CostId = id;
    line.ProjectCostNo = costNo;
    line.Description = description;
    line.Unit = unit;
    if (line.Quantity.Raw() == 0)
        line.Quantity = Currency(1);
    ExecSQLValues(q, QStringLiteral("select d.StandardCost, d.Price1 from Get_ProjectCostPrice(?, Current_Date) d"), {id});
    line.StandardCost = q.Eof() || q.Fields(0).IsNull() ? Currency() : q.Fields(0).AsCurrency();
    line.StandardPrice = q.Eof() || q.Fields(1).IsNull() ? Currency() : q.Fields(1).AsCurrency();
    q.Close();
}

// An analysis may not contain itself, nor one that already contains it somewhere below.
void TdmPriceAnalysis::CheckNesting(int chosen, const QString& number)
{
    TIBSQL& q = *FSQL;
    const int current = FHeader.ID;
    // If A contains B and B is open, choosing A is refused because B is found below A. The third
    // test asks the same from the other side, looking for the chosen one above the open one.
    // WriteAnalysis checks once more, since other clerks may save in between.
    const bool cycle = chosen == current ||
                       SelectExists(q, QStringLiteral("select PPAId from LowerPPA(?) where PPAId = ?"), {chosen, current}) ||
                       SelectExists(q, QStringLiteral("select Id from UpperPPA(?) where Id = ?"), {current, chosen});
    q.Close();
    if (cycle)
        throw Exception(Format(MSG_CANNOTUSED.Text(), {LabourCostText::ANALYSIS_NO.Text() + QLatin1Char(' ') + number}));
}

void TdmPriceAnalysis::FillMulti(TPPAMultiLine& line, const QString& analysisNo)
{
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("select Id, Description, Suspended from ProjectPriceAnalysis where AnalysisNo = ?"), {analysisNo});
    if (q.Eof()) {
        q.Close();
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_5.Text(), {analysisNo}));
    }
    const int id = q.Fields(0).AsInteger();
    const QString description = q.Fields(1).AsString();
    const bool suspended = !q.Fields(2).IsNull() && q.Fields(2).AsInteger() == 1;
    q.Close();
    if (suspended)
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_6.Text(), {analysisNo}));
    // Comes before the line is touched, so a choice that would close a circle leaves the line as
    // it was.
    CheckNesting(id, analysisNo);
    line.PPAId = id;
    line.AnalysisNo = analysisNo;
    line.Description = description;
    // The unit of the analysis chosen before would not fit the new one, and the header has no unit
    // to offer, so the clerk enters it afresh.
    line.Unit.clear();
    if (line.Quantity.Raw() == 0)
        line.Quantity = Currency(1);
    ExecSQLValues(q, QStringLiteral("select d.StandardCost, d.Price1 from GetPPAStdCost(?, Current_Date) d"), {id});
    line.StandardCost = q.Eof() || q.Fields(0).IsNull() ? Currency() : q.Fields(0).AsCurrency();
    line.StandardPrice = q.Eof() || q.Fields(1).IsNull() ? Currency() : q.Fields(1).AsCurrency();
    q.Close();
}

void TdmPriceAnalysis::SetLineNumber(TLineSet set, int row, const QString& number)
{
    if (row < 0 || row >= LineCount(set))
        throw EAssertionFailed(QStringLiteral("No such analysis line"));
    // Spaces around the number are ignored, so a number of nothing but spaces empties the line.
    const QString trimmed = number.trimmed();
    BeginEdit();
    // An emptied number empties the line; another fills it by its rules, the line unchanged on
    // a refusal.
    const auto renumber = [&](auto& lines, auto fill) {
        // Works on a copy because the fill can still throw. The lambda is generic since the three
        // vectors hold different types, each paired with its own fill method. Emptying also clears
        // the quantity, so CheckBeforeSave later drops the line.
        auto line = lines[size_t(row)];
        if (trimmed.isEmpty())
            line = {};
        else
            (this->*fill)(line, trimmed);
        lines[size_t(row)] = line;
    };
    ChangeLines([&] {
        switch (set) {
        case lsMaterial: renumber(FMaterials, &TdmPriceAnalysis::FillMaterial); break;
        case lsCost: renumber(FCosts, &TdmPriceAnalysis::FillCost); break;
        case lsMulti: renumber(FMultis, &TdmPriceAnalysis::FillMulti); break;
        }
    });
}

void TdmPriceAnalysis::SetLineQuantity(TLineSet set, int row, Currency quantity)
{
    if (row < 0 || row >= LineCount(set))
        throw EAssertionFailed(QStringLiteral("No such analysis line"));
    // Checked before BeginEdit, so a refused quantity neither takes the record nor marks the
    // analysis as modified. The grid is moved to the cell before the exception is raised.
    if (quantity.Raw() <= 0) {
        if (OnFocusGrid)
            OnFocusGrid(set, row, QStringLiteral("QUANTITY"));
        throw Exception(Format(MSG_MUST_BIGGER_THAN_ZERO.Text(), {STR_QUANTITY.Text()}));
    }
    BeginEdit();
    ChangeLines([&] {
        switch (set) {
        case lsMaterial: FMaterials[size_t(row)].Quantity = quantity; break;
        case lsCost: FCosts[size_t(row)].Quantity = quantity; break;
        case lsMulti: FMultis[size_t(row)].Quantity = quantity; break;
        }
    });
}

QStringList TdmPriceAnalysis::ItemUnits(const QString& itemNo)
{
    TIBSQL& q = *FSQL;
    QStringList units;
    ExecSQLValues(q, QStringLiteral("Select RetItemNo, Unit, Ratio from ItemUnit(?)"), {itemNo});
    // The unit is the second column of this select, after the item number.
    for (; !q.Eof(); q.Next())
        units << q.Fields(1).AsString();
    q.Close();
    return units;
}

void TdmPriceAnalysis::SetLineUnit(TLineSet set, int row, const QString& unit)
{
    if (row < 0 || row >= LineCount(set))
        throw EAssertionFailed(QStringLiteral("No such analysis line"));
    // Units are cut to three characters before they are compared or stored.
    const QString u = unit.trimmed().left(3);
    // On these lines the unit is free text and does not enter the price, so there is no lookup and
    // no new total.
    if (set != lsMaterial) {
        BeginEdit();
        (set == lsCost ? FCosts[size_t(row)].Unit : FMultis[size_t(row)].Unit) = u;
        return;
    }
    TPPAMaterialLine l = FMaterials[size_t(row)];
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("Select Unit, Ratio from ItemUnit(?)"), {l.ItemNo});
    bool found = false;
    Currency ratio(1);
    // A material's unit has to be one of the units of its item, since the ratio that goes with it
    // changes the totals. The comparison is exact, so upper and lower case matter.
    for (; !q.Eof() && !found; q.Next())
        if (q.Fields(0).AsString() == u) {
            found = true;
            ratio = q.Fields(1).IsNull() ? Currency(1) : q.Fields(1).AsCurrency();
        }
    q.Close();
    if (!found) {
        if (OnFocusGrid)
            OnFocusGrid(set, row, QStringLiteral("UNIT"));
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_UNIT.Text() + QLatin1Char(' ') + u}));
    }
    BeginEdit();
    // Unit and ratio change together under one rollback: if the new ratio pushes the totals past
    // the limit, both go back.
    ChangeLines([&] {
        FMaterials[size_t(row)].Unit = u;
        FMaterials[size_t(row)].UnitRatio = ratio;
    });
}

void TdmPriceAnalysis::SetLineMemo(TLineSet set, int row, const QString& memo)
{
    if (row < 0 || row >= LineCount(set))
        throw EAssertionFailed(QStringLiteral("No such analysis line"));
    BeginEdit();
    switch (set) {
    // The memo does not enter the totals, so it is written directly, cut to 125 characters.
    case lsMaterial: FMaterials[size_t(row)].Memo = memo.left(125); break;
    case lsCost: FCosts[size_t(row)].Memo = memo.left(125); break;
    case lsMulti: FMultis[size_t(row)].Memo = memo.left(125); break;
    }
}

// ------------------------------------------------------------------ saving

void TdmPriceAnalysis::CheckBeforeSave()
{
    // Moves the grid to the cell at fault first, then throws, so the message appears with the
    // right row already current.
    const auto refuseLine = [this](TLineSet set, int row, const QString& field, const QString& message) {
        if (OnFocusGrid)
            OnFocusGrid(set, row, field);
        throw Exception(message);
    };
    // Lines left empty are dropped; a line without its number or quantity is refused.
    std::erase_if(FMaterials, [](const TPPAMaterialLine& l) { return l.ItemNo.isEmpty() && l.Quantity.Raw() == 0; });
    // Dropping comes before the checks, so the row numbers reported match the lines that remain.
    // If row 0 is blank and row 1 lacks its quantity, the refusal names row 0.
    std::erase_if(FCosts, [](const TPPACostLine& l) { return l.CostId == 0 && l.Quantity.Raw() == 0; });
    std::erase_if(FMultis, [](const TPPAMultiLine& l) { return l.PPAId == 0 && l.Quantity.Raw() == 0; });
    // Lets the window follow the shortened line sets even when one of the checks below refuses the
    // save.
    UpdateTotals();
    if (!HasLines())
        throw Exception(Format(MSG_ERROR_EMPTY.Text(), {STR_DTDETAIL.Text()}));
    // Built once and shared by the three loops, which go through the sets in the same order:
    // number first, then quantity.
    const QString quantityEmpty = Format(MSG_MUST_BIGGER_THAN_ZERO.Text(), {STR_QUANTITY.Text()});
    for (int i = 0; i < int(FMaterials.size()); ++i) {
        if (FMaterials[size_t(i)].ItemNo.isEmpty())
            refuseLine(lsMaterial, i, QStringLiteral("ITEMNO"), Format(MSG_ERROR_EMPTY.Text(), {STR_ITEMNO.Text()}));
        if (FMaterials[size_t(i)].Quantity.Raw() <= 0)
            refuseLine(lsMaterial, i, QStringLiteral("QUANTITY"), quantityEmpty);
    }
    for (int i = 0; i < int(FCosts.size()); ++i) {
        if (FCosts[size_t(i)].CostId == 0)
            refuseLine(lsCost, i, QStringLiteral("PROJECTCOSTNO"), Format(MSG_ERROR_EMPTY.Text(), {Str_LabourCost.Text()}));
        if (FCosts[size_t(i)].Quantity.Raw() <= 0)
            refuseLine(lsCost, i, QStringLiteral("QUANTITY"), quantityEmpty);
    }
    for (int i = 0; i < int(FMultis.size()); ++i) {
        if (FMultis[size_t(i)].PPAId == 0)
            refuseLine(lsMulti, i, QStringLiteral("ANALYSISNO"),
                       Format(MSG_ERROR_EMPTY.Text(), {LabourCostText::WORK_PRICE_ANALYSIS.Text()}));
        if (FMultis[size_t(i)].Quantity.Raw() <= 0)
            refuseLine(lsMulti, i, QStringLiteral("QUANTITY"), quantityEmpty);
    }
    if (FEntered.trimmed().isEmpty()) {
        if (OnAnalysisNoSetFocus)
            OnAnalysisNoSetFocus();
        throw Exception(Format(MSG_ERROR_EMPTY.Text(), {LabourCostText::ANALYSIS_NO.Text()}));
    }
    CheckRejectedChars(FEntered, LabourCostText::ANALYSIS_NO.Text());
    if (FHeader.Description.trimmed().isEmpty())
        throw Exception(Format(MSG_ERROR_EMPTY.Text(), {STR_DESCRIPTION.Text()}));
}

// Writes header and lines within the caller's savepoint. The number is a parameter because
// SaveData may try several before one is accepted; FHeader keeps the old one until then.
void TdmPriceAnalysis::WriteAnalysis(const QString& number)
{
    TIBSQL& q = *FSQL;
    const TPPAHeader& h = FHeader;
    // The ID stands last so that one list of values serves both statements: the final column of
    // the insert and the where clause of the update.
    const QVariantList values{number, h.Description, h.Suspended, h.Estimator, PPANullIfZero(h.PPACategoryId), h.Notes, h.ID};
    if (FIsNew)
        ExecSQLValues(q, QStringLiteral("insert into ProjectPriceAnalysis (ANALYSISNO, DESCRIPTION, SUSPENDED, ESTIMATOR, "
                                        "PPACATEGORYID, NOTES, ID) values (?, ?, ?, ?, ?, ?, ?)"),
                      values);
    else
        ExecSQLValues(q, QStringLiteral("update ProjectPriceAnalysis set ANALYSISNO = ?, DESCRIPTION = ?, SUSPENDED = ?, "
                                        "ESTIMATOR = ?, PPACATEGORYID = ?, NOTES = ? where ID = ?"),
                      values);
    // All lines are deleted and inserted again, which spares matching old rows to new ones. The
    // sequence i + 1 written below keeps the order on screen, and ReadLines sorts by it.
    for (const char* table : {"PPAMaterial", "PPACost", "PPAMulti"})
        ExecSQLValues(q, QStringLiteral("delete from %1 where Id = ?").arg(QLatin1String(table)), {h.ID});
    // A line naming an item, labour cost or analysis another clerk deleted since it was chosen
    // is refused on the line, its number in view; one another clerk is deleting right now (not
    // yet committed) is being edited by that clerk.
    const auto insertLine = [&](TLineSet set, int row, const char* field, const QString& lineNo, const QString& sql,
                                const QVariantList& lineValues, const QString& parentSql, const QVariant& parent) {
        try {
            ExecSQLValues(q, sql, lineValues);
        } catch (const std::exception& e) {
            const auto* ib = dynamic_cast<const EIBError*>(&e);
            // Only the two errors that concern a missing or held reference are translated;
            // anything else, such as a duplicate analysis number, goes on to the caller unchanged.
            const TIBErrorKind kind = ib ? ClassifyIBError(*ib) : TIBErrorKind::None;
            if (kind != TIBErrorKind::ForeignKey && kind != TIBErrorKind::ReferenceHeld)
                throw;
            // The query is closed first because SelectExists below runs on the same object.
            q.Close();
            if (OnFocusGrid)
                OnFocusGrid(set, row, QString::fromLatin1(field));
            // Still there for this clerk: another one is deleting it and has not committed.
            if (kind == TIBErrorKind::ReferenceHeld || SelectExists(q, parentSql, {parent}))
                throw Exception(FormatEditedByOtherMsg(STR_ITEM.Text(), lineNo));
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_5.Text(), {lineNo}));
        }
    };
    for (int i = 0; i < int(FMaterials.size()); ++i) {
        const TPPAMaterialLine& l = FMaterials[size_t(i)];
        insertLine(lsMaterial, i, "ITEMNO", l.ItemNo,
                   QStringLiteral("insert into PPAMaterial (ID, SEQ, ITEMNO, QUANTITY, UNIT, UNITRATIO, MEMO) values "
                                  "(?, ?, ?, ?, ?, ?, ?)"),
                   {h.ID, i + 1, l.ItemNo, PPAAmount(l.Quantity), l.Unit, PPAAmount(l.UnitRatio), l.Memo},
                   QStringLiteral("select 1 from Item where ItemNo = ?"), l.ItemNo);
    }
    for (int i = 0; i < int(FCosts.size()); ++i) {
        const TPPACostLine& l = FCosts[size_t(i)];
        insertLine(lsCost, i, "PROJECTCOSTNO", l.ProjectCostNo,
                   QStringLiteral("insert into PPACost (ID, SEQ, COSTID, QUANTITY, UNIT, MEMO) values (?, ?, ?, ?, ?, ?)"),
                   {h.ID, i + 1, l.CostId, PPAAmount(l.Quantity), l.Unit, l.Memo},
                   QStringLiteral("select 1 from ProjectCost where ID = ?"), l.CostId);
    }
    for (int i = 0; i < int(FMultis.size()); ++i) {
        const TPPAMultiLine& l = FMultis[size_t(i)];
        insertLine(lsMulti, i, "ANALYSISNO", l.AnalysisNo,
                   QStringLiteral("insert into PPAMulti (ID, SEQ, PPAID, QUANTITY, UNIT, MEMO) values (?, ?, ?, ?, ?, ?)"),
                   {h.ID, i + 1, l.PPAId, PPAAmount(l.Quantity), l.Unit, l.Memo},
                   QStringLiteral("select 1 from ProjectPriceAnalysis where ID = ?"), l.PPAId);
    }
    // What other clerks committed since the lines were chosen may close a cycle now. Saves that
    // contain other analyses take one lock row first, so a second such save meets this one at
    // once instead of checking against lines not yet committed: two clerks each putting the other's
    // analysis into their own could otherwise both pass and store a cycle.
    if (!FMultis.empty())
        CrossUserLock::Take(q, CrossUserLock::AnalysisNesting);
    // Runs after the inserts, so it sees the new lines: an analysis found below itself means a
    // circle. Throwing here leaves the savepoint in SaveData to undo the writes.
    if (SelectExists(q, QStringLiteral("select PPAId from LowerPPA(?) where PPAId = ?"), {h.ID, h.ID}))
        throw Exception(Format(MSG_CANNOTUSED.Text(), {LabourCostText::ANALYSIS_NO.Text() + QLatin1Char(' ') + number}));
    q.Close();
}

bool TdmPriceAnalysis::SaveData(bool commit)
{
    // Returns false when there is nothing to save: in the list, for a record not held, or without
    // changes. A new analysis goes on even if untouched, and the checks then decide whether it is
    // complete.
    if (FListMode || !(FIsNew || FLocked) || (!FModified && !FIsNew))
        return false;
    if (FIsNew)
        CheckCreateRight(FRightCreate);
    CheckBeforeSave();
    TIBSQL& q = *FSQL;
    StartTransaction();
    QString number = FEntered.trimmed();
    TActivityNumber_PPAnalysis numbering;
    // Each pass is one attempt with one number under its own savepoint. The loop ends by a
    // successful save or by an exception; only an agreed new number starts another pass.
    for (;;) {
        TIBSavepoint step(FDatabase, FTransaction);
        try {
            WriteAnalysis(number);
        } catch (const std::exception& e) {
            q.Close();
            // The duplicate is recognised by the constraint's name in the error text, so renaming
            // the constraint in the database would turn this into a plain error.
            if (!QString::fromUtf8(e.what()).toUpper().contains(QLatin1String("UNQANALYSISNO")))
                throw;
            // Undoes what the failed attempt wrote before the search for a free number runs in the
            // same transaction.
            step.Rollback();
            // Another clerk took the number meanwhile: the proposal moves on when the clerk
            // agrees; a number the clerk typed is refused.
            if (OnAnalysisNoSetFocus)
                OnAnalysisNoSetFocus();
            const QString quoted = QStringLiteral("'%1'").arg(number);
            // Only an unchanged proposal on a new analysis may move on. If 12 was proposed and
            // taken meanwhile, the next free number is offered; if the clerk typed 12 in its
            // place, the save is refused.
            if (!FIsNew || number != FProposedNo)
                throw Exception(Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {Str_Number.Text() + QLatin1Char(' ') + quoted}));
            const QString next = numbering.FindFreeNumber(&q, number, FHeader.ID);
            q.Close();
            // Without a handler to ask, the answer counts as no and the save is abandoned
            // silently.
            if (!OnConfirm || !OnConfirm(Format(MSG_CONFIRM_NUMBERCHANGE.Text(),
                                                {Str_Number.Text() + QLatin1Char(' ') + quoted, QStringLiteral("'%1'").arg(next)})))
                throw EAbort();
            // The accepted number becomes the new proposal too, so it can move on again if it is
            // also taken before the next attempt.
            number = FEntered = FProposedNo = next;
            continue;
        }
        // The counter advances only for a new analysis and starts from the number really used. It
        // lies inside the savepoint, so a failure here takes the analysis back with it.
        if (FIsNew)
            numbering.StoreNextNumber(&q, numbering.IncrementNumber(&q, number));
        // The audit entry belongs to the same savepoint as the data. Its old values come from
        // FStored, its new ones from the number and header just written, with descriptions cut to
        // 60 characters.
        if (IsAuditTriggerActive(q)) {
            TPostAudit_PPA audit;
            audit.SetUserID(FUserID);
            audit.SetOldNumber(FStored.AnalysisNo);
            audit.SetOldDescription(FStored.Description.left(60));
            audit.SetNewNumber(number);
            audit.SetNewDescription(FHeader.Description.isEmpty()
                                        ? LabourCostText::WORK_PRICE_ANALYSIS.Text() + QStringLiteral(" No.") + number
                                        : FHeader.Description.left(60));
            WriteAuditTrail(audit, q, FIsNew ? TPostAudit::amNew : TPostAudit::amEdit, -1);
        }
        q.Close();
        step.Release();
        break;
    }
    // A refused commit is told; the analysis stays as typed, to be saved again.
    if (commit)
        CommitKeepingRecord([this] { BeginEdit(); });
    // The flags change only after the commit step, so an exception from it leaves the analysis
    // still new or modified and a second save is possible.
    FIsNew = false;
    FModified = false;
    FHeader.AnalysisNo = FEntered = FProposedNo = number;
    // What was just saved becomes the old state for the audit entry of the next save.
    FStored = FHeader;
    if (OnSetAnalysisNo)
        OnSetAnalysisNo(number);
    Caption();
    if (OnPlaySound)
        OnPlaySound();
    return true;
}

void TdmPriceAnalysis::SaveAndNew(bool commit)
{
    // Asked before saving, so a clerk who may not create is stopped before anything is written.
    CheckCreateRight(FRightCreate);
    SaveData(commit);
    OpenAnalysis(-1);
}

void TdmPriceAnalysis::SaveAndNext(bool commit)
{
    // The neighbour is looked up by ID, not by analysis number, and before the save. With IDs 3, 5
    // and 9, going on from 5 opens 9. From 9 the minimum is null and a new analysis is opened.
    const Variant next = SelectValue(*FSQL, QStringLiteral("select min(Id) MinId from ProjectPriceAnalysis where Id > ?"), {FHeader.ID});
    int target = next.isNull() ? -1 : next.toInt();
    SaveData(commit);
    // At the end of the list a clerk without the right to create stays on the current analysis.
    if (target == -1 && !FRightCreate)
        target = FHeader.ID;
    OpenAnalysis(target);
}

void TdmPriceAnalysis::SaveAndPrevious(bool commit)
{
    const Variant prev = SelectValue(*FSQL, QStringLiteral("select max(Id) MaxId from ProjectPriceAnalysis where Id < ?"), {FHeader.ID});
    // A new analysis without lines is left behind unsaved, so paging back does not demand that it
    // be completed. With no earlier analysis the entry stays as it is.
    if (FIsNew && !HasLines()) {
        if (!prev.isNull())
            OpenAnalysis(prev.toInt());
        return;
    }
    SaveData(commit);
    // At the first analysis there is none before it, so the current one is opened again.
    OpenAnalysis(prev.isNull() ? FHeader.ID : prev.toInt());
}

void TdmPriceAnalysis::SaveAndReload(bool commit)
{
    SaveData(commit);
    // Opening again reads the lines at current prices and drops the hold, so the next edit takes
    // the record anew.
    if (!FIsNew)
        OpenAnalysis(FHeader.ID);
}

void TdmPriceAnalysis::DeleteAnalysis(bool commit)
{
    // An analysis not yet saved has no rows to delete.
    if (!FListMode && FIsNew)
        return;
    if (!FRightDelete)
        throw Exception(MSG_NOTALLOW_DELETE.Text());
    TIBSQL& q = *FSQL;
    StartTransaction();
    const int id = FHeader.ID;
    // Other analyses may contain this one. Agreeing to the question also removes those lines from
    // them, which changes their totals.
    if (SelectExists(q, QStringLiteral("select PPAId from PPAMulti where PPAID = ?"), {id}) && OnDeleteMultiWPA) {
        const QString question = Format(MSG_ERROR_KEY_VIOLATE_1.Text(),
                                        {LabourCostText::MULTI.Text() + LabourCostText::WORK_PRICE_ANALYSIS.Text()}) +
                                 QLatin1Char('\r') + LabourCostText::CONTINUE_ASK.Text();
        if (!OnDeleteMultiWPA(question))
            return;
    }
    TPost_PriceAnalysis locker;
    DeleteWhole(locker, id, FLocked, commit, [&](TIBSQL& q) {
        // PPAID finds the lines in which other analyses use this one, while Id in the loop finds
        // its own lines. The header table comes last, after the rows that refer to it.
        ExecSQLValues(q, QStringLiteral("delete from PPAMulti where PPAID = ?"), {id});
        for (const char* table : {"PPAMulti", "PPACost", "PPAMaterial", "ProjectPriceAnalysis"})
            ExecSQLValues(q, QStringLiteral("delete from %1 where Id = ?").arg(QLatin1String(table)), {id});
        if (IsAuditTriggerActive(q)) {
            TPostAudit_PPA audit;
            audit.SetUserID(FUserID);
            audit.SetOldNumber(FStored.AnalysisNo);
            audit.SetOldDescription(FStored.Description.left(60));
            WriteAuditTrail(audit, q, TPostAudit::amDelete, -1);
        }
    });
    // The deleted analysis must not stay open: the list is read again, or the entry starts a new
    // one.
    OpenAnalysis(FListMode ? 0 : -1);
}

// ------------------------------------------------------------------ memorized analyses

QByteArray TdmPriceAnalysis::MemorizedDocument() const
{
    using namespace StoredDocumentFields;
    TNvXMLDocument doc(QStringLiteral("KESTROVA"), PPAListName);
    TNvXMLNode& e = *doc.TransactionList().AddChild(PPAElement);
    Put(e, "DESCRIPTION", FHeader.Description);
    Put(e, "ESTIMATOR", FHeader.Estimator);
    Put(e, "PPACATEGORYID", FHeader.PPACategoryId);
    Put(e, "NOTES", FHeader.Notes);
    // Lines are kept by their visible numbers, without IDs, prices or unit ratios. A copy
    // therefore looks these up again and takes the prices of its own day.
    for (const TPPAMaterialLine& l : FMaterials) {
        TNvXMLNode& n = *e.AddChild(PPAMaterialElement);
        Put(n, "ITEMNO", l.ItemNo);
        Put(n, "QUANTITY", l.Quantity);
        Put(n, "UNIT", l.Unit);
        Put(n, "MEMO", l.Memo);
    }
    for (const TPPACostLine& l : FCosts) {
        TNvXMLNode& n = *e.AddChild(PPACostElement);
        Put(n, "PROJECTCOSTNO", l.ProjectCostNo);
        Put(n, "QUANTITY", l.Quantity);
        Put(n, "UNIT", l.Unit);
        Put(n, "MEMO", l.Memo);
    }
    for (const TPPAMultiLine& l : FMultis) {
        TNvXMLNode& n = *e.AddChild(PPAMultiElement);
        Put(n, "ANALYSISNO", l.AnalysisNo);
        Put(n, "QUANTITY", l.Quantity);
        Put(n, "UNIT", l.Unit);
        Put(n, "MEMO", l.Memo);
    }
    return doc.SaveToBytes();
}

int TdmPriceAnalysis::Memorize(const QString& memorizeNo, const QString& description, bool isAdministrator)
{
    // A new analysis has to be saved before it can be memorized.
    if (FIsNew)
        throw Exception(MSG_DATAHASDELETE.Text());
    int id = 0;
    StartTransaction();
    id = StoredDocumentFields::Memorize(*FSQL, [this] { return MemorizedDocument(); }, PPAMemorizeType, memorizeNo,
                                        description, FUserID, isAdministrator);
    // Only a transaction of its own is committed here; a borrowed one is left to its owner. The
    // commit ends the hold on the record, so the flag is cleared and the next BeginEdit takes it
    // again.
    if (OwnsTransaction()) {
        FTransaction->Commit();
        StartTransaction();
        FLocked = false;
    }
    return id;
}

// Appends the lines of the memorized analyses to those already present, passing them through the
// same setters as typed input, so the usual refusals apply. The header fields stay as they are.
void TdmPriceAnalysis::CopyFromMemorized(const QStringList& memorizeNos)
{
    using namespace StoredDocumentFields;
    if (memorizeNos.isEmpty())
        return;
    // All documents are loaded before the edit begins, so one that cannot be read leaves the
    // analysis untouched.
    const std::vector<std::unique_ptr<TNvXMLDocument>> documents = TObjCopyDetail::LoadSingleDocuments(
        FSQL.get(), memorizeNos, PPAElement, [](const QString&) {
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {LabourCostText::WORK_PRICE_ANALYSIS.Text()}));
        });
    BeginEdit();
    // ChangeLines protects one step at a time. These copies cover the whole run, so a refusal in
    // the third line also takes back the first two.
    const auto materials = FMaterials;
    const auto costs = FCosts;
    const auto multis = FMultis;
    try {
        for (const auto& doc : documents) {
            const TNvXMLNode& e = *doc->TransactionList().Child(0);
            for (int k = 0; k < e.ChildCount(); ++k) {
                const TNvXMLNode& n = *e.Child(k);
                const TLineSet set = n.NodeName() == PPAMaterialElement ? lsMaterial
                                     : n.NodeName() == PPACostElement   ? lsCost
                                                                        : lsMulti;
                // The choice above sends unknown element names to lsMulti; they are sorted out
                // here before a line is added for them.
                if (set == lsMulti && n.NodeName() != PPAMultiElement)
                    continue;
                const int row = AppendLine(set);
                // The number has to come first: it sets quantity 1 and the item's first unit,
                // which the steps below then replace with the stored values.
                SetLineNumber(set, row, Text(n, set == lsMaterial ? "ITEMNO" : set == lsCost ? "PROJECTCOSTNO" : "ANALYSISNO"));
                // A missing or zero quantity would be refused by SetLineQuantity, so the 1 set
                // with the number is kept instead.
                if (const Currency qty = Amount(n, "QUANTITY"); qty.Raw() > 0)
                    SetLineQuantity(set, row, qty);
                // The unit lookup is skipped when the item's first unit is already the stored one.
                if (const QString unit = Text(n, "UNIT"); set == lsMaterial && !unit.isEmpty() && unit != FMaterials[size_t(row)].Unit)
                    SetLineUnit(set, row, unit);
                else if (set != lsMaterial && !unit.isEmpty())
                    SetLineUnit(set, row, unit);
                SetLineMemo(set, row, Text(n, "MEMO"));
            }
        }
    } catch (...) {
        FMaterials = materials;
        FCosts = costs;
        FMultis = multis;
        UpdateTotals();
        throw;
    }
    UpdateTotals();
}
