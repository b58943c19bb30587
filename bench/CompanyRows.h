#pragma once
// What a document writes, for the benches that compare two ways of writing it: the rows of
// every table of the company by table, and the difference of two such counts as text
// ("GLHIST 6, JV 1"). A bench stops when its sides do not write the same rows.
#include "core/UtilityQuery.h"
#include <benchmark/benchmark.h>
#include <cstdio>
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "support/CompanyFixture.h"

#include <QtCore/QStringList>
#include <array>
#include <functional>
#include <initializer_list>
#include <map>
#include <set>
#include <utility>
#include <vector>

// The company's own tables (no views, no system tables), read on q.
inline QStringList CompanyTables(TIBSQL& q)
{
    QStringList tables;
    ExecSQLValues(q, QStringLiteral("select trim(RDB$RELATION_NAME) from RDB$RELATIONS where RDB$SYSTEM_FLAG = 0 and "
                                    "RDB$VIEW_BLR is null and RDB$RELATION_TYPE = 0"));
    for (; !q.Eof(); q.Next())
        tables << q.Fields(0).AsString();
    q.Close();
    return tables;
}

inline std::map<QString, int> CompanyTableRows(TIBDatabase& db)
{
    testsupport::CompanySession s(db);
    const QStringList tables = CompanyTables(s.Q);
    std::map<QString, int> rows;
    for (const QString& t : tables)
        rows[t] = SelectInteger(s.Q, QStringLiteral("select count(*) from \"%1\"").arg(t));
    s.T.Commit();
    return rows;
}

inline QString CompanyRowDelta(const std::map<QString, int>& before, const std::map<QString, int>& after)
{
    QStringList parts;
    for (const auto& [table, n] : after) {
        const auto it = before.find(table);
        const int d = n - (it == before.end() ? 0 : it->second);
        if (d != 0)
            parts << QStringLiteral("%1 %2").arg(table).arg(d);
    }
    return parts.join(QStringLiteral(", "));
}

// The rows the connection has inserted, updated and deleted so far, by table, as the engine
// counts them (MON$TABLE_STATS of the attachment, its triggers' writes included): for the sides
// that replace what they wrote before, whose row counts stay the same. Read in a transaction of
// its own; the read is not counted as a client call.
using TTableWrites = std::map<QString, std::array<int64_t, 3>>;
inline TTableWrites CompanyTableWrites(TIBDatabase& db)
{
    const TIBDatabase::TCallCounts calls = db.CallCounts();
    TTableWrites writes;
    {
        testsupport::CompanySession s(db);
        ExecSQLValues(s.Q, QStringLiteral("select trim(t.MON$TABLE_NAME), r.MON$RECORD_INSERTS, r.MON$RECORD_UPDATES, "
                                          "r.MON$RECORD_DELETES from MON$ATTACHMENTS a join MON$TABLE_STATS t on "
                                          "t.MON$STAT_ID = a.MON$STAT_ID join MON$RECORD_STATS r on r.MON$STAT_ID = "
                                          "t.MON$RECORD_STAT_ID where a.MON$ATTACHMENT_ID = current_connection and "
                                          "t.MON$TABLE_NAME not starting with 'RDB$' and t.MON$TABLE_NAME not starting "
                                          "with 'MON$'"));
        for (; !s.Q.Eof(); s.Q.Next())
            writes[s.Q.Fields(0).AsString()] = {s.Q.Fields(1).AsInt64(), s.Q.Fields(2).AsInt64(), s.Q.Fields(3).AsInt64()};
        s.Q.Close();
        s.T.Commit();
    }
    db.CallCounts() = calls;
    return writes;
}

// What the connection wrote between two counts, as text ("JVDET +30 -30, JV ~1"): inserts,
// updates, deletes per table.
inline QString CompanyWritesDelta(const TTableWrites& before, const TTableWrites& after)
{
    QStringList parts;
    static const char* const marks[] = {"+", "~", "-"};
    for (const auto& [table, n] : after) {
        const auto it = before.find(table);
        QStringList counts;
        for (int k = 0; k < 3; ++k)
            if (const int64_t d = n[size_t(k)] - (it == before.end() ? 0 : it->second[size_t(k)]); d != 0)
                counts << QLatin1String(marks[k]) + QString::number(d);
        if (!counts.isEmpty())
            parts << table + QLatin1Char(' ') + counts.join(QLatin1Char(' '));
    }
    return parts.join(QStringLiteral(", "));
}

