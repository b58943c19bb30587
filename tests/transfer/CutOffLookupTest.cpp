// The master data of a cut-off copied into the new file: fixed assets still owned at the date
// with their ledger rows and depreciation lines, the standard costs in force and later, the
// active tax-number range on, the generators of master records carried and those of documents
// not, and every master record usable while the run goes on.
#include "CutOffFixture.h"
#include "transfer/CutOffLookup.h"
#include <QtCore/QFile>

using namespace cutofftest;

namespace {

class LookupTest : public CutOffTest {
protected:
    void Copy(const QDate& cutOff, const QString& costMethod = QStringLiteral("AVERAGE"))
    {
        CreateBareCompany(NewPath);
        TImportLookup lookup(cutOff);
        lookup.SetErrorFileName(Company.FileInFolder(QStringLiteral("lookup.log")));
        lookup.SetCostMethodText(costMethod);
        lookup.Run(OldPath, NewPath, LocalInfo(OldPath), nullptr);
    }
};

} // namespace

TEST_F(LookupTest, AssetsGoneByTheDateStayBehindWithTheirRowsAndJournals)
{
    Exec(OldPath, {
        // Asset 1 kept, asset 2 disposed on 10 June (before the date), asset 3 on 10 August (after).
        QStringLiteral("insert into FIXASSET (ASSETID, ASSETCODE, DISPOSED) values (1, 'FA-1', 0)"),
        QStringLiteral("insert into FIXASSET (ASSETID, ASSETCODE, DISPOSED, DISPOSEDHISTID) values (2, 'FA-2', 1, 902)"),
        QStringLiteral("insert into FIXASSET (ASSETID, ASSETCODE, DISPOSED, DISPOSEDHISTID) values (3, 'FA-3', 1, 903)"),
        QStringLiteral("insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, TRANSDATE, BASEAMOUNT, PRIMEAMOUNT, FASSETID) values (902, 0, '6201', '2026-06-10', 5, 5, 2)"),
        QStringLiteral("insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, TRANSDATE, BASEAMOUNT, PRIMEAMOUNT, FASSETID) values (903, 0, '6201', '2026-08-10', 7, 7, 3)"),
        QStringLiteral("insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, TRANSDATE, BASEAMOUNT, PRIMEAMOUNT, FASSETID) values (904, 0, '6201', '2026-05-31', 11, 11, 1)"),
        QStringLiteral("insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, TRANSDATE, BASEAMOUNT, PRIMEAMOUNT) values (905, 0, '6201', '2026-05-31', 13, 13)"),
        QStringLiteral("insert into JV (JVID, JVNUMBER, SOURCE, TRANSTYPE, TRANSDATE) values (1, 'DPR-1', 'FA', 'DPR', '2026-05-31')"),
        QStringLiteral("insert into JVDET (JVID, SEQ, GLACCOUNT, GLAMOUNT, FIXASSETID) values (1, 0, '6201', 11, 1)"),
        QStringLiteral("insert into JVDET (JVID, SEQ, GLACCOUNT, GLAMOUNT, FIXASSETID) values (1, 1, '6201', 5, 2)"),
        QStringLiteral("insert into JV (JVID, JVNUMBER, SOURCE, TRANSTYPE, TRANSDATE) values (2, 'DPR-2', 'FA', 'DPR', '2026-05-31')"),
        QStringLiteral("insert into JVDET (JVID, SEQ, GLACCOUNT, GLAMOUNT, FIXASSETID) values (2, 0, '6201', 5, 2)"),
        QStringLiteral("insert into JV (JVID, JVNUMBER, SOURCE, TRANSTYPE, TRANSDATE) values (3, 'JV-1', 'GL', 'JV', '2026-05-31')"),
        QStringLiteral("insert into JVDET (JVID, SEQ, GLACCOUNT, GLAMOUNT) values (3, 0, '6201', 13)"),
    });
    Copy(QDate(2026, 7, 31));
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select ASSETCODE from FIXASSET order by ASSETID")), (QStringList{"FA-1", "FA-3"}));
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select GLHISTID from GLHIST order by GLHISTID")), (QStringList{"903", "904"}));
    // Only depreciation journals, only the lines of assets kept; a journal left without lines goes too.
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select j.JVNUMBER, d.SEQ from JV j join JVDET d on d.JVID = j.JVID order by 1, 2")),
              QStringList{"DPR-1|0"});
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select count(*) from JV")), QStringList{"1"});
    EXPECT_FALSE(QFile::exists(Company.FileInFolder(QStringLiteral("lookup.log"))));
}

