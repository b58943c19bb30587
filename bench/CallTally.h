#pragma once
// The client calls of one side of a bench, statement by statement: set on the connection while
// that side runs (--calls prints it), so that a ratio of calls shows where the calls go.
#include "fb/IBDatabase.h"
#include <QtCore/QString>
#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

class TCallTally {
public:
    // Tallies the calls of the connection until Stop.
    void Start(TIBDatabase& db)
    {
        FDb = &db;
        db.OnClientCall = [this](char kind, const QString& what) {
            Counts& c = FCalls[what.simplified()];
            ++(kind == 'P' ? c.prepares : kind == 'F' ? c.fetches : c.executes);
        };
    }
    void Stop()
    {
        if (FDb)
            FDb->OnClientCall = nullptr;
        FDb = nullptr;
    }
    // Prints the calls per document, the busiest statements first.
    void Print(const char* side, double documents) const
    {
        std::vector<std::pair<QString, Counts>> rows(FCalls.begin(), FCalls.end());
        std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.second.total() > b.second.total(); });
        std::printf("  calls per document of the %s, by statement (prepares/executions/fetches):\n", side);
        for (const auto& [what, c] : rows)
            std::printf("    %5.2f/%5.2f/%5.2f  %s\n", c.prepares / documents, c.executes / documents, c.fetches / documents,
                        qPrintable(what.left(150)));
        std::fflush(stdout);
    }

private:
    struct Counts {
        int64_t prepares = 0, executes = 0, fetches = 0;
        int64_t total() const { return prepares + executes + fetches; }
    };
    TIBDatabase* FDb = nullptr;
    std::map<QString, Counts> FCalls;
};
