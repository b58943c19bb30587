/*
 * Brings the balances of a new ledger into line with an old one at the cut-off date. Each importer
 * here reads a figure from the old file, subtracts what the new file already shows for the same
 * account, owner or person, and posts only the difference as an opening balance. The source rows
 * are read into a vector and the cursor is closed before anything is written. A record that fails
 * to save is logged and the loop moves on to the next. The importers share the two SQL objects,
 * the transaction and the progress counter of Context, so each result is read and closed before
 * the same object runs its next statement.
 */
#include "transfer/CutOffBalances.h"
#include "core/ExactAmount.h"
#include "core/UtilityDefAccount.h"
#include "core/UtilityItem.h"
#include "core/UtilityQuery.h"
#include "transfer/CutOffContext.h"
#include "transfer/CutOffText.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "ledger/GLAccountDM.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "setup/OBDeptProjectDM.h"
#include "setup/PersonDM.h"
#include <memory>
#include <vector>

namespace {

// "%s '%s': %s" of the run's log.
QString BalanceLogLine(const QString& kind, const QString& name, const QString& message)
{
    return Format(CutOffText::STR_LOG_LINE.Text(), {kind, name, message});
}

// A null amount counts as zero, so a person without a balance row or a currency without a rate can
// be compared like the others.
Currency BalanceField(TIBSQL& q, int index)
{
    return q.Fields(index).IsNull() ? Currency() : q.Fields(index).AsCurrency();
}

// A leaf of the chart: no account has it as its parent.
const char* const BalanceLeafCondition = "not exists(select 1 from GLAccnt c where c.ParentAccount = g.GLAccount)";

} // namespace

// ---------------------------------------------------------------- TImport_BSPL

