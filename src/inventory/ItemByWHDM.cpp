/*
 * Builds the statement that lists inventory parts with a balance column per chosen warehouse, runs
 * it and keeps the rows in memory. ConnectDatabase comes first; the filter setters then take
 * effect at the next BuildItemQuery, while SetSortColumn replaces just the order line and reads
 * again. The queries share one statement object and one transaction, so a cursor is closed before
 * the next query opens. Database events lead to a fresh read and then to OnDatabaseEvent.
 */
#include "inventory/ItemByWHDM.h"

#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBEvents.h"
#include "fb/IBSQL.h"
#include "inventory/ItemWindowText.h"

#include <QtCore/QDate>

TDMItemByWH::TDMItemByWH(TIBDatabase* database, int userID) : FDatabase(database), FUserID(userID)
{
    FTransaction = new TIBTransaction();
    FTransaction->SetDefaultDatabase(FDatabase);
    // Reads take the latest committed version of a record, and a lock conflict raises an error at
    // once instead of waiting.
    FTransaction->SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    FSQL = new TIBSQL();
    FSQL->SetDatabase(FDatabase);
    FSQL->SetTransaction(FTransaction);
}

TDMItemByWH::~TDMItemByWH()
{
    // The events stop before the objects their handler uses go away, and the statement is closed
    // before its transaction ends. Errors are swallowed, because an exception leaving a destructor
    // would end the program.
    try {
        if (FEvents && FEvents->Registered())
            FEvents->UnRegisterEvents();
        FSQL->Close();
        if (FTransaction->InTransaction())
            FTransaction->Rollback();
    } catch (...) {
    }
    delete FSQL;
    delete FTransaction;
}

void TDMItemByWH::ConnectDatabase()
{
    if (!FTransaction->InTransaction())
        FTransaction->StartTransaction();
    LoadWarehouseIDs();
    // Bounds of 0 mean no item filter and -1 means every category; BuildItemQuery tests for these
    // values.
    FLft = FRgt = 0;
    FCategoryID = -1;
    FFilterItemNo.clear();
    // A second call resets the filter but keeps the existing registration, so an event is not
    // handled twice.
    if (!FEvents) {
        FEvents = std::make_unique<TIBEvents>();
        FEvents->SetDatabase(FDatabase);
        FEvents->SetEvents({QStringLiteral("AP_INVOICE"), QStringLiteral("AP_RETURN"), QStringLiteral("AR_INVOICE"),
                            QStringLiteral("AR_REFUND"), QStringLiteral("ITEM"), QStringLiteral("ITEM_ADJUSTMENT"),
                            QStringLiteral("ITEM_TRANSFER"), QStringLiteral("JOB_COSTING"), QStringLiteral("MATERIAL_RELEASE"),
                            QStringLiteral("PRODUCT_RESULT"), QStringLiteral("WAREHOUSES")});
        FEvents->OnEventAlert = [this](TIBEvents*, const QString& name, int, bool&) {
            if (!FTransaction->InTransaction())
                return;
            if (name == QLatin1String("WAREHOUSES")) {
                // The commit and restart let the new warehouses be seen. The item rows are not
                // read here: the listener has to build the statement anew, as its columns may have
                // changed.
                FTransaction->Commit();
                FTransaction->StartTransaction();
                LoadWarehouseIDs();
                if (OnDatabaseEvent)
                    OnDatabaseEvent(true);
                return;
            }
            RefreshItems();
            if (OnDatabaseEvent)
                OnDatabaseEvent(false);
        };
        FEvents->RegisterEvents();
    }
}

void TDMItemByWH::LoadWarehouseIDs()
{
    if (!FTransaction->InTransaction())
        FTransaction->StartTransaction();
    FWarehouses.clear();
    ExecSQLValues(*FSQL, QStringLiteral("select WarehouseID, Name from WareHs order by Name"));
    for (; !FSQL->Eof(); FSQL->Next())
        FWarehouses.append({FSQL->Fields(0).AsInteger(), FSQL->Fields(1).AsString().trimmed()});
    FSQL->Close();
}

