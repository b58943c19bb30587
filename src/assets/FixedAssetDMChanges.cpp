// The fixed-asset module: an asset as the clerk enters and changes it (a new asset, the first
// change of a stored one, the checks before it is posted), its disposal and the undoing of it,
// and the record of its changes.

#include "assets/FixedAssetDM.h"
#include "assets/FixedAssetDMInternal.h"

#include "assets/FixAssetTypeDM.h"
#include "assets/FixedAssetText.h"
#include "core/CompanyData.h"
#include "core/ProjectResourceString.h"
#include "core/UserPrivilage.h"
#include "core/UtilityCurrency.h"
#include "core/UtilityEvents.h"
#include "core/PostAudit.h"
#include "core/UtilityPeriod.h"
#include "core/UtilityQuery.h"
#include "fb/IBError.h"
#include "fb/IBSavepoint.h"
#include "posting/GLAccntUpdateUnit.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

using namespace ProjectResourceString;
using namespace FixedAssetMethods;

void TdmFixedAsset::AssetNewRecord()
{
    if (FMode == 2)
        FLines->Close();
    const TDateTime today = Date();
    F("PURCHASEDATE")->SetAsDateTime(today);
    F("USAGEDATE")->SetAsDateTime(today);
    const int id = NewID(QStringLiteral("select FASSETID from GETFASSETID"));
    F("ASSETID")->SetAsInteger(id);
    F("RECONCILED")->SetAsInteger(0);
    FProposedCode = FNumbering->GetNextNumber(FMisc.get());
    FTypedCode = FProposedCode;
    F("ASSETCODE")->SetAsString(QStringLiteral("$#") + QString::number(id));
    F("RESIDU")->SetAsCurrency(Currency());
    F("ASSETCOST")->SetAsCurrency(Currency());
    F("FISASSET")->SetAsInteger(1);
    F("DISPOSED")->SetAsInteger(0);
    F("ESTIMATEDLIFE")->SetAsInteger(0);
    F("INTANGIBLE")->SetAsInteger(0);
    F("QUANTITY")->SetAsCurrency(Currency(1));
    F("WITHFIRSTYEAR")->SetAsInteger(1);
    FChangeDate = today;
    FLoadedPurchaseDate = today;
    FNextSeq = 0;
    FAccumulated = Currency();
    FDisposedCost = Currency();
    FAudit->SetOldNumber(QString());
    if (OnSetAssetCode)
        OnSetAssetCode(this, FProposedCode);
    ShowAmounts();
    for (const auto* e : {&OnEnabledbtnDisposed, &OnEnabledbtnRevaluation, &OnEnabledFiscalAsset, &OnVisibleLastJournalDate})
        if (*e)
            (*e)(this, false);
    if (OnVisibleAcm_n_DeprAcc)
        OnVisibleAcm_n_DeprAcc(this, true);
}

void TdmFixedAsset::CheckAssetPeriod()
{
    // Only the dividing period of an accountant's copy is kept from the asset's dates.
    for (const auto& [field, caption] : {std::pair{"PURCHASEDATE", &STR_ACQ_DATE}, std::pair{"USAGEDATE", &STR_USAGE_DATE}})
        if (!F(field)->IsNull())
            CheckTransactionPeriod(*FMisc, caption->Text(), nullptr, F(field)->AsDateTime(), true);
}

