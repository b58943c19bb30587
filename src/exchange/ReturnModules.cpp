/*
 * Enters sales and purchase returns from an exchange document into their data modules, deletes
 * them through the list modules, and writes the stored return back as the result. For both kinds
 * the document's key property carries the state between the steps: InsertRecord sets it to -1 for
 * a new return, RetrieveRecord opens the data module on it, and after the save it holds the new
 * ID, which CompleteResult opens again. The data modules and lists work in the run's transaction
 * and do not commit a deletion themselves. The two kinds follow the same order of steps but differ
 * in the fields they take and in how the setters want departments and projects.
 */
#include "exchange/ReturnModules.h"
#include "exchange/ExchangeText.h"
#include "exchange/TradingLines.h"

#include "core/UtilityMasterRecord.h"
#include "core/UtilityQuery.h"
#include "model/objects/NvObjDetailItem.h"
#include "model/objects/NvObjSettlement.h"
#include "model/property/NvLookupProperty.h"
#include "model/table/NvCustomObject.h"
#include "purchase/DebitMemoDM.h"
#include "purchase/DebitMemosDM.h"
#include "sales/CreditMemoDM.h"
#include "sales/CreditMemosDM.h"

#include "fb/IBSQL.h"
#include "rtl/Format.h"

// Defined where TdmCreditMemo is a complete type, since the unique_ptr in FReturn needs that to
// delete it.
TNvSalesReturnModule::~TNvSalesReturnModule() = default;

const TNvClassInfo& TNvSalesReturnModule::ObjectClass() const { return TNvObjSalesReturn::ClassInfo(); }
QString TNvSalesReturnModule::KindName() const { return ExchangeText::STR_KIND_SALES_RETURN.Text(); }

// Opens the data module on the key the document holds at that moment, so the key must be set
// before the call. A later call replaces FReturn and destroys the earlier module. The module
// shares the run's transaction and therefore sees what the run has written so far.
void TNvSalesReturnModule::RetrieveRecord()
{
    TNvDataModuleObject::RetrieveRecord();
    FReturn = std::make_unique<TdmCreditMemo>(nullptr, Context().UserID, Context().Transaction, Context().Database);
    FReturn->IsRegisterEvent = false;
    FReturn->ConnectDatabase();
    FReturn->OpenReturn(Document().KeyProperty().GetValue().toInt());
}

