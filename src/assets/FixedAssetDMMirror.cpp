// The fixed-asset module: the one-row mirror of an asset that the quick setup's grid edits,
// written through to the asset.

#include "assets/FixedAssetDM.h"
#include "assets/FixedAssetDMInternal.h"

#include "assets/FixAssetTypeDM.h"
#include "assets/FixedAssetText.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityPeriod.h"
#include "core/UtilityQuery.h"
#include "data/IBCustomDataSet.h"
#include "data/MemTable.h"
#include "fb/IBError.h"
#include "fb/IBSQL.h"
#include "posting/GLAccntUpdateUnit.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

using namespace ProjectResourceString;
using namespace FixedAssetMethods;

// ---- the quick setup's mirror

namespace {
// The tag tells WriteThrough which mirror field is being validated, and so which asset field gets
// the value. faQuantity (26) has to stay last, because the default branch there raises an
// assertion for a higher tag. A tag without a case of its own, such as faSplit, is ignored.
enum TFAMirrorTag {
    faID = 0, faCode, faName, faTypeDesc, faMethodDesc, faPurchase, faUsage, faAssetAcc, faAcmAcc, faExpAcc, faCost,
    faMethod, faType, faAssetAccName, faAcmAccName, faExpAccName, faResidu, faLifeY, faLifeM, faExpenditure,
    faExpenditureName, faSplit, faIntangible, faFiscal, faDept, faDeptName, faQuantity
};
// A field added with this tag gets no OnValidate handler, so setting it does not reach the asset.
// At 100 it lies above faQuantity, so WriteThrough would raise its assertion if such a field were
// ever connected.
constexpr int FANoWrite = 100;
} // namespace

// FOwner must be set before DefineFields runs, which reads the owner's lookup lists and asset data
// set. The handlers keep that data set as a plain pointer, so the owner has to outlive the
// mirror's use.
TdmFADummy::TdmFADummy(TdmFixedAsset* owner) : TAnchestorDataModule(nullptr), FOwner(owner), FDummy(std::make_unique<TMemTable>())
{
    DataModuleCreate(this);
    DefineFields();
}

TdmFADummy::~TdmFADummy()
{
    // With FLoading set, a handler fired while the table closes returns at once and leaves the
    // owner's asset alone.
    FLoading = true;
    FDummy->Close();
}

TField* TdmFADummy::M(const char* name) const
{
    return FDummy->FieldByName(QLatin1String(name));
}

