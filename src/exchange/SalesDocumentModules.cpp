/*
 * Moves customer invoices, delivery orders, sales orders and quotations between exchange objects
 * and the data modules that own their tables. InsertRecord opens a new document through
 * RetrieveRecord, enters header, lines and closing amounts, saves, and puts the new ID in the
 * document's key; CompleteResult reopens the record under that key and fills the result object
 * from it. The data module created by RetrieveRecord is shared by the line helpers, so it has to
 * exist before they run. FSources follows invoice lines copied from orders and deliveries until
 * unclaimed ones are dropped. Deletions find the record by transaction and go through the list
 * data modules.
 */
#include "exchange/SalesDocumentModules.h"
#include "exchange/ExchangeText.h"
#include "exchange/TradingLines.h"

#include "core/UtilityMasterRecord.h"
#include "core/UtilityQuery.h"
#include "model/objects/NvObjDetailItem.h"
#include "model/objects/NvObjSales.h"
#include "model/objects/NvObjSalesman.h"
#include "model/property/NvLookupProperty.h"
#include "model/table/NvCustomObject.h"
#include "sales/ARInvoiceDM.h"
#include "sales/QuotationDM.h"
#include "sales/SalesOrderDM.h"

#include "fb/IBSQL.h"
#include "rtl/Format.h"

#include <algorithm>

// Defaulted here, where the invoice data module's full type is included, because the pointer that
// owns it needs the complete type to destroy it.
TNvCustomSalesInvoiceModule::~TNvCustomSalesInvoiceModule() = default;

// Invoices and delivery orders share the table ARINV and are told apart by the DeliveryOrder
// column. The fragment starts with " and", so it can only follow a where clause that already holds
// a condition.
QString TNvCustomSalesInvoiceModule::GetKindCondition() const
{
    return IsDeliveryOrder() ? QStringLiteral(" and DeliveryOrder = 1") : QStringLiteral(" and DeliveryOrder = 0");
}

// Finds the ARINV row that belongs to the document's transaction and raises an exception when
// there is none, so callers can use the ID without testing it. If several rows match, the first
// one fetched is taken.
int TNvCustomSalesInvoiceModule::FindIDByTransactionID()
{
    const int transactionID = Document().TransactionID.GetInteger();
    // Deletions and updates search with SentTransactionCondition, which takes the transaction ID
    // twice: for transaction 812 both parameters are 812. Other states compare TRANSACTIONID
    // directly and bind it once.
    const bool sent =
        Document().GetState() == TNvCustomObjectTable::stDelete || Document().GetState() == TNvCustomObjectTable::stUpdate;
    // An invoice never stands for a delivery order of the same transaction, nor the reverse.
    TIBSQL& q = sent ? Query(QStringLiteral("select ARINVOICEID from ARINV where ") + SentTransactionCondition() + GetKindCondition(),
                             {transactionID, transactionID})
                     : Query(QStringLiteral("select ARINVOICEID from ARINV where TRANSACTIONID = ?") + GetKindCondition(), {transactionID});
    // The query is held by reference and outlives this method, so it is closed on both ways out,
    // before the exception as well as before the normal return.
    if (q.Eof()) {
        q.Close();
        throw EDataModuleException(Format(ExchangeText::STR_NOT_FOUND.Text(), {QStringLiteral("Data")}));
    }
    const int id = q.Fields(0).AsVariant().toInt();
    q.Close();
    return id;
}

// Creates the data module for the document's kind and opens the record named by the key property.
// A second call replaces the earlier data module, so references taken from FInvoice before it must
// not be used afterwards. The handlers are attached before the invoice is opened.
void TNvCustomSalesInvoiceModule::RetrieveRecord()
{
    TNvTxSNModule::RetrieveRecord();
    // The data module gets the run's own transaction, so what it writes stands or falls with the
    // rest of the import.
    FInvoice = std::make_unique<TdmARInvoice>(nullptr, IsDeliveryOrder(), Context().UserID, Context().Transaction, Context().Database);
    TdmARInvoice& inv = *FInvoice;
    inv.IsRegisterEvent = false;
    // Nobody is asked anything: the sender's clerk answered when the document was entered. A
    // tax invoice number another invoice here carries is kept as the sender gave it, as the
    // invoice module does when nobody can be asked. A question whose no gives the save up
    // (another number for one given here meanwhile, down payments used beyond what is left)
    // refuses the document with the question's own words.
    inv.OnConfirmNoSalesman = [](const QString&) { return true; };
    inv.OnConfirmOverLimit = [](const QString&) { return true; };
    inv.OnGetContinueTaxNoIsSame = [](const QString&) { return true; };
    // Answering no makes the save give up with EAbort, which carries no text for the user. The
    // reason is therefore left in FRefusal, where InsertRecord picks it up. The handlers capture
    // this module, which also owns the data module that calls them.
    inv.OnConfirmNumberChange = [this](const QString& taken, const QString&) {
        FRefusal = Format(ExchangeText::STR_NUMBER_TAKEN.Text(), {taken});
        return false;
    };
    inv.OnGetContinueOverDP = [this](const QString& question) {
        FRefusal = question;
        return false;
    };
    inv.ConnectDatabase();
    // The key is -1 when InsertRecord comes here for a new invoice, and a real ARINVOICEID when an
    // existing one is read.
    inv.OpenInvoice(Document().KeyProperty().GetValue().toInt());
}

