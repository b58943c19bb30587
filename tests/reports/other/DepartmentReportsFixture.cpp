/*
 * Builds the company that the department report tests run against and works out the figures they
 * expect. Seed statements lay down the accounts and the department tree; SetUp then enters an
 * opening balance, budgets, vouchers and invoices through the application's own window and data
 * modules, so the rows are those the program itself writes. The Plain functions sum GLHIST and
 * DEPARTMENTBUDGET with short SQL and no report code, which makes them an independent check. In
 * GLHIST a debit is positive and a credit negative, and the functions for credits and revenue turn
 * the sign round.
 */
#include "DepartmentReportsFixture.h"

#include "core/GlobalData.h"
#include "core/PreferenceData.h"
#include "ledger/JVDM.h"
#include "sales/ARInvoiceDM.h"
#include "reports/ledger/JournalReports.h"
#include "setup/OBDeptProjectForm.h"
#include "support/OpenForms.h"
#include "setup/ProjectBudgetDM.h"
#include "setup/SetupCardForms.h"
#include "rtl/SysUtils.h"
#include "vcl/Controls.h"

#include <QtCore/QPointer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTableWidget>

#include <tuple>

#include <gtest/gtest.h>

namespace otherreporttest {

namespace {

// The statements build on each other, a parent department coming before its children. SUBDEPTID
// names the direct parent, PARENTDEPTID the top of the tree and INDENTLEVEL the depth: 511 lies
// under 510, has 500 at its top and stands at level 2. Department 600 is a tree of its own, with
// no children. An account is a leaf because its RGT is one more than its LFT.
const char* const DeptSeed[] = {
    "update COMPANY set STARTDATE = '2025-01-01', FISCALYEAR = 2025, STARTMONTH = 1",
    // The income-statement accounts the departments budget and open with, leaves of the tree.
    "update GLACCNT set LFT = 101, RGT = 102, SUSPENDED = 0 where GLACCOUNT = '4101'",
    "update GLACCNT set LFT = 103, RGT = 104, SUSPENDED = 0 where GLACCOUNT = '4401'",
    "update GLACCNT set LFT = 105, RGT = 106, SUSPENDED = 0 where GLACCOUNT = '5101'",
    "update GLACCNT set LFT = 107, RGT = 108, SUSPENDED = 0 where GLACCOUNT = '6201'",
    // A service the sales offices invoice.
    "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, SALESGLACCNT, UNITPRICE) values ('JS-1', 'Jasa pemasangan', 1, '4101', 1000)",
    "insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME, ISSUBDEPT, SUBDEPTID, INDENTLEVEL, PARENTDEPTID, SUSPENDED) values "
    "(500, 'OPS', 'Operasional', 0, null, 0, 500, 0)",
    "insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME, ISSUBDEPT, SUBDEPTID, INDENTLEVEL, PARENTDEPTID, SUSPENDED) values "
    "(510, 'OPS-JUAL', 'Penjualan', 1, 500, 1, 500, 0)",
    "insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME, ISSUBDEPT, SUBDEPTID, INDENTLEVEL, PARENTDEPTID, SUSPENDED) values "
    "(511, 'OPS-JUAL-JKT', 'Penjualan Jakarta', 1, 510, 2, 500, 0)",
    "insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME, ISSUBDEPT, SUBDEPTID, INDENTLEVEL, PARENTDEPTID, SUSPENDED) values "
    "(512, 'OPS-JUAL-O''B', 'Penjualan O''Brien', 1, 510, 2, 500, 0)",
    "insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME, ISSUBDEPT, SUBDEPTID, INDENTLEVEL, PARENTDEPTID, SUSPENDED) values "
    "(520, 'OPS-GDG', 'Gudang', 1, 500, 1, 500, 0)",
    "insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME, ISSUBDEPT, SUBDEPTID, INDENTLEVEL, PARENTDEPTID, SUSPENDED) values "
    "(600, 'UMUM', 'Umum', 0, null, 0, 600, 0)",
};

Currency DeptCash(const char* text)
{
    return Currency::FromString(QString::fromLatin1(text));
}

} // namespace

std::span<const char* const> DepartmentCompanyTest::CompanySeed() const
{
    // The span refers to a static array, so it stays valid after the call.
    return DeptSeed;
}

void DepartmentCompanyTest::RegisterForms()
{
    OtherReportsTest::RegisterForms();
    RegisterSetupCardForms();
    // The account and department lists the reports drill to.
    RegisterJournalReports();
}

// Enters one voucher through the journal's data module and returns its id. Amounts are signed:
// "600000" becomes a debit and "-600000" a credit of 600,000. The callers pass lines that add up
// to zero.
int DepartmentCompanyTest::DeptVoucher(const QString& number, TDateTime date, std::initializer_list<DeptLine> lines)
{
    auto m = std::make_unique<TdmJV>(nullptr, 1, 1, -1, nullptr, Db.get());
    m->AttachDatabase();
    m->OpenVoucher(-1);
    m->tblJV.FieldByName(QStringLiteral("TRANSDATE"))->SetAsDateTime(date);
    m->tblJV.FieldByName(QStringLiteral("JVNUMBER"))->SetAsString(number);
    for (const DeptLine& l : lines) {
        m->tblJVDet.Append();
        m->tblJVDet.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QLatin1String(l.Account));
        const Currency a = DeptCash(l.Amount);
        if (a >= Currency())
            m->tblJVDet.FieldByName(QStringLiteral("DEBIT"))->SetAsCurrency(a);
        else
            m->tblJVDet.FieldByName(QStringLiteral("CREDIT"))->SetAsCurrency(-a);
        // Department 0 stands for none and leaves the field unset, so such a line stays out of
        // sums that ask for a department.
        if (l.Dept)
            m->tblJVDet.FieldByName(QStringLiteral("DEPTID"))->SetAsInteger(l.Dept);
        m->tblJVDet.Post();
    }
    m->Save();
    // The id is read after the save, when the voucher has been stored.
    return m->JVID();
}

