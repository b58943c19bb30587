/*
 * Recomputes the stored status and last activity date of work-order lines from the releases and
 * results booked on them. Callers note lines with AddLine, then run UpdateAll, which hands each
 * noted pair to UpdateLine. That method reads the latest date, the stored row and, unless the line
 * is closed, its completeness, and writes only when something differs. Everything runs on the one
 * query object passed in, so each step closes its result before the next statement is set.
 * UpdateAll leaves the list filled; Clear empties it.
 */
#include "manufacturing/UpdateWODet.h"

#include "fb/IBSQL.h"
#include "rtl/Currency.h"
#include "rtl/SysUtils.h"

namespace {
TDateTime NoDate() { return EncodeDate(1900, 1, 1); }

// Gives -1 both for a line that does not exist and for one without a work order, so callers can't
// tell the two apart.
int WorkOrderOfLine(TIBSQL& q, int lineID)
{
    q.Close();
    q.SetSQLText(QStringLiteral("select WOId from WODet where Id = :ID"));
    q.ParamByName(QStringLiteral("ID")).SetAsInteger(lineID);
    q.ExecQuery();
    const int id = q.Eof() || q.Fields(0).IsNull() ? -1 : q.Fields(0).AsInteger();
    q.Close();
    return id;
}

// Runs the statement the caller has already set up in q with its parameters. A maximum over no
// rows comes back as one row holding null, which leaves the given date unchanged.
TDateTime LaterOf(TIBSQL& q, TDateTime date)
{
    q.ExecQuery();
    if (!q.Eof() && !q.Fields(0).IsNull() && q.Fields(0).AsDateTime() > date)
        date = q.Fields(0).AsDateTime();
    q.Close();
    return date;
}
} // namespace

void TUpdateWODet::AddLine(int workOrderID, int lineID)
{
    if (lineID == -1)
        return;
    // The pair is kept as text, such as "12;345", so that a plain text comparison finds a
    // duplicate; UpdateAll splits it at the semicolon again.
    const QString entry = QStringLiteral("%1;%2").arg(workOrderID).arg(lineID);
    if (!FLines.contains(entry))
        FLines << entry;
}

void TUpdateWODet::UpdateAll(TIBSQL& q)
{
    for (const QString& entry : FLines) {
        const QStringList parts = entry.split(u';');
        UpdateLine(q, parts.value(0).toInt(), parts.value(1).toInt());
    }
}

TDateTime TUpdateWODet::GetLastActivityDate(TIBSQL& q, int workOrderID, int lineID)
{
    if (workOrderID < 0)
        workOrderID = WorkOrderOfLine(q, lineID);
    TDateTime date = NoDate();
    q.Close();
    q.SetSQLText(QStringLiteral("select max(m.ResultDate) MaxDate from ProdResult m inner join ProdResultDet d on m.Id = "
                                "d.Id where m.WOId = :WOID and d.WODetId = :WODETID"));
    q.ParamByName(QStringLiteral("WOID")).SetAsInteger(workOrderID);
    q.ParamByName(QStringLiteral("WODETID")).SetAsInteger(lineID);
    date = LaterOf(q, date);
    // The release date is kept as text by older files: it is read as a date.
    q.SetSQLText(QStringLiteral("select max(cast(m.ReleaseDate as date)) MaxDate from MatRls m inner join MatRlsDet d on "
                                "m.Id = d.Id where m.WOId = :WOID and d.WODetId = :WODETID"));
    q.ParamByName(QStringLiteral("WOID")).SetAsInteger(workOrderID);
    q.ParamByName(QStringLiteral("WODETID")).SetAsInteger(lineID);
    return LaterOf(q, date);
}

