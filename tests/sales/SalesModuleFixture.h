#pragma once
// The company of the sales module tests: the ledger fixture's books, a seed of the test's own
// rows, clerk 1 with the rights the test gives, and the readings these tests share.

#include "support/LedgerFixture.h"

#include "core/UtilityQuery.h"
#include "rtl/SysUtils.h"

#include <QtCore/QString>

#include <cstddef>
#include <functional>

namespace salestest {

class SalesModuleTest : public ledgertest::LedgerTest {
protected:
    // Runs the seed rows, then makes user 1 "CLERK" with the rights given
    // ("SALESC = 1, SALESE = 1, …"), each step committed.
    template <std::size_t N>
    void SeedWithClerk(const char* const (&seed)[N], const char* rights)
    {
        for (const char* s : seed)
            Exec(QString::fromLatin1(s));
        Commit();
        AddClerk(rights);
    }
    void AddClerk(const char* rights)
    {
        AddUser(1, QStringLiteral("CLERK"), 2);
        Exec(QStringLiteral("update USERS set %1 where USERID = 1").arg(QString::fromLatin1(rights)));
        Commit();
    }

    // Readings of the books as committed.
    Currency Read(const QString& sql)
    {
        Commit();
        return Amount(sql);
    }
    QString Text(const QString& sql)
    {
        Commit();
        TIBSQL& q = Q();
        const QString v = SelectText(q, sql);
        q.Close();
        return v;
    }
    void ExpectJournalsBalance()
    {
        Commit();
        EXPECT_TRUE(UnbalancedJournals().empty());
    }

    // The message of the error the action raises: "<abort>" for a silent abort, "<no error>"
    // when it raises none.
    static QString MessageOf(const std::function<void()>& action)
    {
        try {
            action();
        } catch (const EAbort&) {
            return QStringLiteral("<abort>");
        } catch (const Exception& e) {
            return e.Message();
        }
        return QStringLiteral("<no error>");
    }
};

} // namespace salestest
