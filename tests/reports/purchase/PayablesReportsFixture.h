#pragma once
// The purchase reports' company with the signed-in program's company data (its home currency
// among it), as the payables reports read it when they build their definitions.

#include "PurchaseReportsFixture.h"

#include "core/CompanyData.h"

namespace purchasereporttest {

class PayablesReportsTest : public PurchaseReportsTest {
protected:
    void SetUp() override
    {
        PurchaseReportsTest::SetUp();
        BuildCompany();
        auto company = TKestrovaGlobalData::Create<TCompanyData>();
        company->Reload();
        SetCompanyData(std::move(company));
    }
    void TearDown() override
    {
        FreeCompanyData();
        PurchaseReportsTest::TearDown();
    }
};

} // namespace purchasereporttest
