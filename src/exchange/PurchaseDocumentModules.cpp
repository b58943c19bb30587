/*
 * Moves purchase invoices, receipts of goods, purchase orders and requisitions between exchange
 * objects and the data modules that edit them. An import opens a new record under the key -1,
 * enters the document through the data module's setters, saves it and stamps the stored row with
 * the sender's transaction and branch. A deletion finds the record by its transaction and goes
 * through the matching list module. For the result the stored record is opened again and copied
 * out. RetrieveRecord makes the data module that the insert and the result both work on, so it has
 * to run before either uses it. Everything runs on the connection and transaction of the run's
 * context.
 */
#include "exchange/PurchaseDocumentModules.h"
#include "exchange/ExchangeText.h"
#include "exchange/TradingLines.h"
#include "exchange/ProductionModuleParts.h"

#include "core/UtilityMasterRecord.h"
#include "core/UtilityQuery.h"
#include "model/objects/NvObjDetailItem.h"
#include "model/objects/NvObjPurchase.h"
#include "model/property/NvLookupProperty.h"
#include "model/table/NvCustomObject.h"
#include "purchase/APInvoiceDM.h"
#include "purchase/PurchaseOrderDM.h"
#include "purchase/RequisitionDM.h"

#include "fb/IBSQL.h"
#include "rtl/Format.h"

TNvCustomPurchaseInvoiceModule::~TNvCustomPurchaseInvoiceModule() = default;

// Finds the APINV row of the document's transaction, limited to rows of this module's kind, and
// raises "not found" when there is none, so callers can rely on the returned id.
int TNvCustomPurchaseInvoiceModule::FindIDByTransactionID()
{
    // A bill is posted, a receipt of goods is not: one never stands for the other.
    const QString kind = IsReceiveItem() ? QStringLiteral(" and POSTED = 0") : QStringLiteral(" and POSTED = 1");
    const int transactionID = Document().TransactionID.GetInteger();
    // A deletion or an update is matched through SentTransactionCondition, which takes the number
    // twice; in other states the number is compared with the table's own TRANSACTIONID.
    const bool sent =
        Document().GetState() == TNvCustomObjectTable::stDelete || Document().GetState() == TNvCustomObjectTable::stUpdate;
    TIBSQL& q = sent ? Query(QStringLiteral("select APINVOICEID from APINV where ") + SentTransactionCondition() + kind,
                             {transactionID, transactionID})
                     : Query(QStringLiteral("select APINVOICEID from APINV where TRANSACTIONID = ?") + kind, {transactionID});
    if (q.Eof()) {
        q.Close();
        throw EDataModuleException(Format(ExchangeText::STR_NOT_FOUND.Text(), {QStringLiteral("Data")}));
    }
    const int id = q.Fields(0).AsVariant().toInt();
    q.Close();
    return id;
}

// Makes the data module for the key now in the document and opens it, replacing one made earlier.
// IsReceiveItem() decides whether it works as a bill or as a receipt of goods.
void TNvCustomPurchaseInvoiceModule::RetrieveRecord()
{
    TNvTxSNModule::RetrieveRecord();
    FInvoice = std::make_unique<TdmAPInvoice>(nullptr, IsReceiveItem(), Context().UserID, Context().Transaction, Context().Database);
    FInvoice->IsRegisterEvent = false;
    // Nobody is asked: a down payment used beyond what it has left here refuses the document
    // with the question's own words.
    FInvoice->OnGetContinueOverDP = [](const QString& question) -> bool { throw EDataModuleException(question); };
    FInvoice->ConnectDatabase();
    FInvoice->OpenInvoice(Document().KeyProperty().GetValue().toInt());
}

