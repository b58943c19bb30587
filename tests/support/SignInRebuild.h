#pragma once
// The rebuild the program runs when a company is opened (the balance tables brought up to date
// with the ledger, item costs recalculated from their history), run once on its own thread and
// connection to the company file.

#include "support/CompanyFixture.h"

#include "posting/UpdateThread.h"
#include "fb/IBDatabase.h"

#include <QtCore/QString>

namespace testsupport {

// The error that ended the rebuild; empty when it finished.
inline QString SignInRebuildError(const QString& path)
{
    auto db = OpenCompany(path);
    TThread_Item thread(*db, nullptr);
    QString error;
    thread.OnError = [&error](const QString& e) { error = e; };
    thread.start();
    thread.wait();
    db->Close();
    return error;
}

} // namespace testsupport
