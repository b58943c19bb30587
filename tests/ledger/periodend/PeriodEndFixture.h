#pragma once
// A company for period-end tests: rupiah at home, dollars (home = dollars x rate) and a unit
// quoted the other way round (home = units / rate), foreign cash, receivable, payable and asset
// accounts with their opening balances, the gain and loss accounts of each currency, and a
// clerk with the voucher rights; and the reading of what the database holds afterwards.

#include "support/CompanyFixture.h"
#include "support/QStringPrint.h"

#include "fb/IBDatabase.h"
#include "ledger/GainOrLoss.h"
#include "fb/IBSQL.h"
#include "rtl/Currency.h"
#include "rtl/DateTime.h"

#include <QtCore/QStringList>
#include <functional>

namespace petest {

// The period end's document routines as a test found them, put back at its end.
struct KeptRoutines {
    KeptRoutines() : Saved(GainOrLossServices()) {}
    ~KeptRoutines() { GainOrLossServices() = Saved; }
    TGainOrLossServices Saved;
};

// The message of what the action throws; empty when it goes through; "<abort>" for the silent abort.
QString ErrorOf(const std::function<void()>& action);

class PeriodEndTest : public testsupport::CompanyTest {
protected:
    void SetUp() override;

    // One balanced opening journal: the account gets base and prime, equity the other side.
    void Opening(const char* account, const char* base, const char* prime, const char* date = "2024-01-15");
    // Committed rows as text ("a:b:c"), read in a fresh transaction of the fixture.
    QStringList Rows(const QString& sql);
    int Count(const QString& sql);
    // "account:base:prime" of the lines of every PE/UGL voucher of the date, by voucher and line.
    QStringList RevaluationLines(const char* date = "2024-01-31");
    // "account:base" of every ledger row, by account and amount.
    QStringList Ledger();
    void Exec(const QString& sql) { ExecCommit(sql); }

};

} // namespace petest
