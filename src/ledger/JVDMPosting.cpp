// The journal voucher module's save: the checks before it, the journal it posts, the number it
// claims, the commit, and the voucher as entered kept when the save fails.

#include "ledger/JVDM.h"
#include "ledger/JVDMInternal.h"

#include "core/ActivityNumber.h"
#include "core/CompanyData.h"
#include "core/LockConflictUnit.h"
#include "core/UtilityEvents.h"
#include "core/UtilityPeriod.h"
#include "core/UtilityQuery.h"
#include "core/UtilityTransHistory.h"
#include "fb/IBError.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <QtCore/QThread>
#include <algorithm>
#include <iterator>
#include <utility>

// ---- saving

void TdmJV::RecheckSubsidiaries()
{
    tblJVDet.First();
    while (!tblJVDet.Eof()) {
        const int type = tblJVDet.FieldByName(QStringLiteral("ACCOUNTTYPE"))->AsInteger();
        if (type == 8 || type == 13) {
            try {
                tblJVDet.Edit();
                TField* s = tblJVDet.FieldByName(QStringLiteral("SUBSIDIARY"));
                s->SetValue(s->Value());
                SubsidiaryChange();
                tblJVDet.Post();
            } catch (...) {
                if (OnDBGridSetFocus)
                    OnDBGridSetFocus(this);
                throw;
            }
        }
        tblJVDet.Next();
    }
}

void TdmJV::ApplyRollOverAmount()
{
    TIBSQL& q = Q();
    ExecSQLValues(q, QStringLiteral("select AmountJC from Get_AmountJobCost((select MFID from MFShtRO where ROReffId = ? "
                                    "and ROType = 1))"),
                  {FJVID});
    const bool found = !q.Eof() && !q.Fields(0).IsNull();
    const Currency amount = found ? q.Fields(0).AsCurrency() : Currency();
    q.Close();
    if (!found || tblJVDet.RecordCount() < 2)
        return;
    tblJVDet.First();
    if (jvdmCurr(tblJVDet.FieldByName(QStringLiteral("GLAMOUNT"))) == amount)
        return;
    RollOverCorrection = true;
    try {
        tblJVDet.Edit();
        tblJVDet.FieldByName(QStringLiteral("GLAMOUNT"))->SetAsCurrency(amount);
        tblJVDet.Post();
        tblJVDet.Next();
        tblJVDet.Edit();
        tblJVDet.FieldByName(QStringLiteral("GLAMOUNT"))->SetAsCurrency(-amount);
        tblJVDet.Post();
    } catch (...) {
        RollOverCorrection = false;
        throw;
    }
    RollOverCorrection = false;
}

void TdmJV::KeepExistingTemplate(TIBSQL& q)
{
    // The printed form chosen for the voucher may have been deleted by another user since the
    // window showed it (the notice of it may not have come yet): read in the saving transaction,
    // a form that is gone gives way to the kind's default form. The form kept is held until the
    // save commits: a delete another user has begun and not committed yet may still go either
    // way, and the voucher must not end up stored with a form deleted under it; held past a
    // moment, the save is refused as for any record held by another user.
    TField* templateID = tblJV.FieldByName(QStringLiteral("TEMPLATEID"));
    if (templateID->IsNull())
        return;
    const int id = templateID->AsInteger();
    ExecSQLValues(q, QStringLiteral("select NAME from TEMPLATE where TEMPLATEID = ?"), {id});
    const bool listed = !q.Eof();
    const QString name = listed ? q.Fields(0).AsString().trimmed() : QString();
    q.Close();
    // Another clerk's save on the same form holds it only while that save runs: the hold is
    // asked for again for a moment before the save gives up.
    constexpr int attempts = 20;
    constexpr unsigned long pauseMs = 50;
    for (int attempt = 1; listed; ++attempt) {
        try {
            if (SelectExists(q, QStringLiteral("select TEMPLATEID from TEMPLATE where TEMPLATEID = ? with lock"), {id}))
                return;
            break;
        } catch (const std::exception& e) {
            q.Close();
            if (!IsRowLockConflict(e))
                throw;
            if (attempt == attempts)
                throw Exception(FormatEditedByOtherMsg(Str_Template.Text(), name));
        }
        QThread::msleep(pauseMs);
    }
    const int fallback = FPost->GetTemplateForType(q, FKind);
    if (fallback > 0)
        templateID->SetAsInteger(fallback);
    else
        templateID->Clear();
    qryTemplate.Close();
    qryTemplate.Open();
}

