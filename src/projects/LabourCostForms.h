#pragma once
// The windows of the labour costs, their adjustments, the price-analysis categories and the price
// analyses, opened by their pages under their form class names.

void RegisterLabourCostForms();

class QString;
// Previews the report class with the filter line; a report not registered yet is told by name.
void PreviewLabourCostReport(const QString& reportClass, const QString& filter);

struct TMasterListKind;
// The list of the price-analysis categories (the master-record list on their module).
TMasterListKind WpaCategoryListKind();
