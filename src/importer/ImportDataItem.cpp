#include "importer/ImportDataItem.h"

#include "core/UtilityQuery.h"
#include "core/UtilitySQL.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "importer/ImportDM.h"
#include "importer/ImportText.h"

namespace {

const QString UnitControlCaption = QStringLiteral("Unit Control Qty");

const QStringList& ItemTargets()
{
    static const QStringList t = [] {
        QStringList l = {QStringLiteral("Ignored"), QStringLiteral("Item No."), QStringLiteral("Item Description"),
                         QStringLiteral("Item Type"), QStringLiteral("Item Category"), QStringLiteral("Quantity"),
                         QStringLiteral("Total Cost"), QStringLiteral("Control Qty"), QStringLiteral("Warehouse"),
                         QStringLiteral("As of"), QStringLiteral("Unit 1"), QStringLiteral("Unit 2"), QStringLiteral("Unit 3"),
                         QStringLiteral("Ratio Unit 2"), QStringLiteral("Ratio Unit 3"), UnitControlCaption};
        for (int i = 1; i <= 5; ++i)
            l << QStringLiteral("Def. Selling Price %1").arg(i);
        l << QStringLiteral("Discount") << QStringLiteral("Sales Tax Codes") << QStringLiteral("Minimum Qty.")
          << QStringLiteral("Preferred Vendor") << QStringLiteral("Purchase Tax Codes")
          << QStringLiteral("Inventory/Expense Account") << QStringLiteral("Sales Account")
          << QStringLiteral("Sales Return Account") << QStringLiteral("Item Sales Disc. Account")
          << QStringLiteral("COGS Account") << QStringLiteral("Purchase Return Account")
          << QStringLiteral("Unbilled Goods Account") << QStringLiteral("Goods In Transit Account");
        for (int i = 1; i <= 10; ++i)
            l << QStringLiteral("Reserved Field %1").arg(i);
        l << QStringLiteral("Notes") << QStringLiteral("Parent Item") << QStringLiteral("Manage SN") << QStringLiteral("Force SN")
          << QStringLiteral("Deliver No Stock") << QStringLiteral("Serial/Batch Type") << QStringLiteral("Manage Expired")
          << QStringLiteral("Def. Dept. Name") << QStringLiteral("Def. Project Name") << QStringLiteral("Weight")
          << QStringLiteral("Delv. Lead Time") << QStringLiteral("Height") << QStringLiteral("Width") << QStringLiteral("Length");
        return l;
    }();
    return t;
}

const char* const AccountCaptions[] = {"Inventory/Expense Account", "Sales Account",          "Sales Return Account",
                                       "Item Sales Disc. Account",  "COGS Account",           "Purchase Return Account",
                                       "Unbilled Goods Account",    "Goods In Transit Account"};

} // namespace

TImportData_Item::TImportData_Item(QObject* form, int entityNo, const QString& fileName, int userID,
                                   TIBTransaction* transaction, TIBDatabase* database)
    : TImportData(form, entityNo, fileName, userID, transaction, database), FImporter(std::make_unique<TItemImport>())
{
}

TImportData_Item::~TImportData_Item() = default;

void TImportData_Item::GetTargetFields(QStringList& list)
{
    list = ItemTargets();
}

void TImportData_Item::GetDefaultFields(QStringList& list)
{
    list << QStringLiteral("Item Type");
}

void TImportData_Item::GetRequiredFields(QStringList& list)
{
    list << QStringLiteral("Item No.") << QStringLiteral("Item Description");
}

void TImportData_Item::BindFields()
{
    TItemDataField& f = FImporter->Fields();
    const std::pair<TFieldProperty*, QString> plain[] = {
        {&f.ItemNo, QStringLiteral("Item No.")},
        {&f.Description, QStringLiteral("Item Description")},
        {&f.ItemType, QStringLiteral("Item Type")},
        {&f.ItemCategory, QStringLiteral("Item Category")},
        {&f.Quantity, QStringLiteral("Quantity")},
        {&f.TotalCost, QStringLiteral("Total Cost")},
        {&f.ControlQty, QStringLiteral("Control Qty")},
        {&f.Warehouse, QStringLiteral("Warehouse")},
        {&f.AsOf, QStringLiteral("As of")},
        {&f.Unit1, QStringLiteral("Unit 1")},
        {&f.Unit2, QStringLiteral("Unit 2")},
        {&f.Unit3, QStringLiteral("Unit 3")},
        {&f.Ratio2, QStringLiteral("Ratio Unit 2")},
        {&f.Ratio3, QStringLiteral("Ratio Unit 3")},
        {&f.UnitControl, UnitControlCaption},
        {&f.Discount, QStringLiteral("Discount")},
        {&f.SalesTaxCodes, QStringLiteral("Sales Tax Codes")},
        {&f.MinimumQty, QStringLiteral("Minimum Qty.")},
        {&f.PreferredVendor, QStringLiteral("Preferred Vendor")},
        {&f.PurchaseTaxCodes, QStringLiteral("Purchase Tax Codes")},
        {&f.Notes, QStringLiteral("Notes")},
        {&f.ParentItem, QStringLiteral("Parent Item")},
        {&f.ManageSN, QStringLiteral("Manage SN")},
        {&f.ForceSN, QStringLiteral("Force SN")},
        {&f.DeliverNoStock, QStringLiteral("Deliver No Stock")},
        {&f.SerialType, QStringLiteral("Serial/Batch Type")},
        {&f.ManageExpired, QStringLiteral("Manage Expired")},
        {&f.Department, QStringLiteral("Def. Dept. Name")},
        {&f.Project, QStringLiteral("Def. Project Name")},
        {&f.Weight, QStringLiteral("Weight")},
        {&f.LeadTime, QStringLiteral("Delv. Lead Time")},
        {&f.Height, QStringLiteral("Height")},
        {&f.Width, QStringLiteral("Width")},
        {&f.Length, QStringLiteral("Length")}};
    for (const auto& [prop, caption] : plain)
        Bind(*prop, caption);
    for (int i = 0; i < 5; ++i)
        Bind(f.Prices[size_t(i)], QStringLiteral("Def. Selling Price %1").arg(i + 1));
    for (size_t i = 0; i < f.Accounts.size(); ++i)
        Bind(f.Accounts[i], QLatin1String(AccountCaptions[i]));
    for (size_t i = 0; i < f.Reserved.size(); ++i)
        Bind(f.Reserved[i], QStringLiteral("Reserved Field %1").arg(i + 1));
    // No target: every item takes the company's costing method.
    Bind(f.CostMethod, QStringLiteral("Cost Method"));
}

