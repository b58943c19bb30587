/*
 * Makes up, by journal vouchers dated at the cut-off, the difference between what ledger accounts
 * held at that date in the old file and what the new file shows for them. Residuals measures the
 * differences, WriteResidualVouchers posts them in batches and BalanceAndSave closes each voucher
 * against the opening-balance equity. Differences on receivables and payables also need a customer
 * or vendor, which is found or created while measuring, before the vouchers are opened. The steps
 * share the new file's one query object and transaction, so a query is closed before the next use.
 * Histories are rebuilt at the end, when there was something to post.
 */
#include "transfer/CutOffResiduals.h"
#include "core/ExactAmount.h"
#include "core/UtilityDefAccount.h"
#include "core/UtilityQuery.h"
#include "transfer/CutOffContext.h"
#include "transfer/CutOffText.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "ledger/JVDM.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "setup/PersonDM.h"
#include <algorithm>
#include <memory>

namespace {

// A voucher holds at most this many residual lines.
constexpr int ResidualVoucherLines = 20;

// A null amount counts as zero, so the subtraction and the tests against zero below need no case
// of their own.
Currency ResidualField(TIBSQL& q, int index)
{
    return q.Fields(index).IsNull() ? Currency() : q.Fields(index).AsCurrency();
}

// The rate the two amounts give, in the way the currency states its rate.
Currency ResidualRate(TIBSQL& q, const TImport_AccountARAP::Residual& r)
{
    // The rate type picks the direction of the division. With a prime of 200 and a base of 100,
    // type 0 gives 100 / 200 = 0.5 and any other type gives 200 / 100 = 2.
    const int rateType = SelectInteger(q, QStringLiteral("select coalesce(ExchangeRateType, 0) from Currency where CurrencyId = ?"), {r.CurrencyId});
    q.Close();
    // The factor 10000 keeps the four decimals of the raw amounts in the quotient: 1000000 * 10000
    // / 2000000 = 5000, which is 0.5. Both amounts must be non-zero, which the caller checks.
    const Currency rate = rateType != 0 ? RawRatio({r.Prime.Raw(), 10000}, {r.Base.Raw()}, RoundingPolicy::CutOffDerivedRate)
                                        : RawRatio({r.Base.Raw(), 10000}, {r.Prime.Raw()}, RoundingPolicy::CutOffDerivedRate);
    // A quotient too small for four decimals rounds to zero; 1 stands in, as a rate of zero could
    // not relate the amounts.
    return rate == Currency() ? Currency(1) : rate;
}

} // namespace

