// Group items with their members and commission rules, items with their commission rules and
// selling-price adjustments travel from company file A to B through their data modules: a
// plain SQL comparison by business key shows them equal, a second import doubles nothing,
// their deletions travel, and a group whose member item B lacks is refused naming the member
// and leaves nothing of it.
#include "CardRecords.h"
#include "ExchangeTwoCompanies.h"
#include "ItemRecords.h"
#include "exchange/ExchangeFile.h"

#include "inventory/AssemblyDM.h"
#include "inventory/ItemDM.h"
#include "inventory/MaterialStdCostDM.h"

using namespace exchangetest;

namespace {

const QStringList ItemComparisons{
    // (An item card leaves a price or a quantity it was not given empty, the card of an imported
    // item takes the document's zero.)
    QStringLiteral("select ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNITPRICE, coalesce(UNITPRICE3, 0), UNIT1, coalesce(MINIMUMQTY, 0), "
                   "IMPORTDUTY_TYPE, SALESGLACCNT, SALESRETGLACCNT from ITEM where ITEMTYPE is not null order by 1"),
    QStringLiteral("select GROUPNO, SEQ, ITEMNO, QUANTITY, ITEMUNIT from GROUPDET order by 1, 2"),
    QStringLiteral("select i.ITEMNO, r.CODE from ITEMCOMISSION i join COMISSIONRANGE r on r.COMISSIONID = i.COMISSIONID order by 1, 2"),
    QStringLiteral("select STANDARDNO, STANDARDDATE, EFFECTIVEDATE, DESCRIPTION from MATERIALSTANDARDCOST order by 1"),
    QStringLiteral("select m.STANDARDNO, d.ITEMNO, d.STANDARDCOST, d.PRICE1, d.PRICE2, d.PRICE5 from MATERIALSTDCOSTDET d join "
                   "MATERIALSTANDARDCOST m on m.ID = d.ID order by 1, 2"),
};

} // namespace

class GroupAndPriceAdjustmentTest : public ExchangeTest {
protected:
    void SetUp() override
    {
        ExchangeTest::SetUp();
        SeedItems(*A);
        SeedItems(*B);
        SaveThroughCard(*A, ComissionRangeKind(), {{"CODE", QStringLiteral("KG")}, {"CALCULATEFROM", 0}, {"CALCULATEFROMOF", 1},
                                                   {"FROMAMOUNT", Variant::fromValue(Currency(0))},
                                                   {"TOAMOUNT", Variant::fromValue(Currency(5000000))},
                                                   {"COMMISSION", Variant::fromValue(Currency::FromRaw(15000))}});
        NewItem(*A, QStringLiteral("BAUT"), 0, 1);
        NewItem(*A, QStringLiteral("MUR"), 0, 1);
        // The bolt earns the commission rule, through its card.
        TdmItem bolt(nullptr, 0, QStringLiteral("BAUT"), 1, A->Tr.get(), A->Db.get());
        bolt.SetIsRegisterEvent(false);
        bolt.ConnectDatabase(true);
        bolt.SetCommissions({IdOf(*A, QStringLiteral("select COMISSIONID from COMISSIONRANGE where CODE = 'KG'"))});
        bolt.SaveItem();
        A->Tr->CommitRetaining();
        // A group of both, as the grouping window saves it.
        TdmAssembly group(nullptr, 1, QString(), nullptr, A->Db.get());
        group.ConnectDatabase();
        group.ItemNo = QStringLiteral("PAKET");
        group.Description = QStringLiteral("Paket Baut Mur");
        group.Unit1 = QStringLiteral("SET");
        group.UnitPrice = Currency::FromRaw(275002500);
        group.OtherPrices[1] = Currency(26000);
        group.AutoCalc = true;
        group.SetPrintMembers(true);
        group.AddMember(QStringLiteral("BAUT"), Currency(2));
        group.AddMember(QStringLiteral("MUR"), Currency::FromRaw(15000));
        group.AddCommission(QStringLiteral("KG"));
        group.SaveGroup();
        // A selling-price adjustment of both items.
        TdmMaterialStdCost prices(nullptr, false, 1, -1, nullptr, A->Db.get());
        prices.SetupDataSets();
        prices.EnteredNumber = QStringLiteral("SP-001");
        prices.StandardDate = EncodeDate(2026, 3, 2);
        prices.EffectiveDate = EncodeDate(2026, 4, 1);
        prices.Description = QStringLiteral("Harga April");
        prices.AddItem(QStringLiteral("BAUT"));
        prices.Rows.back().StandardCost = Currency::FromRaw(90001234);
        prices.Rows.back().Price[0] = Currency::FromRaw(130002500);
        prices.Rows.back().Price[4] = Currency(11000);
        prices.AddItem(QStringLiteral("MUR"));
        prices.Rows.back().Price[1] = Currency::FromRaw(4999);
        prices.SaveData(true);
    }
    // Exports what A has not sent and imports it into B; the acknowledgement's messages.
    QStringList ExportAndImport(const QString& name)
    {
        TNvExportManager exporter(A->Context, *A->History);
        exporter.Password = QStringLiteral("rahasia");
        FillUnsent(*A, exporter.HistoryData);
        exporter.ExportToFile(File(name));
        EXPECT_TRUE(exporter.LeftOut().isEmpty()) << exporter.LeftOut().join(u'\n').toStdString();
        return Import(name);
    }
    QStringList Import(const QString& name)
    {
        TNvImportManager import(B->Context, *B->History, true);
        import.Password = QStringLiteral("rahasia");
        import.ImportFile(File(name));
        Summary = import.HistorySummary();
        QStringList messages;
        TNvXMLNode* list = import.Acknowledgement()->Root().FirstChild(QStringLiteral("TRANSACTIONS"));
        for (int i = 0; i < list->ChildCount(); ++i)
            messages << list->Child(i)->NodeName() + QLatin1Char(' ') + list->Child(i)->Attribute(QStringLiteral("StatusMessage"));
        return messages;
    }
    void ExpectEqualByKey()
    {
        for (const QString& sql : ItemComparisons)
            EXPECT_EQ(B->Rows(sql), A->Rows(sql)) << sql.toStdString();
    }
    QString Summary;
};

