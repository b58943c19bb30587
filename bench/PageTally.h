#pragma once
// The page work of the connection as the engine counts it (MON$IO_STATS of the attachment):
// pages fetched from the cache, marked dirty, read from and written to the file. Unlike a
// clock these do not move with the load of the machine, so that two sides doing the same
// documents can be compared exactly; page writes are what a commit waits for on the disk.
#include "BenchMain.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

struct TPageCounts {
    int64_t Fetches = 0, Marks = 0, Reads = 0, Writes = 0;
};

// The counts of the connection now (read in a transaction of its own: the monitoring tables
// are a snapshot per transaction). The read itself is not counted as a client call of a side.
inline TPageCounts ReadPageCounts(TIBDatabase& db)
{
    auto hook = db.OnClientCall;
    const TIBDatabase::TCallCounts calls = db.CallCounts();
    db.OnClientCall = nullptr;
    TIBTransaction t;
    t.SetDefaultDatabase(&db);
    t.StartTransaction();
    TIBSQL q;
    q.SetDatabase(&db);
    q.SetTransaction(&t);
    q.SetSQLText(QStringLiteral("select i.MON$PAGE_FETCHES, i.MON$PAGE_MARKS, i.MON$PAGE_READS, i.MON$PAGE_WRITES from "
                                "MON$ATTACHMENTS a join MON$IO_STATS i on i.MON$STAT_ID = a.MON$STAT_ID where "
                                "a.MON$ATTACHMENT_ID = current_connection"));
    q.ExecQuery();
    TPageCounts c{q.Fields(0).AsInt64(), q.Fields(1).AsInt64(), q.Fields(2).AsInt64(), q.Fields(3).AsInt64()};
    q.Close();
    t.Commit();
    db.CallCounts() = calls;
    db.OnClientCall = hook;
    return c;
}

// The page work of Documents documents made by Run, per document.
template <class F>
TPageCounts PagesPerDocument(TIBDatabase& db, int documents, F&& run)
{
    const TPageCounts a = ReadPageCounts(db);
    run();
    const TPageCounts b = ReadPageCounts(db);
    const auto per = [&](int64_t x, int64_t y) { return documents > 0 ? (y - x) / documents : 0; };
    return TPageCounts{per(a.Fetches, b.Fetches), per(a.Marks, b.Marks), per(a.Reads, b.Reads), per(a.Writes, b.Writes)};
}

// The page work of each side per document, over docs documents of each, the sides taking turns
// document by document as in the timed rounds (BenchInTurn): a side counted alone for its
// documents in a row meets its own earlier documents (their record versions, the rows they left
// for the rebuild) where in the rounds it meets the other sides'. The counters are read before
// and after every document, less what a reading costs by itself.
inline std::vector<TPageCounts> PagesPerDocumentInTurn(TIBDatabase& db, const std::vector<std::function<void()>>& sides,
                                                       int docs)
{
    const TPageCounts a = ReadPageCounts(db), b = ReadPageCounts(db);
    const TPageCounts overhead{b.Fetches - a.Fetches, b.Marks - a.Marks, b.Reads - a.Reads, b.Writes - a.Writes};
    std::vector<TPageCounts> sums(sides.size());
    std::vector<std::function<void()>> counted;
    for (size_t i = 0; i < sides.size(); ++i)
        counted.push_back([&, i] {
            const TPageCounts before = ReadPageCounts(db);
            sides[i]();
            const TPageCounts after = ReadPageCounts(db);
            const auto add = [](int64_t& sum, int64_t x, int64_t y, int64_t cost) { sum += std::max<int64_t>(0, y - x - cost); };
            TPageCounts& s = sums[i];
            add(s.Fetches, before.Fetches, after.Fetches, overhead.Fetches);
            add(s.Marks, before.Marks, after.Marks, overhead.Marks);
            add(s.Reads, before.Reads, after.Reads, overhead.Reads);
            add(s.Writes, before.Writes, after.Writes, overhead.Writes);
        });
    BenchInTurn(counted, docs);
    for (TPageCounts& s : sums)
        if (docs > 0)
            s = TPageCounts{s.Fetches / docs, s.Marks / docs, s.Reads / docs, s.Writes / docs};
    return sums;
}

inline void PrintPageCounts(const char* side, const TPageCounts& c)
{
    std::printf("  pages per document of the %s: %lld fetches, %lld marked, %lld read, %lld written\n", side,
                (long long)c.Fetches, (long long)c.Marks, (long long)c.Reads, (long long)c.Writes);
    std::fflush(stdout);
}
