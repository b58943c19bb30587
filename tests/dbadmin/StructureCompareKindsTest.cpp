// Each kind of difference the structure compare knows, made on a real company file (a copy of
// the template made from Data.SQL): the compare reports it (a statement in its script), repairs
// it (the company compares as up to date afterwards) and a second opening finds nothing to do.
// Columns that lost their NOT NULL or default, keys under names the server gave or on other
// columns, domains and exceptions whose text differs, a SEQUENCENO added to a table with rows,
// the company's flags, its own TRY_LOGIN, the repair of old rows a key refuses, the rebuilding
// pass, and the rights step after a compare that failed.
#include "dbadmin/DBComparerDM.h"
#include "DbAdminFixture.h"
#include "support/CompanyFixture.h"

#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

using namespace dbadmintest;

// A namespace of its own: the test sources are built together.
namespace comparekinds {

// The macro has to expand to a string literal, because QStringLiteral pastes a prefix onto it at
// compile time. This path is the default script of the helpers below and the source that
// TScriptCopy copies, so the tests add statements to a copy and leave this file as it is.
const QString DataSql = QStringLiteral(KESTROVA_DATA_SQL);

// Builds the upgrade script of db against scriptFile. The tests call this first and still expect
// the repair to be outstanding afterwards, so they rely on building the script leaving the
// database as it was.
QStringList Script(TIBDatabase& db, const QString& scriptFile = DataSql)
{
    // A new comparer for each call, so that the script is worked out from the catalog as it is now
    // and not from what an earlier comparer had loaded.
    TdmComparer comparer(nullptr, &db);
    comparer.SetScriptFile(scriptFile);
    // EXPECT and not ASSERT: gtest's ASSERT macros return without a value and do not compile in a
    // function that returns one. A script that fails to load is therefore recorded, and the call
    // still goes on to build.
    EXPECT_TRUE(comparer.LoadScripts()) << comparer.LastError().toStdString();
    return comparer.BuildUpgradeScript();
}

// Text for a failure message. A company that differs widely can give a very long script, so the
// text stops at 3000 characters, the separators included.
std::string Joined(const QStringList& l)
{
    // The separator stands on a line of its own because a single statement, such as a procedure,
    // may itself run over several lines.
    return l.join(QStringLiteral("\n---\n")).left(3000).toStdString();
}

// Data.SQL with statements of a test appended, in a folder of its own.
class TScriptCopy {
public:
    // The copy is ready to be loaded once the constructor returns: QFile closes in its destructor
    // at the end of the body, which writes out what was appended. The text is bytes and not a
    // QString, so the caller decides the line ends and terminators that the script parser sees.
    explicit TScriptCopy(const QByteArray& appended)
    {
        // FDir is declared before FPath and has made its folder by the time the body runs, so the
        // path can be built from it here.
        FPath = FDir.path() + QStringLiteral("/Data.SQL");
        QFile::copy(DataSql, FPath);
        QFile f(FPath);
        // QFile::copy carries the permissions over. From a read-only source tree the copy would be
        // read-only too and could not be opened for appending, so the owner's write right is added
        // first.
        f.setPermissions(f.permissions() | QFileDevice::WriteOwner);
        // The line break before the appended text keeps the first statement of the test off the
        // last line of Data.SQL, whether or not that line is ended.
        if (f.open(QIODevice::Append))
            f.write("\r\n" + appended);
    }
    // Refers to a member, and the file behind it goes with the object, so the TScriptCopy has to
    // outlive each compare that reads the path.
    const QString& Path() const { return FPath; }

private:
    // Removes the folder and the copy in it when it is destroyed. It also makes TScriptCopy
    // impossible to copy, so two objects cannot share one folder.
    QTemporaryDir FDir;
    QString FPath;
};

// NOT NULL and default of a column as they hold, from the column or from its domain.
QString ColumnMeaning(TIBDatabase& db, const QString& table, const QString& column)
{
    // Gives one text such as "NOT NULL|DEFAULT 0" or "NULL|<null>". The flag is set if either the
    // column or its domain has it; when both are null the condition is unknown and iif takes its
    // second value, 'NULL'. For the default, coalesce lets the column's own one win over the
    // domain's. Because both places count, the result stays the same when a column moves to a
    // domain that carries what the column used to say itself. Names are compared as the catalog
    // stores them, so unquoted ones must be given in upper case.
    return Scalar(db, QStringLiteral("select iif(RF.RDB$NULL_FLAG = 1 or F.RDB$NULL_FLAG = 1, 'NOT NULL', 'NULL'), "
                                     "coalesce(cast(RF.RDB$DEFAULT_SOURCE as varchar(100)), cast(F.RDB$DEFAULT_SOURCE as varchar(100))) "
                                     "from RDB$RELATION_FIELDS RF join RDB$FIELDS F on F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                                     "where RF.RDB$RELATION_NAME = '%1' and RF.RDB$FIELD_NAME = '%2'")
                          .arg(table, column));
}

// The compare of an opening: run, then a second opening that finds the structure up to date.
void ExpectRepairedAndSettled(TIBDatabase& db, const QString& scriptFile = DataSql)
{
    // The company row that takes the snapshot and the cleared AfterCompare.
    ExecEach(db, {QStringLiteral("update or insert into Company (CompanyNo, CompanyName) values (0, 'PT Uji') matching (CompanyNo)")});
    // The result is 1 when the structure is up to date at the end and 0 when the compare failed.
    // The row above is written with "matching (CompanyNo)", so a test that already put in its own
    // company 0 keeps that row and its other columns; just the name becomes 'PT Uji'.
    EXPECT_EQ(CompareDatabaseWith(&db, scriptFile), 1);
    // The script is worked out afresh from the repaired catalog. A repair that ran without an
    // error but left a difference shows here, with the statements that would be run again at the
    // next opening.
    const QStringList after = Script(db, scriptFile);
    EXPECT_TRUE(after.isEmpty()) << "after the repair nothing is left:\n" << Joined(after);
    // Catches a compare that succeeds once but trips over its own result, for instance over a
    // domain or a key it has just made.
    EXPECT_EQ(CompareDatabaseWith(&db, scriptFile), 1) << "a second opening compares as up to date";
    // There is one company row at this point, so the select needs no condition. A compare that
    // failed does not leave 0 here: the test of the upgrade that fails half way expects null.
    EXPECT_EQ(Scalar(db, QStringLiteral("select AfterCompare from Company")), QStringLiteral("0"));
}

// gtest makes a new fixture object for each test, so a structure altered by one test is not seen
// by the next.
class StructureCompareKindsTest : public ::testing::Test {
protected:
    // A member of the fixture is destroyed after the body of the test has ended, so a connection
    // held by a local variable there is closed before the company goes. Tests that run several
    // cases make further companies of their own.
    testsupport::TempCompany Company;
};

// The ground for the other tests: if the untouched template gave statements of its own, the exact
// scripts expected below would contain them as well.
TEST_F(StructureCompareKindsTest, AnUnchangedCompanyComparesAsUpToDateAtEveryOpening)
{
    auto db = testsupport::OpenCompany(Company.Path());
    // gtest evaluates the streamed message just when the check fails, so the script is built a
    // second time in that case alone.
    EXPECT_TRUE(Script(*db).isEmpty()) << Joined(Script(*db));
    // No company row is written first here, unlike in ExpectRepairedAndSettled, so this also
    // covers a compare of the template as it comes.
    for (int opening = 1; opening <= 2; ++opening)
        EXPECT_EQ(CompareDatabaseWith(db.get(), DataSql), 1) << "opening " << opening;
    EXPECT_TRUE(Script(*db).isEmpty());
}

// The repair does not put the lost property back on the column but gives the column a domain that
// has it. The name of the domain is made from its meaning: VARCHAR(30) with NOT NULL gives
// VARCHAR_30_NOTNULL, SMALLINT with default 0 and NOT NULL gives SMALLINT_DEFAULT_0_NOTNULL.
TEST_F(StructureCompareKindsTest, AColumnThatLostItsNotNullOrDefaultMovesToADerivedDomain)
{
    struct TCase {
        const char* What;
        // Takes the property away from the column. It is run on a company whose column still has
        // the meaning given below.
        QStringList Change;
        const char* Table;
        const char* Column;
        // In the form ColumnMeaning returns. It has to hold before the change and again after the
        // repair, and must not hold in between.
        const char* Meaning;    // as Data.SQL has it
        // Compared as a list, so the order counts: the domain has to exist before a column can be
        // given it as its type.
        QStringList Statements; // the compare's script
    };
    // The last case shows that the domain takes over just what is missing. DELIVERYORDER lost NOT
    // NULL but still has its own default, so the domain is SMALLINT_NOTNULL without a default, and
    // the column still reads "NOT NULL|DEFAULT 0" because its own default stays beside the
    // domain's flag.
    const TCase cases[] = {
        {"lost NOT NULL",
         {QStringLiteral("ALTER TABLE WTRAN ALTER TRANSFERNO DROP NOT NULL")},
         "WTRAN", "TRANSFERNO", "NOT NULL|<null>",
         {QStringLiteral("CREATE DOMAIN VARCHAR_30_NOTNULL AS VARCHAR(30) NOT NULL"),
          QStringLiteral("ALTER TABLE WTRAN ALTER TRANSFERNO TYPE VARCHAR_30_NOTNULL")}},
        {"lost DEFAULT",
         {QStringLiteral("ALTER TABLE APINV ALTER INVFROMPR DROP DEFAULT")},
         "APINV", "INVFROMPR", "NULL|DEFAULT 0",
         {QStringLiteral("CREATE DOMAIN SMALLINT_DEFAULT_0 AS SMALLINT DEFAULT 0"),
          QStringLiteral("ALTER TABLE APINV ALTER INVFROMPR TYPE SMALLINT_DEFAULT_0")}},
        {"lost both",
         {QStringLiteral("ALTER TABLE APINV ALTER POSTED DROP DEFAULT"), QStringLiteral("ALTER TABLE APINV ALTER POSTED DROP NOT NULL")},
         "APINV", "POSTED", "NOT NULL|DEFAULT 0",
         {QStringLiteral("CREATE DOMAIN SMALLINT_DEFAULT_0_NOTNULL AS SMALLINT DEFAULT 0 NOT NULL"),
          QStringLiteral("ALTER TABLE APINV ALTER POSTED TYPE SMALLINT_DEFAULT_0_NOTNULL")}},
        {"lost NOT NULL, kept its own default",
         {QStringLiteral("ALTER TABLE ARINV ALTER DELIVERYORDER DROP NOT NULL")},
         "ARINV", "DELIVERYORDER", "NOT NULL|DEFAULT 0",
         {QStringLiteral("CREATE DOMAIN SMALLINT_NOTNULL AS SMALLINT NOT NULL"),
          QStringLiteral("ALTER TABLE ARINV ALTER DELIVERYORDER TYPE SMALLINT_NOTNULL")}},
    };
    // Each case gets a company of its own. Two of them alter APINV, and in a shared company the
    // derived domains of an earlier case would already exist, so the later scripts would depend on
    // the order of the cases.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        testsupport::TempCompany company;
        auto db = testsupport::OpenCompany(company.Path());
        const QString table = QString::fromLatin1(c.Table), column = QString::fromLatin1(c.Column);
        // A precondition: were the template to say something else, the same check after the repair
        // would prove nothing. ASSERT leaves the whole test, so the cases that follow are not run
        // either.
        ASSERT_EQ(ColumnMeaning(*db, table, column), QString::fromLatin1(c.Meaning));
        ExecEach(*db, c.Change);
        // Makes sure the damage took hold. Without it, a change that did nothing would look like a
        // repair that worked.
        ASSERT_NE(ColumnMeaning(*db, table, column), QString::fromLatin1(c.Meaning));
        EXPECT_EQ(Script(*db), c.Statements);
        ExpectRepairedAndSettled(*db);
        // An empty script alone would not show this: the comparer could be blind to the property
        // on both occasions. Reading the catalog directly settles it.
        EXPECT_EQ(ColumnMeaning(*db, table, column), QString::fromLatin1(c.Meaning));
    }
}

// Because the name follows from the meaning, the second column finds the domain already planned
// for the first. A second CREATE DOMAIN under the same name would make the server refuse the
// script.
TEST_F(StructureCompareKindsTest, TwoColumnsShareOneDerivedDomain)
{
    auto db = testsupport::OpenCompany(Company.Path());
    ExecEach(*db, {QStringLiteral("ALTER TABLE WTRAN ALTER TRANSFERNO DROP NOT NULL"),
               QStringLiteral("ALTER TABLE WTRANDET ALTER ITEMNO DROP NOT NULL")});
    // One CREATE DOMAIN stands before both columns that take it. The check is on the whole list,
    // so a repeated domain fails as surely as a missing column.
    EXPECT_EQ(Script(*db), (QStringList{QStringLiteral("CREATE DOMAIN VARCHAR_30_NOTNULL AS VARCHAR(30) NOT NULL"),
                                        QStringLiteral("ALTER TABLE WTRAN ALTER TRANSFERNO TYPE VARCHAR_30_NOTNULL"),
                                        QStringLiteral("ALTER TABLE WTRANDET ALTER ITEMNO TYPE VARCHAR_30_NOTNULL")}));
    ExpectRepairedAndSettled(*db);
}

TEST_F(StructureCompareKindsTest, ANotNullThatTheRowsRefuseFailsTheCompareAndChangesNothing)
{
    auto db = testsupport::OpenCompany(Company.Path());
    // The NOT NULL has to go first, or the server would refuse the row. With the null in place,
    // the domain VARCHAR_30_NOTNULL cannot be given to the column.
    ExecEach(*db, {QStringLiteral("ALTER TABLE WTRAN ALTER TRANSFERNO DROP NOT NULL"),
               QStringLiteral("insert into WTRAN (TRANSFERID, TRANSFERNO) values (1, null)")});
    // Taken after the damage and not before it: the failed compare has to leave the company as it
    // found it, with the column still nullable.
    const QStringList before = ExtractMetadataText(db.get());
    EXPECT_EQ(CompareDatabaseWith(db.get(), DataSql), 0);
    EXPECT_EQ(ExtractMetadataText(db.get()), before);
    // States by itself the point of the comparison above: the column has not been half changed,
    // and the null that the user entered is still allowed to stand.
    EXPECT_EQ(ColumnMeaning(*db, QStringLiteral("WTRAN"), QStringLiteral("TRANSFERNO")), QStringLiteral("NULL|<null>"));
}

TEST_F(StructureCompareKindsTest, KeysCountByTheirColumnsWhateverTheirName)
{
    // Goes from the constraint to its index and lists the segments by their position, so the rows
    // are the key's columns in key order. The name of the constraint plays no part, and the same
    // query serves the cases below.
    const QString primaryKey = QStringLiteral(
        "select S.RDB$FIELD_NAME from RDB$RELATION_CONSTRAINTS C join RDB$INDEX_SEGMENTS S on S.RDB$INDEX_NAME = C.RDB$INDEX_NAME "
        "where C.RDB$RELATION_NAME = 'TEMPLDET' and C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' order by S.RDB$FIELD_POSITION");
    // The order is part of the expectation: a key on the same three columns in another order
    // counts as a different key.
    const QStringList keyColumns{QStringLiteral("TEMPLATEID"), QStringLiteral("SECTION"), QStringLiteral("SEQ")};
    {
        SCOPED_TRACE("a primary key on the right columns under the server's name");
        testsupport::TempCompany company;
        auto db = testsupport::OpenCompany(company.Path());
        // A key added without a name gets a generated one from the server, so the company has the
        // right key but no PK_TEMPLDET. A compare that went by name would drop and add it at each
        // opening.
        ExecEach(*db, {QStringLiteral("ALTER TABLE TEMPLDET DROP CONSTRAINT PK_TEMPLDET"),
                   QStringLiteral("ALTER TABLE TEMPLDET ADD PRIMARY KEY (TEMPLATEID, SECTION, SEQ)")});
        EXPECT_TRUE(Script(*db).isEmpty()) << Joined(Script(*db));
        ExpectRepairedAndSettled(*db);
        EXPECT_EQ(Rows(*db, primaryKey), keyColumns);
    }
    {
        SCOPED_TRACE("a primary key on other columns");
        testsupport::TempCompany company;
        auto db = testsupport::OpenCompany(company.Path());
        // The same three columns as in the file, but in reverse order. A compare of the columns as
        // a mere set would miss this.
        ExecEach(*db, {QStringLiteral("ALTER TABLE TEMPLDET DROP CONSTRAINT PK_TEMPLDET"),
                   QStringLiteral("ALTER TABLE TEMPLDET ADD CONSTRAINT PK_OLD PRIMARY KEY (SEQ, SECTION, TEMPLATEID)")});
        // Both halves stand in one ALTER TABLE, the drop naming the constraint the company really
        // has, PK_OLD, and the add using the file's name. A table can have one primary key, so the
        // old one has to go before the new one can come.
        EXPECT_EQ(Script(*db), QStringList{QStringLiteral("ALTER TABLE TEMPLDET DROP CONSTRAINT PK_OLD, ADD CONSTRAINT PK_TEMPLDET "
                                                          "PRIMARY KEY (TEMPLATEID, SECTION, SEQ)")});
        ExpectRepairedAndSettled(*db);
        EXPECT_EQ(Rows(*db, primaryKey), keyColumns);
        // Unlike in the case before, the key was made anew, and so it does carry the name from the
        // file.
        EXPECT_EQ(Scalar(*db, QStringLiteral("select trim(RDB$CONSTRAINT_NAME) from RDB$RELATION_CONSTRAINTS where RDB$RELATION_NAME = "
                                             "'TEMPLDET' and RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'")),
                  QStringLiteral("PK_TEMPLDET"));
    }
    {
        SCOPED_TRACE("a primary key on other columns under a quoted lower-case name");
        testsupport::TempCompany company;
        auto db = testsupport::OpenCompany(company.Path());
        // The old name has lower-case letters and a blank, so the drop reaches it just when it is
        // written in double quotes; unquoted, the server would read other words. The case checks
        // the result and not the wording of the script.
        ExecEach(*db, {QStringLiteral("ALTER TABLE TEMPLDET DROP CONSTRAINT PK_TEMPLDET"),
                     QStringLiteral("ALTER TABLE TEMPLDET ADD CONSTRAINT \"pk lama\" PRIMARY KEY (SEQ, SECTION, TEMPLATEID)")});
        ExpectRepairedAndSettled(*db);
        EXPECT_EQ(Rows(*db, primaryKey), keyColumns);
    }
    {
        SCOPED_TRACE("a foreign key on the right columns under the server's name");
        testsupport::TempCompany company;
        auto db = testsupport::OpenCompany(company.Path());
        // The rule ON DELETE CASCADE is repeated here so that the new key differs from the dropped
        // one in its name alone.
        ExecEach(*db, {QStringLiteral("ALTER TABLE TEMPLDET DROP CONSTRAINT FK_TEMPLDET_TEMPLATE"),
                   QStringLiteral("ALTER TABLE TEMPLDET ADD FOREIGN KEY (TEMPLATEID) REFERENCES TEMPLATE (TEMPLATEID) ON DELETE CASCADE")});
        EXPECT_TRUE(Script(*db).isEmpty()) << Joined(Script(*db));
        ExpectRepairedAndSettled(*db);
        // The server accepts two equal foreign keys under different names, so a compare by name
        // would add the file's key without an error. An empty script after that would not show the
        // duplicate; the count does.
        EXPECT_EQ(Scalar(*db, QStringLiteral("select count(*) from RDB$RELATION_CONSTRAINTS where RDB$RELATION_NAME = 'TEMPLDET' and "
                                             "RDB$CONSTRAINT_TYPE = 'FOREIGN KEY'")),
                  QStringLiteral("1"))
            << "no second key beside the first";
    }
}

// Covers the objects that can be brought into line in place: the script has an ALTER and not a
// drop and a create, which the server refuses for an object still in use.
TEST_F(StructureCompareKindsTest, ADomainOrAnExceptionWhoseTextDiffersIsAltered)
{
    {
        SCOPED_TRACE("domain");
        testsupport::TempCompany company;
        auto db = testsupport::OpenCompany(company.Path());
        // The difference goes the other way than in the column tests: the company has a NOT NULL
        // that the file does not have, so the repair must take it away.
        ExecEach(*db, {QStringLiteral("ALTER DOMAIN BLOB_0 SET NOT NULL")});
        EXPECT_EQ(Script(*db), QStringList{QStringLiteral("ALTER DOMAIN BLOB_0 DROP NOT NULL")});
        ExpectRepairedAndSettled(*db);
        // Dropping NOT NULL may leave the flag null rather than 0, so coalesce makes both read as
        // "0".
        EXPECT_EQ(Scalar(*db, QStringLiteral("select coalesce(RDB$NULL_FLAG, 0) from RDB$FIELDS where RDB$FIELD_NAME = 'BLOB_0'")),
                  QStringLiteral("0"));
    }
    {
        SCOPED_TRACE("exception");
        // The exception is added to the file under a name that the test chose, so that the two
        // texts, one in the file and one in the company, are both known here.
        const TScriptCopy script("CREATE EXCEPTION ZZ_STOCK 'Stok tidak cukup';\r\n");
        testsupport::TempCompany company;
        auto db = testsupport::OpenCompany(company.Path());
        ExecEach(*db, {QStringLiteral("CREATE EXCEPTION ZZ_STOCK 'Not enough stock'")});
        // The copy's path must go into each step, here and in the repair below. Against the plain
        // Data.SQL the exception would be an object of the company's own.
        EXPECT_EQ(Script(*db, script.Path()), QStringList{QStringLiteral("ALTER EXCEPTION ZZ_STOCK 'Stok tidak cukup'")});
        ExpectRepairedAndSettled(*db, script.Path());
        EXPECT_EQ(Scalar(*db, QStringLiteral("select RDB$MESSAGE from RDB$EXCEPTIONS where RDB$EXCEPTION_NAME = 'ZZ_STOCK'")),
                  QStringLiteral("Stok tidak cukup"));
    }
}

TEST_F(StructureCompareKindsTest, ASequenceNoAddedToATableWithRowsIsFilledAndThenMadeNotNull)
{
    auto db = testsupport::OpenCompany(Company.Path());
    // The order matters. The rows go in while the column still exists, then the 22 procedures that
    // read it are dropped, then its index, and the column last, because the server refuses to drop
    // a column that something still depends on. A new procedure in Data.SQL that reads
    // ARPMT.SEQUENCENO has to be added to this list and to the expected one below.
    ExecEach(*db, {QStringLiteral("insert into ARPMT (PAYMENTID, SEQUENCENO) values (7, 'R-7')"),
               QStringLiteral("insert into ARPMT (PAYMENTID, SEQUENCENO) values (12, 'R-12')"),
               QStringLiteral("DROP PROCEDURE RECONCILERPT"), QStringLiteral("DROP PROCEDURE BANKBOOK"), QStringLiteral("DROP PROCEDURE RECONCILEDET"), QStringLiteral("DROP PROCEDURE VIEW_SOPMTDET"),
               QStringLiteral("DROP PROCEDURE LOOKUP_GLDETIL"), QStringLiteral("DROP PROCEDURE GLHISTDISTINCT"),
               QStringLiteral("DROP PROCEDURE GET_REALIZEDETAIL"), QStringLiteral("DROP PROCEDURE PERSON_STATEMENTSUM"),
               QStringLiteral("DROP PROCEDURE SI_PAID"), QStringLiteral("DROP PROCEDURE VIEW_AR_SUBS"),
               QStringLiteral("DROP PROCEDURE VIEW_PERSONSUBS"), QStringLiteral("DROP PROCEDURE VIEW_ARAPGLHIST"),
               QStringLiteral("DROP PROCEDURE GET_SOURCENO_TRANSHISTORY"), QStringLiteral("DROP PROCEDURE PROJECT_CASHFLOWCOMPARE_RPT"),
               QStringLiteral("DROP PROCEDURE GETTXCASHFLOWPROJECT"), QStringLiteral("DROP PROCEDURE VIEW_HIST_ACCOUNTPROJECT"),
               QStringLiteral("DROP PROCEDURE HIST_TXPROJECT"), QStringLiteral("DROP PROCEDURE GET_PROJECT_DOCNO"),
               QStringLiteral("DROP PROCEDURE PPNKELUAR"), QStringLiteral("DROP PROCEDURE PPNMASUK"),
               QStringLiteral("DROP PROCEDURE PPNREKONSILIASI"), QStringLiteral("DROP PROCEDURE PPN_TAXLEDGER"),
               QStringLiteral("DROP INDEX XAK1ARPMT"), QStringLiteral("ALTER TABLE ARPMT DROP SEQUENCENO")});
    // The column joins without its NOT NULL (the rows have no value yet) and with its index;
    // the bank's movement list, the down payments a receipt can use, the ledger reports', the
    // person statement's, the invoices paid, the person history's, the subsidiary ledgers', the
    // transaction history's document numbers', the project cash flows', the project histories'
    // document numbers and the VAT lists' procedures, which read the column, come back after them.
    const QStringList script = Script(*db);
    // One statement for the column, one for the index and 22 for the procedures. ASSERT, so that
    // the pieces cut out below belong to a list of the right length.
    ASSERT_EQ(script.size(), 24);
    // The unique index can be made before the rows have their values: Firebird does not treat rows
    // whose indexed columns are all null as duplicates of one another.
    EXPECT_EQ(script.mid(0, 2), (QStringList{QStringLiteral("ALTER TABLE ARPMT ADD SEQUENCENO VARCHAR(30)"),
                                             QStringLiteral("CREATE UNIQUE INDEX XAK1ARPMT ON ARPMT (SEQUENCENO, BANKACCOUNT)")}));
    QStringList procedures = script.mid(2);
    // Keeps the first three words of each statement, "CREATE PROCEDURE" and the name, and cuts off
    // the parameters and the body.
    for (QString& p : procedures)
        p = p.section(QLatin1Char(' '), 0, 2);
    // The order among the procedures is left open by this test, so both lists are sorted. The
    // underscore sorts after the capital letters, which is why GETTXCASHFLOWPROJECT stands before
    // GET_PROJECT_DOCNO and VIEW_ARAPGLHIST before VIEW_AR_SUBS in the expected list.
    procedures.sort();
    EXPECT_EQ(procedures, (QStringList{QStringLiteral("CREATE PROCEDURE BANKBOOK"), QStringLiteral("CREATE PROCEDURE GETTXCASHFLOWPROJECT"),
                                       QStringLiteral("CREATE PROCEDURE GET_PROJECT_DOCNO"), QStringLiteral("CREATE PROCEDURE GET_REALIZEDETAIL"),
                                       QStringLiteral("CREATE PROCEDURE GET_SOURCENO_TRANSHISTORY"), QStringLiteral("CREATE PROCEDURE GLHISTDISTINCT"), QStringLiteral("CREATE PROCEDURE HIST_TXPROJECT"),
                                       QStringLiteral("CREATE PROCEDURE LOOKUP_GLDETIL"), QStringLiteral("CREATE PROCEDURE PERSON_STATEMENTSUM"),
                                       QStringLiteral("CREATE PROCEDURE PPNKELUAR"), QStringLiteral("CREATE PROCEDURE PPNMASUK"),
                                       QStringLiteral("CREATE PROCEDURE PPNREKONSILIASI"), QStringLiteral("CREATE PROCEDURE PPN_TAXLEDGER"),
                                       QStringLiteral("CREATE PROCEDURE PROJECT_CASHFLOWCOMPARE_RPT"),
                                       QStringLiteral("CREATE PROCEDURE RECONCILEDET"), QStringLiteral("CREATE PROCEDURE RECONCILERPT"),
                                       QStringLiteral("CREATE PROCEDURE SI_PAID"),
                                       QStringLiteral("CREATE PROCEDURE VIEW_ARAPGLHIST"),
                                       QStringLiteral("CREATE PROCEDURE VIEW_AR_SUBS"), QStringLiteral("CREATE PROCEDURE VIEW_HIST_ACCOUNTPROJECT"),
                                       QStringLiteral("CREATE PROCEDURE VIEW_PERSONSUBS"), QStringLiteral("CREATE PROCEDURE VIEW_SOPMTDET")}));
    ExpectRepairedAndSettled(*db);
    // The old values 'R-7' and 'R-12' went with the dropped column. Each row is filled from its
    // own PAYMENTID, 7 and 12, which gives different values and so fits the unique index.
    EXPECT_EQ(Rows(*db, QStringLiteral("select PAYMENTID, SEQUENCENO from ARPMT order by PAYMENTID")),
              (QStringList{QStringLiteral("7|7"), QStringLiteral("12|12")}));
    // The script above added the column as nullable. That it is NOT NULL now shows that the
    // compare did more than run those statements: it filled the rows and then tightened the
    // column.
    EXPECT_EQ(ColumnMeaning(*db, QStringLiteral("ARPMT"), QStringLiteral("SEQUENCENO")), QStringLiteral("NOT NULL|<null>"));
    // The compare stores the script it worked from in the company row. Equal byte counts show that
    // it was neither cut nor converted on the way.
    EXPECT_EQ(Rows(*db, QStringLiteral("select octet_length(Metadata) from Company")), QStringList{QString::number(QFile(DataSql).size())});
}

TEST_F(StructureCompareKindsTest, ASequenceNoLeftEmptyByAnInterruptedCompareIsFilledAtTheNextOpening)
{
    // The column was added and committed, and the compare stopped before its rows were filled.
    auto db = testsupport::OpenCompany(Company.Path());
    // Builds the state between two steps of the repair: the column is back as nullable and its
    // index is there, while the procedures are still missing. The rows come last, as the original
    // NOT NULL column would have refused the null of payment 7. Payment 12 has a value already.
    ExecEach(*db, {QStringLiteral("DROP PROCEDURE RECONCILERPT"), QStringLiteral("DROP PROCEDURE BANKBOOK"), QStringLiteral("DROP PROCEDURE RECONCILEDET"), QStringLiteral("DROP PROCEDURE VIEW_SOPMTDET"),
                 QStringLiteral("DROP PROCEDURE LOOKUP_GLDETIL"), QStringLiteral("DROP PROCEDURE GLHISTDISTINCT"),
                 QStringLiteral("DROP PROCEDURE GET_REALIZEDETAIL"), QStringLiteral("DROP PROCEDURE PERSON_STATEMENTSUM"),
                 QStringLiteral("DROP PROCEDURE SI_PAID"), QStringLiteral("DROP PROCEDURE VIEW_AR_SUBS"),
                 QStringLiteral("DROP PROCEDURE VIEW_PERSONSUBS"), QStringLiteral("DROP PROCEDURE VIEW_ARAPGLHIST"),
                 QStringLiteral("DROP PROCEDURE GET_SOURCENO_TRANSHISTORY"), QStringLiteral("DROP PROCEDURE PROJECT_CASHFLOWCOMPARE_RPT"),
                 QStringLiteral("DROP PROCEDURE GETTXCASHFLOWPROJECT"), QStringLiteral("DROP PROCEDURE VIEW_HIST_ACCOUNTPROJECT"),
               QStringLiteral("DROP PROCEDURE HIST_TXPROJECT"), QStringLiteral("DROP PROCEDURE GET_PROJECT_DOCNO"),
               QStringLiteral("DROP PROCEDURE PPNKELUAR"), QStringLiteral("DROP PROCEDURE PPNMASUK"),
               QStringLiteral("DROP PROCEDURE PPNREKONSILIASI"), QStringLiteral("DROP PROCEDURE PPN_TAXLEDGER"),
                 QStringLiteral("DROP INDEX XAK1ARPMT"), QStringLiteral("ALTER TABLE ARPMT DROP SEQUENCENO"),
                 QStringLiteral("ALTER TABLE ARPMT ADD SEQUENCENO VARCHAR(30)"),
                 QStringLiteral("CREATE UNIQUE INDEX XAK1ARPMT ON ARPMT (SEQUENCENO, BANKACCOUNT)"),
                 QStringLiteral("insert into ARPMT (PAYMENTID, SEQUENCENO) values (7, null)"),
                 QStringLiteral("insert into ARPMT (PAYMENTID, SEQUENCENO) values (12, 'R-12')")});
    ExpectRepairedAndSettled(*db);
    // Just the empty value is filled, with the PAYMENTID: 7 becomes '7'. Payment 12 keeps 'R-12',
    // so a repeated repair does not overwrite numbers that users entered.
    EXPECT_EQ(Rows(*db, QStringLiteral("select PAYMENTID, SEQUENCENO from ARPMT order by PAYMENTID")),
              (QStringList{QStringLiteral("7|7"), QStringLiteral("12|R-12")}));
    // The script of this opening had no column to add, so the NOT NULL must follow from the column
    // being nullable and not from its having just been added.
    EXPECT_EQ(ColumnMeaning(*db, QStringLiteral("ARPMT"), QStringLiteral("SEQUENCENO")), QStringLiteral("NOT NULL|<null>"));
}

// The plain case of an added column, beside the SEQUENCENO tests: nothing has to be filled, so one
// ALTER TABLE is the whole repair.
TEST_F(StructureCompareKindsTest, ASignInTableWithoutItsAddressKeepsItsRowsAndGainsTheColumn)
{
    auto db = testsupport::OpenCompany(Company.Path());
    // The column is dropped before the row is written, so the row belongs to the old shape of the
    // table and the repair meets a table that is not empty.
    ExecEach(*db, {QStringLiteral("ALTER TABLE LOGIN DROP IPADDRESS"),
                 QStringLiteral("insert into LOGIN (COMPUTER_NAME, USER_ID) values ('KASIR-1', 1)")});
    EXPECT_EQ(Script(*db), QStringList{QStringLiteral("ALTER TABLE LOGIN ADD IPADDRESS VARCHAR(40)")});
    ExpectRepairedAndSettled(*db);
    // The row is still there, which rules out a table dropped and created again, and its address
    // is null because the added column has no default.
    EXPECT_EQ(Rows(*db, QStringLiteral("select COMPUTER_NAME, USER_ID, IPADDRESS from LOGIN")), QStringList{QStringLiteral("KASIR-1|1|<null>")});
}

TEST_F(StructureCompareKindsTest, TheCompanyFlagsAreCutTo28)
{
    auto db = testsupport::OpenCompany(Company.Path());
    // The two ends differ on purpose: the text begins with 1010 and ends with 1111. Keeping the
    // last 28 characters instead of the first 28 would give another text and fail below.
    const QString flags = QStringLiteral("101010101010101010101010101111");
    // Guards the literal: at 28 characters or fewer there would be nothing to cut, and the test
    // would pass without testing anything.
    ASSERT_EQ(flags.size(), 30);
    ExecEach(*db, {QStringLiteral("insert into Company (CompanyNo, CompanyName, Reserved1) values (0, 'PT Bendera', '%1')").arg(flags)});
    // The structure itself has no difference here, so the flags are cut by a step that also runs
    // when the script is empty.
    EXPECT_EQ(CompareDatabaseWith(db.get(), DataSql), 1);
    EXPECT_EQ(Scalar(*db, QStringLiteral("select Reserved1 from Company")), flags.left(28));
}

TEST_F(StructureCompareKindsTest, TheCompanysOwnTryLoginIsKeptWhenItAsksForIt)
{
    // The file's procedure answers 1 and the company's own answers 2, so one select tells which of
    // them is in the database. SET TERM changes the terminator to ^ because the body has
    // semicolons of its own.
    const TScriptCopy script("SET TERM ^ ;\r\n\r\nCREATE PROCEDURE TRY_LOGIN (AUSER VARCHAR(30))\r\nRETURNS (\r\n  OK SMALLINT)\r\nAS\r\n"
                             "BEGIN\r\n  OK = 1;\r\n  SUSPEND;\r\nEND^\r\n\r\nSET TERM ; ^\r\n");
    // The parameters are the same as in the file's procedure and just the body differs, so the
    // same select works on both.
    const auto own = QStringLiteral("CREATE PROCEDURE TRY_LOGIN (AUSER VARCHAR(30)) RETURNS (OK SMALLINT) AS BEGIN OK = 2; SUSPEND; END");
    const auto tryLogin = QStringLiteral("select OK from TRY_LOGIN('ANI')");
    {
        SCOPED_TRACE("Reserved10 = 1: kept, also by the rebuilding pass");
        testsupport::TempCompany company;
        auto db = testsupport::OpenCompany(company.Path());
        // Reserved10 = '1' is the company's request to keep its own procedure. It has to be in the
        // row before the compare, which reads it there.
        ExecEach(*db, {own, QStringLiteral("insert into Company (CompanyNo, CompanyName, Reserved10) values (0, 'PT Sendiri', '1')")});
        // The bodies differ, yet no statement comes: the request takes effect when the script is
        // built and not just when it is run.
        EXPECT_TRUE(Script(*db, script.Path()).isEmpty()) << Joined(Script(*db, script.Path()));
        EXPECT_EQ(CompareDatabaseWith(db.get(), script.Path()), 1);
        EXPECT_EQ(Scalar(*db, tryLogin), QStringLiteral("2"));
        // The pass is called directly because CompareDatabaseWith has just succeeded without
        // needing it. It creates the procedures again, and so could bring in the file's TRY_LOGIN
        // even where the script leaves it alone.
        TdmComparer comparer(nullptr, db.get());
        comparer.SetScriptFile(script.Path());
        EXPECT_EQ(comparer.ComparePass(2, {}), 1) << comparer.Failures().join(u'\n').toStdString();
        EXPECT_EQ(Scalar(*db, tryLogin), QStringLiteral("2"));
    }
    {
        SCOPED_TRACE("Reserved10 empty: the file's");
        testsupport::TempCompany company;
        auto db = testsupport::OpenCompany(company.Path());
        ExecEach(*db, {own, QStringLiteral("insert into Company (CompanyNo, CompanyName) values (0, 'PT Biasa')")});
        // One statement, for TRY_LOGIN. With the case above this shows that it was Reserved10 that
        // kept the script empty there, and not a difference the comparer had failed to see.
        EXPECT_EQ(Script(*db, script.Path()).size(), 1);
        ExpectRepairedAndSettled(*db, script.Path());
        EXPECT_EQ(Scalar(*db, tryLogin), QStringLiteral("1"));
    }
}

TEST_F(StructureCompareKindsTest, RowsThatAnOldKeyRefusesAreSetRightBeforeTheKeyIsAdded)
{
    // One case is a foreign key that the file asks for and old rows that break it. The compare has
    // to set the rows right first, since the server refuses a foreign key while a row points to
    // nothing.
    struct TCase {
        // Serves twice: it is appended to the copy of Data.SQL, and it is expected word for word
        // as the one statement of the script. It must therefore be written the way the comparer
        // writes it.
        const char* Key;
        // Where the company already has the key, the first statement drops it, as otherwise the
        // server would refuse the row that points to nothing.
        QStringList Rows; // an old database's rows, one of them refused by the key
        const char* Check;
        QStringList After;
    };
    // The table decides what becomes of a refused row. Lines of WTRANDET, PEPRODUCTION and
    // GROUPDET are deleted. In FASETTYP, GLACCNT, ITEMADJ and ITADJDET the row stays and its
    // reference becomes null, so the adjustment line with NEWQTY 7 keeps its quantity. An account
    // whose parent is gone also becomes a main account: '6020' had SUBACCOUNT 1 and parent '6999'
    // and ends as "6020|0|<null>". Most cases have a good row as well, which must come through
    // unchanged.
    const TCase cases[] = {
        {"ALTER TABLE WTRANDET ADD CONSTRAINT FKITEMNO13 FOREIGN KEY (ITEMNO) REFERENCES ITEM (ITEMNO)",
         {QStringLiteral("insert into WTRAN (TRANSFERID, TRANSFERNO) values (1, 'TR-1')"),
          QStringLiteral("insert into WTRANDET (TRANSFERID, SEQ, ITEMNO) values (1, 1, 'NO-SUCH-ITEM')")},
         "select count(*) from WTRANDET",
         {QStringLiteral("0")}},
        {"ALTER TABLE PEPRODUCTION ADD CONSTRAINT FKPEIDPEPRODUCTION FOREIGN KEY (PEID) REFERENCES PERIOD_END (PEID)",
         {QStringLiteral("insert into PERIOD_END (PEID, PERIOD, TAHUN) values (1, 1, 2026)"),
          QStringLiteral("insert into PEPRODUCTION (ID, PEID, GLACCOUNT) values (1, 1, '1101')"),
          QStringLiteral("insert into PEPRODUCTION (ID, PEID, GLACCOUNT) values (2, 99, '1102')")},
         "select ID, PEID from PEPRODUCTION order by ID",
         {QStringLiteral("1|1")}},
        {"ALTER TABLE FASETTYP ADD CONSTRAINT FKAFISTYPEID_ASSETTYPE FOREIGN KEY (AFISTYPEID) REFERENCES FAFISCAL (ASSETFISTYPE)",
         {QStringLiteral("insert into FASETTYP (ASSETTYPE, FATYPEDESC, AFISTYPEID) values (1, 'Kendaraan', 99)")},
         "select ASSETTYPE, FATYPEDESC, AFISTYPEID from FASETTYP",
         {QStringLiteral("1|Kendaraan|<null>")}},
        // an account of an older file whose currency or parent is gone
        {"ALTER TABLE GLACCNT ADD CONSTRAINT FKCURRENCYID1 FOREIGN KEY (CURRENCYID) REFERENCES CURRENCY (CURRENCYID)",
         {QStringLiteral("ALTER TABLE GLACCNT DROP CONSTRAINT FKCURRENCYID1"),
          QStringLiteral("insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE) values (1, 'IDR', 1)"),
          QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1101', 'Kas', 7, 1)"),
          QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1102', 'Bank USD', 7, 2)")},
         "select GLACCOUNT, CURRENCYID from GLACCNT order by GLACCOUNT",
         {QStringLiteral("1101|1"), QStringLiteral("1102|<null>")}},
        {"ALTER TABLE GLACCNT ADD CONSTRAINT FKPARENTACCOUNT1 FOREIGN KEY (PARENTACCOUNT) REFERENCES GLACCNT (GLACCOUNT) ON UPDATE CASCADE",
         {QStringLiteral("ALTER TABLE GLACCNT DROP CONSTRAINT FKPARENTACCOUNT1"),
          QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, SUBACCOUNT) values ('6000', 'Beban', 19, 0)"),
          QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, SUBACCOUNT, PARENTACCOUNT) values "
                         "('6010', 'Sewa', 19, 1, '6000')"),
          QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, SUBACCOUNT, PARENTACCOUNT) values "
                         "('6020', 'Listrik', 19, 1, '6999')")},
         "select GLACCOUNT, SUBACCOUNT, PARENTACCOUNT from GLACCNT order by GLACCOUNT",
         {QStringLiteral("6000|0|<null>"), QStringLiteral("6010|1|6000"), QStringLiteral("6020|0|<null>")}},
        // an adjustment of an older file whose account, or a line's item, department or project, is gone
        {"ALTER TABLE ITEMADJ ADD CONSTRAINT FKADJACCOUNT1 FOREIGN KEY (ADJACCOUNT) REFERENCES GLACCNT (GLACCOUNT) ON UPDATE CASCADE",
         {QStringLiteral("ALTER TABLE ITEMADJ DROP CONSTRAINT FKADJACCOUNT1"),
          QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('5101', 'Selisih', 18)"),
          QStringLiteral("insert into ITEMADJ (ITEMADJID, ADJNO, ADJACCOUNT) values (1, 'A1', '5101')"),
          QStringLiteral("insert into ITEMADJ (ITEMADJID, ADJNO, ADJACCOUNT) values (2, 'A2', '5999')")},
         "select ITEMADJID, ADJACCOUNT from ITEMADJ order by ITEMADJID",
         {QStringLiteral("1|5101"), QStringLiteral("2|<null>")}},
        {"ALTER TABLE ITADJDET ADD CONSTRAINT FKITEMNO6 FOREIGN KEY (ITEMNO) REFERENCES ITEM (ITEMNO) ON UPDATE CASCADE",
         {QStringLiteral("ALTER TABLE ITADJDET DROP CONSTRAINT FKITEMNO6"),
          QStringLiteral("insert into ITEM (ITEMNO, ITEMTYPE) values ('A', 0)"),
          QStringLiteral("insert into ITADJDET (ITEMADJID, SEQ, ITEMNO, NEWQTY) values (1, 1, 'A', 5)"),
          QStringLiteral("insert into ITADJDET (ITEMADJID, SEQ, ITEMNO, NEWQTY) values (1, 2, 'GONE', 7)")},
         "select SEQ, ITEMNO, NEWQTY from ITADJDET order by SEQ",
         {QStringLiteral("1|A|5"), QStringLiteral("2|<null>|7")}},
        {"ALTER TABLE ITADJDET ADD CONSTRAINT FKDEPTID8 FOREIGN KEY (DEPTID) REFERENCES DEPARTMENT (DEPTID)",
         {QStringLiteral("ALTER TABLE ITADJDET DROP CONSTRAINT FKDEPTID8"),
          QStringLiteral("insert into DEPARTMENT (DEPTID, DEPTNO) values (7, 'D7')"),
          QStringLiteral("insert into ITADJDET (ITEMADJID, SEQ, DEPTID) values (1, 1, 7)"),
          QStringLiteral("insert into ITADJDET (ITEMADJID, SEQ, DEPTID) values (1, 2, 9)")},
         "select SEQ, DEPTID from ITADJDET order by SEQ",
         {QStringLiteral("1|7"), QStringLiteral("2|<null>")}},
        {"ALTER TABLE ITADJDET ADD CONSTRAINT FKPROJECTID10 FOREIGN KEY (PROJECTID) REFERENCES PROJECT (PROJECTID)",
         {QStringLiteral("ALTER TABLE ITADJDET DROP CONSTRAINT FKPROJECTID10"),
          QStringLiteral("insert into PROJECT (PROJECTID, PROJECTNO) values (8, 'P8')"),
          QStringLiteral("insert into ITADJDET (ITEMADJID, SEQ, PROJECTID) values (1, 1, 8)"),
          QStringLiteral("insert into ITADJDET (ITEMADJID, SEQ, PROJECTID) values (1, 2, 9)")},
         "select SEQ, PROJECTID from ITADJDET order by SEQ",
         {QStringLiteral("1|8"), QStringLiteral("2|<null>")}},
        // a group of an older file whose member item is gone
        {"ALTER TABLE GROUPDET ADD CONSTRAINT FKITEMNO5 FOREIGN KEY (ITEMNO) REFERENCES ITEM (ITEMNO) ON UPDATE CASCADE",
         {QStringLiteral("ALTER TABLE GROUPDET DROP CONSTRAINT FKITEMNO5"),
          QStringLiteral("insert into ITEM (ITEMNO, ITEMTYPE) values ('A', 0)"),
          QStringLiteral("insert into GROUPDET (GROUPNO, SEQ, ITEMNO, QUANTITY) values ('G', 1, 'A', 2)"),
          QStringLiteral("insert into GROUPDET (GROUPNO, SEQ, ITEMNO, QUANTITY) values ('G', 2, 'GONE', 3)")},
         "select GROUPNO, SEQ, ITEMNO from GROUPDET order by SEQ",
         {QStringLiteral("G|1|A")}},
    };
    for (const TCase& c : cases) {
        const QString key = QString::fromLatin1(c.Key);
        SCOPED_TRACE(c.Key);
        // The terminator is added here and not in the table, because the same text is compared
        // below with a statement of the script, which has none.
        const TScriptCopy script(key.toLatin1() + ";\r\n");
        testsupport::TempCompany company;
        auto db = testsupport::OpenCompany(company.Path());
        ExecEach(*db, c.Rows);
        // The row repair is not part of the script: the list has the key alone, though the rows
        // need changing first. A reader of the script does not see the deletions.
        EXPECT_EQ(Script(*db, script.Path()), QStringList{key});
        ExpectRepairedAndSettled(*db, script.Path());
        // Checks the data and not just the structure: the key could also be added after deleting
        // too much, and the compare would still count as up to date.
        EXPECT_EQ(Rows(*db, QString::fromLatin1(c.Check)), c.After);
        // Takes the sixth word: in "ALTER TABLE WTRANDET ADD CONSTRAINT FKITEMNO13 FOREIGN KEY
        // ..." number 5, counted from 0, is FKITEMNO13. Each key of the table has to keep this
        // order of words.
        const QString name = key.section(QLatin1Char(' '), 5, 5);
        EXPECT_EQ(Scalar(*db, QStringLiteral("select count(*) from RDB$RELATION_CONSTRAINTS where RDB$CONSTRAINT_NAME = '%1'").arg(name)),
                  QStringLiteral("1"));
    }
}

