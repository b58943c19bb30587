/*
 * Carries job-costing sheets, their roll-overs and inventory adjustments between exchange
 * documents and the stored records. Sheets and adjustments follow one path: RetrieveRecord opens a
 * data module, InsertRecord fills and saves it, and CompleteResult opens it again to build the
 * result. A roll-over has no data module held open; FSheetID, FType and FReference, set by
 * FindRollOver or by InsertRecord, tell DeleteRecord and CompleteResult what to work on. Type 1
 * leads to a voucher in JV, type 2 to an adjustment in ITEMADJ. Sheets and adjustments have no
 * branch column, so their branch is recorded against the stored record's own transaction number
 * after the save.
 */
#include "exchange/JobCostModules.h"
#include "exchange/ExchangeText.h"
#include "exchange/ProductionModuleParts.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "inventory/AdjustItemDM.h"
#include "inventory/InsertSNDM.h"
#include "ledger/JVsFormDM.h"
#include "manufacturing/JCRollOverDM.h"
#include "manufacturing/JobCostDM.h"
#include "manufacturing/JobCostListDM.h"
#include "model/objects/NvObjDetailItem.h"
#include "model/objects/NvObjItemAdj.h"
#include "model/objects/NvObjManufacture.h"
#include "model/property/NvLookupProperty.h"
#include "model/table/NvCustomObject.h"

#include "fb/IBSQL.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"

#include <QtCore/QDate>

namespace {

// SetDate turns the date into the property's own form, and the value read back then goes through
// SetExchangedValue as other result values do.
void JcSetDate(TNvDateProperty& prop, TDateTime date)
{
    prop.SetDate(date);
    SetExchangedValue(prop, prop.GetValue());
}

} // namespace

// ------------------------------------------------------------------ job-costing sheets

TNvMFShtModule::~TNvMFShtModule() = default;

const TNvClassInfo& TNvMFShtModule::ObjectClass() const { return TNvObjMFSht::ClassInfo(); }
QString TNvMFShtModule::KindName() const { return ExchangeText::STR_KIND_JOB_COSTING.Text(); }

// Opens the sheet named by the document's key in a new data module on the import's transaction, so
// its writes share the fate of the whole document. InsertRecord sets the key to -1 before calling
// this.
void TNvMFShtModule::RetrieveRecord()
{
    TNvDataModuleObject::RetrieveRecord();
    FSheet = std::make_unique<TdmJobCost>(nullptr, Context().UserID, -1, Context().Transaction, Context().Database);
    FSheet->IsRegisterEvent = false;
    FSheet->ConnectDatabase();
    FSheet->OpenJobCost(Document().KeyProperty().GetValue().toInt());
}

