/*
 * Brackets the copying of documents from an old company file into a new one at a cut-off date, and
 * holds the helpers the copying steps share. TPrepareImport readies the new file and fixes the
 * view of the old one; TAfterCutOff puts back the flags and period columns that were changed for
 * the run and carries links and numbering over. A TImportTx step opens a source query, hands its
 * rows to ImportRows and ends in Finish. The steps share two query objects of Context, OldSQL and
 * NewSQL, so a result is read into memory or closed before the same object runs another statement.
 */
#include "transfer/CutOffSteps.h"
#include "core/ActivityNumber.h"
#include "core/UtilityQuery.h"
#include "transfer/CutOffContext.h"
#include "transfer/CutOffText.h"
#include "rtl/Format.h"
#include "rtl/ResString.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/SysUtils.h"
#include <memory>
#include <vector>

namespace {

// The eight period-lock columns of the company row, in the order they are read and written.
const char* const CutOffPeriodColumns = "WPeriodFromPP, WPeriodFromYYYY, WPeriodToPP, WPeriodToYYYY, "
                                        "EPeriodFromPP, EPeriodFromYYYY, EPeriodToPP, EPeriodToYYYY";

// Keeps a null apart from zero, so that an empty period column of the old company row arrives
// empty in the new one and not as period 0.
QVariant CutOffFieldValue(TIBSQL& q, int index)
{
    const TIBSQLField& f = q.Fields(index);
    return f.IsNull() ? QVariant() : QVariant(f.AsInteger());
}

// Positions count from 1, so position 5 is flags[4]. The string must already be that long:
// SetCompanyFlags pads it to 11 first and tests the length before it asks for position 27.
QString CutOffSetFlag(QString flags, int position)
{
    flags[position - 1] = QLatin1Char('1');
    return flags;
}

} // namespace

// Guarantees at least 11 characters, which lets callers index positions 5 and 11 without a test.
// "101" becomes "10100000000", an empty text becomes eleven zeros, and a longer text comes back
// unchanged.
QString PadCutOffFlags(const QString& flags)
{
    return flags.size() < 11 ? flags + QString(11 - flags.size(), QLatin1Char('0')) : flags;
}

// ---------------------------------------------------------------- TImportCutoff

QString TImportCutoff::MakeCutOffNumber(const QString& table, const QString& numberField, int& counter,
                                        const QString& extraCondition, const QString& secondField)
{
    // A number is free only when neither file holds it: the documents of the old file still to
    // be copied keep their own numbers, and one of them may already be of the series (a file cut
    // before at the same date, or a number typed in by hand).
    TIBSQL old;
    // The old file is searched through a query of its own, on the same transaction, because OldSQL
    // may be the open source cursor that ImportRows is still reading.
    old.SetDatabase(&Context->OldDatabase());
    old.SetTransaction(&Context->OldTransaction());
    // The extra condition is pasted in as text, so it has to start with "and" or be empty. The
    // brackets round the two-field test keep that condition applying to both fields and not just
    // to the second.
    const QString sql = secondField.isEmpty()
                            ? QStringLiteral("select %1 from %2 where %1 = ? %3").arg(numberField, table, extraCondition)
                            : QStringLiteral("select %1, %2 from %3 where (%1 = ? or %2 = ?) %4").arg(numberField, secondField, table, extraCondition);
    // The candidate is bound once for each field searched. Closing the query here leaves NewSQL
    // free for the caller, who must have no result of his own open on it.
    const auto taken = [&](TIBSQL& q, const QString& candidate) {
        const bool found = SelectExists(q, sql, secondField.isEmpty() ? QVariantList{candidate} : QVariantList{candidate, candidate});
        q.Close();
        return found;
    };
    const QString date = Context->GetCutOffDate().toString(QStringLiteral("ddMMyyyy"));
    // The counter belongs to the caller and moves on before each try, so a run of calls goes on
    // where the last one stopped. From 0 and a date of 31 December 2023 the first try is
    // CutOff/31122023/0001; if either file holds it, 0002 follows. Four digits are a minimum
    // width, so 10000 is written in full. Nothing is reserved: until the number is stored, a call
    // that starts from the same counter finds it again.
    for (;;) {
        ++counter;
        const QString candidate = QStringLiteral("CutOff/%1/%2").arg(date).arg(counter, 4, 10, QLatin1Char('0'));
        if (!taken(Context->NewSQL(), candidate) && !taken(old, candidate))
            return candidate;
    }
}

