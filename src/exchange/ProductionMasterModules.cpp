/*
 * Copies work orders, bills of material and conversion costs between exchange documents and the
 * entry data modules. On insertion a module opens its data module on key -1, fills the tables
 * through the field maps, saves, then puts the new key into the document and stamps the sender's
 * transaction on the row by SQL. A deletion finds the row by that stamp and goes through the list
 * data module of the kind. The result object is filled from the same open data module and the same
 * maps, so a map entry serves both directions unless its flags limit it.
 */
#include "exchange/ProductionMasterModules.h"
#include "exchange/ExchangeText.h"
#include "exchange/ProductionModuleParts.h"

#include "core/AnchestorDataModule.h"
#include "core/UtilityQuery.h"
#include "manufacturing/BOMDM.h"
#include "manufacturing/ConvertionCostDM.h"
#include "manufacturing/ProductionListDM.h"
#include "manufacturing/WorkOrderDM.h"
#include "model/objects/NvObjManufacture.h"
#include "model/property/NvLookupProperty.h"
#include "model/table/NvCustomObject.h"

#include "data/DB.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"

namespace {

TField* PmField(TDataSet& data, const char* name) { return data.FieldByName(QString::fromLatin1(name)); }

// The work order's own number is left out of this map: it comes in through TakeSenderNumber and
// goes out by a separate AssignProperty in CompleteResult. A new column added here takes part in
// both import and export unless it is flagged.
const std::vector<TNvFieldMap>& WorkOrderHeaderMap()
{
    static const std::vector<TNvFieldMap> map = JoinFieldMaps({
        {{"ID", "Id", TNvFieldMap::ExportOnly},
         {"WODATE", "WODate"},
         {"EXPECTEDDATE", "ExpectedDate"},
         {"DESCRIPTION", "Description"},
         {"FINISHED", "Finished"},
         {"UPDATEMR", "UpdateMR"},
         {"PERSONINCHARGEID", "PersonInChargeId"},
         {"PRODDEPARTMENTID", "ProdDepartmentId"}},
        NumberedFieldMaps("RESERVED", "Reserved", 5),
    });
    return map;
}

// Both keys are export only, because a job read from a document gets its place from the order
// being entered, not from ids the sender used.
const std::vector<TNvFieldMap>& WorkOrderJobMap()
{
    static const std::vector<TNvFieldMap> map = JoinFieldMaps({
        {{"ID", "Id", TNvFieldMap::ExportOnly},
         {"WOID", "WOID", TNvFieldMap::ExportOnly},
         {"JOBDESCRIPTION", "JobDescription"},
         {"ITEMNO", "ItemNo"},
         {"QUANTITY", "Quantity"},
         {"UNIT", "ItemUnit"},
         {"UNITRATIO", "UnitRatio"}},
        NumberedFieldMaps("ITEMRESERVED", "ItemReserved", 10),
    });
    return map;
}

// The Id sent back is WODETID, the column that ties the material to its job. The reserved columns
// are named RESERVED here while the object's properties are ItemReserved, unlike the job map,
// where both sides share the longer name.
const std::vector<TNvFieldMap>& WorkOrderMaterialMap()
{
    static const std::vector<TNvFieldMap> map = JoinFieldMaps({
        {{"WODETID", "Id", TNvFieldMap::ExportOnly},
         {"SEQ", "Seq"},
         {"ITEMNO", "ItemNo"},
         {"QUANTITY", "Quantity"},
         {"UNIT", "ItemUnit"},
         {"UNITRATIO", "UnitRatio"},
         {"COST", "Cost"}},
        NumberedFieldMaps("RESERVED", "ItemReserved", 10),
    });
    return map;
}

// ProdExpenseId stands in two entries because it means different things each way: on import its
// value goes as number text into EXPENSENO, on export it is filled from the key column
// PRODEXPENSEID. The sequence is only reported here, whereas a bill's expense lines take theirs
// from the document.
const std::vector<TNvFieldMap>& WorkOrderExpenseMap()
{
    static const std::vector<TNvFieldMap> map = JoinFieldMaps({
        {{"WODETID", "Id", TNvFieldMap::ExportOnly},
         {"SEQ", "Seq", TNvFieldMap::ExportOnly},
         {"EXPENSENO", "ProdExpenseId", TNvFieldMap::NumberText | TNvFieldMap::ImportOnly},
         {"PRODEXPENSEID", "ProdExpenseId", TNvFieldMap::ExportOnly},
         {"QUANTITY", "Quantity"},
         {"STANDARDCOST", "StandardCost"}},
        NumberedFieldMaps("RESERVED", "Reserved", 10),
    });
    return map;
}

const std::vector<TNvFieldMap>& BOMHeaderMap()
{
    static const std::vector<TNvFieldMap> map = JoinFieldMaps({
        {{"BOMID", "Id", TNvFieldMap::ExportOnly},
         {"DESCRIPTION", "Description"},
         {"ITEMNO", "ItemNo"},
         {"MINQTY", "MinQty"},
         {"UNITRATIO", "UnitRatio"},
         {"UNIT", "BOMUnit"},
         {"SUSPENDED", "Suspended"},
         {"QTYBUILD", "QtyBuild"},
         {"BOMISDEFAULT", "BOMIsDefault"}},
        NumberedFieldMaps("RESERVED", "Reserved", 5),
    });
    return map;
}

// COST is only reported for a bill's material, while a work order's material takes its cost from
// the document. BOMID is the bill's key, so the lines of one bill go back with the same Id.
const std::vector<TNvFieldMap>& BOMMaterialMap()
{
    static const std::vector<TNvFieldMap> map = JoinFieldMaps({
        {{"BOMID", "Id", TNvFieldMap::ExportOnly},
         {"SEQ", "Seq"},
         {"COST", "Cost", TNvFieldMap::ExportOnly},
         {"MATERIALNO", "ItemNo"},
         {"MATERIALQTY", "Quantity"},
         {"UNITRATIO", "UnitRatio"},
         {"UNIT", "ItemUnit"}},
        NumberedFieldMaps("ITEMRESERVED", "ItemReserved", 10),
    });
    return map;
}

// As with work order expenses, ProdExpenseID brings in an expense number and takes out an expense
// key; merging the two entries would write one into the column of the other.
const std::vector<TNvFieldMap>& BOMExpenseMap()
{
    static const std::vector<TNvFieldMap> map = JoinFieldMaps({
        {{"BOMID", "Id", TNvFieldMap::ExportOnly},
         {"SEQ", "Seq"},
         {"EXPENSENO", "ProdExpenseID", TNvFieldMap::NumberText | TNvFieldMap::ImportOnly},
         {"PRODEXPENSEID", "ProdExpenseID", TNvFieldMap::ExportOnly},
         {"COST", "Cost", TNvFieldMap::ExportOnly},
         {"CONVHOUR", "ConvHour"}},
        NumberedFieldMaps("RESERVED", "Reserved", 10),
    });
    return map;
}

// EXPENSENO is export only, so copying by this map does not enter the number; InsertRecord sets
// that field by hand.
const std::vector<TNvFieldMap>& ConvCostMap()
{
    static const std::vector<TNvFieldMap> map{
        {"EXPENSEID", "Id", TNvFieldMap::ExportOnly},
        {"EXPENSENO", "ExpenseNo", TNvFieldMap::ExportOnly},
        {"EXPENSENAME", "ExpenseName"},
        {"DEFSTANDARDCOST", "DefStandardCost"},
        {"SUSPENDED", "Suspended"},
        {"GLACCOUNT", "GLAccount"},
    };
    return map;
}

} // namespace

