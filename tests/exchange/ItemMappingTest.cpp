// Items travel from A to B through the item card, with their warehouse and department applied
// by B's preferences: taken as named, mapped for the sending branch, or (departments) not
// imported or taken only when usable here.
#include "ExchangeTwoCompanies.h"
#include "ItemRecords.h"
#include "exchange/ExchangeFile.h"

#include "exchange/EximPreferencesDM.h"
#include "inventory/ItemDM.h"
#include "data/DB.h"

using namespace exchangetest;

namespace {

// Copies the item entries still waiting in the history, state -1 and type 15, into the exporter's
// list in the order of their TRANSHISTORYID. It reads in the run's own transaction, so entries
// that transaction has written but not yet committed are found as well.
void FillUnsentItems(TCompanyRun& run, THistoryData& data)
{
    TIBSQL q;
    q.SetDatabase(run.Db.get());
    q.SetTransaction(run.Tr.get());
    q.SetSQLText(QStringLiteral("select TRANSACTIONID, BRANCHCODEID from TRANSHISTORY where HISTORYSTATE = -1 and TRANSTYPE = 15 "
                                "order by TRANSHISTORYID"));
    q.ExecQuery();
    for (; !q.Eof(); q.Next()) {
        THistoryItem item;
        item.TransactionID = q.Fields(0).AsVariant().toInt();
        // The query already picks type 15 alone, so the type is set here instead of being
        // selected.
        item.TransType = 15;
        item.BranchCodeID = q.Fields(1).AsVariant().toInt();
        data.Add(item);
    }
    q.Close();
}

} // namespace

// Both companies start with the same seeded accounts, warehouses and departments, and A's two
// items are written once to barang.xml. A test that only varies B's preferences can then import
// that one file as often as it likes through ImportWith.
class ItemMappingTest : public ExchangeTest {
protected:
    void SetUp() override
    {
        // A and B belong to the base fixture, so its set-up has to come before they are
        // dereferenced.
        ExchangeTest::SetUp();
        SeedItems(*A);
        SeedItems(*B);
        // In B the department D-02 is a parent of another one, so it takes no items.
        B->Exec(QStringLiteral("insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME, PARENTDEPTID, SUBDEPTID, SUSPENDED) values "
                               "(3, 'D-03', 'Sub', 2, 2, 0)"));
        // The two items differ on purpose. BAUT names warehouse 1 and department 1, which B can
        // take as they stand; MUR names department 2, which has a child in B but none in A, so the
        // sender holds a department the receiver cannot use.
        NewItem(*A, QStringLiteral("BAUT"), 1, 1);
        NewItem(*A, QStringLiteral("MUR"), 0, 2);
        TNvExportManager exporter(A->Context, *A->History);
        // The list has to be filled before ExportToFile, because the file is made from what the
        // exporter has in HistoryData.
        FillUnsentItems(*A, exporter.HistoryData);
        exporter.ExportToFile(File(QStringLiteral("barang.xml")));
        EXPECT_EQ(exporter.Written(), 2) << exporter.LeftOut().join(u'\n').toStdString();
    }
    // Imports barang.xml into B under one pair of settings and returns the two items as text rows
    // of number, price, warehouse name and department number. In both settings 0 takes the value
    // as named and 1 uses the map of the sending branch; for departments -1 leaves the value out.
    QStringList ImportWith(int warehouseMode, int departmentMode)
    {
        // The items of an earlier call have to go first, or the rows read at the end could be
        // those of the previous settings.
        B->Exec(QStringLiteral("delete from ITEM where ITEMNO in ('BAUT', 'MUR')"));
        // Clearing the table before the insert leaves exactly one preference row, with the
        // settings of this call.
        B->Exec(QStringLiteral("delete from EXIMPREFERENCE"));
        B->Exec(QStringLiteral("insert into EXIMPREFERENCE (CUSTOMERDATA, WAREHOUSEDATA, DEPARTMENTDATA) values (0, %1, %2)")
                    .arg(warehouseMode)
                    .arg(departmentMode));
        TNvImportManager import(B->Context, *B->History, true);
        // This has to be an EXPECT: the fatal ASSERT macros of GoogleTest return without a value
        // and do not compile in a function that returns a list. On failure the whole
        // acknowledgement is printed.
        EXPECT_TRUE(import.ImportFile(File(QStringLiteral("barang.xml"))))
            << QString::fromUtf8(import.Acknowledgement()->SaveToBytes()).toStdString();
        // The left joins keep an item whose department is null. With inner joins MUR would drop
        // out of the result instead of showing <null>.
        return B->Rows(QStringLiteral("select i.ITEMNO, i.UNITPRICE, w.NAME, d.DEPTNO from ITEM i left join WAREHS w on "
                                      "w.WAREHOUSEID = i.WAREHOUSEID left join DEPARTMENT d on d.DEPTID = i.DEPTID where i.ITEMNO in ('BAUT', 'MUR') order by 1"));
    }
};

