// The report preview window, shown offscreen: a report class opened by its name shows its pages,
// a click on a column title sorts, a double click on a drillable value opens the report behind
// it, the exports write the shown text, Cancel stops a preparation, and printing without the
// window prints the same pages.
#include "reports/generator/GeneratorFixture.h"

#include "reports/framework/NvxReport.h"
#include "reports/generator/ReportPriview.h"
#include "reports/generator/NvModifyFr3ReportForm.h"
#include "report/ReportData.h"
#include "rtl/DateTime.h"
#include "rtl/Variant.h"
#include "vcl/DBCtrls.h"
#include "core/UtilityPeriod.h"
#include "ui/NvLanguage.h"
#include "report/ReportPreview.h"
#include "shell/ShowPage.h"
#include "support/ScriptedDialogs.h"
#include "support/Screenshot.h"
#include "model/NvModelRegistration.h"
#include "model/NvObject.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>

namespace {

// A journal list as a report class: number, description, amount.
class TNvxReportJournalSample : public TNvxReport {
    NVX_REPORT_CLASS(TNvxReportJournalSample)
public:
    static int GetIndexGroup() { return 1; }
    static QString GetReportTitle() { return QStringLiteral("Journal sample"); }
    void DefineReport() override
    {
        TNvxReport::DefineReport();
        AddRelatedTable(QStringLiteral("JV"), QString(), QString(), QString());
        const TRptNode no = AddUsedColumnTitled(QStringLiteral("JV.JVNUMBER"), QStringLiteral("No. Bukti"), true);
        no.SetText("ORDER", QStringLiteral("ASC"));
        AddUsedColumnTitled(QStringLiteral("JV.TRANSDESCRIPTION"), QStringLiteral("Keterangan"), true).SetInteger("WIDTH", 160);
        const TRptNode amount = AddUsedColumnTitled(QStringLiteral("JV.JVAMOUNT"), QStringLiteral("Jumlah"), true);
        amount.SetInteger("DATATYPE", 2);
        amount.SetAlignment("ALIGNMENT", TRptAlignment::Right);
        Definition().Child("COLUMHEADER").SetFlag("VISIBLE", true);
        Definition().Child("REPORTHEADERS").List("HEADER").FindByHeaderType(2).SetText("TITLE", QStringLiteral("Journal sample"));
    }
};

// A document page that notes what it was opened with.
class TOpenedPage : public TShowPage {
public:
    static inline QStringList Opened;
    void Show() override { Opened << ClassName() + QLatin1Char(' ') + RecordIDText(); }
};

QList<TfrmReportPriview*> PreviewWindows()
{
    QList<TfrmReportPriview*> list;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<TfrmReportPriview*>(w); p && p->isVisible())
            list << p;
    return list;
}

QString PagesCsv(TfrmReportPriview& w)
{
    QString csv = frxCsvText(w.Report()->PreparedPages());
    return csv.remove(QLatin1Char('"'));
}

// Clicks (or double-clicks) the prepared item whose text or tag is the given one.
bool ClickItem(TfrmReportPriview& w, const QString& tagOrText, bool doubleClick)
{
    const TfrxPreparedPages& pages = w.Report()->PreparedPages();
    for (int p = 0; p < pages.Count(); ++p)
        for (const TfrxPreparedItem& item : pages.Page(p).Items)
            if (item.TagStr == tagOrText || item.Text == tagOrText) {
                w.Preview()->SetPageIndex(p);
                QApplication::processEvents();
                const QPoint at = w.Preview()->ViewportPoint(p, item.Bounds.center());
                if (doubleClick)
                    QTest::mouseDClick(w.Preview()->viewport(), Qt::LeftButton, {}, at);
                else
                    QTest::mouseClick(w.Preview()->viewport(), Qt::LeftButton, {}, at);
                QApplication::processEvents();
                return true;
            }
    return false;
}

} // namespace

