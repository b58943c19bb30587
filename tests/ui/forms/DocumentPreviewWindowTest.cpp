// The preview of a printed form as the clerk uses it: its caption, the buttons its options
// allow, the pages saved as a prepared-report file and shown again from one (a damaged file
// leaves the pages as they were), a text found in the pages, and the pages sent as a PDF to
// the mail program, each time in an export file of its own.

#include "support/QStringPrint.h"
#include "support/ScriptedDialogs.h"
#include "support/Screenshot.h"

#include "report/Report.h"
#include "report/ReportPreview.h"
#include "ui/DocumentPreview.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QToolButton>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Builds a report of one page with a title band holding a single memo, whose text is the argument,
// and prepares it so that the preview receives finished pages. The text goes into the XML as it
// is, without escaping, so it must hold no quotes, ampersands or angle brackets. The caller passes
// ownership on to ShowDocumentPreview.
std::unique_ptr<TfrxReport> PreparedForm(const QString& text)
{
    auto report = std::make_unique<TfrxReport>();
    report->LoadFromString(QStringLiteral("<KestrovaReport Version=\"1\"><TfrxReportPage Name=\"Page1\">"
                                          "<TfrxReportTitle Name=\"T\" Top=\"1\" Height=\"20\">"
                                          "<TfrxMemoView Name=\"M\" Width=\"200\" Height=\"20\" "
                                          "Memo.Text=\"%1\"/></TfrxReportTitle></TfrxReportPage>"
                                          "</KestrovaReport>")
                               .arg(text));
    report->PrepareReport();
    return report;
}

// Looks by object name through all levels of children and yields null when there is no such tool
// button, which is why the caption test asserts each name before it asks a button for its state.
QToolButton* Button(QWidget* window, const char* name)
{
    return window->findChild<QToolButton*>(QLatin1String(name));
}

class DocumentPreviewWindowTest : public ::testing::Test {
protected:
    // Runs after a failed ASSERT too, which leaves the test body early, so windows a test did not
    // get round to closing are closed here.
    void TearDown() override
    {
        // The askers are lambdas that hold references to locals of the test body. Those locals are
        // gone by now, so empty functions replace the lambdas before anything else happens.
        SetDocumentPreviewReportFileAsker({});
        SetDocumentPreviewFindTextAsker({});
        // topLevelWidgets() returns a list of its own, so closing a window does not disturb the
        // loop.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("frmTemplatePriview"))
                w->close();
        QCoreApplication::processEvents();
    }
};

