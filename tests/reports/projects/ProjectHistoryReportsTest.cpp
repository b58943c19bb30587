// The history, S-curve, expense-payment and cash-flow reports of contractor projects as a
// bookkeeper opens them from Laporan > Indeks Laporan > "Laporan Proyek", on the company of
// ProjectSourcesFixture.h with a second contractor project K2 ("Ruko Dua", a cash voucher and a
// bill of the same day):
// the format window offers the contractor projects only, the preview prints every document or
// flow of each project on its own page, the rows open their documents' windows, the exports
// carry the figures, and every figure is checked against a plain SQL sum over the ledger and the
// documents. The expense-payment dialog prints the voucher it has just saved, and nothing else.

#include "ProjectSourcesFixture.h"

#include "support/AccountSearchClerk.h"
#include "support/ReportIndexClerk.h"
#include "support/ScopedPreferences.h"
#include "support/Screenshot.h"
#include "support/ScriptedDialogs.h"

#include "core/PreferenceData.h"
#include "core/UserPrivilage.h"
#include "ledger/JVForm.h"
#include "projects/MatInUsedForm.h"
#include "projects/ProjectExpensePaymentForm.h"
#include "report/PreparedPages.h"
#include "report/ReportExport.h"
#include "report/Report.h"
#include "report/ReportCross.h"
#include "reports/framework/ReportFrameworkText.h"
#include "reports/generator/ReportPriview.h"
#include "reports/projects/ProjectHistoryReports.h"
#include "reports/projects/ProjectPrintouts.h"
#include "reports/projects/ProjectReports.h"
#include "rtl/Format.h"
#include "vcl/Dialogs.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QTableWidget>

#include <gtest/gtest.h>

#include <optional>

namespace projecthistorytest {

namespace {

using namespace projectsourcetest;
using testsupport::PreviewExports;

const QString Category = QStringLiteral("Laporan Proyek");
const QString HistoryTitle = QStringLiteral("Riwayat Proyek Kontraktor");
const QString EstimationTitle = QStringLiteral("Estimasi per Proyek Kontraktor (Kurva S)");
const QString PaymentTitle = QStringLiteral("Pembayaran Beban Proyek");
const QString CashFlowTitle = QStringLiteral("Arus Kas per Proyek Kontraktor");
const QString RealCashFlowTitle = QStringLiteral("Arus Kas Riil per Proyek Kontraktor");
const QString CompareTitle = QStringLiteral("Perbandingan Arus Kas Proyek");

// The cells of a printed line, blanks left out.
QStringList Cells(const QString& line)
{
    QStringList cells;
    for (const QString& c : line.split(u';'))
        if (!c.trimmed().isEmpty())
            cells << c.trimmed();
    return cells;
}

// Each prepared page's texts, one line per item.
QStringList PageTexts(TfrmReportPriview& w)
{
    QStringList pages;
    const TfrxPreparedPages& prepared = w.Report()->PreparedPages();
    for (int p = 0; p < prepared.Count(); ++p) {
        QStringList texts;
        for (const TfrxPreparedItem& item : prepared.Page(p).Items)
            texts << item.Text;
        pages << texts.join(u'\n');
    }
    return pages;
}

// The page that prints the text; -1 none.
int PageOf(const QStringList& pages, const QString& text)
{
    for (int p = 0; p < pages.size(); ++p)
        if (pages[p].split(u'\n').contains(text))
            return p;
    return -1;
}

struct DrawnSeries {
    QString Title;
    QList<Currency> Values;
};

QList<DrawnSeries> Drawn(TfrmReportPriview& w)
{
    QList<DrawnSeries> drawn;
    if (auto* chart = qobject_cast<TfrxChartView*>(w.Report()->FindComponent(QStringLiteral("ReportChartData1"))))
            for (TfrxSeriesItem* si : chart->Series()) {
                DrawnSeries s{si->Title(), {}};
                for (const QString& v : si->Values2().split(u';', Qt::SkipEmptyParts))
                    s.Values << Currency::FromString(v);
                drawn << s;
            }
    return drawn;
}

void ShowActive(QWidget* w)
{
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
}

// The visible top-level window of the class that was not there before.
QWidget* NewWindowOf(const QWidgetList& before, const char* className)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!before.contains(w) && w->isVisible() && w->inherits(className))
            return w;
    return nullptr;
}

