/*
 * Carries a production document from opening to saving and printing, with the names of its tables,
 * fields and rights taken from FKind. A derived class first defines the fields and SQL, then
 * SetupDataSets binds the datasets and wires FItemHist to the line fields, and OpenDocument reads
 * one document or starts a new one. Edits run through the hooked dataset events into the derived
 * class's rules. PostPendingEdits saves in a fixed order, and FUpdateWODet gathers the touched
 * jobs along the way so that they can be settled as its last step.
 */
#include "manufacturing/ProductionDocumentDM.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityPeriod.h"
#include "core/UtilityQuery.h"
#include "fb/IBEvents.h"
#include "fb/IBSQL.h"
#include "manufacturing/ProductionFields.h"
#include "manufacturing/ProductionLines.h"
#include "manufacturing/ProductionSerialNumbers.h"
#include "manufacturing/ProductResultCost.h"
#include "report/Report.h"
#include "report/ReportData.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

namespace PRS = ProjectResourceString;
namespace PF = ProductionFields;

// The kind, the header and the lines are kept as references and must outlive their use here. The
// constructor does not touch the header or lines themselves, so a derived class may pass its own
// members, which are constructed only after this base.
TProductionDocumentDM::TProductionDocumentDM(const TDMPrerequisite& prerequisite, const TProductionDocumentKind& kind, TIBDataSet& header,
                                             TIBDataSet& lines)
    : TManufactureDM(prerequisite), FKind(kind), FHeader(header), FLines(lines)
{
    tblSNDetail.SetName(QStringLiteral("tblSNDetail"));
    ProductionSerialNumbers::DefineDataSet(tblSNDetail);
    qryTemplate.SetTemplateType(kind.TemplateType);
}

// Uses FHeader and FLines, so it has to run while they still exist. When they are members of the
// derived class they are gone by the time this base's destructor runs, which is why the call
// belongs in the derived destructor.
void TProductionDocumentDM::CloseDocument()
{
    ProductionLines::CloseQuietly(FEvents, {&tblSNDetail, &FLines, &FHeader, &qryTemplate, &qryWarehouse, &qryUnit, qryWO.get(), qryWODet.get()});
    RollbackQuietly();
}

TDataSet& TProductionDocumentDM::DefineKeyFields()
{
    FHeader.SetName(QString::fromLatin1(FKind.HeaderName));
    FLines.SetName(QString::fromLatin1(FKind.LinesName));
    TDataSet& h = FHeader;
    for (const char* name : {"ID", "WOID", "WODETID", "GLHISTID", "TEMPLATEID", "WAREHOUSEID", "TRANSACTIONID",
                             "IMPORTEDTRANSACTIONID", "BRANCHCODEID"})
        h.AddField<TIntegerField>(QString::fromLatin1(name));
    h.AddField<TStringField>(QString::fromLatin1(FKind.NumberField), 30);
    // Has to follow the key fields, because the hooks look up TEMPLATEID, WOID and WODETID by
    // name. On the lines only dataset events are hooked, so the line fields may be added later.
    HookCommonRules();
    return h;
}

void TProductionDocumentDM::AddHeaderReservedFields(TDataSet& h)
{
    h.AddField<TStringField>(QStringLiteral("WIPACCOUNT"), 30);
    for (const QString& r : PF::Numbered("RESERVED", 4))
        h.AddField<TStringField>(r, 80);
}

void TProductionDocumentDM::AddLineItemFields(TDataSet& l)
{
    l.AddField<TStringField>(QStringLiteral("ITEMNO"), 30)->SetTag(4);
    l.AddField<TStringField>(QStringLiteral("ITEMDESCRIPTION"), 240);
    PF::Money(l, "QUANTITY");
    l.AddField<TStringField>(QStringLiteral("UNIT"), 3);
    PF::Money(l, "UNITRATIO");
}

void TProductionDocumentDM::AddLineJobFields(TDataSet& l)
{
    PF::Money(l, "QTYCONTROL");
    l.AddField<TStringField>(QStringLiteral("NOTES"), 256);
    l.AddField<TStringField>(QStringLiteral("JOBDESCRIPTION"), 125);
    l.AddField<TSmallintField>(QStringLiteral("FORCESN"));
    l.AddField<TSmallintField>(QStringLiteral("MANAGESN"));
}