// The columns of an item-balance row (ItemBalTemp, whose trigger writes the item history), in
// the order the benches' blocks of rows bind them.
inline QStringList BenchItemBalanceColumns()
{
    return QStringLiteral("ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, TransType, TransDate, "
                          "Description, SellingPrice, Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID, OrderID, "
                          "OldOrderID, QtyControl")
        .split(QStringLiteral(", "));
}

// A numbering row of a bench side's own (module id Module, counting from First), far from the
// program's numbers. The sides that take turns document by document then never take a number
// another side has shown: the module shows its next number when a document is opened and
// looks for a free one at the save when that was taken meanwhile, as with two clerks.
inline int BenchOwnNumbering(TIBDatabase& db, int module, const QString& first)
{
    testsupport::CompanySession s(db);
    ExecSQLValues(s.Q, QStringLiteral("update or insert into NEXTINVOICENUMBER (MODULEID, NEXTNUMBER) values (?, ?) "
                                      "matching (MODULEID)"),
                  {module, first});
    s.T.Commit();
    return module;
}

// Every row of every table of the company as text (its columns by name, a null as "~"), the
// columns named in masked left out (keys from generators, document numbers, moments of entry:
// what two sides cannot write alike; "TABLE.COLUMN" leaves a column out of one table only), by
// table. For the small companies of the benches'
// comparisons, made before the clock starts.
using TCompanyContents = std::map<QString, std::multiset<QString>>;
inline TCompanyContents CompanyTableContents(TIBDatabase& db, const QStringList& masked)
{
    testsupport::CompanySession s(db);
    const QStringList tables = CompanyTables(s.Q);
    TCompanyContents contents;
    for (const QString& t : tables) {
        ExecSQLValues(s.Q, QStringLiteral("select * from \"%1\"").arg(t));
        for (; !s.Q.Eof(); s.Q.Next()) {
            QStringList row;
            for (int c = 0; c < s.Q.FieldCount(); ++c) {
                const QString name = s.Q.Fields(c).Name();
                if (masked.contains(name, Qt::CaseInsensitive) || masked.contains(t + QLatin1Char('.') + name, Qt::CaseInsensitive) ||
                    s.Q.Fields(c).SQLType() == 520 /* blob */)
                    continue;
                row << name + QLatin1Char('=') + (s.Q.Fields(c).IsNull() ? QStringLiteral("~") : s.Q.Fields(c).AsString());
            }
            contents[t].insert(row.join(QLatin1Char(' ')));
        }
        s.Q.Close();
    }
    s.T.Commit();
    return contents;
}

// The rows after holds that before did not, by table (each table's multiset of rows less the
// rows it held before).
inline TCompanyContents CompanyRowsAdded(const TCompanyContents& before, const TCompanyContents& after)
{
    TCompanyContents added;
    for (const auto& [table, rows] : after) {
        std::multiset<QString> left = rows;
        if (const auto it = before.find(table); it != before.end())
            for (const QString& r : it->second)
                if (const auto f = left.find(r); f != left.end())
                    left.erase(f);
        if (!left.empty())
            added[table] = std::move(left);
    }
    return added;
}

// Where two sides' added rows differ, table by table ("" when they write the same rows with the
// same values): the rows only one side wrote, a few of each.
inline QString CompanyRowsDiffer(const TCompanyContents& a, const TCompanyContents& b, const char* aName,
                                 const char* bName)
{
    QStringList out;
    std::set<QString> tables;
    for (const auto& [t, rows] : a)
        tables.insert(t);
    for (const auto& [t, rows] : b)
        tables.insert(t);
    const std::multiset<QString> none;
    for (const QString& t : tables) {
        const auto ia = a.find(t), ib = b.find(t);
        const std::multiset<QString>& ra = ia == a.end() ? none : ia->second;
        const std::multiset<QString>& rb = ib == b.end() ? none : ib->second;
        if (ra == rb)
            continue;
        out << QStringLiteral("%1: %2 %3 rows, %4 %5 rows").arg(t).arg(QLatin1String(aName)).arg(ra.size())
                   .arg(QLatin1String(bName)).arg(rb.size());
        const TCompanyContents onlyA = CompanyRowsAdded({{t, rb}}, {{t, ra}}), onlyB = CompanyRowsAdded({{t, ra}}, {{t, rb}});
        int shown = 0;
        for (const auto* side : {&onlyA, &onlyB}) {
            const QLatin1String who(side == &onlyA ? aName : bName);
            if (const auto it = side->find(t); it != side->end())
                for (const QString& r : it->second)
                    if (shown++ < 6)
                        out << QStringLiteral("  only %1: %2").arg(who, r.left(600));
        }
    }
    return out.join(QLatin1Char('\n'));
}

