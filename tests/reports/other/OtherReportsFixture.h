#pragma once
// The program side of the master-data list and fixed-asset report tests: a signed-in clerk with
// the fixed-asset rights and the administrator level, the asset windows, and the other reports
// registered as the program registers them at start.

#include "support/ReportProgramTest.h"

namespace otherreporttest {

class OtherReportsTest : public testsupport::ReportProgramTest {
protected:
    const char* ClerkRights() const override { return "FAR = 1, FAC = 1, FAE = 1, USERLEVEL = 0"; }
    void RegisterForms() override;
    // The clerk's rights become the SET list given (the privileges are read again).
    void SetClerkRights(const char* setList);
};

} // namespace otherreporttest
