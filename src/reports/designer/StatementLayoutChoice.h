#pragma once
// The statement layouts a financial statement may print, as the format designer offers them on
// its parameter page. The statements register the lister at start-up; the designer asks it for
// the definition it edits and shows the picker only when the report prints a layout.

#include "reports/framework/ReportDefinition.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>
#include <optional>

struct TStatementLayoutChoice {
    int ID = -1; // FStmt.StmtID; -1 the company's default layout of the report's kind
    QString Title;
};

// The layouts the definition's report may print, the company's default first; no value when the
// report prints no statement layout.
using TStatementLayoutLister = std::function<std::optional<QList<TStatementLayoutChoice>>(const TRptNode& definition)>;

void SetStatementLayoutLister(TStatementLayoutLister lister);
std::optional<QList<TStatementLayoutChoice>> StatementLayoutChoices(const TRptNode& definition);
