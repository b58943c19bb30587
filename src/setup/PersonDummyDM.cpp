/*
 * Backs an editable grid with one in-memory row per person and mirrors the edits into a master
 * dataset. Opening the table fires Load, which copies the master's records in while FLoading is
 * set; that flag tells the event handlers that a change comes from code and not from the user.
 * Later a typed value goes through ValidateColumn to the master's field or to a callback, and the
 * row's insert, edit, cancel and delete handlers bring the master along. MasterDataSet, Person,
 * SQL and the callbacks are set from outside after construction, and MasterDataSet must be there
 * before a row is typed.
 */
#include "setup/PersonDummyDM.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityPeriod.h"
#include "core/UtilitySQL.h"
#include "fb/IBSQL.h"
#include "data/DB.h"
#include "rtl/Format.h"
#include "rtl/ResString.h"
#include "rtl/SysUtils.h"
#include "rtl/Variant.h"
#include "setup/PersonObj.h"

#include <cassert>
#include <cmath>

namespace {

// One stored column of the grid table; size counts for the text columns and is 0 for the others,
// and tag is the case number in ValidateColumn.
struct PersonDummyColumn {
    const char* name;
    TFieldType type;
    int size;
    int tag;
};

// The tags tie this table to the switch in ValidateColumn: a row with a new tag needs a case
// there, or the default branch asserts. AsOf is text and not a date because it can also hold the
// word SPLIT.
const PersonDummyColumn PersonDummyColumns[] = {
    {"PersonNo", TFieldType::ftString, 30, 1},   {"Name", TFieldType::ftString, 40, 2},
    {"Tax1ID", TFieldType::ftInteger, 0, 3},     {"Tax2ID", TFieldType::ftInteger, 0, 4},
    {"CustomerTypeID", TFieldType::ftInteger, 0, 5}, {"CurrencyID", TFieldType::ftInteger, 0, 6},
    {"Balance", TFieldType::ftBCD, 0, 7},        {"TermsID", TFieldType::ftInteger, 0, 8},
    {"AsOf", TFieldType::ftString, 10, 9},
};

// The comparison is case-sensitive: "Split" would go on and be parsed as a date.
bool PersonDummyIsSplit(const QString& text)
{
    return text == QLatin1String("SPLIT");
}

// The balance typed into the grid, exactly: the column holds a fixed-point amount.
Currency PersonDummyAmount(const Variant& value)
{
    // A value that is a Currency already is returned as it is. Other content is parsed from its
    // trimmed text, and a text that is no amount leaves by EConvertError, so ValidateColumn hands
    // nothing on.
    if (VarIsCurrency(value))
        return value.value<Currency>();
    Currency amount;
    if (!Currency::TryFromString(value.toString().trimmed(), amount))
        throw EConvertError(Format(dbtexts::SInvalidAmount.Text(), {value.toString()}));
    return amount;
}

// An as-of date as the grid shows it.
TDateTime PersonDummyDate(const QString& text)
{
    // A local copy, so that swapping a blank separator for "/" does not change the program's own
    // settings.
    TFormatSettings settings = FormatSettings();
    if (settings.DateSeparator == QLatin1Char(' '))
        settings.DateSeparator = QLatin1Char('/');
    return StrToDate(text, settings);
}

} // namespace

