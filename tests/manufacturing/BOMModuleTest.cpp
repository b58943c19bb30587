// The bill-of-materials module on a company with products, materials in several units and a
// conversion cost, standard costs from an adjustment in force today: a bill typed line by line
// with its running totals computed by hand, stored and read back; the refusals with their
// messages; a deleted line closing the gap and leaving the totals; the default bill of a product.

#include "support/LedgerFixture.h"
#include "support/QStringPrint.h"

#include "core/ProjectResourceString.h"
#include "fb/IBDatabase.h"
#include "fb/IBEvents.h"
#include "manufacturing/BOMDM.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <QtTest/QTest>

using namespace ledgertest;
using namespace ProjectResourceString;
using testsupport::RowsOnFile;

namespace {

class BOMModuleTest : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        for (const char* s : {
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGROUP, UNIT1, UNIT2, RATIO2) values "
                 "('P', 'Kursi', 0, 3, 'PCS', 'LSN', 12)",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGROUP, UNIT1, UNIT2, RATIO2, UNIT3, RATIO3, "
                 "DEFSTANDARDCOST, RESERVED1) values ('M1', 'Kayu', 0, 0, 'KG', 'SAK', 50, 'TON', 1000, 1000, 'jati')",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGROUP, UNIT1, DEFSTANDARDCOST) values "
                 "('M2', 'Paku', 0, 1, 'PCS', 250.5)",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGROUP, UNIT1) values ('W', 'Rangka', 0, 2, "
                 "'PCS')",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGROUP, UNIT1, SUSPENDED) values "
                 "('MX', 'Lama', 0, 0, 'PCS', 1)",
                 "insert into PRODEXPENSE (EXPENSEID, EXPENSENO, EXPENSENAME, DEFSTANDARDCOST, SUSPENDED) values (1, "
                 "'CC-1', 'Jam mesin', 1500.25, 0)",
                 "insert into ITEMSTANDARDCOST (ID, STDCOSTADJNO, EFFECTIVEDATE) values (1, 'SC-1', '2020-01-01')",
                 "insert into ITEMSTANDARDCOSTDET (ID, ITEMNO, STANDARDCOST) values (1, 'M1', 1200.1234)",
             })
            Exec(QString::fromLatin1(s));
        AddUser(1, QStringLiteral("PRODUKSI"), 2);
        Exec(QStringLiteral("update USERS set BOMC = 1, BOME = 1 where USERID = 1"));
        Commit();
    }
    std::unique_ptr<TdmBOM> Bill(int id = -1)
    {
        TDMPrerequisite p;
        p.Database = Db.get();
        p.UserID = 1;
        auto dm = std::make_unique<TdmBOM>(p);
        dm->OnSetTotalBOM = [this](QObject*, Currency m, Currency c) {
            Material = m;
            Conversion = c;
        };
        dm->SetupDataSets();
        dm->OpenDocument(id);
        return dm;
    }
    static void AddMaterial(TdmBOM& dm, const char* item, const char* qty, const char* unit = nullptr)
    {
        TDataSet& m = dm.tblBOMMatDet;
        m.Append();
        m.FieldByName(QStringLiteral("MATERIALNO"))->SetAsString(QString::fromLatin1(item));
        if (unit)
            m.FieldByName(QStringLiteral("UNIT"))->SetAsString(QString::fromLatin1(unit));
        m.FieldByName(QStringLiteral("MATERIALQTY"))->SetAsCurrency(C(qty));
        m.Post();
    }
    QStringList Rows(const QString& sql) { return RowsOnFile(Company.Path(), sql); }
    TField* H(TdmBOM& dm, const char* name) { return dm.tblBOM.FieldByName(QString::fromLatin1(name)); }

    Currency Material, Conversion;
};

} // namespace

