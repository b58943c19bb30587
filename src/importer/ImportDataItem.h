#pragma once
// The import driver of items: the item target fields, the item-type default, the five
// serial-number translation tables, the company's costing method for every new item, and the
// question before a run in a company without an item-adjustment template.

#include "importer/ImportData.h"
#include "importer/ItemImport.h"

class TImportData_Item : public TImportData {
public:
    TImportData_Item(QObject* form, int entityNo, const QString& fileName, int userID, TIBTransaction* transaction,
                     TIBDatabase* database);
    ~TImportData_Item() override;

    int GetKind() override { return 3; }
    void BindFields() override;
    void GetTargetFields(QStringList& list) override;
    void GetDefaultFields(QStringList& list) override;
    void MapDatabaseColumns() override;
    bool IsDefaultMissing() override;
    void CheckLookups() override;
    void DoImport() override;
    void GetRequiredFields(QStringList& list) override;

    QString ReadCostMethod();
    bool IsAdjustmentTemplateMissing();
    TItemImport& Importer() { return *FImporter; }

private:
    std::unique_ptr<TItemImport> FImporter;
};
