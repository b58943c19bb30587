// The work-order module on a company with a product made by a bill of materials (two materials
// and a conversion cost), a sales order of that product partly shipped and partly on another work
// order: jobs filled from the order through the bill, scaled to what is still to be made, their
// quantities changed and scaled again (rounded once, halves to even), stored and read back; the
// refusals with their messages; jobs closed and reopened; a job or material that releases name
// cannot go; released materials the plan lacked join the plan.

#include "support/LedgerFixture.h"
#include "support/QStringPrint.h"

#include "core/ProjectResourceString.h"
#include "manufacturing/ProductionText.h"
#include "manufacturing/WorkOrderDM.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

using namespace ledgertest;
using namespace ProjectResourceString;
using testsupport::RowsOnFile;

namespace {

class WorkOrderModuleTest : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        for (const char* s : {
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGROUP, UNIT1, UNIT2, RATIO2, RESERVED1) values "
                 "('P', 'Kursi', 0, 3, 'PCS', 'LSN', 12, 'jati')",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGROUP, UNIT1, UNIT2, RATIO2, DEFSTANDARDCOST) "
                 "values ('M1', 'Kayu', 0, 0, 'KG', 'SAK', 50, 1000)",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGROUP, UNIT1, DEFSTANDARDCOST) values "
                 "('M2', 'Paku', 0, 1, 'PCS', 250.5)",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGROUP, UNIT1, DEFSTANDARDCOST) values "
                 "('M3', 'Lem', 0, 1, 'BTL', 75)",
                 "insert into PRODEXPENSE (EXPENSEID, EXPENSENO, EXPENSENAME, DEFSTANDARDCOST, SUSPENDED) values (1, "
                 "'CC-1', 'Jam mesin', 1500.25, 0)",
                 "insert into ITEMSTANDARDCOST (ID, STDCOSTADJNO, EFFECTIVEDATE) values (1, 'SC-1', '2020-01-01')",
                 "insert into ITEMSTANDARDCOSTDET (ID, ITEMNO, STANDARDCOST) values (1, 'M1', 1200.1234)",
                 // The bill makes 2 chairs of 3 kg of wood, 5 nails and 1.5 machine hours; at least 4 at a time.
                 "insert into PRODBOM (BOMID, BOMNO, DESCRIPTION, ITEMNO, QTYBUILD, MINQTY, UNIT, UNITRATIO, BOMISDEFAULT, "
                 "SUSPENDED) values (1, 'B-1', 'Kursi makan', 'P', 2, 4, 'PCS', 1, 1, 0)",
                 "insert into PRODBOMMAT (BOMID, SEQ, MATERIALNO, MATERIALQTY, UNIT, UNITRATIO) values (1, 1, 'M1', 3, 'KG', 1)",
                 "insert into PRODBOMMAT (BOMID, SEQ, MATERIALNO, MATERIALQTY, UNIT, UNITRATIO) values (1, 2, 'M2', 5, 'PCS', 1)",
                 "insert into PRODBOMEXPENSE (BOMID, SEQ, PRODEXPENSEID, CONVHOUR) values (1, 1, 1, 1.5)",
                 // 10 ordered, 4 shipped, 7 on another work order: 3 still to be made; a second line of 2.
                 "insert into SO (SOID, SONO, SODATE, CUSTOMERID) values (1, 'SO-1', '2026-03-01', 10)",
                 "insert into SODET (SOID, SEQ, ITEMNO, ITEMOVDESC, QUANTITY, ITEMUNIT, UNITRATIO, QTYSHIPPED) values (1, 1, "
                 "'P', 'Kursi', 10, 'PCS', 1, 4)",
                 "insert into SODET (SOID, SEQ, ITEMNO, ITEMOVDESC, QUANTITY, ITEMUNIT, UNITRATIO, QTYSHIPPED) values (1, 2, "
                 "'P', 'Kursi', 2, 'PCS', 1, 0)",
                 "insert into SODET (SOID, SEQ, ITEMNO, ITEMOVDESC, QUANTITY, ITEMUNIT, UNITRATIO, CLOSED) values (1, 3, "
                 "'P', 'Kursi', 9, 'PCS', 1, 1)",
                 "insert into WO (ID, WONO, WODATE, EXPECTEDDATE, FINISHED, UPDATEMR) values (900, 'WO-OLD', '2026-03-01', "
                 "'2026-03-01', 0, 0)",
                 "insert into WODET (ID, WOID, JOBDESCRIPTION, ITEMNO, QUANTITY, UNIT, UNITRATIO, SOID, SOSEQ, STATUS) values "
                 "(900, 900, 'Lama', 'P', 7, 'PCS', 1, 1, 1, 0)",
             })
            Exec(QString::fromLatin1(s));
        Exec(QStringLiteral("update COMPANY set RESERVED3 = 'AVERAGE', FISCALYEAR = 2000, STARTMONTH = 1"));
        AddUser(1, QStringLiteral("PRODUKSI"), 2);
        Exec(QStringLiteral("update USERS set PORDERC = 1, PORDERE = 1, PORDERV = 1 where USERID = 1"));
        Commit();
    }
    std::unique_ptr<TdmWorkOrder> Order(int id = -1)
    {
        TDMPrerequisite p;
        p.Database = Db.get();
        p.UserID = 1;
        auto dm = std::make_unique<TdmWorkOrder>(p);
        dm->OnConfirmFromSO = [this](QObject*, const QString& question, bool& answer) {
            Questions << question;
            answer = Answer;
        };
        dm->SetupDataSets();
        dm->OpenDocument(id);
        return dm;
    }
    QStringList Rows(const QString& sql) { return RowsOnFile(Company.Path(), sql); }
    static TField* F(TDataSet& ds, const char* name) { return ds.FieldByName(QString::fromLatin1(name)); }
    // The materials and costs of the current job, as "item qty unit cost" and "cost hours rate".
    static QStringList Lines(TdmWorkOrder& dm)
    {
        QStringList out;
        for (dm.tblWODetMat.First(); !dm.tblWODetMat.Eof(); dm.tblWODetMat.Next())
            out << QStringLiteral("%1 %2 %3 %4")
                       .arg(F(dm.tblWODetMat, "ITEMNO")->AsString(), F(dm.tblWODetMat, "QUANTITY")->AsString(),
                            F(dm.tblWODetMat, "UNIT")->AsString(), F(dm.tblWODetMat, "COST")->AsString());
        for (dm.tblWODetExpense.First(); !dm.tblWODetExpense.Eof(); dm.tblWODetExpense.Next())
            out << QStringLiteral("%1 %2 %3")
                       .arg(F(dm.tblWODetExpense, "EXPENSENO")->AsString(), F(dm.tblWODetExpense, "QUANTITY")->AsString(),
                            F(dm.tblWODetExpense, "STANDARDCOST")->AsString());
        return out;
    }
    QStringList Questions;
    bool Answer = true;
};

} // namespace

