/*
 * Holds the opening balance of one customer or vendor in two forms, a single amount with a date
 * (OB, AsOf) and a list of invoices, and moves it between database, fields and list. LoadPerson
 * and LoadOBList read it, the Take and Set methods carry edits from one form to the other, and
 * SaveOpeningBalance reconciles both before handing the list to the SaveOBInvoices of the
 * subclass. The subclasses supply tables, posting class and, for customers, the credit check. All
 * queries share one borrowed statement, which must be set first and whose result must be read out
 * before the next query runs.
 */
#include "setup/PersonObj.h"

#include "core/ProjectResourceString.h"
#include "core/UserPrivilage.h"
#include "core/UtilityItem.h"
#include "core/UtilityPeriod.h"
#include "core/UtilityQuery.h"
#include "core/UtilitySQL.h"
#include "fb/IBSQL.h"
#include "fb/IBDatabase.h"
#include "posting/GLAccntUpdateUnit.h"
#include "setup/SetupText.h"
#include "setup/VendorOB.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <cassert>
#include <memory>

TPerson::TPerson(std::unique_ptr<TOpeningBalance> list) : FOBList(std::move(list)) {}

// The statement belongs to whoever lent it, so the pointer is dropped here and nothing is closed
// or freed.
TPerson::~TPerson()
{
    SQL = nullptr;
}

TCustomer::TCustomer() : TPerson(std::make_unique<TCustomerOB>()) {}

TVendor::TVendor() : TPerson(std::make_unique<TVendorOB>()) {}

// Repeated before a load and before a save, because the owner may have lent another statement or
// changed UserID since the last time.
void TPerson::BindOBList()
{
    TIBSQL& sql = Statement();
    FOBList->Database = sql.Database();
    FOBList->Transaction = sql.Transaction();
    FOBList->UserID = UserID;
}

void TPerson::ClearOBList()
{
    FOBList->Clear();
}

// Rows are appended to whatever the list already holds, so a second load without ClearOBList would
// double the invoices. EnsureOBListLoaded and SaveOpeningBalance test for an empty list first. OB
// and AsOf are overwritten at the end, so a caller with typed values must save them beforehand.
void TPerson::LoadOBList(TIBSQL* sql, int personID, int userID)
{
    SQL = sql;
    // Must come before BindOBList, which copies UserID into the list.
    if (userID != -1)
        UserID = userID;
    BindOBList();
    FOBList->PersonID = personID;
    ExecSQLText(*sql, GetOBInvoiceSelect().arg(personID));
    while (!sql->Eof()) {
        // A null TermsID is passed on as an empty Variant, so that an invoice without terms is not
        // mistaken for one with terms 0.
        const TIBSQLField& terms = sql->FieldByName(QStringLiteral("TermsID"));
        FOBList->AddInvoice(sql->FieldByName(QStringLiteral("InvoiceNo")).AsString(),
                            terms.IsNull() ? Variant() : Variant(terms.AsInteger()),
                            sql->FieldByName(GetInvoiceKeyField()).AsInteger(),
                            sql->FieldByName(QStringLiteral("InvoiceAmount")).AsCurrency(),
                            sql->FieldByName(QStringLiteral("InvoiceDate")).AsDateTime());
        sql->Next();
    }
    sql->Close();
    // Several invoices keep their total as the balance (a split balance never reads as 0).
    if (FOBList->LiveCount() > 1) {
        OB = GetOBListTotal();
        AsOf = TDateTime();
    } else {
        TakeSingleOB();
    }
}

// Count, not LiveCount, is tested: a list whose invoices were all removed by the user still has
// entries and must not be refilled from the database.
void TPerson::EnsureOBListLoaded(int personID)
{
    if (FOBList->Count() == 0)
        LoadOBList(SQL, personID, -1);
}

Currency TPerson::GetOBListTotal() const
{
    Currency total;
    for (int i = 0; i < FOBList->LiveCount(); ++i)
        total = total + FOBList->LiveItem(i)->Amount;
    return total;
}

void TPerson::TakeSingleOB()
{
    if (FOBList->LiveCount() == 1) {
        OB = FOBList->LiveItem(0)->Amount;
        AsOf = FOBList->LiveItem(0)->InvoiceDate;
    } else {
        OB = Currency();
        AsOf = TDateTime();
    }
}

