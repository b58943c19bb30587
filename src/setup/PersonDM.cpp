/*
 * Loads, checks, saves and deletes customers and vendors, which share the table PERSONDATA and
 * differ by person type, 0 for a customer and 1 for a vendor. The common class serves one record,
 * a list or a grid; the two derived classes supply the extra fields, usage checks, rights and
 * numbering of their kind. A save runs through CheckBeforePost, which refuses bad data, then
 * AfterPostWork, which stores contacts, the number series and the opening balance. The opening
 * balance lives outside the row, in a person object that forms and grid both change through SetOB
 * and AddOBInvoice. OpenData must run before lookups or contacts are used, because it connects
 * them to the database. Most helper queries go through one shared statement, which is closed after
 * use.
 */
#include "setup/PersonDM.h"
#include "setup/SqlQuickSetupUnit.h"
#include "reports/framework/ReportConst.h"

#include "setup/VendorOB.h"
#include <limits>

#include "core/ActivityNumber.h"
#include "core/ProjectResourceString.h"
#include "core/UserPrivilage.h"
#include "core/UtilityCurrency.h"
#include "core/UtilityAmount.h"
#include "core/UtilitySQL.h"
#include "core/UtilityText.h"
#include "data/IBCustomDataSet.h"
#include "data/MemTable.h"
#include "fb/IBError.h"
#include "fb/IBSQL.h"
#include "posting/GLAccntUpdateUnit.h"
#include "rtl/Format.h"
#include "core/MasterTaxExport.h"
#include "setup/PersonDummyDM.h"
#include "core/UtilityPeriod.h"
#include "setup/SetupText.h"
#include "core/PostAudit.h"
#include "vcl/Dialogs.h"

#include <QtCore/QSaveFile>
#include <cassert>

namespace PersonDMText {
// The first %s takes the name of the field, the second the word for the kind of person.
constinit TResString CANNOT_CHANGE{"PERSON_CANNOT_CHANGE", "Cannot change %s, this %s already has transaction(s)."};
constinit TResString CANNOT_CHANGE_EXIST{"PERSON_CANNOT_CHANGE_EXIST", "Cannot change %s, %s exist...."};
constinit TResString COMPARE_FIRST{"PERSON_COMPARE_FIRST", "Please compare your data first."};
// The limit follows from amounts kept as 64-bit integers in ten-thousandths:
// 9,223,372,036,854,775,807 / 10,000 is about 922 trillion. ApplyOBRate raises this text.
constinit TResString OPENING_TOO_LARGE{"PERSON_OPENING_TOO_LARGE", "Opening Balance can't be more than 922 trillion!"};
constinit TResString CANNOT_CREATE_FILE{"PERSON_CANNOT_CREATE_FILE", "Cannot create file %s"};
constinit TResString CANNOT_WRITE_FILE{"PERSON_CANNOT_WRITE_FILE", "Cannot write file %s"};
constinit TResString NO_LONGER_EXISTS{"PERSON_NO_LONGER_EXISTS", "%s no longer exists"};
constinit TResString DISCOUNT_OVER{"PERSON_DISCOUNT_OVER", "Discount must be less than or same as 100%"};

// The message tables translate these texts.
const TResStringGroup PersonDMTexts{&CANNOT_CHANGE, &CANNOT_CHANGE_EXIST, &COMPARE_FIRST, &OPENING_TOO_LARGE,
    &CANNOT_CREATE_FILE, &CANNOT_WRITE_FILE, &NO_LONGER_EXISTS, &DISCOUNT_OVER};
} // namespace PersonDMText

namespace {

// Bal and BalDC are selected as zeros so that the fields of those names exist when a single record
// is open; BuildListSelect swaps in real balances for the list. The left join keeps a person who
// has no currency. With byKey the row is found by ID alone, otherwise the select covers the whole
// person type.
QString PersonDmSelect(int personType, bool byKey)
{
    return QStringLiteral("select c.*, cast(0 as numeric(18,4)) Bal, cast(0 as numeric(18,4)) BalDC, cr.CurrencyName "
                          "from PERSONDATA c left join Currency cr on c.CurrencyID=cr.CurrencyID where ") +
           (byKey ? QStringLiteral("c.ID = :ID") : QStringLiteral("c.PersonType = %1").arg(personType));
}

TMasterRecordDefinition PersonDmDefinition(int personType, int historyCode, const QStringList& events)
{
    // The key condition starts with "and" because the select before it already ends in a where
    // condition on the person type. New IDs come from the procedure GetPersonID.
    return {QStringLiteral("PERSONDATA"), QStringLiteral("ID"), QStringLiteral("NAME"), PersonDmSelect(personType, false),
            QStringLiteral("order by c.NAME"), QStringLiteral("and c.ID = :ID"), QStringLiteral("ID"),
            QStringLiteral("Select PersonID from GetPersonID"), events, historyCode, true};
}

// Columns both person types write, in the order of the table.
const QStringList& PersonDmCommonColumns()
{
    // Built once on the first call and shared by both kinds, which is why callers get a const
    // reference and DefineFields makes its own copy before removing names.
    static const QStringList columns = [] {
        QStringList c{QStringLiteral("ID"), QStringLiteral("PERSONNO"), QStringLiteral("PERSONTYPE"),
                      QStringLiteral("NAME"), QStringLiteral("ADDRESSLINE1"), QStringLiteral("ADDRESSLINE2"),
                      QStringLiteral("CITY"), QStringLiteral("STATEPROV"), QStringLiteral("ZIPCODE"),
                      QStringLiteral("COUNTRY"), QStringLiteral("PHONE"), QStringLiteral("CONTACT"),
                      QStringLiteral("FAX"), QStringLiteral("EMAIL"), QStringLiteral("WEBPAGE"),
                      QStringLiteral("SUSPENDED"), QStringLiteral("BILLTONO"), QStringLiteral("TAX1ID"),
                      QStringLiteral("TAX2ID"), QStringLiteral("DEFAULTINCLUSIVETAX"), QStringLiteral("BILLTOONLY"),
                      QStringLiteral("TAX1EXEMPTIONNO"), QStringLiteral("TAX2EXEMPTIONNO"),
                      QStringLiteral("CURRENCYID"), QStringLiteral("TERMSID"), QStringLiteral("ALLOWBACKORDERS"),
                      QStringLiteral("NOTES"), QStringLiteral("TAXTYPE"), QStringLiteral("TAXADDRESS1"),
                      QStringLiteral("TAXADDRESS2")};
        for (int i = 1; i <= 10; ++i)
            c << QStringLiteral("CHRRESERVED%1").arg(i);
        for (int i = 1; i <= 3; ++i)
            c << QStringLiteral("CURRRESERVED%1").arg(i);
        // BAL, BALDC and CURRENCYNAME are left out on purpose: they come from the select, not from
        // columns of PERSONDATA, and a write statement naming them would fail.
        c << QStringLiteral("DATERESERVED1") << QStringLiteral("DATERESERVED2") << QStringLiteral("BRANCHCODEID")
          << QStringLiteral("TRANSACTIONID") << QStringLiteral("IMPORTEDTRANSACTIONID");
        return c;
    }();
    return columns;
}

// Null and 0 both mean that no reference is chosen. A negative ID is not zero here, so it counts
// as chosen.
bool PersonDmZero(TField* f)
{
    return f->IsNull() || f->AsInteger() == 0;
}

} // namespace

