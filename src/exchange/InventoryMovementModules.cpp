/*
 * Carries item transfers, material releases and product results between exchange documents and the
 * entry data modules that keep them. RetrieveRecord opens the data module for the document's key;
 * InsertRecord sets that key to -1, calls RetrieveRecord, fills header and lines, saves, then puts
 * the new key back into the document and notes the sender's transaction on the stored row.
 * CompleteResult reads the stored document into the result, and DeleteRecord finds the row by its
 * transaction and removes it through the kind's list. Releases and results share column maps for
 * both directions, while a transfer goes value by value through setters. The data module pointer
 * is filled by RetrieveRecord, so InsertLine and CompleteResult depend on it having run.
 */
#include "exchange/InventoryMovementModules.h"
#include "exchange/ExchangeText.h"
#include "exchange/ProductionModuleParts.h"

#include "core/AnchestorDataModule.h"
#include "core/UtilityQuery.h"
#include "inventory/InsertSNDM.h"
#include "inventory/StockTransDM.h"
#include "manufacturing/MaterialReleaseDM.h"
#include "manufacturing/ProdMatResultDM.h"
#include "manufacturing/ProductionListDM.h"
#include "model/objects/NvObjDetailItem.h"
#include "model/objects/NvObjManufacture.h"
#include "model/objects/NvObjWTran.h"
#include "model/property/NvLookupProperty.h"
#include "model/table/NvCustomObject.h"

#include "data/DB.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBSQL.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"

#include <QtCore/QDate>