// Enters the document in the order a user would: header, lines, expenses, down payments, discount.
// Later steps count on earlier ones, and a failure raises before the row is stamped.
void TNvCustomPurchaseInvoiceModule::InsertRecord()
{
    PrepareInsert();
    auto& doc = static_cast<TNvObjCustomPurchaseInvoice&>(Document());
    // RetrieveRecord passes this key to OpenInvoice, so -1 must be set before the call for a new
    // invoice to be opened.
    doc.KeyProperty().SetValue(Variant(-1));
    RetrieveRecord();
    TdmAPInvoice& inv = *FInvoice;
    // No mapping of vendors: the vendor must be here.
    if (const int vendor = ResolvedID(doc.VendorID, false))
        inv.SetVendorID(vendor);
    // Without a form number the series gives the next one; with one it is kept.
    if (HasValue(doc.SequenceNo))
        inv.EnteredSequenceNo = doc.SequenceNo.GetText().trimmed();
    // Texts such as this are entered when the document carries them. Dates, amounts and flags are
    // tested with HasValue instead, so that their typed getters run when there is something to
    // read.
    if (TNvAssignField::IsPresent(doc.InvoiceNo))
        inv.SetInvoiceNo(ValueText(doc.InvoiceNo));
    if (HasValue(doc.InvoiceDate))
        inv.SetInvoiceDate(doc.InvoiceDate.GetDate());
    // An account reference with an empty key is treated like a missing one, leaving the account
    // the invoice already has.
    if (TNvAssignField::IsPresent(doc.APAccountID) && !TNvAssignField::KeyText(doc.APAccountID).isEmpty())
        inv.SetAPAccount(TNvAssignField::KeyText(doc.APAccountID));
    // No mapping and a mapping to null both leave the invoice's own warehouse in place.
    if (const auto warehouse = MappedWarehouse(doc.WarehouseID); warehouse && !warehouse->isNull())
        inv.SetWarehouseID(warehouse->toInt());
    if (const int shipVia = ResolvedID(doc.ShipVia, true))
        inv.SetShipVia(shipVia);
    if (TNvAssignField::IsPresent(doc.FOB))
        inv.SetFOB(ValueText(doc.FOB));
    // A result of 0 means there is nothing to enter. Coming after the vendor, the document's terms
    // replace any that SetVendorID may have put in.
    if (const int terms = ResolvedID(doc.TermsID, true))
        inv.SetTermsID(terms);
    if (HasValue(doc.ShipDate))
        inv.SetShipDate(doc.ShipDate.GetDate());
    // Rates, tax flags and tax codes go in before the lines, so that the lines are entered under
    // the document's terms.
    if (HasValue(doc.Rate))
        inv.SetRate(doc.Rate.GetCurrency());
    if (HasValue(doc.FiscalRate))
        inv.SetFiscalRate(doc.FiscalRate.GetCurrency());
    if (HasValue(doc.PersonIsTaxable))
        inv.SetInvoiceIsTaxable(doc.PersonIsTaxable.GetValue().toBool());
    if (HasValue(doc.InclusiveTax))
        inv.SetInclusiveTax(doc.InclusiveTax.GetValue().toBool());
    // SetTaxes takes both taxes in one call, so the presence of one is enough to send the pair.
    if (TNvAssignField::IsPresent(doc.Tax1ID) || TNvAssignField::IsPresent(doc.Tax2ID))
        inv.SetTaxes(ResolvedID(doc.Tax1ID, false), ResolvedID(doc.Tax2ID, false));
    if (TNvAssignField::IsPresent(doc.InvTaxNo1))
        inv.SetInvTaxNo1(ValueText(doc.InvTaxNo1));
    if (TNvAssignField::IsPresent(doc.InvTaxNo2))
        inv.SetInvTaxNo2(ValueText(doc.InvTaxNo2));
    if (HasValue(doc.TaxDate))
        inv.SetTaxDate(doc.TaxDate.GetDate());
    // A down-payment invoice of no order holds its down payment on an expense line.
    if (auto* bill = dynamic_cast<TNvObjPurchaseInvoice*>(&doc); bill && HasValue(bill->InvoiceType) && bill->InvoiceType.GetInteger() == 1) {
        // The item number "-1" marks a line that draws on an order's down payment. With type 1 and
        // lines "A100" and "-1", orderLines becomes true and the invoice is not flagged; with
        // "A100" alone, or no lines, it is.
        bool orderLines = false;
        for (int i = 1; i <= doc.Details.ObjectList.Count(); ++i)
            if (auto* line = dynamic_cast<TNvObjPurchaseItemDet*>(doc.Details.ObjectList.GetItem(i)))
                orderLines = orderLines || TNvAssignField::KeyText(line->ItemNo) == QLatin1String("-1");
        if (!orderLines)
            inv.SetIsDownPayment(true);
    }
    // Object lists count from 1, while the data module's lines count from 0. Entries of another
    // class are skipped.
    for (int i = 1; i <= doc.Details.ObjectList.Count(); ++i)
        if (auto* line = dynamic_cast<TNvObjPurchaseItemDet*>(doc.Details.ObjectList.GetItem(i)))
            InsertLine(*line);
    FSources.DropUntaken(inv.LineCount(), [&inv](int k) { inv.DeleteLine(k); });
    if (!IsReceiveItem())
        for (int i = 1; i <= doc.DetailsInvoice.ObjectList.Count(); ++i)
            if (auto* line = dynamic_cast<TNvObjPurchaseInvoiceDet*>(doc.DetailsInvoice.ObjectList.GetItem(i)))
                InsertExpenseLine(*line);
    // Expenses and uses of down payments are read for bills alone; a receipt of goods passes over
    // both. The uses come after the lines and expenses, when the invoice has its amounts.
    if (!IsReceiveItem())
        InsertDownPaymentUses();
    if (TNvAssignField::IsPresent(doc.Description))
        inv.SetDescription(ValueText(doc.Description));
    // A percentage wins over an amount, and the two are not both entered: with "5" and 12.00 sent,
    // just the "5" is set. The discount follows the lines it applies to.
    if (HasValue(doc.CashDiscPC))
        inv.SetCashDiscPC(ValueText(doc.CashDiscPC));
    else if (HasValue(doc.CashDiscount))
        inv.SetCashDiscount(doc.CashDiscount.GetCurrency());
    inv.SaveInvoice();
    // The real id exists after the save. It replaces the -1 in the document, since CompleteResult
    // opens the invoice by that property.
    const int id = inv.Header().APInvoiceID;
    doc.KeyProperty().SetValue(Variant(id));
    const int branch = DocumentBranchID();
    // The stamp lets a later deletion or update from the sender find this row. A branch of 0 is
    // passed as null, and coalesce then keeps what is stored: coalesce(null, 3) stays 3, while
    // branch 5 would replace it.
    ExecSQLValues(SQL(), QStringLiteral("update APINV set IMPORTEDTRANSACTIONID = ?, BRANCHCODEID = coalesce(?, BRANCHCODEID) "
                                        "where APINVOICEID = ?"),
                  {doc.TransactionID.IsNull() ? VarNull() : doc.TransactionID.GetValue(), branch > 0 ? Variant(branch) : VarNull(), id});
}

// Adds the down payment of one order as an invoice line, then puts the sent tax codes and price
// over what AddDownPaymentLines gave it; values that are missing leave the proposal as it is.
void TNvCustomPurchaseInvoiceModule::InsertDownPaymentLine(TNvObjPurchaseItemDet& line)
{
    TdmAPInvoice& inv = *FInvoice;
    // The reference is resolved before KeyText reads it, so that the key handed over is the one
    // the order has here.
    Assign().ResolveLookup(line.POID);
    inv.AddDownPaymentLines({TNvAssignField::KeyText(line.POID)});
    // The new line is taken to be the last: with 3 lines before the call and 4 after it, the index
    // is 3.
    const int at = inv.LineCount() - 1;
    // FSources is told the new line count, so this line is not mistaken for a receipt's line left
    // untaken.
    FSources.Appended(inv.LineCount());
    if (TNvAssignField::IsPresent(line.TaxCodes))
        inv.SetLineTaxCodes(at, ValueText(line.TaxCodes).trimmed());
    if (HasValue(line.BrutoUnitPrice))
        inv.SetLinePrice(at, line.BrutoUnitPrice.GetCurrency());
}

