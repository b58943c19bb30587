#include "posting/VoucherPoster.h"

#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"


bool TVoucherPosting::IsRevaluation() const
{
    return Source == QLatin1String("PE") && TransType == QLatin1String("UGL");
}

bool TVoucherPosting::IsDepreciation() const
{
    return (Source == QLatin1String("FA") || Source == QLatin1String("PE")) && TransType == QLatin1String("DPR");
}

TVoucherPosting ReadVoucherPosting(TIBSQL& q, int jvid, int kind, int bankRateType, Currency rate)
{
    TVoucherPosting v;
    v.JVID = jvid;
    v.Kind = kind;
    v.BankRateType = bankRateType;
    v.Rate = rate;
    ExecSQLValues(q, QStringLiteral("select Source, TransType, GLHistID, TransDate, VoidCheque, JVNumber from JV where JVID = ?"), {jvid});
    if (q.Eof()) {
        q.Close();
        PostingAssert(QStringLiteral("Voucher %1 not found (Source\\Ap\\JVDM)").arg(jvid));
    }
    v.Source = q.Fields(0).AsString();
    v.TransType = q.Fields(1).AsString();
    v.GLHistID = q.Fields(2).AsInteger();
    v.TransDate = q.Fields(3).AsDateTime();
    v.Voided = !q.Fields(4).IsNull() && q.Fields(4).AsInteger() == 1;
    v.Number = q.Fields(5).AsString();
    q.Close();

    const bool depreciation = v.IsDepreciation();
    ExecSQLValues(q,
                  QStringLiteral("select GLAccount, GLAmount, Subsidiary, Description, PrimeAmount, Rate, DeptID, ProjectID, "
                                 "Seq, TxDate, FixAssetID from JVDet where JVID = ?") +
                      (kind == JVKind::Payment ? QString() : QStringLiteral(" order by Seq")),
                  {jvid});
    for (; !q.Eof(); q.Next()) {
        TVoucherLine line;
        line.GLAccount = q.Fields(0).AsString();
        line.GLAmount = q.Fields(1).IsNull() ? Currency() : q.Fields(1).AsCurrency();
        line.Subsidiary = q.Fields(2).IsNull() ? -1 : q.Fields(2).AsInteger();
        line.Description = q.Fields(3).AsString();
        line.PrimeAmount = q.Fields(4).IsNull() ? Currency() : q.Fields(4).AsCurrency();
        line.Rate = q.Fields(5).IsNull() ? Currency(1) : q.Fields(5).AsCurrency();
        line.DeptID = q.Fields(6).IsNull() ? 0 : q.Fields(6).AsInteger();
        line.ProjectID = q.Fields(7).IsNull() ? 0 : q.Fields(7).AsInteger();
        line.Seq = q.Fields(8).AsInteger();
        if (depreciation) {
            line.TxDate = q.Fields(9).IsNull() ? JournalNoDate() : q.Fields(9).AsDateTime();
            line.FixAssetID = q.Fields(10).IsNull() ? 0 : q.Fields(10).AsInteger();
        }
        v.Lines.push_back(line);
    }
    q.Close();
    return v;
}

void TVoucherPoster::BuildJournal(const TVoucherPosting& voucher, TJurnalLineList& lines)
{
    lines.clear();
    lines.reserve(voucher.Lines.size());
    const bool depreciation = voucher.IsDepreciation();
    const Currency one(1), rate = voucher.Rate;
    const int rateType = voucher.BankRateType;
    for (const TVoucherLine& v : voucher.Lines) {
        TJurnalLineRec line;
        line.GLAccount = v.GLAccount;
        line.PersonID = v.Subsidiary;
        line.Description = v.Description;
        line.DeptID = v.DeptID;
        line.ProjectID = v.ProjectID;
        if (depreciation) {
            line.TransDate = v.TxDate;
            line.FAssetID = v.FixAssetID;
        }
        const bool rateOne = v.Rate == one;
        switch (voucher.Kind) {
        case JVKind::Payment:
            line.BaseAmount = rateOne ? ConvertAmount(v.GLAmount, rate, rateType) : v.GLAmount;
            line.PrimeAmount = rateOne ? ConvertAmount(v.PrimeAmount, rate, rateType) : v.PrimeAmount;
            break;
        case JVKind::Deposit:
            if (v.Seq == 0) {
                line.BaseAmount = rateOne ? v.GLAmount * rate : v.GLAmount;
                line.PrimeAmount = rateOne ? v.PrimeAmount * rate : v.PrimeAmount;
            } else {
                line.BaseAmount = rateOne ? -ConvertAmount(v.GLAmount, rate, rateType) : -v.GLAmount;
                line.PrimeAmount = rateOne ? -ConvertAmount(v.PrimeAmount, rate, rateType) : -v.PrimeAmount;
            }
            break;
        default:
            line.BaseAmount = v.GLAmount;
            line.PrimeAmount = v.PrimeAmount;
            break;
        }
        AddJournalLine(lines, line);
    }
}

TBalancePolicy TVoucherPoster::BalancePolicyOf(const TVoucherPosting& voucher)
{
    return voucher.IsRevaluation() ? JournalBalance::RevaluationRounding : JournalBalance::VoucherRounding;
}

void TVoucherPoster::Post(TIBSQL& q, const TVoucherPosting& voucher)
{
    TJurnalLineList lines;
    BuildJournal(voucher, lines);
    const TBalancePolicy policy = BalancePolicyOf(voucher);
    // The balance first, for every voucher (a voided one too), before any account is read.
    CheckJournalBalance(lines, policy);
    // A void payment (or deposit) moved no money: its journal goes, nothing is posted.
    if ((voucher.Kind == JVKind::Payment || voucher.Kind == JVKind::Deposit) && voucher.Voided) {
        FPost.InsertBalanceTemp(q, voucher.UserID, voucher.GLHistID, QStringLiteral("void"));
        NameNewAuditRecord(q, voucher.GLHistID, voucher.Number);
        return;
    }
    // The accounts' sub-accounts are looked for once, after the journal is written (below): a
    // parent met there undoes the whole save with the message a check before the writes gave.
    QStringList accounts;
    if (CheckParentAccounts)
        for (const TJurnalLineRec& line : lines)
            accounts << line.GLAccount;
    TJurnalRec header(voucher.GLHistID, QStringLiteral("GL"), QString(), QString(), voucher.TransDate, VarNull(),
                      voucher.JVID, voucher.UserID);
    FPost.Post(q, header, voucher.Kind, voucher.Description, lines, policy);
    // The trail's record of this posting (written as the ledger rows went in) names the voucher.
    NameNewAuditRecord(q, voucher.GLHistID, voucher.Number);
    // Written first, checked after: another user making one of the accounts a parent either
    // meets these rows or is met here. The look-up runs in a read of its own that waits for
    // another user's uncommitted sub-account (the save's transaction reads past it and
    // cannot wait): it stays apart from the save's transaction for that reason.
    if (CheckParentAccounts)
        FPost.ConfirmAccountsNotParent(q, accounts);
}