// Enters the invoice in a fixed order: header, lines, removal of unclaimed source lines, down
// payments, then description, discount, freight and tax number. Since those last fields follow the
// lines, the sender's values are the last ones written before the save.
void TNvCustomSalesInvoiceModule::InsertRecord()
{
    PrepareInsert();
    auto& doc = static_cast<TNvObjCustomSalesInvoice&>(Document());
    // RetrieveRecord opens whatever the key names, so the key has to be -1 before the call. After
    // the save it is replaced by the real ID.
    doc.KeyProperty().SetValue(Variant(-1));
    RetrieveRecord();
    TdmARInvoice& inv = *FInvoice;
    const QString currency = ValueText(doc.CurrencyName);
    // The customer is looked up together with the document's currency. An absent or null mapping
    // sets no customer here and leaves the matter to the data module's own checks.
    if (const auto customer = MappedCustomer(doc.CustomerID, currency); customer && !customer->isNull())
        inv.SetCustomerID(customer->toInt());
    // The number is also used further down: when the save gives up without a recorded question,
    // the refusal names this entered number.
    if (HasValue(doc.InvoiceNo))
        inv.EnteredInvoiceNo = doc.InvoiceNo.GetText().trimmed();
    if (HasValue(doc.InvoiceDate))
        inv.SetInvoiceDate(doc.InvoiceDate.GetDate());
    if (TNvAssignField::IsPresent(doc.ARAccountID) && !TNvAssignField::KeyText(doc.ARAccountID).isEmpty())
        inv.SetARAccount(TNvAssignField::KeyText(doc.ARAccountID));
    // Two tests are used on purpose. IsPresent lets an empty field through, so a purchase order
    // number sent blank is entered as blank; HasValue skips a field without a value, which then
    // keeps what the data module has.
    if (TNvAssignField::IsPresent(doc.PurchaseOrderNo))
        inv.SetPurchaseOrderNo(ValueText(doc.PurchaseOrderNo));
    if (const auto warehouse = MappedWarehouse(doc.WarehouseID); warehouse && !warehouse->isNull())
        inv.SetWarehouseID(warehouse->toInt());
    if (TNvAssignField::IsPresent(doc.FOB))
        inv.SetFOB(ValueText(doc.FOB));
    // Shipment, terms and salesman this file lacks leave the invoice without them.
    if (const int shipVia = ResolvedID(doc.ShipVia, true))
        inv.SetShipVia(shipVia);
    if (const int terms = ResolvedID(doc.TermsID, true))
        inv.SetTermsID(terms);
    if (const int salesman = ResolvedID(doc.SalesmanID, true))
        inv.SetSalesmanID(salesman);
    TNvObjectProperty* shipTo[] = {&doc.ShipTo1, &doc.ShipTo2, &doc.ShipTo3, &doc.ShipTo4, &doc.ShipTo5};
    for (int i = 0; i < 5; ++i)
        if (TNvAssignField::IsPresent(*shipTo[i]))
            inv.SetShipTo(i, ValueText(*shipTo[i]));
    if (HasValue(doc.Rate))
        inv.SetRate(doc.Rate.GetCurrency());
    if (HasValue(doc.FiscalRate))
        inv.SetFiscalRate(doc.FiscalRate.GetCurrency());
    // Three cases are kept apart: a field not sent leaves the ship date alone, a field sent as
    // null switches it off with false and a default date, and a field with a date switches it on.
    // The tax date below follows the same pattern.
    if (TNvAssignField::IsPresent(doc.ShipDate))
        inv.SetShipDate(!doc.ShipDate.IsNull(), doc.ShipDate.IsNull() ? TDateTime() : doc.ShipDate.GetDate());
    if (HasValue(doc.PersonIsTaxable))
        inv.SetCustomerIsTaxable(doc.PersonIsTaxable.GetValue().toBool());
    if (HasValue(doc.InclusiveTax))
        inv.SetInclusiveTax(doc.InclusiveTax.GetValue().toBool());
    // Both taxes go in with one call as soon as either is present, so a document that sends just
    // one of them still determines the pair.
    if (TNvAssignField::IsPresent(doc.Tax1ID) || TNvAssignField::IsPresent(doc.Tax2ID))
        inv.SetTaxes(ResolvedID(doc.Tax1ID, false), ResolvedID(doc.Tax2ID, false));
    if (TNvAssignField::IsPresent(doc.TaxDate))
        inv.SetTaxDate(!doc.TaxDate.IsNull(), doc.TaxDate.IsNull() ? TDateTime() : doc.TaxDate.GetDate());
    if (TNvAssignField::IsPresent(doc.TaxFormCode))
        inv.SetTaxFormCode(ValueText(doc.TaxFormCode));

    // Without a grouping value from the sender the setting is put to 0 explicitly, before the
    // first line is added.
    inv.SetAutomaticInsertGrouping(HasValue(doc.InsertGrouping) ? int(doc.InsertGrouping.GetSmallint()) : 0);
    QStringList oldSeqs, newSeqs;
    int counter = 0;
    // The object list counts from 1 up to and including Count, unlike the data module's lines,
    // which count from 0. Entries of another class or in a state other than stInsert are passed
    // over.
    for (int i = 1; i <= doc.Details.ObjectList.Count(); ++i)
        if (auto* line = dynamic_cast<TNvObjSalesInvoiceDet*>(doc.Details.ObjectList.GetItem(i));
            line && line->GetState() == TNvCustomObjectTable::stInsert)
            InsertLine(*line, oldSeqs, newSeqs, counter);
    // Copying an order or delivery brings in all its lines, also those the sender did not bill. If
    // a copied order has five lines and the file claims two, the other three are deleted here.
    // This has to wait until the last line is entered, as a later one may still claim a copied
    // line.
    FSources.DropUntaken(inv.LineCount(), [&inv](int k) { inv.DeleteLine(k); });
    InsertDownPaymentLines();

    if (TNvAssignField::IsPresent(doc.Description))
        inv.SetDescription(ValueText(doc.Description));
    // A percentage text takes precedence over an amount. If the file holds both "5" as percentage
    // and 50 as amount, just the percentage is entered and the 50 is ignored.
    if (HasValue(doc.CashDiscPC))
        inv.SetCashDiscPC(ValueText(doc.CashDiscPC));
    else if (HasValue(doc.CashDiscount))
        inv.SetCashDiscount(doc.CashDiscount.GetCurrency());
    // The freight account travels with the amount: without a freight value the account is not
    // looked at.
    if (HasValue(doc.Freight))
        inv.SetFreight(doc.Freight.GetCurrency(), TNvAssignField::KeyText(doc.FreightAccntID));
    if (HasValue(doc.TaxFormNumber))
        inv.SetTaxFormNumber(ValueText(doc.TaxFormNumber));
    // Numbered, checked, its item history and journal written and posted, in the run's
    // transaction; a refusal leaves nothing of it.
    try {
        // The catch below translates EAbort alone. Other exceptions from the save leave this
        // method with their own message.
        inv.SaveInvoice(false);
    } catch (const EAbort&) {
        // Given up at a question: the numbering's own (another number for the sender's, which
        // this file has given meanwhile) when no other was asked.
        throw EDataModuleException(FRefusal.isEmpty() ? Format(ExchangeText::STR_NUMBER_TAKEN.Text(), {inv.EnteredInvoiceNo})
                                                      : FRefusal);
    }
    // The ID exists once the save is done. Storing it in the key is what lets CompleteResult
    // reopen this invoice.
    const int id = inv.Header().ARInvoiceID;
    doc.KeyProperty().SetValue(Variant(id));
    // The sender's transaction is noted on the saved row. A branch of 0 or less is bound as null,
    // and coalesce then keeps the branch the row already has; a branch of 3 overwrites it with 3.
    const int branch = DocumentBranchID();
    ExecSQLValues(SQL(), QStringLiteral("update ARINV set IMPORTEDTRANSACTIONID = ?, BRANCHCODEID = coalesce(?, BRANCHCODEID) "
                                        "where ARINVOICEID = ?"),
                  {doc.TransactionID.IsNull() ? VarNull() : doc.TransactionID.GetValue(), branch > 0 ? Variant(branch) : VarNull(), id});
}

