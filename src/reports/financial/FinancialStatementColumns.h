#pragma once
// What the financial statements share in building their amount columns: the statement's own
// reads, the company's default layouts, the related tables of the definition and the amount
// columns that every run builds again, keeping the widths and the shown state the user gave the
// columns that stood at the same positions.

#include "reports/financial/FinancialReportText.h"
#include "reports/framework/NvxReport.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"

#include <QtCore/QHash>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

namespace fsrpt {

// Widths of amount columns kept by position.
constexpr int SavedWidths = 100;

inline const QString FSMainFilter = QStringLiteral("AND (FS_MAIN.NTYPE IN %s OR FS_MAIN.GLACCOUNT IS NULL) %s %s");

// Runs the statement with its bound values in a read-committed transaction of its own and
// returns the rows' first columns as texts (invalid for Null).
QList<QVariantList> FSRptRows(const QString& sql, const QVariantList& values, int columns);
// The company's default balance-sheet or income-statement layout, written first when it has none.
int FSRptEnsureDefault(bool balanceSheet);
TRptNode FSRptTableNamed(const TRptNode& root, const QString& name);
// Deletes the related tables whose name contains the part (only the last one when asked).
void FSRptRemoveTables(const TRptNode& root, const QString& part, bool lastOnly);
// The date as a quoted month/day/year literal.
QString FSRptQuotedDate(TDateTime d);
// Refuses a run of more amount columns than one statement holds.
void FSRptCheckColumnCount(const TRptNode& root, int needed);
// The years and months of the report's two dates; a second month before the first is refused.
void FSRptMonthSpan(const TRptNode& root, int& y, int& m, int& y2, int& m2);

// The amount columns of one generation, with the widths and shown states the user gave the
// columns of the previous one. Removed are the balance and budget columns and the columns whose
// alias contains one of the extra parts (variances, shares), whose shown state is remembered.
struct FSRptAmountColumns {
    const TRptNode Root;
    int Widths[SavedWidths] = {};
    bool TotalVisible = true;
    int Count = 0;
    QString NonZero;
    QHash<QString, bool> Shown;

    explicit FSRptAmountColumns(const TRptNode& root, const QStringList& extra = {}) : Root(root)
    {
        const TRptList used = root.Child("USEDCOLUMNS").List("COLUMN");
        const QString total = FinancialReportText::TOTAL.Text();
        for (int i = used.Count() - 1; i >= 0; --i) {
            const TRptNode c = used.Items(i);
            const QString alias = c.Text("ALIASNAME");
            bool generated = alias.contains(QLatin1String(".BALANCE")) || alias.contains(QLatin1String(".BUDGETBALANCE"));
            for (const QString& part : extra)
                if (alias.contains(part)) {
                    Shown.insert(part, c.Flag("VISIBLEONVIEW"));
                    generated = true;
                }
            if (!generated)
                continue;
            if (i < SavedWidths)
                Widths[i] = c.Integer("WIDTH");
            if (c.Text("TITLE") == total)
                TotalVisible = c.Flag("VISIBLEONVIEW");
            used.Delete(i);
        }
    }

    // The shown state the removed column of the part had, or the default when there was none.
    bool WasShown(const QString& part, bool byDefault) const { return Shown.value(part, byDefault); }

    // The newest used column takes the width saved for its position, if one was.
    void RestoreGeneratedColumnWidth() const
    {
        const TRptList used = Root.Child("USEDCOLUMNS").List("COLUMN");
        const int p = used.Count() - 1;
        if (used.Count() <= SavedWidths && p >= 0 && Widths[p] > 0)
            used.Items(p).SetInteger("WIDTH", Widths[p]);
    }

    // One more GET_FS_BALANCE table over the dates (the first one Null: a balance) with the
    // procedure's later arguments; its alias.
    QString AddTable(const QString& firstDate, TDateTime from, TDateTime to, const QString& args)
    {
        ++Count;
        const QString alias = QStringLiteral("GET_FS_BALANCE_%1").arg(Count);
        const TRptNode t = Root.Child("RELATEDTABLES").List("TABLE").AddTable(QStringLiteral("GET_FS_BALANCE"));
        t.SetText("ALIASTABLENAME", alias);
        t.SetText("JOINFIELDS", QStringLiteral("(FS_MAIN.GLACCOUNT, %1, %2, FS_MAIN.STMTLINID, %3) %4 ON %4.STMTLINID=FS_MAIN.STMTLINID")
                                    .arg(firstDate, FSRptQuotedDate(to), args, alias));
        t.SetDate("TABLEPARAMDATE1", from);
        t.SetDate("TABLEPARAMDATE2", to);
        return alias;
    }