class ProjectHistoryReportsTest : public ProjectSourcesTest {
protected:
    const char* ClerkRights() const override
    {
        return "PROJR = 1, PROJC = 1, PROJE = 1, PROJD = 1, PROJEXPENSEPAYMENT = 1, BUDGETE = 1, JVC = 1, JVE = 1, JVD = 1, "
               "COAR = 1, SALESC = 1, SALESE = 1, PURCHASEC = 1, PURCHASEE = 1, RECEIVEITEMC = 1, RECEIVEITEME = 1, MAKEPAYMENTC = 1, "
               "MAKEPAYMENTE = 1, MATINUSEDC = 1, MATINUSEDE = 1, MATINUSEDD = 1, PROJSURVEYC = 1, PROJSURVEYE = 1, USERLEVEL = 0";
    }
    void RegisterForms() override
    {
        ProjectSourcesTest::RegisterForms();
        RegisterProjectReports();
        RegisterJournalVoucherForms();
        RegisterMatInUsedForms();
        RegisterProjectExpensePaymentForm();
    }
    void SetUp() override
    {
        ProjectSourcesTest::SetUp();
        if (HasFatalFailure())
            return;
        // The ledger company's seeded project took its ID outside the project generator.
        ExecCommit(QStringLiteral("set generator PROJECT_GEN to %1").arg(Rows(QStringLiteral("select max(PROJECTID) from PROJECT")).value(0)));
        K2 = NewNamedContractorProject("K2", "Ruko Dua");
        ProjectVoucher(QStringLiteral("JV-K2"), D(2026, 4, 2), {{"1101", 500000, K2}, {"4401", -500000, K2}});
        // A bill of the same day: by type it comes before the voucher.
        SavePurchaseInvoice(testsupport::reportcompany::HomeVendor, D(2026, 4, 2), QStringLiteral("PI-K2"), [this](TdmAPInvoice& dm) {
            const int i = dm.AppendLine(QStringLiteral("A"));
            dm.SetLineQuantity(i, Amount("3"));
            dm.SetLinePrice(i, Amount("1250.5"));
            dm.SetLineTaxCodes(i, QString());
            dm.SetLineProjectID(i, K2);
        });
        Preferences.emplace();
        GetPreferenceData()->MultiProject = true;
    }
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w != &Main)
                w->close();
        QApplication::processEvents();
        Preferences.reset();
        ProjectSourcesTest::TearDown();
    }

    // A contractor project of its own name, saved through its module as the fixture's K.
    int NewNamedContractorProject(const char* number, const char* name)
    {
        TdmContractorProject m(nullptr, Db.get(), nullptr, -1, 1, 1);
        m.SetupDataSets();
        m.SetProjectNo(QLatin1String(number));
        const auto f = [&](const char* field) { return m.DataSet()->FieldByName(QString::fromLatin1(field)); };
        f("PROJECTNAME")->SetAsString(QString::fromUtf8(name));
        m.SetLinkedCustomer(testsupport::reportcompany::HomeCustomer);
        f("ITEMNO")->SetAsString(QStringLiteral("JS-1"));
        f("PDPACCOUNT")->SetAsString(QStringLiteral("1320"));
        f("PDDACCOUNT")->SetAsString(QStringLiteral("2301"));
        f("SALESACCOUNT")->SetAsString(QStringLiteral("4101"));
        f("COGSACCOUNT")->SetAsString(QStringLiteral("5101"));
        m.OnGetToContinue = [](QObject*, const QString&) { return false; };
        m.SaveData(true);
        return Id(number);
    }

    // From the index: the report of the title, the dates typed when the format window asks for
    // them, the project typed into its project filter (none: as offered), OK; the preview that
    // came up. offered receives the project filter's list.
    TfrmReportPriview* Open(const QString& title, const QString& project = {}, std::optional<std::pair<TDateTime, TDateTime>> dates = {},
                            QStringList* offered = nullptr, QString* shownProject = nullptr)
    {
        TfrmNvIndexReport* index = testsupport::ShowReportIndex(Category);
        testsupport::ClickListRow(index->lvDetail, title);
        bool filterShown = false;
        testsupport::WhenModalShown<TfrmNvReportFormats>(index, [&](TfrmNvReportFormats* f) {
            f->ChoosePage(rfpFilters);
            f->pcFilterParameter->setCurrentWidget(f->TabSheet2);
            QApplication::processEvents();
            if (dates && f->DateFrom->isVisible()) {
                testsupport::TypeReportDate(f->DateFrom, dates->first);
                testsupport::TypeReportDate(f->DateTo, dates->second);
            }
            filterShown = f->cbFilterProject->isVisible();
            if (offered)
                for (int i = 0; i < f->cbFilterProject->count(); ++i)
                    *offered << f->cbFilterProject->itemText(i);
            if (shownProject)
                *shownProject = f->cbFilterProject->currentText();
            if (!project.isEmpty() && filterShown) {
                f->cbFilterProject->setFocus();
                QTest::keyClicks(f->cbFilterProject, project);
                QTest::keyClick(f->cbFilterProject, Qt::Key_Tab);
            }
            QTest::mouseClick(f->btnOk, Qt::LeftButton);
            QApplication::processEvents();
            if (f->isVisible()) {
                ADD_FAILURE() << "the format window stayed: " << Errors.join(u'|').toStdString();
                QTest::mouseClick(f->btnClose, Qt::LeftButton);
            }
        });
        const QList<TfrmReportPriview*> before = testsupport::ShownReportPreviews();
        QTest::mouseClick(index->btnPreview, Qt::LeftButton);
        if (!project.isEmpty() || offered)
            EXPECT_TRUE(filterShown) << "the project filter is offered";
        return testsupport::NewReportPreview(before);
    }

    // The printed line (of the CSV export) that holds the cell.
    static QString LineWith(const QString& csv, const QString& cell)
    {
        for (const QString& line : csv.split(u'\n'))
            if (Cells(line).contains(cell))
                return line;
        return {};
    }

    // The money going in and out of a contractor project, from the documents.
    Currency PlannedFlow(int project)
    {
        const QString p = QString::number(project);
        return Sum(QStringLiteral("select sum(I.INVOICEAMOUNT) from ARINV I where I.PROJECTID = %1 or exists (select 1 from ARINVDET D "
                                  "where D.ARINVOICEID = I.ARINVOICEID and D.PROJECTID = %1)").arg(p)) -
               Sum(QStringLiteral("select sum(P.POAMOUNT) from PO P where exists (select 1 from PODET D where D.POID = P.POID and D.PROJECTID = %1)")
                       .arg(p)) -
               Sum(QStringLiteral("select sum(A.INVOICEAMOUNT) from APINV A where A.POSTED = 1 and (exists (select 1 from APITMDET D where "
                                  "D.APINVOICEID = A.APINVOICEID and D.PROJECTID = %1) or exists (select 1 from APINVDET D where "
                                  "D.APINVOICEID = A.APINVOICEID and D.PROJECTID = %1))").arg(p)) -
               Sum(QStringLiteral("select sum(G.BASEAMOUNT) from MATINUSED M join PROJECT P on P.PROJECTID = M.PROJECTID join GLHIST G on "
                                  "G.GLHISTID = M.GLHISTID and G.GLACCOUNT = P.PDPACCOUNT where M.PROJECTID = %1").arg(p));
    }
    Currency RealFlow(int project)
    {
        const QString p = QString::number(project);
        return Sum(QStringLiteral("select sum(CHEQUEAMOUNT) from ARPMT where PROJECTID = %1 and coalesce(VOID, 0) = 0").arg(p)) -
               Sum(QStringLiteral("select sum(CHEQUEAMOUNT) from APCHEQ where PROJECTID = %1 and coalesce(VOID, 0) = 0").arg(p)) +
               Sum(QStringLiteral("select sum(D.GLAMOUNT) from JVDET D join GLACCNT A on A.GLACCOUNT = D.GLACCOUNT where D.PROJECTID = %1 and "
                                  "A.ACCOUNTTYPE = 7").arg(p));
    }

    int K2 = 0;
    std::optional<testsupport::ScopedPreferences> Preferences;
};

} // namespace