// Carries the run's database, transaction and user into a data module, so that what the module
// does belongs to the import's transaction and is committed or rolled back with it.
TDMPrerequisite ExchangePrerequisite(TNvExchangeContext& context, int id)
{
    TDMPrerequisite p;
    p.Database = context.Database;
    p.Transaction = context.Transaction;
    p.UserID = context.UserID;
    p.ID = id;
    return p;
}

// Leaves the module's own numbering in force when the property is absent, null or only spaces.
// Otherwise the trimmed text is used, so " 105 " becomes "105", and renumbering is switched off so
// the record keeps the number the sender gave.
void TakeSenderNumber(TManufactureDM& dm, TNvObjectProperty& number)
{
    if (!TNvAssignField::IsPresent(number) || number.IsNull() || number.GetValue().toString().trimmed().isEmpty())
        return;
    dm.NumberText = number.GetValue().toString().trimmed();
    dm.AllowRenumber = false;
}

// Gives a database null for a document without a transaction id, so the column is stored empty
// rather than with a made-up value.
Variant SenderTransaction(TNvCustomObjectTable& document)
{
    return document.TransactionID.IsNull() ? VarNull() : document.TransactionID.GetValue();
}

// Must run after the save, since it updates an existing row by its key. Table and column names are
// pasted into the statement, so pass only constants; the values are bound in the order of the
// question marks. With branch 3 both columns are written; with branch 0 or less BRANCHCODEID is
// not touched.
void RecordSenderTransaction(TIBSQL& q, const char* table, const char* keyColumn, int id, TNvCustomObjectTable& document, int branchID)
{
    if (branchID > 0)
        ExecSQLValues(q, QStringLiteral("update %1 set IMPORTEDTRANSACTIONID = ?, BRANCHCODEID = ? where %2 = ?")
                             .arg(QString::fromLatin1(table), QString::fromLatin1(keyColumn)),
                      {SenderTransaction(document), branchID, id});
    else
        ExecSQLValues(q, QStringLiteral("update %1 set IMPORTEDTRANSACTIONID = ? where %2 = ?").arg(QString::fromLatin1(table), QString::fromLatin1(keyColumn)),
                      {SenderTransaction(document), id});
}