// The first order line leaves 3 to make: the bill's 4 would be more, the clerk takes the order's
// 3 and the bill's lines (made for 4: 6 kg, 10 nails, 3 hours) are scaled by 3/4. The second line
// makes 2 (asked the same) under the same description, which gets "_1". The closed line makes
// nothing.
TEST_F(WorkOrderModuleTest, JobsFromASalesOrderThroughTheBillAreScaledAndStored)
{
    auto dm = Order();
    F(dm->tblWO, "DESCRIPTION")->SetAsString(QStringLiteral("Pesanan Maret"));
    dm->FillFromSalesOrders({1});
    ASSERT_EQ(dm->tblWODet.RecordCount(), 2);
    // Both lines ask: the bill makes at least 4.
    ASSERT_EQ(Questions.size(), 2);
    EXPECT_EQ(Questions[0], Format(ProductionText::SO_QUANTITY_QUESTION.Text(),
                                   {TypeSalesOrder.Text(), QStringLiteral("3"), QStringLiteral("PCS"),
                                    ProductionText::MIN_QTY_PRODUCTION.Text(), QStringLiteral("4"), QStringLiteral("PCS")}) +
                                ProductionText::CHANGE_IT.Text());

    dm->tblWODet.First();
    EXPECT_EQ(F(dm->tblWODet, "JOBDESCRIPTION")->AsString(), QStringLiteral("Kursi makan"));
    EXPECT_EQ(F(dm->tblWODet, "QUANTITY")->AsCurrency(), C("3"));
    EXPECT_EQ(F(dm->tblWODet, "ITEMRESERVED1")->AsString(), QStringLiteral("jati"));
    EXPECT_EQ(Lines(*dm), (QStringList{QStringLiteral("M1 4.5 KG 1200.1234"), QStringLiteral("M2 7.5 PCS 250.5"),
                                       QStringLiteral("CC-1 2.25 1500.25")}));
    // 4.5 x 1,200.1234 + 7.5 x 250.5 + 2.25 x 1,500.25 = 5,400.5553 + 1,878.75 + 3,375.5625
    EXPECT_EQ(F(dm->tblWODet, "TOTALCOST")->AsCurrency(), C("10654.8678"));
    dm->tblWODet.Next();
    EXPECT_EQ(F(dm->tblWODet, "JOBDESCRIPTION")->AsString(), QStringLiteral("Kursi makan_1"));
    EXPECT_EQ(F(dm->tblWODet, "QUANTITY")->AsCurrency(), C("2"));
    EXPECT_EQ(Lines(*dm), (QStringList{QStringLiteral("M1 3 KG 1200.1234"), QStringLiteral("M2 5 PCS 250.5"),
                                       QStringLiteral("CC-1 1.5 1500.25")}));

    // 2 -> 2.3333 scales by 2.3333 / 2: 3.49995 and 5.83325 round to the even digit, 1.749975 to 1.75.
    dm->tblWODet.Edit();
    F(dm->tblWODet, "QUANTITY")->SetAsCurrency(C("2.3333"));
    dm->tblWODet.Post();
    EXPECT_EQ(Lines(*dm), (QStringList{QStringLiteral("M1 3.5 KG 1200.1234"), QStringLiteral("M2 5.8332 PCS 250.5"),
                                       QStringLiteral("CC-1 1.75 1500.25")}));
    // In dozens: the base quantity 2.3333 becomes 27.9996, the lines scale by 12.
    dm->tblWODet.Edit();
    F(dm->tblWODet, "UNIT")->SetAsString(QStringLiteral("LSN"));
    dm->tblWODet.Post();
    EXPECT_EQ(F(dm->tblWODet, "UNITRATIO")->AsCurrency(), C("12"));
    EXPECT_EQ(Lines(*dm), (QStringList{QStringLiteral("M1 42 KG 1200.1234"), QStringLiteral("M2 69.9984 PCS 250.5"),
                                       QStringLiteral("CC-1 21 1500.25")}));

    dm->SaveData(true);
    const int id = dm->CurrentDocumentKey();
    EXPECT_FALSE(dm->NumberText.startsWith(QStringLiteral("$#")));
    EXPECT_EQ(Rows(QStringLiteral("select WONO, DESCRIPTION, FINISHED, UPDATEMR from WO where ID = %1").arg(id)),
              QStringList{dm->NumberText + QStringLiteral("|Pesanan Maret|0|0")});
    EXPECT_EQ(Rows(QStringLiteral("select JOBDESCRIPTION, ITEMNO, QUANTITY, UNIT, UNITRATIO, SOID, SOSEQ, STATUS from WODET "
                                  "where WOID = %1 order by ID").arg(id)),
              (QStringList{QStringLiteral("Kursi makan|P|3|PCS|1|1|1|0"), QStringLiteral("Kursi makan_1|P|2.3333|LSN|12|1|2|0")}));
    EXPECT_EQ(Rows(QStringLiteral("select d.JOBDESCRIPTION, m.SEQ, m.ITEMNO, m.QUANTITY, m.UNIT, m.UNITRATIO, m.COST from "
                                  "WODETMAT m join WODET d on d.ID = m.WODETID where d.WOID = %1 order by d.ID, m.SEQ").arg(id)),
              (QStringList{QStringLiteral("Kursi makan|1|M1|4.5|KG|1|1200.1234"), QStringLiteral("Kursi makan|2|M2|7.5|PCS|1|250.5"),
                           QStringLiteral("Kursi makan_1|1|M1|42|KG|1|1200.1234"),
                           QStringLiteral("Kursi makan_1|2|M2|69.9984|PCS|1|250.5")}));
    EXPECT_EQ(Rows(QStringLiteral("select e.QUANTITY, e.STANDARDCOST from WODETEXPENSE e join WODET d on d.ID = e.WODETID "
                                  "where d.WOID = %1 order by d.ID").arg(id)),
              (QStringList{QStringLiteral("2.25|1500.25"), QStringLiteral("21|1500.25")}));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from TRANSHISTORY where TRANSACTIONID = (select TRANSACTIONID from WO where "
                                  "ID = %1)").arg(id)),
              QStringList{QStringLiteral("1")});

    // Nothing is left to make of the order: a second fill adds no job.
    auto again = Order();
    again->FillFromSalesOrders({1});
    EXPECT_TRUE(again->tblWODet.IsEmpty());
}