// An older file's serial numbers, one number of an item on file twice: the compare makes the
// item's numbers unique, the repeat's history moved onto the first row (summed where one line had
// both), and nothing of the stock changes.
TEST_F(StructureCompareKindsTest, AnOlderFilesRepeatedSerialNumbersAreMergedBeforeTheyAreMadeUnique)
{
    testsupport::TempCompany company;
    auto db = testsupport::OpenCompany(company.Path());
    // The index comes back under its own name but without UNIQUE. That is what lets the repeats
    // below be written, and it leaves the comparer a difference that neither the name nor the
    // columns of the index show.
    ExecEach(*db, {QStringLiteral("DROP INDEX XSERIALNUMBERITEM")});
    ExecEach(*db, {QStringLiteral("CREATE INDEX XSERIALNUMBERITEM ON SERIALNUMBERS (ITEMNO, SERIALNUMBER)")});
    ExecEach(*db, {QStringLiteral("insert into SERIALNUMBERS (SNID, SERIALNUMBER, ITEMNO, SNTYPE) values (1, 'SN-1', 'A', 1)"),
                   QStringLiteral("insert into SERIALNUMBERS (SNID, SERIALNUMBER, ITEMNO, SNTYPE) values (2, 'SN-1', 'A', 1)"),
                   QStringLiteral("insert into SERIALNUMBERS (SNID, SERIALNUMBER, ITEMNO, SNTYPE) values (3, 'SN-1', 'B', 1)"),
                   QStringLiteral("insert into SERIALNUMBERS (SNID, SERIALNUMBER, ITEMNO, SNTYPE) values (4, 'LOT-1', 'A', 2)"),
                   QStringLiteral("insert into SERIALNUMBERS (SNID, SERIALNUMBER, ITEMNO, SNTYPE) values (5, 'LOT-1', 'A', 2)"),
                   QStringLiteral("insert into SNHISTORY (ITEMHISTID, SNID, QUANTITY, SNSIGN) values (10, 1, 1, 1)"),
                   QStringLiteral("insert into SNHISTORY (ITEMHISTID, SNID, QUANTITY, SNSIGN) values (11, 2, 1, -1)"),
                   QStringLiteral("insert into SNHISTORY (ITEMHISTID, SNID, QUANTITY, SNSIGN) values (12, 4, 3, 1)"),
                   QStringLiteral("insert into SNHISTORY (ITEMHISTID, SNID, QUANTITY, SNSIGN) values (12, 5, 2, 1)"),
                   QStringLiteral("insert into SNHISTORY (ITEMHISTID, SNID, QUANTITY, SNSIGN) values (13, 5, 4, -1)"),
                   QStringLiteral("insert into ACTIONACTIVITY (ACTIONACTIVITYID, ACTIVITYNO, SNID) values (1, 'ACT-1', 2)")});
    // An index cannot be made unique in place, so the old one is dropped first. The check is for
    // this one statement and leaves the rest of the script open.
    const QStringList script = Script(*db);
    EXPECT_TRUE(script.contains(QStringLiteral("DROP INDEX XSERIALNUMBERITEM"))) << Joined(script);
    ExpectRepairedAndSettled(*db);
    // In each group the row with the lowest SNID stays: 1 for SN-1 and 4 for LOT-1. Row 3 stays
    // because the item is part of what makes a number unique.
    EXPECT_EQ(Rows(*db, QStringLiteral("select SNID, ITEMNO, SERIALNUMBER from SERIALNUMBERS order by SNID")),
              (QStringList{QStringLiteral("1|A|SN-1"), QStringLiteral("3|B|SN-1"), QStringLiteral("4|A|LOT-1")}));
    EXPECT_EQ(Rows(*db, QStringLiteral("select ITEMHISTID, SNID, QUANTITY * SNSIGN from SNHISTORY order by ITEMHISTID, SNID")),
              (QStringList{QStringLiteral("10|1|1"), QStringLiteral("11|1|-1"), QStringLiteral("12|4|5"),
                           QStringLiteral("13|4|-4")}));
    // References from outside the history have to follow too. The activity pointed to row 2 and
    // would otherwise name a serial number that no longer exists.
    EXPECT_EQ(Rows(*db, QStringLiteral("select ACTIVITYNO, SNID from ACTIONACTIVITY")), (QStringList{QStringLiteral("ACT-1|1")}));
    // The index has its old name in either state, so the flag is the proof that it was really
    // replaced by the unique one.
    EXPECT_EQ(Scalar(*db, QStringLiteral("select RDB$UNIQUE_FLAG from RDB$INDICES where RDB$INDEX_NAME = 'XSERIALNUMBERITEM'")),
              QStringLiteral("1"));
}

