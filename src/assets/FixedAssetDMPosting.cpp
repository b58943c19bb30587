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
    FRememberedAmount = Currency();
}

void TdmFixedAsset::LineNewRecord()
{
    FLines->FieldByName(QStringLiteral("ASSETID"))->SetAsInteger(F("ASSETID")->AsInteger());
    FLines->FieldByName(QStringLiteral("EXPDATE"))->SetAsDateTime(FNewAsset ? F("PURCHASEDATE")->AsDateTime() : FChangeDate);
    FLines->FieldByName(QStringLiteral("GLAMOUNT"))->SetAsCurrency(Currency());
}

void TdmFixedAsset::LineBeforePost()
{
    const auto line = [this](const char* n) { return FLines->FieldByName(QLatin1String(n)); };
    if (line("EXPDATE")->IsNull())
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_DATE.Text()}));
    if (F("PURCHASEDATE")->AsDateTime().Value() > line("EXPDATE")->AsDateTime().Value())
        throw Exception(Format(MSG_ERROR_FUPDATEDATA_1.Text(), {STR_EXPEND_DATE.Text(), STR_ACQ_DATE.Text()}));
    const QString account = line("GLACCOUNT")->AsString().trimmed();
    if (account.isEmpty())
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_ACCNTNO.Text()}));
    if (line("DESCRIPTION")->AsString().trimmed().isEmpty())
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_AS_DESCRIPTION.Text()}));
    if (line("GLAMOUNT")->AsCurrency() == Currency() && F("ESTIMATEDLIFE")->AsInteger() != 0 &&
        F("DEPMETHOD")->AsInteger() != NonDepreciable)
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_AMOUNT.Text()}));
    if (line("EXCASSETID")->IsNull() && !IsExpenditureAccount(account))
        throw Exception(Format(MSG_ERROR_MUST_SPECIFIC.Text(),
                               {STR_EXPENDITUREACC.Text(),
                                Format(QStringLiteral("%s (%s), %s, %s, \r%s, %s, %s, %s, %s"),
                                       {ACCOUNTNAME_BANK.Text(), STR_DEFAULTCURRENCY.Text(), ACCOUNTNAME_OTHER_ASSET.Text(),
                                        ACCOUNTNAME_OTR_CURR_ASSET.Text(), ACCOUNTNAME_OTR_CURR_LIA.Text(),
                                        ACCOUNTNAME_LONG_TERM_LIA.Text(), ACCOUNTNAME_EQUITY.Text(),
                                        ACCOUNTNAME_OTR_EXPENSE.Text(), ACCOUNTNAME_OTR_INCOME.Text()})}));
    const Currency cost = F("ASSETCOST")->AsCurrency() - FRememberedAmount + line("GLAMOUNT")->AsCurrency();
    if (cost < Currency())
        throw Exception(Format(MSG_ERROR_LESS_THAN_ZERO.Text(), {STR_ASSCOST.Text()}));
    EnsureEdit();
    F("ASSETCOST")->SetAsCurrency(cost);
    FRememberedAmount = Currency();
    ShowAmounts();
    if (line("SEQ")->IsNull())
        line("SEQ")->SetAsInteger(FNextSeq++);
}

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
            FLines->First();
            if (!IsChangedAfterAcquisition())
                FLines->Edit();
        }
    }
    if (inserted || (!split && !IsChangedAfterAcquisition())) {
        const QString a = account.trimmed();
        TField* gl = FLines->FieldByName(QStringLiteral("GLACCOUNT"));
        if (!account.isEmpty() && account != FixAssetSplit && account != Str_CreateGLAcc.Text())
            gl->SetAsString(a);
        else if (gl->AsString().trimmed().isEmpty())
            gl->SetAsString(FindOpeningBalanceEquity(*FMisc));
        FLines->FieldByName(QStringLiteral("GLAMOUNT"))->SetAsCurrency(amount.RoundedAway(4));
        FLines->FieldByName(QStringLiteral("EXPDATE"))->SetAsDateTime(F("PURCHASEDATE")->AsDateTime());
        FLines->Post();
    }
}

