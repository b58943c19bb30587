/*
 * Turns one source row into a customer or a vendor, as FPersonKind says. ReadRow fills a field set
 * that both kinds share, and SavePersonRow picks the module for the kind and writes the columns
 * that belong to it. If AddBalanceIfExist is on and the number is known, only the opening balance
 * of that person is added. A failed save cancels the pending edit; an Exception becomes an error
 * on the row, while EImportRowRefused goes on to the caller.
 */
#include "importer/PersonImport.h"

#include "core/UtilityPeriod.h"
#include "core/UtilityQuery.h"
#include "data/DB.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBSQL.h"
#include "importer/ImportDataText.h"
#include "rtl/Format.h"
#include "setup/PersonDM.h"
#include "setup/PersonObj.h"
#include "setup/VendorOB.h"

using namespace ImportDataText;

TPersonDataField::TPersonDataField()
{
    PersonNo.SetText(fkCode, 30);
    Name.SetText(fkName, 125);
    // Free texts are cut to what their column holds.
    for (auto [p, n] : {std::pair{&Address1, 100}, {&Address2, 100}, {&TaxAddress1, 100}, {&TaxAddress2, 100}, {&City, 50},
                        {&Province, 20}, {&ZipCode, 10}, {&Country, 50}, {&Phone, 100}, {&Fax, 20}, {&Contact, 50},
                        {&Email, 60}, {&WebPage, 60}, {&TaxNumber, 20}, {&DefaultDiscount, 20}, {&StatementMessage, 240},
                        {&Notes, 255}, {&DefaultDescription, 40}, {&TaxNumber2, 20}, {&NIK, 30}})
        p->SetText(fkText, n);
    InvoiceNoOB.SetText(fkCode, 30);
    for (TFieldPropString& r : ReservedChar)
        r.SetText(fkText, 80);
    LimitDays.Kind = fkNone;
    PriceLevel.Kind = fkNone;
}

// The two flags say whether a text is saved for a customer and for a vendor: NIK goes to customers
// only, DEFAULTINVDESCRIPTION to vendors only. The pointers lead into this object, so the list
// must not outlive it.
std::vector<TPersonDataField::TTextColumn> TPersonDataField::Texts()
{
    return {{&Address1, "ADDRESSLINE1", true, true},   {&Address2, "ADDRESSLINE2", true, true},
            {&TaxAddress1, "TAXADDRESS1", true, true}, {&TaxAddress2, "TAXADDRESS2", true, true},
            {&City, "CITY", true, true},               {&Province, "STATEPROV", true, true},
            {&ZipCode, "ZIPCODE", true, true},         {&Country, "COUNTRY", true, true},
            {&Phone, "PHONE", true, true},             {&Fax, "FAX", true, true},
            {&Contact, "CONTACT", true, true},         {&Email, "EMAIL", true, true},
            {&WebPage, "WEBPAGE", true, true},         {&TaxNumber, "TAX1EXEMPTIONNO", true, true},
            {&DefaultDiscount, "DEFAULTDISC", true, false}, {&StatementMessage, "PERSONMESSAGE", true, false},
            {&Notes, "NOTES", true, true},             {&DefaultDescription, "DEFAULTINVDESCRIPTION", false, true},
            {&TaxNumber2, "TAX2EXEMPTIONNO", true, true}, {&NIK, "NIK", true, false}};
}

TPersonImport::TPersonImport() : FFields(std::make_unique<TPersonDataField>()) {}

TPersonImport::~TPersonImport() = default;

QString TPersonImport::GetImportName()
{
    return FPersonKind == 0 ? QStringLiteral("ImportCustomer") : FPersonKind == 1 ? QStringLiteral("ImportVendor") : QString();
}

// Another kind ends here without an error text. The code below relies on it, as it treats whatever
// is not a customer as a vendor.
bool TPersonImport::ImportRow()
{
    if (FPersonKind != 0 && FPersonKind != 1)
        return false;
    ReadRow();
    return SavePersonRow();
}