// Applies earlier down-payment invoices to this bill. The data module adds rows by invoice number,
// so the rows of the named invoices are added first, then matched to the sent uses, and those
// without a use are deleted.
void TNvCustomPurchaseInvoiceModule::InsertDownPaymentUses()
{
    TdmAPInvoice& inv = *FInvoice;
    auto& doc = static_cast<TNvObjCustomPurchaseInvoice&>(Document());
    std::vector<TNVObjAPDPDet*> uses = DocumentLines<TNVObjAPDPDet>(doc.DetailsDP);
    if (uses.empty())
        return;
    // An invoice used several times is listed once, otherwise its rows would be added more than
    // once.
    QStringList numbers;
    for (TNVObjAPDPDet* u : uses) {
        Assign().ResolveLookup(u->DPID);
        if (const QString number = TNvAssignField::KeyText(u->DPID); !numbers.contains(number))
            numbers << number;
    }
    // Rows below this index were there before the call; neither the matching nor the deletion
    // touches them.
    const size_t before = inv.DownPayments().size();
    inv.AddDownPaymentsOfInvoices(numbers);
    std::vector<bool> used(inv.DownPayments().size(), false);
    for (TNVObjAPDPDet* u : uses) {
        // A missing id or sequence counts as 0, so it matches a row that holds 0 there and
        // otherwise ends in the "not found" below.
        const int id = u->DPID.IsNull() ? 0 : u->DPID.GetValue().toInt();
        const int seq = HasValue(u->DPSeq) ? u->DPSeq.GetInteger() : 0;
        // Looks for the first free row with the same invoice and sequence. If before is 1 and rows
        // 1 to 3 hold (40,1), (40,2) and (41,1), the uses (40,2) and (41,1) find rows 2 and 3, and
        // row 1 is deleted afterwards.
        int found = -1;
        for (size_t k = before; k < inv.DownPayments().size() && found < 0; ++k)
            if (!used[k] && inv.DownPayments()[k].DPID == id && inv.DownPayments()[k].DPSeq == seq)
                found = int(k);
        // One use without a row refuses the whole document, rather than importing the bill with
        // less paid in advance than the sender recorded.
        if (found < 0)
            throw EDataModuleException(Format(ExchangeText::STR_NOT_FOUND.Text(), {QStringLiteral("Down Payment ") + TNvAssignField::KeyText(u->DPID)}));
        // A row serves one use, so two uses with the same invoice and sequence need two rows.
        used[size_t(found)] = true;
        // Without a sent amount the row keeps the one AddDownPaymentsOfInvoices gave it.
        if (HasValue(u->DownPayment))
            inv.SetDownPaymentRowAmount(found, u->DownPayment.GetCurrency());
    }
    // Runs from the end so that a deletion does not shift rows still to be checked. The index is
    // an int because an unsigned one could not fall below 0 to end the loop when before is 0.
    for (int k = int(inv.DownPayments().size()) - 1; k >= int(before); --k)
        if (!used[size_t(k)])
            inv.DeleteDownPaymentRow(k);
}

// Puts one document line on the invoice by one of three ways: a down payment of an order, a line
// taken from a copied receipt, or a newly appended item. The last two then share the entry of
// units, prices and terms.
void TNvCustomPurchaseInvoiceModule::InsertLine(TNvObjPurchaseItemDet& line)
{
    TdmAPInvoice& inv = *FInvoice;
    // A down payment names no item of the file.
    if (TNvAssignField::KeyText(line.ItemNo) == QLatin1String("-1")) {
        // Leaves before the item lookup, since "-1" would find no item.
        InsertDownPaymentLine(line);
        return;
    }
    Assign().ResolveLookup(line.ItemNo);
    const QString itemNo = TNvAssignField::KeyText(line.ItemNo);
    // A line billing a receipt of goods takes the receipt's line here, by the receipt's form
    // number and the sender's line number: the goods are in stock already, at the receipt's cost.
    const int receipt = !IsReceiveItem() && TNvAssignField::IsPresent(line.RIID) && !TNvAssignField::KeyText(line.RIID).isEmpty()
                            ? ResolvedID(line.RIID, false) : 0;
    int at = -1;
    if (receipt > 0) {
        const int seq = HasValue(line.InvoiceOrderSeq) ? line.InvoiceOrderSeq.GetInteger() : 0;
        at = FSources.Take(
            receipt, [&] { inv.CopyReceiveItem(receipt); }, [&] { return inv.LineCount(); },
            [&](int k) { return inv.Line(k).RIID == receipt && inv.Line(k).RISeq == seq && inv.Line(k).ItemNo.compare(itemNo, Qt::CaseInsensitive) == 0; },
            ExchangeText::STR_KIND_RECEIVE_ITEM.Text() + QStringLiteral(" line %1 (%2)").arg(seq).arg(itemNo));
    } else {
        // The loop below deletes from the end until the appended item is last again. If the item
        // lands at index 2 and brings two members, the count is 5, and indexes 4 and 3 are
        // removed.
        at = inv.AppendLine(itemNo);
        // The members a grouping item brings by itself travel as lines of their own.
        while (inv.LineCount() > at + 1)
            inv.DeleteLine(inv.LineCount() - 1);
        // Reported after the members are gone, so that FSources holds the true count.
        FSources.Appended(inv.LineCount());
    }
    if (HasValue(line.ItemUnit))
        inv.SetLineUnit(at, ValueText(line.ItemUnit).trimmed());
    // A ratio of zero or less is ignored. The unit is entered first, so that a sent ratio stands
    // over the one that comes with the unit.
    if (HasValue(line.UnitRatio) && line.UnitRatio.GetCurrency() > Currency()) {
        inv.SetIsUpdateRatio(false);
        inv.SetLineUnitRatio(at, line.UnitRatio.GetCurrency());
    }
    EnterLineQuantityAndPrice(inv, at, line);
    EnterLineTerms(inv, at, line);
    EnterLineReserved(inv, at, line, 1);
    // A line taken from a receipt keeps that receipt's warehouse, because its goods are already
    // stored there. For the others ItemType must be 0, the same test CompleteResult uses before it
    // writes a warehouse.
    if (receipt == 0 && inv.Line(at).ItemType == 0)
        if (const auto warehouse = MappedWarehouse(line.WarehouseID); warehouse && !warehouse->isNull())
            inv.SetLineWarehouseID(at, warehouse->toInt());
    // A department or project that gives 0 is left off, and the line is entered without it.
    if (const int dept = MappedDepartmentID(line.DeptID))
        inv.SetLineDeptID(at, dept);
    if (const int project = UsableProjectID(line.ProjectID))
        inv.SetLineProjectID(at, project);
    if (HasValue(line.QtyControl))
        inv.SetLineQtyControl(at, line.QtyControl.GetCurrency());
    // The order line it receives, found again by the order's number here.
    if (receipt > 0)
        return;
    // An order is linked when both its id and the line's sequence are known. Lines from a receipt
    // have returned by now, so neither their order nor their serial numbers are entered a second
    // time.
    if (const int po = ResolvedID(line.POID, true); po > 0 && HasValue(line.OrderSeq))
        inv.SetLinePurchaseOrder(at, po, line.OrderSeq.GetInteger());
    if (const QStringList serials = SentSerialNumbers(line.SerialNumbers); !serials.isEmpty())
        inv.SetLineSerialNumbers(at, serials);
}

