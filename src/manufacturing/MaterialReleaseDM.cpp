/*
 * Runs the material release: a header for a work order, and lines that take items out of a
 * warehouse for its jobs. The constructor ties field events to the methods below, so that an
 * entered item, job or planned material fills in warehouse, unit and open quantity. Quantities are
 * compared in base units, that is quantity times unit ratio. Guard flags keep fields that fill
 * each other from going round in circles. At saving, lines are posted again where needed, stock is
 * checked once more under row locks, and the costs found by BuildJournalLines feed both the
 * journal and the item history, so it must run before PostLedgers.
 */
#include "manufacturing/MaterialReleaseDM.h"

#include "core/LockConflictUnit.h"
#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityLookup.h"
#include "core/UtilityMasterRecord.h"
#include "core/UtilityPeriod.h"
#include "core/UtilityQuery.h"
#include "fb/IBEvents.h"
#include "fb/IBSQL.h"
#include "manufacturing/ManufactureUtility.h"
#include "manufacturing/ProductionFields.h"
#include "manufacturing/ProductionLines.h"
#include "manufacturing/ProductionSerialNumbers.h"
#include "manufacturing/ProductResultCost.h"
#include "manufacturing/ProductionText.h"
#include "manufacturing/WorkOrderDM.h"
#include "posting/ItemUpdateUnit.h"
#include "report/Report.h"
#include "report/ReportData.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <map>
#include <set>

namespace PRS = ProjectResourceString;
namespace PF = ProductionFields;

namespace {
const TProductionDocumentKind ReleaseKind{"tblMatRls", "tblMatRlsDet", "MATRLS", "MatRlsDet", "RELEASENO", "RELEASEDATE", "select ReleaseID from Get_MtrlReleaseID",
                                          "MATERIAL_RELEASE", 21, 150, "MRC", "MRE"};

using PF::TFlagScope;
using ProductionLines::WarehousePerItem;

// Without loaded preferences the answer is no, so the stock checks apply.
bool NegativeStockAllowed()
{
    TPreferenceData* p = GetPreferenceData();
    return p && p->WarehouseQtyCanBeNegative;
}

QString QuantityText(Currency v) { return FormatCurrUnits(QStringLiteral("#,##0.##"), v.Raw(), FormatSettings()); }
} // namespace

// Fields come first, then the SQL, and the rules last, since FieldByName can attach a handler just
// to a field that has been added.
TdmMaterialRelease::TdmMaterialRelease(const TDMPrerequisite& prerequisite)
    : TProductionDocumentDM(prerequisite, ReleaseKind, tblMatRls, tblMatRlsDet), FItemPost(std::make_unique<TPostItem_MaterialRelease>())
{
    TDataSet& h = DefineKeyFields();
    h.AddField<TDateField>(QStringLiteral("RELEASEDATE"));
    h.AddField<TStringField>(QStringLiteral("DESCRIPTION"), 80);
    AddHeaderReservedFields(h);
    // The release date is kept as text by older files: it is written and read as a date.
    SetHeaderSQL({QStringLiteral("DESCRIPTION")},
                 QStringLiteral("select %1, cast(r.RELEASEDATE as date) RELEASEDATE from MATRLS r left join WODET d on d.ID = r.WODETID "
                                "where r.ID = :ID"),
                 QStringLiteral("insert into MATRLS (%1, RELEASEDATE) values (%2, cast(:RELEASEDATE as date))"),
                 QStringLiteral("update MATRLS set %1, RELEASEDATE = cast(:RELEASEDATE as date) where ID = :OLD_ID"));

    TDataSet& l = tblMatRlsDet;
    for (const char* name : {"ID", "SEQ", "WAREHOUSEID", "ITEMHISTID", "WOSEQ", "WODETID"})
        l.AddField<TIntegerField>(QString::fromLatin1(name));
    AddLineItemFields(l);
    l.AddField<TStringField>(QStringLiteral("WHNAME"), 20)->SetTag(3);
    for (const QString& r : PF::Numbered("ITEMRESERVED", 10))
        l.AddField<TStringField>(r, 80);
    AddLineJobFields(l);
    // Calculated fields take no part in the SQL: they are neither selected nor listed among the
    // columns to write.
    l.AddField(QStringLiteral("SN"), TFieldType::ftString, 1, TFieldKind::fkCalculated);
    l.AddField(QStringLiteral("ItemImage"), TFieldType::ftString, 1, TFieldKind::fkCalculated);
    // Lists columns of MATRLSDET itself. The item description, warehouse name, job description and
    // serial-number flags come from joined tables and are left out, as they are not this table's
    // to store.
    QStringList lineColumns{QStringLiteral("ID"),         QStringLiteral("SEQ"),         QStringLiteral("ITEMNO"),
                            QStringLiteral("QUANTITY"),   QStringLiteral("UNIT"),        QStringLiteral("UNITRATIO"),
                            QStringLiteral("WAREHOUSEID"), QStringLiteral("ITEMHISTID"), QStringLiteral("QTYCONTROL"),
                            QStringLiteral("NOTES"),      QStringLiteral("WOSEQ"),       QStringLiteral("WODETID")};
    SetLineSQL(tblMatRlsDet,
               QStringLiteral("select d.ID, d.SEQ, d.ITEMNO, i.ITEMDESCRIPTION, d.QUANTITY, d.UNIT, d.UNITRATIO, d.WAREHOUSEID, w.NAME "
                              "WHNAME, d.ITEMHISTID, %1, d.QTYCONTROL, d.NOTES, d.WOSEQ, d.WODETID, j.JOBDESCRIPTION, i.FORCESN, "
                              "i.MANAGESN from MATRLSDET d left join ITEM i on i.ITEMNO = d.ITEMNO left join WAREHS w on w.WAREHOUSEID "
                              "= d.WAREHOUSEID left join WODET j on j.ID = d.WODETID "),
               lineColumns, QStringLiteral("MATRLSDET"));

    // ---- the rules
    h.FieldByName(QStringLiteral("WODETID"))->OnValidate = [this](TField*) { HeaderJobValidate(); };
    // A new release warehouse matters to existing lines just when lines do not keep their own. The
    // flag makes ApplyWarehouseToLines post them again at saving.
    h.FieldByName(QStringLiteral("WAREHOUSEID"))->OnChange = [this](TField*) {
        if (!tblMatRlsDet.IsEmpty() && !WarehousePerItem())
            WarehouseChanged = true;
    };

    l.FieldByName(QStringLiteral("ITEMNO"))->OnValidate = [this](TField* f) { LineItemValidate(f); };
    l.FieldByName(QStringLiteral("ITEMNO"))->OnChange = [this](TField*) { LineItemChange(); };
    l.FieldByName(QStringLiteral("UNIT"))->OnValidate = [this](TField* f) { LineUnitValidate(f); };
    l.FieldByName(QStringLiteral("UNIT"))->OnChange = [this](TField*) { LineUnitChange(); };
    // Skipped while the ID is being filled in from a typed name; LineBeforePost checks the
    // warehouse again in any case.
    l.FieldByName(QStringLiteral("WAREHOUSEID"))->OnValidate = [this](TField* f) {
        if (!f->IsNull() && !FWarehouseGuard)
            CheckWarehouseSuspended(GetMiscSQL(), f->AsInteger());
    };
    l.FieldByName(QStringLiteral("WAREHOUSEID"))->OnChange = [this](TField*) { LineWarehouseIDChange(); };
    l.FieldByName(QStringLiteral("WHNAME"))->OnValidate = [this](TField* f) { LineWarehouseNameValidate(f); };
    l.FieldByName(QStringLiteral("WHNAME"))->OnChange = [this](TField*) { LineWarehouseNameChange(); };
    l.FieldByName(QStringLiteral("WODETID"))->OnChange = [this](TField*) { LineJobChange(); };
    // Naming the planned material proposes its open quantity and unit. Clearing the field does
    // nothing here, which LineItemChange and LineJobChange count on when they empty it.
    l.FieldByName(QStringLiteral("WOSEQ"))->OnChange = [this](TField* f) {
        if (!f->IsNull())
            FillDefaultQuantity(true, false);
    };
    l.FieldByName(QStringLiteral("JOBDESCRIPTION"))->OnValidate = [this](TField* f) { LineJobDescriptionValidate(f); };
    l.FieldByName(QStringLiteral("JOBDESCRIPTION"))->OnChange = [this](TField*) { LineJobDescriptionChange(); };
}

