// The fixed-asset module's save: the expenditure lines, the asset stored and committed, the
// asset kept as entered when the commit fails, the acquisition journal, and deleting an asset.

#include "assets/FixedAssetDM.h"
#include "assets/FixedAssetDMInternal.h"

#include "assets/FixAssetTypeDM.h"
#include "core/ProjectResourceString.h"
#include "core/UserPrivilage.h"
#include "core/UtilityDefAccount.h"
#include "core/PostAudit.h"
#include "core/DocumentStatements.h"
#include "core/UtilityQuery.h"
#include "data/MemTable.h"
#include "fb/IBDatabase.h"
#include "fb/IBError.h"
#include "fb/IBSavepoint.h"
#include "posting/GLAccntUpdateUnit.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

using namespace ProjectResourceString;
using namespace FixedAssetMethods;

// Prepares the asset for a new line. The accounting fields are checked before the asset is posted.
// That post does not commit, and FNewAsset stays true, so the later save still treats the asset as
// new.
void TdmFixedAsset::LineBeforeInsert()
{
    if (!FAccountingOption)
        Refuse(OnFocusAccFA, Format(MSG_ERROR_EMPTY.Text(), {STR_ACCOUNTING_OPTIONS.Text()}));
    CheckAccountingFields();
    // a line needs its asset's row: a new asset is posted first (with its checks) and edited on
    if (FAsset->State() == TDataSetState::dsInsert) {
        FAsset->Post();
        FAsset->Edit();
    }
    // A new line has no earlier amount to take off, so LineBeforePost adds its full amount to the
    // cost.
    FRememberedAmount = Currency();
    FRememberedAccount.clear();
}

// Focuses the field first, because the exception ends the call; it does not return to the caller.
void TdmFixedAsset::RefuseLine(const char* field, const QString& message)
{
    if (OnFocusFieldDet)
        OnFocusFieldDet(this, FLines->FieldByName(QLatin1String(field)));
    throw Exception(message);
}

// Refuses a line dated before the last journal: with that on 31 January, 15 January fails and 31
// January passes. Once the asset has changed after acquisition, the date must also not precede
// FChangeDate. An empty date passes here and is refused by LineBeforePost.
void TdmFixedAsset::CheckExpenditureDate()
{
    TField* expDate = FLines->FieldByName(QStringLiteral("EXPDATE"));
    if (expDate->IsNull())
        return;
    const double line = expDate->AsDateTime().Value();
    TField* last = F("LASTJOURNALDATE");
    const bool beforeLastJournal = !last->IsNull() && last->AsDateTime().Value() > line;
    const bool fromChange = line >= FChangeDate.Value() || !IsChangedAfterAcquisition();
    if (beforeLastJournal || !fromChange)
        throw Exception(MSG_CANT_EDIT_EXPAMOUNT.Text());
}

// Decides whether a line may be changed, then opens the asset for editing, since a changed amount
// also changes ASSETCOST.
void TdmFixedAsset::LineBeforeEdit()
{
    TField* expDate = FLines->FieldByName(QStringLiteral("EXPDATE"));
    // What was posted before the change date, and what a revaluation wrote, stays as it is.
    if (!AssetEditing() && IsChangedAfterAcquisition() && !expDate->IsNull() &&
        expDate->AsDateTime().Value() != FChangeDate.Value())
        throw Exception(Format(MSG_CANNOT_CHANGE.Text(), {STR_EXPEND.Text()}));
    if (!FLines->FieldByName(QStringLiteral("REVID"))->IsNull())
        throw Exception(Format(MSG_CANNOT_CHANGE.Text(), {STR_EXPEND.Text()}));
    EnsureEdit();
    CheckExpenditureDate();
    // The stored amount and account are kept for LineBeforePost, which takes the old amount off
    // the cost and uses both to detect changes to an exchange line.
    FRememberedAmount = FLines->FieldByName(QStringLiteral("GLAMOUNT"))->AsCurrency();
    FRememberedAccount = FLines->FieldByName(QStringLiteral("GLACCOUNT"))->AsString().trimmed();
}

