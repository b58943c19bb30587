// The contractor project's printouts as a clerk opens them: a project of headers and jobs priced
// from materials and labour, fixed and given an addendum, with billing terms and the invoices of
// two of them, built through the project module; a second project beside it. Each entry of the
// project window's Preview menu shows its report for the project on screen only, in the
// program's language, saved as a PDF whose text carries the project number and the totals, and
// exported; every total printed equals the plain sum over the project's tables.

#include "support/CompanyFixture.h"
#include "support/IndonesianMessages.h"
#include "support/QStringPrint.h"
#include "support/ReportPrintout.h"
#include "support/Screenshot.h"
#include "support/ScriptedDialogs.h"
#include "projects/ProjectTestSupport.h"

#include "data/IBCustomDataSet.h"
#include "model/NvModelRegistration.h"
#include "projects/ContractorProjectDM.h"
#include "projects/ContractorProjectForm.h"
#include "projects/ProjectRab.h"
#include "projects/RabText.h"
#include "report/Report.h"
#include "report/ReportExport.h"
#include "reports/framework/NvxReport.h"
#include "reports/generator/ReportPriview.h"
#include "reports/projects/ProjectReports.h"
#include "rtl/DateTime.h"
#include "ui/NvActivitiesForm.h"
#include "ui/ShowPage.h"

#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>

using namespace testsupport;
using namespace projecttest;

namespace {

Currency C(const char* text) { return Currency::FromString(QLatin1String(text)); }

// The report previews shown now, the last one shown last.
QList<TfrmReportPriview*> Previews()
{
    QList<TfrmReportPriview*> list;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<TfrmReportPriview*>(w); p && p->isVisible())
            list << p;
    return list;
}

QStringList PreviewRows(TfrmReportPriview& p)
{
    QString csv = frxCsvText(p.Report()->PreparedPages());
    csv.remove(QLatin1Char('"'));
    return csv.split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts);
}

// The file an entry of the preview's export menu writes.
QString Exported(TfrmReportPriview& p, const QString& entry, const QString& file)
{
    QFile::remove(file);
    TfrmReportPriview::SetExportFileAsker([&](TReportExportKind) { return file; });
    for (QAction* a : p.findChildren<QAction*>())
        if (a->text() == entry) {
            a->trigger();
            break;
        }
    TfrmReportPriview::SetExportFileAsker({});
    return file;
}

QString PdfText(const QString& pdf)
{
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    text.waitForFinished(30000);
    return QString::fromUtf8(text.readAllStandardOutput());
}

} // namespace

