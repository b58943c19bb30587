#include "posting/GLAccntUpdateUnit.h"
#include <QtCore/QHash>
#include <QtCore/QSet>

#include "core/ParentChild.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityAmount.h"
#include "core/UtilityCurrency.h"
#include "core/UtilityDefAccount.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "posting/ItemUpdateUnit.h"
#include "fb/IBError.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "vcl/Dialogs.h"

#include <algorithm>
#include <array>
#include <new>
#include <vector>

namespace GLAccntUpdateText {
constinit TResString SAVED_BY_OTHER{"GLPOST_SAVED_BY_OTHER", "Can not saved, %s being saved/Edited by another user."};
constinit TResString NOT_ENOUGH_MEMORY{"GLPOST_NOT_ENOUGH_MEMORY", "Not Enough Memory"};

// The message tables translate these texts.
const TResStringGroup GLAccntUpdateUnitTexts{&SAVED_BY_OTHER, &NOT_ENOUGH_MEMORY};
} // namespace GLAccntUpdateText

namespace {

const char* const UnitName = "Source\\Ap\\GLAccntUpdateUnit";

const QString InsertBalanceTempSQL = QStringLiteral(
    "Insert Into GLBalanceTemp (GLHistID, Seq, GLAccount, GLYear, GLPeriod, NewBaseAmount, OldBaseAmount, "
    "NewPrimeAmount, OldPrimeAmount, Source, TransType, TransDescription,  TransDate, PersonID, InvoiceID, UserID, "
    "ProjectID, DeptID, FASSETID) VALUES (:GLHistID, :Seq, :GLAccount, :GLYear, :GLPeriod, :NewBaseAmount, "
    ":OldBaseAmount,        :NewPrimeAmount, :OldPrimeAmount, :Source, :TransType, :TransDescription,         "
    ":TransDate, :PersonID, :InvoiceID, :UserID, :ProjectID, :DeptID, :FASSETID)");

QString Cut(const QString& text, int length)
{
    return text.left(length);
}

void SetIntOrNull(TIBSQL& q, const QString& name, int value)
{
    if (value == 0)
        q.ParamByName(name).Clear();
    else
        q.ParamByName(name).SetAsInteger(value);
}

// A foreign-key violation while a row is written means a master another user is saving
// (unless a describer has already named the record).
[[noreturn]] void RaiseSaveConflict(const Exception& e, bool described)
{
    if (!described && IsForeignKeyError(e))
        throw Exception(Format(GLAccntUpdateText::SAVED_BY_OTHER.Text(), {ProjectResourceString::STR_GLACCNT.Text()}));
    throw;
}

} // namespace

// The balance-change rows of Count lines in one statement: the journal's values first (its
// number, the old amounts, source, type, invoice and user), then twelve of each line in turn
// (sequence, account, year, period, new base and prime amounts, description, date, person,
// project, department, asset). Every value is bound.
namespace {

QString BuildBalanceTempBlockSQL(int count, bool askSuspended)
{
    QString head = QStringLiteral("EXECUTE BLOCK (H INTEGER = ?, OLDAMT NUMERIC(18,4) = ?, SRC VARCHAR(2) = ?, "
                                  "TT VARCHAR(3) = ?, INV INTEGER = ?, USR INTEGER = ?");
    QString body;
    for (int i = 0; i < count; ++i) {
        head += QStringLiteral(", S%1 INTEGER = ?, A%1 VARCHAR(30) = ?, Y%1 SMALLINT = ?, P%1 SMALLINT = ?, "
                               "B%1 NUMERIC(18,4) = ?, M%1 NUMERIC(18,4) = ?, D%1 VARCHAR(80) = ?, T%1 DATE = ?, "
                               "PE%1 INTEGER = ?, PR%1 INTEGER = ?, DE%1 INTEGER = ?, FA%1 INTEGER = ?")
                    .arg(i);
        body += QStringLiteral(
                    " INSERT INTO GLBalanceTemp (GLHistID, Seq, GLAccount, GLYear, GLPeriod, NewBaseAmount, "
                    "OldBaseAmount, NewPrimeAmount, OldPrimeAmount, Source, TransType, TransDescription, TransDate, "
                    "PersonID, InvoiceID, UserID, ProjectID, DeptID, FASSETID) VALUES (:H, :S%1, :A%1, :Y%1, :P%1, "
                    ":B%1, :OLDAMT, :M%1, :OLDAMT, :SRC, :TT, :D%1, :T%1, :PE%1, :INV, :USR, :PR%1, :DE%1, :FA%1);")
                    .arg(i);
    }
    if (!askSuspended)
        return head + QStringLiteral(") AS BEGIN") + body + QStringLiteral(" END");
    QStringList accounts;
    for (int i = 0; i < count; ++i)
        accounts << QStringLiteral(":A%1").arg(i);
    return head +
           QStringLiteral(") RETURNS (SUSPENDED INTEGER) AS BEGIN SUSPENDED = (SELECT COUNT(*) FROM GLAccnt WHERE "
                          "Suspended > 0 AND GLAccount IN (%1)); IF (SUSPENDED = 0) THEN BEGIN")
               .arg(accounts.join(QStringLiteral(", "))) +
           body + QStringLiteral(" END SUSPEND; END");
}

} // namespace

QString BalanceTempBlockSQL(int count, bool askSuspended)
{
    // A journal's blocks are of sixteen lines or fewer: their texts are built once, for every
    // thread, and not again for each journal.
    static const std::array<std::array<QString, 17>, 2> texts = [] {
        std::array<std::array<QString, 17>, 2> t;
        for (int ask = 0; ask < 2; ++ask)
            for (int n = 1; n < int(t[0].size()); ++n)
                t[size_t(ask)][size_t(n)] = BuildBalanceTempBlockSQL(n, ask != 0);
        return t;
    }();
    return count > 0 && count < int(texts[0].size()) ? texts[askSuspended ? 1 : 0][size_t(count)]
                                                      : BuildBalanceTempBlockSQL(count, askSuspended);
}

