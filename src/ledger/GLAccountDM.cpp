/*
 * Keeps the chart of accounts: lists it, edits one account at a time, maintains the voucher behind
 * an account's opening balance and deletes accounts. NewAccount or EditAccount starts an edit and
 * remembers the stored number, type and balance; the field hooks check values as they are typed;
 * BeforePostWork checks the whole record and AfterPostWork writes what depends on the saved row.
 * Those remembered values decide what counts as a change, so they are set again after loading,
 * saving and rolling back. The code works in WorkTransaction but commits or rolls back only the
 * module's own transaction, leaving a shared one to its owner. Questions and focus changes go out
 * through optional callbacks, and FBusy keeps change notices from rereading data during a save or
 * delete.
 */
#include "GLAccountDM.h"

#include "core/CompanyData.h"
#include "core/ProjectResourceString.h"
#include "reports/framework/ReportConst.h"
#include "core/LockConflictUnit.h"
#include "core/ParentChild.h"
#include "core/UserPrivilage.h"
#include "core/UtilityLookup.h"
#include "core/UtilityDefAccount.h"
#include "core/UtilityPeriod.h"
#include "core/UtilityQuery.h"
#include "core/UtilityText.h"
#include "core/UtilityTransHistory.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBDatabase.h"
#include "fb/IBEvents.h"
#include "fb/IBSQL.h"
#include "posting/GLAccntUpdateUnit.h"
#include "posting/VoucherPoster.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "core/PostAudit.h"
#include "vcl/Controls.h"

#include <QtCore/QDate>
#include <QtCore/QHash>

namespace GLAccountText {
constinit TResString TYPE_TIED_TO_HISTORY{"GLACCOUNT_TYPE_TIED_TO_HISTORY",
    "Account Type can not be changed to AR, AP, Inventory, and Cash/Bank \r"
    "because this account is used in transaction(s)."};
constinit TResString CURRENCY_IN_USE{"GLACCOUNT_CURRENCY_IN_USE", "Cannot change currency, this account already has transaction(s)"};
constinit TResString TYPE_FIXED{"GLACCOUNT_TYPE_FIXED", "This type cannot be changed !"};
constinit TResString NO_DATA{"GLACCOUNT_NO_DATA", "No data found"};
constinit TResString OPENING_TOO_LARGE{"GLACCOUNT_OPENING_TOO_LARGE", "Opening Balance can't be more than 922 trillion!"};
constinit TResString DELETE_CHILD_FIRST{"GLACCOUNT_DELETE_CHILD_FIRST", "Delete child first!"};
// Filled with the parent's number when a save fails on the parent's foreign key.
constinit TResString PARENT_GONE{"GLACCOUNT_PARENT_GONE", "%s has been changed/deleted by other users.\n\r"
                                                          "Any changes will be discarded, and this form will be closed!"};
constinit TResString PARENT_TYPE_FIXED{"GLACCOUNT_PARENT_TYPE_FIXED", "%s is parent account. Cannot change account type!."};
constinit TResString DEFAULT_TYPE_FIXED{"GLACCOUNT_DEFAULT_TYPE_FIXED",
    "Cannot change Account type, because '%s' used in \rDefault Retained Earning or Default Opening Balance"};
constinit TResString USED_IN_DEFAULT{"GLACCOUNT_USED_IN_DEFAULT", "%s used in Default Account"};
constinit TResString INVALID_TYPE{"GLACCOUNT_INVALID_TYPE", "%s is invalid for account type !"};
constinit TResString INVALID_PARENT{"GLACCOUNT_INVALID_PARENT", "%s is invalid for parent account !"};
constinit TResString CANNOT_CREATE{"GLACCOUNT_CANNOT_CREATE", "Cannot create %s"};
constinit TResString NOT_SUSPENDED{"GLACCOUNT_NOT_SUSPENDED", "%s can not be suspended!"};
constinit TResString AS_OF_DATE{"GLACCOUNT_AS_OF_DATE", "As of date"};
// Serves both as a refusal (customer, vendor or fixed asset in the placeholder) and as a warning
// the clerk may accept (item opening balance).
constinit TResString OPENING_VIA{"GLACCOUNT_OPENING_VIA", "You should enter the Opening Balance via %s"};
constinit TResString ITEM_OPENING{"GLACCOUNT_ITEM_OPENING", "Item Opening Balance"};
constinit TResString OPENING_CURRENCY{"GLACCOUNT_OPENING_CURRENCY", "Make sure that the opening balance is \rin it's default currency."};
// Begins with the full stop because it is joined directly to the account number that ends the
// sentence before it.
constinit TResString USED_IN_TRANSACTIONS{"GLACCOUNT_USED_IN_TRANSACTIONS", ".\rIt is used in transaction(s)."};
// The delete messages fill the first placeholder with an empty text, since the account number
// already stands in the sentence before; the second names the place of use.
constinit TResString USED_IN{"GLACCOUNT_USED_IN", "This account %s is used in %s"};
constinit TResString LABOUR_COST{"GLACCOUNT_LABOUR_COST", "Labour Cost (%s)"};
constinit TResString USED_IN_TAX{"GLACCOUNT_USED_IN_TAX", "%s used in Tax"};
constinit TResString DELETE_SURE{"GLACCOUNT_DELETE_SURE", "Are you sure you want to delete %s ?"};
constinit TResString TYPE_HAS_HISTORY{"GLACCOUNT_TYPE_HAS_HISTORY", "Cannot change account type, this account already has transaction(s)"};
constinit TResString BALANCE_NOT_HERE{"GLACCOUNT_BALANCE_NOT_HERE", "Balance for this Account type cannot be filled here !"};
constinit TResString BALANCE_DATE{"GLACCOUNT_BALANCE_DATE", "At date current balance cannot less than %s."};
constinit TResString CANNOT_EDIT_BALANCE{"GLACCOUNT_CANNOT_EDIT_BALANCE",
    "Cannot Edit Balance 'Cause This Account Used Another Transaction"};
constinit TResString CHANGED_BY_OTHER{"GLACCOUNT_CHANGED_BY_OTHER",
    "KESTROVA detect that another user has changed/Delete\r%s. KESTROVA can not continue to edit."};
// The description of an account's opening-balance voucher, before two blanks and the account.
constinit TResString OPENING_DESCRIPTION{"GLACCOUNT_OPENING_DESCRIPTION", "Account opening balance"};

// The hint of the card's suspension box.
constinit TResString SUSPENDED_HINT{"GLACCOUNT_SUSPENDED_HINT", "Check here to prevent further transactions from being entered"};

// The message tables translate these texts.
const TResStringGroup GLAccountDMTexts{&CURRENCY_IN_USE, &TYPE_FIXED, &NO_DATA, &OPENING_TOO_LARGE, &DELETE_CHILD_FIRST,
    &TYPE_TIED_TO_HISTORY, &PARENT_TYPE_FIXED, &DEFAULT_TYPE_FIXED, &USED_IN_DEFAULT, &INVALID_TYPE, &INVALID_PARENT,
    &CANNOT_CREATE, &NOT_SUSPENDED, &AS_OF_DATE, &OPENING_VIA, &ITEM_OPENING, &OPENING_CURRENCY, &USED_IN_TRANSACTIONS,
    &USED_IN, &LABOUR_COST, &USED_IN_TAX, &DELETE_SURE, &TYPE_HAS_HISTORY, &BALANCE_NOT_HERE, &BALANCE_DATE, &CHANGED_BY_OTHER,
    &OPENING_DESCRIPTION, &SUSPENDED_HINT, &CANNOT_EDIT_BALANCE, &PARENT_GONE};

// The question added behind a warning. The leading carriage return puts it on a line of its own,
// so callers append it without a separator.
QString ContinueAsk()
{
    return QStringLiteral("\r") + ProjectResourceString::MSG_WARN_GLACCNT_2.Text();
}
} // namespace GLAccountText

namespace {

QString GLAccNoText(const QString& number)
{
    return ProjectResourceString::STR_ACCOUNTNO.Text() + QLatin1Char(' ') + number;
}

// Ends the check of a required field and never returns. Callers set the focus first, because
// nothing after this call runs.
[[noreturn]] void GLAccRequired(const QString& caption)
{
    throw Exception(Format(ProjectResourceString::MSG_ERROR_UPDATEDATA_1.Text(), {caption}));
}


// The member pointer picks which right is asked for, so one function serves create, edit and
// delete. Without a privilege record the answer is yes.
bool GLAccRight(bool TUserPrivilageValues::*right)
{
    const TUserPrivilage* p = GetUserPrivilage();
    return !p || p->*right;
}

// Query parameters take the date as a QDate, which drops any time of day.
QVariant GLAccDate(TDateTime d)
{
    return QVariant(d.ToQDate());
}

} // namespace

// ------------------------------------------------------------------ account types

const QList<int>& TdmGLAccount::AccountTypeOrder()
{
    // The order in which types are offered, which is not numeric: 6 stands after 12. Each code
    // from 6 to 21 occurs once, so a new type has to be added here as well as in the range checks.
    static const QList<int> order{7, 8, 9, 10, 11, 12, 6, 13, 14, 15, 16, 17, 18, 19, 20, 21};
    return order;
}

QString TdmGLAccount::AccountTypeCaption(int type)
{
    // The program's account-type texts, in the language in force; empty for any other code.
    return AccountTypeName(type);
}

// Types whose accounts hold a currency. BeforePostWork demands a valid currency for these and
// clears it for the others. The query in the currency field's check spells out the same seven
// codes and has to change together with this list.
bool TdmGLAccount::IsCurrencyType(int type)
{
    return type == 6 || type == 7 || type == 8 || type == 10 || type == 13 || type == 14 || type == 15;
}

// Tells on which side a positive balance stands: 1 for debit, -1 for credit. Type 7 gives 1 and
// type 13 gives -1, so a balance of 500 is stored as 500 on the first and as -500 on the second.
int TdmGLAccount::AccountSign(int type)
{
    return (type >= 13 && type <= 17) || type == 21 ? -1 : 1;
}

// Types 8 and 13 get their opening balance through customers and vendors, 11 and 12 through fixed
// assets. A code outside 6 to 21 is refused as well.
bool TdmGLAccount::OpeningBalanceAllowed(int type)
{
    return type != 8 && type != 11 && type != 12 && type != 13 && type >= 6 && type <= 21;
}

namespace {
// Types that may not be taken by an account with history, nor left by one.
bool GLAccTiedType(int type)
{
    // The currency types plus 9: the two sets differ in that one code only.
    return (type >= 6 && type <= 10) || (type >= 13 && type <= 15);
}
} // namespace

// ------------------------------------------------------------------ life

TdmGLAccount::TdmGLAccount(QObject* owner, int mode, int userID, const QString& accountNo,
                           TIBTransaction* transaction, TIBDatabase* database)
    : TTreeRecordModule(owner, AccountTreeColumns, 10,
                        QStringLiteral("GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID, MEMO, SUBACCOUNT, "
                                       "PARENTACCOUNT, FIRSTPARENTACCOUNT, INDENTLEVEL, SUSPENDED, TRANSACTIONID, "
                                       "ISFISCAL, ISALLOCTOPROD, NEXTINVOICENO, BRANCHCODEID"),
                        userID, accountNo, transaction, database, FIndentUpdate),
      FMode(mode), FList(std::make_unique<TIBDataSet>())
{
    // The field rules can only be attached once the data set is open and its fields can be found
    // by name, so this has to be in place before the first opening.
    Records().AfterOpen = [this](TDataSet*) { HookFields(); };
    // The list's shown columns: two blanks per level before the number and the name, and the
    // type by its caption (empty for a code that is no type).
    FList->AddField<TStringField>(QStringLiteral("GLACC"), 300, TFieldKind::fkCalculated);
    FList->AddField<TStringField>(QStringLiteral("ACCNAME"), 300, TFieldKind::fkCalculated);
    FList->AddField<TStringField>(QStringLiteral("AccountTypeName"), 40, TFieldKind::fkCalculated);
    // Fills the three shown columns of a row. An account at indent level 2 gets four blanks before
    // its number and name; a negative level counts as 0.
    FList->OnCalcFields = [](TDataSet* d) {
        const QString indent(2 * std::max(0, d->FieldByName(QStringLiteral("INDENTLEVEL"))->AsInteger()), QLatin1Char(' '));
        d->FieldByName(QStringLiteral("GLACC"))->SetAsString(indent + d->FieldByName(QStringLiteral("GLACCOUNT"))->AsString());
        d->FieldByName(QStringLiteral("ACCNAME"))->SetAsString(indent + d->FieldByName(QStringLiteral("ACCOUNTNAME"))->AsString());
        d->FieldByName(QStringLiteral("AccountTypeName"))
            ->SetAsString(AccountTypeCaption(d->FieldByName(QStringLiteral("ACCOUNTTYPE"))->AsInteger()));
    };
}

