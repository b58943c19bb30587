/*
 * Turns the product and material status table of TModulProductMaterialStatus into rows for
 * display, grouped by production type. A load, a refresh or a new finished-goods choice leads to
 * Fill, which filters the table into FSections; these are then sorted if a sort field is set, and
 * written to QryProdMatStat with headers and separators. FSections is the state in between, so
 * Sort can reorder and rewrite the display without reading the table again. PrepareReport
 * expresses the type and quantity filters as text for a report.
 */
#include "manufacturing/ProdMatStatDM.h"

#include "core/ProjectResourceString.h"
#include "ui/ShowPageReport.h"

#include <algorithm>

namespace PRS = ProjectResourceString;

namespace {

// Rows of the display: separator, section header, item.
enum { rowSeparator = 0, rowHeader = 1, rowItem = 2 };

// The sections in the order shown and the production type of each.
constexpr int SectionTypes[4] = {ptFinishedGoods, ptWorkInProcess, ptSubsidiaryMaterial, ptRawMaterial};

// The result indexes both SectionTypes and FSections. It is -1 for a type that has no section, so
// the caller must test it before indexing, as FillOnce does.
int SectionOf(int productionType)
{
    for (int s = 0; s < 4; ++s)
        if (SectionTypes[s] == productionType)
            return s;
    return -1;
}

} // namespace

// Column counts from 1, so Column 3 tests quantities[2], the projected work orders. A column
// outside 1 to 11, or comparison 0, means no filter and lets the row through. The range includes
// both ends: 5 to 10 passes 5 and 10.
bool TColumnFilter::Passes(const Currency (&quantities)[11]) const
{
    if (Column < 1 || Column > 11 || Comparison == 0)
        return true;
    const Currency q = quantities[Column - 1];
    switch (Comparison) {
    case 1: return q == Value;
    case 2: return q > Value;
    case 3: return q < Value;
    case 4: return q != Value;
    case 5: return RangeFrom <= q && q <= RangeTo;
    default: return true;
    }
}

// A type other than the four is never shown. FillOnce and PrepareReport both ask here, so the
// display and the report agree on the types.
bool TFilterList::Shows(int productionType) const
{
    switch (productionType) {
    case ptFinishedGoods: return ShowFinishedGoods;
    case ptWorkInProcess: return ShowWorkInProcess;
    case ptSubsidiaryMaterial: return ShowSubsidiaryMaterial;
    case ptRawMaterial: return ShowRawMaterial;
    default: return false;
    }
}

// The order is a shared key: the quantity at index n here is also at n in StatusColumns and in the
// array built by FillOnce, and is column n + 1 of the filter. Index 9, for instance, is ToOrder
// here and REORDERQTY there. A change in one place must be made in the others. The list is built
// once and lives on, so returning a reference is sound.
const QStringList& TdmProdMatStat::QuantityFields()
{
    static const QStringList fields{QStringLiteral("OnHand"),       QStringLiteral("OnPurchase"),       QStringLiteral("ProjectedWO"),
                                    QStringLiteral("AllocatedWO"),  QStringLiteral("OnSales"),          QStringLiteral("CompRequired"),
                                    QStringLiteral("MinQtyProduction"), QStringLiteral("ReqToProduce"), QStringLiteral("ReqToOrder"),
                                    QStringLiteral("ToOrder"),      QStringLiteral("ToProduce")};
    return fields;
}

const QStringList& TdmProdMatStat::StatusColumns()
{
    static const QStringList columns{QStringLiteral("ONHAND"),      QStringLiteral("ONPURCHASE"),       QStringLiteral("PROJECTEDWO"),
                                     QStringLiteral("ALLOCATEDWO"), QStringLiteral("ONSALES"),          QStringLiteral("COMPONENTREQ"),
                                     QStringLiteral("MINQTYPRODUCTION"), QStringLiteral("REQQTYTOPRODUCE"), QStringLiteral("REQQTYTOORDER"),
                                     QStringLiteral("REORDERQTY"),  QStringLiteral("SUGGESTEDTOPRODUCE")};
    return columns;
}

