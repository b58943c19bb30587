/*
 * Completes typed text against a list of lines, checks typed codes against the database or a list,
 * and loads the account codes and names used for completion. A list object is opened first, which
 * binds a database, a transaction and a statement. Loading then reads rows through that statement
 * and copies them into two parallel string lists. The list frees only a transaction it created,
 * recognised by its tag, so ownership follows the tag and not the pointer. The completion and
 * checking routines keep no state and can be called without a list object.
 */
#include "NvAutoCompleteList.h"

#include "core/DatabaseDM.h"
#include "core/NvDataAccess.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityLookup.h"
#include "rtl/SysUtils.h"
#include "vcl/Controls.h"

#include <QtWidgets/QLineEdit>
#include <algorithm>



namespace NvAutoCompleteDetail {

// Longest part of a text taken after the caret or the selection.
constexpr int MaxTailLength = 255;

// The first characters of the line equal the text, compared ignoring or respecting case.
bool LineStartsWith(const QString& line, const QString& text, Qt::CaseSensitivity cs)
{
    if (line.size() < text.size())
        return false;
    return QStringView(line).left(text.size()).compare(text, cs) == 0;
}

// Transaction tag that marks a transaction the list created (and so frees).
constexpr int OwnTransactionTag = 1;

} // namespace NvAutoCompleteDetail

// ------------------------------------------------------------------ TNvAutoComplete

bool TNvAutoComplete::CompleteKeyPress(QLineEdit* edit, QChar& key, int /*caretPos*/, const QStringList& lines)
{
    using namespace NvAutoCompleteDetail;
    if (!edit || key == QChar(13))
        return false;
    const QString text = edit->text();
    const int selLength = edit->hasSelectedText() ? int(edit->selectedText().size()) : 0;
    const int pos = selLength > 0 ? edit->selectionStart() : edit->cursorPosition();
    const bool backspace = key == QChar(8);

    // Build the text as it would read after the key, and match on that. With "12", the caret at
    // the end and key "0", this gives "120", so a line "1200" is shown with its last "0" selected.
    QString wouldBe;
    if (backspace && selLength > 0)
        wouldBe = text.left(pos) + text.mid(pos + selLength, MaxTailLength);
    else if (backspace)
        wouldBe = text.left(std::max(0, pos - 1)) + text.mid(pos, MaxTailLength);
    else
        wouldBe = text.left(pos) + key + text.mid(pos + selLength, MaxTailLength);
    // Every line starts with an empty text, so without this exit, deleting the last character
    // would fill in the first line.
    if (wouldBe.isEmpty())
        return false;

    // With a selection, backspace matches on the text before it but steps one further left. For
    // "1200" with "00" selected, "12" is matched and "200" becomes selected. Staying at 2 would
    // restore the same text and selection, and backspace would seem to do nothing.
    const int newPos = backspace ? (pos > 0 ? pos - 1 : pos) : pos + 1;

    int chosen = -1;
    for (int i = 0; i < lines.size(); ++i) {
        if (!LineStartsWith(lines.at(i), wouldBe, Qt::CaseInsensitive))
            continue;
        chosen = i;
        // Prefer a line that also agrees in case. Typing "ab" against "ABC", "abd" picks "abd".
        // The search can begin at i because an exact match is also a case-blind one, so none lies
        // earlier.
        for (int j = i; j < lines.size(); ++j)
            if (LineStartsWith(lines.at(j), wouldBe, Qt::CaseSensitive)) {
                chosen = j;
                break;
            }
        break;
    }
    if (chosen < 0)
        return false;

    const QString& line = lines.at(chosen);
    edit->setText(line);
    const int tail = std::max(0, int(line.size()) - newPos);
    if (tail > 0)
        edit->setSelection(newPos, tail);
    else
        edit->setCursorPosition(std::min(newPos, int(line.size())));
    key = QChar();
    return true;
}

bool TNvAutoComplete::TextExists(const QLineEdit* control, int kind)
{
    return control && TextExists(control->text(), kind);
}

