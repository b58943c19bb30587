#pragma once
// The import drivers of departments, projects, item categories, price-analysis categories,
// labour costs, price analyses, selling prices and bills of material: their target fields,
// required fields and lookup checks, and what they hand their importers. None of these kinds
// has default fields. The item and cost numbers of the three document kinds are translated
// only while the create-new flag is off; with it on their importers make what is missing.

#include "importer/DocumentImport.h"
#include "importer/ImportData.h"
#include "importer/ProjectImport.h"

// The parts every one of these drivers shares: its captions, its required captions, no
// defaults, the captions on the map rows of a company-database source in caption order.
class TImportData_Plain : public TImportData {
public:
    using TImportData::TImportData;

    void GetTargetFields(QStringList& list) override;
    void GetDefaultFields(QStringList& list) override { (void)list; }
    void MapDatabaseColumns() override;
    bool IsDefaultMissing() override { return false; }
    void CheckLookups() override {}
    void GetRequiredFields(QStringList& list) override { list << RequiredCaptions(); }

protected:
    virtual QStringList Captions() const = 0;
    virtual QStringList RequiredCaptions() const { return {}; }
    // Translations a company-database source's texts take without a dialog.
    void RegisterValues(const QString& caption, const std::vector<std::pair<QString, int>>& values);
};

class TImportData_Dept : public TImportData_Plain {
public:
    TImportData_Dept(QObject* form, int entityNo, const QString& fileName, int userID, TIBTransaction* transaction,
                     TIBDatabase* database);
    ~TImportData_Dept() override;
    int GetKind() override { return 7; }
    void BindFields() override;
    void DoImport() override;
    TDeptImport& Importer() { return *FImporter; }

protected:
    QStringList Captions() const override;

private:
    std::unique_ptr<TDeptImport> FImporter;
};

class TImportData_Project : public TImportData_Plain {
public:
    TImportData_Project(QObject* form, int entityNo, const QString& fileName, int userID, TIBTransaction* transaction,
                        TIBDatabase* database);
    ~TImportData_Project() override;
    int GetKind() override { return 8; }
    void BindFields() override;
    void CheckLookups() override;
    void DoImport() override;
    TProjectImport& Importer() { return *FImporter; }

protected:
    QStringList Captions() const override;
    QStringList RequiredCaptions() const override;

private:
    std::unique_ptr<TProjectImport> FImporter;
};

class TImportData_ItemCategory : public TImportData_Plain {
public:
    TImportData_ItemCategory(QObject* form, int entityNo, const QString& fileName, int userID,
                             TIBTransaction* transaction, TIBDatabase* database);
    ~TImportData_ItemCategory() override;
    int GetKind() override { return 9; }
    void BindFields() override;
    void DoImport() override;
    TItemCatImport& Importer() { return *FImporter; }

protected:
    QStringList Captions() const override { return {QStringLiteral("Category Name")}; }
    QStringList RequiredCaptions() const override { return Captions(); }

private:
    std::unique_ptr<TItemCatImport> FImporter;
};

class TImportData_WpaCategory : public TImportData_Plain {
public:
    TImportData_WpaCategory(QObject* form, int entityNo, const QString& fileName, int userID,
                            TIBTransaction* transaction, TIBDatabase* database);
    ~TImportData_WpaCategory() override;
    int GetKind() override { return 13; }
    void BindFields() override;
    void DoImport() override;
    TWpaCategoryImport& Importer() { return *FImporter; }

protected:
    QStringList Captions() const override { return {QStringLiteral("Category Name")}; }
    QStringList RequiredCaptions() const override { return Captions(); }

private:
    std::unique_ptr<TWpaCategoryImport> FImporter;
};

class TImportData_ProjectCost : public TImportData_Plain {
public:
    TImportData_ProjectCost(QObject* form, int entityNo, const QString& fileName, int userID,
                            TIBTransaction* transaction, TIBDatabase* database);
    ~TImportData_ProjectCost() override;
    int GetKind() override { return 14; }
    void BindFields() override;
    void MapDatabaseColumns() override;
    void CheckLookups() override;
    void DoImport() override;
    TProjectCostImport& Importer() { return *FImporter; }

protected:
    QStringList Captions() const override;
    QStringList RequiredCaptions() const override { return {QStringLiteral("Description")}; }

private:
    std::unique_ptr<TProjectCostImport> FImporter;
};

class TImportData_PriceAnalysis : public TImportData_Plain {
public:
    TImportData_PriceAnalysis(QObject* form, int entityNo, const QString& fileName, int userID,
                              TIBTransaction* transaction, TIBDatabase* database);
    ~TImportData_PriceAnalysis() override;
    int GetKind() override { return 10; }
    void BindFields() override;
    void CheckLookups() override;
    void DoImport() override;
    TAnalysisImport& Importer() { return *FImporter; }

protected:
    QStringList Captions() const override;

private:
    std::unique_ptr<TAnalysisImport> FImporter;
};

class TImportData_SalesPrice : public TImportData_Plain {
public:
    TImportData_SalesPrice(QObject* form, int entityNo, const QString& fileName, int userID,
                           TIBTransaction* transaction, TIBDatabase* database);
    ~TImportData_SalesPrice() override;
    int GetKind() override { return 11; }
    void BindFields() override;
    void CheckLookups() override;
    void DoImport() override;
    // The selling-price document the prices go into: the one the wizard was opened with.
    void SetPriceDocument(int id) { FPriceDocumentID = id; }
    TSalesPriceImport& Importer() { return *FImporter; }

protected:
    QStringList Captions() const override;

private:
    std::unique_ptr<TSalesPriceImport> FImporter;
    int FPriceDocumentID = -1;
};

class TImportData_BOM : public TImportData_Plain {
public:
    TImportData_BOM(QObject* form, int entityNo, const QString& fileName, int userID, TIBTransaction* transaction,
                    TIBDatabase* database);
    ~TImportData_BOM() override;
    int GetKind() override { return 12; }
    void BindFields() override;
    void MapDatabaseColumns() override;
    void CheckLookups() override;
    void DoImport() override;
    TBOMImport& Importer() { return *FImporter; }

protected:
    QStringList Captions() const override;

private:
    std::unique_ptr<TBOMImport> FImporter;
};