// The bill into a typed job: with the job's quantity kept the bill's lines come as they stand; a
// job typed with the bill's description and product fills itself; a clerk who answers "no" to the
// order's quantity keeps the bill's.
TEST_F(WorkOrderModuleTest, TheBillFillsAJobAsTheClerkAsks)
{
    auto dm = Order();
    dm->tblWODet.Append();
    F(dm->tblWODet, "JOBDESCRIPTION")->SetAsString(QStringLiteral("Kursi makan"));
    F(dm->tblWODet, "ITEMNO")->SetAsString(QStringLiteral("P"));
    // The description and product name bill B-1: its lines for its minimum of 4.
    EXPECT_EQ(F(dm->tblWODet, "QUANTITY")->AsCurrency(), C("4"));
    EXPECT_EQ(Lines(*dm), (QStringList{QStringLiteral("M1 6 KG 1200.1234"), QStringLiteral("M2 10 PCS 250.5"),
                                       QStringLiteral("CC-1 3 1500.25")}));
    dm->FillFromBOM(1, false);
    EXPECT_EQ(Lines(*dm), (QStringList{QStringLiteral("M1 6 KG 1200.1234"), QStringLiteral("M2 10 PCS 250.5"),
                                       QStringLiteral("M1 3 KG 1200.1234"), QStringLiteral("M2 5 PCS 250.5"),
                                       QStringLiteral("CC-1 3 1500.25"), QStringLiteral("CC-1 1.5 1500.25")}));

    Answer = false;
    auto other = Order();
    other->FillFromSalesOrders({1});
    other->tblWODet.First();
    EXPECT_EQ(F(other->tblWODet, "QUANTITY")->AsCurrency(), C("4"));
    EXPECT_EQ(F(other->tblWODet, "SOSEQ")->AsInteger(), 1);
}

