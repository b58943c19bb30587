// How the account-tree reports lay their rows out, read from the prepared pages: each account's
// number moves right by ten layout units a level of the tree and narrows by the same, so its right
// edge stays; parent accounts print bold in every column that carries the script; the other
// columns keep their place. The reports' default dates, the drill-downs of the as-of reports and
// the master lists' row choice (accounts with a type, numbered departments).
#include "LedgerReportsFixture.h"

#include "core/UserPrivilage.h"
#include "reports/ledger/LedgerListReports.h"
#include "reports/ledger/LedgerReports.h"
#include "report/PreparedPages.h"
#include "support/QStringPrint.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace ledgerreporttest;

namespace {

// The printed text items of the pages.
QList<TfrxPreparedItem> TextItems(const TfrxReport& report)
{
    QList<TfrxPreparedItem> items;
    const TfrxPreparedPages& pages = report.PreparedPages();
    for (int n = 0; n < pages.Count(); ++n)
        for (const TfrxPreparedItem& it : pages.Page(n).Items)
            if (it.Kind == TfrxItemKind::Text)
                items << it;
    return items;
}

// The first item printing exactly the text.
const TfrxPreparedItem* ItemOf(const QList<TfrxPreparedItem>& items, const QString& text)
{
    for (const TfrxPreparedItem& it : items)
        if (it.Text.trimmed() == text)
            return &it;
    return nullptr;
}

// The items on the same printed line as the item (same top).
QList<TfrxPreparedItem> LineOf(const QList<TfrxPreparedItem>& items, const TfrxPreparedItem& at)
{
    QList<TfrxPreparedItem> line;
    for (const TfrxPreparedItem& it : items)
        if (std::abs(it.Bounds.top() - at.Bounds.top()) < 0.01 && !it.Text.trimmed().isEmpty())
            line << it;
    return line;
}

} // namespace

class LedgerTreeLayoutTest : public LedgerReportsTest {
protected:
    void SetUp() override
    {
        LedgerReportsTest::SetUp();
        BuildCompany();
        // A fourth level: 1111 under 1110 (level 2), so at level 3; 1110 becomes a parent.
        NewAccount("1111", "Kas Kecil Toko", 7, "1110");
    }
    int Level(const char* account)
    {
        return Rows(QStringLiteral("select INDENTLEVEL from GLACCNT where GLACCOUNT = '%1'").arg(QLatin1String(account))).value(0).toInt();
    }
};

