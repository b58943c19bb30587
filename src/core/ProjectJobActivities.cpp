/*
 * Works out what is left of a project item's budget as the first matching budget row minus what
 * stored documents of the same kind took, all in base units. Two paths use that figure: the checks
 * judge lines already written, and the Add methods cut new lines to fit before handing them to the
 * document's callbacks. Both paths share FAskOnce, which a batch clears once the clerk has been
 * asked, and each batch sets it again on leaving. One query object serves every step, so a method
 * copies its fields and closes it before calling another that queries.
 */
#include "core/ProjectJobActivities.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "core/DocumentText.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "core/ARInvoiceAmounts.h"

#include <QtCore/QVariant>
#include <map>
#include <tuple>

using namespace ProjectResourceString;
using SalesAmounts::RawRatio;
using SalesAmounts::TRounding;

namespace {

// Keeps a zero ratio from becoming a divisor or wiping out a quantity.
Currency RatioOrOne(Currency ratio) { return ratio.Raw() == 0 ? Currency(1) : ratio; }

// quantity x ratio at four decimals.
Currency BaseQuantity(Currency quantity, Currency ratio)
{
    // Raw values carry the scale, so the product of two holds it twice and one is divided out: 2.5
    // x 12 is 25000 x 120000 / 10000 = 300000, which reads as 30.
    return RawRatio({quantity.Raw(), ratio.Raw()}, {Currency::Scale}, TRounding::HalfEven);
}

// quantity / ratio at four decimals.
Currency PerRatio(Currency quantity, Currency ratio)
{
    // The scale is multiplied in because dividing two raw values cancels it: 20 / 12 is 200000 x
    // 10000 / 120000, rounded to 16667, which reads as 1.6667.
    return RawRatio({quantity.Raw(), Currency::Scale}, {RatioOrOne(ratio).Raw()}, TRounding::HalfEven);
}

QString FormatQuantity(const QString& unit, Currency quantity)
{
    // Text for messages only, so going through a double does not touch the stored figures. A
    // negative quantity shows in parentheses.
    QString text = FormatFloat(QStringLiteral("#,##0.####;(#,##0.####)"), quantity.ToDouble());
    if (!unit.isEmpty())
        text += QLatin1Char(' ') + unit;
    return text;
}

// Quantities (and, with withAmount, unit price x quantity x rate) of the selected lines: the
// selection's columns are quantity, unit ratio and, with amounts, unit price and rate.
TProjectUsedQuantity SumUsed(TIBSQL& q, const QString& sql, const QVariantList& values, bool withAmount)
{
    ExecSQLValues(q, sql, values);
    TProjectUsedQuantity sum;
    // A null column counts as 0. A line whose stored ratio is null or 0 therefore adds no quantity
    // here, while budget rows and document lines treat a ratio of 0 as 1.
    const auto value = [&](int i) { return q.Fields(i).IsNull() ? Currency() : q.Fields(i).AsCurrency(); };
    for (; !q.Eof(); q.Next()) {
        const Currency quantity = value(0);
        sum.Quantity += BaseQuantity(quantity, value(1));
        // Three raw values carry the scale three times, so it is divided out twice. Each line is
        // rounded before it is added, so the sum matches the lines rounded one by one. The price
        // and rate columns are read only in this branch, which lets a caller without amounts
        // select just two columns.
        if (withAmount)
            sum.Amount += RawRatio({value(2).Raw(), quantity.Raw(), value(3).Raw()}, {Currency::Scale, Currency::Scale},
                                   TRounding::HalfAway);
    }
    q.Close();
    return sum;
}

// The values follow the order of the question marks: project, item, then the job, which is present
// exactly when JobCondition adds its own mark. The two must test the job in the same way.
QVariantList UsedValues(int projectID, int jobID, const QString& itemNo)
{
    QVariantList values{projectID, itemNo};
    if (jobID > 0)
        values << jobID;
    return values;
}

// Goes at the very end of the statement, since its parameter is bound last. It expects the detail
// table to have the alias d.
QString JobCondition(int jobID) { return jobID > 0 ? QStringLiteral(" and d.JOBID = ?") : QString(); }

} // namespace

