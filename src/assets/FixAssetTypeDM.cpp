/*
 * Keeps two kinds of master record, fixed-asset types and the fiscal types they point to, on top
 * of TMasterRecordDM, which calls the overridden hooks for fields, rights and checks. Mode 0 works
 * on a single record, the other modes on a list, and mode 2 is the quick setup. In quick setup the
 * fiscal types are edited through an in-memory mirror that passes each change to the real dataset
 * and takes the computed rate back. A fiscal rate follows from method and useful life, with the
 * arithmetic in FiscalRate. Database events refresh the lists, and a refresh that arrives during
 * an edit waits until the mirror has posted.
 */
#include "assets/FixAssetTypeDM.h"

#include "core/ProjectResourceString.h"
#include "core/UserPrivilage.h"
#include "core/UtilityText.h"
#include "data/IBCustomDataSet.h"
#include "data/MemTable.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

using namespace ProjectResourceString;

namespace FixedAssetMethods {

QString MethodText(int code)
{
    switch (code) {
    case NonDepreciable: return STR_DEPMETHOD_NONDEPRECIABLE.Text();
    case StraightLine: return STR_DEPMETHOD_STRAIGHTLINE.Text();
    case SumOfYearDigit: return STR_DEPMETHOD_SUM_YEAR_DIGIT.Text();
    case Declining: return STR_DEPMETHOD_D_DECLINING.Text();
    default: return QString();
    }
}

// Compares with the same texts MethodText gives, so it only recognises a name in the language now
// in use. Anything else gives -1, which callers treat as no method.
int MethodCode(const QString& text)
{
    for (int code : {NonDepreciable, StraightLine, SumOfYearDigit, Declining})
        if (text == MethodText(code))
            return code;
    return -1;
}

// The order matters: TdmFisFAType::FMethodIndex counts 0, 1, 2 in this same order.
QStringList FiscalMethodNames()
{
    return {MethodText(NonDepreciable), MethodText(StraightLine), MethodText(Declining)};
}

QStringList AssetMethodNames()
{
    return {MethodText(NonDepreciable), MethodText(StraightLine), MethodText(SumOfYearDigit), MethodText(Declining)};
}

// The yearly rate in percent: an 8-year life gives 100 / 8 = 12.5 for straight line and 200 / 8 =
// 25 for declining. A life of zero or less returns zero before the division, and so do the
// remaining methods.
Currency FiscalRate(int method, Currency lifeYears)
{
    if (lifeYears <= Currency())
        return Currency();
    if (method == StraightLine)
        return (Currency(100) / lifeYears).RoundedAway(4);
    if (method == Declining)
        return (Currency(200) / lifeYears).RoundedAway(4);
    return Currency();
}

} // namespace FixedAssetMethods

using namespace FixedAssetMethods;

namespace {

// The fiscal life is kept as text in the company file; what the user types is a number of years.
Currency FisLifeOf(const QString& text)
{
    Currency c;
    // Empty or unreadable text counts as zero years, so callers that must tell the two apart check
    // the text themselves.
    if (!Currency::TryFromString(text.trimmed(), c))
        return Currency();
    return c;
}

QString FisLifeText(Currency life)
{
    return life.RoundedAway(4).ToString();
}

// "Field %s must have a value" after the focus request.
[[noreturn]] void RaiseFATypeRequired(const TDMNotifyEvent& focus, QObject* sender, const QString& caption)
{
    // The focus request comes first because the throw ends the function.
    if (focus)
        focus(sender);
    throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {caption}));
}

} // namespace

// ---- fixed-asset types

TdmFixAssetType::TdmFixAssetType(QObject* owner, int mode, int typeID, int userID, TIBTransaction* transaction,
                                 TIBDatabase* database)
    : TMasterRecordDM(owner, database, transaction, 0, 0, typeID, mode == 0 ? 0 : 1, userID,
                      {QStringLiteral("FASETTYP"), QStringLiteral("ASSETTYPE"), QStringLiteral("FATYPEDESC"),
                       QStringLiteral("select A.ASSETTYPE, A.FATYPEDESC,A.AFISTYPEID, B.FAFISDESC from FASETTYP A left join "
                                      "FAFISCAL B on A.AFISTYPEID = B.ASSETFISTYPE"),
                       QStringLiteral("where 1=1 Order by FATYPEDESC"), QStringLiteral("where ASSETTYPE = :TypeFA"),
                       QStringLiteral("TypeFA"), QStringLiteral("select ASSETTYPEID from GETFASETTYP_ID"),
                       {QStringLiteral("FASET_TYPE"), QStringLiteral("FIX_ASET_FISCAL")}, -1, false}),
      FMode(mode), FLookUp(std::make_unique<TIBQuery>()), FFiscal(std::make_unique<TIBQuery>())
{
    // FMode keeps the full mode, since the base is only told 0 or 1 and cannot tell quick setup
    // from a plain list.
    SetIsQuickSetup(mode == 2);
    FLookUp->SetName(QStringLiteral("qryLookUp"));
    FFiscal->SetName(QStringLiteral("qryFiscal"));
    FFiscal->SetSQLText(QStringLiteral("select ASSETFISTYPE, FISRATE, FISESTLIFE, DEPRMETHOD from FAFISCAL Where "
                                       "ASSETFISTYPE = :AFisType"));
    // The chosen fiscal type's method by its name (the fiscal methods only).
    FFiscal->AddField<TStringField>(QStringLiteral("DEPRMETDESC"), 30, TFieldKind::fkCalculated);
    // A null method becomes -1, for which MethodText gives an empty text. Sum-of-years-digits is
    // blanked on purpose of the field: it is no fiscal method.
    FFiscal->OnCalcFields = [](TDataSet* d) {
        TField* m = d->FieldByName(QStringLiteral("DEPRMETHOD"));
        const int code = m->IsNull() ? -1 : m->AsInteger();
        d->FieldByName(QStringLiteral("DEPRMETDESC"))->SetAsString(code == SumOfYearDigit ? QString() : MethodText(code));
    };
}

