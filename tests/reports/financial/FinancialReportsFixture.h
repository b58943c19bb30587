#pragma once
// The company of the ledger reports (a chart of three levels with opening balances, sales,
// purchases, receipts, payments and journal vouchers, made through the data modules) with a
// second department and a project whose vouchers carry them, for the financial statements. What
// the statements print is compared with plain sums over GLHIST written in the tests.

#include "../ledger/LedgerReportsFixture.h"

namespace financialreporttest {

class FinancialReportsTest : public ledgerreporttest::LedgerReportsTest {
protected:
    void SetUp() override;

    // The balance of the account and its sub-accounts up to the date, on the side its type prints
    // (credit types 13 to 17 and 21 negated).
    Currency AccountBalance(const QString& account, TDateTime to);
    // The movement of the account and its sub-accounts over the dates, the same way; department
    // and project -1 any, 0 none.
    Currency AccountMovement(const QString& account, TDateTime from, TDateTime to, int dept = -1, int project = -1);
    // The same for every account of the types.
    Currency TypesBalance(const QString& types, TDateTime to);
    Currency TypesMovement(const QString& types, TDateTime from, TDateTime to, int dept = -1, int project = -1);

    // The plain debit-positive sum of every ledger row of the account types, up to the date (from
    // 0) or over the dates.
    Currency RawTypes(const QString& types, TDateTime from, TDateTime to, int dept = -1, int project = -1);
    // The printed rows that carry an amount: their first cell and the amounts.
    static QList<QPair<QString, QStringList>> Figures(const QStringList& rows);
    // The amounts of the occurrence (0 the first) of the text among them.
    static QStringList Figure(const QList<QPair<QString, QStringList>>& figures, const QString& text, int occurrence = 0);

    // A balance sheet of one line per account, written as the general-ledger reports form writes
    // it; its layout id.
    int UserLayout();
    // Another user deletes the layout with its lines, in a connection of their own.
    void DeleteLayoutAsAnotherUser(int layout);

    // The message the printing raises; empty when it prints.
    QString MessageOf(TNvxReport& r);

    // The printed row whose first cell is the text, its other cells.
    QStringList Amounts(const QStringList& rows, const QString& first);
    static QString Iso(TDateTime d);

    static constexpr int SecondDept = 7;
    static constexpr int Project = 8;
};

} // namespace financialreporttest