// An older file from before the service actions, with a repeated serial number: the table comes with
// the compare, the repeat is merged all the same; a kind or an expiry date only the repeats have
// (the earliest one's) stays with the number.
TEST_F(StructureCompareKindsTest, RepeatedSerialNumbersOfAFileWithoutServiceActionsAreMergedToo)
{
    testsupport::TempCompany company;
    auto db = testsupport::OpenCompany(company.Path());
    // The trigger and the procedures that use the table go first, as the server does not drop a
    // table that others depend on. Afterwards ACTIONACTIVITY is missing altogether, so a merge
    // that updated it without looking would fail here.
    ExecEach(*db, {QStringLiteral("DROP TRIGGER ACTIONACTIVITY_AIUD_EVENT"), QStringLiteral("DROP PROCEDURE GET_RMAPROFIT"),
                   QStringLiteral("DROP PROCEDURE GET_INVOICEDRMA"), QStringLiteral("DROP PROCEDURE GET_STATUSRMA"),
                   QStringLiteral("DROP PROCEDURE GET_ACTIONACTIVITYID"), QStringLiteral("DROP TABLE ACTIONACTIVITY"),
                   QStringLiteral("DROP INDEX XSERIALNUMBERITEM")});
    ExecEach(*db, {QStringLiteral("CREATE INDEX XSERIALNUMBERITEM ON SERIALNUMBERS (ITEMNO, SERIALNUMBER)")});
    // Row 1 will stay but has neither a kind nor an expiry date. Rows 2 and 3 have both, with
    // different values, so the result shows whose were taken.
    ExecEach(*db, {QStringLiteral("insert into SERIALNUMBERS (SNID, SERIALNUMBER, ITEMNO) values (1, 'SN-1', 'A')"),
                   QStringLiteral("insert into SERIALNUMBERS (SNID, SERIALNUMBER, ITEMNO, SNTYPE, EXPIREDDATE) values "
                                  "(2, 'SN-1', 'A', 1, '2027-03-31')"),
                   QStringLiteral("insert into SERIALNUMBERS (SNID, SERIALNUMBER, ITEMNO, SNTYPE, EXPIREDDATE) values "
                                  "(3, 'SN-1', 'A', 2, '2028-01-01')"),
                   QStringLiteral("insert into SNHISTORY (ITEMHISTID, SNID, QUANTITY, SNSIGN) values (10, 1, 1, 1)"),
                   QStringLiteral("insert into SNHISTORY (ITEMHISTID, SNID, QUANTITY, SNSIGN) values (11, 2, 1, -1)")});
    ExpectRepairedAndSettled(*db);
    // Row 1 took both values from row 2, kind 1 and 2027-03-31, and nothing from row 3. Taking
    // them over matters because the rows they come from are deleted.
    EXPECT_EQ(Rows(*db, QStringLiteral("select SNID, ITEMNO, SERIALNUMBER, EXPIREDDATE, SNTYPE from SERIALNUMBERS order by SNID")),
              (QStringList{QStringLiteral("1|A|SN-1|2027-03-31|1")}));
    EXPECT_EQ(Rows(*db, QStringLiteral("select ITEMHISTID, SNID, QUANTITY * SNSIGN from SNHISTORY order by ITEMHISTID, SNID")),
              (QStringList{QStringLiteral("10|1|1"), QStringLiteral("11|1|-1")}));
    // The table was missing while the numbers were merged and is there at the end, so the repair
    // copes with both states within one compare.
    EXPECT_EQ(Scalar(*db, QStringLiteral("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = 'ACTIONACTIVITY'")),
              QStringLiteral("1"));
}