// Stops the notices first, then closes the list before the transaction it reads in is rolled back.
// A shared transaction is left running for its owner. The errors of unregistering are swallowed
// because an exception that leaves a destructor ends the program.
TdmGLAccount::~TdmGLAccount()
{
    if (FEvents) {
        try {
            FEvents->UnRegisterEvents();
        } catch (...) {
            // a connection already gone has no registration left
        }
    }
    FList->Close();
    if (OwnTransaction() && OwnTransaction()->InTransaction())
        OwnTransaction()->Rollback();
}

// The order matters: the record is attached first, because the opening balance is read for the
// account it holds, and the notices come last, when there is something to refresh. Detaching does
// nothing here. Mode 16 works without opening balances throughout the module.
void TdmGLAccount::AttachDatabase(bool attach)
{
    if (!attach)
        return;
    Attach();
    if (FMode != 16)
        LoadOpeningBalance();
    RegisterEventAlerts();
}

// Does nothing when already registered, so it can be called again. Registration needs a mode of 0
// or 1 and a module that works in its own transaction.
void TdmGLAccount::RegisterEventAlerts()
{
    // Only the windows' own modules listen: one working in another module's transaction (an
    // import, the cut-off, a parent made on the fly) is gone before any notice could matter.
    if (!IsRegisterEvent || FEvents || (FMode != 0 && FMode != 1) || !Database() || !OwnTransaction() ||
        WorkTransaction() != OwnTransaction())
        return;
    QStringList names{QStringLiteral("CURRENCY"), QStringLiteral("GL_ACCOUNT"), QStringLiteral("GL_ACTUAL"),
                      QStringLiteral("GLACCNT"), QStringLiteral("GLACCOUNTCHANGE"), QStringLiteral("JOURNAL_VOUCHER")};
    // The card also listens for its own account: key 1000 adds the event GL_ACCOUNT1000. The name
    // is built the same way in EventAlert, and both have to stay alike. The key is the one at
    // registration time.
    if (FMode == 0 && !CurrentKey().isEmpty())
        names << QStringLiteral("GL_ACCOUNT") + CurrentKey();
    FEvents = new TIBEvents(this);
    FEvents->SetDatabase(Database());
    FEvents->SetEvents(names);
    FEvents->OnEventAlert = [this](TIBEvents*, const QString& name, int, bool&) {
        RunGuarded([this, name] { EventAlert(name); });
    };
    try {
        FEvents->RegisterEvents();
    } catch (...) {
        // Without the notices the windows still work; they show other users' changes when
        // read again.
    }
}

// Mode 1 rereads the list on the events that touch its rows or balances; otherwise the shown card
// is reread on its own account's event or a currency change.
void TdmGLAccount::EventAlert(const QString& eventName)
{
    // A save or delete of this module is running. Rereading now would replace the record and the
    // opening balance in the middle of that work, and could commit half of it.
    if (FBusy > 0)
        return;
    if (FMode == 1) {
        // The list shows account data, currency names and balances, so a change to any of these
        // sources rereads it. The other registered names are ignored here.
        if (eventName == QLatin1String("GL_ACCOUNT") || eventName == QLatin1String("CURRENCY") ||
            eventName == QLatin1String("JOURNAL_VOUCHER") || eventName == QLatin1String("GL_ACTUAL"))
            RefreshAndKeepPosition();
        return;
    }
    // The card: an account being typed into keeps what the clerk typed (its row is held, so
    // nobody else changes it meanwhile); one merely shown is read again.
    if (Editing() || Records().State() == TDataSetState::dsInsert)
        return;
    const QString own = QStringLiteral("GL_ACCOUNT") + CurrentKey();
    if (CurrentKey().isEmpty() || (eventName != own && eventName != QLatin1String("CURRENCY")))
        return;
    // Ends the transaction the card was read in, so that the rereading is not bound to what that
    // transaction saw. Nothing is lost, as an edit in progress has already returned above.
    if (OwnTransaction() && OwnTransaction()->InTransaction())
        OwnTransaction()->Commit();
    // Only the case of an open but empty data set is absorbed, which means the account no longer
    // exists; every other error goes on to the caller. OnAccountRefreshed is not called for a
    // vanished account.
    try {
        RefreshAccounts();
    } catch (const Exception&) {
        // The account is gone: the card keeps showing it, and an edit is refused with the
        // reason.
        if (!Records().Active() || !(Records().Eof() && Records().Bof()))
            throw;
        return;
    }
    if (OnAccountRefreshed)
        OnAccountRefreshed();
}

// Remembers the account number rather than the row position, since rows may have been added or
// removed. If that account is no longer in the list, the cursor stays where the opening left it. A
// list that was never opened is not opened here.
void TdmGLAccount::RefreshAndKeepPosition()
{
    if (!FList->Active())
        return;
    const QString account = FList->Eof() && FList->Bof() ? QString()
                                                         : FList->FieldByName(QStringLiteral("GLACCOUNT"))->AsString();
    // A list reads what others committed: its transaction holds nothing of its own.
    if (WorkTransaction()->InTransaction() && !Editing())
        WorkTransaction()->Commit();
    OpenList();
    if (!account.isEmpty())
        FList->Locate(QStringLiteral("GLACCOUNT"), QVariantList{account}, {});
}

// The record comes first because LoadOpeningBalance takes the number and type from it. Loading
// also overwrites OpeningBalance and its date, so a value typed but not saved is lost.
void TdmGLAccount::RefreshAccounts()
{
    Refresh();
    if (FMode != 16)
        LoadOpeningBalance();
}

// Gives out the module's one statement with a transaction running under it. The statement is
// shared by the queries here, so a result has to be read and closed before the next query is run.
TIBSQL& TdmGLAccount::Statement()
{
    TIBTransaction* t = WorkTransaction();
    if (!t->InTransaction())
        t->StartTransaction();
    return SQL();
}

bool TdmGLAccount::Editing() const
{
    // Records() is not const, hence the cast; only the state is read through it.
    TDataSet& ds = const_cast<TdmGLAccount*>(this)->Records();
    return ds.State() == TDataSetState::dsInsert || ds.State() == TDataSetState::dsEdit;
}

// True when there is an account that can hold an opening balance: a new one being typed or a
// stored one at the cursor. An empty data set and mode 16 give false.
bool TdmGLAccount::OpeningBalanceHandling()
{
    TDataSet& ds = Records();
    if (FMode == 16 || !ds.Active())
        return false;
    return ds.State() == TDataSetState::dsInsert || !(ds.Eof() && ds.Bof());
}

TDateTime TdmGLAccount::CompanyStartDate()
{
    return GetCompanyStartDate(Statement());
}

// Asks the window to move to a field. Without a handler nothing happens, and BeforePostWork takes
// a missing handler as the sign that no clerk is there to be asked.
void TdmGLAccount::Focus(int field)
{
    if (OnFocusField)
        OnFocusField(field);
}

// True means go on. The code starts at 1, so without a handler a warning never stops the work; a
// handler refuses by setting any other value.
bool TdmGLAccount::Warn(const QString& message)
{
    int code = 1;
    if (OnGetWarningRangeDate)
        OnGetWarningRangeDate(message, code);
    return code == 1;
}

// Any ledger row counts, including the one posted for the account's own opening balance. An empty
// number, as a new account has, gives false without a query.
bool TdmGLAccount::HasHistory(TIBSQL& q, const QString& account)
{
    return !account.isEmpty() &&
           SelectExists(q, QStringLiteral("select first 1 GLAccount from GLHIST where GLAccount = ?"), {account});
}

// ------------------------------------------------------------------ field rules