void TPersonImport::ReadRow()
{
    if (Cells().isEmpty())
        return;
    TPersonDataField& f = *FFields;
    ReadString(f.PersonNo);
    CheckNoLineBreak(f.PersonNo);
    ReadString(f.Name);
    // The texts of both kinds are read; the choice by kind is made on saving.
    for (const auto& t : f.Texts())
        ReadString(*t.Prop);
    f.CreditLimit.Value = Currency();
    ReadCurrency(f.CreditLimit);
    f.LimitDays.Value = 0;
    f.LimitDays.Value = ReadIntegerCell(f.LimitDays.Column, 0, f.LimitDays.Caption);
    f.OpeningBalance.Value = Currency();
    ReadCurrency(f.OpeningBalance);
    ReadDate(f.AsOfBalance);
    ReadString(f.InvoiceNoOB);
    for (TFieldPropString& r : f.ReservedChar)
        ReadString(r);
    for (TFieldPropCurrency& r : f.ReservedNum) {
        r.Value = Currency();
        ReadCurrency(r);
    }
    for (TFieldPropDate& r : f.ReservedDate)
        ReadDate(r);
    f.PriceLevel.Value = ReadIntegerCell(f.PriceLevel.Column, 0, f.PriceLevel.Caption);
    // Each entry holds the field, the value it starts with and its list. -1 is skipped on saving,
    // while the 0 of InclusiveTax is written. Currency and customer type start with the defaults
    // of the run.
    const std::pair<TFieldPropInteger*, std::pair<int, const TMapingList*>> lookups[] = {
        {&f.FirstTax, {-1, FFirstTaxLookups}},   {&f.SecondTax, {-1, FSecondTaxLookups}},
        {&f.Currency, {FDefaultCurrency, FCurrencyLookups}}, {&f.Term, {-1, FTermLookups}},
        {&f.Salesman, {-1, FSalesmanLookups}},   {&f.CustomerType, {FDefaultCustomerType, FCustomerTypeLookups}},
        {&f.InclusiveTax, {0, FInclusiveTaxLookups}}, {&f.TaxType, {-1, FTaxTypeLookups}}};
    for (const auto& [prop, rule] : lookups) {
        prop->Value = rule.first;
        LookupInteger(prop->Column, prop->Value, rule.second);
    }
}

// Gives -1 when the option is off or nobody is found, and the row then becomes a new person. The
// search stays within the kind, so a vendor with the same number is not taken for the customer. It
// needs the number ReadRow has stored.
int TPersonImport::FindPerson()
{
    if (!AddBalanceIfExist)
        return -1;
    const Variant id = SelectValue(SQL(), QStringLiteral("select ID from PERSONDATA where PERSONTYPE = ? and PERSONNO = ?"),
                                   {FPersonKind == 1 ? 1 : 0, FFields->PersonNo.Value});
    return id.isValid() && !id.isNull() ? id.toInt() : -1;
}