namespace {

// Callers use the returned field at once without testing it, so the name has to be a column of the
// data set at hand.
TField* MvField(TDataSet& data, const char* name) { return data.FieldByName(QString::fromLatin1(name)); }

// The numbers a line brings, in the document's order (empty numbers left out).
std::vector<TNvObjSNDetail*> MvSerialNumbers(TNvObjDetailsTable& list)
{
    // The vector borrows the document's own detail objects and owns none of them, so it must not
    // outlive the document.
    std::vector<TNvObjSNDetail*> numbers;
    for (TNvObjSNDetail* sn : DocumentLines<TNvObjSNDetail>(list))
        if (!TrimmedValueText(sn->SerialNumber).isEmpty())
            numbers.push_back(sn);
    return numbers;
}

// A serial number sent without a quantity counts as one piece; one sent with 5 counts as 5.
Currency MvQuantityOf(TNvObjSNDetail& sn) { return HasValue(sn.Quantity) ? sn.Quantity.GetCurrency() : Currency(1); }

// A release date travels as text, day first; an older sender's year-first text is read too.
QString MvDateText(TField* field) { return field->IsNull() ? QString() : field->AsDateTime().ToQDate().toString(QStringLiteral("dd/MM/yyyy")); }
void MvSetDateText(TField* field, const QString& text)
{
    // Day first is tried before year first: "05/03/2024" is 5 March. "2024-03-05T10:00:00" fails
    // this format, and its first ten characters then give the same day.
    QDate d = QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        d = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
    // Text in neither form refuses the document instead of leaving the date empty. Empty text
    // would end here too, which is why InsertRecord calls this only when a date was sent.
    if (!d.isValid())
        throw EDataModuleException(Format(ExchangeText::STR_NOT_FOUND.Text(), {text}));
    field->SetAsDateTime(TDateTime::FromQDate(d));
}

// The job of the work order that the description names: its key, or none (the data module's
// save decides whether a document without a job may be kept).
Variant MvJobOf(TIBSQL& q, int workOrderID, const QString& description)
{
    // The description is looked for only within the given work order, as two orders may use the
    // same job description. If several jobs match, the first row returned is taken.
    ExecSQLValues(q, QStringLiteral("select ID from WODET where WOID = ? and JOBDESCRIPTION = ?"), {workOrderID, description});
    const Variant id = q.Eof() ? VarNull() : q.Fields(0).AsVariant();
    q.Close();
    return id;
}

// Pairs header columns with document properties. RELEASENO, RELEASEDATE, WOID and the job are left
// out because InsertRecord and CompleteResult handle them by hand: they need number taking, date
// text or a lookup. The map is built on the first call and shared by later ones.
const std::vector<TNvFieldMap>& ReleaseHeaderMap()
{
    static const std::vector<TNvFieldMap> map =
        JoinFieldMaps({{{"ID", "Id", TNvFieldMap::ExportOnly}, {"DESCRIPTION", "Description"}}, NumberedFieldMaps("RESERVED", "Reserved", 4)});
    return map;
}

// Line columns for both directions. JOBDESCRIPTION is marked ExportOnly because an incoming
// description has to be turned into a WODETID, which MvAssignLineJob does.
const std::vector<TNvFieldMap>& ReleaseLineMap()
{
    static const std::vector<TNvFieldMap> map = JoinFieldMaps({
        {{"SEQ", "Seq", TNvFieldMap::ExportOnly},
         {"ITEMNO", "ItemNo"},
         {"QUANTITY", "Quantity"},
         {"UNIT", "ItemUnit"},
         {"UNITRATIO", "UnitRatio"},
         {"WAREHOUSEID", "WarehouseID", TNvFieldMap::Warehouse},
         {"QTYCONTROL", "QtyControl"},
         {"NOTES", "Notes"},
         {"WOSEQ", "InvSeq", TNvFieldMap::ExportOnly},
         {"JOBDESCRIPTION", "JobDescription", TNvFieldMap::ExportOnly}},
        NumberedFieldMaps("ITEMRESERVED", "ItemReserved", 10),
    });
    return map;
}

// As for releases, the number, work order and job stay out of the map and are handled in code.
// Note that the column NOTES pairs with MasterNotes here, while on the lines it pairs with Notes.
const std::vector<TNvFieldMap>& ResultHeaderMap()
{
    static const std::vector<TNvFieldMap> map = JoinFieldMaps({
        {{"ID", "Id", TNvFieldMap::ExportOnly},
         {"RESULTDATE", "ResultDate"},
         {"DESCRIPTION", "Description"},
         {"WAREHOUSEID", "WarehouseID", TNvFieldMap::ExportOnly},
         {"TEMPLATEID", "TemplateID", TNvFieldMap::Optional},
         {"NOTES", "MasterNotes"},
         {"RESULTTIME", "ResultTime"}},
        NumberedFieldMaps("RESERVED", "Reserved", 4),
    });
    return map;
}

// COST is marked ExportOnly because an incoming cost is taken under a condition only: InsertLine
// sets it when the line has no portion. PORTION must therefore stay an ordinary entry, since that
// test reads it from the line.
const std::vector<TNvFieldMap>& ResultLineMap()
{
    static const std::vector<TNvFieldMap> map = JoinFieldMaps({
        {{"SEQ", "Seq", TNvFieldMap::ExportOnly},
         {"ITEMNO", "ItemNo"},
         {"QUANTITY", "Quantity"},
         {"UNIT", "ItemUnit"},
         {"UNITRATIO", "UnitRatio"},
         {"PORTION", "Portion"},
         {"COST", "Cost", TNvFieldMap::ExportOnly},
         {"WAREHOUSEID", "WarehouseID", TNvFieldMap::Warehouse},
         {"QTYCONTROL", "QtyControl"},
         {"NOTES", "Notes"},
         {"JOBDESCRIPTION", "JobDescription", TNvFieldMap::ExportOnly}},
        NumberedFieldMaps("ITEMRESERVED", "ItemReserved", 10),
    });
    return map;
}

// The work order a release or result names, found by its number here, and its job.
void MvAssignWorkOrder(TIBSQL& q, TDataSet& header, int workOrderID, TNvObjectProperty& job)
{
    // The order is set before the job, and the job is then searched within this same order.
    MvField(header, "WOID")->SetAsInteger(workOrderID);
    // No job sent leaves WODETID as the data module has it; a job that was sent but is not found
    // clears it below.
    if (!HasValue(job))
        return;
    const Variant id = MvJobOf(q, workOrderID, TrimmedValueText(job));
    if (id.isNull())
        MvField(header, "WODETID")->Clear();
    else
        MvField(header, "WODETID")->SetValue(id);
}

// A line issued to another job of the header's work order than the header's names it.
void MvAssignLineJob(TIBSQL& q, TDataSet& header, TDataSet& line, TNvObjectProperty& jobDescription)
{
    // An empty description means the line names no job, and WODETID is left as it stands.
    if (TrimmedValueText(jobDescription).isEmpty())
        return;
    // The order is read from the header data set, so MvAssignWorkOrder must have run before any
    // line is inserted.
    const Variant job = MvJobOf(q, MvField(header, "WOID")->AsInteger(), TrimmedValueText(jobDescription));
    // A job not found leaves the line's WODETID untouched, unlike the header, where it is cleared.
    if (!job.isNull())
        MvField(line, "WODETID")->SetValue(job);
}

// The description of the stored document's job, into the result (left empty without a job).
void MvJobDescriptionToResult(TIBSQL& q, TDataSet& header, TNvObjectProperty& jobDescription)
{
    // The stored row holds only the job's key, which means nothing in another file, so the
    // description is sent in its place.
    if (!MvField(header, "WODETID")->IsNull())
        SetExchangedValue(jobDescription, SelectValue(q, QStringLiteral("select JOBDESCRIPTION from WODET where ID = ?"),
                                                      {MvField(header, "WODETID")->AsInteger()}));
}

} // namespace