class ProjectPrintoutsTest : public ProjectClerkTest {
protected:
    void SetUp() override
    {
        ProjectClerkTest::SetUp();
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
        Indonesian = std::make_unique<ScopedIndonesianMessages>();
        RegisterBusinessObjects();
        RegisterProjectReports();
        CreateRegisterShowPage();
        ActivityFormServices().PreviewReportPage = {};
        InstallReportFramework();
        InstallReportGenerator();
    }
    void TearDown() override
    {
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
    static TField* F(TdmContractorProject& m, const char* name) { return m.DataSet()->FieldByName(QString::fromLatin1(name)); }
    QString Scalar(const QString& sql)
    {
        const QStringList rows = RowsAfterCommit(*Db, *Tr, sql);
        return rows.isEmpty() ? QString() : rows.first();
    }
    Currency Sum(const QString& sql) { return Currency::FromString(Scalar(sql)); }

    // A contractor project of two headers and three jobs (one nested), fixed, then given an
    // addendum job; four billing terms. Its key.
    int BuildProject(const QString& number, const QString& name)
    {
        TdmContractorProject m(nullptr, Db.get(), nullptr, -1, 41, 1);
        m.SetupDataSets();
        m.SetProjectNo(number);
        F(m, "PROJECTNAME")->SetAsString(name);
        m.SetLinkedCustomer(7);
        F(m, "ITEMNO")->SetAsString(QStringLiteral("JASA"));
        F(m, "ITEMVENDOR")->SetAsString(QStringLiteral("SUBKON"));
        F(m, "START_DATE")->SetAsDateTime(TDateTime::FromQDate(QDate(2026, 6, 1)));
        F(m, "LOCATION")->SetAsString(QStringLiteral("Bandung"));
        F(m, "SERVICEPC")->SetAsString(QStringLiteral("10"));
        m.OnGetToContinue = [](QObject*, const QString& question) { return question == RabText::UPDATE_FACTOR.Text(); };
        TProjectRab& rab = m.Rab();
        const int h1 = rab.AppendLine();
        rab.SetDescription(h1, QStringLiteral("Pekerjaan Persiapan"));
        const int j1 = rab.AppendLine();
        rab.SetDescription(j1, QStringLiteral("Galian tanah"));
        rab.SetJobUnit(j1, QStringLiteral("M3"));
        rab.SetQuantity(j1, Currency(4));
        rab.SetMaterialQuantity(j1, rab.AddMaterial(j1, QStringLiteral("PASIR")), C("2.5"));
        rab.SetCostQuantity(j1, rab.AddCost(j1, QStringLiteral("TUKANG")), Currency(3));
        const int j2 = rab.AppendLine();
        rab.SetDescription(j2, QStringLiteral("Urugan pasir"));
        rab.SetMaterialQuantity(j2, rab.AddMaterial(j2, QStringLiteral("SEMEN")), Currency(7));
        const int h2 = rab.AddHeaderLine();
        rab.SetDescription(h2, QStringLiteral("Struktur"));
        const int j3 = rab.AppendLine();
        rab.SetDescription(j3, QStringLiteral("Beton kolom"));
        rab.SetFactors(j3, C("1.1"), C("1.2"), C("0.9"));
        rab.SetMaterialQuantity(j3, rab.AddMaterial(j3, QStringLiteral("SEMEN")), Currency(40));
        rab.SetCostQuantity(j3, rab.AddCost(j3, QStringLiteral("MANDOR")), Currency(2));
        m.AddTerm(Currency(0), Currency(20));
        m.AddTerm(Currency(50), Currency(50));
        m.AddTerm(Currency(100), Currency(50));
        m.SaveData(true);
        const int id = m.CurrentKey();
        // the RAB is fixed; a job added afterwards is the addendum
        m.OpenProject(id);
        m.EnsureProjectEdit();
        F(m, "FIXEDRAB")->SetAsInteger(1);
        m.SaveData(true);
        m.OpenProject(id);
        const int add = m.Rab().AddJobLine();
        m.Rab().SetDescription(add, QStringLiteral("Pagar tambahan"));
        m.Rab().SetMaterialQuantity(add, m.Rab().AddMaterial(add, QStringLiteral("SEMEN")), Currency(4));
        m.SaveData(true);
        return id;
    }
    // Two invoices bill the first term, one the second.
    void Invoice(int project, int id, const char* number, int seq, const char* amount)
    {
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
        Form = std::make_unique<TfrmContractorProject>(nullptr, Db.get(), id, 41);
        Form->show();
        Form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    }
    // The preview an entry of the window's Preview menu shows; null with none.
    TfrmReportPriview* PreviewEntry(const char* reportClass)
    {
        for (TfrmReportPriview* w : Previews())
            delete w;
        int index = -1;
        for (int i = 0; i < 9; ++i)
            if (QLatin1String(TfrmContractorProject::PreviewReports[i]) == QLatin1String(reportClass))
                index = i;
        QList<QAction*> entries;
        for (QAction* a : Form->popPreviewMenu->actions())
            if (!a->isSeparator())
                entries << a;
        if (index < 0 || index >= entries.size())
            return nullptr;
        entries[index]->trigger();
        QApplication::processEvents();
        const QList<TfrmReportPriview*> shown = Previews();
        return shown.isEmpty() ? nullptr : shown.last();
    }

    // The first printed row whose cells include the text; empty when none does.
    static QStringList RowWith(const QStringList& rows, const QString& text)
    {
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
        EXPECT_TRUE(RowWith(rows, text).contains(ReportMoney(amount)))
            << text.toStdString() << " " << ReportMoney(amount).toStdString() << "\n" << rows.join(u'\n').toStdString();
    }
    // The preview saved as a PDF and exported as CSV and XLSX: the PDF's text and the CSV's.
    std::pair<QString, QString> SavedAndExported(TfrmReportPriview& p, const char* name)
    {
        const QString pdf = Exported(p, QStringLiteral("PDF..."), Dir.filePath(QLatin1String(name) + QStringLiteral(".pdf")));
        const QString csv = Exported(p, QStringLiteral("CSV..."), Dir.filePath(QLatin1String(name) + QStringLiteral(".csv")));
        const QString xlsx = Exported(p, QStringLiteral("Excel (XLSX)..."), Dir.filePath(QLatin1String(name) + QStringLiteral(".xlsx")));
        EXPECT_GT(QFileInfo(xlsx).size(), 0) << name;
        QFile f(csv);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
        return {PdfText(pdf), QString::fromUtf8(f.readAll())};
    }

    QTemporaryDir Dir;
    std::unique_ptr<ScopedIndonesianMessages> Indonesian;
    ScriptedDialogs Dialogs;
    std::unique_ptr<TfrmContractorProject> Form;
};

namespace {

const char* const JobsOfRab = "coalesce(ISADDENDUM, 0) <> 1";
const char* const JobsOfAddendum = "coalesce(ISADDENDUM, 0) = 1";

} // namespace

// The three RAB printouts of the Preview menu: the project on screen only, its jobs of the
// printout's kind with their prices, a header's subtotal where all its jobs are printed, the
// job total and the project's amounts under it, in Indonesian; the PDF and the export carry the
// number and the totals.
TEST_F(ProjectPrintoutsTest, TheRabPrintoutsOfThePreviewMenuTotalTheirJobs)
{
    const bool pdf = !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
    const int k1 = BuildProject(QStringLiteral("K-1"), QStringLiteral("Gedung Kantor"));
    BuildProject(QStringLiteral("K-2"), QStringLiteral("Gudang Logistik"));
    Show(k1);
    const QString project = QStringLiteral("PROJECTID = %1").arg(k1);
    const auto amount = [&](const char* column) { return Sum(QStringLiteral("select %1 from PROJECT where %2").arg(QLatin1String(column), project)); };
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
        ASSERT_TRUE(p) << Dialogs.Messages().join(u'|').toStdString();
        const QStringList rows = PreviewRows(*p);
        const QString all = rows.join(u'\n');
        EXPECT_EQ(ReportRowCells(rows.value(0)), QStringList{QLatin1String(c.Title)});
        EXPECT_TRUE(RowWith(rows, QStringLiteral("K-1")).contains(QStringLiteral("No Proyek"))) << all.toStdString();
        EXPECT_FALSE(all.contains(QLatin1String("K-2")) || all.contains(QLatin1String("Gudang"))) << all.toStdString();
        const QString jobs = QStringLiteral("from PROJECTJOB where %1 and LINETYPE = 1 and %2").arg(project, QLatin1String(c.Jobs));
        // every job of the kind with its price, no other
        for (const QString& line : RowsAfterCommit(*Db, *Tr, QStringLiteral("select DESCRIPTION, UNITPRICE ") + jobs))
            ExpectRow(rows, line.section(u':', 0, 0), Currency::FromString(line.section(u':', 1)));
        for (const QString& other : RowsAfterCommit(*Db, *Tr, QStringLiteral("select DESCRIPTION from PROJECTJOB where %1 and LINETYPE = 1 and not (%2)")
                                                                  .arg(project, QLatin1String(c.Jobs))))
            EXPECT_TRUE(RowWith(rows, other).isEmpty()) << other.toStdString();
        const Currency total = Sum(QStringLiteral("select coalesce(sum(UNITPRICE), 0) ") + jobs);
        const QString totalLabel = QStringLiteral("Total dari K-1");
        ExpectRow(rows, totalLabel, total);
        if (c.Intern)
            for (const char* column : {"ITEMPRICE", "COSTPRICE", "REALPRICE"})
                ExpectRow(rows, totalLabel, Sum(QStringLiteral("select coalesce(sum(%1), 0) ").arg(QLatin1String(column)) + jobs));
        // the first header's jobs are all of the RAB: its subtotal under them
        if (c.Jobs == JobsOfRab) {
            const Currency first = Sum(QStringLiteral("select coalesce(sum(j.UNITPRICE), 0) from PROJECTJOB j join PROJECTJOB h on h.ID = "
                                                      "j.TOTALID where h.%1 and h.DESCRIPTION = 'Pekerjaan Persiapan'")
                                           .arg(project));
            bool found = false;
            for (const QString& r : rows)
                found = found || ReportRowCells(r) == QStringList{ReportMoney(first)} || ReportRowCells(r).startsWith(ReportMoney(first));
            EXPECT_TRUE(found) << ReportMoney(first).toStdString() << "\n" << all.toStdString();
            EXPECT_EQ(total, amount("RABAMOUNT")) << "the RAB's jobs make its amount";
        } else {
            EXPECT_EQ(total, amount("ADDENDUMAMOUNT")) << "the addenda make the addendum amount";
        }
        ExpectRow(rows, QStringLiteral("Nilai Proyek"), amount("PROJECTAMOUNT"));
        if (c.AmountLines) {
            ExpectRow(rows, QStringLiteral("Jasa 10%"), amount("SERVICEAMOUNT"));
            ExpectRow(rows, QStringLiteral("Total"), amount("RABAMOUNT + SERVICEAMOUNT"));
            ExpectRow(rows, QStringLiteral("Nilai Pembulatan"), amount("RABAMOUNT + SERVICEAMOUNT + ROUNDEDAMOUNT"));
            ExpectRow(rows, QStringLiteral("Nilai Lain-lain"), amount("OTHERAMOUNT"));
        } else {
            EXPECT_TRUE(RowWith(rows, QStringLiteral("Jasa 10%")).isEmpty()) << all.toStdString();
        }
        EXPECT_EQ(c.Intern, !RowWith(rows, QStringLiteral("Adendum")).isEmpty()) << all.toStdString();
        const auto [text, csv] = SavedAndExported(*p, c.Class);
        if (pdf) {
            EXPECT_TRUE(text.contains(QLatin1String("K-1"))) << text.toStdString();
            EXPECT_TRUE(text.contains(ReportMoney(total))) << text.toStdString();
            EXPECT_TRUE(text.contains(ReportMoney(amount("PROJECTAMOUNT")))) << text.toStdString();
        }
        EXPECT_TRUE(csv.contains(QLatin1String("K-1")));
        EXPECT_TRUE(csv.contains(ReportMoney(total))) << csv.toStdString();
        ShotOfWindow(p, (std::string("project-") + c.Class).c_str());
    }
}

