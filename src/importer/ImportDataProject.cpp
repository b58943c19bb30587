/*
 * Feeds eight kinds of import through one shared scheme: a driver lists its field captions, ties
 * them to the fields of its own importer, checks the lookups that need translating and runs the
 * importer. The caption text is the key that joins these steps, so the same literal in Captions,
 * BindFields, CheckLookups and TranslationTable has to be changed together. DoImport keeps one
 * order: bind the fields, prepare the importer, hand over tables and flags, execute. A driver owns
 * its importer, while translation tables are passed on as plain pointers that the driver looks up
 * by caption.
 */
#include "importer/ImportDataProject.h"

#include "importer/ImportDM.h"
#include "importer/ImportEntityText.h"
#include "importer/ImportText.h"
#include "rtl/SysUtils.h"

namespace {

// Puts "Ignored" at the front, a position the import window relies on: it offers the first target
// field on every map row and drops the first one before it matches headings. Four captions become
// a list of five.
QStringList WithIgnored(const QStringList& captions)
{
    return QStringList{QStringLiteral("Ignored")} + captions;
}

} // namespace

// ---- common

void TImportData_Plain::GetTargetFields(QStringList& list)
{
    // Replaces what the caller's list held, unlike GetRequiredFields, which adds to it.
    list = WithIgnored(Captions());
}

// Names the map rows of a company-database source by position, so the order of Captions() is part
// of the contract here: moving a caption in that list moves its field to another source column.
void TImportData_Plain::MapDatabaseColumns()
{
    // The map stays locked while the captions are written in bulk, the same bracket
    // EditTranslations of the import window puts around its own write to a map row.
    Module()->SetMapLocked(true);
    MapInOrder(Captions());
    Module()->SetMapLocked(false);
}

// Enters fixed pairs of source text and number in the translation table of one field, with the
// text serving as the shown name too. The field has to be on the map already, because its target
// column is looked up by caption.
void TImportData_Plain::RegisterValues(const QString& caption, const std::vector<std::pair<QString, int>>& values)
{
    // The call is made for its effect and its answer is dropped. It has to come before
    // TranslationTable, and when there is still no table the pairs are simply not registered.
    IsTranslationIncomplete(TargetColumn(caption), caption, true, false, false);
    if (TMapingList* table = TranslationTable(caption))
        for (const auto& [text, id] : values)
            TMapingUtil::SetMapping(*table, text, id, text);
}

// ---- departments

TImportData_Dept::TImportData_Dept(QObject* form, int entityNo, const QString& fileName, int userID,
                                   TIBTransaction* transaction, TIBDatabase* database)
    : TImportData_Plain(form, entityNo, fileName, userID, transaction, database), FImporter(std::make_unique<TDeptImport>())
{
}

TImportData_Dept::~TImportData_Dept() = default;

// RequiredCaptions is not overridden for this kind, so GetRequiredFields adds nothing for
// departments.
QStringList TImportData_Dept::Captions() const
{
    return {QStringLiteral("Dept. No."), QStringLiteral("Dept. Name"), QStringLiteral("Description"),
            QStringLiteral("Contact Name")};
}

// The captions must agree with Captions() to the letter, full stops included: "Dept. No." and
// "Dept No" would be two different keys.
void TImportData_Dept::BindFields()
{
    TDeptDataField& f = FImporter->Fields();
    Bind(f.DeptNo, QStringLiteral("Dept. No."));
    Bind(f.DeptName, QStringLiteral("Dept. Name"));
    Bind(f.Description, QStringLiteral("Description"));
    Bind(f.ContactName, QStringLiteral("Contact Name"));
}

// The binding is done at the start of the run and not in the constructor, so it takes place after
// the columns have been mapped.
void TImportData_Dept::DoImport()
{
    BindFields();
    PrepareImporter(*FImporter);
    ExecuteImporter(*FImporter);
}

// ---- projects

TImportData_Project::TImportData_Project(QObject* form, int entityNo, const QString& fileName, int userID,
                                         TIBTransaction* transaction, TIBDatabase* database)
    : TImportData_Plain(form, entityNo, fileName, userID, transaction, database),
      FImporter(std::make_unique<TProjectImport>())
{
}

