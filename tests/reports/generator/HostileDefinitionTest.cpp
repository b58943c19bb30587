// Report definitions from outside (a memorized report, a saved format, a file) that would reach
// tables the report does not read, name columns no table has, or make a statement larger than the
// database takes: each is refused with a message that says what to change, before the report's
// statement reaches the database; the statement of a definition at the limits runs.
#include "reports/generator/GeneratorFixture.h"

#include "fb/IBSQL.h"
#include "model/NvModelRegistration.h"
#include "model/NvObject.h"
#include "model/property/NvLookupProperty.h"
#include "reminders/ReminderReports.h"
#include "reports/framework/NvxReport.h"
#include "reports/framework/ReportFrameworkText.h"
#include "reports/inventory/WarehouseReports.h"
#include "reports/purchase/PurchaseListReports.h"

#include <functional>

using namespace testsupport;
namespace Txt = ReportFrameworkText;

namespace {

// The line of the definition's text that holds the element.
int LineOf(const QByteArray& xml, const char* element)
{
    const QList<QByteArray> lines = xml.split('\n');
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].contains(element))
            return i + 1;
    return -1;
}

} // namespace

class HostileDefinitionTest : public ReportGeneratorTest {
protected:
    // The definitions are held to the checks without the business objects' catalog, whatever
    // an earlier test registered: a column then keeps what the definition gives it.
    void SetUp() override
    {
        ReportGeneratorTest::SetUp();
        TRegisterObject::Instance().Clear();
        TNvLookupTargets::Clear();
    }

    // Builds the definition, and prepares the report when it was built; the message of the
    // refusal (empty when none) and the statements the database was asked to prepare.
    QString Refusal(TReportDefinition& def, QStringList& prepared)
    {
        Db->OnClientCall = [&prepared](char kind, const QString& what) {
            if (kind == 'P')
                prepared << what;
        };
        QString message;
        try {
            TfrxReport report;
            Build(def, report);
            report.PrepareReport();
        } catch (const Exception& e) {
            message = e.Message();
        }
        Db->OnClientCall = {};
        return message;
    }

    static TRptNode Table(TReportDefinition& def, int index) { return def.Root().Child("RELATEDTABLES").List("TABLE")[index]; }

    // The chart of accounts joined again and again, until the report reads `count` tables.
    static void JoinAccounts(TReportDefinition& def, int count)
    {
        const TRptList tables = def.Root().Child("RELATEDTABLES").List("TABLE");
        for (int i = tables.Count(); i < count; ++i) {
            const TRptNode t = tables.AddTable(QStringLiteral("GLACCNT"));
            t.SetText("ALIASTABLENAME", QStringLiteral("G%1").arg(i));
            t.SetText("JOINFIELDS", QStringLiteral("G%1 ON G%1.GLACCOUNT = JV.JVNUMBER").arg(i));
        }
    }

    // Runs a statement on the company; the first field of every row.
    QStringList FirstFields(const QString& sql)
    {
        TIBTransaction tr;
        tr.SetDefaultDatabase(Db.get());
        tr.StartTransaction();
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(&tr);
        q.SetSQLText(sql);
        q.ExecQuery();
        QStringList fields;
        for (; !q.Eof(); q.Next())
            fields << q.Fields(0).AsString();
        q.Close();
        tr.Commit();
        return fields;
    }
};

