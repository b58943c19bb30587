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
using PF::TFlagScope;
using ProductionLines::WarehousePerItem;

bool NegativeStockAllowed()
{
    TPreferenceData* p = GetPreferenceData();
    return p && p->WarehouseQtyCanBeNegative;
}

QString QuantityText(Currency v) { return FormatCurrUnits(QStringLiteral("#,##0.##"), v.Raw(), FormatSettings()); }
} // namespace

TdmMaterialRelease::TdmMaterialRelease(const TDMPrerequisite& prerequisite)
    : TManufactureDM(prerequisite), FItemPost(std::make_unique<TPostItem_MaterialRelease>())
{
    tblMatRls.SetName(QStringLiteral("tblMatRls"));
    tblMatRlsDet.SetName(QStringLiteral("tblMatRlsDet"));
    tblSNDetail.SetName(QStringLiteral("tblSNDetail"));
    ProductionSerialNumbers::DefineDataSet(tblSNDetail);
    qryTemplate.SetTemplateType(21);
    DefineFields();
}

TdmMaterialRelease::~TdmMaterialRelease()
{
    ProductionLines::CloseQuietly(FEvents, {&tblSNDetail, &tblMatRlsDet, &tblMatRls, &qryTemplate, &qryWarehouse, &qryUnit, qryWO.get(), qryWODet.get()});
    try {
        RollbackDocument();
    } catch (...) {
    }
}