TdmFixAssetType::~TdmFixAssetType()
{
    FLookUp->Close();
    FFiscal->Close();
}

void TdmFixAssetType::DefineFields()
{
    TIBDataSet* ds = DataSet();
    ds->AddField<TIntegerField>(QStringLiteral("ASSETTYPE"))->SetRequired(true);
    TField* desc = ds->AddField<TStringField>(QStringLiteral("FATYPEDESC"), 30);
    desc->SetDisplayLabel(STR_FIXED_ASSET_TYPE.Text().trimmed());
    desc->OnValidate = [](TField* f) { CheckRejectedChars(f->ValidatingValue().toString(), STR_DESCRIPTION.Text()); };
    TField* fiscal = ds->AddField<TIntegerField>(QStringLiteral("AFISTYPEID"));
    fiscal->OnValidate = [this](TField* f) {
        // "<New Fiscal Asset>": the caller makes the fiscal type; this row keeps what it had
        if (FMode == 2 && !VarIsNullOrEmpty(f->ValidatingValue()) && f->ValidatingValue().toInt() == -1) {
            if (OnNewFisFA)
                OnNewFisFA(this);
            Abort();
        }
    };
    // In the single-record mode the details of the fiscal type are shown beside the type, so
    // choosing another one reads them again at once.
    fiscal->OnChange = [this](TField*) {
        if (FMode == 0)
            OpenFiscalType();
    };
    ds->AddField<TStringField>(QStringLiteral("FAFISDESC"), 50);
    // Quick setup lets the user choose the fiscal type by name, so the field is a lookup into
    // FLookUp. The other modes only show the name, which the join already brings as FAFISDESC.
    if (FMode == 2) {
        TField* f = ds->AddField(QStringLiteral("FisTypeDesc"), TFieldType::ftString, 50, TFieldKind::fkLookup);
        f->SetKeyFields(QStringLiteral("AFISTYPEID"));
        f->SetLookupDataSet(FLookUp.get());
        f->SetLookupKeyFields(QStringLiteral("ASSETFISTYPE"));
        f->SetLookupResultField(QStringLiteral("FAFISDESC"));
        f->SetDisplayLabel(STR_FISCALFA.Text());
    } else {
        ds->AddField(QStringLiteral("FisTypeDesc"), TFieldType::ftString, 50, TFieldKind::fkCalculated)
            ->SetDisplayLabel(STR_FISCALFA.Text());
        // A null AFISTYPEID shows the text for no fiscal type instead of an empty name.
        ds->OnCalcFields = [](TDataSet* d) {
            const QString name = d->FieldByName(QStringLiteral("FAFISDESC"))->AsString();
            d->FieldByName(QStringLiteral("FisTypeDesc"))
                ->SetAsString(d->FieldByName(QStringLiteral("AFISTYPEID"))->IsNull() ? STR_NOFISTYPE.Text() : name);
        };
    }
    // FAFISDESC comes from the joined table and is therefore left out of the written fields.
    SetWriteStatements({QStringLiteral("ASSETTYPE"), QStringLiteral("FATYPEDESC"), QStringLiteral("AFISTYPEID")},
                       {QStringLiteral("ASSETTYPE"), QStringLiteral("FATYPEDESC"), QStringLiteral("AFISTYPEID")});
    // The refresh uses the same joined select, so the fiscal name is read again together with the
    // row.
    ds->SetRefreshSQL(FDefinition.SelectLine + QStringLiteral(" where A.ASSETTYPE = :ASSETTYPE"));
}

void TdmFixAssetType::BuildListSelect(QStringList& select)
{
    select[0] = FDefinition.SelectLine;
    select[1] = FDefinition.OrderLine;
}