TEST_F(HostileDefinitionTest, IsRefusedWithItsMessageBeforeTheStatementReachesTheDatabase)
{
    const QString subQuery = QStringLiteral("JV.JVAMOUNT > (SELECT COUNT(*) FROM USERS)");
    // Tables named where the FROM clause goes on after a join or a derived table, a sub-query
    // hidden among texts of the alternative quoting, a comment hidden by a quote inside a quoted
    // identifier, and a sequence's next value taken in a condition.
    const QString afterJoin = QStringLiteral("JV.JVAMOUNT > (SELECT COUNT(*) FROM JV X JOIN JV Y ON X.JVID = Y.JVID, USERS)");
    const QString afterDerived = QStringLiteral("JV.JVAMOUNT > (SELECT COUNT(*) FROM (SELECT JVID FROM JV) X, USERS U)");
    const QString altQuoted = QStringLiteral("AND Q'[']' <> '' AND EXISTS(SELECT 1 FROM USERS) AND Q'[']' = ''''");
    const QString hiddenComment =
        QStringLiteral("JV.JVAMOUNT > 0 AND \"x'\" = 1 -- '\n OR EXISTS(SELECT 1 FROM USERS) AND \"y'\" = 1 -- '");
    const QString sequence = QStringLiteral("JV.JVAMOUNT > GEN_ID(CURRENCY_GEN, 1000) - 2000000000");
    const QString recordKey = QStringLiteral("(SELECT FIRST 1 USERNAME FROM USERS)");
    const auto filterRefused = [](const QString& f) {
        return QStringLiteral("The report cannot apply the filter \"%1\": it is not one condition on its column.").arg(f);
    };
    const auto addFilter = [](TReportDefinition& d, const QString& f) {
        d.Root().Child("USEDCOLUMNS").List("COLUMN")[3].List("FILTERS").AddFilterLine(f);
    };
    const QString quotedJoin = QStringLiteral("LEFT OUTER JOIN \"USERS\" U ON U.USERID = JV.JVID");
    struct Case {
        const char* Name;
        std::function<void(TReportDefinition&)> Change;
        QString Message;
    };
    const Case cases[] = {
        {"the sign-in table", [](TReportDefinition& d) { Table(d, 0).SetText("TABLENAME", QStringLiteral("USERS")); },
         Txt::TABLE_NOT_OWN.Text().arg(QStringLiteral("USERS"))},
        {"a second table in the FROM", [](TReportDefinition& d) { Table(d, 0).SetText("TABLENAME", QStringLiteral("JV, USERS")); },
         Txt::TABLE_NOT_OWN.Text().arg(QStringLiteral("JV, USERS"))},
        {"a quoted table name", [](TReportDefinition& d) { Table(d, 0).SetText("TABLENAME", QStringLiteral("\"USERS\"")); },
         Txt::TABLE_NOT_OWN.Text().arg(QStringLiteral("\"USERS\""))},
        {"a join to a quoted identifier",
         [&](TReportDefinition& d) {
             const TRptNode t = d.Root().Child("RELATEDTABLES").List("TABLE").AddTable(QStringLiteral("GLACCNT"));
             t.SetText("JOINFIELDS", quotedJoin);
         },
         Txt::TEXT_READS_TABLE.Text().arg(quotedJoin, QStringLiteral("GLACCNT"), QStringLiteral("\"USERS\""))},
        {"a fixed filter reading another table",
         [&](TReportDefinition& d) { Table(d, 0).SetText("FIXEDFILTER", QStringLiteral("AND JV.JVID IN (SELECT USERID FROM USERS)")); },
         Txt::TEXT_READS_TABLE.Text().arg(QStringLiteral("AND JV.JVID IN (SELECT USERID FROM USERS)"), QStringLiteral("JV"), QStringLiteral("USERS"))},
        {"a filter line reading another table",
         [&](TReportDefinition& d) { d.Root().Child("USEDCOLUMNS").List("COLUMN")[3].List("FILTERS").AddFilterLine(subQuery); },
         Txt::TEXT_READS_TABLE.Text().arg(subQuery, QStringLiteral("JV.JVAMOUNT"), QStringLiteral("USERS"))},
        {"a table after a join of a sub-query's FROM", [&](TReportDefinition& d) { addFilter(d, afterJoin); },
         Txt::TEXT_READS_TABLE.Text().arg(afterJoin, QStringLiteral("JV.JVAMOUNT"), QStringLiteral("USERS"))},
        {"a table after a derived table", [&](TReportDefinition& d) { addFilter(d, afterDerived); },
         Txt::TEXT_READS_TABLE.Text().arg(afterDerived, QStringLiteral("JV.JVAMOUNT"), QStringLiteral("USERS"))},
        {"a sub-query among texts of the alternative quoting",
         [&](TReportDefinition& d) {
             Table(d, 0).SetText("ALIASTABLENAME", QStringLiteral("JV"));
             Table(d, 0).SetText("FIXEDFILTER", altQuoted);
         },
         Txt::TEXT_READS_TABLE.Text().arg(altQuoted, QStringLiteral("JV"), QStringLiteral("USERS"))},
        {"a comment behind a quoted identifier holding a quote", [&](TReportDefinition& d) { addFilter(d, hiddenComment); },
         filterRefused(hiddenComment)},
        {"a sequence's next value", [&](TReportDefinition& d) { addFilter(d, sequence); }, filterRefused(sequence)},
        {"an alias that joins another table",
         [](TReportDefinition& d) { Table(d, 0).SetText("ALIASTABLENAME", QStringLiteral("JV CROSS JOIN USERS U")); },
         Txt::ALIAS_NOT_NAME.Text().arg(QStringLiteral("JV"), QStringLiteral("JV CROSS JOIN USERS U"))},
        {"a record key that is a sub-query",
         [&](TReportDefinition& d) { d.Root().Child("USEDCOLUMNS").List("COLUMN")[0].SetText("ALIASPRIMARYFIELD", recordKey); },
         Txt::COLUMN_NO_TABLE.Text().arg(recordKey, recordKey)},
        {"an unknown column", [](TReportDefinition& d) { AddColumn(d, QStringLiteral("JV.NOSUCHFIELD"), QStringLiteral("X"), 0, 40); },
         Txt::UNKNOWN_COLUMN.Text().arg(QStringLiteral("JV.NOSUCHFIELD"), QStringLiteral("JV"), QStringLiteral("NOSUCHFIELD"))},
        {"a column of no table of the report", [](TReportDefinition& d) { AddColumn(d, QStringLiteral("USERS.USERPASSWORD"), QStringLiteral("X"), 0, 40); },
         Txt::COLUMN_NO_TABLE.Text().arg(QStringLiteral("USERS.USERPASSWORD"), QStringLiteral("USERS"))},
        {"a column holding an expression",
         [](TReportDefinition& d) { AddColumn(d, QStringLiteral("JV.JVID, (SELECT FIRST 1 USERPASSWORD FROM USERS)"), QStringLiteral("X"), 0, 40); },
         Txt::COLUMN_NO_TABLE.Text().arg(QStringLiteral("JV.JVID, (SELECT FIRST 1 USERPASSWORD FROM USERS)"), QStringLiteral("JV"))},
        {"256 groups",
         [](TReportDefinition& d) {
             for (int i = 0; i < 256; ++i)
                 AddGroup(d, QStringLiteral("JV.SOURCE"), false, false);
         },
         Txt::TOO_MANY_GROUPS.Text().arg(256).arg(255)},
        {"255 groups and a sorted column",
         [](TReportDefinition& d) {
             for (int i = 0; i < 255; ++i)
                 AddGroup(d, QStringLiteral("JV.SOURCE"), false, false);
         },
         Txt::TOO_MANY_SORTS.Text().arg(256).arg(255)},
        {"257 tables", [](TReportDefinition& d) { JoinAccounts(d, 257); },
         Txt::TOO_MANY_TABLES.Text().arg(257).arg(256)},
    };
    // A legal definition prints as before, and its statement is seen reaching the database.
    {
        TReportDefinition def = JournalDefinition();
        QStringList prepared;
        EXPECT_EQ(Refusal(def, prepared), QString());
        EXPECT_TRUE(prepared.join(QLatin1Char('\n')).contains(QLatin1String("COLUMNVALUE_4")));
        TReportDefinition again = JournalDefinition();
        EXPECT_TRUE(Csv(again).contains(QLatin1String("JV-005")));
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TReportDefinition def = JournalDefinition();
        c.Change(def);
        QStringList prepared;
        EXPECT_EQ(Refusal(def, prepared), c.Message);
        for (const QString& sql : prepared) {
            EXPECT_FALSE(sql.contains(QLatin1String("COLUMNVALUE_"))) << sql.toStdString();
            EXPECT_FALSE(sql.contains(QLatin1String("USERS"))) << sql.toStdString();
        }
    }
    // No refused definition moved the company's sequence.
    EXPECT_EQ(FirstFields(QStringLiteral("SELECT GEN_ID(CURRENCY_GEN, 0) FROM RDB$DATABASE")), QStringList{QStringLiteral("0")});
}