// Unlike TakeSingleOB, an empty list keeps a date that is already set. With invoices of 100 and
// 250 OB becomes 350 and AsOf is blank, since no single date fits both.
void TPerson::TakeOBFromList()
{
    const int live = FOBList->LiveCount();
    if (live == 1) {
        TakeSingleOB();
    } else if (live > 1) {
        OB = GetOBListTotal();
        AsOf = TDateTime();
    } else {
        OB = Currency();
        if (AsOf == TDateTime())
            AsOf = GetDefaultAsOf();
    }
}

// A zero amount and a list with several live invoices both leave everything unchanged. For an
// existing invoice the terms are ignored; they are used just for a new one, which gets the ID -1
// and an empty number.
void TPerson::SetSingleOB(const QVariant& terms, Currency amount, TDateTime date)
{
    if (amount == Currency())
        return;
    const int live = FOBList->LiveCount();
    if (live == 1) {
        TOBDetail* item = FOBList->LiveItem(0);
        item->SetAmount(amount);
        item->SetInvoiceDate(date);
    } else if (live == 0) {
        FOBList->AddInvoice(QString(), terms, -1, amount, date);
    }
}

namespace {

// The two values per item that are put back after a failed save. States are matched to items by
// position, so the list must keep its order between snapshot and restore.
struct PersonObjItemState {
    int InvoiceID;
    QString InvoiceNo;
};

// A save that fails is rolled back by the owner: the items go back to what they were.
std::vector<PersonObjItemState> PersonObjSnapshot(const TOpeningBalance& list)
{
    std::vector<PersonObjItemState> states;
    for (int i = 0; i < list.Count(); ++i)
        states.push_back({list.Items(i)->InvoiceID, list.Items(i)->InvoiceNo});
    return states;
}

void PersonObjRestore(TOpeningBalance& list, const std::vector<PersonObjItemState>& states)
{
    // Bounded by both sizes, because the list may have grown or shrunk since the snapshot.
    for (int i = 0; i < list.Count() && i < int(states.size()); ++i) {
        list.Items(i)->InvoiceID = states[size_t(i)].InvoiceID;
        list.Items(i)->InvoiceNo = states[size_t(i)].InvoiceNo;
    }
}

// "Cannot create Opening Balance" with the cause; an error without a message stays silent.
[[noreturn]] void PersonObjRaiseCannotCreate(const std::exception_ptr& error, const QString& separator)
{
    try {
        // Rethrowing lets the type of the stored error choose the branch. EAbort leaves unchanged
        // and so stays silent, and an error that is neither EAbort nor Exception passes through
        // without the added text.
        std::rethrow_exception(error);
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        if (e.Message().isEmpty())
            Abort();
        throw Exception(Format(SetupText::PERSON_OB_CANNOT_CREATE.Text(), {ProjectResourceString::STR_Opening_Balance.Text()}) +
                        separator + e.Message());
    }
}

} // namespace

// Example: 300 is stored and the user types 500 without opening the list. The load puts 300 into
// OB, the typed 500 is put back, and the one invoice is changed to 500. With several invoices the
// list is saved as it stands and OB does not alter it.
void TPerson::SaveOpeningBalance(const QVariant& terms, int personID, const QString& personNo)
{
    BindOBList();
    if (FOBList->Count() == 0) {
        // Stored invoices not loaded yet (the record was never put into edit) are read first,
        // so that a typed amount changes them instead of adding another invoice.
        const Currency typed = OB;
        const TDateTime asOf = AsOf;
        LoadOBList(SQL, personID, -1);
        OB = typed;
        AsOf = asOf;
    }
    FOBList->PersonID = personID;
    FOBList->PersonNo = personNo;
    if (OB != Currency()) {
        if (AsOf == TDateTime())
            AsOf = GetDefaultAsOf();
        // Still empty after the load means that nothing is stored, so the typed amount becomes a
        // new invoice.
        if (FOBList->Count() == 0) {
            FOBList->AddInvoice(QString(), terms, -1, OB, AsOf);
            FOBList->ConfirmLastAdded();
        }
        if (FOBList->Count() == 1) {
            FOBList->Items(0)->SetAmount(OB);
            FOBList->Items(0)->SetInvoiceDate(AsOf);
        }
    }
    // A nonzero InitialAmount marks an invoice that exists in the database: it stays in the list
    // with amount 0 so that the save can deal with it. One added in this session has nothing
    // stored and is just dropped.
    if (OB == Currency() && FOBList->Count() == 1) {
        // The single balance cleared: its stored invoice is removed, a new one dropped.
        if (FOBList->Items(0)->InitialAmount != Currency())
            FOBList->Items(0)->Amount = Currency();
        else
            FOBList->Clear();
    }
    // With no list entries there is nothing to save, but invoices may still be stored, so they are
    // deleted directly.
    if (FOBList->Count() == 0) {
        DeleteOBInvoices(Statement(), personID, UserID);
    } else {
        // The item "0" the invoices are written with.
        if (FOBList->LiveCount() > 0) {
            // Needed when at least one invoice will be written; a list of removed invoices alone
            // does without the item.
            EnsureOpeningBalanceItem(Statement(), false);
            Statement().Close();
        }
        SaveOBInvoices(personID);
    }
    // Reached after a successful save; when the save throws, OB keeps the typed amount for the
    // next attempt.
    OB = Currency();
}