void TdmFixedAsset::AssetBeforeEdit()
{
    if (!FNewAsset && GetUserPrivilage() && GetUserPrivilage()->UserLevel != UnknownUserLevel && !GetUserPrivilage()->FAE)
        throw Exception(MSG_CANNOT_EDIT.Text());
    if (!FNewAsset)
        CheckAssetPeriod();
    if (Revalued && !FDisposing)
        throw Exception(Format(MSG_ERROR_EDIT.Text(), {STR_FIXEDASSET.Text()}));
    if (F("DISPOSED")->AsInteger() == 1 && !FDisposing)
        throw Exception(Format(MSG_CANNOT_EDIT_CAUSES.Text(), {STR_FIXEDASSET.Text(), FixedAssetText::DISPOSED.Text()}));
    // The row is held against other users from its first edit to the end of the transaction; an
    // asset another user changed since the card read it (a period end's depreciation, a change
    // made elsewhere) is shown again first rather than edited from what the card last read,
    // whether or not that user's notice has come in yet.
    if (!FNewAsset && !AssetEditing()) {
        LockAsset();
        // (a disposal held the row and read the asset again itself; the card alone keeps what it
        // read to compare: the quick setup's rows are the list as it was last read)
        if (!FDisposing && FMode == 0)
            FStale = true;
    }
    CheckStale();
    // An asset whose life has run out by its last journal date keeps its life and salvage value.
    if (!FNewAsset && !FEditChecked && !FDisposing) {
        TField* last = F("LASTJOURNALDATE");
        FFullyDepreciated = !last->IsNull() && last->AsDateTime().Value() != 0 &&
                            last->AsDateTime().Value() >=
                                DeprFA::AddLifeMonths(F("ESTIMATEDLIFE")->AsInteger(), true, F("USAGEDATE")->AsDateTime()).Value();
    }
    // A question asked of the card, with the edits its answer makes kept from asking again.
    const auto askOnce = [this](const std::function<void(QObject*, bool&)>& ask, bool answer) {
        FInConfirm = true;
        try {
            ask(this, answer);
        } catch (...) {
            FInConfirm = false;
            throw;
        }
        FInConfirm = false;
        return answer;
    };
    if (!FNewAsset && !FEditChecked && !FDisposing && OnConfirmEdit && !FInConfirm && askOnce(OnConfirmEdit, false))
        Abort();
    // The card asks from which date the change takes effect, also for an asset never posted
    // after its acquisition (its acquisition date is then the lowest date offered); the quick
    // setup's rows ask only for an asset posted after it.
    if (!FNewAsset && !FEditChecked && !FDisposing && (FMode != 2 || IsChangedAfterAcquisition()) && OnViewDateForm &&
        !FInConfirm && !askOnce(OnViewDateForm, true))
        Abort();
    if (!FNewAsset && !FEditChecked && !FDisposing && IsChangedAfterAcquisition()) {
        FBefore = CurrentValues(F("ASSETCOST")->AsCurrency());
        FHaveBefore = true;
    }
    FEditChecked = true;
    for (const auto* e : {&OnEnabledbtnDisposed, &OnEnabledbtnRevaluation})
        if (*e)
            (*e)(this, false);
    FAudit->SetUserID(FUserID);
    FAudit->SetOldDescription(F("ASSETNAME")->AsString());
    FAudit->SetOldNumber(F("ASSETCODE")->AsString());
    FNextSeq = SelectInteger(*FMisc, QStringLiteral("SELECT coalesce(max(Seq), -1) + 1 FROM FAsetDet WHERE AssetID = ?"),
                             {F("ASSETID")->AsInteger()});
}

void TdmFixedAsset::RecalcRate()
{
    TField* rate = F("DEPRECIATIONRATE");
    const int life = F("ESTIMATEDLIFE")->AsInteger();
    const int method = F("DEPMETHOD")->IsNull() ? -1 : F("DEPMETHOD")->AsInteger();
    // 100 (200 declining) x 12 / life in one division: a rate rounded before it is multiplied
    // would be off in its last digits (33.3336 for 36 months).
    Currency value;
    if (life != 0 && method == StraightLine)
        value = Currency(100 * 12) / Currency(life);
    else if (life != 0 && method == Declining)
        value = Currency(200 * 12) / Currency(life);
    rate->SetAsCurrency(value);
}

bool TdmFixedAsset::IsChangedAfterAcquisition() const
{
    if (!FAsset->Active() || FAsset->IsEmpty() || FNewAsset)
        return false;
    return FLoadedPurchaseDate.Value() != FChangeDate.Value();
}