// The event switch and the key filter are set before Connect, so the list opens with them already
// in place. A false return from the deletion is turned into an exception, so that a record not
// deleted cannot pass for a deleted one.
void DeleteThroughProductionList(TManufactureListDataModule& list, int id)
{
    list.RegisterEvents = false;
    list.KeyFilter = id;
    list.Connect();
    if (!list.DeleteInTransaction(id))
        throw EDataModuleException(Format(ExchangeText::STR_NOT_FOUND.Text(), {QStringLiteral("Data")}));
}

// ------------------------------------------------------------------ work orders

TNvWorkOrderModule::~TNvWorkOrderModule() = default;

const TNvClassInfo& TNvWorkOrderModule::ObjectClass() const { return TNvObjWorkOrder::ClassInfo(); }
QString TNvWorkOrderModule::KindName() const { return ExchangeText::STR_KIND_WORK_ORDER.Text(); }

void TNvWorkOrderModule::RetrieveRecord()
{
    TNvDataModuleObject::RetrieveRecord();
    // The key is read from the document, so it must be set before this call; InsertRecord puts -1
    // there to open the module for a new order. Assigning to FOrder destroys a module opened
    // earlier.
    FOrder = OpenProductionDocument<TdmWorkOrder>(Context(), Document().KeyProperty().GetValue().toInt());
}

void TNvWorkOrderModule::InsertRecord()
{
    // The sender's transaction and branch name the work order.
    PrepareInsert(false);
    CheckNotImported(false);
    auto& doc = static_cast<TNvObjWorkOrder&>(Document());
    // Set before RetrieveRecord, which opens the data module on whatever key the document holds; a
    // key left from the sender would name a row of another database.
    doc.KeyProperty().SetValue(Variant(-1));
    RetrieveRecord();
    TdmWorkOrder& w = *FOrder;
    // The jobs come with their own materials and costs, not with a bill's.
    w.AutoBOM = false;
    // Opening on -1 may already have begun a new row; Insert is called only when the table is
    // merely browsing, so that row is used instead of a second one being started.
    if (w.tblWO.State() == TDataSetState::dsBrowse)
        w.tblWO.Insert();
    TakeSenderNumber(w, doc.WONo);
    CopyToFields(w.tblWO, WorkOrderHeaderMap(), false);
    // The header is filled first and the jobs are appended under it; nothing is saved as a
    // document until SaveData below has the order with its lines.
    for (TNvObjWorkOrderDet* job : DocumentLines<TNvObjWorkOrderDet>(doc.Details))
        InsertJob(*job);
    w.SaveData(false);
    // From here the document holds the real key in place of -1, so later steps that read the key
    // find the saved order.
    doc.KeyProperty().SetValue(Variant(w.CurrentDocumentKey()));
    RecordSenderTransaction(SQL(), "WO", "ID", w.CurrentDocumentKey(), doc, DocumentBranchID());
}

