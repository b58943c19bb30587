#include "assets/FixedAssetDM.h"

#include "assets/FixAssetTypeDM.h"
#include "assets/FixedAssetText.h"
#include "core/ActivityNumber.h"
#include "core/CompanyData.h"
#include "core/ProjectResourceString.h"
#include "core/UserPrivilage.h"
#include "core/UtilityCurrency.h"
#include "core/UtilityDefAccount.h"
#include "core/UtilityEvents.h"
#include "core/PostAudit.h"
#include "core/DocumentStatements.h"
#include "core/UtilityPeriod.h"
#include "core/UtilityQuery.h"
#include "core/UtilityText.h"
#include "data/IBCustomDataSet.h"
#include "data/MemTable.h"
#include "fb/IBDatabase.h"
#include "fb/IBError.h"
#include "fb/IBEvents.h"
#include "fb/IBSQL.h"
#include "fb/IBSavepoint.h"
#include "posting/GLAccntUpdateUnit.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

using namespace ProjectResourceString;
using namespace FixedAssetMethods;

namespace FixedAssetText {
constinit TResString PURCHASE_DATE{"FA_PURCHASE_DATE", "Purchase Date"};
constinit TResString BOOK_VALUE{"FA_BOOK_VALUE", "Book Value"};
constinit TResString DISPOSED{"FA_DISPOSED", "Disposed"};
constinit TResString ASSET_CODE{"FA_ASSET_CODE", "Asset Code"};

// The message tables translate these texts.
const TResStringGroup FixedAssetTexts{&PURCHASE_DATE, &BOOK_VALUE, &DISPOSED, &ASSET_CODE};
} // namespace FixedAssetText

namespace {

struct TFixAssetColumn {
    const char* name;
    TFieldType type;
    int size;
};

// The columns of FIXASSET as the statements write them.
const TFixAssetColumn FixAssetColumns[] = {
    {"ASSETID", TFieldType::ftInteger, 0},       {"ASSETCODE", TFieldType::ftString, 30},
    {"ASSETNAME", TFieldType::ftString, 240},    {"DEPTID", TFieldType::ftInteger, 0},
    {"PURCHASEDATE", TFieldType::ftDate, 0},     {"DEPMETHOD", TFieldType::ftInteger, 0},
    {"DEPRECIATIONRATE", TFieldType::ftBCD, 0},  {"ASSETCOST", TFieldType::ftBCD, 0},
    {"RESIDU", TFieldType::ftBCD, 0},            {"NOTES", TFieldType::ftString, 240},
    {"USAGEDATE", TFieldType::ftDate, 0},        {"ASSETACC", TFieldType::ftString, 30},
    {"ACMDEPRACC", TFieldType::ftString, 30},    {"DEPREXPACC", TFieldType::ftString, 30},
    {"ASSETTYPE", TFieldType::ftInteger, 0},     {"ASSETFISTYPE", TFieldType::ftInteger, 0},
    {"FISASSET", TFieldType::ftSmallint, 0},     {"DISPOSED", TFieldType::ftSmallint, 0},
    {"LASTJOURNALDATE", TFieldType::ftDate, 0},  {"ACQUISITIONHISTID", TFieldType::ftInteger, 0},
    {"DISPOSEDHISTID", TFieldType::ftInteger, 0}, {"ESTIMATEDLIFE", TFieldType::ftInteger, 0},
    {"INTANGIBLE", TFieldType::ftSmallint, 0},   {"CORRECTIONPERCENTAGE", TFieldType::ftBCD, 0},
    {"RECONCILED", TFieldType::ftSmallint, 0},   {"QUANTITY", TFieldType::ftBCD, 0},
    {"LOCKED_BY", TFieldType::ftString, 30},     {"LOCKED_TIME", TFieldType::ftDate, 0},
    {"PERSONID", TFieldType::ftInteger, 0},      {"RECONCILEID", TFieldType::ftInteger, 0},
    {"WITHFIRSTYEAR", TFieldType::ftSmallint, 0},
};

const QString FixAssetSplit = QStringLiteral(" Split");

QString QuotedCaption(const QString& text, int size)
{
    return text.left(size).replace(QLatin1Char('\''), QStringLiteral("''"));
}

// The first row of a quick-setup account list: the choice of a new account.
QString NewAccountRow(int size)
{
    return QStringLiteral("select cast('%1' as varchar(%2)) GLAccount, cast('%3' as varchar(60)) AccountName from ABS(1) UNION ")
        .arg(QuotedCaption(Str_CreateGLAcc.Text(), size))
        .arg(size)
        .arg(QuotedCaption(STR_NEWGLACCOUNT.Text(), 60));
}

bool IsEditState(const TDataSet* d)
{
    return d->State() == TDataSetState::dsEdit || d->State() == TDataSetState::dsInsert;
}

} // namespace

TdmFixedAsset::TdmFixedAsset(QObject* owner, TIBDatabase* database, TIBTransaction* transaction, int userID, int assetID,
                             int mode)
    : TEnteredDocumentSession<TFixedAssetSavedState>(owner, userID, transaction, database), FAssetID(assetID), FMode(mode),
      FAsset(std::make_unique<TIBDataSet>()), FLines(std::make_unique<TIBDataSet>()),
      FDepartment(std::make_unique<TIBQuery>()), FTypes(std::make_unique<TIBQuery>()),
      FAssetAccounts(std::make_unique<TIBQuery>()), FAccDep(std::make_unique<TIBQuery>()),
      FDepExp(std::make_unique<TIBQuery>()), FExpenditure(std::make_unique<TIBQuery>()),
      FMisc(std::make_unique<TIBSQL>()), FEvents(new TIBEvents(this)),
      FNumbering(std::make_unique<TActivityNumber_FixedAsset>()), FAudit(std::make_unique<TPostAudit_FixedAsset>()),
      FMethods(std::make_unique<TMemTable>())
{
    FMethods->SetName(QStringLiteral("tblDeprMethod"));
    FMethods->AddField(QStringLiteral("DeprMethod"), TFieldType::ftInteger);
    FMethods->AddField(QStringLiteral("MethodName"), TFieldType::ftString, 100);
    DataModuleCreate(this);
    FAsset->SetName(QStringLiteral("tblFixAsset"));
    FLines->SetName(QStringLiteral("tblFAsetDet"));
    DefineFields();
    DefineLines();
    BuildLookups();
    FEvents->OnEventAlert = [this](TIBEvents*, const QString& name, int, bool&) { HandleEvent(name); };
    AskBeforeRenumbering(*FNumbering, OnConfirmNumberChange);
    if (FMode == 2)
        FMirror = std::make_unique<TdmFADummy>(this);
}

TdmFixedAsset::~TdmFixedAsset()
{
    FMirror.reset();
    if (FEvents->Registered())
        FEvents->UnRegisterEvents();
    FLines->Close();
    FAsset->Close();
    for (TIBQuery* q : {FDepartment.get(), FTypes.get(), FAssetAccounts.get(), FAccDep.get(), FDepExp.get(), FExpenditure.get()})
        q->Close();
    FMisc->Close();
}

