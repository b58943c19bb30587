// The query objects of the ledger and financial reports in the object registry after start-up:
// each once, in their one order, the parent of each aging pair before its detail class; a second
// registration, under any case of a name, changes nothing.
#include "FinancialReportsFixture.h"

#include "ledger/LedgerForms.h"
#include "model/NvObject.h"
#include "model/table/NvCustomObject.h"
#include "reports/financial/LedgerReportRegistry.h"

#include <gtest/gtest.h>

using namespace financialreporttest;

// Checks the shared object registry from two sides: the names and order in which the query objects
// stand there, and what each class reads once it is made. The first test compares the program's
// own name list and the registry's contents with a list written out by hand, then registers
// everything again and expects no growth. The second looks each class up by name, creates an
// object through its factory and asks it for its source, second name and key. Both work on the
// single instance of TRegisterObject that start-up has filled, so a new query object has to be
// entered in both tables and both counts.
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
    // Guards the handwritten list itself: a line lost or doubled while editing is reported here,
    // before it can be mistaken for a fault of the registry.
    ASSERT_EQ(expected.size(), 36);
    EXPECT_EQ(LedgerReportQueryObjectNames(), expected);
    const TRegisterObject& registry = TRegisterObject::Instance();
    QStringList found;
    // The registry holds other classes too, so only the expected names are picked out, in registry
    // order. A class registered twice is picked twice and makes the list too long, and a missing
    // one makes it too short. The entry is tested for null before its name is read.
    for (int i = 0; i < registry.Count(); ++i)
        if (registry.ClassAt(i) && expected.contains(registry.ClassAt(i)->Name))
            found << registry.ClassAt(i)->Name;
    EXPECT_EQ(found, expected);
    // "AP" gives TNvObjAP_AgingPay_ByCurr, and the detail class is the same name with _Detail
    // added. The order already follows from the list above; checking it by itself names the pair
    // that is out of place.
    for (const char* pair : {"AP", "AR"}) {
        const QString parent = QStringLiteral("TNvObj%1_AgingPay_ByCurr").arg(QLatin1String(pair));
        EXPECT_LT(registry.IndexOf(parent), registry.IndexOf(parent + QStringLiteral("_Detail"))) << pair;
    }
    // Taken when start-up registration is already done, so both calls below are repeats. Any name
    // they failed to recognise as present would raise the count.
    const int count = registry.Count();
    RegisterLedgerReportQueryObjects();
    RegisterLedgerForms();
    EXPECT_EQ(registry.Count(), count);
    // Looks the same class up in lower case and in its registered spelling. Equal positions mean
    // something only because the walk above has shown the class to be present.
    EXPECT_EQ(registry.IndexOf(QStringLiteral("tnvobjrs_main")), registry.IndexOf(QStringLiteral("TNvObjRS_Main")));
}