void TdmMaterialRelease::SetupKind()
{
    DescriptionField = tblMatRls.FieldByName(QStringLiteral("DESCRIPTION"));
    SetNumberingClass<TActivityNumber_MaterialRelease>();
    SetPosterClass<TPost_MaterialRelease>();
    // The posting object has a statement of its own, which must work in this document's
    // transaction to see its unsaved lines.
    FItemPost->Statement().SetDatabase(Database());
    FItemPost->Statement().SetTransaction(ActiveTransaction());
    // The lines' costs are settled at saving, when BuildJournalLines puts them into the history
    // records.
    FItemHist.CostAtSave = true;
}

QString TdmMaterialRelease::Caption(bool isNew) const
{
    return isNew ? PRS::STR_NEW_MTRLRELEASE.Text() : Format(QStringLiteral("%s %s"), {PRS::STR_MTRLRELEASE.Text(), DocumentNumber()});
}

void TdmMaterialRelease::HeaderOpened() { WarehouseChanged = false; }

void TdmMaterialRelease::DocumentOpened()
{
    // The cached quantities leave out the document that was open when they were read, so they
    // would be wrong for another one.
    FTakenElsewhere.clear();
    WarehouseChanged = false;
}

// ---- other users' changes

void TdmMaterialRelease::FollowEvents()
{
    // A module working in the background of another one can switch events off, as
    // UpdateWorkOrderMaterials does with its work order.
    if (!RegisterEvents)
        return;
    QStringList names{QStringLiteral("ITEM"), QStringLiteral("ITEMNOCHANGE"), QStringLiteral("MATERIAL_RELEASE"),
                      QStringLiteral("TEMPLATE"), QStringLiteral("WORK_ORDER")};
    // A new release has no event of its own to follow, since no other user can have opened it yet.
    if (!IsNew())
        names << DocumentEvent();
    names << LineItemEvents();
    RegisterDocumentEvents(names);
}

// Reacts to changes made by others. Lookups are reopened at once, but the header is touched just
// while it is being edited and its value is gone from the lookup. The bare ITEM event does nothing
// here; longer names beginning with ITEM mark the lines as changed.
void TdmMaterialRelease::EventAlert(const QString& eventName)
{
    // Another user's release: what the jobs' materials have taken is read again.
    if (eventName == QLatin1String("MATERIAL_RELEASE")) {
        // Emptying the cache is enough, because TakenQuantity reads a job again when it does not
        // find it there.
        FTakenElsewhere.clear();
    } else if (eventName == QLatin1String("TEMPLATE")) {
        qryTemplate.Close();
        qryTemplate.Open();
        TField* t = tblMatRls.FieldByName(QStringLiteral("TEMPLATEID"));
        // A template that has disappeared is replaced by the default one, or by none when there is
        // no default.
        if (PF::Editing(tblMatRls) && !t->IsNull() && !qryTemplate.Locate(QStringLiteral("TemplateID"), Variant(t->AsInteger()), 0)) {
            const int fallback = GetDefaultTemplateID();
            fallback > 0 ? t->SetAsInteger(fallback) : t->Clear();
        }
    } else if (eventName == QLatin1String("WORK_ORDER")) {
        qryWO->Close();
        qryWO->Open();
        TField* wo = tblMatRls.FieldByName(QStringLiteral("WOID"));
        if (PF::Editing(tblMatRls) && !wo->IsNull() && !qryWO->Locate(QStringLiteral("ID"), Variant(wo->AsInteger()), 0))
            wo->Clear();
    } else if (!IsNew() && eventName == DocumentEvent()) {
        MarkChangedByOthers();
    } else if (eventName.startsWith(QLatin1String("ITEM")) && eventName.size() > 4) {
        // An item renamed ("ITEMNOCHANGE") or changed: the lines are read again at the next edit.
        MarkItemsChangedByOthers();
    }
}

// ---- the header

void TdmMaterialRelease::HeaderNewRecord()
{
    HeaderDefaults();
    tblMatRls.FieldByName(QStringLiteral("RELEASEDATE"))->SetAsDateTime(Date());
}

// Fills in the job of a work order with exactly one, and leaves a job already chosen alone.
void TdmMaterialRelease::WorkOrderChanged(int id, TField* job)
{
    // A work order of a single job names it; one without jobs names none (not 0).
    if (id > 0 && qryWODet->RecordCount() == 1 && job->IsNull())
        job->SetAsInteger(qryWODet->FieldByName(QStringLiteral("ID"))->AsInteger());
}