TIBSQL& TPerson::Statement() const
{
    assert(SQL && "the person has no statement");
    return *SQL;
}

// A personID of -1 stands for no stored person: the statement and user are bound, but OB and AsOf
// keep their values. For "SPLIT" or a text that is no date AsOf ends up blank, while OB is still
// the sum of all invoices.
void TPerson::LoadPerson(TIBSQL* sql, int personID, int userID)
{
    SQL = sql;
    if (userID != -1)
        UserID = userID;
    if (personID == -1)
        return;
    OB = GetOBInvoiceTotal(*sql, personID);
    const QString text = GetOBDateText(*sql, personID);
    AsOf = TDateTime();
    if (!text.isEmpty() && text != QLatin1String("SPLIT")) {
        // A blank date separator counts as "/".
        TFormatSettings settings = FormatSettings();
        if (settings.DateSeparator == QLatin1Char(' '))
            settings.DateSeparator = QLatin1Char('/');
        TDateTime d;
        if (TryStrToDate(text, d, settings))
            AsOf = d;
    }
}

// The company start date is the preset answer and stands when no invoice is found. Reading stops
// at the second row, as two are enough to know that the balance is split.
QString TPerson::GetOBDateText(TIBSQL& sql, int personID)
{
    QString result = DateToStr(GetCompanyStartDate(sql));
    sql.Close();
    ExecSQLText(sql, GetOBInvoiceSelect().arg(personID));
    int rows = 0;
    TDateTime single;
    while (!sql.Eof() && rows < 2) {
        single = sql.FieldByName(QStringLiteral("InvoiceDate")).AsDateTime();
        ++rows;
        sql.Next();
    }
    sql.Close();
    if (rows == 1)
        result = DateToStr(single);
    else if (rows > 1)
        result = QStringLiteral("SPLIT");
    return result;
}

void TPerson::DeleteOpeningBalance(int personID)
{
    TIBSQL& sql = Statement();
    DeleteOBInvoices(sql, personID, UserID);
    ExecSQLText(sql, QStringLiteral("Delete From PersonBalance where PersonID = %1").arg(personID));
    sql.Close();
}

// The person's own row does not count, so saving an unchanged number is allowed. The same number
// may be used once by each personType.
bool TPerson::IsPersonNoUsed(TIBSQL& sql, int personID, int personType, const QString& personNo)
{
    // The number is a parameter: a typed quote or anything else cannot change the statement.
    sql.Close();
    sql.SetSQLText(QStringLiteral("select ID from PersonData where PersonNo = :PersonNo and PersonType = :PersonType"));
    sql.ParamByName(QStringLiteral("PersonNo")).SetAsString(personNo);
    sql.ParamByName(QStringLiteral("PersonType")).SetAsInteger(personType);
    sql.ExecQuery();
    bool used = false;
    while (!sql.Eof()) {
        if (sql.Fields(0).AsInteger() != personID)
            used = true;
        sql.Next();
    }
    sql.Close();
    return used;
}

// Account type 8 is receivable and 13 is payable; history on other account types does not count as
// use.
bool TPerson::HasTransactions(TIBSQL& sql, int personID)
{
    ExecSQLText(sql, QStringLiteral("select 1 from GLHist h inner join GLAccnt g on g.GLAccount=h.GLAccount "
                                    "where PersonID=%1 AND (g.AccountType in (%2, %3))")
                         .arg(personID)
                         .arg(8)
                         .arg(13));
    const bool found = !sql.Eof();
    sql.Close();
    return found;
}