void TProductionDocumentDM::HookCommonRules()
{
    TDataSet& h = FHeader;
    h.OnNewRecord = [this](TDataSet*) { HeaderNewRecord(); };
    h.BeforePost = [this](TDataSet*) { HeaderBeforePost(); };
    // Before an edit the header still names its old work order and job, so they are registered
    // before a change can replace them. CheckHeader registers again before the save, and the
    // settlement thus covers both sides of a move.
    h.BeforeEdit = [this](TDataSet*) { RegisterJobs(); };
    h.AfterOpen = [this](TDataSet*) {
        Notify(OnJobChanged);
        Notify(OnTemplateChanged);
        HeaderOpened();
        // Cleared last, so that the document just read starts with no jobs registered, whatever
        // the notifications and HeaderOpened led to.
        FUpdateWODet.Clear();
    };
    h.FieldByName(QStringLiteral("TEMPLATEID"))->OnChange = [this](TField*) { Notify(OnTemplateChanged); };
    // Another work order only while the document has no lines; its job goes unless it is one of
    // the order's, and the jobs offered are the order's.
    h.FieldByName(QStringLiteral("WOID"))->OnValidate = [this](TField*) {
        if (!FLines.IsEmpty())
            throw Exception(PRS::MSG_DELETE_DETAIL_FIRST.Text() + u'!');
    };
    // qryWODet is used without a test, so WOID may change only after SetupDataSets has made it.
    h.FieldByName(QStringLiteral("WOID"))->OnChange = [this](TField* f) {
        const int wo = f->IsNull() ? 0 : f->AsInteger();
        TField* job = FHeader.FieldByName(QStringLiteral("WODETID"));
        // Moving from order 7 to order 9 with job 31 of order 7, the query gives 7, which differs
        // from 9, and the job is cleared. The clearing fires the job's own OnChange, so
        // HeaderJobChange runs before the filter moves and before WorkOrderChanged.
        if (!job->IsNull() && SelectInteger(GetMiscSQL(), QStringLiteral("select coalesce(max(WOID), 0) from WODet where ID = ?"),
                                            {job->AsInteger()}) != wo)
            job->Clear();
        qryWODet->SetWorkOrderFilter(wo);
        if (!qryWODet->Active())
            qryWODet->Open();
        WorkOrderChanged(wo, job);
    };
    h.FieldByName(QStringLiteral("WODETID"))->OnChange = [this](TField*) { HeaderJobChange(); };
    TDataSet& l = FLines;
    l.OnNewRecord = [this](TDataSet*) { LineNewRecord(); };
    // A new line given up takes the numbers put on it with it.
    l.BeforeCancel = [this](TDataSet*) {
        // Only a line still being inserted loses its numbers; cancelling the edit of a stored line
        // keeps them. A null ITEMHISTID means there is no item history the numbers could hang on.
        if (FLines.State() == TDataSetState::dsInsert && !FLines.FieldByName(QStringLiteral("ITEMHISTID"))->IsNull())
            DeleteSerialNumbers(false);
    };
    l.BeforePost = [this](TDataSet*) { LineBeforePost(); };
}

// One column list feeds all the statements, so that columns and values keep the same order. WOID,
// for example, becomes "r.WOID" in the select, ":WOID" in the insert and "WOID = :WOID" in the
// update. The select must therefore give the header table the alias r, and modify must bring its
// own where clause, since only the assignments are filled in.
void TProductionDocumentDM::SetHeaderSQL(const QStringList& ownColumns, const QString& select, const QString& insert, const QString& modify)
{
    TIBDataSet& header = FHeader;
    QStringList columns{QStringLiteral("ID"), QStringLiteral("WOID"), QStringLiteral("WODETID"), QString::fromLatin1(FKind.NumberField)};
    columns << ownColumns;
    columns << QStringLiteral("GLHISTID") << QStringLiteral("TEMPLATEID") << QStringLiteral("WAREHOUSEID") << QStringLiteral("WIPACCOUNT")
            << QStringLiteral("TRANSACTIONID") << QStringLiteral("IMPORTEDTRANSACTIONID") << QStringLiteral("BRANCHCODEID");
    columns << PF::Numbered("RESERVED", 4);
    QStringList selected, values, sets;
    for (const QString& c : columns) {
        selected << QStringLiteral("r.") + c;
        values << QLatin1Char(':') + c;
        if (c != QLatin1String("ID"))
            sets << c + QStringLiteral(" = :") + c;
    }
    const QString query = select.arg(selected.join(QStringLiteral(", ")));
    header.SetSelectSQL(query);
    header.SetRefreshSQL(query);
    header.SetInsertSQL(insert.arg(columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))));
    header.SetModifySQL(modify.arg(sets.join(QStringLiteral(", "))));
}

