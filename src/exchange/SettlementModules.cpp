/*
 * Takes customer receipts and vendor payments from exchanged documents into their data modules,
 * and reads stored ones back into result documents. For an insert, InsertRecord opens a blank
 * record through RetrieveRecord, sets the header, enters each allocation through InsertLine and
 * EnterAllocation, saves, and then marks the row with the sender's transaction ID and branch. A
 * deletion finds the record by that transaction ID, and CompleteResult reopens a record by its ID
 * to fill the result. The two sides share the allocation code as templates, with small overloads
 * where their data modules differ. FReceipt and FPayment are made by RetrieveRecord, so the other
 * steps rely on it having run.
 */
#include "exchange/SettlementModules.h"
#include "exchange/ExchangeText.h"

#include "core/UtilityMasterRecord.h"
#include "core/UtilityQuery.h"
#include "model/objects/NvObjSettlement.h"
#include "model/property/NvLookupProperty.h"
#include "model/table/NvCustomObject.h"
#include "purchase/APChequeDM.h"
#include "sales/ARPaymentDM.h"

#include "core/PaymentDocument.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"

#include <functional>
#include <optional>
#include <vector>

// ------------------------------------------------------------------ what both sides share

namespace {

// The discount rows of an allocation as the data module takes them; departments through the
// preferences, projects as the side takes them.
std::vector<TARPaymentDiscount> DocumentDiscounts(TNvCustomObjInvoiceReceipt& line,
                                                  const std::function<std::optional<Variant>(TNvLookupProperty&)>& department,
                                                  const std::function<int(TNvLookupProperty&)>& project)
{
    // The order of the document is kept. Entries of another type, or in a state other than
    // stInsert, are left out, and the result may be empty.
    std::vector<TARPaymentDiscount> discounts;
    for (int k = 1; k <= line.DiscDetails.ObjectList.Count(); ++k) {
        auto* d = dynamic_cast<TNvCustomObjInvoiceDiscount*>(line.DiscDetails.ObjectList.GetItem(k));
        if (!d || d->GetState() != TNvCustomObjectTable::stInsert)
            continue;
        TARPaymentDiscount row;
        row.Account = TNvAssignField::KeyText(d->DiscAccountID);
        // A discount row without an amount is still passed on, with an amount of zero.
        row.Amount = HasValue(d->Discount) ? d->Discount.GetCurrency() : Currency();
        if (const auto dept = department(d->DepartmentID); dept && !dept->isNull())
            row.DeptID = dept->toInt();
        row.ProjectID = project(d->ProjectID);
        discounts.push_back(row);
    }
    return discounts;
}

// Where the sides differ: the invoice an allocation pays and how a fiscal rate is stated.
int InvoiceOf(const TARInvoicePayment& a) { return a.ARInvoiceID; }
// The overloads let the shared templates ask for the invoice ID without knowing which side they
// serve.
int InvoiceOf(const TAPChequeAllocation& a) { return a.APInvoiceID; }
// The receipt module sets the withholding type and the fiscal rate in one call, so the type the
// allocation already has is handed back unchanged. The payment overload below needs just the rate
// and ignores the allocation.
void SetFiscalRate(TdmARPayment& r, int invoiceID, const TARInvoicePayment& a, Currency rate)
{
    r.SetInvoicePPh23Info(invoiceID, a.PPh23Type, rate);
}
void SetFiscalRate(TdmAPCheque& p, int invoiceID, const TAPChequeAllocation&, Currency rate) { p.SetInvoicePPh23FiscalRate(invoiceID, rate); }

// Gives a pointer into the data module's own allocations, or null when the invoice has none, so
// callers must test it before use.
template <class TData> auto FindAllocation(TData& data, int invoiceID) -> decltype(&data.Allocations().front())
{
    for (const auto& a : data.Allocations())
        if (InvoiceOf(a) == invoiceID)
            return &a;
    return nullptr;
}

} // namespace

