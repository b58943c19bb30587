/*
 * Keeps a production result: a header that names a work order and perhaps one of its jobs, and
 * lines for what came out, either products or material handed back. A line with a portion above
 * zero takes that percentage of its job's cost; a line with portion zero is valued at its item's
 * standard cost, and that value is taken off the job's cost. Choosing a header job fills a first
 * line, and the field handlers carry a change on to quantity, portion and cost, with shared flags
 * holding them back while code sets several fields. Portions and costs of other lines are read
 * from the database, so a line counts for the others once it is posted. On saving, PrepareSave
 * checks portions and costs again, and PostLedgers passes on the journal that BuildJournalLines
 * has filled.
 */
#include "manufacturing/ProdMatResultDM.h"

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
#include "posting/ItemUpdateUnit.h"
#include "report/Report.h"
#include "report/ReportData.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

namespace PRS = ProjectResourceString;
namespace PT = ProductionText;
namespace PF = ProductionFields;

namespace {
// The values are matched by position, so one added or left out in the middle shifts all that
// follow.
const TProductionDocumentKind ResultKind{"tblProdResult", "tblProdResultDet", "PRODRESULT", "ProdResultDet", "RESULTNO", "RESULTDATE", "select ResultID from GetProductRESULTID",
                                         "PRODUCT_RESULT", 23, 155, "FGC", "FGE"};

// A whole job in percent. The portions of a job's lines, summed over all its results, may not pass
// it.
const Currency Hundred(100);
} // namespace

