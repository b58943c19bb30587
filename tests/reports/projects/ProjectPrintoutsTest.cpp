// The contractor project's printouts as a clerk opens them: a project of headers and jobs priced
// from materials and labour, fixed and given an addendum, with billing terms and the invoices of
// two of them, built through the project module; a second project beside it. Each entry of the
// project window's Preview menu shows its report for the project on screen only, in the
// program's language, saved as a PDF whose text carries the project number and the totals, and
// exported; every total printed equals the plain sum over the project's tables.

#include "support/ClerkKeyboard.h"
#include "support/CompanyFixture.h"
#include "support/IndonesianMessages.h"
#include "support/QStringPrint.h"
#include "support/ReportIndexClerk.h"
#include "support/ScopedPreferences.h"
#include "widgets/CheckListBox.h"
#include "support/ReportPrintout.h"
#include "support/Screenshot.h"
#include "support/ScriptedDialogs.h"
#include "projects/ProjectTestSupport.h"

#include "data/IBCustomDataSet.h"
#include "model/NvModelRegistration.h"
#include "projects/ContractorProjectDM.h"
#include "projects/ContractorProjectForm.h"
#include "projects/MatInUsedForm.h"
#include "projects/PriceAnalysisForm.h"
#include "projects/ProjectEndingForm.h"
#include "projects/WpaCategoriesForm.h"
#include "projects/ProjectRab.h"
#include "projects/ProjectStdCostForm.h"
#include "projects/ProjectSurveyDM.h"
#include "projects/ProjectSurveyForm.h"
#include "projects/ProjectsControlForm.h"
#include "projects/RabText.h"
#include "report/Report.h"
#include "report/ReportExport.h"
#include "reports/framework/NvxReport.h"
#include "reports/generator/ReportPriview.h"
#include "reports/framework/ReportFrameworkText.h"
#include "reports/projects/ProjectReports.h"
#include "core/PreferenceData.h"
#include "core/UtilityText.h"
#include "rtl/DateTime.h"
#include "ui/NvActivitiesForm.h"
#include "ui/ShowPage.h"

#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QScopeGuard>
#include <QtCore/QRegularExpression>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

using namespace testsupport;
using namespace projecttest;

namespace {

// Takes the amount as text, so a fraction such as 1.1 or 0.9 is handed to Currency exactly as
// written and never passes through a double here. Whole amounts in the tests use the Currency(int)
// constructor instead.
Currency C(const char* text) { return Currency::FromString(QLatin1String(text)); }

// The report previews shown now, the last one shown last.
QList<TfrmReportPriview*> Previews()
{
    // A snapshot of raw pointers: hidden previews are left out, so a preview closed but not yet
    // deleted counts as gone. Because the list is a copy, callers can loop over it and delete each
    // window, which they do before opening the next report, so that last() can't be one left over
    // from an earlier step.
    QList<TfrmReportPriview*> list;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<TfrmReportPriview*>(w); p && p->isVisible())
            list << p;
    return list;
}

// Reads the printout through the CSV writer, from the pages already prepared, so the tests see the
// cells a clerk would see rather than the report's data. Blank lines are dropped, which puts the
// report's title in row 0; callers take it with rows.value(0), which yields an empty string
// instead of failing when nothing was printed.
QStringList PreviewRows(TfrmReportPriview& p)
{
    QString csv = frxCsvText(p.Report()->PreparedPages());
    // Double quotes are removed altogether, including any inside a cell. An apostrophe stays,
    // which the test of a survey number holding one relies on.
    csv.remove(QLatin1Char('"'));
    return csv.split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts);
}

// The file an entry of the preview's export menu writes.
QString Exported(TfrmReportPriview& p, const QString& entry, const QString& file)
{
    // A file left by an earlier export under the same name would otherwise be read as if this
    // entry had written it.
    QFile::remove(file);
    // Answers the question for a file name in place of a dialog. The lambda holds a reference to
    // the file parameter, so it has to be taken out again before this function returns; the empty
    // asker set below does that.
    TfrmReportPriview::SetExportFileAsker([&](TReportExportKind) { return file; });
    for (QAction* a : p.findChildren<QAction*>())
        if (a->text() == entry) {
            // The entry is found by its visible text and the first match is triggered once. When
            // no action bears that text nothing is written, yet the path is still returned, and
            // the caller notices only when it opens the file or asks for its size.
            a->trigger();
            break;
        }
    TfrmReportPriview::SetExportFileAsker({});
    return file;
}

// Runs the pdftotext program with "-" as its output, so the text arrives on standard output, and
// waits at most 30 seconds. With the program not installed the process does not start and the
// result is an empty string; the tests therefore look for the executable first and compare the PDF
// text only when it is found.
QString PdfText(const QString& pdf)
{
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    text.waitForFinished(30000);
    return QString::fromUtf8(text.readAllStandardOutput());
}

} // namespace

// The fixture all tests here share. SetUp fills the lookup tables and installs the report
// services, BuildProject makes a project through its data module, Show opens the project window on
// it, and PreviewEntry triggers a menu entry and hands back the preview. The expected figures are
// then read from the same database with Scalar and Sum. Tests of other windows leave out Show and
// use the helper templates further down, which click the window's own button.
class ProjectPrintoutsTest : public ProjectClerkTest {
protected:
    void SetUp() override
    {
        // The base class goes first, since the inserts below already need its database.
        ProjectClerkTest::SetUp();
        // Header rows stand before the rows that refer to them. Customer 7 has PRICELEVEL 3, and
        // both standard cost tables fill PRICE1 and PRICE3 with different values while leaving the
        // other levels empty, so a printout reading the wrong price column shows another figure.
        // SEMEN is held in KG with a ZAK of 40 KG, which gives the tests a line whose unit is not
        // the base unit.
        for (const char* sql : {
                 "insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) values (1, 'IDR', 1, 0)",
                 "update or insert into COMPANY (COMPANYNO, COMPANYNAME, DEFAULTCURRENCYID, FISCALYEAR) values (0, 'PT Uji', 1, 2026) "
                 "matching (COMPANYNO)",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, SUSPENDED) values ('JASA', 'Jasa Konstruksi', 1, 'LS', 0)",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, SUSPENDED) values ('SUBKON', 'Subkontraktor', 1, 'LS', 0)",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, UNIT2, RATIO2, SUSPENDED) values ('SEMEN', 'Semen', 0, 'KG', 'ZAK', 40, 0)",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, SUSPENDED) values ('PASIR', 'Pasir', 0, 'M3', 0)",
                 "insert into PERSONDATA (ID, PERSONNO, NAME, PERSONTYPE, CURRENCYID, SUSPENDED, PRICELEVEL) values (7, 'C-7', 'PT Maju', 0, 1, 0, 3)",
                 "insert into MATERIALSTANDARDCOST (ID, STANDARDNO, STANDARDDATE, EFFECTIVEDATE) values (1, 'M-1', '2026-01-01', '2026-01-01')",
                 "insert into MATERIALSTDCOSTDET (ID, ITEMNO, STANDARDCOST, PRICE1, PRICE3) values (1, 'SEMEN', 1200, 1400, 1500)",
                 "insert into MATERIALSTDCOSTDET (ID, ITEMNO, STANDARDCOST, PRICE1, PRICE3) values (1, 'PASIR', 250000, 280000, 300000.5)",
                 "insert into PROJECTCOST (ID, PROJECTCOSTNO, DESCRIPTION, COSTTYPE, UNIT, SUSPENDED) values (1, 'TUKANG', 'Tukang', 0, 'OH', 0)",
                 "insert into PROJECTCOST (ID, PROJECTCOSTNO, DESCRIPTION, COSTTYPE, UNIT, SUSPENDED) values (2, 'MANDOR', 'Mandor', 1, 'OH', 0)",
                 "insert into PROJECTSTANDARDCOST (ID, STANDARDNO, STANDARDDATE, EFFECTIVEDATE, DESCRIPTION) values "
                 "(1, 'S-1', '2026-01-01', '2026-01-01', 'Upah 2026')",
                 "insert into PROJECTSTANDARDCOSTDET (ID, COSTID, STANDARDCOST, PRICE1, PRICE3) values (1, 1, 100000, 110000, 120000)",
                 "insert into PROJECTSTANDARDCOSTDET (ID, COSTID, STANDARDCOST, PRICE1, PRICE3) values (1, 2, 150000, 160000, 175000.5)",
             })
            ExecCommit(QLatin1String(sql));
        // Held until TearDown, so that windows, messages and reports made during the test speak
        // Indonesian; the expected captions are written as Indonesian literals.
        Indonesian = std::make_unique<ScopedIndonesianMessages>();
        RegisterBusinessObjects();
        RegisterProjectReports();
        CreateRegisterShowPage();
        // These services are shared by the whole program, so a preview handler still set from
        // elsewhere is dropped before the report framework and the generator are installed.
        ActivityFormServices().PreviewReportPage = {};
        InstallReportFramework();
        InstallReportGenerator();
    }
    void TearDown() override
    {
        // Windows go first: the project window, then the previews, while the services and the page
        // registry they were opened through still exist. The hooks are emptied next, the registry
        // and the language follow, and the base class comes last. A hook left in place would reach
        // into the next test, as the hooks belong to the program and not to the fixture.
        Form.reset();
        for (TfrmReportPriview* w : Previews())
            delete w;
        SetReportPreviewService({});
        ActivityFormServices().PreviewReportPage = {};
        SetReportPageRunner({});
        FreeRegisterShowPage();
        Indonesian.reset();
        ProjectClerkTest::TearDown();
    }
    // Short access to a field of the project's dataset by its column name, used where the module
    // offers no setter of its own.
    static TField* F(TdmContractorProject& m, const char* name) { return m.DataSet()->FieldByName(QString::fromLatin1(name)); }
    QString Scalar(const QString& sql)
    {
        // RowsAfterCommit gives one string per row, with the columns joined by a colon and an SQL
        // null written as the text "null". This returns the first row whole, so a query meant for
        // it should select a single column; without a row the result is empty.
        const QStringList rows = RowsAfterCommit(*Db, *Tr, sql);
        return rows.isEmpty() ? QString() : rows.first();
    }
    // For queries that yield one number. Where the set of rows may be empty, the queries wrap the
    // sum in coalesce, because a sum over no rows is null in SQL and would come back as text
    // rather than as an amount.
    Currency Sum(const QString& sql) { return Currency::FromString(Scalar(sql)); }

    // A contractor project of two headers and three jobs (one nested), fixed, then given an
    // addendum job; four billing terms. Its key.
    int BuildProject(const QString& number, const QString& name)
    {
        // Works on the data module without a window. The 41 is the user the tests work as, the
        // same USERID whose rights they change in USERS.
        TdmContractorProject m(nullptr, Db.get(), nullptr, -1, 41, 1);
        m.SetupDataSets();
        m.SetProjectNo(number);
        F(m, "PROJECTNAME")->SetAsString(name);
        // The customer, and the two items named below, are rows inserted by SetUp; the project
        // refers to them by key and number.
        m.SetLinkedCustomer(7);
        F(m, "ITEMNO")->SetAsString(QStringLiteral("JASA"));
        F(m, "ITEMVENDOR")->SetAsString(QStringLiteral("SUBKON"));
        F(m, "START_DATE")->SetAsDateTime(TDateTime::FromQDate(QDate(2026, 6, 1)));
        F(m, "LOCATION")->SetAsString(QStringLiteral("Bandung"));
        // Ten percent here is what the printouts later show as the line "Jasa 10%"; change it and
        // the label expected by the RAB and summary tests changes too.
        F(m, "SERVICEPC")->SetAsString(QStringLiteral("10"));
        // The module asks before it goes on in certain cases. Just the question about updating
        // factors is answered with yes; a different question gets no, so an unexpected one does
        // not slip through as agreed.
        m.OnGetToContinue = [](QObject*, const QString& question) { return question == RabText::UPDATE_FACTOR.Text(); };
        TProjectRab& rab = m.Rab();
        // Lines are addressed by the row index each call returns. The first line serves as a
        // header: the survey test finds it numbered "I" with no figures, and the plan test expects
        // no row for it as a job.
        const int h1 = rab.AppendLine();
        rab.SetDescription(h1, QStringLiteral("Pekerjaan Persiapan"));
        const int j1 = rab.AppendLine();
        rab.SetDescription(j1, QStringLiteral("Galian tanah"));
        rab.SetJobUnit(j1, QStringLiteral("M3"));
        rab.SetQuantity(j1, Currency(4));
        // The material is added first and its returned index then used to set the quantity; the
        // inner call is evaluated as an argument, so the line exists by the time
        // SetMaterialQuantity runs. Here job j1 gets 2.5 PASIR and 3 TUKANG, with a quantity of 4
        // set on the job itself.
        rab.SetMaterialQuantity(j1, rab.AddMaterial(j1, QStringLiteral("PASIR")), C("2.5"));
        rab.SetCostQuantity(j1, rab.AddCost(j1, QStringLiteral("TUKANG")), Currency(3));
        const int j2 = rab.AppendLine();
        rab.SetDescription(j2, QStringLiteral("Urugan pasir"));
        // This job has a material but no labour and no unit. The survey tests depend on the
        // missing unit, since its printed row is one cell shorter than that of "Galian tanah".
        rab.SetMaterialQuantity(j2, rab.AddMaterial(j2, QStringLiteral("SEMEN")), Currency(7));
        const int h2 = rab.AddHeaderLine();
        rab.SetDescription(h2, QStringLiteral("Struktur"));
        const int j3 = rab.AppendLine();
        rab.SetDescription(j3, QStringLiteral("Beton kolom"));
        // Three factors that differ from each other and from 1, so that a printout leaving one out
        // or swapping two no longer agrees with the sums worked out from the job's lines.
        rab.SetFactors(j3, C("1.1"), C("1.2"), C("0.9"));
        rab.SetMaterialQuantity(j3, rab.AddMaterial(j3, QStringLiteral("SEMEN")), Currency(40));
        rab.SetCostQuantity(j3, rab.AddCost(j3, QStringLiteral("MANDOR")), Currency(2));
        // Invoices are tied to a term by its SEQ: the Invoice helper writes that number into
        // PROJECTPMTSEQ.
        m.AddTerm(Currency(0), Currency(20));
        m.AddTerm(Currency(50), Currency(50));
        m.AddTerm(Currency(100), Currency(50));
        m.SaveData(true);
        // The module was opened with -1 for a new project, so the key is taken after the save.
        const int id = m.CurrentKey();
        // the RAB is fixed; a job added afterwards is the addendum
        m.OpenProject(id);
        // The dataset has to be in edit state before the field is written. The project is then
        // saved and opened again, so that the job added below meets a project already stored as
        // fixed.
        m.EnsureProjectEdit();
        F(m, "FIXEDRAB")->SetAsInteger(1);
        m.SaveData(true);
        m.OpenProject(id);
        // With FIXEDRAB stored as 1 this line is saved with ISADDENDUM = 1. It is the one job the
        // addendum printout lists and the one the two RAB printouts must leave out.
        const int add = m.Rab().AddJobLine();
        m.Rab().SetDescription(add, QStringLiteral("Pagar tambahan"));
        m.Rab().SetMaterialQuantity(add, m.Rab().AddMaterial(add, QStringLiteral("SEMEN")), Currency(4));
        m.SaveData(true);
        return id;
    }
    // Two invoices bill the first term, one the second.
    void Invoice(int project, int id, const char* number, int seq, const char* amount)
    {
        // The invoice goes straight into the table, without the invoice module. The day of the
        // month is 10 plus the id, so id 1 is dated 2026-07-11 and id 4 is dated 2026-07-14; ids
        // above 21 would give a day July does not have. The amount is spliced in as a number and
        // the rate is 1.
        ExecCommit(QStringLiteral("insert into ARINV (ARINVOICEID, INVOICENO, INVOICEDATE, CUSTOMERID, PROJECTID, PROJECTPMTSEQ, "
                                  "INVOICEAMOUNT, RATE) values (%1, '%2', '2026-07-%3', 7, %4, %5, %6, 1)")
                       .arg(id)
                       .arg(QLatin1String(number))
                       .arg(10 + id)
                       .arg(project)
                       .arg(seq)
                       .arg(QLatin1String(amount)));
    }
    void Show(int id)
    {
        // Assigning a new window destroys the one held before, but after the new one has been
        // built. The window is opened for user 41 on the saved project.
        Form = std::make_unique<TfrmContractorProject>(nullptr, Db.get(), id, 41);
        Form->show();
        Form->activateWindow();
        // Typing and focus in the tests need an active window. ASSERT_TRUE returns from this
        // helper only; the test itself goes on, and would then fail at its next step.
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    }
    // The preview an entry of the window's Preview menu shows; null with none.
    TfrmReportPriview* PreviewEntry(const char* reportClass)
    {
        // Earlier previews are deleted so that a result other than null was opened by this entry.
        for (TfrmReportPriview* w : Previews())
            delete w;
        // Looks the report class up among the window's nine PreviewReports by comparing the text,
        // not the pointers. A class that is not in the table leaves the index at -1.
        int index = -1;
        for (int i = 0; i < 9; ++i)
            if (QLatin1String(TfrmContractorProject::PreviewReports[i]) == QLatin1String(reportClass))
                index = i;
        // The menu's entries, counted without the separators, stand in the same order as
        // PreviewReports, so the index found above picks the entry. A separator added to the menu
        // does no harm, but an entry inserted in one place and not the other shifts what gets
        // triggered.
        QList<QAction*> entries;
        for (QAction* a : Form->popPreviewMenu->actions())
            if (!a->isSeparator())
                entries << a;
        // An unknown class or a menu that is too short gives null, just as a refused preview does.
        // A test that expects null therefore checks the messages told as well, to know that the
        // entry was really tried.
        if (index < 0 || index >= entries.size())
            return nullptr;
        // The save, a possible refusal and the preparing of the report happen inside the trigger,
        // with message boxes answered by the scripted dialogs. The events are processed afterwards
        // so that the new window is visible when Previews looks for it.
        entries[index]->trigger();
        QApplication::processEvents();
        const QList<TfrmReportPriview*> shown = Previews();
        return shown.isEmpty() ? nullptr : shown.last();
    }

    // The first printed row whose cells include the text; empty when none does.
    static QStringList RowWith(const QStringList& rows, const QString& text)
    {
        // Whole cells are compared, not parts of them: looking for "Total" does not find "Total
        // dari K-1". The first matching row wins, so a text that also stands in an earlier row
        // would hide the one meant.
        for (const QString& r : rows) {
            const QStringList cells = ReportRowCells(r);
            if (cells.contains(text))
                return cells;
        }
        return {};
    }
    // The printed row of the text holds the amount.
    static void ExpectRow(const QStringList& rows, const QString& text, Currency amount)
    {
        // The amount may stand in any cell of the row, formatted by ReportMoney as the printouts
        // do. When it fails, the message holds the whole printout, so the difference can be read
        // without running the report again.
        EXPECT_TRUE(RowWith(rows, text).contains(ReportMoney(amount)))
            << text.toStdString() << " " << ReportMoney(amount).toStdString() << "\n" << rows.join(u'\n').toStdString();
    }
    // The cells of the grand total row: the printed row whose first column is empty.
    static QStringList TotalRow(const QStringList& rows)
    {
        // The raw row is split at the semicolon because ReportRowCells gives no cell for an empty
        // column, and the blank column is the very mark looked for. A row is taken when it has
        // more than two fields, its field 1 is blank and its first filled cell starts with a
        // digit. A row like ";;12,500.00" passes; one starting with a caption or a minus sign does
        // not.
        for (const QString& r : rows)
            if (const QStringList raw = r.split(u';'); raw.size() > 2 && raw.value(1).trimmed().isEmpty() && !ReportRowCells(r).isEmpty() &&
                                                       ReportRowCells(r).first().front().isDigit())
                return ReportRowCells(r);
        return {};
    }
    // The preview saved as a PDF and exported as CSV and XLSX: the PDF's text and the CSV's.
    std::pair<QString, QString> SavedAndExported(TfrmReportPriview& p, const char* name)
    {
        // The three files take the given name inside the test's own directory, so two reports
        // saved in one test need different names or the later replaces the earlier. The preview
        // stays open.
        const QString pdf = Exported(p, QStringLiteral("PDF..."), Dir.filePath(QLatin1String(name) + QStringLiteral(".pdf")));
        const QString csv = Exported(p, QStringLiteral("CSV..."), Dir.filePath(QLatin1String(name) + QStringLiteral(".csv")));
        const QString xlsx = Exported(p, QStringLiteral("Excel (XLSX)..."), Dir.filePath(QLatin1String(name) + QStringLiteral(".xlsx")));
        // The workbook is checked for having content and no further; the figures are compared
        // through the CSV and the PDF.
        EXPECT_GT(QFileInfo(xlsx).size(), 0) << name;
        QFile f(csv);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
        // The first part is empty where pdftotext is not installed, so callers test it under a
        // condition; the CSV part can be tested in each case.
        return {PdfText(pdf), QString::fromUtf8(f.readAll())};
    }

    // QTemporaryDir removes the directory with the exported files when the fixture is destroyed.
    QTemporaryDir Dir;
    std::unique_ptr<ScopedIndonesianMessages> Indonesian;
    // Stands in for message boxes during the test. Answer queues the button for a coming message,
    // Messages lists what was told, and Restart begins afresh, so that a later check of the
    // messages is not mixed with those of an earlier step.
    ScriptedDialogs Dialogs;
    // Held by the fixture so that the project window outlives the previews opened from it within a
    // test; TearDown or the next Show lets go of it.
    std::unique_ptr<TfrmContractorProject> Form;
};

