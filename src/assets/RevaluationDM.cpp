/*
 * Holds one revaluation of a fixed asset in a memory table and writes it to the database with the
 * vouchers and rows that follow from it. OpenRevaluation has to run first: it reads the asset into
 * FAsset, then loads the stored row or appends a new one that NewRecord fills. Field events keep
 * the rate current and refuse unsuitable methods and accounts, while BeforePost checks the record
 * as a whole. SaveRevaluation posts the record and runs SaveSteps inside a savepoint. The lookups
 * share the statement FMisc, and FSaving turns off defaults and whole-record checks while the
 * module itself fills the table.
 */
#include "assets/RevaluationDM.h"

#include "assets/FixedAssetDM.h"
#include "assets/FixedAssetText.h"
#include "core/ProjectResourceString.h"
#include "core/UserPrivilage.h"
#include "core/UtilityQuery.h"
#include "data/IBCustomDataSet.h"
#include "data/MemTable.h"
#include "fb/IBSQL.h"
#include "fb/IBSavepoint.h"
#include "fb/IBDatabase.h"
#include "posting/GLAccntUpdateUnit.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

using namespace ProjectResourceString;

namespace {

QVariant DateParam(TDateTime d)
{
    return QVariant::fromValue(d);
}

// Turns the -1 that SaveSteps uses for "no voucher" back into a database NULL. Zero and other
// negative numbers become NULL as well.
QVariant KeyOrNull(int id)
{
    return id > 0 ? QVariant(id) : QVariant();
}

const char* const AmountFields[] = {"AMOUNT", "RESIDU", "GAINORLOSSAMOUNT", "DEPRECIATIONRATE", "LASTBOOKVALUE"};
const char* const IntegerFields[] = {"FAREVID", "ASSETID", "DEPTMETHOD", "ESTLIFE", "JVID", "DEPRJVID", "GLHISTID"};
// The order matters. FAREVID must stay first, because WriteRecord takes the first value as the key
// of its update, and the rate must come after method and life, because loading those two
// recalculates it. The text is split at a comma plus one blank, so that separator must be kept
// exactly, also where the two literals join.
const char* const Columns = "FAREVID, ASSETID, REVDATE, AMOUNT, GAINORLOSSACNT, DEPTMETHOD, ESTLIFE, RESIDU, JVID, DEPRJVID, "
                            "GLHISTID, GAINORLOSSAMOUNT, LASTJOURNALDATE, DEPRECIATIONRATE, LASTBOOKVALUE";

} // namespace

// Builds the tables and their events without touching the database. The queries get their database
// and transaction in OpenRevaluation.
TdmRevaluation::TdmRevaluation(QObject* owner, TIBDatabase* database, TIBTransaction* transaction, int revaluationID,
                               int assetID, int userID)
    : TAnchestorDataModule(owner), FDatabase(database), FTransaction(transaction), FRevaluationID(revaluationID),
      FAssetID(assetID), FUserID(userID), FRevaluation(std::make_unique<TMemTable>()), FMethods(std::make_unique<TMemTable>()),
      FAccounts(std::make_unique<TIBQuery>()), FMisc(std::make_unique<TIBSQL>()), FDepr(std::make_unique<DeprFA>())
{
    DefineFields();
}

TdmRevaluation::~TdmRevaluation() = default;

TField* TdmRevaluation::F(const char* name) const
{
    return FRevaluation->FieldByName(QLatin1String(name));
}