TEST_F(LookupTest, TheStandardCostInForceAndLaterOnesCarryAndTheActiveTaxRangeOn)
{
    Exec(OldPath, {
        QStringLiteral("insert into ITEMSTANDARDCOST (ID, STDCOSTADJNO, EFFECTIVEDATE) values (1, 'SC-MAR', '2026-03-01')"),
        QStringLiteral("insert into ITEMSTANDARDCOST (ID, STDCOSTADJNO, EFFECTIVEDATE) values (2, 'SC-JUN', '2026-06-01')"),
        QStringLiteral("insert into ITEMSTANDARDCOST (ID, STDCOSTADJNO, EFFECTIVEDATE) values (3, 'SC-SEP', '2026-09-01')"),
        QStringLiteral("insert into ITEMSTANDARDCOSTDET (ID, ITEMNO) values (1, 'A')"),
        QStringLiteral("insert into ITEMSTANDARDCOSTDET (ID, ITEMNO) values (2, 'A')"),
        QStringLiteral("insert into ITEMSTANDARDCOSTDET (ID, ITEMNO) values (3, 'A')"),
        QStringLiteral("insert into TAXNUMBER (ID, LINE, ACTIVENUMBER) values (1, 1, 0)"),
        QStringLiteral("insert into TAXNUMBER (ID, LINE, ACTIVENUMBER) values (2, 2, 1)"),
        QStringLiteral("insert into TAXNUMBER (ID, LINE, ACTIVENUMBER) values (3, 3, 0)"),
    });
    Copy(QDate(2026, 7, 31));
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select STDCOSTADJNO from ITEMSTANDARDCOST order by ID")), (QStringList{"SC-JUN", "SC-SEP"}));
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select ID from ITEMSTANDARDCOSTDET order by ID")), (QStringList{"2", "3"}));
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select LINE from TAXNUMBER order by LINE")), (QStringList{"2", "3"}));
    // Before the first standard cost is in force every one carries; without an active tax range every line does.
    QFile::remove(NewPath);
    Exec(OldPath, {QStringLiteral("update TAXNUMBER set ACTIVENUMBER = 0")});
    Copy(QDate(2026, 2, 28));
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select STDCOSTADJNO from ITEMSTANDARDCOST order by ID")), (QStringList{"SC-MAR", "SC-JUN", "SC-SEP"}));
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select LINE from TAXNUMBER order by LINE")), (QStringList{"1", "2", "3"}));
}

