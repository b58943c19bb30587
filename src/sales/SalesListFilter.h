#pragma once
// The filter the lists of quotations and sales orders share: a range of dates (this month's so
// far, or from the first to the last document), a customer, a currency and the statuses shown.

#include "rtl/DateTime.h"
#include "rtl/SysUtils.h"

#include <QtCore/QString>
#include <QtCore/QVariantList>

class TIBSQL;
class TIBDataSet;

class TSalesListFilter {
public:
    bool FilterByDate = true;
    TDateTime StartDate, EndDate;
    int CustomerFilter = -1;
    int CurrencyFilter = -1;
    bool ShowProceeded = false, ShowClosed = false, ShowWaiting = true, ShowQueue = true;

    // The status codes shown, quoted and separated by commas for an "in" list.
    QString GetStatusList() const;

protected:
    // Back to all customers and currencies, waiting and queued documents only, by date.
    void ResetFilter();
    // This month up to today when filtering by date or before the database is known; else from
    // the first to the last date of the table's documents, kept as they were for none.
    void SetDateRangeOf(TIBSQL& q, const QString& table, const QString& dateField);
    // The "where" clause of the list over the document alias and its date field, the person
    // joined as p and the status as o; the bound values are appended in their order.
    QString FilterCondition(const QString& alias, const QString& dateField, QVariantList& values) const;
    // Whether anything narrows the list, for the window's caption.
    bool IsFiltered() const;

public:
    // Whether anything narrows the list (for a window's caption).
    bool Filtered() const { return IsFiltered(); }
    // The condition with named parameters (":StartDate", ":EndDate", ":CustomerID",
    // ":CurrencyID"), for a list data set whose statement the list's grid rewrites when it sorts.
    QString NamedFilterCondition(const QString& alias, const QString& dateField) const;
    // The filter's values into the data set's parameters that its statement names.
    void BindFilter(TIBDataSet& ds) const;
};
