#pragma once
// The purchase reports' company with the signed-in program's company data (its home currency
// among it), as the payables reports read it when they build their definitions.

#include "PurchaseReportsFixture.h"

namespace purchasereporttest {

class PayablesReportsTest : public PurchaseReportsTest {
protected:
    void SetUp() override
    {
        PurchaseReportsTest::SetUp();
        BuildCompany();
        LoadCompanyData();
    }
};

} // namespace purchasereporttest
