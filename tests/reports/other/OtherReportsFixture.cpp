#include "OtherReportsFixture.h"

#include "assets/FixedAssetTypeForms.h"
#include "core/UserPrivilage.h"
#include "reports/other/OtherReports.h"

namespace otherreporttest {

void OtherReportsTest::RegisterForms()
{
    RegisterFixedAssetForms();
    RegisterOtherReports();
}

void OtherReportsTest::SetClerkRights(const char* setList)
{
    ExecCommit(QStringLiteral("update USERS set %1 where USERID = 1").arg(QLatin1String(setList)));
    GetUserPrivilage()->Reload();
}

} // namespace otherreporttest
