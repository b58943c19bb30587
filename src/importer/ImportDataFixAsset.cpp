#include "importer/ImportDataFixAsset.h"

#include "importer/ImportDM.h"
#include "importer/ImportText.h"
#include "rtl/SysUtils.h"

namespace {

const QString FiscalTypeCaption = QStringLiteral("Fiscal Fixed Asset Type");
const QString FiscalMethodCaption = QStringLiteral("Fiscal Depreciation Method");
const QString FiscalLifeCaption = QStringLiteral("Fiscal Estimated Life");
const QString AssetTypeCaption = QStringLiteral("Fixed Asset Type");
const QString MethodCaption = QStringLiteral("Depreciation Method");
const QString AssetAccountCaption = QStringLiteral("Asset Account");
const QString AccumAccountCaption = QStringLiteral("Accumulated Depr. Account");
const QString ExpenseAccountCaption = QStringLiteral("Depr. Expense Account");
const QString ExpenditureAccountCaption = QStringLiteral("Expenditure Account");
const QString ExpenditureCaption = QStringLiteral("Expenditure");

const QStringList& AssetTargets()
{
    static const QStringList t = {QStringLiteral("Ignored"),
                                  AssetTypeCaption,
                                  QStringLiteral("Asset Code"),
                                  QStringLiteral("Asset Description"),
                                  QStringLiteral("Purchase Date"),
                                  QStringLiteral("Usage Date"),
                                  QStringLiteral("Estimated Life (Year)"),
                                  QStringLiteral("Estimated Life (Month)"),
                                  MethodCaption,
                                  QStringLiteral("Department"),
                                  AssetAccountCaption,
                                  AccumAccountCaption,
                                  ExpenseAccountCaption,
                                  ExpenditureCaption,
                                  ExpenditureAccountCaption,
                                  QStringLiteral("Intangible"),
                                  QStringLiteral("Fiscal Fixed Asset"),
                                  QStringLiteral("Salvage Value"),
                                  QStringLiteral("Notes"),
                                  QStringLiteral("Quantity")};
    return t;
}

std::vector<std::pair<QString, int>> MethodValues()
{
    return {{ImportDeprMethodText(10), 10}, {ImportDeprMethodText(11), 11}, {ImportDeprMethodText(12), 12},
            {ImportDeprMethodText(13), 13}};
}

} // namespace

// The translations a company-database source's texts take without a dialog.
static void RegisterValues(TImportData& driver, TMapingList* table, const std::vector<std::pair<QString, int>>& values)
{
    (void)driver;
    if (!table)
        return;
    for (const auto& [text, id] : values)
        TMapingUtil::SetMapping(*table, text, id, text);
}

// ---- fiscal fixed-asset types

void TImportData_FiscalFA::GetTargetFields(QStringList& list)
{
    list = {QStringLiteral("Ignored"), FiscalTypeCaption, FiscalMethodCaption, FiscalLifeCaption};
}

void TImportData_FiscalFA::GetDefaultFields(QStringList& list)
{
    list << FiscalTypeCaption << FiscalMethodCaption << FiscalLifeCaption;
}

void TImportData_FiscalFA::BindFields()
{
    TFisFAField& f = FImporter->Fields();
    Bind(f.TypeName, FiscalTypeCaption);
    Bind(f.DeprMethod, FiscalMethodCaption);
    Bind(f.EstimatedLife, FiscalLifeCaption);
}

void TImportData_FiscalFA::MapDatabaseColumns()
{
    Module()->SetMapLocked(true);
    MapInOrder({FiscalTypeCaption, FiscalLifeCaption, FiscalMethodCaption});
    Module()->SetMapLocked(false);
    IsTranslationIncomplete(TargetColumn(FiscalMethodCaption), FiscalMethodCaption, true, false, false);
    RegisterValues(*this, TranslationTable(FiscalMethodCaption), MethodValues());
}

bool TImportData_FiscalFA::IsDefaultMissing()
{
    for (const QString& c : {FiscalTypeCaption, FiscalMethodCaption, FiscalLifeCaption})
        if (TargetColumn(c) <= 0 && DefaultValue(c) < 1)
            return true;
    return false;
}

void TImportData_FiscalFA::CheckLookups()
{
    CheckLookupMapped(FiscalMethodCaption, true, true);
}

void TImportData_FiscalFA::DoImport()
{
    TFisFAImport& importer = *FImporter;
    BindFields();
    PrepareImporter(importer);
    importer.SetMethodLookups(TranslationTable(FiscalMethodCaption));
    importer.SetDefaultDeprMethod(DefaultValue(FiscalMethodCaption));
    importer.SetDefaultLife(qMax(0, DefaultValue(FiscalLifeCaption)));
    importer.SetDefaultTypeName(DefaultCode(FiscalTypeCaption));
    ExecuteImporter(importer);
}

