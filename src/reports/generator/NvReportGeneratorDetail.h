#pragma once
// What the parts of the report generator share: the names of its datasets and variables and a
// few small text helpers. Only the generator's own units include this.

#include "core/UtilitySQL.h"
#include "reports/framework/ReportDefinition.h"
#include "report/ReportComponents.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <vector>

namespace NvReportGeneratorDetail {

inline const QString QueryName = QStringLiteral("First_Query");
inline const QString MasterName = QStringLiteral("ReportMasterData");
inline const QString CrossName = QStringLiteral("ReportCrossData");
inline const QString CurrVar = QStringLiteral("Report.Variables['CurrFormat']");
inline const QString DivVar = QStringLiteral("Report.Variables['NumDivider']");
inline const QString NegativeCondition = QStringLiteral("(Pos('-',Value) > 0) or (Pos('(',Value) > 0)");
// A broken rule of a definition the generator relies on (a total or title of a column that is
// no used column): the build stops with it.
inline const QString GeneratorAssertion = QStringLiteral("Assertion failure (Source\\Report\\NvReportGenerator)");
// The mouse cursors of the preview: drill to a document, drill to a report, sort, clear the sort.
inline constexpr int CursorDrillModule = 213;
inline constexpr int CursorDrillReport = 214;
inline constexpr int CursorSort = 215;
inline constexpr int CursorDeleteSort = 216;
// The tag text of the marks a column width is dragged by.
inline const QString SplitterTag = QStringLiteral("SPLITER");

inline bool IsAmount(int dataType)
{
    return dataType == 2 || dataType == 8;
}

inline QString TablePart(const QString& alias)
{
    const int dot = int(alias.indexOf(QLatin1Char('.')));
    return dot < 0 ? QString() : alias.left(dot);
}

// The items of a list as they stand, in order, taken in one walk (an index into a list counts
// from its start every time).
inline std::vector<TRptNode> NodesOf(const TRptList& list)
{
    std::vector<TRptNode> nodes;
    for (TRptNode n = list.First(); n; n = list.Next(n))
        nodes.push_back(n);
    return nodes;
}

// Font style bits from an element's flags (a null name is not read).
inline int StyleOf(const TRptNode& n, const char* bold, const char* italic, const char* underline, const char* strike)
{
    int style = 0;
    if (bold && n.Flag(bold))
        style = fsBold;
    if (italic && n.Flag(italic))
        style |= fsItalic;
    if (underline && n.Flag(underline))
        style |= fsUnderline;
    if (strike && n.Flag(strike))
        style |= fsStrikeOut;
    return style;
}

// The ALIASNAME of every entry of a list (analysis fields, group columns).
// The expressions of an order text ("A.X, A.Y DESC") without their directions, for a GROUP BY;
// false for a text that is more than plain column names with a direction.
inline bool GroupingOfOrderText(const QString& text, QStringList& into)
{
    for (QString part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        part = part.trimmed();
        for (const QLatin1String dir : {QLatin1String(" ASC"), QLatin1String(" DESC")})
            if (part.endsWith(dir, Qt::CaseInsensitive))
                part = part.left(part.size() - dir.size()).trimmed();
        static const QRegularExpression plain(QStringLiteral(R"(^[A-Za-z_$][\w$]*(\.[A-Za-z_$][\w$]*)?$)"));
        if (!plain.match(part).hasMatch())
            return false;
        into << part;
    }
    return true;
}

inline QStringList AliasNamesOf(const TRptList& list)
{
    QStringList names;
    for (int i = 0; i < list.Count(); ++i)
        names << list[i].Text("ALIASNAME");
    return names;
}

// A text as a quoted literal of the script (and of SQL): its quotes doubled, by the program's
// one quoting routine.
inline QString Quote(const QString& text)
{
    return QuotedSQLStr(text);
}

// The quotes of a text doubled, for a part of a quoted script literal.
inline QString Doubled(const QString& text)
{
    return SQLQuoteEscape(text);
}

} // namespace NvReportGeneratorDetail
