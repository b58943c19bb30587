/*
 * Turns the filter's settings into the "where" clause of a list, in two forms: FilterCondition
 * with positional values, and NamedFilterCondition with names that BindFilter fills later.
 * SetDateRangeOf supplies the dates both rely on. The settings should not change between building
 * a named condition and binding it, or text and values no longer belong together.
 */
#include "SalesListFilter.h"

#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "data/IBCustomDataSet.h"

#include <QtCore/QDate>
#include <QtCore/QStringList>

// The dates are left alone; SetDateRangeOf sets them.
void TSalesListFilter::ResetFilter()
{
    FilterByDate = true;
    CustomerFilter = -1;
    CurrencyFilter = -1;
    ShowProceeded = false;
    ShowClosed = false;
    ShowWaiting = true;
    ShowQueue = true;
}

void TSalesListFilter::SetDateRangeOf(TIBSQL& q, const QString& table, const QString& dateField)
{
    if (FilterByDate || !q.Database()) {
        const QDate today = QDate::currentDate();
        StartDate = EncodeDate(today.year(), today.month(), 1);
        EndDate = EncodeDate(today.year(), today.month(), today.day());
        return;
    }
    ExecSQLValues(q, QStringLiteral("SELECT MIN(%1) MinDate, MAX(%1) MaxDate FROM %2").arg(dateField, table));
    // MIN over an empty table still returns a row, holding NULL, so testing for Eof alone would
    // not be enough.
    if (!q.Eof() && !q.Fields(0).IsNull()) {
        StartDate = q.Fields(0).AsDateTime();
        EndDate = q.Fields(1).AsDateTime();
    }
    q.Close();
}

// The default settings give '3','2'; with every status switched off the result is empty.
QString TSalesListFilter::GetStatusList() const
{
    QStringList codes;
    if (ShowProceeded)
        codes << QStringLiteral("'0'");
    if (ShowClosed)
        codes << QStringLiteral("'1'");
    if (ShowWaiting)
        codes << QStringLiteral("'3'");
    if (ShowQueue)
        codes << QStringLiteral("'2'");
    return codes.join(QLatin1Char(','));
}

// Values are appended in the order of their question marks: both dates, customer, currency. A new
// condition must add its text and its value at the same place.
QString TSalesListFilter::FilterCondition(const QString& alias, const QString& dateField, QVariantList& values) const
{
    QString condition = QStringLiteral("where %1.%2 between ? and ?").arg(alias, dateField);
    values << QVariant::fromValue(StartDate) << QVariant::fromValue(EndDate);
    if (CustomerFilter > 0) {
        condition += QStringLiteral(" and %1.CUSTOMERID = ?").arg(alias);
        values << CustomerFilter;
    }
    if (CurrencyFilter > 0) {
        condition += QStringLiteral(" and p.CURRENCYID = ?");
        values << CurrencyFilter;
    }
    const QString statuses = GetStatusList();
    // An empty "in ()" is not valid SQL, so the test is dropped; switching off every status thus
    // shows them all.
    if (!statuses.isEmpty())
        condition += QStringLiteral(" and o.STATUS in (%1)").arg(statuses);
    return condition;
}

// The default settings already count as filtered, through the date range and the hidden statuses.
bool TSalesListFilter::IsFiltered() const
{
    return FilterByDate || CustomerFilter > 0 || CurrencyFilter > 0 || !ShowProceeded || !ShowClosed || !ShowWaiting ||
           !ShowQueue;
}

// Has to stay in step with FilterCondition, and its parameter names with those in BindFilter.
QString TSalesListFilter::NamedFilterCondition(const QString& alias, const QString& dateField) const
{
    QString condition = QStringLiteral("where %1.%2 between :StartDate and :EndDate").arg(alias, dateField);
    if (CustomerFilter > 0)
        condition += QStringLiteral(" and %1.CUSTOMERID = :CustomerID").arg(alias);
    if (CurrencyFilter > 0)
        condition += QStringLiteral(" and p.CURRENCYID = :CurrencyID");
    // The codes are the list's own fixed texts, never typed ones.
    const QString statuses = GetStatusList();
    if (!statuses.isEmpty())
        condition += QStringLiteral(" and o.STATUS in (%1)").arg(statuses);
    return condition;
}

// The dates are bound unconditionally, so the statement must name both. Customer and currency are
// bound only when their names appear in the text, exactly as spelled here, because the condition
// omits them when unset.
void TSalesListFilter::BindFilter(TIBDataSet& ds) const
{
    const QString text = ds.SelectSQL().join(QLatin1Char('\n'));
    ds.ParamByName(QStringLiteral("StartDate")).SetAsDateTime(StartDate);
    ds.ParamByName(QStringLiteral("EndDate")).SetAsDateTime(EndDate);
    if (text.contains(QLatin1String(":CustomerID")))
        ds.ParamByName(QStringLiteral("CustomerID")).SetAsInteger(CustomerFilter);
    if (text.contains(QLatin1String(":CurrencyID")))
        ds.ParamByName(QStringLiteral("CurrencyID")).SetAsInteger(CurrencyFilter);
}
