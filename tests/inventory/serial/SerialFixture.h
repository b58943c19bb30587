#pragma once
// A company with serial-numbered items for the serial-number tests: "S" (serial numbers SN-1 to
// SN-3 bought and in stock), "SD" (serial, may be delivered without stock), "BT" (batches B-4,
// B-20 and B-0 with those quantities in stock); warehouses 0 and 1; user 1 with every
// serial-number right.

#include "support/CompanyFixture.h"

#include "fb/IBSQL.h"
#include "rtl/Currency.h"

#include <QtCore/QStringList>
#include <functional>

class SerialFixture : public testsupport::CompanyTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Commits and reads again (what the file holds).
    Currency Sum(const QString& sql);
    int Count(const QString& sql) { return int(Sum(sql).ToDouble()); }
    QStringList Rows(const QString& sql) { return testsupport::RowsOnFile(Company.Path(), sql); }
    static QString Error(const std::function<void()>& f);

    TIBSQL Q;
};