// The project group lists every report of the history and cash-flow side under its Indonesian
// title with its Indonesian description; the voucher print is not listed. The format window of
// each offers the contractor projects only.
TEST_F(ProjectHistoryReportsTest, TheIndexListsTheReportsAndOffersContractorProjectsOnly)
{
    TfrmNvIndexReport* index = testsupport::ShowReportIndex(Category);
    const QStringList titles = testsupport::IndexTitles(index);
    const struct {
        const char* Class;
        QString Title, Description;
    } listed[] = {
        {"TNvxReportContractorProjectHistory", HistoryTitle, QStringLiteral("Menampilkan riwayat proses transaksi proyek kontraktor")},
        {"TNvxReportProjectEstimation", EstimationTitle, QStringLiteral("Menampilkan biaya material terpakai dan estimasi biaya per proyek")},
        {"TNvxReportProjectExpensePaymentList", PaymentTitle,
         QStringLiteral("Menampilkan pembayaran beban proyek. Pembayaran beban dilakukan dengan akun beban dari biaya upah proyek.")},
        {"TNvxReportProjectCashFlow", CashFlowTitle,
         QStringLiteral("Menampilkan arus kas per proyek. Terdiri dari penagihan, pesanan pembelian, faktur pembelian dan biaya terpakai")},
        {"TNvxReportProjectRealCashFlow", RealCashFlowTitle,
         QStringLiteral("Menampilkan arus kas riil per proyek. Terdiri dari tiga bagian: penerimaan kas, pembayaran kas dan kas lainnya")},
        {"TNvxReportCashFlowCompare", CompareTitle,
         QStringLiteral("Menampilkan grafik perbandingan antara arus kas proyek dan arus kas riil proyek")},
    };
    for (const auto& l : listed) {
        SCOPED_TRACE(l.Class);
        EXPECT_EQ(titles.count(l.Title), 1) << titles.join(u'|').toStdString();
        const TNvxReportClass* c = ReportClassRegistry().FindReportClass(QLatin1String(l.Class));
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->GetIndexGroup(), 12);
        EXPECT_EQ(c->GetReportDescription(), l.Description);
    }
    // The voucher print opens from the dialog only.
    const TNvxReportClass* voucher = ReportClassRegistry().FindReportClass(QStringLiteral("TNvxReportProjectExpensePayment"));
    ASSERT_NE(voucher, nullptr);
    EXPECT_EQ(voucher->GetIndexGroup(), -1);
    EXPECT_EQ(voucher->GetReportTitle(), PaymentTitle);
    index->close();

    for (const QString& title : {HistoryTitle, EstimationTitle, CashFlowTitle, RealCashFlowTitle, CompareTitle}) {
        SCOPED_TRACE(title.toStdString());
        QStringList offered;
        TfrmReportPriview* w = Open(title, {}, {}, &offered);
        ASSERT_NE(w, nullptr) << Errors.join(u'|').toStdString();
        EXPECT_EQ(w->windowTitle(), title);
        EXPECT_TRUE(offered.contains(QStringLiteral("Gedung Kantor"))) << offered.join(u'|').toStdString();
        EXPECT_TRUE(offered.contains(QStringLiteral("Ruko Dua"))) << offered.join(u'|').toStdString();
        EXPECT_TRUE(offered.filter(QStringLiteral("Proyek H")).isEmpty()) << "no general project: " << offered.join(u'|').toStdString();
        w->close();
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// Every document of each contractor project, a page per project, by date and on one date by
// type; the exports carry them. A row opens its document's window by its number, type or date
// cell; a page without its window here opens the not-available notice, not an error.
TEST_F(ProjectHistoryReportsTest, TheHistoryListsEachProjectsDocumentsOnItsPageAndOpensThem)
{
    // A survey of K, whose window this program does not have.
    ExecCommit(QStringLiteral("insert into PROJECTSURVEY (ID, SURVEYNO, SURVEYDATE, SURVEYOR, PROJECTID) values (1, 'SV-K1', '2026-04-20', "
                              "'Budi', %1)").arg(K));
    TfrmReportPriview* w = Open(HistoryTitle);
    ASSERT_NE(w, nullptr) << Errors.join(u'|').toStdString();
    const QStringList pages = PageTexts(*w);
    PreviewExports files;
    ASSERT_NO_FATAL_FAILURE(testsupport::ExportPreview(*w, QStringLiteral("riwayat"), files));
    const QStringList csvLines = files.Csv.split(u'\n');

    const QString typeTexts[] = {QString(), QStringLiteral("Permintaan Pembelian"), QStringLiteral("Pesanan Pembelian"),
                                 QStringLiteral("Penerimaan Barang"), QStringLiteral("Faktur Pembelian"), QStringLiteral("Pembayaran Pembelian"),
                                 QStringLiteral("Penawaran Penjualan"), QStringLiteral("Pesanan Penjualan"), QStringLiteral("Faktur Penjualan"),
                                 QStringLiteral("Penerimaan Penjualan"), QStringLiteral("Pemakaian Bahan"), QStringLiteral("Bukti Jurnal"),
                                 QStringLiteral("Survei Proyek"), QStringLiteral("Akhir Proyek")};
    for (int project : {K, K2}) {
        SCOPED_TRACE(project);
        // What the project's documents are, from the documents themselves.
        QStringList expected = Rows(QStringLiteral("select J.JVNUMBER from JV J where exists (select 1 from JVDET D where D.JVID = J.JVID and "
                                                   "D.PROJECTID = %1) order by J.TRANSDATE").arg(project));
        if (project == K2)
            expected << QStringLiteral("PI-K2");
        if (project == K) {
            expected << QStringLiteral("PI-K1") << QStringLiteral("CHQ-K1") << QStringLiteral("SV-K1")
                     << Rows(QStringLiteral("select USEDNO from MATINUSED where PROJECTID = %1").arg(project));
        }
        const QStringList history = Rows(QStringLiteral("select TXNUMBER, TXTYPE, TXDATE from GET_PROJECTHISTORY(%1) order by TXDATE, TXTYPE")
                                             .arg(project));
        QStringList printedNumbers;
        int lastLine = -1;
        for (const QString& row : history) {
            const QString number = row.section(u':', 0, 0);
            const int type = row.section(u':', 1, 1).toInt();
            SCOPED_TRACE(number.toStdString());
            printedNumbers << number;
            // On the project's own page, in date and type order, with the type's text.
            EXPECT_EQ(PageOf(pages, number), PageOf(pages, project == K ? QStringLiteral("K") : QStringLiteral("K2")));
            int at = -1;
            for (int i = lastLine + 1; i < csvLines.size() && at < 0; ++i)
                if (Cells(csvLines[i]).contains(number))
                    at = i;
            ASSERT_GT(at, lastLine) << "printed after the row before it";
            lastLine = at;
            ASSERT_GE(type, 1);
            ASSERT_LE(type, 13);
            EXPECT_TRUE(Cells(csvLines[at]).contains(typeTexts[type])) << csvLines[at].toStdString();
        }
        for (const QString& number : expected)
            EXPECT_TRUE(printedNumbers.contains(number)) << number.toStdString();
    }
    EXPECT_NE(PageOf(pages, QStringLiteral("K")), PageOf(pages, QStringLiteral("K2"))) << "each project starts a page";
    const QString bill = LineWith(files.Csv, QStringLiteral("PI-K2")), voucher = LineWith(files.Csv, QStringLiteral("JV-K2"));
    ASSERT_FALSE(bill.isEmpty());
    EXPECT_LT(files.Csv.indexOf(bill), files.Csv.indexOf(voucher)) << "on one day the bill, type 4, before the voucher, type 11";
    EXPECT_TRUE(files.PdfText.contains(QLatin1String("Ruko Dua"))) << files.PdfText.toStdString();
    EXPECT_TRUE(files.PdfText.contains(QLatin1String("JV-K2")));
    EXPECT_TRUE(files.XlsxXml.contains(QLatin1String("CHQ-K1")));

    // The drill-downs: each kind of row opens its own window on its own document.
    const QStringList tags = testsupport::PreviewDrillTags(*w, QStringLiteral("MODULEDRILL"));
    const int jv = Rows(QStringLiteral("select JVID from JV where JVNUMBER = 'JV-P2'")).value(0).toInt();
    const struct {
        const char* Page;
        int Key;
        const char* Window;
        QString Number;
    } drills[] = {
        {"TShowPage_PurchaseInvoice", Bill, "TfrmAPInvoice", QStringLiteral("PI-K1")},
        {"TShowPage_VendorPayment", BillPayment, "TfrmAPCheque", QStringLiteral("CHQ-K1")},
        {"TShowPage_ReceiptItem", Receipt, "TfrmAPInvoice", QString()},
        {"TShowPage_MatInUsed", Uses.front(), "TfrmMatInUsed", QString()},
        {"TShowPage_JournalVoucher", jv, "TfrmActivity", QStringLiteral("JV-P2")},
        {"TShowPage_ProjectSurvey", 1, "TfrmPageNotAvailable", QString()},
    };
    for (const auto& d : drills) {
        SCOPED_TRACE(d.Page);
        const QStringList mine =
            tags.filter(QStringLiteral("<PAGENAME>%1</PAGENAME><RELATIONID>%2</RELATIONID>").arg(QLatin1String(d.Page)).arg(d.Key));
        // The number, the type and the date cell of the row.
        EXPECT_EQ(mine.size(), 3) << tags.join(u'\n').left(2000).toStdString();
        if (mine.isEmpty())
            continue;
        const QWidgetList before = QApplication::topLevelWidgets();
        Errors.clear();
        // A window that comes up modal is looked at and closed.
        bool modalSeen = false;
        QObject watch; // ends the watching with this drill
        testsupport::WhenModalShown<QWidget>(&watch, [&](QWidget* m) {
            modalSeen = m->inherits(d.Window);
            m->close();
        });
        EXPECT_TRUE(w->Generator()->DrillMemo(mine.first()));
        QApplication::processEvents();
        QWidget* opened = NewWindowOf(before, d.Window);
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
        if (modalSeen)
            continue;
        QStringList shown;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (!before.contains(t) && t->isVisible())
                shown << QString::fromLatin1(t->metaObject()->className());
        ASSERT_NE(opened, nullptr) << Errors.join(u'|').toStdString() << " shown: " << shown.join(u'|').toStdString();
        if (QLatin1String(d.Page) == QLatin1String("TShowPage_JournalVoucher"))
            EXPECT_NE(dynamic_cast<TfrmJV*>(opened), nullptr);
        if (!d.Number.isEmpty()) {
            bool shows = false;
            for (QLineEdit* e : opened->findChildren<QLineEdit*>())
                shows = shows || e->text() == d.Number;
            EXPECT_TRUE(shows) << d.Number.toStdString();
        }
        opened->close();
        QApplication::processEvents();
    }
    testsupport::ShotOfWindow(w, "project-history-report");
}

// The S-curve of K: one point per material in use, its cost the work in process it charged and
// its budget the budget cost of what it took; every project when none is chosen.
TEST_F(ProjectHistoryReportsTest, TheSCurveDrawsTheCostAndBudgetOfEachMaterialInUse)
{
    TfrmReportPriview* w = Open(EstimationTitle, QStringLiteral("Gedung"));
    ASSERT_NE(w, nullptr) << Errors.join(u'|').toStdString();
    const QList<DrawnSeries> drawn = Drawn(*w);
    ASSERT_EQ(drawn.size(), 2);
    QList<Currency> cost, budget;
    for (const QString& use : Rows(QStringLiteral("select ID from MATINUSED where PROJECTID = %1 order by USEDDATE").arg(K))) {
        cost << Sum(QStringLiteral("select sum(G.BASEAMOUNT) from MATINUSED M join GLHIST G on G.GLHISTID = M.GLHISTID and G.GLACCOUNT = "
                                   "'1320' where M.ID = %1").arg(use));
        budget << Sum(QStringLiteral("select sum(D.QUANTITY * D.UNITRATIO * B.STANDARDCOST) from MATINUSEDITEM D join PROJECTBUDGETITEM B on "
                                     "B.ID = %1 and B.ITEMNO = D.ITEMNO where D.ID = %2").arg(K).arg(use)) +
                  Sum(QStringLiteral("select sum(D.QUANTITY * B.STANDARDCOST) from MATINUSEDCOST D join PROJECTBUDGETCOST B on B.ID = %1 and "
                                     "B.COSTID = D.COSTID where D.ID = %2").arg(K).arg(use));
    }
    EXPECT_EQ(drawn[0].Values, cost);
    EXPECT_EQ(drawn[1].Values, budget);
    EXPECT_EQ(drawn[0].Title, QStringLiteral("Nilai"));
    EXPECT_EQ(w->Report()->PreparedPages().Page(0).Orientation, TfrxPageOrientation::Landscape);
    PreviewExports files;
    ASSERT_NO_FATAL_FAILURE(testsupport::ExportPreview(*w, QStringLiteral("kurva-s"), files));
    EXPECT_TRUE(files.PdfText.contains(EstimationTitle)) << files.PdfText.toStdString();
    testsupport::ShotOfWindow(w, "project-scurve");
    w->close();

    // Every project: the points of all materials in use.
    TfrmReportPriview* all = Open(EstimationTitle);
    ASSERT_NE(all, nullptr) << Errors.join(u'|').toStdString();
    const QList<DrawnSeries> allDrawn = Drawn(*all);
    ASSERT_EQ(allDrawn.size(), 2);
    EXPECT_EQ(allDrawn[0].Values.size(), Rows(QStringLiteral("select count(*) from MATINUSED")).value(0).toInt());
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// The expense payments of March: the voucher's lines under its number, date, project and bank,
// its total in the footer and the grand total under all; a voucher of May is left out.
TEST_F(ProjectHistoryReportsTest, TheExpensePaymentListTotalsTheVouchersOfThePeriod)
{
    {
        TdmProjectExpensePayment dm(nullptr, Db.get(), nullptr, 1);
        dm.SetRegisterEvents(false);
        dm.ConnectDatabase();
        dm.NewPayment();
        dm.PaymentDate = D(2026, 5, 4);
        ASSERT_TRUE(dm.SetProject(K));
        dm.SetPaid(QStringLiteral("1101"));
        dm.AppendLine(QStringLiteral("6301"), Amount("125000.5"), QStringLiteral("Minggu 9"));
        ASSERT_TRUE(dm.Save(true));
    }
    TfrmReportPriview* w = Open(PaymentTitle, {}, std::pair{D(2026, 3, 1), D(2026, 3, 31)});
    ASSERT_NE(w, nullptr) << Errors.join(u'|').toStdString();
    PreviewExports files;
    ASSERT_NO_FATAL_FAILURE(testsupport::ExportPreview(*w, QStringLiteral("pembayaran-beban"), files));
    const QString csv = testsupport::PreviewPagesCsv(*w);
    const QString number = Rows(QStringLiteral("select JVNUMBER from JV where JVID = %1").arg(PaymentJV)).value(0);
    EXPECT_TRUE(csv.contains(number)) << csv.toStdString();
    EXPECT_TRUE(csv.contains(QLatin1String("Gedung Kantor")));
    EXPECT_FALSE(csv.contains(QLatin1String("Minggu 9"))) << "May is outside the period";
    // Each line: the expense account, its name, its amount and memo, as in the voucher.
    for (const QString& line : Rows(QStringLiteral("select EXPENSEACCOUNT, AMOUNT, MEMO from PROJ_EXP_PAY_RPT(%1)").arg(PaymentJV))) {
        const QString memo = line.section(u':', 2);
        const QStringList cells = Cells(LineWith(files.Csv, memo));
        EXPECT_TRUE(cells.contains(QStringLiteral("6301"))) << cells.join(u'|').toStdString();
        EXPECT_TRUE(cells.contains(QStringLiteral("Upah tukang")));
        EXPECT_TRUE(cells.contains(Money(Amount(line.section(u':', 1, 1))))) << cells.join(u'|').toStdString();
    }
    // The voucher's total and the grand total: what the voucher moved into work in process.
    const Currency march = Sum(QStringLiteral("select sum(D.GLAMOUNT) from JVDET D join JV J on J.JVID = D.JVID where J.TRANSTYPE = 'PRJ' and "
                                              "J.TRANSDATE between '2026-03-01' and '2026-03-31' and D.GLACCOUNT = '1320'"));
    EXPECT_EQ(march, Amount("750000"));
    EXPECT_EQ(files.Csv.count(Money(march)), 2) << files.Csv.toStdString();
    testsupport::ExpectExportsShow(files, {number, QStringLiteral("Minggu 2")}, Money(march), QStringLiteral("750000"));
    // An expense line opens its voucher.
    const QStringList drills = testsupport::PreviewDrillTags(*w, QStringLiteral("MODULEDRILL"))
                                   .filter(QStringLiteral("<PAGENAME>TShowPage_JournalVoucher</PAGENAME><RELATIONID>%1</RELATIONID>").arg(PaymentJV));
    ASSERT_FALSE(drills.isEmpty());
    const QWidgetList before = QApplication::topLevelWidgets();
    EXPECT_TRUE(w->Generator()->DrillMemo(drills.first()));
    QApplication::processEvents();
    auto* voucher = dynamic_cast<TfrmJV*>(NewWindowOf(before, "TfrmActivity"));
    ASSERT_NE(voucher, nullptr) << Errors.join(u'|').toStdString();
    bool shows = false;
    for (QLineEdit* e : voucher->findChildren<QLineEdit*>())
        shows = shows || e->text() == number;
    EXPECT_TRUE(shows) << number.toStdString();
    voucher->close();

    // The clerk without the expense-payment right gets the refusal and no report.
    ExecCommit(QStringLiteral("update USERS set PROJEXPENSEPAYMENT = 0 where USERID = 1"));
    GetUserPrivilage()->Reload();
    Errors.clear();
    TfrmNvIndexReport* index = testsupport::ShowReportIndex(Category);
    EXPECT_EQ(testsupport::PreviewWithoutFormat(index, PaymentTitle), nullptr);
    EXPECT_EQ(Errors, QStringList{ReportFrameworkText::VIEW_RIGHT.Text()});
}

// The dialog shown for K, a payment of one labour line typed in as a clerk types it under the
// number; the voucher's number.
QString TypeExpensePayment(TfrmProjectExpensePayment* form, const QString& number, TDateTime date, const QString& amount, const QString& memo)
{
    form->AfterConstruction();
    ShowActive(form);
    form->edtVoucherNo->setFocus();
    form->edtVoucherNo->selectAll();
    QTest::keyClicks(form->edtVoucherNo, number);
    QTest::keyClick(form->edtVoucherNo, Qt::Key_Tab);
    form->edtDate->setFocus();
    form->edtDate->selectAll();
    QTest::keyClicks(form->edtDate, FormatDateTime(FormatSettings().ShortDateFormat, date));
    QTest::keyClick(form->edtDate, Qt::Key_Return);
    form->cboPaid->setFocus();
    for (int i = 0; i <= form->cboPaid->count() && form->cboPaid->currentData() != QVariant(QStringLiteral("1101")); ++i)
        QTest::keyClick(form->cboPaid, form->cboPaid->currentIndex() < form->cboPaid->findData(QStringLiteral("1101")) ? Qt::Key_Down : Qt::Key_Up);
    EXPECT_EQ(form->cboPaid->currentData().toString(), QStringLiteral("1101"));
    QTableWidget* grid = form->grdExpense;
    grid->setFocus();
    grid->setCurrentCell(0, TfrmProjectExpensePayment::ColAccount);
    QTest::keyClick(grid, Qt::Key_F2);
    QApplication::processEvents();
    QWidget* editor = QApplication::focusWidget();
    if (!editor)
        return {};
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    // Its first digit opens the account search, where the clerk types the rest and takes the
    // account with Enter; the line goes on to its amount.
    bool searched = false;
    testsupport::TakeFromAccountSearch(form, QStringLiteral("301"), QStringLiteral("6301"), &searched);
    QTest::keyClicks(editor, QStringLiteral("6"));
    EXPECT_TRUE(searched);
    if (!QApplication::activeWindow())
        form->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(form));
    QApplication::processEvents();
    QTest::keyClicks(QApplication::focusWidget(), amount);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    QTest::keyClicks(QApplication::focusWidget(), memo);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(form->Module().Lines.size(), 1u);
    return form->Module().VoucherNo;
}

// The dialog's Preview saves the voucher and previews it alone; its Printer prints it straight.
TEST_F(ProjectHistoryReportsTest, TheExpensePaymentDialogPrintsTheVoucherJustSaved)
{
    testsupport::ScriptedDialogs dialogs;
    auto form = std::make_unique<TfrmProjectExpensePayment>(nullptr, Db.get(), K, 1);
    const QString number = TypeExpensePayment(form.get(), QStringLiteral("PRJ-10"), D(2026, 4, 7), QStringLiteral("212500.75"), QStringLiteral("Minggu 5"));
    ASSERT_EQ(number, QStringLiteral("PRJ-10")) << dialogs.Messages().join(u'|').toStdString();

    dialogs.Answer(mrYes);
    const QList<TfrmReportPriview*> before = testsupport::ShownReportPreviews();
    form->popPreview->trigger();
    QApplication::processEvents();
    TfrmReportPriview* w = testsupport::NewReportPreview(before);
    ASSERT_NE(w, nullptr) << dialogs.Messages().join(u'|').toStdString() << Errors.join(u'|').toStdString();
    EXPECT_EQ(w->windowTitle(), PaymentTitle);
    // Saved once, and the print holds that voucher only.
    EXPECT_EQ(Rows(QStringLiteral("select count(*), max(TRANSTYPE) from JV where JVNUMBER = '%1'").arg(number)),
              QStringList{QStringLiteral("1:PRJ")});
    const QString csv = testsupport::PreviewPagesCsv(*w);
    EXPECT_TRUE(csv.contains(number)) << csv.toStdString();
    EXPECT_TRUE(csv.contains(QLatin1String("Minggu 5")));
    EXPECT_FALSE(csv.contains(QLatin1String("Minggu 1"))) << "the earlier voucher is not printed";
    const Currency total = Sum(QStringLiteral("select sum(D.GLAMOUNT) from JVDET D join JV J on J.JVID = D.JVID where J.JVNUMBER = '%1' and "
                                              "D.GLACCOUNT = '1320'").arg(number));
    EXPECT_EQ(total, Amount("212500.75"));
    EXPECT_TRUE(csv.contains(Money(total))) << csv.toStdString();
    testsupport::ShotOfWindow(w, "project-expense-payment-voucher");
    w->close();

    // Printer: the next voucher goes to the printer, alone, without a preview; its number, which
    // as a pattern would take in PRJ-10 too, is matched exactly.
    QString printed;
    TReportPrinterUnit::SetPagePrinter([&](TfrxPreparedPages& pages) { printed = frxCsvText(pages).remove(QLatin1Char('"')); });
    auto second = std::make_unique<TfrmProjectExpensePayment>(nullptr, Db.get(), K, 1);
    const QString next = TypeExpensePayment(second.get(), QStringLiteral("PRJ-1%"), D(2026, 4, 14), QStringLiteral("99000"), QStringLiteral("Minggu 6"));
    dialogs.Answer(mrYes);
    const QList<TfrmReportPriview*> shown = testsupport::ShownReportPreviews();
    second->popPrinter->trigger();
    QApplication::processEvents();
    TReportPrinterUnit::SetPagePrinter({});
    EXPECT_EQ(testsupport::NewReportPreview(shown), nullptr);
    EXPECT_EQ(next, QStringLiteral("PRJ-1%"));
    EXPECT_TRUE(printed.contains(next)) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QLatin1String("Minggu 6")));
    EXPECT_TRUE(printed.contains(Money(Amount("99000"))));
    EXPECT_FALSE(printed.contains(QLatin1String("Minggu 5")));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// A print whose save is refused, or that the clerk does not confirm, saves nothing and shows