void TdmFixedAsset::LineBeforeDelete()
{
    EnsureEdit();
    TField* expDate = FLines->FieldByName(QStringLiteral("EXPDATE"));
    // A new asset is exempt, so its lines can be removed freely. Otherwise a line dated before the
    // change date stays; one on that date may go.
    if (!FNewAsset && !expDate->IsNull() && expDate->AsDateTime().Value() < FChangeDate.Value())
        throw Exception(Format(MSG_EXPENDITURE_CANT_DELETED.Text(), {FormatDateTime(QStringLiteral("dd/mm/yyyy"), FChangeDate)}));
    // While the line is being edited, the field may hold an unsaved amount, and LineBeforeEdit has
    // already kept the original. Reading it again would lose the figure that is part of ASSETCOST.
    if (!IsEditState(FLines.get()))
        FRememberedAmount = FLines->FieldByName(QStringLiteral("GLAMOUNT"))->AsCurrency();
    if (!FLines->FieldByName(QStringLiteral("REVID"))->IsNull())
        throw Exception(Format(MSG_CANNOT_DELETE.Text(), {STR_EXPEND.Text()}));
}

// A line of a new asset takes the purchase date. On a stored asset it takes the change date, the
// earliest that CheckExpenditureDate accepts after a later change.
void TdmFixedAsset::LineNewRecord()
{
    FLines->FieldByName(QStringLiteral("ASSETID"))->SetAsInteger(F("ASSETID")->AsInteger());
    FLines->FieldByName(QStringLiteral("EXPDATE"))->SetAsDateTime(FNewAsset ? F("PURCHASEDATE")->AsDateTime() : FChangeDate);
    FLines->FieldByName(QStringLiteral("GLAMOUNT"))->SetAsCurrency(Currency());
    // a new line begins with its account
    if (OnFocusFieldDet)
        OnFocusFieldDet(this, FLines->FieldByName(QStringLiteral("GLACCOUNT")));
}

// Checks the line and then carries its amount into the asset's cost. The cost is touched after the
// checks, so a refused line leaves it as it was.
void TdmFixedAsset::LineBeforePost()
{
    const auto line = [this](const char* n) { return FLines->FieldByName(QLatin1String(n)); };
    if (line("EXPDATE")->IsNull())
        RefuseLine("EXPDATE", Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_DATE.Text()}));
    if (F("PURCHASEDATE")->AsDateTime().Value() > line("EXPDATE")->AsDateTime().Value())
        RefuseLine("EXPDATE", Format(MSG_ERROR_FUPDATEDATA_1.Text(), {STR_EXPEND_DATE.Text(), STR_ACQ_DATE.Text()}));
    const QString account = line("GLACCOUNT")->AsString().trimmed();
    if (account.isEmpty())
        RefuseLine("GLACCOUNT", Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_ACCNTNO.Text()}));
    if (line("DESCRIPTION")->AsString().trimmed().isEmpty())
        RefuseLine("DESCRIPTION", Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_AS_DESCRIPTION.Text()}));
    // A zero amount is accepted when the asset has no estimated life or is not depreciated.
    if (line("GLAMOUNT")->AsCurrency() == Currency() && F("ESTIMATEDLIFE")->AsInteger() != 0 &&
        F("DEPMETHOD")->AsInteger() != NonDepreciable)
        RefuseLine("GLAMOUNT", Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_AMOUNT.Text()}));
    if (!line("EXCASSETID")->IsNull()) {
        // An exchange line is the exchanged asset's account and book value as it was brought in.
        if (!ExchangeAllowed)
            throw Exception(Format(MSG_CANNOT_CHANGE.Text(), {STR_EXCHANGE_ASSET.Text()}));
        // A remembered account or amount means an existing line is being edited. On a new line
        // both are blank, so these two tests let its first values through.
        if (!FRememberedAccount.isEmpty() && FRememberedAccount != account)
            RefuseLine("GLACCOUNT", Format(MSG_CANNOT_CHANGE.Text(), {STR_ACCNT_EXC.Text()}));
        if (FRememberedAmount != Currency() && FRememberedAmount != line("GLAMOUNT")->AsCurrency())
            RefuseLine("GLAMOUNT", Format(MSG_CANNOT_CHANGE.Text(), {STR_AMOUNT_EXC.Text()}));
    }
    // An exchange line is exempt, because its account comes from the exchanged asset and need not
    // be an expenditure account.
    if (line("EXCASSETID")->IsNull() && !IsExpenditureAccount(account))
        RefuseLine("GLACCOUNT", Format(MSG_ERROR_MUST_SPECIFIC.Text(),
                               {STR_EXPENDITUREACC.Text(),
                                Format(QStringLiteral("%s (%s), %s, %s, \r%s, %s, %s, %s, %s"),
                                       {ACCOUNTNAME_BANK.Text(), STR_DEFAULTCURRENCY.Text(), ACCOUNTNAME_OTHER_ASSET.Text(),
                                        ACCOUNTNAME_OTR_CURR_ASSET.Text(), ACCOUNTNAME_OTR_CURR_LIA.Text(),
                                        ACCOUNTNAME_LONG_TERM_LIA.Text(), ACCOUNTNAME_EQUITY.Text(),
                                        ACCOUNTNAME_OTR_EXPENSE.Text(), ACCOUNTNAME_OTR_INCOME.Text()})}));
    // Replaces the line's old share of the cost by the new one: 2000 with a line going from 500 to
    // 700 gives 2000 - 500 + 700 = 2200. A new line has 0 to take off.
    const Currency cost = F("ASSETCOST")->AsCurrency() - FRememberedAmount + line("GLAMOUNT")->AsCurrency();
    if (cost < Currency())
        throw Exception(Format(MSG_ERROR_LESS_THAN_ZERO.Text(), {STR_ASSCOST.Text()}));
    EnsureEdit();
    F("ASSETCOST")->SetAsCurrency(cost);
    // The old amount has now been accounted for; keeping it would take it off the cost again at
    // the next post.
    FRememberedAmount = Currency();
    FRememberedAccount.clear();
    ShowAmounts();
    // An edited line keeps its number; a new one takes the next, and the counter moves on.
    if (line("SEQ")->IsNull())
        line("SEQ")->SetAsInteger(FNextSeq++);
}