void TdmMaterialRelease::DefineFields()
{
    TDataSet& h = tblMatRls;
    for (const char* name : {"ID", "WOID", "WODETID", "GLHISTID", "TEMPLATEID", "WAREHOUSEID", "TRANSACTIONID",
                             "IMPORTEDTRANSACTIONID", "BRANCHCODEID"})
        h.AddField<TIntegerField>(QString::fromLatin1(name));
    h.AddField<TStringField>(QStringLiteral("RELEASENO"), 30);
    h.AddField<TDateField>(QStringLiteral("RELEASEDATE"));
    h.AddField<TStringField>(QStringLiteral("DESCRIPTION"), 80);
    h.AddField<TStringField>(QStringLiteral("WIPACCOUNT"), 30);
    for (const QString& r : PF::Numbered("RESERVED", 4))
        h.AddField<TStringField>(r, 80);
    QStringList columns{QStringLiteral("ID"),        QStringLiteral("WOID"),       QStringLiteral("WODETID"),
                        QStringLiteral("RELEASENO"), QStringLiteral("DESCRIPTION"), QStringLiteral("GLHISTID"),
                        QStringLiteral("TEMPLATEID"), QStringLiteral("WAREHOUSEID"), QStringLiteral("WIPACCOUNT"),
                        QStringLiteral("TRANSACTIONID"), QStringLiteral("IMPORTEDTRANSACTIONID"), QStringLiteral("BRANCHCODEID")};
    columns << PF::Numbered("RESERVED", 4);
    QStringList selected;
    for (const QString& c : columns)
        selected << QStringLiteral("r.") + c;
    // The release date is kept as text by older files: it is written and read as a date.
    const QString select = QStringLiteral("select %1, cast(r.RELEASEDATE as date) RELEASEDATE from MATRLS r left join WODET d on "
                                          "d.ID = r.WODETID where r.ID = :ID")
                               .arg(selected.join(QStringLiteral(", ")));
    tblMatRls.SetSelectSQL(select);
    tblMatRls.SetRefreshSQL(select);
    QStringList values, sets;
    for (const QString& c : columns) {
        values << QLatin1Char(':') + c;
        if (c != QLatin1String("ID"))
            sets << c + QStringLiteral(" = :") + c;
    }
    tblMatRls.SetInsertSQL(QStringLiteral("insert into MATRLS (%1, RELEASEDATE) values (%2, cast(:RELEASEDATE as date))")
                               .arg(columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))));
    tblMatRls.SetModifySQL(QStringLiteral("update MATRLS set %1, RELEASEDATE = cast(:RELEASEDATE as date) where ID = :OLD_ID")
                               .arg(sets.join(QStringLiteral(", "))));

    TDataSet& l = tblMatRlsDet;
    for (const char* name : {"ID", "SEQ", "WAREHOUSEID", "ITEMHISTID", "WOSEQ", "WODETID"})
        l.AddField<TIntegerField>(QString::fromLatin1(name));
    l.AddField<TStringField>(QStringLiteral("ITEMNO"), 30)->SetTag(4);
    l.AddField<TStringField>(QStringLiteral("ITEMDESCRIPTION"), 240);
    PF::Money(l, "QUANTITY");
    l.AddField<TStringField>(QStringLiteral("UNIT"), 3);
    PF::Money(l, "UNITRATIO");
    l.AddField<TStringField>(QStringLiteral("WHNAME"), 20)->SetTag(3);
    for (const QString& r : PF::Numbered("ITEMRESERVED", 10))
        l.AddField<TStringField>(r, 80);
    PF::Money(l, "QTYCONTROL");
    l.AddField<TStringField>(QStringLiteral("NOTES"), 256);
    l.AddField<TStringField>(QStringLiteral("JOBDESCRIPTION"), 125);
    l.AddField<TSmallintField>(QStringLiteral("FORCESN"));
    l.AddField<TSmallintField>(QStringLiteral("MANAGESN"));
    l.AddField(QStringLiteral("SN"), TFieldType::ftString, 1, TFieldKind::fkCalculated);
    l.AddField(QStringLiteral("ItemImage"), TFieldType::ftString, 1, TFieldKind::fkCalculated);
    const QString lineSelect =
        QStringLiteral("select d.ID, d.SEQ, d.ITEMNO, i.ITEMDESCRIPTION, d.QUANTITY, d.UNIT, d.UNITRATIO, d.WAREHOUSEID, w.NAME "
                       "WHNAME, d.ITEMHISTID, %1, d.QTYCONTROL, d.NOTES, d.WOSEQ, d.WODETID, j.JOBDESCRIPTION, i.FORCESN, "
                       "i.MANAGESN from MATRLSDET d left join ITEM i on i.ITEMNO = d.ITEMNO left join WAREHS w on w.WAREHOUSEID "
                       "= d.WAREHOUSEID left join WODET j on j.ID = d.WODETID ")
            .arg(PF::Numbered("d.ITEMRESERVED", 10).join(QStringLiteral(", ")));
    tblMatRlsDet.SetSelectSQL(lineSelect + QStringLiteral("where d.ID = :ID order by d.SEQ"));
    tblMatRlsDet.SetRefreshSQL(lineSelect + QStringLiteral("where d.ID = :ID and d.SEQ = :SEQ"));
    QStringList lineColumns{QStringLiteral("ID"),         QStringLiteral("SEQ"),         QStringLiteral("ITEMNO"),
                            QStringLiteral("QUANTITY"),   QStringLiteral("UNIT"),        QStringLiteral("UNITRATIO"),
                            QStringLiteral("WAREHOUSEID"), QStringLiteral("ITEMHISTID"), QStringLiteral("QTYCONTROL"),
                            QStringLiteral("NOTES"),      QStringLiteral("WOSEQ"),       QStringLiteral("WODETID")};
    lineColumns << PF::Numbered("ITEMRESERVED", 10);
    QStringList lineValues, lineSets;
    for (const QString& c : lineColumns) {
        lineValues << QLatin1Char(':') + c;
        lineSets << c + QStringLiteral(" = :") + c;
    }
    tblMatRlsDet.SetInsertSQL(QStringLiteral("insert into MATRLSDET (%1) values (%2)")
                                  .arg(lineColumns.join(QStringLiteral(", ")), lineValues.join(QStringLiteral(", "))));
    tblMatRlsDet.SetModifySQL(QStringLiteral("update MATRLSDET set %1 where ID = :OLD_ID and SEQ = :OLD_SEQ")
                                  .arg(lineSets.join(QStringLiteral(", "))));
    tblMatRlsDet.SetDeleteSQL(QStringLiteral("delete from MATRLSDET where ID = :OLD_ID and SEQ = :OLD_SEQ"));

    // ---- the rules
    h.OnNewRecord = [this](TDataSet*) { HeaderNewRecord(); };
    h.BeforePost = [this](TDataSet*) { HeaderBeforePost(); };
    h.AfterOpen = [this](TDataSet*) {
        if (OnJobChanged)
            OnJobChanged(this);
        if (OnTemplateChanged)
            OnTemplateChanged(this);
        WarehouseChanged = false;
        FUpdateWODet.Clear();
    };
    h.BeforeEdit = [this](TDataSet*) { RegisterJobs(); };
    h.FieldByName(QStringLiteral("TEMPLATEID"))->OnChange = [this](TField*) {
        if (OnTemplateChanged)
            OnTemplateChanged(this);
    };
    h.FieldByName(QStringLiteral("WOID"))->OnValidate = [this](TField*) { HeaderWOIDValidate(); };
    h.FieldByName(QStringLiteral("WOID"))->OnChange = [this](TField*) { HeaderWOIDChange(); };
    h.FieldByName(QStringLiteral("WODETID"))->OnValidate = [this](TField*) { HeaderJobValidate(); };
    h.FieldByName(QStringLiteral("WODETID"))->OnChange = [this](TField*) { HeaderJobChange(); };
    h.FieldByName(QStringLiteral("WAREHOUSEID"))->OnChange = [this](TField*) {
        if (!tblMatRlsDet.IsEmpty() && !WarehousePerItem())
            WarehouseChanged = true;
    };

    l.OnNewRecord = [this](TDataSet*) { LineNewRecord(); };
    // A new line given up takes the numbers put on it with it.
    l.BeforeCancel = [this](TDataSet*) {
        if (tblMatRlsDet.State() == TDataSetState::dsInsert && !tblMatRlsDet.FieldByName(QStringLiteral("ITEMHISTID"))->IsNull())
            DeleteSerialNumbers(false);
    };
    l.BeforePost = [this](TDataSet*) { LineBeforePost(); };
    l.FieldByName(QStringLiteral("ITEMNO"))->OnValidate = [this](TField* f) { LineItemValidate(f); };
    l.FieldByName(QStringLiteral("ITEMNO"))->OnChange = [this](TField*) { LineItemChange(); };
    l.FieldByName(QStringLiteral("UNIT"))->OnValidate = [this](TField* f) { LineUnitValidate(f); };
    l.FieldByName(QStringLiteral("UNIT"))->OnChange = [this](TField*) { LineUnitChange(); };
    l.FieldByName(QStringLiteral("WAREHOUSEID"))->OnValidate = [this](TField* f) {
        if (!f->IsNull() && !FWarehouseGuard)
            CheckWarehouseSuspended(GetMiscSQL(), f->AsInteger());
    };
    l.FieldByName(QStringLiteral("WAREHOUSEID"))->OnChange = [this](TField*) { LineWarehouseIDChange(); };
    l.FieldByName(QStringLiteral("WHNAME"))->OnValidate = [this](TField* f) { LineWarehouseNameValidate(f); };
    l.FieldByName(QStringLiteral("WHNAME"))->OnChange = [this](TField*) { LineWarehouseNameChange(); };
    l.FieldByName(QStringLiteral("WODETID"))->OnChange = [this](TField*) { LineJobChange(); };
    l.FieldByName(QStringLiteral("WOSEQ"))->OnChange = [this](TField* f) {
        if (!f->IsNull())
            FillDefaultQuantity(true, false);
    };
    l.FieldByName(QStringLiteral("JOBDESCRIPTION"))->OnValidate = [this](TField* f) { LineJobDescriptionValidate(f); };
    l.FieldByName(QStringLiteral("JOBDESCRIPTION"))->OnChange = [this](TField*) { LineJobDescriptionChange(); };
}