// Each refusal names what is wrong, and nothing of the refused work order is stored.
TEST_F(WorkOrderModuleTest, RefusalsNameWhatIsWrongAndStoreNothing)
{
    struct TCase {
        const char* name;
        std::function<void(TdmWorkOrder&)> act;
        QString message;
    };
    const auto job = [](TdmWorkOrder& dm, const char* description) {
        dm.tblWODet.Append();
        F(dm.tblWODet, "JOBDESCRIPTION")->SetAsString(QString::fromLatin1(description));
        dm.tblWODet.Post();
    };
    const auto material = [](TdmWorkOrder& dm, const char* item) {
        dm.tblWODetMat.Append();
        F(dm.tblWODetMat, "ITEMNO")->SetAsString(QString::fromLatin1(item));
        dm.tblWODetMat.Post();
    };
    const std::vector<TCase> cases{
        {"a job without lines", [&](TdmWorkOrder& dm) { job(dm, "Rangka"); dm.SaveData(true); },
         Format(MSG_ERROR_EMPTY.Text(), {ProductionText::MATERIAL_EXPENSE.Text()})},
        {"no job", [](TdmWorkOrder& dm) { dm.SaveData(true); }, MSG_DETAIL_MUSTHAVE_VALUE.Text()},
        {"expected before start",
         [&](TdmWorkOrder& dm) {
             job(dm, "Rangka");
             material(dm, "M1");
             F(dm.tblWO, "EXPECTEDDATE")->SetAsDateTime(IncDay(F(dm.tblWO, "WODATE")->AsDateTime(), -1));
             dm.SaveData(true);
         },
         Format(STR_SAMEORGREATER.Text(), {STR_EXP_DATE.Text(), STR_StartDate.Text()})},
        {"a typed description twice",
         [&](TdmWorkOrder& dm) {
             job(dm, "Rangka");
             job(dm, "rangka");
         },
         Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {ProductionText::JOB_DESCRIPTION.Text() + QStringLiteral(" \"rangka\"")})},
        {"the product as its own material",
         [&](TdmWorkOrder& dm) {
             dm.tblWODet.Append();
             F(dm.tblWODet, "JOBDESCRIPTION")->SetAsString(QStringLiteral("Rangka"));
             F(dm.tblWODet, "ITEMNO")->SetAsString(QStringLiteral("M3"));
         },
         QString()},
        {"a job of quantity 0",
         [&](TdmWorkOrder& dm) {
             dm.tblWODet.Append();
             F(dm.tblWODet, "JOBDESCRIPTION")->SetAsString(QStringLiteral("Rangka"));
             F(dm.tblWODet, "QUANTITY")->SetAsCurrency(Currency());
         },
         Format(MSG_MUST_BIGGER_THAN_ZERO.Text(), {STR_QUANTITY.Text()})},
    };
    for (const TCase& c : cases) {
        auto dm = Order();
        const QString message = MessageOf([&] { c.act(*dm); });
        if (c.message.isEmpty())
            EXPECT_NE(message, QStringLiteral("<no error>")) << c.name;
        else
            EXPECT_EQ(message, c.message) << c.name;
        dm.reset();
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from WO")), QStringList{QStringLiteral("1")}) << c.name;
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from WODET")), QStringList{QStringLiteral("1")}) << c.name;
    }
    // A product cannot be a material of its own job.
    auto dm = Order();
    dm->tblWODet.Append();
    F(dm->tblWODet, "JOBDESCRIPTION")->SetAsString(QStringLiteral("Rangka"));
    F(dm->tblWODet, "ITEMNO")->SetAsString(QStringLiteral("P"));
    F(dm->tblWODet, "QUANTITY")->SetAsCurrency(C("1"));
    dm->tblWODet.Post();
    EXPECT_EQ(MessageOf([&] { material(*dm, "P"); }), MSG_ERROR_ITEMRECURSIVETOPRODREF.Text());
    dm->tblWODetMat.Cancel();
    // A commit the server refuses stores nothing either.
    material(*dm, "M1");
    dm->OnBeforeCommit = [] { throw Exception(QStringLiteral("refused")); };
    EXPECT_EQ(MessageOf([&] { dm->SaveData(true); }), QStringLiteral("refused"));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from WODETMAT")), QStringList{QStringLiteral("0")});
}

