/*
 * Fills tables of a company copy through SQL, then overwrites chosen pages of the same file as raw
 * bytes. The table's relation number is looked up through a connection first; the raw pass
 * compares it with the number stored on each page to find the table's own pages. Fill the copy
 * before damaging it, because the damage step expects at least two more pages than it overwrites.
 */
#include "support/DamagedCopy.h"
#include "support/CompanyFixture.h"
#include <QtCore/QFile>
#include <QtCore/QRandomGenerator>
#include <gtest/gtest.h>

namespace testsupport {

namespace {

void DamagedCopyExec(const QString& path, const QString& sql)
{
    testsupport::ExecOnFile(path, sql);
}

// Gives -1 for an unknown table, which no page can match, as a page's number is read from two
// unsigned bytes. The connection is closed before the caller reads the raw file.
int DamagedCopyRelationId(const QString& path, const QString& table)
{
    auto db = OpenCompany(path);
    TIBTransaction tr;
    tr.SetDefaultDatabase(db.get());
    tr.StartTransaction();
    TIBSQL q;
    q.SetDatabase(db.get());
    q.SetTransaction(&tr);
    q.SetSQLText(QStringLiteral("select RDB$RELATION_ID from RDB$RELATIONS where RDB$RELATION_NAME = ?"));
    q.Params(0).SetAsString(table.toUpper());
    q.ExecQuery();
    const int id = q.Eof() ? -1 : q.Fields(0).AsInteger();
    q.Close();
    tr.Commit();
    db->Close();
    return id;
}

} // namespace

void FillForDamage(const QString& path)
{
    DamagedCopyExec(path, QStringLiteral("execute block as declare i integer = 0; begin while (i < 3000) do begin "
                                         "insert into LOGIN (SERIAL_NUMBER, COMPUTER_NAME, USER_ID, IPADDRESS) values "
                                         "('SN-' || :i || '-' || rpad('', 40, 'x'), 'PC-' || :i || rpad('', 40, 'y'), :i, '10.0.0.1'); "
                                         "i = i + 1; end end"));
    DamagedCopyExec(path, QStringLiteral("execute block as declare i integer = 0; begin while (i < 20000) do begin "
                                         "insert into SERIALNUMBERENTRY (ENTRYID, ENTRYNO) values (:i, 'SN/' || lpad(:i, 8, '0')); "
                                         "i = i + 1; end end"));
}

QList<int> DamageTablePages(const QString& path, const QString& table, int pageType, int count)
{
    const int relation = DamagedCopyRelationId(path, table);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    // The size is stored low byte first in the header page: 0x00 then 0x20 means 8192.
    const int pageSize = quint8(bytes[0x10]) | (quint8(bytes[0x11]) << 8);
    // Data pages name their table at offset 20, index pages at offset 28 (level at 33).
    const int relationOffset = pageType == 5 ? 20 : 28;
    QList<int> pages;
    for (int n = 1; n < bytes.size() / pageSize; ++n) {
        const char* p = bytes.constData() + qsizetype(n) * pageSize;
        if (quint8(p[0]) != pageType)
            continue;
        const int rel = quint8(p[relationOffset]) | (quint8(p[relationOffset + 1]) << 8);
        if (rel == relation && (pageType != 7 || p[33] == 0))
            pages << n;
    }
    EXPECT_GE(pages.size(), count + 2) << "too few pages of " << table.toStdString();
    QList<int> damaged;
    QRandomGenerator random(24);
    for (int i = 0; i < count && pages.size() >= count; ++i) {
        // With 10 pages and a count of 3, the indexes are 4, 5 and 6.
        const int n = pages[pages.size() / 2 + i - count / 2];
        // The first 24 bytes stay, the page type among them; the fixed seed repeats the same noise
        // on each run.
        for (int b = 24; b < pageSize; ++b)
            bytes[qsizetype(n) * pageSize + b] = char(random.generate() & 0xFF);
        damaged << n;
    }
    f.seek(0);
    f.write(bytes);
    f.close();
    return damaged;
}

} // namespace testsupport