void TNvSalesReturnModule::InsertRecord()
{
    PrepareInsert();
    auto& doc = static_cast<TNvObjSalesReturn&>(Document());
    // -1 stands for a return not stored yet. It has to be set before RetrieveRecord, which passes
    // the key to OpenReturn; the real ID replaces it after the save.
    doc.KeyProperty().SetValue(Variant(-1));
    RetrieveRecord();
    TdmCreditMemo& r = *FReturn;
    if (const auto customer = MappedCustomer(doc.CustomerID, ValueText(doc.CurrencyName)); customer && !customer->isNull())
        r.SetCustomerID(customer->toInt());
    // The returned document: the invoice, else the delivery order, else either, by its number.
    int returned = ResolvedID(doc.ARInvoiceId_SI, false);
    // A result of 0 or less counts as not found and lets the next reference try. With no invoice
    // found and a delivery order resolved to 57, returned becomes 57 and the third lookup is
    // skipped.
    if (returned <= 0)
        returned = ResolvedID(doc.ARInvoiceId_DO, false);
    if (returned <= 0)
        returned = ResolvedID(doc.ARInvoiceID, false);
    // Must come before the lines: InsertLine looks at the header's ARInvoiceID to decide whether a
    // line can be taken from the returned document.
    if (returned > 0)
        r.SetInvoiceID(returned);
    // The sender's number is handed over only when there is one; otherwise EnteredNo keeps what
    // the data module gave it.
    if (HasValue(doc.InvoiceNo))
        r.EnteredNo = doc.InvoiceNo.GetText().trimmed();
    if (HasValue(doc.InvoiceDate))
        r.SetInvoiceDate(doc.InvoiceDate.GetDate());
    // A return of a document takes its warehouse from it; a free return names its own.
    if (returned <= 0)
        if (const auto warehouse = MappedWarehouse(doc.WarehouseID); warehouse && !warehouse->isNull())
            r.SetWarehouseID(warehouse->toInt());
    if (TNvAssignField::IsPresent(doc.TaxNo))
        r.SetTaxNo(ValueText(doc.TaxNo));
    if (const int salesman = ResolvedID(doc.SalesmanID, true))
        r.SetSalesmanID(salesman);
    if (HasValue(doc.InclusiveTax))
        r.SetInclusiveTax(doc.InclusiveTax.GetValue().toBool());
    if (TNvAssignField::IsPresent(doc.Description))
        r.SetDescription(ValueText(doc.Description));
    // The object list counts from 1 to Count inclusive, unlike the data module's lines, which
    // count from 0. Entries of another type and lines not in state stInsert are passed over.
    for (int i = 1; i <= doc.Details.ObjectList.Count(); ++i)
        if (auto* line = dynamic_cast<TNvObjSalesReturnDet*>(doc.Details.ObjectList.GetItem(i));
            line && line->GetState() == TNvCustomObjectTable::stInsert)
            InsertLine(*line);
    // The percentage wins over the amount. A document with 5 percent and an amount of 20 enters
    // just the percentage; the 20 is used when no percentage was sent.
    if (HasValue(doc.CashDiscPC))
        r.SetCashDiscPC(ValueText(doc.CashDiscPC));
    else if (HasValue(doc.CashDiscount))
        r.SetCashDiscount(doc.CashDiscount.GetCurrency());
    r.SaveReturn();
    // The ID is read after SaveReturn, because until then the return was open under -1. Writing it
    // back to the key lets CompleteResult find the stored return.
    const int id = r.Header().ARRefundID;
    doc.KeyProperty().SetValue(Variant(id));
    const int branch = DocumentBranchID();
    // These two columns are written straight to the stored row, so the statement needs the ID from
    // the save. Without a branch the parameter is null and coalesce keeps the row's own branch:
    // branch 3 stores 3, branch 0 leaves BRANCHCODEID as it was.
    ExecSQLValues(SQL(), QStringLiteral("update ARREFUND set IMPORTEDTRANSACTIONID = ?, BRANCHCODEID = coalesce(?, BRANCHCODEID) "
                                        "where ARREFUNDID = ?"),
                  {doc.TransactionID.IsNull() ? VarNull() : doc.TransactionID.GetValue(), branch > 0 ? Variant(branch) : VarNull(), id});
}

// Adds one line to FReturn and then fills it by its index. Each setter below addresses that index,
// so the line has to be added before any of them runs.
void TNvSalesReturnModule::InsertLine(TNvObjSalesReturnDet& line)
{
    TdmCreditMemo& r = *FReturn;
    Assign().ResolveLookup(line.ItemNo);
    // A line of the returned document is taken by its line number there; a free line by its item.
    const int seq = HasValue(line.InvoiceSeq) ? line.InvoiceSeq.GetInteger() : 0;
    const int at = seq > 0 && r.Header().ARInvoiceID > 0 ? r.AddSourceLine(seq, false, false)
                                                         : r.AppendLine(TNvAssignField::KeyText(line.ItemNo));
    EnterLineUnitQuantityAndPrice(r, at, line);
    if (TNvAssignField::IsPresent(line.ItemDiscPC))
        r.SetLineDiscount(at, ValueText(line.ItemDiscPC));
    EnterLineReserved(r, at, line, 0);
    // Only lines of item type 0 that do not come from a source document (InvDO of 0 or less) take
    // the sent warehouse. The setter wants a name, so the mapped ID is first turned into one.
    if (r.Line(at).ItemType == 0 && r.Line(at).InvDO <= 0)
        if (const auto warehouse = MappedWarehouse(line.WarehouseID); warehouse && !warehouse->isNull())
            r.SetLineWarehouseName(at, SelectText(SQL(), QStringLiteral("select NAME from WAREHS where WAREHOUSEID = ?"), {warehouse->toInt()}));
    // The mapping yields an ID while this setter wants the department number, hence the query. A
    // result of 0 leaves the line's department alone.
    if (const int dept = MappedDepartmentID(line.DeptID))
        r.SetLineDeptNo(at, SelectText(SQL(), QStringLiteral("select DEPTNO from DEPARTMENT where DEPTID = ?"), {dept}));
    // The ID serves only as the test here; the setter gets the project's key text.
    if (UsableProjectID(line.ProjectID) > 0)
        r.SetLineProjectNo(at, TNvAssignField::KeyText(line.ProjectID));
    if (HasValue(line.QtyControl))
        r.SetLineQtyControl(at, line.QtyControl.GetCurrency());
    // An empty list is not passed on, so a line sent without serial numbers keeps those the data
    // module holds for it.
    if (const QStringList serials = SentSerialNumbers(line.SerialNumbers); !serials.isEmpty())
        r.SetLineSerialNumbers(at, serials);
}

