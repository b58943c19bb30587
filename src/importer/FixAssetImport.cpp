/*
 * Saves source rows as fiscal asset types, asset types and fixed assets, each through its own data
 * module. For a row, ReadRow fills a field record from defaults, cells and lookup lists, SaveRow
 * inserts one record from it, and GuardedRow turns an exception into a failed row. A fixed asset
 * taken from another company file (source kind 5) also brings its purchase lines and the accounts
 * they need and, on request, its later expenditures, depreciation and changes. SQL() works in the
 * company being filled and SourceSQL() in the other one; each is a shared statement, so results
 * are copied and the statement closed before the next query. Database changes of a failed row are
 * left to its savepoint, and SaveRow only cancels what is still pending.
 */
#include "importer/FixAssetImport.h"

#include "assets/FixAssetTypeDM.h"
#include "assets/FixedAssetDM.h"
#include "core/IndentUpdate.h"
#include "core/UtilityPeriod.h"
#include "core/UtilityQuery.h"
#include "data/DB.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBSQL.h"
#include "importer/GDBExtractData.h"
#include "importer/ImportEntityText.h"
#include "importer/ImportText.h"
#include "ledger/GLAccountDM.h"
#include "posting/DeprFAUnit.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <algorithm>

using namespace ImportEntityText;

namespace {

// Leaves a null, closed or merely browsing dataset alone, so a catch block can call it however far
// the save had got, even when attaching the module failed.
void CancelPending(TDataSet* ds)
{
    if (ds && ds->Active() && (ds->State() == TDataSetState::dsInsert || ds->State() == TDataSetState::dsEdit))
        ds->Cancel();
}

// Reuses a new record the module may already have opened, instead of appending another after it.
TDataSet& Inserting(TDataSet* ds)
{
    if (ds->State() != TDataSetState::dsInsert)
        ds->Append();
    return *ds;
}

// ImportRow of the three: a refusal of a reader or of the card fails the row; a card's refusal
// is logged with its message.
template <class Read, class Save>
bool GuardedRow(TImport& importer, Read&& read, Save&& save)
{
    // A refusal adds no log entry here, unlike any other Exception, whose message is logged.
    // Something thrown that is not an Exception passes on to the caller.
    try {
        read();
        save();
    } catch (const EImportRowRefused&) {
        return false;
    } catch (const Exception& e) {
        importer.AddError(e.Message());
        return false;
    }
    return true;
}

} // namespace

// ---- field records

TFisFAField::TFisFAField()
{
    TypeName.SetText(fkText, 20);
}

TFATypeField::TFATypeField()
{
    TypeName.SetText(fkText, 20);
}

TFixedAssetField::TFixedAssetField()
{
    AssetCode.SetText(fkCode, 30);
    Description.SetText(fkName, 240);
    for (TFieldPropString* a : {&AssetAccount, &AccumAccount, &ExpenseAccount, &ExpenditureAccount})
        a->SetText(fkCode, 30);
    Notes.SetText(fkText, 240);
    Expenditure.Kind = fkMoney;
}

// ---- fiscal fixed-asset types

TFisFAImport::TFisFAImport() : FFields(std::make_unique<TFisFAField>()) {}
TFisFAImport::~TFisFAImport() = default;

bool TFisFAImport::ImportRow()
{
    return GuardedRow(*this, [this] { ReadRow(); }, [this] { SaveRow(); });
}

// The field record lives as long as the importer, so each value is set to its default before its
// cell is read; otherwise an unmapped column would carry over what the previous row left.
void TFisFAImport::ReadRow()
{
    // Only the reading is skipped: the fields keep what they hold, and SaveRow still runs on them.
    if (Cells().isEmpty())
        return;
    TFisFAField& f = *FFields;
    f.DeprMethod.Value = FDefaultDeprMethod;
    LookupInteger(f.DeprMethod.Column, f.DeprMethod.Value, FMethodLookups);
    f.TypeName.Value = FDefaultTypeName;
    ReadString(f.TypeName);
    f.EstimatedLife.Value = FDefaultLife;
    ReadInteger(f.EstimatedLife);
}

