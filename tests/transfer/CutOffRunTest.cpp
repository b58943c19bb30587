// A whole cut-off of a company whose books were written through the voucher module: the new
// file opens with the old file's balances at the date (per account, per project and department
// for the year's profit and loss, per customer and vendor), the old file keeps its documents and
// balances, a failure in a step removes the new file and writes the log, and a company that is
// in use or holds what the steps cannot carry yet is refused before anything is made.
#include "CutOffFixture.h"
#include "core/LockConflictUnit.h"
#include "transfer/CutOffText.h"
#include "transfer/CutOffUnit.h"
#include "dbadmin/MoveDataDM.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "inventory/AdjustItemDM.h"
#include "inventory/StockTransDM.h"
#include "ledger/JVDM.h"
#include "ledger/PEHistUnit.h"
#include "ledger/PeriodEndDM.h"
#include <QtCore/QFile>

using namespace cutofftest;

namespace {

class CutOffRunTest : public CutOffBooksTest {
protected:
    std::unique_ptr<TCutOff> Driver(const QDate& date)
    {
        auto driver = std::make_unique<TCutOff>(OldPath, nullptr, 1, LocalInfo(OldPath));
        driver->GetErrorLog().SetFolder(Company.FileInFolder(QString()));
        driver->SetCutOffDate(date);
        driver->LoadCostingMethod();
        driver->SetNewDatabaseName(driver->NewDatabaseNameFor(QStringLiteral("company1.fdb")));
        return driver;
    }

    // An other payment (kind 2) or other deposit (kind 3) from a bank account, its lines in the
    // bank's currency.
    void Banked(int kind, const QDate& date, const char* bank, const char* amount, std::initializer_list<VoucherLine> lines,
                const char* cheque, const char* payee)
    {
        auto db = testsupport::OpenCompany(OldPath);
        TdmJV m(nullptr, kind, 1, -1, nullptr, db.get());
        m.AttachDatabase();
        m.OpenVoucher(-1);
        m.tblJV.FieldByName(QStringLiteral("TRANSDATE"))->SetAsDateTime(TDateTime::FromQDate(date));
        m.tblJV.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QString::fromLatin1(bank));
        m.tblJV.FieldByName(QStringLiteral("CHEQUENO"))->SetAsString(QString::fromLatin1(cheque));
        m.tblJV.FieldByName(QStringLiteral("PAYEE"))->SetAsString(QString::fromLatin1(payee));
        m.SetTypedAmount(ledgertest::C(amount));
        for (const VoucherLine& l : lines) {
            TDataSet& d = m.tblJVDet;
            d.Append();
            d.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QString::fromLatin1(l.account));
            d.FieldByName(QStringLiteral("PRIMEAMOUNT"))->SetAsCurrency(ledgertest::C(l.amount));
            if (l.dept)
                d.FieldByName(QStringLiteral("DEPTID"))->SetAsInteger(l.dept);
            if (l.project)
                d.FieldByName(QStringLiteral("PROJECTID"))->SetAsInteger(l.project);
            d.Post();
        }
        m.Save();
    }

    // The month's period end with the dollar at the rate given, as the period-end window runs it.
    void PeriodEnd(const QDate& date, int rate)
    {
        auto db = testsupport::OpenCompany(OldPath);
        TdmPeriodEnd m(nullptr, nullptr, 1, db.get());
        m.AttachDatabase();
        m.SetRatePeriod(date.month(), date.year());
        m.tblCurrency.Locate(QStringLiteral("CURRENCYID"), Variant(2));
        m.tblCurrency.Edit();
        m.tblCurrency.FieldByName(QStringLiteral("EXCHANGERATE"))->SetAsCurrency(Currency(rate));
        m.tblCurrency.Post();
        TPEHistory history;
        history.Connect(db.get(), m.WorkTransaction());
        history.AddRate({0, 0, 2, Currency(rate)});
        m.ProcessPeriodEnd(nullptr, &history, TDateTime::FromQDate(date));
    }

    void CutWithStock(const char* method);
};

} // namespace