namespace {

// Conditions for splicing into SQL. A null ISADDENDUM counts as 0, so each job meets exactly one
// of the two, and "not (...)" selects the other kind without losing rows to null. The RAB test
// also compares these pointers to tell its cases apart, so a case has to use the constant itself
// and not a copy of its text.
const char* const JobsOfRab = "coalesce(ISADDENDUM, 0) <> 1";
const char* const JobsOfAddendum = "coalesce(ISADDENDUM, 0) = 1";

} // namespace

// The three RAB printouts of the Preview menu: the project on screen only, its jobs of the
// printout's kind with their prices, a header's subtotal where all its jobs are printed, the
// job total and the project's amounts under it, in Indonesian; the PDF and the export carry the
// number and the totals.
TEST_F(ProjectPrintoutsTest, TheRabPrintoutsOfThePreviewMenuTotalTheirJobs)
{
    // Without the program the checks on the PDF text are skipped, while the rest of the test still
    // runs.
    const bool pdf = !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
    const int k1 = BuildProject(QStringLiteral("K-1"), QStringLiteral("Gedung Kantor"));
    // The neighbour has the same jobs and prices and differs in number and name. Its amounts prove
    // nothing, which is why the checks below look for "K-2" and "Gudang" in the printout.
    BuildProject(QStringLiteral("K-2"), QStringLiteral("Gudang Logistik"));
    Show(k1);
    const QString project = QStringLiteral("PROJECTID = %1").arg(k1);
    // Takes an SQL expression over PROJECT, not just a column, so a sum such as RABAMOUNT +
    // SERVICEAMOUNT is worked out by the database.
    const auto amount = [&](const char* column) { return Sum(QStringLiteral("select %1 from PROJECT where %2").arg(QLatin1String(column), project)); };
    // One row per printout: the expected title, which jobs belong in it, whether it carries the
    // internal columns and whether the service, rounding and other amounts are printed below the
    // total. The addendum printout has neither of the last two.
    const struct {
        const char* Class;
        const char* Title;
        const char* Jobs;
        bool Intern;
        bool AmountLines;
    } cases[] = {{"TNvxReportRAB", "RAB", JobsOfRab, false, true},
                 {"TNvxReportRABIntern", "RAB (Internal)", JobsOfRab, true, true},
                 {"TNvxReportAddendum", "RAB (Adendum)", JobsOfAddendum, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Class);
        TfrmReportPriview* p = PreviewEntry(c.Class);
        // The messages told so far are put into the failure text: when a preview is refused, the
        // reason usually stands there.
        ASSERT_TRUE(p) << Dialogs.Messages().join(u'|').toStdString();
        const QStringList rows = PreviewRows(*p);
        const QString all = rows.join(u'\n');
        EXPECT_EQ(ReportRowCells(rows.value(0)), QStringList{QLatin1String(c.Title)});
        EXPECT_TRUE(RowWith(rows, QStringLiteral("K-1")).contains(QStringLiteral("No Proyek"))) << all.toStdString();
        EXPECT_FALSE(all.contains(QLatin1String("K-2")) || all.contains(QLatin1String("Gudang"))) << all.toStdString();
        // LINETYPE = 1 restricts the rows to jobs. Headers carry prices as well and would
        // otherwise be added to those of their own jobs.
        const QString jobs = QStringLiteral("from PROJECTJOB where %1 and LINETYPE = 1 and %2").arg(project, QLatin1String(c.Jobs));
        // every job of the kind with its price, no other
        for (const QString& line : RowsAfterCommit(*Db, *Tr, QStringLiteral("select DESCRIPTION, UNITPRICE ") + jobs))
            ExpectRow(rows, line.section(u':', 0, 0), Currency::FromString(line.section(u':', 1)));
        // The counterpart: a job of the other kind may not appear. For the RAB printouts that is
        // "Pagar tambahan", for the addendum printout the three jobs of the original RAB.
        for (const QString& other : RowsAfterCommit(*Db, *Tr, QStringLiteral("select DESCRIPTION from PROJECTJOB where %1 and LINETYPE = 1 and not (%2)")
                                                                  .arg(project, QLatin1String(c.Jobs))))
            EXPECT_TRUE(RowWith(rows, other).isEmpty()) << other.toStdString();
        // The coalesce is applied after adding, so a printout of no jobs would expect a total of 0
        // and not a null.
        const Currency total = Sum(QStringLiteral("select coalesce(sum(UNITPRICE), 0) ") + jobs);
        const QString totalLabel = QStringLiteral("Total dari K-1");
        ExpectRow(rows, totalLabel, total);
        if (c.Intern)
            for (const char* column : {"ITEMPRICE", "COSTPRICE", "REALPRICE"})
                ExpectRow(rows, totalLabel, Sum(QStringLiteral("select coalesce(sum(%1), 0) ").arg(QLatin1String(column)) + jobs));
        // the first header's jobs are all of the RAB: its subtotal under them
        if (c.Jobs == JobsOfRab) {
            // A job's TOTALID holds the ID of its header. The project condition is reused with an
            // alias in front, so "h.%1" becomes "h.PROJECTID = " and the key, which keeps the
            // header of the same name in K-2 out of the sum.
            const Currency first = Sum(QStringLiteral("select coalesce(sum(j.UNITPRICE), 0) from PROJECTJOB j join PROJECTJOB h on h.ID = "
                                                      "j.TOTALID where h.%1 and h.DESCRIPTION = 'Pekerjaan Persiapan'")
                                           .arg(project));
            // The subtotal row has no caption to look it up by. It is recognised by its first
            // cell: alone in the plain RAB, or followed by further amounts in the internal one.
            // startsWith is that of the list here and compares the entire first cell.
            bool found = false;
            for (const QString& r : rows)
                found = found || ReportRowCells(r) == QStringList{ReportMoney(first)} || ReportRowCells(r).startsWith(ReportMoney(first));
            EXPECT_TRUE(found) << ReportMoney(first).toStdString() << "\n" << all.toStdString();
            // Ties the printout to the stored project: the total just found in print, a plain sum
            // over the jobs, must also be what the module saved as the project's RAB amount.
            EXPECT_EQ(total, amount("RABAMOUNT")) << "the RAB's jobs make its amount";
        } else {
            EXPECT_EQ(total, amount("ADDENDUMAMOUNT")) << "the addenda make the addendum amount";
        }
        // The same figure under each of the three printouts, whichever jobs they list: the amount
        // of the project as a whole.
        ExpectRow(rows, QStringLiteral("Nilai Proyek"), amount("PROJECTAMOUNT"));
        if (c.AmountLines) {
            ExpectRow(rows, QStringLiteral("Jasa 10%"), amount("SERVICEAMOUNT"));
            ExpectRow(rows, QStringLiteral("Total"), amount("RABAMOUNT + SERVICEAMOUNT"));
            // The row named "Pembulatan" shows the total after rounding, not the difference made
            // by it, so all three parts are added.
            ExpectRow(rows, QStringLiteral("Pembulatan"), amount("RABAMOUNT + SERVICEAMOUNT + ROUNDEDAMOUNT"));
            ExpectRow(rows, QStringLiteral("Lain-lain"), amount("OTHERAMOUNT"));
        } else {
            EXPECT_TRUE(RowWith(rows, QStringLiteral("Jasa 10%")).isEmpty()) << all.toStdString();
        }
        // The addendum line among the amounts belongs to the internal printout alone. This
        // compares in both directions: it must be there when Intern is set and must be missing
        // when it is not.
        EXPECT_EQ(c.Intern, !RowWith(rows, QStringLiteral("Adendum")).isEmpty()) << all.toStdString();
        const auto [text, csv] = SavedAndExported(*p, c.Class);
        if (pdf) {
            EXPECT_TRUE(text.contains(QLatin1String("K-1"))) << text.toStdString();
            // The total has to survive in the PDF as plain text in the same format as in the
            // preview.
            EXPECT_TRUE(text.contains(ReportMoney(total))) << text.toStdString();
            EXPECT_TRUE(text.contains(ReportMoney(amount("PROJECTAMOUNT")))) << text.toStdString();
        }
        EXPECT_TRUE(csv.contains(QLatin1String("K-1")));
        EXPECT_TRUE(csv.contains(ReportMoney(total))) << csv.toStdString();
        ShotOfWindow(p, (std::string("project-") + c.Class).c_str());
    }
}

// A quantity of 0 typed into a job of the RAB, its cell still open, and an entry of the Preview
// menu: the refusal is told, nothing is saved and nothing is printed; the value typed again
// correctly prints.
TEST_F(ProjectPrintoutsTest, APreviewAfterARefusedCellPrintsNothing)
{
    const int k1 = BuildProject(QStringLiteral("K-1"), QStringLiteral("Gedung Kantor"));
    // BuildProject leaves the RAB fixed. That is undone in the table before the window opens, so
    // that the window loads a project whose RAB is not fixed when the quantity is typed.
    ExecCommit(QStringLiteral("update PROJECT set FIXEDRAB = 0 where PROJECTID = %1").arg(k1));
    Show(k1);
    const QString jobs = QStringLiteral("select DESCRIPTION, QUANTITY, UNITPRICE from PROJECTJOB where PROJECTID = %1 order by ID").arg(k1);
    // Quantity and price of each job as stored before anything is typed; compared again after the
    // refusal to show that not even part of the change was saved.
    const QStringList before = RowsAfterCommit(*Db, *Tr, jobs);
    QTableWidget* grid = Form->dbgJob;
    // The row is found by its text and not by a fixed number, since headers stand between the
    // jobs. The text is trimmed because the grid may indent a nested job.
    int row = -1;
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->item(r, TfrmContractorProject::JcDescription) &&
            grid->item(r, TfrmContractorProject::JcDescription)->text().trimmed() == QLatin1String("Galian tanah"))
            row = r;
    // The lambda listing the grid's texts runs only when the assertion fails, as the message of a
    // passing assertion is not evaluated.
    ASSERT_GE(row, 0) << [grid] {
        QStringList texts;
        for (int r = 0; r < grid->rowCount(); ++r)
            for (int c = 0; c < grid->columnCount(); ++c)
                texts << (grid->item(r, c) ? grid->item(r, c)->text() : QString());
        return texts.join(u'|').toStdString();
    }();
    for (TfrmReportPriview* w : Previews())
        delete w;
    Dialogs.Restart();
    // The button for the refusal that is to come; without it the message would find no scripted
    // answer.
    Dialogs.Answer(mrOk);
    // the quantity cell opened and typed into, its editor left open
    const auto typeQuantity = [&](const char* text) {
        // Opens the cell's editor as a clerk would and types over its content, but presses neither
        // Enter nor Tab. The value therefore sits in the editor alone, and it is up to the Preview
        // entry to bring it into the project.
        grid->setFocus();
        grid->setCurrentCell(row, TfrmContractorProject::JcQuantity);
        grid->editItem(grid->item(row, TfrmContractorProject::JcQuantity));
        QApplication::processEvents();
        // Once events are processed the editor should have the focus. If the focus is elsewhere,
        // the cell did not open, and false is returned before any keys are sent to a wrong widget.
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (!editor || !grid->isAncestorOf(editor))
            return false;
        editor->selectAll();
        QTest::keyClicks(editor, QLatin1String(text));
        return true;
    };
    ASSERT_TRUE(typeQuantity("0"));
    TfrmReportPriview* p = PreviewEntry("TNvxReportRAB");
    // Comparing the whole list makes sure that the refusal is told once and nothing else is told
    // with it.
    EXPECT_EQ(Dialogs.Messages(), QStringList{QStringLiteral("Kuantitas nol tidak diperbolehkan")});
    EXPECT_FALSE(p) << "a refused value prints nothing";
    EXPECT_EQ(RowsAfterCommit(*Db, *Tr, jobs), before);

    for (TfrmReportPriview* w : Previews())
        delete w;
    Dialogs.Restart();
    // No answer is queued this time. A message would show up in the failure text of the next
    // assertion.
    ASSERT_TRUE(typeQuantity("5"));
    p = PreviewEntry("TNvxReportRAB");
    ASSERT_TRUE(p) << Dialogs.Messages().join(u'|').toStdString();
    // The preview saves the project before it prints, so the 5 that was only in the editor is now
    // in the table.
    EXPECT_EQ(Sum(QStringLiteral("select QUANTITY from PROJECTJOB where PROJECTID = %1 and DESCRIPTION = 'Galian tanah'").arg(k1)), Currency(5));
}

// A project number typed that another project holds: the Preview menu tells the refused save
// and prints nothing; the number typed anew saves and prints under it, and Esc closes the
// preview, the project window staying open.
TEST_F(ProjectPrintoutsTest, APreviewWhoseSaveIsRefusedPrintsNothing)
{
    BuildProject(QStringLiteral("K-1"), QStringLiteral("Gedung Kantor"));
    const int k2 = BuildProject(QStringLiteral("K-2"), QStringLiteral("Gudang Logistik"));
    // The window is opened on the second project, so that typing K-1 collides with a number
    // already stored.
    Show(k2);
    for (TfrmReportPriview* w : Previews())
        delete w;
    Dialogs.Restart();
    Dialogs.Answer(mrOk);
    // The number is typed with the focus left in the box. As with the quantity cell, it is the
    // Preview entry that has to take the text over and try to save it.
    Form->edtProjectNo->setFocus();
    Form->edtProjectNo->selectAll();
    QTest::keyClicks(Form->edtProjectNo, QStringLiteral("K-1"));
    TfrmReportPriview* p = PreviewEntry("TNvxReportRABSummary");
    EXPECT_FALSE(p) << "a refused save prints nothing";
    // One message, whatever its wording; a second one would mean that the entry carried on after
    // the refusal.
    EXPECT_EQ(Dialogs.Messages().size(), 1) << Dialogs.Messages().join(u'|').toStdString();
    // The number in the box is wrong at this point, but the stored one must still be that of the
    // project.
    EXPECT_EQ(Scalar(QStringLiteral("select PROJECTNO from PROJECT where PROJECTID = %1").arg(k2)), QStringLiteral("K-2"));

    Dialogs.Restart();
    Form->edtProjectNo->setFocus();
    Form->edtProjectNo->selectAll();
    QTest::keyClicks(Form->edtProjectNo, QStringLiteral("K-3"));
    p = PreviewEntry("TNvxReportRABSummary");
    ASSERT_TRUE(p) << Dialogs.Messages().join(u'|').toStdString();
    // Read from the table before looking at the printout: the preview works from stored data, so
    // the number has to be saved for it to print under K-3.
    EXPECT_EQ(Scalar(QStringLiteral("select PROJECTNO from PROJECT where PROJECTID = %1").arg(k2)), QStringLiteral("K-3"));
    const QString all = PreviewRows(*p).join(u'\n');
    // K-1 is the number tried in vain just before; it must not linger in the printout of this
    // project.
    EXPECT_TRUE(all.contains(QLatin1String("K-3")) && !all.contains(QLatin1String("K-1"))) << all.toStdString();
    p->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(p));
    // Sent to the widget that has the focus, as the keyboard would, or to the preview itself when
    // none has it.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : static_cast<QWidget*>(p), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(Previews().isEmpty()) << "Esc closes the preview";
    EXPECT_TRUE(Form->isVisible());
}

