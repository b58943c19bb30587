// The report preview window, shown offscreen: a report class opened by its name shows its pages,
// a click on a column title sorts, a double click on a drillable value opens the report behind
// it, the exports write the shown text, Cancel stops a preparation, and printing without the
// window prints the same pages.
#include "reports/generator/GeneratorFixture.h"

#include "reports/framework/NvxReport.h"
#include "reports/generator/ReportPriview.h"
#include "reports/generator/NvModifyFr3ReportForm.h"
#include "reports/generator/EditPreparedPageForm.h"
#include "core/DatabaseDM.h"
#include "reports/designer/NvReportFormatsForm.h"
#include "report/ReportData.h"
#include "rtl/DateTime.h"
#include "rtl/Variant.h"
#include "vcl/DBCtrls.h"
#include "core/UtilityPeriod.h"
#include "core/UtilitySettings.h"
#include "ui/NvLanguage.h"
#include "shell/ResourceStringUnit.h"
#include "report/ReportPreview.h"
#include "ui/ShowPage.h"
#include "support/LayoutFaults.h"
#include "support/ScriptedDialogs.h"
#include "support/Screenshot.h"
#include "model/NvModelRegistration.h"
#include "model/NvObject.h"
#include "model/property/NvLookupProperty.h"

#include "os/MailFile.h"
#include "report/PreparedPages.h"
#include "report/ReportExport.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QImage>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QUrlQuery>
#include <QtGui/QDesktopServices>
#include <QtCore/QTemporaryDir>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>

namespace {

// A journal list as a report class: number, description, amount.
class TNvxReportJournalSample : public TNvxReport {
    // The alias given to each column is also the tag its title carries on the pages, so tests find
    // a title by "JV.JVAMOUNT" and a cell by its text.
    NVX_REPORT_CLASS(TNvxReportJournalSample)
public:
    static int GetIndexGroup() { return 1; }
    static QString GetReportTitle() { return QStringLiteral("Journal sample"); }
    // The base definition is made first because the lines after it look up parts of the definition
    // that are not created here. The order of the columns matters too: the description comes
    // second, and the dragging test finds its mark by that position, 1 counted from 0.
    void DefineReport() override
    {
        TNvxReport::DefineReport();
        AddRelatedTable(QStringLiteral("JV"), QString(), QString(), QString());
        const TRptNode no = AddUsedColumnTitled(QStringLiteral("JV.JVNUMBER"), QStringLiteral("No. Bukti"), true);
        // Ascending by number is the report's own order, JV-001 to JV-005. The tests that clear a
        // sort, reset a layout or find the vouchers in turn compare against it.
        no.SetText("ORDER", QStringLiteral("ASC"));
        // The dragging test takes 160 as the starting width and expects more than that afterwards,
        // so the two numbers have to change together.
        AddUsedColumnTitled(QStringLiteral("JV.TRANSDESCRIPTION"), QStringLiteral("Keterangan"), true).SetInteger("WIDTH", 160);
        const TRptNode amount = AddUsedColumnTitled(QStringLiteral("JV.JVAMOUNT"), QStringLiteral("Jumlah"), true);
        amount.SetInteger("DATATYPE", 2);
        amount.SetAlignment("ALIGNMENT", TRptAlignment::Right);
        Definition().Child("COLUMHEADER").SetFlag("VISIBLE", true);
        // The header is looked up by its type, not added here. Its text is the same as the one
        // GetReportTitle returns: the print test looks for it in the printed pages, the opening
        // test in the window's caption.
        Definition().Child("REPORTHEADERS").List("HEADER").FindByHeaderType(2).SetText("TITLE", QStringLiteral("Journal sample"));
    }
};

// A document page that notes what it was opened with.
class TOpenedPage : public TShowPage {
public:
    // The registry makes the pages itself, so a test has no pointer to them; the record of
    // openings is therefore shared by all instances. It outlives a test, which has to clear it
    // before counting.
    static inline QStringList Opened;
    // An entry is the class name, a blank and the record's id, such as "TShowPage_JournalVoucher
    // 2". The drill test registers this one C++ type under two names and tells them apart by
    // ClassName.
    void Show() override { Opened << ClassName() + QLatin1Char(' ') + RecordIDText(); }
};

// Windows that are hidden, such as one closed and waiting for its deletion, are left out. The
// order is the one Qt gives its top-level widgets, so a test with two windows compares pointers to
// tell them apart. The list is a copy and can be walked while windows are deleted.
QList<TfrmReportPriview*> PreviewWindows()
{
    QList<TfrmReportPriview*> list;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<TfrmReportPriview*>(w); p && p->isVisible())
            list << p;
    return list;
}

// The mail program as Qt's desktop services reach it: notes the addresses it is handed.
class TMailProgram : public QObject {
    Q_OBJECT
public:
    QList<QUrl> Opened;
public Q_SLOTS:
    // Qt's desktop services call this slot by its name as a string, so the name and the text
    // "open" given to setUrlHandler must stay the same, and the class needs its meta object.
    void open(const QUrl& url) { Opened << url; }
};

// Reads the pages on view, which are those of a file while one is open, whereas PagesCsv stays
// with the report's own. The quotes are removed so that texts can be searched for plainly; a comma
// inside "3,000.00" then looks like a separator, so the result is for searching and comparing, not
// for splitting into cells.
QString ShownCsv(TfrmReportPriview& w)
{
    QString csv = frxCsvText(w.ShownPages());
    return csv.remove(QLatin1Char('"'));
}

// Reads the report's own pages even while the window shows an opened file, so a test can check
// that opening a file left them alone.
QString PagesCsv(TfrmReportPriview& w)
{
    QString csv = frxCsvText(w.Report()->PreparedPages());
    return csv.remove(QLatin1Char('"'));
}

// The same, the time the footer prints masked: the report built again a minute later is still
// the same report.
QString PagesCsvAnyTime(TfrmReportPriview& w)
{
    // A footer ending in " - 14:05" becomes " - hh:mm". Without the mask, two equal reports would
    // differ whenever the minute turned between their preparations.
    static const QRegularExpression printedAt(QStringLiteral(" - \\d{2}:\\d{2}"));
    return PagesCsv(w).replace(printedAt, QStringLiteral(" - hh:mm"));
}

// Clicks (or double-clicks) the prepared item whose text or tag is the given one.
bool ClickItem(TfrmReportPriview& w, const QString& tagOrText, bool doubleClick)
{
    // The search goes page by page and stops at the first item whose tag or text is exactly the
    // given one. "JV.JVAMOUNT" thus finds a column title by its tag, "JV-002" a cell by its text.
    const TfrxPreparedPages& pages = w.Report()->PreparedPages();
    for (int p = 0; p < pages.Count(); ++p)
        for (const TfrxPreparedItem& item : pages.Page(p).Items)
            if (item.TagStr == tagOrText || item.Text == tagOrText) {
                // The page is brought into view and the events are run before the point is worked
                // out, because a viewport point depends on where the view is scrolled to.
                w.Preview()->SetPageIndex(p);
                QApplication::processEvents();
                const QPoint at = w.Preview()->ViewportPoint(p, item.Bounds.center());
                if (doubleClick)
                    QTest::mouseDClick(w.Preview()->viewport(), Qt::LeftButton, {}, at);
                else
                    QTest::mouseClick(w.Preview()->viewport(), Qt::LeftButton, {}, at);
                QApplication::processEvents();
                // The function leaves at once after the click. A click may have the pages prepared
                // again, and the loops would then go on over items that no longer exist.
                return true;
            }
    // False means that no page holds such an item and nothing was clicked. Callers assert the
    // result, so that a missing title is not taken for a click without effect.
    return false;
}

} // namespace

// Each test opens real preview windows over the fixture's company database and answers the
// questions of the window through static hooks. Those hooks and the windows outlive a test body,
// so TearDown has to clear both before the next test starts.
class ReportPreviewTest : public ReportGeneratorTest {
protected:
    // OpenByName reaches the report through the page registry by its class name, so the class, the
    // registry and the report framework have to be in place before a test body runs. The base
    // fixture is set up before any of them.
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
        // The windows go before the base fixture is taken down, since a preview can be built on
        // the fixture's database connection. Tests may leave a visible window behind and rely on
        // this loop, even when an assertion ended them early.
        for (TfrmReportPriview* w : PreviewWindows())
            delete w;
        // The hooks are static and the tests install lambdas that refer to their own locals, such
        // as a temporary folder. Left in place, they would be called in a later test after those
        // locals are gone.
        TfrmReportPriview::SetExportFileAsker({});
        TfrmReportPriview::SetReportFileAsker({});
        TfrmReportPriview::SetFindTextAsker({});
        TReportPrinterUnit::SetPagePrinter({});
        SetReportPreviewService({});
        ReportGeneratorTest::TearDown();
    }

    // A message nobody expected fails the test instead of waiting for an answer.
    testsupport::ScriptedDialogs Dialogs;

    // Opens the sample the way the program opens a page, by class name through the registry.
    // Parameters of an earlier opening are cleared first so that they do not reach this one. The
    // result is null when no preview is visible afterwards, which callers assert against.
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
    // Presence is checked before order: indexOf gives -1 for a missing text, and -1 would pass as
    // "earlier" in the comparison below.
    for (const char* t : {"No. Bukti", "JV-001", "JV-005", "1,500.00", "-250.00"})
        EXPECT_TRUE(csv.contains(QLatin1String(t))) << t << "\n" << csv.toStdString();
    EXPECT_LT(csv.indexOf(QLatin1String("JV-001")), csv.indexOf(QLatin1String("JV-005")));

    // A double click on the amount title sorts by amount, a second one the other way round.
    ASSERT_TRUE(ClickItem(*w, QStringLiteral("JV.JVAMOUNT"), true));
    // The pages were prepared again, so their text has to be read anew. Two pairs fix the
    // direction: -250.00 before 700.00 and 1,500.00 before 3,000.00. The second double click has
    // to turn both round.
    csv = PagesCsv(*w);
    EXPECT_LT(csv.indexOf(QLatin1String("-250.00")), csv.indexOf(QLatin1String("700.00"))) << csv.toStdString();
    EXPECT_LT(csv.indexOf(QLatin1String("1,500.00")), csv.indexOf(QLatin1String("3,000.00"))) << csv.toStdString();
    ASSERT_TRUE(ClickItem(*w, QStringLiteral("JV.JVAMOUNT"), true));
    csv = PagesCsv(*w);
    EXPECT_LT(csv.indexOf(QLatin1String("3,000.00")), csv.indexOf(QLatin1String("1,500.00"))) << csv.toStdString();
    EXPECT_LT(csv.indexOf(QLatin1String("700.00")), csv.indexOf(QLatin1String("-250.00"))) << csv.toStdString();
}