TProjectUsedQuantity GetProjectRequisitionQty(TIBSQL& q, int projectID, int jobID, const QString& itemNo)
{
    return SumUsed(q, QStringLiteral("select d.QUANTITY, d.UNITRATIO from REQUISITIONDET d where d.PROJECTID = ? and "
                                     "d.ITEMNO = ?") + JobCondition(jobID),
                   UsedValues(projectID, jobID, itemNo), false);
}

TProjectUsedQuantity GetProjectOrderQty(TIBSQL& q, int projectID, int jobID, const QString& itemNo)
{
    return SumUsed(q, QStringLiteral("select d.QUANTITY, d.UNITRATIO, d.UNITPRICE, m.RATE from PODET d inner join PO m on "
                                     "d.POID = m.POID where d.PROJECTID = ? and d.ITEMNO = ?") + JobCondition(jobID),
                   UsedValues(projectID, jobID, itemNo), true);
}

TProjectUsedQuantity GetProjectReceivedQty(TIBSQL& q, int projectID, int jobID, const QString& itemNo)
{
    // The price and rate are selected but not summed, so Amount stays 0 for received items.
    return SumUsed(q, QStringLiteral("select d.QUANTITY, d.UNITRATIO, d.UNITPRICE, m.RATE from APITMDET d inner join APINV m "
                                     "on d.APINVOICEID = m.APINVOICEID and m.POSTED = 0 where d.PROJECTID = ? and "
                                     "d.ITEMNO = ?") + JobCondition(jobID),
                   UsedValues(projectID, jobID, itemNo), false);
}

TProjectUsedQuantity GetProjectInvoicedQty(TIBSQL& q, int projectID, int jobID, const QString& itemNo)
{
    return SumUsed(q, QStringLiteral("select d.QUANTITY, d.UNITRATIO, d.UNITPRICE, m.RATE from APITMDET d inner join APINV m "
                                     "on d.APINVOICEID = m.APINVOICEID and m.POSTED = 1 where d.PROJECTID = ? and "
                                     "d.ITEMNO = ?") + JobCondition(jobID),
                   UsedValues(projectID, jobID, itemNo), true);
}

TProjectUsedQuantity GetProjectReturnedQty(TIBSQL& q, int projectID, int jobID, const QString& itemNo)
{
    // The project comes first because its mark stands in the join to the invoice line, ahead of
    // the item in the where clause. The return line itself is not tested for the project.
    QVariantList values{projectID, itemNo};
    if (jobID > 0)
        values << jobID;
    return SumUsed(q, QStringLiteral("select d.QUANTITY, d.UNITRATIO, d.UNITPRICE, pm.RATE from APRETDET d inner join "
                                     "APRETURN m on d.APRETURNID = m.APRETURNID inner join APITMDET pd on pd.APINVOICEID "
                                     "= d.INVRI and pd.SEQ = d.INVOICESEQ and pd.PROJECTID = ? inner join APINV pm on "
                                     "m.APINVOICEID = pm.APINVOICEID where d.ITEMNO = ?") + JobCondition(jobID),
                   values, true);
}

