#pragma once
// Another user's work as the tests of an open document see it through the database events:
// statements another user commits on an attachment of its own, a module's listener ready for
// them, and what the module was told of.

#include "support/CompanyFixture.h"

#include "fb/IBEvents.h"

#include <QtCore/QString>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <vector>

namespace testsupport {

// The records of the shared lists another user adds in these tests: a term "N45" (ID 45), a
// shipment (3), a warehouse (3) and a rupiah bank account "1103".
inline constexpr const char* NewTermSQL = "insert into TERMOPMT (TERMID, TERMNAME, NETDAYS) values (45, 'N45', 45)";
inline constexpr const char* NewShipmentSQL = "insert into SHIPMENT (SHIPID, NAME) values (3, 'Kapal Laut')";
inline constexpr const char* NewWarehouseSQL = "insert into WAREHS (WAREHOUSEID, NAME) values (3, 'Gudang Timur')";
inline constexpr const char* NewBankSQL =
    "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1103', 'Bank Baru', 7, 1)";

// A record another user adds and the list of the open module it concerns.
template <class L>
struct TOtherUsersRecord {
    const char* SQL;
    L Lookup;
};

// A change another user commits and what shows that the open module took it.
struct TOtherUsersChange {
    const char* SQL;
    std::function<bool()> Taken;
};

// The module's listener was answered by the server: what is committed from now on reaches it.
template <class M>
bool ListenerReady(M& dm)
{
    return WaitFor([&] { return dm.Events() && !dm.Events()->AwaitingFirstAnswer(); });
}

// Each change, committed by another user in turn on the company file, is taken by the module
// once the alert comes.
inline void ExpectEachChangeTaken(const QString& path, std::initializer_list<TOtherUsersChange> changes)
{
    for (const TOtherUsersChange& c : changes) {
        ExecOnFile(path, QString::fromLatin1(c.SQL));
        EXPECT_TRUE(WaitFor(c.Taken)) << c.SQL;
    }
}

// Each record, added by another user in turn, is told to the module as a change of its list.
template <class M, class L, size_t N>
void ExpectEachRecordTold(M& dm, const QString& path, const TOtherUsersRecord<L> (&records)[N])
{
    std::vector<L> told;
    dm.OnLookupChanged = [&](L lookup) { told.push_back(lookup); };
    ASSERT_TRUE(ListenerReady(dm));
    for (const TOtherUsersRecord<L>& r : records) {
        told.clear();
        ExecOnFile(path, QString::fromLatin1(r.SQL));
        EXPECT_TRUE(WaitFor([&] { return std::find(told.begin(), told.end(), r.Lookup) != told.end(); })) << r.SQL;
    }
    dm.OnLookupChanged = nullptr;
}

} // namespace testsupport