bool TdmJV::ValidateAndPost()
{
    bool result = false;
    FDefaultPeriodMoves.reset();
    const bool editing = jvdmEditing(tblJV);
    if (editing || FMarks.RepostPending) {
        try {
            if (editing) {
                // 2.
                FMarks.RepostPending = true;
                RaiseAccountChanged(FLinesChanged ? 1 : 0);
                // 3. A pending line: cancelled when empty, otherwise posted with the line rules.
                // What is still being typed into it counts.
                if (jvdmEditing(tblJVDet))
                    tblJVDet.DataEvent(TDataEvent::deUpdateRecord);
                if (jvdmEditing(tblJVDet)) {
                    if (tblJVDet.FieldByName(QStringLiteral("GLACCOUNT"))->AsString().isEmpty() &&
                        jvdmCurr(tblJVDet.FieldByName(QStringLiteral("GLAMOUNT"))) == Currency())
                        tblJVDet.Cancel();
                    else
                        tblJVDet.Post();
                }
                // 4.
                if (tblJVDet.IsEmpty() || tblJV.State() == TDataSetState::dsInsert) {
                    if (OnDBGridSetFocus)
                        OnDBGridSetFocus(this);
                    throw Exception(Format(MSG_ERROR_EMPTY.Text(), {STR_DTDETAIL.Text()}));
                }
                // 5.
                if (!FMarks.IsNewVoucher && tblJV.FieldByName(QStringLiteral("SOURCE"))->AsString() == QLatin1String("GL") &&
                    tblJV.FieldByName(QStringLiteral("TRANSTYPE"))->AsString() == QLatin1String("RO"))
                    ApplyRollOverAmount();
                // 6.
                if (FKind == JVKind::JournalVoucher && CurrencyChanged)
                    RecheckSubsidiaries();
                TIBSQL& q = Q();
                // 7.
                if (FMarks.IsNewVoucher && FNumberFromBank && FKind != JVKind::JournalVoucher) {
                    const QString account = tblJV.FieldByName(QStringLiteral("GLACCOUNT"))->AsString();
                    if (!account.isEmpty()) {
                        QString remembered = FBankNumber;
                        FNumber->MakeUniqueBankNumber(&q, FKind == JVKind::Payment ? BankNumberKind::OtherPayment
                                                                                  : BankNumberKind::OtherDeposit,
                                                      FJVID, account, remembered, FMarks.VoucherNo);
                        ReportVoucherNo();
                    }
                }
                // 8.
                TField* number = tblJV.FieldByName(QStringLiteral("JVNUMBER"));
                if (OnSetJVNumber || number->AsString() == QStringLiteral("$#") + QString::number(FJVID))
                    number->SetAsString(FMarks.VoucherNo);
                // 9.
                if (FMarks.IsNewVoucher) {
                    TField* branch = tblJV.FieldByName(QStringLiteral("BRANCHCODEID"));
                    if (branch->IsNull() && GetCompanyData() && GetCompanyData()->NativeBranchCodeID > 0)
                        branch->SetAsInteger(GetCompanyData()->NativeBranchCodeID);
                    TField* transaction = tblJV.FieldByName(QStringLiteral("TRANSACTIONID"));
                    if (transaction->IsNull())
                        transaction->SetAsInteger(
                            AddTransactionHistory(Q(sqlHistory), 95 + 5 * FKind,
                                                  branch->IsNull() ? 0 : branch->AsInteger(), UserID()));
                }
                KeepExistingTemplate(q);
                // 10.
                FLinesHeldAsStored = false;
                {
                    JvdmGuard posting(FInHeaderPost);
                    tblJV.Post();
                }
                result = true;
                FMarks.VoucherNo = FMarks.DefaultNo = FMarks.OpenedNo = number->AsString();
            }
            // 11.
            const int bankRateType = tblJV.FieldByName(QStringLiteral("EXCHANGERATETYPE"))->AsInteger();
            if (result && FLinesHeldAsStored && FKind == JVKind::JournalVoucher) {
                TVoucherPosting voucher = VoucherAsHeld(FJVID, bankRateType, FRate, FKind);
                FPost->CheckSuspended = !SkipChecks;
                TVoucherPoster(*FPost).Post(Q(), voucher);
            } else {
                PostToGL(Q(), FJVID, bankRateType, FRate, FKind);
            }
            FLinesHeldAsStored = false;
            AdvanceDefaultPeriod();
            FMarks.RepostPending = false;
        } catch (...) {
            FMarks.RepostPending = tblJV.State() == TDataSetState::dsBrowse;
            throw;
        }
    }
    // The lines as stored (renumbered) from now on; a save that goes on to a new voucher opens
    // that one instead.
    if (result && !FNewVoucherAfterSave && tblJVDet.State() == TDataSetState::dsBrowse) {
        JvdmGuard opening(FOpening);
        tblJVDet.Close();
        tblJVDet.Open();
    }
    // 12.
    const bool wasNew = FMarks.IsNewVoucher;
    if (result)
        FMarks.IsNewVoucher = false;
    DoSetCaptionForm(Caption());
    // 13.
    if (wasNew && result) {
        if (FMarks.NumberFromRecurring) {
            FMarks.NumberFromRecurring = false;
        } else {
            TIBSQL counter;
            counter.SetDatabase(Database());
            counter.SetTransaction(ActiveTransaction());
            const QString number = tblJV.FieldByName(QStringLiteral("JVNUMBER"))->AsString();
            // Never held while a failed save keeps the transaction open for the clerk to mend
            // the voucher: that would keep the row from every other clerk's save of the series
            // (a savepoint undone does not free a row another transaction waits for). A save
            // that commits the module's own transaction writes it last, just before the commit
            // (WriteBeforeCommit), and a failure there, or a commit the database refuses, undoes
            // the save to its savepoint. Any other save writes it apart, committed at once, and
            // undoes it when the save fails after it (RestoreAfterFailedPost). The bank's next
            // number is the series' next number once this voucher's is stored, so it follows it.
            const bool bankNumbered = FKind != JVKind::JournalVoucher && FNumberFromBank;
            const QString bank = tblJV.FieldByName(QStringLiteral("GLACCOUNT"))->AsString();
            // Written apart, the number is checked against the series in a write of its own
            // first (a save before its commit checks it then, holding the series to the end).
            const QString claimed = FKind == JVKind::JournalVoucher && !FNextNumber.BeforeCommit()
                                        ? ClaimNumberApart(number)
                                        : number;
            FNextNumber.Store(*FNumber, &counter, claimed, bankNumbered ? bank : QString(),
                              FMarks.ProposalFromUndoneSave);
        }
        SetRelationID(QString::number(FJVID));
    }
    return result;
}