TProjectUsedQuantity GetProjectMaterialInUseQty(TIBSQL& q, int projectID, const QString& itemNo)
{
    // Summed by the server when no line's base quantity has more than four decimals (each line
    // then counts exactly what it rounds to); otherwise line by line.
    ExecSQLValues(q, QStringLiteral("select sum(cast(d.QUANTITY * d.UNITRATIO as numeric(18,4))), sum(iif(d.QUANTITY * "
                                    "d.UNITRATIO <> cast(d.QUANTITY * d.UNITRATIO as numeric(18,4)), 1, 0)) from MATINUSEDITEM d "
                                    "inner join MATINUSED m on m.ID = d.ID where m.PROJECTID = ? and d.ITEMNO = ?"),
                  {projectID, itemNo});
    // The second column counts the lines that rounding would change. 1.5 x 2 leaves it at 0, while
    // 0.3333 x 0.3333 = 0.11108889 raises it and sends the work to the line-by-line sum. With no
    // lines both sums are null, which counts as exact and gives 0.
    const bool exact = q.Eof() || q.Fields(1).IsNull() || q.Fields(1).AsInteger() == 0;
    TProjectUsedQuantity sum;
    if (!q.Eof() && !q.Fields(0).IsNull())
        sum.Quantity = q.Fields(0).AsCurrency();
    // Closed before the fallback because SumUsed runs its own statement on the same query object.
    q.Close();
    if (exact)
        return sum;
    return SumUsed(q, QStringLiteral("select d.QUANTITY, d.UNITRATIO from MATINUSEDITEM d inner join MATINUSED m on m.ID = "
                                     "d.ID where m.PROJECTID = ? and d.ITEMNO = ?"),
                   {projectID, itemNo}, false);
}

Currency TProjectBudgetRemaining::InBudgetUnit() const
{
    return PerRatio(Quantity, Ratio);
}

TProjectJobActivities::TProjectJobActivities(TProjectJobDocument kind, int userID) : FKind(kind), FUserID(userID) {}

Currency TProjectJobActivities::GetUsedQuantity(TIBSQL& q, int projectID, int jobID, const QString& itemNo)
{
    // The result is in base units and includes the current document's lines if they are already
    // written in this transaction. Each kind is measured only against itself: orders do not reduce
    // what invoices may take.
    switch (FKind) {
    case TProjectJobDocument::Requisition:
        return GetProjectRequisitionQty(q, projectID, jobID, itemNo).Quantity;
    case TProjectJobDocument::PurchaseOrder:
        return GetProjectOrderQty(q, projectID, jobID, itemNo).Quantity;
    case TProjectJobDocument::ReceiveItem:
        return GetProjectReceivedQty(q, projectID, jobID, itemNo).Quantity;
    case TProjectJobDocument::PurchaseInvoice:
        return GetProjectInvoicedQty(q, projectID, jobID, itemNo).Quantity;
    // The job is left out on purpose of this kind: its lines are measured for the whole project.
    case TProjectJobDocument::MaterialUsed:
        return GetProjectMaterialInUseQty(q, projectID, itemNo).Quantity;
    // Returns take nothing from the budget, so for them the remaining quantity is the full budget.
    case TProjectJobDocument::PurchaseReturn:
        return Currency();
    }
    return Currency();
}

TProjectBudgetRemaining TProjectJobActivities::GetRemainingBudget(TIBSQL& q, int projectID, int jobID,
                                                                  const QString& itemNo)
{
    // Without a budget row the budget stays 0 and the ratio 1, so the result is minus whatever was
    // used. When an item has several rows, the one with the lowest SEQ is taken; without a job
    // that may be a row of any job.
    TProjectBudgetRemaining r;
    ExecSQLValues(q, jobID > 0 ? QStringLiteral("select first 1 QUANTITY, UNIT, UNITRATIO from PROJECTBUDGETITEM where "
                                                "ID = ? and ITEMNO = ? and JOBID = ? order by SEQ")
                               : QStringLiteral("select first 1 QUANTITY, UNIT, UNITRATIO from PROJECTBUDGETITEM where "
                                                "ID = ? and ITEMNO = ? order by SEQ"),
                  jobID > 0 ? QVariantList{projectID, itemNo, jobID} : QVariantList{projectID, itemNo});
    Currency budget;
    if (!q.Eof()) {
        // The unit is cut to three characters and serves the message text; the calculation uses
        // only the ratio.
        r.Unit = q.Fields(1).AsString().left(3);
        r.Ratio = RatioOrOne(q.Fields(2).IsNull() ? Currency() : q.Fields(2).AsCurrency());
        budget = BaseQuantity(q.Fields(0).IsNull() ? Currency() : q.Fields(0).AsCurrency(), r.Ratio);
    }
    q.Close();
    // May go below zero, and callers rely on the sign. A budget of 10 boxes at ratio 12 is 120;
    // with 130 used the result is -10.
    r.Quantity = budget - GetUsedQuantity(q, projectID, jobID, itemNo);
    return r;
}