TDateTime TPerson::GetDefaultAsOf()
{
    TIBSQL& sql = Statement();
    const TDateTime d = GetCompanyStartDate(sql);
    sql.Close();
    return d;
}

// The names must match the columns of the list queries that the clause is appended to. A value
// outside the enum gives no clause.
QString TPerson::GetOrderClause(TSortType sortType)
{
    switch (sortType) {
    case TSortType::stNo: return QStringLiteral("ORDER BY PERSONNO");
    case TSortType::stName: return QStringLiteral("ORDER BY NAME");
    case TSortType::stPhone: return QStringLiteral("ORDER BY PHONE");
    case TSortType::stContact: return QStringLiteral("ORDER BY CONTACT");
    // The lists name their balance column BAL and the currency's name CURRENCYNAME.
    case TSortType::stBalance: return QStringLiteral("ORDER BY BAL");
    case TSortType::stCurrency: return QStringLiteral("ORDER BY CURRENCYNAME");
    }
    return {};
}

// For 17 March the result is 1 March of the same year.
TDateTime TPerson::FirstDayOfMonth(TDateTime date)
{
    int y = 0, m = 0, d = 0;
    DecodeDate(date, y, m, d);
    return EncodeDate(y, m, 1);
}

namespace {
Currency PersonObjSum(TIBSQL& sql, const QString& text)
{
    ExecSQLText(sql, text);
    Currency total;
    // A sum over no rows returns one row holding null, which is turned into 0 here.
    if (!sql.Eof() && !sql.Fields(0).IsNull())
        total = sql.Fields(0).AsCurrency();
    sql.Close();
    return total;
}

// Collects all keys before returning, because the callers run deletes on the same statement and
// would lose an open result.
QList<int> PersonObjKeys(TIBSQL& sql, const QString& text, const QString& column)
{
    QList<int> keys;
    ExecSQLText(sql, text);
    while (!sql.Eof()) {
        keys << sql.FieldByName(column).AsInteger();
        sql.Next();
    }
    sql.Close();
    return keys;
}
} // namespace

// LoadOBList reads these columns by name, and takes the key column from GetInvoiceKeyField; the
// vendor's query must keep the same shape.
QString TCustomer::GetOBInvoiceSelect() const
{
    return QStringLiteral("Select a.ARInvoiceID, a.InvoiceNo, a.InvoiceDate, a.InvoiceAmount, a.TermsID from ARInv a, "
                          "CustomerOBList b Where b.CustomerID=%1 and a.ARInvoiceID=b.ARInvoiceID");
}

Currency TCustomer::GetOBInvoiceTotal(TIBSQL& sql, int personID)
{
    return PersonObjSum(sql, QStringLiteral("Select sum(a.InvoiceAmount) from ARInv a, CustomerOBList b Where "
                                            "b.CustomerID=%1 and a.ARInvoiceID=b.ARInvoiceID")
                                 .arg(personID));
}

void TCustomer::DeleteOBInvoices(TIBSQL& sql, int personID, int userID)
{
    const QList<int> invoices = PersonObjKeys(
        sql, QStringLiteral("Select * from CustomerOBList where CustomerID=%1").arg(personID),
        QStringLiteral("ARInvoiceID"));
    if (invoices.isEmpty())
        return;
    TPost_SI post;
    // The link row is removed before the invoice it points to, and each invoice gets a fresh work
    // list for undoing its posting.
    for (int id : invoices) {
        TItemList work;
        ExecSQLText(sql, QStringLiteral("Delete from CustomerOBList where ARInvoiceID = %1").arg(id));
        post.DeleteInvoice(sql, id, userID, work);
    }
    sql.Close();
}

// Reaching the limit exactly is allowed. With a limit of 1000 and a balance of 800, adding 200
// passes and adding 201 exceeds it. The balance function gets both the date and the first day of
// its month.
bool IsCreditLimitExceeded(TIBSQL& sql, int customerID, Currency added, TDateTime date)
{
    const Currency limit =
        SelectCurrency(sql, QStringLiteral("select CreditLimit from PersonData where ID = ?"), {customerID});
    if (limit == Currency())
        return false;
    const Currency balance =
        SelectCurrency(sql, QStringLiteral("select Amount from Get_PersonBalance(?, ?, ?)"),
                       {customerID, QVariant::fromValue(date), QVariant::fromValue(TPerson::FirstDayOfMonth(date))});
    return limit < balance + added;
}

