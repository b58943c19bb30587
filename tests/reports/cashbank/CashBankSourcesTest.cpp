// The cash-and-bank reports on a company made through the data modules: every figure the
// reports print equals a plain computation over the ledger and the documents written here.
#include "CashBankFixture.h"

#include "reports/other/CashBankReports.h"
#include "support/QStringPrint.h"

#include <gtest/gtest.h>

using namespace cashbanktest;

namespace {

const TDateTime From = EncodeDate(2026, 1, 1);
const TDateTime To = EncodeDate(2026, 1, 31);

} // namespace

using CashBankFiguresTest = CashBankTest;

// Each payment and deposit: its total in the summaries and the by-bank summaries, each line in
// the details, the total of each bank and currency; a payment is never in a deposit report.
TEST_F(CashBankFiguresTest, PaymentsAndDepositsPrintTheirVouchersAndTotals)
{
    struct Shape {
        std::unique_ptr<TNvxReport> Report;
        bool Payment;
        bool Detail;
    };
    std::vector<Shape> shapes;
    shapes.push_back({Report<TNvxReportOtherPaymentListSummary>(From, To), true, false});
    shapes.push_back({Report<TNvxReportOtherPaymentListDetail>(From, To), true, true});
    shapes.push_back({Report<TNvxReportOtherPaymentByBankSummary>(From, To), true, false});
    shapes.push_back({Report<TNvxReportOtherPaymentByBankDetail>(From, To), true, true});
    shapes.push_back({Report<TNvxReportOtherDepositListSummary>(From, To), false, false});
    shapes.push_back({Report<TNvxReportOtherDepositListDetail>(From, To), false, true});
    shapes.push_back({Report<TNvxReportOtherDepositByBankSummary>(From, To), false, false});
    shapes.push_back({Report<TNvxReportOtherDepositByBankDetail>(From, To), false, true});
    for (Shape& s : shapes) {
        SCOPED_TRACE(s.Report->ClassName().toStdString());
        const QStringList printed = Printed(*s.Report);
        const QString all = Joined(printed);
        const QString type = s.Payment ? QStringLiteral("PMT") : QStringLiteral("DPT");
        const QStringList vouchers = Rows(QStringLiteral("select JVID from JV where TRANSTYPE = '%1' order by JVID").arg(type));
        ASSERT_GE(vouchers.size(), 3);
        for (const QString& id : vouchers) {
            const QString number = Number(id.toInt());
            EXPECT_TRUE(all.contains(number)) << number.toStdString() << "\n" << all.toStdString();
            if (!s.Detail) {
                const Currency total = Sum(QStringLiteral("select JVAMOUNT from JV where JVID = %1").arg(id));
                EXPECT_TRUE(all.contains(Money(total))) << Money(total).toStdString();
                continue;
            }
            // Every distribution line, and in the list detail the voucher's total of its lines.
            for (const QString& line : Rows(QStringLiteral("select PRIMEAMOUNT from JVDET where JVID = %1 and SEQ > 0").arg(id)))
                EXPECT_TRUE(all.contains(Money(Amount(line)))) << line.toStdString();
            const Currency lines = Sum(QStringLiteral("select sum(PRIMEAMOUNT) from JVDET where JVID = %1 and SEQ > 0").arg(id));
            EXPECT_TRUE(all.contains(Money(lines))) << Money(lines).toStdString();
        }
        // Never a voucher of the other kind, nor a journal voucher.
        const QString other = s.Payment ? QStringLiteral("DPT") : QStringLiteral("PMT");
        for (const QString& id : Rows(QStringLiteral("select JVID from JV where TRANSTYPE in ('%1', 'JV')").arg(other)))
            EXPECT_FALSE(all.contains(Number(id.toInt()))) << Number(id.toInt()).toStdString();
    }
    // The by-bank totals per bank account and currency equal the plain sums: the two Mandiri
    // banks of one name each print their own total, never the two together.
    for (const bool payment : {true, false}) {
        const QString printed = payment ? Joined(Printed(*Report<TNvxReportOtherPaymentByBankSummary>(From, To)))
                                        : Joined(Printed(*Report<TNvxReportOtherDepositByBankSummary>(From, To)));
        const QString type = payment ? QStringLiteral("PMT") : QStringLiteral("DPT");
        const auto total = [&](const QString& where) {
            return Sum(QStringLiteral("select sum(J.JVAMOUNT) from JV J join JVDET D on D.JVID = J.JVID and D.SEQ = 0 join GLACCNT A on "
                                      "A.GLACCOUNT = D.GLACCOUNT where J.TRANSTYPE = '%1' and %2 and J.TRANSDATE between '2026-01-01' and "
                                      "'2026-01-31'")
                           .arg(type, where));
        };
        for (const char* bank : {"1101", "1102", "1103", "1104"}) {
            const Currency t = total(QStringLiteral("A.GLACCOUNT = '%1'").arg(QLatin1String(bank)));
            if (t == Currency())
                continue;
            EXPECT_TRUE(printed.contains(Money(t))) << payment << bank << " " << Money(t).toStdString() << "\n" << printed.toStdString();
            EXPECT_TRUE(printed.contains(QLatin1String(bank))) << payment << bank;
        }
        const Currency both = total(QStringLiteral("A.ACCOUNTNAME = 'Bank Mandiri'"));
        if (!payment) {
            ASSERT_NE(total(QStringLiteral("A.GLACCOUNT = '1103'")), both);
            EXPECT_FALSE(printed.contains(Money(both))) << Money(both).toStdString() << "\n" << printed.toStdString();
        }
    }
}

