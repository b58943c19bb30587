#pragma once
// A company with a small chart of accounts, two currencies (rupiah at home, dollars at 15,000),
// the default accounts of both, customers, vendors, items, warehouses, a department and a
// project; and the reading of a journal back from GLHIST.

#include "support/CompanyFixture.h"
#include "posting/GLAccntUpdateUnit.h"
#include "rtl/Currency.h"

#include <QtCore/QString>
#include <functional>
#include <ostream>
#include <vector>

namespace ledgertest {

constexpr int Rupiah = 1;
constexpr int Dollar = 2;
constexpr int Customer = 10;      // rupiah customer
constexpr int DollarCustomer = 11;
constexpr int Vendor = 20;        // rupiah vendor
constexpr int DollarVendor = 21;
constexpr int Dept = 5;
constexpr int Project = 6;
constexpr int MainWarehouse = 1;
constexpr int SecondWarehouse = 2;

// "12.3456" as an exact amount.
Currency C(const char* text);

// One GLHIST row as the test compares it.
struct GLRow {
    QString Account;
    Currency Base;
    Currency Prime;
    int DeptID = 0;
    int ProjectID = 0;
    bool operator==(const GLRow&) const = default;
};
std::ostream& operator<<(std::ostream& os, const GLRow& r);
// An expected row; the prime amount equals the base when not given.
GLRow R(const char* account, const char* base, const char* prime = nullptr, int dept = 0, int project = 0);

class LedgerTest : public testsupport::CompanyTest {
public:
    // Seeds a company: accounts, currencies, default accounts, persons, items, warehouses.
    static void SeedCompany(TIBSQL& q);

protected:
    void SetUp() override;

    TIBSQL& Q() { return *FQ; }
    void Exec(const QString& sql);
    void Commit();
    // The journal's rows ordered by SEQ; amounts, department and project.
    std::vector<GLRow> Journal(int glHistID);
    // The journal's rows as lines (account, base, prime, project, department).
    int RowCount(const QString& sql);
    Currency Amount(const QString& sql);
    // Journals in GLHIST whose base amounts do not add up to zero.
    std::vector<int> UnbalancedJournals();
    // The message of the error the action raises ("<no error>" when it raises none).
    static QString MessageOf(const std::function<void()>& action);

    std::unique_ptr<TIBSQL> FQ;
};

} // namespace ledgertest