TEST_F(CutOffRunTest, TheNewFileOpensWithTheOldFilesBalancesAtTheDateAndTheOldFileIsUnchanged)
{
    using namespace ledgertest;
    Books();
    // After the date: a voucher on a department, a project, a person and the dollar bank.
    Voucher(QDate(2026, 7, 15), {{Accounts::DollarBank, "2.5"}, {Accounts::OfficeExpense, "1000", Dept, Project},
                                 {Accounts::Payable, "-38500", 0, 0, Vendor}});
    Voucher(QDate(2026, 8, 1), {{Accounts::Cash, "77"}, {Accounts::Sales, "-77", Dept}});
    // The banks as leaves of the chart's tree, which the payment window offers.
    Exec(OldPath, {QStringLiteral("update USERS set OPC = 1, OPE = 1, ODC = 1, ODE = 1 where USERID = 1"),
                   QStringLiteral("update GLACCNT set LFT = 2, RGT = 3 where GLACCOUNT = '1101'"),
                   QStringLiteral("update GLACCNT set LFT = 5, RGT = 6 where GLACCOUNT = '1102'")});
    Banked(2, QDate(2026, 7, 20), Accounts::Cash, "5000", {{Accounts::OfficeExpense, "5000", Dept, Project}}, "CHQ-7", "PT Sinar");
    Banked(3, QDate(2026, 7, 21), Accounts::DollarBank, "10", {{Accounts::Sales, "10", 0, Project}}, "TT-1", "Toko Jaya");
    // The dollar revalued at the date's month end and at the next one.
    PeriodEnd(QDate(2026, 5, 31), 15800);
    PeriodEnd(QDate(2026, 6, 30), 16000);
    PeriodEnd(QDate(2026, 7, 31), 15500);
    const QString revaluedAfter = QStringLiteral("select j.TRANSDATE, h.GLACCOUNT, h.BASEAMOUNT, h.PRIMEAMOUNT from JV j join GLHIST h on "
                                                 "h.GLHISTID = j.GLHISTID where j.SOURCE = 'PE' and j.TRANSDATE > '2026-06-30' order by 1, 2");
    const QDate yearEnd(2026, 12, 31);
    const QStringList yearEndBefore = Balances(OldPath, yearEnd);
    const QString banked = QStringLiteral("select j.JVNUMBER, j.TRANSTYPE, j.CHEQUENO, j.PAYEE, j.JVAMOUNT, d.GLACCOUNT, d.RATE, d.PRIMEAMOUNT, "
                                          "d.GLAMOUNT from JV j join JVDET d on d.JVID = j.JVID and d.SEQ = 0 where j.TRANSDATE > '2026-06-30' "
                                          "and j.SOURCE = 'GL' and j.TRANSTYPE <> 'JV' order by 1");
    const QString afterDate = QStringLiteral("select j.JVNUMBER, j.TRANSDATE, j.TRANSDESCRIPTION, h.GLACCOUNT, h.BASEAMOUNT, h.PRIMEAMOUNT, "
                                             "h.DEPTID, h.PROJECTID, h.PERSONID from JV j join GLHIST h on h.GLHISTID = j.GLHISTID "
                                             "where j.TRANSDATE > '2026-06-30' and j.SOURCE = 'GL' order by 1, 4, 5");
    const QDate date(2026, 6, 30);
    const QStringList before = Balances(OldPath, date);
    const QStringList documentsBefore = Rows(OldPath, QStringLiteral("select JVID, JVNUMBER, TRANSDATE, JVAMOUNT from JV order by 1"));
    ASSERT_GE(before.size(), 10);
    auto driver = Driver(date);
    ASSERT_EQ(driver->OtherAttachments(), QStringList());
    ASSERT_EQ(driver->KindsNotCarried(), QStringList());
    QList<int> tasks;
    ASSERT_TRUE(driver->Run(nullptr, [&](int task, bool finished) {
        if (finished)
            tasks << task;
    }));
    EXPECT_TRUE(driver->Succeeded()) << driver->GetErrorLog().Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(tasks, (QList<int>{1, 2, 7, 3, 4, 5, 8, 6}));
    driver.reset();

    EXPECT_EQ(Balances(NewPath, date), before);
    EXPECT_EQ(Balances(OldPath, date), before);
    EXPECT_EQ(Rows(OldPath, QStringLiteral("select JVID, JVNUMBER, TRANSDATE, JVAMOUNT from JV order by 1")), documentsBefore);
    // Every voucher after the date arrives whole; the new ledger up to the date lies on the date.
    const QStringList oldAfter = Rows(OldPath, afterDate);
    EXPECT_EQ(oldAfter.size(), 9);
    EXPECT_EQ(Rows(NewPath, afterDate), oldAfter);
    // The revaluation after the date made again by the new file, with the same figures.
    const QStringList oldRevalued = Rows(OldPath, revaluedAfter);
    EXPECT_GE(oldRevalued.size(), 2) << oldRevalued.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(Rows(NewPath, revaluedAfter), oldRevalued);
    EXPECT_EQ(Balances(NewPath, yearEnd), yearEndBefore);
    EXPECT_EQ(Balances(OldPath, yearEnd), yearEndBefore);
    const QStringList oldBanked = Rows(OldPath, banked);
    EXPECT_EQ(oldBanked.size(), 2);
    EXPECT_EQ(Rows(NewPath, banked), oldBanked);
    // What vouchers left on the persons' accounts lies on them as one cut-off voucher at the date.
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select j.JVNUMBER, j.TRANSDATE, d.GLACCOUNT, d.SUBSIDIARY, d.GLAMOUNT from JV j join JVDET d on "
                                           "d.JVID = j.JVID where j.TRANSDATE <= '2026-06-30' and j.JVID in (select JVID from JVDET where SUBSIDIARY is not null) order by d.GLACCOUNT")),
              (QStringList{QStringLiteral("CutOff/30062026/0001|2026-06-30|1201|%1|300000").arg(Customer),
                           QStringLiteral("CutOff/30062026/0001|2026-06-30|2101|%1|-120000").arg(Vendor),
                           QStringLiteral("CutOff/30062026/0001|2026-06-30|3101|<null>|-180000")}));
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select distinct TRANSDATE from GLHIST where TRANSDATE <= '2026-06-30'")), QStringList{"2026-06-30"});
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select count(*) from (select GLHISTID from GLHIST group by GLHISTID having sum(BASEAMOUNT) <> 0)")),
              QStringList{"0"});
    // The new company continues the old numbering and costing, and is not marked incomplete.
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select MODULEID, NEXTNUMBER from NEXTINVOICENUMBER order by 1")),
              Rows(OldPath, QStringLiteral("select MODULEID, NEXTNUMBER from NEXTINVOICENUMBER order by 1")));
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select count(*) from UPGRADE where OBJECTNAME = '%1'").arg(QString::fromLatin1(MoveDataIncompleteMark))),
              QStringList{"0"});
}