void TImportData_Item::MapDatabaseColumns()
{
    QStringList captions = ItemTargets();
    captions.removeFirst();
    Module()->SetMapLocked(true);
    MapInOrder(captions);
    Module()->SetMapLocked(false);
    const auto registerValues = [this](const QString& caption, const std::vector<std::pair<QString, int>>& values) {
        IsTranslationIncomplete(TargetColumn(caption), caption, true, false, false);
        if (TMapingList* table = TranslationTable(caption))
            for (const auto& [text, id] : values)
                TMapingUtil::SetMapping(*table, text, id, text);
    };
    using namespace ImportText;
    registerValues(QStringLiteral("Item Type"),
                   {{STR_INVENTORY_PART.Text(), 1}, {STR_NON_INVENTORY_PART.Text(), 2}, {STR_SERVICE.Text(), 3}});
    for (const char* c : {"Manage SN", "Force SN", "Deliver No Stock", "Manage Expired"})
        registerValues(QLatin1String(c), {{ImportBoolText(0), 0}, {ImportBoolText(1), 1}});
    registerValues(QStringLiteral("Serial/Batch Type"), {{STR_UNIQUE_NUMBER.Text(), 1}, {STR_BATCH_NUMBER.Text(), 2}});
}

bool TImportData_Item::IsAdjustmentTemplateMissing()
{
    if (Transaction() && !Transaction()->InTransaction())
        Transaction()->StartTransaction();
    return HasNoTemplateType13(SQL());
}

QString TImportData_Item::ReadCostMethod()
{
    if (Transaction() && !Transaction()->InTransaction())
        Transaction()->StartTransaction();
    return SelectText(SQL(), QStringLiteral("select RESERVED3 from COMPANY")).trimmed();
}

bool TImportData_Item::IsDefaultMissing()
{
    if (IsAdjustmentTemplateMissing() && OnConfirm) {
        bool abort = false;
        OnConfirm(abort);
        if (abort)
            throw EAbort(QString());
    }
    return TargetColumn(QStringLiteral("Item Type")) <= 0 && DefaultValue(QStringLiteral("Item Type")) < 1;
}

void TImportData_Item::CheckLookups()
{
    CheckLookupMapped(QStringLiteral("Item Type"), true, true);
}

void TImportData_Item::DoImport()
{
    TItemImport& importer = *FImporter;
    importer.AddBalanceIfExist = AddOpeningBalance;
    BindFields();
    PrepareImporter(importer);
    const std::pair<TItemImport::TList, const char*> tables[] = {
        {TItemImport::ltItemType, "Item Type"},
        {TItemImport::ltVendor, "Preferred Vendor"},
        {TItemImport::ltCategory, "Item Category"},
        {TItemImport::ltDepartment, "Def. Dept. Name"},
        {TItemImport::ltProject, "Def. Project Name"},
        {TItemImport::ltSalesTax, "Sales Tax Codes"},
        {TItemImport::ltPurchaseTax, "Purchase Tax Codes"},
        {TItemImport::ltInventoryAccount, "Inventory/Expense Account"},
        {TItemImport::ltSalesAccount, "Sales Account"},
        {TItemImport::ltSalesReturnAccount, "Sales Return Account"},
        {TItemImport::ltSalesDiscountAccount, "Item Sales Disc. Account"},
        {TItemImport::ltCOGSAccount, "COGS Account"},
        {TItemImport::ltPurchaseReturnAccount, "Purchase Return Account"},
        {TItemImport::ltUnbilledAccount, "Unbilled Goods Account"},
        {TItemImport::ltWarehouse, "Warehouse"},
        {TItemImport::ltTransitAccount, "Goods In Transit Account"},
        {TItemImport::ltSerialType, "Serial/Batch Type"},
        {TItemImport::ltManageSN, "Manage SN"},
        {TItemImport::ltDeliverNoStock, "Deliver No Stock"},
        {TItemImport::ltForceSN, "Force SN"},
        {TItemImport::ltManageExpired, "Manage Expired"}};
    for (const auto& [which, caption] : tables)
        importer.SetLookups(which, TranslationTable(QLatin1String(caption)));
    importer.SetDefaultCostMethod(ReadCostMethod());
    importer.SetDefaultItemType(DefaultValue(QStringLiteral("Item Type")));
    ExecuteImporter(importer);
}