void TCustomer::CheckOBCreditLimit(TIBSQL& sql, int personID, Currency added)
{
    if (!IsCreditLimitExceeded(sql, personID, added, Date()))
        return;
    const QString text = ProjectResourceString::MSG_LIMIT_EXCEEDED.Text().replace(QLatin1String("%s"),
                                                                                  QStringLiteral("Customer Credit"));
    // Without a privilege object there is no refusal, and without OnConfirmOverLimit there is no
    // question; the save then goes on.
    if (GetUserPrivilage() && !GetUserPrivilage()->ALLOWOVLIMIT)
        throw Exception(text);
    if (OnConfirmOverLimit &&
        !OnConfirmOverLimit(text + QStringLiteral(", ") + ProjectResourceString::MSG_DO_YOU_WANT_CONT.Text()))
        Abort();
}

void TCustomer::SaveOBInvoices(int personID)
{
    TOpeningBalance& list = OBList();
    const std::vector<PersonObjItemState> before = PersonObjSnapshot(list);
    try {
        TIBSQL& sql = Statement();
        // The customer's balance already contains the stored opening invoices, so just the
        // difference is tested. With 300 stored and 500 in the list, 200 is added; a reduced
        // balance gives a negative amount.
        const Currency old = SelectCurrency(sql, QStringLiteral("select Sum(A.InvoiceAmount) Amount from ARInv A inner "
                                                                "join CustomerOBList O on A.ARinvoiceID=O.ARinvoiceID "
                                                                "where O.CustomerID = ?"),
                                            {personID});
        Currency total;
        for (int i = 0; i < list.Count(); ++i)
            total += list.Items(i)->Amount;
        // Runs inside the try block, so a refusal also appears under the "Cannot create" text,
        // while an answer of no ends silently through Abort.
        CheckOBCreditLimit(sql, personID, total - old);
        list.Save();
    } catch (...) {
        PersonObjRestore(list, before);
        PersonObjRaiseCannotCreate(std::current_exception(), QStringLiteral(".\r"));
    }
    // Cleared after success only; on failure the restored list stays for another attempt.
    list.Clear();
}

// Follows the customer's save without the credit check, and with its own separator between heading
// and cause.
void TVendor::SaveOBInvoices(int /*personID*/)
{
    TOpeningBalance& list = OBList();
    const std::vector<PersonObjItemState> before = PersonObjSnapshot(list);
    try {
        list.Save();
    } catch (...) {
        PersonObjRestore(list, before);
        PersonObjRaiseCannotCreate(std::current_exception(), QStringLiteral("\r. "));
    }
    list.Clear();
}

QString TVendor::GetOBInvoiceSelect() const
{
    return QStringLiteral("Select a.APInvoiceID, a.InvoiceNo, a.InvoiceDate, a.InvoiceAmount, a.TermsID from APInv a, "
                          "VendorOBList b Where b.VendorID=%1 and a.APInvoiceID=b.APInvoiceID");
}

Currency TVendor::GetOBInvoiceTotal(TIBSQL& sql, int personID)
{
    return PersonObjSum(sql, QStringLiteral("Select sum(a.InvoiceAmount) from APInv a, VendorOBList b Where "
                                            "b.VendorID=%1 and a.APInvoiceID=b.APInvoiceID")
                                 .arg(personID));
}

void TVendor::DeleteOBInvoices(TIBSQL& sql, int personID, int userID)
{
    const QList<int> invoices = PersonObjKeys(
        sql, QStringLiteral("Select * from VendorOBList where VendorID=%1").arg(personID), QStringLiteral("APInvoiceID"));
    TPost_PI post;
    for (int id : invoices) {
        TItemList work;
        ExecSQLText(sql, QStringLiteral("delete from VendorOBList where APInvoiceID = %1").arg(id));
        post.DeleteInvoice(sql, id, userID, work);
    }
    sql.Close();
}

// The ledger is asked first; a purchase order counts as use even when nothing has been posted yet.
bool TVendor::HasTransactions(TIBSQL& sql, int personID)
{
    if (TPerson::HasTransactions(sql, personID))
        return true;
    ExecSQLText(sql, QStringLiteral("select VendorId from PO where VendorId = %1").arg(personID));
    const bool found = !sql.Eof();
    sql.Close();
    return found;
}
