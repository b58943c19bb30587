#pragma once
// What of a previewed report is still English: the texts of its pages that hold one of the
// given English words once the company's own data (names, numbers, notes) is taken out.

#include "report/PreparedPages.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QStringList>

namespace testsupport {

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

} // namespace testsupport