void TNvSalesReturnModule::DeleteRecord()
{
    auto& doc = static_cast<TNvObjSalesReturn&>(Document());
    const int id = FindIDByTransactionID();
    // The number is read before the deletion, since the row that holds it is gone afterwards.
    SetExchangedValue(doc.InvoiceNo, SelectValue(SQL(), QStringLiteral("select INVOICENO from ARREFUND where ARREFUNDID = ?"), {id}));
    TdmCreditMemos list(nullptr, Context().UserID, Context().Transaction, Context().Database);
    list.IsRegisterEvent = false;
    // The run's transaction is the import's to commit or undo.
    list.CommitOnDelete = false;
    // Without the date filter the list does not leave out a return because of its date. This has
    // to be set before ApplyFilter builds the list.
    list.FilterByDate = false;
    // The list asks before it deletes; the import answers yes in the clerk's place.
    list.OnMsgConfirmDelete = [](const QString&) { return true; };
    list.ConnectDatabase();
    list.ApplyFilter();
    // A deletion that returns false becomes an exception, so the caller cannot take it for a
    // completed one.
    if (!list.DeleteReturn(id))
        throw EDataModuleException(Format(ExchangeText::STR_NOT_FOUND.Text(), {QStringLiteral("Data")}));
}

// Builds the result from the stored return, not from the document received, so numbers, taxes and
// amounts are those the data module arrived at. The return is opened again first for that reason.
void TNvSalesReturnModule::CompleteResult()
{
    TNvDataModuleObject::CompleteResult();
    auto& result = static_cast<TNvObjSalesReturn&>(Result());
    TdmCreditMemo& r = *FReturn;
    const int id = Document().KeyProperty().GetValue().toInt();
    r.OpenReturn(id);
    const TCreditMemoHeader& h = r.Header();
    SetExchangedValue(result.KeyProperty(), id);
    // Invoices and delivery orders share the table ARINV, and DELIVERYORDER tells them apart. The
    // answer is kept because the header and the lines below choose their reference property by it.
    const bool ofDelivery =
        h.ARInvoiceID > 0 &&
        SelectInteger(SQL(), QStringLiteral("select DELIVERYORDER from ARINV where ARINVOICEID = ?"), {h.ARInvoiceID}) != 0;
    // The cast gives both branches a common type, so the conditional yields the property itself
    // and not a copy. A free return fills neither reference.
    if (h.ARInvoiceID > 0)
        SetReference(ofDelivery ? static_cast<TNvLookupProperty&>(result.ARInvoiceId_DO) : result.ARInvoiceId_SI, h.ARInvoiceID);
    SetReference(result.CustomerID, h.CustomerID);
    SetExchangedValue(result.Description, OptionalText(h.Description));
    // The date goes in through SetDate and is read back, so that the exchanged value has the
    // property's own form.
    result.InvoiceDate.SetDate(h.InvoiceDate);
    SetExchangedValue(result.InvoiceDate, result.InvoiceDate.GetValue());
    SetExchangedValue(result.InvoiceNo, h.InvoiceNo);
    SetReference(result.WarehouseID, h.WarehouseID);
    SetReference(result.Tax1ID, OptionalKey(h.Tax1ID));
    SetReference(result.Tax2ID, OptionalKey(h.Tax2ID));
    SetExchangedValue(result.Tax1Code, OptionalText(h.Tax1Code));
    SetExchangedValue(result.Tax2Code, OptionalText(h.Tax2Code));
    SetExchangedValue(result.Tax1Rate, MoneyValue(h.Tax1Rate));
    SetExchangedValue(result.Tax2Rate, MoneyValue(h.Tax2Rate));
    SetExchangedValue(result.InvoiceAmount, MoneyValue(h.InvoiceAmount));
    SetExchangedValue(result.CashDiscPC, OptionalText(h.CashDiscPC));
    SetExchangedValue(result.CashDiscount, MoneyValue(h.CashDiscount));
    SetExchangedValue(result.InclusiveTax, h.InclusiveTax);
    SetExchangedValue(result.Tax1Amount, MoneyValue(h.Tax1Amount));
    SetExchangedValue(result.Tax2Amount, MoneyValue(h.Tax2Amount));
    SetReference(result.SalesmanID, OptionalKey(h.SalesmanID));
    SetExchangedValue(result.TaxNo, OptionalText(h.TaxNo));
    SetExchangedValue(result.CurrencyName,
                      SelectValue(SQL(), QStringLiteral("select CURRENCYNAME from CURRENCY where CURRENCYID = ?"), {h.CurrencyID}));
    for (int i = 0; i < r.LineCount(); ++i) {
        const TCreditMemoLine& l = r.Line(i);
        auto* line = static_cast<TNvObjSalesReturnDet*>(result.Details.ObjectList.AddNew());
        line->PrepareXMLKeys();
        // InsertRecord enters only lines in this state, so a result line has to carry it to be
        // taken on import.
        line->SetState(TNvCustomObjectTable::stInsert);
        SetExchangedValue(line->Seq, l.Seq);
        SetExchangedValue(line->GroupSeq, OptionalKey(l.GroupSeq));
        SetReference(line->ItemNo, l.ItemNo);
        SetExchangedValue(line->ItemOvDesc, OptionalText(l.Description));
        SetExchangedValue(line->Quantity, MoneyValue(l.Quantity));
        SetExchangedValue(line->BrutoUnitPrice, MoneyValue(l.BruttoUnitPrice));
        SetExchangedValue(line->ItemDiscPC, OptionalText(l.ItemDiscPC));
        SetExchangedValue(line->ItemUnit, OptionalText(l.ItemUnit));
        SetExchangedValue(line->UnitRatio, MoneyValue(l.UnitRatio));
        SetExchangedValue(line->TaxCodes, OptionalText(l.TaxCodes));
        // An entry may be a null pointer, in which case that reserved field is skipped; the index
        // k pairs each property with the stored text of the same position.
        const auto reserved = line->ItemReservedFields();
        for (int k = 0; k < 10; ++k)
            if (reserved[size_t(k)])
                SetExchangedValue(*reserved[size_t(k)], OptionalText(l.Reserved[size_t(k)]));
        // Here 0 is a valid warehouse ID and only a negative one means none, whereas a project
        // below needs an ID above 0.
        if (l.WarehouseID >= 0)
            SetReference(line->WarehouseID, l.WarehouseID);
        SetReference(line->DeptID, OptionalKey(l.DeptID));
        if (l.ProjectID > 0)
            SetReference(line->ProjectID, l.ProjectID);
        if (l.InvDO > 0) {
            SetReference(ofDelivery ? static_cast<TNvLookupProperty&>(line->DOId) : line->InvId, l.InvDO);
            SetExchangedValue(line->InvoiceSeq, l.InvoiceSeq);
        }
        SetExchangedValue(line->QtyControl, MoneyValue(l.QtyControl));
        for (const TCreditMemoSerial& n : l.Serials) {
            auto* sn = static_cast<TNvObjSNDetail*>(line->SerialNumbers.ObjectList.AddNew());
            sn->PrepareXMLKeys();
            sn->SetState(TNvCustomObjectTable::stInsert);
            SetExchangedValue(sn->ItemNo, l.ItemNo);
            SetExchangedValue(sn->SerialNumber, n.SerialNumber);
            SetExchangedValue(sn->Quantity, MoneyValue(n.Quantity));
            // Serial numbers of a sales return carry true, those of a purchase return further down
            // false.
            SetExchangedValue(sn->SNSign, true);
        }
    }
}