// Enters one line of the document as the allocation to an invoice already located. The caller
// supplies how discount projects are looked up, as receipts and payments differ there, while
// departments go through MappedDepartment on both sides.
template <class TData>
void TNvSettlementModule::EnterAllocation(TData& data, int invoiceID, TNvCustomObjInvoiceReceipt& line,
                                          const std::function<int(TNvLookupProperty&)>& discountProject)
{
    const Currency payment = HasValue(line.PaymentAmount) ? line.PaymentAmount.GetCurrency() : Currency();
    const Currency pph23 = HasValue(line.TaxPPH23Amount) ? line.TaxPPH23Amount.GetCurrency() : Currency();
    // As the clerk enters it: the discounts, the amount before withholding, then the withholding.
    // Each goes through the module's checks ("Payment exceeds amount due").
    const auto discounts = DocumentDiscounts(
        line, [this](TNvLookupProperty& d) { return MappedDepartment(d); }, discountProject);
    if (!discounts.empty())
        data.SetInvoiceDiscounts(invoiceID, discounts);
    // The document states the payment net of withholding and the module wants it before. A payment
    // of 980 with 20 withheld is entered as 1000, and the withholding follows as its own entry.
    data.SetInvoicePayment(invoiceID, payment + pph23);
    // Without a tax that resolves to an ID here, the entry ends, and the withholding number,
    // amount and fiscal rate are not entered.
    const int tax = ResolvedID(line.TaxPPH23ID, false);
    if (tax <= 0)
        return;
    data.SetInvoicePPh23(invoiceID, tax, ValueText(line.TaxPPH23Number));
    // Looked up after the tax is entered, so that the comparison sees the amount the module now
    // holds. The document's amount is set just where the two differ: with 20 on both sides nothing
    // is sent, with 20 against 19 the document's figure replaces the module's.
    const auto* a = FindAllocation(data, invoiceID);
    if (a && a->PPh23Amount != pph23)
        data.SetInvoicePPh23Amount(invoiceID, pph23);
    if (a && HasValue(line.TaxPPH23FiscalRate))
        SetFiscalRate(data, invoiceID, *a, line.TaxPPH23FiscalRate.GetCurrency());
}

// Fills the header fields that receipts and payments have in common. The party, the project and
// the fields of one side alone are added by each CompleteResult after this call.
void TNvSettlementModule::ReadOutHeader(TNvCustomObjPaymentReceipt& result, int id, const TPaymentHeaderBase& h)
{
    SetExchangedValue(result.KeyProperty(), id);
    SetExchangedValue(result.ChequeNo, OptionalText(h.ChequeNo));
    // A record without a bank account leaves the reference untouched instead of writing an empty
    // one.
    if (!h.BankAccount.isEmpty())
        SetReference(result.BankAccountID, h.BankAccount);
    // The property turns the date into its own value first, and that value is then handed to
    // SetExchangedValue like the other fields. The payment date below goes the same way.
    result.ChequeDate.SetDate(h.ChequeDate);
    SetExchangedValue(result.ChequeDate, result.ChequeDate.GetValue());
    result.InvoiceDate.SetDate(h.PaymentDate);
    SetExchangedValue(result.InvoiceDate, result.InvoiceDate.GetValue());
    SetExchangedValue(result.Rate, MoneyValue(h.Rate));
    SetExchangedValue(result.FiscalPmt, h.FiscalPayment ? 1 : 0);
    SetExchangedValue(result.InvoiceNo, h.SequenceNo);
    SetExchangedValue(result.Void, h.Void ? 1 : 0);
    SetExchangedValue(result.Description, OptionalText(h.Description));
    SetReference(result.DeptID, OptionalKey(h.DeptID));
}

