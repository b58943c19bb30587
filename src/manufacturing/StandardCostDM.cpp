/*
 * Gives the shared adjustment module its two kinds: one sets standard costs of items, the other
 * rates per hour of conversion costs. Each constructor hands the base class the names of its
 * tables, columns, key query and event, and the overrides add the SQL, helper objects and texts
 * that differ. A line starts as a bare number; FillLine looks up the rest, and InsertLine writes a
 * few columns of the filled line under the adjustment's key FId. Both versions of FillLine run
 * their reads on the one query from Scratch(), so a result is copied into the line before the next
 * statement replaces it.
 */
#include "manufacturing/StandardCostDM.h"

#include "core/ActivityNumber.h"
#include "core/PostAudit.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityItem.h"
#include "core/UtilityLookup.h"
#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "manufacturing/ManufactureText.h"
#include "posting/GLAccntUpdateUnit.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <QtCore/QVariant>

using namespace ProjectResourceString;

namespace {

// Goes to the base class as the last entry of the item adjustment's list; the conversion
// adjustment passes 0 in that place.
constexpr int ItemStdCostHistoryType = 160;

// A NULL amount counts as zero, so an item or cost without a default standard cost reads as 0 and
// does not fail.
Currency LineAmount(TIBSQL& q, int i) { return q.Fields(i).IsNull() ? Currency() : q.Fields(i).AsCurrency(); }

// Joins two column titles with the word for "or" and puts them into the message for an empty
// field, so one text names both.
QString NothingEnteredMessage()
{
    return Format(MSG_ERROR_EMPTY.Text(), {STR_STANDARDCOST.Text() + QLatin1Char(' ') + STR_OR.Text() + QLatin1Char(' ') +
                                               STR_ADJPRICE_COL3_TITLE.Text()});
}

} // namespace

// ------------------------------------------------------------------ items

TdmItemStandardCost::TdmItemStandardCost(QObject* owner, bool listMode, int userID, int id, TIBTransaction* transaction,
                                         TIBDatabase* database)
    : TStdCostAdjustmentDM(owner, listMode, userID, id, transaction, database,
                           {"ITEMSTANDARDCOST", "ITEMSTANDARDCOSTDET", "STDCOSTADJNO", "STDCOSTADJDATE",
                            "select StdCostID from Get_ItemStdCostID", "ITEMSTDCOSTCURRENCYRATE", "ITEMSTDCOSTID",
                            "ITEM_STANDARDCOST", "select STDCOSTC, STDCOSTE, STDCOSTD from USERS where USERID = ?",
                            "IE_STANDARDCOST", ItemStdCostHistoryType})
{
}

// Refuses the numbers 0 and -1 for an item. The comparison is on the whole text, so 01 or 10 pass.
void TdmItemStandardCost::CheckLineNumber(const QString& number) const
{
    if (number == QLatin1String("0") || number == QLatin1String("-1"))
        throw Exception(Format(MSG_CANNOTUSED.Text(), {STR_ITEM.Text() + QStringLiteral(" \"") + number + QLatin1Char('"')}));
}