// The RAB summary lists the top-level lines with their prices and totals them; the billing
// terms list each term with the invoices that bill it; the budget lists the materials, then the
// costs, each kind and the project totalled.
TEST_F(ProjectPrintoutsTest, TheSummaryTermsAndBudgetPrintoutsTotalTheProjectsTables)
{
    const bool pdf = !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
    const int k1 = BuildProject(QStringLiteral("K-1"), QStringLiteral("Gedung Kantor"));
    const int k2 = BuildProject(QStringLiteral("K-2"), QStringLiteral("Gudang Logistik"));
    // Term 1 is billed with 100,000 and 50,000, term 2 with 75,000, so 225,000 in all for K-1. The
    // invoice of K-2 has its own number and an amount of 1, so it would show up both as text and
    // in the sum if the project were not respected.
    Invoice(k1, 1, "SI-1", 1, "100000");
    Invoice(k1, 2, "SI-2", 1, "50000");
    Invoice(k1, 3, "SI-3", 2, "75000");
    Invoice(k2, 4, "SI-9", 1, "1");
    Show(k1);
    const QString project = QStringLiteral("PROJECTID = %1").arg(k1);

    TfrmReportPriview* p = PreviewEntry("TNvxReportRABSummary");
    ASSERT_TRUE(p) << Dialogs.Messages().join(u'|').toStdString();
    QStringList rows = PreviewRows(*p);
    EXPECT_EQ(ReportRowCells(rows.value(0)), QStringList{QStringLiteral("Ringkasan RAB")});
    for (const QString& line : RowsAfterCommit(*Db, *Tr, QStringLiteral("select DESCRIPTION, UNITPRICE from PROJECTJOB where %1 and TOTALID "
                                                                         "is null").arg(project)))
        ExpectRow(rows, line.section(u':', 0, 0), Currency::FromString(line.section(u':', 1)));
    // Lines without a parent only. A header's price already stands for its jobs, so adding the
    // nested ones as well would count them twice.
    const Currency top = Sum(QStringLiteral("select sum(UNITPRICE) from PROJECTJOB where %1 and TOTALID is null").arg(project));
    bool totalled = false;
    // The total prints as a row holding nothing but the amount, hence the comparison with a list
    // of one cell.
    for (const QString& r : rows)
        totalled = totalled || ReportRowCells(r) == QStringList{ReportMoney(top)};
    EXPECT_TRUE(totalled) << rows.join(u'\n').toStdString();
    ExpectRow(rows, QStringLiteral("Nilai Proyek"), Sum(QStringLiteral("select PROJECTAMOUNT from PROJECT where %1").arg(project)));
    ExpectRow(rows, QStringLiteral("Jasa 10%"), Sum(QStringLiteral("select SERVICEAMOUNT from PROJECT where %1").arg(project)));
    // Not const, unlike in the other tests: the two names are assigned again through std::tie for
    // the printouts that follow.
    auto [text, csv] = SavedAndExported(*p, "summary");
    if (pdf)
        EXPECT_TRUE(text.contains(QLatin1String("K-1")) && text.contains(ReportMoney(top))) << text.toStdString();
    EXPECT_TRUE(csv.contains(ReportMoney(top)));

    p = PreviewEntry("TNvxReportProjectPayment");
    ASSERT_TRUE(p) << Dialogs.Messages().join(u'|').toStdString();
    rows = PreviewRows(*p);
    EXPECT_EQ(ReportRowCells(rows.value(0)), QStringList{QStringLiteral("Termin Pembayaran Proyek")});
    // one row per invoice of a term, one for a term without any, in the order of the terms
    QStringList printed;
    // The rows of the terms are told from headings and project lines by a first cell made up of
    // digits and by having at least three cells: the line number and the two percentages.
    for (const QString& r : rows) {
        const QStringList cells = ReportRowCells(r);
        if (cells.size() >= 3 && QRegularExpression(QStringLiteral("^\\d+$")).match(cells[0]).hasMatch())
            printed << cells.join(u'|');
    }
    QStringList expected;
    for (const QString& line : RowsAfterCommit(
             *Db, *Tr,
             QStringLiteral("select t.LINENO, t.JOBPERCENTAGE, t.BILLPERCENTAGE, i.INVOICENO, i.INVOICEAMOUNT from PROJECTPAYMENT t left join "
                            "ARINV i on i.PROJECTID = t.ID and i.PROJECTPMTSEQ = t.SEQ where t.ID = %1 order by t.SEQ, i.INVOICENO")
                 .arg(k1))) {
        // The columns are the line number, the job percentage, the bill percentage, the invoice's
        // number and its amount. The left join keeps a term that has no invoice; its number then
        // reads "null" and the expected row ends after three cells.
        const QStringList c = line.split(u':');
        QStringList cells{c[0], ReportMoney(Currency::FromString(c[1])), ReportMoney(Currency::FromString(c[2]))};
        if (c[3] != QLatin1String("null"))
            cells << c[3];
        expected << cells.join(u'|');
    }
    QStringList printedHeads;
    for (const QString& r : printed) {
        // A term with an invoice prints more than four cells, of which the first four are kept, up
        // to the invoice number. A term without one is cut to three. That brings both kinds to the
        // shape of the expected rows.
        QStringList c = r.split(u'|');
        // the invoice's date between its number and amount is not compared
        printedHeads << (c.size() > 4 ? QStringList{c[0], c[1], c[2], c[3]} : c.mid(0, 3)).join(u'|');
    }
    // Both lists are sorted as text before they are compared, so the comparison is about which
    // rows print and how many times, a duplicate included, and does not depend on how two invoices
    // of one term are arranged.
    printedHeads.sort();
    expected.sort();
    EXPECT_EQ(printedHeads, expected) << rows.join(u'\n').toStdString();
    const Currency billed = Sum(QStringLiteral("select sum(INVOICEAMOUNT) from ARINV where PROJECTID = %1").arg(k1));
    // Starts at zero and adds up the last cell of each row with an invoice. The thousands commas
    // are taken out first, so "100,000.00" is read as 100000.00. The sum must come to the 225,000
    // inserted above.
    Currency printedBilled;
    for (const QString& r : printed) {
        const QStringList c = r.split(u'|');
        if (c.size() > 4)
            printedBilled += Currency::FromString(QString(c.last()).remove(u','));
    }
    EXPECT_EQ(printedBilled, billed);
    EXPECT_FALSE(rows.join(u'\n').contains(QLatin1String("SI-9")));
    std::tie(text, csv) = SavedAndExported(*p, "terms");
    if (pdf)
        EXPECT_TRUE(text.contains(QLatin1String("SI-3")) && text.contains(QLatin1String("K-1"))) << text.toStdString();
    EXPECT_TRUE(csv.contains(QLatin1String("SI-1")));

    p = PreviewEntry("TNvxReportBudgetQuantity");
    ASSERT_TRUE(p) << Dialogs.Messages().join(u'|').toStdString();
    rows = PreviewRows(*p);
    EXPECT_EQ(ReportRowCells(rows.value(0)), QStringList{QStringLiteral("Anggaran dan Kuantitas")});
    // Each line's product is brought to four decimals before it is added. Rounding just the
    // finished sum could give a last digit that differs from a report that totals rounded lines.
    const Currency materials =
        Sum(QStringLiteral("select cast(sum(cast(QUANTITY * UNITCOST as numeric(18,4))) as numeric(18,4)) from PROJECTBUDGETITEM where ID = %1").arg(k1));
    const Currency costs =
        Sum(QStringLiteral("select cast(sum(cast(QUANTITY * STANDARDCOST as numeric(18,4))) as numeric(18,4)) from PROJECTBUDGETCOST where ID = %1").arg(k1));
    QStringList lone; // rows of one amount alone: the totals
    // An optional minus, digits with commas, a point and two decimals: the form ReportMoney
    // writes. Anchored at both ends, so a caption that contains an amount does not count.
    const QRegularExpression money(QStringLiteral("^-?[0-9,]+\\.[0-9]{2}$"));
    for (const QString& r : rows)
        if (const QStringList c = ReportRowCells(r); c.size() == 1 && money.match(c[0]).hasMatch())
            lone << c[0];
    // Exactly three such rows, in this order: the materials, the costs, then both together. A
    // further total, a missing one or two exchanged kinds make it fail.
    EXPECT_EQ(lone, (QStringList{ReportMoney(materials), ReportMoney(costs), ReportMoney(materials + costs)})) << rows.join(u'\n').toStdString();
    // The same sum is what the project holds as its budget, so print, budget lines and project
    // agree with each other.
    EXPECT_EQ(materials + costs, Sum(QStringLiteral("select BUDGETAMOUNT from PROJECT where %1").arg(project))) << "the budget's amount";
    for (const QString& line : RowsAfterCommit(*Db, *Tr, QStringLiteral("select ITEMNO, cast(QUANTITY * UNITCOST as numeric(18,4)) from "
                                                                         "PROJECTBUDGETITEM where ID = %1").arg(k1)))
        ExpectRow(rows, line.section(u':', 0, 0), Currency::FromString(line.section(u':', 1)));
    EXPECT_FALSE(RowWith(rows, QStringLiteral("Material")).isEmpty());
    EXPECT_FALSE(RowWith(rows, QStringLiteral("Biaya")).isEmpty());
    std::tie(text, csv) = SavedAndExported(*p, "budget");
    if (pdf)
        EXPECT_TRUE(text.contains(ReportMoney(materials + costs))) << text.toStdString();
    EXPECT_TRUE(csv.contains(ReportMoney(materials + costs)));
    ShotOfWindow(p, "project-budget-quantity");
}

namespace {

// Shows the window, clicks its Preview button; the preview shown, null with none.
template <class TForm>
TfrmReportPriview* PreviewOfWindow(std::unique_ptr<TForm>& form)
{
    // Serves several document windows; the type has to offer a PriviewButton. The form stays with
    // the caller, who keeps it alive while reading the preview. Null is returned both when the
    // window does not become active and when the click opened nothing, so callers print the
    // messages told.
    for (TfrmReportPriview* w : Previews())
        delete w;
    form->show();
    form->activateWindow();
    if (!QTest::qWaitForWindowActive(form.get()))
        return nullptr;
    QTest::mouseClick(form->PriviewButton, Qt::LeftButton);
    QApplication::processEvents();
    const QList<TfrmReportPriview*> shown = Previews();
    return shown.isEmpty() ? nullptr : shown.last();
}

} // namespace

// Two surveys of the project: the second's printout lists the project's jobs in the job view
// with their quantities, what the first recorded and what the second records, under its header;
// the first survey is not printed with it.
TEST_F(ProjectPrintoutsTest, TheSurveyWindowPrintsItsSurveyWithTheEarlierProgress)
{
    const int k1 = BuildProject(QStringLiteral("K-1"), QStringLiteral("Gedung Kantor"));
    ExecCommit(QStringLiteral("update USERS set PROJSURVEYC = 1 where USERID = 41"));
    // The rights are kept in memory, so a change made directly in USERS is read again before a
    // window asks for them. The other tests that change rights do the same.
    GetUserPrivilage()->Reload();
    // Makes and saves a survey through its data module and returns its key and the number it was
    // given. Each job named in the progress list gets its quantity; the rest are left as they are.
    const auto survey = [&](int day, const char* surveyor, const std::vector<std::pair<const char*, const char*>>& progress) {
        TdmProjectSurvey dm(nullptr, Db.get(), nullptr, -1, 0, 41, false);
        dm.SetRegisterEvents(false);
        dm.ConnectDatabase();
        dm.SetSurveyDate(EncodeDate(2026, 7, day));
        dm.SetSurveyor(QLatin1String(surveyor));
        // Choosing the project comes before the loop, because it fills Lines with that project's
        // jobs. Before it there would be no line to match.
        dm.SetProjectNo(QStringLiteral("K-1"));
        for (const auto& [job, quantity] : progress)
            for (size_t i = 0; i < dm.Lines.size(); ++i)
                if (dm.Lines[i].Description == QLatin1String(job))
                    dm.SetLineProgress(int(i), C(quantity));
        // An EXPECT and not an ASSERT: the lambda returns a value, and ASSERT can only be used
        // where a function returns void.
        EXPECT_TRUE(dm.SaveData(true));
        return std::pair{dm.SurveyID(), dm.SurveyNo()};
    };
    // Gives two kinds of job. "Galian tanah" has 1.5 from the first survey and 3 from the second;
    // "Urugan pasir" has 0.5 from the first and nothing recorded in the second. The later date of
    // the second makes the first one its earlier progress.
    const auto first = survey(10, "Budi", {{"Galian tanah", "1.5"}, {"Urugan pasir", "0.5"}});
    const auto second = survey(20, "Sari", {{"Galian tanah", "3"}});
    auto form = std::make_unique<TfrmProjectSurvey>(nullptr, Db.get(), second.first, 0, 41);
    TfrmReportPriview* p = PreviewOfWindow(form);
    ASSERT_TRUE(p) << Dialogs.Messages().join(u'|').toStdString();
    const QStringList rows = PreviewRows(*p);
    const QString all = rows.join(u'\n');
    EXPECT_EQ(ReportRowCells(rows.value(0)), QStringList{QStringLiteral("Survei Proyek")});
    EXPECT_FALSE(RowWith(rows, second.second).isEmpty()) << all.toStdString();
    EXPECT_FALSE(RowWith(rows, QStringLiteral("Sari")).isEmpty()) << all.toStdString();
    // The first survey contributes its progress to the figures, but its number and its surveyor
    // must not be printed.
    EXPECT_TRUE(RowWith(rows, first.second).isEmpty() && RowWith(rows, QStringLiteral("Budi")).isEmpty()) << all.toStdString();
    // per job of the RAB: quantity, the progress of the other surveys up to the date, this one's
    for (const QString& line : RowsAfterCommit(
             *Db, *Tr,
             QStringLiteral("select j.DESCRIPTION, j.QUANTITY, coalesce((select first 1 d.PROGRESS from PROJECTSURVEYDET d join PROJECTSURVEY s on "
                            "s.ID = d.ID where d.JOBID = j.ID and s.ID <> %2 and s.SURVEYDATE <= '2026-07-20' order by s.SURVEYDATE desc), 0), "
                            "(select d.PROGRESS from PROJECTSURVEYDET d where d.ID = %2 and d.JOBID = j.ID) from PROJECTJOB j where "
                            "j.PROJECTID = %1 and j.LINETYPE = 1 and coalesce(j.ISADDENDUM, 0) = 0")
                 .arg(k1)
                 .arg(second.first))) {
        // The columns are the job, its quantity, the progress in the latest other survey dated no
        // later than 20 July, and this survey's own. The third is the newest single record and not
        // a sum: for "Galian tanah" that is 1.5. A job not recorded elsewhere gets 0.
        const QStringList c = line.split(u':');
        const QStringList printed = RowWith(rows, c[0]);
        // The quantity is read from the cell after the text, and the two progress figures from the
        // end of the row. A unit may stand between them: "Galian tanah" prints M3 there, "Urugan
        // pasir" has no unit and its row is shorter, so fixed positions would not fit both.
        const int at = int(printed.indexOf(c[0]));
        ASSERT_GE(at, 0) << line.toStdString() << "\n" << all.toStdString();
        EXPECT_EQ(printed.value(at + 1), ReportMoney(Currency::FromString(c[1]))) << line.toStdString();
        // A job without progress of its own comes back as "null" and is expected to print as zero.
        EXPECT_EQ(printed.mid(printed.size() - 2),
                  (QStringList{ReportMoney(Currency::FromString(c[2])), ReportMoney(c[3] == QLatin1String("null") ? Currency() : Currency::FromString(c[3]))}))
            << line.toStdString() << "\n" << all.toStdString();
    }
    // the headers of the view print bold with nothing but their number and text
    EXPECT_EQ(RowWith(rows, QStringLiteral("Pekerjaan Persiapan")), (QStringList{QStringLiteral("I"), QStringLiteral("Pekerjaan Persiapan")}));
    const auto [text, csv] = SavedAndExported(*p, "survey");
    if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        EXPECT_TRUE(text.contains(second.second) && text.contains(QLatin1String("Galian tanah"))) << text.toStdString();
    EXPECT_TRUE(csv.contains(QLatin1String("Sari")));
    ShotOfWindow(p, "project-survey-printout");
}

