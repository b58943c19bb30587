/*
 * Writes two kinds of vouchers into the new file through the TdmJV module: the balances per
 * account and person up to the cut-off date, and then the vouchers dated after it. Each import
 * supplies its query in GetSourceSQL, and ImportRows reads the whole result into memory and closes
 * it before the first voucher is opened. Every voucher then goes through the same sequence: open a
 * new one, fill the header, append the lines, save. A voucher that fails is logged and the loop
 * carries on with the next, so a run can end with some vouchers written and others only reported.
 */
#include "transfer/CutOffJournals.h"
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
#include <vector>

namespace {

// Kind 2 gives PMT, kind 3 gives DPT and every other value falls through to JV. The result is
// matched against JV.TransType, so it must stay equal to the codes stored in that column.
QString CutOffTransType(int kind)
{
    return kind == 2 ? QStringLiteral("PMT") : kind == 3 ? QStringLiteral("DPT") : QStringLiteral("JV");
}

const TResString& CutOffKindCaption(int kind)
{
    return kind == 2 ? CutOffText::STR_KIND_OTHER_PAYMENT : kind == 3 ? CutOffText::STR_KIND_OTHER_DEPOSIT : CutOffText::STR_KIND_JOURNAL_VOUCHER;
}

// A new voucher of the module, its header in edit.
void CutOffNewVoucher(TdmJV& jv)
{
    jv.OpenVoucher(-1);
    // Edit is called only from the browse state; a header that the module already left in insert
    // or edit is used as it is.
    if (jv.tblJV.State() == TDataSetState::dsBrowse)
        jv.tblJV.Edit();
}

} // namespace

// ------------------------------------------------------------------ person balances of vouchers

void TImport_JV::GetSourceSQL(QString& sql, QVariantList& values)
{
    // The bound is the day after the cut-off date with a strict comparison, so vouchers of the
    // cut-off date itself count. A group stays when either total is non-zero: an account can be
    // settled in base currency and still have an amount open in its own currency, or the reverse.
    sql = QStringLiteral("select sum(d.GLAmount), sum(d.PrimeAmount), d.GLAccount, d.Subsidiary, coalesce(a.CurrencyId, 0), p.Name, "
                         "coalesce((select ExchangeRateType from Currency where CurrencyId = a.CurrencyId), 0) from JV m inner join JVDet d "
                         "on m.JVId = d.JVId inner join GLAccnt a on d.GLAccount = a.GLAccount inner join PersonData p on d.Subsidiary = p.Id "
                         "where m.TransDate < ? and d.Subsidiary is not null group by d.GLAccount, d.Subsidiary, a.CurrencyId, p.Name "
                         "having sum(d.GLAmount) <> 0 or sum(d.PrimeAmount) <> 0 order by 3, 4");
    values = {DayAfter(Context->GetCutOffDate())};
}

// Closes the open voucher: the person lines are one-sided, so their sum is booked with the
// opposite sign to the opening balance equity account before saving. Lines of 500 and -120 leave
// 380, which gives an equity line of -380. Exceptions end here as a log entry, so the caller can
// go straight on to its next voucher.
void TImport_JV::BalanceAndSave(TdmJV& jv, const QString& number)
{
    try {
        TIBSQL& q = Context->NewSQL();
        // What the lines leave, in the module's own totals (the lines are not stored yet).
        Currency sum;
        TDataSet& d = jv.tblJVDet;
        for (d.First(); !d.Eof(); d.Next())
            sum += d.FieldByName(QStringLiteral("GLAMOUNT"))->AsCurrency();
        // Lines that already cancel out need no equity line, and the account is not looked up for
        // them.
        if (sum != Currency()) {
            const QString equity = GetOpeningBalanceEquity(q);
            q.Close();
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
            jv.OpenVoucher(-1);
        } catch (const std::exception&) {
            // the next voucher opens the module again
        }
    }
}

