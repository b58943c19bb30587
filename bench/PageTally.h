#pragma once
// The page work of the connection as the engine counts it (MON$IO_STATS of the attachment):
// pages fetched from the cache, marked dirty, read from and written to the file. Unlike a
// clock these do not move with the load of the machine, so that two sides doing the same
// documents can be compared exactly; page writes are what a commit waits for on the disk.
#include "BenchMain.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include <chrono>
#include <cmath>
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

// What one reading of the counters costs by itself, taken off what is counted between two
// readings: the median of eight, counter by counter (now and then a reading has many pages of its
// own to write, which a mean or a single reading would take off every count).
inline TPageCounts PageReadingCost(TIBDatabase& db)
{
    constexpr int Readings = 8;
    std::vector<double> fetches, marks, reads, writes;
    TPageCounts previous = ReadPageCounts(db);
    for (int r = 0; r < Readings; ++r) {
        const TPageCounts now = ReadPageCounts(db);
        fetches.push_back(double(now.Fetches - previous.Fetches));
        marks.push_back(double(now.Marks - previous.Marks));
        reads.push_back(double(now.Reads - previous.Reads));
        writes.push_back(double(now.Writes - previous.Writes));
        previous = now;
    }
    const auto median = [](std::vector<double>& v) { return int64_t(std::llround(BenchMedian(v))); };
    return TPageCounts{median(fetches), median(marks), median(reads), median(writes)};
}

// The page work of each side per document, over docs documents of each, the sides taking turns
// document by document as in a round of the timed comparison (BenchInTurn): a side counted alone
// for its documents in a row meets its own earlier documents (their record versions, the rows
// they left for the rebuild) where in the rounds it meets the other sides'. The counters are read
// before and after every document, less what a reading costs by itself. With msPerDocument,
// each side's time per document too, the readings outside it.
inline std::vector<TPageCounts> PagesPerDocumentInTurn(TIBDatabase& db, const std::vector<std::function<void()>>& sides,
                                                       int docs, std::vector<double>* msPerDocument = nullptr)
{
    const TPageCounts cost = PageReadingCost(db);
    std::vector<TPageCounts> sums(sides.size());
    std::vector<double> ms(sides.size(), 0.0);
    std::vector<std::function<void()>> counted;
    for (size_t i = 0; i < sides.size(); ++i)
        counted.push_back([&, i] {
            const TPageCounts before = ReadPageCounts(db);
            const auto start = std::chrono::steady_clock::now();
            sides[i]();
            ms[i] += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            const TPageCounts after = ReadPageCounts(db);
            TPageCounts& s = sums[i];
            s.Fetches += after.Fetches - before.Fetches;
            s.Marks += after.Marks - before.Marks;
            s.Reads += after.Reads - before.Reads;
            s.Writes += after.Writes - before.Writes;
        });
    BenchInTurn(counted, docs);
    const auto per = [&](int64_t sum, int64_t cost) {
        return docs > 0 ? int64_t(std::llround(double(sum - docs * cost) / docs)) : 0;
    };
    for (TPageCounts& s : sums)
        s = TPageCounts{per(s.Fetches, cost.Fetches), per(s.Marks, cost.Marks), per(s.Reads, cost.Reads),
                        per(s.Writes, cost.Writes)};
    if (msPerDocument) {
        msPerDocument->clear();
        for (double t : ms)
            msPerDocument->push_back(docs > 0 ? t / docs : 0.0);
    }
    return sums;
}

inline void PrintPageCounts(const char* side, const TPageCounts& c)
{
    std::printf("  pages per document of the %s: %lld fetches, %lld marked, %lld read, %lld written\n", side,
                (long long)c.Fetches, (long long)c.Marks, (long long)c.Reads, (long long)c.Writes);
    std::fflush(stdout);
}
