#include "reports/framework/ReportSplitColumns.h"

#include "core/UtilityPeriod.h"
#include "reports/framework/NvxReport.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <QtCore/QSet>
#include <QtCore/QStringList>

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

void PrepareReportPeriods(TNvxReport& report, const TRptNode& root, const TReportPeriodSplit& m, const QString& totalTitle,
                          const QString& tooManyFormat)
{
    const QString table = QLatin1String(m.Table), measure = QLatin1String(m.Measure);
    const QString aliasFormat = table + QStringLiteral("_%d");
    const QString columnFormat = aliasFormat + measure;
    const TDateTime from = root.Date("PARAMDATE1"), to = root.Date("PARAMDATE2");
    const int split = root.Integer("SPLITAMOUNT");

    // Remove the period tables and columns of the previous run, keeping the widths by position,
    // the visibility of the total and (when carried) the filter lines.
    const TRptList tables = root.Child("RELATEDTABLES").List("TABLE");
    for (int i = tables.Count() - 1; i >= 0; --i)
        if (tables[i].Text("TABLENAME").contains(table))
            tables.Delete(i);
    std::array<int, 100> savedWidth{};
    QStringList savedFilters;
    bool totalVisible = true;
    const TRptList columns = root.Child("USEDCOLUMNS").List("COLUMN");
    for (int i = columns.Count() - 1; i >= 0; --i) {
        const TRptNode c = columns[i];
        if (!c.Text("ALIASNAME").contains(measure))
            continue;
        // Each line once: every period column carries them all, and a rebuild must not
        // multiply them.
        if (m.CarryFilters)
            for (const QString& line : c.List("FILTERS").Lines())
                if (!savedFilters.contains(line))
                    savedFilters << line;
        if (i <= 99)
            savedWidth[size_t(i)] = c.Integer("WIDTH");
        if (c.Text("TITLE") == totalTitle)
            totalVisible = c.Flag("VISIBLEONVIEW");
        columns.Delete(i);
    }

    // The periods, counted first: a split whose columns would take the statement past what the
    // database joins is refused before anything runs.
    std::vector<std::pair<TDateTime, TDateTime>> periods;
    for (TDateTime d = from; to >= d;) {
        const TDateTime e = TNvxReport::ClampPeriodEnd(split, d, to);
        periods.emplace_back(d, e);
        d = IncDay(e, 1);
    }
    const int fit = ReportPeriodsThatFit(ReportStatementContexts(root) + (split != 0 ? 1 : 0));
    if (int(periods.size()) > fit)
        throw Exception(Format(tooManyFormat, {int(periods.size()), fit}));

    const auto place = [&](const TRptNode& c) {
        c.SetInteger("WIDTH", ReportPeriodWidth(split));
        const int q = columns.Count() - 1;
        if (q <= 99 && savedWidth[size_t(q)] > 0)
            c.SetInteger("WIDTH", savedWidth[size_t(q)]);
    };
    const auto addTable = [&](int n, TDateTime d, TDateTime e) {
        const TRptNode t = tables.AddTable(table);
        t.SetText("ALIASTABLENAME", Format(aliasFormat, {n}));
        t.SetText("JOINFIELDS", Format(QLatin1String(m.Join), {DateToMDYStr(d), DateToMDYStr(e), n, n}));
        t.SetDate("TABLEPARAMDATE1", d);
        t.SetDate("TABLEPARAMDATE2", e);
        return t;
    };
    int n = 0;
    QStringList zeroTests;
    for (size_t k = 0; k < periods.size(); ++k) {
        const auto& [d, e] = periods[k];
        ++n;
        const TRptNode t = addTable(n, d, e);
        const TRptNode c = columns.AddColumn(Format(columnFormat, {n}));
        for (const QString& f : savedFilters)
            c.List("FILTERS").AddLine(f);
        c.SetFlag("ENABLED", false);
        // One day is titled in the definition's date format (the object preparing the
        // definition holds none of its own).
        c.SetText("TITLE", m.DayInDateFormat && DateOf(d) == DateOf(e) ? FormatDateTime(root.Text("FORMATDATE"), d)
                           : split == 3                                ? report.FormatPeriodText(d, e)
                                                                       : report.FormatDateRangeText(d, e));
        place(c);
        // A row stays when at least one period is not zero. The whole condition stands on the
        // last period's table, where every period's alias is joined: the statement takes each
        // table's filter as a condition of its own.
        zeroTests << Format(columnFormat, {n}) + QStringLiteral("<>0");
        if (k + 1 == periods.size())
            t.SetText("FIXEDFILTER", zeroTests.size() == 1 ? QString(QStringLiteral("AND ") + zeroTests.first())
                                                           : QString(QStringLiteral("AND (") + zeroTests.join(QStringLiteral(" OR ")) + u')'));
    }
    if (split != 0) {
        ++n;
        addTable(n, from, to);
        const TRptNode c = columns.AddColumn(Format(columnFormat, {n}));
        c.SetText("TITLE", totalTitle);
        c.SetFlag("VISIBLEONVIEW", totalVisible);
        place(c);
    }
    // The groups on the measure sort by the first period's value.
    const TRptList groups = root.Child("REPORTGROUPS").List("GROUP");
    for (int i = groups.Count() - 1; i >= 0; --i) {
        if (!groups[i].Text("ALIASNAME").contains(measure))
            continue;
        if (periods.empty())
            groups.Delete(i);
        else
            groups[i].SetText("ALIASNAME", Format(columnFormat, {1}));
    }
}

