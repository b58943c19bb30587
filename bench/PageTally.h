#pragma once
// The page work of the connection as the engine counts it (MON$IO_STATS of the attachment):
// pages fetched from the cache, marked dirty, read from and written to the file. Unlike a
// clock these do not move with the load of the machine, so that two sides doing the same
// documents can be compared exactly; page writes are what a commit waits for on the disk.
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include <cstdio>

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

inline void PrintPageCounts(const char* side, const TPageCounts& c)
{
    std::printf("  pages per document of the %s: %lld fetches, %lld marked, %lld read, %lld written\n", side,
                (long long)c.Fetches, (long long)c.Marks, (long long)c.Reads, (long long)c.Writes);
    std::fflush(stdout);
}