void TdmFixedAsset::SetdChangeFA(TDateTime date)
{
    // A change dated at or after the end of the asset's life finds the asset fully depreciated
    // (a non-depreciable one only after it).
    TField* last = FAsset->Active() && !FAsset->IsEmpty() ? F("LASTJOURNALDATE") : nullptr;
    if (last && !FFullyDepreciated && (last->IsNull() || date.Value() > last->AsDateTime().Value())) {
        const TDateTime end = DeprFA::AddLifeMonths(F("ESTIMATEDLIFE")->AsInteger(), true, F("USAGEDATE")->AsDateTime());
        const bool nonDepreciable = !F("DEPMETHOD")->IsNull() && F("DEPMETHOD")->AsInteger() == NonDepreciable;
        if (date.Value() > end.Value() || (date.Value() == end.Value() && !nonDepreciable))
            FFullyDepreciated = true;
    }
    FChangeDate = date;
}

void TdmFixedAsset::EnsureEdit()
{
    if (!AssetEditing())
        FAsset->Edit();
}

int TdmFixedAsset::GetHomeCurrencyID()
{
    const int id = GetCompanyData() ? GetCompanyData()->DefaultCurrencyID : 0;
    if (id > 0)
        return id;
    const int stored = IsDefaultCurrencyExist(*FMisc);
    return stored > 0 ? stored : -1;
}

bool TdmFixedAsset::IsExpenditureAccount(const QString& account)
{
    return SelectExists(*FMisc, QStringLiteral("select 1 from GLACCNT where GLAccount = ? and AccountType in (6,7,10,14,15,16,20,21) "
                                               "and (CurrencyID is null or CurrencyID = ?)"),
                        {account, GetHomeCurrencyID()});
}

void TdmFixedAsset::CheckCodeUnique()
{
    if (FTypedCode.isEmpty() || FTypedCode == FProposedCode)
        return;
    ExecSQLValues(*FMisc, QStringLiteral("select ASSETID from FIXASSET where ASSETCODE = ?"), {FTypedCode});
    const bool other = !FMisc->Eof() && FMisc->Fields(0).AsInteger() != F("ASSETID")->AsInteger();
    FMisc->Close();
    if (other)
        Refuse(OnFocusAssetCode, Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {FixedAssetText::ASSET_CODE.Text() + QLatin1Char(' ') + FTypedCode}));
}

void TdmFixedAsset::CheckAccountingFields()
{
    if (!FAccountingOption)
        return;
    const int method = F("DEPMETHOD")->IsNull() ? -1 : F("DEPMETHOD")->AsInteger();
    if (F("ESTIMATEDLIFE")->IsNull())
        Refuse(OnFocusActiveComp, Format(MSG_ERROR_EMPTY.Text(), {STR_ESTIMATEDLIFE.Text()}));
    if (method < NonDepreciable)
        Refuse(OnFocusDepMethod, Format(MSG_ERROR_EMPTY.Text(), {STR_DEPRE_METHOD.Text()}));
    if (FieldText("ASSETACC").isEmpty())
        Refuse(OnFocusAssetAcc, Format(MSG_ERROR_EMPTY.Text(), {STR_ASSET_ACCNT.Text()}));
    if (method > NonDepreciable && F("INTANGIBLE")->AsInteger() != 1 && FieldText("ACMDEPRACC").isEmpty())
        Refuse(OnFocusAcmDepr, Format(MSG_ERROR_EMPTY.Text(), {STR_DEPACCNT.Text()}));
    if (method > NonDepreciable && FieldText("DEPREXPACC").isEmpty())
        Refuse(OnFocusDeprExp, Format(MSG_ERROR_EMPTY.Text(), {STR_EXPENSE_ACC.Text()}));
}

void TdmFixedAsset::CheckDepreciationFields()
{
    CheckAccountingFields();
}