[[noreturn]] void PostingAssert(const QString& message);

void PostingAssert(const QString& message)
{
    throw EAssertionFailed(QStringLiteral("%1 (%2)").arg(message, QLatin1String(UnitName)));
}

TDateTime JournalNoDate()
{
    return EncodeDate(1900, 1, 1);
}

// ---- TJurnalRec

TJurnalRec::TJurnalRec(int glHistID, const QString& source, const QString& transType, const QString& description,
                       TDateTime transDate, const Variant& personID, int invoiceID, int userID)
    : FGLHistID(glHistID),
      FSource(Cut(source, 2)),
      FTransType(Cut(transType, 3)),
      FDescription(Cut(description, 80)),
      FTransDate(transDate),
      FPersonID(personID),
      FInvoiceID(invoiceID),
      FUserID(userID)
{
}

void TJurnalRec::SetSource(const QString& value) { FSource = Cut(value, 2); }
void TJurnalRec::SetTransType(const QString& value) { FTransType = Cut(value, 3); }
void TJurnalRec::SetDescription(const QString& value) { FDescription = Cut(value, 80); }

// ---- list routines

void AddJournalLine(TJurnalLineList& lines, const TJurnalLineRec& line)
{
    try {
        lines.push_back(line);
    } catch (const std::bad_alloc&) {
        throw Exception(GLAccntUpdateText::NOT_ENOUGH_MEMORY.Text());
    }
}

void MergeJournalLine(TJurnalLineList& lines, const TJurnalLineRec& line)
{
    for (TJurnalLineRec& l : lines)
        if (l.GLAccount == line.GLAccount) {
            l.PrimeAmount += line.PrimeAmount;
            l.BaseAmount += line.BaseAmount;
            return;
        }
    AddJournalLine(lines, line);
}

Currency SumJournalLines(const TJurnalLineList& lines)
{
    Currency sum;
    for (const TJurnalLineRec& l : lines)
        sum += l.BaseAmount;
    return sum;
}

Currency RoundingDifference(const TJurnalLineList& lines, const TBalancePolicy& policy)
{
    if (policy.Line == TRoundingLine::None || lines.empty())
        return Currency();
    const Currency sum = SumJournalLines(lines);
    if ((sum < Currency() ? -sum : sum) > policy.Limit)
        return Currency();
    // The rounding line takes the difference only while it stays on its own side: a line it
    // would empty, turn into the other side, or give an amount it never had is no rounding of
    // that line, and the journal is refused.
    const Currency before = lines.front().BaseAmount, after = before - sum;
    if (before == Currency() || after == Currency() || (before < Currency()) != (after < Currency()))
        return Currency();
    return sum;
}

void CheckJournalBalance(const TJurnalLineList& lines, const TBalancePolicy& policy)
{
    if (SumJournalLines(lines) != RoundingDifference(lines, policy))
        throw Exception(ProjectResourceString::MSG_ERROR_DE);
}

void BalanceJournal(TJurnalLineList& lines, const TBalancePolicy& policy)
{
    CheckJournalBalance(lines, policy);
    const Currency rounding = RoundingDifference(lines, policy);
    if (rounding != Currency()) {
        TJurnalLineRec& line = lines.front();
        if (line.PrimeAmount == line.BaseAmount)
            line.PrimeAmount -= rounding;
        line.BaseAmount -= rounding;
    }
}

void CheckDoubleEntry(const TJurnalLineList& lines)
{
    CheckJournalBalance(lines, JournalBalance::Exact);
}

void AddPaymentRecord(TPaymentList& list, const TPaymentRec& record)
{
    try {
        list.push_back(record);
    } catch (const std::bad_alloc&) {
        throw Exception(GLAccntUpdateText::NOT_ENOUGH_MEMORY.Text());
    }
}

int FindPaymentRecord(const TPaymentList& list, int documentID)
{
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].DocumentID == documentID)
            return int(i);
    return -1;
}

Currency ConvertAmount(Currency amount, Currency rate, int rateType)
{
    return rateType == 0 ? amount * CurrOrOne(rate) : amount / CurrOrOne(rate);
}

Currency ConvertAmountBack(Currency amount, Currency rate, int rateType)
{
    return rateType == 0 ? amount / CurrOrOne(rate) : amount * CurrOrOne(rate);
}

Currency ConvertAmountPart(Currency before, Currency part, Currency rate, int rateType)
{
    return ConvertAmount(before + part, rate, rateType) - ConvertAmount(before, rate, rateType);
}

// ---- TPost

TPost::TPost() : FLockConflict(std::make_unique<TLockConflict>()) {}

TPost::~TPost() = default;

TPost::TItemHistoryRemover& TPost::ItemHistoryRemover()
{
    static TItemHistoryRemover remover;
    return remover;
}

void TPost::RemoveDocumentItems(TIBSQL& q, const QString& kind, int documentID, TItemList& items, int warehouseID,
                                TDateTime date, const QString& documentNo)
{
    if (items.empty())
        return;
    if (ItemHistoryRemover())
        ItemHistoryRemover()(q, kind, documentID, items, warehouseID, date, documentNo);
    else
        RemoveItemHistory(q, kind, documentID, items, warehouseID, date, documentNo);
}

void TPost::ExecuteStatement(TIBSQL& q)
{
    if (!q.Transaction())
        PostingAssert(QStringLiteral("Statement has no transaction"));
    if (q.SQLText().trimmed().isEmpty())
        PostingAssert(QStringLiteral("Statement has no SQL"));
    FLastErrorDescribed = false;
    try {
        q.ExecQuery();
    } catch (Exception& e) {
        FLastErrorDescribed = FLockConflict->Handle(&q, e);
        throw;
    }
}

// ---- TPostGL

TPostGL::TPostGL()
{
    TPostGL::RegisterLockConflicts();
}

