/*
 * Holds a person's opening-balance invoices in memory, checks them and writes them to the
 * database. Entries are edited through live indexes, which skip stored invoices whose amount was
 * set to 0, while saving walks the whole list so those can be withdrawn. Both sides depend on one
 * condition: an amount other than 0, or an initial amount of 0. Database, Transaction, UserID,
 * PersonID and, for vendors, PersonNo must be set before a save. The customer and vendor classes
 * supply the numbering series, the query for used numbers and the sales flag, and the base class
 * does the rest.
 */
#include "setup/VendorOB.h"

#include "core/ActivityNumber.h"
#include "core/UtilityText.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "fb/IBSavepoint.h"
#include "rtl/SysUtils.h"
#include "setup/OBInvoiceWriter.h"
#include "setup/SetupText.h"

#include <cassert>
#include <limits>

void TOBDetail::SetInvoiceNo(const QString& text)
{
    CheckNumberLength(text);
    // A blank number ends in Abort, the silent exception, so the caller's remaining steps are
    // skipped and the old number stays.
    if (text.trimmed().isEmpty())
        Abort();
    InvoiceNo = text;
}

void TOBDetail::SetAmount(Currency amount)
{
    const Currency rate = FList ? FList->Rate : Currency(1);
    // Raw values count ten-thousandths, so the product of two is divided by 10000 once: 100 at
    // rate 1.5 is 1000000 * 15000 / 10000 = 1500000, or 150. The 128-bit type holds the product
    // before the range check; in 64 bits it could overflow first.
    const __int128 product = __int128(amount.Raw()) * __int128(rate.Raw()) / 10000;
    if (product > std::numeric_limits<int64_t>::max() || product < std::numeric_limits<int64_t>::min())
        throw Exception(SetupText::OB_TOO_LARGE.Text());
    Amount = amount;
}

// FList is left out: the copy stays bound to its own list and takes its rate from there.
void TOBDetail::Assign(const TOBDetail& other)
{
    InvoiceNo = other.InvoiceNo;
    InvoiceDate = other.InvoiceDate;
    TermsID = other.TermsID;
    InvoiceID = other.InvoiceID;
    Amount = other.Amount;
    InitialAmount = other.InitialAmount;
}

TOpeningBalance::TOpeningBalance(TCurrentInvoiceNo::TNumberingFactory numbering) : FNumbering(std::move(numbering)) {}

TOpeningBalance::~TOpeningBalance()
{
    Clear();
    Database = nullptr;
    Transaction = nullptr;
}

TOBDetail* TOpeningBalance::AddInvoice(const QString& number, const Variant& terms, int invoiceID, Currency amount,
                                       TDateTime date)
{
    auto item = std::make_unique<TOBDetail>(this);
    // a given number is kept to what the item holds; without a database no number is handed out yet
    item->InvoiceNo = !number.isEmpty() ? number.left(255) : Database ? FNumbering.GetNextNumber(Database, Transaction) : QString();
    item->InvoiceID = invoiceID;
    item->InvoiceDate = date;
    item->TermsID = terms;
    // May throw on overflow. The item is not in the list yet, so it is freed and the list keeps
    // its old contents.
    item->SetAmount(amount);
    // This decides the item's later fate. Added with 0 and then set to 50, it counts as new and is
    // erased on removal; added with 80, it is kept with amount 0 on removal.
    item->InitialAmount = amount;
    FItems.push_back(std::move(item));
    // The pointer stays valid when the vector grows, because the items are allocated separately.
    FLastAdded = FItems.back().get();
    return FLastAdded;
}

int TOpeningBalance::LiveCount() const
{
    int n = 0;
    for (const auto& item : FItems)
        if (item->Amount != Currency() || item->InitialAmount == Currency())
            ++n;
    return n;
}

TOBDetail* TOpeningBalance::LiveItem(int liveIndex) const
{
    int n = 0;
    for (const auto& item : FItems) {
        if (item->Amount != Currency() || item->InitialAmount == Currency()) {
            if (n == liveIndex)
                return item.get();
            ++n;
        }
    }
    // Reached for a negative index or one past the last live item; RemoveLive relies on the null.
    return nullptr;
}