// The RAB summary lists the top-level lines with their prices and totals them; the billing
// terms list each term with the invoices that bill it; the budget lists the materials, then the
// costs, each kind and the project totalled.
TEST_F(ProjectPrintoutsTest, TheSummaryTermsAndBudgetPrintoutsTotalTheProjectsTables)
{
    const bool pdf = !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
    const int k1 = BuildProject(QStringLiteral("K-1"), QStringLiteral("Gedung Kantor"));
    const int k2 = BuildProject(QStringLiteral("K-2"), QStringLiteral("Gudang Logistik"));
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
    const Currency top = Sum(QStringLiteral("select sum(UNITPRICE) from PROJECTJOB where %1 and TOTALID is null").arg(project));
    bool totalled = false;
    for (const QString& r : rows)
        totalled = totalled || ReportRowCells(r) == QStringList{ReportMoney(top)};
    EXPECT_TRUE(totalled) << rows.join(u'\n').toStdString();
    ExpectRow(rows, QStringLiteral("Nilai Proyek"), Sum(QStringLiteral("select PROJECTAMOUNT from PROJECT where %1").arg(project)));
    ExpectRow(rows, QStringLiteral("Jasa 10%"), Sum(QStringLiteral("select SERVICEAMOUNT from PROJECT where %1").arg(project)));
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
        const QStringList c = line.split(u':');
        QStringList cells{c[0], ReportMoney(Currency::FromString(c[1])), ReportMoney(Currency::FromString(c[2]))};
        if (c[3] != QLatin1String("null"))
            cells << c[3];
        expected << cells.join(u'|');
    }
    QStringList printedHeads;
    for (const QString& r : printed) {
        QStringList c = r.split(u'|');
        // the invoice's date between its number and amount is not compared
        printedHeads << (c.size() > 4 ? QStringList{c[0], c[1], c[2], c[3]} : c.mid(0, 3)).join(u'|');
    }
    printedHeads.sort();
    expected.sort();
    EXPECT_EQ(printedHeads, expected) << rows.join(u'\n').toStdString();
    const Currency billed = Sum(QStringLiteral("select sum(INVOICEAMOUNT) from ARINV where PROJECTID = %1").arg(k1));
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
    const Currency materials =
        Sum(QStringLiteral("select cast(sum(cast(QUANTITY * UNITCOST as numeric(18,4))) as numeric(18,4)) from PROJECTBUDGETITEM where ID = %1").arg(k1));
    const Currency costs =
        Sum(QStringLiteral("select cast(sum(cast(QUANTITY * STANDARDCOST as numeric(18,4))) as numeric(18,4)) from PROJECTBUDGETCOST where ID = %1").arg(k1));
    QStringList lone; // rows of one amount alone: the totals
    const QRegularExpression money(QStringLiteral("^-?[0-9,]+\\.[0-9]{2}$"));
    for (const QString& r : rows)
        if (const QStringList c = ReportRowCells(r); c.size() == 1 && money.match(c[0]).hasMatch())
            lone << c[0];
    EXPECT_EQ(lone, (QStringList{ReportMoney(materials), ReportMoney(costs), ReportMoney(materials + costs)})) << rows.join(u'\n').toStdString();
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