// Fields are added first, then the SQL that reads and writes them, then the handlers, which are
// hung on fields looked up by name and so need them to exist.
TdmProdMatResult::TdmProdMatResult(const TDMPrerequisite& prerequisite)
    : TProductionDocumentDM(prerequisite, ResultKind, tblProdResult, tblProdResultDet), FItemPost(std::make_unique<TPostItem_ProdResult>())
{
    TDataSet& h = DefineKeyFields();
    h.AddField<TDateField>(QStringLiteral("RESULTDATE"));
    // The result's time of day: shown and typed as hours and minutes.
    TField* time = h.AddField<TTimeField>(QStringLiteral("RESULTTIME"));
    // In these formats nn is the minutes; mm can also mean the month.
    time->SetDisplayFormat(QStringLiteral("hh:nn"));
    time->SetEditFormat(QStringLiteral("hh:nn"));
    // Each 0 demands a digit, the 1 keeps the colon in the stored text, and the underscore marks a
    // place not yet typed.
    time->SetEditMask(QStringLiteral("00:00;1;_"));
    h.AddField<TStringField>(QStringLiteral("DESCRIPTION"), 80);
    h.AddField<TStringField>(QStringLiteral("NOTES"), 240);
    AddHeaderReservedFields(h);
    // The header job's product, quantity and ratio, read with the result.
    h.AddField<TStringField>(QStringLiteral("ITEMNO"), 30);
    PF::Money(h, "QUANTITY");
    PF::Money(h, "UNITRATIO");
    // The job is left-joined, so a result without one still opens, with product, quantity and
    // ratio empty. Those three belong to the job's row and are therefore missing from the columns
    // listed here for writing.
    SetHeaderSQL({QStringLiteral("RESULTDATE"), QStringLiteral("RESULTTIME"), QStringLiteral("DESCRIPTION"), QStringLiteral("NOTES")},
                 QStringLiteral("select %1, d.ITEMNO, d.QUANTITY, d.UNITRATIO from PRODRESULT r left join WODET d on d.ID = r.WODETID "
                                "where r.ID = :ID"),
                 QStringLiteral("insert into PRODRESULT (%1) values (%2)"), QStringLiteral("update PRODRESULT set %1 where ID = :OLD_ID"));

    TDataSet& l = tblProdResultDet;
    for (const char* name : {"ID", "SEQ", "WAREHOUSEID", "ITEMHISTID", "WODETID"})
        l.AddField<TIntegerField>(QString::fromLatin1(name));
    AddLineItemFields(l);
    PF::Money(l, "PORTION");
    l.AddField<TStringField>(QStringLiteral("NAME"), 20)->SetTag(5);
    for (const QString& r : PF::Numbered("ITEMRESERVED", 10))
        l.AddField<TStringField>(r, 80);
    PF::Money(l, "COST");
    PF::Money(l, "TOTALCOST");
    AddLineJobFields(l);
    // The columns a line stores. Item description, warehouse name, job description and the two
    // serial number flags come from joins in the select below and must stay out of this list, as
    // PRODRESULTDET is not where they are read from.
    QStringList lineColumns{QStringLiteral("ID"),         QStringLiteral("SEQ"),       QStringLiteral("ITEMNO"),
                            QStringLiteral("QUANTITY"),   QStringLiteral("UNIT"),      QStringLiteral("UNITRATIO"),
                            QStringLiteral("PORTION"),    QStringLiteral("WAREHOUSEID"), QStringLiteral("ITEMHISTID"),
                            QStringLiteral("COST"),       QStringLiteral("TOTALCOST"), QStringLiteral("QTYCONTROL"),
                            QStringLiteral("NOTES"),      QStringLiteral("WODETID")};
    SetLineSQL(tblProdResultDet,
               QStringLiteral("select d.ID, d.SEQ, d.ITEMNO, i.ITEMDESCRIPTION, d.QUANTITY, d.UNIT, d.UNITRATIO, d.PORTION, d.WAREHOUSEID, "
                              "w.NAME, d.ITEMHISTID, %1, d.COST, d.TOTALCOST, d.QTYCONTROL, d.NOTES, d.WODETID, j.JOBDESCRIPTION, "
                              "i.FORCESN, i.MANAGESN from PRODRESULTDET d left join ITEM i on i.ITEMNO = d.ITEMNO left join WAREHS w on "
                              "w.WAREHOUSEID = d.WAREHOUSEID left join WODET j on j.ID = d.WODETID "),
               lineColumns, QStringLiteral("PRODRESULTDET"));

    // ---- the rules
    h.FieldByName(QStringLiteral("WAREHOUSEID"))->OnChange = [this](TField* f) {
        // Without per-item warehouses every line takes the result's at once.
        if (tblProdResultDet.IsEmpty() || ProductionLines::WarehousePerItem() || f->IsNull())
            return;
        TDataSet& d = tblProdResultDet;
        // The walk leaves the current line, so an edit in progress is finished first; the bookmark
        // then marks a posted line.
        PF::PostIfEditing(d);
        const TBookmark at = d.GetBookmark();
        for (d.First(); !d.Eof(); d.Next()) {
            d.Edit();
            // Setting the ID runs the line's own warehouse rules: the check for a suspended
            // warehouse, then the filling of NAME.
            d.FieldByName(QStringLiteral("WAREHOUSEID"))->SetAsInteger(f->AsInteger());
            d.Post();
        }
        if (d.BookmarkValid(at))
            d.GotoBookmark(at);
    };

    // LineRatioChange rescales the cost from the remembered ratio to the new one, so the ratio has
    // to be taken before the first field of the line changes.
    l.BeforeEdit = [this](TDataSet*) {
        FRememberedRatio = PF::RatioOf(tblProdResultDet);
        FPortionBeforeEdit = PF::ValueOf(tblProdResultDet, "PORTION");
    };
    l.BeforeInsert = [this](TDataSet*) { FPortionBeforeEdit = Currency(); };
    // The total is summed from stored lines, so it can move when a line is posted or deleted, not
    // while it is being typed.
    l.AfterPost = [this](TDataSet*) { FireTotalPortion(); };
    l.AfterDelete = [this](TDataSet*) { FireTotalPortion(); };
    // An empty item passes here, so that the field can be left blank during entry; LineBeforePost
    // refuses it.
    l.FieldByName(QStringLiteral("ITEMNO"))->OnValidate = [this](TField* f) {
        if (f->AsString().isEmpty())
            return;
        ValidateItemNo(GetMiscSQL(), f->AsString(), inkInventoryPart);
        TPostItem::CheckItemNotParent(GetMiscSQL(), f->AsString());
        // A line with an item history may have serial numbers of the old item, which
        // LineItemChange deletes. Whether they may go is asked here because validation comes
        // before the change.
        if (!tblProdResultDet.FieldByName(QStringLiteral("ITEMHISTID"))->IsNull())
            CheckSerialNumbersDeletable();
    };
    l.FieldByName(QStringLiteral("ITEMNO"))->OnChange = [this](TField*) { LineItemChange(); };
    l.FieldByName(QStringLiteral("QUANTITY"))->OnChange = [this](TField*) { LineQuantityChange(); };
    l.FieldByName(QStringLiteral("UNIT"))->OnValidate = [this](TField* f) {
        ProductionLines::ValidateUnit(GetMiscSQL(), tblProdResultDet.FieldByName(QStringLiteral("ITEMNO"))->AsString(), f->AsString());
    };
    l.FieldByName(QStringLiteral("UNIT"))->OnChange = [this](TField*) {
        TDataSet& d = tblProdResultDet;
        // Setting the ratio runs LineRatioChange in turn, which brings the cost of a line without
        // a portion to the new unit.
        d.FieldByName(QStringLiteral("UNITRATIO"))
            ->SetAsCurrency(ProductionLines::UnitRatioOf(qryUnit, d.FieldByName(QStringLiteral("ITEMNO"))->AsString(),
                                                         d.FieldByName(QStringLiteral("UNIT"))->AsString()));
    };
    l.FieldByName(QStringLiteral("UNITRATIO"))->OnChange = [this](TField*) { LineRatioChange(); };
    // Only the lower bound can be judged from the field alone. The upper one depends on the job's
    // other lines and is checked in LineBeforePost.
    l.FieldByName(QStringLiteral("PORTION"))->OnValidate = [](TField* f) {
        if (!f->IsNull() && f->AsCurrency() < Currency())
            throw Exception(Format(PT::PORTION_BELOW_ZERO.Text(), {PT::PORTION.Text()}));
    };
    // Has no effect while FCosting is up, since RecalcCost then returns at once; code that sets a
    // portion under that flag calls RecalcCost itself afterwards.
    l.FieldByName(QStringLiteral("PORTION"))->OnChange = [this](TField*) { RecalcCost(); };
    l.FieldByName(QStringLiteral("WAREHOUSEID"))->OnValidate = [this](TField* f) {
        if (!f->IsNull() && !FWarehouseGuard)
            CheckWarehouseSuspended(GetMiscSQL(), f->AsInteger());
    };
    l.FieldByName(QStringLiteral("WAREHOUSEID"))->OnChange = [this](TField*) {
        if (FWarehouseGuard)
            return;
        // WAREHOUSEID and NAME fill each other. Without the flag, filling the name would look up
        // the ID again, which would fill the name again, and so on.
        const PF::TFlagScope guard(FWarehouseGuard);
        ProductionLines::FillWarehouseName(GetMiscSQL(), tblProdResultDet.FieldByName(QStringLiteral("WAREHOUSEID")),
                                           tblProdResultDet.FieldByName(QStringLiteral("NAME")));
    };
    l.FieldByName(QStringLiteral("NAME"))->OnValidate = [this](TField* f) {
        if (!FWarehouseGuard)
            ProductionLines::ValidateWarehouseName(GetMiscSQL(), f->AsString());
    };
    l.FieldByName(QStringLiteral("NAME"))->OnChange = [this](TField*) {
        if (FWarehouseGuard)
            return;
        // The same flag also silences the ID's check for a suspended warehouse when the ID comes
        // from a typed name; LineBeforePost makes that check before the line is stored.
        const PF::TFlagScope guard(FWarehouseGuard);
        ProductionLines::FillWarehouseID(GetMiscSQL(), tblProdResultDet.FieldByName(QStringLiteral("NAME")),
                                         tblProdResultDet.FieldByName(QStringLiteral("WAREHOUSEID")));
    };
    l.FieldByName(QStringLiteral("WODETID"))->OnChange = [this](TField*) {
        if (FJobGuard)
            return;
        // Keeps the description filled here from being validated and looked up as if it had been
        // typed.
        const PF::TFlagScope guard(FJobGuard);
        ProductionLines::FillJobDescription(GetMiscSQL(), tblProdResultDet.FieldByName(QStringLiteral("WODETID")),
                                            tblProdResultDet.FieldByName(QStringLiteral("JOBDESCRIPTION")));
        // While a line is filled from a job, the filling code sets quantity and portion itself,
        // and defaults would get in its way.
        if (!IsFillingFromJob)
            ApplyProductDefaults();
    };
    l.FieldByName(QStringLiteral("JOBDESCRIPTION"))->OnValidate = [this](TField* f) {
        if (!FJobGuard)
            ProductionLines::ValidateJobDescription(GetMiscSQL(), tblProdResult.FieldByName(QStringLiteral("WOID"))->AsInteger(),
                                                    f->AsString());
    };
    // Unlike the warehouse name, no flag is raised here: setting WODETID is meant to run that
    // field's OnChange, which raises FJobGuard, fills the description back and applies the product
    // defaults.
    l.FieldByName(QStringLiteral("JOBDESCRIPTION"))->OnChange = [this](TField*) {
        if (!FJobGuard)
            ProductionLines::FillJobID(GetMiscSQL(), tblProdResult.FieldByName(QStringLiteral("WOID"))->AsInteger(),
                                       tblProdResultDet.FieldByName(QStringLiteral("JOBDESCRIPTION")),
                                       tblProdResultDet.FieldByName(QStringLiteral("WODETID")));
    };
}