// Takes the line's number and fills in everything else. Up to three selects are tried, and each
// must return the same six columns in the same order, because the fields are read by position
// below whichever select found the row.
void TdmItemStandardCost::FillLine(TStdCostLine& line)
{
    TIBSQL& q = Scratch();
    // An unknown number is refused before the larger reads. The query is closed on this path too,
    // since it is shared and would otherwise stay open after the exception.
    if (!SelectItemByNo(q, line.Number)) {
        q.Close();
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {line.Number}));
    }
    q.Close();
    const QString columns = QStringLiteral("d.ID, d.STANDARDCOST, i.ITEMDESCRIPTION, i.SUSPENDED, i.DEFSTANDARDCOST, i.ITEMTYPE");
    // The item's line in this adjustment, else in the adjustment in force at its effective date,
    // else the item alone.
    ExecSQLValues(q, QStringLiteral("select first 1 %1 from ITEMSTANDARDCOSTDET d join ITEM i on i.ITEMNO = d.ITEMNO where "
                                    "d.ID = ? and d.ITEMNO = ?")
                         .arg(columns),
                  {FId, line.Number});
    // The effective date decides which adjustment is in force, so a line filled before the date
    // changes may propose another cost than one filled afterwards.
    if (q.Eof()) {
        q.Close();
        ExecSQLValues(q, QStringLiteral("select first 1 %1 from ITEMSTANDARDCOSTDET d join ITEM i on i.ITEMNO = d.ITEMNO where "
                                        "d.ID = (select ID from GET_LASTSTANDARDCOSTEEID(?, ?)) and d.ITEMNO = ?")
                             .arg(columns),
                      {QVariant::fromValue(EffectiveDate), line.Number, line.Number});
    }
    // The casts give this select the column types of the other two. An item that reaches it starts
    // with a new cost of 0; its default cost goes to DefaultStdCost and is not proposed.
    if (q.Eof()) {
        q.Close();
        ExecSQLValues(q, QStringLiteral("select cast(0 as integer), cast(0 as numeric(18,4)), i.ITEMDESCRIPTION, i.SUSPENDED, "
                                        "i.DEFSTANDARDCOST, i.ITEMTYPE from ITEM i where i.ITEMNO = ?"),
                      {line.Number});
    }
    if (q.Eof()) {
        q.Close();
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {line.Number}));
    }
    // The last select returns 0 as the key, which sets the flag; a row taken from the adjustment
    // in force brings that adjustment's key and leaves it unset. Id is this adjustment's key
    // whichever row was read.
    line.IsInsert = q.Fields(0).AsInteger() == 0;
    line.Id = FId;
    line.StandardCost = LineAmount(q, 1);
    line.Description = q.Fields(2).AsString();
    // A NULL flag means not suspended.
    line.Suspended = !q.Fields(3).IsNull() && q.Fields(3).AsInteger() == 1;
    line.DefaultStdCost = LineAmount(q, 4);
    // A missing type becomes 0 and is thus treated as an inventory item. It is copied out before
    // the close because the cost lookup below uses the same query.
    const int type = q.Fields(5).IsNull() ? 0 : q.Fields(5).AsInteger();
    q.Close();
    // Only an inventory item has an actual cost (its last cost by the company's costing method).
    line.ActualCost = type != 0 ? Currency() : GetItemLastCost(q, line.Number);
    q.Close();
    // The previous cost goes by key, not by effective date. If adjustments 3, 5 and 8 hold the
    // item, adjustment 8 shows the cost of 5, even when 5 takes effect later than 8. It can
    // therefore differ from the proposed cost, which goes by date.
    ExecSQLValues(q, QStringLiteral("select first 1 STANDARDCOST from ITEMSTANDARDCOSTDET where ID < ? and ITEMNO = ? "
                                    "order by ID desc"),
                  {FId, line.Number});
    // An item in no earlier adjustment shows its default cost as the last one. An earlier line
    // whose cost is NULL counts as 0 and does not fall back to the default.
    line.LastCost = q.Eof() ? line.DefaultStdCost : LineAmount(q, 0);
    q.Close();
}

QString TdmItemStandardCost::StoredNumbersSql() const
{
    // Takes the adjustment's key as its one parameter and returns item numbers, the form in which
    // FillLine expects a line to be named.
    return QStringLiteral("select ITEMNO from ITEMSTANDARDCOSTDET where ID = ? order by ITEMNO");
}

// Stores just the key, the number and the new cost. Description, last cost, actual cost and
// default are not kept with the line; FillLine looks them up.
void TdmItemStandardCost::InsertLine(TIBSQL& q, const TStdCostLine& line)
{
    ExecSQLValues(q, QStringLiteral("insert into ITEMSTANDARDCOSTDET (ID, ITEMNO, STANDARDCOST) values (?, ?, ?)"),
                  {FId, line.Number, QVariant::fromValue(line.StandardCost)});
}