void TdmJV::PostToGL(TIBSQL& q, int jvid, int bankRateType, Currency rate, int kind)
{
    // The voucher as stored, handed to its poster (VoucherPoster), which builds, checks and
    // posts its journal.
    TVoucherPosting voucher = ReadVoucherPosting(q, jvid, kind, bankRateType, rate);
    voucher.Description = JournalDescription();
    voucher.UserID = UserID();
    FPost->CheckSuspended = !SkipChecks;
    TVoucherPoster(*FPost).Post(q, voucher);
}

TVoucherPosting TdmJV::VoucherAsHeld(int jvid, int bankRateType, Currency rate, int kind)
{
    TVoucherPosting v;
    v.JVID = jvid;
    v.Kind = kind;
    v.BankRateType = bankRateType;
    v.Rate = rate;
    v.Source = tblJV.FieldByName(QStringLiteral("SOURCE"))->AsString();
    v.TransType = tblJV.FieldByName(QStringLiteral("TRANSTYPE"))->AsString();
    v.Number = tblJV.FieldByName(QStringLiteral("JVNUMBER"))->AsString();
    v.GLHistID = tblJV.FieldByName(QStringLiteral("GLHISTID"))->AsInteger();
    v.TransDate = tblJV.FieldByName(QStringLiteral("TRANSDATE"))->AsDateTime();
    const TField* voided = tblJV.FieldByName(QStringLiteral("VOIDCHEQUE"));
    v.Voided = !voided->IsNull() && voided->AsInteger() == 1;
    v.Description = JournalDescription();
    v.UserID = UserID();

    const bool depreciation = v.IsDepreciation();
    const TBookmark mark = tblJVDet.Bookmark();
    tblJVDet.DisableControls();
    try {
        for (tblJVDet.First(); !tblJVDet.Eof(); tblJVDet.Next()) {
            const auto field = [this](const char* name) { return tblJVDet.FieldByName(QString::fromLatin1(name)); };
            TVoucherLine line;
            line.GLAccount = field("GLACCOUNT")->AsString();
            line.GLAmount = jvdmCurr(field("GLAMOUNT"));
            line.Subsidiary = field("SUBSIDIARY")->IsNull() ? -1 : field("SUBSIDIARY")->AsInteger();
            line.Description = field("DESCRIPTION")->AsString();
            line.PrimeAmount = jvdmCurr(field("PRIMEAMOUNT"));
            line.Rate = field("RATE")->IsNull() ? Currency(1) : field("RATE")->AsCurrency();
            line.DeptID = field("DEPTID")->IsNull() ? 0 : field("DEPTID")->AsInteger();
            line.ProjectID = field("PROJECTID")->IsNull() ? 0 : field("PROJECTID")->AsInteger();
            line.Seq = field("SEQ")->AsInteger();
            if (depreciation) {
                line.TxDate = field("TXDATE")->IsNull() ? JournalNoDate() : field("TXDATE")->AsDateTime();
                line.FixAssetID = field("FIXASSETID")->IsNull() ? 0 : field("FIXASSETID")->AsInteger();
            }
            v.Lines.push_back(line);
        }
    } catch (...) {
        if (tblJVDet.BookmarkValid(mark))
            tblJVDet.GotoBookmark(mark);
        tblJVDet.EnableControls();
        throw;
    }
    if (tblJVDet.BookmarkValid(mark))
        tblJVDet.GotoBookmark(mark);
    tblJVDet.EnableControls();
    std::stable_sort(v.Lines.begin(), v.Lines.end(),
                     [](const TVoucherLine& a, const TVoucherLine& b) { return a.Seq < b.Seq; });
    return v;
}

