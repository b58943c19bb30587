/*
 * Seeds a database with one company, its accounts, default account links, two warehouses and a
 * template, then gives tests short helpers to create items and read back the results. The helpers
 * that run SQL share the single query Q, which SetUp binds to Db and Tr, so none of them works
 * before SetUp has run. Items are written through a TdmItem given the same Db and Tr, and the sums
 * are then read straight from the history tables.
 */
#include "ItemFixture.h"

#include "core/UtilityQuery.h"
#include "data/DB.h"

using namespace testsupport;

void ItemFixture::SetUp()
{
    // Runs first because Q is bound to Db and Tr just below.
    CompanyTest::SetUp();
    Q = std::make_unique<TIBSQL>();
    Q->SetDatabase(Db.get());
    Q->SetTransaction(Tr.get());
    // Rows that others refer to come first: the currency before the company and accounts, account
    // 6100 before its child 6102, and the accounts before the DEFACCNT rows naming them.
    // ITEM_INVENTORY and ITEM_PURCHASERET both point to 1301, so amounts posted through either
    // default meet in one Ledger sum.
    for (const char* sql : {
             "insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE) values (1, 'IDR', 1)",
             "insert into COMPANY (COMPANYNO, COMPANYNAME, DEFAULTCURRENCYID, RESERVED3, STARTDATE, FISCALYEAR, STARTMONTH) "
             "values (1, 'PT Sinar', 1, 'AVERAGE', '2026-01-01', 2026, 1)",
             "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1301', 'Persediaan', 9, 1)",
             "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('6101', 'Beban', 19, 1)",
             "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('4101', 'Penjualan', 17, 1)",
             "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('4102', 'Retur', 17, 1)",
             "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('4105', 'Potongan Penjualan', 17, 1)",
             "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('5101', 'HPP', 18, 1)",
             "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('3001', 'Ekuitas Saldo Awal', 16, 1)",
             "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1101', 'Kas', 7, 1)",
             "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1302', 'Persediaan Cabang', 9, 1)",
             "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('6100', 'Beban Umum', 19, 1)",
             "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID, PARENTACCOUNT) values ('6102', 'Beban Lain', 19, 1, '6100')",
             "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID, SUSPENDED) values ('6199', 'Beban Lama', 19, 1, 1)",
             "insert into DEFACCNT (NAME, GLACCOUNT) values ('ITEM_INVENTORY', '1301')",
             "insert into DEFACCNT (NAME, GLACCOUNT) values ('ITEM_PURCHASE', '6101')",
             "insert into DEFACCNT (NAME, GLACCOUNT) values ('ITEM_SALES', '4101')",
             "insert into DEFACCNT (NAME, GLACCOUNT) values ('ITEM_SALESRET', '4102')",
             "insert into DEFACCNT (NAME, GLACCOUNT) values ('ITEM_COGS', '5101')",
             "insert into DEFACCNT (NAME, GLACCOUNT) values ('ITEM_PURCHASERET', '1301')",
             "insert into DEFACCNT (NAME, GLACCOUNT) values ('ITEM_SALESDISCOUNT', '4105')",
             "insert into DEFACCNT (NAME, GLACCOUNT) values ('OPENING BALANCE EQUITY', '3001')",
             "insert into WAREHS (WAREHOUSEID, NAME) values (1, 'Pusat')",
             "insert into WAREHS (WAREHOUSEID, NAME) values (2, 'Cabang')",
             // A new company's default printed form of inventory adjustments (opening balances are ones).
             "insert into TEMPLATE (TEMPLATEID, TEMPLATETYPE, NAME, ISDEFTEMPLATE) values (13, 13, 'Penyesuaian Persediaan', 1)"})
        ExecCommit(QString::fromLatin1(sql));
}

// Issues no commit of its own, unlike the seeding, which goes through ExecCommit. Closing Q leaves
// it free for the next helper.
void ItemFixture::Exec(const QString& sql)
{
    ExecSQLValues(*Q, sql);
    Q->Close();
}

int ItemFixture::Int(const QString& sql)
{
    return SelectInteger(*Q, sql);
}

QString ItemFixture::Text(const QString& sql)
{
    return SelectText(*Q, sql);
}

Currency ItemFixture::Cur(const QString& sql)
{
    return SelectCurrency(*Q, sql);
}

// Flattens each row to one string for easy comparison: the values 1, NULL and 'Kas ' become
// "1|null|Kas". Trimming hides padding, and a stored text 'null' looks the same as a NULL. No rows
// give an empty list. Row order is the query's own, so a test that depends on it needs an order
// by.
QStringList ItemFixture::Rows(const QString& sql)
{
    ExecSQLValues(*Q, sql);
    QStringList rows;
    for (; !Q->Eof(); Q->Next()) {
        QStringList cols;
        for (int i = 0; i < Q->FieldCount(); ++i)
            cols << (Q->Fields(i).IsNull() ? QStringLiteral("null") : Q->Fields(i).AsString().trimmed());
        rows << cols.join(QLatin1Char('|'));
    }
    Q->Close();
    return rows;
}

// The caller owns the module, but it holds raw pointers to the fixture's Tr and Db, so it must not
// outlive them.
std::unique_ptr<TdmItem> ItemFixture::Module(const QString& itemNo)
{
    auto m = std::make_unique<TdmItem>(nullptr, 0, itemNo, 1, Tr.get(), Db.get());
    m->ConnectDatabase(true);
    return m;
}

// The new record is started before its fields are filled, and the save comes last. The module is
// destroyed on return, so a test inspects the item through SQL or a fresh Module.
void ItemFixture::NewItem(const QString& no, int type, const char* qty, const char* cost, int warehouse)
{
    auto m = Module();
    m->NewItem(type);
    TDataSet& d = m->dstItem();
    d.FieldByName(QStringLiteral("ITEMNO"))->SetAsString(no);
    d.FieldByName(QStringLiteral("ITEMDESCRIPTION"))->SetAsString(QStringLiteral("Barang ") + no);
    d.FieldByName(QStringLiteral("UNIT1"))->SetAsString(QStringLiteral("PCS"));
    d.FieldByName(QStringLiteral("QUANTITY"))->SetAsCurrency(Amt(qty));
    d.FieldByName(QStringLiteral("COST"))->SetAsCurrency(Amt(cost));
    // The warehouse is set on the module, not as a field of the dataset, and must be in place
    // before SaveItem.
    m->SetCardWarehouseID(warehouse);
    m->SaveItem();
}

// A sum over no rows is NULL in SQL; coalesce makes it 0, so an item without history reads the
// same as one whose quantities cancel out.
Currency ItemFixture::HistQty(const QString& item, int warehouse)
{
    return Cur(QStringLiteral("select coalesce(sum(Quantity), 0) from ItemHist where ItemNo = '%1' and WarehouseID = %2")
                   .arg(item)
                   .arg(warehouse));
}

Currency ItemFixture::HistValue(const QString& item, int warehouse)
{
    return Cur(QStringLiteral("select coalesce(sum(cast(Quantity * Cost as numeric(18,4))), 0) from ItemHist "
                              "where ItemNo = '%1' and WarehouseID = %2")
                   .arg(item)
                   .arg(warehouse));
}

// Sums the account's whole history with signs as stored, across all items and warehouses; an
// account without postings gives 0.
Currency ItemFixture::Ledger(const QString& account)
{
    return Cur(QStringLiteral("select coalesce(sum(BaseAmount), 0) from GLHist where GLAccount = '%1'").arg(account));
}
