/*
 * Keeps currency records and the company's default currency consistent while a record is edited,
 * posted or deleted. Field handlers refuse bad input as it is entered; CheckBeforePost repeats the
 * essential checks and decides whether the record becomes the default, and AfterPostWork carries
 * that out and creates the accounts. Deletion is split the same way: CheckBeforeDelete refuses or
 * clears dependants and notes a lost default, and AfterDeleteWork picks a replacement. The halves
 * talk through FSetAsDefault, FNewCurrency and FDefaultDeleted, so they must run in that order for
 * the same record. A memory table holds both readings of the rate for a lookup list.
 */
#include "setup/CurrencyDM.h"

#include "core/CompanyData.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityDefAccount.h"
#include "core/UtilitySQL.h"
#include "core/UtilityText.h"
#include "data/IBCustomDataSet.h"
#include "data/MemTable.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "setup/SetupText.h"
#include "core/PostAudit.h"

#include <QtCore/QDate>

namespace {
// Up to four decimals, with trailing zeros dropped: 15000 is shown as 15,000 and 1.5 stays 1.5.
const QString RateFormat = QStringLiteral("#,##0.####");

// base is the account's name without its currency; after and type are handed unchanged to
// CreateNumberedDefaultAccount by AfterPostWork.
struct TDefAccount { const char* base; int after; int type; };
// The per-currency default accounts of a new currency, in the order they are made.
const TDefAccount NewCurrencyAccounts[] = {
    {"Account Receivable", 110301, 8},   {"Account Payable", 210101, 13}, {"Realize Gain or Loss", 910001, 19},
    {"Unrealize Gain or Loss", 910002, 19}, {"Advance Sales", 210201, 13}, {"Advance Purchase", 110401, 8},
    {"Sales Term Discount", 410103, 17}};
// The per-currency default-account names removed with a currency, in this order.
const char* const RemovedAccountNames[] = {"Account Receivable",     "Account Payable",        "Realize Gain or Loss",
                                           "Unrealize Gain or Loss", "Purchase Term Discount", "Sales Term Discount",
                                           "Advance Sales",          "Advance Purchase"};
}

TdmCurrency::TdmCurrency(QObject* owner, TIBDatabase* database, TIBTransaction* transaction, HWND ownerHandle,
                         int ownerMessage, int recordID, int openMode, int userID)
    : TMasterRecordDM(owner, database, transaction, ownerHandle, ownerMessage, recordID, openMode, userID,
                      {QStringLiteral("CURRENCY"), QStringLiteral("CURRENCYID"), QStringLiteral("CURRENCYNAME"),
                       QStringLiteral("Select * from Currency"), QStringLiteral("Order by ExchangeRate, CurrencyName"),
                       QStringLiteral("Where CurrencyID=:CurrencyID"), QStringLiteral("CurrencyID"),
                       QStringLiteral("select * from GETCURRENCYID"), {QStringLiteral("CURRENCY")}, 0, true}),
      FExchangeRate(std::make_unique<TMemTable>())
{
    SetAudit(std::make_unique<TPostAudit_Currency>());
    if (openMode == 2) {
        // Two selects joined by union all put the default currency's row ahead of the others.
        // OrderLine carries the second select here instead of an order by clause.
        FDefinition.SelectLine = QStringLiteral("Select * from Currency where CurrencyID=(select DEFAULTCURRENCYID from "
                                          "company where CompanyNo=0)");
        FDefinition.OrderLine = QStringLiteral("union all select * from Currency where CurrencyID<>(select "
                                         "DEFAULTCURRENCYID from company where CompanyNo=0)");
        // The data set gets the text directly, so that it and FDefinition hold the same select.
        DataSet()->SelectSQL() = QStringList{FDefinition.SelectLine, FDefinition.OrderLine};
    }
    // Lookup rows for the rate type: Id matches EXCHANGERATETYPE and Name is the sentence shown
    // for it. The table has no rows until RebuildRateTypes first gets past its guards.
    FExchangeRate->SetName(QStringLiteral("tblExchangeRate"));
    FExchangeRate->AddField<TIntegerField>(QStringLiteral("Id"));
    FExchangeRate->AddField<TStringField>(QStringLiteral("Name"), 100);
    FExchangeRate->Open();
}