void TdmFixAssetType::ReopenLookup()
{
    const QString plain = QStringLiteral("select ASSETFISTYPE, FAFISDESC from FAFISCAL");
    FLookUp->Close();
    FLookUp->SetDatabase(Database());
    FLookUp->SetTransaction(WorkTransaction());
    // Quick setup adds a row with key -1 to the choices, the one the validation of AFISTYPEID
    // catches to ask for a new fiscal type. Its caption is put into the statement as a literal, so
    // quotes in a translated text are doubled.
    if (FMode == 2)
        FLookUp->SetSQLText(QStringLiteral("select cast(-1 as smallint) ASSETFISTYPE, cast('") +
                            STR_FISCALFA_TYPE.Text().replace(QLatin1Char('\''), QStringLiteral("''")) +
                            QStringLiteral("' as varchar(20)) FAFISDESC from ABS(1) UNION ") + plain);
    else
        FLookUp->SetSQLText(plain);
    FLookUp->Open();
}

void TdmFixAssetType::OpenData()
{
    if (!RunIBEvent)
        SetIgnoreEvent(true);
    // the choice list first: the type's lookup column reads it as the types open
    TIBTransaction* t = WorkTransaction();
    // The lookup needs a running transaction before the base has opened anything, so it is started
    // here if necessary.
    t->SetDefaultDatabase(Database());
    if (!t->InTransaction())
        t->StartTransaction();
    ReopenLookup();
    TMasterRecordDM::OpenData();
    // Comes after the base has opened the types, because it reads AFISTYPEID from the current row.
    if (FMode == 0)
        OpenFiscalType();
}

void TdmFixAssetType::OpenFiscalType()
{
    FFiscal->Close();
    FFiscal->SetDatabase(Database());
    FFiscal->SetTransaction(WorkTransaction());
    // With the types closed or no fiscal type chosen, the parameter is -1 rather than null. The
    // query is opened even then, so its fields stay available.
    TField* f = DataSet()->Active() ? DataSet()->FieldByName(QStringLiteral("AFISTYPEID")) : nullptr;
    FFiscal->ParamByName(QStringLiteral("AFisType")).SetAsInteger(f && !f->IsNull() ? f->AsInteger() : -1);
    FFiscal->Open();
}

bool TdmFixAssetType::IsTypeUsed()
{
    return SelectInt(QStringLiteral("Select count(ASSETTYPE) IsUsed from FIXASSET Where ASSETTYPE = %1").arg(CurrentKey())) > 0;
}

void TdmFixAssetType::CheckSaveRight() const
{
    // Rights are checked only when a user level is known. Saving needs either FAE or FAC, since
    // both changed and new records come this way; BeforeEditWork asks for FAE alone.
    if (GetUserPrivilage() && GetUserPrivilage()->UserLevel != UnknownUserLevel && !GetUserPrivilage()->FAE &&
        !GetUserPrivilage()->FAC)
        throw Exception(MSG_CANNOT_EDIT.Text());
}

void TdmFixAssetType::BeforeEditWork()
{
    if (GetUserPrivilage() && GetUserPrivilage()->UserLevel != UnknownUserLevel && !GetUserPrivilage()->FAE)
        throw Exception(MSG_CANNOT_EDIT.Text());
}

void TdmFixAssetType::CheckBeforePost()
{
    TField* desc = Field(QStringLiteral("FATYPEDESC"));
    // The trimmed name is written back, so a name of spaces counts as empty and stored names carry
    // no outer blanks.
    desc->SetAsString(desc->AsString().trimmed());
    if (desc->AsString().isEmpty())
        RaiseFATypeRequired(OnFocusFAType, this, STR_FIXED_ASSET_TYPE.Text());
    TField* fiscal = Field(QStringLiteral("AFISTYPEID"));
    // A negative key is refused like a null one: -1 is only the choice for a new fiscal type, not
    // a stored one.
    if (fiscal->IsNull() || fiscal->AsInteger() < 0)
        RaiseFATypeRequired(OnFocusFisFA, this, STR_FISCALFA.Text());
}

// Deleting needs the delete right alone, and it is checked before the clerk is asked.
void TdmFixAssetType::CheckDeleteRight() const
{
    if (GetUserPrivilage() && GetUserPrivilage()->UserLevel != UnknownUserLevel && !GetUserPrivilage()->FAD)
        throw Exception(MSG_NOTALLOW_DELETE.Text());
}

void TdmFixAssetType::CheckBeforeDelete()
{
    // A type that rows of FIXASSET still refer to cannot be deleted.
    if (IsTypeUsed())
        throw Exception(Format(MSG_CANNOT_DELETE.Text(), {STR_FIXED_ASSET_TYPE.Text() + Name()}));
}

QString TdmFixAssetType::ConfirmDelText() const
{
    return STR_FIXED_ASSET_TYPE.Text() + QLatin1Char('\'') + Name() + QLatin1Char('\'');
}

QString TdmFixAssetType::DuplicateMessage() const
{
    return Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {STR_FIXED_ASSET_TYPE.Text().trimmed()});
}

bool TdmFixAssetType::RefreshOnEvent(const QString& eventName) const
{
    // The single-record mode is not refreshed by events, and without a running transaction there
    // is nothing to read with.
    return eventName.compare(QLatin1String("FASET_TYPE"), Qt::CaseInsensitive) == 0 && FMode != 0 &&
           WorkTransaction()->InTransaction();
}