void TdmFixedAsset::SaveAsset()
{
    if (!AssetEditing())
        return;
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
        StartTransaction();
    } else {
        // The caller's transaction: the caller commits, and the code series' next number is
        // written apart.
        FNextNumber.Begin(false);
        try {
            StoreAsset();
        } catch (...) {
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
    FProposedCode = F("ASSETCODE")->AsString();
    FTypedCode = FProposedCode;
    // The card shows the asset as stored: its commands and amounts as on a load.
    if (FMode == 0 && FAsset->Active() && !FAsset->IsEmpty())
        FireLoadEvents();
    DoPlaySound();
}

bool TdmFixedAsset::StoreAsset()
{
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
            if (F("ASSETCODE")->AsString() != code) {
                EnsureEdit();
                F("ASSETCODE")->SetAsString(code);
                FTypedCode = code;
                FProposedCode = code;
            }
            FAsset->Post();
        });
        AfterSaveAsset();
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
        FMisc->Close();
        step.Rollback();
        PutBack(before);
        throw;
    }
    return true;
}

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
    OpenAsset(before.NewAsset ? -1 : FAssetID);
}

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

void TdmFixedAsset::AfterSaveAsset()
{
    if (FNewAsset || FTypedCode != FProposedCode)
        FNextNumber.Store(*FNumbering, FMisc.get(), F("ASSETCODE")->AsString());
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

void TdmFixedAsset::PostAcquisition()
{
    DeprFA::PostAcquisition(*FMisc, F("ASSETID")->AsInteger(), F("DEPTID")->IsNull() ? QVariant() : QVariant(F("DEPTID")->AsInteger()),
                            STR_FIXEDASSET.Text() + QLatin1Char(0x20) + F("ASSETCODE")->AsString(), FieldText("ASSETACC"),
                            F("PURCHASEDATE")->AsDateTime(), F("ACQUISITIONHISTID")->AsInteger(), FUserID);
}

void TdmFixedAsset::DeleteAsset(bool confirm)
{
    if (!FAsset->Active() || FAsset->IsEmpty())
        throw Exception(MSG_NO_RECORD_DELETE.Text());
    if (GetUserPrivilage() && GetUserPrivilage()->UserLevel != UnknownUserLevel && !GetUserPrivilage()->FAD)
        throw Exception(MSG_NOTALLOW_DELETE.Text());
    if (confirm && OnConfirmDelete) {
        bool abandon = false;
        OnConfirmDelete(this, STR_FIXEDASSET.Text() + QStringLiteral(" '") + F("ASSETCODE")->AsString() + QLatin1Char('\''), abandon);
        if (abandon)
            Abort();
    }
    CheckAssetPeriod();
    const int id = F("ASSETID")->AsInteger();
    // an asset posted to after its acquisition has a history that its deletion would lose
    TField* last = F("LASTJOURNALDATE");
    if ((!last->IsNull() && last->AsDateTime().Value() > F("PURCHASEDATE")->AsDateTime().Value()) ||
        SelectExists(*FMisc, QStringLiteral("select 1 from FACHANGES where AssetID = ?"), {id}))
        throw Exception(Format(MSG_CANNOT_DELETE.Text(), {STR_FIXEDASSET.Text() + QLatin1Char(' ') + F("ASSETCODE")->AsString()}));
    TIBTransaction* t = Transaction();
    if (!t->InTransaction())
        t->StartTransaction();
    try {
        if (IsEditState(FLines.get()))
            FLines->Cancel();
        if (AssetEditing())
            FAsset->Cancel();
        ExecSQLValues(*FMisc, QStringLiteral("Update FixAsset set AssetID = AssetID where AssetID = ?"), {id});
        FMisc->Close();
        if (!F("ACQUISITIONHISTID")->IsNull()) {
            TPost_AquisitionFA post;
            post.InsertBalanceTemp(*FMisc, FUserID, F("ACQUISITIONHISTID")->AsInteger(), QStringLiteral("Delete Fixed Asset"));
        }
        ExecSQLValues(*FMisc, QStringLiteral("delete from FASETDET where AssetID = ?"), {id});
        FMisc->Close();
        FAsset->Delete();
    } catch (const std::exception& e) {
        FMisc->Close();
        if (IsRowHeldError(e))
            throw Exception(MSG_CANNOT_LOCKED.Text());
        throw;
    }
    if (OwnsTransaction()) {
        FMisc->Close();
        CommitOrRollBack(*FTransaction, OnBeforeCommit, nullptr);
        StartTransaction();
    }
}
