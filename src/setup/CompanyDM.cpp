/*
 * Loads, checks and saves the company row and its branch codes through one transaction, either the
 * caller's or the module's own. The constructor describes the datasets; OpenData must then connect
 * and open them before they are used. The rules sit in handlers: field handlers check values as
 * they are entered, and the BeforePost handlers refuse an incomplete row by throwing, after asking
 * the owner to move the focus. Branch changes put the company row into editing, because
 * PostCompany does nothing while that row is merely browsed. Database events reload the currency
 * list and, when the company row is not being edited, that row too.
 */
#include "setup/CompanyDM.h"
#include "reports/framework/ReportConst.h"

#include "core/UtilityQuery.h"
#include "core/UtilityText.h"
#include "data/IBCustomDataSet.h"
#include "data/MemTable.h"
#include "fb/IBDatabase.h"
#include "fb/IBError.h"
#include "fb/IBEvents.h"
#include "fb/IBSQL.h"
#include "rtl/Currency.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "rtl/ResString.h"
#include "rtl/SysUtils.h"

#include <QtCore/QDate>

namespace CompanyText {
// Each %s is filled by Format, so a translation has to keep the number and order of the
// placeholders.
constinit TResString MUST_HAVE_VALUE{"COMPANY_MUST_HAVE_VALUE", "Field %s must have a value"};
constinit TResString NO_DEFAULT_CURRENCY{"COMPANY_NO_DEFAULT_CURRENCY",
                                         "Default currency does not exist. Please create one currency with rate = 1"};
constinit TResString DEFAULT_RATE{"COMPANY_DEFAULT_RATE", "Default Currency's rate must be = 1"};
constinit TResString YEAR_INVALID{"COMPANY_YEAR_INVALID", "Year invalid..."};
constinit TResString YEAR_TWO_DIGITS{"COMPANY_YEAR_TWO_DIGITS", "Enter year as 2 digits"};
constinit TResString INVALID_MONTH{"COMPANY_INVALID_MONTH", "Invalid month"};
constinit TResString MONTHS{"COMPANY_MONTHS", "Month(s)"};
constinit TResString YEARS{"COMPANY_YEARS", "Year(s)"};
constinit TResString BEFORE{"COMPANY_BEFORE", "Transactions inserted/edited before period %s"};
// The first %s takes the lower boundary and the second the upper one, as DescribeLockPeriods
// passes them.
constinit TResString BEFORE_AFTER{"COMPANY_BEFORE_AFTER",
                                  "Transactions inserted/edited before period %s as well as after period %s"};
constinit TResString AFTER{"COMPANY_AFTER", "Transactions inserted/edited after period %s"};
constinit TResString RAISE_WARNING{"COMPANY_RAISE_WARNING", "will raise warning message."};
constinit TResString RAISE_ERROR{"COMPANY_RAISE_ERROR", "will raise error message."};
constinit TResString ALREADY_EXIST{"COMPANY_ALREADY_EXIST", "%s already exist"};
constinit TResString CANNOT_DELETE{"COMPANY_CANNOT_DELETE", "Cannot delete %s"};
constinit TResString DEFAULT_BRANCH{"COMPANY_DEFAULT_BRANCH", "It is Default Branch."};
constinit TResString USED_IN_TRANSACTIONS{"COMPANY_USED_IN_TRANSACTIONS", "It is used in transaction(s)"};
constinit TResString BRANCH_ID{"COMPANY_BRANCH_ID", "Branch ID"};
constinit TResString BRANCH_NAME{"COMPANY_BRANCH_NAME", "Branch Name"};
constinit TResString BUSINESS_TYPE{"COMPANY_BUSINESS_TYPE", "Type"};
// The fields a company must have, named in the clerk's language when one is left empty.
constinit TResString FIELD_COMPANY_NAME{"COMPANY_FIELD_COMPANY_NAME", "Company Name"};
constinit TResString FIELD_START_DATE{"COMPANY_FIELD_START_DATE", "Start Date"};
constinit TResString FIELD_FISCAL_YEAR{"COMPANY_FIELD_FISCAL_YEAR", "Fiscal Year"};
constinit TResString FIELD_DEFAULT_PERIOD{"COMPANY_FIELD_DEFAULT_PERIOD", "Default Period"};
constinit TResString FIELD_DEFAULT_CURRENCY{"COMPANY_FIELD_DEFAULT_CURRENCY", "Default Currency"};

// The message tables translate these texts.
const TResStringGroup CompanyDMTexts{&MUST_HAVE_VALUE, &NO_DEFAULT_CURRENCY, &DEFAULT_RATE, &YEAR_INVALID,
    &YEAR_TWO_DIGITS, &INVALID_MONTH, &MONTHS, &YEARS, &BEFORE, &BEFORE_AFTER, &AFTER, &RAISE_WARNING,
    &RAISE_ERROR, &ALREADY_EXIST, &CANNOT_DELETE, &DEFAULT_BRANCH, &USED_IN_TRANSACTIONS, &BRANCH_ID, &BRANCH_NAME, &BUSINESS_TYPE,
    &FIELD_COMPANY_NAME, &FIELD_START_DATE, &FIELD_FISCAL_YEAR, &FIELD_DEFAULT_PERIOD, &FIELD_DEFAULT_CURRENCY};
} // namespace CompanyText