// Survey numbers holding a comma or a LIKE wildcard: each survey's window prints that survey
// alone, never one whose number the wildcard would match.
TEST_F(ProjectPrintoutsTest, ASurveyNumberWithACommaOrAWildcardPrintsThatSurveyAlone)
{
    BuildProject(QStringLiteral("K-1"), QStringLiteral("Gedung Kantor"));
    // Both the create and the edit right are given: the surveys are made first, then each is
    // opened again in its window.
    ExecCommit(QStringLiteral("update USERS set PROJSURVEYC = 1, PROJSURVEYE = 1 where USERID = 41"));
    GetUserPrivilage()->Reload();
    // Chosen in pairs that a loose comparison would mix up. As LIKE patterns, SV_3 also matches
    // SVX3 and SV%4 also matches SV-4; "SV,2" would fall apart if a comma separated several
    // numbers; and SV is the beginning of all the others.
    const char* const numbers[] = {"SV,2", "SV_3", "SVX3", "SV%4", "SV-4", "SV"};
    std::vector<int> ids;
    for (const char* number : numbers) {
        TdmProjectSurvey dm(nullptr, Db.get(), nullptr, -1, 0, 41, false);
        dm.SetRegisterEvents(false);
        dm.ConnectDatabase();
        // The size of ids grows by one with each survey, so the dates run from 10 to 15 July and
        // the progress from 1 to 6. The surveyor's name contains the number, which gives each
        // survey a text of its own to be recognised by.
        dm.SetSurveyDate(EncodeDate(2026, 7, 10 + int(ids.size())));
        dm.SetSurveyor(QStringLiteral("Surveyor ") + QLatin1String(number));
        dm.SetProjectNo(QStringLiteral("K-1"));
        for (size_t l = 0; l < dm.Lines.size(); ++l)
            if (dm.Lines[l].Description == QLatin1String("Galian tanah"))
                dm.SetLineProgress(int(l), Currency(int(ids.size()) + 1));
        ASSERT_TRUE(dm.SaveData(true));
        ids.push_back(dm.SurveyID());
        // The number is put in after the save, straight in the table. For "SV%4" the text then
        // holds %4 beside %2; the next arg fills the lowest marker, which is %2, and the number
        // stays whole. A number containing %1 or %2 would be altered here.
        ExecCommit(QStringLiteral("update PROJECTSURVEY set SURVEYNO = '%1' where ID = %2").arg(QLatin1String(number)).arg(dm.SurveyID()));
    }
    for (size_t i = 0; i < ids.size(); ++i) {
        SCOPED_TRACE(numbers[i]);
        auto form = std::make_unique<TfrmProjectSurvey>(nullptr, Db.get(), ids[i], 0, 41);
        TfrmReportPriview* p = PreviewOfWindow(form);
        ASSERT_TRUE(p) << Dialogs.Messages().join(u'|').toStdString();
        const QStringList rows = PreviewRows(*p);
        // Goes through all surveys for each window: the surveyor's row must be missing for each j
        // other than i and present for i itself. For SV_3 this means that "Surveyor SVX3" may not
        // be printed.
        for (size_t j = 0; j < ids.size(); ++j)
            EXPECT_EQ(RowWith(rows, QStringLiteral("Surveyor ") + QLatin1String(numbers[j])).isEmpty(), i != j)
                << numbers[j] << "\n" << rows.join(u'\n').toStdString();
        EXPECT_FALSE(RowWith(rows, QLatin1String(numbers[i])).isEmpty()) << rows.join(u'\n').toStdString();
    }
}

// A survey whose stored number holds a quote (carried over from older data) is not renamed by
// its print: the printout shows it under that number, and the stored number stays as it was.
TEST_F(ProjectPrintoutsTest, PrintingASurveyWhoseNumberHoldsAQuoteLeavesTheNumberAsItWas)
{
    BuildProject(QStringLiteral("K-1"), QStringLiteral("Gedung Kantor"));
    ExecCommit(QStringLiteral("update USERS set PROJSURVEYC = 1, PROJSURVEYE = 1 where USERID = 41"));
    GetUserPrivilage()->Reload();
    // The module stays alive to the end of the test and supplies the survey's key; what it saved
    // is already in the table when the window below opens the survey.
    TdmProjectSurvey dm(nullptr, Db.get(), nullptr, -1, 0, 41, false);
    dm.SetRegisterEvents(false);
    dm.ConnectDatabase();
    dm.SetSurveyDate(EncodeDate(2026, 7, 20));
    dm.SetSurveyor(QStringLiteral("Sari"));
    dm.SetProjectNo(QStringLiteral("K-1"));
    for (size_t l = 0; l < dm.Lines.size(); ++l)
        if (dm.Lines[l].Description == QLatin1String("Galian tanah"))
            dm.SetLineProgress(int(l), C("2"));
    ASSERT_TRUE(dm.SaveData(true));
    // In SQL two apostrophes stand for one, so the stored number is SV'1. It is written directly
    // because the test is about a number that is already in the data.
    ExecCommit(QStringLiteral("update PROJECTSURVEY set SURVEYNO = 'SV''1' where ID = %1").arg(dm.SurveyID()));
    auto form = std::make_unique<TfrmProjectSurvey>(nullptr, Db.get(), dm.SurveyID(), 0, 41);
    TfrmReportPriview* p = PreviewOfWindow(form);
    ASSERT_TRUE(p) << Dialogs.Messages().join(u'|').toStdString();
    const QStringList rows = PreviewRows(*p);
    EXPECT_FALSE(RowWith(rows, QStringLiteral("SV'1")).isEmpty()) << rows.join(u'\n').toStdString();
    EXPECT_FALSE(RowWith(rows, QStringLiteral("Sari")).isEmpty()) << rows.join(u'\n').toStdString();
    // The window may save before it prints; this shows that such a save did not replace the
    // number.
    EXPECT_EQ(Scalar(QStringLiteral("select SURVEYNO from PROJECTSURVEY where ID = %1").arg(dm.SurveyID())), QStringLiteral("SV'1"));
}

// A job the survey holds no line of (given to the project after the survey was saved) still
// prints, with its number, text, quantity and the other surveys' progress, and no progress of its
// own.
TEST_F(ProjectPrintoutsTest, ASurveysJobWithoutItsLinePrintsAnEmptyProgress)
{
    BuildProject(QStringLiteral("K-1"), QStringLiteral("Gedung Kantor"));
    ExecCommit(QStringLiteral("update USERS set PROJSURVEYC = 1 where USERID = 41"));
    GetUserPrivilage()->Reload();
    TdmProjectSurvey dm(nullptr, Db.get(), nullptr, -1, 0, 41, false);
    dm.SetRegisterEvents(false);
    dm.ConnectDatabase();
    dm.SetSurveyDate(EncodeDate(2026, 7, 20));
    dm.SetSurveyor(QStringLiteral("Sari"));
    dm.SetProjectNo(QStringLiteral("K-1"));
    for (size_t i = 0; i < dm.Lines.size(); ++i)
        if (dm.Lines[i].Description == QLatin1String("Galian tanah"))
            dm.SetLineProgress(int(i), C("3"));
    ASSERT_TRUE(dm.SaveData(true));
    // Kept in a local, as the key is needed for the deletion, the check and the window.
    const int surveyID = dm.SurveyID();
    // The survey was saved with a line for each job, so the situation is made by deleting one. The
    // inner select has to give a single ID, which holds because K-1 is the one project in this
    // test.
    ExecCommit(QStringLiteral("delete from PROJECTSURVEYDET where ID = %1 and JOBID = (select ID from PROJECTJOB where DESCRIPTION = "
                              "'Urugan pasir')").arg(surveyID));
    // Makes sure that the line is really gone; otherwise the checks below would pass on an
    // ordinary survey and show nothing.
    ASSERT_EQ(Scalar(QStringLiteral("select count(*) from PROJECTSURVEYDET d join PROJECTJOB j on j.ID = d.JOBID where d.ID = %1 and "
                                    "j.DESCRIPTION = 'Urugan pasir'").arg(surveyID)), QStringLiteral("0"));
    auto form = std::make_unique<TfrmProjectSurvey>(nullptr, Db.get(), surveyID, 0, 41);
    TfrmReportPriview* p = PreviewOfWindow(form);
    ASSERT_TRUE(p) << Dialogs.Messages().join(u'|').toStdString();
    const QStringList rows = PreviewRows(*p);
    // One row with a line and one without, from the same printout: "Galian tanah" must still end
    // with the 3 recorded here, so the missing line of the other job has not disturbed its
    // neighbour.
    const QStringList without = RowWith(rows, QStringLiteral("Urugan pasir"));
    ASSERT_FALSE(without.isEmpty()) << rows.join(u'\n').toStdString();
    const QStringList with = RowWith(rows, QStringLiteral("Galian tanah"));
    EXPECT_EQ(with.last(), ReportMoney(C("3"))) << with.join(u'|').toStdString();
    // number, text, quantity (no unit), the other surveys' progress and none of its own: the
    // generator prints a number the row lacks as nought
    EXPECT_EQ(without, (QStringList{QStringLiteral("2"), QStringLiteral("Urugan pasir"),
                                    ReportMoney(Sum(QStringLiteral("select QUANTITY from PROJECTJOB where DESCRIPTION = 'Urugan pasir'"))), ReportMoney(Currency()),
                                    ReportMoney(Currency())}));
}

// The labour cost adjustment's window prints that adjustment: header, its cost lines by number
// with the standard cost and the prices the table holds; the price analysis' window prints the
// analysis' lines by kind with each line's total and each kind's and the analysis' totals,
// equal to the quantities times the prices in force.
TEST_F(ProjectPrintoutsTest, TheAdjustmentAndAnalysisWindowsPrintTheirDocument)
{
    ExecCommit(QStringLiteral("update USERS set PROJSTDCOSTE = 1, PROJANALYSISE = 1 where USERID = 41"));
    // Adjustment 2 is later than adjustment 1 and changes TUKANG alone, to a cost and price of 1,
    // while MANDOR is still priced by adjustment 1. Analysis 21 has two materials, one of them in
    // ZAK of 40 KG, two kinds of labour, and analysis 20 taken twice as a line. The expected
    // totals further down depend on these rows.
    for (const char* sql : {
             "insert into PROJECTSTANDARDCOST (ID, STANDARDNO, STANDARDDATE, EFFECTIVEDATE, DESCRIPTION) values (2, 'S-2', '2026-02-01', "
             "'2026-02-01', 'Upah lain')",
             "insert into PROJECTSTANDARDCOSTDET (ID, COSTID, STANDARDCOST, PRICE1) values (2, 1, 1, 1)",
             "insert into PPACATEGORY (ID, NAME) values (1, 'Struktur')",
             "insert into PROJECTPRICEANALYSIS (ID, ANALYSISNO, DESCRIPTION, PPACATEGORYID, ESTIMATOR, SUSPENDED) values (20, 'AN-0', "
             "'Adukan', 1, 'Andi', 0)",
             "insert into PPAMATERIAL (ID, SEQ, ITEMNO, QUANTITY, UNIT, UNITRATIO) values (20, 1, 'SEMEN', 10, 'KG', 1)",
             "insert into PROJECTPRICEANALYSIS (ID, ANALYSISNO, DESCRIPTION, PPACATEGORYID, ESTIMATOR, SUSPENDED) values (21, 'AN-1', "
             "'Pasangan bata', 1, 'Andi', 0)",
             "insert into PPAMATERIAL (ID, SEQ, ITEMNO, QUANTITY, UNIT, UNITRATIO) values (21, 1, 'PASIR', 2, 'M3', 1)",
             "insert into PPAMATERIAL (ID, SEQ, ITEMNO, QUANTITY, UNIT, UNITRATIO) values (21, 2, 'SEMEN', 1, 'ZAK', 40)",
             "insert into PPACOST (ID, SEQ, COSTID, QUANTITY, UNIT) values (21, 1, 1, 3, 'OH')",
             "insert into PPACOST (ID, SEQ, COSTID, QUANTITY, UNIT) values (21, 2, 2, 0.5, 'OH')",
             "insert into PPAMULTI (ID, SEQ, PPAID, QUANTITY, UNIT) values (21, 1, 20, 2, 'LS')",
         })
        ExecCommit(QLatin1String(sql));
    GetUserPrivilage()->Reload();

    auto adjustment = std::make_unique<TfrmProjectStdCost>(nullptr, Db.get(), 1, 41);
    TfrmReportPriview* p = PreviewOfWindow(adjustment);
    ASSERT_TRUE(p) << Dialogs.Messages().join(u'|').toStdString();
    QStringList rows = PreviewRows(*p);
    EXPECT_EQ(ReportRowCells(rows.value(0)), QStringList{QStringLiteral("Anggaran Biaya Proyek & Penyesuaian Harga")});
    EXPECT_FALSE(RowWith(rows, QStringLiteral("Upah 2026")).isEmpty());
    // Adjustment 2 shares the cost TUKANG with the one printed, so its number and description are
    // what would give it away.
    EXPECT_TRUE(RowWith(rows, QStringLiteral("S-2")).isEmpty() && RowWith(rows, QStringLiteral("Upah lain")).isEmpty());
    QStringList printed, expected;
    // The cost lines are picked by their first cell, the cost number, and kept in the order they
    // are printed.
    for (const QString& r : rows)
        if (const QStringList c = ReportRowCells(r); !c.isEmpty() && (c[0] == QLatin1String("TUKANG") || c[0] == QLatin1String("MANDOR")))
            printed << c.join(u'|');
    // Sorted by number, which puts MANDOR before TUKANG, although TUKANG has the lower ID.
    for (const QString& line : RowsAfterCommit(*Db, *Tr, QStringLiteral("select c.PROJECTCOSTNO, c.DESCRIPTION, d.STANDARDCOST, d.PRICE1, d.PRICE3 "
                                                                         "from PROJECTSTANDARDCOSTDET d join PROJECTCOST c on c.ID = d.COSTID where "
                                                                         "d.ID = 1 order by c.PROJECTCOSTNO"))) {
        const QStringList c = line.split(u':');
        // Number, description, standard cost and five prices. PRICE1 and PRICE3 are the ones
        // filled, so zero is expected for the second, fourth and fifth. For MANDOR that is
        // 150,000.00, 160,000.00, 0.00, 175,000.50, 0.00 and 0.00.
        expected << QStringList{c[0], c[1], ReportMoney(Currency::FromString(c[2])), ReportMoney(Currency::FromString(c[3])), ReportMoney(Currency()),
                                ReportMoney(Currency::FromString(c[4])), ReportMoney(Currency()), ReportMoney(Currency())}
                        .join(u'|');
    }
    EXPECT_EQ(printed, expected) << rows.join(u'\n').toStdString();
    // The first window is closed before the second opens, so that the next one can become the
    // active window without it in the way.
    adjustment.reset();

    auto analysis = std::make_unique<TfrmPriceAnalysis>(nullptr, Db.get(), 21, 41);
    p = PreviewOfWindow(analysis);
    ASSERT_TRUE(p) << Dialogs.Messages().join(u'|').toStdString();
    rows = PreviewRows(*p);
    EXPECT_EQ(ReportRowCells(rows.value(0)), QStringList{QStringLiteral("Analisa Harga Pekerjaan")});
    EXPECT_FALSE(RowWith(rows, QStringLiteral("Pasangan bata")).isEmpty());
    // per line its quantity times the cost and the price in force, by plain SQL
    const QString lines = QStringLiteral(
        "select 1 k, m.ITEMNO n, cast(m.QUANTITY * m.UNITRATIO * s.STANDARDCOST as numeric(18,4)) c, cast(m.QUANTITY * m.UNITRATIO * s.PRICE1 as "
        "numeric(18,4)) p from PPAMATERIAL m join MATERIALSTDCOSTDET s on s.ITEMNO = m.ITEMNO and s.ID = 1 where m.ID = 21 "
        "union all select 2, c.PROJECTCOSTNO, cast(p.QUANTITY * d.STANDARDCOST as numeric(18,4)), cast(p.QUANTITY * d.PRICE1 as numeric(18,4)) "
        "from PPACOST p join PROJECTCOST c on c.ID = p.COSTID join PROJECTSTANDARDCOSTDET d on d.COSTID = p.COSTID and d.ID = 1 + "
        "(select count(*) from PROJECTSTANDARDCOSTDET x where x.ID = 2 and x.COSTID = p.COSTID) where p.ID = 21 "
        "union all select 0, a.ANALYSISNO, cast(u.QUANTITY * (select sum(cast(m.QUANTITY * m.UNITRATIO * s.STANDARDCOST as numeric(18,4))) from "
        "PPAMATERIAL m join MATERIALSTDCOSTDET s on s.ITEMNO = m.ITEMNO and s.ID = 1 where m.ID = u.PPAID) as numeric(18,4)), "
        "cast(u.QUANTITY * (select sum(cast(m.QUANTITY * m.UNITRATIO * s.PRICE1 as numeric(18,4))) from PPAMATERIAL m join MATERIALSTDCOSTDET s "
        "on s.ITEMNO = m.ITEMNO and s.ID = 1 where m.ID = u.PPAID) as numeric(18,4)) from PPAMULTI u join PROJECTPRICEANALYSIS a on a.ID = "
        "u.PPAID where u.ID = 21");
    // In the query above, k is 1 for materials, 2 for labour and 0 for sub-analyses. Labour takes
    // adjustment 2 where it has a row for the cost and adjustment 1 otherwise, through 1 plus a
    // count of 0 or 1. Traced at cost: materials 2 x 250,000 + 40 x 1,200 = 548,000; labour 3 x 1
    // + 0.5 x 150,000 = 75,003; the sub-analysis 2 x 12,000 = 24,000; together 647,003.
    Currency allCost, allPrice;
    for (int kind = 0; kind < 3; ++kind) {
        Currency cost, price;
        for (const QString& line : RowsAfterCommit(*Db, *Tr, QStringLiteral("select n, c, p from (%1) where k = %2").arg(lines).arg(kind))) {
            const QStringList c = line.split(u':');
            const QStringList r = RowWith(rows, c[0]);
            // The last two cells of a line are its total at cost and its total at price; the
            // number of cells before them is left open.
            EXPECT_TRUE(r.mid(r.size() - 2) == (QStringList{ReportMoney(Currency::FromString(c[1])), ReportMoney(Currency::FromString(c[2]))}))
                << line.toStdString() << "\n" << rows.join(u'\n').toStdString();
            cost += Currency::FromString(c[1]);
            price += Currency::FromString(c[2]);
        }
        // The closing row of a kind has no caption: it must consist of exactly the two sums, the
        // cost before the price.
        bool footer = false;
        for (const QString& r : rows)
            footer = footer || ReportRowCells(r) == QStringList{ReportMoney(cost), ReportMoney(price)};
        EXPECT_TRUE(footer) << kind << " " << ReportMoney(cost).toStdString() << "\n" << rows.join(u'\n').toStdString();
        allCost += cost;
        allPrice += price;
    }
    // The row of the whole analysis is found by its price total. At price the kinds come to
    // 616,000, 80,003 and 28,000, so 724,003. Only its last two cells are compared, as a caption
    // may come before them.
    const QStringList analysisFooter = ReportRowCells(rows.filter(ReportMoney(allPrice)).value(0));
    EXPECT_EQ(analysisFooter.mid(analysisFooter.size() - 2), (QStringList{ReportMoney(allCost), ReportMoney(allPrice)})) << rows.join(u'\n').toStdString();
    EXPECT_TRUE(RowWith(rows, QStringLiteral("AN-0")).size() > 0) << "the sub-analysis is a line";
    const auto [text, csv] = SavedAndExported(*p, "analysis");
    if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        EXPECT_TRUE(text.contains(QLatin1String("AN-1")) && text.contains(ReportMoney(allPrice))) << text.toStdString();
    EXPECT_TRUE(csv.contains(ReportMoney(allCost)));
    ShotOfWindow(p, "project-price-analysis-printout");

    // a quantity of 0 typed into the analysis, its cell still open, and Preview: the refusal,
    // nothing saved and nothing printed
    for (TfrmReportPriview* w : Previews())
        delete w;
    // The table's state before the refused input, in the order of the lines; compared again at the
    // end.
    const QStringList before = RowsAfterCommit(*Db, *Tr, QStringLiteral("select ITEMNO, QUANTITY from PPAMATERIAL where ID = 21 order by SEQ"));
    Dialogs.Restart();
    Dialogs.Answer(mrOk);
    analysis->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(analysis.get()));
    QTableWidget* grid = analysis->DBGrid1;
    ASSERT_GT(grid->rowCount(), 0);
    // Real key presses on the grid: F2 opens the editor of the first line's quantity, Ctrl+A
    // selects what is in it, and 0 replaces it. No Enter follows, so the value is still in the
    // open editor when Preview is clicked.
    ClerkKeyboard zero;
    zero.Then([grid] {
            grid->setFocus();
            grid->setCurrentCell(0, TfrmPriceAnalysis::ColQuantity);
        })
        .Key(Qt::Key_F2)
        .Key(Qt::Key_A, Qt::ControlModifier)
        .Text(QStringLiteral("0"));
    // Plays the prepared keys. If they could not all be delivered the test stops here, since a
    // missing refusal would then mean nothing.
    ASSERT_TRUE(zero.Type());
    QTest::mouseClick(analysis->PriviewButton, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(Dialogs.Messages(), QStringList{QStringLiteral("Kuantitas harus lebih besar dari nol")});
    // Asks for visible previews directly: the earlier ones were deleted above, so one found here
    // would come from the refused click.
    EXPECT_TRUE(Previews().isEmpty());
    EXPECT_EQ(RowsAfterCommit(*Db, *Tr, QStringLiteral("select ITEMNO, QUANTITY from PPAMATERIAL where ID = 21 order by SEQ")), before);
}