// Builds the person part from the old file: number "C01" and name "Shop" give "C01 Shop", one of
// them alone stands by itself, and a person with no row is shown by the bare id.
QString TImportCutoff::UnnumberedName(const QDate& date, int personId, const QString& bank)
{
    TIBSQL old;
    old.SetDatabase(&Context->OldDatabase());
    old.SetTransaction(&Context->OldTransaction());
    ExecSQLValues(old, QStringLiteral("select coalesce(PersonNo, ''), coalesce(Name, '') from PersonData where Id = ?"), {personId});
    QString person = old.Eof() ? QString::number(personId) : old.Fields(0).AsString().trimmed();
    if (!old.Eof()) {
        const QString name = old.Fields(1).AsString().trimmed();
        if (person.isEmpty())
            person = name;
        else if (!name.isEmpty())
            person += QStringLiteral(" ") + name;
    }
    old.Close();
    return Format(CutOffText::STR_UNNUMBERED.Text(), {date.toString(QStringLiteral("dd/MM/yyyy")), person, bank});
}

// Without a Context the text is dropped silently; the same holds for LogWarning.
void TImportCutoff::LogError(const QString& text)
{
    if (Context)
        Context->ErrorLog().Errors << text;
}

void TImportCutoff::LogWarning(const QString& text)
{
    if (Context)
        Context->ErrorLog().Warnings << text;
}

// Runs one document's writes under a savepoint and returns an empty text on success or the reason
// for the refusal. The write must not commit or restart the new file's transaction, since the
// savepoint would end with it and could be neither released nor rolled back to.
QString TImportCutoff::TryDocument(const std::function<void()>& write)
{
    TIBSQL& q = Context->NewSQL();
    ExecSQLValues(q, QStringLiteral("savepoint CUTOFF_DOCUMENT"));
    q.Close();
    try {
        write();
    } catch (const std::exception& e) {
        // NewSQL is shared with the write that has just failed and may still be open from it, so
        // it is closed before it can run the rollback.
        q.Close();
        // Undoes this document alone; what earlier documents wrote in the same transaction stays.
        ExecSQLValues(q, QStringLiteral("rollback to savepoint CUTOFF_DOCUMENT"));
        q.Close();
        const QString message = QString::fromUtf8(e.what());
        // An empty text means success to the caller, so an exception without a message has to
        // return something else.
        return message.isEmpty() ? QStringLiteral("?") : message;
    }
    ExecSQLValues(q, QStringLiteral("release savepoint CUTOFF_DOCUMENT only"));
    q.Close();
    return QString();
}

// Turns a refusal into one line of the error log and returns false, which lets a step go on to its
// next document after one has failed.
bool TImportCutoff::WriteDocument(const TResString& kind, const QString& number, const std::function<void()>& write)
{
    const QString refusal = TryDocument(write);
    if (refusal.isEmpty())
        return true;
    LogError(Format(CutOffText::STR_LOG_LINE.Text(), {kind.Text(), number, refusal}));
    return false;
}

// ---------------------------------------------------------------- TImportTx

void TImportTx::Execute()
{
    // An empty statement from GetSourceSQL means the step has nothing to do, and a query without
    // rows ends it as well; in both cases neither ImportRows nor Finish runs.
    QString sql;
    QVariantList values;
    GetSourceSQL(sql, values);
    if (sql.isEmpty())
        return;
    TIBSQL& source = Context->OldSQL();
    ExecSQLValues(source, sql, values);
    if (source.Eof()) {
        source.Close();
        return;
    }
    // ImportRows gets the cursor open and standing on the first row. The cursor is OldSQL itself,
    // so running another statement on OldSQL inside ImportRows would lose the rows still to be
    // read.
    const bool changed = ImportRows(source);
    source.Close();
    Finish(changed);
}

// The rebuild comes before the commit, so the histories are brought up to date before the step is
// closed off. When CommitEachStep is off, this method leaves the transaction open for the steps
// after it.
void TImportTx::Finish(bool changed)
{
    if (!changed)
        return;
    if (RebuildAfter())
        Context->RebuildNewHistories();
    if (Context->CommitEachStep)
        TReffCutOff::CommitAndRestart(Context->NewTransaction());
}

