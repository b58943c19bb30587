/*
 * Seeds a fresh company for each test, then turns a report definition into text a test can
 * compare. A test takes JournalDefinition or AnalysisDefinition, alters the returned copy through
 * its nodes or with AddColumn, AddGroup and AddGroupTotal, and passes it to Csv or CsvRows, or to
 * Build with a report of its own. Build generates into that report without preparing it, so a
 * caller of Build runs PrepareReport itself. Build also leaves the generator and its SQL in
 * LastGenerator and LastSql, which the next build replaces.
 */
#pragma once
// A company with five journal vouchers and the definition of a journal list over them, for the
// report generator's tests and its preview window's.
#include "reports/generator/NvReportGenerator.h"
#include "report/Report.h"
#include "report/ReportExport.h"
#include "support/CompanyFixture.h"

#include <QtCore/QLocale>
#include <QtCore/QRegularExpression>

#include <cmath>

#include <gtest/gtest.h>

class ReportGeneratorTest : public testsupport::ProgramCompanyTest {
protected:
    void SetUp() override
    {
        ProgramCompanyTest::SetUp();
        struct Row {
            int Id;
            const char* No;
            const char* Source;
            const char* Date;
            const char* Amount;
            const char* Description;
        };
        // The amounts add up to 5950: 4250 for GJ (1500 + 3000 - 250) and 1700 for PAY (700 +
        // 1000). JV-003 covers negative printing and JV-005 a text with quotes in it; expected
        // values in the tests rest on these rows.
        const Row rows[] = {{1, "JV-001", "GJ", "2024-03-01", "1500", "Opening"},
                            {2, "JV-002", "GJ", "2024-03-05", "3000", "Rent"},
                            {3, "JV-003", "GJ", "2024-03-20", "-250", "Salary"},
                            {4, "JV-004", "PAY", "2024-03-25", "700", "Water"},
                            {5, "JV-005", "PAY", "2024-03-28", "1000", "x' OR '1'='1"}};
        for (const Row& r : rows) {
            QString d = QString::fromLatin1(r.Description);
            // A quote inside an SQL text is written twice, so x' OR '1'='1 goes into the statement
            // as x'' OR ''1''=''1 and is stored with its single quotes. Without this the fifth
            // insert would end its text early.
            d.replace(QLatin1Char('\''), QLatin1String("''"));
            // %3 stands twice, so SOURCE and TRANSTYPE are equal in each voucher. The texts go in
            // through one arg call, which does not look for markers inside the values it has just
            // inserted.
            ExecCommit(QStringLiteral("insert into JV (JVID, JVNUMBER, SOURCE, TRANSTYPE, TRANSDATE, JVAMOUNT, TRANSDESCRIPTION, POSTED) "
                                      "values (%1, '%2', '%3', '%3', '%4', %5, '%6', 1)")
                           .arg(r.Id)
                           .arg(QLatin1String(r.No), QLatin1String(r.Source), QLatin1String(r.Date), QLatin1String(r.Amount), d));
        }
    }

    // Appends at the end of the column list and returns the node, so a caller can go on setting
    // it, as JournalDefinition does with ORDER.
    static TRptNode AddColumn(TReportDefinition& def, const QString& alias, const QString& title, int dataType, int width,
                              bool visible = true)
    {
        const TRptNode c = def.Root().Child("USEDCOLUMNS").List("COLUMN").AddColumn(alias);
        c.SetText("TITLE", title);
        c.SetInteger("DATATYPE", dataType);
        c.SetInteger("WIDTH", width);
        c.SetFlag("VISIBLEONVIEW", visible);
        if (dataType == 2)
            c.SetAlignment("ALIGNMENT", TRptAlignment::Right);
        return c;
    }

    // Nothing checks for a repeated alias: calling this again with the same one adds another
    // group, which the tests of the group limit rely on.
    static TRptNode AddGroup(TReportDefinition& def, const QString& alias, bool header, bool footer)
    {
        const TRptNode g = def.Root().Child("REPORTGROUPS").List("GROUP").Add();
        g.SetText("ALIASNAME", alias);
        g.SetFlag("SHOWGROUPHEADER", header);
        g.SetFlag("SHOWGROUPFOOTER", footer);
        return g;
    }
    // A total of a column in the group's footer, of the given kind (1 the sum, 2 the count).
    static TRptNode AddGroupTotal(const TRptNode& group, const QString& alias, int type)
    {
        const TRptNode t = group.List("GROUPCOLUMNTOTAL").Add();
        t.SetText("ALIASNAME", alias);
        t.SetInteger("TOTALTYPE", type);
        return t;
    }
    // An amount as the report prints it with English settings: two decimals, a minus in brackets.
    static QString EnglishMoney(const QString& v)
    {
        // Reads a plain number with a point, such as 1500.5; a text that is no number, even 1,500,
        // counts as 0.
        const double d = v.toDouble();
        const QString s = QLocale(QLocale::English, QLocale::UnitedStates).toString(std::abs(d), 'f', 2);
        // The sign was dropped above because the brackets carry it: -250 gives (250.00) and 1500
        // gives 1,500.00.
        return d < 0 ? QStringLiteral("(%1)").arg(s) : s;
    }