bool TPersonImport::SavePersonRow()
{
    TPersonDataField& f = *FFields;
    const bool customer = FPersonKind == 0;
    const int id = FindPerson();
    // A balance date of 1 January 1980 is replaced by the company's start date.
    const TDateTime asOf = f.AsOfBalance.Value == EncodeDate(1980, 1, 1) ? GetCompanyStartDate(SQL()) : f.AsOfBalance.Value;
    std::unique_ptr<TdmPerson> module;
    if (customer)
        module = std::make_unique<TdmCustomer>(nullptr, Database(), Transaction(), id, UserID());
    else
        module = std::make_unique<TdmVendor>(nullptr, Database(), Transaction(), id, UserID());
    module->SetIgnoreEvent(true);
    module->ProposeNumber = false;
    try {
        module->OpenData();
        TIBDataSet& ds = *module->DataSet();
        if (id == -1) {
            // OpenData may already have put the data set into insert, and that record is then
            // used.
            if (ds.State() != TDataSetState::dsInsert)
                ds.Insert();
            // A column the data set does not have is passed over instead of raising an error, so
            // one list of columns can serve both kinds.
            const auto put = [&ds](const char* column, const Variant& v) {
                if (TField* field = ds.FindField(QLatin1String(column)))
                    field->SetValue(v);
            };
            put("PERSONNO", f.PersonNo.Value);
            // A person without a name gets the number as name.
            put("NAME", f.Name.Value.isEmpty() ? f.PersonNo.Value : f.Name.Value);
            // A text needs both the flag of this kind and a source column; otherwise its column is
            // left as the new record has it.
            for (const auto& t : f.Texts())
                if ((customer && t.Customer) || (!customer && t.Vendor))
                    if (t.Prop->Column != 0)
                        put(t.Column, t.Prop->Value);
            // Index 0 goes to CHRRESERVED1 and index 9 to CHRRESERVED10. The temporary bytes
            // behind constData() live until put returns, and put uses the pointer only during the
            // call.
            for (int i = 0; i < 10; ++i)
                if (f.ReservedChar[size_t(i)].Column != 0)
                    put(QStringLiteral("CHRRESERVED%1").arg(i + 1).toLatin1().constData(), f.ReservedChar[size_t(i)].Value);
            for (int i = 0; i < 3; ++i)
                put(QStringLiteral("CURRRESERVED%1").arg(i + 1).toLatin1().constData(), QVariant::fromValue(f.ReservedNum[size_t(i)].Value));
            for (int i = 0; i < 2; ++i)
                put(QStringLiteral("DATERESERVED%1").arg(i + 1).toLatin1().constData(), QVariant::fromValue(f.ReservedDate[size_t(i)].Value));
            if (customer) {
                put("CREDITLIMIT", QVariant::fromValue(f.CreditLimit.Value));
                if (f.LimitDays.Column != 0)
                    put("CREDITLIMITDAYS", f.LimitDays.Value);
                // Derived, not read: a customer with a statement message gets 1, one without gets
                // 0.
                put("PRINTSTATEMENT", f.StatementMessage.Value.isEmpty() ? 0 : 1);
                // A level outside 1 to 5, such as the 0 of a row without one, leaves the column
                // alone.
                if (f.PriceLevel.Value >= 1 && f.PriceLevel.Value <= 5)
                    put("PRICELEVEL", f.PriceLevel.Value);
            }
            const std::pair<TFieldPropInteger*, const char*> ids[] = {
                {&f.FirstTax, "TAX1ID"}, {&f.SecondTax, "TAX2ID"}, {&f.Currency, "CURRENCYID"}, {&f.Term, "TERMSID"},
                {&f.InclusiveTax, "DEFAULTINCLUSIVETAX"}, {&f.TaxType, "TAXTYPE"}};
            // Here 0 is a value to write, and only a negative one means no choice.
            for (const auto& [prop, column] : ids)
                if (prop->Value >= 0)
                    put(column, prop->Value);
            if (customer) {
                if (f.Salesman.Value >= 0)
                    put("SALESMANID", f.Salesman.Value);
                if (f.CustomerType.Value >= 0)
                    put("CUSTOMERTYPEID", f.CustomerType.Value);
            }
        } else if (ds.State() == TDataSetState::dsBrowse) {
            // An existing person is only put into edit; the address, taxes and other fields of the
            // row are not written to the record.
            ds.Edit();
        }
        // Only an exact zero means no opening balance, so a negative amount is booked as well.
        if (f.OpeningBalance.Value != Currency()) {
            module->AddOBInvoice(f.InvoiceNoOB.Value, QVariant(), asOf, f.OpeningBalance.Value);
            TOpeningBalance& list = module->Person()->OBList();
            // The list looks for used invoice numbers with this connection, so both must be set
            // before FindBadInvoiceNo. An index of 0 or more is a number already taken, and the
            // throw stops the row before the list is applied.
            list.Database = Database();
            list.Transaction = Transaction();
            if (list.FindBadInvoiceNo() >= 0)
                throw Exception(Format(STR_ALREADY_EXIST.Text(), {STR_INVOICE_NO.Text() + QLatin1Char(' ') + f.InvoiceNoOB.Value}));
            // Applied after the check and before the save.
            module->ApplyOBList();
        }
        module->SaveAndCommit();
    } catch (const EImportRowRefused&) {
        // The pending record is dropped before the refusal goes on, and no error is added here.
        UndoPersonRow(*module);
        throw;
    } catch (const Exception& e) {
        UndoPersonRow(*module);
        AddError(e.Message());
        return false;
    }
    return true;
}

// Both handlers call this, and the failure may have come before the data set was there or open,
// hence the tests for null and Active.
void TPersonImport::UndoPersonRow(TdmPerson& module)
{
    // The row's savepoint undoes what the save wrote; the pending insert or edit is dropped.
    if (TIBDataSet* ds = module.DataSet())
        if (ds->Active() && (ds->State() == TDataSetState::dsInsert || ds->State() == TDataSetState::dsEdit))
            ds->Cancel();
}