void TdmGLAccount::HookFields()
{
    TDataSet& ds = Records();
    // Number and name share the same rules; isNumber only selects the caption and the field to
    // focus. It is captured by value because the handlers outlive the loop.
    for (const char* name : {"GLACCOUNT", "ACCOUNTNAME"}) {
        TField* f = ds.FieldByName(QString::fromLatin1(name));
        const bool isNumber = qstrcmp(name, "GLACCOUNT") == 0;
        // Checks the value about to be set, not the one the field still holds, and trims it first
        // because OnChange will store it trimmed.
        f->OnValidate = [this, isNumber](TField* field) {
            const QString value = field->ValidatingValue().toString().trimmed();
            CheckRejectedChars(value,
                               isNumber ? ProjectResourceString::STR_ACCOUNTNO.Text() : ProjectResourceString::STR_ACCOUNTNAME.Text(),
                               [this, isNumber] { Focus(isNumber ? FieldNumber : FieldName); });
        };
        // Setting the trimmed text raises OnChange again; the second call finds nothing left to
        // trim and stops there. Typing " 1000 " thus ends as "1000".
        f->OnChange = [](TField* field) {
            const QString value = field->AsString();
            if (value != value.trimmed())
                field->SetAsString(value.trimmed());
        };
    }
    // Checks a new type against the stored account. The number used is the remembered one, since
    // the one on the card may already have been retyped while the ledger and the other records
    // still hold the old.
    ds.FieldByName(QStringLiteral("ACCOUNTTYPE"))->OnValidate = [this](TField* field) {
        // The flag marks changes made by the module itself, which skip these rules. It also covers
        // the currency field, whose own check returns on it.
        if (FInTypeChange)
            return;
        TDataSet& d = Records();
        const int newType = field->ValidatingValue().toInt();
        TIBSQL& q = SQL();
        const QString oldNo = FOldAccountNo;
        // A type that needs a currency gets the default one at once when none is chosen. The flag
        // is raised around the assignment so that the currency check does not ask about a change
        // the clerk did not make.
        if (d.FieldByName(QStringLiteral("CURRENCYID"))->IsNull() && IsCurrencyType(newType)) {
            FInTypeChange = true;
            d.FieldByName(QStringLiteral("CURRENCYID"))->SetAsInteger(DefaultCurrencyID());
            FInTypeChange = false;
        }
        // A used account may not move from an untied type to a tied one: 19 to 7 is refused once
        // GLHIST has a row for it. Without history this test lets the change pass.
        if (d.State() == TDataSetState::dsEdit && HasHistory(q, oldNo) && !GLAccTiedType(FOldAccountType) &&
            GLAccTiedType(newType)) {
            Focus(FieldType);
            throw Exception(GLAccountText::TYPE_TIED_TO_HISTORY.Text());
        }
        // Sub-accounts must share their parent's type, as ParentCandidates offers only accounts of
        // the same type. Changing the type of an account with children would break that, so it is
        // refused.
        if (d.State() == TDataSetState::dsEdit && !oldNo.isEmpty() &&
            SelectInteger(q, QStringLiteral("select ChildCount from ISCHILD(?, 2)"), {oldNo}) > 0 &&
            FOldAccountType != newType) {
            Focus(FieldType);
            throw Exception(Format(GLAccountText::PARENT_TYPE_FIXED.Text(), {oldNo}));
        }
        // The two ledger defaults keep their type whether or not they have history. The names are
        // keys stored in DEFACCNT, one with blanks and one with an underscore, and must match
        // exactly.
        if (!oldNo.isEmpty() && FOldAccountType != newType &&
            SelectExists(q, QStringLiteral("select Glaccount from DefAccnt Where name in (?, ?) and GLaccount = ?"),
                         {QStringLiteral("OPENING BALANCE EQUITY"), QStringLiteral("RETAINED_EARNING"), oldNo})) {
            Focus(FieldType);
            throw Exception(Format(GLAccountText::DEFAULT_TYPE_FIXED.Text(), {oldNo}));
        }
    };
    // Runs after the new type was accepted and puts the dependent values in line with it, before
    // the window is told through OnTypeChanged.
    ds.FieldByName(QStringLiteral("ACCOUNTTYPE"))->OnChange = [this](TField* field) {
        if (FInTypeChange)
            return;
        const int type = field->AsInteger();
        // The four types whose balance is entered elsewhere, the same that OpeningBalanceAllowed
        // excludes. An amount typed before the type change is dropped, or the save would refuse
        // it.
        if (type == 8 || type == 11 || type == 12 || type == 13)
            OpeningBalance = Currency();
        TDataSet& d = Records();
        // A parent chosen for the former type is no longer a candidate. Setting 0 raises
        // SUBACCOUNT's own handler, which clears the parent as well.
        d.FieldByName(QStringLiteral("SUBACCOUNT"))->SetAsInteger(0);
        if (OnTypeChanged)
            OnTypeChanged(type);
    };
    // An account that is no sub-account must not keep a parent number, so the two fields are kept
    // together here.
    ds.FieldByName(QStringLiteral("SUBACCOUNT"))->OnChange = [this](TField* field) {
        if (field->AsInteger() == 0)
            Records().FieldByName(QStringLiteral("PARENTACCOUNT"))->Clear();
    };
    // Applies only to a stored account being edited by the clerk. New accounts and assignments
    // made under FInTypeChange are free to take a currency.
    ds.FieldByName(QStringLiteral("CURRENCYID"))->OnValidate = [this](TField* field) {
        if (FInTypeChange || Records().State() != TDataSetState::dsEdit || FOldAccountNo.isEmpty())
            return;
        // Setting the same currency again is no change, so neither the refusal nor the question
        // comes up.
        if (field->ValidatingValue() == field->Value())
            return;
        TIBSQL& q = SQL();
        // The type is read from the stored row, so the currency is held as long as the account is
        // stored with a currency type and has history, whatever type is on the card now. The code
        // list repeats IsCurrencyType.
        if (SelectExists(q, QStringLiteral("Select first 1 g.GLAccount from GLhist G INNER JOIN GLACCNT C ON "
                                           "G.GLAccount = C.GLAccount AND C.ACCOUNTTYPE in (7, 8, 13, 10, 14, 15, 6) "
                                           "AND G.GLAccount = ?"),
                         {FOldAccountNo})) {
            Focus(FieldCurrency);
            // The type now on the card only selects the message: a currency type is told that the
            // currency is in use, any other that the type is fixed. Both cases refuse.
            if (IsCurrencyType(Records().FieldByName(QStringLiteral("ACCOUNTTYPE"))->AsInteger()))
                throw Exception(GLAccountText::CURRENCY_IN_USE.Text());
            throw Exception(GLAccountText::TYPE_FIXED.Text());
        }
        // An account named in DEFACCNT may change its currency after a question. Without a handler
        // the change goes through; a refusal ends in Abort, which stops the assignment without a
        // message of its own.
        if (IsDefaultAccount()) {
            bool doContinue = true;
            if (OnConfirmChangeCurrency)
                OnConfirmChangeCurrency(Format(GLAccountText::USED_IN_DEFAULT.Text(), {FOldAccountNo}) + GLAccountText::ContinueAsk(),
                                        doContinue);
            if (!doContinue) {
                Focus(FieldCurrency);
                Abort();
            }
        }
    };
}

// ------------------------------------------------------------------ queries the card asks

int TdmGLAccount::DefaultCurrencyID()
{
    TIBSQL& q = SQL();
    // The company's own setting comes first. If it is not set, the currency with exchange rate 1
    // is taken as the home currency, the lowest ID when several have that rate.
    const int id = SelectInteger(q, QStringLiteral("select first 1 DefaultCurrencyID from Company where "
                                                   "DefaultCurrencyID is not null"));
    if (id > 0)
        return id;
    return SelectInteger(q, QStringLiteral("select first 1 CurrencyID from Currency where ExchangeRate = 1 "
                                           "order by CurrencyID"));
}

// Looks for any account that names this one as parent, suspended ones included. It uses the number
// on the card, unlike the history checks, which prefer the stored number.
bool TdmGLAccount::IsParentAccount()
{
    const QString no = Records().FieldByName(QStringLiteral("GLACCOUNT"))->AsString();
    return !no.isEmpty() &&
           SelectExists(SQL(), QStringLiteral("select first 1 GLAccount from GLACCNT where ParentAccount = ?"), {no});
}

// A missing suspension flag counts as not suspended, hence the coalesce; without it such
// sub-accounts would be overlooked.
bool TdmGLAccount::HasActiveSubAccount()
{
    const QString no = Records().FieldByName(QStringLiteral("GLACCOUNT"))->AsString();
    return !no.isEmpty() && SelectExists(SQL(), QStringLiteral("select first 1 GLAccount from GLAccnt where "
                                                               "coalesce(suspended, 0) = 0 and ParentAccount = ?"),
                                         {no});
}

// A new account has no history by definition, even if the typed number happens to exist. For a
// stored one the remembered number is asked, because the ledger does not know a number that has
// only been typed.
bool TdmGLAccount::HasLedgerHistory()
{
    TDataSet& ds = Records();
    if (!ds.Active() || ds.State() == TDataSetState::dsInsert)
        return false;
    const QString no = FOldAccountNo.isEmpty() ? ds.FieldByName(QStringLiteral("GLACCOUNT"))->AsString() : FOldAccountNo;
    return HasHistory(SQL(), no);
}

bool TdmGLAccount::IsDefaultAccount()
{
    // The remembered number goes first for the same reason: DEFACCNT names the account by the
    // number it is stored with.
    const QString no = FOldAccountNo.isEmpty() ? Records().FieldByName(QStringLiteral("GLACCOUNT"))->AsString()
                                               : FOldAccountNo;
    return !no.isEmpty() &&
           SelectExists(SQL(), QStringLiteral("select first 1 GLACCOUNT from DEFACCNT where GLAccount = ?"), {no});
}

// Answers whether the type may be offered for change at all; the field's own check still judges
// the chosen type. New accounts, message 1025 and types outside the tied set are let through
// without a query.
bool TdmGLAccount::CanChangeAccountType(int messageID)
{
    TDataSet& ds = Records();
    const QString stored = ds.State() == TDataSetState::dsInsert ? QString() : FOldAccountNo;
    const QString no = stored.isEmpty() && ds.State() != TDataSetState::dsInsert
                           ? ds.FieldByName(QStringLiteral("GLACCOUNT"))->AsString()
                           : stored;
    if (no.isEmpty() || messageID == 1025)
        return true;
    const int type = ds.FieldByName(QStringLiteral("ACCOUNTTYPE"))->AsInteger();
    if (!GLAccTiedType(type))
        return true;
    TIBSQL& q = SQL();
    // A tied type can be changed only while no account names this one as parent and the ledger has
    // no row for it. MAX over no rows gives null, which stands for no children.
    return SelectValue(q, QStringLiteral("SELECT MAX(PARENTACCOUNT) FROM GLACCNT WHERE PARENTACCOUNT = ?"), {no})
               .isNull() &&
           !HasHistory(q, no);
}

// Accounts that may become the parent: same type, not suspended, not the root, and neither the
// account itself nor one below it, which would close a circle in the tree. BeforePostWork checks
// the chosen parent against this same list.
QList<QPair<QString, QString>> TdmGLAccount::ParentCandidates()
{
    TDataSet& ds = Records();
    const int type = ds.FieldByName(QStringLiteral("ACCOUNTTYPE"))->AsInteger();
    const QString self = ds.FieldByName(QStringLiteral("GLACCOUNT"))->AsString();
    TIBSQL& q = SQL();
    // The account's range in the tree, in which descendants lie strictly inside. Zeros mean that
    // no range is known, as for a new account, and switch the subtree test off.
    int lft = 0, rgt = 0;
    if (ds.State() != TDataSetState::dsInsert && !FOldAccountNo.isEmpty()) {
        ExecSQLValues(q, QStringLiteral("select LFT, RGT from GLACCNT where GLACCOUNT = ?"), {FOldAccountNo});
        if (!q.Eof()) {
            lft = q.Fields(0).IsNull() ? 0 : q.Fields(0).AsInteger();
            rgt = q.Fields(1).IsNull() ? 0 : q.Fields(1).AsInteger();
        }
        // Closed before the same statement runs the candidate query.
        q.Close();
    }
    QList<QPair<QString, QString>> result;
    ExecSQLValues(q, QStringLiteral("SELECT GLACCOUNT, ACCOUNTNAME, LFT, RGT FROM GLACCNT WHERE (ACCOUNTTYPE = ?) AND "
                                    "(coalesce(SUSPENDED, 0) <> 1) AND ((IsRoot = 0) or (IsRoot is null)) "
                                    "order by AccountName"),
                  {type});
    for (; !q.Eof(); q.Next()) {
        const QString no = q.Fields(0).AsString();
        // Both numbers are skipped because the card may show a new number while the table still
        // lists the account under the old one.
        if (no == self || no == FOldAccountNo)
            continue;
        // With a range of 4 to 9, a candidate at 5 to 6 is a descendant and is dropped, while one
        // at 2 to 11 encloses the account and stays.
        if (lft > 0 && rgt > 0 && !q.Fields(2).IsNull() && q.Fields(2).AsInteger() > lft &&
            q.Fields(3).AsInteger() < rgt)
            continue; // inside the account's own subtree
        result.append({no, q.Fields(1).AsString()});
    }
    q.Close();
    return result;
}

QList<QPair<int, QString>> TdmGLAccount::Currencies()
{
    TIBSQL& q = SQL();
    QList<QPair<int, QString>> result;
    ExecSQLValues(q, QStringLiteral("select CURRENCYID, CURRENCYNAME from CURRENCY order by CURRENCYID"));
    for (; !q.Eof(); q.Next())
        result.append({q.Fields(0).AsInteger(), q.Fields(1).AsString()});
    q.Close();
    return result;
}

// ------------------------------------------------------------------ list mode