void TdmFixAssetType::EventReceived(const QString& eventName)
{
    // A change to the fiscal types does not alter the types themselves, only the choices, so just
    // the lookup is reopened.
    if (eventName.compare(QLatin1String("FIX_ASET_FISCAL"), Qt::CaseInsensitive) == 0 && WorkTransaction()->InTransaction())
        ReopenLookup();
}

// ---- fiscal fixed-asset types

TdmFisFAType::TdmFisFAType(QObject* owner, int mode, int fisTypeID, int userID, HWND ownerHandle, int ownerMessage,
                           TIBTransaction* transaction, TIBDatabase* database)
    : TMasterRecordDM(owner, database, transaction, ownerHandle, ownerMessage, fisTypeID, mode == 0 ? 0 : 1, userID,
                      {QStringLiteral("FAFISCAL"), QStringLiteral("ASSETFISTYPE"), QStringLiteral("FAFISDESC"),
                       QStringLiteral("select * from FAFISCAL"), QStringLiteral("where 1=1 ORDER BY FAFISDESC"),
                       QStringLiteral("where ASSETFISTYPE = :TypeAFis"), QStringLiteral("TypeAFis"),
                       QStringLiteral("select ASSETFISTYPEID from GETFAFISCAL_ID"), {QStringLiteral("FIX_ASET_FISCAL")},
                       -1, false}),
      FMode(mode), FMethods(std::make_unique<TMemTable>())
{
    SetIsQuickSetup(mode == 2);
    FMethods->SetName(QStringLiteral("tblDeprMethod"));
    FMethods->AddField(QStringLiteral("DeprMethod"), TFieldType::ftInteger);
    FMethods->AddField(QStringLiteral("MethodName"), TFieldType::ftString, 100);
    // Only quick setup has the mirror. It knows nothing of this class: its deletes and its
    // finished posts come back through these two callbacks.
    if (mode == 2) {
        FMirror = std::make_unique<TdmFiscalFADummy>(nullptr);
        FMirror->OnDeleteDummy = [this](QObject*) { DeleteType(); };
        FMirror->OnRefreshDummy = [this](QObject*) { RefreshIfPending(); };
    }
}

TdmFisFAType::~TdmFisFAType()
{
    // The mirror goes first, as it holds a pointer to this module's dataset and callbacks into
    // this object.
    FMirror.reset();
    FMethods->Close();
}

void TdmFisFAType::DefineFields()
{
    TIBDataSet* ds = DataSet();
    ds->AddField<TIntegerField>(QStringLiteral("ASSETFISTYPE"))->SetRequired(true);
    TField* desc = ds->AddField<TStringField>(QStringLiteral("FAFISDESC"), 50);
    desc->SetDisplayLabel(STR_FISCAL_FASET_TYPE.Text().trimmed());
    desc->OnValidate = [](TField* f) { CheckRejectedChars(f->ValidatingValue().toString(), STR_DESCRIPTION.Text()); };
    TField* rate = ds->AddField<TBCDField>(QStringLiteral("FISRATE"));
    rate->SetDisplayFormat(QStringLiteral("#,##0.##"));
    rate->SetEditFormat(QStringLiteral("###0.##"));
    TField* life = ds->AddField<TStringField>(QStringLiteral("FISESTLIFE"), 10);
    // Empty text passes here, because whether a life is needed depends on the method and is
    // decided in CheckBeforePost. Text that is no number, or a negative one, is refused at once.
    life->OnValidate = [](TField* f) {
        const QString text = f->ValidatingValue().toString().trimmed();
        Currency c;
        if (!text.isEmpty() && (!Currency::TryFromString(text, c) || c < Currency()))
            throw Exception(Format(MSG_ERROR_INVALID.Text(), {STR_FISCAL_ESTLIFE.Text()}));
    };
    // Clearing the life leaves the rate alone until a new life is typed.
    life->OnChange = [this](TField* f) {
        if (!f->AsString().trimmed().isEmpty())
            RecalcRate();
    };
    TField* method = ds->AddField<TIntegerField>(QStringLiteral("DEPRMETHOD"));
    method->OnChange = [this](TField* f) {
        if (f->IsNull())
            FMethodIndex = -1;
        else if (FMode != 1) {
            // The index is the position in the list of fiscal methods, not the stored code.
            // RecalcRate works from it, so it is set before the call below.
            switch (f->AsInteger()) {
            case NonDepreciable: FMethodIndex = 0; break;
            case StraightLine: FMethodIndex = 1; break;
            case Declining: FMethodIndex = 2; break;
            default: FMethodIndex = -1; break;
            }
        }
        RecalcRate();
    };
    ds->AddField(QStringLiteral("DEPRMETDESC"), TFieldType::ftString, 30, TFieldKind::fkCalculated);
    ds->OnCalcFields = [](TDataSet* d) {
        TField* m = d->FieldByName(QStringLiteral("DEPRMETHOD"));
        const int code = m->IsNull() ? -1 : m->AsInteger();
        d->FieldByName(QStringLiteral("DEPRMETDESC"))
            ->SetAsString(code == SumOfYearDigit ? QString() : MethodText(code));
    };
    SetWriteStatements({QStringLiteral("ASSETFISTYPE"), QStringLiteral("FAFISDESC"), QStringLiteral("FISRATE"),
                        QStringLiteral("FISESTLIFE"), QStringLiteral("DEPRMETHOD")},
                       {QStringLiteral("ASSETFISTYPE"), QStringLiteral("FAFISDESC"), QStringLiteral("FISRATE"),
                        QStringLiteral("FISESTLIFE"), QStringLiteral("DEPRMETHOD")});
}

