#pragma once
// The ledger accounts items post to, as a company the program's quick setup has set up holds
// them: an account of the standard chart for each use an item's postings have (stock, sales,
// sales return, sales discount, cost of goods sold, non-inventory purchases, goods in transit)
// and the company's default item accounts naming them. A test company that saves items without
// giving them accounts itself takes these rows; an account or default it has already is kept.

#include <QtCore/QStringList>

namespace testsupport {

inline QStringList StandardItemAccountRows()
{
    QStringList rows;
    static const struct {
        const char* Account;
        const char* Name;
        int Type;
    } accounts[] = {{"110501", "Persediaan Barang Dagang", 9},
                    {"110502", "Barang Dalam Perjalanan", 9},
                    {"410101", "Penjualan", 17},
                    {"410102", "Retur Penjualan", 17},
                    {"410105", "Potongan Penjualan", 17},
                    {"510100", "Harga Pokok Penjualan", 18},
                    {"610107", "Beban Pembelian Barang Non Persediaan", 19}};
    for (const auto& a : accounts)
        rows << QStringLiteral("update or insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, SUBACCOUNT, SUSPENDED, "
                               "FIRSTPARENTACCOUNT, INDENTLEVEL) values ('%1', '%2', %3, 0, 0, '%1', 0) matching (GLACCOUNT)")
                    .arg(QLatin1String(a.Account), QLatin1String(a.Name))
                    .arg(a.Type);
    static const struct {
        const char* Name;
        const char* Account;
    } defaults[] = {{"ITEM_INVENTORY", "110501"}, {"ITEM_PURCHASERET", "110501"}, {"ITEM_SALES", "410101"},
                    {"ITEM_SALESRET", "410102"},  {"ITEM_SALESDISCOUNT", "410105"}, {"ITEM_COGS", "510100"},
                    {"ITEM_PURCHASE", "610107"},  {"ITEM_GOODINTRANSIT", "110502"}};
    for (const auto& d : defaults)
        rows << QStringLiteral("insert into DEFACCNT (NAME, GLACCOUNT) select '%1', '%2' from RDB$DATABASE where not exists "
                               "(select 1 from DEFACCNT where NAME = '%1')")
                    .arg(QLatin1String(d.Name), QLatin1String(d.Account));
    return rows;
}

} // namespace testsupport