// The title sorts on a double click only; the arrow beside the sorted title clears the sort with
// one click, and the rows come back in the report's own order.
TEST_F(ReportPreviewTest, ATitleSortsOnADoubleClickAndTheArrowBesideItClearsTheSort)
{
    TfrmReportPriview* w = OpenByName();
    ASSERT_NE(w, nullptr);
    // Counts the arrows over all pages, recognising one by the cursor number in its style. It
    // reads the report afresh at each call, so it can be used before and after a preparation.
    const auto arrows = [w] {
        int n = 0;
        const TfrxPreparedPages& pages = w->Report()->PreparedPages();
        for (int p = 0; p < pages.Count(); ++p)
            for (const TfrxPreparedItem& item : pages.Page(p).Items)
                n += item.Style->Cursor == 216 ? 1 : 0;
        return n;
    };
    // Taken with the time masked, because it is compared at the end with pages that have been
    // prepared twice since.
    const QString before = PagesCsvAnyTime(*w);
    ASSERT_TRUE(ClickItem(*w, QStringLiteral("JV.JVAMOUNT"), false));
    EXPECT_EQ(PagesCsvAnyTime(*w), before);
    EXPECT_EQ(arrows(), 0);
    ASSERT_TRUE(ClickItem(*w, QStringLiteral("JV.JVAMOUNT"), true));
    QString csv = PagesCsv(*w);
    EXPECT_LT(csv.indexOf(QLatin1String("-250.00")), csv.indexOf(QLatin1String("700.00"))) << csv.toStdString();
    // The count must be exactly one: it shows that the sort marked one title, and that the loop
    // below has a single thing to click.
    ASSERT_EQ(arrows(), 1);
    // One click on the arrow.
    const TfrxPreparedPages& pages = w->Report()->PreparedPages();
    bool clicked = false;
    // Both loops end with the click, the inner one by break and the outer one by the flag. The
    // click has the report prepared again, so going on would walk over items that have been
    // replaced.
    for (int p = 0; p < pages.Count() && !clicked; ++p)
        for (const TfrxPreparedItem& item : pages.Page(p).Items)
            if (item.Style->Cursor == 216) {
                w->Preview()->SetPageIndex(p);
                QApplication::processEvents();
                QTest::mouseClick(w->Preview()->viewport(), Qt::LeftButton, {}, w->Preview()->ViewportPoint(p, item.Bounds.center()));
                QApplication::processEvents();
                clicked = true;
                break;
            }
    ASSERT_TRUE(clicked);
    EXPECT_EQ(arrows(), 0);
    EXPECT_EQ(PagesCsvAnyTime(*w), before);
}

TEST_F(ReportPreviewTest, ExportsWriteTheShownText)
{
    TfrmReportPriview* w = OpenByName();
    ASSERT_NE(w, nullptr);
    QTemporaryDir dir;
    // Answers in place of the file dialog, with one file name for each export kind, so the checks
    // below know where each format went. The lambda refers to the local folder, which is why
    // TearDown removes it.
    TfrmReportPriview::SetExportFileAsker([&](TReportExportKind kind) {
        switch (kind) {
        case TReportExportKind::Pdf: return dir.filePath(QStringLiteral("r.pdf"));
        case TReportExportKind::Xlsx: return dir.filePath(QStringLiteral("r.xlsx"));
        case TReportExportKind::Csv: return dir.filePath(QStringLiteral("r.csv"));
        case TReportExportKind::Html: return dir.filePath(QStringLiteral("r.html"));
        case TReportExportKind::Text: return dir.filePath(QStringLiteral("r.txt"));
        case TReportExportKind::Xml: return dir.filePath(QStringLiteral("r.xml"));
        case TReportExportKind::Rtf: return dir.filePath(QStringLiteral("r.rtf"));
        case TReportExportKind::Bmp: return dir.filePath(QStringLiteral("r.bmp"));
        case TReportExportKind::Jpeg: return dir.filePath(QStringLiteral("r.jpg"));
        case TReportExportKind::Tiff: return dir.filePath(QStringLiteral("r.tif"));
        case TReportExportKind::Ods: return dir.filePath(QStringLiteral("r.ods"));
        case TReportExportKind::Odt: return dir.filePath(QStringLiteral("r.odt"));
        }
        return QString();
    });
    auto* exportButton = w->findChild<QToolButton*>(QStringLiteral("BtnExcel"));
    ASSERT_NE(exportButton, nullptr);
    // Twelve entries match the twelve kinds answered above. A new export format needs a case there
    // and a new count here and in the Save menu's test.
    ASSERT_EQ(exportButton->menu()->actions().size(), 12);
    // The files are read straight after this loop, without running events in between. An export
    // therefore has to be finished on disk when trigger returns.
    for (QAction* a : exportButton->menu()->actions())
        a->trigger();
    QFile csv(dir.filePath(QStringLiteral("r.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(csv.readAll());
    EXPECT_TRUE(text.contains(QLatin1String("JV-003"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("3,000.00"))) << text.toStdString();
    // The workbook holds the texts as strings and the amounts as numbers.
    QProcess unzip;
    // With -p, unzip writes the contents of all members to its standard output, so the search
    // needs no knowledge of how the workbook names its parts. The test needs that program on the
    // path; if it cannot be started, waitForFinished returns false and the assertion stops the
    // test.
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), dir.filePath(QStringLiteral("r.xlsx"))});
    ASSERT_TRUE(unzip.waitForFinished(30000));
    const QString xml = QString::fromUtf8(unzip.readAllStandardOutput());
    EXPECT_TRUE(xml.contains(QLatin1String("JV-003"))) << xml.left(2000).toStdString();
    // The page shows "3,000.00", while the cell must hold the bare number 3000, without the
    // grouping comma and the decimals.
    EXPECT_TRUE(xml.contains(QLatin1String("<v>3000</v>"))) << xml.left(4000).toStdString();
    QFile pdf(dir.filePath(QStringLiteral("r.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
    for (const char* name : {"r.html", "r.txt", "r.rtf"}) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name;
        const QString shown = QString::fromUtf8(f.readAll());
        EXPECT_TRUE(shown.contains(QLatin1String("JV-003"))) << name << shown.left(2000).toStdString();
        EXPECT_TRUE(shown.contains(QLatin1String("3,000.00"))) << name << shown.left(2000).toStdString();
    }
    // The spreadsheets keep the amounts as numbers, the text document as they are shown.
    QFile xmlFile(dir.filePath(QStringLiteral("r.xml")));
    ASSERT_TRUE(xmlFile.open(QIODevice::ReadOnly));
    const QString sheet = QString::fromUtf8(xmlFile.readAll());
    EXPECT_TRUE(sheet.contains(QLatin1String(">JV-003</Data>"))) << sheet.left(2000).toStdString();
    EXPECT_TRUE(sheet.contains(QLatin1String("<Data ss:Type=\"Number\">3000</Data>"))) << sheet.left(4000).toStdString();
    // Reads just content.xml, the member in which OpenDocument files keep their text. If unzip
    // does not finish, the result is empty and the checks on it fail, instead of the test waiting
    // on.
    const auto content = [&](const char* name) {
        QProcess p;
        p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), dir.filePath(QString::fromLatin1(name)), QStringLiteral("content.xml")});
        return p.waitForFinished(30000) ? QString::fromUtf8(p.readAllStandardOutput()) : QString();
    };
    const QString ods = content("r.ods");
    EXPECT_TRUE(ods.contains(QLatin1String(">JV-003</text:p>"))) << ods.left(2000).toStdString();
    EXPECT_TRUE(ods.contains(QLatin1String("office:value=\"3000\""))) << ods.left(4000).toStdString();
    const QString odt = content("r.odt");
    EXPECT_TRUE(odt.contains(QLatin1String(">3,000.00</text:p>"))) << odt.left(4000).toStdString();
    // The pictures: one per page, the page's size at the screen's 96 dots per inch.
    const int pages = w->ShownPages().Count();
    // The name on disk depends on the number of pages: a single page keeps "r.bmp", while with
    // several the first is "r_1.bmp". Picking the name by the count lets the check hold if the
    // sample grows beyond one page.
    for (const char* name : {"r.bmp", "r.jpg", "r.tif"}) {
        const QFileInfo info(dir.filePath(QString::fromLatin1(name)));
        const QString first = pages == 1 ? info.filePath() : info.dir().filePath(info.completeBaseName() + QStringLiteral("_1.") + info.suffix());
        ASSERT_TRUE(QFile::exists(first)) << first.toStdString();
        if (QString::fromLatin1(name) == QLatin1String("r.tif"))
            continue; // read back in the export's own tests
        const QImage image(first);
        ASSERT_FALSE(image.isNull()) << name;
        // Paper is measured in millimetres and an inch has 25.4 of them. For a paper 210 mm wide,
        // 210 / 25.4 * 96 is 793.7, so the picture has to be 794 pixels wide.
        EXPECT_EQ(image.width(), qRound(w->ShownPages().Page(0).PaperWidth / 25.4 * 96)) << name;
    }
}

TEST_F(ReportPreviewTest, DoubleClickOnAValueOpensItsDocument)
{
    // The catalog of business objects is global, and another test here clears it. It is filled
    // when found empty, so this test does not depend on the order in which the tests run.
    if (TRegisterObject::Instance().Count() == 0)
        RegisterBusinessObjects();
    // The registry is given the addresses of these two records. Static storage keeps the addresses
    // valid after the test body has returned.
    static const TShowPageClassInfo voucher{"TShowPage_JournalVoucher", [] { return std::unique_ptr<TShowPage>(new TOpenedPage); }};
    static const TShowPageClassInfo payment{"TShowPage_OtherPayment", [] { return std::unique_ptr<TShowPage>(new TOpenedPage); }};
    GetRegisterShowPage()->RegisterClasses({&voucher, &payment});
    // An other payment is kept as a journal voucher; it opens in its own window.
    ExecCommit(QStringLiteral("update JV set SOURCE='GL', TRANSTYPE='PMT' where JVID=3"));
    // This comes after the update of JV and before the report opens: the rows must already carry
    // the payment's type when the report reads them, and the list must not hold openings noted
    // earlier.
    TOpenedPage::Opened.clear();
    TfrmReportPriview* w = OpenByName();
    ASSERT_NE(w, nullptr);
    // Voucher 2 keeps its type and leads to the voucher page; voucher 3 was turned into a payment
    // above and leads to the other one. The expected list also fixes the order of the two
    // openings.
    ASSERT_TRUE(ClickItem(*w, QStringLiteral("JV-002"), true));
    ASSERT_TRUE(ClickItem(*w, QStringLiteral("JV-003"), true));
    EXPECT_EQ(TOpenedPage::Opened, (QStringList{QStringLiteral("TShowPage_JournalVoucher 2"), QStringLiteral("TShowPage_OtherPayment 3")}));
    // A value without a drill opens nothing.
    ASSERT_TRUE(ClickItem(*w, QStringLiteral("Jumlah"), true));
    // The double click on the amount's title may sort the report, but it adds no entry to the two
    // noted before and opens no second preview.
    EXPECT_EQ(TOpenedPage::Opened.size(), 2);
    EXPECT_EQ(PreviewWindows().size(), 1);
}