// Ties the posting objects to the open document. The item poster exists since the constructor but
// has no database or transaction until here.
void TdmProdMatResult::SetupKind()
{
    SetNumberingClass<TActivityNumber_ProdResult>();
    SetPosterClass<TPost_ProdResult>();
    FItemPost->Statement().SetDatabase(Database());
    FItemPost->Statement().SetTransaction(ActiveTransaction());
    FItemHist.CostField = tblProdResultDet.FieldByName(QStringLiteral("COST"));
    // Given as a function because the flag rises and falls while the document is open; a copied
    // value would stay at what it was now.
    FItemHist.DeferSerialNumberCheck = [this] { return IsFillingFromJob; };
}

QString TdmProdMatResult::Caption(bool isNew) const
{
    return isNew ? PT::NEW_PRODUCT_RESULT.Text() : Format(QStringLiteral("%s %s"), {PRS::STR_PRODUCTRESULT.Text(), DocumentNumber()});
}

// Material can be handed back only against a job with a quantity: AddReversalLines divides by it
// and raises an error when it is zero.
void TdmProdMatResult::HeaderOpened()
{
    if (OnReversalAvailable)
        OnReversalAvailable(this, !tblProdResult.FieldByName(QStringLiteral("WODETID"))->IsNull() &&
                                      PF::ValueOf(tblProdResult, "QUANTITY") != Currency());
}

// Opening posts no line, so the line handlers have not reported the portion total yet.
void TdmProdMatResult::DocumentOpened() { FireTotalPortion(); }

void TdmProdMatResult::FollowEvents()
{
    if (!RegisterEvents)
        return;
    QStringList names{QStringLiteral("ITEM"), QStringLiteral("PRODUCT_RESULT"), QStringLiteral("TEMPLATE"), QStringLiteral("WORK_ORDER")};
    // A new result is not stored yet, so there is no change by others to it that could be
    // announced.
    if (!IsNew())
        names << DocumentEvent();
    names << LineItemEvents();
    RegisterDocumentEvents(names);
}

void TdmProdMatResult::EventAlert(const QString& eventName)
{
    // A template or a work order another user removed no longer stands on a result being edited.
    if (eventName == QLatin1String("TEMPLATE")) {
        // Reopening reads the rows afresh, so that the Locate below tells whether the template
        // still exists.
        qryTemplate.Close();
        qryTemplate.Open();
        TField* t = tblProdResult.FieldByName(QStringLiteral("TEMPLATEID"));
        // A header that is only being viewed is left alone, as its fields cannot be set outside an
        // edit.
        if (PF::Editing(tblProdResult) && !t->IsNull() && !qryTemplate.Locate(QStringLiteral("TemplateID"), Variant(t->AsInteger()), 0)) {
            const int fallback = GetDefaultTemplateID();
            // Zero or less means there is no default template to fall back on, and the field is
            // emptied.
            fallback > 0 ? t->SetAsInteger(fallback) : t->Clear();
        }
    } else if (eventName == QLatin1String("WORK_ORDER")) {
        qryWO->Close();
        qryWO->Open();
        TField* wo = tblProdResult.FieldByName(QStringLiteral("WOID"));
        if (PF::Editing(tblProdResult) && !wo->IsNull() && !qryWO->Locate(QStringLiteral("ID"), Variant(wo->AsInteger()), 0))
            wo->Clear();
    } else if (!IsNew() && eventName == DocumentEvent()) {
        MarkChangedByOthers();
    } else if (eventName.startsWith(QLatin1String("ITEM")) && eventName.size() > 4) {
        // The length test lets through names that go on after ITEM, as events of single items do;
        // the bare ITEM event ends here without effect.
        MarkItemsChangedByOthers();
    }
}

// ---- the header

void TdmProdMatResult::HeaderNewRecord()
{
    TDataSet& h = tblProdResult;
    h.FieldByName(QStringLiteral("RESULTDATE"))->SetAsDateTime(Date());
    // The time the result is made at, to the second (what a transfer to another company file
    // carries of it).
    h.FieldByName(QStringLiteral("RESULTTIME"))->SetAsDateTime(TDateTime::FromDayAndMSecs(0, Now().MSecsOfDay() / 1000 * 1000));
    HeaderDefaults();
}

// Runs in a fixed order: the work order is brought in line with the job, the job's values and
// first line are filled in, and then the listeners are told, as they need the header quantity that
// FillFromJob sets.
void TdmProdMatResult::HeaderJobChange()
{
    if (OnJobChanged)
        OnJobChanged(this);
    TDataSet& h = tblProdResult;
    const TField* job = h.FieldByName(QStringLiteral("WODETID"));
    if (!job->IsNull()) {
        // The aggregate gives a row even for an unknown job, so a missing work order arrives as 0
        // and is ignored below.
        const int wo = SelectInteger(GetMiscSQL(), QStringLiteral("select coalesce(max(WOID), 0) from WODet where ID = ?"), {job->AsInteger()});
        TField* woField = h.FieldByName(QStringLiteral("WOID"));
        // The field is set only when it differs, since setting the same value would run its change
        // rules again for nothing.
        if (wo > 0 && (woField->IsNull() || woField->AsInteger() != wo))
            woField->SetAsInteger(wo);
    }
    {
        // The flag must be down again after the filling, hence the inner block: later edits by the
        // user have to get their defaults.
        const PF::TFlagScope filling(IsFillingFromJob);
        FillFromJob();
    }
    // Needed even though posting a line reports the total too, because FillFromJob may add no
    // line, as when the job was cleared or already has one here.
    FireTotalPortion();
    if (OnReversalAvailable)
        OnReversalAvailable(this, !job->IsNull() && PF::ValueOf(h, "QUANTITY") != Currency());
}