void TImport_BSPL::Execute()
{
    const QDate date = Context->GetCutOffDate();
    // Decides when the period-end rates are loaded. 28 February counts as month end in 2023 but
    // not in 2024, where the month has 29 days.
    const bool atMonthEnd = date.day() == date.daysInMonth();
    // At month end the period-end rates are set before the opening balances are saved, and the
    // loop below derives no rates of its own. On other days they are loaded last.
    if (atMonthEnd)
        LoadPeriodEndRates();
    TIBSQL& src = Context->OldSQL();
    TIBSQL& dst = Context->NewSQL();
    bool written = false;

    // Profit and loss: the year to the date.
    struct Row { QString account; int type; int currency; Currency prime; Currency base; };
    // Profit and loss is compared from 1 January to the cut-off, both days included. A cut-off of
    // 15 August 2023 sums 1 January 2023 to 15 August 2023.
    const QDate yearStart(date.year(), 1, 1);
    const QString yearSum = QStringLiteral("select coalesce(sum(h.PrimeAmount), 0), coalesce(sum(h.BaseAmount), 0) from GLHist h "
                                           "where h.GLAccount = ? and h.TransDate between ? and ?");
    std::vector<Row> rows;
    // The placeholders are filled in the order they stand in the text, so the date pair is passed
    // twice: once for the prime sum and once for the base sum.
    ExecSQLValues(src, QStringLiteral("select g.GLAccount, g.AccountType, coalesce(g.CurrencyId, 0), (select coalesce(sum(h.PrimeAmount), 0) "
                                      "from GLHist h where h.GLAccount = g.GLAccount and h.TransDate between ? and ?), (select "
                                      "coalesce(sum(h.BaseAmount), 0) from GLHist h where h.GLAccount = g.GLAccount and h.TransDate between ? and ?) "
                                      "from GLAccnt g where %1 and g.AccountType in (17, 18, 19, 20, 21) order by g.AccountType, g.GLAccount")
                               .arg(QLatin1String(BalanceLeafCondition)),
                  {yearStart, date, yearStart, date});
    for (; !src.Eof(); src.Next())
        rows.push_back({src.Fields(0).AsString().trimmed(), src.Fields(1).AsInteger(), src.Fields(2).AsInteger(), BalanceField(src, 3),
                        BalanceField(src, 4)});
    src.Close();
    for (const Row& r : rows) {
        ExecSQLValues(dst, yearSum, {r.account, yearStart, date});
        // Only the base amounts are compared here, even for an account with a currency. An old
        // total of 1,000 against 400 in the new file leaves 600 to post.
        const Currency difference = r.base - BalanceField(dst, 1);
        dst.Close();
        if (difference != Currency()) {
            SetAccountOpeningBalance(r.account, r.type, difference);
            written = true;
        }
        // Progress moves for each account read, whether or not it had a difference.
        Context->StepProgress();
    }

    // Balance sheet at the date; receivable, payable and the opening-balance equity aside.
    const QString equity = GetOpeningBalanceEquity(dst);
    dst.Close();
    rows.clear();
    // Balance sheet accounts carry over from year to year, so their sums have an upper date only,
    // unlike the yearly sums above.
    const QString balanceSum = QStringLiteral("select coalesce(sum(h.PrimeAmount), 0), coalesce(sum(h.BaseAmount), 0) from GLHist h "
                                              "where h.GLAccount = ? and h.TransDate <= ?");
    // The two dates belong to the subqueries and the equity account to the where clause; the value
    // list has to keep that order.
    ExecSQLValues(src, QStringLiteral("select g.GLAccount, g.AccountType, coalesce(g.CurrencyId, 0), (select coalesce(sum(h.PrimeAmount), 0) "
                                      "from GLHist h where h.GLAccount = g.GLAccount and h.TransDate <= ?), (select coalesce(sum(h.BaseAmount), 0) "
                                      "from GLHist h where h.GLAccount = g.GLAccount and h.TransDate <= ?) from GLAccnt g where g.GLAccount <> ? "
                                      "and %1 and g.AccountType in (6, 7, 9, 10, 11, 12, 14, 15, 16) order by g.AccountType, g.GLAccount")
                               .arg(QLatin1String(BalanceLeafCondition)),
                  {date, date, equity});
    for (; !src.Eof(); src.Next())
        rows.push_back({src.Fields(0).AsString().trimmed(), src.Fields(1).AsInteger(), src.Fields(2).AsInteger(), BalanceField(src, 3),
                        BalanceField(src, 4)});
    src.Close();
    for (const Row& r : rows) {
        ExecSQLValues(dst, balanceSum, {r.account, date});
        const Currency newPrime = BalanceField(dst, 0), newBase = BalanceField(dst, 1);
        dst.Close();
        // An account is handled as foreign only if its type can carry a currency and it has one
        // other than the home currency. A null currency was read as 0 and counts as home.
        const bool foreign = TdmGLAccount::IsCurrencyType(r.type) && r.currency != 0 && r.currency != Context->HomeCurrencyId;
        Currency difference = r.base - newBase;
        if (foreign) {
            // A foreign account's opening balance is posted in its own currency. The base
            // difference serves only to find the rate.
            difference = r.prime - newPrime;
            const Currency baseDifference = r.base - newBase;
            if (!atMonthEnd && difference != Currency() && baseDifference != Currency()) {
                // The rate the account's own base and prime differences give, in the way the
                // currency states its rate.
                const int rateType = SelectInteger(dst, QStringLiteral("select coalesce(ExchangeRateType, 0) from Currency where CurrencyId = ?"),
                                                   {r.currency});
                // Dividing one raw amount by another cancels their four-decimal scale, and the
                // factor 10000 restores it. With a prime difference of 100 and a base difference
                // of 400, rate type 0 gives 4 and another type gives 0.25. The rate is stored
                // before the account is saved. If it rounds to zero, the currency keeps the rate
                // it had.
                const Currency rate = rateType != 0
                                          ? RawRatio({difference.Raw(), 10000}, {baseDifference.Raw()}, RoundingPolicy::CutOffDerivedRate)
                                          : RawRatio({baseDifference.Raw(), 10000}, {difference.Raw()}, RoundingPolicy::CutOffDerivedRate);
                if (rate != Currency())
                    SetCurrencyRate(r.currency, rate);
            }
        }
        if (difference != Currency()) {
            SetAccountOpeningBalance(r.account, r.type, difference);
            written = true;
        }
        Context->StepProgress();
    }
    // Without a difference there is nothing to rebuild or commit. The commit comes before the late
    // rate load below, so those rates belong to the restarted transaction.
    if (written) {
        Context->RebuildNewHistories();
        if (Context->CommitEachStep)
            TReffCutOff::CommitAndRestart(Context->NewTransaction());
    }
    // This must follow the account loop: it replaces the rates derived there, which the opening
    // balances were saved under, with the period-end ones. A currency without a period-end rate
    // keeps its derived rate.
    if (!atMonthEnd)
        LoadPeriodEndRates();
}