void TdmJV::AdvanceDefaultPeriod()
{
    // Another user saving at the same time may be moving the company's default period too: the
    // period is a convenience of the entry forms, and its row held by that user must not make
    // this voucher fail. The step is undone alone and the save goes on.
    // The header's check read in this transaction, a moment ago, whether the period moves.
    AdvanceDefaultPeriodUnlessHeld(Database(), ActiveTransaction(), Q(),
                                   tblJV.FieldByName(QStringLiteral("TRANSDATE"))->AsDateTime(),
                                   std::exchange(FDefaultPeriodMoves, std::nullopt));
}

void TdmJV::AdjustTotal(Currency amount)
{
    if (jvdmEditing(tblJVDet))
        tblJVDet.DataEvent(TDataEvent::deUpdateRecord);
    if (jvdmEditing(tblJVDet)) {
        if (tblJVDet.FieldByName(QStringLiteral("GLACCOUNT"))->AsString().isEmpty())
            tblJVDet.Cancel();
        else
            tblJVDet.Post();
    }
    if (FKind != JVKind::JournalVoucher) {
        FMarks.TotalCredit = FMarks.TotalCredit - jvdmCurr(tblJV.FieldByName(QStringLiteral("JVAMOUNT"))) + amount;
        FMarks.TypedAmount = amount;
    }
}

void TdmJV::RestoreMarks(const TVoucherMarks& marks)
{
    FMarks = marks;
    ReportTotals();
    ReportVoucherNo();
    if (OnSetAmount && FKind != JVKind::JournalVoucher)
        OnSetAmount(this, FMarks.TypedAmount);
    DoSetCaptionForm(Caption());
}

void TdmJV::Save()
{
    SaveData(true);
}

void TdmJV::SaveData(bool commit)
{
    JvdmGuard saving(FSaving);
    // Another user changed an account of the lines while they were being edited: this edit
    // cannot be saved and is discarded (the lock and the lines written so far go with the
    // module's own transaction); the voucher is shown again as stored and the user is told.
    if (FLinesChanged && !OutsideTransaction() && (jvdmEditing(tblJV) || jvdmEditing(tblJVDet))) {
        const int jvid = FMarks.IsNewVoucher ? -1 : FJVID;
        for (TDataSet* ds : {static_cast<TDataSet*>(&tblJVDet), static_cast<TDataSet*>(&tblJV)})
            if (jvdmEditing(*ds))
                ds->Cancel();
        if (OwnTransaction()->InTransaction())
            OwnTransaction()->Rollback();
        StartTransactionIfNeeded();
        OpenVoucher(jvid);
        RaiseAccountChanged(1);
    }
    // What is still being typed belongs to the voucher the save starts from.
    for (TDataSet* ds : {static_cast<TDataSet*>(&tblJV), static_cast<TDataSet*>(&tblJVDet)})
        if (jvdmEditing(*ds))
            ds->DataEvent(TDataEvent::deUpdateRecord);
    FSavedMarks = FMarks;
    const bool ownCommit = commit && OutsideTransaction() == nullptr;
    FNextNumber.Begin(ownCommit);
    const auto settle = [this] {
        FSavedMarks.reset();
        FNextNumber.Forget();
    };
    try {
        StandardSaveData(ownCommit);
    } catch (...) {
        settle();
        throw;
    }
    settle();
}