int TdmMaterialRelease::GetNewID()
{
    return SelectInteger(GetMiscSQL(), QStringLiteral("select ReleaseID from Get_MtrlReleaseID"));
}

void TdmMaterialRelease::SetupDataSets()
{
    BindTransaction();
    MasterDataSet = &tblMatRls;
    FReleaseFreeItems = SelectInteger(GetMiscSQL(), QStringLiteral("select coalesce(MRRELFRITEMS, 0) from USERS where USERID = ?"),
                                      {UserID()}) == 1;
    qryWO = std::make_unique<TIBWOQuery>(FReleaseFreeItems);
    qryWODet = std::make_unique<TIBWODetQuery>(FReleaseFreeItems);
    for (TIBCustomDataSet* d : std::initializer_list<TIBCustomDataSet*>{&tblMatRls, &tblMatRlsDet, &qryTemplate, qryWO.get(),
                                                                         qryWODet.get(), &qryWarehouse, &qryUnit, &tblSNDetail}) {
        d->SetDatabase(Database());
        d->SetTransaction(ActiveTransaction());
    }
    DetailDataSet1 = &tblMatRlsDet;
    SerialNumberDataSet = &tblSNDetail;
    IDField = tblMatRls.FieldByName(QStringLiteral("ID"));
    NumberField = tblMatRls.FieldByName(QStringLiteral("RELEASENO"));
    DescriptionField = tblMatRls.FieldByName(QStringLiteral("DESCRIPTION"));
    BranchCodeField = tblMatRls.FieldByName(QStringLiteral("BRANCHCODEID"));
    TransactionIDField = tblMatRls.FieldByName(QStringLiteral("TRANSACTIONID"));
    TransactionHistoryType = 150;
    SetNumberingClass<TActivityNumber_MaterialRelease>();
    SetPosterClass<TPost_MaterialRelease>();
    ReadRights(QStringLiteral("MRC"), QStringLiteral("MRE"));
    FItemPost->Statement().SetDatabase(Database());
    FItemPost->Statement().SetTransaction(ActiveTransaction());
    FItemHist.HeaderDataSet = &tblMatRls;
    FItemHist.LineDataSet = &tblMatRlsDet;
    FItemHist.SeqField = tblMatRlsDet.FieldByName(QStringLiteral("SEQ"));
    FItemHist.ItemNoField = tblMatRlsDet.FieldByName(QStringLiteral("ITEMNO"));
    FItemHist.QuantityField = tblMatRlsDet.FieldByName(QStringLiteral("QUANTITY"));
    FItemHist.UnitRatioField = tblMatRlsDet.FieldByName(QStringLiteral("UNITRATIO"));
    FItemHist.ItemHistIDField = tblMatRlsDet.FieldByName(QStringLiteral("ITEMHISTID"));
    FItemHist.QtyControlField = tblMatRlsDet.FieldByName(QStringLiteral("QTYCONTROL"));
    FItemHist.WarehouseIDField = tblMatRlsDet.FieldByName(QStringLiteral("WAREHOUSEID"));
    FItemHist.ManageSNField = tblMatRlsDet.FieldByName(QStringLiteral("MANAGESN"));
    FItemHist.ForceSNField = tblMatRlsDet.FieldByName(QStringLiteral("FORCESN"));
    FItemHist.DateField = tblMatRls.FieldByName(QStringLiteral("RELEASEDATE"));
    FItemHist.SQL = &GetMiscSQL();
    FItemHist.CostAtSave = true;
    FItemHist.OnItemChanged = [this] { DeleteSerialNumbers(false); };
    FItemHist.DeferSerialNumberCheck = [this] { return IsAddingLines; };
    FItemHist.OnSerialNumbersRefused = [this] {
        if (OnFocusDetailField)
            OnFocusDetailField(this, QStringLiteral("SN"));
    };
    // The item work list records the stored lines after the base's handlers have locked the
    // release and read it again when another user changed it.
    HookDataSetEvents();
    FItemHist.HookDataSetEvents();
}

void TdmMaterialRelease::OpenDocument(int id)
{
    tblMatRlsDet.Close();
    tblMatRls.Close();
    tblMatRls.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
    tblMatRls.Open();
    tblMatRlsDet.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
    tblMatRlsDet.Open();
    FItemHist.ItemList().clear();
    FTakenElsewhere.clear();
    if (id == -1) {
        tblMatRls.Insert();
        DoSetCaptionForm(PRS::STR_NEW_MTRLRELEASE.Text());
    } else {
        DoSetCaptionForm(Format(QStringLiteral("%s %s"), {PRS::STR_MTRLRELEASE.Text(), ReleaseNoText()}));
    }
    qryTemplate.Close();
    qryTemplate.Open();
    const TField* wo = tblMatRls.FieldByName(QStringLiteral("WOID"));
    qryWO->Close();
    qryWO->SetSelectedID(wo->IsNull() ? -1 : wo->AsInteger());
    qryWO->Open();
    const TField* job = tblMatRls.FieldByName(QStringLiteral("WODETID"));
    qryWODet->Close();
    qryWODet->SetSelectedID(job->IsNull() ? -1 : job->AsInteger());
    qryWODet->SetWorkOrderFilter(wo->IsNull() ? 0 : wo->AsInteger());
    qryWODet->Open();
    qryWarehouse.Close();
    qryWarehouse.Open();
    WarehouseChanged = false;
    FollowEvents();
}