TEST_F(CutOffRunTest, AFailureInAStepRemovesTheNewFileWritesTheLogAndLeavesTheOldFile)
{
    Books();
    const QDate date(2026, 6, 30);
    const QStringList before = Balances(OldPath, date);
    for (const char* stage : {"TImportLookup", "TImport_BSPL", "TAfterCutOff"}) {
        auto driver = Driver(date);
        driver->BeforeStage = [stage](const QString& name) {
            if (name == QLatin1String(stage))
                throw Exception(QStringLiteral("disk full"));
        };
        EXPECT_ANY_THROW(driver->Run(nullptr)) << stage;
        EXPECT_FALSE(driver->Completed());
        EXPECT_FALSE(QFile::exists(NewPath)) << stage;
        const QString log = driver->GetErrorLog().GetFileName();
        driver.reset();
        QFile f(log);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << stage;
        EXPECT_TRUE(QString::fromUtf8(f.readAll()).contains(QStringLiteral("The cut-off stopped at %1: disk full").arg(QLatin1String(stage))));
        EXPECT_EQ(Balances(OldPath, date), before) << stage;
        // The old company row is free again.
        ExecNoWait(OldPath, QStringLiteral("update COMPANY set COMPANYNAME = COMPANYNAME"));
    }
}

// Another user who signs in after the check and posts while the run reads the old file: the
// run reads the old file as it stood when it began, so the new file agrees with the old file of
// that moment, by plain sums, and the late postings stay in the old file alone.
TEST_F(CutOffRunTest, PostingsOfAnotherUserDuringTheRunAreNotSeenByIt)
{
    using namespace ledgertest;
    Books();
    Voucher(QDate(2026, 7, 15), {{Accounts::OfficeExpense, "1000", Dept, Project}, {Accounts::Cash, "-1000"}});
    const QDate date(2026, 6, 30);
    const QString afterDate = QStringLiteral("select j.JVNUMBER, j.TRANSDATE, h.GLACCOUNT, h.BASEAMOUNT, h.DEPTID, h.PROJECTID from JV j "
                                             "join GLHIST h on h.GLHISTID = j.GLHISTID where j.TRANSDATE > '2026-06-30' and j.SOURCE = 'GL' "
                                             "order by 1, 3, 4");
    const QStringList before = Balances(OldPath, date), afterBefore = Rows(OldPath, afterDate);
    ASSERT_EQ(afterBefore.size(), 2);
    auto driver = Driver(date);
    ASSERT_EQ(driver->OtherAttachments(), QStringList());
    // The postings land just before the stages that read what they change: a voucher after the
    // date before those are copied, one before the date before the account balances are taken.
    QStringList posted, refused;
    driver->BeforeStage = [&](const QString& stage) {
        const auto post = [&](const QDate& day, std::initializer_list<VoucherLine> lines) {
            try {
                Voucher(day, lines);
                posted << stage;
            } catch (const std::exception& e) {
                refused << QString::fromUtf8(e.what());
            }
        };
        if (stage == QLatin1String("TImport_JVAfter"))
            post(QDate(2026, 7, 20), {{Accounts::OfficeExpense, "700", Dept}, {Accounts::Cash, "-700"}});
        else if (stage == QLatin1String("TImport_BSPL"))
            post(QDate(2026, 6, 10), {{Accounts::Cash, "5000"}, {Accounts::Sales, "-5000", Dept, Project}});
    };
    ASSERT_TRUE(driver->Run(nullptr));
    EXPECT_TRUE(driver->Succeeded()) << driver->GetErrorLog().Errors.join(QLatin1Char('\n')).toStdString();
    driver.reset();
    EXPECT_EQ(posted.size() + refused.size(), 2) << refused.join(QLatin1Char('\n')).toStdString();

    EXPECT_EQ(Balances(NewPath, date), before);
    EXPECT_EQ(Rows(NewPath, afterDate), afterBefore);
    // What was posted meanwhile is in the old file (and only there).
    if (posted.contains(QStringLiteral("TImport_BSPL")))
        EXPECT_NE(Balances(OldPath, date), before);
    else
        EXPECT_EQ(Balances(OldPath, date), before);
    EXPECT_EQ(Rows(OldPath, afterDate).size(), afterBefore.size() + (posted.contains(QStringLiteral("TImport_JVAfter")) ? 2 : 0));
}

TEST_F(CutOffRunTest, ACompanyInUseOrHoldingWhatCannotBeCarriedIsRefusedBeforeAnythingIsMade)
{
    Books();
    const QDate date(2026, 5, 31);
    {
        auto driver = Driver(date);
        // Vouchers after the date are copied: nothing refused yet. Then stock and a ledger row
        // after the date that no document the run copies holds.
        EXPECT_EQ(driver->KindsNotCarried(), QStringList());
        Exec(OldPath, {QStringLiteral("insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, TRANSDATE, BASEAMOUNT, PRIMEAMOUNT) values (9001, 0, '6201', '2026-06-02', 1, 1)")});
        Exec(OldPath, {QStringLiteral("insert into ITEMHIST (ITEMHISTID, ITEMNO, TXDATE, QUANTITY) values (1, 'A', '2026-06-02', 1)")});
        EXPECT_EQ(driver->KindsNotCarried(), (QStringList{CutOffText::STR_KIND_ITEM_STOCK.Text(), CutOffText::STR_KIND_LEDGER_AFTER.Text()}));
        // Another user on the company: named by the server login until his program signs him
        // in, then by the user he signed in as.
        auto other = testsupport::OpenCompany(OldPath);
        EXPECT_EQ(driver->OtherAttachments(), QStringList{QStringLiteral("SYSDBA")});
        SetSessionUserName(other.get(), QStringLiteral("ANI"));
        EXPECT_EQ(driver->OtherAttachments(), QStringList{QStringLiteral("ANI")});
    }
    EXPECT_FALSE(QFile::exists(NewPath));
}