TActivityNumber& TdmFixedAsset::Numbering() { return *FNumbering; }

TField* TdmFixedAsset::F(const char* name) const
{
    return FAsset->FieldByName(QLatin1String(name));
}

QString TdmFixedAsset::FieldText(const char* name) const
{
    return F(name)->AsString().trimmed();
}

bool TdmFixedAsset::AssetEditing() const
{
    return IsEditState(FAsset.get());
}

void TdmFixedAsset::Refuse(const TDMNotifyEvent& focus, const QString& message)
{
    if (focus)
        focus(this);
    throw Exception(message);
}

int TdmFixedAsset::NewID(const QString& sql)
{
    return SelectInteger(*FMisc, sql);
}

// ---- fields

void TdmFixedAsset::DefineFields()
{
    for (const TFixAssetColumn& c : FixAssetColumns)
        FAsset->AddField(QLatin1String(c.name), c.type, c.size);
    FAsset->AddField(QStringLiteral("FATYPEDESC"), TFieldType::ftString, 30);
    FAsset->AddField(QStringLiteral("DEPTNO"), TFieldType::ftString, 30);
    FAsset->AddField(QStringLiteral("DEPTNAME"), TFieldType::ftString, 60);
    FAsset->AddField(QStringLiteral("NAME"), TFieldType::ftString, 60);
    FAsset->AddField(QStringLiteral("DepMethodDesc"), TFieldType::ftString, 25, TFieldKind::fkCalculated);
    for (const char* money : {"ASSETCOST", "RESIDU"}) {
        F(money)->SetDisplayFormat(QStringLiteral("#,##0.##"));
        F(money)->SetEditFormat(QStringLiteral("###0.####"));
    }
    FAsset->OnCalcFields = [](TDataSet* d) {
        TField* m = d->FieldByName(QStringLiteral("DEPMETHOD"));
        d->FieldByName(QStringLiteral("DepMethodDesc"))->SetAsString(m->IsNull() ? QString() : MethodText(m->AsInteger()));
    };
    FAsset->SelectSQL() = QStringList{
        QStringLiteral("select a.*, t.FATYPEDESC, d.DeptNo, d.DeptName, p.Name"),
        QStringLiteral("from FIXASSET A left outer join FASETTYP t on A.ASSETTYPE = t.ASSETTYPE left outer join PersonData p on "
                       "A.PersonID = p.ID left outer join Department d on a.DeptID = d.DeptID "),
        QStringLiteral("where 2=2"), QStringLiteral("and 1=1"), QStringLiteral("Order by ASSETCODE")};
    QStringList insertCols, params, sets;
    for (const TFixAssetColumn& c : FixAssetColumns) {
        const QString n = QLatin1String(c.name);
        sets << n + QStringLiteral(" = :") + n;
        if (n == QLatin1String("RECONCILEID"))
            continue;
        insertCols << n;
        params << QLatin1Char(':') + n;
    }
    FAsset->SetInsertSQL(QStringLiteral("insert into FIXASSET (%1) values (%2)")
                             .arg(insertCols.join(QStringLiteral(", ")), params.join(QStringLiteral(", "))));
    FAsset->SetModifySQL(QStringLiteral("update FIXASSET set %1 where ASSETID = :OLD_ASSETID").arg(sets.join(QStringLiteral(", "))));
    FAsset->SetDeleteSQL(QStringLiteral("delete from FIXASSET where ASSETID = :OLD_ASSETID"));
    FAsset->SetRefreshSQL(QStringLiteral("select a.*, t.FATYPEDESC, d.DeptNo, d.DeptName, p.Name from FIXASSET A left outer "
                                         "join FASETTYP t on A.ASSETTYPE = t.ASSETTYPE left outer join PersonData p on "
                                         "A.PersonID = p.ID left outer join Department d on a.DeptID = d.DeptID where "
                                         "a.ASSETID = :ASSETID"));

    F("ASSETCODE")->OnValidate = [](TField* f) { CheckRejectedChars(f->ValidatingValue().toString(), Str_Number.Text()); };
    F("ASSETNAME")->OnValidate = [](TField* f) {
        CheckRejectedChars(f->ValidatingValue().toString(), STR_DESCRIPTION.Text());
    };
    F("ESTIMATEDLIFE")->OnValidate = [this](TField* f) {
        const Variant v = f->ValidatingValue();
        if (!VarIsNullOrEmpty(v) && v.toInt() < 0)
            Refuse(OnFocusActiveComp, Format(MSG_ERROR_INVALID.Text(), {STR_ESTIMATEDLIFE.Text()}));
        if (!VarIsNullOrEmpty(v) && v.toInt() > MaxLifeMonths)
            Refuse(OnFocusActiveComp, Format(FixedAssetText::LIFE_TOO_LONG.Text(),
                                             {STR_ESTIMATEDLIFE.Text(), QString::number(MaxLifeMonths / 12)}));
    };
    F("ESTIMATEDLIFE")->OnChange = [this](TField* f) {
        if (!FAccountingOption || !AssetEditing())
            return;
        if (!f->IsNull() && f->AsInteger() != 0) {
            RecalcRate();
            return;
        }
        TField* m = F("DEPMETHOD");
        if (!m->IsNull() && m->AsInteger() != NonDepreciable)
            Refuse(OnFocusActiveComp, Format(STR_ERREXPDATE2.Text(), {STR_ESTIMATEDLIFE.Text(), STR_ZERO.Text()}));
        RecalcRate();
    };
    F("PURCHASEDATE")->OnValidate = [this](TField* f) {
        const Variant v = f->ValidatingValue();
        if (VarIsNullOrEmpty(v))
            return;
        if (!FNewAsset && IsChangedAfterAcquisition())
            Refuse(OnFocusAcqDate, Format(MSG_CANNOT_CHANGE.Text(), {STR_ACQ_DATE.Text()}));
        TField* usage = F("USAGEDATE");
        if (!usage->IsNull() && usage->AsDateTime().Value() < Variant(v).value<TDateTime>().Value())
            Refuse(OnFocusAcqDate, Format(MSG_ERROR_UPDATEDATA_4.Text(), {STR_ACQ_DATE.Text(), STR_USAGE_DATE.Text()}));
    };
    F("PURCHASEDATE")->OnChange = [this](TField* f) {
        if (f->IsNull() || FNewAsset)
            return;
        FChangeDate = f->AsDateTime();
        FLoadedPurchaseDate = f->AsDateTime();
    };
    F("USAGEDATE")->OnValidate = [this](TField* f) {
        const Variant v = f->ValidatingValue();
        if (VarIsNullOrEmpty(v))
            return;
        if (!FNewAsset && IsChangedAfterAcquisition())
            Refuse(OnFocusUsageDate, Format(MSG_CANNOT_CHANGE.Text(), {STR_USAGE_DATE.Text()}));
        TField* purchase = F("PURCHASEDATE");
        if (!purchase->IsNull() && Variant(v).value<TDateTime>().Value() < purchase->AsDateTime().Value())
            Refuse(OnFocusUsageDate, Format(MSG_ERROR_UPDATEDATA_6.Text(), {STR_USAGE_DATE.Text(), STR_ACQ_DATE.Text()}));
    };
    F("QUANTITY")->OnValidate = [](TField* f) {
        const Variant v = f->ValidatingValue();
        if (VarIsNullOrEmpty(v) || v.value<Currency>() <= Currency())
            throw Exception(Format(MSG_MUST_BIGGER_THAN_ZERO.Text(), {STR_QUANTITY.Text()}));
    };
    F("RESIDU")->OnValidate = [this](TField* f) {
        const Variant v = f->ValidatingValue();
        if (VarIsNullOrEmpty(v))
            return;
        const Currency residu = v.value<Currency>();
        if (residu < Currency())
            Refuse(OnFocusSalvageValue, Format(MSG_ERROR_INVALID.Text(), {STR_SALVAGE.Text()}));
        if (residu > Currency() && F("ESTIMATEDLIFE")->AsInteger() == 0)
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_3.Text(), {STR_SALVAGE.Text()}));
        if (residu > F("ASSETCOST")->AsCurrency() - FAccumulated)
            throw Exception(Format(MSG_ERROR_UPDATEDATA_3.Text(), {STR_SALVAGE.Text(), FixedAssetText::BOOK_VALUE.Text()}));
    };
    F("DEPMETHOD")->OnChange = [this](TField* f) {
        if (!AssetEditing())
            return;
        const int method = f->IsNull() ? -1 : f->AsInteger();
        if (OnVisibleAcm_n_DeprAcc)
            OnVisibleAcm_n_DeprAcc(this, method > NonDepreciable);
        if (method == NonDepreciable) {
            F("INTANGIBLE")->SetAsInteger(0);
            F("DEPREXPACC")->Clear();
        } else if (OnVisibleAcmAcc) {
            OnVisibleAcmAcc(this, F("INTANGIBLE")->AsInteger() != 1);
        }
        if (!FNewAsset && !F("LASTJOURNALDATE")->IsNull() && OnVisibleLastJournalDate)
            OnVisibleLastJournalDate(this, method != NonDepreciable);
        RecalcRate();
    };
    F("ASSETTYPE")->OnChange = [this](TField* f) {
        if (!AssetEditing())
            return;
        const QString fiscal = f->IsNull() ? QString()
                                           : SelectText(*FMisc, QStringLiteral("select AFISTYPEID from FASETTYP where ASSETTYPE = ?"),
                                                        {f->AsInteger()});
        if (fiscal.isEmpty())
            F("ASSETFISTYPE")->Clear();
        else
            F("ASSETFISTYPE")->SetAsInteger(fiscal.toInt());
        if (OnEnabledFiscalAsset)
            OnEnabledFiscalAsset(this, !fiscal.isEmpty());
    };
    F("INTANGIBLE")->OnChange = [this](TField* f) {
        if (!AssetEditing())
            return;
        if (f->AsInteger() == 1)
            F("ACMDEPRACC")->SetValue(F("ASSETACC")->Value());
        else
            F("ACMDEPRACC")->Clear();
    };
    F("ASSETACC")->OnChange = [this](TField* f) {
        if (AssetEditing() && F("INTANGIBLE")->AsInteger() == 1)
            F("ACMDEPRACC")->SetValue(f->Value());
    };
    for (const char* account : {"ASSETACC", "ACMDEPRACC", "DEPREXPACC"})
        F(account)->OnValidate = [this, account](TField* f) {
            const QString value = f->ValidatingValue().toString().trimmed();
            if (value.isEmpty())
                return;
            TPost_FA post;
            post.CheckAccountNotParent(*FMisc, value);
            if (QLatin1String(account) == QLatin1String("ACMDEPRACC") && F("INTANGIBLE")->AsInteger() == 1 &&
                value != FieldText("ASSETACC"))
                throw Exception(Format(MSG_ERROR_MUST_SPECIFIC.Text(), {ACCOUNTNAME_ACCDEP.Text(), STR_EMPTY.Text()}));
        };
    FAsset->BeforeOpen = [this](TDataSet*) { AssetBeforeOpen(); };
    FAsset->AfterOpen = [this](TDataSet*) { AssetAfterOpen(); };
    FAsset->BeforeInsert = [this](TDataSet*) {
        if (GetUserPrivilage() && GetUserPrivilage()->UserLevel != UnknownUserLevel && !GetUserPrivilage()->FAC)
            throw Exception(MSG_CANNOT_INSERT.Text());
        FNewAsset = true;
        FAccountingOption = true;
        DoSetCaptionForm(STR_NEW_F_ASSET.Text());
    };
    FAsset->OnNewRecord = [this](TDataSet*) { AssetNewRecord(); };
    FAsset->BeforeEdit = [this](TDataSet*) { AssetBeforeEdit(); };
    FAsset->BeforePost = [this](TDataSet*) { AssetBeforePost(); };
}

