// The report generator over a small company: definitions of every list shape (plain, sorted,
// grouped with group totals and a grand total, limited rows with the others line, period
// parameters, filters) are built, prepared and exported, and the exported text is checked.
// Filter values a user or a drill-down hands in stay values: they are bound, never pasted.
#include "reports/generator/GeneratorFixture.h"

#include "core/ProjectResourceString.h"
#include "ui/ShowPage.h"
#include "report/ReportExport.h"
#include "reports/framework/ReportConst.h"
#include "model/NvModelRegistration.h"
#include "model/NvObject.h"
#include "model/property/NvLookupProperty.h"

#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

using namespace testsupport;

TEST_F(ReportGeneratorTest, PlainListPrintsEveryRowInTheStatementOrder)
{
    TReportDefinition def = JournalDefinition();
    const QString csv = Csv(def);
    // Every voucher, in voucher number order (the key order of the statement's ORDER BY).
    EXPECT_LT(csv.indexOf(QLatin1String("JV-001")), csv.indexOf(QLatin1String("JV-002")));
    EXPECT_LT(csv.indexOf(QLatin1String("JV-004")), csv.indexOf(QLatin1String("JV-005")));
    for (const char* t : {"JV-001", "JV-002", "JV-003", "JV-004", "JV-005", "1,500.00", "(250.00)", "Journal list", "No. Bukti"})
        EXPECT_TRUE(csv.contains(QLatin1String(t))) << t << "\n" << csv.toStdString();
    // The date column prints in the definition's date format.
    EXPECT_TRUE(csv.contains(QLatin1String("05/03/24"))) << csv.toStdString();
    EXPECT_EQ(LastSql.count(QLatin1String("COLUMNVALUE_")), 4);
    EXPECT_TRUE(LastSql.contains(QLatin1String("FROM\nJV JV"))) << LastSql.toStdString();
}

TEST_F(ReportGeneratorTest, UserSortRanksAfterGroupsWithHeaderAndChangesTheRowOrder)
{
    TReportDefinition def = JournalDefinition();
    const TRptNode uc = def.Root().Child("USEDCOLUMNS");
    uc.SetText("SORTALIASNAME", QStringLiteral("JV.JVAMOUNT"));
    uc.SetFlag("SORTASCENDING", false);
    const QString csv = Csv(def);
    // Largest amount first.
    EXPECT_LT(csv.indexOf(QLatin1String("3,000.00")), csv.indexOf(QLatin1String("1,500.00")));
    EXPECT_LT(csv.indexOf(QLatin1String("1,500.00")), csv.indexOf(QLatin1String("(250.00)")));
    EXPECT_TRUE(LastSql.endsWith(QLatin1String("ORDER BY\nJV.JVNUMBER ASC,\nJV.JVAMOUNT DESC")) || LastSql.contains(QLatin1String("JV.JVAMOUNT DESC")))
        << LastSql.toStdString();

    // A group with a header ranks before the user sort, a group without after it.
    TReportDefinition grouped = JournalDefinition();
    grouped.Root().Child("USEDCOLUMNS").List("COLUMN").FindByAliasName(QStringLiteral("JV.JVNUMBER")).SetText("ORDER", QString());
    AddGroup(grouped, QStringLiteral("JV.SOURCE"), true, false);
    AddGroup(grouped, QStringLiteral("JV.TRANSTYPE"), false, false);
    grouped.Root().Child("USEDCOLUMNS").SetText("SORTALIASNAME", QStringLiteral("JV.JVAMOUNT"));
    Csv(grouped);
    EXPECT_TRUE(LastSql.endsWith(QLatin1String("ORDER BY\nJV.SOURCE ASC,\nJV.JVAMOUNT ASC,\nJV.TRANSTYPE ASC"))) << LastSql.toStdString();
}

TEST_F(ReportGeneratorTest, GroupsPrintTheirValueTheirTotalsAndTheGrandTotal)
{
    TReportDefinition def = JournalDefinition();
    def.Root().Child("USEDCOLUMNS").List("COLUMN").FindByAliasName(QStringLiteral("JV.JVNUMBER")).SetText("ORDER", QString());
    const TRptNode g = AddGroup(def, QStringLiteral("JV.SOURCE"), true, true);
    g.SetFlag("SHOWTOTALFOOTERDESC", true);
    const TRptNode t = AddGroupTotal(g, QStringLiteral("JV.JVAMOUNT"), 1);
    t.SetInteger("TOTALSTYLE", 1);
    // A count under the number column, and the description beside the amount.
    const TRptNode count = AddGroupTotal(g, QStringLiteral("JV.TRANSDESCRIPTION"), 2);
    count.SetInteger("TOTALSTYLE", 1);
    const QStringList rows = CsvRows(def);
    const QString csv = rows.join(QLatin1Char('\n'));
    // GJ: 1,500 + 3,000 - 250 = 4,250; PAY: 700 + 1,000 = 1,700; all: 5,950.
    const int gj = int(rows.indexOf(QRegularExpression(QStringLiteral("^GJ;*$"))));
    const int pay = int(rows.indexOf(QRegularExpression(QStringLiteral("^PAY;*$"))));
    ASSERT_GE(gj, 0) << csv.toStdString();
    ASSERT_GT(pay, gj) << csv.toStdString();
    const int gjTotal = int(rows.indexOf(QRegularExpression(QStringLiteral(".*4,250\\.00.*"))));
    const int payTotal = int(rows.indexOf(QRegularExpression(QStringLiteral(".*1,700\\.00.*"))));
    const int grand = int(rows.indexOf(QRegularExpression(QStringLiteral(".*5,950\\.00.*"))));
    EXPECT_GT(gjTotal, gj);
    EXPECT_LT(gjTotal, pay);
    EXPECT_GT(payTotal, pay);
    EXPECT_GT(grand, payTotal);
    EXPECT_TRUE(rows[grand].contains(QLatin1String("Grand total"))) << rows[grand].toStdString();
    // The footer names its group and counts its rows.
    EXPECT_TRUE(rows[gjTotal].contains(ProjectResourceString::S_TotalOf.Text() + QStringLiteral("GJ"))) << rows[gjTotal].toStdString();
    EXPECT_TRUE(rows[gjTotal].contains(QLatin1String(";3.00;"))) << rows[gjTotal].toStdString();
    EXPECT_TRUE(rows[payTotal].contains(QLatin1String(";2.00;"))) << rows[payTotal].toStdString();

    // Increases, decreases and the net change of each group.
    TReportDefinition split = JournalDefinition();
    const TRptNode sg = AddGroup(split, QStringLiteral("JV.SOURCE"), true, true);
    sg.SetFlag("SHOWTOTALFOOTERDESC", true);
    const TRptNode st = AddGroupTotal(sg, QStringLiteral("JV.JVAMOUNT"), 1);
    st.SetInteger("TOTALSTYLE", 2);
    const QString csv2 = Csv(split);
    for (const QString& t : {ReportConst::StrTotIncrease.Text(), ReportConst::StrTotDecrease.Text(), ReportConst::STR_NETCHG.Text()})
        EXPECT_TRUE(csv2.contains(t)) << t.toStdString() << "\n" << csv2.toStdString();
    EXPECT_TRUE(csv2.contains(QLatin1String("4,500.00"))) << csv2.toStdString(); // GJ increases
    EXPECT_TRUE(csv2.contains(QLatin1String("(250.00)"))) << csv2.toStdString(); // GJ decreases
    EXPECT_TRUE(csv2.contains(QLatin1String("4,250.00"))) << csv2.toStdString(); // GJ net change
}

// What a group footer prints under a column follows the total's kind and the column: a sum of a
// right-aligned column, the sum of a calculated column's expression, the column's own total
// expression, a count of rows of the group, or nothing; each against the database's figures.
TEST_F(ReportGeneratorTest, GroupTotalsFollowTheirKindAndTheirColumn)
{
    struct Case {
        const char* Alias;
        int TotalType;
        const char* Sql; // the group's figure, by source; empty: no figure at all
    };
    const Case cases[] = {
        {"JV.JVAMOUNT", 1, "select SOURCE || '|' || sum(JVAMOUNT) from JV group by SOURCE"},
        {"JV.JVID", 1, "select SOURCE || '|' || sum(JVAMOUNT * 2) from JV group by SOURCE"},    // calculated: amount x 2
        {"JV.TRANSDESCRIPTION", 1, "select SOURCE || '|' || count(*) from JV group by SOURCE"}, // not right-aligned: a count
        {"JV.JVAMOUNT", 2, "select SOURCE || '|' || count(*) from JV group by SOURCE"},
        {"JV.JVAMOUNT", 3, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Alias) + " " + std::to_string(c.TotalType));
        TReportDefinition def = JournalDefinition();
        def.Root().Child("USEDCOLUMNS").List("COLUMN").FindByAliasName(QStringLiteral("JV.JVNUMBER")).SetText("ORDER", QString());
        const TRptNode calc = AddColumn(def, QStringLiteral("JV.JVID"), QStringLiteral("Dua kali"), 8, 90);
        calc.SetText("CUSTOMVALUE", QStringLiteral("[JV.JVAMOUNT] * 2"));
        calc.SetAlignment("ALIGNMENT", TRptAlignment::Right);
        const TRptNode g = AddGroup(def, QStringLiteral("JV.SOURCE"), true, true);
        g.SetFlag("SHOWTOTALFOOTERDESC", true);
        AddGroupTotal(g, QLatin1String(c.Alias), c.TotalType).SetInteger("TOTALSTYLE", 1);
        const QStringList rows = CsvRows(def);
        const QString csv = rows.join(u'\n');
        for (const QString& source : {QStringLiteral("GJ"), QStringLiteral("PAY")}) {
            const int footer = int(rows.indexOf(QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(ProjectResourceString::S_TotalOf.Text() + source) + QStringLiteral(";.*"))));
            ASSERT_GE(footer, 0) << source.toStdString() << "\n" << csv.toStdString();
            const QStringList cells = rows[footer].split(u';').mid(1);
            if (!*c.Sql) {
                EXPECT_TRUE(cells.join(QString()).trimmed().isEmpty()) << rows[footer].toStdString();
                continue;
            }
            QString figure;
            for (const QString& r : RowsOnFile(Company.Path(), QString::fromLatin1(c.Sql)))
                if (r.section(u'|', 0, 0) == source)
                    figure = EnglishMoney(r.section(u'|', 1));
            ASSERT_FALSE(figure.isEmpty());
            EXPECT_TRUE(cells.contains(figure)) << figure.toStdString() << " / " << rows[footer].toStdString();
        }
    }

    // The column's own total expression takes the place of the sum.
    TReportDefinition own = JournalDefinition();
    own.Root().Child("USEDCOLUMNS").List("COLUMN").FindByAliasName(QStringLiteral("JV.JVAMOUNT")).SetText("USERTOTALTEXT", QStringLiteral("12.5"));
    const TRptNode og = AddGroup(own, QStringLiteral("JV.SOURCE"), true, true);
    AddGroupTotal(og, QStringLiteral("JV.JVAMOUNT"), 1).SetInteger("TOTALSTYLE", 1);
    const QString ownCsv = Csv(own);
    EXPECT_EQ(ownCsv.count(QLatin1String("12.50")), 2) << ownCsv.toStdString();
    EXPECT_FALSE(ownCsv.contains(QLatin1String("4,250.00"))) << ownCsv.toStdString();

    // Negative sums of amounts print red when the report says so; a count never turns red.
    TReportDefinition red = JournalDefinition();
    red.Root().SetFlag("NEGATIFPRINTINRED", true);
    const TRptNode rg = AddGroup(red, QStringLiteral("JV.SOURCE"), true, true);
    AddGroupTotal(rg, QStringLiteral("JV.JVAMOUNT"), 1).SetInteger("TOTALSTYLE", 1);
    AddGroupTotal(rg, QStringLiteral("JV.TRANSDESCRIPTION"), 1).SetInteger("TOTALSTYLE", 1);
    TfrxReport report;
    Build(red, report);
    auto* sum = qobject_cast<TfrxMemoView*>(report.FindObject(QStringLiteral("Footer1Column1")));
    auto* count = qobject_cast<TfrxMemoView*>(report.FindObject(QStringLiteral("Footer1Column2")));
    ASSERT_NE(sum, nullptr);
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(sum->Highlight()->Condition(), QStringLiteral("(Pos('-',Value) > 0) or (Pos('(',Value) > 0)"));
    EXPECT_EQ(sum->Highlight()->Font()->Color(), clRed);
    EXPECT_TRUE(count->Highlight()->Condition().isEmpty());
}