// Record IDs below -1 are modes, not keys. For -2 and -3 the base class gets record 0 and a flag
// of 1, and -3 also turns on grid mode; an ID of 5 is passed on as 5 with a flag of 0, and -1 is
// passed on as it is.
TdmPerson::TdmPerson(QObject* owner, TIBDatabase* database, TIBTransaction* transaction, int recordID, int userID,
                     int personType, TMasterRecordDefinition definition)
    : TMasterRecordDM(owner, database, transaction, 0, 0, recordID < -1 ? 0 : recordID, recordID < -1 ? 1 : 0,
                      userID, std::move(definition)),
      FContacts(std::make_unique<TIBDataSet>()), FTerms(std::make_unique<TIBQuery>()),
      FCurrency(std::make_unique<TIBQuery>()), FTax(std::make_unique<TIBQuery>()),
      FTaxType(std::make_unique<TIBQuery>()), FCustomField(std::make_unique<TIBQuery>()),
      FCurrencyRate(std::make_unique<TMemTable>()), FGridMode(recordID == -3),
      FPersonType(personType)
{
    // The assertion is checked in builds without NDEBUG only; elsewhere a value below -3 would
    // behave like -2.
    assert(recordID >= -3 && "record ID below -3");
    // The person object decides which invoice, payment and return tables the opening balance code
    // works with, so its kind has to agree with the derived class that passed the type.
    if (personType == 0)
        FPerson = std::make_unique<TCustomer>();
    else
        FPerson = std::make_unique<TVendor>();
    // After a row is re-read it is looked up by key, without the person type or any list filter.
    DataSet()->SetRefreshSQL(PersonDmSelect(personType, true));
    // Lists start sorted by name.
    SetSortColumn(TSortType::stName);
    // Throwing here stops the insert before a new row exists. CanCreate is virtual and is asked at
    // that moment, so the rights of the derived class apply although the handler is set in the
    // base constructor.
    DataSet()->BeforeInsert = [this](TDataSet*) {
        if (!CanCreate())
            throw Exception(ProjectResourceString::MSG_CANNOT_INSERT.Text() + PersonWord());
    };

    // ID in CONTACT is the key of the person, and CONTACTID tells the contacts of one person
    // apart. ReopenContacts supplies the parameter.
    FContacts->SetSelectSQL(QStringLiteral("select * from CONTACT WHERE ID=:ID"));
    FContacts->SetInsertSQL(QStringLiteral(
        "insert into CONTACT (ID, CONTACTID, LASTNAME, FIRSTNAME, JOBTITLE, BUSINESSPHONE, BUSINESSPHONEEXT, "
        "BUSINESSPHONE2, BUSINESSPHONE2EXT, HOMEPHONE, FAX, CELLULAR, PAGER, EMAIL, NOTES) values (:ID, :CONTACTID, "
        ":LASTNAME, :FIRSTNAME, :JOBTITLE, :BUSINESSPHONE, :BUSINESSPHONEEXT, :BUSINESSPHONE2, :BUSINESSPHONE2EXT, "
        ":HOMEPHONE, :FAX, :CELLULAR, :PAGER, :EMAIL, :NOTES)"));
    // The row is found by its old key values and the key columns are not rewritten, so an edit
    // cannot move a contact to another person.
    FContacts->SetModifySQL(QStringLiteral(
        "update CONTACT set LASTNAME = :LASTNAME, FIRSTNAME = :FIRSTNAME, JOBTITLE = :JOBTITLE, BUSINESSPHONE = "
        ":BUSINESSPHONE, BUSINESSPHONEEXT = :BUSINESSPHONEEXT, BUSINESSPHONE2 = :BUSINESSPHONE2, BUSINESSPHONE2EXT = "
        ":BUSINESSPHONE2EXT, HOMEPHONE = :HOMEPHONE, FAX = :FAX, CELLULAR = :CELLULAR, PAGER = :PAGER, EMAIL = :EMAIL, "
        "NOTES = :NOTES where ID = :OLD_ID and CONTACTID = :OLD_CONTACTID"));
    FContacts->SetDeleteSQL(QStringLiteral("delete from CONTACT where ID = :OLD_ID and CONTACTID = :OLD_CONTACTID"));
    FContacts->SetRefreshSQL(QStringLiteral("select * from CONTACT where ID = :ID and CONTACTID = :CONTACTID"));
    // The new contact takes the key of the current person, so that key must already be set when a
    // contact is added.
    FContacts->OnNewRecord = [this](TDataSet* ds) {
        ds->FieldByName(QStringLiteral("CONTACTID"))->SetAsInteger(SelectInt(QStringLiteral("select CONTACTID from GETCONTACTID")));
        ds->FieldByName(QStringLiteral("ID"))->SetAsInteger(CurrentKey());
    };
    // A contact typed or removed belongs to the person's unsaved change.
    const auto personToEdit = [this](TDataSet*) {
        if (!Editing())
            DataSet()->Edit();
    };
    FContacts->BeforeInsert = personToEdit;
    FContacts->BeforeEdit = personToEdit;
    FContacts->BeforeDelete = [this, personToEdit](TDataSet* ds) {
        const QString first = ds->FieldByName(QStringLiteral("FIRSTNAME"))->AsString();
        const QString last = ds->FieldByName(QStringLiteral("LASTNAME"))->AsString();
        // The space is added only between two names: "Ann" and "Lee" give "Ann Lee", while an
        // empty first name gives just "Lee".
        const QString full = !first.isEmpty() && !last.isEmpty() ? QString(first + QLatin1Char(0x20) + last) : QString(first + last);
        // The question comes before the person is put into edit, so answering Cancel leaves the
        // person unchanged. Abort raises a silent exception, which is what stops the delete.
        if (MessageDlg(Format(SetupText::CURR_DELETE_ASK.Text(), {full}), TMsgDlgType::mtConfirmation,
                       mbOKCancel) != mrOk)
            Abort();
        personToEdit(ds);
    };
    FTerms->SetSQLText(QStringLiteral("select TERMID, TERMNAME, DISCPC, DISCDAYS, NETDAYS from TERMOPMT"));
    FCurrency->SetSQLText(QStringLiteral("select CURRENCYID, CURRENCYNAME from CURRENCY"));
    FTax->SetSQLText(QStringLiteral("select * from TAX"));
    FCustomField->SetSQLText(QStringLiteral("select * from PERSONCUSTOMFIELD where PERSONTYPE = %1").arg(personType));

    // A small in-memory table that holds at most the rate of the person's current currency, so
    // that a user can type another rate without touching the Currency table. LoadCurrencyRate
    // fills it and GetExchangeRate reads it.
    FCurrencyRate->SetName(QStringLiteral("tblCurrencyRate"));
    FCurrencyRate->AddField(QStringLiteral("ID"), TFieldType::ftInteger);
    FCurrencyRate->AddField(QStringLiteral("ExchangeRate"), TFieldType::ftBCD)->SetDisplayFormat(QStringLiteral("#,##0.##"));
    FCurrencyRate->AddField(QStringLiteral("Name"), TFieldType::ftString, 100);
}

TdmPerson::~TdmPerson()
{
    // The grid module goes first: it holds plain pointers to the lookups, the person object and
    // the shared statement, and its callbacks point back to this object.
    FGridModule.reset();
    FContacts->Close();
    for (TIBQuery* q : {FTerms.get(), FCurrency.get(), FTax.get(), FTaxType.get(), FCustomField.get()})
        q->Close();
}

TField* TdmPerson::AddPersonField(const QString& name, TFieldType type, int size)
{
    return DataSet()->AddField(name, type, size);
}

// The steps depend on each other: common fields first, then those of the kind, then the handlers
// that look fields up by name, and last the write statements. DefineKindFields and
// KindWriteColumns are virtual, and a column returned by the second needs a field made by the
// first.
void TdmPerson::DefineFields()
{
    AddPersonField(QStringLiteral("ID"), TFieldType::ftInteger)->SetRequired(true);
    TField* no = AddPersonField(QStringLiteral("PERSONNO"), TFieldType::ftString, 30);
    AddPersonField(QStringLiteral("PERSONTYPE"), TFieldType::ftSmallint);
    TField* name = AddPersonField(QStringLiteral("NAME"), TFieldType::ftString, 125);
    for (const char* c : {"ADDRESSLINE1", "ADDRESSLINE2", "PHONE", "TAXADDRESS1", "TAXADDRESS2"})
        AddPersonField(QLatin1String(c), TFieldType::ftString, 100);
    for (const char* c : {"CITY", "COUNTRY", "CONTACT"})
        AddPersonField(QLatin1String(c), TFieldType::ftString, 50);
    AddPersonField(QStringLiteral("STATEPROV"), TFieldType::ftString, 35);
    AddPersonField(QStringLiteral("ZIPCODE"), TFieldType::ftString, 10);
    AddPersonField(QStringLiteral("FAX"), TFieldType::ftString, 20);
    AddPersonField(QStringLiteral("EMAIL"), TFieldType::ftString, 60);
    AddPersonField(QStringLiteral("WEBPAGE"), TFieldType::ftString, 60);
    for (const char* c : {"SUSPENDED", "BILLTOONLY", "DEFAULTINCLUSIVETAX", "ALLOWBACKORDERS", "TAXTYPE"})
        AddPersonField(QLatin1String(c), TFieldType::ftSmallint);
    AddPersonField(QStringLiteral("BILLTONO"), TFieldType::ftString, 10);
    for (const char* c : {"TAX1ID", "TAX2ID", "CURRENCYID", "TERMSID", "BRANCHCODEID", "TRANSACTIONID",
                          "IMPORTEDTRANSACTIONID"})
        AddPersonField(QLatin1String(c), TFieldType::ftInteger);
    AddPersonField(QStringLiteral("TAX1EXEMPTIONNO"), TFieldType::ftString, 20);
    AddPersonField(QStringLiteral("TAX2EXEMPTIONNO"), TFieldType::ftString, 20);
    AddPersonField(QStringLiteral("NOTES"), TFieldType::ftString, 255);
    for (int i = 1; i <= 10; ++i)
        AddPersonField(QStringLiteral("CHRRESERVED%1").arg(i), TFieldType::ftString, 80);
    for (int i = 1; i <= 3; ++i)
        AddPersonField(QStringLiteral("CURRRESERVED%1").arg(i), TFieldType::ftBCD);
    AddPersonField(QStringLiteral("DATERESERVED1"), TFieldType::ftDate);
    AddPersonField(QStringLiteral("DATERESERVED2"), TFieldType::ftDate);
    AddPersonField(QStringLiteral("BAL"), TFieldType::ftBCD);
    AddPersonField(QStringLiteral("BALDC"), TFieldType::ftBCD);
    AddPersonField(QStringLiteral("CURRENCYNAME"), TFieldType::ftString, 60);
    DefineKindFields();
    DataSet()->AddField<TStringField>(QStringLiteral("BalanceTot"), 50, TFieldKind::fkCalculated);
    // Shows both balances in one text. With Bal 100 and BalDC 25 the result is the two formatted
    // amounts joined by "+"; when BalDC is null or 0 only the first is shown. A null Bal is shown
    // as 0.
    DataSet()->OnCalcFields = [this](TDataSet* d) {
        const auto text = [this](TField* f) {
            return FormatCurrUnits(CurrFormat, f->IsNull() ? 0 : f->AsCurrency().Raw(), FormatSettings());
        };
        TField* dc = d->FieldByName(QStringLiteral("BALDC"));
        QString total = text(d->FieldByName(QStringLiteral("BAL")));
        if (!dc->IsNull() && dc->AsCurrency() != Currency())
            total += QLatin1Char('+') + text(dc);
        d->FieldByName(QStringLiteral("BalanceTot"))->SetAsString(total);
    };

    // Writing the trimmed value fires this handler again. The comparison ends that: on the second
    // pass the value equals its trimmed form and nothing more is written.
    const auto trimmed = [](TField* f) {
        const QString v = f->AsString();
        if (v != v.trimmed())
            f->SetAsString(v.trimmed());
    };
    no->OnChange = trimmed;
    name->OnChange = trimmed;
    // Validation sees the value before OnChange trims it, so it trims for itself; otherwise " A1"
    // would pass as different from "A1". An empty number is let through here and refused by
    // CheckBeforePost, so a user can clear the field while typing.
    no->OnValidate = [this](TField* f) {
        const QString value = f->ValidatingValue().toString().trimmed();
        CheckRejectedChars(value, NoCaption());
        if (!value.isEmpty() && TPerson::IsPersonNoUsed(SQL(), CurrentKey(), FPersonType, value))
            throw Exception(Format(ProjectResourceString::MSG_ERROR_KEY_VIOLATE_1.Text(),
                                   {(FPersonType == 0 ? ProjectResourceString::StrCustomerNumber.Text() : NoCaption()) +
                                    QLatin1Char(' ') + value}));
    };
    name->OnValidate = [this](TField* f) { CheckRejectedChars(f->ValidatingValue().toString(), NameCaption()); };
    Field(QStringLiteral("CURRENCYID"))->OnValidate = [this](TField* f) { CheckCurrencyChange(f); };
    Field(QStringLiteral("CURRENCYID"))->OnChange = [this](TField* f) { CurrencyChanged(f); };
    // Choosing terms can only show the discount part of the view. Hiding it is left to
    // SetNewRecordDefaults.
    Field(QStringLiteral("TERMSID"))->OnChange = [this](TField* f) {
        if (!PersonDmZero(f) && OnSetDiscVisible)
            OnSetDiscVisible(this, true);
    };

    // IMPORTEDTRANSACTIONID is written on insert only, so a later edit keeps the stored value. The
    // key is likewise left out of the update.
    QStringList insert = PersonDmCommonColumns() + KindWriteColumns();
    QStringList modify = insert;
    modify.removeAll(QStringLiteral("ID"));
    modify.removeAll(QStringLiteral("IMPORTEDTRANSACTIONID"));
    SetWriteStatements(insert, modify);
}

