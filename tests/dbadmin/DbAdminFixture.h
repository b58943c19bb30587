#pragma once
// Helpers of the company-database administration tests: a creator's connection data for the
// embedded engine, queries on a database file, and the log of one category.

#include "fb/IBDatabase.h"
#include "support/QStringPrint.h"
#include "fb/IBSQL.h"
#include "core/CompanyServices.h"
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

// Readable texts in failure reports.

namespace dbadmintest {

// Connection data for a database on this computer (embedded engine, SYSDBA).
inline TDBInfo LocalInfo()
{
    TDBInfo info;
    info.IsLocal = true;
    info.ServerName = QStringLiteral("LOCALHOST");
    info.ServerUser = QStringLiteral("SYSDBA");
    info.Port = 0;
    return info;
}

// The rows of a query run on the statement (in its transaction), each row's columns joined with "|".
inline QStringList RowsOf(TIBSQL& q, const QString& sql)
{
    q.Close();
    q.SetSQLText(sql);
    QStringList rows;
    for (q.ExecQuery(); !q.Eof(); q.Next()) {
        QStringList cols;
        for (int i = 0; i < q.FieldCount(); ++i)
            cols << (q.Fields(i).IsNull() ? QStringLiteral("<null>") : q.Fields(i).AsString().trimmed());
        rows << cols.join(QLatin1Char('|'));
    }
    q.Close();
    return rows;
}

// The same in a transaction of its own on the connection.
inline QStringList Rows(TIBDatabase& db, const QString& sql)
{
    TIBTransaction tr;
    tr.SetDefaultDatabase(&db);
    tr.StartTransaction();
    TIBSQL q;
    q.SetDatabase(&db);
    q.SetTransaction(&tr);
    const QStringList rows = RowsOf(q, sql);
    tr.Commit();
    return rows;
}

// Runs each statement in turn on the connection, committing after each (a later statement may
// use what an earlier one made).
inline void ExecEach(TIBDatabase& db, const QStringList& statements)
{
    TIBTransaction tr;
    tr.SetDefaultDatabase(&db);
    tr.StartTransaction();
    TIBSQL q;
    q.SetDatabase(&db);
    q.SetTransaction(&tr);
    for (const QString& s : statements) {
        q.Close();
        q.SetSQLText(s);
        q.ExecQuery();
        q.Close();
        tr.CommitRetaining();
    }
    tr.Commit();
}

inline QString Scalar(TIBDatabase& db, const QString& sql)
{
    const QStringList r = Rows(db, sql);
    return r.isEmpty() ? QString() : r.first();
}

// Collects the messages of the given logging category while the object lives.
class LogCapture {
public:
    explicit LogCapture(const char* category)
    {
        Category() = QString::fromLatin1(category);
        Collected().clear();
        FPrevious = qInstallMessageHandler(&LogCapture::Collect);
    }
    ~LogCapture() { qInstallMessageHandler(FPrevious); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const QStringList& Messages() const { return Collected(); }

private:
    static QString& Category() { static QString c; return c; }
    static QStringList& Collected() { static QStringList m; return m; }
    static void Collect(QtMsgType, const QMessageLogContext& context, const QString& message)
    {
        if (context.category && QString::fromLatin1(context.category) == Category())
            Collected() << message;
    }
    QtMessageHandler FPrevious = nullptr;
};

} // namespace dbadmintest

#include "support/FirebirdServer.h"

namespace dbadmintest {

// The stored form of a server password, under a key file that deciphers it.
using testsupport::StoredServerPassword;

} // namespace dbadmintest

#include <QtCore/QObject>
#include <QtCore/QUrl>

namespace dbadmintest {

// Receives what would go to the desktop's default application while it lives.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    UrlCatcher();
    ~UrlCatcher() override;
    QList<QUrl> Urls;
public Q_SLOTS:
    void Open(const QUrl& url) { Urls << url; }
};

} // namespace dbadmintest
