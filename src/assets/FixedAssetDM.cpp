/*
 * Loads, edits and lists fixed assets together with the expenditure lines that make up their cost.
 * AttachDatabase binds the datasets to the session, registers the database events and opens the
 * choice lists; then it opens one asset with its lines (mode 0) or the filtered list, which mode 2
 * also shows through an in-memory mirror. The handlers set in DefineFields and DefineLines hold
 * the rules: validators refuse a value, change handlers carry an accepted one on to the fields
 * that depend on it. The small queries share the one statement FMisc, so a result has to be read
 * before the next helper runs. Dates and amounts taken in AssetAfterOpen feed the later checks and
 * the displayed book value. Database events mark the open asset stale or reload the lists, and a
 * reload waits while a row is being typed.
 */
#include "assets/FixedAssetDM.h"
#include "assets/FixedAssetDMInternal.h"

#include "assets/FixAssetTypeDM.h"
#include "assets/FixedAssetText.h"
#include "core/ActivityNumber.h"
#include "core/ProjectResourceString.h"
#include "core/UserPrivilage.h"
#include "core/UtilityEvents.h"
#include "core/PostAudit.h"
#include "core/DocumentStatements.h"
#include "core/UtilityQuery.h"
#include "core/UtilityText.h"
#include "data/IBCustomDataSet.h"
#include "data/MemTable.h"
#include "fb/IBDatabase.h"
#include "fb/IBError.h"
#include "fb/IBEvents.h"
#include "fb/IBSQL.h"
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

// Describes one column once for three uses: DefineFields makes the dataset field, the insert
// statement and the update statement from it. A column added to the table below therefore reaches
// all three. The size counts characters and is 0 for types that have no text length.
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

// Cuts the text before doubling its quotes, so that a doubled quote is not split and the value
// fits the cast around it. With size 20 and a quote as the 20th character the result has 21
// characters, but the database reads 20.
QString QuotedCaption(const QString& text, int size)
{
    return text.left(size).replace(QLatin1Char('\''), QStringLiteral("''"));
}

// The first row of a quick-setup account list: the choice of a new account.
QString NewAccountRow(int size)
{
    // The fragment ends in UNION, so it can only stand in front of another select, and that select
    // must give two columns as well: the account and its name.
    return QStringLiteral("select cast('%1' as varchar(%2)) GLAccount, cast('%3' as varchar(60)) AccountName from ABS(1) UNION ")
        .arg(QuotedCaption(Str_CreateGLAcc.Text(), size))
        .arg(size)
        .arg(QuotedCaption(STR_NEWGLACCOUNT.Text(), 60));
}

} // namespace

// Builds the datasets, their fields and their handlers; they get their connection and their rows
// later, in AttachDatabase. The mirror exists in mode 2 alone, which is why other methods test
// FMirror before they use it.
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
    // This table has no database source. AttachDatabase fills it with the depreciation methods in
    // mode 0.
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
    // The mirror goes first, while the datasets of this module are still alive. The events are
    // unregistered before the datasets close, so that no alert reaches HandleEvent with the
    // datasets half gone.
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

// Trims the value, so a null, an empty and a blank code all count as empty for the callers that
// test or compare account numbers.
QString TdmFixedAsset::FieldText(const char* name) const
{
    return F(name)->AsString().trimmed();
}

bool TdmFixedAsset::AssetEditing() const
{
    return IsEditState(FAsset.get());
}

