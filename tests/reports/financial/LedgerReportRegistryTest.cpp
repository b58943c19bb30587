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
    // The order the generator relies on, written out here rather than read back from the program.
    const QStringList expected{
        QStringLiteral("TNvObjGet_Department_Indent"),  QStringLiteral("TNvObjBlankStringField"),
        QStringLiteral("TNvObjLookup_GLDetail"),        QStringLiteral("TNvObjGet_CRDR"),
        QStringLiteral("TNvObjGLACCOUNT_INDENTED_VER3"), QStringLiteral("TNvObjJV_Debit_Credit"),
        QStringLiteral("TNvObjGLHistDistinct"),         QStringLiteral("TNvObjGet_ChangeSaldo"),
        QStringLiteral("TNvObjView_TrialBalance"),      QStringLiteral("TNvObjView_TrialBalance_Classic"),
        QStringLiteral("TNvObjFS_Main"),                QStringLiteral("TNvObjGet_SourceNo"),
        QStringLiteral("TNvObjGet_FS_Balance"),         QStringLiteral("TNvObjGet_FS_CalcOf"),
        QStringLiteral("TNvObjRS_Main"),                QStringLiteral("TNvObjVIEW_FinanRatio"),
        QStringLiteral("TNvObjVIEW_FinanHigh"),         QStringLiteral("TNvObjGet_CashFlowDirect"),
        QStringLiteral("TNvObjAccount_CashFlow"),       QStringLiteral("TNvObjGetSaldoAcc_Period"),
        QStringLiteral("TNvObjAccount_CashFlowSum"),    QStringLiteral("TNvObjGet_OBGLActual"),
        QStringLiteral("TNvObjCHANGE_EQUITY"),          QStringLiteral("TNvObjAccount_Analysis"),
        QStringLiteral("TNvObjAccount_AnalysisMonth"),  QStringLiteral("TNvObjAP_AgingPay_ByCurr"),
        QStringLiteral("TNvObjAP_AgingPay_ByCurr_Detail"), QStringLiteral("TNvObjAR_AgingPay_ByCurr"),
        QStringLiteral("TNvObjAR_AgingPay_ByCurr_Detail"), QStringLiteral("TNvObjAverage_Collection"),
        QStringLiteral("TNvObjAverage_CollectionCustomer"), QStringLiteral("TNvObjAvg_CollectionPerCustomer"),
        QStringLiteral("TNvObjAverage_CollectionCustType"), QStringLiteral("TNvObjAvg_CollectionPerCustType"),
        QStringLiteral("TNvObjGET_REALIZEDETAIL"),      QStringLiteral("TNvObjGET_UNREALIZEDETAIL")};
    ASSERT_EQ(expected.size(), 36);
    EXPECT_EQ(LedgerReportQueryObjectNames(), expected);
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