TEST_F(ReportPreviewTest, ReportDrillOpensTheReportFilteredToTheValue)
{
    TfrmReportPriview* w = OpenByName();
    ASSERT_NE(w, nullptr);
    // A filter line has three parts parted by '#': the column, the operator and the value with its
    // quotes. Here JV.JVNUMBER, = and 'JV-003' leave one voucher. The return value tells whether
    // the drill opened something.
    EXPECT_TRUE(w->Generator()->DrillMemo(QStringLiteral(
        "<RELATEDPAGE><DRILLTYPE>REPORTDRILL</DRILLTYPE><PAGENAME>TNvxReportJournalSample</PAGENAME><RELATIONID></RELATIONID>"
        "<FILTERS><FILTERLINE>JV.JVNUMBER#=#'JV-003'</FILTERLINE></FILTERS></RELATEDPAGE>")));
    const QList<TfrmReportPriview*> windows = PreviewWindows();
    ASSERT_EQ(windows.size(), 2);
    // The order of the windows is not fixed, so the drilled one is whichever is not the first
    // preview.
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
    // The timer cannot fire before the event loop runs, and nothing runs it until RebuildReport
    // handles events during its work. The click therefore lands in the middle of the preparation.
    // This is how the tests below interrupt one as well.
    QTimer::singleShot(0, w, [w] {
        // Cancel is enabled while a preparation runs and disabled again afterwards, so this also
        // proves that the click came at the right moment. A failing ASSERT here leaves the lambda,
        // not the test.
        ASSERT_TRUE(w->CancelButton()->isEnabled());
        QTest::mouseClick(w->CancelButton(), Qt::LeftButton);
    });
    w->RebuildReport();
    // A stopped preparation leaves a text in LastError and no pages at all, rather than the part
    // made so far. The window counts as idle again, so a new preparation can start.
    EXPECT_FALSE(w->LastError().isEmpty());
    EXPECT_EQ(w->Report()->PreparedPages().Count(), 0);
    EXPECT_TRUE(w->ReportIdle());
    EXPECT_FALSE(w->CancelButton()->isEnabled());
    // Refresh prepares it again.
    QTest::mouseClick(w->findChild<QToolButton*>(QStringLiteral("btnRefresh")), Qt::LeftButton);
    // A preparation that succeeds also clears the error left by the cancelled one.
    EXPECT_TRUE(w->LastError().isEmpty());
    EXPECT_TRUE(PagesCsv(*w).contains(QLatin1String("JV-005")));
}

TEST_F(ReportPreviewTest, PrintDirectPrintsTheReportWithoutTheWindow)
{
    QString printed;
    // The hook takes the place of the printer and receives the prepared pages. Their text is
    // copied inside the call, so the test does not hold on to pages that belong to the report.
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
    // This close arrives while the pages are being made. It has to be refused and turned into a
    // stop, because the preparation is still running inside the window's own method.
    QTimer::singleShot(0, w, [w] { w->close(); });
    w->RebuildReport();
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->LastError().isEmpty());
    EXPECT_EQ(w->Report()->PreparedPages().Count(), 0);
    // The next close closes it.
    QPointer<TfrmReportPriview> guard(w);
    // Now nothing is being prepared, so the same call has to close the window. The guard turns
    // null if the window is deleted, which lets the check below look at it without touching freed
    // memory.
    w->close();
    QApplication::processEvents();
    // processEvents alone does not carry out a deleteLater asked for at this level, so the
    // deferred deletions are sent explicitly. The check then accepts a window that is gone as well
    // as one that is hidden.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull() || !guard->isVisible());
}

TEST_F(ReportPreviewTest, ClosingTwiceWhilePreparingClosesOnlyWhenThePreparationHasEnded)
{
    TfrmReportPriview* w = OpenByName();
    ASSERT_NE(w, nullptr);
    QPointer<TfrmReportPriview> guard(w);
    // Starts as false, so the check at the end also fails if the second timer's lambda did not run
    // at all.
    bool visibleAtSecondClose = false;
    QTimer::singleShot(0, w, [w] { w->close(); });
    QTimer::singleShot(0, w, [w, &visibleAtSecondClose] {
        // A refresh asked for meanwhile leaves the running preparation alone.
        w->RebuildReport();
        // The first close has already asked the preparation to stop, yet it is still on the call
        // stack. The second close must be kept for later and leave the window visible for now.
        w->close();
        visibleAtSecondClose = w->isVisible();
        // Events keep flowing while the preparation unwinds.
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });
    // Both timers fire inside this call, in the order they were started. If the window were
    // deleted by the events run in the second one, this call would return into a destroyed object.
    w->RebuildReport();
    // The window outlived its preparation; the preparation was stopped.
    ASSERT_FALSE(guard.isNull());
    // The window was still visible right after the second close, so the wish to close did not take
    // effect under the running preparation.
    EXPECT_TRUE(visibleAtSecondClose);
    EXPECT_FALSE(w->LastError().isEmpty());
    EXPECT_EQ(w->Report()->PreparedPages().Count(), 0);
    // The postponed close takes effect by now at the latest: once the preparation has returned,
    // events and deferred deletions are run, and the window must be hidden or gone.
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull() || !guard->isVisible());
}

// Esc closes the shown preview as a clerk expects, wherever the focus is in it: on the pages or
// on a tool button; a preparation under way is stopped first and the window stays, as with Close.
TEST_F(ReportPreviewTest, EscClosesThePreview)
{
    // Both lambdas return a plain QWidget pointer, so that the two places for the focus can go
    // through the same loop.
    const auto focusOnPages = [](TfrmReportPriview* w) { return static_cast<QWidget*>(w->Preview()); };
    const auto focusOnButton = [](TfrmReportPriview* w) { return static_cast<QWidget*>(w->findChild<QToolButton*>(QStringLiteral("btnRefresh"))); };
    // Each place gets a window of its own, since the Esc pressed in the first round has closed the
    // window before.
    for (const auto& focus : {std::function<QWidget*(TfrmReportPriview*)>(focusOnPages), std::function<QWidget*(TfrmReportPriview*)>(focusOnButton)}) {
        TfrmReportPriview* w = OpenByName();
        ASSERT_NE(w, nullptr);
        w->show();
        // A widget takes the keyboard focus properly once its window is on the screen, so the test
        // waits for that before it sets the focus.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        QWidget* target = focus(w);
        ASSERT_NE(target, nullptr);
        target->setFocus();
        QPointer<TfrmReportPriview> guard(w);
        // The key goes to the focused child and not to the window. It closes the preview only if
        // the window gets hold of a key pressed inside one of its children.
        QTest::keyClick(target, Qt::Key_Escape);
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(guard.isNull() || !guard->isVisible());
    }
    // While the pages are made, Esc stops the preparation and the window stays open.
    TfrmReportPriview* w = OpenByName();
    ASSERT_NE(w, nullptr);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    // Esc is sent from within the preparation, by the same timer arrangement as the Cancel test,
    // and the outcome is the same: an error text, no pages and a visible window.
    QTimer::singleShot(0, w, [w] { QTest::keyClick(w->Preview(), Qt::Key_Escape); });
    w->RebuildReport();
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->LastError().isEmpty());
    EXPECT_EQ(w->Report()->PreparedPages().Count(), 0);
}

TEST_F(ReportPreviewTest, SortingAFilteredReportKeepsItsFilterAndItsHeaderLine)
{
    TReportDefinition def = JournalDefinition();
    // Adds the header that prints the filter line. Without it the pages would have nowhere to name
    // the filter, and the checks below would find no such line.
    def.Root().Child("REPORTHEADERS").List("HEADER").Add().SetInteger("HEADERTYPE", 4);
    def.Root().List("ASSIGNEDREPORTFILTERS").AddFilterLine(QStringLiteral("JV.SOURCE#=#'GJ'"));
    // The filtered field is made a column too, so the header line can name the filter by the
    // column's title, "Sumber", instead of by its alias.
    AddColumn(def, QStringLiteral("JV.SOURCE"), QStringLiteral("Sumber"), 0, 40);
    // The window is built directly on a definition instead of by class name. It is visible when
    // the test ends, so TearDown deletes it.
    auto* w = new TfrmReportPriview(def.ToXml(), Db.get());
    w->show();
    w->ShowReport();
    // The opening words come from the program's resources, so the expected line follows the
    // language in use.
    const QString line = ProjectResourceString::STR_FILTEREDBY.Text() + QStringLiteral("Sumber");
    // Three rounds look at the report unsorted, sorted once and sorted the other way round. Each
    // round ends with a double click that prepares the pages for the next.
    for (int click = 0; click < 3; ++click) {
        const QString csv = PagesCsv(*w);
        EXPECT_TRUE(csv.contains(line)) << click << "\n" << csv.toStdString();
        // A comma after the title would mean that a second filter is listed, as happens if a new
        // preparation adds the same filter to the line again.
        EXPECT_FALSE(csv.contains(line + QStringLiteral(", "))) << click << "\n" << csv.toStdString();
        EXPECT_TRUE(csv.contains(QLatin1String("JV-003"))) << click << "\n" << csv.toStdString();
        EXPECT_FALSE(csv.contains(QLatin1String("JV-004"))) << click << "\n" << csv.toStdString();
        ASSERT_TRUE(ClickItem(*w, QStringLiteral("JV.JVAMOUNT"), true));
    }
}

TEST_F(ReportPreviewTest, RefreshShowsWhatOthersCommittedAndNothingTheyHaveNot)
{
    TfrmReportPriview* w = OpenByName();
    ASSERT_NE(w, nullptr);
    // Another user posts a voucher and commits; a third one is still saving.
    ExecOnFile(Company.Path(), QStringLiteral("insert into JV (JVID, JVNUMBER, SOURCE, TRANSTYPE, TRANSDATE, JVAMOUNT, TRANSDESCRIPTION, POSTED) "
                                              "values (6, 'JV-006', 'GJ', 'GJ', '2024-03-29', 42, 'Committed', 1)"));
    // This object lives until the end of the test, so its insert is still uncommitted while the
    // refresh reads.
    testsupport::SecondUser saving(Company.Path(),
                                   QStringLiteral("insert into JV (JVID, JVNUMBER, SOURCE, TRANSTYPE, TRANSDATE, JVAMOUNT, TRANSDESCRIPTION, POSTED) "
                                                  "values (7, 'JV-007', 'GJ', 'GJ', '2024-03-30', 43, 'Pending', 1)"));
    // The report was opened before either insert, so JV-006 can appear only if the refresh reads
    // the database anew and not as it stood at the opening.
    QTest::mouseClick(w->findChild<QToolButton*>(QStringLiteral("btnRefresh")), Qt::LeftButton);
    const QString csv = PagesCsv(*w);
    // The pending insert must neither show up nor disturb the reading: the refresh ends without an
    // error while the other transaction is open.
    EXPECT_TRUE(w->LastError().isEmpty()) << w->LastError().toStdString();
    EXPECT_TRUE(csv.contains(QLatin1String("JV-006"))) << csv.toStdString();
    EXPECT_FALSE(csv.contains(QLatin1String("JV-007"))) << csv.toStdString();
}