void TdmMaterialRelease::HeaderJobValidate()
{
    const TField* job = tblMatRls.FieldByName(QStringLiteral("WODETID"));
    if (job->IsNull())
        return;
    // The header's job may not contradict lines already stored for another job. Stored lines
    // without a job do not stand in the way, because a null never satisfies the <> in the query.
    if (!tblMatRlsDet.IsEmpty() && SelectExists(GetMiscSQL(), QStringLiteral("select Id from MatRlsDet where Id = ? and WODetId <> ?"),
                                                {CurrentDocumentKey(), job->AsInteger()}))
        throw Exception(Format(PRS::MSG_ERROR_KEY_VIOLATE_3.Text(), {PRS::STR_JOB.Text()}));
    if (!SelectExists(GetMiscSQL(), QStringLiteral("select ID from WODet where ID = ?"), {job->AsInteger()}))
        throw Exception(Format(PRS::MSG_ERROR_KEY_VIOLATE_4.Text(), {PRS::STR_JOB.Text()}));
}

// The listener is told even when the job was emptied; the work order is then left as it is.
void TdmMaterialRelease::HeaderJobChange()
{
    if (OnJobChanged)
        OnJobChanged(this);
    const TField* job = tblMatRls.FieldByName(QStringLiteral("WODETID"));
    if (job->IsNull())
        return;
    const int wo = SelectInteger(GetMiscSQL(), QStringLiteral("select coalesce(max(WOID), 0) from WODet where ID = ?"), {job->AsInteger()});
    TField* woField = tblMatRls.FieldByName(QStringLiteral("WOID"));
    // Set just when it differs. WorkOrderChanged in turn fills the job just when that is null, so
    // the two fields cannot keep setting each other.
    if (wo > 0 && (woField->IsNull() || woField->AsInteger() != wo))
        woField->SetAsInteger(wo);
}

void TdmMaterialRelease::HeaderBeforePost()
{
    CheckHeader(OnFocusReleaseNo, PRS::STR_RELEASENO.Text(), QStringLiteral("ITEMNO"));
}

// ---- the lines

void TdmMaterialRelease::LineNewRecord()
{
    TDataSet& h = tblMatRls;
    RequireWorkOrder();
    TDataSet& l = tblMatRlsDet;
    l.FieldByName(QStringLiteral("ID"))->SetAsInteger(CurrentDocumentKey());
    if (!h.FieldByName(QStringLiteral("WODETID"))->IsNull()) {
        // The line has no item yet, so the flag keeps LineJobChange from looking for a planned
        // material.
        const TFlagScope guard(IsAddingLines);
        l.FieldByName(QStringLiteral("WODETID"))->SetAsInteger(h.FieldByName(QStringLiteral("WODETID"))->AsInteger());
    }
    // The stored lines and those of this edit: a deleted line leaves its number unused.
    int seq = SelectInteger(GetMiscSQL(), QStringLiteral("select coalesce(max(Seq), 0) from MatRlsDet where Id = ?"), {CurrentDocumentKey()});
    // With 4 as the highest stored number the new line gets 5; a release without lines starts at
    // 1.
    l.FieldByName(QStringLiteral("SEQ"))->SetAsInteger(seq + 1);
}

// An empty number passes here, so that the field can be cleared while typing; LineBeforePost
// refuses it.
void TdmMaterialRelease::LineItemValidate(TField* f)
{
    const QString item = f->AsString();
    if (item.isEmpty())
        return;
    TIBSQL& q = GetMiscSQL();
    ValidateItemNo(q, item, inkRawSubsidiaryWIP);
    q.Close();
    TPostItem::CheckItemNotParent(GetMiscSQL(), item);
    // LineItemChange deletes the serial numbers of a line that has an item history. Whether they
    // may go is asked here, while the new item can still be refused.
    if (!tblMatRlsDet.FieldByName(QStringLiteral("ITEMHISTID"))->IsNull())
        CheckSerialNumbersDeletable();
}

// Fills the line from the item. The order matters: the old planned material is dropped first, and
// the new one is looked for after the quantity and warehouse have been set, because finding it can
// replace the quantity and unit proposed here.
void TdmMaterialRelease::LineItemChange()
{
    TDataSet& l = tblMatRlsDet;
    l.FieldByName(QStringLiteral("WOSEQ"))->Clear();
    const TProductionLineItem item = ReadLineItem(
        QStringLiteral("Select i.ItemDescription, i.Unit1, i.WarehouseId, i.ForceSN, i.ManageSN from Item i where i.ItemNo = ?"),
        l.FieldByName(QStringLiteral("ITEMNO"))->AsString());
    const int itemWarehouse = item.Warehouse;
    l.FieldByName(QStringLiteral("ITEMDESCRIPTION"))->SetAsString(item.Description);
    l.FieldByName(QStringLiteral("FORCESN"))->SetAsInteger(item.ForceSN);
    l.FieldByName(QStringLiteral("MANAGESN"))->SetAsInteger(item.ManageSN);
    // Just a line without a quantity gets the default of 1 in the item's unit; a quantity already
    // entered survives a change of item.
    if (l.FieldByName(QStringLiteral("QUANTITY"))->IsNull()) {
        l.FieldByName(QStringLiteral("QUANTITY"))->SetAsCurrency(Currency(1));
        l.FieldByName(QStringLiteral("UNITRATIO"))->SetAsCurrency(Currency(1));
        l.FieldByName(QStringLiteral("UNIT"))->SetAsString(item.Unit);
    }
    // The item's own warehouse when lines keep their warehouses, else the release's.
    TPreferenceData* p = GetPreferenceData();
    // Starts from the release's warehouse. The item's own one replaces it when both preferences
    // are on and it is not suspended; a warehouse that no longer exists reads as suspended,
    // through the default of 1.
    int warehouse = tblMatRls.FieldByName(QStringLiteral("WAREHOUSEID"))->AsInteger();
    if (p && p->MultiWarehouse && p->WarehousePerItem && itemWarehouse >= 0 &&
        SelectInteger(GetMiscSQL(), QStringLiteral("select coalesce(max(Suspended), 1) from WareHs where WarehouseID = ?"),
                      {itemWarehouse}) == 0)
        warehouse = itemWarehouse;
    l.FieldByName(QStringLiteral("WAREHOUSEID"))->SetAsInteger(warehouse);
    // Lines taken from a selection bring their planned material with them, so nothing is looked
    // for.
    if (!IsAddingLines)
        PickPlannedMaterial();
    if (!l.FieldByName(QStringLiteral("ITEMHISTID"))->IsNull())
        DeleteSerialNumbers(false);
}