void RegisterSalesReturnModules() { RegisterModule<TNvSalesReturnModule, TNvObjSalesReturn>("TNvSalesReturnModule"); }

// ------------------------------------------------------------------ purchase returns

TNvPurchaseReturnModule::~TNvPurchaseReturnModule() = default;

const TNvClassInfo& TNvPurchaseReturnModule::ObjectClass() const { return TNvObjPurchaseReturn::ClassInfo(); }
QString TNvPurchaseReturnModule::KindName() const { return ExchangeText::STR_KIND_PURCHASE_RETURN.Text(); }

// This data module takes the key in its constructor and again in OpenReturn, so the document's key
// must be set before the call, to -1 for a new return.
void TNvPurchaseReturnModule::RetrieveRecord()
{
    TNvDataModuleObject::RetrieveRecord();
    const int id = Document().KeyProperty().GetValue().toInt();
    FReturn = std::make_unique<TdmDebitMemo>(nullptr, id, Context().UserID, Context().Transaction, Context().Database);
    FReturn->ConnectDatabase();
    FReturn->OpenReturn(id);
}

// Keeps the order of the sales return: open under -1, source document, header fields, lines, save,
// then the direct update. The lines are entered in the loop itself.
void TNvPurchaseReturnModule::InsertRecord()
{
    PrepareInsert();
    auto& doc = static_cast<TNvObjPurchaseReturn&>(Document());
    doc.KeyProperty().SetValue(Variant(-1));
    RetrieveRecord();
    TdmDebitMemo& r = *FReturn;
    if (const int vendor = ResolvedID(doc.VendorID, false))
        r.SetVendorID(vendor);
    // The returned bill, else the receipt of goods, by its number.
    int returned = ResolvedID(doc.APInvoiceID, false);
    if (returned <= 0)
        returned = ResolvedID(doc.ReceiveItemId, false);
    // Bills and receipts of goods are passed by the same setter, as both are rows of APINV. It
    // precedes the lines because they test the header's APInvoiceID.
    if (returned > 0)
        r.SetInvoiceID(returned);
    if (HasValue(doc.InvoiceNo))
        r.EnteredNo = doc.InvoiceNo.GetText().trimmed();
    if (HasValue(doc.InvoiceDate))
        r.SetInvoiceDate(doc.InvoiceDate.GetDate());
    // As for sales returns, the sent warehouse counts only when no returned document was found.
    if (returned <= 0)
        if (const auto warehouse = MappedWarehouse(doc.WarehouseID); warehouse && !warehouse->isNull())
            r.SetWarehouseID(warehouse->toInt());
    if (TNvAssignField::IsPresent(doc.TaxNo))
        r.SetTaxNo(ValueText(doc.TaxNo));
    if (TNvAssignField::IsPresent(doc.Description))
        r.SetDescription(ValueText(doc.Description));
    for (int i = 1; i <= doc.Details.ObjectList.Count(); ++i) {
        auto* line = dynamic_cast<TNvObjPurchaseReturnDet*>(doc.Details.ObjectList.GetItem(i));
        if (!line || line->GetState() != TNvCustomObjectTable::stInsert)
            continue;
        Assign().ResolveLookup(line->ItemNo);
        const int seq = HasValue(line->InvoiceSeq) ? line->InvoiceSeq.GetInteger() : 0;
        // The line number is used only when a returned document is set; otherwise the line is
        // appended by its item number, which ResolveLookup has prepared above.
        const int at = seq > 0 && r.Header().APInvoiceID > 0 ? r.AddSourceLine(seq) : r.AppendLine(TNvAssignField::KeyText(line->ItemNo));
        // A return of a receipt of goods takes its prices from the receipt.
        EnterLineUnitQuantityAndPrice(r, at, *line, ResolvedID(doc.APInvoiceID, true) > 0);
        if (TNvAssignField::IsPresent(line->ItemDescription))
            r.SetLineDescription(at, ValueText(line->ItemDescription));
        // Unlike the sales return's setters, those for department and project take IDs here, so no
        // query for their numbers is needed. An ID of 0 skips the setter.
        if (const int dept = MappedDepartmentID(line->DeptID))
            r.SetLineDeptID(at, dept);
        if (const int project = UsableProjectID(line->ProjectID))
            r.SetLineProjectID(at, project);
        if (const QStringList serials = SentSerialNumbers(line->SerialNumbers); !serials.isEmpty())
            r.SetLineSerialNumbers(at, serials);
    }
    r.SaveReturn();
    // The key can be read only after the save, and both the update below and CompleteResult depend
    // on it.
    const int id = r.Header().APReturnID;
    doc.KeyProperty().SetValue(Variant(id));
    const int branch = DocumentBranchID();
    // A missing transaction ID is stored as null, while a missing branch leaves the row's branch
    // unchanged through coalesce.
    ExecSQLValues(SQL(), QStringLiteral("update APRETURN set IMPORTEDTRANSACTIONID = ?, BRANCHCODEID = coalesce(?, BRANCHCODEID) "
                                        "where APRETURNID = ?"),
                  {doc.TransactionID.IsNull() ? VarNull() : doc.TransactionID.GetValue(), branch > 0 ? Variant(branch) : VarNull(), id});
}