QString TdmMaterialRelease::ReleaseNoText() const { return tblMatRls.FieldByName(QStringLiteral("RELEASENO"))->AsString(); }

void TdmMaterialRelease::Fail(const QString& field, const QString& message)
{
    if (OnFocusDetailField && !field.isEmpty())
        OnFocusDetailField(this, field);
    throw Exception(message);
}

// ---- other users' changes

void TdmMaterialRelease::FollowEvents()
{
    if (!RegisterEvents)
        return;
    QStringList names{QStringLiteral("ITEM"), QStringLiteral("ITEMNOCHANGE"), QStringLiteral("MATERIAL_RELEASE"),
                      QStringLiteral("TEMPLATE"), QStringLiteral("WORK_ORDER")};
    if (!IsNew())
        names << QStringLiteral("MATERIAL_RELEASE") + QString::number(CurrentDocumentKey());
    for (tblMatRlsDet.First(); !tblMatRlsDet.Eof(); tblMatRlsDet.Next()) {
        const QString item = QStringLiteral("ITEM") + tblMatRlsDet.FieldByName(QStringLiteral("ITEMNO"))->AsString();
        if (item.size() > 4 && !names.contains(item))
            names << item;
    }
    tblMatRlsDet.First();
    if (!FEvents) {
        FEvents = new TIBEvents(this);
        FEvents->SetDatabase(Database());
        FEvents->OnEventAlert = [this](TIBEvents*, const QString& name, int, bool&) {
            try {
                EventAlert(name);
            } catch (const std::exception&) {
                // A list that cannot be read again now is read when the release is next opened.
            }
        };
    }
    if (FEvents->Registered() && FEvents->Events() == names)
        return;
    if (FEvents->Registered())
        FEvents->UnRegisterEvents();
    FEvents->SetEvents(names);
    FEvents->RegisterEvents();
}

void TdmMaterialRelease::EventAlert(const QString& eventName)
{
    // Another user's release: what the jobs' materials have taken is read again.
    if (eventName == QLatin1String("MATERIAL_RELEASE")) {
        FTakenElsewhere.clear();
    } else if (eventName == QLatin1String("TEMPLATE")) {
        qryTemplate.Close();
        qryTemplate.Open();
        TField* t = tblMatRls.FieldByName(QStringLiteral("TEMPLATEID"));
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
    } else if (!IsNew() && eventName == QStringLiteral("MATERIAL_RELEASE") + QString::number(CurrentDocumentKey())) {
        MarkChangedByOthers();
    } else if (eventName.startsWith(QLatin1String("ITEM")) && eventName.size() > 4 && eventName != QLatin1String("ITEMNOCHANGE")) {
        MarkItemsChangedByOthers();
    }
}

// ---- the header

void TdmMaterialRelease::HeaderNewRecord()
{
    TDataSet& h = tblMatRls;
    h.FieldByName(QStringLiteral("ID"))->SetAsInteger(GetNewID());
    const int templateID = GetDefaultTemplateID();
    if (templateID > 0)
        h.FieldByName(QStringLiteral("TEMPLATEID"))->SetAsInteger(templateID);
    h.FieldByName(QStringLiteral("GLHISTID"))->SetAsInteger(GetNewGLHistID());
    // The company's first warehouse (a company keeps its main warehouse as the lowest key).
    h.FieldByName(QStringLiteral("WAREHOUSEID"))
        ->SetAsInteger(SelectInteger(GetMiscSQL(), QStringLiteral("select coalesce(min(WarehouseID), 0) from WareHs")));
    h.FieldByName(QStringLiteral("RELEASEDATE"))->SetAsDateTime(Date());
}

void TdmMaterialRelease::LockDocument(int id)
{
    TManufactureDM::LockDocument(id);
    LockWorkOrder();
}

void TdmMaterialRelease::LockWorkOrder()
{
    const TField* wo = tblMatRls.FieldByName(QStringLiteral("WOID"));
    ProductionLines::LockWorkOrder(GetMiscSQL(), wo->IsNull() ? 0 : wo->AsInteger());
}

void TdmMaterialRelease::HeaderWOIDValidate()
{
    if (!tblMatRlsDet.IsEmpty())
        throw Exception(PRS::MSG_DELETE_DETAIL_FIRST.Text() + u'!');
}

void TdmMaterialRelease::HeaderWOIDChange()
{
    TField* wo = tblMatRls.FieldByName(QStringLiteral("WOID"));
    const int id = wo->IsNull() ? 0 : wo->AsInteger();
    TField* job = tblMatRls.FieldByName(QStringLiteral("WODETID"));
    if (!job->IsNull() && SelectInteger(GetMiscSQL(), QStringLiteral("select coalesce(max(WOID), 0) from WODet where ID = ?"),
                                        {job->AsInteger()}) != id)
        job->Clear();
    qryWODet->SetWorkOrderFilter(id);
    if (!qryWODet->Active())
        qryWODet->Open();
    // A work order of a single job names it; one without jobs names none (not 0).
    if (id > 0 && qryWODet->RecordCount() == 1 && job->IsNull())
        job->SetAsInteger(qryWODet->FieldByName(QStringLiteral("ID"))->AsInteger());
}