void TdmFixedAsset::DefineLines()
{
    FLines->AddField(QStringLiteral("ASSETID"), TFieldType::ftInteger);
    FLines->AddField(QStringLiteral("SEQ"), TFieldType::ftInteger);
    TField* account = FLines->AddField(QStringLiteral("GLACCOUNT"), TFieldType::ftString, 30);
    account->SetDisplayLabel(STR_ACCNTNO.Text().trimmed());
    TField* amount = FLines->AddField(QStringLiteral("GLAMOUNT"), TFieldType::ftBCD);
    amount->SetDisplayFormat(QStringLiteral("#,##0.##"));
    amount->SetEditFormat(QStringLiteral("###0.##"));
    amount->SetDisplayLabel(STR_AMOUNT.Text());
    FLines->AddField(QStringLiteral("DESCRIPTION"), TFieldType::ftString, 40)->SetDisplayLabel(STR_DESCRIPTION.Text());
    FLines->AddField(QStringLiteral("EXPDATE"), TFieldType::ftDate)->SetDisplayLabel(STR_DATE.Text());
    FLines->AddField(QStringLiteral("EXCASSETID"), TFieldType::ftInteger);
    FLines->AddField(QStringLiteral("REVID"), TFieldType::ftInteger);
    FLines->AddField(QStringLiteral("SUSPENDED"), TFieldType::ftSmallint);
    FLines->SelectSQL() = QStringList{
        QStringLiteral("select f.ASSETID, f.SEQ, f.GLACCOUNT, f.GLAMOUNT, f.DESCRIPTION, f.EXPDATE, f.EXCASSETID, f.RevID,"),
        QStringLiteral("g.suspended"), QStringLiteral("from FASETDET f"),
        QStringLiteral("left outer join GLACCNT g on f.glaccount = g.glaccount"), QStringLiteral("where ASSETID=:ASSETID"),
        QStringLiteral("order by f.SEQ")};
    FLines->SetInsertSQL(QStringLiteral("insert into FASETDET (ASSETID, SEQ, GLACCOUNT, GLAMOUNT, DESCRIPTION, EXPDATE, "
                                        "EXCASSETID, REVID) values (:ASSETID, :SEQ, :GLACCOUNT, :GLAMOUNT, :DESCRIPTION, "
                                        ":EXPDATE, :EXCASSETID, :REVID)"));
    FLines->SetModifySQL(QStringLiteral("update FASETDET set GLACCOUNT = :GLACCOUNT, GLAMOUNT = :GLAMOUNT, DESCRIPTION = "
                                        ":DESCRIPTION, EXPDATE = :EXPDATE, EXCASSETID = :EXCASSETID, REVID = :REVID where "
                                        "ASSETID = :OLD_ASSETID and SEQ = :OLD_SEQ"));
    FLines->SetDeleteSQL(QStringLiteral("delete from FASETDET where ASSETID = :OLD_ASSETID and SEQ = :OLD_SEQ"));
    account->OnChange = [this](TField* f) {
        const QString value = f->AsString().trimmed();
        if (value != f->AsString())
            f->SetAsString(value);
        if (value.isEmpty())
            return;
        TField* exchange = FLines->FieldByName(QStringLiteral("EXCASSETID"));
        if (!exchange->IsNull()) {
            FLines->FieldByName(QStringLiteral("DESCRIPTION"))
                ->SetAsString(SelectText(*FMisc, QStringLiteral("select AssetName from FixAsset where AssetID = ?"),
                                         {exchange->AsInteger()}).left(40));
            return;
        }
        ExecSQLValues(*FMisc, QStringLiteral("select AccountName, Suspended from GLACCNT where GLAccount = ?"), {value});
        if (!FMisc->Eof()) {
            FLines->FieldByName(QStringLiteral("DESCRIPTION"))->SetAsString(FMisc->Fields(0).AsString().left(40));
            FLines->FieldByName(QStringLiteral("SUSPENDED"))->SetAsInteger(FMisc->Fields(1).AsInteger());
        }
        FMisc->Close();
    };
    account->OnValidate = [this](TField* f) {
        const QString value = f->ValidatingValue().toString().trimmed();
        if (value.isEmpty())
            return;
        ExecSQLValues(*FMisc, QStringLiteral("select Suspended, CurrencyID from GLACCNT where GLAccount = ?"), {value});
        const bool found = !FMisc->Eof();
        const bool suspended = found && FMisc->Fields(0).AsInteger() != 0;
        const int currency = found && !FMisc->Fields(1).IsNull() ? FMisc->Fields(1).AsInteger() : GetHomeCurrencyID();
        FMisc->Close();
        if (!found)
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_ACCNTNO.Text() + value}));
        TPost_FA post;
        post.CheckAccountNotParent(*FMisc, value);
        if (suspended)
            throw Exception(Format(MSG_ERROR_SUSPENDED.Text(), {STR_ACCOUNT.Text() + QStringLiteral(" '") + value + QLatin1Char('\'')}));
        if (currency != GetHomeCurrencyID())
            throw Exception(Format(MSG_ERROR_MUST_SPECIFIC.Text(), {STR_EXPENDITUREACC.Text(), STR_DEFAULTCURRENCY.Text()}));
    };
    // An exchange line brings the disposed asset in at its book value, on its asset account.
    FLines->FieldByName(QStringLiteral("EXCASSETID"))->OnChange = [this](TField* f) {
        if (f->IsNull())
            return;
        const int exchanged = f->AsInteger();
        FLines->FieldByName(QStringLiteral("GLACCOUNT"))
            ->SetAsString(SelectText(*FMisc, QStringLiteral("select AssetAcc from FixAsset where AssetID = ?"), {exchanged}).trimmed());
        FLines->FieldByName(QStringLiteral("GLAMOUNT"))->SetAsCurrency(GetExchangeBookValue(exchanged));
    };
    FLines->BeforeInsert = [this](TDataSet*) { LineBeforeInsert(); };
    FLines->OnNewRecord = [this](TDataSet*) { LineNewRecord(); };
    FLines->BeforeEdit = [this](TDataSet*) {
        if (!FLines->FieldByName(QStringLiteral("REVID"))->IsNull())
            throw Exception(Format(MSG_CANNOT_CHANGE.Text(), {STR_EXPEND.Text()}));
        EnsureEdit();
        FRememberedAmount = FLines->FieldByName(QStringLiteral("GLAMOUNT"))->AsCurrency();
    };
    FLines->BeforePost = [this](TDataSet*) { LineBeforePost(); };
    FLines->BeforeDelete = [this](TDataSet*) {
        EnsureEdit();
        if (!FLines->FieldByName(QStringLiteral("REVID"))->IsNull())
            throw Exception(Format(MSG_CANNOT_DELETE.Text(), {STR_EXPEND.Text()}));
        if (!IsEditState(FLines.get()))
            FRememberedAmount = FLines->FieldByName(QStringLiteral("GLAMOUNT"))->AsCurrency();
    };
    FLines->AfterDelete = [this](TDataSet*) {
        F("ASSETCOST")->SetAsCurrency(F("ASSETCOST")->AsCurrency() - FRememberedAmount);
        FRememberedAmount = Currency();
        ShowAmounts();
    };
}