// Builds both tables in code and wires the events that keep the master in step. No table is opened
// here: rows appear once the owner opens tblDummy. The lookup datasets come as plain pointers and
// are not deleted here, so the caller has to keep them alive while the tables use them.
TdmDummyPerson::TdmDummyPerson(QObject* owner, TDataSet* taxes, TDataSet* terms, TDataSet* currencies,
                               TDataSet* customerTypes)
    : TAnchestorDataModule(owner), FDummy(std::make_unique<TMemTable>()), FSummary(std::make_unique<TMemTable>()),
      FCustomerTypes(customerTypes)
{
    DataModuleCreate(this);
    FDummy->SetName(QStringLiteral("tblDummy"));
    for (const PersonDummyColumn& c : PersonDummyColumns) {
        TField* f = FDummy->AddField(QLatin1String(c.name), c.type, c.size);
        if (c.tag > 0) {
            // Captured by value, as the handler runs long after this loop has ended.
            const int tag = c.tag;
            // Load, OnNewRecord, FillNewRow and ShowOB write values that come from the master;
            // with FLoading set they skip the validation that would send them back there.
            f->OnValidate = [this, tag](TField* field) {
                if (!FLoading)
                    ValidateColumn(field, tag);
            };
        }
    }
    FDummy->FieldByName(QStringLiteral("CustomerTypeID"))->SetDisplayLabel(QStringLiteral("Customer Type ID"));
    FDummy->FieldByName(QStringLiteral("AsOf"))->SetDisplayLabel(QStringLiteral("As Of"));
    // With a comma and a point as separators, -1234.5 shows as (1,234.5).
    FDummy->FieldByName(QStringLiteral("Balance"))->SetDisplayFormat(QStringLiteral("#,##0.####;(#,##0.####)"));
    // Typed as a plain number: a negative balance opens in its cell with its sign.
    FDummy->FieldByName(QStringLiteral("Balance"))->SetEditFormat(QStringLiteral("###0.####"));
    // Adds a text column derived from another table: the row's key column is matched with
    // lookupKey in ds, and result is what shows. Without a dataset, as for customer types in the
    // vendors' grid, the column is made as a calculated one, so that FieldByName finds
    // CustTypeName in both kinds of grid.
    const auto lookup = [this](const char* name, int size, TDataSet* ds, const char* key, const char* lookupKey,
                               const char* result, const char* label) {
        TField* f = FDummy->AddField(QLatin1String(name), TFieldType::ftString, size,
                                     ds ? TFieldKind::fkLookup : TFieldKind::fkCalculated);
        if (ds) {
            f->SetKeyFields(QLatin1String(key));
            f->SetLookupDataSet(ds);
            f->SetLookupKeyFields(QLatin1String(lookupKey));
            f->SetLookupResultField(QLatin1String(result));
        }
        if (label)
            f->SetDisplayLabel(QLatin1String(label));
    };
    lookup("Tax1Code", 1, taxes, "Tax1ID", "TAXID", "TAXCODE", "Tax1 Code");
    lookup("Tax2Code", 1, taxes, "Tax2ID", "TAXID", "TAXCODE", "Tax2 Code");
    lookup("CustTypeName", 40, customerTypes, "CustomerTypeID", "CUSTOMERTYPEID", "TYPENAME", "Cust Type Name");
    lookup("CurrencyName", 60, currencies, "CurrencyID", "CURRENCYID", "CURRENCYNAME", "Currency Name");
    lookup("Tax1Name", 30, taxes, "Tax1ID", "TAXID", "TAXNAME", nullptr);
    lookup("Tax2Name", 30, taxes, "Tax2ID", "TAXID", "TAXNAME", nullptr);
    lookup("TermName", 60, terms, "TermsID", "TERMID", "TERMNAME", "Term Name");
    // The person's key, after the lookups.
    FDummy->AddField(QStringLiteral("ID"), TFieldType::ftInteger);

    // One row per currency, found again by CurrencyID in AddToSummary. LastAmount is a running sum
    // in spite of its name.
    FSummary->AddField(QStringLiteral("CurrencyID"), TFieldType::ftInteger);
    FSummary->AddField(QStringLiteral("CurrencyName"), TFieldType::ftString, 20);
    FSummary->AddField(QStringLiteral("LastAmount"), TFieldType::ftBCD);

    FDummy->BeforeOpen = [this](TDataSet*) { FLoading = false; };
    FDummy->AfterOpen = [this](TDataSet*) { Load(); };
    // MoveMaster reads PersonNo from the row that is current until now, so it has to run before
    // the new row exists.
    FDummy->BeforeInsert = [this](TDataSet*) {
        if (!FLoading)
            MoveMaster();
    };
    FDummy->BeforeEdit = [this](TDataSet*) {
        if (FLoading)
            return;
        // The master is put on the same person before it goes into edit, or the changes would land
        // in another record. A master already in edit or insert, as after a failed post, keeps its
        // pending values and is not loaded again.
        MoveMaster();
        const bool editing = MasterDataSet->State() == TDataSetState::dsEdit ||
                             MasterDataSet->State() == TDataSetState::dsInsert;
        if (!editing) {
            if (Person && SQL)
                Person->LoadPerson(SQL, Master("ID")->AsInteger(), -1);
            MasterDataSet->Edit();
        }
    };
    FDummy->AfterEdit = [this](TDataSet*) {
        if (FLoading || !BasicMode)
            return;
        // Takes the old balance out of its currency's sum; AfterPost adds the new one and
        // BeforeCancel puts the old one back. With a sum of 300 and a row changed from 100 to 150:
        // 300 - 100 = 200 here, then 200 + 150 = 350 on post, or 200 + 100 = 300 on cancel.
        FPreviousBalance = RowBalance();
        AddToSummary(FDummy->FieldByName(QStringLiteral("CurrencyID"))->AsInteger(), Currency() - FPreviousBalance);
    };
    FDummy->OnNewRecord = [this](TDataSet*) {
        if (FLoading)
            return;
        // The master's insert comes first, because the number copied below is read from its new
        // record.
        MasterDataSet->Insert();
        // The row's defaults are the master's already: nothing to hand back.
        FLoading = true;
        FDummy->FieldByName(QStringLiteral("AsOf"))->SetAsString(StartDateText());
        FDummy->FieldByName(QStringLiteral("PersonNo"))->SetAsString(Master("PERSONNO")->AsString());
        FDummy->FieldByName(QStringLiteral("Balance"))->SetAsCurrency(Currency());
        FLoading = false;
    };
    FDummy->FieldByName(QStringLiteral("Balance"))->OnChange = [this](TField* f) {
        if (FLoading)
            return;
        // An amount other than zero needs a date, so a blank AsOf gets the start date. A zero
        // balance leaves it blank.
        TField* asOf = FDummy->FieldByName(QStringLiteral("AsOf"));
        if (!PersonDummyIsSplit(asOf->AsString()) && f->AsCurrency() != Currency() && asOf->AsString().isEmpty())
            asOf->SetAsString(StartDateText());
    };
    FDummy->BeforePost = [this](TDataSet*) {
        if (!FLoading)
            BeforePost();
    };
    // When the master was posted before the row's own post failed, it goes back to edit, so that
    // the corrected row still finds an open record.
    FDummy->OnPostError = [this](TDataSet*, EDatabaseError&, TDataAction&) {
        if (MasterDataSet && MasterDataSet->State() == TDataSetState::dsBrowse)
            MasterDataSet->Edit();
    };
    FDummy->AfterPost = [this](TDataSet*) {
        // Not held back by FLoading: the rows that Load posts build up the sums in this way. The
        // refresh callback is held back then, OnAfterPost is not.
        if (BasicMode)
            AddToSummary(FDummy->FieldByName(QStringLiteral("CurrencyID"))->AsInteger(), RowBalance());
        if (!FLoading && OnRefreshData)
            OnRefreshData(this);
        if (OnAfterPost)
            OnAfterPost(this);
    };
    FDummy->BeforeCancel = [this](TDataSet*) {
        if (FLoading || !MasterDataSet)
            return;
        // Both states are read before the master is touched, since Cancel and Post change its
        // state. Equal states mean that the master's pending edit or insert belongs to this row
        // and is undone with it.
        const TDataSetState grid = FDummy->State();
        const TDataSetState master = MasterDataSet->State();
        if (master == grid) {
            MasterDataSet->Cancel();
        } else if (master == TDataSetState::dsEdit && grid == TDataSetState::dsInsert) {
            // The person was saved already: it goes again, without a question.
            MasterDataSet->Post();
            if (OnDelete)
                OnDelete(this, FDummy->FieldByName(QStringLiteral("PersonNo"))->AsString(), false);
        }
        // A cancelled insert needs no such step, as its amount was not in the sums yet.
        if (BasicMode && grid == TDataSetState::dsEdit)
            AddToSummary(FDummy->FieldByName(QStringLiteral("CurrencyID"))->AsInteger(), FPreviousBalance);
    };
    FDummy->BeforeDelete = [this](TDataSet*) {
        if (FLoading)
            return;
        MoveMaster();
        if (OnDelete)
            OnDelete(this, FDummy->FieldByName(QStringLiteral("PersonNo"))->AsString(), true);
        // Comes after OnDelete, so a handler that stops the delete with an exception leaves the
        // sum as it was. A row in edit is passed over because AfterEdit has taken its amount out
        // already.
        if (BasicMode && FDummy->State() == TDataSetState::dsBrowse)
            AddToSummary(FDummy->FieldByName(QStringLiteral("CurrencyID"))->AsInteger(), Currency() - RowBalance());
    };
    FDummy->AfterDelete = [this](TDataSet*) {
        if (OnAfterDelete)
            OnAfterDelete(this);
    };
}

