// The structure script's copy kept in Company.Metadata: the column made on demand, the row
// written or inserted, and a failing store that leaves the previous copy in place.
#include "support/CompanyFixture.h"
#include "dbadmin/MetadataComparer.h"
#include "fb/IBError.h"
#include "rtl/SysUtils.h"
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

using namespace testsupport;

namespace {

// Db and Tr come from the fixture, and the read helpers below work inside Tr. They therefore see
// what Tr itself has written but not yet committed, and they need Tr to be active. A test that
// ends Tr has to start it again before it reads.
class MetadataSnapshotTest : public CompanyTest {
protected:
    // Runs a query in the fixture's transaction and returns its first column's value as text
    // (empty when there is no row).
    QString Scalar(const QString& sql)
    {
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(Tr.get());
        q.SetSQLText(sql);
        q.ExecQuery();
        return q.Eof() ? QString() : q.Fields(0).AsString();
    }
    QByteArray Snapshot()
    {
        // The value is read as bytes, not text, so that line ends, quotes and non-ASCII bytes can
        // be compared exactly. Without a row 0 the result is an empty array, which also fails a
        // comparison with real content.
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(Tr.get());
        q.SetSQLText(QStringLiteral("select Metadata from Company where CompanyNo = 0"));
        q.ExecQuery();
        return q.Eof() ? QByteArray() : q.Fields(0).AsBytes();
    }
    // A query without a row gives an empty text, which toInt turns into 0.
    int Count(const QString& sql) { return Scalar(sql).toInt(); }
    QString WriteFile(const QString& name, const QByteArray& content)
    {
        const QString path = Company.FileInFolder(name);
        QFile f(path);
        // EXPECT_TRUE is used because the ASSERT macros return without a value and do not compile
        // in a function that returns one. The file closes as f leaves scope, so its content is on
        // disk before the caller uses the path.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return path;
    }
    void DropMetadataColumn() { ExecCommit(QStringLiteral("ALTER TABLE COMPANY DROP METADATA")); }
    // Structure versions of Company: every added column makes a new one.
    int CompanyFormats()
    {
        // RDB$FORMATS knows a table by its number alone, hence the join to find it by name. An
        // unchanged count between two calls shows that no ALTER TABLE on Company was committed in
        // between.
        return Count(QStringLiteral("select count(*) from RDB$FORMATS f join RDB$RELATIONS r on r.RDB$RELATION_ID = "
                                    "f.RDB$RELATION_ID where r.RDB$RELATION_NAME = 'COMPANY'"));
    }
    QString MetadataFieldSource()
    {
        // System tables keep names padded with blanks, so the text is trimmed before it is
        // compared. An empty result means that the column does not exist.
        return Scalar(QStringLiteral("select RDB$FIELD_SOURCE from RDB$RELATION_FIELDS where "
                                     "RDB$RELATION_NAME = 'COMPANY' and RDB$FIELD_NAME = 'METADATA'")).trimmed();
    }
};

TEST_F(MetadataSnapshotTest, MissingArgumentsAreAssertionFailuresNamingTheUnit)
{
    // An object that exists but was given no database name, as opposed to the null pointer of the
    // first case.
    TIBDatabase unnamed;
    struct Case { const char* name; TIBDatabase* db; TIBTransaction* tr; };
    const Case cases[] = {
        {"no connection", nullptr, Tr.get()},
        {"connection without database name", &unnamed, Tr.get()},
        {"no transaction", Db.get(), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            TNvMetadata m(c.db, c.tr);
            // FAIL returns from the test, so the first case that constructs ends the loop. An
            // exception of another type is not caught here and fails the test as well.
            FAIL() << "constructed without complaint";
        } catch (const EAssertionFailed& e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("MetadataComparer"))) << e.Message().toStdString();
        }
    }
}

TEST_F(MetadataSnapshotTest, MissingColumnIsAddedOnceWithTheBlobDomain)
{
    DropMetadataColumn();
    ASSERT_TRUE(MetadataFieldSource().isEmpty());
    // Ends Tr, so that the constructor meets a transaction that is not active.
    Tr->Commit();

    { TNvMetadata m(Db.get(), Tr.get()); }
    // The reads below need an active transaction, whichever state the first construction left.
    if (!Tr->InTransaction())
        Tr->StartTransaction();
    EXPECT_EQ(MetadataFieldSource(), QStringLiteral("BLOB_0"));
    // Taken after the column was added, so the second construction has to leave this number as it
    // is.
    const int formats = CompanyFormats();
    Tr->Commit();

    // A second construction finds the column and changes nothing.
    { TNvMetadata m(Db.get(), Tr.get()); }
    EXPECT_TRUE(Tr->InTransaction()) << "the transaction is started when it was not active";
    EXPECT_EQ(CompanyFormats(), formats);
    EXPECT_EQ(MetadataFieldSource(), QStringLiteral("BLOB_0"));
}