void TOpeningBalance::RemoveLive(int liveIndex)
{
    TOBDetail* item = LiveItem(liveIndex);
    if (!item)
        return;
    // The item must stay in the list, since SaveInvoices needs its InvoiceID to delete the stored
    // rows.
    if (item->InitialAmount != Currency()) {
        item->Amount = Currency();
        return;
    }
    // Without this, ConfirmLastAdded would read a freed item.
    if (FLastAdded == item)
        FLastAdded = nullptr;
    for (auto it = FItems.begin(); it != FItems.end(); ++it)
        if (it->get() == item) {
            FItems.erase(it);
            // The erase invalidates the iterator, so the loop must not go on.
            break;
        }
}

void TOpeningBalance::ConfirmLastAdded()
{
    if (FLastAdded && FLastAdded->Amount != Currency())
        FNumbering.MarkUsed(FLastAdded->InvoiceNo);
    // Cleared in either case, so a second call does nothing.
    FLastAdded = nullptr;
}

int TOpeningBalance::FindBadInvoiceNo() const
{
    int result = -1;
    const int live = LiveCount();
    // Numbers A, B, A return 2 at once, as index 2 matches index 0. Without repeats the loop runs
    // down to 0, and each used number overwrites the result, which leaves the lowest. Comparison
    // is case-sensitive, and two empty numbers count as a repeat.
    for (int i = live - 1; i >= 0; --i) {
        const QString number = LiveItem(i)->InvoiceNo;
        for (int j = live - 1; j >= 0; --j)
            if (j != i && LiveItem(j)->InvoiceNo == number)
                return i;
        if (InvoiceNoExists(number))
            result = i;
    }
    return result;
}

void TOpeningBalance::Clear()
{
    FLastAdded = nullptr;
    FItems.clear();
}

// Rate and ConfirmUsedNumber are not copied; this list keeps its own values.
void TOpeningBalance::Assign(const TOpeningBalance& other)
{
    assert(FItems.empty() && "assigning into a list that is not empty");
    Database = other.Database;
    UserID = other.UserID;
    Transaction = other.Transaction;
    PersonID = other.PersonID;
    PersonNo = other.PersonNo;
    for (const auto& source : other.FItems) {
        FItems.push_back(std::make_unique<TOBDetail>(this));
        FItems.back()->Assign(*source);
    }
    FNumbering.Assign(other.FNumbering);
}

// The statement must contain both parameters, InvoiceNo and PersonID. One returned row is enough
// for true.
bool TOpeningBalance::Exists(const QString& sql, const QString& number) const
{
    assert(Database && Transaction && "opening balance without database or transaction");
    TIBSQL q;
    q.SetDatabase(Database);
    q.SetTransaction(Transaction);
    // The number is a parameter, never part of the statement text.
    q.SetSQLText(sql);
    q.ParamByName(QStringLiteral("InvoiceNo")).SetAsString(number);
    q.ParamByName(QStringLiteral("PersonID")).SetAsInteger(PersonID);
    q.ExecQuery();
    const bool found = !q.Eof();
    q.Close();
    return found;
}

namespace {

// Unlike assert, this check also runs in builds with NDEBUG.
void VendorObRequire(bool condition, const char* what)
{
    if (!condition)
        throw EAssertionFailed(QStringLiteral("%1 (VendorOB)").arg(QLatin1String(what)));
}

// Values go straight into the text, so callers pass only integer ids.
void VendorObExec(TIBDatabase* database, TIBTransaction* transaction, const QString& text)
{
    TIBSQL q;
    q.SetDatabase(database);
    q.SetTransaction(transaction);
    q.SetSQLText(text);
    q.ExecQuery();
    q.Close();
}

} // namespace