TdmDummyPerson::~TdmDummyPerson()
{
    FDummy->Close();
    FSummary->Close();
}

// MasterDataSet must be set; Load and FillNewRow test it before they come here.
TField* TdmDummyPerson::Master(const char* name) const
{
    return MasterDataSet->FieldByName(QLatin1String(name));
}

// The company's start date, or today when no SQL object is set.
QString TdmDummyPerson::StartDateText()
{
    return SQL ? DateToStr(GetCompanyStartDate(*SQL)) : DateToStr(Date());
}

Currency TdmDummyPerson::RowBalance() const
{
    return FDummy->FieldByName(QStringLiteral("Balance"))->AsCurrency();
}

// Copies the master from its first record to its last and ends on the first row. The summary is
// reopened before the copying, because in BasicMode the posts below add to it.
void TdmDummyPerson::Load()
{
    FLoading = true;
    try {
        FSummary->Close();
        FSummary->Open();
        if (MasterDataSet && MasterDataSet->Active()) {
            MasterDataSet->First();
            while (!MasterDataSet->Eof()) {
                const int id = Master("ID")->AsInteger();
                FDummy->Append();
                FDummy->FieldByName(QStringLiteral("ID"))->SetAsInteger(id);
                FDummy->FieldByName(QStringLiteral("PersonNo"))->SetAsString(Master("PERSONNO")->AsString());
                FDummy->FieldByName(QStringLiteral("Name"))->SetAsString(Master("NAME")->AsString());
                for (const char* pair : {"Tax1ID:TAX1ID", "Tax2ID:TAX2ID", "CurrencyID:CURRENCYID", "TermsID:TERMSID"}) {
                    // The grid's column stands before the colon, the master's after it. A null in
                    // the master is skipped, so the row's column stays empty instead of being
                    // given a number.
                    const QStringList names = QString::fromLatin1(pair).split(QLatin1Char(':'));
                    TField* source = MasterDataSet->FieldByName(names[1]);
                    if (!source->IsNull())
                        FDummy->FieldByName(names[0])->SetAsInteger(source->AsInteger());
                }
                if (TField* type = MasterDataSet->FindField(QStringLiteral("CUSTOMERTYPEID")); type && !type->IsNull())
                    FDummy->FieldByName(QStringLiteral("CustomerTypeID"))->SetAsInteger(type->AsInteger());
                if (Person && SQL) {
                    FDummy->FieldByName(QStringLiteral("Balance"))
                        ->SetAsCurrency(Person->GetOBInvoiceTotal(*SQL, id));
                    FDummy->FieldByName(QStringLiteral("AsOf"))->SetAsString(Person->GetOBDateText(*SQL, id));
                }
                FDummy->Post();
                MasterDataSet->Next();
            }
        }
    } catch (...) {
        // The flag must come down after a failure too, or the handlers would ignore the user's
        // later edits. First runs while it is still set, so that what the move sets off counts as
        // loading.
        FDummy->First();
        FLoading = false;
        throw;
    }
    FDummy->First();
    FLoading = false;
}