// Adds one expense of a bill. A missing amount is entered as zero, and a missing ApplyToItem keeps
// the expense out of the item cost.
void TNvCustomPurchaseInvoiceModule::InsertExpenseLine(TNvObjPurchaseInvoiceDet& line)
{
    TdmAPInvoice& inv = *FInvoice;
    Assign().ResolveLookup(line.GLAccountID);
    const int at = inv.AppendExpense(TNvAssignField::KeyText(line.GLAccountID),
                                     HasValue(line.GLAmount) ? line.GLAmount.GetCurrency() : Currency(),
                                     HasValue(line.ApplyToItem) && line.ApplyToItem.GetInteger() != 0);
    if (TNvAssignField::IsPresent(line.Description))
        inv.SetExpenseDescription(at, ValueText(line.Description));
    if (const int dept = MappedDepartmentID(line.DeptID))
        inv.SetExpenseDeptID(at, dept);
    if (const int project = UsableProjectID(line.ProjectID))
        inv.SetExpenseProjectID(at, project);
    // The flag is set when sent as nonzero; a zero or missing value leaves the new line's own
    // setting.
    if (HasValue(line.ChargeToVendor) && line.ChargeToVendor.GetInteger() != 0)
        inv.SetExpenseChargeToVendor(at, true);
}

// Deletes the invoice through the list module instead of by statement, so that the list's own
// handling of a deletion takes place.
void TNvCustomPurchaseInvoiceModule::DeleteRecord()
{
    auto& doc = static_cast<TNvObjCustomPurchaseInvoice&>(Document());
    const int id = FindIDByTransactionID();
    // The form number is read while the row still exists, so the document can still name the
    // invoice once it is deleted.
    SetExchangedValue(doc.SequenceNo, SelectValue(SQL(), QStringLiteral("select SEQUENCENO from APINV where APINVOICEID = ?"), {id}));
    // The list is made for the same kind that FindIDByTransactionID filtered by, so the id found
    // belongs to it.
    TdmAPInvoices list(nullptr, IsReceiveItem(), Context().UserID, Context().Transaction, Context().Database);
    list.ConnectDatabase();
    list.DeleteInvoice(id);
}

// Builds the result from the stored invoice, not from what was sent, so it shows the numbers,
// amounts and defaults that were really kept.
void TNvCustomPurchaseInvoiceModule::CompleteResult()
{
    TNvTxSNModule::CompleteResult();
    auto& result = static_cast<TNvObjCustomPurchaseInvoice&>(Result());
    TdmAPInvoice& inv = *FInvoice;
    const int id = Document().KeyProperty().GetValue().toInt();
    // Opened again after the save, because saving may settle values such as sequences and totals
    // that the header and lines are read for below.
    inv.OpenInvoice(id);
    const TAPInvoiceHeader& h = inv.Header();
    SetExchangedValue(result.KeyProperty(), id);
    SetExchangedValue(result.SequenceNo, h.SequenceNo);
    SetExchangedValue(result.InvoiceNo, OptionalText(h.InvoiceNo));
    SetReference(result.VendorID, h.VendorID);
    // SetDate first brings the date into the property's own form; that value then goes through
    // SetExchangedValue like the others.
    result.InvoiceDate.SetDate(h.InvoiceDate);
    SetExchangedValue(result.InvoiceDate, result.InvoiceDate.GetValue());
    if (!h.APAccount.isEmpty())
        SetReference(result.APAccountID, h.APAccount);
    SetReference(result.WarehouseID, h.WarehouseID);
    SetReference(result.ShipVia, OptionalKey(h.ShipVia));
    SetExchangedValue(result.FOB, OptionalText(h.FOB));
    SetReference(result.TermsID, OptionalKey(h.TermsID));
    // A default TDateTime stands for no date. Without this test an empty ship date would be
    // exported as a real day.
    if (h.ShipDate > TDateTime()) {
        result.ShipDate.SetDate(h.ShipDate);
        SetExchangedValue(result.ShipDate, result.ShipDate.GetValue());
    }
    SetExchangedValue(result.Rate, MoneyValue(h.Rate));
    SetExchangedValue(result.FiscalRate, MoneyValue(h.FiscalRate));
    SetExchangedValue(result.PersonIsTaxable, h.InvoiceIsTaxable);
    SetExchangedValue(result.InclusiveTax, h.InclusiveTax);
    SetReference(result.Tax1ID, OptionalKey(h.Tax1ID));
    SetReference(result.Tax2ID, OptionalKey(h.Tax2ID));
    SetExchangedValue(result.Tax1Amount, MoneyValue(h.Tax1Amount));
    SetExchangedValue(result.Tax2Amount, MoneyValue(h.Tax2Amount));
    SetExchangedValue(result.InvTaxNo1, OptionalText(h.InvTaxNo1));
    SetExchangedValue(result.InvTaxNo2, OptionalText(h.InvTaxNo2));
    if (h.TaxDate > TDateTime()) {
        result.TaxDate.SetDate(h.TaxDate);
        SetExchangedValue(result.TaxDate, result.TaxDate.GetValue());
    }
    SetExchangedValue(result.Description, OptionalText(h.Description));
    SetExchangedValue(result.CashDiscPC, OptionalText(h.CashDiscPC));
    SetExchangedValue(result.CashDiscount, MoneyValue(h.CashDiscount));
    SetExchangedValue(result.InvoiceAmount, MoneyValue(h.InvoiceAmount));
    // InvoiceType belongs to bills alone, so the cast leaves receipts out. The 1 is the value
    // InsertRecord tests for, which lets a down-payment invoice come back as one.
    if (auto* bill = dynamic_cast<TNvObjPurchaseInvoice*>(&result))
        SetExchangedValue(bill->InvoiceType, h.IsDownPayment ? 1 : 0);
    // Each stored use becomes a new detail. Its keys are prepared and its state set to insert
    // before the values go in, as for the lines further down.
    for (const TAPDownPaymentUse& u : inv.DownPayments()) {
        auto* dp = static_cast<TNVObjAPDPDet*>(result.DetailsDP.ObjectList.AddNew());
        dp->PrepareXMLKeys();
        dp->SetState(TNvCustomObjectTable::stInsert);
        if (!u.ItemNo.isEmpty())
            SetReference(dp->ItemNo, u.ItemNo);
        SetExchangedValue(dp->ItemOvDesc, OptionalText(u.Description));
        SetExchangedValue(dp->DownPayment, MoneyValue(u.Amount));
        SetExchangedValue(dp->TaxCodes, OptionalText(u.TaxCodes));
        if (u.POID > 0)
            SetReference(dp->POID, u.POID);
        // The pair of DPID and DPSeq is written without a test, because InsertDownPaymentUses
        // recognises a row by exactly these two.
        SetReference(dp->DPID, u.DPID);
        SetExchangedValue(dp->DPSeq, u.DPSeq);
        SetExchangedValue(dp->InclusiveTax, u.InclusiveTax ? 1 : 0);
    }
    // Item lines in stored order; static_cast relies on the list creating TNvObjPurchaseItemDet
    // objects.
    for (int i = 0; i < inv.LineCount(); ++i) {
        const TAPInvoiceLine& l = inv.Line(i);
        auto* line = static_cast<TNvObjPurchaseItemDet*>(result.Details.ObjectList.AddNew());
        line->PrepareXMLKeys();
        line->SetState(TNvCustomObjectTable::stInsert);
        // A bill refers to a receipt's line by its sequence, so it has to travel with the line.
        SetExchangedValue(line->Seq, l.Seq);
        SetReference(line->ItemNo, l.ItemNo);
        SetExchangedValue(line->ItemOvDesc, OptionalText(l.Description));
        SetExchangedValue(line->Quantity, MoneyValue(l.Quantity));
        SetExchangedValue(line->ItemUnit, OptionalText(l.ItemUnit));
        SetExchangedValue(line->UnitRatio, MoneyValue(l.UnitRatio));
        SetExchangedValue(line->BrutoUnitPrice, MoneyValue(l.BrutoUnitPrice));
        SetExchangedValue(line->UnitPrice, MoneyValue(l.UnitPrice));
        SetExchangedValue(line->ItemDiscPC, OptionalText(l.ItemDiscPC));
        SetExchangedValue(line->TaxCodes, OptionalText(l.TaxCodes));
        // There are ten reserved slots; a null entry means the object has no property for that
        // slot and it is skipped.
        const auto reserved = line->ItemReservedFields();
        for (int k = 0; k < 10; ++k)
            if (reserved[size_t(k)])
                SetExchangedValue(*reserved[size_t(k)], OptionalText(l.Reserved[size_t(k)]));
        SetExchangedValue(line->TaxableAmount1, MoneyValue(l.TaxableAmount1));
        SetExchangedValue(line->TaxableAmount2, MoneyValue(l.TaxableAmount2));
        if (l.ItemType == 0)
            SetReference(line->WarehouseID, l.WarehouseID >= 0 ? l.WarehouseID : h.WarehouseID);
        SetReference(line->DeptID, OptionalKey(l.DeptID));
        if (l.ProjectID > 0)
            SetReference(line->ProjectID, l.ProjectID);
        // The order goes out together with the line's sequence, since the import links nothing
        // without both.
        if (l.POID > 0) {
            SetReference(line->POID, l.POID);
            SetExchangedValue(line->OrderSeq, l.POSeq);
        }
        // On import this pair of receipt and sequence picks the receipt's line in InsertLine.
        if (l.RIID > 0) {
            SetReference(line->RIID, l.RIID);
            SetExchangedValue(line->InvoiceOrderSeq, l.RISeq);
        }
        SetExchangedValue(line->QtyControl, MoneyValue(l.QtyControl));
        // The numbers the line brought in, as the data module holds them (a billed receipt's
        // numbers travel with the receipt of goods).
        if (l.RIID <= 0)
            for (const QString& number : l.Serials) {
                auto* sn = static_cast<TNvObjSNDetail*>(line->SerialNumbers.ObjectList.AddNew());
                sn->PrepareXMLKeys();
                sn->SetState(TNvCustomObjectTable::stInsert);
                SetExchangedValue(sn->ItemNo, l.ItemNo);
                SetExchangedValue(sn->SerialNumber, number);
                // A number without an entry in SerialQuantities counts as one piece: with {"LOT7":
                // 12} stored, LOT7 gives 12 and SN001 gives 1.
                SetExchangedValue(sn->Quantity, MoneyValue(l.SerialQuantities.value(number, Currency(1))));
                SetExchangedValue(sn->SNSign, true);
            }
    }
    // The counterpart of InsertExpenseLine; the two flags are written as 1 or 0, which the import
    // reads as nonzero or zero.
    if (!IsReceiveItem())
        for (int i = 0; i < inv.ExpenseCount(); ++i) {
            const TAPExpenseLine& e = inv.Expense(i);
            auto* line = static_cast<TNvObjPurchaseInvoiceDet*>(result.DetailsInvoice.ObjectList.AddNew());
            line->PrepareXMLKeys();
            line->SetState(TNvCustomObjectTable::stInsert);
            SetExchangedValue(line->Seq, e.Seq);
            SetReference(line->GLAccountID, e.GLAccount);
            SetExchangedValue(line->GLAmount, MoneyValue(e.Amount));
            SetExchangedValue(line->Description, OptionalText(e.Description));
            SetReference(line->DeptID, OptionalKey(e.DeptID));
            SetExchangedValue(line->ApplyToItem, e.AllocToItemCost ? 1 : 0);
            SetExchangedValue(line->ChargeToVendor, e.ChargeToVendor ? 1 : 0);
            if (e.ProjectID > 0)
                SetReference(line->ProjectID, e.ProjectID);
        }
}

