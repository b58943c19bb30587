/*
 * Shows one item's quantity in each warehouse in a small popup that is reused for the next item.
 * ShowItem stores the database, transaction and item number, and Reload then queries with them and
 * hands finished text rows to the base class. A title click changes only the sort state and runs
 * the same query again, so sorting happens in the database.
 */
#include "inventory/ItemByWarehsList.h"

#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "vcl/Controls.h"

#include <QtCore/QDate>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableWidget>

TfrmItemByWareHSList::TfrmItemByWareHSList()
    : THistoryPopup("frmItemByWareHSList", {{"WAREHSNAME", "Warehouse", false}, {"QUANTITY", "Quantity", true}}, 300, 270)
{
    setObjectName(QStringLiteral("frmItemByWareHSList"));
    SetCaption(Text("Caption", "Warehouses"));
    DBGrid1->horizontalHeader()->setSectionsClickable(true);
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int section) { RunGuarded([&] { SortByColumn(section); }); });
}

TfrmItemByWareHSList* TfrmItemByWareHSList::ShowItem(TIBDatabase* database, TIBTransaction* transaction, const QString& itemNo)
{
    THourGlass wait;
    TfrmItemByWareHSList* form = Find<TfrmItemByWareHSList>("frmItemByWareHSList");
    if (!form)
        form = new TfrmItemByWareHSList();
    // These three must be set before Reload, which reads them and does nothing without a database.
    form->FDatabase = database;
    form->FTransaction = transaction;
    form->FItemNo = itemNo;
    form->Reload();
    // The label already ends in a space, so simplified() reduces the doubled gap to one.
    form->SetCaption(Format(QStringLiteral("%s %s"), {form->Text("ItemNo", "Item No. "), itemNo}).simplified());
    form->ShowAtTopRight();
    return form;
}

void TfrmItemByWareHSList::SortByColumn(int column)
{
    if (column < 0 || column > 1)
        return;
    // From sorting by name, a click on column 1 gives "3 asc, 2", and a second click "3 desc, 2";
    // the trailing 2 orders equal quantities by name.
    FDescending = column == FSortColumn ? !FDescending : false;
    FSortColumn = column;
    Reload();
}

void TfrmItemByWareHSList::Reload()
{
    if (!FDatabase)
        return;
    TIBSQL q;
    q.SetDatabase(FDatabase);
    q.SetTransaction(FTransaction);
    // A transaction already running is joined; one started here is left open on return.
    if (FTransaction && !FTransaction->InTransaction())
        FTransaction->StartTransaction();
    // The order is one of two fixed texts; the item and the moment are parameters.
    const QString order = QLatin1String(FSortColumn == 0 ? "2" : "3") + QLatin1String(FDescending ? " desc" : " asc") +
                          QLatin1String(", 2");
    // "first 1" keeps the subquery to a single value, and a warehouse without a balance row yields
    // null, shown as zero below.
    ExecSQLValues(q,
                  QStringLiteral("select w.WarehouseID, w.Name WarehsName, (select first 1 b.Quantity from "
                                 "GET_ITEMBALANCEWH(?, ?, w.WarehouseID) b) Quantity from WareHS w order by ") +
                      order,
                  {QVariant::fromValue(QDate::currentDate()), FItemNo});
    const TFormatSettings& fs = FormatSettings();
    QList<QStringList> rows;
    QList<int> ids;
    for (; !q.Eof(); q.Next()) {
        const TIBSQLField& qty = q.FieldByName(QStringLiteral("QUANTITY"));
        rows << QStringList{q.FieldByName(QStringLiteral("WAREHSNAME")).AsString(),
                            FormatCurrUnits(QStringLiteral("#,##0.####"), qty.IsNull() ? 0 : qty.AsCurrency().Raw(), fs)};
        ids << 0;
    }
    q.Close();
    SetRows(rows, ids);
}