bool TNvAutoComplete::TextExists(const QString& text, int kind)
{
    TNvDatabase* db = GetNvDatabase();
    if (!db || !db->Connected())
        return false;
    // Declared before the statement, so it is destroyed after the statement that uses it.
    TNvTransaction tr;
    tr.SetDatabase(db);
    TNvSQL q;
    q.SetDatabase(db);
    q.SetTransaction(&tr);
    tr.StartTransaction();
    bool found = false;
    try {
        TIBSQL& ib = *q.IBSQL();
        // Any kind other than the account one is looked up as an item number.
        found = kind == aclAccountNumbers ? SelectGLAccount(ib, text) : SelectItemByNo(ib, text);
        q.Close();
    } catch (...) {
        if (tr.InTransaction())
            tr.Rollback();
        throw;
    }
    if (tr.InTransaction())
        tr.Rollback();
    return found;
}

bool TNvAutoComplete::IsTextInList(const QLineEdit* control, const QStringList* list)
{
    // A missing control counts as empty text and so as matching, unlike in TextExists, where it
    // gives false.
    return IsTextInList(control ? control->text() : QString(), list);
}

bool TNvAutoComplete::IsTextInList(const QString& text, const QStringList* list)
{
    // Tested before the list, so these texts match even when the list is null or empty.
    if (text.isEmpty() || text == ProjectResourceString::Str_FindItemNo.Text() || text == ProjectResourceString::Str_FindItemDesc.Text())
        return true;
    if (!list || list->isEmpty())
        return false;
    return list->contains(text, Qt::CaseSensitive);
}

// ------------------------------------------------------------------ account rows

void TAccountClm::Assign(const TAccountClm& source)
{
    CurrencyID = source.CurrencyID;
    AccountType = source.AccountType;
    Suspended = source.Suspended;
    AccountName = source.AccountName;
    GLAccount = source.GLAccount;
}

TAccountClm& TAccountCollection::Add()
{
    // Rows are held by pointer, so a reference returned here stays valid while the vector grows,
    // until Clear.
    FItems.push_back(std::make_unique<TAccountClm>());
    return *FItems.back();
}

TAccountClm& TAccountCollection::Items(int index)
{
    if (index < 0 || index >= Count())
        throw EAssertionFailed(QStringLiteral("Account row index out of bounds (%1)").arg(index));
    return *FItems[size_t(index)];
}

const TAccountClm& TAccountCollection::Items(int index) const
{
    return const_cast<TAccountCollection*>(this)->Items(index);
}

// ------------------------------------------------------------------ TNvAutoCompleteList

TNvAutoCompleteList::TNvAutoCompleteList() = default;

TNvAutoCompleteList::~TNvAutoCompleteList()
{
    FCodes.clear();
    FNames.clear();
    // The statement goes before the transaction it runs in is rolled back and freed.
    FSQL.reset();
    try {
        Close();
    } catch (...) {
        // A failed rollback leaves nothing to undo: the transaction goes below.
    }
    if (FTransaction && Tag(FTransaction) == NvAutoCompleteDetail::OwnTransactionTag)
        delete FTransaction.data();
    FTransaction = nullptr;
    FDatabase = nullptr;
}

TNvDatabase* TNvAutoCompleteList::Database() const { return FDatabase; }
void TNvAutoCompleteList::SetDatabase(TNvDatabase* db) { FDatabase = db; }
TNvTransaction* TNvAutoCompleteList::Transaction() const { return FTransaction; }
void TNvAutoCompleteList::SetTransaction(TNvTransaction* t)
{
    // Without this exit, passing the list's own transaction back in would free it and then store
    // the freed pointer.
    if (t == FTransaction.data())
        return;
    // A transaction the list made for itself goes when another takes its place.
    if (FTransaction && Tag(FTransaction) == NvAutoCompleteDetail::OwnTransactionTag) {
        // Move the statement over first, so that it never refers to a deleted transaction.
        if (FSQL && FSQL->Transaction() == FTransaction.data())
            FSQL->SetTransaction(t);
        if (FTransaction->InTransaction())
            RunGuarded([this] { FTransaction->Rollback(); });
        delete FTransaction.data();
    }
    FTransaction = t;
}

void TNvAutoCompleteList::Load()
{
    if (!FActive)
        return;
    // Order matters: the two fill steps copy from the rows that LoadData has just read.
    LoadData();
    FillCodes();
    FillNames();
}