void TdmGLAccount::OpenList()
{
    TIBTransaction* t = WorkTransaction();
    if (!t->InTransaction())
        t->StartTransaction();
    // One row per account except the root, with its balance, number of children and position in
    // the tree. The left joins keep an account in the list when one of these has no row for it.
    QString sql = QStringLiteral(
        "select g.GLACCOUNT, g.CURRENCYID, g.ACCOUNTNAME, g.ACCOUNTTYPE, g.SUBACCOUNT, g.PARENTACCOUNT, "
        "g.SUSPENDED, g.MEMO, g.FIRSTPARENTACCOUNT, g.INDENTLEVEL, v.BaseAmount Balance, ic.CHILDCOUNT CountChild, "
        "g.IsFiscal, g.IsAllocToProd, g.TransactionID, g.BranchCodeID, g.NextInvoiceNo, AI.ACCOUNT_INDENT, "
        "c.CURRENCYNAME from GLACCNT g "
        "left outer join GLACCOUNT_INDENTED_VER3(g.GLAccount) AI on AI.GLACCOUNT = g.glaccount "
        "left outer join ISCHILD(g.GLAccount, 2) ic on ic.ITEMNO = g.glaccount "
        "left outer join Get_SaldoAccount(g.GLACCOUNT, :DATETO, :DATEFROM) v on v.GLACCOUNT = g.GLACCOUNT "
        "left outer join CURRENCY c on c.CURRENCYID = g.CURRENCYID "
        "where ((IsRoot = 0) or (IsRoot is Null))");
    // Filter 0 shows all types. For suspension, 0 or 1 selects one state and 2 or more shows both.
    // Each condition brings its own parameter, so the tests here and at the parameters below must
    // stay the same.
    if (AccountTypeFilter != 0)
        sql += QStringLiteral(" and AccountType = :ACCTYPE");
    if (SuspendedFilter < 2)
        sql += QStringLiteral(" and coalesce(suspended, 0) = :SUSPENDED");
    // Groups the rows by their top account and then by place in the tree, which the indentation of
    // the shown columns depends on.
    sql += QStringLiteral(" ORDER BY g.FirstParentAccount, AI.ACCOUNT_INDENT, g.GLAccount");
    FList->Close();
    FList->SetDatabase(Database());
    FList->SetTransaction(t);
    FList->SetSelectSQL(sql);
    const QDate today = QDate::currentDate();
    FList->ParamByName(QStringLiteral("DATETO")).SetAsDate(TDateTime::FromQDate(today));
    // The balance is asked for the current month up to today: on 17 March the range runs from 1 to
    // 17 March.
    FList->ParamByName(QStringLiteral("DATEFROM")).SetAsDate(TDateTime::FromQDate(QDate(today.year(), today.month(), 1)));
    if (AccountTypeFilter != 0)
        FList->ParamByName(QStringLiteral("ACCTYPE")).SetAsInteger(AccountTypeFilter);
    if (SuspendedFilter < 2)
        FList->ParamByName(QStringLiteral("SUSPENDED")).SetAsInteger(SuspendedFilter);
    FList->Open();
}

// ------------------------------------------------------------------ new, edit, cancel

void TdmGLAccount::NewAccount()
{
    // The right is tested before a number is drawn, so a refusal changes nothing.
    if (CheckRights && !GLAccRight(&TUserPrivilageValues::COAC))
        throw Exception(ProjectResourceString::MSG_CANNOT_INSERT.Text());
    TIBSQL& q = SQL();
    TIBTransaction* t = WorkTransaction();
    if (!t->InTransaction())
        t->StartTransaction();
    QString number;
    // A caller that already knows the number hands it over as the key. It is taken as it stands;
    // if it exists already, the save refuses it.
    if (OpenAsInsert && !CurrentKey().isEmpty())
        number = CurrentKey();
    else {
        number = FNumbering.GetNextNumber(&q);
        // The starting number when the numbering has nothing to offer.
        if (number.isEmpty())
            number = QStringLiteral("1000");
        // Moves on until a number is free in the chart. The limit of 1000 tries keeps the loop
        // finite; should the last number still be taken, the check for existing numbers in
        // BeforePostWork stops the save.
        for (int tries = 0; tries < 1000 && SelectExists(q, QStringLiteral("select GLAccount from GLAccnt where "
                                                                           "GLAccount = ?"),
                                                         {number});
             ++tries)
            number = FNumbering.IncrementNumber(&q, number);
    }
    // Old and new balance start equal, so a card on which nothing is entered counts as unchanged
    // and gets no voucher.
    OpeningBalance = OldOpeningBalance = Currency();
    OpeningBalanceDate = OldOpeningBalanceDate = GetCompanyStartDate(q);
    // An empty old number tells the field rules that nothing is stored yet. It has to be cleared
    // before the fields below are filled, as their handlers ask for it.
    FOldAccountNo.clear();
    FOldAccountType = 7;
    // No opening-balance voucher exists, so a balance entered on this card creates one.
    FOBJVID = -1;
    TDataSet& ds = Records();
    // An edit still open is dropped before the new record starts; what was typed in it is lost.
    if (Editing())
        ds.Cancel();
    ds.Insert();
    ds.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(number);
    ds.FieldByName(QStringLiteral("SUBACCOUNT"))->SetAsInteger(0);
    ds.FieldByName(QStringLiteral("SUSPENDED"))->SetAsInteger(0);
    ds.FieldByName(QStringLiteral("ISFISCAL"))->SetAsInteger(1);
    ds.FieldByName(QStringLiteral("ISALLOCTOPROD"))->SetAsInteger(0);
    if (const TCompanyData* company = GetCompanyData())
        ds.FieldByName(QStringLiteral("BRANCHCODEID"))->SetAsInteger(company->NativeBranchCodeID);
}

// Checks, locks and rereads before editing, in that order, so the clerk starts from the row as it
// stands under the lock. Calling it during an edit does nothing.
void TdmGLAccount::EditAccount()
{
    TDataSet& ds = Records();
    if (Editing())
        return;
    // The card's account that another user deleted meanwhile cannot be edited any more.
    const auto gone = [this] {
        // The card can name the account it was opened for; elsewhere only the general message
        // fits.
        if (FMode == 0 && !CurrentKey().isEmpty())
            throw Exception(Format(GLAccountText::CHANGED_BY_OTHER.Text(), {GLAccNoText(CurrentKey())}));
        throw Exception(GLAccountText::NO_DATA.Text());
    };
    if (ds.Eof() && ds.Bof())
        gone();
    if (CheckRights && !GLAccRight(&TUserPrivilageValues::COAE))
        throw Exception(ProjectResourceString::strMsg.Text());
    TIBTransaction* t = WorkTransaction();
    if (!t->InTransaction())
        t->StartTransaction();
    const QString no = ds.FieldByName(QStringLiteral("GLACCOUNT"))->AsString();
    // Holds the row until the transaction ends, so another user cannot change it during the edit.
    // CancelAccount gives it free by rolling back the own transaction.
    if (!FIndentUpdate.LockRecord(SQL(), QStringLiteral("GLAccnt"), no, QStringLiteral("GLAccount")))
        throw Exception(ProjectResourceString::MSG_CANNOT_LOCKED.Text());
    // What another user committed before the lock was taken is what the edit starts from.
    SetCurrentKey(no);
    // A failed rereading means the account is gone only if the data set is open and at its end;
    // any other error is passed on unchanged.
    try {
        Refresh();
    } catch (const Exception&) {
        if (ds.Active() && ds.Eof())
            gone();
        throw;
    }
    if (ds.Eof())
        gone();
    // The opening balance too: another user may have changed or removed it since it was read.
    LoadOpeningBalance();
    // The remembered values are what the save compares with, and the audit pair is what the trail
    // will show as old. They are taken after the rereading so that they match the locked row.
    FOldAccountNo = no;
    FOldAccountType = ds.FieldByName(QStringLiteral("ACCOUNTTYPE"))->AsInteger();
    FAuditOldNo = no;
    FAuditOldName = ds.FieldByName(QStringLiteral("ACCOUNTNAME"))->AsString();
    ds.Edit();
}

// Rolling back the own transaction undoes what was written and releases the row lock. In a shared
// transaction only the record's edit is cancelled, and the owner decides about the rest. The
// account is then read again to show what is stored.
void TdmGLAccount::CancelAccount()
{
    TDataSet& ds = Records();
    if (Editing())
        ds.Cancel();
    if (OwnTransaction() && OwnTransaction()->InTransaction())
        OwnTransaction()->Rollback();
    if (!CurrentKey().isEmpty())
        RefreshAccounts();
}

// ------------------------------------------------------------------ opening balance

void TdmGLAccount::LoadOpeningBalance()
{
    // The balance comes from the voucher that GLAccntOBList links to the account, not from the
    // account row. Besides the balance, this sets the remembered number and type and overwrites
    // what was typed as balance.
    TDataSet& ds = Records();
    TIBSQL& q = SQL();
    // Starts from the state of an account without a balance: no voucher, amount zero, dated at the
    // company's start. The steps below replace only what they find.
    FOBJVID = -1;
    OldOpeningBalance = Currency();
    OldOpeningBalanceDate = GetCompanyStartDate(q);
    if (!ds.Active() || ds.Eof()) {
        OpeningBalance = OldOpeningBalance;
        OpeningBalanceDate = OldOpeningBalanceDate;
        return;
    }
    const QString no = ds.FieldByName(QStringLiteral("GLACCOUNT"))->AsString();
    FOldAccountNo = no;
    FOldAccountType = ds.FieldByName(QStringLiteral("ACCOUNTTYPE"))->AsInteger();
    ExecSQLValues(q, QStringLiteral("select o.JVID, j.TransDate from GLAccntOBList o inner join JV j on j.JVID = o.JVID "
                                    "where o.GLAccount = ?"),
                  {no});
    if (!q.Eof()) {
        FOBJVID = q.Fields(0).AsInteger();
        // A voucher without a date leaves the company's start date in place.
        if (!q.Fields(1).IsNull())
            OldOpeningBalanceDate = q.Fields(1).AsDateTime();
    }
    q.Close();
    if (FOBJVID > 0) {
        // Sums the account's own lines in its own currency, leaving out the equity side. On a type
        // 13 account a line of -500 is shown as a balance of 500, since the clerk enters credit
        // balances as positive amounts.
        const Currency prime = SelectCurrency(q, QStringLiteral("select coalesce(sum(PrimeAmount), 0) from JVDet "
                                                                "where JVID = ? and GLAccount = ?"),
                                              {FOBJVID, no});
        // the account's line carries the balance on the side of its type
        OldOpeningBalance = AccountSign(FOldAccountType) < 0 ? -prime : prime;
    }
    // Current and old values are made equal; from here on a difference between them means the
    // clerk has changed something.
    OpeningBalance = OldOpeningBalance;
    OpeningBalanceDate = OldOpeningBalanceDate;
}

// Gives the opening balance in the home currency, and the rate and rate type used through the two
// reference parameters. Types without a currency, and missing rates, count as rate 1.
Currency TdmGLAccount::BaseOfOpeningBalance(TIBSQL& q, Currency& rate, int& rateType)
{
    TDataSet& ds = Records();
    const int type = ds.FieldByName(QStringLiteral("ACCOUNTTYPE"))->AsInteger();
    rate = Currency(1);
    rateType = 0;
    if (IsCurrencyType(type) && !ds.FieldByName(QStringLiteral("CURRENCYID"))->IsNull()) {
        ExecSQLValues(q, QStringLiteral("Select ExchangeRate, ExchangeRateType from Currency Where CurrencyID = ?"),
                      {ds.FieldByName(QStringLiteral("CURRENCYID"))->AsInteger()});
        if (!q.Eof()) {
            rate = q.Fields(0).IsNull() ? Currency(1) : q.Fields(0).AsCurrency();
            rateType = q.Fields(1).IsNull() ? 0 : q.Fields(1).AsInteger();
        }
        q.Close();
    }
    // A failing conversion is reported as an amount that is too large, with the focus on the
    // balance. BeforePostWork calls this for that effect alone, before anything is written.
    try {
        return ConvertAmount(OpeningBalance, rate, rateType);
    } catch (const Exception&) {
        Focus(FieldOpeningBalance);
        throw Exception(GLAccountText::OPENING_TOO_LARGE.Text());
    }
}

// Does nothing without a known voucher, so LoadOpeningBalance must have set FOBJVID for this
// account before.
void TdmGLAccount::RemoveOpeningBalance(TIBSQL& q, const QString& account)
{
    if (FOBJVID <= 0)
        return;
    // The ledger key has to be read while the voucher still exists; the rows are deleted below.
    const int glHistID = SelectInteger(q, QStringLiteral("select GLHistID from JV where JVID = ?"), {FOBJVID});
    if (glHistID > 0) {
        TPost_JV post;
        post.InsertBalanceTemp(q, UserID(), glHistID, QStringLiteral("Delete Opening Balance Customer"));
    }
    // The link and the lines go before the voucher they point to. Afterwards the ID is reset, so
    // that a later save does not try to update a deleted voucher.
    ExecSQLValues(q, QStringLiteral("Delete from GLAccntOBList where GLAccount = ? and JVID = ?"), {account, FOBJVID});
    ExecSQLValues(q, QStringLiteral("Delete from JVDet where JVID = ?"), {FOBJVID});
    ExecSQLValues(q, QStringLiteral("Delete from JV where JVID = ?"), {FOBJVID});
    FOBJVID = -1;
}