// Adds the amount to the account's opening balance through the account module, dated at the
// cut-off. An exception from the edit or the save is logged here and does not reach Execute, which
// goes on with the next account.
void TImport_BSPL::SetAccountOpeningBalance(const QString& account, int type, Currency amount)
{
    TdmGLAccount accounts(nullptr, 0, Context->UserID, account, &Context->NewTransaction(), &Context->NewDatabase());
    accounts.ApplyRules = true;
    accounts.IsRegisterEvent = false;
    accounts.CheckRights = false;
    // The opening balances are dated at the cut-off, whatever period locks the old file had.
    accounts.OnGetWarningRangeDate = [](const QString&, int& code) { code = 1; };
    try {
        accounts.AttachDatabase(true);
        accounts.EditAccount();
        // The card takes a credit-side account's balance with the sign a clerk types.
        const bool creditSide = type == 14 || type == 15 || type == 16 || type == 17 || type == 21;
        // The amount is added to the opening balance already there, not put in its place. For a
        // credit-side account holding 200, a ledger difference of -50 is turned round and gives
        // 250; a debit-side account reaches 250 with a difference of +50.
        accounts.OpeningBalance = accounts.OpeningBalance + (creditSide ? -amount : amount);
        accounts.OpeningBalanceDate = TDateTime::FromQDate(Context->GetCutOffDate());
        accounts.SaveAccount();
    } catch (const std::exception& e) {
        // The cancel may fail too. Its exception is swallowed so that the first error, the one
        // that explains the failure, is still logged.
        try {
            accounts.CancelAccount();
        } catch (const std::exception&) {
            // the account stays as the failed save left it; the error below says so
        }
        LogError(BalanceLogLine(CutOffText::STR_ACCOUNT.Text(), account, QString::fromUtf8(e.what())));
    }
    // Runs after a failed save as well as a good one, before Execute reads the next account's sums
    // from GLHist.
    Context->RebuildNewHistories();
}

// Writes the rate straight into the currency's row, in the new file only. A zero rate is stored as
// 1.
void TImport_BSPL::SetCurrencyRate(int currencyId, Currency rate)
{
    ExecSQLValues(Context->NewSQL(), QStringLiteral("update Currency set ExchangeRate = ? where CurrencyId = ?"),
                  {QVariant::fromValue(rate == Currency() ? Currency(1) : rate), currencyId});
    Context->NewSQL().Close();
}

// Takes the rates from the old file's period-end journals and sets them in the new one. For each
// currency the subquery picks a line of the journal with the highest JVId on the rate date, from
// an account held in that currency.
void TImport_BSPL::LoadPeriodEndRates()
{
    const QDate rateDate = PeriodEndOnOrBefore(Context->GetCutOffDate());
    TIBSQL& src = Context->OldSQL();
    ExecSQLValues(src, QStringLiteral("select c.CurrencyId, (select first 1 d.Rate from GLAccnt g inner join JVDet d on g.GLAccount = d.GLAccount "
                                      "and g.CurrencyId = c.CurrencyId inner join JV j on d.JVId = j.JVId and j.TransDate = ? "
                                      "and j.Source = 'PE' and j.TransType = 'UGL' order by j.JVId desc) from Currency c"),
                  {rateDate});
    // The home currency and currencies with a null or zero rate are left out, so their rate in the
    // new file is not touched.
    std::vector<std::pair<int, Currency>> rates;
    for (; !src.Eof(); src.Next())
        if (src.Fields(0).AsInteger() != Context->HomeCurrencyId && BalanceField(src, 1) != Currency())
            rates.emplace_back(src.Fields(0).AsInteger(), BalanceField(src, 1));
    src.Close();
    for (const auto& [currency, rate] : rates)
        SetCurrencyRate(currency, rate);
}

// ---------------------------------------------------------------- TImport_ProjectOB, TImport_DeptOB

QString TImport_ProjectOB::OwnerCaption() const
{
    return CutOffText::STR_PROJECT.Text();
}

QString TImport_DeptOB::OwnerCaption() const
{
    return CutOffText::STR_DEPARTMENT.Text();
}

