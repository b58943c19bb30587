#pragma once
// The company's preferences as the program holds them, for one test's scope: a fresh set the
// program reads while the test runs (read from the company when a query is given), freed when
// the scope ends.

#include "core/PreferenceData.h"

namespace testsupport {

class ScopedPreferences {
public:
    ScopedPreferences() { SetPreferenceData(TKestrovaGlobalData::Create<TPreferenceData>()); }
    explicit ScopedPreferences(TIBSQL& q) : ScopedPreferences() { GetPreferenceData()->LoadFromSQL(q); }
    // Read from the company through the database and transaction given.
    ScopedPreferences(TIBDatabase* database, TIBTransaction* transaction) : ScopedPreferences()
    {
        GetPreferenceData()->LoadWith(database, transaction);
    }
    ~ScopedPreferences() { FreePreferenceData(); }
    ScopedPreferences(const ScopedPreferences&) = delete;
    ScopedPreferences& operator=(const ScopedPreferences&) = delete;
};

} // namespace testsupport