// Turns the quick setup's single cost and account into one expenditure line. It adds the line if
// there is none, and edits the existing one while the asset is unchanged since acquisition. The
// lines are reopened first, even when the amount is not above zero and nothing more is done.
void TdmFixedAsset::SetExpenditureQS(const QString& account, Currency amount)
{
    const int id = F("ASSETID")->AsInteger();
    FLines->Close();
    FLines->ParamByName(QStringLiteral("ASSETID")).SetAsInteger(id);
    FLines->Open();
    if (amount.RoundedAway(4) <= Currency())
        return;
    const bool split = FMirror && FMirror->tblFADummy()->FieldByName(QStringLiteral("IsSplit"))->AsBoolean();
    bool inserted = false;
    if (!split) {
        if (FLines->IsEmpty()) {
            FLines->Append();
            inserted = true;
        } else {
            // After a later change the existing line is left as it stands; the condition below
            // then skips writing to it.
            FLines->First();
            if (!IsChangedAfterAcquisition())
                FLines->Edit();
        }
    }
    if (inserted || (!split && !IsChangedAfterAcquisition())) {
        const QString a = account.trimmed();
        TField* gl = FLines->FieldByName(QStringLiteral("GLACCOUNT"));
        // The split marker and the create entry are list commands, not accounts. With one of these
        // or a blank, an account already on the line is kept, and a line without one gets the
        // opening balance equity account.
        if (!account.isEmpty() && account != FixAssetSplit && account != Str_CreateGLAcc.Text())
            gl->SetAsString(a);
        else if (gl->AsString().trimmed().isEmpty())
            gl->SetAsString(FindOpeningBalanceEquity(*FMisc));
        FLines->FieldByName(QStringLiteral("GLAMOUNT"))->SetAsCurrency(amount.RoundedAway(4));
        // The line follows the purchase date, so moving that date in the quick setup moves the
        // line with it.
        FLines->FieldByName(QStringLiteral("EXPDATE"))->SetAsDateTime(F("PURCHASEDATE")->AsDateTime());
        FLines->Post();
    }
}

