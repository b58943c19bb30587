// The company-database procedures the project reports join, on a company made through the data
// modules: a general project tree of three levels (H with its sub-project H-A, whose
// sub-project H-A-1 is a leaf, and the leaf H-B), a contractor project K, the opening balance
// of H-A-1 entered through its opening-balance window, vouchers with projects from January to
// June 2026 (one of them on the parent H-A), a sales invoice whose line carries H-A-1, a purchase
// invoice of cement for K with its payment and a receipt of goods not billed yet, a project
// expense payment of K, two materials in use of K (cement and labour) and monthly budgets of the
// two leaves. Every figure a procedure gives is compared with a plain SQL sum over GLHIST, the
// documents and the project tables.

#include "ProjectSourcesFixture.h"

namespace projectsourcetest {

// Each ledger line of a project in the period gives one row with its amounts and its project's
// place in the tree; per account the opening value, the listed debits and credits and the
// ending balance agree with plain sums over the lines of leaf projects.
TEST_F(ProjectSourcesTest, AccountHistoryRowsAndBalancesAgreeWithTheLedger)
{
    const struct {
        TDateTime From, To;
    } ranges[] = {{D(2026, 1, 1), D(2026, 6, 30)}, {D(2026, 3, 1), D(2026, 4, 30)}, {D(2026, 4, 11), D(2026, 12, 31)}};
    const QString leaf = QStringLiteral("not exists (select 1 from PROJECT C where C.SUBPROJECTID = G.PROJECTID)");
    for (const auto& r : ranges) {
        SCOPED_TRACE(SqlDate(r.From).toStdString());
        const QString call = QStringLiteral("from GLHIST G left join VIEW_HIST_ACCOUNTPROJECT(G.GLHISTID, G.SEQ, '%1', '%2', 0) V on "
                                            "V.GLHISTID = G.GLHISTID and V.SEQ = G.SEQ where G.PROJECTID is not null and G.%3")
                                 .arg(SqlDate(r.From), SqlDate(r.To), Between(r.From, r.To));
        // One row per line, each line's own figures.
        EXPECT_EQ(Rows(QStringLiteral("select count(V.GLHISTID) %1").arg(call)),
                  Rows(QStringLiteral("select count(*) from GLHIST G where G.PROJECTID is not null and G.%1").arg(Between(r.From, r.To))));
        EXPECT_EQ(Rows(QStringLiteral("select count(*) %1 and (V.DRAMOUNT - V.CRAMOUNT <> G.BASEAMOUNT or V.PROJECTID <> G.PROJECTID or "
                                      "V.SOURCETRANS <> G.SOURCE || G.TRANSTYPE or V.NTYPE <> iif(V.COUNTCHILD > 0, 2, 0))")
                           .arg(call)),
                  QStringList{QStringLiteral("0")});
        // Per account, over the lines the history lists (leaf projects, debit or credit).
        const QStringList accounts =
            Rows(QStringLiteral("select distinct G.GLACCOUNT from GLHIST G where G.PROJECTID is not null and G.%1 and %2 order by 1")
                     .arg(Between(r.From, r.To), leaf));
        ASSERT_FALSE(accounts.isEmpty());
        for (const QString& a : accounts) {
            SCOPED_TRACE(a.toStdString());
            const Currency opening =
                Sum(QStringLiteral("select sum(G.BASEAMOUNT) from GLHIST G where G.GLACCOUNT = '%1' and G.PROJECTID is not null and "
                                   "G.TRANSDATE < '%2' and %3")
                        .arg(a, SqlDate(r.From), leaf));
            const Currency net = Sum(QStringLiteral("select sum(G.BASEAMOUNT) from GLHIST G where G.GLACCOUNT = '%1' and G.PROJECTID is "
                                                    "not null and G.%2 and %3")
                                         .arg(a, Between(r.From, r.To), leaf));
            const Currency ending = Sum(QStringLiteral("select sum(G.BASEAMOUNT) from GLHIST G where G.GLACCOUNT = '%1' and G.PROJECTID "
                                                       "is not null and G.TRANSDATE <= '%2' and %3")
                                            .arg(a, SqlDate(r.To), leaf));
            const QString listed = QStringLiteral("%1 and V.GLACCOUNT = '%2' and V.COUNTCHILD = 0 and V.NTYPE in (0, 2) and "
                                                  "(V.DRAMOUNT <> 0 or V.CRAMOUNT <> 0)")
                                       .arg(call, a);
            EXPECT_EQ(Rows(QStringLiteral("select distinct V.ACCOBVALUE %1").arg(listed)), QStringList{opening.ToString()});
            const Currency debit = Sum(QStringLiteral("select sum(V.DRAMOUNT) %1").arg(listed));
            const Currency credit = Sum(QStringLiteral("select sum(V.CRAMOUNT) %1").arg(listed));
            EXPECT_EQ(debit - credit, net);
            EXPECT_EQ(opening + debit - credit, ending);
        }
    }
    // The parent's line is marked as such, and the tree columns follow the parent links.
    EXPECT_EQ(Rows(QStringLiteral("select distinct V.COUNTCHILD, V.NTYPE, V.INDENTLEVEL, V.FIRSTPROJECTNO, V.PARENTPROJECTNO, "
                                  "V.PROJECT_INDENT from GLHIST G left join VIEW_HIST_ACCOUNTPROJECT(G.GLHISTID, G.SEQ, '2026-01-01', "
                                  "'2026-12-31', 0) V on V.GLHISTID = G.GLHISTID where G.PROJECTID in (%1, %2) order by 3")
                       .arg(HA)
                       .arg(HA1)),
              (QStringList{QStringLiteral("1:2:1:H:H:H H-A"), QStringLiteral("0:0:2:H:H-A:H H-A H-A-1")}));
    // The voucher's number is the row's number.
    EXPECT_EQ(Rows(QStringLiteral("select distinct V.INVNO from GLHIST G join JV J on J.GLHISTID = G.GLHISTID left join "
                                  "VIEW_HIST_ACCOUNTPROJECT(G.GLHISTID, G.SEQ, '2026-05-01', '2026-05-31', 0) V on V.GLHISTID = "
                                  "G.GLHISTID and V.SEQ = G.SEQ where J.JVNUMBER = 'JV-P5' and V.GLHISTID is not null")),
              QStringList{QStringLiteral("JV-P5")});
    // A line without a project gives nothing.
    EXPECT_EQ(Rows(QStringLiteral("select count(V.GLHISTID) from GLHIST G left join VIEW_HIST_ACCOUNTPROJECT(G.GLHISTID, G.SEQ, '2026-01-01', "
                                  "'2026-12-31', 0) V on V.GLHISTID = G.GLHISTID where G.PROJECTID is null")),
              QStringList{QStringLiteral("0")});
}

// Each line of the account history carries its document's own number, whatever the document:
// the voucher's, the invoice's, the receipt of goods', the receipt's and the payment's (their
// cheque number, or their form number when they have none) and the material in use's.
TEST_F(ProjectSourcesTest, AccountHistoryLinesCarryTheirDocumentsNumber)
{
    const QString expected = QStringLiteral(
        "case when G.SOURCE = 'GL' then (select first 1 J.JVNUMBER from JV J where J.GLHISTID = G.GLHISTID) "
        "when G.SOURCE = 'AR' and G.TRANSTYPE in ('INV', 'DLV') then (select first 1 I.INVOICENO from ARINV I where I.GLHISTID = G.GLHISTID) "
        "when G.SOURCE = 'AP' and G.TRANSTYPE in ('INV', 'RCV') then (select first 1 coalesce(nullif(trim(I.INVOICENO), ''), I.SEQUENCENO) from APINV I "
        "where I.GLHISTID = G.GLHISTID) "
        "when G.SOURCE = 'AR' and G.TRANSTYPE = 'PMT' then (select first 1 coalesce(nullif(trim(R.CHEQUENO), ''), R.SEQUENCENO) from ARPMT R where "
        "R.GLHISTID = G.GLHISTID) "
        "when G.SOURCE = 'AP' and G.TRANSTYPE = 'CHQ' then (select first 1 coalesce(nullif(trim(C.CHEQUENO), ''), C.SEQUENCENO) from APCHEQ C where "
        "C.GLHISTID = G.GLHISTID) "
        "when G.SOURCE = 'IN' and G.TRANSTYPE = 'USE' then (select first 1 M.USEDNO from MATINUSED M where M.GLHISTID = G.GLHISTID) end");
    const QString call = QStringLiteral("from GLHIST G left join VIEW_HIST_ACCOUNTPROJECT(G.GLHISTID, G.SEQ, '2026-01-01', '2026-12-31', 0) V on "
                                        "V.GLHISTID = G.GLHISTID and V.SEQ = G.SEQ where G.PROJECTID is not null and V.GLHISTID is not null");
    // Every kind of document the company holds with a project is there.
    EXPECT_GE(Rows(QStringLiteral("select count(distinct G.SOURCE || G.TRANSTYPE) %1").arg(call)).value(0).toInt(), 4)
        << Rows(QStringLiteral("select distinct G.SOURCE || G.TRANSTYPE %1").arg(call)).join(u' ').toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select distinct G.SOURCE || G.TRANSTYPE, V.INVNO, %2 %1 and V.INVNO is distinct from %2").arg(call, expected)),
              QStringList{});
}

