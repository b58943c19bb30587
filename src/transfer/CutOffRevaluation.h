#pragma once
// The period-end revaluations of foreign currencies in a cut-off. The old file's revaluation
// vouchers are not copied: the period end runs again in the new file at each voucher's date with
// the rates that voucher used, so that the new file revalues the balances it holds itself. The
// first step redoes the revaluation around the date (that of the date's own month end, or else of
// the month before) before the balance steps carry what is still missing; the second redoes every
// revaluation after the date, once everything else is in.

#include "transfer/CutOffSteps.h"

class TImport_PeriodEnd : public TImportTx {
public:
    using TImportTx::TImportTx;

    // The first day of the window of revaluations redone at the date: two days before a month
    // end, four days before the first of the month for any other date.
    static QDate WindowStart(const QDate& cutOffDate);

protected:
    void GetSourceSQL(QString& sql, QVariantList& values) override;
    bool ImportRows(TIBSQL& source) override;
};

class TImport_PEAfter : public TImport_PeriodEnd {
public:
    using TImport_PeriodEnd::TImport_PeriodEnd;

protected:
    void GetSourceSQL(QString& sql, QVariantList& values) override;
};