namespace CompanyDetail {

const char* const YearFields[] = {"FISCALYEAR", "DEFAULTPERIODYYYY"};
// The four limits: count and unit column.
const char* const LimitCounts[] = {"WPERIODFROMPP", "WPERIODTOPP", "EPERIODFROMPP", "EPERIODTOPP"};
// Runs parallel to LimitCounts: 0 and 1 are the lower and upper warning limits, 2 and 3 the same
// for errors. DescribeLockPeriods relies on this order. Despite the YYYY in their names, these
// columns hold a unit, 0 for months or 1 for years.
const char* const LimitUnits[] = {"WPERIODFROMYYYY", "WPERIODTOYYYY", "EPERIODFROMYYYY", "EPERIODTOYYYY"};

QString F(const char* name)
{
    return QString::fromLatin1(name);
}

} // namespace CompanyDetail

using namespace CompanyDetail;

// A null transaction makes the module work in its own one. The database is just remembered here;
// nothing is connected before OpenData.
TdmCompany::TdmCompany(QObject* owner, TIBDatabase* database, TIBTransaction* transaction, int userID)
    : TAnchestorDataModule(owner), UserID(userID), FDatabase(database), FTransaction(transaction),
      FIBTransaction(std::make_unique<TIBTransaction>()), FCompany(std::make_unique<TIBDataSet>()),
      FCurrency(std::make_unique<TIBDataSet>()), FBranchCodes(std::make_unique<TIBDataSet>()),
      FSqlMisc(std::make_unique<TIBSQL>()), FEventCompany(std::make_unique<TIBEvents>())
{
    setObjectName(QStringLiteral("dmCompany"));
    SetRelationID(QStringLiteral("-"));
    // Reads see what others have committed, and a lock held by another transaction raises an error
    // at once instead of blocking the window.
    FIBTransaction->SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    FEventCompany->SetEvents({QStringLiteral("COMPANY"), QStringLiteral("CURRENCY")});
    FEventCompany->OnEventAlert = [this](TIBEvents*, const QString& name, int, bool&) { eventCompanyEventAlert(name); };
    // The order has to match the accessors in the header, which pick the lists by fixed index.
    const char* periodNames[] = {"DateWFromMonthYear", "DateWToMonthYear", "DateEFromMonthYear", "DateEToMonthYear"};
    for (int i = 0; i < 4; ++i) {
        FPeriodLists[i] = std::make_unique<TMemTable>();
        FPeriodLists[i]->SetName(F(periodNames[i]));
        FPeriodLists[i]->AddField<TIntegerField>(QStringLiteral("IndexPeriod"));
        FPeriodLists[i]->AddField<TStringField>(QStringLiteral("StrPeriod"), 20);
    }
    // Only a currency with rate 1 can be the default, so the choice list holds no others. An empty
    // result is what CheckRequiredFields reports as a missing default currency.
    FCurrency->SetSelectSQL(QStringLiteral("select CURRENCYID, CURRENCYNAME from CURRENCY where  EXCHANGERATE =1"));
    FCurrency->AddField<TIntegerField>(QStringLiteral("CURRENCYID"));
    FCurrency->AddField<TStringField>(QStringLiteral("CURRENCYNAME"), 30);
    DefineCompanyFields();
    DefineBranchFields();
}

TdmCompany::~TdmCompany()
{
    // Events are unregistered first, so that no alert asks for a reload while the datasets are
    // being closed.
    if (FEventCompany->Registered())
        FEventCompany->UnRegisterEvents();
    FBranchCodes->Close();
    FCompany->Close();
    FCurrency->Close();
    FSqlMisc->Close();
    // Rolls back what was not committed, but just in the module's own transaction. One passed in
    // by the caller is left for the caller to end.
    if (FIBTransaction->InTransaction())
        FIBTransaction->Rollback();
}

