/*
 * Closes a month: it revalues the accounts kept in other currencies, reposts the gains and losses
 * of payments and down payments, depreciates assets and records the month. AttachDatabase must run
 * before ProcessPeriodEnd, since it binds the statements, loads the rates and finds the default
 * currency. Rates are read through TransCurr, while the vouchers are written in the work
 * transaction, which is the caller's or the module's own. A run that fails is taken back as a
 * whole. Revaluation vouchers found from an earlier run on the same date are refilled first, and
 * those left over are deleted.
 */
#include "ledger/PeriodEndDM.h"

#include "core/UtilityAmount.h"
#include "core/UtilityPeriod.h"
#include "core/UtilityQuery.h"
#include "fb/IBSavepoint.h"
#include "ledger/GainOrLoss.h"
#include "ledger/JVDM.h"
#include "ledger/JVsFormDM.h"
#include "ledger/PEHistUnit.h"
#include "ledger/PeriodEndText.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <QtWidgets/QProgressBar>
#include <optional>

namespace {

// Account types revalued, in the order they are listed: cash and bank, receivable, payable,
// other current asset, other current liability, long-term liability, other asset.
constexpr int RevaluedTypes[] = {7, 8, 13, 10, 14, 15, 6};
// The largest amount one voucher carries before the next one is begun.
const Currency VoucherLimit = Currency::FromString(QStringLiteral("922000000000000"));

Currency Magnitude(Currency c)
{
    return c < Currency() ? -c : c;
}

// The progress bar is optional throughout: a null one is simply skipped, here and in StepBar.
void ResetBar(QProgressBar* bar, int maximum)
{
    if (!bar)
        return;
    bar->setValue(0);
    bar->setMaximum(maximum);
}

void StepBar(QProgressBar* bar)
{
    if (bar)
        bar->setValue(bar->value() + 1);
}

} // namespace

// One instance is built at the first call and shared by the whole program, so a routine assigned
// to it serves every later period end.
TPeriodEndServices& PeriodEndServices()
{
    static TPeriodEndServices services;
    return services;
}