// Reports progress once for ten calls. From a counter of 0, ten calls bring it to 10, the eleventh
// reports and leaves it at 1, and the next report comes with the twenty-first.
void TImportTx::CountProgress(int& ticks, int& counter)
{
    if (counter > 9) {
        ++ticks;
        counter = 0;
        Context->StepProgress();
    }
    ++counter;
}

// Takes the lowest-numbered account of the currency that is no other account's parent, and tries
// the second currency only when the first has none. The result is empty when neither has one.
QString TImportTx::FindCurrencyAccount(int currencyId, int secondCurrencyId)
{
    TIBSQL& q = Context->NewSQL();
    QString account;
    for (int currency : {currencyId, secondCurrencyId}) {
        ExecSQLValues(q, QStringLiteral("select first 1 a.GLAccount from GLAccnt a where a.AccountType = 7 and a.CurrencyId = ? and not exists("
                                        "select 1 from GLAccnt c where c.ParentAccount = a.GLAccount) order by a.GLAccount"),
                      {currency});
        if (!q.Eof())
            account = q.Fields(0).AsString().trimmed();
        q.Close();
        // When both currencies are the same the first pass already ends here, which saves running
        // the same query twice.
        if (!account.isEmpty() || currency == secondCurrencyId)
            break;
    }
    return account;
}

// Never returns zero: a missing currency, a null and a zero rate all give 1. The rates it reads
// are those of the new file, which CopyExchangeRates may have replaced.
Currency TImportTx::GetExchangeRate(int currencyId)
{
    TIBSQL& q = Context->NewSQL();
    ExecSQLValues(q, QStringLiteral("select ExchangeRate from Currency where CurrencyId = ?"), {currencyId});
    const Currency rate = q.Eof() || q.Fields(0).IsNull() || q.Fields(0).AsCurrency().Raw() == 0 ? Currency(1) : q.Fields(0).AsCurrency();
    q.Close();
    return rate;
}

// What the list holds is person ids as text, each once, however many documents name the person. A
// step that was given no list skips this.
void TImportInvoice::RememberInvoice(int personId)
{
    if (!InvoiceList)
        return;
    const QString id = QString::number(personId);
    if (!InvoiceList->contains(id))
        *InvoiceList << id;
}

// Works from InvoiceList and not from a source query, so it replaces the usual Execute. OldSQL is
// passed only because ImportRows asks for a query; no statement is run on it here.
void TImportRecalcOwing::Execute()
{
    if (!InvoiceList || InvoiceList->isEmpty())
        return;
    TIBSQL& none = Context->OldSQL();
    Finish(ImportRows(none));
}

// Tests before it counts: after 500 counted calls the next one commits and leaves the counter at
// 1. The retaining commit keeps the transaction going, so a step can call this between rows. With
// count false a call can still commit but adds nothing.
void TImportTx::CommitEvery(int& counter, bool count)
{
    if (counter >= 500) {
        if (Context->CommitEachStep)
            Context->CommitRetaining(Context->NewTransaction());
        counter = 0;
    }
    if (count)
        ++counter;
}

// ---------------------------------------------------------------- TPrepareImport

void TPrepareImport::Execute()
{
    // The order matters. The old file's rebuild has to precede CopyBudgets, which reads GLActual.
    Context->RebuildOldHistories();
    // The rebuild folds the old file's queued changes into its period actuals as well.
    Context->RebuildNewHistories();
    CopyBudgets();
    SetCompanyFlags();
    CopyExchangeRates();
    // From here on the run reads the old file as it stands now, whatever another attachment
    // posts meanwhile.
    TReffCutOff::StartSnapshot(Context->OldTransaction());
    // Budgets, flags and rates are committed here whatever CommitEachStep says, so the copying
    // starts on a fresh transaction. LockOldCompany has to come after the snapshot is started,
    // because a row lock lasts only as long as the transaction that took it.
    TReffCutOff::CommitAndRestart(Context->NewTransaction());
    LockOldCompany();
}