void TdmFisFAType::BuildListSelect(QStringList& select)
{
    select[0] = FDefinition.SelectLine;
    select[1] = FDefinition.OrderLine;
}

bool TdmFisFAType::InsertOnOpen() const
{
    // a number that is not there opens a new fiscal type
    return FMode == 0 && DataSet()->IsEmpty();
}

void TdmFisFAType::OpenData()
{
    if (!RunIBEvent)
        SetIgnoreEvent(true);
    // The choice list of methods is filled for the single-record mode only, in the order that
    // FMethodIndex counts.
    if (FMode == 0) {
        FMethods->Close();
        FMethods->Open();
        for (int code : {NonDepreciable, StraightLine, Declining}) {
            FMethods->Append();
            FMethods->FieldByName(QStringLiteral("DeprMethod"))->SetAsInteger(code);
            FMethods->FieldByName(QStringLiteral("MethodName"))->SetAsString(MethodText(code));
            FMethods->Post();
        }
    }
    TMasterRecordDM::OpenData();
    // The method index must follow the opened row before anything recalculates a rate, and the
    // mirror can only copy rows once the dataset is open.
    AfterOpenWork();
    if (FMirror) {
        FMirror->Bind(DataSet());
        if (OnEnabledDummyFisFA)
            OnEnabledDummyFisFA(this, true);
    }
}

void TdmFisFAType::AfterOpenWork()
{
    TField* m = DataSet()->FieldByName(QStringLiteral("DEPRMETHOD"));
    if (!m->IsNull()) {
        switch (m->AsInteger()) {
        case NonDepreciable: FMethodIndex = 0; break;
        case StraightLine: FMethodIndex = 1; break;
        case Declining: FMethodIndex = 2; break;
        default: break;
        }
    }
    // The callback gets the position in the method list, so the form can select the entry
    // directly.
    if (OnSetDepMethod)
        OnSetDepMethod(this, FMethodIndex);
}

void TdmFisFAType::RecalcRate()
{
    TIBDataSet* ds = DataSet();
    // Outside edit and insert the fields cannot be written, so a change made while browsing or
    // loading is ignored. The flag stops the method from entering itself again.
    if (FRecalculating || (ds->State() != TDataSetState::dsEdit && ds->State() != TDataSetState::dsInsert))
        return;
    FRecalculating = true;
    const Currency life = FisLifeOf(ds->FieldByName(QStringLiteral("FISESTLIFE"))->AsString());
    TField* rate = ds->FieldByName(QStringLiteral("FISRATE"));
    // A zero life or a non-depreciable method gives rate zero. Index 1 with a life of 5 gives 100
    // / 5 = 20 and index 2 gives 200 / 5 = 40; index -1 leaves the rate as it was.
    if (life == Currency())
        rate->SetAsCurrency(Currency());
    else if (FMethodIndex == 0)
        rate->SetAsCurrency(Currency());
    else if (FMethodIndex == 1)
        rate->SetAsCurrency(FiscalRate(StraightLine, life));
    else if (FMethodIndex == 2)
        rate->SetAsCurrency(FiscalRate(Declining, life));
    FRecalculating = false;
}

bool TdmFisFAType::IsFisTypeUsed(int fisType)
{
    return SelectInt(QStringLiteral("Select count(AFISTYPEID) from FASETTYP Where AFISTYPEID = %1 ").arg(fisType)) > 0;
}

void TdmFisFAType::CheckSaveRight() const
{
    if (GetUserPrivilage() && GetUserPrivilage()->UserLevel != UnknownUserLevel && !GetUserPrivilage()->FAE &&
        !GetUserPrivilage()->FAC)
        throw Exception(MSG_CANNOT_EDIT.Text());
}

void TdmFisFAType::BeforeEditWork()
{
    if (GetUserPrivilage() && GetUserPrivilage()->UserLevel != UnknownUserLevel && !GetUserPrivilage()->FAE)
        throw Exception(MSG_CANNOT_EDIT.Text());
}

void TdmFisFAType::SetNewRecordDefaults()
{
    // A new record starts at zero rather than null, so the rate already has a value before a
    // method is chosen.
    Field(QStringLiteral("FISRATE"))->SetAsCurrency(Currency());
}