// A job closes and reopens at the clerk's word unless it is finished; a job or planned material
// that a release names cannot be deleted; a release line the plan lacked joins the plan when the
// order asks for it, once.
TEST_F(WorkOrderModuleTest, StatusDeletionsAndReleasedMaterials)
{
    auto dm = Order();
    dm->FillFromBOM(1, true);
    dm->SaveData(true);
    const int id = dm->CurrentDocumentKey();
    const int job = F(dm->tblWODet, "ID")->AsInteger();
    dm->ToggleLineClosed();
    EXPECT_EQ(F(dm->tblWODet, "STATUS")->AsInteger(), 2);
    EXPECT_TRUE(F(dm->tblWODet, "CLOSE")->AsBoolean());
    dm->ToggleLineClosed();
    EXPECT_EQ(F(dm->tblWODet, "STATUS")->AsInteger(), 0);
    dm->SaveData(true);

    // A release of the planned wood and of unplanned glue.
    Exec(QStringLiteral("insert into MATRLS (ID, RELEASENO, RELEASEDATE, WOID, WODETID, GLHISTID) values (1, 'MR-1', "
                        "'2026-03-02', %1, %2, 1)").arg(id).arg(job));
    Exec(QStringLiteral("insert into MATRLSDET (ID, SEQ, ITEMNO, QUANTITY, UNIT, UNITRATIO, WOSEQ, WODETID, WAREHOUSEID) values "
                        "(1, 1, 'M1', 2, 'KG', 1, 1, %1, 1)").arg(job));
    Exec(QStringLiteral("insert into MATRLSDET (ID, SEQ, ITEMNO, QUANTITY, UNIT, UNITRATIO, WODETID, WAREHOUSEID) values "
                        "(1, 2, 'M3', 3, 'BTL', 1, %1, 1)").arg(job));
    Commit();
    auto stored = Order(id);
    EXPECT_EQ(F(stored->tblWODetMat, "QTYTAKEN")->AsCurrency(), C("2"));
    EXPECT_EQ(MessageOf([&] { stored->tblWODetMat.Delete(); }),
              Format(MSG_ERRDEL.Text(), {STR_MATERIAL.Text()}) + u'\r' + Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {STR_MTRLRELEASE.Text()}));
    EXPECT_EQ(MessageOf([&] { stored->tblWODet.Delete(); }), Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {STR_MTRLRELEASE.Text()}));
    stored->DiscardChanges();

    auto update = Order(id);
    update->tblWO.Edit();
    F(update->tblWO, "UPDATEMR")->SetAsInteger(1);
    update->SaveData(true);
    EXPECT_EQ(Rows(QStringLiteral("select SEQ, ITEMNO, QUANTITY, UNIT from WODETMAT where WODETID = %1 order by SEQ").arg(job)),
              (QStringList{QStringLiteral("1|M1|6|KG"), QStringLiteral("2|M2|10|PCS"), QStringLiteral("3|M3|3|BTL")}));
    EXPECT_EQ(Rows(QStringLiteral("select SEQ, WOSEQ from MATRLSDET order by SEQ")),
              (QStringList{QStringLiteral("1|1"), QStringLiteral("2|3")}));
    auto twice = Order(id);
    twice->tblWO.Edit();
    F(twice->tblWO, "DESCRIPTION")->SetAsString(QStringLiteral("lagi"));
    twice->SaveData(true);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from WODETMAT where WODETID = %1").arg(job)), QStringList{QStringLiteral("3")});
}