// Defined here because the header only forward-declares TMemTable, and the unique_ptr needs the
// complete type to delete it.
TdmCurrency::~TdmCurrency() = default;

void TdmCurrency::DefineFields()
{
    TIBDataSet* ds = DataSet();
    ds->AddField<TIntegerField>(QStringLiteral("CURRENCYID"))->SetRequired(true);
    TField* name = ds->AddField<TStringField>(QStringLiteral("CURRENCYNAME"), 20);
    ds->AddField<TStringField>(QStringLiteral("CURRENCYSYMBOL"), 10);
    TField* rate = ds->AddField<TBCDField>(QStringLiteral("EXCHANGERATE"));
    rate->SetDisplayFormat(RateFormat);
    // No thousands separator while editing: a rate shown as 15,000 is edited as 15000.
    rate->SetEditFormat(QStringLiteral("###0.####"));
    ds->AddField<TIntegerField>(QStringLiteral("BRANCHCODEID"));
    ds->AddField<TBCDField>(QStringLiteral("TRANSLATIONRATE"));
    TField* country = ds->AddField<TStringField>(QStringLiteral("COUNTRYNAME"), 80);
    TField* rateType = ds->AddField<TSmallintField>(QStringLiteral("EXCHANGERATETYPE"));
    ds->AddField<TIntegerField>(QStringLiteral("TRANSACTIONID"));
    ds->AddField<TIntegerField>(QStringLiteral("IMPORTEDTRANSACTIONID"));
    ds->AddField<TStringField>(QStringLiteral("RateTypeName"), 100, TFieldKind::fkCalculated);
    // Gives each row its own sentence for lists. It uses RateSentence, which takes the home name
    // from the company data and so runs no query per row.
    ds->OnCalcFields = [this](TDataSet* d) {
        d->FieldByName(QStringLiteral("RateTypeName"))
            ->SetAsString(RateSentence(d->FieldByName(QStringLiteral("EXCHANGERATETYPE"))->AsInteger(),
                                       d->FieldByName(QStringLiteral("CURRENCYNAME"))->AsString(),
                                       d->FieldByName(QStringLiteral("EXCHANGERATE"))->AsCurrency()));
    };
    // In quick setup the user moves between records, so the two sentences must follow the current
    // row.
    ds->AfterScroll = [this](TDataSet*) {
        if (OpenMode() == 2)
            RebuildRateTypes();
    };

    name->OnValidate = [this](TField* f) {
        const QString value = f->ValidatingValue().toString();
        CheckRejectedChars(value, QStringLiteral("Currency Name"));
        // The record's own key is left out of the search, otherwise re-entering its present name
        // would count as a duplicate. An empty name passes here and is refused in CheckBeforePost.
        if (!value.isEmpty() &&
            Exists(QStringLiteral("select CurrencyID from Currency where CurrencyName = ? and CurrencyID <> ?"), {value, CurrentKey()}))
            throw Exception(Format(ProjectResourceString::MSG_ERROR_KEY_VIOLATE_1.Text(), {value}));
    };
    // The sentences contain the name, so they are out of date as soon as it changes.
    name->OnChange = [this](TField*) { RebuildRateTypes(); };
    rate->OnValidate = [this](TField* f) {
        const Variant v = f->ValidatingValue();
        // An emptied rate may stand while the user is still typing; CheckBeforePost refuses it on
        // saving.
        if (VarIsNullOrEmpty(v))
            return;
        const Currency value = f->Coerce(v).value<Currency>();
        // Zero is tested first so that it gets its own message, even for the default currency.
        if (value == Currency(0))
            throw Exception(ProjectResourceString::ERR_RATE_ZERO.Text());
        // All rates are quoted against the default currency, so its own rate has to stay 1. A rate
        // of -2 on it ends here, not at the negative check below.
        if (CurrentKey() == ReadDefaultCurrencyID() && value != Currency(1))
            throw Exception(Format(ProjectResourceString::MSG_ERROR_MUST_SPECIFIC.Text(), {"Exchange Rate", "1"}) +
                            QLatin1Char('\r') + SetupText::CURR_DEFAULT_RATE.Text());
        if (value < Currency(0))
            throw Exception(Format(ProjectResourceString::MSG_MUST_BIGGER_THAN_ZERO.Text(), {"Exchange Rate"}));
    };
    rate->OnChange = [this](TField*) { RebuildRateTypes(); };
    country->OnValidate = [](TField* f) {
        CheckRejectedChars(f->ValidatingValue().toString(), ProjectResourceString::STR_COUNTRYNAME.Text());
    };
    ds->FieldByName(QStringLiteral("CURRENCYSYMBOL"))->OnValidate = [](TField* f) {
        CheckRejectedChars(f->ValidatingValue().toString(), QStringLiteral("Symbol"));
    };
    rateType->OnValidate = [this](TField* f) {
        // A new record has nothing depending on it yet, and RebuildRateTypes only writes the
        // present value back; neither needs the usage check.
        if (FRebuilding || DataSet()->State() != TDataSetState::dsEdit)
            return;
        const int value = f->ValidatingValue().toInt();
        if (value == FLoadedRateType)
            return;
        // Changing the direction would reverse the meaning of the rate for whatever uses the
        // currency, so one account or one person carrying it is enough to refuse.
        const QString key = QString::number(CurrentKey());
        if (Exists(QStringLiteral("select first 1 1 from glaccnt where currencyid = ") + key) ||
            Exists(QStringLiteral("select first 1 1 from persondata where currencyid = ") + key))
            throw Exception(Format(ProjectResourceString::MSG_ERROR_KEY_VIOLATE_3.Text(), {"Exchange Rate Type"}));
    };
    // An accepted choice becomes the value that the next validation compares with.
    rateType->OnChange = [this](TField* f) {
        if (!FRebuilding)
            FLoadedRateType = f->AsInteger();
    };

    ds->SetInsertSQL(QStringLiteral(
        "insert into CURRENCY (CURRENCYID, CURRENCYNAME, CURRENCYSYMBOL, EXCHANGERATE, BRANCHCODEID, TRANSLATIONRATE, "
        "COUNTRYNAME, EXCHANGERATETYPE, TRANSACTIONID, IMPORTEDTRANSACTIONID) values (:CURRENCYID, :CURRENCYNAME, "
        ":CURRENCYSYMBOL, :EXCHANGERATE, :BRANCHCODEID, :TRANSLATIONRATE, :COUNTRYNAME, :EXCHANGERATETYPE, "
        ":TRANSACTIONID, :IMPORTEDTRANSACTIONID)"));
    // Unlike the insert, the update leaves BRANCHCODEID and the two transaction columns out, so an
    // edit keeps what is stored in them.
    ds->SetModifySQL(QStringLiteral(
        "update CURRENCY set CURRENCYID = :CURRENCYID, CURRENCYNAME = :CURRENCYNAME, CURRENCYSYMBOL = :CURRENCYSYMBOL, "
        "EXCHANGERATE = :EXCHANGERATE, TRANSLATIONRATE = :TRANSLATIONRATE, COUNTRYNAME = :COUNTRYNAME, "
        "EXCHANGERATETYPE = :EXCHANGERATETYPE where CURRENCYID = :OLD_CURRENCYID"));
    ds->SetDeleteSQL(QStringLiteral("delete from CURRENCY where CURRENCYID = :OLD_CURRENCYID"));
    ds->SetRefreshSQL(QStringLiteral("Select * from Currency where CURRENCYID = :CURRENCYID"));
}