// Carries thirteen amounts for each account and year, the opening one and twelve numbered ones. An
// old row whose amounts are all null or zero is not selected, so the new file's row for that
// account and year, if there is one, keeps what it has.
void TPrepareImport::CopyBudgets()
{
    QString budgetColumns = QStringLiteral("BUDGETAMOUNTOPBAL");
    for (int i = 1; i <= 12; ++i)
        budgetColumns += QStringLiteral(", BUDGETAMOUNT%1").arg(i);
    const QStringList columns = budgetColumns.split(QStringLiteral(", "));
    QStringList anyNonZero;
    for (const QString& c : columns)
        anyNonZero << QStringLiteral("coalesce(%1, 0) <> 0").arg(c);
    TIBSQL& src = Context->OldSQL();
    ExecSQLValues(src, QStringLiteral("select GLAccount, GLYear, %1 from GLActual where %2 order by GLAccount, GLYear")
                           .arg(budgetColumns, anyNonZero.join(QStringLiteral(" or "))));
    struct Budget { QString account; int year; std::vector<QVariant> amounts; };
    std::vector<Budget> budgets;
    for (; !src.Eof(); src.Next()) {
        Budget b{src.Fields(0).AsString(), src.Fields(1).AsInteger(), {}};
        // The first two fields are the account and the year, hence the offset of 2. Amounts travel
        // as text, and a null stays null.
        for (int i = 0; i < columns.size(); ++i) {
            const TIBSQLField& f = src.Fields(2 + i);
            b.amounts.push_back(f.IsNull() ? QVariant() : QVariant(f.AsString()));
        }
        budgets.push_back(std::move(b));
    }
    src.Close();
    TIBSQL& dst = Context->NewSQL();
    QStringList sets, marks;
    for (const QString& c : columns) {
        sets << c + QStringLiteral(" = ?");
        marks << QStringLiteral("?");
    }
    // The order of the values has to follow the question marks. The update takes the thirteen
    // amounts and then account and year; the insert takes account and year first, which is why the
    // year is prepended before the account.
    for (const Budget& b : budgets) {
        QVariantList values(b.amounts.begin(), b.amounts.end());
        const bool present = SelectExists(dst, QStringLiteral("select GLAccount from GLActual where GLAccount = ? and GLYear = ?"),
                                          {b.account, b.year});
        dst.Close();
        if (present) {
            values << b.account << b.year;
            ExecSQLValues(dst, QStringLiteral("update GLActual set %1 where GLAccount = ? and GLYear = ?").arg(sets.join(QStringLiteral(", "))),
                          values);
        } else {
            values.prepend(b.year);
            values.prepend(b.account);
            ExecSQLValues(dst, QStringLiteral("insert into GLActual (GLAccount, GLYear, ActualBudget, %1) values (?, ?, 'A', %2)")
                                   .arg(budgetColumns, marks.join(QStringLiteral(", "))),
                          values);
        }
        dst.Close();
    }
}

// Switches on positions 5 and 11, and 27 where the text reaches that far: "1" is padded and
// becomes "10001000001". RestoreCompanyFlags later brings the old file's values back, so the two
// methods must keep to the same positions.
void TPrepareImport::SetCompanyFlags()
{
    TIBSQL& q = Context->NewSQL();
    QString flags = PadCutOffFlags(SelectText(q, QStringLiteral("select Reserved1 from Company")));
    flags = CutOffSetFlag(CutOffSetFlag(flags, 5), 11);
    if (flags.size() >= 27)
        flags = CutOffSetFlag(flags, 27);
    // The eight period columns are emptied for the run; CopyCompanyPeriods fills them again from
    // the old file at the end.
    ExecSQLValues(q, QStringLiteral("update Company set Reserved1 = ?, Reserved3 = ?, WPeriodFromPP = Null, WPERIODFROMYYYY = Null, "
                                    "WPeriodToPP = Null, WPERIODTOYYYY = Null, EPeriodFromPP = Null, EPERIODFROMYYYY = Null, "
                                    "EPeriodToPP = Null, EPERIODTOYYYY = Null"),
                  {flags, Context->CostMethodText()});
    q.Close();
}

