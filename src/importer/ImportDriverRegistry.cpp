/*
 * Holds the one table of import kinds and answers every question about it: by import type, by
 * entity number, and by making the driver of a type. The table is built at the first call of
 * ImportKinds and stays unchanged, so pointers to its entries remain valid. An entry's position is
 * its import type, which makes the order of registration binding.
 */
#include "importer/ImportDriverRegistry.h"

#include "importer/ImportData.h"
#include "importer/ImportDataAccount.h"
#include "importer/ImportDataFixAsset.h"
#include "importer/ImportDataItem.h"
#include "importer/ImportDataProject.h"
#include "importer/ImportEntityText.h"

namespace {

template <class Driver>
void Register(std::vector<TImportKind>& kinds, int entityNo, const TResString& name)
{
    TImportKind k;
    // The size before the push is the position the entry will get: 0 for the first kind, 14 for
    // the fifteenth.
    k.Type = int(kinds.size());
    k.EntityNo = entityNo;
    // The text object is kept by address, not its current wording, so a translation put in place
    // later is still shown.
    k.EntityName = &name;
    // The lambda captures nothing; the driver class is fixed by the template argument.
    k.Create = [](QObject* form, int entity, const QString& fileName, int userID, TIBTransaction* transaction,
                  TIBDatabase* database) -> std::unique_ptr<TImportData> {
        return std::make_unique<Driver>(form, entity, fileName, userID, transaction, database);
    };
    kinds.push_back(std::move(k));
}

// The order must not change: the import window tests for the bare numbers, such as 3 for items, 6
// for fixed assets and 11 for selling prices. New kinds belong at the end.
std::vector<TImportKind> RegisterKinds()
{
    using namespace ImportEntityText;
    using E = TImportData::TEntity;
    std::vector<TImportKind> k;
    Register<TImportData_Customer>(k, E::enCustomer, STR_KIND_CUSTOMERS);
    Register<TImportData_Vendor>(k, E::enVendor, STR_KIND_VENDORS);
    Register<TImportData_FiscalFA>(k, E::enFiscalFA, STR_KIND_FISCAL_FA);
    Register<TImportData_Item>(k, E::enItem, STR_KIND_ITEMS);
    Register<TImportData_FAType>(k, E::enFAType, STR_KIND_FA_TYPE);
    Register<TImportData_GLAcc>(k, E::enGLAccount, STR_KIND_GL_ACCOUNT);
    Register<TImportData_FixedAsset>(k, E::enFixedAsset, STR_KIND_FIXED_ASSET);
    Register<TImportData_Dept>(k, E::enDepartment, STR_KIND_DEPARTMENT);
    Register<TImportData_Project>(k, E::enProject, STR_KIND_PROJECT);
    Register<TImportData_ItemCategory>(k, E::enItemCategory, STR_KIND_ITEM_CATEGORY);
    Register<TImportData_PriceAnalysis>(k, E::enAnalysis, STR_KIND_PRICE_ANALYSIS);
    Register<TImportData_SalesPrice>(k, E::enSalesPrice, STR_KIND_SELLING_PRICE);
    Register<TImportData_BOM>(k, E::enBOM, STR_KIND_BOM);
    Register<TImportData_WpaCategory>(k, E::enWpaCategory, STR_KIND_WPA_CATEGORY);
    Register<TImportData_ProjectCost>(k, E::enProjectCost, STR_KIND_LABOUR_COST);
    return k;
}

} // namespace

const std::vector<TImportKind>& ImportKinds()
{
    // A local static is initialised once, even when several threads make the first call together.
    static const std::vector<TImportKind> kinds = RegisterKinds();
    return kinds;
}

// Type and position are equal, so the type indexes the table directly; negative and too large
// numbers give null.
const TImportKind* ImportKindOfType(int type)
{
    const auto& kinds = ImportKinds();
    return type >= 0 && type < int(kinds.size()) ? &kinds[size_t(type)] : nullptr;
}

// Entity numbers follow no position here, so the table is searched; null when none fits.
const TImportKind* ImportKindOfEntity(int entityNo)
{
    for (const TImportKind& k : ImportKinds())
        if (k.EntityNo == entityNo)
            return &k;
    return nullptr;
}

// The caller owns the driver. An unknown type gives null and throws nothing, so the result has to
// be tested.
std::unique_ptr<TImportData> CreateImportDriver(int type, QObject* form, const QString& fileName, int userID,
                                                TIBTransaction* transaction, TIBDatabase* database)
{
    const TImportKind* k = ImportKindOfType(type);
    if (!k)
        return nullptr;
    return k->Create(form, k->EntityNo, fileName, userID, transaction, database);
}