TEST_F(StructureCompareKindsTest, AnOldProductionTableKeyedBySeqGainsItsIdKey)
{
    // An old release's PEPRODUCTION: keyed by SEQ, no ID. The rows get their ID, the key moves
    // to it, and SEQ goes.
    auto db = testsupport::OpenCompany(Company.Path());
    // The table is dropped and made in its old shape, with SEQ as the key and no ID. The key
    // already has the name that the file uses, so the name alone does not show that it stands on
    // another column.
    ExecEach(*db, {QStringLiteral("DROP TABLE PEPRODUCTION"),
                 QStringLiteral("CREATE TABLE PEPRODUCTION (SEQ INTEGER NOT NULL, PEID INTEGER, GLACCOUNT VARCHAR(30), "
                                "ALLOCATEDAMOUNT NUMERIC(18,4), ALLOCATED SMALLINT, TRANSACTIONID INTEGER, IMPORTEDTRANSACTIONID INTEGER, "
                                "CONSTRAINT PK_PEPRODUCTION PRIMARY KEY (SEQ))"),
                 QStringLiteral("insert into PEPRODUCTION (SEQ, PEID, GLACCOUNT) values (1, 1, '1101')"),
                 QStringLiteral("insert into PEPRODUCTION (SEQ, PEID, GLACCOUNT) values (2, 1, '1102')")});
    ExpectRepairedAndSettled(*db);
    // Reads "2|2": both rows have an ID and the two differ. The rows existed before the column
    // did, so without a fill the values would be null and could not carry a primary key.
    EXPECT_EQ(Rows(*db, QStringLiteral("select count(distinct ID), count(*) from PEPRODUCTION where ID is not null")),
              QStringList{QStringLiteral("2|2")});
    EXPECT_EQ(Rows(*db, QStringLiteral("select GLACCOUNT from PEPRODUCTION order by GLACCOUNT")),
              (QStringList{QStringLiteral("1101"), QStringLiteral("1102")}));
    // SEQ was the key, so it can go just after the key has moved to ID. A column that the file
    // does not have is otherwise no reason to lose rows, which the check on GLACCOUNT above
    // covers.
    EXPECT_EQ(Scalar(*db, QStringLiteral("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'PEPRODUCTION' and "
                                         "RDB$FIELD_NAME = 'SEQ'")),
              QStringLiteral("0"));
    // Name and column together: the key kept the name PK_PEPRODUCTION and now stands on ID alone.
    // Were it on two columns, there would be two rows.
    EXPECT_EQ(Rows(*db, QStringLiteral("select trim(C.RDB$CONSTRAINT_NAME), trim(S.RDB$FIELD_NAME) from RDB$RELATION_CONSTRAINTS C "
                                       "join RDB$INDEX_SEGMENTS S on S.RDB$INDEX_NAME = C.RDB$INDEX_NAME where C.RDB$RELATION_NAME = "
                                       "'PEPRODUCTION' and C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'")),
              QStringList{QStringLiteral("PK_PEPRODUCTION|ID")});
    // A new row without SEQ goes in, which the old table would have refused for its NOT NULL. It
    // also needs the number 3 to be free, so the fill must not have given it to one of the two old
    // rows.
    ExecEach(*db, {QStringLiteral("insert into PEPRODUCTION (ID, PEID, GLACCOUNT) values (3, 1, '1103')")});
}