void TOpeningBalance::SaveInvoices(bool sales)
{
    VendorObRequire(PersonID >= 0, "opening balance without a person");
    VendorObRequire(sales || !PersonNo.isEmpty(), "opening balance without a person number");
    VendorObRequire(UserID >= 0, "opening balance without a user");
    VendorObRequire(Database && Transaction, "opening balance without database or transaction");
    TOBInvoiceWriter writer(sales, Database, Transaction, UserID);
    writer.ConfirmUsedNumber = ConfirmUsedNumber;
    const QString linkInsert = sales ? QStringLiteral("Insert into CustomerOBList (CustomerID, ARInvoiceID) Values (%1, %2)")
                                     : QStringLiteral("Insert into VendorOBList (VendorID, APInvoiceID) Values (%1, %2)");
    const QString linkDelete = sales ? QStringLiteral("Delete from CustomerOBList where ARInvoiceID = %1")
                                     : QStringLiteral("delete from VendorOBList where APInvoiceID = %1");
    const int count = Count();
    for (int p = 0; p < count; ++p) {
        TOBDetail* item = Items(p);
        // Each invoice is written under a savepoint of its own: a failing one leaves none of its
        // rows behind (the header and line stored before its posting failed).
        TIBSavepoint step(Database, Transaction);
        // What the item knows of its invoice goes back with the rows when the step fails.
        struct TRestore {
            TOBDetail* Item;
            int InvoiceID;
            QString InvoiceNo;
            bool Done = false;
            ~TRestore()
            {
                // The save changes only these two fields of an item, so restoring them is enough.
                // This runs during unwinding, before the savepoint object declared earlier is
                // destroyed.
                if (!Done) {
                    Item->InvoiceID = InvoiceID;
                    Item->InvoiceNo = InvoiceNo;
                }
            }
        } restore{item, item->InvoiceID, item->InvoiceNo};
        if (item->InitialAmount == Currency() || item->Amount != Currency()) {
            const bool wasNew = item->InvoiceID < 0;
            // Must be worked out before the writer runs, because Save may replace data.InvoiceNo.
            const bool onBase = sales && wasNew && !item->InvoiceNo.isEmpty() &&
                                item->InvoiceNo == FNumbering.GetBaseNumber();
            TOBInvoiceData data;
            data.InvoiceID = wasNew ? -1 : item->InvoiceID;
            data.InvoiceNo = item->InvoiceNo;
            data.InvoiceDate = item->InvoiceDate;
            data.TermsID = item->TermsID;
            data.Amount = item->Amount;
            data.Rate = Rate;
            data.PersonID = PersonID;
            data.PersonNo = PersonNo;
            writer.Save(data);
            // The link row needs the id that the writer puts into data, so it can only follow the
            // save.
            if (wasNew)
                VendorObExec(Database, Transaction, linkInsert.arg(PersonID).arg(data.InvoiceID));
            item->InvoiceID = data.InvoiceID;
            if (sales)
                item->InvoiceNo = data.InvoiceNo;
            // When the writer gave the invoice on the base number another one, the base moves
            // along with it.
            if (onBase && data.InvoiceNo != FNumbering.GetBaseNumber())
                FNumbering.SetBaseNumber(data.InvoiceNo);
            if (p == count - 1 && (sales || wasNew))
                FNumbering.SaveNextNumber(Database, Transaction);
        } else {
            // The link goes first, so it never points to an invoice already removed.
            VendorObExec(Database, Transaction, linkDelete.arg(item->InvoiceID));
            writer.Remove(item->InvoiceID);
            item->InvoiceID = -2;
        }
        step.Release();
        // Set only after the release, so a failure there still restores the item.
        restore.Done = true;
    }
}

void TCustomerOB::Save()
{
    SaveInvoices(true);
}

void TVendorOB::Save()
{
    SaveInvoices(false);
}

TCustomerOB::TCustomerOB()
    : TOpeningBalance([] { return std::make_unique<TActivityNumber_CustomerOB>(); })
{
}

bool TCustomerOB::InvoiceNoExists(const QString& number) const
{
    // The "not exists" part leaves out this customer's stored opening balances; otherwise a loaded
    // invoice would clash with its own row.
    return Exists(QStringLiteral("select a.ARInvoiceID from ARInv a where a.InvoiceNo = :InvoiceNo and "
                                 "a.DeliveryOrder = 0 and not exists (select 1 from CustomerOBList o where "
                                 "o.CustomerID = :PersonID and o.ARInvoiceID = a.ARInvoiceID)"),
                  number);
}

TVendorOB::TVendorOB()
    : TOpeningBalance([] { return std::make_unique<TActivityNumber_VendorOB>(); })
{
}

bool TVendorOB::InvoiceNoExists(const QString& number) const
{
    // The search is limited to one vendor, so two vendors may use the same number, and unposted
    // invoices do not block one.
    return Exists(QStringLiteral("select a.APInvoiceID from APInv a where a.VendorID = :PersonID and a.InvoiceNo = "
                                 ":InvoiceNo and a.Posted = 1 and not exists (select 1 from VendorOBList o where "
                                 "o.VendorID = :PersonID and o.APInvoiceID = a.APInvoiceID)"),
                  number);
}