// The number of an account at level n starts n * 10 layout units right of a top-level account's
// and ends where it ends; parents print bold in the number, the name and the amounts, detail
// accounts plain; no other column moves.
TEST_F(LedgerTreeLayoutTest, AccountNumbersMoveRightByTheirLevelAndParentsPrintBold)
{
    ASSERT_EQ(Level("1000"), 0);
    ASSERT_EQ(Level("1100"), 1);
    ASSERT_EQ(Level("1110"), 2);
    ASSERT_EQ(Level("1111"), 3);
    const TDateTime from = D(2026, 3, 1), to = D(2026, 3, 31);
    struct Case {
        const char* Name;
        std::unique_ptr<TNvxReport> Report;
        // Whether the account name moves with the number.
        bool NameIndented;
    };
    Case cases[] = {{"trial balance", Report<TNvxReportTrialBalance>(from, to), false},
                    {"classic trial balance", Report<TNvxReportTrialBalanceClassic>(to, to), false},
                    {"ledger summary", Report<TNvxReportGLSummary>(from, to), true},
                    {"account list", Report<TNvxReportAccountList>(to, to), false}};
    const double unit = frxPixelsToMm(10);
    for (Case& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Report->Definition().SetFlag("INCLUDEZEROBALANCE", true);
        Printed(*c.Report);
        ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
        const QList<TfrxPreparedItem> items = TextItems(*LastReport);
        const TfrxPreparedItem* top = ItemOf(items, QStringLiteral("1000"));
        ASSERT_NE(top, nullptr);
        for (const char* account : {"1100", "1110", "1111"}) {
            SCOPED_TRACE(account);
            const TfrxPreparedItem* it = ItemOf(items, QLatin1String(account));
            ASSERT_NE(it, nullptr);
            const int level = Level(account);
            EXPECT_NEAR(it->Bounds.left() - top->Bounds.left(), level * unit, 0.01);
            EXPECT_NEAR(top->Bounds.width() - it->Bounds.width(), level * unit, 0.01);
            EXPECT_NEAR(it->Bounds.right(), top->Bounds.right(), 0.01);
        }
        // Parents bold, detail accounts plain, in every cell of their line.
        for (const auto& [account, name, parent] : {std::tuple{"1000", "Aktiva", true}, std::tuple{"1110", "Kas Kecil", true},
                                                    std::tuple{"1111", "Kas Kecil Toko", false}, std::tuple{"1120", "Bank Mandiri", false}}) {
            SCOPED_TRACE(account);
            const TfrxPreparedItem* it = ItemOf(items, QLatin1String(account));
            ASSERT_NE(it, nullptr);
            const QList<TfrxPreparedItem> line = LineOf(items, *it);
            ASSERT_GE(line.size(), 3);
            for (const TfrxPreparedItem& cell : line)
                EXPECT_EQ(cell.Style->Font.Bold, parent) << cell.Text.toStdString();
            // The name's cell of a deep account keeps the place of a top-level account's name,
            // unless the report indents the name too.
            const TfrxPreparedItem* nameCell = ItemOf(line, QLatin1String(name));
            const TfrxPreparedItem* topName = ItemOf(items, QStringLiteral("Aktiva"));
            ASSERT_NE(nameCell, nullptr);
            EXPECT_NEAR(nameCell->Bounds.left() - topName->Bounds.left(), c.NameIndented ? Level(account) * unit : 0.0, 0.01);
        }
    }
}