void TdmMaterialRelease::LineUnitValidate(TField* f)
{
    ProductionLines::ValidateUnit(GetMiscSQL(), tblMatRlsDet.FieldByName(QStringLiteral("ITEMNO"))->AsString(), f->AsString());
}

void TdmMaterialRelease::LineUnitChange()
{
    TDataSet& l = tblMatRlsDet;
    // The ratio follows the unit, so a ratio meant to differ from the item's must be set after the
    // unit.
    l.FieldByName(QStringLiteral("UNITRATIO"))
        ->SetAsCurrency(ProductionLines::UnitRatioOf(qryUnit, l.FieldByName(QStringLiteral("ITEMNO"))->AsString(),
                                                     l.FieldByName(QStringLiteral("UNIT"))->AsString()));
}

// ID and name fill each other. The guard is up while the name is written, so the name's handlers
// stand still and do not write the ID back.
void TdmMaterialRelease::LineWarehouseIDChange()
{
    if (FWarehouseGuard)
        return;
    const TFlagScope guard(FWarehouseGuard);
    ProductionLines::FillWarehouseName(GetMiscSQL(), tblMatRlsDet.FieldByName(QStringLiteral("WAREHOUSEID")),
                                       tblMatRlsDet.FieldByName(QStringLiteral("WHNAME")));
}

void TdmMaterialRelease::LineWarehouseNameValidate(TField* f)
{
    // A name written from the ID needs no check of its own.
    if (!FWarehouseGuard)
        ProductionLines::ValidateWarehouseName(GetMiscSQL(), f->AsString());
}

void TdmMaterialRelease::LineWarehouseNameChange()
{
    if (FWarehouseGuard)
        return;
    // The same guard for the other direction: the ID is written without LineWarehouseIDChange
    // rewriting the name being typed.
    const TFlagScope guard(FWarehouseGuard);
    ProductionLines::FillWarehouseID(GetMiscSQL(), tblMatRlsDet.FieldByName(QStringLiteral("WHNAME")),
                                     tblMatRlsDet.FieldByName(QStringLiteral("WAREHOUSEID")));
}

// The planned material belonged to the old job, so it is dropped before a new one is looked for.
// The guard covers the writing of the job description, whose handlers would otherwise look the job
// up again.
void TdmMaterialRelease::LineJobChange()
{
    if (FJobGuard)
        return;
    const TFlagScope guard(FJobGuard);
    TDataSet& l = tblMatRlsDet;
    l.FieldByName(QStringLiteral("WOSEQ"))->Clear();
    ProductionLines::FillJobDescription(GetMiscSQL(), l.FieldByName(QStringLiteral("WODETID")), l.FieldByName(QStringLiteral("JOBDESCRIPTION")));
    if (!IsAddingLines)
        PickPlannedMaterial();
}

void TdmMaterialRelease::LineJobDescriptionValidate(TField* f)
{
    if (!FJobGuard)
        ProductionLines::ValidateJobDescription(GetMiscSQL(), tblMatRls.FieldByName(QStringLiteral("WOID"))->AsInteger(), f->AsString());
}

// No guard is raised here, unlike for the warehouse: setting the job ID is meant to run
// LineJobChange, which drops the old planned material and picks the new one. That method raises
// the guard itself, so the description it writes does not come back here.
void TdmMaterialRelease::LineJobDescriptionChange()
{
    if (!FJobGuard)
        ProductionLines::FillJobID(GetMiscSQL(), tblMatRls.FieldByName(QStringLiteral("WOID"))->AsInteger(),
                                   tblMatRlsDet.FieldByName(QStringLiteral("JOBDESCRIPTION")), tblMatRlsDet.FieldByName(QStringLiteral("WODETID")));
}

// Gives the planned quantity of one material of a job in base units: 5 with a ratio of 12 gives
// 60. A null or zero ratio counts as 1. Without a matching row the result is 0, and unit and ratio
// keep what the caller put in them.
Currency TdmMaterialRelease::PlannedQuantity(int jobID, const QString& itemNo, int seq, QString* unit, Currency* ratio)
{
    TIBSQL& q = GetMiscSQL();
    ExecSQLValues(q, QStringLiteral("select Quantity, Unit, Coalesce(UnitRatio, 1) UnitRatio from WODetMat where WODetID = ? and "
                                    "ItemNo = ? and Seq = ?"),
                  {jobID, itemNo, seq});
    Currency planned;
    if (!q.Eof()) {
        const Currency r = PF::OneIfZero(q.Fields(2).IsNull() ? Currency() : q.Fields(2).AsCurrency());
        planned = (q.Fields(0).IsNull() ? Currency() : q.Fields(0).AsCurrency()) * r;
        if (unit)
            *unit = q.Fields(1).AsString();
        if (ratio)
            *ratio = r;
    }
    q.Close();
    return planned;
}