bool TProjectJobActivities::MayGoOverBudget(TIBSQL& q)
{
    // The max makes the query return a row even for an unknown user, and coalesce turns its null
    // into 0, so such a user may not go over. The right is read afresh at each call.
    return SelectInteger(q, QStringLiteral("select coalesce(max(QTYUSEDOVER), 0) from USERS where USERID = ?"), {FUserID}) == 1;
}

void TProjectJobActivities::CheckBudget(TIBSQL& q, int projectID, int jobID, const QString& itemNo,
                                        const QString& projectNo, Currency documentBaseQuantity)
{
    // A line without a project or an item takes from no budget.
    if (projectID <= 0 || itemNo.isEmpty())
        return;
    // Only the items the project budgets are measured by the purchase documents; materials in use
    // measure every item.
    if (FKind != TProjectJobDocument::MaterialUsed && !SelectExists(q, QStringLiteral("select first 1 1 from PROJECTBUDGETITEM where ID = ? and ITEMNO = ?"),
                      {projectID, itemNo}))
        return;
    // The test above looks at the project and not the job, so an item budgeted only under another
    // job still gets here and is judged against a budget of 0.
    JudgeBudget(q, itemNo, projectNo, GetRemainingBudget(q, projectID, jobID, itemNo), documentBaseQuantity);
}

void TProjectJobActivities::JudgeBudget(TIBSQL& q, const QString& itemNo, const QString& projectNo,
                                        const TProjectBudgetRemaining& r, Currency documentBaseQuantity)
{
    // Using the budget up exactly is allowed; only a negative remainder counts as over.
    if (r.Quantity.Raw() >= 0)
        return;
    // What was left of it before this document's lines.
    TProjectBudgetRemaining before = r;
    // The document's lines are already in the used quantity, so adding them back gives what the
    // clerk had available. With -10 left and 30 on the document, 20 was available; at ratio 12 the
    // message shows 1.6667 in the budget's unit.
    before.Quantity = r.Quantity + documentBaseQuantity;
    const QString text =
        before.Quantity.Raw() > 0
            ? Format(DocumentText::BUDGET_EXCEEDED.Text(),
                     {itemNo, projectNo, FormatQuantity(before.Unit, before.InBudgetUnit())})
            : Format(DocumentText::BUDGET_NOTHING_LEFT.Text(), {itemNo, projectNo});
    // False only while a batch is running and its question has been put. A check triggered from
    // the document's callbacks then stays quiet instead of asking again for each line.
    if (!FAskOnce)
        return;
    // Thrown as an ordinary exception so that the clerk sees the reason and the caller's save
    // stops.
    if (!MayGoOverBudget(q))
        throw Exception(text);
    // Only an answer of mrNo stops the save. With no handler set, a clerk who has the right goes
    // over without being asked.
    if (OnMessageConfirm && OnMessageConfirm(text + QLatin1Char('\r') + MSG_DO_YOU_WANT_CONT.Text(),
                                             TMsgDlgType::mtInformation, mbYes | mbNo) == mrNo)
        Abort();
}