// Copies the job's product, quantity and ratio into the header and, if this result has no line of
// the job yet, appends one for what is still to be made. HeaderJobChange calls it with
// IsFillingFromJob raised, and the line handlers rely on that.
void TdmProdMatResult::FillFromJob()
{
    TDataSet& h = tblProdResult;
    const TField* job = h.FieldByName(QStringLiteral("WODETID"));
    if (job->IsNull()) {
        h.FieldByName(QStringLiteral("ITEMNO"))->Clear();
        h.FieldByName(QStringLiteral("QUANTITY"))->SetAsCurrency(Currency(1));
        h.FieldByName(QStringLiteral("UNITRATIO"))->SetAsCurrency(Currency(1));
        return;
    }
    TIBSQL& q = GetMiscSQL();
    ExecSQLValues(q, QStringLiteral("select ItemNo, Quantity, Unit, UnitRatio from WODet where ID = ?"), {job->AsInteger()});
    const bool found = !q.Eof();
    const QString product = found ? q.Fields(0).AsString() : QString();
    const Currency quantity = found && !q.Fields(1).IsNull() ? q.Fields(1).AsCurrency() : Currency();
    const QString unit = found ? q.Fields(2).AsString() : QString();
    const Currency ratio = PF::OneIfZero(found && !q.Fields(3).IsNull() ? q.Fields(3).AsCurrency() : Currency());
    // The row can no longer be read once the query is closed, so all its values are copied out
    // before.
    q.Close();
    // Covers both a job that was not found and one without a product; neither gets a line.
    if (product.isEmpty()) {
        h.FieldByName(QStringLiteral("ITEMNO"))->Clear();
        return;
    }
    h.FieldByName(QStringLiteral("ITEMNO"))->SetAsString(product);
    h.FieldByName(QStringLiteral("QUANTITY"))->SetAsCurrency(quantity);
    h.FieldByName(QStringLiteral("UNITRATIO"))->SetAsCurrency(ratio);
    TDataSet& l = tblProdResultDet;
    // Choosing a job again must not add its product a second time.
    if (l.Locate(QStringLiteral("WODETID"), Variant(job->AsInteger()), 0))
        return;
    // What the job still has to make, exact: its quantity less what its results made.
    const Currency made = SelectCurrency(GetMiscSQL(), QStringLiteral("select coalesce(sum(d.Quantity * coalesce(nullif(d.UnitRatio, 0), 1)), "
                                                                      "0) from ProdResultDet d where d.ItemNo = ? and d.WODetId = ?"),
                                         {product, job->AsInteger()});
    // The amount made is in base units and is divided by the job's ratio before it is subtracted.
    // With a job of 10 boxes of 12 and 60 pieces made, 60 / 12 = 5 boxes are done and 5 are left.
    Currency left = quantity - PF::Scaled(made, Currency(1), ratio);
    // A job already made in full, or beyond, still gets a line, with quantity 1, because
    // LineBeforePost refuses zero.
    if (left <= Currency())
        left = Currency(1);
    const Currency portion = Hundred - JobPortionTotal(job->AsInteger(), false);
    l.Append();
    try {
        l.FieldByName(QStringLiteral("WODETID"))->SetAsInteger(job->AsInteger());
        // The order matters. The item resets unit, ratio and quantity to its own defaults, so it
        // comes before them; the unit looks up a ratio, so the job's ratio comes after it. The
        // portion is last and costs the line from the final values.
        l.FieldByName(QStringLiteral("ITEMNO"))->SetAsString(product);
        l.FieldByName(QStringLiteral("QUANTITY"))->SetAsCurrency(left);
        l.FieldByName(QStringLiteral("UNIT"))->SetAsString(unit);
        l.FieldByName(QStringLiteral("UNITRATIO"))->SetAsCurrency(ratio);
        // When other lines already hold 100 percent the portion is 0, and the line is then valued
        // at standard cost.
        l.FieldByName(QStringLiteral("PORTION"))->SetAsCurrency(portion > Currency() ? portion : Currency());
        l.Post();
    } catch (...) {
        // A half-filled line must not stay in the grid, but cancelling is possible only while it
        // is still being edited; the error goes on to the caller either way.
        if (PF::Editing(l))
            l.Cancel();
        throw;
    }
}

void TdmProdMatResult::HeaderBeforePost()
{
    CheckHeader(OnFocusResultNo, PT::RESULT_NO.Text(), QString());
}

// ---- the lines

int TdmProdMatResult::LineJob() const
{
    // Callers test for a value below zero, so -1 marks a line without a job.
    const TField* job = tblProdResultDet.FieldByName(QStringLiteral("WODETID"));
    return job->IsNull() ? -1 : job->AsInteger();
}

// Sums what is in the database, so the value being typed is not in it and the caller adds that.
// When a stored line is being edited, its old portion must be left out: changing 30 to 50 beside
// another line of 40 would otherwise give 70 + 50 = 120 and be refused, though the true total is
// 90.
Currency TdmProdMatResult::JobPortionTotal(int jobID, bool leaveLineOut)
{
    // The stored lines of every result of the job (this result's posted lines among them).
    QString sql = QStringLiteral("select coalesce(sum(d.Portion), 0) from ProdResult r join ProdResultDet d on r.ID = d.ID where "
                                 "d.WODetId = ?");
    QVariantList values{jobID};
    if (leaveLineOut) {
        sql += QStringLiteral(" and not (d.ID = ? and d.Seq = ?)");
        // Document key and sequence number together name one line; the sequence alone repeats from
        // result to result.
        values << CurrentDocumentKey() << tblProdResultDet.FieldByName(QStringLiteral("SEQ"))->AsInteger();
    }
    return SelectCurrency(GetMiscSQL(), sql, values);
}

// Reports on the header's job, over all results and not just this one; without a header job the
// total is zero.
void TdmProdMatResult::FireTotalPortion()
{
    if (!OnTotalPortion)
        return;
    const TField* job = tblProdResult.FieldByName(QStringLiteral("WODETID"));
    OnTotalPortion(this, job->IsNull() ? Currency() : JobPortionTotal(job->AsInteger(), false));
}

void TdmProdMatResult::LineNewRecord()
{
    TDataSet& h = tblProdResult;
    RequireWorkOrder();
    TDataSet& l = tblProdResultDet;
    l.FieldByName(QStringLiteral("ID"))->SetAsInteger(CurrentDocumentKey());
    const TField* job = h.FieldByName(QStringLiteral("WODETID"));
    // FillFromJob and AddReversalLines hold this flag while they append, as they set job and
    // portion themselves.
    if (!job->IsNull() && !IsFillingFromJob) {
        // Keeps the job's OnChange from applying product defaults to a line that has no item yet.
        const PF::TFlagScope guard(IsFillingFromJob);
        l.FieldByName(QStringLiteral("WODETID"))->SetAsInteger(job->AsInteger());
        l.FieldByName(QStringLiteral("PORTION"))->SetAsCurrency(Hundred - JobPortionTotal(job->AsInteger(), false));
    }
    l.FieldByName(QStringLiteral("SEQ"))
        ->SetAsInteger(SelectInteger(GetMiscSQL(), QStringLiteral("select coalesce(max(Seq), 0) from ProdResultDet where Id = ?"),
                                     {CurrentDocumentKey()}) +
                       1);
    FRememberedRatio = Currency(1);
}

