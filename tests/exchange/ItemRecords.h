/*
 * Prepares a company file for items and then makes items in it. SeedItems writes the base rows
 * with plain SQL; NewItem fills an item card, saves and commits it, and sets the warehouse and
 * department afterwards. Both work in the database and transaction of the run they are given.
 * NewItem names no accounts and relies on the seeded defaults, so SeedItems has to run first on
 * the same run.
 */
#pragma once
// The accounts, warehouses and departments items need in a company file of the exchange tests,
// and items saved through the item card as a clerk saves them.

#include "ExchangeTwoCompanies.h"
#include "inventory/ItemDM.h"
#include "data/DB.h"

namespace exchangetest {

// The company row is updated if it is already there. The other rows are plain inserts with fixed
// keys, meant for a file that does not hold them yet.
inline void SeedItems(TCompanyRun& run)
{
    // The order of the statements matters where a row names another: currency 1 comes before the
    // accounts kept in it, and the accounts come before the defaults that point to them.
    for (const char* sql :
         {"update or insert into COMPANY (COMPANYNO, COMPANYNAME, DEFAULTCURRENCYID, FISCALYEAR) values (0, 'PT Uji', 1, 2026) "
          "matching (COMPANYNO)",
          "insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) values (1, 'IDR', 1, 0)",
          "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1301', 'Persediaan', 9, 1)",
          "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('4101', 'Penjualan', 17, 1)",
          "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('4102', 'Retur', 17, 1)",
          "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('4103', 'Potongan Penjualan', 17, 1)",
          "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('5101', 'HPP', 18, 1)",
          "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('6101', 'Beban', 19, 1)",
          "insert into DEFACCNT (NAME, GLACCOUNT) values ('ITEM_INVENTORY', '1301')",
          "insert into DEFACCNT (NAME, GLACCOUNT) values ('ITEM_PURCHASE', '6101')",
          "insert into DEFACCNT (NAME, GLACCOUNT) values ('ITEM_SALES', '4101')",
          "insert into DEFACCNT (NAME, GLACCOUNT) values ('ITEM_SALESRET', '4102')",
          "insert into DEFACCNT (NAME, GLACCOUNT) values ('ITEM_COGS', '5101')",
          "insert into DEFACCNT (NAME, GLACCOUNT) values ('ITEM_PURCHASERET', '1301')",
          "insert into DEFACCNT (NAME, GLACCOUNT) values ('ITEM_SALESDISCOUNT', '4103')",
          "insert into WAREHS (WAREHOUSEID, NAME, SUSPENDED) values (0, 'Utama', 0)",
          "insert into WAREHS (WAREHOUSEID, NAME, SUSPENDED) values (1, 'Gudang Timur', 0)",
          "insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME, PARENTDEPTID, SUSPENDED) values (1, 'D-01', 'Penjualan', 0, 0)",
          "insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME, PARENTDEPTID, SUSPENDED) values (2, 'D-02', 'Gudang', 0, 0)"})
        run.Exec(QString::fromLatin1(sql));
}

// The warehouse and department are IDs from the seeded rows, 0 or 1 and 1 or 2, and are written as
// given.
inline void NewItem(TCompanyRun& run, const QString& no, int warehouse, int department)
{
    TdmItem card(nullptr, 0, QString(), 1, run.Tr.get(), run.Db.get());
    card.SetIsRegisterEvent(false);
    card.ConnectDatabase(true);
    card.NewItem(0);
    TDataSet& d = card.dstItem();
    d.FieldByName(QStringLiteral("ITEMNO"))->SetAsString(no);
    d.FieldByName(QStringLiteral("ITEMDESCRIPTION"))->SetAsString(QStringLiteral("Barang ") + no);
    d.FieldByName(QStringLiteral("UNIT1"))->SetAsString(QStringLiteral("PCS"));
    // The raw amount counts ten-thousandths: 125005000 / 10000 = 12500.5, the price the tests
    // expect to read back in B.
    d.FieldByName(QStringLiteral("UNITPRICE"))->SetAsCurrency(Currency::FromRaw(125005000));
    card.SaveItem();
    // The retaining commit stores the item but keeps the transaction open, so the update below and
    // later work of the run can go on in it.
    run.Tr->CommitRetaining();
    // The card keeps the warehouse and the department of an item outside its record set.
    run.Exec(QStringLiteral("update ITEM set WAREHOUSEID = %1, DEPTID = %2 where ITEMNO = '%3'").arg(warehouse).arg(department).arg(no));
}

} // namespace exchangetest