TEST_F(StructureCompareKindsTest, AnOldProcedureThatOthersUseIsDroppedWithThemAndCreatedAnew)
{
    // VIEW_ITEMS gives its result another name while BANDINGQTY of an old release, which the file
    // no longer has, still uses the old one: the server refuses the change, so both go and
    // VIEW_ITEMS comes back as the file has it. When the upgrade fails, both come back as they
    // were.
    const QByteArray viewItems = "SET TERM ^ ;\r\n\r\nCREATE PROCEDURE VIEW_ITEMS\r\nRETURNS (\r\n  ITEMQTY NUMERIC(18,4))\r\nAS\r\n"
                                 "BEGIN\r\n  ITEMQTY = 5;\r\n  SUSPEND;\r\nEND^\r\n\r\nSET TERM ; ^\r\n";
    // BANDINGQTY reads the result QTY by name. That dependency makes the server refuse a
    // VIEW_ITEMS without QTY as long as BANDINGQTY exists, and it also fixes the order: VIEW_ITEMS
    // first when creating, last when dropping.
    const QStringList old{QStringLiteral("CREATE PROCEDURE VIEW_ITEMS RETURNS (QTY INTEGER) AS BEGIN QTY = 1; SUSPEND; END"),
                          QStringLiteral("CREATE PROCEDURE BANDINGQTY RETURNS (TOTAL INTEGER) AS BEGIN SELECT QTY FROM VIEW_ITEMS INTO :TOTAL; "
                                         "SUSPEND; END")};
    {
        SCOPED_TRACE("the upgrade comes through");
        const TScriptCopy script(viewItems);
        testsupport::TempCompany company;
        auto db = testsupport::OpenCompany(company.Path());
        ExecEach(*db, old);
        // One statement for two procedures: the script names VIEW_ITEMS, and the removal of what
        // depends on it is left to the run.
        EXPECT_EQ(Script(*db, script.Path()).size(), 1) << Joined(Script(*db, script.Path()));
        ExpectRepairedAndSettled(*db, script.Path());
        EXPECT_EQ(Scalar(*db, QStringLiteral("select ITEMQTY from VIEW_ITEMS")), QStringLiteral("5"));
        // BANDINGQTY is not in the file and reads a result that no longer exists, so it could not
        // be created again and stays away.
        EXPECT_EQ(Scalar(*db, QStringLiteral("select count(*) from RDB$PROCEDURES where RDB$PROCEDURE_NAME = 'BANDINGQTY'")),
                  QStringLiteral("0"));
    }
    {
        SCOPED_TRACE("the upgrade fails");
        // The index names a column that does not exist, so the upgrade is bound to fail by a
        // statement that has nothing to do with the procedures.
        const TScriptCopy script(viewItems + "CREATE INDEX XZZBROKEN ON COMPANY (NO_SUCH_COLUMN);\r\n");
        testsupport::TempCompany company;
        auto db = testsupport::OpenCompany(company.Path());
        ExecEach(*db, old);
        const QStringList before = ExtractMetadataText(db.get());
        TdmComparer comparer(nullptr, db.get());
        comparer.SetScriptFile(script.Path());
        // The first pass is run by itself. CompareDatabaseWith would go on to the rebuilding pass
        // after the failure, and then it could not be told which of the two had put the procedures
        // back.
        EXPECT_EQ(comparer.ComparePass(1, {}), 0);
        EXPECT_EQ(ExtractMetadataText(db.get()), before);
        // Equal text is not enough: the procedure is also run, which needs both of them in place
        // and fitting each other. VIEW_ITEMS gives its old 1 and not the 5 of the file.
        EXPECT_EQ(Scalar(*db, QStringLiteral("select TOTAL from BANDINGQTY")), QStringLiteral("1"));
    }
}