// Creates the data fields, then the lookups that hang on them, then the table handlers. The
// handlers keep the mirror's row and the asset's row in step: an insert, edit, post, cancel or
// delete here is carried out on the asset first.
void TdmFADummy::DefineFields()
{
    FDummy->SetName(QStringLiteral("tblFADummy"));
    const auto add = [this](const char* name, TFieldType type, int size, int tag, const char* label) {
        TField* f = FDummy->AddField(QLatin1String(name), type, size);
        f->SetTag(tag);
        if (label)
            f->SetDisplayLabel(QString::fromLatin1(label));
        if (tag != FANoWrite)
            f->OnValidate = [this](TField* v) { WriteThrough(v, v->ValidatingValue()); };
        return f;
    };
    // A lookup shows the result field of the list row whose listKey equals the mirror's key field,
    // for example DeptID to DEPTNAME. It has no write handler of its own; the asset changes
    // through the key field.
    const auto lookup = [this](const char* name, int size, TDataSet* list, const char* key, const char* listKey,
                               const char* result, const char* label) {
        TField* f = FDummy->AddField(QLatin1String(name), TFieldType::ftString, size, TFieldKind::fkLookup);
        f->SetKeyFields(QLatin1String(key));
        f->SetLookupDataSet(list);
        f->SetLookupKeyFields(QLatin1String(listKey));
        f->SetLookupResultField(QLatin1String(result));
        f->SetDisplayLabel(QString::fromLatin1(label));
    };
    add("AssetID", TFieldType::ftInteger, 0, faID, nullptr);
    add("AssetCode", TFieldType::ftString, 30, faCode, "Asset Code");
    add("AssetName", TFieldType::ftString, 240, faName, "Asset Name");
    // A plain text field, not a lookup: WriteThrough turns the text into a code and sets
    // DepMethod, whose own validation then writes DEPMETHOD.
    add("DepMethodDesc", TFieldType::ftString, 30, faMethodDesc, "Depr Method");
    add("PurchaseDate", TFieldType::ftDate, 0, faPurchase, "Purchase Date");
    add("UsageDate", TFieldType::ftDate, 0, faUsage, "Usage Date");
    add("AssetAccount", TFieldType::ftString, 30, faAssetAcc, "Asset Account");
    add("AcmDeprAccount", TFieldType::ftString, 30, faAcmAcc, "Acm Depr Account");
    add("DeprExpAccount", TFieldType::ftString, 30, faExpAcc, "Depr Exp Account");
    TField* cost = add("AssetCost", TFieldType::ftBCD, 0, faCost, "Asset Cost");
    // Shown grouped with up to two decimals but edited ungrouped with up to four, so 1234.5678
    // appears as 1,234.57 and opens for editing as 1234.5678.
    cost->SetDisplayFormat(QStringLiteral("#,##0.##"));
    cost->SetEditFormat(QStringLiteral("###0.####"));
    add("DepMethod", TFieldType::ftInteger, 0, faMethod, "Depr Method");
    add("AssetType", TFieldType::ftSmallint, 0, faType, "Type");
    TField* residu = add("Residu", TFieldType::ftBCD, 0, faResidu, "Salvage Value");
    residu->SetDisplayFormat(QStringLiteral("#,##0.##"));
    residu->SetEditFormat(QStringLiteral("###0.####"));
    add("EstimatedLifeY", TFieldType::ftInteger, 0, faLifeY, "Estimated Life(years)");
    add("EstimatedLifeM", TFieldType::ftInteger, 0, faLifeM, "Estimated Life(months)");
    add("ExpenditureAcc", TFieldType::ftString, 30, faExpenditure, "Expenditure Acc");
    add("IsSplit", TFieldType::ftBoolean, 0, FANoWrite, "Is Split");
    add("Intangible", TFieldType::ftSmallint, 0, faIntangible, nullptr);
    add("FiscalFA", TFieldType::ftSmallint, 0, faFiscal, "Fiscal FA");
    add("DeptID", TFieldType::ftInteger, 0, faDept, "Department");
    add("CIntangible", TFieldType::ftString, 1, FANoWrite, nullptr);
    add("CFiscalFA", TFieldType::ftString, 1, FANoWrite, nullptr);
    TField* qty = add("Quantity", TFieldType::ftBCD, 0, faQuantity, "Quantity");
    qty->SetDisplayFormat(QStringLiteral("#,##0.##"));
    qty->SetEditFormat(QStringLiteral("###0.####"));
    lookup("AssetTypeDesc", 30, FOwner->qryFAsetType(), "AssetType", "ASSETTYPE", "FATYPEDESC", "Type");
    lookup("AssetAccName", 60, FOwner->qryGLAccnt(), "AssetAccount", "GLACCOUNT", "ACCOUNTNAME", "Asset Acc Name");
    lookup("AcmDeprAccName", 60, FOwner->qryAccDep(), "AcmDeprAccount", "GLACCOUNT", "ACCOUNTNAME", "Acm Depr Acc Name");
    lookup("DeprExpAccName", 60, FOwner->qryDepExpence(), "DeprExpAccount", "GLACCOUNT", "ACCOUNTNAME", "Depr Exp Acc Name");
    lookup("ExpAccName", 60, FOwner->qryExpenditure(), "ExpenditureAcc", "GLACCOUNT", "ACCOUNTNAME", "Exp Acc Name");
    lookup("DeptName", 60, FOwner->qryDepartment(), "DeptID", "DEPTID", "DEPTNAME", "Dept Name");

    TIBDataSet* real = FOwner->tblFixAsset();
    // The asset's row is appended before the mirror's row exists, because OnNewRecord copies the
    // new ASSETID from it.
    FDummy->BeforeInsert = [this, real](TDataSet*) {
        if (FLoading)
            return;
        LocateRealRow();
        real->Append();
    };
    // The first defaults are set under FLoading so that they stay in the mirror and do not run
    // WriteThrough.
    FDummy->OnNewRecord = [this, real](TDataSet*) {
        if (FLoading)
            return;
        FLoading = true;
        M("AssetID")->SetAsInteger(real->FieldByName(QStringLiteral("ASSETID"))->AsInteger());
        M("AssetCode")->SetAsString(FOwner->ProposedCode());
        M("Intangible")->SetAsInteger(0);
        M("FiscalFA")->SetAsInteger(1);
        M("IsSplit")->SetAsBoolean(false);
        M("Quantity")->SetAsCurrency(Currency(1));
        M("EstimatedLifeY")->SetAsInteger(0);
        M("EstimatedLifeM")->SetAsInteger(0);
        FLoading = false;
        // AssetCode was set under FLoading, so the owner has not heard of it through WriteThrough
        // and is told here.
        FOwner->SetTypedCode(FOwner->ProposedCode());
        TIBSQL& q = FOwner->sqlMisc();
        const TDateTime start = GetCompanyStartDate(q);
        // FLoading is off again, so both dates pass through WriteThrough and land in the asset as
        // well.
        M("PurchaseDate")->SetAsDateTime(start);
        M("UsageDate")->SetAsDateTime(start);
    };
    FDummy->BeforeEdit = [this, real](TDataSet*) {
        if (FLoading)
            return;
        LocateRealRow();
        TField* last = real->FieldByName(QStringLiteral("LASTJOURNALDATE"));
        // The question is asked when the asset has a journal later than its purchase: bought 1
        // January with a last journal of 31 January asks, equal dates do not. Aborting here leaves
        // both rows unedited.
        if (!last->IsNull() && real->FieldByName(QStringLiteral("PURCHASEDATE"))->AsDateTime().Value() < last->AsDateTime().Value() &&
            FOwner->OnConfirmEdited_QS) {
            bool abandon = false;
            FOwner->OnConfirmEdited_QS(FOwner, abandon);
            if (abandon)
                Abort();
        }
        if (real->State() == TDataSetState::dsBrowse)
            real->Edit();
        // StoreAsset writes the typed code over ASSETCODE, so it must start from this asset's
        // code; one left from another row would rename the asset.
        FOwner->SetTypedCode(real->FieldByName(QStringLiteral("ASSETCODE"))->AsString());
    };
    // Saving happens inside the mirror's post: the values held back until now go to the asset,
    // then SaveAsset stores it. An exception on the way stops the mirror's row from being posted.
    FDummy->BeforePost = [this, real](TDataSet*) {
        if (FLoading)
            return;
        if (!IsEditState(real))
            real->Edit();
        // Cost and account of an unsplit asset become its single expenditure line here. A split
        // asset is skipped, since its cost is the sum kept by its lines.
        if (!M("IsSplit")->AsBoolean())
            FOwner->SetExpenditureQS(M("ExpenditureAcc")->AsString(), M("AssetCost")->AsCurrency());
        real->FieldByName(QStringLiteral("RESIDU"))->SetAsCurrency(M("Residu")->AsCurrency());
        FOwner->SaveAsset();
        FLoading = true;
        // The save may have renumbered the asset, and the cost follows from the lines, so both are
        // read back. LocateRealRow finds the asset by this code, so a stale one would break the
        // link between the rows.
        M("AssetCode")->SetAsString(real->FieldByName(QStringLiteral("ASSETCODE"))->AsString());
        M("AssetCost")->SetAsCurrency(real->FieldByName(QStringLiteral("ASSETCOST"))->AsCurrency());
        FLoading = false;
    };
    FDummy->AfterPost = [this](TDataSet*) {
        if (!FLoading)
            FOwner->RefreshIfPending();
    };
    // A failed save can leave the asset out of edit state while the mirror's row is still being
    // edited; it is reopened so that further typing can be written through.
    FDummy->OnPostError = [real](TDataSet*, EDatabaseError&, TDataAction&) {
        if (!IsEditState(real))
            real->Edit();
    };
    FDummy->BeforeCancel = [this, real](TDataSet*) {
        if (FLoading)
            return;
        // a new row whose asset was stored meanwhile (for its expenditure lines) goes with it
        if (FDummy->State() == TDataSetState::dsInsert && real->State() == TDataSetState::dsEdit) {
            // The asset is in edit state although the mirror is inserting because LineBeforeInsert
            // posted it. Cancelling drops the later changes, and the stored row is then deleted
            // without asking.
            real->Cancel();
            FOwner->DeleteAsset(false);
        } else if (IsEditState(real)) {
            real->Cancel();
        }
    };
    // The asset is deleted before the mirror's row. If the user declines or a check fails, the
    // exception also keeps the mirror's row.
    FDummy->BeforeDelete = [this](TDataSet*) {
        if (FLoading)
            return;
        LocateRealRow();
        FOwner->DeleteAsset(true);
    };
}