// Moves the focus before it throws, so the user meets the message with the cursor already on the
// field concerned. It does not return, and the validators rely on that: the checks after a call
// assume that the refused case is gone.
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
    // These fields are the ones the statements write. The four text fields added after the loop
    // are filled by the joins of the select and must stay out of the column table, or the insert
    // and the update would name columns of other tables.
    for (const TFixAssetColumn& c : FixAssetColumns)
        FAsset->AddField(QLatin1String(c.name), c.type, c.size);
    FAsset->AddField(QStringLiteral("FATYPEDESC"), TFieldType::ftString, 30);
    FAsset->AddField(QStringLiteral("DEPTNO"), TFieldType::ftString, 30);
    FAsset->AddField(QStringLiteral("DEPTNAME"), TFieldType::ftString, 60);
    FAsset->AddField(QStringLiteral("NAME"), TFieldType::ftString, 60);
    FAsset->AddField(QStringLiteral("DepMethodDesc"), TFieldType::ftString, 25, TFieldKind::fkCalculated);
    // Money is shown with two decimals but edited with up to four, so that a stored 10.1234
    // appears in full once the user enters the field.
    for (const char* money : {"ASSETCOST", "RESIDU"}) {
        F(money)->SetDisplayFormat(QStringLiteral("#,##0.##"));
        F(money)->SetEditFormat(QStringLiteral("###0.####"));
    }
    F("QUANTITY")->SetDisplayFormat(QStringLiteral("#,##0.####"));
    F("QUANTITY")->SetEditFormat(QStringLiteral("###0.####"));
    FAsset->OnCalcFields = [](TDataSet* d) {
        TField* m = d->FieldByName(QStringLiteral("DEPMETHOD"));
        d->FieldByName(QStringLiteral("DepMethodDesc"))->SetAsString(m->IsNull() ? QString() : MethodText(m->AsInteger()));
    };
    FAsset->SelectSQL() = QStringList{
        QStringLiteral("select a.*, t.FATYPEDESC, d.DeptNo, d.DeptName, p.Name"),
        QStringLiteral("from FIXASSET A left outer join FASETTYP t on A.ASSETTYPE = t.ASSETTYPE left outer join PersonData p on "
                       "A.PersonID = p.ID left outer join Department d on a.DeptID = d.DeptID "),
        QStringLiteral("where 2=2"), QStringLiteral("and 1=1"), QStringLiteral("Order by ASSETCODE")};
    // Both statements come from the column table. DEPTID, for instance, gives "DEPTID = :DEPTID"
    // for the update, and "DEPTID" with ":DEPTID" for the insert, so names and parameters keep the
    // same order.
    QStringList insertCols, params, sets;
    for (const TFixAssetColumn& c : FixAssetColumns) {
        const QString n = QLatin1String(c.name);
        sets << n + QStringLiteral(" = :") + n;
        // The insert leaves this column out, so a new row gets the database's own default or null.
        // The update does write it.
        if (n == QLatin1String("RECONCILEID"))
            continue;
        insertCols << n;
        params << QLatin1Char(':') + n;
    }
    FAsset->SetInsertSQL(QStringLiteral("insert into FIXASSET (%1) values (%2)")
                             .arg(insertCols.join(QStringLiteral(", ")), params.join(QStringLiteral(", "))));
    // The OLD_ prefix stands for the value the row was loaded with, so the statement finds its row
    // even when the key field has been changed since.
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
    // The life is kept in months, while the message names the limit in years, hence the division
    // by 12. An empty value passes both range checks, but not the last one: once the asset is
    // fully depreciated, even clearing the life is refused.
    F("ESTIMATEDLIFE")->OnValidate = [this](TField* f) {
        const Variant v = f->ValidatingValue();
        if (!VarIsNullOrEmpty(v) && v.toInt() < 0)
            Refuse(OnFocusActiveComp, Format(MSG_ERROR_INVALID.Text(), {STR_ESTIMATEDLIFE.Text()}));
        if (!VarIsNullOrEmpty(v) && v.toInt() > MaxLifeMonths)
            Refuse(OnFocusActiveComp, Format(FixedAssetText::LIFE_TOO_LONG.Text(),
                                             {STR_ESTIMATEDLIFE.Text(), QString::number(MaxLifeMonths / 12)}));
        // the life of an asset whose life has run out at the change date stays as it ran
        if (FFullyDepreciated)
            Refuse(OnFocusActiveComp, Format(MSG_ERROR_KEY_VIOLATE_3.Text(), {STR_ESTIMATEDLIFE.Text()}));
    };
    // Acts only while the asset is being edited and the accounting option is on. A life of zero or
    // none is accepted for a non depreciable asset or while no method is chosen yet; the other
    // methods refuse it, since they need a life to spread the cost over.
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
    // The acquisition may fall on the usage date but not after it. USAGEDATE makes the same
    // comparison from its side, and each skips it while the other date is empty, so the two can be
    // entered in either order and the second one is checked.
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
        // A new asset has no loaded dates to carry along, so the steps below are for an existing
        // asset only.
        if (f->IsNull() || FNewAsset)
            return;
        const TDateTime date = f->AsDateTime();
        // Both dates move together. The QUANTITY validator takes a change date later than the
        // loaded purchase date as a sign of later postings, so moving only one of them could lock
        // or release the quantity wrongly.
        FChangeDate = date;
        FLoadedPurchaseDate = date;
        // The expenditure lines are dated with the acquisition they make up.
        if (FMode != 0 || !FLines->Active() || FLines->IsEmpty())
            return;
        TField* expDate = FLines->FieldByName(QStringLiteral("EXPDATE"));
        // Lines that already have the date are skipped, so they are not edited and posted for
        // nothing. Each post runs the line's own BeforePost checks.
        for (FLines->First(); !FLines->Eof(); FLines->Next()) {
            if (!expDate->IsNull() && expDate->AsDateTime().Value() == date.Value())
                continue;
            FLines->Edit();
            expDate->SetAsDateTime(date);
            FLines->Post();
        }
        FLines->First();
    };
    // Clearing the date is allowed here. The first check concerns existing assets alone, since a
    // new one has nothing posted that a moved date could contradict.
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
    // Unlike the dates, the quantity may not be emptied: null is refused just as zero and negative
    // values are. For an asset bought on 10 January and last posted on 31 March the loaded date
    // lies before the change date, so a new quantity is refused; with no posting both are 10
    // January and it is accepted.
    F("QUANTITY")->OnValidate = [this](TField* f) {
        const Variant v = f->ValidatingValue();
        if (VarIsNullOrEmpty(v) || v.value<Currency>() <= Currency())
            throw Exception(Format(MSG_MUST_BIGGER_THAN_ZERO.Text(), {STR_QUANTITY.Text()}));
        // the units of an asset posted to after its acquisition are those it was posted with
        if (!FNewAsset && FAsset->Active() && !FAsset->IsEmpty() && FLoadedPurchaseDate.Value() < FChangeDate.Value())
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_3.Text(), {STR_QUANTITY.Text()}));
    };
    // A salvage value above zero needs a life, because without one there is no depreciation that
    // could stop at it; zero still passes. The upper limit is cost less accumulated depreciation:
    // with a cost of 1,000 and 400 accumulated, 600 is accepted and 601 refused.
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
        if (FFullyDepreciated)
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_3.Text(), {STR_SALVAGE.Text()}));
    };
    // Runs only while the asset is edited. A cleared method counts as -1, which is below every
    // method code, so the depreciation accounts are hidden just as for a non depreciable asset.
    F("DEPMETHOD")->OnChange = [this](TField* f) {
        if (!AssetEditing())
            return;
        const int method = f->IsNull() ? -1 : f->AsInteger();
        if (OnVisibleAcm_n_DeprAcc)
            OnVisibleAcm_n_DeprAcc(this, method > NonDepreciable);
        if (method == NonDepreciable) {
            // Setting this field runs its own change handler, which clears the accumulated
            // depreciation account. Together with the next statement this leaves a non depreciable
            // asset with neither of the two depreciation accounts.
            F("INTANGIBLE")->SetAsInteger(0);
            F("DEPREXPACC")->Clear();
        } else if (OnVisibleAcmAcc) {
            OnVisibleAcmAcc(this, F("INTANGIBLE")->AsInteger() != 1);
        }
        if (OnEnabledAcmAcc)
            OnEnabledAcmAcc(this, method > NonDepreciable);
        if (!FNewAsset && !F("LASTJOURNALDATE")->IsNull() && OnVisibleLastJournalDate)
            OnVisibleLastJournalDate(this, method != NonDepreciable);
        // Comes last, when the method and the fields that follow from it have settled.
        RecalcRate();
    };
    // The fiscal type is not chosen on its own but follows the asset type. A cleared asset type
    // and a type without a fiscal one both give an empty text here, which clears the field and
    // disables the fiscal option.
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
    // An intangible asset is written down on its asset account itself, so the accumulated
    // depreciation account becomes a copy of ASSETACC. Taking the mark off clears it rather than
    // restoring an earlier account.
    F("INTANGIBLE")->OnChange = [this](TField* f) {
        if (!AssetEditing())
            return;
        if (f->AsInteger() == 1)
            F("ACMDEPRACC")->SetValue(F("ASSETACC")->Value());
        else
            F("ACMDEPRACC")->Clear();
    };
    // Keeps the copy of an intangible asset in step. The new ASSETACC is already in its field when
    // this runs, so the validator of ACMDEPRACC, which compares the two, accepts the copied value.
    F("ASSETACC")->OnChange = [this](TField* f) {
        if (AssetEditing() && F("INTANGIBLE")->AsInteger() == 1)
            F("ACMDEPRACC")->SetValue(f->Value());
    };
    // One validator serves three fields, and the captured name tells it which of them it is
    // checking. An empty account passes, because the change handlers above clear these fields as
    // part of their work.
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
    // The insert right is tested only when a user with a known level is present. FNewAsset is set
    // here because BeforeInsert runs ahead of OnNewRecord: the validators must already know that
    // the asset is new while its defaults are filled in, or their locks for existing assets would
    // apply.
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
    // A line is identified by its asset and SEQ together, and the update and delete statements
    // find it by both. SUSPENDED is read from the account by the join and is not part of any
    // write.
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
    // Writing the trimmed text back calls this handler again. The inner call finds nothing left to
    // trim, so it goes no deeper than that. The texts are cut to 40 characters, the size of
    // DESCRIPTION.
    account->OnChange = [this](TField* f) {
        const QString value = f->AsString().trimmed();
        if (value != f->AsString())
            f->SetAsString(value);
        if (value.isEmpty())
            return;
        TField* exchange = FLines->FieldByName(QStringLiteral("EXCASSETID"));
        // A line for an exchanged asset is described by that asset's name, not by the name of its
        // account.
        if (!exchange->IsNull()) {
            FLines->FieldByName(QStringLiteral("DESCRIPTION"))
                ->SetAsString(SelectText(*FMisc, QStringLiteral("select AssetName from FixAsset where AssetID = ?"),
                                         {exchange->AsInteger()}).left(40));
            return;
        }
        // FMisc stays open while DESCRIPTION is written, and its second column is read afterwards.
        // A handler given to DESCRIPTION must therefore not use FMisc, or the suspended mark would
        // be lost.
        ExecSQLValues(*FMisc, QStringLiteral("select AccountName, Suspended from GLACCNT where GLAccount = ?"), {value});
        if (!FMisc->Eof()) {
            FLines->FieldByName(QStringLiteral("DESCRIPTION"))->SetAsString(FMisc->Fields(0).AsString().left(40));
            FLines->FieldByName(QStringLiteral("SUSPENDED"))->SetAsInteger(FMisc->Fields(1).AsInteger());
        }
        FMisc->Close();
    };
    // Checks in turn that the account exists, has no accounts below it, is not suspended and is
    // kept in the home currency. An account without a currency counts as home currency.
    account->OnValidate = [this](TField* f) {
        const QString value = f->ValidatingValue().toString().trimmed();
        if (value.isEmpty())
            return;
        ExecSQLValues(*FMisc, QStringLiteral("select Suspended, CurrencyID from GLACCNT where GLAccount = ?"), {value});
        // The results go into locals because FMisc has to be closed before CheckAccountNotParent
        // uses the same statement.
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
        // Setting the account runs its handlers in turn: it is validated like a typed one, and
        // since EXCASSETID already has its value, the description becomes the name of the
        // exchanged asset. The amount set after it passes its validator, which works out the same
        // book value again.
        const int exchanged = f->AsInteger();
        FLines->FieldByName(QStringLiteral("GLACCOUNT"))
            ->SetAsString(SelectText(*FMisc, QStringLiteral("select AssetAcc from FixAsset where AssetID = ?"), {exchanged}).trimmed());
        FLines->FieldByName(QStringLiteral("GLAMOUNT"))->SetAsCurrency(GetExchangeBookValue(exchanged));
    };
    FLines->BeforeInsert = [this](TDataSet*) { LineBeforeInsert(); };
    FLines->OnNewRecord = [this](TDataSet*) { LineNewRecord(); };
    // An exchange line brings the exchanged asset's book value, and nothing else.
    amount->OnValidate = [this](TField* f) {
        // Ordinary lines and an emptied amount pass unchecked. The comparison is exact, so on an
        // exchange line even a rounded figure is refused.
        TField* exchange = FLines->FieldByName(QStringLiteral("EXCASSETID"));
        if (exchange->IsNull() || VarIsNullOrEmpty(f->ValidatingValue()))
            return;
        if (f->ValidatingValue().value<Currency>() != GetExchangeBookValue(exchange->AsInteger()))
            RefuseLine("GLAMOUNT", Format(MSG_CANNOT_CHANGE.Text(), {STR_AMOUNT_EXC.Text()}));
    };
    FLines->BeforeEdit = [this](TDataSet*) { LineBeforeEdit(); };
    FLines->BeforePost = [this](TDataSet*) { LineBeforePost(); };
    FLines->BeforeDelete = [this](TDataSet*) { LineBeforeDelete(); };
    // The deleted row can no longer be read at this point, so the cost falls by the amount
    // remembered beforehand: a cost of 1,000 with 250 remembered becomes 750. The memory is then
    // zeroed, so the same amount cannot be taken off twice. Writing ASSETCOST needs the asset in
    // an edit state.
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

