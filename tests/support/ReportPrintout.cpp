/*
 * Turns report pages into text a test can compare: a definition runs through the generator and the
 * report engine, the prepared pages come out as CSV, and that is split into rows and then into
 * cells. Quotes are dropped on the way, so a semicolon inside a printed text splits it like a real
 * separator. The rest formats expected amounts, finds the open previews and measures whether
 * printed texts fit their boxes.
 */
#include "support/ReportPrintout.h"

#include "report/ReportExport.h"
#include "report/ReportRender.h"
#include "reports/generator/ReportPriview.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QFontMetricsF>
#include <QtGui/QImage>
#include <QtWidgets/QApplication>

namespace testsupport {

QStringList PrintReportDefinition(const QByteArray& definition, TIBDatabase* db, std::unique_ptr<TNvReportGenerator>& generator,
                                  std::unique_ptr<TfrxReport>& report, QString& sql, const std::function<void()>& betweenReads)
{
    generator = std::make_unique<TNvReportGenerator>();
    report = std::make_unique<TfrxReport>();
    TNvReportGenerator& g = *generator;
    g.DefinitionDoc.LoadFromXml(definition);
    // The generator gets a plain pointer, so the report must live as long as the caller goes on
    // using the generator.
    g.Report = report.get();
    g.Database = db;
    g.BuildReport();
    sql = g.SqlLines.join(QLatin1Char('\n'));
    if (betweenReads)
        betweenReads();
    report->PrepareReport();
    QStringList rows = frxCsvText(report->PreparedPages()).split(QRegularExpression(QStringLiteral("\r?\n")));
    // Quotes go before the empty rows do, so a row of nothing but quotes is dropped too; a row of
    // bare semicolons stays.
    for (QString& row : rows)
        row.remove(QLatin1Char('"'));
    rows.removeAll(QString());
    return rows;
}

// Blank cells close up, so an index here is no column number: "Kas;;5.00" gives two cells, with
// "5.00" at index 1.
QStringList ReportRowCells(const QString& row)
{
    QStringList cells;
    for (const QString& c : row.split(QLatin1Char(';')))
        if (!c.trimmed().isEmpty())
            cells << c.trimmed();
    return cells;
}

QString ReportMoney(Currency c)
{
    const std::int64_t raw = c.Raw();
    const bool negative = raw < 0;
    // Raw counts ten-thousandths. With the sign set aside, adding 50 rounds half a cent away from
    // zero: 12345678 becomes 123457 cents, printed "1,234.57".
    const std::int64_t cents = ((negative ? -raw : raw) + 50) / 100;
    QString whole = QString::number(cents / 100);
    // Works from the right, so an inserted comma never shifts a place still to come: "1234567"
    // gets commas at 4, then at 1; "123" gets none.
    for (int i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, QLatin1Char(','));
    return (negative ? QStringLiteral("-") : QString()) + whole + QLatin1Char('.') + QStringLiteral("%1").arg(cents % 100, 2, 10, QLatin1Char('0'));
}

QList<TfrmReportPriview*> ShownReportPreviews()
{
    QList<TfrmReportPriview*> list;
    // A window of its own, or a child window of the main window's area when the program runs.
    for (QWidget* w : QApplication::allWidgets())
        if (auto* p = qobject_cast<TfrmReportPriview*>(w); p && p->isVisible())
            list << p;
    return list;
}

QString PreviewPagesCsv(TfrmReportPriview& w)
{
    return frxCsvText(w.Report()->PreparedPages()).remove(QLatin1Char('"'));
}

QStringList CutPrintedTexts(const TfrxPreparedPages& pages)
{
    // Measured as the PDF export paints the pages (600 dpi), with the font the painter is given there.
    constexpr double scale = 600 / 25.4;
    const QImage device(8, 8, QImage::Format_RGB32);
    QStringList cut;
    for (int n = 0; n < pages.Count(); ++n) {
        for (const TfrxPreparedItem& it : pages.Page(n).Items) {
            // Turned texts are passed over, as the width and height below are compared along an
            // upright box.
            if (it.Kind != TfrxItemKind::Text || it.Text.trimmed().isEmpty() || it.Style->Rotation % 360 != 0)
                continue;
            const QFontMetricsF metrics(frxDeviceFont(it.Style->Font, scale, &device), &device);
            const QRectF box = it.Bounds.normalized();
            const double width = (box.width() - 2 * it.Style->GapX) * scale;
            // A box lower than one line still shows that line whole.
            const double height = std::max((box.height() - 2 * it.Style->GapY) * scale, metrics.height());
            QString text = it.Text;
            text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
            // (The line break a memo's last line ends with prints nothing.)
            while (text.endsWith(QLatin1Char('\n')))
                text.chop(1);
            // The huge height leaves the width as the only limit; without WordWrap the text breaks
            // only at its own line feeds.
            const QRectF needed = metrics.boundingRect(QRectF(0, 0, width, 1e6), it.Style->WordWrap ? int(Qt::TextWordWrap) : 0, text);
            // Where the text's widest line ends on the paper.
            const double gap = it.Style->GapX;
            const double right = it.Style->HAlign == TfrxHAlign::Right    ? box.right() - gap
                                 : it.Style->HAlign == TfrxHAlign::Center ? box.center().x() + needed.width() / scale / 2
                                                                          : box.left() + gap + needed.width() / scale;
            // Width and height are compared in dots, with half a dot of slack for rounding; the
            // right edge is in paper units, hence the divisions by scale above.
            if (needed.width() > width + 0.5 || needed.height() > height + 0.5 || right > pages.Page(n).PaperWidth)
                cut << QStringLiteral("%1 [%2]").arg(it.Text.trimmed(), it.Style->Name);
        }
    }
    return cut;
}

} // namespace testsupport
