/*
 * Opens the journal report through the activity services, filtered to one source kind, day and
 * number; without a preview service it raises an exception.
 */
#include "purchase/PurchaseJournal.h"

#include "rtl/SysUtils.h"
#include "ui/NvActivitiesForm.h"

void ShowPurchaseJournal(const char* sourceTrans, TDateTime date, const QString& number)
{
    auto& services = ActivityFormServices();
    if (!services.PreviewReportPage)
        throw Exception(QStringLiteral("The transaction journal is not available"));
    TShowRptJournalProperty journal;
    journal.SourceTrans = QString::fromLatin1(sourceTrans);
    // Both ends get the same date, limiting the report to it.
    journal.StartDate = journal.EndDate = date;
    journal.SourceNo = number.trimmed();
    services.PreviewReportPage(QString::fromLatin1(TransactionJournalReportClass), JournalFilterLines(journal));
}