void TdmFixedAsset::BuildLookups()
{
    FDepartment->SetName(QStringLiteral("qryDepartment"));
    FTypes->SetName(QStringLiteral("qryFAsetType"));
    FAssetAccounts->SetName(QStringLiteral("qryGLAccnt"));
    FAccDep->SetName(QStringLiteral("qryAccDep"));
    FDepExp->SetName(QStringLiteral("qryDepExpence"));
    FExpenditure->SetName(QStringLiteral("qryExpenditure"));
}

void TdmFixedAsset::ReopenLookups()
{
    const QString leaf = QStringLiteral("and (select count(ParentAccount) from GLAccnt where ParentAccount=  g.GLAccount)=0");
    const QString accounts = QStringLiteral("select GLACCOUNT, ACCOUNTNAME from GLACCNT g where ");
    const bool qs = FMode == 2;
    const auto set = [this](TIBQuery* q, const QString& sql) {
        q->Close();
        q->SetDatabase(FDatabase);
        q->SetTransaction(Transaction());
        q->SetSQLText(sql);
        q->Open();
    };
    set(FDepartment.get(),
        (qs ? QStringLiteral("select cast(-1 as INTEGER) DEPTID, cast('' as VARCHAR(20)) DEPTNO, cast('%1' as VARCHAR(60)) "
                             "DEPTNAME  from ABS(1) UNION ")
                  .arg(QuotedCaption(STR_NEWDAPERTMENT.Text(), 60))
            : QString()) +
            QStringLiteral("select DEPTID, DEPTNO, DEPTNAME from available_departments"));
    set(FTypes.get(), (qs ? QStringLiteral("select cast(-1 as smallint) ASSETTYPE,  cast('%1' as varchar(20)) FATYPEDESC from "
                                           "ABS(1) UNION ")
                                .arg(QuotedCaption(STR_NEWASSET_TYPE.Text(), 20))
                          : QString()) +
                          QStringLiteral("select ASSETTYPE, FATYPEDESC from FASETTYP"));
    set(FAssetAccounts.get(), (qs ? NewAccountRow(20) : QString()) + accounts +
                                  QStringLiteral("ACCOUNTTYPE = 11 and SUSPENDED = 0 ") + leaf);
    set(FAccDep.get(), (qs ? NewAccountRow(30) : QString()) + accounts + QStringLiteral("ACCOUNTTYPE = 12 and SUSPENDED = 0 ") + leaf);
    set(FDepExp.get(), (qs ? NewAccountRow(30) : QString()) + accounts +
                           QStringLiteral("ACCOUNTTYPE in (18,19) and SUSPENDED = 0 ") + leaf);
    if (qs)
        set(FExpenditure.get(),
            NewAccountRow(30) +
                QStringLiteral("select cast(' Split' as varchar(20)) GLAccount, cast('S P L I T' as varchar(60)) AccountName "
                               "from ABS(1) UNION ") +
                accounts +
                QStringLiteral("( ACCOUNTTYPE in (6,7,10,14,15,16,20,21)) and (SUSPENDED = 0) and ((select count(ParentAccount) "
                               "from GLAccnt where ParentAccount=  g.GLAccount)=0) and ((CurrencyId is Null) or (CurrencyId = "
                               "%1))")
                    .arg(GetHomeCurrencyID()));
}