// Can be called at any time after the session is connected, and HandleEvent does so whenever
// another user changes a type, a department or an account. Each list is closed and read afresh, so
// its current row is not kept.
void TdmFixedAsset::ReopenLookups()
{
    // Keeps the accounts that no other account names as its parent. The text begins with "and", so
    // it has to follow a condition.
    const QString leaf = QStringLiteral("and (select count(ParentAccount) from GLAccnt where ParentAccount=  g.GLAccount)=0");
    const QString accounts = QStringLiteral("select GLACCOUNT, ACCOUNTNAME from GLACCNT g where ");
    const bool qs = FMode == 2;
    // Closes the query first, because its connection and its text are replaced before it opens
    // again.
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
    // Only the quick setup has this list; in the other modes the query stays closed. Besides the
    // new account it offers a row for a split over several accounts. The currency condition
    // matches the validator of the line account, which takes no currency or the home currency.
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

// The order matters. The connection comes first, since everything after it runs statements; the
// choice lists open before the assets; and the filter is set before the list opens, because
// AssetBeforeOpen builds its statement from it.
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
    // The test for registered events lets the method be called again without registering twice.
    // With RunIBEvent false nothing is registered, and RegisterAssetEvent then does nothing
    // either.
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
        // Counts through the method codes 10 to 13 and so adds four rows. This relies on the codes
        // being consecutive; a new method outside that range would need its own row.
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

// Loads an asset with its lines, or prepares a new one for id -1. A transaction is started if none
// is running. The lines are closed first because they belong to the asset that is about to be
// replaced.
void TdmFixedAsset::OpenAsset(int assetID)
{
    if (!Transaction()->InTransaction())
        Transaction()->StartTransaction();
    FAssetID = assetID;
    FLines->Close();
    FAsset->Close();
    // Runs AssetBeforeOpen and AssetAfterOpen, and with them the load events, before the lines
    // below are opened. A handler of those events therefore finds FLines closed.
    FAsset->Open();
    if (FMode == 0) {
        // When no asset was found the lines are opened for id -1, so the dataset is active in
        // either case.
        FLines->ParamByName(QStringLiteral("ASSETID")).SetAsInteger(FAsset->IsEmpty() ? -1 : F("ASSETID")->AsInteger());
        FLines->Open();
    }
}

void TdmFixedAsset::AssetBeforeOpen()
{
    // Reset before the open, because the insert that AssetAfterOpen may start sets it to true
    // again.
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
        // Passes true when the filter lets everything through, and false as soon as one condition
        // narrows the list.
        if (OnSetCaptionFiltered)
            OnSetCaptionFiltered(this, Filter.AssetType == -1 && Filter.DeprMethod == 0 && !Filter.UsageRange &&
                                           !Filter.AcquisitionRange && Filter.ShowActive && Filter.ShowDisposed &&
                                           Filter.Intangible == 2 && Filter.Fiscal == 2);
    }
}