// Each registered class reads its procedure or view by its key, under a second name only where
// the aging pairs need one, and the detail classes descend from their parents.
TEST_F(FinancialReportsTest, EachLedgerReportQueryObjectReadsItsProcedureByItsKey)
{
    // The class name doesn't always give the name of what it reads: TNvObjLookup_GLDetail reads
    // LOOKUP_GLDETIL, so each pair is written out. Both classes of an aging pair read the same
    // procedure, and only the parent has a second name. The detail class must answer with an empty
    // one although it descends from that parent.
    const struct {
        const char* Class;
        const char* Reads;
        const char* SecondName;
        const char* Key;
        const char* Parent;
    } cases[] = {
        {"TNvObjGet_Department_Indent", "GET_DEPARTMENT_INDENT", "", "DEPTID", "TNvCustomObjSPROC"},
        {"TNvObjBlankStringField", "BLANKSTRINGFIELD", "", "PKFIELD", "TNvCustomObjSPROC"},
        {"TNvObjLookup_GLDetail", "LOOKUP_GLDETIL", "", "INVOICEID", "TNvCustomObjSPROC"},
        {"TNvObjGet_CRDR", "GET_CRDR", "", "GLACCOUNT", "TNvCustomObjSPROC"},
        {"TNvObjGLACCOUNT_INDENTED_VER3", "GLACCOUNT_INDENTED_VER3", "", "GLACCOUNT", "TNvCustomObjSPROC"},
        {"TNvObjJV_Debit_Credit", "JV_DEBIT_CREDIT", "", "JVID", "TNvCustomObjSPROC"},
        {"TNvObjGLHistDistinct", "GLHISTDISTINCT", "", "INVOICEID", "TNvCustomObjSPROC"},
        {"TNvObjGet_ChangeSaldo", "GET_CHANGESALDO", "", "GLACCOUNT", "TNvCustomObjSPROC"},
        {"TNvObjView_TrialBalance", "VIEW_TRIALBALANCE", "", "ACCNO", "TNvCustomObjSPROC"},
        {"TNvObjView_TrialBalance_Classic", "VIEW_TRIALBALANCE_CLASSIC", "", "GLACCOUNT", "TNvCustomObjSPROC"},
        {"TNvObjFS_Main", "FS_MAIN", "", "GLACCOUNT", "TNvCustomObjSPROC"},
        {"TNvObjGet_SourceNo", "GET_SOURCENO", "", "INVOICEID", "TNvCustomObjSPROC"},
        {"TNvObjGet_FS_Balance", "GET_FS_BALANCE", "", "GLACCOUNT", "TNvCustomObjSPROC"},
        {"TNvObjGet_FS_CalcOf", "GET_FS_CALCOF", "", "ID", "TNvCustomObjSPROC"},
        {"TNvObjRS_Main", "RS_MAIN", "", "FYEAR", "TNvCustomObjSPROC"},
        {"TNvObjVIEW_FinanRatio", "VIEW_FINANRATIO", "", "LINETYPE", "TNvCustomObjSPROC"},
        {"TNvObjVIEW_FinanHigh", "VIEW_FINANHIGH", "", "LINETYPE", "TNvCustomObjSPROC"},
        {"TNvObjGet_CashFlowDirect", "GET_CASHFLOWDIRECT", "", "GLACCOUNT", "TNvCustomObjSPROC"},
        {"TNvObjAccount_CashFlow", "ACCOUNT_CASHFLOW", "", "GLACCOUNT", "TNvCustomObjSPROC"},
        {"TNvObjGetSaldoAcc_Period", "GETSALDOACC_PERIOD", "", "GLACCOUNT", "TNvCustomObjSPROC"},
        {"TNvObjAccount_CashFlowSum", "ACCOUNT_CASHFLOWSUM", "", "TYPEHEADERCF", "TNvCustomObjSPROC"},
        {"TNvObjGet_OBGLActual", "GET_OBGLACTUAL", "", "GLACCOUNT", "TNvCustomObjSPROC"},
        {"TNvObjCHANGE_EQUITY", "CHANGE_EQUITY", "", "LINETYPE", "TNvCustomObjSPROC"},
        {"TNvObjAccount_Analysis", "ACCOUNT_ANALYSIS", "", "TXDATE", "TNvCustomObjSPROC"},
        {"TNvObjAccount_AnalysisMonth", "ACCOUNT_ANALYSISMONTH", "", "TXDATE", "TNvCustomObjSPROC"},
        {"TNvObjAP_AgingPay_ByCurr", "AP_AGINGPAY_BYCURR", "AP_AGINGPAY_BYCURR_DEF", "PERIOD", "TNvCustomObjSPROC"},
        {"TNvObjAP_AgingPay_ByCurr_Detail", "AP_AGINGPAY_BYCURR", "", "PERIOD", "TNvObjAP_AgingPay_ByCurr"},
        {"TNvObjAR_AgingPay_ByCurr", "AR_AGINGPAY_BYCURR", "AR_AGINGPAY_BYCURR_DEF", "PERIOD", "TNvCustomObjSPROC"},
        {"TNvObjAR_AgingPay_ByCurr_Detail", "AR_AGINGPAY_BYCURR", "", "PERIOD", "TNvObjAR_AgingPay_ByCurr"},
        {"TNvObjAverage_Collection", "AVERAGE_COLLECTION", "", "TXDATE", "TNvCustomObjSPROC"},
        {"TNvObjAverage_CollectionCustomer", "AVERAGE_COLLECTIONCUSTOMER", "", "TXDATE", "TNvCustomObjSPROC"},
        {"TNvObjAvg_CollectionPerCustomer", "AVG_COLLECTIONPERCUSTOMER", "", "CUSTOMERID", "TNvCustomObjSPROC"},
        {"TNvObjAverage_CollectionCustType", "AVERAGE_COLLECTIONCUSTTYPE", "", "TXDATE", "TNvCustomObjSPROC"},
        {"TNvObjAvg_CollectionPerCustType", "AVG_COLLECTIONPERCUSTTYPE", "", "CUSTOMERTYPEID", "TNvCustomObjSPROC"},
        {"TNvObjGET_REALIZEDETAIL", "GET_REALIZEDETAIL", "", "PAYMENTID", "TNvCustomObjSPROC"},
        {"TNvObjGET_UNREALIZEDETAIL", "GET_UNREALIZEDETAIL", "", "INVOICEID", "TNvCustomObjSPROC"}};
    // The array takes its length from its entries, so this count catches a class left out of the
    // table, which the loop alone would pass over in silence.
    ASSERT_EQ(std::size(cases), 36u);
    for (const auto& c : cases) {
        // Each pointer is asserted before it is followed. A failed assertion ends the whole test
        // at that class, whereas a wrong name is only noted and the loop goes on.
        const TNvClassInfo* cls = TRegisterObject::Instance().FindClass(QLatin1String(c.Class));
        ASSERT_NE(cls, nullptr) << c.Class;
        ASSERT_NE(cls->Parent, nullptr) << c.Class;
        // Only the direct parent is compared. For TNvObjAR_AgingPay_ByCurr_Detail that is
        // TNvObjAR_AgingPay_ByCurr; TNvCustomObjSPROC stands one step further up and would not be
        // accepted.
        EXPECT_EQ(QString(cls->Parent->Name), QLatin1String(c.Parent)) << c.Class;
        ASSERT_NE(cls->Factory, nullptr) << c.Class;
        // The factory's object is owned here and deleted at the end of each round, also when an
        // assertion leaves the test early.
        std::unique_ptr<TNvObject> made(cls->Factory());
        // Initialises the object only if the factory has not done so, which avoids a second init
        // and lets the names be read from an initialised object.
        if (!made->Initialized())
            made->init();
        // The factory returns the general base type, while the names are asked of TNvCustomObject.
        // The cast gives null for a class outside that branch, and the pointer is only a view of
        // the object that made owns.
        auto* o = dynamic_cast<TNvCustomObject*>(made.get());
        ASSERT_NE(o, nullptr) << c.Class;
        // These comparisons are exact in upper and lower case, unlike the registry lookup tested
        // above.
        EXPECT_EQ(o->GetTableName(), QLatin1String(c.Reads)) << c.Class;
        EXPECT_EQ(o->ReportSourceName(), QLatin1String(c.SecondName)) << c.Class;
        EXPECT_EQ(o->GetKeyFieldName(), QLatin1String(c.Key)) << c.Class;
    }
}