void TdmFisFAType::CheckBeforePost()
{
    TField* desc = Field(QStringLiteral("FAFISDESC"));
    desc->SetAsString(desc->AsString().trimmed());
    if (desc->AsString().isEmpty())
        RaiseFATypeRequired(OnFocusFisType, this, STR_FISCAL_FASET_TYPE.Text());
    TField* method = Field(QStringLiteral("DEPRMETHOD"));
    if (method->IsNull())
        RaiseFATypeRequired(OnFocusDepMethod, this, STR_FISCAL_DEPMETHOD.Text());
    TField* life = Field(QStringLiteral("FISESTLIFE"));
    const int code = method->AsInteger();
    // Only a non-depreciable type may leave the life empty. It is stored as "0", and setting it
    // fires OnChange, which brings the rate to zero before the null check below.
    if (life->AsString().trimmed().isEmpty()) {
        if (code != NonDepreciable)
            RaiseFATypeRequired(OnFocusEstLife, this, STR_FISCAL_ESTLIFE.Text());
        life->SetAsString(QStringLiteral("0"));
    }
    if (Field(QStringLiteral("FISRATE"))->IsNull())
        RaiseFATypeRequired(OnFocusRate, this, STR_FISCAL_DEPRATE.Text());
    const Currency years = FisLifeOf(life->AsString());
    const auto focusLife = [this] {
        if (OnFocusEstLife)
            OnFocusEstLife(this);
    };
    if (years != Currency() && code == NonDepreciable) {
        focusLife();
        throw Exception(Format(MSG_ERROR_MUST_SPECIFIC.Text(), {STR_ESTIMATEDLIFE.Text(), STR_ZERO.Text()}));
    }
    // The least life keeps the rate at 100 percent or below: straight line over 1 year gives 100 /
    // 1 = 100, while half a year would give 200. Zero, which unreadable text also becomes, fails
    // here too.
    if (years < Currency(1) && code == StraightLine) {
        focusLife();
        throw Exception(Format(STR_SAMEORGREATER.Text(), {STR_ESTIMATEDLIFE.Text(), QStringLiteral("1")}));
    }
    // Declining doubles the rate, so the limit is 2 years: 200 / 2 = 100, whereas 1 year would
    // give 200.
    if (years < Currency(2) && code == Declining) {
        focusLife();
        throw Exception(Format(STR_SAMEORGREATER.Text(), {STR_ESTIMATEDLIFE.Text(), QStringLiteral("2")}));
    }
    // the rate is never typed: it is what the method and the life give
    FRecalculating = false;
    // The flag is cleared just before because RecalcRate returns at once while it is set.
    RecalcRate();
    // The life is stored again in one uniform form, rounded to four decimals, whatever way it was
    // typed.
    life->SetAsString(FisLifeText(years));
}

// Deleting needs the delete right alone, and it is checked before the clerk is asked.
void TdmFisFAType::CheckDeleteRight() const
{
    if (GetUserPrivilage() && GetUserPrivilage()->UserLevel != UnknownUserLevel && !GetUserPrivilage()->FAD)
        throw Exception(MSG_NOTALLOW_DELETE.Text());
}

void TdmFisFAType::CheckBeforeDelete()
{
    // A fiscal type that a row of FASETTYP still points to cannot be deleted.
    if (IsFisTypeUsed(CurrentKey()))
        throw Exception(Format(MSG_CANNOT_DELETE.Text(), {STR_FISCAL_FASET_TYPE.Text() + Name()}));
}

QString TdmFisFAType::ConfirmDelText() const
{
    return STR_FISCAL_FASET_TYPE.Text() + QLatin1Char('\'') + Name() + QLatin1Char('\'');
}

QString TdmFisFAType::DuplicateMessage() const
{
    return Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {STR_FISCAL_FASET_TYPE.Text().trimmed()});
}

bool TdmFisFAType::RefreshOnEvent(const QString& eventName) const
{
    return FMode != 0 && eventName.compare(QLatin1String("FIX_ASET_FISCAL"), Qt::CaseInsensitive) == 0 &&
           WorkTransaction()->InTransaction();
}

void TdmFisFAType::EventRefresh()
{
    RefreshTypes();
}

void TdmFisFAType::RefreshTypes()
{
    // A refresh would disturb the row being edited, so it is only noted in FPending and done later
    // by RefreshIfPending.
    if (Editing()) {
        FPending = true;
        return;
    }
    RefreshKeepPosition();
    if (!FMirror)
        return;
    // The real dataset may be idle while the mirror is still in edit. Rebinding would throw away
    // what is typed there, so this part waits as well.
    TMemTable* m = FMirror->tblFiscalFADummy();
    if (m->State() == TDataSetState::dsEdit || m->State() == TDataSetState::dsInsert) {
        FPending = true;
        return;
    }
    if (OnEnabledDummyFisFA)
        OnEnabledDummyFisFA(this, false);
    // Bind fills the mirror anew, so the position is kept as a row number. If row 5 of 5 was
    // current and one row is gone, min(5, 4) puts the cursor on row 4.
    const int row = m->Active() ? m->RecNo() : 0;
    try {
        FMirror->Bind(DataSet());
        if (row > 0 && !m->IsEmpty())
            m->SetRecNo(std::min(row, m->RecordCount()));
    } catch (...) {
        // The callback that was given false must also get true when rebinding fails, or the
        // mirror's controls would stay switched off.
        if (OnEnabledDummyFisFA)
            OnEnabledDummyFisFA(this, true);
        throw;
    }
    if (OnEnabledDummyFisFA)
        OnEnabledDummyFisFA(this, true);
}