TPostGL::~TPostGL() = default;

void TPostGL::RegisterLockConflicts()
{
    LockConflict().AddDescriber<TAccountLockConflict>();
    LockConflict().AddDescriber<TDeptLockConflict>();
    LockConflict().AddDescriber<TProjectLockConflict>();
    LockConflict().AddDescriber<TFixedAssetLockConflict>();
    LockConflict().AddDescriber<TUserLockConflict>();
    LockConflict().AddDescriber<TPersonLockConflict>();
}

Variant TPostGL::GetLinePersonID(const Variant& headerPersonID, int) const
{
    return headerPersonID;
}

bool TPostGL::AddLine(TJurnalLineList& lines, const TJurnalLineRec& line)
{
    AddJournalLine(lines, line);
    return true;
}

bool TPostGL::AddOrMergeLine(TJurnalLineList& lines, const TJurnalLineRec& line)
{
    for (TJurnalLineRec& l : lines)
        if (l.GLAccount == line.GLAccount && l.DeptID == line.DeptID && l.ProjectID == line.ProjectID &&
            l.TransDate == line.TransDate && l.FAssetID == line.FAssetID) {
            l.PrimeAmount += line.PrimeAmount;
            l.BaseAmount += line.BaseAmount;
            return true;
        }
    return AddLine(lines, line);
}

