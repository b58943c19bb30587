#pragma once
// What a generated report prints, read back as a test compares it: the report of a definition
// printed by the report generator one text line per band row, a row's cells, an amount as the
// reports print it with a new installation's settings, and the report preview windows shown.

#include "report/Report.h"
#include "reports/generator/NvReportGenerator.h"
#include "rtl/Currency.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QStringList>
#include <memory>

#include <functional>

class TIBDatabase;
class TfrmReportPriview;

namespace testsupport {

// The definition built and prepared on the database: one text line per band row, quotes taken
// away; the generator and report stay with the caller, the statement in sql. betweenReads runs
// after the build (its lists read) and before the statement is read.
QStringList PrintReportDefinition(const QByteArray& definition, TIBDatabase* db, std::unique_ptr<TNvReportGenerator>& generator,
                                  std::unique_ptr<TfrxReport>& report, QString& sql,
                                  const std::function<void()>& betweenReads = {});
// The non-empty cells of a printed row, trimmed.
QStringList ReportRowCells(const QString& row);
// Two decimals, thousands by commas, a minus before a negative amount.
QString ReportMoney(Currency c);
// The report previews shown now.
QList<TfrmReportPriview*> ShownReportPreviews();
// A preview's pages as text, quotes taken away.
QString PreviewPagesCsv(TfrmReportPriview& w);
// The printed texts that their boxes cut, as the pages are painted: wider than the box less its
// gaps, wrapped into more lines than the box shows, or running past the paper's edge; each as
// "text [box name]".
QStringList CutPrintedTexts(const TfrxPreparedPages& pages);

} // namespace testsupport