void TdmGLAccount::SaveOpeningBalance(TIBSQL& q, const QString& account)
{
    // Zero has two meanings: if a balance was stored, its voucher is removed, and if none was,
    // there is nothing to do. An old 500 set to 0 removes it; 0 left at 0 returns at once.
    const bool removing = OpeningBalance == Currency() && OldOpeningBalance != Currency();
    if (OpeningBalance == Currency() && !removing)
        return;
    if (OpeningBalance == Currency()) {
        RemoveOpeningBalance(q, account);
        return;
    }
    // Same amount, same date and a voucher in place: nothing is rewritten. A change of the date
    // alone is enough to go on.
    if (OpeningBalance == OldOpeningBalance && OpeningBalanceDate == OldOpeningBalanceDate && FOBJVID > 0)
        return;
    // The other side of the voucher. Without an equity account the voucher could not balance, so
    // the save stops before anything of it is written.
    const QString equity = FindOpeningBalanceEquity(q);
    if (equity.isEmpty())
        throw Exception(ProjectResourceString::MSG_ERR_DEF_CURRENCY.Text());
    Currency rate;
    int rateType = 0;
    const Currency base = BaseOfOpeningBalance(q, rate, rateType);
    const int type = Records().FieldByName(QStringLiteral("ACCOUNTTYPE"))->AsInteger();
    int year = 0, month = 0, day = 0;
    // Year and month become the voucher's ledger year and period, so a balance dated 31 March is
    // posted in period 3.
    DecodeDate(OpeningBalanceDate, year, month, day);

    int glHistID = 0;
    // An existing voucher keeps its ID, number and ledger key. Its lines are dropped and written
    // anew below, since amounts and even the order of the sides may have changed.
    if (FOBJVID > 0) {
        glHistID = SelectInteger(q, QStringLiteral("select GLHistID from JV where JVID = ?"), {FOBJVID});
        ExecSQLValues(q, QStringLiteral("delete from JVDet where JVID = ?"), {FOBJVID});
        // The voucher's amount is stored without sign; the sign of a negative balance shows only
        // in the lines.
        ExecSQLValues(q, QStringLiteral("update JV set TransDate = ?, GLYear = ?, GLPeriod = ?, JVAmount = ? "
                                        "where JVID = ?"),
                      {GLAccDate(OpeningBalanceDate), year, month, QVariant::fromValue(base < Currency() ? -base : base),
                       FOBJVID});
    } else {
        FOBJVID = SelectInteger(q, QStringLiteral("select JVID from GETJVID"));
        TActivityNumber_JournalVoucher numbering;
        const QString number = numbering.FindFreeNumber(&q, QString(), -1);
        const int transactionID =
            AddTransactionHistory(q, 95, GetCompanyData() ? GetCompanyData()->NativeBranchCodeID : 0, UserID());
        // The voucher is stored as not posted and is marked posted at the very end, after its
        // ledger posting.
        ExecSQLValues(q, QStringLiteral("insert into JV (JVID, JVNUMBER, SOURCE, TRANSTYPE, TRANSDATE, GLYEAR, GLPERIOD, "
                                        "TRANSDESCRIPTION, JVAMOUNT, POSTED, TRANSACTIONID) values (?, ?, 'GL', 'JV', "
                                        "?, ?, ?, ?, ?, 0, ?)"),
                      {FOBJVID, number, GLAccDate(OpeningBalanceDate), year, month,
                       QString(GLAccountText::OPENING_DESCRIPTION.Text() + QStringLiteral("  ") + account),
                       QVariant::fromValue(base < Currency() ? -base : base), transactionID});
        // The number is recorded as used only after the voucher that carries it was inserted.
        numbering.SaveNextNumber(&q, number, true);
        // This row is the only tie between the account and its voucher; LoadOpeningBalance,
        // RemoveOpeningBalance and the delete check find the voucher through it.
        ExecSQLValues(q, QStringLiteral("insert into GLAccntOBList (GLAccount, JVID) values (?, ?)"),
                      {account, FOBJVID});
    }
    // A voucher without a ledger key gets one from the generator and keeps it in JV, so that later
    // changes and the removal find the same postings. Generator values are not rolled back, so a
    // failed save can leave a gap.
    if (glHistID <= 0) {
        glHistID = SelectInteger(q, QStringLiteral("select gen_id(GLHIST_GEN, 1) from rdb$database"));
        ExecSQLValues(q, QStringLiteral("update JV set GLHistID = ? where JVID = ?"), {glHistID, FOBJVID});
    }
    // Line 1 holds the debit side: the account for a debit-side type, else the equity account.
    TJurnalLineList lines;
    TJurnalLineRec accountLine, equityLine;
    accountLine.GLAccount = account;
    equityLine.GLAccount = equity;
    Currency accountRate = rate;
    // For a balance of 100 with a base of 1500, type 7 gives the account 100 (base 1500) and then
    // equity -1500. Type 13 gives equity 1500 first and then the account -100 (base -1500). The
    // equity line uses the base amount in both columns, so the base amounts of the two lines add
    // up to zero.
    if (AccountSign(type) > 0) {
        accountLine.PrimeAmount = OpeningBalance;
        accountLine.BaseAmount = base;
        equityLine.PrimeAmount = -base;
        equityLine.BaseAmount = -base;
        lines = {accountLine, equityLine};
    } else {
        equityLine.PrimeAmount = base;
        equityLine.BaseAmount = base;
        accountLine.PrimeAmount = -OpeningBalance;
        accountLine.BaseAmount = -base;
        lines = {equityLine, accountLine};
    }
    // The voucher as stored, posted through the voucher's poster.
    TVoucherPosting voucher;
    voucher.JVID = FOBJVID;
    voucher.GLHistID = glHistID;
    voucher.Kind = JVKind::JournalVoucher;
    voucher.Source = QStringLiteral("GL");
    voucher.TransType = QStringLiteral("JV");
    voucher.TransDate = OpeningBalanceDate;
    voucher.Description = GLAccountText::OPENING_DESCRIPTION.Text() + QStringLiteral("  ") + account;
    voucher.UserID = UserID();
    for (int i = 0; i < int(lines.size()); ++i) {
        // The number alone would not do: when the account is itself the equity account, both lines
        // carry the same number. The position tells which is which, 0 for a debit type and 1 for a
        // credit type.
        const bool isAccount = lines[size_t(i)].GLAccount == account && i == (AccountSign(type) > 0 ? 0 : 1);
        TVoucherLine line;
        line.Seq = i;
        line.GLAccount = lines[size_t(i)].GLAccount;
        line.GLAmount = lines[size_t(i)].BaseAmount;
        line.PrimeAmount = lines[size_t(i)].PrimeAmount;
        // The account's line carries its currency's rate; the equity line is already in the home
        // currency and therefore has rate 1.
        line.Rate = isAccount ? accountRate : Currency(1);
        // Each line is stored and also added to the voucher record, so the poster works with the
        // very values the table holds.
        ExecSQLValues(q, QStringLiteral("insert into JVDet (JVID, SEQ, GLACCOUNT, GLAMOUNT, RATE, PRIMEAMOUNT, POSTED) "
                                        "values (?, ?, ?, ?, ?, ?, 1)"),
                      {FOBJVID, i, line.GLAccount, QVariant::fromValue(line.GLAmount), QVariant::fromValue(line.Rate),
                       QVariant::fromValue(line.PrimeAmount)});
        voucher.Lines.push_back(line);
    }
    TPost_JV post;
    TVoucherPoster poster(post);
    // The account is the one being saved here; the chart's own rules have checked it.
    poster.CheckParentAccounts = false;
    // Comes after all lines are stored and collected, since the poster is given the complete
    // voucher; only then is it marked as posted.
    poster.Post(q, voucher);
    ExecSQLValues(q, QStringLiteral("update JV set Posted = 1 where JVID = ?"), {FOBJVID});
}

// ------------------------------------------------------------------ save

void TdmGLAccount::SaveAccount()
{
    // While the count is above zero, notices are ignored. The guard lowers it on every way out,
    // exceptions included; otherwise one failed save would stop the refreshing for good.
    ++FBusy;
    const std::unique_ptr<int, void (*)(int*)> idle(&FBusy, [](int* busy) { --*busy; });
    // Turns database errors into messages a clerk can act on. The order matters: the particular
    // keys are tested before the general kinds, because a currency being deleted may also show up
    // as a lock conflict and would otherwise only be reported as a locked record.
    try {
        Save();
    } catch (const EIBError& e) {
        const QString text = e.Message();
        TDataSet& ds = Records();
        // The account's currency, which another user is deleting (the server names the key,
        // as a conflict or as a currency no longer there for this save).
        if ((IsLockConflictError(e) || IsForeignKeyError(e)) && text.contains(QLatin1String("FKCURRENCYID1"), Qt::CaseInsensitive)) {
            const QVariant id = ds.FieldByName(QStringLiteral("CURRENCYID"))->Value();
            const QString name = SelectText(SQL(), QStringLiteral("select CurrencyName from Currency where CurrencyID = ?"), {id});
            // If the currency's name can no longer be read, its ID stands in for it.
            throw Exception(FormatEditedByOtherMsg(ProjectResourceString::STR_CURRENCY.Text(),
                                                   name.trimmed().isEmpty() ? id.toString() : name.trimmed()));
        }
        // a row another user holds or is still writing (a posting not yet committed)
        if (IsLockConflictError(e) || IsRowLockConflict(e) || text.contains(QLatin1String("lock conflict"), Qt::CaseInsensitive))
            throw Exception(ProjectResourceString::MSG_CANNOT_LOCKED.Text());
        // The parent account another user has deleted meanwhile.
        if (text.contains(QLatin1String("FKPARENTACCOUNT1"), Qt::CaseInsensitive))
            throw Exception(Format(GLAccountText::PARENT_GONE.Text(),
                                   {ds.FieldByName(QStringLiteral("PARENTACCOUNT"))->AsString().trimmed()}));
        // Any other foreign key that fails here is reported as a record held by someone else.
        if (IsForeignKeyError(e))
            throw Exception(ProjectResourceString::MSG_CANNOT_LOCKED.Text());
        throw;
    }
}

// Puts back the values BeforePostWork noted. A save that failed after creating the voucher would
// otherwise leave an ID in FOBJVID that the rollback removed, and the next attempt would update a
// voucher that does not exist.
void TdmGLAccount::SaveRolledBack()
{
    FOBJVID = FOBJVIDBeforeSave;
    FOldAccountNo = FOldAccountNoBeforeSave;
    FOldAccountType = FOldAccountTypeBeforeSave;
    FInTypeChange = false;
}

