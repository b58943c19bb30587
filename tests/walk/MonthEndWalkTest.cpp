// The README's month end in the real program, keys only: the built `kestrova` on a display of its
// own with a new installation's settings, a company made through File > New with the trading
// path's quick setup (a customer and a vendor owing their opening amounts, two items in stock),
// its taxes and the customer's VAT, and the sales of the month from quotation to receipt. Then
// as the bookkeeper reads the books: Laporan > Indeks Laporan, the trial balance ("Buku Besar",
// "Neraca Saldo (Klasik)") and the ledger detail ("Rincian Buku Besar") each chosen by typing its name,
// its format window taken as offered (OK), its preview exported to PDF through "Ekspor" (Alt+O)
// and the save dialog. The PDF files are read back (pdftotext) and every account's figures in
// them compared with plain sums of the ledger rows the closed company file holds. The
// screenshots stay in walk-shots/month-end.

#include "support/CompanyFixture.h"
#include "support/RealProgram.h"
#include "support/WalkSteps.h"
#include "walk/FeatureWalk.h"
#include "walk/ReportWalk.h"
#include "walk/TradingWalk.h"

#include "rtl/Currency.h"

#include <QtCore/QDate>
#include <QtCore/QDir>
#include <QtCore/QList>
#include <QtCore/QFile>
#include <QtCore/QMap>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QStandardPaths>
#include <gtest/gtest.h>

#include <iostream>

using namespace testsupport;
using namespace testsupport::walktitles;

class MonthEndWalk : public TWalkTest {
protected:
    MonthEndWalk() : TWalkTest(QStringLiteral("bulanan.gdb")) {}
    QStringList Rows(const QString& sql) const { return RowsOnFile(Company(), sql); }
    QString Pdf(const QString& name) const { return FFolder.path() + u'/' + name + QStringLiteral(".pdf"); }
};

namespace monthendwalk {

using namespace reportwalk;

// A line of a ledger account's block, "04 Jan 2027 ..." (a day of the month first).
bool IsDayLine(const QString& line)
{
    static const QRegularExpression day(QStringLiteral("^\\s*\\d{2} [A-Z][a-z]{2} \\d{4}\\b"));
    return day.match(line).hasMatch();
}

// What the ledger detail printed of one account: the balance its header brings forward, its
// lines' amounts (debit, credit, running balance) and the amounts of its total line.
struct TLedgerBlock {
    QString Header;
    QList<QList<Currency>> Lines;
    QList<Currency> Totals;
};

// The blocks of the ledger detail by account: a block opens at a line whose first word is one of
// the accounts; its day lines follow, then the line of its two totals (a page break may stand
// between).
QMap<QString, TLedgerBlock> LedgerBlocks(const QString& text, const QStringList& accounts)
{
    QMap<QString, TLedgerBlock> blocks;
    QString current;
    for (const QString& line : text.split(u'\n')) {
        const QString first = FirstWord(line);
        if (accounts.contains(first)) {
            current = first;
            blocks[current].Header = line;
        } else if (!current.isEmpty() && IsDayLine(line)) {
            blocks[current].Lines << AmountsOf(line);
        } else if (!current.isEmpty() && !AmountsOf(line).isEmpty() && AmountsOf(line).size() == 2 && FirstWord(line).contains(u'.')) {
            blocks[current].Totals = AmountsOf(line);
        }
    }
    return blocks;
}

} // namespace monthendwalk