void TdmFixedAsset::AttachDatabase()
{
    ConnectSession();
    TIBTransaction* t = Transaction();
    for (TIBDataSet* d : {FAsset.get(), FLines.get()}) {
        d->SetDatabase(FDatabase);
        d->SetTransaction(t);
    }
    FMisc->SetDatabase(FDatabase);
    FMisc->SetTransaction(t);
    FEvents->SetDatabase(FDatabase);
    if (RunIBEvent && !FEvents->Registered()) {
        FEvents->SetEvents({QStringLiteral("DEPARTMENT"), QStringLiteral("FASET_TYPE"), QStringLiteral("FASETDET"),
                            QStringLiteral("FIXED_ASSET"), QStringLiteral("GL_ACCOUNT"), QStringLiteral("GLACCOUNTCHANGE"),
                            QStringLiteral("PERSON_DATA")});
        FEvents->RegisterEvents();
    }
    ReopenLookups();
    if (FMode != 0)
        ResetFilter();
    if (FMode == 0) {
        FMethods->Close();
        FMethods->Open();
        for (int code = NonDepreciable; code <= Declining; ++code) {
            FMethods->Append();
            FMethods->FieldByName(QStringLiteral("DeprMethod"))->SetAsInteger(code);
            FMethods->FieldByName(QStringLiteral("MethodName"))->SetAsString(MethodText(code));
            FMethods->Post();
        }
        FMethods->First();
        OpenAsset(FAssetID);
    }
    else
        ReopenAssets();
}

void TdmFixedAsset::OpenAsset(int assetID)
{
    if (!Transaction()->InTransaction())
        Transaction()->StartTransaction();
    FAssetID = assetID;
    FLines->Close();
    FAsset->Close();
    FAsset->Open();
    if (FMode == 0) {
        FLines->ParamByName(QStringLiteral("ASSETID")).SetAsInteger(FAsset->IsEmpty() ? -1 : F("ASSETID")->AsInteger());
        FLines->Open();
    }
}

void TdmFixedAsset::AssetBeforeOpen()
{
    FNewAsset = false;
    QStringList& s = FAsset->SelectSQL();
    if (FMode == 0) {
        s[2] = QStringLiteral("Where ASSETID = :ID");
        FAsset->ParamByName(QStringLiteral("ID")).SetAsInteger(FAssetID);
    } else {
        s[2] = QStringLiteral("Where 2=2");
        s[3] = BuildFilterSQL();
        const auto date = [this](const char* name, TDateTime value) {
            FAsset->ParamByName(QLatin1String(name)).SetAsDateTime(value);
        };
        if (Filter.UsageRange) {
            date("UsageFrom", Filter.UsageFrom);
            date("UsageTo", Filter.UsageTo);
        }
        if (Filter.AcquisitionRange) {
            date("AcquisitionFrom", Filter.AcquisitionFrom);
            date("AcquisitionTo", Filter.AcquisitionTo);
        }
        if (OnSetCaptionFiltered)
            OnSetCaptionFiltered(this, Filter.AssetType == -1 && Filter.DeprMethod == 0 && !Filter.UsageRange &&
                                           !Filter.AcquisitionRange && Filter.ShowActive && Filter.ShowDisposed &&
                                           Filter.Intangible == 2 && Filter.Fiscal == 2);
    }
}

void TdmFixedAsset::ResetFilter()
{
    const QString description = Filter.AssetTypeDesc;
    Filter = TAssetFilter();
    Filter.AssetTypeDesc = description;
    const TDateTime today = Date();
    int year = 0, month = 0, day = 0;
    DecodeDate(today, year, month, day);
    Filter.UsageTo = Filter.AcquisitionTo = today;
    Filter.UsageFrom = Filter.AcquisitionFrom = EncodeDate(year, 1, 1);
    if (OnSetFirstFilter)
        OnSetFirstFilter(this);
}

QString TdmFixedAsset::BuildFilterSQL() const
{
    QString sql;
    if (Filter.AssetType >= 0)
        sql += QStringLiteral(" and a.ASSETTYPE=%1").arg(Filter.AssetType);
    if (Filter.DeprMethod > 0)
        sql += QStringLiteral(" and DEPMETHOD=%1").arg(Filter.DeprMethod + 9);
    if (Filter.UsageRange)
        sql += QStringLiteral(" and USAGEDATE between :UsageFrom and :UsageTo");
    if (Filter.AcquisitionRange)
        sql += QStringLiteral(" and PURCHASEDATE between :AcquisitionFrom and :AcquisitionTo");
    if (Filter.ShowActive && Filter.ShowDisposed)
        sql += QStringLiteral(" and Disposed  in (0,1)");
    else if (Filter.ShowDisposed)
        sql += QStringLiteral(" and Disposed  = 1");
    else if (Filter.ShowActive)
        sql += QStringLiteral(" and Disposed  = 0");
    else
        sql += QStringLiteral(" and not Disposed  in (0,1)");
    if (Filter.Intangible != 2)
        sql += QStringLiteral(" and Intangible = %1").arg(Filter.Intangible);
    if (Filter.Fiscal != 2)
        sql += QStringLiteral(" and FisAsset = %1").arg(Filter.Fiscal);
    return sql;
}