// Everything that opens, posts or commits goes through this choice. Using FIBTransaction directly
// would miss the caller's transaction when there is one.
TIBTransaction* TdmCompany::WorkTransaction() const
{
    return FTransaction ? FTransaction : FIBTransaction.get();
}

// One column list drives the field objects and the select, insert, update and refresh statements,
// so a new column is added in a single place. The handlers that follow look fields up by name and
// need them to exist already.
void TdmCompany::DefineCompanyFields()
{
    TIBDataSet* ds = FCompany.get();
    ds->SetName(QStringLiteral("tblCompany"));
    const QStringList columns = {
        "COMPANYNO", "COMPANYNAME", "FISCALYEAR", "DEFAULTPERIODYYYY", "DEFAULTPERIODPP", "WPERIODFROMYYYY",
        "WPERIODFROMPP", "WPERIODTOYYYY", "WPERIODTOPP", "EPERIODFROMYYYY", "EPERIODFROMPP", "EPERIODTOYYYY",
        "EPERIODTOPP", "DEFAULTCURRENCYID", "ADDRESSLINE1", "ADDRESSLINE2", "ADDRESSLINE3", "ADDRESSLINE4",
        "ADDRESSLINE5", "MEMO", "STARTDATE", "PHONENO", "FAXNO", "COUNTRY", "JENISUSAHA", "KLU", "ZIPCODE", "TAXDATE",
        "TAXCOMPANYNAME", "TAXADDRESSLINE1", "TAXADDRESSLINE2", "TAXADDRESSLINE3"};
    for (const QString& c : columns) {
        // The type follows from the name: a PP ending or a leading W or E gives a smallint, so
        // WPERIODFROMYYYY is one while FISCALYEAR is an integer. A new text column that starts
        // with W or E would become a smallint too, unless it is tested for earlier.
        if (c == QLatin1String("STARTDATE") || c == QLatin1String("TAXDATE"))
            ds->AddField<TDateField>(c);
        else if (c.endsWith(QLatin1String("PP")) || c.startsWith(QLatin1Char('W')) || c.startsWith(QLatin1Char('E')))
            ds->AddField<TSmallintField>(c);
        else if (c == QLatin1String("COMPANYNO") || c == QLatin1String("FISCALYEAR") ||
                 c == QLatin1String("DEFAULTPERIODYYYY") || c == QLatin1String("DEFAULTCURRENCYID"))
            ds->AddField<TIntegerField>(c);
        else
            ds->AddField<TStringField>(c, c == QLatin1String("MEMO") ? 255 : c == QLatin1String("KLU") ? 10 : 60);
    }
    ds->FieldByName(QStringLiteral("TAXCOMPANYNAME"))->SetVisible(false);
    // COMPANYNAME, for instance, adds ":COMPANYNAME" to the insert values and "COMPANYNAME =
    // :COMPANYNAME" to the update. The key COMPANYNO is left out of the update's set list, so a
    // save cannot renumber the row.
    QStringList params, sets;
    for (const QString& c : columns) {
        params << QLatin1Char(':') + c;
        if (c != QLatin1String("COMPANYNO"))
            sets << c + QStringLiteral(" = :") + c;
    }
    ds->SetSelectSQL(QStringLiteral("select %1 from COMPANY").arg(columns.join(QStringLiteral(", "))));
    ds->SetInsertSQL(QStringLiteral("insert into COMPANY (%1) values (%2)")
                         .arg(columns.join(QStringLiteral(", ")), params.join(QStringLiteral(", "))));
    // The OLD_ prefix stands for the value the row had before editing, which is how the stored row
    // is found again.
    ds->SetModifySQL(QStringLiteral("update COMPANY set %1 where COMPANYNO = :OLD_COMPANYNO").arg(sets.join(QStringLiteral(", "))));
    ds->SetDeleteSQL(QStringLiteral("delete from COMPANY where COMPANYNO = :OLD_COMPANYNO"));
    ds->SetRefreshSQL(QStringLiteral("select %1 from COMPANY where COMPANYNO = :COMPANYNO").arg(columns.join(QStringLiteral(", "))));

    // Years are typed as two digits and shown whole.
    for (const char* name : {"FISCALYEAR", "DEFAULTPERIODYYYY", "WPERIODFROMYYYY", "WPERIODTOYYYY"}) {
        TField* f = ds->FieldByName(F(name));
        if (QLatin1String(name).startsWith(QLatin1Char('W')))
            continue;  // the limit units are 0 or 1, not years
        // Display shows the whole year, while the edit box gets the last two digits, so 2024 is
        // edited as "24". A value of fewer than four digits is shown unchanged in both.
        f->OnGetText = [](TField* field, QString& text, bool displayText) {
            text = field->IsNull() ? QString() : QString::number(field->AsInteger());
            if (!displayText && text.size() >= 4)
                text = text.mid(2, 2);
        };
        // Blank text clears the year; whether it may stay empty is settled when the row is posted.
        f->OnSetText = [](TField* field, const QString& text) {
            const QString t = text.trimmed();
            if (t.isEmpty()) {
                field->Clear();
                return;
            }
            bool ok = false;
            const int n = t.toInt(&ok);
            // Four typed digits are refused as well, since 2024 is above 99.
            if (!ok || n < 0 || n > 99)
                throw Exception(CompanyText::YEAR_INVALID.Text() + QLatin1Char('\r') + CompanyText::YEAR_TWO_DIGITS.Text());
            // The century turns at 50: "49" becomes 2049 and "50" becomes 1950, so typed years run
            // from 1950 to 2049. Values set by code through SetAsInteger do not pass through here.
            field->SetAsInteger(n >= 50 ? 1900 + n : 2000 + n);
        };
    }
    // An empty month passes because CheckRequiredFields deals with it at posting. 0 passes as well
    // as 1 to 12; 13 or a negative number throws.
    ds->FieldByName(QStringLiteral("DEFAULTPERIODPP"))->OnValidate = [](TField* f) {
        const Variant v = f->ValidatingValue();
        if (VarIsNullOrEmpty(v))
            return;
        const int month = v.toInt();
        if (month != 0 && (month < 1 || month > 12))
            throw Exception(CompanyText::INVALID_MONTH.Text());
    };
    TField* currency = ds->FieldByName(QStringLiteral("DEFAULTCURRENCYID"));
    // Clearing the field is allowed here, which ClearDefaultCurrency depends on. Any other value
    // has its rate read from the database, not from the loaded list, which may be out of date.
    currency->OnValidate = [this](TField* f) {
        const Variant v = f->ValidatingValue();
        if (VarIsNullOrEmpty(v))
            return;
        if (SelectCurrency(*FSqlMisc, QStringLiteral("Select ExchangeRate from Currency Where CurrencyID = ?"),
                           {v.toInt()}) != Currency(1))
            throw Exception(CompanyText::DEFAULT_RATE.Text());
    };
    // In QS_BasicMode a new currency is saved at once. Post runs the full BeforePost checks, so an
    // incomplete company throws here, before the commit and before the owner is told.
    currency->OnChange = [this](TField*) {
        if (!QS_BasicMode)
            return;
        if (FCompany->State() != TDataSetState::dsBrowse) {
            FCompany->Post();
            // Returns the row to editing, so the user can go on typing after the interim save.
            FCompany->Edit();
        }
        // A retaining commit makes the change permanent but keeps the transaction's context, so
        // the open datasets need not be reopened.
        if (WorkTransaction()->InTransaction())
            WorkTransaction()->CommitRetaining();
        if (OnDefaultCurrencyChange_QS)
            OnDefaultCurrencyChange_QS(this);
    };
    for (int i = 0; i < 4; ++i) {
        const QString unit = F(LimitUnits[i]);
        // The unit name is captured by value because the loop variable is gone by the time the
        // handler runs.
        ds->FieldByName(F(LimitCounts[i]))->OnChange = [this, unit](TField* count) {
            TField* u = FCompany->FieldByName(unit);
            // A limit of 0 means no limit and is stored as null. The unit is not touched in this
            // pass; it is cleared when the handler runs for a null count, and BeforePost clears it
            // as well.
            if (!count->IsNull() && count->AsInteger() == 0) {
                count->Clear();
                return;
            }
            // Keeps count and unit together: typing 2 into an empty limit gives 2 months, since a
            // missing unit becomes 0. A unit that was already chosen stays.
            if (count->IsNull())
                u->Clear();
            else if (u->IsNull())
                u->SetAsInteger(0);
        };
    }
    ds->FieldByName(QStringLiteral("JENISUSAHA"))->OnValidate = [](TField* f) {
        CheckRejectedChars(f->ValidatingValue().toString(), CompanyText::BUSINESS_TYPE.Text());
    };
    ds->FieldByName(QStringLiteral("KLU"))->OnValidate = [](TField* f) {
        CheckRejectedChars(f->ValidatingValue().toString(), QStringLiteral("KLU"));
    };
    // Runs after each opening, RefreshCompany included. One matching ledger row is enough, hence
    // "first 1". The focus callback doubles as a signal here: the company window answers this code
    // by disabling the currency box.
    ds->AfterOpen = [this](TDataSet*) {
        if (SelectExists(*FSqlMisc, QStringLiteral("select first 1 g.glaccount from glhist g inner join glaccnt a on "
                                                   "g.glaccount=a.glaccount where a.accounttype in (7,8,13)")))
            Focus(fcLedgerHistoryExists);
    };
    // An exception from any step stops the post. The required fields come first, so the later
    // steps can count on a company name to copy and a currency to look up.
    ds->BeforePost = [this](TDataSet*) {
        CheckRequiredFields();
        if (FCompany->FieldByName(QStringLiteral("COMPANYNO"))->IsNull())
            FCompany->FieldByName(QStringLiteral("COMPANYNO"))->SetAsInteger(1);
        // Without a handler to supply the pieces, MEMO keeps its stored value instead of being
        // overwritten with an empty one.
        if (OnGetSN_etc)
            FCompany->FieldByName(QStringLiteral("MEMO"))->SetAsString(BuildTaxIdentityMemo());
        // A unit without a count has no meaning, so it does not reach the database.
        for (int i = 0; i < 4; ++i)
            if (FCompany->FieldByName(F(LimitCounts[i]))->IsNull())
                FCompany->FieldByName(F(LimitUnits[i]))->Clear();
        // Copies the general name and address into tax fields that are still null. Once filled
        // they are independent: a later change of COMPANYNAME does not alter TAXCOMPANYNAME.
        auto fill = [this](const char* target, const char* source) {
            TField* t = FCompany->FieldByName(F(target));
            if (t->IsNull())
                t->SetValue(FCompany->FieldByName(F(source))->Value());
        };
        fill("TAXCOMPANYNAME", "COMPANYNAME");
        fill("TAXADDRESSLINE1", "ADDRESSLINE1");
        fill("TAXADDRESSLINE2", "ADDRESSLINE2");
        fill("TAXADDRESSLINE3", "ADDRESSLINE3");
        // The rate is read again because it may have changed since the currency was picked, and an
        // unchanged field is not validated a second time.
        CheckDefaultCurrencyRate();
    };
}