// Returns every setting to its default except the description of the asset type, which is carried
// over. The date ranges are given bounds in advance, from 1 January of the current year to today:
// on 15 March they run from 1 January to 15 March.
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

// Gives the conditions that follow "Where 2=2", so each begins with "and" and an empty result is
// valid too. The dates are left as parameters for AssetBeforeOpen to bind.
QString TdmFixedAsset::BuildFilterSQL() const
{
    QString sql;
    if (Filter.AssetType >= 0)
        sql += QStringLiteral(" and a.ASSETTYPE=%1").arg(Filter.AssetType);
    // The filter holds a position in a list, where 0 means any method. Adding 9 turns it into the
    // code: 1 becomes 10, non depreciable, and 4 becomes 13, declining.
    if (Filter.DeprMethod > 0)
        sql += QStringLiteral(" and DEPMETHOD=%1").arg(Filter.DeprMethod + 9);
    if (Filter.UsageRange)
        sql += QStringLiteral(" and USAGEDATE between :UsageFrom and :UsageTo");
    if (Filter.AcquisitionRange)
        sql += QStringLiteral(" and PURCHASEDATE between :AcquisitionFrom and :AcquisitionTo");
    // With neither choice ticked the last branch asks for a value outside 0 and 1, so active and
    // disposed assets are both left out instead of both being shown.
    if (Filter.ShowActive && Filter.ShowDisposed)
        sql += QStringLiteral(" and Disposed  in (0,1)");
    else if (Filter.ShowDisposed)
        sql += QStringLiteral(" and Disposed  = 1");
    else if (Filter.ShowActive)
        sql += QStringLiteral(" and Disposed  = 0");
    else
        sql += QStringLiteral(" and not Disposed  in (0,1)");
    // The value 2 stands for both kinds and adds no condition, here and for the fiscal mark below;
    // 0 and 1 are compared as they are.
    if (Filter.Intangible != 2)
        sql += QStringLiteral(" and Intangible = %1").arg(Filter.Intangible);
    if (Filter.Fiscal != 2)
        sql += QStringLiteral(" and FisAsset = %1").arg(Filter.Fiscal);
    return sql;
}