TEST_F(CutOffRunTest, ANewFileNameStaysInTheCompanysFolderAndAFreeOneIsFound)
{
    auto driver = Driver(QDate(2026, 6, 30));
    const QString folder = Company.FileInFolder(QString());
    EXPECT_EQ(driver->NewDatabaseNameFor(QStringLiteral("next")), folder + QStringLiteral("next.gdb"));
    EXPECT_EQ(driver->NewDatabaseNameFor(QStringLiteral(" Next.GDB ")), folder + QStringLiteral("Next.GDB"));
    for (const char* hostile : {"", "../evil", "..", "sub/evil.gdb", "C:\\evil.gdb", "server:evil", "a\"b", "evil\n.gdb", "/tmp/evil"})
        EXPECT_ANY_THROW(driver->NewDatabaseNameFor(QString::fromLatin1(hostile))) << hostile;
    QStringList existing{folder + QStringLiteral("COMPANY1.FDB"), folder + QStringLiteral("COMPANY2.FDB")};
    EXPECT_EQ(driver->FreeFileName([&](const QString& name) { return existing.contains(name); }), QStringLiteral("COMPANY3.FDB"));
}

void CutOffRunTest::CutWithStock(const char* method)
{
    const QDate date(2026, 6, 30);
    Books();
    Exec(OldPath, {QStringLiteral("update COMPANY set RESERVED3 = '%1'").arg(QLatin1String(method))});
    Stock();
    // After the date: an adjustment of value, a transfer and an issue.
    const QDate yearEnd(2026, 12, 31);
    Adjust(QDate(2026, 7, 3), 3, "A", 2, "300");
    Transfer(QDate(2026, 7, 5), 3, 2, "B", 2);
    Adjust(QDate(2026, 7, 8), 1, "B", -1);
    const QString adjustmentsAfter = QStringLiteral("select a.ADJNO, a.ADJDATE, a.ADJACCOUNT, a.ADJCHECK, a.WAREHOUSEID, d.ITEMNO, d.WAREHOUSEID, "
                                                    "d.QTYDIFFERENCE, d.VALUEDIFFERENCE, h.QUANTITY, h.COST from ITEMADJ a join ITADJDET d on "
                                                    "d.ITEMADJID = a.ITEMADJID join ITEMHIST h on h.ITEMHISTID = d.ITEMHISTID where a.ADJDATE > '2026-06-30' order by 1");
    const QString transfersAfter = QStringLiteral("select m.TRANSFERNO, m.TRANSFERDATE, m.FROMWHID, m.TOWHID, d.ITEMNO, d.QUANTITY from WTRAN m "
                                                  "join WTRANDET d on d.TRANSFERID = m.TRANSFERID where m.TRANSFERDATE > '2026-06-30' order by 1");
    {
        TReffCutOff settle(OldPath, nullptr, LocalInfo(OldPath));
        settle.RebuildOldHistories();
        settle.OldTransaction().Commit();
    }
    const QStringList balances = Balances(OldPath, date), items = ItemState(OldPath, date);
    const QStringList yearEndBalances = Balances(OldPath, yearEnd), yearEndItems = ItemState(OldPath, yearEnd);
    const QStringList oldAdjustmentsAfter = Rows(OldPath, adjustmentsAfter), oldTransfersAfter = Rows(OldPath, transfersAfter);
    EXPECT_EQ(oldAdjustmentsAfter.size(), 2);
    EXPECT_EQ(oldTransfersAfter.size(), 1);
    const QString documents = QStringLiteral("select h.ITEMHISTID, h.ITEMNO, h.TXDATE, h.QUANTITY, h.COST, h.COSTAVR, h.WAREHOUSEID from ITEMHIST h order by 1");
    const QStringList oldDocuments = Rows(OldPath, documents);
    // Stock in every warehouse: 10 - 4 - 2 + 1, 5 - 1 and 3 + 2 units.
    for (const char* row : {"A|1|5", "A|2|4", "A|3|5", "B|1|5", "B|2|4", "B|3|5"})
        EXPECT_TRUE(items.contains(QLatin1String(row))) << row << " in " << items.join(QLatin1Char(' ')).toStdString();

    // The item stage fails first: nothing is left of the new file.
    auto failing = Driver(date);
    failing->BeforeStage = [](const QString& name) {
        if (name == QLatin1String("TcuItemByWarehouse"))
            throw Exception(QStringLiteral("disk full"));
    };
    EXPECT_ANY_THROW(failing->Run(nullptr));
    failing.reset();
    EXPECT_FALSE(QFile::exists(NewPath));
    EXPECT_EQ(Rows(OldPath, documents), oldDocuments);

    auto driver = Driver(date);
    ASSERT_EQ(driver->KindsNotCarried(), QStringList());
    ASSERT_TRUE(driver->Run(nullptr));
    EXPECT_TRUE(driver->Succeeded()) << driver->GetErrorLog().Errors.join(QLatin1Char('\n')).toStdString();
    driver.reset();
    EXPECT_EQ(ItemState(NewPath, date), items);
    EXPECT_EQ(Balances(NewPath, date), balances);
    EXPECT_EQ(Rows(OldPath, documents), oldDocuments);
    EXPECT_EQ(Balances(OldPath, date), balances);
    // The documents after the date as they stand, and what they leave at the year's end.
    EXPECT_EQ(Rows(NewPath, adjustmentsAfter), oldAdjustmentsAfter);
    EXPECT_EQ(Rows(NewPath, transfersAfter), oldTransfersAfter);
    EXPECT_EQ(ItemState(NewPath, yearEnd), yearEndItems);
    EXPECT_EQ(Balances(NewPath, yearEnd), yearEndBalances);
    // Written at the date as the cut-off's own documents: A lies in its own warehouse 2, B in the
    // first one.
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select a.ADJNO, a.ADJDATE, a.WAREHOUSEID, d.ITEMNO, d.WAREHOUSEID, sum(d.QTYDIFFERENCE), "
                                           "sum(d.VALUEDIFFERENCE) from ITEMADJ a join ITADJDET d on d.ITEMADJID = a.ITEMADJID "
                                           "where a.ADJDATE <= '2026-06-30' group by 1, 2, 3, 4, 5 order by 1")),
              (QStringList{"CutOff/30062026/0001|2026-06-30|1|B|1|14|" + items.last().section(QLatin1Char('|'), 2, 2),
                           "CutOff/30062026/0002|2026-06-30|2|A|2|14|" + items[items.size() - 2].section(QLatin1Char('|'), 2, 2)}));
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select m.TRANSFERNO, m.FROMWHID, m.TOWHID, d.ITEMNO, d.QUANTITY from WTRAN m join WTRANDET d "
                                           "on d.TRANSFERID = m.TRANSFERID where m.TRANSFERDATE <= '2026-06-30' order by 1, 4")),
              (QStringList{"CutOff/30062026/0001|1|2|B|4", "CutOff/30062026/0002|1|3|B|5", "CutOff/30062026/0003|2|1|A|5",
                           "CutOff/30062026/0004|2|3|A|5"}));
}