void TdmCompany::DefineBranchFields()
{
    TIBDataSet* ds = FBranchCodes.get();
    ds->SetName(QStringLiteral("tblBranchCodes"));
    ds->AddField<TIntegerField>(QStringLiteral("BRANCHCODEID"));
    ds->AddField<TStringField>(QStringLiteral("BRANCHCODE"), 10)->SetDisplayLabel(CompanyText::BRANCH_ID.Text());
    ds->AddField<TStringField>(QStringLiteral("BRANCHNAME"), 60)->SetDisplayLabel(ReportConst::STR_NAME.Text());
    ds->AddField<TSmallintField>(QStringLiteral("ISNATIVE"));
    ds->SetSelectSQL(QStringLiteral("SELECT BRANCHCODEID, BRANCHCODE, BRANCHNAME, ISNATIVE FROM BRANCHCODES"));
    ds->SetInsertSQL(QStringLiteral("insert into BRANCHCODES (BRANCHCODEID, BRANCHCODE, BRANCHNAME, ISNATIVE) values "
                                    "(:BRANCHCODEID, :BRANCHCODE, :BRANCHNAME, :ISNATIVE)"));
    ds->SetModifySQL(QStringLiteral("update BRANCHCODES set BRANCHCODEID = :BRANCHCODEID, BRANCHCODE = :BRANCHCODE, "
                                    "BRANCHNAME = :BRANCHNAME, ISNATIVE = :ISNATIVE where BRANCHCODEID = :OLD_BRANCHCODEID"));
    ds->SetDeleteSQL(QStringLiteral("delete from BRANCHCODES where BRANCHCODEID = :OLD_BRANCHCODEID"));
    ds->SetRefreshSQL(QStringLiteral("SELECT BRANCHCODEID, BRANCHCODE, BRANCHNAME, ISNATIVE FROM BRANCHCODES where "
                                     "BRANCHCODEID = :BRANCHCODEID"));
    // The key comes from the database before the row is posted. New rows are marked non-native, so
    // BeforeDelete lets them go.
    ds->OnNewRecord = [this](TDataSet* d) {
        d->FieldByName(QStringLiteral("BRANCHCODEID"))
            ->SetAsInteger(SelectInteger(*FSqlMisc, QStringLiteral("select BranchID from GET_BRANCHID")));
        d->FieldByName(QStringLiteral("ISNATIVE"))->SetAsInteger(0);
    };
    // Branch edits have to pull the company row along: PostCompany returns early unless that row
    // is being edited or inserted, and the branch change would then stay uncommitted. A row
    // already in editing or insertion is left alone.
    auto companyIntoEdit = [this](TDataSet*) {
        if (FCompany->Active() && FCompany->State() == TDataSetState::dsBrowse && !FCompany->IsEmpty())
            FCompany->Edit();
    };
    ds->BeforeEdit = companyIntoEdit;
    ds->BeforeInsert = companyIntoEdit;
    // Blanks alone count as empty. The focus callback comes before the throw, because nothing
    // after the throw runs.
    ds->BeforePost = [this](TDataSet* d) {
        if (d->FieldByName(QStringLiteral("BRANCHCODE"))->AsString().trimmed().isEmpty()) {
            if (OnFocusBranchCode)
                OnFocusBranchCode(this);
            throw Exception(Format(CompanyText::MUST_HAVE_VALUE.Text(), {CompanyText::BRANCH_ID.Text()}));
        }
        if (d->FieldByName(QStringLiteral("BRANCHNAME"))->AsString().trimmed().isEmpty()) {
            if (OnFocusBranchName)
                OnFocusBranchName(this);
            throw Exception(Format(CompanyText::MUST_HAVE_VALUE.Text(), {CompanyText::BRANCH_NAME.Text()}));
        }
    };
    ds->OnPostError = [this](TDataSet* d, EDatabaseError& e, TDataAction&) {
        // A duplicate code is recognised by the name of the database's unique index inside the
        // error message. Renaming that index would bring back the raw database text. Other errors
        // pass through untouched.
        if (e.Message().toUpper().contains(QLatin1String("XAK1BRANCHCODE"))) {
            if (OnFocusBranchCode)
                OnFocusBranchCode(this);
            throw Exception(Format(CompanyText::ALREADY_EXIST.Text(),
                                   {CompanyText::BRANCH_ID.Text() + QLatin1Char(' ') + d->FieldByName(QStringLiteral("BRANCHCODE"))->AsString()}));
        }
    };
    // The native branch is refused before the database is asked.
    ds->BeforeDelete = [](TDataSet* d) {
        if (d->FieldByName(QStringLiteral("ISNATIVE"))->AsInteger() == 1)
            throw Exception(Format(CompanyText::CANNOT_DELETE.Text(), {CompanyText::DEFAULT_BRANCH.Text()}));
    };
    // Replaces the database's own message with one fixed text, whatever made the delete fail.
    ds->OnDeleteError = [](TDataSet*, EDatabaseError&, TDataAction&) {
        throw Exception(Format(CompanyText::CANNOT_DELETE.Text(), {CompanyText::USED_IN_TRANSACTIONS.Text()}));
    };
}