// Adds up in base units what releases have taken of one planned material. Other releases come from
// a cache for each job, filled at first use; this release's lines are read every time, since they
// change as the user works. With leaveLineOut the current line's stored share is taken off again.
Currency TdmMaterialRelease::TakenQuantity(int jobID, const QString& itemNo, int seq, bool leaveLineOut)
{
    auto job = FTakenElsewhere.find(jobID);
    if (job == FTakenElsewhere.end()) {
        // One grouped read of the job's other releases instead of a sum over every release line
        // each time a line is typed.
        std::map<std::pair<QString, int>, Currency> taken;
        TIBSQL& q = GetMiscSQL();
        // The lines of the job, and those of older files that leave the job to their header, each
        // found through its own index on the job.
        ExecSQLValues(q, QStringLiteral("select t.ITEMNO, t.WOSEQ, coalesce(sum(t.QTY), 0) from (select d.ITEMNO, d.WOSEQ, cast(d.QUANTITY * "
                                        "coalesce(nullif(d.UNITRATIO, 0), 1) as numeric(18,4)) QTY from MATRLSDET d where d.WODETID = ? and "
                                        "d.ID <> ? and d.WOSEQ is not null union all select d.ITEMNO, d.WOSEQ, cast(d.QUANTITY * "
                                        "coalesce(nullif(d.UNITRATIO, 0), 1) as numeric(18,4)) from MATRLS m join MATRLSDET d on d.ID = "
                                        "m.ID where m.WODETID = ? and d.WODETID is null and d.ID <> ? and d.WOSEQ is not null) t group by "
                                        "t.ITEMNO, t.WOSEQ"),
                      {jobID, CurrentDocumentKey(), jobID, CurrentDocumentKey()});
        for (; !q.Eof(); q.Next())
            taken[{q.Fields(0).AsString(), q.Fields(1).AsInteger()}] = q.Fields(2).AsCurrency();
        q.Close();
        // A job without other releases is stored with an empty map, so it is not read again
        // either.
        job = FTakenElsewhere.emplace(jobID, std::move(taken)).first;
    }
    // An item and planned line missing from the job's map have not been taken by another release
    // and count as 0.
    const auto elsewhere = job->second.find({itemNo, seq});
    Currency taken = elsewhere == job->second.end() ? Currency() : elsewhere->second;
    taken += SelectCurrency(GetMiscSQL(), QStringLiteral("select coalesce(sum(cast(d.QUANTITY * coalesce(nullif(d.UNITRATIO, 0), 1) as "
                                                         "numeric(18,4))), 0) from MATRLSDET d join MATRLS m on m.ID = d.ID where d.ID = ? "
                                                         "and coalesce(d.WODETID, m.WODETID) = ? and d.ITEMNO = ? and d.WOSEQ = ?"),
                            {CurrentDocumentKey(), jobID, itemNo, seq});
    // Needed when the current line is itself being refilled. With 10 taken elsewhere and 6 stored
    // in this line the sum is 16; taking the 6 off leaves 10, so the line does not count against
    // itself.
    if (leaveLineOut) {
        TIBSQL& q = GetMiscSQL();
        ExecSQLValues(q, QStringLiteral("select Quantity, UnitRatio, ItemNo, WOSeq from MatRlsDet where Id = ? and Seq = ?"),
                      {CurrentDocumentKey(), tblMatRlsDet.FieldByName(QStringLiteral("SEQ"))->AsInteger()});
        // The share comes off just when the stored row is for this item and planned line, as
        // otherwise the sum above did not include it.
        if (!q.Eof() && q.Fields(2).AsString() == itemNo && !q.Fields(3).IsNull() && q.Fields(3).AsInteger() == seq)
            taken -= q.Fields(0).AsCurrency() * PF::OneIfZero(q.Fields(1).IsNull() ? Currency() : q.Fields(1).AsCurrency());
        q.Close();
    }
    return taken;
}

// Links a line to the planned material of its job. An item the job does not plan leaves WOSEQ
// empty, which UpdateWorkOrderMaterials looks for at saving.
void TdmMaterialRelease::PickPlannedMaterial()
{
    TDataSet& l = tblMatRlsDet;
    const QString item = l.FieldByName(QStringLiteral("ITEMNO"))->AsString();
    const TField* job = l.FieldByName(QStringLiteral("WODETID"));
    if (item.isEmpty() || job->IsNull())
        return;
    QList<int> seqs;
    TIBSQL& q = GetMiscSQL();
    ExecSQLValues(q, QStringLiteral("select Seq, ItemNo from WODetMat where WODetId = ? and ItemNo = ? order by Seq"), {job->AsInteger(), item});
    for (; !q.Eof(); q.Next())
        seqs << q.Fields(0).AsInteger();
    q.Close();
    if (seqs.isEmpty())
        return;
    int chosen = seqs.last();
    if (seqs.size() > 1)
        for (const int seq : seqs)
            if (TakenQuantity(job->AsInteger(), item, seq, false) < PlannedQuantity(job->AsInteger(), item, seq)) {
                chosen = seq;
                break;
            }
    // Setting this runs the field's handler, which proposes the open quantity through
    // FillDefaultQuantity.
    l.FieldByName(QStringLiteral("WOSEQ"))->SetAsInteger(chosen);
}

// Proposes what is still open of the planned material. The entered quantity stays when nothing is
// planned or everything has been taken.
void TdmMaterialRelease::FillDefaultQuantity(bool unitChangeAllowed, bool leaveLineOut)
{
    TDataSet& l = tblMatRlsDet;
    const TField* job = l.FieldByName(QStringLiteral("WODETID"));
    const TField* seq = l.FieldByName(QStringLiteral("WOSEQ"));
    const QString item = l.FieldByName(QStringLiteral("ITEMNO"))->AsString();
    if (job->IsNull() || seq->IsNull() || item.isEmpty())
        return;
    QString unit;
    Currency ratio(1);
    const Currency planned = PlannedQuantity(job->AsInteger(), item, seq->AsInteger(), &unit, &ratio);
    const Currency taken = TakenQuantity(job->AsInteger(), item, seq->AsInteger(), leaveLineOut);
    if (planned <= Currency() || taken >= planned)
        return;
    if (unitChangeAllowed && !unit.isEmpty()) {
        // The unit comes first: its handler sets the ratio the item has now, and the next
        // statement replaces that with the ratio of the plan.
        l.FieldByName(QStringLiteral("UNIT"))->SetAsString(unit);
        l.FieldByName(QStringLiteral("UNITRATIO"))->SetAsCurrency(ratio);
    }
    // The open quantity is in base units and is turned into the line's unit. For 2 planned with a
    // ratio of 12 and 6 taken, 18 base units are open. The ratio is read from the line, so it must
    // have been set before this.
    l.FieldByName(QStringLiteral("QUANTITY"))->SetAsCurrency(PF::Scaled(planned - taken, Currency(1), PF::RatioOf(l)));
}