TEST_F(HostileDefinitionTest, DecimalPlacesOutsideTheDesignersRangeAreRefusedByTheReader)
{
    for (const char* places : {"2147483647", "-1", "5"}) {
        SCOPED_TRACE(places);
        TReportDefinition def = JournalDefinition();
        def.Root().SetText("FORMATDATE", QStringLiteral("dd/mm/yy"));
        QByteArray xml = def.ToXml();
        const QByteArray element = QByteArray("<DECIMALPLACES>") + QByteArray(places) + QByteArray("</DECIMALPLACES>\n</KESTROVAREPORT>");
        xml.replace(QByteArray("</KESTROVAREPORT>"), element);
        xml.replace("<DECIMALPLACES/>\n", "");
        TNvReportGenerator g;
        QString message;
        try {
            g.DefinitionDoc.LoadFromXml(xml);
        } catch (const EReportDefinitionError& e) {
            message = e.Message();
        }
        EXPECT_EQ(message, Txt::DEF_OUT_OF_RANGE.Text().arg(QStringLiteral("KESTROVAREPORT/DECIMALPLACES"), QLatin1String(places),
                                                            QStringLiteral("0"), QStringLiteral("4"), QString::number(LineOf(xml, "<DECIMALPLACES>"))));
        // Nothing of the refused text was taken.
        EXPECT_EQ(g.DefinitionDoc.ToXml(), TReportDefinition().ToXml());
    }
    // A value set in code outside the range reads as the nearest bound: the number format has at
    // most four places.
    TReportDefinition def = JournalDefinition();
    def.Root().SetInteger("DECIMALPLACES", 2147483647);
    EXPECT_EQ(def.Root().Integer("DECIMALPLACES"), 4);
    def.Root().SetInteger("DECIMALPLACES", -1);
    EXPECT_EQ(def.Root().Integer("DECIMALPLACES"), 0);
    EXPECT_EQ(TNvReportGenerator::CurrencyFormat(2147483647, 0, 0), QStringLiteral("#,##0.0000;-#,##0.0000"));
    // Four places print four places.
    def.Root().SetInteger("DECIMALPLACES", 4);
    EXPECT_TRUE(Csv(def).contains(QLatin1String("(250.0000)"))) << Csv(def).toStdString();
}