void TPostGL::PostJournal(TIBSQL& q, TJurnalRec& header, TJurnalLineList& lines, const TBalancePolicy& policy)
{
    if (header.Description().isEmpty())
        PostingAssert(QStringLiteral("Journal description is empty"));
    // The balance rule, before anything is read or written: exact, once the policy's rounding
    // difference is taken off its line (the first), which is done as that row is written so
    // that a failure leaves the list as it was.
    const Currency rounding = RoundingDifference(lines, policy);
    if (SumJournalLines(lines) != rounding)
        throw Exception(ProjectResourceString::MSG_ERROR_DE);
    // The suspended accounts among the lines' accounts, read in one look-up (in groups of at most
    // fifty); the first line whose account is suspended is named. Without askFirst, whether any
    // is suspended has been asked already (by the block that writes the lines), and which are
    // is read at once; none found then means none is suspended now.
    const auto refuseSuspended = [&](bool askFirst) {
        QStringList accounts;
        for (const TJurnalLineRec& line : lines)
            if (!accounts.contains(line.GLAccount))
                accounts << line.GLAccount;
        QHash<QString, QString> suspended; // account, its name
        // Keys as the database compares them: trailing blanks do not count.
        const auto key = [](QString a) {
            while (a.endsWith(QLatin1Char(' ')))
                a.chop(1);
            return a;
        };
        constexpr int PerLookup = 50;
        for (int first = 0; first < accounts.size(); first += PerLookup) {
            const QStringList part = accounts.mid(first, PerLookup);
            QVariantList values;
            for (const QString& a : part)
                values << a;
            const QString places = QStringList(part.size(), QStringLiteral("?")).join(QStringLiteral(", "));
            // Whether any is suspended is asked in one call; only then are they read.
            if (askFirst) {
                ReadOneRow(q, QStringLiteral("select count(*) from GLAccnt where Suspended > 0 and GLAccount in (%1)")
                                  .arg(places),
                           values);
                const bool any = q.Fields(0).AsInteger() > 0;
                q.Close();
                if (!any)
                    continue;
            }
            ExecSQLValues(q, QStringLiteral("select GLAccount, AccountName from GLAccnt where Suspended > 0 and GLAccount in (%1)")
                                 .arg(places),
                          values);
            for (; !q.Eof(); q.Next())
                suspended.insert(key(q.Fields(0).AsString()), q.Fields(1).AsString());
            q.Close();
        }
        for (const TJurnalLineRec& line : lines) {
            const auto it = suspended.constFind(key(line.GLAccount));
            if (it == suspended.constEnd())
                continue;
            throw Exception(ProjectResourceString::STR_ACCOUNT.Text() + QLatin1Char(' ') +
                            Format(ProjectResourceString::MSG_ERROR_SUSPENDED,
                                   {QStringLiteral("'%1', %2").arg(line.GLAccount, it.value())}));
        }
    };
    // The lines go to the server in blocks of up to RowsPerBlock rows, one call each, every value
    // bound. A journal that fits in one block asks in that block whether any of its accounts is
    // suspended, and the block writes nothing when one is: one call fewer a posting.
    constexpr size_t RowsPerBlock = 16;
    // (A line without an account is a programming fault the writing finds; the check goes first
    // then, as it always did.)
    const bool askInBlock = CheckSuspended && lines.size() >= 2 && lines.size() <= RowsPerBlock &&
                            std::none_of(lines.begin(), lines.end(),
                                         [](const TJurnalLineRec& l) { return l.GLAccount.isEmpty(); });
    if (CheckSuspended && !lines.empty() && !askInBlock)
        refuseSuspended(true);
    if (!lines.empty()) {
        // Each line's values as its row takes them.
        struct RowValues {
            int Seq, Year, Month;
            QString Account, Description;
            TDateTime Date;
            Currency Base, Prime;
            int Person, Project, Dept, Asset; // 0: none
        };
        // Read as each block is about to be written.
        const auto valuesOf = [&](size_t n) {
            const TJurnalLineRec& line = lines[n];
            if (line.GLAccount.isEmpty())
                PostingAssert(Format(QStringLiteral("%s cannot be empty"), {QStringLiteral("GL Account")}));
            RowValues r{};
            r.Seq = int(n);
            r.Account = line.GLAccount;
            r.Date = line.TransDate != JournalNoDate() ? line.TransDate : header.TransDate();
            int day = 0;
            DecodeDate(r.Date, r.Year, r.Month, day);
            // The rounding line: a home-currency line (prime equal to base) keeps them equal.
            const bool roundingLine = n == 0 && rounding != Currency();
            r.Base = roundingLine ? line.BaseAmount - rounding : line.BaseAmount;
            r.Prime = roundingLine && line.PrimeAmount == line.BaseAmount ? line.PrimeAmount - rounding : line.PrimeAmount;
            r.Description = line.Description.isEmpty() ? Cut(header.Description(), 80) : Cut(line.Description, 80);
            const Variant person = GetLinePersonID(header.PersonID(), line.PersonID);
            r.Person = VarIsNullOrEmpty(person) ? 0 : person.toInt();
            r.Project = line.ProjectID;
            r.Dept = line.DeptID;
            r.Asset = line.FAssetID;
            return r;
        };
        const Currency old = header.DeleteMark() ? Currency(1) : Currency();
        // One line by the plain insert, its values bound by name (so that a describer of a
        // failure finds the account, department, project or asset the row names).
        const auto insertOne = [&](const RowValues& r) {
            q.Close();
            q.SetSQLText(InsertBalanceTempSQL);
            q.ParamByName(QStringLiteral("GLHistID")).SetAsInteger(header.GLHistID());
            q.ParamByName(QStringLiteral("Seq")).SetAsInteger(r.Seq);
            q.ParamByName(QStringLiteral("GLAccount")).SetAsString(r.Account);
            q.ParamByName(QStringLiteral("GLYear")).SetAsInteger(r.Year);
            q.ParamByName(QStringLiteral("GLPeriod")).SetAsInteger(r.Month);
            q.ParamByName(QStringLiteral("TransDate")).SetAsDate(r.Date);
            q.ParamByName(QStringLiteral("NewBaseAmount")).SetAsCurrency(r.Base);
            q.ParamByName(QStringLiteral("NewPrimeAmount")).SetAsCurrency(r.Prime);
            q.ParamByName(QStringLiteral("OldBaseAmount")).SetAsCurrency(old);
            q.ParamByName(QStringLiteral("OldPrimeAmount")).SetAsCurrency(old);
            q.ParamByName(QStringLiteral("Source")).SetAsString(header.Source());
            q.ParamByName(QStringLiteral("TransType")).SetAsString(header.TransType());
            q.ParamByName(QStringLiteral("TransDescription")).SetAsString(r.Description);
            SetIntOrNull(q, QStringLiteral("PersonID"), r.Person);
            SetIntOrNull(q, QStringLiteral("InvoiceID"), header.InvoiceID());
            q.ParamByName(QStringLiteral("UserID")).SetAsInteger(header.UserID());
            SetIntOrNull(q, QStringLiteral("ProjectID"), r.Project);
            SetIntOrNull(q, QStringLiteral("DeptID"), r.Dept);
            SetIntOrNull(q, QStringLiteral("FASSETID"), r.Asset);
            try {
                ExecuteStatement(q);
            } catch (const Exception& e) {
                RaiseSaveConflict(e, LastErrorDescribed());
            }
        };
        // Should a block fail, nothing of it stays (a statement fails whole) and its lines are
        // written again one by one, so that the failure is met and described as it always was.
        std::vector<RowValues> rows;
        // Writes the rows in one block; asking, returns whether the block found a suspended
        // account among them (and so wrote nothing).
        const auto writeBlock = [&](bool ask) {
            q.Close();
            q.SetSQLText(BalanceTempBlockSQL(int(rows.size()), ask));
            int p = 0;
            const auto setInt = [&](int v) {
                if (v == 0)
                    q.Params(p++).Clear();
                else
                    q.Params(p++).SetAsInteger(v);
            };
            q.Params(p++).SetAsInteger(header.GLHistID());
            q.Params(p++).SetAsCurrency(old);
            q.Params(p++).SetAsString(header.Source());
            q.Params(p++).SetAsString(header.TransType());
            setInt(header.InvoiceID());
            q.Params(p++).SetAsInteger(header.UserID());
            for (const RowValues& r : rows) {
                q.Params(p++).SetAsInteger(r.Seq);
                q.Params(p++).SetAsString(r.Account);
                q.Params(p++).SetAsInteger(r.Year);
                q.Params(p++).SetAsInteger(r.Month);
                q.Params(p++).SetAsCurrency(r.Base);
                q.Params(p++).SetAsCurrency(r.Prime);
                q.Params(p++).SetAsString(r.Description);
                q.Params(p++).SetAsDate(r.Date);
                setInt(r.Person);
                setInt(r.Project);
                setInt(r.Dept);
                setInt(r.Asset);
            }
            bool found = false;
            try {
                // Asking, the block returns its one row of the count with the call.
                if (ask)
                    found = q.ExecSingleton() && q.Fields(0).AsInteger() > 0;
                else
                    q.ExecQuery();
            } catch (const Exception&) {
                // Whether an account is suspended was not learnt from the failed block.
                if (ask)
                    refuseSuspended(true);
                for (const RowValues& r : rows)
                    insertOne(r);
                // Written one by one without a failure this time: the block's cause has passed.
                return false;
            }
            q.Close();
            return found;
        };
        for (size_t first = 0; first < lines.size(); first += RowsPerBlock) {
            const size_t count = std::min(RowsPerBlock, lines.size() - first);
            rows.clear();
            for (size_t n = first; n < first + count; ++n)
                rows.push_back(valuesOf(n));
            if (count == 1) {
                insertOne(rows.front());
                continue;
            }
            if (writeBlock(askInBlock)) {
                // The suspended one is named; should none be suspended any more, the lines are
                // written after all.
                refuseSuspended(false);
                writeBlock(false);
            }
        }
    }
    q.Close();
    lines.clear();
}