// Prepares everything the handlers compare against later. An empty result starts an insert only
// for a single asset asked for as -1; an id that is not found leaves the dataset empty.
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
    // The date of the last change is that of the last journal or, before the first one, the
    // purchase date. Equal change and purchase dates thus mean that nothing was posted after the
    // acquisition.
    FChangeDate = !last->IsNull() && last->AsDateTime().Value() != 0 ? last->AsDateTime() : F("PURCHASEDATE")->AsDateTime();
    FLoadedPurchaseDate = F("PURCHASEDATE")->AsDateTime();
    FProposedCode = F("ASSETCODE")->AsString();
    FTypedCode = FProposedCode;
    FAccountingOption = true;
    FFullyDepreciated = false;
    ExchangeAllowed = true;
    FStale = false;
    SetRelationID(F("ASSETID")->AsString());
    if (FMode != 0)
        return;
    // Remembers what the database held at load time. CheckStale compares against it to tell a real
    // change from a mere alert.
    FOpenedSignature = StoredSignature();
    const int id = F("ASSETID")->AsInteger();
    FAccumulated = Currency();
    if (!FieldText("ACMDEPRACC").isEmpty() && F("DISPOSED")->AsInteger() != 1) {
        const TDateTime today = Date();
        // Depreciation may be posted ahead, so the balance is taken up to the later of today and
        // the last journal. With a last journal of 31 December and today 15 March, it runs to 31
        // December.
        const TDateTime until = !last->IsNull() && last->AsDateTime().Value() > today.Value() ? last->AsDateTime() : today;
        FAccumulated = DeprFA::GetAssetAccountBalance(*FMisc, id, FieldText("ACMDEPRACC"), F("USAGEDATE")->AsDateTime(), until, true, {});
    }
    // A disposed asset counts with its whole cost as disposed, and its accumulated amount was left
    // at zero above. Its book value therefore comes out as nothing: a cost of 1,000 less 1,000
    // less 0.
    FDisposedCost = F("DISPOSED")->AsInteger() == 1 ? F("ASSETCOST")->AsCurrency() : DeprFA::SumDisposedAssetValue(*FMisc, id);
    FireLoadEvents();
    RegisterAssetEvent();
}

