/*
 * Defines two data-upgrade steps and registers them by class name, so that the upgrade run can
 * make them when needed. One works out the last activity date of work-order lines and stores it
 * where it differs. The other reads the old bills into memory and enters each through the bill
 * module, inside its own savepoint, so that the module's rules apply to the copied data. Both work
 * in the transaction they are given and reach CommitPoint after their last write; the bill step
 * throws before that point when a bill was refused.
 */
#include "manufacturing/ManufacturingUpgradeSteps.h"

#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "core/AnchestorDataModule.h"
#include "core/DatabaseDM.h"
#include "data/DB.h"
#include "manufacturing/BOMDM.h"
#include "manufacturing/UpdateWODet.h"
#include "rtl/Currency.h"
#include "rtl/SysUtils.h"
#include "rtl/Variant.h"
#include "rtl/DateTime.h"

#include <QtCore/QList>
#include <QtCore/QVariantMap>

#include <memory>
#include <tuple>
#include <vector>

TUpgrade_MaxDateWODet::TUpgrade_MaxDateWODet(QProgressBar* progressBar, TIBTransaction* transaction,
                                             TIBDatabase* database)
    : TUpgrade_NoInitialize(progressBar, transaction, database)
{
    FSectionName = QStringLiteral("UpgradeMaxDateWODet");
}

// Gathers the affected work orders first, then goes through the lines of each order and compares
// the stored MaxDate with the last activity date. Running it again changes nothing, since a date
// that already matches is not written.
void TUpgrade_MaxDateWODet::DoUpgrade()
{
    // The work orders of releases and results written without their work-order line.
    QList<int> orders;
    // Each query removes its own duplicates; the contains test below removes those between the
    // two, so an order with both a release and a result is handled once.
    for (const char* sql : {"select distinct WOId from MatRls where WODetId is null and WOId is not null",
                            "select distinct WOId from ProdResult where WODetId is null and WOId is not null"}) {
        StepIt();
        ExecSQLValues(*FQuery, QString::fromLatin1(sql));
        for (; !FQuery->Eof(); FQuery->Next())
            if (!orders.contains(FQuery->Fields(0).AsInteger()))
                orders << FQuery->Fields(0).AsInteger();
        FQuery->Close();
        StepIt();
    }
    for (int order : orders) {
        // The lines are copied out before any date is worked out, because GetLastActivityDate runs
        // on the same FQuery and would end a cursor still being read.
        std::vector<std::tuple<int, bool, TDateTime>> lines; // line, has a date, its date
        ExecSQLValues(*FQuery, QStringLiteral("select Id, MaxDate from WODet where WOId = ? order by Id"), {order});
        for (; !FQuery->Eof(); FQuery->Next())
            lines.emplace_back(FQuery->Fields(0).AsInteger(), !FQuery->Fields(1).IsNull(),
                               FQuery->Fields(1).IsNull() ? TDateTime() : FQuery->Fields(1).AsDateTime());
        FQuery->Close();
        for (const auto& [line, hasDate, stored] : lines) {
            // Only the day counts, so the time is cut off here and from the stored value below.
            const TDateTime last = DateOf(TUpdateWODet::GetLastActivityDate(*FQuery, order, line));
            FQuery->Close();
            // A line without any release or result keeps what it has.
            const bool none = last == EncodeDate(1900, 1, 1);
            // 1 January 1900 stands for no activity. A stored 5 March 14:30 against a last
            // activity on 5 March is equal by day and is not written; a null MaxDate is written
            // whatever the placeholder date in the tuple says.
            if (!none && (!hasDate || DateOf(stored) != last))
                Exec(QStringLiteral("update WODet set MaxDate = ? where Id = ?"), {last.ToQDate(), line});
            StepIt();
        }
    }
    CommitPoint();
}

TUpgrade_BOM::TUpgrade_BOM(QProgressBar* progressBar, TIBTransaction* transaction, TIBDatabase* database)
    : TUpgrade_Data(progressBar, transaction, database)
{
    FSectionName = QStringLiteral("UpgradeBOM");
}

