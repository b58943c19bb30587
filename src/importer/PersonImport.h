#pragma once
// The import of customers (person kind 0) and vendors (kind 1): one source row becomes one new
// person of PERSONDATA, saved through the customer's or vendor's card module, with at most one
// opening-balance invoice that the module posts as the person's opening balance. With "Add
// Opening Balance if Number Exist" a row whose number already exists adds its invoice to that
// person and changes nothing else of it.

#include "importer/ImportUnit.h"

#include <array>
#include <memory>

class TdmPerson;

class TPersonDataField {
public:
    TPersonDataField();
    TFieldPropString PersonNo, Name;
    // Address, contact and tax texts, in the order of Texts().
    TFieldPropString Address1, Address2, TaxAddress1, TaxAddress2, City, Province, ZipCode, Country, Phone, Fax,
        Contact, Email, WebPage, TaxNumber, DefaultDiscount, StatementMessage, Notes, DefaultDescription, TaxNumber2, NIK;
    TFieldPropString InvoiceNoOB;
    TFieldPropCurrency CreditLimit, OpeningBalance;
    TFieldPropInteger LimitDays, PriceLevel;
    TFieldPropDate AsOfBalance;
    TFieldPropInteger FirstTax, SecondTax, Currency, Term, Salesman, CustomerType, InclusiveTax, TaxType;
    std::array<TFieldPropString, 10> ReservedChar;
    std::array<TFieldPropCurrency, 3> ReservedNum;
    std::array<TFieldPropDate, 2> ReservedDate;

    struct TTextColumn {
        TFieldPropString* Prop;
        const char* Column;
        bool Customer, Vendor;
    };
    // The texts written to a new person, with their columns and the kinds they are for.
    std::vector<TTextColumn> Texts();
};

class TPersonImport : public TImport {
public:
    TPersonImport();
    ~TPersonImport() override;

    TPersonDataField& Fields() { return *FFields; }
    void SetPersonKind(int kind) { FPersonKind = kind; }
    int PersonKind() const { return FPersonKind; }
    void SetDefaultCustomerType(int v) { FDefaultCustomerType = v; }
    void SetDefaultCurrency(int v) { FDefaultCurrency = v; }
    bool AddBalanceIfExist = false;
    void SetFirstTaxLookups(const TMapingList* l) { FFirstTaxLookups = l; }
    void SetSecondTaxLookups(const TMapingList* l) { FSecondTaxLookups = l; }
    void SetCurrencyLookups(const TMapingList* l) { FCurrencyLookups = l; }
    void SetTermLookups(const TMapingList* l) { FTermLookups = l; }
    void SetSalesmanLookups(const TMapingList* l) { FSalesmanLookups = l; }
    void SetCustomerTypeLookups(const TMapingList* l) { FCustomerTypeLookups = l; }
    void SetInclusiveTaxLookups(const TMapingList* l) { FInclusiveTaxLookups = l; }
    void SetTaxTypeLookups(const TMapingList* l) { FTaxTypeLookups = l; }

protected:
    bool ImportRow() override;
    QString GetImportName() override;

private:
    void ReadRow();
    bool SavePersonRow();
    // The person of the row's number when the option is on; -1 otherwise or when there is none.
    int FindPerson();
    void UndoPersonRow(TdmPerson& module);

    std::unique_ptr<TPersonDataField> FFields;
    int FPersonKind = 0;
    int FDefaultCustomerType = -1;
    int FDefaultCurrency = -1;
    const TMapingList* FFirstTaxLookups = nullptr;
    const TMapingList* FSecondTaxLookups = nullptr;
    const TMapingList* FCurrencyLookups = nullptr;
    const TMapingList* FTermLookups = nullptr;
    const TMapingList* FSalesmanLookups = nullptr;
    const TMapingList* FCustomerTypeLookups = nullptr;
    const TMapingList* FInclusiveTaxLookups = nullptr;
    const TMapingList* FTaxTypeLookups = nullptr;
};