// Brings the window in line with the loaded asset. Each callback is optional. The amounts must be
// set before this runs, as ShowAmounts passes them on.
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
    // The life in months is split for two inputs: 30 months are shown as 2 years and 6 months.
    if (OnSetEstimatedLife)
        OnSetEstimatedLife(this, life / 12);
    if (OnSetEstLifeMonth)
        OnSetEstLifeMonth(this, life % 12);
    if (OnActiveEstLife)
        OnActiveEstLife(this);
    if (OnSetDeprMethod)
        OnSetDeprMethod(this, F("DEPMETHOD")->AsInteger());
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
    // The exchange query runs only for a disposed asset, as the question does not arise for
    // another.
    const bool exchanged = disposed && DeprFA::IsExchangeAsset(*FMisc, F("ASSETID")->AsInteger());
    if (OnEnabledbtnDisposed)
        OnEnabledbtnDisposed(this, DeprFA::CanDispose(FAccountingOption, disposed, exchanged));
    if (OnSetCaptionDisposed)
        OnSetCaptionDisposed(this, DeprFA::DisposeCaption(disposed));
    if (OnVisiblelblDisposed)
        OnVisiblelblDisposed(this, disposed);
    if (OnEnabledbtnRevaluation)
        OnEnabledbtnRevaluation(this, !disposed);
    DoSetCaptionForm(STR_FIXEDASSET.Text() + QLatin1Char(' ') + F("ASSETNAME")->AsString());
    if (OnEnabledEditRevaluation)
        OnEnabledEditRevaluation(this, !disposed && GetEditableRevaluationID() > 0);
}