// The record must be loaded first: the type read here is the baseline for the direction check, and
// the sentences are built from its name and rate.
void TdmCurrency::OpenData()
{
    TMasterRecordDM::OpenData();
    FLoadedRateType = DataSet()->FieldByName(QStringLiteral("EXCHANGERATETYPE"))->AsInteger();
    RebuildRateTypes();
}

// A card whose key finds no row starts a new record; the list and quick setup modes do not.
bool TdmCurrency::InsertOnOpen() const
{
    return OpenMode() == 0 && DataSet()->IsEmpty();
}

// Type 0 reads as one unit of this currency costing so many of the home currency.
void TdmCurrency::SetNewRecordDefaults()
{
    Field(QStringLiteral("EXCHANGERATETYPE"))->SetAsInteger(0);
}

// Reads the name from the database, so a default changed in this transaction is seen at once.
// Without a default it falls back to the company data, and without that to an empty string.
QString TdmCurrency::DefaultCurrencyName()
{
    const int id = ReadDefaultCurrencyID();
    if (id < 0)
        return GetCompanyData() ? GetCompanyData()->DefaultCurrencyName : QString();
    ExecSQLText(SQL(), QStringLiteral("select CurrencyName from Currency where CurrencyID = %1").arg(id));
    const QString name = SQL().Eof() ? QString() : SQL().Fields(0).AsString();
    SQL().Close();
    return name;
}

