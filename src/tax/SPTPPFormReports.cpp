/*
 * Turns the annual return held by a TdmSPTPP into the figures the fiscal reports take, and
 * previews the report of a given class. The right is checked before the figures are gathered, so a
 * user without it causes no worksheet to be opened.
 */
#include "tax/SPTPPFormReports.h"

#include "core/UserPrivilage.h"
#include "data/DB.h"
#include "data/IBCustomDataSet.h"
#include "reports/framework/ReportFrameworkText.h"
#include "rtl/SysUtils.h"
#include "tax/SPTPPDM.h"

TFiscalReportFigures SPTFiscalReportFigures(TdmSPTPP& dm)
{
    // Must stay ahead of FiscalTotals: the totals read below are the worksheet's, while the
    // period, loss compensation and foreign credit come from the header.
    dm.OpenFiscalCorrections();
    TIBDataSet& header = *dm.tblSPTPPWPB();
    TFiscalReportFigures f;
    f.ReturnID = dm.ReturnID();
    f.FromDate = header.FieldByName(QStringLiteral("FROMDATE"))->AsDateTime();
    f.ToDate = header.FieldByName(QStringLiteral("TODATE"))->AsDateTime();
    const TFiscalCorrectionTotals& t = dm.FiscalTotals();
    f.TaxableIncome = t.PenghasilanKenaPjk;
    f.IncomeTax = t.PPhTerutang;
    f.TotalTaxDue = t.TotalPPhTerutang;
    f.FiscalIncome = t.TotalFisBalance;
    f.TotalCorrection = t.TotalFisCorr;
    f.LossCompensation = header.FieldByName(QStringLiteral("KOMPKERUGIAN"))->AsCurrency();
    f.ForeignTaxCredit = header.FieldByName(QStringLiteral("KREDITPJKLN"))->AsCurrency();
    return f;
}

void PreviewSPTFiscalReport(TdmSPTPP& dm, const QString& reportClassName)
{
    const TUserPrivilage* rights = GetUserPrivilage();
    if (!rights || !rights->HasRight(QStringLiteral("TAXR")))
        throw Exception(ReportFrameworkText::VIEW_RIGHT.Text());
    ShowFiscalReport(reportClassName, SPTFiscalReportFigures(dm));
}