// A payee holding an apostrophe filters the payment list to that payee exactly: the value is bound
// as a parameter of the statement, never written into it.
TEST_F(CashBankFiguresTest, APayeeWithAnApostropheFiltersThePaymentListExactly)
{
    auto list = Report<TNvxReportOtherPaymentListSummary>(From, To);
    list->AssignReportFilters({QStringLiteral("JV.PAYEE#=#'Toko O''Neil'")});
    const QString printed = Joined(Printed(*list));
    EXPECT_TRUE(printed.contains(QStringLiteral("KK-05"))) << printed.toStdString();
    for (const char* other : {"KK-06", "KK-09"})
        EXPECT_FALSE(printed.contains(QLatin1String(other))) << other << printed.toStdString();
    EXPECT_FALSE(LastSql.contains(QStringLiteral("O'Neil"))) << LastSql.toStdString();
}

// The sources behind the vouchers: the bank, its currency, the rate and the base amount of each
// line as the vouchers hold them.
TEST_F(CashBankFiguresTest, TheVoucherSourceGivesEachLinesBankRateAndBaseAmount)
{
    const QStringList plain = Rows(QStringLiteral(
        "select D.JVID, D.SEQ, B.GLACCOUNT, A.ACCOUNTNAME, C.CURRENCYNAME, B.RATE, iif(D.SEQ = 0, abs(D.GLAMOUNT), D.GLAMOUNT) "
        "from JVDET D join JV J on J.JVID = D.JVID join JVDET B on B.JVID = D.JVID and B.SEQ = 0 join GLACCNT A on A.GLACCOUNT = B.GLACCOUNT "
        "join CURRENCY C on C.CURRENCYID = A.CURRENCYID where J.TRANSTYPE in ('PMT', 'DPT') order by D.JVID, D.SEQ"));
    const QStringList source = Rows(QStringLiteral(
        "select D.JVID, D.SEQ, V.ACCBANK, V.ACCNAME, V.CURRENCYNAME, V.RATE, V.BASEAMOUNT from JVDET D join JV J on J.JVID = D.JVID "
        "left join VIEW_OTHER_PAYMENT(D.JVID, D.SEQ) V on 1 = 1 where J.TRANSTYPE in ('PMT', 'DPT') order by D.JVID, D.SEQ"));
    EXPECT_EQ(source, plain);
    // The dollar payment: 75.5 dollars at 15,000.
    EXPECT_TRUE(source.contains(QStringLiteral("%1:0:1102:Bank USD:USD:15000:1132500").arg(Payment2))) << source.join(u'\n').toStdString();
}