void TPostGL::InsertBalanceTemp(TIBSQL& q, int userID, int glHistID, const QString& description)
{
    q.Close();
    q.SetSQLText(QStringLiteral(
        "Insert Into GLBalanceTemp (GLHistID, Seq, GLYear, GLPeriod, PrevYear, PrevPeriod, Source, TransType, "
        "TransDate, InvoiceID, PersonId, NewBaseAmount, OldBaseAmount, NewPrimeAmount, OldPrimeAmount, "
        "TransDescription, UserID) "
        "select GLHistID, Seq, GLYear, GLPeriod, GLYear, GLPeriod, Source, TransType, TransDate, InvoiceID, "
        "PersonId, 0, 1, 0, 1, :TransDescription, :UserID from GLHist where GLHistID = :GLHistID and Seq = 0"));
    q.ParamByName(QStringLiteral("TransDescription")).SetAsString(Cut(description, 80));
    q.ParamByName(QStringLiteral("UserID")).SetAsInteger(userID);
    q.ParamByName(QStringLiteral("GLHistID")).SetAsInteger(glHistID);
    try {
        ExecuteStatement(q);
    } catch (const Exception& e) {
        RaiseSaveConflict(e, LastErrorDescribed());
    }
    q.Close();
}

bool TPostGL::LockRecord(TIBSQL& q, int id, bool raiseIfMissing)
{
    const QString key = GetKeyField(), table = GetTableName();
    ExecSQLValues(q, QStringLiteral("Select %1 from %2 where %1=?").arg(key, table), {id});
    const bool found = !q.Eof();
    q.Close();
    if (!found) {
        if (raiseIfMissing)
            throw Exception(ProjectResourceString::MSG_DATAHASDELETE);
        return true;
    }
    try {
        ExecSQLValues(q, QStringLiteral("Update %1 Set %2=%2 where %2=?").arg(table, key), {id});
        q.Close();
        return true;
    } catch (const EIBError& e) {
        q.Close();
        return e.Message().contains(QLatin1String("DP_MORE_THAN_POAMOUNT"));
    }
}

void TPostGL::LockForEdit(TIBSQL& q, int id, bool raiseIfMissing)
{
    if (!LockRecord(q, id, raiseIfMissing)) {
        MessageDlg(ProjectResourceString::MSG_CANNOT_LOCKED, TMsgDlgType::mtError, mbOK);
        Abort();
    }
}

QString TPostGL::DefaultTemplateColumn()
{
    return QStringLiteral("coalesce((select first 1 TemplateID from Template where TemplateType = ? and IsDefTemplate = 1), "
                          "(select min(TemplateID) from Template where TemplateType = ?))");
}

namespace PostGLText {
constinit TResString TEMPLATE_TYPE_NOT_EXIST{"TEMPLATE_TYPE_NOT_EXIST", "Template type does not exist"};
// The message tables translate it.
const TResStringGroup PostGLTexts{&TEMPLATE_TYPE_NOT_EXIST};
} // namespace PostGLText

int TPostGL::GetDefaultTemplateID(TIBSQL& q)
{
    const int type = GetTemplateType();
    if (type < 0 || type > LastTemplateType)
        throw EAssertionFailed(PostGLText::TEMPLATE_TYPE_NOT_EXIST.Text());
    // The type's default template, else its lowest, in one read (none at all gives 0).
    const Variant v = SelectValue(q, QStringLiteral("select %1 from RDB$DATABASE").arg(DefaultTemplateColumn()), {type, type});
    return VarIsNullOrEmpty(v) ? 0 : v.toInt();
}

void TPostGL::CheckSuspendedAccount(TIBSQL& q, const QString& account)
{
    if (account.isEmpty())
        return;
    if (SelectInteger(q, QStringLiteral("select Suspended from GLAccnt where GLAccount = ?"), {account}) == 1)
        RefuseSuspendedAccount(account);
}

void TPostGL::RefuseSuspendedAccount(const QString& account)
{
    throw Exception(Format(ProjectResourceString::MSG_ERROR_SUSPENDED,
                           {ProjectResourceString::STR_ACCOUNT.Text() + QStringLiteral(" '%1'").arg(account)}));
}

void TPostGL::RefuseParentAccount(const QString& account)
{
    throw Exception(Format(ProjectResourceString::MSG_ERROR_KEY_VIOLATE_7,
                           {ProjectResourceString::STR_ACCOUNT.Text() + QStringLiteral(" '%1'").arg(account)}));
}

void TPostGL::CheckAccountNotParent(TIBSQL& q, const QString& account)
{
    if (account.isEmpty())
        return;
    // The hidden root that encloses the chart of accounts is the parent of every account.
    if (SelectExists(q, QStringLiteral("select 1 from GLAccnt where ParentAccount = ? union all select 1 from GLAccnt "
                                       "where GLAccount = ? and coalesce(IsRoot, 0) = 1"),
                     {account, account}))
        RefuseParentAccount(account);
}

void TPostGL::CheckAccountsNotParent(TIBSQL& q, const QStringList& accounts)
{
    // The accounts of all lines in one look-up (in groups of at most fifty), the first line's
    // account that has sub-accounts named as the single check names it.
    QStringList distinct;
    for (const QString& a : accounts)
        if (!a.isEmpty() && !distinct.contains(a))
            distinct << a;
    QSet<QString> parents;
    constexpr int PerLookup = 50;
    for (int first = 0; first < distinct.size(); first += PerLookup) {
        const QStringList part = distinct.mid(first, PerLookup);
        QVariantList values;
        for (const QString& a : part)
            values << a;
        const QString marks = QStringList(part.size(), QStringLiteral("?")).join(QStringLiteral(", "));
        ExecSQLValues(q, QStringLiteral("select distinct ParentAccount from GLAccnt where ParentAccount in (%1) union "
                                        "select GLAccount from GLAccnt where coalesce(IsRoot, 0) = 1 and GLAccount in (%1)")
                             .arg(marks),
                      values + values);
        for (; !q.Eof(); q.Next())
            parents.insert(q.Fields(0).AsString());
        q.Close();
    }
    if (parents.isEmpty())
        return;
    for (const QString& a : accounts)
        if (!a.isEmpty())
            CheckAccountNotParent(q, a);
}

