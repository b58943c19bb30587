#pragma once
// A company for bank reconciliation tests: rupiah at home, a bank account (1102) and a cash
// account (1101) of type Cash/Bank, and the bank's movements of January and February 2024:
// an other deposit, an other payment, a journal voucher line, a vendor payment, a customer
// receipt and a sales invoice paid into the bank, and a deposit in February.

#include "support/CompanyFixture.h"
#include "support/QStringPrint.h"

#include "ledger/BankReconcileDM.h"
#include "rtl/Currency.h"
#include "rtl/DateTime.h"

#include <QtCore/QStringList>
#include <functional>
#include <memory>

namespace brctest {

// The message of what the action throws; empty when it goes through; "<abort>" for the silent abort.
QString ErrorOf(const std::function<void()>& action);
TDateTime D(int y, int m, int d);
Currency C(const char* text);

class BankRecTest : public testsupport::CompanyTest {
protected:
    void SetUp() override;

    // A module on the connection (the fixture's when none is given), connected, events off.
    std::unique_ptr<TdmBankReconcile> NewModule(int id = -1, const QString& account = QStringLiteral("1102"),
                                                TIBDatabase* db = nullptr);
    // Sets the statement date (and balance) of the open header.
    static void SetDate(TdmBankReconcile& m, TDateTime date);
    static void SetStatementBalance(TdmBankReconcile& m, const char* amount);
    // Moves to the movement with the number and marks it cleared (1) or not (0).
    static void Tick(TdmBankReconcile& m, const char* number, int value = 1);
    // "number:clear" of the listed movements, in list order.
    static QStringList Listed(TdmBankReconcile& m);
    // Committed rows as text ("a:b:c"), read in a fresh transaction of the fixture.
    QStringList Rows(const QString& sql);
    int Count(const QString& sql);
};

} // namespace brctest