// Saves a card that is being edited and does nothing otherwise. The checks come first, then
// StoreAsset within the module's own transaction or the caller's. The module's state is reset
// after that succeeds, so an exception leaves the asset still marked as new or changed.
void TdmFixedAsset::SaveAsset()
{
    if (!AssetEditing())
        return;
    // A line still being typed is posted first, so that the search for lines and the asset's cost
    // include it.
    if (IsEditState(FLines.get()))
        FLines->Post();
    const bool hasLines = SelectExists(*FMisc, QStringLiteral("select 1 from FAsetDet where AssetID = ?"), {F("ASSETID")->AsInteger()});
    if (FAccountingOption && !hasLines)
        Refuse(OnFocusField0, Format(MSG_ERROR_EMPTY.Text(), {STR_EXPEND.Text()}));
    CheckDepartmentFilled(QStringLiteral("dblcbDepartment"), F("DEPTID"));
    if (OwnsTransaction()) {
        // Saved and committed at once; a refused commit undoes the save alone and puts the asset
        // back as typed (RestoreUncommittedSave).
        SaveAndCommitEnteredDocument([this] { return StoreAsset(); }, false, OnBeforeCommit);
        // The commit ended the transaction, and the reads below need a running one.
        StartTransaction();
    } else {
        // The caller's transaction: the caller commits, and the code series' next number is
        // written apart.
        FNextNumber.Begin(false);
        try {
            StoreAsset();
        } catch (...) {
            // Forgotten after failure as well as success, so that a number from this save is not
            // carried into the next.
            FNextNumber.Forget();
            throw;
        }
        FNextNumber.Forget();
    }
    FNewAsset = false;
    FHaveBefore = false;
    FEditChecked = false;
    // The card now stands on the stored asset.
    FAssetID = F("ASSETID")->AsInteger();
    // The change date of the next edit: the last journal date as the save left it.
    FLoadedPurchaseDate = F("PURCHASEDATE")->AsDateTime();
    // The purchase date stands in when the asset has no last journal date, or when that date is
    // zero.
    FChangeDate = FLoadedPurchaseDate;
    ExecSQLValues(*FMisc, QStringLiteral("select LastJournalDate from FixAsset where AssetID = ?"), {F("ASSETID")->AsInteger()});
    if (!FMisc->Eof() && !FMisc->Fields(0).IsNull() && FMisc->Fields(0).AsDateTime().Value() != 0)
        FChangeDate = FMisc->Fields(0).AsDateTime();
    FMisc->Close();
    // What the save wrote beside the row (its last journal date) is shown with it.
    if (FMode == 0 && FAsset->Active() && !FAsset->IsEmpty()) {
        FAsset->ParamByName(QStringLiteral("ID")).SetAsInteger(FAssetID);
        FAsset->Refresh();
        // The asset's event of this save is not another user's change.
        FOpenedSignature = StoredSignature();
    }
    // With both codes equal, AfterSaveAsset leaves the number series alone at the next save unless
    // the clerk types another code.
    FProposedCode = F("ASSETCODE")->AsString();
    FTypedCode = FProposedCode;
    // The card shows the asset as stored: its commands and amounts as on a load.
    if (FMode == 0 && FAsset->Active() && !FAsset->IsEmpty())
        FireLoadEvents();
    DoPlaySound();
}