void TFisFAImport::SaveRow()
{
    TFisFAField& f = *FFields;
    TdmFisFAType module(nullptr, 0, -1, UserID(), HWND(), 0, Transaction(), Database());
    module.RunIBEvent = false;
    try {
        module.AttachDatabase();
        TDataSet& ds = Inserting(module.tblFisFAType());
        ds.FieldByName(QStringLiteral("FAFISDESC"))->SetAsString(f.TypeName.Value);
        ds.FieldByName(QStringLiteral("FISESTLIFE"))->SetAsString(QString::number(f.EstimatedLife.Value));
        // A negative method means none was chosen and leaves the column to the module; 0 is a
        // value like any other and is written.
        if (f.DeprMethod.Value >= 0)
            ds.FieldByName(QStringLiteral("DEPRMETHOD"))->SetAsInteger(f.DeprMethod.Value);
        module.SaveRecord();
    } catch (...) {
        // What the card wrote goes with the row's savepoint.
        CancelPending(module.tblFisFAType());
        // Rethrown so that GuardedRow can log the message and fail the row.
        throw;
    }
}

// ---- fixed-asset types

TFATypeImport::TFATypeImport() : FFields(std::make_unique<TFATypeField>()) {}
TFATypeImport::~TFATypeImport() = default;

bool TFATypeImport::ImportRow()
{
    return GuardedRow(*this, [this] { ReadRow(); }, [this] { SaveRow(); });
}

void TFATypeImport::ReadRow()
{
    if (Cells().isEmpty())
        return;
    TFATypeField& f = *FFields;
    f.TypeName.Value = FDefaultTypeName;
    ReadString(f.TypeName);
    f.FiscalType.Value = FDefaultFiscalType;
    LookupInteger(f.FiscalType.Column, f.FiscalType.Value, FFiscalLookups);
}

void TFATypeImport::SaveRow()
{
    TFATypeField& f = *FFields;
    TdmFixAssetType module(nullptr, 0, -1, UserID(), Transaction(), Database());
    module.RunIBEvent = false;
    try {
        module.AttachDatabase();
        TDataSet& ds = Inserting(module.tblFAType());
        ds.FieldByName(QStringLiteral("FATYPEDESC"))->SetAsString(f.TypeName.Value);
        // As with the method above, 0 counts as a type and only a negative value means none.
        if (f.FiscalType.Value >= 0)
            ds.FieldByName(QStringLiteral("AFISTYPEID"))->SetAsInteger(f.FiscalType.Value);
        module.SaveRecord();
    } catch (...) {
        CancelPending(module.tblFAType());
        throw;
    }
}

// ---- fixed assets

TFixedAssetImport::TFixedAssetImport() : FFields(std::make_unique<TFixedAssetField>()) {}
TFixedAssetImport::~TFixedAssetImport() = default;

bool TFixedAssetImport::ImportRow()
{
    return GuardedRow(*this, [this] { ReadRow(); }, [this] { SaveRow(); });
}

bool TFixedAssetImport::AccountExists(const QString& account)
{
    return SelectExists(SQL(), QStringLiteral("select 1 from GLACCNT where GLACCOUNT = ?"), {account});
}

// SaveRow and CopyHistory fall back to a description when this comes out empty.
QString TFixedAssetImport::AccountNameOf(const QString& account)
{
    return SelectText(SQL(), QStringLiteral("select ACCOUNTNAME from GLACCNT where GLACCOUNT = ?"), {account}).trimmed();
}

// Reads the account once per importer. The separate flag also remembers an empty answer, so the
// query is not repeated; each row that needs the account then fails, while rows that do not need
// it still import.
QString TFixedAssetImport::OpeningBalanceEquity()
{
    if (!FOpeningEquityRead) {
        FOpeningEquity = DeprFA::GetOpeningBalanceEquity(SQL()).trimmed();
        FOpeningEquityRead = true;
    }
    if (FOpeningEquity.isEmpty())
        throw Exception(Format(STR_NOT_FOUND.Text(), {STR_OPENING_EQUITY.Text()}));
    return FOpeningEquity;
}

