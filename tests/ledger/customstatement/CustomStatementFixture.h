#pragma once
// A company with a small chart of accounts for the custom statement tests, and the reading of
// what the database holds afterwards.

#include "support/CompanyFixture.h"
#include "support/QStringPrint.h"

#include <QtCore/QStringList>
#include <functional>

namespace fstest {

// The message of what the action throws; empty when it goes through; "<abort>" for the silent abort.
QString ErrorOf(const std::function<void()>& action);

class CustomStatementTest : public testsupport::ProgramCompanyTest {
protected:
    void SetUp() override;
    // Committed rows as text ("a:b:c"), read in a fresh transaction of the fixture.
    QStringList Rows(const QString& sql);
    int Count(const QString& sql);
    // A committed statement of the format with lines "heading:type" (type may be empty); returns its ID.
    int Statement(const QString& title, int format, const QStringList& lines = {});
    int LineID(int stmtID, const QString& heading);
};

} // namespace fstest
