/*
 * Drives the running program's report screens by keyboard and turns an exported report into values
 * a test can compare. OpenFromIndex leaves a preview on display, ExportShownPreview works on that
 * preview and so must follow it, and PdfText reads the file it leaves. AmountsOf and FirstWord
 * then pick apart single lines of that text. The two driving steps use fatal assertions, which end
 * only the function they stand in, so a caller has to check for failure before going on.
 */
#include "walk/ReportWalk.h"

#include "support/WalkSteps.h"
#include "walk/WalkCompany.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <gtest/gtest.h>

#include <iostream>

using namespace testsupport;
using namespace testsupport::walktitles;

namespace reportwalk {

namespace {

const QString ReportFormat = QStringLiteral("Format Laporan");
const QString SaveAs = QStringLiteral("Simpan Sebagai");

} // namespace

void Shown(TXClerk& clerk, const QString& step)
{
    const QString file = clerk.Shot(step);
    std::cerr << "[shot] " << file.toStdString() << " active=" << clerk.ActiveTitle().toStdString() << " shown=" << ShownTitles(clerk)
              << std::endl;
}

void OpenFromIndex(TXClerk& clerk, const QString& category, const QString& report, const QString& step, const QDate& to)
{
    ASSERT_TRUE(clerk.ActivateStarting(MainWindow)) << ShownTitles(clerk);
    OpenMenu(clerk, {QStringLiteral("l"), QStringLiteral("i")});
    clerk.Settle(2500);
    clerk.Type(category);
    clerk.Settle(500);
    clerk.Press(QStringLiteral("Tab"));
    clerk.Type(report);
    clerk.Settle(500);
    Shown(clerk, step + QStringLiteral("-index"));
    clerk.Press(QStringLiteral("ctrl+Return"));
    ASSERT_TRUE(clerk.WaitForWindow(ReportFormat)) << ShownTitles(clerk);
    clerk.Settle(1500);
    if (to.isValid()) {
        // The range's end, "&Sampai", by its access key from wherever the window opened.
        clerk.Press(QStringLiteral("alt+s"));
        clerk.Settle(300);
        // Selects the date offered, so that the typed one replaces it rather than joining it.
        clerk.Press(QStringLiteral("ctrl+a"));
        clerk.Type(walkcompany::Typed(to));
        clerk.Press(QStringLiteral("Tab"));
    }
    Shown(clerk, step + QStringLiteral("-format"));
    clerk.Press(QStringLiteral("Return"));
    ASSERT_TRUE(clerk.WaitUntilGone(ReportFormat)) << ShownTitles(clerk);
    clerk.Settle(4000);
    Shown(clerk, step + QStringLiteral("-preview"));
}

void ExportShownPreview(TXClerk& clerk, const QString& pdf, const QString& step)
{
    clerk.Press(QStringLiteral("alt+o"));
    clerk.Settle(800);
    Shown(clerk, step + QStringLiteral("-export-menu"));
    clerk.Press({QStringLiteral("Down"), QStringLiteral("Return")});
    ASSERT_TRUE(clerk.WaitForWindow(SaveAs)) << ShownTitles(clerk);
    clerk.Settle(800);
    clerk.Press(QStringLiteral("ctrl+a"));
    clerk.Type(pdf);
    Shown(clerk, step + QStringLiteral("-save-dialog"));
    clerk.Press(QStringLiteral("Return"));
    ASSERT_TRUE(clerk.WaitUntilGone(SaveAs)) << ShownTitles(clerk);
    // Gives up after 30 rounds; the assertion below then reports the missing file.
    for (int waited = 0; waited < 30 && !QFile::exists(pdf); ++waited)
        clerk.Settle(1000);
    // The file can appear before its last bytes are written, so its existence alone does not end
    // the wait.
    clerk.Settle(1000);
    Shown(clerk, step + QStringLiteral("-exported"));
    ASSERT_TRUE(QFile::exists(pdf)) << pdf.toStdString() << " " << ShownTitles(clerk);
}

QString PdfText(const QString& pdf)
{
    QProcess p;
    // The layout option keeps a table row's columns on one line, which AmountsOf relies on; the
    // final dash sends the text to standard output.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // False on a timeout of 30 seconds and also when pdftotext cannot be started; both give an
    // empty text.
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

QList<Currency> AmountsOf(const QString& line)
{
    // Exactly two decimals are required, so a count such as "20" or a figure such as "1.500" is
    // passed over.
    static const QRegularExpression amount(QStringLiteral("-?\\d{1,3}(?:,\\d{3})*\\.\\d{2}\\b"));
    QList<Currency> found;
    // The grouping commas go before conversion: "2,500,000.00" is read as "2500000.00".
    for (const QRegularExpressionMatch& m : amount.globalMatch(line))
        found << Currency::FromString(m.captured().remove(u','));
    return found;
}

QString FirstWord(const QString& line)
{
    // Trimming comes first, since an indented line would otherwise give an empty first section; a
    // blank line still gives an empty string.
    return line.simplified().section(u' ', 0, 0);
}

} // namespace reportwalk