void TdmRevaluation::DefineFields()
{
    FRevaluation->SetName(QStringLiteral("tblRevaluation"));
    for (const char* name : IntegerFields)
        FRevaluation->AddField(QLatin1String(name), TFieldType::ftInteger);
    for (const char* name : {"REVDATE", "LASTJOURNALDATE"})
        FRevaluation->AddField(QLatin1String(name), TFieldType::ftDate);
    FRevaluation->AddField(QStringLiteral("GAINORLOSSACNT"), TFieldType::ftString, 30);
    for (const char* name : AmountFields) {
        FRevaluation->AddField(QLatin1String(name), TFieldType::ftBCD);
        F(name)->SetDisplayFormat(QStringLiteral("#,##0.##"));
        F(name)->SetEditFormat(QStringLiteral("###0.####"));
    }
    // Keeps an asset on its side of the line between non-depreciable (10) and depreciable (11 to
    // 13): an asset with method 10 can keep only 10, and one with another method may change among
    // the others but not to 10. An empty value passes.
    F("DEPTMETHOD")->OnValidate = [this](TField* f) {
        const Variant v = f->ValidatingValue();
        if (VarIsNullOrEmpty(v))
            return;
        const int method = Variant(v).toInt();
        if (FAsset.Method == 10 && method != 10)
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_3.Text(), {STR_DEPRE_METHOD.Text()}));
        if (FAsset.Method != 10 && method == 10)
            throw Exception(Format(MSG_ERROR_MUST_SPECIFIC.Text(),
                                   {STR_DEPRE_METHOD.Text(), STR_DEPMETHOD_STRAIGHTLINE.Text() + QStringLiteral(" / ") +
                                                                 STR_DEPMETHOD_SUM_YEAR_DIGIT.Text() + QStringLiteral(" / ") +
                                                                 STR_DEPMETHOD_D_DECLINING.Text()}));
    };
    F("DEPTMETHOD")->OnChange = [this](TField*) { RecalcRate(); };
    F("ESTLIFE")->OnChange = [this](TField*) { RecalcRate(); };
    // A cleared salvage value becomes zero at once. Setting the zero changes the field again, but
    // it is no longer null then, so the handler stops there.
    F("RESIDU")->OnChange = [](TField* f) {
        if (f->IsNull())
            f->SetAsCurrency(Currency());
    };
    // The listener is told true only when there is a last journal date and it differs from the
    // usage date, that is, when the asset has been journalled since it was taken into use.
    F("LASTJOURNALDATE")->OnChange = [this](TField* f) {
        if (OnVisLastJournal)
            OnVisLastJournal(this, !f->IsNull() && f->AsDateTime() != FAsset.UsageDate);
    };
    F("GAINORLOSSACNT")->OnValidate = [this](TField* f) {
        const Variant v = f->ValidatingValue();
        if (VarIsNullOrEmpty(v))
            return;
        // This lookup runs on FMisc whenever the account is set, so no other result may still be
        // open on it at that moment. Without a PO_VARIANT entry the account is accepted.
        const Variant variance = SelectValue(*FMisc, QStringLiteral("select GLAccount from DefAccnt where Name = ?"),
                                             {QStringLiteral("PO_VARIANT")});
        if (!VarIsNullOrEmpty(variance) && Variant(variance).toString() == Variant(v).toString())
            throw Exception(Format(FixedAssetText::ACCOUNT_IS_VARIANCE.Text(),
                                   {STR_ACCOUNTNO.Text() + QLatin1Char(' ') + Variant(v).toString(), STR_PO_VARIANT.Text() + QLatin1Char('.')}));
    };
    // FSaving is let through here so that LoadRevaluation can append a stored row for a user who
    // may view revaluations but not enter them.
    FRevaluation->BeforeInsert = [this](TDataSet*) {
        if (!FRight && !FSaving)
            throw Exception(MSG_CANNOT_INSERT.Text());
    };
    FRevaluation->BeforeEdit = [this](TDataSet*) {
        if (!FRight)
            throw Exception(MSG_CANNOT_EDIT.Text());
    };
    // A row that is being loaded from the database must not draw a new key or receive defaults,
    // hence the test of FSaving.
    FRevaluation->OnNewRecord = [this](TDataSet*) {
        if (!FSaving)
            NewRecord();
    };
    FRevaluation->BeforePost = [this](TDataSet*) { BeforePost(); };

    FMethods->SetName(QStringLiteral("tblDeprMethod"));
    FMethods->AddField(QStringLiteral("DeprMethod"), TFieldType::ftInteger);
    FMethods->AddField(QStringLiteral("MethodName"), TFieldType::ftString, 100);
}

void TdmRevaluation::OpenRevaluation()
{
    for (TIBQuery* q : {FAccounts.get()}) {
        q->SetDatabase(FDatabase);
        q->SetTransaction(FTransaction);
    }
    FMisc->SetDatabase(FDatabase);
    FMisc->SetTransaction(FTransaction);
    // A transaction the caller already has running is joined, so the module sees the caller's
    // uncommitted work.
    if (!FTransaction->InTransaction())
        FTransaction->StartTransaction();
    const TUserPrivilage* rights = GetUserPrivilage();
    // Has to be known before LoadRevaluation, since appending a new revaluation there runs
    // BeforeInsert, which tests it.
    FRight = !rights || rights->UserLevel == UnknownUserLevel || rights->FAREV;
    FDisposed = DeprFA::SumDisposedAssetValue(*FMisc, FAssetID);
    FMethods->Open();
    // Emptied first so that opening the module again does not list the methods twice.
    FMethods->EmptyTable();
    const std::pair<int, const TResString*> methods[] = {{10, &STR_DEPMETHOD_NONDEPRECIABLE},
                                                         {11, &STR_DEPMETHOD_STRAIGHTLINE},
                                                         {12, &STR_DEPMETHOD_SUM_YEAR_DIGIT},
                                                         {13, &STR_DEPMETHOD_D_DECLINING}};
    for (const auto& [code, text] : methods) {
        FMethods->Append();
        FMethods->FieldByName(QStringLiteral("DeprMethod"))->SetAsInteger(code);
        FMethods->FieldByName(QStringLiteral("MethodName"))->SetAsString(text->Text());
        FMethods->Post();
    }
    // The asset and FDisposed must be in place before the revaluation is loaded: the field checks
    // and the defaults of a new record calculate with them.
    ReadAsset();
    // Offers only accounts of the listed types that have no child accounts and are not suspended.
    FAccounts->SetSQLText(QStringLiteral(
        "select GLAccount, AccountName from GLAccnt g where AccountType in (17,18,19,20,21) and (select count(GLAccount) "
        "from GLAccnt where ParentAccount = g.GLAccount)=0 and Suspended = 0 order by GLAccount"));
    FAccounts->Open();
    LoadRevaluation();
}