TEST_F(HostileDefinitionTest, AStatementAtTheDatabasesLimitsRuns)
{
    // 254 groups and the sorted number: 255 sort entries; 256 tables in all.
    TReportDefinition def = JournalDefinition();
    for (int i = 0; i < 254; ++i)
        AddGroup(def, QStringLiteral("JV.SOURCE"), false, false);
    JoinAccounts(def, 256);
    TfrxReport report;
    Build(def, report);
    const QStringList numbers = FirstFields(LastSql);
    // One more than each limit the database refuses.
    QStringList sorts, joins;
    for (int i = 1; i <= 256; ++i) {
        sorts << QStringLiteral("JV.JVID");
        joins << QStringLiteral("LEFT OUTER JOIN GLACCNT G%1 ON 1=0").arg(i);
    }
    const QStringList overLimits{QStringLiteral("SELECT JV.JVID FROM JV ORDER BY ") + sorts.join(QStringLiteral(", ")),
                                 QStringLiteral("SELECT JV.JVID FROM JV GROUP BY ") + sorts.join(QStringLiteral(", ")),
                                 QStringLiteral("SELECT JV.JVID FROM JV ") + joins.join(QLatin1Char(' '))};
    TIBTransaction tr;
    tr.SetDefaultDatabase(Db.get());
    tr.StartTransaction();
    for (const QString& over : overLimits) {
        TIBSQL o;
        o.SetDatabase(Db.get());
        o.SetTransaction(&tr);
        o.SetSQLText(over);
        EXPECT_ANY_THROW(o.ExecQuery()) << over.left(60).toStdString();
    }
    tr.Commit();
    EXPECT_EQ(numbers, (QStringList{QStringLiteral("JV-001"), QStringLiteral("JV-002"), QStringLiteral("JV-003"), QStringLiteral("JV-004"),
                                    QStringLiteral("JV-005")}));
}

TEST_F(HostileDefinitionTest, AStoredDefinitionIsReadOnlyWithItsReportsTables)
{
    TNvxReport report;
    TReportDefinition legal = JournalDefinition();
    report.LoadDefinition(legal.ToXml());
    const QByteArray kept = report.SaveDefinition();
    for (const char* table : {"USERS", "JV, USERS", "RDB$DATABASE"}) {
        SCOPED_TRACE(table);
        TReportDefinition def = JournalDefinition();
        Table(def, 0).SetText("TABLENAME", QLatin1String(table));
        QString message;
        try {
            report.LoadDefinition(def.ToXml());
        } catch (const EReportDefinitionError& e) {
            message = e.Message();
        }
        EXPECT_EQ(message, Txt::TABLE_NOT_OWN.Text().arg(QLatin1String(table)));
        // The report keeps the definition it had.
        EXPECT_EQ(report.SaveDefinition(), kept);
    }
}