int TNvCustomSalesInvoiceModule::TakeSourceLine(bool delivery, int sourceID, int seq, const QString& itemNo)
{
    TdmARInvoice& inv = *FInvoice;
    // Orders and deliveries have separate ID ranges that can overlap, so deliveries are keyed by
    // the negated ID: order 15 is 15 and delivery 15 is -15. Without the sign the two would be
    // taken for the same source.
    return FSources.Take(
        delivery ? -sourceID : sourceID,
        [&] {
            if (delivery)
                inv.CopyDeliveryOrder(sourceID);
            else
                inv.CopySalesOrder(sourceID);
        },
        [&] { return inv.LineCount(); },
        [&](int k) {
            const TARInvoiceLine& l = inv.Line(k);
            return (delivery ? l.DOID == sourceID && l.DOSeq == seq : l.SOID == sourceID && l.SOSeq == seq) &&
                   l.ItemNo.compare(itemNo, Qt::CaseInsensitive) == 0;
        },
        (delivery ? ExchangeText::STR_KIND_DELIVERY_ORDER : ExchangeText::STR_KIND_SALES_ORDER).Text() +
            QStringLiteral(" line %1 (%2)").arg(seq).arg(itemNo));
}

// Enters a line that bills a down payment instead of an item. The first such line turns the whole
// invoice into a down-payment invoice; after that lines are simply appended.
void TNvCustomSalesInvoiceModule::InsertDownPaymentInvoiceLine(TNvObjSalesInvoiceDet& line)
{
    TdmARInvoice& inv = *FInvoice;
    auto& doc = static_cast<TNvObjCustomSalesInvoice&>(Document());
    // The conversion is skipped when the header already has GetFromOther at 2, so the tax settings
    // are not entered again for each further line.
    if (inv.Header().GetFromOther != 2) {
        const TARInvoiceHeader& h = inv.Header();
        // Each setting comes from the document if it was sent, otherwise from the header as it
        // stands. The header already holds what the customer and the earlier steps have put there.
        inv.MakeDPInvoice(HasValue(doc.PersonIsTaxable) ? doc.PersonIsTaxable.GetValue().toBool() : h.CustomerIsTaxable,
                          TNvAssignField::IsPresent(doc.Tax1ID) ? ResolvedID(doc.Tax1ID, false) : h.Tax1ID,
                          TNvAssignField::IsPresent(doc.Tax2ID) ? ResolvedID(doc.Tax2ID, false) : h.Tax2ID,
                          HasValue(doc.InclusiveTax) ? doc.InclusiveTax.GetValue().toBool() : h.InclusiveTax);
    }
    // The order is optional: 0 means the down payment belongs to none, and no account is then
    // looked up.
    const int order = TNvAssignField::IsPresent(line.SOID) && !TNvAssignField::KeyText(line.SOID).isEmpty() ? ResolvedID(line.SOID, false) : 0;
    // The account comes from the order's own DPACCOUNT rather than from the file. Without an
    // order, an empty text is passed on.
    const QString account = order > 0 ? SelectValue(SQL(), QStringLiteral("select DPACCOUNT from SO where SOID = ?"), {order}).toString() : QString();
    // SelectValue works on the module's shared SQL object, so it is closed again before the data
    // module continues.
    SQL().Close();
    inv.AppendDPLine(HasValue(line.BrutoUnitPrice) ? line.BrutoUnitPrice.GetCurrency() : Currency(),
                     TNvAssignField::IsPresent(line.TaxCodes) ? ValueText(line.TaxCodes).trimmed() : QString(), account, order);
    // Reports the new line count to FSources, so that its view of the invoice keeps step with
    // lines that did not come from a copied document.
    FSources.Appended(inv.LineCount());
}

// Enters one line in one of three ways: claimed from a delivery, claimed from an order, or
// appended free by item. All three yield the index that the setters below work on, so the sender's
// unit, quantity, price and terms are entered over whatever a copied line brought with it.
void TNvCustomSalesInvoiceModule::InsertLine(TNvObjSalesInvoiceDet& line, QStringList&, QStringList&, int&)
{
    TdmARInvoice& inv = *FInvoice;
    // A down payment names no item of the file.
    if (TNvAssignField::KeyText(line.ItemNo) == QLatin1String("-1")) {
        InsertDownPaymentInvoiceLine(line);
        return;
    }
    // The lookup has to be resolved before the key text is read, since that text is then used both
    // to append a line and to recognise a copied one.
    Assign().ResolveLookup(line.ItemNo);
    const QString itemNo = TNvAssignField::KeyText(line.ItemNo);
    // A line billing a delivery or an order takes that document's line here, found by its number
    // and the sender's line number (a delivery before its order: the delivery's line names it).
    const int delivery = TNvAssignField::IsPresent(line.DeliveryID) && !TNvAssignField::KeyText(line.DeliveryID).isEmpty()
                             ? ResolvedID(line.DeliveryID, false) : 0;
    const int order = delivery == 0 && TNvAssignField::IsPresent(line.SOID) && !TNvAssignField::KeyText(line.SOID).isEmpty()
                          ? ResolvedID(line.SOID, false) : 0;
    int at = -1;
    // The two sources use different number fields: InvoiceOrderSeq holds the line number within
    // the delivery, OrderSeq the one within the order. CompleteResult fills them the same way, so
    // they must be changed together.
    if (delivery > 0)
        at = TakeSourceLine(true, delivery, HasValue(line.InvoiceOrderSeq) ? line.InvoiceOrderSeq.GetInteger() : 0, itemNo);
    else if (order > 0)
        at = TakeSourceLine(false, order, HasValue(line.OrderSeq) ? line.OrderSeq.GetInteger() : 0, itemNo);
    else {
        at = inv.AppendLine(itemNo);
        // The members a grouping item brings by itself travel as lines of their own: only the
        // imported line stays.
        while (inv.LineCount() > at + 1)
            inv.DeleteLine(inv.LineCount() - 1);
        // Reported after the surplus lines are gone, so that the count covers just the lines that
        // stay.
        FSources.Appended(inv.LineCount());
    }
    if (HasValue(line.ItemUnit))
        inv.SetLineUnit(at, ValueText(line.ItemUnit).trimmed());
    // A ratio of zero or less is not entered. The ratio follows the unit, so that the sender's
    // figure is the one left standing and not one that came with the unit.
    if (HasValue(line.UnitRatio) && line.UnitRatio.GetCurrency() > Currency()) {
        inv.SetIgnoreUpdateRatio(true);
        inv.SetLineUnitRatio(at, line.UnitRatio.GetCurrency());
    }
    EnterLineQuantityAndPrice(inv, at, line);
    EnterLineTerms(inv, at, line);
    EnterLineReserved(inv, at, line, 0);
    // A delivered line keeps the warehouse and the numbers its delivery took the goods with.
    if (delivery == 0 && inv.Line(at).ItemType == 0)
        if (const auto warehouse = MappedWarehouse(line.WarehouseID); warehouse && !warehouse->isNull())
            inv.SetLineWarehouseID(at, warehouse->toInt());
    // A result of 0 means no department could be mapped, and the line then keeps the one it has.
    if (const int dept = MappedDepartmentID(line.DeptID))
        inv.SetLineDeptID(at, dept);
    // A project that cannot take entries here leaves the line without one.
    if (const int project = UsableProjectID(line.ProjectID))
        inv.SetLineProjectID(at, project);
    // The numbers the line sells, as the clerk picks them from those in stock.
    std::vector<TARInvoiceSerial> serials;
    // A serial number sent without a quantity counts as one piece. The list counts from 1, like
    // the detail lines.
    for (int k = 1; k <= line.SerialNumbers.ObjectList.Count(); ++k)
        if (auto* sn = dynamic_cast<TNvObjSNDetail*>(line.SerialNumbers.ObjectList.GetItem(k)))
            serials.push_back({0, ValueText(sn->SerialNumber), HasValue(sn->Quantity) ? sn->Quantity.GetCurrency() : Currency(1)});
    // The numbers are handed over together in one call. If none were sent, the call is left out
    // and the line's own numbers are not touched.
    if (!serials.empty() && delivery == 0)
        inv.SetLineSerialNumbers(at, serials);
}