void TNvMFShtModule::InsertRecord()
{
    // A sheet keeps no branch of its own: its registration keeps the branch it came from, so
    // that two branches' sheets of one transaction number stay apart.
    PrepareInsert(false);
    // The check for an earlier import stands before the data module is opened, so a sheet refused
    // here has not been entered.
    CheckNotImported(false);
    auto& doc = static_cast<TNvObjMFSht&>(Document());
    // RetrieveRecord opens whatever key the document holds, so the -1 has to be in place first.
    // The real key replaces it after the save.
    doc.KeyProperty().SetValue(Variant(-1));
    RetrieveRecord();
    TdmJobCost& s = *FSheet;
    // Without a number from the sender EnteredNumber is not touched, and numbering is left to the
    // data module.
    if (!TrimmedValueText(doc.InvoiceNo).isEmpty())
        s.EnteredNumber = TrimmedValueText(doc.InvoiceNo);
    if (HasValue(doc.InvoiceDate))
        s.SetSheetDate(doc.InvoiceDate.GetDate());
    if (TNvAssignField::IsPresent(doc.WIPAccountID)) {
        // KeyText reads the resolved account, so the lookup comes first.
        Assign().ResolveLookup(doc.WIPAccountID);
        s.SetWIPAccount(TNvAssignField::KeyText(doc.WIPAccountID));
    }
    if (TNvAssignField::IsPresent(doc.Description))
        s.SetDescription(TrimmedValueText(doc.Description));
    // The mapping can give no answer at all or a null one. Both leave the sheet's department
    // alone, so the two tests are needed before toInt.
    if (const auto dept = MappedDepartment(doc.DeptID); dept && !dept->isNull())
        s.SetDeptID(dept->toInt());
    if (const auto warehouse = MappedWarehouse(doc.WarehouseID); warehouse && !warehouse->isNull())
        s.SetWarehouseID(warehouse->toInt());
    // Each item line is appended, filled and posted before the next. The item is set first and the
    // sent unit, quantity and date after it, so that the sender's values are the last ones
    // written.
    for (TNvObjMFShtDet* line : DocumentLines<TNvObjMFShtDet>(doc.Details)) {
        Assign().ResolveLookup(line->ItemNo);
        const int at = s.AppendItemLine();
        s.SetLineItemNo(at, TNvAssignField::KeyText(line->ItemNo));
        if (HasValue(line->ItemUnit))
            s.SetLineUnit(at, TrimmedValueText(line->ItemUnit));
        if (HasValue(line->Quantity))
            s.SetLineQuantity(at, line->Quantity.GetCurrency());
        if (HasValue(line->MfDate))
            s.SetLineDate(at, line->MfDate.GetDate());
        if (HasValue(line->QtyControl))
            s.SetLineQtyControl(at, line->QtyControl.GetCurrency());
        if (const auto warehouse = MappedWarehouse(line->WarehouseID); warehouse && !warehouse->isNull())
            s.SetLineWarehouseID(at, warehouse->toInt());
        // The line setter wants the department's number, not its key, so the mapped DEPTID is
        // translated by a query. The sheet's header above takes the key itself.
        if (const auto dept = MappedDepartment(line->DeptID); dept && !dept->isNull())
            s.SetLineDeptNo(at, SelectText(SQL(), QStringLiteral("select DEPTNO from DEPARTMENT where DEPTID = ?"), {dept->toInt()}));
        s.PostItemLine(at);
    }
    // Expense lines are a second, separate list with their own append and post calls; an index
    // from one list must not be used in the other.
    for (TNvObjMFShtGL* line : DocumentLines<TNvObjMFShtGL>(doc.DetailsGL)) {
        Assign().ResolveLookup(line->GLAccountID);
        const int at = s.AppendExpenseLine();
        s.SetExpenseAccount(at, TNvAssignField::KeyText(line->GLAccountID));
        if (HasValue(line->GLAmount))
            s.SetExpenseAmount(at, line->GLAmount.GetCurrency());
        if (HasValue(line->GLDate))
            s.SetExpenseDate(at, line->GLDate.GetDate());
        if (TNvAssignField::IsPresent(line->Notes))
            s.SetExpenseNotes(at, TrimmedValueText(line->Notes));
        // As for item lines, the mapped department key is turned into the department number this
        // setter takes.
        if (const auto dept = MappedDepartment(line->DeptID); dept && !dept->isNull())
            s.SetExpenseDeptNo(at, SelectText(SQL(), QStringLiteral("select DEPTNO from DEPARTMENT where DEPTID = ?"), {dept->toInt()}));
        s.PostExpenseLine(at);
    }
    // Lines must all be posted by now. The sheet's MFID is read after this call, and the steps
    // that follow look up the stored row by it.
    s.SaveJobCost();
    const int id = s.Sheet().MFID;
    doc.KeyProperty().SetValue(Variant(id));
    RecordSenderTransaction(SQL(), "MFSHT", "MFID", id, doc);
    // The branch is recorded under the transaction number the sheet has in this file, not the
    // sender's; coalesce turns a missing one into 0.
    RecordImportedBranch(SelectInteger(SQL(), QStringLiteral("select coalesce(TRANSACTIONID, 0) from MFSHT where MFID = ?"), {id}));
}

// Finds the sheet by transaction number, then looks for it in the list of sheets, because the list
// deletes its current row and not a given key.
void TNvMFShtModule::DeleteRecord()
{
    auto& doc = static_cast<TNvObjMFSht&>(Document());
    const int id = FindIDByTransactionID();
    // The sheet number is taken before the row disappears, so the outcome can still name it.
    SetExchangedValue(doc.InvoiceNo, SelectValue(SQL(), QStringLiteral("select MFNO from MFSHT where MFID = ?"), {id}));
    TdmJobCosts list(nullptr, Context().UserID, Context().Transaction, Context().Database);
    list.IsRegisterEvent = false;
    list.FilterByDate = false;
    // Nobody is there to answer during an import, so the list's question is answered with yes.
    list.OnConfirmDelete = [](const QString&) { return true; };
    list.SetFilter(-1, TDateTime(), TDateTime());
    // The list is searched by position because SetCurrentRow takes a row index, while the document
    // gives only the key.
    for (int i = 0; i < int(list.Rows().size()); ++i)
        if (list.Rows()[size_t(i)].MFID == id) {
            list.SetCurrentRow(i);
            list.DeleteJobCost(false);
            // The loop ends at the deletion, as the rows it was walking have just changed.
            return;
        }
    // Reached when the key was found but the list has no such row. Throwing keeps the document
    // from being reported as deleted.
    throw EDataModuleException(Format(ExchangeText::STR_NOT_FOUND.Text(), {QStringLiteral("Data")}));
}