// With name EUR, home USD and rate 2, type 0 gives "1 EUR = 2 USD" and any other type gives "1 USD
// = 2 EUR".
QString TdmCurrency::RateSentence(int type, const QString& name, const Currency& rate) const
{
    const QString home = GetCompanyData() ? GetCompanyData()->DefaultCurrencyName : QString();
    const QString rateText = FormatFloat(RateFormat, rate.ToDouble());
    return type == 0 ? Format(QStringLiteral("1 %s = %s %s"), {name, rateText, home})
                     : Format(QStringLiteral("1 %s = %s %s"), {home, rateText, name});
}

// Refills the lookup table with both sentences for the current name and rate, then gets the bound
// controls to show the new text.
void TdmCurrency::RebuildRateTypes()
{
    // The home name is read by a query, so an open data set alone is not enough; a running
    // transaction is needed too.
    if (!DataSet()->Active() || !WorkTransaction()->InTransaction())
        return;
    const QString name = Field(QStringLiteral("CURRENCYNAME"))->AsString();
    const Currency rate = Field(QStringLiteral("EXCHANGERATE"))->AsCurrency();
    const QString home = DefaultCurrencyName();
    const QString rateText = FormatFloat(RateFormat, rate.ToDouble());
    FExchangeRate->EmptyTable();
    // The position in this array is the Id stored in EXCHANGERATETYPE, so the order must match the
    // cases in RateSentence.
    const QString sentences[] = {Format(QStringLiteral("1 %s = %s %s"), {name, rateText, home}),
                                 Format(QStringLiteral("1 %s = %s %s"), {home, rateText, name})};
    for (int id = 0; id < 2; ++id) {
        FExchangeRate->Append();
        FExchangeRate->FieldByName(QStringLiteral("Id"))->SetAsInteger(id);
        FExchangeRate->FieldByName(QStringLiteral("Name"))->SetAsString(sentences[id]);
        FExchangeRate->Post();
    }
    if (Editing()) {
        // The combo shows the new sentence; a new row nobody has typed into stays untouched,
        // so that leaving it drops it.
        TField* type = Field(QStringLiteral("EXCHANGERATETYPE"));
        if (DataSet()->Modified()) {
            // Writing the value back fires the field's handlers; the flag makes them skip the
            // usage check and leave FLoadedRateType alone.
            FRebuilding = true;
            type->SetValue(type->Value());
            FRebuilding = false;
        } else {
            // Announces a change to the bound controls without writing the field, so Modified
            // stays false.
            DataSet()->DataEvent(TDataEvent::deFieldChange, reinterpret_cast<intptr_t>(type));
        }
    }
}

// The join also yields -1 when the company names a currency that no longer has a row, so callers
// treat a dangling default like a missing one.
int TdmCurrency::ReadDefaultCurrencyID()
{
    return SelectInt(QStringLiteral("select C.DEFAULTCURRENCYID from COMPANY C inner join CURRENCY R on "
                                    "R.CURRENCYID = C.DEFAULTCURRENCYID"),
                     -1);
}

// A fiscal year already entered is kept; only a null one is filled with the current year.
void TdmCurrency::SetDefaultCurrency(int currencyID)
{
    Exec(QStringLiteral("update Company set DefaultCurrencyID= %1").arg(currencyID));
    Exec(QStringLiteral("select FiscalYear from Company"));
    const bool noYear = SQL().Eof() || SQL().Fields(0).IsNull();
    SQL().Close();
    if (noYear)
        Exec(QStringLiteral("update Company set FiscalYear = %1").arg(QDate::currentDate().year()));
}