namespace {

// How long a save waits for another user's uncommitted change of an account's row or ledger.
constexpr int AccountWaitSeconds = 5;
// The server's code for a wait on a row that ran out of time.
constexpr int64_t LockTimeoutCode = 335544510;

// Reads in a transaction of their own that does not pass another transaction's uncommitted
// change of a row it meets but waits (a few seconds at most) for that transaction to end. A
// change still held then, or a wait that would close a circle with the other user's, refuses
// with the held-record message. With a kept transaction, the reads run in it and leave it open
// for the next ones (it is made on first use and again for another connection); otherwise in
// one started and committed here.
void ReadWaitingForOthers(TIBSQL& q, const std::function<void(TIBSQL&)>& reads,
                          std::unique_ptr<TIBTransaction>* kept = nullptr)
{
    TIBTransaction own;
    TIBTransaction* tr = &own;
    if (kept) {
        if (!*kept || (*kept)->DefaultDatabase() != q.Database())
            *kept = std::make_unique<TIBTransaction>();
        tr = kept->get();
    }
    if (!tr->InTransaction()) {
        tr->SetDefaultDatabase(q.Database());
        tr->SetParams({QStringLiteral("read_committed"), QStringLiteral("no_rec_version"), QStringLiteral("wait"),
                       QStringLiteral("read"), QStringLiteral("lock_timeout=%1").arg(AccountWaitSeconds)});
    }
    tr->ShareStatementsOf(q.Transaction());
    if (!tr->InTransaction())
        tr->StartTransaction();
    TIBSQL r;
    r.SetDatabase(q.Database());
    r.SetTransaction(tr);
    try {
        reads(r);
    } catch (const EIBError& e) {
        r.Close();
        if (tr->InTransaction())
            tr->Rollback();
        if (IsRowHeldError(e) || e.HasGDSCode(LockTimeoutCode))
            throw Exception(ProjectResourceString::MSG_CANNOT_LOCKED.Text());
        throw;
    }
    r.Close();
    if (!kept)
        tr->Commit();
}

QString InList(int count)
{
    return QStringList(count, QStringLiteral("?")).join(QStringLiteral(", "));
}

} // namespace

void TPostGL::ConfirmAccountsNotParent(TIBSQL& q, const QStringList& accounts)
{
    QStringList distinct;
    for (const QString& a : accounts)
        if (!a.isEmpty() && !distinct.contains(a))
            distinct << a;
    constexpr int PerLookup = 50;
    QSet<QString> parents;
    for (int first = 0; first < distinct.size(); first += PerLookup) {
        const QStringList part = distinct.mid(first, PerLookup);
        QVariantList values;
        for (const QString& a : part)
            values << a;
        // Only the sub-accounts are read, through their parent's index: a new sub-account not
        // yet committed (or an account being moved under one of these) is waited for, while
        // any other change of the chart (the card of the account open for a change, the tree's
        // bounds moved by an account added elsewhere, a bank's next cheque number) is not met.
        // The accounts' own sub-accounts were refused when their lines were entered, so
        // nothing of this save's own is met either.
        // Counting them meets every sub-account as reading them does, in one call; they are
        // read only when there is one.
        ReadWaitingForOthers(q, [&](TIBSQL& r) {
            ReadOneRow(r, QStringLiteral("select count(*) from GLAccnt where ParentAccount in (%1)").arg(InList(part.size())),
                       values);
            const bool any = r.Fields(0).AsInteger() > 0;
            r.Close();
            if (!any)
                return;
            ExecSQLValues(r, QStringLiteral("select distinct ParentAccount from GLAccnt where ParentAccount in (%1)")
                                 .arg(InList(part.size())),
                          values);
            for (; !r.Eof(); r.Next())
                parents.insert(r.Fields(0).AsString().trimmed());
            r.Close();
        }, &FWaitingReads);
    }
    // The first line's account that has sub-accounts is named, as the clerk entered it.
    for (const QString& a : accounts)
        if (!a.isEmpty() && parents.contains(a.trimmed()))
            RefuseParentAccount(a);
}

void AccountBecomingParent(TIBSQL& q, const QString& account)
{
    if (account.isEmpty())
        return;
    // Every ledger row of the account is met (no "first"): an uncommitted one behind committed
    // ones must be waited for as well.
    ReadWaitingForOthers(q, [&](TIBSQL& r) {
        ExecSQLValues(r, QStringLiteral("select count(*) from GLHIST where GLAccount = ?"), {account});
        r.Close();
    });
}

bool TPostGL::CheckDepartment(TIBSQL& q, const QString& deptNo)
{
    if (deptNo.isEmpty())
        return false;
    if (SelectExists(q, QStringLiteral("select 1 from Department c inner join Department p on c.SubDeptID = p.DeptID "
                                       "where p.DeptNo = ?"),
                     {deptNo}))
        throw Exception(Format(ProjectResourceString::MSG_ERROR_KEY_VIOLATE_7,
                               {QStringLiteral("Department '%1'").arg(deptNo)}));
    return !SelectExists(q, QStringLiteral("select 1 from Available_Departments where DeptNo = ?"), {deptNo});
}

int TPostGL::CheckProject(TIBSQL& q, const QString& projectNo, int expectedType)
{
    if (projectNo.isEmpty())
        return 0;
    ExecSQLValues(q, QStringLiteral("select ProjectID, Suspended, Finished, TypeOfProject from Project where ProjectNo = ?"),
                  {projectNo});
    if (q.Eof()) {
        q.Close();
        return 1;
    }
    const int projectID = q.FieldByName(QStringLiteral("ProjectID")).AsInteger();
    const auto flag = [&](const char* name) {
        const TIBSQLField& f = q.FieldByName(QString::fromLatin1(name));
        return f.IsNull() ? 0 : f.AsInteger();
    };
    const int suspended = flag("Suspended"), finished = flag("Finished"), type = flag("TypeOfProject");
    q.Close();
    if ((expectedType == 0 || expectedType == 1) && expectedType != type)
        return 1;
    if (suspended == 1 || finished == 1)
        return 1;
    if (type == 0 && SelectExists(q, QStringLiteral("select 1 from Project where SubProjectID = ?"), {projectID}))
        return -1;
    return 0;
}