void TdmGLAccount::BeforePostWork(TIBSQL& q, bool inserting)
{
    // Taken before any rule can throw, so that SaveRolledBack has valid values after every kind of
    // failure.
    FOBJVIDBeforeSave = FOBJVID;
    FOldAccountNoBeforeSave = FOldAccountNo;
    FOldAccountTypeBeforeSave = FOldAccountType;
    FBecomingParent.clear();
    FBecomingParentConverted = false;
    // Mode 16 and callers that switch the rules off get only the notes above: no checks, no
    // defaults and no conversion of the parent.
    if (FMode == 16 || !ApplyRules)
        return;
    TDataSet& ds = Records();
    const QString no = ds.FieldByName(QStringLiteral("GLACCOUNT"))->AsString().trimmed();
    const QString name = ds.FieldByName(QStringLiteral("ACCOUNTNAME"))->AsString().trimmed();
    const int type = ds.FieldByName(QStringLiteral("ACCOUNTTYPE"))->AsInteger();
    // Only the value 1 counts as set, so an empty flag means neither sub-account nor suspended.
    const bool sub = ds.FieldByName(QStringLiteral("SUBACCOUNT"))->AsInteger() == 1;
    const bool suspended = ds.FieldByName(QStringLiteral("SUSPENDED"))->AsInteger() == 1;
    // 1. required fields
    if (no.isEmpty()) {
        Focus(FieldNumber);
        GLAccRequired(ProjectResourceString::STR_ACCOUNTNO.Text());
    }
    if (name.isEmpty()) {
        Focus(FieldName);
        GLAccRequired(ProjectResourceString::STR_ACCOUNTNAME.Text());
    }
    // An unset type is reported as a missing field, a code outside 6 to 21 as an invalid one.
    if (type == 0) {
        Focus(FieldType);
        GLAccRequired(ReportConst::STR_ACCTYPE.Text());
    }
    if (type < 6 || type > 21) {
        Focus(FieldType);
        throw Exception(Format(GLAccountText::INVALID_TYPE.Text(), {QString::number(type)}));
    }
    if (sub && ds.FieldByName(QStringLiteral("PARENTACCOUNT"))->AsString().trimmed().isEmpty()) {
        Focus(FieldParent);
        GLAccRequired(ReportConst::STR_PARENTACC.Text());
    }
    // Other records still name a stored account by its old number, so that one is checked even
    // when the clerk has typed a new number.
    const QString checkedNo = inserting ? no : FOldAccountNo;
    // 2. suspension of an account other records name
    if (suspended && !checkedNo.isEmpty()) {
        bool cancel = false;
        // Default accounts and taxes are asked about one after the other; a no to the first skips
        // the second. Without a handler no question is asked and the suspension goes on.
        if (SelectExists(q, QStringLiteral("Select Name From Defaccnt Where GLAccount = ?"), {checkedNo}) &&
            OnConfirmUseInDefAcc)
            OnConfirmUseInDefAcc(GLAccNoText(checkedNo), cancel);
        if (!cancel && OnConfirmUseInTax &&
            SelectExists(q, QStringLiteral("Select PTaxGLAccount From TAX Where PTaxGLAccount = ? UNION "
                                           "Select TaxGLAccount From TAX Where TaxGLAccount = ?"),
                         {checkedNo, checkedNo}))
            OnConfirmUseInTax(GLAccNoText(checkedNo), cancel);
        // A refusal also takes the tick out of the suspension box, so the next save does not ask
        // again. After consent, AfterPostWork removes the references.
        if (cancel) {
            ds.FieldByName(QStringLiteral("SUSPENDED"))->SetAsInteger(0);
            Abort();
        }
    }
    // For a new account any amount counts as a change. For a stored one it is a different amount,
    // or a different date while the amount is not zero; moving the date of a zero balance changes
    // nothing.
    const bool balanceChanged = inserting ? OpeningBalance != Currency()
                                          : (OpeningBalance != OldOpeningBalance ||
                                             (OpeningBalance != Currency() && OpeningBalanceDate != OldOpeningBalanceDate));
    // 3. a suspended account takes no opening balance
    if (balanceChanged && suspended)
        throw Exception(Format(GLAccountText::CANNOT_CREATE.Text(), {ProjectResourceString::STR_Opening_Balance.Text()}) +
                        QLatin1Char('\r') + Format(GLAccountText::NOT_SUSPENDED.Text(), {GLAccNoText(no)}));
    // 4. size of the opening balance
    if (OpeningBalance != Currency()) {
        // Rate and result are not used. The call is made so that an amount too large to convert
        // fails here and not halfway through the voucher.
        Currency rate;
        int rateType = 0;
        BaseOfOpeningBalance(q, rate, rateType);
    }
    // 6. a new number that exists already
    if (inserting && SelectExists(q, QStringLiteral("select GLAccount from GLAccnt where GLAccount = ?"), {no})) {
        Focus(FieldNumber);
        throw Exception(Format(ProjectResourceString::MSG_ERROR_KEY_VIOLATE_1.Text(), {no}));
    }
    // 7. cash/bank, receivable and payable accounts default to the home currency
    const QVariant currency = ds.FieldByName(QStringLiteral("CURRENCYID"))->Value();
    // An ID of -1 counts as no currency, like null. Other currency types are not given a default
    // here and are refused under rule 10 if they have none.
    if ((currency.isNull() || currency.toInt() == -1) && (type == 7 || type == 8 || type == 13)) {
        Focus(FieldCurrency);
        FInTypeChange = true;
        ds.FieldByName(QStringLiteral("CURRENCYID"))->SetAsInteger(DefaultCurrencyID());
        FInTypeChange = false;
    }
    // 8. the date of an opening balance
    if (OpeningBalance != Currency() && balanceChanged) {
        if (OpeningBalanceDate == TDateTime()) {
            Focus(FieldAsOf);
            GLAccRequired(ProjectResourceString::STR_DATE.Text());
        }
        int year = 0, month = 0, day = 0;
        DecodeDate(OpeningBalanceDate, year, month, day);
        // The results 1 to 3 refuse the date with different messages, 4 is a warning the clerk may
        // accept, and any other value lets it pass. The focus goes to the date for all four.
        const int res = SelectInteger(q, QStringLiteral("SELECT RES FROM CHECK_PERIOD(?, ?)"), {month, year});
        if (res >= 1 && res <= 4)
            Focus(FieldAsOf);
        if (res == 1)
            throw Exception(ProjectResourceString::MSG_EROR_FISCAL_YEAR.Text());
        if (res == 2)
            throw Exception(Format(ProjectResourceString::MSG_ERROR_DATA_RANGE_2.Text(), {GLAccountText::AS_OF_DATE.Text()}));
        if (res == 3)
            throw Exception(Format(ProjectResourceString::MSG_ERROR_DATA_RANGE_1.Text(), {GLAccountText::AS_OF_DATE.Text()}));
        if (res == 4 &&
            !Warn(Format(ProjectResourceString::MSG_WARN_DATA_RANGE_3.Text(), {ProjectResourceString::STR_AsOfDate.Text()})))
            Abort();
    }
    // 9. where an opening balance belongs
    if (OpeningBalance != OldOpeningBalance && OpeningBalance != Currency()) {
        // A parent account takes no balance of its own, so only zero is accepted for it. A new
        // account cannot have children yet and is not asked.
        if (!inserting && IsParentAccount()) {
            Focus(FieldOpeningBalance);
            throw Exception(Format(ProjectResourceString::MSG_ERROR_MUST_SPECIFIC.Text(),
                                   {ProjectResourceString::STR_Opening_Balance.Text(), ProjectResourceString::STR_ZERO.Text()}));
        }
        if (!OpeningBalanceAllowed(type)) {
            Focus(FieldOpeningBalance);
            // The message names the place for the balance: customers for type 8, vendors for 13,
            // and fixed assets for the remaining types 11 and 12.
            throw Exception(Format(GLAccountText::OPENING_VIA.Text(),
                                   {type == 8    ? ProjectResourceString::STR_CUSTOMER.Text()
                                    : type == 13 ? ProjectResourceString::STR_VENDOR.Text()
                                                 : ProjectResourceString::STR_FIXEDASSET.Text()}));
        }
        // Type 7 passes without a question. Type 9 is pointed to the item opening balance, and the
        // others are reminded to enter the amount in the account's currency. Answering no ends the
        // save without an error message.
        QString warning;
        if (type == 9)
            warning = Format(GLAccountText::OPENING_VIA.Text(), {GLAccountText::ITEM_OPENING.Text()});
        else if (type != 7)
            warning = GLAccountText::OPENING_CURRENCY.Text();
        if (!warning.isEmpty() && !Warn(warning + GLAccountText::ContinueAsk()))
            Abort();
    }
    // 10. currency rules
    if (IsCurrencyType(type)) {
        const QVariant cur = ds.FieldByName(QStringLiteral("CURRENCYID"))->Value();
        // The currency is looked up as well as tested for being set, since it may have been
        // deleted after it was chosen.
        if (cur.isNull() ||
            !SelectExists(q, QStringLiteral("Select CurrencyID from Currency where CurrencyID = ?"), {cur.toInt()})) {
            Focus(FieldCurrency);
            GLAccRequired(ProjectResourceString::STR_CURRENCY.Text());
        }
    } else if (!ds.FieldByName(QStringLiteral("CURRENCYID"))->IsNull()) {
        // a type change away from a currency-bearing type is refused for an account with history
        if (!inserting && IsCurrencyType(FOldAccountType) && HasHistory(q, FOldAccountNo)) {
            Focus(FieldCurrency);
            throw Exception(GLAccountText::TYPE_FIXED.Text());
        }
        // A type without a currency must not keep one from an earlier type. The flag lets the
        // field be cleared without the questions meant for the clerk.
        FInTypeChange = true;
        ds.FieldByName(QStringLiteral("CURRENCYID"))->Clear();
        FInTypeChange = false;
    }
    // The same rule as when the type was typed, asked again at the save because the account may
    // have received its first posting in between.
    if (!inserting && FOldAccountType != type && HasHistory(q, FOldAccountNo) && GLAccTiedType(type) &&
        !GLAccTiedType(FOldAccountType)) {
        Focus(FieldType);
        throw Exception(GLAccountText::TYPE_TIED_TO_HISTORY.Text());
    }
    // A parent named for a sub-account must be a candidate; one that carries postings first
    // becomes an empty header (its postings move to a derived number under it).
    if (sub) {
        const QString parent = ds.FieldByName(QStringLiteral("PARENTACCOUNT"))->AsString().trimmed();
        bool found = false;
        // The list is built anew at the save, so a parent that was suspended, changed in type or
        // moved since it was chosen is refused.
        for (const auto& c : ParentCandidates())
            found = found || c.first == parent;
        if (!found) {
            Focus(FieldParent);
            throw Exception(Format(GLAccountText::INVALID_PARENT.Text(), {parent}));
        }
        // Locks the parent's row until the transaction ends, so that two users cannot turn it into
        // a parent at the same time.
        if (!FIndentUpdate.LockRecord(q, QStringLiteral("GLAccnt"), parent, QStringLiteral("GLAccount")))
            throw Exception(ProjectResourceString::MSG_CANNOT_LOCKED.Text());
        // The postings of other users not committed yet are waited for, so that the history
        // read below sees them; one written after this read is met once the row is written.
        AccountBecomingParent(q, parent);
        // Hands the parent over to AfterPostWork, which looks for postings on it once more after
        // the new row is written.
        FBecomingParent = parent;
        // Ledger rows, an opening balance or a master record that names it each make the parent a
        // working account. It then has to become a header first, since a header is to carry no
        // postings of its own.
        if (HasHistory(q, parent) ||
            SelectExists(q, QStringLiteral("select first 1 1 from GLAccntOBList where GLAccount = ?"), {parent}) ||
            IsNamedByMasterRecords(q, parent)) {
            // The clerk is asked first; imports (no owner to focus a field) convert at once.
            const QString moved = FIndentUpdate.MakeUniqueCode(q, QStringLiteral("GLAccnt"), parent, no,
                                                               QStringLiteral("GLAccount"));
            // The clerk sees the old and the new number before anything is moved; a no ends the
            // save with the parent unchanged.
            if (OnFocusField && !FNumbering.ConfirmParentChange(parent, moved)) {
                Focus(FieldNumber);
                Abort();
            }
            FIndentUpdate.ConvertToParent(q, parent, no, false, false);
            // Tells AfterPostWork that the moved ledger rows are held by this very save and must
            // not be waited for.
            FBecomingParentConverted = true;
        }
    }
}