TEST_F(ReportPreviewTest, ADefinitionThatCannotBeBuiltLeavesNoWindowBehind)
{
    TReportDefinition def = JournalDefinition();
    // The name has no table part that the definition knows, so the report cannot be built from it.
    def.Root().Child("USEDCOLUMNS").List("COLUMN").AddColumn(QStringLiteral("NOTABLE"));
    // The error has to reach the caller as an exception. By then the window made for the preview
    // must be gone, which the check below proves after running the events.
    EXPECT_THROW(ShowReportPreview(def.ToXml()), EReportGeneratorError);
    QApplication::processEvents();
    EXPECT_TRUE(PreviewWindows().isEmpty());
    // A good one opens afterwards.
    TfrmReportPriview* w = OpenByName();
    // The failed opening must leave nothing behind in the shared registry or services that would
    // keep the next report from opening.
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(PagesCsv(*w).contains(QLatin1String("JV-005")));
}

// A report whose text column is set to show dates is refused in the clerk's language, naming the
// column, before its script runs; no window is left behind.
TEST_F(ReportPreviewTest, AColumnOfTheWrongKindIsNamedInTheProgramsLanguageBeforeTheScriptRuns)
{
    // The definition is held as it stands, without the business objects' catalog, whose kind of
    // the column would replace the definition's.
    TRegisterObject::Instance().Clear();
    // The lookup targets are global like the catalog cleared above, so both are emptied together.
    // A later test that needs the catalog fills it again.
    TNvLookupTargets::Clear();
    // The expected message is compared word for word, so the language's texts are loaded first.
    // They are put back before the comparison, so that a mismatch does not leave them loaded.
    TLanguageResourceMsg messages;
    messages.LoadLanguage();
    TReportDefinition def = JournalDefinition();
    // Index 2 is the description, the column the message has to name. Its data type is changed to
    // dates while the field behind it still holds text, which is the conflict under test.
    def.Root().Child("USEDCOLUMNS").List("COLUMN")[2].SetInteger("DATATYPE", 3);
    QString message;
    // If nothing is thrown, the message stays empty and the comparison below fails. An exception
    // of another type is not caught here and fails the test by itself.
    try {
        ShowReportPreview(def.ToXml());
    } catch (const EReportGeneratorError& e) {
        message = e.Message();
    }
    messages.RestoreLanguage();
    EXPECT_EQ(message, QStringLiteral("Kolom \"Keterangan\" (JV.TRANSDESCRIPTION) diatur untuk menampilkan tanggal, tetapi field-nya "
                                      "tidak berisi tanggal. Tampilkan kolom itu sebagai teks, atau keluarkan dari laporan."))
        << message.toStdString();
    QApplication::processEvents();
    EXPECT_TRUE(PreviewWindows().isEmpty());
}

TEST_F(ReportPreviewTest, ACancelledReportExportsAndPrintsWithoutFailing)
{
    TfrmReportPriview* w = OpenByName();
    ASSERT_NE(w, nullptr);
    // Cancelling is the means to get a window that is usable but has no pages, the state in which
    // exports and printing are tried below.
    QTimer::singleShot(0, w, [w] { QTest::mouseClick(w->CancelButton(), Qt::LeftButton); });
    w->RebuildReport();
    ASSERT_EQ(w->Report()->PreparedPages().Count(), 0);
    QTemporaryDir dir;
    // The kinds other than PDF and workbook share one file name and overwrite each other. That
    // does no harm, since this test does not look into the files.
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
    // Printing no pages may end before the printer is reached or hand it an empty set once; both
    // are accepted. More than one call is not.
    EXPECT_LE(printed, 1);
}

TEST_F(ReportPreviewTest, DraggingAColumnsMarkWidensItAndATitleUnderTheMouseTurnsRed)
{
    TfrmReportPriview* w = OpenByName();
    ASSERT_NE(w, nullptr);
    w->resize(1600, 1000);
    QApplication::processEvents();
    // Gives the page number and a pointer to the first item that matches, or -1 and null. The
    // pointer leads into the prepared pages and is valid until they are made again, so the callers
    // search anew after each change.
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
    // The position is copied as a number, because the item it comes from is replaced when the drag
    // has the pages made again.
    const double titleLeft = title->Bounds.left();
    // The mark behind the description's title (the second column).
    auto [markPage, mark] = find([](const TfrxPreparedItem& i) { return i.TagStr == QLatin1String("SPLITER") && i.Style->Tag == 1; });
    // The marks carry the position of their column, counted from 0, so the second column's mark
    // has 1.
    ASSERT_NE(mark, nullptr);
    w->Preview()->SetPageIndex(markPage);
    QApplication::processEvents();
    // Worked out once and used for press, move and release: the drag is 60 pixels to the right of
    // this point, whatever the view does in between.
    const QPoint down = w->Preview()->ViewportPoint(markPage, mark->Bounds.center());
    QTest::mousePress(w->Preview()->viewport(), Qt::LeftButton, {}, down);
    QTest::mouseMove(w->Preview()->viewport(), down + QPoint(60, 0));
    QTest::mouseRelease(w->Preview()->viewport(), Qt::LeftButton, {}, down + QPoint(60, 0));
    // The new preparation need not happen within the release itself. Several rounds let work that
    // was queued run, including work that it queues in turn.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    // The pages are made again with the description wider: the amount's title stands further right.
    std::tie(titlePage, title) = amountTitle();
    ASSERT_NE(title, nullptr);
    // The margin of 5 keeps a small rounding difference from passing as a widened column.
    EXPECT_GT(title->Bounds.left(), titleLeft + 5);
    // The new width also has to be stored in the definition, so that the next preparation keeps
    // it. It started at 160.
    EXPECT_GT(w->Generator()->Definition().Child("USEDCOLUMNS").List("COLUMN").FindByAliasName(QStringLiteral("JV.TRANSDESCRIPTION")).Integer("WIDTH"), 160);

    // A column title under the mouse turns red; away from it, it takes its colour again.
    w->Preview()->SetPageIndex(titlePage);
    QApplication::processEvents();
    // The title is looked for at its new place, from the item found after the drag; the point from
    // before would miss it.
    const QPoint over = w->Preview()->ViewportPoint(titlePage, title->Bounds.center());
    QTest::mouseMove(w->Preview()->viewport(), over);
    QApplication::processEvents();
    // The colour is read from the prepared item itself, so the title is searched for again after
    // the mouse has moved instead of trusting the earlier pointer.
    std::tie(titlePage, title) = amountTitle();
    EXPECT_EQ(title->Style->FontColor, QColor(Qt::red));
    QTest::mouseMove(w->Preview()->viewport(), QPoint(2, 2));
    QApplication::processEvents();
    std::tie(titlePage, title) = amountTitle();
    EXPECT_NE(title->Style->FontColor, QColor(Qt::red));
}