// A new item starts the line over: unit, ratio 1, quantity 1 and warehouse are set anew, while a
// portion already there is kept. Defaults from the job and the cost follow once those are in
// place.
void TdmProdMatResult::LineItemChange()
{
    TDataSet& l = tblProdResultDet;
    const TProductionLineItem item = ReadLineItem(
        QStringLiteral("Select i.ItemDescription, i.Unit1, i.ForceSN, i.ManageSN, i.WarehouseID from Item i where i.ItemNo = ?"),
        l.FieldByName(QStringLiteral("ITEMNO"))->AsString());
    const int itemWarehouse = item.Warehouse;
    {
        // Holds back costing while the fields are set one by one; each of them would otherwise
        // cost the line from a mix of old and new values.
        const PF::TFlagScope costing(FCosting);
        l.FieldByName(QStringLiteral("ITEMDESCRIPTION"))->SetAsString(item.Description);
        l.FieldByName(QStringLiteral("FORCESN"))->SetAsInteger(item.ForceSN);
        l.FieldByName(QStringLiteral("MANAGESN"))->SetAsInteger(item.ManageSN);
        l.FieldByName(QStringLiteral("UNIT"))->SetAsString(item.Unit);
        l.FieldByName(QStringLiteral("UNITRATIO"))->SetAsCurrency(Currency(1));
        l.FieldByName(QStringLiteral("QUANTITY"))->SetAsCurrency(Currency(1));
        TPreferenceData* p = GetPreferenceData();
        int warehouse = tblProdResult.FieldByName(QStringLiteral("WAREHOUSEID"))->AsInteger();
        // The item's own warehouse wins only if both settings are on and the item has one;
        // otherwise the header's is used.
        if (p && p->MultiWarehouse && p->WarehousePerItem && itemWarehouse >= 0)
            warehouse = itemWarehouse;
        l.FieldByName(QStringLiteral("WAREHOUSEID"))->SetAsInteger(warehouse);
        if (l.FieldByName(QStringLiteral("PORTION"))->IsNull())
            l.FieldByName(QStringLiteral("PORTION"))->SetAsCurrency(Currency());
    }
    FRememberedRatio = Currency(1);
    if (!IsFillingFromJob)
        ApplyProductDefaults();
    // Stands outside the block above, as RecalcCost does nothing while FCosting is up.
    RecalcCost();
    // The serial numbers were entered for the item just replaced.
    if (!l.FieldByName(QStringLiteral("ITEMHISTID"))->IsNull())
        DeleteSerialNumbers(false);
}

// Proposes quantity, unit and portion for a job's product when the header names no job; with a
// header job, LineNewRecord and FillFromJob do that. Both the line's job and its item must be set,
// in either order, since each of the two fields calls this when it changes.
void TdmProdMatResult::ApplyProductDefaults()
{
    TDataSet& l = tblProdResultDet;
    const int job = LineJob();
    const QString item = l.FieldByName(QStringLiteral("ITEMNO"))->AsString();
    if (!tblProdResult.FieldByName(QStringLiteral("WODETID"))->IsNull() || item.isEmpty() || job < 0)
        return;
    TIBSQL& q = GetMiscSQL();
    ExecSQLValues(q, QStringLiteral("select d.ItemNo, d.Quantity, d.Unit, d.UnitRatio, t.FINISHEDQTY, t.FINISHEDPORTION from WODet d left "
                                    "join GET_WODETFINISHEDPORTION(d.ID) t on d.Id = t.WODetID where d.ID = ?"),
                  {job});
    if (q.Eof()) {
        q.Close();
        return;
    }
    const bool product = q.Fields(0).AsString() == item;
    const Currency quantity = q.Fields(1).IsNull() ? Currency() : q.Fields(1).AsCurrency();
    const QString unit = q.Fields(2).AsString();
    const Currency ratio = PF::OneIfZero(q.Fields(3).IsNull() ? Currency() : q.Fields(3).AsCurrency());
    const Currency finishedQty = q.Fields(4).IsNull() ? Currency() : q.Fields(4).AsCurrency();
    const Currency finishedPortion = q.Fields(5).IsNull() ? Currency() : q.Fields(5).AsCurrency();
    q.Close();
    // Portion 0, quantity 1 and ratio 1 are what LineItemChange leaves behind, so they mark a line
    // not filled in yet. Anything else was entered and is not overwritten.
    if (product && PF::ValueOf(l, "PORTION") == Currency() && PF::ValueOf(l, "QUANTITY") == Currency(1) &&
        PF::RatioOf(l) == Currency(1)) {
        const PF::TFlagScope costing(FCosting);
        const Currency left = quantity - finishedQty;
        // With 10 ordered and 4 finished the line gets 6; with 12 finished it gets 1, as a
        // quantity of zero or less could not be posted.
        l.FieldByName(QStringLiteral("QUANTITY"))->SetAsCurrency(left > Currency() ? left : Currency(1));
        l.FieldByName(QStringLiteral("UNIT"))->SetAsString(unit);
        l.FieldByName(QStringLiteral("UNITRATIO"))->SetAsCurrency(ratio);
        FRememberedRatio = ratio;
        l.FieldByName(QStringLiteral("PORTION"))->SetAsCurrency(Hundred - finishedPortion);
    }
    RecalcCost();
}

// Whether the line's item is the product of the job; the job's quantity in base units.
bool TdmProdMatResult::IsJobProduct(int jobID, Currency& jobBase)
{
    TIBSQL& q = GetMiscSQL();
    ExecSQLValues(q, QStringLiteral("select ItemNo, Quantity, UnitRatio from WODet where ID = ?"), {jobID});
    // When the answer is false, jobBase keeps the value the caller gave it.
    const bool product = !q.Eof() && q.Fields(0).AsString() == tblProdResultDet.FieldByName(QStringLiteral("ITEMNO"))->AsString();
    if (product)
        jobBase = (q.Fields(1).IsNull() ? Currency() : q.Fields(1).AsCurrency()) *
                  PF::OneIfZero(q.Fields(2).IsNull() ? Currency() : q.Fields(2).AsCurrency());
    q.Close();
    return product;
}

