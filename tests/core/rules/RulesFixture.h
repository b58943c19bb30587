#pragma once
// A company copy with the database data module over the fixture's connection (so the shared
// routines find the company connection and the user), a statement in the fixture's
// transaction, and a second user's attachment on demand.

#include "core/DatabaseDM.h"
#include "core/NvDataAccess.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "support/CompanyFixture.h"

#include <memory>

namespace rulestest {

class RulesTest : public testsupport::CompanyTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs a statement in the fixture's transaction without committing.
    void Exec(const QString& sql);
    // The first column of the first row, in the fixture's transaction (invalid without a row).
    QVariant Value(const QString& sql);
    int Int(const QString& sql) { return Value(sql).toInt(); }
    QString Text(const QString& sql) { return Value(sql).toString(); }

    // A second user's attachment, and a statement run and committed there (with whatever the
    // second user's open transaction holds).
    TIBDatabase& OtherUser();
    void ExecOther(const QString& sql);
    // A transaction of the second user that stays open (its row locks held) until reset.
    TIBTransaction& OtherOpenTransaction();
    void ExecOtherOpen(const QString& sql);

    // The company row, the home currency 1 ('Rupiah') and a second one 2 ('USD').
    void AddCompanyAndCurrencies();

    std::unique_ptr<TIBSQL> Q;
    std::unique_ptr<TdmDatabase> Dm;
    std::unique_ptr<TIBDatabase> Other;
    std::unique_ptr<TIBTransaction> OtherTr;
    std::unique_ptr<TIBSQL> OtherQ;
};

} // namespace rulestest