void TdmMaterialRelease::HeaderJobValidate()
{
    const TField* job = tblMatRls.FieldByName(QStringLiteral("WODETID"));
    if (job->IsNull())
        return;
    if (!tblMatRlsDet.IsEmpty() && SelectExists(GetMiscSQL(), QStringLiteral("select Id from MatRlsDet where Id = ? and WODetId <> ?"),
                                                {CurrentDocumentKey(), job->AsInteger()}))
        throw Exception(Format(PRS::MSG_ERROR_KEY_VIOLATE_3.Text(), {PRS::STR_JOB.Text()}));
    if (!SelectExists(GetMiscSQL(), QStringLiteral("select ID from WODet where ID = ?"), {job->AsInteger()}))
        throw Exception(Format(PRS::MSG_ERROR_KEY_VIOLATE_4.Text(), {PRS::STR_JOB.Text()}));
}

void TdmMaterialRelease::HeaderJobChange()
{
    if (OnJobChanged)
        OnJobChanged(this);
    const TField* job = tblMatRls.FieldByName(QStringLiteral("WODETID"));
    if (job->IsNull())
        return;
    const int wo = SelectInteger(GetMiscSQL(), QStringLiteral("select coalesce(max(WOID), 0) from WODet where ID = ?"), {job->AsInteger()});
    TField* woField = tblMatRls.FieldByName(QStringLiteral("WOID"));
    if (wo > 0 && (woField->IsNull() || woField->AsInteger() != wo))
        woField->SetAsInteger(wo);
}

void TdmMaterialRelease::RegisterJobs()
{
    const TField* wo = tblMatRls.FieldByName(QStringLiteral("WOID"));
    ProductionLines::RegisterJobs(GetMiscSQL(), FUpdateWODet, wo->IsNull() ? -1 : wo->AsInteger(), tblMatRls.FieldByName(QStringLiteral("WODETID")),
                                  QStringLiteral("MatRlsDet"), CurrentDocumentKey());
}

void TdmMaterialRelease::HeaderBeforePost()
{
    TDataSet& h = tblMatRls;
    if (h.FieldByName(QStringLiteral("RELEASENO"))->AsString().trimmed().isEmpty()) {
        if (OnFocusReleaseNo)
            OnFocusReleaseNo(this);
        throw Exception(Format(PRS::MSG_ERROR_EMPTY.Text(), {PRS::STR_RELEASENO.Text()}));
    }
    if (h.FieldByName(QStringLiteral("WOID"))->IsNull() || h.FieldByName(QStringLiteral("WOID"))->AsInteger() <= 0) {
        if (OnFocusWorkOrder)
            OnFocusWorkOrder(this);
        throw Exception(Format(PRS::MSG_ERROR_EMPTY.Text(), {PRS::strWorkOrder.Text()}));
    }
    if (tblMatRlsDet.IsEmpty())
        Fail(QStringLiteral("ITEMNO"), PRS::MSG_DETAIL_MUSTHAVE_VALUE.Text());
    CheckTransactionPeriod(GetMiscSQL(), PRS::STR_DATE.Text(), nullptr, h.FieldByName(QStringLiteral("RELEASEDATE"))->AsDateTime(), false);
    RegisterJobs();
    // The jobs of the lines as they are now.
    for (tblMatRlsDet.First(); !tblMatRlsDet.Eof(); tblMatRlsDet.Next())
        if (!tblMatRlsDet.FieldByName(QStringLiteral("WODETID"))->IsNull())
            FUpdateWODet.AddLine(h.FieldByName(QStringLiteral("WOID"))->AsInteger(),
                                 tblMatRlsDet.FieldByName(QStringLiteral("WODETID"))->AsInteger());
    tblMatRlsDet.First();
    const QString wip = ProductionLines::WipAccount(GetMiscSQL());
    h.FieldByName(QStringLiteral("WIPACCOUNT"))->SetAsString(wip);
}

// ---- the lines

void TdmMaterialRelease::LineNewRecord()
{
    TDataSet& h = tblMatRls;
    if (h.FieldByName(QStringLiteral("WOID"))->IsNull() || h.FieldByName(QStringLiteral("WOID"))->AsInteger() <= 0) {
        if (OnFocusWorkOrder)
            OnFocusWorkOrder(this);
        throw Exception(Format(PRS::MSG_ERROR_EMPTY.Text(), {PRS::strWorkOrder.Text()}));
    }
    TDataSet& l = tblMatRlsDet;
    l.FieldByName(QStringLiteral("ID"))->SetAsInteger(CurrentDocumentKey());
    if (!h.FieldByName(QStringLiteral("WODETID"))->IsNull()) {
        const TFlagScope guard(IsAddingLines);
        l.FieldByName(QStringLiteral("WODETID"))->SetAsInteger(h.FieldByName(QStringLiteral("WODETID"))->AsInteger());
    }
    // The stored lines and those of this edit: a deleted line leaves its number unused.
    int seq = SelectInteger(GetMiscSQL(), QStringLiteral("select coalesce(max(Seq), 0) from MatRlsDet where Id = ?"), {CurrentDocumentKey()});
    l.FieldByName(QStringLiteral("SEQ"))->SetAsInteger(seq + 1);
}

void TdmMaterialRelease::LineItemValidate(TField* f)
{
    const QString item = f->AsString();
    if (item.isEmpty())
        return;
    TIBSQL& q = GetMiscSQL();
    ValidateItemNo(q, item, inkRawSubsidiaryWIP);
    q.Close();
    TPostItem::CheckItemNotParent(GetMiscSQL(), item);
    if (!tblMatRlsDet.FieldByName(QStringLiteral("ITEMHISTID"))->IsNull())
        CheckSerialNumbersDeletable();
}