    // Journal list: number, date, description, amount; sorted by number; grand total shown.
    static TReportDefinition JournalDefinition()
    {
        TReportDefinition def;
        const TRptNode r = def.Root();
        for (const char* m : {"LEFTMARGIN", "TOPMARGIN", "RIGHTMARGIN", "BOTTOMMARGIN"})
            r.SetInteger(m, 10);
        r.SetInteger("PAPERSIZE", 9);
        r.SetInteger("NEGATIFNUMOPTION", 2);
        // The first voucher's date prints as 01/03/24.
        r.SetText("FORMATDATE", QStringLiteral("dd/mm/yy"));
        r.SetFlag("SHOWCOLUMNSCENTERED", false);
        r.Child("REPORTHEADERS").SetFlag("VISIBLE", true);
        r.Child("REPORTHEADERS").SetFlag("SHOWONEACHPAGE", true);
        const TRptList headers = r.Child("REPORTHEADERS").List("HEADER");
        TRptNode h = headers.Add();
        h.SetInteger("HEADERTYPE", 2);
        h.SetText("TITLE", QStringLiteral("Journal list"));
        h = headers.Add();
        h.SetInteger("HEADERTYPE", 3);
        r.Child("COLUMHEADER").SetFlag("VISIBLE", true);
        r.Child("COLUMHEADER").SetFlag("SHOWONEACHPAGE", true);
        r.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", true);
        r.Child("REPORTGRANDTOTAL").SetText("GRANDTOTALDESC", QStringLiteral("Grand total"));
        r.Child("RELATEDTABLES").List("TABLE").AddTable(QStringLiteral("JV"));
        // Tests reach these four columns by index, 0 for the number to 3 for the amount, so new
        // ones belong after them. The sort set here also counts towards the limit of 255 sort
        // entries, beside the groups.
        AddColumn(def, QStringLiteral("JV.JVNUMBER"), QStringLiteral("No. Bukti"), 0, 80).SetText("ORDER", QStringLiteral("ASC"));
        AddColumn(def, QStringLiteral("JV.TRANSDATE"), QStringLiteral("Tanggal"), 3, 70);
        AddColumn(def, QStringLiteral("JV.TRANSDESCRIPTION"), QStringLiteral("Keterangan"), 0, 160);
        AddColumn(def, QStringLiteral("JV.JVAMOUNT"), QStringLiteral("Jumlah"), 2, 90);
        return def;
    }

    // The journal list shown as an analysis: amounts by source (down) and type (across).
    static TReportDefinition AnalysisDefinition(int analysisType, int chartType)
    {
        TReportDefinition def = JournalDefinition();
        const TRptNode r = def.Root();
        r.SetFlag("SHOWREPORTASANALYSIS", true);
        AddColumn(def, QStringLiteral("JV.SOURCE"), QStringLiteral("Sumber"), 0, 60);
        AddColumn(def, QStringLiteral("JV.TRANSTYPE"), QStringLiteral("Jenis"), 0, 60);
        const TRptNode af = r.Child("ANALYSISFIELDS");
        af.SetInteger("ANALYSISTYPE", analysisType);
        af.SetInteger("CHARTTYPE", chartType);
        af.SetText("CONTENTTITLE", QStringLiteral("Amounts by source"));
        // As source and type are equal in the seeded rows, amounts fall only where both match:
        // 4250 at GJ and 1700 at PAY.
        af.Child("VERTICALOPTION").List("ALIASNAMES").Add().SetText("ALIASNAME", QStringLiteral("JV.SOURCE"));
        af.Child("VERTICALOPTION").SetFlag("SHOWGRANDTOTAL", true);
        af.Child("HORIZONTALOPTION").List("ALIASNAMES").Add().SetText("ALIASNAME", QStringLiteral("JV.TRANSTYPE"));
        af.Child("HORIZONTALOPTION").SetFlag("SHOWGRANDTOTAL", true);
        af.List("CONTENTFIELDS").Add().SetText("ALIASNAME", QStringLiteral("JV.JVAMOUNT"));
        return def;
    }

    // The generator stays until the next build: the report's script calls its functions.
    void Build(TReportDefinition& def, TfrxReport& report)
    {
        LastGenerator = std::make_unique<TNvReportGenerator>();
        TNvReportGenerator& g = *LastGenerator;
        // Passing the definition as XML gives the generator its own copy and puts it through the
        // reader's range checks; changing def after this has no effect on the build.
        g.DefinitionDoc.LoadFromXml(def.ToXml());
        g.Report = &report;
        g.Database = Db.get();
        g.BuildReport();
        // Not reached when BuildReport throws: LastSql then still holds the previous build's
        // statement, although LastGenerator is already the new one.
        LastSql = g.SqlLines.join(QLatin1Char('\n'));
    }

    QStringList CsvRows(TReportDefinition& def)
    {
        TfrxReport report;
        Build(def, report);
        report.PrepareReport();
        QStringList rows = frxCsvText(report.PreparedPages()).split(QRegularExpression(QStringLiteral("\r?\n")));
        // With the quotes gone, a separator inside a field looks like one between fields, so rows
        // are best searched for a text.
        for (QString& r : rows)
            r.remove(QLatin1Char('"'));
        return rows;
    }

    // Each call builds and prepares the whole report again.
    QString Csv(TReportDefinition& def) { return CsvRows(def).join(QLatin1Char('\n')); }

    QString LastSql;
    // A report prepared after a later Build would call a generator that no longer exists, so
    // prepare each one before building the next.
    std::unique_ptr<TNvReportGenerator> LastGenerator;
};