int ReportPeriodWidth(int split)
{
    switch (split) {
    case 1: return 80;
    case 2: return 100;
    case 3: return 90;
    default: return 120;
    }
}

int ReportPeriodsThatFit(int others) { return std::max(0, 255 - others); }

int ReportStatementContexts(const TRptNode& root)
{
    const TRptList tables = root.Child("RELATEDTABLES").List("TABLE");
    QSet<QString> aliases;
    for (int i = 0; i < tables.Count(); ++i) {
        const QString alias = tables[i].Text("ALIASTABLENAME").trimmed();
        aliases.insert(alias.isEmpty() ? tables[i].Text("TABLENAME").trimmed().toUpper() : alias.toUpper());
    }
    QSet<QString> lookups;
    const auto count = [&](const QString& name) {
        const QString alias = name.section(u'.', 0, 0).toUpper();
        if (alias.isEmpty() || aliases.contains(alias))
            return;
        // The longest table alias the lookup chain starts from, then one join per step.
        QString base;
        for (const QString& a : aliases)
            if (alias.startsWith(a + u'_') && a.size() > base.size())
                base = a;
        if (base.isEmpty())
            return;
        QString step = base;
        for (const QString& part : alias.mid(base.size() + 1).split(u'_', Qt::SkipEmptyParts)) {
            step += u'_' + part;
            lookups.insert(step);
        }
    };
    const TRptList columns = root.Child("USEDCOLUMNS").List("COLUMN");
    for (int i = 0; i < columns.Count(); ++i)
        count(columns[i].Text("ALIASNAME"));
    const TRptList groups = root.Child("REPORTGROUPS").List("GROUP");
    for (int i = 0; i < groups.Count(); ++i) {
        count(groups[i].Text("ALIASNAME"));
        const TRptList gc = groups[i].List("GROUPCOLUMN");
        for (int k = 0; k < gc.Count(); ++k)
            count(gc[k].Text("ALIASNAME"));
    }
    return int(tables.Count()) + int(lookups.size());
}

void DefineReportCrossTable(const TRptNode& root, const char* rows, const char* columns, const char* content, bool endlessWidth)
{
    root.SetOrientation("PAGEORIENTATION", TRptOrientation::Landscape);
    if (endlessWidth)
        root.SetFlag("ENDLESSPAGEWIDTH", true);
    root.SetFlag("SHOWREPORTASANALYSIS", true);
    const TRptNode a = root.Child("ANALYSISFIELDS");
    a.SetInteger("ANALYSISTYPE", 0);
    a.Child("VERTICALOPTION").List("ALIASNAMES").Add().SetText("ALIASNAME", QLatin1String(rows));
    a.Child("HORIZONTALOPTION").List("ALIASNAMES").Add().SetText("ALIASNAME", QLatin1String(columns));
    a.List("CONTENTFIELDS").Add().SetText("ALIASNAME", QLatin1String(content));
}