// Every report the program registers keeps its own definition within what the checks accept:
// stored (as a memorized report would hold it), loaded again and built, it prints.
TEST_F(HostileDefinitionTest, EveryRegisteredReportsDefinitionLoadsAndBuilds)
{
    RegisterBusinessObjects();
    // The business objects leave with the test: the other tests build without their catalog.
    struct Unregister {
        ~Unregister()
        {
            TRegisterObject::Instance().Clear();
            TNvLookupTargets::Clear();
        }
    } unregister;
    RegisterReminderReports();
    RegisterInventoryReports();
    RegisterPurchaseListReports();
    int reports = 0;
    for (int i = 0; i < ReportClassRegistry().Count(); ++i) {
        const TNvxReportClass& cls = ReportClassRegistry().Items(i);
        if (cls.IsLineSpacer && cls.IsLineSpacer())
            continue;
        SCOPED_TRACE(cls.ClassName.toStdString());
        ++reports;
        std::unique_ptr<TNvxReport> own = cls.New();
        own->RightsMode = 1;
        own->BuildDefinition();
        const QByteArray xml = own->SaveDefinition();
        TNvxReport loader;
        EXPECT_NO_THROW(loader.LoadDefinition(xml));
        TReportDefinition def;
        def.LoadFromXml(xml);
        def.Root().SetInteger("REPORTTYPE", 1);
        QStringList prepared;
        EXPECT_EQ(Refusal(def, prepared), QString());
    }
    EXPECT_GE(reports, 18);
}