// Fills FAsset once per opening. A save does not refresh it, so later saves in the same session
// still see the asset as it was when opened; ValueBefore and FSnapshot allow for that.
void TdmRevaluation::ReadAsset()
{
    ExecSQLValues(*FMisc, QStringLiteral("select AssetCode, AssetAcc, AcmDeprAcc, AssetCost, UsageDate, LastJournalDate, DeprExpAcc, "
                                         "Residu, EstimatedLife, DeptID, DepMethod from FixAsset where AssetID = ?"),
                  {FAssetID});
    // The shared statement is closed before the exception leaves, so that it is free for the next
    // query.
    if (FMisc->Eof()) {
        FMisc->Close();
        throw Exception(MSG_NO_RECORD_DELETE.Text());
    }
    TIBSQL& q = *FMisc;
    // The indexes follow the column order of the select above, so a column added there must go at
    // the end or shift the numbers here.
    FAsset.Code = q.Fields(0).AsString();
    FAsset.AssetAcc = q.Fields(1).AsString();
    FAsset.AcmDeprAcc = q.Fields(2).AsString();
    FAsset.Cost = q.Fields(3).AsCurrency();
    FAsset.UsageDate = q.Fields(4).AsDateTime();
    // A missing date stays distinct from a real one, so that NewRecord can fall back to the usage
    // date.
    FAsset.LastJournalDate = q.Fields(5).IsNull() ? std::nullopt : std::optional<TDateTime>(q.Fields(5).AsDateTime());
    FAsset.DeprExpAcc = q.Fields(6).AsString();
    FAsset.Residue = q.Fields(7).IsNull() ? Currency() : q.Fields(7).AsCurrency();
    FAsset.Life = q.Fields(8).AsInteger();
    FAsset.DeptID = q.Fields(9).IsNull() ? QVariant() : QVariant(q.Fields(9).AsInteger());
    FAsset.Method = q.Fields(10).AsInteger();
    q.Close();
}

void TdmRevaluation::LoadRevaluation()
{
    FLoaded = false;
    FRevaluation->Open();
    FRevaluation->EmptyTable();
    FStored = false;
    if (FRevaluationID != -1) {
        ExecSQLValues(*FMisc, QStringLiteral("select %1 from FAREVALUATION r where FARevID = ?").arg(QLatin1String(Columns)),
                      {FRevaluationID});
        // The row is read whole first: the fields' checks use the same statement.
        const QStringList columns = QString::fromLatin1(Columns).split(QStringLiteral(", "));
        std::vector<Variant> row;
        if (!FMisc->Eof())
            for (int i = 0; i < columns.size(); ++i) {
                const TIBSQLField& v = FMisc->Fields(i);
                row.push_back(v.IsNull() ? Variant() : v.AsVariant());
            }
        FMisc->Close();
        if (!row.empty()) {
            // The stored row is taken in as it is, without a new record's defaults or the checks.
            FStored = true;
            // Stops NewRecord and BeforePost for this append. The OnValidate and OnChange handlers
            // of the single fields still run.
            FSaving = true;
            FRevaluation->Append();
            // Setting method and life triggers RecalcRate, but the stored rate is assigned later
            // in the loop and so has the last word.
            for (int i = 0; i < columns.size(); ++i) {
                TField* f = FRevaluation->FieldByName(columns.at(i));
                if (VarIsNullOrEmpty(row[i]))
                    f->Clear();
                else
                    f->SetValue(row[i]);
            }
            FRevaluation->Post();
            FSaving = false;
        }
        // The values before this revaluation's own changes, for the re-posting in place.
        FSnapshot.GainOrLoss = F("GAINORLOSSAMOUNT")->IsNull() ? Currency() : F("GAINORLOSSAMOUNT")->AsCurrency();
        FSnapshot.Date = F("REVDATE")->AsDateTime();
        // The increase is taken from the expenditure line this revaluation wrote, which is the
        // amount already contained in the asset's cost.
        FSnapshot.CostIncrease = SelectCurrency(*FMisc, QStringLiteral("select GLAmount from FAsetDet where AssetID = ? and RevID = ?"),
                                                {FAssetID, FRevaluationID});
    }
    FireLifeEvents();
    if (!F("LASTJOURNALDATE")->IsNull() && OnVisLastJournal)
        OnVisLastJournal(this, F("LASTJOURNALDATE")->AsDateTime() != FAsset.UsageDate);
    // Set before the append below, so Loaded() already answers true while the events of a new
    // record fire.
    FLoaded = true;
    // Appending runs NewRecord through OnNewRecord, which replaces the -1 in FRevaluationID with a
    // real key.
    if (FRevaluationID == -1)
        FRevaluation->Append();
}

