/*
 * Sets up the select statements, parameters and fields of the lookup queries. The constructors
 * only prepare: none of them opens its query, and parameters such as the template type still have
 * to be set before opening. The SQL is kept as a list of lines, and some methods count on that
 * layout, either adding lines before the order clause or replacing the where clause by its
 * position. The loops that fill string lists expect an open query and leave it at its end.
 */
#include "manufacturing/NvxIBQueryClass.h"

// The size passed for a BCD field is ignored and 4 is used; for other types a negative size
// becomes 0. So Ratio gets 4, Unit as a string of 3 gets 3, and an integer field without a size
// gets 0.
TField* TNvxIBQuery::AddField(const QString& name, TFieldType type, int size)
{
    return TDataSet::AddField(name, type, type == TFieldType::ftBCD ? 4 : (size > 0 ? size : 0));
}

// The SQL must already contain :SelectedID when this is called. The value is also kept in
// FSelectedID, from where SetWorkOrderFilter restores it after changing the SQL.
void TNvxIBQuery::SetSelectedID(int id)
{
    FSelectedID = id;
    ParamByName(QStringLiteral("SelectedID")).SetAsInteger(id);
}

TIBItemQuery::TIBItemQuery()
{
    SetName(QStringLiteral("qryItem"));
    AddField(QStringLiteral("ItemNo"), TFieldType::ftString, 30);
    AddField(QStringLiteral("ItemDescription"), TFieldType::ftString, 240);
    // During this constructor the virtual AddFilter resolves to the empty one of this class, even
    // when a derived object is being made.
    Build();
}

// Assigns the whole SQL list afresh, so it can run again without doubling lines. The test for null
// is needed because a null IsRoot does not satisfy IsRoot = 0.
void TIBItemQuery::Build()
{
    SQL() = QStringList{QStringLiteral("select ItemNo, ItemDescription"), QStringLiteral("From Item"),
                        QStringLiteral("Where (IsRoot = 0 or IsRoot is null) and (ItemNo <> '0') and (ItemNo <> '-1')")};
    // Lines added here land between the where clause and the order clause, so a filter has to
    // begin with "and".
    AddFilter();
    SQL() << QStringLiteral("Order By ItemNo");
}

TIBItemProductQuery::TIBItemProductQuery()
{
    SetName(QStringLiteral("qryItemProduct"));
    // The base constructor has already built the SQL, but without this class's filter. Building
    // again from here reaches the override below; the fields are in place from the base and are
    // not added twice.
    Build();
}

void TIBItemProductQuery::AddFilter() { SQL() << QStringLiteral("and INVENTORYGROUP in (2,3)"); }

TIBItemUnitQuery::TIBItemUnitQuery()
{
    SetName(QStringLiteral("qryItemUnit"));
    SQL() = QStringList{QStringLiteral("Select RetItemNo, Unit, Ratio from ItemUnit (:ItemNo)")};
    AddField(QStringLiteral("RetItemNo"), TFieldType::ftString, 30);
    AddField(QStringLiteral("Unit"), TFieldType::ftString, 3);
    AddField(QStringLiteral("Ratio"), TFieldType::ftBCD);
    ParamByName(QStringLiteral("ItemNo")).SetAsString(QString());
}

// A new parameter value takes effect only when the query is opened, so it is closed first and
// opened again for the item.
void TIBItemUnitQuery::OpenForItem(const QString& itemNo)
{
    Close();
    ParamByName(QStringLiteral("ItemNo")).SetAsString(itemNo);
    Open();
}

void TIBItemUnitQuery::GetUnits(QStringList& units)
{
    units.clear();
    for (First(); !Eof(); Next())
        units << FieldByName(QStringLiteral("Unit"))->AsString();
}

TIBItemCategoryQuery::TIBItemCategoryQuery()
{
    SetName(QStringLiteral("qryItemCategory"));
    SQL() = QStringList{QStringLiteral("select CategoryID, Name"), QStringLiteral("From ItemCategory"),
                        QStringLiteral("Where 1=1"), QStringLiteral("Order By Name")};
    AddField(QStringLiteral("CategoryID"), TFieldType::ftInteger);
    AddField(QStringLiteral("Name"), TFieldType::ftString, 60);
}

TIBTemplateQuery::TIBTemplateQuery()
{
    SetName(QStringLiteral("qryTemplate"));
    // The columns are renamed in the select, and the field names below must match these aliases,
    // not the table's own Name and Layout.
    SQL() = QStringList{QStringLiteral("Select TemplateID, Name TemplateName, Layout TemplateLayout"),
                        QStringLiteral("from Template"), QStringLiteral("Where TemplateType=:TempType"),
                        QStringLiteral("Order By Name")};
    AddField(QStringLiteral("TemplateID"), TFieldType::ftInteger);
    AddField(QStringLiteral("TemplateName"), TFieldType::ftString, 40);
    AddField(QStringLiteral("TemplateLayout"), TFieldType::ftBlob);
}

void TIBTemplateQuery::SetTemplateType(int type) { ParamByName(QStringLiteral("TempType")).SetAsInteger(type); }