QList<TDMItemByWH::TFilterItem> TDMItemByWH::QueryItemFilters()
{
    QList<TFilterItem> items;
    items.append({ItemWindowText::ALL.Text(), ItemWindowText::ALL.Text(), 0, 0});
    ExecSQLValues(*FSQL, QStringLiteral("select ItemNo, ItemDescription, Lft, Rgt from Item where ItemType = 0 and "
                                        "(IsRoot is null or IsRoot = 0) and coalesce(Suspended, 0) = 0 order by Lft"));
    for (; !FSQL->Eof(); FSQL->Next())
        items.append({FSQL->Fields(0).AsString(), FSQL->Fields(1).AsString(), FSQL->Fields(2).AsInteger(),
                      FSQL->Fields(3).AsInteger()});
    FSQL->Close();
    return items;
}

QList<QPair<int, QString>> TDMItemByWH::QueryCategories()
{
    QList<QPair<int, QString>> list{{-1, ItemWindowText::ALL.Text()}};
    ExecSQLValues(*FSQL, QStringLiteral("select CategoryID, Name from ItemCategory order by Name"));
    for (; !FSQL->Eof(); FSQL->Next())
        list.append({FSQL->Fields(0).AsInteger(), FSQL->Fields(1).AsString()});
    FSQL->Close();
    return list;
}

void TDMItemByWH::SetFilterItemNo(const QString& itemNo)
{
    FFilterItemNo = itemNo;
    FFilterDescription.clear();
    FLft = FRgt = 0;
    if (itemNo.isEmpty())
        return;
    ExecSQLValues(*FSQL, QStringLiteral("select Lft, Rgt, ItemDescription from Item where ItemNo = ?"), {itemNo});
    // A number that is not found leaves the bounds at 0, which BuildItemQuery treats as no item
    // filter.
    if (!FSQL->Eof()) {
        FLft = FSQL->Fields(0).AsInteger();
        FRgt = FSQL->Fields(1).AsInteger();
        FFilterDescription = FSQL->Fields(2).AsString();
    }
    FSQL->Close();
}

QString TDMItemByWH::BuildItemQuery(const QStringList& names, const QList<int>& ids)
{
    FColumnNames.clear();
    FColumnIDs.clear();
    // Anything but CONTROLQTY becomes QUANTITY, so the column name put into the statement is one
    // of two fixed words.
    const QString column = FQtyColumn == QLatin1String("CONTROLQTY") ? QStringLiteral("CONTROLQTY") : QStringLiteral("QUANTITY");
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    QString select = QStringLiteral("Select a.itemno, a.itemdescription, a.FirstParentItem, a.itemtype, a.IndentLevel, ic.ChildCount ");
    // Names and IDs are paired by position up to the shorter list. With parent quantities off, the
    // inner condition keeps leaves: an item with Lft 8 and Rgt 9 differs by 1 and has nothing
    // below it. For a parent the subselect finds no row and gives null.
    for (int i = 0; i < names.size() && i < ids.size() && i < MaxColumns; ++i) {
        FColumnNames << names[i];
        FColumnIDs << ids[i];
        // Our own date and integer only: nothing typed reaches this text.
        select += QStringLiteral(", ( select %1 from GET_ITEMBALANCEWH ('%2', a.ITEMNO, %3) %4) Qty%5 ")
                      .arg(column, today, QString::number(ids[i]),
                           FQtyOnParent ? QString() : QStringLiteral("where (a.Rgt-a.Lft)=1"), QString::number(i + 1));
    }
    select += QStringLiteral("from Item a left outer join IsChild(a.ItemNo, 1) ic on ic.ItemNo = a.ItemNo ");
    QString where = QStringLiteral("where a.itemtype=0 and (a.IsRoot=0 or a.IsRoot is null)");
    if (FCategoryID >= 0)
        where += QStringLiteral(" and a.CategoryID=%1").arg(FCategoryID);
    // A subtree lies within its parent's bounds: for an item with Lft 4 and Rgt 11, rows with LFT
    // from 4 and RGT up to 11 are taken, the item itself included.
    if (FLft != 0 && FRgt != 0)
        where += QStringLiteral(" and a.LFT>=%1 and a.RGT<=%2").arg(FLft).arg(FRgt);
    FQuery = select + QLatin1Char('\n') + where + QLatin1Char('\n');
    // Marks where the order line starts, so that SetSortColumn can cut there and leave the rest of
    // the statement as built.
    FQueryOrderAt = int(FQuery.size());
    FQuery += OrderLine();
    RefreshItems();
    return FQuery;
}