// Spreads the balances over as many vouchers as needed. The result tells whether there were
// balances to carry, not whether each of them was saved.
bool TImport_JV::ImportRows(TIBSQL& source)
{
    struct Row { Currency base, prime; QString account; int person; int currency; QString name; int rateType; };
    std::vector<Row> rows;
    for (; !source.Eof(); source.Next())
        rows.push_back({source.Fields(0).AsCurrency(), source.Fields(1).AsCurrency(), source.Fields(2).AsString().trimmed(),
                        source.Fields(3).AsInteger(), source.Fields(4).AsInteger(), source.Fields(5).AsString().trimmed(),
                        source.Fields(6).AsInteger()});
    source.Close();
    if (rows.empty())
        return false;
    TdmJV jv(nullptr, 1, Context->UserID, -1, &Context->NewTransaction(), &Context->NewDatabase());
    jv.IsRegisterEvent = false;
    jv.IsRefreshSubsidiary = false;
    jv.UpdateChange = false;
    jv.AttachDatabase();
    const QDate date = Context->GetCutOffDate();
    int counter = 0;
    int lines = 0;
    QString number;
    // A voucher holds at most this many lines; the next one starts a new voucher.
    constexpr int VoucherLines = 200;
    for (const Row& r : rows) {
        // Only posted lines are counted, and the equity line comes on top: 450 rows that all post
        // give vouchers of 200, 200 and 50 lines, each plus its balancing line if one is needed.
        // While nothing has been posted the count stays 0, so the row after a failed first line
        // opens a voucher again.
        if (lines == 0 || lines >= VoucherLines) {
            if (lines > 0)
                BalanceAndSave(jv, number);
            CutOffNewVoucher(jv);
            number = MakeCutOffNumber(QStringLiteral("JV"), QStringLiteral("JVNumber"), counter);
            jv.SetVoucherNo(number);
            jv.tblJV.FieldByName(QStringLiteral("JVNUMBER"))->SetAsString(number);
            jv.tblJV.FieldByName(QStringLiteral("TRANSDATE"))->SetAsDateTime(TDateTime::FromQDate(date));
            jv.tblJV.FieldByName(QStringLiteral("TRANSDESCRIPTION"))->SetAsString(QStringLiteral("CutOff"));
            lines = 0;
        }
        TDataSet& d = jv.tblJVDet;
        try {
            d.Append();
            d.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(r.account);
            d.FieldByName(QStringLiteral("SUBSIDIARY"))->SetAsInteger(r.person);
            // An account without a currency, or in the home currency, takes the base total for
            // both amounts and gets no rate.
            if (r.currency != 0 && r.currency != Context->HomeCurrencyId) {
                // The rate the two totals give, in the currency's own direction.
                Currency rate(1);
                // Raw values carry four decimals, so the factor 10000 keeps the quotient on that
                // scale. With base 400 and prime 100, a non-zero rate type gives 100 / 400 = 0.25
                // and type 0 gives 400 / 100 = 4. If the divisor is zero, neither branch runs and
                // the rate stays 1.
                if (r.rateType != 0 && r.base != Currency())
                    rate = RawRatio({r.prime.Raw(), 10000}, {r.base.Raw()}, RoundingPolicy::CutOffDerivedRate);
                else if (r.rateType == 0 && r.prime != Currency())
                    rate = RawRatio({r.base.Raw(), 10000}, {r.prime.Raw()}, RoundingPolicy::CutOffDerivedRate);
                // A zero total above the line, or a quotient too small for four decimals, gives a
                // rate of zero; 1 is used instead.
                if (rate == Currency())
                    rate = Currency(1);
                d.FieldByName(QStringLiteral("RATE"))->SetAsCurrency(rate);
                d.FieldByName(QStringLiteral("PRIMEAMOUNT"))->SetAsCurrency(r.prime);
            } else {
                d.FieldByName(QStringLiteral("PRIMEAMOUNT"))->SetAsCurrency(r.base);
            }
            // The base total is assigned after rate and currency amount because the rounded rate
            // need not reproduce it: 1000 / 300 gives 3.3333, and 300 times that is only 999.99.
            d.FieldByName(QStringLiteral("GLAMOUNT"))->SetAsCurrency(r.base);
            d.Post();
            ++lines;
        } catch (const std::exception& e) {
            // Cancelling takes the dataset out of insert so that the next row can append. The
            // voucher goes on without this line, and since BalanceAndSave adds up posted lines
            // only, the equity amount leaves it out too.
            if (d.State() != TDataSetState::dsBrowse)
                d.Cancel();
            LogError(QStringLiteral("%1 '%2/%3 %4 - %5': %6")
                         .arg(CutOffText::STR_KIND_JOURNAL_VOUCHER.Text(), CutOffText::STR_CUSTOMER.Text(), CutOffText::STR_VENDOR.Text(), r.name,
                              r.account, QString::fromUtf8(e.what())));
        }
        Context->StepProgress();
    }
    // The last voucher is still open when the rows run out; with a count of 0 there is no posted
    // line to save.
    if (lines > 0)
        BalanceAndSave(jv, number);
    return true;
}