// Checks the line's quantity, in base units, against its warehouse. Where stock may not go
// negative the posting object's check comes first; after that a listener, if there is one, is told
// of a shortage and may let the line through.
void TdmMaterialRelease::CheckLineStock(bool raise)
{
    TDataSet& l = tblMatRlsDet;
    const QString item = l.FieldByName(QStringLiteral("ITEMNO"))->AsString();
    const int warehouse = l.FieldByName(QStringLiteral("WAREHOUSEID"))->AsInteger();
    const Currency ratio = PF::RatioOf(l);
    const Currency base = PF::ValueOf(l, "QUANTITY") * ratio;
    const QString unit = l.FieldByName(QStringLiteral("UNIT"))->AsString();
    const int seq = l.FieldByName(QStringLiteral("SEQ"))->AsInteger();
    TIBSQL& q = GetMiscSQL();
    FItemPost->DocumentNeverCommitted = IsNew();
    if (raise && !NegativeStockAllowed())
        FItemPost->CheckStock(q, item, warehouse, seq, CurrentDocumentKey(), base, QStringLiteral("WAREHOUSEID"),
                              QStringLiteral("ID"), QStringLiteral("MATRLSDET"), ratio, unit);
    if (!OnStockWarning || (IsApplyingWarehouse && !WarehouseChanged))
        return;
    Currency available;
    if (FItemPost->HasEnoughStock(q, item, warehouse, seq, CurrentDocumentKey(), base, QStringLiteral("WAREHOUSEID"),
                                  QStringLiteral("ID"), QStringLiteral("MATRLSDET"), available))
        return;
    const QString warehouseName = SelectText(q, QStringLiteral("select Name from WareHs where WarehouseID = ?"), {warehouse});
    // The available quantity is shown in the line's unit: 30 base units at a ratio of 12 read as
    // 2.5.
    const QString message = Format(PRS::MSG_ONHAND_NOT_ENOUGH.Text(), {u'\'' + item + u'\'', u'\'' + warehouseName + u'\''}) +
                            QLatin1Char('\r') + PRS::MSG_DO_YOU_WANT_CONT.Text() + QLatin1Char('\r') + QStringLiteral("[") +
                            PRS::STR_AVAILABLEQTY.Text() + QStringLiteral(" = ") + QuantityText(available / ratio) + u' ' + unit +
                            QStringLiteral("]");
    // Starts as yes, so a listener that does not answer lets the line through.
    bool goOn = true;
    OnStockWarning(this, message, goOn);
    if (!goOn) {
        if (IsAddingLines)
            l.Cancel();
        // Stops the post without a further message, as the user has just answered one.
        Abort();
    }
}

// The last gate before a line is stored. Fail gets the field the message is about; for warehouse
// and job that is the name the user types, not the ID behind it.
void TdmMaterialRelease::LineBeforePost()
{
    TDataSet& l = tblMatRlsDet;
    if (PF::ValueOf(l, "QUANTITY") <= Currency())
        Fail(QStringLiteral("QUANTITY"), Format(ProductionText::FIELD_ABOVE_ZERO.Text(), {PRS::STR_QUANTITY.Text()}));
    if (l.FieldByName(QStringLiteral("WAREHOUSEID"))->IsNull())
        Fail(QStringLiteral("WHNAME"), Format(PRS::MSG_ERROR_EMPTY.Text(), {PRS::STR_WAREHOUSE.Text()}));
    if (l.FieldByName(QStringLiteral("WODETID"))->IsNull())
        Fail(QStringLiteral("JOBDESCRIPTION"), Format(PRS::MSG_ERROR_EMPTY.Text(), {PRS::STR_JOB.Text()}));
    if (l.FieldByName(QStringLiteral("ITEMNO"))->AsString().isEmpty())
        Fail(QStringLiteral("ITEMNO"), Format(PRS::MSG_ERROR_UPDATEDATA_1.Text(), {PRS::STR_ITEMNO.Text()}));
    // A ratio of 0 would turn the line into a quantity of 0 in base units and slip past the stock
    // check, so it is made 1 before that check.
    if (PF::ValueOf(l, "UNITRATIO") == Currency())
        l.FieldByName(QStringLiteral("UNITRATIO"))->SetAsCurrency(Currency(1));
    // Unless lines keep their own warehouses, the release's warehouse overrides whatever the line
    // holds.
    if (!WarehousePerItem()) {
        const int header = tblMatRls.FieldByName(QStringLiteral("WAREHOUSEID"))->AsInteger();
        if (l.FieldByName(QStringLiteral("WAREHOUSEID"))->AsInteger() != header)
            l.FieldByName(QStringLiteral("WAREHOUSEID"))->SetAsInteger(header);
    }
    // Comes after the header's warehouse has been taken over, so that the warehouse really stored
    // is the one checked.
    CheckWarehouseSuspended(GetMiscSQL(), l.FieldByName(QStringLiteral("WAREHOUSEID"))->AsInteger());
    // Lines being added from a selection are checked later, when ApplyWarehouseToLines posts them
    // again. Those being linked to the work order passed the check when they were posted before.
    if (!IsUpdatingWorkOrder && !IsAddingLines)
        CheckLineStock(true);
}

void TdmMaterialRelease::AddLinesFromSelection(const QStringList& entries)
{
    const TFlagScope adding(IsAddingLines);
    // The stock check is left out while adding, so this flag makes the save post every line again
    // with the check.
    WarehouseChanged = true;
    TDataSet& l = tblMatRlsDet;
    l.DisableControls();
    try {
        for (const QString& entry : entries) {
            const QStringList parts = entry.split(u'\'');
            if (parts.size() < 3)
                continue;
            const int job = parts[0].toInt();
            const int seq = parts[1].toInt();
            const QString item = parts[2];
            // A line still being typed is posted first, so that Locate can search and move.
            PF::PostIfEditing(l);
            // A planned material already on the release is topped up instead of being added twice.
            if (l.Locate(QStringLiteral("WODETID;WOSEQ"), QVariantList{job, seq})) {
                if (l.FieldByName(QStringLiteral("ITEMNO"))->AsString() == item) {
                    l.Edit();
                    // The line keeps its unit, and its own stored quantity is not counted as
                    // taken, so choosing the same entry twice gives the same quantity.
                    FillDefaultQuantity(false, true);
                    l.Post();
                    continue;
                }
                l.Edit();
                // The line found holds another item than the one planned, so it loses its link,
                // and a new line takes that place.
                l.FieldByName(QStringLiteral("WOSEQ"))->Clear();
                l.Post();
            }
            l.Append();
            // The order is fixed: setting the item or the job empties WOSEQ, so WOSEQ goes last.
            // Its handler then fills in the open quantity from all three.
            l.FieldByName(QStringLiteral("ITEMNO"))->SetAsString(item);
            l.FieldByName(QStringLiteral("WODETID"))->SetAsInteger(job);
            l.FieldByName(QStringLiteral("WOSEQ"))->SetAsInteger(seq);
            if (PF::Editing(l))
                l.Post();
        }
    } catch (...) {
        // The controls are switched on again before the error goes on, or the grid would stay
        // frozen.
        l.EnableControls();
        throw;
    }
    l.EnableControls();
    if (OnFocusDetailField)
        OnFocusDetailField(this, QStringLiteral("ITEMNO"));
}

// ---- saving

void TdmMaterialRelease::PrepareSave()
{
    // Warehouses go first, because posting the lines there checks the stock, while
    // UpdateWorkOrderMaterials posts them with that check off.
    ApplyWarehouseToLines();
    UpdateWorkOrderMaterials();
}