// Expects FOrder open with its header row begun. The job is posted before its materials and
// expenses are appended, because those tables follow the current job row.
void TNvWorkOrderModule::InsertJob(TNvObjWorkOrderDet& job)
{
    TdmWorkOrder& w = *FOrder;
    TDataSet& l = w.tblWODet;
    l.Append();
    CopyObjectToFields(l, job, WorkOrderJobMap());
    // A job without an item has no quantity, unit or ratio.
    if (PmField(l, "ITEMNO")->IsNull() || PmField(l, "ITEMNO")->AsString().trimmed().isEmpty()) {
        // An item number of spaces becomes null as well. A job with item "  " and quantity 5 is
        // thus entered with item, quantity, unit and ratio all null, and keeps its description.
        PmField(l, "ITEMNO")->Clear();
        for (const char* name : {"QUANTITY", "UNIT", "UNITRATIO"})
            PmField(l, name)->Clear();
    }
    // Posting makes the job the settled current row; the detail lines appended below belong to it.
    l.Post();
    for (TNvObjWODetMat* material : DocumentLines<TNvObjWODetMat>(job.Details)) {
        w.tblWODetMat.Append();
        CopyObjectToFields(w.tblWODetMat, *material, WorkOrderMaterialMap());
        w.tblWODetMat.Post();
    }
    for (TNvObjWODetExpense* expense : DocumentLines<TNvObjWODetExpense>(job.DetailsExpense)) {
        w.tblWODetExpense.Append();
        CopyObjectToFields(w.tblWODetExpense, *expense, WorkOrderExpenseMap());
        w.tblWODetExpense.Post();
    }
}

void TNvWorkOrderModule::DeleteRecord()
{
    const int id = FindIDByTransactionID();
    // The number is read before the deletion, while the row still exists, so that the returned
    // object can name the order that was removed.
    SetExchangedValue(static_cast<TNvObjWorkOrder&>(Document()).WONo,
                      SelectValue(SQL(), QStringLiteral("select WONO from WO where ID = ?"), {id}));
    TdmWOList list(ExchangePrerequisite(Context(), id));
    DeleteThroughProductionList(list, id);
}

// Reads from FOrder, so RetrieveRecord must have opened it, directly or through InsertRecord. The
// values are those held by the data module after its own rules, which may differ from what the
// document brought.
void TNvWorkOrderModule::CompleteResult()
{
    TNvDataModuleObject::CompleteResult();
    auto& result = static_cast<TNvObjWorkOrder&>(Result());
    TdmWorkOrder& w = *FOrder;
    CopyToResult(w.tblWO, WorkOrderHeaderMap());
    AssignProperty(result.WONo, PmField(w.tblWO, "WONO"));
    // Moving to the next job also changes what the material and expense tables show, so both inner
    // loops start again with First. An order with two jobs of three materials each gives two
    // result lines holding three materials apiece.
    for (w.tblWODet.First(); !w.tblWODet.Eof(); w.tblWODet.Next()) {
        auto& job = static_cast<TNvObjWorkOrderDet&>(NewResultLine(result.Details));
        CopyFieldsToObject(w.tblWODet, job, WorkOrderJobMap());
        for (w.tblWODetMat.First(); !w.tblWODetMat.Eof(); w.tblWODetMat.Next())
            CopyFieldsToObject(w.tblWODetMat, NewResultLine(job.Details), WorkOrderMaterialMap());
        for (w.tblWODetExpense.First(); !w.tblWODetExpense.Eof(); w.tblWODetExpense.Next())
            CopyFieldsToObject(w.tblWODetExpense, NewResultLine(job.DetailsExpense), WorkOrderExpenseMap());
    }
}

