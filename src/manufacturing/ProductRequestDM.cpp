/*
 * Turns planning documents into an in-memory table with one row per item and one field per family
 * and period. Refresh does the whole build: periods first, then a field for each family and period
 * number, then the item rows, and last the quantities through LoadFamilies. EventAlert enters at
 * that last step alone, so it relies on the periods, fields and rows of the preceding Refresh. A
 * field name such as ORDER3 is the key that ties the fields, the sums and the periods together, so
 * the numbering must be the same in all of them.
 */
#include "manufacturing/ProductRequestDM.h"

#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "manufacturing/ProductionReader.h"

#include <QtCore/QHash>

namespace {

// A line's quantity in base units, rounded once (a ratio of 0 or none counts as 1).
QString ScheduleQuantity(const char* alias)
{
    // Both a null and a zero ratio end as 1: nullif turns 0 into null and coalesce turns null into
    // 1. A quantity of 2.5 with a ratio of 12 gives 30.0000. The alias is pasted into the SQL
    // text, so it must be the table alias used by the statement.
    return QStringLiteral("cast(%1.QUANTITY * coalesce(nullif(%1.UNITRATIO, 0), 1) as numeric(18,4))").arg(QLatin1String(alias));
}

// What each family reads: item, date, quantity (and for work orders the sales order).
QString ScheduleStatement(int mode, const QString& family)
{
    // The mode has to be tested together with the family, because ORDER exists in both modes and
    // reads sales orders here but purchase orders in the last statement. All statements return
    // item, date and quantity as columns 0 to 2 and take the from and to dates as their two
    // parameters; LoadFamilies reads and binds by position.
    if (mode == 2 && family == QLatin1String("ORDER"))
        return QStringLiteral("select d.ITEMNO, cast(s.ESTSHIPDATE as date), %1 from SO s join SODET d on d.SOID = s.SOID "
                              "where cast(s.ESTSHIPDATE as date) between ? and ?")
            .arg(ScheduleQuantity("d"));
    // One statement serves two families: for PRODORDER %2 becomes "not", giving "is not null", and
    // for PRODUCTION it is empty, giving "is null". A work order line therefore falls into exactly
    // one of them.
    if (mode == 2)
        return QStringLiteral("select d.ITEMNO, cast(s.EXPECTEDDATE as date), %1, d.SOID from WO s join WODET d on d.WOID = s.ID "
                              "where cast(s.EXPECTEDDATE as date) between ? and ? and d.ITEMNO is not null and d.SOID is %2 null")
            .arg(ScheduleQuantity("d"), family == QLatin1String("PRODORDER") ? QStringLiteral("not") : QString());
    // The quantity and the unit ratio come from the material line, not from the product line it
    // belongs to.
    if (family == QLatin1String("REQUEST"))
        return QStringLiteral("select m.ITEMNO, cast(w.WODATE as date), %1 from WO w join WODET d on d.WOID = w.ID join WODETMAT m "
                              "on m.WODETID = d.ID where cast(w.WODATE as date) between ? and ?")
            .arg(ScheduleQuantity("m"));
    return QStringLiteral("select d.ITEMNO, coalesce(p.EXPECTED, p.PODATE), %1 from PO p join PODET d on d.POID = p.POID "
                          "where coalesce(p.EXPECTED, p.PODATE) between ? and ?")
        .arg(ScheduleQuantity("d"));
}

} // namespace

// Any mode other than 2 is stored as 1, so the later tests need only tell 2 from the rest.
TdmProductRequest::TdmProductRequest(QObject* owner, TIBDatabase* database, int mode)
    : TAnchestorDataModule(owner), FDatabase(database), FMode(mode == 2 ? 2 : 1), FReader(std::make_unique<TProductionReader>(database))
{
    // The range starts as the first of the current month up to today. The fields are set directly
    // rather than through the setters, so nothing is read before Connect or Refresh.
    const QDate today = QDate::currentDate();
    FDateTo = TDateTime::FromQDate(today);
    FDateFrom = TDateTime::FromQDate(QDate(today.year(), today.month(), 1));
    // The structure of the period table is fixed here once; only its rows change with the range,
    // unlike tblRequest, whose fields depend on the number of periods.
    tblPeriode.AddField(QStringLiteral("Seq"), TFieldType::ftInteger);
    tblPeriode.AddField(QStringLiteral("StartDate"), TFieldType::ftDateTime);
    tblPeriode.AddField(QStringLiteral("ToDate"), TFieldType::ftDateTime);
}

// Defined here because the header only forward-declares TProductionReader, and unique_ptr needs
// the complete type to delete it.
TdmProductRequest::~TdmProductRequest() = default;

QStringList TdmProductRequest::Families() const
{
    // The order here is also the order of the fields within a period and of the statements in a
    // full load.
    return FMode == 2 ? QStringList{QStringLiteral("ORDER"), QStringLiteral("PRODORDER"), QStringLiteral("PRODUCTION")}
                      : QStringList{QStringLiteral("REQUEST"), QStringLiteral("ORDER")};
}