void TdmMaterialRelease::CheckPostedHeader() { RecheckStockHeld(); }

void TdmMaterialRelease::PostLedgers()
{
    // Both use what BuildJournalLines has prepared: the journal lines, and the cost in each
    // history record.
    PostJournal();
    PostItemHistory();
}

void TdmMaterialRelease::ApplyWarehouseToLines()
{
    // A changed release warehouse, or lines from a selection, have every line posted again with
    // its warehouse and stock checked.
    if (!WarehouseChanged || tblMatRlsDet.IsEmpty())
        return;
    const TFlagScope applying(IsApplyingWarehouse);
    TDataSet& l = tblMatRlsDet;
    l.DisableControls();
    try {
        // Editing and posting a line sends it through LineBeforePost, which is where warehouse and
        // stock are checked.
        for (l.First(); !l.Eof(); l.Next()) {
            l.Edit();
            if (WarehousePerItem())
                l.FieldByName(QStringLiteral("WAREHOUSEID"))->SetAsInteger(l.FieldByName(QStringLiteral("WAREHOUSEID"))->AsInteger());
            else
                l.FieldByName(QStringLiteral("WAREHOUSEID"))->SetAsInteger(tblMatRls.FieldByName(QStringLiteral("WAREHOUSEID"))->AsInteger());
            l.Post();
        }
    } catch (...) {
        l.EnableControls();
        throw;
    }
    l.First();
    l.EnableControls();
}

// Adds released items the work order did not plan to its materials, when the order's UpdateMR is
// 1, and links the release lines to them. It does nothing when each line already has its planned
// material.
void TdmMaterialRelease::UpdateWorkOrderMaterials()
{
    const int id = CurrentDocumentKey();
    const int wo = tblMatRls.FieldByName(QStringLiteral("WOID"))->AsInteger();
    if (SelectInteger(GetMiscSQL(), QStringLiteral("select coalesce(max(UpdateMR), 0) from WO where Id = ? and exists(select Id from "
                                                   "MatRlsDet where Id = ? and WOSeq is Null)"),
                      {wo, id}) != 1)
        return;
    struct TEntry {
        int Job, Seq;
    };
    // The lines to link are listed first, since linking them changes what the query would find.
    std::vector<TEntry> entries;
    TIBSQL& q = GetMiscSQL();
    ExecSQLValues(q, QStringLiteral("select Seq, WODetId from MatRlsDet where Id = ? and WOSeq Is Null order by WODetId, Seq"), {id});
    for (; !q.Eof(); q.Next())
        entries.push_back(TEntry{q.Fields(1).AsInteger(), q.Fields(0).AsInteger()});
    q.Close();
    TDMPrerequisite p;
    p.Database = Database();
    // The work order is changed in the release's transaction, so it sees the release's unsaved
    // lines and both can be kept or undone together.
    p.Transaction = ActiveTransaction();
    p.UserID = UserID();
    TdmWorkOrder order(p);
    order.RegisterEvents = false;
    order.ShowChangeMessages = false;
    order.SetupDataSets();
    order.OpenDocument(wo);
    // Raised while the lines are posted again below, so that linking them does not repeat the
    // stock check or its question.
    const TFlagScope updating(IsUpdatingWorkOrder);
    TDataSet& l = tblMatRlsDet;
    const TBookmark at = l.GetBookmark();
    for (const TEntry& e : entries) {
        // A line whose job is not in this work order stays without a link.
        if (!order.tblWODet.Locate(QStringLiteral("ID"), Variant(e.Job), 0))
            continue;
        if (!l.Locate(QStringLiteral("SEQ"), Variant(e.Seq), 0) || !l.FieldByName(QStringLiteral("WOSEQ"))->IsNull())
            continue;
        const QString item = l.FieldByName(QStringLiteral("ITEMNO"))->AsString();
        int seq = 0;
        // An item the job already has is linked to that material; otherwise a new one is added
        // with the line's item, quantity, unit and ratio.
        if (order.tblWODetMat.Locate(QStringLiteral("ITEMNO"), Variant(item), 0)) {
            seq = order.tblWODetMat.FieldByName(QStringLiteral("SEQ"))->AsInteger();
        } else {
            // Set just while the material is being filled in, and taken back after its post.
            order.BulkFill = true;
            order.tblWODetMat.Append();
            order.tblWODetMat.FieldByName(QStringLiteral("ITEMNO"))->SetAsString(item);
            order.tblWODetMat.FieldByName(QStringLiteral("QUANTITY"))->SetAsCurrency(PF::ValueOf(l, "QUANTITY"));
            order.tblWODetMat.FieldByName(QStringLiteral("UNIT"))->SetAsString(l.FieldByName(QStringLiteral("UNIT"))->AsString());
            order.tblWODetMat.FieldByName(QStringLiteral("UNITRATIO"))->SetAsCurrency(PF::RatioOf(l));
            seq = order.tblWODetMat.FieldByName(QStringLiteral("SEQ"))->AsInteger();
            order.tblWODetMat.Post();
            order.BulkFill = false;
        }
        l.Edit();
        l.FieldByName(QStringLiteral("WOSEQ"))->SetAsInteger(seq);
        l.Post();
        // The new material is posted under its job before the loop moves on to the next job.
        order.PostLineDetails();
    }
    if (l.BookmarkValid(at))
        l.GotoBookmark(at);
    order.SaveData(false);
}