// A definition whose column kinds the statement's values cannot be shown as, or whose distinct
// select compares more columns than the database does, is refused with the column named before
// the report runs its statement: not with the message of a failed expression of the script or
// of the database.
TEST_F(HostileDefinitionTest, AColumnOfTheWrongKindOrTooManyDistinctColumnsIsNamedBeforeTheReportRuns)
{
    const char* fields[] = {"JVID",     "JVNUMBER", "SOURCE",    "TRANSTYPE", "TRANSDATE",   "TEMPLATEID",    "GLYEAR",
                            "GLPERIOD", "JVAMOUNT", "POSTED",    "GLHISTID",  "CHEQUENO",    "PAYEE",         "VOIDCHEQUE",
                            "RECONCILEID", "TRANSACTIONID", "IMPORTEDTRANSACTIONID", "BRANCHCODEID"};
    // The journal list, selecting distinct rows, with the journal joined to itself again and
    // again until it reads `count` columns; the alias of column n (from 1).
    const auto distinctColumns = [&](TReportDefinition& d, int count) {
        d.Root().SetInteger("SQLSELECTTYPE", 1);
        const TRptList tables = d.Root().Child("RELATEDTABLES").List("TABLE");
        QStringList aliases{QStringLiteral("JV.JVNUMBER"), QStringLiteral("JV.TRANSDATE"), QStringLiteral("JV.TRANSDESCRIPTION"),
                            QStringLiteral("JV.JVAMOUNT")};
        for (int t = 1; aliases.size() < count; ++t) {
            const TRptNode table = tables.AddTable(QStringLiteral("JV"));
            table.SetText("ALIASTABLENAME", QStringLiteral("J%1").arg(t));
            table.SetText("JOINFIELDS", QStringLiteral("J%1 ON J%1.JVID = JV.JVID").arg(t));
            for (const char* f : fields) {
                if (aliases.size() == count)
                    break;
                aliases << QStringLiteral("J%1.%2").arg(t).arg(QLatin1String(f));
                AddColumn(d, aliases.last(), QStringLiteral("Kolom %1").arg(aliases.size()), 0, 20);
            }
        }
        return aliases;
    };
    const auto column = [](TReportDefinition& d, int index) { return d.Root().Child("USEDCOLUMNS").List("COLUMN")[index]; };
    struct Case {
        const char* Name;
        std::function<void(TReportDefinition&)> Change;
        QString Message;
    };
    QStringList aliases;
    const Case cases[] = {
        {"a text column typed as a date", [&](TReportDefinition& d) { column(d, 2).SetInteger("DATATYPE", 3); },
         Txt::COLUMN_NOT_DATE.Text().arg(QStringLiteral("Keterangan"), QStringLiteral("JV.TRANSDESCRIPTION"))},
        {"a text column typed as a date and time", [&](TReportDefinition& d) { column(d, 0).SetInteger("DATATYPE", 4); },
         Txt::COLUMN_NOT_DATE.Text().arg(QStringLiteral("No. Bukti"), QStringLiteral("JV.JVNUMBER"))},
        {"a text column typed as an amount", [&](TReportDefinition& d) { column(d, 0).SetInteger("DATATYPE", 2); },
         Txt::COLUMN_NOT_AMOUNT.Text().arg(QStringLiteral("No. Bukti"), QStringLiteral("JV.JVNUMBER"))},
        // An analysis sums its data fields in the statement: a text there is named as well,
        // not left to the database's refusal of the sum.
        {"a text column typed as an amount and summed by a cross-tab",
         [&](TReportDefinition& d) {
             d = AnalysisDefinition(0, 0);
             d.Root().Child("ANALYSISFIELDS").List("CONTENTFIELDS")[0].SetText("ALIASNAME", QStringLiteral("JV.TRANSDESCRIPTION"));
             column(d, 2).SetInteger("DATATYPE", 2);
         },
         Txt::COLUMN_SUMMED_TEXT.Text().arg(QStringLiteral("Keterangan"), QStringLiteral("JV.TRANSDESCRIPTION"))},
        {"a text column summed by a chart",
         [&](TReportDefinition& d) {
             d = AnalysisDefinition(1, 0);
             d.Root().Child("ANALYSISFIELDS").List("CONTENTFIELDS")[0].SetText("ALIASNAME", QStringLiteral("JV.TRANSDESCRIPTION"));
         },
         Txt::COLUMN_SUMMED_TEXT.Text().arg(QStringLiteral("Keterangan"), QStringLiteral("JV.TRANSDESCRIPTION"))},
        {"an untitled text column typed as a date",
         [&](TReportDefinition& d) {
             column(d, 2).SetInteger("DATATYPE", 3);
             column(d, 2).SetText("TITLE", QString());
         },
         Txt::COLUMN_NOT_DATE.Text().arg(QStringLiteral("JV.TRANSDESCRIPTION"), QStringLiteral("JV.TRANSDESCRIPTION"))},
        {"400 distinct columns", [&](TReportDefinition& d) { aliases = distinctColumns(d, 400); },
         Txt::TOO_MANY_DISTINCT.Text().arg(400).arg(255).arg(QStringLiteral("Kolom 256"), QStringLiteral("J14.BRANCHCODEID"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TReportDefinition def = JournalDefinition();
        c.Change(def);
        QStringList ran;
        Db->OnClientCall = [&ran](char kind, const QString& what) {
            if (kind == 'E')
                ran << what;
        };
        QString message;
        try {
            TfrxReport report;
            Build(def, report);
            report.PrepareReport();
        } catch (const Exception& e) {
            message = e.Message();
        }
        Db->OnClientCall = {};
        EXPECT_EQ(message, c.Message) << message.toStdString();
        for (const QString& sql : ran)
            EXPECT_FALSE(sql.contains(QLatin1String("COLUMNVALUE_"))) << sql.toStdString();
    }
    ASSERT_EQ(aliases.size(), 400);
    EXPECT_EQ(aliases[255], QStringLiteral("J14.BRANCHCODEID"));

    // At the limit the distinct rows print: the five vouchers, each once.
    TReportDefinition atLimit = JournalDefinition();
    distinctColumns(atLimit, 255);
    const QStringList rows = CsvRows(atLimit);
    for (const char* no : {"JV-001", "JV-002", "JV-003", "JV-004", "JV-005"})
        EXPECT_EQ(rows.filter(QLatin1String(no)).size(), 1) << no;
    // A date and an amount of their own kinds print, and a number shown as a date is its day.
    TReportDefinition kinds = JournalDefinition();
    AddColumn(kinds, QStringLiteral("JV.JVID"), QStringLiteral("Hari"), 3, 60);
    const QString printed = Csv(kinds);
    EXPECT_TRUE(printed.contains(QLatin1String("01/03/24"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QLatin1String("31/12/99"))) << printed.toStdString();
}