// The portions are checked first, and the materials only when these reach 100. A line without
// planned materials is then complete, because the loop over them never runs.
bool TUpdateWODet::IsLineComplete(TIBSQL& q, int lineID)
{
    const int workOrderID = WorkOrderOfLine(q, lineID);
    q.SetSQLText(QStringLiteral("select sum(d.Portion) PortionTot from ProdResult m inner join ProdResultDet d on m.Id = "
                                "d.Id where m.WOId = :WOID and d.WODetId = :WODETID"));
    q.ParamByName(QStringLiteral("WOID")).SetAsInteger(workOrderID);
    q.ParamByName(QStringLiteral("WODETID")).SetAsInteger(lineID);
    q.ExecQuery();
    const Currency portion = q.Eof() || q.Fields(0).IsNull() ? Currency() : q.Fields(0).AsCurrency();
    q.Close();
    if (portion < Currency(100))
        return false;
    // Planned and released quantities in base units, exact; a unit ratio of 0 counts as 1.
    q.SetSQLText(QStringLiteral(
        "select m.ItemNo, m.Quantity * iif(coalesce(m.UnitRatio, 0) = 0, 1, m.UnitRatio) QtyWO, "
        "(select sum(coalesce(dr.Quantity, 0) * iif(coalesce(dr.UnitRatio, 0) = 0, 1, dr.UnitRatio)) from MatRls mr "
        "inner join MatRlsDet dr on mr.Id = dr.Id and dr.ItemNo = m.ItemNo and dr.WOSeq = m.Seq "
        "where mr.WOId = :WOID and dr.WODetId = :WODETID) QtyRelease from WODetMat m where m.WODetId = :LINEID"));
    q.ParamByName(QStringLiteral("WOID")).SetAsInteger(workOrderID);
    q.ParamByName(QStringLiteral("WODETID")).SetAsInteger(lineID);
    q.ParamByName(QStringLiteral("LINEID")).SetAsInteger(lineID);
    bool complete = true;
    // Stops at the first material released short. Two boxes planned at a ratio of 12 need 24 base
    // units, so 24 single pieces released fulfil them; a material with no release has a null sum,
    // counted as 0.
    for (q.ExecQuery(); !q.Eof() && complete; q.Next()) {
        const Currency planned = q.Fields(1).IsNull() ? Currency() : q.Fields(1).AsCurrency();
        const Currency released = q.Fields(2).IsNull() ? Currency() : q.Fields(2).AsCurrency();
        complete = released >= planned;
    }
    q.Close();
    return complete;
}

void TUpdateWODet::UpdateLine(TIBSQL& q, int workOrderID, int lineID)
{
    const TDateTime date = GetLastActivityDate(q, workOrderID, lineID);
    q.Close();
    q.SetSQLText(QStringLiteral("select MaxDate, Status from WODet where Id = :ID"));
    q.ParamByName(QStringLiteral("ID")).SetAsInteger(lineID);
    q.ExecQuery();
    if (q.Eof()) {
        q.Close();
        return;
    }
    const TDateTime stored = q.Fields(0).IsNull() ? NoDate() : q.Fields(0).AsDateTime();
    const int storedStatus = q.Fields(1).IsNull() ? 0 : q.Fields(1).AsInteger();
    q.Close();
    // A closed line keeps its 2 without the completeness queries being run; any other line is
    // judged afresh and can also go back from 1 to 0.
    const int status = storedStatus == 2 ? 2 : (IsLineComplete(q, lineID) ? 1 : 0);
    // A null status was read as 0 and a null date as 1 January 1900, so an untouched line with
    // nulls is not rewritten.
    if (status == storedStatus && date == stored)
        return;
    q.SetSQLText(QStringLiteral("update WODet set Status = :STATUS, MaxDate = :MAXDATE where Id = :ID"));
    q.ParamByName(QStringLiteral("STATUS")).SetAsInteger(status);
    q.ParamByName(QStringLiteral("MAXDATE")).SetAsDate(date);
    q.ParamByName(QStringLiteral("ID")).SetAsInteger(lineID);
    q.ExecQuery();
    q.Close();
}