TdmPeriodEnd::TdmPeriodEnd(QObject* owner, TIBTransaction* transaction, int userID, TIBDatabase* database)
    : TAnchestorDataModule(owner), FDatabase(database), FCallerTransaction(transaction), FUserID(userID)
{
    DataModuleCreate(this);
    // With nowait, a row held by another user fails at once instead of blocking the run;
    // read_committed lets each statement see what others have committed meanwhile.
    const QStringList params{QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")};
    Transaction.SetParams(params);
    TransCurr.SetParams(params);
    tblCurrency.AddField<TIntegerField>(QStringLiteral("CURRENCYID"));
    tblCurrency.AddField<TStringField>(QStringLiteral("CURRENCYNAME"), 20);
    TField* rate = tblCurrency.AddField<TBCDField>(QStringLiteral("EXCHANGERATE"));
    rate->SetDisplayFormat(QStringLiteral("#,##0.##"));
    rate->SetEditFormat(QStringLiteral("###0.##;-###0.##"));
    tblCurrency.AddField<TSmallintField>(QStringLiteral("EXCHANGERATETYPE"));
    // Each opening of the table reloads it, which is why SetRatePeriod only has to close and
    // reopen it.
    tblCurrency.AfterOpen = [this](TDataSet*) { LoadRates(); };
    // Until SetRatePeriod is called, the rates are those of the current month.
    const TDateTime today = Date();
    int day;
    DecodeDate(today, FRateYear, FRateMonth, day);
}

TdmPeriodEnd::~TdmPeriodEnd()
{
    // The voucher module and the statements go before the transactions they work in. Errors are
    // swallowed because a destructor must not throw, and a caller's transaction is left as it is.
    try {
        FJV.reset();
        for (TIBSQL* q : {&sqlCurr, &sqlMisc, &sqlNo, &tblPE})
            q->Close();
        if (TransCurr.InTransaction())
            TransCurr.Rollback();
        if (Transaction.InTransaction())
            Transaction.Rollback();
    } catch (...) {
    }
}

// A transaction passed to the constructor takes precedence. ProcessPeriodEnd makes the same
// distinction to decide whether it may commit.
TIBTransaction* TdmPeriodEnd::WorkTransaction()
{
    return FCallerTransaction ? FCallerTransaction : &Transaction;
}

void TdmPeriodEnd::AttachDatabase()
{
    TransCurr.SetDefaultDatabase(FDatabase);
    Transaction.SetDefaultDatabase(FDatabase);
    sqlCurr.SetDatabase(FDatabase);
    // The rate statement has its own transaction, so that it can be committed or restarted without
    // touching the vouchers being written.
    sqlCurr.SetTransaction(&TransCurr);
    for (TIBSQL* q : {&sqlMisc, &sqlNo, &tblPE}) {
        q->SetDatabase(FDatabase);
        q->SetTransaction(WorkTransaction());
    }
    if (!TransCurr.InTransaction())
        TransCurr.StartTransaction();
    // Opening fires AfterOpen and so LoadRates, which uses sqlCurr; the binding above must
    // therefore come first.
    tblCurrency.Open();
    tblCurrency.First();
    // The procedure answers with the ID of the default currency, or -1 when none is set. Without
    // one the module cannot tell which accounts need revaluing, so it refuses to go on.
    const int exist = SelectInteger(sqlCurr, QStringLiteral("select Exist from IS_DEF_CURRENCY_EXIST"));
    if (exist == -1)
        throw Exception(PeriodEndText::NO_DEFAULT_CURRENCY.Text());
    FDefaultCurrencyID = exist;
}

// Chooses the month whose rates are loaded and nothing else: the date of the run is the one given
// to ProcessPeriodEnd. The table is closed first because only a new opening loads the rates.
void TdmPeriodEnd::SetRatePeriod(int month, int year)
{
    tblCurrency.Close();
    FRateMonth = month;
    FRateYear = year;
    tblCurrency.Open();
}

void TdmPeriodEnd::LoadRates()
{
    // Emptying the table opens it again: that opening loads nothing.
    if (FLoadingRates)
        return;
    FLoadingRates = true;
    // Clears the flag on every way out, exceptions included; a flag left set would make all later
    // openings load nothing.
    struct TDone {
        bool& Flag;
        ~TDone() { Flag = false; }
    } done{FLoadingRates};
    tblCurrency.EmptyTable();
    if (!TransCurr.InTransaction())
        TransCurr.StartTransaction();
    // The right outer join keeps every currency in the result, with a null rate for one that has
    // no PECURRENCY row in the chosen month.
    ExecSQLValues(sqlCurr,
                  QStringLiteral("Select c.CurrencyID, c.CurrencyName, c.ExchangeRate, p.Rate, c.ExchangeRateType FROM "
                                 "PECURRENCY p INNER JOIN PERIOD_END pe on (p.PEID = pe.PEID and pe.PERIOD = ? and "
                                 "pe.TAHUN = ?) RIGHT OUTER JOIN CURRENCY c on (p.CurrencyID = c.CurrencyID) order by "
                                 "c.CurrencyID"),
                  {FRateMonth, FRateYear});
    for (; !sqlCurr.Eof(); sqlCurr.Next()) {
        tblCurrency.Append();
        tblCurrency.FieldByName(QStringLiteral("CURRENCYID"))->SetAsInteger(sqlCurr.Fields(0).AsInteger());
        tblCurrency.FieldByName(QStringLiteral("CURRENCYNAME"))->SetAsString(sqlCurr.Fields(1).AsString());
        // A rate stored with the month wins over the currency's present one. With 15000 stored and
        // 15500 in CURRENCY the table shows 15000; with nothing stored it shows 15500.
        tblCurrency.FieldByName(QStringLiteral("EXCHANGERATE"))
            ->SetAsCurrency(sqlCurr.Fields(3).IsNull() ? sqlCurr.Fields(2).AsCurrency() : sqlCurr.Fields(3).AsCurrency());
        tblCurrency.FieldByName(QStringLiteral("EXCHANGERATETYPE"))->SetAsInteger(sqlCurr.Fields(4).AsInteger());
        tblCurrency.Post();
    }
    sqlCurr.Close();
    tblCurrency.First();
}

// With no handler assigned the answer is yes, so a run without a window goes on past each
// question.
bool TdmPeriodEnd::AskContinue(const QString& message)
{
    bool go = true;
    if (OnMsgContinuePE)
        OnMsgContinuePE(this, message, go);
    return go;
}

// The month names are fixed English ones cut to three letters: a date in March 2024 gives the
// process text followed by " Mar 2024".
QString TdmPeriodEnd::Description(TDateTime date)
{
    static const char* const months[] = {"January", "February", "March",     "April",   "May",      "June",
                                         "July",    "August",   "September", "October", "November", "December"};
    int year, month, day;
    DecodeDate(date, year, month, day);
    return PeriodEndText::PROCESS_FOR.Text() + QLatin1Char(' ') + QString::fromLatin1(months[month - 1]).left(3) +
           QLatin1Char(' ') + QString::number(year);
}

void TdmPeriodEnd::StepDone(const char* step)
{
    if (OnStepDone)
        OnStepDone(QString::fromLatin1(step));
}

// Runs the whole closing for the date. The order matters: checks and questions come first, then
// the lock on the month, then the postings, and the month's record last. An exception from any
// step, including the silent one of Abort, ends in the handler at the bottom, which undoes the run
// and passes it on.
void TdmPeriodEnd::ProcessPeriodEnd(QProgressBar* bar, TPEHistory* history, TDateTime date)
{
    TIBTransaction* work = WorkTransaction();
    const bool own = !FCallerTransaction;
    // 1.
    if (!work->InTransaction())
        work->StartTransaction();
    // In a caller's transaction a failure takes back only what this run wrote.
    std::optional<TIBSavepoint> callerPoint;
    // The savepoint marks where this run begins inside the caller's transaction, whose earlier
    // work must survive a failure here.
    if (!own)
        callerPoint.emplace(FDatabase, work);
    try {
        // 2.
        const TDateTime start = GetCompanyStartDate(sqlMisc);
        // A month that ended before the company's start date is refused. A start date equal to the
        // given date still passes.
        if (start > date)
            throw Exception(Format(PeriodEndText::BEFORE_START_DATE.Text(), {FormatDateTime(QStringLiteral("mmmm yyyy"), start)}));
        // Its vouchers are dated on the month's last day: a month of a closed part of the books
        // (an earlier fiscal year, or the part divided off for the accountant) is not written to.
        {
            int y, m, d;
            DecodeDate(date, y, m, d);
            const int res = SelectInteger(sqlMisc, QStringLiteral("SELECT RES FROM CHECK_PERIOD(?, ?, ?)"), {m, y, d});
            if (res == 2 || res == 5)
                CheckTransactionPeriod(sqlMisc, PeriodEndText::PERIOD_END.Text(), nullptr, date, false);
        }
        // 3.
        if (date > Now() && !AskContinue(PeriodEndText::NOT_END_OF_MONTH.Text()))
            Abort();
        // 4.
        FDate = date;
        int year, month, day;
        DecodeDate(date, year, month, day);
        // 5.
        if (history) {
            history->SetPeriod(month);
            history->SetYear(year);
            // LockPeriodEnd may commit the transaction of the statement it is given. Passing
            // sqlCurr makes that TransCurr; sqlMisc would commit the work transaction in mid-run
            // and end the caller's savepoint with it.
            history->LockPeriodEnd(sqlCurr);
        }
        // 6.
        const int others = SelectInteger(sqlMisc, QStringLiteral("select count(currencyID) from currency where CurrencyID <> ?"),
                                         {FDefaultCurrencyID});
        // When the default currency is the only one there is nothing to revalue, so these three
        // steps and their reports are skipped. Depreciation runs either way.
        if (others > 0) {
            RevalueCurrencies(bar);
            StepDone("revaluation");
            PostPaymentGainOrLoss(bar);
            StepDone("payments");
            PostDownPaymentGainOrLoss(bar);
            StepDone("down payments");
        }
        // 7.
        DepreciateAssets(bar);
        StepDone("depreciation");
        // The month and its rates go with the run: recorded only when the run stands.
        if (history)
            history->Save(true, false);
        // 8.
        if (own)
            work->Commit();
        else
            callerPoint->Release();
    } catch (...) {
        // 9.
        FJV.reset();
        // A failing rollback is swallowed here so that the rethrow below still reports the error
        // that stopped the run. With a caller's transaction only the savepoint is rolled back, and
        // the transaction itself stays open.
        try {
            if (own) {
                if (work->InTransaction())
                    work->Rollback();
            } else if (callerPoint) {
                callerPoint->Rollback();
            }
        } catch (...) {
        }
        if (bar)
            bar->setValue(0);
        throw;
    }
}

// Collects and locks the revaluation vouchers of an earlier run on the same date, asks whether to
// repeat the run, then rebuilds them. The list in tblJVPE is shared with the steps that follow:
// each voucher starts as unused and is marked once it has been refilled.
void TdmPeriodEnd::RevalueCurrencies(QProgressBar* bar)
{
    // 1.
    tblJVPE.clear();
    ExecSQLValues(sqlNo, QStringLiteral("select JVID from JV where Source = 'PE' and TransType ='UGL' and TransDate = ? order by JVID"),
                  {QVariant::fromValue(FDate)});
    // The numbers are gathered before any locking, because the locks use the same statement and
    // would destroy the open result.
    std::vector<int> found;
    for (; !sqlNo.Eof(); sqlNo.Next())
        found.push_back(sqlNo.Fields(0).AsInteger());
    sqlNo.Close();
    for (int jvid : found) {
        TPost_JV post;
        post.LockForEdit(sqlNo, jvid, true);
        tblJVPE.push_back({jvid, false});
    }
    // 2.
    if (!tblJVPE.empty() && !AskContinue(PeriodEndText::DONE_BEFORE.Text()))
        Abort();
    // 3.
    BuildRevaluationVouchers(bar);
    // 4.
    DeleteUnusedVouchers();
}

// Writes the revaluation lines of all accounts concerned, going on to another voucher when one is
// full. The voucher module works in the work transaction, so its vouchers are undone with the rest
// of the run.
void TdmPeriodEnd::BuildRevaluationVouchers(QProgressBar* bar)
{
    // 1.
    FJV = std::make_unique<TdmJV>(nullptr, 1, FUserID, -1, WorkTransaction(), FDatabase);
    FJV->NumberByBankAccount = false;
    FJV->IsRegisterEvent = false;
    FJV->AttachDatabase();
    FJV->SkipChecks = true;
    // 2.
    FCurrentJVID = tblJVPE.empty() ? -1 : tblJVPE.front().Id;
    // 3.
    QStringList types;
    QVariantList values;
    // Builds one placeholder per account type. The values must keep the order of the statement:
    // the types first, then the default currency.
    for (int t : RevaluedTypes) {
        types << QStringLiteral("?");
        values << t;
    }
    values << FDefaultCurrencyID;
    // Only accounts without sub-accounts are taken, and a null CurrencyID never passes the
    // comparison, so accounts without a currency stay out.
    ExecSQLValues(tblPE,
                  QStringLiteral("select GLAccount,CurrencyID,AccountType from GLAccnt g where AccountType in (%1) and "
                                 "CurrencyID <> ? and (select count(GLAccount) from GLAccnt where ParentAccount = "
                                 "g.GLAccount)=0 order by AccountType, GLAccount ")
                      .arg(types.join(QStringLiteral(", "))),
                  values);
    struct TAccount {
        QString Account;
        bool HasCurrency;
        int CurrencyID;
        int Type;
    };
    // The accounts are copied out first: this frees tblPE for the later steps and gives the bar
    // its maximum.
    std::vector<TAccount> accounts;
    for (; !tblPE.Eof(); tblPE.Next())
        accounts.push_back({tblPE.Fields(0).AsString(), !tblPE.Fields(1).IsNull(), tblPE.Fields(1).AsInteger(),
                            tblPE.Fields(2).AsInteger()});
    tblPE.Close();
    ResetBar(bar, int(accounts.size()));
    // 4.
    if (accounts.empty()) {
        // Leaving before a voucher is opened keeps all the vouchers found earlier unused, so
        // DeleteUnusedVouchers removes them.
        FJV.reset();
        return;
    }
    // 5.
    StartVoucher(FCurrentJVID);
    // 6.
    for (const TAccount& a : accounts) {
        if (a.HasCurrency)
            RevalueAccount(a.Account, a.CurrencyID, a.Type);
        StepBar(bar);
    }
    // 7.
    FinishVoucher(FCurrentJVID);
    FJV.reset();
}

// Opens the voucher that receives the next lines. With -1 a new one is begun and gets its heading
// here; a stored one keeps its number and heading but loses all its lines.
void TdmPeriodEnd::StartVoucher(int jvid)
{
    TdmJV& jv = *FJV;
    jv.OpenVoucher(jvid);
    if (jvid == -1) {
        jv.tblJV.FieldByName(QStringLiteral("SOURCE"))->SetAsString(QStringLiteral("PE"));
        jv.tblJV.FieldByName(QStringLiteral("TRANSTYPE"))->SetAsString(QStringLiteral("UGL"));
        jv.tblJV.FieldByName(QStringLiteral("TRANSDATE"))->SetAsDateTime(FDate);
        jv.tblJV.FieldByName(QStringLiteral("TRANSDESCRIPTION"))->SetAsString(Description(FDate));
        return;
    }
    jv.tblJV.Edit();
    jv.tblJVDet.Last();
    while (!jv.tblJVDet.IsEmpty())
        jv.tblJVDet.Delete();
    // The amount restarts at zero because RevalueAccount measures the room left in the voucher by
    // it.
    jv.tblJV.FieldByName(QStringLiteral("JVAMOUNT"))->SetAsCurrency(Currency());
}

// Saves the open voucher and marks it used, which protects it from DeleteUnusedVouchers. For a new
// voucher the ID is -1, which matches no entry, so nothing is marked.
void TdmPeriodEnd::FinishVoucher(int jvid)
{
    TdmJV& jv = *FJV;
    // 1. The save checks the balance from the stored lines.
    // 2.
    jv.Save();
    // 3.
    for (TUsedVoucher& v : tblJVPE)
        if (v.Id == jvid)
            v.IsUsed = true;
}

// Replaces the account's old base value with the one at the month's rate, in three lines that add
// up to zero. With 100 in foreign currency, an old base of 1000000 and a rate of 10500, the lines
// are 1050000, then -1000000 at the average rate of 10000, then -50000 on the gain or loss
// account. At a rate of 9500 the last line would be 50000 instead.
void TdmPeriodEnd::RevalueAccount(const QString& account, int currencyID, int accountType)
{
    // 1.
    if (!tblCurrency.Locate(QStringLiteral("CURRENCYID"), Variant(currencyID)))
        throw Exception(Format(PeriodEndText::DEFAULT_NOT_DEFINED.Text(),
                               {PeriodEndText::GAIN_LOSS_KIND.Text(), PeriodEndText::CURRENCY.Text()}));
    const Currency rate = CurrOrOne(tblCurrency.FieldByName(QStringLiteral("EXCHANGERATE"))->AsCurrency());
    // The type decides the direction of the rate. For a foreign amount of 1000 and a rate of 4,
    // type 0 gives a base of 4000, any other type 250.
    const bool inverse = tblCurrency.FieldByName(QStringLiteral("EXCHANGERATETYPE"))->AsInteger() != 0;
    const QString currencyName = tblCurrency.FieldByName(QStringLiteral("CURRENCYNAME"))->AsString();
    // 2.
    const QString gainLoss = SelectText(
        sqlNo,
        accountType == 7 ? QStringLiteral("select Realize GainOrLossAcc from Get_Currency_Default_Acc (?)")
                         : QStringLiteral("select unReal GainOrLossAcc from Get_Currency_Default_Acc (?)"),
        {currencyName});
    // Type 7 takes the account for realized differences, the other types the one for unrealized
    // ones. Without an account the third line could not be written, so the run stops.
    if (gainLoss.isEmpty())
        throw Exception(Format(PeriodEndText::DEFAULT_NOT_DEFINED.Text(),
                               {PeriodEndText::GAIN_LOSS_KIND.Text(), PeriodEndText::CURRENCY.Text()}));
    // 3.
    int year, month, day;
    DecodeDate(FDate, year, month, day);
    ExecSQLValues(sqlNo,
                  QStringLiteral("select BaseAmount,PrimeAmount, (select sum(d.BaseAmount) from JV j inner join GLHist d "
                                 "on j.GLHistId = d.GLHistId and d.GLAccount = ? where j.Source = 'PE' and j.TransType "
                                 "='UGL' and j.TransDate = ?) PEAmount from GET_SALDOACCOUNT (?, ?, ?)"),
                  {account, QVariant::fromValue(FDate), account, QVariant::fromValue(FDate),
                   QVariant::fromValue(EncodeDate(year, month, 1))});
    // What earlier revaluations on this date posted is taken out again, so repeating a run starts
    // from the same base: a balance of 1050000 that includes 50000 from the last run gives
    // 1000000.
    const Currency oldBase = sqlNo.Fields(0).AsCurrency() - sqlNo.Fields(2).AsCurrency();
    const Currency prime = sqlNo.Fields(1).AsCurrency();
    sqlNo.Close();
    // 4.
    Currency average;
    // The average is the rate implied by the old balance, in the same direction as the currency's
    // own rate. A zero divisor gives an average of zero instead of a division error.
    if (!inverse)
        average = prime == Currency() ? Currency() : oldBase / prime;
    else
        average = oldBase == Currency() ? Currency() : prime / oldBase;
    // Base and foreign balances may have opposite signs; the line's rate is kept positive and the
    // amounts carry the sign.
    average = Magnitude(average);
    // 5.
    const Currency newBase = inverse ? prime / rate : prime * rate;
    TdmJV& jv = *FJV;
    // 6.
    // Compared without adding: the two together may leave the range of an amount.
    if (Magnitude(oldBase) > VoucherLimit - jv.tblJV.FieldByName(QStringLiteral("JVAMOUNT"))->AsCurrency()) {
        // The full voucher is finished first so that it counts as used and the search below cannot
        // pick it again.
        FinishVoucher(FCurrentJVID);
        int next = -1;
        // Stored vouchers are refilled in the order of their JVID. Once a new one has been begun,
        // none of them is left, so the search is skipped and another new one follows.
        if (FCurrentJVID != -1)
            for (const TUsedVoucher& v : tblJVPE)
                if (!v.IsUsed) {
                    next = v.Id;
                    break;
                }
        FCurrentJVID = next;
        StartVoucher(FCurrentJVID);
    }
    // The lines carry the amounts as computed: neither is derived from the other here.
    jv.UpdateChange = false;
    jv.DefaultRateIsOne = false;
    // Switches both settings back on at every exit, since the same voucher module goes on serving
    // the next accounts even after a line has failed.
    struct TRestore {
        TdmJV& M;
        ~TRestore()
        {
            M.UpdateChange = true;
            M.DefaultRateIsOne = true;
        }
    } restore{jv};
    // Appends one line and returns its base amount as read back after posting. The difference is
    // built from these stored values, so a rounding by the field cannot leave the voucher out of
    // balance.
    const auto line = [&jv](const QString& glAccount, Currency lineRate, Currency base, Currency linePrime) {
        jv.tblJVDet.Append();
        jv.tblJVDet.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(glAccount);
        try {
            jv.tblJVDet.FieldByName(QStringLiteral("RATE"))->SetAsCurrency(lineRate);
        } catch (const Exception&) {
            // When the rate is refused, it is tried once more with the amount set to zero; a
            // second refusal goes to the caller. The real amount is written right after in both
            // cases.
            jv.tblJVDet.FieldByName(QStringLiteral("GLAMOUNT"))->SetAsCurrency(Currency());
            jv.tblJVDet.FieldByName(QStringLiteral("RATE"))->SetAsCurrency(lineRate);
        }
        jv.tblJVDet.FieldByName(QStringLiteral("GLAMOUNT"))->SetAsCurrency(base);
        jv.tblJVDet.FieldByName(QStringLiteral("PRIMEAMOUNT"))->SetAsCurrency(linePrime);
        jv.tblJVDet.Post();
        return jv.tblJVDet.FieldByName(QStringLiteral("GLAMOUNT"))->AsCurrency();
    };
    // 7.
    Currency difference = line(account, rate, newBase, prime);
    // 8.
    difference += line(account, average, -oldBase, -prime);
    // 9.
    line(gainLoss, Currency(1), -difference, -difference);
}

// Removes the earlier vouchers that this run did not need. If the last run filled three and this
// one only two, the third is deleted here; otherwise its old lines would still count in the
// balances.
void TdmPeriodEnd::DeleteUnusedVouchers()
{
    bool any = false;
    for (const TUsedVoucher& v : tblJVPE)
        any = any || !v.IsUsed;
    // With nothing left over, the voucher list is never opened.
    if (!any)
        return;
    TdmJVs list(nullptr, WorkTransaction(), 1, FUserID, FDatabase);
    list.IsRegisterEvent = false;
    list.AttachDatabase();
    // A voucher that the list does not hold is passed over. One that it holds but does not delete
    // raises an error, which undoes the whole run.
    for (const TUsedVoucher& v : tblJVPE)
        if (!v.IsUsed && list.qryJV.Locate(QStringLiteral("JVID"), Variant(v.Id)))
            if (!list.DeleteVoucher(v.Id))
                throw Exception(Format(PeriodEndText::DELETE_FAILED.Text(), {v.Id}));
}

// Vendor payments and customer receipts are reposted in the work transaction. tblPE is lent to
// both as a working statement, so it must not hold an open result here.
void TdmPeriodEnd::PostPaymentGainOrLoss(QProgressBar* bar)
{
    TPaymentGorL gorl;
    gorl.RepostVendorPayments(FDatabase, WorkTransaction(), bar, FDate, FUserID, FDefaultCurrencyID, tblPE);
    gorl.RepostCustomerReceipts(FDatabase, WorkTransaction(), bar, FDate, FUserID, FDefaultCurrencyID, tblPE);
}

void TdmPeriodEnd::PostDownPaymentGainOrLoss(QProgressBar* bar)
{
    TDPGainOrLoss gorl;
    // The transaction of sqlMisc is the work transaction, as bound in AttachDatabase, so these
    // postings are undone with the others.
    gorl.RepostSalesInvoicesWithDP(FDatabase, sqlMisc.Transaction(), bar, FDate, FUserID, FDefaultCurrencyID, tblPE);
    gorl.RepostPurchaseInvoicesWithDP(FDatabase, sqlMisc.Transaction(), bar, FDate, FUserID, FDefaultCurrencyID, tblPE);
}

// Hands the work to the registered routine when there is one; otherwise it only checks that no
// depreciation is outstanding.
void TdmPeriodEnd::DepreciateAssets(QProgressBar* bar)
{
    if (auto& depreciate = PeriodEndServices().DepreciateAssets) {
        depreciate(FDatabase, WorkTransaction(), FUserID, FDate, bar);
        return;
    }
    // Without the asset routines nothing can be depreciated: an asset still owed depreciation up
    // to the date stops the period end rather than letting the month close without it.
    const int owed = SelectInteger(
        sqlMisc,
        QStringLiteral("select count(*) from FixAsset where Disposed = 0 and DepMethod <> 10 and UsageDate is not null "
                       "and coalesce(EstimatedLife, 0) > 0 and coalesce(LastJournalDate, UsageDate) < "
                       "minvalue(cast(? as date), dateadd(EstimatedLife month to UsageDate))"),
        {QVariant::fromValue(FDate)});
    // An asset counts when its last journal, or its first use if it has none, lies before both the
    // closing date and the end of its life. In use from 15 January 2024 for 12 months and last
    // posted on 29 February, it stops a closing for 31 March 2024; posted on 31 March, it does
    // not.
    if (owed > 0)
        throw Exception(Format(PeriodEndText::CANNOT_DEPRECIATE.Text(), {owed}));
}