// 2 tons of M1 at 1,200.1234 a kilogram: 2 x 1000 x 1,200.1234 = 2,400,246.8; 3 of M2 at 250.5 =
// 751.5; 2 hours of CC-1 at 1,500.25 = 3,000.5.
TEST_F(BOMModuleTest, ABillTypedLineByLineKeepsItsTotalsAndIsStored)
{
    auto dm = Bill();
    H(*dm, "DESCRIPTION")->SetAsString(QStringLiteral("Kursi makan"));
    H(*dm, "ITEMNO")->SetAsString(QStringLiteral("P"));
    EXPECT_EQ(H(*dm, "UNIT")->AsString(), QStringLiteral("PCS"));
    EXPECT_EQ(H(*dm, "QTYBUILD")->AsCurrency(), C("1"));
    EXPECT_EQ(H(*dm, "MINQTY")->AsCurrency(), C("1"));
    AddMaterial(*dm, "M1", "2", "TON");
    TDataSet& m = dm->tblBOMMatDet;
    EXPECT_EQ(m.FieldByName(QStringLiteral("UNITRATIO"))->AsCurrency(), C("1000"));
    EXPECT_EQ(m.FieldByName(QStringLiteral("COST"))->AsCurrency(), C("1200.1234"));
    EXPECT_EQ(m.FieldByName(QStringLiteral("ITEMRESERVED1"))->AsString(), QStringLiteral("jati"));
    EXPECT_EQ(m.FieldByName(QStringLiteral("TOTALCOST"))->AsCurrency(), C("2400246.8"));
    EXPECT_EQ(Material, C("2400246.8"));
    AddMaterial(*dm, "M2", "3");
    EXPECT_EQ(Material, C("2400998.3"));
    TDataSet& e = dm->tblBOMProdExpenseDet;
    e.Append();
    e.FieldByName(QStringLiteral("EXPENSENO"))->SetAsString(QStringLiteral("CC-1"));
    EXPECT_EQ(e.FieldByName(QStringLiteral("PRODEXPENSEID"))->AsInteger(), 1);
    EXPECT_EQ(e.FieldByName(QStringLiteral("STANDARDCOST"))->AsCurrency(), C("1500.25"));
    e.FieldByName(QStringLiteral("CONVHOUR"))->SetAsCurrency(C("2"));
    e.Post();
    EXPECT_EQ(Conversion, C("3000.5"));
    dm->SaveData(true);
    const int id = dm->CurrentDocumentKey();
    EXPECT_EQ(Rows(QStringLiteral("select DESCRIPTION, ITEMNO, QTYBUILD, UNIT, UNITRATIO, BOMISDEFAULT, SUSPENDED from PRODBOM")),
              QStringList{QStringLiteral("Kursi makan|P|1|PCS|1|0|0")});
    EXPECT_EQ(Rows(QStringLiteral("select SEQ, MATERIALNO, MATERIALQTY, UNIT, UNITRATIO from PRODBOMMAT order by SEQ")),
              (QStringList{QStringLiteral("1|M1|2|TON|1000"), QStringLiteral("2|M2|3|PCS|1")}));
    EXPECT_EQ(Rows(QStringLiteral("select SEQ, PRODEXPENSEID, CONVHOUR from PRODBOMEXPENSE")), QStringList{QStringLiteral("1|1|2")});

    Material = Conversion = Currency();
    auto again = Bill(id);
    EXPECT_EQ(Material, C("2400998.3"));
    EXPECT_EQ(Conversion, C("3000.5"));
    // A deleted line closes the gap and leaves the total.
    again->tblBOMMatDet.First();
    again->tblBOMMatDet.Delete();
    EXPECT_EQ(Material, C("751.5"));
    again->SaveData(true);
    EXPECT_EQ(Rows(QStringLiteral("select SEQ, MATERIALNO from PRODBOMMAT")), QStringList{QStringLiteral("1|M2")});
}