// A total's own script lines run when its text box prints, after the column's footer lines.
TEST_F(ReportGeneratorTest, GroupTotalRunsItsOwnScriptLines)
{
    TReportDefinition def = JournalDefinition();
    def.Root().Child("USEDCOLUMNS").List("COLUMN").FindByAliasName(QStringLiteral("JV.JVNUMBER")).SetText("ORDER", QString());
    const TRptNode g = AddGroup(def, QStringLiteral("JV.SOURCE"), true, true);
    const TRptNode t = AddGroupTotal(g, QStringLiteral("JV.JVAMOUNT"), 1);
    t.SetInteger("TOTALSTYLE", 1);
    const TRptList lines = t.List("TOTALSCRIPTS").Add().List("SCRIPTLINE");
    lines.AddLine(QStringLiteral("TfrxMemoView(Sender).Memo.Text := 'Sum ' + TfrxMemoView(Sender).Memo.Text;"));
    QString csv = Csv(def);
    // GJ: 1,500 + 3,000 - 250; PAY: 700 + 1,000.
    EXPECT_TRUE(csv.contains(QLatin1String("Sum 4,250.00"))) << csv.toStdString();
    EXPECT_TRUE(csv.contains(QLatin1String("Sum 1,700.00"))) << csv.toStdString();

    // The column's footer lines come first; the total's lines see what they left.
    def.Root().Child("USEDCOLUMNS").List("COLUMN").FindByAliasName(QStringLiteral("JV.JVAMOUNT")).List("GFSCRIPTS").AddLine(
        QStringLiteral("TfrxMemoView(Sender).Memo.Text := 'Net ' + TfrxMemoView(Sender).Memo.Text;"));
    csv = Csv(def);
    EXPECT_TRUE(csv.contains(QLatin1String("Sum Net 4,250.00"))) << csv.toStdString();
    EXPECT_TRUE(csv.contains(QLatin1String("Sum Net 1,700.00"))) << csv.toStdString();
}

// The lines a group or a group column asks for are drawn around its text box in the group header.
TEST_F(ReportGeneratorTest, GroupHeaderBoxesTakeTheirFrames)
{
    TReportDefinition def = JournalDefinition();
    TRptFrame box;
    box.Left = box.Top = box.Right = box.Bottom = true;
    TRptFrame under;
    under.Bottom = true;
    AddGroup(def, QStringLiteral("JV.SOURCE"), true, false).SetFrame("FRAMETYPE", box);
    const TRptNode inner = AddGroup(def, QStringLiteral("JV.TRANSTYPE"), true, false);
    AddColumn(def, QStringLiteral("JV.SOURCE"), QStringLiteral("Sumber"), 0, 60, false);
    AddColumn(def, QStringLiteral("JV.TRANSTYPE"), QStringLiteral("Jenis"), 0, 60, false);
    const TRptList columns = inner.List("GROUPCOLUMN");
    columns.Add().SetText("ALIASNAME", QStringLiteral("JV.TRANSTYPE"));
    const TRptNode framed = columns.Add();
    framed.SetText("ALIASNAME", QStringLiteral("JV.TRANSDESCRIPTION"));
    framed.SetFrame("FRAMETYPE", under);
    TfrxReport report;
    Build(def, report);
    const std::pair<const char*, int> memos[] = {{"Group1Column1", 15}, {"Group2Column1", 0}, {"Group2Column2", 8}};
    for (const auto& [name, frame] : memos) {
        auto* m = qobject_cast<TfrxMemoView*>(report.FindObject(QLatin1String(name)));
        ASSERT_NE(m, nullptr) << name;
        EXPECT_EQ(m->Frame()->Typ(), frame) << name;
    }
}

TEST_F(ReportGeneratorTest, LimitedRowsPrintTheRestAsOthersAndTotalEveryRow)
{
    TReportDefinition def = JournalDefinition();
    def.Root().SetFlag("SHOWLIMITEDROW", true);
    def.Root().SetInteger("MAXROWSSHOW", 2);
    const QStringList rows = CsvRows(def);
    const QString csv = rows.join(QLatin1Char('\n'));
    EXPECT_TRUE(csv.contains(QLatin1String("JV-001")));
    EXPECT_TRUE(csv.contains(QLatin1String("JV-002")));
    EXPECT_FALSE(csv.contains(QLatin1String("JV-003"))) << csv.toStdString();
    EXPECT_FALSE(csv.contains(QLatin1String("JV-005"))) << csv.toStdString();
    // Others: -250 + 700 + 1,000 = 1,450; grand total 5,950.
    const int others = int(rows.indexOf(QRegularExpression(QStringLiteral(".*") + ReportConst::StrOthers.Text() + QStringLiteral(".*"))));
    ASSERT_GE(others, 0) << csv.toStdString();
    EXPECT_TRUE(rows[others].contains(QLatin1String("1,450.00"))) << rows[others].toStdString();
    EXPECT_TRUE(csv.contains(QLatin1String("5,950.00")));

    // Fewer rows than the limit: no others line.
    def = JournalDefinition();
    def.Root().SetFlag("SHOWLIMITEDROW", true);
    def.Root().SetInteger("MAXROWSSHOW", 10);
    const QString all = Csv(def);
    EXPECT_FALSE(all.contains(ReportConst::StrOthers.Text())) << all.toStdString();
    EXPECT_TRUE(all.contains(QLatin1String("JV-005")));
}

TEST_F(ReportGeneratorTest, PeriodDatesAreBoundParametersAndNameThePeriod)
{
    TReportDefinition def = JournalDefinition();
    def.Root().SetInteger("OPTIONPARAMDATE", 1);
    def.Root().SetDate("PARAMDATE1", TDateTime::FromQDate(QDate(2024, 3, 5)));
    def.Root().SetDate("PARAMDATE2", TDateTime::FromQDate(QDate(2024, 3, 20)));
    def.Root().Child("RELATEDTABLES").List("TABLE")[0].SetText("FIXEDFILTER", QStringLiteral("AND JV.TRANSDATE BETWEEN PARAMDATE1 AND PARAMDATE2"));
    const QString csv = Csv(def);
    EXPECT_TRUE(LastSql.contains(QLatin1String("BETWEEN :PARAMDATE1 AND :PARAMDATE2"))) << LastSql.toStdString();
    EXPECT_FALSE(csv.contains(QLatin1String("JV-001"))) << csv.toStdString(); // 1 March
    EXPECT_TRUE(csv.contains(QLatin1String("JV-002")));
    EXPECT_TRUE(csv.contains(QLatin1String("JV-003")));
    EXPECT_FALSE(csv.contains(QLatin1String("JV-004"))) << csv.toStdString(); // 25 March
    QString period = ProjectResourceString::STR_FORMATSUBTITLEREPORT_DATEFROMTO.Text();
    period.replace(period.indexOf(QLatin1String("%s")), 2, QStringLiteral("05/03/24"));
    period.replace(period.indexOf(QLatin1String("%s")), 2, QStringLiteral("20/03/24"));
    EXPECT_TRUE(csv.contains(period)) << period.toStdString() << "\n" << csv.toStdString();
}

TEST_F(ReportGeneratorTest, AssignedFilterValuesStayValues)
{
    // name#operator#value as a drill-down or a caller hands them in.
    struct Case {
        const char* Value;
        QStringList Expected;
    };
    const Case cases[] = {
        {"'Rent'", {QStringLiteral("JV-002")}},
        {"x' OR '1'='1", {QStringLiteral("JV-005")}}, // the whole text is one value
        {"'x'' OR ''1''=''1'", {QStringLiteral("JV-005")}},
        {"'Rent' OR 1=1", {}},
        {"Rent'; DELETE FROM JV; --", {}},
        {"('Rent', 'Salary')", {QStringLiteral("JV-002"), QStringLiteral("JV-003")}},
    };
    for (const Case& c : cases) {
        TReportDefinition def = JournalDefinition();
        const QString op = QString::fromLatin1(c.Value).startsWith(QLatin1Char('(')) ? QStringLiteral("IN") : QStringLiteral("=");
        def.Root().List("ASSIGNEDREPORTFILTERS").AddFilterLine(QStringLiteral("JV.TRANSDESCRIPTION#%1#%2").arg(op, QString::fromLatin1(c.Value)));
        const QString csv = Csv(def);
        for (const char* no : {"JV-001", "JV-002", "JV-003", "JV-004", "JV-005"})
            EXPECT_EQ(csv.contains(QLatin1String(no)), c.Expected.contains(QLatin1String(no))) << c.Value << " " << no << "\n" << csv.toStdString();
        // The statement names a parameter, never the value.
        EXPECT_FALSE(LastSql.contains(QLatin1String("Rent"))) << LastSql.toStdString();
        EXPECT_FALSE(LastSql.contains(QLatin1String("1=1 OR"))) << LastSql.toStdString();
        EXPECT_TRUE(LastSql.contains(QLatin1String(":FILTERVALUE_1"))) << LastSql.toStdString();
    }
    EXPECT_EQ(RowsOnFile(Company.Path(), QStringLiteral("select count(*) from JV")).value(0), QStringLiteral("5"));

    // The header's filter line names the filtered column.
    TReportDefinition def = JournalDefinition();
    def.Root().Child("REPORTHEADERS").List("HEADER").Add().SetInteger("HEADERTYPE", 4);
    def.Root().List("ASSIGNEDREPORTFILTERS").AddFilterLine(QStringLiteral("JV.TRANSDESCRIPTION#=#'Rent'"));
    const QString csv = Csv(def);
    EXPECT_TRUE(csv.contains(ProjectResourceString::STR_FILTEREDBY.Text() + QStringLiteral("Keterangan"))) << csv.toStdString();
}

// A definition read from a memorized report or a file carries its columns' filter lines as
// they were stored: a line that would leave its column's brackets, end the statement or
// comment out the rest stops the build, as does a group on anything but a column's name; lines
// that stay within their brackets filter.
TEST_F(ReportGeneratorTest, StoredFilterLinesStayWithinTheirColumn)
{
    const char* refused[] = {"JV.JVAMOUNT > 2000) OR (1=1", "JV.JVAMOUNT > 2000; DELETE FROM JV", "JV.JVAMOUNT > 2000 --",
                             "JV.JVAMOUNT > 2000 /* rest", "(JV.JVAMOUNT > 2000", "JV.JVAMOUNT > 2000)) OR ((1=1"};
    for (const char* line : refused) {
        SCOPED_TRACE(line);
        TReportDefinition def = JournalDefinition();
        def.Root().Child("USEDCOLUMNS").List("COLUMN")[3].List("FILTERS").AddFilterLine(QString::fromLatin1(line));
        TfrxReport report;
        EXPECT_THROW(Build(def, report), EReportGeneratorError);
    }
    // A group stands on a column, and on nothing that is not a column's name.
    for (const char* alias : {"JV.SOURCE DESC, (SELECT 1 FROM RDB$DATABASE)", "JV.SOURCE; DELETE FROM JV", "1"}) {
        SCOPED_TRACE(alias);
        TReportDefinition def = JournalDefinition();
        AddGroup(def, QString::fromLatin1(alias), true, false);
        TfrxReport report;
        EXPECT_THROW(Build(def, report), EReportGeneratorError);
    }
    EXPECT_EQ(RowsOnFile(Company.Path(), QStringLiteral("select count(*) from JV")).value(0), QStringLiteral("5"));
    const struct {
        int Column;
        const char* Line;
        QStringList Expected;
    } kept[] = {
        {3, "(JV.JVAMOUNT > 2000) OR (JV.JVAMOUNT < 0)", {QStringLiteral("JV-002"), QStringLiteral("JV-003")}},
        {2, "JV.TRANSDESCRIPTION = 'x'' OR ''1''=''1'", {QStringLiteral("JV-005")}},
        {2, "JV.TRANSDESCRIPTION = 'a); --'", {}},
    };
    for (const auto& k : kept) {
        SCOPED_TRACE(k.Line);
        TReportDefinition def = JournalDefinition();
        def.Root().Child("USEDCOLUMNS").List("COLUMN")[k.Column].List("FILTERS").AddFilterLine(QString::fromLatin1(k.Line));
        const QString csv = Csv(def);
        for (const char* no : {"JV-001", "JV-002", "JV-003", "JV-004", "JV-005"})
            EXPECT_EQ(csv.contains(QLatin1String(no)), k.Expected.contains(QLatin1String(no))) << no << "\n" << csv.toStdString();
    }
}

