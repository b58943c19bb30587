#pragma once
// What the report benches share: a company of their own on a started read committed
// transaction, the accounts the generated reports read, the heap a preparation holds, and
// the timing of one piece of work.
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "support/CompanyFixture.h"

#include <QtCore/QElapsedTimer>
#include <algorithm>
#include <cstdint>
#include <malloc.h>
#include <memory>
#include <vector>

struct TReportBenchCompany {
    testsupport::TempCompany File;
    std::unique_ptr<TIBDatabase> Db;
    std::unique_ptr<TIBTransaction> Tr;
    TReportBenchCompany()
    {
        Db = testsupport::OpenCompany(File.Path());
        Tr = std::make_unique<TIBTransaction>();
        Tr->Params() << QStringLiteral("read_committed") << QStringLiteral("rec_version") << QStringLiteral("nowait");
        Tr->SetDefaultDatabase(Db.get());
        Tr->StartTransaction();
    }
};

// rows accounts numbered from 0000000, their types spread evenly over 0 .. types - 1; committed,
// and the transaction started again.
inline void InsertBenchAccounts(TReportBenchCompany& c, int rows, int types)
{
    TIBSQL q;
    q.SetDatabase(c.Db.get());
    q.SetTransaction(c.Tr.get());
    q.SetSQLText(QStringLiteral("INSERT INTO GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) VALUES (:NO, :NAME, :TYPE, :CUR)"));
    for (int i = 0; i < rows; ++i) {
        q.ParamByName(QStringLiteral("NO")).SetAsString(QStringLiteral("%1").arg(i, 7, 10, QLatin1Char('0')));
        q.ParamByName(QStringLiteral("NAME")).SetAsString(QStringLiteral("Account %1").arg(i));
        q.ParamByName(QStringLiteral("TYPE")).SetAsInteger(int(std::int64_t(i) * types / rows));
        q.ParamByName(QStringLiteral("CUR")).SetAsInteger(i);
        q.ExecQuery();
    }
    c.Tr->Commit();
    c.Tr->StartTransaction();
}

// Heap bytes in use (the allocator's count; resident size keeps freed pages and so cannot
// show what one preparation holds).
inline double HeapInUseKb()
{
    const struct mallinfo2 mi = mallinfo2();
    return double(mi.uordblks + mi.hblkhd) / 1024.0;
}

inline double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

template <class F> double TimeMs(F work)
{
    QElapsedTimer t;
    t.start();
    work();
    return double(t.nsecsElapsed()) / 1e6;
}