class ReportPreviewTest : public ReportGeneratorTest {
protected:
    void SetUp() override
    {
        ReportGeneratorTest::SetUp();
        ReportClassRegistry().RegisterReportClass(ReportClassOf<TNvxReportJournalSample>());
        CreateRegisterShowPage();
        InstallReportFramework();
        InstallReportGenerator();
    }
    void TearDown() override
    {
        for (TfrmReportPriview* w : PreviewWindows())
            delete w;
        TfrmReportPriview::SetExportFileAsker({});
        TReportPrinterUnit::SetPagePrinter({});
        SetReportPreviewService({});
        ReportGeneratorTest::TearDown();
    }

    // A message nobody expected fails the test instead of waiting for an answer.
    testsupport::ScriptedDialogs Dialogs;

    TfrmReportPriview* OpenByName()
    {
        TRegisterShowPage* registry = GetRegisterShowPage();
        registry->ClearParams();
        registry->ShowPage(QStringLiteral("TNvxReportJournalSample"));
        const QList<TfrmReportPriview*> windows = PreviewWindows();
        return windows.isEmpty() ? nullptr : windows.last();
    }
};

TEST_F(ReportPreviewTest, OpenedByNameShowsTheReportAndSortsByAColumnTitle)
{
    TfrmReportPriview* w = OpenByName();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Journal sample"));
    w->resize(1600, 1000);
    testsupport::ShotOfWindow(w, "report-preview");
    ASSERT_GE(w->Report()->PreparedPages().Count(), 1);
    QString csv = PagesCsv(*w);
    for (const char* t : {"No. Bukti", "JV-001", "JV-005", "1,500.00", "-250.00"})
        EXPECT_TRUE(csv.contains(QLatin1String(t))) << t << "\n" << csv.toStdString();
    EXPECT_LT(csv.indexOf(QLatin1String("JV-001")), csv.indexOf(QLatin1String("JV-005")));

    // A click on the amount title sorts by amount, a second click the other way round.
    ASSERT_TRUE(ClickItem(*w, QStringLiteral("JV.JVAMOUNT"), false));
    csv = PagesCsv(*w);
    EXPECT_LT(csv.indexOf(QLatin1String("-250.00")), csv.indexOf(QLatin1String("700.00"))) << csv.toStdString();
    EXPECT_LT(csv.indexOf(QLatin1String("1,500.00")), csv.indexOf(QLatin1String("3,000.00"))) << csv.toStdString();
    ASSERT_TRUE(ClickItem(*w, QStringLiteral("JV.JVAMOUNT"), false));
    csv = PagesCsv(*w);
    EXPECT_LT(csv.indexOf(QLatin1String("3,000.00")), csv.indexOf(QLatin1String("1,500.00"))) << csv.toStdString();
    EXPECT_LT(csv.indexOf(QLatin1String("700.00")), csv.indexOf(QLatin1String("-250.00"))) << csv.toStdString();
}