// FLoading silences the handlers while Load fills the table. It is cleared on failure too;
// otherwise later edits would silently stop reaching the asset.
void TdmFADummy::Reload()
{
    FLoading = true;
    try {
        Load();
    } catch (...) {
        FLoading = false;
        throw;
    }
    FLoading = false;
}

void TdmFADummy::Load()
{
    TIBDataSet* real = FOwner->tblFixAsset();
    FDummy->Close();
    FDummy->Open();
    if (!real->Active())
        return;
    const auto r = [real](const char* n) { return real->FieldByName(QLatin1String(n)); };
    // Walks from the last asset to the first, because Insert places a row before the current one:
    // C, then B before C, then A before B gives the order A, B, C again.
    for (real->Last(); !real->Bof(); real->Prior()) {
        FDummy->Insert();
        M("AssetID")->SetValue(r("ASSETID")->Value());
        M("AssetCode")->SetValue(r("ASSETCODE")->Value());
        M("AssetCost")->SetValue(r("ASSETCOST")->Value());
        M("AssetName")->SetValue(r("ASSETNAME")->Value());
        M("PurchaseDate")->SetValue(r("PURCHASEDATE")->Value());
        M("UsageDate")->SetValue(r("USAGEDATE")->Value());
        M("AssetAccount")->SetValue(r("ASSETACC")->Value());
        M("AcmDeprAccount")->SetValue(r("ACMDEPRACC")->Value());
        M("DeprExpAccount")->SetValue(r("DEPREXPACC")->Value());
        // The asset keeps its life in months: 30 becomes 2 years and 6 months. WriteThrough joins
        // them again.
        M("EstimatedLifeY")->SetAsInteger(r("ESTIMATEDLIFE")->AsInteger() / 12);
        M("EstimatedLifeM")->SetAsInteger(r("ESTIMATEDLIFE")->AsInteger() % 12);
        M("DepMethod")->SetValue(r("DEPMETHOD")->Value());
        M("DepMethodDesc")->SetAsString(r("DEPMETHOD")->IsNull() ? QString() : MethodText(r("DEPMETHOD")->AsInteger()));
        M("AssetType")->SetValue(r("ASSETTYPE")->Value());
        M("Residu")->SetValue(r("RESIDU")->Value());
        M("Intangible")->SetValue(r("INTANGIBLE")->Value());
        M("FiscalFA")->SetValue(r("FISASSET")->Value());
        M("DeptID")->SetValue(r("DEPTID")->Value());
        M("Quantity")->SetValue(r("QUANTITY")->Value());
        // Needs AssetID to be set already, since SetIsSplit reads the account by it.
        SetIsSplit(HasSplitExpenditure(r("ASSETID")->AsInteger()));
        FDummy->Post();
        if (real->RecNo() == 1)
            break;
    }
    FDummy->First();
}