// Per project: its opening value, its lines of the period as debits and credits, in date order.
TEST_F(ProjectSourcesTest, LedgerHistoryOfEachProjectAgreesWithItsLines)
{
    for (const char* number : {"H-A-1", "H-A", "H-B", "K"})
        for (const auto& [from, to] : {std::pair{D(2026, 1, 1), D(2026, 6, 30)}, std::pair{D(2026, 2, 11), D(2026, 4, 30)}}) {
            SCOPED_TRACE(number);
            const int p = Id(number);
            const QString call = QStringLiteral("from HIST_TXPROJECT('%1', '%2', '%3') X").arg(QLatin1String(number), SqlDate(from), SqlDate(to));
            EXPECT_EQ(Rows(QStringLiteral("select count(*) %1").arg(call)),
                      Rows(QStringLiteral("select count(*) from GLHIST where PROJECTID = %1 and %2").arg(p).arg(Between(from, to))));
            const Currency opening =
                Sum(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where PROJECTID = %1 and TRANSDATE < '%2'").arg(p).arg(SqlDate(from)));
            for (const QString& ob : Rows(QStringLiteral("select distinct X.OBVALUE %1").arg(call)))
                EXPECT_EQ(Amount(ob), opening);
            EXPECT_EQ(Sum(QStringLiteral("select sum(X.DRAMOUNT) %1").arg(call)),
                      Sum(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where PROJECTID = %1 and BASEAMOUNT > 0 and %2").arg(p).arg(Between(from, to))));
            EXPECT_EQ(Sum(QStringLiteral("select sum(X.CRAMOUNT) %1").arg(call)),
                      Sum(QStringLiteral("select -sum(BASEAMOUNT) from GLHIST where PROJECTID = %1 and BASEAMOUNT < 0 and %2").arg(p).arg(Between(from, to))));
            const QStringList dates = Rows(QStringLiteral("select X.TRANSDATE %1").arg(call));
            QStringList sorted = dates;
            sorted.sort();
            EXPECT_EQ(dates, sorted);
        }
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from HIST_TXPROJECT('NOPE', '2026-01-01', '2026-12-31')")), QStringList{QStringLiteral("0")});
}

// Revenue, cost of goods sold, expense and profit of each project with everything below it.
TEST_F(ProjectSourcesTest, ProfitAndLossOfEachSubtreeAgreesWithTheLedger)
{
    const auto plain = [&](int p, const char* types, TDateTime from, TDateTime to) {
        return Sum(QStringLiteral("select sum(G.BASEAMOUNT) from GLHIST G join GLACCNT A on A.GLACCOUNT = G.GLACCOUNT where A.ACCOUNTTYPE "
                                  "in (%1) and G.PROJECTID in %2 and G.%3")
                       .arg(QLatin1String(types), Subtree(p), Between(from, to)));
    };
    for (int p : {H, HA, HA1, HB, K})
        for (const auto& [from, to] : {std::pair{D(2026, 1, 1), D(2026, 12, 31)}, std::pair{D(2026, 3, 1), D(2026, 3, 31)}}) {
            SCOPED_TRACE(p);
            const Currency revenue = -plain(p, "17, 21", from, to), cogs = plain(p, "18", from, to), expense = plain(p, "19, 20", from, to);
            EXPECT_EQ(Rows(QStringLiteral("select REVENUE, COGS, EXPENSE, PROFITLOSS from GETPROFITLOSSPROJECT(%1, '%2', '%3')")
                               .arg(p)
                               .arg(SqlDate(from), SqlDate(to))),
                      QStringList{QStringLiteral("%1:%2:%3:%4")
                                      .arg(revenue.ToString(), cogs.ToString(), expense.ToString(), (revenue - cogs - expense).ToString())});
        }
}

// The header spreadsheet's accounts are those its sub-projects' lines carry, and each
// sub-project's amount per account, in the account's natural sign, sums its subtree; the net
// profit of a column is the subtree's profit and loss.
TEST_F(ProjectSourcesTest, HeaderSpreadsheetAccountsAndColumnsAgreeWithTheLedger)
{
    EXPECT_EQ(Rows(QStringLiteral("select GLACCOUNT, RECTYPE from GET_PROJCHILD_ACCOUNT(%1)").arg(H)),
              Rows(QStringLiteral("select A.GLACCOUNT, case A.ACCOUNTTYPE when 17 then 1 when 18 then 2 when 19 then 3 when 21 then 4 else 5 end "
                                  "from GLACCNT A where A.ACCOUNTTYPE between 17 and 21 and exists (select 1 from GLHIST G where "
                                  "G.GLACCOUNT = A.GLACCOUNT and G.PROJECTID in %1 and G.PROJECTID <> %2) order by 2, 1")
                       .arg(Subtree(H))
                       .arg(H)));
    const TDateTime from = D(2026, 1, 1), to = D(2026, 5, 31);
    for (int child : {HA, HB}) {
        SCOPED_TRACE(child);
        Currency net;
        for (const QString& row : Rows(QStringLiteral("select C.RECTYPE, A.AMOUNT from GET_PROJCHILD_ACCOUNT(%1) C left join "
                                                      "GET_ACCPROJECT(C.GLACCOUNT, %2, '%3', '%4') A on A.GLACCOUNT = C.GLACCOUNT")
                                           .arg(H)
                                           .arg(child)
                                           .arg(SqlDate(from), SqlDate(to)))) {
            const int kind = row.section(u':', 0, 0).toInt();
            const Currency amount = Amount(row.section(u':', 1));
            net += (kind == 1 || kind == 4) ? amount : -amount;
        }
        EXPECT_EQ(net, Amount(Rows(QStringLiteral("select PROFITLOSS from GETPROFITLOSSPROJECT(%1, '%2', '%3')")
                                       .arg(child)
                                       .arg(SqlDate(from), SqlDate(to)))
                                  .value(0)));
        EXPECT_EQ(Amount(Rows(QStringLiteral("select AMOUNT from GET_ACCPROJECT('6201', %1, '%2', '%3')").arg(child).arg(SqlDate(from), SqlDate(to))).value(0)),
                  Sum(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where GLACCOUNT = '6201' and PROJECTID in %1 and %2")
                          .arg(Subtree(child), Between(from, to))));
    }
    // An account nothing is booked on gives one row of 0.
    EXPECT_EQ(Rows(QStringLiteral("select AMOUNT from GET_ACCPROJECT('5101', %1, '2026-01-01', '2026-12-31')").arg(HB)),
              QStringList{QStringLiteral("0")});
}

// The budgets per account and month range, the actual amounts against them and the percentage
// difference (0 where the budget is 0), and the budget in one row.
TEST_F(ProjectSourcesTest, BudgetsAndActualsAgreeWithTheBudgetRowsAndTheLedger)
{
    const auto plainBudget = [&](int p, const char* account, int fromMonth, int toMonth) {
        QStringList terms;
        for (int k = 1; k <= 12; ++k)
            terms << QStringLiteral("iif(GLYEAR * 12 + %1 between %2 and %3, coalesce(PERIOD%1, 0), 0)").arg(k).arg(fromMonth).arg(toMonth);
        return Sum(QStringLiteral("select sum(%1) from PROJECTBUDGET where PROJECTID = %2 and GLACCOUNT = '%3'")
                       .arg(terms.join(QStringLiteral(" + ")))
                       .arg(p)
                       .arg(QLatin1String(account)));
    };
    const auto plainActual = [&](int p, const char* account, int fromMonth, int toMonth) {
        return Sum(QStringLiteral("select sum(g.BASEAMOUNT) from GLHIST g where g.PROJECTID = %1 and g.GLACCOUNT = '%2' and "
                                  "extract(year from g.TRANSDATE) * 12 + extract(month from g.TRANSDATE) between %3 and %4 and "
                                  "g.GLHISTID not in (select j.GLHISTID from JV j join DEPTPROJECTOB o on o.JVID = j.JVID)")
                       .arg(p)
                       .arg(QLatin1String(account))
                       .arg(fromMonth)
                       .arg(toMonth));
    };
    const struct {
        int M1, M2;
    } months[] = {{1, 3}, {2, 2}, {4, 6}, {7, 8}};
    const struct {
        int Project;
        const char* Account;
        bool Revenue;
    } rows[] = {{HA1, "4101", true}, {HB, "6201", false}};
    for (const auto& m : months)
        for (const auto& r : rows) {
            SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(r.Project).arg(QLatin1String(r.Account)).arg(m.M1).toStdString());
            const int lo = 2026 * 12 + m.M1, hi = 2026 * 12 + m.M2, ylo = 2026 * 12 + 1;
            const Currency sp = plainBudget(r.Project, r.Account, lo, hi), ytd = plainBudget(r.Project, r.Account, ylo, hi);
            const QString args = QStringLiteral("%1, %2, 2026, %3, 2026").arg(r.Project).arg(m.M1).arg(m.M2);
            EXPECT_EQ(Rows(QStringLiteral("select TOTALPERIODSP, TOTALPERIODYTD, MULTIPLYFORTOTAL from PROJ_BUDGET(%1) where GLACCOUNT = '%2'")
                               .arg(args, QLatin1String(r.Account))),
                      QStringList{QStringLiteral("%1:%2:%3").arg(sp.ToString(), ytd.ToString(), QLatin1String(r.Revenue ? "1" : "-1"))});
            const Currency sumSP = plainActual(r.Project, r.Account, lo, hi), sumYTD = plainActual(r.Project, r.Account, ylo, hi);
            const Currency actualSP = r.Revenue ? -sumSP : sumSP, actualYTD = r.Revenue ? -sumYTD : sumYTD;
            const QStringList analysis = Rows(QStringLiteral("select ACTUALSP, ACTUALYTD, DIFFSP, DIFFYTD, DIFFPCNTSP from "
                                                             "PROJ_BUDGET_ANALYSIS(%1) where GLACCOUNT = '%2'")
                                                  .arg(args, QLatin1String(r.Account)));
            ASSERT_EQ(analysis.size(), 1);
            const QStringList c = analysis[0].split(u':');
            EXPECT_EQ(Amount(c[0]), actualSP);
            EXPECT_EQ(Amount(c[1]), actualYTD);
            EXPECT_EQ(Amount(c[2]), actualSP - sp);
            EXPECT_EQ(Amount(c[3]), actualYTD - ytd);
            if (sp == Currency())
                EXPECT_EQ(Amount(c[4]), Currency()) << "a zero budget gives 0 %";
            else
                EXPECT_EQ(Amount(c[4]), Percent(actualSP - sp, sp));
        }
    // An account without a budget row of the project gives no row.
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from PROJ_BUDGET(%1, 1, 2026, 6, 2026) where GLACCOUNT = '6201'").arg(HA1)),
              QStringList{QStringLiteral("0")});
    // One row per project: revenue less expense of the months.
    const Currency revenue = plainBudget(HA1, "4101", 2026 * 12 + 1, 2026 * 12 + 6);
    EXPECT_EQ(Rows(QStringLiteral("select REVENUE, COST, EXPENSE, PROFITLOSS from PROJ_BUDGET_SUM(%1, 1, 2026, 6, 2026)").arg(HA1)),
              QStringList{QStringLiteral("%1:0:0:%1").arg(revenue.ToString())});
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from PROJ_BUDGET_SUM(%1, 1, 2026, 6, 2026)").arg(K)), QStringList{QStringLiteral("0")});
}

// The expense payment's lines, the project's history and its real cash flow.
TEST_F(ProjectSourcesTest, ExpensePaymentHistoryAndCashFlowAgreeWithTheDocuments)
{
    ASSERT_GT(PaymentJV, 0);
    EXPECT_EQ(Rows(QStringLiteral("select PAYMENTDATE, PROJECTID, PDPACCOUNT, BANKACCOUNT, RATE, EXPENSEACCOUNT, AMOUNT, MEMO from "
                                  "PROJ_EXP_PAY_RPT(%1)")
                       .arg(PaymentJV)),
              (QStringList{QStringLiteral("2026-03-12:%1:1320:1101:1:6301:300000:Minggu 1").arg(K),
                           QStringLiteral("2026-03-12:%1:1320:1101:1:6301:450000:Minggu 2").arg(K)}));
    EXPECT_EQ(Sum(QStringLiteral("select sum(AMOUNT) from PROJ_EXP_PAY_RPT(%1)").arg(PaymentJV)),
              Sum(QStringLiteral("select sum(GLAMOUNT) from JVDET where JVID = %1 and GLACCOUNT = '1320'").arg(PaymentJV)));
    const int other = Rows(QStringLiteral("select JVID from JV where JVNUMBER = 'JV-P1'")).value(0).toInt();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from PROJ_EXP_PAY_RPT(%1)").arg(other)), QStringList{QStringLiteral("0")});

    // The history of H-A-1: its vouchers and its sales invoice; of K: its vouchers, the payment among them.
    EXPECT_EQ(Rows(QStringLiteral("select TXTYPE, count(*) from GET_PROJECTHISTORY(%1) group by 1 order by 1").arg(HA1)),
              (QStringList{QStringLiteral("8:1"),
                           QStringLiteral("11:%1").arg(Rows(QStringLiteral("select count(distinct JVID) from JVDET where PROJECTID = %1").arg(HA1)).value(0))}));
    EXPECT_EQ(Rows(QStringLiteral("select TXNUMBER from GET_PROJECTHISTORY(%1) where TXID = %2 and TXTYPE = 11").arg(K).arg(PaymentJV)),
              Rows(QStringLiteral("select JVNUMBER from JV where JVID = %1").arg(PaymentJV)));

    // K's bill, its payment and the receipt of goods not billed yet come in its history.
    EXPECT_EQ(Rows(QStringLiteral("select TXTYPE, TXID, TXNUMBER, TXDATE from GET_PROJECTHISTORY(%1) where TXTYPE in (3, 4, 5) order by TXDATE").arg(K)),
              (QStringList{QStringLiteral("4:%1:PI-K1:2026-02-15").arg(Bill), QStringLiteral("5:%1:CHQ-K1:2026-02-20").arg(BillPayment),
                           QStringLiteral("3:%1:%2:2026-06-05").arg(Receipt).arg(Rows(QStringLiteral("select INVOICENO from APINV where APINVOICEID = %1").arg(Receipt)).value(0))}));
    // Every kind of document of K is there once: its materials in use and its vouchers too.
    EXPECT_EQ(Rows(QStringLiteral("select TXTYPE, count(*) from GET_PROJECTHISTORY(%1) group by 1 order by 1").arg(K)),
              (QStringList{QStringLiteral("3:1"), QStringLiteral("4:1"), QStringLiteral("5:1"), QStringLiteral("10:2"),
                           QStringLiteral("11:%1").arg(Rows(QStringLiteral("select count(distinct JVID) from JVDET where PROJECTID = %1").arg(K)).value(0))}));
    // The bill goes out in the planned flow, its payment in the real one, each at its amount.
    EXPECT_EQ(Sum(QStringLiteral("select sum(AMOUNT) from GETTXCASHFLOWPROJECT(%1, 0) where TXTYPE = 4").arg(K)),
              -Sum(QStringLiteral("select INVOICEAMOUNT from APINV where APINVOICEID = %1").arg(Bill)));
    EXPECT_EQ(Sum(QStringLiteral("select sum(AMOUNT) from GETTXCASHFLOWPROJECT(%1, 1) where TXTYPE = 5").arg(K)),
              -Sum(QStringLiteral("select CHEQUEAMOUNT from APCHEQ where CHEQUEID = %1").arg(BillPayment)));
    // The real cash flow of K: per voucher its cash lines of the project; the comparison's last
    // real balance is their sum.
    const Currency cash = Sum(QStringLiteral("select sum(D.GLAMOUNT) from JVDET D join GLACCNT A on A.GLACCOUNT = D.GLACCOUNT where "
                                             "D.PROJECTID = %1 and A.ACCOUNTTYPE = 7")
                                  .arg(K));
    EXPECT_EQ(Sum(QStringLiteral("select sum(AMOUNT) from GETTXCASHFLOWPROJECT(%1, 1) where TXTYPE = 7").arg(K)), cash);
    const Currency paid = Sum(QStringLiteral("select CHEQUEAMOUNT from APCHEQ where CHEQUEID = %1").arg(BillPayment));
    EXPECT_EQ(Amount(Rows(QStringLiteral("select REALBALANCE from PROJECT_CASHFLOWCOMPARE_RPT(%1) order by TXDATE desc rows 1").arg(K)).value(0)),
              cash - paid);
    // Each date's balances are the sums of the flows up to it.
    for (const QString& row : Rows(QStringLiteral("select TXDATE, BALANCE, REALBALANCE from PROJECT_CASHFLOWCOMPARE_RPT(%1)").arg(K))) {
        const QString day = row.section(u':', 0, 0);
        EXPECT_EQ(Amount(row.section(u':', 1, 1)),
                  Sum(QStringLiteral("select sum(AMOUNT) from GETTXCASHFLOWPROJECT(%1, 0) where TXDATE <= '%2'").arg(K).arg(day)))
            << day.toStdString();
        EXPECT_EQ(Amount(row.section(u':', 2, 2)),
                  Sum(QStringLiteral("select sum(AMOUNT) from GETTXCASHFLOWPROJECT(%1, 1) where TXDATE <= '%2'").arg(K).arg(day)))
            << day.toStdString();
    }
    // The planned flow of H-A-1 holds its sales invoice coming in.
    EXPECT_EQ(Sum(QStringLiteral("select sum(AMOUNT) from GETTXCASHFLOWPROJECT(%1, 0) where TXTYPE = 1").arg(HA1)),
              Sum(QStringLiteral("select sum(I.INVOICEAMOUNT) from ARINV I where exists (select 1 from ARINVDET D where D.ARINVOICEID = "
                                 "I.ARINVOICEID and D.PROJECTID = %1)")
                      .arg(HA1)));
    // The summary of K: what its work in process holds.
    EXPECT_EQ(Rows(QStringLiteral("select COGSUSED, PDPAMOUNT from PROJECTSUMMARY(%1, '1320', 0, null, '2026-12-31')").arg(K)),
              QStringList{QStringLiteral("%1:%1").arg(Sum(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where PROJECTID = %1 and "
                                                                         "GLACCOUNT = '1320'")
                                                              .arg(K))
                                                          .ToString())});
}