TEST_F(CutOffRunTest, TheNewFileHoldsTheOldStockPerWarehouseAtTheAverageCost)
{
    CutWithStock("AVERAGE");
}

TEST_F(CutOffRunTest, TheNewFileHoldsTheOldStockPerWarehouseInTheOpenFIFOLayers)
{
    CutWithStock("FIFO");
}

TEST_F(CutOffRunTest, StockDocumentsAfterTheDateAreCarriedAndOtherStockMovementsAfterItRefused)
{
    Books();
    Stock();
    auto driver = Driver(QDate(2026, 5, 31));
    Adjust(QDate(2026, 7, 1), 2, "A", 1, "10");
    Exec(OldPath, {QStringLiteral("update ITEMHIST set QTYCONTROL = 1 where ITEMNO = 'B'")});
    EXPECT_EQ(driver->KindsNotCarried(), QStringList()) << "adjustments, transfers and control counts are carried";
    // A movement after the date that no adjustment holds (another document's).
    Exec(OldPath, {QStringLiteral("insert into ITEMHIST (ITEMHISTID, ITEMNO, TXDATE, QUANTITY, WAREHOUSEID) values (gen_id(ITEMHIST_GEN, 1), 'B', "
                                  "'2026-07-02', -1, 1)")});
    EXPECT_EQ(driver->KindsNotCarried(), QStringList{CutOffText::STR_KIND_ITEM_STOCK.Text()});
}

TEST_F(CutOffRunTest, AStockDocumentTheNewFileRefusesLeavesNothingOfItselfAndIsAnErrorOfTheRun)
{
    Books();
    Stock();
    Transfer(QDate(2026, 7, 5), 3, 2, "B", 2);
    Transfer(QDate(2026, 7, 6), 1, 2, "A", 1);
    // The first one asks for more than warehouse 3 holds.
    Exec(OldPath, {QStringLiteral("update WTRANDET set QUANTITY = 100 where TRANSFERID = (select TRANSFERID from WTRAN where TRANSFERDATE = '2026-07-05')")});
    const QString number = Scalar(OldPath, QStringLiteral("select TRANSFERNO from WTRAN where TRANSFERDATE = '2026-07-05'"));
    auto driver = Driver(QDate(2026, 6, 30));
    ASSERT_TRUE(driver->Run(nullptr));
    EXPECT_FALSE(driver->Succeeded());
    const QStringList errors = driver->GetErrorLog().Errors;
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("%1 '%2': ").arg(CutOffText::STR_KIND_ITEM_TRANSFER.Text(), number))) << errors[0].toStdString();
    driver.reset();
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select m.TRANSFERDATE, d.ITEMNO, d.QUANTITY from WTRAN m left join WTRANDET d on d.TRANSFERID = m.TRANSFERID "
                                           "where m.TRANSFERDATE > '2026-06-30'")),
              QStringList{"2026-07-06|A|1"});
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select count(*) from WTRANDET d where not exists(select 1 from WTRAN m where m.TRANSFERID = d.TRANSFERID)")),
              QStringList{"0"});
}