// Writes the asset, its journal and its audit entry as one step under a savepoint. On failure the
// database goes back to that savepoint and the data sets to the snapshot, so the clerk can correct
// the entry and save again.
bool TdmFixedAsset::StoreAsset()
{
    // Taken before the typed code is put into the row, so that a failed save can restore that too.
    const TFixedAssetSavedState before = CurrentState();
    const bool wasNew = FNewAsset;
    TIBSavepoint step(FDatabase, FTransaction);
    try {
        if (!FTypedCode.trimmed().isEmpty())
            F("ASSETCODE")->SetAsString(FTypedCode.trimmed());
        // A new asset under the code the series proposed takes the next free one when another
        // clerk saved that code meanwhile; a code the clerk typed is refused instead.
        QString code = F("ASSETCODE")->AsString();
        const bool proposed = wasNew && code == FProposedCode;
        WriteHeaderRenumbering(*FNumbering, *FMisc, *FMisc, proposed, FProposedCode, code, [&] {
            // When the numbering chose another code, the row takes it before posting. The typed
            // and proposed codes follow, so AfterSaveAsset does not see a difference the clerk
            // never made.
            if (F("ASSETCODE")->AsString() != code) {
                EnsureEdit();
                F("ASSETCODE")->SetAsString(code);
                FTypedCode = code;
                FProposedCode = code;
            }
            FAsset->Post();
        });
        AfterSaveAsset();
        // An ordinary new asset gets no edit entry in the audit trail, but a revaluation does even
        // when the asset is new. A disposal is left out.
        if ((!wasNew || Revalued) && !FDisposing && IsAuditTriggerActive(*FMisc)) {
            FAudit->SetUserID(FUserID);
            if (Revalued) {
                FAudit->SetOldDescription(F("ASSETNAME")->AsString());
                FAudit->SetOldNumber(F("ASSETCODE")->AsString());
            }
            FAudit->SetNewDescription(F("ASSETNAME")->AsString());
            FAudit->SetNewNumber(F("ASSETCODE")->AsString());
            FAudit->WriteAuditTrail(*FMisc, TPostAudit::amEdit, -1);
        }
        step.Release();
    } catch (...) {
        // The shared statement is closed before the rollback, so that no cursor stays open on work
        // being undone.
        FMisc->Close();
        step.Rollback();
        PutBack(before);
        throw;
    }
    return true;
}

// Gathers what a save may alter, for PutBack to restore. A value added to one of the two methods
// has to be added to the other, or a failed save would bring back a mixed state.
TFixedAssetSavedState TdmFixedAsset::CurrentState() const
{
    TFixedAssetSavedState s;
    s.Asset = FAsset->TakeSnapshot();
    s.Lines = FLines->TakeSnapshot();
    s.NewAsset = FNewAsset;
    s.EditChecked = FEditChecked;
    s.HaveBefore = FHaveBefore;
    s.TypedCode = FTypedCode;
    s.ProposedCode = FProposedCode;
    s.ChangeDate = FChangeDate;
    s.LoadedPurchaseDate = FLoadedPurchaseDate;
    s.NextSeq = FNextSeq;
    return s;
}

void TdmFixedAsset::PutBack(const TFixedAssetSavedState& state)
{
    FAsset->RestoreSnapshot(state.Asset);
    FLines->RestoreSnapshot(state.Lines);
    FNewAsset = state.NewAsset;
    FEditChecked = state.EditChecked;
    FHaveBefore = state.HaveBefore;
    FTypedCode = state.TypedCode;
    FProposedCode = state.ProposedCode;
    FChangeDate = state.ChangeDate;
    FLoadedPurchaseDate = state.LoadedPurchaseDate;
    FNextSeq = state.NextSeq;
    // The code shown on screen is told separately, because restoring the rows and fields alone
    // would not put it back.
    if (OnSetAssetCode)
        OnSetAssetCode(this, FTypedCode);
}

void TdmFixedAsset::RestoreUncommittedSave(const TFixedAssetSavedState& before, bool entryKept)
{
    if (entryKept) {
        // Only the save was undone: the rows entered before it stay, the asset as typed.
        PutBack(before);
        return;
    }
    // The whole transaction went (the connection failed): what was entered since the last
    // commit is gone with it; the asset is read again as stored.
    StartTransaction();
    // A new asset's row went with the transaction, so there is no number to read it by and -1 is
    // passed instead.
    OpenAsset(before.NewAsset ? -1 : FAssetID);
}

// Commits if the transaction is the module's own, then reads the asset again; in a caller's
// transaction it just reads. After a failed commit a new transaction is started and the asset
// reopened before the error goes on, so the card stays usable.
void TdmFixedAsset::CommitAndReopen(int id)
{
    if (OwnsTransaction() && FTransaction->InTransaction()) {
        FMisc->Close();
        CloseStatements();
        try {
            CommitOrRollBack(*FTransaction, OnBeforeCommit, nullptr);
        } catch (...) {
            StartTransaction();
            OpenAsset(id);
            throw;
        }
        StartTransaction();
    }
    OpenAsset(id);
}