// The select must give the line table the alias d and end in white space, because the where clause
// is appended directly to it. A column added to columns also needs a field of that name on the
// lines, as its parameter is filled from there.
void TProductionDocumentDM::SetLineSQL(TIBDataSet& lines, const QString& select, QStringList columns, const QString& lineTable)
{
    const QString query = select.arg(PF::Numbered("d.ITEMRESERVED", 10).join(QStringLiteral(", ")));
    lines.SetSelectSQL(query + QStringLiteral("where d.ID = :ID order by d.SEQ"));
    lines.SetRefreshSQL(query + QStringLiteral("where d.ID = :ID and d.SEQ = :SEQ"));
    columns << PF::Numbered("ITEMRESERVED", 10);
    QStringList values, sets;
    for (const QString& c : columns) {
        values << QLatin1Char(':') + c;
        sets << c + QStringLiteral(" = :") + c;
    }
    lines.SetInsertSQL(QStringLiteral("insert into %1 (%2) values (%3)").arg(lineTable, columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))));
    // The OLD_ parameters carry the values the line had when read, so a line whose SEQ goes from 3
    // to 2 is still found under 3.
    lines.SetModifySQL(QStringLiteral("update %1 set %2 where ID = :OLD_ID and SEQ = :OLD_SEQ").arg(lineTable, sets.join(QStringLiteral(", "))));
    lines.SetDeleteSQL(QStringLiteral("delete from %1 where ID = :OLD_ID and SEQ = :OLD_SEQ").arg(lineTable));
}

int TProductionDocumentDM::GetNewID()
{
    return SelectInteger(GetMiscSQL(), QString::fromLatin1(FKind.NewKeySQL));
}

void TProductionDocumentDM::SetupDataSets()
{
    BindTransaction();
    MasterDataSet = &FHeader;
    // Read before the two lookups are made, because both take it in their constructors. Until then
    // qryWO and qryWODet are null.
    FReleaseFreeItems = SelectInteger(GetMiscSQL(), QStringLiteral("select coalesce(MRRELFRITEMS, 0) from USERS where USERID = ?"),
                                      {UserID()}) == 1;
    qryWO = std::make_unique<TIBWOQuery>(FReleaseFreeItems);
    qryWODet = std::make_unique<TIBWODetQuery>(FReleaseFreeItems);
    BindDataSets({&FHeader, &FLines, &qryTemplate, qryWO.get(), qryWODet.get(), &qryWarehouse, &qryUnit, &tblSNDetail});
    DetailDataSet1 = &FLines;
    SerialNumberDataSet = &tblSNDetail;
    NameHeader(FHeader, QStringLiteral("ID"), QString::fromLatin1(FKind.NumberField), FKind.HistoryType);
    ReadRights(QString::fromLatin1(FKind.CreateRight), QString::fromLatin1(FKind.EditRight));
    TDataSet& l = FLines;
    // FItemHist gets pointers to the fields, not their values, so it follows the current line by
    // itself. Each field named here must already be defined on the lines or the header.
    FItemHist.HeaderDataSet = &FHeader;
    FItemHist.LineDataSet = &l;
    FItemHist.SeqField = l.FieldByName(QStringLiteral("SEQ"));
    FItemHist.ItemNoField = l.FieldByName(QStringLiteral("ITEMNO"));
    FItemHist.QuantityField = l.FieldByName(QStringLiteral("QUANTITY"));
    FItemHist.UnitRatioField = l.FieldByName(QStringLiteral("UNITRATIO"));
    FItemHist.ItemHistIDField = l.FieldByName(QStringLiteral("ITEMHISTID"));
    FItemHist.QtyControlField = l.FieldByName(QStringLiteral("QTYCONTROL"));
    FItemHist.WarehouseIDField = l.FieldByName(QStringLiteral("WAREHOUSEID"));
    FItemHist.ManageSNField = l.FieldByName(QStringLiteral("MANAGESN"));
    FItemHist.ForceSNField = l.FieldByName(QStringLiteral("FORCESN"));
    FItemHist.DateField = FHeader.FieldByName(QString::fromLatin1(FKind.DateField));
    FItemHist.SQL = &GetMiscSQL();
    // The serial numbers entered belong to the item that was on the line, so they go when another
    // item is chosen.
    FItemHist.OnItemChanged = [this] { DeleteSerialNumbers(false); };
    // While IsAddingLines is set, the check of the numbers is put off; PostPendingEdits validates
    // the whole list before the header is posted.
    FItemHist.DeferSerialNumberCheck = [this] { return IsAddingLines; };
    FItemHist.OnSerialNumbersRefused = [this] {
        if (OnFocusDetailField)
            OnFocusDetailField(this, QStringLiteral("SN"));
    };
    // Comes after the common wiring, so a derived class can add to FItemHist or replace parts of
    // it, and before the events are hooked.
    SetupKind();
    // The item work list records the stored lines after the base's handlers have locked the
    // document and read it again when another user changed it.
    HookDataSetEvents();
    FItemHist.HookDataSetEvents();
}