// Writes what depends on the saved row: references to a new number, the opening balance, the
// effects of a suspension, default accounts and the audit trail. It runs in the same transaction
// as the row, so an exception here makes the whole save fail.
void TdmGLAccount::AfterPostWork(TIBSQL& q, bool inserting)
{
    TDataSet& ds = Records();
    const QString no = ds.FieldByName(QStringLiteral("GLACCOUNT"))->AsString();
    if (!FBecomingParent.isEmpty()) {
        // The sub-account's row is written now: a posting on the parent from here on meets it
        // and waits for this save. One written since the parent's history was read is met
        // here: waited for while not committed (unless this save moved the parent's postings,
        // whose rows it holds itself; those moved rows then no longer name the parent), and
        // the save refused when it is there, to be saved again with that posting in view.
        const QString parent = FBecomingParent;
        // Cleared first, so the check runs once for each save even if it throws.
        FBecomingParent.clear();
        if (!FBecomingParentConverted)
            AccountBecomingParent(q, parent);
        if (HasHistory(q, parent))
            throw Exception(ProjectResourceString::MSG_CANNOT_LOCKED.Text());
    }
    if (!inserting && !FOldAccountNo.isEmpty() && FOldAccountNo != no) {
        // A new number: the sub-accounts, the tree's top number below it and the voucher lines
        // (its opening balance among them) follow; the ledger follows by its own key.
        ExecSQLValues(q, QStringLiteral("update GLACCNT set PARENTACCOUNT = ? where PARENTACCOUNT = ?"), {no, FOldAccountNo});
        ExecSQLValues(q, QStringLiteral("update GLACCNT set FIRSTPARENTACCOUNT = ? where FIRSTPARENTACCOUNT = ?"),
                      {no, FOldAccountNo});
        ExecSQLValues(q, QStringLiteral("update JVDET set GLACCOUNT = ? where GLACCOUNT = ?"), {no, FOldAccountNo});
        // and so does every other record that names the account
        CarryAccountReferences(q, FOldAccountNo, no);
    }
    if (FMode == 16 || !ApplyRules)
        return;
    // Comes after the renumbering and after the row itself is written, because the voucher lines
    // and the link name the account by its present number.
    SaveOpeningBalance(q, no);
    const bool suspended = ds.FieldByName(QStringLiteral("SUSPENDED"))->AsInteger() == 1;
    if (suspended) {
        // consented above: the default-account and tax references go
        ExecSQLValues(q, QStringLiteral("update DEFACCNT set GLAccount = null where GLAccount = ?"), {no});
        // A tax may use the account in either of two columns, so each is emptied on its own; the
        // other one keeps its account.
        ExecSQLValues(q, QStringLiteral("update TAX set TaxGLAccount = null where TaxGLAccount = ?"), {no});
        ExecSQLValues(q, QStringLiteral("update TAX set PTaxGLAccount = null where PTaxGLAccount = ?"), {no});
    }
    const int newType = ds.FieldByName(QStringLiteral("ACCOUNTTYPE"))->AsInteger();
    // A new receivable or payable account becomes its currency's default one when the
    // currency has none yet.
    if (inserting && (newType == 8 || newType == 13) && !ds.FieldByName(QStringLiteral("CURRENCYID"))->IsNull()) {
        // The key is built from the currency's ID and a fixed English text: currency 1 and type 8
        // give "1 Account Receivable". It is a stored name and must not be translated.
        const QString name = QStringLiteral("%1 %2").arg(ds.FieldByName(QStringLiteral("CURRENCYID"))->AsInteger())
                                 .arg(newType == 8 ? QStringLiteral("Account Receivable") : QStringLiteral("Account Payable"));
        // An existing entry is left alone, even one that names no account, because rows are
        // counted by name only.
        if (SelectInteger(q, QStringLiteral("select count(NAME) from DEFACCNT where NAME = ?"), {name}) == 0) {
            try {
                ExecSQLValues(q, QStringLiteral("INSERT INTO DefAccnt(Name, GLAccount) VALUES (?, ?)"), {name, no});
            } catch (const EIBError& e) {
                // Another workstation is making the currency's default account right now: the
                // account itself is no duplicate, the default is being written by someone else.
                if (IsUniqueKeyError(e) || IsRowHeldError(e))
                    throw Exception(ProjectResourceString::MSG_CANNOT_LOCKED.Text());
                throw;
            }
        }
    }
    // Must come before the remembered type is replaced below, as it needs both the old and the new
    // one.
    if (!inserting && FOldAccountType != newType)
        RecordTypeChange(q, no, FOldAccountType, newType);
    WriteAudit(q, inserting ? TPostAudit::amNew : TPostAudit::amEdit);
    if (OnChangeDefAcc && !inserting)
        OnChangeDefAcc(FOldAccountNo, no);
    if (inserting && OnSetHandleForm)
        OnSetHandleForm(no);
    // The saved state becomes the remembered one, so a second save from the same card compares
    // with what was just stored and does not write the voucher again.
    FOldAccountNo = no;
    FOldAccountType = ds.FieldByName(QStringLiteral("ACCOUNTTYPE"))->AsInteger();
    OldOpeningBalance = OpeningBalance;
    OldOpeningBalanceDate = OpeningBalanceDate;
    // The voucher of a zero balance has been removed or never existed, so no ID may remain.
    if (OpeningBalance == Currency())
        FOBJVID = -1;
}

// ------------------------------------------------------------------ delete

QString TdmGLAccount::AuditTypeName(int type)
{
    // The trail's own fixed names, the same in every language the clerk may work in.
    static const char* const names[] = {"Other Asset", "Cash/Bank", "Account Receivable", "Inventory",
                                        "Other Current Asset", "Fixed Asset", "Accumulated Depreciation",
                                        "Account Payable", "Other Current Liability", "Long Term Liability", "Equity",
                                        "Revenue", "COGS", "Expense", "Other Expense", "Other Income"};
    // The list starts at type 6, so type 7 reads entry 1, "Cash/Bank". It has 16 entries for the
    // codes 6 to 21; other codes give an empty text and never reach the array.
    return type >= 6 && type <= 21 ? QString::fromLatin1(names[type - 6]) : QString();
}

// The records that forbid deleting an account they name, and that follow when its number changes.
// The column text is used in two ways: whole inside an "in (...)" and split at a comma with one
// blank, so the separator must be written exactly like that. The order decides which place a
// refusal names first.
const QList<TdmGLAccount::TAccountHolder>& TdmGLAccount::AccountHolders()
{
    static const QList<TAccountHolder> holders{
        {"ITEM", "INVENTORYGLACCNT, COGSGLACCNT, PURCHASERETGLACCNT, SALESGLACCNT, SALESRETGLACCNT, "
                 "SALESDISCOUNTACCNT, GOODSTRANSITACCNT, UNBILLEDACCOUNT"},
        {"TAX", "TAXGLACCOUNT, PTAXGLACCOUNT"},
        {"FIXASSET", "ASSETACC, ACMDEPRACC, DEPREXPACC"},
        {"PROJECTCOST", "EXPENSEACCOUNT, PREPAIDACCOUNT"},
        {"PROJECT", "PDPACCOUNT, PDDACCOUNT, SALESACCOUNT, COGSACCOUNT, VARIANCEACCOUNT"},
        {"PROJECTBUDGET", "GLACCOUNT"},
        {"DEPARTMENTBUDGET", "GLACCOUNT"},
        {"APINV", "APACCOUNT, EXPENSESOFBILLACCNT"},
        {"ARINV", "ARACCOUNT"},
        {"PO", "FREIGHTACCNT, DPACCOUNT"},
        {"SO", "FREIGHTACCNT, DPACCOUNT"},
        {"RECURRING", "GLACCOUNT"},
    };
    return holders;
}

void TdmGLAccount::CarryAccountReferences(TIBSQL& q, const QString& from, const QString& to)
{
    // Without an old number, or with the same one, there is nothing to carry over.
    if (from.isEmpty() || from == to)
        return;
    QList<TAccountHolder> all = AccountHolders();
    // Places that do not block a delete, because their rows or references are removed there, but
    // that must follow a new number all the same.
    all << TAccountHolder{"APINV", "FREIGHTACCNT"} << TAccountHolder{"ARINV", "FREIGHTACCNT"}
        << TAccountHolder{"DEFACCNT", "GLACCOUNT"} << TAccountHolder{"RECONCILIATION", "GLACCOUNT"}
        << TAccountHolder{"LASTFREIGHTACCNT", "GLACCOUNT"};
    // One update for each column, so that only the matching column changes: the eight account
    // columns of ITEM mean eight updates.
    for (const TAccountHolder& h : all)
        for (const QString& column : QString::fromLatin1(h.Columns).split(QStringLiteral(", ")))
            ExecSQLValues(q, QStringLiteral("update %1 set %2 = ? where %2 = ?").arg(QString::fromLatin1(h.Table), column),
                          {to, from});
}

// Asks whether an account is in use although it may have no postings. BeforePostWork uses it to
// decide if a future parent has to be converted. The list is its own and shorter than
// AccountHolders: documents such as invoices and orders are not looked at.
bool TdmGLAccount::IsNamedByMasterRecords(TIBSQL& q, const QString& account)
{
    static const TAccountHolder users[] = {
        {"DEFACCNT", "GLACCOUNT"},
        {"TAX", "TAXGLACCOUNT, PTAXGLACCOUNT"},
        {"PROJECTCOST", "EXPENSEACCOUNT"},
        {"FIXASSET", "ACMDEPRACC, DEPREXPACC"},
        {"ITEM", "COGSGLACCNT, PURCHASERETGLACCNT, SALESGLACCNT, SALESRETGLACCNT, SALESDISCOUNTACCNT, "
                 "GOODSTRANSITACCNT, INVENTORYGLACCNT, UNBILLEDACCOUNT"},
        {"PROJECTBUDGET", "GLACCOUNT"},
        {"DEPARTMENTBUDGET", "GLACCOUNT"},
    };
    // A single query tests all columns of a table by putting the account on the left of "in". The
    // cast gives that parameter a type, as no column stands beside it to take one from.
    for (const TAccountHolder& h : users)
        if (SelectExists(q, QStringLiteral("select first 1 1 from %1 where cast(? as varchar(30)) in (%2)")
                                .arg(QString::fromLatin1(h.Table), QString::fromLatin1(h.Columns)),
                         {account}))
            return true;
    return false;
}

// Has two stages: references that may go are removed first, and then any that remain refuse the
// delete. In the other order an unposted invoice would block the account.
void TdmGLAccount::RefuseWhileNamed(TIBSQL& q, const QString& account)
{
    // The company file keeps no foreign keys from these records to the chart, so what would
    // hold an account there is asked here. The account's reconciliation rows go with it, and
    // unposted documents let go of it: a purchase invoice not posted yet its payable account,
    // a delivery order its receivable account, and documents their freight account.
    ExecSQLValues(q, QStringLiteral("delete from RECONCILIATION where GLAccount = ?"), {account});
    // Posted invoices keep their account and are found by the check below; only unposted ones let
    // go of it.
    ExecSQLValues(q, QStringLiteral("update APINV set APAccount = Null where (APAccount = ?) and (Posted = 0)"), {account});
    ExecSQLValues(q, QStringLiteral("update APINV set FREIGHTACCNT = Null where (FREIGHTACCNT = ?)"), {account});
    ExecSQLValues(q, QStringLiteral("update ARINV set ARAccount = Null where (ARAccount = ?) and (DeliveryOrder = 1)"),
                  {account});
    ExecSQLValues(q, QStringLiteral("update ARINV set FREIGHTACCNT = Null where (FREIGHTACCNT = ?)"), {account});
    // Every other record that names the account keeps it: the delete is refused, naming where.
    for (const TAccountHolder& h : AccountHolders()) {
        const QString table = QString::fromLatin1(h.Table);
        const QString columns = QString::fromLatin1(h.Columns);
        // The first table with a match ends the search, so the message names one place even when
        // there are several.
        if (!SelectExists(q, QStringLiteral("select first 1 1 from %1 where cast(? as varchar(30)) in (%2)").arg(table, columns), {account}))
            continue;
        QString place = QStringLiteral("table \"%1\"").arg(table);
        // For project costs the message gives the number of the record, which tells the clerk more
        // than the table's name.
        if (table == QLatin1String("PROJECTCOST"))
            place = Format(GLAccountText::LABOUR_COST.Text(),
                           {SelectText(q, QStringLiteral("select first 1 ProjectCostNo from ProjectCost where cast(? as varchar(30)) in (%1)")
                                              .arg(columns),
                                       {account})});
        throw Exception(Format(ProjectResourceString::MSG_CANNOT_DELETE.Text(), {ProjectResourceString::STR_ACCOUNTNO.Text()}) +
                        account + QStringLiteral(".\r") + Format(GLAccountText::USED_IN.Text(), {QString(), place}) +
                        QLatin1Char('.'));
    }
}