// The bank book: the opening row holds the balance before the period, every row's balance is the
// opening plus the period's amounts up to it, the closing balance is the ledger's; the book of one
// of the two Mandiri banks lists that bank only.
TEST_F(CashBankFiguresTest, TheBankBookOpensRunsAndClosesOnTheLedger)
{
    const TDateTime from = D(2026, 1, 6);
    for (const char* account : {"1101", "1102", "1103", "1104"}) {
        SCOPED_TRACE(account);
        const QString a = QLatin1String(account);
        const Currency opening = Sum(QStringLiteral("select sum(PRIMEAMOUNT) from GLHIST where GLACCOUNT = '%1' and TRANSDATE < '2026-01-06'").arg(a));
        const QStringList rows = Rows(QStringLiteral("select DESCRIPTION, AMOUNT, DEBIT, CREDIT, GLHISTID from BANKBOOK('%1', '2026-01-06', "
                                                     "'2026-01-31', '2026-01-06')")
                                          .arg(a));
        ASSERT_FALSE(rows.isEmpty());
        EXPECT_EQ(rows.front(), QStringLiteral("As of:%1:0:0:-1").arg(opening.ToString()));
        const QStringList ledger = Rows(QStringLiteral("select GLHISTID, PRIMEAMOUNT from GLHIST where GLACCOUNT = '%1' and TRANSDATE "
                                                       "between '2026-01-06' and '2026-01-31' order by TRANSDATE, GLHISTID, SEQ")
                                            .arg(a));
        ASSERT_EQ(rows.size(), ledger.size() + 1);
        for (int i = 0; i < ledger.size(); ++i) {
            const QStringList l = ledger[i].split(u':');
            const QStringList r = rows[i + 1].split(u':');
            const Currency amount = Amount(l[1]);
            EXPECT_EQ(r[1], amount.ToString());
            EXPECT_EQ(Amount(r[2]) - Amount(r[3]), amount);
            EXPECT_EQ(r[4], l[0]);
        }
        // As printed: the running balance column after each row, the closing one the ledger's.
        auto book = Report<TNvxReportBankBook>(from, To);
        book->AssignReportFilters({QStringLiteral("GLACCNT.GLACCOUNT#=#'%1'").arg(a)});
        const QStringList printed = Printed(*book);
        Currency running = opening;
        for (const QString& l : ledger) {
            running += Amount(l.split(u':')[1]);
            EXPECT_TRUE(Joined(printed).contains(Money(running))) << Money(running).toStdString() << "\n" << Joined(printed).toStdString();
        }
        EXPECT_EQ(running, Sum(QStringLiteral("select sum(PRIMEAMOUNT) from GLHIST where GLACCOUNT = '%1' and TRANSDATE <= '2026-01-31'").arg(a)));
        EXPECT_TRUE(Joined(printed).contains(Money(opening))) << Joined(printed).toStdString();
    }
    // One of the two banks of one name: only its own movements.
    auto book = Report<TNvxReportBankBook>(D(2026, 1, 1), To);
    book->AssignReportFilters({QStringLiteral("GLACCNT.GLACCOUNT#=#'1104'")});
    const QString printed = Joined(Printed(*book));
    EXPECT_TRUE(printed.contains(Number(MandiriPayment))) << printed.toStdString();
    EXPECT_FALSE(printed.contains(Number(MandiriDeposit))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(Money(Amount("4900000")))) << printed.toStdString();
}