void TFixedAssetImport::ReadRow()
{
    if (Cells().isEmpty())
        return;
    TFixedAssetField& f = *FFields;
    // Sets the default first and then translates the cell through the list kept for this field;
    // the enum value is the index into FLookups. The account helper below does the same for texts.
    const auto lookup = [this](TFieldPropInteger& p, int value, TList list) {
        p.Value = value;
        LookupInteger(p.Column, p.Value, FLookups[size_t(list)]);
    };
    const auto account = [this](TFieldPropString& p, const QString& value, TList list) {
        p.Value = value;
        LookupString(p, FLookups[size_t(list)]);
    };
    f.SourceAssetID.Value = 0;
    // For other source kinds the ID stays 0, which makes SaveRow build a single expenditure line
    // instead of copying lines.
    if (FSourceKind == 5)
        ReadInteger(f.SourceAssetID);
    f.AssetCode.Value = FDefaultAssetCode;
    ReadString(f.AssetCode);
    CheckNoLineBreak(f.AssetCode);
    f.Description.Value.clear();
    ReadString(f.Description);
    f.PurchaseDate.Value = f.PurchaseDate.Column == 0 ? TDateTime() : f.PurchaseDate.Value;
    ReadDate(f.PurchaseDate);
    f.UsageDate.Value = f.UsageDate.Column == 0 ? TDateTime() : f.UsageDate.Value;
    ReadDate(f.UsageDate);
    lookup(f.AssetType, FDefaultAssetType, ltAssetType);
    lookup(f.Department, 0, ltDepartment);
    f.LifeYears.Value = 0;
    ReadInteger(f.LifeYears);
    f.LifeMonths.Value = 0;
    ReadInteger(f.LifeMonths);
    lookup(f.DeprMethod, FDefaultDeprMethod, ltDeprMethod);
    account(f.AssetAccount, FDefaultAssetAccount, ltAssetAccount);
    account(f.AccumAccount, FDefaultAccumAccount, ltAccumAccount);
    account(f.ExpenseAccount, FDefaultExpenseAccount, ltExpenseAccount);
    account(f.ExpenditureAccount, FDefaultExpenditureAccount, ltExpenditureAccount);
    lookup(f.Intangible, 0, ltIntangible);
    lookup(f.FiscalAsset, 0, ltFiscalAsset);
    f.Notes.Value.clear();
    ReadString(f.Notes);
    f.SalvageValue.Value = Currency();
    ReadCurrency(f.SalvageValue);
    f.Expenditure.Value = Currency();
    ReadCurrencies(f.Expenditure, true);
    // An empty quantity cell is one asset, as an unmapped column is.
    f.Quantity.Value = Currency(1);
    if (f.Quantity.Column > 0 && !CellOf(f.Quantity.Column).trimmed().isEmpty())
        ReadCurrency(f.Quantity);
}