void TdmFixedAsset::AssetBeforePost()
{
    if (FNewAsset || !FAccountingOption)
        CheckAssetPeriod();
    CheckCodeUnique();
    if (F("PURCHASEDATE")->IsNull())
        Refuse(OnFocusAcqDate, Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_ACQ_DATE.Text()}));
    if (F("USAGEDATE")->IsNull())
        Refuse(OnFocusUsageDate, Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_USAGE_DATE.Text()}));
    if (FTypedCode.trimmed().isEmpty() && FieldText("ASSETCODE").isEmpty())
        Refuse(OnFocusAssetCode, Format(MSG_ERROR_EMPTY.Text(), {FixedAssetText::ASSET_CODE.Text()}));
    if (F("ASSETTYPE")->IsNull() || F("ASSETTYPE")->AsInteger() <= 0)
        Refuse(OnFocusAssetType, Format(MSG_ERROR_EMPTY.Text(), {STR_ASSET_TYPE.Text()}));
    if (FieldText("ASSETNAME").isEmpty())
        Refuse(OnFocusAssetName, Format(MSG_ERROR_EMPTY.Text(), {STR_AS_DESCRIPTION.Text()}));
    if (!FAccountingOption)
        Refuse(OnFocusCheckAccFA, Format(MSG_ERROR_EMPTY.Text(), {STR_ACCOUNTING_OPTIONS.Text()}));
    const int id = F("ASSETID")->AsInteger();
    const bool hasLines = SelectExists(*FMisc, QStringLiteral("select 1 from FAsetDet where AssetID = ?"), {id});
    const Currency cost = SelectCurrency(*FMisc, QStringLiteral("select coalesce(sum(GLAmount), 0) TotalAmount from FAsetDet where AssetId = ?"), {id});
    const int life = F("ESTIMATEDLIFE")->AsInteger();
    if (hasLines && cost == Currency() && life > 0)
        throw Exception(Format(STR_ERREXPDATE2.Text(), {STR_ASSCOST.Text(), STR_ZERO.Text()}));
    if (F("INTANGIBLE")->AsInteger() == 1)
        F("ACMDEPRACC")->SetValue(F("ASSETACC")->Value());
    CheckAccountingFields();
    const int method = F("DEPMETHOD")->AsInteger();
    if (F("DISPOSED")->AsInteger() != 1) {
        const bool tooShort = ((method == StraightLine || method == SumOfYearDigit) && life < 12) || (method == Declining && life < 25);
        if (tooShort) {
            if (OnFocusEstLife)
                OnFocusEstLife(this);
            if (method == Declining)
                throw Exception(Format(STR_ERREXPDATE2.Text(), {STR_ESTIMATEDLIFE.Text(), QStringLiteral("2 ") + STR_YEAR.Text()}));
            throw Exception(Format(STR_SAMEORGREATER.Text(), {STR_ESTIMATEDLIFE.Text(), QStringLiteral("1 ") + STR_YEAR.Text()}));
        }
    }
    F("ASSETCOST")->SetAsCurrency(cost);
    if (F("ACQUISITIONHISTID")->IsNull())
        F("ACQUISITIONHISTID")->SetAsInteger(NewID(QStringLiteral("Select GLHISTID from  GETGLHISTID")));
    // an asset posted to after its acquisition is changed through its change history
    if (!FNewAsset && !FDisposing && IsChangedAfterAcquisition() && FHaveBefore)
        RecordChanges();
}

Currency TdmFixedAsset::OutstandingQuantity()
{
    return F("QUANTITY")->AsCurrency() - DeprFA::SumDisposedQuantity(*FMisc, F("ASSETID")->AsInteger());
}