void TdmJV::WriteBeforeCommit()
{
    if (FKind == JVKind::JournalVoucher && FNextNumber.Pending()) {
        const QString number = *FNextNumber.Pending();
        if (const QString claimed = ClaimNumberFromSeries(number, Q()); claimed != number)
            FNextNumber.Store(*FNumber, &Q(), claimed);
    }
    FNextNumber.WriteBeforeCommit(*FNumber, &Q());
}

QString TdmJV::ClaimNumberApart(const QString& number)
{
    QString claimed;
    InWriteOfItsOwn(&Q(), [&](TIBSQL& own) { claimed = ClaimNumberFromSeries(number, own); });
    return claimed;
}

QString TdmJV::ClaimNumberFromSeries(const QString& number, TIBSQL& q)
{
    // A depreciation run claims its voucher's number from this series while holding the series'
    // row, and its voucher stays uncommitted with its asset's or period end's work: the header's
    // check saw no such voucher, and the unique index does not compare sources. Holding the row
    // (to the commit, or in a write of its own), the number is checked against the vouchers of
    // every source, those committed and the depreciation vouchers still being written; a
    // depreciation run claiming later finds this voucher, stored or being written.
    auto* series = dynamic_cast<TActivityNumber_JournalVoucher*>(FNumber.get());
    if (!series)
        return number;
    const QString source = tblJV.FieldByName(QStringLiteral("SOURCE"))->AsString();
    const QString type = tblJV.FieldByName(QStringLiteral("TRANSTYPE"))->AsString();
    const auto beingWritten = [&](const QString& n) { return series->DepreciationVoucherBeingWritten(&q, n, source, type); };
    const QString next = series->HoldNextNumberRow(&q);
    if (!SelectExists(q, SharedNumberSQL(), {FJVID, number}) && !beingWritten(number))
        return number;
    if (OnSetJVNumberSetFocus)
        OnSetJVNumberSetFocus(this);
    if (FNumberTyped)
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {Str_Number.Text() + QStringLiteral(" '") + number + QLatin1Char('\'')}));
    // The first free number from the series' next one; the voucher's own row has the taken one.
    QString free = series->FindFreeNumber(&q, next, FJVID);
    while (free == number || beingWritten(free))
        free = series->FindFreeNumber(&q, series->IncrementNumber(&q, free), FJVID);
    if (series->OnConfirmChange && !series->OnConfirmChange(nullptr, number, free))
        Abort();
    ExecSQLValues(Q(), QStringLiteral("update JV set JVNumber = ? where JVID = ?"), {free, FJVID});
    Q().Close();
    // The header shows the row as stored (a new voucher's header was opened without reading).
    tblJV.ParamByName(QStringLiteral("JVID")).SetAsInteger(FJVID);
    tblJV.Refresh();
    FMarks.VoucherNo = FMarks.DefaultNo = FMarks.OpenedNo = free;
    ReportVoucherNo();
    return free;
}

void TdmJV::SaveAndNew(bool commit)
{
    {
        JvdmGuard next(FNewVoucherAfterSave);
        SaveData(commit);
    }
    StartTransactionIfNeeded();
    OpenVoucher(-1);
}

void TdmJV::SaveAndReopen()
{
    const int jvid = FJVID;
    Save();
    StartTransactionIfNeeded();
    OpenVoucher(jvid);
}

void TdmJV::RestoreAfterFailedPost()
{
    // Everything the save wrote was undone: the datasets and the module's marks go back to
    // where the save began, so that the next save starts again from there. A next number the
    // save stored apart goes back too: the voucher was never stored.
    TAnchestorActivityDataModule::RestoreAfterFailedPost();
    FNextNumber.PutBack(*FNumber, &Q());
    if (!FSavedMarks)
        return;
    TVoucherMarks marks = *FSavedMarks;
    FSavedMarks.reset();
    // A new voucher whose automatic number was taken chose the next free one: the next save tries
    // it first (see ProposalAfterUndoneSave).
    const QString chosen = FMarks.VoucherNo;
    if (marks.IsNewVoucher && !marks.NumberFromRecurring && !FNumberFromBank && chosen == FMarks.OpenedNo) {
        const QString proposal = TActivityNumber::ProposalAfterUndoneSave(marks.OpenedNo, marks.VoucherNo, chosen);
        if (proposal != marks.OpenedNo) {
            marks.VoucherNo = marks.DefaultNo = marks.OpenedNo = proposal;
            marks.ProposalFromUndoneSave = true;
        }
    }
    RestoreMarks(marks);
}