void TdmFixedAsset::AssetAfterOpen()
{
    FEditChecked = false;
    if (FAsset->IsEmpty()) {
        if (FMode == 0 && FAssetID == -1) {
            FAsset->Insert();
            // The caption of the load, after the insert's own "New Fixed Asset".
            DoSetCaptionForm(STR_FIXEDASSET.Text() + QLatin1Char(' ') + F("ASSETNAME")->AsString());
        }
        return;
    }
    TField* last = F("LASTJOURNALDATE");
    FChangeDate = !last->IsNull() && last->AsDateTime().Value() != 0 ? last->AsDateTime() : F("PURCHASEDATE")->AsDateTime();
    FLoadedPurchaseDate = F("PURCHASEDATE")->AsDateTime();
    FProposedCode = F("ASSETCODE")->AsString();
    FTypedCode = FProposedCode;
    FAccountingOption = true;
    FStale = false;
    SetRelationID(F("ASSETID")->AsString());
    if (FMode != 0)
        return;
    FOpenedSignature = StoredSignature();
    const int id = F("ASSETID")->AsInteger();
    FAccumulated = Currency();
    if (!FieldText("ACMDEPRACC").isEmpty() && F("DISPOSED")->AsInteger() != 1) {
        const TDateTime today = Date();
        const TDateTime until = !last->IsNull() && last->AsDateTime().Value() > today.Value() ? last->AsDateTime() : today;
        FAccumulated = DeprFA::GetAssetAccountBalance(*FMisc, id, FieldText("ACMDEPRACC"), F("USAGEDATE")->AsDateTime(), until, true, {});
    }
    FDisposedCost = F("DISPOSED")->AsInteger() == 1 ? F("ASSETCOST")->AsCurrency() : DeprFA::SumDisposedAssetValue(*FMisc, id);
    FireLoadEvents();
    RegisterAssetEvent();
}

void TdmFixedAsset::FireLoadEvents()
{
    const bool posted = !F("LASTJOURNALDATE")->IsNull() && F("LASTJOURNALDATE")->AsDateTime().Value() != 0;
    const bool disposed = F("DISPOSED")->AsInteger() == 1;
    const int method = F("DEPMETHOD")->IsNull() ? -1 : F("DEPMETHOD")->AsInteger();
    const int life = F("ESTIMATEDLIFE")->AsInteger();
    if (OnEnabledExchangeAsset)
        OnEnabledExchangeAsset(this, !posted);
    if (OnSetAssetCode)
        OnSetAssetCode(this, FProposedCode);
    if (OnSetEstimatedLife)
        OnSetEstimatedLife(this, life / 12);
    if (OnSetEstLifeMonth)
        OnSetEstLifeMonth(this, life % 12);
    if (OnActiveEstLife)
        OnActiveEstLife(this);
    ShowAmounts();
    if (OnVisibleLastJournalDate)
        OnVisibleLastJournalDate(this, posted && method != NonDepreciable);
    if (OnVisibleAcm_n_DeprAcc)
        OnVisibleAcm_n_DeprAcc(this, method > NonDepreciable);
    if (OnVisibleAcmAcc)
        OnVisibleAcmAcc(this, method > NonDepreciable && F("INTANGIBLE")->AsInteger() != 1);
    if (OnCheckedAccountFA)
        OnCheckedAccountFA(this, true);
    if (OnEnabledFiscalAsset)
        OnEnabledFiscalAsset(this, !F("ASSETFISTYPE")->IsNull());
    const bool exchanged = disposed && DeprFA::IsExchangeAsset(*FMisc, F("ASSETID")->AsInteger());
    if (OnEnabledbtnDisposed)
        OnEnabledbtnDisposed(this, FAccountingOption && !exchanged);
    if (OnSetCaptionDisposed)
        OnSetCaptionDisposed(this, disposed ? STR_BTNUNDISPOSE.Text() : STR_BTNDISPOSE.Text());
    if (OnVisiblelblDisposed)
        OnVisiblelblDisposed(this, disposed);
    if (OnEnabledbtnRevaluation)
        OnEnabledbtnRevaluation(this, !disposed);
    DoSetCaptionForm(STR_FIXEDASSET.Text() + QLatin1Char(' ') + F("ASSETNAME")->AsString());
    if (OnEnabledEditRevaluation)
        OnEnabledEditRevaluation(this, !disposed && GetEditableRevaluationID() > 0);
}

void TdmFixedAsset::ShowAmounts()
{
    if (OnSetDeprAmount)
        OnSetDeprAmount(this, FAccumulated);
    if (OnSetDisposedAmount)
        OnSetDisposedAmount(this, FDisposedCost);
    if (OnSetBookValue)
        OnSetBookValue(this, BookValue());
}

Currency TdmFixedAsset::BookValue() const
{
    return F("ASSETCOST")->AsCurrency() - FDisposedCost - FAccumulated;
}

void TdmFixedAsset::RegisterAssetEvent()
{
    if (!RunIBEvent || !FEvents->Registered())
        return;
    ReplaceRecordEvents(FEvents, {QStringLiteral("FIXED_ASSET")},
                        {QStringLiteral("FIXED_ASSET") + QString::number(F("ASSETID")->AsInteger())},
                        {QStringLiteral("FIXED_ASSET")});
}

QString TdmFixedAsset::StoredSignature()
{
    const int id = F("ASSETID")->AsInteger();
    QStringList parts;
    for (const char* sql : {"select * from FIXASSET where ASSETID = ?", "select * from FASETDET where ASSETID = ? order by SEQ",
                            "select coalesce(max(FACHANGEID), 0) from FACHANGES where ASSETID = ?"}) {
        ExecSQLValues(*FMisc, QLatin1String(sql), {id});
        for (; !FMisc->Eof(); FMisc->Next()) {
            for (int i = 0; i < FMisc->FieldCount(); ++i)
                parts << (FMisc->Fields(i).IsNull() ? QStringLiteral("<null>") : FMisc->Fields(i).AsString());
            parts << QStringLiteral("|");
        }
        FMisc->Close();
        parts << QStringLiteral("#");
    }
    return parts.join(QChar(0x1F));
}

void TdmFixedAsset::CheckStale()
{
    if (!FStale || AssetEditing())
        return;
    if (StoredSignature() == FOpenedSignature) {
        FStale = false;
        return;
    }
    if (InformRefreshToUser)
        ShowTransactionChangedMsg(this);
    const int id = F("ASSETID")->AsInteger();
    ReopenLookups();
    OpenAsset(id);
    Abort();
}

int TdmFixedAsset::GetEditableRevaluationID()
{
    if (!FAsset->Active() || FAsset->IsEmpty() || F("LASTJOURNALDATE")->IsNull())
        return -1;
    const int id = F("ASSETID")->AsInteger();
    ExecSQLValues(*FMisc, QStringLiteral("select RevID from FAChanges where AssetID = ? and ChangeCode = 11 and FAChangeID = "
                                         "(select Max(FAChangeID) from FAChanges where ChangeDate = ? and AssetID = ?)"),
                  {id, QVariant::fromValue(F("LASTJOURNALDATE")->AsDateTime()), id});
    const int rev = !FMisc->Eof() && !FMisc->Fields(0).IsNull() ? FMisc->Fields(0).AsInteger() : -1;
    FMisc->Close();
    return rev;
}

void TdmFixedAsset::CommitRevaluation()
{
    Revalued = true;
    CommitAndReopen(FAsset->Active() && !FAsset->IsEmpty() ? F("ASSETID")->AsInteger() : FAssetID);
}

