/*
 * Builds in memory the rows that set a project's budget against its purchases, use and payments.
 * ConnectDatabase checks the user's right and calls LoadControl, which empties Rows and lets
 * AddMaterial, AddProjectCosts and AddOtherCosts append to it in turn; Compute then fills in what
 * remains and the rows are sorted. These steps share the query object FSQL, so budget lines are
 * copied to a vector and the cursor closed before the queries for each line run. SortKey begins
 * with a two-digit group, which orders the kinds of rows and lets AddProjectCosts recognize its
 * own.
 */
#include "projects/ProjectControlDM.h"

#include "core/ExactAmount.h"
#include "core/ProjectJobActivities.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "projects/MatInUsedText.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/SysUtils.h"

#include <QtCore/QVariant>
#include <algorithm>

using namespace ProjectResourceString;

namespace {

// A null column reads as zero, so sums over outer joins and optional columns need no test of their
// own.
Currency ControlCurrency(TIBSQL& q, int i) { return q.Fields(i).IsNull() ? Currency() : q.Fields(i).AsCurrency(); }
// Zero becomes 1, which keeps a missing unit ratio neutral and stops ControlPer from dividing by
// zero. A total over a zero quantity therefore comes out as the total itself.
Currency ControlOne(Currency v) { return v.Raw() == 0 ? Currency(1) : v; }
// a / b at four decimals (b of 0 counting as 1).
Currency ControlPer(Currency a, Currency b) { return RawRatio({a.Raw(), Currency::Scale}, {ControlOne(b).Raw()}, TRounding::HalfEven); }
// Both raw values carry the scale, so one scale is divided out again: 2.5 times 4 is 25000 * 40000
// / 10000 = 100000 raw, which is 10. The product is rounded once, half to even.
Currency ControlTimes(Currency a, Currency b) { return RawRatio({a.Raw(), b.Raw()}, {Currency::Scale}, TRounding::HalfEven); }

} // namespace

TdmProjectControl::TdmProjectControl(QObject* owner, TIBDatabase* database, TIBTransaction* transaction, int projectID, int userID)
    : TAdjustmentSession(owner, userID, transaction, database), FProjectID(projectID)
{
}

TdmProjectControl::~TdmProjectControl() = default;

// The session must be connected first, since the right is read through its query; a user without
// the right gets the exception before any row is loaded.
void TdmProjectControl::ConnectDatabase()
{
    ConnectSession();
    // An aggregate gives a row even when no user matches, and coalesce turns its null into 0, so
    // an unknown user is refused like one without the right.
    if (SelectInteger(*FSQL, QStringLiteral("select coalesce(max(PROJCONTROLR), 0) from USERS where USERID = ?"), {FUserID}) != 1)
        throw Exception(strMsg.Text());
    LoadControl(FProjectID, true, true, true);
    // The event just passes the news on to the callback; the rows already loaded stay as they are
    // until LoadControl is called again.
    FollowEvents({QStringLiteral("PROJECTDATA")}, QString(), 0, [this](const QString&) {
        if (OnProjectsChanged)
            OnProjectsChanged();
    });
}

// Gives a pointer into Rows, which a later push_back may leave dangling, so the caller must be
// done with it before adding a row. Sub-contracted rows are passed over, and null means the item
// needs a row of its own.
TProjectControlRow* TdmProjectControl::Find(const QString& itemCostNo)
{
    for (TProjectControlRow& r : Rows)
        if (r.ItemCostNo == itemCostNo && !r.SubContracted)
            return &r;
    return nullptr;
}

// Works out what remains, from figures that must be final by then. The same goods pass through
// request, order, receipt and invoice, so the largest of the four quantities counts, not their
// sum: with 100 budgeted, 40 requested, 60 ordered, 50 received and 20 invoiced, 60 are committed
// and QtySisa is 40.
void TdmProjectControl::Compute(TProjectControlRow& r)
{
    Currency committed = r.QtyRequisition;
    for (Currency q : {r.QtyPO, r.QtyRI, r.QtyPI})
        if (q > committed)
            committed = q;
    r.QtySisa = r.QtyRAB - committed;
    // The larger of the ordered and invoiced amounts is taken off the budget: 1000 budgeted, 500
    // ordered and 300 invoiced leave 500.
    r.TotalSisa = r.TotalPI < r.TotalPO ? r.TotalRAB - r.TotalPO : r.TotalRAB - r.TotalPI;
    r.QtyBalance = r.QtyRAB - r.QtyInUsed;
    r.TotalBalance = r.TotalRAB - r.TotalUsed;
}