// ------------------------------------------------------------------ vouchers after the date

void TImport_JVAfter::GetSourceSQL(QString& sql, QVariantList& values)
{
    // Only vouchers entered with Source 'GL' and the type of this import's kind are taken, in
    // order of date and then id.
    sql = QStringLiteral("select JVId, JVNumber, TransDate, TransDescription, ChequeNo, Payee, coalesce(JVAmount, 0) from JV where TransDate > ? "
                         "and Source = 'GL' and TransType = ? order by TransDate, JVId");
    values = {Context->GetCutOffDate(), CutOffTransType(VoucherKind())};
}

// Re-enters each voucher under its old number and date. The try block spans the whole voucher, so
// one bad line drops all of it, unlike the balance import, where only the line is lost. The result
// is true once at least one voucher was saved.
bool TImport_JVAfter::ImportRows(TIBSQL& source)
{
    struct Voucher { int id; QString number; TDateTime date; QVariant description, cheque, payee; Currency amount; };
    // A null stays a null QVariant, which later leaves the header field untouched instead of
    // setting it to an empty text.
    const auto text = [&source](int i) { return source.Fields(i).IsNull() ? QVariant() : QVariant(source.Fields(i).AsString()); };
    std::vector<Voucher> vouchers;
    for (; !source.Eof(); source.Next())
        vouchers.push_back({source.Fields(0).AsInteger(), source.Fields(1).AsString().trimmed(), source.Fields(2).AsDateTime(), text(3), text(4),
                            text(5), source.Fields(6).AsCurrency()});
    source.Close();
    const int kind = VoucherKind();
    const bool banked = kind != 1;
    TdmJV jv(nullptr, kind, Context->UserID, -1, &Context->NewTransaction(), &Context->NewDatabase());
    jv.IsRegisterEvent = false;
    jv.IsRefreshSubsidiary = false;
    jv.UpdateChange = false;
    jv.AttachDatabase();
    // The line query runs on the old database because the voucher ids collected above are ids of
    // that file.
    TIBSQL lines;
    lines.SetDatabase(&Context->OldDatabase());
    lines.SetTransaction(&Context->OldTransaction());
    bool written = false;
    for (const Voucher& v : vouchers) {
        try {
            CutOffNewVoucher(jv);
            jv.SetVoucherNo(v.number);
            jv.tblJV.FieldByName(QStringLiteral("JVNUMBER"))->SetAsString(v.number);
            jv.tblJV.FieldByName(QStringLiteral("TRANSDATE"))->SetAsDateTime(v.date);
            if (!v.description.isNull())
                jv.tblJV.FieldByName(QStringLiteral("TRANSDESCRIPTION"))->SetAsString(v.description.toString());
            ExecSQLValues(lines, QStringLiteral("select d.Seq, d.GLAccount, d.GLAmount, d.PrimeAmount, d.Rate, d.Subsidiary, d.Description, "
                                                "d.DeptId, d.ProjectId from JVDet d where d.JVId = ? order by d.Seq"),
                          {v.id});
            struct Line { int seq; QString account; Currency base, prime, rate; QVariant person, dept, project; QString memo; };
            std::vector<Line> rows;
            // Used for the optional person, department and project ids, so that a missing id stays
            // distinct from 0. A missing rate, by contrast, is read as 1.
            const auto opt = [&lines](int i) { return lines.Fields(i).IsNull() ? QVariant() : QVariant(lines.Fields(i).AsInteger()); };
            for (; !lines.Eof(); lines.Next())
                rows.push_back({lines.Fields(0).AsInteger(), lines.Fields(1).AsString().trimmed(), lines.Fields(2).AsCurrency(),
                                lines.Fields(3).AsCurrency(), lines.Fields(4).IsNull() ? Currency(1) : lines.Fields(4).AsCurrency(), opt(5),
                                opt(7), opt(8), lines.Fields(6).IsNull() ? QString() : lines.Fields(6).AsString()});
            lines.Close();
            for (const Line& l : rows) {
                // Ordering by Seq brings this line first, so account and rate are on the header
                // before any detail line is appended. In a plain journal voucher a line with Seq 0
                // is an ordinary detail line.
                if (banked && l.seq == 0) {
                    // The bank line: the voucher's bank account and rate; the module writes it.
                    jv.tblJV.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(l.account);
                    jv.SetRate(l.rate);
                    continue;
                }
                TDataSet& d = jv.tblJVDet;
                d.Append();
                d.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(l.account);
                // Rate, amount in the account's currency and base as the old voucher holds them.
                d.FieldByName(QStringLiteral("RATE"))->SetAsCurrency(l.rate);
                d.FieldByName(QStringLiteral("PRIMEAMOUNT"))->SetAsCurrency(l.prime);
                d.FieldByName(QStringLiteral("GLAMOUNT"))->SetAsCurrency(l.base);
                if (!l.person.isNull())
                    d.FieldByName(QStringLiteral("SUBSIDIARY"))->SetAsInteger(l.person.toInt());
                if (!l.dept.isNull())
                    d.FieldByName(QStringLiteral("DEPTID"))->SetAsInteger(l.dept.toInt());
                if (!l.project.isNull())
                    d.FieldByName(QStringLiteral("PROJECTID"))->SetAsInteger(l.project.toInt());
                if (!l.memo.isEmpty())
                    d.FieldByName(QStringLiteral("DESCRIPTION"))->SetAsString(l.memo);
                d.Post();
            }
            if (banked) {
                if (!v.cheque.isNull())
                    jv.tblJV.FieldByName(QStringLiteral("CHEQUENO"))->SetAsString(v.cheque.toString());
                if (!v.payee.isNull())
                    jv.tblJV.FieldByName(QStringLiteral("PAYEE"))->SetAsString(v.payee.toString());
                // The old header amount is passed on only after all detail lines are posted and
                // before the save; a null amount was read as 0.
                jv.AdjustTotal(v.amount);
            }
            jv.Save();
            written = true;
        } catch (const std::exception& e) {
            // The exception may have come while the lines were being read; the query is closed
            // here because the next voucher uses it again.
            lines.Close();
            try {
                jv.OpenVoucher(-1);
            } catch (const std::exception&) {
                // the next voucher opens the module again
            }
            LogError(Format(CutOffText::STR_LOG_LINE.Text(), {CutOffKindCaption(kind).Text(), v.number, QString::fromUtf8(e.what())}));
        }
        Context->StepProgress();
    }
    return written;
}