TEST_F(DocumentPreviewWindowTest, CaptionAndButtonsFollowWhatTheDocumentAllows)
{
    struct Case {
        const char* what;
        const char* title;
        bool allowPrint, allowSave;
        const char* caption;
    };
    // An empty title falls back to the general caption; any other title is shown unchanged. The
    // last two cases withhold one permission each, so a button tied to the wrong option shows up.
    const Case cases[] = {
        {"no title, everything allowed", "", true, true, "Kestrova System Report"},
        {"a printed invoice the clerk may not print again", "Preview of SI-7", false, true, "Preview of SI-7"},
        {"saving withheld", "Preview of SI-8", true, false, "Preview of SI-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TDocumentPreviewOptions options;
        options.AllowPrint = c.allowPrint;
        options.AllowSave = c.allowSave;
        QWidget* window = ShowDocumentPreview(PreparedForm(QStringLiteral("Faktur")), QString::fromLatin1(c.title), options);
        EXPECT_EQ(window->windowTitle(), QString::fromLatin1(c.caption));
        // ASSERT and not EXPECT, because the checks further down dereference the buttons.
        ASSERT_TRUE(window->findChild<QWidget*>(QStringLiteral("PriviewToolBar")));
        for (const char* name : {"btnPrint", "btnOpen", "btnSave", "btnEmail", "btnRefresh", "btnFind"})
            ASSERT_TRUE(Button(window, name)) << name;
        // Mailing follows the print permission, not the save permission: with printing off and
        // saving on, btnPrint and btnEmail are disabled while btnSave stays enabled.
        EXPECT_EQ(Button(window, "btnPrint")->isEnabled(), c.allowPrint);
        EXPECT_EQ(Button(window, "btnEmail")->isEnabled(), c.allowPrint);
        EXPECT_EQ(Button(window, "btnSave")->isEnabled(), c.allowSave);
        EXPECT_TRUE(Button(window, "btnOpen")->isEnabled());
        EXPECT_TRUE(Button(window, "btnFind")->isEnabled());
        // Each case closes its window and lets the pending events run before the next one opens.
        window->close();
        QCoreApplication::processEvents();
    }
}

TEST_F(DocumentPreviewWindowTest, PagesSavedAreShownAgainAndTextsAreFoundInThem)
{
    QTemporaryDir dir;
    const QString saved = dir.filePath(QStringLiteral("faktur"));
    const QString damaged = dir.filePath(QStringLiteral("damaged.fp3"));
    QString asked;
    // Stands in for the file dialog: true asks for the name to save under, false for the file to
    // open. The capture is by reference, so assigning to asked later decides what the next click
    // on btnOpen receives.
    SetDocumentPreviewReportFileAsker([&](bool forSave) { return forSave ? saved : asked; });
    QString wanted;
    SetDocumentPreviewFindTextAsker([&](const QString&) { return wanted; });
    testsupport::ScriptedDialogs dialogs;

    QWidget* first = ShowDocumentPreview(PreparedForm(QStringLiteral("Faktur SI-7")), QStringLiteral("Preview of SI-7"));
    QTest::mouseClick(Button(first, "btnSave"), Qt::LeftButton);
    ASSERT_TRUE(QFileInfo(saved + QStringLiteral(".fp3")).isFile()) << "a name without extension takes .fp3";
    first->close();
    QCoreApplication::processEvents();

    // The second form carries another text than the saved one, so a search tells which pages the
    // window holds: SO-3 for its own, SI-7 for the loaded ones.
    QWidget* second = ShowDocumentPreview(PreparedForm(QStringLiteral("Order SO-3")), QStringLiteral("Preview of SO-3"));
    auto* pages = second->findChild<TfrxPreview*>(QStringLiteral("Preview"));
    ASSERT_TRUE(pages);
    // A damaged file (half of the saved one) is refused by name; the pages stay as they were.
    {
        // The block ends before the click, so both files are closed and the shortened copy is
        // fully written when the preview opens it.
        QFile in(saved + QStringLiteral(".fp3"));
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        const QByteArray bytes = in.readAll();
        QFile out(damaged);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes.left(bytes.size() / 2));
    }
    asked = damaged;
    // The answer is queued before the click, because mouseClick returns only after the button's
    // handler has run, message included.
    dialogs.Answer(mrOk);
    QTest::mouseClick(Button(second, "btnOpen"), Qt::LeftButton);
    // Must hold before first() is called, which needs a list that is not empty.
    ASSERT_EQ(dialogs.Messages().size(), 1);
    EXPECT_TRUE(dialogs.Messages().first().startsWith(
        QStringLiteral("The file %1 cannot be shown; the form was left as it was.").arg(QDir::toNativeSeparators(damaged))))
        << dialogs.Messages().first().toStdString();
    EXPECT_EQ(second->windowTitle(), QStringLiteral("Preview of SO-3"));
    // Neither a pipe (it would hold the window for ever), nor a folder, nor a file larger than
    // any prepared report is read.
    const QString pipe = dir.filePath(QStringLiteral("pipe.fp3"));
    // Nobody writes to this pipe, so an ordinary open for reading would block. The click can only
    // return if the kind of file is checked beforehand.
    ASSERT_EQ(::mkfifo(pipe.toLocal8Bit().constData(), 0600), 0);
    const QString huge = dir.filePath(QStringLiteral("huge.fp3"));
    {
        QFile f(huge);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // One byte more than 256 MiB, that is 268435457 bytes. resize() sets the length, so the
        // test need not write the content.
        ASSERT_TRUE(f.resize(256LL * 1024 * 1024 + 1));
    }
    struct Refused {
        QString file;
        const char* reason;
    };
    // The folder gets the same reason as the pipe, while the large file, an ordinary one, is
    // refused for its size.
    for (const Refused& r : {Refused{pipe, "It is no ordinary file."}, Refused{dir.path(), "It is no ordinary file."},
                             Refused{huge, "It is larger than any prepared report."}}) {
        SCOPED_TRACE(r.file.toStdString());
        // Starts the record of messages afresh, as the comparison below expects a list of exactly
        // one.
        dialogs.Restart();
        dialogs.Answer(mrOk);
        asked = r.file;
        QTest::mouseClick(Button(second, "btnOpen"), Qt::LeftButton);
        EXPECT_EQ(dialogs.Messages(),
                  QStringList{QStringLiteral("The file %1 cannot be shown; the form was left as it was. %2")
                                  .arg(QDir::toNativeSeparators(r.file), QLatin1String(r.reason))});
        EXPECT_EQ(second->windowTitle(), QStringLiteral("Preview of SO-3"));
    }
    // Finding the window's own text after four refusals shows that the pages themselves survived,
    // not just the caption. The form has a single page, whose index is 0.
    wanted = QStringLiteral("SO-3");
    QTest::mouseClick(Button(second, "btnFind"), Qt::LeftButton);
    EXPECT_EQ(pages->FoundPage(), 0);

    // The saved file is shown under its name, and a text of it is found.
    asked = saved + QStringLiteral(".fp3");
    QTest::mouseClick(Button(second, "btnOpen"), Qt::LeftButton);
    // The caption is the file name without folder and extension: faktur.fp3 gives faktur.
    EXPECT_EQ(second->windowTitle(), QStringLiteral("faktur"));
    wanted = QStringLiteral("SI-7");
    QTest::mouseClick(Button(second, "btnFind"), Qt::LeftButton);
    EXPECT_EQ(pages->FoundPage(), 0);
    // A text the pages do not hold is told.
    dialogs.Restart();
    dialogs.Answer(mrOk);
    // This text was found before the file was opened. That it is missing now shows that loading
    // replaces the pages and does not add to them.
    wanted = QStringLiteral("SO-3");
    QTest::mouseClick(Button(second, "btnFind"), Qt::LeftButton);
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("The text 'SO-3' was not found further.")});
}