// Has to be called after a change of the cost, the disposed part or the accumulated depreciation,
// because the window is given the figures and does not work them out itself.
void TdmFixedAsset::ShowAmounts()
{
    if (OnSetDeprAmount)
        OnSetDeprAmount(this, FAccumulated);
    if (OnSetDisposedAmount)
        OnSetDisposedAmount(this, FDisposedCost);
    if (OnSetBookValue)
        OnSetBookValue(this, BookValue());
}

// Cost less the disposed part less the accumulated depreciation: 1,000 less 200 less 300 gives
// 500. It reads the cost from the field, so it follows an edit that has not been posted.
Currency TdmFixedAsset::BookValue() const
{
    return F("ASSETCOST")->AsCurrency() - FDisposedCost - FAccumulated;
}

// Follows one asset by a name made of FIXED_ASSET and its id, such as FIXED_ASSET42. HandleEvent
// builds the same name to recognise it, so the two must be kept alike.
void TdmFixedAsset::RegisterAssetEvent()
{
    if (!RunIBEvent || !FEvents->Registered())
        return;
    ReplaceRecordEvents(FEvents, {QStringLiteral("FIXED_ASSET")},
                        {QStringLiteral("FIXED_ASSET") + QString::number(F("ASSETID")->AsInteger())},
                        {QStringLiteral("FIXED_ASSET")});
}

// Joins the asset's row, its lines and the number of its latest change into one text, which
// differs when any of them was changed, added or removed. Lines are read in SEQ order so that
// equal data gives equal text.
QString TdmFixedAsset::StoredSignature()
{
    const int id = F("ASSETID")->AsInteger();
    QStringList parts;
    for (const char* sql : {"select * from FIXASSET where ASSETID = ?", "select * from FASETDET where ASSETID = ? order by SEQ",
                            "select coalesce(max(FACHANGEID), 0) from FACHANGES where ASSETID = ?"}) {
        ExecSQLValues(*FMisc, QLatin1String(sql), {id});
        for (; !FMisc->Eof(); FMisc->Next()) {
            // Null gets its own mark, so that it differs from an empty value. The row and query
            // marks, with the separator used in the join, keep the values apart: 1 and 23 do not
            // read like 12 and 3.
            for (int i = 0; i < FMisc->FieldCount(); ++i)
                parts << (FMisc->Fields(i).IsNull() ? QStringLiteral("<null>") : FMisc->Fields(i).AsString());
            parts << QStringLiteral("|");
        }
        FMisc->Close();
        parts << QStringLiteral("#");
    }
    return parts.join(QChar(0x1F));
}

// Does its work only after an event has marked the asset, and never while it is being edited,
// since a reload would throw the typing away.
void TdmFixedAsset::CheckStale()
{
    if (!FStale || AssetEditing())
        return;
    // The alert changed nothing that is stored for this asset, so the mark is dropped and the
    // caller goes on.
    if (StoredSignature() == FOpenedSignature) {
        FStale = false;
        return;
    }
    if (InformRefreshToUser)
        ShowTransactionChangedMsg(this);
    // The id is read before the dataset is reopened. AssetAfterOpen then clears the stale mark and
    // takes a new signature. Abort stops the caller, so that its change is not applied to values
    // the user has not seen yet.
    const int id = F("ASSETID")->AsInteger();
    ReopenLookups();
    OpenAsset(id);
    Abort();
}

// Returns -1 unless the newest change made on the last journal date has change code 11 and a
// revaluation number. A later change on the same date with another code hides the revaluation, so
// only the latest step can be edited.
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
    // Picks the id from the loaded asset and falls back on the one the module was opened with when
    // no row is there.
    CommitAndReopen(FAsset->Active() && !FAsset->IsEmpty() ? F("ASSETID")->AsInteger() : FAssetID);
}