// Returns old balance less new balance at the date for accounts of the given types that have no
// child accounts, leaving out those that agree in both amounts. An account at 1000 in the old file
// and 700 in the new one gives 300.
std::vector<TImport_AccountARAP::Residual> TImport_AccountARAP::Residuals(const QList<int>& types, bool foreignOnly, bool withPersons)
{
    const QDate date = Context->GetCutOffDate();
    TIBSQL& src = Context->OldSQL();
    TIBSQL& dst = Context->NewSQL();
    struct Account { QString account; int type; int currency; Currency prime, base; };
    std::vector<Account> accounts;
    QStringList places;
    // The values must follow the order of the question marks in the statement: the date for each
    // of the two sums, then the types, then the home currency.
    QVariantList values{date, date};
    for (int t : types) {
        places << QStringLiteral("?");
        values << t;
    }
    values << Context->HomeCurrencyId;
    ExecSQLValues(src, QStringLiteral("select g.GLAccount, g.AccountType, coalesce(g.CurrencyId, 0), (select coalesce(sum(h.PrimeAmount), 0) from "
                                      "GLHist h where h.GLAccount = g.GLAccount and h.TransDate <= ?), (select coalesce(sum(h.BaseAmount), 0) from "
                                      "GLHist h where h.GLAccount = g.GLAccount and h.TransDate <= ?) from GLAccnt g where not exists(select 1 from "
                                      "GLAccnt c where c.ParentAccount = g.GLAccount) and g.AccountType in (%1) and (%2 or coalesce(g.CurrencyId, 0) "
                                      "<> ?) order by g.AccountType, g.GLAccount")
                               .arg(places.join(QStringLiteral(", ")), foreignOnly ? QStringLiteral("1 = 0") : QStringLiteral("1 = 1")),
                  values);
    // The accounts are read into memory and the old file's query closed before the new file is
    // asked about each of them.
    for (; !src.Eof(); src.Next())
        accounts.push_back({src.Fields(0).AsString().trimmed(), src.Fields(1).AsInteger(), src.Fields(2).AsInteger(), ResidualField(src, 3),
                            ResidualField(src, 4)});
    src.Close();
    std::vector<Residual> result;
    for (const Account& a : accounts) {
        ExecSQLValues(dst, QStringLiteral("select coalesce(sum(h.PrimeAmount), 0), coalesce(sum(h.BaseAmount), 0) from GLHist h where "
                                          "h.GLAccount = ? and h.TransDate <= ?"),
                      {a.account, date});
        const Currency newPrime = ResidualField(dst, 0), newBase = ResidualField(dst, 1);
        // Closed before a person is looked up, because GetCutOffPerson runs its statements on this
        // same query object.
        dst.Close();
        const bool foreign = a.currency != 0 && a.currency != Context->HomeCurrencyId;
        Residual r;
        r.Account = a.account;
        r.CurrencyId = a.currency;
        r.Base = a.base - newBase;
        // Only an account in a foreign currency has a prime difference of its own. For the others
        // it stays zero and the voucher line takes the base amount for both.
        r.Prime = foreign ? a.prime - newPrime : Currency();
        if (r.Base != Currency() || r.Prime != Currency()) {
            // Receivables on a customer, payables on a vendor.
            if (withPersons)
                r.PersonId = GetCutOffPerson(a.type == 8 ? 0 : 1, a.currency == 0 ? Context->HomeCurrencyId : a.currency);
            result.push_back(r);
        }
        Context->StepProgress();
    }
    return result;
}

// Looks the name up both as number and as name within one person type. Returns 0 when there is
// none; sameCurrency tells whether the person found is kept in the wanted currency, and is false
// when none is found.
int TImport_AccountARAP::FindPerson(int personType, const QString& name, bool& sameCurrency, int currencyId)
{
    TIBSQL& q = Context->NewSQL();
    ExecSQLValues(q, QStringLiteral("select Id, coalesce(CurrencyId, 0) from PersonData where PersonType = ? and (PersonNo = ? or Name = ?)"),
                  {personType, name, name});
    const int id = q.Eof() ? 0 : q.Fields(0).AsInteger();
    sameCurrency = !q.Eof() && q.Fields(1).AsInteger() == currencyId;
    q.Close();
    return id;
}

// Saves a new customer or vendor through its own module, using the name as the number too, and
// reads the id back by that name.
int TImport_AccountARAP::CreatePerson(int personType, const QString& name, int currencyId)
{
    std::unique_ptr<TdmPerson> person;
    if (personType == 0)
        person = std::make_unique<TdmCustomer>(nullptr, &Context->NewDatabase(), &Context->NewTransaction(), -1, Context->UserID);
    else
        person = std::make_unique<TdmVendor>(nullptr, &Context->NewDatabase(), &Context->NewTransaction(), -1, Context->UserID);
    person->OpenData();
    TDataSet* ds = person->DataSet();
    ds->FieldByName(QStringLiteral("PERSONNO"))->SetAsString(name);
    ds->FieldByName(QStringLiteral("NAME"))->SetAsString(name);
    ds->FieldByName(QStringLiteral("CURRENCYID"))->SetAsInteger(currencyId);
    if (personType == 0) {
        // A customer of the file's first type, else one billed only.
        TIBSQL& q = Context->NewSQL();
        const int type = SelectInteger(q, QStringLiteral("select coalesce(min(CustomerTypeId), 0) from CustType"));
        q.Close();
        if (type > 0)
            ds->FieldByName(QStringLiteral("CUSTOMERTYPEID"))->SetAsInteger(type);
        else
            ds->FieldByName(QStringLiteral("BILLTOONLY"))->SetAsInteger(1);
    }
    person->SaveAndCommit();
    // The save can end the transaction shared with the other steps, and what follows needs one
    // running.
    if (!Context->NewTransaction().InTransaction())
        Context->NewTransaction().StartTransaction();
    bool same = false;
    return FindPerson(personType, name, same, currencyId);
}