// Puts the master on the person of the current row. A master in edit or insert stays where it is,
// since it holds unsaved values, and a blank number moves nothing.
void TdmDummyPerson::MoveMaster()
{
    if (!MasterDataSet)
        return;
    const TDataSetState s = MasterDataSet->State();
    if (s == TDataSetState::dsEdit || s == TDataSetState::dsInsert)
        return;
    const QString no = FDummy->FieldByName(QStringLiteral("PersonNo"))->AsString();
    if (!no.isEmpty())
        MasterDataSet->Locate(QStringLiteral("PERSONNO"), Variant(no));
}

// Works on the incoming value, before the column has taken it. An ordinary value is written to the
// master; -1 in a lookup column leaves the master's field alone and calls the matching OnNew
// callback. An exception from here refuses the value.
void TdmDummyPerson::ValidateColumn(TField* field, int tag)
{
    const Variant value = field->ValidatingValue();
    const bool isNull = !value.isValid() || value.isNull();
    const int number = isNull ? 0 : value.toInt();
    const bool newRow = !isNull && number == -1;
    const bool split = PersonDummyIsSplit(FDummy->FieldByName(QStringLiteral("AsOf"))->AsString());
    // An emptied cell clears the master's field; writing number would store 0 as if it were a key.
    const auto copy = [&](const char* master) {
        TField* m = Master(master);
        if (isNull)
            m->Clear();
        else
            m->SetAsInteger(number);
    };
    switch (tag) {
    case 1:
        Master("PERSONNO")->SetAsString(value.toString());
        break;
    case 2:
        Master("NAME")->SetAsString(value.toString());
        break;
    case 3:
    case 4:
        if (newRow) {
            if (OnNewTax)
                OnNewTax(this, IsCustomer() ? (tag == 3 ? TFormInsertTax_QS::fitCustomer1 : TFormInsertTax_QS::fitCustomer2)
                                            : (tag == 3 ? TFormInsertTax_QS::fitVendor1 : TFormInsertTax_QS::fitVendor2));
        } else {
            copy(tag == 3 ? "TAX1ID" : "TAX2ID");
        }
        break;
    case 5:
        if (newRow) {
            if (OnNewType)
                OnNewType(this, IsCustomer() ? 0 : 1);
        } else if (MasterDataSet->FindField(QStringLiteral("CUSTOMERTYPEID"))) {
            copy("CUSTOMERTYPEID");
        }
        break;
    case 6:
        if (newRow) {
            if (OnNewCurrency)
                OnNewCurrency(this, IsCustomer() ? TFormInsertCurrency_QS::ficCustomer : TFormInsertCurrency_QS::ficVendor);
        } else if (isNull || Master("CURRENCYID")->IsNull() || Master("CURRENCYID")->AsInteger() != number) {
            // An equal currency is not written again: 3 over 3 does nothing, while 5 over 3 or an
            // emptied cell reaches the master.
            copy("CURRENCYID");
        }
        break;
    case 7:
        // With SPLIT in AsOf neither the amount nor a date is handed on, and the balance is not
        // marked as edited.
        if (!split) {
            if (OnSetOB)
                OnSetOB(this, isNull ? Currency() : PersonDummyAmount(value));
            // The balance stands at the date the row shows, also when that date was never typed.
            const QString asOf = FDummy->FieldByName(QStringLiteral("AsOf"))->AsString().trimmed();
            if (OnSetAsOf && !asOf.isEmpty())
                OnSetAsOf(this, PersonDummyDate(asOf));
            DoSetEditedOB();
        }
        break;
    case 8:
        if (newRow) {
            // Abort raises a silent exception: a split row refuses the new-term entry without a
            // message.
            if (split)
                Abort();
            if (OnNewTerm)
                OnNewTerm(this, IsCustomer() ? 0 : 1);
        } else {
            copy("TERMSID");
        }
        break;
    case 9: {
        const QString text = value.toString();
        if (PersonDummyIsSplit(text))
            break;
        // A balance other than zero must keep a date, so clearing it is refused. With a zero
        // balance a blank text is passed on as TDateTime(), which stands for no date.
        if (RowBalance() != Currency() && text.trimmed().isEmpty())
            throw Exception(Format(ProjectResourceString::MSG_ERROR_UPDATEDATA_1.Text(), {ProjectResourceString::O_AsOf.Text()}));
        if (OnSetAsOf)
            OnSetAsOf(this, text.trimmed().isEmpty() ? TDateTime() : PersonDummyDate(text));
        DoSetEditedOB();
        break;
    }
    default:
        assert(false && "a grid column without its step");
    }
}