// ------------------------------------------------------------------ bills of material

TNvBOMModule::~TNvBOMModule() = default;

const TNvClassInfo& TNvBOMModule::ObjectClass() const { return TNvObjBOM::ClassInfo(); }
QString TNvBOMModule::KindName() const { return ExchangeText::STR_KIND_BILL_OF_MATERIAL.Text(); }

void TNvBOMModule::RetrieveRecord()
{
    TNvDataModuleObject::RetrieveRecord();
    // Opens the bill by the document's key, -1 for a new one, and replaces a module held from
    // before.
    FBill = OpenProductionDocument<TdmBOM>(Context(), Document().KeyProperty().GetValue().toInt());
}

// Follows the same order as a work order: key -1, open, header, lines, save, real key, sender's
// transaction. Moving the last step before the save would leave it without a row to update.
void TNvBOMModule::InsertRecord()
{
    PrepareInsert();
    auto& doc = static_cast<TNvObjBOM&>(Document());
    doc.KeyProperty().SetValue(Variant(-1));
    RetrieveRecord();
    TdmBOM& b = *FBill;
    if (b.tblBOM.State() == TDataSetState::dsBrowse)
        b.tblBOM.Insert();
    TakeSenderNumber(b, doc.BOMNo);
    CopyToFields(b.tblBOM, BOMHeaderMap(), false);
    // Tells the module whether the bill is for a product, judged by the item number just copied,
    // so it has to come after the header copy and before the lines.
    b.SetReferenceToProduct(!PmField(b.tblBOM, "ITEMNO")->IsNull());
    for (TNvObjBOMMatDet* material : DocumentLines<TNvObjBOMMatDet>(doc.Details)) {
        b.tblBOMMatDet.Append();
        CopyObjectToFields(b.tblBOMMatDet, *material, BOMMaterialMap());
        b.tblBOMMatDet.Post();
    }
    for (TNvObjBOMProdExpenseDet* expense : DocumentLines<TNvObjBOMProdExpenseDet>(doc.Details_BOMProdExpenseDet)) {
        b.tblBOMProdExpenseDet.Append();
        CopyObjectToFields(b.tblBOMProdExpenseDet, *expense, BOMExpenseMap());
        b.tblBOMProdExpenseDet.Post();
    }
    b.SaveData(false);
    // Replaces the -1 with the key of the saved bill.
    doc.KeyProperty().SetValue(Variant(b.CurrentDocumentKey()));
    RecordSenderTransaction(SQL(), "PRODBOM", "BOMID", b.CurrentDocumentKey(), doc, DocumentBranchID());
}

void TNvBOMModule::DeleteRecord()
{
    const int id = FindIDByTransactionID();
    // Taken from the row before it is deleted; afterwards the select would find nothing.
    SetExchangedValue(static_cast<TNvObjBOM&>(Document()).BOMNo,
                      SelectValue(SQL(), QStringLiteral("select BOMNO from PRODBOM where BOMID = ?"), {id}));
    TdmBOMList list(ExchangePrerequisite(Context(), id));
    DeleteThroughProductionList(list, id);
}

