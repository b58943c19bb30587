// The fixed-asset reports read whole in Indonesian: over a company whose assets cost up to
// 1,000,000,000, every figure, column title, caption and block of each fixed-asset report prints
// inside its box, so that no amount loses its leading digits and no title its last letters.
#include "OtherReportsFixture.h"

#include "reports/other/FixedAssetReports.h"
#include "support/QStringPrint.h"

#include <QtCore/QRegularExpression>

#include <gtest/gtest.h>

using namespace otherreporttest;

class FixedAssetPrintedWholeTest : public FixedAssetCompanyTest {};

TEST_F(FixedAssetPrintedWholeTest, EveryFigureAndCaptionOfEachFixedAssetReportPrintsWhole)
{
    struct TCase {
        const char* Name;
        std::function<std::unique_ptr<TNvxReport>()> Make;
    };
    const TDateTime from = D(2024, 1, 1);
    const TDateTime to = D(2024, 12, 31);
    const std::vector<TCase> cases = {
        {"list by type", [&] { return Report<TNvxReportFixedAssetByFAType>(to, to); }},
        {"list by fiscal type", [&] { return Report<TNvxReportFixedAssetByFisFA>(to, to); }},
        {"asset list", [&] { return Report<TNvxReportFixedAssetList>(from, to); }},
        {"list by kind", [&] { return Report<TNvxReportFAList>(to, to); }},
        {"history", [&] { return Report<TNvxReportFixedAssetHist>(from, to); }},
        {"journal detail", [&] { return Report<TNvxReportFAJournalDet>(from, to); }},
        {"depreciation list", [&] { return Report<TNvxReportFADeprecList>(to, to); }},
        {"interim difference", [&] { return Report<TNvxReportFADiffIntDepr>(to, to); }},
        {"edited history", [&] { return Report<TNvxReportFAEditedHist>(from, to); }},
        {"type list", [&] { return Report<TNvxReportFixedAssetType>(from, to); }},
        {"fiscal type list", [&] { return Report<TNvxReportFiscalFixedAssetType>(from, to); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::unique_ptr<TNvxReport> r = c.Make();
        const QStringList printed = Printed(*r);
        ASSERT_FALSE(printed.isEmpty());
        const QStringList cut = testsupport::CutPrintedTexts(LastReport->PreparedPages());
        EXPECT_EQ(cut, QStringList()) << cut.join(u'\n').toStdString();
        // (A life, the history's changes among them, in Indonesian years and months.)
        static const QRegularExpression englishLife(QStringLiteral("\\b(Yr|Mth)\\b"));
        EXPECT_FALSE(printed.join(u'\n').contains(englishLife)) << printed.join(u'\n').toStdString();
    }
}