// An id of -1 opens a new document. The header is opened before the lines, and both are closed
// first so that nothing of the previous document stays in view.
void TProductionDocumentDM::OpenDocument(int id)
{
    FLines.Close();
    FHeader.Close();
    OpenFor(FHeader, QStringLiteral("ID"), id);
    OpenFor(FLines, QStringLiteral("ID"), id);
    // The list still holds the items of the document opened before and would otherwise be carried
    // into the next save.
    FItemHist.ItemList().clear();
    // Inserting here runs HeaderNewRecord before the lookups open, so they already see a work
    // order or job that the defaults put on the header.
    if (id == -1)
        FHeader.Insert();
    DoSetCaptionForm(Caption(id == -1));
    qryTemplate.Close();
    qryTemplate.Open();
    const TField* wo = FHeader.FieldByName(QStringLiteral("WOID"));
    qryWO->Close();
    // An empty key is passed as -1 for the selected record but as 0 for the work order filter
    // below. With order 12 and no job, the calls receive 12, -1 and 12.
    qryWO->SetSelectedID(wo->IsNull() ? -1 : wo->AsInteger());
    qryWO->Open();
    const TField* job = FHeader.FieldByName(QStringLiteral("WODETID"));
    qryWODet->Close();
    qryWODet->SetSelectedID(job->IsNull() ? -1 : job->AsInteger());
    qryWODet->SetWorkOrderFilter(wo->IsNull() ? 0 : wo->AsInteger());
    qryWODet->Open();
    qryWarehouse.Close();
    qryWarehouse.Open();
    DocumentOpened();
    FollowEvents();
}

QString TProductionDocumentDM::DocumentNumber() const { return FHeader.FieldByName(QString::fromLatin1(FKind.NumberField))->AsString(); }

QString TProductionDocumentDM::DocumentEvent() const { return QString::fromLatin1(FKind.Event) + QString::number(CurrentDocumentKey()); }

TProductionLineItem TProductionDocumentDM::ReadLineItem(const QString& select, const QString& itemNo)
{
    TIBSQL& q = GetMiscSQL();
    ExecSQLValues(q, select, {itemNo});
    TProductionLineItem item;
    // An item that is not found gives the struct's defaults: empty texts, flags of 0 and warehouse
    // -1. An item with a null warehouse gives -1 as well, so the caller cannot tell the two apart
    // by the warehouse.
    if (!q.Eof()) {
        item.Description = q.FieldByName(QStringLiteral("ITEMDESCRIPTION")).AsString();
        item.Unit = q.FieldByName(QStringLiteral("UNIT1")).AsString();
        item.ForceSN = q.FieldByName(QStringLiteral("FORCESN")).AsInteger();
        item.ManageSN = q.FieldByName(QStringLiteral("MANAGESN")).AsInteger();
        const TIBSQLField& warehouse = q.FieldByName(QStringLiteral("WAREHOUSEID"));
        item.Warehouse = warehouse.IsNull() ? -1 : warehouse.AsInteger();
    }
    q.Close();
    return item;
}