void TdmFisFAType::RefreshIfPending()
{
    if (FPending) {
        // Cleared before the call, since RefreshTypes may find an edit running and set it again.
        FPending = false;
        RefreshTypes();
    }
}

// ---- the quick setup's mirror of the fiscal types

namespace {
// The tags tell WriteThrough which field has changed. They start at 1, so a field left at 0 ends
// in its assertion.
enum TFiscalMirrorTag { fmType = 1, fmDesc, fmRate, fmMethod, fmMethodDesc, fmLife };
}

TdmFiscalFADummy::TdmFiscalFADummy(QObject* owner) : TAnchestorDataModule(owner), FDummy(std::make_unique<TMemTable>())
{
    DataModuleCreate(this);
    FDummy->SetName(QStringLiteral("tblFiscalFADummy"));
    const auto add = [this](const char* name, TFieldType type, int size, int tag, const QString& label) {
        TField* f = FDummy->AddField(QLatin1String(name), type, size);
        f->SetTag(tag);
        if (!label.isEmpty())
            f->SetDisplayLabel(label);
        // Each mirror field reports its changes to WriteThrough, including those that code makes;
        // FLoading is what keeps loading and copying back from reaching the real row.
        f->OnChange = [this](TField* changed) { WriteThrough(changed); };
        return f;
    };
    add("ASSETFISTYPE", TFieldType::ftSmallint, 0, fmType, QString());
    add("FAFISDESC", TFieldType::ftString, 50, fmDesc, QStringLiteral("Fiscal Type Name"));
    TField* rate = add("FISRATE", TFieldType::ftBCD, 0, fmRate, QString());
    rate->SetDisplayFormat(QStringLiteral("#,##0.##"));
    add("DEPRMETHOD", TFieldType::ftInteger, 0, fmMethod, QStringLiteral("Method"));
    add("DEPRMETDESC", TFieldType::ftString, 30, fmMethodDesc, QString());
    // The life is a number here but text in the real dataset, so Load and WriteThrough convert it
    // in each direction.
    TField* life = add("FISESTLIFE", TFieldType::ftBCD, 0, fmLife, QStringLiteral("Useful Life(years)"));
    life->SetDisplayFormat(QStringLiteral("#,##0.##"));
    life->SetEditFormat(QStringLiteral("###0.##"));
    FDummy->BeforeInsert = [this](TDataSet*) {
        if (!FLoading)
            Locate();
    };
    FDummy->OnNewRecord = [this](TDataSet*) {
        if (FLoading || !FReal)
            return;
        // The real row is appended first so that its key can be copied into the mirror. FLoading
        // is set around the copy, as these values come from the real row and must not be written
        // back to it.
        FReal->Append();
        FLoading = true;
        FDummy->FieldByName(QStringLiteral("ASSETFISTYPE"))->SetValue(FReal->FieldByName(QStringLiteral("ASSETFISTYPE"))->Value());
        FDummy->FieldByName(QStringLiteral("FISRATE"))->SetAsCurrency(Currency());
        FLoading = false;
    };
    FDummy->BeforeEdit = [this](TDataSet*) {
        if (FLoading || !FReal)
            return;
        // Locate works only while the real dataset is browsing, so it has to come before Edit.
        // Otherwise the changes would go to whichever real row was current.
        Locate();
        if (FReal->State() == TDataSetState::dsBrowse)
            FReal->Edit();
    };
    FDummy->BeforePost = [this](TDataSet*) {
        if (FLoading || !FReal)
            return;
        if (FReal->State() == TDataSetState::dsBrowse)
            return;
        // The real row is posted first, so an error in its checks is raised before the mirror
        // posts. The rate is read back because the real row's may have been recalculated
        // meanwhile.
        FReal->Post();
        FLoading = true;
        FDummy->FieldByName(QStringLiteral("FISRATE"))->SetValue(FReal->FieldByName(QStringLiteral("FISRATE"))->Value());
        FLoading = false;
    };
    FDummy->AfterPost = [this](TDataSet*) {
        // Both rows are posted by now, so a refresh held back during the edit can run.
        if (!FLoading && OnRefreshDummy)
            OnRefreshDummy(this);
    };
    FDummy->BeforeCancel = [this](TDataSet*) {
        if (!FLoading && FReal && FReal->State() != TDataSetState::dsBrowse)
            FReal->Cancel();
    };
    FDummy->BeforeDelete = [this](TDataSet*) {
        if (FLoading || !FReal)
            return;
        // The delete callback acts on the current real row, so that row must first be the one
        // shown in the mirror.
        Locate();
        if (OnDeleteDummy)
            OnDeleteDummy(this);
    };
    // the real row went with the delete above, or the reopen after it: the mirror follows
    FDummy->AfterDelete = [this](TDataSet*) {
        if (!FLoading && FReal)
            Load();
    };
}