void TdmFixedAsset::CheckCanChange()
{
    if (GetUserPrivilage() && GetUserPrivilage()->UserLevel != UnknownUserLevel && !GetUserPrivilage()->FAE)
        throw Exception(MSG_CANNOT_EDIT.Text());
    CheckStale();
    LockAsset();
}

void TdmFixedAsset::LockAsset()
{
    try {
        ExecSQLValues(*FMisc, QStringLiteral("Update FixAsset set AssetID = AssetID where AssetID = ?"), {F("ASSETID")->AsInteger()});
        FMisc->Close();
    } catch (const std::exception& e) {
        FMisc->Close();
        if (IsRowHeldError(e))
            throw Exception(MSG_CANNOT_LOCKED.Text());
        throw;
    }
}

Currency TdmFixedAsset::GetExchangeBookValue(int assetID)
{
    ExecSQLValues(*FMisc, QStringLiteral("select AssetCost, ACMDEPRACC, USAGEDATE, LASTJOURNALDATE from FixAsset where AssetID = ?"),
                  {assetID});
    if (FMisc->Eof()) {
        FMisc->Close();
        return Currency();
    }
    const Currency cost = FMisc->Fields(0).AsCurrency();
    const QString account = FMisc->Fields(1).AsString().trimmed();
    const TDateTime usage = FMisc->Fields(2).AsDateTime();
    const TDateTime last = FMisc->Fields(3).IsNull() ? usage : FMisc->Fields(3).AsDateTime();
    FMisc->Close();
    return cost - (account.isEmpty() ? Currency() : DeprFA::GetAssetAccountBalance(*FMisc, assetID, account, usage, last, false, {}));
}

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
        // (a disposal held the row and read the asset again itself)
        if (!FDisposing)
            FStale = true;
    }
    CheckStale();
    if (!FNewAsset && !FEditChecked && !FDisposing && OnConfirmEdit && !FInConfirm) {
        bool abandon = false;
        FInConfirm = true;
        try {
            OnConfirmEdit(this, abandon);
        } catch (...) {
            FInConfirm = false;
            throw;
        }
        FInConfirm = false;
        if (abandon)
            Abort();
    }
    if (!FNewAsset && !FEditChecked && !FDisposing && IsChangedAfterAcquisition() && OnViewDateForm) {
        bool goOn = true;
        OnViewDateForm(this, goOn);
        if (!goOn)
            Abort();
    }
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
    // Undoing a change is an edit of the asset.
    if (GetUserPrivilage() && GetUserPrivilage()->UserLevel != UnknownUserLevel && !GetUserPrivilage()->FAE)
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
                OnConfirmDelete(this, Format(STR_DELETEEDITED.Text(), {FormatDateTime(QStringLiteral("dd/mm/yyyy"), last)}), abandon);
            if (abandon) {
                step.Rollback();
                return;
            }
            DeprFA depr;
            depr.RestoreAsset(*FMisc, *FMisc, -1, dept, assetAcc, last, purchase, FUserID, id);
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
    // Another user moved the asset on since the card read it: it is shown again as it now
    // stands, and the clerk decides again.
    if (moved && InformRefreshToUser)
        ShowTransactionChangedMsg(this);
    CommitAndReopen(id);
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
    DeprFA::PostExpenditureJournal(*FMisc, F("ASSETID")->AsInteger(), FieldText("ASSETACC"),
                                   F("DEPTID")->IsNull() ? QVariant() : QVariant(F("DEPTID")->AsInteger()),
                                   F("PURCHASEDATE")->AsDateTime(), F("ACQUISITIONHISTID")->AsInteger(),
                                   STR_FIXEDASSET.Text() + QLatin1Char(0x20) + F("ASSETCODE")->AsString(), FUserID, true);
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

// ---- the list and other users

void TdmFixedAsset::ReopenAssets()
{
    if (AssetEditing()) {
        FRefreshPending = true;
        return;
    }
    FAsset->Close();
    FAsset->Open();
    if (!FMirror)
        return;
    TMemTable* m = FMirror->tblFADummy();
    if (IsEditState(m)) {
        FRefreshPending = true;
        return;
    }
    if (OnEnabledDummyFA)
        OnEnabledDummyFA(this, false);
    const int row = m->Active() ? m->RecNo() : 0;
    try {
        FMirror->Reload();
        if (row > 0 && !m->IsEmpty())
            m->SetRecNo(std::min(row, m->RecordCount()));
    } catch (...) {
        if (OnEnabledDummyFA)
            OnEnabledDummyFA(this, true);
        throw;
    }
    if (OnEnabledDummyFA)
        OnEnabledDummyFA(this, true);
}

void TdmFixedAsset::RefreshAssets()
{
    const int key = FAsset->Active() && !FAsset->IsEmpty() ? F("ASSETID")->AsInteger() : 0;
    ReopenAssets();
    if (!FRefreshPending && key != 0)
        FAsset->Locate(QStringLiteral("ASSETID"), Variant(key));
}

void TdmFixedAsset::RefreshIfPending()
{
    if (!FRefreshPending)
        return;
    FRefreshPending = false;
    RefreshAssets();
}

void TdmFixedAsset::HandleEvent(const QString& name)
{
    if (!Transaction()->InTransaction())
        return;
    const QString n = name.toUpper();
    if (n == QLatin1String("FASET_TYPE") || n == QLatin1String("GL_ACCOUNT") || n == QLatin1String("DEPARTMENT")) {
        ReopenLookups();
        // A value the asset being typed holds that its list lost is cleared.
        if (AssetEditing()) {
            if (n == QLatin1String("FASET_TYPE"))
                ClearMissingLookupID(*FTypes, *FAsset, *F("ASSETTYPE"), 0, QStringLiteral("ASSETTYPE"));
            else if (n == QLatin1String("DEPARTMENT"))
                ClearMissingLookupID(*FDepartment, *FAsset, *F("DEPTID"), 0, QStringLiteral("DEPTID"));
            else {
                ClearMissingLookupCode(*FAssetAccounts, *FAsset, *F("ASSETACC"), QString(), QStringLiteral("GLACCOUNT"));
                ClearMissingLookupCode(*FAccDep, *FAsset, *F("ACMDEPRACC"), QString(), QStringLiteral("GLACCOUNT"));
                ClearMissingLookupCode(*FDepExp, *FAsset, *F("DEPREXPACC"), QString(), QStringLiteral("GLACCOUNT"));
            }
        }
        return;
    }
    if (FMode == 0 && FAsset->Active() && !FAsset->IsEmpty() &&
        n == QLatin1String("FIXED_ASSET") + QString::number(F("ASSETID")->AsInteger())) {
        FStale = true;
        return;
    }
    if ((n == QLatin1String("FIXED_ASSET") || n == QLatin1String("FASETDET")) && FMode != 0)
        RefreshAssets();
}

// ---- the quick setup's mirror

