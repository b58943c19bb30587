/*
 * Posts a small company's ledger and computes, in plain SQL over GLHIST, the amounts its
 * statements are expected to show. The balance and movement helpers build a condition, wrap it in
 * a signed sum and run it, so they share one sign rule; RawTypes alone keeps the stored sign.
 * Other helpers cut printed rows into labels and amounts for comparison. Statement layouts are
 * created on the test's own connection and deleted over a second one, as another user would do it.
 */
#include "FinancialReportsFixture.h"

#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "reports/financial/CustomFSUnit.h"

namespace financialreporttest {

namespace {

// Account types 13 to 17 and 21 are flipped so that their usual negative amounts come out
// positive: -2750000.25 on type 17 counts as 2750000.25. The condition must use the aliases h and
// a.
QString SignedSum(const QString& where)
{
    return QStringLiteral("select sum(iif((a.ACCOUNTTYPE between 13 and 17) or a.ACCOUNTTYPE = 21, -h.BASEAMOUNT, h.BASEAMOUNT)) "
                          "from GLHIST h join GLACCNT a on a.GLACCOUNT = h.GLACCOUNT where %1")
        .arg(where);
}

// Zero means rows with no department or project, a positive number that one only, and a negative
// number no filter. The text starts with " and ", so it must follow another condition: (5, 0)
// gives " and h.DEPTID = 5 and h.PROJECTID is null".
QString CostFilter(int dept, int project)
{
    QString f;
    if (dept == 0)
        f += QStringLiteral(" and h.DEPTID is null");
    else if (dept > 0)
        f += QStringLiteral(" and h.DEPTID = %1").arg(dept);
    if (project == 0)
        f += QStringLiteral(" and h.PROJECTID is null");
    else if (project > 0)
        f += QStringLiteral(" and h.PROJECTID = %1").arg(project);
    return f;
}

// LFT and RGT number the account tree so that a child's range lies inside its parent's. The bounds
// are inclusive, so the account itself counts too.
QString Subtree(const QString& account)
{
    return QStringLiteral("h.GLACCOUNT in (select c.GLACCOUNT from GLACCNT c, GLACCNT p where p.GLACCOUNT = '%1' and c.LFT >= p.LFT "
                          "and c.RGT <= p.RGT)")
        .arg(account);
}

} // namespace

void FinancialReportsTest::SetUp()
{
    LedgerReportsTest::SetUp();
    BuildCompany();
    // An other asset with an opening balance: the statements must carry it to balance.
    NewAccount("1700", "Deposito Jaminan", 6, nullptr, "5000000.5");
    ExecCommit(QStringLiteral("insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME) values (%1, 'D-02', 'Cabang Bandung')").arg(SecondDept));
    ExecCommit(QStringLiteral("insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME) values (%1, 'P-01', 'Gedung O''Neil')").arg(Project));
    // March: a branch sells services for the project, and the project's electricity.
    SaveVoucher(3, "2026-03-05", "1120", {{"4100", "-2750000.25", SecondDept}});
    // The project is written into GLHIST after the voucher is saved, and only on the 4100 and 6200
    // lines. The cash line keeps its own value, so project filters find the income or expense but
    // not its counterpart.
    auto withProject = [this](const char* date, std::initializer_list<Line> lines) {
        const int jv = SaveVoucher(1, date, nullptr, lines);
        ExecCommit(QStringLiteral("update GLHIST set PROJECTID = %1 where GLHISTID = (select GLHISTID from JV where JVID = %2) and "
                                  "GLACCOUNT in ('4100', '6200')")
                       .arg(Project)
                       .arg(jv));
    };
    withProject("2026-03-22", {{"1110", "1500000"}, {"4100", "-1500000"}});
    withProject("2026-03-23", {{"6200", "320000.75", SecondDept}, {"1110", "-320000.75"}});
}

Currency FinancialReportsTest::AccountBalance(const QString& account, TDateTime to)
{
    return Sum(SignedSum(Subtree(account) + QStringLiteral(" and h.TRANSDATE <= '%1'").arg(Iso(to))));
}

Currency FinancialReportsTest::AccountMovement(const QString& account, TDateTime from, TDateTime to, int dept, int project)
{
    return Sum(SignedSum(Subtree(account) + QStringLiteral(" and h.TRANSDATE between '%1' and '%2'").arg(Iso(from), Iso(to)) +
                         CostFilter(dept, project)));
}

Currency FinancialReportsTest::TypesBalance(const QString& types, TDateTime to)
{
    return Sum(SignedSum(QStringLiteral("a.ACCOUNTTYPE in (%1) and h.TRANSDATE <= '%2'").arg(types, Iso(to))));
}

Currency FinancialReportsTest::TypesMovement(const QString& types, TDateTime from, TDateTime to, int dept, int project)
{
    return Sum(SignedSum(QStringLiteral("a.ACCOUNTTYPE in (%1) and h.TRANSDATE between '%2' and '%3'").arg(types, Iso(from), Iso(to)) +
                         CostFilter(dept, project)));
}

// No sign is flipped here, so credits stay negative and callers negate where they need to. A zero
// start date gives a balance up to the end date instead of a movement.
Currency FinancialReportsTest::RawTypes(const QString& types, TDateTime from, TDateTime to, int dept, int project)
{
    const QString dates = from.Value() == 0 ? QStringLiteral(" and h.TRANSDATE <= '%1'").arg(Iso(to))
                                          : QStringLiteral(" and h.TRANSDATE between '%1' and '%2'").arg(Iso(from), Iso(to));
    return Sum(QStringLiteral("select sum(h.BASEAMOUNT) from GLHIST h join GLACCNT a on a.GLACCOUNT = h.GLACCOUNT where "
                              "a.ACCOUNTTYPE in (%1)%2%3")
                   .arg(types, dates, CostFilter(dept, project)));
}

// A list of pairs rather than a map, because a label can occur more than once and the printed
// order matters to Figure. Rows with fewer than two cells carry no amount and are dropped.
QList<QPair<QString, QStringList>> FinancialReportsTest::Figures(const QStringList& rows)
{
    QList<QPair<QString, QStringList>> figures;
    for (const QString& row : rows) {
        QStringList cells = Cells(row);
        if (cells.size() < 2)
            continue;
        const QString first = cells.takeFirst();
        figures.append({first, cells});
    }
    return figures;
}

// The occurrence counts from zero and drops only on a matching label, so 1 returns the second such
// row. Too few matches give an empty list.
QStringList FinancialReportsTest::Figure(const QList<QPair<QString, QStringList>>& figures, const QString& text, int occurrence)
{
    for (const auto& f : figures)
        if (f.first == text && occurrence-- == 0)
            return f.second;
    return {};
}

int FinancialReportsTest::UserLayout()
{
    TIBTransaction tr;
    tr.SetDefaultDatabase(Db.get());
    TIBSQL id, insert;
    for (TIBSQL* q : {&id, &insert}) {
        q->SetDatabase(Db.get());
        q->SetTransaction(&tr);
    }
    tr.StartTransaction();
    TCustomFS fs(&id, &insert);
    fs.SetBalanceSheetTitle(QStringLiteral("Neraca per Akun"));
    fs.BuildBalanceSheet(6);
    // Committed before the new number is read back as the highest STMTID.
    tr.Commit();
    return Rows(QStringLiteral("select max(STMTID) from FSTMT")).value(0).toInt();
}

void FinancialReportsTest::DeleteLayoutAsAnotherUser(int layout)
{
    auto other = testsupport::OpenCompany(Company.Path());
    testsupport::CompanySession s(*other);
    // The first two deletes find their rows through FSTMTLIN, so they must run before its lines
    // go; the statement itself goes last.
    for (const QString& sql : {QStringLiteral("delete from FSTMTLTO where STMTLINID in (select STMTLINID from FSTMTLIN where STMTID = %1)"),
                               QStringLiteral("delete from FSTMTLAC where STMTLINID in (select STMTLINID from FSTMTLIN where STMTID = %1)"),
                               QStringLiteral("delete from FSTMTLIN where STMTID = %1"), QStringLiteral("delete from FSTMT where STMTID = %1")}) {
        s.Q.SetSQLText(sql.arg(layout));
        s.Q.ExecQuery();
        s.Q.Close();
    }
    s.T.Commit();
}

QStringList FinancialReportsTest::Amounts(const QStringList& rows, const QString& first)
{
    QStringList cells = RowOf(rows, first);
    if (!cells.isEmpty())
        cells.removeFirst();
    return cells;
}

// An empty result means that printing raised no Exception.
QString FinancialReportsTest::MessageOf(TNvxReport& r)
{
    try {
        Printed(r);
    } catch (const Exception& e) {
        return e.Message();
    }
    return {};
}

QString FinancialReportsTest::Iso(TDateTime d)
{
    return d.ToQDate().toString(Qt::ISODate);
}

} // namespace financialreporttest
