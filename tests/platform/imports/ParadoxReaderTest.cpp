// The Paradox table reader on tables written by the program's own writer and then damaged where
// a reader follows the file: the header's counts and the chain of data blocks. Each damaged
// table is refused at once with its kind of fault and the reader's message, not after a reading
// process has been given up.

#include "imports/ParadoxTable.h"
#include "imports/TableReader.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace {

quint16 Get16(const QByteArray& b, qint64 at)
{
    return quint16(uchar(b[at]) | uchar(b[at + 1]) << 8);
}

void Put16(QByteArray& b, qint64 at, quint32 v)
{
    b[at] = char(v & 0xff);
    b[at + 1] = char((v >> 8) & 0xff);
}

void Put32(QByteArray& b, qint64 at, quint32 v)
{
    Put16(b, at, v & 0xffff);
    Put16(b, at + 2, v >> 16);
}

// Where block n (from 1) of a table's bytes begins.
qint64 BlockAt(const QByteArray& table, int n)
{
    return Get16(table, 2) + qint64(n - 1) * uchar(table[5]) * 1024;
}

class ParadoxReaderTest : public ::testing::Test {
protected:
    QTemporaryDir Dir;

    QString Path(const QString& name) const { return Dir.filePath(name); }

    // A table of a number and a name, one record a number from 1: its bytes.
    QByteArray Written(int records)
    {
        TParadoxTable t;
        t.Fields = {{QStringLiteral("No"), TParadoxTable::Long, 4}, {QStringLiteral("Name"), TParadoxTable::Alpha, 14}};
        for (int i = 1; i <= records; ++i)
            t.Rows.append({i, QStringLiteral("Row %1").arg(i)});
        const QString file = Path(QStringLiteral("written.db"));
        t.Write(file);
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

    QString Put(const QString& name, const QByteArray& bytes)
    {
        QFile f(Path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }
};

} // namespace

TEST_F(ParadoxReaderTest, ReadsTheRecordsAlongTheChainOfBlocks)
{
    // 150 records of 18 bytes fill one block of 2 KB (113 records) and begin a second.
    QByteArray table = Written(150);
    ASSERT_EQ(Get16(table, 0x0C), 2);
    TTableData data = ReadParadoxTable(Put(QStringLiteral("two.db"), table));
    ASSERT_EQ(data.Rows.size(), 150u);
    EXPECT_EQ(data.Rows[0], (QStringList{QStringLiteral("1"), QStringLiteral("Row 1")}));
    EXPECT_EQ(data.Rows[149], (QStringList{QStringLiteral("150"), QStringLiteral("Row 150")}));

    // The chain, not the place in the file, gives the order: the second block first.
    Put16(table, 0x0E, 2);
    Put16(table, BlockAt(table, 2), 1);
    Put16(table, BlockAt(table, 2) + 2, 0);
    Put16(table, BlockAt(table, 1), 0);
    Put16(table, BlockAt(table, 1) + 2, 2);
    data = ReadParadoxTable(Put(QStringLiteral("reversed.db"), table));
    ASSERT_EQ(data.Rows.size(), 150u);
    EXPECT_EQ(data.Rows[0].first(), QStringLiteral("114"));
    EXPECT_EQ(data.Rows[36].first(), QStringLiteral("150"));
    EXPECT_EQ(data.Rows[37].first(), QStringLiteral("1"));
    EXPECT_EQ(data.Rows[149].first(), QStringLiteral("113"));
}

TEST_F(ParadoxReaderTest, ADamagedChainOrCountIsRefusedBeforeItIsFollowed)
{
    const QByteArray one = Written(3);
    const QByteArray two = Written(150);
    struct Case {
        const char* Name;
        const QByteArray& Table;
        std::function<void(QByteArray&)> Damage;
        ETableError::TFault Fault;
        QString Message;
        int Row;
    };
    const Case cases[] = {
        {"a block that names itself as the next", one, [](QByteArray& t) { Put16(t, BlockAt(t, 1), 1); }, ETableError::Damaged,
         QStringLiteral("The table's chain of blocks comes back to block 1"), 0},
        {"two blocks that name each other", two, [](QByteArray& t) { Put16(t, BlockAt(t, 2), 1); }, ETableError::Damaged,
         QStringLiteral("The table's chain of blocks comes back to block 1"), 0},
        {"a chain that begins beyond the table's blocks", one, [](QByteArray& t) { Put16(t, 0x0E, 9); }, ETableError::Damaged,
         QStringLiteral("The table's chain of blocks names block 9, beyond its 1 blocks"), 0},
        {"a chain that leads beyond the file", one, [](QByteArray& t) { Put16(t, BlockAt(t, 1), 500); }, ETableError::Damaged,
         QStringLiteral("The table's chain of blocks names block 500, beyond its 1 blocks"), 0},
        {"more records than the blocks hold", one, [](QByteArray& t) { Put32(t, 6, 1000000); }, ETableError::Damaged,
         QStringLiteral("The table counts 1000000 records, more than its blocks hold (113)"), 114},
        {"more records than the chain holds", two, [](QByteArray& t) { Put16(t, BlockAt(t, 1), 0); }, ETableError::Damaged,
         QStringLiteral("The table counts 150 records; its chain of blocks holds 113"), 114},
        {"a chain without blocks", one, [](QByteArray& t) { Put16(t, 0x0E, 0); }, ETableError::Damaged,
         QStringLiteral("The table counts 3 records; its chain of blocks holds 0"), 1},
        {"more blocks than the file holds", one, [](QByteArray& t) { Put16(t, 0x0C, 65535); }, ETableError::Damaged,
         QStringLiteral("The table is cut off at record 114"), 114},
        {"an encrypted table", one, [](QByteArray& t) { Put32(t, 0x5C, 0x12345678); }, ETableError::Encrypted,
         QStringLiteral("The table is encrypted"), 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        QByteArray table = c.Table;
        c.Damage(table);
        const QString file = Put(QStringLiteral("damaged%1.db").arg(++n), table);
        try {
            ReadParadoxTable(file);
            ADD_FAILURE() << "read";
        } catch (const ETableError& e) {
            EXPECT_EQ(e.Fault(), c.Fault) << e.Message().toStdString();
            EXPECT_EQ(e.Message(), c.Message);
            EXPECT_EQ(e.Row(), c.Row);
        }
    }
    // The same refusal reaches the ledger tables' reader.
    QByteArray looped = one;
    Put16(looped, BlockAt(looped, 1), 1);
    try {
        TParadoxTable::Read(Put(QStringLiteral("looped.db"), looped));
        ADD_FAILURE() << "read";
    } catch (const ETableError& e) {
        EXPECT_EQ(e.Fault(), ETableError::Damaged);
        EXPECT_TRUE(e.Message().endsWith(QLatin1String("The table's chain of blocks comes back to block 1"))) << e.Message().toStdString();
    }
}
