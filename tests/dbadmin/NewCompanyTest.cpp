// A new company made from Data.SQL: every default row, the statement layouts, the VAT
// transaction types and the snapshot; an existing file left alone; odd file names; and a
// creation failing half-way that leaves no file behind.
#include "DbAdminFixture.h"
#include "support/CompanyFixture.h"
#include "support/IndonesianMessages.h"
#include "support/ScriptedDialogs.h"
#include "core/UtilitySQL.h"
#include "core/UtilitySettings.h"
#include "dbadmin/DbCreate.h"
#include "reports/financial/CustomFSUnit.h"
#include <QtCore/QCoreApplication>
#include <QtCore/QDate>
#include <QtCore/QFile>
#include <QtWidgets/QProgressBar>

using namespace dbadmintest;
using namespace testsupport;

namespace {

// Every test gets its own folder, progress bar and connection, so file names may repeat between
// tests and a failed creation cannot disturb the next one. Tests that need a plain success go
// through Create; those that expect a refusal call TdbCreate themselves to catch its exception.
class NewCompanyTest : public ::testing::Test {
protected:
    QString NewPath(const QString& name) { return FDir.path() + QLatin1Char('/') + name; }
    // Creates the company at path with the creator given; the connection stays open.
    void Create(const QString& path, bool skipDefaults = false)
    {
        TdbCreate creator(&FBar);
        // A failing ASSERT_TRUE leaves this helper but not the test that called it, so the test's
        // later lines still run.
        ASSERT_TRUE(creator.CreateDatabase(&FDb, path, skipDefaults, LocalInfo()));
    }
    // Each row comes back as one text, its columns joined by '|' and a null written as <null>. The
    // expected lists below use that form.
    QStringList Q(const QString& sql) { return Rows(FDb, sql); }