// What a bill refuses, each with its message; nothing of a refused bill is stored.
TEST_F(BOMModuleTest, RefusalsTellWhy)
{
    auto dm = Bill();
    H(*dm, "DESCRIPTION")->SetAsString(QStringLiteral("Meja"));
    EXPECT_EQ(MessageOf([&] { dm->SaveData(true); }), MSG_DETAIL_MUSTHAVE_VALUE.Text());
    H(*dm, "ITEMNO")->SetAsString(QStringLiteral("P"));
    TDataSet& m = dm->tblBOMMatDet;
    m.Append();
    EXPECT_EQ(MessageOf([&] { m.FieldByName(QStringLiteral("MATERIALNO"))->SetAsString(QStringLiteral("MX")); }),
              Format(MSG_ERROR_SUSPENDED.Text(), {QStringLiteral("Item \"MX\"")}));
    EXPECT_EQ(MessageOf([&] { m.FieldByName(QStringLiteral("MATERIALNO"))->SetAsString(QStringLiteral("P")); }),
              Format(MSG_ERROR_MUST_SPECIFIC.Text(), {STR_ITEM.Text(), QStringLiteral("Subsidiary Material / Raw Material / WIP Material")}));
    m.FieldByName(QStringLiteral("MATERIALNO"))->SetAsString(QStringLiteral("M1"));
    EXPECT_EQ(MessageOf([&] { m.FieldByName(QStringLiteral("UNIT"))->SetAsString(QStringLiteral("BOX")); }),
              Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {QStringLiteral("Unit BOX")}));
    m.FieldByName(QStringLiteral("MATERIALQTY"))->SetAsCurrency(Currency());
    EXPECT_EQ(MessageOf([&] { m.Post(); }), Format(MSG_MUST_BIGGER_THAN_ZERO.Text(), {STR_QUANTITY.Text()}));
    m.FieldByName(QStringLiteral("MATERIALQTY"))->SetAsCurrency(C("1"));
    m.Post();
    H(*dm, "ITEMNO")->Clear();
    EXPECT_EQ(MessageOf([&] { H(*dm, "ITEMNO")->SetAsString(QStringLiteral("M1")); }),
              Format(MSG_ERROR_MUST_SPECIFIC.Text(), {STR_ITEM.Text(), QStringLiteral("Finished Goods Material / WIP Material")}));
    dm->SetReferenceToProduct(true);
    EXPECT_EQ(MessageOf([&] { dm->SaveData(true); }), Format(MSG_ERROR_EMPTY.Text(), {STR_ITEM.Text()}));
    EXPECT_TRUE(Rows(QStringLiteral("select BOMID from PRODBOM")).isEmpty());
    dm->SetReferenceToProduct(false);
    dm->SaveData(true);
    EXPECT_EQ(Rows(QStringLiteral("select ITEMNO from PRODBOM")), QStringList{QStringLiteral("<null>")});

    // A work-in-process product may not be a material of its own bill, nor a material its product.
    auto second = Bill();
    H(*second, "DESCRIPTION")->SetAsString(QStringLiteral("Rangka"));
    H(*second, "ITEMNO")->SetAsString(QStringLiteral("W"));
    second->tblBOMMatDet.Append();
    EXPECT_EQ(MessageOf([&] { second->tblBOMMatDet.FieldByName(QStringLiteral("MATERIALNO"))->SetAsString(QStringLiteral("W")); }),
              MSG_ERROR_ITEMRECURSIVETOPRODREF.Text());
    // With the upgrade's leave the item checks are skipped.
    second->IsUpgrade = true;
    second->tblBOMMatDet.FieldByName(QStringLiteral("MATERIALNO"))->SetAsString(QStringLiteral("MX"));
    second->tblBOMMatDet.Post();
    second->SaveData(true);
    // A material of the bill may not become its product (the upgrade's leave skips only the item checks).
    second->EditMaster();
    H(*second, "ITEMNO")->Clear();
    EXPECT_EQ(MessageOf([&] { H(*second, "ITEMNO")->SetAsString(QStringLiteral("MX")); }),
              MSG_MATBOMNOMUSTDIFFER.Text() + QStringLiteral("\r") + MSG_ESC.Text());
    H(*second, "ITEMNO")->SetAsString(QStringLiteral("P"));
    H(*second, "BOMISDEFAULT")->SetAsInteger(1);
    second->SaveData(true);

    // One default bill per product.
    auto third = Bill();
    H(*third, "DESCRIPTION")->SetAsString(QStringLiteral("Kursi lain"));
    H(*third, "ITEMNO")->SetAsString(QStringLiteral("P"));
    H(*third, "BOMISDEFAULT")->SetAsInteger(1);
    AddMaterial(*third, "M2", "4");
    EXPECT_EQ(MessageOf([&] { third->SaveData(true); }), STR_CANNOTSETTODEFAULTBOM.Text());
    H(*third, "BOMISDEFAULT")->SetAsInteger(0);
    third->SaveData(true);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from PRODBOM where ITEMNO = 'P'")), QStringList{QStringLiteral("2")});
}