// Writes one department's budget for one year. The amounts fill PERIOD1 onwards in the order
// given, so at most twelve may be passed; with fewer, the later periods keep what they had.
void DepartmentCompanyTest::SaveBudget(int dept, int year,
                                       std::initializer_list<std::pair<const char*, std::initializer_list<const char*>>> accounts)
{
    TdmProjectBudget m(nullptr, Db.get(), dept, 1, false, nullptr);
    m.AttachDatabase(true);
    m.ChangeYear(year);
    m.EditHeader();
    for (const auto& [account, months] : accounts) {
        bool found = false;
        // An account stands in the grid of its kind, and the caller need not know which: all three
        // are searched. An account found in none of them fails the check below instead of being
        // dropped silently.
        for (TIBDataSet* grid : {&m.tblBudgetRevenue, &m.tblBudgetItem, &m.tblBudgetExpense}) {
            if (!grid->Locate(QStringLiteral("GLACCOUNT"), Variant(QLatin1String(account))))
                continue;
            found = true;
            int month = 1;
            grid->Edit();
            for (const char* amount : months)
                grid->FieldByName(QStringLiteral("PERIOD%1").arg(month++))->SetAsCurrency(DeptCash(amount));
            grid->Post();
        }
        ASSERT_TRUE(found) << account;
    }
    m.SaveBudget();
    // Reads the table back, so a save that stored nothing is noticed here and not later as an
    // empty report.
    ASSERT_NE(Rows(QStringLiteral("select count(*) from DEPARTMENTBUDGET where DEPTID = %1 and GLYEAR = %2").arg(dept).arg(year)).value(0),
              QStringLiteral("0"));
}