TImportData_Project::~TImportData_Project() = default;

// The number and the name come first because heading matching takes the words these two share as
// the words of the kind. In English they share "project", so a column headed just "Name" is
// matched to "Project Name", while "Contact Name" and "Manager Name" keep two words and do not
// compete.
QStringList TImportData_Project::Captions() const
{
    return {QStringLiteral("Project No"),   QStringLiteral("Project Name"), QStringLiteral("Description"),
            QStringLiteral("Contact Name"), QStringLiteral("Manager Name"), QStringLiteral("Linked Customer")};
}

// Replaces the empty list of the base class, so the number and the name are what GetRequiredFields
// adds for projects.
QStringList TImportData_Project::RequiredCaptions() const
{
    return {QStringLiteral("Project No"), QStringLiteral("Project Name")};
}

void TImportData_Project::BindFields()
{
    TProjectDataField& f = FImporter->Fields();
    Bind(f.ProjectNo, QStringLiteral("Project No"));
    Bind(f.ProjectName, QStringLiteral("Project Name"));
    Bind(f.Description, QStringLiteral("Description"));
    Bind(f.ContactName, QStringLiteral("Contact Name"));
    Bind(f.ManagerName, QStringLiteral("Manager Name"));
    Bind(f.LinkedCustomer, QStringLiteral("Linked Customer"));
}

// The customer link is the one field of this kind whose mapping is checked, and its table is the
// one DoImport passes on.
void TImportData_Project::CheckLookups()
{
    CheckLookupMapped(QStringLiteral("Linked Customer"), false, true);
}

void TImportData_Project::DoImport()
{
    BindFields();
    PrepareImporter(*FImporter);
    // Set between preparation and execution so that the run finds the table in place. The pointer
    // can be null, a case RegisterValues also allows for with the same call.
    FImporter->SetCustomerLookups(TranslationTable(QStringLiteral("Linked Customer")));
    ExecuteImporter(*FImporter);
}

// ---- item categories

TImportData_ItemCategory::TImportData_ItemCategory(QObject* form, int entityNo, const QString& fileName, int userID,
                                                   TIBTransaction* transaction, TIBDatabase* database)
    : TImportData_Plain(form, entityNo, fileName, userID, transaction, database),
      FImporter(std::make_unique<TItemCatImport>())
{
}

TImportData_ItemCategory::~TImportData_ItemCategory() = default;

// A single field: its caption has to equal the one that Captions() returns in the class
// declaration, which serves as the required caption as well.
void TImportData_ItemCategory::BindFields()
{
    Bind(FImporter->Fields().CategoryName, QStringLiteral("Category Name"));
}

// With no lookup field there is no table to hand over between preparation and execution.
void TImportData_ItemCategory::DoImport()
{
    BindFields();
    PrepareImporter(*FImporter);
    ExecuteImporter(*FImporter);
}

// ---- price-analysis categories

TImportData_WpaCategory::TImportData_WpaCategory(QObject* form, int entityNo, const QString& fileName, int userID,
                                                 TIBTransaction* transaction, TIBDatabase* database)
    : TImportData_Plain(form, entityNo, fileName, userID, transaction, database),
      FImporter(std::make_unique<TWpaCategoryImport>())
{
}

TImportData_WpaCategory::~TImportData_WpaCategory() = default;

// The caption is the same as for item categories, but the field belongs to a different importer,
// so the two drivers share no state.
void TImportData_WpaCategory::BindFields()
{
    Bind(FImporter->Fields().CategoryName, QStringLiteral("Category Name"));
}

void TImportData_WpaCategory::DoImport()
{
    BindFields();
    PrepareImporter(*FImporter);
    ExecuteImporter(*FImporter);
}

// ---- labour costs

TImportData_ProjectCost::TImportData_ProjectCost(QObject* form, int entityNo, const QString& fileName, int userID,
                                                 TIBTransaction* transaction, TIBDatabase* database)
    : TImportData_Plain(form, entityNo, fileName, userID, transaction, database),
      FImporter(std::make_unique<TProjectCostImport>())
{
}

TImportData_ProjectCost::~TImportData_ProjectCost() = default;