TEST_F(DocumentPreviewWindowTest, EachMailTakesAnExportFileOfItsOwn)
{
    // A mail program that notes the file it is handed.
    QTemporaryDir bin;
    const QString log = bin.filePath(QStringLiteral("mailed.txt"));
    {
        // Named like the desktop's mail command, so that a search along PATH finds it. The block
        // closes the script before the first click runs it.
        QFile script(bin.filePath(QStringLiteral("xdg-email")));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // Notes the second argument, so the exported file has to be passed in that place.
        // Appending keeps one line for each call, and exit code 0 reports success.
        script.write(QStringLiteral("#!/bin/sh\necho \"$2\" >> '%1'\nexit 0\n").arg(log).toUtf8());
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    const QByteArray path = qgetenv("PATH");
    // The folder goes in front so that this script wins over an installed command of the same
    // name; the rest of PATH stays usable.
    qputenv("PATH", bin.path().toUtf8() + ':' + path);
    QWidget* window = ShowDocumentPreview(PreparedForm(QStringLiteral("Faktur SI-7")), QStringLiteral("Preview of SI-7"));
    QTest::mouseClick(Button(window, "btnEmail"), Qt::LeftButton);
    QTest::mouseClick(Button(window, "btnEmail"), Qt::LeftButton);
    // The environment belongs to the whole process, so the old value is put back before any ASSERT
    // below can leave the test. The log is read straight after, which relies on a click returning
    // only when the script has written its line.
    qputenv("PATH", path);
    QFile mailed(log);
    ASSERT_TRUE(mailed.open(QIODevice::ReadOnly));
    // Each call ends its line with a newline, so two calls would split into three parts, the last
    // one empty; SkipEmptyParts leaves two.
    const QStringList files = QString::fromUtf8(mailed.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(files.size(), 2);
    EXPECT_NE(files.at(0), files.at(1));
    for (const QString& f : files) {
        SCOPED_TRACE(f.toStdString());
        EXPECT_TRUE(QFileInfo(f).isFile());
        EXPECT_TRUE(QFileInfo(f).fileName().startsWith(QLatin1String("ExportFile")));
        EXPECT_EQ(QFileInfo(f).suffix(), QStringLiteral("pdf"));
        QFile pdf(f);
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
        // A PDF begins with %PDF- and a version; the first four characters are enough here.
        EXPECT_TRUE(pdf.read(5).startsWith("%PDF"));
        // The exports remain on disk after the mail program has ended, so the test removes each
        // one itself.
        QFile::remove(f);
    }
}

} // namespace

namespace {

// A document window that takes the printing over (or refuses it) keeps the preview from
// printing as well.
TEST_F(DocumentPreviewWindowTest, AWindowThatTakesThePrintingOverKeepsThePreviewFromPrinting)
{
    int asked = 0;
    int printed = 0;
    TDocumentPreviewOptions options;
    // Returning false tells the preview not to print. The counters show that the question was put
    // exactly once and that Printed was not called after the refusal.
    options.BeforePrint = [&] {
        ++asked;
        return false;
    };
    options.Printed = [&] { ++printed; };
    QWidget* window = ShowDocumentPreview(PreparedForm(QStringLiteral("Faktur SI-7")), QStringLiteral("Preview of SI-7"), options);
    QTest::mouseClick(Button(window, "btnPrint"), Qt::LeftButton);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(printed, 0);
}

} // namespace

namespace {

// Fourteen commands are wider than a small screen: as the window narrows the bar takes a second
// row, then the captions under the icons, then the icons alone, and every button stays inside
// the window, none over another, the Close button among them.
TEST_F(DocumentPreviewWindowTest, EveryButtonStaysInsideTheWindowAtEveryWidth)
{
    QWidget* window = ShowDocumentPreview(PreparedForm(QStringLiteral("Faktur")), QStringLiteral("Preview of SI-9"));
    QWidget* bar = window->findChild<QWidget*>(QStringLiteral("PriviewToolBar"));
    ASSERT_TRUE(bar);
    // The same window is narrowed step by step, so each layout has to follow from the wider one
    // before it.
    for (const int width : {1600, 1024, 800, 640, 480}) {
        SCOPED_TRACE(width);
        window->resize(width, 600);
        // Lets the layout settle before positions are measured.
        QCoreApplication::processEvents();
        // resize() does not go below a window's minimum size, so a bar demanding more room than
        // the given width would show here as a wider window.
        EXPECT_EQ(window->width(), width) << "the bar holds the window wide";
        QList<QRect> taken;
        int shown = 0;
        for (QToolButton* b : bar->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
            if (!b->isVisible())
                continue;
            ++shown;
            // A button's position is relative to the bar; mapTo() brings it into the window's
            // coordinates, where window->rect() starts at 0, 0.
            const QRect r(b->mapTo(window, QPoint(0, 0)), b->size());
            EXPECT_TRUE(window->rect().contains(r)) << b->objectName().toStdString();
            // Comparing with the buttons already taken covers each pair once. Buttons that merely
            // touch do not intersect: one 10 wide at x 0 covers 0 to 9, its neighbour starts at
            // 10.
            for (const QRect& other : taken)
                EXPECT_FALSE(r.intersects(other)) << b->objectName().toStdString();
            taken << r;
            // text() returns a copy, so removing the shortcut mark leaves the button itself
            // unchanged.
            EXPECT_EQ(b->toolTip(), b->text().remove(QLatin1Char('&')));
        }
        // Hidden buttons are skipped above, so without this count a button dropped at a narrow
        // width would go unnoticed.
        EXPECT_EQ(shown, 14);
        if (width == 1600)
            EXPECT_EQ(Button(window, "btnFirst")->y(), Button(window, "btnFind")->y()) << "one row on a large screen";
        if (width == 1024)
            EXPECT_EQ(Button(window, "btnFind")->toolButtonStyle(), Qt::ToolButtonTextBesideIcon)
                << "a small screen still shows the captions";
        const QByteArray name = QByteArrayLiteral("document-preview-toolbar-") + QByteArray::number(width);
        testsupport::ShotOfWindow(window, name.constData());
    }
}

} // namespace