// Save, "Report file (fp3)...", keeps the pages as shown; Open shows them again in place of the
// report, only to be read (a title click sorts nothing), and they print and export as shown.
// Refresh makes the report again.
TEST_F(ReportPreviewTest, APreparedReportIsSavedAndOpenedAgain)
{
    TfrmReportPriview* w = OpenByName();
    ASSERT_NE(w, nullptr);
    QTemporaryDir dir;
    // The name has no extension; the file is expected as "jurnal.fp3", so saving has to add it.
    QString asked = dir.filePath(QStringLiteral("jurnal"));
    // The lambda holds a reference to the name, so changing the variable later is enough to steer
    // the Open button to another file. It ignores the flag it is given and answers both kinds of
    // question alike.
    TfrmReportPriview::SetReportFileAsker([&](bool) { return asked; });
    auto* save = w->findChild<QToolButton*>(QStringLiteral("btnSave"));
    ASSERT_TRUE(save && save->menu());
    QAction* fp3 = save->menu()->findChild<QAction*>(QStringLiteral("mnSaveReportFile"));
    ASSERT_NE(fp3, nullptr);
    EXPECT_TRUE(fp3->text().endsWith(QLatin1String("(fp3)..."))) << fp3->text().toStdString();
    EXPECT_EQ(save->menu()->actions().size(), 14) << "the report file, a line, and the twelve exports";
    const QString saved = PagesCsv(*w);
    fp3->trigger();
    const QString file = dir.filePath(QStringLiteral("jurnal.fp3"));
    ASSERT_TRUE(QFile::exists(file));

    // The report changes (sorted by amount); the file still holds it as it was.
    ASSERT_TRUE(ClickItem(*w, QStringLiteral("JV.JVAMOUNT"), true));
    const QString sorted = PagesCsv(*w);
    // If sorting changed nothing, the later comparisons could not tell the file's pages from the
    // report's, so the test stops here in that case.
    ASSERT_NE(sorted, saved);
    asked = file;
    QTest::mouseClick(w->findChild<QToolButton*>(QStringLiteral("btnOpen")), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(w->ShowingFile());
    // The window shows the order from the time of saving, while the report behind it is sorted by
    // amount by now.
    EXPECT_EQ(ShownCsv(*w), saved);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("jurnal"));
    // The pages are compared by address: the preview has to draw the very object that exports and
    // printing read through ShownPages.
    EXPECT_EQ(w->Preview()->Pages(), &w->ShownPages());
    w->resize(1024, 768);
    testsupport::ShotOfWindow(w, "report-preview-opened-file");
    // A click on a title of the file sorts nothing.
    const QString before = ShownCsv(*w);
    for (const TfrxPreparedItem& item : w->ShownPages().Page(0).Items)
        if (item.Text == QLatin1String("Jumlah")) {
            QTest::mouseClick(w->Preview()->viewport(), Qt::LeftButton, {}, w->Preview()->ViewportPoint(0, item.Bounds.center()));
            QApplication::processEvents();
        }
    EXPECT_TRUE(w->ShowingFile());
    EXPECT_EQ(ShownCsv(*w), before);
    // Exports and the printer take the pages shown.
    TfrmReportPriview::SetExportFileAsker([&](TReportExportKind) { return dir.filePath(QStringLiteral("again.csv")); });
    // The third entry has to be the CSV export. The hook above gives the same file name for
    // whatever kind is asked, and the content is then compared as CSV.
    w->findChild<QToolButton*>(QStringLiteral("BtnExcel"))->menu()->actions().at(2)->trigger();
    QFile csv(dir.filePath(QStringLiteral("again.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(csv.readAll()).remove(QLatin1Char('"')), saved);
    // Starts at -1, which tells a printer that was not called from one that was given no pages.
    int printedPages = -1;
    TReportPrinterUnit::SetPagePrinter([&](TfrxPreparedPages& p) { printedPages = p.Count(); });
    QTest::mouseClick(w->findChild<QToolButton*>(QStringLiteral("btnPrint")), Qt::LeftButton);
    EXPECT_EQ(printedPages, w->ShownPages().Count());

    // Refresh: the report itself again, sorted as the clerk left it.
    QTest::mouseClick(w->findChild<QToolButton*>(QStringLiteral("btnRefresh")), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(w->ShowingFile());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Journal sample"));
    EXPECT_EQ(PagesCsv(*w), sorted);
    // The preview has to point at the report's own pages again, otherwise it would go on drawing
    // those of the file that was left.
    EXPECT_EQ(w->Preview()->Pages(), &w->Report()->PreparedPages());
    // Its titles sort again.
    ASSERT_TRUE(ClickItem(*w, QStringLiteral("JV.JVAMOUNT"), true));
    EXPECT_NE(PagesCsv(*w), sorted);
}

// A file that is no prepared report of ours, damaged or made to harm, is refused with a message
// naming it; the pages shown stay as they were, and so does a file opened before.
TEST_F(ReportPreviewTest, ADamagedOrHostileReportFileChangesNothing)
{
    TfrmReportPriview* w = OpenByName();
    ASSERT_NE(w, nullptr);
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("good.fp3"));
    // Saves without the dialog. The good file serves twice: cut in half it is one of the bad
    // cases, and whole it is the file opened before the last refusal.
    w->SaveReportFile(good);
    QFile in(good);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray valid = in.readAll();
    in.close();
    // Well-formed XML with 200 maps one inside the other. It has to be refused for its depth,
    // before a reader that goes down one call for each level gets too far.
    QByteArray nested = "<PreparedReport><Page><Item Kind=\"Text\"><Data type=\"map\">";
    for (int i = 0; i < 200; ++i)
        nested += "<v key=\"k\" type=\"map\">";
    for (int i = 0; i < 200; ++i)
        nested += "</v>";
    nested += "</Data></Item></Page></PreparedReport>";
    // The cases fall into groups: content of another kind or cut short, page and item values out
    // of range, and structures that grow. In entities.fp3 each level repeats the one before ten
    // times: a is 10 characters, b 100, c 1,000, d 10,000 and e 100,000, so eight times e would
    // make a text of 800,000 characters from a few lines.
    const struct {
        const char* Name;
        QByteArray Content;
    } cases[] = {
        {"empty.fp3", QByteArray()},
        {"text.fp3", "Laporan Maret"},
        {"cut.fp3", valid.left(valid.size() / 2)},
        {"report-layout.fp3", "<TfrxReport><TfrxReportPage Name=\"Page1\"/></TfrxReport>"},
        {"nan-paper.fp3", "<PreparedReport><Page PaperWidth=\"nan\"/></PreparedReport>"},
        {"huge-paper.fp3", "<PreparedReport><Page PaperWidth=\"1e300\" PaperHeight=\"297\"/></PreparedReport>"},
        {"no-paper.fp3", "<PreparedReport><Page PaperWidth=\"0\"/></PreparedReport>"},
        {"negative-margin.fp3", "<PreparedReport><Page LeftMargin=\"-5\"/></PreparedReport>"},
        {"infinite-item.fp3", "<PreparedReport><Page><Item Kind=\"Text\" Width=\"inf\"/></Page></PreparedReport>"},
        {"giant-font.fp3", "<PreparedReport><Page><Item Kind=\"Text\"><Font Family=\"Arial\" Size=\"1e9\"/></Item></Page></PreparedReport>"},
        {"no-font.fp3", "<PreparedReport><Page><Item Kind=\"Text\"><Font Family=\"Arial\" Size=\"-3\"/></Item></Page></PreparedReport>"},
        {"turned.fp3", "<PreparedReport><Page><Item Kind=\"Text\" Rotation=\"45\"/></Page></PreparedReport>"},
        {"sides.fp3", "<PreparedReport><Page><Item Kind=\"Text\"><Frame Sides=\"4096\"/></Item></Page></PreparedReport>"},
        {"nested.fp3", nested},
        {"entities.fp3", "<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
                         "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">"
                         "<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">]>"
                         "<PreparedReport><Page><Item Kind=\"Text\"><Text>&e;&e;&e;&e;&e;&e;&e;&e;</Text></Item></Page></PreparedReport>"},
        {"picture.fp3", "<PreparedReport><Page><Item Kind=\"Picture\"><Picture>bm90IGEgcGljdHVyZQ==</Picture></Item></Page></PreparedReport>"},
    };
    // The file name is captured by value, because the hook stays installed after this lambda has
    // returned.
    const auto openThrough = [&](const QString& file) {
        TfrmReportPriview::SetReportFileAsker([file](bool) { return file; });
        QTest::mouseClick(w->findChild<QToolButton*>(QStringLiteral("btnOpen")), Qt::LeftButton);
        QApplication::processEvents();
    };
    // The earlier messages are dropped and the answer is queued before the click, since the
    // message box waits for it inside the click. Then text, caption and file state are compared
    // with what the caller says was on view.
    const auto refuses = [&](const QString& file, const QString& shown, const QString& title, bool showingFile) {
        Dialogs.Restart();
        Dialogs.Answer(mrOk);
        openThrough(file);
        ASSERT_EQ(Dialogs.Messages().size(), 1) << file.toStdString();
        // The message shows the path the way the platform writes it, so the expected path is
        // converted in the same way.
        EXPECT_TRUE(Dialogs.Messages().first().contains(QDir::toNativeSeparators(file))) << Dialogs.Messages().first().toStdString();
        EXPECT_EQ(ShownCsv(*w), shown);
        EXPECT_EQ(w->windowTitle(), title);
        EXPECT_EQ(w->ShowingFile(), showingFile);
    };
    // The baseline for the refusals below. The good file was saved from the same pages, so the
    // text stays the expected one even while that file is on view.
    const QString report = ShownCsv(*w);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString file = dir.filePath(QString::fromLatin1(c.Name));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(c.Content);
        // The file is closed before it is opened through the window, so that its whole content is
        // on disk and not partly in a buffer.
        out.close();
        refuses(file, report, QStringLiteral("Journal sample"), false);
    }
    // A folder, a file that is not there.
    refuses(dir.path(), report, QStringLiteral("Journal sample"), false);
    refuses(dir.filePath(QStringLiteral("missing.fp3")), report, QStringLiteral("Journal sample"), false);
    // With a good file open, a bad one leaves that file shown.
    Dialogs.Restart();
    openThrough(good);
    ASSERT_TRUE(w->ShowingFile());
    // The text equals the report's, so here the caption "good" and the file state are what show
    // that the opened file, and not the report, stayed on view.
    refuses(dir.filePath(QStringLiteral("cut.fp3")), report, QStringLiteral("good"), true);
    // The report's own pages were never touched.
    EXPECT_EQ(PagesCsv(*w), report);
}

// E-mail makes a PDF of the report in the temporary folder and hands it, attached to a new
// message, to the desktop's mail program.
TEST_F(ReportPreviewTest, EmailHandsAPdfOfTheReportToTheMailProgram)
{
    TfrmReportPriview* w = OpenByName();
    ASSERT_NE(w, nullptr);
    // No xdg-email on the way: the message goes through Qt's desktop services, which the test
    // answers as the mail program.
    QTemporaryDir noTools;
    // The search path is pointed at an empty folder for the length of the test, which leaves no
    // mail tool to be found. The old value is kept for putting it back.
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(noTools.path()));
    TMailProgram mail;
    // The handler is named by its slot as text and is called on the object itself, so it must be
    // unregistered before that object is destroyed.
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &mail, "open");
    // A destructor does the restoring, so it also happens when an ASSERT leaves the test early.
    // The guard is declared after the mail program and is therefore destroyed first: the handler
    // is gone before its object is.
    struct Restore {
        QByteArray Path;
        ~Restore()
        {
            QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
            qputenv("PATH", Path);
        }
    } restore{path};
    auto* email = w->findChild<QToolButton*>(QStringLiteral("btnEmail"));
    ASSERT_NE(email, nullptr);
    ASSERT_TRUE(email->isEnabled());
    QTest::mouseClick(email, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(mail.Opened.size(), 1);
    const QUrl url = mail.Opened.first();
    EXPECT_EQ(url.scheme(), QStringLiteral("mailto"));
    // The path stands percent-encoded in the address, so it has to be fully decoded before it can
    // be used as a file name.
    const QString attached = QUrlQuery(url).queryItemValue(QStringLiteral("attach"), QUrl::FullyDecoded);
    // The mail program does not share this program's working folder, so a relative path would lead
    // it nowhere.
    EXPECT_TRUE(QFileInfo(attached).isAbsolute());
    EXPECT_TRUE(QFileInfo(attached).fileName().startsWith(QLatin1String("ExportFile"))) << attached.toStdString();
    EXPECT_TRUE(attached.endsWith(QLatin1String(".pdf")));
    QFile pdf(attached);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_EQ(pdf.read(5), QByteArray("%PDF-"));
    pdf.close();
    // A second mail does not overwrite the first one's attachment.
    QTest::mouseClick(email, Qt::LeftButton);
    ASSERT_EQ(mail.Opened.size(), 2);
    const QString second = QUrlQuery(mail.Opened.at(1)).queryItemValue(QStringLiteral("attach"), QUrl::FullyDecoded);
    EXPECT_NE(second, attached);
    EXPECT_TRUE(QFile::exists(attached));
    // Both attachments are still on disk after they were handed over, so the test removes them
    // itself.
    QFile::remove(attached);
    QFile::remove(second);
    // The address of a name with blanks and signs carries it whole.
    const QString odd = noTools.filePath(QStringLiteral("Laporan 50% & #1.pdf"));
    // The name holds signs that mean something in an address: an unescaped '&' would end the item,
    // '#' would begin a fragment and '%' an escape. The path must come back exactly as it went in.
    EXPECT_EQ(QUrlQuery(MailAttachmentUrl(odd)).queryItemValue(QStringLiteral("attach"), QUrl::FullyDecoded), odd);
    // Nothing to attach: nothing is handed on.
    EXPECT_FALSE(SendFileToMailProgram(noTools.filePath(QStringLiteral("missing.pdf"))));
    // A folder exists but cannot be attached, so it is refused like a missing file. The number of
    // addresses handed over stays at two.
    EXPECT_FALSE(SendFileToMailProgram(noTools.path()));
    EXPECT_EQ(mail.Opened.size(), 2);
}

