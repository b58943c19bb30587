#include "support/ReportPrintout.h"

#include "report/ReportExport.h"
#include "reports/generator/ReportPriview.h"

#include <QtCore/QRegularExpression>
#include <QtWidgets/QApplication>

namespace testsupport {

QStringList PrintReportDefinition(const QByteArray& definition, TIBDatabase* db, std::unique_ptr<TNvReportGenerator>& generator,
                                  std::unique_ptr<TfrxReport>& report, QString& sql, const std::function<void()>& betweenReads)
{
    generator = std::make_unique<TNvReportGenerator>();
    report = std::make_unique<TfrxReport>();
    TNvReportGenerator& g = *generator;
    g.DefinitionDoc.LoadFromXml(definition);
    g.Report = report.get();
    g.Database = db;
    g.BuildReport();
    sql = g.SqlLines.join(QLatin1Char('\n'));
    if (betweenReads)
        betweenReads();
    report->PrepareReport();
    QStringList rows = frxCsvText(report->PreparedPages()).split(QRegularExpression(QStringLiteral("\r?\n")));
    for (QString& row : rows)
        row.remove(QLatin1Char('"'));
    rows.removeAll(QString());
    return rows;
}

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
    const std::int64_t cents = ((negative ? -raw : raw) + 50) / 100;
    QString whole = QString::number(cents / 100);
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

} // namespace testsupport