// Does not return: callers such as CheckHeader count on the throw to stop them. The window is told
// first, since nothing after the throw would run.
void TProductionDocumentDM::Fail(const QString& field, const QString& message)
{
    if (OnFocusDetailField)
        OnFocusDetailField(this, field);
    throw Exception(message);
}

bool TProductionDocumentDM::PostPendingEdits()
{
    // False tells the caller that there was nothing to save.
    if (!IsEditing())
        return false;
    TManufactureDM::PostPendingEdits();
    PF::PostIfEditing(FLines);
    // Validated once the last line is posted and before the header is, so a refusal comes before
    // any of the steps below has written anything.
    FItemHist.ValidateAllSerialNumbers();
    // Keeps the work list so that RestoreAfterFailedPost can put it back when a later step throws.
    FItemHist.KeepListForSave();
    PrepareSave();
    // The header goes in before its journal and ledgers are written. CheckPostedHeader sits
    // between them, so a derived class can still refuse by throwing once the header is posted.
    PostMaster();
    CheckPostedHeader();
    BuildJournalLines();
    PostLedgers();
    // Last, because the jobs are settled from what the steps above have stored. It works through
    // the jobs gathered in FUpdateWODet by RegisterJobs and CheckHeader.
    ProductResultCost::SettleJobs(GetMiscSQL(), FUpdateWODet, KeptResult(), UserID());
    return true;
}

void TProductionDocumentDM::RestoreAfterFailedPost()
{
    TManufactureDM::RestoreAfterFailedPost();
    // The counterpart of KeepListForSave in PostPendingEdits: without it a second attempt would
    // start from a list the failed save had already worked on.
    FItemHist.RestoreListAfterFailedSave();
}

// ---- other users' changes

void TProductionDocumentDM::RegisterDocumentEvents(const QStringList& names)
{
    FollowEventNames(FEvents, names, [this](const QString& name) { EventAlert(name); });
}

// Walks the lines and leaves the cursor on the first one, not on the line that was current before.
QStringList TProductionDocumentDM::LineItemEvents()
{
    QStringList names;
    for (FLines.First(); !FLines.Eof(); FLines.Next()) {
        const QString item = QStringLiteral("ITEM") + FLines.FieldByName(QStringLiteral("ITEMNO"))->AsString();
        // "ITEM" alone has 4 characters, so a line without an item is skipped. Lines with A1, B2,
        // A1 and an empty item give ITEMA1 and ITEMB2.
        if (item.size() > 4 && !names.contains(item))
            names << item;
    }
    FLines.First();
    return names;
}

// ---- the header

void TProductionDocumentDM::HeaderDefaults()
{
    TDataSet& h = FHeader;
    NewHeaderKey(h, QStringLiteral("ID"));
    h.FieldByName(QStringLiteral("GLHISTID"))->SetAsInteger(GetNewGLHistID());
    // The company's first warehouse (a company keeps its main warehouse as the lowest key).
    h.FieldByName(QStringLiteral("WAREHOUSEID"))
        ->SetAsInteger(SelectInteger(GetMiscSQL(), QStringLiteral("select coalesce(min(WarehouseID), 0) from WareHs")));
}

// The document is locked first and its work order after it; a refusal of either leaves by
// exception.
void TProductionDocumentDM::LockDocument(int id)
{
    TManufactureDM::LockDocument(id);
    LockWorkOrder();
}

void TProductionDocumentDM::LockWorkOrder()
{
    const TField* wo = FHeader.FieldByName(QStringLiteral("WOID"));
    // No work order is passed as 0 here, while RegisterJobs passes -1.
    ProductionLines::LockWorkOrder(GetMiscSQL(), wo->IsNull() ? 0 : wo->AsInteger());
}

void TProductionDocumentDM::RequireWorkOrder()
{
    const TField* wo = FHeader.FieldByName(QStringLiteral("WOID"));
    // A key of 0 or less counts as missing, just like an empty field.
    if (!wo->IsNull() && wo->AsInteger() > 0)
        return;
    if (OnFocusWorkOrder)
        OnFocusWorkOrder(this);
    throw Exception(Format(PRS::MSG_ERROR_EMPTY.Text(), {PRS::strWorkOrder.Text()}));
}