// Designer opens the format designer on the report's columns; its OK builds the report again.
TEST_F(ReportPreviewTest, DesignerOpensTheFormatDesignerAndItsOkRebuildsTheReport)
{
    TfrmReportPriview* w = OpenByName();
    ASSERT_NE(w, nullptr);
    auto* designer = w->findChild<QToolButton*>(QStringLiteral("btnDesigner"));
    ASSERT_NE(designer, nullptr);
    EXPECT_EQ(designer->text(), QStringLiteral("&Desain"));
    int page = -1;
    // The click on Designer blocks until the dialog is closed, so the timer is set beforehand and
    // works on the dialog from inside that click. The locals it refers to stay alive meanwhile.
    QTimer::singleShot(0, w, [&] {
        QWidget* modal = nullptr;
        // Waits for the dialog in steps of 20 ms, 250 at most, which is five seconds. If none
        // appears the pointer stays null, the cast gives null and the assertion ends the lambda.
        for (int i = 0; i < 250 && !(modal = QApplication::activeModalWidget()); ++i)
            QTest::qWait(20);
        auto* d = qobject_cast<TfrmNvReportFormats*>(modal);
        ASSERT_NE(d, nullptr);
        page = d->FormatRepPageControl->currentIndex();
        d->edtReportTitle->setText(QStringLiteral("Jurnal dari desain"));
        d->btnOk->click();
        // If OK did not close the dialog, it is cancelled here. Otherwise its modal loop would
        // hold the test for ever.
        if (d->isVisible())
            d->SetModalResult(mrCancel);
    });
    QTest::mouseClick(designer, Qt::LeftButton);
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    // The page was set to -1 before, so this fails as well when the dialog was never reached.
    EXPECT_EQ(page, int(rfpColumns));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(PagesCsv(*w).contains(QLatin1String("Jurnal dari desain"))) << PagesCsv(*w).toStdString();
}