// IsSplit is set before the account: with it already true, WriteThrough accepts the split marker
// instead of opening the expenditure view and aborting.
void TdmFADummy::SetIsSplit(bool split)
{
    M("IsSplit")->SetAsBoolean(split);
    M("ExpenditureAcc")->SetAsString(split ? FixAssetSplit : GetSingleExpenditureAccount(M("AssetID")->AsInteger()));
}

// One line or none counts as unsplit; two or more make a split.
bool TdmFADummy::HasSplitExpenditure(int assetID)
{
    return SelectInteger(FOwner->sqlMisc(), QStringLiteral("select count(Seq) CountDet from FAsetDet where AssetID = ?"), {assetID}) > 1;
}

QString TdmFADummy::GetSingleExpenditureAccount(int assetID)
{
    return SelectText(FOwner->sqlMisc(), QStringLiteral("select first 1 GLACCOUNT from FASETDET where AssetID = ? order by Seq"), {assetID});
}

// Moves the asset data set to the mirror's row by asset code. It stays put while the asset is
// being edited, since moving would disturb that edit, and while the mirror is empty or inserting,
// when there is no stored code to look for.
void TdmFADummy::LocateRealRow()
{
    TIBDataSet* real = FOwner->tblFixAsset();
    if (IsEditState(real) || FDummy->IsEmpty() || FDummy->State() == TDataSetState::dsInsert)
        return;
    real->Locate(QStringLiteral("ASSETCODE"), Variant(M("AssetCode")->AsString()));
}

