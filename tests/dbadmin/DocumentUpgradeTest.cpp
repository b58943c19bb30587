// The data upgrade of the documents of a company file written by an older program. The
// documents are made by the current modules and then written back the older way by plain
// statements (columns left null, the delivered or received line naming the invoice that billed
// it in place of the invoice's own line, freight on the purchase header); the upgrade must
// give back the current form: the invoice lines as the module wrote them, every journal
// balanced and the re-posted ones equal to those the module posted, the owing worked out
// again. A step that fails undoes all its work, names the reason in the day's log and stays
// pending; a second run changes nothing.
#include "DbAdminFixture.h"
#include "TableDigest.h"
#include "support/LedgerFixture.h"

#include "core/UtilityQuery.h"
#include "dbadmin/UpgradeUnit.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "purchase/APInvoiceDM.h"
#include "purchase/PurchaseUpgradeSteps.h"
#include "rtl/DateTime.h"
#include "rtl/SysUtils.h"
#include "sales/ARInvoiceDM.h"
#include "sales/SalesUpgradeSteps.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

using namespace ledgertest;

namespace documentupgradetest {

const TDateTime April9 = EncodeDate(2026, 4, 9);

const char* const Seed[] = {
    "update COMPANY set RESERVED3 = 'AVERAGE', FISCALYEAR = 2000, STARTMONTH = 1",
    "insert into TAX (TAXID, TAXCODE, RATE, TAXGLACCOUNT, PTAXGLACCOUNT, TAXNAME) values (1, 'P', 10, '2201', '1601', 'PPN')",
    "update ITEM set UNIT1 = 'PCS', UNIT2 = 'BOX', RATIO2 = 10, UNITPRICE = 5000 where ITEMNO = 'A'",
    // 100 of A at 3,000 in the main warehouse.
    "insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, TransType, TransDate, "
    "Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) values (-5, 'A', 100, 0, 0, 2026, 1, 'P', '2026-01-05', "
    "3000, 3000, 1, 1, 99)",
};

class DocumentUpgradeTest : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        for (const char* s : Seed)
            Exec(QString::fromLatin1(s));
        Commit();
        AddUser(0, QStringLiteral("SUPERVISOR"), 0);
        Exec(QStringLiteral("update USERS set SALESC = 1, SALESE = 1, DOC = 1, DOE = 1, CMC = 1, CME = 1, PURCHASEC = 1, "
                            "PURCHASEE = 1, RECEIVEITEMC = 1, RECEIVEITEME = 1 where USERID = 0"));
        Commit();
        TUpgrade_Data::SetLogFolder(Logs.path());
        RegisterSalesUpgradeSteps();
        RegisterPurchaseUpgradeSteps();
    }
    void TearDown() override
    {
        TUpgrade_Data::SetLogFolder(QString());
        LedgerTest::TearDown();
    }

    // One registered step run alone in a transaction of its own, committed after; its result.
    bool RunStep(const char* className)
    {
        Commit();
        TIBTransaction tr;
        tr.SetDefaultDatabase(Db.get());
        tr.StartTransaction();
        bool ok = false;
        {
            std::unique_ptr<TUpgrade_Data> step = CreateUpgradeStep(QLatin1String(className), nullptr, &tr, Db.get());
            EXPECT_TRUE(step) << className;
            ok = step && step->Execute();
        }
        tr.Commit();
        return ok;
    }
    void Pending(const char* className, int status = 1)
    {
        Exec(QStringLiteral("update or insert into Upgrade (ObjectName, Status) values ('%1', %2) matching (ObjectName)")
                 .arg(QLatin1String(className))
                 .arg(status));
        Commit();
    }
    QString Status(const char* className)
    {
        return Text(QStringLiteral("select Status from Upgrade where ObjectName = '%1'").arg(QLatin1String(className)));
    }
    QStringList Lines(const QString& sql)
    {
        Commit();
        return dbadmintest::RowsOf(Q(), sql);
    }
    QString Text(const QString& sql)
    {
        const QStringList rows = Lines(sql);
        return rows.isEmpty() ? QString() : rows.first();
    }
    QString LogText()
    {
        QFile f(TUpgrade_Data::GetLogFileName());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    std::unique_ptr<TdmARInvoice> SalesModule(int id, bool deliveryOrder)
    {
        auto dm = std::make_unique<TdmARInvoice>(nullptr, deliveryOrder, 0, nullptr, Db.get());
        dm->ConnectDatabase();
        dm->OpenInvoice(id);
        if (id < 0) {
            dm->SetCustomerID(Customer);
            dm->SetInvoiceDate(April9);
        }
        return dm;
    }
    // A delivery order of qty of A, saved; its ID.
    int Delivery(const char* qty)
    {
        auto dm = SalesModule(-1, true);
        const int i = dm->AppendLine(QStringLiteral("A"));
        dm->SetLineQuantity(i, C(qty));
        dm->SaveAndCommit();
        return dm->Header().ARInvoiceID;
    }
    // An invoice billing the delivery order at the price, saved; its ID.
    int Billing(int doID, const char* price)
    {
        auto dm = SalesModule(-1, false);
        dm->CopyDeliveryOrder(doID);
        for (int i = 0; i < dm->LineCount(); ++i)
            dm->SetLinePrice(i, C(price));
        dm->SaveAndCommit();
        return dm->Header().ARInvoiceID;
    }
    // The invoice's journal rows as stored (account, base, prime).
    QStringList JournalOfInvoice(int id)
    {
        return Lines(QStringLiteral("select g.GLACCOUNT, g.BASEAMOUNT, g.PRIMEAMOUNT from GLHIST g inner join ARINV a on "
                                    "a.GLHISTID = g.GLHISTID where a.ARINVOICEID = %1 order by g.GLACCOUNT, g.BASEAMOUNT")
                         .arg(id));
    }
    // The sales invoice's lines billing deliveries, as the module writes them.
    QStringList BilledLines(int id)
    {
        return Lines(QStringLiteral("select SEQ, ITEMNO, QUANTITY, ITEMUNIT, UNITRATIO, UNITPRICE, BRUTOUNITPRICE, DOID, DOSEQ, "
                                    "coalesce(ITEMHISTID, 0), WAREHOUSEID from ARINVDET where ARINVOICEID = %1 order by SEQ")
                         .arg(id));
    }
    // Writes the invoice back the way an older program kept it: the delivered lines name the
    // invoice, the invoice has no lines of its own for them, the newer columns are null.
    void AgeSales(int doID, int siID)
    {
        Exec(QStringLiteral("delete from ARINVDET where ARINVOICEID = %1 and DOID is not null").arg(siID));
        Exec(QStringLiteral("update ARINVDET set USEDINSIID = %1, SISTATQTY = null, QTYCONTROL = null where ARINVOICEID = %2")
                 .arg(siID)
                 .arg(doID));
        Exec(QStringLiteral("update ARINV set COGSAMOUNT = null, PPH23AMOUNT = null, RATETYPE = null, TAX1AMOUNTDP = null, "
                            "TAX2AMOUNTDP = null, ROUNDEDTAX1DP = null, ROUNDEDTAX2DP = null, GETFROMOTHER = null, DPAMOUNT = "
                            "null, DPTAX = null, INVAMTBEFORETAX = null where ARINVOICEID in (%1, %2)")
                 .arg(doID)
                 .arg(siID));
        Commit();
    }

    QTemporaryDir Logs;
};

} // namespace documentupgradetest