// The order matters: the asset's own fields come first, then its lines, then the salvage value,
// which is compared with the cost those lines make. SaveAsset follows, and the history comes last
// because CopyHistory reads the saved asset back by its ID.
void TFixedAssetImport::SaveRow()
{
    TFixedAssetField& f = *FFields;
    auto module = std::make_unique<TdmFixedAsset>(nullptr, Database(), Transaction(), UserID(), -1, 0);
    module->RunIBEvent = false;
    try {
        module->AttachDatabase();
        // Without a code nothing is handed over, and the code is left to the module.
        if (!f.AssetCode.Value.trimmed().isEmpty())
            module->SetTypedCode(f.AssetCode.Value.trimmed());
        TDataSet& a = *module->tblFixAsset();
        if (a.State() != TDataSetState::dsInsert)
            a.Append();
        const auto put = [&a](const char* column) { return a.FieldByName(QLatin1String(column)); };
        put("ASSETNAME")->SetAsString(f.Description.Value);
        put("PURCHASEDATE")->SetAsDateTime(f.PurchaseDate.Value);
        put("USAGEDATE")->SetAsDateTime(f.UsageDate.Value);
        put("QUANTITY")->SetAsCurrency(f.Quantity.Value);
        // Here, and for the department, fiscal and intangible values below, 0 means not given, and
        // the field is not written.
        if (f.AssetType.Value > 0)
            put("ASSETTYPE")->SetAsInteger(f.AssetType.Value);
        // The card reacts to each of these: a non-depreciable asset takes its method first, any
        // other its life first.
        const int life = f.LifeYears.Value * 12 + f.LifeMonths.Value;
        // The life is in months: 4 years and 6 months give 4 * 12 + 6 = 54.
        if (f.DeprMethod.Value == FixedAssetMethods::NonDepreciable) {
            put("DEPMETHOD")->SetAsInteger(f.DeprMethod.Value);
            put("ESTIMATEDLIFE")->SetAsInteger(life);
        } else {
            put("ESTIMATEDLIFE")->SetAsInteger(life);
            if (f.DeprMethod.Value >= 0)
                put("DEPMETHOD")->SetAsInteger(f.DeprMethod.Value);
        }
        if (f.Department.Value > 0)
            put("DEPTID")->SetAsInteger(f.Department.Value);
        put("NOTES")->SetAsString(f.Notes.Value);
        if (f.FiscalAsset.Value > 0)
            put("FISASSET")->SetAsInteger(f.FiscalAsset.Value);
        put("ASSETACC")->SetAsString(f.AssetAccount.Value);
        put("ACMDEPRACC")->SetAsString(f.AccumAccount.Value);
        put("DEPREXPACC")->SetAsString(f.ExpenseAccount.Value);
        if (f.Intangible.Value > 0)
            put("INTANGIBLE")->SetAsInteger(f.Intangible.Value);

        // Zero passes; only a negative amount is refused. The check also applies when the lines
        // are copied from the source, although the amount itself is then not used.
        if (f.Expenditure.Value < Currency())
            throw Exception(Format(ImportText::STR_MUST_BE_BIGGER.Text(), {STR_EXPENDITURE.Text()}));
        if (FSourceKind == 5 && f.SourceAssetID.Value > 0) {
            CopyPurchaseLines(*module, f.SourceAssetID.Value);
        } else {
            // One expenditure line dated the purchase date; a purchase on or before the start of
            // the company's books, or one without an expenditure account, is an opening balance.
            const TDateTime start = GetCompanyStartDate(SQL());
            // With books starting on 1 January, a purchase of 15 December or of 1 January itself
            // goes to the opening balance equity even if the row names an account; one of 2
            // January keeps the row's account.
            QString lineAccount = f.ExpenditureAccount.Value.trimmed();
            if (lineAccount.isEmpty() || f.PurchaseDate.Value.Value() <= start.Value())
                lineAccount = OpeningBalanceEquity();
            TDataSet& line = *module->tblFAsetDet();
            line.Append();
            line.FieldByName(QStringLiteral("EXPDATE"))->SetAsDateTime(f.PurchaseDate.Value);
            line.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(lineAccount);
            line.FieldByName(QStringLiteral("GLAMOUNT"))->SetAsCurrency(f.Expenditure.Value);
            const QString name = AccountNameOf(lineAccount);
            // The account's name describes the line; the asset's description, cut to 60
            // characters, is used only when there is no name.
            line.FieldByName(QStringLiteral("DESCRIPTION"))->SetAsString(name.isEmpty() ? f.Description.Value.left(60) : name);
            line.Post();
        }
        const bool history = FWithDepreciation && FSourceKind == 5 && f.SourceAssetID.Value > 0;
        // The salvage value is set only after the lines, so the asset record has to be editable
        // again in case posting them ended its edit.
        module->EnsureEdit();
        // A salvage value above the cost the purchase lines make waits for the history's later
        // expenditures.
        const bool deferSalvage = history && put("ASSETCOST")->AsCurrency() < f.SalvageValue.Value;
        // For example, with purchase lines of 1,000, later expenditures of 500 and a salvage value
        // of 1,200, the asset is saved with 0 and gets the 1,200 once the history is in.
        put("RESIDU")->SetAsCurrency(deferSalvage ? Currency() : f.SalvageValue.Value);
        module->SaveAsset();
        if (history) {
            CopyHistory(*module, f.SourceAssetID.Value);
            // Written straight to the table after the history, so the module does not react to
            // this value as it does to a field change.
            if (deferSalvage)
                ExecSQLValues(SQL(), QStringLiteral("update FIXASSET set RESIDU = ? where ASSETID = ?"),
                              {QVariant::fromValue(f.SalvageValue.Value), put("ASSETID")->AsInteger()});
        }
    } catch (...) {
        UndoRow(*module);
        throw;
    }
}

// Runs while the exception is on its way out of SaveRow; the line is cancelled before the asset it
// belongs to.
void TFixedAssetImport::UndoRow(TdmFixedAsset& module)
{
    // The asset, its lines and its acquisition journal go with the row's savepoint; the card's
    // pending rows are dropped so that nothing of them is posted afterwards.
    CancelPending(module.tblFAsetDet());
    CancelPending(module.tblFixAsset());
}

// ---- another company file's assets