namespace {

class CutOffSerialTest : public CutOffRunTest {
protected:
    void CutWithSerials(const char* method);
    // Batch numbers of item B on the document lines of a date (the adjustment's movement, or the
    // transfer's line), with the sign of a movement: 1 in, -1 out, 0 a transfer.
    void Serial(const char* date, const char* number, int quantity, int sign)
    {
        const QString snid = QStringLiteral("(select SNID from SERIALNUMBERS where ITEMNO = 'B' and SERIALNUMBER = '%1')").arg(QLatin1String(number));
        const QString line = sign == 0 ? QStringLiteral("select d.ITEMHISTID from WTRANDET d join WTRAN w on w.TRANSFERID = d.TRANSFERID "
                                                        "where w.TRANSFERDATE = '%1' and d.ITEMNO = 'B'")
                                       : QStringLiteral("select d.ITEMHISTID from ITADJDET d join ITEMADJ a on a.ITEMADJID = d.ITEMADJID "
                                                        "where a.ADJDATE = '%1' and d.ITEMNO = 'B'");
        Exec(OldPath, {QStringLiteral("insert into SNHISTORY (ITEMHISTID, SNID, QUANTITY, SNSIGN) values ((%1), %2, %3, %4)")
                           .arg(line.arg(QLatin1String(date)), snid)
                           .arg(quantity)
                           .arg(sign)});
    }
    // The numbers in stock per warehouse at the date, and the control quantities per warehouse.
    static QStringList SerialState(const QString& path, const QDate& date)
    {
        const QString d = date.toString(Qt::ISODate);
        QStringList rows = Rows(path, QStringLiteral(
            "select n.ITEMNO, n.SERIALNUMBER, X.WH, sum(X.QTY) from (select s.SNID, h.WAREHOUSEID WH, s.QUANTITY * s.SNSIGN QTY from SNHISTORY s "
            "join ITEMHIST h on h.ITEMHISTID = s.ITEMHISTID where h.TXDATE <= '%1' union all select s.SNID, w.TOWHID, s.QUANTITY from SNHISTORY s "
            "join WTRANDET t on t.ITEMHISTID = s.ITEMHISTID join WTRAN w on w.TRANSFERID = t.TRANSFERID where w.TRANSFERDATE <= '%1' union all "
            "select s.SNID, w.FROMWHID, -s.QUANTITY from SNHISTORY s join WTRANDET t on t.ITEMHISTID = s.ITEMHISTID join WTRAN w on "
            "w.TRANSFERID = t.TRANSFERID where w.TRANSFERDATE <= '%1') X join SERIALNUMBERS n on n.SNID = X.SNID group by 1, 2, 3 "
            "having sum(X.QTY) <> 0 order by 1, 2, 3").arg(d));
        rows << Rows(path, QStringLiteral("select 'C', i.ITEMNO, w.WAREHOUSEID, b.CONTROLQTY from ITEM i cross join WAREHS w left join "
                                          "GET_ITEMBALANCEWH('%1', i.ITEMNO, w.WAREHOUSEID) b on 1 = 1 where i.ITEMTYPE = 0 and b.CONTROLQTY <> 0 "
                                          "order by 2, 3").arg(d));
        return rows;
    }
};

} // namespace

void CutOffSerialTest::CutWithSerials(const char* method)
{
    const QDate date(2026, 6, 30), yearEnd(2026, 12, 31);
    Books();
    {
        Exec(OldPath, {QStringLiteral("update COMPANY set RESERVED3 = '%1'").arg(QLatin1String(method)),
                       QStringLiteral("update ITEM set MANAGESN = 1 where ITEMNO = 'B'")});
        for (const char* number : {"B-1", "B-2", "B-3", "B-4"})
            Exec(OldPath, {QStringLiteral("insert into SERIALNUMBERS (SNID, SERIALNUMBER, SNTYPE, ITEMNO) values (gen_id(SERIALNUMBERS_GEN, 1), '%1', 2, 'B')")
                               .arg(QLatin1String(number))});
        Stock();
        // In: 6 + 4 in warehouse 1, 5 in 2, 3 in 3; out of 1: 4 of B-1; moved: 2 of B-2 to 3, 1 of
        // B-3 to 1.
        Serial("2026-02-03", "B-1", 6, 1);
        Serial("2026-02-03", "B-2", 4, 1);
        Serial("2026-03-04", "B-3", 5, 1);
        Serial("2026-03-20", "B-4", 3, 1);
        Serial("2026-04-07", "B-1", 4, -1);
        Serial("2026-05-02", "B-2", 2, 0);
        Serial("2026-06-01", "B-3", 1, 0);
        // Control counts: A's first receipt and its move to warehouse 3, B's issue.
        Exec(OldPath, {QStringLiteral("update ITEMHIST set QTYCONTROL = 3 where ITEMHISTID = (select d.ITEMHISTID from ITADJDET d join ITEMADJ a on "
                                      "a.ITEMADJID = d.ITEMADJID where a.ADJDATE = '2026-02-03' and d.ITEMNO = 'A')"),
                       QStringLiteral("update WTRANDET set QTYCONTROL = 1 where ITEMNO = 'A' and TRANSFERID = (select TRANSFERID from WTRAN where "
                                      "TRANSFERDATE = '2026-05-02' and TRANSFERID in (select TRANSFERID from WTRANDET where ITEMNO = 'A'))"),
                       QStringLiteral("update ITEMHIST set QTYCONTROL = -2 where ITEMHISTID = (select d.ITEMHISTID from ITADJDET d join ITEMADJ a on "
                                      "a.ITEMADJID = d.ITEMADJID where a.ADJDATE = '2026-04-07' and d.ITEMNO = 'B')")});
        // After the date: B-4 moved from 3 to 2, one B-1 issued.
        Transfer(QDate(2026, 7, 5), 3, 2, "B", 2);
        Adjust(QDate(2026, 7, 8), 1, "B", -1);
        Serial("2026-07-05", "B-4", 2, 0);
        Serial("2026-07-08", "B-1", 1, -1);
        {
            TReffCutOff settle(OldPath, nullptr, LocalInfo(OldPath));
            settle.RebuildOldHistories();
            settle.OldTransaction().Commit();
        }
        const QStringList serials = SerialState(OldPath, date), yearEndSerials = SerialState(OldPath, yearEnd);
        EXPECT_EQ(serials, (QStringList{"B|B-1|1|2", "B|B-2|1|2", "B|B-2|3|2", "B|B-3|1|1", "B|B-3|2|4", "B|B-4|3|3",
                                        "C|A|1|2", "C|A|3|1", "C|B|1|-2"}));
        const QStringList items = ItemState(OldPath, date), balances = Balances(OldPath, date);
        const QStringList yearEndItems = ItemState(OldPath, yearEnd);

        auto driver = Driver(date);
        ASSERT_EQ(driver->KindsNotCarried(), QStringList());
        ASSERT_TRUE(driver->Run(nullptr));
        EXPECT_TRUE(driver->Succeeded()) << driver->GetErrorLog().Errors.join(QLatin1Char('\n')).toStdString();
        driver.reset();
        EXPECT_EQ(SerialState(NewPath, date), serials);
        EXPECT_EQ(SerialState(NewPath, yearEnd), yearEndSerials);
        // The counts leave quantity, value and costs as they were.
        EXPECT_EQ(ItemState(NewPath, date), items);
        EXPECT_EQ(ItemState(NewPath, yearEnd), yearEndItems);
        EXPECT_EQ(Balances(NewPath, date), balances);
        EXPECT_EQ(SerialState(OldPath, date), serials) << "the old file keeps its numbers";
    }
}