// ------------------------------------------------------------------ item transfers

TNvStockTransferModule::~TNvStockTransferModule() = default;

const TNvClassInfo& TNvStockTransferModule::ObjectClass() const { return TNvObjWTran::ClassInfo(); }
QString TNvStockTransferModule::KindName() const { return ExchangeText::STR_KIND_ITEM_TRANSFER.Text(); }

// Builds a new TdmStockTrans on the import's own database and transaction, so that what it writes
// is kept or undone with the rest of the document. The document's key decides what is opened, and
// InsertRecord sets it to -1 beforehand.
void TNvStockTransferModule::RetrieveRecord()
{
    TNvTxSNModule::RetrieveRecord();
    FTransfer = std::make_unique<TdmStockTrans>(nullptr, Context().UserID, 0, Context().Transaction, Context().Database);
    FTransfer->IsRegisterEvent = false;
    // Both warehouses must exist here; a shortage is refused at the save, not asked about.
    FTransfer->CheckWH = true;
    FTransfer->CheckQuantity = false;
    FTransfer->ConnectDatabase();
    FTransfer->OpenTransfer(Document().KeyProperty().GetValue().toInt());
}

void TNvStockTransferModule::InsertRecord()
{
    PrepareInsert();
    auto& doc = static_cast<TNvObjWTran&>(Document());
    // This must come before RetrieveRecord, which reads the key from the document to open the
    // transfer.
    doc.KeyProperty().SetValue(Variant(-1));
    RetrieveRecord();
    TdmStockTrans& t = *FTransfer;
    // Without a sent date the transfer keeps the date its data module gave it.
    if (HasValue(doc.InvoiceDate))
        t.SetTransferDate(doc.InvoiceDate.GetDate());
    // Without a number of its own the transfer takes the next of this file's series.
    if (!TrimmedValueText(doc.InvoiceNo).isEmpty())
        t.SetTransferNo(TrimmedValueText(doc.InvoiceNo));
    if (TNvAssignField::IsPresent(doc.Description))
        t.SetDescription(TrimmedValueText(doc.Description));
    // The warehouses are the ones the sender named: a transfer has two, no mapping makes them one.
    t.SetFromWHID(ResolvedID(doc.FromWHID, false));
    // Warehouses go through ResolvedID here, while the other kinds' line warehouses go through the
    // mapping.
    t.SetToWHID(ResolvedID(doc.ToWHID, false));
    for (TNvObjWTranDet* line : DocumentLines<TNvObjWTranDet>(doc.Details))
        InsertLine(*line);
    // The header's TransferID is read only after this save, and the update below needs the stored
    // row to exist.
    t.SaveTransfer();
    const int id = t.Header().TransferID;
    doc.KeyProperty().SetValue(Variant(id));
    const int branch = DocumentBranchID();
    // These columns are written directly, past the data module. Each coalesce keeps the stored
    // value when null is passed: branch 3 overwrites BRANCHCODEID, while branch 0 becomes null and
    // leaves it alone. The sender's transaction has no coalesce and is written as it comes.
    ExecSQLValues(SQL(),
                  QStringLiteral("update WTRAN set IMPORTEDTRANSACTIONID = ?, BRANCHCODEID = coalesce(?, BRANCHCODEID), "
                                 "FROMWHADDRESS = coalesce(?, FROMWHADDRESS), TOWHADDRESS = coalesce(?, TOWHADDRESS) where TRANSFERID = ?"),
                  {SenderTransaction(doc), branch > 0 ? Variant(branch) : VarNull(), OptionalText(TrimmedValueText(doc.FromWHAddress)),
                   OptionalText(TrimmedValueText(doc.ToWHAddress)), id});
}

