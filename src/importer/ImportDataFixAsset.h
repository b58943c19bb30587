#pragma once
// The import drivers of fiscal fixed-asset types, fixed-asset types and fixed assets: their
// target fields, defaults, required fields and lookup checks, and what they hand their
// importers. The asset driver's "Expenditure" may be mapped to several source columns, whose
// amounts are added; either estimated-life column satisfies the requirement of a life.

#include "importer/FixAssetImport.h"
#include "importer/ImportData.h"

class TImportData_FiscalFA : public TImportDataWith<TFisFAImport> {
public:
    using TImportDataWith::TImportDataWith;

    int GetKind() override { return 2; }
    void BindFields() override;
    void GetTargetFields(QStringList& list) override;
    void GetDefaultFields(QStringList& list) override;
    void MapDatabaseColumns() override;
    bool IsDefaultMissing() override;
    void CheckLookups() override;
    void DoImport() override;
    void GetRequiredFields(QStringList& list) override { (void)list; }
};

class TImportData_FAType : public TImportDataWith<TFATypeImport> {
public:
    using TImportDataWith::TImportDataWith;

    int GetKind() override { return 4; }
    void BindFields() override;
    void GetTargetFields(QStringList& list) override;
    void GetDefaultFields(QStringList& list) override;
    void MapDatabaseColumns() override;
    bool IsDefaultMissing() override;
    void CheckLookups() override;
    void DoImport() override;
    void GetRequiredFields(QStringList& list) override;
};

class TImportData_FixedAsset : public TImportDataWith<TFixedAssetImport> {
public:
    using TImportDataWith::TImportDataWith;

    int GetKind() override { return 6; }
    void BindFields() override;
    void GetTargetFields(QStringList& list) override;
    void GetDefaultFields(QStringList& list) override;
    void MapDatabaseColumns() override;
    bool IsDefaultMissing() override;
    void CheckLookups() override;
    void DoImport() override;
    void GetRequiredFields(QStringList& list) override;

    // The column of a company-database source that carries the source asset's ID.
    static constexpr int SourceAssetIDColumn = 23;
};