TEST_F(CutOffSerialTest, SerialNumbersAndControlQuantitiesLieInTheWarehousesTheOldFileHeldThemOnAverage)
{
    CutWithSerials("AVERAGE");
}

TEST_F(CutOffSerialTest, SerialNumbersAndControlQuantitiesLieInTheWarehousesTheOldFileHeldThemOnFIFO)
{
    CutWithSerials("FIFO");
}

// The standard costs and selling prices in force at the date: the latest document of each kind on
// or before the date (one on the date itself counts) takes, for every item or conversion cost it
// lacks, the newest value before the date from the older documents; its own lines stay, and the
// documents after the date arrive as they stand.
TEST_F(CutOffRunTest, TheLatestStandardCostsAndPricesBeforeTheDateCarryEveryValueInForce)
{
    Books();
    Exec(OldPath, {
        QStringLiteral("update USERS set STDCOSTC = 1, STDCOSTE = 1, CONVSTDCOSTC = 1, CONVSTDCOSTE = 1, PRICEADJC = 1, PRICEADJE = 1 where USERID = 1"),
        QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, COSTMETHOD) values ('C', 'Part C', 0, 'AVERAGE')"),
        QStringLiteral("insert into PRODEXPENSE (EXPENSEID, EXPENSENO, EXPENSENAME) values (1, 'LAB', 'Labour')"),
        QStringLiteral("insert into PRODEXPENSE (EXPENSEID, EXPENSENO, EXPENSENAME) values (2, 'OVH', 'Overhead')"),
    });
    struct Doc { int id; const char* date; std::initializer_list<std::pair<const char*, const char*>> lines; };
    // Item costs: the oldest has A, B and C; two on 10 January, the higher id's C wins; A newer
    // in March; the one in force (on the date) holds B only; one after the date.
    const Doc itemDocs[] = {{1, "2026-01-10", {{"A", "100"}, {"B", "200"}, {"C", "300"}}}, {5, "2026-01-10", {{"C", "310"}}},
                            {2, "2026-03-01", {{"A", "150"}}}, {3, "2026-06-30", {{"B", "250"}}}, {4, "2026-08-01", {{"A", "999"}}}};
    for (const Doc& d : itemDocs) {
        Exec(OldPath, {QStringLiteral("insert into ITEMSTANDARDCOST (ID, STDCOSTADJNO, EFFECTIVEDATE, STDCOSTADJDATE) values (%1, 'SC-%1', '%2', '%2')")
                           .arg(d.id).arg(QLatin1String(d.date))});
        for (const auto& [item, cost] : d.lines)
            Exec(OldPath, {QStringLiteral("insert into ITEMSTANDARDCOSTDET (ID, ITEMNO, STANDARDCOST) values (%1, '%2', %3)")
                               .arg(d.id).arg(QLatin1String(item), QLatin1String(cost))});
    }
    const Doc convDocs[] = {{1, "2026-02-01", {{"1", "50"}, {"2", "70"}}}, {2, "2026-05-01", {{"1", "55"}}}};
    for (const Doc& d : convDocs) {
        Exec(OldPath, {QStringLiteral("insert into CONVERSIONSTANDARDCOST (ID, CONVERSIONSTDCOSTNO, EFFECTIVEDATE, STDCOSTDATE) values (%1, 'CC-%1', '%2', '%2')")
                           .arg(d.id).arg(QLatin1String(d.date))});
        for (const auto& [cost, rate] : d.lines)
            Exec(OldPath, {QStringLiteral("insert into CONVERSIONSTANDARDCOSTDET (ID, COSTID, RATEPERHOUR) values (%1, %2, %3)")
                               .arg(d.id).arg(QLatin1String(cost), QLatin1String(rate))});
    }
    Exec(OldPath, {QStringLiteral("insert into MATERIALSTANDARDCOST (ID, STANDARDNO, EFFECTIVEDATE, STANDARDDATE) values (1, 'PA-1', '2026-01-05', '2026-01-05')"),
                   QStringLiteral("insert into MATERIALSTANDARDCOST (ID, STANDARDNO, EFFECTIVEDATE, STANDARDDATE) values (2, 'PA-2', '2026-04-05', '2026-04-05')"),
                   QStringLiteral("insert into MATERIALSTDCOSTDET (ID, ITEMNO, STANDARDCOST, PRICE1, PRICE2, PRICE3, PRICE4, PRICE5) values "
                                  "(1, 'A', 10, 11, 12, 13, 14, 15)"),
                   QStringLiteral("insert into MATERIALSTDCOSTDET (ID, ITEMNO, STANDARDCOST, PRICE1, PRICE2, PRICE3, PRICE4, PRICE5) values "
                                  "(1, 'B', 20, 21, 22, 23, 24, 25.5)"),
                   QStringLiteral("insert into MATERIALSTDCOSTDET (ID, ITEMNO, STANDARDCOST, PRICE1) values (2, 'B', 30, 31)")});
    const QString later = QStringLiteral("select m.STDCOSTADJNO, m.EFFECTIVEDATE, d.ITEMNO, d.STANDARDCOST from ITEMSTANDARDCOST m join "
                                         "ITEMSTANDARDCOSTDET d on d.ID = m.ID where m.EFFECTIVEDATE > '2026-06-30' order by 1, 3");
    const QStringList oldLater = Rows(OldPath, later);
    auto driver = Driver(QDate(2026, 6, 30));
    ASSERT_TRUE(driver->Run(nullptr));
    EXPECT_TRUE(driver->Succeeded()) << driver->GetErrorLog().Errors.join(QLatin1Char('\n')).toStdString();
    driver.reset();
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select m.STDCOSTADJNO, d.ITEMNO, d.STANDARDCOST from ITEMSTANDARDCOST m join ITEMSTANDARDCOSTDET d "
                                           "on d.ID = m.ID where m.EFFECTIVEDATE <= '2026-06-30' order by 1, 2")),
              (QStringList{"SC-3|A|150", "SC-3|B|250", "SC-3|C|310"}));
    EXPECT_EQ(Rows(NewPath, later), oldLater);
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select m.CONVERSIONSTDCOSTNO, d.COSTID, d.RATEPERHOUR from CONVERSIONSTANDARDCOST m join "
                                           "CONVERSIONSTANDARDCOSTDET d on d.ID = m.ID order by 1, 2")),
              (QStringList{"CC-2|1|55", "CC-2|2|70"}));
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select m.STANDARDNO, d.ITEMNO, d.STANDARDCOST, d.PRICE1, d.PRICE2, d.PRICE3, d.PRICE4, d.PRICE5 from "
                                           "MATERIALSTANDARDCOST m join MATERIALSTDCOSTDET d on d.ID = m.ID order by 1, 2")),
              (QStringList{"PA-2|A|10|11|12|13|14|15", "PA-2|B|30|31|0|0|0|0"}));
}