// Takes the row for this transaction by updating the key to itself, which changes nothing but
// makes Firebird hold the record until the transaction ends. The existence test comes first
// because an update that matches no row raises no error, and a deleted record would look locked.
void TdmCurrency::LockCurrencyRow()
{
    const int key = CurrentKey();
    if (!Exists(QStringLiteral("Select CURRENCYID from CURRENCY where CURRENCYID=%1").arg(key)))
        throw Exception(ProjectResourceString::MSG_DATAHASDELETE.Text());
    try {
        Exec(QStringLiteral("Update CURRENCY Set CURRENCYID=CURRENCYID where CURRENCYID=%1").arg(key));
    } catch (const EDatabaseError&) {
        throw Exception(ProjectResourceString::MSG_CANNOT_LOCKED.Text());
    }
}

void TdmCurrency::BeforeEditWork()
{
    LockCurrencyRow();
    // The current row may have changed since OpenData, so the baseline for the direction check is
    // taken again.
    FLoadedRateType = Field(QStringLiteral("EXCHANGERATETYPE"))->AsInteger();
}

// OnValidate runs only for a field that is set, so values never touched are caught here. The
// number given with an error names the control to focus: 1 is the name, 2 the rate.
void TdmCurrency::CheckBeforePost()
{
    const QString name = Field(QStringLiteral("CURRENCYNAME"))->AsString();
    if (name.trimmed().isEmpty())
        RaiseRequired(1, QStringLiteral("Currency Name"));
    TField* rateField = Field(QStringLiteral("EXCHANGERATE"));
    const Currency rate = rateField->AsCurrency();
    if (rateField->IsNull() || rate == Currency(0)) {
        DoFocusedCtrl(2);
        throw Exception(ProjectResourceString::ERR_RATE_ZERO.Text());
    }
    if (rate < Currency(0)) {
        DoFocusedCtrl(2);
        throw Exception(Format(ProjectResourceString::MSG_MUST_BIGGER_THAN_ZERO.Text(), {"Exchange Rate"}));
    }
    if (Exists(QStringLiteral("select CurrencyID from Currency where CurrencyName = ? and CurrencyID <> ?"), {name, CurrentKey()})) {
        DoFocusedCtrl(1);
        throw Exception(Format(ProjectResourceString::MSG_ERROR_KEY_VIOLATE_1.Text(), {name}));
    }
    const int defaultID = ReadDefaultCurrencyID();
    // With no default yet, a currency at rate 1 is the candidate. This holds for edited records
    // too, and stands without a question unless the block below asks one.
    FSetAsDefault = defaultID == -1 && rate == Currency(1);
    FNewCurrency = false;
    if (DataSet()->State() == TDataSetState::dsInsert) {
        FNewCurrency = true;
        // The user is asked only for a new record outside quick setup; the answer then replaces
        // the assumption made above.
        if (rate == Currency(1) && defaultID == -1 && OpenMode() != 2 && OnConfirm_SetAsDefault) {
            bool yes = false;
            OnConfirm_SetAsDefault(this, SetupText::CURR_ASK_DEFAULT.Text(), yes);
            FSetAsDefault = yes;
        }
    }
    // The company may not be left without a default: a first currency with rate 2, or one at rate
    // 1 for which the user said no, is refused. Quick setup may save such records and choose the
    // default later.
    if (defaultID == -1 && !FSetAsDefault && OpenMode() != 2) {
        DoFocusedCtrl(2);
        throw Exception(ProjectResourceString::MSG_ERR_DEF_CURRENCY.Text());
    }
}

// Relies on the flags CheckBeforePost set for this same record. The row exists by now, so the
// company and the new accounts can refer to its key.
void TdmCurrency::AfterPostWork(bool inserting)
{
    const int key = CurrentKey();
    if (FSetAsDefault) {
        SetDefaultCurrency(key);
        if (OnSetDefaultCurrency)
            OnSetDefaultCurrency(this, true);
    }
    if (inserting && FNewCurrency) {
        const QString name = Field(QStringLiteral("CURRENCYNAME"))->AsString();
        for (const TDefAccount& a : NewCurrencyAccounts)
            CreateNumberedDefaultAccount(SQL(), a.after, a.type, QString::fromLatin1(a.base), name, key);
    }
    FNewCurrency = false;
    // What was just saved is the new baseline for the direction check.
    FLoadedRateType = Field(QStringLiteral("EXCHANGERATETYPE"))->AsInteger();
}

QString TdmCurrency::ConfirmDelText() const
{
    return QStringLiteral("Currency ") + Name();
}