// Runs before the new currency is stored, so an exception keeps the old one. Null and 0 both count
// as no currency. Emptying the field passes when there is no opening balance; CheckBeforePost then
// refuses the save unless the record is a customer with a BILLTONO.
void TdmPerson::CheckCurrencyChange(TField* f)
{
    const Variant v = f->ValidatingValue();
    const bool none = !v.isValid() || v.isNull() || v.toInt() == 0;
    // An opening balance is kept in the person's currency: it cannot go.
    if (none && FPerson->OB != Currency()) {
        if (OnFocusCurrency)
            OnFocusCurrency(this);
        throw Exception(Format(ProjectResourceString::MSG_ERROR_UPDATEDATA_1.Text(), {ProjectResourceString::STR_CURRENCY.Text()}));
    }
    // A new person can have no transactions or projects yet, so the database lookups below are for
    // saved persons who switch to another currency.
    if (IsNewRecord() || DataSet()->State() == TDataSetState::dsInsert || none)
        return;
    // Amounts already booked were entered in the old currency, so a change would alter what they
    // mean.
    if (FPerson->HasTransactions(SQL(), CurrentKey()))
        throw Exception(Format(PersonDMText::CANNOT_CHANGE.Text(), {ProjectResourceString::STR_CURRENCY.Text(), PersonWord()}));
    // A customer billed through a contractor project keeps the project's currency.
    if (FPersonType == 0 &&
        Exists(QStringLiteral("select p.LINKEDCUSTOMER from Project p inner join ProjectJob j on p.ProjectId = "
                              "j.ProjectId and j.LINETYPE = %1 where p.LINKEDCUSTOMER = %2 and p.TYPEOFPROJECT = %3 ")
                   .arg(1)
                   .arg(CurrentKey())
                   .arg(1)))
        throw Exception(Format(PersonDMText::CANNOT_CHANGE_EXIST.Text(),
                               {ProjectResourceString::STR_CURRENCY.Text(), ProjectResourceString::Str_ContractorProject.Text()}));
}

// Lets the view ask for an exchange rate after the currency has changed. Null and -1 do nothing,
// and neither does a currency with rate 1, for which there is nothing to ask.
void TdmPerson::CurrencyChanged(TField* f)
{
    if (f->IsNull() || f->AsInteger() == -1)
        return;
    // The rate must be loaded before it is read, since the in-memory row still belongs to the
    // previous currency.
    LoadCurrencyRate();
    if (GetExchangeRate() == Currency(1))
        return;
    // The result is used as the ID of the home currency. The call works on the shared statement,
    // hence the close that follows.
    const int homeCurrency = IsDefaultCurrencyExist(SQL());
    SQL().Close();
    if (OnShowRate)
        OnShowRate(this, homeCurrency != f->AsInteger(), f->AsInteger());
}

// Leaves the table with one row for the current currency, or with none when the field is null or
// the currency is not found. A rate typed earlier is lost, because the table is emptied each time.
// In list mode, or before the data is open, nothing is loaded.
void TdmPerson::LoadCurrencyRate()
{
    if (ListMode() || !DataSet()->Active())
        return;
    if (!FCurrencyRate->Active())
        FCurrencyRate->Open();
    FCurrencyRate->EmptyTable();
    TField* currency = Field(QStringLiteral("CURRENCYID"));
    if (currency->IsNull())
        return;
    Exec(QStringLiteral("select ExchangeRate, CURRENCYNAME from Currency where CurrencyID=%1").arg(currency->AsInteger()));
    if (!SQL().Eof()) {
        FCurrencyRate->Append();
        FCurrencyRate->FieldByName(QStringLiteral("ID"))->SetAsInteger(currency->AsInteger());
        // A null, zero or negative rate leaves the field null, which GetExchangeRate takes as a
        // sign to look in the Currency table.
        if (!SQL().Fields(0).IsNull() && SQL().Fields(0).AsCurrency() > Currency())
            FCurrencyRate->FieldByName(QStringLiteral("ExchangeRate"))->SetAsCurrency(SQL().Fields(0).AsCurrency());
        FCurrencyRate->FieldByName(QStringLiteral("Name"))->SetAsString(SQL().Fields(1).AsString());
        FCurrencyRate->Post();
    }
    SQL().Close();
}

// Moves an open module to another record. The record comes first because CurrentKey is read by the
// steps after it, and the invoice list is cleared so that those of the previous person cannot be
// saved under this one.
void TdmPerson::OpenRecord(int id, bool toChange)
{
    LoadRecord(id);
    FPerson->ClearOBList();
    // A new person has no opening balance to read, and a person only read needs none.
    FPerson->LoadPerson(&SQL(), id > 0 && toChange ? CurrentKey() : -1, UserID());
    if (toChange)
        LoadCurrencyRate();
    ReopenContacts();
}

// Connects and opens everything that hangs on the person after the base class has opened the main
// data. The lookups need both database and transaction before their first opening. A plain list
// keeps terms, currencies and taxes closed; a record or a grid opens them.
void TdmPerson::OpenData()
{
    TMasterRecordDM::OpenData();
    for (TIBCustomDataSet* ds : std::initializer_list<TIBCustomDataSet*>{
             FContacts.get(), FTerms.get(), FCurrency.get(), FTax.get(), FTaxType.get(), FCustomField.get()}) {
        ds->SetDatabase(Database());
        ds->SetTransaction(WorkTransaction());
    }
    FPerson->ClearOBList();
    FPerson->LoadPerson(&SQL(), CurrentKey() > 0 ? CurrentKey() : -1, UserID());
    LoadCurrencyRate();
    // The tax types come from a different table for each kind, so the statement is set here, where
    // the virtual call reaches the derived class.
    FTaxType->SetSQLText(TaxTypeSelect());
    try {
        FTaxType->Open();
    } catch (const EIBError& e) {
        // Only a missing table or column means an older structure that a compare brings up to
        // date; any other failure is reported as the server gave it.
        if (IsStructureError(e))
            throw Exception(PersonDMText::COMPARE_FIRST.Text());
        throw;
    }
    FCustomField->Open();
    // the grid's lookups are the quick setup's, with their pseudo-rows, from their first opening
    if (FGridMode)
        SetQuickSetupSQL(false);
    if (!ListMode() || FGridMode)
        OpenLookups();
    ReopenContacts();
    // Built on the first opening only, and kept when OpenData runs again.
    if (FGridMode && !FGridModule) {
        TDataSet* types = nullptr;
        if (auto* customer = dynamic_cast<TdmCustomer*>(this))
            types = customer->CustomerTypes();
        if (types) {
            auto* query = static_cast<TIBQuery*>(types);
            // The customer types are not among the lookups connected above, as they belong to the
            // derived class, so this is where the grid gets them connected and opened.
            if (!query->Active()) {
                query->SetDatabase(Database());
                query->SetTransaction(WorkTransaction());
                query->Open();
            }
            FGridModule = std::make_unique<TdmDummyCust>(nullptr, FTax.get(), FTerms.get(), FCurrency.get(), types);
        } else {
            FGridModule = std::make_unique<TdmDummyVend>(nullptr, FTax.get(), FTerms.get(), FCurrency.get(), nullptr);
        }
        LinkGridModule();
    }
}