// A filled job whose description another job of the order has takes the first free suffix: an
// underscore and the number while the description leaves room for them, the number alone on a
// description of 122 characters from the tenth on; a description of 125 characters has no room
// and is refused as a typed one is.
TEST_F(WorkOrderModuleTest, FilledJobsWithOneDescriptionTakeTheFirstFreeSuffix)
{
    const struct {
        int Length;
        int Copies;
        QStringList Suffixes; // what the copies after the first end in, in order
        bool RefusedAtTheLast;
    } cases[] = {
        {5, 3, {QStringLiteral("_1"), QStringLiteral("_2")}, false},
        {121, 11, {QStringLiteral("_1"), QStringLiteral("_2"), QStringLiteral("_3"), QStringLiteral("_4"), QStringLiteral("_5"),
                   QStringLiteral("_6"), QStringLiteral("_7"), QStringLiteral("_8"), QStringLiteral("_9"), QStringLiteral("_10")},
         false},
        {122, 11, {QStringLiteral("_1"), QStringLiteral("_2"), QStringLiteral("_3"), QStringLiteral("_4"), QStringLiteral("_5"),
                   QStringLiteral("_6"), QStringLiteral("_7"), QStringLiteral("_8"), QStringLiteral("_9"), QStringLiteral("10")},
         false},
        {125, 2, {}, true},
    };
    for (const auto& c : cases) {
        auto dm = Order();
        dm->BulkFill = true;
        const QString description = QString(c.Length, u'k');
        QStringList stored;
        QString refusal;
        for (int i = 0; i < c.Copies; ++i) {
            dm->tblWODet.Append();
            F(dm->tblWODet, "JOBDESCRIPTION")->SetAsString(description);
            try {
                dm->tblWODet.Post();
            } catch (const Exception& e) {
                refusal = e.Message();
                dm->tblWODet.Cancel();
                break;
            }
            stored << F(dm->tblWODet, "JOBDESCRIPTION")->AsString();
        }
        ASSERT_FALSE(stored.isEmpty()) << c.Length;
        EXPECT_EQ(stored.value(0), description) << c.Length;
        QStringList suffixes;
        for (int i = 1; i < stored.size(); ++i) {
            EXPECT_TRUE(stored[i].startsWith(description)) << c.Length << " " << stored[i].toStdString();
            EXPECT_LE(stored[i].size(), 125) << c.Length;
            suffixes << stored[i].mid(description.size());
        }
        EXPECT_EQ(suffixes, c.Suffixes) << c.Length;
        EXPECT_EQ(refusal, c.RefusedAtTheLast ? Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {ProductionText::JOB_DESCRIPTION.Text() +
                                                                                          QStringLiteral(" \"") + description + u'"'})
                                              : QString())
            << c.Length;
    }
}