void TNvPurchaseReturnModule::DeleteRecord()
{
    auto& doc = static_cast<TNvObjPurchaseReturn&>(Document());
    const int id = FindIDByTransactionID();
    // Read while the row still exists, so that the document names the number of the deleted
    // return.
    SetExchangedValue(doc.InvoiceNo, SelectValue(SQL(), QStringLiteral("select INVOICENO from APRETURN where APRETURNID = ?"), {id}));
    // The constructor takes database, transaction and user in this order, the reverse of the sales
    // list's user, transaction and database.
    TdmDebitMemos list(nullptr, Context().Database, Context().Transaction, Context().UserID);
    list.IsRegisterEvent = false;
    // The run's transaction is the import's to commit or undo.
    list.AutoCommit = false;
    list.FilterByDate = false;
    list.OnMsgConfirmDelete = [](const QString&) { return true; };
    list.ConnectDatabase();
    list.ApplyFilter();
    // As with sales returns, a false result is raised as an exception and does not pass silently.
    if (!list.DeleteReturn(id))
        throw EDataModuleException(Format(ExchangeText::STR_NOT_FOUND.Text(), {QStringLiteral("Data")}));
}

// Opens the stored return again and copies it into the result, so the values sent back are those
// saved and not those received.
void TNvPurchaseReturnModule::CompleteResult()
{
    TNvDataModuleObject::CompleteResult();
    auto& result = static_cast<TNvObjPurchaseReturn&>(Result());
    TdmDebitMemo& r = *FReturn;
    const int id = Document().KeyProperty().GetValue().toInt();
    r.OpenReturn(id);
    const auto& h = r.Header();
    SetExchangedValue(result.KeyProperty(), id);
    SetReference(result.VendorID, h.VendorID);
    // A posted document is a bill; one not posted a receipt of goods.
    const bool bill = h.APInvoiceID > 0 &&
                      SelectInteger(SQL(), QStringLiteral("select POSTED from APINV where APINVOICEID = ?"), {h.APInvoiceID}) == 1;
    // Only one of the two references is filled. An APInvoiceID of 640 whose row has POSTED 0 goes
    // into ReceiveItemId, with POSTED 1 into APInvoiceID; the lines below follow the same choice.
    if (h.APInvoiceID > 0)
        SetReference(bill ? static_cast<TNvLookupProperty&>(result.APInvoiceID) : result.ReceiveItemId, h.APInvoiceID);
    SetExchangedValue(result.Description, OptionalText(h.Description));
    result.InvoiceDate.SetDate(h.InvoiceDate);
    SetExchangedValue(result.InvoiceDate, result.InvoiceDate.GetValue());
    SetExchangedValue(result.InvoiceNo, h.InvoiceNo);
    SetReference(result.WarehouseID, h.WarehouseID);
    SetExchangedValue(result.InvoiceAmount, MoneyValue(h.InvoiceAmount));
    SetExchangedValue(result.InclusiveTax, h.InclusiveTax);
    SetExchangedValue(result.Tax1Amount, MoneyValue(h.Tax1Amount));
    SetExchangedValue(result.Tax2Amount, MoneyValue(h.Tax2Amount));
    SetExchangedValue(result.TaxNo, OptionalText(h.TaxNo));
    SetExchangedValue(result.RoundedTax1Amount, MoneyValue(h.RoundedTax1Amount));
    SetExchangedValue(result.RoundedTax2Amount, MoneyValue(h.RoundedTax2Amount));
    for (int i = 0; i < r.LineCount(); ++i) {
        const auto& l = r.Line(i);
        auto* line = static_cast<TNvObjPurchaseReturnDet*>(result.Details.ObjectList.AddNew());
        line->PrepareXMLKeys();
        line->SetState(TNvCustomObjectTable::stInsert);
        SetExchangedValue(line->Seq, l.Seq);
        SetReference(line->ItemNo, l.ItemNo);
        SetExchangedValue(line->ItemDescription, OptionalText(l.Description));
        SetExchangedValue(line->Quantity, MoneyValue(l.Quantity));
        SetExchangedValue(line->BrutoUnitPrice, MoneyValue(l.BrutoUnitPrice));
        SetExchangedValue(line->ItemUnit, OptionalText(l.ItemUnit));
        SetExchangedValue(line->UnitRatio, MoneyValue(l.UnitRatio));
        SetExchangedValue(line->TaxCodes, OptionalText(l.TaxCodes));
        SetExchangedValue(line->TaxableAmount1, MoneyValue(l.TaxableAmount1));
        SetExchangedValue(line->TaxableAmount2, MoneyValue(l.TaxableAmount2));
        if (l.WarehouseID >= 0)
            SetReference(line->WarehouseID, l.WarehouseID);
        SetReference(line->DeptID, OptionalKey(l.DeptID));
        // A project for which IsProjectTypeOne holds is left out of the result, even though the
        // stored line has it.
        if (l.ProjectID > 0 && !IsProjectTypeOne(SQL(), l.ProjectID))
            SetReference(line->ProjectID, l.ProjectID);
        // A line without a source document sends neither reference nor line number, since the
        // number counts only within that document.
        if (l.InvRI > 0) {
            SetReference(bill ? static_cast<TNvLookupProperty&>(line->InvId) : line->RIId, l.InvRI);
            SetExchangedValue(line->InvoiceSeq, l.InvoiceSeq);
        }
        SetExchangedValue(line->QtyControl, MoneyValue(l.QtyControl));
        for (const QString& number : l.Serials) {
            auto* sn = static_cast<TNvObjSNDetail*>(line->SerialNumbers.ObjectList.AddNew());
            sn->PrepareXMLKeys();
            sn->SetState(TNvCustomObjectTable::stInsert);
            SetExchangedValue(sn->ItemNo, l.ItemNo);
            SetExchangedValue(sn->SerialNumber, number);
            // Quantities are kept apart from the list of numbers, keyed by serial number. A number
            // with an entry of 5 sends 5; one without an entry sends 1.
            SetExchangedValue(sn->Quantity, MoneyValue(l.SerialQuantities.value(number, Currency(1))));
            SetExchangedValue(sn->SNSign, false);
        }
    }
}

void RegisterPurchaseReturnModules() { RegisterModule<TNvPurchaseReturnModule, TNvObjPurchaseReturn>("TNvPurchaseReturnModule"); }