// Save Layout keeps the report as the clerk arranged it (sorted by amount) as his own layout of
// the class, without the catalog of columns; Reset Layout deletes it and builds the class's own
// report again. Cancel at either question changes nothing.
TEST_F(ReportPreviewTest, SaveLayoutKeepsTheArrangementAndResetLayoutRestoresTheClasssOwn)
{
    TfrmReportPriview* w = OpenByName();
    ASSERT_NE(w, nullptr);
    auto* save = w->findChild<QToolButton*>(QStringLiteral("btnSaveLayout"));
    auto* reset = w->findChild<QToolButton*>(QStringLiteral("btnResetLayout"));
    ASSERT_TRUE(save && reset);
    EXPECT_TRUE(save->isVisible() && save->isEnabled());
    EXPECT_TRUE(reset->isVisible() && reset->isEnabled());
    // The layouts are read by the path of the database file and not through the window, so the
    // checks see what was stored rather than what is on view. A row comes as its values joined by
    // '|'.
    const QString layouts = QStringLiteral("select CLASSNAME, REPORTTYPE from MEMREPORTS where REPORTTYPE = 2");
    const QString own = PagesCsvAnyTime(*w);
    ASSERT_TRUE(ClickItem(*w, QStringLiteral("JV.JVAMOUNT"), true));
    const QString sorted = PagesCsvAnyTime(*w);
    ASSERT_NE(sorted, own);

    // Answers are queued before the click that asks for them, because the question is modal and
    // the click does not return until it is answered.
    Dialogs.Answer(mrCancel);
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_EQ(RowsOnFile(Company.Path(), layouts), QStringList());
    Dialogs.Answer(mrYes);
    Dialogs.Answer(mrOk);
    QTest::mouseClick(save, Qt::LeftButton);
    // Questions are counted from the start of the test: the confirmation that was cancelled, the
    // confirmation answered with Yes, and the information after saving.
    ASSERT_EQ(Dialogs.Questions().size(), 3u);
    EXPECT_EQ(Dialogs.Questions().at(1).type, TMsgDlgType::mtConfirmation);
    EXPECT_EQ(Dialogs.Questions().at(2).type, TMsgDlgType::mtInformation);
    EXPECT_EQ(RowsOnFile(Company.Path(), layouts), QStringList{QStringLiteral("TNvxReportJournalSample|2")});
    // Saved a second time, it is still one layout.
    Dialogs.Answer(mrYes);
    Dialogs.Answer(mrOk);
    QTest::mouseClick(save, Qt::LeftButton);
    // Saving again replaces the stored layout. A second row would leave it open which of the two
    // is the clerk's own.
    EXPECT_EQ(RowsOnFile(Company.Path(), layouts).size(), 1);
    const QStringList stored = RowsOnFile(Company.Path(), QStringLiteral("select REPORT from MEMREPORTS where REPORTTYPE = 2"));
    ASSERT_EQ(stored.size(), 1);
    const TReportDefinition layout = TReportDefinition::FromXml(stored.first().toUtf8());
    // The sort is stored by the column's alias, which is how a click on the title made it. The
    // full catalog of columns is left out of the stored text, as the empty list below shows.
    EXPECT_EQ(layout.Root().Child("USEDCOLUMNS").Text("SORTALIASNAME"), QStringLiteral("JV.JVAMOUNT"));
    EXPECT_EQ(layout.Root().Child("BODYCOLUMNS").List("COLUMN").Count(), 0);

    // Reset: Cancel keeps it; Yes deletes it and shows the class's own report.
    Dialogs.Answer(mrCancel);
    QTest::mouseClick(reset, Qt::LeftButton);
    EXPECT_EQ(RowsOnFile(Company.Path(), layouts).size(), 1);
    // The refused reset leaves the pages alone too: they are still sorted, as well as the row
    // still being stored.
    EXPECT_EQ(PagesCsvAnyTime(*w), sorted);
    Dialogs.Answer(mrYes);
    QTest::mouseClick(reset, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(RowsOnFile(Company.Path(), layouts), QStringList());
    EXPECT_EQ(PagesCsvAnyTime(*w), own);
    EXPECT_TRUE(save->isEnabled() && reset->isEnabled());
    // No answer is left over, so each expected question was really asked. One asked too few times
    // would otherwise go unnoticed.
    EXPECT_EQ(Dialogs.Remaining(), 0);
}

// Find Text marks the next text holding what the clerk typed, page after page; at the end it
// says so, and the mark stays where it was.
TEST_F(ReportPreviewTest, FindTextMarksEachTextInTurnAndSaysWhenThereIsNoMore)
{
    TfrmReportPriview* w = OpenByName();
    ASSERT_NE(w, nullptr);
    auto* find = w->findChild<QToolButton*>(QStringLiteral("btnFind"));
    ASSERT_NE(find, nullptr);
    EXPECT_EQ(find->text(), QStringLiteral("&Cari Teks"));
    QString asked;
    // The hook is given the text of the last search, which the dialog offers again. Its answer is
    // in small letters and incomplete, yet it has to find "JV-001": the search ignores case and
    // matches parts of a text.
    TfrmReportPriview::SetFindTextAsker([&](const QString& last) {
        asked = last;
        return QStringLiteral("jv-00");
    });
    QStringList found;
    for (int i = 0; i < 5; ++i) {
        QTest::mouseClick(find, Qt::LeftButton);
        // The found item is used as an index right below. A negative value turned into size_t
        // would become a huge number, so the test stops first.
        ASSERT_GE(w->Preview()->FoundItem(), 0);
        found << w->ShownPages().Page(w->Preview()->FoundPage()).Items[size_t(w->Preview()->FoundItem())].Text;
    }
    EXPECT_EQ(found, (QStringList{"JV-001", "JV-002", "JV-003", "JV-004", "JV-005"}));
    EXPECT_EQ(asked, QStringLiteral("jv-00")) << "the dialog offers the last text again";
    // The sixth search finds nothing more and shows a message, whose answer has to be waiting
    // before the click.
    Dialogs.Answer(mrOk);
    QTest::mouseClick(find, Qt::LeftButton);
    ASSERT_EQ(Dialogs.Messages().size(), 1);
    EXPECT_TRUE(Dialogs.Messages().first().contains(QLatin1String("jv-00")));
    // After the failed search the mark still stands on the last hit, so the clerk keeps his place
    // on the page.
    EXPECT_EQ(w->ShownPages().Page(w->Preview()->FoundPage()).Items[size_t(w->Preview()->FoundItem())].Text, QStringLiteral("JV-005"));
    // Another text starts from the first page.
    TfrmReportPriview::SetFindTextAsker([](const QString&) { return QStringLiteral("Rent"); });
    // A changed text begins a new search instead of going on behind JV-005, where the last mark
    // stands.
    QTest::mouseClick(find, Qt::LeftButton);
    EXPECT_EQ(w->ShownPages().Page(w->Preview()->FoundPage()).Items[size_t(w->Preview()->FoundItem())].Text, QStringLiteral("Rent"));
}

// The preview's own menu sets the zoom.
TEST_F(ReportPreviewTest, ThePreviewsMenuSetsTheZoom)
{
    TfrmReportPriview* w = OpenByName();
    ASSERT_NE(w, nullptr);
    auto* menu = w->findChild<QMenu*>(QStringLiteral("popRightMenu"));
    ASSERT_NE(menu, nullptr);
    menu->findChild<QAction*>(QStringLiteral("Z50"))->trigger();
    EXPECT_DOUBLE_EQ(w->Preview()->Zoom(), 0.5);
    const struct {
        const char* Name;
        const char* Text;
        TfrxZoomMode Mode;
    } modes[] = {{"PageWidth1", "Lebar Halaman", TfrxZoomMode::PageWidth},
                 {"WholePage1", "Satu Halaman Penuh", TfrxZoomMode::WholePage},
                 {"woPage1", "Dua Halaman", TfrxZoomMode::ManyPages}};
    // The entries are found by object name, so that the shown text can be checked separately. A
    // mode is compared after its entry is triggered, as each one replaces the mode before it.
    for (const auto& m : modes) {
        QAction* a = menu->findChild<QAction*>(QString::fromLatin1(m.Name));
        ASSERT_NE(a, nullptr) << m.Name;
        EXPECT_EQ(a->text(), QString::fromUtf8(m.Text));
        a->trigger();
        EXPECT_EQ(w->Preview()->ZoomMode(), m.Mode) << m.Name;
    }
    // Choosing a fixed zoom has to work after a fitting mode as well: the last mode set above
    // gives way to 200 percent, which is a factor of 2.0.
    menu->findChild<QAction*>(QStringLiteral("Z200"))->trigger();
    EXPECT_DOUBLE_EQ(w->Preview()->Zoom(), 2.0);
}

// The tool bar as the clerk sees it, in Indonesian, on a small and a large screen.
TEST_F(ReportPreviewTest, TheToolBarShowsEveryCommandInIndonesian)
{
    TfrmReportPriview* w = OpenByName();
    ASSERT_NE(w, nullptr);
    // The '&' in a text marks the letter that Alt reaches. The access key is thus part of what is
    // compared, and moving one in the resources has to be followed here.
    const struct {
        const char* Name;
        const char* Text;
    } buttons[] = {{"btnModify", "&Ubah"},   {"BtnExcel", "Eksp&or"}, {"btnOpen", "Buka &File"},
                   {"btnSave", "Simpa&n"},   {"btnEmail", "Su&rel"},  {"btnDesigner", "&Desain"},
                   {"btnPrint", "Ce&tak"},   {"btnRefresh", "Se&garkan"}, {"btnFind", "&Cari Teks"},
                   {"btnSaveLayout", "Simpan Tata &Letak"}, {"btnResetLayout", "Kembal&ikan Tata Letak"}};
    for (const auto& b : buttons) {
        auto* button = w->findChild<QToolButton*>(QString::fromLatin1(b.Name));
        ASSERT_NE(button, nullptr) << b.Name;
        EXPECT_EQ(button->text(), QString::fromUtf8(b.Text)) << b.Name;
        EXPECT_FALSE(button->icon().isNull()) << b.Name;
        EXPECT_TRUE(button->isEnabled()) << b.Name;
    }
    for (const QSize size : {QSize(1024, 768), QSize(1600, 1000)}) {
        w->resize(size);
        QApplication::processEvents();
        // Gives names such as "report-preview-toolbar-1024", one picture for each width. The name
        // is held in a variable because constData points into it.
        const QByteArray name = QByteArrayLiteral("report-preview-toolbar-") + QByteArray::number(size.width());
        testsupport::ShotOfWindow(w, name.constData());
    }
}

// Each command of the tool bar answers to an access key of its own, in Indonesian and in English:
// Alt and the letter reaches that command and no other. Cancel counts though it waits for a
// preparation, and so do the layout and table commands that only some reports offer; so do the
// entries of each of the window's menus.
TEST_F(ReportPreviewTest, EveryCommandHasAnAccessKeyOfItsOwnInEitherLanguage)
{
    // The language is a stored setting that outlives the window, so the value found is kept and
    // written back at the end.
    const int languageBefore = ReadLanguageSetting();
    for (const int language : {1, 0}) {
        SCOPED_TRACE(language == 1 ? "in Indonesian" : "in English");
        // The setting is changed before the window is opened, so that the window takes its texts
        // in that language.
        SaveLanguageSetting(language);
        TfrmReportPriview* w = OpenByName();
        ASSERT_NE(w, nullptr);
        w->resize(1600, 1000);
        // The clash search looks at shown commands, so those that the sample report does not offer
        // are shown by hand. Their letters would otherwise go unchecked.
        for (const char* name : {"btnSaveLayout", "btnResetLayout", "btnRelatedTables"})
            w->findChild<QToolButton*>(QString::fromLatin1(name))->show();
        QApplication::processEvents();
        ASSERT_TRUE(w->findChild<QToolButton*>(QStringLiteral("btnCancel"))->isVisible());
        ASSERT_TRUE(w->findChild<QToolButton*>(QStringLiteral("btnClose"))->isVisible());
        const QStringList clashes = testsupport::ShownAccessKeyClashes(w, true) + testsupport::MenuAccessKeyClashes(w);
        EXPECT_TRUE(clashes.isEmpty()) << clashes.join(QLatin1Char('\n')).toStdString();
        // Every command of the bar has a key at all.
        for (QToolButton* b : w->findChild<QWidget*>(QStringLiteral("PriviewToolBar"))->findChildren<QToolButton*>())
            if (b->isVisible())
                EXPECT_FALSE(testsupport::AccessKeyOf(b->text()).isNull()) << b->objectName().toStdString();
        // The window goes at the end of each round, so the next one examines a window opened under
        // the other language.
        delete w;
    }
    SaveLanguageSetting(languageBefore);
}

// Edit Page: a supervisor changes the texts of the page shown, typed into the shown grid and
// taken by OK with the editor still open; Cancel keeps them; the exports read the new texts.
// A user of the plain user level (or none signed in) finds the command disabled.
TEST_F(ReportPreviewTest, EditPageChangesTheShownTextsForASupervisorOnly)
{
    // Both lookups take the window as a parameter, because three windows are opened in turn, one
    // for each signed-in state.
    const auto editButton = [](TfrmReportPriview& w) { return w.findChild<QToolButton*>(QStringLiteral("btnEditPage")); };
    const auto editItem = [](TfrmReportPriview& w) {
        return w.Preview()->findChild<QMenu*>(QStringLiteral("popRightMenu"))->findChild<QAction*>(QStringLiteral("mnEditPage"));
    };
    TfrmReportPriview* w = OpenByName();
    ASSERT_NE(w, nullptr);
    ASSERT_NE(editButton(*w), nullptr);
    ASSERT_NE(editItem(*w), nullptr);
    EXPECT_EQ(editButton(*w)->text(), QStringLiteral("Sunting &Halaman"));
    EXPECT_EQ(editItem(*w)->text(), QStringLiteral("Sunting Halaman"));
    EXPECT_FALSE(editButton(*w)->isEnabled()) << "nobody signed in";
    // Called directly, past the disabled button, the method still declines. The right is checked
    // in the method as well and not just in the look of the button.
    EXPECT_EQ(w->EditPreviewPage(), mrCancel);
    delete w;

    // The third argument is the user's level: 2 is the plain one, for which the command stays
    // disabled, and 1 the supervisor's.
    AddUser(41, QStringLiteral("KASIR"), 2);
    AddUser(42, QStringLiteral("PENGAWAS"), 1);
    // Signs the user off again when the test is left, also through a failed assertion, so that
    // later tests begin with nobody signed in.
    struct UserBack {
        ~UserBack() { SetCurrentUserID(0); }
    } back;
    SetCurrentUserID(41);
    w = OpenByName();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(editButton(*w)->isEnabled());
    EXPECT_FALSE(editItem(*w)->isEnabled());
    delete w;

    SetCurrentUserID(42);
    w = OpenByName();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(editButton(*w)->isEnabled());
    EXPECT_TRUE(editItem(*w)->isEnabled());
    const QString before = PagesCsv(*w);
    // Types into a row's text (the editor left open) and ends with the button given.
    const auto edit = [&](const QString& from, const QString& to, const char* button) {
        // The caption is filled in by the timer's lambda while the click below is blocked by the
        // dialog, and is returned after the dialog has closed.
        QString caption;
        QTimer::singleShot(0, w, [&] {
            QWidget* modal = nullptr;
            for (int i = 0; i < 250 && !(modal = QApplication::activeModalWidget()); ++i)
                QTest::qWait(20);
            auto* d = qobject_cast<TfrmEditPreparedPage*>(modal);
            ASSERT_NE(d, nullptr);
            caption = d->windowTitle();
            // The row is searched for by the text in column 2. It stays -1 when no row matches,
            // and the last one wins if several do.
            int row = -1;
            for (int r = 0; r < d->grdItems->rowCount(); ++r)
                if (d->grdItems->item(r, 2)->text() == from)
                    row = r;
            // The dialog is closed before the failure is reported, because FAIL leaves the lambda
            // and an open dialog would then hold the test for ever.
            if (row < 0) {
                d->btnClose->click();
                FAIL() << "no row shows " << from.toStdString();
            }
            d->grdItems->setCurrentCell(row, 2);
            testsupport::ShotOfWindow(d, "edit-prepared-page");
            d->grdItems->setFocus();
            QTest::keyClick(d->grdItems, Qt::Key_F2);
            auto* editor = d->grdItems->findChild<QPlainTextEdit*>(QStringLiteral("edtPageText"));
            ASSERT_NE(editor, nullptr);
            // The whole text is selected first, so the typing replaces it. Without this the new
            // text would be added to the old one or inserted into it.
            QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(editor, to);
            // The editor is still open when the button is pressed. OK must therefore take over the
            // text being typed, and Cancel must drop it.
            d->findChild<QPushButton*>(QLatin1String(button))->click();
            if (d->isVisible())
                d->SetModalResult(mrCancel);
        });
        QTest::mouseClick(editButton(*w), Qt::LeftButton);
        QApplication::processEvents();
        return caption;
    };
    EXPECT_EQ(edit(QStringLiteral("JV-003"), QStringLiteral("JV-003 koreksi"), "btnClose"), QStringLiteral("Sunting Halaman"));
    // The text was typed but the dialog cancelled, so the prepared pages must be exactly as
    // before.
    EXPECT_EQ(PagesCsv(*w), before);
    edit(QStringLiteral("JV-003"), QStringLiteral("JV-003 koreksi"), "btnOk");
    // The amount is changed in its shown form, with comma and decimals. The spreadsheet check
    // below depends on that text being turned back into a number.
    edit(QStringLiteral("3,000.00"), QStringLiteral("3,100.00"), "btnOk");
    const QString after = PagesCsv(*w);
    EXPECT_TRUE(after.contains(QLatin1String("JV-003 koreksi"))) << after.toStdString();
    EXPECT_TRUE(after.contains(QLatin1String("3,100.00"))) << after.toStdString();
    EXPECT_FALSE(after.contains(QLatin1String("3,000.00"))) << after.toStdString();
    // The amount changed is read from its new text, not from the value it was made from.
    const QString sheet = frxXmlSpreadsheetText(w->ShownPages());
    EXPECT_TRUE(sheet.contains(QLatin1String("<Data ss:Type=\"Number\">3100</Data>"))) << sheet.left(4000).toStdString();
    EXPECT_FALSE(sheet.contains(QLatin1String("<Data ss:Type=\"Number\">3000</Data>")));
    // The next preparation makes the pages from the database again.
    QTest::mouseClick(w->findChild<QToolButton*>(QStringLiteral("btnRefresh")), Qt::LeftButton);
    QApplication::processEvents();
    // The edits belong to the prepared pages and not to the data, so a refresh replaces them with
    // what the database holds.
    EXPECT_EQ(PagesCsv(*w), before);
}

TEST(ModifyDesignedReport, EditsTheParametersOfTheLayoutsKindAndCancelLeavesThem)
{
    // Two date ranges side by side: a wide window with four dates from the variables (a Null one
    // shows today).
    TfrxReport report;
    // The variables belong to the report. The dialog reads them when it is made and writes to the
    // same set, so the test follows its effects through this pointer.
    TfrxVariables* v = report.Variables();
    v->SetValue(QStringLiteral("OPTIONPARAMDATE"), 2);
    v->SetValue(QStringLiteral("PARAMDATE1"), QStringLiteral("'1/1/2024'"));
    v->SetValue(QStringLiteral("PARAMDATE2"), QStringLiteral("'3/31/2024'"));
    v->SetValue(QStringLiteral("PARAMDATE3"), QStringLiteral("'1/1/2023'"));
    // Null stands for a parameter without a value. The dialog fills its field with today's date,
    // but the variable stays Null until the parameters are stored.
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
        // The fourth date is changed before both runs of the dialog. Cancel must leave the
        // variable Null, and the field keeps its date, so that OK can write it in the second run.
        dialog.DateCompareTo->SetDate(EncodeDate(2023, 3, 31));
        // Cancel writes nothing.
        QTimer::singleShot(0, &dialog, [&] { dialog.btnClose->click(); });
        EXPECT_EQ(dialog.ShowModal(), mrCancel);
        EXPECT_TRUE(VarIsNullOrEmpty(v->Value(QStringLiteral("PARAMDATE4"))));
        // OK writes the four dates as quoted month/day/year texts.
        QTimer::singleShot(0, &dialog, [&] { dialog.btnOk->click(); });
        EXPECT_EQ(dialog.ShowModal(), mrOk);
    }
    // A date goes out in the form it came in, with quotes and without leading zeros: 31 March 2023
    // becomes '3/31/2023'.
    EXPECT_EQ(v->Value(QStringLiteral("PARAMDATE1")).toString(), QStringLiteral("'1/1/2024'"));
    EXPECT_EQ(v->Value(QStringLiteral("PARAMDATE4")).toString(), QStringLiteral("'3/31/2023'"));

    // Periods, years and a single date: the narrow window; Null numbers show the current ones.
    int year = 0, month = 0, day = 0;
    // Today's month and year are what the fields are expected to show in place of the two Null
    // numbers set below.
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
        // Stores the fields without running the dialog, so the values can be checked without any
        // button being pressed.
        dialog.StoreParameters();
    }
    EXPECT_EQ(v->Value(QStringLiteral("PARAMMONTH2")).toInt(), 6);
    EXPECT_EQ(v->Value(QStringLiteral("PARAMYEAR2")).toInt(), 2024);
    // A kind outside the seven shows no page and writes nothing.
    v->SetValue(QStringLiteral("OPTIONPARAMDATE"), 9);
    TfrmModifyDesignedReport other(nullptr, &report);
    EXPECT_EQ(other.ParameterKind(), -1);
    other.StoreParameters();
    // The value 6 from the dialog before is still there, which shows that storing an unknown kind
    // left the variables alone.
    EXPECT_EQ(v->Value(QStringLiteral("PARAMMONTH2")).toInt(), 6);
    TfrxReport none;
    // A new report has no variable for the kind, so there is nothing to ask for. The Modify
    // command relies on this answer to go without a dialog.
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