// A product that heads other items in the item tree is no product of a job, as it is no
// material: the job's product refuses it with the parent message.
TEST_F(WorkOrderModuleTest, AParentItemIsRefusedAsTheJobsProductAndAsAMaterial)
{
    Exec(QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGROUP, UNIT1) values ('PG', 'Kursi-kursi', "
                        "0, 3, 'PCS')"));
    Exec(QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGROUP, UNIT1, PARENTITEM) values ('PC', "
                        "'Kursi anak', 0, 3, 'PCS', 'PG')"));
    Exec(QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGROUP, UNIT1) values ('MG', 'Kayu-kayu', "
                        "0, 0, 'KG')"));
    Exec(QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGROUP, UNIT1, PARENTITEM) values ('MC', "
                        "'Kayu anak', 0, 0, 'KG', 'MG')"));
    Commit();
    auto dm = Order();
    dm->tblWODet.Append();
    F(dm->tblWODet, "JOBDESCRIPTION")->SetAsString(QStringLiteral("Rangka"));
    EXPECT_EQ(MessageOf([&] { F(dm->tblWODet, "ITEMNO")->SetAsString(QStringLiteral("PG")); }),
              Format(MSG_ERROR_KEY_VIOLATE_7.Text(), {QStringLiteral("PG")}));
    F(dm->tblWODet, "ITEMNO")->SetAsString(QStringLiteral("PC"));
    F(dm->tblWODet, "QUANTITY")->SetAsCurrency(Currency(1));
    dm->tblWODet.Post();
    dm->tblWODetMat.Append();
    EXPECT_EQ(MessageOf([&] { F(dm->tblWODetMat, "ITEMNO")->SetAsString(QStringLiteral("MG")); }),
              Format(MSG_ERROR_KEY_VIOLATE_7.Text(), {QStringLiteral("MG")}));
    F(dm->tblWODetMat, "ITEMNO")->SetAsString(QStringLiteral("MC"));
    EXPECT_EQ(F(dm->tblWODetMat, "ITEMNO")->AsString(), QStringLiteral("MC"));
}