void DepartmentCompanyTest::SetUp()
{
    OtherReportsTest::SetUp();
    using namespace depttree;
    // The opening balance of the Jakarta office on the company's start, as its window saves it.
    {
        // The window may be deleted while it closes itself; the QPointer then turns null and the
        // check at the end of the block skips the second deletion.
        QPointer<TfrmOBDP> ob = CreateForm<TfrmOBDP>(nullptr, Db.get(), Jakarta, -1, 1, 0);
        ASSERT_NE(ob.data(), nullptr);
        ob->show();
        QApplication::processEvents();
        ASSERT_GT(ob->Grid1->rowCount(), 0);
        for (const auto& [account, amount] : {std::pair{"4101", "2500000"}, std::pair{"6201", "400000"}})
            for (int r = 0; r < ob->Grid1->rowCount(); ++r)
                if (ob->Grid1->item(r, 0)->text() == QLatin1String(account))
                    ob->EnterAmount(r, QLatin1String(amount));
        // Run guarded so that an error raised by the save fails the setup with its messages.
        ASSERT_TRUE(RunGuarded([&] { ob->SaveAndClose(); })) << Errors.join(u'|').toStdString();
        if (ob)
            ob->deleteLater();
    }
    // Budgets: revenue, cost and expense per month of both years; other income once.
    const struct {
        int Dept;
        const char* Revenue;
        const char* Cost;
        const char* Expense;
    } budgets[] = {{Jakarta, "10000000", "6000000", "1500000"},
                   {Odd, "8000000", "5000000", "1000000"},
                   {Warehouse, "0", "0", "2000000"},
                   {General, "3000000", "0", "2500000"}};
    for (int year : {2025, 2026})
        for (const auto& b : budgets) {
            const char* r = b.Revenue;
            const char* c = b.Cost;
            const char* e = b.Expense;
            // Twelve equal months keep the expected sums easy: Jakarta's revenue is 120,000,000 a
            // year. Other income is the exception, budgeted in December 2026 alone, so a range
            // that wrongly takes in or leaves out that month changes the total.
            SaveBudget(b.Dept, year,
                       {{"4101", {r, r, r, r, r, r, r, r, r, r, r, r}},
                        {"5101", {c, c, c, c, c, c, c, c, c, c, c, c}},
                        {"6201", {e, e, e, e, e, e, e, e, e, e, e, e}},
                        {"4401", {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", year == 2026 ? "750000" : "0"}}});
        }
    // Vouchers every other month of both years, the amounts growing month by month.
    int n = 0;
    // Six odd months in two years give twelve vouchers, JV-001 to JV-012. The even months get none
    // from this loop, so reports also meet months without voucher movement.
    for (int year : {2025, 2026})
        for (int month = 1; month <= 12; month += 2) {
            // Year and month both enter the amount, so figures from a wrong period do not match by
            // chance. March 2026 gives 9,000,000 + 200,000 + 30,000 = 9,230,000.
            const qint64 sales = 9000000 + (year - 2024) * 100000 + month * 10000;
            const qint64 odd = 7000000 + month * 25000;
            const qint64 cost = 5500000 + month * 5000;
            const qint64 warehouse = 1000000 + (year - 2024) * 100000 + month * 10000;
            // The array owns the digits that the voucher lines point to, so it has to live until
            // DeptVoucher returns. The last entry pays both expenses: for March 2026 it is
            // -(1,230,000 + 900,000) = -2,130,000, which balances the voucher.
            const QByteArray t[] = {QByteArray::number(sales),     QByteArray::number(-sales), QByteArray::number(cost),
                                    QByteArray::number(-cost),     QByteArray::number(odd),    QByteArray::number(-odd),
                                    QByteArray::number(warehouse), QByteArray::number(-warehouse - 900000)};
            DeptVoucher(QStringLiteral("JV-%1").arg(++n, 3, 10, QLatin1Char('0')), D(year, month, 10),
                        {{"1101", t[0].constData(), 0},
                         {"4101", t[1].constData(), Jakarta},
                         {"5101", t[2].constData(), Jakarta},
                         {"1301", t[3].constData(), 0},
                         {"1101", t[4].constData(), 0},
                         {"4101", t[5].constData(), Odd},
                         {"6201", t[6].constData(), Warehouse},
                         {"6201", "900000", General},
                         {"1101", t[7].constData(), 0}});
        }
    // The one movement on other income, in the month that carries its budget: 600,000 earned
    // against 750,000 budgeted for the same department.
    DeptVoucher(QStringLiteral("JV-OI"), D(2026, 12, 15), {{"1101", "600000", 0}, {"4401", "-600000", General}});
    // Sales invoices whose lines carry the sales offices.
    for (const auto& [dept, date, price] : {std::tuple{Jakarta, D(2026, 4, 15), "3250000"}, std::tuple{Odd, D(2025, 8, 20), "1800000"}})
        SaveSalesInvoice(testsupport::reportcompany::HomeCustomer, date, nullptr, [dept, price](TdmARInvoice& dm) {
            // The department is set on the line, not on the invoice, and has to reach the ledger
            // from there. Two units bill 6,500,000 for Jakarta and 3,600,000 for the other office.
            const int i = dm.AppendLine(QStringLiteral("JS-1"));
            dm.SetLineQuantity(i, Amount("2"));
            dm.SetLinePrice(i, Amount(price));
            dm.SetLineTaxCodes(i, QString());
            dm.SetLineDeptID(i, dept);
        });
    // A line that lost its department on the way to the ledger would drop out of this count, and
    // setup would stop here.
    ASSERT_EQ(Rows(QStringLiteral("select count(*) from GLHIST where SOURCE = 'AR' and GLACCOUNT = '4101' and DEPTID in (%1, %2)").arg(Jakarta).arg(Odd)),
              QStringList{QStringLiteral("2")});
    LoadCompanyData();
    // The company keeps departments.
    auto preferences = TKestrovaGlobalData::Create<TPreferenceData>();
    // Set on a new preference object that is then handed over as the global one; TearDown releases
    // it.
    preferences->MultiDepartment = true;
    SetPreferenceData(std::move(preferences));
}

// Undoes SetUp in reverse, the preferences going before the base fixture's company.
void DepartmentCompanyTest::TearDown()
{
    FreePreferenceData();
    OtherReportsTest::TearDown();
}

// Gives the year-first form used in the SQL literals, such as 2026-03-01, whatever date format the
// clerk's settings show.
QString DepartmentCompanyTest::SqlDate(TDateTime d)
{
    return FormatDateTime(QStringLiteral("yyyy-mm-dd"), d);
}

// Sums only the debit rows, so a credit on the same account does not reduce the result. Both dates
// are included.
Currency DepartmentCompanyTest::PlainDebit(const char* account, int dept, TDateTime from, TDateTime to)
{
    return Sum(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where GLACCOUNT = '%1' and DEPTID = %2 and BASEAMOUNT > 0 and TRANSDATE "
                              "between '%3' and '%4'")
                   .arg(QLatin1String(account))
                   .arg(dept)
                   .arg(SqlDate(from), SqlDate(to)));
}

// The counterpart for credit rows, negated in the statement so that the result is positive: a sale
// posted as -9,230,000 counts as 9,230,000.
Currency DepartmentCompanyTest::PlainCredit(const char* account, int dept, TDateTime from, TDateTime to)
{
    return Sum(QStringLiteral("select -sum(BASEAMOUNT) from GLHIST where GLACCOUNT = '%1' and DEPTID = %2 and BASEAMOUNT < 0 and TRANSDATE "
                              "between '%3' and '%4'")
                   .arg(QLatin1String(account))
                   .arg(dept)
                   .arg(SqlDate(from), SqlDate(to)));
}

// Covers all departments together but leaves out rows without one. The date itself is excluded, as
// its movement belongs to the period and not to the opening.
Currency DepartmentCompanyTest::PlainAccountOpening(const char* account, TDateTime before)
{
    return Sum(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where GLACCOUNT = '%1' and DEPTID is not null and TRANSDATE < '%2'")
                   .arg(QLatin1String(account), SqlDate(before)));
}

// Months are numbered year * 12 + month, so a range may cross a year end. For 24315 to 24317
// (March to May 2026) the 2026 row yields 24312 + k and lets k = 3, 4 and 5 through, while the
// 2025 row reaches 24312 at most and adds nothing.
Currency DepartmentCompanyTest::PlainBudget(int dept, const char* account, int fromMonth, int toMonth)
{
    QStringList terms;
    // One term for each period column; coalesce keeps a single empty period from turning the whole
    // row's sum into null.
    for (int k = 1; k <= 12; ++k)
        terms << QStringLiteral("iif(GLYEAR * 12 + %1 between %2 and %3, coalesce(PERIOD%1, 0), 0)").arg(k).arg(fromMonth).arg(toMonth);
    // The joined terms go in first and hold no placeholders any more, so the department and
    // account land in their own places.
    return Sum(QStringLiteral("select sum(%1) from DEPARTMENTBUDGET where DEPTID = %2 and GLACCOUNT = '%3'")
                   .arg(terms.join(QStringLiteral(" + ")))
                   .arg(dept)
                   .arg(QLatin1String(account)));
}

// Sums the actual movement by the same month numbers as PlainBudget, so the two can be compared
// directly. Postings of the vouchers that opening balances created are left out, as they are not
// movement of the period.
Currency DepartmentCompanyTest::PlainActual(int dept, const char* account, int fromMonth, int toMonth, bool revenue)
{
    const Currency sum = Sum(QStringLiteral("select sum(g.BASEAMOUNT) from GLHIST g where g.DEPTID = %1 and g.GLACCOUNT = '%2' and "
                                            "extract(year from g.TRANSDATE) * 12 + extract(month from g.TRANSDATE) between %3 and %4 and "
                                            "g.GLHISTID not in (select j.GLHISTID from JV j join DEPTPROJECTOB o on o.JVID = j.JVID)")
                                 .arg(dept)
                                 .arg(QLatin1String(account))
                                 .arg(fromMonth)
                                 .arg(toMonth));
    // Revenue is stored as a credit, thus negative, and is turned round to compare with a positive
    // budget; costs and expenses keep their sign.
    return revenue ? -sum : sum;
}

} // namespace otherreporttest