namespace ManufacturingUpgradeDetail {

// The old rows of a statement as column name -> value.
std::vector<QVariantMap> RowsOf(TIBSQL& q, const QString& sql, const QVariantList& values = {})
{
    // Reads the whole result and closes the statement, so the same statement can run other SQL
    // while the caller walks the rows. Names are trimmed and put in upper case, so lookups in a
    // row must use upper case too.
    std::vector<QVariantMap> rows;
    ExecSQLValues(q, sql, values);
    for (; !q.Eof(); q.Next()) {
        QVariantMap row;
        for (int c = 0; c < q.FieldCount(); ++c)
            row.insert(q.Fields(c).Name().trimmed().toUpper(), q.Fields(c).IsNull() ? QVariant() : q.Fields(c).AsVariant());
        rows.push_back(row);
    }
    q.Close();
    return rows;
}

// A missing column and a null both give 0. A value that is not held as a currency is read from its
// text.
Currency CurOf(const QVariantMap& row, const char* column)
{
    const QVariant v = row.value(QLatin1String(column));
    if (v.isNull())
        return Currency();
    if (VarIsCurrency(v))
        return v.value<Currency>();
    return Currency::FromString(v.toString());
}

// A null or missing old value leaves the field alone, so whatever the module put there by default
// stays.
void SetText(TField* f, const QVariantMap& row, const char* column)
{
    const QVariant v = row.value(QLatin1String(column));
    if (!v.isNull())
        f->SetAsString(v.toString());
}

// The unit, its ratio and the quantity as the old line kept them; when the module refuses them
// (a unit the item no longer has), the quantity in base units with a ratio of 1.
void TakeUnitAndQuantity(TDataSet& ds, const QVariantMap& row, const char* quantityColumn, const char* targetColumn)
{
    // Both values are read before the try because the fallback needs them too. An old line of 3
    // with a ratio of 12 is first tried as it stands; if the module refuses it, the line becomes
    // 36 with a ratio of 1. An old ratio of 0 counts as 1, so 3 stays 3.
    const Currency ratio = CurOf(row, "UNITRATIO");
    const Currency quantity = CurOf(row, quantityColumn);
    try {
        SetText(ds.FieldByName(QStringLiteral("UNIT")), row, "UNIT");
        if (ratio.Raw() != 0)
            ds.FieldByName(QStringLiteral("UNITRATIO"))->SetAsCurrency(ratio);
        ds.FieldByName(QLatin1String(targetColumn))->SetAsCurrency(quantity);
    } catch (const Exception&) {
        ds.FieldByName(QStringLiteral("UNITRATIO"))->SetAsCurrency(Currency(1));
        ds.FieldByName(QLatin1String(targetColumn))->SetAsCurrency(quantity * (ratio.Raw() == 0 ? Currency(1) : ratio));
    }
}

} // namespace ManufacturingUpgradeDetail