const TNvClassInfo& TNvPurchaseInvoiceModule::ObjectClass() const { return TNvObjPurchaseInvoice::ClassInfo(); }
QString TNvPurchaseInvoiceModule::KindName() const { return ExchangeText::STR_KIND_PURCHASE_INVOICE.Text(); }
const TNvClassInfo& TNvReceiveItemModule::ObjectClass() const { return TNvObjReceiveItem::ClassInfo(); }
QString TNvReceiveItemModule::KindName() const { return ExchangeText::STR_KIND_RECEIVE_ITEM.Text(); }

// Both kinds share their base class's code; what differs is the object class, the kind name and
// the answer of IsReceiveItem().
void RegisterPurchaseInvoiceModules()
{
    RegisterModule<TNvPurchaseInvoiceModule, TNvObjPurchaseInvoice>("TNvPurchaseInvoiceModule");
    RegisterModule<TNvReceiveItemModule, TNvObjReceiveItem>("TNvReceiveItemModule");
}

// ------------------------------------------------------------------ purchase orders

TNvPurchaseOrderModule::~TNvPurchaseOrderModule() = default;

const TNvClassInfo& TNvPurchaseOrderModule::ObjectClass() const { return TNvObjPurchaseOrder::ClassInfo(); }
QString TNvPurchaseOrderModule::KindName() const { return ExchangeText::STR_KIND_PURCHASE_ORDER.Text(); }

// Works as for invoices: a fresh data module takes the place of an earlier one and opens the key
// in the document, with -1 for a new order.
void TNvPurchaseOrderModule::RetrieveRecord()
{
    TNvDataModuleObject::RetrieveRecord();
    FOrder = std::make_unique<TdmPurchaseOrder>(nullptr, Context().UserID, Context().Transaction, Context().Database);
    FOrder->IsRegisterEvent = false;
    FOrder->ConnectDatabase();
    FOrder->OpenOrder(Document().KeyProperty().GetValue().toInt());
}

