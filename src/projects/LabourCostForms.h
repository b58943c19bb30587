#pragma once
// The windows of the labour costs, their adjustments, the price-analysis categories and the price
// analyses, opened by their pages under their form class names.

void RegisterLabourCostForms();