// The cash flow by account: per bank and counter account the plain sum of what moved between them.
TEST_F(CashBankFiguresTest, TheCashFlowByAccountSumsEachBankAndCounterAccount)
{
    const QStringList plain = Rows(QStringLiteral(
        "select B.GLACCOUNT, O.GLACCOUNT, sum(-O.BASEAMOUNT) from GLHIST B join GLACCNT A on A.GLACCOUNT = B.GLACCOUNT and A.ACCOUNTTYPE = 7 "
        "join GLHIST O on O.GLHISTID = B.GLHISTID and sign(O.BASEAMOUNT) = -sign(B.BASEAMOUNT) where B.TRANSDATE between '2026-01-01' "
        "and '2026-01-31' group by B.GLACCOUNT, O.GLACCOUNT order by 1, 2"));
    const QStringList source = Rows(QStringLiteral("select BANKACCOUNT, ACCOUNT, sum(TRANSAMOUNT) from VIEW_CAHSFLOW_BY_ACCOUNT('2026-01-01', "
                                                   "'2026-01-31') group by BANKACCOUNT, ACCOUNT order by 1, 2"));
    EXPECT_EQ(source, plain);
    ASSERT_GE(source.size(), 6);
    // Printed: each counter account's total and each bank's total.
    const QString printed = Joined(Printed(*Report<TNvxReportCashFlowByAccount>(From, To)));
    for (const QString& row : plain)
        EXPECT_TRUE(printed.contains(Money(Amount(row.split(u':')[2])))) << row.toStdString();
    const Currency cash = Sum(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where GLACCOUNT = '1101' and TRANSDATE <= '2026-01-31'"));
    EXPECT_TRUE(printed.contains(Money(cash))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("Pembayaran"))) << printed.toStdString();
}