void TProductionDocumentDM::RegisterJobs()
{
    const TField* wo = FHeader.FieldByName(QStringLiteral("WOID"));
    ProductionLines::RegisterJobs(GetMiscSQL(), FUpdateWODet, wo->IsNull() ? -1 : wo->AsInteger(), FHeader.FieldByName(QStringLiteral("WODETID")),
                                  QString::fromLatin1(FKind.LineTable), CurrentDocumentKey());
}

// The checks run from the header down to the lines, and the first failure ends the method, so
// nothing is registered for a document that is refused. The header must be in edit or insert
// state, because the account is written to it at the end.
void TProductionDocumentDM::CheckHeader(const TDMNotifyEvent& focusNumber, const QString& numberCaption, const QString& noLinesField)
{
    TDataSet& h = FHeader;
    if (DocumentNumber().trimmed().isEmpty()) {
        if (focusNumber)
            focusNumber(this);
        throw Exception(Format(PRS::MSG_ERROR_EMPTY.Text(), {numberCaption}));
    }
    RequireWorkOrder();
    if (FLines.IsEmpty())
        Fail(noLinesField, PRS::MSG_DETAIL_MUSTHAVE_VALUE.Text());
    CheckTransactionPeriod(GetMiscSQL(), PRS::STR_DATE.Text(), nullptr, h.FieldByName(QString::fromLatin1(FKind.DateField))->AsDateTime(), false);
    RegisterJobs();
    // The jobs of the lines as they are now.
    TDataSet& l = FLines;
    // Each line is paired with the header's work order: order 12 with lines for job 31, for no job
    // and for job 31 again calls AddLine twice, both times with 12 and 31. The walk moves the line
    // cursor, which is set back to the first line afterwards.
    for (l.First(); !l.Eof(); l.Next())
        if (!l.FieldByName(QStringLiteral("WODETID"))->IsNull())
            FUpdateWODet.AddLine(h.FieldByName(QStringLiteral("WOID"))->AsInteger(), l.FieldByName(QStringLiteral("WODETID"))->AsInteger());
    l.First();
    const QString wip = ProductionLines::WipAccount(GetMiscSQL());
    h.FieldByName(QStringLiteral("WIPACCOUNT"))->SetAsString(wip);
}

// ---- printing

void TProductionDocumentDM::PrepareReport(TfrxReport& report)
{
    // Saved first, because the form reads its data from the database and would otherwise miss
    // edits still pending.
    SaveAndReload(true);
    QByteArray layout;
    TIBSQL& q = GetMiscSQL();
    ExecSQLValues(q, QStringLiteral("select Layout from Template where TemplateID = ?"),
                  {FHeader.FieldByName(QStringLiteral("TEMPLATEID"))->AsInteger()});
    if (!q.Eof() && !q.Fields(0).IsNull())
        layout = q.Fields(0).AsBytes();
    q.Close();
    if (layout.trimmed().isEmpty())
        throw Exception(PRS::MSG_DATAHASDELETE.Text());
    // Loading replaces the report's content, so the variables and databases are set only after it.
    // findChildren finds just the databases that the layout brought in.
    report.LoadFromString(QString::fromUtf8(layout));
    report.Variables()->SetValue(QStringLiteral("ID"), CurrentDocumentKey());
    SetReportVariables(report);
    for (TfrxIBXDatabase* db : report.findChildren<TfrxIBXDatabase*>())
        db->SetDatabase(Database());
    report.PrepareReport();
}

// ---- serial numbers

void TProductionDocumentDM::SetSerialNumberParams() { ProductionSerialNumbers::SetLineParams(tblSNDetail, FLines); }

TInsertSNForm_Data TProductionDocumentDM::LineSerialNumbers(int sign)
{
    try {
        return ProductionSerialNumbers::LineData(FLines, FItemHist, ActiveTransaction(), sign);
    } catch (...) {
        // Whatever went wrong, the clerk is sent to the item column; the same exception then goes
        // on to the caller.
        if (OnFocusDetailField)
            OnFocusDetailField(this, QStringLiteral("ITEMNO"));
        throw;
    }
}