void TNvStockTransferModule::InsertLine(TNvObjWTranDet& line)
{
    TdmStockTrans& t = *FTransfer;
    // The lookup is resolved first, because KeyText below takes the item's key from the resolved
    // property.
    Assign().ResolveLookup(line.ItemNo);
    const int at = t.AppendLine();
    // The item goes in before unit, quantity and price, so that the values the sender gave are set
    // last and stand.
    t.SetLineItemNo(at, TNvAssignField::KeyText(line.ItemNo));
    if (HasValue(line.ItemUnit))
        t.SetLineUnit(at, TrimmedValueText(line.ItemUnit));
    if (HasValue(line.Quantity))
        t.SetLineQuantity(at, line.Quantity.GetCurrency());
    if (HasValue(line.UnitPrice))
        t.SetLineUnitPrice(at, line.UnitPrice.GetCurrency());
    if (HasValue(line.QtyControl))
        t.SetLineQtyControl(at, line.QtyControl.GetCurrency());
    ForEachSentReserved(line.ItemReservedFields(), [&](int number, const QString& text) { t.SetLineReserved(at, number, text); });
    // Serial numbers are added while the line is still being filled; PostLine closes it
    // afterwards.
    for (TNvObjSNDetail* sn : MvSerialNumbers(line.SerialNumbers))
        t.AddLineSerialNumber(at, TrimmedValueText(sn->SerialNumber), MvQuantityOf(*sn));
    t.PostLine(at);
}

// Deletes the transfer that this document's transaction number leads to, using the list's own
// deletion so that its checks apply.
void TNvStockTransferModule::DeleteRecord()
{
    auto& doc = static_cast<TNvObjWTran&>(Document());
    const int id = FindIDByTransactionID();
    // The number is read before the deletion, since the row that holds it is gone afterwards and
    // the report still has to name the transfer.
    SetExchangedValue(doc.InvoiceNo, SelectValue(SQL(), QStringLiteral("select TRANSFERNO from WTRAN where TRANSFERID = ?"), {id}));
    TdmStockTranses list(nullptr, Context().UserID, Context().Transaction, Context().Database);
    // The date filter is off so that the age of a transfer cannot keep it out of the list.
    list.FilterByDate = false;
    list.ConnectDatabase();
    list.DeleteTransfer(id);
}

void TNvStockTransferModule::CompleteResult()
{
    TNvTxSNModule::CompleteResult();
    auto& result = static_cast<TNvObjWTran&>(Result());
    TdmStockTrans& t = *FTransfer;
    // The transfer is opened again because InsertRecord changed the addresses by a direct update
    // after the save, which the header in memory does not show.
    t.OpenTransfer(Document().KeyProperty().GetValue().toInt());
    const TStockTransHeader& h = t.Header();
    SetExchangedValue(result.KeyProperty(), h.TransferID);
    // SetDate puts the date into the property's own form; the next line hands that same value
    // through SetExchangedValue, as is done for the other values.
    result.InvoiceDate.SetDate(h.TransferDate);
    SetExchangedValue(result.InvoiceDate, result.InvoiceDate.GetValue());
    SetExchangedValue(result.InvoiceNo, h.TransferNo);
    SetExchangedValue(result.Description, OptionalText(h.Description));
    SetReference(result.FromWHID, h.FromWHID);
    SetReference(result.ToWHID, h.ToWHID);
    SetExchangedValue(result.FromWHAddress, OptionalText(h.FromWHAddress));
    SetExchangedValue(result.ToWHAddress, OptionalText(h.ToWHAddress));
    for (int i = 0; i < t.LineCount(); ++i) {
        const TStockTransLine& l = t.Line(i);
        auto& line = static_cast<TNvObjWTranDet&>(NewResultLine(result.Details));
        SetExchangedValue(line.Seq, l.Seq);
        SetReference(line.ItemNo, l.ItemNo);
        SetExchangedValue(line.ItemUnit, OptionalText(l.ItemUnit));
        SetExchangedValue(line.UnitRatio, Variant::fromValue(l.UnitRatio));
        SetExchangedValue(line.UnitPrice, Variant::fromValue(l.UnitPrice));
        SetExchangedValue(line.Quantity, Variant::fromValue(l.Quantity));
        SetExchangedValue(line.QtyControl, Variant::fromValue(l.QtyControl));
        ReservedToResult(line.ItemReservedFields(), l.Reserved);
        // Serial numbers hang on the item-history row, so a line whose ItemHistID is 0 has none to
        // export.
        if (l.ItemHistID > 0)
            ExportSerialNumbers(line.SerialNumbers.ObjectList, l.ItemHistID);
    }
}

