#pragma once
// The import drivers of fiscal fixed-asset types, fixed-asset types and fixed assets: their
// target fields, defaults, required fields and lookup checks, and what they hand their
// importers. The asset driver's "Expenditure" may be mapped to several source columns, whose
// amounts are added; either estimated-life column satisfies the requirement of a life.

#include "importer/FixAssetImport.h"
#include "importer/ImportData.h"

class TImportData_FiscalFA : public TImportData {
public:
    TImportData_FiscalFA(QObject* form, int entityNo, const QString& fileName, int userID, TIBTransaction* transaction,
                         TIBDatabase* database);
    ~TImportData_FiscalFA() override;

    int GetKind() override { return 2; }
    void BindFields() override;
    void GetTargetFields(QStringList& list) override;
    void GetDefaultFields(QStringList& list) override;
    void MapDatabaseColumns() override;
    bool IsDefaultMissing() override;
    void CheckLookups() override;
    void DoImport() override;
    void GetRequiredFields(QStringList& list) override { (void)list; }
    TFisFAImport& Importer() { return *FImporter; }

private:
    std::unique_ptr<TFisFAImport> FImporter;
};

class TImportData_FAType : public TImportData {
public:
    TImportData_FAType(QObject* form, int entityNo, const QString& fileName, int userID, TIBTransaction* transaction,
                       TIBDatabase* database);
    ~TImportData_FAType() override;

    int GetKind() override { return 4; }
    void BindFields() override;
    void GetTargetFields(QStringList& list) override;
    void GetDefaultFields(QStringList& list) override;
    void MapDatabaseColumns() override;
    bool IsDefaultMissing() override;
    void CheckLookups() override;
    void DoImport() override;
    void GetRequiredFields(QStringList& list) override;
    TFATypeImport& Importer() { return *FImporter; }

private:
    std::unique_ptr<TFATypeImport> FImporter;
};

class TImportData_FixedAsset : public TImportData {
public:
    TImportData_FixedAsset(QObject* form, int entityNo, const QString& fileName, int userID, TIBTransaction* transaction,
                           TIBDatabase* database);
    ~TImportData_FixedAsset() override;

    int GetKind() override { return 6; }
    void BindFields() override;
    void GetTargetFields(QStringList& list) override;
    void GetDefaultFields(QStringList& list) override;
    void MapDatabaseColumns() override;
    bool IsDefaultMissing() override;
    void CheckLookups() override;
    void DoImport() override;
    void GetRequiredFields(QStringList& list) override;
    TFixedAssetImport& Importer() { return *FImporter; }

    // The column of a company-database source that carries the source asset's ID.
    static constexpr int SourceAssetIDColumn = 23;

private:
    std::unique_ptr<TFixedAssetImport> FImporter;
};
