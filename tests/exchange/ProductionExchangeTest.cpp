// The production documents and item transfers of branch B travel to head office A: a conversion
// cost, a bill of material and a work order made from it, a release of the job's materials (one
// of them by serial number), a result of the job's products and a transfer between warehouses
// with serial numbers, all entered in B through their data modules. By plain SQL over both
// files the headers, lines, jobs, serial numbers, item history and journals are equal by their
// numbers, A's journals balance and its stock per warehouse is what its item history adds up
// to; deletions in B remove the documents from A with their item history and journal; a
// deletion of a record A never received is refused and changes nothing; a release that fails in
// A under ROLLBACK leaves nothing of the document.
#include "CardRecords.h"
#include "ExchangeTwoCompanies.h"
#include "exchange/ExchangeFile.h"

#include "core/AnchestorDataModule.h"
#include "core/CompanyServices.h"
#include "dbadmin/CreateAccountantCopyDM.h"
#include "exchange/AccountantExchange.h"
#include "inventory/AdjustItemDM.h"
#include "inventory/InsertSNDM.h"
#include "inventory/StockTransDM.h"
#include "ledger/JVsFormDM.h"
#include "manufacturing/BOMDM.h"
#include "manufacturing/ConvertionCostDM.h"
#include "manufacturing/JCRollOverDM.h"
#include "manufacturing/JobCostDM.h"
#include "manufacturing/JobCostListDM.h"
#include "manufacturing/MaterialReleaseDM.h"
#include "manufacturing/ProdMatResultDM.h"
#include "manufacturing/ProductionListDM.h"
#include "manufacturing/WorkOrderDM.h"
#include "exchange/ExchangeText.h"
#include "model/objects/NvObjManufacture.h"
#include "model/objects/NvObjProject.h"
#include "model/objects/NvObjItemAdj.h"
#include "model/objects/NvObjBranchCodes.h"
#include "model/objects/NvObjProjectAnalysis.h"
#include "model/objects/NvObjWTran.h"
#include "rtl/Format.h"
#include "model/table/NvCustomObject.h"
#include "support/LedgerFixture.h"
#include "rtl/DateTime.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

using namespace exchangetest;

namespace {

void SeedProduction(TCompanyRun& run)
{
    TIBSQL q;
    q.SetDatabase(run.Db.get());
    q.SetTransaction(run.Tr.get());
    ledgertest::LedgerTest::SeedCompany(q);
    run.Tr->CommitRetaining();
    for (const char* sql : {
             "update COMPANY set RESERVED3 = 'AVERAGE', FISCALYEAR = 2000, STARTMONTH = 1",
             "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('1310', 'Barang dalam proses', 9)",
             "insert into DEFACCNT (NAME, GLACCOUNT) values ('WIP_INVENTORY', '1310')",
             "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('1320', 'Biaya pekerjaan', 10)",
             "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGROUP, UNIT1, INVENTORYGLACCNT) values ('P', 'Kursi', 0, "
             "3, 'PCS', '1301')",
             "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGROUP, UNIT1, DEFSTANDARDCOST, INVENTORYGLACCNT) values "
             "('M1', 'Kayu', 0, 0, 'KG', 1000, '1301')",
             "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGROUP, UNIT1, DEFSTANDARDCOST, INVENTORYGLACCNT) values "
             "('M2', 'Paku', 0, 1, 'PCS', 250.5, '1301')",
             "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGROUP, UNIT1, DEFSTANDARDCOST, INVENTORYGLACCNT, MANAGESN, "
             "FORCESN, SERIALNUMBERTYPE) values ('M4', 'Motor', 0, 1, 'PCS', 500, '1301', 1, 1, 1)",
             "insert into SERIALNUMBERS (SNID, SERIALNUMBER, SNTYPE, ITEMNO) values (901, 'MT-1', 1, 'M4')",
             "insert into SERIALNUMBERS (SNID, SERIALNUMBER, SNTYPE, ITEMNO) values (902, 'MT-2', 1, 'M4')",
             "insert into SERIALNUMBERS (SNID, SERIALNUMBER, SNTYPE, ITEMNO) values (903, 'MT-3', 1, 'M4')",
             "insert into SNHISTORY (ITEMHISTID, SNID, QUANTITY, SNSIGN) values (9004, 901, 1, 1)",
             "insert into SNHISTORY (ITEMHISTID, SNID, QUANTITY, SNSIGN) values (9004, 902, 1, 1)",
             "insert into SNHISTORY (ITEMHISTID, SNID, QUANTITY, SNSIGN) values (9004, 903, 1, 1)",
         })
        run.Exec(QString::fromLatin1(sql));
    // The same stock bought in both files: 100 kg of wood, 500 nails, three motors.
    const auto buy = [&](int histID, const char* item, int quantity, const char* cost) {
        run.Exec(QStringLiteral("insert into ITEMBALTEMP (ITEMHISTID, ITEMNO, NEWQTY, OLDQTY, INVERT, GLYEAR, GLPERIOD, TRANSTYPE, "
                                "TRANSDATE, COST, COSTAVR, NEWWAREHOUSE, OLDWAREHOUSE, QTYCONTROL) values (%1, '%2', %3, 0, 0, 2026, 1, "
                                "'P', '2026-01-10', %4, %4, 1, 1, 0)")
                     .arg(histID)
                     .arg(QString::fromLatin1(item))
                     .arg(quantity)
                     .arg(QString::fromLatin1(cost)));
    };
    buy(9001, "M1", 100, "1200");
    buy(9002, "M2", 500, "250.5");
    buy(9004, "M4", 3, "500");
    run.Exec(QStringLiteral("update USERS set CREATESERIALNUMBER = 1, ENTERSERIALNUMBER = 1 where USERID = 1"));
    // The documents' item history comes after the purchases'.
    run.Exec(QStringLiteral("set generator ITEMHIST_GEN to 9100"));
}

TDMPrerequisite BranchPrerequisite(TCompanyRun& run, int id = -1)
{
    TDMPrerequisite p;
    p.Database = run.Db.get();
    p.UserID = 1;
    p.ID = id;
    return p;
}

// What both files must agree on, by business keys.
const QStringList ProductionComparisons{
    QStringLiteral("select EXPENSENO, EXPENSENAME, DEFSTANDARDCOST, GLACCOUNT from PRODEXPENSE order by 1"),
    QStringLiteral("select BOMNO, DESCRIPTION, ITEMNO, QTYBUILD, MINQTY, UNIT from PRODBOM order by 1"),
    QStringLiteral("select b.BOMNO, m.SEQ, m.MATERIALNO, m.MATERIALQTY, m.UNIT from PRODBOMMAT m join PRODBOM b on b.BOMID = m.BOMID "
                   "order by 1, 2"),
    QStringLiteral("select b.BOMNO, e.SEQ, x.EXPENSENO, e.CONVHOUR from PRODBOMEXPENSE e join PRODBOM b on b.BOMID = e.BOMID join "
                   "PRODEXPENSE x on x.EXPENSEID = e.PRODEXPENSEID order by 1, 2"),
    QStringLiteral("select WONO, WODATE, DESCRIPTION from WO order by 1"),
    QStringLiteral("select o.WONO, d.JOBDESCRIPTION, d.ITEMNO, d.QUANTITY, d.UNIT from WODET d join WO o on o.ID = d.WOID order by 1, 2"),
    QStringLiteral("select o.WONO, d.JOBDESCRIPTION, m.SEQ, m.ITEMNO, m.QUANTITY, m.COST from WODETMAT m join WODET d on d.ID = "
                   "m.WODETID join WO o on o.ID = d.WOID order by 1, 2, 3"),
    QStringLiteral("select o.WONO, d.JOBDESCRIPTION, x.EXPENSENO, e.QUANTITY, e.STANDARDCOST from WODETEXPENSE e join WODET d on "
                   "d.ID = e.WODETID join WO o on o.ID = d.WOID join PRODEXPENSE x on x.EXPENSEID = e.PRODEXPENSEID order by 1, 2, 3"),
    QStringLiteral("select r.RELEASENO, cast(r.RELEASEDATE as date), o.WONO, j.JOBDESCRIPTION, r.DESCRIPTION from MATRLS r join WO o on "
                   "o.ID = r.WOID left join WODET j on j.ID = r.WODETID order by 1"),
    QStringLiteral("select r.RELEASENO, d.SEQ, d.ITEMNO, d.QUANTITY, d.UNIT, d.WAREHOUSEID, d.WOSEQ from MATRLSDET d join MATRLS r on "
                   "r.ID = d.ID order by 1, 2"),
    QStringLiteral("select r.RESULTNO, r.RESULTDATE, o.WONO, j.JOBDESCRIPTION from PRODRESULT r join WO o on o.ID = r.WOID left join "
                   "WODET j on j.ID = r.WODETID order by 1"),
    QStringLiteral("select r.RESULTNO, d.SEQ, d.ITEMNO, d.QUANTITY, d.PORTION, d.COST, d.WAREHOUSEID from PRODRESULTDET d join "
                   "PRODRESULT r on r.ID = d.ID order by 1, 2"),
    QStringLiteral("select TRANSFERNO, TRANSFERDATE, FROMWHID, TOWHID, DESCRIPTION from WTRAN order by 1"),
    QStringLiteral("select t.TRANSFERNO, d.SEQ, d.ITEMNO, d.QUANTITY from WTRANDET d join WTRAN t on t.TRANSFERID = d.TRANSFERID order "
                   "by 1, 2"),
    // Item history and journals per item, warehouse and kind of movement.
    QStringLiteral("select ITEMNO, WAREHOUSEID, TXTYPE, sum(QUANTITY) from ITEMHIST group by 1, 2, 3 order by 1, 2, 3"),
    QStringLiteral("select SOURCE, TRANSTYPE, GLACCOUNT, sum(BASEAMOUNT) from GLHIST group by 1, 2, 3 order by 1, 2, 3"),
    // Serial numbers by number and warehouse of the movement that moved them.
    QStringLiteral("select s.SERIALNUMBER, i.WAREHOUSEID, i.TXTYPE, h.SNSIGN from SNHISTORY h join SERIALNUMBERS s on s.SNID = h.SNID "
                   "join ITEMHIST i on i.ITEMHISTID = h.ITEMHISTID order by 1, 3, 2, 4"),
    QStringLiteral("select s.SERIALNUMBER, sum(h.QUANTITY * h.SNSIGN) from SNHISTORY h join SERIALNUMBERS s on s.SNID = h.SNID group "
                   "by 1 order by 1"),
};

} // namespace

class ProductionExchangeTest : public BranchToHeadOfficeTest {
protected:
    void SetUp() override
    {
        BranchToHeadOfficeTest::SetUp();
        SeedProduction(*A);
        SeedProduction(*B);
        A->Exec(QStringLiteral("insert into BRANCHCODES (BRANCHCODE, BRANCHNAME, ISNATIVE) values ('SBY', 'Surabaya', 0)"));
    }
    void ExpectEqual() { ExpectEqualOn(ProductionComparisons); }