// "Cost No" leads the list without being required; the required caption is "Description". The
// first two captions share no word in English, so heading matching has no word of the kind to drop
// there, and a column headed "No" is not matched to "Cost No".
QStringList TImportData_ProjectCost::Captions() const
{
    return {QStringLiteral("Cost No"), QStringLiteral("Description"), QStringLiteral("Cost Type"),
            QStringLiteral("Expense Account")};
}

void TImportData_ProjectCost::BindFields()
{
    TProjectCostDataField& f = FImporter->Fields();
    Bind(f.CostNo, QStringLiteral("Cost No"));
    Bind(f.Description, QStringLiteral("Description"));
    Bind(f.CostType, QStringLiteral("Cost Type"));
    Bind(f.ExpenseAccount, QStringLiteral("Expense Account"));
}

// The base call goes first because RegisterValues asks for the target column of "Cost Type", and
// that caption is on the map only after the base call has written it.
void TImportData_ProjectCost::MapDatabaseColumns()
{
    TImportData_Plain::MapDatabaseColumns();
    using namespace ImportText;
    // The keys are the texts in the current language, not fixed English: the direct-cost text
    // becomes 0 and the indirect-cost text 1.
    RegisterValues(QStringLiteral("Cost Type"), {{STR_DIRECT_COST.Text(), 0}, {STR_INDIRECT_COST.Text(), 1}});
}

// Only the account is checked here. The cost-type table is passed on by DoImport without a check
// of its own.
void TImportData_ProjectCost::CheckLookups()
{
    CheckLookupMapped(QStringLiteral("Expense Account"), true, false);
}

void TImportData_ProjectCost::DoImport()
{
    BindFields();
    PrepareImporter(*FImporter);
    // Both tables are set before the run starts; either pointer may be null when there is no table
    // for the caption.
    FImporter->SetCostTypeLookups(TranslationTable(QStringLiteral("Cost Type")));
    FImporter->SetAccountLookups(TranslationTable(QStringLiteral("Expense Account")));
    ExecuteImporter(*FImporter);
}

// ---- price analyses

TImportData_PriceAnalysis::TImportData_PriceAnalysis(QObject* form, int entityNo, const QString& fileName, int userID,
                                                     TIBTransaction* transaction, TIBDatabase* database)
    : TImportData_Plain(form, entityNo, fileName, userID, transaction, database),
      FImporter(std::make_unique<TAnalysisImport>())
{
}

TImportData_PriceAnalysis::~TImportData_PriceAnalysis() = default;

// The thirteen captions here answer to the thirteen pairs in BindFields; a new field needs an
// entry in both places.
QStringList TImportData_PriceAnalysis::Captions() const
{
    return {QStringLiteral("Analysis No"), QStringLiteral("Description"),      QStringLiteral("Category"),
            QStringLiteral("Estimator"),   QStringLiteral("Notes"),            QStringLiteral("Item No."),
            QStringLiteral("Item Description"), QStringLiteral("Labour Cost"), QStringLiteral("Cost Description"),
            QStringLiteral("Quantity"),    QStringLiteral("Unit"),             QStringLiteral("Unit Ratio"),
            QStringLiteral("Memo")};
}

void TImportData_PriceAnalysis::BindFields()
{
    TAnalysisField& f = FImporter->Fields();
    // The table holds pointers into the importer's own record, since Bind has to work on the
    // fields themselves and not on copies.
    const std::pair<TFieldProperty*, const char*> fields[] = {
        {&f.AnalysisNo, "Analysis No"},   {&f.Description, "Description"},
        {&f.Category, "Category"},        {&f.Estimator, "Estimator"},
        {&f.Notes, "Notes"},              {&f.ItemNo, "Item No."},
        {&f.ItemDescription, "Item Description"}, {&f.LabourCost, "Labour Cost"},
        {&f.CostDescription, "Cost Description"}, {&f.Quantity, "Quantity"},
        {&f.Unit, "Unit"},                {&f.UnitRatio, "Unit Ratio"},
        {&f.Memo, "Memo"}};
    for (const auto& [prop, caption] : fields)
        Bind(*prop, QLatin1String(caption));
}