// Changes the single opening balance. Clearing it, from a nonzero value to 0, is refused when the
// last live invoice of the list is already stored and has a payment or return against it. Invoices
// with a negative ID are not looked up.
void TdmPerson::SetOB(Currency value)
{
    TOpeningBalance& list = FPerson->OBList();
    if (FPerson->OB != Currency() && value == Currency() && list.Count() > 0 && list.LiveCount() > 0) {
        const TOBDetail* last = list.LiveItem(list.LiveCount() - 1);
        if (last->InvoiceID >= 0 && !IsOBInvoiceUnused(last->InvoiceID))
            throw Exception(Format(ProjectResourceString::MSG_CANNOT_DELETE.Text(), {ProjectResourceString::STR_Opening_Balance.Text()}) +
                            QStringLiteral(".\r") + SetupText::PERSON_OB_INVOICE_USED.Text());
    }
    // The balance is not a field of the row, so changing it alone would not mark the record as
    // changed. Going into edit makes sure that a post follows and AfterPostWork stores it.
    if (DataSet()->State() == TDataSetState::dsBrowse)
        DataSet()->Edit();
    FPerson->OB = value;
}

// Call this after the invoice list was changed. The person's balance and date are taken from the
// list first, because the callbacks and the grid are given those values.
void TdmPerson::ApplyOBList()
{
    FPerson->TakeOBFromList();
    if (OnSetBalance)
        OnSetBalance(FPerson->OB);
    if (OnSetAsOf)
        OnSetAsOf(FPerson->AsOf);
    SyncGridOB();
}

// Shows the invoice list in the two cells of the grid row. One live invoice shows its own date and
// amount. None shows a zero balance and a default date, which in basic mode is today. Two invoices
// of 100 and 50 show 150 with "SPLIT" in place of a date.
void TdmPerson::SyncGridOB()
{
    if (!FGridModule || !FGridModule->tblDummy()->Active())
        return;
    const TOpeningBalance& list = FPerson->OBList();
    QString asOf;
    Currency balance;
    if (list.LiveCount() == 1) {
        asOf = DateToStr(list.LiveItem(0)->InvoiceDate);
        balance = list.LiveItem(0)->Amount;
    } else if (list.LiveCount() == 0) {
        asOf = DateToStr(FGridModule->BasicMode ? Date() : FPerson->GetDefaultAsOf());
    } else {
        asOf = QStringLiteral("SPLIT");
        balance = FPerson->GetOBListTotal();
    }
    FGridModule->ShowOB(balance, asOf);
}

// Adds one invoice to the opening balance and keeps the list and the single balance from counting
// the same money twice.
void TdmPerson::AddOBInvoice(const QString& number, const QVariant& terms, TDateTime date, Currency amount)
{
    TOpeningBalance& list = FPerson->OBList();
    // The person object needs the statement and the user before its list is bound, because it does
    // its own database work.
    FPerson->SQL = &SQL();
    FPerson->UserID = UserID();
    FPerson->BindOBList();
    // A balance entered as a single amount has no list entry yet, so it becomes the first invoice.
    // With a balance of 100 and an empty list, adding 40 gives a list of 100 and 40; the count is
    // then 2 and the single balance is set to 0 further down.
    if (list.Count() == 0 && FPerson->OB != Currency()) {
        TField* personTerms = Field(QStringLiteral("TERMSID"));
        list.AddInvoice(QString(), personTerms->IsNull() ? QVariant() : QVariant(personTerms->AsInteger()), -1,
                        FPerson->OB, FPerson->AsOf == TDateTime() ? FPerson->GetDefaultAsOf() : FPerson->AsOf);
        list.ConfirmLastAdded();
    }
    list.AddInvoice(number, terms, -1, amount, date);
    list.ConfirmLastAdded();
    // A list of one invoice keeps it as the single balance (a balance of 0 would drop it).
    if (list.Count() == 1) {
        if (DataSet()->State() == TDataSetState::dsBrowse)
            DataSet()->Edit();
        FPerson->OB = amount;
        FPerson->AsOf = date;
    } else {
        SetOB(Currency());
    }
}

// Gives the list its rate and refuses amounts that would no longer fit in a 64-bit amount once
// converted.
void TdmPerson::ApplyOBRate()
{
    const Currency rate = GetExchangeRate();
    const auto fits = [&rate](Currency amount) {
        // Raw values count ten-thousandths, so a product of two carries the factor twice and is
        // divided by 10,000 once. An amount of 2 at a rate of 3 is 20,000 * 30,000 / 10,000 =
        // 60,000, which is 6. The 128-bit type keeps the product itself from overflowing before
        // the range test.
        const __int128 product = __int128(amount.Raw()) * __int128(rate.Raw()) / 10000;
        return product <= std::numeric_limits<int64_t>::max() && product >= std::numeric_limits<int64_t>::min();
    };
    FPerson->OBList().Rate = rate;
    // Both are tested because the balance may sit in the list or in the single amount, depending
    // on how it was entered.
    if (!fits(FPerson->GetOBListTotal()) || !fits(FPerson->OB))
        throw Exception(PersonDMText::OPENING_TOO_LARGE.Text());
}

// Like the balance, the date is kept in the person object, so the row is put into edit to have it
// saved.
void TdmPerson::SetAsOf(TDateTime value)
{
    if (DataSet()->State() == TDataSetState::dsBrowse)
        DataSet()->Edit();
    FPerson->AsOf = value;
}

// Hands the grid borrowed pointers; ownership stays here. The callbacks send changes made in the
// grid through the same methods as a form uses, so the opening balance checks, the delete checks
// and the save order apply to both.
void TdmPerson::LinkGridModule()
{
    TdmDummyPerson* g = FGridModule.get();
    g->MasterDataSet = DataSet();
    g->Person = FPerson.get();
    g->SQL = &SQL();
    g->OnSetOB = [this](QObject*, Currency v) { SetOB(v); };
    g->OnSetAsOf = [this](QObject*, TDateTime v) { SetAsOf(v); };
    g->OnDelete = [this](QObject*, const QString& number, bool ask) { GridDelete(number, ask); };
    g->OnRefreshData = [this](QObject*) { GridRefresh(); };
    g->OnPostData = [this](QObject*) { SaveAndCommit(); };
    // The flag passed by the grid is ignored: a call marks the opening balance as edited, and
    // AfterPostWork clears the mark after a save.
    g->OnSetEditedOB = [this](QObject*, bool) { OBEdited = true; };
}

// The grid names a person by number, so the row has to be found in the main data first. A number
// that is not there deletes nothing. DeletePerson reads AskBeforeDelete to decide whether to put
// the question.
void TdmPerson::GridDelete(const QString& number, bool ask)
{
    if (DataSet()->IsEmpty())
        return;
    AskBeforeDelete = ask;
    if (DataSet()->Locate(QStringLiteral("PERSONNO"), Variant(number)))
        DeletePerson();
    AskBeforeDelete = true;
}

void TdmPerson::GridRefresh()
{
    if (RefreshPending)
        RefreshData();
    RefreshPending = false;
}

// Reading the grid again while a row is being edited would lose what was typed, so the request is
// only noted and GridRefresh carries it out later.
void TdmPerson::RefreshData()
{
    if (FGridMode && Editing()) {
        RefreshPending = true;
        return;
    }
    RefreshKeepPosition();
    LoadCurrencyRate();
    // The grid's own table is closed and opened again to take in the new rows, but only while it
    // is browsing; a row being typed there is left alone.
    if (FGridModule && FGridModule->tblDummy()->Active() &&
        FGridModule->tblDummy()->State() == TDataSetState::dsBrowse) {
        FGridModule->tblDummy()->Close();
        FGridModule->tblDummy()->Open();
    }
}

// ---- list mode

QString TdmPerson::ListWhere() const
{
    // Builds the where clause with named parameters. 2 stands for all persons, while 0 and 1 are
    // compared with the Suspended column; -1 means no filter on currency or customer type. The
    // alias must match that of BuildListSelect, and each parameter added here needs a value set
    // there under the same condition.
    assert(SuspendedFilter >= 0 && SuspendedFilter <= 2 && "suspended filter out of range");
    const QString a = FPersonType == 0 ? QStringLiteral("c") : QStringLiteral("v");
    QString where = QStringLiteral("Where %1.PersonType=:PERSONTYPE").arg(a);
    if (SuspendedFilter != 2)
        where += QStringLiteral(" and %1.Suspended=:SUSPENDED").arg(a);
    if (CurrencyFilter != -1)
        where += QStringLiteral(" and %1.CurrencyID=:CURRENCYID").arg(a);
    if (FPersonType == 0 && CustomerTypeFilter != -1)
        where += QStringLiteral(" and %1.CustomerTypeID=:CUSTOMERTYPEID").arg(a);
    return where;
}

