#pragma once
// The client calls of one side of a bench, statement by statement: set on the connection while
// that side runs (--calls prints it), so that a ratio of calls shows where the calls go. With
// pages asked for, the page fetches and marks the engine counts between one call and the next
// go to the first of them (the engine's counters read before every call, less what a reading
// costs by itself), so that the pages a module spends beyond a floor show statement by statement.
// Without pages, the time from one call to the next goes to the first of them instead, a
// prepare's apart from its statement's executions (the client's own work between two calls
// counts with the call before it).
#include "BenchMain.h"
#include "PageTally.h"
#include "RawStatement.h"
#include "fb/IBDatabase.h"
#include <QtCore/QString>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <vector>

class TCallTally {
public:
    // Tallies the calls of the connection until Stop.
    void Start(TIBDatabase& db, bool pages = false)
    {
        FDb = &db;
        FPages = pages;
        FLast.clear();
        FLastKind = 0;
        if (pages) {
            // What reading the counters costs by itself, taken off every delta.
            FOverhead = PageReadingCost(db);
            FPrev = ReadPageCounts(db);
        }
        db.OnClientCall = [this](char kind, const QString& what) { Note(kind, what); };
    }
    // Tallies the calls of a raw side on the connection db until Stop.
    void Start(TIBDatabase& db, TRawCounts& raw, bool pages = false)
    {
        Start(db, pages);
        db.OnClientCall = nullptr;
        FRaw = &raw;
        raw.OnCall = [this](char kind, const char* what) { Note(kind, QString::fromUtf8(what)); };
    }
    void Stop()
    {
        if (FDb && FPages)
            Attribute(QString());
        else if (FDb)
            Time(QString(), 0);
        Unhook();
    }
    // Takes the tally off the connection without a last reading (which could fail as well when
    // a document failed with its connection).
    void Unhook() noexcept
    {
        if (FDb)
            FDb->OnClientCall = nullptr;
        if (FRaw)
            FRaw->OnCall = nullptr;
        FDb = nullptr;
        FRaw = nullptr;
    }
    void Note(char kind, const QString& what)
    {
        const QString key = what.simplified();
        if (FPages)
            Attribute(key);
        else
            Time(key, kind);
        Counts& c = FCalls[key];
        ++(kind == 'P' ? c.prepares : kind == 'F' ? c.fetches : c.executes);
    }
    // Prints the calls per document, the busiest statements first (with their pages when
    // these were tallied, the most pages first).
    void Print(const char* side, double documents) const
    {
        std::vector<std::pair<QString, Counts>> rows(FCalls.begin(), FCalls.end());
        std::sort(rows.begin(), rows.end(), [this](const auto& a, const auto& b) {
            return FPages ? a.second.fetchedPages > b.second.fetchedPages
                          : a.second.prepareMs + a.second.runMs > b.second.prepareMs + b.second.runMs;
        });
        if (FPages)
            std::printf("  calls per document of the %s, by statement (prepares/executions/fetches, pages fetched/marked "
                        "from that call to the next):\n",
                        side);
        else
            std::printf("  calls per document of the %s, by statement (prepares/executions/fetches, milliseconds of "
                        "its prepares/of the rest, from that call to the next):\n",
                        side);
        for (const auto& [what, c] : rows) {
            if (FPages)
                std::printf("    %5.2f/%5.2f/%5.2f %7.1f/%6.1f  %s\n", c.prepares / documents, c.executes / documents,
                            c.fetches / documents, c.fetchedPages / documents, c.markedPages / documents,
                            qPrintable(what.left(140)));
            else
                std::printf("    %5.2f/%5.2f/%5.2f %6.3f/%6.3f  %s\n", c.prepares / documents, c.executes / documents,
                            c.fetches / documents, c.prepareMs / documents, c.runMs / documents,
                            qPrintable(what.left(140)));
        }
        Counts all;
        for (const auto& row : rows) {
            all.fetchedPages += row.second.fetchedPages;
            all.markedPages += row.second.markedPages;
            all.prepareMs += row.second.prepareMs;
            all.runMs += row.second.runMs;
        }
        if (FPages)
            std::printf("    in all %.1f pages fetched and %.1f marked per document\n", all.fetchedPages / documents,
                        all.markedPages / documents);
        else
            std::printf("    in all %.3f ms per document, from its first call on\n", (all.prepareMs + all.runMs) / documents);
        std::fflush(stdout);
    }

private:
    struct Counts {
        int64_t prepares = 0, executes = 0, fetches = 0;
        int64_t fetchedPages = 0, markedPages = 0;
        double prepareMs = 0, runMs = 0;
        int64_t total() const { return prepares + executes + fetches; }
    };
    // Gives the pages since the last call to that call, and starts counting for the next.
    void Attribute(const QString& next)
    {
        const TPageCounts now = ReadPageCounts(*FDb);
        if (!FLast.isEmpty()) {
            Counts& c = FCalls[FLast];
            c.fetchedPages += std::max<int64_t>(0, now.Fetches - FPrev.Fetches - FOverhead.Fetches);
            c.markedPages += std::max<int64_t>(0, now.Marks - FPrev.Marks - FOverhead.Marks);
        }
        FLast = next;
        FPrev = ReadPageCounts(*FDb);
    }
    // Gives the time since the last call to that call, and starts timing the next.
    void Time(const QString& next, char kind)
    {
        const auto now = std::chrono::steady_clock::now();
        if (!FLast.isEmpty()) {
            const double ms = std::chrono::duration<double, std::milli>(now - FStarted).count();
            (FLastKind == 'P' ? FCalls[FLast].prepareMs : FCalls[FLast].runMs) += ms;
        }
        FLast = next;
        FLastKind = kind;
        FStarted = now;
    }
    TIBDatabase* FDb = nullptr;
    TRawCounts* FRaw = nullptr;
    char FLastKind = 0;
    std::chrono::steady_clock::time_point FStarted;
    bool FPages = false;
    QString FLast;
    TPageCounts FPrev, FOverhead;
    std::map<QString, Counts> FCalls;
};