void TdmProductRequest::SetDateFrom(TDateTime v)
{
    if (v == FDateFrom)
        return;
    // The value is stored before Refresh, which reads the range from the members.
    FDateFrom = v;
    Refresh();
}

void TdmProductRequest::SetDateTo(TDateTime v)
{
    if (v == FDateTo)
        return;
    FDateTo = v;
    Refresh();
}

void TdmProductRequest::SetPeriodType(int v)
{
    if (v == FPeriodType)
        return;
    // A value of 1 means months; BuildPeriods takes any other value as weeks.
    FPeriodType = v;
    Refresh();
}

void TdmProductRequest::Connect(bool followEvents)
{
    // The names must match, in upper case, those compared in EventAlert; any other name would be
    // ignored there.
    if (followEvents)
        FReader->FollowEvents({QStringLiteral("PURCHASE_ORDER"), QStringLiteral("SALES_ORDER"), QStringLiteral("WORK_ORDER")},
                              [this](const QString& name) { EventAlert(name); });
    Refresh();
}

void TdmProductRequest::BuildPeriods()
{
    // FPeriods and tblPeriode are filled side by side, so Seq is the position in the vector plus
    // one. PeriodOf searches the vector, while the form reads the table.
    FPeriods.clear();
    tblPeriode.Close();
    tblPeriode.Open();
    const QDate last = FDateTo.ToQDate();
    // An invalid start date, or one after the end, gives no periods and so no quantity fields. For
    // weeks, a Wednesday start (3) adds 3 days to reach Saturday, a Sunday (7 % 7 = 0) adds 6, and
    // a Saturday adds none and is a period of one day.
    for (QDate s = FDateFrom.ToQDate(); s.isValid() && s <= last;) {
        // A week ends on Saturday (Qt counts Monday 1 to Sunday 7).
        QDate e = FPeriodType == 1 ? QDate(s.year(), s.month(), s.daysInMonth()) : s.addDays(6 - (s.dayOfWeek() % 7));
        // The last period is cut at the end of the range, so it may be shorter than a week or
        // month, as may the first.
        if (e > last)
            e = last;
        FPeriods.emplace_back(s, e);
        tblPeriode.Append();
        tblPeriode.FieldByName(QStringLiteral("Seq"))->SetAsInteger(int(FPeriods.size()));
        tblPeriode.FieldByName(QStringLiteral("StartDate"))->SetAsDateTime(TDateTime::FromQDate(s));
        tblPeriode.FieldByName(QStringLiteral("ToDate"))->SetAsDateTime(TDateTime::FromQDate(e));
        tblPeriode.Post();
        // Starting the day after the previous end leaves neither gap nor overlap, so a date in the
        // range belongs to exactly one period.
        s = e.addDays(1);
    }
    tblPeriode.First();
}

int TdmProductRequest::PeriodOf(const QDate& date) const
{
    // Returns the number from 1 that is used in the field names; 0 means the date lies in no
    // period.
    for (size_t i = 0; i < FPeriods.size(); ++i)
        if (FPeriods[i].first <= date && date <= FPeriods[i].second)
            return int(i) + 1;
    return 0;
}

void TdmProductRequest::Refresh()
{
    // Must be matched by EnableControls on both the normal and the failing path, or the attached
    // controls would stay frozen.
    tblRequest.DisableControls();
    try {
        tblRequest.Close();
        tblRequest.ClearFields();
        tblRequest.AddField(QStringLiteral("ITEMNO"), TFieldType::ftString, 30);
        tblRequest.AddField(QStringLiteral("ITEMDESCRIPTION"), TFieldType::ftString, 240);
        // Has to come before the period fields are added, since the number of periods decides how
        // many there are, and the fields have to be complete before the table is opened.
        BuildPeriods();
        if (OnProgress)
            OnProgress(*this);
        for (size_t n = 1; n <= FPeriods.size(); ++n)
            for (const QString& family : Families()) {
                TField* f = tblRequest.AddField(family + QString::number(n), TFieldType::ftBCD, 4);
                f->SetDisplayFormat(QStringLiteral("#,##0.####"));
                f->SetEditFormat(QStringLiteral("###0.####"));
            }
        if (OnProgress)
            OnProgress(*this);
        tblRequest.Open();
        // Only leaf items are listed, those that no other item names as its parent.
        FReader->Read([&](TIBSQL& q) {
        ExecSQLValues(q, QStringLiteral("select i.ITEMNO, i.ITEMDESCRIPTION from ITEM i where i.ITEMTYPE = 0 and i.INVENTORYGROUP in (%1) "
                                            "and not exists (select 1 from ITEM c where c.PARENTITEM = i.ITEMNO) order by i.ITEMNO")
                                 .arg(FMode == 2 ? QStringLiteral("2, 3") : QStringLiteral("0, 1, 2")));
        for (; !q.Eof(); q.Next()) {
            tblRequest.Append();
            tblRequest.FieldByName(QStringLiteral("ITEMNO"))->SetAsString(q.Fields(0).AsString());
            tblRequest.FieldByName(QStringLiteral("ITEMDESCRIPTION"))->SetAsString(q.Fields(1).AsString());
            tblRequest.Post();
        }
        });
        if (OnProgress)
            OnProgress(*this);
        // Needs the item rows already in place, because it fills rows and adds none.
        LoadFamilies(Families());
        if (OnAfterLoad)
            OnAfterLoad(*this);
    } catch (...) {
        // The failure may have come before the table was opened or any row was added, so both are
        // checked before moving the cursor.
        if (tblRequest.Active() && !tblRequest.IsEmpty())
            tblRequest.First();
        tblRequest.EnableControls();
        throw;
    }
    if (!tblRequest.IsEmpty())
        tblRequest.First();
    tblRequest.EnableControls();
}