// Has to run once after construction and before the datasets are used. Owners that do not want
// database events must clear RegisterEvents beforehand.
void TdmCompany::OpenData()
{
    FIBTransaction->SetDefaultDatabase(FDatabase);
    for (TIBDataSet* ds : {FCompany.get(), FCurrency.get(), FBranchCodes.get()}) {
        ds->SetDatabase(FDatabase);
        ds->SetTransaction(WorkTransaction());
    }
    FSqlMisc->SetDatabase(FDatabase);
    FSqlMisc->SetTransaction(WorkTransaction());
    FEventCompany->SetDatabase(FDatabase);
    // Starts the module's own transaction only when the caller gave none; a passed one is left in
    // the state it came in.
    if (!FIBTransaction->InTransaction() && !FTransaction)
        FIBTransaction->StartTransaction();
    if (RegisterEvents && !FEventCompany->Registered())
        FEventCompany->RegisterEvents();
    OpenAll();
    // From here on a COMPANY event may reload the row; during the first load it is ignored.
    Opened = true;
}

void TdmCompany::OpenAll()
{
    FillAllPeriodUnits();
    RefreshCompany();
    FCurrency->Close();
    FCurrency->Open();
    RefreshBranchCodes();
}

// The keys 0 and 1 are the values stored in the unit columns, and DescribeLockPeriods tests for 1.
// Each limit has a list of its own, so four lookup boxes do not share one cursor.
void TdmCompany::FillAllPeriodUnits()
{
    for (auto& list : FPeriodLists) {
        list->Close();
        list->Open();
        list->Append();
        list->FieldByName(QStringLiteral("IndexPeriod"))->SetAsInteger(0);
        list->FieldByName(QStringLiteral("StrPeriod"))->SetAsString(CompanyText::MONTHS.Text());
        list->Post();
        list->Append();
        list->FieldByName(QStringLiteral("IndexPeriod"))->SetAsInteger(1);
        list->FieldByName(QStringLiteral("StrPeriod"))->SetAsString(CompanyText::YEARS.Text());
        list->Post();
        list->First();
    }
}