void TNvCustomSalesInvoiceModule::InsertDownPaymentLines()
{
    TdmARInvoice& inv = *FInvoice;
    auto& doc = static_cast<TNvObjCustomSalesInvoice&>(Document());
    // The down-payment invoices used, re-pointed by their numbers, each at the amount the
    // sender's invoice used of its line.
    std::vector<int> dpInvoices;
    // An invoice appears in the file once for each of its lines used, so IDs are gathered without
    // duplicates. This pass also resolves the references, which the matching below relies on.
    for (int i = 1; i <= doc.DetailsDP.ObjectList.Count(); ++i)
        if (auto* dp = dynamic_cast<TNvObjUsedDPDet*>(doc.DetailsDP.ObjectList.GetItem(i))) {
            const int id = ResolvedID(dp->DPID, false);
            if (id > 0 && std::find(dpInvoices.begin(), dpInvoices.end(), id) == dpInvoices.end())
                dpInvoices.push_back(id);
        }
    if (dpInvoices.empty())
        return;
    inv.UseDPInvoices(dpInvoices);
    // The marks run parallel to the data module's down-payment lines by index. Nothing may be
    // deleted until matching is finished, and the deletion at the end runs backwards so that the
    // remaining indexes still fit their marks.
    std::vector<bool> used(size_t(inv.DPUseCount()), false);
    for (int i = 1; i <= doc.DetailsDP.ObjectList.Count(); ++i) {
        auto* dp = dynamic_cast<TNvObjUsedDPDet*>(doc.DetailsDP.ObjectList.GetItem(i));
        if (!dp)
            continue;
        const int id = dp->DPID.IsNull() ? 0 : dp->DPID.GetValue().toInt();
        // Entries without a line number get 0, which matches the first line of that invoice not
        // yet claimed.
        const int seq = HasValue(dp->DPSeq) ? dp->DPSeq.GetInteger() : 0;
        int found = -1;
        // Lines already marked are skipped, so two entries for the same invoice cannot claim one
        // line. With no number on either entry, the first takes the first line and the second
        // takes the next.
        for (int k = 0; k < inv.DPUseCount() && found < 0; ++k)
            if (!used[size_t(k)] && inv.DPUse(k).DPID == id && (seq == 0 || inv.DPUse(k).DPSeq == seq))
                found = k;
        // An entry without a counterpart refuses the whole document; going on would use less down
        // payment than the sender's invoice did.
        if (found < 0)
            throw EDataModuleException(Format(ExchangeText::STR_NOT_FOUND.Text(), {QStringLiteral("Down Payment")}));
        used[size_t(found)] = true;
        // Without an amount in the file, the line keeps the amount it came in with.
        if (HasValue(dp->DownPayment))
            inv.SetDPUseAmount(found, dp->DownPayment.GetCurrency());
    }
    // The down-payment lines the sender's invoice did not use go.
    for (int k = inv.DPUseCount() - 1; k >= 0; --k)
        if (!used[size_t(k)])
            inv.DeleteDPUse(k);
}

// Deletes through the invoice list rather than with direct SQL, so the list's own handling
// applies. FindIDByTransactionID raises an exception first if the transaction has no record of
// this kind.
void TNvCustomSalesInvoiceModule::DeleteRecord()
{
    auto& doc = static_cast<TNvObjCustomSalesInvoice&>(Document());
    const int id = FindIDByTransactionID();
    TdmARInvoices list(nullptr, IsDeliveryOrder(), Context().UserID, Context().Transaction, Context().Database);
    list.IsRegisterEvent = false;
    list.ConnectDatabase();
    // The number is read into the document before the deletion, because the row can no longer be
    // asked for it afterwards.
    SetExchangedValue(doc.InvoiceNo, SelectValue(SQL(), QStringLiteral("select INVOICENO from ARINV where ARINVOICEID = ?"), {id}));
    if (!list.DeleteInvoice(id))
        throw EDataModuleException(Format(ExchangeText::STR_NOT_FOUND.Text(), {QStringLiteral("Data")}));
}