// Adds one line for each allocation, with its discounts beneath it. The line and discount types
// are given by the caller, because AddNew returns a general object that is cast without a check:
// they must match what the details list creates.
template <class TLine, class TDiscount, class TAllocation>
void TNvSettlementModule::ReadOutAllocations(TNvObjDetailsTable& details, const std::vector<TAllocation>& allocations)
{
    for (const TAllocation& a : allocations) {
        auto* line = static_cast<TLine*>(details.ObjectList.AddNew());
        line->PrepareXMLKeys();
        // This is the state InsertRecord looks for in a line, and DocumentDiscounts in a discount,
        // before taking it.
        line->SetState(TNvCustomObjectTable::stInsert);
        SetExchangedValue(line->Seq, a.Seq);
        SetReference(line->InvoiceID, InvoiceOf(a));
        SetExchangedValue(line->PaymentAmount, MoneyValue(a.PaymentAmount));
        SetExchangedValue(line->DiscTakenAmount, MoneyValue(a.Discount()));
        SetReference(line->TaxPPH23ID, OptionalKey(a.TaxPPh23));
        SetExchangedValue(line->TaxPPH23Amount, MoneyValue(a.PPh23Amount));
        SetExchangedValue(line->TaxPPH23Rate, MoneyValue(a.PPh23Rate));
        SetExchangedValue(line->TaxPPH23FiscalRate, MoneyValue(a.FiscalRate));
        SetExchangedValue(line->TaxPPH23Number, OptionalText(a.PPh23Number));
        // Discounts are numbered afresh within each allocation: three on the first line get 1, 2
        // and 3, and the next line starts at 1 again.
        int seq = 0;
        for (const TARPaymentDiscount& d : a.Discounts) {
            auto* disc = static_cast<TDiscount*>(line->DiscDetails.ObjectList.AddNew());
            disc->PrepareXMLKeys();
            disc->SetState(TNvCustomObjectTable::stInsert);
            SetExchangedValue(disc->Seq, ++seq);
            SetReference(disc->DiscAccountID, d.Account);
            SetExchangedValue(disc->Discount, MoneyValue(d.Amount));
            SetReference(disc->DepartmentID, OptionalKey(d.DeptID));
            SetReference(disc->ProjectID, OptionalKey(d.ProjectID));
        }
    }
}

// ------------------------------------------------------------------ customer receipts

TNvCustomerReceiptModule::~TNvCustomerReceiptModule() = default;

const TNvClassInfo& TNvCustomerReceiptModule::ObjectClass() const { return TNvObjCustomerReceipt::ClassInfo(); }
QString TNvCustomerReceiptModule::KindName() const { return ExchangeText::STR_KIND_CUSTOMER_RECEIPT.Text(); }

// Makes a new data module each time, replacing the one before, on the exchange's own connection
// and transaction, so its work stands or falls with the run. The document's key decides what is
// opened: InsertRecord sets -1 and gets a blank receipt, DeleteRecord sets the ID it found.
void TNvCustomerReceiptModule::RetrieveRecord()
{
    TNvDataModuleObject::RetrieveRecord();
    FReceipt = std::make_unique<TdmARPayment>(nullptr, Context().Database, Context().Transaction, -1, Context().UserID);
    FReceipt->IsRegisterEvent = false;
    // The receipt's number is the sender's, whatever the bank account's numbering gives here.
    FReceipt->UseBankNumbering = false;
    FReceipt->OpenData();
    const int id = Document().KeyProperty().GetValue().toInt();
    if (id > 0)
        FReceipt->OpenPayment(id);
}

// Finds the invoice among those the receipt lists as open. A missing reference and an invoice that
// is not in the list raise different errors, so the sender can tell them apart. The line itself is
// not needed here, unlike on the payment side.
int TNvCustomerReceiptModule::LocateInvoiceRow(TNvCustomObjInvoiceReceipt&, TNvLookupProperty& invoice)
{
    if (!TNvAssignField::IsPresent(invoice) || TNvAssignField::KeyText(invoice).isEmpty())
        throw EDataModuleException(ExchangeText::STR_INVOICE_NOT_SUPPLIED.Text());
    const int id = ResolvedID(invoice, true);
    // Resolving the reference is not enough: an invoice known here but absent from the open list
    // is refused as not found.
    for (const TAROpenInvoice& open : FReceipt->OpenInvoices())
        if (id > 0 && open.ARInvoiceID == id)
            return id;
    throw EDataModuleException(ExchangeText::STR_INVOICE_NOT_FOUND.Text());
}

