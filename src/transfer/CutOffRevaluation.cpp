/*
 * Reruns period-end revaluations in the new file, one for each revaluation voucher that the query
 * of the running step selects from the old file. The two steps differ only in that query and share
 * ImportRows, which lists the vouchers, looks up their rates in the old file and hands those rates
 * with the voucher's date to the period-end module. Vouchers go in date order and each run is
 * committed before the next begins.
 */
#include "transfer/CutOffRevaluation.h"
#include "core/UtilityQuery.h"
#include "transfer/CutOffContext.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "ledger/PEHistUnit.h"
#include "ledger/PeriodEndDM.h"
#include "rtl/Currency.h"
#include "rtl/DateTime.h"
#include <vector>

QDate TImport_PeriodEnd::WindowStart(const QDate& cutOffDate)
{
    const QDate monthEnd(cutOffDate.year(), cutOffDate.month(), cutOffDate.daysInMonth());
    // A cut-off on 31 March gives 29 March; one on 15 April gives 28 March, so the window still
    // takes in the end of March.
    return cutOffDate == monthEnd ? cutOffDate.addDays(-2) : QDate(cutOffDate.year(), cutOffDate.month(), 1).addDays(-4);
}

void TImport_PeriodEnd::GetSourceSQL(QString& sql, QVariantList& values)
{
    const QDate date = Context->GetCutOffDate();
    sql = QStringLiteral("select JVId, TransDate from JV where Source = 'PE' and TransType = 'UGL' and TransDate between ? and ? "
                         "order by TransDate, JVId");
    // Both bounds are inclusive, so a voucher dated on the cut-off date itself belongs to this
    // step.
    values = {WindowStart(date), date};
}

void TImport_PEAfter::GetSourceSQL(QString& sql, QVariantList& values)
{
    // Strictly after the date: together with the inclusive bound of the first step, no voucher is
    // redone twice.
    sql = QStringLiteral("select JVId, TransDate from JV where Source = 'PE' and TransType = 'UGL' and TransDate > ? order by TransDate, JVId");
    values = {Context->GetCutOffDate()};
}

bool TImport_PeriodEnd::ImportRows(TIBSQL& source)
{
    struct Voucher { int id; TDateTime date; };
    std::vector<Voucher> vouchers;
    for (; !source.Eof(); source.Next())
        vouchers.push_back({source.Fields(0).AsInteger(), source.Fields(1).AsDateTime()});
    source.Close();
    if (vouchers.empty())
        return false;
    TIBSQL rates;
    rates.SetDatabase(&Context->OldDatabase());
    rates.SetTransaction(&Context->OldTransaction());
    for (const Voucher& v : vouchers) {
        // A module a voucher: it reads the rates the new file holds now.
        TdmPeriodEnd pe(nullptr, &Context->NewTransaction(), Context->UserID, &Context->NewDatabase());
        pe.AttachDatabase();
        TPEHistory history;
        history.Connect(&Context->NewDatabase(), &Context->NewTransaction());
        int seq = 0;
        for (pe.tblCurrency.First(); !pe.tblCurrency.Eof(); pe.tblCurrency.Next()) {
            const int currency = pe.tblCurrency.FieldByName(QStringLiteral("CURRENCYID"))->AsInteger();
            if (currency == Context->HomeCurrencyId)
                continue;
            // The rate the voucher used for the currency; one it has no line of keeps its rate.
            const Currency rate = SelectCurrency(rates, QStringLiteral("select first 1 d.Rate from JVDet d inner join GLAccnt g on g.GLAccount = "
                                                                       "d.GLAccount and g.CurrencyId = ? where d.JVId = ?"),
                                                 {currency, v.id});
            rates.Close();
            // A zero rate counts as no rate: the currency is left out of the history too, and
            // takes no sequence number.
            if (rate == Currency())
                continue;
            pe.tblCurrency.Edit();
            pe.tblCurrency.FieldByName(QStringLiteral("EXCHANGERATE"))->SetAsCurrency(rate);
            pe.tblCurrency.Post();
            TPECurrencyRec r;
            r.Seq = seq++;
            r.CurrencyID = currency;
            r.Rate = rate;
            history.AddRate(r);
        }
        pe.ProcessPeriodEnd(nullptr, &history, v.date);
        // A failure at a later voucher leaves the revaluations committed so far in the new file.
        TReffCutOff::CommitAndRestart(Context->NewTransaction());
        Context->StepProgress();
    }
    return true;
}
