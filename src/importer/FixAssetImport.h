#pragma once
// The imports of the fixed-asset master data: fiscal fixed-asset types (FAFISCAL), fixed-asset
// types (FASETTYP) and fixed assets (FIXASSET with their expenditure lines in FAsetDet), each
// saved through its card's module, so that the card's checks, numbering and audit apply and an
// asset's cost is posted as its acquisition journal. A spreadsheet or text row gives an asset
// one expenditure line dated its purchase date, on the expenditure account given, or on the
// Opening Balance Equity account when none is given or the purchase lies on or before the
// company's start date. Each row runs in the row loop's savepoint: a refused row leaves
// neither asset nor journal behind.

#include "importer/ImportUnit.h"

#include <array>
#include <memory>

class TExtractData;
class TIBSQL;
class TIBTransaction;
class TdmFixedAsset;

class TFisFAField {
public:
    TFisFAField();
    TFieldPropString TypeName;
    TFieldPropInteger DeprMethod, EstimatedLife;
};

class TFATypeField {
public:
    TFATypeField();
    TFieldPropString TypeName;
    TFieldPropInteger FiscalType;
};

class TFixedAssetField {
public:
    TFixedAssetField();
    TFieldPropInteger SourceAssetID;
    TFieldPropString AssetCode, Description;
    TFieldPropDate PurchaseDate, UsageDate;
    TFieldPropInteger AssetType, Department, LifeYears, LifeMonths, DeprMethod;
    TFieldPropString AssetAccount, AccumAccount, ExpenseAccount, ExpenditureAccount;
    TFieldPropInteger Intangible, FiscalAsset;
    TFieldPropString Notes;
    TFieldPropCurrency SalvageValue;
    TFieldPropCurrencies Expenditure;
    TFieldPropCurrency Quantity;
};

class TFisFAImport : public TImport {
public:
    TFisFAImport();
    ~TFisFAImport() override;
    TFisFAField& Fields() { return *FFields; }
    void SetDefaultTypeName(const QString& v) { FDefaultTypeName = v; }
    void SetDefaultDeprMethod(int v) { FDefaultDeprMethod = v; }
    void SetDefaultLife(int v) { FDefaultLife = v; }
    void SetMethodLookups(const TMapingList* list) { FMethodLookups = list; }

protected:
    bool ImportRow() override;
    QString GetImportName() override { return QStringLiteral("ImportFixAsset"); }

private:
    void ReadRow();
    void SaveRow();
    std::unique_ptr<TFisFAField> FFields;
    QString FDefaultTypeName;
    int FDefaultDeprMethod = -1;
    int FDefaultLife = 0;
    const TMapingList* FMethodLookups = nullptr;
};

class TFATypeImport : public TImport {
public:
    TFATypeImport();
    ~TFATypeImport() override;
    TFATypeField& Fields() { return *FFields; }
    void SetDefaultTypeName(const QString& v) { FDefaultTypeName = v; }
    void SetDefaultFiscalType(int v) { FDefaultFiscalType = v; }
    void SetFiscalTypeLookups(const TMapingList* list) { FFiscalLookups = list; }

protected:
    bool ImportRow() override;
    QString GetImportName() override { return QStringLiteral("ImportFixAsset"); }

private:
    void ReadRow();
    void SaveRow();
    std::unique_ptr<TFATypeField> FFields;
    QString FDefaultTypeName;
    int FDefaultFiscalType = -1;
    const TMapingList* FFiscalLookups = nullptr;
};

class TFixedAssetImport : public TImport {
public:
    enum TList { ltAssetType, ltDepartment, ltDeprMethod, ltAssetAccount, ltAccumAccount, ltExpenseAccount,
                 ltExpenditureAccount, ltIntangible, ltFiscalAsset, ltCount };

    TFixedAssetImport();
    ~TFixedAssetImport() override;
    TFixedAssetField& Fields() { return *FFields; }
    void SetLookups(TList which, const TMapingList* list) { FLookups[size_t(which)] = list; }
    void SetDefaultAssetCode(const QString& v) { FDefaultAssetCode = v; }
    void SetDefaultAssetType(int v) { FDefaultAssetType = v; }
    void SetDefaultDeprMethod(int v) { FDefaultDeprMethod = v; }
    void SetDefaultAssetAccount(const QString& v) { FDefaultAssetAccount = v; }
    void SetDefaultAccumAccount(const QString& v) { FDefaultAccumAccount = v; }
    void SetDefaultExpenseAccount(const QString& v) { FDefaultExpenseAccount = v; }
    void SetDefaultExpenditureAccount(const QString& v) { FDefaultExpenditureAccount = v; }
    // 1 spreadsheet, 2 text, 3 dBase, 4 Paradox, 5 another company file.
    void SetSourceKind(int v) { FSourceKind = v; }
    void SetWithDepreciation(bool v) { FWithDepreciation = v; }
    // The reader of a company-database source: the importer reads the source assets'
    // expenditure lines and accounts through its connection.
    void SetSource(TExtractData* source) { FSource = source; }

    // The account number exists in the company; its name (empty when none).
    bool AccountExists(const QString& account);
    QString AccountNameOf(const QString& account);

protected:
    bool ImportRow() override;
    QString GetImportName() override { return QStringLiteral("ImportFixAsset"); }

private:
    void ReadRow();
    void SaveRow();
    void UndoRow(TdmFixedAsset& module);
    QString OpeningBalanceEquity();
    // The source's statement on a read-only transaction of its own; none for a file source.
    TIBSQL* SourceSQL();
    // The source asset's expenditure lines of its purchase date as lines of the new asset.
    void CopyPurchaseLines(TdmFixedAsset& module, int sourceAssetID);
    // A usable expenditure account of the company for a source account: the same number, an
    // account of the same name, or a copy of the source account made through the chart.
    QString MapAccount(TdmFixedAsset& module, const QString& sourceAccount);
    QString CopyAccount(const QString& sourceAccount);
    // With "With Depreciation Amount": the source asset's later expenditures with their
    // journals, its depreciation as adjustment vouchers up to each of its change dates and its
    // last journal date, its change history, and the new asset's totals.
    void CopyHistory(TdmFixedAsset& module, int sourceAssetID);
    void CreateAccount(const QString& number, const QString& name, int type, int currencyID);

    std::unique_ptr<TFixedAssetField> FFields;
    std::array<const TMapingList*, ltCount> FLookups{};
    QString FDefaultAssetCode;
    int FDefaultAssetType = -1;
    int FDefaultDeprMethod = -1;
    QString FDefaultAssetAccount, FDefaultAccumAccount, FDefaultExpenseAccount, FDefaultExpenditureAccount;
    int FSourceKind = 0;
    bool FWithDepreciation = false;
    QString FOpeningEquity;
    bool FOpeningEquityRead = false;
    TExtractData* FSource = nullptr;
    std::unique_ptr<TIBTransaction> FSourceTransaction;
    std::unique_ptr<TIBSQL> FSourceSQL;
};