    // Without zero lines, an account line stays when the column is not 0.
    void AddNonZero(const QString& column)
    {
        if (!Root.Flag("INCLUDEZEROBALANCE"))
            NonZero += (NonZero.isEmpty() ? QStringLiteral("(%1 <> 0)") : QStringLiteral(" OR (%1 <> 0)")).arg(column);
    }

    // A table over the dates, its balance column, and with the budget also its budget column.
    // Only the last column appended takes a remembered width.
    TRptNode Add(const QString& firstDate, TDateTime from, TDateTime to, const QString& args, const QString& title, int width,
                 bool enabled, const QString& budgetTitle = QString())
    {
        const QString alias = AddTable(firstDate, from, to, args);
        AddColumn(alias + QStringLiteral(".BALANCE"), title, width, enabled);
        if (!budgetTitle.isEmpty())
            AddColumn(alias + QStringLiteral(".BUDGETBALANCE"), budgetTitle, width, enabled);
        RestoreGeneratedColumnWidth();
        AddNonZero(alias + QStringLiteral(".BALANCE"));
        return FSRptTableNamedAlias(alias);
    }

    TRptNode AddColumn(const QString& alias, const QString& title, int width, bool enabled) const
    {
        const TRptNode c = Root.Child("USEDCOLUMNS").List("COLUMN").AddColumn(alias);
        c.SetFlag("VISIBLEONVIEW", true);
        if (enabled) {
            c.SetFlag("VISIBLEONMODIFY", true);
            c.SetFlag("SHOWGRANDTOTAL", true);
        }
        c.SetFlag("ENABLED", enabled);
        if (!title.isEmpty())
            c.SetText("TITLE", title);
        if (width > 0)
            c.SetInteger("WIDTH", width);
        return c;
    }

    // The variance table over the first amount column, when there is one.
    void AddCalcTable() const
    {
        if (Count > 0)
            AddCalcTable(QStringLiteral("GET_FS_BALANCE_1.BALANCE"), QStringLiteral("1"));
    }
    // A GET_FS_CALCOF table of the amount against the base (aliased when the alias is given).
    void AddCalcTable(const QString& amount, const QString& base, const QString& alias = QString()) const
    {
        const TRptNode t = Root.Child("RELATEDTABLES").List("TABLE").AddTable(QStringLiteral("GET_FS_CALCOF"));
        const QString name = alias.isEmpty() ? QStringLiteral("GET_FS_CALCOF") : alias;
        if (!alias.isEmpty())
            t.SetText("ALIASTABLENAME", alias);
        t.SetText("JOINFIELDS", QStringLiteral("(FS_MAIN.STMTLINID, %1, %2)%3 ON %4.ID=FS_MAIN.STMTLINID")
                                    .arg(amount, base, alias.isEmpty() ? QString() : QLatin1Char(' ') + alias, name));
    }

    // The statement-line filter: the line kinds, the totals-only text and the non-zero condition.
    void SetLineFilter(const QString& kinds, const QString& totalsOnly) const
    {
        const QString nonZero = NonZero.isEmpty() ? QString() : Format(QStringLiteral("AND (%s OR (FS_MAIN.GLACCOUNT IS NULL))"), {NonZero});
        if (const TRptNode main = FSRptTableNamed(Root, QStringLiteral("FS_MAIN")))
            main.SetText("FIXEDFILTER", Format(FSMainFilter, {kinds, totalsOnly, nonZero}));
    }

private:
    TRptNode FSRptTableNamedAlias(const QString& alias) const
    {
        const TRptList tables = Root.Child("RELATEDTABLES").List("TABLE");
        for (int i = tables.Count() - 1; i >= 0; --i)
            if (tables.Items(i).Text("ALIASTABLENAME") == alias)
                return tables.Items(i);
        return {};
    }
};

} // namespace fsrpt