// For a job's product the quantity decides the portion, and the portion then decides the cost. For
// other items only the cost is worked out again.
void TdmProdMatResult::LineQuantityChange()
{
    if (FCosting || IsFillingFromJob)
        return;
    TDataSet& l = tblProdResultDet;
    const int job = LineJob();
    Currency jobBase;
    const bool headerJob = !tblProdResult.FieldByName(QStringLiteral("WODETID"))->IsNull();
    // Without a header job the portion follows only if the line already has one and is not being
    // added by AddProductLines. IsJobProduct comes last because it runs a query and fills jobBase
    // for the block.
    if (job >= 0 && (headerJob || (!IsAddingLines && PF::ValueOf(l, "PORTION") > Currency())) && IsJobProduct(job, jobBase)) {
        // The product's share of the job by its quantity, never above what the job has left.
        if (jobBase == Currency())
            Fail(QStringLiteral("QUANTITY"), Format(PT::JOB_QUANTITY_ZERO.Text(), {l.FieldByName(QStringLiteral("JOBDESCRIPTION"))->AsString()}));
        // For a job of 10 boxes of 12, or 120 pieces, a line of 3 boxes gives 3 * 12 * 100 / 120 =
        // 30 percent. Raw values carry four decimals each, so three factors over one leave four
        // decimals too many, which RawPow10(4) removes. Multiplying first and dividing once rounds
        // once.
        const Currency portion = RawRatio({PF::ValueOf(l, "QUANTITY").Raw(), PF::RatioOf(l).Raw(), Hundred.Raw()},
                                          {jobBase.Raw(), RawPow10(4)}, RoundingPolicy::ProductionAmount);
        // If the other lines hold 80 percent, the line gets 20 even when its quantity would give
        // 30. The line's own stored portion is left out while it is being edited.
        const Currency cap = Hundred - JobPortionTotal(job, l.State() == TDataSetState::dsEdit);
        l.FieldByName(QStringLiteral("PORTION"))->SetAsCurrency(std::min(portion, cap));
        // No costing is needed here, as setting PORTION has already run RecalcCost.
        return;
    }
    RecalcCost();
}

// Carries the unit cost of a line without a portion over to another unit: 5 a piece becomes 60 a
// box of 12. Scaling the cost in the field, not reading the standard again, keeps a cost that
// differs from the standard.
void TdmProdMatResult::LineRatioChange()
{
    TDataSet& l = tblProdResultDet;
    const Currency now = PF::RatioOf(l);
    TField* cost = l.FieldByName(QStringLiteral("COST"));
    if (!FCosting && PF::ValueOf(l, "PORTION") == Currency() && !cost->IsNull() && cost->AsCurrency() != Currency() &&
        now != FRememberedRatio) {
        cost->SetAsCurrency(PF::Scaled(cost->AsCurrency(), now, FRememberedRatio));
        l.FieldByName(QStringLiteral("TOTALCOST"))->SetAsCurrency(cost->AsCurrency() * PF::ValueOf(l, "QUANTITY"));
    }
    // Updated even when nothing was scaled, so that the next change starts from the ratio now in
    // the field.
    FRememberedRatio = now;
}

// Released material plus production expenses, less the lines without a portion, which hand value
// back: 800 + 250 - 50 = 1000. A release line without a job of its own counts for the job of its
// header. Selecting from rdb$database, which has one row, brings the three sums back as one value.
Currency TdmProdMatResult::JobCost(TIBSQL& q, int jobID)
{
    return SelectCurrency(q, QStringLiteral("select (select coalesce(sum(d.Cost), 0) from MatRlsDet d join MatRls m on m.ID = d.ID where "
                                            "coalesce(d.WODetID, m.WODetID) = ?) + (select coalesce(sum(e.Amount), 0) from PEEXPENSEPROD e "
                                            "where e.WODetID = ?) - (select coalesce(sum(r.TotalCost), 0) from ProdResultDet r where "
                                            "r.WODetID = ? and coalesce(r.Portion, 0) = 0) from rdb$database"),
                          {jobID, jobID, jobID});
}

// The part of the job's cost that falls to the current line for the given portion. A portion of 30
// in a cost of 1000 gives 300, unless it brings the job to exactly 100 percent.
Currency TdmProdMatResult::ProductTotal(int jobID, Currency portion)
{
    const Currency cost = JobCost(GetMiscSQL(), jobID);
    // A line in browse or edit state is in the database already and has to be left out of both
    // sums; one being inserted is not.
    const bool stored = tblProdResultDet.State() != TDataSetState::dsInsert;
    const Currency others = JobPortionTotal(jobID, stored);
    // Taking the remainder leaves no rounding difference and picks up cost added since. If a first
    // half was booked at 500 and the cost then rose to 1200, the second half takes 700, not 600.
    if (others + portion == Hundred) {
        // The line that completes the job takes what its other product lines left of the cost.
        QString sql = QStringLiteral("select coalesce(sum(d.TotalCost), 0) from ProdResultDet d where d.WODetID = ? and d.Portion > 0");
        QVariantList values{jobID};
        if (stored) {
            sql += QStringLiteral(" and not (d.ID = ? and d.Seq = ?)");
            values << CurrentDocumentKey() << tblProdResultDet.FieldByName(QStringLiteral("SEQ"))->AsInteger();
        }
        return cost - SelectCurrency(GetMiscSQL(), sql, values);
    }
    return RawRatio({portion.Raw(), cost.Raw()}, {Hundred.Raw()}, RoundingPolicy::ProductionAmount);
}

// With a portion the total comes first, from the job, and the unit cost is derived from it.
// Without one the unit cost comes first, from the item's standard, and the total is unit cost
// times quantity.
void TdmProdMatResult::RecalcCost()
{
    // Ends the call when it is already running further up, or when a caller is still setting
    // fields.
    if (FCosting)
        return;
    const PF::TFlagScope costing(FCosting);
    TDataSet& l = tblProdResultDet;
    TField* cost = l.FieldByName(QStringLiteral("COST"));
    TField* total = l.FieldByName(QStringLiteral("TOTALCOST"));
    const Currency portion = PF::ValueOf(l, "PORTION");
    const Currency quantity = PF::ValueOf(l, "QUANTITY");
    if (portion > Currency()) {
        const int job = LineJob();
        // A portion without a job has no cost to share in, so the line is worth zero until a job
        // is chosen.
        const Currency value = job < 0 ? Currency() : ProductTotal(job, portion);
        total->SetAsCurrency(value);
        cost->SetAsCurrency(PF::Scaled(value, Currency(1), quantity));
        return;
    }
    if (l.FieldByName(QStringLiteral("ITEMNO"))->AsString().isEmpty()) {
        cost->SetAsCurrency(Currency());
        total->SetAsCurrency(Currency());
        return;
    }
    const Currency standard =
        ManufactureUtility::GetLastStandardCost(GetMiscSQL(), l.FieldByName(QStringLiteral("ITEMNO"))->AsString(), Date());
    // The standard is for one base unit: 5 a piece at ratio 12 makes 60 a box, and two boxes total
    // 120.
    cost->SetAsCurrency(standard * PF::RatioOf(l));
    total->SetAsCurrency(cost->AsCurrency() * quantity);
}