// The earlier checks ran without a lock, so another release may have taken the stock since.
// Holding the item rows makes the balance read here stay true until this transaction ends.
void TdmMaterialRelease::RecheckStockHeld()
{
    // The items are held first (another clerk's uncommitted release of one of them is refused),
    // then each item and warehouse is checked against the stock as now committed.
    std::map<std::pair<QString, int>, Currency> taken;
    // A sorted set names each item once and has them locked in the same order in every save, so
    // two clerks releasing the same items do not wait for each other crosswise.
    std::set<QString> items;
    TDataSet& l = tblMatRlsDet;
    for (l.First(); !l.Eof(); l.Next()) {
        const QString item = l.FieldByName(QStringLiteral("ITEMNO"))->AsString();
        items.insert(item);
        // Lines of the same item and warehouse are added up in base units: 2 with a ratio of 12
        // and 6 with a ratio of 1 make 30.
        taken[{item, l.FieldByName(QStringLiteral("WAREHOUSEID"))->AsInteger()}] += PF::ValueOf(l, "QUANTITY") * PF::RatioOf(l);
    }
    l.First();
    // The history list can also hold items that are no longer on a line; their stock changes with
    // this save too, so they are held as well.
    for (const TItemRecord& r : FItemHist.ItemList())
        if (!r.ItemNo.isEmpty())
            items.insert(r.ItemNo);
    TIBSQL& q = GetMiscSQL();
    for (const QString& item : items) {
        try {
            LockRows(q, QStringLiteral("Item"), QStringLiteral("ItemNo"), {item});
        } catch (const std::exception& e) {
            // Just a lock conflict becomes the message about another user; other errors go on
            // unchanged.
            if (!IsRowLockConflict(e))
                throw;
            throw Exception(FormatEditedByOtherMsg(PRS::STR_ITEM.Text(), item));
        }
    }
    // The rows stay locked even when stock may go negative; just the check is left out.
    if (NegativeStockAllowed())
        return;
    FItemPost->DocumentNeverCommitted = IsNew();
    for (const auto& [key, quantity] : taken) {
        // The lines of this release are all in the balance already (as the release now holds
        // them, its committed quantity given back).
        Currency left;
        // A quantity of 0 and line -1 are passed because there is nothing further to take: the
        // question is whether the balance, with this release in it, is still enough.
        if (FItemPost->HasEnoughStock(q, key.first, key.second, -1, CurrentDocumentKey(), Currency(), QStringLiteral("WAREHOUSEID"),
                                      QStringLiteral("ID"), QStringLiteral("MATRLSDET"), left))
            continue;
        if (OnFocusDetailField)
            OnFocusDetailField(this, QStringLiteral("QUANTITY"));
        const QString unit = SelectText(q, QStringLiteral("select Unit1 from Item where ItemNo = ?"), {key.first});
        // The balance already has the release taken off, so its quantity is added back to show
        // what was there: -4 left after releasing 30 is reported as 26 available. Ratio 1 goes
        // with the item's first unit.
        FItemPost->ReportShortage(q, key.second, Currency(1), unit, left + quantity, key.first);
    }
}

// Costs each line once and uses that cost in three places: the journal, the item history record
// and the stored line. The journal is emptied first, so a second save does not post the lines of
// the first.
void TdmMaterialRelease::BuildJournalLines()
{
    FJournal.clear();
    const QString wip = tblMatRls.FieldByName(QStringLiteral("WIPACCOUNT"))->AsString();
    TDataSet& l = tblMatRlsDet;
    for (l.First(); !l.Eof(); l.Next()) {
        const QString item = l.FieldByName(QStringLiteral("ITEMNO"))->AsString();
        const Currency base = PF::ValueOf(l, "QUANTITY") * PF::RatioOf(l);
        const Currency cost = SelectCurrency(GetMiscSQL(), QStringLiteral("select Cost from Get_ItemCost(?, ?, ?, ?)"),
                                             {item, QVariant::fromValue(tblMatRls.FieldByName(QStringLiteral("RELEASEDATE"))->AsDateTime().ToQDate()),
                                              QVariant::fromValue(base), l.FieldByName(QStringLiteral("ITEMHISTID"))->AsInteger()});
        // The line's item history takes the same cost as its journal, costed here once at the
        // release date; its inventory account was read as the line was posted.
        TItemRecord probe;
        // The history record is found by line number and the first 30 characters of the item
        // number.
        probe.LineSeq = l.FieldByName(QStringLiteral("SEQ"))->AsInteger();
        probe.ItemNo = item.left(30);
        const int at = FindItemRecord(FItemHist.ItemList(), probe);
        QString account;
        if (at >= 0) {
            TItemRecord& r = FItemHist.ItemList()[size_t(at)];
            // PostItemHistory later takes this as the value of the movement, so stock and ledger
            // carry the same amount.
            r.LineCost = cost;
            account = r.InventoryAccount;
        }
        // Without a history record, or with one that has no account, the account is read from the
        // item.
        if (account.isEmpty())
            account = ManufactureUtility::GetItemInventoryAccount(GetMiscSQL(), item);
        // Both accounts get the same amount with opposite signs, so a cost of 150 adds 0 to the
        // journal's sum.
        ProductResultCost::AddJournalPair(FJournal, wip, account, cost);
        // What the line put into work in process stays with it: the job's cost is made of it.
        ExecSQLValues(GetMiscSQL(), QStringLiteral("update MATRLSDET set COST = ? where ID = ? and SEQ = ?"),
                      {QVariant::fromValue(cost), CurrentDocumentKey(), l.FieldByName(QStringLiteral("SEQ"))->AsInteger()});
        GetMiscSQL().Close();
    }
    l.First();
    // Guards the rule that the pairs cancel out; the exception stops the save before an uneven
    // journal is posted.
    if (SumJournalLines(FJournal) != Currency())
        throw EAssertionFailed(QStringLiteral("The material release's journal does not balance"));
}

void TdmMaterialRelease::PostJournal()
{
    TDataSet& h = tblMatRls;
    // The header carries the release's GLHISTID, date and key, which tie the journal to this
    // document.
    TJurnalRec header(h.FieldByName(QStringLiteral("GLHISTID"))->AsInteger(), QString(), QString(), QString(),
                      h.FieldByName(QStringLiteral("RELEASEDATE"))->AsDateTime(), Variant(), CurrentDocumentKey(), UserID());
    TPost_MaterialRelease poster;
    poster.Post(GetMiscSQL(), header, DocumentNumber(), h.FieldByName(QStringLiteral("DESCRIPTION"))->AsString(), FJournal);
}

// Turns the costs left by BuildJournalLines into the values of the movements, then posts them.
// Records already posted keep their value.
void TdmMaterialRelease::PostItemHistory()
{
    // Each line's cost as the cost of the quantity it takes at the release date.
    for (TItemRecord& r : FItemHist.ItemList())
        if (!r.Posted)
            r.NewValue = r.LineCost;
    // Given again at each save, since the transaction set in SetupKind need not be the active one
    // any more.
    FItemPost->Statement().SetTransaction(ActiveTransaction());
    FItemPost->PostRelease(GetMiscSQL(), CurrentDocumentKey(), tblMatRls.FieldByName(QStringLiteral("RELEASEDATE"))->AsDateTime(),
                           tblMatRlsDet.FieldByName(QStringLiteral("WAREHOUSEID"))->AsInteger(), DocumentNumber(),
                           FItemHist.ItemList());
}

// Closed here, while this class's members and overrides still exist; once the base destructor
// runs, virtual calls no longer reach them.
TdmMaterialRelease::~TdmMaterialRelease() { CloseDocument(); }