// Reads the invoice back after opening it afresh, so the result carries the number, tax amounts
// and totals as stored, not as sent. It needs FInvoice from RetrieveRecord and a real ID in the
// document's key.
void TNvCustomSalesInvoiceModule::CompleteResult()
{
    TNvTxSNModule::CompleteResult();
    auto& result = static_cast<TNvObjCustomSalesInvoice&>(Result());
    TdmARInvoice& inv = *FInvoice;
    const int id = Document().KeyProperty().GetValue().toInt();
    inv.OpenInvoice(id);
    const TARInvoiceHeader& h = inv.Header();
    const auto money = [](const Currency& c) { return Variant::fromValue(c); };
    // IDs of 0 or less mean "none" in the header and become null in the result. A second tax with
    // ID 0 is thus written as no tax, not as a reference to record 0.
    const auto optionalID = [](int v) { return v > 0 ? Variant(v) : VarNull(); };
    // Empty texts become null as well, so the result makes no difference between an empty text and
    // none.
    const auto text = [](const QString& s) { return s.isEmpty() ? VarNull() : Variant(s); };
    SetExchangedValue(result.KeyProperty(), id);
    SetExchangedValue(result.InvoiceNo, h.InvoiceNo);
    SetReference(result.CustomerID, h.CustomerID);
    // The date goes through the property's own setter first and is then read back, so that the
    // exchanged value has the form the property gives it.
    result.InvoiceDate.SetDate(h.InvoiceDate);
    SetExchangedValue(result.InvoiceDate, result.InvoiceDate.GetValue());
    SetReference(result.Tax1ID, optionalID(h.Tax1ID));
    SetReference(result.Tax2ID, optionalID(h.Tax2ID));
    SetExchangedValue(result.Tax1Code, text(h.Tax1Code));
    SetExchangedValue(result.Tax2Code, text(h.Tax2Code));
    SetExchangedValue(result.Tax1Rate, money(h.Tax1Rate));
    SetExchangedValue(result.Tax2Rate, money(h.Tax2Rate));
    SetExchangedValue(result.Tax1Amount, money(h.Tax1Amount));
    SetExchangedValue(result.Tax2Amount, money(h.Tax2Amount));
    SetExchangedValue(result.Rate, money(h.Rate));
    SetExchangedValue(result.InclusiveTax, h.InclusiveTax);
    SetExchangedValue(result.PersonIsTaxable, h.CustomerIsTaxable);
    SetExchangedValue(result.CashDiscount, money(h.CashDiscount));
    SetExchangedValue(result.CashDiscPC, text(h.CashDiscPC));
    SetExchangedValue(result.InvoiceAmount, money(h.InvoiceAmount));
    SetExchangedValue(result.Freight, money(h.Freight));
    // An empty account sets no reference at all; the receivable account further down is treated
    // alike.
    if (!h.FreightAccount.isEmpty())
        SetReference(result.FreightAccntID, h.FreightAccount);
    SetReference(result.TermsID, optionalID(h.TermsID));
    SetReference(result.ShipVia, optionalID(h.ShipVia));
    SetExchangedValue(result.FOB, text(h.FOB));
    SetExchangedValue(result.PurchaseOrderNo, text(h.PurchaseOrderNo));
    SetReference(result.WarehouseID, h.WarehouseID);
    SetExchangedValue(result.Description, text(h.Description));
    // The header keeps a flag beside the date. Without it a default date would be exported as if
    // it were a real ship date.
    if (h.HasShipDate) {
        result.ShipDate.SetDate(h.ShipDate);
        SetExchangedValue(result.ShipDate, result.ShipDate.GetValue());
    }
    SetExchangedValue(result.FiscalRate, money(h.FiscalRate));
    SetReference(result.SalesmanID, optionalID(h.SalesmanID));
    SetExchangedValue(result.Printed, h.Printed);
    TNvObjectProperty* shipTo[] = {&result.ShipTo1, &result.ShipTo2, &result.ShipTo3, &result.ShipTo4, &result.ShipTo5};
    for (int i = 0; i < 5; ++i)
        SetExchangedValue(*shipTo[i], text(h.ShipTo[i]));
    if (!h.ARAccount.isEmpty())
        SetReference(result.ARAccountID, h.ARAccount);
    SetExchangedValue(result.TaxFormNumber, text(h.TaxFormNumber));
    if (h.HasTaxDate) {
        result.TaxDate.SetDate(h.TaxDate);
        SetExchangedValue(result.TaxDate, result.TaxDate.GetValue());
    }
    SetExchangedValue(result.RoundedTax1Amount, money(h.RoundedTax1Amount));
    SetExchangedValue(result.RoundedTax2Amount, money(h.RoundedTax2Amount));
    SetExchangedValue(result.TaxFormCode, text(h.TaxFormCode));
    // The header knows the currency by a local ID. The name is what InsertRecord reads from a
    // document when it maps the customer, so the name is exported.
    SetExchangedValue(result.CurrencyName,
                      SelectValue(SQL(), QStringLiteral("select CURRENCYNAME from CURRENCY where CURRENCYID = ?"), {h.CurrencyID}));
    for (int i = 0; i < inv.LineCount(); ++i) {
        const TARInvoiceLine& l = inv.Line(i);
        auto* line = static_cast<TNvObjSalesInvoiceDet*>(result.Details.ObjectList.AddNew());
        line->PrepareXMLKeys();
        // The state matters to the reader of the file: InsertRecord enters lines in state stInsert
        // and passes over others.
        line->SetState(TNvCustomObjectTable::stInsert);
        SetExchangedValue(line->Seq, l.Seq);
        SetExchangedValue(line->GroupSeq, optionalID(l.GroupSeq));
        SetReference(line->ItemNo, l.ItemNo);
        SetExchangedValue(line->ItemOvDesc, text(l.Description));
        SetExchangedValue(line->Quantity, money(l.Quantity));
        SetExchangedValue(line->ItemUnit, text(l.ItemUnit));
        SetExchangedValue(line->UnitRatio, money(l.UnitRatio));
        SetExchangedValue(line->BrutoUnitPrice, money(l.BrutoUnitPrice));
        SetExchangedValue(line->UnitPrice, money(l.UnitPrice));
        SetExchangedValue(line->TaxCodes, text(l.TaxCodes));
        SetExchangedValue(line->ItemDiscPC, text(l.ItemDiscPC));
        // The array has ten slots, and a slot can be a null pointer where the line has no such
        // field, so each is tested before it is written.
        const auto reserved = line->ItemReservedFields();
        for (int k = 0; k < 10; ++k)
            if (reserved[size_t(k)])
                SetExchangedValue(*reserved[size_t(k)], text(l.Reserved[size_t(k)]));
        SetExchangedValue(line->TaxableAmount1, money(l.TaxableAmount1));
        SetExchangedValue(line->TaxableAmount2, money(l.TaxableAmount2));
        // A negative number means the line has no warehouse. Unlike the department and project
        // below, 0 is accepted and exported.
        const int warehouse = inv.LineWarehouse(i);
        if (warehouse >= 0)
            SetReference(line->WarehouseID, warehouse);
        if (l.DeptID > 0)
            SetReference(line->DeptID, l.DeptID);
        if (l.ProjectID > 0)
            SetReference(line->ProjectID, l.ProjectID);
        // The order's ID and line number go out as a pair, as do those of the delivery below.
        // Together with the item number they are what TakeSourceLine needs to find the line again.
        if (l.SOID > 0) {
            SetReference(line->SOID, l.SOID);
            SetExchangedValue(line->OrderSeq, l.SOSeq);
        }
        if (l.DOID > 0) {
            SetReference(line->DeliveryID, l.DOID);
            SetExchangedValue(line->InvoiceOrderSeq, l.DOSeq);
        }
        SetExchangedValue(line->QtyControl, money(l.QtyControl));
        // The numbers the line sells, as the data module holds them (those of a line billed
        // from a delivery travel with the delivery order).
        if (l.DOID <= 0)
            for (const TARInvoiceSerial& n : l.Serials) {
                auto* sn = static_cast<TNvObjSNDetail*>(line->SerialNumbers.ObjectList.AddNew());
                sn->PrepareXMLKeys();
                sn->SetState(TNvCustomObjectTable::stInsert);
                SetExchangedValue(sn->ItemNo, l.ItemNo);
                SetExchangedValue(sn->SerialNumber, n.SerialNumber);
                SetExchangedValue(sn->Quantity, money(n.Quantity));
                SetExchangedValue(sn->SNSign, false);
            }
    }
    // The invoice ID and line number written here are the pair InsertDownPaymentLines matches by,
    // and DownPayment is the amount it enters for the matched line.
    for (int i = 0; i < inv.DPUseCount(); ++i) {
        const TARInvoiceDPUse& u = inv.DPUse(i);
        auto* dp = static_cast<TNvObjUsedDPDet*>(result.DetailsDP.ObjectList.AddNew());
        dp->PrepareXMLKeys();
        dp->SetState(TNvCustomObjectTable::stInsert);
        SetReference(dp->ItemNo, u.ItemNo);
        SetExchangedValue(dp->ItemOvDesc, text(u.Description));
        SetExchangedValue(dp->DownPayment, money(u.BrutoUnitPrice));
        SetExchangedValue(dp->TaxCodes, text(u.TaxCodes));
        if (u.SOID > 0)
            SetReference(dp->SOID, u.SOID);
        SetReference(dp->DPID, u.DPID);
        SetExchangedValue(dp->DPSeq, u.DPSeq);
        SetExchangedValue(dp->InclusiveTax, u.InclusiveTax ? 1 : 0);
    }
}