// Follows the invoice's sequence without receipts, expenses or down-payment uses. The order's own
// number travels in InvoiceNo.
void TNvPurchaseOrderModule::InsertRecord()
{
    PrepareInsert();
    auto& doc = static_cast<TNvObjPurchaseOrder&>(Document());
    doc.KeyProperty().SetValue(Variant(-1));
    RetrieveRecord();
    TdmPurchaseOrder& po = *FOrder;
    if (const int vendor = ResolvedID(doc.VendorID, false))
        po.SetVendorID(vendor);
    // Without a number the series gives the next one; with one it is kept.
    if (HasValue(doc.InvoiceNo))
        po.PONumberText = doc.InvoiceNo.GetText().trimmed();
    if (HasValue(doc.InvoiceDate))
        po.SetPODate(doc.InvoiceDate.GetDate());
    // An order without an expected date keeps none.
    if (HasValue(doc.EstExpectedDate) && doc.EstExpectedDate.GetDate() > TDateTime())
        po.SetExpected(doc.EstExpectedDate.GetDate());
    TNvObjectProperty* shipTo[] = {&doc.Shipto1, &doc.Shipto2, &doc.Shipto3, &doc.Shipto4, &doc.Shipto5};
    for (int i = 0; i < 5; ++i)
        if (TNvAssignField::IsPresent(*shipTo[i]))
            po.SetShipTo(i, ValueText(*shipTo[i]));
    if (const int shipVia = ResolvedID(doc.ShipVia, true))
        po.SetShipVia(shipVia);
    if (const int terms = ResolvedID(doc.TermsID, true))
        po.SetTermID(terms);
    if (TNvAssignField::IsPresent(doc.FOB))
        po.SetFOB(ValueText(doc.FOB));
    // A rate the order has already (a vendor of the home currency's is fixed) is not set again.
    if (HasValue(doc.Rate) && doc.Rate.GetCurrency() != po.Header().Rate)
        po.SetRate(doc.Rate.GetCurrency());
    // The tax flags precede the lines, which are thus entered under them.
    if (HasValue(doc.PersonIsTaxable))
        po.SetVendorIsTaxable(doc.PersonIsTaxable.GetValue().toBool());
    if (HasValue(doc.InclusiveTax))
        po.SetInclusiveTax(doc.InclusiveTax.GetValue().toBool());
    for (int i = 1; i <= doc.Details.ObjectList.Count(); ++i) {
        auto* line = dynamic_cast<TNvObjPurchaseOrderDet*>(doc.Details.ObjectList.GetItem(i));
        if (!line)
            continue;
        // The item is resolved before its key is read, so AppendLine gets the number used here.
        Assign().ResolveLookup(line->ItemNo);
        const int at = po.AppendLine(TNvAssignField::KeyText(line->ItemNo));
        // The members a grouping item brings by itself travel as lines of their own.
        while (po.LineCount() > at + 1)
            po.DeleteLine(po.LineCount() - 1);
        // The unit comes before quantity and price, so that these two have the last word on the
        // line.
        if (HasValue(line->ItemUnit))
            po.SetLineUnit(at, ValueText(line->ItemUnit).trimmed());
        if (HasValue(line->Quantity))
            po.SetLineQuantity(at, line->Quantity.GetCurrency());
        if (HasValue(line->UnitPrice))
            po.SetLinePrice(at, line->UnitPrice.GetCurrency());
        EnterLineTerms(po, at, *line);
        EnterLineReserved(po, at, *line, 0);
        if (const int dept = MappedDepartmentID(line->DeptID))
            po.SetLineDeptID(at, dept);
        if (const int project = UsableProjectID(line->ProjectID))
            po.SetLineProjectID(at, project);
        // The line is tied to a requisition when the requisition and the sequence of its line are
        // both known; otherwise it stands alone.
        if (const int req = ResolvedID(line->ReqID, true); req > 0 && HasValue(line->REQSEQ))
            po.SetLineRequisition(at, req, line->REQSEQ.GetInteger());
    }
    if (TNvAssignField::IsPresent(doc.Description))
        po.SetDescription(ValueText(doc.Description));
    // As with invoices, the percentage is preferred and the amount is used just in its absence.
    if (HasValue(doc.CashDiscPC))
        po.SetCashDiscPC(ValueText(doc.CashDiscPC));
    else if (HasValue(doc.CashDiscount))
        po.SetCashDiscount(doc.CashDiscount.GetCurrency());
    // The freight account depends on a freight amount: a document with the account alone leaves
    // both as they are.
    if (HasValue(doc.Freight)) {
        po.SetFreight(doc.Freight.GetCurrency());
        if (!TNvAssignField::KeyText(doc.FreightAccntID).isEmpty())
            po.SetFreightAccnt(TNvAssignField::KeyText(doc.FreightAccntID));
    }
    if (!TNvAssignField::KeyText(doc.DPAccountID).isEmpty())
        po.SetDPAccount(TNvAssignField::KeyText(doc.DPAccountID));
    po.SaveOrder();
    // The saved id replaces the -1, both for the stamp below and for CompleteResult.
    const int id = po.Header().POID;
    doc.KeyProperty().SetValue(Variant(id));
    const int branch = DocumentBranchID();
    // Gives the order the sender's transaction, by which a later deletion finds it. Without a
    // known branch the stored one is kept.
    ExecSQLValues(SQL(), QStringLiteral("update PO set IMPORTEDTRANSACTIONID = ?, BRANCHCODEID = coalesce(?, BRANCHCODEID) where POID = ?"),
                  {doc.TransactionID.IsNull() ? VarNull() : doc.TransactionID.GetValue(), branch > 0 ? Variant(branch) : VarNull(), id});
}

void TNvPurchaseOrderModule::DeleteRecord()
{
    auto& doc = static_cast<TNvObjPurchaseOrder&>(Document());
    const int id = FindIDByTransactionID();
    // Read before the deletion, while the row can still supply the number.
    SetExchangedValue(doc.InvoiceNo, SelectValue(SQL(), QStringLiteral("select PONO from PO where POID = ?"), {id}));
    // The list works in the run's transaction and leaves its commit to the import.
    TdmPurchaseOrders list(nullptr, Context().Transaction, Context().UserID, Context().Database);
    list.ConnectDatabase();
    // The list is narrowed to this one order before DeleteOrder is called on it.
    TPurchaseOrderListFilter one;
    one.POID = id;
    list.ApplyFilter(one);
    // A false answer is turned into an exception, so the import does not take an order still in
    // place for a deleted one.
    if (!list.DeleteOrder(id))
        throw EDataModuleException(Format(ExchangeText::STR_NOT_FOUND.Text(), {QStringLiteral("Data")}));
}