void TdmMaterialRelease::LineItemChange()
{
    TDataSet& l = tblMatRlsDet;
    l.FieldByName(QStringLiteral("WOSEQ"))->Clear();
    const QString item = l.FieldByName(QStringLiteral("ITEMNO"))->AsString();
    TIBSQL& q = GetMiscSQL();
    ExecSQLValues(q, QStringLiteral("Select i.ItemDescription, i.Unit1, i.WarehouseId, i.ForceSN, i.ManageSN from Item i where i.ItemNo = ?"),
                  {item});
    const bool found = !q.Eof();
    const QString description = found ? q.Fields(0).AsString() : QString();
    const QString unit = found ? q.Fields(1).AsString() : QString();
    const int itemWarehouse = found && !q.Fields(2).IsNull() ? q.Fields(2).AsInteger() : -1;
    const int forceSN = found ? q.Fields(3).AsInteger() : 0;
    const int manageSN = found ? q.Fields(4).AsInteger() : 0;
    q.Close();
    l.FieldByName(QStringLiteral("ITEMDESCRIPTION"))->SetAsString(description);
    l.FieldByName(QStringLiteral("FORCESN"))->SetAsInteger(forceSN);
    l.FieldByName(QStringLiteral("MANAGESN"))->SetAsInteger(manageSN);
    if (l.FieldByName(QStringLiteral("QUANTITY"))->IsNull()) {
        l.FieldByName(QStringLiteral("QUANTITY"))->SetAsCurrency(Currency(1));
        l.FieldByName(QStringLiteral("UNITRATIO"))->SetAsCurrency(Currency(1));
        l.FieldByName(QStringLiteral("UNIT"))->SetAsString(unit);
    }
    // The item's own warehouse when lines keep their warehouses, else the release's.
    TPreferenceData* p = GetPreferenceData();
    int warehouse = tblMatRls.FieldByName(QStringLiteral("WAREHOUSEID"))->AsInteger();
    if (p && p->MultiWarehouse && p->WarehousePerItem && itemWarehouse >= 0 &&
        SelectInteger(GetMiscSQL(), QStringLiteral("select coalesce(max(Suspended), 1) from WareHs where WarehouseID = ?"),
                      {itemWarehouse}) == 0)
        warehouse = itemWarehouse;
    l.FieldByName(QStringLiteral("WAREHOUSEID"))->SetAsInteger(warehouse);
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
    l.FieldByName(QStringLiteral("UNITRATIO"))
        ->SetAsCurrency(ProductionLines::UnitRatioOf(qryUnit, l.FieldByName(QStringLiteral("ITEMNO"))->AsString(),
                                                     l.FieldByName(QStringLiteral("UNIT"))->AsString()));
}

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
    if (!FWarehouseGuard)
        ProductionLines::ValidateWarehouseName(GetMiscSQL(), f->AsString());
}

void TdmMaterialRelease::LineWarehouseNameChange()
{
    if (FWarehouseGuard)
        return;
    const TFlagScope guard(FWarehouseGuard);
    ProductionLines::FillWarehouseID(GetMiscSQL(), tblMatRlsDet.FieldByName(QStringLiteral("WHNAME")),
                                     tblMatRlsDet.FieldByName(QStringLiteral("WAREHOUSEID")));
}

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

void TdmMaterialRelease::LineJobDescriptionChange()
{
    if (!FJobGuard)
        ProductionLines::FillJobID(GetMiscSQL(), tblMatRls.FieldByName(QStringLiteral("WOID"))->AsInteger(),
                                   tblMatRlsDet.FieldByName(QStringLiteral("JOBDESCRIPTION")), tblMatRlsDet.FieldByName(QStringLiteral("WODETID")));
}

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
        job = FTakenElsewhere.emplace(jobID, std::move(taken)).first;
    }
    const auto elsewhere = job->second.find({itemNo, seq});
    Currency taken = elsewhere == job->second.end() ? Currency() : elsewhere->second;
    taken += SelectCurrency(GetMiscSQL(), QStringLiteral("select coalesce(sum(cast(d.QUANTITY * coalesce(nullif(d.UNITRATIO, 0), 1) as "
                                                         "numeric(18,4))), 0) from MATRLSDET d join MATRLS m on m.ID = d.ID where d.ID = ? "
                                                         "and coalesce(d.WODETID, m.WODETID) = ? and d.ITEMNO = ? and d.WOSEQ = ?"),
                            {CurrentDocumentKey(), jobID, itemNo, seq});
    if (leaveLineOut) {
        TIBSQL& q = GetMiscSQL();
        ExecSQLValues(q, QStringLiteral("select Quantity, UnitRatio, ItemNo, WOSeq from MatRlsDet where Id = ? and Seq = ?"),
                      {CurrentDocumentKey(), tblMatRlsDet.FieldByName(QStringLiteral("SEQ"))->AsInteger()});
        if (!q.Eof() && q.Fields(2).AsString() == itemNo && !q.Fields(3).IsNull() && q.Fields(3).AsInteger() == seq)
            taken -= q.Fields(0).AsCurrency() * PF::OneIfZero(q.Fields(1).IsNull() ? Currency() : q.Fields(1).AsCurrency());
        q.Close();
    }
    return taken;
}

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
    l.FieldByName(QStringLiteral("WOSEQ"))->SetAsInteger(chosen);
}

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
        l.FieldByName(QStringLiteral("UNIT"))->SetAsString(unit);
        l.FieldByName(QStringLiteral("UNITRATIO"))->SetAsCurrency(ratio);
    }
    l.FieldByName(QStringLiteral("QUANTITY"))->SetAsCurrency(PF::Scaled(planned - taken, Currency(1), PF::RatioOf(l)));
}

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
    const QString message = Format(PRS::MSG_ONHAND_NOT_ENOUGH.Text(), {u'\'' + item + u'\'', u'\'' + warehouseName + u'\''}) +
                            QLatin1Char('\r') + PRS::MSG_DO_YOU_WANT_CONT.Text() + QLatin1Char('\r') + QStringLiteral("[") +
                            PRS::STR_AVAILABLEQTY.Text() + QStringLiteral(" = ") + QuantityText(available / ratio) + u' ' + unit +
                            QStringLiteral("]");
    bool goOn = true;
    OnStockWarning(this, message, goOn);
    if (!goOn) {
        if (IsAddingLines)
            l.Cancel();
        Abort();
    }
}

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
    if (PF::ValueOf(l, "UNITRATIO") == Currency())
        l.FieldByName(QStringLiteral("UNITRATIO"))->SetAsCurrency(Currency(1));
    if (!WarehousePerItem()) {
        const int header = tblMatRls.FieldByName(QStringLiteral("WAREHOUSEID"))->AsInteger();
        if (l.FieldByName(QStringLiteral("WAREHOUSEID"))->AsInteger() != header)
            l.FieldByName(QStringLiteral("WAREHOUSEID"))->SetAsInteger(header);
    }
    CheckWarehouseSuspended(GetMiscSQL(), l.FieldByName(QStringLiteral("WAREHOUSEID"))->AsInteger());
    if (!IsUpdatingWorkOrder && !IsAddingLines)
        CheckLineStock(true);
}

