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
#include "ledger/JVDM.h"
#include <QtCore/QFile>

using namespace cutofftest;
using ledgertest::C;

namespace {

struct Line {
    const char* account;
    const char* amount; // debit positive, credit negative; in the account's currency
    int dept = 0;
    int project = 0;
    int person = 0;
};

class CutOffRunTest : public CutOffTest {
protected:
    void SetUp() override
    {
        CutOffTest::SetUp();
        Exec(OldPath, {QStringLiteral("insert into USERS (USERID, USERNAME, USERLEVEL) values (1, 'CLERK', 2)"),
                       QStringLiteral("update USERS set JVC = 1, JVE = 1 where USERID = 1"),
                       QStringLiteral("insert into CUSTTYPE (CUSTOMERTYPEID, TYPENAME) values (1, 'Retail')"),
                       QStringLiteral("update PERSONDATA set CUSTOMERTYPEID = 1 where PERSONTYPE = 0"),
                       QStringLiteral("update COMPANY set STARTDATE = '2026-01-01', RESERVED3 = 'AVERAGE', FISCALYEAR = 2026, STARTMONTH = 1")});
    }

    // A voucher saved through the voucher module, as a clerk enters it.
    void Voucher(const QDate& date, std::initializer_list<Line> lines)
    {
        auto db = testsupport::OpenCompany(OldPath);
        TdmJV m(nullptr, 1, 1, -1, nullptr, db.get());
        m.AttachDatabase();
        m.OpenVoucher(-1);
        m.tblJV.FieldByName(QStringLiteral("TRANSDATE"))->SetAsDateTime(TDateTime::FromQDate(date));
        for (const Line& l : lines) {
            TDataSet& d = m.tblJVDet;
            d.Append();
            d.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QString::fromLatin1(l.account));
            const Currency a = C(l.amount);
            if (QString::fromLatin1(l.account) == QLatin1String(ledgertest::Accounts::DollarBank))
                d.FieldByName(QStringLiteral("PRIMEAMOUNT"))->SetAsCurrency(a);
            else if (a >= Currency())
                d.FieldByName(QStringLiteral("DEBIT"))->SetAsCurrency(a);
            else
                d.FieldByName(QStringLiteral("CREDIT"))->SetAsCurrency(-a);
            if (l.dept)
                d.FieldByName(QStringLiteral("DEPTID"))->SetAsInteger(l.dept);
            if (l.project)
                d.FieldByName(QStringLiteral("PROJECTID"))->SetAsInteger(l.project);
            if (l.person)
                d.FieldByName(QStringLiteral("SUBSIDIARY"))->SetAsInteger(l.person);
            d.Post();
        }
        m.Save();
    }

    void Books()
    {
        using namespace ledgertest;
        Voucher(QDate(2026, 3, 15), {{Accounts::Cash, "1000000"}, {Accounts::Sales, "-1000000", Dept, Project}});
        Voucher(QDate(2026, 4, 20), {{Accounts::OfficeExpense, "250000.5", Dept}, {Accounts::Cash, "-250000.5"}});
        Voucher(QDate(2026, 5, 10), {{Accounts::DollarBank, "100"}, {Accounts::Sales, "-1500000", 0, Project}});
        Voucher(QDate(2026, 5, 12), {{Accounts::Receivable, "300000", 0, 0, Customer}, {Accounts::ServiceRevenue, "-300000", Dept}});
        Voucher(QDate(2026, 6, 30), {{Accounts::OfficeExpense, "120000"}, {Accounts::Payable, "-120000", 0, 0, Vendor}});
    }

    std::unique_ptr<TCutOff> Driver(const QDate& date)
    {
        auto driver = std::make_unique<TCutOff>(OldPath, nullptr, 1, LocalInfo(OldPath));
        driver->GetErrorLog().SetFolder(Company.FileInFolder(QString()));
        driver->SetCutOffDate(date);
        driver->LoadCostingMethod();
        driver->SetNewDatabaseName(driver->NewDatabaseNameFor(QStringLiteral("company1.fdb")));
        return driver;
    }

    // What both files must agree on at the date, read by plain statements.
    static QStringList Balances(const QString& path, const QDate& date)
    {
        const QString d = date.toString(Qt::ISODate), y = QDate(date.year(), 1, 1).toString(Qt::ISODate);
        QStringList rows = Rows(path, QStringLiteral("select GLACCOUNT, sum(BASEAMOUNT), sum(PRIMEAMOUNT) from GLHIST where TRANSDATE <= '%1' "
                                                     "group by GLACCOUNT having sum(BASEAMOUNT) <> 0 or sum(PRIMEAMOUNT) <> 0 order by 1").arg(d));
        rows << Rows(path, QStringLiteral("select 'P', h.PROJECTID, h.GLACCOUNT, sum(h.BASEAMOUNT) from GLHIST h join GLACCNT g on g.GLACCOUNT = h.GLACCOUNT "
                                          "where g.ACCOUNTTYPE between 17 and 21 and h.PROJECTID is not null and h.TRANSDATE between '%1' and '%2' "
                                          "group by 2, 3 having sum(h.BASEAMOUNT) <> 0 order by 2, 3").arg(y, d));
        rows << Rows(path, QStringLiteral("select 'D', h.DEPTID, h.GLACCOUNT, sum(h.BASEAMOUNT) from GLHIST h join GLACCNT g on g.GLACCOUNT = h.GLACCOUNT "
                                          "where g.ACCOUNTTYPE between 17 and 21 and h.DEPTID is not null and h.TRANSDATE between '%1' and '%2' "
                                          "group by 2, 3 having sum(h.BASEAMOUNT) <> 0 order by 2, 3").arg(y, d));
        rows << Rows(path, QStringLiteral("select p.ID, b.AMOUNT from PERSONDATA p left join GET_PERSONBALANCE(p.ID, '%1', '%2') b on b.ID = p.ID "
                                          "where b.AMOUNT <> 0 order by 1").arg(d, y));
        return rows;
    }
};

} // namespace

TEST_F(CutOffRunTest, TheNewFileOpensWithTheOldFilesBalancesAtTheDateAndTheOldFileIsUnchanged)
{
    Books();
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
    // The whole new ledger lies on the date; every journal of it balances.
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select distinct TRANSDATE from GLHIST")), QStringList{"2026-06-30"});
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
        // A voucher after the date, stock, and a sales invoice.
        EXPECT_EQ(driver->KindsNotCarried(), QStringList{CutOffText::STR_KIND_LEDGER_AFTER.Text()});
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