void TNvMFShtModule::CompleteResult()
{
    TNvDataModuleObject::CompleteResult();
    auto& result = static_cast<TNvObjMFSht&>(Result());
    TdmJobCost& s = *FSheet;
    // The sheet is opened again after the save, so that the result shows what was stored and not
    // what was entered.
    s.OpenJobCost(Document().KeyProperty().GetValue().toInt());
    const TJobCostSheet& h = s.Sheet();
    SetExchangedValue(result.KeyProperty(), h.MFID);
    SetExchangedValue(result.InvoiceNo, h.MFNo);
    JcSetDate(result.InvoiceDate, h.SheetDate);
    // A sheet without a WIP account leaves the reference unset instead of sending an empty key.
    if (!h.WIPAccount.isEmpty())
        SetReference(result.WIPAccountID, h.WIPAccount);
    SetExchangedValue(result.Description, OptionalText(h.Description));
    SetReference(result.DeptID, OptionalKey(h.DeptID));
    SetReference(result.WarehouseID, OptionalKey(h.WarehouseID));
    SetReference(result.ProjectID, OptionalKey(h.ProjectID));
    SetExchangedValue(result.AccountAmount, MoneyValue(h.AccountAmount));
    // The stored whole number becomes a yes or no: 0 gives false, any other value true.
    SetExchangedValue(result.Finished, h.Finished != 0);
    // The result's lines come from the stored sheet, so values the data module worked out itself,
    // such as cost and unit ratio, are sent as well.
    for (int i = 0; i < s.ItemLineCount(); ++i) {
        const TJobCostItemLine& l = s.ItemLine(i);
        auto& line = static_cast<TNvObjMFShtDet&>(NewResultLine(result.Details));
        SetExchangedValue(line.Seq, l.Seq);
        SetReference(line.ItemNo, l.ItemNo);
        SetExchangedValue(line.ItemUnit, OptionalText(l.Unit));
        SetExchangedValue(line.Quantity, MoneyValue(l.Quantity));
        SetExchangedValue(line.UnitRatio, MoneyValue(l.UnitRatio));
        SetExchangedValue(line.ItemOvDesc, OptionalText(l.Description));
        SetExchangedValue(line.Cost, MoneyValue(l.Cost));
        JcSetDate(line.MfDate, l.Date);
        SetReference(line.DeptID, OptionalKey(l.DeptID));
        SetReference(line.ProjectID, OptionalKey(l.ProjectID));
        SetReference(line.WarehouseID, OptionalKey(l.WarehouseID));
        SetExchangedValue(line.QtyControl, MoneyValue(l.QtyControl));
        ReservedToResult(line.ItemReservedFields(), l.Reserved);
    }
    // Expense lines go into DetailsGL, apart from the item lines in Details.
    for (int i = 0; i < s.ExpenseLineCount(); ++i) {
        const TJobCostExpenseLine& l = s.ExpenseLine(i);
        auto& line = static_cast<TNvObjMFShtGL&>(NewResultLine(result.DetailsGL));
        SetExchangedValue(line.Seq, l.Seq);
        SetReference(line.GLAccountID, l.Account);
        SetExchangedValue(line.GLAmount, MoneyValue(l.Amount));
        JcSetDate(line.GLDate, l.Date);
        SetExchangedValue(line.Notes, OptionalText(l.Notes));
        SetReference(line.DeptID, OptionalKey(l.DeptID));
        SetReference(line.ProjectID, OptionalKey(l.ProjectID));
    }
}

// ------------------------------------------------------------------ roll-overs

const TNvClassInfo& TNvMFShtROModule::ObjectClass() const { return TNvObjJobCostingRO::ClassInfo(); }
QString TNvMFShtROModule::KindName() const { return ExchangeText::STR_KIND_JOB_COST_ROLL_OVER.Text(); }

// Finds the roll-over through the voucher or adjustment it made, since the document's transaction
// number belongs to one of those and not to the MFSHTRO row. Leaves the sheet, the type and the
// reference in the members, or throws when nothing matches.
void TNvMFShtROModule::FindRollOver()
{
    const int transactionID = Document().TransactionID.GetInteger();
    // A deletion carries the sender's transaction number and is matched against imported records;
    // in other states the number is this file's own.
    const bool sent = Document().GetState() == TNvCustomObjectTable::stDelete;
    // A voucher or adjustment made here is named by its transaction number only by a document of
    // this file's own branch: another branch's numbers are its own.
    // What was imported is told apart by the branch it came from, as every other record is.
    const auto made = [&](const char* alias) {
        const QString a = QString::fromLatin1(alias);
        // One placeholder for each alias in this case, two in the other. The list of values below
        // must keep to these counts.
        if (!sent)
            return QStringLiteral("%1.TRANSACTIONID = ?").arg(a);
        const QString imported = SentByThisBranch(alias);
        // The own number counts only for records made here, hence the test for a null
        // IMPORTEDTRANSACTIONID. For another branch "1 = 0" switches that half off but keeps its
        // placeholder, so the four values fit either way. For a deletion of transaction 70 from
        // this file's own branch, a record imported as 70 or a local one numbered 70 matches.
        return FromOwnBranch() ? QStringLiteral("(%1 or (%2.TRANSACTIONID = ? and %2.IMPORTEDTRANSACTIONID is null))").arg(imported, a)
                               : QStringLiteral("(%1 or (%2.TRANSACTIONID = ? and 1 = 0))").arg(imported, a);
    };
    const QVariantList values = sent ? QVariantList{transactionID, transactionID, transactionID, transactionID}
                                     : QVariantList{transactionID, transactionID};
    // The type is part of each join because ROREFFID points into two tables: reference 12 of type
    // 1 is voucher 12, and reference 12 of type 2 is adjustment 12. The unused side stays null and
    // cannot match.
    TIBSQL& q = Query(QStringLiteral("select r.MFID, r.ROTYPE, r.ROREFFID from MFSHTRO r left join JV j on r.ROTYPE = 1 and j.JVID = "
                                     "r.ROREFFID left join ITEMADJ a on r.ROTYPE = 2 and a.ITEMADJID = r.ROREFFID where %1 or %2")
                          .arg(made("j"), made("a")),
                      values);
    // The query is closed before throwing, so it is not left open behind the exception.
    if (q.Eof()) {
        q.Close();
        throw EDataModuleException(Format(ExchangeText::STR_NOT_FOUND.Text(), {QStringLiteral("Data")}));
    }
    // Copied into the members before the query is closed; DeleteRecord and CompleteResult rely on
    // all three.
    FSheetID = q.Fields(0).AsVariant().toInt();
    FType = q.Fields(1).AsVariant().toInt();
    FReference = q.Fields(2).AsVariant().toInt();
    q.Close();
}