QString TdmProdMatStat::TypeCaption(int productionType)
{
    switch (productionType) {
    case ptRawMaterial: return PRS::STR_INVENTORYPARTTYPERM.Text();
    case ptSubsidiaryMaterial: return PRS::STR_INVENTORYPARTTYPESM.Text();
    case ptWorkInProcess: return PRS::STR_INVENTORYPARTTYPEWIP.Text();
    case ptFinishedGoods: return PRS::STR_INVENTORYPARTTYPEGOODS.Text();
    default: return QString();
    }
}

// The fields are defined before the dataset is opened, and the callbacks are set before the module
// is opened, so that a refresh raised by the opening is not missed. The before and after handlers
// are looked up when they are called, so the owner may assign them later.
TdmProdMatStat::TdmProdMatStat(QObject* owner, TIBDatabase* database, bool followEvents)
    : TAnchestorDataModule(owner), FModule(std::make_unique<TModulProductMaterialStatus>(database))
{
    QryProdMatStat.AddField(QStringLiteral("ItemProdtype"), TFieldType::ftInteger);
    QryProdMatStat.AddField(QStringLiteral("ItemNo"), TFieldType::ftString, 30);
    QryProdMatStat.AddField(QStringLiteral("ItemNoIndent"), TFieldType::ftString, 30);
    QryProdMatStat.AddField(QStringLiteral("ItemDescription"), TFieldType::ftString, 240);
    QryProdMatStat.AddField(QStringLiteral("ItemDescriptionIndent"), TFieldType::ftString, 480);
    QryProdMatStat.AddField(QStringLiteral("ItemProdtypeDesc"), TFieldType::ftString, 60);
    // The second part of the format is for negative numbers, which appear in brackets: -1234.5
    // shows as (1,234.5), with the separators of the settings.
    for (const QString& f : QuantityFields())
        QryProdMatStat.AddField(f, TFieldType::ftBCD, 4)->SetDisplayFormat(QStringLiteral("#,##0.##;(#,##0.##)"));
    QryProdMatStat.AddField(QStringLiteral("IsParent"), TFieldType::ftBoolean);
    QryProdMatStat.AddField(QStringLiteral("RowType"), TFieldType::ftInteger);
    QryProdMatStat.Open();
    FModule->OnBeforeRefresh = [this] {
        if (OnBeforeRefresh)
            OnBeforeRefresh();
    };
    FModule->OnRefreshed = [this](TModulProductMaterialStatus&) { Fill(); };
    FModule->OnAfterRefresh = [this] {
        if (OnAfterRefresh)
            OnAfterRefresh();
    };
    FModule->Open(followEvents);
}

TdmProdMatStat::~TdmProdMatStat() = default;

void TdmProdMatStat::Load()
{
    FModule->Load();
    Fill();
}

// Fills the display and lets a request that arrives during the work, for instance from a handler
// called in FillOnce, wait for its turn. However many arrive in one pass, they lead to a single
// further pass. OnAfterFill runs once, after the last pass.
void TdmProdMatStat::Fill()
{
    if (FFilling) {
        // One more fill after the running one, never a fill inside a fill.
        FRefillPending = true;
        return;
    }
    do {
        // Cleared before the pass and not after it, otherwise a request made during the pass would
        // be lost.
        FRefillPending = false;
        FillOnce();
    } while (FRefillPending);
    if (OnAfterFill)
        OnAfterFill(*this);
}

