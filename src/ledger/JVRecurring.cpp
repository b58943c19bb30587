// Vouchers filled from a due row of a recurring schedule or from memorized transactions.

#include "ledger/JVDM.h"

#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "fb/IBSavepoint.h"
#include "ledger/RecurringInvoice.h"
#include "rtl/Format.h"
#include "rtl/ResString.h"
#include "rtl/SysUtils.h"

namespace {

constinit TResString JVR_WRONG_KIND{"JV_RECURRING_JVR_WRONG_KIND", "The stored transaction is not a %s"};

// The message tables translate these texts.
const TResStringGroup JVRecurringTexts{&JVR_WRONG_KIND};

QString jvrKindTransType(int kind)
{
    return kind == JVKind::Payment ? QStringLiteral("PMT") : kind == JVKind::Deposit ? QStringLiteral("DPT") : QStringLiteral("JV");
}

// The stored voucher's type as the kinds know it ("PMT", "DPT", anything else a journal voucher).
int jvrKindOfTransType(const QString& type)
{
    if (type == QLatin1String("PMT"))
        return JVKind::Payment;
    if (type == QLatin1String("DPT"))
        return JVKind::Deposit;
    return JVKind::JournalVoucher;
}

} // namespace

void TdmJV::AssignVoucherCopy(const TVoucherCopy& v, bool overwrite)
{
    if (jvrKindOfTransType(v.TransType) != FKind)
        throw Exception(Format(JVR_WRONG_KIND.Text(), {KindName()}));
    const auto setText = [this, overwrite](const char* name, const QString& value) {
        TField* f = tblJV.FieldByName(QString::fromLatin1(name));
        if (value.isEmpty() || (!overwrite && !f->AsString().isEmpty()))
            return;
        f->SetAsString(value);
    };
    if (overwrite) {
        // Only the codes of the voucher's own kind; the codes of generated vouchers (roll-over,
        // period end) stay with the module that made them.
        setText("SOURCE", QStringLiteral("GL"));
        setText("TRANSTYPE", jvrKindTransType(FKind));
    }
    setText("TRANSDESCRIPTION", v.TransDescription);
    const bool bankKind = FKind != JVKind::JournalVoucher;
    if (bankKind)
        setText("GLACCOUNT", v.GLAccount);
    bool firstLine = true;
    for (const TVoucherLineCopy& l : v.Lines) {
        tblJVDet.Append();
        tblJVDet.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(l.GLAccount);
        // A payment's or deposit's line is typed in the bank's currency; a journal voucher's
        // line holds its base amount and the rate gives the prime amount.
        if (bankKind)
            tblJVDet.FieldByName(QStringLiteral("PRIMEAMOUNT"))->SetAsCurrency(l.PrimeAmount);
        else
            tblJVDet.FieldByName(QStringLiteral("GLAMOUNT"))->SetAsCurrency(l.GLAmount);
        if (l.Subsidiary != 0)
            tblJVDet.FieldByName(QStringLiteral("SUBSIDIARY"))->SetAsInteger(l.Subsidiary);
        if (!l.Description.isEmpty())
            tblJVDet.FieldByName(QStringLiteral("DESCRIPTION"))->SetAsString(l.Description);
        TField* rate = tblJVDet.FieldByName(QStringLiteral("RATE"));
        if (!bankKind && l.Rate != Currency() && rate->AsCurrency() != l.Rate)
            rate->SetAsCurrency(l.Rate);
        if (!l.DeptNo.isEmpty())
            tblJVDet.FieldByName(QStringLiteral("DEPTNO"))->SetAsString(l.DeptNo);
        if (!l.ProjectNo.isEmpty())
            tblJVDet.FieldByName(QStringLiteral("PROJECTNO"))->SetAsString(l.ProjectNo);
        tblJVDet.Post();
        if (firstLine && FKind == JVKind::JournalVoucher && overwrite && l.Rate != Currency())
            SetRate(l.Rate);
        firstLine = false;
    }
    if (bankKind) {
        EnsureHeaderEditing();
        setText("PAYEE", v.Payee);
        // The stored amount becomes the typed amount (a voucher that has one keeps it).
        if (overwrite || FMarks.TypedAmount == Currency()) {
            AdjustTotal(v.JVAmount);
            if (OnSetAmount)
                OnSetAmount(this, v.JVAmount);
        }
    }
}

void TdmJV::FillAsOneStep(const std::function<void()>& work)
{
    Q().Close();
    TIBSavepoint fill(Database(), ActiveTransaction());
    const TVoucherMarks marks = FMarks;
    const TDataSetSnapshot header = tblJV.TakeSnapshot();
    const TDataSetSnapshot lines = tblJVDet.TakeSnapshot();
    const Currency rate = FRate;
    try {
        work();
    } catch (...) {
        Q().Close();
        // Nothing of the fill may stay: when the savepoint went with the failure, the whole
        // transaction is undone and a new one begins.
        if (!fill.Rollback())
            StartTransactionIfNeeded();
        tblJV.RestoreSnapshot(header);
        tblJVDet.RestoreSnapshot(lines);
        FRate = rate;
        RestoreMarks(marks);
        throw;
    }
    fill.Release();
}

void TdmJV::FillFromRecurring(int recurringID, int seq)
{
    if (tblJV.State() != TDataSetState::dsInsert)
        OpenVoucher(-1);
    FillAsOneStep([this, recurringID, seq] {
        TIBSQL& q = Q();
        // The schedule stays locked until this voucher is saved or dropped: no second user makes
        // the same occurrence meanwhile.
        TPost_Recurring lock;
        lock.LockForEdit(q, recurringID, true);
        TObjRecurringInvoice reader(&q);
        // An occurrence already made (by another user since the list was shown) is not made twice.
        reader.RefuseIfMade(recurringID, seq);
        reader.LoadRecurringDetail(recurringID, seq);
        const TVoucherCopy voucher = reader.SingleVoucher();
        tblJV.FieldByName(QStringLiteral("RECURRINGID"))->SetAsInteger(recurringID);
        if (reader.Header.EstimatedDate.isValid())
            tblJV.FieldByName(QStringLiteral("TRANSDATE"))->SetAsDateTime(TDateTime::FromQDate(reader.Header.EstimatedDate));
        if (!reader.Header.EstInvoiceNo.isEmpty()) {
            SetVoucherNo(reader.Header.EstInvoiceNo);
            if (OnSetJVNumber)
                OnSetJVNumber(this, reader.Header.EstInvoiceNo);
            FMarks.NumberFromRecurring = true;
        }
        AssignVoucherCopy(voucher, true);
        if (!reader.Header.EstDescription.isEmpty()) {
            EnsureHeaderEditing();
            tblJV.FieldByName(QStringLiteral("TRANSDESCRIPTION"))->SetAsString(reader.Header.EstDescription);
        }
        reader.MarkDetailInvoiced(recurringID, seq, FJVID);
    });
}

void TdmJV::FillFromMemorized(const QStringList& memorizeNos)
{
    FillAsOneStep([this, &memorizeNos] {
        for (const QString& number : memorizeNos) {
            TObjCopyDetail reader(&Q());
            reader.LoadMemorizeData(number);
            const TVoucherCopy voucher = reader.SingleVoucher();
            EnsureHeaderEditing();
            AssignVoucherCopy(voucher, false);
        }
    });
}