TIBSQL* TFixedAssetImport::SourceSQL()
{
    // Any source other than a company file gives null, which the copying methods take as nothing
    // to copy.
    auto* company = dynamic_cast<TGDBExtractData*>(FSource);
    if (!company)
        return nullptr;
    // Made on first use and kept for the later rows. The statement is set only after the
    // transaction has started, so a failed start is tried again on the next call.
    if (!FSourceSQL) {
        FSourceTransaction = std::make_unique<TIBTransaction>(nullptr);
        FSourceTransaction->SetDefaultDatabase(&company->SourceDatabase());
        // Read-only, so the other company's file cannot be changed through it, and without waiting
        // on locks that its users may hold.
        FSourceTransaction->SetParams({QStringLiteral("read"), QStringLiteral("read_committed"), QStringLiteral("rec_version"),
                                       QStringLiteral("nowait")});
        FSourceTransaction->StartTransaction();
        FSourceSQL = std::make_unique<TIBSQL>();
        FSourceSQL->SetDatabase(&company->SourceDatabase());
        FSourceSQL->SetTransaction(FSourceTransaction.get());
    }
    return FSourceSQL.get();
}

// Takes only the lines dated on the source asset's purchase date; CopyHistory fetches the others,
// so the two selections do not overlap.
void TFixedAssetImport::CopyPurchaseLines(TdmFixedAsset& module, int sourceAssetID)
{
    TIBSQL* q = SourceSQL();
    if (!q)
        return;
    struct TLine {
        TDateTime Date;
        Currency Amount;
        QString Description, Account;
    };
    // Collected before anything is written, because MapAccount in the loop below runs its own
    // queries on the same source statement and would end this one.
    std::vector<TLine> lines;
    ExecSQLValues(*q, QStringLiteral("select d.EXPDATE, d.GLAMOUNT, d.DESCRIPTION, d.GLACCOUNT from FASETDET d join FIXASSET a on "
                                     "a.ASSETID = d.ASSETID where d.ASSETID = ? and d.EXPDATE = a.PURCHASEDATE order by d.SEQ"),
                  {sourceAssetID});
    for (; !q->Eof(); q->Next())
        lines.push_back({q->Fields(0).AsDateTime(), q->Fields(1).IsNull() ? Currency() : q->Fields(1).AsCurrency(),
                         q->Fields(2).AsString().trimmed(), q->Fields(3).AsString().trimmed()});
    q->Close();
    const TDateTime start = GetCompanyStartDate(SQL());
    const QString expenditure = FFields->ExpenditureAccount.Value.trimmed();
    // MapAccount may create an account, and it is called only in the last branch: opening lines
    // and a given expenditure account add no accounts to the company.
    for (const TLine& l : lines) {
        // A line of the books' opening is an opening balance; a later one keeps its account, or
        // the one given for every asset.
        const QString account = l.Date.Value() <= start.Value() ? OpeningBalanceEquity()
                                : !expenditure.isEmpty()          ? expenditure
                                                                  : MapAccount(module, l.Account);
        TDataSet& line = *module.tblFAsetDet();
        line.Append();
        line.FieldByName(QStringLiteral("EXPDATE"))->SetAsDateTime(l.Date);
        line.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(account);
        line.FieldByName(QStringLiteral("GLAMOUNT"))->SetAsCurrency(l.Amount);
        // The source's own description wins; the account's name fills in only for a blank one.
        line.FieldByName(QStringLiteral("DESCRIPTION"))->SetAsString(l.Description.isEmpty() ? AccountNameOf(account) : l.Description);
        line.Post();
    }
}

// Finds the account for a source line in three steps: the same number if it can take expenditures,
// then an account of the same name, then a copy of the source's account.
QString TFixedAssetImport::MapAccount(TdmFixedAsset& module, const QString& sourceAccount)
{
    // A matching number is enough; the names are not compared.
    if (module.IsExpenditureAccount(sourceAccount))
        return sourceAccount;
    TIBSQL* q = SourceSQL();
    const QString name = q ? SelectText(*q, QStringLiteral("select ACCOUNTNAME from GLACCNT where GLACCOUNT = ?"), {sourceAccount}).trimmed()
                           : QString();
    if (!name.isEmpty()) {
        // Upper case on both sides ignores differences in case, and of several matches the lowest
        // number is tried. An account of type 7 qualifies only in the home currency, and the match
        // must still pass IsExpenditureAccount.
        const QString same = SelectText(SQL(),
                                        QStringLiteral("select first 1 GLACCOUNT from GLACCNT where upper(ACCOUNTNAME) = upper(?) and "
                                                       "((ACCOUNTTYPE = 7 and CURRENCYID = ?) or ACCOUNTTYPE in (10, 14, 15, 16, 20, 21)) "
                                                       "order by GLACCOUNT"),
                                        {name, module.GetHomeCurrencyID()})
                                 .trimmed();
        if (!same.isEmpty() && module.IsExpenditureAccount(same))
            return same;
    }
    return CopyAccount(sourceAccount);
}