// no print, the dialog staying open with what the clerk typed.
TEST_F(ProjectHistoryReportsTest, TheExpensePaymentDialogPrintsOnlyAVoucherItCouldSave)
{
    testsupport::ScriptedDialogs dialogs;
    const QString all = QStringLiteral("select count(*) from JV where TRANSTYPE = 'PRJ'");
    const QStringList vouchers = Rows(all);
    auto form = std::make_unique<TfrmProjectExpensePayment>(nullptr, Db.get(), K, 1);
    // A number the voucher may not carry: the save is refused, so nothing prints.
    TypeExpensePayment(form.get(), QStringLiteral("PRJ-O'1"), D(2026, 4, 9), QStringLiteral("7000"), QStringLiteral("Minggu R"));
    const int messages = dialogs.Messages().size();
    dialogs.Answer(mrYes);
    const QList<TfrmReportPriview*> shown = testsupport::ShownReportPreviews();
    form->popPreview->trigger();
    QApplication::processEvents();
    EXPECT_EQ(testsupport::NewReportPreview(shown), nullptr);
    EXPECT_EQ(dialogs.Messages().size(), messages + 1) << "the question alone: " << dialogs.Messages().join(u'|').toStdString();
    EXPECT_EQ(Errors.size(), 1) << "the refusal is told";
    EXPECT_TRUE(Errors.value(0).contains(u'\'')) << Errors.join(u'|').toStdString();
    Errors.clear();
    EXPECT_EQ(Rows(all), vouchers);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->Module().Lines.size(), 1u);

    // The clerk answers No to saving first: nothing is saved or printed.
    form->edtVoucherNo->setFocus();
    form->edtVoucherNo->selectAll();
    QTest::keyClicks(form->edtVoucherNo, QStringLiteral("PRJ-Q2"));
    dialogs.Answer(mrNo);
    form->popPrinter->trigger();
    QApplication::processEvents();
    EXPECT_EQ(testsupport::NewReportPreview(shown), nullptr);
    EXPECT_EQ(Rows(all), vouchers);
    EXPECT_TRUE(form->isVisible());

    // Then Yes: saved once and previewed alone.
    dialogs.Answer(mrYes);
    form->popPreview->trigger();
    QApplication::processEvents();
    TfrmReportPriview* w = testsupport::NewReportPreview(shown);
    ASSERT_NE(w, nullptr) << dialogs.Messages().join(u'|').toStdString() << Errors.join(u'|').toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from JV where JVNUMBER = 'PRJ-Q2'")), QStringList{QStringLiteral("1")});
    const QString csv = testsupport::PreviewPagesCsv(*w);
    EXPECT_TRUE(csv.contains(QLatin1String("Minggu R"))) << csv.toStdString();
    EXPECT_TRUE(csv.contains(Money(Amount("7000")))) << csv.toStdString();
    EXPECT_FALSE(csv.contains(QLatin1String("Minggu 1"))) << csv.toStdString();
    w->close();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// The planned and the real flow of each contractor project on its own page, rows by date, each