TEST_F(ReportGeneratorTest, StoredSortsAndTableTextsStayInTheirPlace)
{
    // The journal list with a second, self-joined table: the related tables' texts of a stored
    // definition are put into the statement as they stand.
    const auto JoinedJournalDefinition = [] {
        TReportDefinition def = JournalDefinition();
        const TRptNode t = def.Root().Child("RELATEDTABLES").List("TABLE").AddTable(QStringLiteral("JV"));
        t.SetText("ALIASTABLENAME", QStringLiteral("JV2"));
        t.SetText("JOINFIELDS", QStringLiteral("LEFT OUTER JOIN JV JV2 ON JV2.JVID = JV.JVID"));
        return def;
    };
    // Table 0 is JV, table 1 the self join JV2; table -1 stands for the column JV.JVNUMBER.
    const struct {
        const char* Field;
        int Table;
        const char* Text;
    } refused[] = {
        {"JOINFIELDS", 1, "LEFT OUTER JOIN JV JV2 ON JV2.JVID = JV.JVID; DELETE FROM JV"},
        {"JOINFIELDS", 1, "LEFT OUTER JOIN JV JV2 ON (JV2.JVID = JV.JVID)) --"},
        {"JOINFIELDS", 1, "JV2 ON JV2.JVID = JV.JVID /* the rest"},
        {"JOINFIELDS", 0, "(1"},
        {"FIXEDFILTER", 0, "AND JV.POSTED = 1) OR (1=1"},
        {"FIXEDFILTER", 0, "AND JV.POSTED = 1; DELETE FROM JV"},
        {"FIXEDFILTER", 0, "AND JV.POSTED = 1 --"},
        {"FIXEDFILTER", 0, "AND JV.TRANSDESCRIPTION = 'open"},
        {"FIXEDFILTER", 1, "AND (JV2.POSTED = 1 /* x */)"},
        {"FIXEDORDER", 0, "JV.SOURCE; DELETE FROM JV"},
        {"FIXEDORDER", 0, "JV.SOURCE DESC, (SELECT 1 FROM RDB$DATABASE)"},
        {"FIXEDORDER", 1, "JV2.SOURCE -- x"},
        {"FIXEDORDER", 0, "JV.SOURCE UPWARDS"},
        {"ORDER", -1, "DESC; DELETE FROM JV"},
        {"ORDER", -1, "DESC, (SELECT 1 FROM RDB$DATABASE)"},
        {"ORDER", -1, "ASC --"},
        {"ORDER", -1, "JV.JVAMOUNT"},
        {"ORDERFIELDANALYSISREPORT", -1, "JV.JVNUMBER; DELETE FROM JV"},
        {"JOINTABLE", -1, "LEFT OUTER JOIN JV JV3 ON JV3.JVID = JV.JVID --"},
        {"JOINPARENTTABLE", -1, "LEFT OUTER JOIN JV JV3 ON (JV3.JVID = JV.JVID"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(std::string(r.Field) + ": " + r.Text);
        TReportDefinition def = JoinedJournalDefinition();
        const QString text = QString::fromLatin1(r.Text);
        if (r.Table < 0)
            def.Root().Child("USEDCOLUMNS").List("COLUMN").FindByAliasName(QStringLiteral("JV.JVNUMBER")).SetText(r.Field, text);
        else
            def.Root().Child("RELATEDTABLES").List("TABLE")[r.Table].SetText(r.Field, text);
        TfrxReport report;
        TNvReportGenerator g;
        g.DefinitionDoc.LoadFromXml(def.ToXml());
        g.Report = &report;
        g.Database = Db.get();
        try {
            g.BuildReport();
            ADD_FAILURE() << "built:\n" << g.SqlLines.join(QLatin1Char('\n')).toStdString();
        } catch (const EReportGeneratorError& e) {
            EXPECT_TRUE(e.Message().contains(text)) << e.Message().toStdString();
        }
        // The build stopped before a statement was written.
        EXPECT_TRUE(g.SqlLines.isEmpty()) << g.SqlLines.join(QLatin1Char('\n')).toStdString();
    }
    EXPECT_EQ(RowsOnFile(Company.Path(), QStringLiteral("select count(*) from JV")).value(0), QStringLiteral("5"));

    // What the program and its tables dialog write keeps building: joins, procedure arguments,
    // bracketed fixed filters with quoted texts, fixed orders of columns and a column's direction.
    TReportDefinition def = JoinedJournalDefinition();
    const TRptList tables = def.Root().Child("RELATEDTABLES").List("TABLE");
    tables[0].SetText("FIXEDFILTER", QStringLiteral("AND (JV.JVID > 0 OR JV.TRANSDESCRIPTION = 'a); --')"));
    tables[0].SetText("FIXEDORDER", QStringLiteral("JV.SOURCE desc, JV.TRANSDATE"));
    tables[1].SetText("FIXEDFILTER", QStringLiteral("AND (JV2.JVID = JV.JVID)"));
    def.Root().Child("USEDCOLUMNS").List("COLUMN").FindByAliasName(QStringLiteral("JV.JVNUMBER")).SetText("ORDER", QStringLiteral("desc"));
    const QString csv = Csv(def);
    for (const char* no : {"JV-001", "JV-002", "JV-003", "JV-004", "JV-005"})
        EXPECT_TRUE(csv.contains(QLatin1String(no))) << no << "\n" << csv.toStdString();
    const QStringList lines = LastSql.split(QLatin1Char('\n'));
    for (const char* l : {"JV JV", "LEFT OUTER JOIN JV JV2 ON JV2.JVID = JV.JVID", "AND (JV.JVID > 0 OR JV.TRANSDESCRIPTION = 'a); --')",
                          "AND (JV2.JVID = JV.JVID)", "JV.SOURCE desc, JV.TRANSDATE,", "JV.JVNUMBER desc"})
        EXPECT_TRUE(lines.contains(QLatin1String(l))) << l << "\n" << LastSql.toStdString();

    // An OR in a stored fixed filter stays within its own filter: the first table's filter still
    // keeps the report to one voucher.
    TReportDefinition widened = JoinedJournalDefinition();
    const TRptList widenedTables = widened.Root().Child("RELATEDTABLES").List("TABLE");
    widenedTables[0].SetText("FIXEDFILTER", QStringLiteral("AND (JV.JVNUMBER = 'JV-001')"));
    widenedTables[1].SetText("FIXEDFILTER", QStringLiteral("AND JV2.JVID < 0 OR JV2.JVID = JV.JVID"));
    const QString one = Csv(widened);
    EXPECT_TRUE(one.contains(QLatin1String("JV-001"))) << one.toStdString();
    for (const char* no : {"JV-002", "JV-003", "JV-004", "JV-005"})
        EXPECT_FALSE(one.contains(QLatin1String(no))) << no << "\n" << LastSql.toStdString();
    EXPECT_TRUE(LastSql.split(QLatin1Char('\n')).contains(QLatin1String("AND (JV2.JVID < 0 OR JV2.JVID = JV.JVID)"))) << LastSql.toStdString();
}

TEST_F(ReportGeneratorTest, FilterLiteralKeepsLiteralsAndQuotesEverythingElse)
{
    const std::pair<const char*, const char*> cases[] = {
        {"'A-100'", "'A-100'"},
        {"12.5", "12.5"},
        {"'it''s'", "'it''s'"},
        {"it's", "'it''s'"},
        {"'a' OR 1=1", "'''a'' OR 1=1'"},
        {"('a','b')", "('a', 'b')"},
        {"('a', b)", "'(''a'', b)'"},
        {"1; DROP TABLE JV", "'1; DROP TABLE JV'"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(NvReportFilterLiteral(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
}

TEST_F(ReportGeneratorTest, PdfExportCarriesTheReportText)
{
    TReportDefinition def = JournalDefinition();
    TfrxReport report;
    Build(def, report);
    report.PrepareReport();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("journal.pdf"));
    frxExportToPdf(report.PreparedPages(), pdf);
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    ASSERT_EQ(p.exitCode(), 0);
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    for (const char* t : {"Journal list", "JV-001", "JV-005", "1,500.00", "(250.00)"})
        EXPECT_TRUE(text.contains(QLatin1String(t))) << t << "\n" << text.toStdString();
}

TEST_F(ReportGeneratorTest, BlankTableNameStopsTheBuild)
{
    TReportDefinition def = JournalDefinition();
    def.Root().Child("USEDCOLUMNS").List("COLUMN").AddColumn(QStringLiteral("NOTABLE"));
    TfrxReport report;
    EXPECT_THROW(Build(def, report), EReportGeneratorError);
}

TEST_F(ReportGeneratorTest, HeightForFontSizeAndCurrencyFormat)
{
    const std::pair<int, double> heights[] = {{5, 8}, {6, 13}, {8, 15}, {12, 20}, {16, 29}, {18, 35}, {19, 8}};
    for (const auto& [size, h] : heights)
        EXPECT_EQ(TNvReportGenerator::HeightForFontSize(size), h) << size;
    EXPECT_EQ(TNvReportGenerator::CurrencyFormat(2, 0, 2), QStringLiteral("#,##0.00;(#,##0.00)"));
    EXPECT_EQ(TNvReportGenerator::CurrencyFormat(0, 0, 0), QStringLiteral("#,##0.;-#,##0."));
    EXPECT_EQ(TNvReportGenerator::CurrencyFormat(4, 2, 1), QStringLiteral("#,##0.;#,##0.-"));
}

TEST_F(ReportGeneratorTest, CatalogOffersTheBusinessObjectColumnsWithTheirLookups)
{
    if (TRegisterObject::Instance().Count() == 0)
        RegisterBusinessObjects();
    TReportDefinition def = JournalDefinition();
    TfrxReport report;
    TNvReportGenerator g;
    g.DefinitionDoc.LoadFromXml(def.ToXml());
    g.Report = &report;
    g.Database = Db.get();
    g.BuildReport();
    const TRptList body = g.Definition().Child("BODYCOLUMNS").List("COLUMN");
    ASSERT_GT(body.Count(), 10);
    EXPECT_EQ(g.BodyColumnNames.size(), body.Count());
    // A plain property: caption, type, width, alignment, key and the table's own join text.
    const TRptNode amount = body.FindByAliasName(QStringLiteral("JV.JVAMOUNT"));
    ASSERT_TRUE(amount);
    EXPECT_EQ(amount.Text("TITLE"), QStringLiteral("Amount"));
    EXPECT_EQ(amount.Integer("DATATYPE"), 2);
    EXPECT_EQ(amount.Integer("WIDTH"), 120);
    EXPECT_EQ(amount.Alignment("ALIGNMENT"), TRptAlignment::Right);
    EXPECT_EQ(amount.Text("ALIASPRIMARYFIELD"), QStringLiteral("JV.JVID"));
    EXPECT_EQ(amount.Text("JOINTABLE"), QStringLiteral("JV JV"));
    EXPECT_EQ(amount.Integer("PARENTCOLUMNINDEX"), 10000);
    // Coded values print as their texts, in the body, the group headers and the group footers.
    const TRptNode source = body.FindByAliasName(QStringLiteral("JV.SOURCE"));
    ASSERT_TRUE(source);
    EXPECT_EQ(source.List("LOOKUPS").Count(), 3);
    EXPECT_TRUE(source.List("SCRIPTS").Lines().contains(QStringLiteral("if (JV.SOURCE='GL') then")));
    EXPECT_TRUE(source.List("SCRIPTS").Lines().contains(QStringLiteral("  TfrxMemoView(Sender).Memo.Text := 'General';")));
    // A column of the record a lookup refers to: composed title, prefixed alias and its join.
    int looked = -1;
    for (int i = 0; i < body.Count(); ++i)
        if (body[i].Text("ALIASNAME").startsWith(QLatin1String("JV_")) && !body[i].Text("JOINTABLE").isEmpty()) {
            looked = i;
            break;
        }
    ASSERT_GE(looked, 0);
    const TRptNode l = body[looked];
    const QString prefix = l.Text("ALIASNAME").section(QLatin1Char('.'), 0, 0);
    EXPECT_TRUE(l.Text("JOINTABLE").contains(QStringLiteral(" %1 ON JV.").arg(prefix))) << l.Text("JOINTABLE").toStdString();
    const int groupIndex = l.Integer("PARENTCOLUMNINDEX");
    EXPECT_EQ(body[groupIndex].Integer("DATATYPE"), 7);
    EXPECT_TRUE(l.Text("TITLE").startsWith(body[groupIndex].Text("TITLE") + QLatin1Char(' '))) << l.Text("TITLE").toStdString();
    // The used columns took the catalog's technical attributes and kept their own titles.
    const TRptNode used = g.Definition().Child("USEDCOLUMNS").List("COLUMN").FindByAliasName(QStringLiteral("JV.JVNUMBER"));
    EXPECT_EQ(used.Text("TITLE"), QStringLiteral("No. Bukti"));
    EXPECT_EQ(used.Text("ALIASPRIMARYFIELD"), QStringLiteral("JV.JVID"));
    // And the report still prints.
    report.PrepareReport();
    const QString csv = frxCsvText(report.PreparedPages());
    EXPECT_TRUE(csv.contains(QLatin1String("JV-004"))) << csv.toStdString();
    EXPECT_TRUE(csv.contains(QLatin1String("5,950.00"))) << csv.toStdString();
}

TEST_F(ReportGeneratorTest, ItemFilterBecomesBoundConditions)
{
    // The item list reads its category through a table of its own: held without the business
    // objects' catalog, whatever an earlier test registered, which would join the category a
    // second time under the same alias and leave a statement the database does not take.
    TRegisterObject::Instance().Clear();
    TNvLookupTargets::Clear();
    struct Case {
        int Lft, Rgt;
        const char* Category;
        QStringList Lines;
        QStringList Values;
    };
    const Case cases[] = {
        {10, 11, "<All>", {QStringLiteral("AND (ITEM.LFT >= 10)"), QStringLiteral("AND (ITEM.RGT <= 11)")}, {}},
        {10, 25, "<All>", {QStringLiteral("AND (ITEM.LFT > 10)"), QStringLiteral("AND (ITEM.RGT < 25)")}, {}},
        {0, 0, "O'Reilly'); DELETE FROM ITEM; --", {QStringLiteral("AND (ITEM_CATEGORYID.NAME in (:FILTERVALUE_1))")},
         {QStringLiteral("O'Reilly'); DELETE FROM ITEM; --")}},
    };
    for (const Case& c : cases) {
        // An item list: the item's number and its category looked up.
        TReportDefinition def = JournalDefinition();
        const TRptList tables = def.Root().Child("RELATEDTABLES").List("TABLE");
        tables[0].SetText("TABLENAME", QStringLiteral("ITEM"));
        const TRptNode category = tables.AddTable(QStringLiteral("ITEMCATEGORY"));
        category.SetText("ALIASTABLENAME", QStringLiteral("ITEM_CATEGORYID"));
        category.SetText("JOINFIELDS", QStringLiteral("ITEM_CATEGORYID ON ITEM_CATEGORYID.CATEGORYID = ITEM.CATEGORYID"));
        def.Root().Child("USEDCOLUMNS").List("COLUMN").Clear();
        AddColumn(def, QStringLiteral("ITEM.ITEMNO"), QStringLiteral("Barang"), 0, 80);
        const TRptNode item = def.Root().Child("REPORTFILTERITEM");
        item.SetFlag("VISIBLE", true);
        item.SetInteger("LFT", c.Lft);
        item.SetInteger("RGT", c.Rgt);
        item.SetText("ITEMCATEGORY", QString::fromUtf8(c.Category) == QLatin1String("<All>") ? ProjectResourceString::STR_ALL_FOR_CBO.Text()
                                                                                            : QString::fromUtf8(c.Category));
        TfrxReport report;
        TNvReportGenerator g;
        g.DefinitionDoc.LoadFromXml(def.ToXml());
        g.Report = &report;
        g.Database = Db.get();
        g.BuildReport();
        for (const QString& l : c.Lines)
            EXPECT_TRUE(g.SqlLines.contains(l)) << l.toStdString() << "\n" << g.SqlLines.join(QLatin1Char('\n')).toStdString();
        QStringList values;
        for (const auto& [name, value] : g.BoundValues)
            values << value.toString();
        EXPECT_EQ(values, c.Values);
        EXPECT_FALSE(g.SqlLines.join(QLatin1Char('\n')).contains(QLatin1String("DELETE")));
    }
}

TEST_F(ReportGeneratorTest, BlockLayoutPrintsTheFirstGroupAsTitledItems)
{
    TReportDefinition def = JournalDefinition();
    AddColumn(def, QStringLiteral("JV.SOURCE"), QStringLiteral("Sumber"), 0, 60, false);
    AddColumn(def, QStringLiteral("JV.TRANSTYPE"), QStringLiteral("Tipe"), 0, 60, false);
    AddColumn(def, QStringLiteral("JV.POSTED"), QStringLiteral("Diposting"), 0, 60, false);
    def.Root().Child("USEDCOLUMNS").List("COLUMN").FindByAliasName(QStringLiteral("JV.JVNUMBER")).SetText("ORDER", QString());
    const TRptNode rg = def.Root().Child("REPORTGROUPS");
    rg.SetFlag("FIRSTCOLUMNSHOWASBLOCK", true);
    rg.SetInteger("DEVIDEDCOLUMN", 2);
    const TRptNode g = AddGroup(def, QStringLiteral("JV.SOURCE"), true, false);
    g.SetFlag("PAGEBREAK", true);
    for (const char* c : {"JV.SOURCE", "JV.TRANSTYPE", "JV.POSTED"})
        g.List("GROUPCOLUMN").Add().SetText("ALIASNAME", QString::fromLatin1(c));
    TfrxReport report;
    Build(def, report);
    // Three items in two rows: items 1 and 2 in the first block column, item 3 in the second.
    auto* title1 = qobject_cast<TfrxMemoView*>(report.FindObject(QStringLiteral("BlockGHTitle1")));
    auto* title2 = qobject_cast<TfrxMemoView*>(report.FindObject(QStringLiteral("BlockGHTitle2")));
    auto* title3 = qobject_cast<TfrxMemoView*>(report.FindObject(QStringLiteral("BlockGHTitle3")));
    ASSERT_TRUE(title1 && title2 && title3);
    EXPECT_EQ(title1->Top(), 5);
    EXPECT_EQ(title2->Top(), 5 + TNvReportGenerator::HeightForFontSize(8));
    EXPECT_EQ(title3->Top(), 5);
    EXPECT_EQ(title1->Left(), 0);
    EXPECT_GT(title3->Left(), title1->Left() + 100);
    auto* band = qobject_cast<TfrxGroupHeader*>(report.FindObject(QStringLiteral("GroupHeader1")));
    ASSERT_NE(band, nullptr);
    EXPECT_TRUE(band->ReprintOnNewPage());
    EXPECT_EQ(report.FindObject(QStringLiteral("ReportColumnHeader")), nullptr);
    report.PrepareReport();
    const QString csv = frxCsvText(report.PreparedPages()).remove(QLatin1Char('"'));
    // Each group starts a page with its block and the column titles under it.
    EXPECT_EQ(report.PreparedPages().Count(), 2) << csv.toStdString();
    for (const char* t : {"Sumber", "Tipe", "Diposting", "GJ", "PAY", "No. Bukti", "JV-005"})
        EXPECT_TRUE(csv.contains(QLatin1String(t))) << t << "\n" << csv.toStdString();
    EXPECT_LT(csv.indexOf(QLatin1String("Sumber")), csv.indexOf(QLatin1String("No. Bukti")));
}

TEST_F(ReportGeneratorTest, DrilledConditionCannotLeaveItsColumnsBrackets)
{
    // A complete condition (no operator) stays inside the bracket pair of its column: a text that
    // closes that pair early, or reads other tables, is refused; the report is not shown unfiltered.
    const char* const refused[] = {
        "JV.JVNUMBER = 'JV-002') OR (1=1",
        "JV.JVNUMBER = 'JV-002')) OR ((1=1",
        "JV.JVID IN (SELECT JVID FROM JV WHERE JVID > 0)",
        "JV.JVNUMBER = 'JV-002' OR JV.JVID IN (select 1 from RDB$DATABASE)",
        "(JV.JVNUMBER = 'JV-002'",
        "JV.JVID < GEN_ID(GEN_JV, 1)",
        "JV.JVID < NEXT VALUE FOR GEN_JV",
        "JV.JVNUMBER = :FILTERVALUE_1",
        "JV.JVNUMBER = \"JV\".\"JVNUMBER\"",
    };
    for (const char* condition : refused) {
        TReportDefinition def = JournalDefinition();
        // Only posted vouchers: the fixed filter the condition tries to get round.
        ExecCommit(QStringLiteral("update JV set POSTED = 0 where JVID = 4"));
        def.Root().Child("RELATEDTABLES").List("TABLE")[0].SetText("FIXEDFILTER", QStringLiteral("AND JV.POSTED = 1"));
        def.Root().List("ASSIGNEDREPORTFILTERS").AddFilterLine(QStringLiteral("JV.TRANSDESCRIPTION##%1").arg(QString::fromLatin1(condition)));
        LastSql.clear();
        try {
            Csv(def);
            ADD_FAILURE() << condition << " was applied:\n" << LastSql.toStdString();
        } catch (const EReportGeneratorError& e) {
            EXPECT_TRUE(e.Message().contains(QString::fromLatin1(condition))) << e.Message().toStdString();
        }
    }
    // Unknown operators are refused the same way.
    TReportDefinition unknown = JournalDefinition();
    unknown.Root().List("ASSIGNEDREPORTFILTERS").AddFilterLine(QStringLiteral("JV.JVAMOUNT#= 1 OR 1 =#1"));
    EXPECT_THROW(Csv(unknown), EReportGeneratorError);
    // Conditions the drill-down writes keep working, quotes, semicolons and brackets inside
    // their values included.
    ExecCommit(QStringLiteral("update JV set TRANSDESCRIPTION = 'a;b -- (c' where JVID = 1"));
    const std::pair<const char*, QStringList> kept[] = {
        {"AND ((JV.JVNUMBER = 'JV-002') OR (JV.JVNUMBER = 'JV-003'))", {QStringLiteral("JV-002"), QStringLiteral("JV-003")}},
        {"JV.TRANSDESCRIPTION = 'a;b -- (c'", {QStringLiteral("JV-001")}},
        {"JV.TRANSDESCRIPTION = 'x'' OR ''1''=''1'", {QStringLiteral("JV-005")}},
        // Words of the statement language inside a value are no statements.
        {"JV.TRANSDESCRIPTION = 'select next value for x; -- /*' OR JV.TRANSDESCRIPTION IS NULL", {}},
    };
    for (const auto& [condition, expected] : kept) {
        TReportDefinition def = JournalDefinition();
        def.Root().List("ASSIGNEDREPORTFILTERS").AddFilterLine(QStringLiteral("JV.TRANSDESCRIPTION##%1").arg(QString::fromLatin1(condition)));
        const QString csv = Csv(def);
        for (const char* no : {"JV-001", "JV-002", "JV-003", "JV-004", "JV-005"})
            EXPECT_EQ(csv.contains(QLatin1String(no)), expected.contains(QLatin1String(no))) << condition << " " << no << "\n" << LastSql.toStdString();
    }
}

TEST_F(ReportGeneratorTest, GroupAndGrandTotalsAgreeWithTheDatabaseSums)
{
    // Forty more vouchers in three sources, amounts with cents, negatives and missing amounts.
    const char* const sources[] = {"GJ", "PAY", "DEP"};
    for (int i = 0; i < 40; ++i) {
        const QString amount = i % 7 == 0 ? QStringLiteral("NULL") : QString::number(((i * 7919) % 200001 - 100000) / 100.0 + 0.01 * (i % 3), 'f', 2);
        ExecCommit(QStringLiteral("insert into JV (JVID, JVNUMBER, SOURCE, TRANSTYPE, TRANSDATE, JVAMOUNT, TRANSDESCRIPTION, POSTED) "
                                  "values (%1, 'X-%1', '%2', 'GJ', '2024-04-01', %3, 'row %1', 1)")
                       .arg(100 + i)
                       .arg(QLatin1String(sources[i % 3]), amount));
    }
    TReportDefinition def = JournalDefinition();
    def.Root().Child("USEDCOLUMNS").List("COLUMN").FindByAliasName(QStringLiteral("JV.JVNUMBER")).SetText("ORDER", QString());
    def.Root().Child("USEDCOLUMNS").List("COLUMN").FindByAliasName(QStringLiteral("JV.JVAMOUNT")).SetFlag("SHOWGRANDTOTAL", true);
    const TRptNode g = AddGroup(def, QStringLiteral("JV.SOURCE"), true, true);
    g.SetFlag("SHOWTOTALFOOTERDESC", true);
    const TRptNode t = AddGroupTotal(g, QStringLiteral("JV.JVAMOUNT"), 1);
    t.SetInteger("TOTALSTYLE", 1);
    const QStringList rows = CsvRows(def);
    const QString csv = rows.join(QLatin1Char('\n'));
    const QStringList sums = RowsOnFile(Company.Path(), QStringLiteral("select SOURCE || '|' || coalesce(sum(JVAMOUNT), 0) from JV group by SOURCE"));
    ASSERT_EQ(sums.size(), 3);
    for (const QString& s : sums) {
        const QString source = s.section(QLatin1Char('|'), 0, 0);
        const QString total = EnglishMoney(s.section(QLatin1Char('|'), 1));
        const int footer = int(rows.indexOf(QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(ProjectResourceString::S_TotalOf.Text() + source) + QStringLiteral(";.*"))));
        ASSERT_GE(footer, 0) << source.toStdString() << "\n" << csv.toStdString();
        EXPECT_TRUE(rows[footer].contains(total)) << total.toStdString() << " / " << rows[footer].toStdString();
    }
    const QString grand = EnglishMoney(RowsOnFile(Company.Path(), QStringLiteral("select sum(JVAMOUNT) from JV")).value(0));
    const int grandRow = int(rows.indexOf(QRegularExpression(QStringLiteral(".*Grand total.*"))));
    ASSERT_GE(grandRow, 0) << csv.toStdString();
    EXPECT_TRUE(rows[grandRow].contains(grand)) << grand.toStdString() << " / " << rows[grandRow].toStdString();

    // Increases, decreases and net change of each group against the database's.
    t.SetInteger("TOTALSTYLE", 2);
    const QStringList split = CsvRows(def);
    const QString splitCsv = split.join(QLatin1Char('\n'));
    const QStringList parts = RowsOnFile(Company.Path(),
                                         QStringLiteral("select coalesce(sum(iif(JVAMOUNT > 0, JVAMOUNT, 0)), 0) || '|' || "
                                                        "coalesce(sum(iif(JVAMOUNT < 0, JVAMOUNT, 0)), 0) || '|' || coalesce(sum(JVAMOUNT), 0) "
                                                        "from JV group by SOURCE order by SOURCE"));
    ASSERT_EQ(parts.size(), 3);
    int from = 0;
    for (const QString& p : parts) {
        // Each group's three lines follow each other, in source order.
        for (int k = 0; k < 3; ++k) {
            const QString value = EnglishMoney(p.section(QLatin1Char('|'), k, k));
            const int at = int(split.indexOf(QRegularExpression(QStringLiteral(".*;") + QRegularExpression::escape(value) + QStringLiteral("$")), from));
            ASSERT_GE(at, 0) << value.toStdString() << "\n" << splitCsv.toStdString();
            from = at + 1;
        }
    }
}

TEST_F(ReportGeneratorTest, RangeAndNullFiltersOfADrillAreApplied)
{
    // The operators the drill-down writes besides the comparisons: between two values and is Null.
    ExecCommit(QStringLiteral("update JV set TRANSDATE = NULL where JVID = 4"));
    struct Case {
        const char* Line;
        QStringList Expected;
    };
    const Case cases[] = {
        {"JV.JVAMOUNT#between#(700) and (1500)", {QStringLiteral("JV-001"), QStringLiteral("JV-004"), QStringLiteral("JV-005")}},
        {"JV.JVAMOUNT#BETWEEN#-300 AND 800", {QStringLiteral("JV-003"), QStringLiteral("JV-004")}},
        {"JV.TRANSDATE#between#('05/03/2024') and ('20/03/2024')", {QStringLiteral("JV-002"), QStringLiteral("JV-003")}},
        {"JV.TRANSDESCRIPTION#between#('Opening') and ('Salary')", {QStringLiteral("JV-001"), QStringLiteral("JV-002"), QStringLiteral("JV-003")}},
        {"JV.TRANSDATE#is#Null", {QStringLiteral("JV-004")}},
        {"JV.TRANSDATE#is not#null", {QStringLiteral("JV-001"), QStringLiteral("JV-002"), QStringLiteral("JV-003"), QStringLiteral("JV-005")}},
        // A value holding quotes and words stays one value.
        {"JV.TRANSDESCRIPTION#between#('Rent') and ('x'') OR (''1''=''1')",
         {QStringLiteral("JV-002"), QStringLiteral("JV-003"), QStringLiteral("JV-004"), QStringLiteral("JV-005")}},
    };
    for (const Case& c : cases) {
        TReportDefinition def = JournalDefinition();
        def.Root().List("ASSIGNEDREPORTFILTERS").AddFilterLine(QString::fromLatin1(c.Line));
        const QString csv = Csv(def);
        for (const char* no : {"JV-001", "JV-002", "JV-003", "JV-004", "JV-005"})
            EXPECT_EQ(csv.contains(QLatin1String(no)), c.Expected.contains(QLatin1String(no))) << c.Line << " " << no << "\n" << LastSql.toStdString();
        EXPECT_FALSE(LastSql.contains(QLatin1String("Rent"))) << LastSql.toStdString();
        EXPECT_FALSE(LastSql.contains(QLatin1String("OR 1=1"))) << LastSql.toStdString();
        EXPECT_FALSE(LastSql.contains(QLatin1String("OR ("))) << LastSql.toStdString();
    }
    // Anything else behind IS, or a range that is no two values, is refused.
    for (const char* line : {"JV.TRANSDATE#is#Null OR 1=1", "JV.TRANSDESCRIPTION#between#('Rent')"}) {
        TReportDefinition def = JournalDefinition();
        def.Root().List("ASSIGNEDREPORTFILTERS").AddFilterLine(QString::fromLatin1(line));
        EXPECT_THROW(Csv(def), EReportGeneratorError) << line;
    }
}

TEST_F(ReportGeneratorTest, ValuesThatLookLikeExpressionsPrintAsTheyStand)
{
    // What a clerk typed into a record prints as typed, in rows, group headers and footers.
    ExecCommit(QStringLiteral("update JV set TRANSDESCRIPTION = 'Fee [1+1] <JV.JVID> {x}', SOURCE = '[2*3]' where JVID = 2"));
    TReportDefinition def = JournalDefinition();
    def.Root().Child("USEDCOLUMNS").List("COLUMN").FindByAliasName(QStringLiteral("JV.JVNUMBER")).SetText("ORDER", QString());
    const TRptNode g = AddGroup(def, QStringLiteral("JV.SOURCE"), true, true);
    g.SetFlag("SHOWTOTALFOOTERDESC", true);
    AddGroupTotal(g, QStringLiteral("JV.JVAMOUNT"), 1);
    AddColumn(def, QStringLiteral("JV.SOURCE"), QStringLiteral("Sumber"), 0, 40);
    const QString csv = Csv(def);
    EXPECT_TRUE(csv.contains(QLatin1String("Fee [1+1] <JV.JVID> {x}"))) << csv.toStdString();
    EXPECT_TRUE(csv.contains(ProjectResourceString::S_TotalOf.Text() + QStringLiteral("[2*3]"))) << csv.toStdString();
    EXPECT_FALSE(csv.contains(ProjectResourceString::S_TotalOf.Text() + QStringLiteral("6"))) << csv.toStdString();
}

TEST_F(ReportGeneratorTest, DateFormatWithQuotedTextPrintsTheDates)
{
    // A date format may hold quoted literal text; it must not end the report's expression.
    TReportDefinition def = JournalDefinition();
    def.Root().SetText("FORMATDATE", QStringLiteral("dd 'tgl' mm/yy"));
    const QString csv = Csv(def);
    EXPECT_TRUE(csv.contains(QLatin1String("05 tgl 03/24"))) << csv.toStdString();
}

TEST_F(ReportGeneratorTest, DrilledGroupsAndColumnsNameColumnsOnly)
{
    // Group and column names a drill hands in are column names; anything else is left out.
    const char* const hostile[] = {"JV.SOURCE, (SELECT COUNT(*) FROM JV) X", "JV.JVID) FROM JV; --", "JV.SOURCE\n", "JV.SOURCE DESC"};
    for (const char* name : hostile) {
        TReportDefinition def = JournalDefinition();
        const TRptNode g = def.Root().List("ASSIGNEDREPORTGROUPS").Add();
        g.SetText("ALIASNAME", QString::fromLatin1(name));
        g.List("GROUPCOLUMN").Add().SetText("ALIASNAME", QString::fromLatin1(name));
        def.Root().List("ASSIGNEDSHOWCOLUMNS").Add().SetText("ALIASNAME", QString::fromLatin1(name));
        const QString csv = Csv(def);
        EXPECT_TRUE(csv.contains(QLatin1String("JV-005"))) << name << "\n" << csv.toStdString();
        EXPECT_FALSE(LastSql.contains(QLatin1String("JV.SOURCE"))) << name << "\n" << LastSql.toStdString();
        EXPECT_FALSE(LastSql.contains(QLatin1String("COUNT("))) << name << "\n" << LastSql.toStdString();
    }
    // A plain name groups.
    TReportDefinition def = JournalDefinition();
    const TRptNode g = def.Root().List("ASSIGNEDREPORTGROUPS").Add();
    g.SetText("ALIASNAME", QStringLiteral("JV.SOURCE"));
    g.SetFlag("SHOWGROUPHEADER", true);
    const QStringList rows = CsvRows(def);
    EXPECT_GE(rows.indexOf(QRegularExpression(QStringLiteral("^PAY;*$"))), 0) << rows.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ReportGeneratorTest, TwoGroupLevelsTotalEachLevelAsTheDatabaseDoes)
{
    // Vouchers by source and, within a source, by type; both footers total the amount.
    const char* const types[] = {"A", "B"};
    for (int i = 0; i < 24; ++i)
        ExecCommit(QStringLiteral("insert into JV (JVID, JVNUMBER, SOURCE, TRANSTYPE, TRANSDATE, JVAMOUNT, TRANSDESCRIPTION, POSTED) "
                                  "values (%1, 'Y-%1', '%2', '%3', '2024-04-02', %4, 'row', 1)")
                       .arg(200 + i)
                       .arg(QLatin1String(i % 2 ? "GJ" : "PAY"), QLatin1String(types[(i / 2) % 2]))
                       .arg(QString::number((i * 37 % 101 - 50) * 1.25, 'f', 2)));
    TReportDefinition def = JournalDefinition();
    def.Root().Child("USEDCOLUMNS").List("COLUMN").FindByAliasName(QStringLiteral("JV.JVNUMBER")).SetText("ORDER", QString());
    def.Root().Child("USEDCOLUMNS").List("COLUMN").FindByAliasName(QStringLiteral("JV.JVAMOUNT")).SetFlag("SHOWGRANDTOTAL", true);
    for (const char* alias : {"JV.SOURCE", "JV.TRANSTYPE"}) {
        const TRptNode g = AddGroup(def, QString::fromLatin1(alias), true, true);
        g.SetFlag("SHOWTOTALFOOTERDESC", true);
        AddGroupTotal(g, QStringLiteral("JV.JVAMOUNT"), 1);
    }
    const QStringList rows = CsvRows(def);
    const QString csv = rows.join(QLatin1Char('\n'));
    // The footers in print order: each type of a source, then the source.
    QStringList expected;
    const QStringList sources = RowsOnFile(Company.Path(), QStringLiteral("select distinct SOURCE from JV order by SOURCE"));
    for (const QString& source : sources) {
        const QStringList byType = RowsOnFile(Company.Path(), QStringLiteral("select TRANSTYPE || '|' || sum(JVAMOUNT) from JV where SOURCE = '%1' "
                                                                             "group by TRANSTYPE order by TRANSTYPE").arg(source));
        for (const QString& t : byType)
            expected << ProjectResourceString::S_TotalOf.Text() + t.section(QLatin1Char('|'), 0, 0) + QLatin1Char('|') + EnglishMoney(t.section(QLatin1Char('|'), 1));
        expected << ProjectResourceString::S_TotalOf.Text() + source + QLatin1Char('|')
                        + EnglishMoney(RowsOnFile(Company.Path(), QStringLiteral("select sum(JVAMOUNT) from JV where SOURCE = '%1'").arg(source)).value(0));
    }
    int from = 0;
    for (const QString& e : expected) {
        const QString name = e.section(QLatin1Char('|'), 0, 0), total = e.section(QLatin1Char('|'), 1);
        const int at = int(rows.indexOf(QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(name) + QStringLiteral(";.*")), from));
        ASSERT_GE(at, 0) << name.toStdString() << "\n" << csv.toStdString();
        EXPECT_TRUE(rows[at].contains(total)) << total.toStdString() << " / " << rows[at].toStdString();
        from = at + 1;
    }
    const QString grand = EnglishMoney(RowsOnFile(Company.Path(), QStringLiteral("select sum(JVAMOUNT) from JV")).value(0));
    EXPECT_TRUE(rows[int(rows.indexOf(QRegularExpression(QStringLiteral(".*Grand total.*"))))].contains(grand)) << csv.toStdString();
}

TEST_F(ReportGeneratorTest, CrossTabTotalsEachSourceAndTypeAsTheDatabaseDoes)
{
    ExecCommit(QStringLiteral("update JV set TRANSTYPE='RCV' where JVID=2"));
    TReportDefinition def = AnalysisDefinition(0, 2);
    TfrxReport report;
    Build(def, report);
    report.PrepareReport();
    ASSERT_GE(report.PreparedPages().Count(), 1);
    QStringList texts;
    for (const TfrxPreparedItem& item : report.PreparedPages().Page(0).Items)
        if (item.Kind == TfrxItemKind::Text)
            texts << item.Text;
    const QString all = texts.join(QLatin1Char('|'));
    // The headers of both axes and every sum the database gives.
    for (const char* h : {"GJ", "PAY", "RCV"})
        EXPECT_TRUE(texts.contains(QLatin1String(h))) << h << "\n" << all.toStdString();
    for (const QString& line : RowsOnFile(Company.Path(), QStringLiteral("select sum(JVAMOUNT) from JV group by SOURCE, TRANSTYPE"))
                                   + RowsOnFile(Company.Path(), QStringLiteral("select sum(JVAMOUNT) from JV group by SOURCE"))
                                   + RowsOnFile(Company.Path(), QStringLiteral("select sum(JVAMOUNT) from JV group by TRANSTYPE"))
                                   + RowsOnFile(Company.Path(), QStringLiteral("select sum(JVAMOUNT) from JV"))) {
        const QString money = EnglishMoney(line);
        EXPECT_TRUE(texts.contains(money)) << money.toStdString() << "\n" << all.toStdString();
    }
    // The row of an analysis is no list: the vouchers' own numbers do not print.
    EXPECT_FALSE(all.contains(QLatin1String("JV-001"))) << all.toStdString();
}

// The texts of the prepared pages with where they stand.
static QStringList PreparedTexts(TfrxReport& report)
{
    QStringList texts;
    for (int p = 0; p < report.PreparedPages().Count(); ++p)
        for (const TfrxPreparedItem& item : report.PreparedPages().Page(p).Items)
            if (item.Kind == TfrxItemKind::Text)
                texts << QStringLiteral("%1 %2,%3 %4").arg(p).arg(item.Bounds.left()).arg(item.Bounds.top()).arg(item.Text);
    return texts;
}

TEST_F(ReportGeneratorTest, CrossTabOfAmountsTakesItsSumsFromTheStatement)
{
    ExecCommit(QStringLiteral("update JV set TRANSTYPE='RCV' where JVID in (2, 4)"));
    // The cross-tab read record by record: distinct records (all five differ) are read as they are.
    TReportDefinition perRecord = AnalysisDefinition(0, 2);
    perRecord.Root().SetInteger("SQLSELECTTYPE", 1);
    TfrxReport before;
    Build(perRecord, before);
    ASSERT_FALSE(LastSql.contains(QLatin1String("GROUP BY"))) << LastSql.toStdString();
    before.PrepareReport();
    const QStringList recordTexts = PreparedTexts(before);
    const QStringList sums = RowsOnFile(Company.Path(), QStringLiteral("select sum(JVAMOUNT) from JV group by SOURCE, TRANSTYPE"))
        + RowsOnFile(Company.Path(), QStringLiteral("select sum(JVAMOUNT) from JV group by SOURCE"))
        + RowsOnFile(Company.Path(), QStringLiteral("select sum(JVAMOUNT) from JV group by TRANSTYPE"))
        + RowsOnFile(Company.Path(), QStringLiteral("select sum(JVAMOUNT) from JV"));
    struct Case {
        const char* Name;
        std::function<void(TReportDefinition&)> Change;
        const char* Grouping; // the GROUP BY lines; empty: the statement reads every record
    };
    const auto fixedOrder = [](TReportDefinition& d, const char* order) {
        d.Root().Child("RELATEDTABLES").List("TABLE")[0].SetText("FIXEDORDER", QLatin1String(order));
    };
    const Case cases[] = {
        {"amounts by source and type", [](TReportDefinition&) {}, "GROUP BY\nJV.SOURCE,\nOCTET_LENGTH(JV.SOURCE),\nJV.TRANSTYPE,\nOCTET_LENGTH(JV.TRANSTYPE)"},
        {"records ordered by the voucher number", [&](TReportDefinition& d) { fixedOrder(d, "JV.JVNUMBER DESC"); },
         "GROUP BY\nJV.SOURCE,\nOCTET_LENGTH(JV.SOURCE),\nJV.TRANSTYPE,\nOCTET_LENGTH(JV.TRANSTYPE),\nJV.JVNUMBER"},
        {"distinct records", [](TReportDefinition& d) { d.Root().SetInteger("SQLSELECTTYPE", 1); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TReportDefinition def = AnalysisDefinition(0, 2);
        c.Change(def);
        TfrxReport report;
        Build(def, report);
        const bool grouped = std::strlen(c.Grouping) > 0;
        EXPECT_EQ(LastSql.contains(QLatin1String("GROUP BY")), grouped) << LastSql.toStdString();
        if (grouped) {
            EXPECT_TRUE(LastSql.contains(QLatin1String(c.Grouping))) << LastSql.toStdString();
            EXPECT_TRUE(LastSql.contains(QLatin1String("SUM(JV.JVAMOUNT) COLUMNVALUE_"))) << LastSql.toStdString();
        }
        report.PrepareReport();
        const QStringList texts = PreparedTexts(report);
        // Summed by the statement or by the cross-tab, the pages are the same.
        EXPECT_EQ(texts, recordTexts);
        const QString all = texts.join(QLatin1Char('|'));
        for (const QString& line : sums)
            EXPECT_TRUE(all.contains(EnglishMoney(line))) << EnglishMoney(line).toStdString() << "\n" << all.toStdString();
    }
}

// Headers that differ only in trailing blanks or in case, cells of
// missing amounts only, and amounts whose cells round at a tie: the statement's sums give the
// pages the cross-tab gives reading record by record, and every figure is the plain sum of its
// records.
TEST_F(ReportGeneratorTest, CrossTabSumsFromTheStatementKeepHeadersApartAsTheRecordsDo)
{
    struct Voucher {
        int Id;
        const char* Source;
        const char* Type;
        const char* Amount;
    };
    const Voucher vouchers[] = {
        {11, "GJ ", "RCV", "0.0050"}, {12, "GJ", "RCV", "0.0049"},  {13, "GJ", "RCV ", "0.0051"}, {14, "GJ", "rcv", "1.0050"},
        {15, "PAY", "RCV", "NULL"},   {16, "DEP", "X", "NULL"},     {17, "DEP", "X", "NULL"},     {18, "PAY", "RCV", "0.3335"},
        {19, "PAY", "RCV", "0.3336"}, {20, "PAY", "RCV", "0.3334"},
    };
    for (const Voucher& v : vouchers)
        ExecCommit(QStringLiteral("insert into JV (JVID, JVNUMBER, SOURCE, TRANSTYPE, TRANSDATE, JVAMOUNT, TRANSDESCRIPTION, POSTED) "
                                  "values (%1, 'Z-%1', '%2', '%3', '2024-03-10', %4, 'z', 1)")
                       .arg(v.Id)
                       .arg(QLatin1String(v.Source), QLatin1String(v.Type), QLatin1String(v.Amount)));
    // Read record by record: distinct records (no two alike but the two missing amounts, which
    // add nothing) are read as they are.
    TReportDefinition perRecord = AnalysisDefinition(0, 2);
    perRecord.Root().SetInteger("SQLSELECTTYPE", 1);
    TfrxReport byRecord;
    Build(perRecord, byRecord);
    ASSERT_FALSE(LastSql.contains(QLatin1String("GROUP BY"))) << LastSql.toStdString();
    byRecord.PrepareReport();
    TReportDefinition def = AnalysisDefinition(0, 2);
    TfrxReport summed;
    Build(def, summed);
    ASSERT_TRUE(LastSql.contains(QLatin1String("SUM(JV.JVAMOUNT)"))) << LastSql.toStdString();
    summed.PrepareReport();
    const QStringList texts = PreparedTexts(summed);
    EXPECT_EQ(texts.join(QLatin1Char('\n')).toStdString(), PreparedTexts(byRecord).join(QLatin1Char('\n')).toStdString());
    // Each cell as the records sum it, keyed as they are written, and the grand total.
    const QStringList cells = RowsOnFile(Company.Path(), QStringLiteral(
        "select coalesce(sum(JVAMOUNT), 0) from JV group by SOURCE, octet_length(SOURCE), TRANSTYPE, octet_length(TRANSTYPE)"));
    ASSERT_EQ(cells.size(), 8);
    const QString all = texts.join(QLatin1Char('|'));
    for (const QString& cell : cells + RowsOnFile(Company.Path(), QStringLiteral("select sum(JVAMOUNT) from JV")))
        EXPECT_TRUE(all.contains(EnglishMoney(cell))) << EnglishMoney(cell).toStdString() << "\n" << all.toStdString();
}

// A header of no value, an empty text or a missing one, is a row (or column) of its own under an
// empty header, with its sums and its drill, on one level or two; the headers of a column whose
// codes have names show the names.
TEST_F(ReportGeneratorTest, CrossTabRowsOfAnEmptyOrMissingHeaderShowWithAnEmptyHeader)
{
    // The columns' value lists name the codes of the headers.
    if (TRegisterObject::Instance().Count() == 0)
        RegisterBusinessObjects();
    ExecCommit(QStringLiteral("update JV set CHEQUENO = 'C-1' where JVID in (1, 4)"));
    ExecCommit(QStringLiteral("update JV set CHEQUENO = '' where JVID = 2"));
    ExecCommit(QStringLiteral("update JV set SOURCE = '' where JVID = 3"));
    ExecCommit(QStringLiteral("update JV set SOURCE = 'GL' where JVID = 4"));
    ExecCommit(QStringLiteral("update JV set TRANSDATE = null where JVID in (2, 5)"));
    struct Case {
        const char* Name;
        QStringList Down, Across;
        const char* Sums; // the cells and totals as the records give them
    };
    const Case cases[] = {
        {"an empty source", {"JV.SOURCE"}, {"JV.TRANSTYPE"},
         "select sum(JVAMOUNT) from JV group by SOURCE, TRANSTYPE union all select sum(JVAMOUNT) from JV group by SOURCE"},
        {"a missing date", {"JV.TRANSDATE"}, {"JV.TRANSTYPE"},
         "select sum(JVAMOUNT) from JV group by TRANSDATE, TRANSTYPE union all select sum(JVAMOUNT) from JV group by TRANSDATE"},
        {"an empty or missing cheque number over the sources", {"JV.CHEQUENO", "JV.SOURCE"}, {"JV.TRANSTYPE"},
         "select sum(JVAMOUNT) from JV group by CHEQUENO, SOURCE, TRANSTYPE union all select sum(JVAMOUNT) from JV group by "
         "CHEQUENO, SOURCE union all select sum(JVAMOUNT) from JV group by CHEQUENO"},
        {"an empty or missing cheque number across", {"JV.SOURCE"}, {"JV.CHEQUENO"},
         "select sum(JVAMOUNT) from JV group by SOURCE, CHEQUENO union all select sum(JVAMOUNT) from JV group by CHEQUENO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        for (const int selectType : {0, 1}) {
            SCOPED_TRACE(selectType);
            TReportDefinition def = AnalysisDefinition(0, 2);
            def.Root().SetInteger("SQLSELECTTYPE", selectType);
            AddColumn(def, QStringLiteral("JV.CHEQUENO"), QStringLiteral("No. Cek"), 0, 60);
            const TRptNode af = def.Root().Child("ANALYSISFIELDS");
            for (const auto& [option, names] : {std::pair{"VERTICALOPTION", c.Down}, std::pair{"HORIZONTALOPTION", c.Across}}) {
                af.Child(option).List("ALIASNAMES").Clear();
                for (const QString& name : names)
                    af.Child(option).List("ALIASNAMES").Add().SetText("ALIASNAME", name);
            }
            TfrxReport report;
            Build(def, report);
            ASSERT_NO_THROW(report.PrepareReport()) << LastSql.toStdString();
            ASSERT_GE(report.PreparedPages().Count(), 1);
            const QStringList texts = PreparedTexts(report);
            const auto shown = [&](const QString& money) {
                return std::any_of(texts.begin(), texts.end(), [&](const QString& t) { return t.endsWith(QLatin1Char(' ') + money); });
            };
            for (const QString& sum : RowsOnFile(Company.Path(), QLatin1String(c.Sums)) +
                                          RowsOnFile(Company.Path(), QStringLiteral("select sum(JVAMOUNT) from JV")))
                EXPECT_TRUE(shown(EnglishMoney(sum))) << EnglishMoney(sum).toStdString() << "\n" << texts.join(u'\n').toStdString();
            // The general ledger's code shows its name.
            EXPECT_FALSE(std::any_of(texts.begin(), texts.end(), [](const QString& t) { return t.endsWith(QLatin1String(" GL")); }))
                << texts.join(u'\n').toStdString();
            // Each cell drills, those under an empty header too.
            int drills = 0;
            for (int pg = 0; pg < report.PreparedPages().Count(); ++pg)
                for (const TfrxPreparedItem& item : report.PreparedPages().Page(pg).Items)
                    if (item.TagStr.contains(QLatin1String("<RELATEDPAGE>"))) {
                        ++drills;
                        EXPECT_NO_THROW(LastGenerator->DrillMemo(item.TagStr)) << item.TagStr.toStdString();
                    }
            EXPECT_GT(drills, 0);
        }
    }
}

TEST_F(ReportGeneratorTest, ChartsOfAnAnalysisDrawTheirSeries)
{
    // A bar chart, a bar and a pie chart together, and the three-axis chart: each draws on the
    // page, with the analysis title.
    struct Case {
        int AnalysisType, ChartType;
        int Charts;
    };
    for (const Case c : {Case{1, 2, 1}, Case{1, 5, 2}, Case{1, 4, 1}, Case{1, 0, 1}, Case{3, 2, 1}}) {
        SCOPED_TRACE(testing::Message() << "analysis " << c.AnalysisType << " chart " << c.ChartType);
        TReportDefinition def = AnalysisDefinition(c.AnalysisType, c.ChartType);
        TfrxReport report;
        Build(def, report);
        report.PrepareReport();
        ASSERT_GE(report.PreparedPages().Count(), 1);
        int drawn = 0;
        for (const TfrxPreparedItem& item : report.PreparedPages().Page(0).Items)
            if (item.Style->Name.startsWith(QLatin1String("ReportChartData")))
                ++drawn;
        EXPECT_GE(drawn, c.Charts);
        // The charts are not blank.
        int dark = 0;
        for (const TfrxPreparedItem& item : report.PreparedPages().Page(0).Items) {
            if (!item.Style->Name.startsWith(QLatin1String("ReportChartData")))
                continue;
            const QImage& picture = item.Style->Picture;
            for (int y = 0; y < picture.height(); y += 2)
                for (int x = 0; x < picture.width(); x += 2)
                    if (qGray(picture.pixel(x, y)) < 160)
                        ++dark;
        }
        EXPECT_GT(dark, 500);
    }
}

TEST_F(ReportGeneratorTest, LimitedRowsInGroupsPrintTheFirstRowsOfEachGroupAndTotalEveryRow)
{
    TReportDefinition def = JournalDefinition();
    def.Root().SetFlag("SHOWLIMITEDROW", true);
    def.Root().SetInteger("MAXROWSSHOW", 2);
    def.Root().Child("USEDCOLUMNS").List("COLUMN").FindByAliasName(QStringLiteral("JV.JVAMOUNT")).SetFlag("SHOWGRANDTOTAL", true);
    const TRptNode g = AddGroup(def, QStringLiteral("JV.SOURCE"), true, true);
    g.SetFlag("SHOWTOTALFOOTERDESC", true);
    AddGroupTotal(g, QStringLiteral("JV.JVAMOUNT"), 1);
    AddGroupTotal(g, QStringLiteral("JV.TRANSDESCRIPTION"), 2);
    const QStringList rows = CsvRows(def);
    const QString csv = rows.join(QLatin1Char('\n'));
    // Each group numbers its rows from 1: the first two of GJ and both of PAY print.
    for (const char* shown : {"JV-001", "JV-002", "JV-004", "JV-005"})
        EXPECT_TRUE(csv.contains(QLatin1String(shown))) << shown << "\n" << csv.toStdString();
    EXPECT_FALSE(csv.contains(QLatin1String("JV-003"))) << csv.toStdString();
    // The group totals still add every row of their group (GJ: 1,500 + 3,000 - 250), count it,
    // and add up to the grand total; the row left out is the others line.
    const int gjTotal = int(rows.indexOf(QRegularExpression(QStringLiteral(".*4,250\\.00.*"))));
    ASSERT_GE(gjTotal, 0) << csv.toStdString();
    EXPECT_TRUE(rows[gjTotal].contains(QLatin1String(";3.00;"))) << rows[gjTotal].toStdString();
    EXPECT_FALSE(csv.contains(QLatin1String("4,500.00"))) << csv.toStdString();
    EXPECT_TRUE(csv.contains(QLatin1String("1,700.00"))) << csv.toStdString();
    const int others = int(rows.indexOf(QRegularExpression(QStringLiteral(".*") + ReportConst::StrOthers.Text() + QStringLiteral(".*"))));
    ASSERT_GE(others, 0) << csv.toStdString();
    EXPECT_TRUE(rows[others].contains(QLatin1String("(250.00)"))) << rows[others].toStdString();
    EXPECT_TRUE(csv.contains(QLatin1String("5,950.00"))) << csv.toStdString();
}

TEST_F(ReportGeneratorTest, AnAmountShownOnlyInAnInnerGroupsHeaderIsTotalledByTheOuterGroup)
{
    // An amount of the inner group (the same on each of its vouchers), printed once in its header.
    ExecCommit(QStringLiteral("update JV set TRANSTYPE='RCV' where JVID=2"));
    ExecCommit(QStringLiteral("update JV set JVAMOUNT=1500 where JVID=3"));
    ExecCommit(QStringLiteral("update JV set JVAMOUNT=700 where JVID=5"));
    TReportDefinition def = JournalDefinition();
    const TRptList cols = def.Root().Child("USEDCOLUMNS").List("COLUMN");
    cols.FindByAliasName(QStringLiteral("JV.JVNUMBER")).SetText("ORDER", QString());
    cols.FindByAliasName(QStringLiteral("JV.JVAMOUNT")).SetFlag("VISIBLEONVIEW", false);
    AddColumn(def, QStringLiteral("JV.TRANSTYPE"), QStringLiteral("Jenis"), 0, 60, false);
    const TRptNode outer = AddGroup(def, QStringLiteral("JV.SOURCE"), true, true);
    AddGroupTotal(outer, QStringLiteral("JV.JVAMOUNT"), 1);
    const TRptNode inner = AddGroup(def, QStringLiteral("JV.TRANSTYPE"), true, false);
    inner.List("GROUPCOLUMN").Add().SetText("ALIASNAME", QStringLiteral("JV.JVAMOUNT"));
    const QStringList rows = CsvRows(def);
    const QString csv = rows.join(QLatin1Char('\n'));
    // Each outer group ends with the sum of the amounts its inner headers showed.
    const QStringList order{QStringLiteral("GJ"),     QStringLiteral("1,500.00"), QStringLiteral("3,000.00"), QStringLiteral("4,500.00"),
                            QStringLiteral("PAY"),    QStringLiteral("700.00"),   QStringLiteral("700.00")};
    int from = 0;
    for (const QString& amount : order) {
        const int at = int(rows.indexOf(QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(amount) + QStringLiteral(";.*")), from));
        ASSERT_GE(at, 0) << amount.toStdString() << "\n" << csv.toStdString();
        from = at + 1;
    }
    EXPECT_EQ(rows.filter(QRegularExpression(QStringLiteral("^4,500\\.00;"))).size(), 1) << csv.toStdString();
}

// The red of a sortable column title under the mouse: shown on the item, moved to the next title
// on the same page, given back when the mouse leaves, and the page kept packed again as before
// the mouse passed (not unpacked for the rest of the session).
TEST_F(ReportGeneratorTest, HighlightUnderTheMouseIsGivenBackAndItsPageKeptPackedAgain)
{
    TReportDefinition def = JournalDefinition();
    TfrxReport report;
    Build(def, report);
    report.PrepareReport();
    TfrxPreparedPages& pages = report.PreparedPages();
    ASSERT_GE(pages.Count(), 1);
    std::vector<int> titles;
    std::vector<QColor> colours;
    const TfrxPreparedPage first = pages.PageCopy(0);
    for (size_t i = 0; i < first.Items.size(); ++i)
        if (first.Items[i].Kind == TfrxItemKind::Text && first.Items[i].Style->Cursor == 215) { // the sort cursor
            titles.push_back(int(i));
            colours.push_back(first.Items[i].Style->FontColor);
        }
    ASSERT_GE(titles.size(), 2u) << "sortable column titles on the first page";
    ASSERT_NE(colours[0], QColor(Qt::red));
    pages.ReleaseUnpacked();
    const size_t held = pages.HeldBytes();
    auto colourOf = [&](int item) { return pages.PageCopy(0).Items[size_t(item)].Style->FontColor; };

    LastGenerator->PreviewMouseOver(0, titles[0]);
    EXPECT_EQ(colourOf(titles[0]), QColor(Qt::red));
    LastGenerator->PreviewMouseOver(0, titles[1]);
    EXPECT_EQ(colourOf(titles[0]), colours[0]);
    EXPECT_EQ(colourOf(titles[1]), QColor(Qt::red));
    LastGenerator->PreviewMouseOver(-1, -1);
    EXPECT_EQ(colourOf(titles[1]), colours[1]);
    EXPECT_TRUE(pages.PageCopy(0) == first);

    // Nothing of the page is left unpacked: the store holds what it held (a look more at most).
    pages.ReleaseUnpacked();
    EXPECT_LT(pages.HeldBytes(), held + size_t(pages.ItemCount(0)) * sizeof(TfrxPreparedItem) / 2);
}

// The report header prints on the first page only unless the definition asks for it on each
// page; a header or footer line with script lines runs them before it prints, each in its own
// procedure, and a line without any gets none.
TEST_F(ReportGeneratorTest, ReportHeaderOnTheFirstPageOnlyAndLineScriptsRunBeforePrinting)
{
    for (int i = 6; i <= 160; ++i)
        ExecCommit(QStringLiteral("insert into JV (JVID, JVNUMBER, SOURCE, TRANSTYPE, TRANSDATE, JVAMOUNT, TRANSDESCRIPTION, POSTED) "
                                  "values (%1, 'JV-%2', 'GJ', 'GJ', '2024-03-29', 10, 'Filler', 1)")
                       .arg(i)
                       .arg(i, 3, 10, QLatin1Char('0')));
    for (const bool eachPage : {false, true}) {
        SCOPED_TRACE(eachPage ? "on each page" : "first page only");
        TReportDefinition def = JournalDefinition();
        const TRptNode rh = def.Root().Child("REPORTHEADERS");
        rh.SetFlag("SHOWONEACHPAGE", eachPage);
        const TRptNode scripted = rh.List("HEADER").Add();
        scripted.SetText("TITLE", QStringLiteral("Unscripted header"));
        for (const char* l : {"begin", "  TfrxMemoView(Sender).Text := 'Scripted header';", "end;"})
            scripted.List("SCRIPTS").AddLine(QLatin1String(l));
        const TRptNode rf = def.Root().Child("REPORTFOOTERS");
        rf.SetFlag("VISIBLE", true);
        const TRptNode plain = rf.List("FOOTER").Add();
        plain.SetText("TITLE", QStringLiteral("Plain footer"));
        const TRptNode footer = rf.List("FOOTER").Add();
        footer.SetText("TITLE", QStringLiteral("Unscripted footer"));
        for (const char* l : {"begin", "  TfrxMemoView(Sender).Text := 'Scripted footer';", "end;"})
            footer.List("SCRIPTS").AddLine(QLatin1String(l));

        TfrxReport report;
        Build(def, report);
        const QString script = report.Script().join(QLatin1Char('\n'));
        EXPECT_TRUE(script.contains(QLatin1String("procedure MemoReportHeader2OnBeforePrint(Sender: TfrxComponent);"))) << script.toStdString();
        EXPECT_TRUE(script.contains(QLatin1String("procedure MemoReportFooter1OnBeforePrint(Sender: TfrxComponent);"))) << script.toStdString();
        EXPECT_FALSE(script.contains(QLatin1String("MemoReportHeader0OnBeforePrint")));
        EXPECT_FALSE(script.contains(QLatin1String("MemoReportFooter0OnBeforePrint")));
        EXPECT_EQ(script.contains(QLatin1String("TfrxPageHeader(Sender).Visible := <PAGE#> = 1;")), !eachPage);

        report.PrepareReport();
        const TfrxPreparedPages& pages = report.PreparedPages();
        ASSERT_GE(pages.Count(), 2);
        for (int p = 0; p < pages.Count(); ++p) {
            QStringList texts;
            for (const TfrxPreparedItem& item : pages.Page(p).Items)
                texts << item.Text;
            const int headers = p == 0 || eachPage ? 1 : 0;
            EXPECT_EQ(texts.count(QStringLiteral("Journal list")), headers) << "page " << p + 1;
            EXPECT_EQ(texts.count(QStringLiteral("Scripted header")), headers) << "page " << p + 1;
            EXPECT_EQ(texts.count(QStringLiteral("Unscripted header")), 0) << "page " << p + 1;
            EXPECT_EQ(texts.count(QStringLiteral("Plain footer")), 1) << "page " << p + 1;
            EXPECT_EQ(texts.count(QStringLiteral("Scripted footer")), 1) << "page " << p + 1;
            EXPECT_EQ(texts.count(QStringLiteral("Unscripted footer")), 0) << "page " << p + 1;
        }
    }
}

// A drill hands the opened report every value of its groups and columns: the header and footer
// flags and the order of each group (an empty order reads ascending), and each column's
// visibility, the flags read without regard to letter case.
TEST_F(ReportGeneratorTest, DrillHandsOnGroupFootersOrdersAndColumns)
{
    CreateRegisterShowPage();
    std::vector<TReportDrillGroup> groups;
    std::vector<TReportDrillColumn> columns;
    QStringList filters;
    QString id;
    SetReportPageRunner([&](const QString&, TRegisterShowPage& registry) {
        groups = registry.Groups();
        columns = registry.Columns();
        filters = registry.Filters();
        id = registry.IDText();
        return true;
    });
    TNvReportGenerator g;
    EXPECT_TRUE(g.DrillMemo(QStringLiteral(
        "<RELATEDPAGE><DRILLTYPE>REPORTDRILL</DRILLTYPE><PAGENAME>TNvxReportNotHere</PAGENAME><RELATIONID>5</RELATIONID>"
        "<FILTERS><FILTERLINE>JV.SOURCE##AND ((JV.SOURCE = 'A&B'))</FILTERLINE></FILTERS>"
        "<GROUPS><GROUPLINE>JV.SOURCE</GROUPLINE><SHOWGROUPHEADER>yes</SHOWGROUPHEADER><SHOWGROUPFOOTER>YES</SHOWGROUPFOOTER><GROUPORDER>DESC</GROUPORDER></GROUPS>"
        "<GROUPS><GROUPLINE>JV.JVNUMBER</GROUPLINE><GROUPORDER></GROUPORDER></GROUPS>"
        "<COLUMNS><COLUMNLINE>JV.CHEQUENO</COLUMNLINE><VISIBLEONVIEW>Yes</VISIBLEONVIEW></COLUMNS>"
        "<COLUMNS><COLUMNLINE>JV.MEMO</COLUMNLINE><VISIBLEONVIEW>NO</VISIBLEONVIEW></COLUMNS></RELATEDPAGE>")));
    SetReportPageRunner(nullptr);
    FreeRegisterShowPage();
    EXPECT_EQ(id, QStringLiteral("5"));
    EXPECT_EQ(filters, QStringList{QStringLiteral("JV.SOURCE##AND ((JV.SOURCE = 'A&B'))")});
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].GroupLine, QStringLiteral("JV.SOURCE"));
    EXPECT_TRUE(groups[0].ShowGroupHeader);
    EXPECT_TRUE(groups[0].ShowGroupFooter);
    EXPECT_TRUE(groups[0].Descending);
    EXPECT_FALSE(groups[1].ShowGroupHeader || groups[1].ShowGroupFooter || groups[1].Descending);
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_TRUE(columns[0].VisibleOnView);
    EXPECT_FALSE(columns[1].VisibleOnView);
}

TEST_F(ReportGeneratorTest, TheBaseAndOptionVariablesAreDeclaredInTheirOrderWithTheirValues)
{
    TReportDefinition def = JournalDefinition();
    const TRptNode r = def.Root();
    r.SetInteger("DECIMALPLACES", 2);
    r.SetInteger("CENTOPTION", 2);
    r.SetInteger("NEGATIFNUMOPTION", 2);
    r.SetText("FORMATDATE", QStringLiteral("dd 'de' mm"));
    r.SetInteger("DIVIDEDVALUE", 1000);
    r.SetFlag("SHOWPARENT", true);
    r.SetFlag("JUSTSHOWTOTAL", true);
    const TRptList vars = r.List("REPORTVARIABLE");
    TRptNode v = vars.Add();
    v.SetText("VARIABLENAME", QStringLiteral("Saldo"));
    v = vars.Add();
    v.SetText("VARIABLENAME", QStringLiteral("Judul"));
    v.SetText("VARIABLEVALUE", QStringLiteral("'Kas'"));
    TfrxReport report;
    Build(def, report);
    const TfrxVariables* rv = report.Variables();
    QStringList names;
    for (int i = 0; i < rv->Count() && names.size() < 15; ++i)
        names << rv->Items(i).Name;
    EXPECT_EQ(names, (QStringList{" GroupCounter", " GlobalData", "CurrFormat", "DateFormat", "NumDivider", "Saldo", "Judul", "ShowParent",
                                  "ShowChild", "ShowTotalOnParent", "ShowOnlyHasTransaction", "JustShowTotal", "ShiftRightTotalBalance",
                                  "VarValue1", "VarValue2"}));
    // No cents: the point stays, with no digit behind it, whatever the places say.
    EXPECT_EQ(rv->Value(QStringLiteral("CurrFormat")).toString(), QStringLiteral("#,##0.;(#,##0.)"));
    // The date format as a string literal of the script, its quotes doubled.
    EXPECT_EQ(rv->Value(QStringLiteral("DateFormat")).toString(), QStringLiteral("'dd ''de'' mm'"));
    EXPECT_EQ(rv->Value(QStringLiteral("NumDivider")).toInt(), 1000);
    // A variable without a value is declared all the same.
    EXPECT_TRUE(rv->Value(QStringLiteral("Saldo")).toString().isEmpty());
    EXPECT_EQ(rv->Value(QStringLiteral("Judul")).toString(), QStringLiteral("'Kas'"));
    const std::pair<const char*, int> options[] = {{"ShowParent", 1},   {"ShowChild", 0},   {"ShowTotalOnParent", 0}, {"ShowOnlyHasTransaction", 0},
                                                   {"JustShowTotal", 1}, {"ShiftRightTotalBalance", 0}, {"VarValue1", 0}, {"VarValue2", 0}};
    for (const auto& [name, value] : options)
        EXPECT_EQ(rv->Value(QString::fromLatin1(name)).toInt(), value) << name;
    // Nothing is declared in the group-counter category.
    EXPECT_TRUE(rv->CategoryVariables(QStringLiteral(" GroupCounter")).isEmpty());
}

TEST_F(ReportGeneratorTest, AnAnalysisSplitByProjectJobOrAmountIsBuiltAsAPlainList)
{
    const struct {
        const char* Case;
        const char* Flag;
        int SplitAmount;
        bool Analysis;
    } cases[] = {{"split by project job", "OPTIONSPLITPROJECTJOB", 0, false},
                 {"amount split", "OPTIONSPLITAMOUNT", 2, false},
                 {"amount split flag without a count", "OPTIONSPLITAMOUNT", 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        TReportDefinition def = AnalysisDefinition(0, 0);
        def.Root().SetFlag(c.Flag, true);
        def.Root().SetInteger("SPLITAMOUNT", c.SplitAmount);
        TfrxReport report;
        Build(def, report);
        EXPECT_EQ(report.FindObject(QStringLiteral("ReportCrossData")) != nullptr, c.Analysis);
        EXPECT_EQ(LastGenerator->Definition().Flag("SHOWREPORTASANALYSIS"), c.Analysis);
        const TRptNode af = LastGenerator->Definition().Child("ANALYSISFIELDS");
        EXPECT_EQ(af.List("CONTENTFIELDS").Count() > 0, c.Analysis);
        EXPECT_EQ(af.Child("VERTICALOPTION").List("ALIASNAMES").Count() > 0, c.Analysis);
        EXPECT_EQ(af.Child("HORIZONTALOPTION").List("ALIASNAMES").Count() > 0, c.Analysis);
    }
}

TEST_F(ReportGeneratorTest, CompletingADefinitionTwiceGivesWhatOnceGivesAndTheBuildClearsTheAssignedLists)
{
    TReportDefinition def = JournalDefinition();
    def.Root().List("ASSIGNEDREPORTFILTERS").AddFilterLine(QStringLiteral("JV.TRANSDESCRIPTION#=#'Rent'"));
    const auto complete = [](const QByteArray& xml) {
        TNvReportGenerator g;
        g.DefinitionDoc.LoadFromXml(xml);
        g.PrepareDefinition();
        return g.DefinitionDoc.ToXml();
    };
    const QByteArray once = complete(def.ToXml());
    // The same elements with the same values (the order of a column's values may differ):
    // nothing is added twice, nothing lost.
    const auto elements = [](const QByteArray& xml) {
        QStringList e = QString::fromUtf8(xml).replace(QLatin1String("><"), QLatin1String(">\n<")).split(QLatin1Char('\n'));
        e.sort();
        return e;
    };
    EXPECT_EQ(elements(complete(once)), elements(once));
    // The designer's pass keeps the assigned lists; the build applies them and clears them.
    EXPECT_EQ(TReportDefinition::FromXml(once).Root().List("ASSIGNEDREPORTFILTERS").Count(), 1);
    TfrxReport report;
    Build(def, report);
    EXPECT_EQ(LastGenerator->Definition().List("ASSIGNEDREPORTFILTERS").Count(), 0);
    EXPECT_EQ(LastGenerator->Definition().List("ASSIGNEDREPORTGROUPS").Count(), 0);
    EXPECT_EQ(LastGenerator->Definition().List("ASSIGNEDSHOWCOLUMNS").Count(), 0);
    EXPECT_TRUE(LastSql.contains(QLatin1String("TRANSDESCRIPTION"))) << LastSql.toStdString();
}

TEST_F(ReportGeneratorTest, APeriodReportDeclaresItsParametersOnceAndNamesTheMonthInTheProgramsLanguage)
{
    TReportDefinition def = JournalDefinition();
    def.Root().SetInteger("OPTIONPARAMDATE", 3);
    def.Root().SetDate("PARAMDATE1", EncodeDate(2024, 3, 31));
    TfrxReport report;
    // A second build on the same report leaves one set of parameters.
    Build(def, report);
    Build(def, report);
    const TfrxVariables* v = report.Variables();
    int categories = 0;
    for (int i = 0; i < v->Count(); ++i)
        categories += v->Items(i).Name == QLatin1String(" Report ParamDate") ? 1 : 0;
    EXPECT_EQ(categories, 1);
    EXPECT_EQ(v->CategoryVariables(QStringLiteral(" Report ParamDate")),
              (QStringList{"OPTIONPARAMDATE", "PARAMDATE1", "PARAMMONTH1", "PARAMYEAR1"}));
    EXPECT_EQ(v->Value(QStringLiteral("PARAMDATE1")).toString(), QStringLiteral("'3/31/2024'"));
    EXPECT_EQ(v->Value(QStringLiteral("PARAMMONTH1")).toString(), QStringLiteral("3"));
    EXPECT_EQ(v->Value(QStringLiteral("PARAMYEAR1")).toString(), QStringLiteral("2024"));
    // The period line of the header: the built-in texts are English, and so is the month.
    EXPECT_EQ(LastGenerator->Definition().Child("REPORTHEADERS").List("HEADER").FindByHeaderType(3).Text("TITLE"),
              QStringLiteral("Period March 2024"));
    report.PrepareReport();
    EXPECT_TRUE(frxCsvText(report.PreparedPages()).contains(QLatin1String("Period March 2024")));
}

TEST_F(ReportGeneratorTest, TheStatementTakesDistinctTheTreeRootConditionAndOneBracketedGroupPerFilteredColumn)
{
    TReportDefinition def = JournalDefinition();
    def.Root().SetInteger("SQLSELECTTYPE", 1);
    def.Root().Child("REPORTHEADERS").List("HEADER").Add().SetInteger("HEADERTYPE", 4);
    const TRptList filters = def.Root().Child("USEDCOLUMNS").List("COLUMN")[3].List("FILTERS");
    filters.AddFilterLine(QStringLiteral("JV.JVAMOUNT > 0"));
    filters.AddFilterLine(QStringLiteral("OR JV.JVAMOUNT < -1000"));
    TfrxReport report;
    Build(def, report);
    const QStringList lines = LastGenerator->SqlLines;
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.first(), QStringLiteral("SELECT DISTINCT"));
    // A table that is no tree: the condition alone, with its trailing blank.
    EXPECT_TRUE(lines.contains(QStringLiteral("WHERE 1=1 "))) << LastSql.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("AND (JV.JVAMOUNT > 0"))) << LastSql.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("OR JV.JVAMOUNT < -1000)"))) << LastSql.toStdString();
    // The filtered column is named once for each of its lines.
    EXPECT_EQ(LastGenerator->Definition().Child("REPORTHEADERS").List("HEADER").FindByHeaderType(4).Text("TITLE"),
              ProjectResourceString::STR_FILTEREDBY.Text() + QStringLiteral("Jumlah, Jumlah"));
    // The statement runs.
    EXPECT_NO_THROW(report.PrepareReport());

    // A tree table first: only its top records are left out.
    TReportDefinition tree = JournalDefinition();
    tree.Root().Child("RELATEDTABLES").List("TABLE").Clear();
    tree.Root().Child("USEDCOLUMNS").List("COLUMN").Clear();
    tree.Root().Child("RELATEDTABLES").List("TABLE").AddTable(QStringLiteral("GLACCNT"));
    AddColumn(tree, QStringLiteral("GLACCNT.GLACCOUNT"), QStringLiteral("Akun"), 0, 80);
    TfrxReport treeReport;
    Build(tree, treeReport);
    EXPECT_TRUE(LastGenerator->SqlLines.contains(QStringLiteral("WHERE 1=1 AND (GLACCNT.ISROOT=0 OR GLACCNT.ISROOT IS NULL)")))
        << LastSql.toStdString();
}