// Throws only for the case it recognises and otherwise returns, leaving the error to the caller.
// Both words must be in the message: a violation of the same constraint that does not speak of a
// lock is not reported as a conflict. The test depends on the constraint's name in the database.
void TdmItemStandardCost::TellRefusedLine(const std::exception& e, const TStdCostLine& line) const
{
    const QString message = QString::fromUtf8(e.what());
    // Another user holds the item (its row is locked): told naming the item.
    if (message.contains(QLatin1String("FK_ITEMNOSTDCOST"), Qt::CaseInsensitive) &&
        message.contains(QLatin1String("lock"), Qt::CaseInsensitive))
        throw Exception(Format(MSG_LOCKCONFLICT.Text(), {STR_ITEM.Text() + QLatin1Char(' ') + line.Number}));
}

// The three Make methods build a new object at each call and hand its ownership to the caller.
std::unique_ptr<TActivityNumber> TdmItemStandardCost::MakeNumbering() const { return std::make_unique<TActivityNumber_StandardCost>(); }
std::unique_ptr<TPostGL> TdmItemStandardCost::MakeLocker() const { return std::make_unique<TPost_StdCostAdj>(); }
std::unique_ptr<TPostAudit> TdmItemStandardCost::MakeAudit() const { return std::make_unique<TPostAudit_ItemStandardCost>(); }
QString TdmItemStandardCost::ListCaption() const { return ManufactureText::STDCOST_ITEM_LIST.Text(); }
QString TdmItemStandardCost::NewCaption() const { return STR_NEW_STDCOST.Text(); }
QString TdmItemStandardCost::StoredCaption() const { return ManufactureText::STDCOST_ITEM_STORED.Text(); }
QString TdmItemStandardCost::NoLinesText() const { return Format(MSG_ERROR_EMPTY.Text(), {STR_DTDETAIL.Text()}); }
QString TdmItemStandardCost::NothingEnteredText() const { return Format(MSG_ERROR_EMPTY.Text(), {STR_STANDARDCOST.Text()}); }

// ------------------------------------------------------------------ conversion costs

TdmConversionStandardCost::TdmConversionStandardCost(QObject* owner, bool listMode, int userID, int id,
                                                     TIBTransaction* transaction, TIBDatabase* database)
    : TStdCostAdjustmentDM(owner, listMode, userID, id, transaction, database,
                           {"CONVERSIONSTANDARDCOST", "CONVERSIONSTANDARDCOSTDET", "CONVERSIONSTDCOSTNO", "STDCOSTDATE",
                            "select StdCostID from Get_ConversionStdCostID", "CONVSTDCOSTCURRENCYRATE", "CONVSTDCOSTID",
                            "CONVERSION_STANDARDCOST",
                            "select CONVSTDCOSTC, CONVSTDCOSTE, CONVSTDCOSTD from USERS where USERID = ?",
                            "IE_CONVERSIONSTDCOSTNO", 0})
{
}