// The balance-change rows of an old release were a stored table (written, folded into GLHIST by
// a trigger and deleted again); the file has a view that stores nothing. The table gives way
// with its trigger and keys, the view and its trigger come, and a balance-change row written
// afterwards reaches GLHIST and leaves nothing behind.
TEST_F(StructureCompareKindsTest, AnOldWorkTableThatIsAViewNowGivesWayToTheView)
{
    auto db = testsupport::OpenCompany(Company.Path());
    // The view has to go before a table can take its name. The table brings everything that hangs
    // on such an old one: a primary key, a foreign key to GLACCNT, a generator and a trigger, so
    // the compare has to clear more than the table itself.
    ExecEach(*db, {QStringLiteral("drop view GLBALANCETEMP"),
                   QStringLiteral("create table GLBALANCETEMP (BALANCETEMPID integer not null, GLHISTID integer not null, SEQ integer "
                                  "not null, GLACCOUNT varchar(30), GLYEAR smallint, GLPERIOD smallint, PREVYEAR smallint, PREVPERIOD "
                                  "smallint, NEWBASEAMOUNT numeric(18,4), OLDBASEAMOUNT numeric(18,4), NEWPRIMEAMOUNT numeric(18,4), "
                                  "OLDPRIMEAMOUNT numeric(18,4), SOURCE varchar(2), TRANSTYPE varchar(3), TRANSDESCRIPTION varchar(80), "
                                  "TRANSDATE date, PERSONID integer, INVOICEID integer, USERID integer, PROJECTID integer, DEPTID integer, "
                                  "FASSETID integer, constraint PK_GLBALANCETEMP primary key (BALANCETEMPID), constraint FKGLACCOUNT8 "
                                  "foreign key (GLACCOUNT) references GLACCNT (GLACCOUNT) on update cascade)"),
                   QStringLiteral("create generator GLBALANCETEMP_GEN"),
                   QStringLiteral("create trigger GLBALANCETEMP_AI for GLBALANCETEMP active after insert position 0 as begin "
                                  "delete from GLBALANCETEMP where BALANCETEMPID = new.BALANCETEMPID; end")});
    // A view has its compiled select in RDB$VIEW_BLR and a table has null there. The same test,
    // turned round, tells after the repair that the name now belongs to a view.
    EXPECT_EQ(Scalar(*db, QStringLiteral("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = 'GLBALANCETEMP' and "
                                         "RDB$VIEW_BLR is null")),
              QStringLiteral("1"));
    ExpectRepairedAndSettled(*db);
    EXPECT_EQ(Scalar(*db, QStringLiteral("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = 'GLBALANCETEMP' and "
                                         "RDB$VIEW_BLR is not null")),
              QStringLiteral("1"));
    // All trigger names are joined into one text, so the single name shows two things at once: the
    // view's own trigger came and the old GLBALANCETEMP_AI is gone.
    EXPECT_EQ(Scalar(*db, QStringLiteral("select list(trim(RDB$TRIGGER_NAME)) from RDB$TRIGGERS where RDB$RELATION_NAME = "
                                         "'GLBALANCETEMP'")),
              QStringLiteral("GLBALANCETEMP_BI"));
    // The account comes first so that the GLHIST row has one to refer to. The insert gives no
    // BALANCETEMPID, which the old table required.
    ExecEach(*db, {QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('1001', 'Kas', 1)"),
                   QStringLiteral("insert into GLBALANCETEMP (GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, NEWBASEAMOUNT, OLDBASEAMOUNT, "
                                  "NEWPRIMEAMOUNT, OLDPRIMEAMOUNT, SOURCE, TRANSTYPE, TRANSDATE) values (77, 0, '1001', 2026, 3, 125, 0, "
                                  "125, 0, 'GL', 'JV', date '2026-03-02')")});
    // The row went in as a change from 0 to 125 and arrives in GLHIST as an amount of 125, so the
    // insert into the view is carried on by its trigger.
    EXPECT_EQ(Scalar(*db, QStringLiteral("select GLACCOUNT || ':' || cast(BASEAMOUNT as integer) from GLHIST where GLHISTID = 77")),
              QStringLiteral("1001:125"));
    EXPECT_EQ(Scalar(*db, QStringLiteral("select count(*) from GLBALANCETEMP")), QStringLiteral("0"));
}

TEST_F(StructureCompareKindsTest, TheRebuildingPassCreatesEveryTriggerAndProcedureAgain)
{
    // An untouched company beside the altered one. It supplies what the file's procedures look
    // like in the catalog, so that the test needs no copy of their text.
    testsupport::TempCompany reference;
    auto current = testsupport::OpenCompany(reference.Path());
    auto db = testsupport::OpenCompany(Company.Path());
    const QString ownTrigger = QStringLiteral("CREATE TRIGGER ZZ_COMPANY_BU FOR COMPANY ACTIVE BEFORE UPDATE POSITION 7 AS BEGIN "
                                              "NEW.RESERVED9 = 'X'; END");
    // The second parameter has a default, which is easy to lose when a procedure is put together
    // again from the catalog. The call with one argument at the end would then fail.
    const QString ownProcedure = QStringLiteral("CREATE PROCEDURE ZZ_TWICE (A INTEGER, B NUMERIC(18, 4) = 2) RETURNS (R NUMERIC(18, 4)) AS "
                                                "BEGIN R = A * B; SUSPEND; END");
    // GETJVID belongs to the file and gets another body here, while the other two are unknown to
    // the file. So the pass has to treat them differently: bring the file's text for the first and
    // the database's own text for the others.
    ExecEach(*db, {QStringLiteral("CREATE OR ALTER PROCEDURE GETJVID RETURNS (JVID INTEGER) AS BEGIN JVID = GEN_ID(JV_GEN, 2); SUSPEND; END"),
               ownProcedure, ownTrigger, QStringLiteral("insert into Company (CompanyNo, CompanyName) values (0, 'PT Bangun')")});
    const QStringList before = ExtractMetadataText(db.get());
    // The word boundary at the end keeps a longer name that begins the same way out of the
    // comparison.
    const auto own = [](const QStringList& lines) {
        return lines.filter(QRegularExpression(QStringLiteral("^(TRIGGER ZZ_COMPANY_BU|PROCEDURE ZZ_TWICE)\\b")));
    };
    QStringList seen;
    TdmComparer comparer(nullptr, db.get());
    comparer.SetScriptFile(DataSql);
    // Collects the statements in the order the comparer reports them. The lambda keeps a reference
    // to seen, which is declared before the comparer and so outlives it.
    comparer.OnStatement = [&seen](const QString& statement) { seen << statement; };
    // Runs the rebuilding pass directly, since it would otherwise follow only a first pass that
    // had failed.
    EXPECT_EQ(comparer.ComparePass(2, {}), 1) << comparer.Failures().join(u'\n').toStdString();

    EXPECT_EQ(seen.filter(QRegularExpression(QStringLiteral("^CREATE OR ALTER TRIGGER ZZ_COMPANY_BU FOR COMPANY ACTIVE BEFORE UPDATE "
                                                              "POSITION 7\\b")))
                  .size(),
              1)
        << "the database's own trigger is created again as it was";
    // With an empty body first, each procedure exists with its parameters before any full body is
    // compiled, so procedures that call one another can be created in any order. Hence two
    // statements for each procedure, but one for a trigger, which nothing calls.
    EXPECT_EQ(seen.filter(QRegularExpression(QStringLiteral("^CREATE OR ALTER PROCEDURE ZZ_TWICE\\b"))).size(), 2)
        << "the database's own procedure: first empty, then whole";
    EXPECT_EQ(seen.filter(QRegularExpression(QStringLiteral("^CREATE OR ALTER PROCEDURE GETJVID\\b"))).size(), 2);
    const QStringList after = ExtractMetadataText(db.get());
    // The company's own objects have the same text in the catalog as before, although they have
    // been replaced in between.
    EXPECT_EQ(own(after), own(before));
    EXPECT_EQ(after.filter(QRegularExpression(QStringLiteral("^PROCEDURE GETJVID\\b"))),
              ExtractMetadataText(current.get()).filter(QRegularExpression(QStringLiteral("^PROCEDURE GETJVID\\b"))))
        << "the file's procedure as the file has it";
    // The counts differ by exactly the two objects of the company's own, so the pass neither lost
    // a routine nor left an extra one behind.
    EXPECT_EQ(after.filter(QRegularExpression(QStringLiteral("^(TRIGGER|PROCEDURE) "))).size(),
              ExtractMetadataText(current.get()).filter(QRegularExpression(QStringLiteral("^(TRIGGER|PROCEDURE) "))).size() + 2);
    // Both work as before.
    EXPECT_EQ(Scalar(*db, QStringLiteral("select R from ZZ_TWICE(3)")), QStringLiteral("6"));
    // An update is needed to fire the trigger. The value of Reserved9 read below is therefore
    // written now and not left over from earlier.
    ExecEach(*db, {QStringLiteral("update Company set CompanyName = 'PT Bangun Lagi'")});
    EXPECT_EQ(Scalar(*db, QStringLiteral("select Reserved9 from Company")), QStringLiteral("X"));
    // Objects that the file does not know give no statement; otherwise each opening would want to
    // change the company again.
    EXPECT_TRUE(Script(*db).isEmpty()) << Joined(Script(*db));
}