// One side of a tallied round: how its tally starts (on the connection, or on a raw side's own
// counts), and one document of it.
struct TTalliedSide {
    const char* Name;
    std::function<void(TCallTally&, bool pages)> Start;
    std::function<void()> One;
};

// Where the client calls of each side go, statement by statement, over docs documents of each,
// printed side by side. The sides take turns document by document as in the timed rounds
// (BenchInTurn, setup run first), so that each side's statements meet the disk's
// flushes and the machine's caches as they do there: a side measured alone for its documents
// would show its commit, say, at another moment of the disk than the other sides'. With docs a
// multiple of the list of orders (6 for three sides) each side opens as many turns as the others.
inline void PrintTalliedRound(const std::vector<TTalliedSide>& sides, int docs, bool pages,
                              const std::function<void()>& setup = {})
{
    std::vector<TCallTally> tallies(sides.size());
    std::vector<std::function<void()>> ones;
    for (size_t i = 0; i < sides.size(); ++i)
        ones.push_back([&, i] {
            // Taken off the connection also when the document or the tally's reading throws, so
            // that no hook is left on a tally that is gone; the error goes on unchanged.
            struct TUnhook {
                TCallTally& T;
                bool Stopped = false;
                ~TUnhook()
                {
                    if (!Stopped)
                        T.Unhook();
                }
            } guard{tallies[i]};
            sides[i].Start(tallies[i], pages);
            sides[i].One();
            tallies[i].Stop();
            guard.Stopped = true;
        });
    BenchInTurn(ones, docs, setup);
    for (size_t i = 0; i < sides.size(); ++i)
        tallies[i].Print(sides[i].Name, docs);
}