TEST_F(LookupTest, MasterRecordsArriveUsableWithTheirIdsAndOnlyTheirGeneratorsCarry)
{
    Exec(OldPath, {
        QStringLiteral("update PERSONDATA set SUSPENDED = 1 where ID = %1").arg(ledgertest::Vendor),
        QStringLiteral("update ITEM set SUSPENDED = 1, FORCESN = 1, DELIVERNOSTOCKSN = 0"),
        // an opening balance entered on an item's card: its entry and the totals on the item row
        QStringLiteral("update ITEM set QUANTITY = 10, COST = 1500, QTYCONTROL = 2 where ITEMNO = 'A'"),
        QStringLiteral("insert into ITEMADJ (ITEMADJID, ADJNO, ADJDATE, WAREHOUSEID, ADJCHECK, DESCRIPTION) values "
                       "(77, 'OB-1', '2026-01-01', 1, 1, 'Item Opening Value A')"),
        QStringLiteral("insert into ITADJDET (ITEMADJID, SEQ, ITEMNO, QTYDIFFERENCE, VALUEDIFFERENCE, QTYCONTROL) values "
                       "(77, 1, 'A', 10, 15000, 2)"),
        QStringLiteral("insert into ITEMOBLIST (ITEMNO, ITEMADJID) values ('A', 77)"),
        QStringLiteral("set generator PERSON_GEN to 500"),
        QStringLiteral("set generator GLHIST_GEN to 700"),
        QStringLiteral("set generator ITEMHIST_GEN to 900"),
        QStringLiteral("insert into GLACTUAL (GLACCOUNT, GLYEAR, ACTUALBUDGET, BASEAMOUNT3) values ('6201', 2026, 'A', 5000)"),
    });
    Copy(QDate(2026, 12, 31), QStringLiteral("FIFO"));
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select ID, SUSPENDED from PERSONDATA where ID = %1").arg(ledgertest::Vendor)),
              QStringList{QStringLiteral("%1|0").arg(ledgertest::Vendor)});
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select distinct SUSPENDED, FORCESN, DELIVERNOSTOCKSN, COSTMETHOD from ITEM")), QStringList{"0|0|1|FIFO"});
    // The item row's figures are the opening balance of its card's entries: the new file has
    // none of those (its stock comes as the cut-off's own adjustments), so they are nothing.
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select count(*) from ITEMOBLIST")), QStringList{"0"});
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select distinct coalesce(QUANTITY, 0), coalesce(COST, 0), coalesce(QTYCONTROL, 0) from ITEM")),
              QStringList{"0|0|0"});
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select count(*) from GLACCNT")), Rows(OldPath, QStringLiteral("select count(*) from GLACCNT")));
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select gen_id(PERSON_GEN, 0), gen_id(GLHIST_GEN, 0) from rdb$database")), QStringList{"500|700"});
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select gen_id(ITEMHIST_GEN, 0) from rdb$database")), QStringList{"0"});
    // The period actuals are the new file's own: none yet.
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select count(*) from GLACTUAL")), QStringList{"0"});
}

TEST_F(LookupTest, EveryAccountUnderAParentArrivesUnderItWhateverItsSubAccountFlag)
{
    // 1101 stands under 1100 with its flag left 0, 1103 with it 1, 1104 with no flag at all, and
    // 1105 under 1103 two levels down; 1102 stands at the top.
    Exec(OldPath, {
        QStringLiteral("update GLACCNT set SUBACCOUNT = 0, FIRSTPARENTACCOUNT = '1100' where GLACCOUNT = '1101'"),
        QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID, PARENTACCOUNT, FIRSTPARENTACCOUNT, SUBACCOUNT) "
                       "values ('1103', 'Petty cash', 7, 1, '1100', '1100', 1)"),
        QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID, PARENTACCOUNT, FIRSTPARENTACCOUNT, SUBACCOUNT) "
                       "values ('1104', 'Cash register', 7, 1, '1100', '1100', null)"),
        QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID, PARENTACCOUNT, FIRSTPARENTACCOUNT, SUBACCOUNT) "
                       "values ('1105', 'Petty cash branch', 7, 1, '1103', '1100', 1)"),
    });
    Copy(QDate(2026, 7, 31));
    const QString tree = QStringLiteral("select GLACCOUNT, coalesce(PARENTACCOUNT, '-'), coalesce(FIRSTPARENTACCOUNT, '-') from GLACCNT "
                                        "where GLACCOUNT between '1100' and '1105' order by GLACCOUNT");
    EXPECT_EQ(Rows(NewPath, tree), (QStringList{"1100|-|1100", "1101|1100|1100", "1102|-|1102", "1103|1100|1100", "1104|1100|1100",
                                                "1105|1103|1100"}));
    // Every account of the chart has the parent it had.
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select GLACCOUNT, coalesce(PARENTACCOUNT, '-') from GLACCNT order by 1")),
              Rows(OldPath, QStringLiteral("select GLACCOUNT, coalesce(PARENTACCOUNT, '-') from GLACCNT order by 1")));
}