// ------------------------------------------------------------------ material releases

TNvMaterialReleaseModule::~TNvMaterialReleaseModule() = default;

const TNvClassInfo& TNvMaterialReleaseModule::ObjectClass() const { return TNvObjMaterialRelease::ClassInfo(); }
QString TNvMaterialReleaseModule::KindName() const { return ExchangeText::STR_KIND_MATERIAL_RELEASE.Text(); }

// Opens the release on the import's context through the helper shared with product results; key
// -1, set by InsertRecord, stands for one not yet stored.
void TNvMaterialReleaseModule::RetrieveRecord()
{
    TNvTxSNModule::RetrieveRecord();
    FRelease = OpenProductionDocument<TdmMaterialRelease>(Context(), Document().KeyProperty().GetValue().toInt());
}

void TNvMaterialReleaseModule::InsertRecord()
{
    PrepareInsert();
    auto& doc = static_cast<TNvObjMaterialRelease&>(Document());
    doc.KeyProperty().SetValue(Variant(-1));
    RetrieveRecord();
    TdmMaterialRelease& r = *FRelease;
    TDataSet& h = r.tblMatRls;
    // Insert is called only from browse state. A data set already being edited or inserted is used
    // as it is, since another Insert would begin a second record.
    if (h.State() == TDataSetState::dsBrowse)
        h.Insert();
    TakeSenderNumber(r, doc.ReleaseNo);
    if (HasValue(doc.ReleaseDate))
        MvSetDateText(MvField(h, "RELEASEDATE"), TrimmedValueText(doc.ReleaseDate));
    // The work order and job are set before the mapped fields and the lines, because each line's
    // job is looked up within the header's WOID.
    MvAssignWorkOrder(SQL(), h, ResolvedID(doc.WOId, false), doc.JobDescription);
    CopyToFields(h, ReleaseHeaderMap(), false);
    for (TNvObjMatReleaseDet* line : DocumentLines<TNvObjMatReleaseDet>(doc.Details))
        InsertLine(*line);
    // The key is asked for only after the save, and the sender's transaction is then written to
    // the row of that key.
    r.SaveData(false);
    doc.KeyProperty().SetValue(Variant(r.CurrentDocumentKey()));
    RecordSenderTransaction(SQL(), "MATRLS", "ID", r.CurrentDocumentKey(), doc, DocumentBranchID());
}

void TNvMaterialReleaseModule::InsertLine(TNvObjMatReleaseDet& line)
{
    TdmMaterialRelease& r = *FRelease;
    TDataSet& l = r.tblMatRlsDet;
    l.Append();
    // The job first: naming it fills the line from the job's plan, which the sent values then
    // replace.
    MvAssignLineJob(SQL(), r.tblMatRls, l, line.JobDescription);
    CopyObjectToFields(l, line, ReleaseLineMap());
    // The serial-number entry is created only when the line brings numbers, so a line without them
    // never touches it.
    if (const auto numbers = MvSerialNumbers(line.SerialNumbers); !numbers.empty()) {
        TdmInsertSN entry(nullptr, Context().Database, Context().UserID);
        // The entry writes into the serial-number data of the current line, so the line must be
        // appended before and posted after.
        entry.AttachDetail(r.LineSerialNumberData());
        // No expiry date is passed, and the first flag is false where the product result passes
        // true: a release takes out numbers that should be here already, while a result may bring
        // new ones.
        for (TNvObjSNDetail* sn : numbers)
            entry.AddSerialNumber(TNvAssignField::KeyText(line.ItemNo), TrimmedValueText(sn->SerialNumber), MvQuantityOf(*sn), TDateTime(), false,
                                  false, false);
    }
    l.Post();
}