// Runs after the row is posted but still inside StoreAsset's savepoint, so an error in the journal
// also undoes the asset's row.
void TdmFixedAsset::AfterSaveAsset()
{
    // The series is updated for a new asset or a code the clerk changed; an edit that keeps its
    // code leaves it alone.
    if (FNewAsset || FTypedCode != FProposedCode)
        FNextNumber.Store(*FNumbering, FMisc.get(), F("ASSETCODE")->AsString());
    // While the asset is unchanged since acquisition, its acquisition journal is posted from the
    // current values. After a later change that journal is left alone and the last journal date is
    // updated instead.
    const bool unchanged = FNewAsset || !IsChangedAfterAcquisition();
    if (FAccountingOption && unchanged &&
        SelectExists(*FMisc, QStringLiteral("select 1 from FAsetDet where AssetID = ?"), {F("ASSETID")->AsInteger()})) {
        try {
            PostAcquisition();
        } catch (const EAbort&) {
            throw;
        } catch (const Exception& e) {
            if (IsRowHeldError(e))
                throw Exception(MSG_CANNOT_LOCKED.Text());
            throw Exception(MSG_ERROR_DE.Text() + QStringLiteral("\r") + e.Message());
        }
    }
    if (!FNewAsset && !unchanged)
        UpdateLastJournalDateAfterChange();
    DoSetCaptionForm(STR_FIXEDASSET.Text() + QLatin1Char(' ') + F("ASSETNAME")->AsString());
    SetRelationID(F("ASSETID")->AsString());
}

// An empty department is passed as a null value rather than 0, which would read as a department
// number.
void TdmFixedAsset::PostAcquisition()
{
    DeprFA::PostAcquisition(*FMisc, F("ASSETID")->AsInteger(), F("DEPTID")->IsNull() ? QVariant() : QVariant(F("DEPTID")->AsInteger()),
                            STR_FIXEDASSET.Text() + QLatin1Char(0x20) + F("ASSETCODE")->AsString(), FieldText("ASSETACC"),
                            F("PURCHASEDATE")->AsDateTime(), F("ACQUISITIONHISTID")->AsInteger(), FUserID);
}

// Refuses deletion for three reasons: a journal later than the purchase, an expenditure line that
// names this asset as exchanged, or recorded changes. A last journal on the purchase date itself
// is allowed.
void TdmFixedAsset::CheckCanDelete()
{
    const int id = F("ASSETID")->AsInteger();
    const QString name = F("ASSETNAME")->AsString();
    TField* last = F("LASTJOURNALDATE");
    // an asset posted to after its acquisition has a history that its deletion would lose
    if (!last->IsNull() && last->AsDateTime().Value() > 0 && last->AsDateTime().Value() > F("PURCHASEDATE")->AsDateTime().Value())
        throw Exception(Format(MSG_ERROR_DEPRECIATION.Text(), {name}));
    if (SelectExists(*FMisc, QStringLiteral("select EXCASSETID from FASETDET Where EXCASSETID = ?"), {id}))
        throw Exception(Format(MSG_ERROR_EXCHANGE_ASSET.Text(), {name}));
    if (SelectExists(*FMisc, QStringLiteral("select AssetId from FAchanges where AssetId = ?"), {id}))
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {Str_Edited.Text()}));
}