// row's balance the sum so far from zero at the project's start; the last balance is what the
// documents put in and took out.
TEST_F(ProjectHistoryReportsTest, TheCashFlowsRunABalanceFromZeroForEachProject)
{
    const struct {
        QString Title;
        int Kind;
        const char* Stem;
    } reports[] = {{CashFlowTitle, 0, "arus-kas"}, {RealCashFlowTitle, 1, "arus-kas-riil"}};
    for (const auto& r : reports) {
        SCOPED_TRACE(r.Stem);
        TfrmReportPriview* w = Open(r.Title);
        ASSERT_NE(w, nullptr) << Errors.join(u'|').toStdString();
        const QStringList pages = PageTexts(*w);
        PreviewExports files;
        ASSERT_NO_FATAL_FAILURE(testsupport::ExportPreview(*w, QLatin1String(r.Stem), files));
        const QStringList lines = files.Csv.split(u'\n');
        for (int project : {K, K2}) {
            SCOPED_TRACE(project);
            const QStringList flows = Rows(QStringLiteral("select INVOICENO, AMOUNT from GETTXCASHFLOWPROJECT(%1, %2) order by TXDATE, TXTYPE, TXID")
                                               .arg(project)
                                               .arg(r.Kind));
            Currency balance;
            int lastLine = -1;
            for (const QString& flow : flows) {
                const QString number = flow.section(u':', 0, 0);
                const Currency amount = Amount(flow.section(u':', 1, 1));
                balance += amount;
                SCOPED_TRACE(number.toStdString());
                EXPECT_EQ(PageOf(pages, number), PageOf(pages, project == K ? QStringLiteral("K") : QStringLiteral("K2")));
                int at = -1;
                for (int i = lastLine + 1; i < lines.size() && at < 0; ++i)
                    if (Cells(lines[i]).contains(number))
                        at = i;
                ASSERT_GT(at, lastLine);
                lastLine = at;
                const QStringList cells = Cells(lines[at]);
                ASSERT_GE(cells.size(), 2) << lines[at].toStdString();
                EXPECT_EQ(cells.at(cells.size() - 2), Money(amount)) << lines[at].toStdString();
                EXPECT_EQ(cells.last(), Money(balance)) << lines[at].toStdString();
            }
            EXPECT_EQ(balance, r.Kind == 0 ? PlannedFlow(project) : RealFlow(project));
        }
        EXPECT_NE(PageOf(pages, QStringLiteral("K")), PageOf(pages, QStringLiteral("K2")));
        EXPECT_TRUE(files.PdfText.contains(QLatin1String("Saldo"))) << files.PdfText.toStdString();
        EXPECT_TRUE(files.PdfText.contains(QLatin1String("Ruko Dua")));
        testsupport::ShotOfWindow(w, r.Kind == 0 ? "project-cash-flow" : "project-real-cash-flow");
        w->close();
    }
    // A flow row opens its document: K's bill in the planned flow.
    TfrmReportPriview* w = Open(CashFlowTitle, QStringLiteral("Gedung"));
    ASSERT_NE(w, nullptr);
    const QStringList tags = testsupport::PreviewDrillTags(*w, QStringLiteral("MODULEDRILL"))
                                 .filter(QStringLiteral("<PAGENAME>TShowPage_PurchaseInvoice</PAGENAME><RELATIONID>%1</RELATIONID>").arg(Bill));
    ASSERT_FALSE(tags.isEmpty());
    const QWidgetList before = QApplication::topLevelWidgets();
    EXPECT_TRUE(w->Generator()->DrillMemo(tags.first()));
    QApplication::processEvents();
    EXPECT_NE(NewWindowOf(before, "TfrmAPInvoice"), nullptr) << Errors.join(u'|').toStdString();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// The comparison opens on the first header project; the clerk picks K and the chart draws its
// planned and real balance at each date, as the documents sum up to that date.
TEST_F(ProjectHistoryReportsTest, TheComparisonDrawsThePlannedAndRealBalanceOfTheProjectPicked)
{
    QString shown;
    TfrmReportPriview* w = Open(CompareTitle, QStringLiteral("Gedung"), {}, nullptr, &shown);
    ASSERT_NE(w, nullptr) << Errors.join(u'|').toStdString();
    EXPECT_EQ(TNvxReportCashFlowCompare::FirstHeaderProject(), H) << "H, the first project with sub-projects";
    const QList<DrawnSeries> drawn = Drawn(*w);
    ASSERT_EQ(drawn.size(), 2);
    EXPECT_EQ(drawn[0].Title, QStringLiteral("Saldo"));
    EXPECT_EQ(drawn[1].Title, QStringLiteral("Saldo Riil"));
    // The dates on which either flow moves, and the sums up to each.
    const QStringList dates = Rows(QStringLiteral("select distinct TXDATE from GETTXCASHFLOWPROJECT(%1, 0) union select distinct TXDATE from "
                                                  "GETTXCASHFLOWPROJECT(%1, 1) order by 1").arg(K));
    ASSERT_FALSE(dates.isEmpty());
    QList<Currency> planned, real;
    for (const QString& day : dates) {
        planned << Sum(QStringLiteral("select sum(AMOUNT) from GETTXCASHFLOWPROJECT(%1, 0) where TXDATE <= '%2'").arg(K).arg(day));
        real << Sum(QStringLiteral("select sum(AMOUNT) from GETTXCASHFLOWPROJECT(%1, 1) where TXDATE <= '%2'").arg(K).arg(day));
    }
    EXPECT_EQ(drawn[0].Values, planned);
    EXPECT_EQ(drawn[1].Values, real);
    EXPECT_EQ(planned.last(), PlannedFlow(K));
    EXPECT_EQ(real.last(), RealFlow(K));
    PreviewExports files;
    ASSERT_NO_FATAL_FAILURE(testsupport::ExportPreview(*w, QStringLiteral("perbandingan"), files));
    EXPECT_TRUE(files.PdfText.contains(CompareTitle)) << files.PdfText.toStdString();
    testsupport::ShotOfWindow(w, "project-cash-flow-compare");
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// What each class writes and what a run adjusts: the project conditions are bound values, the
// S-curve calls its procedure with the chosen ID (-1 for all) without the contractor condition,
// the two flows differ in the kind they ask for, and the two classes named
// TNvxReportProjectPayment stay apart.
TEST_F(ProjectHistoryReportsTest, TheDefinitionsBindTheProjectAndKeepTheTwoPaymentBasesApart)
{
    const auto table = [](const TRptNode& root, const QString& alias) {
        const TRptList tables = root.Child("RELATEDTABLES").List("TABLE");
        for (int i = 0; i < tables.Count(); ++i)
            if (tables.Items(i).Text("ALIASTABLENAME") == alias)
                return tables.Items(i);
        return TRptNode();
    };
    for (int chosen : {-1, K}) {
        SCOPED_TRACE(chosen);
        auto s = ReportClassOf<TNvxReportProjectEstimation>().Create(false);
        s->Definition().Child("REPORTFILTERPROJECT").SetInteger("PROJECTID", chosen);
        auto fresh = ReportClassOf<TNvxReportProjectEstimation>().Create(false);
        fresh->PrepareRelatedTables(s->Definition());
        const TRptNode points = table(s->Definition(), QStringLiteral("GET_PROJECT_COSTPOINT"));
        EXPECT_EQ(points.Text("JOINFIELDS"), QStringLiteral("(PARAMPROJECTID)"));
        EXPECT_EQ(points.Text("FIXEDFILTER"), chosen == -1 ? QString() : QStringLiteral("AND GET_PROJECT_COSTPOINT.PROJECTID = PARAMPROJECTID"));

        for (const char* cls : {"TNvxReportContractorProjectHistory", "TNvxReportProjectCashFlow", "TNvxReportCashFlowCompare"}) {
            SCOPED_TRACE(cls);
            auto r = ReportClassRegistry().FindReportClass(QLatin1String(cls))->Create(false);
            r->Definition().Child("REPORTFILTERPROJECT").SetInteger("PROJECTID", chosen);
            ReportClassRegistry().FindReportClass(QLatin1String(cls))->Create(false)->PrepareRelatedTables(r->Definition());
            EXPECT_EQ(table(r->Definition(), QStringLiteral("CONTRACTORPROJECT")).Text("FIXEDFILTER"),
                      chosen == -1 ? QStringLiteral("AND CONTRACTORPROJECT.TYPEOFPROJECT = 1")
                                   : QStringLiteral("AND CONTRACTORPROJECT.PROJECTID = PARAMPROJECTID AND CONTRACTORPROJECT.TYPEOFPROJECT = 1"));
        }
    }
    for (const auto& [cls, kind] : {std::pair{"TNvxReportProjectCashFlow", 0}, std::pair{"TNvxReportProjectRealCashFlow", 1}}) {
        auto r = ReportClassRegistry().FindReportClass(QLatin1String(cls))->Create(false);
        const TRptNode flow = r->Definition().Child("RELATEDTABLES").List("TABLE").Items(1);
        EXPECT_EQ(flow.Text("JOINFIELDS"),
                  QStringLiteral("(CONTRACTORPROJECT.PROJECTID, %1) ON CONTRACTORPROJECT.PROJECTID = GETTXCASHFLOWPROJECT.PROJECTID ").arg(kind));
    }
    // The voucher print has no dates, the list a range of them.
    EXPECT_EQ(ReportClassOf<NvxReportProjectExpensePayment::TNvxReportProjectExpensePayment>().Create(false)->Definition().Integer("OPTIONPARAMDATE"), -1);
    EXPECT_EQ(ReportClassOf<NvxReportProjectExpensePayment::TNvxReportProjectExpensePaymentList>().Create(false)->Definition().Integer("OPTIONPARAMDATE"), 1);
    // The registry holds the billing terms under the shared name; the expense payments' base is
    // a class of its own, not registered.
    const TNvxReportClass* registered = ReportClassRegistry().FindReportClass(QStringLiteral("TNvxReportProjectPayment"));
    ASSERT_NE(registered, nullptr);
    EXPECT_EQ(registered, &ReportClassOf<TNvxReportProjectPayment>());
    EXPECT_NE(registered, &ReportClassOf<NvxReportProjectExpensePayment::TNvxReportProjectPayment>());
    EXPECT_EQ(registered->GetIndexGroup(), -1);
    EXPECT_EQ(ReportClassOf<NvxReportProjectExpensePayment::TNvxReportProjectPayment>().GetIndexGroup(), 12);
    for (const char* base : {"TNvxReportProjectPayment_RPT", "TNvxReportGeneralCashFlow"})
        EXPECT_EQ(ReportClassRegistry().FindReportClass(QLatin1String(base)), nullptr) << base;
    // Without a project that has sub-projects the comparison opens on every project.
    ExecCommit(QStringLiteral("update PROJECT set SUBPROJECTID = null where SUBPROJECTID is not null"));
    EXPECT_EQ(TNvxReportCashFlowCompare::FirstHeaderProject(), -1);
    EXPECT_EQ(ReportClassOf<TNvxReportCashFlowCompare>().Create(false)->Definition().Child("REPORTFILTERPROJECT").Integer("PROJECTID"), -1);
    EXPECT_EQ(ProjectHistoryReportClassNames(),
              (QStringList{QStringLiteral("TNvxReportContractorProjectHistory"), QStringLiteral("TNvxReportProjectEstimation"),
                           QStringLiteral("TNvxReportProjectExpensePayment"), QStringLiteral("TNvxReportProjectExpensePaymentList"),
                           QStringLiteral("TNvxReportProjectCashFlow"), QStringLiteral("TNvxReportProjectRealCashFlow"),
                           QStringLiteral("TNvxReportCashFlowCompare")}));
}

} // namespace projecthistorytest