// Reloads from scratch for the project given, which also becomes the current one. A project number
// of 0 or less leaves Rows empty. The three flags choose the kinds of rows, and any exception is
// passed on after the rows read so far are completed.
void TdmProjectControl::LoadControl(int projectID, bool material, bool labourCost, bool otherCost)
{
    Rows.clear();
    FProjectID = projectID;
    StartTransaction();
    if (projectID <= 0)
        return;
    // The rows read before a failure show with their own figures worked out, in their order.
    const auto finish = [this] {
        FSQL->Close();
        for (TProjectControlRow& r : Rows)
            Compute(r);
        // The group digits at the front of SortKey put materials (00) before labour costs (10 or
        // 11), the payment row (20) and other accounts (22). Being stable, the sort keeps rows
        // with equal keys, such as an item's sub-contracted rows, in budget order.
        std::stable_sort(Rows.begin(), Rows.end(), [](const TProjectControlRow& a, const TProjectControlRow& b) {
            return a.SortKey.compare(b.SortKey, Qt::CaseInsensitive) < 0;
        });
    };
    try {
        if (material)
            AddMaterial();
        if (labourCost)
            AddProjectCosts();
        if (otherCost)
            AddOtherCosts();
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

// The purchase figures of an item (of a job, when above 0) in the row's unit.
void TdmProjectControl::PurchaseFigures(TProjectControlRow& r, const QString& itemNo, int jobID)
{
    TIBSQL& q = *FSQL;
    // The document quantities are divided by the row's ratio to reach its unit: 24 pieces at a
    // ratio of 12 show as 2. Amounts need no conversion, and the unit costs are derived from the
    // converted quantities, so UnitRatio must be set before this method is called.
    const Currency ratio = ControlOne(r.UnitRatio);
    r.QtyRequisition = ControlPer(GetProjectRequisitionQty(q, FProjectID, jobID, itemNo).Quantity, ratio);
    const TProjectUsedQuantity ordered = GetProjectOrderQty(q, FProjectID, jobID, itemNo);
    r.QtyPO = ControlPer(ordered.Quantity, ratio);
    r.TotalPO = ordered.Amount;
    r.CostPO = ControlPer(r.TotalPO, r.QtyPO);
    r.QtyRI = ControlPer(GetProjectReceivedQty(q, FProjectID, jobID, itemNo).Quantity, ratio);
    const TProjectUsedQuantity invoiced = GetProjectInvoicedQty(q, FProjectID, jobID, itemNo);
    const TProjectUsedQuantity returned = GetProjectReturnedQty(q, FProjectID, jobID, itemNo);
    // Returns are taken off both quantity and amount before the cost is worked out, so CostPI is
    // the net amount over the net quantity.
    r.QtyPI = ControlPer(invoiced.Quantity - returned.Quantity, ratio);
    r.TotalPI = invoiced.Amount - returned.Amount;
    r.CostPI = ControlPer(r.TotalPI, r.QtyPI);
}

// Makes the material rows in two passes: the budget lines, merged by item where allowed, and then
// items bought outside the budget.
void TdmProjectControl::AddMaterial()
{
    TIBSQL& q = *FSQL;
    struct Line {
        QString ItemNo, Description, Unit;
        Currency Quantity, Ratio, StandardCost;
        int JobId, ItemType;
        bool ToVendor;
    };
    // The lines are copied out first because the figures of each line are queried through the same
    // FSQL, which would end an open cursor.
    std::vector<Line> lines;
    ExecSQLValues(q, QStringLiteral("select b.ITEMNO, b.DETAILDESCRIPTION, b.UNIT, b.QUANTITY, b.UNITRATIO, b.STANDARDCOST, "
                                    "coalesce(b.JOBID, 0), i.ITEMTYPE, coalesce(j.ISTOVENDOR, 0) from PROJECTBUDGETITEM b left join "
                                    "PROJECTJOB j on b.JOBID = j.ID inner join ITEM i on b.ITEMNO = i.ITEMNO where b.ID = ? order by "
                                    "b.SEQ"),
                  {FProjectID});
    for (; !q.Eof(); q.Next())
        lines.push_back({q.Fields(0).AsString(), q.Fields(1).AsString(), q.Fields(2).AsString(), ControlCurrency(q, 3),
                         ControlOne(ControlCurrency(q, 4)), ControlCurrency(q, 5), q.Fields(6).AsInteger(),
                         q.Fields(7).IsNull() ? 0 : q.Fields(7).AsInteger(), q.Fields(8).AsInteger() == 1});
    q.Close();
    // Decides which column of the stock history values the use below: the cost stored on the row
    // under FIFO, otherwise quantity times the average cost.
    const bool fifo = SelectText(q, QStringLiteral("select RESERVED3 from COMPANY")).trimmed().toUpper() == QLatin1String("FIFO");
    // For items not followed through stock history, what was received or invoiced counts as used,
    // whichever quantity is larger, at the net invoiced amount. PurchaseFigures has to run before
    // this.
    const auto usedFromPurchases = [](TProjectControlRow& r) {
        r.QtyInUsed = r.QtyPI > r.QtyRI ? r.QtyPI : r.QtyRI;
        r.TotalUsed = r.TotalPI;
        r.CostInUsed = r.CostPI;
    };
    for (const Line& l : lines) {
        // A later line of the item joins its row, unless either stands for a sub-contracted job.
        TProjectControlRow* found = l.ToVendor ? nullptr : Find(l.ItemNo);
        if (found) {
            TProjectControlRow& r = *found;
            // The row keeps the larger unit. With a row at ratio 12, a line of 24 at ratio 1 adds
            // 24 * 1 / 12 = 2, and the row's unit cost stays as it was.
            if (l.Ratio <= r.UnitRatio) {
                r.QtyRAB += RawRatio({l.Quantity.Raw(), l.Ratio.Raw()}, {r.UnitRatio.Raw()}, TRounding::HalfEven);
            } else {
                // The line has the larger unit, so the row changes over to it. A row of 24 at
                // ratio 1 and cost 10, met by a line of 2 at ratio 12 and standard cost 11,
                // becomes 2 + 24 / 12 = 4 units. The higher cost per base unit wins, 11 against
                // 10, so CostRAB is 132 and TotalRAB later 528.
                const Currency old = r.UnitRatio;
                r.QtyRAB = l.Quantity + RawRatio({r.QtyRAB.Raw(), old.Raw()}, {l.Ratio.Raw()}, TRounding::HalfEven);
                r.Unit = l.Unit;
                const Currency perBase = ControlPer(r.CostRAB, old);
                r.CostRAB = ControlTimes(l.Ratio, perBase > l.StandardCost ? perBase : l.StandardCost);
                // Quantities shrink by old over new ratio while the unit costs below grow by the
                // inverse, so the totals need no change. The old ratio must still be at hand here,
                // which is why UnitRatio is replaced last.
                for (Currency* v : {&r.QtyRequisition, &r.QtyPO, &r.QtyRI, &r.QtyPI, &r.QtyInUsed})
                    *v = RawRatio({v->Raw(), old.Raw()}, {l.Ratio.Raw()}, TRounding::HalfEven);
                for (Currency* v : {&r.CostPO, &r.CostPI, &r.CostInUsed})
                    *v = RawRatio({v->Raw(), l.Ratio.Raw()}, {old.Raw()}, TRounding::HalfEven);
                r.UnitRatio = l.Ratio;
            }
            if (l.ItemType == 1)
                usedFromPurchases(r);
            r.TotalRAB = ControlTimes(r.CostRAB, r.QtyRAB);
            continue;
        }
        TProjectControlRow r;
        r.ItemCostNo = l.ItemNo;
        r.Description = l.Description;
        r.Unit = l.Unit;
        r.UnitRatio = l.Ratio;
        r.QtyRAB = l.Quantity;
        r.CostRAB = ControlTimes(l.Ratio, l.StandardCost);
        r.JobId = l.JobId;
        r.SubContracted = l.ToVendor;
        PurchaseFigures(r, l.ItemNo, l.JobId);
        if (l.ItemType != 0) {
            usedFromPurchases(r);
        } else {
            // What the project's materials in use took out of stock, at the cost of their history.
            Currency quantity, cost;
            ExecSQLValues(q, QStringLiteral("select h.QUANTITY, h.COST, h.COSTAVR from ITEMHIST h inner join MATINUSEDITEM d on "
                                            "d.ITEMHISTID = h.ITEMHISTID inner join MATINUSED m on m.ID = d.ID where m.PROJECTID = ? "
                                            "and d.ITEMNO = ?"),
                          {FProjectID, l.ItemNo});
            for (; !q.Eof(); q.Next()) {
                // Stock taken out has a negative history quantity, so subtracting it gives a
                // positive use. A row of -5 at an average cost of 3 adds 5 to the quantity and 15
                // to the cost.
                const Currency hq = ControlCurrency(q, 0);
                quantity -= hq;
                cost += fifo ? ControlCurrency(q, 1) : -ControlTimes(hq, ControlCurrency(q, 2));
            }
            q.Close();
            r.QtyInUsed = ControlPer(quantity, r.UnitRatio);
            r.TotalUsed = cost;
            r.CostInUsed = ControlPer(r.TotalUsed, r.QtyInUsed);
        }
        r.TotalRAB = ControlTimes(r.CostRAB, r.QtyRAB);
        r.SortKey = QStringLiteral("00") + l.ItemNo.toLower();
        Rows.push_back(r);
    }
    // Non-inventory items bought for the project outside its budget.
    std::vector<std::pair<QString, QString>> outside;
    ExecSQLValues(q, QStringLiteral("select distinct d.ITEMNO, i.ITEMDESCRIPTION from APITMDET d inner join ITEM i on d.ITEMNO = "
                                    "i.ITEMNO and i.ITEMTYPE = 1 where d.PROJECTID = ? and d.JOBID is null and not exists (select "
                                    "ITEMNO from PROJECTBUDGETITEM where ID = ? and ITEMNO = d.ITEMNO)"),
                  {FProjectID, FProjectID});
    for (; !q.Eof(); q.Next())
        outside.emplace_back(q.Fields(0).AsString(), q.Fields(1).AsString());
    q.Close();
    for (const auto& [item, description] : outside) {
        // With no budget line the ratio stays 1 and the budget figures stay zero, so Compute shows
        // such a purchase as an overrun: 5 received give a QtySisa of -5.
        TProjectControlRow r;
        r.ItemCostNo = item;
        r.Description = description;
        PurchaseFigures(r, item, 0);
        usedFromPurchases(r);
        r.SortKey = QStringLiteral("00") + item.toLower();
        Rows.push_back(r);
    }
}

// Makes the labour cost rows in one of two ways. When the project's material in use has cost
// lines, there is a row for each labour cost, with use taken from those lines; otherwise there is
// a row for each expense account, with use taken from journal payments.
void TdmProjectControl::AddProjectCosts()
{
    TIBSQL& q = *FSQL;
    const bool byCost = SelectExists(q, QStringLiteral("select 1 from MATINUSED m inner join MATINUSEDCOST c on m.ID = c.ID where "
                                                       "m.PROJECTID = ?"),
                                     {FProjectID});
    struct Line {
        QString Key, Description;
        Currency Quantity, StandardCost;
        int CostId;
    };
    std::vector<Line> lines;
    if (byCost)
        ExecSQLValues(q, QStringLiteral("select p.PROJECTCOSTNO, p.DESCRIPTION, b.QUANTITY, b.STANDARDCOST, b.COSTID from "
                                        "PROJECTBUDGETCOST b inner join PROJECTCOST p on b.COSTID = p.ID where b.ID = ? order by b.SEQ"),
                      {FProjectID});
    else
        ExecSQLValues(q, QStringLiteral("select g.GLACCOUNT, g.ACCOUNTNAME, b.QUANTITY, b.STANDARDCOST, b.COSTID from "
                                        "PROJECTBUDGETCOST b inner join PROJECTCOST p on b.COSTID = p.ID inner join GLACCNT g on "
                                        "p.EXPENSEACCOUNT = g.GLACCOUNT where b.ID = ? order by b.SEQ"),
                      {FProjectID});
    for (; !q.Eof(); q.Next())
        lines.push_back({q.Fields(0).AsString(), q.Fields(1).AsString(), ControlCurrency(q, 2), ControlCurrency(q, 3),
                         q.Fields(4).IsNull() ? 0 : q.Fields(4).AsInteger()});
    q.Close();
    for (const Line& l : lines) {
        TProjectControlRow* found = nullptr;
        // The group prefix keeps the search off the material rows, whose CostId or number could
        // match by chance. By account, several labour costs that share an expense account fall
        // into one row.
        for (TProjectControlRow& r : Rows)
            if (r.SortKey.startsWith(byCost ? QStringLiteral("10") : QStringLiteral("11")) &&
                (byCost ? r.CostId == l.CostId : r.ItemCostNo == l.Key))
                found = &r;
        const Currency amount = ControlTimes(l.Quantity, l.StandardCost);
        if (found) {
            found->QtyRAB += l.Quantity;
            // The unit cost becomes the weighted average: 2 at 100 and then 3 at 150 give (450 +
            // 200) / 5 = 130. QtyRAB must already include the line and TotalRAB must not yet,
            // since the amount is added here.
            found->CostRAB = ControlPer(amount + found->TotalRAB, found->QtyRAB);
            found->TotalRAB += amount;
            continue;
        }
        TProjectControlRow r;
        r.ItemCostNo = l.Key;
        r.Description = l.Description;
        r.QtyRAB = l.Quantity;
        r.CostRAB = l.StandardCost;
        r.TotalRAB = amount;
        r.CostId = l.CostId;
        if (byCost) {
            Currency quantity, total;
            ExecSQLValues(q, QStringLiteral("select d.QUANTITY, d.STANDARDCOST from MATINUSEDCOST d inner join MATINUSED m on d.ID = "
                                            "m.ID where m.PROJECTID = ? and d.COSTID = ?"),
                          {FProjectID, l.CostId});
            for (; !q.Eof(); q.Next()) {
                quantity += ControlCurrency(q, 0);
                total += ControlTimes(ControlCurrency(q, 0), ControlCurrency(q, 1));
            }
            q.Close();
            // There are no purchase documents behind these costs, so the recorded use fills the
            // invoiced columns as well and both remainders count it.
            r.QtyPI = r.QtyInUsed = quantity;
            r.TotalPI = r.TotalUsed = total;
            r.CostPI = r.CostInUsed = ControlPer(total, quantity);
            r.SortKey = QStringLiteral("10") + l.Key.toLower();
        } else {
            // Here the debits posted to the expense account stand for the use; negative amounts
            // are left out.
            const Currency paid = SelectCurrency(q, QStringLiteral("select coalesce(sum(d.GLAMOUNT), 0) from JVDET d inner join JV j on "
                                                                   "j.JVID = d.JVID where j.TRANSTYPE = 'PRJ' and d.GLACCOUNT = ? and "
                                                                   "d.PROJECTID = ? and d.GLAMOUNT > 0"),
                                                 {l.Key, FProjectID});
            if (paid.Raw() != 0) {
                // A journal amount has no quantity, so it shows as 1 unit costing the whole sum.
                // With nothing paid, quantity and cost both stay zero.
                r.QtyPI = r.QtyInUsed = Currency(1);
                r.CostPI = r.TotalPI = r.TotalUsed = r.CostInUsed = paid;
            }
            r.SortKey = QStringLiteral("11") + l.Key.toLower();
        }
        Rows.push_back(r);
    }
    // The extra row for the project's PDPACCOUNT belongs to the view by labour cost; by account,
    // the payments are already in the rows above.
    if (!byCost || lines.empty())
        return;
    const QString pdp = SelectText(q, QStringLiteral("select PDPACCOUNT from PROJECT where PROJECTID = ?"), {FProjectID});
    if (pdp.trimmed().isEmpty())
        return;
    TProjectControlRow r;
    r.ItemCostNo = pdp;
    r.Description = MatInUsedText::EXPENSE_PAYMENT_ROW.Text();
    // Unlike the sum by expense account, this one takes both signs, so the row shows the net
    // movement of the account.
    const Currency paid = SelectCurrency(q, QStringLiteral("select coalesce(sum(d.GLAMOUNT), 0) from JVDET d inner join JV j on j.JVID "
                                                           "= d.JVID where j.TRANSTYPE = 'PRJ' and d.GLACCOUNT = ? and d.PROJECTID = ?"),
                                         {pdp, FProjectID});
    if (paid.Raw() != 0) {
        r.QtyPI = r.QtyInUsed = Currency(1);
        r.CostPI = r.TotalPI = r.TotalUsed = r.CostInUsed = paid;
    }
    r.SortKey = QStringLiteral("20") + pdp.toLower();
    Rows.push_back(r);
}

// Adds a row for each account with journal lines of the project that come from the general ledger.
// PRJ vouchers are excluded because AddProjectCosts reads those. The condition on ACCOUNTTYPE also
// drops lines whose account is not found, in spite of the left join.
void TdmProjectControl::AddOtherCosts()
{
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("select g.GLACCOUNT, g.ACCOUNTNAME, sum(d.GLAMOUNT) from JVDET d inner join JV j on d.JVID = j.JVID "
                                    "and j.SOURCE = 'GL' and j.TRANSTYPE <> 'PRJ' left join GLACCNT g on g.GLACCOUNT = d.GLACCOUNT "
                                    "where d.PROJECTID = ? and g.ACCOUNTTYPE in (19, 20, 18, 10) group by g.GLACCOUNT, g.ACCOUNTNAME"),
                  {FProjectID});
    for (; !q.Eof(); q.Next()) {
        TProjectControlRow r;
        r.ItemCostNo = q.Fields(0).AsString();
        r.Description = q.Fields(1).AsString();
        r.CostId = -1;
        // These accounts have no budget and no quantity, so an amount of 500 leaves Compute with a
        // TotalSisa and TotalBalance of -500.
        r.CostPI = r.TotalPI = r.TotalUsed = r.CostInUsed = ControlCurrency(q, 2);
        r.SortKey = QStringLiteral("22") + r.ItemCostNo.toLower();
        Rows.push_back(r);
    }
    q.Close();
}