void TdmMaterialRelease::AddLinesFromSelection(const QStringList& entries)
{
    const TFlagScope adding(IsAddingLines);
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
            PF::PostIfEditing(l);
            if (l.Locate(QStringLiteral("WODETID;WOSEQ"), QVariantList{job, seq})) {
                if (l.FieldByName(QStringLiteral("ITEMNO"))->AsString() == item) {
                    l.Edit();
                    FillDefaultQuantity(false, true);
                    l.Post();
                    continue;
                }
                l.Edit();
                l.FieldByName(QStringLiteral("WOSEQ"))->Clear();
                l.Post();
            }
            l.Append();
            l.FieldByName(QStringLiteral("ITEMNO"))->SetAsString(item);
            l.FieldByName(QStringLiteral("WODETID"))->SetAsInteger(job);
            l.FieldByName(QStringLiteral("WOSEQ"))->SetAsInteger(seq);
            if (PF::Editing(l))
                l.Post();
        }
    } catch (...) {
        l.EnableControls();
        throw;
    }
    l.EnableControls();
    if (OnFocusDetailField)
        OnFocusDetailField(this, QStringLiteral("ITEMNO"));
}

// ---- saving

void TdmMaterialRelease::RestoreAfterFailedPost()
{
    TManufactureDM::RestoreAfterFailedPost();
    FItemHist.RestoreListAfterFailedSave();
}

bool TdmMaterialRelease::PostPendingEdits()
{
    if (!IsEditing())
        return false;
    TManufactureDM::PostPendingEdits();
    PF::PostIfEditing(tblMatRlsDet);
    FItemHist.ValidateAllSerialNumbers();
    FItemHist.KeepListForSave();
    ApplyWarehouseToLines();
    UpdateWorkOrderMaterials();
    PostMaster();
    RecheckStockHeld();
    BuildJournalLines();
    PostJournal();
    PostItemHistory();
    ProductResultCost::SettleJobs(GetMiscSQL(), FUpdateWODet, 0, UserID());
    return true;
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
    std::vector<TEntry> entries;
    TIBSQL& q = GetMiscSQL();
    ExecSQLValues(q, QStringLiteral("select Seq, WODetId from MatRlsDet where Id = ? and WOSeq Is Null order by WODetId, Seq"), {id});
    for (; !q.Eof(); q.Next())
        entries.push_back(TEntry{q.Fields(1).AsInteger(), q.Fields(0).AsInteger()});
    q.Close();
    TDMPrerequisite p;
    p.Database = Database();
    p.Transaction = ActiveTransaction();
    p.UserID = UserID();
    TdmWorkOrder order(p);
    order.RegisterEvents = false;
    order.ShowChangeMessages = false;
    order.SetupDataSets();
    order.OpenDocument(wo);
    const TFlagScope updating(IsUpdatingWorkOrder);
    TDataSet& l = tblMatRlsDet;
    const TBookmark at = l.GetBookmark();
    for (const TEntry& e : entries) {
        if (!order.tblWODet.Locate(QStringLiteral("ID"), Variant(e.Job), 0))
            continue;
        if (!l.Locate(QStringLiteral("SEQ"), Variant(e.Seq), 0) || !l.FieldByName(QStringLiteral("WOSEQ"))->IsNull())
            continue;
        const QString item = l.FieldByName(QStringLiteral("ITEMNO"))->AsString();
        int seq = 0;
        if (order.tblWODetMat.Locate(QStringLiteral("ITEMNO"), Variant(item), 0)) {
            seq = order.tblWODetMat.FieldByName(QStringLiteral("SEQ"))->AsInteger();
        } else {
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
        order.PostLineDetails();
    }
    if (l.BookmarkValid(at))
        l.GotoBookmark(at);
    order.SaveData(false);
}

void TdmMaterialRelease::RecheckStockHeld()
{
    // The items are held first (another clerk's uncommitted release of one of them is refused),
    // then each item and warehouse is checked against the stock as now committed.
    std::map<std::pair<QString, int>, Currency> taken;
    std::set<QString> items;
    TDataSet& l = tblMatRlsDet;
    for (l.First(); !l.Eof(); l.Next()) {
        const QString item = l.FieldByName(QStringLiteral("ITEMNO"))->AsString();
        items.insert(item);
        taken[{item, l.FieldByName(QStringLiteral("WAREHOUSEID"))->AsInteger()}] += PF::ValueOf(l, "QUANTITY") * PF::RatioOf(l);
    }
    l.First();
    for (const TItemRecord& r : FItemHist.ItemList())
        if (!r.ItemNo.isEmpty())
            items.insert(r.ItemNo);
    TIBSQL& q = GetMiscSQL();
    for (const QString& item : items) {
        try {
            LockRows(q, QStringLiteral("Item"), QStringLiteral("ItemNo"), {item});
        } catch (const std::exception& e) {
            if (!IsRowLockConflict(e))
                throw;
            throw Exception(FormatEditedByOtherMsg(PRS::STR_ITEM.Text(), item));
        }
    }
    if (NegativeStockAllowed())
        return;
    FItemPost->DocumentNeverCommitted = IsNew();
    for (const auto& [key, quantity] : taken) {
        // The lines of this release are all in the balance already (as the release now holds
        // them, its committed quantity given back).
        Currency left;
        if (FItemPost->HasEnoughStock(q, key.first, key.second, -1, CurrentDocumentKey(), Currency(), QStringLiteral("WAREHOUSEID"),
                                      QStringLiteral("ID"), QStringLiteral("MATRLSDET"), left))
            continue;
        if (OnFocusDetailField)
            OnFocusDetailField(this, QStringLiteral("QUANTITY"));
        const QString unit = SelectText(q, QStringLiteral("select Unit1 from Item where ItemNo = ?"), {key.first});
        FItemPost->ReportShortage(q, key.second, Currency(1), unit, left + quantity, key.first);
    }
}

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
        probe.LineSeq = l.FieldByName(QStringLiteral("SEQ"))->AsInteger();
        probe.ItemNo = item.left(30);
        const int at = FindItemRecord(FItemHist.ItemList(), probe);
        QString account;
        if (at >= 0) {
            TItemRecord& r = FItemHist.ItemList()[size_t(at)];
            r.LineCost = cost;
            account = r.InventoryAccount;
        }
        if (account.isEmpty())
            account = ManufactureUtility::GetItemInventoryAccount(GetMiscSQL(), item);
        ProductResultCost::AddJournalPair(FJournal, wip, account, cost);
        // What the line put into work in process stays with it: the job's cost is made of it.
        ExecSQLValues(GetMiscSQL(), QStringLiteral("update MATRLSDET set COST = ? where ID = ? and SEQ = ?"),
                      {QVariant::fromValue(cost), CurrentDocumentKey(), l.FieldByName(QStringLiteral("SEQ"))->AsInteger()});
        GetMiscSQL().Close();
    }
    l.First();
    if (SumJournalLines(FJournal) != Currency())
        throw EAssertionFailed(QStringLiteral("The material release's journal does not balance"));
}