// Copies the old bills the production tables do not have yet, matched by BOMNO. Every bill is
// tried even after one has failed, so that the log names all refused bills in one run.
void TUpgrade_BOM::DoUpgrade()
{
    using namespace ManufacturingUpgradeDetail;
    // A file without the older tables has nothing to copy.
    if (!SelectExists(*FQuery, QStringLiteral("select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'BOM'")))
        return;
    const std::vector<QVariantMap> bills =
        RowsOf(*FQuery, QStringLiteral("select * from BOM b where not exists (select BomId from ProdBOM where BomNo = "
                                       "b.BomNo) order by b.BomID"));
    if (bills.empty())
        return;
    // The module gets the step's own transaction, so the savepoint around a bill also covers what
    // the module writes.
    TDMPrerequisite p;
    p.Database = FDatabase;
    p.Transaction = FTransaction;
    p.UserID = GetCurrentUserID();
    int failures = 0;
    for (const QVariantMap& bill : bills) {
        const int oldID = bill.value(QStringLiteral("BOMID")).toInt();
        try {
            // The catch sits outside the savepoint: a refused bill takes its header and lines with
            // it, and the loop goes on with the next bill.
            InSavepoint([&] {
                TdmBOM dm(p);
                dm.IsUpgrade = true;
                dm.SetupDataSets();
                // -1 opens a new bill; the old BOMID is used just to find the old lines.
                dm.OpenDocument(-1);
                TDataSet& h = dm.tblBOM;
                for (const char* c : {"BOMNO", "DESCRIPTION", "RESERVED1", "RESERVED2", "RESERVED3", "RESERVED4", "RESERVED5"})
                    SetText(h.FieldByName(QLatin1String(c)), bill, c);
                // Unlike the texts, these flags are written even when null in the old row, as 0.
                for (const char* c : {"SUSPENDED", "BOMISDEFAULT"})
                    h.FieldByName(QLatin1String(c))->SetAsInteger(bill.value(QLatin1String(c)).toInt());
                // The item comes before the unit, because the unit is judged by the item it
                // belongs to.
                SetText(h.FieldByName(QStringLiteral("ITEMNO")), bill, "ITEMNO");
                const Currency ratio = CurOf(bill, "UNITRATIO");
                try {
                    SetText(h.FieldByName(QStringLiteral("UNIT")), bill, "UNIT");
                    if (ratio.Raw() != 0)
                        h.FieldByName(QStringLiteral("UNITRATIO"))->SetAsCurrency(ratio);
                    h.FieldByName(QStringLiteral("MINQTY"))->SetAsCurrency(CurOf(bill, "MINQTY"));
                    h.FieldByName(QStringLiteral("QTYBUILD"))->SetAsCurrency(CurOf(bill, "QTYBUILD"));
                } catch (const Exception&) {
                    // The minimum and the build quantity share one ratio, so both are converted
                    // together: 2 and 5 with a ratio of 12 become 24 and 60 with a ratio of 1.
                    // Converting one alone would leave the two in different units.
                    const Currency r = ratio.Raw() == 0 ? Currency(1) : ratio;
                    h.FieldByName(QStringLiteral("UNITRATIO"))->SetAsCurrency(Currency(1));
                    h.FieldByName(QStringLiteral("MINQTY"))->SetAsCurrency(CurOf(bill, "MINQTY") * r);
                    h.FieldByName(QStringLiteral("QTYBUILD"))->SetAsCurrency(CurOf(bill, "QTYBUILD") * r);
                }
                TDataSet& m = dm.tblBOMMatDet;
                // Copies the numbered columns 1 to 10 of a prefix, passing over those the module's
                // data set does not have and those that are null.
                const auto reserved = [](TDataSet& ds, const QVariantMap& row, const char* prefix) {
                    for (int k = 1; k <= 10; ++k) {
                        const QString c = QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(k);
                        if (ds.FindField(c) && !row.value(c).isNull())
                            ds.FieldByName(c)->SetAsString(row.value(c).toString());
                    }
                };
                for (const QVariantMap& line : RowsOf(*FExecQuery, QStringLiteral("select * from BOMMATDET where BomId = ? "
                                                                                  "order by 1, 2"),
                                                      {oldID})) {
                    m.Append();
                    SetText(m.FieldByName(QStringLiteral("MATERIALNO")), line, "MATERIALNO");
                    TakeUnitAndQuantity(m, line, "MATERIALQTY", "MATERIALQTY");
                    // An old cost is kept when there is one and the module lets the field be
                    // written; otherwise the module's own cost stands.
                    if (!line.value(QStringLiteral("COST")).isNull() && !m.FieldByName(QStringLiteral("COST"))->ReadOnly())
                        m.FieldByName(QStringLiteral("COST"))->SetAsCurrency(CurOf(line, "COST"));
                    reserved(m, line, "ITEMRESERVED");
                    m.Post();
                }
                // An old sub-bill line points at a bill, while the new bill knows materials by
                // item number, so the join fetches the product of that bill and the line becomes a
                // material line for it.
                for (const QVariantMap& line :
                     RowsOf(*FExecQuery, QStringLiteral("select d.*, m.ItemNo as REFFITEMNO from BOMMATBOMDET d inner join BOM "
                                                        "m on d.REFFBOMID = m.BOMID where d.BomId = ?"),
                            {oldID})) {
                    const QString product = line.value(QStringLiteral("REFFITEMNO")).toString();
                    // Done before the line names the product, so the module already finds the item
                    // in group 2 when it handles the number. Items in other groups are left as
                    // they are.
                    Exec(QStringLiteral("update Item i set InventoryGroup = 2 where ItemNo = ? and InventoryGroup = 3"), {product});
                    m.Append();
                    m.FieldByName(QStringLiteral("MATERIALNO"))->SetAsString(product);
                    TakeUnitAndQuantity(m, line, "QUANTITY", "MATERIALQTY");
                    if (!line.value(QStringLiteral("COST")).isNull() && !m.FieldByName(QStringLiteral("COST"))->ReadOnly())
                        m.FieldByName(QStringLiteral("COST"))->SetAsCurrency(CurOf(line, "COST"));
                    reserved(m, line, "ITEMRESERVED");
                    m.Post();
                }
                TDataSet& e = dm.tblBOMProdExpenseDet;
                for (const QVariantMap& line : RowsOf(*FExecQuery, QStringLiteral("select * from BOMProdExpenseDet where "
                                                                                  "BomId = ?"),
                                                      {oldID})) {
                    e.Append();
                    e.FieldByName(QStringLiteral("PRODEXPENSEID"))->SetAsInteger(line.value(QStringLiteral("PRODEXPENSEID")).toInt());
                    e.FieldByName(QStringLiteral("CONVHOUR"))->SetAsCurrency(CurOf(line, "CONVHOUR"));
                    // The cost of a conversion line is the module's: its expense's standard cost.
                    reserved(e, line, "RESERVED");
                    e.Post();
                }
                // In the run's transaction: the run keeps it or undoes it.
                dm.SaveData(false);
            });
        } catch (const Exception& x) {
            // The refusal is kept in the log with the bill's number and the loop goes on; the
            // count decides after the loop whether the step fails.
            FLog << x.Message() + QStringLiteral(";BOMNO=%1").arg(bill.value(QStringLiteral("BOMNO")).toString());
            ++failures;
        }
        StepIt();
    }
    if (failures > 0)
        throw Exception(QStringLiteral("%1 bill(s) of materials could not be copied: the step is undone and runs again at "
                                       "the next opening")
                            .arg(failures));
    // Covers the ordinary material lines as well, which the loop did not regroup, and the
    // materials of bills that were in the production tables before.
    Exec(QStringLiteral("update Item i set InventoryGroup = 2 where InventoryGroup = 3 and exists (select MaterialNo from "
                        "ProdBOMMat where MaterialNo = i.ItemNo)"));
    CommitPoint();
}

void RegisterManufacturingUpgradeSteps()
{
    // The names match what ClassName returns for each step. The functions capture nothing, so a
    // step is built from just the three arguments it is called with.
    RegisterUpgradeStep(QStringLiteral("TUpgrade_BOM"),
                        [](QProgressBar* bar, TIBTransaction* tr, TIBDatabase* db) -> std::unique_ptr<TUpgrade_Data> {
                            return std::make_unique<TUpgrade_BOM>(bar, tr, db);
                        });
    RegisterUpgradeStep(QStringLiteral("TUpgrade_MaxDateWODet"),
                        [](QProgressBar* bar, TIBTransaction* tr, TIBDatabase* db) -> std::unique_ptr<TUpgrade_Data> {
                            return std::make_unique<TUpgrade_MaxDateWODet>(bar, tr, db);
                        });
}