// Reads the saved order back, so that values the data module worked out, such as taxes and the
// total, reach the result.
void TNvPurchaseOrderModule::CompleteResult()
{
    TNvDataModuleObject::CompleteResult();
    auto& result = static_cast<TNvObjPurchaseOrder&>(Result());
    TdmPurchaseOrder& po = *FOrder;
    const int id = Document().KeyProperty().GetValue().toInt();
    po.OpenOrder(id);
    const TPurchaseOrderHeader& h = po.Header();
    SetExchangedValue(result.KeyProperty(), id);
    SetExchangedValue(result.InvoiceNo, h.PONo);
    SetReference(result.VendorID, h.VendorID);
    result.InvoiceDate.SetDate(h.PODate);
    SetExchangedValue(result.InvoiceDate, result.InvoiceDate.GetValue());
    // An order without an expected date gets no such element in the result, just as the import
    // enters none.
    if (h.Expected > TDateTime()) {
        result.EstExpectedDate.SetDate(h.Expected);
        SetExchangedValue(result.EstExpectedDate, result.EstExpectedDate.GetValue());
    }
    SetExchangedValue(result.Description, OptionalText(h.Description));
    TNvObjectProperty* shipTo[] = {&result.Shipto1, &result.Shipto2, &result.Shipto3, &result.Shipto4, &result.Shipto5};
    for (int i = 0; i < 5; ++i)
        SetExchangedValue(*shipTo[i], OptionalText(h.ShipTo[size_t(i)]));
    SetReference(result.ShipVia, OptionalKey(h.ShipVia));
    SetReference(result.TermsID, OptionalKey(h.TermID));
    SetExchangedValue(result.FOB, OptionalText(h.FOB));
    SetExchangedValue(result.Closed, h.Closed);
    SetExchangedValue(result.Rate, MoneyValue(h.Rate));
    SetExchangedValue(result.PersonIsTaxable, h.VendorIsTaxable);
    SetExchangedValue(result.InclusiveTax, h.InclusiveTax);
    SetReference(result.Tax1ID, OptionalKey(h.Tax1ID));
    SetReference(result.Tax2ID, OptionalKey(h.Tax2ID));
    SetExchangedValue(result.Tax1Amount, MoneyValue(h.Tax1Amount));
    SetExchangedValue(result.Tax2Amount, MoneyValue(h.Tax2Amount));
    SetExchangedValue(result.CashDiscPC, OptionalText(h.CashDiscPC));
    SetExchangedValue(result.CashDiscount, MoneyValue(h.CashDiscount));
    SetExchangedValue(result.Freight, MoneyValue(h.Freight));
    // Accounts are optional here; an empty one is not looked up.
    if (!h.FreightAccnt.isEmpty())
        SetReference(result.FreightAccntID, h.FreightAccnt);
    SetExchangedValue(result.DP, MoneyValue(h.DP));
    if (!h.DPAccount.isEmpty())
        SetReference(result.DPAccountID, h.DPAccount);
    SetExchangedValue(result.InvoiceAmount, MoneyValue(h.POAmount));
    for (int i = 0; i < po.LineCount(); ++i) {
        const TPurchaseOrderLine& l = po.Line(i);
        auto* line = static_cast<TNvObjPurchaseOrderDet*>(result.Details.ObjectList.AddNew());
        line->PrepareXMLKeys();
        line->SetState(TNvCustomObjectTable::stInsert);
        SetExchangedValue(line->Seq, l.Seq);
        SetReference(line->ItemNo, l.ItemNo);
        SetExchangedValue(line->ItemOvDesc, OptionalText(l.Description));
        SetExchangedValue(line->Quantity, MoneyValue(l.Quantity));
        SetExchangedValue(line->ItemUnit, OptionalText(l.ItemUnit));
        SetExchangedValue(line->UnitRatio, MoneyValue(l.UnitRatio));
        SetExchangedValue(line->UnitPrice, MoneyValue(l.UnitPrice));
        SetExchangedValue(line->ItemDiscPC, OptionalText(l.DiscPC));
        SetExchangedValue(line->TaxCodes, OptionalText(l.TaxCodes));
        const auto reserved = line->ItemReservedFields();
        for (int k = 0; k < 10; ++k)
            if (reserved[size_t(k)])
                SetExchangedValue(*reserved[size_t(k)], OptionalText(l.Reserved[size_t(k)]));
        SetExchangedValue(line->TaxableAmount1, MoneyValue(l.TaxableAmount1));
        SetExchangedValue(line->TaxableAmount2, MoneyValue(l.TaxableAmount2));
        SetReference(line->DeptID, OptionalKey(l.DeptID));
        // A project for which IsProjectTypeOne holds is left off the line, as it is for
        // requisitions.
        if (l.ProjectID > 0 && !IsProjectTypeOne(SQL(), l.ProjectID))
            SetReference(line->ProjectID, l.ProjectID);
        // Received quantity and closed state describe the order's progress here; InsertRecord
        // enters neither of them.
        SetExchangedValue(line->QtyRecv, MoneyValue(l.QtyRecv));
        SetExchangedValue(line->Closed, l.Closed);
        // Requisition and sequence go out as a pair, matching what the import needs for its link.
        if (l.ReqID > 0) {
            SetReference(line->ReqID, l.ReqID);
            SetExchangedValue(line->REQSEQ, l.ReqSeq);
        }
    }
}

void RegisterPurchaseOrderModules() { RegisterModule<TNvPurchaseOrderModule, TNvObjPurchaseOrder>("TNvPurchaseOrderModule"); }

// ------------------------------------------------------------------ purchase requisitions

TNvPurchaseRequisitionModule::~TNvPurchaseRequisitionModule() = default;

const TNvClassInfo& TNvPurchaseRequisitionModule::ObjectClass() const { return TNvObjRequisition::ClassInfo(); }
QString TNvPurchaseRequisitionModule::KindName() const { return ExchangeText::STR_KIND_REQUISITION.Text(); }

// Opens the requisition named by the document's key, or a new one for -1, in a data module that
// this object owns.
void TNvPurchaseRequisitionModule::RetrieveRecord()
{
    TNvDataModuleObject::RetrieveRecord();
    FRequisition = std::make_unique<TDMRequisition>(nullptr, Context().UserID, Context().Transaction, Context().Database);
    FRequisition->IsRegisterEvent = false;
    FRequisition->ConnectDatabase();
    FRequisition->OpenRequisition(Document().KeyProperty().GetValue().toInt());
}

