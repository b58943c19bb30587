// The query objects of the ledger and financial reports in the object registry after start-up:
// each once, in their one order, the parent of each aging pair before its detail class; a second
// registration, under any case of a name, changes nothing.
#include "FinancialReportsFixture.h"

#include "ledger/LedgerForms.h"
#include "model/NvObject.h"
#include "reports/financial/LedgerReportRegistry.h"

#include <gtest/gtest.h>

using namespace financialreporttest;

TEST_F(FinancialReportsTest, TheLedgerReportQueryObjectsAreRegisteredOnceInTheirOrder)
{
    const QStringList expected = LedgerReportQueryObjectNames();
    ASSERT_EQ(expected.size(), 36);
    const TRegisterObject& registry = TRegisterObject::Instance();
    QStringList found;
    for (int i = 0; i < registry.Count(); ++i)
        if (registry.ClassAt(i) && expected.contains(registry.ClassAt(i)->Name))
            found << registry.ClassAt(i)->Name;
    EXPECT_EQ(found, expected);
    for (const char* pair : {"AP", "AR"}) {
        const QString parent = QStringLiteral("TNvObj%1_AgingPay_ByCurr").arg(QLatin1String(pair));
        EXPECT_LT(registry.IndexOf(parent), registry.IndexOf(parent + QStringLiteral("_Detail"))) << pair;
    }
    const int count = registry.Count();
    RegisterLedgerReportQueryObjects();
    RegisterLedgerForms();
    EXPECT_EQ(registry.Count(), count);
    EXPECT_EQ(registry.IndexOf(QStringLiteral("tnvobjrs_main")), registry.IndexOf(QStringLiteral("TNvObjRS_Main")));
}