// The right is tested first, as it needs no query. Staleness comes before the lock: CheckStale
// aborts after a reload, so an asset the user must look at again is not locked.
void TdmFixedAsset::CheckCanChange()
{
    if (GetUserPrivilage() && GetUserPrivilage()->UserLevel != UnknownUserLevel && !GetUserPrivilage()->FAE)
        throw Exception(MSG_CANNOT_EDIT.Text());
    CheckStale();
    LockAsset();
}

void TdmFixedAsset::LockAsset()
{
    if (!DeprFA::LockAsset(*FMisc, F("ASSETID")->AsInteger()))
        throw Exception(MSG_CANNOT_LOCKED.Text());
}

// The cost less the depreciation balance from the usage date to the last journal: 1,000 with a
// balance of 400 gives 600. An asset without an accumulated account gives its full cost, and an
// unknown id gives zero. The line's change handler and its amount validator both use this, so they
// agree on the figure.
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
    // An asset with no journal yet is measured on its usage date alone.
    const TDateTime last = FMisc->Fields(3).IsNull() ? usage : FMisc->Fields(3).AsDateTime();
    FMisc->Close();
    return cost - (account.isEmpty() ? Currency() : DeprFA::GetAssetAccountBalance(*FMisc, assetID, account, usage, last, false, {}));
}

// ---- the list and other users

void TdmFixedAsset::ReopenAssets()
{
    // A reload would discard the row being typed, so it is only noted here and carried out later
    // by RefreshIfPending.
    if (AssetEditing()) {
        FRefreshPending = true;
        return;
    }
    FAsset->Close();
    FAsset->Open();
    if (!FMirror)
        return;
    TMemTable* m = FMirror->tblFADummy();
    // The assets themselves are already reloaded at this point; only the mirror waits, because one
    // of its rows is being typed.
    if (IsEditState(m)) {
        FRefreshPending = true;
        return;
    }
    if (OnEnabledDummyFA)
        OnEnabledDummyFA(this, false);
    // The position is kept by row number. If rows have disappeared, the last one is taken: row 7
    // of a grid that now has 5 becomes row 5.
    const int row = m->Active() ? m->RecNo() : 0;
    try {
        FMirror->Reload();
        if (row > 0 && !m->IsEmpty())
            m->SetRecNo(std::min(row, m->RecordCount()));
    } catch (...) {
        // The grid must be enabled again after a failed reload too, or it would stay disabled once
        // the error is shown.
        if (OnEnabledDummyFA)
            OnEnabledDummyFA(this, true);
        throw;
    }
    if (OnEnabledDummyFA)
        OnEnabledDummyFA(this, true);
}

// Keeps the current asset by its id, with 0 meaning there was none. When the reload was put off,
// the search is skipped, so that the cursor does not leave the row being typed.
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
    // Cleared before the reload, because RefreshAssets reads the mark to decide whether to look
    // for the current asset, and sets it again if the reload has to wait once more.
    FRefreshPending = false;
    RefreshAssets();
}

// Alerts outside a transaction are ignored, as no data is being shown from one. Names are compared
// in upper case.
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
                // Each account is looked for in its own list, since the three lists hold different
                // account types and an account found in one says nothing about the others.
                ClearMissingLookupCode(*FAssetAccounts, *FAsset, *F("ASSETACC"), QString(), QStringLiteral("GLACCOUNT"));
                ClearMissingLookupCode(*FAccDep, *FAsset, *F("ACMDEPRACC"), QString(), QStringLiteral("GLACCOUNT"));
                ClearMissingLookupCode(*FDepExp, *FAsset, *F("DEPREXPACC"), QString(), QStringLiteral("GLACCOUNT"));
            }
        }
        return;
    }
    if (FMode == 0 && FAsset->Active() && !FAsset->IsEmpty() &&
        n == QLatin1String("FIXED_ASSET") + QString::number(F("ASSETID")->AsInteger())) {
        // The open asset is only marked, not reloaded. CheckStale looks at the mark when the user
        // next sets out to change something.
        FStale = true;
        return;
    }
    // The list modes reload for a change to any asset or any expenditure line, since their rows
    // may show either one.
    if ((n == QLatin1String("FIXED_ASSET") || n == QLatin1String("FASETDET")) && FMode != 0)
        RefreshAssets();
}
