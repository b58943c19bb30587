// What the ledger reports print, compared with plain sums over GLHIST written here: per account
// of the trial balance the opening balance, the movement and the ending balance, and the totals
// of the detail accounts only (debits equal credits); the classic trial balance as of a date;
// the ledger detail's beginning balance, lines and running balance line by line and its group
// totals; the summary's beginning balance, change, net change and ending balance. Accounts
// without a name never print, and the tree order puts every parent before its children.
#include "LedgerReportsFixture.h"

#include "reports/ledger/LedgerReports.h"
#include "sales/ARInvoiceDM.h"
#include "sales/ARPaymentDM.h"
#include "support/QStringPrint.h"
#include "report/ReportExport.h"

#include <QtCore/QRegularExpression>

#include <QtCore/QMultiMap>

#include <gtest/gtest.h>

using namespace ledgerreporttest;

namespace {

// The subtree of an account as a GLHIST condition.
QString Subtree(const QString& account)
{
    return QStringLiteral("GLACCOUNT in (select c.GLACCOUNT from GLACCNT c, GLACCNT p where p.GLACCOUNT = '%1' and "
                          "c.LFT >= p.LFT and c.RGT <= p.RGT)")
        .arg(account);
}

QString Iso(TDateTime d)
{
    return d.ToQDate().toString(Qt::ISODate);
}

Currency Pos(Currency c)
{
    return c > Currency() ? c : Currency();
}

Currency Neg(Currency c)
{
    return c < Currency() ? -c : Currency();
}

} // namespace