// Splits the remaining life for display: 42 months are reported as 3 years and 6 months.
void TdmRevaluation::FireLifeEvents()
{
    const int life = F("ESTLIFE")->AsInteger();
    if (OnSetEstLifeYear)
        OnSetEstLifeYear(this, life / 12);
    if (OnSetEstLifeMonth)
        OnSetEstLifeMonth(this, life % 12);
    if (OnSetDeprMethod)
        OnSetDeprMethod(this, F("DEPTMETHOD")->AsInteger());
}

int TdmRevaluation::MonthsUsed(TDateTime date) const
{
    int prior = 0, last = 0;
    DeprFA::SplitMonthsBetween(FAsset.UsageDate, date, prior, last);
    return prior + last;
}

Currency TdmRevaluation::Accumulated(TDateTime date, const QList<int>& excluded)
{
    return DeprFA::GetAssetAccountBalance(*FMisc, FAssetID, FAsset.AcmDeprAcc, FAsset.UsageDate, date, true, excluded);
}

// Lists this revaluation's own vouchers, to be left out of a balance. When it has none the list
// holds -1, so the callers always pass at least one number.
QList<int> TdmRevaluation::Vouchers(bool withDepreciation) const
{
    QList<int> list;
    if (!F("JVID")->IsNull())
        list << F("JVID")->AsInteger();
    if (withDepreciation && !F("DEPRJVID")->IsNull())
        list << F("DEPRJVID")->AsInteger();
    if (list.isEmpty())
        list << -1;
    return list;
}

// Starts from the last journal date, or the usage date if nothing was journalled, and proposes the
// current book value as the new value, so the untouched record gives no gain or loss.
void TdmRevaluation::NewRecord()
{
    const TDateTime from = FAsset.LastJournalDate.value_or(FAsset.UsageDate);
    // Nothing is posted yet, so gain and increase start at zero. The date is the proposed one: if
    // the user keeps it, SaveSteps sees no move and posts no depreciation.
    FSnapshot = TSnapshot{Currency(), Currency(), from};
    const Variant key = SelectValue(*FMisc, QStringLiteral("select FAREVID from GETFAREVID"));
    FRevaluationID = Variant(key).toInt();
    F("FAREVID")->SetAsInteger(FRevaluationID);
    F("ASSETID")->SetAsInteger(FAssetID);
    F("REVDATE")->SetAsDateTime(from);
    F("LASTJOURNALDATE")->SetAsDateTime(from);
    // For example, a cost of 1000 with nothing disposed and 300 depreciated gives a book value of
    // 700.
    const Currency book = FAsset.Cost - FDisposed - Accumulated(from, Vouchers(true));
    F("LASTBOOKVALUE")->SetAsCurrency(book);
    F("AMOUNT")->SetAsCurrency(book);
    // GainOrLoss reads REVDATE and AMOUNT from the record, so both are set before this.
    F("GAINORLOSSAMOUNT")->SetAsCurrency(GainOrLoss());
    F("DEPTMETHOD")->SetAsInteger(FAsset.Method);
    // An asset with a life of 60 months and 18 used has 42 left. One used beyond its life gets 0
    // instead of a negative number.
    F("ESTLIFE")->SetAsInteger(std::max(0, FAsset.Life - MonthsUsed(from)));
    F("RESIDU")->SetAsCurrency(FAsset.Residue);
    RecalcRate();
    FireLifeEvents();
}

// Gives a yearly percentage from the remaining months. With 48 months left, method 11 gives 1200 /
// 48 = 25 and method 13 twice that, 50. Methods 10 and 12, and a life of zero, give a rate of
// zero, which also avoids dividing by zero.
void TdmRevaluation::RecalcRate()
{
    if (F("DEPTMETHOD")->IsNull())
        return;
    const int method = F("DEPTMETHOD")->AsInteger();
    const int life = F("ESTLIFE")->AsInteger();
    if (method < 10 || method > 13)
        return;
    Currency rate;
    if (life > 0 && (method == 11 || method == 13))
        rate = TDeprExact::Ratio((method == 13 ? 200 : 100) * 12, life).ToCurrency();
    F("DEPRECIATIONRATE")->SetAsCurrency(rate);
}

// Compares the new value with the book value at the revaluation date. Take a cost of 1000, nothing
// disposed and 300 accumulated: a value of 700 gives 0, 800 gives a gain of 100 and 600 a loss of
// -100. A value of 1200 gives 300, all that was accumulated, and CostIncrease supplies the other
// 200.
Currency TdmRevaluation::GainOrLoss()
{
    const Currency cost = FAsset.Cost;
    const Currency net = cost - FDisposed;
    const Currency value = F("AMOUNT")->IsNull() ? Currency() : F("AMOUNT")->AsCurrency();
    // Only the gain or loss voucher is left out, so a repeated save does not count its own earlier
    // settlement. The depreciation voucher of this revaluation stays in, because it belongs to the
    // book value at that date.
    const Currency accumulated = Accumulated(F("REVDATE")->AsDateTime(), Vouchers(false));
    if (accumulated == cost - value)
        return Currency();
    if (value <= net)
        return value - (net - accumulated);
    return accumulated;
}