TEST_F(ItemMappingTest, TheWarehouseAndDepartmentFollowThePreferences)
{
    // The maps send everything from branch jkt to warehouse 0, Utama, and department 1, D-01.
    // ImportWith does not touch these rows, so they are present in all three cases, and the cases
    // with setting 0 also show that a map is ignored unless it is asked for.
    B->Exec(QStringLiteral("insert into EXIMPREFWAREHOUSE (BRANCHCODE, WAREHOUSEID) values ('jkt', 0)"));
    B->Exec(QStringLiteral("insert into EXIMPREFDEPARTMENT (BRANCHCODE, DEPTID) values ('jkt', 1)"));
    // With 0 and 0, BAUT keeps Gudang Timur and D-01 while MUR keeps Utama but loses D-02. With 1
    // and 1 both end in Utama and D-01, which moves BAUT's warehouse and gives MUR a department.
    // With 0 and -1 the warehouses stay and both departments are null.
    const struct {
        int Warehouse, Department;
        QStringList Rows;
    } cases[] = {
        {0, 0, {"BAUT|12500.5|Gudang Timur|D-01", "MUR|12500.5|Utama|<null>"}},
        {1, 1, {"BAUT|12500.5|Utama|D-01", "MUR|12500.5|Utama|D-01"}},
        {0, -1, {"BAUT|12500.5|Gudang Timur|<null>", "MUR|12500.5|Utama|<null>"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ImportWith(c.Warehouse, c.Department), c.Rows) << c.Warehouse << " " << c.Department;
    // The price and the sender's transaction travel as they are.
    EXPECT_EQ(B->Rows(QStringLiteral("select count(*) from ITEM where IMPORTEDTRANSACTIONID is null and ITEMNO in ('BAUT', 'MUR')")), QStringList{QStringLiteral("0")});
}

// Follows the preferences through their life: Connect reads them, Save checks and stores them, and
// a second object reads back what was stored.
TEST_F(ItemMappingTest, ThePreferencesAreCheckedStoredAndReadBack)
{
    // Two customers of one name: the pick list tells them apart and the mapping keeps the ID.
    for (const char* sql : {"insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID, SUSPENDED) values (11, 'C-11', 0, "
                            "'Toko Abadi', 1, 0)",
                            "insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID, SUSPENDED) values (12, 'C-12', 0, "
                            "'Toko Abadi', 1, 0)"})
        B->Exec(QString::fromLatin1(sql));
    TdmEximPref prefs(B->Db.get());
    prefs.Connect();
    EXPECT_EQ(prefs.CustomerData, 0);
    EXPECT_EQ(prefs.DepartmentData, 0) << "an empty table reads as its defaults";
    EXPECT_EQ(prefs.ListBranchCodes(), QStringList{QStringLiteral("jkt")});
    const std::vector<TEximCustomerChoice> choices = prefs.CustomerChoices(QStringLiteral("IDR"));
    // The size is asserted, not just expected, because the entries are indexed below and a shorter
    // vector would be read past its end.
    ASSERT_EQ(choices.size(), 2u);
    EXPECT_EQ(choices[0].Caption, QStringLiteral("Toko Abadi, C-11"));
    EXPECT_EQ(choices[1].Caption, QStringLiteral("Toko Abadi, C-12"));

    // Each case makes one change to newly read preferences and gives the exact message with which
    // Save must refuse it.
    const struct {
        const char* Name;
        std::function<void(TdmEximPref&)> Change;
        QString Message;
    } refusals[] = {
        {"mapped without a row", [](TdmEximPref& p) { p.WarehouseData = 1; }, QStringLiteral("Detail map is not defined yet !")},
        {"a row without its customer", [](TdmEximPref& p) { p.Customers.push_back({QStringLiteral("jkt"), QStringLiteral("IDR"), 0}); },
         QStringLiteral("Field Customer must have a value")},
        {"two warehouses of one branch", [](TdmEximPref& p) { p.Warehouses = {{QStringLiteral("jkt"), 0}, {QStringLiteral("jkt"), 1}}; },
         QStringLiteral("Cannot map from same branch!.")},
        {"one branch and currency twice",
         [](TdmEximPref& p) { p.Customers = {{QStringLiteral("jkt"), QStringLiteral("IDR"), 11}, {QStringLiteral("jkt"), QStringLiteral("IDR"), 12}}; },
         QStringLiteral("Cannot map from same Branch and same Currency!.")},
    };
    for (const auto& r : refusals) {
        // A new object for each case keeps the change of one refusal from reaching the next, where
        // it could raise the wrong message.
        TdmEximPref p(B->Db.get());
        p.Connect();
        r.Change(p);
        EXPECT_EQ(MessageOf([&] { p.Save(true); }), r.Message) << r.Name;
        // A refused save must leave no preference row behind, so the count stays 0 through all
        // four cases.
        EXPECT_EQ(B->Rows(QStringLiteral("select count(*) from EXIMPREFERENCE")), QStringList{QStringLiteral("0")}) << r.Name;
    }

    prefs.CustomerData = 1;
    prefs.DepartmentData = -1;
    // The second choice, C-12, is taken because the first would also be found by a lookup on the
    // shared name. The table must then hold 12, not 11.
    prefs.Customers = {{QStringLiteral("jkt"), QStringLiteral("IDR"), choices[1].ID}};
    prefs.Password = QStringLiteral("kunci-cabang");
    prefs.PathExtract = QStringLiteral("/data/kirim");
    prefs.Save(true);
    // The password is not stored as typed, so the query tests its prefix and leaves the rest open.
    // WAREHOUSEDATA was not set here and is stored as 0.
    EXPECT_EQ(B->Rows(QStringLiteral("select CUSTOMERDATA, WAREHOUSEDATA, DEPARTMENTDATA, ENDECRYPTPASS starting with 'KXP1:' from "
                                     "EXIMPREFERENCE")),
              QStringList{QStringLiteral("1|0|-1|True")});
    EXPECT_EQ(B->Rows(QStringLiteral("select BRANCHCODE, CURRENCYNAME, CUSTOMERID from EXIMPREFCUSTOMER")),
              QStringList{QStringLiteral("jkt|IDR|12")});
    // Reading through a second object shows that the values come from the database and not from
    // the memory of the one that saved them, and that the password comes back as it was typed.
    TdmEximPref again(B->Db.get());
    again.Connect();
    EXPECT_EQ(again.Password, QStringLiteral("kunci-cabang"));
    EXPECT_EQ(again.PathExtract, QStringLiteral("/data/kirim"));
    EXPECT_EQ(again.Customers.size(), 1u);
}

// An item that comes without an account its type posts to, into a company with no default for
// it, is refused by the item card as a clerk's save would be: it is not stored and the
// acknowledgement names the account; an item that brings the account is stored.
TEST_F(ItemMappingTest, AnItemWithoutAnAccountItsTypePostsToIsRefusedAndNamed)
{
    // The account is cleared by SQL because the card had filled it from A's defaults when the item
    // was made.
    A->Exec(QStringLiteral("update ITEM set SALESDISCOUNTACCNT = null where ITEMNO = 'MUR'"));
    B->Exec(QStringLiteral("delete from DEFACCNT where NAME = 'ITEM_SALESDISCOUNT'"));
    // the two items are sent again
    A->Exec(QStringLiteral("update TRANSHISTORY set HISTORYSTATE = -1 where TRANSTYPE = 15"));
    // Resetting the history state above puts both items back among those FillUnsentItems finds,
    // although SetUp has already exported them.
    TNvExportManager exporter(A->Context, *A->History);
    FillUnsentItems(*A, exporter.HistoryData);
    exporter.ExportToFile(File(QStringLiteral("tanpa-diskon.xml")));
    // Both items must leave A, the one without its account too, so that the refusal checked below
    // can come only from B.
    ASSERT_EQ(exporter.Written(), 2) << exporter.LeftOut().join(u'\n').toStdString();
    TNvImportManager import(B->Context, *B->History, true);
    import.ImportFile(File(QStringLiteral("tanpa-diskon.xml")));
    QStringList messages;
    TNvXMLNode* list = import.Acknowledgement()->Root().FirstChild(QStringLiteral("TRANSACTIONS"));
    ASSERT_NE(list, nullptr);
    // The messages are gathered into one text, so the check depends neither on the position of the
    // refused item nor on how many entries are listed.
    for (int i = 0; i < list->ChildCount(); ++i)
        messages << list->Child(i)->Attribute(QStringLiteral("StatusMessage"));
    EXPECT_TRUE(messages.join(u'|').contains(QStringLiteral("Field Item Sales Discount Account must have a value")))
        << messages.join(u'|').toStdString();
    // BAUT is stored with the 4103 it brought, although B's own default is gone. MUR must be
    // missing altogether, not stored with a null account.
    EXPECT_EQ(B->Rows(QStringLiteral("select ITEMNO, SALESDISCOUNTACCNT from ITEM where ITEMNO in ('BAUT', 'MUR') order by 1")),
              QStringList{QStringLiteral("BAUT|4103")});
}
