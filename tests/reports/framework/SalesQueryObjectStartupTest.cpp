// The query objects of the sales and receivables reports after the program's own start-up: every
// unit that registers windows, pages and reports has run, and still each of these classes stands
// once, in its one order (other units' classes may stand between them), the return variants
// before their sales classes.
#include "model/NvObject.h"
#include "shell/Startup.h"
#include "support/CompanyFixture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace testsupport;

namespace {

const char* const SalesQueryObjectOrder[] = {
    "TNvObjGet_SalesARINV", "TNvObjGet_SalesARREFUND", "TNvObjView_SR", "TNvObjGet_ReturnPersonPerInvoice",
    "TNvObjGet_SalesPersonPerInvoice", "TNvObjGet_PropertyofTime", "TNvObjGet_CustomerHasSales", "TNvObjGet_SalesPerPerson",
    "TNvObjGet_ReturnItemPerInvoice", "TNvObjGet_SalesItemPerInvoice", "TNvObjGet_ItemHasSales", "TNvObjGet_SalesPerItem",
    "TNvObjAR_AgingPayDet", "TNvObjGet_Other_Contacts", "TNvObjGet_PersonBalance_RPT", "TNvObjARPmtDet", "TNvObjGet_DiscAcc_CR",
    "TNvObjOwing_SI", "TNvObjSI_Paid", "TNvObjGet_SI_TaxAmount", "TNvObjView_ARAPGLHist", "TNvObjDO_HISTORY",
    "TNvObjGet_OtherSOData", "TNvObjGet_Value_SODet", "TNvObjSO_HISTORY", "TNvObjGet_OtherQuoteData", "TNvObjQUOTE_HISTORY",
    "TNvObjGet_Value_QuoteDet", "TNvObjAR_AgingPayment", "TNvObjView_AR_Subs", "TNvObjGet_CommissionInvoicePerInvoice",
    "TNvObjGet_SalesPersonPerInvoiceComm", "TNvObjGet_CustomerHasComission", "TNvObjGet_CommissionItemPerInvoice",
    "TNvObjGet_ItemHasCommission", "TNvObjGet_SalesItemPerInvoiceComm", "TNvObjGet_SalesPerSalesman",
    "TNvObjGet_CommissionInvoiceperPeriod", "TNvObjGet_SalesItemPerSalesman", "TNvObjGet_CommissionItemperPeriod",
    "TNvObjGetDownPaymentByArInv",
};

class SalesQueryObjectStartupTest : public ProgramCompanyTest {};

TEST_F(SalesQueryObjectStartupTest, TheProgramsStartUpRegistersTheSalesQueryObjectsOnceEachInTheirOrder)
{
    ASSERT_EQ(std::size(SalesQueryObjectOrder), 41u);
    TRegisterObject& registry = TRegisterObject::Instance();
    std::vector<const TNvClassInfo*> before;
    for (int i = 0; i < registry.Count(); ++i)
        before.push_back(registry.ClassAt(i));
    // The object registry as the other tests of this program knew it, whatever happens.
    struct Restore {
        TRegisterObject& Registry;
        const std::vector<const TNvClassInfo*>& Classes;
        ~Restore()
        {
            Registry.Clear();
            for (const TNvClassInfo* c : Classes)
                Registry.RegisterClass(*c);
        }
    } restore{registry, before};
    registry.Clear();
    RegisterProgramWindows();
    int previous = -1;
    for (const char* name : SalesQueryObjectOrder) {
        const int at = registry.IndexOf(QLatin1String(name));
        ASSERT_GE(at, 0) << name;
        EXPECT_GT(at, previous) << name;
        previous = at;
    }
    // Each once: the registry holds no name twice in any letter case.
    QStringList names;
    for (int i = 0; i < registry.Count(); ++i)
        names << registry.ClassAt(i)->Name.toUpper();
    names.removeDuplicates();
    EXPECT_EQ(names.size(), registry.Count());
}

} // namespace