// Once a revaluation is saved, the asset row carries the new values, so the old ones must come
// from the change rows. The separate existence test lets a recorded value of zero win over the
// fallback.
Currency TdmRevaluation::ValueBefore(int code, Currency fallback)
{
    const QVariantList key{F("FAREVID")->AsInteger(), code};
    const QString sql = QStringLiteral("select OldValue from FAChanges where RevID = ? and ChangeCode = ?");
    return SelectExists(*FMisc, sql, key) ? SelectCurrency(*FMisc, sql, key) : fallback;
}

// With a net cost of 1000 before the revaluation, a value of 1200 gives 200. A value of 800 gives
// 0 for a depreciable asset, where the fall is a matter for GainOrLoss, and -200 for a
// non-depreciable one.
Currency TdmRevaluation::CostIncrease()
{
    const Currency value = F("AMOUNT")->IsNull() ? Currency() : F("AMOUNT")->AsCurrency();
    const Currency before = ValueBefore(3, FAsset.Cost - FDisposed);
    if (value > before || FAsset.Method == 10)
        return value - before;
    return Currency();
}

// The focus moves before the exception is thrown, since nothing after the throw would run. Callers
// pass nullptr where no field is to be focused.
void TdmRevaluation::Refuse(const TDMNotifyEvent& focus, const QString& message)
{
    if (focus)
        focus(this);
    throw Exception(message);
}

void TdmRevaluation::BeforePost()
{
    // The post at the end of SaveSteps, and the one that loads a stored row, must not be checked
    // again.
    if (FSaving)
        return;
    if (F("GAINORLOSSACNT")->AsString().trimmed().isEmpty())
        Refuse(OnFocusGOrLAccount, Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_GAINORLOSSACC.Text()}));
    // An empty amount counts as zero and is refused with the same message.
    const Currency value = F("AMOUNT")->IsNull() ? Currency() : F("AMOUNT")->AsCurrency();
    if (value == Currency())
        Refuse(OnFocusAmount, ERR_REV_ZERO.Text());
    if (value < Currency())
        Refuse(OnFocusAmount, Format(MSG_MUST_BIGGER_THAN_ZERO.Text(), {STR_REVAMOUNT.Text()}));
    // The same day as the last journal is allowed; only an earlier date is refused.
    const TDateTime revDate = F("REVDATE")->AsDateTime();
    if (F("LASTJOURNALDATE")->AsDateTime() > revDate)
        Refuse(OnFocusRevDate, Format(STR_ERREXPDATE2.Text(), {STR_REVDATE.Text(),
                                                               FormatDateTime(QStringLiteral("dd mmm yyyy"), F("LASTJOURNALDATE")->AsDateTime())}));
    const int used = MonthsUsed(revDate);
    const Currency residue = F("RESIDU")->IsNull() ? Currency() : F("RESIDU")->AsCurrency();
    const int remaining = F("ESTLIFE")->AsInteger();
    // The life had already run out by the revaluation date, say 60 months of life and 64 used.
    // Salvage value and life can then no longer be changed: the first must equal the asset's and
    // the remaining life must be 0. The checks below are left out for such an asset.
    if (FAsset.Life < used) {
        if (residue != FAsset.Residue)
            Refuse(nullptr, Format(MSG_ERROR_MUST_SPECIFIC.Text(),
                                   {STR_SALVAGE.Text(), FormatCurrUnits(QStringLiteral("#,##0.####;(#,##0.####)"), FAsset.Residue.Raw(), FormatSettings())}));
        if (remaining != 0)
            Refuse(nullptr, Format(MSG_ERROR_MUST_SPECIFIC.Text(), {STR_ESTIMATEDLIFE.Text(), QStringLiteral("0")}));
        return;
    }
    if (residue > value)
        Refuse(OnFocusResidu, Format(MSG_ERROR_UPDATEDATA_3.Text(), {STR_SALVAGE.Text(), STR_REVAMOUNT.Text()}));
    // The life the asset has after the revaluation, the months used and those left, is held to
    // the card's limit.
    if (used + remaining > TdmFixedAsset::MaxLifeMonths)
        Refuse(nullptr, Format(FixedAssetText::LIFE_TOO_LONG.Text(),
                               {STR_ESTIMATEDLIFE.Text(), QString::number(TdmFixedAsset::MaxLifeMonths / 12)}));
    const int method = F("DEPTMETHOD")->AsInteger();
    if (DeprFA::IsLifeTooShort(method, used + remaining)) {
        // The message names the shortest remaining life that is accepted. For method 13 with 6
        // months used it is 25 - 6 = 19 months, shown as 1 year and 7 months.
        const int m = (method == 13 ? 25 : 12) - used;
        Refuse(nullptr, Format(STR_ERREXPDATE2.Text(),
                               {STR_ESTIMATEDLIFE.Text(), Format(STR_YEARS.Text(), {QString::number(m / 12)}) + QLatin1Char(' ') +
                                                              Format(STR_MONTHS.Text(), {QString::number(m % 12)})}));
    }
}

