#pragma once
// A company for voucher tests: rupiah at home, dollars at 15,000 (home = dollars x rate) and
// a unit at 15,000 the other way round (home = units / rate), a few accounts, a signed-in user
// with the voucher rights, and the reading of what the database holds afterwards.

#include "support/CompanyFixture.h"

#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "ledger/JVDM.h"
#include "rtl/Currency.h"

#include <QtCore/QStringList>
#include <functional>
#include <memory>

namespace jvtest {

Currency C(const char* text);

// The message of what the action throws; empty when it goes through.
QString ErrorOf(const std::function<void()>& action);

class JVTest : public testsupport::CompanyTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A voucher module of the kind on the fixture's connection, in its own transaction.
    std::unique_ptr<TdmJV> NewModule(int kind = 1, TIBDatabase* db = nullptr);
    // Appends a line: account and either a debit (positive) or a credit (negative) base amount.
    static void AddLine(TdmJV& m, const char* account, const char* amount);
    // Committed rows as text, read in a fresh transaction of the fixture.
    QStringList Rows(const QString& sql);
    int Count(const QString& sql);
    // "account:base:prime" of every GLHIST row of the journal, by SEQ.
    QStringList Journal(int glHistID);
    // "account:base" of every GLHIST row, by account and amount.
    QStringList Ledger();
    void Exec(const QString& sql) { ExecCommit(sql); }
};

} // namespace jvtest