TEST_F(MonthEndWalk, TheMonthsReportsAreExportedFromTheIndexAndTheirFiguresAreTheLedgers)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "not installed: pdftotext";
    using namespace tradingwalk;
    using namespace monthendwalk;
    using namespace reportwalk;
    using featurewalk::SumOnFile;
    TXDisplay display(WalkScreenSize());
    TRealProgram program(display, Home());
    TXClerk clerk(display, WalkShotFolder(QStringLiteral("month-end")));
    ASSERT_NO_FATAL_FAILURE(CreateCompanyAndSignIn(clerk, Company()));
    ASSERT_TRUE(clerk.ActivateStarting(MainWindow));
    clerk.Press({QStringLiteral("alt+j"), QStringLiteral("s")});
    ASSERT_NO_FATAL_FAILURE(QuickSetup(clerk));
    ASSERT_NO_FATAL_FAILURE(TaxCards(clerk));
    ASSERT_NO_FATAL_FAILURE(CustomerTax(clerk));
    ASSERT_NO_FATAL_FAILURE(CloseWindowsThroughMenuBar(clerk));
    ASSERT_NO_FATAL_FAILURE(SalesCycle(clerk));
    ASSERT_NO_FATAL_FAILURE(CloseWindowsThroughMenuBar(clerk));

    ASSERT_NO_FATAL_FAILURE(OpenFromIndex(clerk, QStringLiteral("Buku Besar"), QStringLiteral("Neraca Saldo (Klasik)"), QStringLiteral("trial-balance")));
    ASSERT_NO_FATAL_FAILURE(ExportShownPreview(clerk, Pdf(QStringLiteral("neraca-saldo")), QStringLiteral("trial-balance")));
    ASSERT_NO_FATAL_FAILURE(CloseWindowsThroughMenuBar(clerk));
    ASSERT_NO_FATAL_FAILURE(OpenFromIndex(clerk, QStringLiteral("Buku Besar"), QStringLiteral("Rincian Buku Besar"), QStringLiteral("ledger")));
    ASSERT_NO_FATAL_FAILURE(ExportShownPreview(clerk, Pdf(QStringLiteral("rincian-buku-besar")), QStringLiteral("ledger")));
    ASSERT_NO_FATAL_FAILURE(CloseWindowsThroughMenuBar(clerk));
    ASSERT_NO_FATAL_FAILURE(LeaveThroughFileExit(clerk, program));

    const QString trialBalance = PdfText(Pdf(QStringLiteral("neraca-saldo")));
    const QString ledger = PdfText(Pdf(QStringLiteral("rincian-buku-besar")));
    // ---- the trial balance as of today: each account of the ledger with a balance on its line, the
    // debit a debit balance, the credit a credit balance; the totals line the sum of each side
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    const QMap<QString, Currency> balances =
        AmountsByKey(Company(), QStringLiteral("select GLACCOUNT, BASEAMOUNT from GLHIST where TRANSDATE <= '%1'").arg(today));
    ASSERT_GE(balances.size(), 8) << trialBalance.toStdString();
    QMap<QString, QList<Currency>> printed;
    QList<Currency> lastTotals;
    for (const QString& line : trialBalance.split(u'\n')) {
        if (balances.contains(FirstWord(line)))
            printed[FirstWord(line)] = AmountsOf(line);
        else if (AmountsOf(line).size() == 2 && FirstWord(line).contains(u'.'))
            lastTotals = AmountsOf(line);
    }
    Currency debits, credits;
    for (auto b = balances.cbegin(); b != balances.cend(); ++b) {
        const Currency debit = b.value() > Currency() ? b.value() : Currency(), credit = b.value() < Currency() ? -b.value() : Currency();
        debits += debit;
        credits += credit;
        EXPECT_EQ(printed.value(b.key()), (QList<Currency>{debit, credit})) << b.key().toStdString() << "\n" << trialBalance.toStdString();
    }
    EXPECT_EQ(debits, credits);
    EXPECT_EQ(lastTotals, (QList<Currency>{debits, credits})) << trialBalance.toStdString();

    // ---- the ledger detail from the month's first day to today: a block for each account the month
    // moved, its header bringing forward the balance before the month, one line for each ledger row
    // of the month, its debits and credits those rows' and its last running balance the balance
    // today; the descriptions in the program's language
    const QDate first(QDate::currentDate().year(), QDate::currentDate().month(), 1);
    const QString from = first.toString(Qt::ISODate);
    const QStringList moved =
        Rows(QStringLiteral("select distinct GLACCOUNT from GLHIST where TRANSDATE between '%1' and '%2' order by 1").arg(from, today));
    ASSERT_GE(moved.size(), 8) << ledger.toStdString();
    const QMap<QString, TLedgerBlock> blocks = LedgerBlocks(ledger, moved);
    for (const QString& account : moved) {
        SCOPED_TRACE(account.toStdString());
        ASSERT_TRUE(blocks.contains(account)) << ledger.toStdString();
        const TLedgerBlock& block = blocks[account];
        const Currency before = SumOnFile(Company(), QStringLiteral("select BASEAMOUNT from GLHIST where GLACCOUNT = '%1' and "
                                                                    "TRANSDATE < '%2'").arg(account, from));
        const QList<Currency> header = AmountsOf(block.Header);
        ASSERT_FALSE(header.isEmpty()) << block.Header.toStdString();
        EXPECT_EQ(header.last(), before < Currency() ? -before : before) << block.Header.toStdString();
        EXPECT_TRUE(block.Header.trimmed().endsWith(before < Currency() ? QStringLiteral("Cr") : QStringLiteral("Dr"))) << block.Header.toStdString();
        const QStringList rows = Rows(QStringLiteral("select BASEAMOUNT from GLHIST where GLACCOUNT = '%1' and TRANSDATE between '%2' and '%3'")
                                          .arg(account, from, today));
        ASSERT_EQ(block.Lines.size(), rows.size()) << ledger.toStdString();
        Currency debit, credit, lineDebits, lineCredits;
        for (const QString& row : rows) {
            const Currency amount = Currency::FromString(row);
            (amount > Currency() ? debit : credit) += amount > Currency() ? amount : -amount;
        }
        for (const QList<Currency>& line : block.Lines) {
            ASSERT_EQ(line.size(), 3) << ledger.toStdString();
            lineDebits += line[0];
            lineCredits += line[1];
        }
        EXPECT_EQ(lineDebits, debit);
        EXPECT_EQ(lineCredits, credit);
        EXPECT_EQ(block.Lines.last()[2], before + debit - credit);
        EXPECT_EQ(block.Totals, (QList<Currency>{debit, credit})) << ledger.toStdString();
    }
    for (const char* english : {"Sales Invoice", "Sales Receipt", "Delivery Order"})
        EXPECT_FALSE(ledger.contains(QLatin1String(english))) << english;
}