// Fills the three parts of the list statement: select, where and order by.
void TdmPerson::BuildListSelect(QStringList& select)
{
    // Today's balance, split at the first day of the month as the period balances are. A
    // person without a currency (a customer billed through another) stays in the list.
    const TDateTime today = Date();
    const QString a = FPersonType == 0 ? QStringLiteral("c") : QStringLiteral("v");
    // When title clicks are handled outside, the order they chose sits in the third part. It is
    // saved before that part is overwritten, or the sorting would be lost on the next refresh.
    if (OnDoTitleClick && select.size() > 2 && !select[2].trimmed().isEmpty())
        OrderClause = select[2];
    while (select.size() < 3)
        select << QString();
    // One balance call a person gives both of its amounts.
    select[0] = QStringLiteral("SELECT %1.*, b.Amount Bal, b.OtherAmount BalDC, cr.CurrencyName "
                               "from PersonData %1 left join Currency cr on cr.CurrencyID=%1.CurrencyID "
                               "left join Get_PersonBalance(%1.ID, :BALANCEDAY, :MONTHSTART) b on b.ID = %1.ID")
                    .arg(a);
    select[1] = ListWhere();
    select[2] = OrderClause;
    // The dates and filters go in as values, never as statement text.
    TIBDataSet* data = DataSet();
    data->ParamByName(QStringLiteral("BALANCEDAY")).SetAsDate(today);
    // On the 17th of a month, for example, BALANCEDAY is the 17th and MONTHSTART the 1st.
    data->ParamByName(QStringLiteral("MONTHSTART")).SetAsDate(TPerson::FirstDayOfMonth(today));
    data->ParamByName(QStringLiteral("PERSONTYPE")).SetAsInteger(FPersonType);
    if (SuspendedFilter != 2)
        data->ParamByName(QStringLiteral("SUSPENDED")).SetAsInteger(SuspendedFilter);
    if (CurrencyFilter != -1)
        data->ParamByName(QStringLiteral("CURRENCYID")).SetAsInteger(CurrencyFilter);
    if (FPersonType == 0 && CustomerTypeFilter != -1)
        data->ParamByName(QStringLiteral("CUSTOMERTYPEID")).SetAsInteger(CustomerTypeFilter);
}

// Choosing the same column again reverses the order. The first call sets the plain clause, the
// second finds it unchanged and adds " DESC", and the third finds a different text and returns to
// the plain one. When title clicks are handled outside, the order is read from the current
// statement and nothing is toggled.
void TdmPerson::SetSortColumn(TSortType sortType)
{
    if (OnDoTitleClick) {
        const QStringList& select = DataSet()->SelectSQL();
        if (select.size() > 2)
            OrderClause = select[2];
    } else {
        const QString clause = TPerson::GetOrderClause(sortType);
        OrderClause = OrderClause != clause ? clause : clause + QStringLiteral(" DESC");
    }
    SortColumn = sortType;
}

void TdmPerson::SortBy(TSortType sortType)
{
    SetSortColumn(sortType);
    RefreshData();
}

// Sorts by the searched column, then moves to the first row that starts with the text, ignoring
// case, so "ab" finds "Abacus". Returns false when nothing matches or the list is closed.
bool TdmPerson::FindBy(const QString& column, TSortType sortType, const QString& sortedName, const QString& text)
{
    if (FPersonType == 0) {
        if (OnGetSortedCol)
            OnGetSortedCol(this, sortedName);
        else
            RefreshData();
    } else if (SortColumn != sortType) {
        // Done only when another column is sorted, because sorting by the same one again would
        // turn the order round.
        SortBy(sortType);
    }
    if (!DataSet()->Active())
        return false;
    return DataSet()->Locate(column, Variant(text), loCaseInsensitive | loPartialKey);
}

bool TdmPerson::FindByNo(const QString& text)
{
    return FindBy(QStringLiteral("PERSONNO"), TSortType::stNo, QStringLiteral("PersonNo"), text);
}

bool TdmPerson::FindByName(const QString& text)
{
    return FindBy(QStringLiteral("NAME"), TSortType::stName, QStringLiteral("Name"), text);
}

// The filters are stored before the refresh, which builds its statement from them. The caption and
// menu count as unfiltered only with suspended 2 and a negative currency, plus, for customers, no
// customer type filter; so -1 and 0 show the filtered caption.
void TdmPerson::SetFilter(int currencyID, int suspended)
{
    CurrencyFilter = currencyID;
    SuspendedFilter = suspended;
    const QString caption =
        FPersonType == 0 ? ProjectResourceString::STR_CUSTOMERS.Text() : ProjectResourceString::STR_VENDORS.Text();
    const bool filtered = !(suspended == 2 && currencyID < 0 && (FPersonType != 0 || CustomerTypeFilter < 0));
    if (OnSetFormCaption)
        OnSetFormCaption(this, filtered ? caption + QLatin1Char(' ') + ProjectResourceString::STR_SFiltered.Text() : caption);
    if (OnSetFilterMenu)
        OnSetFilterMenu(this, filtered);
    RefreshData();
}

// Writes the header and one line for each person in the list, in the list's current order and
// under its filters. The text is collected in memory first, so a failure while reading the rows
// happens before anything is written.
void TdmPerson::ExportTaxCounterparts(const QString& fileName)
{
    // The file is replaced only once every line is written: a failure leaves the old one.
    // Unbuffered, so that a write the disk takes only in part is seen before the commit.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        throw Exception(Format(PersonDMText::CANNOT_CREATE_FILE.Text(), {fileName}));
    TaxUnit::TExportLawanTransaction exporter;
    QByteArray out = exporter.GetHeader().toUtf8() + "\r\n";
    TIBDataSet* ds = DataSet();
    if (ds->Active() && !ds->IsEmpty()) {
        // The loop moves the cursor of the list the user is looking at. The key is kept so that
        // the same person is current again afterwards, and the visible controls are frozen
        // meanwhile; both are undone on the error path too.
        const int keep = CurrentKey();
        ds->DisableControls();
        try {
            for (ds->First(); !ds->Eof(); ds->Next()) {
                exporter.SetPhone(Field(QStringLiteral("PHONE"))->AsString());
                exporter.SetZipCode(Field(QStringLiteral("ZIPCODE"))->AsString());
                exporter.SetTaxID(Field(QStringLiteral("TAX1EXEMPTIONNO"))->AsString());
                exporter.SetPersonName(Field(QStringLiteral("NAME"))->AsString());
                exporter.SetAddress(Field(QStringLiteral("TAXADDRESS1"))->AsString(),
                                    Field(QStringLiteral("TAXADDRESS2"))->AsString());
                out += exporter.GetRow().toUtf8() + "\r\n";
            }
        } catch (...) {
            ds->Locate(QStringLiteral("ID"), Variant(keep));
            ds->EnableControls();
            throw;
        }
        ds->Locate(QStringLiteral("ID"), Variant(keep));
        ds->EnableControls();
    }
    // A short write skips the commit, and an uncommitted QSaveFile throws its temporary file away
    // when it is destroyed.
    if (file.write(out) != out.size() || !file.commit())
        throw Exception(Format(PersonDMText::CANNOT_WRITE_FILE.Text(), {fileName}));
}

// Skips what is already open, so it can be called again without losing the position in a lookup.
void TdmPerson::OpenLookups()
{
    for (TIBQuery* q : {FTerms.get(), FCurrency.get(), FTax.get()})
        if (!q->Active())
            q->Open();
}

// Replaces the statements only; opening is up to the caller. OpenData calls this before the first
// opening, and UseQuickSetupLookups closes the queries before and opens them after.
void TdmPerson::SetQuickSetupSQL(bool basicMode)
{
    TSqlTerm terms;
    terms.SetWithNewRow(true);
    TSqlCurrency currencies;
    currencies.SetBasicMode(basicMode);
    FTerms->SetSQLText(terms.GetSQL());
    FCurrency->SetSQLText(currencies.GetSQL());
    FTax->SetSQLText(TSqlTax().GetSQL());
    if (auto* customer = dynamic_cast<TdmCustomer*>(this))
        static_cast<TIBQuery*>(customer->CustomerTypes())->SetSQLText(TSqlCustType().GetSQL());
}

// Switches the lookups of an already open module. The queries are closed before their statements
// change. Database and transaction are set again because the customer types may not have been
// connected yet.
void TdmPerson::UseQuickSetupLookups(bool basicMode)
{
    QList<TIBQuery*> lookups{FTerms.get(), FCurrency.get(), FTax.get()};
    if (auto* customer = dynamic_cast<TdmCustomer*>(this))
        lookups << static_cast<TIBQuery*>(customer->CustomerTypes());
    for (TIBQuery* q : lookups)
        q->Close();
    SetQuickSetupSQL(basicMode);
    for (TIBQuery* q : lookups) {
        q->SetDatabase(Database());
        q->SetTransaction(WorkTransaction());
        q->Open();
    }
}

// Has to follow each change of the current person, since the contacts are tied to the key by a
// parameter and do not follow by themselves. Before OpenData has connected the contacts it does
// nothing. Contacts still being typed are dropped by the close.
void TdmPerson::ReopenContacts()
{
    if (FContacts->Database() == nullptr)
        return;
    FContacts->Close();
    FContacts->ParamByName(QStringLiteral("ID")).SetAsInteger(CurrentKey());
    FContacts->Open();
}

void TdmPerson::RefreshCustomFields()
{
    FCustomField->Close();
    FCustomField->Open();
}

// Looks for a rate in order of preference: the one held in memory, which may have been typed by
// the user, then the Currency table, then 1. So a rate of 15,000 typed over a stored 14,000 gives
// 15,000. A person without a currency also gets 1.
Currency TdmPerson::GetExchangeRate()
{
    TField* currency = Field(QStringLiteral("CURRENCYID"));
    if (currency->IsNull())
        return Currency(1);
    // The ID is compared because the in-memory row may still belong to the currency chosen before;
    // such a row is ignored.
    if (!ListMode() && FCurrencyRate->Active() && !FCurrencyRate->IsEmpty() &&
        FCurrencyRate->FieldByName(QStringLiteral("ID"))->AsInteger() == currency->AsInteger()) {
        // A rate still being typed into the prompt counts once it is posted.
        if (FCurrencyRate->State() != TDataSetState::dsBrowse)
            FCurrencyRate->Post();
        TField* rate = FCurrencyRate->FieldByName(QStringLiteral("ExchangeRate"));
        if (!rate->IsNull() && rate->AsCurrency() > Currency())
            return rate->AsCurrency();
    }
    Exec(QStringLiteral("select ExchangeRate from Currency where CurrencyID=%1").arg(currency->AsInteger()));
    Currency rate(1);
    if (!SQL().Eof() && !SQL().Fields(0).IsNull())
        rate = SQL().Fields(0).AsCurrency();
    SQL().Close();
    return rate;
}