void TPrepareImport::CopyExchangeRates()
{
    // The journal date must equal this date exactly. Where a currency has several matching
    // vouchers, the one with the highest JVId gives the rate.
    const QDate rateDate = PeriodEndOnOrBefore(Context->GetCutOffDate());
    TIBSQL& src = Context->OldSQL();
    ExecSQLValues(src, QStringLiteral("select c.CurrencyId, (select first 1 d.Rate from GLAccnt g inner join JVDet d on g.GLAccount = d.GLAccount "
                                      "and g.CurrencyId = c.CurrencyId inner join JV j on d.JVId = j.JVId and j.TransDate = ? "
                                      "and j.Source = 'PE' and j.TransType = 'UGL' order by j.JVId desc) Rate from Currency c"),
                  {rateDate});
    std::vector<std::pair<int, QString>> rates;
    for (; !src.Eof(); src.Next()) {
        const int currency = src.Fields(0).AsInteger();
        const TIBSQLField& rate = src.Fields(1);
        // The home currency is left out, and a currency with no rate or a zero rate keeps the one
        // the new file has.
        if (currency != Context->HomeCurrencyId && !rate.IsNull() && rate.AsCurrency() != Currency())
            rates.emplace_back(currency, rate.AsString());
    }
    src.Close();
    for (const auto& [currency, rate] : rates) {
        ExecSQLValues(Context->NewSQL(), QStringLiteral("update Currency set ExchangeRate = ? where CurrencyId = ?"), {rate, currency});
        Context->NewSQL().Close();
    }
}

// Sets a column to its own value, so no data changes. Outside a transaction nothing would hold the
// lock, and the method does nothing.
void TPrepareImport::LockOldCompany()
{
    if (!Context->OldTransaction().InTransaction())
        return;
    // The row lock of this update stays with the old file's transaction for the whole run.
    ExecSQLValues(Context->OldSQL(), QStringLiteral("update Company set CompanyNo = CompanyNo"));
    Context->OldSQL().Close();
}

// ---------------------------------------------------------------- TSuspendedImport

void TSuspendedImport::Execute()
{
    // Each pair is tied together by position: the columns read are bound in that order to the
    // question marks of the update, with the key last. Where the flag can only be 1 it is written
    // into the update and the key alone is read. A new entry has to keep this order.
    struct Flag { const char* read; const char* write; };
    static const Flag flags[] = {
        {"select Id from PersonData where Suspended = 1", "update PersonData set Suspended = 1 where Id = ?"},
        {"select Suspended, ForceSN, DeliverNoStockSN, ItemNo from Item where Suspended = 1 or ForceSN = 1 or DeliverNoStockSN = 0",
         "update Item set Suspended = ?, ForceSN = ?, DeliverNoStockSN = ? where ItemNo = ?"},
        {"select DeptId from Department where Suspended = 1", "update Department set Suspended = 1 where DeptId = ?"},
        {"select Suspended, Finished, ProjectId from Project where Suspended = 1 or Finished = 1",
         "update Project set Suspended = ?, Finished = ? where ProjectId = ?"},
        {"select Id from ProjectCost where Suspended = 1", "update ProjectCost set Suspended = 1 where Id = ?"},
        {"select GLAccount from GLAccnt where Suspended = 1", "update GLAccnt set Suspended = 1 where GLAccount = ?"},
        {"select WarehouseId from WareHs where Suspended = 1", "update WareHs set Suspended = 1 where WarehouseId = ?"},
        {"select SalesmanId from Salesman where Suspended = 1", "update Salesman set Suspended = 1 where SalesmanId = ?"},
        {"select ExpenseId from ProdExpense where Suspended = 1", "update ProdExpense set Suspended = 1 where ExpenseId = ?"},
    };
    TIBSQL& src = Context->OldSQL();
    TIBSQL& dst = Context->NewSQL();
    for (const Flag& flag : flags) {
        std::vector<QVariantList> rows;
        for (ExecSQLValues(src, QString::fromLatin1(flag.read)); !src.Eof(); src.Next()) {
            QVariantList row;
            for (int i = 0; i < src.FieldCount(); ++i) {
                const TIBSQLField& f = src.Fields(i);
                // A row can be picked for one flag while another is null, and the null is then
                // written as 0: an item with Suspended null and ForceSN 1 passes 0 and 1.
                row << (f.IsNull() ? QVariant(0) : QVariant(f.AsString().trimmed()));
            }
            rows.push_back(std::move(row));
        }
        src.Close();
        // These are updates only, so a record the new file does not have is passed over without an
        // error.
        for (const QVariantList& row : rows) {
            ExecSQLValues(dst, QString::fromLatin1(flag.write), row);
            dst.Close();
        }
    }
    TReffCutOff::CommitAndRestart(Context->NewTransaction());
}