void TNvMaterialReleaseModule::DeleteRecord()
{
    const int id = FindIDByTransactionID();
    // Read while the row still exists, so that the outcome can name the release by its number.
    SetExchangedValue(static_cast<TNvObjMaterialRelease&>(Document()).ReleaseNo,
                      SelectValue(SQL(), QStringLiteral("select RELEASENO from MATRLS where ID = ?"), {id}));
    TdmMaterialReleases list(ExchangePrerequisite(Context(), id));
    DeleteThroughProductionList(list, id);
}

// Reads the data sets of FRelease as they stand, without opening the release again as the transfer
// does. The job's description and the serial numbers are fetched separately, as the line data set
// holds only their keys.
void TNvMaterialReleaseModule::CompleteResult()
{
    TNvTxSNModule::CompleteResult();
    auto& result = static_cast<TNvObjMaterialRelease&>(Result());
    TdmMaterialRelease& r = *FRelease;
    TDataSet& h = r.tblMatRls;
    CopyToResult(h, ReleaseHeaderMap());
    AssignProperty(result.ReleaseNo, MvField(h, "RELEASENO"));
    SetExchangedValue(result.ReleaseDate, OptionalText(MvDateText(MvField(h, "RELEASEDATE"))));
    SetReference(result.WOId, MvField(h, "WOID")->Value());
    MvJobDescriptionToResult(SQL(), h, result.JobDescription);
    for (r.tblMatRlsDet.First(); !r.tblMatRlsDet.Eof(); r.tblMatRlsDet.Next()) {
        auto& line = static_cast<TNvObjMatReleaseDet&>(NewResultLine(result.Details));
        CopyFieldsToObject(r.tblMatRlsDet, line, ReleaseLineMap());
        // A null ITEMHISTID means the line has no item-history row and so no serial numbers to
        // send.
        if (TField* hist = MvField(r.tblMatRlsDet, "ITEMHISTID"); !hist->IsNull())
            ExportSerialNumbers(line.SerialNumbers.ObjectList, hist->AsInteger());
    }
}

// ------------------------------------------------------------------ product results

TNvProductResultModule::~TNvProductResultModule() = default;

const TNvClassInfo& TNvProductResultModule::ObjectClass() const { return TNvObjProductResult::ClassInfo(); }
QString TNvProductResultModule::KindName() const { return ExchangeText::STR_KIND_PRODUCT_RESULT.Text(); }

void TNvProductResultModule::RetrieveRecord()
{
    TNvTxSNModule::RetrieveRecord();
    FResult = OpenProductionDocument<TdmProdMatResult>(Context(), Document().KeyProperty().GetValue().toInt());
}

// Follows the release's order with one step more: the lines that the work order and job brought in
// are removed before the document's own are added.
void TNvProductResultModule::InsertRecord()
{
    PrepareInsert();
    auto& doc = static_cast<TNvObjProductResult&>(Document());
    doc.KeyProperty().SetValue(Variant(-1));
    RetrieveRecord();
    TdmProdMatResult& r = *FResult;
    TDataSet& h = r.tblProdResult;
    // As with releases, a data set that is already in an entry state must not be given a second
    // Insert.
    if (h.State() == TDataSetState::dsBrowse)
        h.Insert();
    TakeSenderNumber(r, doc.ResultNo);
    MvAssignWorkOrder(SQL(), h, ResolvedID(doc.WOId, false), doc.JobDescription);
    CopyToFields(h, ResultHeaderMap(), false);
    // The lines the data module proposed from the job give way to the document's own.
    TDataSet& lines = r.tblProdResultDet;
    // Each turn goes back to the first row before deleting, so the loop does not depend on where a
    // deletion leaves the cursor. An empty set skips it.
    while (!lines.IsEmpty()) {
        lines.First();
        lines.Delete();
    }
    for (TNvObjProductResultDet* line : DocumentLines<TNvObjProductResultDet>(doc.Details))
        InsertLine(*line);
    r.SaveData(false);
    doc.KeyProperty().SetValue(Variant(r.CurrentDocumentKey()));
    RecordSenderTransaction(SQL(), "PRODRESULT", "ID", r.CurrentDocumentKey(), doc, DocumentBranchID());
}

