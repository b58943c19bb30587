/*
 * Keeps a map from import type to driver factory, next to a fixed table of names.
 * RegisterImportDrivers fills the map through RegisterImportKind; FindImportKind and ImportKinds
 * read it, so registration has to come before either of them. ImportEntityName does not depend on
 * the map and works before any registration.
 */
#include "importer/ImportKinds.h"

#include "importer/ImportData.h"
#include "importer/ImportDataAccount.h"
#include "importer/ImportDataItem.h"
#include "rtl/ResString.h"

#include <map>

namespace ImportKindText {
constinit TResString CUSTOMERS{"IMPORTKIND_CUSTOMERS", "Customers"};
constinit TResString VENDORS{"IMPORTKIND_VENDORS", "Vendors"};
constinit TResString FISCALFA{"IMPORTKIND_FISCALFA", "Fiscal Fixed Asset"};
constinit TResString ITEMS{"IMPORTKIND_ITEMS", "Items"};
constinit TResString FATYPE{"IMPORTKIND_FATYPE", "Fixed Asset Type"};
constinit TResString GLACCOUNT{"IMPORTKIND_GLACCOUNT", "GL Account"};
constinit TResString FIXEDASSET{"IMPORTKIND_FIXEDASSET", "Fixed Asset"};
constinit TResString DEPARTMENT{"IMPORTKIND_DEPARTMENT", "Department"};
constinit TResString PROJECT{"IMPORTKIND_PROJECT", "Project"};
constinit TResString ITEMCATEGORY{"IMPORTKIND_ITEMCATEGORY", "Item Category"};
constinit TResString PRICEANALYSIS{"IMPORTKIND_PRICEANALYSIS", "Work Price Analysis"};
constinit TResString SELLINGPRICE{"IMPORTKIND_SELLINGPRICE", "Selling Price"};
constinit TResString BOM{"IMPORTKIND_BOM", "Bill of Material"};
constinit TResString WPACATEGORY{"IMPORTKIND_WPACATEGORY", "WPA Category"};
constinit TResString LABOURCOST{"IMPORTKIND_LABOURCOST", "Labour Cost"};

// The message tables translate these texts.
const TResStringGroup ImportKindTexts{&CUSTOMERS, &VENDORS, &FISCALFA, &ITEMS, &FATYPE, &GLACCOUNT, &FIXEDASSET, &DEPARTMENT,
                                      &PROJECT, &ITEMCATEGORY, &PRICEANALYSIS, &SELLINGPRICE, &BOM, &WPACATEGORY, &LABOURCOST};

// By import type.
const TResString* const Names[ImportTypeCount] = {&CUSTOMERS, &VENDORS, &FISCALFA, &ITEMS, &FATYPE, &GLACCOUNT, &FIXEDASSET, &DEPARTMENT,
                                                  &PROJECT, &ITEMCATEGORY, &PRICEANALYSIS, &SELLINGPRICE, &BOM, &WPACATEGORY, &LABOURCOST};
} // namespace ImportKindText

namespace {

// Built on the first call, so a registration made while other static objects are being set up
// finds a ready map.
std::map<int, TImportKind>& Kinds()
{
    static std::map<int, TImportKind> kinds;
    return kinds;
}

} // namespace

void RegisterImportKind(int importType, int entityNo, TImportDriverFactory factory)
{
    // A number outside 0 to 14 or an empty factory is dropped without an error.
    if (importType < 0 || importType >= ImportTypeCount || !factory)
        return;
    // Assigning to an existing key reuses its map node: a pointer from FindImportKind stays valid
    // and shows the new driver. UnregisterImportKind destroys the node and with it such a pointer.
    Kinds()[importType] = TImportKind{importType, entityNo, std::move(factory)};
}

void UnregisterImportKind(int importType) { Kinds().erase(importType); }

std::vector<TImportKind> ImportKinds()
{
    std::vector<TImportKind> list;
    for (const auto& [type, kind] : Kinds())
        list.push_back(kind);
    return list;
}

const TImportKind* FindImportKind(int importType)
{
    const auto it = Kinds().find(importType);
    return it == Kinds().end() ? nullptr : &it->second;
}

QString ImportEntityName(int importType)
{
    // Guards the array index below; 14 is the last valid number.
    if (importType < 0 || importType >= ImportTypeCount)
        return {};
    return ImportKindText::Names[importType]->Text();
}

void RegisterImportDrivers()
{
    // Type 2, for one, has a name but gets no driver here. A second call would put back a driver
    // of these four types that was unregistered.
    RegisterImportKind(0, TImportData::enCustomer, ImportDriverOf<TImportData_Customer>());
    RegisterImportKind(1, TImportData::enVendor, ImportDriverOf<TImportData_Vendor>());
    RegisterImportKind(3, TImportData::enItem, ImportDriverOf<TImportData_Item>());
    RegisterImportKind(5, TImportData::enGLAccount, ImportDriverOf<TImportData_GLAcc>());
}