using namespace documentupgradetest;

// An invoice billing a delivery order, kept the old way: the upgrade gives it back its line
// billing the delivery, fills the null columns, posts both again through the sales module
// (their journals as the module posted them, every journal balanced) and works out the owing.
TEST_F(DocumentUpgradeTest, AnOldDeliveryLinkBecomesTheInvoiceLineAndBothArePostedAgain)
{
    const int doID = Delivery("10");
    const int siID = Billing(doID, "5000");
    const QStringList lines = BilledLines(siID);
    const QStringList journal = JournalOfInvoice(siID);
    const QStringList deliveryJournal = JournalOfInvoice(doID);
    const QString owing = Text(QStringLiteral("select OWING, INVAMTBEFORETAX from ARINV where ARINVOICEID = %1").arg(siID));
    ASSERT_EQ(lines.size(), 1);
    ASSERT_FALSE(journal.isEmpty());
    AgeSales(doID, siID);
    // The old journal of the invoice, as an older program posted it, is replaced.
    Exec(QStringLiteral("update GLHIST set BASEAMOUNT = 0, PRIMEAMOUNT = 0 where GLHISTID = (select GLHISTID from ARINV "
                        "where ARINVOICEID = %1)")
             .arg(siID));
    Commit();
    Pending("TUpgrade_Data_SI");

    EXPECT_TRUE(RunStep("TUpgrade_Data_SI")) << LogText().toStdString();
    EXPECT_EQ(Status("TUpgrade_Data_SI"), QStringLiteral("0"));
    EXPECT_EQ(BilledLines(siID), lines);
    EXPECT_EQ(Lines(QStringLiteral("select coalesce(USEDINSIID, 0), SISTATQTY, QTYCONTROL from ARINVDET where ARINVOICEID = "
                                   "%1").arg(doID)),
              QStringList{QStringLiteral("0|10|0")})
        << "the delivered line is billed whole and names no invoice";
    EXPECT_EQ(JournalOfInvoice(siID), journal);
    EXPECT_EQ(JournalOfInvoice(doID), deliveryJournal);
    EXPECT_TRUE(UnbalancedJournals().empty());
    EXPECT_EQ(Text(QStringLiteral("select OWING, INVAMTBEFORETAX from ARINV where ARINVOICEID = %1").arg(siID)), owing);
    EXPECT_EQ(Lines(QStringLiteral("select count(*) from ARINV where COGSAMOUNT is null or PPH23AMOUNT is null or RATETYPE "
                                   "is null or TAX1AMOUNTDP is null or TAX2AMOUNTDP is null or ROUNDEDTAX1DP is null or "
                                   "ROUNDEDTAX2DP is null or GETFROMOTHER is null or DPAMOUNT is null or DPTAX is null")),
              QStringList{QStringLiteral("0")});
    EXPECT_EQ(Text(QStringLiteral("select count(*) from ITEMHIST h inner join ARINVDET d on d.ITEMHISTID = h.ITEMHISTID "
                                  "where d.ARINVOICEID = %1 and h.TXTYPE = 'SD'").arg(doID)),
              QStringLiteral("1"));
    // The stock is what the item history says: the 10 delivered left the warehouse once.
    EXPECT_EQ(Text(QStringLiteral("select sum(QUANTITY) from ITEMHIST where ITEMNO = 'A'")), QStringLiteral("90"));
    EXPECT_TRUE(LogText().isEmpty()) << LogText().toStdString();

    // Pending again by hand: the second run finds nothing to change.
    Commit();
    const QStringList volatileColumns{QStringLiteral("LOGIN.LOGIN_TIME")};
    const auto before = dbadmintest::DigestTables(*Db, volatileColumns);
    Pending("TUpgrade_Data_SI");
    EXPECT_TRUE(RunStep("TUpgrade_Data_SI"));
    const auto after = dbadmintest::DigestTables(*Db, volatileColumns);
    for (auto it = after.begin(); it != after.end(); ++it)
        if (it.key() != QLatin1String("UPGRADE") && it.key() != QLatin1String("AUDIT"))
            EXPECT_EQ(it.value(), before.value(it.key())) << it.key().toStdString();
}