// ImportRows reads these columns by position: amount, owner, account, account name, owner number.
// The order by owner matters as well, because ImportRows saves a group as soon as the owner
// changes; unsorted rows would split one owner over several saves.
void TImport_ProjectOB::GetSourceSQL(QString& sql, QVariantList& values)
{
    const QDate date = Context->GetCutOffDate();
    sql = QStringLiteral("select sum(h.BaseAmount), h.ProjectId, h.GLAccount, a.AccountName, p.ProjectNo from GLHist h inner join GLAccnt a on "
                         "h.GLAccount = a.GLAccount and a.AccountType in (17, 18, 19, 20, 21) inner join Project p on h.ProjectId = p.ProjectId "
                         "where h.TransDate between ? and ? group by h.ProjectId, h.GLAccount, a.AccountName, p.ProjectNo order by h.ProjectId, h.GLAccount");
    values = {QDate(date.year(), 1, 1), date};
}

// Gives the same column positions and sorting as the project query, with the department as owner.
void TImport_DeptOB::GetSourceSQL(QString& sql, QVariantList& values)
{
    const QDate date = Context->GetCutOffDate();
    sql = QStringLiteral("select sum(h.BaseAmount), h.DeptId, h.GLAccount, a.AccountName, d.DeptNo from GLHist h inner join GLAccnt a on "
                         "h.GLAccount = a.GLAccount and a.AccountType in (17, 18, 19, 20, 21) inner join Department d on h.DeptId = d.DeptId "
                         "where h.TransDate between ? and ? group by h.DeptId, h.GLAccount, a.AccountName, d.DeptNo order by h.DeptId, h.GLAccount");
    values = {QDate(date.year(), 1, 1), date};
}

// Compares each owner and account for the year to the cut-off, collects the differences of one
// owner and saves them together. Returns true if at least one owner was saved.
bool TImport_ProjectOB::ImportRows(TIBSQL& source)
{
    struct Row { Currency amount; int owner; QString account; QString name; QString ownerNo; };
    std::vector<Row> rows;
    for (; !source.Eof(); source.Next())
        rows.push_back({BalanceField(source, 0), source.Fields(1).AsInteger(), source.Fields(2).AsString().trimmed(),
                        source.Fields(3).AsString(), source.Fields(4).AsString().trimmed()});
    source.Close();
    const QDate date = Context->GetCutOffDate();
    TIBSQL& dst = Context->NewSQL();
    bool written = false;
    // Saves one owner's lines through a module of its own. A failure loses that owner's lines
    // only: it is logged under the owner's number, and written keeps its value. An owner without
    // lines returns early, without a progress step.
    const auto save = [&](int owner, const QString& ownerNo, const TOBJournalLines& lines) {
        if (lines.empty())
            return;
        const QString caption = QStringLiteral("%1 '%2'").arg(OwnerCaption(), ownerNo);
        try {
            TdmOBDP module(nullptr, &Context->NewDatabase(), owner, -1, OwnerKind(), Context->UserID, &Context->NewTransaction());
            module.AttachDatabase();
            module.DeptProjectID = owner;
            module.OpenOB(-1);
            module.TblOBDP.FieldByName(QStringLiteral("OBDATE"))->SetAsDateTime(TDateTime::FromQDate(date));
            module.SaveOB(lines);
            written = true;
        } catch (const std::exception& e) {
            LogError(QStringLiteral("%1 : %2").arg(caption, QString::fromUtf8(e.what())));
        }
        Context->StepProgress();
    };
    TOBJournalLines lines;
    int lastOwner = -1;
    QString lastOwnerNo;
    for (const Row& r : rows) {
        // A new owner closes the group before it. The initial -1 is never saved, since no lines
        // exist before the first row.
        if (r.owner != lastOwner && !lines.empty()) {
            save(lastOwner, lastOwnerNo, lines);
            lines.clear();
        }
        lastOwner = r.owner;
        lastOwnerNo = r.ownerNo;
        // A column name cannot be passed as a parameter, so it is put into the text, while the
        // owner, account and dates are bound as values.
        ExecSQLValues(dst, QStringLiteral("select coalesce(sum(h.BaseAmount), 0) from GLHist h where h.%1 = ? and h.GLAccount = ? and "
                                          "h.TransDate between ? and ?").arg(OwnerColumn()),
                      {r.owner, r.account, QDate(date.year(), 1, 1), date});
        const Currency difference = r.amount - BalanceField(dst, 0);
        dst.Close();
        if (difference == Currency())
            continue;
        // Each difference becomes two lines on the same account that cancel out, so the account's
        // total does not change. An old 1,000 against a new 400 gives +600 marked 1 and -600
        // marked -1.
        lines.push_back({r.account, difference, difference, r.name, 1});
        lines.push_back({r.account, -difference, -difference, r.name, -1});
    }
    // No change of owner follows the last row, so the last group is saved here. With no rows, or
    // no differences, the lines are empty and nothing happens.
    save(lastOwner, lastOwnerNo, lines);
    return written;
}