// What no carried document explains on receivable and payable accounts (entries without a person)
// lies, after the cut-off, on cut-off customers and vendors of the account's currency: a name
// another currency's person holds takes the next "_n". A foreign bank's difference in rupiah
// alone arrives as it stands.
TEST_F(CutOffRunTest, WhatNoDocumentExplainsOnReceivablesAndPayablesLiesOnCutOffPersons)
{
    using namespace ledgertest;
    Books();
    Exec(OldPath, {QStringLiteral("insert into PERSONDATA (ID, PERSONNO, NAME, PERSONTYPE, CURRENCYID, CUSTOMERTYPEID) values "
                                  "(500, 'CutOff_Customer', 'CutOff_Customer', 0, 2, 1)")});
    // Journal entries without a person (the voucher window asks for one, older data did not).
    const auto entry = [this](int id, const char* account, const char* base, const char* prime, const char* other) {
        Exec(OldPath, {QStringLiteral("insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, TRANSDATE, GLYEAR, GLPERIOD, BASEAMOUNT, PRIMEAMOUNT) values "
                                      "(%1, 0, '%2', '2026-04-02', 2026, 4, %3, %4)")
                           .arg(id)
                           .arg(QLatin1String(account), QLatin1String(base), QLatin1String(prime)),
                       QStringLiteral("insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, TRANSDATE, GLYEAR, GLPERIOD, BASEAMOUNT, PRIMEAMOUNT) values "
                                      "(%1, 1, '%2', '2026-04-02', 2026, 4, 0 - %3, 0 - %3)")
                           .arg(id)
                           .arg(QLatin1String(other), QLatin1String(base))});
    };
    entry(9001, Accounts::Receivable, "5000", "5000", Accounts::Sales);
    entry(9002, Accounts::DollarReceivable, "150000", "10", Accounts::Sales);
    entry(9003, Accounts::Payable, "-7000", "-7000", Accounts::OfficeExpense);
    // An exchange difference on the dollar bank: rupiah without dollars.
    entry(9004, Accounts::DollarBank, "150", "0", Accounts::UnrealizedGainLoss);
    const QDate date(2026, 6, 30);
    const QString trialBalance = QStringLiteral("select GLACCOUNT, sum(BASEAMOUNT), sum(PRIMEAMOUNT) from GLHIST where TRANSDATE <= '2026-06-30' "
                                                "group by GLACCOUNT having sum(BASEAMOUNT) <> 0 or sum(PRIMEAMOUNT) <> 0 order by 1");
    const QStringList before = Rows(OldPath, trialBalance);
    auto driver = Driver(date);
    ASSERT_EQ(driver->KindsNotCarried(), QStringList());
    ASSERT_TRUE(driver->Run(nullptr));
    EXPECT_TRUE(driver->Succeeded()) << driver->GetErrorLog().Errors.join(QLatin1Char('\n')).toStdString();
    driver.reset();
    EXPECT_EQ(Rows(NewPath, trialBalance), before);
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select p.NAME, p.PERSONTYPE, p.CURRENCYID, b.AMOUNT from PERSONDATA p join GET_PERSONBALANCE(p.ID, "
                                           "'2026-06-30', '2026-06-01') b on 1 = 1 where p.NAME starting with 'CutOff_' order by 1")),
              (QStringList{"CutOff_Customer|0|2|0", "CutOff_Customer_1|0|1|5000", "CutOff_USD|0|2|10", "CutOff_Vendor|1|1|7000"}));
    // The persons' own balances came over as they were.
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select b.AMOUNT from GET_PERSONBALANCE(%1, '2026-06-30', '2026-06-01') b").arg(Customer)),
              QStringList{"300000"});
}