bool TPostGL::WarehouseExists(TIBSQL& q, const QString& name)
{
    return SelectExists(q, QStringLiteral("select 1 from WareHS where upper(Name) = upper(?)"), {name});
}

int TPostGL::GetAccountType(TIBSQL& q, const QString& account)
{
    return ReadOneInteger(q, QStringLiteral("select AccountType from GLAccnt where GLAccount = ?"), {account});
}

namespace {

// The account's own currency, null when it has none; an assertion when it does not exist.
Variant AccountCurrencyID(TIBSQL& q, const QString& account)
{
    const Variant v = SelectValue(q, QStringLiteral("select CurrencyID from GLAccnt where GLAccount = ?"), {account});
    if (!v.isValid())
        PostingAssert(QStringLiteral("Account %1 does not exist").arg(account));
    return v;
}

bool AccountCurrencyDiffers(TIBSQL& q, const QString& account, int currencyID)
{
    const Variant v = AccountCurrencyID(q, account);
    return !VarIsNull(v) && v.toInt() != currencyID && !IsHomeCurrency(q, v.toInt());
}

} // namespace

void TPostGL::CheckAccountCurrency(TIBSQL& q, const QString& itemNo, const QString& account,
                                   const QString& accountLabel, const QString& documentLabel, int currencyID)
{
    if (account.isEmpty())
        return;
    if (AccountCurrencyDiffers(q, account, currencyID))
        throw Exception(Format(ProjectResourceString::MSG_ITEMACCOUNTINCORRECT, {accountLabel, itemNo, documentLabel}));
}

void TPostGL::CheckLineAccountCurrency(TIBSQL& q, const QString& account, const QString& documentLabel, int currencyID)
{
    if (account.isEmpty())
        return;
    if (AccountCurrencyDiffers(q, account, currencyID))
        throw Exception(Format(ProjectResourceString::MSG_ACCOUNTINCORRECTCURRENCY, {account, documentLabel}));
}

void TPostGL::CheckCurrencyAccounts(TIBSQL& q, int currencyID, const std::optional<QString>& knownReceivable)
{
    const QString message = GetCurrencyDefaultAccount(q, currencyID, CheckPayableAccount, CheckReceivableAccount,
                                                      CheckSalesDiscountAccount, CheckRealizedGainLossAccount,
                                                      CheckUnrealizedGainLossAccount, knownReceivable);
    if (!message.isEmpty())
        throw Exception(message);
}

// ---- helpers of the line builders

TJurnalLineRec JournalLine(const QString& account, Currency base, Currency prime, int projectID, int deptID)
{
    TJurnalLineRec l;
    l.GLAccount = account;
    l.BaseAmount = base;
    l.PrimeAmount = prime;
    l.ProjectID = projectID;
    l.DeptID = deptID;
    return l;
}

void RequirePostingAccount(const QString& account, const QString& assertion)
{
    if (account.isEmpty())
        PostingAssert(assertion);
}

QString CannotBeEmptyText(const QString& label)
{
    return Format(QStringLiteral("%s cannot be empty"), {label});
}

Currency ItemRecordAmount(const TItemRecord& r)
{
    return r.NewQty * r.NewValue / CurrOrOne(r.UnitRatio);
}

bool IsProfitAndLossAccount(TIBSQL& q, const QString& account)
{
    return IsProfitAndLossType(
        ReadOneInteger(q, QStringLiteral("select AccountType from GLAccnt where GLAccount = ?"), {account}));
}

bool IsProfitAndLossType(int accountType) { return accountType >= 17 && accountType <= 21; }

TPostedDocument ReadPostedDocument(TIBSQL& q, const QString& sql, int documentID)
{
    ExecSQLValues(q, sql, {documentID});
    if (q.Eof()) {
        q.Close();
        throw Exception(ProjectResourceString::MSG_DATAHASDELETE);
    }
    const auto integer = [&](const char* name) {
        const TIBSQLField& f = q.FieldByName(QString::fromLatin1(name));
        return f.IsNull() ? 0 : f.AsInteger();
    };
    TPostedDocument d;
    d.GLHistID = integer("GLHistId");
    d.WarehouseID = integer("WarehouseId");
    d.RecurringID = integer("RecurringId");
    const TIBSQLField& date = q.FieldByName(QStringLiteral("DocDate"));
    if (!date.IsNull())
        d.Date = date.AsDateTime();
    d.Number = q.FieldByName(QStringLiteral("DocNo")).AsString();
    q.Close();
    return d;
}

void AppendWithdrawnItems(TIBSQL& q, const QString& sql, int documentID, TItemList& items)
{
    ExecSQLValues(q, sql, {documentID});
    const bool hasOrder = q.FindField(QStringLiteral("OrderID")) != nullptr;
    const bool hasDate = q.FindField(QStringLiteral("LineDate")) != nullptr;
    const auto integer = [&](const QString& name) {
        const TIBSQLField& f = q.FieldByName(name);
        return f.IsNull() ? 0 : f.AsInteger();
    };
    for (; !q.Eof(); q.Next()) {
        TItemRecord r;
        r.LineSeq = integer(QStringLiteral("Seq"));
        r.ItemNo = q.FieldByName(QStringLiteral("ItemNo")).AsString();
        const Currency ratio = CurrOrOne(q.FieldByName(QStringLiteral("UnitRatio")).AsCurrency());
        r.OldQty = q.FieldByName(QStringLiteral("Quantity")).AsCurrency() * ratio;
        r.UnitRatio = ratio;
        r.NewWarehouseID = integer(QStringLiteral("WarehouseId"));
        r.ItemType = integer(QStringLiteral("ItemType"));
        r.ItemHistID = integer(QStringLiteral("ItemHistID"));
        if (hasOrder)
            r.OldOrderID = integer(QStringLiteral("OrderID"));
        if (hasDate && !q.FieldByName(QStringLiteral("LineDate")).IsNull())
            r.LineDate = q.FieldByName(QStringLiteral("LineDate")).AsDateTime();
        items.push_back(r);
    }
    q.Close();
}