// The invoice is located before anything is entered, so a bad reference leaves no partial
// allocation. Discount projects go through UsableProjectID, as the header's project does.
void TNvCustomerReceiptModule::InsertLine(TNvCustomObjInvoiceReceipt& line, TNvLookupProperty& invoice)
{
    const int id = LocateInvoiceRow(line, invoice);
    EnterAllocation(*FReceipt, id, line, [this](TNvLookupProperty& p) { return UsableProjectID(p); });
}

void TNvCustomerReceiptModule::InsertRecord()
{
    // A receipt keeps its branch in its transaction history row: the refusal of a receipt
    // imported before looks there.
    PrepareInsert(false);
    auto& doc = static_cast<TNvObjCustomerReceipt&>(Document());
    // Both the transaction ID and the branch are needed to recognise a receipt, as two branches
    // may send the same ID. Without either, no check is made here.
    if (!doc.TransactionID.IsNull() && !doc.BranchCodeID.IsNull()) {
        TIBSQL& q = Query(QStringLiteral("select first 1 1 from ARPMT p join TRANSHISTORY h on h.TRANSACTIONID = p.TRANSACTIONID "
                                         "where p.IMPORTEDTRANSACTIONID = ? and h.BRANCHCODEID = ?"),
                          {doc.TransactionID.GetInteger(), doc.BranchCodeID.GetID()});
        // The answer is kept in a variable so that the query is closed before the error is raised.
        const bool exists = !q.Eof();
        q.Close();
        if (exists)
            throw ERedundantData(Format(ExchangeText::STR_ALREADY_EXISTS.Text(), {QStringLiteral("Data")}));
    }
    // With a key of -1 RetrieveRecord opens no stored receipt, so the setters below work on a new
    // one.
    doc.KeyProperty().SetValue(Variant(-1));
    RetrieveRecord();
    TdmARPayment& r = *FReceipt;
    // The customer depends on the document's currency as well as its reference. When the mapping
    // gives none, the module is left without a call to SetCustomerID.
    if (const auto customer = MappedCustomer(doc.BillToID, ValueText(doc.CurrencyName)); customer && !customer->isNull())
        r.SetCustomerID(customer->toInt());
    if (HasValue(doc.InvoiceNo))
        r.EnteredSequenceNo = doc.InvoiceNo.GetText().trimmed();
    // A field that is present is passed on even if its text is empty, while fields tested with
    // HasValue must hold a value. An absent field leaves whatever the module has set.
    if (TNvAssignField::IsPresent(doc.BankAccountID))
        r.SetBankAccount(TNvAssignField::KeyText(doc.BankAccountID));
    if (HasValue(doc.Rate))
        r.SetRate(doc.Rate.GetCurrency());
    if (TNvAssignField::IsPresent(doc.ChequeNo))
        r.SetChequeNo(ValueText(doc.ChequeNo));
    if (HasValue(doc.ChequeDate))
        r.SetChequeDate(doc.ChequeDate.GetDate());
    if (HasValue(doc.InvoiceDate))
        r.SetPaymentDate(doc.InvoiceDate.GetDate());
    // A result of 0 means no department, and the setter is then not called.
    if (const int dept = MappedDepartmentID(doc.DeptID))
        r.SetDeptID(dept);
    if (const int project = UsableProjectID(doc.ProjectID))
        r.SetProjectID(project);
    if (HasValue(doc.FiscalPmt))
        r.SetFiscalPayment(doc.FiscalPmt.GetValue().toInt() != 0);
    if (HasValue(doc.ApplyFromCredit))
        r.SetApplyFromCredit(doc.ApplyFromCredit.GetValue().toInt() != 0);
    if (TNvAssignField::IsPresent(doc.Description))
        r.SetDescription(ValueText(doc.Description));
    // The lines come after the header because LocateInvoiceRow searches the open invoices the
    // module holds at that moment. The first line that fails throws, and the receipt is not saved.
    for (int i = 1; i <= doc.Details.ObjectList.Count(); ++i)
        if (auto* line = dynamic_cast<TNvObjInvoiceReceipt*>(doc.Details.ObjectList.GetItem(i));
            line && line->GetState() == TNvCustomObjectTable::stInsert)
            InsertLine(*line, line->InvoiceID);
    // Settled once the allocations are in. Returning credit takes precedence, and the document's
    // cheque amount is then not entered.
    if (HasValue(doc.ReturnCredit) && doc.ReturnCredit.GetValue().toInt() != 0)
        r.SetReturnCredit(true);
    else if (HasValue(doc.ChequeAmount))
        r.SetChequeAmount(doc.ChequeAmount.GetCurrency());
    if (HasValue(doc.Void) && doc.Void.GetValue().toInt() != 0)
        r.SetVoid(true);
    r.SavePayment();
    // Read after the save, since the document's key is still -1 until then.
    const int id = r.Header().PaymentID;
    doc.KeyProperty().SetValue(Variant(id));
    const int branch = DocumentBranchID();
    // These two updates store what the check at the top looks for: the sender's transaction ID on
    // the receipt and the branch on its history row. They must follow the save, which gives the ID
    // they search by.
    ExecSQLValues(SQL(), QStringLiteral("update ARPMT set IMPORTEDTRANSACTIONID = ? where PAYMENTID = ?"),
                  {doc.TransactionID.IsNull() ? VarNull() : doc.TransactionID.GetValue(), id});
    if (branch > 0)
        ExecSQLValues(SQL(), QStringLiteral("update TRANSHISTORY set BRANCHCODEID = ? where TRANSACTIONID = (select TRANSACTIONID "
                                            "from ARPMT where PAYMENTID = ?)"),
                      {branch, id});
}