void TNvAutoCompleteList::Open(bool loadNow)
{
    if (!FDatabase)
        FDatabase = GetNvDatabase();
    FActive = FDatabase && FDatabase->Connected();
    if (!FActive)
        return;
    if (!FTransaction) {
        auto* t = new TNvTransaction();
        SetTag(t, NvAutoCompleteDetail::OwnTransactionTag);
        t->SetDatabase(FDatabase);
        FTransaction = t;
    }
    // A transaction already in progress is joined, not restarted.
    if (!FTransaction->InTransaction())
        FTransaction->StartTransaction();
    FSQL = std::make_unique<TNvSQL>();
    FSQL->SetDatabase(FDatabase);
    FSQL->SetTransaction(FTransaction);
    if (loadNow)
        Load();
}

void TNvAutoCompleteList::Close()
{
    // Applies to a caller's transaction as well, so its uncommitted work is undone too. Loaded
    // codes and names stay available.
    if (FTransaction && FTransaction->InTransaction())
        FTransaction->Rollback();
}

QString TNvAutoCompleteList::GetFilterClause() const
{
    if (FFilterClause.isEmpty())
        return QString();
    QString head = FFilterClause;
    int i = 0;
    while (i < head.size() && head.at(i).isSpace())
        ++i;
    // The trailing space keeps a column name that merely begins with these letters from passing as
    // the operator: "AndCode = 1" becomes "And AndCode = 1".
    if (head.mid(i).toLower().startsWith(QStringLiteral("and ")))
        return FFilterClause;
    return QStringLiteral("And ") + FFilterClause;
}

// ------------------------------------------------------------------ TNvAutoComplete_Account

TNvAutoComplete_Account::TNvAutoComplete_Account() : FAccounts(std::make_unique<TAccountCollection>())
{
    FKind = aclAccountNumbers;
}

TNvAutoComplete_Account::~TNvAutoComplete_Account()
{
    FAccounts->Clear();
    FAccounts.reset();
}

QString TNvAutoComplete_Account::GetSQL() const
{
    // A replacement is used whole, without the filter clause, and must supply the columns that
    // LoadData reads by name.
    if (!FReplacementSQL.isEmpty())
        return FReplacementSQL;
    // Lft and Rgt number the tree so that a parent's range encloses its children's: a leaf at 4
    // and 5 differs by 1, its parent at 3 and 6 by 3. The filter lands after existing conditions,
    // hence its leading "And".
    return QStringLiteral("select g.GLACCOUNT, g.ACCOUNTNAME, g.Suspended, g.AccountType, g.CurrencyID, g.Suspended "
                          "from GLACCNT g Where (g.Suspended <> 1) and (Rgt-Lft=1) %1 order by g.GLAccount")
        .arg(GetFilterClause());
}

void TNvAutoComplete_Account::LoadData()
{
    if (!FSQL)
        return;
    // Run before the rows are cleared, so a statement that throws leaves the earlier rows in
    // place.
    FSQL->ExecSQL(GetSQL());
    FAccounts->Clear();
    while (!FSQL->Eof()) {
        TAccountClm& a = FAccounts->Add();
        a.GLAccount = FSQL->FieldAsString(QStringLiteral("GLAccount"));
        a.AccountName = FSQL->FieldAsString(QStringLiteral("AccountName"));
        a.Suspended = FSQL->FieldAsInteger(QStringLiteral("Suspended"));
        a.AccountType = FSQL->FieldAsInteger(QStringLiteral("AccountType"));
        a.CurrencyID = FSQL->FieldAsInteger(QStringLiteral("CurrencyID"));
        FSQL->Next();
    }
    FSQL->Close();
}

void TNvAutoComplete_Account::FillCodes()
{
    FCodes.clear();
    for (int i = 0; i < FAccounts->Count(); ++i)
        FCodes.append(FAccounts->Items(i).GLAccount);
}

void TNvAutoComplete_Account::FillNames()
{
    // Walks the rows in the same order as FillCodes, so the same index in both lists means the
    // same account.
    FNames.clear();
    for (int i = 0; i < FAccounts->Count(); ++i)
        FNames.append(FAccounts->Items(i).AccountName);
}