// The materials in use of the contractor project: its cost points and their cost and budget
// amounts, what they took of each cost item before and within a period, the estimate to
// complete at the last cost, and their place in the planned cash flow.
TEST_F(ProjectSourcesTest, MaterialsInUseAgreeWithTheirJournalsAndTheBudget)
{
    ASSERT_EQ(Uses.size(), size_t(2));
    EXPECT_EQ(Rows(QStringLiteral("select TRANSID, TRANSDATE, SOURCETRANS from GET_PROJECT_COSTPOINT(%1)").arg(K)),
              Rows(QStringLiteral("select ID, USEDDATE, 'INUSE' from MATINUSED where PROJECTID = %1 order by USEDDATE").arg(K)));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from GET_PROJECT_COSTPOINT(-1)")), Rows(QStringLiteral("select count(*) from MATINUSED")));
    Currency itemCost, labourCost;
    for (int use : Uses) {
        SCOPED_TRACE(use);
        const Currency wip = Sum(QStringLiteral("select sum(G.BASEAMOUNT) from MATINUSED M join GLHIST G on G.GLHISTID = M.GLHISTID and "
                                                "G.GLACCOUNT = '1320' where M.ID = %1")
                                     .arg(use));
        EXPECT_EQ(Amount(Rows(QStringLiteral("select C.COSTAMOUNT from GET_PROJECT_COSTAMOUNT(%1, %2, null, 'INUSE') C").arg(K).arg(use)).value(0)), wip);
        const Currency labour = Sum(QStringLiteral("select sum(QUANTITY * STANDARDCOST) from MATINUSEDCOST where ID = %1").arg(use));
        labourCost += labour;
        itemCost += wip - labour;
        const Currency budget = Sum(QStringLiteral("select sum(D.QUANTITY * D.UNITRATIO * B.STANDARDCOST) from MATINUSEDITEM D join "
                                                   "PROJECTBUDGETITEM B on B.ID = %1 and B.ITEMNO = D.ITEMNO where D.ID = %2")
                                        .arg(K)
                                        .arg(use)) +
                                Sum(QStringLiteral("select sum(D.QUANTITY * B.STANDARDCOST) from MATINUSEDCOST D join PROJECTBUDGETCOST B on "
                                                   "B.ID = %1 and B.COSTID = D.COSTID where D.ID = %2")
                                        .arg(K)
                                        .arg(use));
        EXPECT_EQ(Amount(Rows(QStringLiteral("select BQAMOUNT from BQAMOUNTBYMIU(%1, %2, null)").arg(K).arg(use)).value(0)), budget);
    }
    // Before and within a period: cement by its stock taken out, labour by its lines.
    const Currency cement = Sum(QStringLiteral("select sum(D.QUANTITY * D.UNITRATIO) from MATINUSEDITEM D join MATINUSED M on M.ID = D.ID "
                                               "where M.PROJECTID = %1 and D.ITEMNO = 'A'")
                                    .arg(K));
    EXPECT_EQ(Rows(QStringLiteral("select INUSEDQTY, INUSEDCOST from GETPROJECTMIU(%1, null, 'A', null, 1, '2026-12-31')").arg(K)),
              QStringList{QStringLiteral("%1:%2").arg(cement.ToString(), itemCost.ToString())});
    EXPECT_EQ(Rows(QStringLiteral("select INUSEDQTY, INUSEDCOST from GETPROJECTMIU(%1, 1, 'TK', null, 1, '2026-12-31')").arg(K)),
              QStringList{QStringLiteral("2:%1").arg(labourCost.ToString())});
    EXPECT_EQ(Rows(QStringLiteral("select INUSEDQTY from GETPROJECTMIU(%1, null, 'A', null, 1, '2026-05-19')").arg(K)),
              QStringList{QStringLiteral("30")});
    EXPECT_EQ(Rows(QStringLiteral("select INUSEDQTY from GETPROJECTMIUFROMTO(%1, null, 'A', null, 1, '2026-05-20', '2026-05-31')").arg(K)),
              QStringList{QStringLiteral("10")});
    EXPECT_EQ(Rows(QStringLiteral("select INUSEDQTY from GETPROJECTMIUFROMTO(%1, null, 'A', null, 1, '2026-03-06', '2026-05-19')").arg(K)),
              QStringList{QStringLiteral("0")});
    // In sacks of 50 kg the quantity is counted in sacks.
    EXPECT_EQ(Rows(QStringLiteral("select INUSEDQTY from GETPROJECTMIU(%1, null, 'A', null, 50, '2026-12-31')").arg(K)),
              QStringList{(cement * Currency::FromRaw(200)).ToString()});
    // The rest of the budget at the last purchase cost: 40 kg at 1,200.
    EXPECT_EQ(Rows(QStringLiteral("select LASTCOST, TOTALQTY, TOTALCOST from GETPROJECTACTCOST(null, 'A', 40, 44000, 1, '2026-06-01')")),
              QStringList{QStringLiteral("1200:40:48000")});
    // Nothing bought before the date: the budget's own cost per unit.
    EXPECT_EQ(Rows(QStringLiteral("select LASTCOST, TOTALQTY, TOTALCOST from GETPROJECTACTCOST(null, 'A', 40, 44000, 1, '2026-01-01')")),
              QStringList{QStringLiteral("1100:40:44000")});
    // Nothing left: no estimate.
    EXPECT_EQ(Rows(QStringLiteral("select TOTALQTY, TOTALCOST from GETPROJECTACTCOST(null, 'A', -5, 0, 1, '2026-06-01')")),
              QStringList{QStringLiteral("0:0")});
    // The planned cash flow takes each material in use out at its cost.
    EXPECT_EQ(Sum(QStringLiteral("select sum(AMOUNT) from GETTXCASHFLOWPROJECT(%1, 0) where TXTYPE = 6").arg(K)), -(itemCost + labourCost));
}