// Deletes the asset with its postings and dependent rows under a savepoint, so a refusal or error
// at any step brings them all back. With confirm false the user is not asked, as when the quick
// setup cancels a new row.
void TdmFixedAsset::DeleteAsset(bool confirm)
{
    if (!FAsset->Active() || FAsset->IsEmpty())
        throw Exception(MSG_NO_RECORD_DELETE.Text());
    if (GetUserPrivilage() && GetUserPrivilage()->UserLevel != UnknownUserLevel && !GetUserPrivilage()->FAD)
        throw Exception(MSG_NOTALLOW_DELETE.Text());
    // Both are read before the delete, since afterwards the data set no longer stands on this
    // asset.
    const int id = F("ASSETID")->AsInteger();
    const int row = FAsset->RecNo();
    TIBTransaction* t = Transaction();
    if (!t->InTransaction())
        t->StartTransaction();
    // The row is held first: a clerk is not asked about an asset another user holds. A delete
    // that goes no further lets the row go again.
    TIBSavepoint step(FDatabase, FTransaction);
    try {
        // Pending entry is dropped first, so that the checks and postings below work with stored
        // values.
        if (IsEditState(FLines.get()))
            FLines->Cancel();
        if (AssetEditing())
            FAsset->Cancel();
        // Sets the number to itself: nothing changes, but the update takes the row's lock and
        // fails if another user holds it.
        ExecSQLValues(*FMisc, QStringLiteral("Update FixAsset set AssetID = AssetID where AssetID = ?"), {id});
        FMisc->Close();
        if (confirm && OnConfirmDelete) {
            bool abandon = false;
            OnConfirmDelete(this, STR_FIXEDASSET.Text() + QLatin1Char(' ') + F("ASSETNAME")->AsString(), abandon);
            if (abandon)
                Abort();
        }
        CheckAssetPeriod();
        CheckCanDelete();
        FLines->Close();
        // the postings of the asset go with it: a disposal on its acquisition date, the
        // acquisition journal, a voucher of that date
        if (!F("DISPOSEDHISTID")->IsNull() && F("DISPOSED")->AsInteger() == 1) {
            DeprFA depr;
            depr.UndoDisposal(*FMisc, id, F("LASTJOURNALDATE")->AsDateTime(), F("PURCHASEDATE")->AsDateTime(), FieldText("ASSETACC"),
                              FieldText("ASSETCODE"), FUserID, F("DISPOSEDHISTID")->AsInteger());
        }
        if (!F("ACQUISITIONHISTID")->IsNull()) {
            TPost_AquisitionFA post;
            post.InsertBalanceTemp(*FMisc, FUserID, F("ACQUISITIONHISTID")->AsInteger(), QStringLiteral("Delete Fixed Asset"));
        }
        ExecSQLValues(*FMisc, QStringLiteral("delete from FASETDET where AssetID = ?"), {id});
        FMisc->Close();
        // The voucher numbers are collected and the query closed before any is voided, because
        // VoidVoucher works through the same statement and would disturb an open result.
        QList<int> vouchers;
        ExecSQLValues(*FMisc, QStringLiteral("select distinct InvoiceID from GLHist where FAssetID = ? and Source = 'GL' and TransType = 'JV' "),
                      {id});
        for (; !FMisc->Eof(); FMisc->Next())
            if (!FMisc->Fields(0).IsNull())
                vouchers << FMisc->Fields(0).AsInteger();
        FMisc->Close();
        for (int jvid : vouchers)
            DeprFA::VoidVoucher(*FMisc, FUserID, jvid);
        // These rows refer to the asset by number, so they are removed before the asset's own row.
        for (const char* sql : {"Delete from fachanges where AssetID = ?", "Delete from FARevaluation where AssetID = ?",
                                "Delete from FADisposed where AssetID = ?"}) {
            ExecSQLValues(*FMisc, QLatin1String(sql), {id});
            FMisc->Close();
        }
        FAsset->Delete();
        step.Release();
    } catch (const std::exception& e) {
        FMisc->Close();
        step.Rollback();
        // The lines may have been closed before the failure; in card mode they are opened again so
        // that the card shows them as stored.
        if (!FLines->Active() && FAsset->Active() && !FAsset->IsEmpty() && FMode == 0) {
            FLines->ParamByName(QStringLiteral("ASSETID")).SetAsInteger(id);
            FLines->Open();
        }
        if (IsRowHeldError(e))
            throw Exception(MSG_CANNOT_LOCKED.Text());
        throw;
    }
    // In a caller's transaction the deletion stays uncommitted, and the caller decides its fate.
    if (OwnsTransaction()) {
        FMisc->Close();
        CommitOrRollBack(*FTransaction, OnBeforeCommit, nullptr);
        StartTransaction();
    }
    // The list is read again and stays about where the deleted asset stood.
    if (FMode == 1) {
        ReopenAssets();
        // The row number is capped at the new count: deleting row 10 of 10 lands on 9, while
        // deleting row 4 stays on 4, where the next asset has moved up.
        if (row > 0 && FAsset->Active() && !FAsset->IsEmpty())
            FAsset->SetRecNo(std::min(row, FAsset->RecordCount()));
    }
}
