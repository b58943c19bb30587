#pragma once
// The imports of departments, projects, item categories, price-analysis categories and labour
// costs: one source row becomes one new record, saved through the module of the record's own
// card, so that its numbering, checks, tree and audit are the card's. None of them sets a
// parent: imported departments and projects are top-level entries of their trees. Each row
// runs in the row loop's savepoint, so a refused row leaves nothing behind.

#include "importer/ImportUnit.h"

#include <memory>

class TDeptDataField {
public:
    TDeptDataField();
    TFieldPropString DeptNo, DeptName, Description, ContactName;
};

class TProjectDataField {
public:
    TProjectDataField();
    TFieldPropString ProjectNo, ProjectName, Description, ContactName, ManagerName;
    TFieldPropInteger LinkedCustomer;
};

// One name: item categories and price-analysis categories.
class TCategoryDataField {
public:
    TCategoryDataField();
    TFieldPropString CategoryName;
};
using TItemCatDataField = TCategoryDataField;

class TProjectCostDataField {
public:
    TProjectCostDataField();
    TFieldPropString CostNo, Description;
    TFieldPropInteger CostType;
    TFieldPropString ExpenseAccount;
};

class TDeptImport : public TImport {
public:
    TDeptImport();
    ~TDeptImport() override;
    TDeptDataField& Fields() { return *FFields; }

protected:
    bool ImportRow() override;
    QString GetImportName() override { return QStringLiteral("ImportDept"); }

private:
    void ReadRow();
    bool SaveRow();
    std::unique_ptr<TDeptDataField> FFields;
};

class TProjectImport : public TImport {
public:
    TProjectImport();
    ~TProjectImport() override;
    TProjectDataField& Fields() { return *FFields; }
    void SetCustomerLookups(const TMapingList* list) { FCustomerLookups = list; }

protected:
    bool ImportRow() override;
    QString GetImportName() override { return QStringLiteral("ImportProject"); }

private:
    void ReadRow();
    bool SaveRow();
    std::unique_ptr<TProjectDataField> FFields;
    const TMapingList* FCustomerLookups = nullptr;
    // Never changed: an unmapped linked customer stays empty.
    int FDefaultCustomer = -1;
};

class TItemCatImport : public TImport {
public:
    TItemCatImport();
    ~TItemCatImport() override;
    TCategoryDataField& Fields() { return *FFields; }

protected:
    bool ImportRow() override;
    QString GetImportName() override { return QStringLiteral("ImportItemCategory"); }

private:
    bool SaveRow();
    std::unique_ptr<TCategoryDataField> FFields;
};

class TWpaCategoryImport : public TImport {
public:
    TWpaCategoryImport();
    ~TWpaCategoryImport() override;
    TCategoryDataField& Fields() { return *FFields; }

protected:
    bool ImportRow() override;
    QString GetImportName() override { return QStringLiteral("ImportWpaCategory"); }

private:
    bool SaveRow();
    std::unique_ptr<TCategoryDataField> FFields;
};

class TProjectCostImport : public TImport {
public:
    TProjectCostImport();
    ~TProjectCostImport() override;
    TProjectCostDataField& Fields() { return *FFields; }
    void SetCostTypeLookups(const TMapingList* list) { FCostTypeLookups = list; }
    void SetAccountLookups(const TMapingList* list) { FAccountLookups = list; }

protected:
    bool ImportRow() override;
    QString GetImportName() override { return QStringLiteral("ImportProjectCost"); }

private:
    void ReadRow();
    bool SaveRow();
    std::unique_ptr<TProjectCostDataField> FFields;
    const TMapingList* FCostTypeLookups = nullptr;
    const TMapingList* FAccountLookups = nullptr;
};