QString TDMItemByWH::OrderLine() const
{
    // A column beyond the warehouses built falls back to the tree order.
    if (FSortColumn <= 0 || FSortColumn > 6 + FColumnIDs.size())
        return QStringLiteral("order by a.Lft, a.ItemNo");
    // Sorts by position in the select list, after its six fixed columns. Column 8 descending, the
    // second warehouse, gives "order by 8 Desc, a.Lft", where a.Lft settles ties in tree order.
    return QStringLiteral("order by %1%2, a.Lft").arg(FSortColumn).arg(FSortDescending ? QStringLiteral(" Desc") : QString());
}

void TDMItemByWH::SetSortColumn(int statementColumn, bool descending)
{
    FSortColumn = statementColumn;
    FSortDescending = descending;
    // Before the first build the choice is just remembered; BuildItemQuery applies it.
    if (FQuery.isEmpty())
        return;
    FQuery = FQuery.left(FQueryOrderAt) + OrderLine();
    RefreshItems();
}

void TDMItemByWH::RefreshItems()
{
    // Cleared first, so a failing read leaves no rows rather than outdated ones.
    FRows.clear();
    if (FQuery.isEmpty())
        return;
    if (!FTransaction->InTransaction())
        FTransaction->StartTransaction();
    // Other users' postings since the last read are seen.
    FTransaction->Commit();
    FTransaction->StartTransaction();
    LoadWarehouseIDs();
    ExecSQLValues(*FSQL, FQuery);
    for (; !FSQL->Eof(); FSQL->Next()) {
        TRow r;
        r.ItemNo = FSQL->Fields(0).AsString();
        r.Description = FSQL->Fields(1).AsString();
        r.IndentLevel = FSQL->Fields(4).IsNull() ? 0 : FSQL->Fields(4).AsInteger();
        r.ChildCount = FSQL->Fields(5).IsNull() ? 0 : FSQL->Fields(5).AsInteger();
        // Warehouse quantities start at field 6. A null stays an empty optional, so that the grid
        // can tell it from a real zero.
        for (int i = 0; i < FColumnIDs.size(); ++i) {
            const auto& f = FSQL->Fields(6 + i);
            r.Quantities.push_back(f.IsNull() ? std::nullopt : std::optional<Currency>(f.AsCurrency()));
        }
        FRows.push_back(std::move(r));
    }
    FSQL->Close();
}

QString ItemByWHSettingsFileName(const QString& databaseName)
{
    QString file;
    // Takes the later of either separator. For example "C:\Data\Shop.gdb" gives "ShopItByWH.ini".
    const int slash = std::max(databaseName.lastIndexOf(QLatin1Char('\\')), databaseName.lastIndexOf(QLatin1Char('/')));
    if (slash >= 0) {
        const QString name = databaseName.mid(slash + 1);
        const int gdb = name.indexOf(QLatin1String(".GDB"), 0, Qt::CaseInsensitive);
        if (gdb >= 0)
            file = name.left(gdb);
    }
    return file + QStringLiteral("ItByWH.ini");
}
