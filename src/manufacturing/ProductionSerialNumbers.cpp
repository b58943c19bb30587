/*
 * Links document lines to their serial numbers, kept in SNHISTORY under the line's item history
 * id. DefineDataSet and SetLineParams load the numbers of the current line, LineData prepares the
 * entry window for it, and RemoveDocumentNumbers clears those of a whole document. The entry
 * depends on the history id, which LineData has assigned when the line lacks one.
 */
#include "manufacturing/ProductionSerialNumbers.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "core/UtilitySerialNumber.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBSQL.h"
#include "manufacturing/ManufactureItemHistPost.h"
#include "manufacturing/ProductionFields.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <vector>

namespace PRS = ProjectResourceString;
namespace PF = ProductionFields;

namespace ProductionSerialNumbers {

void DefineDataSet(TIBDataSet& ds)
{
    ds.AddField<TIntegerField>(QStringLiteral("ITEMHISTID"));
    ds.AddField<TIntegerField>(QStringLiteral("SNID"));
    PF::Money(ds, "QUANTITY");
    ds.AddField<TIntegerField>(QStringLiteral("SNSIGN"));
    ds.AddField<TStringField>(QStringLiteral("SERIALNUMBER"), 50);
    ds.AddField<TDateField>(QStringLiteral("EXPIREDDATE"));
    ds.AddField<TIntegerField>(QStringLiteral("SNTYPE"));
    // One column list serves both the select and the refresh, so a refreshed row fills the same
    // fields. Number, expiry date and type come from the join and are display only: the statements
    // below write to SNHISTORY alone.
    const QString select = QStringLiteral("select h.ITEMHISTID, h.SNID, h.QUANTITY, h.SNSIGN, s.SERIALNUMBER, s.EXPIREDDATE, s.SNTYPE "
                                          "from SNHISTORY h inner join SERIALNUMBERS s on s.SNID = h.SNID ");
    ds.SetSelectSQL(select + QStringLiteral("where h.ITEMHISTID = :ItemHistID order by h.SNID"));
    ds.SetRefreshSQL(select + QStringLiteral("where h.ITEMHISTID = :ITEMHISTID and h.SNID = :SNID"));
    ds.SetInsertSQL(QStringLiteral("insert into SNHISTORY (ITEMHISTID, SNID, QUANTITY, SNSIGN) values (:ITEMHISTID, :SNID, :QUANTITY, "
                                   ":SNSIGN)"));
    // The OLD_ parameters find the row by its key as it was loaded.
    ds.SetModifySQL(QStringLiteral("update SNHISTORY set QUANTITY = :QUANTITY, SNSIGN = :SNSIGN where ITEMHISTID = :OLD_ITEMHISTID and "
                                   "SNID = :OLD_SNID"));
    ds.SetDeleteSQL(QStringLiteral("delete from SNHISTORY where ITEMHISTID = :OLD_ITEMHISTID and SNID = :OLD_SNID"));
}

void SetLineParams(TIBDataSet& ds, TDataSet& lines)
{
    // A line without its item-history id has no numbers yet (the entry gives it one).
    const TField* hist = lines.FieldByName(QStringLiteral("ITEMHISTID"));
    ds.ParamByName(QStringLiteral("ItemHistID")).SetAsInteger(hist->IsNull() ? -1 : hist->AsInteger());
}

TInsertSNForm_Data LineData(TDataSet& lines, TManufactureItemHistPost& itemHist, TIBTransaction* transaction, int direction)
{
    const QString item = lines.FieldByName(QStringLiteral("ITEMNO"))->AsString();
    if (lines.IsEmpty() && !PF::Editing(lines))
        throw Exception(Format(PRS::MSG_ERROR_UPDATEDATA_1.Text(), {PRS::STR_ITEMNO.Text()}));
    if (item.isEmpty())
        throw Exception(Format(PRS::MSG_ERROR_UPDATEDATA_1.Text(), {PRS::STR_ITEMNO.Text()}));
    if (lines.FieldByName(QStringLiteral("MANAGESN"))->AsInteger() != 1)
        throw Exception(Format(PRS::MSG_ERROR_KEY_VIOLATE_4.Text(), {PRS::STR_SERIALNUMBER.Text()}));
    // The checks come before this step, so a refused line is neither put into edit state nor given
    // an id. The id is then assigned before SNDetail reads it.
    PF::EditIfBrowsing(lines);
    if (lines.FieldByName(QStringLiteral("ITEMHISTID"))->IsNull())
        itemHist.AssignItemHistID();
    TInsertSNForm_Data d;
    d.SNDetail = lines.FieldByName(QStringLiteral("ITEMHISTID"))->AsInteger();
    d.SNTransaction = transaction;
    d.SNItemNo = item;
    d.SNDirection = direction;
    // The quantity is converted to the base unit: 3 boxes with a ratio of 12 give 36 numbers to
    // enter.
    d.BaseQuantity = PF::ValueOf(lines, "QUANTITY") * PF::RatioOf(lines);
    d.CheckOverQuantity = false;
    d.WarnDuplicateSN = direction == 1;
    return d;
}

// Call it while the document's lines still exist, as the history is found through them.
void RemoveDocumentNumbers(TIBSQL& q, const QString& lineTable, int documentID)
{
    struct TOnLine {
        int SNID;
        QString Number;
        Currency Signed;
    };
    std::vector<TOnLine> numbers;
    ExecSQLValues(q, QStringLiteral("select h.SNID, s.SERIALNUMBER, cast(h.QUANTITY * h.SNSIGN as numeric(18,4)) from %1 d join SNHISTORY h "
                                    "on h.ITEMHISTID = d.ITEMHISTID join SERIALNUMBERS s on s.SNID = h.SNID where d.ID = ?")
                         .arg(lineTable),
                  {documentID});
    // The rows are collected first because q is used again by the checks, which would end a loop
    // still reading from it. Signed carries the direction: quantity 5 with sign -1 gives -5.
    for (; !q.Eof(); q.Next())
        numbers.push_back(TOnLine{q.Fields(0).AsInteger(), q.Fields(1).AsString(), q.Fields(2).AsCurrency()});
    q.Close();
    // Every number is checked before the first delete, so a refusal that raises leaves the history
    // whole.
    for (const TOnLine& n : numbers)
        CheckSNDeletable(q, n.SNID, n.Number, n.Signed);
    q.Close();
    DeleteSNHistoryOf(q, lineTable, QStringLiteral("ID"), QString(), documentID);
}

} // namespace ProductionSerialNumbers