// ---- corrections of journals already in the ledger

Currency TJournalCorrection::Sum() const
{
    Currency sum;
    for (const TLineChange& c : Changes)
        sum += c.Amount;
    for (const TNewLine& l : NewLines)
        sum += l.Amount;
    return sum;
}

TJournalCorrector::TJournalCorrector() = default;
TJournalCorrector::~TJournalCorrector() = default;

void TJournalCorrector::Reset()
{
    FChange.reset();
    FInsert.reset();
    FQueue.reset();
    FJournalSum.reset();
}

TIBSQL& TJournalCorrector::Prepared(std::unique_ptr<TIBSQL>& slot, TIBSQL& statement, const QString& text)
{
    if (slot && (slot->Database() != statement.Database() || slot->Transaction() != statement.Transaction()))
        slot.reset();
    if (!slot) {
        slot = std::make_unique<TIBSQL>();
        slot->SetDatabase(statement.Database());
        slot->SetTransaction(statement.Transaction());
        slot->SetSQLText(text);
    }
    slot->Close();
    return *slot;
}

void TJournalCorrector::Post(TIBSQL& statement, const TJournalCorrection& correction)
{
    if (correction.GLHistID <= 0 && !correction.Empty())
        throw EAssertionFailed(QStringLiteral("Journal correction without a journal"));
    // The balance rule first: nothing is written of a correction that would leave its journal
    // out of balance. A correction adds up to zero, except where the journal was already out
    // of balance before it (converted data): one that brings such a journal back to zero is
    // taken, so the recalculation of that item is not refused on every pass.
    const Currency sum = correction.Sum();
    if (sum != Currency()) {
        TIBSQL& q = Prepared(FJournalSum, statement,
                             QStringLiteral("select coalesce(sum(BaseAmount), 0) from GLHist where GLHistID = ?"));
        q.Params(0).SetAsInteger(correction.GLHistID);
        q.ExecQuery();
        const Currency held = q.Fields(0).AsCurrency();
        q.Close();
        if (held + sum != Currency())
            throw Exception(ProjectResourceString::MSG_ERROR_DE);
    }
    const auto nullable = [](int id) { return id == -1 ? QVariant() : QVariant(id); };
    for (const TJournalCorrection::TNewLine& l : correction.NewLines) {
        TIBSQL& q = l.ThroughBalanceTemp
                        ? Prepared(FQueue, statement,
                                   QStringLiteral("insert into GLBalanceTemp (GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, "
                                                  "PREVYEAR, PREVPERIOD, NEWBASEAMOUNT, NEWPRIMEAMOUNT, OLDBASEAMOUNT, "
                                                  "OLDPRIMEAMOUNT, SOURCE, TRANSTYPE, TRANSDESCRIPTION, TRANSDATE, INVOICEID, "
                                                  "USERID, DEPTID, PROJECTID) select GLHistID, ?, ?, GLYear, GLPeriod, GLYear, "
                                                  "GLPeriod, ?, ?, 0, 0, Source, TransType, TransDescription, TransDate, "
                                                  "InvoiceID, null, ?, ? from GLHist where GLHistID = ? and Seq = 0"))
                        : Prepared(FInsert, statement,
                                   QStringLiteral("insert into GLHist (GLHistID, Seq, GLAccount, GLYear, GLPeriod, Source, "
                                                  "TransType, TransDate, TransDescription, InvoiceID, PersonID, FAssetID, "
                                                  "BaseAmount, PrimeAmount, DeptID, ProjectID) select GLHistID, ?, ?, GLYear, "
                                                  "GLPeriod, Source, TransType, TransDate, TransDescription, InvoiceID, "
                                                  "PersonID, FAssetID, ?, ?, ?, ? from GLHist where GLHistID = ? and Seq = 0"));
        q.Params(0).SetAsInteger(l.Seq);
        q.Params(1).SetAsString(l.GLAccount);
        q.Params(2).SetAsCurrency(l.Amount);
        q.Params(3).SetAsCurrency(l.Amount);
        q.Params(4).SetAsVariant(nullable(l.DeptID));
        q.Params(5).SetAsVariant(nullable(l.ProjectID));
        q.Params(6).SetAsInteger(correction.GLHistID);
        q.ExecQuery();
        const int rows = q.RowsAffected();
        q.Close();
        if (rows != 1)
            throw Exception(Format(QStringLiteral("Journal %d has no first line to take a new line's header from"),
                                   {correction.GLHistID}));
    }
    for (const TJournalCorrection::TLineChange& c : correction.Changes) {
        if (c.Amount == Currency())
            continue;
        TIBSQL& q = Prepared(FChange, statement,
                             QStringLiteral("update GLHist set BaseAmount = BaseAmount + ?, PrimeAmount = PrimeAmount + ? "
                                            "where GLHistID = ? and Seq = ?"));
        q.Params(0).SetAsCurrency(c.Amount);
        q.Params(1).SetAsCurrency(c.Amount);
        q.Params(2).SetAsInteger(correction.GLHistID);
        q.Params(3).SetAsInteger(c.Seq);
        q.ExecQuery();
        const int rows = q.RowsAffected();
        q.Close();
        if (rows != 1)
            throw Exception(Format(QStringLiteral("Journal %d has no line %d to correct"), {correction.GLHistID, c.Seq}));
    }
}