// Does not look at the row's state, so a caller has to make sure that nothing is being typed, as
// eventCompanyEventAlert does.
void TdmCompany::RefreshCompany()
{
    FCompany->Close();
    FCompany->Open();
}

void TdmCompany::RefreshBranchCodes()
{
    FBranchCodes->Close();
    FBranchCodes->Open();
}

// While the company row is only browsed, this neither posts a pending branch nor commits, even
// when asked to. The branch goes first so that a refused branch stops the whole save, and one
// commit then covers both.
void TdmCompany::PostCompany(bool commit)
{
    const TDataSetState state = FCompany->State();
    if (state != TDataSetState::dsEdit && state != TDataSetState::dsInsert)
        return;
    if (FBranchCodes->State() == TDataSetState::dsEdit || FBranchCodes->State() == TDataSetState::dsInsert)
        FBranchCodes->Post();
    FCompany->Post();
    if (commit)
        WorkTransaction()->CommitRetaining();
}

void TdmCompany::NewCompany()
{
    // A row already being inserted is kept, together with what was typed into it.
    if (FCompany->State() == TDataSetState::dsInsert)
        return;
    FCompany->Insert();
    FCompany->FieldByName(QStringLiteral("COMPANYNO"))->SetAsInteger(1);
    // The full year is stored directly, without the two-digit conversion that typed text goes
    // through.
    FCompany->FieldByName(QStringLiteral("FISCALYEAR"))->SetAsInteger(QDate::currentDate().year());
}

