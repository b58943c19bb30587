#pragma once
// Item-history rows a report test writes straight into ITEMHIST: the movement, its warehouse and
// the document it names; the description is "Gerak" and the row's id.

#include <QtCore/QString>

struct ItemHistoryRow {
    int ID;
    const char* Item;
    const char* Date;
    const char* Qty;
    const char* Cost;
    const char* Type;
    int Warehouse = 1;
    int Invoice = 0;
};

// The statement that writes the row.
inline QString ItemHistoryInsert(const ItemHistoryRow& h)
{
    return QStringLiteral("insert into ITEMHIST (ITEMHISTID, ITEMNO, TXDATE, QUANTITY, QTYCONTROL, COST, TXTYPE, WAREHOUSEID, "
                          "INVOICEID, DESCRIPTION) values (%1, '%2', '%3', %4, %4, %5, '%6', %7, %8, 'Gerak %1')")
        .arg(h.ID)
        .arg(QLatin1String(h.Item), QLatin1String(h.Date), QLatin1String(h.Qty), QLatin1String(h.Cost), QLatin1String(h.Type))
        .arg(h.Warehouse)
        .arg(h.Invoice);
}