// The record is opened through the ID found for the sender's transaction, whatever key the
// document came with.
void TNvCustomerReceiptModule::DeleteRecord()
{
    auto& doc = static_cast<TNvObjCustomerReceipt&>(Document());
    doc.KeyProperty().SetValue(Variant(FindIDByTransactionID()));
    RetrieveRecord();
    // The number is copied to the document while the receipt still exists, so it can be reported
    // after the deletion.
    SetExchangedValue(doc.InvoiceNo, FReceipt->Header().SequenceNo);
    FReceipt->DeletePayment();
}

// Fills the result from the stored receipt and not from the incoming document, so it shows what
// the data module made of the entries.
void TNvCustomerReceiptModule::CompleteResult()
{
    TNvDataModuleObject::CompleteResult();
    auto& result = static_cast<TNvObjCustomerReceipt&>(Result());
    TdmARPayment& r = *FReceipt;
    const int id = Document().KeyProperty().GetValue().toInt();
    // Opened again by its ID, as the module may still hold the state left by the entry. The header
    // is taken after this call for the same reason.
    r.OpenPayment(id);
    const TARPaymentHeader& h = r.Header();
    ReadOutHeader(result, id, h);
    SetReference(result.BillToID, h.CustomerID);
    SetExchangedValue(result.ChequeAmount, MoneyValue(h.ChequeAmount));
    SetExchangedValue(result.Posted, h.Posted ? 1 : 0);
    SetExchangedValue(result.OverPay, MoneyValue(h.OverPay));
    SetReference(result.ProjectID, OptionalKey(h.ProjectID));
    SetExchangedValue(result.ApplyFromCredit, h.ApplyFromCredit ? 1 : 0);
    SetExchangedValue(result.ReturnCredit, h.ReturnCredit ? 1 : 0);
    // The header holds just the customer's currency ID, so the name is fetched from the currency
    // table.
    SetExchangedValue(result.CurrencyName,
                      SelectValue(SQL(), QStringLiteral("select CURRENCYNAME from CURRENCY where CURRENCYID = ?"), {h.CustomerCurrencyID}));
    ReadOutAllocations<TNvObjInvoiceReceipt, TNvObjInvoiceDiscount>(result.Details, r.Allocations());
}

// ------------------------------------------------------------------ vendor payments

TNvVendorPaymentModule::~TNvVendorPaymentModule() = default;

const TNvClassInfo& TNvVendorPaymentModule::ObjectClass() const { return TNvObjVendorPayment::ClassInfo(); }
QString TNvVendorPaymentModule::KindName() const { return ExchangeText::STR_KIND_VENDOR_PAYMENT.Text(); }