// Creates the source's account here with its name and type, and returns the number it was given,
// which may differ from the source's.
QString TFixedAssetImport::CopyAccount(const QString& sourceAccount)
{
    TIBSQL* q = SourceSQL();
    if (!q)
        throw Exception(Format(STR_NOT_FOUND.Text(), {sourceAccount}));
    ExecSQLValues(*q, QStringLiteral("select ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID from GLACCNT where GLACCOUNT = ?"), {sourceAccount});
    if (q->Eof()) {
        // Closed before the throw, so the shared statement is free for the next row.
        q->Close();
        throw Exception(Format(STR_NOT_FOUND.Text(), {sourceAccount}));
    }
    const QString name = q->Fields(0).AsString().trimmed();
    const int type = q->Fields(1).AsInteger();
    q->Close();
    // The number can be taken, since MapAccount also gets here when the company has that number
    // but the account cannot take expenditures. A unique code derived from it is used then.
    QString number = sourceAccount;
    if (AccountExists(number)) {
        TIndentUpdateStr tree;
        number = tree.MakeUniqueCode(SQL(), QStringLiteral("GLACCNT"), number, QString(), QStringLiteral("GLACCOUNT"));
    }
    // Type 7 gets the home currency of the company being filled, not the one the source account
    // had; for other types -1 tells CreateAccount to leave the currency unset.
    const int home = SelectValue(SQL(), QStringLiteral("select first 1 DEFAULTCURRENCYID from COMPANY")).toInt();
    CreateAccount(number, name, type, type == 7 ? home : -1);
    return number;
}

// Works in the import's own transaction, so the account is undone with the row if the asset fails
// later, and lookups for following lines can already find it.
void TFixedAssetImport::CreateAccount(const QString& number, const QString& name, int type, int currencyID)
{
    TdmGLAccount module(nullptr, 0, UserID(), QString(), Transaction(), Database());
    module.IsRegisterEvent = false;
    module.ApplyRules = true;
    module.AskDeleteConfirmation = false;
    module.AttachDatabase(true);
    module.NewAccount();
    TDataSet& ds = module.tblGLAccnt();
    ds.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(number);
    ds.FieldByName(QStringLiteral("ACCOUNTNAME"))->SetAsString(name);
    ds.FieldByName(QStringLiteral("ACCOUNTTYPE"))->SetAsInteger(type);
    if (currencyID >= 0)
        ds.FieldByName(QStringLiteral("CURRENCYID"))->SetAsInteger(currencyID);
    ds.FieldByName(QStringLiteral("SUBACCOUNT"))->SetAsInteger(0);
    module.SaveAccount();
}