void TdmProdMatStat::FillOnce()
{
    FFilling = true;
    ++FillCount;
    QryProdMatStat.DisableControls();
    try {
        for (auto& s : FSections)
            s.clear();
        const TProductMaterialStatTable& table = FModule->Table();
        for (int i = 0; i < table.Count(); ++i) {
            const TProductMaterialStatCol& c = table.Items(i);
            const int section = SectionOf(c.ItemProductionType);
            if (section < 0 || !Filter.Shows(c.ItemProductionType))
                continue;
            // An empty item list means no limit by item. The full item number is compared, before
            // it is cut to the field's length.
            if (!Filter.ItemList.isEmpty() && !Filter.ItemList.contains(c.ItemNo))
                continue;
            TStatusValue v;
            // The lengths are those of the dataset fields defined in the constructor and must
            // follow them if a field is widened.
            v.ItemNo = c.ItemNo.left(30);
            v.ItemDescription = c.ItemDescription.left(240);
            v.ItemNoIndent = c.ItemNoIndent.left(30);
            v.ItemDescriptionIndent = c.ItemDescriptionIndent.left(480);
            v.TypeCaption = TypeCaption(c.ItemProductionType);
            v.ProductionType = c.ItemProductionType;
            const Currency quantities[11] = {c.OnHand,       c.OnPurchase,    c.ProjectedWO,  c.AllocatedWO, c.OnSales, c.CompRequired,
                                             c.MinQtyProduce, c.ReqToProduce, c.ReqToOrder, c.ToOrder,     c.ToProduce};
            std::copy(std::begin(quantities), std::end(quantities), std::begin(v.Quantities));
            if (!Filter.ColumnFilter.Passes(v.Quantities))
                continue;
            // Only a row with zero in all eleven quantities is hidden; a negative quantity keeps
            // it.
            if (Filter.HideZeroRows && std::all_of(std::begin(v.Quantities), std::end(v.Quantities), [](Currency q) { return q == Currency(); }))
                continue;
            // The handler may let other events run. By now v holds its own copies and c is not
            // used again in this turn, and the loop asks for the table's count anew each time.
            if (OnFillRow)
                OnFillRow();
            FSections[size_t(section)].push_back(std::move(v));
        }
        // A sort chosen earlier is applied to the fresh rows as well; without one they keep the
        // table's order. Either way MergeSections writes the result.
        if (!FSortField.isEmpty())
            Sort(FSortField, FSortDescending);
        else
            MergeSections();
    } catch (...) {
        // The flags must be reset before the error goes on. If FFilling stayed true, each later
        // Fill would only note a pending request and return, and the display would never change
        // again.
        QryProdMatStat.EnableControls();
        QryProdMatStat.First();
        FFilling = false;
        FRefillPending = false;
        throw;
    }
    QryProdMatStat.EnableControls();
    QryProdMatStat.First();
    FFilling = false;
}

// Rewrites the whole dataset from FSections, which stays as it is. A section without rows gets
// neither header nor separator. Two finished goods and three raw materials give 1 + 2 + 1 + 1 + 3
// = 8 rows: header, items, separator, header, items.
void TdmProdMatStat::MergeSections()
{
    QryProdMatStat.DisableControls();
    QryProdMatStat.EmptyTable();
    const auto set = [this](const char* field, const Variant& v) { QryProdMatStat.FieldByName(QLatin1String(field))->SetValue(v); };
    for (int s = 0; s < 4; ++s) {
        const std::vector<TStatusValue>& rows = FSections[size_t(s)];
        if (rows.empty())
            continue;
        // Records already present mean that an earlier section was written, so the separator
        // stands between sections and never at the top.
        if (QryProdMatStat.RecordCount() > 0) {
            QryProdMatStat.Append();
            set("RowType", rowSeparator);
            set("IsParent", true);
            QryProdMatStat.Post();
        }
        QryProdMatStat.Append();
        set("RowType", rowHeader);
        set("IsParent", true);
        set("ItemProdtype", SectionTypes[s]);
        set("ItemNo", TypeCaption(SectionTypes[s]));
        set("ItemNoIndent", TypeCaption(SectionTypes[s]));
        QryProdMatStat.Post();
        for (const TStatusValue& v : rows) {
            QryProdMatStat.Append();
            set("RowType", rowItem);
            set("IsParent", false);
            set("ItemProdtype", v.ProductionType);
            set("ItemNo", v.ItemNo);
            set("ItemNoIndent", v.ItemNoIndent);
            set("ItemDescription", v.ItemDescription);
            set("ItemDescriptionIndent", v.ItemDescriptionIndent);
            set("ItemProdtypeDesc", v.TypeCaption);
            for (int q = 0; q < 11; ++q)
                QryProdMatStat.FieldByName(QuantityFields()[q])->SetAsCurrency(v.Quantities[q]);
            QryProdMatStat.Post();
        }
    }
    QryProdMatStat.EnableControls();
    QryProdMatStat.First();
}