// ---------------------------------------------------------------- TAfterCutOff

void TAfterCutOff::Execute()
{
    // The five parts share one transaction, committed at the end. ResetUnusedProjects looks at the
    // Finished flag in the new file, so that flag must have been carried over by then, as
    // TSuspendedImport does.
    RelinkRMAInvoices();
    Context->StepProgress();
    ResetUnusedProjects();
    Context->StepProgress();
    RestoreCompanyFlags();
    Context->StepProgress();
    CopyCompanyPeriods();
    Context->StepProgress();
    CopyNextNumbers();
    Context->StepProgress();
    TReffCutOff::CommitAndRestart(Context->NewTransaction());
}

// Ids differ between the two files, so the link is found through numbers: the case's RMANo leads
// to the invoice number in the old file, and that to the invoice's id in the new one. A case whose
// invoice is missing on either side is left as it is.
void TAfterCutOff::RelinkRMAInvoices()
{
    TIBSQL& dst = Context->NewSQL();
    std::vector<std::pair<int, QString>> cases;
    // The cases are read into memory first because the loop below uses the same query for its
    // lookups and updates.
    for (ExecSQLValues(dst, QStringLiteral("select RMAId, RMANo from RMA")); !dst.Eof(); dst.Next())
        cases.emplace_back(dst.Fields(0).AsInteger(), dst.Fields(1).AsString());
    dst.Close();
    TIBSQL& src = Context->OldSQL();
    for (const auto& [id, number] : cases) {
        const QString invoiceNo = SelectText(src, QStringLiteral("select a.InvoiceNo from RMA r left outer join ARInv a on r.InvoiceId = a.ARInvoiceId "
                                                                 "where r.RMANo = ?"),
                                             {number});
        if (invoiceNo.isEmpty())
            continue;
        const int invoice = SelectInteger(dst, QStringLiteral("select ARInvoiceId from ARInv where InvoiceNo = ?"), {invoiceNo});
        if (invoice > 0) {
            ExecSQLValues(dst, QStringLiteral("update RMA set InvoiceId = ? where RMAId = ?"), {invoice, id});
            dst.Close();
        }
    }
}

// Only a finished project of type 1 changes, and only if none of the four tables has a row for it;
// one payment, job or budget row is enough to keep the type.
void TAfterCutOff::ResetUnusedProjects()
{
    ExecSQLValues(Context->NewSQL(), QStringLiteral(
        "update Project p set TypeOfProject = 0 where Finished = 1 and TypeOfProject = 1 and "
        "not exists(select Id from ProjectPayment where Id = p.ProjectId) and not exists(select Id from ProjectJob where ProjectId = p.ProjectId) and "
        "not exists(select Id from ProjectBudgetItem where Id = p.ProjectId) and not exists(select Id from ProjectBudgetCost where Id = p.ProjectId)"));
    Context->NewSQL().Close();
}

// Indexes count from 0 here, so 10, 4 and 26 are positions 11, 5 and 27. Both texts are padded,
// which makes the first two valid; the last needs both to be long enough. The other positions keep
// the new file's values.
void TAfterCutOff::RestoreCompanyFlags()
{
    const QString oldFlags = PadCutOffFlags(SelectText(Context->OldSQL(), QStringLiteral("select Reserved1 from Company")));
    QString flags = PadCutOffFlags(SelectText(Context->NewSQL(), QStringLiteral("select Reserved1 from Company")));
    flags[10] = oldFlags[10];
    flags[4] = oldFlags[4];
    if (flags.size() >= 27 && oldFlags.size() >= 27)
        flags[26] = oldFlags[26];
    ExecSQLValues(Context->NewSQL(), QStringLiteral("update Company set Reserved1 = ?"), {flags});
    Context->NewSQL().Close();
}