void TProjectJobActivities::CheckDocumentBudget(TIBSQL& q)
{
    // Without both callbacks there are no lines to read, and nothing is checked.
    if (!LineCount || !Line)
        return;
    // project, job, item -> the document's base quantity
    std::map<std::tuple<int, int, QString>, Currency> groups;
    for (int i = 0; i < LineCount(); ++i) {
        const TProjectJobLine l = Line(i);
        if (l.ProjectID <= 0 || l.ItemNo.isEmpty())
            continue;
        // Lines of the same key are added up because the stored usage already holds all of them.
        // With lines of 20 and 10 and a remainder of -10, the group gives 20 available before;
        // judging the line of 10 alone would give 0 and report that nothing was left. A document
        // without jobs groups under job 0, which measures the whole project.
        groups[{l.ProjectID, HasJob ? l.JobID : 0, l.ItemNo}] += BaseQuantity(l.Quantity, RatioOrOne(l.UnitRatio));
    }
    // Runs in the order of project, job and item. The first refusal throws and leaves the later
    // groups unchecked; a clerk with the right may be asked once for each group that is over.
    for (const auto& [key, quantity] : groups) {
        const auto& [projectID, jobID, itemNo] = key;
        const QString projectNo =
            SelectText(q, QStringLiteral("select PROJECTNO from PROJECT where PROJECTID = ?"), {projectID});
        CheckBudget(q, projectID, jobID, itemNo, projectNo, quantity);
    }
}

QString TProjectJobActivities::GetItemVendor(TIBSQL& q, int projectID)
{
    if (projectID <= 0)
        return QString();
    // Trimmed, so an item number made of blanks comes back empty, the same as no project.
    return SelectText(q, QStringLiteral("select ITEMVENDOR from PROJECT where PROJECTID = ?"), {projectID}).trimmed();
}

QString TProjectJobActivities::GetPDPAccount(TIBSQL& q, int projectID)
{
    if (projectID <= 0)
        return QString();
    // Returned as stored, without trimming.
    return SelectText(q, QStringLiteral("select PDPACCOUNT from PROJECT where PROJECTID = ?"), {projectID});
}

// One requested item: a line of it (of the job, for a sub-contract job) is raised, or one is
// appended, by what the budget has left of the request; nothing is left: only a clerk who may
// go over the budget gets it, once asked for the batch.
void TProjectJobActivities::AddLine(TIBSQL& q, const QString& itemNo, int projectID, Currency quantity, Currency qtyRatio,
                                    const QString& lineUnit, Currency lineRatio, const QString& description, int jobID,
                                    bool hasJob)
{
    // Counts stored documents only; the lines being added are not in it yet.
    TProjectBudgetRemaining remaining = GetRemainingBudget(q, projectID, hasJob ? jobID : 0, itemNo);
    // Takes off what the open document holds beyond its stored lines, including lines added
    // earlier in the same batch. Without this, two entries for one item would each be given the
    // full remainder.
    if (UnsavedQuantity)
        remaining.Quantity -= UnsavedQuantity(projectID, hasJob ? jobID : 0, itemNo);
    int found = -1;
    for (int i = 0; LineCount && i < LineCount(); ++i) {
        const TProjectJobLine l = Line(i);
        // The job is compared only when both the request and the document carry one. Otherwise the
        // first line with the same project and item is raised, whatever its job.
        if (l.ItemNo == itemNo && l.ProjectID == projectID && (!hasJob || !HasJob || l.JobID == jobID)) {
            found = i;
            break;
        }
    }
    // Request, remainder and line may each use another unit, so they are compared in base units
    // and converted back only when handed over.
    const Currency requested = BaseQuantity(quantity, RatioOrOne(qtyRatio));
    Currency take;
    if (remaining.Quantity.Raw() > 0) {
        // A request larger than the remainder is cut without a question: 3 boxes of 12 ask for 36,
        // and with 20 left the line gets 20. The question comes only when nothing is left.
        take = requested <= remaining.Quantity ? requested : remaining.Quantity;
    } else {
        // The item is passed over silently, so the rest of the batch still goes in.
        if (!MayGoOverBudget(q))
            return;
        if (FAskOnce) {
            // The answer is kept in FAddAnyway and holds for the later items of the batch. With no
            // handler the answer is yes; otherwise anything but mrYes is a no.
            FAddAnyway = !OnMessageConfirm || OnMessageConfirm(DocumentText::BUDGET_ADD_ANYWAY.Text(),
                                                               TMsgDlgType::mtConfirmation, mbYes | mbNo) == mrYes;
            FAskOnce = false;
        }
        if (!FAddAnyway)
            return;
        // Once the clerk has agreed, the full request is taken, not a part of it.
        take = requested;
    }
    // Stops a zero or negative request, which would otherwise pass the comparison with the
    // remainder.
    if (take.Raw() <= 0)
        return;
    // An existing line keeps its own unit, so the base quantity is divided by that line's ratio:
    // 20 at ratio 12 raises it by 1.6667.
    if (found >= 0) {
        if (AddToLine)
            AddToLine(found, PerRatio(take, Line(found).UnitRatio));
        return;
    }
    if (!AppendLine)
        return;
    TProjectJobNewLine n;
    n.ItemNo = itemNo;
    n.ProjectID = projectID;
    n.Unit = lineUnit;
    // Settled before the quantity below, which is divided by this same ratio, so that quantity x
    // ratio gives back the base quantity apart from rounding.
    n.UnitRatio = RatioOrOne(lineRatio);
    n.Quantity = PerRatio(take, n.UnitRatio);
    // In other cases JobID stays 0 and the description empty, which tells the document that the
    // line belongs to no job.
    if (hasJob && HasJob) {
        n.JobID = jobID;
        n.Description = description;
    }
    AppendLine(n);
}