#include "ReportPreviewTest.moc"

namespace {

// A designed layout of one line, "Bulan [PARAMMONTH1]", whose parameter is a period as of.
std::unique_ptr<TfrxReport> MonthLayout()
{
    // The band hangs on the page and the memo on the band, each through its constructor. The name
    // in square brackets is replaced by the variable's value when the pages are prepared, so month
    // 2 prints as "Bulan 2".
    auto r = std::make_unique<TfrxReport>();
    TfrxReportPage* page = r->AddReportPage(QStringLiteral("Page1"));
    auto* title = new TfrxReportTitle(page);
    title->SetName(QStringLiteral("ReportTitle1"));
    title->SetHeight(30);
    auto* memo = new TfrxMemoView(title);
    memo->SetName(QStringLiteral("Memo1"));
    memo->SetWidth(300);
    memo->SetHeight(20);
    memo->SetText(QStringLiteral("Bulan [PARAMMONTH1]"));
    // The kind has to fit the variables set with it: this one uses a single month and year, which
    // the Modify dialog shows in its "as of" fields.
    r->Variables()->SetValue(QStringLiteral("OPTIONPARAMDATE"), 3);
    r->Variables()->SetValue(QStringLiteral("PARAMMONTH1"), 2);
    r->Variables()->SetValue(QStringLiteral("PARAMYEAR1"), 2024);
    return r;
}

} // namespace

TEST_F(ReportPreviewTest, ADesignedLayoutOpensInThePreviewAndModifyChangesItsParameters)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Laba Bulanan.fr3"));
    MonthLayout()->SaveToFile(file);
    const std::unique_ptr<TNvxReport> fr3 = ReportClassOf<TNvxReportFR3>().Create(false);
    // The layout is set before Show, which reads it. The cast holds because the object was created
    // from this very class one line above.
    static_cast<TNvxReportFR3&>(*fr3).LayoutFile = file;
    fr3->Show();
    const QList<TfrmReportPriview*> windows = PreviewWindows();
    ASSERT_EQ(windows.size(), 1);
    TfrmReportPriview* w = windows.first();
    EXPECT_EQ(w->LayoutFileName(), file);
    EXPECT_EQ(w->RightsMode(), 2);
    // A layout without a report name is captioned by its file.
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Laba Bulanan"));
    // The bracketed name has been replaced by the stored month, which shows that the variables
    // were saved in the file together with the layout.
    EXPECT_TRUE(PagesCsv(*w).contains(QLatin1String("Bulan 2")));
    // Nothing to analyse, memorize or relate: a layout has no definition.
    for (const char* name : {"Analysis", "btnMemorize", "btnRelatedTables", "btnDesigner"})
        EXPECT_FALSE(w->findChild<QToolButton*>(QString::fromLatin1(name))->isEnabled()) << name;

    // Modify: the period of the layout, and the pages made again after OK.
    bool dialogShown = false;
    // Runs inside the click on Modify, while the dialog is modal. If no such dialog is active it
    // does nothing, and the flag checked below stays false.
    QTimer::singleShot(0, w, [&] {
        auto* dialog = qobject_cast<TfrmModifyDesignedReport*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        dialogShown = true;
        EXPECT_EQ(dialog->PeriodMonthAsOf->value(), 2);
        dialog->PeriodMonthAsOf->setValue(5);
        QTest::mouseClick(dialog->btnOk, Qt::LeftButton);
    });
    QTest::mouseClick(w->findChild<QToolButton*>(QStringLiteral("btnModify")), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(dialogShown);
    // Two things are checked after OK: the variable holds the new month, and the pages were
    // prepared again with it. The variable alone would not change what is on view.
    EXPECT_EQ(w->Report()->Variables()->Value(QStringLiteral("PARAMMONTH1")).toInt(), 5);
    EXPECT_TRUE(PagesCsv(*w).contains(QLatin1String("Bulan 5")));
    // Refresh prepares the layout again with its parameters as they are now.
    QTest::mouseClick(w->findChild<QToolButton*>(QStringLiteral("btnRefresh")), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(PagesCsv(*w).contains(QLatin1String("Bulan 5")));
}

TEST_F(ReportPreviewTest, AStoredLayoutThatCannotBeLoadedShowsTheLoadFailureAndNoWindow)
{
    // Here the layout is handed over as bytes instead of as a file. The good bytes also give the
    // truncated case, by cutting them in half.
    const QByteArray good = MonthLayout()->SaveToString().toUtf8();
    // A stored layout that loads shows as a file does.
    {
        const std::unique_ptr<TNvxReport> fr3 = ReportClassOf<TNvxReportFR3>().Create(false);
        static_cast<TNvxReportFR3&>(*fr3).LayoutData = good;
        fr3->Show();
        ASSERT_EQ(PreviewWindows().size(), 1);
        EXPECT_TRUE(PagesCsv(*PreviewWindows().first()).contains(QLatin1String("Bulan 2")));
        // The window is removed at once, because the cases below expect that no preview is
        // visible.
        delete PreviewWindows().first();
    }
    const struct {
        const char* Case;
        QByteArray Layout;
    } hostile[] = {{"not a layout", QByteArray("PK\x03\x04 an old binary layout", 24)},
                   {"truncated", good.left(good.size() / 2)},
                   {"another element", QByteArray("<?xml version=\"1.0\"?><KESTROVAREPORT/>")}};
    for (const auto& h : hostile) {
        const std::unique_ptr<TNvxReport> fr3 = ReportClassOf<TNvxReportFR3>().Create(false);
        static_cast<TNvxReportFR3&>(*fr3).LayoutData = h.Layout;
        QString message;
        // Show has to throw, and the exact text is compared outside the block. If it does not
        // throw, the message stays empty and the comparison fails.
        try {
            fr3->Show();
        } catch (const Exception& e) {
            message = e.Message();
        }
        EXPECT_EQ(message, QStringLiteral("Failed to Load Report. This report was not created using this KESTROVA version."))
            << h.Case;
        EXPECT_TRUE(PreviewWindows().isEmpty()) << h.Case;
        // The file the layout went through is gone again.
        EXPECT_FALSE(QFileInfo::exists(GetReportFolder() + QStringLiteral("ReportComp.fr3"))) << h.Case;
    }
}

TEST_F(ReportPreviewTest, ModifyOnALayoutWithoutParametersPreparesItAgainWithoutADialog)
{
    QTemporaryDir dir;
    const struct {
        const char* Case;
        bool KindNull;
    } layouts[] = {{"no kind variable", false}, {"a kind that holds Null", true}};
    for (const auto& l : layouts) {
        SCOPED_TRACE(l.Case);
        std::unique_ptr<TfrxReport> layout = MonthLayout();
        // Both rounds begin by deleting the kind. The second then puts it back holding Null, and
        // both count as a layout without parameters.
        layout->Variables()->Delete(layout->Variables()->IndexOf(QStringLiteral("OPTIONPARAMDATE")));
        if (l.KindNull)
            layout->Variables()->SetValue(QStringLiteral("OPTIONPARAMDATE"), QVariant::fromValue(nullptr));
        const QString file = dir.filePath(QStringLiteral("Tanpa Parameter.fr3"));
        layout->SaveToFile(file);
        const std::unique_ptr<TNvxReport> fr3 = ReportClassOf<TNvxReportFR3>().Create(false);
        static_cast<TNvxReportFR3&>(*fr3).LayoutFile = file;
        fr3->Show();
        ASSERT_EQ(PreviewWindows().size(), 1);
        TfrmReportPriview* w = PreviewWindows().first();
        // The month changed under the layout: only a new preparation shows it.
        w->Report()->Variables()->SetValue(QStringLiteral("PARAMMONTH1"), 7);
        // The click must not open a dialog. If one does appear, the timer notes it and closes it,
        // so the test fails on the flag instead of waiting for ever.
        bool dialogShown = false;
        QTimer::singleShot(0, w, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                dialogShown = true;
                modal->close();
            }
        });
        QTest::mouseClick(w->findChild<QToolButton*>(QStringLiteral("btnModify")), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_FALSE(dialogShown);
        // The month was set to 7 in the variables alone, while the pages still said 2. Finding
        // "Bulan 7" therefore proves that the click prepared the layout again.
        EXPECT_TRUE(PagesCsv(*w).contains(QLatin1String("Bulan 7")));
        // The next round expects exactly one preview, so this one has to be gone before it starts.
        delete w;
    }
}