// A bill memorized and taken back into a new bill holds the same header values and lines; taken
// into a stored bill only its lines are appended; a memorized document of another kind is refused
// with nothing changed.
TEST_F(BOMModuleTest, AMemorizedBillTakenBackHoldsTheSameLines)
{
    auto source = Bill();
    H(*source, "DESCRIPTION")->SetAsString(QStringLiteral("Kursi makan"));
    H(*source, "ITEMNO")->SetAsString(QStringLiteral("P"));
    H(*source, "RESERVED2")->SetAsString(QStringLiteral("kayu"));
    AddMaterial(*source, "M1", "2.5", "SAK");
    AddMaterial(*source, "M2", "3");
    source->tblBOMProdExpenseDet.Append();
    source->tblBOMProdExpenseDet.FieldByName(QStringLiteral("PRODEXPENSEID"))->SetAsInteger(1);
    source->tblBOMProdExpenseDet.FieldByName(QStringLiteral("CONVHOUR"))->SetAsCurrency(C("1.75"));
    source->tblBOMProdExpenseDet.Post();
    source->SaveData(true);
    const int memorized = source->Memorize(QStringLiteral("MEM-KURSI"), QStringLiteral("Resep kursi"), true);
    EXPECT_GT(memorized, 0);
    Commit();
    EXPECT_EQ(Rows(QStringLiteral("select MEMORIZENO from MEMORIZEDETAIL where ID = %1").arg(memorized)),
              QStringList{QStringLiteral("MEM-KURSI")});

    auto copy = Bill();
    copy->CopyDetailFromMemorized({QStringLiteral("MEM-KURSI")});
    EXPECT_TRUE(copy->ReferenceToProduct());
    EXPECT_EQ(H(*copy, "DESCRIPTION")->AsString(), QStringLiteral("Kursi makan"));
    EXPECT_EQ(Material, C("150766.925")); // 2.5 x 50 x 1,200.1234 + 3 x 250.5
    copy->SaveData(true);
    const int from = source->CurrentDocumentKey(), to = copy->CurrentDocumentKey();
    const QString lines = QStringLiteral("select SEQ, MATERIALNO, MATERIALQTY, UNIT, UNITRATIO, ITEMRESERVED1 from PRODBOMMAT "
                                         "where BOMID = %1 order by SEQ");
    EXPECT_EQ(Rows(lines.arg(to)), Rows(lines.arg(from)));
    EXPECT_EQ(Rows(lines.arg(to)).size(), 2);
    const QString conversions = QStringLiteral("select SEQ, PRODEXPENSEID, CONVHOUR from PRODBOMEXPENSE where BOMID = %1");
    EXPECT_EQ(Rows(conversions.arg(to)), Rows(conversions.arg(from)));
    const QString header = QStringLiteral("select DESCRIPTION, ITEMNO, QTYBUILD, UNIT, UNITRATIO, MINQTY, RESERVED2 from PRODBOM "
                                          "where BOMID = %1");
    EXPECT_EQ(Rows(header.arg(to)), Rows(header.arg(from)));

    // Into a stored bill: the lines are appended, the header stays.
    auto stored = Bill(to);
    stored->EditMaster();
    H(*stored, "DESCRIPTION")->SetAsString(QStringLiteral("Kursi tamu"));
    stored->CopyDetailFromMemorized({QStringLiteral("MEM-KURSI")});
    EXPECT_EQ(stored->tblBOMMatDet.RecordCount(), 4);
    EXPECT_EQ(H(*stored, "DESCRIPTION")->AsString(), QStringLiteral("Kursi tamu"));

    // A memorized voucher is no bill: refused, the bill as it was.
    Exec(QStringLiteral("insert into MEMORIZEDETAIL (ID, MEMORIZENO, MEMORIZEDATA, TRANSTYPE) values (90, 'MEM-JV', "
                        "'<KESTROVA><TRANSACTIONS><JV/></TRANSACTIONS></KESTROVA>', 1)"));
    Commit();
    EXPECT_NE(MessageOf([&] { stored->CopyDetailFromMemorized({QStringLiteral("MEM-JV")}); }), QStringLiteral("<no error>"));
    EXPECT_EQ(stored->tblBOMMatDet.RecordCount(), 4);
}