// Fills in what the user left open before the row is stored. FLoading is down here, so the values
// set below pass through ValidateColumn and reach the master too; OnPostData comes last and sees
// the completed row.
void TdmDummyPerson::BeforePost()
{
    TField* asOf = FDummy->FieldByName(QStringLiteral("AsOf"));
    TField* terms = FDummy->FieldByName(QStringLiteral("TermsID"));
    if (!PersonDummyIsSplit(asOf->AsString()) && terms->IsNull() && SQL) {
        ExecSQLText(*SQL, QStringLiteral("select TERMID from TERMOPMT where COD = 1"));
        if (!SQL->Eof() && !SQL->Fields(0).IsNull())
            terms->SetAsInteger(SQL->Fields(0).AsInteger());
        SQL->Close();
    }
    if (BasicMode && FDummy->State() == TDataSetState::dsInsert && SQL) {
        ExecSQLText(*SQL, QStringLiteral("select Memo from Company"));
        const QString memo = SQL->Eof() ? QString() : SQL->Fields(0).AsString();
        SQL->Close();
        // The part after the first "|" is a switch: with "A|B" the new row gets a tax whose rate
        // is 10, with "A" or "A| " its first tax stays empty. A tax set before is cleared in
        // either case.
        const QStringList parts = memo.split(QLatin1Char('|'));
        FDummy->FieldByName(QStringLiteral("Tax1ID"))->Clear();
        if (parts.size() > 1 && !parts[1].trimmed().isEmpty()) {
            ExecSQLText(*SQL, QStringLiteral("select TAXID from TAX where RATE = 10"));
            if (!SQL->Eof())
                FDummy->FieldByName(QStringLiteral("Tax1ID"))->SetAsInteger(SQL->Fields(0).AsInteger());
            SQL->Close();
        }
    }
    TField* currency = FDummy->FieldByName(QStringLiteral("CurrencyID"));
    // A -1 left in the cell is the lookup's new-record row and no real key, so the currency that
    // the master holds by now replaces it.
    if (!currency->IsNull() && currency->AsInteger() == -1 && !Master("CURRENCYID")->IsNull())
        currency->SetAsInteger(Master("CURRENCYID")->AsInteger());
    if (OnPostData)
        OnPostData(this);
}