void TdmProductRequest::LoadFamilies(const QStringList& families)
{
    // Per family, item and period the sum of the lines.
    QHash<QString, QHash<QString, Currency>> sums;
    // The items listed, and per item and family how many lines were read: the progress steps once
    // per line of a listed item, and once for an item and family without any.
    QHash<QString, QHash<QString, int>> lines;
    // First of three passes: note the listed items, sum the document lines in memory, then write
    // the sums into the rows. As nothing is written until all families have been read, a failing
    // read leaves the rows as they were.
    for (tblRequest.First(); !tblRequest.Eof(); tblRequest.Next())
        lines.insert(tblRequest.FieldByName(QStringLiteral("ITEMNO"))->AsString(), {});
    FReader->Read([&](TIBSQL& q) {
        for (const QString& family : families) {
            ExecSQLValues(q, ScheduleStatement(FMode, family), {FDateFrom.ToQDate(), FDateTo.ToQDate()});
            for (; !q.Eof(); q.Next()) {
                const QString item = q.Fields(0).AsString();
                const int period = PeriodOf(q.Fields(1).AsDateTime().ToQDate());
                // Two lines of 5 and 3 for one item in period 2 of ORDER add up to 8 under the key
                // ORDER2. Items that are not listed are summed too, but no row picks them up.
                if (period > 0)
                    sums[item][family + QString::number(period)] += q.Fields(2).AsCurrency();
                auto listed = lines.find(item);
                if (listed == lines.end())
                    continue;
                ++(*listed)[family];
                if (OnProgress)
                    OnProgress(*this);
            }
            q.Close();
        }
    });
    for (tblRequest.First(); !tblRequest.Eof(); tblRequest.Next()) {
        const QString item = tblRequest.FieldByName(QStringLiteral("ITEMNO"))->AsString();
        const QHash<QString, Currency> row = sums.value(item);
        tblRequest.Edit();
        for (size_t n = 1; n <= FPeriods.size(); ++n)
            for (const QString& family : families) {
                // Each field of the given families is written, also when the item has no sum: the
                // default value then replaces the earlier one, so the quantity of a removed
                // document does not linger.
                const QString field = family + QString::number(n);
                tblRequest.FieldByName(field)->SetAsCurrency(row.value(field));
            }
        tblRequest.Post();
        for (const QString& family : families)
            if (lines.value(item).value(family) == 0 && OnProgress)
                OnProgress(*this);
    }
}

void TdmProductRequest::EventAlert(const QString& eventName)
{
    // Without rows there is nothing to bring up to date; the next Refresh reads everything anyway.
    if (!tblRequest.Active() || tblRequest.IsEmpty())
        return;
    QStringList families;
    const QString name = eventName.toUpper();
    // A purchase order matters only in mode 1 and a sales order only in mode 2, though both fill
    // the family ORDER. A work order concerns both modes, with different families.
    if (name == QLatin1String("PURCHASE_ORDER") && FMode == 1)
        families << QStringLiteral("ORDER");
    else if (name == QLatin1String("SALES_ORDER") && FMode == 2)
        families << QStringLiteral("ORDER");
    else if (name == QLatin1String("WORK_ORDER"))
        families = FMode == 2 ? QStringList{QStringLiteral("PRODORDER"), QStringLiteral("PRODUCTION")} : QStringList{QStringLiteral("REQUEST")};
    if (families.isEmpty())
        return;
    // LoadFamilies runs the cursor to the end of the table, so the current item is remembered and
    // located again before the controls are enabled, on failure as well. Periods and item rows are
    // left alone here: an item added since the last Refresh does not appear.
    const QString kept = tblRequest.FieldByName(QStringLiteral("ITEMNO"))->AsString();
    tblRequest.DisableControls();
    try {
        LoadFamilies(families);
    } catch (...) {
        tblRequest.Locate(QStringLiteral("ITEMNO"), Variant(kept));
        tblRequest.EnableControls();
        throw;
    }
    tblRequest.Locate(QStringLiteral("ITEMNO"), Variant(kept));
    tblRequest.EnableControls();
}