// Sorts within each section, so the sections keep their order, and remembers the choice for the
// next fill. An indented column sorts by its plain counterpart: ItemNoIndent becomes ItemNo. A
// name that is neither a quantity nor the description sorts by item number. Equal rows keep the
// order they had.
void TdmProdMatStat::Sort(const QString& fieldName, bool descending)
{
    QString field = fieldName;
    const int indent = field.indexOf(QLatin1String("INDENT"), 0, Qt::CaseInsensitive);
    if (indent >= 0)
        field = field.left(indent);
    FSortField = field;
    FSortDescending = descending;
    int quantity = -1;
    for (int q = 0; q < 11; ++q)
        if (QuantityFields()[q].compare(field, Qt::CaseInsensitive) == 0)
            quantity = q;
    const bool byDescription = field.compare(QLatin1String("ItemDescription"), Qt::CaseInsensitive) == 0;
    for (auto& rows : FSections)
        std::stable_sort(rows.begin(), rows.end(), [&](const TStatusValue& a, const TStatusValue& b) {
            int c = 0;
            if (quantity >= 0 && quantity < 11)
                c = a.Quantities[quantity] < b.Quantities[quantity] ? -1 : (b.Quantities[quantity] < a.Quantities[quantity] ? 1 : 0);
            else
                c = (byDescription ? a.ItemDescription : a.ItemNo).compare(byDescription ? b.ItemDescription : b.ItemNo, Qt::CaseInsensitive);
            // Equal rows must give false in both directions, as stable_sort requires; simply
            // negating the ascending answer would break that.
            return descending ? c > 0 : c < 0;
        });
    MergeSections();
}

// Limits the display to one finished good with the materials of its default bill, or lifts the
// limit for an empty number or the caption for all. The good itself joins the list only if
// materials were found; an empty list is read by FillOnce as no limit.
void TdmProdMatStat::SetFinishedGoodsNo(const QString& itemNo)
{
    const QString all = PRS::STR_ALL_FOR_CBO.Text();
    const QString trimmed = itemNo.trimmed();
    if (trimmed.isEmpty() || trimmed == all) {
        FFinishedGoodsNo = all;
        Filter.ItemList.clear();
    } else {
        FFinishedGoodsNo = trimmed;
        Filter.ItemList = FModule->DefaultBillMaterials(trimmed);
        if (!Filter.ItemList.isEmpty())
            Filter.ItemList << trimmed;
    }
    Fill();
}

void TdmProdMatStat::PrepareReport(TShowPage_Report& page, const std::vector<bool>& shown)
{
    // The status table is saved first, because the filters and columns below refer to it by its
    // database name.
    FModule->SaveStatusTable();
    QStringList types;
    for (int type : SectionTypes)
        if (Filter.Shows(type))
            types << QStringLiteral("'%1'").arg(type);
    // A filter is written as column#operator#value. An IN list may not be empty in SQL, so -1 is
    // put there when no type is shown.
    page.AddFilter(QStringLiteral("PRODUCTMATERIALSTATUS_ITEMNO.INVENTORYGROUP#in#(%1)")
                       .arg(types.isEmpty() ? QStringLiteral("-1") : types.join(QLatin1Char(','))));
    const TColumnFilter& c = Filter.ColumnFilter;
    static const char* const operators[] = {"=", ">", "<", "<>", "BETWEEN"};
    // The bounds protect the two lookups below, both of which count from 0. Column 1 with
    // comparison 2 and the value 5 gives ONHAND, > and 5. Comparison 0 adds no filter.
    if (c.Comparison >= 1 && c.Comparison <= 5 && c.Column >= 1 && c.Column <= 11) {
        // The numbers are written plainly ('.' before the decimals), whatever the program's settings.
        const QString value = c.Comparison == 5 ? QStringLiteral("%1 AND %2").arg(c.RangeFrom.ToString(), c.RangeTo.ToString())
                                                : c.Value.ToString();
        page.AddFilter(QStringLiteral("PRODUCTMATERIALSTATUS.%1#%2#%3")
                           .arg(StatusColumns()[c.Column - 1], QLatin1String(operators[c.Comparison - 1]), value));
    }
    // The eleven columns are all passed on, each with its flag. If shown is shorter than that, the
    // columns beyond its end count as hidden.
    for (int i = 0; i < 11; ++i)
        page.AddColumn(QStringLiteral("PRODUCTMATERIALSTATUS.") + StatusColumns()[i], i < int(shown.size()) && shown[size_t(i)]);
}