void TdmFixedAsset::DisposeAsset(const TDetailDisposal& detail)
{
    if (detail.GainLossAcc.trimmed().isEmpty() || !FAsset->Active() || FAsset->IsEmpty())
        return;
    const int id = F("ASSETID")->AsInteger();
    // The row is held first, and an asset another user changed since it was loaded (a
    // disposal of some of its units, a depreciation) is shown again rather than disposed of
    // from what the card last read.
    if (!AssetEditing()) {
        LockAsset();
        FStale = true;
        CheckStale();
    }
    TField* last = F("LASTJOURNALDATE");
    const TDateTime start = !last->IsNull() && last->AsDateTime().Value() != 0 ? last->AsDateTime() : F("USAGEDATE")->AsDateTime();
    // What the dialog checks, checked again here: no date before the last posting, no more
    // units than are left.
    if (detail.DisposalDate < start)
        throw Exception(Format(STR_SAMEORGREATER.Text(), {STR_DATE.Text(), FormatDateTime(QStringLiteral("dd/mm/yyyy"), start)}));
    const Currency outstanding = OutstandingQuantity();
    if (detail.Quantity <= Currency() && outstanding > Currency())
        throw Exception(Format(MSG_MUST_BIGGER_THAN_ZERO.Text(), {STR_QUANTITY.Text()}));
    if (detail.Quantity > outstanding)
        throw Exception(Format(MSG_QTYALLOWINWOE.Text(), {FormatCurrUnits(QStringLiteral("#,##0.####;(#,##0.####)"), outstanding.Raw(), FormatSettings())}));
    FDisposing = true;
    TIBSavepoint step(FDatabase, FTransaction);
    try {
        const Currency accumulated =
            F("ACMDEPRACC")->IsNull() ? Currency()
                                      : DeprFA::GetAssetAccountBalance(*FMisc, id, FieldText("ACMDEPRACC"), F("USAGEDATE")->AsDateTime(),
                                                                       start, true, {});
        const Currency cost = F("ASSETCOST")->AsCurrency() - DeprFA::SumDisposedAssetValue(*FMisc, id);
        if (!AssetEditing())
            FAsset->Edit();
        F("DISPOSED")->SetAsInteger(detail.OutstandingQuantity <= detail.Quantity ? 1 : 0);
        const int disposedHistID = DeprFA::GetNewGLHistID(*FMisc);
        F("DISPOSEDHISTID")->SetAsInteger(disposedHistID);
        F("LASTJOURNALDATE")->SetAsDateTime(detail.DisposalDate);
        FAsset->Post();
        TFADisposal d;
        d.AssetID = id;
        d.UserID = FUserID;
        d.AssetCode = FieldText("ASSETCODE");
        d.AssetAcc = FieldText("ASSETACC");
        d.AcmDeprAcc = FieldText("ACMDEPRACC");
        d.DeprExpAcc = FieldText("DEPREXPACC");
        d.GainLossAcc = detail.GainLossAcc.trimmed();
        d.SellingAcc = detail.IsSalesAsset ? detail.BankAccount.trimmed() : QString();
        d.DeptID = F("DEPTID")->IsNull() ? QVariant() : QVariant(F("DEPTID")->AsInteger());
        d.Method = F("DEPMETHOD")->AsInteger();
        d.Life = F("ESTIMATEDLIFE")->AsInteger();
        d.Residue = F("RESIDU")->AsCurrency();
        d.Cost = cost;
        d.AccumulatedBefore = accumulated;
        d.QuantityTotal = detail.OutstandingQuantity;
        d.Quantity = detail.Quantity;
        d.SellingPrice = detail.IsSalesAsset ? detail.AssetPrice : Currency();
        d.WithFirstYear = F("WITHFIRSTYEAR")->AsInteger() == 1;
        d.DisposedHistID = disposedHistID;
        d.UsageDate = F("USAGEDATE")->AsDateTime();
        d.FromDate = start;
        d.DisposalDate = detail.DisposalDate;
        DeprFA depr;
        depr.DisposeAsset(*FMisc, d);
        step.Release();
    } catch (...) {
        FDisposing = false;
        FMisc->Close();
        step.Rollback();
        if (AssetEditing())
            FAsset->Cancel();
        throw;
    }
    FDisposing = false;
    CommitAndReopen(id);
}

void TdmFixedAsset::UndoDisposal()
{
    if (!FAsset->Active() || FAsset->IsEmpty())
        return;
    const int id = F("ASSETID")->AsInteger();
    ExecSQLValues(*FMisc, QStringLiteral("select first 1 DisposedDate from FADisposed where AssetID = ? order by DisposedDate desc, "
                                         "DisposedID desc"),
                  {id});
    const bool found = !FMisc->Eof();
    const TDateTime date = found ? FMisc->Fields(0).AsDateTime() : TDateTime();
    FMisc->Close();
    if (!found)
        return;
    RunOnHeldAsset(id, [&] {
        DeprFA depr;
        depr.UndoDisposal(*FMisc, id, date, F("PURCHASEDATE")->AsDateTime(), FieldText("ASSETACC"), FieldText("ASSETCODE"), FUserID,
                          F("DISPOSEDHISTID")->AsInteger());
        // The disposal before it, if any, is the asset's latest again.
        const int previous = SelectInteger(*FMisc, QStringLiteral("select first 1 GLHistID from FADisposed where AssetID = ? order by "
                                                                  "DisposedDate desc, DisposedID desc"),
                                           {id});
        ExecSQLValues(*FMisc, QStringLiteral("update FixAsset set DISPOSED = 0, RECONCILED = 0, RECONCILEID = Null, DISPOSEDHISTID = ? "
                                             "where AssetId = ?"),
                      {previous > 0 ? QVariant(previous) : QVariant(), id});
        FMisc->Close();
    });
}