// The simplest of the inserts: there is no vendor, tax, rate or discount, so the header is number,
// date and description, followed by the lines.
void TNvPurchaseRequisitionModule::InsertRecord()
{
    // A requisition imported before is refused as every document is.
    PrepareInsert();
    auto& doc = static_cast<TNvObjRequisition&>(Document());
    doc.KeyProperty().SetValue(Variant(-1));
    RetrieveRecord();
    TDMRequisition& r = *FRequisition;
    if (HasValue(doc.InvoiceNo))
        r.CurrentNumber = doc.InvoiceNo.GetText().trimmed();
    if (HasValue(doc.InvoiceDate))
        r.SetReqDate(doc.InvoiceDate.GetDate());
    if (TNvAssignField::IsPresent(doc.Description))
        r.SetDescription(ValueText(doc.Description));
    for (int i = 1; i <= doc.Details.ObjectList.Count(); ++i) {
        auto* line = dynamic_cast<TNvObjRequisitionDet*>(doc.Details.ObjectList.GetItem(i));
        if (!line)
            continue;
        Assign().ResolveLookup(line->ItemNo);
        // The description is handed over with the item number, so a line may be described by text;
        // CompleteResult likewise allows for a line without an item.
        const int at = r.AppendLine(TNvAssignField::KeyText(line->ItemNo), ValueText(line->ItemOvDesc));
        if (HasValue(line->ItemUnit))
            r.SetLineUnit(at, ValueText(line->ItemUnit).trimmed());
        if (HasValue(line->Quantity))
            r.SetLineQuantity(at, line->Quantity.GetCurrency());
        if (HasValue(line->ReqDate))
            r.SetLineReqDate(at, line->ReqDate.GetDate());
        // Notes are entered whenever the document carries them.
        if (TNvAssignField::IsPresent(line->Notes))
            r.SetLineNotes(at, ValueText(line->Notes));
        EnterLineReserved(r, at, *line, 0);
        if (const int dept = MappedDepartmentID(line->DeptID))
            r.SetLineDeptID(at, dept);
        if (const int project = UsableProjectID(line->ProjectID))
            r.SetLineProjectID(at, project);
    }
    // Written in the run's transaction; the import commits it or undoes it.
    r.SaveData();
    // Taken after the save, when the header holds the new id in place of -1.
    const int id = r.Header().ReqID;
    doc.KeyProperty().SetValue(Variant(id));
    const int branch = DocumentBranchID();
    // The same stamp as for invoices and orders: FindIDByTransactionID depends on it when the
    // sender deletes the requisition.
    ExecSQLValues(SQL(), QStringLiteral("update REQUISITION set IMPORTEDTRANSACTIONID = ?, BRANCHCODEID = coalesce(?, BRANCHCODEID) "
                                        "where REQID = ?"),
                  {doc.TransactionID.IsNull() ? VarNull() : doc.TransactionID.GetValue(), branch > 0 ? Variant(branch) : VarNull(), id});
}

void TNvPurchaseRequisitionModule::DeleteRecord()
{
    auto& doc = static_cast<TNvObjRequisition&>(Document());
    const int id = FindIDByTransactionID();
    // The number is kept in the document before its row disappears.
    SetExchangedValue(doc.InvoiceNo, SelectValue(SQL(), QStringLiteral("select REQNO from REQUISITION where REQID = ?"), {id}));
    TdmRequisitions list(nullptr, Context().Transaction, Context().UserID, Context().Database);
    list.ConnectDatabase();
    // Here the id goes to the list without a filter before it; a refusal is raised as "not found".
    if (!list.DeleteRequisition(id))
        throw EDataModuleException(Format(ExchangeText::STR_NOT_FOUND.Text(), {QStringLiteral("Data")}));
}

// Opens the saved requisition again and copies it out, including quantities that arise from later
// documents.
void TNvPurchaseRequisitionModule::CompleteResult()
{
    TNvDataModuleObject::CompleteResult();
    auto& result = static_cast<TNvObjRequisition&>(Result());
    TDMRequisition& r = *FRequisition;
    const int id = Document().KeyProperty().GetValue().toInt();
    r.OpenRequisition(id);
    const TRequisitionHeader& h = r.Header();
    SetExchangedValue(result.KeyProperty(), id);
    SetExchangedValue(result.InvoiceNo, h.ReqNo);
    result.InvoiceDate.SetDate(h.ReqDate);
    SetExchangedValue(result.InvoiceDate, result.InvoiceDate.GetValue());
    SetExchangedValue(result.Description, OptionalText(h.Description));
    for (int i = 0; i < r.LineCount(); ++i) {
        const TRequisitionLine& l = r.Line(i);
        auto* line = static_cast<TNvObjRequisitionDet*>(result.Details.ObjectList.AddNew());
        line->PrepareXMLKeys();
        line->SetState(TNvCustomObjectTable::stInsert);
        SetExchangedValue(line->Seq, l.Seq);
        // Lines without an item are valid here, so the reference is left out instead of looking up
        // an empty number.
        if (!l.ItemNo.isEmpty())
            SetReference(line->ItemNo, l.ItemNo);
        SetExchangedValue(line->ItemOvDesc, OptionalText(l.Description));
        SetExchangedValue(line->Quantity, MoneyValue(l.Quantity));
        SetExchangedValue(line->ItemUnit, OptionalText(l.ItemUnit));
        SetExchangedValue(line->UnitRatio, MoneyValue(l.UnitRatio));
        // A line without a required date is exported without one.
        if (l.ReqDate > TDateTime()) {
            line->ReqDate.SetDate(l.ReqDate);
            SetExchangedValue(line->ReqDate, line->ReqDate.GetValue());
        }
        SetExchangedValue(line->Notes, OptionalText(l.Notes));
        const auto reserved = line->ItemReservedFields();
        for (int k = 0; k < 10; ++k)
            if (reserved[size_t(k)])
                SetExchangedValue(*reserved[size_t(k)], OptionalText(l.Reserved[size_t(k)]));
        SetReference(line->DeptID, OptionalKey(l.DeptID));
        if (l.ProjectID > 0 && !IsProjectTypeOne(SQL(), l.ProjectID))
            SetReference(line->ProjectID, l.ProjectID);
        // Ordered and received quantities come from the stored line; the import does not enter
        // them.
        SetExchangedValue(line->QtyOrder, MoneyValue(l.QtyOrdered));
        SetExchangedValue(line->QtyRecv, MoneyValue(l.QtyReceived));
    }
}

void RegisterPurchaseRequisitionModules()
{
    RegisterModule<TNvPurchaseRequisitionModule, TNvObjRequisition>("TNvPurchaseRequisitionModule");
}