TEST_F(StructureCompareKindsTest, TheRightsStepRunsAfterACompareThatFailed)
{
    // A statement that is bound to fail, so that the compare ends with 0 whatever the state of the
    // company.
    const TScriptCopy broken("CREATE INDEX XZZBROKEN ON COMPANY (NO_SUCH_COLUMN);\r\n");
    auto db = testsupport::OpenCompany(Company.Path());
    const QString guestOnCompany = QStringLiteral("select count(*) from RDB$USER_PRIVILEGES where RDB$USER = 'GUEST' and "
                                                  "RDB$RELATION_NAME = 'COMPANY'");
    // Takes away the rights that the rights step is to give back. The assert after it makes sure
    // that none is left, or the last check would hold without the step having run.
    ExecEach(*db, {QStringLiteral("REVOKE ALL ON COMPANY FROM GUEST")});
    ASSERT_EQ(Scalar(*db, guestOnCompany), QStringLiteral("0"));
    EXPECT_EQ(CompareDatabaseWith(db.get(), broken.Path()), 0);
    // Users of a company whose upgrade failed still have to be able to work with it, so the rights
    // do not depend on the result of the compare.
    EXPECT_NE(Scalar(*db, guestOnCompany), QStringLiteral("0"));
}

// What one structure has and the other has not, both ways ("-" before only, "+" after only).
std::string Changed(const QStringList& before, const QStringList& after)
{
    // Used with EXPECT_TRUE on two structure texts, where a message with both lists in full would
    // bury the difference. It lists lines found on one side only, cut at 300 characters; a mere
    // change of order or of how often a line occurs is not listed.
    QStringList d;
    for (const QString& l : before)
        if (!after.contains(l))
            d << QStringLiteral("- ") + l.left(300);
    for (const QString& l : after)
        if (!before.contains(l))
            d << QStringLiteral("+ ") + l.left(300);
    return d.join(u'\n').toStdString();
}


// Puts together damage that other tests repair one at a time, to show that the pieces fit in one
// script and one run.
TEST_F(StructureCompareKindsTest, ACompanyAlteredInSeveralWaysAtOnceIsRepairedInOneCompare)
{
    auto db = testsupport::OpenCompany(Company.Path());
    ExecEach(*db, {QStringLiteral("ALTER TABLE WTRAN ALTER TRANSFERNO DROP NOT NULL"),
                 QStringLiteral("ALTER TABLE TEMPLDET DROP CONSTRAINT PK_TEMPLDET"),
                 QStringLiteral("ALTER TABLE TEMPLDET ADD PRIMARY KEY (TEMPLATEID, SECTION, SEQ)"),
                 QStringLiteral("DROP INDEX XITEMPARENT")});
    // The unnamed key on TEMPLDET has the right columns and gives no statement even beside real
    // differences. The others come in the order domain, column, index.
    EXPECT_EQ(Script(*db), (QStringList{QStringLiteral("CREATE DOMAIN VARCHAR_30_NOTNULL AS VARCHAR(30) NOT NULL"),
                                        QStringLiteral("ALTER TABLE WTRAN ALTER TRANSFERNO TYPE VARCHAR_30_NOTNULL"),
                                        QStringLiteral("CREATE INDEX XITEMPARENT ON ITEM (PARENTITEM)")}));
    ExpectRepairedAndSettled(*db);
    EXPECT_EQ(ColumnMeaning(*db, QStringLiteral("WTRAN"), QStringLiteral("TRANSFERNO")), QStringLiteral("NOT NULL|<null>"));
    EXPECT_EQ(Scalar(*db, QStringLiteral("select count(*) from RDB$INDICES where RDB$INDEX_NAME = 'XITEMPARENT'")), QStringLiteral("1"));
}

TEST_F(StructureCompareKindsTest, ADerivedDomainNameTakenByAnotherMeaningGetsANumber)
{
    auto db = testsupport::OpenCompany(Company.Path());
    // The company already uses the derived name for a domain of its own, an INTEGER. Taking that
    // domain because its name fits would change the type of the column.
    ExecEach(*db, {QStringLiteral("CREATE DOMAIN VARCHAR_30_NOTNULL AS INTEGER"),
                 QStringLiteral("ALTER TABLE WTRAN ALTER TRANSFERNO DROP NOT NULL")});
    // The name gets the number 2 because its meaning has to match and not just its name.
    // ExpectRepairedAndSettled below also shows that the next opening recognizes the numbered
    // domain and does not ask for another.
    EXPECT_EQ(Script(*db), (QStringList{QStringLiteral("CREATE DOMAIN VARCHAR_30_NOTNULL_2 AS VARCHAR(30) NOT NULL"),
                                        QStringLiteral("ALTER TABLE WTRAN ALTER TRANSFERNO TYPE VARCHAR_30_NOTNULL_2")}));
    ExpectRepairedAndSettled(*db);
    EXPECT_EQ(ColumnMeaning(*db, QStringLiteral("WTRAN"), QStringLiteral("TRANSFERNO")), QStringLiteral("NOT NULL|<null>"));
    // 8 is the catalog's code for INTEGER, the type the domain was created with above.
    EXPECT_EQ(Scalar(*db, QStringLiteral("select RDB$FIELD_TYPE from RDB$FIELDS where RDB$FIELD_NAME = 'VARCHAR_30_NOTNULL'")),
              QStringLiteral("8"))
        << "the company's own domain keeps its meaning";
}

TEST_F(StructureCompareKindsTest, ACompareThatFailsHalfWayLeavesAnOpenableFileAndTheNextOpeningSucceedsOnceTheRowsAreRight)
{
    // The orphan lines are repaired (and committed) first; then the NOT NULL that a row refuses
    // fails the upgrade, in both passes.
    const TScriptCopy script("ALTER TABLE WTRANDET ADD CONSTRAINT FKITEMNO13 FOREIGN KEY (ITEMNO) REFERENCES ITEM (ITEMNO);\r\n");
    auto db = testsupport::OpenCompany(Company.Path());
    // Two kinds of bad rows: the orphan line can be repaired by the compare, the null in
    // TRANSFERNO cannot. The company row is written here because AfterCompare is read from it
    // after the failure.
    ExecEach(*db, {QStringLiteral("ALTER TABLE WTRAN ALTER TRANSFERNO DROP NOT NULL"),
                 QStringLiteral("insert into WTRAN (TRANSFERID, TRANSFERNO) values (1, null)"),
                 QStringLiteral("insert into WTRANDET (TRANSFERID, SEQ, ITEMNO) values (1, 1, 'NO-SUCH-ITEM')"),
                 QStringLiteral("insert into Company (CompanyNo, CompanyName) values (0, 'PT Setengah')")});
    // Taken with the damage in place, so the comparison after the failure means "as it was found"
    // and not "as the file wants it".
    const QStringList before = ExtractMetadataText(db.get());
    EXPECT_EQ(CompareDatabaseWith(db.get(), script.Path()), 0);
    EXPECT_TRUE(ExtractMetadataText(db.get()) == before) << Changed(before, ExtractMetadataText(db.get())) << "nothing of the upgrade is left, every trigger and procedure is back";
    // The deletion of the orphan line was committed before the upgrade began, so the rollback does
    // not bring it back. A failed compare can thus change data while it leaves the structure
    // alone.
    EXPECT_EQ(Scalar(*db, QStringLiteral("select count(*) from WTRANDET")), QStringLiteral("0")) << "the repair stays";
    // Still null, as the row was inserted without it. The compare writes 0 there when it comes
    // through, so a failure stays visible.
    EXPECT_EQ(Scalar(*db, QStringLiteral("select AfterCompare from Company")), QStringLiteral("<null>"));
    // Closes the connection before the file is opened again, so that the second half starts from
    // what is in the file and not from the state of this attachment.
    db.reset();
    // The file opens again, and once the row is right the next opening upgrades it.
    db = testsupport::OpenCompany(Company.Path());
    // Takes the place of the user who puts the number right. After it nothing refuses the NOT NULL
    // any more, and the same script that failed before goes through.
    ExecEach(*db, {QStringLiteral("update WTRAN set TRANSFERNO = 'TR-1' where TRANSFERID = 1")});
    ExpectRepairedAndSettled(*db, script.Path());
    EXPECT_EQ(ColumnMeaning(*db, QStringLiteral("WTRAN"), QStringLiteral("TRANSFERNO")), QStringLiteral("NOT NULL|<null>"));
}

TEST_F(StructureCompareKindsTest, ACompanyRowHeldElsewhereStopsTheUpgradeBeforeItChangesAnything)
{
    // Another attachment holds the company row (its work is posted, not committed): the compare
    // fails without dropping anything, also in the rebuilding pass, and not a routine is lost.
    const TScriptCopy script("SET TERM ^ ;\r\n\r\nCREATE PROCEDURE VIEW_ITEMS\r\nRETURNS (\r\n  ITEMQTY NUMERIC(18,4))\r\nAS\r\n"
                             "BEGIN\r\n  ITEMQTY = 5;\r\n  SUSPEND;\r\nEND^\r\n\r\nSET TERM ; ^\r\n");
    auto db = testsupport::OpenCompany(Company.Path());
    // The same pair of procedures as in the test of the old procedures: changing VIEW_ITEMS means
    // dropping BANDINGQTY first, so an upgrade that stopped too late would lose a routine.
    ExecEach(*db, {QStringLiteral("CREATE PROCEDURE VIEW_ITEMS RETURNS (QTY INTEGER) AS BEGIN QTY = 1; SUSPEND; END"),
                 QStringLiteral("CREATE PROCEDURE BANDINGQTY RETURNS (TOTAL INTEGER) AS BEGIN SELECT QTY FROM VIEW_ITEMS INTO :TOTAL; "
                                "SUSPEND; END"),
                 QStringLiteral("insert into Company (CompanyNo, CompanyName) values (0, 'PT Dipakai')")});
    const QStringList before = ExtractMetadataText(db.get());
    // A second attachment to the same file. Within one attachment a test could not show that the
    // compare respects the work of another user.
    auto other = testsupport::OpenCompany(Company.Path());
    TIBTransaction held;
    held.SetDefaultDatabase(other.get());
    held.StartTransaction();
    TIBSQL q;
    q.SetDatabase(other.get());
    q.SetTransaction(&held);
    // The update stays uncommitted in a transaction of its own, which makes the server refuse a
    // change of this row by anybody else until the commit below.
    q.SetSQLText(QStringLiteral("update Company set CompanyName = 'PT Dipakai Kasir'"));
    q.ExecQuery();
    q.Close();
    QStringList seen;
    // The third argument is given the comparer before it runs, which is the way to hook in when
    // CompareDatabaseWith makes the comparer itself.
    EXPECT_EQ(CompareDatabaseWith(db.get(), script.Path(),
                                  [&seen](TdmComparer& c) { c.OnStatement = [&seen](const QString& s) { seen << s; }; }),
              0);
    EXPECT_TRUE(ExtractMetadataText(db.get()) == before) << Changed(before, ExtractMetadataText(db.get()));
    // Stronger than an unchanged structure: not one statement was reported, so nothing was dropped
    // and put back either.
    EXPECT_TRUE(seen.isEmpty()) << Joined(seen);
    // Releases the row. The second part of the test needs it free at the start, so that the
    // compare gets further than it did here.
    held.Commit();
    EXPECT_EQ(Scalar(*db, QStringLiteral("select TOTAL from BANDINGQTY")), QStringLiteral("1"));

    // The row taken while the old procedures are being dropped: they come back as they were.
    TIBTransaction late;
    // Prepared but not started: the transaction begins inside the compare below, when its first
    // statement is reported.
    late.SetDefaultDatabase(other.get());
    TIBSQL lateUpdate;
    lateUpdate.SetDatabase(other.get());
    lateUpdate.SetTransaction(&late);
    lateUpdate.SetSQLText(QStringLiteral("update Company set CompanyName = 'PT Dipakai Gudang'"));
    EXPECT_EQ(CompareDatabaseWith(db.get(), script.Path(),
                                  [&](TdmComparer& c) {
                                      c.OnStatement = [&](const QString&) {
                                          // The callback runs for each statement, and the check
                                          // makes the update happen at the first one alone. From
                                          // then on the row is held, while the compare is already
                                          // at work on the procedures.
                                          if (!late.InTransaction()) {
                                              late.StartTransaction();
                                              lateUpdate.ExecQuery();
                                              lateUpdate.Close();
                                          }
                                      };
                                  }),
              0);
    late.Commit();
    // This time procedures may have been dropped before the compare met the held row, so an equal
    // structure means that they were put back and not merely left alone.
    EXPECT_TRUE(ExtractMetadataText(db.get()) == before) << Changed(before, ExtractMetadataText(db.get()));
    EXPECT_EQ(Scalar(*db, QStringLiteral("select TOTAL from BANDINGQTY")), QStringLiteral("1"));
}