// The order matters: the row is locked, use by persons refuses early, the default is released, the
// currency's own default accounts are removed, and only then are the remaining accounts counted.
void TdmCurrency::CheckBeforeDelete()
{
    LockCurrencyRow();
    const int key = CurrentKey();
    const QString keyText = QString::number(key);
    const QString name = Name();
    if (SelectInt(QStringLiteral("Select Count(currencyid) from persondata where currencyid = ") + keyText) > 0)
        throw Exception(UnableToDelete(name, SetupText::CURR_USED_PERSON.Text()));
    FDefaultDeleted = false;
    // Quick setup may delete the default itself. The company's reference is cleared first, or the
    // company check below would refuse; other modes keep the reference and are refused there.
    if (OpenMode() == 2 && key == ReadDefaultCurrencyID()) {
        Exec(QStringLiteral("update Company set DefaultCurrencyID= Null"));
        if (OnSetDefaultCurrency)
            OnSetDefaultCurrency(this, false);
        FDefaultDeleted = true;
    }
    if (SelectInt(QStringLiteral("Select Count(defaultcurrencyid) from company where defaultcurrencyid = ") + keyText) > 0)
        throw Exception(UnableToDelete(name, SetupText::CURR_USED_COMPANY.Text()));
    for (const char* base : RemovedAccountNames) {
        // Default accounts are stored under the currency's ID and the base name, such as "3
        // Account Payable" for currency 3.
        const QString defName = keyText + QLatin1Char(' ') + QString::fromLatin1(base);
        Exec(QStringLiteral("select GLAccount from DefAccnt where Name = %1").arg(QuotedSQLStr(defName)));
        const QString account = SQL().Eof() ? QString() : SQL().Fields(0).AsString();
        SQL().Close();
        // Not every currency has all eight, and an earlier turn may already have removed this one
        // along with a shared account.
        if (account.isEmpty())
            continue;
        const QString accountLit = QuotedSQLStr(account);
        // Only an account held in this currency is deleted with it. For one in another currency
        // just the default entry goes and the account stays.
        const bool bound = Exists(
            QStringLiteral("select GLAccount from GLAccnt where GLAccount = %1 and CurrencyID = %2").arg(accountLit, keyText));
        // Posted history must keep its account, so a single GLHist row stops the deletion.
        if (bound && Exists(QStringLiteral("select first 1 1 from GLHist where GLAccount = %1").arg(accountLit)))
            throw Exception(UnableToDelete(name, SetupText::CURR_USED_GLACCOUNT.Text()));
        Exec(QStringLiteral("delete from DefAccnt where Name = %1").arg(QuotedSQLStr(defName)));
        if (bound) {
            // Several defaults may name the same account, so all of this currency's entries go
            // before the account does. The space in the prefix matters: "1 " does not match "12
            // Account Payable", while "1" would.
            Exec(QStringLiteral("delete from DefAccnt where GLAccount = %1 and Name starting with %2")
                     .arg(accountLit, QuotedSQLStr(keyText + QLatin1Char(' '))));
            Exec(QStringLiteral("delete from GLAccnt where GLAccount = %1").arg(accountLit));
        }
    }
    // Counted after the loop, since the default accounts would otherwise block every deletion;
    // what is left was opened separately.
    if (SelectInt(QStringLiteral("Select Count(currencyid) from glaccnt where currencyid = ") + keyText) > 0)
        throw Exception(UnableToDelete(name, SetupText::CURR_USED_GLACCOUNT.Text()));
    Exec(QStringLiteral("Delete from PECurrency where CurrencyID=%1").arg(key));
}

// Runs once the row is gone, so the deleted currency cannot be chosen as its own replacement.
void TdmCurrency::AfterDeleteWork()
{
    if (FDefaultDeleted) {
        // The lowest ID with rate 1 takes over, since a default must have that rate. If there is
        // none, the company stays without a default.
        const int next = SelectInt(QStringLiteral("select CURRENCYID from Currency where ExchangeRate = 1 order by CurrencyID "), -1);
        if (next > 0) {
            SetDefaultCurrency(next);
            if (OnSetDefaultCurrency)
                OnSetDefaultCurrency(this, true);
        }
    }
    FDefaultDeleted = false;
    if (OnAfterPost)
        OnAfterPost(this);
}