// A project number holding a quote, a percent sign or an underscore narrows the printout to
// exactly that project: "K_1" does not take "KX1" along, nor "K%" every number starting with K.
TEST_F(ProjectPrintoutsTest, AnOddProjectNumberNarrowsToExactlyThatProject)
{
    // K_1 read as a pattern would match all three numbers, and K%1 would as well. The names
    // differ, so the names printed show which projects came along.
    BuildProject(QStringLiteral("KX1"), QStringLiteral("Proyek Sebelah"));
    BuildProject(QStringLiteral("K%1"), QStringLiteral("Proyek Persen"));
    const int odd = BuildProject(QStringLiteral("K_1"), QStringLiteral("Proyek Garis"));
    for (const auto& [number, name] : {std::pair{QStringLiteral("K_1"), QStringLiteral("Proyek Garis")},
                                       std::pair{QStringLiteral("K%1"), QStringLiteral("Proyek Persen")}}) {
        SCOPED_TRACE(number.toStdString());
        // An apostrophe in the number is doubled before it enters the SQL text. The key is looked
        // up by plain equality, which knows no wildcards.
        const int id = Scalar(QStringLiteral("select PROJECTID from PROJECT where PROJECTNO = '%1'").arg(QString(number).replace(u'\'', QStringLiteral("''")))).toInt();
        Show(id);
        TfrmReportPriview* p = PreviewEntry("TNvxReportRABSummary");
        ASSERT_TRUE(p) << Dialogs.Messages().join(u'|').toStdString();
        const QStringList rows = PreviewRows(*p);
        // Collects the project name from each row labelled "Nama Proyek", where the name is the
        // third cell. Comparing with a list of one shows both that the right project is printed
        // and that it is printed once.
        QStringList projects;
        for (const QString& r : rows)
            if (const QStringList c = ReportRowCells(r); c.size() >= 3 && c[0] == QLatin1String("Nama Proyek"))
                projects << c[2];
        EXPECT_EQ(projects, QStringList{name}) << rows.join(u'\n').toStdString();
        // Closes this project's window before the next one is shown.
        Form.reset();
    }
    EXPECT_GT(odd, 0);
    // a quote cannot enter a project number; an analysis number holding one narrows as exactly,
    // handed over as the page's document number
    ExecCommit(QStringLiteral("update USERS set PROJANALYSISE = 1 where USERID = 41"));
    GetUserPrivilage()->Reload();
    // After SQL has undone the doubling, the stored numbers are A'1, A''1 and A_1. Asking for A'1
    // would bring up the second one if the apostrophe were doubled once too often on its way to
    // the query. Each analysis has one material, so each has something to print.
    for (const char* sql : {"insert into PROJECTPRICEANALYSIS (ID, ANALYSISNO, DESCRIPTION, SUSPENDED) values (31, 'A''1', 'Kutip satu', 0)",
                            "insert into PROJECTPRICEANALYSIS (ID, ANALYSISNO, DESCRIPTION, SUSPENDED) values (32, 'A''''1', 'Kutip dua', 0)",
                            "insert into PROJECTPRICEANALYSIS (ID, ANALYSISNO, DESCRIPTION, SUSPENDED) values (33, 'A_1', 'Garis', 0)",
                            "insert into PPAMATERIAL (ID, SEQ, ITEMNO, QUANTITY, UNIT, UNITRATIO) values (31, 1, 'PASIR', 1, 'M3', 1)",
                            "insert into PPAMATERIAL (ID, SEQ, ITEMNO, QUANTITY, UNIT, UNITRATIO) values (32, 1, 'PASIR', 1, 'M3', 1)",
                            "insert into PPAMATERIAL (ID, SEQ, ITEMNO, QUANTITY, UNIT, UNITRATIO) values (33, 1, 'PASIR', 1, 'M3', 1)"})
        ExecCommit(QLatin1String(sql));
    for (TfrmReportPriview* w : Previews())
        delete w;
    TRegisterShowPage* registry = GetRegisterShowPage();
    ASSERT_TRUE(registry);
    // The registry is shared and keeps what was handed to it, so it is emptied before the number
    // is set. The order matters: ShowPage reads what has been set up to then.
    registry->ClearParams();
    registry->SetIDText(QStringLiteral("A'1"));
    registry->ShowPage(QStringLiteral("TNvxReportWorkPriceAnalysis"));
    QApplication::processEvents();
    ASSERT_FALSE(Previews().isEmpty()) << Dialogs.Messages().join(u'|').toStdString();
    const QString all = PreviewRows(*Previews().last()).join(u'\n');
    EXPECT_TRUE(all.contains(QLatin1String("Kutip satu"))) << all.toStdString();
    EXPECT_FALSE(all.contains(QLatin1String("Kutip dua")) || all.contains(QLatin1String("Garis"))) << all.toStdString();
}

namespace {

// What a printout needs, as seen from a user who has one single right on projects. Both false
// means that neither right opens it, as with documents that have rights of their own.
struct RightCase {
    const char* Class;
    bool ByReport; // PROJR alone opens it
    bool ByEdit;   // PROJE alone opens it
};

} // namespace

// Who opens which printout: the Report right on projects alone opens none of the printouts
// the project windows open, the Edit right alone opens the project's own printouts but not those
// of documents with rights of their own; without rights only the category list opens; a refusal
// is the Indonesian message and builds nothing.
TEST_F(ProjectPrintoutsTest, TheRightsOpenExactlyTheirPrintouts)
{
    // The rows stand in the order of ProjectReportClassNames, as the lists are compared entry by
    // entry below. A newly registered report needs its row here in the same place.
    const RightCase cases[] = {
        {"TNvxReportRAB", false, true},           {"TNvxReportRABIntern", false, true},     {"TNvxReportAddendum", false, true},
        {"TNvxReportRABSummary", false, true},    {"TNvxReportProjectPayment", false, true}, {"TNvxReportBudgetQuantity", false, true},
        {"TNvxReportProjectStdCost", false, false}, {"TNvxReportProjectSurvey", false, false}, {"TNvxReportMatInUsed", false, false},
        {"TNvxReportWorkPriceAnalysis", false, false}, {"TNvxReportRABwithMaterial", false, true}, {"TNvxReportRAP", true, false},
        {"TNvxReportBudgetByJob", true, false},
        {"TNvxReportProjectControl", false, false}, {"TNvxReportProjectControl_Qty", false, false},
        {"TNvxReportProjectControl_Cost", false, false}, {"TNvxReportProjectControl_QtyCost", false, false},
        {"TNvxReportProjectOverview", false, true}, {"TNvxReportProjectProgress", true, false},
        {"TNvxReportProjectCostList", false, false},
        {"TNvxReportProjectStdCostList", false, false}, {"TNvxReportPPAList", false, false}, {"TNvxReportMatinUsedList", false, false},
        {"TNvxReportProjectSurveyList", false, false}, {"TNvxReportProjectEndingList", false, false}, {"TNvxReportWpaCategory", true, true},
    };
    QStringList covered;
    for (const RightCase& c : cases)
        covered << QLatin1String(c.Class);
    EXPECT_EQ(covered, ProjectReportClassNames()) << "every registered class has its row";
    const QString refusal = QStringLiteral("Anda tidak mempunyai hak untuk melihat laporan ini.");
    // The message is written out in Indonesian and compared with the program's text first, so that
    // the loop below can use either and a missing translation is noticed on its own.
    EXPECT_EQ(ReportFrameworkText::VIEW_RIGHT.Text(), refusal);
    // Each user is a set of rights together with the column of the table that tells what they
    // open, as a pointer to member. The last has no rights and no column; for it the category list
    // alone is expected to open.
    const struct {
        const char* Rights;
        bool RightCase::*Opens;
    } users[] = {{"PROJC = 0, PROJE = 0, PROJD = 0, PROJR = 1", &RightCase::ByReport},
                 {"PROJC = 0, PROJE = 1, PROJD = 0, PROJR = 0", &RightCase::ByEdit},
                 {"PROJC = 0, PROJE = 0, PROJD = 0, PROJR = 0", nullptr}};
    for (const auto& u : users) {
        SCOPED_TRACE(u.Rights);
        // All four rights on projects are written each time, so nothing of the previous user
        // remains.
        ExecCommit(QStringLiteral("update USERS set %1 where USERID = 41").arg(QLatin1String(u.Rights)));
        GetUserPrivilage()->Reload();
        for (const RightCase& c : cases) {
            SCOPED_TRACE(c.Class);
            // For example TNvxReportRAP: opened by PROJR = 1, refused to PROJE = 1 and refused
            // without rights. The null pointer has to be tested before it is used to read the
            // column.
            const bool opens = u.Opens ? c.*u.Opens : QLatin1String(c.Class) == QLatin1String("TNvxReportWpaCategory");
            QString message;
            std::unique_ptr<TNvxReport> r;
            try {
                // The right is checked while the report is created: a refusal arrives as an
                // exception and leaves r empty. The report is not shown, so the test needs no
                // window.
                r = ReportClassRegistry().FindReportClass(QLatin1String(c.Class))->Create(false);
            } catch (const Exception& e) {
                message = e.Message();
            }
            EXPECT_EQ(bool(r), opens);
            // For a report that opens the message must be empty, so both outcomes are compared in
            // full.
            EXPECT_EQ(message, opens ? QString() : refusal);
        }
    }
}

// The RAB detail of the Preview menu lists each job with its materials and costs, the job's
// factors applied, and closes each kind and each job with the sums of its lines; the budget
// implementation plan of the report index lists the chosen contractor project only, at its
// budget costs.
TEST_F(ProjectPrintoutsTest, TheRabDetailAndThePlanTotalEachJobsDetails)
{
    const int k1 = BuildProject(QStringLiteral("K-1"), QStringLiteral("Gedung Kantor"));
    BuildProject(QStringLiteral("K-2"), QStringLiteral("Gudang Logistik"));
    Show(k1);
    TfrmReportPriview* p = PreviewEntry("TNvxReportRABwithMaterial");
    ASSERT_TRUE(p) << Dialogs.Messages().join(u'|').toStdString();
    QStringList rows = PreviewRows(*p);
    EXPECT_EQ(ReportRowCells(rows.value(0)), QStringList{QStringLiteral("RAB - Rincian")});
    EXPECT_FALSE(rows.join(u'\n').contains(QLatin1String("Gudang")));
    // Follows the order of rounding: the quantity with the job's FACTORQTY to four decimals, the
    // price with FACTORITEM for materials or FACTORCOST for labour to four decimals, then the
    // product. With a FACTORQTY of 1.1, a quantity of 40 counts as 44. "union all" keeps two lines
    // that happen to be equal; a plain union would drop one.
    const QString lines = QStringLiteral(
        "select j.ID, j.DESCRIPTION, cast(cast(d.QUANTITY * j.FACTORQTY as numeric(18,4)) * cast(d.STANDARDPRICE * j.FACTORITEM as numeric(18,4)) "
        "as numeric(18,4)) t from PROJECTJOB j join PROJECTJOBITEM d on d.ID = j.ID where j.PROJECTID = %1 union all select j.ID, "
        "j.DESCRIPTION, cast(cast(d.QUANTITY * j.FACTORQTY as numeric(18,4)) * cast(d.STANDARDPRICE * j.FACTORCOST as numeric(18,4)) as "
        "numeric(18,4)) from PROJECTJOB j join PROJECTJOBCOST d on d.ID = j.ID where j.PROJECTID = %1").arg(k1);
    // Grouped by the job's ID as well as its text, so that jobs of the same name would not be
    // merged into one sum.
    for (const QString& line : RowsAfterCommit(*Db, *Tr, QStringLiteral("select DESCRIPTION, sum(t) from (%1) group by ID, DESCRIPTION").arg(lines))) {
        const QString job = line.section(u':', 0, 0);
        ExpectRow(rows, QStringLiteral("Total dari ") + job, Currency::FromString(line.section(u':', 1)));
    }
    // a job's number and text on the first row of its block only
    int galian = 0;
    // Whole cells are compared, so the closing row "Total dari Galian tanah" is not counted. The 1
    // expected is the first row of the block.
    for (const QString& r : rows)
        galian += ReportRowCells(r).contains(QStringLiteral("Galian tanah")) ? 1 : 0;
    EXPECT_EQ(galian, 1) << rows.join(u'\n').toStdString();
    auto [text, csv] = SavedAndExported(*p, "rab-detail");
    if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        EXPECT_TRUE(text.contains(QLatin1String("Galian tanah"))) << text.toStdString();
    EXPECT_TRUE(csv.contains(QLatin1String("Galian tanah")));
    ShotOfWindow(p, "project-rab-detail");

    // the plan: the report index's report with the contractor project chosen in its options
    ExecCommit(QStringLiteral("update USERS set PROJR = 1 where USERID = 41"));
    GetUserPrivilage()->Reload();
    for (TfrmReportPriview* w : Previews())
        delete w;
    // Created but not yet shown, so that the options can be filled in between, as the report index
    // would.
    std::unique_ptr<TNvxReport> plan = ReportClassRegistry().FindReportClass(QStringLiteral("TNvxReportRAP"))->Create(false);
    // The node is a handle to the plan's own definition: what is set through it changes the plan,
    // although the variable is const. Both the key and the number of the project are filled, and
    // this has to happen before Show builds the report.
    const TRptNode project = plan->Definition().Child("REPORTFILTERPROJECT");
    project.SetInteger("PROJECTID", k1);
    project.SetText("PROJECTNO", QStringLiteral("K-1"));
    plan->Show();
    QApplication::processEvents();
    ASSERT_FALSE(Previews().isEmpty()) << Dialogs.Messages().join(u'|').toStdString();
    rows = PreviewRows(*Previews().last());
    EXPECT_EQ(ReportRowCells(rows.value(0)), QStringList{QStringLiteral("Rencana Anggaran Pelaksanaan")});
    EXPECT_FALSE(rows.join(u'\n').contains(QLatin1String("Gudang"))) << rows.join(u'\n').toStdString();
    // Here the price comes from the project's budget and not from the job. Where an item or cost
    // has several budget lines, the one with the lowest SEQ counts, and for materials just those
    // without a job. The material's cost is multiplied by the unit ratio, with 0 or null taken as
    // 1; labour has no ratio.
    const QString budget = QStringLiteral(
        "select j.DESCRIPTION, cast(cast(d.QUANTITY * j.FACTORQTY as numeric(18,4)) * cast(b.STANDARDCOST * coalesce(nullif(d.UNITRATIO, 0), 1) "
        "as numeric(18,4)) as numeric(18,4)) t, j.ID from PROJECTJOB j join PROJECTJOBITEM d on d.ID = j.ID join PROJECTBUDGETITEM b on b.ID = "
        "j.PROJECTID and b.ITEMNO = d.ITEMNO and b.JOBID is null and b.SEQ = (select min(x.SEQ) from PROJECTBUDGETITEM x where x.ID = b.ID and "
        "x.ITEMNO = b.ITEMNO and x.JOBID is null) where j.PROJECTID = %1 and j.LINETYPE = 1 union all select j.DESCRIPTION, "
        "cast(cast(d.QUANTITY * j.FACTORQTY as numeric(18,4)) * b.STANDARDCOST as numeric(18,4)), j.ID from PROJECTJOB j join "
        "PROJECTJOBCOST d on d.ID = j.ID join PROJECTBUDGETCOST b on b.ID = j.PROJECTID and b.COSTID = d.COSTID and b.SEQ = (select min(x.SEQ) "
        "from PROJECTBUDGETCOST x where x.ID = b.ID and x.COSTID = b.COSTID) where j.PROJECTID = %1 and j.LINETYPE = 1").arg(k1);
    // The caption is put together from the job's text, so the sum is compared with the closing row
    // of just that job.
    for (const QString& line : RowsAfterCommit(*Db, *Tr, QStringLiteral("select DESCRIPTION, sum(t) from (%1) group by ID, DESCRIPTION").arg(budget)))
        ExpectRow(rows, QStringLiteral("Total dari ") + line.section(u':', 0, 0), Currency::FromString(line.section(u':', 1)));
    EXPECT_TRUE(RowWith(rows, QStringLiteral("Pekerjaan Persiapan")).isEmpty()) << "headers are no jobs";
}