// With the create-new flag on, neither numbers of items nor of labour costs have to be translated,
// because the importer makes what it does not find.
void TImportData_PriceAnalysis::CheckLookups()
{
    if (CreateNew())
        return;
    CheckLookupMapped(QStringLiteral("Item No."), false, false);
    CheckLookupMapped(QStringLiteral("Labour Cost"), false, false);
}

void TImportData_PriceAnalysis::DoImport()
{
    BindFields();
    PrepareImporter(*FImporter);
    // The flag overrides tables that may exist from an earlier pick: with it on, both lists are
    // null even if the numbers were translated before the box was ticked. Items go into list 2 and
    // costs into list 1, as in the bill-of-material driver.
    FImporter->SetLookUpList2(CreateNew() ? nullptr : TranslationTable(QStringLiteral("Item No.")));
    FImporter->SetLookUpList1(CreateNew() ? nullptr : TranslationTable(QStringLiteral("Labour Cost")));
    // The category table is passed on whatever the flag says, and CheckLookups does not ask for
    // it.
    FImporter->SetCategoryLookups(TranslationTable(QStringLiteral("Category")));
    FImporter->SetCreateMissing(CreateNew());
    ExecuteImporter(*FImporter);
}

// ---- selling prices

TImportData_SalesPrice::TImportData_SalesPrice(QObject* form, int entityNo, const QString& fileName, int userID,
                                               TIBTransaction* transaction, TIBDatabase* database)
    : TImportData_Plain(form, entityNo, fileName, userID, transaction, database),
      FImporter(std::make_unique<TSalesPriceImport>())
{
}

TImportData_SalesPrice::~TImportData_SalesPrice() = default;

QStringList TImportData_SalesPrice::Captions() const
{
    QStringList l = {QStringLiteral("Item No."), QStringLiteral("Item Description"), QStringLiteral("Standard Cost")};
    // Builds "Selling Price 1" to "Selling Price 5". BindFields forms the same texts from a
    // pattern, so the single space before the number has to stay.
    for (int i = 1; i <= 5; ++i)
        l << QStringLiteral("Selling Price") + QLatin1Char(' ') + QString::number(i);
    return l;
}

void TImportData_SalesPrice::BindFields()
{
    TSalesPriceField& f = FImporter->Fields();
    Bind(f.ItemNo, QStringLiteral("Item No."));
    Bind(f.ItemDescription, QStringLiteral("Item Description"));
    Bind(f.StandardCost, QStringLiteral("Standard Cost"));
    // The array counts from 0 and the captions from 1: Prices[0] is bound to "Selling Price 1".
    // The array's size and the five captions listed above have to stay in step.
    for (size_t i = 0; i < f.Prices.size(); ++i)
        Bind(f.Prices[i], QStringLiteral("Selling Price %1").arg(i + 1));
}

// The item number needs a translation only while missing items are not to be created.
void TImportData_SalesPrice::CheckLookups()
{
    if (!CreateNew())
        CheckLookupMapped(QStringLiteral("Item No."), false, false);
}

// SetPriceDocument has to be called first. The identifier starts at -1, and a negative one stops
// the run with an exception before a field is bound or the importer is prepared.
void TImportData_SalesPrice::DoImport()
{
    // The prices go into the document the wizard was opened with: none chosen, nothing to do.
    if (FPriceDocumentID < 0)
        throw Exception(ImportEntityText::STR_NO_PRICE_DOCUMENT.Text());
    BindFields();
    PrepareImporter(*FImporter);
    FImporter->SetItemLookups(CreateNew() ? nullptr : TranslationTable(QStringLiteral("Item No.")));
    FImporter->SetCreateMissing(CreateNew());
    FImporter->SetPriceDocumentID(FPriceDocumentID);
    ExecuteImporter(*FImporter);
}

// ---- bills of material

TImportData_BOM::TImportData_BOM(QObject* form, int entityNo, const QString& fileName, int userID,
                                 TIBTransaction* transaction, TIBDatabase* database)
    : TImportData_Plain(form, entityNo, fileName, userID, transaction, database), FImporter(std::make_unique<TBOMImport>())
{
}

TImportData_BOM::~TImportData_BOM() = default;