void TNvProductResultModule::InsertLine(TNvObjProductResultDet& line)
{
    TdmProdMatResult& r = *FResult;
    TDataSet& l = r.tblProdResultDet;
    l.Append();
    // The portion must be in the line before the cost test below. With portion 60 a sent cost is
    // ignored; with portion 0 and a sent cost of 250 the line takes 250.
    CopyObjectToFields(l, line, ResultLineMap());
    // A product line takes its portion of the job's cost as this file's data module works it
    // out; a by-product or returned material (no portion) comes in at the cost it was given.
    if (MvField(l, "PORTION")->AsCurrency().Raw() == 0 && HasValue(line.Cost))
        MvField(l, "COST")->SetAsCurrency(line.Cost.GetCurrency());
    MvAssignLineJob(SQL(), r.tblProdResult, l, line.JobDescription);
    // The numbers the sender gave the line's products (or the materials it took back) come in
    // with it; a number this file does not know yet is made for the item, and a refusal of the
    // serial-number entry (a unique number already in stock here) refuses the document.
    if (const auto numbers = MvSerialNumbers(line.SerialNumbers); !numbers.empty()) {
        // The entry lives for this one line and is bound to its serial-number data, so a new one
        // is made for the next line.
        TdmInsertSN entry(nullptr, Context().Database, Context().UserID);
        entry.AttachDetail(r.LineSerialNumberData());
        for (TNvObjSNDetail* sn : numbers)
            entry.AddSerialNumber(TNvAssignField::KeyText(line.ItemNo), TrimmedValueText(sn->SerialNumber), MvQuantityOf(*sn),
                                  HasValue(sn->ExpiredDate) ? sn->ExpiredDate.GetDate() : TDateTime(), true, false, false);
    }
    l.Post();
}

// Takes the result number first, then deletes through the list of product results, whose helper is
// shared with releases.
void TNvProductResultModule::DeleteRecord()
{
    const int id = FindIDByTransactionID();
    SetExchangedValue(static_cast<TNvObjProductResult&>(Document()).ResultNo,
                      SelectValue(SQL(), QStringLiteral("select RESULTNO from PRODRESULT where ID = ?"), {id}));
    TdmProdMatResults list(ExchangePrerequisite(Context(), id));
    DeleteThroughProductionList(list, id);
}

void TNvProductResultModule::CompleteResult()
{
    TNvTxSNModule::CompleteResult();
    auto& result = static_cast<TNvObjProductResult&>(Result());
    TdmProdMatResult& r = *FResult;
    TDataSet& h = r.tblProdResult;
    CopyToResult(h, ResultHeaderMap());
    AssignProperty(result.ResultNo, MvField(h, "RESULTNO"));
    SetReference(result.WOId, MvField(h, "WOID")->Value());
    MvJobDescriptionToResult(SQL(), h, result.JobDescription);
    // The walk moves the data set's own cursor, so nothing inside the loop may reposition
    // tblProdResultDet.
    for (r.tblProdResultDet.First(); !r.tblProdResultDet.Eof(); r.tblProdResultDet.Next()) {
        auto& line = static_cast<TNvObjProductResultDet&>(NewResultLine(result.Details));
        CopyFieldsToObject(r.tblProdResultDet, line, ResultLineMap());
        if (TField* hist = MvField(r.tblProdResultDet, "ITEMHISTID"); !hist->IsNull())
            ExportSerialNumbers(line.SerialNumbers.ObjectList, hist->AsInteger());
    }
}

// Ties each module class to its document class under a name. These calls must run before documents
// of these kinds can be handled.
void RegisterInventoryMovementModules()
{
    RegisterModule<TNvStockTransferModule, TNvObjWTran>("TNvStockTransferModule");
    RegisterModule<TNvMaterialReleaseModule, TNvObjMaterialRelease>("TNvMaterialReleaseModule");
    RegisterModule<TNvProductResultModule, TNvObjProductResult>("TNvProductResultModule");
}