// Works as its receipt counterpart does: a fresh data module in the run's transaction, and a
// stored cheque opened just for a positive key.
void TNvVendorPaymentModule::RetrieveRecord()
{
    TNvDataModuleObject::RetrieveRecord();
    FPayment = std::make_unique<TdmAPCheque>(nullptr, Context().Database, Context().Transaction, -1, Context().UserID);
    FPayment->UseBankNumbering = false;
    FPayment->IsRegisterEvent = false;
    FPayment->ConnectDatabase();
    const int id = Document().KeyProperty().GetValue().toInt();
    if (id > 0)
        FPayment->OpenCheque(id);
}

// The cast below needs a TNvObjInvoiceCheque; InsertRecord ensures it by passing lines that have
// passed its dynamic_cast.
int TNvVendorPaymentModule::LocateInvoiceRow(TNvCustomObjInvoiceReceipt& line, TNvLookupProperty& invoice)
{
    // By the line's invoice reference by sequence first; failing that by the invoice itself.
    auto& cheque = static_cast<TNvObjInvoiceCheque&>(line);
    int id = 0;
    // A reference by sequence that cannot be resolved is no error yet: the exception is dropped
    // and the ID put back to 0, which leads to the second reference.
    try {
        if (TNvAssignField::IsPresent(cheque.InvoiceIdBySeq) && !TNvAssignField::KeyText(cheque.InvoiceIdBySeq).isEmpty())
            id = ResolvedID(cheque.InvoiceIdBySeq, true);
    } catch (const Exception&) {
        id = 0;
    }
    // Reached when the first reference was absent, empty or unresolved. Failures here are not
    // caught, so they stop the import.
    if (id <= 0) {
        if (!TNvAssignField::IsPresent(invoice) || TNvAssignField::KeyText(invoice).isEmpty())
            throw EDataModuleException(ExchangeText::STR_INVOICE_NOT_SUPPLIED.Text());
        id = ResolvedID(invoice, true);
    }
    // An ID found by either reference must still be among the payment's open invoices. An invoice
    // found by sequence but not open is refused without trying the second reference.
    for (const TAPOpenInvoice& open : FPayment->OpenInvoices())
        if (id > 0 && open.APInvoiceID == id)
            return id;
    throw EDataModuleException(ExchangeText::STR_INVOICE_NOT_FOUND.Text());
}

// Differs from the receipt in its discount projects, which are resolved directly with ResolvedID
// and not through UsableProjectID.
void TNvVendorPaymentModule::InsertLine(TNvCustomObjInvoiceReceipt& line, TNvLookupProperty& invoice)
{
    const int id = LocateInvoiceRow(line, invoice);
    EnterAllocation(*FPayment, id, line, [this](TNvLookupProperty& p) { return ResolvedID(p, true); });
}