// ---------------------------------------------------------------- TImport_CustomerBalance, TImport_VendorBalance

QString TImport_CustomerBalance::PersonCaption() const
{
    return CutOffText::STR_CUSTOMER.Text();
}

QString TImport_VendorBalance::PersonCaption() const
{
    return CutOffText::STR_VENDOR.Text();
}

// The left join keeps persons without a balance row; their amount is null and is read as zero. The
// two dates stand in the join, ahead of the person type, and the value list follows that order.
void TImport_CustomerBalance::GetSourceSQL(QString& sql, QVariantList& values)
{
    const QDate date = Context->GetCutOffDate();
    sql = QStringLiteral("select c.Id, c.Name, b.Amount from PersonData c left outer join Get_PersonBalance(c.Id, ?, ?) b on c.Id = b.Id "
                         "where c.PersonType = ? order by c.Id");
    values = {date, QDate(date.year(), date.month(), 1), PersonType()};
}

// Posts the difference between a person's old and new balance as an opening balance. Persons are
// matched by Id, so the same Id must mean the same person in both files. Returns true if at least
// one was saved.
bool TImport_CustomerBalance::ImportRows(TIBSQL& source)
{
    struct Row { int id; QString name; Currency amount; };
    std::vector<Row> rows;
    for (; !source.Eof(); source.Next())
        rows.push_back({source.Fields(0).AsInteger(), source.Fields(1).AsString().trimmed(), BalanceField(source, 2)});
    source.Close();
    const QDate date = Context->GetCutOffDate();
    TIBSQL& dst = Context->NewSQL();
    std::unique_ptr<TdmPerson> module;
    bool written = false;
    for (const Row& r : rows) {
        ExecSQLValues(dst, QStringLiteral("select Amount from Get_PersonBalance(?, ?, ?)"), {r.id, date, QDate(date.year(), date.month(), 1)});
        // A person for whom the new file returns no row counts as having a zero balance, so the
        // whole old amount becomes the difference.
        const Currency difference = r.amount - (dst.Eof() ? Currency() : BalanceField(dst, 0));
        dst.Close();
        if (difference == Currency()) {
            Context->StepProgress();
            continue;
        }
        // The module and the opening balance item are prepared at the first difference and serve
        // the rest of the loop. If all balances agree, neither is touched.
        if (!module) {
            EnsureOpeningBalanceItem(dst, false);
            dst.Close();
            if (PersonType() == 0)
                module = std::make_unique<TdmCustomer>(nullptr, &Context->NewDatabase(), &Context->NewTransaction(), r.id, Context->UserID);
            else
                module = std::make_unique<TdmVendor>(nullptr, &Context->NewDatabase(), &Context->NewTransaction(), r.id, Context->UserID);
            module->OpenData();
        }
        try {
            module->OpenRecord(r.id, true);
            // The difference goes on top of the opening balance already there: 300 with a
            // difference of 50 becomes 350. The record has to be opened first, as the module still
            // holds the previous person.
            module->SetOB(module->GetOB() + difference);
            module->SetAsOf(TDateTime::FromQDate(date));
            // A save that returns false is turned into an exception, so both kinds of failure are
            // logged in the one handler below.
            if (!module->SaveAndCommit())
                throw Exception(Format(CutOffText::STR_LOG_LINE.Text(), {PersonCaption(), r.name, FormatCurrUnits(QStringLiteral("#,##0.####"), difference.Raw(), TFormatSettings())}));
            written = true;
        } catch (const std::exception& e) {
            LogError(BalanceLogLine(PersonCaption(), r.name, QString::fromUtf8(e.what())));
            try {
                module->OpenRecord(r.id, true);
            } catch (const std::exception&) {
                // the next person opens the module again
            }
        }
        Context->StepProgress();
    }
    return written;
}