    // B's masters: conversion cost CC-1, bill B-1 (2 chairs from 3 kg of wood, 5 nails, an hour
    // of CC-1) and work order WO-1 of one job of 4 chairs from it.
    void EnterMasters()
    {
        {
            TdmConvertionCost cost(BranchPrerequisite(*B));
            cost.RegisterEvents = false;
            cost.SetupDataSets();
            cost.OpenDocument(-1);
            cost.NumberText = QStringLiteral("CC-1");
            cost.tblConvCost.FieldByName(QStringLiteral("EXPENSENAME"))->SetAsString(QStringLiteral("Jam mesin"));
            cost.tblConvCost.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QString::fromLatin1(ledgertest::Accounts::OfficeExpense));
            cost.tblConvCost.FieldByName(QStringLiteral("DEFSTANDARDCOST"))->SetAsCurrency(ledgertest::C("1500"));
            cost.SaveData(true);
        }
        {
            TdmBOM bill(BranchPrerequisite(*B));
            bill.RegisterEvents = false;
            bill.SetupDataSets();
            bill.OpenDocument(-1);
            bill.NumberText = QStringLiteral("B-1");
            bill.tblBOM.FieldByName(QStringLiteral("DESCRIPTION"))->SetAsString(QStringLiteral("Kursi makan"));
            bill.tblBOM.FieldByName(QStringLiteral("ITEMNO"))->SetAsString(QStringLiteral("P"));
            bill.tblBOM.FieldByName(QStringLiteral("QTYBUILD"))->SetAsCurrency(ledgertest::C("2"));
            for (const auto& [item, qty] : {std::pair{"M1", "3"}, std::pair{"M2", "5"}}) {
                bill.tblBOMMatDet.Append();
                bill.tblBOMMatDet.FieldByName(QStringLiteral("MATERIALNO"))->SetAsString(QString::fromLatin1(item));
                bill.tblBOMMatDet.FieldByName(QStringLiteral("MATERIALQTY"))->SetAsCurrency(ledgertest::C(qty));
                bill.tblBOMMatDet.Post();
            }
            bill.tblBOMProdExpenseDet.Append();
            bill.tblBOMProdExpenseDet.FieldByName(QStringLiteral("EXPENSENO"))->SetAsString(QStringLiteral("CC-1"));
            bill.tblBOMProdExpenseDet.FieldByName(QStringLiteral("CONVHOUR"))->SetAsCurrency(ledgertest::C("1"));
            bill.tblBOMProdExpenseDet.Post();
            bill.SaveData(true);
        }
        TdmWorkOrder order(BranchPrerequisite(*B));
        order.RegisterEvents = false;
        order.SetupDataSets();
        order.OpenDocument(-1);
        order.NumberText = QStringLiteral("WO-1");
        order.tblWO.FieldByName(QStringLiteral("DESCRIPTION"))->SetAsString(QStringLiteral("Pesanan kursi"));
        order.FillFromBOM(IdOf(*B, QStringLiteral("select BOMID from PRODBOM where BOMNO = 'B-1'")), true);
        order.tblWODet.Edit();
        order.tblWODet.FieldByName(QStringLiteral("QUANTITY"))->SetAsCurrency(ledgertest::C("4"));
        order.tblWODet.Post();
        // A motor per chair set, not planned by the bill.
        order.tblWODetMat.Append();
        order.tblWODetMat.FieldByName(QStringLiteral("ITEMNO"))->SetAsString(QStringLiteral("M4"));
        order.tblWODetMat.FieldByName(QStringLiteral("QUANTITY"))->SetAsCurrency(ledgertest::C("2"));
        order.tblWODetMat.Post();
        order.SaveData(true);
    }
    // Release RL-1 of the job's wood and nails and of motors MT-1 and MT-2; result RS-1 of the
    // 4 chairs at the whole of the job's cost (numbered K-1 .. K-4 when asked).
    void EnterProduction(bool numberedChairs = false)
    {
        const int wo = IdOf(*B, QStringLiteral("select ID from WO where WONO = 'WO-1'"));
        {
            TdmMaterialRelease release(BranchPrerequisite(*B));
            release.RegisterEvents = false;
            release.SetupDataSets();
            release.OpenDocument(-1);
            release.NumberText = QStringLiteral("RL-1");
            release.tblMatRls.FieldByName(QStringLiteral("WOID"))->SetAsInteger(wo);
            release.tblMatRls.FieldByName(QStringLiteral("RELEASEDATE"))->SetAsDateTime(EncodeDate(2026, 2, 3));
            for (const char* item : {"M1", "M2"}) {
                release.tblMatRlsDet.Append();
                release.tblMatRlsDet.FieldByName(QStringLiteral("ITEMNO"))->SetAsString(QString::fromLatin1(item));
                release.tblMatRlsDet.Post();
            }
            release.tblMatRlsDet.Append();
            release.tblMatRlsDet.FieldByName(QStringLiteral("ITEMNO"))->SetAsString(QStringLiteral("M4"));
            release.tblMatRlsDet.FieldByName(QStringLiteral("QUANTITY"))->SetAsCurrency(ledgertest::C("2"));
            TdmInsertSN sn(nullptr, B->Db.get(), 1);
            sn.AttachDetail(release.LineSerialNumberData());
            for (const char* number : {"MT-1", "MT-2"})
                sn.AddSerialNumber(QString(), QString::fromLatin1(number), Currency(1), TDateTime(), false, false, false);
            release.tblMatRlsDet.Post();
            release.SaveData(true);
        }
        TdmProdMatResult result(BranchPrerequisite(*B));
        result.RegisterEvents = false;
        result.SetupDataSets();
        result.OpenDocument(-1);
        result.NumberText = QStringLiteral("RS-1");
        result.tblProdResult.FieldByName(QStringLiteral("WOID"))->SetAsInteger(wo);
        result.tblProdResult.FieldByName(QStringLiteral("WODETID"))
            ->SetAsInteger(IdOf(*B, QStringLiteral("select ID from WODET where WOID = %1").arg(wo)));
        result.tblProdResult.FieldByName(QStringLiteral("RESULTDATE"))->SetAsDateTime(EncodeDate(2026, 2, 5));
        if (numberedChairs) {
            result.tblProdResultDet.First();
            ASSERT_EQ(result.tblProdResultDet.FieldByName(QStringLiteral("ITEMNO"))->AsString(), QStringLiteral("P"));
            result.tblProdResultDet.Edit();
            TdmInsertSN sn(nullptr, B->Db.get(), 1);
            sn.AttachDetail(result.LineSerialNumberData());
            for (const char* number : {"K-1", "K-2", "K-3", "K-4"})
                sn.AddSerialNumber(QString(), QString::fromLatin1(number), Currency(1), TDateTime(), true, false, false);
            result.tblProdResultDet.Post();
        }
        result.SaveData(true);
    }
    // Job-costing sheet JC-1 of B: 4 kg of wood and 25,000 of freight.
    void EnterSheet()
    {
        TdmJobCost sheet(nullptr, 1, -1, nullptr, B->Db.get());
        sheet.IsRegisterEvent = false;
        sheet.ConnectDatabase();
        sheet.OpenJobCost(-1);
        sheet.EnteredNumber = QStringLiteral("JC-1");
        sheet.SetSheetDate(EncodeDate(2026, 2, 8));
        sheet.SetWIPAccount(QStringLiteral("1320"));
        sheet.SetDescription(QStringLiteral("Perbaikan gudang"));
        sheet.SetWarehouseID(ledgertest::MainWarehouse);
        int i = sheet.AppendItemLine();
        sheet.SetLineItemNo(i, QStringLiteral("M1"));
        sheet.SetLineWarehouseID(i, ledgertest::MainWarehouse);
        sheet.SetLineQuantity(i, ledgertest::C("4"));
        sheet.PostItemLine(i);
        i = sheet.AppendExpenseLine();
        sheet.SetExpenseAccount(i, QString::fromLatin1(ledgertest::Accounts::FreightExpense));
        sheet.SetExpenseAmount(i, ledgertest::C("25000"));
        sheet.PostExpenseLine(i);
        sheet.SaveAndCommit();
    }
    // B's sheet JC-1 rolled over (1 to the account, 2 to items, its voucher or adjustment kept in
    // the table) and sent to A; then B deletes what the roll-over made and sends that.
    // Chairs (item P) keep serial numbers in both files.
    void NumberChairs()
    {
        for (TCompanyRun* run : {A.get(), B.get()})
            run->Exec(QStringLiteral("update ITEM set MANAGESN = 1, SERIALNUMBERTYPE = 1 where ITEMNO = 'P'"));
    }
    // B's sheet JC-1 rolled over on 9 February (1 to the account, 2 to items); with numbered
    // chairs the two chairs come in with serial numbers K-1 and K-2.
    void EnterRollOver(int type, bool numberedChairs)
    {
        TdmJCRollOver ro(nullptr, Currency(), 1, IdOf(*B, QStringLiteral("select MFID from MFSHT")), nullptr, B->Db.get());
        if (type == 2) {
            ro.SetRollOverType(2);
            ro.AddRollOverItem(QStringLiteral("M2"), QString(), ledgertest::MainWarehouse, Currency(60), Currency(), ledgertest::C("6"));
            ro.AddRollOverItem(QStringLiteral("P"), QString(), ledgertest::MainWarehouse, Currency(40), Currency(), ledgertest::C("2"));
        }
        if (numberedChairs) {
            TdmInsertSN sn(nullptr, B->Db.get(), 1);
            sn.AttachDetail(ro.ItemSerialNumberData(1));
            for (const char* number : {"K-1", "K-2"})
                sn.AddSerialNumber(QString(), QString::fromLatin1(number), Currency(1), TDateTime(), true, false, false);
        }
        ro.ExecuteRollOver(type, ro.Job().MFNo, type == 2 ? ledgertest::MainWarehouse : -1, QString(), QString(),
                           type == 1 ? QString::fromLatin1(ledgertest::Accounts::COGS) : QString(), QString(), EncodeDate(2026, 2, 9));
    }
    // A release in B of glue Z, an item A does not hold: it fails in A.
    void EnterReleaseOfAnItemHeadOfficeLacks()
    {
        B->Exec(QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGROUP, UNIT1, INVENTORYGLACCNT) values ('Z', "
                               "'Lem cabang', 0, 1, 'BTL', '1301')"));
        B->Exec(QStringLiteral("insert into ITEMBALTEMP (ITEMHISTID, ITEMNO, NEWQTY, OLDQTY, INVERT, GLYEAR, GLPERIOD, TRANSTYPE, TRANSDATE, "
                               "COST, COSTAVR, NEWWAREHOUSE, OLDWAREHOUSE, QTYCONTROL) values (9009, 'Z', 5, 0, 0, 2026, 1, 'P', "
                               "'2026-01-10', 75, 75, 1, 1, 0)"));
        TdmMaterialRelease release(BranchPrerequisite(*B));
        release.RegisterEvents = false;
        release.SetupDataSets();
        release.OpenDocument(-1);
        release.NumberText = QStringLiteral("RL-Z");
        release.tblMatRls.FieldByName(QStringLiteral("WOID"))->SetAsInteger(IdOf(*B, QStringLiteral("select ID from WO where WONO = 'WO-1'")));
        release.tblMatRlsDet.Append();
        release.tblMatRlsDet.FieldByName(QStringLiteral("ITEMNO"))->SetAsString(QStringLiteral("Z"));
        release.tblMatRlsDet.FieldByName(QStringLiteral("QUANTITY"))->SetAsCurrency(ledgertest::C("1"));
        release.tblMatRlsDet.Post();
        release.SaveData(true);
    }
    // B's export as written (stem-continue.xml, with CONTINUE) and turned to ROLLBACK (stem.xml).
    QString ExportUnderRollback(const QString& stem)
    {
        const QString name = stem + QStringLiteral(".xml");
        QFile in(Export(stem + QStringLiteral("-continue.xml")));
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        const QByteArray doc = in.readAll();
        in.close();
        EXPECT_TRUE(doc.contains("OnError=\"CONTINUE\""));
        WriteFile(File(name), QByteArray(doc).replace("OnError=\"CONTINUE\"", "OnError=\"ROLLBACK\""));
        return File(name);
    }
    // With numbered chairs the two chairs come in with serial numbers K-1 and K-2.
    void ExpectRollOverTravels(int type, const char* table, bool numberedChairs = false)
    {
        if (numberedChairs)
            NumberChairs();
        EnterSheet();
        EnterRollOver(type, numberedChairs);
        // B registered the roll-over under its kind only.
        EXPECT_EQ(B->Rows(QStringLiteral("select h.KINDCODE from TRANSHISTORY h join %1 d on d.TRANSACTIONID = h.TRANSACTIONID")
                              .arg(QString::fromLatin1(table))),
                  QStringList{QStringLiteral("116")});
        EXPECT_EQ(Import(Export(QStringLiteral("rolled.xml"))), QStringList());
        EXPECT_EQ(Summary, QStringLiteral("2 success, 0 fail"));
        const QStringList comparisons{
            QStringLiteral("select m.MFNO, m.FINISHED, r.ROTYPE from MFSHT m left join MFSHTRO r on r.MFID = m.MFID"),
            QStringLiteral("select SOURCE, TRANSTYPE, GLACCOUNT, sum(BASEAMOUNT) from GLHIST group by 1, 2, 3 order by 1, 2, 3"),
            QStringLiteral("select ITEMNO, WAREHOUSEID, TXTYPE, sum(QUANTITY), sum(QUANTITY * COST) from ITEMHIST group by 1, 2, 3 order by "
                           "1, 2, 3"),
            QStringLiteral("select d.ITEMNO, d.QTYDIFFERENCE, d.ALLOCATED, d.VALUEDIFFERENCE from ITADJDET d join ITEMADJ a on a.ITEMADJID = "
                           "d.ITEMADJID where a.PRODUCTION = 1 order by d.SEQ"),
            QStringLiteral("select j.TRANSTYPE, j.TRANSDATE, d.GLACCOUNT, d.GLAMOUNT from JV j join JVDET d on d.JVID = j.JVID order by d.SEQ"),
            // The numbers under the adjustment line's own history row, and the item's stock of them.
            QStringLiteral("select s.SERIALNUMBER, s.ITEMNO, i.WAREHOUSEID, i.TXTYPE, h.QUANTITY, h.SNSIGN from SNHISTORY h join SERIALNUMBERS "
                           "s on s.SNID = h.SNID join ITEMHIST i on i.ITEMHISTID = h.ITEMHISTID join ITADJDET d on d.ITEMHISTID = "
                           "h.ITEMHISTID order by 1, 4"),
            QStringLiteral("select s.SERIALNUMBER, sum(h.QUANTITY * h.SNSIGN) from SNHISTORY h join SERIALNUMBERS s on s.SNID = h.SNID group "
                           "by 1 order by 1"),
        };
        ExpectEqualOn(comparisons);
        ExpectBooksOfA();
        EXPECT_EQ(A->Rows(comparisons.first()), (QStringList{QStringLiteral("JC-1|1|%1").arg(type)}));
        if (numberedChairs)
            EXPECT_EQ(A->Rows(comparisons[5]), (QStringList{QStringLiteral("K-1|P|%1|AV|1|1").arg(ledgertest::MainWarehouse),
                                                            QStringLiteral("K-2|P|%1|AV|1|1").arg(ledgertest::MainWarehouse)}));
        // The same file again: the roll-over is there already and A stays as it is.
        const QStringList again = Import(File(QStringLiteral("rolled.xml")));
        EXPECT_EQ(again.size(), 2) << again.join(u'\n').toStdString();
        ExpectEqualOn(comparisons);

        // B takes the roll-over back by deleting what it made; A follows.
        if (type == 1) {
            const int jvid = IdOf(*B, QStringLiteral("select JVID from JV"));
            TdmJVs list(nullptr, nullptr, 1, 1, B->Db.get());
            list.IsRegisterEvent = false;
            list.SetCondition(QStringLiteral("JVID = %1").arg(jvid));
            list.AttachDatabase();
            ASSERT_TRUE(list.DeleteVoucher(jvid));
        } else {
            TdmAdjustItems list(nullptr, 1, nullptr, B->Db.get());
            list.ConnectDatabase();
            list.DeleteAdjustment(IdOf(*B, QStringLiteral("select ITEMADJID from ITEMADJ")));
        }
        EXPECT_EQ(B->Rows(QStringLiteral("select KINDCODE from TRANSHISTORY where STATUS = 2")), QStringList{QStringLiteral("116")});
        EXPECT_EQ(Import(Export(QStringLiteral("unrolled.xml"))), QStringList());
        EXPECT_EQ(A->Rows(QStringLiteral("select count(*) from %1").arg(QString::fromLatin1(table))), QStringList{QStringLiteral("0")});
        EXPECT_EQ(A->Rows(QStringLiteral("select count(*) from MFSHTRO")), QStringList{QStringLiteral("0")});
        EXPECT_EQ(A->Rows(QStringLiteral("select count(*) from SNHISTORY h join SERIALNUMBERS s on s.SNID = h.SNID where s.ITEMNO = 'P'")),
                  QStringList{QStringLiteral("0")});
        ExpectEqualOn(comparisons);
        ExpectBooksOfA();
    }
    // Transfer TR-1 of 10 kg of wood and motor MT-3 from the main warehouse to the branch's.
    void EnterTransfer()
    {
        TdmStockTrans t(nullptr, 1, 0, nullptr, B->Db.get());
        t.IsRegisterEvent = false;
        t.ConnectDatabase();
        t.OpenTransfer(-1);
        t.SetTransferNo(QStringLiteral("TR-1"));
        t.SetTransferDate(EncodeDate(2026, 2, 6));
        t.SetDescription(QStringLiteral("Ke gudang cabang"));
        t.SetFromWHID(ledgertest::MainWarehouse);
        t.SetToWHID(ledgertest::SecondWarehouse);
        int i = t.AppendLine();
        t.SetLineItemNo(i, QStringLiteral("M1"));
        t.SetLineQuantity(i, ledgertest::C("10"));
        t.PostLine(i);
        i = t.AppendLine();
        t.SetLineItemNo(i, QStringLiteral("M4"));
        t.SetLineQuantity(i, ledgertest::C("1"));
        t.AddLineSerialNumber(i, QStringLiteral("MT-3"));
        t.PostLine(i);
        t.SaveAndCommit();
    }

};