// Follows the course of the receipt: blank cheque, header, lines, save, marks. It has no duplicate
// query of its own, and it keeps the branch on the cheque's row instead of the history row.
void TNvVendorPaymentModule::InsertRecord()
{
    PrepareInsert();
    auto& doc = static_cast<TNvObjVendorPayment&>(Document());
    doc.KeyProperty().SetValue(Variant(-1));
    RetrieveRecord();
    TdmAPCheque& p = *FPayment;
    // No mapping of vendors: the vendor must be here.
    if (const int vendor = ResolvedID(doc.VendorID, false))
        p.SetVendorID(vendor);
    if (HasValue(doc.Rate))
        p.SetRate(doc.Rate.GetCurrency());
    if (HasValue(doc.InvoiceNo))
        p.EnteredSequenceNo = doc.InvoiceNo.GetText().trimmed();
    if (TNvAssignField::IsPresent(doc.ChequeNo))
        p.SetChequeNo(ValueText(doc.ChequeNo));
    if (TNvAssignField::IsPresent(doc.BankAccountID))
        p.SetBankAccount(TNvAssignField::KeyText(doc.BankAccountID));
    if (HasValue(doc.ChequeDate))
        p.SetChequeDate(doc.ChequeDate.GetDate());
    if (HasValue(doc.InvoiceDate))
        p.SetPaymentDate(doc.InvoiceDate.GetDate());
    if (HasValue(doc.FiscalPmt))
        p.SetFiscalPayment(doc.FiscalPmt.GetValue().toInt() != 0);
    if (TNvAssignField::IsPresent(doc.Payee))
        p.SetPayee(ValueText(doc.Payee));
    if (TNvAssignField::IsPresent(doc.Description))
        p.SetDescription(ValueText(doc.Description));
    if (const int dept = MappedDepartmentID(doc.DeptID))
        p.SetDeptID(dept);
    if (const int project = UsableProjectID(doc.ProjectID))
        p.SetProjectID(project);
    // Entered after the vendor, since each line is matched against the open invoices the module
    // then holds.
    for (int i = 1; i <= doc.Details.ObjectList.Count(); ++i)
        if (auto* line = dynamic_cast<TNvObjInvoiceCheque*>(doc.Details.ObjectList.GetItem(i));
            line && line->GetState() == TNvCustomObjectTable::stInsert)
            InsertLine(*line, line->InvoiceID);
    // Set last, after the allocations have gone through as on an ordinary payment.
    if (HasValue(doc.Void) && doc.Void.GetValue().toInt() != 0)
        p.SetVoid(true);
    p.SaveCheque();
    const int id = p.Header().ChequeID;
    doc.KeyProperty().SetValue(Variant(id));
    const int branch = DocumentBranchID();
    // A branch of 0 or less is passed as null, and coalesce then keeps the value the row already
    // has; a branch of 7 replaces it. The transaction ID has no such fallback, so a document
    // without one stores null.
    ExecSQLValues(SQL(), QStringLiteral("update APCHEQ set IMPORTEDTRANSACTIONID = ?, BRANCHCODEID = coalesce(?, BRANCHCODEID) "
                                        "where CHEQUEID = ?"),
                  {doc.TransactionID.IsNull() ? VarNull() : doc.TransactionID.GetValue(), branch > 0 ? Variant(branch) : VarNull(), id});
}

// The sender's transaction ID is the way back to the cheque, so a payment can be withdrawn without
// the sender knowing its key here.
void TNvVendorPaymentModule::DeleteRecord()
{
    auto& doc = static_cast<TNvObjVendorPayment&>(Document());
    doc.KeyProperty().SetValue(Variant(FindIDByTransactionID()));
    RetrieveRecord();
    // Must come before DeleteCheque, as the number is read from the opened record.
    SetExchangedValue(doc.InvoiceNo, FPayment->Header().SequenceNo);
    FPayment->DeleteCheque();
}

// Reads the cheque back by the key InsertRecord stored in the document, then adds the vendor,
// payee and project to the shared header.
void TNvVendorPaymentModule::CompleteResult()
{
    TNvDataModuleObject::CompleteResult();
    auto& result = static_cast<TNvObjVendorPayment&>(Result());
    TdmAPCheque& p = *FPayment;
    const int id = Document().KeyProperty().GetValue().toInt();
    p.OpenCheque(id);
    const TAPChequeHeader& h = p.Header();
    ReadOutHeader(result, id, h);
    SetReference(result.VendorID, h.VendorID);
    SetExchangedValue(result.Payee, OptionalText(h.Payee));
    // A project for which IsProjectTypeOne holds is left out of the result; receipts give their
    // project without this test.
    if (h.ProjectID > 0 && !IsProjectTypeOne(SQL(), h.ProjectID))
        SetReference(result.ProjectID, h.ProjectID);
    ReadOutAllocations<TNvObjInvoiceCheque, TNvObjChequeDiscount>(result.Details, p.Allocations());
}

// Registers customer receipts alone. Vendor payments need the separate call below, so a caller
// wanting both must make both.
void RegisterSettlementModules()
{
    RegisterModule<TNvCustomerReceiptModule, TNvObjCustomerReceipt>("TNvCustomerReceiptModule");
}

// The document type given here must be the one ObjectClass reports, since the module casts its
// document to it without a check.
void RegisterVendorPaymentModules()
{
    RegisterModule<TNvVendorPaymentModule, TNvObjVendorPayment>("TNvVendorPaymentModule");
}