// Puts the standard cost on the current line whatever its portion, and leaves the line in edit. On
// a line with a portion this lasts until it is posted, when LineBeforePost takes the cost from the
// job again.
void TdmProdMatResult::SetCostFromStandard()
{
    TDataSet& l = tblProdResultDet;
    if (!l.Active() || l.IsEmpty())
        return;
    PF::EditIfBrowsing(l);
    const Currency standard =
        ManufactureUtility::GetLastStandardCost(GetMiscSQL(), l.FieldByName(QStringLiteral("ITEMNO"))->AsString(), Date());
    l.FieldByName(QStringLiteral("COST"))->SetAsCurrency(standard * PF::RatioOf(l));
    l.FieldByName(QStringLiteral("TOTALCOST"))->SetAsCurrency(l.FieldByName(QStringLiteral("COST"))->AsCurrency() * PF::ValueOf(l, "QUANTITY"));
}

void TdmProdMatResult::LineBeforePost()
{
    TDataSet& l = tblProdResultDet;
    if (PF::ValueOf(l, "QUANTITY") <= Currency())
        Fail(QStringLiteral("QUANTITY"), Format(PT::FIELD_ABOVE_ZERO.Text(), {PRS::STR_QUANTITY.Text()}));
    if (l.FieldByName(QStringLiteral("ITEMNO"))->AsString().isEmpty())
        Fail(QStringLiteral("ITEMNO"), Format(PRS::MSG_ERROR_UPDATEDATA_1.Text(), {PRS::STR_ITEMNO.Text()}));
    // Without per-item warehouses the header's warehouse is forced on the line, whatever the item
    // change or the user put there.
    if (!ProductionLines::WarehousePerItem()) {
        const int header = tblProdResult.FieldByName(QStringLiteral("WAREHOUSEID"))->AsInteger();
        if (l.FieldByName(QStringLiteral("WAREHOUSEID"))->AsInteger() != header)
            l.FieldByName(QStringLiteral("WAREHOUSEID"))->SetAsInteger(header);
    }
    if (l.FieldByName(QStringLiteral("WAREHOUSEID"))->IsNull())
        Fail(QStringLiteral("NAME"), Format(PRS::MSG_ERROR_EMPTY.Text(), {PRS::STR_WAREHOUSE.Text()}));
    // Asked again on posting, since a warehouse found by its name skipped the check and one chosen
    // earlier may have been suspended since.
    CheckWarehouseSuspended(GetMiscSQL(), l.FieldByName(QStringLiteral("WAREHOUSEID"))->AsInteger());
    // The header may go without a job, but a line may not: its portion and cost are worked out for
    // one.
    if (l.FieldByName(QStringLiteral("WODETID"))->IsNull())
        Fail(QStringLiteral("JOBDESCRIPTION"), Format(PRS::MSG_ERROR_EMPTY.Text(), {PRS::STR_JOB.Text()}));
    // Stored lines plus the value on screen: 80 from others and 25 here make 105, which is
    // refused, while exactly 100 is allowed.
    const Currency total = JobPortionTotal(LineJob(), l.State() == TDataSetState::dsEdit) + PF::ValueOf(l, "PORTION");
    if (total > Hundred)
        // The text ends in a percent sign of its own: the caption is put in as it stands.
        Fail(QStringLiteral("PORTION"), PRS::MSG_CANNOT_MORE100.Text().replace(QStringLiteral("%s"), PT::TOTAL_PORTION.Text()));
    // Other lines of the job may have changed since the portion was typed, so its share is taken
    // afresh. Lines without a portion keep the cost they have, also one set by hand.
    if (PF::ValueOf(l, "PORTION") > Currency())
        RecalcCost();
}

// Each entry is a job ID and an item number parted by an apostrophe: 12'A-100 adds item A-100 for
// job 12. Entries without an apostrophe are skipped.
void TdmProdMatResult::AddProductLines(const QStringList& entries)
{
    // Tells LineQuantityChange not to derive the portion from the quantity when the header has no
    // job.
    const PF::TFlagScope adding(IsAddingLines);
    TDataSet& l = tblProdResultDet;
    for (const QString& entry : entries) {
        const QStringList parts = entry.split(u'\'');
        if (parts.size() < 2)
            continue;
        // The new line's number is read from the stored lines, so a pending one has to be posted
        // before the append.
        PF::PostIfEditing(l);
        l.Append();
        l.FieldByName(QStringLiteral("WODETID"))->SetAsInteger(parts[0].toInt());
        // Comes after the job, because the defaults for quantity and portion that the item change
        // applies need both.
        l.FieldByName(QStringLiteral("ITEMNO"))->SetAsString(parts[1]);
        l.Post();
    }
}

// Adds a line for each listed material of which more was released than the given quantity uses up.
// The quantity must be in base units, as it is set against the job's quantity in base units.
// Requires a header job; without one nothing is added.
void TdmProdMatResult::AddReversalLines(const QStringList& items, Currency resultQuantity)
{
    TDataSet& h = tblProdResult;
    const TField* job = h.FieldByName(QStringLiteral("WODETID"));
    if (job->IsNull())
        return;
    const Currency jobBase = PF::ValueOf(h, "QUANTITY") * PF::RatioOf(h);
    if (jobBase == Currency())
        throw Exception(Format(PT::JOB_QUANTITY_ZERO.Text(), {SelectText(GetMiscSQL(), QStringLiteral("select JobDescription from WODet where ID = ?"),
                                                                          {job->AsInteger()})}));
    // Leaves job, portion and quantity to this loop: the handlers that would propose or derive
    // them step aside.
    const PF::TFlagScope filling(IsFillingFromJob);
    const int wo = h.FieldByName(QStringLiteral("WOID"))->AsInteger();
    TDataSet& l = tblProdResultDet;
    for (const QString& item : items) {
        const QVariantList key{item, job->AsInteger()};
        const Currency planned = SelectCurrency(GetMiscSQL(), QStringLiteral("select coalesce(sum(m.Quantity * coalesce(nullif(m.UnitRatio, 0), 1)), 0) "
                                                                             "from WODetMat m where m.ItemNo = ? and m.WODetId = ?"),
                                                key);
        const Currency released = SelectCurrency(GetMiscSQL(), QStringLiteral("select coalesce(sum(rd.Quantity * coalesce(nullif(rd.UnitRatio, 0), 1)), "
                                                                              "0) from MatRls r join MatRlsDet rd on r.Id = rd.Id where rd.ItemNo = ? "
                                                                              "and rd.WODetId = ? and r.WOId = ?"),
                                                 {item, job->AsInteger(), wo});
        const Currency returned = SelectCurrency(GetMiscSQL(), QStringLiteral("select coalesce(sum(pd.Quantity * coalesce(nullif(pd.UnitRatio, 0), 1)), "
                                                                              "0) from ProdResult p join ProdResultDet pd on p.Id = pd.Id where pd.ItemNo "
                                                                              "= ? and pd.WODetId = ? and p.WOId = ?"),
                                                 {item, job->AsInteger(), wo});
        // With 200 planned for a job of 100 and 40 made, 80 are needed. If 200 were released and
        // 20 returned earlier, 200 - 80 - 20 = 100 are left to hand back.
        const Currency needed = RawRatio({planned.Raw(), resultQuantity.Raw()}, {jobBase.Raw()}, RoundingPolicy::ProductionAmount);
        const Currency surplus = released - needed - returned;
        if (surplus <= Currency())
            continue;
        PF::PostIfEditing(l);
        l.Append();
        l.FieldByName(QStringLiteral("WODETID"))->SetAsInteger(job->AsInteger());
        l.FieldByName(QStringLiteral("ITEMNO"))->SetAsString(item);
        // Portion zero marks the line as handed back: it is valued at standard cost and lowers the
        // job's cost.
        l.FieldByName(QStringLiteral("PORTION"))->SetAsCurrency(Currency());
        // The surplus is in base units, which fits the ratio of 1 that the item change has just
        // set.
        l.FieldByName(QStringLiteral("QUANTITY"))->SetAsCurrency(surplus);
        // LineQuantityChange returns early while the flag is up, so without this call the total
        // would still be that of quantity 1.
        RecalcCost();
        l.Post();
    }
    l.First();
}