// Adds amount, which may be negative, to the currency's sum and creates the currency's row at
// first use. The name is read from the current grid row, so the call has to come while that row is
// the one the amount belongs to.
void TdmDummyPerson::AddToSummary(int currencyID, Currency amount)
{
    if (!FSummary->Active())
        FSummary->Open();
    if (FSummary->Locate(QStringLiteral("CurrencyID"), Variant(currencyID))) {
        FSummary->Edit();
        TField* last = FSummary->FieldByName(QStringLiteral("LastAmount"));
        last->SetAsCurrency(last->AsCurrency() + amount);
    } else {
        FSummary->Append();
        FSummary->FieldByName(QStringLiteral("CurrencyID"))->SetAsInteger(currencyID);
        FSummary->FieldByName(QStringLiteral("CurrencyName"))
            ->SetAsString(FDummy->FieldByName(QStringLiteral("CurrencyName"))->AsString());
        FSummary->FieldByName(QStringLiteral("LastAmount"))->SetAsCurrency(amount);
    }
    FSummary->Post();
}

// The name shown follows from the key, so it is the key column that gets emptied. The tax code
// columns are not in the list, and a call for them does nothing.
void TdmDummyPerson::ClearLookupField(TField* field)
{
    static const std::pair<const char*, const char*> keys[] = {{"Tax1Name", "Tax1ID"},
                                                                {"Tax2Name", "Tax2ID"},
                                                                {"CurrencyName", "CurrencyID"},
                                                                {"TermName", "TermsID"},
                                                                {"CustTypeName", "CustomerTypeID"}};
    for (const auto& [lookupName, keyName] : keys) {
        if (field->FieldName() != QLatin1String(lookupName))
            continue;
        if (FDummy->State() == TDataSetState::dsBrowse)
            FDummy->Edit();
        FDummy->FieldByName(QLatin1String(keyName))->Clear();
    }
}