void TProjectJobActivities::AddBudgetItems(TIBSQL& q, const QStringList& items)
{
    if (items.isEmpty())
        return;
    // Each batch starts ready to ask, and an answer from an earlier batch does not carry over.
    FAskOnce = true;
    FAddAnyway = true;
    try {
        for (const QString& entry : items) {
            // An entry such as "12;3" gives budget 12, row 3. A part that is missing or not a
            // number becomes 0.
            const int id = entry.section(QLatin1Char(';'), 0, 0).trimmed().toInt();
            const int seq = entry.section(QLatin1Char(';'), 1, 1).trimmed().toInt();
            ExecSQLValues(q, QStringLiteral("select ITEMNO, ID, QUANTITY, UNIT, UNITRATIO, DETAILDESCRIPTION, JOBID from "
                                            "PROJECTBUDGETITEM where ID = ? and SEQ = ?"),
                          {id, seq});
            // A budget row that no longer exists is skipped and the batch goes on.
            if (q.Eof()) {
                q.Close();
                continue;
            }
            // The fields are copied out before the close because AddLine uses the same query
            // object for the budget and the user's right.
            const QString itemNo = q.Fields(0).AsString();
            const int projectID = q.Fields(1).AsInteger();
            const Currency quantity = q.Fields(2).IsNull() ? Currency() : q.Fields(2).AsCurrency();
            const QString unit = q.Fields(3).AsString();
            const Currency ratio = q.Fields(4).IsNull() ? Currency(1) : q.Fields(4).AsCurrency();
            const QString description = q.Fields(5).AsString();
            // A null job marks a row outside any job, which AddLine then matches without comparing
            // jobs.
            const bool hasJob = !q.Fields(6).IsNull();
            const int jobID = hasJob ? q.Fields(6).AsInteger() : 0;
            q.Close();
            if (itemNo.isEmpty())
                continue;
            // The ratio is passed twice because the request and the new line are both in the
            // budget row's unit.
            AddLine(q, itemNo, projectID, quantity, ratio, unit, ratio, description, jobID, hasJob);
        }
    } catch (...) {
        // Also restored on failure. Left false, it would make JudgeBudget pass every later
        // over-budget save of this object.
        FAskOnce = true;
        throw;
    }
    FAskOnce = true;
}