// True when neither a payment nor a return refers to the invoice. The person object names the
// tables and the key column, so the same query serves customers and vendors.
bool TdmPerson::IsOBInvoiceUnused(int invoiceID)
{
    const QString key = FPerson->GetInvoiceKeyField();
    if (Exists(QStringLiteral("Select * from %1 Where %2=%3").arg(FPerson->GetPaymentTable(), key).arg(invoiceID)))
        return false;
    return !Exists(QStringLiteral("Select * from %1 where %2=%3").arg(FPerson->GetReturnTable(), key).arg(invoiceID));
}

// A missing or null setting reads as 0 and so as not used.
bool TdmPerson::UsesCategory()
{
    return SelectInt(QStringLiteral("select useCategory from Company"), 0) == 1;
}

// Takes the company's default, or, when none is set, the lowest currency ID with an exchange rate
// of 1. Returns 0 when neither exists, and the caller then leaves the field empty.
int TdmPerson::DefaultCurrency()
{
    int id = SelectInt(QStringLiteral("select DefaultCurrencyID from Company"), 0);
    if (id <= 0)
        id = SelectInt(QStringLiteral("select first 1 CurrencyID from Currency where ExchangeRate = 1 order by CurrencyID"), 0);
    return id;
}

// Returns the cash on delivery terms and creates them when there are none, with no discount and 0
// net days. Because of that insert, a call may write to the database although it looks like a
// lookup.
int TdmPerson::CODTerm()
{
    int id = SelectInt(QStringLiteral("Select termid from termopmt where COD=1"), 0);
    if (id == 0) {
        id = SelectInt(QStringLiteral("Select Termid from GETTERMID"), 0);
        Exec(QStringLiteral("Insert into termopmt (termid,discpc,discdays,netdays,termname,cod)  values(%1, 0, 0, 0, "
                            "'C.O.D', 1)")
                 .arg(id));
        SQL().Close();
    }
    return id;
}

// Fills the empty new row. Setting a field runs its handlers, so the proposed number is validated
// and the currency loads its rate as if a user had typed them.
void TdmPerson::SetNewRecordDefaults()
{
    if (OnSetDiscVisible)
        OnSetDiscVisible(this, false);
    // The next number of the series that no person of the type carries yet.
    FNewNumber = ProposeNumber ? FNumbering->FindFreeNumber(&SQL(), QString(), -1) : QString();
    Field(QStringLiteral("PERSONNO"))->SetAsString(FNewNumber);
    Field(QStringLiteral("PERSONTYPE"))->SetAsInteger(FPersonType);
    Field(QStringLiteral("SUSPENDED"))->SetAsInteger(0);
    Field(QStringLiteral("TAXTYPE"))->SetAsInteger(0);
    Field(QStringLiteral("DEFAULTINCLUSIVETAX"))->SetAsInteger(0);
    const int currency = DefaultCurrency();
    if (currency > 0)
        Field(QStringLiteral("CURRENCYID"))->SetAsInteger(currency);
    // The kind adds its defaults after the common ones, so it can rely on those being set and may
    // override them.
    SetKindDefaults();
    FPerson->OB = Currency();
    FIsNewRecord = true;
    // The grid fills its own row. A form has its contacts reopened for the new key, which clears
    // away those of the person shown before.
    if (FGridModule)
        FGridModule->FillNewRow();
    else
        ReopenContacts();
}

// Runs before the row is written; throwing here cancels the save and keeps what was typed. Where
// the view offers a focus callback it is called before the exception, so the cursor already stands
// in the field the message names.
void TdmPerson::CheckBeforePost()
{
    if (FPersonType == 0 && PersonDmZero(Field(QStringLiteral("TERMSID"))))
        Field(QStringLiteral("TERMSID"))->SetAsInteger(CODTerm());
    if (Field(QStringLiteral("PERSONNO"))->AsString().trimmed().isEmpty()) {
        if (OnFocusNo)
            OnFocusNo(this);
        throw Exception(Format(ProjectResourceString::MSG_ERROR_UPDATEDATA_1.Text(), {NoCaption()}));
    }
    if (Field(QStringLiteral("NAME"))->AsString().trimmed().isEmpty()) {
        if (OnFocusName)
            OnFocusName(this);
        throw Exception(Format(ProjectResourceString::MSG_ERROR_UPDATEDATA_1.Text(), {NameCaption()}));
    }
    // A customer billed to another one may be saved without a currency of its own. Vendors have no
    // such exception, even if BILLTONO is filled.
    const bool billTo = !Field(QStringLiteral("BILLTONO"))->AsString().isEmpty();
    if ((FPersonType != 0 || !billTo) && PersonDmZero(Field(QStringLiteral("CURRENCYID")))) {
        if (OnFocusCurrency)
            OnFocusCurrency(this);
        throw Exception(Format(ProjectResourceString::MSG_ERROR_UPDATEDATA_1.Text(), {ProjectResourceString::STR_CURRENCY.Text()}));
    }
    if (FPersonType != 0 && PersonDmZero(Field(QStringLiteral("TERMSID"))))
        Field(QStringLiteral("TERMSID"))->SetAsInteger(CODTerm());
    // The number again: another person may have taken it since it was typed.
    const QString no = Field(QStringLiteral("PERSONNO"))->AsString().trimmed();
    if (TPerson::IsPersonNoUsed(SQL(), CurrentKey(), FPersonType, no)) {
        if (OnFocusNo)
            OnFocusNo(this);
        throw Exception(DuplicateMessage());
    }
    CheckKindBeforePost();
    // The currency may have been deleted by another user after it was chosen. The lookup on the
    // screen cannot show that, so the table is asked directly.
    if (!PersonDmZero(Field(QStringLiteral("CURRENCYID"))) &&
        !Exists(QStringLiteral("Select Currencyid from Currency where Currencyid=%1")
                    .arg(Field(QStringLiteral("CURRENCYID"))->AsInteger())) &&
        (FPersonType != 0 || !billTo)) {
        if (OnFocusCurrency)
            OnFocusCurrency(this);
        throw Exception(Format(PersonDMText::NO_LONGER_EXISTS.Text(), {ProjectResourceString::STR_CURRENCY.Text()}));
    }
    // An opening balance posts to the default accounts of the person's currency.
    if (!PersonDmZero(Field(QStringLiteral("CURRENCYID"))) && FPerson->OB != Currency()) {
        // The accounts to check depend on the kind: receivable and sales discount for a customer,
        // payable for a vendor. Checking now reports a missing account before anything is written.
        TPostPersonData post;
        post.CheckReceivableAccount = FPersonType == 0;
        post.CheckSalesDiscountAccount = FPersonType == 0;
        post.CheckPayableAccount = FPersonType != 0;
        post.CheckCurrencyAccounts(SQL(), Field(QStringLiteral("CURRENCYID"))->AsInteger());
        SQL().Close();
    }
    // Comes after the currency checks, since the rate belongs to that currency.
    ApplyOBRate();
    TField* taxNo = Field(QStringLiteral("TAX1EXEMPTIONNO"));
    // A tax number of blanks only is stored as null, so that it reads the same as one never
    // entered.
    if (!taxNo->IsNull() && taxNo->AsString().trimmed().isEmpty())
        taxNo->Clear();
}

// Stores what hangs on the row once the row itself is written; contacts and invoices refer to its
// key, so they cannot go earlier.
void TdmPerson::AfterPostWork(bool inserting)
{
    // The contacts typed with the person go with it.
    if (FContacts->Active() &&
        (FContacts->State() == TDataSetState::dsEdit || FContacts->State() == TDataSetState::dsInsert))
        FContacts->Post();
    // The series moves on only after an insert went through, and it follows the number really
    // saved, which may differ from the one proposed.
    if (inserting)
        FNumbering->SaveNextNumber(&SQL(), Field(QStringLiteral("PERSONNO"))->AsString(), true);
    // The opening balance as invoices of the person, in the same transaction: a failure
    // takes the person's save back with it.
    const int key = CurrentKey();
    FPerson->SQL = &SQL();
    FPerson->UserID = UserID();
    FPerson->OBList().Rate = GetExchangeRate();
    TField* terms = Field(QStringLiteral("TERMSID"));
    FPerson->SaveOpeningBalance(terms->IsNull() ? QVariant() : QVariant(terms->AsInteger()), key,
                                Field(QStringLiteral("PERSONNO"))->AsString());
    // Reads the opening balance back, so the list in memory holds the invoices as stored and a
    // second save in the same session starts from them.
    FPerson->LoadPerson(&SQL(), key, -1);
    OBEdited = false;
    if (inserting)
        FIsNewRecord = false;
}

// Rights are checked first, then the row is locked, and only then is the invoice list read, so
// that the list is loaded while this user already holds the person.
void TdmPerson::BeforeEditWork()
{
    // A new person posted for its contacts is still being created, not edited.
    if (!CanEdit() && !PendingNew())
        throw Exception(ProjectResourceString::strMsg.Text());
    LockPersonRow();
    FPerson->SQL = &SQL();
    FPerson->EnsureOBListLoaded(CurrentKey());
}

// Setting ID to itself changes no value, but the server then holds the row for this transaction
// until it ends. A database error, such as another user holding the row, becomes the message that
// the record cannot be locked.
void TdmPerson::LockPersonRow()
{
    const int key = CurrentKey();
    try {
        Exec(QStringLiteral("Update PERSONDATA Set ID=ID where ID=%1").arg(key));
        SQL().Close();
    } catch (const EDatabaseError&) {
        throw Exception(ProjectResourceString::MSG_CANNOT_LOCKED.Text());
    }
}