// One constant supplies the columns of both the select and the update, so value i always meets
// column i. Without a company row in the old file nothing is written.
void TAfterCutOff::CopyCompanyPeriods()
{
    TIBSQL& src = Context->OldSQL();
    ExecSQLValues(src, QStringLiteral("select %1 from Company").arg(QLatin1String(CutOffPeriodColumns)));
    QVariantList values;
    if (!src.Eof())
        for (int i = 0; i < 8; ++i)
            values << CutOffFieldValue(src, i);
    src.Close();
    if (values.isEmpty())
        return;
    QStringList sets;
    for (const QString& c : QString::fromLatin1(CutOffPeriodColumns).split(QStringLiteral(", ")))
        sets << c + QStringLiteral(" = ?");
    ExecSQLValues(Context->NewSQL(), QStringLiteral("update Company set %1").arg(sets.join(QStringLiteral(", "))), values);
    Context->NewSQL().Close();
}

void TAfterCutOff::CopyNextNumbers()
{
    TIBSQL& src = Context->OldSQL();
    std::vector<std::pair<int, QVariant>> numbers;
    for (ExecSQLValues(src, QStringLiteral("select ModuleId, NextNumber from NextInvoiceNumber")); !src.Eof(); src.Next())
        numbers.emplace_back(src.Fields(0).AsInteger(), src.Fields(1).IsNull() ? QVariant() : QVariant(src.Fields(1).AsString()));
    src.Close();
    // The new file continues the old file's numbering exactly: a module the old file numbers
    // goes on from there, one it never numbered starts afresh as in a new company.
    QVariantList modules;
    QStringList marks;
    for (const auto& [module, number] : numbers) {
        modules << module;
        marks << QStringLiteral("?");
    }
    // An empty list inside "not in ()" is not valid SQL, so an old file without any numbering gets
    // a plain delete that clears the table.
    ExecSQLValues(Context->NewSQL(), modules.isEmpty() ? QStringLiteral("delete from NextInvoiceNumber")
                                                       : QStringLiteral("delete from NextInvoiceNumber where ModuleId not in (%1)").arg(marks.join(QStringLiteral(", "))),
                  modules);
    Context->NewSQL().Close();
    for (const auto& [module, number] : numbers) {
        // The match is on ModuleId alone, so a module already present has its number replaced and
        // gets no second row.
        ExecSQLValues(Context->NewSQL(), QStringLiteral("update or insert into NextInvoiceNumber (ModuleId, NextNumber) values (?, ?) matching (ModuleId)"),
                      {module, number});
        Context->NewSQL().Close();
    }
}

// ---------------------------------------------------------------- TUpdateJVSIPINo

void TUpdateJVSIPINo::Execute()
{
    // For each of the five kinds, finds the first free cut-off number and stores it as the next to
    // be given. The extra condition narrows which rows count as holding a number: an ARInv row
    // with DeliveryOrder other than 0 does not block one.
    struct Kind { std::unique_ptr<TActivityNumber> numbering; const char* table; const char* field; const char* extra; };
    Kind kinds[] = {
        {std::make_unique<TActivityNumber_JournalVoucher>(), "JV", "JVNumber", ""},
        {std::make_unique<TActivityNumber_SalesInvoice>(), "ARInv", "InvoiceNo", "and DeliveryOrder = 0"},
        {std::make_unique<TActivityNumber_PurchaseInvoice>(), "APInv", "SequenceNo", "and Posted = 1"},
        {std::make_unique<TActivityNumber_VendorPayment>(), "APCheq", "SequenceNo", ""},
        {std::make_unique<TActivityNumber_CustomerReceipt>(), "ARPmt", "SequenceNo", ""},
    };
    for (Kind& kind : kinds) {
        // The counter starts again for each kind, so the series are independent and several kinds
        // may all begin at 0001.
        int counter = 0;
        const QString number = MakeCutOffNumber(QString::fromLatin1(kind.table), QString::fromLatin1(kind.field), counter,
                                                QString::fromLatin1(kind.extra));
        kind.numbering->StoreNextNumber(&Context->NewSQL(), number);
        Context->NewSQL().Close();
    }
    // The modules that number the balance documents read the series in transactions of their own.
    TReffCutOff::CommitAndRestart(Context->NewTransaction());
}