// No data module is opened, as CompleteResult reads what it needs by SQL from the three keys found
// here.
void TNvMFShtROModule::RetrieveRecord() { FindRollOver(); }

void TNvMFShtROModule::DeleteRecord()
{
    auto& doc = static_cast<TNvObjJobCostingRO&>(Document());
    // The search is made here directly, so the deletion does not depend on RetrieveRecord having
    // run.
    FindRollOver();
    // Read before anything is deleted; the number also goes into the message when the voucher is
    // refused.
    SetExchangedValue(doc.MFNo, SelectValue(SQL(), QStringLiteral("select MFNO from MFSHT where MFID = ?"), {FSheetID}));
    // The voucher or adjustment goes through its list, which takes the roll-over away with it.
    if (FType == 1) {
        TdmJVs list(nullptr, Context().Transaction, 1, Context().UserID, Context().Database);
        list.IsRegisterEvent = false;
        // The condition narrows the list to the one voucher and is set before the list is attached
        // to the database.
        list.SetCondition(QStringLiteral("JVID = %1").arg(FReference));
        list.AttachDatabase();
        if (!list.qryJV.Locate(QStringLiteral("JVID"), Variant(FReference)))
            throw EDataModuleException(Format(ExchangeText::STR_NOT_FOUND.Text(), {QStringLiteral("Data")}));
        // A refusal comes back as false, not as an exception, so it is turned into one here.
        // Otherwise the document would pass as deleted with the voucher still in place.
        if (!list.DeleteVoucher(FReference))
            throw EDataModuleException(Format(ExchangeText::STR_NOT_DELETED.Text(), {KindName(), doc.MFNo.GetText()}));
    } else {
        // Every type other than 1 is treated as an adjustment, and its key is taken from ITEMADJ.
        TdmAdjustItems list(nullptr, Context().UserID, Context().Transaction, Context().Database);
        list.IsRegisterEvent = false;
        list.ConnectDatabase();
        list.DeleteAdjustment(FReference);
    }
}