void TdmFADummy::EnsureEditing()
{
    if (!IsEditState(FDummy.get()))
        FDummy->Edit();
}

// Empties the key behind a displayed text, since the lookup itself holds no value: DeptName clears
// DeptID. A field not listed returns before EnsureEditing, so it does not put the row into edit
// state.
void TdmFADummy::ClearLookupField(TField* field)
{
    const QString n = field->FieldName();
    const char* key = nullptr;
    if (n.compare(QLatin1String("DepMethodDesc"), Qt::CaseInsensitive) == 0)
        key = "DepMethodDesc";
    else if (n.compare(QLatin1String("AssetTypeDesc"), Qt::CaseInsensitive) == 0)
        key = "AssetType";
    else if (n.compare(QLatin1String("DeptName"), Qt::CaseInsensitive) == 0)
        key = "DeptID";
    else if (n.compare(QLatin1String("AssetAccName"), Qt::CaseInsensitive) == 0)
        key = "AssetAccount";
    else if (n.compare(QLatin1String("AcmDeprAccName"), Qt::CaseInsensitive) == 0)
        key = "AcmDeprAccount";
    else if (n.compare(QLatin1String("DeprExpAccName"), Qt::CaseInsensitive) == 0)
        key = "DeprExpAccount";
    if (!key)
        return;
    EnsureEditing();
    M(key)->Clear();
}