const TNvClassInfo& TNvSalesInvoiceModule::ObjectClass() const { return TNvObjSalesInvoice::ClassInfo(); }
QString TNvSalesInvoiceModule::KindName() const { return ExchangeText::STR_KIND_SALES_INVOICE.Text(); }
const TNvClassInfo& TNvDeliveryOrderModule::ObjectClass() const { return TNvObjDeliveryOrder::ClassInfo(); }
QString TNvDeliveryOrderModule::KindName() const { return ExchangeText::STR_KIND_DELIVERY_ORDER.Text(); }

void RegisterSalesInvoiceModules()
{
    RegisterModule<TNvSalesInvoiceModule, TNvObjSalesInvoice>("TNvSalesInvoiceModule");
    RegisterModule<TNvDeliveryOrderModule, TNvObjDeliveryOrder>("TNvDeliveryOrderModule");
}

// ------------------------------------------------------------------ sales orders and quotations

TNvSalesDocumentModule::~TNvSalesDocumentModule() = default;

// Creates either the quotation or the order data module and keeps it through their common base.
// The casts back to the concrete type elsewhere rest on IsQuotation giving the same answer for the
// life of the module.
void TNvSalesDocumentModule::RetrieveRecord()
{
    TNvDataModuleObject::RetrieveRecord();
    if (IsQuotation()) {
        auto quotation = std::make_unique<TdmQuotation>(nullptr, Context().UserID, Context().Transaction, Context().Database);
        quotation->IsRegisterEvent = false;
        FDocumentDM = std::move(quotation);
    } else {
        auto order = std::make_unique<TdmSalesOrder>(nullptr, Context().UserID, Context().Transaction, Context().Database);
        order->IsRegisterEvent = false;
        FDocumentDM = std::move(order);
    }
    FDocumentDM->ConnectDatabase();
    FDocumentDM->Open(Document().KeyProperty().GetValue().toInt());
}