// One invoice billing two delivery orders, one of them of two lines, kept the old way: the
// invoice gets back a line for each delivered line, in the order it had them, both deliveries
// count their lines billed whole, and every journal is what the sales module posted.
TEST_F(DocumentUpgradeTest, AnInvoiceOfTwoDeliveriesGetsBackALineForEachDeliveredLine)
{
    const int first = Delivery("3");
    auto dm = SalesModule(-1, true);
    for (const char* qty : {"2", "4"}) {
        const int i = dm->AppendLine(QStringLiteral("A"));
        dm->SetLineQuantity(i, C(qty));
    }
    dm->SaveAndCommit();
    const int second = dm->Header().ARInvoiceID;
    dm = SalesModule(-1, false);
    dm->CopyDeliveryOrder(first);
    dm->CopyDeliveryOrder(second);
    for (int i = 0; i < dm->LineCount(); ++i)
        dm->SetLinePrice(i, C("7000"));
    dm->SaveAndCommit();
    const int siID = dm->Header().ARInvoiceID;
    dm.reset();
    const QStringList lines = BilledLines(siID);
    ASSERT_EQ(lines.size(), 3);
    const QStringList journal = JournalOfInvoice(siID);
    const QStringList journals[] = {JournalOfInvoice(first), JournalOfInvoice(second)};
    const QString owing = Text(QStringLiteral("select OWING from ARINV where ARINVOICEID = %1").arg(siID));
    AgeSales(first, siID);
    AgeSales(second, siID);
    // The older program kept the billed price on the delivered line, which the invoice had not.
    Exec(QStringLiteral("update ARINVDET set UNITPRICE = 7000, BRUTOUNITPRICE = 7000 where ARINVOICEID in (%1, %2)")
             .arg(first)
             .arg(second));
    Commit();
    ASSERT_TRUE(BilledLines(siID).isEmpty());
    Pending("TUpgrade_Data_SI");

    EXPECT_TRUE(RunStep("TUpgrade_Data_SI")) << LogText().toStdString();
    EXPECT_EQ(BilledLines(siID), lines);
    EXPECT_EQ(Lines(QStringLiteral("select ARINVOICEID, SEQ, coalesce(USEDINSIID, 0), SISTATQTY from ARINVDET where ARINVOICEID "
                                   "in (%1, %2) order by 1, 2")
                        .arg(first)
                        .arg(second)),
              (QStringList{QStringLiteral("%1|1|0|3").arg(first), QStringLiteral("%1|1|0|2").arg(second),
                           QStringLiteral("%1|2|0|4").arg(second)}));
    EXPECT_EQ(JournalOfInvoice(siID), journal);
    EXPECT_EQ(JournalOfInvoice(first), journals[0]);
    EXPECT_EQ(JournalOfInvoice(second), journals[1]);
    EXPECT_EQ(Text(QStringLiteral("select OWING from ARINV where ARINVOICEID = %1").arg(siID)), owing);
    EXPECT_TRUE(UnbalancedJournals().empty());
    EXPECT_EQ(Text(QStringLiteral("select sum(QUANTITY) from ITEMHIST where ITEMNO = 'A'")), QStringLiteral("91"))
        << "the 9 delivered left the warehouse once";
}

// What came back against the delivered line before it was billed is not billed: the new line
// bills the rest, in the line's own unit.
TEST_F(DocumentUpgradeTest, TheConvertedLineBillsWhatWasDeliveredLessWhatCameBack)
{
    const struct {
        const char* delivered;
        const char* returnedBase; // returned, in base units (the line's unit is the box of 10)
        const char* billed;
    } cases[] = {{"3", "0", "3"}, {"3", "10", "2"}, {"3", "5", "2.5"}};
    int refund = 900;
    for (const auto& c : cases) {
        auto dm = SalesModule(-1, true);
        const int i = dm->AppendLine(QStringLiteral("A"));
        dm->SetLineUnit(i, QStringLiteral("BOX"));
        dm->SetLineQuantity(i, C(c.delivered));
        dm->SaveAndCommit();
        const int doID = dm->Header().ARInvoiceID;
        dm.reset();
        const int siID = Billing(doID, "50000");
        AgeSales(doID, siID);
        ++refund;
        Exec(QStringLiteral("insert into ARREFUND (ARREFUNDID, INVOICENO, INVOICEDATE, CUSTOMERID, ARINVOICEID) values (%1, "
                            "'R-%1', '2026-04-09', %2, %3)")
                 .arg(refund)
                 .arg(Customer)
                 .arg(doID));
        Exec(QStringLiteral("insert into ARREFDET (ARREFUNDID, SEQ, ITEMNO, QUANTITY, UNITRATIO, INVDO, INVOICESEQ) values "
                            "(%1, 1, 'A', %2, 1, %3, 1)")
                 .arg(refund)
                 .arg(QLatin1String(c.returnedBase))
                 .arg(doID));
        Commit();
        Pending("TUpgrade_Data_SI");
        EXPECT_TRUE(RunStep("TUpgrade_Data_SI")) << LogText().toStdString();
        EXPECT_EQ(Text(QStringLiteral("select QUANTITY from ARINVDET where ARINVOICEID = %1 and DOID = %2").arg(siID).arg(doID)),
                  QLatin1String(c.billed))
            << c.returnedBase;
    }
}