// Does the whole delete in a fixed order: refusals, the opening-balance voucher, dependent rows,
// the tree and finally the account. An exception at any step leaves the undoing to the savepoint
// that DeleteAccount puts around it.
void TdmGLAccount::RunDelete(TIBSQL& q, const QString& account)
{
    const QString usedText = Format(ProjectResourceString::MSG_CANNOT_DELETE.Text(), {ProjectResourceString::STR_ACCOUNTNO.Text()}) +
                             account + GLAccountText::USED_IN_TRANSACTIONS.Text();
    TDataSet& ds = Records();
    CheckOwnTransaction(q, ds.FieldByName(QStringLiteral("TRANSACTIONID"))->AsInteger());
    // Deleting a parent would leave its sub-accounts without one, so they have to go first.
    if (SelectInteger(q, QStringLiteral("select ChildCount from ISCHILD(?, 2)"), {account}) > 0)
        throw Exception(GLAccountText::DELETE_CHILD_FIRST.Text());
    // The account's own opening balance does not count as use: with a voucher under ledger key 50,
    // rows with 50 are passed over and a row with 51 refuses the delete. Without a voucher the
    // coalesce gives 0, so any row with another key refuses. The retained earnings account cannot
    // be deleted either way.
    if (SelectExists(q, QStringLiteral("select first 1 g.GLACCOUNT from GlHist g Where GLHistID <> coalesce((select "
                                       "GLHistID from JV where JVID = (select JVID from GLAccntOBList where GLAccount = "
                                       "?)), 0) and g.GLAccount = ?"),
                     {account, account}) ||
        SelectExists(q, QStringLiteral("SELECT GLAccount from DefAccnt WHERE Name = 'RETAINED_EARNING' and GLAccount = ?"),
                     {account}))
        throw Exception(usedText);
    // Other default entries only raise a question, and without a handler the delete goes on. Their
    // rows are removed further down.
    if (SelectExists(q, QStringLiteral("select GLACCOUNT from DEFACCNT where GLAccount = ?"), {account})) {
        bool cancel = false;
        if (OnConfirmUseInDefAcc)
            OnConfirmUseInDefAcc(GLAccNoText(account), cancel);
        if (cancel)
            Abort();
    }
    // the voucher as stored now: another user may have given or removed the balance meanwhile
    LoadOpeningBalance();
    OpeningBalance = Currency();
    // Works with the voucher ID just loaded and takes the voucher out before the account that its
    // lines and link name.
    RemoveOpeningBalance(q, account);
    ExecSQLValues(q, QStringLiteral("Delete From GLACTUAL Where GLACCOUNT = ?"), {account});
    ExecSQLValues(q, QStringLiteral("Delete From GLHIST_UPDATE Where GLACCOUNT = ?"), {account});
    ExecSQLValues(q, QStringLiteral("Delete From LASTFREIGHTACCNT Where GLACCOUNT = ?"), {account});
    // Any database error at this step is reported as an account in use, in place of the server's
    // own text.
    try {
        ExecSQLValues(q, QStringLiteral("Delete From Defaccnt Where GLAccount = ?"), {account});
    } catch (const EIBError&) {
        throw Exception(usedText);
    }
    RefuseWhileNamed(q, account);
    FIndentUpdate.SetDatabase(q);
    // The account leaves the tree while its row still exists, since its place in the tree is kept
    // in that row.
    FIndentUpdate.DeleteNode(q, account);
    ExecSQLValues(q, QStringLiteral("delete from GLACCNT where GLACCOUNT = ?"), {account});
    // The values still come from the record in memory, as the row in the table is already gone.
    AddDeleteHistory(q, 10, ds.FieldByName(QStringLiteral("BRANCHCODEID"))->AsInteger(), account, UserID(),
                     ds.FieldByName(QStringLiteral("TRANSACTIONID"))->AsInteger());
    // A delete has no new values, so the trail gets the number and name as the old pair.
    FAuditOldNo = account;
    FAuditOldName = ds.FieldByName(QStringLiteral("ACCOUNTNAME"))->AsString();
    WriteAudit(q, TPostAudit::amDelete);
}

// Writes an audit entry such as "Cash/Bank to Account Receivable" for a change from 7 to 8, cut to
// 80 characters. It uses the fixed names, so entries read the same in every language.
void TdmGLAccount::RecordTypeChange(TIBSQL& q, const QString& account, int oldType, int newType)
{
    const int couple = SelectInteger(q, QStringLiteral("SELECT COUPLEID FROM GETCOUPLE_ID"));
    const QString description =
        Format(QStringLiteral("%s to %s"), {AuditTypeName(oldType), AuditTypeName(newType)}).left(80);
    ExecSQLValues(q,
                  QStringLiteral("INSERT INTO AUDIT (USERID, SOURCE, TRANSTYPE, GLHISTID, TRANSDESCRIPTION, MODIDATE, "
                                 "COUPLEID, STATUS, INVOICENO) VALUES(?, 'EA', 'ACC', -1, ?, CURRENT_TIMESTAMP, ?, 5, ?)"),
                  {UserID(), description, couple, account});
    ExecSQLValues(q, QStringLiteral("EXECUTE PROCEDURE UPDATE_DEFACCNT(?)"), {account});
}

// Writes nothing for a company without an active trail. A new account has only new values, a
// delete only old ones, and an edit has both.
void TdmGLAccount::WriteAudit(TIBSQL& q, int mode)
{
    bool active = false;
    try {
        active = IsAuditTriggerActive(q);
    } catch (const std::exception&) {
        // a company without the trail's trigger keeps no trail
    }
    if (!active)
        return;
    // Created at the first entry and then reused for the life of the module.
    if (!FAudit)
        FAudit = std::make_unique<TPostAudit_COA>();
    FAudit->SetUserID(UserID());
    TDataSet& ds = Records();
    const QString no = mode == TPostAudit::amDelete ? QString() : ds.FieldByName(QStringLiteral("GLACCOUNT"))->AsString();
    const QString name = mode == TPostAudit::amDelete ? QString() : ds.FieldByName(QStringLiteral("ACCOUNTNAME"))->AsString();
    if (mode != TPostAudit::amNew) {
        FAudit->SetOldNumber(FAuditOldNo);
        FAudit->SetOldName(FAuditOldName);
    }
    if (mode != TPostAudit::amDelete) {
        FAudit->SetNewNumber(no);
        FAudit->SetNewName(name);
    }
    WriteAuditTrail(*FAudit, q, mode, -1);
    // What was just recorded becomes the old pair for the next entry, so two saves in a row form a
    // chain. After a delete both are empty.
    FAuditOldNo = no;
    FAuditOldName = name;
}

// Runs the delete in the working transaction, commits it only if that transaction is the module's
// own, and then leaves the module without an account.
void TdmGLAccount::DeleteAccount()
{
    // Counted and released as in SaveAccount, so that notices caused by the delete do not reread
    // the account while it is being removed.
    ++FBusy;
    const std::unique_ptr<int, void (*)(int*)> idle(&FBusy, [](int* busy) { --*busy; });
    TDataSet& ds = Records();
    if (!ds.Active() || (ds.Eof() && ds.Bof()))
        throw Exception(ProjectResourceString::MSG_NO_RECORD_DELETE.Text());
    if (CheckRights && !GLAccRight(&TUserPrivilageValues::COAD))
        throw Exception(ProjectResourceString::MSG_NOTALLOW_DELETE.Text());
    // Typed changes are dropped so that the number and other values used below are the stored
    // ones.
    if (Editing())
        ds.Cancel();
    const QString account = ds.FieldByName(QStringLiteral("GLACCOUNT"))->AsString();
    if (AskDeleteConfirmation && OnConfirmDel) {
        bool cancel = false;
        OnConfirmDel(GLAccNoText(account), cancel);
        if (cancel)
            Abort();
    }
    TIBTransaction* t = WorkTransaction();
    if (!t->InTransaction())
        t->StartTransaction();
    TIBSQL& q = SQL();
    // At most two runs: only the first failure may clean up and try again, and only if rows were
    // really removed. Each later failure ends in an exception.
    for (int attempt = 0;; ++attempt) {
        try {
            // The savepoint undoes a failed run alone, so work done earlier in the same
            // transaction, by this module or its owner, is kept.
            RunInSavepoint(q, [&] { RunDelete(q, account); });
            break;
        } catch (const EIBError& e) {
            const QString message = e.Message();
            if (IsLockConflictError(e))
                throw Exception(ProjectResourceString::MSG_CANNOT_LOCKED.Text());
            if (!IsForeignKeyError(e))
                throw;
            // The server's message is cut from the word "table" on, so that the refusal can name
            // the place; if the word is missing, the whole message is used.
            const int at = message.indexOf(QLatin1String("table"), 0, Qt::CaseInsensitive);
            const QString tail = at >= 0 ? message.mid(at) : message;
            // References that may simply go: reconciliation rows, unposted documents' accounts.
            int changed = 0;
            // Runs one clean-up statement and counts the rows it touched. Its own errors are
            // swallowed: the count then stays 0 and the original refusal is reported.
            const auto clean = [&](const QString& sql) {
                try {
                    ExecSQLValues(q, sql, {account});
                    changed += q.RowsAffected();
                } catch (const EIBError&) {
                }
            };
            if (attempt == 0 && tail.contains(QLatin1String("RECONCILIATION"), Qt::CaseInsensitive))
                clean(QStringLiteral("delete from RECONCILIATION where GLAccount = ?"));
            // Something was removed, so the delete is worth another run; otherwise it would only
            // fail in the same way.
            if (changed > 0)
                continue;
            QString place = tail;
            if (tail.contains(QLatin1String("PROJECTCOST"), Qt::CaseInsensitive))
                place = Format(GLAccountText::LABOUR_COST.Text(),
                               {SelectText(q, QStringLiteral("select first 1 ProjectCostNo from ProjectCost where "
                                                             "ExpenseAccount = ?"),
                                           {account})});
            throw Exception(Format(ProjectResourceString::MSG_CANNOT_DELETE.Text(), {ProjectResourceString::STR_ACCOUNTNO.Text()}) +
                            account + QStringLiteral(".\r") + Format(GLAccountText::USED_IN.Text(), {QString(), place}) +
                            QLatin1Char('.'));
        }
    }
    // In a shared transaction the delete stays open until its owner commits, and a rollback there
    // brings the account back.
    if (OwnTransaction() && OwnTransaction()->InTransaction())
        OwnTransaction()->Commit();
    // An empty new number tells the listener that the account is gone and was not renumbered.
    if (OnChangeDefAcc)
        OnChangeDefAcc(account, QString());
    // The key is cleared before the rereading, which would otherwise look for the deleted account.
    // The commit above ended the own transaction, so a new one is started for it.
    SetCurrentKey(QString());
    FOldAccountNo.clear();
    if (!WorkTransaction()->InTransaction())
        WorkTransaction()->StartTransaction();
    Refresh();
}