TIBPICQuery::TIBPICQuery()
{
    SetName(QStringLiteral("qryPIC"));
    SQL() = QStringList{QStringLiteral("select InChargeID, InChargeNo, InChargeName, JobTitle"),
                        QStringLiteral("From PersonInCharge"), QStringLiteral("Where 1=1"),
                        QStringLiteral("Order By InChargeName")};
    AddField(QStringLiteral("InChargeID"), TFieldType::ftInteger);
    AddField(QStringLiteral("InChargeNo"), TFieldType::ftString, 30);
    AddField(QStringLiteral("InChargeName"), TFieldType::ftString, 60);
    AddField(QStringLiteral("JobTitle"), TFieldType::ftString, 60);
}

TIBProdDepartmentQuery::TIBProdDepartmentQuery()
{
    SetName(QStringLiteral("qryProdDepartment"));
    SQL() = QStringList{QStringLiteral("select ProdDepartmentID, ProdDepartmentName"), QStringLiteral("From ProdDepartment"),
                        QStringLiteral("Where 1=1"), QStringLiteral("Order By ProdDepartmentName")};
    AddField(QStringLiteral("ProdDepartmentID"), TFieldType::ftInteger);
    AddField(QStringLiteral("ProdDepartmentName"), TFieldType::ftString, 20);
}

// With the right, 1=1 lets every work order through, yet the condition on :SelectedID stays so
// that SetSelectedID works for both forms. Without it, a finished order 7 is listed only after
// SetSelectedID(7).
TIBWOQuery::TIBWOQuery(bool releaseFreeItems)
{
    SetName(QStringLiteral("qryWO"));
    SQL() = QStringList{QStringLiteral("Select ID, WONo"), QStringLiteral("From WO"),
                        releaseFreeItems ? QStringLiteral("Where 1=1 or ID = :SelectedID")
                                         : QStringLiteral("Where Finished = 0 or ID = :SelectedID"),
                        QStringLiteral("Order By WONo")};
    AddField(QStringLiteral("ID"), TFieldType::ftInteger);
    AddField(QStringLiteral("WONo"), TFieldType::ftString, 30);
    SetSelectedID(-1);
}

// The left join keeps lines whose work order is not found; their WONo is then null.
TIBWODetQuery::TIBWODetQuery(bool releaseFreeItems) : FReleaseFreeItems(releaseFreeItems)
{
    SetName(QStringLiteral("qryWODet"));
    SQL() = QStringList{QStringLiteral("Select d.ID, d.JobDescription, d.ItemNo, d.WOID, w.WONo"),
                        QStringLiteral("From WODet d"), QStringLiteral("Left Join WO w on d.WOID = w.ID"),
                        releaseFreeItems ? QStringLiteral("Where (1=1 or d.ID = :SelectedID)")
                                         : QStringLiteral("Where (d.Status = 0 or d.ID = :SelectedID)"),
                        QStringLiteral("Order By d.JobDescription")};
    AddField(QStringLiteral("ID"), TFieldType::ftInteger);
    AddField(QStringLiteral("JobDescription"), TFieldType::ftString, 125);
    AddField(QStringLiteral("ItemNo"), TFieldType::ftString, 30);
    AddField(QStringLiteral("WOID"), TFieldType::ftInteger);
    AddField(QStringLiteral("WONo"), TFieldType::ftString, 30);
    SetSelectedID(-1);
}

void TIBWODetQuery::GetJobDescriptions(QStringList& list)
{
    list.clear();
    for (First(); !Eof(); Next())
        list << FieldByName(QStringLiteral("JobDescription"))->AsString();
}

// Rebuilds the where clause for one work order while keeping the chosen line and the open or
// closed state. A query that was closed stays closed, and the caller has to open it.
void TIBWODetQuery::SetWorkOrderFilter(int workOrderID)
{
    const bool wasActive = Active();
    Close();
    // The brackets are needed because "and" binds tighter than "or". With work order 12, "d.Status
    // = 0 or d.ID = 7 and d.WOID = 12" would list the open lines of all work orders.
    QString where = FReleaseFreeItems ? QStringLiteral("Where (1 = 1 or d.ID = :SelectedID)")
                                      : QStringLiteral("Where (d.Status = 0 or d.ID = :SelectedID)");
    if (workOrderID > 0)
        where += QStringLiteral(" and d.WOID = :WOID");
    SQL()[3] = where;
    // Gives the chosen line to the parameter again, now that the statement has changed.
    SetSelectedID(SelectedID());
    // The parameter :WOID exists only when the condition was added above, so it is set under the
    // same test.
    if (workOrderID > 0)
        ParamByName(QStringLiteral("WOID")).SetAsInteger(workOrderID);
    if (wasActive)
        Open();
}

TIBWareHsQuery::TIBWareHsQuery()
{
    SetName(QStringLiteral("qryWareHs"));
    // A suspended warehouse is still listed when its ID is the selected one, so an old document
    // can show it.
    SQL() = QStringList{QStringLiteral("Select WarehouseId, Name, Description"), QStringLiteral("From WareHs"),
                        QStringLiteral("Where Suspended = 0 or WarehouseID = :SelectedID"), QStringLiteral("Order By Name")};
    AddField(QStringLiteral("WarehouseId"), TFieldType::ftInteger);
    AddField(QStringLiteral("Name"), TFieldType::ftString, 20);
    AddField(QStringLiteral("Description"), TFieldType::ftString, 40);
    SetSelectedID(-1);
}