TdmFiscalFADummy::~TdmFiscalFADummy()
{
    // Keeps the handlers from touching the real dataset while the table closes.
    FLoading = true;
    FDummy->Close();
}

void TdmFiscalFADummy::Bind(TIBDataSet* real)
{
    FReal = real;
    // Closing and opening are shielded by the flag; Load then sets it again for the copying
    // itself.
    FLoading = true;
    FDummy->Close();
    FDummy->Open();
    FLoading = false;
    Load();
}

void TdmFiscalFADummy::Load()
{
    FLoading = true;
    try {
        FDummy->Close();
        FDummy->Open();
        if (FReal && FReal->Active()) {
            // The copy walks the real dataset from end to end, so its position is remembered and
            // restored if the bookmark still holds.
            const TBookmark at = FReal->Bookmark();
            for (FReal->First(); !FReal->Eof(); FReal->Next()) {
                FDummy->Append();
                for (const char* name : {"ASSETFISTYPE", "FAFISDESC", "FISRATE", "DEPRMETHOD"})
                    FDummy->FieldByName(QLatin1String(name))->SetValue(FReal->FieldByName(QLatin1String(name))->Value());
                TField* m = FReal->FieldByName(QStringLiteral("DEPRMETHOD"));
                FDummy->FieldByName(QStringLiteral("DEPRMETDESC"))->SetAsString(m->IsNull() ? QString() : MethodText(m->AsInteger()));
                FDummy->FieldByName(QStringLiteral("FISESTLIFE"))
                    ->SetAsCurrency(FisLifeOf(FReal->FieldByName(QStringLiteral("FISESTLIFE"))->AsString()));
                FDummy->Post();
            }
            if (FReal->BookmarkValid(at))
                FReal->GotoBookmark(at);
            FDummy->First();
        }
    } catch (...) {
        // Without this reset an error would leave the flag set, and later changes in the mirror
        // would no longer reach the real rows.
        FLoading = false;
        throw;
    }
    FLoading = false;
}

void TdmFiscalFADummy::Locate()
{
    // Does nothing while the real row is in edit or insert, because moving the cursor would end
    // that edit.
    if (!FReal || FReal->State() != TDataSetState::dsBrowse || FDummy->IsEmpty())
        return;
    TField* key = FDummy->FieldByName(QStringLiteral("ASSETFISTYPE"));
    if (!key->IsNull())
        FReal->Locate(QStringLiteral("ASSETFISTYPE"), Variant(key->AsInteger()));
}

void TdmFiscalFADummy::RecalcRate()
{
    TField* method = FDummy->FieldByName(QStringLiteral("DEPRMETHOD"));
    const Currency life = FDummy->FieldByName(QStringLiteral("FISESTLIFE"))->AsCurrency();
    // Setting the mirror's rate fires WriteThrough once more, this time with fmRate, and so
    // carries it to the real row. A null method counts as -1 and gives zero; straight line over 4
    // years gives 25.
    FDummy->FieldByName(QStringLiteral("FISRATE"))->SetAsCurrency(FiscalRate(method->IsNull() ? -1 : method->AsInteger(), life));
}

void TdmFiscalFADummy::WriteThrough(TField* field)
{
    if (FLoading || !FReal || (FDummy->State() != TDataSetState::dsEdit && FDummy->State() != TDataSetState::dsInsert))
        return;
    // A first change can arrive while the real row is still browsing, so it is put into edit here.
    if (FReal->State() == TDataSetState::dsBrowse)
        FReal->Edit();
    switch (field->Tag()) {
    case fmType: FReal->FieldByName(QStringLiteral("ASSETFISTYPE"))->SetValue(field->Value()); break;
    case fmDesc: FReal->FieldByName(QStringLiteral("FAFISDESC"))->SetValue(field->Value()); break;
    case fmRate: FReal->FieldByName(QStringLiteral("FISRATE"))->SetValue(field->Value()); break;
    case fmMethod:
        FReal->FieldByName(QStringLiteral("DEPRMETHOD"))->SetValue(field->Value());
        RecalcRate();
        break;
    case fmMethodDesc: {
        // A chosen method name is not stored itself. It is turned into its code and set on
        // DEPRMETHOD, whose own change then writes the real row and the rate; an unknown name
        // clears the method.
        const int code = MethodCode(field->AsString());
        TField* m = FDummy->FieldByName(QStringLiteral("DEPRMETHOD"));
        if (code < 0)
            m->Clear();
        else
            m->SetAsInteger(code);
        break;
    }
    case fmLife:
        // An empty life stays empty text rather than becoming "0", so the required check on the
        // real row can still see it.
        FReal->FieldByName(QStringLiteral("FISESTLIFE"))
            ->SetAsString(field->IsNull() ? QString() : FisLifeText(field->AsCurrency()));
        RecalcRate();
        break;
    default: throw EAssertionFailed(QStringLiteral("Assertion failure"));
    }
}