TEST_F(MetadataSnapshotTest, FailingColumnAddRollsBackAndReachesTheCreator)
{
    DropMetadataColumn();
    // The column has to go first, since Firebird refuses to drop a domain that a column still
    // uses. Without the domain the constructor cannot add its column.
    ExecCommit(QStringLiteral("DROP DOMAIN BLOB_0"));
    ExecCommit(QStringLiteral("insert into Company(CompanyNo, CompanyName) values(0, 'PT Sinar')"));
    // Uncommitted work in the caller's transaction goes with the rollback.
    TIBSQL q;
    q.SetDatabase(Db.get());
    q.SetTransaction(Tr.get());
    // The row was committed as 'PT Sinar', so reading that name again at the end shows that this
    // update was undone.
    q.SetSQLText(QStringLiteral("update Company set CompanyName = 'PT Lain'"));
    q.ExecQuery();

    EXPECT_THROW(TNvMetadata(Db.get(), Tr.get()), EIBError);
    // The rollback ends the transaction here, unlike the retaining one after a failed StoreFile,
    // so the test starts a new one before it reads.
    EXPECT_FALSE(Tr->InTransaction());
    Tr->StartTransaction();
    EXPECT_TRUE(MetadataFieldSource().isEmpty());
    EXPECT_EQ(Scalar(QStringLiteral("select CompanyName from Company")), QStringLiteral("PT Sinar"));
}

TEST_F(MetadataSnapshotTest, EmptyCompanyTableGainsRowZeroHoldingOnlyTheSnapshot)
{
    ASSERT_EQ(Count(QStringLiteral("select count(*) from Company")), 0);
    QFile script(QStringLiteral(KESTROVA_DATA_SQL));
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    // Read without the Text flag, so no line end is converted and the bytes can be compared with
    // the stored ones.
    const QByteArray content = script.readAll();

    TNvMetadata m(Db.get(), Tr.get());
    m.StoreFile(QStringLiteral(KESTROVA_DATA_SQL));
    EXPECT_TRUE(Tr->InTransaction()) << "committed retaining";
    Tr->Commit();
    Tr->StartTransaction();

    EXPECT_EQ(Count(QStringLiteral("select count(*) from Company")), 1);
    EXPECT_EQ(Snapshot(), content);
    // The count is 1 just when the row has number 0 and the three sampled columns were left null.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from Company where CompanyNo = 0 and CompanyName is null "
                                   "and Reserved2 is null and TaxDate is null")), 1);
}

TEST_F(MetadataSnapshotTest, ExistingRowIsUpdatedAndKeepsItsOtherColumns)
{
    ExecCommit(QStringLiteral("insert into Company(CompanyNo, CompanyName, Metadata) values(0, 'PT Sinar', 'old')"));
    // 42 bytes repeated 5000 times make 210,000, more than a single blob segment of at most 65,535
    // bytes can hold. The quotes, the CRLF pairs and the two-byte character would show any
    // escaping or conversion on the way.
    const QByteArray content = QByteArray("CREATE TABLE A (X INTEGER);\r\n'quoted' \xC3\xA9\r\n").repeated(5000);
    const QString file = WriteFile(QStringLiteral("script.sql"), content);

    TNvMetadata m(Db.get(), Tr.get());
    m.StoreFile(file);
    Tr->Commit();
    Tr->StartTransaction();

    EXPECT_EQ(Count(QStringLiteral("select count(*) from Company")), 1);
    EXPECT_EQ(Scalar(QStringLiteral("select CompanyName from Company")), QStringLiteral("PT Sinar"));
    EXPECT_EQ(Snapshot(), content);
}

TEST_F(MetadataSnapshotTest, FailedStoreLeavesThePreviousSnapshotWithoutComplaint)
{
    ExecCommit(QStringLiteral("insert into Company(CompanyNo, CompanyName, Metadata) values(0, 'PT Sinar', 'previous')"));
    const QString file = WriteFile(QStringLiteral("script.sql"), "new snapshot");

    // A second user holds the row with an update posted but not committed.
    SecondUser other(Company.Path(), QStringLiteral("update Company set CompanyName = 'PT Sinar Baru'"));

    // One object serves all the cases and the final store, so a failure must not leave it
    // unusable.
    TNvMetadata m(Db.get(), Tr.get());
    struct Case { const char* name; QString file; };
    const Case cases[] = {
        {"missing file", Company.FileInFolder(QStringLiteral("no-such.sql"))},
        {"directory instead of a file", Company.FileInFolder(QString())},
        {"row locked by another user", file},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NO_THROW(m.StoreFile(c.file));
        EXPECT_TRUE(Tr->InTransaction()) << "rolled back retaining";
        // The row still has its committed content, although the other user's update of it is
        // pending.
        EXPECT_EQ(Snapshot(), QByteArray("previous"));
    }

    // Once the other user is done, the same object stores the file.
    other.Commit();
    m.StoreFile(file);
    Tr->Commit();
    Tr->StartTransaction();
    EXPECT_EQ(Snapshot(), QByteArray("new snapshot"));
    // The other user's name survives, so the store writes the snapshot without putting back older
    // values of the row's other columns.
    EXPECT_EQ(Scalar(QStringLiteral("select CompanyName from Company")), QStringLiteral("PT Sinar Baru"));
}

} // namespace