TEST_F(GroupAndPriceAdjustmentTest, GroupsCommissionsAndPriceAdjustmentsTravelAndAreEqualByBusinessKey)
{
    EXPECT_EQ(ExportAndImport(QStringLiteral("barang.ziz")), QStringList());
    EXPECT_EQ(Summary, QStringLiteral("5 success, 0 fail"));
    ExpectEqualByKey();
    EXPECT_EQ(B->Rows(ItemComparisons[1]), (QStringList{QStringLiteral("PAKET|0|BAUT|2|PCS"), QStringLiteral("PAKET|1|MUR|1.5|PCS")}));
    EXPECT_EQ(B->Rows(ItemComparisons[2]), (QStringList{QStringLiteral("BAUT|KG"), QStringLiteral("PAKET|KG")}));
    EXPECT_EQ(B->Rows(ItemComparisons[4]), (QStringList{QStringLiteral("SP-001|BAUT|9000.1234|13000.25|0|11000"),
                                                    QStringLiteral("SP-001|MUR|0|0|0.4999|0")}));
    // The imported records name the sender's transaction and branch, and B's history names the
    // importing user.
    EXPECT_EQ(B->Rows(QStringLiteral("select i.ITEMNO, b.BRANCHCODE from ITEM i join BRANCHCODES b on b.BRANCHCODEID = i.BRANCHCODEID "
                                     "where i.IMPORTEDTRANSACTIONID is not null order by 1")),
              (QStringList{QStringLiteral("BAUT|jkt"), QStringLiteral("MUR|jkt"), QStringLiteral("PAKET|jkt")}));
    EXPECT_EQ(B->Rows(QStringLiteral("select b.BRANCHCODE from MATERIALSTANDARDCOST m join BRANCHCODES b on b.BRANCHCODEID = "
                                     "m.BRANCHCODEID where m.IMPORTEDTRANSACTIONID is not null")),
              QStringList{QStringLiteral("jkt")});

    // The same file again doubles nothing.
    const QStringList again = Import(QStringLiteral("barang.ziz"));
    EXPECT_EQ(Summary, QStringLiteral("0 success, 5 fail"));
    for (const QString& m : again)
        EXPECT_TRUE(m.endsWith(QLatin1String(" Data already exists"))) << m.toStdString();
    ExpectEqualByKey();

    // A deletes the group and the adjustment; the deletions travel.
    A->Exec(QStringLiteral("update TRANSHISTORY set HISTORYSTATE = 0"));
    TdmItem group(nullptr, 0, QStringLiteral("PAKET"), 1, A->Tr.get(), A->Db.get());
    group.SetIsRegisterEvent(false);
    group.ConnectDatabase(true);
    group.DeleteItem();
    A->Tr->CommitRetaining();
    TdmMaterialStdCost prices(nullptr, false, 1, IdOf(*A, QStringLiteral("select ID from MATERIALSTANDARDCOST")), nullptr, A->Db.get());
    prices.SetupDataSets();
    prices.DeleteStdCost(false);
    EXPECT_EQ(ExportAndImport(QStringLiteral("hapus.xml")), QStringList());
    EXPECT_EQ(Summary, QStringLiteral("2 success, 0 fail"));
    ExpectEqualByKey();
    EXPECT_EQ(B->Rows(QStringLiteral("select count(*) from GROUPDET")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(B->Rows(QStringLiteral("select count(*) from MATERIALSTANDARDCOST")), QStringList{QStringLiteral("0")});
}

TEST_F(GroupAndPriceAdjustmentTest, AGroupWhoseMemberBLacksIsRefusedNamingTheMemberAndLeavesNothing)
{
    // The nut never reaches B: its registration is taken out before the export, and so is the
    // adjustment that names it.
    A->Exec(QStringLiteral("update TRANSHISTORY set HISTORYSTATE = 0 where TRANSTYPE = 20 or TRANSACTIONID = (select TRANSACTIONID "
                           "from ITEM where ITEMNO = 'MUR')"));
    const QStringList failed = ExportAndImport(QStringLiteral("grup.xml"));
    EXPECT_EQ(Summary, QStringLiteral("2 success, 1 fail"));
    ASSERT_EQ(failed.size(), 1);
    EXPECT_TRUE(failed[0].startsWith(QLatin1String("ITEM ")) && failed[0].contains(QLatin1String("MUR"))) << failed[0].toStdString();
    EXPECT_EQ(B->Rows(QStringLiteral("select ITEMNO from ITEM where ITEMTYPE is not null order by 1")), QStringList{QStringLiteral("BAUT")});
    EXPECT_EQ(B->Rows(QStringLiteral("select count(*) from GROUPDET")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(B->Rows(QStringLiteral("select count(*) from ITEMCOMISSION where ITEMNO = 'PAKET'")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(B->Rows(QStringLiteral("select count(*) from TRANSHISTORY where TRANSTYPE = 16")), QStringList{QStringLiteral("0")});
}