// The project-control window prints the variant its "Show" choice names, in landscape, for the
// project in its box: the budget lines by kind with what was ordered and invoiced, and each kind
// and the project closed with totals equal to plain sums over the budget and purchase lines.
TEST_F(ProjectPrintoutsTest, TheControlWindowPrintsTheShownFiguresOfItsProject)
{
    const int k1 = BuildProject(QStringLiteral("K-1"), QStringLiteral("Gedung Kantor"));
    BuildProject(QStringLiteral("K-2"), QStringLiteral("Gudang Logistik"));
    ExecCommit(QStringLiteral("update USERS set PROJCONTROLR = 1 where USERID = 41"));
    for (const QString& sql : {
             // Two order lines and one purchase invoice, by amount: 2 x 240,000 + 1 x 46,000 =
             // 526,000 ordered and 1.5 x 245,000 = 367,500 invoiced. The cement is ordered in
             // units of 40, but its price is per ordered unit, so the ratio does not enter the
             // amount.
             QStringLiteral("insert into PO (POID, PONO, PODATE, RATE) values (1, 'PO-1', '2026-06-10', 1)"),
             QStringLiteral("insert into PODET (POID, SEQ, ITEMNO, QUANTITY, UNITRATIO, UNITPRICE, PROJECTID) values (1, 1, 'PASIR', 2, 1, "
                            "240000, %1)").arg(k1),
             QStringLiteral("insert into PODET (POID, SEQ, ITEMNO, QUANTITY, UNITRATIO, UNITPRICE, PROJECTID) values (1, 2, 'SEMEN', 1, 40, "
                            "46000, %1)").arg(k1),
             QStringLiteral("insert into APINV (APINVOICEID, SEQUENCENO, INVOICENO, INVOICEDATE, POSTED, RATE) values (1, 1, 'PI-1', "
                            "'2026-06-20', 1, 1)"),
             QStringLiteral("insert into APITMDET (APINVOICEID, SEQ, ITEMNO, QUANTITY, UNITRATIO, UNITPRICE, PROJECTID) values (1, 1, "
                            "'PASIR', 1.5, 1, 245000, %1)").arg(k1),
         })
        ExecCommit(sql);
    GetUserPrivilage()->Reload();
    const QString budget = QStringLiteral("(select cast(coalesce(sum(cast(QUANTITY * UNITCOST as numeric(18,4))), 0) as numeric(18,4)) from "
                                          "PROJECTBUDGETITEM where ID = %1)").arg(k1);
    const QString costs = QStringLiteral("(select cast(coalesce(sum(cast(QUANTITY * STANDARDCOST as numeric(18,4))), 0) as numeric(18,4)) from "
                                         "PROJECTBUDGETCOST where ID = %1)").arg(k1);
    // RDB$DATABASE is Firebird's table of exactly one row, used here to evaluate a bracketed
    // select by itself.
    const Currency materialBudget = Sum(QStringLiteral("select %1 from RDB$DATABASE").arg(budget));
    const Currency costBudget = Sum(QStringLiteral("select %1 from RDB$DATABASE").arg(costs));
    const Currency ordered = Sum(QStringLiteral("select sum(cast(d.UNITPRICE * d.QUANTITY as numeric(18,4)) * p.RATE) from PODET d join PO p on "
                                                "p.POID = d.POID where d.PROJECTID = %1").arg(k1));
    // Posted invoices only, each line at its invoice's rate.
    const Currency invoiced = Sum(QStringLiteral("select sum(cast(d.UNITPRICE * d.QUANTITY as numeric(18,4)) * a.RATE) from APITMDET d join APINV a "
                                                 "on a.APINVOICEID = d.APINVOICEID where a.POSTED = 1 and d.PROJECTID = %1").arg(k1));
    // Index 0 shows the quantities, 1 the costs, 2 both. The third has no column to be missing, so
    // its Hidden is null and the check is left out.
    const struct {
        int Show;
        const char* Title; // a column title the variant shows
        const char* Hidden; // one it hides
    } choices[] = {{0, "Kts. Dipesan", "Biaya Dipesan"}, {1, "Biaya Dipesan", "Kts. Dipesan"}, {2, "Biaya Dipesan", nullptr}};
    for (const auto& c : choices) {
        SCOPED_TRACE(c.Show);
        for (TfrmReportPriview* w : Previews())
            delete w;
        auto form = std::make_unique<TfrmProjectsControl>(nullptr, Db.get(), k1, 41);
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        form->edtMasterNo->setText(QStringLiteral("K-1"));
        form->cboShowFilter->setCurrentIndex(c.Show);
        // setCurrentIndex does not send activated in Qt, which is kept for a choice made by the
        // user. The signal is sent by hand so that the window reacts as it would to a clerk's
        // choice.
        Q_EMIT form->cboShowFilter->activated(c.Show);
        form->Print();
        QApplication::processEvents();
        ASSERT_FALSE(Previews().isEmpty()) << Dialogs.Messages().join(u'|').toStdString();
        TfrmReportPriview* p = Previews().last();
        const QStringList rows = PreviewRows(*p);
        const QString all = rows.join(u'\n');
        EXPECT_EQ(ReportRowCells(rows.value(0)), QStringList{QStringLiteral("Kontrol Kuantitas dan Biaya")});
        EXPECT_FALSE(all.contains(QLatin1String("Gudang"))) << all.toStdString();
        EXPECT_EQ(p->Report()->PreparedPages().Count() > 0, true);
        // The row of column titles is found by one title that each variant has.
        const QString header = rows.filter(QStringLiteral("No. Barang/Biaya")).value(0);
        EXPECT_TRUE(ReportRowCells(header).contains(QLatin1String(c.Title))) << header.toStdString();
        if (c.Hidden)
            EXPECT_FALSE(ReportRowCells(header).contains(QLatin1String(c.Hidden))) << header.toStdString();
        // The variant with quantities alone prints no amounts that could be compared.
        if (c.Show != 0) {
            // the budget of each kind and of the project, what was ordered and invoiced
            bool materials = false, labour = false, project = false;
            for (const QString& r : rows) {
                const QStringList cells = ReportRowCells(r);
                // Budget, ordered and invoiced amounts have to stand in the same row, namely the
                // closing row of the materials. Found in separate rows they would not show that
                // the totals belong together.
                materials = materials || (cells.contains(ReportMoney(materialBudget)) && cells.contains(ReportMoney(ordered)) &&
                                          cells.contains(ReportMoney(invoiced)));
                labour = labour || cells.contains(ReportMoney(costBudget));
                // The closing row of the project carries the budget of both kinds added up.
                project = project || cells.contains(ReportMoney(materialBudget + costBudget));
            }
            EXPECT_TRUE(materials && labour && project) << ReportMoney(materialBudget).toStdString() << " " << ReportMoney(ordered).toStdString()
                                                        << " " << ReportMoney(invoiced).toStdString() << "\n" << all.toStdString();
        }
        if (c.Show == 2) {
            const auto [text, csv] = SavedAndExported(*p, "control");
            if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
                EXPECT_TRUE(text.contains(QLatin1String("K-1")) && text.contains(ReportMoney(ordered))) << text.toStdString();
            EXPECT_TRUE(csv.contains(ReportMoney(invoiced)));
            ShotOfWindow(p, "project-control-printout");
        }
    }
}

// What the control counts as invoiced of a material as of a day: the posted invoices of the
// project up to that day less what was returned of them up to that day; a return made later
// is not yet taken off.
TEST_F(ProjectPrintoutsTest, TheControlTakesOffAReturnFromItsDayOn)
{
    const int k1 = BuildProject(QStringLiteral("K-1"), QStringLiteral("Gedung Kantor"));
    for (const QString& sql : {
             QStringLiteral("insert into APINV (APINVOICEID, SEQUENCENO, INVOICENO, INVOICEDATE, POSTED, RATE) values (1, 1, 'PI-1', "
                            "'2026-06-20', 1, 1)"),
             QStringLiteral("insert into APITMDET (APINVOICEID, SEQ, ITEMNO, QUANTITY, UNITRATIO, UNITPRICE, PROJECTID) values (1, 1, "
                            "'PASIR', 1.5, 1, 245000, %1)").arg(k1),
             QStringLiteral("insert into APRETURN (APRETURNID, INVOICENO, INVOICEDATE, APINVOICEID, RATE) values (1, 'PR-1', '2026-07-15', 1, 1)"),
             QStringLiteral("insert into APRETDET (APRETURNID, SEQ, ITEMNO, QUANTITY, UNITRATIO, UNITPRICE, PROJECTID, INVRI, INVOICESEQ) "
                            "values (1, 1, 'PASIR', 0.5, 1, 245000, %1, 1, 1)").arg(k1),
         })
        ExecCommit(sql);
    // Before, on and after the day of the return. On 30 June 1.5 are expected, at a cost of
    // 367,500; on 15 July and on 31 July 1.0, at 245,000. The middle day shows that the return
    // counts from its own date on.
    for (const char* day : {"2026-06-30", "2026-07-15", "2026-07-31"}) {
        SCOPED_TRACE(day);
        const QString invoiced = QStringLiteral("from APITMDET d join APINV a on a.APINVOICEID = d.APINVOICEID where a.POSTED = 1 and "
                                                "d.PROJECTID = %1 and d.ITEMNO = 'PASIR' and a.INVOICEDATE <= '%2'").arg(k1).arg(QLatin1String(day));
        const QString returned = QStringLiteral("from APRETDET d join APRETURN r on r.APRETURNID = d.APRETURNID where d.PROJECTID = %1 and "
                                                "d.ITEMNO = 'PASIR' and r.INVOICEDATE <= '%2'").arg(k1).arg(QLatin1String(day));
        // Both sums are wrapped in coalesce, as on the first day no return is in range yet and the
        // subtraction still has to give a number.
        const Currency qty = Sum(QStringLiteral("select coalesce(sum(d.QUANTITY), 0) ") + invoiced) -
                             Sum(QStringLiteral("select coalesce(sum(d.QUANTITY), 0) ") + returned);
        const Currency cost = Sum(QStringLiteral("select coalesce(sum(cast(d.QUANTITY * d.UNITPRICE as numeric(18,4))), 0) ") + invoiced) -
                              Sum(QStringLiteral("select coalesce(sum(cast(d.QUANTITY * d.UNITPRICE as numeric(18,4))), 0) ") + returned);
        // The arguments are the project, the cost, the item, the job, the day and the unit ratio.
        // Cost and job are null because the material is asked about for the project as a whole.
        const QString call = QStringLiteral(" from GET_PROJECTCONTROL(%1, null, 'PASIR', null, '%2', 1)").arg(k1).arg(QLatin1String(day));
        EXPECT_EQ(Sum(QStringLiteral("select PIQTY") + call), qty);
        EXPECT_EQ(Sum(QStringLiteral("select PICOST") + call), cost);
    }
}

// An item both in the budget of a sub-contracted job and in the rest of the budget: what was
// ordered of it for the sub-contracted job counts on that job's row only, what was ordered for
// the project on the item's row only, so that the control's rows add up to what was ordered.
TEST_F(ProjectPrintoutsTest, TheControlCountsAnOrderOnOneRowOnly)
{
    const int k1 = BuildProject(QStringLiteral("K-1"), QStringLiteral("Gedung Kantor"));
    const QString job = Scalar(QStringLiteral("select ID from PROJECTJOB where PROJECTID = %1 and DESCRIPTION = 'Beton kolom'").arg(k1));
    for (const QString& sql : {
             // The job goes to a vendor and gets a budget line of its own for SEMEN, next to one
             // for the rest of the project. Then 3 are ordered for the job and 2 for the project,
             // at 1,000 each: 5 in quantity and 5,000 in cost.
             QStringLiteral("update PROJECTJOB set ISTOVENDOR = 1 where ID = %1").arg(job),
             QStringLiteral("insert into PROJECTBUDGETITEM (ID, SEQ, ITEMNO, QUANTITY, UNIT, UNITRATIO, UNITCOST, JOBID) values (%1, 99, 'SEMEN', 10, "
                            "'KG', 1, 1200, %2)").arg(k1).arg(job),
             QStringLiteral("insert into PROJECTBUDGETITEM (ID, SEQ, ITEMNO, QUANTITY, UNIT, UNITRATIO, UNITCOST) values (%1, 98, 'SEMEN', 5, "
                            "'KG', 1, 1200)").arg(k1),
             QStringLiteral("insert into PO (POID, PONO, PODATE, RATE) values (1, 'PO-1', '2026-06-10', 1)"),
             QStringLiteral("insert into PODET (POID, SEQ, ITEMNO, QUANTITY, UNITRATIO, UNITPRICE, PROJECTID, JOBID) values (1, 1, 'SEMEN', 3, 1, "
                            "1000, %1, %2)").arg(k1).arg(job),
             QStringLiteral("insert into PODET (POID, SEQ, ITEMNO, QUANTITY, UNITRATIO, UNITPRICE, PROJECTID) values (1, 2, 'SEMEN', 2, 1, "
                            "1000, %1)").arg(k1),
         })
        ExecCommit(sql);
    // The procedure is called once for each row of the view, with that row's values as its
    // arguments; joining on 1 = 1 does nothing but allow this. DETAILTYPE = 0 takes the material
    // rows.
    const QString control = QStringLiteral("from VIEW_PROJECTCONTROL_ITEM(%1) v left join GET_PROJECTCONTROL(%1, v.COSTID, v.ITEMCOSTNO, v.JOBID, "
                                           "current_date, v.UNITRATIO) g on 1 = 1 where v.ITEMCOSTNO = 'SEMEN' and v.DETAILTYPE = 0").arg(k1);
    // Each row's quantity is in its own unit, so it is multiplied by the ratio before adding. If
    // the project's row also counted the job's order, the sum would be 3 + 5 = 8 and not 5.
    EXPECT_EQ(Sum(QStringLiteral("select cast(sum(g.POQTY * v.UNITRATIO) as numeric(18,4)) ") + control),
              Sum(QStringLiteral("select sum(QUANTITY * UNITRATIO) from PODET where PROJECTID = %1 and ITEMNO = 'SEMEN'").arg(k1)));
    EXPECT_EQ(Sum(QStringLiteral("select sum(g.POCOST) ") + control),
              Sum(QStringLiteral("select sum(cast(QUANTITY * UNITPRICE as numeric(18,4))) from PODET where PROJECTID = %1 and ITEMNO = 'SEMEN'").arg(k1)));
}

namespace {

// Shows the list, clicks its Print button; the preview's rows, empty with none.
template <class TList>
QStringList PrintedList(std::unique_ptr<TList> list, QAbstractButton* (*print)(TList&))
{
    // The list is taken by value, so its window is destroyed on return; the rows are therefore
    // read out here and returned as plain text. An empty result stands both for a window that did
    // not become active and for a click that opened no preview.
    for (TfrmReportPriview* w : Previews())
        delete w;
    list->show();
    list->activateWindow();
    if (!QTest::qWaitForWindowActive(list.get()))
        return {};
    QTest::mouseClick(print(*list), Qt::LeftButton);
    QApplication::processEvents();
    const QList<TfrmReportPriview*> shown = Previews();
    return shown.isEmpty() ? QStringList() : PreviewRows(*shown.last());
}

} // namespace