// Returns the collecting person for a currency, creating it on first need, so later accounts in
// that currency and a repeated run reuse it.
int TImport_AccountARAP::GetCutOffPerson(int personType, int currencyId)
{
    QString base;
    if (currencyId == Context->HomeCurrencyId) {
        base = personType == 0 ? QStringLiteral("CutOff_Customer") : QStringLiteral("CutOff_Vendor");
    } else {
        TIBSQL& q = Context->NewSQL();
        // The currency name is cut to ten characters: "Australian Dollar" gives
        // "CutOff_Australian". Customer and vendor may bear the same name here, as the lookup goes
        // by person type.
        base = QStringLiteral("CutOff_") + SelectText(q, QStringLiteral("select CurrencyName from Currency where CurrencyId = ?"), {currencyId})
                                               .trimmed()
                                               .left(10);
        q.Close();
    }
    // A name held by a person in another currency is passed over for the next suffix, base,
    // base_1, base_2 and so on. The search ends at the first name that is free or has the right
    // currency.
    for (int n = 0;; ++n) {
        const QString name = n == 0 ? base : QStringLiteral("%1_%2").arg(base).arg(n);
        bool same = false;
        const int id = FindPerson(personType, name, same, currencyId);
        if (id == 0)
            return CreatePerson(personType, name, currencyId);
        if (same)
            return id;
    }
}

// Adds the equity line that brings the voucher to zero and saves it. A failure is logged under the
// voucher's number and not thrown on, so the remaining vouchers are still written.
void TImport_AccountARAP::BalanceAndSave(TdmJV& jv, const QString& number)
{
    try {
        // Summed from the lines actually in the voucher, not from the residuals, so a line refused
        // earlier does not upset the balance. Lines of 300 and -120 give 180, and the equity line
        // takes -180.
        Currency sum;
        TDataSet& d = jv.tblJVDet;
        for (d.First(); !d.Eof(); d.Next())
            sum += d.FieldByName(QStringLiteral("GLAMOUNT"))->AsCurrency();
        if (sum != Currency()) {
            const QString equity = GetOpeningBalanceEquity(Context->NewSQL());
            Context->NewSQL().Close();
            d.Append();
            d.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(equity);
            d.FieldByName(QStringLiteral("PRIMEAMOUNT"))->SetAsCurrency(-sum);
            d.FieldByName(QStringLiteral("GLAMOUNT"))->SetAsCurrency(-sum);
            d.Post();
        }
        jv.Save();
    } catch (const std::exception& e) {
        LogError(Format(CutOffText::STR_LOG_LINE.Text(), {CutOffText::STR_KIND_JOURNAL_VOUCHER.Text(), number, QString::fromUtf8(e.what())}));
        try {
            // Leaves the refused voucher behind, so that its lines are not carried into the next
            // one.
            jv.OpenVoucher(-1);
        } catch (const std::exception&) {
            // the next voucher opens the module again
        }
    }
}