// Needs FBill open. BOMHeaderMap has no entry for the bill's number, so it is assigned separately;
// materials and expenses are two independent lists under the one bill.
void TNvBOMModule::CompleteResult()
{
    TNvDataModuleObject::CompleteResult();
    auto& result = static_cast<TNvObjBOM&>(Result());
    TdmBOM& b = *FBill;
    CopyToResult(b.tblBOM, BOMHeaderMap());
    AssignProperty(result.BOMNo, PmField(b.tblBOM, "BOMNO"));
    for (b.tblBOMMatDet.First(); !b.tblBOMMatDet.Eof(); b.tblBOMMatDet.Next())
        CopyFieldsToObject(b.tblBOMMatDet, NewResultLine(result.Details), BOMMaterialMap());
    for (b.tblBOMProdExpenseDet.First(); !b.tblBOMProdExpenseDet.Eof(); b.tblBOMProdExpenseDet.Next())
        CopyFieldsToObject(b.tblBOMProdExpenseDet, NewResultLine(result.Details_BOMProdExpenseDet), BOMExpenseMap());
}

// ------------------------------------------------------------------ conversion costs

TNvConvCostModule::~TNvConvCostModule() = default;

const TNvClassInfo& TNvConvCostModule::ObjectClass() const { return TNvObjProdExpense::ClassInfo(); }
QString TNvConvCostModule::KindName() const { return ExchangeText::STR_KIND_CONVERSION_COST.Text(); }

void TNvConvCostModule::RetrieveRecord()
{
    TNvDataModuleObject::RetrieveRecord();
    FCost = OpenProductionDocument<TdmConvertionCost>(Context(), Document().KeyProperty().GetValue().toInt());
}

// A conversion cost has no lines, so only the one row is filled before the save. The key and the
// sender's transaction are written after it, as for the other kinds.
void TNvConvCostModule::InsertRecord()
{
    PrepareInsert();
    auto& doc = static_cast<TNvObjProdExpense&>(Document());
    doc.KeyProperty().SetValue(Variant(-1));
    RetrieveRecord();
    TdmConvertionCost& c = *FCost;
    if (c.tblConvCost.State() == TDataSetState::dsBrowse)
        c.tblConvCost.Insert();
    TakeSenderNumber(c, doc.ExpenseNo);
    // TakeSenderNumber only sets the module's number text and renumbering switch; the field itself
    // is written here because ConvCostMap does not import it.
    if (TNvAssignField::IsPresent(doc.ExpenseNo) && !doc.ExpenseNo.IsNull())
        PmField(c.tblConvCost, "EXPENSENO")->SetAsString(doc.ExpenseNo.GetValue().toString().trimmed());
    CopyToFields(c.tblConvCost, ConvCostMap(), false);
    c.SaveData(false);
    doc.KeyProperty().SetValue(Variant(c.CurrentDocumentKey()));
    RecordSenderTransaction(SQL(), "PRODEXPENSE", "EXPENSEID", c.CurrentDocumentKey(), doc, DocumentBranchID());
}

void TNvConvCostModule::DeleteRecord()
{
    const int id = FindIDByTransactionID();
    // The returned object names the deleted expense.
    SetExchangedValue(static_cast<TNvObjProdExpense&>(Document()).ExpenseNo,
                      SelectValue(SQL(), QStringLiteral("select EXPENSENO from PRODEXPENSE where EXPENSEID = ?"), {id}));
    TdmConvertionCosts list(ExchangePrerequisite(Context(), id));
    // The list was built with the same id that is passed here, so it is opened for, and deletes,
    // the one expense found by the sender's transaction.
    DeleteThroughProductionList(list, id);
}

void TNvConvCostModule::CompleteResult()
{
    TNvDataModuleObject::CompleteResult();
    auto& result = static_cast<TNvObjProdExpense&>(Result());
    CopyToResult(FCost->tblConvCost, ConvCostMap());
    AssignProperty(result.ExpenseNo, PmField(FCost->tblConvCost, "EXPENSENO"));
}

// Ties each module to the object class whose documents it handles. A new production master needs
// its line here as well as its class.
void RegisterProductionMasterModules()
{
    RegisterModule<TNvConvCostModule, TNvObjProdExpense>("TNvConvCostModule");
    RegisterModule<TNvBOMModule, TNvObjBOM>("TNvBOMModule");
    RegisterModule<TNvWorkOrderModule, TNvObjWorkOrder>("TNvWorkOrderModule");
}