// The outstanding cheques: those not yet due on the date; a cheque due on the date is not listed.
TEST_F(CashBankFiguresTest, TheOutstandingChequesAreThoseNotYetDueOnTheDate)
{
    const struct {
        TDateTime Day;
        bool Receipt, Payment;
    } cases[] = {{D(2026, 1, 19), false, false}, {D(2026, 1, 20), true, false}, {D(2026, 1, 31), true, true},
                 {D(2026, 2, 10), true, false},  {D(2026, 2, 14), true, false}, {D(2026, 2, 15), false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(SqlDate(c.Day).toStdString());
        const QString printed = Joined(Printed(*Report<TNvxReportPostDatedList>(c.Day, c.Day)));
        EXPECT_EQ(printed.contains(QStringLiteral("BG-0215")), c.Receipt) << printed.toStdString();
        EXPECT_EQ(printed.contains(QStringLiteral("CHQ-0210")), c.Payment) << printed.toStdString();
        const Currency deposits = Sum(QStringLiteral("select sum(CHEQUEAMOUNT) from ARPMT where BANKACCOUNT = '1101' and PAYMENTDATE <= '%1' "
                                                     "and CHEQUEDATE > '%1'")
                                          .arg(SqlDate(c.Day)));
        const Currency payments = Sum(QStringLiteral("select sum(CHEQUEAMOUNT) from APCHEQ where BANKACCNT = '1101' and PAYMENTDATE <= '%1' "
                                                     "and CHEQUEDATE > '%1'")
                                          .arg(SqlDate(c.Day)));
        if (c.Receipt)
            EXPECT_TRUE(printed.contains(Money(deposits))) << printed.toStdString();
        if (c.Payment)
            EXPECT_TRUE(printed.contains(Money(payments))) << printed.toStdString();
    }
}

// The projected cash flows: what the open invoices still owe, receipts less payments in base
// currency as the net.
TEST_F(CashBankFiguresTest, TheProjectedCashFlowsAreWhatTheOpenInvoicesStillOwe)
{
    const TDateTime day = D(2026, 3, 31);
    // In the company's currency: the owing itself, or for another currency the owing at the
    // invoice's rate and the tax part the invoice keeps in the company's currency.
    const QString base = QStringLiteral("iif(P.CURRENCYID = 1, M.OWING, cast(M.OWING * M.RATE as numeric(18,4)) + M.OWINGDC)");
    const QStringList plain = Rows(QStringLiteral(
        "select 0, M.ARINVOICEID, M.OWING, %1 from ARINV M join PERSONDATA P on P.ID = M.CUSTOMERID where coalesce(M.OWING, 0) <> 0 and "
        "coalesce(M.DELIVERYORDER, 0) = 0 union all select 1, M.APINVOICEID, M.OWING, %1 from APINV M join PERSONDATA P on P.ID = "
        "M.VENDORID where coalesce(M.OWING, 0) <> 0 order by 1, 2").arg(base));
    const QStringList source = Rows(QStringLiteral("select P.ARAP, P.INVOICEID, P.AMOUNT, P.BASEAMOUNT from PROJECTEDLOOP L left join "
                                                   "PROJECTED_CASHFLOWS(L.INVOICEID, L.SOURCE, L.TRANSTYPE) P on P.HISTID = L.GLHISTID "
                                                   "order by 1, 2"));
    EXPECT_EQ(source, plain);
    ASSERT_EQ(source.size(), 5);
    Currency receipts, payments;
    for (const QString& row : plain)
        (row.startsWith(u'0') ? receipts : payments) += Amount(row.split(u':')[3]);
    const QString detail = Joined(Printed(*Report<TNvxReportPCFDet>(day, day)));
    const QString summary = Joined(Printed(*Report<TNvxReportPCFSum>(day, day)));
    // The net of both, the detail's total of each currency, the summary's total of each part.
    for (const QString& printed : {detail, summary})
        EXPECT_TRUE(printed.contains(Money(receipts - payments))) << Money(receipts - payments).toStdString() << printed.toStdString();
    for (const char* c : {"IDR", "USD"})
        for (int part : {0, 1}) {
            Currency total;
            for (const QString& row : plain)
                if (row.startsWith(QString::number(part)) &&
                    Rows(QStringLiteral("select C.CURRENCYNAME from %1 M join PERSONDATA P on P.ID = M.%2 join CURRENCY C on C.CURRENCYID = "
                                        "P.CURRENCYID where M.%3 = %4")
                             .arg(part ? QStringLiteral("APINV") : QStringLiteral("ARINV"), part ? QStringLiteral("VENDORID") : QStringLiteral("CUSTOMERID"),
                                  part ? QStringLiteral("APINVOICEID") : QStringLiteral("ARINVOICEID"), row.split(u':')[1]))
                            .value(0) == QLatin1String(c))
                    total += Amount(row.split(u':')[3]);
            EXPECT_TRUE(detail.contains(Money(total))) << c << part << Money(total).toStdString();
        }
    EXPECT_TRUE(summary.contains(Money(receipts))) << summary.toStdString();
    EXPECT_TRUE(summary.contains(Money(payments))) << summary.toStdString();
    // On 5 February: the invoices due by then, one due that day among them; not one due a day later.
    const QString early = Joined(Printed(*Report<TNvxReportPCFDet>(D(2026, 2, 5), D(2026, 2, 5))));
    for (const char* listed : {"SI-0103", "PI-0104", "SI-0106"})
        EXPECT_TRUE(early.contains(QLatin1String(listed))) << listed << early.toStdString();
    for (const char* later : {"SI-0115", "PI-0107"})
        EXPECT_FALSE(early.contains(QLatin1String(later))) << later << early.toStdString();
}

// The reconciliations: the entered bank balance, the calculated statement balance and their
// difference; the summary of a date shows the latest reconciliation's lines, cleared first.
TEST_F(CashBankFiguresTest, TheReconciliationsShowTheirBalancesDifferenceAndLines)
{
    const QStringList plain = Rows(QStringLiteral("select GLACCOUNT, LASTPOSTEDDATE, LASTBANKBALANCE, BANKBOOKBALANCE, LASTBANKBALANCE - "
                                                  "BANKBOOKBALANCE from RECONCILIATION order by RECONCILEID"));
    ASSERT_EQ(plain.size(), 2);
    const QString history = Joined(Printed(*Report<TNvxReportBankReconciliationHist>(From, To)));
    for (const QString& row : plain) {
        const QStringList r = row.split(u':');
        for (int i = 2; i <= 4; ++i)
            EXPECT_TRUE(history.contains(Money(Amount(r[i])))) << r[i].toStdString() << "\n" << history.toStdString();
        EXPECT_EQ(Sum(QStringLiteral("select BALANCE from GETBALANCERECONCILIATION('%1', '%2')").arg(r[0], r[1])), Amount(r[3]));
    }
    // The summary of 31 January: the second reconciliation's lines, the deposit it cleared, the
    // vendor payment still outstanding, with the ledger's balance of the date.
    const QStringList lines = Rows(QStringLiteral("select NUMBER, RECONTYPE, DEPOSIT, WITHDRAWL from RECONCILERPT('1101', '2026-01-31', 0, %1) "
                                                  "order by RECONTYPE desc, NUMBER")
                                       .arg(SecondReconcile));
    EXPECT_TRUE(lines.contains(QStringLiteral("%1:1:1150000:0").arg(Number(Deposit1)))) << lines.join(u'\n').toStdString();
    const QString summary = Joined(Printed(*Report<TNvxReportBankReconciliationSum>(To, To)));
    EXPECT_TRUE(summary.contains(QStringLiteral("Bukti Penyewa"))) << summary.toStdString();
    EXPECT_TRUE(summary.contains(QStringLiteral("CHQ-0210"))) << summary.toStdString();
    EXPECT_TRUE(summary.contains(Money(Amount("200000")))) << summary.toStdString();
    const Currency book = Sum(QStringLiteral("select sum(PRIMEAMOUNT) from GLHIST where GLACCOUNT = '1101' and TRANSDATE <= '2026-01-31'"));
    EXPECT_EQ(Sum(QStringLiteral("select PRIMEAMOUNT from GET_SALDOACCOUNT('1101', '2026-01-31', current_date)")), book);
}

// The cash and bank account list: each account's balance in its own and in base currency, and the
// rate of its last movement.
TEST_F(CashBankFiguresTest, TheCashAndBankListShowsBalancesAndLastRates)
{
    const QString printed = Joined(Printed(*Report<TNvxReportCashBankList>(To, To)));
    for (const char* account : {"1102", "1103", "1104"}) {
        const QString a = QLatin1String(account);
        const Currency prime = Sum(QStringLiteral("select sum(PRIMEAMOUNT) from GLHIST where GLACCOUNT = '%1' and TRANSDATE <= '2026-01-31'").arg(a));
        const Currency base = Sum(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where GLACCOUNT = '%1' and TRANSDATE <= '2026-01-31'").arg(a));
        EXPECT_EQ(Rows(QStringLiteral("select PRIMEAMOUNT, BASEBALANCE from GET_LASTRATE('%1', '2026-01-31')").arg(a)).value(0),
                  prime.ToString() + u':' + base.ToString());
        EXPECT_TRUE(printed.contains(Money(prime))) << account << printed.toStdString();
        EXPECT_TRUE(printed.contains(Money(base))) << account << printed.toStdString();
    }
    EXPECT_EQ(Rows(QStringLiteral("select LASTRATE from GET_LASTRATE('1102', '2026-01-31')")).value(0), QStringLiteral("15000"));
}

// The reconciliation summary's header gives the account's bank balance on the date as money, as
// its lines print their amounts.
TEST_F(CashBankFiguresTest, TheReconciliationSummaryHeaderPrintsTheBankBalanceAsMoney)
{
    const Currency book = Sum(QStringLiteral("select sum(PRIMEAMOUNT) from GLHIST where GLACCOUNT = '1101' and TRANSDATE <= '2026-01-31'"));
    const QStringList printed = Printed(*Report<TNvxReportBankReconciliationSum>(To, To));
    const QString header = printed.filter(QStringLiteral(" 31/1/2026")).value(0);
    EXPECT_TRUE(header.contains(Money(book))) << Money(book).toStdString() << "\n" << Joined(printed).toStdString();
}

// A ledger movement of a source the cash flow does not know prints its stored code as its source
// type, beside the named sources, with its amount in the bank's and the counter account's totals.
TEST_F(CashBankFiguresTest, AnUnknownSourceShowsItsStoredCodeInTheCashFlow)
{
    ExecCommit(QStringLiteral("insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, SOURCE, TRANSTYPE, TRANSDATE, BASEAMOUNT, "
                              "PRIMEAMOUNT, TRANSDESCRIPTION, INVOICEID) values (990001, 0, '1101', 2026, 1, 'ZZ', 'QQQ', '2026-01-22', "
                              "-4321.25, -4321.25, 'Kode asing', 990001)"));
    ExecCommit(QStringLiteral("insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, SOURCE, TRANSTYPE, TRANSDATE, BASEAMOUNT, "
                              "PRIMEAMOUNT, TRANSDESCRIPTION, INVOICEID) values (990001, 1, '6201', 2026, 1, 'ZZ', 'QQQ', '2026-01-22', "
                              "4321.25, 4321.25, 'Kode asing', 990001)"));
    EXPECT_EQ(Rows(QStringLiteral("select TRANSTYPE, TRANSAMOUNT, ACCOUNT from VIEW_CAHSFLOW_BY_ACCOUNT('2026-01-22', '2026-01-22') where "
                                  "TRANSID = 990001")),
              QStringList{QStringLiteral("ZZQQQ:-4321.25:6201")});
    const QStringList printed = Printed(*Report<TNvxReportCashFlowByAccount>(From, To));
    const QString line = printed.filter(QStringLiteral("Kode asing")).value(0);
    EXPECT_TRUE(line.contains(QStringLiteral("ZZQQQ"))) << Joined(printed).toStdString();
    EXPECT_TRUE(line.contains(Money(Amount("-4321.25")))) << line.toStdString();
    // The named sources keep their names.
    EXPECT_TRUE(Joined(printed).contains(QStringLiteral("Pembayaran"))) << Joined(printed).toStdString();
    const Currency counter = Sum(QStringLiteral("select sum(-O.BASEAMOUNT) from GLHIST B join GLHIST O on O.GLHISTID = B.GLHISTID and "
                                                "O.GLACCOUNT = '6201' where B.GLACCOUNT = '1101' and B.TRANSDATE between '2026-01-01' and "
                                                "'2026-01-31'"));
    EXPECT_TRUE(Joined(printed).contains(Money(counter))) << Money(counter).toStdString() << Joined(printed).toStdString();
}

// The cash flow of two banks of one name: each bank prints under its own number with its own
// total, never the two together; a counter account is one group under each bank.
TEST_F(CashBankFiguresTest, TwoBanksOfOneNamePrintEachItsOwnCashFlow)
{
    const QStringList printed = Printed(*Report<TNvxReportCashFlowByAccount>(From, To));
    const QString all = Joined(printed);
    const auto bankTotal = [&](const char* bank) {
        return Sum(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where GLACCOUNT = '%1' and TRANSDATE between '2026-01-01' and "
                                  "'2026-01-31'")
                       .arg(QLatin1String(bank)));
    };
    const Currency first = bankTotal("1103"), second = bankTotal("1104");
    ASSERT_NE(first, second);
    EXPECT_TRUE(all.contains(Money(first))) << Money(first).toStdString() << "\n" << all.toStdString();
    EXPECT_TRUE(all.contains(Money(second))) << Money(second).toStdString() << "\n" << all.toStdString();
    EXPECT_FALSE(all.contains(Money(first + second))) << Money(first + second).toStdString() << "\n" << all.toStdString();
    // Each bank's header names its number.
    for (const char* bank : {"1103", "1104"})
        EXPECT_FALSE(printed.filter(QLatin1String(bank)).isEmpty()) << bank << "\n" << all.toStdString();
}