// Writes the residuals in their given order, at most twenty to a voucher besides the equity line:
// 45 residuals make vouchers of 20, 20 and 5.
void TImport_AccountARAP::WriteResidualVouchers(const std::vector<Residual>& residuals)
{
    if (residuals.empty())
        return;
    TdmJV jv(nullptr, 1, Context->UserID, -1, &Context->NewTransaction(), &Context->NewDatabase());
    jv.IsRegisterEvent = false;
    jv.IsRefreshSubsidiary = false;
    jv.UpdateChange = false;
    jv.NumberByBankAccount = false;
    jv.AttachDatabase();
    const QDate date = Context->GetCutOffDate();
    for (size_t start = 0; start < residuals.size(); start += ResidualVoucherLines) {
        jv.OpenVoucher(-1);
        // Header fields can be set only while the record is being edited or inserted.
        if (jv.tblJV.State() == TDataSetState::dsBrowse)
            jv.tblJV.Edit();
        const QString number = MakeCutOffNumber(QStringLiteral("JV"), QStringLiteral("JVNumber"), FCounter);
        jv.SetVoucherNo(number);
        jv.tblJV.FieldByName(QStringLiteral("JVNUMBER"))->SetAsString(number);
        // Dated at the cut-off itself, so the amounts fall within the balances up to that date
        // which Residuals compares.
        jv.tblJV.FieldByName(QStringLiteral("TRANSDATE"))->SetAsDateTime(TDateTime::FromQDate(date));
        jv.tblJV.FieldByName(QStringLiteral("TRANSDESCRIPTION"))->SetAsString(QStringLiteral("CutOff"));
        const size_t end = std::min(residuals.size(), start + ResidualVoucherLines);
        for (size_t k = start; k < end; ++k) {
            const Residual& r = residuals[k];
            TDataSet& d = jv.tblJVDet;
            try {
                d.Append();
                d.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(r.Account);
                // A rate is given only when both amounts differ from zero. With a base of 50 and a
                // prime of 0, a pure exchange difference, there is no ratio to form.
                const bool foreign = r.CurrencyId != 0 && r.CurrencyId != Context->HomeCurrencyId;
                // Both amounts exactly as the residual stands (the rate only says how they relate).
                if (foreign && r.Prime != Currency() && r.Base != Currency())
                    d.FieldByName(QStringLiteral("RATE"))->SetAsCurrency(ResidualRate(Context->NewSQL(), r));
                d.FieldByName(QStringLiteral("PRIMEAMOUNT"))->SetAsCurrency(foreign ? r.Prime : r.Base);
                d.FieldByName(QStringLiteral("GLAMOUNT"))->SetAsCurrency(r.Base);
                if (r.PersonId > 0)
                    d.FieldByName(QStringLiteral("SUBSIDIARY"))->SetAsInteger(r.PersonId);
                d.Post();
            } catch (const std::exception& e) {
                // Drops the half-filled line, so that neither the next line nor the balancing
                // meets it; the lines already posted stay.
                if (d.State() != TDataSetState::dsBrowse)
                    d.Cancel();
                LogError(Format(CutOffText::STR_LOG_LINE.Text(), {CutOffText::STR_ACCOUNT.Text(), r.Account, QString::fromUtf8(e.what())}));
            }
        }
        BalanceAndSave(jv, number);
        Context->StepProgress();
    }
}

void TImport_AccountARAP::Execute()
{
    // Receivables and payables never share a voucher.
    bool written = false;
    for (int type : {8, 13}) {
        // The vouchers of the first type are written before the second type is measured, so
        // persons created for the second never fall amid an open voucher.
        const std::vector<Residual> residuals = Residuals({type}, false, true);
        WriteResidualVouchers(residuals);
        written |= !residuals.empty();
    }
    // One rebuild serves both types, and is left out when neither had a difference.
    if (written) {
        Context->RebuildNewHistories();
        if (Context->CommitEachStep)
            TReffCutOff::CommitAndRestart(Context->NewTransaction());
    }
}

// The same course for accounts of type 7, but leaving out those kept in the home currency and
// naming no person on the lines.
void TImport_CashBank::Execute()
{
    const std::vector<Residual> residuals = Residuals({7}, true, false);
    WriteResidualVouchers(residuals);
    if (!residuals.empty()) {
        Context->RebuildNewHistories();
        if (Context->CommitEachStep)
            TReffCutOff::CommitAndRestart(Context->NewTransaction());
    }
}