QString TdmPerson::AuditNumber() const
{
    return DataSet()->Active() ? Field(QStringLiteral("PERSONNO"))->AsString() : QString();
}

QString TdmPerson::DeleteHistoryText() const
{
    return AuditNumber();
}

QString TdmPerson::DuplicateMessage() const
{
    return Format(ProjectResourceString::MSG_ERROR_KEY_VIOLATE_1.Text(),
                  {(FPersonType == 0 ? ProjectResourceString::StrCustomerNumber.Text() : NoCaption()) + QLatin1Char(' ') +
                   Field(QStringLiteral("PERSONNO"))->AsString().trimmed()});
}

// Gives, for example, 'C001: Smith' with the quotes included.
QString TdmPerson::ConfirmDelText() const
{
    return QLatin1Char('\'') + AuditNumber() + QStringLiteral(": ") + Name() + QLatin1Char('\'');
}

// Only a list reloads on these events. A single open record ignores them, so work on it is not
// replaced when somebody else saves a person.
bool TdmPerson::RefreshOnEvent(const QString& eventName) const
{
    return ListMode() && (eventName == QLatin1String("PERSON_DATA") || eventName == QLatin1String("PERSON_BALANCE")) &&
           TMasterRecordDM::RefreshOnEvent(eventName);
}

// Ties each event to the lookup it refreshes, the person's columns that refer to that lookup, and
// the key to search. TAX has two columns, so both tax references are checked. A new lookup only
// needs an entry here for EventReceived to handle it.
QList<TdmPerson::TEventLookup> TdmPerson::EventLookups() const
{
    return {{QStringLiteral("TERMS_OF_PMT"), FTerms.get(), {QStringLiteral("TERMSID")}, QStringLiteral("TERMID")},
            {QStringLiteral("TAX"), FTax.get(), {QStringLiteral("TAX1ID"), QStringLiteral("TAX2ID")}, QStringLiteral("TAXID")},
            {QStringLiteral("CURRENCY"), FCurrency.get(), {QStringLiteral("CURRENCYID")}, QStringLiteral("CURRENCYID")}};
}

// Reacts to changes other users made in the tables around the person. Without a running
// transaction the lookups cannot be read again, so the event is dropped.
void TdmPerson::EventReceived(const QString& eventName)
{
    if (!WorkTransaction()->InTransaction())
        return;
    if (eventName.compare(QLatin1String("CONTACT"), Qt::CaseInsensitive) == 0) {
        // Contacts being typed stay as they are.
        if (FContacts->Active() && FContacts->State() == TDataSetState::dsBrowse)
            ReopenContacts();
        return;
    }
    for (const TEventLookup& l : EventLookups()) {
        // A closed lookup needs nothing: it reads current rows when it is opened.
        if (eventName.compare(l.event, Qt::CaseInsensitive) != 0 || !l.lookup->Active())
            continue;
        l.lookup->Close();
        l.lookup->Open();
        // A person being edited loses a reference to a row another user deleted.
        if (!Editing())
            continue;
        for (const QString& column : l.columns) {
            TField* f = Field(column);
            // A null column has nothing to lose, and a reference still found in the fresh rows is
            // kept.
            if (f->IsNull() || l.lookup->Locate(l.key, Variant(f->AsInteger())))
                continue;
            // A reference its field refuses to lose (a currency under an opening balance) stays:
            // the save then reports the row as no longer there.
            try {
                f->Clear();
            } catch (const Exception&) {
            }
        }
    }
}

// With no row to delete, a customer screen gets a message while a vendor screen does nothing. The
// rights are checked before any question is put to the user.
void TdmPerson::DeletePerson()
{
    if (!DataSet()->Active() || DataSet()->IsEmpty()) {
        if (FPersonType == 0)
            throw Exception(ProjectResourceString::MSG_NO_RECORD_DELETE.Text());
        return;
    }
    if (!CanDelete())
        throw Exception(ProjectResourceString::strMsg.Text());
    // Taking the handler away is what suppresses the question for this one delete. It is put back
    // on success and on failure, or later deletes would also go unasked.
    const TConfirmDelEvent confirm = OnConfirmDel;
    if (!AskBeforeDelete)
        OnConfirmDel = nullptr;
    try {
        DeleteRecord(false);
    } catch (...) {
        OnConfirmDel = confirm;
        throw;
    }
    OnConfirmDel = confirm;
}

// The checks that can refuse come first; only when all have passed are dependent rows removed.
void TdmPerson::CheckBeforeDelete()
{
    const int id = CurrentKey();
    const auto refuseWhen = [this, id](const QString& select) {
        // The ID replaces each %1 in the statement. The ledger query holds it twice, so ID 7 lands
        // in both places.
        if (Exists(QString(select).replace(QLatin1String("%1"), QString::number(id))))
            throw Exception(Format(ProjectResourceString::MSG_CANNOT_DELETE.Text(),
                                   {QStringLiteral("'%1': '%2'.\r%3.")
                                        .arg(AuditNumber(), Name(),
                                             ProjectResourceString::MSG_TRANSACTIONS_EXIST.Text())}));
    };
    for (const QString& select : UsageSelects())
        refuseWhen(select);
    // These tables exist only in some databases, and selecting from a missing one would raise an
    // error. The system table is asked for the column first; it stores unquoted names in capitals,
    // so WorkOrder is searched as WORKORDER.
    for (const TOptionalUsage& usage : OptionalUsageSelects())
        if (Exists(QStringLiteral("select 1 from RDB$RELATION_FIELDS where RDB$RELATION_NAME = '%1' and "
                                  "RDB$FIELD_NAME = '%2'")
                       .arg(usage.table.toUpper(), usage.column.toUpper())))
            refuseWhen(usage.select);
    KindDeleteWork();
    FPerson->SQL = &SQL();
    FPerson->UserID = UserID();
    // Must follow the usage checks, which leave opening balance invoices out on the understanding
    // that they are removed here.
    FPerson->DeleteOpeningBalance(id);
    // The person's contacts go with it.
    Exec(QStringLiteral("delete from CONTACT where ID = %1").arg(id));
    SQL().Close();
}

// ---- customers

TdmCustomer::TdmCustomer(QObject* owner, TIBDatabase* database, TIBTransaction* transaction, int recordID, int userID)
    : TdmPerson(owner, database, transaction, recordID, userID, 0,
                PersonDmDefinition(0, 45,
                             {QStringLiteral("CONTACT"), QStringLiteral("CURRENCY"), QStringLiteral("CUSTTYPE"),
                              QStringLiteral("PERSON_BALANCE"), QStringLiteral("PERSON_DATA"),
                              QStringLiteral("SALESMAN"), QStringLiteral("TAX"), QStringLiteral("TERMS_OF_PMT")})),
      FSalesman(std::make_unique<TIBQuery>()), FCusType(std::make_unique<TIBQuery>())
{
    // Audit and numbering are set in the derived constructor because they differ by kind. The base
    // class uses FNumbering without testing it, so a further kind has to set one as well.
    SetAudit(std::make_unique<TPostAudit_Customer>());
    FNumbering = std::make_unique<TActivityNumber_Customer>();
    // Suspended salesmen are not offered. A null first name is turned into an empty text, as
    // joining a null would make the full name null; trim then removes the leading space, so a
    // salesman with only the last name "Lee" shows as "Lee".
    FSalesman->SetSQLText(QStringLiteral("select SALESMANID, LASTNAME, FIRSTNAME, trim(coalesce(FIRSTNAME, '') || ' ' "
                                         "|| LASTNAME) FULLNAME from SALESMAN Where Suspended = 0"));
    FCusType->SetSQLText(QStringLiteral("select CUSTOMERTYPEID, TYPENAME from CUSTTYPE"));
}

void TdmCustomer::DefineKindFields()
{
    AddPersonField(QStringLiteral("CREDITLIMIT"), TFieldType::ftBCD);
    for (const char* c : {"PRINTSTATEMENT"})
        AddPersonField(QLatin1String(c), TFieldType::ftSmallint);
    for (const char* c : {"SALESMANID", "CUSTOMERTYPEID", "PRICELEVEL", "CREDITLIMITDAYS"})
        AddPersonField(QLatin1String(c), TFieldType::ftInteger);
    AddPersonField(QStringLiteral("PERSONMESSAGE"), TFieldType::ftString, 255);
    TField* disc = AddPersonField(QStringLiteral("DEFAULTDISC"), TFieldType::ftString, 20);
    AddPersonField(QStringLiteral("NIK"), TFieldType::ftString, 30);
    // The discount is text, since it may be a formula rather than a single number, so it is
    // checked as a formula when typed.
    disc->OnValidate = [](TField* f) {
        if (!IsValidDiscountFormula(f->ValidatingValue().toString()))
            throw Exception(PersonDMText::DISCOUNT_OVER.Text());
    };
    // The callback gets true when BILLTOONLY is null or 0, that is, when the customer is not
    // bill-to only. The handler below likewise passes true for an empty BILLTONO.
    Field(QStringLiteral("BILLTOONLY"))->OnChange = [this](TField* f) {
        if (OnSetBillOnly)
            OnSetBillOnly(this, PersonDmZero(f));
    };
    Field(QStringLiteral("BILLTONO"))->OnChange = [this](TField* f) {
        if (OnSetBillToNo)
            OnSetBillToNo(this, f->IsNull() || f->AsString().isEmpty());
    };
}