// The Print buttons of the surveys, endings, materials-in-use and WPA-category lists show their
// report with the list's own period: the documents dated within it, in Indonesian; a document
// dated before the period is not listed.
TEST_F(ProjectPrintoutsTest, TheListsPrintTheirDocumentsOfThePeriod)
{
    const int k1 = BuildProject(QStringLiteral("K-1"), QStringLiteral("Gedung Kantor"));
    ExecCommit(QStringLiteral("update USERS set PROJSURVEYR = 1, PROJENDINGR = 1, MATINUSEDR = 1, PROJSURVEYC = 1, PROJENDINGC = 1, "
                              "MATINUSEDC = 1 where USERID = 41"));
    // Dates are given relative to today, since the lists open with a period of their own that
    // follows the calendar. One document is dated today, its counterpart three months back.
    for (const QString& sql : {
             QStringLiteral("insert into PROJECTSURVEY (ID, SURVEYNO, SURVEYDATE, SURVEYOR, DESCRIPTION, PROJECTID) values (1, 'SV-NOW', "
                            "current_date, 'Budi', 'Survei bulan ini', %1)").arg(k1),
             QStringLiteral("insert into PROJECTSURVEY (ID, SURVEYNO, SURVEYDATE, SURVEYOR, DESCRIPTION, PROJECTID) values (2, 'SV-OLD', "
                            "dateadd(-3 month to current_date), 'Sari', 'Survei lama', %1)").arg(k1),
             QStringLiteral("insert into PROJECTENDING (ID, ENDINGDATE, DESCRIPTION, PROJECTID) values (1, current_date, 'Selesai akhir', %1)").arg(k1),
             QStringLiteral("insert into MATINUSED (ID, USEDNO, USEDDATE, DESCRIPTION, PROJECTID) values (1, 'MU-NOW', current_date, "
                            "'Pemakaian semen', %1)").arg(k1),
             QStringLiteral("insert into MATINUSED (ID, USEDNO, USEDDATE, DESCRIPTION, PROJECTID) values (2, 'MU-OLD', dateadd(-3 month to "
                            "current_date), 'Pemakaian lama', %1)").arg(k1),
             QStringLiteral("insert into PPACATEGORY (ID, NAME) values (1, 'Pekerjaan Tanah')"),
             QStringLiteral("insert into PPACATEGORY (ID, NAME) values (2, 'Pekerjaan Beton')"),
         })
        ExecCommit(sql);
    GetUserPrivilage()->Reload();
    // Rows holds what was printed, Listed the texts that must be there and NotListed those that
    // must not. The last stays empty where the test has no document outside the period.
    struct Case {
        const char* Title;
        QStringList Rows;
        QStringList Listed, NotListed;
    };
    // The printing happens while this array is being built: each entry opens its list, clicks
    // Print and stores the rows, one after the other, before the loop below looks at them. The
    // plus in front of a lambda turns it into a function pointer, without which the template could
    // not match the parameter.
    const Case cases[] = {
        {"Survei Proyek",
         PrintedList(std::make_unique<TfrmProjectSurveys>(nullptr, Db.get(), 41), +[](TfrmProjectSurveys& l) -> QAbstractButton* { return l.btnPrint; }),
         {"SV-NOW", "Survei bulan ini", "Gedung Kantor"}, {"SV-OLD"}},
        {"Penyelesaian Proyek",
         PrintedList(std::make_unique<TfrmProjectsEnding>(nullptr, Db.get(), 41), +[](TfrmProjectsEnding& l) -> QAbstractButton* { return l.btnPrint; }),
         {"Selesai akhir", "K-1"}, {}},
        {"Pemakaian Material",
         PrintedList(std::make_unique<TfrmMatInUses>(nullptr, Db.get(), 41), +[](TfrmMatInUses& l) -> QAbstractButton* { return l.btnPrint; }),
         {"MU-NOW", "Pemakaian semen"}, {"MU-OLD"}},
        {"Kategori Analisa Harga",
         PrintedList(std::make_unique<TfrmWpaCategories>(nullptr, Db.get(), 41), +[](TfrmWpaCategories& l) -> QAbstractButton* { return l.btnPrint; }),
         {"Pekerjaan Tanah", "Pekerjaan Beton"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Title);
        const QString all = c.Rows.join(u'\n');
        ASSERT_FALSE(c.Rows.isEmpty()) << Dialogs.Messages().join(u'|').toStdString();
        EXPECT_EQ(ReportRowCells(c.Rows.value(0)), QStringList{QLatin1String(c.Title)}) << all.toStdString();
        for (const QString& t : c.Listed)
            EXPECT_FALSE(RowWith(c.Rows, t).isEmpty()) << t.toStdString() << "\n" << all.toStdString();
        for (const QString& t : c.NotListed)
            EXPECT_TRUE(RowWith(c.Rows, t).isEmpty()) << t.toStdString() << "\n" << all.toStdString();
    }
}

// The survey and material-in-use lists narrowed to one project print that project's documents
// only, even beside another project of the same name; every document of the project in the
// period is printed.
TEST_F(ProjectPrintoutsTest, TheListsPrintTheDocumentsOfTheirChosenProject)
{
    // The two projects share their name, so they can be told apart by key or number only. A list
    // that narrowed by name would print the documents of both.
    const int k1 = BuildProject(QStringLiteral("K-1"), QStringLiteral("Gedung Kantor"));
    const int k2 = BuildProject(QStringLiteral("K-2"), QStringLiteral("Gedung Kantor"));
    ExecCommit(QStringLiteral("update USERS set PROJSURVEYR = 1, PROJSURVEYC = 1, MATINUSEDR = 1, MATINUSEDC = 1 where USERID = 41"));
    // Two surveys and one use of material for the first project, one of each for the second, all
    // dated today so that the period plays no part.
    for (const QString& sql : {
             QStringLiteral("insert into PROJECTSURVEY (ID, SURVEYNO, SURVEYDATE, SURVEYOR, PROJECTID) values (1, 'SV-A', current_date, 'Budi', %1)").arg(k1),
             QStringLiteral("insert into PROJECTSURVEY (ID, SURVEYNO, SURVEYDATE, SURVEYOR, PROJECTID) values (2, 'SV-B', current_date, 'Sari', %1)").arg(k1),
             QStringLiteral("insert into PROJECTSURVEY (ID, SURVEYNO, SURVEYDATE, SURVEYOR, PROJECTID) values (3, 'SV-C', current_date, 'Eko', %1)").arg(k2),
             QStringLiteral("insert into MATINUSED (ID, USEDNO, USEDDATE, DESCRIPTION, PROJECTID) values (1, 'MU-A', current_date, 'Pakai A', %1)").arg(k1),
             QStringLiteral("insert into MATINUSED (ID, USEDNO, USEDDATE, DESCRIPTION, PROJECTID) values (2, 'MU-C', current_date, 'Pakai C', %1)").arg(k2),
         })
        ExecCommit(sql);
    GetUserPrivilage()->Reload();
    // Chooses the project in the list's project box and clicks Print: the documents printed.
    const auto printed = [&](QWidget* list, QComboBox* project, QAbstractButton* print, const QStringList& numbers, int chosen) {
        for (TfrmReportPriview* w : Previews())
            delete w;
        list->show();
        list->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(list));
        // The box is searched by the project's key, which it keeps as the entry's data, because
        // the visible names may be the same.
        const int index = project->findData(chosen);
        EXPECT_GE(index, 0);
        project->setCurrentIndex(index);
        // As with the other boxes, the signal of a user's choice has to be sent by hand after the
        // index is set in code.
        Q_EMIT project->activated(index);
        QApplication::processEvents();
        QTest::mouseClick(print, Qt::LeftButton);
        QApplication::processEvents();
        QStringList found;
        // Without a preview the messages are returned in place of the numbers. The comparison then
        // fails and shows the reason in its output.
        if (Previews().isEmpty())
            return QStringList{Dialogs.Messages().join(u'|')};
        const QStringList rows = PreviewRows(*Previews().last());
        // The numbers are reported in the order they were asked for. Callers pass them ascending,
        // which fits the sorted select they compare with.
        for (const QString& n : numbers)
            if (!RowWith(rows, n).isEmpty())
                found << n;
        return found;
    };
    for (const int chosen : {k1, k2}) {
        SCOPED_TRACE(chosen);
        {
            // Each list lives in a block of its own and is closed before the next one opens.
            auto list = std::make_unique<TfrmProjectSurveys>(nullptr, Db.get(), 41);
            EXPECT_EQ(printed(list.get(), list->cboProject, list->btnPrint, {"SV-A", "SV-B", "SV-C"}, chosen),
                      RowsAfterCommit(*Db, *Tr, QStringLiteral("select SURVEYNO from PROJECTSURVEY where PROJECTID = %1 order by SURVEYNO").arg(chosen)));
        }
        {
            auto list = std::make_unique<TfrmMatInUses>(nullptr, Db.get(), 41);
            EXPECT_EQ(printed(list.get(), list->lcProject, list->btnPrint, {"MU-A", "MU-C"}, chosen),
                      RowsAfterCommit(*Db, *Tr, QStringLiteral("select USEDNO from MATINUSED where PROJECTID = %1 order by USEDNO").arg(chosen)));
        }
    }
}

namespace {

// The first printed row holding each text, in the order the rows are printed.
QStringList PrintedOrder(const QStringList& rows, const QStringList& texts)
{
    // Rows form the outer loop, so the result follows the order in print. A text repeated further
    // down does not count again, and one that is not printed is missing from the result, which
    // makes a comparison with the full order fail.
    QStringList order;
    for (const QString& r : rows)
        for (const QString& t : texts)
            if (ReportRowCells(r).contains(t) && !order.contains(t))
                order << t;
    return order;
}

// The list shown, its column title clicked so many times, its Print clicked: the preview's rows.
template <class TList>
QStringList PrintedSorted(std::unique_ptr<TList> list, QTableWidget* (*grid)(TList&), int column, int clicks,
                          QAbstractButton* (*print)(TList&), QStringList* listed, const QStringList& texts)
{
    // Returns the printed rows and, through listed, the order seen on screen before printing. If
    // the window does not become active, it returns early and leaves listed as it was.
    for (TfrmReportPriview* w : Previews())
        delete w;
    list->show();
    list->activateWindow();
    if (!QTest::qWaitForWindowActive(list.get()))
        return {};
    // A mouse click on the header itself, at the middle of the column's section and relative to
    // the viewport, so that the list sorts just as it does for a clerk. Each click may turn the
    // direction round.
    QHeaderView* header = grid(*list)->horizontalHeader();
    for (int i = 0; i < clicks; ++i)
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2));
    QApplication::processEvents();
    // the order the list shows
    QStringList shown;
    // Reads the grid row by row and notes a text the first time a cell consists of it. This order
    // on screen is what the printout is compared with, so it is taken before Print is clicked.
    for (int r = 0; r < grid(*list)->rowCount(); ++r)
        for (int c = 0; c < grid(*list)->columnCount(); ++c)
            if (const QTableWidgetItem* item = grid(*list)->item(r, c); item && texts.contains(item->text()) && !shown.contains(item->text()))
                shown << item->text();
    *listed = shown;
    QTest::mouseClick(print(*list), Qt::LeftButton);
    QApplication::processEvents();
    const QList<TfrmReportPriview*> previews = Previews();
    return previews.isEmpty() ? QStringList() : PreviewRows(*previews.last());
}

} // namespace

// A list sorted by a click on a column title prints in that order: the surveys by number
// downwards, the materials in use by date downwards, the endings by project number downwards.
TEST_F(ProjectPrintoutsTest, TheListsPrintInTheOrderTheyShow)
{
    const int k1 = BuildProject(QStringLiteral("K-1"), QStringLiteral("Gedung Kantor"));
    const int k2 = BuildProject(QStringLiteral("K-2"), QStringLiteral("Gudang Logistik"));
    ExecCommit(QStringLiteral("update USERS set PROJSURVEYR = 1, PROJENDINGR = 1, MATINUSEDR = 1, PROJSURVEYC = 1, PROJENDINGC = 1, "
                              "MATINUSEDC = 1 where USERID = 41"));
    // The documents are inserted in an order that is neither the ascending nor the descending one:
    // surveys as 2, 3, 1, and the uses of material dated two days ago, today and yesterday for A,
    // B and C. A list left unsorted would not pass by chance.
    for (const QString& sql : {
             QStringLiteral("insert into PROJECTSURVEY (ID, SURVEYNO, SURVEYDATE, SURVEYOR, PROJECTID) values (1, 'SV-2', current_date, 'Budi', %1)").arg(k1),
             QStringLiteral("insert into PROJECTSURVEY (ID, SURVEYNO, SURVEYDATE, SURVEYOR, PROJECTID) values (2, 'SV-3', current_date, 'Sari', %1)").arg(k1),
             QStringLiteral("insert into PROJECTSURVEY (ID, SURVEYNO, SURVEYDATE, SURVEYOR, PROJECTID) values (3, 'SV-1', current_date, 'Eko', %1)").arg(k2),
             QStringLiteral("insert into PROJECTENDING (ID, ENDINGDATE, DESCRIPTION, PROJECTID) values (1, current_date, 'Akhir satu', %1)").arg(k1),
             QStringLiteral("insert into PROJECTENDING (ID, ENDINGDATE, DESCRIPTION, PROJECTID) values (2, current_date, 'Akhir dua', %1)").arg(k2),
             QStringLiteral("insert into MATINUSED (ID, USEDNO, USEDDATE, DESCRIPTION, PROJECTID) values (1, 'MU-A', dateadd(-2 day to current_date), "
                            "'Pakai A', %1)").arg(k1),
             QStringLiteral("insert into MATINUSED (ID, USEDNO, USEDDATE, DESCRIPTION, PROJECTID) values (2, 'MU-B', current_date, 'Pakai B', %1)").arg(k1),
             QStringLiteral("insert into MATINUSED (ID, USEDNO, USEDDATE, DESCRIPTION, PROJECTID) values (3, 'MU-C', dateadd(-1 day to current_date), "
                            "'Pakai C', %1)").arg(k2),
         })
        ExecCommit(sql);
    GetUserPrivilage()->Reload();
    QStringList listed;
    {
        // the number column, clicked once more: downwards
        const QStringList numbers{QStringLiteral("SV-1"), QStringLiteral("SV-2"), QStringLiteral("SV-3")};
        const QStringList rows = PrintedSorted(
            std::make_unique<TfrmProjectSurveys>(nullptr, Db.get(), 41), +[](TfrmProjectSurveys& l) { return l.DBGrid; }, 0, 1,
            +[](TfrmProjectSurveys& l) -> QAbstractButton* { return l.btnPrint; }, &listed, numbers);
        // The order on screen is compared with a fixed one first. Without that, a click that
        // sorted nothing would go unnoticed as long as the printout showed the same unsorted
        // order.
        EXPECT_EQ(listed, (QStringList{QStringLiteral("SV-3"), QStringLiteral("SV-2"), QStringLiteral("SV-1")}));
        EXPECT_EQ(PrintedOrder(rows, numbers), listed) << rows.join(u'\n').toStdString();
    }
    {
        // the date column: upwards, then downwards
        const QStringList numbers{QStringLiteral("MU-A"), QStringLiteral("MU-B"), QStringLiteral("MU-C")};
        // Column 1 is clicked twice. Sorted by date downwards, B is from today, C from yesterday
        // and A from two days ago, which differs from the order by number and so shows that the
        // date was used.
        const QStringList rows = PrintedSorted(
            std::make_unique<TfrmMatInUses>(nullptr, Db.get(), 41), +[](TfrmMatInUses& l) { return l.DBGrid1; }, 1, 2,
            +[](TfrmMatInUses& l) -> QAbstractButton* { return l.btnPrint; }, &listed, numbers);
        EXPECT_EQ(listed, (QStringList{QStringLiteral("MU-B"), QStringLiteral("MU-C"), QStringLiteral("MU-A")}));
        EXPECT_EQ(PrintedOrder(rows, numbers), listed) << rows.join(u'\n').toStdString();
    }
    {
        const QStringList projects{QStringLiteral("K-1"), QStringLiteral("K-2")};
        // The endings have no number of their own here; the project's number in column 0 is sorted
        // and serves to recognise the rows.
        const QStringList rows = PrintedSorted(
            std::make_unique<TfrmProjectsEnding>(nullptr, Db.get(), 41), +[](TfrmProjectsEnding& l) { return l.DBGrid; }, 0, 1,
            +[](TfrmProjectsEnding& l) -> QAbstractButton* { return l.btnPrint; }, &listed, projects);
        EXPECT_EQ(listed, (QStringList{QStringLiteral("K-2"), QStringLiteral("K-1")}));
        EXPECT_EQ(PrintedOrder(rows, projects), listed) << rows.join(u'\n').toStdString();
    }
}

// The overview of the Preview menu: the project's contract, amount and budget, its billing and
// what the purchase invoices charged, each equal to the plain figure, in Indonesian.
TEST_F(ProjectPrintoutsTest, TheOverviewShowsTheProjectsFiguresOfToday)
{
    const int k1 = BuildProject(QStringLiteral("K-1"), QStringLiteral("Gedung Kantor"));
    Invoice(k1, 1, "SI-1", 1, "100000");
    Invoice(k1, 2, "SI-2", 2, "50000");
    // A bill in another currency counts at its rate, as the purchases do.
    ExecCommit(QStringLiteral("update ARINV set RATE = 15000 where INVOICENO = 'SI-2'"));
    // One posted purchase of 1.5 PASIR at 245,000 and a rate of 1.
    ExecCommit(QStringLiteral("insert into APINV (APINVOICEID, SEQUENCENO, INVOICENO, INVOICEDATE, POSTED, RATE) values (1, 1, 'PI-1', '2026-06-20', 1, 1)"));
    ExecCommit(QStringLiteral("insert into APITMDET (APINVOICEID, SEQ, ITEMNO, QUANTITY, UNITRATIO, UNITPRICE, PROJECTID) values (1, 1, 'PASIR', 1.5, 1, "
                              "245000, %1)").arg(k1));
    Show(k1);
    TfrmReportPriview* p = PreviewEntry("TNvxReportProjectOverview");
    ASSERT_TRUE(p) << Dialogs.Messages().join(u'|').toStdString();
    const QStringList rows = PreviewRows(*p);
    EXPECT_EQ(ReportRowCells(rows.value(0)), QStringList{QStringLiteral("Ikhtisar Proyek")});
    const QString project = QStringLiteral("from PROJECT where PROJECTID = %1").arg(k1);
    // The contract is the RAB plus the addendum, both as stored in the project.
    ExpectRow(rows, QStringLiteral("Nilai Kontrak"), Sum(QStringLiteral("select RABAMOUNT + ADDENDUMAMOUNT ") + project));
    ExpectRow(rows, QStringLiteral("Nilai Proyek"), Sum(QStringLiteral("select PROJECTAMOUNT ") + project));
    ExpectRow(rows, QStringLiteral("Anggaran"), Sum(QStringLiteral("select BUDGETAMOUNT ") + project));
    // Each invoice is multiplied by its rate: 100,000 x 1 + 50,000 x 15,000 = 750,100,000. Adding
    // the bare amounts would give 150,000. A missing rate counts as 1.
    ExpectRow(rows, QStringLiteral("Sudah Ditagih"), Sum(QStringLiteral("select sum(INVOICEAMOUNT * coalesce(RATE, 1)) from ARINV where PROJECTID = %1").arg(k1)));
    // Written out as a number, 1.5 x 245,000, instead of being read from the tables.
    ExpectRow(rows, QStringLiteral("Pembelian"), Currency::FromString(QStringLiteral("367500")));
    // The English caption of the same line must not appear, which would be the sign of a text left
    // untranslated.
    EXPECT_FALSE(rows.join(u'\n').contains(QLatin1String("Contract Value"))) << rows.join(u'\n').toStdString();
    const auto [text, csv] = SavedAndExported(*p, "overview");
    EXPECT_TRUE(csv.contains(QLatin1String("Nilai Kontrak")));
}