// Another user's changes reach an open bill through the database's events: a change of the bill
// itself, or of an item of its lines, reloads it before its next edit (the other user's values
// shown, not written back over); a change of another bill or of an item it does not use does not.
TEST_F(BOMModuleTest, OtherUsersChangesReloadTheBillBeforeItsNextEdit)
{
    for (const char* s : {"insert into PRODBOM (BOMID, BOMNO, DESCRIPTION, ITEMNO, QTYBUILD, UNIT, UNITRATIO, BOMISDEFAULT, "
                          "SUSPENDED) values (7, 'B-7', 'Kursi', 'P', 1, 'PCS', 1, 0, 0)",
                          "insert into PRODBOMMAT (BOMID, SEQ, MATERIALNO, MATERIALQTY, UNIT, UNITRATIO) values (7, 1, 'M2', 3, "
                          "'PCS', 1)",
                          "insert into PRODBOM (BOMID, BOMNO, DESCRIPTION, QTYBUILD, UNITRATIO, BOMISDEFAULT, SUSPENDED) values "
                          "(8, 'B-8', 'Lain', 1, 1, 0, 0)"})
        Exec(QString::fromLatin1(s));
    Commit();
    const struct {
        const char* Change;
        bool Reloads;
    } cases[] = {
        {"update PRODBOM set DESCRIPTION = 'Lain lagi' where BOMID = 8", false},
        {"update ITEM set ITEMDESCRIPTION = 'Kayu jati' where ITEMNO = 'M1'", false},
        {"update PRODBOM set DESCRIPTION = 'Kursi makan' where BOMID = 7", true},
        {"update ITEM set ITEMDESCRIPTION = 'Paku besi' where ITEMNO = 'M2'", true},
    };
    for (const auto& c : cases) {
        auto dm = Bill(7);
        dm->ShowChangeMessages = false;
        ASSERT_TRUE(testsupport::WaitFor([&] { return dm->Events() && !dm->Events()->AwaitingFirstAnswer(); })) << c.Change;
        EXPECT_TRUE(dm->Events()->Events().contains(QStringLiteral("BILL_OF_MAT7")));
        EXPECT_TRUE(dm->Events()->Events().contains(QStringLiteral("ITEMM2")));
        testsupport::ExecOnFile(Company.Path(), QString::fromLatin1(c.Change));
        // The alert comes while the program waits; the bill is read again at its next edit only.
        QTest::qWait(300);
        dm->tblBOM.Edit();
        EXPECT_EQ(dm->Reloaded(), c.Reloads) << c.Change;
        if (c.Reloads) {
            EXPECT_EQ(H(*dm, "DESCRIPTION")->AsString(), Rows(QStringLiteral("select DESCRIPTION from PRODBOM where BOMID = 7")).value(0));
            EXPECT_EQ(dm->tblBOMMatDet.FieldByName(QStringLiteral("ITEMDESCRIPTION"))->AsString(),
                      Rows(QStringLiteral("select ITEMDESCRIPTION from ITEM where ITEMNO = 'M2'")).value(0));
        }
        dm->RollbackDocument();
    }
}