namespace {
enum TFAMirrorTag {
    faID = 0, faCode, faName, faTypeDesc, faMethodDesc, faPurchase, faUsage, faAssetAcc, faAcmAcc, faExpAcc, faCost,
    faMethod, faType, faAssetAccName, faAcmAccName, faExpAccName, faResidu, faLifeY, faLifeM, faExpenditure,
    faExpenditureName, faSplit, faIntangible, faFiscal, faDept, faDeptName, faQuantity
};
constexpr int FANoWrite = 100;
} // namespace

TdmFADummy::TdmFADummy(TdmFixedAsset* owner) : TAnchestorDataModule(nullptr), FOwner(owner), FDummy(std::make_unique<TMemTable>())
{
    DataModuleCreate(this);
    DefineFields();
}

TdmFADummy::~TdmFADummy()
{
    FLoading = true;
    FDummy->Close();
}

TField* TdmFADummy::M(const char* name) const
{
    return FDummy->FieldByName(QLatin1String(name));
}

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
    add("DepMethodDesc", TFieldType::ftString, 30, faMethodDesc, "Depr Method");
    add("PurchaseDate", TFieldType::ftDate, 0, faPurchase, "Purchase Date");
    add("UsageDate", TFieldType::ftDate, 0, faUsage, "Usage Date");
    add("AssetAccount", TFieldType::ftString, 30, faAssetAcc, "Asset Account");
    add("AcmDeprAccount", TFieldType::ftString, 30, faAcmAcc, "Acm Depr Account");
    add("DeprExpAccount", TFieldType::ftString, 30, faExpAcc, "Depr Exp Account");
    TField* cost = add("AssetCost", TFieldType::ftBCD, 0, faCost, "Asset Cost");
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
    FDummy->BeforeInsert = [this, real](TDataSet*) {
        if (FLoading)
            return;
        LocateRealRow();
        real->Append();
    };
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
        FOwner->SetTypedCode(FOwner->ProposedCode());
        TIBSQL& q = FOwner->sqlMisc();
        const TDateTime start = GetCompanyStartDate(q);
        M("PurchaseDate")->SetAsDateTime(start);
        M("UsageDate")->SetAsDateTime(start);
    };
    FDummy->BeforeEdit = [this, real](TDataSet*) {
        if (FLoading)
            return;
        LocateRealRow();
        TField* last = real->FieldByName(QStringLiteral("LASTJOURNALDATE"));
        if (!last->IsNull() && real->FieldByName(QStringLiteral("PURCHASEDATE"))->AsDateTime().Value() < last->AsDateTime().Value() &&
            FOwner->OnConfirmEdited_QS) {
            bool abandon = false;
            FOwner->OnConfirmEdited_QS(FOwner, abandon);
            if (abandon)
                Abort();
        }
        if (real->State() == TDataSetState::dsBrowse)
            real->Edit();
        FOwner->SetTypedCode(real->FieldByName(QStringLiteral("ASSETCODE"))->AsString());
    };
    FDummy->BeforePost = [this, real](TDataSet*) {
        if (FLoading)
            return;
        if (!IsEditState(real))
            real->Edit();
        if (!M("IsSplit")->AsBoolean())
            FOwner->SetExpenditureQS(M("ExpenditureAcc")->AsString(), M("AssetCost")->AsCurrency());
        real->FieldByName(QStringLiteral("RESIDU"))->SetAsCurrency(M("Residu")->AsCurrency());
        FOwner->SaveAsset();
        FLoading = true;
        M("AssetCode")->SetAsString(real->FieldByName(QStringLiteral("ASSETCODE"))->AsString());
        M("AssetCost")->SetAsCurrency(real->FieldByName(QStringLiteral("ASSETCOST"))->AsCurrency());
        FLoading = false;
    };
    FDummy->AfterPost = [this](TDataSet*) {
        if (!FLoading)
            FOwner->RefreshIfPending();
    };
    FDummy->OnPostError = [real](TDataSet*, EDatabaseError&, TDataAction&) {
        if (!IsEditState(real))
            real->Edit();
    };
    FDummy->BeforeCancel = [this, real](TDataSet*) {
        if (FLoading)
            return;
        // a new row whose asset was stored meanwhile (for its expenditure lines) goes with it
        if (FDummy->State() == TDataSetState::dsInsert && real->State() == TDataSetState::dsEdit) {
            real->Cancel();
            FOwner->DeleteAsset(false);
        } else if (IsEditState(real)) {
            real->Cancel();
        }
    };
    FDummy->BeforeDelete = [this](TDataSet*) {
        if (FLoading)
            return;
        LocateRealRow();
        FOwner->DeleteAsset(true);
    };
}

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
        SetIsSplit(HasSplitExpenditure(r("ASSETID")->AsInteger()));
        FDummy->Post();
        if (real->RecNo() == 1)
            break;
    }
    FDummy->First();
}

void TdmFADummy::SetIsSplit(bool split)
{
    M("IsSplit")->SetAsBoolean(split);
    M("ExpenditureAcc")->SetAsString(split ? FixAssetSplit : GetSingleExpenditureAccount(M("AssetID")->AsInteger()));
}

bool TdmFADummy::HasSplitExpenditure(int assetID)
{
    return SelectInteger(FOwner->sqlMisc(), QStringLiteral("select count(Seq) CountDet from FAsetDet where AssetID = ?"), {assetID}) > 1;
}

QString TdmFADummy::GetSingleExpenditureAccount(int assetID)
{
    return SelectText(FOwner->sqlMisc(), QStringLiteral("select first 1 GLACCOUNT from FASETDET where AssetID = ? order by Seq"), {assetID});
}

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
        if (!last->IsNull() && r("USAGEDATE")->AsDateTime().Value() < last->AsDateTime().Value())
            throw Exception(Format(MSG_CANNOT_CHANGE.Text(), {purchase ? STR_ACQ_DATE.Text() : STR_USAGE_DATE.Text()}));
        if (VarIsNullOrEmpty(value))
            break;
        const TDateTime d = date(value);
        TField* other = purchase ? r("USAGEDATE") : r("PURCHASEDATE");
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
    case faCost: {
        if (!VarIsNullOrEmpty(value) && value.value<Currency>() < Currency())
            throw Exception(Format(MSG_ERROR_LESS_THAN_ZERO.Text(), {STR_ASSCOST.Text()}));
        if (!M("IsSplit")->AsBoolean() && FOwner->IsChangedAfterAcquisition())
            throw Exception(Format(MSG_CANNOT_CHANGE.Text(), {STR_EXPEND.Text()}));
        break;
    }
    case faMethod: r("DEPMETHOD")->SetValue(value); break;
    case faType:
        if (!VarIsNullOrEmpty(value) && value.toInt() == -1) {
            if (OnNewAssetType)
                OnNewAssetType(this);
            Abort();
        }
        r("ASSETTYPE")->SetValue(value);
        break;
    case faResidu: break;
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
        if (account == FixAssetSplit && !split) {
            if (OnViewExpenditure)
                OnViewExpenditure(this);
            Abort();
        }
        break;
    }
    case faIntangible:
        r("INTANGIBLE")->SetValue(value);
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