    // Members are destroyed in reverse order, so the connection goes before the folder that holds
    // its file. Declaring FDir after FDb would have the folder removed while the company is still
    // open.
    QTemporaryDir FDir;
    QProgressBar FBar;
    TIBDatabase FDb;
};

// One new company shared by the read-only checks of its rows.
class NewCompanyRowsTest : public NewCompanyTest {
protected:
    // Runs once before the first test of the suite. The order matters: the program version is set
    // before the creation that writes it into Company.Reserved2, and the log capture exists before
    // the step whose message it has to catch.
    static void SetUpTestSuite()
    {
        QCoreApplication::setApplicationVersion(QStringLiteral("5.1.2.3"));
        Dir = new QTemporaryDir;
        Db = new TIBDatabase;
        // The capture lives as long as this function, so its messages are copied into TemplateLog
        // for the test that checks them.
        LogCapture log("kestrova.dbadmin.create");
        TdbCreate creator;
        // The result is not looked at here; SetUp checks the connection before each test instead.
        creator.CreateDatabase(Db, Dir->path() + QStringLiteral("/new.fdb"), false, LocalInfo());
        TemplateLog = new QStringList(log.Messages());
    }
    static void TearDownTestSuite()
    {
        // The connection is deleted before the folder, so the company file is closed when
        // QTemporaryDir removes its content.
        delete Db;
        delete Dir;
        delete TemplateLog;
    }
    // Hides the base class's Q, which would read through the per-test FDb instead of the shared
    // company.
    QStringList Q(const QString& sql) { return Rows(*Db, sql); }
    // If the shared creation failed, each test stops here with a clear reason instead of comparing
    // empty results.
    void SetUp() override { ASSERT_TRUE(Db->Connected()); }
    // Shared by all tests of the suite, so a test that changed rows here would alter what the
    // others read.
    static QTemporaryDir* Dir;
    static TIBDatabase* Db;
    static QStringList* TemplateLog;
};
// The pointers stay null until SetUpTestSuite fills them, and TearDownTestSuite can delete them
// even then, as deleting a null pointer does nothing.
QTemporaryDir* NewCompanyRowsTest::Dir = nullptr;
TIBDatabase* NewCompanyRowsTest::Db = nullptr;
QStringList* NewCompanyRowsTest::TemplateLog = nullptr;

TEST_F(NewCompanyRowsTest, FirstWarehouseBranchCompanyAndSupervisor)
{
    ASSERT_TRUE(Db->Connected()) << "the creator leaves the connection connected";
    EXPECT_EQ(Q(QStringLiteral("select WarehouseID, Name from WareHS")), QStringList{QStringLiteral("0|CENTRE")});

    const QStringList branch = Q(QStringLiteral("select BranchCode, BranchName, IsNative from BranchCodes"));
    // Stops the test when there is not exactly one branch, as first() on an empty list is not
    // allowed.
    ASSERT_EQ(branch.size(), 1);
    const QStringList parts = branch.first().split(QLatin1Char('|'));
    bool numeric = false;
    // The branch code has no fixed value to compare with, so the check asks just for a whole
    // number that is not negative. toLongLong sets numeric to false when the text is no number.
    const qint64 code = parts[0].toLongLong(&numeric);
    EXPECT_TRUE(numeric && code >= 0) << branch.first().toStdString();
    EXPECT_EQ(parts[1], QStringLiteral("< Branch Name >"));
    EXPECT_EQ(parts[2], QStringLiteral("1"));

    const QDate today = QDate::currentDate();
    EXPECT_EQ(Q(QStringLiteral("select CompanyNo, Reserved2, Reserved3, DefaultPeriodPP, DefaultPeriodYYYY, TaxationNumber, "
                               "ItemDimLength, ItemDimWidth, ItemDimHeight, PrefixItemDimension from Company")),
              QStringList{QStringLiteral("0|%1|AVERAGE|%2|%3|1|Length (L)|Width (W)|Height (H)|LxWxH")
                              .arg(QStringLiteral("5.1.2.3")).arg(today.month()).arg(today.year())});
    // The first ten characters are the date; whatever time the text carries after it is cut off.
    EXPECT_EQ(Scalar(*Db, QStringLiteral("select TaxDate from Company")).left(10), today.toString(QStringLiteral("yyyy-MM-dd")));

    const QStringList users = Q(QStringLiteral("select UserID, UserName, UserLevel, FullName, ExtractData, ImportData from Users"));
    EXPECT_EQ(users, QStringList{QStringLiteral("0|SUPERVISOR|0|Supervisor|1|1")});
    const QString stored = Scalar(*Db, QStringLiteral("select UserPassword from Users where UserID = 0"));
    EXPECT_TRUE(IsHashedUserPassword(stored)) << "only the salted hash is written";
    // Starts as true, so the variable has a definite value before the call receives it.
    bool rehash = true;
    EXPECT_TRUE(VerifyUserPassword(QStringLiteral("SUPERVISOR"), GetInitialSupervisorPassword(), stored, rehash));
    // A second, different password has to be refused, which shows that the acceptance above
    // depends on the password given.
    EXPECT_FALSE(VerifyUserPassword(QStringLiteral("SUPERVISOR"), QStringLiteral("wrong"), stored, rehash));
}

TEST_F(NewCompanyRowsTest, VatTransactionTypesAsListed)
{
    // Sorted by code, so the IDs come out of sequence: code 11 has ID 3, and ID 1 stands fourth
    // with code 21. Each pairing of ID and code is thus checked, not just the set of names.
    EXPECT_EQ(Q(QStringLiteral("select ID, TAXCODE, TAXNAME from TAXTYPE_IN order by TAXCODE")), (QStringList{
        QStringLiteral("3|11|Impor BKP"),
        QStringLiteral("6|12|Impor BKP Tidak Berwujud"),
        QStringLiteral("4|13|JKP Luar Pabean"),
        QStringLiteral("1|21|Perolehan dalam negeri - Bukan Pemungut PPN"),
        QStringLiteral("7|23|Perolehan dalam negeri - Pemungut PPN"),
        QStringLiteral("8|24|Perolehan dalam negeri - DPP Nilai Lain"),
        QStringLiteral("9|26|Perolehan dalam negeri - Penyerahan Lainnya"),
        QStringLiteral("10|29|Perolehan dalam negeri - Penyerahan Aktiva"),
        QStringLiteral("2|31|Pajak masukan yg tidak dapat dikreditkan - Bukan Pemungut PPN"),
        QStringLiteral("11|32|Pajak masukan yg tidak dapat dikreditkan - Pemungut Bendaharawan Pemerintah"),
        QStringLiteral("12|33|Pajak masukan yg tidak dapat dikreditkan - Pemungut PPN"),
        QStringLiteral("13|34|Pajak masukan yg tidak dapat dikreditkan - DPP Nilai Lain"),
        QStringLiteral("14|36|Pajak masukan yg tidak dapat dikreditkan - Penyerahan Lainnya"),
        QStringLiteral("15|37|Pajak masukan yg tidak dapat dikreditkan - PPN tidak dipungut"),
        QStringLiteral("16|38|Pajak masukan yg tidak dapat dikreditkan - PPN dibebaskan"),
        QStringLiteral("17|39|Pajak masukan yg tidak dapat dikreditkan - Penyerahan Aktiva"),
    }));
    // The codes are texts: "01" is not "1".
    EXPECT_EQ(Q(QStringLiteral("select ID, TAXCODE, TAXNAME from TAXTYPE_OUT order by ID")), (QStringList{
        QStringLiteral("1|1|Bukan Pemungut PPN"),
        QStringLiteral("2|7|PPN tidak dipungut"),
        QStringLiteral("3|3|Pemungut PPN"),
        QStringLiteral("4|4|DPP Nilai Lain"),
        QStringLiteral("5|6|Penyerahan Lainnya"),
        QStringLiteral("6|8|PPN dibebaskan"),
        QStringLiteral("7|9|Penyerahan Aktiva"),
        QStringLiteral("8|2|Pemungut Bendaharawan Pemerintah"),
        QStringLiteral("9|5|Pajak diDeemed"),
        QStringLiteral("10|01|Ekspor BKP Berwujud"),
        QStringLiteral("11|02|Ekspor BKP Tidak Berwujud"),
        QStringLiteral("12|03|Ekspor JKP"),
    }));
}

TEST_F(NewCompanyRowsTest, SnapshotIsTheScriptAndTemplateStepIsLogged)
{
    QFile script(GetDataSQLFileName());
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    // The snapshot is read with its own query because the Q and Scalar helpers return text, while
    // the comparison needs the exact bytes.
    TIBTransaction tr;
    tr.SetDefaultDatabase(Db);
    tr.StartTransaction();
    TIBSQL q;
    q.SetDatabase(Db);
    q.SetTransaction(&tr);
    q.SetSQLText(QStringLiteral("select Metadata from Company"));
    q.ExecQuery();
    EXPECT_EQ(q.Fields(0).AsBytes(), script.readAll());
    q.Close();
    tr.Commit();

    // This suite installs no templates creator, so the Template table stays empty and the step
    // leaves a single message on the captured log channel.
    EXPECT_EQ(Scalar(*Db, QStringLiteral("select count(*) from Template")), QStringLiteral("0"));
    // An ASSERT, because first() in the next check needs at least one message.
    ASSERT_EQ(TemplateLog->size(), 1);
    EXPECT_TRUE(TemplateLog->first().contains(QStringLiteral("template"))) << TemplateLog->first().toStdString();
}

TEST_F(NewCompanyRowsTest, DefaultStatementLayouts)
{
    // The balance sheet and the cash flow share FormatIndex 6 and differ in IsDefault, 1 against
    // 3. That is why the lookups below ask for both columns, or for IsDefault alone, when they
    // want one of these two. The titles and formats are compared as stored, spelling included.
    EXPECT_EQ(Q(QStringLiteral("select StmtTitle, ColumnFormat, FormatIndex, IsDefault from FStmt order by StmtID")), (QStringList{
        QStringLiteral("Balance Sheet|Balance: Standard|6|1"),
        QStringLiteral("Income Statement|Profit/Loss: Standard|1|1"),
        QStringLiteral("Statment Cash Flows Direct|Balance: Standard|6|3"),
    }));
    // FormatIndex 1 occurs once among the defaults, so it is enough to find the income statement.
    const QString income = Scalar(*Db, QStringLiteral("select StmtID from FStmt where FormatIndex = 1"));
    // Each line: Seq, LineNo, LineType, text, TotalType, then the Seqs its total adds up.
    const QString lines = QStringLiteral(
        "select l.Seq, l.LineNo, l.LineType, l.LineHeading, l.TotalType, (select list(s.Seq, ',') from FStmtLTo t join "
        "FStmtLin s on s.StmtLinID = t.StmtLinID where t.TotalLineSeq = l.StmtLinID) from FStmtLin l where l.StmtID = %1 order by l.Seq");
    EXPECT_EQ(Q(lines.arg(income)), (QStringList{
        QStringLiteral("1|0|Heading|OPERATING REVENUE|<null>|<null>"),
        QStringLiteral("2|1|ListDetail|OPERATING REVENUE|<null>|<null>"),
        QStringLiteral("3|0|Total|Total OPERATING REVENUE|1|2"),
        QStringLiteral("4|0|Heading|Cost of Goods Sold|<null>|<null>"),
        QStringLiteral("5|1|ListDetail|Cost of Goods Sold|<null>|<null>"),
        QStringLiteral("6|0|Total|Total Cost of Goods Sold|<null>|5"),
        QStringLiteral("7|0|Total|GROSS PROFIT|<null>|2,5"),
        QStringLiteral("8|0|Heading|Operating Expenses|<null>|<null>"),
        QStringLiteral("9|1|ListDetail|Operating Expenses|<null>|<null>"),
        QStringLiteral("10|0|Total|Total Operating Expenses|<null>|9"),
        QStringLiteral("11|0|Total|INCOME FROM OPERATION|<null>|2,5,9"),
        QStringLiteral("12|0|Heading|Other Income and Expenses|<null>|<null>"),
        QStringLiteral("13|1|Heading|Other Income|<null>|<null>"),
        QStringLiteral("14|2|ListDetail|Other Income|<null>|<null>"),
        QStringLiteral("15|1|Total|Total Other Income|<null>|14"),
        QStringLiteral("16|1|Heading|Other Expenses|<null>|<null>"),
        QStringLiteral("17|2|ListDetail|Other Expenses|<null>|<null>"),
        QStringLiteral("18|1|Total|Total Other Expenses|<null>|17"),
        QStringLiteral("19|0|Total|Total Other Income and Expenses|<null>|14,17"),
        QStringLiteral("20|0|Total|NET PROFIT/LOSS (Before Tax)|<null>|2,5,9,14,17"),
        QStringLiteral("21|0|Detail||<null>|<null>"),
        QStringLiteral("22|0|Total|NET PROFIT/LOSS (After Tax)|<null>|2,5,9,14,17,21"),
    }));

    // The balance sheet: the marked lines, and which account types the big totals reach.
    const QString balance = Scalar(*Db, QStringLiteral("select StmtID from FStmt where FormatIndex = 6 and IsDefault = 1"));
    // Lines without a TotalType are filtered out, leaving eight marked ones. "EQUITIES" is
    // expected twice, as two different lines carry that heading with type 3.
    EXPECT_EQ(Q(QStringLiteral("select LineHeading, TotalType from FStmtLin where StmtID = %1 and TotalType is not null order by Seq").arg(balance)),
              (QStringList{QStringLiteral("ASSETS|1"), QStringLiteral("Total ASSETS|1"), QStringLiteral("LIABILITIES|2"),
                           QStringLiteral("Total LIABILITIES|2"), QStringLiteral("EQUITIES|3"), QStringLiteral("EQUITIES|3"), QStringLiteral("Total EQUITIES|3"),
                           QStringLiteral("Total LIABILITIES and EQUITIES|4")}));
    // Follows a total to the lines it adds up (FStmtLTo) and from these to their account types
    // (FStmtLAc). A type that is missing from the result would be missing from the total as well.
    const QString reach = QStringLiteral(
        "select list(distinct a.AccountType, ',') from FStmtLin tl join FStmtLTo t on t.TotalLineSeq = tl.StmtLinID "
        "join FStmtLAc a on a.StmtLinID = t.StmtLinID where tl.StmtID = %1 and tl.LineHeading = '%2'");
    // Types 6 to 12 belong to the assets and 13 to 21 to the other side. The two lists do not
    // overlap, so no account type is counted on both sides of the sheet.
    EXPECT_EQ(Scalar(*Db, reach.arg(balance, QStringLiteral("Total ASSETS"))), QStringLiteral("6,7,8,9,10,11,12"));
    // Types 17 to 21 get here through the "Current Earning of The Year" line, which the next check
    // looks at.
    EXPECT_EQ(Scalar(*Db, reach.arg(balance, QStringLiteral("Total LIABILITIES and EQUITIES"))),
              QStringLiteral("13,14,15,16,17,18,19,20,21"));
    // One row for each account type from 17 to 21, with Seq numbered from 1.
    EXPECT_EQ(Q(QStringLiteral("select a.Seq, a.AccountType from FStmtLAc a join FStmtLin l on l.StmtLinID = a.StmtLinID where "
                               "l.StmtID = %1 and l.LineHeading = 'Current Earning of The Year' order by a.Seq").arg(balance)),
              (QStringList{QStringLiteral("1|17"), QStringLiteral("2|18"), QStringLiteral("3|19"), QStringLiteral("4|20"),
                           QStringLiteral("5|21")}));

    // The direct cash flow: 31 lines; the opening cash adds up nothing, "Cash from Sales" one empty row.
    const QString cash = Scalar(*Db, QStringLiteral("select StmtID from FStmt where IsDefault = 3"));
    EXPECT_EQ(Scalar(*Db, QStringLiteral("select count(*) from FStmtLin where StmtID = %1").arg(cash)), QStringLiteral("31"));
    // at() counts from 0, so index 29 is the line with Seq 30, the last but one of 31. Its final
    // <null> shows that the total has no lines to add.
    EXPECT_EQ(Q(lines.arg(cash)).at(29), QStringLiteral("30|0|Total|Cash & equivalent at the Beginning of Period|<null>|<null>"));
    // The line has an account row, but with neither a type nor an account in it. Without that row
    // the result would be an empty list instead.
    EXPECT_EQ(Q(QStringLiteral("select a.Seq, a.AccountType, a.AccountFrom from FStmtLAc a join FStmtLin l on l.StmtLinID = "
                               "a.StmtLinID where l.StmtID = %1 and l.LineHeading = 'Cash from Sales'").arg(cash)),
              QStringList{QStringLiteral("1|<null>|<null>")});
}

// A company made while the program speaks Indonesian gets its default statement layouts in
// Indonesian, their titles (what the statement editor and the balance sheet's format show) as
// well as their lines. (The column format stays as the program finds the defaults by it.)
TEST_F(NewCompanyTest, ACompanyMadeInIndonesianTitlesItsLayoutsInIndonesian)
{
    {
        // The language holds until the end of this block, so the rows are read after it has been
        // switched back. The Indonesian texts below must therefore come from the database and not
        // from a translation made while reading.
        ScopedIndonesianMessages indonesian;
        Create(NewPath(QStringLiteral("baru.fdb")));
    }
    EXPECT_EQ(Q(QStringLiteral("select StmtTitle from FStmt order by StmtID")),
              (QStringList{QStringLiteral("Neraca"), QStringLiteral("Laporan Laba Rugi"), QStringLiteral("Laporan Arus Kas Metode Langsung")}));
    // The first line of the balance sheet by Seq. FormatIndex 6 alone would match the cash flow
    // too, so IsDefault = 1 is needed.
    EXPECT_EQ(Q(QStringLiteral("select first 1 l.LineHeading from FStmtLin l join FStmt s on s.StmtID = l.StmtID where s.FormatIndex = 6 "
                               "and s.IsDefault = 1 order by l.Seq")),
              QStringList{QStringLiteral("AKTIVA")});
}

TEST_F(NewCompanyTest, WithoutDefaultsOnlyTheStructure)
{
    const QString path = NewPath(QStringLiteral("bare.fdb"));
    // The second argument skips the defaults, so the tables exist but have no rows.
    Create(path, true);
    // A count of 0 also proves that the table is there, as a query on a missing table would fail.
    for (const char* table : {"WareHS", "BranchCodes", "Company", "Users", "FStmt", "TAXTYPE_IN", "TAXTYPE_OUT"})
        EXPECT_EQ(Scalar(FDb, QStringLiteral("select count(*) from %1").arg(QLatin1String(table))), QStringLiteral("0")) << table;
    EXPECT_EQ(FBar.isVisible(), false);
}

TEST_F(NewCompanyTest, ExistingFileIsRefusedAndLeftUntouched)
{
    const QString path = NewPath(QStringLiteral("taken.fdb"));
    const QByteArray content("a company of someone else");
    {
        // The inner block closes the file before the creator meets it.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    TdbCreate creator;
    try {
        creator.CreateDatabase(&FDb, path, false, LocalInfo());
        // Returns from the test at once, so the checks below run just when the creation was
        // refused.
        FAIL() << "created over an existing file";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Database name already exist !, please choose another name."));
    }
    // The file is opened again and compared byte by byte, which shows it was neither replaced nor
    // written to.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), content);
    // The refusal leaves no connection open either, so the same object can be used for another
    // name.
    EXPECT_FALSE(FDb.Connected());
}

TEST_F(NewCompanyTest, MissingFolderIsReportedAsATypingMistake)
{
    TdbCreate creator;
    try {
        // Several levels of the path are missing, not just the last, and the message is the same
        // plain one about the folder.
        creator.CreateDatabase(&FDb, NewPath(QStringLiteral("no/such/folder/x.fdb")), false, LocalInfo());
        FAIL() << "created in a missing folder";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("KESTROVA cannot find the folder,\rplease check for typing mistake."));
    }
}

TEST_F(NewCompanyTest, FileNameWithQuoteIsCreatedUnderThatName)
{
    // Quotes at a word's middle, start and end. In an SQL text each would end the string literal
    // early unless it were doubled.
    const QString path = NewPath(QStringLiteral("PT O'Brien 'Jaya'.fdb"));
    Create(path, true);
    EXPECT_TRUE(QFile::exists(path));
    // The name reads back as it was given, with no doubled quotes left in it.
    EXPECT_EQ(FDb.DatabaseName(), path);
    EXPECT_TRUE(FDb.Connected());
}

TEST_F(NewCompanyTest, FailureWhileWritingDefaultsRemovesTheHalfMadeFile)
{
    const QString path = NewPath(QStringLiteral("half.fdb"));
    // The template step fails after the structure and the first rows are in place.
    const TDefaultTemplatesCreator previous = SetDefaultTemplatesCreator([](TIBDatabase*, TIBTransaction*) {
        throw Exception(QStringLiteral("template layouts failed"));
    });
    TdbCreate creator(&FBar);
    try {
        creator.CreateDatabase(&FDb, path, false, LocalInfo());
        // ADD_FAILURE lets the test go on where FAIL would return and skip putting back the
        // previous templates creator.
        ADD_FAILURE() << "a failing step reported success";
    } catch (const Exception& e) {
        // The step's own message reaches the caller unchanged; the clean-up after the failure does
        // not replace it.
        EXPECT_EQ(e.Message(), QStringLiteral("template layouts failed"));
    }
    SetDefaultTemplatesCreator(previous);
    // The database has to be disconnected before its file can be removed, so this check and the
    // next belong together.
    EXPECT_FALSE(QFile::exists(path)) << "the half-made company file was left behind";
    EXPECT_FALSE(FDb.Connected());
    // The bar was handed to the creator, which must not leave it showing after a failure.
    EXPECT_FALSE(FBar.isVisible());

    // The same name can be used again at once.
    Create(path);
    // One user row means that the second run went through the defaults, starting from a new file
    // and with the same FDb object.
    EXPECT_EQ(Scalar(FDb, QStringLiteral("select count(*) from Users")), QStringLiteral("1"));
}

TEST_F(NewCompanyTest, InstalledTemplateCreatorWritesInTheCreatorsTransaction)
{
    const QString path = NewPath(QStringLiteral("templates.fdb"));
    // The function gets the creator's own connection and transaction and does not commit. Its row
    // appears below because the creator commits that transaction afterwards.
    const TDefaultTemplatesCreator previous = SetDefaultTemplatesCreator([](TIBDatabase* db, TIBTransaction* tr) {
        TIBSQL q;
        q.SetDatabase(db);
        q.SetTransaction(tr);
        q.SetSQLText(QStringLiteral("insert into Template (TemplateID, TemplateType, Name) values (1, 0, 'Default')"));
        q.ExecQuery();
    });
    Create(path);
    // Put back before the check, and reached even when Create fails, as the ASSERT inside that
    // helper leaves the helper alone.
    SetDefaultTemplatesCreator(previous);
    EXPECT_EQ(Q(QStringLiteral("select TemplateID, Name from Template")), QStringList{QStringLiteral("1|Default")});
}

TEST_F(NewCompanyTest, SchemaScriptCommitsEveryTwoHundredStatementsAndStopsAtAFailure)
{
    // 452 statements: a table, two that are skipped, 448 rows and one that fails.
    const QString name = QStringLiteral("kestrova-test-%1.sql").arg(QCoreApplication::applicationPid());
    // The file is written beside the test program, while RunSchemaScript is later given the bare
    // name, so it has to look in that folder. The process number in the name keeps test runs going
    // on at the same time apart.
    const QString script = QCoreApplication::applicationDirPath() + QLatin1Char('/') + name;
    {
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The comment and the blank line are not statements of their own. CREATE TABLE is
        // statement 0, and the two skipped ones, SET AUTODDL and COMMIT WORK, are 1 and 2.
        f.write("/* numbered rows */\nCREATE TABLE NUMBERS (N INTEGER);\n\nSET AUTODDL ON;\nCOMMIT WORK;\n");
        // Row i is therefore statement i + 2: row 1 is statement 3 and row 448 is statement 450.
        for (int i = 1; i <= 448; ++i)
            f.write(QStringLiteral("INSERT INTO NUMBERS VALUES (%1);\n").arg(i).toUtf8());
        // Statement 451, the last one. The rows after the commit at statement 400, 399 to 448, are
        // not yet committed when it fails, so these 50 are lost.
        f.write("INSERT INTO NO_SUCH_TABLE VALUES (1);\n");
    }
    const QString path = NewPath(QStringLiteral("script.fdb"));
    // The database is made directly and not through Create, so NUMBERS is filled by this script
    // alone.
    FDb.SetDatabaseName(path);
    FDb.Params() << QStringLiteral("user_name=SYSDBA");
    FDb.CreateDatabase(8192);
    TIBTransaction tr;
    tr.SetDefaultDatabase(&FDb);
    TIBSQL q;
    q.SetDatabase(&FDb);
    q.SetTransaction(&tr);
    ScriptedDialogs dialogs;
    // The failure is shown in a message box, which would wait for a person if no answer were
    // prepared.
    dialogs.Answer(mrOk);
    TdbCreate creator(&FBar);
    try {
        // Returns normally just when all statements succeed. The transaction and the query belong
        // to the caller, which is why the test can look at the transaction afterwards.
        creator.RunSchemaScript(name, tr, q);
        ADD_FAILURE() << "the failing statement went unnoticed";
    } catch (const Exception& e) {
        // The exception carries a general text, while the server's own words go to the dialog
        // checked below.
        EXPECT_EQ(e.Message(), QStringLiteral("Error Create Database Schema"));
    }
    // Removed before the assertions, because a failing ASSERT_EQ would return and leave the file
    // beside the program.
    QFile::remove(script);
    ASSERT_EQ(dialogs.Messages().size(), 1);
    EXPECT_TRUE(dialogs.Messages()[0].contains(QStringLiteral("NO_SUCH_TABLE"))) << "the statement's own error is shown";
    // The failure ends the transaction, so none of the uncommitted rows can be committed later by
    // mistake.
    EXPECT_FALSE(tr.InTransaction());
    EXPECT_FALSE(FBar.isVisible());
    // Commits after statements 0, 200 and 400 (skipped ones count): row 398 is statement 400.
    EXPECT_EQ(Scalar(FDb, QStringLiteral("select count(*), min(N), max(N) from NUMBERS")), QStringLiteral("398|1|398"));
}

// The layout builder per account on a company with a small chart.
class CustomFSAccountTest : public CompanyTest {
protected:
    // Adds one account in the fixture's transaction without committing. An account with a parent
    // is marked as a sub-account (S = 1), one without gets S = 0 and a null parent. The callers
    // add a parent before its children.
    void Account(const QString& no, const QString& name, int type, const QString& parent = QString())
    {
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(Tr.get());
        // Values go in as parameters, so a name with a quote such as "Beban O'Neil" needs no
        // escaping.
        q.SetSQLText(QStringLiteral("insert into GLAccnt (GLAccount, AccountName, AccountType, SubAccount, ParentAccount) "
                                    "values (:A, :N, :T, :S, :P)"));
        q.ParamByName(QStringLiteral("A")).SetAsString(no);
        q.ParamByName(QStringLiteral("N")).SetAsString(name);
        q.ParamByName(QStringLiteral("T")).SetAsInteger(type);
        q.ParamByName(QStringLiteral("S")).SetAsInteger(parent.isEmpty() ? 0 : 1);
        if (parent.isEmpty())
            q.ParamByName(QStringLiteral("P")).Clear();
        else
            q.ParamByName(QStringLiteral("P")).SetAsString(parent);
        q.ExecQuery();
    }
};

TEST_F(CustomFSAccountTest, AccountTreesAndCurrentEarningRanges)
{
    // An account without children becomes a Detail line, here Kas at depth 3 under the "Cash and
    // Bank" block.
    Account(QStringLiteral("1100"), QStringLiteral("Kas"), 7);
    // Bank has children, so it becomes a Heading and a Total around them and has no account row of
    // its own. Its total adds the details beneath at any depth: 6 (Bank BCA) and 8 (Giro Mandiri).
    Account(QStringLiteral("1200"), QStringLiteral("Bank"), 7);
    Account(QStringLiteral("1210"), QStringLiteral("Bank BCA"), 7, QStringLiteral("1200"));
    Account(QStringLiteral("1220"), QStringLiteral("Bank Mandiri"), 7, QStringLiteral("1200"));
    // A third level: it turns Bank Mandiri into a heading too, and its own line stands at depth 5.
    Account(QStringLiteral("1221"), QStringLiteral("Giro Mandiri"), 7, QStringLiteral("1220"));
    Account(QStringLiteral("4000"), QStringLiteral("Penjualan"), 17);
    Account(QStringLiteral("4100"), QStringLiteral("Pendapatan Lain"), 21);
    // An equity account whose number lies among the profit-and-loss ones. It cuts the range of
    // current earnings in two, 4000 to 4100 and 4600 to 4999; one range from 4000 to 4999 would
    // count this equity account as earnings.
    Account(QStringLiteral("4500"), QStringLiteral("Ekuitas Sela"), 16);
    Account(QStringLiteral("4600"), QStringLiteral("Beban"), 19);
    Account(QStringLiteral("4999"), QStringLiteral("Beban O'Neil"), 20);

    TIBSQL a, b;
    // Both queries work in Tr, so each sees the rows the other has written and the uncommitted
    // accounts above.
    for (TIBSQL* q : {&a, &b}) {
        q->SetDatabase(Db.get());
        q->SetTransaction(Tr.get());
    }
    TCustomFS fs(&a, &b);
    // The quotes in the title check that it reaches the table unharmed, as the first comparison
    // below shows.
    fs.SetBalanceSheetTitle(QStringLiteral("Neraca 'Utama'"));
    // Format 7 gives the multi-period layout, stored with IsDefault 0, so it does not count as the
    // default balance sheet.
    fs.BuildBalanceSheet(7);
    // Scalar is given the connection and not Tr, so it does not see the builder's uncommitted
    // rows. max() over no rows is null, which is what the check on id expects.
    const QString id = Scalar(*Db, QStringLiteral("select max(StmtID) from FStmt"));
    // Not yet committed: read through the builder's own transaction.
    auto rows = [&](const QString& sql) { return RowsOf(a, sql); };
    EXPECT_EQ(rows(QStringLiteral("select StmtTitle, ColumnFormat, IsDefault from FStmt")),
              QStringList{QStringLiteral("Neraca 'Utama'|Balance: Multi Period|0")});
    EXPECT_EQ(id, QStringLiteral("<null>")) << "the builder never commits";
    // The cash-and-bank block: heading, Kas, the Bank tree nested, then the block's total.
    EXPECT_EQ(rows(QStringLiteral(
                  "select l.LineNo, l.LineType, l.LineHeading, (select list(s.Seq, ',') from FStmtLTo t join FStmtLin s on "
                  "s.StmtLinID = t.StmtLinID where t.TotalLineSeq = l.StmtLinID), (select list(coalesce(c.AccountFrom, ''), ',') "
                  "from FStmtLAc c where c.StmtLinID = l.StmtLinID) from FStmtLin l where l.Seq between 3 and 13 order by l.Seq")),
              (QStringList{
                  QStringLiteral("2|Heading|Cash and Bank|<null>|<null>"),
                  QStringLiteral("3|Detail|Kas|<null>|1100"),
                  QStringLiteral("3|Heading|Bank|<null>|<null>"),
                  QStringLiteral("4|Detail|Bank BCA|<null>|1210"),
                  QStringLiteral("4|Heading|Bank Mandiri|<null>|<null>"),
                  QStringLiteral("5|Detail|Giro Mandiri|<null>|1221"),
                  QStringLiteral("4|Total|Total Bank Mandiri|8|<null>"),
                  QStringLiteral("3|Total|Total Bank|6,8|<null>"),
                  QStringLiteral("2|Total|Total Cash and Bank|4,6,8|<null>"),
                  QStringLiteral("2|Heading|Account Receivable|<null>|<null>"),
                  QStringLiteral("2|Total|Total Account Receivable|<null>|<null>"),
              }));
    // Profit-and-loss accounts 4000 to 4999 around the equity account 4500.
    EXPECT_EQ(rows(QStringLiteral("select a.Seq, a.AccountFrom, a.AccountTo from FStmtLAc a join FStmtLin l on l.StmtLinID = "
                                  "a.StmtLinID where l.LineHeading = 'Current Earning of The Year' order by a.Seq")),
              (QStringList{QStringLiteral("1|4000|4100"), QStringLiteral("2|4600|4999")}));
    // Other assets per account: the line adds up the other-asset accounts, so the statement
    // balances.
    EXPECT_EQ(rows(QStringLiteral("select a.AccountType from FStmtLAc a join FStmtLin l on l.StmtLinID = a.StmtLinID where "
                                  "l.LineHeading = 'Other Assets'")),
              QStringList{QStringLiteral("6")});
}

TEST_F(CustomFSAccountTest, EnsureRoutinesBuildEachDefaultOnce)
{
    // Ends the fixture's transaction, as the Ensure routines are given just the connection and do
    // not work in Tr.
    Tr->Commit();
    // The first round builds the three layouts; the second has to find them and add nothing.
    for (int round = 0; round < 2; ++round) {
        EnsureDefaultBalanceSheet(Db.get());
        EnsureDefaultIncomeStatement(Db.get());
        EnsureDefaultCashFlowDirect(Db.get());
    }
    // Each line ends in its count, so a layout built twice would show as 2. The three are the
    // income statement (1, 1), the balance sheet (6, 1) and the cash flow (6, 3).
    EXPECT_EQ(Rows(*Db, QStringLiteral("select FormatIndex, IsDefault, count(*) from FStmt group by 1, 2 order by 1, 2")),
              (QStringList{QStringLiteral("1|1|1"), QStringLiteral("6|1|1"), QStringLiteral("6|3|1")}));
    // Tr is active again at the end, as it was when the test began.
    Tr->StartTransaction();
}

// The defaults are found by their column format's name in the current language: a company whose
// default balance sheet was made in English gets a second one, named in Indonesian, the first time
// it is asked for in Indonesian, and no third after that.
TEST_F(CustomFSAccountTest, TheDefaultIsLookedForUnderTheCurrentLanguagesColumnFormat)
{
    Tr->Commit();
    // Made before any switch of language, so its column format is stored in English.
    EnsureDefaultBalanceSheet(Db.get());
    for (int round = 0; round < 2; ++round) {
        // Lives for one round, so the language is switched back and set again in between. The
        // second round must find the layout made in the first.
        ScopedIndonesianMessages indonesian;
        EnsureDefaultBalanceSheet(Db.get());
    }
    // One row for each language's name. A repeated build would raise a count to 2, and a lookup
    // that ignored the language would leave out the "Saldo: Standard" row.
    EXPECT_EQ(Rows(*Db, QStringLiteral("select ColumnFormat, count(*) from FStmt where IsDefault = 1 group by 1 order by 1")),
              (QStringList{QStringLiteral("Balance: Standard|1"), QStringLiteral("Saldo: Standard|1")}));
    Tr->StartTransaction();
}

// Each build steps the progress bar it is given: nine times for a balance sheet, twice for an
// income statement and twice for a direct cash flow.
TEST_F(CustomFSAccountTest, EachBuildStepsTheProgressBarAsOftenAsItHasSteps)
{
    TIBSQL a, b;
    for (TIBSQL* q : {&a, &b}) {
        q->SetDatabase(Db.get());
        q->SetTransaction(Tr.get());
    }
    QProgressBar bar;
    // The three builds together make 9 + 2 + 2 = 13 steps, well inside the range. QProgressBar
    // ignores a value beyond its maximum, so a small range would hide steps.
    bar.setRange(0, 100);
    // A new QProgressBar stands below its minimum until it gets a value, so it is set to 0 to make
    // the first difference count right.
    bar.setValue(0);
    TCustomFS fs(&a, &b);
    fs.SetProgressBar(&bar);
    fs.SetAccountDetail(false);
    // The three builders have the same signature, so a pointer to member lets one loop call each
    // with its format index and expected number of steps.
    const struct {
        void (TCustomFS::*Build)(int);
        int Index, Steps;
    } builds[] = {{&TCustomFS::BuildBalanceSheet, 6, 9}, {&TCustomFS::BuildIncomeStatement, 1, 2}, {&TCustomFS::BuildCashFlowDirect, 6, 2}};
    for (const auto& build : builds) {
        // The bar is not reset between builds and runs 0, 9, 11, 13, so each build is measured
        // from where the one before it stopped.
        const int before = bar.value();
        (fs.*build.Build)(build.Index);
        EXPECT_EQ(bar.value() - before, build.Steps) << build.Index;
    }
}

} // namespace