// The list has 31 captions: 9 for the bill and its product, 5 reserved product fields, 7 for the
// item or cost and 10 reserved fields.
QStringList TImportData_BOM::Captions() const
{
    QStringList l = {QStringLiteral("BOM No."),      QStringLiteral("Description"),  QStringLiteral("Default"),
                     QStringLiteral("Product No"),   QStringLiteral("Product Description"), QStringLiteral("Minimum Qty."),
                     QStringLiteral("Product Qty"),  QStringLiteral("Product Unit"), QStringLiteral("Product Ratio")};
    // The reserved product fields stand between the product and the item fields. A
    // company-database source is mapped by position, so they cannot be moved to the end of the
    // list.
    for (int i = 1; i <= 5; ++i)
        l << QStringLiteral("Product Reserved %1").arg(i);
    l << QStringLiteral("Item No.") << QStringLiteral("Item Description") << QStringLiteral("Conversion Cost")
      << QStringLiteral("Cost Description") << QStringLiteral("Quantity") << QStringLiteral("Unit") << QStringLiteral("Unit Ratio");
    for (int i = 1; i <= 10; ++i)
        l << QStringLiteral("Reserved Field %1").arg(i);
    return l;
}

void TImportData_BOM::BindFields()
{
    TBOMField& f = FImporter->Fields();
    // These 16 pairs cover the captions without a running number; the 15 numbered ones are bound
    // by the two loops below.
    const std::pair<TFieldProperty*, const char*> fields[] = {
        {&f.BOMNo, "BOM No."},           {&f.Description, "Description"},
        {&f.Default, "Default"},         {&f.ProductNo, "Product No"},
        {&f.ProductDescription, "Product Description"}, {&f.MinimumQty, "Minimum Qty."},
        {&f.ProductQty, "Product Qty"},  {&f.ProductUnit, "Product Unit"},
        {&f.ProductRatio, "Product Ratio"}, {&f.ItemNo, "Item No."},
        {&f.ItemDescription, "Item Description"}, {&f.ConversionCost, "Conversion Cost"},
        {&f.CostDescription, "Cost Description"}, {&f.Quantity, "Quantity"},
        {&f.Unit, "Unit"},               {&f.UnitRatio, "Unit Ratio"}};
    for (const auto& [prop, caption] : fields)
        Bind(*prop, QLatin1String(caption));
    // The index is raised by one for the caption: ProductReserved[0] is "Product Reserved 1".
    for (size_t i = 0; i < f.ProductReserved.size(); ++i)
        Bind(f.ProductReserved[i], QStringLiteral("Product Reserved %1").arg(i + 1));
    for (size_t i = 0; i < f.Reserved.size(); ++i)
        Bind(f.Reserved[i], QStringLiteral("Reserved Field %1").arg(i + 1));
}

// After the base call has named the map rows, the two texts for no and yes are registered as 0 and
// 1, so that "Default" of a company source is translated without a question.
void TImportData_BOM::MapDatabaseColumns()
{
    TImportData_Plain::MapDatabaseColumns();
    RegisterValues(QStringLiteral("Default"), {{ImportBoolText(0), 0}, {ImportBoolText(1), 1}});
}

// Three lookups are checked, and only with create-new off. "Default" is not among them, although
// its table is handed over too.
void TImportData_BOM::CheckLookups()
{
    if (CreateNew())
        return;
    for (const char* c : {"Product No", "Item No.", "Conversion Cost"})
        CheckLookupMapped(QLatin1String(c), false, false);
}

void TImportData_BOM::DoImport()
{
    BindFields();
    PrepareImporter(*FImporter);
    // One value decides over the three number tables, so they are all given or all null; a mixture
    // cannot reach the importer.
    const bool lookups = !CreateNew();
    FImporter->SetLookUpList2(lookups ? TranslationTable(QStringLiteral("Item No.")) : nullptr);
    FImporter->SetLookUpList1(lookups ? TranslationTable(QStringLiteral("Conversion Cost")) : nullptr);
    FImporter->SetProductLookups(lookups ? TranslationTable(QStringLiteral("Product No")) : nullptr);
    // Not tied to the create-new flag: the table turns texts into 0 or 1 and names no record that
    // could be created.
    FImporter->SetDefaultLookups(TranslationTable(QStringLiteral("Default")));
    FImporter->SetCreateMissing(CreateNew());
    ExecuteImporter(*FImporter);
}