class LedgerFiguresTest : public LedgerReportsTest {
protected:
    void SetUp() override
    {
        LedgerReportsTest::SetUp();
        BuildCompany();
        // An account without lines prints only with the zero-balance option.
        NewAccount("6300", "Beban Lain", 19, "6000");
    }
    // Named accounts in the tree order the reports print them.
    QStringList NamedAccounts()
    {
        return Rows(QStringLiteral("select a.GLACCOUNT from GLACCNT a left join GLACCOUNT_INDENTED_VER3(a.GLACCOUNT) i on 1=1 "
                                   "where a.ACCOUNTNAME is not null order by coalesce(a.FIRSTPARENTACCOUNT, a.GLACCOUNT), "
                                   "i.ACCOUNT_INDENT, a.GLACCOUNT"));
    }
    bool IsLeaf(const QString& account)
    {
        return Rows(QStringLiteral("select count(*) from GLACCNT where PARENTACCOUNT = '%1'").arg(account)).value(0) == QLatin1String("0");
    }
    Currency Before(const QString& account, TDateTime d)
    {
        return Sum(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where %1 and TRANSDATE < '%2'").arg(Subtree(account), Iso(d)));
    }
    Currency UpTo(const QString& account, TDateTime d)
    {
        return Sum(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where %1 and TRANSDATE <= '%2'").arg(Subtree(account), Iso(d)));
    }
    Currency Moved(const QString& account, TDateTime from, TDateTime to, bool debits)
    {
        return Sum(QStringLiteral("select %4sum(BASEAMOUNT) from GLHIST where %1 and TRANSDATE between '%2' and '%3' and BASEAMOUNT %5 0")
                       .arg(Subtree(account), Iso(from), Iso(to), debits ? QString() : QStringLiteral("-"),
                            debits ? QStringLiteral(">") : QStringLiteral("<")));
    }
    // The printed amount rows whose first cell is an account number, in printed order.
    static QStringList PrintedAccounts(const QStringList& rows, const QStringList& known)
    {
        QStringList order;
        for (const QString& row : rows) {
            const QStringList cells = Cells(row);
            if (!cells.isEmpty() && known.contains(cells.first()))
                order << cells.first();
        }
        return order;
    }
};

TEST_F(LedgerFiguresTest, TrialBalancePrintsEachAccountsOpeningMovementAndEndingAndLeafOnlyTotals)
{
    const TDateTime from = D(2026, 3, 1), to = D(2026, 3, 31);
    for (const bool zero : {false, true}) {
        auto r = Report<TNvxReportTrialBalance>(from, to);
        r->Definition().SetFlag("INCLUDEZEROBALANCE", zero);
        const QStringList rows = Printed(*r);
        const QStringList accounts = NamedAccounts();
        QStringList expectedOrder;
        Currency totals[6];
        for (const QString& a : accounts) {
            const Currency open = Before(a, from), debit = Moved(a, from, to, true), credit = Moved(a, from, to, false);
            const Currency end = open + debit - credit;
            const Currency amounts[6] = {Pos(open), Neg(open), debit, credit, Pos(end), Neg(end)};
            const bool allZero = std::all_of(std::begin(amounts), std::end(amounts), [](Currency c) { return c == Currency(); });
            if (allZero && !zero) {
                EXPECT_TRUE(RowOf(rows, a).isEmpty()) << a.toStdString();
                continue;
            }
            expectedOrder << a;
            QStringList expected{a};
            expected << Rows(QStringLiteral("select ACCOUNTNAME from GLACCNT where GLACCOUNT = '%1'").arg(a));
            for (int i = 0; i < 6; ++i) {
                expected << Money(amounts[i]);
                if (IsLeaf(a))
                    totals[i] += amounts[i];
            }
            EXPECT_EQ(RowOf(rows, a), expected) << rows.join(u'\n').toStdString();
        }
        EXPECT_EQ(PrintedAccounts(rows, accounts), expectedOrder) << "every parent before its children";
        EXPECT_TRUE(RowOf(rows, QStringLiteral("9999")).isEmpty()) << "an account without a name never prints";
        EXPECT_EQ(zero, expectedOrder.contains(QStringLiteral("6300")));
        // The grand totals add the detail accounts only; the ledger balances, so each pair agrees.
        QStringList grand;
        for (const Currency& t : totals)
            grand << Money(t);
        EXPECT_EQ(RowOf(rows, grand.first()), grand) << rows.join(u'\n').toStdString();
        EXPECT_EQ(totals[0], totals[1]);
        EXPECT_EQ(totals[2], totals[3]);
        EXPECT_EQ(totals[4], totals[5]);
        EXPECT_NE(totals[2], Currency());
        EXPECT_EQ(Cells(rows.value(0)), QStringList{QStringLiteral("Neraca Saldo")});
    }
}

// Prepared again on the same generator (as its window shows it again after a sort or a column's
// new width) the trial balance prints the same figures, its grand totals those of the detail
// accounts' plain sums, not added to those of the first preparation; built again in the same
// session from a changed definition it prints the change.
TEST_F(LedgerFiguresTest, TrialBalancePreparedAgainPrintsTheSameFiguresAndAChangedDefinitionItsChange)
{
    const TDateTime from = D(2026, 3, 1), to = D(2026, 3, 31);
    auto r = Report<TNvxReportTrialBalance>(from, to);
    // The rows but for the one that holds the time of printing (a minute may turn in between).
    const auto untimed = [](QStringList rows) {
        rows.removeIf([](const QString& row) { return row.contains(QRegularExpression(QStringLiteral("\\b\\d{1,2}:\\d{2}\\b"))); });
        return rows;
    };
    const QStringList first = untimed(Printed(*r));
    Currency debits;
    for (const QString& a : NamedAccounts())
        if (IsLeaf(a))
            debits += Moved(a, from, to, true);
    ASSERT_NE(debits, Currency());
    const QString debitsText = Money(debits);
    const auto grandRow = [&](const QStringList& rows) {
        for (const QString& row : rows) {
            const QStringList cells = Cells(row);
            if (cells.size() == 6 && cells[2] == debitsText)
                return cells;
        }
        return QStringList();
    };
    ASSERT_FALSE(grandRow(first).isEmpty()) << first.join(u'\n').toStdString();
    for (int again = 1; again <= 2; ++again) {
        SCOPED_TRACE(again);
        LastGenerator->RefreshReport();
        QStringList rows = frxCsvText(LastReport->PreparedPages()).split(QRegularExpression(QStringLiteral("\r?\n")));
        for (QString& row : rows)
            row.remove(QLatin1Char('"'));
        rows.removeAll(QString());
        rows = untimed(rows);
        EXPECT_EQ(rows, first);
        EXPECT_EQ(grandRow(rows), grandRow(first));
    }
    // The same report with the zero balances asked for: the account without lines now prints.
    EXPECT_TRUE(RowOf(first, QStringLiteral("6300")).isEmpty());
    r->Definition().SetFlag("INCLUDEZEROBALANCE", true);
    const QStringList changed = Printed(*r);
    EXPECT_FALSE(RowOf(changed, QStringLiteral("6300")).isEmpty()) << changed.join(u'\n').toStdString();
    EXPECT_EQ(grandRow(changed), grandRow(first));
}

TEST_F(LedgerFiguresTest, ClassicTrialBalancePrintsTheBalanceAsOfTheDateAsDebitOrCredit)
{
    const TDateTime asOf = D(2026, 3, 31);
    auto r = Report<TNvxReportTrialBalanceClassic>(asOf, asOf);
    EXPECT_EQ(r->Definition().Integer("OPTIONPARAMDATE"), 0);
    const QStringList rows = Printed(*r);
    Currency debit, credit;
    for (const QString& a : NamedAccounts()) {
        const Currency b = UpTo(a, asOf);
        if (b == Currency()) {
            EXPECT_TRUE(RowOf(rows, a).isEmpty()) << a.toStdString();
            continue;
        }
        const QStringList expected = QStringList{a} + Rows(QStringLiteral("select ACCOUNTNAME from GLACCNT where GLACCOUNT = '%1'").arg(a))
                                   + QStringList{Money(Pos(b)), Money(Neg(b))};
        EXPECT_EQ(RowOf(rows, a), expected) << rows.join(u'\n').toStdString();
        if (IsLeaf(a)) {
            debit += Pos(b);
            credit += Neg(b);
        }
    }
    EXPECT_EQ(debit, credit);
    EXPECT_EQ(RowOf(rows, Money(debit)), (QStringList{Money(debit), Money(credit)})) << rows.join(u'\n').toStdString();
}

TEST_F(LedgerFiguresTest, LedgerDetailPrintsEveryLineWithTheRunningBalanceFromTheBeginningBalance)
{
    const TDateTime from = D(2026, 3, 1), to = D(2026, 3, 31);
    auto r = Report<TNvxReportGLDetail>(from, to);
    const QStringList rows = Printed(*r);
    const QStringList leaves = Rows(QStringLiteral("select GLACCOUNT from GLACCNT where ACCOUNTNAME is not null and RGT - LFT = 1 order by 1"));
    QStringList printedGroups;
    for (const QString& a : leaves) {
        const QStringList lines = Rows(QStringLiteral("select TRANSDATE, BASEAMOUNT from GLHIST where GLACCOUNT = '%1' and TRANSDATE "
                                                      "between '%2' and '%3' order by TRANSDATE, GLHISTID, SEQ")
                                           .arg(a, Iso(from), Iso(to)));
        // The header of the account's group: number, name, type, beginning balance and its side.
        int at = -1;
        for (int i = 0; i < rows.size(); ++i)
            if (Cells(rows[i]).value(0) == a)
                at = i;
        if (lines.isEmpty()) {
            EXPECT_EQ(at, -1) << a.toStdString() << " has no lines and the option shows only accounts with lines";
            continue;
        }
        ASSERT_GE(at, 0) << a.toStdString() << rows.join(u'\n').toStdString();
        printedGroups << a;
        const Currency begin = Sum(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where GLACCOUNT = '%1' and TRANSDATE < '%2'").arg(a, Iso(from)));
        const QStringList header = Cells(rows[at]);
        EXPECT_EQ(header.mid(3), (QStringList{Money(begin), begin < Currency() ? QStringLiteral("Cr") : QStringLiteral("Dr")}))
            << rows[at].toStdString();
        // Each line: its debit, its credit and the balance after it, "(Dr)" or "(Cr)" before it,
        // added up in the order the lines print (lines of one day come in any order); the lines
        // are the account's ledger lines of the period.
        Currency balance = begin, debits, credits;
        QMultiMap<QString, Currency> ledger;
        for (const QString& l : lines) {
            const Currency amount = Currency::FromString(l.section(u':', -1));
            ledger.insert(Money(Pos(amount)) + u'|' + Money(Neg(amount)), amount);
        }
        // The group's line rows and its footer, passing over a page's footer and header.
        QList<QStringList> lineRows;
        QStringList footer;
        for (int j = at + 1; j < rows.size() && footer.isEmpty(); ++j) {
            const QStringList cells = Cells(rows[j]);
            if (lineRows.size() < lines.size() && cells.size() >= 3 &&
                (cells.last().startsWith(QLatin1String("(Dr) ")) || cells.last().startsWith(QLatin1String("(Cr) "))))
                lineRows << cells;
            else if (lineRows.size() == lines.size() && cells.size() == 2)
                footer = cells;
        }
        ASSERT_EQ(lineRows.size(), lines.size()) << a.toStdString();
        for (int i = 0; i < lines.size(); ++i) {
            const QStringList& cells = lineRows[i];
            const QString shown = cells[cells.size() - 3] + u'|' + cells[cells.size() - 2];
            ASSERT_TRUE(ledger.contains(shown)) << a.toStdString() << " prints a line the ledger does not hold: " << shown.toStdString();
            const Currency amount = ledger.take(shown);
            balance += amount;
            debits += Pos(amount);
            credits += Neg(amount);
            EXPECT_EQ(cells.last(), (balance < Currency() ? QStringLiteral("(Cr) ") : QStringLiteral("(Dr) ")) + Money(balance))
                << a.toStdString() << " line " << i << "\n" << rows.join(u'\n').toStdString();
        }
        EXPECT_TRUE(ledger.isEmpty()) << a.toStdString() << " leaves ledger lines out";
        // The group footer sums the listed lines.
        EXPECT_EQ(footer, (QStringList{Money(debits), Money(credits)})) << a.toStdString() << "\n" << rows.join(u'\n').toStdString();
    }
    EXPECT_FALSE(printedGroups.contains(QStringLiteral("1100"))) << "a parent account never gets a group";
    EXPECT_TRUE(printedGroups.contains(QStringLiteral("2100")));
    EXPECT_FALSE(RowOf(rows, QStringLiteral("9999")).size()) << "an account without a name never prints";
    EXPECT_EQ(Cells(rows.value(0)), QStringList{QStringLiteral("Rincian Buku Besar")});
}

// The lines of one day print in the order they were posted: an invoice and the receipt that pays
// it on the same day come invoice first, so the receivable's running balance rises before it
// falls and never goes below zero; every account's lines and balances are those of a plain
// select in posting order, line by line.
TEST_F(LedgerFiguresTest, LedgerDetailListsTheLinesOfADayInTheOrderTheyWerePosted)
{
    // On 27 March three services are sold and each is paid in full into the bank the same day.
    for (int n = 0; n < 3; ++n) {
        TdmARInvoice sale(nullptr, false, 1, nullptr, Db.get());
        sale.ConnectDatabase();
        sale.OpenInvoice(-1);
        sale.SetCustomerID(10);
        sale.SetInvoiceDate(D(2026, 3, 27));
        const int i = sale.AppendLine(QStringLiteral("JASA"));
        sale.SetLineQuantity(i, Currency::FromString(QStringLiteral("1")));
        sale.SetLinePrice(i, Currency::FromString(QStringLiteral("800000")));
        sale.SaveAndCommit();
        TdmARPayment receipt(nullptr, Db.get(), nullptr, -1, 1);
        receipt.OpenData();
        receipt.SetCustomerID(10);
        receipt.SetBankAccount(QStringLiteral("1120"));
        receipt.SetPaymentDate(D(2026, 3, 27));
        receipt.SetChequeDate(D(2026, 3, 27));
        receipt.SetInvoicePayment(sale.Header().ARInvoiceID, sale.Header().InvoiceAmount);
        receipt.SetChequeAmountToTotal();
        receipt.SaveAndCommit();
    }
    const TDateTime from = D(2026, 3, 27), to = D(2026, 3, 27);
    auto r = Report<TNvxReportGLDetail>(from, to);
    const QStringList rows = Printed(*r);
    for (const QString& a : {QStringLiteral("1300"), QStringLiteral("1120"), QStringLiteral("4100")}) {
        SCOPED_TRACE(a.toStdString());
        const QStringList lines = Rows(QStringLiteral("select BASEAMOUNT from GLHIST where GLACCOUNT = '%1' and TRANSDATE = '%2' "
                                                      "order by GLHISTID, SEQ")
                                           .arg(a, Iso(from)));
        ASSERT_FALSE(lines.isEmpty());
        int at = -1;
        for (int i = 0; i < rows.size() && at < 0; ++i)
            if (Cells(rows[i]).value(0) == a)
                at = i;
        ASSERT_GE(at, 0) << rows.join(u'\n').toStdString();
        Currency balance = Sum(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where GLACCOUNT = '%1' and TRANSDATE < '%2'").arg(a, Iso(from)));
        QStringList printed, expected;
        for (int j = at + 1; j < rows.size() && printed.size() < lines.size(); ++j) {
            const QStringList cells = Cells(rows[j]);
            if (cells.size() >= 3 && (cells.last().startsWith(QLatin1String("(Dr) ")) || cells.last().startsWith(QLatin1String("(Cr) "))))
                printed << cells.mid(cells.size() - 3).join(u'|');
        }
        for (const QString& l : lines) {
            const Currency amount = Currency::FromString(l);
            balance += amount;
            expected << Money(Pos(amount)) + u'|' + Money(Neg(amount)) + u'|' +
                            (balance < Currency() ? QStringLiteral("(Cr) ") : QStringLiteral("(Dr) ")) + Money(balance);
        }
        EXPECT_EQ(printed, expected) << rows.join(u'\n').toStdString();
        if (a == QLatin1String("1300"))
            for (const QString& p : printed)
                EXPECT_FALSE(p.contains(QLatin1String("(Cr)"))) << "the receivable's balance went below zero: " << p.toStdString();
    }
}

TEST_F(LedgerFiguresTest, LedgerSummaryPrintsBeginningChangeAndEndingOfEveryNamedAccount)
{
    const TDateTime from = D(2026, 3, 1), to = D(2026, 3, 31);
    auto r = Report<TNvxReportGLSummary>(from, to);
    const QStringList rows = Printed(*r);
    const auto drcr = [](Currency c) { return (c < Currency() ? QStringLiteral("(Cr) ") : QStringLiteral("(Dr) ")) + Money(c); };
    QStringList order;
    for (const QString& a : NamedAccounts()) {
        const Currency begin = Before(a, from), debit = Moved(a, from, to, true), credit = Moved(a, from, to, false);
        const QStringList expected = QStringList{a} + Rows(QStringLiteral("select ACCOUNTNAME from GLACCNT where GLACCOUNT = '%1'").arg(a))
                                   + QStringList{drcr(begin), Money(debit), Money(credit), drcr(debit - credit), drcr(begin + debit - credit)};
        EXPECT_EQ(RowOf(rows, a), expected) << rows.join(u'\n').toStdString();
        order << a;
    }
    EXPECT_EQ(PrintedAccounts(rows, order), order) << "every named account, parents included, in tree order";
    EXPECT_TRUE(RowOf(rows, QStringLiteral("9999")).isEmpty());
}
