#pragma once
// The two connections a bench compares its sides over: an embedded company file, and a copy of
// the company on a private Firebird server on loopback (the fixture of the tests). run is given
// the database name and where it is; the raw side's and the program's errors end the bench
// with their text.
#include "BenchMain.h"
#include "RawStatement.h"

#include "rtl/SysUtils.h"
#include "support/CompanyFixture.h"
#include "support/FirebirdServer.h"

#include <QtCore/QFile>
#include <functional>

using TBenchConnectionRun = std::function<void(benchmark::State&, const QString& databaseName, const char* where)>;

inline void RunBenchGuarded(benchmark::State& state, const TBenchConnectionRun& run, const QString& databaseName,
                            const char* where)
{
    try {
        run(state, databaseName, where);
    } catch (const Firebird::FbException& e) {
        state.SkipWithError(("raw side: " + RawErrorText(e)).c_str());
    } catch (const Exception& e) {
        state.SkipWithError(e.Message().toStdString().c_str());
    }
}

inline void RunBenchEmbedded(benchmark::State& state, const TBenchConnectionRun& run)
{
    testsupport::TempCompany company;
    RunBenchGuarded(state, run, company.Path(), "embedded");
}

// fileName: the copy's name in the server's data folder; useServer false (and the check) leaves
// the run out.
inline void RunBenchOnServer(benchmark::State& state, const TBenchConnectionRun& run, const QString& fileName, bool useServer)
{
    if (!useServer || BenchCheckMode()) {
        BenchNotRun(state, useServer ? "the check runs embedded only" : "--no-server");
        return;
    }
    testsupport::TestFirebirdServer server;
    server.Start();
    const QString file = server.DataFolder() + QLatin1Char('/') + fileName;
    if (!QFile::copy(testsupport::TemplateCompanyPath(), file)) {
        state.SkipWithError("cannot copy the company");
        return;
    }
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    RunBenchGuarded(state, run, server.DatabaseName(fileName), "through a server on loopback");
}