// A document that cannot be posted again: its kind and ID are in the day's log with the
// reason, nothing of the step's work stays (the old links among it), and the step is pending
// until a later run succeeds.
TEST_F(DocumentUpgradeTest, ADocumentThatCannotBePostedAgainUndoesTheWholeStep)
{
    const int doID = Delivery("4");
    const int siID = Billing(doID, "5000");
    AgeSales(doID, siID);
    Exec(QStringLiteral("create exception E_OLD_LEDGER 'the ledger is closed'"));
    Commit();
    Exec(QStringLiteral("create trigger GLHIST_OLD_RULE for GLHIST before insert as begin exception E_OLD_LEDGER; end"));
    Commit();
    Pending("TUpgrade_Data_SI");

    EXPECT_FALSE(RunStep("TUpgrade_Data_SI"));
    const QString log = LogText();
    EXPECT_TRUE(log.contains(QStringLiteral("[UpgradeSI]"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("the ledger is closed"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral(";DOID=%1").arg(doID))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral(";StatmentID=%1").arg(siID))) << log.toStdString();
    EXPECT_EQ(Lines(QStringLiteral("select USEDINSIID, coalesce(SISTATQTY, -1) from ARINVDET where ARINVOICEID = %1").arg(doID)),
              QStringList{QStringLiteral("%1|-1").arg(siID)});
    EXPECT_EQ(Text(QStringLiteral("select count(*) from ARINVDET where ARINVOICEID = %1").arg(siID)), QStringLiteral("0"));
    EXPECT_EQ(Text(QStringLiteral("select count(*) from ARINV where PPH23AMOUNT is null")), QStringLiteral("2"));
    EXPECT_EQ(Status("TUpgrade_Data_SI"), QStringLiteral("4")) << "1, raised by its three log lines";

    Exec(QStringLiteral("drop trigger GLHIST_OLD_RULE"));
    Commit();
    EXPECT_TRUE(RunStep("TUpgrade_Data_SI"));
    EXPECT_EQ(Status("TUpgrade_Data_SI"), QStringLiteral("0"));
    EXPECT_EQ(Text(QStringLiteral("select count(*) from ARINVDET where ARINVOICEID = %1 and DOID = %2").arg(siID).arg(doID)),
              QStringLiteral("1"));
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// A delivered line with a unit ratio of 0 cannot say what came back of it: the step stops
// with the line named and leaves the file as it was.
TEST_F(DocumentUpgradeTest, ADeliveredLineWithoutUnitRatioStopsTheStepNamingIt)
{
    const int doID = Delivery("2");
    const int siID = Billing(doID, "5000");
    AgeSales(doID, siID);
    Exec(QStringLiteral("update ARINVDET set UNITRATIO = 0 where ARINVOICEID = %1").arg(doID));
    Commit();
    Pending("TUpgrade_Data_SI");
    EXPECT_FALSE(RunStep("TUpgrade_Data_SI"));
    EXPECT_TRUE(LogText().contains(QStringLiteral("Line 1 of delivery order %1 has a unit ratio of 0").arg(doID)))
        << LogText().toStdString();
    EXPECT_TRUE(LogText().contains(QStringLiteral(";DOID=%1").arg(doID))) << LogText().toStdString();
    EXPECT_EQ(Text(QStringLiteral("select USEDINSIID from ARINVDET where ARINVOICEID = %1").arg(doID)), QString::number(siID));
    EXPECT_EQ(Status("TUpgrade_Data_SI"), QStringLiteral("2"));
}

// The steps that fill columns only: each fills the nulls of its table and nothing else, and
// does nothing while its row is not pending.
TEST_F(DocumentUpgradeTest, TheFillingStepsFillTheirNullColumnsOnlyWhilePending)
{
    Exec(QStringLiteral("insert into ARPMT (PAYMENTID, SEQUENCENO, BANKACCOUNT, PAYMENTDATE, CHEQUEAMOUNT, RETURNCREDIT) values "
                        "(1, 'CR-1', '1101', '2026-04-09', 100, null)"));
    Exec(QStringLiteral("insert into ARPMT (PAYMENTID, SEQUENCENO, BANKACCOUNT, PAYMENTDATE, CHEQUEAMOUNT, RETURNCREDIT) values "
                        "(2, 'CR-2', '1101', '2026-04-09', 100, 7)"));
    Exec(QStringLiteral("insert into ARINVPMT (PAYMENTID, SEQ, INVPMTID, PAYMENTAMOUNT, PPH23AMOUNT) values (1, 1, 11, 100, "
                        "null)"));
    Exec(QStringLiteral("insert into ARINVPMT (PAYMENTID, SEQ, INVPMTID, PAYMENTAMOUNT, PPH23AMOUNT) values (2, 1, 12, 100, "
                        "3)"));
    Exec(QStringLiteral("insert into APCHEQ (CHEQUEID, SEQUENCENO, BANKACCNT, CHEQUEDATE, CHEQUEAMOUNT) values (1, 'VP-1', "
                        "'1101', '2026-04-09', 100)"));
    Exec(QStringLiteral("insert into APINVCHQ (CHEQUEID, SEQ, INVCHQID, APINVOICEID, PAYMENTAMOUNT, PPH23AMOUNT) values (1, 1, "
                        "21, 31, 100, null)"));
    Exec(QStringLiteral("insert into APINVCHQ (CHEQUEID, SEQ, INVCHQID, APINVOICEID, PAYMENTAMOUNT, PPH23AMOUNT) values (1, 2, "
                        "22, 32, 100, 5)"));
    Exec(QStringLiteral("insert into APRETURN (APRETURNID, INVOICENO, INVOICEDATE, VENDORID, RATETYPE) values (1, 'PR-1', "
                        "'2026-04-09', %1, null)")
             .arg(Vendor));
    Exec(QStringLiteral("insert into APRETDET (APRETURNID, SEQ, ITEMNO, QUANTITY, UNITRATIO, QTYCONTROL) values (1, 1, 'A', 1, "
                        "1, null)"));
    Commit();
    const struct {
        const char* step;
        const char* query;
        const char* filled;
    } cases[] = {
        {"TUpgrade_Data_CR", "select PAYMENTID, RETURNCREDIT from ARPMT order by 1", "1|0,2|7"},
        {"TUpgrade_Data_CR", "select INVPMTID, PPH23AMOUNT from ARINVPMT order by 1", "11|0,12|3"},
        {"TUpgrade_Data_VP", "select INVCHQID, PPH23AMOUNT from APINVCHQ order by 1", "21|0,22|5"},
        {"TUpgrade_Data_PR", "select r.RATETYPE, d.QTYCONTROL from APRETURN r inner join APRETDET d on d.APRETURNID = "
                             "r.APRETURNID", "0|0"},
    };
    for (const auto& c : cases) {
        const QString query = QLatin1String(c.query);
        const QStringList old = Lines(query);
        Pending(c.step, 0);
        EXPECT_TRUE(RunStep(c.step));
        EXPECT_EQ(Lines(query), old) << c.step << " not pending";
        Pending(c.step);
        EXPECT_TRUE(RunStep(c.step));
        EXPECT_EQ(Lines(query).join(u','), QLatin1String(c.filled)) << c.step;
        EXPECT_EQ(Status(c.step), QStringLiteral("0"));
    }
}

// A receipt of goods billed the old way: the bill gets its line naming the received line, the
// received line names no bill and counts what is billed of it, the receipt no longer waits
// for a bill, and the purchase return against the bill names the bill's line.
TEST_F(DocumentUpgradeTest, AnOldReceiptLinkBecomesTheBillLineAndItsReturnNamesIt)
{
    Exec(QStringLiteral("insert into APINV (APINVOICEID, SEQUENCENO, INVOICENO, INVOICEDATE, VENDORID, POSTED, INVOICEAMOUNT, "
                        "OWING) values (501, 'RI-1', 'RI-1', '2026-04-01', %1, 1, 0, 0)")
             .arg(Vendor));
    Exec(QStringLiteral("insert into APINV (APINVOICEID, SEQUENCENO, INVOICENO, INVOICEDATE, VENDORID, POSTED, INVOICEAMOUNT) "
                        "values (502, 'BILL-1', 'BILL-1', '2026-04-02', %1, 1, 80000)")
             .arg(Vendor));
    Exec(QStringLiteral("insert into APRETURN (APRETURNID, INVOICENO, INVOICEDATE, VENDORID, APINVOICEID) values (7, 'PR-7', "
                        "'2026-04-03', %1, 502)")
             .arg(Vendor));
    Exec(QStringLiteral("insert into APRETDET (APRETURNID, SEQ, ITEMNO, QUANTITY, UNITRATIO, INVRI, INVOICESEQ) values (7, 1, "
                        "'A', 10, 1, 501, 1)"));
    Exec(QStringLiteral("insert into APITMDET (APINVOICEID, SEQ, ITEMNO, QUANTITY, ITEMUNIT, UNITRATIO, UNITPRICE, "
                        "BRUTOUNITPRICE, WAREHOUSEID, BILLID, QTYUSED, QTYCONTROL) values (501, 1, 'A', 4, 'BOX', 10, 20000, "
                        "20000, 1, 502, null, null)"));
    Exec(QStringLiteral("insert into APITMDET (APINVOICEID, SEQ, ITEMNO, QUANTITY, ITEMUNIT, UNITRATIO, UNITPRICE, "
                        "BRUTOUNITPRICE, WAREHOUSEID) values (501, 2, 'B', 5, 'M3', 1, 1000, 1000, 1)"));
    // Written before the file kept the bill of a receipt's lines itself: the lines keep the bill
    // as the older program wrote it once the document is the receipt it is.
    Exec(QStringLiteral("update APINV set POSTED = 0, OUTSTANDINGRI = null where APINVOICEID = 501"));
    Commit();
    Pending("TUpgrade_Data_PI");
    Pending("TUpgrade_Data_PR");
    ASSERT_EQ(Text(QStringLiteral("select BILLID from APITMDET where APINVOICEID = 501 and SEQ = 1")), QStringLiteral("502"));

    EXPECT_TRUE(RunStep("TUpgrade_Data_PI")) << LogText().toStdString();
    EXPECT_TRUE(RunStep("TUpgrade_Data_PR")) << LogText().toStdString();
    EXPECT_EQ(Lines(QStringLiteral("select SEQ, ITEMNO, QUANTITY, ITEMUNIT, UNITRATIO, UNITPRICE, RIID, RISEQ, QTYUSED from "
                                   "APITMDET where APINVOICEID = 502")),
              QStringList{QStringLiteral("1|A|4|BOX|10|20000|501|1|0")})
        << "the return names the bill, not the receipt: nothing came back of the received line";
    EXPECT_EQ(Lines(QStringLiteral("select SEQ, coalesce(BILLID, 0), QTYUSED, QTYCONTROL from APITMDET where APINVOICEID = 501 "
                                   "order by SEQ")),
              (QStringList{QStringLiteral("1|502|4|0"), QStringLiteral("2|0|0|0")}))
        << "the received line is billed whole by the bill";
    EXPECT_EQ(Text(QStringLiteral("select OUTSTANDINGRI from APINV where APINVOICEID = 501")), QStringLiteral("1"))
        << "the line of B is still to be billed";
    EXPECT_EQ(Lines(QStringLiteral("select INVRI, INVOICESEQ from APRETDET where APRETURNID = 7")),
              QStringList{QStringLiteral("502|1")});
    EXPECT_EQ(Status("TUpgrade_Data_PI"), QStringLiteral("0"));
    EXPECT_EQ(Status("TUpgrade_Data_PR"), QStringLiteral("0"));

    Commit();
    const auto before = dbadmintest::DigestTables(*Db);
    Pending("TUpgrade_Data_PI");
    Pending("TUpgrade_Data_PR");
    EXPECT_TRUE(RunStep("TUpgrade_Data_PI"));
    EXPECT_TRUE(RunStep("TUpgrade_Data_PR"));
    const auto after = dbadmintest::DigestTables(*Db);
    for (auto it = after.begin(); it != after.end(); ++it)
        if (it.key() != QLatin1String("UPGRADE"))
            EXPECT_EQ(it.value(), before.value(it.key())) << it.key().toStdString();
}

// Large receipts billed the old way (ten million pieces and more): what is billed and what
// came back are worked out in the line's unit exactly, where the engine's own quotient of a base
// quantity by a unit ratio no longer holds them.
TEST_F(DocumentUpgradeTest, TenMillionPiecesReceivedAndBilledTheOldWayAreCountedExactly)
{
    const struct {
        const char* received;
        const char* ratio;
        const char* returnedBase;
        const char* billed;
    } cases[] = {{"10000000", "1", "0", "10000000"},
                 {"25000000", "1", "12000000", "13000000"},
                 {"3000000", "12", "6", "2999999.5"},
                 {"1", "3", "1", "0.6667"}};
    int id = 600;
    for (const auto& c : cases) {
        const int ri = ++id, bill = ++id, ret = ++id;
        Exec(QStringLiteral("insert into APINV (APINVOICEID, SEQUENCENO, INVOICENO, INVOICEDATE, VENDORID, POSTED, "
                            "INVOICEAMOUNT, OWING) values (%1, 'RI-%1', 'RI-%1', '2026-04-01', %2, 1, 0, 0)")
                 .arg(ri)
                 .arg(Vendor));
        Exec(QStringLiteral("insert into APINV (APINVOICEID, SEQUENCENO, INVOICENO, INVOICEDATE, VENDORID, POSTED, "
                            "INVOICEAMOUNT) values (%1, 'BILL-%1', 'BILL-%1', '2026-04-02', %2, 1, 80000)")
                 .arg(bill)
                 .arg(Vendor));
        Exec(QStringLiteral("insert into APRETURN (APRETURNID, INVOICENO, INVOICEDATE, VENDORID, APINVOICEID) values (%1, "
                            "'PR-%1', '2026-04-03', %2, %3)")
                 .arg(ret)
                 .arg(Vendor)
                 .arg(ri));
        Exec(QStringLiteral("insert into APRETDET (APRETURNID, SEQ, ITEMNO, QUANTITY, UNITRATIO, INVRI, INVOICESEQ) values "
                            "(%1, 1, 'A', %2, 1, %3, 1)")
                 .arg(ret)
                 .arg(QLatin1String(c.returnedBase))
                 .arg(ri));
        Exec(QStringLiteral("insert into APITMDET (APINVOICEID, SEQ, ITEMNO, QUANTITY, ITEMUNIT, UNITRATIO, UNITPRICE, "
                            "BRUTOUNITPRICE, WAREHOUSEID, BILLID, QTYUSED, QTYCONTROL) values (%1, 1, 'A', %2, 'PCS', %3, "
                            "1, 1, 1, %4, null, null)")
                 .arg(ri)
                 .arg(QLatin1String(c.received), QLatin1String(c.ratio))
                 .arg(bill));
        Exec(QStringLiteral("update APINV set POSTED = 0, OUTSTANDINGRI = null where APINVOICEID = %1").arg(ri));
        Commit();
        Pending("TUpgrade_Data_PI");
        EXPECT_TRUE(RunStep("TUpgrade_Data_PI")) << c.received << LogText().toStdString();
        EXPECT_EQ(Lines(QStringLiteral("select QUANTITY, RIID from APITMDET where APINVOICEID = %1").arg(bill)),
                  QStringList{QStringLiteral("%1|%2").arg(QLatin1String(c.billed)).arg(ri)})
            << c.received;
        EXPECT_EQ(Lines(QStringLiteral("select QTYUSED from APITMDET where APINVOICEID = %1").arg(ri)),
                  QStringList{QLatin1String(c.billed)})
            << c.received;
        EXPECT_EQ(Status("TUpgrade_Data_PI"), QStringLiteral("0"));
    }
}

// A receipt's lines as a file kept them before it counted their billed quantity itself: what the
// purchase invoice module last wrote, stale since. The step counts each line again from the bill
// lines that take from it, in the line's own unit at four places; a bill's own lines keep what
// they hold; the step runs once, while pending.
TEST_F(DocumentUpgradeTest, AReceiptsBilledQuantitiesAreCountedAgainOnceFromItsBills)
{
    const struct {
        int Seq;
        const char* Quantity;
        const char* Unit;
        const char* Ratio;
        const char* Stale;
        const char* Billed;
    } lines[] = {
        {1, "4", "BOX", "10", "0", "3.5"},  // 25 pieces and 1 box billed
        {2, "1", "PAK", "3", "1", "0.6667"}, // 2 of 3 pieces billed
        {3, "5", "PCS", "1", "5", "0"},     // never billed
        {4, "2", "PCS", "0", "9", "2"},     // no ratio: counted as 1
    };
    // Written as a posted document first, so that nothing the file does today touches the lines.
    Exec(QStringLiteral("insert into APINV (APINVOICEID, SEQUENCENO, INVOICENO, INVOICEDATE, VENDORID, POSTED, INVOICEAMOUNT, "
                        "OWING) values (701, 'RI-701', 'RI-701', '2026-04-01', %1, 1, 0, 0)")
             .arg(Vendor));
    for (const auto& l : lines)
        Exec(QStringLiteral("insert into APITMDET (APINVOICEID, SEQ, ITEMNO, QUANTITY, ITEMUNIT, UNITRATIO, UNITPRICE, "
                            "BRUTOUNITPRICE, WAREHOUSEID, QTYUSED, QTYCONTROL) values (701, %1, 'A', %2, '%3', %4, 1000, 1000, 1, "
                            "%5, 0)")
                 .arg(l.Seq)
                 .arg(QLatin1String(l.Quantity), QLatin1String(l.Unit), QLatin1String(l.Ratio), QLatin1String(l.Stale)));
    Exec(QStringLiteral("insert into APINV (APINVOICEID, SEQUENCENO, INVOICENO, INVOICEDATE, VENDORID, POSTED, INVOICEAMOUNT) "
                        "values (702, 'BILL-702', 'BILL-702', '2026-04-02', %1, 1, 80000)")
             .arg(Vendor));
    const struct {
        int Seq, RISeq;
        const char* Quantity;
        const char* Ratio;
    } bills[] = {{1, 1, "25", "1"}, {2, 1, "1", "10"}, {3, 2, "2", "1"}, {4, 4, "2", "1"}};
    for (const auto& b : bills)
        Exec(QStringLiteral("insert into APITMDET (APINVOICEID, SEQ, ITEMNO, QUANTITY, ITEMUNIT, UNITRATIO, UNITPRICE, "
                            "BRUTOUNITPRICE, WAREHOUSEID, RIID, RISEQ, QTYUSED, QTYCONTROL) values (702, %1, 'A', %2, 'PCS', %3, "
                            "1000, 1000, 1, 701, %4, 7, 0)")
                 .arg(b.Seq)
                 .arg(QLatin1String(b.Quantity), QLatin1String(b.Ratio))
                 .arg(b.RISeq));
    Exec(QStringLiteral("update APINV set POSTED = 0 where APINVOICEID = 701"));
    Commit();
    QStringList stale, counted;
    for (const auto& l : lines) {
        stale << QStringLiteral("%1|%2").arg(l.Seq).arg(QLatin1String(l.Stale));
        counted << QStringLiteral("%1|%2").arg(l.Seq).arg(QLatin1String(l.Billed));
    }
    const QString receiptLines = QStringLiteral("select SEQ, QTYUSED from APITMDET where APINVOICEID = 701 order by SEQ");
    ASSERT_EQ(Lines(receiptLines), stale);
    // The plain count: the bill lines' base quantities over the received line's ratio.
    EXPECT_EQ(Lines(QStringLiteral("select R.SEQ, coalesce(cast(round((select sum(B.QUANTITY * coalesce(nullif(B.UNITRATIO, 0), 1)) "
                                   "from APITMDET B where B.RIID = R.APINVOICEID and B.RISEQ = R.SEQ) / "
                                   "coalesce(nullif(R.UNITRATIO, 0), 1), 4) as numeric(18,4)), 0) from APITMDET R "
                                   "where R.APINVOICEID = 701 order by R.SEQ")),
              counted);

    EXPECT_TRUE(RunStep("TUpgrade_ReceiptQtyUsed")) << LogText().toStdString();
    EXPECT_EQ(Lines(receiptLines), stale) << "not pending: the step leaves the file alone";

    Pending("TUpgrade_ReceiptQtyUsed");
    EXPECT_TRUE(RunStep("TUpgrade_ReceiptQtyUsed")) << LogText().toStdString();
    EXPECT_EQ(Lines(receiptLines), counted);
    EXPECT_EQ(Lines(QStringLiteral("select distinct QTYUSED from APITMDET where APINVOICEID = 702")), QStringList{QStringLiteral("7")})
        << "a bill's own lines are left as written";
    EXPECT_EQ(Status("TUpgrade_ReceiptQtyUsed"), QStringLiteral("0"));

    Commit();
    const auto before = dbadmintest::DigestTables(*Db);
    Pending("TUpgrade_ReceiptQtyUsed");
    EXPECT_TRUE(RunStep("TUpgrade_ReceiptQtyUsed"));
    const auto after = dbadmintest::DigestTables(*Db);
    for (auto it = after.begin(); it != after.end(); ++it)
        if (it.key() != QLatin1String("UPGRADE"))
            EXPECT_EQ(it.value(), before.value(it.key())) << it.key().toStdString();
}

// Freight kept on the header of an older purchase invoice becomes an expense line saved
// through the purchase invoice module: on its account, or the opening balance equity when it
// has none; the journal balances and the vendor is owed what it was owed before.
TEST_F(DocumentUpgradeTest, FreightOnThePurchaseHeaderBecomesAnExpenseLine)
{
    const struct {
        const char* account;
        const char* expected;
    } cases[] = {{"6101", "6101"}, {nullptr, "3101"}};
    for (const auto& c : cases) {
        auto dm = std::make_unique<TdmAPInvoice>(nullptr, false, 0, nullptr, Db.get());
        dm->ConnectDatabase();
        dm->OpenInvoice(-1);
        dm->SetVendorID(Vendor);
        dm->SetInvoiceDate(April9);
        dm->SetInvoiceNo(QStringLiteral("OLD-%1").arg(c.expected));
        dm->AppendExpense(QString::fromLatin1(Accounts::OfficeExpense), C("100000"));
        dm->SaveAndCommit();
        const int id = dm->Header().APInvoiceID;
        dm.reset();
        // The older form: the freight in the header, in the invoice's amount and owing.
        Exec(QStringLiteral("update APINV set FREIGHT = 25000, FREIGHTACCNT = %1, INVOICEAMOUNT = INVOICEAMOUNT + 25000, "
                            "OWING = OWING + 25000 where APINVOICEID = %2")
                 .arg(c.account ? QStringLiteral("'%1'").arg(QLatin1String(c.account)) : QStringLiteral("null"))
                 .arg(id));
        Commit();
        Pending("TUpgrade_Data_PI");
        EXPECT_TRUE(RunStep("TUpgrade_Data_PI")) << LogText().toStdString();
        EXPECT_EQ(Lines(QStringLiteral("select GLACCOUNT, GLAMOUNT, ALLOCTOITEMCOST, CHARGETOVENDOR from APINVDET where "
                                       "APINVOICEID = %1 order by SEQ")
                            .arg(id)),
                  (QStringList{QStringLiteral("6201|100000|0|0"), QStringLiteral("%1|25000|0|0").arg(QLatin1String(c.expected))}));
        EXPECT_EQ(Lines(QStringLiteral("select FREIGHT, coalesce(FREIGHTACCNT, '-'), INVOICEAMOUNT, OWING from APINV where "
                                       "APINVOICEID = %1")
                            .arg(id)),
                  QStringList{QStringLiteral("0|-|125000|125000")});
        EXPECT_EQ(JournalAmount(JournalOf(Posted::PurchaseInvoice, id), Accounts::Payable), C("-125000"));
        EXPECT_EQ(JournalAmount(JournalOf(Posted::PurchaseInvoice, id), c.expected), C("25000"));
        EXPECT_TRUE(UnbalancedJournals().empty());
    }
}

// An older bill whose freight names an account the file no longer has: the purchase module
// refuses it, the step is undone whole (the bill before it keeps its freight on the header too),
// stays pending, and the day's log names the bill as well as the account.
TEST_F(DocumentUpgradeTest, FreightOnAnAccountThatIsGoneFailsTheStepWithTheBillNamed)
{
    int ids[2] = {};
    for (int i = 0; i < 2; ++i) {
        auto dm = std::make_unique<TdmAPInvoice>(nullptr, false, 0, nullptr, Db.get());
        dm->ConnectDatabase();
        dm->OpenInvoice(-1);
        dm->SetVendorID(Vendor);
        dm->SetInvoiceDate(April9);
        dm->SetInvoiceNo(QStringLiteral("OLD-F%1").arg(i));
        dm->AppendExpense(QString::fromLatin1(Accounts::OfficeExpense), C("100000"));
        dm->SaveAndCommit();
        ids[i] = dm->Header().APInvoiceID;
    }
    Exec(QStringLiteral("update APINV set FREIGHT = 25000, FREIGHTACCNT = iif(APINVOICEID = %1, '6101', '9999'), INVOICEAMOUNT = "
                        "INVOICEAMOUNT + 25000, OWING = OWING + 25000 where APINVOICEID in (%1, %2)")
             .arg(ids[0])
             .arg(ids[1]));
    Commit();
    const QString bills = QStringLiteral("select APINVOICEID, FREIGHT, FREIGHTACCNT, INVOICEAMOUNT, OWING from APINV where "
                                         "APINVOICEID in (%1, %2) order by 1")
                              .arg(ids[0])
                              .arg(ids[1]);
    const QStringList before = Lines(bills);
    const QString journals = QStringLiteral("select a.APINVOICEID, g.GLACCOUNT, g.BASEAMOUNT from GLHIST g inner join APINV a on "
                                            "a.GLHISTID = g.GLHISTID where a.APINVOICEID in (%1, %2) order by 1, 2, 3")
                                 .arg(ids[0])
                                 .arg(ids[1]);
    const QStringList journalsBefore = Lines(journals);
    ASSERT_FALSE(journalsBefore.isEmpty());
    Pending("TUpgrade_Data_PI");
    EXPECT_FALSE(RunStep("TUpgrade_Data_PI"));
    EXPECT_TRUE(LogText().contains(QStringLiteral("[UpgradePI]"))) << LogText().toStdString();
    EXPECT_TRUE(LogText().contains(QStringLiteral("9999"))) << LogText().toStdString();
    EXPECT_TRUE(LogText().contains(QStringLiteral(";APInvoiceID=%1").arg(ids[1]))) << LogText().toStdString();
    EXPECT_EQ(Lines(bills), before) << "nothing of the step is kept";
    EXPECT_EQ(Lines(journals), journalsBefore);
    EXPECT_EQ(Text(QStringLiteral("select count(*) from APINVDET where APINVOICEID in (%1, %2)").arg(ids[0]).arg(ids[1])),
              QStringLiteral("2"));
    EXPECT_NE(Status("TUpgrade_Data_PI"), QStringLiteral("0"));
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// Inclusive-tax invoices and delivery orders, and inclusive-tax returns, saved again through
// their modules: what an older program stored of them (the lines' cost, the owing) is worked
// out again as the module works it out, every journal balances and the stock is what the item
// history says.
TEST_F(DocumentUpgradeTest, InclusiveTaxInvoicesAreSavedAgainThroughTheSalesModule)
{
    auto dm = SalesModule(-1, false);
    dm->SetCustomerIsTaxable(true);
    dm->SetInclusiveTax(true);
    const int i = dm->AppendLine(QStringLiteral("A"));
    dm->SetLineQuantity(i, C("4"));
    dm->SetLinePrice(i, C("11000"));
    dm->SetLineTaxCodes(i, QStringLiteral("P"));
    dm->SaveAndCommit();
    const int id = dm->Header().ARInvoiceID;
    dm.reset();
    const QString stored = QStringLiteral("select d.ITEMCOST, d.ITEMCOSTBASE, d.TAXABLEAMOUNT1, a.OWING, a.TAX1AMOUNT from ARINV a "
                                          "inner join ARINVDET d on d.ARINVOICEID = a.ARINVOICEID where a.ARINVOICEID = %1")
                               .arg(id);
    const QStringList saved = Lines(stored);
    const QStringList journal = JournalOfInvoice(id);
    Exec(QStringLiteral("update ARINVDET set ITEMCOST = null, ITEMCOSTBASE = null where ARINVOICEID = %1").arg(id));
    Exec(QStringLiteral("update ARINV set OWING = 0, INVFROMSR = 0 where ARINVOICEID = %1").arg(id));
    Commit();
    for (const char* step : {"TUpgrade_ItemBaseCostSI", "TUpgrade_ItemCostBaseSI"}) {
        Pending(step);
        EXPECT_TRUE(RunStep(step)) << step << LogText().toStdString();
        EXPECT_EQ(Lines(stored), saved) << step;
        EXPECT_EQ(JournalOfInvoice(id), journal) << step;
        EXPECT_EQ(Status(step), QStringLiteral("0"));
        Exec(QStringLiteral("update ARINV set OWING = 0 where ARINVOICEID = %1").arg(id));
        Commit();
    }
    EXPECT_TRUE(UnbalancedJournals().empty());
    EXPECT_EQ(Text(QStringLiteral("select sum(QUANTITY) from ITEMHIST where ITEMNO = 'A'")), QStringLiteral("96"));

    // A refusal of the file fails the step with the invoice named, nothing of it kept.
    Exec(QStringLiteral("create exception E_OLD_LEDGER 'the ledger is closed'"));
    Commit();
    Exec(QStringLiteral("create trigger GLHIST_OLD_RULE for GLHIST before insert as begin exception E_OLD_LEDGER; end"));
    Commit();
    Pending("TUpgrade_ItemBaseCostSI");
    EXPECT_FALSE(RunStep("TUpgrade_ItemBaseCostSI"));
    EXPECT_TRUE(LogText().contains(QStringLiteral(";ARInvoiceID=%1").arg(id))) << LogText().toStdString();
    EXPECT_EQ(Text(QStringLiteral("select OWING from ARINV where ARINVOICEID = %1").arg(id)), QStringLiteral("0"));
    EXPECT_EQ(Status("TUpgrade_ItemBaseCostSI"), QStringLiteral("3"));
}

// Every delivery order's journal posted again as the sales module posts it now: a journal an
// older program left wrong comes back as the module's, each balanced, the stock untouched.
TEST_F(DocumentUpgradeTest, EveryDeliveryOrderIsPostedAgainAsTheModulePostsIt)
{
    const int first = Delivery("3");
    const int second = Delivery("5");
    const QStringList firstJournal = JournalOfInvoice(first), secondJournal = JournalOfInvoice(second);
    ASSERT_FALSE(firstJournal.isEmpty());
    Exec(QStringLiteral("update GLHIST set BASEAMOUNT = BASEAMOUNT * 2, PRIMEAMOUNT = PRIMEAMOUNT * 2 where GLHISTID = (select "
                        "GLHISTID from ARINV where ARINVOICEID = %1)")
             .arg(first));
    Commit();
    const QString stock = Text(QStringLiteral("select sum(QUANTITY), sum(QUANTITY * COST) from ITEMHIST where ITEMNO = 'A'"));
    Pending("TUpgrade_Data_DO");
    EXPECT_TRUE(RunStep("TUpgrade_Data_DO")) << LogText().toStdString();
    EXPECT_EQ(JournalOfInvoice(first), firstJournal);
    EXPECT_EQ(JournalOfInvoice(second), secondJournal);
    EXPECT_TRUE(UnbalancedJournals().empty());
    EXPECT_EQ(Text(QStringLiteral("select sum(QUANTITY), sum(QUANTITY * COST) from ITEMHIST where ITEMNO = 'A'")), stock);
    EXPECT_EQ(Status("TUpgrade_Data_DO"), QStringLiteral("0"));
}