// One document of each side in turn (each side's one() saves one), the rows each adds compared
// value by value with those of the first side (masked as in CompanyTableContents): "" when every
// side writes the same rows with the same values, else what differs, side by side.
using TCompanySide = std::pair<const char*, std::function<void()>>;
inline QString CompanySidesDiffer(TIBDatabase& db, const QStringList& masked, const std::vector<TCompanySide>& sides)
{
    std::vector<TCompanyContents> added;
    for (const TCompanySide& side : sides) {
        const TCompanyContents before = CompanyTableContents(db, masked);
        side.second();
        added.push_back(CompanyRowsAdded(before, CompanyTableContents(db, masked)));
    }
    QStringList out;
    for (size_t i = 1; i < sides.size(); ++i) {
        const QString differ = CompanyRowsDiffer(added[0], added[i], sides[0].first, sides[i].first);
        if (!differ.isEmpty())
            out << QStringLiteral("the %1 and the %2 do not write the same rows:\n%3")
                       .arg(QLatin1String(sides[0].first), QLatin1String(sides[i].first), differ);
    }
    return out.join(QLatin1Char('\n'));
}

// The kind and status of the transaction history row written last (by the module a bench's raw
// side matches, which writes its history through the same procedure).
struct TBenchHistoryKind {
    int Kind = 0, Status = 0;
};
inline TBenchHistoryKind BenchLastHistoryKind(TIBDatabase& db)
{
    testsupport::CompanySession s(db);
    ExecSQLValues(s.Q, QStringLiteral("select first 1 KINDCODE, STATUS from TRANSHISTORY order by TRANSHISTORYID desc"));
    const TBenchHistoryKind k{s.Q.Fields(0).AsInteger(), s.Q.Fields(1).AsInteger()};
    s.Q.Close();
    s.T.Commit();
    return k;
}

// The raw sides' statements of the history row (its document number the one place) and of the
// next number of a numbering row of their own (the number the one place).
inline QByteArray RawHistorySql(const TBenchHistoryKind& k)
{
    return QStringLiteral("select TRANSACTIONID from ADDTRANSACTIONSHITORY(%1, 0, ?, %2, null, 1)")
        .arg(k.Kind)
        .arg(k.Status)
        .toUtf8();
}
inline QByteArray RawNextNumberSql(int module)
{
    return QStringLiteral("update NEXTINVOICENUMBER set NEXTNUMBER = ? where MODULEID = %1").arg(module).toUtf8();
}
// The raw sides' one read of a document's keys and proposed number: each generator stepped by
// its count (the keys of the last of the count, the rest below it), then the next number of the
// numbering row of their own.
inline QByteArray RawIdsSql(std::initializer_list<std::pair<const char*, int>> generators, int module)
{
    QStringList columns;
    for (const auto& [generator, step] : generators)
        columns << QStringLiteral("gen_id(%1, %2)").arg(QLatin1String(generator)).arg(step);
    return QStringLiteral("select %1, cast(NEXTNUMBER as integer) from NEXTINVOICENUMBER where MODULEID = %2")
        .arg(columns.join(QStringLiteral(", ")))
        .arg(module)
        .toUtf8();
}

// Prints where the sides' rows differ and stops the bench when they do (differ as
// CompanySidesDiffer gives it); true when they write alike.
inline bool BenchSidesWriteAlike(benchmark::State& state, const QString& differ)
{
    if (differ.isEmpty())
        return true;
    std::printf("%s\n", qPrintable(differ.left(20000)));
    std::fflush(stdout);
    state.SkipWithError("the sides write different rows");
    return false;
}