// DefineFields adds these to both the insert and the update. A customer field missing here would
// show on screen but not be saved.
QStringList TdmCustomer::KindWriteColumns() const
{
    return {QStringLiteral("CREDITLIMIT"), QStringLiteral("PRINTSTATEMENT"), QStringLiteral("SALESMANID"),
            QStringLiteral("CUSTOMERTYPEID"), QStringLiteral("PERSONMESSAGE"), QStringLiteral("PRICELEVEL"),
            QStringLiteral("DEFAULTDISC"), QStringLiteral("CREDITLIMITDAYS"), QStringLiteral("NIK")};
}

void TdmCustomer::SetKindDefaults()
{
    Field(QStringLiteral("BILLTOONLY"))->SetAsInteger(0);
    Field(QStringLiteral("PRINTSTATEMENT"))->SetAsInteger(1);
    Field(QStringLiteral("ALLOWBACKORDERS"))->SetAsInteger(0);
    Field(QStringLiteral("CREDITLIMITDAYS"))->SetAsInteger(0);
    Field(QStringLiteral("CREDITLIMIT"))->SetAsCurrency(Currency());
    // Opened afresh so that a type added since the last use is seen, and connected here because
    // OpenData connects only the lookups common to both kinds.
    FCusType->Close();
    FCusType->SetDatabase(Database());
    FCusType->SetTransaction(WorkTransaction());
    FCusType->Open();
    // the first real type (in the grid the list begins with the row that makes a new one)
    for (FCusType->First(); !FCusType->Eof(); FCusType->Next())
        if (FCusType->FieldByName(QStringLiteral("CUSTOMERTYPEID"))->AsInteger() > 0) {
            Field(QStringLiteral("CUSTOMERTYPEID"))->SetAsInteger(FCusType->FieldByName(QStringLiteral("CUSTOMERTYPEID"))->AsInteger());
            break;
        }
}

// A customer used only for billing needs no type. For others the type must be chosen and must
// still exist, as another user may have deleted it since.
void TdmCustomer::CheckKindBeforePost()
{
    if (Field(QStringLiteral("BILLTOONLY"))->AsInteger() != 0)
        return;
    TField* type = Field(QStringLiteral("CUSTOMERTYPEID"));
    if (PersonDmZero(type)) {
        if (OnFocusCustType)
            OnFocusCustType(this);
        throw Exception(Format(ProjectResourceString::MSG_ERROR_UPDATEDATA_1.Text(), {ReportConst::STR_CUSTTYPE.Text()}));
    }
    if (!Exists(QStringLiteral("Select CustomerTypeID from Custtype where CustomerTypeID = %1").arg(type->AsInteger()))) {
        if (OnFocusCustType)
            OnFocusCustType(this);
        throw Exception(Format(PersonDMText::NO_LONGER_EXISTS.Text(), {ReportConst::STR_CUSTTYPE.Text()}));
    }
}

// Each statement finds a reason to keep the customer, and one row from any of them blocks the
// delete. A new table that refers to customers needs a line here with %1 in place of the ID.
QStringList TdmCustomer::UsageSelects() const
{
    // Ledger entries and invoices of the opening balance do not count, because they are deleted
    // with the customer. So a customer whose only history is an opening invoice can still be
    // removed.
    return {QStringLiteral("Select Distinct g.GLHistID from GLHist g Where PersonID=%1 and not Exists (  Select "
                           "a.GLHistID from ARInv a   Inner Join CustomerOBList b on b.ARInvoiceID=a.ARInvoiceID   "
                           "Where a.glhistid=g.glhistid and b.CustomerID = %1)"),
            // An invoice not posted yet has no ledger history but still names the customer.
            QStringLiteral("select a.ARInvoiceID from ARInv a where a.CustomerID=%1 and not exists (select 1 from "
                           "CustomerOBList b where b.ARInvoiceID=a.ARInvoiceID and b.CustomerID=%1)"),
            QStringLiteral("select CustomerID from SO where CustomerID=%1"),
            QStringLiteral("select Distinct JVID from JVDET where Subsidiary = %1"),
            QStringLiteral("select CustomerID from Quotation where CustomerID=%1"),
            QStringLiteral("select LINKEDCUSTOMER from Project where LINKEDCUSTOMER=%1")};
}

QList<TdmPerson::TOptionalUsage> TdmCustomer::OptionalUsageSelects() const
{
    return {{QStringLiteral("WorkOrder"), QStringLiteral("CustomerID"),
             QStringLiteral("select CustomerID from WorkOrder where CustomerID=%1")}};
}

// Adds the two lookups that only customers have to the common ones; events for them then run
// through the same code.
QList<TdmPerson::TEventLookup> TdmCustomer::EventLookups() const
{
    QList<TEventLookup> lookups = TdmPerson::EventLookups();
    lookups.append({QStringLiteral("SALESMAN"), FSalesman.get(), {QStringLiteral("SALESMANID")}, QStringLiteral("SALESMANID")});
    lookups.append({QStringLiteral("CUSTTYPE"), FCusType.get(), {QStringLiteral("CUSTOMERTYPEID")},
                    QStringLiteral("CUSTOMERTYPEID")});
    return lookups;
}

void TdmCustomer::KindDeleteWork()
{
    // The customer's mappings of the data exchange between branches go with it.
    Exec(QStringLiteral("Delete from EXIMPREFCUSTOMER where CUSTOMERID=%1").arg(CurrentKey()));
    SQL().Close();
}

// Without a privilege object the action is allowed. The same rule holds for the other rights of
// both kinds.
bool TdmCustomer::CanCreate() const
{
    return !GetUserPrivilage() || GetUserPrivilage()->CUSTOMERC;
}

bool TdmCustomer::CanEdit() const
{
    return !GetUserPrivilage() || GetUserPrivilage()->CUSTOMERE;
}

bool TdmCustomer::CanDelete() const
{
    return !GetUserPrivilage() || GetUserPrivilage()->CUSTOMERD;
}

// The opening balance is saved as invoices, so it takes the sales rights and the right to change
// selling prices, not those for customers.
bool TdmCustomer::CanEnterOB() const
{
    const TUserPrivilage* rights = GetUserPrivilage();
    return !rights || (rights->SALESC && rights->SALESE && rights->CHANGESELLINGPRICE);
}

QString TdmCustomer::TaxTypeSelect() const
{
    // Puts "0" before the code and three spaces after it: code 1 with the name "Local" reads "01
    // Local". A null name becomes empty, since it would otherwise make the whole text null.
    return QStringLiteral("select ID, cast('0' || TaxCode || '   ' || coalesce(TaxName, '') as varchar(125)) NAME "
                          "from TaxType_Out order by TaxCode");
}

// ---- vendors

TdmVendor::TdmVendor(QObject* owner, TIBDatabase* database, TIBTransaction* transaction, int recordID, int userID)
    : TdmPerson(owner, database, transaction, recordID, userID, 1,
                PersonDmDefinition(1, 50,
                             {QStringLiteral("CONTACT"), QStringLiteral("CURRENCY"), QStringLiteral("PERSON_BALANCE"),
                              QStringLiteral("PERSON_DATA"), QStringLiteral("TAX"), QStringLiteral("TERMS_OF_PMT")}))
{
    // A vendor has no lookups of its own, so the common events and queries are enough and only
    // audit and numbering are set.
    SetAudit(std::make_unique<TPostAudit_Vendor>());
    FNumbering = std::make_unique<TActivityNumber_Vendor>();
}

void TdmVendor::DefineKindFields()
{
    AddPersonField(QStringLiteral("DEFAULTINVDESCRIPTION"), TFieldType::ftString, 40);
}

QStringList TdmVendor::KindWriteColumns() const
{
    return {QStringLiteral("DEFAULTINVDESCRIPTION")};
}

QStringList TdmVendor::UsageSelects() const
{
    // Works like the customer checks, with purchase invoices and orders: invoices of the opening
    // balance are left out because they are deleted with the vendor.
    return {QStringLiteral("Select Distinct g.GLHistID from GLHist g Where PersonID=%1 and not exists (  Select "
                           "a.GLHistID from APInv a   Inner Join VendorOBList b on b.APInvoiceID=a.APInvoiceID   "
                           "Where a.glhistid=g.glhistid and b.VendorID = %1)"),
            QStringLiteral("select a.APInvoiceID from APInv a where a.VendorID=%1 and not exists (select 1 from "
                           "VendorOBList b where b.APInvoiceID=a.APInvoiceID and b.VendorID=%1)"),
            QStringLiteral("select VendorID from PO where VendorID=%1"),
            QStringLiteral("select Distinct JVID from JVDET where Subsidiary = %1")};
}

bool TdmVendor::CanCreate() const
{
    return !GetUserPrivilage() || GetUserPrivilage()->VENDORC;
}

bool TdmVendor::CanEdit() const
{
    return !GetUserPrivilage() || GetUserPrivilage()->VENDORE;
}

bool TdmVendor::CanDelete() const
{
    return !GetUserPrivilage() || GetUserPrivilage()->VENDORD;
}

// Needs the purchase rights, since a vendor's opening balance is saved as purchase invoices.
bool TdmVendor::CanEnterOB() const
{
    const TUserPrivilage* rights = GetUserPrivilage();
    return !rights || (rights->PURCHASEC && rights->PURCHASEE);
}

QString TdmVendor::TaxTypeSelect() const
{
    // Here the name is shown without its code, though the rows are still sorted by the code.
    return QStringLiteral("select ID, cast(coalesce(TaxName, '') as varchar(100)) NAME from TaxType_In order by TaxCode");
}