// Differs from the item version in two ways: a cost new to this adjustment takes its rate from the
// latest earlier adjustment by key, not from the one in force at the effective date, and no actual
// cost is set.
void TdmConversionStandardCost::FillLine(TStdCostLine& line)
{
    TIBSQL& q = Scratch();
    // The cost's line in this adjustment, else the cost alone.
    ExecSQLValues(q, QStringLiteral("select first 1 d.ID, d.COSTID, d.RATEPERHOUR, p.EXPENSENAME, p.SUSPENDED, p.DEFSTANDARDCOST "
                                    "from CONVERSIONSTANDARDCOSTDET d join PRODEXPENSE p on p.EXPENSEID = d.COSTID where "
                                    "d.ID = ? and p.EXPENSENO = ? order by d.ID desc"),
                  {FId, line.Number});
    // The 0 selected as the key marks a cost that has no line in this adjustment yet; its rate of
    // 0 is provisional and may be replaced below.
    if (q.Eof()) {
        q.Close();
        ExecSQLValues(q, QStringLiteral("select cast(0 as integer), p.EXPENSEID, cast(0 as numeric(18,4)), p.EXPENSENAME, "
                                        "p.SUSPENDED, p.DEFSTANDARDCOST from PRODEXPENSE p where p.EXPENSENO = ?"),
                      {line.Number});
    }
    if (q.Eof()) {
        q.Close();
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {line.Number}));
    }
    line.IsInsert = q.Fields(0).AsInteger() == 0;
    line.Id = FId;
    // The lines table refers to the cost by this key, while the user knows it by its number, so
    // the key is kept for the read below and for InsertLine.
    line.CostId = q.Fields(1).AsInteger();
    line.StandardCost = LineAmount(q, 2);
    line.Description = q.Fields(3).AsString();
    line.Suspended = !q.Fields(4).IsNull() && q.Fields(4).AsInteger() == 1;
    line.DefaultStdCost = LineAmount(q, 5);
    q.Close();
    // The previous rate: the cost's line in the latest earlier adjustment by key, which a cost
    // new here also starts from; else the cost's default.
    ExecSQLValues(q, QStringLiteral("select first 1 RATEPERHOUR from CONVERSIONSTANDARDCOSTDET where ID < ? and COSTID = ? "
                                    "order by ID desc"),
                  {FId, line.CostId});
    if (q.Eof()) {
        line.LastCost = line.DefaultStdCost;
    } else {
        line.LastCost = LineAmount(q, 0);
        // A cost with 12.50 in adjustment 4 that is added to adjustment 7 gets 12.50 both as last
        // and as new rate. A line already stored in 7 keeps its own rate. Without an earlier line
        // the new rate stays 0 and just the last cost shows the default.
        if (line.IsInsert)
            line.StandardCost = line.LastCost;
    }
    q.Close();
}

QString TdmConversionStandardCost::StoredNumbersSql() const
{
    // The join turns the stored cost keys back into the numbers that FillLine searches by.
    return QStringLiteral("select p.EXPENSENO from CONVERSIONSTANDARDCOSTDET d join PRODEXPENSE p on p.EXPENSEID = d.COSTID "
                          "where d.ID = ? order by p.EXPENSENO");
}

// Needs the CostId that FillLine set; a line holding just a number cannot be stored.
void TdmConversionStandardCost::InsertLine(TIBSQL& q, const TStdCostLine& line)
{
    ExecSQLValues(q, QStringLiteral("insert into CONVERSIONSTANDARDCOSTDET (ID, COSTID, RATEPERHOUR) values (?, ?, ?)"),
                  {FId, line.CostId, QVariant::fromValue(line.StandardCost)});
}

std::unique_ptr<TActivityNumber> TdmConversionStandardCost::MakeNumbering() const
{
    return std::make_unique<TActivityNumber_ConversionStandardCost>();
}
std::unique_ptr<TPostGL> TdmConversionStandardCost::MakeLocker() const { return std::make_unique<TPost_ConversionStdCost>(); }
std::unique_ptr<TPostAudit> TdmConversionStandardCost::MakeAudit() const
{
    return std::make_unique<TPostAudit_ConversionStandardCost>();
}
QString TdmConversionStandardCost::ListCaption() const { return STR_CONVSTDCOST.Text(); }
QString TdmConversionStandardCost::NewCaption() const { return STR_NEWSTDCONVCOST.Text(); }
QString TdmConversionStandardCost::StoredCaption() const { return STR_CONVSTDCOST.Text(); }
QString TdmConversionStandardCost::NoLinesText() const { return STR_DETAIL_MIN_ONE_DETAIL.Text(); }
QString TdmConversionStandardCost::NothingEnteredText() const { return NothingEnteredMessage(); }