void TNvMFShtROModule::CompleteResult()
{
    TNvDataModuleObject::CompleteResult();
    // Without a sheet key no roll-over is known, and the result keeps just what the base class
    // filled in.
    if (FSheetID <= 0)
        return;
    auto& result = static_cast<TNvObjJobCostingRO&>(Result());
    SetExchangedValue(result.MFNo, SelectValue(SQL(), QStringLiteral("select MFNO from MFSHT where MFID = ?"), {FSheetID}));
    SetExchangedValue(result.ROType, Variant(FType));
    if (FType == 1) {
        // The target account is read from the voucher's lines with a positive amount, the first by
        // SEQ. With lines of 500 and -500, the one of 500 gives account, department and project.
        TIBSQL& q = Query(QStringLiteral("select j.TRANSDATE, d.GLACCOUNT, d.DEPTID, d.PROJECTID from JV j join JVDET d on d.JVID = j.JVID "
                                         "where j.JVID = ? and d.GLAMOUNT > 0 order by d.SEQ"),
                          {FReference});
        if (!q.Eof()) {
            JcSetDate(result.RODate, q.Fields(0).AsDateTime());
            // The three values are copied out before Close, because the fields belong to the open
            // query.
            const Variant account = q.Fields(1).AsVariant(), dept = q.Fields(2).AsVariant(), project = q.Fields(3).AsVariant();
            q.Close();
            SetReference(result.ROAccount, account);
            if (!dept.isNull())
                SetReference(result.DeptID, dept);
            if (!project.isNull())
                SetReference(result.ProjectID, project);
        } else
            q.Close();
        // A voucher roll-over has no item lines, so the rest applies only to the other type.
        return;
    }
    // To items: the adjustment's lines, each with the share of the job's cost it took.
    struct TLine {
        // Holds one joined row, so that the query can be closed before the result's lines are
        // built. The member order matters: push_back below fills them by position.
        Variant ItemNo, Unit, Warehouse, Quantity, Control, Allocated, ItemHistID;
    };
    std::vector<TLine> lines;
    TDateTime date;
    // Tells a missing date from a real one, as date itself has a value either way. It stays false
    // when the adjustment has no lines.
    bool dated = false;
    Variant warehouse;
    {
        TIBSQL& q = Query(QStringLiteral("select a.ADJDATE, a.WAREHOUSEID, d.ITEMNO, d.ITEMUNIT, d.WAREHOUSEID, d.QTYDIFFERENTRATIO, "
                                         "d.QTYCONTROL, d.ALLOCATED, d.ITEMHISTID from ITEMADJ a join ITADJDET d on d.ITEMADJID = a.ITEMADJID where "
                                         "a.ITEMADJID = ? order by d.SEQ"),
                          {FReference});
        for (; !q.Eof(); q.Next()) {
            // Date and warehouse belong to the adjustment's header and repeat on each joined row,
            // so writing them again on each turn gives the same values.
            dated = !q.Fields(0).IsNull();
            if (dated)
                date = q.Fields(0).AsDateTime();
            warehouse = q.Fields(1).AsVariant();
            // Fields 2 to 8 in the order of TLine's members; a column added to the select has to
            // keep both in step.
            lines.push_back({q.Fields(2).AsVariant(), q.Fields(3).AsVariant(), q.Fields(4).AsVariant(), q.Fields(5).AsVariant(),
                             q.Fields(6).AsVariant(), q.Fields(7).AsVariant(), q.Fields(8).AsVariant()});
        }
        q.Close();
    }
    if (dated)
        JcSetDate(result.RODate, date);
    if (!warehouse.isNull())
        SetReference(result.WarehouseID, warehouse);
    // Built after the query is closed, so looking up references and serial numbers does not run in
    // the middle of reading it.
    for (const TLine& l : lines) {
        auto& line = static_cast<TNvObjJobCostingRODet&>(NewResultLine(result.Details));
        SetReference(line.ItemNo, l.ItemNo);
        SetExchangedValue(line.ItemUnit, l.Unit);
        if (!l.Warehouse.isNull())
            SetReference(line.WarehouseID, l.Warehouse);
        SetExchangedValue(line.Quantity, l.Quantity);
        SetExchangedValue(line.QtyControl, l.Control);
        SetExchangedValue(line.Allocated, l.Allocated);
        // Null and 0 both mean that the line has no item-history row and therefore no serial
        // numbers.
        if (!l.ItemHistID.isNull() && l.ItemHistID.toInt() > 0)
            ExportSerialNumbers(line.SerialNumbers.ObjectList, l.ItemHistID.toInt());
    }
}

