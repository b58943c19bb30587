#pragma once
// What the annual return window prints of a return: its figures as the fiscal reports take them,
// and the preview of one of those reports for a user with the tax report right.

#include "reports/other/FiscalTaxReports.h"

#include <QtCore/QString>

class TdmSPTPP;

// The return's key, period and figures: the worksheet's totals (the worksheet is opened when it
// is not), the loss compensation and the article 24 credit of the header.
TFiscalReportFigures SPTFiscalReportFigures(TdmSPTPP& dm);
// The fiscal report of the class for the return, previewed; without the tax report right
// "You do not have the right to view this report.".
void PreviewSPTFiscalReport(TdmSPTPP& dm, const QString& reportClassName);