// Every project query object defined is registered once, in the fixed order, and names the
// procedure it is found by.
TEST_F(ProjectSourcesTest, QueryObjectsAreRegisteredInTheirOrderUnderTheirProcedures)
{
    RegisterProjectQueryObjects();
    const TRegisterObject& registry = TRegisterObject::Instance();
    const int count = registry.Count();
    RegisterProjectQueryObjects();
    EXPECT_EQ(registry.Count(), count);
    int last = -1, defined = 0;
    for (const TProjectQueryEntry& e : ProjectQueryOrder()) {
        if (!e.Class)
            continue;
        ++defined;
        SCOPED_TRACE(e.ClassName);
        EXPECT_EQ(e.Class->Name, QLatin1String(e.ClassName));
        const int at = registry.IndexOf(QString::fromLatin1(e.ClassName).toLower());
        ASSERT_GE(at, 0);
        EXPECT_GT(at, last);
        last = at;
        std::unique_ptr<TNvObject> object = e.Class->Create();
        auto* query = dynamic_cast<TNvCustomObject*>(object.get());
        ASSERT_NE(query, nullptr);
        EXPECT_EQ(query->GetTableName(), QLatin1String(e.Source));
        // The procedure exists in the company database.
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from RDB$PROCEDURES where RDB$PROCEDURE_NAME = '%1'").arg(QLatin1String(e.Source))),
                  QStringList{QStringLiteral("1")});
    }
    // Every entry but the two business-object tables.
    EXPECT_EQ(defined, 36);
    EXPECT_EQ(ProjectQueryOrder().size(), size_t(38));
}

} // namespace projectsourcetest
