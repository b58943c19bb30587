// A whole cut-off of a company whose books were written through the voucher module: the new
// file opens with the old file's balances at the date (per account, per project and department
// for the year's profit and loss, per customer and vendor), the old file keeps its documents and
// balances, a failure in a step removes the new file and writes the log, and a company that is
// in use or holds what the steps cannot carry yet is refused before anything is made.
#include "CutOffFixture.h"
#include "cutoff/CutOffText.h"
#include "cutoff/CutOffUnit.h"
#include "dbadmin/MoveDataDM.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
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
    const QString afterDate = QStringLiteral("select j.JVNUMBER, j.TRANSDATE, j.TRANSDESCRIPTION, h.GLACCOUNT, h.BASEAMOUNT, h.PRIMEAMOUNT, "
                                             "h.DEPTID, h.PROJECTID, h.PERSONID from JV j join GLHIST h on h.GLHISTID = j.GLHISTID "
                                             "where j.TRANSDATE > '2026-06-30' order by 1, 4, 5");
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
    EXPECT_EQ(oldAfter.size(), 5);
    EXPECT_EQ(Rows(NewPath, afterDate), oldAfter);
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

TEST_F(CutOffRunTest, ACompanyInUseOrHoldingWhatCannotBeCarriedIsRefusedBeforeAnythingIsMade)
{
    Books();
    const QDate date(2026, 5, 31);
    {
        auto driver = Driver(date);
        // Vouchers after the date are copied: nothing refused yet. Then a sales invoice, stock and
        // a ledger row after the date that no voucher holds.
        EXPECT_EQ(driver->KindsNotCarried(), QStringList());
        Exec(OldPath, {QStringLiteral("insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, TRANSDATE, BASEAMOUNT, PRIMEAMOUNT) values (9001, 0, '6201', '2026-06-02', 1, 1)")});
        Exec(OldPath, {QStringLiteral("insert into ARINV (ARINVOICEID, INVOICENO, CUSTOMERID, INVOICEDATE, DELIVERYORDER) values (1, 'SI-1', %1, '2026-02-01', 0)")
                           .arg(ledgertest::Customer),
                       QStringLiteral("insert into ITEMHIST (ITEMHISTID, ITEMNO, TXDATE, QUANTITY) values (1, 'A', '2026-02-01', 1)")});
        EXPECT_EQ(driver->KindsNotCarried(), (QStringList{CutOffText::STR_KIND_SALES_INVOICE.Text(), CutOffText::STR_KIND_ITEM_STOCK.Text(),
                                                          CutOffText::STR_KIND_LEDGER_AFTER.Text()}));
        // Another user signed in to the company.
        auto other = testsupport::OpenCompany(OldPath);
        EXPECT_EQ(driver->OtherAttachments().size(), 1);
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
