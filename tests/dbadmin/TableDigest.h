#pragma once
// Row counts and a digest of every table of a company database, to compare two databases.

#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include <QtCore/QCryptographicHash>
#include <QtCore/QMap>
#include <QtCore/QSet>
#include <QtCore/QStringList>
#include <algorithm>

namespace dbadmintest {

// Runs the statements in one transaction and commits.
inline void ExecOn(TIBDatabase& db, const QStringList& statements)
{
    TIBTransaction tr;
    tr.SetDefaultDatabase(&db);
    tr.StartTransaction();
    TIBSQL q;
    q.SetDatabase(&db);
    q.SetTransaction(&tr);
    for (const QString& s : statements) {
        q.SetSQLText(s);
        q.ExecQuery();
        q.Close();
    }
    tr.Commit();
}

struct TableDigest {
    int Rows = 0;
    QByteArray Hash;
    bool operator==(const TableDigest& o) const { return Rows == o.Rows && Hash == o.Hash; }
};

inline void PrintTo(const TableDigest& d, std::ostream* os) { *os << d.Rows << " rows " << d.Hash.toHex().left(12).constData(); }

// Every user table's rows, each row as its column values in text, sorted, hashed; columns
// listed in skip (TABLE.COLUMN) are left out.
inline QMap<QString, TableDigest> DigestTables(TIBDatabase& db, const QStringList& skip = {})
{
    TIBTransaction tr;
    tr.SetParams({QStringLiteral("concurrency"), QStringLiteral("read")});
    tr.SetDefaultDatabase(&db);
    tr.StartTransaction();
    TIBSQL q;
    q.SetDatabase(&db);
    q.SetTransaction(&tr);
    q.SetSQLText(QStringLiteral("select trim(rdb$relation_name) from rdb$relations where coalesce(rdb$system_flag, 0) = 0 "
                                "and rdb$view_blr is null and rdb$relation_type = 0 order by 1"));
    QStringList tables;
    for (q.ExecQuery(); !q.Eof(); q.Next())
        tables << q.Fields(0).AsString();
    q.Close();
    QMap<QString, TableDigest> result;
    for (const QString& table : tables) {
        q.SetSQLText(QStringLiteral("select * from \"%1\"").arg(table));
        QStringList rows;
        for (q.ExecQuery(); !q.Eof(); q.Next()) {
            QStringList cols;
            for (int i = 0; i < q.FieldCount(); ++i) {
                const TIBSQLField& f = q.Fields(i);
                if (skip.contains(table + QLatin1Char('.') + f.Name()))
                    continue;
                if (f.IsNull())
                    cols << QStringLiteral("<null>");
                else if ((f.SQLType() & ~1) == 520)
                    cols << QString::fromLatin1(f.AsBytes().toHex());
                else
                    cols << f.AsString();
            }
            rows << cols.join(QChar(0x1F));
        }
        q.Close();
        std::sort(rows.begin(), rows.end());
        TableDigest d;
        d.Rows = int(rows.size());
        d.Hash = QCryptographicHash::hash(rows.join(QChar(0x1E)).toUtf8(), QCryptographicHash::Sha256);
        result.insert(table, d);
    }
    tr.Commit();
    return result;
}

// The tables whose rows differ between two digests, each with its row counts; empty when none.
inline QString DigestDifference(const QMap<QString, TableDigest>& have, const QMap<QString, TableDigest>& want)
{
    QStringList tables = have.keys();
    for (const QString& t : want.keys())
        if (!have.contains(t))
            tables << t;
    QStringList differ;
    for (const QString& t : tables) {
        const TableDigest h = have.value(t, TableDigest{-1, {}}), w = want.value(t, TableDigest{-1, {}});
        if (!(h == w))
            differ << QStringLiteral("%1 (%2 rows, whole %3)").arg(t).arg(h.Rows).arg(w.Rows);
    }
    return differ.join(QStringLiteral(", "));
}

} // namespace dbadmintest
