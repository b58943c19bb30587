#pragma once
// What of a preview is English: the words of the program's English captions that are no
// Indonesian words as well, found in the preview's printed texts once the company's own data
// (names, numbers, notes) is taken out of them.

#include "support/CompanyFixture.h"

#include "report/PreparedPages.h"
#include "reports/generator/ReportPriview.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QStringList>
#include <initializer_list>

namespace testsupport {

inline const char* const EnglishCaptionWords[] = {
    "Invoice",   "Date",        "Vendor",  "Name",      "Owing",      "Amount",  "Description", "Item",     "Quantity",   "Payment",
    "Cheque",    "Expected",    "Received", "Order",    "Balance",    "Discount", "Tax",        "Purchase", "Return",     "Due",
    "Paid",      "Price",       "Unit",    "Used",      "Account",    "Number",  "Printed",     "Requisition", "Available", "Freight",
    "Rate",      "Currency",    "Amt",     "Last",      "Closed",     "Waiting", "Process",     "Prime",    "Receipt",    "Expense",
    "Days",      "Day",         "Age",     "Over",      "Current",    "Ending",  "Beginning",   "Opening",  "Remaining",  "Outstanding",
    "Memo",      "Notes",       "Form",    "Type",      "Phone",      "Address", "Contact",     "Email",    "Code",       "Qty",
    "Cost",      "Value",       "Period",  "Month",     "Year",       "Week",    "Quarter",     "Source",   "Summary",    "Detail",
    "Down",      "Bill",        "Goods",   "Shipped",   "Ship",       "Term",    "Terms",       "Page",     "Of",         "of",
    "Grand",     "Sub",         "Subtotal", "Increase", "Decrease",   "Base",    "Excl",        "Incl",     "Withholding", "Fiscal",
    "Department", "Project",    "Warehouse", "Remark"};

// The texts the statements answer (one value a row), trimmed, blanks left out.
inline QSet<QString> CompanyTexts(TIBDatabase& db, TIBTransaction& tr, std::initializer_list<const char*> statements)
{
    QSet<QString> texts;
    for (const char* sql : statements)
        for (const QString& t : RowsAfterCommit(db, tr, QLatin1String(sql)))
            if (!t.trimmed().isEmpty())
                texts << t.trimmed();
    return texts;
}

// The printed texts of the pages that hold one of the given English words once the company's
// data is taken out of them.
inline QStringList EnglishTextsOfPages(const TfrxPreparedPages& pages, const QSet<QString>& data, const QSet<QString>& englishWords)
{
    static const QRegularExpression word(QStringLiteral("[A-Za-z]+"));
    QStringList found;
    for (int p = 0; p < pages.Count(); ++p)
        for (const TfrxPreparedItem& item : pages.Page(p).Items) {
            QString text = item.Text.trimmed();
            if (item.Kind != TfrxItemKind::Text || text.isEmpty() || data.contains(text))
                continue;
            for (const QString& d : data)
                if (d.size() > 3)
                    text.replace(d, QString());
            for (auto m = word.globalMatch(text); m.hasNext();)
                if (const QString wd = m.next().captured(); englishWords.contains(wd) && !found.contains(item.Text.trimmed()))
                    found << item.Text.trimmed();
        }
    return found;
}

// The printed texts of the preview that hold an English word of the list or of the extra words,
// once the company's data is taken out of them.
inline QStringList EnglishCaptionsOf(TfrmReportPriview& w, const QSet<QString>& data, std::initializer_list<const char*> extraWords = {})
{
    QSet<QString> english;
    for (const char* e : EnglishCaptionWords)
        english << QLatin1String(e);
    for (const char* e : extraWords)
        english << QLatin1String(e);
    return EnglishTextsOfPages(w.Report()->PreparedPages(), data, english);
}

} // namespace testsupport