// Adds what happened to the source asset after its purchase, in an order that matters:
// expenditures and their journals, then depreciation, then the changes, which look up journals by
// date, and last the asset's totals. Much of it is written by SQL directly, so the saved asset
// must already exist.
void TFixedAssetImport::CopyHistory(TdmFixedAsset& module, int sourceAssetID)
{
    TIBSQL* src = SourceSQL();
    if (!src)
        return;
    TIBSQL& q = SQL();
    const int id = module.tblFixAsset()->FieldByName(QStringLiteral("ASSETID"))->AsInteger();
    // Read back from the table, so the code, accounts and purchase date are those actually saved,
    // whether they came from the row or from the module.
    ExecSQLValues(q, QStringLiteral("select ASSETCODE, ASSETACC, ACMDEPRACC, DEPREXPACC, DEPTID, PURCHASEDATE from FIXASSET "
                                    "where ASSETID = ?"),
                  {id});
    if (q.Eof()) {
        q.Close();
        return;
    }
    const QString code = q.Fields(0).AsString().trimmed(), assetAcc = q.Fields(1).AsString().trimmed(),
                  acmAcc = q.Fields(2).AsString().trimmed(), expAcc = q.Fields(3).AsString().trimmed();
    // A missing department stays null instead of turning into department 0.
    const QVariant dept = q.Fields(4).IsNull() ? QVariant() : QVariant(q.Fields(4).AsInteger());
    const TDateTime purchase = q.Fields(5).AsDateTime();
    q.Close();
    ExecSQLValues(*src, QStringLiteral("select PURCHASEDATE, USAGEDATE, ACMDEPRACC, LASTJOURNALDATE from FIXASSET where ASSETID = ?"),
                  {sourceAssetID});
    if (src->Eof()) {
        src->Close();
        return;
    }
    const TDateTime srcPurchase = src->Fields(0).AsDateTime(), srcUsage = src->Fields(1).AsDateTime();
    const QString srcAcm = src->Fields(2).AsString().trimmed();
    const bool hasLast = !src->Fields(3).IsNull();
    const TDateTime srcLast = hasLast ? src->Fields(3).AsDateTime() : TDateTime();
    src->Close();
    // Only in a source whose RESERVED2 begins with 3 does a REVID mark a line as a revaluation;
    // elsewhere the REVID is ignored.
    const bool oldSource =
        SelectText(*src, QStringLiteral("select first 1 RESERVED2 from COMPANY")).trimmed().startsWith(QLatin1Char('3'));
    const TDateTime start = GetCompanyStartDate(q);
    const auto dateValue = [](TDateTime d) { return QVariant::fromValue(d); };

    // The later expenditures, each date with its acquisition journal.
    struct TLine {
        TDateTime Date;
        Currency Amount;
        QString Account, Description;
        bool Revaluation;
    };
    std::vector<TLine> lines;
    ExecSQLValues(*src, QStringLiteral("select EXPDATE, GLAMOUNT, GLACCOUNT, DESCRIPTION, REVID from FASETDET where ASSETID = ? "
                                       "and EXPDATE <> ? order by EXPDATE, SEQ"),
                  {sourceAssetID, dateValue(srcPurchase)});
    for (; !src->Eof(); src->Next())
        lines.push_back({src->Fields(0).AsDateTime(), src->Fields(1).IsNull() ? Currency() : src->Fields(1).AsCurrency(),
                         src->Fields(2).AsString().trimmed(), src->Fields(3).AsString().trimmed(),
                         oldSource && !src->Fields(4).IsNull()});
    src->Close();
    // Continues the numbering of the lines already saved: after a highest SEQ of 2 the next line
    // gets 3, and without lines the first gets 1.
    int seq = SelectValue(q, QStringLiteral("select coalesce(max(SEQ), 0) from FASETDET where ASSETID = ?"), {id}).toInt();
    QList<TDateTime> dates;
    for (const TLine& l : lines) {
        // A revaluation goes against the opening balance equity whatever its date. Such lines keep
        // the source's description, while the others take the name of their account.
        const bool opening = l.Date.Value() <= start.Value() || l.Revaluation;
        const QString account = opening ? OpeningBalanceEquity() : MapAccount(module, l.Account);
        const QString name = opening ? l.Description : AccountNameOf(account);
        ExecSQLValues(q, QStringLiteral("insert into FASETDET (ASSETID, SEQ, GLACCOUNT, GLAMOUNT, DESCRIPTION, EXPDATE) values "
                                        "(?, ?, ?, ?, ?, ?)"),
                      {id, ++seq, account, QVariant::fromValue(l.Amount), (name.isEmpty() ? l.Description : name).left(40),
                       dateValue(l.Date)});
        // Collects each date once: lines on 5 May, 5 May and 9 June lead to two journals. The new
        // asset's purchase date is left out; it can turn up here when the row gives another date
        // than the source has.
        if (l.Date.Value() != purchase.Value() && !std::any_of(dates.begin(), dates.end(), [&](TDateTime d) {
                return d.Value() == l.Date.Value();
            }))
            dates << l.Date;
    }
    const QString acquisition = STR_KIND_FIXED_ASSET.Text() + QLatin1Char(' ') + code;
    // Starts after the loop above, when every line of a date is already in the table.
    for (TDateTime d : dates)
        DeprFA::PostExpenditureJournal(q, id, assetAcc, dept, d, DeprFA::GetNewGLHistID(q), acquisition, UserID(), false);

    // The depreciation the source booked, as adjustments up to each change date and its last
    // journal date: before the books' start against the opening balance equity.
    DeprFA depr;
    const QString adjust = QStringLiteral("Dep. Adjust on Imported");
    // Books the movement of the source's accumulated depreciation account between two dates as one
    // entry dated at the end; no movement books nothing. A movement of -200 is booked as 200 with
    // the two accounts swapped, so the amount handed over is always positive.
    const auto post = [&](TDateTime from, TDateTime to) {
        const Currency amount = DeprFA::GetAssetAccountBalance(*src, sourceAssetID, srcAcm, from, to, false, {});
        if (amount == Currency())
            return;
        // The end date alone decides for the whole span.
        const QString debit = to.Value() <= start.Value() ? OpeningBalanceEquity() : expAcc;
        if (amount > Currency())
            depr.SaveDepreciation(q, debit, acmAcc, amount, to, id, UserID(), QStringLiteral("FA"), QStringLiteral("DPR"), adjust,
                                  adjust, dept, -1);
        else
            depr.SaveDepreciation(q, acmAcc, debit, Currency() - amount, to, id, UserID(), QStringLiteral("FA"),
                                  QStringLiteral("DPR"), adjust, adjust, dept, -1);
    };
    QList<TDateTime> changeDates;
    // Each date once and in ascending order, because the dates cut the time into consecutive
    // spans.
    ExecSQLValues(*src, QStringLiteral("select distinct CHANGEDATE from FACHANGES where ASSETID = ? and CHANGECODE not in "
                                       "(5, 6, 7, 8, 9) and CHANGEDATE is not null order by CHANGEDATE"),
                  {sourceAssetID});
    for (; !src->Eof(); src->Next())
        changeDates << src->Fields(0).AsDateTime();
    src->Close();
    // With usage from 1 January, changes on 31 March and 30 June and a last journal of 31
    // December, the spans are 1 January to 31 March, 1 April to 30 June and 1 July to 31 December.
    // Starting a day after the previous end keeps a movement from being counted twice.
    TDateTime from = srcUsage;
    for (TDateTime to : changeDates) {
        post(from, to);
        from = TDateTime(to.Value() + 1);
    }
    // The rest after the last change, booked only when the source's last journal is later than the
    // start of the open span.
    if (hasLast && srcLast.Value() > from.Value())
        post(from, srcLast);

    // The change history, each change on the journal of its date.
    struct TChange {
        int Code;
        Currency OldValue;
        TDateTime Date;
    };
    std::vector<TChange> changes;
    // Read again in the order of their IDs, this time with every change kept, so several on one
    // date are copied in the source's sequence.
    ExecSQLValues(*src, QStringLiteral("select CHANGECODE, OLDVALUE, CHANGEDATE from FACHANGES where ASSETID = ? and CHANGECODE "
                                       "not in (5, 6, 7, 8, 9) and CHANGEDATE is not null order by FACHANGEID"),
                  {sourceAssetID});
    for (; !src->Eof(); src->Next())
        changes.push_back({src->Fields(0).AsInteger(), src->Fields(1).IsNull() ? Currency() : src->Fields(1).AsCurrency(),
                           src->Fields(2).AsDateTime()});
    src->Close();
    for (const TChange& c : changes) {
        // The highest journal number of that date is linked; max gives null when there is none,
        // and the change is then stored with -1.
        const Variant jv = SelectValue(q, QStringLiteral("select max(INVOICEID) from GLHIST where FASSETID = ? and SOURCE = 'GL' and "
                                                         "TRANSTYPE = 'JV' and TRANSDATE = ?"),
                                       {id, dateValue(c.Date)});
        DeprFA::InsertFAChange(q, id, QVariant(), QString(), -1, jv.isValid() && !jv.isNull() ? jv.toInt() : -1, -1, QVariant(),
                               c.Date, c.OldValue, c.Code);
    }
    const Variant last = SelectValue(q, QStringLiteral("select max(INVOICEID) from GLHIST where FASSETID = ? and SOURCE = 'GL' and "
                                                       "TRANSTYPE = 'JV'"),
                                     {id});
    // Records the source's last journal date as a change with code 9, the code left out of the
    // copied changes. It needs both that date and a journal of the new asset to refer to.
    if (hasLast && last.isValid() && !last.isNull())
        DeprFA::InsertFAChange(q, id, QVariant(), QString(), -1, last.toInt(), -1, QVariant(), srcLast, Currency(), 9);
    // The date comes from the code 9 changes and otherwise stays as it is. The cost is summed anew
    // because the later lines were inserted past the module: 1,000 at purchase and 500 later give
    // 1,500.
    ExecSQLValues(q, QStringLiteral("update FIXASSET set LASTJOURNALDATE = coalesce((select max(CHANGEDATE) from FACHANGES where "
                                    "ASSETID = ? and CHANGECODE = 9), LASTJOURNALDATE), ASSETCOST = (select coalesce(sum(GLAMOUNT), 0) "
                                    "from FASETDET where ASSETID = ?) where ASSETID = ?"),
                  {id, id, id});
}