// ---- saving

void TdmProdMatResult::CheckJobPortions()
{
    // The lines are posted by now and each is in the stored total already, so none is left out and
    // nothing is added. A job may have passed 100 percent through another result even though each
    // line was within it when posted.
    TDataSet& l = tblProdResultDet;
    for (l.First(); !l.Eof(); l.Next()) {
        if (PF::ValueOf(l, "PORTION") <= Currency() || LineJob() < 0)
            continue;
        if (JobPortionTotal(LineJob(), false) > Hundred)
            Fail(QStringLiteral("PORTION"), PRS::MSG_CANNOT_MORE100.Text().replace(QStringLiteral("%s"), PT::TOTAL_PORTION.Text()));
    }
    l.First();
}

// A line's share goes stale when material is released, expenses are booked or a line without a
// portion is added after it was posted. Those whose total has moved are posted again; the others
// are left untouched.
void TdmProdMatResult::RecostProductLines()
{
    TDataSet& l = tblProdResultDet;
    for (l.First(); !l.Eof(); l.Next()) {
        if (PF::ValueOf(l, "PORTION") <= Currency() || LineJob() < 0)
            continue;
        const Currency total = ProductTotal(LineJob(), PF::ValueOf(l, "PORTION"));
        if (total == PF::ValueOf(l, "TOTALCOST"))
            continue;
        // No field is set between the two calls, yet the pair does the work: posting runs
        // LineBeforePost, which costs the line anew. The new total is then stored and counts for
        // the lines that follow.
        l.Edit();
        l.Post();
    }
    l.First();
}

void TdmProdMatResult::PrepareSave()
{
    // Another clerk's result of the same jobs waits for this one (a new result holds its work
    // order only now); what was committed meanwhile counts in the portions checked again here.
    LockWorkOrder();
    CheckJobPortions();
    // The lines are re-costed while the header is still being edited: an edit of the header
    // after it is posted would take every line as already in the item history.
    RecostProductLines();
}

// Needs the journal that BuildJournalLines fills, so that has to run first.
void TdmProdMatResult::PostLedgers()
{
    TJurnalRec header(tblProdResult.FieldByName(QStringLiteral("GLHISTID"))->AsInteger(), QString(), QString(), QString(),
                      tblProdResult.FieldByName(QStringLiteral("RESULTDATE"))->AsDateTime(), Variant(), CurrentDocumentKey(), UserID());
    TPost_ProdResult poster;
    poster.Post(GetMiscSQL(), header, DocumentNumber(), FJournal);
    // The transaction active now need not be the one SetupKind found, so the statement is tied to
    // it again.
    FItemPost->Statement().SetTransaction(ActiveTransaction());
    // The warehouse passed is that of the line the dataset stands on; the walks over the lines end
    // with First, which makes it the first one.
    FItemPost->PostResult(GetMiscSQL(), CurrentDocumentKey(), tblProdResult.FieldByName(QStringLiteral("RESULTDATE"))->AsDateTime(),
                          tblProdResultDet.FieldByName(QStringLiteral("WAREHOUSEID"))->AsInteger(), DocumentNumber(), FItemHist.ItemList());
}

int TdmProdMatResult::KeptResult() const { return CurrentDocumentKey(); }

// Gives each line a pair of entries over its total cost, between the item's inventory account and
// the work order's WIPACCOUNT.
void TdmProdMatResult::BuildJournalLines()
{
    // Without this a second save of the same document would add its entries to those of the first.
    FJournal.clear();
    const QString wip = tblProdResult.FieldByName(QStringLiteral("WIPACCOUNT"))->AsString();
    TDataSet& l = tblProdResultDet;
    for (l.First(); !l.Eof(); l.Next()) {
        ProductResultCost::AddJournalPair(
            FJournal, ManufactureUtility::GetItemInventoryAccount(GetMiscSQL(), l.FieldByName(QStringLiteral("ITEMNO"))->AsString()), wip,
            PF::ValueOf(l, "TOTALCOST"));
    }
    l.First();
    // The two entries of a pair should cancel out, so any other sum than zero stops the save with
    // an error.
    if (SumJournalLines(FJournal) != Currency())
        throw EAssertionFailed(QStringLiteral("The product result's journal does not balance"));
}

void TdmProdMatResult::SetReportVariables(TfrxReport& report)
{
    // The product is 1 only when both rights are 1; a right that is 0 or null makes it 0, and the
    // two cost variables are then set to zero.
    const bool costs = SelectInteger(GetMiscSQL(), QStringLiteral("select coalesce(STDCOSTR, 0) * coalesce(CONVSTDCOSTR, 0) from USERS "
                                                                  "where USERID = ?"),
                                     {UserID()}) == 1;
    if (!costs) {
        report.Variables()->SetValue(QStringLiteral("Cost"), QStringLiteral("0"));
        report.Variables()->SetValue(QStringLiteral("Total Cost"), QStringLiteral("0"));
    }
}

// The document is closed in this body because the handlers use this object's own members, which
// are already gone when the base class destructor runs.
TdmProdMatResult::~TdmProdMatResult() { CloseDocument(); }