void TProjectJobActivities::AddJobItems(TIBSQL& q, const QStringList& jobs)
{
    if (jobs.isEmpty())
        return;
    FAskOnce = true;
    FAddAnyway = true;
    // Holds two units for each row: the one the job asks in and the budget's, in which the
    // document line is made.
    struct Row {
        QString ItemNo, Unit, BudgetUnit, Description;
        int ProjectID;
        Currency Quantity, Ratio, BudgetRatio;
    };
    try {
        for (const QString& entry : jobs) {
            // Text that is not a number becomes 0, and an ID with no job row is skipped below.
            const int listed = entry.trimmed().toInt();
            ExecSQLValues(q, QStringLiteral("select J.PROJECTID, coalesce(J.ISTOVENDOR, 0), J.EXCHANGEID from PROJECTJOB J "
                                            "where J.ID = ?"),
                          {listed});
            if (q.Eof()) {
                q.Close();
                continue;
            }
            const int projectID = q.Fields(0).AsInteger();
            const bool toVendor = q.Fields(1).AsInteger() == 1;
            // An exchange line draws the rows of the job line it reverses.
            const int job = q.Fields(2).IsNull() ? listed : q.Fields(2).AsInteger();
            q.Close();
            // Materials in use take only inventory items.
            const QString itemType = InventoryItemsOnly()
                                         ? QStringLiteral(" inner join ITEM i on BI.ITEMNO = i.ITEMNO and i.ITEMTYPE = 0")
                                         : QString();
            // A job given to a vendor takes its rows straight from the budget, so both ratios are
            // the same column. Any other job takes its own item list joined to the budget rows of
            // type 0. A job row of 24 at ratio 1 with a budget ratio of 12 asks for 24 base units
            // and becomes a line of 2 in the budget's unit.
            if (toVendor)
                ExecSQLValues(q, QStringLiteral("select BI.ITEMNO, BI.ID, BI.QUANTITY, BI.UNIT, BI.UNITRATIO, BI.UNIT, "
                                                "BI.UNITRATIO, BI.DETAILDESCRIPTION from PROJECTBUDGETITEM BI%1 where BI.ID = ? "
                                                "and BI.JOBID = ? order by BI.SEQ").arg(itemType),
                              {projectID, job});
            else
                ExecSQLValues(q, QStringLiteral("select JI.ITEMNO, BI.ID, JI.QUANTITY, JI.UNIT, JI.UNITRATIO, BI.UNIT, "
                                                "BI.UNITRATIO, BI.DETAILDESCRIPTION from PROJECTJOBITEM JI inner join "
                                                "PROJECTBUDGETITEM BI on BI.ID = ? and JI.ITEMNO = BI.ITEMNO and "
                                                "BI.BUDGETTYPE = 0%1 where JI.ID = ? order by JI.SEQ").arg(itemType),
                              {projectID, job});
            // The rows are read in full first, since AddLine runs other statements on the query
            // object and would end this result halfway.
            std::vector<Row> rows;
            for (; !q.Eof(); q.Next())
                rows.push_back({q.Fields(0).AsString(), q.Fields(3).AsString(), q.Fields(5).AsString(),
                                q.Fields(7).AsString(), q.Fields(1).AsInteger(),
                                q.Fields(2).IsNull() ? Currency() : q.Fields(2).AsCurrency(),
                                q.Fields(4).IsNull() ? Currency(1) : q.Fields(4).AsCurrency(),
                                q.Fields(6).IsNull() ? Currency(1) : q.Fields(6).AsCurrency()});
            q.Close();
            // Only a vendor's job puts its ID on the line, and for an exchange line that is the ID
            // of the job it reverses. Rows are added one at a time so that each sees what the
            // earlier ones took.
            for (const Row& r : rows)
                AddLine(q, r.ItemNo, r.ProjectID, r.Quantity, r.Ratio, r.BudgetUnit, r.BudgetRatio, r.Description, job,
                        toVendor);
        }
    } catch (...) {
        // Puts budget checks back in force before the error reaches the caller. Lines already
        // handed to the document are not taken back here; AddLinesOrRestore does that for callers
        // that use it.
        FAskOnce = true;
        throw;
    }
    FAskOnce = true;
}