// Enters a sales order in the same manner as an invoice, but without source documents: each line
// is appended by its item. A quotation is refused before anything has been prepared or opened.
void TNvSalesDocumentModule::InsertRecord()
{
    // Quotations go out only.
    if (IsQuotation())
        throw EAssertionFailed(QStringLiteral("Assertion failure"));
    PrepareInsert();
    auto& doc = static_cast<TNvObjSalesOrder&>(Document());
    doc.KeyProperty().SetValue(Variant(-1));
    RetrieveRecord();
    // The cast holds because quotations were turned away above, so RetrieveRecord has created an
    // order data module.
    auto& so = static_cast<TdmSalesOrder&>(*FDocumentDM);
    if (const auto customer = MappedCustomer(doc.CustomerID, ValueText(doc.CurrencyName)); customer && !customer->isNull())
        so.SetCustomerID(customer->toInt());
    // Entered after the customer, so that the sender's rate is the one that stays.
    if (HasValue(doc.Rate))
        so.SetRate(doc.Rate.GetCurrency());
    if (HasValue(doc.InvoiceNo))
        so.EnteredNumber = doc.InvoiceNo.GetText().trimmed();
    if (HasValue(doc.InvoiceDate))
        so.SetDate(doc.InvoiceDate.GetDate());
    if (TNvAssignField::IsPresent(doc.PONo))
        so.SetPONo(ValueText(doc.PONo));
    // An expected date sent empty is skipped here, whereas an empty ship date on an invoice clears
    // that date.
    if (HasValue(doc.EstExpectedDate))
        so.SetEstShipDate(doc.EstExpectedDate.GetDate());
    TNvObjectProperty* shipTo[] = {&doc.Shipto1, &doc.Shipto2, &doc.Shipto3, &doc.Shipto4, &doc.Shipto5};
    for (int i = 0; i < 5; ++i)
        if (TNvAssignField::IsPresent(*shipTo[i]))
            so.SetShipTo(i, ValueText(*shipTo[i]));
    if (const int shipVia = ResolvedID(doc.ShipVia, true))
        so.SetShipVia(shipVia);
    if (const int terms = ResolvedID(doc.TermsID, true))
        so.SetTerms(terms);
    if (TNvAssignField::IsPresent(doc.FOB))
        so.SetFOB(ValueText(doc.FOB));
    if (HasValue(doc.PersonIsTaxable))
        so.SetCustomerIsTaxable(doc.PersonIsTaxable.GetValue().toBool());
    if (HasValue(doc.InclusiveTax))
        so.SetInclusiveTax(doc.InclusiveTax.GetValue().toBool());
    if (const int salesman = ResolvedID(doc.SalesmanID, true))
        so.SetSalesmanID(salesman);
    for (int i = 1; i <= doc.Details.ObjectList.Count(); ++i)
        if (auto* line = dynamic_cast<TNvObjSalesOrderDet*>(doc.Details.ObjectList.GetItem(i));
            line && line->GetState() == TNvCustomObjectTable::stInsert)
            InsertLine(*line);
    if (TNvAssignField::IsPresent(doc.Description))
        so.SetDescription(ValueText(doc.Description));
    if (HasValue(doc.CashDiscPC))
        so.SetCashDiscPC(ValueText(doc.CashDiscPC));
    else if (HasValue(doc.CashDiscount))
        so.SetCashDiscount(doc.CashDiscount.GetCurrency());
    // The account is considered only when there is an amount, and an empty account leaves the
    // order's own in place. The down payment below follows the same rule.
    if (HasValue(doc.Freight)) {
        so.SetFreight(doc.Freight.GetCurrency());
        if (!TNvAssignField::KeyText(doc.FreightAccntID).isEmpty())
            so.SetFreightAccount(TNvAssignField::KeyText(doc.FreightAccntID));
    }
    if (HasValue(doc.DP)) {
        so.SetDP(doc.DP.GetCurrency());
        if (!TNvAssignField::KeyText(doc.DPAccountID).isEmpty())
            so.SetDPAccount(TNvAssignField::KeyText(doc.DPAccountID));
    }
    // Closing comes after all other entries and works in one direction: a value of false or a
    // missing field makes no call.
    if (HasValue(doc.Closed) && doc.Closed.GetValue().toBool())
        so.SetClosed(true);
    so.Save();
    // The saved order's ID takes the place of -1 in the key, which CompleteResult uses to open the
    // order again.
    const int id = so.Header().ID;
    doc.KeyProperty().SetValue(Variant(id));
    // With no usable branch, null is bound and coalesce leaves the row's branch as it is.
    const int branch = DocumentBranchID();
    ExecSQLValues(SQL(), QStringLiteral("update SO set IMPORTEDTRANSACTIONID = ?, BRANCHCODEID = coalesce(?, BRANCHCODEID) where SOID = ?"),
                  {doc.TransactionID.IsNull() ? VarNull() : doc.TransactionID.GetValue(), branch > 0 ? Variant(branch) : VarNull(), id});
}

// Appends the item and enters the sender's values over what the item brings. Unit, quantity and
// price go in that order, so the sender's price is written after the two values it may depend on.
void TNvSalesDocumentModule::InsertLine(TNvObjDetailItemInvoice& line)
{
    TdmSalesDocument& so = *FDocumentDM;
    Assign().ResolveLookup(line.ItemNo);
    // This index serves all the setters below. It stays valid because surplus lines are deleted
    // from the end and never before it.
    const int at = so.AppendLine(TNvAssignField::KeyText(line.ItemNo));
    // The members a grouping item brings by itself travel as lines of their own: only the
    // imported line stays.
    while (so.LineCount() > at + 1)
        so.DeleteLine(so.LineCount() - 1);
    if (HasValue(line.ItemUnit))
        so.SetLineUnit(at, ValueText(line.ItemUnit).trimmed());
    if (HasValue(line.Quantity))
        so.SetLineQuantity(at, line.Quantity.GetCurrency());
    if (HasValue(line.UnitPrice))
        so.SetLinePrice(at, line.UnitPrice.GetCurrency());
    EnterLineTerms(so, at, line);
    EnterLineReserved(so, at, line, 0);
    // The order line takes a department by number, while the mapping gives a local ID, so the
    // number is read from DEPARTMENT first.
    if (const int dept = MappedDepartmentID(line.DeptID))
        so.SetLineDeptNo(at, SelectText(SQL(), QStringLiteral("select DEPTNO from DEPARTMENT where DEPTID = ?"), {dept}));
    // The project check serves here as a test alone: the line is given the project's key text, not
    // the ID that comes back.
    if (UsableProjectID(line.ProjectID) > 0)
        so.SetLineProjectNo(at, TNvAssignField::KeyText(line.ProjectID));
}

// Mirrors the invoice deletion for orders, and refuses quotations just as InsertRecord does.
void TNvSalesDocumentModule::DeleteRecord()
{
    if (IsQuotation())
        throw EAssertionFailed(QStringLiteral("Assertion failure"));
    auto& doc = static_cast<TNvObjSalesOrder&>(Document());
    const int id = FindIDByTransactionID();
    // Read while the order still exists, so the document can name what was deleted.
    SetExchangedValue(doc.InvoiceNo, SelectValue(SQL(), QStringLiteral("select SONO from SO where SOID = ?"), {id}));
    TdmSalesOrders list(nullptr, Context().Transaction, Context().UserID, Context().Database);
    list.SilentDelete = true;
    list.ConnectDatabase();
    // The import's transaction is the engine's to commit.
    if (!list.DeleteOrder(id, false))
        throw EDataModuleException(Format(ExchangeText::STR_NOT_FOUND.Text(), {QStringLiteral("Data")}));
}