// Checks that the roll-over is new and its sheet open, resolves the references, and lets
// TdmJCRollOver make the voucher or adjustment. The three members are then set so that
// CompleteResult can read back what was made.
void TNvMFShtROModule::InsertRecord()
{
    // The roll-over keeps the sender's transaction on the voucher or adjustment it makes.
    PrepareInsert(false);
    auto& doc = static_cast<TNvObjJobCostingRO&>(Document());
    // Without a transaction number there is nothing to compare, so the check for an earlier import
    // is skipped.
    if (!doc.TransactionID.IsNull()) {
        // Each SentByThisBranch condition holds one placeholder, so the number is passed twice,
        // once for vouchers and once for adjustments.
        TIBSQL& q = Query(QStringLiteral("select first 1 1 from MFSHTRO r left join JV j on r.ROTYPE = 1 and j.JVID = r.ROREFFID left join "
                                         "ITEMADJ a on r.ROTYPE = 2 and a.ITEMADJID = r.ROREFFID where %1 or %2")
                              .arg(SentByThisBranch("j"), SentByThisBranch("a")),
                          {doc.TransactionID.GetInteger(), doc.TransactionID.GetInteger()});
        // The answer is taken before Close, and the exception is thrown only after it.
        const bool exists = !q.Eof();
        q.Close();
        if (exists)
            throw ERedundantData(Format(ExchangeText::STR_ALREADY_EXISTS.Text(), {QStringLiteral("Data")}));
    }
    // A type that was not sent becomes 0, which runs neither the account check nor the item lines
    // below; the data module is handed the 0 as it is.
    const int type = HasValue(doc.ROType) ? doc.ROType.GetValue().toInt() : 0;
    const QString sheetNo = TrimmedValueText(doc.MFNo);
    // The sheet is found by its number, as the sender's key would mean nothing here.
    TIBSQL& q = Query(QStringLiteral("select MFID, coalesce(FINISHED, 0) from MFSHT where MFNO = ?"), {sheetNo});
    // The key -1 marks a sheet that was not found. Eof has to be tested before the fields are
    // read, here and for the finished flag.
    const int sheet = q.Eof() ? -1 : q.Fields(0).AsVariant().toInt();
    const bool finished = !q.Eof() && q.Fields(1).AsVariant().toInt() == 1;
    q.Close();
    // A sheet this file does not hold has no job to roll over.
    if (sheet < 0)
        throw EDataModuleException(Format(ExchangeText::STR_CANNOT_GET.Text(), {ExchangeText::STR_KIND_JOB_COSTING.Text(), QStringLiteral(" ") + sheetNo}));
    // A finished sheet takes no further roll-over; the message names the sheet and the reason.
    if (finished)
        throw EDataModuleException(Format(ProjectResourceString::MSG_CANNOT_EDIT_CAUSES.Text(),
                                          {QLatin1Char('\'') + sheetNo + QLatin1Char('\''), QStringLiteral("Finished")}));
    QString account;
    if (TNvAssignField::IsPresent(doc.ROAccount)) {
        // The second argument is false only for type 1, where the account is also validated
        // further down.
        Assign().ResolveLookup(doc.ROAccount, type != 1);
        account = TNvAssignField::KeyText(doc.ROAccount);
    }
    const std::optional<Variant> dept = MappedDepartment(doc.DeptID);
    // A project that is not resolved gives no positive key, and the call to PrepareRollOver turns
    // it into -1.
    const int project = ResolvedID(doc.ProjectID, true);
    const std::optional<Variant> warehouse = MappedWarehouse(doc.WarehouseID);
    TdmJCRollOver ro(nullptr, Currency(), Context().UserID, -1, Context().Transaction, Context().Database);
    // The job is opened before type and date are set, so these apply to that job.
    ro.OpenJob(sheet);
    ro.SetRollOverType(type);
    if (HasValue(doc.RODate))
        ro.SetRollOverDate(doc.RODate.GetDate());
    if (type == 1)
        ro.ValidateRollOverAccount(type, account, QStringLiteral("Account No."));
    if (type == 2) {
        // The list is emptied first so that only the document's lines share the job's cost.
        ro.ClearItems();
        for (TNvObjJobCostingRODet* line : DocumentLines<TNvObjJobCostingRODet>(doc.Details)) {
            Assign().ResolveLookup(line->ItemNo);
            const auto itemWarehouse = MappedWarehouse(line->WarehouseID);
            // Values that were not sent are passed as zero, and a warehouse that is not mapped as
            // 0, because the call takes all of them at once.
            ro.AddRollOverItem(TNvAssignField::KeyText(line->ItemNo), TrimmedValueText(line->ItemUnit),
                               itemWarehouse && !itemWarehouse->isNull() ? itemWarehouse->toInt() : 0,
                               HasValue(line->Allocated) ? line->Allocated.GetCurrency() : Currency(),
                               HasValue(line->QtyControl) ? line->QtyControl.GetCurrency() : Currency(),
                               HasValue(line->Quantity) ? line->Quantity.GetCurrency() : Currency());
            // The numbers go under the item-history row the line reserves, which the
            // adjustment's line takes over; the roll-over's own check counts them.
            if (!DocumentLines<TNvObjSNDetail>(line->SerialNumbers).empty()) {
                // The line just added is the last one: with three items its index is 2. This must
                // therefore run before the next item is added.
                const TInsertSNForm_Data numbers = ro.ItemSerialNumberData(ro.ItemCount() - 1);
                ImportSerialNumbers(numbers.SNDetail, line->SerialNumbers.ObjectList, TNvAssignField::KeyText(line->ItemNo));
            }
        }
    }
    // Absent values have different marks here: -1 for project and department, 0 for the warehouse.
    // Without a sent date the roll-over's own date is passed.
    ro.PrepareRollOver(type, sheetNo, project > 0 ? project : -1, dept && !dept->isNull() ? dept->toInt() : -1,
                       warehouse && !warehouse->isNull() ? warehouse->toInt() : 0, account, QString(),
                       HasValue(doc.RODate) ? doc.RODate.GetDate() : ro.GetRollOverDate());
    FSheetID = sheet;
    FType = type;
    // The reference is asked for after PrepareRollOver, as it names the voucher or adjustment that
    // the roll-over made.
    FReference = ro.RollOverReference();
    if (!doc.TransactionID.IsNull() && FReference > 0) {
        // The type picks the table and its key column. A voucher is given the document's branch in
        // the same call; an adjustment gets 0 and has its branch recorded separately below.
        RecordSenderTransaction(SQL(), type == 1 ? "JV" : "ITEMADJ", type == 1 ? "JVID" : "ITEMADJID", FReference, doc,
                                type == 1 ? DocumentBranchID() : 0);
        // An adjustment keeps no branch of its own: its registration keeps the sender's.
        if (type != 1)
            RecordImportedBranch(
                SelectInteger(SQL(), QStringLiteral("select coalesce(TRANSACTIONID, 0) from ITEMADJ where ITEMADJID = ?"), {FReference}));
    }
}

// Builds the SQL condition that a record was imported from this document's branch under a given
// transaction number. Both forms hold exactly one placeholder, and the callers count on that when
// they list their values.
QString TNvMFShtROModule::SentByThisBranch(const char* alias)
{
    // The voucher (alias j) keeps its branch, or its registration does; the adjustment (alias a)
    // only its registration. A record whose branch is not known is taken as the document's.
    const QString a = QString::fromLatin1(alias);
    // This part is null when no such history row exists, which the final coalesce then deals with.
    const QString registered =
        QStringLiteral("(select first 1 h.BRANCHCODEID from TRANSHISTORY h where h.TRANSACTIONID = %1.TRANSACTIONID and h.STATUS = 1)").arg(a);
    // The voucher's own branch comes first, and the registration is used only when that is null.
    const QString branchOf = a == QLatin1String("j") ? QStringLiteral("coalesce(j.BRANCHCODEID, %1)").arg(registered) : registered;
    // A document without a branch code gives 0, and the condition then compares the transaction
    // number alone.
    const int branch = DocumentBranchCode().isEmpty() ? 0 : DocumentBranchID();
    if (branch <= 0)
        return QStringLiteral("%1.IMPORTEDTRANSACTIONID = ?").arg(a);
    // For branch 4 a record of branch 4 matches, one of branch 7 does not, and one without a known
    // branch matches because coalesce puts 4 in its place. The last arg fills both places of %3.
    return QStringLiteral("(%1.IMPORTEDTRANSACTIONID = ? and coalesce(%2, %3) = %3)").arg(a, branchOf).arg(branch);
}