// A new report takes its dates from its kind: a period from the first of this month to today,
// one as-of date of today.
TEST_F(LedgerTreeLayoutTest, NewReportsOpenOnThisMonthOrOnToday)
{
    int y = 0, m = 0, d = 0;
    DecodeDate(::Date(), y, m, d);
    struct Case {
        const char* Name;
        std::unique_ptr<TNvxReport> Report;
        int Kind;
        TDateTime First;
    } cases[] = {{"trial balance", ReportClassOf<TNvxReportTrialBalance>().Create(false), 1, EncodeDate(y, m, 1)},
                 {"classic trial balance", ReportClassOf<TNvxReportTrialBalanceClassic>().Create(false), 0, ::Date()},
                 {"ledger detail", ReportClassOf<TNvxReportGLDetail>().Create(false), 1, EncodeDate(y, m, 1)},
                 {"ledger summary", ReportClassOf<TNvxReportGLSummary>().Create(false), 1, EncodeDate(y, m, 1)},
                 {"account list", ReportClassOf<TNvxReportAccountList>().Create(false), 0, ::Date()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(c.Report->Definition().Integer("OPTIONPARAMDATE"), c.Kind);
        EXPECT_EQ(c.Report->Definition().Date("PARAMDATE1").Value(), c.First.Value());
        if (c.Kind == 1)
            EXPECT_EQ(c.Report->Definition().Date("PARAMDATE2").Value(), ::Date().Value());
    }
}

// The as-of reports' amounts of a detail account open its ledger detail from the first day of the
// as-of month to the as-of date; a parent's open nothing.
TEST_F(LedgerTreeLayoutTest, AsOfAmountsOpenTheLedgerDetailFromTheFirstOfTheMonth)
{
    const TDateTime asOf = D(2026, 3, 20);
    std::unique_ptr<TNvxReport> reports[] = {Report<TNvxReportTrialBalanceClassic>(asOf, asOf), Report<TNvxReportAccountList>(asOf, asOf)};
    for (const auto& report : reports) {
        Printed(*report);
        ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
        QStringList tags;
        for (const TfrxPreparedItem& it : TextItems(*LastReport))
            if (it.TagStr.contains(QLatin1String("REPORTDRILL")))
                tags << it.TagStr;
        const QStringList leaf = tags.filter(QStringLiteral("'1120'"));
        ASSERT_FALSE(leaf.isEmpty()) << tags.join(u'\n').toStdString();
        for (const QString& t : leaf) {
            EXPECT_TRUE(t.contains(QLatin1String("TNvxReportGLDetail"))) << t.toStdString();
            EXPECT_TRUE(t.contains(QLatin1String("<FILTERLINE>PARAMDATE1#=#1/3/2026<"))) << t.toStdString();
            EXPECT_TRUE(t.contains(QLatin1String("<FILTERLINE>PARAMDATE2#=#20/3/2026<"))) << t.toStdString();
        }
        EXPECT_TRUE(tags.filter(QStringLiteral("'1100'")).isEmpty()) << tags.join(u'\n').toStdString();
    }
}

// The account list lists every account with a type, one without a name too, and no account
// without a type; the department list indents a sub-department and prints a parent bold in all
// five columns.
TEST_F(LedgerTreeLayoutTest, TheMasterListsChooseTheirRowsAndBoldTheParents)
{
    ExecCommit(QStringLiteral("insert into GLACCNT (GLACCOUNT, LFT, RGT, INDENTLEVEL) values ('9998', 1002, 1003, 0)"));
    auto accounts = Report<TNvxReportAccountList>(D(2026, 3, 31), D(2026, 3, 31));
    const QStringList rows = Printed(*accounts);
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_FALSE(RowOf(rows, QStringLiteral("9999")).isEmpty()) << "an account with a type but no name\n" << rows.join(u'\n').toStdString();
    EXPECT_TRUE(RowOf(rows, QStringLiteral("9998")).isEmpty()) << "an account without a type";

    for (const char* sql : {"insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME, CONTACT_NAME, DESCRIPTION, INDENTLEVEL) values "
                            "(30, 'P', 'Pusat Niaga', 'Ani', 'Induk', 0)",
                            "insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME, CONTACT_NAME, DESCRIPTION, INDENTLEVEL, PARENTDEPTID) values "
                            "(31, 'P1', 'Toko Niaga', 'Budi', 'Anak', 1, 30)"})
        ExecCommit(QLatin1String(sql));
    ExecCommit(QStringLiteral("update USERS set DEPTR = 1 where USERID = 1"));
    GetUserPrivilage()->Reload();
    auto departments = Report<TNvxReportDepartmentList>(D(2026, 3, 31), D(2026, 3, 31));
    const QStringList printed = Printed(*departments);
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    const QList<TfrxPreparedItem> items = TextItems(*LastReport);
    const double unit = frxPixelsToMm(10);
    const TfrxPreparedItem* parent = ItemOf(items, QStringLiteral("P"));
    const TfrxPreparedItem* child = ItemOf(items, QStringLiteral("P1"));
    ASSERT_NE(parent, nullptr);
    ASSERT_NE(child, nullptr);
    EXPECT_NEAR(child->Bounds.left() - parent->Bounds.left(), unit, 0.01);
    EXPECT_NEAR(child->Bounds.right(), parent->Bounds.right(), 0.01);
    for (const auto& [at, bold] : {std::pair{parent, true}, std::pair{child, false}}) {
        const QList<TfrxPreparedItem> line = LineOf(items, *at);
        EXPECT_EQ(line.size(), 5) << at->Text.toStdString();
        for (const TfrxPreparedItem& cell : line)
            EXPECT_EQ(cell.Style->Font.Bold, bold) << cell.Text.toStdString();
    }
}

// The ledger detail's running balance from a beginning balance of 1,000: a debit of 200 gives
// "(Dr) 1,200.00", a credit of 1,500 then "(Cr) -300.00"; a line of a customer prints the
// customer's name in parentheses before its description, a line without one its description as
// it is; the summary's amount of a parent account opens a detail that lists no account.
TEST_F(LedgerTreeLayoutTest, TheLedgerDetailRunsTheBalanceAndNamesTheLinesPerson)
{
    NewAccount("6400", "Beban Promosi", 19, "6000", "1000");
    SaveVoucher(1, "2026-03-10", nullptr, {{"6400", "200"}, {"1120", "-200"}});
    SaveVoucher(1, "2026-03-11", nullptr, {{"1120", "1500"}, {"6400", "-1500"}});
    SaveVoucher(1, "2026-03-12", nullptr, {{"1300", "750", 0, 10}, {"4100", "-750"}});
    auto r = Report<TNvxReportGLDetail>(D(2026, 3, 1), D(2026, 3, 31));
    const QStringList rows = Printed(*r);
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    int at = -1;
    for (int i = 0; i < rows.size() && at < 0; ++i)
        if (Cells(rows[i]).value(0) == QLatin1String("6400"))
            at = i;
    ASSERT_GE(at, 0) << rows.join(u'\n').toStdString();
    QStringList balances;
    for (int j = at + 1; j < rows.size() && balances.size() < 2; ++j)
        if (const QStringList cells = Cells(rows[j]); !cells.isEmpty() && cells.last().startsWith(u'('))
            balances << cells.last();
    EXPECT_EQ(balances, (QStringList{QStringLiteral("(Dr) 1,200.00"), QStringLiteral("(Cr) -300.00")})) << rows.join(u'\n').toStdString();

    const QString description = Rows(QStringLiteral("select DESCRIPTION from LOOKUP_GLDETIL('1300', '2026-03-12', '2026-03-12') where TRANSDATE is not null")).value(0);
    ASSERT_FALSE(description.isEmpty());
    const QStringList customerLine = RowWith(rows, QStringLiteral("(PT Pelanggan) ") + description);
    EXPECT_FALSE(customerLine.isEmpty()) << description.toStdString() << "\n" << rows.join(u'\n').toStdString();
    const QString plain = Rows(QStringLiteral("select DESCRIPTION from LOOKUP_GLDETIL('6400', '2026-03-10', '2026-03-10') where TRANSDATE is not null")).value(0);
    EXPECT_FALSE(RowWith(rows, plain).isEmpty()) << plain.toStdString() << "\n" << rows.join(u'\n').toStdString();

    // The balance moves on a line with a debit value only: the lines as the page runs them.
    const TRptNode balance = r->Definition().Child("USEDCOLUMNS").List("COLUMN").FindByAliasName(
        QStringLiteral("BLANKSTRINGFIELD.STRINGFIELD"));
    EXPECT_EQ(balance.List("USERSCRIPTS").Lines().mid(0, 3),
              (QStringList{QStringLiteral("if (LOOKUP_GLDETIL.BDEBIT <> null) then"),
                           QStringLiteral("  Report.variables['VarValue1'] := Report.variables['VarValue1'] + LOOKUP_GLDETIL.BDEBIT - "
                                          "LOOKUP_GLDETIL.BCREDIT; "),
                           QStringLiteral("if (Report.variables['VarValue1'] < 0) then")}));

    auto drilled = ReportClassOf<TNvxReportGLDetail>().CreateBare();
    drilled->BuildDefinition();
    drilled->Definition().SetDate("PARAMDATE1", D(2026, 3, 1));
    drilled->Definition().SetDate("PARAMDATE2", D(2026, 3, 31));
    drilled->AssignReportFilters({QStringLiteral("GLACCNT.GLACCOUNT#=#'1100'")});
    const QStringList parent = Printed(*drilled);
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    for (const char* account : {"1100", "1110", "1120"})
        EXPECT_TRUE(RowOf(parent, QLatin1String(account)).isEmpty()) << account << "\n" << parent.join(u'\n').toStdString();
}