// ---- fixed-asset types

void TImportData_FAType::GetTargetFields(QStringList& list)
{
    list = {QStringLiteral("Ignored"), AssetTypeCaption, FiscalTypeCaption};
}

void TImportData_FAType::GetDefaultFields(QStringList& list)
{
    list << FiscalTypeCaption;
}

void TImportData_FAType::GetRequiredFields(QStringList& list)
{
    list << AssetTypeCaption;
}

void TImportData_FAType::BindFields()
{
    TFATypeField& f = FImporter->Fields();
    Bind(f.TypeName, AssetTypeCaption);
    Bind(f.FiscalType, FiscalTypeCaption);
}

void TImportData_FAType::MapDatabaseColumns()
{
    Module()->SetMapLocked(true);
    MapInOrder({AssetTypeCaption, FiscalTypeCaption});
    Module()->SetMapLocked(false);
}

bool TImportData_FAType::IsDefaultMissing()
{
    return TargetColumn(FiscalTypeCaption) <= 0 && DefaultValue(FiscalTypeCaption) < 1;
}

void TImportData_FAType::CheckLookups()
{
    CheckLookupMapped(FiscalTypeCaption, true, true);
}

void TImportData_FAType::DoImport()
{
    TFATypeImport& importer = *FImporter;
    BindFields();
    PrepareImporter(importer);
    importer.SetFiscalTypeLookups(TranslationTable(FiscalTypeCaption));
    importer.SetDefaultFiscalType(DefaultValue(FiscalTypeCaption));
    ExecuteImporter(importer);
}

// ---- fixed assets

void TImportData_FixedAsset::GetTargetFields(QStringList& list)
{
    list = AssetTargets();
}

void TImportData_FixedAsset::GetDefaultFields(QStringList& list)
{
    list << AssetTypeCaption << MethodCaption << AssetAccountCaption << AccumAccountCaption << ExpenseAccountCaption
         << ExpenditureAccountCaption;
}

void TImportData_FixedAsset::GetRequiredFields(QStringList& list)
{
    list << QStringLiteral("Asset Code") << QStringLiteral("Asset Description") << QStringLiteral("Purchase Date")
         << QStringLiteral("Usage Date") << QStringLiteral("Estimated Life (Year)") << QStringLiteral("Estimated Life (Month)")
         << ExpenditureCaption;
}

void TImportData_FixedAsset::BindFields()
{
    TFixedAssetField& f = FImporter->Fields();
    const std::pair<TFieldProperty*, QString> plain[] = {{&f.AssetType, AssetTypeCaption},
                                                         {&f.AssetCode, QStringLiteral("Asset Code")},
                                                         {&f.Description, QStringLiteral("Asset Description")},
                                                         {&f.PurchaseDate, QStringLiteral("Purchase Date")},
                                                         {&f.UsageDate, QStringLiteral("Usage Date")},
                                                         {&f.LifeYears, QStringLiteral("Estimated Life (Year)")},
                                                         {&f.LifeMonths, QStringLiteral("Estimated Life (Month)")},
                                                         {&f.DeprMethod, MethodCaption},
                                                         {&f.Department, QStringLiteral("Department")},
                                                         {&f.AssetAccount, AssetAccountCaption},
                                                         {&f.AccumAccount, AccumAccountCaption},
                                                         {&f.ExpenseAccount, ExpenseAccountCaption},
                                                         {&f.ExpenditureAccount, ExpenditureAccountCaption},
                                                         {&f.Intangible, QStringLiteral("Intangible")},
                                                         {&f.FiscalAsset, QStringLiteral("Fiscal Fixed Asset")},
                                                         {&f.SalvageValue, QStringLiteral("Salvage Value")},
                                                         {&f.Notes, QStringLiteral("Notes")},
                                                         {&f.Quantity, QStringLiteral("Quantity")}};
    for (const auto& [prop, caption] : plain)
        Bind(*prop, caption);
    // A company file's reader carries the source asset's ID in a column no map row offers.
    f.SourceAssetID.Caption = QStringLiteral("Asset ID");
    f.SourceAssetID.Column = SourceKind() == 5 ? SourceAssetIDColumn : 0;
    // "Expenditure": the mapped columns in the order they were mapped.
    f.Expenditure.Caption = ExpenditureCaption;
    f.Expenditure.Columns.clear();
    if (const TMapingRecord* target = TargetRecord(ExpenditureCaption)) {
        const QStringList columns = target->Code.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (int i = 0; i < target->Value && i < columns.size(); ++i)
            f.Expenditure.Columns << columns[i];
    }
}