// Opens the saved document again and fills the result in three parts: the header fields both kinds
// share, the fields of the particular kind, then the lines.
void TNvSalesDocumentModule::CompleteResult()
{
    TNvDataModuleObject::CompleteResult();
    TdmSalesDocument& dm = *FDocumentDM;
    const int id = Document().KeyProperty().GetValue().toInt();
    dm.Open(id);
    const TSalesDocumentHeader& h = dm.Header();
    const auto money = [](const Currency& c) { return Variant::fromValue(c); };
    const auto optionalID = [](int v) { return v > 0 ? Variant(v) : VarNull(); };
    const auto text = [](const QString& s) { return s.isEmpty() ? VarNull() : Variant(s); };
    // Orders and quotations are both reached through this common type, so the fields set through
    // it need no distinction of kind.
    auto& result = static_cast<TNvObjOrder&>(Result());
    SetExchangedValue(result.KeyProperty(), id);
    SetExchangedValue(result.InvoiceNo, h.Number);
    result.InvoiceDate.SetDate(h.Date);
    SetExchangedValue(result.InvoiceDate, result.InvoiceDate.GetValue());
    SetExchangedValue(result.Rate, money(h.Rate));
    SetExchangedValue(result.Description, text(h.Description));
    TNvObjectProperty* shipTo[] = {&result.Shipto1, &result.Shipto2, &result.Shipto3, &result.Shipto4, &result.Shipto5};
    for (int i = 0; i < 5; ++i)
        SetExchangedValue(*shipTo[i], text(h.ShipTo[i]));
    SetExchangedValue(result.Closed, h.Closed);
    SetExchangedValue(result.InvoiceAmount, money(h.Total));
    SetExchangedValue(result.CashDiscount, money(h.CashDiscount));
    SetExchangedValue(result.CashDiscPC, text(h.CashDiscPC));
    SetReference(result.Tax1ID, optionalID(h.Tax1ID));
    SetReference(result.Tax2ID, optionalID(h.Tax2ID));
    SetExchangedValue(result.Tax1Rate, money(h.Tax1Rate));
    SetExchangedValue(result.Tax2Rate, money(h.Tax2Rate));
    SetExchangedValue(result.Tax1Code, text(h.Tax1Code));
    SetExchangedValue(result.Tax2Code, text(h.Tax2Code));
    SetExchangedValue(result.Tax1Amount, money(h.Tax1Amount));
    SetExchangedValue(result.Tax2Amount, money(h.Tax2Amount));
    SetExchangedValue(result.Freight, money(h.Freight));
    SetExchangedValue(result.InclusiveTax, h.InclusiveTax);
    SetExchangedValue(result.PersonIsTaxable, h.CustomerIsTaxable);
    const Variant currency =
        SelectValue(SQL(), QStringLiteral("select CURRENCYNAME from CURRENCY where CURRENCYID = ?"), {h.CurrencyID});
    // Customer, salesman and currency name appear in both branches because they are reached
    // through the concrete types, not through the common one.
    if (IsQuotation()) {
        auto& q = static_cast<TNvObjQuotation&>(Result());
        SetReference(q.CustomerID, h.CustomerID);
        SetReference(q.SalesmanID, optionalID(h.SalesmanID));
        SetExchangedValue(q.Notes, text(static_cast<TdmQuotation&>(dm).Notes()));
        SetExchangedValue(q.CurrencyName, currency);
    } else {
        auto& so = static_cast<TdmSalesOrder&>(dm);
        auto& o = static_cast<TNvObjSalesOrder&>(Result());
        SetReference(o.CustomerID, h.CustomerID);
        SetReference(o.SalesmanID, optionalID(h.SalesmanID));
        SetExchangedValue(o.CurrencyName, currency);
        SetExchangedValue(o.PONo, text(so.PONo()));
        // A date equal to the default TDateTime stands for no date and is left out.
        if (so.EstShipDate() > TDateTime()) {
            o.EstExpectedDate.SetDate(so.EstShipDate());
            SetExchangedValue(o.EstExpectedDate, o.EstExpectedDate.GetValue());
        }
        SetReference(o.ShipVia, optionalID(so.ShipVia()));
        SetExchangedValue(o.FOB, text(so.FOB()));
        SetReference(o.TermsID, optionalID(so.Terms()));
        SetExchangedValue(o.DP, money(so.DP()));
        if (!so.DPAccount().isEmpty())
            SetReference(o.DPAccountID, so.DPAccount());
        if (!so.FreightAccount().isEmpty())
            SetReference(o.FreightAccntID, so.FreightAccount());
    }
    for (int i = 0; i < dm.LineCount(); ++i) {
        const TSalesDocumentLine& l = dm.Line(i);
        // The detail list belongs to the common master-detail type and creates lines of the class
        // that suits the document. Both kinds of line are handled through their shared base here.
        auto& details = static_cast<TNvObjectMasterDetail&>(Result()).Details;
        auto* line = static_cast<TNvObjDetailItemInvoice*>(details.ObjectList.AddNew());
        line->PrepareXMLKeys();
        line->SetState(TNvCustomObjectTable::stInsert);
        SetExchangedValue(line->Seq, l.Seq);
        SetReference(line->ItemNo, l.ItemNo);
        SetExchangedValue(line->ItemOvDesc, text(l.Description));
        SetExchangedValue(line->Quantity, money(l.Quantity));
        SetExchangedValue(line->UnitPrice, money(l.UnitPrice));
        SetExchangedValue(line->ItemDiscPC, text(l.DiscPC));
        SetExchangedValue(line->ItemUnit, text(l.ItemUnit));
        SetExchangedValue(line->UnitRatio, money(l.UnitRatio));
        SetExchangedValue(line->TaxCodes, text(l.TaxCodes));
        const auto reserved = line->ItemReservedFields();
        for (int k = 0; k < 10; ++k)
            if (reserved[size_t(k)])
                SetExchangedValue(*reserved[size_t(k)], text(l.Reserved[k]));
        SetExchangedValue(line->TaxableAmount1, money(l.TaxableAmount1));
        SetExchangedValue(line->TaxableAmount2, money(l.TaxableAmount2));
        SetReference(line->DeptID, optionalID(l.DeptID));
        // A project for which IsProjectTypeOne answers true is left out of the result, and the
        // line then goes without a project.
        if (l.ProjectID > 0 && !IsProjectTypeOne(SQL(), l.ProjectID))
            SetReference(line->ProjectID, l.ProjectID);
        SetExchangedValue(line->GroupSeq, optionalID(l.GroupSeq));
        // The shipped quantity and closed flag are reached through the concrete line types, so the
        // line's class is tested. A line of neither class simply goes without them.
        if (auto* o = dynamic_cast<TNvObjSalesOrderDet*>(line)) {
            SetExchangedValue(o->QtyShipped, money(l.Taken));
            SetExchangedValue(o->Closed, l.Closed);
        } else if (auto* q = dynamic_cast<TNvObjQuotationDet*>(line)) {
            SetExchangedValue(q->QtyShipped, money(l.Taken));
            SetExchangedValue(q->Closed, l.Closed);
        }
    }
}

const TNvClassInfo& TNvSalesOrderModule::ObjectClass() const { return TNvObjSalesOrder::ClassInfo(); }
QString TNvSalesOrderModule::KindName() const { return ExchangeText::STR_KIND_SALES_ORDER.Text(); }
const TNvClassInfo& TNvSalesQuotationModule::ObjectClass() const { return TNvObjQuotation::ClassInfo(); }
QString TNvSalesQuotationModule::KindName() const { return ExchangeText::STR_KIND_QUOTATION.Text(); }

void RegisterSalesOrderModules() { RegisterModule<TNvSalesOrderModule, TNvObjSalesOrder>("TNvSalesOrderModule"); }

// The quotation module is registered for reading quotations out; one that arrives for entry or
// deletion ends in the assertions above.
void RegisterSalesQuotationModules() { RegisterModule<TNvSalesQuotationModule, TNvObjQuotation>("TNvSalesQuotationModule"); }