// Leaves the row in editing with no currency. It cannot be posted that way: CheckRequiredFields
// refuses it until one is chosen.
void TdmCompany::ClearDefaultCurrency()
{
    FCompany->Edit();
    FCompany->FieldByName(QStringLiteral("DEFAULTCURRENCYID"))->Clear();
}

void TdmCompany::Focus(int control)
{
    if (OnFocusedCtrl)
        OnFocusedCtrl(this, control);
}

// Stops at the first missing field and sends its control code before throwing. Both halves of the
// default period share one caption, so the focus alone shows which half is empty.
void TdmCompany::CheckRequiredFields()
{
    using namespace CompanyText;
    auto require = [this](const char* field, int control, const TResString& caption) {
        if (FCompany->FieldByName(F(field))->AsString().trimmed().isEmpty()) {
            Focus(control);
            throw Exception(Format(MUST_HAVE_VALUE.Text(), {caption.Text()}));
        }
    };
    require("COMPANYNAME", fcCompanyName, FIELD_COMPANY_NAME);
    require("STARTDATE", fcStartDate, FIELD_START_DATE);
    require("FISCALYEAR", fcFiscalYear, FIELD_FISCAL_YEAR);
    require("DEFAULTPERIODPP", fcDefaultPeriodPP, FIELD_DEFAULT_PERIOD);
    require("DEFAULTPERIODYYYY", fcDefaultPeriodYYYY, FIELD_DEFAULT_PERIOD);
    if (FCompany->FieldByName(QStringLiteral("DEFAULTCURRENCYID"))->IsNull()) {
        Focus(fcDefaultCurrency);
        // Tells two cases apart: no currency with rate 1 exists to choose from, or one exists and
        // was not chosen.
        if (FCurrency->IsEmpty())
            throw Exception(NO_DEFAULT_CURRENCY.Text());
        throw Exception(Format(MUST_HAVE_VALUE.Text(), {FIELD_DEFAULT_CURRENCY.Text()}));
    }
}

// Expects a currency to be set; in BeforePost CheckRequiredFields has already made sure of that.
void TdmCompany::CheckDefaultCurrencyRate()
{
    if (SelectCurrency(*FSqlMisc, QStringLiteral("Select ExchangeRate from Currency Where CurrencyID = ?"),
                       {FCompany->FieldByName(QStringLiteral("DEFAULTCURRENCYID"))->AsInteger()}) != Currency(1))
        throw Exception(CompanyText::DEFAULT_RATE.Text());
}

