/*
 * Runs SQL for the rule tests over the fixture's connection and a second one opened on first use.
 * On the fixture's side statements share Q and stay uncommitted in Tr; on the other side they go
 * through OtherQ in OtherTr, which ExecOther commits and ExecOtherOpen leaves open. SetUp wires Q
 * and the data module to the base fixture's Db, so it must run first, and TearDown undoes that
 * before the base closes down.
 */
#include "RulesFixture.h"

#include "core/CompanyData.h"
#include "core/PreferenceData.h"
#include "core/UserPrivilage.h"

namespace rulestest {

void RulesTest::SetUp()
{
    CompanyTest::SetUp();
    Q = std::make_unique<TIBSQL>();
    Q->SetDatabase(Db.get());
    Q->SetTransaction(Tr.get());
    Dm = std::make_unique<TdmDatabase>();
    Dm->NvDatabase()->Firebird()->AdoptDatabase(Db.get());
    SetDatabaseDM(Dm.get());
}

void RulesTest::TearDown()
{
    FreePreferenceData();
    FreeCompanyData();
    FreeUserPrivilage();
    // OtherQ points at OtherTr and Other, so the statement goes first, then its transaction, then
    // the attachment.
    OtherQ.reset();
    if (OtherTr && OtherTr->InTransaction())
        OtherTr->Rollback();
    OtherTr.reset();
    Other.reset();
    Q.reset();
    SetDatabaseDM(nullptr);
    // Db stays owned by the base fixture, so the module lets go of it before being destroyed.
    if (Dm)
        Dm->NvDatabase()->Firebird()->DetachDatabase();
    Dm.reset();
    CompanyTest::TearDown();
}

void RulesTest::Exec(const QString& sql)
{
    Q->Close();
    Q->SetSQLText(sql);
    Q->ExecQuery();
    Q->Close();
}

QVariant RulesTest::Value(const QString& sql)
{
    Q->Close();
    Q->SetSQLText(sql);
    Q->ExecQuery();
    QVariant v;
    // A missing row and a null column both give an invalid QVariant, which Int turns into 0 and
    // Text into an empty string.
    if (!Q->Eof())
        v = Q->Fields(0).IsNull() ? QVariant() : Q->Fields(0).AsVariant();
    Q->Close();
    return v;
}

TIBDatabase& RulesTest::OtherUser()
{
    if (!Other)
        Other = testsupport::OpenCompany(Company.Path());
    return *Other;
}

void RulesTest::ExecOther(const QString& sql)
{
    ExecOtherOpen(sql);
    OtherTr->Commit();
}

TIBTransaction& RulesTest::OtherOpenTransaction()
{
    if (!OtherTr) {
        OtherTr = std::make_unique<TIBTransaction>();
        // With nowait, a row lock held by Tr makes the statement fail at once; waiting would hang,
        // since the same thread drives both sides.
        OtherTr->Params() << QStringLiteral("read_committed") << QStringLiteral("rec_version")
                          << QStringLiteral("nowait");
        OtherTr->SetDefaultDatabase(&OtherUser());
        OtherQ = std::make_unique<TIBSQL>();
        OtherQ->SetDatabase(&OtherUser());
        OtherQ->SetTransaction(OtherTr.get());
    }
    // After a commit or rollback the existing objects are reused and only a new transaction
    // starts.
    if (!OtherTr->InTransaction())
        OtherTr->StartTransaction();
    return *OtherTr;
}

void RulesTest::ExecOtherOpen(const QString& sql)
{
    OtherOpenTransaction();
    OtherQ->Close();
    OtherQ->SetSQLText(sql);
    OtherQ->ExecQuery();
    OtherQ->Close();
}

void RulesTest::AddCompanyAndCurrencies()
{
    ExecCommit(QStringLiteral("insert into COMPANY (COMPANYNO, COMPANYNAME, FISCALYEAR, DEFAULTCURRENCYID, RESERVED1) "
                              "values (1, 'PT Maju', 2024, 1, '0000000000000000000000000000')"));
    ExecCommit(QStringLiteral("insert into CURRENCY (CURRENCYID, CURRENCYNAME, CURRENCYSYMBOL, EXCHANGERATE, "
                              "EXCHANGERATETYPE) values (1, 'Rupiah', 'Rp.', 1, 0)"));
    ExecCommit(QStringLiteral("insert into CURRENCY (CURRENCYID, CURRENCYNAME, CURRENCYSYMBOL, EXCHANGERATE, "
                              "EXCHANGERATETYPE) values (2, 'USD', '$', 15500, 1)"));
}

} // namespace rulestest