QVariant TdmRevaluation::Key(TField* field)
{
    return field->IsNull() ? QVariant() : QVariant(field->AsInteger());
}

void TdmRevaluation::WriteRecord()
{
    // Each field is bound by its own type, and a null field is bound as NULL, not as zero or an
    // empty text.
    const auto value = [this](const char* name) -> QVariant {
        TField* f = F(name);
        if (f->IsNull())
            return QVariant();
        switch (f->DataType()) {
        case TFieldType::ftDate:
            return DateParam(f->AsDateTime());
        case TFieldType::ftBCD:
            return QVariant::fromValue(f->AsCurrency());
        case TFieldType::ftInteger:
            return f->AsInteger();
        default:
            return f->AsString();
        }
    };
    const QStringList columns = QString::fromLatin1(Columns).split(QStringLiteral(", "));
    QVariantList values;
    for (const QString& c : columns)
        values << value(c.toLatin1().constData());
    if (FStored) {
        QStringList sets;
        for (const QString& c : columns.mid(1))
            sets << c + QStringLiteral(" = ?");
        // Moves the key from the front to the end, where the update's condition expects it: 7, a,
        // b becomes a, b, 7. The set list above leaves the key out in the same way.
        values << values.takeFirst();
        ExecSQLValues(*FMisc, QStringLiteral("update FAREVALUATION set %1 where FAREVID = ?").arg(sets.join(QStringLiteral(", "))),
                      values);
    } else {
        ExecSQLValues(*FMisc, QStringLiteral("insert into FAREVALUATION (%1) values (%2)")
                                  .arg(QLatin1String(Columns), QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                      values);
    }
}

// Checks the record first and then writes everything or nothing. A save outside insert or edit
// state does nothing.
void TdmRevaluation::SaveRevaluation()
{
    const TDataSetState state = FRevaluation->State();
    if (state != TDataSetState::dsInsert && state != TDataSetState::dsEdit)
        return;
    // What the save writes into the record goes with it when the save fails.
    const TDataSetSnapshot typed = FRevaluation->TakeSnapshot();
    // Runs BeforePost. It stands before the savepoint, so a refusal leaves the database untouched
    // and the record open for correction.
    FRevaluation->Post();
    const bool stored = FStored;
    TIBSavepoint step(FDatabase, FTransaction);
    try {
        SaveSteps();
        step.Release();
    } catch (...) {
        // The statement may still hold the result of the step that failed, so it is closed before
        // the rollback.
        FMisc->Close();
        step.Rollback();
        FSaving = false;
        // SaveSteps sets FStored as soon as the row is written. After the rollback a new row is
        // gone again, and the next attempt must insert it, not update it.
        FStored = stored;
        FRevaluation->RestoreSnapshot(typed);
        throw;
    }
    FStored = true;
    // The saved state becomes the base for the next save in this session. If the first save added
    // 200 to the cost and the next makes it 250, only 50 more is added.
    FSnapshot.GainOrLoss = F("GAINORLOSSAMOUNT")->AsCurrency();
    FSnapshot.Date = F("REVDATE")->AsDateTime();
    FSnapshot.CostIncrease = CostIncrease();
    if (OnRefreshFA)
        OnRefreshFA(this);
}

// Relies on its order: the depreciation is posted before the gain is measured, the voucher keys
// are settled before the change rows name them, and the record is written a second time at the end
// to store what the steps filled in.
void TdmRevaluation::SaveSteps()
{
    TIBSQL& q = *FMisc;
    const int revID = F("FAREVID")->AsInteger();
    const TDateTime revDate = F("REVDATE")->AsDateTime();
    const TDateTime from = F("LASTJOURNALDATE")->AsDateTime();
    const bool depreciable = FAsset.Method != 10;
    const bool moved = revDate != FSnapshot.Date;
    // Currency keeps four decimals in its raw integer, so a life of 60 is 600000 raw and the
    // division gives 60 back.
    const int lifeBefore = int(ValueBefore(1, Currency(FAsset.Life)).Raw() / 10000);
    const int methodBefore = int(ValueBefore(2, Currency(FAsset.Method)).Raw() / 10000);
    const Currency costBefore = ValueBefore(3, FAsset.Cost - FDisposed);
    const Currency residueBefore = ValueBefore(4, FAsset.Residue);
    // The record is kept in the table first so that the change rows and lines may name it.
    FSaving = true;
    // The caller has just posted the record, so it must be reopened to take the voucher keys and
    // the gain.
    FRevaluation->Edit();
    WriteRecord();
    FStored = true;

    // The depreciation up to the revaluation date with the values before it.
    if (depreciable && moved) {
        int prior = 0, last = 0;
        DeprFA::SplitMonthsBetween(from, revDate, prior, last);
        // The date may have moved without a month to depreciate, in which case a voucher from an
        // earlier save has to go.
        if (prior + last > 0) {
            // -1 asks for a new voucher; an existing number lets the earlier one be posted again
            // in place.
            const int jvid = F("DEPRJVID")->IsNull() ? -1 : F("DEPRJVID")->AsInteger();
            const int made = FDepr->CreateDepreciationVoucher(q, FAsset.DeprExpAcc, Vouchers(true), FAsset.DeptID, jvid, FUserID,
                                                              FAssetID, methodBefore, lifeBefore, residueBefore, costBefore,
                                                              FAsset.AcmDeprAcc, revDate, from, FAsset.UsageDate);
            if (made > 0)
                F("DEPRJVID")->SetAsInteger(made);
            else
                F("DEPRJVID")->Clear();
        } else if (!F("DEPRJVID")->IsNull()) {
            // The key is still needed for voiding, so the field is cleared afterwards.
            DeprFA::VoidVoucher(q, FUserID, F("DEPRJVID")->AsInteger());
            F("DEPRJVID")->Clear();
        }
    }

    // The gain or loss, now that the depreciation to the date is posted.
    const Currency gain = GainOrLoss();
    F("GAINORLOSSAMOUNT")->SetAsCurrency(gain);
    const QString gainAcc = F("GAINORLOSSACNT")->AsString();
    // An unchanged gain on an unchanged date leaves the posted voucher alone. A moved date posts
    // it again even if the amount is the same, because the voucher carries the date.
    if (depreciable && (gain != FSnapshot.GainOrLoss || moved)) {
        if (gain != Currency()) {
            const int jvid = F("JVID")->IsNull() ? -1 : F("JVID")->AsInteger();
            const bool isGain = gain > Currency();
            // The amount passed is positive in both cases, and the two accounts change places
            // instead: a loss of -100 goes in as 100 with the gain or loss account first.
            const int made = FDepr->SaveDepreciation(q, isGain ? FAsset.AcmDeprAcc : gainAcc, isGain ? gainAcc : FAsset.AcmDeprAcc,
                                                     isGain ? gain : -gain, revDate, FAssetID, FUserID, QStringLiteral("FA"),
                                                     QStringLiteral("DPR"), STR_DEPRECIATION.Text(), QString(), FAsset.DeptID, jvid);
            F("JVID")->SetAsInteger(made);
        } else if (!F("JVID")->IsNull()) {
            DeprFA::VoidVoucher(q, FUserID, F("JVID")->AsInteger());
            F("JVID")->Clear();
        }
    }

    // The cost increase: its journal and the asset's expenditure line.
    const Currency increase = CostIncrease();
    if (increase != Currency()) {
        // The journal number is drawn once and kept, so later saves use the same journal.
        if (F("GLHISTID")->IsNull())
            F("GLHISTID")->SetAsInteger(DeprFA::GetNewGLHistID(q));
        TPost_AquisitionFA post;
        TJurnalLineList lines;
        const int dept = FAsset.DeptID.isValid() ? FAsset.DeptID.toInt() : 0;
        // The two lines cancel out: an increase of 200 puts 200 on the asset account and -200 on
        // the gain or loss account. A fall in value of a non-depreciable asset reverses both
        // signs.
        for (const auto& [account, amount] : {std::pair{FAsset.AssetAcc, increase}, std::pair{gainAcc, -increase}}) {
            TJurnalLineRec l;
            l.GLAccount = account;
            l.BaseAmount = amount;
            l.PrimeAmount = amount;
            l.DeptID = dept;
            l.FAssetID = FAssetID;
            post.AddLine(lines, l);
        }
        TJurnalRec header(F("GLHISTID")->AsInteger(), QStringLiteral("FA"), QStringLiteral("ACQ"),
                          QString(STR_FIXEDASSET.Text() + QLatin1Char(0x20) + FAsset.Code).left(80), revDate, Variant(), 0, FUserID);
        post.Post(q, header, lines);
        const Variant name = SelectValue(q, QStringLiteral("select AccountName from GLAccnt where GLAccount = ?"), {gainAcc});
        const QVariant description = VarIsNullOrEmpty(name) ? QVariant() : QVariant(Variant(name).toString());
        // Finds the line this revaluation wrote earlier, so that a repeated save changes it
        // instead of adding a second one.
        const Variant seq = SelectValue(q, QStringLiteral("select Seq from FAsetDet where AssetID = ? and RevID = ?"), {FAssetID, revID});
        if (!VarIsNullOrEmpty(seq)) {
            ExecSQLValues(q, QStringLiteral("update FASETDET set GLACCOUNT = ?, GLAMOUNT = ?, DESCRIPTION = ?, EXPDATE = ? "
                                            "where ASSETID = ? and SEQ = ? and RevID = ?"),
                          {gainAcc, QVariant::fromValue(increase), description, DateParam(revDate), FAssetID, Variant(seq).toInt(), revID});
        } else {
            const Variant top = SelectValue(q, QStringLiteral("select Max(Seq) from FAsetDet where AssetID = ?"), {FAssetID});
            // Numbering continues after the asset's highest line and starts at 1 if it has none.
            const int next = VarIsNullOrEmpty(top) ? 1 : Variant(top).toInt() + 1;
            ExecSQLValues(q, QStringLiteral("insert into FASETDET (ASSETID, SEQ, GLACCOUNT, GLAMOUNT, DESCRIPTION, EXPDATE, REVID) "
                                            "values (?, ?, ?, ?, ?, ?, ?)"),
                          {FAssetID, next, gainAcc, QVariant::fromValue(increase), description, DateParam(revDate), revID});
        }
    } else if (!F("GLHISTID")->IsNull()) {
        TPost_AquisitionFA post;
        post.InsertBalanceTemp(q, FUserID, F("GLHISTID")->AsInteger(), QStringLiteral("Deleted Acq "));
        F("GLHISTID")->Clear();
        ExecSQLValues(q, QStringLiteral("delete from FASETDET where ASSETID = ? and RevID = ?"), {FAssetID, revID});
    }

    // The change rows with the values before the revaluation.
    const int glHistID = F("GLHISTID")->IsNull() ? -1 : F("GLHISTID")->AsInteger();
    const int jvid = F("JVID")->IsNull() ? -1 : F("JVID")->AsInteger();
    const int deprJVID = F("DEPRJVID")->IsNull() ? -1 : F("DEPRJVID")->AsInteger();
    // Codes 1 to 4 hold what the asset had before, while code 11 holds the gain or loss itself.
    const std::pair<int, Currency> changes[] = {{1, Currency(FAsset.Life)},
                                                {2, Currency(FAsset.Method)},
                                                {3, FAsset.Cost - FDisposed},
                                                {4, FAsset.Residue},
                                                {11, gain}};
    for (const auto& [code, oldValue] : changes) {
        if (!SelectExists(q, QStringLiteral("select FAChangeID from FAChanges where AssetID = ? and ChangeCode = ? and RevID = ?"),
                          {FAssetID, code, revID})) {
            DeprFA::InsertFAChange(q, FAssetID, QVariant(), QString(), glHistID, jvid, deprJVID, revID, revDate, oldValue, code);
            continue;
        }
        // On a repeated save the old values under codes 1 to 4 are left as first recorded, because
        // FAsset may by then hold the results of this very revaluation. Only code 11 gets a new
        // value.
        const bool withValue = code == 11;
        if (!moved && !(withValue && gain != FSnapshot.GainOrLoss))
            continue;
        // The values must follow the placeholders of the statement below, where the old value
        // stands second and only for code 11.
        QVariantList values{DateParam(revDate)};
        if (withValue)
            values << QVariant::fromValue(gain);
        values << KeyOrNull(deprJVID) << KeyOrNull(jvid) << KeyOrNull(glHistID) << FAssetID << code << revID;
        ExecSQLValues(q, QStringLiteral("update FAchanges set ChangeDate = ?, %1DeprJVID = ?, JVID = ?, GLHistID = ? where AssetID = ? "
                                        "and ChangeCode = ? and RevID = ?")
                             .arg(withValue ? QStringLiteral("OldValue = ?, ") : QString()),
                      values);
    }

    // The asset: the cost moved by the change of the increase, the values from now on.
    const int used = MonthsUsed(revDate);
    // The asset stores its whole life, not the remaining one: 18 months used and 42 left give 60.
    // A life that had already run out stays as it was.
    const int life = FAsset.Life < used ? FAsset.Life : used + F("ESTLIFE")->AsInteger();
    // The cost already contains the increase of the previous save, so only the difference is
    // added: 200 before and 0 now takes 200 off again.
    const Currency diff = increase - FSnapshot.CostIncrease;
    ExecSQLValues(q, QStringLiteral("update FixAsset set AssetCost = AssetCost + ?, LastJournalDate = ?, Residu = ?, EstimatedLife = ?, "
                                    "DepMethod = ? where AssetID = ?"),
                  {QVariant::fromValue(diff), DateParam(revDate), QVariant::fromValue(F("RESIDU")->AsCurrency()), life,
                   F("DEPTMETHOD")->AsInteger(), FAssetID});
    // Gets only the asset's key, so the new life and method must already be in the asset row.
    DeprFA::UpdateDepreciationRate(q, FAssetID);
    WriteRecord();
    // Posted while FSaving is still set, so that BeforePost lets it through.
    FRevaluation->Post();
    FSaving = false;
}