void TImportData_FixedAsset::MapDatabaseColumns()
{
    Module()->SetMapLocked(true);
    // "Rate", "Disposed", "Last Journal Date" and "Depr. Amount" are shown with their columns
    // but are no targets.
    MapInOrder({QStringLiteral("Asset Code"), QStringLiteral("Asset Description"), AssetTypeCaption,
                QStringLiteral("Purchase Date"), QStringLiteral("Usage Date"), MethodCaption,
                QStringLiteral("Estimated Life (Year)"), QStringLiteral("Estimated Life (Month)"), QStringLiteral("Rate"),
                AssetAccountCaption, AccumAccountCaption, ExpenseAccountCaption, ExpenditureCaption,
                QStringLiteral("Salvage Value"), QStringLiteral("Fiscal Fixed Asset"), QStringLiteral("Disposed"),
                QStringLiteral("Notes"), QStringLiteral("Quantity"), QStringLiteral("Intangible"), QStringLiteral("Department"),
                QStringLiteral("Last Journal Date"), QStringLiteral("Depr. Amount")});
    Module()->SetMapLocked(false);
    IsTranslationIncomplete(TargetColumn(MethodCaption), MethodCaption, true, false, false);
    RegisterValues(*this, TranslationTable(MethodCaption), MethodValues());
    for (const QString& c : {QStringLiteral("Intangible"), QStringLiteral("Fiscal Fixed Asset")}) {
        IsTranslationIncomplete(TargetColumn(c), c, true, false, false);
        RegisterValues(*this, TranslationTable(c), {{ImportBoolText(0), 0}, {ImportBoolText(1), 1}});
    }
}

bool TImportData_FixedAsset::IsDefaultMissing()
{
    for (const QString& c : {AssetTypeCaption, MethodCaption})
        if (TargetColumn(c) <= 0 && DefaultValue(c) <= 0)
            return true;
    for (const QString& c : {AssetAccountCaption, AccumAccountCaption, ExpenseAccountCaption})
        if (TargetColumn(c) <= 0 && DefaultCode(c).isEmpty())
            return true;
    return false;
}

void TImportData_FixedAsset::CheckLookups()
{
    CheckLookupMapped(AssetTypeCaption, true, true);
    CheckLookupMapped(MethodCaption, true, true);
    for (const QString& c : {AssetAccountCaption, AccumAccountCaption, ExpenseAccountCaption})
        CheckLookupMapped(c, true, false);
}

void TImportData_FixedAsset::DoImport()
{
    TFixedAssetImport& importer = *FImporter;
    BindFields();
    PrepareImporter(importer);
    const std::pair<TFixedAssetImport::TList, QString> tables[] = {
        {TFixedAssetImport::ltAssetType, AssetTypeCaption},
        {TFixedAssetImport::ltDepartment, QStringLiteral("Department")},
        {TFixedAssetImport::ltDeprMethod, MethodCaption},
        {TFixedAssetImport::ltAssetAccount, AssetAccountCaption},
        {TFixedAssetImport::ltAccumAccount, AccumAccountCaption},
        {TFixedAssetImport::ltExpenseAccount, ExpenseAccountCaption},
        {TFixedAssetImport::ltExpenditureAccount, ExpenditureAccountCaption},
        {TFixedAssetImport::ltIntangible, QStringLiteral("Intangible")},
        {TFixedAssetImport::ltFiscalAsset, QStringLiteral("Fiscal Fixed Asset")}};
    for (const auto& [which, caption] : tables)
        importer.SetLookups(which, TranslationTable(caption));
    importer.SetDefaultAssetType(DefaultValue(AssetTypeCaption));
    importer.SetDefaultDeprMethod(DefaultValue(MethodCaption));
    importer.SetDefaultAssetAccount(DefaultCode(AssetAccountCaption));
    importer.SetDefaultAccumAccount(DefaultCode(AccumAccountCaption));
    importer.SetDefaultExpenseAccount(DefaultCode(ExpenseAccountCaption));
    importer.SetDefaultExpenditureAccount(DefaultCode(ExpenditureAccountCaption));
    importer.SetSourceKind(SourceKind());
    importer.SetSource(Reader());
    importer.SetWithDepreciation(SourceKind() == 5 && WithDepreciation());
    ExecuteImporter(importer);
}