// ------------------------------------------------------------------ inventory adjustments

TNvItemAdjustmentModule::~TNvItemAdjustmentModule() = default;

const TNvClassInfo& TNvItemAdjustmentModule::ObjectClass() const { return TNvObjItemAdj::ClassInfo(); }
QString TNvItemAdjustmentModule::KindName() const { return ExchangeText::STR_KIND_ITEM_ADJUSTMENT.Text(); }

// Opens the adjustment of the document's key on the import's transaction; for a new one
// InsertRecord has already set that key to -1.
void TNvItemAdjustmentModule::RetrieveRecord()
{
    TNvDataModuleObject::RetrieveRecord();
    FAdjustment = std::make_unique<TdmAdjustItem>(nullptr, Context().UserID, Context().Transaction, Context().Database);
    FAdjustment->IsRegisterEvent = false;
    FAdjustment->ConnectDatabase();
    FAdjustment->OpenAdjustment(Document().KeyProperty().GetValue().toInt());
}

void TNvItemAdjustmentModule::InsertRecord()
{
    // An adjustment keeps no branch of its own: its registration keeps the branch it came from.
    PrepareInsert(false);
    // An adjustment imported before has to be stopped here, ahead of opening the data module and
    // filling it.
    CheckNotImported(false);
    auto& doc = static_cast<TNvObjItemAdj&>(Document());
    doc.KeyProperty().SetValue(Variant(-1));
    RetrieveRecord();
    TdmAdjustItem& a = *FAdjustment;
    // Without a number of its own the adjustment takes the next of this file's series.
    if (!TrimmedValueText(doc.InvoiceNo).isEmpty())
        a.EnteredAdjNo = TrimmedValueText(doc.InvoiceNo);
    if (HasValue(doc.AdjDate))
        a.SetAdjDate(doc.AdjDate.GetDate());
    if (TNvAssignField::IsPresent(doc.AdjAccount)) {
        Assign().ResolveLookup(doc.AdjAccount);
        // The account the stored document names in the file it comes from.
        a.SetAdjAccount(TNvAssignField::KeyText(doc.AdjAccount), TdmAdjustItem::TAccountSource::Carried);
    }
    // A missing check counts as no, and the value differences of the lines are then not taken
    // over.
    const bool values = HasValue(doc.AdjCheck) && doc.AdjCheck.GetValue().toBool();
    a.SetAdjustValue(values);
    if (TNvAssignField::IsPresent(doc.Description))
        a.SetDescription(TrimmedValueText(doc.Description));
    // A warehouse without a mapping, or mapped to null, leaves the data module's own choice in
    // place. The same holds for each line.
    if (const auto warehouse = MappedWarehouse(doc.WarehouseID); warehouse && !warehouse->isNull())
        a.SetWarehouseID(warehouse->toInt());
    for (TNvObjItemAdjDet* line : DocumentLines<TNvObjItemAdjDet>(doc.Details)) {
        // Lines in a state other than stInsert are passed over, so they take no index in the data
        // module either.
        if (line->GetState() != TNvCustomObjectTable::stInsert)
            continue;
        Assign().ResolveLookup(line->ItemNo);
        // The index is used by each setter up to PostLine. As an example of the quantity set
        // below, a stock of 10 with a sent quantity of -3 ends at 7.
        const int at = a.AppendLine();
        a.SetLineItemNo(at, TNvAssignField::KeyText(line->ItemNo));
        if (HasValue(line->ItemUnit))
            a.SetLineUnit(at, TrimmedValueText(line->ItemUnit));
        if (const auto warehouse = MappedWarehouse(line->WarehouseID); warehouse && !warehouse->isNull())
            a.SetLineWarehouseID(at, warehouse->toInt());
        if (const auto dept = MappedDepartment(line->DeptID); dept && !dept->isNull())
            a.SetLineDeptID(at, dept->toInt());
        // The line's quantity is the change: the new quantity is what this file holds plus it.
        if (HasValue(line->Quantity))
            a.SetLineQtyDifference(at, line->Quantity.GetCurrency());
        // A change of value as sent; without one the data module values the change itself.
        if (values && HasValue(line->ValueDifference))
            a.SetLineValueDifference(at, line->ValueDifference.GetCurrency());
        if (HasValue(line->QtyControl))
            a.SetLineQtyControl(at, line->QtyControl.GetCurrency());
        ForEachSentReserved(line->ItemReservedFields(), [&](int number, const QString& text) { a.SetLineReserved(at, number, text); });
        a.PostLine(at);
    }
    // Header and lines must be complete by now; the key read afterwards is the one the transaction
    // and branch are recorded for.
    a.SaveAdjustment();
    const int id = a.Header().ItemAdjID;
    doc.KeyProperty().SetValue(Variant(id));
    RecordSenderTransaction(SQL(), "ITEMADJ", "ITEMADJID", id, doc);
    // As with sheets, the branch goes under the transaction number the adjustment received in this
    // file.
    RecordImportedBranch(SelectInteger(SQL(), QStringLiteral("select coalesce(TRANSACTIONID, 0) from ITEMADJ where ITEMADJID = ?"), {id}));
}