// Asks the owner for pieces 1 to 6 and ends each with a bar, the last one too. Pieces A, B and C
// at positions 1, 2 and 6 give "A|B||||C|". Empty pieces keep their bars, since a reader finds a
// piece by its position.
QString TdmCompany::BuildTaxIdentityMemo()
{
    QString memo;
    if (!OnGetSN_etc)
        return memo;
    for (int i = 1; i <= 6; ++i) {
        QString piece;
        OnGetSN_etc(this, i, piece);
        memo += piece + QLatin1Char('|');
    }
    return memo;
}

// Turns the limits into sentences, working from the fields as they stand, so unsaved typing is
// included. Returns an empty string when no limit is set.
QString TdmCompany::DescribeLockPeriods()
{
    TField* defaultMonth = FCompany->FieldByName(QStringLiteral("DEFAULTPERIODPP"));
    TField* defaultYear = FCompany->FieldByName(QStringLiteral("DEFAULTPERIODYYYY"));
    const int M = defaultMonth->AsInteger();
    const int Y = defaultYear->AsInteger();
    // Gives one limit's boundary as "month year", or an empty string when its count is null or not
    // positive. Even indexes look back from the default period, odd ones forward.
    auto boundary = [&](int i) -> QString {
        TField* count = FCompany->FieldByName(F(LimitCounts[i]));
        const int n = count->AsInteger();
        if (count->IsNull() || n <= 0)
            return QString();
        const bool years = FCompany->FieldByName(F(LimitUnits[i]))->AsInteger() == 1;
        const bool from = i == 0 || i == 2;
        int m = M, y = Y;
        if (years) {
            // Years shift the year and keep the month: 2 years back from 3 2024 is 3 2022.
            y = from ? Y - n : Y + n;
        } else if (from) {
            // The default month counts as the first one, hence the + 1: a count of 1 gives the
            // default period itself. From 3 2024 a count of 5 gives 3 - 5 + 1 = -1, which wraps to
            // 11 2023.
            m = M - n + 1;
            while (m <= 0) {
                m += 12;
                --y;
            }
        } else {
            // The mirror image: from 3 2024 a count of 12 gives 3 + 12 - 1 = 14, which wraps to 2
            // 2025.
            m = M + n - 1;
            while (m > 12) {
                m -= 12;
                ++y;
            }
        }
        return Format(QStringLiteral("%d %d"), {m, y});
    };
    // Takes the index of a lower limit and reads the upper one from the next index. The tail is
    // added only when at least one of the two is set.
    auto sentence = [&](int fromIndex, const TResString& tail) {
        const QString before = boundary(fromIndex);
        const QString after = boundary(fromIndex + 1);
        QString text;
        if (!before.isEmpty() && !after.isEmpty())
            text = Format(CompanyText::BEFORE_AFTER.Text(), {before, after});
        else if (!before.isEmpty())
            text = Format(CompanyText::BEFORE.Text(), {before});
        else if (!after.isEmpty())
            text = Format(CompanyText::AFTER.Text(), {after});
        if (!text.isEmpty())
            text += QLatin1Char(' ') + tail.Text();
        return text;
    };
    const QString warning = sentence(0, CompanyText::RAISE_WARNING);
    const QString error = sentence(2, CompanyText::RAISE_ERROR);
    if (warning.isEmpty())
        return error;
    // A carriage return separates the two sentences; the window turns it into a line break.
    return error.isEmpty() ? warning : warning + QLatin1Char('\r') + error;
}

// Read from the database on each call, so a changed level is seen the next time it is asked for.
int TdmCompany::GetUserLevel()
{
    return SelectInteger(*FSqlMisc, QStringLiteral("select UserLevel from Users where UserID = ?"), {UserID});
}

void TdmCompany::eventCompanyEventAlert(const QString& eventName)
{
    // Without a running transaction there is nothing to reload in, so the alert is dropped.
    if (!WorkTransaction()->InTransaction())
        return;
    // The currency list holds no typing and can be reopened at any time. The company row is
    // reloaded only in browse state, because reopening it would lose an edit in progress.
    if (eventName.compare(QLatin1String("CURRENCY"), Qt::CaseInsensitive) == 0) {
        FCurrency->Close();
        FCurrency->Open();
    } else if (eventName.compare(QLatin1String("COMPANY"), Qt::CaseInsensitive) == 0 && Opened &&
               FCompany->State() == TDataSetState::dsBrowse) {
        RefreshCompany();
    }
}