void TdmMaterialRelease::PostJournal()
{
    TDataSet& h = tblMatRls;
    TJurnalRec header(h.FieldByName(QStringLiteral("GLHISTID"))->AsInteger(), QString(), QString(), QString(),
                      h.FieldByName(QStringLiteral("RELEASEDATE"))->AsDateTime(), Variant(), CurrentDocumentKey(), UserID());
    TPost_MaterialRelease poster;
    poster.Post(GetMiscSQL(), header, ReleaseNoText(), h.FieldByName(QStringLiteral("DESCRIPTION"))->AsString(), FJournal);
}

void TdmMaterialRelease::PostItemHistory()
{
    // Each line's cost as the cost of the quantity it takes at the release date.
    for (TItemRecord& r : FItemHist.ItemList())
        if (!r.Posted)
            r.NewValue = r.LineCost;
    FItemPost->Statement().SetTransaction(ActiveTransaction());
    FItemPost->PostRelease(GetMiscSQL(), CurrentDocumentKey(), tblMatRls.FieldByName(QStringLiteral("RELEASEDATE"))->AsDateTime(),
                           tblMatRlsDet.FieldByName(QStringLiteral("WAREHOUSEID"))->AsInteger(), ReleaseNoText(),
                           FItemHist.ItemList());
}

// ---- printing

void TdmMaterialRelease::PrepareReport(TfrxReport& report)
{
    SaveAndReload(true);
    QByteArray layout;
    TIBSQL& q = GetMiscSQL();
    ExecSQLValues(q, QStringLiteral("select Layout from Template where TemplateID = ?"),
                  {tblMatRls.FieldByName(QStringLiteral("TEMPLATEID"))->AsInteger()});
    if (!q.Eof() && !q.Fields(0).IsNull())
        layout = q.Fields(0).AsBytes();
    q.Close();
    if (layout.trimmed().isEmpty())
        throw Exception(PRS::MSG_DATAHASDELETE.Text());
    report.LoadFromString(QString::fromUtf8(layout));
    report.Variables()->SetValue(QStringLiteral("ID"), CurrentDocumentKey());
    for (TfrxIBXDatabase* db : report.findChildren<TfrxIBXDatabase*>())
        db->SetDatabase(Database());
    report.PrepareReport();
}

// ---- serial numbers

void TdmMaterialRelease::SetSerialNumberParams() { ProductionSerialNumbers::SetLineParams(tblSNDetail, tblMatRlsDet); }

TInsertSNForm_Data TdmMaterialRelease::LineSerialNumberData()
{
    try {
        return ProductionSerialNumbers::LineData(tblMatRlsDet, FItemHist, ActiveTransaction(), -1);
    } catch (...) {
        if (OnFocusDetailField)
            OnFocusDetailField(this, QStringLiteral("ITEMNO"));
        throw;
    }
}