TEST_F(ReportPreviewTest, ExportsWriteTheShownText)
{
    TfrmReportPriview* w = OpenByName();
    ASSERT_NE(w, nullptr);
    QTemporaryDir dir;
    TfrmReportPriview::SetExportFileAsker([&](TReportExportKind kind) {
        switch (kind) {
        case TReportExportKind::Pdf: return dir.filePath(QStringLiteral("r.pdf"));
        case TReportExportKind::Xlsx: return dir.filePath(QStringLiteral("r.xlsx"));
        case TReportExportKind::Csv: return dir.filePath(QStringLiteral("r.csv"));
        }
        return QString();
    });
    auto* exportButton = w->findChild<QToolButton*>(QStringLiteral("BtnExcel"));
    ASSERT_NE(exportButton, nullptr);
    ASSERT_EQ(exportButton->menu()->actions().size(), 3);
    for (QAction* a : exportButton->menu()->actions())
        a->trigger();
    QFile csv(dir.filePath(QStringLiteral("r.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(csv.readAll());
    EXPECT_TRUE(text.contains(QLatin1String("JV-003"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("3,000.00"))) << text.toStdString();
    // The workbook holds the texts as strings and the amounts as numbers.
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), dir.filePath(QStringLiteral("r.xlsx"))});
    ASSERT_TRUE(unzip.waitForFinished(30000));
    const QString xml = QString::fromUtf8(unzip.readAllStandardOutput());
    EXPECT_TRUE(xml.contains(QLatin1String("JV-003"))) << xml.left(2000).toStdString();
    EXPECT_TRUE(xml.contains(QLatin1String("<v>3000</v>"))) << xml.left(4000).toStdString();
    QFile pdf(dir.filePath(QStringLiteral("r.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
}

TEST_F(ReportPreviewTest, DoubleClickOnAValueOpensItsDocument)
{
    if (TRegisterObject::Instance().Count() == 0)
        RegisterBusinessObjects();
    static const TShowPageClassInfo voucher{"TShowPage_JournalVoucher", [] { return std::unique_ptr<TShowPage>(new TOpenedPage); }};
    static const TShowPageClassInfo payment{"TShowPage_OtherPayment", [] { return std::unique_ptr<TShowPage>(new TOpenedPage); }};
    GetRegisterShowPage()->RegisterClasses({&voucher, &payment});
    // An other payment is kept as a journal voucher; it opens in its own window.
    ExecCommit(QStringLiteral("update JV set SOURCE='GL', TRANSTYPE='PMT' where JVID=3"));
    TOpenedPage::Opened.clear();
    TfrmReportPriview* w = OpenByName();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(ClickItem(*w, QStringLiteral("JV-002"), true));
    ASSERT_TRUE(ClickItem(*w, QStringLiteral("JV-003"), true));
    EXPECT_EQ(TOpenedPage::Opened, (QStringList{QStringLiteral("TShowPage_JournalVoucher 2"), QStringLiteral("TShowPage_OtherPayment 3")}));
    // A value without a drill opens nothing.
    ASSERT_TRUE(ClickItem(*w, QStringLiteral("Jumlah"), true));
    EXPECT_EQ(TOpenedPage::Opened.size(), 2);
    EXPECT_EQ(PreviewWindows().size(), 1);
}

TEST_F(ReportPreviewTest, ReportDrillOpensTheReportFilteredToTheValue)
{
    TfrmReportPriview* w = OpenByName();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->Generator()->DrillMemo(QStringLiteral(
        "<RELATEDPAGE><DRILLTYPE>REPORTDRILL</DRILLTYPE><PAGENAME>TNvxReportJournalSample</PAGENAME><RELATIONID></RELATIONID>"
        "<FILTERS><FILTERLINE>JV.JVNUMBER#=#'JV-003'</FILTERLINE></FILTERS></RELATEDPAGE>")));
    const QList<TfrmReportPriview*> windows = PreviewWindows();
    ASSERT_EQ(windows.size(), 2);
    TfrmReportPriview* drilled = windows[0] == w ? windows[1] : windows[0];
    const QString csv = PagesCsv(*drilled);
    EXPECT_TRUE(csv.contains(QLatin1String("JV-003"))) << csv.toStdString();
    EXPECT_FALSE(csv.contains(QLatin1String("JV-002"))) << csv.toStdString();
    // A report drill to a name that is no report opens nothing.
    EXPECT_FALSE(w->Generator()->DrillMemo(QStringLiteral(
        "<RELATEDPAGE><DRILLTYPE>REPORTDRILL</DRILLTYPE><PAGENAME>TNoSuchReport</PAGENAME><RELATIONID></RELATIONID></RELATEDPAGE>")));
    EXPECT_EQ(PreviewWindows().size(), 2);
}

TEST_F(ReportPreviewTest, CancelStopsAPreparationAndTheWindowStaysUsable)
{
    TfrmReportPriview* w = OpenByName();
    ASSERT_NE(w, nullptr);
    QTimer::singleShot(0, w, [w] {
        ASSERT_TRUE(w->CancelButton()->isEnabled());
        QTest::mouseClick(w->CancelButton(), Qt::LeftButton);
    });
    w->RebuildReport();
    EXPECT_FALSE(w->LastError().isEmpty());
    EXPECT_EQ(w->Report()->PreparedPages().Count(), 0);
    EXPECT_TRUE(w->ReportIdle());
    EXPECT_FALSE(w->CancelButton()->isEnabled());
    // Refresh prepares it again.
    QTest::mouseClick(w->findChild<QToolButton*>(QStringLiteral("btnRefresh")), Qt::LeftButton);
    EXPECT_TRUE(w->LastError().isEmpty());
    EXPECT_TRUE(PagesCsv(*w).contains(QLatin1String("JV-005")));
}

TEST_F(ReportPreviewTest, PrintDirectPrintsTheReportWithoutTheWindow)
{
    QString printed;
    TReportPrinterUnit::SetPagePrinter([&](TfrxPreparedPages& pages) { printed = frxCsvText(pages).remove(QLatin1Char('"')); });
    std::unique_ptr<TNvxReport> report = ReportClassOf<TNvxReportJournalSample>().Create(false);
    report->PrintDirect();
    EXPECT_TRUE(PreviewWindows().isEmpty());
    EXPECT_TRUE(printed.contains(QLatin1String("JV-004"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QLatin1String("Journal sample"))) << printed.toStdString();
}

TEST_F(ReportPreviewTest, ClosingWhilePreparingStopsThePreparationAndKeepsTheWindow)
{
    TfrmReportPriview* w = OpenByName();
    ASSERT_NE(w, nullptr);
    QTimer::singleShot(0, w, [w] { w->close(); });
    w->RebuildReport();
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->LastError().isEmpty());
    EXPECT_EQ(w->Report()->PreparedPages().Count(), 0);
    // The next close closes it.
    QPointer<TfrmReportPriview> guard(w);
    w->close();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull() || !guard->isVisible());
}

TEST_F(ReportPreviewTest, ClosingTwiceWhilePreparingClosesOnlyWhenThePreparationHasEnded)
{
    TfrmReportPriview* w = OpenByName();
    ASSERT_NE(w, nullptr);
    QPointer<TfrmReportPriview> guard(w);
    bool visibleAtSecondClose = false;
    QTimer::singleShot(0, w, [w] { w->close(); });
    QTimer::singleShot(0, w, [w, &visibleAtSecondClose] {
        // A refresh asked for meanwhile leaves the running preparation alone.
        w->RebuildReport();
        w->close();
        visibleAtSecondClose = w->isVisible();
        // Events keep flowing while the preparation unwinds.
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });
    w->RebuildReport();
    // The window outlived its preparation; the preparation was stopped.
    ASSERT_FALSE(guard.isNull());
    EXPECT_TRUE(visibleAtSecondClose);
    EXPECT_FALSE(w->LastError().isEmpty());
    EXPECT_EQ(w->Report()->PreparedPages().Count(), 0);
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull() || !guard->isVisible());
}

TEST_F(ReportPreviewTest, SortingAFilteredReportKeepsItsFilterAndItsHeaderLine)
{
    TReportDefinition def = JournalDefinition();
    def.Root().Child("REPORTHEADERS").List("HEADER").Add().SetInteger("HEADERTYPE", 4);
    def.Root().List("ASSIGNEDREPORTFILTERS").AddFilterLine(QStringLiteral("JV.SOURCE#=#'GJ'"));
    AddColumn(def, QStringLiteral("JV.SOURCE"), QStringLiteral("Sumber"), 0, 40);
    auto* w = new TfrmReportPriview(def.ToXml(), Db.get());
    w->show();
    w->ShowReport();
    const QString line = ProjectResourceString::STR_FILTEREDBY.Text() + QStringLiteral("Sumber");
    for (int click = 0; click < 3; ++click) {
        const QString csv = PagesCsv(*w);
        EXPECT_TRUE(csv.contains(line)) << click << "\n" << csv.toStdString();
        EXPECT_FALSE(csv.contains(line + QStringLiteral(", "))) << click << "\n" << csv.toStdString();
        EXPECT_TRUE(csv.contains(QLatin1String("JV-003"))) << click << "\n" << csv.toStdString();
        EXPECT_FALSE(csv.contains(QLatin1String("JV-004"))) << click << "\n" << csv.toStdString();
        ASSERT_TRUE(ClickItem(*w, QStringLiteral("JV.JVAMOUNT"), false));
    }
}

TEST_F(ReportPreviewTest, RefreshShowsWhatOthersCommittedAndNothingTheyHaveNot)
{
    TfrmReportPriview* w = OpenByName();
    ASSERT_NE(w, nullptr);
    // Another user posts a voucher and commits; a third one is still saving.
    ExecOnFile(Company.Path(), QStringLiteral("insert into JV (JVID, JVNUMBER, SOURCE, TRANSTYPE, TRANSDATE, JVAMOUNT, TRANSDESCRIPTION, POSTED) "
                                              "values (6, 'JV-006', 'GJ', 'GJ', '2024-03-29', 42, 'Committed', 1)"));
    testsupport::SecondUser saving(Company.Path(),
                                   QStringLiteral("insert into JV (JVID, JVNUMBER, SOURCE, TRANSTYPE, TRANSDATE, JVAMOUNT, TRANSDESCRIPTION, POSTED) "
                                                  "values (7, 'JV-007', 'GJ', 'GJ', '2024-03-30', 43, 'Pending', 1)"));
    QTest::mouseClick(w->findChild<QToolButton*>(QStringLiteral("btnRefresh")), Qt::LeftButton);
    const QString csv = PagesCsv(*w);
    EXPECT_TRUE(w->LastError().isEmpty()) << w->LastError().toStdString();
    EXPECT_TRUE(csv.contains(QLatin1String("JV-006"))) << csv.toStdString();
    EXPECT_FALSE(csv.contains(QLatin1String("JV-007"))) << csv.toStdString();
}

TEST_F(ReportPreviewTest, ADefinitionThatCannotBeBuiltLeavesNoWindowBehind)
{
    TReportDefinition def = JournalDefinition();
    def.Root().Child("USEDCOLUMNS").List("COLUMN").AddColumn(QStringLiteral("NOTABLE"));
    EXPECT_THROW(ShowReportPreview(def.ToXml()), EReportGeneratorError);
    QApplication::processEvents();
    EXPECT_TRUE(PreviewWindows().isEmpty());
    // A good one opens afterwards.
    TfrmReportPriview* w = OpenByName();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(PagesCsv(*w).contains(QLatin1String("JV-005")));
}

TEST_F(ReportPreviewTest, ACancelledReportExportsAndPrintsWithoutFailing)
{
    TfrmReportPriview* w = OpenByName();
    ASSERT_NE(w, nullptr);
    QTimer::singleShot(0, w, [w] { QTest::mouseClick(w->CancelButton(), Qt::LeftButton); });
    w->RebuildReport();
    ASSERT_EQ(w->Report()->PreparedPages().Count(), 0);
    QTemporaryDir dir;
    TfrmReportPriview::SetExportFileAsker([&](TReportExportKind kind) {
        return dir.filePath(kind == TReportExportKind::Pdf ? QStringLiteral("r.pdf") : kind == TReportExportKind::Xlsx ? QStringLiteral("r.xlsx") : QStringLiteral("r.csv"));
    });
    int printed = 0;
    TReportPrinterUnit::SetPagePrinter([&](TfrxPreparedPages&) { ++printed; });
    for (QAction* a : w->findChild<QToolButton*>(QStringLiteral("BtnExcel"))->menu()->actions())
        a->trigger();
    QTest::mouseClick(w->findChild<QToolButton*>(QStringLiteral("btnPrint")), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(w->isVisible());
    EXPECT_LE(printed, 1);
}

TEST_F(ReportPreviewTest, DraggingAColumnsMarkWidensItAndATitleUnderTheMouseTurnsRed)
{
    TfrmReportPriview* w = OpenByName();
    ASSERT_NE(w, nullptr);
    w->resize(1600, 1000);
    QApplication::processEvents();
    const auto find = [&](const auto& match) -> std::pair<int, const TfrxPreparedItem*> {
        const TfrxPreparedPages& pages = w->Report()->PreparedPages();
        for (int p = 0; p < pages.Count(); ++p)
            for (const TfrxPreparedItem& item : pages.Page(p).Items)
                if (match(item))
                    return {p, &item};
        return {-1, nullptr};
    };
    const auto amountTitle = [&] { return find([](const TfrxPreparedItem& i) { return i.Text == QLatin1String("Jumlah"); }); };
    auto [titlePage, title] = amountTitle();
    ASSERT_NE(title, nullptr);
    const double titleLeft = title->Bounds.left();
    // The mark behind the description's title (the second column).
    auto [markPage, mark] = find([](const TfrxPreparedItem& i) { return i.TagStr == QLatin1String("SPLITER") && i.Style->Tag == 1; });
    ASSERT_NE(mark, nullptr);
    w->Preview()->SetPageIndex(markPage);
    QApplication::processEvents();
    const QPoint down = w->Preview()->ViewportPoint(markPage, mark->Bounds.center());
    QTest::mousePress(w->Preview()->viewport(), Qt::LeftButton, {}, down);
    QTest::mouseMove(w->Preview()->viewport(), down + QPoint(60, 0));
    QTest::mouseRelease(w->Preview()->viewport(), Qt::LeftButton, {}, down + QPoint(60, 0));
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    // The pages are made again with the description wider: the amount's title stands further right.
    std::tie(titlePage, title) = amountTitle();
    ASSERT_NE(title, nullptr);
    EXPECT_GT(title->Bounds.left(), titleLeft + 5);
    EXPECT_GT(w->Generator()->Definition().Child("USEDCOLUMNS").List("COLUMN").FindByAliasName(QStringLiteral("JV.TRANSDESCRIPTION")).Integer("WIDTH"), 160);

    // A column title under the mouse turns red; away from it, it takes its colour again.
    w->Preview()->SetPageIndex(titlePage);
    QApplication::processEvents();
    const QPoint over = w->Preview()->ViewportPoint(titlePage, title->Bounds.center());
    QTest::mouseMove(w->Preview()->viewport(), over);
    QApplication::processEvents();
    std::tie(titlePage, title) = amountTitle();
    EXPECT_EQ(title->Style->FontColor, QColor(Qt::red));
    QTest::mouseMove(w->Preview()->viewport(), QPoint(2, 2));
    QApplication::processEvents();
    std::tie(titlePage, title) = amountTitle();
    EXPECT_NE(title->Style->FontColor, QColor(Qt::red));
}

TEST(ModifyDesignedReport, EditsTheParametersOfTheLayoutsKindAndCancelLeavesThem)
{
    // Two date ranges side by side: a wide window with four dates from the variables (a Null one
    // shows today).
    TfrxReport report;
    TfrxVariables* v = report.Variables();
    v->SetValue(QStringLiteral("OPTIONPARAMDATE"), 2);
    v->SetValue(QStringLiteral("PARAMDATE1"), QStringLiteral("'1/1/2024'"));
    v->SetValue(QStringLiteral("PARAMDATE2"), QStringLiteral("'3/31/2024'"));
    v->SetValue(QStringLiteral("PARAMDATE3"), QStringLiteral("'1/1/2023'"));
    v->SetValue(QStringLiteral("PARAMDATE4"), QVariant::fromValue(nullptr));
    ASSERT_TRUE(TfrmModifyDesignedReport::HasParameters(report));
    {
        TfrmModifyDesignedReport dialog(nullptr, &report);
        EXPECT_EQ(dialog.ParameterKind(), 2);
        EXPECT_EQ(dialog.width(), 440);
        EXPECT_EQ(dialog.PageControlParameter->currentWidget()->objectName(), QStringLiteral("TabDateFromToFromTo"));
        EXPECT_EQ(dialog.DateSelectedFrom->Date(), EncodeDate(2024, 1, 1));
        EXPECT_EQ(dialog.DateSelectedTo->Date(), EncodeDate(2024, 3, 31));
        EXPECT_EQ(dialog.DateCompareFrom->Date(), EncodeDate(2023, 1, 1));
        EXPECT_EQ(dialog.DateCompareTo->Date(), Date());
        dialog.DateCompareTo->SetDate(EncodeDate(2023, 3, 31));
        // Cancel writes nothing.
        QTimer::singleShot(0, &dialog, [&] { dialog.btnClose->click(); });
        EXPECT_EQ(dialog.ShowModal(), mrCancel);
        EXPECT_TRUE(VarIsNullOrEmpty(v->Value(QStringLiteral("PARAMDATE4"))));
        // OK writes the four dates as quoted month/day/year texts.
        QTimer::singleShot(0, &dialog, [&] { dialog.btnOk->click(); });
        EXPECT_EQ(dialog.ShowModal(), mrOk);
    }
    EXPECT_EQ(v->Value(QStringLiteral("PARAMDATE1")).toString(), QStringLiteral("'1/1/2024'"));
    EXPECT_EQ(v->Value(QStringLiteral("PARAMDATE4")).toString(), QStringLiteral("'3/31/2023'"));

    // Periods, years and a single date: the narrow window; Null numbers show the current ones.
    int year = 0, month = 0, day = 0;
    DecodeDate(Date(), year, month, day);
    v->SetValue(QStringLiteral("OPTIONPARAMDATE"), 4);
    v->SetValue(QStringLiteral("PARAMMONTH1"), 2);
    v->SetValue(QStringLiteral("PARAMYEAR1"), 2024);
    v->SetValue(QStringLiteral("PARAMMONTH2"), QVariant::fromValue(nullptr));
    v->SetValue(QStringLiteral("PARAMYEAR2"), QVariant::fromValue(nullptr));
    {
        TfrmModifyDesignedReport dialog(nullptr, &report);
        EXPECT_EQ(dialog.width(), 220);
        EXPECT_EQ(dialog.PeriodMonthFrom->value(), 2);
        EXPECT_EQ(dialog.PeriodYearFrom->value(), 2024);
        EXPECT_EQ(dialog.PeriodMonthTo->value(), month);
        EXPECT_EQ(dialog.PeriodYearTo->value(), year);
        dialog.PeriodMonthTo->setValue(6);
        dialog.PeriodYearTo->setValue(2024);
        dialog.StoreParameters();
    }
    EXPECT_EQ(v->Value(QStringLiteral("PARAMMONTH2")).toInt(), 6);
    EXPECT_EQ(v->Value(QStringLiteral("PARAMYEAR2")).toInt(), 2024);
    // A kind outside the seven shows no page and writes nothing.
    v->SetValue(QStringLiteral("OPTIONPARAMDATE"), 9);
    TfrmModifyDesignedReport other(nullptr, &report);
    EXPECT_EQ(other.ParameterKind(), -1);
    other.StoreParameters();
    EXPECT_EQ(v->Value(QStringLiteral("PARAMMONTH2")).toInt(), 6);
    TfrxReport none;
    EXPECT_FALSE(TfrmModifyDesignedReport::HasParameters(none));
}

TEST(ModifyDesignedReport, ShowsItsIndonesianTexts)
{
    TfrxReport report;
    report.Variables()->SetValue(QStringLiteral("OPTIONPARAMDATE"), 1);
    TfrmModifyDesignedReport dialog(nullptr, &report);
    dialog.show();
    QApplication::processEvents();
    testsupport::ShotOfWindow(&dialog, "modify-designed-report");
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Ubah Laporan"));
    EXPECT_EQ(dialog.btnClose->text(), QStringLiteral("Batal"));
    const auto* from = dialog.findChild<QLabel*>(QStringLiteral("lblDateFrom"));
    ASSERT_NE(from, nullptr);
    EXPECT_EQ(from->text(), QStringLiteral("&Dari"));
}