TEST_F(StructureCompareKindsTest, TheCompanysOwnObjectsUnderAnyNameOutliveBothPasses)
{
    // Names in lower case, with a blank, with a quote, 31 characters long, reserved words: after a compare whose
    // passes both fail (so that the rebuilding pass runs) and after one that comes through,
    // each is there once and works as before.
    const TScriptCopy broken("CREATE INDEX XZZBROKEN ON COMPANY (NO_SUCH_COLUMN);\r\n");
    auto db = testsupport::OpenCompany(Company.Path());
    // Each name would break if it were written without quotes, turned into upper case or cut at a
    // blank. The doubled quotes inside a quoted name stand for one, and "ORDER", "VALUE" and
    // "SELECT" are reserved words used as names. The two triggers have different positions, so
    // their order is fixed too.
    ExecEach(*db, {QStringLiteral("CREATE TABLE \"kasir log\" (\"id\" INTEGER, \"it's\" VARCHAR(10))"),
                 QStringLiteral("CREATE TRIGGER \"kasir_bi\" FOR \"kasir log\" ACTIVE BEFORE INSERT POSITION 3 AS BEGIN "
                                "NEW.\"it's\" = coalesce(NEW.\"it's\", '') || 'x'; END"),
                 QStringLiteral("CREATE TRIGGER \"Kasir Trigger Dua\" FOR \"kasir log\" ACTIVE BEFORE INSERT POSITION 4 AS BEGIN "
                                "NEW.\"id\" = NEW.\"id\" + 1; END"),
                 QStringLiteral("CREATE PROCEDURE \"Hitung \"\"Stok\"\" Gudang Utama12345\" (\"jumlah\" INTEGER) RETURNS (\"hasil\" INTEGER) "
                                "AS BEGIN \"hasil\" = \"jumlah\" * 2; SUSPEND; END"),
                 QStringLiteral("CREATE PROCEDURE \"ORDER\" (\"VALUE\" INTEGER) RETURNS (\"SELECT\" INTEGER) AS BEGIN "
                                "\"SELECT\" = \"VALUE\" + 1; SUSPEND; END"),
                 QStringLiteral("CREATE VIEW \"kasir view\" AS select \"id\" from \"kasir log\""),
                 QStringLiteral("CREATE INDEX \"kasir idx\" ON \"kasir log\" (\"id\")"),
                 QStringLiteral("insert into Company (CompanyNo, CompanyName) values (0, 'PT Nama')")});
    // Checks the name as the catalog stores it, with single quotes inside. 31 characters is the
    // longest name Firebird took for a long time, so this is where a name would be cut.
    ASSERT_EQ(QStringLiteral("Hitung \"Stok\" Gudang Utama12345").size(), 31);
    const QStringList before = ExtractMetadataText(db.get());
    // Uses the objects instead of just looking for them. It empties the table first, so it gives
    // the same result however often it is called: once before the compares and once after each of
    // them.
    const auto works = [&db] {
        ExecEach(*db, {QStringLiteral("delete from \"kasir log\""), QStringLiteral("insert into \"kasir log\" (\"id\") values (1)")});
        // Both triggers show in one row: the first makes the null text 'x', the second makes the
        // id 1 + 1 = 2. A trigger that was lost or doubled would give something other than "2|x".
        EXPECT_EQ(Rows(*db, QStringLiteral("select \"id\", \"it's\" from \"kasir view\" join \"kasir log\" using (\"id\")")),
                  QStringList{QStringLiteral("2|x")});
        EXPECT_EQ(Scalar(*db, QStringLiteral("select \"SELECT\" from \"ORDER\"(1)")), QStringLiteral("2"));
        EXPECT_EQ(Scalar(*db, QStringLiteral("select \"hasil\" from \"Hitung \"\"Stok\"\" Gudang Utama12345\"(4)")), QStringLiteral("8"));
        EXPECT_EQ(Scalar(*db, QStringLiteral("select count(*) from RDB$TRIGGERS where RDB$RELATION_NAME = 'kasir log'")),
                  QStringLiteral("2"));
        EXPECT_EQ(Scalar(*db, QStringLiteral("select count(*) from RDB$INDICES where RDB$INDEX_NAME = 'kasir idx'")), QStringLiteral("1"));
    };
    // Run before any compare, so that a mistake in the test's own objects is not taken for damage
    // done by the comparer.
    works();
    // The broken index fails the first pass and then the rebuilding pass as well, so the company's
    // own objects go through both and through both rollbacks.
    EXPECT_EQ(CompareDatabaseWith(db.get(), broken.Path()), 0);
    EXPECT_TRUE(ExtractMetadataText(db.get()) == before) << Changed(before, ExtractMetadataText(db.get()));
    works();
    // Now the rebuilding pass with the real file, which comes through and is committed. The
    // objects must be the same after a success as after a failure.
    TdmComparer comparer(nullptr, db.get());
    comparer.SetScriptFile(DataSql);
    EXPECT_EQ(comparer.ComparePass(2, {}), 1) << comparer.Failures().join(u'\n').toStdString();
    EXPECT_TRUE(ExtractMetadataText(db.get()) == before) << Changed(before, ExtractMetadataText(db.get()));
    works();
}

// A company of an earlier build: the audit trail written by its switch trigger itself, and
// switched off. The compare brings the trail's own trigger, and the switch stays off.
TEST_F(StructureCompareKindsTest, AnOlderAuditTrailSwitchedOffStaysOffUnderItsNewTrigger)
{
    auto db = testsupport::OpenCompany(Company.Path());
    // The inactive AUDIT_TRIG writes the trail by itself, and GLHIST_AUDIT, the trigger that does
    // so in the file, is missing. The state to be kept is therefore found on a trigger whose body
    // is about to change.
    ExecEach(*db, {QStringLiteral("drop trigger GLHIST_AUDIT"),
                   QStringLiteral("create or alter trigger AUDIT_TRIG for GLHIST inactive after insert position 10 as "
                                  "begin insert into AUDIT (AUDITID, GLHISTID, STATUS) values (gen_id(AUDIT_GEN, 1), "
                                  "new.GLHISTID, 1); end")});
    ExpectRepairedAndSettled(*db);
    // RDB$TRIGGER_INACTIVE is 1 for a trigger that is switched off; null counts as active, hence
    // the coalesce.
    const QString switched = QStringLiteral("select trim(RDB$TRIGGER_NAME) || ':' || coalesce(RDB$TRIGGER_INACTIVE, 0) from "
                                            "RDB$TRIGGERS where RDB$TRIGGER_NAME = '%1'");
    // The switch is still off although its body was replaced, while the new trigger below is
    // active. Whether the trail is written thus hangs on AUDIT_TRIG alone.
    EXPECT_EQ(Scalar(*db, switched.arg(QStringLiteral("AUDIT_TRIG"))), QStringLiteral("AUDIT_TRIG:1"));
    EXPECT_EQ(Scalar(*db, switched.arg(QStringLiteral("GLHIST_AUDIT"))), QStringLiteral("GLHIST_AUDIT:0"));
    const QString post = QStringLiteral("insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, SOURCE, TRANSTYPE, "
                                        "TRANSDATE, BASEAMOUNT, PRIMEAMOUNT) values (%1, 0, '1001', 2026, 3, 'GL', 'JV', "
                                        "date '2026-03-02', 125, 125)");
    ExecEach(*db, {QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('1001', 'Kas', 1)"),
                   post.arg(81), QStringLiteral("alter trigger AUDIT_TRIG active"), post.arg(82)});
    // "82" excludes two mistakes: "81,82" would mean that the trail ignored the switch, and a
    // repeated 82 that both triggers wrote it.
    EXPECT_EQ(Scalar(*db, QStringLiteral("select list(GLHISTID) from AUDIT")), QStringLiteral("82"));
}

// A procedure whose body holds a comment over several lines, with an apostrophe, two dashes and
// the terminator on its later lines and code after its close: the compare creates it as the
// script has it, runs it, and after the repair finds its stored body equal to the script's.
TEST_F(StructureCompareKindsTest, AProcedureWithACommentOverSeveralLinesSettlesAfterTheRepair)
{
    const TScriptCopy script("SET TERM ^ ;\r\n\r\nCREATE PROCEDURE ZZ_NOTED\r\nRETURNS (\r\n  NOTE VARCHAR(20))\r\nAS\r\n"
                             "BEGIN\r\n  /* The note of the owner\r\n     is the customer's; -- not the vendor's\r\n"
                             "     nothing ends here^\r\n     -- note */ NOTE = 'it''s /* kept';\r\n  SUSPEND;\r\nEND^\r\n\r\n"
                             "SET TERM ; ^\r\n");
    auto db = testsupport::OpenCompany(Company.Path());
    const QStringList before = Script(*db, script.Path());
    // ASSERT, since the next check takes the first element. One statement also means that the ^
    // inside the comment did not split the procedure in two.
    ASSERT_EQ(before.size(), 1) << Joined(before);
    EXPECT_TRUE(before.first().startsWith(QLatin1String("CREATE PROCEDURE ZZ_NOTED"))) << Joined(before);
    ExpectRepairedAndSettled(*db, script.Path());
    // The assignment stands on the same line as the end of the comment. If the rest of that line
    // were dropped as a comment, NOTE would be null.
    EXPECT_EQ(Scalar(*db, QStringLiteral("select NOTE from ZZ_NOTED")), QStringLiteral("it's /* kept"));
    // The repair would also settle if the comment were stripped from both sides, so the stored
    // source is searched for a word that stands in the comment alone.
    EXPECT_EQ(Scalar(*db, QStringLiteral("select iif(position('customer''s' in RDB$PROCEDURE_SOURCE) > 0, 1, 0) from RDB$PROCEDURES "
                                         "where RDB$PROCEDURE_NAME = 'ZZ_NOTED'")),
              QStringLiteral("1"))
        << "the comment is stored with the body";
}

} // namespace comparekinds