TFAValues TdmFixedAsset::CurrentValues(Currency cost)
{
    TFAValues v;
    v.Life = F("ESTIMATEDLIFE")->AsInteger();
    v.Method = F("DEPMETHOD")->AsInteger();
    // The cost less what was disposed of it (all of it for a disposed asset).
    v.Cost = F("DISPOSED")->AsInteger() == 1 ? Currency() : cost - DeprFA::SumDisposedAssetValue(*FMisc, F("ASSETID")->AsInteger());
    v.Residue = F("RESIDU")->AsCurrency();
    v.AssetAcc = FieldText("ASSETACC");
    v.DeprExpAcc = FieldText("DEPREXPACC");
    v.AcmDeprAcc = FieldText("ACMDEPRACC");
    v.DeptID = F("DEPTID")->IsNull() ? QVariant() : QVariant(F("DEPTID")->AsInteger());
    v.Code = FTypedCode.trimmed().isEmpty() ? FieldText("ASSETCODE") : FTypedCode.trimmed();
    v.AssetType = F("ASSETTYPE")->IsNull() ? QVariant() : QVariant(F("ASSETTYPE")->AsInteger());
    v.Name = FieldText("ASSETNAME");
    v.Notes = FieldText("NOTES");
    v.Quantity = F("QUANTITY")->AsCurrency();
    v.Fiscal = F("FISASSET")->AsInteger() == 1 ? 1 : 0;
    return v;
}

void TdmFixedAsset::RecordChanges()
{
    TFAChangeRequest r;
    r.Old = FBefore;
    r.New = CurrentValues(F("ASSETCOST")->AsCurrency());
    r.AssetID = F("ASSETID")->AsInteger();
    r.UserID = FUserID;
    r.WithFirstYear = F("WITHFIRSTYEAR")->AsInteger() == 1;
    r.UsageDate = F("USAGEDATE")->AsDateTime();
    TField* last = F("LASTJOURNALDATE");
    r.RunStart = !last->IsNull() && last->AsDateTime().Value() != 0 ? last->AsDateTime() : r.UsageDate;
    r.ChangeDate = FChangeDate;
    r.CostChanged = r.New.Cost != r.Old.Cost ||
                    SelectExists(*FMisc, QStringLiteral("select first 1 Seq from FAsetDet where AssetID = ? and ExpDate = ?"),
                                 {r.AssetID, QVariant::fromValue(FChangeDate)});
    r.RetainedEarning = DeprFA::GetRetainedEarning(*FMisc);
    DeprFA depr;
    if (depr.SaveFixedAsset(*FMisc, r) == 1) {
        // The new life has already run out at the change date.
        int prior = 0, lastYear = 0;
        DeprFA::SplitMonthsBetween(r.UsageDate, r.ChangeDate, prior, lastYear);
        const int months = prior + lastYear;
        QString text;
        if (months / 12 > 0)
            text += Format(STR_YEARS.Text(), {QString::number(months / 12)});
        if (months % 12 > 0)
            text += Format(STR_MONTHS.Text(), {QString::number(months % 12)});
        Refuse(OnFocusActiveComp, Format(MSG_ERROR_ESTLIFE.Text(), {text}));
    }
}

void TdmFixedAsset::UpdateLastJournalDateAfterChange()
{
    const int id = F("ASSETID")->AsInteger();
    const TDateTime purchase = F("PURCHASEDATE")->AsDateTime();
    if (SelectExists(*FMisc, QStringLiteral("select first 1 FAChangeID from FACHANGES where ASSETID = ? and ChangeDate = ?"),
                     {id, QVariant::fromValue(FChangeDate)})) {
        ExecSQLValues(*FMisc, QStringLiteral("Update FIXASSET Set LASTJOURNALDATE = ? Where ASSETID = ?"),
                      {QVariant::fromValue(FChangeDate), id});
        FMisc->Close();
        return;
    }
    DeprFA::UpdateLastJournalDate(*FMisc, id, DeprFA::LastDepreciationDate(*FMisc, id, purchase, false, -1, purchase), purchase);
}

