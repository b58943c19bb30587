#pragma once
// The department reports' company: a department tree of three levels (OPS with its sales
// department OPS-JUAL, whose two sales offices OPS-JUAL-JKT and OPS-JUAL-O'B are leaves, and the
// warehouse OPS-GDG; UMUM a department of its own), monthly budgets of revenue, cost and expense
// accounts per leaf department for 2025 and 2026 saved through the budget module, vouchers posted
// with departments every other month of both years through the voucher module, a sales invoice
// of each sales office whose line carries its department, and the opening
// balance of OPS-JUAL-JKT entered through its opening-balance module. The clerk holds the
// department rights; the company uses departments.

#include "OtherReportsFixture.h"

#include "rtl/Currency.h"

#include <initializer_list>

namespace otherreporttest {

namespace depttree {
constexpr int Ops = 500;
constexpr int Sales = 510;
constexpr int Jakarta = 511;
constexpr int Odd = 512; // its number holds an apostrophe
constexpr int Warehouse = 520;
constexpr int General = 600;
} // namespace depttree

class DepartmentCompanyTest : public OtherReportsTest {
protected:
    const char* ClerkRights() const override
    {
        return "DEPTR = 1, DEPTC = 1, DEPTE = 1, DEPTD = 1, BUDGETE = 1, JVC = 1, JVE = 1, JVD = 1, COAR = 1, SALESC = 1, SALESE = 1, USERLEVEL = 0";
    }
    std::span<const char* const> CompanySeed() const override;
    void RegisterForms() override;
    void SetUp() override;
    void TearDown() override;

    struct DeptLine {
        const char* Account;
        const char* Amount; // debit positive
        int Dept;           // 0 none
    };
    int DeptVoucher(const QString& number, TDateTime date, std::initializer_list<DeptLine> lines);
    // The budget of one account of a leaf department for a month, typed into the budget module's
    // grid of its group and saved.
    void SaveBudget(int dept, int year, std::initializer_list<std::pair<const char*, std::initializer_list<const char*>>> accounts);

    // The plain figures the reports are compared with.
    static QString SqlDate(TDateTime d);
    // Debits and credits of an account's lines with the department in the range.
    Currency PlainDebit(const char* account, int dept, TDateTime from, TDateTime to);
    Currency PlainCredit(const char* account, int dept, TDateTime from, TDateTime to);
    // The account's lines with any department before the day.
    Currency PlainAccountOpening(const char* account, TDateTime before);
    // The budget of a leaf department's account over the months (year * 12 + month, both included).
    Currency PlainBudget(int dept, const char* account, int fromMonth, int toMonth);
    // The actual amount: credits less debits for revenue, debits less credits otherwise, in the
    // months, the opening-balance voucher left out.
    Currency PlainActual(int dept, const char* account, int fromMonth, int toMonth, bool revenue);
};

} // namespace otherreporttest