// The progress chart of the Preview menu opens for a clerk who also holds the Report right on
// projects, for the project on screen, as a chart of the surveys' progress.
TEST_F(ProjectPrintoutsTest, TheProgressChartOpensForTheProject)
{
    const int k1 = BuildProject(QStringLiteral("K-1"), QStringLiteral("Gedung Kantor"));
    ExecCommit(QStringLiteral("insert into PROJECTSURVEY (ID, SURVEYNO, SURVEYDATE, SURVEYOR, PROJECTID) values (1, 'SV-1', current_date, 'Budi', %1)").arg(k1));
    // A progress of 2 is recorded for "Galian tanah", whose quantity is 4, so the job stands at 50
    // percent. The other jobs have no line in the survey and add nothing, as sum passes over
    // nulls; this is where the "50" at the end of the test comes from.
    ExecCommit(QStringLiteral("insert into PROJECTSURVEYDET (ID, SEQ, JOBID, PROGRESS) select 1, 1, ID, 2 from PROJECTJOB where PROJECTID = %1 and "
                              "DESCRIPTION = 'Galian tanah'").arg(k1));
    // The progress report is one of those opened by the Report right, as the table in the rights
    // test shows, and so needs PROJR besides what the project window asks for.
    ExecCommit(QStringLiteral("update USERS set PROJR = 1 where USERID = 41"));
    GetUserPrivilage()->Reload();
    Show(k1);
    TfrmReportPriview* p = PreviewEntry("TNvxReportProjectProgress");
    ASSERT_TRUE(p) << Dialogs.Messages().join(u'|').toStdString();
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(u'|').toStdString();
    EXPECT_GT(p->Report()->PreparedPages().Count(), 0);
    // A printout can have pages without holding a chart, so the component is looked up by its name
    // as well.
    EXPECT_NE(p->Report()->FindComponent(QStringLiteral("ReportChartData1")), nullptr) << "a chart";
    // the job's progress at the survey, as the chart's first series adds it up
    EXPECT_EQ(Scalar(QStringLiteral("select sum(g.PROGRESSPC) from PROJECTJOB j left join GETPROGRESSJOB(1, j.ID, 1) g on g.JOBID = j.ID where "
                                    "j.PROJECTID = %1 and j.LINETYPE = 1").arg(k1)),
              QStringLiteral("50"));
    ShotOfWindow(p, "project-progress-chart");
}

// The budget by job of "Laporan Proyek": the items of the chosen contractor project's material
// budget with their last cost and, per job picked in the report options, the quantity the job
// takes and its total at that cost. Each job's total equals the plain sum of its material lines
// (a sub-contracted job: the budget line kept for it) at the item's last incoming cost, or the
// budget's cost where the item has none. Picking other jobs and preparing again shows exactly
// those jobs' columns; the jobs of the first pick leave nothing behind.
TEST_F(ProjectPrintoutsTest, TheBudgetByJobTotalsEachPickedJobsMaterials)
{
    const int k1 = BuildProject(QStringLiteral("K-1"), QStringLiteral("Gedung Kantor"));
    BuildProject(QStringLiteral("K-2"), QStringLiteral("Gudang Logistik"));
    // one job of the project goes to a sub-contractor: its material is the budget line made for it
    {
        TdmContractorProject m(nullptr, Db.get(), nullptr, -1, 41, 1);
        m.SetupDataSets();
        // Here each question is answered with yes, unlike in BuildProject, so that the added job
        // and its handing over to the sub-contractor are not stopped by one.
        m.OnGetToContinue = [](QObject*, const QString&) { return true; };
        m.OpenProject(k1);
        const int row = m.Rab().AddJobLine();
        // The long name is on purpose: with its 65 characters it goes beyond the 60 up to which a
        // name is halved for the column titles.
        m.Rab().SetDescription(row, QStringLiteral("Pekerjaan atap oleh subkontraktor dengan nama yang panjang sekali"));
        m.Rab().SetQuantity(row, Currency(2));
        m.Rab().SetMaterialQuantity(row, m.Rab().AddMaterial(row, QStringLiteral("SEMEN")), Currency(10));
        // Switched after the material has been added, then saved. The job is stored with
        // ISTOVENDOR = 1, and its material is then counted from the budget line that carries its
        // JOBID.
        m.Rab().ToggleSubcontract(row);
        m.SaveData(true);
    }
    // the cement came in at 1,250 a kilogram; the sand has no cost yet
    ExecCommit(QStringLiteral("insert into ITEMHIST (ITEMHISTID, ITEMNO, TXDATE, QUANTITY, COST, COSTAVR, TXTYPE) values "
                              "(1, 'SEMEN', '2026-05-01', 100, 1250, 1250, 'RI')"));
    ExecCommit(QStringLiteral("update USERS set PROJR = 1 where USERID = 41"));
    GetUserPrivilage()->Reload();
    // Key, text and vendor mark are joined with "#" into one column, so that a job can be passed
    // around as a single string and taken apart with GetDelimitedToken, whose positions start at
    // 1.
    const QStringList jobs = RowsAfterCommit(
        *Db, *Tr,
        QStringLiteral("select ID || '#' || DESCRIPTION || '#' || coalesce(ISTOVENDOR, '') from PROJECTJOB where PROJECTID = %1 and "
                       "LINETYPE = 1 order by ID").arg(k1));
    // Three jobs of the RAB, the addendum job and the one just added.
    ASSERT_EQ(jobs.size(), 5) << jobs.join(u'|').toStdString();
    // Finds a job by the beginning of its text, which spares writing out the long name. An empty
    // string means not found; the assertion after the four lookups stops the test in that case.
    const auto job = [&](const QString& description) {
        for (const QString& j : jobs)
            if (GetDelimitedToken(j, QStringLiteral("#"), 2).startsWith(description))
                return j;
        return QString();
    };
    // the cost of one base unit: the item's last incoming cost, else its budget line's
    const QString cost = QStringLiteral(
        "coalesce((select first 1 h.COST from ITEMHIST h where h.ITEMNO = %1 and h.QUANTITY > 0 order by h.TXDATE desc), (select first 1 "
        "b.STANDARDCOST from PROJECTBUDGETITEM b where b.ID = %2 and b.ITEMNO = %1 and b.JOBID is not distinct from %3 order by b.SEQ), 0)");
    // per job and item: the quantity in base units times the cost, at four decimals
    const auto total = [&](const QString& key) {
        // Token 1 is the job's key, token 3 its vendor mark. A sub-contracted job is summed over
        // the budget lines kept for it, another job over its own materials times FACTORQTY. The
        // quantities of an item are added before they are multiplied by the cost. In the cost, "is
        // not distinct from" also matches null with null, which an equals sign would not, so the
        // project's general budget lines are found.
        const int id = GetDelimitedToken(key, QStringLiteral("#"), 1).toInt();
        if (GetDelimitedToken(key, QStringLiteral("#"), 3) == QLatin1String("1"))
            return Sum(QStringLiteral("select coalesce(sum(cast(q * %1 as numeric(18,4))), 0) from (select b.ITEMNO, sum(cast(b.QUANTITY * "
                                      "coalesce(nullif(b.UNITRATIO, 0), 1) as numeric(18,4))) q from PROJECTBUDGETITEM b where b.JOBID = %2 "
                                      "group by b.ITEMNO) x")
                           .arg(cost.arg(QStringLiteral("x.ITEMNO")).arg(k1).arg(id), QString::number(id)));
        return Sum(QStringLiteral("select coalesce(sum(cast(q * %1 as numeric(18,4))), 0) from (select d.ITEMNO, sum(cast(cast(d.QUANTITY * "
                                  "coalesce(nullif(d.UNITRATIO, 0), 1) as numeric(18,4)) * coalesce(j.FACTORQTY, 1) as numeric(18,4))) q "
                                  "from PROJECTJOBITEM d join PROJECTJOB j on j.ID = d.ID where d.ID = %2 group by d.ITEMNO) x")
                       .arg(cost.arg(QStringLiteral("x.ITEMNO")).arg(k1).arg(QStringLiteral("null")), QString::number(id)));
    };
    const QString galian = job(QStringLiteral("Galian tanah")), beton = job(QStringLiteral("Beton kolom")),
                  urugan = job(QStringLiteral("Urugan pasir")), atap = job(QStringLiteral("Pekerjaan atap"));
    ASSERT_FALSE(galian.isEmpty() || beton.isEmpty() || urugan.isEmpty() || atap.isEmpty()) << jobs.join(u'|').toStdString();
    // the format window: the project picked from its list, the jobs ticked with the space bar
    const auto pick = [](TfrmNvReportFormats* f, const QStringList& names) {
        // Opens the page of the filters and the tab with the project and job boxes, which have to
        // be visible before keys can be sent to them.
        f->ChoosePage(rfpFilters);
        f->pcFilterParameter->setCurrentWidget(f->TabSheet2);
        QApplication::processEvents();
        EXPECT_TRUE(f->cbFilterProject->isVisible() && f->listJob->isVisible());
        // Picks the project by its name, but leaves the box alone when it is already chosen. In
        // the second use of this function the project is therefore not chosen again and just the
        // ticks change.
        for (int i = 0; i < f->cbFilterProject->count(); ++i)
            if (f->cbFilterProject->itemText(i).contains(QLatin1String("Gedung Kantor")) && f->cbFilterProject->currentIndex() != i) {
                f->cbFilterProject->setCurrentIndex(i);
                Q_EMIT f->cbFilterProject->activated(i);
            }
        // The space bar is pressed on those jobs whose tick differs from what is wanted: it sets
        // the missing ones and removes those of an earlier pick.
        f->listJob->setFocus();
        for (int i = 0; i < f->listJob->count(); ++i)
            if (f->listJob->Checked(i) != names.contains(f->listJob->ItemText(i))) {
                f->listJob->setCurrentRow(i);
                QTest::keyClick(f->listJob, Qt::Key_Space);
            }
        // Reads the ticks back in the order of the list, so the names passed in have to follow
        // that order too.
        QStringList ticked;
        for (int i = 0; i < f->listJob->count(); ++i)
            if (f->listJob->Checked(i))
                ticked << f->listJob->ItemText(i);
        EXPECT_EQ(ticked, names);
    };
    // the company's preferences as the program reads them; it keeps projects, so the index
    // lists its project reports
    ScopedPreferences preferences;
    // Changed for this test only: ScopedPreferences, declared just before, puts the preferences
    // back when the test ends.
    GetPreferenceData()->MultiProject = true;
    TfrmNvIndexReport* index = ShowReportIndex(QStringLiteral("Laporan Proyek"));
    // Deletes the index window however the test ends, including a failed ASSERT, which returns at
    // once.
    const auto closeIndex = qScopeGuard([&] { delete index; });
    // the two of the printouts that the index lists
    for (const char* title : {"Anggaran Proyek per Pekerjaan", "Rencana Anggaran Pelaksanaan"})
        ASSERT_TRUE(IndexTitles(index).contains(QLatin1String(title))) << title << " " << IndexTitles(index).join(u'|').toStdString();
    TfrmReportPriview* p = ShowRangedReport(index, QStringLiteral("Anggaran Proyek per Pekerjaan"), EncodeDate(2026, 1, 1), EncodeDate(2026, 12, 31),
                                            {}, nullptr, [&](TfrmNvReportFormats* f) {
                                                // Runs while the format window is open. Both names
                                                // are short enough to be halved over two titles:
                                                // "Galian tanah" has 12 characters and gives
                                                // "Galian" and "tanah", "Beton kolom" has 11 and
                                                // gives "Beton" and "kolom".
                                                pick(f, {GetDelimitedToken(galian, QStringLiteral("#"), 2), GetDelimitedToken(beton, QStringLiteral("#"), 2)});
                                            });
    ASSERT_TRUE(p) << Dialogs.Messages().join(u'|').toStdString();
    QStringList rows = PreviewRows(*p);
    QString all = rows.join(u'\n');
    EXPECT_EQ(ReportRowCells(rows.value(0)), QStringList{QStringLiteral("Anggaran Proyek per Pekerjaan")}) << all.toStdString();
    // the titles: "Kuantitas" and "Total Biaya" with the job's name, a name of 11 to 60
    // characters split in halves
    EXPECT_EQ(RowWith(rows, QStringLiteral("No. Barang")).mid(3),
              (QStringList{QStringLiteral("Kuantitas Galian"), QStringLiteral("Total Biaya tanah"), QStringLiteral("Kuantitas Beton"),
                           QStringLiteral("Total Biaya kolom")}))
        << all.toStdString();
    // under the project's number and name
    EXPECT_FALSE(RowWith(rows, QStringLiteral("Gedung Kantor")).isEmpty()) << all.toStdString();
    // the grand total row carries each picked job's total, and nothing for the mixed units and
    // the costs of one
    const QStringList last = TotalRow(rows);
    // Two picked jobs, so two amounts. A sum of the quantities, whose units differ, or of the unit
    // costs would show up here as an additional cell.
    EXPECT_EQ(last.size(), 2) << all.toStdString();
    for (const QString& key : {galian, beton}) {
        SCOPED_TRACE(key.toStdString());
        // Rules out that a total of 0 is compared with a printed 0, which would agree without
        // saying anything about the costs.
        EXPECT_NE(total(key), Currency()) << "a job with materials";
        EXPECT_TRUE(last.contains(ReportMoney(total(key)))) << last.join(u'|').toStdString() << "\n" << all.toStdString();
    }
    // each item's row: the cement at its incoming cost, with the concrete job's kilograms
    const QStringList semen = RowWith(rows, QStringLiteral("SEMEN"));
    // The 1,250 comes from the item's history; the standard cost of the same item is 1,200, so the
    // cell shows which of the two was taken.
    EXPECT_TRUE(semen.contains(ReportMoney(Currency(1250)))) << semen.join(u'|').toStdString();
    // The cement of the concrete job in base units, after its quantity factor, worked out without
    // the cost.
    const Currency betonKg = Sum(QStringLiteral("select sum(cast(cast(d.QUANTITY * coalesce(nullif(d.UNITRATIO, 0), 1) as numeric(18,4)) * "
                                                "coalesce(j.FACTORQTY, 1) as numeric(18,4))) from PROJECTJOBITEM d join PROJECTJOB j on "
                                                "j.ID = d.ID where d.ITEMNO = 'SEMEN' and d.ID = %1")
                                     .arg(GetDelimitedToken(beton, QStringLiteral("#"), 1)));
    EXPECT_TRUE(semen.contains(ReportMoney(betonKg))) << semen.join(u'|').toStdString();
    EXPECT_FALSE(all.contains(QLatin1String("Gudang"))) << "the chosen project only";
    const auto [text, csv] = SavedAndExported(*p, "budget-by-job");
    if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        EXPECT_TRUE(text.contains(QLatin1String("SEMEN")) && text.contains(ReportMoney(total(beton)))) << text.toStdString();
    EXPECT_TRUE(csv.contains(QLatin1String("Kuantitas Galian")));
    ShotOfWindow(p, "project-budget-by-job");

    // other picks in the preview's format window, the report prepared again (and refreshed):
    // only their columns, once each
    WhenModalShown<TfrmNvReportFormats>(p, [&](TfrmNvReportFormats* f) {
        // This function is set up before the button is clicked, because the format window is modal
        // and the click does not return until it is closed. The jobs of the first pick are
        // unticked here and two others ticked.
        pick(f, {GetDelimitedToken(urugan, QStringLiteral("#"), 2), GetDelimitedToken(atap, QStringLiteral("#"), 2)});
        QTest::mouseClick(f->btnOk, Qt::LeftButton);
        // If OK did not close the window, it is closed now; otherwise the modal window would stay
        // open and the click below would never return.
        if (f->isVisible())
            QTest::mouseClick(f->btnClose, Qt::LeftButton);
    });
    QTest::mouseClick(p->findChild<QToolButton*>(QStringLiteral("btnModify")), Qt::LeftButton);
    QApplication::processEvents();
    // The first round looks at the report as OK prepared it, the second after a rebuild without
    // another choice. Columns added anew each time would show up in the second.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        if (run == 1)
            p->RebuildReport();
        QApplication::processEvents();
        rows = PreviewRows(*p);
        all = rows.join(u'\n');
        // Names of the first pick that are still in a title or a row would mean that its columns
        // were left behind.
        EXPECT_FALSE(all.contains(QLatin1String("Galian")) || all.contains(QLatin1String("Beton"))) << all.toStdString();
        // a name of 65 characters: its first 30 over the quantity, the rest over the cost
        EXPECT_TRUE(all.contains(QLatin1String("Kuantitas Pekerjaan atap oleh subkontrak")) &&
                    all.contains(QLatin1String("Total Biaya tor dengan nama yang panjang sekali")))
            << all.toStdString();
        // Counts the tables of picked jobs in the report's definition itself, one for each job.
        // The printout alone might hide a leftover table that has no column any more, so this has
        // to be 2 in both rounds.
        int jobTables = 0;
        const TRptList tables = p->Generator()->Definition().Child("RELATEDTABLES").List("TABLE");
        for (int i = 0; i < tables.Count(); ++i)
            jobTables += tables[i].Text("TABLENAME") == QLatin1String("VIEW_PROJECTJOBITEM") ? 1 : 0;
        EXPECT_EQ(jobTables, 2);
        // The same comparison as for the first pick, now with a job counted from its own materials
        // and one counted from the budget line of the sub-contractor.
        const QStringList end = TotalRow(rows);
        for (const QString& key : {urugan, atap}) {
            SCOPED_TRACE(key.toStdString());
            EXPECT_NE(total(key), Currency());
            EXPECT_TRUE(end.contains(ReportMoney(total(key)))) << end.join(u'|').toStdString() << "\n" << all.toStdString();
        }
    }
}