TEST_F(ProductionExchangeTest, MastersWorkOrdersReleasesResultsAndTransfersTravelEqualByNumber)
{
    EnterMasters();
    EnterProduction();
    EnterTransfer();
    ASSERT_EQ(B->Rows(QStringLiteral("select count(*) from PRODRESULTDET")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(Import(Export(QStringLiteral("production.xml"))), QStringList());
    EXPECT_EQ(Summary, QStringLiteral("6 success, 0 fail"));
    ExpectEqual();
    ExpectBooksOfA();
    // The motors left where B's documents took them from.
    EXPECT_EQ(A->Rows(ProductionComparisons.last()),
              (QStringList{QStringLiteral("MT-1|0"), QStringLiteral("MT-2|0"), QStringLiteral("MT-3|1")}));
    // Each imported record names the sender's transaction it came from.
    for (const char* table : {"PRODEXPENSE", "PRODBOM", "WO", "MATRLS", "PRODRESULT", "WTRAN"})
        EXPECT_EQ(A->Rows(QStringLiteral("select count(*) from %1 where IMPORTEDTRANSACTIONID is null").arg(QString::fromLatin1(table))),
                  QStringList{QStringLiteral("0")})
            << table;

    // B deletes the transfer, the result and the release: A follows, its stock and journals back
    // to what the work order alone leaves.
    {
        TdmStockTranses transfers(nullptr, 1, nullptr, B->Db.get());
        transfers.FilterByDate = false;
        transfers.ConnectDatabase();
        transfers.DeleteTransfer(IdOf(*B, QStringLiteral("select TRANSFERID from WTRAN")));
        TdmProdMatResults results(BranchPrerequisite(*B));
        results.RegisterEvents = false;
        // The list shows the document whatever its date.
        results.FilterByDate = false;
        results.Connect();
        ASSERT_TRUE(results.DeleteAndCommit(IdOf(*B, QStringLiteral("select ID from PRODRESULT"))));
        TdmMaterialReleases releases(BranchPrerequisite(*B));
        releases.RegisterEvents = false;
        // The list shows the document whatever its date.
        releases.FilterByDate = false;
        releases.Connect();
        ASSERT_TRUE(releases.DeleteAndCommit(IdOf(*B, QStringLiteral("select ID from MATRLS"))));
    }
    EXPECT_EQ(Import(Export(QStringLiteral("deleted.xml"))), QStringList());
    ExpectEqual();
    ExpectBooksOfA();
    for (const char* table : {"MATRLS", "PRODRESULT", "WTRAN"})
        EXPECT_EQ(A->Rows(QStringLiteral("select count(*) from %1").arg(QString::fromLatin1(table))), QStringList{QStringLiteral("0")})
            << table;
    EXPECT_EQ(A->Rows(QStringLiteral("select count(*) from GLHIST")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(A->Rows(ProductionComparisons.last()),
              (QStringList{QStringLiteral("MT-1|1"), QStringLiteral("MT-2|1"), QStringLiteral("MT-3|1")}));
}

// Chairs numbered by B's result travel with it: A knows the numbers after the import, each
// with one incoming row under the result's item history in the warehouse B made them in, and
// B's deletion of the result takes them out of A's history again.
TEST_F(ProductionExchangeTest, SerialNumbersOfAResultsProductsTravelAndGoWithItsDeletion)
{
    for (TCompanyRun* run : {A.get(), B.get()})
        run->Exec(QStringLiteral("update ITEM set MANAGESN = 1, SERIALNUMBERTYPE = 1 where ITEMNO = 'P'"));
    EnterMasters();
    EnterProduction(true);
    const QString numbers = QStringLiteral("select s.SERIALNUMBER, s.ITEMNO, i.WAREHOUSEID, i.TXTYPE, h.QUANTITY, h.SNSIGN from SNHISTORY h "
                                           "join SERIALNUMBERS s on s.SNID = h.SNID join ITEMHIST i on i.ITEMHISTID = h.ITEMHISTID "
                                           "where s.ITEMNO = 'P' order by 1, 4");
    ASSERT_EQ(B->Rows(numbers).size(), 4);
    EXPECT_EQ(Import(Export(QStringLiteral("numbered.xml"))), QStringList());
    EXPECT_EQ(A->Rows(numbers), B->Rows(numbers));
    ExpectEqual();
    ExpectBooksOfA();
    // Every number hangs under the result line's own history row in A.
    EXPECT_EQ(A->Rows(QStringLiteral("select count(*) from SNHISTORY h join PRODRESULTDET d on d.ITEMHISTID = h.ITEMHISTID where "
                                     "d.ITEMNO = 'P'")),
              QStringList{QStringLiteral("4")});
    {
        TdmProdMatResults results(BranchPrerequisite(*B));
        results.RegisterEvents = false;
        // The list shows the document whatever its date.
        results.FilterByDate = false;
        results.Connect();
        ASSERT_TRUE(results.DeleteAndCommit(IdOf(*B, QStringLiteral("select ID from PRODRESULT"))));
    }
    EXPECT_EQ(Import(Export(QStringLiteral("numbered-deleted.xml"))), QStringList());
    EXPECT_EQ(A->Rows(numbers), QStringList());
    EXPECT_EQ(A->Rows(QStringLiteral("select count(*) from PRODRESULT")), QStringList{QStringLiteral("0")});
    ExpectBooksOfA();
}

// A deletion of a record A never received is refused ("Data not found") and changes nothing of A.
TEST_F(ProductionExchangeTest, ADeletionOfARecordNeverReceivedIsRefusedAndChangesNothing)
{
    EnterMasters();
    EnterProduction();
    // B's records are sent once, and B deletes its release; A gets only the deletion.
    const QString sent = Export(QStringLiteral("sent.xml"));
    Q_UNUSED(sent);
    {
        TdmMaterialReleases releases(BranchPrerequisite(*B));
        releases.RegisterEvents = false;
        // The list shows the document whatever its date.
        releases.FilterByDate = false;
        releases.Connect();
        ASSERT_TRUE(releases.DeleteAndCommit(IdOf(*B, QStringLiteral("select ID from MATRLS"))));
    }
    const QStringList before = A->Rows(QStringLiteral("select count(*) from ITEMHIST"));
    const QStringList failed = Import(Export(QStringLiteral("deletion.xml")));
    ASSERT_EQ(failed.size(), 1) << failed.join(u'\n').toStdString();
    EXPECT_TRUE(failed.first().endsWith(QStringLiteral("Data not found"))) << failed.first().toStdString();
    EXPECT_EQ(A->Rows(QStringLiteral("select count(*) from ITEMHIST")), before);
    EXPECT_EQ(A->Rows(QStringLiteral("select count(*) from MATRLS")), QStringList{QStringLiteral("0")});
}

// A release whose item A does not hold fails in A; under ROLLBACK the masters before it in the
// same document are undone with it, under CONTINUE they stay and the release alone is refused.
TEST_F(ProductionExchangeTest, AReleaseThatFailsInHeadOfficeUnderRollbackLeavesNothing)
{
    EnterMasters();
    EnterReleaseOfAnItemHeadOfficeLacks();
    ExportUnderRollback(QStringLiteral("undone"));
    const QString file = File(QStringLiteral("undone-continue.xml"));
    const QStringList failed = Import(File(QStringLiteral("undone.xml")));
    EXPECT_EQ(failed.size(), 4) << failed.join(u'\n').toStdString();
    for (const char* table : {"PRODEXPENSE", "PRODBOM", "WO", "WODET", "MATRLS", "MATRLSDET"})
        EXPECT_EQ(A->Rows(QStringLiteral("select count(*) from %1").arg(QString::fromLatin1(table))), QStringList{QStringLiteral("0")})
            << table;
    EXPECT_EQ(A->Rows(QStringLiteral("select count(*) from ITEMHIST where TXTYPE = 'MR'")), QStringList{QStringLiteral("0")});
    // Under CONTINUE the masters stay and the release alone is refused; its rows are not there.
    const QStringList refused = Import(file);
    ASSERT_EQ(refused.size(), 1) << refused.join(u'\n').toStdString();
    EXPECT_EQ(A->Rows(QStringLiteral("select WONO from WO")), QStringList{QStringLiteral("WO-1")});
    EXPECT_EQ(A->Rows(QStringLiteral("select count(*) from MATRLS")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(A->Rows(QStringLiteral("select count(*) from GLHIST")), QStringList{QStringLiteral("0")});
}

// The documents whose lines reach into what A already holds or makes (a result's work order
// and job found by number, the chairs' serial numbers, a roll-over's voucher or adjustment with
// its numbers), sent with a release that fails in A under ROLLBACK: A is as it was, nothing of
// any of them stays.
struct TRollbackCase {
    const char* Name;
    bool NumberedChairs;
    // 0 a release and a result, 1 a roll-over to the account, 2 a roll-over to items
    int Documents;
};

class ProductionRollbackTest : public ProductionExchangeTest, public testing::WithParamInterface<TRollbackCase> {};

TEST_P(ProductionRollbackTest, ADocumentFailingInHeadOfficeLeavesItAsItWas)
{
    const TRollbackCase& c = GetParam();
    if (c.NumberedChairs)
        NumberChairs();
    EnterMasters();
    if (c.Documents == 0)
        EnterProduction(c.NumberedChairs);
    else {
        EnterSheet();
        EnterRollOver(c.Documents, c.NumberedChairs);
    }
    EnterReleaseOfAnItemHeadOfficeLacks();
    const QStringList state{
        QStringLiteral("select count(*) from PRODEXPENSE"), QStringLiteral("select count(*) from PRODBOM"),
        QStringLiteral("select count(*) from WO"),          QStringLiteral("select count(*) from WODET"),
        QStringLiteral("select count(*) from MATRLS"),      QStringLiteral("select count(*) from PRODRESULT"),
        QStringLiteral("select count(*) from MFSHT"),       QStringLiteral("select count(*) from MFSHTRO"),
        QStringLiteral("select count(*) from ITEMADJ"),     QStringLiteral("select count(*) from JV"),
        QStringLiteral("select count(*) from SERIALNUMBERS"), QStringLiteral("select count(*) from SNHISTORY"),
        QStringLiteral("select ITEMNO, WAREHOUSEID, sum(QUANTITY), sum(QUANTITY * COST) from ITEMHIST group by 1, 2 order by 1, 2"),
        QStringLiteral("select GLACCOUNT, sum(BASEAMOUNT) from GLHIST group by 1 order by 1"),
        QStringLiteral("select count(*) from TRANSHISTORY"),
    };
    std::vector<QStringList> before;
    for (const QString& sql : state)
        before.push_back(A->Rows(sql));
    const QStringList failed = Import(ExportUnderRollback(QString::fromLatin1(c.Name)));
    EXPECT_FALSE(failed.isEmpty());
    for (size_t i = 0; i < state.size(); ++i)
        EXPECT_EQ(A->Rows(state[int(i)]), before[i]) << state[int(i)].toStdString();
    // Under CONTINUE the same documents but the release go in: the undone ones were sound.
    const QStringList refused = Import(File(QString::fromLatin1(c.Name) + QStringLiteral("-continue.xml")));
    ASSERT_EQ(refused.size(), 1) << refused.join(u'\n').toStdString();
    if (c.NumberedChairs)
        EXPECT_NE(A->Rows(QStringLiteral("select count(*) from SNHISTORY h join SERIALNUMBERS s on s.SNID = h.SNID where s.ITEMNO = 'P'")),
                  QStringList{QStringLiteral("0")});
    EXPECT_EQ(A->Rows(QStringLiteral("select count(*) from %1").arg(c.Documents == 0 ? QStringLiteral("PRODRESULT") : QStringLiteral("MFSHTRO"))),
              QStringList{QStringLiteral("1")});
}

INSTANTIATE_TEST_SUITE_P(NewerPaths, ProductionRollbackTest,
                         testing::Values(TRollbackCase{"ResultWithNumbers", true, 0}, TRollbackCase{"RollOverToAccount", false, 1},
                                         TRollbackCase{"RollOverToItemsWithNumbers", true, 2}),
                         [](const testing::TestParamInfo<TRollbackCase>& info) { return std::string(info.param.Name); });

// An inventory adjustment and a job-costing sheet entered in B travel to A: by plain SQL their
// headers, lines, item history and journals are equal by number, A's journals balance and its
// stock is what its history adds up to; a roll-over of the sheet applied in A finishes A's sheet
// and rolls its job cost to the account; a second roll-over is refused with the sheet's state;
// B's deletion of the adjustment removes it from A with its item history and journal.
TEST_F(ProductionExchangeTest, AdjustmentsSheetsAndRollOversTravelEqualByNumber)
{
    {
        TdmAdjustItem adj(nullptr, 1, nullptr, B->Db.get());
        adj.IsRegisterEvent = false;
        adj.ConnectDatabase();
        adj.OpenAdjustment(-1);
        adj.EnteredAdjNo = QStringLiteral("ADJ-1");
        adj.SetAdjDate(EncodeDate(2026, 2, 7));
        adj.SetAdjAccount(QString::fromLatin1(ledgertest::Accounts::OfficeExpense));
        adj.SetDescription(QStringLiteral("Selisih stok"));
        adj.SetWarehouseID(ledgertest::MainWarehouse);
        const int i = adj.AppendLine();
        adj.SetLineItemNo(i, QStringLiteral("M2"));
        adj.SetLineWarehouseID(i, ledgertest::MainWarehouse);
        adj.SetLineQtyDifference(i, ledgertest::C("5"));
        adj.PostLine(i);
        adj.SaveAndCommit();
    }
    EnterSheet();
    EXPECT_EQ(Import(Export(QStringLiteral("costing.xml"))), QStringList());
    EXPECT_EQ(Summary, QStringLiteral("2 success, 0 fail"));
    const QStringList comparisons{
        QStringLiteral("select ADJNO, ADJDATE, ADJACCOUNT, ADJCHECK, DESCRIPTION, TOTALVALUE from ITEMADJ"),
        QStringLiteral("select a.ADJNO, d.SEQ, d.ITEMNO, d.CURRENTQTY, d.NEWQTY, d.QTYDIFFERENCE from ITADJDET d join ITEMADJ a on "
                       "a.ITEMADJID = d.ITEMADJID order by 1, 2"),
        QStringLiteral("select MFNO, SHEETDATE, WIPACCOUNT, DESCRIPTION, ACCOUNTAMOUNT, FINISHED from MFSHT"),
        QStringLiteral("select s.MFNO, d.SEQ, d.ITEMNO, d.QUANTITY, d.WAREHOUSEID from MFSHTDET d join MFSHT s on s.MFID = d.MFID order by "
                       "1, 2"),
        QStringLiteral("select s.MFNO, g.SEQ, g.GLACCOUNT, g.GLAMOUNT from MFSHTGL g join MFSHT s on s.MFID = g.MFID order by 1, 2"),
        ProductionComparisons[14],
        ProductionComparisons[15],
    };
    for (const QString& sql : comparisons)
        EXPECT_EQ(A->Rows(sql), B->Rows(sql)) << sql.toStdString();
    ExpectBooksOfA();
    EXPECT_EQ(A->Rows(QStringLiteral("select NEWQTY from ITADJDET")), QStringList{QStringLiteral("505")});

    // The roll-over of A's sheet to cost of goods sold, as a document names it.
    const auto rollOver = [&] {
        auto requestObject = NvNew<TNvObjJobCostingRO>(), resultObject = NvNew<TNvObjJobCostingRO>();
        TNvObjJobCostingRO& request = *requestObject;
        TNvObjJobCostingRO& result = *resultObject;
        request.PrepareXMLKeys();
        result.PrepareXMLKeys();
        request.SetBusy(true);
        SetExchangedValue(request.MFNo, Variant(QStringLiteral("JC-1")));
        SetExchangedValue(request.ROType, Variant(1));
        request.RODate.SetDate(EncodeDate(2026, 2, 9));
        SetExchangedValue(request.RODate, request.RODate.GetValue());
        // The account named by its number, as a document carries it.
        SetExchangedValue(request.ROAccount, Variant(QString::fromLatin1(ledgertest::Accounts::COGS)));
        if (auto* account = dynamic_cast<TNvCustomObjectTable*>(request.ROAccount.GetLookupObject()))
            if (TNvObjectProperty* number = account->PropertyByName(QStringLiteral("AccountNo")))
                SetExchangedValue(*number, Variant(QString::fromLatin1(ledgertest::Accounts::COGS)));
        request.SetState(TNvCustomObjectTable::stInsert);
        TNvXMLExecuteModule execute(A->Context);
        const bool done = execute.Execute(result, request);
        A->Tr->CommitRetaining();
        return done ? QStringLiteral("<no error>") : execute.LastError();
    };
    EXPECT_EQ(rollOver(), QStringLiteral("<no error>"));
    EXPECT_EQ(A->Rows(QStringLiteral("select FINISHED from MFSHT")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(A->Rows(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where GLACCOUNT = '1320'")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(rollOver(), QStringLiteral("Can not edit this 'JC-1' it's already Finished"));
    ExpectBooksOfA();

    {
        TdmAdjustItems list(nullptr, 1, nullptr, B->Db.get());
        list.ConnectDatabase();
        list.DeleteAdjustment(IdOf(*B, QStringLiteral("select ITEMADJID from ITEMADJ")));
    }
    EXPECT_EQ(Import(Export(QStringLiteral("adjustment-deleted.xml"))), QStringList());
    EXPECT_EQ(A->Rows(QStringLiteral("select count(*) from ITEMADJ")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(A->Rows(QStringLiteral("select coalesce(sum(QUANTITY), 0) from ITEMHIST where ITEMNO = 'M2'")), QStringList{QStringLiteral("500")});
    ExpectBooksOfA();
}

// A roll-over made in B travels as one: B registers it (not its voucher or adjustment) under the
// roll-over's own kind, A rolls its copy of the sheet over with it, to the account or to the items
// at the shares B gave them, and A's journal, item history and sheet then equal B's. A second
// import of the same file is refused as already there; B's deletion of the voucher or adjustment
// the roll-over made is sent as the roll-over's and takes A's away with it.
TEST_F(ProductionExchangeTest, ARollOverToAnAccountTravelsAndGoesWithItsVoucher) { ExpectRollOverTravels(1, "JV"); }
TEST_F(ProductionExchangeTest, ARollOverToItemsTravelsAndGoesWithItsAdjustment) { ExpectRollOverTravels(2, "ITEMADJ"); }
TEST_F(ProductionExchangeTest, SerialNumbersOfARollOverToItemsTravelAndGoWithItsAdjustment)
{
    ExpectRollOverTravels(2, "ITEMADJ", true);
}

// The deletion of a roll-over A never received names no voucher or adjustment of A: refused with
// "Data not found", A's sheet, journal and stock as they were.
TEST_F(ProductionExchangeTest, TheDeletionOfARollOverNeverReceivedIsRefusedAndChangesNothing)
{
    EnterSheet();
    EXPECT_EQ(Import(Export(QStringLiteral("sheet.xml"))), QStringList());
    const QString books = QStringLiteral("select (select count(*) from GLHIST), (select count(*) from ITEMHIST), (select FINISHED from MFSHT), "
                                         "(select count(*) from MFSHTRO) from RDB$DATABASE");
    const QStringList before = A->Rows(books);
    auto requestObject = NvNew<TNvObjJobCostingRO>(), resultObject = NvNew<TNvObjJobCostingRO>();
    requestObject->PrepareXMLKeys();
    resultObject->PrepareXMLKeys();
    requestObject->SetBusy(true);
    SetExchangedValue(requestObject->TransactionID, Variant(4711));
    requestObject->SetState(TNvCustomObjectTable::stDelete);
    TNvXMLExecuteModule execute(A->Context);
    EXPECT_FALSE(execute.Execute(*resultObject, *requestObject));
    EXPECT_EQ(execute.LastError(), Format(ExchangeText::STR_NOT_FOUND.Text(), {QStringLiteral("Data")}));
    A->Tr->CommitRetaining();
    EXPECT_EQ(A->Rows(books), before);
}

// A project of two jobs, the first with three items and one cost, is read out with its jobs and
// their lines; a price analysis without sub-analyses has none; neither is taken as a new record.
// Neither carries a transaction of its own: the export names each by its key.
TEST_F(ProductionExchangeTest, AProjectAndAPriceAnalysisAreReadOutWithTheirLinesAndNotTakenAsNew)
{
    for (const char* sql : {
             "insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME) values (7, 'PRJ-1', 'Gudang baru')",
             "insert into PROJECTJOB (ID, PROJECTID, LINENO, JOBNO, DESCRIPTION, QUANTITY) values (1, 7, 1, 'J1', 'Pondasi', 1)",
             "insert into PROJECTJOB (ID, PROJECTID, LINENO, JOBNO, DESCRIPTION, QUANTITY) values (2, 7, 2, 'J2', 'Atap', 1)",
             "insert into PROJECTJOBITEM (ID, SEQ, ITEMNO, QUANTITY) values (1, 1, 'M1', 10)",
             "insert into PROJECTJOBITEM (ID, SEQ, ITEMNO, QUANTITY) values (1, 2, 'M2', 20)",
             "insert into PROJECTJOBITEM (ID, SEQ, ITEMNO, QUANTITY) values (1, 3, 'M4', 1)",
             "insert into PROJECTCOST (ID, PROJECTCOSTNO) values (3, 'TK')",
             "insert into PROJECTJOBCOST (ID, SEQ, COSTID, QUANTITY) values (1, 1, 3, 5)",
             "insert into PROJECTPRICEANALYSIS (ID, ANALYSISNO, DESCRIPTION) values (4, 'AH-1', 'Beton')",
             "insert into PPAMATERIAL (ID, SEQ, ITEMNO, QUANTITY) values (4, 1, 'M1', 3)",
             "insert into PPACOST (ID, SEQ, COSTID, QUANTITY) values (4, 1, 3, 2)",
         })
        B->Exec(QString::fromLatin1(sql));
    const auto read = [&](TNvCustomObjectTable& request, TNvCustomObjectTable& result, int key) {
        request.PrepareXMLKeys();
        result.PrepareXMLKeys();
        ASSERT_FALSE(request.GetKeyFieldName().isEmpty());
        request.SetBusy(true);
        request.TransactionID.SetInteger(key);
        request.SetState(TNvCustomObjectTable::stNone);
        TNvXMLExecuteModule execute(B->Context);
        EXPECT_TRUE(execute.Execute(result, request)) << execute.LastError().toStdString();
    };
    auto projectRequest = NvNew<TNvObjProject>(), projectResult = NvNew<TNvObjProject>();
    TNvObjProject& project = *projectResult;
    read(*projectRequest, project, 7);
    EXPECT_EQ(project.ProjectNo.GetText(), QStringLiteral("PRJ-1"));
    ASSERT_EQ(project.Details.ObjectList.Count(), 2);
    auto* first = static_cast<TNvObjProjectJob*>(project.Details.ObjectList.GetItem(1));
    auto* second = static_cast<TNvObjProjectJob*>(project.Details.ObjectList.GetItem(2));
    EXPECT_EQ(first->JobNo.GetText(), QStringLiteral("J1"));
    EXPECT_EQ(first->Details.ObjectList.Count(), 3);
    EXPECT_EQ(first->DetailsCost.ObjectList.Count(), 1);
    EXPECT_EQ(second->Details.ObjectList.Count(), 0);
    EXPECT_EQ(TNvAssignField::KeyText(static_cast<TNvObjProjectJobItem*>(first->Details.ObjectList.GetItem(3))->ItemNo),
              QStringLiteral("M4"));

    auto analysisRequest = NvNew<TNvObjProjectPriceAnalysis>(), analysisResult = NvNew<TNvObjProjectPriceAnalysis>();
    TNvObjProjectPriceAnalysis& analysis = *analysisResult;
    read(*analysisRequest, analysis, 4);
    EXPECT_EQ(analysis.Details.ObjectList.Count(), 1);
    EXPECT_EQ(analysis.DetailsCost.ObjectList.Count(), 1);
    EXPECT_EQ(analysis.DetailsMulti.ObjectList.Count(), 0);
    // A key no project has (one deleted since it was picked) is not found.
    {
        auto missingRequest = NvNew<TNvObjProject>(), missingResult = NvNew<TNvObjProject>();
        missingRequest->PrepareXMLKeys();
        missingResult->PrepareXMLKeys();
        missingRequest->SetBusy(true);
        missingRequest->TransactionID.SetInteger(4711);
        missingRequest->SetState(TNvCustomObjectTable::stNone);
        TNvXMLExecuteModule execute(B->Context);
        EXPECT_FALSE(execute.Execute(*missingResult, *missingRequest));
        EXPECT_EQ(execute.LastError(), Format(ExchangeText::STR_NOT_FOUND.Text(), {QStringLiteral("Data")}));
    }

    // Offered as new to A, the project is refused by name and A's projects stay as they were.
    auto addRequest = NvNew<TNvObjProject>(), addResult = NvNew<TNvObjProject>();
    TNvObjProject& add = *addRequest;
    TNvObjProject& added = *addResult;
    add.PrepareXMLKeys();
    added.PrepareXMLKeys();
    add.SetBusy(true);
    SetExchangedValue(add.ProjectNo, Variant(QStringLiteral("PRJ-1")));
    add.SetState(TNvCustomObjectTable::stInsert);
    const QStringList projectsOfA = A->Rows(QStringLiteral("select PROJECTID, PROJECTNO from PROJECT order by 1"));
    TNvXMLExecuteModule execute(A->Context);
    EXPECT_FALSE(execute.Execute(added, add));
    EXPECT_EQ(execute.LastError(), Format(ExchangeText::STR_READ_ONLY_KIND.Text(), {ExchangeText::STR_KIND_PROJECT.Text()}));
    A->Tr->CommitRetaining();
    EXPECT_EQ(A->Rows(QStringLiteral("select PROJECTID, PROJECTNO from PROJECT order by 1")), projectsOfA);
}

// A change ("Mod") of any of these kinds is refused by its name: a change would have to be
// told apart from the record it changes here, and the sender sends a deletion and the new
// record instead.
TEST_F(ProductionExchangeTest, AChangeOfAProductionOrStockDocumentIsRefusedByItsKind)
{
    struct TCase {
        std::unique_ptr<TNvCustomObjectTable> Request, Result;
        const TResString& Kind;
    };
    std::vector<TCase> cases;
    const auto add = [&](auto request, auto result, const TResString& kind) {
        cases.push_back({std::move(request), std::move(result), kind});
    };
    add(NvNew<TNvObjWorkOrder>(), NvNew<TNvObjWorkOrder>(), ExchangeText::STR_KIND_WORK_ORDER);
    add(NvNew<TNvObjBOM>(), NvNew<TNvObjBOM>(), ExchangeText::STR_KIND_BILL_OF_MATERIAL);
    add(NvNew<TNvObjProdExpense>(), NvNew<TNvObjProdExpense>(), ExchangeText::STR_KIND_CONVERSION_COST);
    add(NvNew<TNvObjMaterialRelease>(), NvNew<TNvObjMaterialRelease>(), ExchangeText::STR_KIND_MATERIAL_RELEASE);
    add(NvNew<TNvObjProductResult>(), NvNew<TNvObjProductResult>(), ExchangeText::STR_KIND_PRODUCT_RESULT);
    add(NvNew<TNvObjWTran>(), NvNew<TNvObjWTran>(), ExchangeText::STR_KIND_ITEM_TRANSFER);
    add(NvNew<TNvObjMFSht>(), NvNew<TNvObjMFSht>(), ExchangeText::STR_KIND_JOB_COSTING);
    add(NvNew<TNvObjItemAdj>(), NvNew<TNvObjItemAdj>(), ExchangeText::STR_KIND_ITEM_ADJUSTMENT);
    const QString books = QStringLiteral("select (select count(*) from ITEMHIST), (select count(*) from GLHIST), (select count(*) from "
                                         "TRANSHISTORY) from RDB$DATABASE");
    const QStringList before = A->Rows(books);
    for (TCase& c : cases) {
        c.Request->PrepareXMLKeys();
        c.Result->PrepareXMLKeys();
        c.Request->SetBusy(true);
        SetExchangedValue(c.Request->TransactionID, Variant(77));
        c.Request->SetState(TNvCustomObjectTable::stUpdate);
        TNvXMLExecuteModule execute(A->Context);
        EXPECT_FALSE(execute.Execute(*c.Result, *c.Request)) << c.Kind.Text().toStdString();
        EXPECT_EQ(execute.LastError(), Format(ExchangeText::STR_NO_UPDATE.Text(), {c.Kind.Text()}));
    }
    A->Tr->CommitRetaining();
    EXPECT_EQ(A->Rows(books), before);
}

// A deletion sent by branch SBY under a transaction number that A happens to use for an
// adjustment of its own never deletes A's adjustment: only a document of A's own branch (the
// accountant's copy coming back) names a record made in A by its transaction number.
TEST_F(ProductionExchangeTest, ADeletionFromABranchNeverTakesARecordMadeHereUnderTheSameNumber)
{
    {
        TdmAdjustItem adj(nullptr, 1, nullptr, A->Db.get());
        adj.IsRegisterEvent = false;
        adj.ConnectDatabase();
        adj.OpenAdjustment(-1);
        adj.EnteredAdjNo = QStringLiteral("ADJ-A");
        adj.SetAdjDate(EncodeDate(2026, 2, 7));
        adj.SetAdjAccount(QString::fromLatin1(ledgertest::Accounts::OfficeExpense));
        adj.SetWarehouseID(ledgertest::MainWarehouse);
        const int i = adj.AppendLine();
        adj.SetLineItemNo(i, QStringLiteral("M2"));
        adj.SetLineWarehouseID(i, ledgertest::MainWarehouse);
        adj.SetLineQtyDifference(i, ledgertest::C("5"));
        adj.PostLine(i);
        adj.SaveAndCommit();
    }
    const int transactionID = IdOf(*A, QStringLiteral("select TRANSACTIONID from ITEMADJ"));
    ASSERT_GT(transactionID, 0);
    const auto deleteAs = [&](const QString& branch) {
        auto requestObject = NvNew<TNvObjItemAdj>(), resultObject = NvNew<TNvObjItemAdj>();
        requestObject->PrepareXMLKeys();
        resultObject->PrepareXMLKeys();
        requestObject->SetBusy(true);
        SetExchangedValue(requestObject->TransactionID, Variant(transactionID));
        if (auto* code = dynamic_cast<TNvObjBranchCodes*>(requestObject->BranchCodeID.GetLookupObject()))
            code->BranchCode.SetText(branch);
        requestObject->SetState(TNvCustomObjectTable::stDelete);
        TNvXMLExecuteModule execute(A->Context);
        const bool done = execute.Execute(*resultObject, *requestObject);
        A->Tr->CommitRetaining();
        return done ? QStringLiteral("<no error>") : execute.LastError();
    };
    const QString books = QStringLiteral("select (select count(*) from ITEMADJ), (select count(*) from ITEMHIST), (select count(*) from "
                                         "GLHIST) from RDB$DATABASE");
    const QStringList before = A->Rows(books);
    EXPECT_EQ(deleteAs(QStringLiteral("SBY")), Format(ExchangeText::STR_NOT_FOUND.Text(), {QStringLiteral("Data")}));
    EXPECT_EQ(A->Rows(books), before);
    EXPECT_EQ(deleteAs(QStringLiteral("JKT")), QStringLiteral("<no error>"));
    EXPECT_EQ(A->Rows(QStringLiteral("select count(*) from ITEMADJ")), QStringList{QStringLiteral("0")});
}

// Two branches number their transactions each on their own: a deletion that branch SMG sends
// under the number of a transfer A received from SBY leaves SBY's transfer in A; SBY's own
// deletion removes it.
TEST_F(ProductionExchangeTest, ADeletionFromOneBranchNeverTakesWhatAnotherBranchSentUnderTheSameNumber)
{
    A->Exec(QStringLiteral("insert into BRANCHCODES (BRANCHCODE, BRANCHNAME, ISNATIVE) values ('SMG', 'Semarang', 0)"));
    {
        TdmStockTrans t(nullptr, 1, 0, nullptr, A->Db.get());
        t.IsRegisterEvent = false;
        t.ConnectDatabase();
        t.OpenTransfer(-1);
        t.SetTransferNo(QStringLiteral("TR-SBY"));
        t.SetTransferDate(EncodeDate(2026, 2, 6));
        t.SetFromWHID(ledgertest::MainWarehouse);
        t.SetToWHID(ledgertest::SecondWarehouse);
        const int i = t.AppendLine();
        t.SetLineItemNo(i, QStringLiteral("M1"));
        t.SetLineQuantity(i, ledgertest::C("10"));
        t.PostLine(i);
        t.SaveAndCommit();
    }
    // As the import leaves a transfer of SBY's transaction 4711.
    A->Exec(QStringLiteral("update WTRAN set IMPORTEDTRANSACTIONID = 4711, BRANCHCODEID = (select BRANCHCODEID from BRANCHCODES where "
                           "BRANCHCODE = 'SBY')"));
    const auto deleteAs = [&](const QString& branch) {
        auto requestObject = NvNew<TNvObjWTran>(), resultObject = NvNew<TNvObjWTran>();
        requestObject->PrepareXMLKeys();
        resultObject->PrepareXMLKeys();
        requestObject->SetBusy(true);
        SetExchangedValue(requestObject->TransactionID, Variant(4711));
        if (auto* code = dynamic_cast<TNvObjBranchCodes*>(requestObject->BranchCodeID.GetLookupObject()))
            code->BranchCode.SetText(branch);
        requestObject->SetState(TNvCustomObjectTable::stDelete);
        TNvXMLExecuteModule execute(A->Context);
        const bool done = execute.Execute(*resultObject, *requestObject);
        A->Tr->CommitRetaining();
        return done ? QStringLiteral("<no error>") : execute.LastError();
    };
    EXPECT_EQ(deleteAs(QStringLiteral("SMG")), Format(ExchangeText::STR_NOT_FOUND.Text(), {QStringLiteral("Data")}));
    EXPECT_EQ(A->Rows(QStringLiteral("select TRANSFERNO from WTRAN")), QStringList{QStringLiteral("TR-SBY")});
    EXPECT_EQ(deleteAs(QStringLiteral("SBY")), QStringLiteral("<no error>"));
    EXPECT_EQ(A->Rows(QStringLiteral("select count(*) from WTRAN")), QStringList{QStringLiteral("0")});
    ExpectBooksOfA();
}

// Adjustments and job-costing sheets keep no branch of their own, and two branches number their
// transactions each on their own: SBY and SMG each send an adjustment, a sheet and a work order
// under the same transaction numbers. Both land in A; each branch's deletion takes only what
// that branch sent, with its item history and journal.
TEST_F(ProductionExchangeTest, TwoBranchesSendingOneTransactionNumberKeepTheirOwnRecords)
{
    A->Exec(QStringLiteral("insert into BRANCHCODES (BRANCHCODE, BRANCHNAME, ISNATIVE) values ('SMG', 'Semarang', 0)"));
    EnterMasters();
    ASSERT_EQ(Import(Export(QStringLiteral("masters.xml"))), QStringList());
    {
        TdmAdjustItem adj(nullptr, 1, nullptr, B->Db.get());
        adj.IsRegisterEvent = false;
        adj.ConnectDatabase();
        adj.OpenAdjustment(-1);
        adj.EnteredAdjNo = QStringLiteral("ADJ-1");
        adj.SetAdjDate(EncodeDate(2026, 2, 7));
        adj.SetAdjAccount(QString::fromLatin1(ledgertest::Accounts::OfficeExpense));
        adj.SetWarehouseID(ledgertest::MainWarehouse);
        const int i = adj.AppendLine();
        adj.SetLineItemNo(i, QStringLiteral("M2"));
        adj.SetLineWarehouseID(i, ledgertest::MainWarehouse);
        adj.SetLineQtyDifference(i, ledgertest::C("5"));
        adj.PostLine(i);
        adj.SaveAndCommit();
    }
    EnterSheet();
    {
        TdmWorkOrder order(BranchPrerequisite(*B));
        order.RegisterEvents = false;
        order.SetupDataSets();
        order.OpenDocument(-1);
        order.NumberText = QStringLiteral("WO-2");
        order.tblWO.FieldByName(QStringLiteral("DESCRIPTION"))->SetAsString(QStringLiteral("Perbaikan meja"));
        order.tblWODet.Append();
        order.tblWODet.FieldByName(QStringLiteral("JOBDESCRIPTION"))->SetAsString(QStringLiteral("Meja"));
        order.tblWODet.FieldByName(QStringLiteral("ITEMNO"))->SetAsString(QStringLiteral("P"));
        order.tblWODet.FieldByName(QStringLiteral("QUANTITY"))->SetAsCurrency(ledgertest::C("1"));
        order.tblWODet.Post();
        order.tblWODetMat.Append();
        order.tblWODetMat.FieldByName(QStringLiteral("ITEMNO"))->SetAsString(QStringLiteral("M1"));
        order.tblWODetMat.FieldByName(QStringLiteral("QUANTITY"))->SetAsCurrency(ledgertest::C("2"));
        order.tblWODetMat.Post();
        order.SaveData(true);
    }
    // What SBY sends, and the same documents as SMG sends them under the same transaction
    // numbers, with numbers of its own.
    const auto asSemarang = [&](const QString& file, const QString& name) {
        QFile in(file);
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        QByteArray doc = in.readAll();
        EXPECT_TRUE(doc.contains("SBY"));
        doc.replace("SBY", "SMG").replace("ADJ-1", "ADJ-S").replace("JC-1", "JC-S").replace("WO-2", "WO-S");
        WriteFile(File(name), doc);
        return File(name);
    };
    const QString sent = Export(QStringLiteral("sby.xml"));
    EXPECT_EQ(Import(sent), QStringList());
    EXPECT_EQ(Import(asSemarang(sent, QStringLiteral("smg.xml"))), QStringList());
    EXPECT_EQ(Summary, QStringLiteral("3 success, 0 fail"));
    const QString records = QStringLiteral("select 'A', ADJNO from ITEMADJ union all select 'S', MFNO from MFSHT union all select 'W', WONO "
                                           "from WO order by 1, 2");
    EXPECT_EQ(A->Rows(records), (QStringList{QStringLiteral("A|ADJ-1"), QStringLiteral("A|ADJ-S"), QStringLiteral("S|JC-1"),
                                             QStringLiteral("S|JC-S"), QStringLiteral("W|WO-1"), QStringLiteral("W|WO-2"),
                                             QStringLiteral("W|WO-S")}));
    // Each sent twice is there already.
    EXPECT_EQ(Import(sent).size(), 3);
    EXPECT_EQ(A->Rows(records).size(), 7);
    ExpectBooksOfA();

    // B deletes the three; SMG's deletions (the same transaction numbers) go first and take
    // SMG's records only, then SBY's take SBY's.
    {
        TdmAdjustItems list(nullptr, 1, nullptr, B->Db.get());
        list.ConnectDatabase();
        list.DeleteAdjustment(IdOf(*B, QStringLiteral("select ITEMADJID from ITEMADJ")));
    }
    {
        TdmJobCosts list(nullptr, 1, B->Tr.get(), B->Db.get());
        list.IsRegisterEvent = false;
        list.FilterByDate = false;
        list.OnConfirmDelete = [](const QString&) { return true; };
        list.SetFilter(-1, TDateTime(), TDateTime());
        ASSERT_EQ(list.Rows().size(), 1u);
        list.SetCurrentRow(0);
        list.DeleteJobCost(false);
        B->Tr->CommitRetaining();
    }
    {
        TDMPrerequisite p = BranchPrerequisite(*B);
        p.Transaction = B->Tr.get();
        TdmWOList list(p);
        list.RegisterEvents = false;
        list.FilterByDate = false;
        list.Connect();
        ASSERT_TRUE(list.DeleteInTransaction(IdOf(*B, QStringLiteral("select ID from WO where WONO = 'WO-2'"))));
        B->Tr->CommitRetaining();
    }
    const QString deleted = Export(QStringLiteral("sby-deleted.xml"));
    // Each adjustment moved 5 nails in, each sheet 4 kg of wood out.
    const QString stock = QStringLiteral("select sum(QUANTITY) from ITEMHIST where ITEMNO in ('M1', 'M2') group by ITEMNO order by ITEMNO");
    EXPECT_EQ(A->Rows(stock), (QStringList{QStringLiteral("92"), QStringLiteral("510")}));
    EXPECT_EQ(Import(asSemarang(deleted, QStringLiteral("smg-deleted.xml"))), QStringList());
    EXPECT_EQ(A->Rows(records), (QStringList{QStringLiteral("A|ADJ-1"), QStringLiteral("S|JC-1"), QStringLiteral("W|WO-1"),
                                             QStringLiteral("W|WO-2")}));
    EXPECT_EQ(A->Rows(stock), (QStringList{QStringLiteral("96"), QStringLiteral("505")}));
    ExpectBooksOfA();
    EXPECT_EQ(Import(deleted), QStringList());
    EXPECT_EQ(A->Rows(records), QStringList{QStringLiteral("W|WO-1")});
    EXPECT_EQ(A->Rows(stock), (QStringList{QStringLiteral("100"), QStringLiteral("500")}));
    ExpectBooksOfA();
}

// Head office A received adjustments ADJ-1 and ADJ-2 and work order WO-1 from branch SBY (ADJ-2
// under the transaction number A gave ADJ-1) and has adjustments of its own, one of them
// (ADJ-LATE) of July. A makes its accountant's copy with
// June 2026 as the dividing period. In the copy the accountant deletes ADJ-1 and ADJ-LATE and
// releases material for WO-1 on 20 June (RL-6) and on 2 July (RL-7). The export names the July
// release and the deletion of the July adjustment, which stay in the copy; imported into A, the
// rest takes ADJ-1 (named in the copy by A's own transaction number), not ADJ-2, and brings
// RL-6 with its item history.
TEST_F(ProductionExchangeTest, TheAccountantsCopyOfHeadOfficeSendsBackWhatIsByItsDividingPeriod)
{
    EnterMasters();
    const auto enterAdjustment = [](TIBDatabase* db, const char* number, TDateTime date) {
        TdmAdjustItem adj(nullptr, 1, nullptr, db);
        adj.IsRegisterEvent = false;
        adj.ConnectDatabase();
        adj.OpenAdjustment(-1);
        adj.EnteredAdjNo = QString::fromLatin1(number);
        adj.SetAdjDate(date);
        adj.SetAdjAccount(QString::fromLatin1(ledgertest::Accounts::OfficeExpense));
        adj.SetWarehouseID(ledgertest::MainWarehouse);
        const int i = adj.AppendLine();
        adj.SetLineItemNo(i, QStringLiteral("M2"));
        adj.SetLineWarehouseID(i, ledgertest::MainWarehouse);
        adj.SetLineQtyDifference(i, ledgertest::C("5"));
        adj.PostLine(i);
        adj.SaveAndCommit();
    };
    enterAdjustment(B->Db.get(), "ADJ-1", EncodeDate(2026, 2, 7));
    // A's own transaction numbers run apart from SBY's.
    A->Exec(QStringLiteral("set generator TRANSACTIONID_GEN to 500"));
    ASSERT_EQ(Import(Export(QStringLiteral("sby.xml"))), QStringList());
    // SBY's next adjustment happens to get the number A gave ADJ-1.
    const int numberInA = IdOf(*A, QStringLiteral("select TRANSACTIONID from ITEMADJ where ADJNO = 'ADJ-1'"));
    ASSERT_GT(numberInA, 500);
    B->Exec(QStringLiteral("set generator TRANSACTIONID_GEN to %1").arg(numberInA - 1));
    enterAdjustment(B->Db.get(), "ADJ-2", EncodeDate(2026, 2, 8));
    ASSERT_EQ(Import(Export(QStringLiteral("sby-2.xml"))), QStringList());
    ASSERT_EQ(A->Rows(QStringLiteral("select IMPORTEDTRANSACTIONID from ITEMADJ where ADJNO = 'ADJ-2'")), QStringList{QString::number(numberInA)});
    enterAdjustment(A->Db.get(), "ADJ-A", EncodeDate(2026, 2, 10));
    enterAdjustment(A->Db.get(), "ADJ-LATE", EncodeDate(2026, 7, 15));

    const TDBInfo infoBefore = GetDBInfo();
    TDBInfo local;
    local.IsLocal = true;
    local.ServerName = QStringLiteral("LOCALHOST");
    local.ServerUser = QStringLiteral("SYSDBA");
    local.Port = 0;
    local.DatabaseName = A->Path;
    GetDBInfo() = local;
    struct TRestoreInfo {
        TDBInfo Info;
        ~TRestoreInfo() { GetDBInfo() = Info; }
    } restoreInfo{infoBefore};
    QString told;
    {
        TdmCreateAccountantCopy module(nullptr, A->Db.get());
        module.FileName = QStringLiteral("SALINAN.GDB");
        module.DividedMonth = 6;
        module.DividedYear = 2026;
        module.OnShowMessageDBResult = [&](QObject*, const QString& m) { told = m; };
        ASSERT_TRUE(module.CreateCopy()) << told.toStdString();
    }
    const QString copyPath = QFileInfo(A->Path).path() + QStringLiteral("/SALINAN.GDB");
    const QString changes = File(QStringLiteral("perubahan.xml"));
    {
        auto copy = testsupport::OpenCompany(copyPath);
        const int accountant = testsupport::RowsOnFile(copyPath, QStringLiteral("select USERID from USERS where USERNAME = 'AKUNTAN'"))
                                   .value(0)
                                   .toInt();
        ASSERT_GT(accountant, 0);
        // The accountant made no releases as the copy is made: this company lets its accountant
        // release material in the copy.
        {
            TIBTransaction t;
            t.SetDefaultDatabase(copy.get());
            t.StartTransaction();
            TIBSQL q;
            q.SetDatabase(copy.get());
            q.SetTransaction(&t);
            q.SetSQLText(QStringLiteral("update USERS set MRC = 1 where USERID = %1").arg(accountant));
            q.ExecQuery();
            q.Close();
            t.Commit();
        }
        {
            TdmAdjustItems list(nullptr, accountant, nullptr, copy.get());
            list.ConnectDatabase();
            for (const char* number : {"ADJ-1", "ADJ-LATE"})
                list.DeleteAdjustment(testsupport::RowsOnFile(copyPath, QStringLiteral("select ITEMADJID from ITEMADJ where ADJNO = '%1'")
                                                                            .arg(QString::fromLatin1(number)))
                                          .value(0)
                                          .toInt());
        }
        const int wo = testsupport::RowsOnFile(copyPath, QStringLiteral("select ID from WO where WONO = 'WO-1'")).value(0).toInt();
        for (const auto& [number, date] : {std::pair{"RL-6", EncodeDate(2026, 6, 20)}, std::pair{"RL-7", EncodeDate(2026, 7, 2)}}) {
            TDMPrerequisite p;
            p.Database = copy.get();
            p.UserID = accountant;
            p.ID = -1;
            TdmMaterialRelease release(p);
            release.RegisterEvents = false;
            release.SetupDataSets();
            release.OpenDocument(-1);
            release.NumberText = QString::fromLatin1(number);
            release.tblMatRls.FieldByName(QStringLiteral("WOID"))->SetAsInteger(wo);
            release.tblMatRls.FieldByName(QStringLiteral("RELEASEDATE"))->SetAsDateTime(date);
            release.tblMatRlsDet.Append();
            release.tblMatRlsDet.FieldByName(QStringLiteral("ITEMNO"))->SetAsString(QStringLiteral("M1"));
            release.tblMatRlsDet.FieldByName(QStringLiteral("QUANTITY"))->SetAsCurrency(ledgertest::C("1"));
            release.tblMatRlsDet.Post();
            release.SaveData(true);
        }
        QString leftOut;
        try {
            ExportAccountantChanges(copy.get(), accountant, changes);
        } catch (const Exception& e) {
            leftOut = e.Message();
        }
        EXPECT_TRUE(leftOut.contains(QStringLiteral("RL-7 (%1): dated after the dividing period 06/2026").arg(DateToStr(EncodeDate(2026, 7, 2)))))
            << leftOut.toStdString();
        EXPECT_TRUE(leftOut.contains(QStringLiteral("ADJ-LATE (deleted): dated after the dividing period 06/2026"))) << leftOut.toStdString();
        EXPECT_FALSE(leftOut.contains(QStringLiteral("RL-6"))) << leftOut.toStdString();
        EXPECT_FALSE(leftOut.contains(QStringLiteral("ADJ-1"))) << leftOut.toStdString();
    }
    ASSERT_TRUE(QFileInfo::exists(changes));

    const QString stock = QStringLiteral("select ITEMNO, sum(QUANTITY) from ITEMHIST where ITEMNO in ('M1', 'M2') group by 1 order by 1");
    EXPECT_EQ(A->Rows(stock), (QStringList{QStringLiteral("M1|100"), QStringLiteral("M2|520")}));
    // As the main window imports: the dividing period given up first.
    A->Exec(QStringLiteral("update COMPANY set DIVIDEDMONTH = null, DIVIDEDYEAR = null"));
    QString errorFile;
    ASSERT_TRUE(ImportAccountantChanges(A->Db.get(), 1, changes, errorFile)) << errorFile.toStdString();
    EXPECT_EQ(A->Rows(QStringLiteral("select ADJNO from ITEMADJ order by 1")),
              (QStringList{QStringLiteral("ADJ-2"), QStringLiteral("ADJ-A"), QStringLiteral("ADJ-LATE")}));
    EXPECT_EQ(A->Rows(QStringLiteral("select RELEASENO, cast(RELEASEDATE as date) from MATRLS order by 1")),
              QStringList{QStringLiteral("RL-6|2026-06-20")});
    // What RL-6 released in the copy left A's stock, with the nails of ADJ-1.
    const QString released = QStringLiteral("select d.ITEMNO, sum(d.QUANTITY) from MATRLSDET d join MATRLS r on r.ID = d.ID where "
                                            "r.RELEASENO = 'RL-6' group by 1 order by 1");
    const QStringList inCopy = testsupport::RowsOnFile(copyPath, released);
    EXPECT_EQ(A->Rows(released), inCopy);
    ASSERT_EQ(inCopy.size(), 1);
    EXPECT_EQ(A->Rows(stock), (QStringList{QStringLiteral("M1|%1").arg(100 - inCopy.first().section(u'|', 1).toDouble()),
                                           QStringLiteral("M2|515")}));
    ExpectBooksOfA();
}

// Two branches number their transactions each on their own: a roll-over that SBY sent under
// transaction 4711 is neither refused as there already when SMG sends one under 4711, nor
// taken away by SMG's deletion under that number; SBY's own deletion takes it.
TEST_F(ProductionExchangeTest, ARollOverIsTakenOnlyByTheDeletionOfTheBranchThatSentIt)
{
    A->Exec(QStringLiteral("insert into BRANCHCODES (BRANCHCODE, BRANCHNAME, ISNATIVE) values ('SMG', 'Semarang', 0)"));
    EnterSheet();
    EXPECT_EQ(Import(Export(QStringLiteral("sheet.xml"))), QStringList());
    const auto rollOverAs = [&](const char* branch, int state) {
        auto requestObject = NvNew<TNvObjJobCostingRO>(), resultObject = NvNew<TNvObjJobCostingRO>();
        TNvObjJobCostingRO& request = *requestObject;
        request.PrepareXMLKeys();
        resultObject->PrepareXMLKeys();
        request.SetBusy(true);
        SetExchangedValue(request.TransactionID, Variant(4711));
        if (auto* code = dynamic_cast<TNvObjBranchCodes*>(request.BranchCodeID.GetLookupObject()))
            code->BranchCode.SetText(QString::fromLatin1(branch));
        if (state == TNvCustomObjectTable::stInsert) {
            SetExchangedValue(request.MFNo, Variant(QStringLiteral("JC-1")));
            SetExchangedValue(request.ROType, Variant(1));
            request.RODate.SetDate(EncodeDate(2026, 2, 9));
            SetExchangedValue(request.RODate, request.RODate.GetValue());
            SetExchangedValue(request.ROAccount, Variant(QString::fromLatin1(ledgertest::Accounts::COGS)));
            if (auto* account = dynamic_cast<TNvCustomObjectTable*>(request.ROAccount.GetLookupObject()))
                if (TNvObjectProperty* number = account->PropertyByName(QStringLiteral("AccountNo")))
                    SetExchangedValue(*number, Variant(QString::fromLatin1(ledgertest::Accounts::COGS)));
        }
        request.SetState(state);
        TNvXMLExecuteModule execute(A->Context);
        const bool done = execute.Execute(*resultObject, request);
        A->Tr->CommitRetaining();
        return done ? QStringLiteral("<no error>") : execute.LastError();
    };
    ASSERT_EQ(rollOverAs("SBY", TNvCustomObjectTable::stInsert), QStringLiteral("<no error>"));
    const QString books = QStringLiteral("select (select count(*) from GLHIST), (select count(*) from JV), (select FINISHED from MFSHT), "
                                         "(select count(*) from MFSHTRO) from RDB$DATABASE");
    const QStringList rolled = A->Rows(books);
    // SMG's roll-over under the same number is not SBY's: it is judged by the sheet, which is
    // finished already.
    EXPECT_EQ(rollOverAs("SMG", TNvCustomObjectTable::stInsert), QStringLiteral("Can not edit this 'JC-1' it's already Finished"));
    EXPECT_EQ(rollOverAs("SMG", TNvCustomObjectTable::stDelete), Format(ExchangeText::STR_NOT_FOUND.Text(), {QStringLiteral("Data")}));
    EXPECT_EQ(A->Rows(books), rolled);
    EXPECT_EQ(rollOverAs("SBY", TNvCustomObjectTable::stDelete), QStringLiteral("<no error>"));
    EXPECT_EQ(A->Rows(QStringLiteral("select count(*) from MFSHTRO")), QStringList{QStringLiteral("0")});
    ExpectBooksOfA();
}

// SBY's roll-over of a sheet into items travels to A; SMG's deletion file under the same
// transaction numbers finds nothing of SMG's and leaves SBY's adjustment, stock and roll-over in
// A; SBY's own deletion takes them.
TEST_F(ProductionExchangeTest, ARollOverIntoItemsIsTakenOnlyByItsOwnBranchsDeletion)
{
    A->Exec(QStringLiteral("insert into BRANCHCODES (BRANCHCODE, BRANCHNAME, ISNATIVE) values ('SMG', 'Semarang', 0)"));
    EnterSheet();
    EnterRollOver(2, false);
    EXPECT_EQ(Import(Export(QStringLiteral("rolled.xml"))), QStringList());
    {
        TdmAdjustItems list(nullptr, 1, nullptr, B->Db.get());
        list.ConnectDatabase();
        list.DeleteAdjustment(IdOf(*B, QStringLiteral("select ITEMADJID from ITEMADJ")));
    }
    const QString deleted = Export(QStringLiteral("unrolled.xml"));
    QFile in(deleted);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QByteArray doc = in.readAll();
    ASSERT_TRUE(doc.contains("BranchCode=\"SBY\""));
    doc.replace("BranchCode=\"SBY\"", "BranchCode=\"SMG\"");
    WriteFile(File(QStringLiteral("smg-unrolled.xml")), doc);
    const QString books = QStringLiteral("select (select count(*) from ITEMADJ), (select count(*) from MFSHTRO), (select sum(QUANTITY) from "
                                         "ITEMHIST), (select count(*) from GLHIST) from RDB$DATABASE");
    const QStringList rolled = A->Rows(books);
    EXPECT_EQ(Import(File(QStringLiteral("smg-unrolled.xml"))).size(), 1);
    EXPECT_EQ(A->Rows(books), rolled);
    EXPECT_EQ(Import(deleted), QStringList());
    EXPECT_EQ(A->Rows(QStringLiteral("select (select count(*) from ITEMADJ), (select count(*) from MFSHTRO) from RDB$DATABASE")),
              QStringList{QStringLiteral("0|0")});
    ExpectBooksOfA();
}