// Runs during validation, before the mirror's field holds the new value, so an exception or Abort
// refuses the entry. For the same reason the new value must be taken from the parameter and not
// from the field.
void TdmFADummy::WriteThrough(TField* field, const Variant& value)
{
    if (FLoading || InitDummy || !IsEditState(FDummy.get()))
        return;
    TIBDataSet* real = FOwner->tblFixAsset();
    if (!IsEditState(real))
        real->Edit();
    const auto r = [real](const char* n) { return real->FieldByName(QLatin1String(n)); };
    const auto date = [](const Variant& v) { return v.value<TDateTime>(); };
    switch (field->Tag()) {
    case faID: r("ASSETID")->SetValue(value); break;
    // The code waits with the owner and goes into ASSETCODE in StoreAsset, where a proposed number
    // may still change.
    case faCode: FOwner->SetTypedCode(value.toString().trimmed()); break;
    case faName: r("ASSETNAME")->SetValue(value); break;
    case faMethodDesc: {
        const int code = MethodCode(value.toString());
        if (code < 0)
            M("DepMethod")->Clear();
        else
            M("DepMethod")->SetAsInteger(code);
        break;
    }
    case faPurchase:
    case faUsage: {
        const bool purchase = field->Tag() == faPurchase;
        // a date changes only while the asset has no journal after its usage date
        TField* last = r("LASTJOURNALDATE");
        // Both dates are tested against the usage date: used from 1 March with a last journal of
        // 31 March, neither can be changed.
        if (!last->IsNull() && r("USAGEDATE")->AsDateTime().Value() < last->AsDateTime().Value())
            throw Exception(Format(MSG_CANNOT_CHANGE.Text(), {purchase ? STR_ACQ_DATE.Text() : STR_USAGE_DATE.Text()}));
        if (VarIsNullOrEmpty(value))
            break;
        const TDateTime d = date(value);
        TField* other = purchase ? r("USAGEDATE") : r("PURCHASEDATE");
        // Purchase may not fall after usage, but the same day passes: with usage on 10 March, a
        // purchase on 12 March is refused and one on 10 March accepted.
        if (!other->IsNull()) {
            if (purchase && d.Value() > other->AsDateTime().Value())
                throw Exception(Format(MSG_ERROR_UPDATEDATA_4.Text(), {FixedAssetText::PURCHASE_DATE.Text(), STR_USAGE_DATE.Text()}));
            if (!purchase && d.Value() < other->AsDateTime().Value())
                throw Exception(Format(MSG_ERROR_UPDATEDATA_6.Text(), {STR_USAGE_DATE.Text(), FixedAssetText::PURCHASE_DATE.Text()}));
        }
        (purchase ? r("PURCHASEDATE") : r("USAGEDATE"))->SetAsDateTime(d);
        break;
    }
    case faAssetAcc:
    case faAcmAcc:
    case faExpAcc: {
        const QString account = value.toString();
        // The list entry for creating an account is a command, not an account. Abort keeps its
        // text out of the field after the event has run.
        if (account == Str_CreateGLAcc.Text()) {
            const int code = field->Tag() == faAssetAcc ? 10 : field->Tag() == faAcmAcc ? 11 : 12;
            const int type = field->Tag() == faAssetAcc ? 11 : field->Tag() == faAcmAcc ? 12 : 19;
            if (OnNewAccount)
                OnNewAccount(this, code, type);
            Abort();
        }
        const char* target = field->Tag() == faAssetAcc ? "ASSETACC" : field->Tag() == faAcmAcc ? "ACMDEPRACC" : "DEPREXPACC";
        r(target)->SetValue(value);
        break;
    }
    // Checks the cost without writing it; BeforePost hands it to the expenditure line, from which
    // ASSETCOST is worked out.
    case faCost: {
        if (!VarIsNullOrEmpty(value) && value.value<Currency>() < Currency())
            throw Exception(Format(MSG_ERROR_LESS_THAN_ZERO.Text(), {STR_ASSCOST.Text()}));
        if (!M("IsSplit")->AsBoolean() && FOwner->IsChangedAfterAcquisition())
            throw Exception(Format(MSG_CANNOT_CHANGE.Text(), {STR_EXPEND.Text()}));
        break;
    }
    case faMethod: r("DEPMETHOD")->SetValue(value); break;
    case faType:
        // The value -1 asks for a new asset type and is aborted, so it is not stored as a type.
        if (!VarIsNullOrEmpty(value) && value.toInt() == -1) {
            if (OnNewAssetType)
                OnNewAssetType(this);
            Abort();
        }
        r("ASSETTYPE")->SetValue(value);
        break;
    // Nothing is written yet; BeforePost copies the salvage value.
    case faResidu: break;
    // The half being validated comes from the parameter, the other from the mirror: 2 years and 6
    // months store 30. Twelve months are refused and have to be entered as a year.
    case faLifeY:
    case faLifeM: {
        const int years = field->Tag() == faLifeY ? (VarIsNullOrEmpty(value) ? 0 : value.toInt()) : M("EstimatedLifeY")->AsInteger();
        const int months = field->Tag() == faLifeM ? (VarIsNullOrEmpty(value) ? 0 : value.toInt()) : M("EstimatedLifeM")->AsInteger();
        if (years < 0 || months < 0)
            throw Exception(Format(MSG_ERROR_LESS_THAN_ZERO.Text(), {STR_ESTIMATEDLIFE.Text()}));
        if (months > 11)
            throw Exception(MSG_ERROR_RANGE_ELM.Text());
        r("ESTIMATEDLIFE")->SetAsInteger(years * 12 + months);
        break;
    }
    // Checks the account without storing it in the asset; SetExpenditureQS puts it on the line
    // when the row is posted.
    case faExpenditure: {
        const QString account = value.toString();
        const bool split = M("IsSplit")->AsBoolean();
        if (!split && account != FixAssetSplit && FOwner->IsChangedAfterAcquisition())
            throw Exception(Format(MSG_CANNOT_CHANGE.Text(), {STR_EXPEND.Text()}));
        if (account == Str_CreateGLAcc.Text()) {
            if (OnNewAccount)
                OnNewAccount(this, 13, -1);
            Abort();
        }
        // Choosing the split marker opens the expenditure lines and aborts. The row does not
        // become split by the choice; Load decides that from the number of lines.
        if (account == FixAssetSplit && !split) {
            if (OnViewExpenditure)
                OnViewExpenditure(this);
            Abort();
        }
        break;
    }
    case faIntangible:
        r("INTANGIBLE")->SetValue(value);
        // Takes over whatever accumulated depreciation account the asset holds once INTANGIBLE is
        // set; FLoading stops it from being written straight back.
        FLoading = true;
        M("AcmDeprAccount")->SetValue(r("ACMDEPRACC")->Value());
        FLoading = false;
        break;
    case faFiscal:
        if (r("FISASSET")->Value() != value)
            r("FISASSET")->SetValue(value);
        break;
    case faDept:
        if (!VarIsNullOrEmpty(value) && value.toInt() == -1) {
            if (OnNewDept)
                OnNewDept(this);
            Abort();
        }
        r("DEPTID")->SetValue(value);
        break;
    case faQuantity: r("QUANTITY")->SetValue(value); break;
    default:
        if (field->Tag() > faQuantity)
            throw EAssertionFailed(QStringLiteral("Assertion failure"));
        break;
    }
}