// The key comes from the transaction number, and the list carries out the deletion under its own
// checks.
void TNvItemAdjustmentModule::DeleteRecord()
{
    auto& doc = static_cast<TNvObjItemAdj&>(Document());
    const int id = FindIDByTransactionID();
    // Read ahead of the deletion, which removes the row that holds the number.
    SetExchangedValue(doc.InvoiceNo, SelectValue(SQL(), QStringLiteral("select ADJNO from ITEMADJ where ITEMADJID = ?"), {id}));
    TdmAdjustItems list(nullptr, Context().UserID, Context().Transaction, Context().Database);
    list.IsRegisterEvent = false;
    list.ConnectDatabase();
    list.DeleteAdjustment(id);
}

void TNvItemAdjustmentModule::CompleteResult()
{
    TNvDataModuleObject::CompleteResult();
    auto& result = static_cast<TNvObjItemAdj&>(Result());
    TdmAdjustItem& a = *FAdjustment;
    // Opened again so that the stored quantities and values are sent, including those the data
    // module worked out during the save.
    a.OpenAdjustment(Document().KeyProperty().GetValue().toInt());
    const TItemAdjHeader& h = a.Header();
    SetExchangedValue(result.KeyProperty(), h.ItemAdjID);
    SetExchangedValue(result.InvoiceNo, h.AdjNo);
    JcSetDate(result.AdjDate, h.AdjDate);
    // The document has two date properties, and both receive the adjustment's one date.
    JcSetDate(result.InvoiceDate, h.AdjDate);
    // An adjustment without an account sends no reference at all.
    if (!h.AdjAccount.isEmpty())
        SetReference(result.AdjAccount, h.AdjAccount);
    // Only a stored 1 becomes true. InsertRecord reads the same property back to decide whether
    // value changes are taken.
    SetExchangedValue(result.AdjCheck, h.AdjCheck == 1);
    SetExchangedValue(result.Description, OptionalText(h.Description));
    SetReference(result.WarehouseID, OptionalKey(h.WarehouseID));
    SetExchangedValue(result.TotalValue, MoneyValue(h.TotalValue));
    for (int i = 0; i < a.LineCount(); ++i) {
        const TItemAdjLine& l = a.Line(i);
        auto& line = static_cast<TNvObjItemAdjDet&>(NewResultLine(result.Details));
        SetExchangedValue(line.Seq, l.Seq);
        SetReference(line.ItemNo, l.ItemNo);
        SetExchangedValue(line.ItemUnit, OptionalText(l.ItemUnit));
        SetExchangedValue(line.UnitRatio, MoneyValue(l.UnitRatio));
        SetExchangedValue(line.NewQTY, MoneyValue(l.NewQty));
        SetExchangedValue(line.CurrencyQTY, MoneyValue(l.CurrentQty));
        SetExchangedValue(line.QtyDifference, MoneyValue(l.QtyDifference));
        // Quantity is filled from QtyDiffRatio and not from the new quantity, because InsertRecord
        // reads this property as the change to apply. Sending the new quantity would make the
        // receiver add the whole stock again.
        SetExchangedValue(line.Quantity, MoneyValue(l.QtyDiffRatio));
        SetExchangedValue(line.CurrentValue, MoneyValue(l.CurrentValue));
        SetExchangedValue(line.NewValue, MoneyValue(l.NewValue));
        SetExchangedValue(line.ValueDifference, MoneyValue(l.ValueDifference));
        SetReference(line.DeptID, OptionalKey(l.DeptID));
        SetReference(line.ProjectID, OptionalKey(l.ProjectID));
        SetReference(line.WarehouseID, OptionalKey(l.WarehouseID));
        SetExchangedValue(line.QtyControl, MoneyValue(l.QtyControl));
        ReservedToResult(line.ItemReservedFields(), l.Reserved);
    }
}

// Links each module class with the document class it casts to; the static casts in the methods
// rely on these pairs being right.
void RegisterJobCostModules()
{
    RegisterModule<TNvMFShtModule, TNvObjMFSht>("TNvMFShtModule");
    RegisterModule<TNvMFShtROModule, TNvObjJobCostingRO>("TNvMFShtROModule");
    RegisterModule<TNvItemAdjustmentModule, TNvObjItemAdj>("TNvItemAdjustmentModule");
}
