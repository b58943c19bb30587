#pragma once
// A private Firebird server for tests that need one: its own root folder (a copy of the
// packaged engine folder, its own security database with SYSDBA's password set, its own
// IPC name and lock folder), listening on a free loopback port; stopped when the object goes.

#include <QtCore/QProcess>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>

namespace testsupport {

class TestFirebirdServer {
public:
    TestFirebirdServer();
    ~TestFirebirdServer();
    TestFirebirdServer(const TestFirebirdServer&) = delete;
    TestFirebirdServer& operator=(const TestFirebirdServer&) = delete;

    // Starts the server; raises when it does not come up.
    void Start();
    void Stop();
    bool Running() const { return FProcess.state() == QProcess::Running; }
    int Port() const { return FPort; }
    // A folder of the server's own for database files.
    QString DataFolder() const { return FRoot.path() + QStringLiteral("/data"); }
    // "localhost/port:path" of a file in the data folder.
    QString DatabaseName(const QString& fileName) const;
    static QString SysdbaPassword() { return QStringLiteral("masterkey"); }
    // Waits (a minute at most) until the server holds no database of the folder open any more
    // (a restore it runs for a program that is gone goes on to its end); the ones it still holds.
    QStringList WaitUntilNoFileInUse(const QString& folder) const;

    // A TCP port nothing listens on at the moment.
    static int FreePort();

private:
    QTemporaryDir FRoot;
    QProcess FProcess;
    int FPort = 0;
};

// Makes the key file of this process decipher stored database credentials with the identity key
// (its other keys stay as they are) and returns the stored form of the password under it: the
// connection data of a test that signs in to a server.
QString StoredServerPassword(const QString& plain);

} // namespace testsupport