bool TdmFixedAsset::CanDeleteLastChange()
{
    if (!FAsset->Active() || FAsset->IsEmpty() || FNewAsset)
        return false;
    return SelectExists(*FMisc, QStringLiteral("select first 1 c.FAChangeID from FAChanges c inner join FixAsset a on a.AssetID = "
                                               "c.AssetID where c.AssetID = ? and c.ChangeDate = a.LastJournalDate"),
                        {F("ASSETID")->AsInteger()});
}

void TdmFixedAsset::DeleteLastChange()
{
    // Undoing a change deletes what it wrote.
    if (GetUserPrivilage() && GetUserPrivilage()->UserLevel != UnknownUserLevel && !GetUserPrivilage()->FAD)
        throw Exception(MSG_NOTALLOW_DELETE.Text());
    if (!FAsset->Active() || FAsset->IsEmpty() || FNewAsset)
        return;
    const int id = F("ASSETID")->AsInteger();
    const TDateTime shown = F("LASTJOURNALDATE")->AsDateTime();
    bool moved = false;
    TIBSavepoint step(FDatabase, FTransaction);
    try {
        // The row is held before its last journal date is read: a month end committed elsewhere
        // in between would otherwise have the undo take back a date that is no longer the last.
        ExecSQLValues(*FMisc, QStringLiteral("Update FixAsset set AssetID = AssetID where AssetID = ?"), {id});
        FMisc->Close();
        ExecSQLValues(*FMisc, QStringLiteral("select AssetAcc, PurchaseDate, DeptID, LastJournalDate from FixAsset where AssetID = ?"),
                      {id});
        const QString assetAcc = FMisc->Fields(0).AsString();
        const TDateTime purchase = FMisc->Fields(1).AsDateTime();
        const QVariant dept = FMisc->Fields(2).IsNull() ? QVariant() : QVariant(FMisc->Fields(2).AsInteger());
        const TDateTime last = FMisc->Fields(3).IsNull() ? TDateTime() : FMisc->Fields(3).AsDateTime();
        FMisc->Close();
        moved = last != shown;
        const bool undoable = !moved && CanDeleteLastChange();
        if (undoable) {
            bool abandon = false;
            if (OnConfirmDelete)
                OnConfirmDelete(this, Format(STR_DELETEEDITED.Text(), {FormatDateTime(QStringLiteral("d mmm yyyy"), last)}), abandon);
            if (abandon) {
                step.Rollback();
                return;
            }
            DeprFA depr;
            depr.UndoChanges(*FMisc, *FMisc, -1, dept, assetAcc, last, purchase, FUserID, id);
            step.Release();
        } else {
            step.Rollback();
            // Nothing to undo, and the card shows the asset as it stands.
            if (!moved)
                return;
        }
    } catch (const std::exception& e) {
        FMisc->Close();
        step.Rollback();
        if (IsRowHeldError(e))
            throw Exception(MSG_CANNOT_LOCKED.Text());
        throw;
    }
    // Another user moved the asset on since the card read it: nothing is undone, the asset is
    // shown again as it now stands, and the clerk is told so.
    CommitAndReopen(id);
    if (moved)
        throw Exception(Format(ERR_DEL_WH_TRY_REFRESH.Text(), {Str_Edited.Text()}));
}

void TdmFixedAsset::RunOnHeldAsset(int id, const std::function<void()>& work)
{
    TIBSavepoint step(FDatabase, FTransaction);
    try {
        // The row is held against other users first.
        ExecSQLValues(*FMisc, QStringLiteral("Update FixAsset set AssetID = AssetID where AssetID = ?"), {id});
        FMisc->Close();
        work();
        step.Release();
    } catch (const std::exception& e) {
        FMisc->Close();
        step.Rollback();
        if (IsRowHeldError(e))
            throw Exception(MSG_CANNOT_LOCKED.Text());
        throw;
    }
    CommitAndReopen(id);
}