// Leaves a typed date or SPLIT alone. The row has to be in edit or insert already, as nothing here
// opens it.
void TdmDummyPerson::DefaultAsOf()
{
    TField* asOf = FDummy->FieldByName(QStringLiteral("AsOf"));
    if (asOf->AsString().isEmpty())
        asOf->SetAsString(StartDateText());
}

void TdmDummyPerson::DoSetEditedOB()
{
    if (OnSetEditedOB)
        OnSetEditedOB(this, true);
}

void TdmDummyPerson::FillNewRow()
{
    if (FLoading || FDummy->State() != TDataSetState::dsInsert || !MasterDataSet)
        return;
    FLoading = true;
    // Lowers the flag on each way out, exceptions included. Writing false is enough, since the
    // test above returns when the flag was already set.
    struct Restore {
        bool& flag;
        ~Restore() { flag = false; }
    } restore{FLoading};
    FDummy->FieldByName(QStringLiteral("PersonNo"))->SetAsString(Master("PERSONNO")->AsString());
    if (TField* type = MasterDataSet->FindField(QStringLiteral("CUSTOMERTYPEID")); type && !type->IsNull())
        FDummy->FieldByName(QStringLiteral("CustomerTypeID"))->SetAsInteger(type->AsInteger());
    if (!Master("CURRENCYID")->IsNull())
        FDummy->FieldByName(QStringLiteral("CurrencyID"))->SetAsInteger(Master("CURRENCYID")->AsInteger());
}

// Gives the posted sums plus one more pair for a row in edit or insert, so a currency can occur
// twice and the caller adds the pairs up. In BasicMode the row's old amount is out of its sum by
// then: (1, 200) and (1, 150) make 350 for currency 1.
QList<QPair<int, Currency>> TdmDummyPerson::BalanceTotals()
{
    QList<QPair<int, Currency>> totals;
    if (FSummary->Active())
        for (FSummary->First(); !FSummary->Eof(); FSummary->Next())
            totals << qMakePair(FSummary->FieldByName(QStringLiteral("CurrencyID"))->AsInteger(),
                                FSummary->FieldByName(QStringLiteral("LastAmount"))->AsCurrency());
    const TDataSetState s = FDummy->State();
    if (s == TDataSetState::dsEdit || s == TDataSetState::dsInsert)
        totals << qMakePair(FDummy->FieldByName(QStringLiteral("CurrencyID"))->AsInteger(), RowBalance());
    return totals;
}

void TdmDummyPerson::ShowOB(Currency balance, const QString& asOf)
{
    if (!FDummy->Active())
        return;
    const bool wasLoading = FLoading;
    FLoading = true;
    // Puts the former value back, unlike the guard in FillNewRow: there is no test for a running
    // load here, and lowering the flag during one would wake the handlers too early.
    struct Restore {
        bool& flag;
        bool value;
        ~Restore() { flag = value; }
    } restore{FLoading, wasLoading};
    if (FDummy->State() == TDataSetState::dsBrowse) {
        if (FDummy->IsEmpty())
            return;
        FDummy->Edit();
        // The per-currency total as any edit of the row keeps it.
        if (BasicMode) {
            // AfterEdit returns at once while FLoading is set, so its step is done here by hand;
            // otherwise the post would count the row twice.
            FPreviousBalance = RowBalance();
            AddToSummary(FDummy->FieldByName(QStringLiteral("CurrencyID"))->AsInteger(), Currency() - FPreviousBalance);
        }
    }
    FDummy->FieldByName(QStringLiteral("AsOf"))->SetAsString(asOf);
    FDummy->FieldByName(QStringLiteral("Balance"))->SetAsCurrency(balance);
}
