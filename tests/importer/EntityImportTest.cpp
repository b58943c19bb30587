// The import of fixed-asset types and assets, departments, projects, categories, labour costs,
// price analyses, selling prices and bills of material: source files written as a clerk would
// bring them, read through the kind's driver as the registry makes it, mapped column by column,
// the heading row deleted in the data view, lookups translated as the translation dialog does,
// then imported. Plain SQL afterwards: every record and reference as the file holds it, asset
// costs posted with a balanced ledger, the lines of the documents, the error log holding
// exactly the refused rows with their reasons, and the corrected log imported again.

// zlib's headers (which the other tests of this folder bring in first when they are compiled as
// one) define FAR away, a right's name in the rights record.
#ifdef FAR
#undef FAR
#endif

#include "importer/ImportDM.h"
#include "importer/ImportData.h"
#include "importer/ImportDataFixAsset.h"
#include "importer/ImportDataProject.h"
#include "importer/ImportDataText.h"
#include "importer/ImportDriverRegistry.h"
#include "importer/ImportEntityText.h"
#include "importer/ImportText.h"

#include "ImportTestSupport.h"
#include "support/CompanyFixture.h"
#include "support/QStringPrint.h"
#include "support/XlsWriter.h"

#include "core/GlobalData.h"
#include "core/UserPrivilage.h"
#include "core/UtilityQuery.h"
#include "data/DB.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "data/IBCustomDataSet.h"
#include "setup/DepartmentDM.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QProgressBar>
#include <gtest/gtest.h>
#include <shapefil.h>
#include <xlsxwriter.h>
extern "C" {
#include <paradox.h>
}

using namespace testsupport;

namespace entityimport {

using importtest::Row;
using importtest::ClerkAtFirstRow;
using importtest::SourceCompany;

// Import types of the wizard.
enum : int {
    // These numbers go to CreateImportDriver through Prepare and choose the driver, so they have
    // to agree with the registry. They are listed by subject, not by value, and the gaps are
    // numbers that no test here needs.
    tyFiscalFA = 2, tyFAType = 4, tyFixedAsset = 6, tyDept = 7, tyProject = 8, tyItemCategory = 9, tyAnalysis = 10,
    tySalesPrice = 11, tyBOM = 12, tyWpaCategory = 13, tyLabourCost = 14
};

// Common ground of the tests: a company database with one user, one currency, a small chart of
// accounts and a few master records. A test normally calls Prepare to get a mapped driver, Run to
// import and commit, and then compares plain SQL results, LastMessage and the log file named by
// LastLog.
class EntityImportTest : public importtest::ImportCompanyTest {
protected:
    void SetUp() override
    {
        // The base goes first, because the statements below already use its database, its
        // transaction and its query Q.
        ImportCompanyTest::SetUp();
        // The clerk holds every right of the rights record.
        Q.SetDatabase(Db.get());
        Q.SetTransaction(Tr.get());
        // The rights are read from the system tables instead of being listed, so a right added to
        // USERS later is granted too. Type 7 is Firebird's SMALLINT; USERLEVEL shares that type
        // but is excluded, so it keeps its value. The trim removes the blanks that pad system
        // names, which would otherwise end up inside the column names built below.
        const QStringList rights = Rows(QStringLiteral(
            "select trim(rf.RDB$FIELD_NAME) from RDB$RELATION_FIELDS rf join RDB$FIELDS f on f.RDB$FIELD_NAME = "
            "rf.RDB$FIELD_SOURCE where rf.RDB$RELATION_NAME = 'USERS' and f.RDB$FIELD_TYPE = 7 and rf.RDB$FIELD_NAME <> 'USERLEVEL'"));
        // The reading of the system tables ends here, and a new transaction is left open for the
        // statements that follow.
        Tr->Commit();
        Tr->StartTransaction();
        QStringList sets;
        for (const QString& r : rights)
            sets << r + QStringLiteral("=1");
        // The list becomes one statement such as "update USERS set A=1,B=1 where USERID=41". It
        // needs at least one right: with an empty list nothing would stand between "set" and
        // "where" and the SQL would be invalid.
        ExecCommit(QStringLiteral("update USERS set ") + sets.join(QLatin1Char(',')) + QStringLiteral(" where USERID=41"));
        SetCurrentUserID(41);
        // The reload comes after the rights were committed and after user 41 became the current
        // user; before either step it would read other rights than the ones the drivers of these
        // tests are meant to run under.
        GetUserPrivilage()->Reload();
        // The order follows the references: the currency before the accounts, the accounts before
        // the default accounts, the fiscal type before the asset type that names it. Later
        // expectations rest on these values: books starting on 2026-01-01 decide what counts as an
        // opening balance, customer 7 is the one a project links to, and asset type 1 is 'Mobil'.
        for (const char* sql : {
                 "insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) values (1, 'IDR', 1, 0)",
                 "update or insert into COMPANY (COMPANYNO, COMPANYNAME, DEFAULTCURRENCYID, FISCALYEAR, STARTDATE, RESERVED3) "
                 "values (0, 'PT Uji', 1, 2026, '2026-01-01', 'AVERAGE') matching (COMPANYNO)",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1101', 'Kas', 7, 1)",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1301', 'Persediaan', 9, 1)",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1801', 'Kendaraan', 11, 1)",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1802', 'Akum. Peny. Kendaraan', 12, 1)",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('3101', 'Ekuitas Saldo Awal', 16, 1)",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('4101', 'Penjualan', 17, 1)",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('5101', 'HPP', 18, 1)",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('6301', 'Beban Penyusutan', 19, 1)",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('6401', 'Beban Upah', 19, 1)",
                 "insert into DEFACCNT (NAME, GLACCOUNT) values ('OPENING BALANCE EQUITY', '3101')",
                 "insert into DEFACCNT (NAME, GLACCOUNT) values ('ITEM_INVENTORY', '1301')",
                 "insert into DEFACCNT (NAME, GLACCOUNT) values ('ITEM_SALES', '4101')",
                 "insert into DEFACCNT (NAME, GLACCOUNT) values ('ITEM_COGS', '5101')",
                 "insert into FAFISCAL (ASSETFISTYPE, FAFISDESC, FISRATE, FISESTLIFE, DEPRMETHOD) values (1, 'Kelompok 1', 25, '4', 11)",
                 "insert into FASETTYP (ASSETTYPE, FATYPEDESC, AFISTYPEID) values (1, 'Mobil', 1)",
                 "insert into PERSONDATA (ID, PERSONNO, NAME, PERSONTYPE) values (7, 'C-1', 'PT Pelanggan', 0)",
                 "insert into WAREHS (WAREHOUSEID, NAME) values (1, 'Pusat')"})
            ExecCommit(QString::fromLatin1(sql));
        // The drivers write their error logs into this folder and nearly all tests read them back,
        // so a test without the folder stops here.
        ASSERT_TRUE(Logs.isValid());
    }

    // The driver of the import type over the file, read, with the clerk's steps: the translation
    // dialog answered by picking for each source text the record it names (by name or number),
    // the heading row deleted, the columns mapped by their captions (one caption may take several
    // columns).
    std::unique_ptr<TImportData> Prepare(int type, const QString& file, const QStringList& captions, bool createNew = false,
                                         bool heading = true)
    {
        // The driver works on the fixture's own database and transaction, so Run can commit its
        // work and the checks can read it. The check below is an EXPECT because googletest allows
        // fatal assertions only in functions returning void, and this one returns the driver.
        std::unique_ptr<TImportData> driver = CreateImportDriver(type, nullptr, file, 41, Tr.get(), Db.get());
        EXPECT_TRUE(driver);
        // With createNew a row may name an item or a cost the company does not have yet, and the
        // import makes it. Without it the number has to exist. The choice is made before the
        // clerk's steps, which already work with the driver.
        driver->SetCreateNew(createNew);
        ClerkSteps(*driver, captions, heading);
        return driver;
    }

    // The closing message the import is expected to show. Both numbers count rows of the source,
    // not the documents made from them: two bills built from four rows, beside a refused bill of
    // two rows, give Imported(4, 2).
    static QString Imported(int ok, int failed) { return Format(ImportDataText::STR_RECORDS_IMPORTED.Text(), {ok, failed}); }

    // Runs the import and commits.
    void Run(TImportData& driver)
    {
        // Some tests run two imports. Emptying both strings keeps the message and log of the first
        // from passing for those of the second.
        LastLog.clear();
        LastMessage.clear();
        // A fatal failure returns from Run only, not from the test that called it. LastMessage is
        // streamed because it may already hold what the driver reported before the exception.
        ASSERT_NO_THROW(driver.RunImport()) << LastMessage.toStdString();
        // The import may have ended the transaction itself, so the commit depends on its state.
        // Afterwards a new transaction is open in either case, which the queries of the tests and
        // a second driver rely on.
        if (Tr->InTransaction())
            Tr->Commit();
        Tr->StartTransaction();
    }
};

// A name of this length is refused with STR_NAME_TOO_LONG, both for a department and for the two
// kinds of categories. Shortening it would turn those refusals into imports and change the
// expected counts.
const QString Long61 = QString(61, u'x');

} // namespace entityimport

using namespace entityimport;

// ---- departments, projects, categories and labour costs

TEST_F(EntityImportTest, DepartmentsAreTopLevelAndTheirTextsAreCutToTheirColumns)
{
    // A description that is too long is treated differently from a name that is too long: of these
    // 300 characters 240 are stored and the row is imported, whereas the 61 characters of the last
    // row's name refuse that row.
    const QString longDescription(300, u'd');
    const QList<Row> rows = {{QStringLiteral("No"), QStringLiteral("Nama"), QStringLiteral("Ket"), QStringLiteral("Kontak")},
                             {QStringLiteral("D-01"), QStringLiteral("Penjualan"), longDescription, QStringLiteral("Budi")},
                             {QStringLiteral("D-02"), QStringLiteral("Gudang"), QString(), QString()},
                             {QStringLiteral("D'03"), QStringLiteral("Kutip"), QString(), QString()},
                             {QStringLiteral("D-04"), Long61, QString(), QString()}};
    // The captions stand in the order of the file's columns, the first for column "No" and the
    // last for "Kontak".
    auto driver = Prepare(tyDept, WriteText(QStringLiteral("dept.csv"), rows),
                          {QStringLiteral("Dept. No."), QStringLiteral("Dept. Name"), QStringLiteral("Description"),
                           QStringLiteral("Contact Name")});
    Run(*driver);
    // Four rows follow the heading. D-01 and D-02 are imported; D'03 fails for the quote in its
    // number and D-04 for the length of its name.
    EXPECT_EQ(LastMessage, Imported(2, 2));
    // The condition on ISROOT leaves out the root record, which no row of the file made. The two
    // zeros at the end of each line show a department without a parent and without indentation;
    // the coalesce lets null count as zero there.
    EXPECT_EQ(Rows(QStringLiteral("select DEPTNO, DEPTNAME, char_length(DESCRIPTION), coalesce(CONTACT_NAME, ''), "
                                  "coalesce(SUBDEPTID, 0), coalesce(INDENTLEVEL, 0) from DEPARTMENT where coalesce(ISROOT, 0) = 0 "
                                  "order by DEPTNO")),
              QStringList({QStringLiteral("D-01|Penjualan|240|Budi|0|0"), QStringLiteral("D-02|Gudang|0||0|0")}));
    // The log keeps the order of the file and repeats the refused row joined by semicolons,
    // followed by the column, the offending value and the reason. The texts come from the
    // program's own constants, so a change of wording does not break the test.
    EXPECT_EQ(LogLines(LastLog),
              QStringList({Refusal(rows[3].join(u';'), QStringLiteral("Dept. No."), QStringLiteral("D'03"),
                                   ImportText::STR_CONTAIN_QUOTE.Text()),
                           Refusal(rows[4].join(u';'), QStringLiteral("Dept. Name"), Long61, ImportText::STR_NAME_TOO_LONG.Text())}));
}

TEST_F(EntityImportTest, ADepartmentAClerkSavesDuringTheImportStaysAndItsRowFails)
{
    // The heading is rows[0], so the data row of D-4 has index 4, which the check of the log below
    // depends on.
    QList<Row> rows = {{QStringLiteral("No"), QStringLiteral("Nama")}};
    for (int i = 1; i <= 5; ++i)
        rows << Row({QStringLiteral("D-%1").arg(i), QStringLiteral("Bagian %1").arg(i)});
    auto driver = Prepare(tyDept, WriteText(QStringLiteral("dept.csv"), rows), {QStringLiteral("Dept. No."), QStringLiteral("Dept. Name")});
    // The clerk saves D-4 on the department card of another attachment as the import begins.
    ClerkAtFirstRow clerk(Company.Path(), [&](TIBDatabase* db, TIBTransaction* tr) {
        // The card gets the database and transaction handed to the callback, not the fixture's.
        // The two savers are therefore separate attachments, and the import meets a committed
        // record of somebody else instead of its own.
        TdmDepartment card(nullptr, db, tr, -1, 41, 0);
        card.SetRegisterEvents(false);
        card.ConnectDatabase();
        TDataSet* ds = card.DataSet();
        // Connecting may already have put the dataset into insert mode. Append is called only when
        // it has not, since a second call would begin another record.
        if (ds->State() != TDataSetState::dsInsert)
            ds->Append();
        ds->FieldByName(QStringLiteral("DEPTNO"))->SetAsString(QStringLiteral("D-4"));
        ds->FieldByName(QStringLiteral("DEPTNAME"))->SetAsString(QStringLiteral("Dari Kasir"));
        card.SaveDepartment();
    });
    // The clerk is tied to the import by this progress bar, so it has to be set before Run.
    // Without it the callback would not take place, all five rows would be imported, and the check
    // of clerk.Done would fail.
    driver->ProgressBar = &clerk.Progress;
    Run(*driver);
    EXPECT_TRUE(clerk.Done);
    EXPECT_EQ(LastMessage, Imported(4, 1));
    // The name shows whose record survived: "Dari Kasir" is the clerk's, while the file has
    // "Bagian 4" for the same number. The five records counted next are the four imported ones and
    // the clerk's.
    EXPECT_EQ(Scalar(QStringLiteral("select DEPTNAME from DEPARTMENT where DEPTNO = 'D-4'")), QStringLiteral("Dari Kasir"));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from DEPARTMENT where DEPTNO starting with 'D-'")), QStringLiteral("5"));
    const QStringList log = LogLines(LastLog);
    ASSERT_EQ(log.size(), 1);
    // Only the row and the mark before the reason are compared. The reason comes from the refused
    // save, and its wording is not fixed by this test.
    EXPECT_TRUE(log[0].startsWith(rows[4].join(u';') + QStringLiteral(" #"))) << log[0].toStdString();
}

TEST_F(EntityImportTest, ProjectsAreTopLevelWithTheCustomerTheirTextNames)
{
    const QList<Row> rows = {{QStringLiteral("No"), QStringLiteral("Nama"), QStringLiteral("Pelanggan"), QStringLiteral("Manajer")},
                             {QStringLiteral("PR-1"), QStringLiteral("Gedung A"), QStringLiteral("PT Pelanggan"), QStringLiteral("Ani")},
                             // no customer named: none linked
                             {QStringLiteral("PR-2"), QStringLiteral("Gedung B"), QString(), QString()},
                             // the number is there already
                             {QStringLiteral("PR-1"), QStringLiteral("Gedung C"), QString(), QString()}};
    auto driver = Prepare(tyProject, WriteText(QStringLiteral("proyek.csv"), rows),
                          {QStringLiteral("Project No"), QStringLiteral("Project Name"), QStringLiteral("Linked Customer"),
                           QStringLiteral("Manager Name")});
    Run(*driver);
    // PR-1 appears twice in the file. The first row takes the number, so the third one is refused
    // although the company had no such project before the import.
    EXPECT_EQ(LastMessage, Imported(2, 1));
    // The 7 is the ID of 'PT Pelanggan' from SetUp, found by the name in the file. PR-2 shows -1,
    // which the query puts in place of null, so no customer was linked. The last value adds parent
    // and indentation, and 0 stands for a project at the top level.
    EXPECT_EQ(Rows(QStringLiteral("select PROJECTNO, PROJECTNAME, coalesce(LINKEDCUSTOMER, -1), coalesce(MANAGERNAME, ''), "
                                  "coalesce(SUBPROJECTID, 0) + coalesce(INDENTLEVEL, 0) from PROJECT where coalesce(ISROOT, 0) = 0 order by PROJECTNO")),
              QStringList({QStringLiteral("PR-1|Gedung A|7|Ani|0"), QStringLiteral("PR-2|Gedung B|-1||0")}));
    const QStringList log = LogLines(LastLog);
    ASSERT_EQ(log.size(), 1) << log.join(u'\n').toStdString();
    EXPECT_TRUE(log[0].startsWith(rows[3].join(u';') + QStringLiteral(" #"))) << log[0].toStdString();
}

TEST_F(EntityImportTest, CategoriesOfItemsAndOfPriceAnalysesAreNamesOnly)
{
    // The two kinds differ in their import type and target table only, so one body serves both.
    // Since they write to separate tables, "Bahan" of the first pass is no duplicate in the
    // second.
    struct Case {
        int Type;
        const char* Table;
    } const cases[] = {{tyItemCategory, "ITEMCATEGORY"}, {tyWpaCategory, "PPACATEGORY"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Table);
        const QList<Row> rows = {{QStringLiteral("Kategori")}, {QStringLiteral("Bahan")}, {QStringLiteral("Jasa")}, {Long61},
                                 {QStringLiteral("Bahan")}};
        auto driver = Prepare(c.Type, WriteText(QStringLiteral("kategori.csv"), rows), {QStringLiteral("Category Name")});
        Run(*driver);
        // Of four names "Bahan" and "Jasa" are stored. The name of 61 characters is too long, and
        // the second "Bahan" repeats one that this same import has just made.
        EXPECT_EQ(LastMessage, Imported(2, 2));
        // No condition restricts the query, so it also shows that nothing but the two names is in
        // the table.
        EXPECT_EQ(Rows(QStringLiteral("select NAME from %1 order by NAME").arg(QLatin1String(c.Table))),
                  QStringList({QStringLiteral("Bahan"), QStringLiteral("Jasa")}));
        const QStringList log = LogLines(LastLog);
        ASSERT_EQ(log.size(), 2) << log.join(u'\n').toStdString();
        // With a single column the text of the row and the offending value are the same, which is
        // why Long61 is passed twice.
        EXPECT_EQ(log[0], Refusal(Long61, QStringLiteral("Category Name"), Long61, ImportText::STR_NAME_TOO_LONG.Text()));
        EXPECT_TRUE(log[1].startsWith(QStringLiteral("Bahan #"))) << log[1].toStdString();
    }
}

TEST_F(EntityImportTest, LabourCostsTakeTheirTypeAndAccountAndARowWithoutNumberIsRefusedByName)
{
    // LC-3 has a type that is neither of the two known texts. It is not refused: the checks below
    // expect it with type 0, the same as "Direct Cost", while "Indirect Cost" gives 1.
    const QList<Row> rows = {{QStringLiteral("No"), QStringLiteral("Nama"), QStringLiteral("Jenis"), QStringLiteral("Akun")},
                             {QStringLiteral("LC-1"), QStringLiteral("Tukang batu"), QStringLiteral("Direct Cost"), QStringLiteral("6401")},
                             {QStringLiteral("LC-2"), QStringLiteral("Mandor"), QStringLiteral("Indirect Cost"), QStringLiteral("6401")},
                             {QStringLiteral("LC-3"), QStringLiteral("Kuli"), QStringLiteral("Lain"), QStringLiteral("6401")},
                             {QString(), QStringLiteral("Tanpa Nomor"), QStringLiteral("Direct Cost"), QStringLiteral("6401")}};
    const QStringList captions = {QStringLiteral("Cost No"), QStringLiteral("Description"), QStringLiteral("Cost Type"),
                                  QStringLiteral("Expense Account")};
    // Without the expense account the kind cannot run: it has no default for it.
    {
        // The first three captions leave the account column of the file unmapped. The account is
        // in the file all the same, so the exception below is about the mapping and not about the
        // data.
        auto driver = Prepare(tyLabourCost, WriteText(QStringLiteral("upah.csv"), rows), captions.mid(0, 3));
        // The exception is caught by hand because its text is checked too: it has to name the
        // column the clerk forgot. If the import returns normally, ADD_FAILURE reports that.
        try {
            driver->RunImport();
            ADD_FAILURE() << "ran without the expense account";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), Format(ImportDataText::STR_NOT_MAPPED.Text(), {QStringLiteral("Expense Account")}));
        }
        // Whatever the stopped run left open is undone, and a new transaction is started for the
        // second driver, which works on the same one.
        if (Tr->InTransaction())
            Tr->Rollback();
        Tr->StartTransaction();
    }
    auto driver = Prepare(tyLabourCost, WriteText(QStringLiteral("upah.csv"), rows), captions);
    Run(*driver);
    EXPECT_EQ(LastMessage, Imported(3, 1));
    // The query has no condition, so it also shows that the stopped run above stored nothing and
    // that the row without a number left no record.
    EXPECT_EQ(Rows(QStringLiteral("select PROJECTCOSTNO, coalesce(COSTTYPE, 0), EXPENSEACCOUNT from PROJECTCOST order by PROJECTCOSTNO")),
              QStringList({QStringLiteral("LC-1|0|6401"), QStringLiteral("LC-2|1|6401"), QStringLiteral("LC-3|0|6401")}));
    EXPECT_EQ(LogLines(LastLog),
              QStringList{ErrorLine(rows[4].join(u';'), Format(ImportDataText::STR_MUST_HAVE_VALUE.Text(),
                                                               {ImportEntityText::STR_COST_NO.Text()}))});
    // The log given its number imports the row.
    QFile log(LastLog);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The refused row began with an empty cell, so its log line starts with a semicolon. Putting
    // "LC-4" before it fills that first cell: ";Tanpa Nomor;Direct Cost;6401 #..." becomes
    // "LC-4;Tanpa Nomor;Direct Cost;6401 #...". The reason behind the mark stays in the line, and
    // the import must cope with it.
    const QString corrected = QStringLiteral("LC-4") + QString::fromUtf8(log.readAll());
    log.close();
    // The line is handed over as one cell, its semicolons already dividing the columns, and
    // trimmed of its line end. The last argument says there is no heading: the only row is data,
    // and deleting it as a heading would leave nothing to import.
    auto again = Prepare(tyLabourCost, WriteText(QStringLiteral("upah-perbaikan.log"), {Row{corrected.trimmed()}}), captions, false, false);
    Run(*again);
    EXPECT_EQ(LastMessage, Imported(1, 0));
    EXPECT_EQ(Rows(QStringLiteral("select PROJECTCOSTNO, EXPENSEACCOUNT from PROJECTCOST where PROJECTCOSTNO = 'LC-4'")),
              QStringList({QStringLiteral("LC-4|6401")}));
}

// ---- fixed-asset types and fixed assets

TEST_F(EntityImportTest, FiscalTypesAndAssetTypesAreImportedThroughTheirCards)
{
    // The third life, "1x", is no number, so that row is refused and the other two go in.
    const QList<Row> fiscal = {{QStringLiteral("Nama"), QStringLiteral("Metode"), QStringLiteral("Umur")},
                               {QStringLiteral("Kelompok 2"), QStringLiteral("Straight Line Method"), QStringLiteral("8")},
                               {QStringLiteral("Bangunan Permanen"), QStringLiteral("Declining Method"), QStringLiteral("20")},
                               {QStringLiteral("Kelompok 3"), QStringLiteral("Straight Line Method"), QStringLiteral("1x")}};
    auto driver = Prepare(tyFiscalFA, WriteText(QStringLiteral("fiskal.csv"), fiscal),
                          {QStringLiteral("Fiscal Fixed Asset Type"), QStringLiteral("Fiscal Depreciation Method"),
                           QStringLiteral("Fiscal Estimated Life")});
    Run(*driver);
    EXPECT_EQ(LastMessage, Imported(2, 1));
    // The rate is not in the file but follows from method and life. Straight line over 8 years
    // gives 100 / 8 = 12.5; the declining method over 20 years gives twice the straight rate, 2 *
    // 100 / 20 = 10. The condition leaves out the fiscal type SetUp inserted.
    EXPECT_EQ(Rows(QStringLiteral("select FAFISDESC, DEPRMETHOD, FISESTLIFE, FISRATE from FAFISCAL where ASSETFISTYPE <> 1 "
                                  "order by FAFISDESC")),
              QStringList({QStringLiteral("Bangunan Permanen|13|20|10"), QStringLiteral("Kelompok 2|11|8|12.5")}));
    ASSERT_EQ(LogLines(LastLog).size(), 1);
    EXPECT_TRUE(LogLines(LastLog)[0].startsWith(fiscal[3].join(u';') + QStringLiteral(" #")));

    const QList<Row> types = {{QStringLiteral("Jenis"), QStringLiteral("Fiskal")},
                              {QStringLiteral("Truk"), QStringLiteral("Kelompok 2")},
                              {QStringLiteral("Gedung"), QStringLiteral("Bangunan Permanen")},
                              // a name the types have already
                              {QStringLiteral("Mobil"), QStringLiteral("Kelompok 1")}};
    // This driver is made after the first import was committed, because "Kelompok 2" and "Bangunan
    // Permanen" are fiscal types which only that import created. Prepared earlier, the clerk's
    // translation would not find them.
    auto typeDriver = Prepare(tyFAType, WriteText(QStringLiteral("jenis.csv"), types),
                              {QStringLiteral("Fixed Asset Type"), QStringLiteral("Fiscal Fixed Asset Type")});
    Run(*typeDriver);
    EXPECT_EQ(LastMessage, Imported(2, 1));
    // "Mobil" with "Kelompok 1" comes from SetUp. It appears once, so the refused row of that name
    // neither doubled nor changed it.
    EXPECT_EQ(Rows(QStringLiteral("select t.FATYPEDESC, f.FAFISDESC from FASETTYP t join FAFISCAL f on f.ASSETFISTYPE = t.AFISTYPEID "
                                  "order by t.FATYPEDESC")),
              QStringList({QStringLiteral("Gedung|Bangunan Permanen"), QStringLiteral("Mobil|Kelompok 1"),
                           QStringLiteral("Truk|Kelompok 2")}));
    ASSERT_EQ(LogLines(LastLog).size(), 1);
    EXPECT_TRUE(LogLines(LastLog)[0].startsWith(types[3].join(u';') + QStringLiteral(" #")));
}

namespace entityimport {

// The list serves both as the heading row of the file and as the mapping, so its order is the
// order of the cells that Asset builds. "Expenditure" stands twice on purpose: columns 12 and 13
// are both mapped to it, and their amounts are added to one cost.
const QStringList AssetCaptions = {QStringLiteral("Asset Code"),           QStringLiteral("Asset Description"),
                                   QStringLiteral("Fixed Asset Type"),     QStringLiteral("Purchase Date"),
                                   QStringLiteral("Usage Date"),           QStringLiteral("Estimated Life (Year)"),
                                   QStringLiteral("Estimated Life (Month)"), QStringLiteral("Depreciation Method"),
                                   QStringLiteral("Asset Account"),        QStringLiteral("Accumulated Depr. Account"),
                                   QStringLiteral("Depr. Expense Account"), QStringLiteral("Expenditure"),
                                   QStringLiteral("Expenditure"),          QStringLiteral("Expenditure Account"),
                                   QStringLiteral("Salvage Value"),        QStringLiteral("Quantity")};

// Builds one row of sixteen cells in the order of AssetCaptions. The date fills both the purchase
// and the usage date, and the asset type and the three accounts are fixed to records SetUp made.
// An argument left "" gives an empty cell, as the expenditure account of FA-01 and its quantity
// do.
Row Asset(const char* code, const char* name, const char* date, const char* years, const char* months, const char* method,
          const char* cost1, const char* cost2, const char* account, const char* salvage, const char* quantity)
{
    return {QLatin1String(code),    QLatin1String(name),  QStringLiteral("Mobil"),   QLatin1String(date),
            QLatin1String(date),    QLatin1String(years), QLatin1String(months),     QLatin1String(method),
            QStringLiteral("1801"), QStringLiteral("1802"), QStringLiteral("6301"),  QLatin1String(cost1),
            QLatin1String(cost2),   QLatin1String(account), QLatin1String(salvage),  QLatin1String(quantity)};
}

// The parameter is the file format. Each value runs as a test of its own with a company set up
// afresh, so the assets of one format are no duplicates for the other.
class AssetFormatTest : public EntityImportTest, public ::testing::WithParamInterface<const char*> {};

} // namespace entityimport

TEST_P(AssetFormatTest, AssetsArePostedAtTheirCostAndARefusedRowLeavesNothing)
{
    const QString format = QLatin1String(GetParam());
    const char* sl = "Straight Line Method";
    const QList<Row> rows = {
        AssetCaptions,
        // bought before the books start: an opening balance; two expenditure columns added
        Asset("FA-01", "Mobil boks", "01/06/2025", "4", "0", sl, "100000000", "20000000", "", "0", ""),
        // bought later, paid from the cash account
        Asset("FA-02", "Motor", "01/03/2026", "2", "6", sl, "15000000", "500000", "1101", "1000000", "2"),
        // an expenditure column holding 0
        Asset("FA-03", "Printer", "01/03/2026", "3", "0", sl, "5000000", "0", "1101", "0", "1"),
        // the code is there already: refused by the card after its row and line were written
        Asset("FA-01", "Mobil lain", "01/03/2026", "4", "0", sl, "1000", "1000", "1101", "0", "1"),
        // not depreciated: its method before its life
        Asset("FA-06", "Tanah", "01/02/2026", "0", "0", "Non Depreciable", "3000000", "2000000", "1101", "0", "1")};
    const QString file = format == QLatin1String("csv") ? WriteText(QStringLiteral("aset.csv"), rows)
                                                        : WriteXlsx(QStringLiteral("aset.xlsx"), rows);
    // AssetCaptions is already the first element of rows, which the clerk's steps delete as the
    // heading; here it is passed again as the mapping.
    auto driver = Prepare(tyFixedAsset, file, AssetCaptions);
    Run(*driver);
    // Imported are FA-01, FA-02 and FA-06. Refused are the printer, for its expenditure of 0, and
    // the second FA-01, for its code.
    EXPECT_EQ(LastMessage, Imported(3, 2));
    // The life is kept in months and the cost is the sum of both columns. FA-01 has 4 * 12 + 0 =
    // 48 months and costs 100000000 + 20000000 = 120000000; FA-02 has 2 * 12 + 6 = 30 months. The
    // quantity left empty for FA-01 is stored as 1, and the method text of FA-06 becomes 10 where
    // straight line becomes 11.
    EXPECT_EQ(Rows(QStringLiteral("select ASSETCODE, ASSETNAME, ASSETTYPE, ASSETCOST, ESTIMATEDLIFE, DEPMETHOD, QUANTITY, RESIDU, "
                                  "PURCHASEDATE, ASSETACC, ACMDEPRACC, DEPREXPACC from FIXASSET order by ASSETCODE")),
              QStringList({QStringLiteral("FA-01|Mobil boks|1|120000000|48|11|1|0|2025-06-01|1801|1802|6301"),
                           QStringLiteral("FA-02|Motor|1|15500000|30|11|2|1000000|2026-03-01|1801|1802|6301"),
                           QStringLiteral("FA-06|Tanah|1|5000000|0|10|1|0|2026-02-01|1801|1802|6301")}));
    // One expenditure line each, on the opening balance equity for the asset bought before the start.
    EXPECT_EQ(Rows(QStringLiteral("select a.ASSETCODE, d.GLACCOUNT, d.GLAMOUNT, d.EXPDATE from FASETDET d join FIXASSET a on "
                                  "a.ASSETID = d.ASSETID order by a.ASSETCODE")),
              QStringList({QStringLiteral("FA-01|3101|120000000|2025-06-01"), QStringLiteral("FA-02|1101|15500000|2026-03-01"),
                           QStringLiteral("FA-06|1101|5000000|2026-02-01")}));
    // The acquisitions posted: the asset account holds the costs, the ledger balances, and
    // nothing of the refused rows is left.
    EXPECT_EQ(Scalar(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where GLACCOUNT = '1801'")), QStringLiteral("140500000"));
    // The counterpart of FA-01 is a credit, hence the minus. The 140500000 on the asset account
    // are 120000000 + 15500000 + 5000000; with 120000000 taken from the equity, the other 20500000
    // have to come from the cash account for the ledger to total zero.
    EXPECT_EQ(Scalar(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where GLACCOUNT = '3101'")), QStringLiteral("-120000000"));
    EXPECT_EQ(LedgerTotal(), QStringLiteral("0"));
    // Rows of the journal that point to an asset which no longer exists would be the remains of a
    // refused one. Journal rows without any asset are not counted, since a null FASSETID makes the
    // "not in" unknown rather than true.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from GLHIST where FASSETID not in (select ASSETID from FIXASSET)")),
              QStringLiteral("0"));
    // The same test for the expenditure lines. It matters for the second FA-01, whose line was
    // written before its card refused it.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from FASETDET where ASSETID not in (select ASSETID from FIXASSET)")),
              QStringLiteral("0"));

    const auto text = [&](int r) {
        QStringList cells = rows[r];
        if (format == QLatin1String("xlsx"))
            for (QString& c : cells)
                if (c.isEmpty())
                    c = QString();
        return cells.join(u';');
    };
    const QStringList log = LogLines(LastLog);
    // Index 3 of rows is the printer and index 4 the second FA-01, because the heading has index
    // 0.
    ASSERT_EQ(log.size(), 2) << log.join(u'\n').toStdString();
    const QString zero = Format(ImportText::STR_MUST_BE_BIGGER.Text(), {QStringLiteral("Expenditure")});
    // The reason names the column and the value that failed. The first expenditure column of this
    // row holds 5000000, so a zero in one of the columns is enough to refuse the row, whatever the
    // sum would be.
    EXPECT_EQ(log[0], ErrorLine(text(3), QStringLiteral("Expenditure=0, ") + zero));
    EXPECT_TRUE(log[1].startsWith(text(4) + QStringLiteral(" #"))) << log[1].toStdString();
    EXPECT_TRUE(log[1].contains(QStringLiteral("FA-01"))) << log[1].toStdString();
    // Both formats are checked up to here. Correcting the log and importing it again is done once,
    // in the csv run.
    if (format != QLatin1String("csv"))
        return;

    // The log corrected (a cost for the printer, a code of its own for the second car) imports them.
    QString corrected = QString::fromUtf8([&] {
        QFile f(LastLog);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }());
    // The surrounding semicolons and the 5000000 pin the replacement to the second expenditure
    // cell of the printer; a bare 0 would also match its other cells. Its cost then becomes
    // 5000000 + 250000 = 5250000.
    corrected.replace(QStringLiteral(";5000000;0;"), QStringLiteral(";5000000;250000;"));
    // The name belongs to the searched text so that only the code of the row changes, and not
    // another mention of FA-01 in the line, such as one in the reason.
    corrected.replace(QStringLiteral("FA-01;Mobil lain"), QStringLiteral("FA-04;Mobil lain"));
    const QString again = Company.FileInFolder(QStringLiteral("aset-perbaikan.log"));
    {
        // The inner block closes the file before the driver is made, so the corrected lines are on
        // disk when it reads them.
        QFile f(again);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(corrected.toUtf8());
    }
    // The log has no heading row.
    auto second = Prepare(tyFixedAsset, again, AssetCaptions, false, false);
    Run(*second);
    EXPECT_EQ(LastMessage, Imported(2, 0));
    // FA-03 has the corrected sum and FA-04 costs 1000 + 1000 = 2000. Both passed with the old
    // reasons still at the ends of their lines.
    EXPECT_EQ(Rows(QStringLiteral("select ASSETCODE, ASSETCOST from FIXASSET where ASSETCODE in ('FA-03', 'FA-04') order by ASSETCODE")),
              QStringList({QStringLiteral("FA-03|5250000"), QStringLiteral("FA-04|2000")}));
    EXPECT_EQ(LedgerTotal(), QStringLiteral("0"));
}

// The strings are compared inside the test: "csv" selects the text file and the second import, and
// anything else is written as xlsx.
INSTANTIATE_TEST_SUITE_P(Formats, AssetFormatTest, ::testing::Values("csv", "xlsx"));

// ---- price analyses, bills of material and selling prices

namespace entityimport {

// Adds what documents are made of: items with several units, a conversion cost, a labour cost and
// a price document. The tests depend on the unit ratios: K1 has 6 and 12, K2 has 6 and 24, M1 has
// 50. The price document 1 lists K1 and K2 but not K3.
class DocumentImportTest : public EntityImportTest {
protected:
    void SetUp() override
    {
        // The statements below refer to accounts such as 6401, 4101 and 1301, which the parent's
        // SetUp inserts.
        EntityImportTest::SetUp();
        for (const char* sql : {
                 "insert into DEFACCNT (NAME, GLACCOUNT) values ('ITEM_PURCHASE', '6401')",
                 "insert into DEFACCNT (NAME, GLACCOUNT) values ('ITEM_SALESRET', '4101')",
                 "insert into DEFACCNT (NAME, GLACCOUNT) values ('ITEM_PURCHASERET', '1301')",
                 "insert into DEFACCNT (NAME, GLACCOUNT) values ('ITEM_SALESDISCOUNT', '4101')",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGROUP, UNIT1, UNIT2, RATIO2, UNIT3, RATIO3) values "
                 "('K1', 'Semen', 0, 0, 'SAK', 'PAL', 6, 'TRK', 12)",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGROUP, UNIT1, UNIT2, RATIO2, UNIT3, RATIO3) values "
                 "('K2', 'Pasir', 0, 0, 'M3', 'RIT', 6, 'TRK', 24)",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGROUP, UNIT1) values ('K3', 'Bata', 0, 0, 'PCS')",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGROUP, UNIT1) values ('P', 'Kursi', 0, 3, 'PCS')",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGROUP, UNIT1, UNIT2, RATIO2) values "
                 "('M1', 'Kayu', 0, 0, 'KG', 'SAK', 50)",
                 "insert into PRODEXPENSE (EXPENSEID, EXPENSENO, EXPENSENAME, DEFSTANDARDCOST, SUSPENDED) values (1, 'CC-1', "
                 "'Jam mesin', 1500, 0)",
                 "insert into PROJECTCOST (ID, PROJECTCOSTNO, COSTTYPE, SUSPENDED, EXPENSEACCOUNT) values (1, 'LC-1', 0, 0, '6401')",
                 "insert into MATERIALSTANDARDCOST (ID, STANDARDNO, STANDARDDATE, EFFECTIVEDATE, DESCRIPTION) values (1, 'SP-1', "
                 "'2026-01-05', '2026-01-05', 'Harga Januari')",
                 "insert into MATERIALSTDCOSTDET (ID, ITEMNO, STANDARDCOST, PRICE1, PRICE2, PRICE3, PRICE4, PRICE5) values (1, 'K1', "
                 "100, 10, 20, 30, 40, 50)",
                 "insert into MATERIALSTDCOSTDET (ID, ITEMNO, STANDARDCOST, PRICE1, PRICE2, PRICE3, PRICE4, PRICE5) values (1, 'K2', "
                 "200, 1, 2, 3, 4, 5)"})
            ExecCommit(QString::fromLatin1(sql));
    }
};

} // namespace entityimport

TEST_F(DocumentImportTest, RowsFormAnalysesByNumberOrDescriptionWithTheirLinesInTheirUnits)
{
    const QStringList captions = {QStringLiteral("Analysis No"), QStringLiteral("Description"), QStringLiteral("Item No."),
                                  QStringLiteral("Labour Cost"), QStringLiteral("Quantity"),    QStringLiteral("Unit"),
                                  QStringLiteral("Unit Ratio"),  QStringLiteral("Memo")};
    // The grouping is the point of these rows. A number opens an analysis; a row without one goes
    // on with the analysis before it when its description is the same or empty, as the two rows
    // after A1 do. The two "Lantai" rows at the top have no number at all and become one analysis
    // by their common description.
    const QList<Row> rows = {
        {QStringLiteral("No"), QStringLiteral("Uraian"), QStringLiteral("Barang"), QStringLiteral("Upah"), QStringLiteral("Jml"),
         QStringLiteral("Sat"), QStringLiteral("Rasio"), QStringLiteral("Memo")},
        // no number: an analysis of its own by its description, numbered as the entry numbers one
        {QString(), QStringLiteral("Lantai"), QStringLiteral("K2"), QString(), QStringLiteral("4"), QString(), QString(), QString()},
        {QString(), QStringLiteral("Lantai"), QStringLiteral("K1"), QString(), QStringLiteral("1"), QString(), QStringLiteral("6"),
         QString()},
        // ratio 12 is the third unit's
        {QStringLiteral("A1"), QStringLiteral("Dinding"), QStringLiteral("K1"), QString(), QStringLiteral("2"), QString(),
         QStringLiteral("12"), QStringLiteral("m1")},
        // no number: the group goes on; ratio 12 is no unit's, so the quantity is in the first unit
        {QString(), QStringLiteral("Dinding"), QStringLiteral("K2"), QString(), QStringLiteral("3"), QString(), QStringLiteral("12"),
         QString()},
        {QString(), QString(), QString(), QStringLiteral("LC-1"), QStringLiteral("1.5"), QStringLiteral("OH"), QString(), QString()},
        {QStringLiteral("A2"), QStringLiteral("Atap"), QStringLiteral("K1"), QString(), QStringLiteral("1"), QString(), QString(),
         QString()},
        // an analysis without lines is refused by its entry
        {QStringLiteral("A3"), QStringLiteral("Kosong"), QString(), QString(), QString(), QString(), QString(), QString()},
        // refused by the readers: no part of any group
        {QStringLiteral("A4"), QStringLiteral("Salah"), QStringLiteral("K1"), QString(), QStringLiteral("1x"), QString(), QString(),
         QString()}};
    auto driver = Prepare(tyAnalysis, WriteText(QStringLiteral("analisa.csv"), rows), captions);
    Run(*driver);
    // Eight data rows: two for "Lantai", three for A1 and one for A2 make the six imported. A3 and
    // A4 are refused with one row each.
    EXPECT_EQ(LastMessage, Imported(6, 2));
    EXPECT_EQ(Rows(QStringLiteral("select DESCRIPTION, coalesce(SUSPENDED, 0) from PROJECTPRICEANALYSIS order by ID")),
              QStringList({QStringLiteral("Lantai|0"), QStringLiteral("Dinding|0"), QStringLiteral("Atap|0")}));
    // "Lantai" is left out because its number was given by the program and is not known to the
    // test; the query before finds that analysis by its description.
    EXPECT_EQ(Rows(QStringLiteral("select ANALYSISNO from PROJECTPRICEANALYSIS where ANALYSISNO in ('A1', 'A2') order by ID")),
              QStringList({QStringLiteral("A1"), QStringLiteral("A2")}));
    // A ratio picks the unit it belongs to: for K1, 6 gives PAL and 12 gives TRK, with the
    // quantity unchanged. For K2 the ratio 12 matches neither 6 nor 24, so the quantity is
    // converted to the first unit: 3 * 12 = 36 M3. Without a ratio the first unit is taken, as
    // with SAK for "Atap".
    EXPECT_EQ(Rows(QStringLiteral("select a.DESCRIPTION, m.ITEMNO, m.QUANTITY, m.UNIT, coalesce(m.MEMO, '') from PPAMATERIAL m join "
                                  "PROJECTPRICEANALYSIS a on a.ID = m.ID order by a.ID, m.SEQ")),
              QStringList({QStringLiteral("Lantai|K2|4|M3|"), QStringLiteral("Lantai|K1|1|PAL|"),
                           QStringLiteral("Dinding|K1|2|TRK|m1"), QStringLiteral("Dinding|K2|36|M3|"),
                           QStringLiteral("Atap|K1|1|SAK|")}));
    // The labour row had neither number nor description, so it belongs to "Dinding", the analysis
    // open at that point. Its unit "OH" is kept as written.
    EXPECT_EQ(Rows(QStringLiteral("select a.DESCRIPTION, p.PROJECTCOSTNO, c.QUANTITY, c.UNIT from PPACOST c join PROJECTPRICEANALYSIS a "
                                  "on a.ID = c.ID join PROJECTCOST p on p.ID = c.COSTID order by a.ID, c.SEQ")),
              QStringList({QStringLiteral("Dinding|LC-1|1.5|OH")}));
    const QStringList log = LogLines(LastLog);
    ASSERT_EQ(log.size(), 2) << log.join(u'\n').toStdString();
    // The reader's refusal is logged at its row, the analysis without lines at its save.
    EXPECT_TRUE(log[0].startsWith(rows[8].join(u';') + QStringLiteral(" #"))) << log[0].toStdString();
    // A3 stands before A4 in the file but after it in the log. It passed the readers and was
    // refused only when its analysis was to be saved, which happens after A4 had been read.
    EXPECT_TRUE(log[1].startsWith(QStringLiteral("A3;Kosong;"))) << log[1].toStdString();
}

TEST_F(DocumentImportTest, ABillIsKeptWholeOrNotAtAllWithTheItemsAndCostsMadeForIt)
{
    const QStringList captions = {QStringLiteral("BOM No."), QStringLiteral("Description"),     QStringLiteral("Product No"),
                                  QStringLiteral("Product Qty"), QStringLiteral("Item No."),    QStringLiteral("Item Description"),
                                  QStringLiteral("Conversion Cost"), QStringLiteral("Cost Description"), QStringLiteral("Quantity"),
                                  QStringLiteral("Unit Ratio")};
    // The name has 10 + 60 = 70 characters, ten more than are kept. The stored name is therefore
    // expected to end after fifty of the r's.
    const QString longName = QStringLiteral("Perakitan ") + QString(60, u'r');
    // Makes the ten cells in the order of the captions above. The cost description is a QString,
    // unlike the other arguments, because the long name is built at run time.
    const auto row = [](const char* no, const char* desc, const char* product, const char* build, const char* item,
                        const char* itemName, const char* cost, const QString& costName, const char* qty, const char* ratio) {
        return Row{QLatin1String(no),   QLatin1String(desc),     QLatin1String(product), QLatin1String(build),
                   QLatin1String(item), QLatin1String(itemName), QLatin1String(cost),    costName,
                   QLatin1String(qty),  QLatin1String(ratio)};
    };
    const QList<Row> rows = {
        row("No", "Uraian", "Produk", "Jml Produk", "Bahan", "Nama Bahan", "Biaya", QStringLiteral("Nama Biaya"), "Jml", "Rasio"),
        row("B1", "Kursi", "P", "0", "M1", "", "", QString(), "3", ""),
        // made for the bill: a material and a conversion cost named by its first 60 characters
        row("", "", "", "", "M9", "Baut", "", QString(), "4", ""),
        row("", "", "", "", "", "", "CC-9", longName, "1.5", ""),
        // a bill whose second line is refused: nothing of it, nor the material made for it
        row("B2", "Meja", "P", "1", "M8", "Sekrup", "", QString(), "2", ""),
        row("", "", "", "", "M1", "", "", QString(), "0", ""),
        // ratio 50 is the second unit's
        row("B3", "Lemari", "P", "1", "M1", "", "", QString(), "2", "50")};
    // The last argument allows new records. M9, M8 and CC-9 are unknown to the company, so without
    // it their rows could not become lines of a bill.
    auto driver = Prepare(tyBOM, WriteText(QStringLiteral("bom.csv"), rows), captions, true);
    Run(*driver);
    // The count is by rows again: three of B1 and one of B3 are imported. Both rows of B2 count as
    // failed although only the second one, with quantity 0, is wrong by itself.
    EXPECT_EQ(LastMessage, Imported(4, 2));
    // B1 has a product quantity of 0 in the file and is stored with 1. B2 does not appear, so its
    // head was not kept without its lines.
    EXPECT_EQ(Rows(QStringLiteral("select BOMNO, DESCRIPTION, ITEMNO, QTYBUILD, MINQTY from PRODBOM order by BOMNO")),
              QStringList({QStringLiteral("B1|Kursi|P|1|1"), QStringLiteral("B3|Lemari|P|1|1")}));
    // M1 without a ratio is in its first unit KG, and with ratio 50 in SAK. M9 was made by this
    // import from a row that gives no unit, so its line has an empty one.
    EXPECT_EQ(Rows(QStringLiteral("select b.BOMNO, m.MATERIALNO, m.MATERIALQTY, m.UNIT from PRODBOMMAT m join PRODBOM b on b.BOMID = "
                                  "m.BOMID order by b.BOMNO, m.SEQ")),
              QStringList({QStringLiteral("B1|M1|3|KG"), QStringLiteral("B1|M9|4|"), QStringLiteral("B3|M1|2|SAK")}));
    EXPECT_EQ(Rows(QStringLiteral("select b.BOMNO, x.EXPENSENO, e.CONVHOUR from PRODBOMEXPENSE e join PRODBOM b on b.BOMID = e.BOMID "
                                  "join PRODEXPENSE x on x.EXPENSEID = e.PRODEXPENSEID order by b.BOMNO, e.SEQ")),
              QStringList({QStringLiteral("B1|CC-9|1.5")}));
    // M8 would be found here if the item made for B2 had outlived its bill. M9 remains because B1
    // was saved.
    EXPECT_EQ(Rows(QStringLiteral("select ITEMNO, ITEMDESCRIPTION from ITEM where ITEMNO in ('M8', 'M9')")),
              QStringList({QStringLiteral("M9|Baut")}));
    EXPECT_EQ(Scalar(QStringLiteral("select EXPENSENAME from PRODEXPENSE where EXPENSENO = 'CC-9'")), longName.left(60));
    const QStringList log = LogLines(LastLog);
    ASSERT_EQ(log.size(), 2) << log.join(u'\n').toStdString();
    // The first row of B2 is logged in full, though nothing in it is wrong, so that the whole bill
    // can be corrected and imported again from the log.
    EXPECT_TRUE(log[0].startsWith(QStringLiteral("B2;Meja;P;1;M8;Sekrup;")) && log[0].contains(QStringLiteral(" #")))
        << log[0].toStdString();
    EXPECT_TRUE(log[1].startsWith(QStringLiteral(";;;")) && log[1].contains(QStringLiteral(";M1;"))) << log[1].toStdString();
    // From the mark onwards the two lines are equal: the reason of the wrong row is also given to
    // the row refused along with it.
    EXPECT_EQ(log[0].mid(log[0].indexOf(QStringLiteral(" #"))), log[1].mid(log[1].indexOf(QStringLiteral(" #"))));
}

TEST_F(DocumentImportTest, SellingPricesGoIntoTheChosenDocumentAndAZeroLeavesAPrice)
{
    const QStringList captions = {QStringLiteral("Item No."), QStringLiteral("Standard Cost"), QStringLiteral("Selling Price 1"),
                                  QStringLiteral("Selling Price 2")};
    const QList<Row> rows = {{QStringLiteral("Barang"), QStringLiteral("Standar"), QStringLiteral("Harga 1"), QStringLiteral("Harga 2")},
                             {QStringLiteral("K1"), QStringLiteral("150"), QStringLiteral("0"), QStringLiteral("25")},
                             {QStringLiteral("K2"), QString(), QStringLiteral("99"), QString()},
                             // an item the document does not list
                             {QStringLiteral("K3"), QStringLiteral("5"), QStringLiteral("5"), QStringLiteral("5")}};
    auto driver = Prepare(tySalesPrice, WriteText(QStringLiteral("harga.csv"), rows), captions);
    // The document is not a column of the file but a choice made before the import, and the import
    // refuses to run without one. The cast to a reference throws if the registry returned another
    // kind of driver, so the test would not go on with the wrong one.
    dynamic_cast<TImportData_SalesPrice&>(*driver).SetPriceDocument(1);
    Run(*driver);
    // K3 exists as an item, but document 1 has no line for it. The import changes the lines of the
    // document and adds none, so that row fails.
    EXPECT_EQ(LastMessage, Imported(2, 1));
    // K1 goes from 100 to 150 in standard cost and from 20 to 25 in price 2, while the 0 leaves
    // price 1 at 10. For K2 the empty cells leave 200 and 2 as they were and only price 1 changes,
    // from 1 to 99. Price 3 was not mapped and stays.
    EXPECT_EQ(Rows(QStringLiteral("select ITEMNO, STANDARDCOST, PRICE1, PRICE2, PRICE3 from MATERIALSTDCOSTDET where ID = 1 order by ITEMNO")),
              QStringList({QStringLiteral("K1|150|10|25|30"), QStringLiteral("K2|200|99|2|3")}));
    const QStringList log = LogLines(LastLog);
    ASSERT_EQ(log.size(), 1) << log.join(u'\n').toStdString();
    EXPECT_EQ(log[0], ErrorLine(rows[3].join(u';'), Format(ImportEntityText::STR_NOT_FOUND.Text(), {QStringLiteral("Item No. K3")})));
}

namespace entityimport {

// A second company with two assets: S-1 bought after this company's books start, paid partly
// from the cash account both companies have and partly by a leasing debt only the source has,
// with a later expenditure, depreciation booked up to a change and up to its last journal date;
// S-2 bought before the start.
class CompanyAssetTest : public EntityImportTest {
protected:
    // Makes the source company, then takes its assets through the company-file driver in place of
    // the clerk: it answers the lookups, maps the columns and runs the import. With
    // withDepreciation the later expenditure, the depreciation and the changes are expected to
    // come along; without it only the acquisition is.
    void ImportFromCompany(bool withDepreciation)
    {
        // S-1 is paid with 60000000 from 1101 and 40000000 from 2105, and a later 5000000 brings
        // it to the 105000000 set by the last statement. Its depreciation is 3000000 before the
        // change of 2026-05-31 and 2000000 after it.
        source = SourceCompany(Company, QStringLiteral("SUMBER.GDB"), "PT Sumber", 2025, {
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1101', 'Kas', 7, 1)",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('2105', 'Utang Leasing', 14, 1)",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1801', 'Kendaraan', 11, 1)",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1802', 'Akum. Peny. Kendaraan', 12, 1)",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('6301', 'Beban Penyusutan', 19, 1)",
                 "insert into FASETTYP (ASSETTYPE, FATYPEDESC) values (1, 'Mobil')",
                 "insert into FIXASSET (ASSETID, ASSETCODE, ASSETNAME, ASSETTYPE, PURCHASEDATE, USAGEDATE, DEPMETHOD, ESTIMATEDLIFE, "
                 "ASSETCOST, RESIDU, ASSETACC, ACMDEPRACC, DEPREXPACC, QUANTITY) values (5, 'S-1', 'Truk', 1, '2026-02-01', "
                 "'2026-02-01', 11, 60, 100000000, 0, '1801', '1802', '6301', 1)",
                 "insert into FASETDET (ASSETID, SEQ, GLACCOUNT, GLAMOUNT, DESCRIPTION, EXPDATE) values (5, 1, '1101', 60000000, "
                 "'Uang muka', '2026-02-01')",
                 "insert into FASETDET (ASSETID, SEQ, GLACCOUNT, GLAMOUNT, DESCRIPTION, EXPDATE) values (5, 2, '2105', 40000000, "
                 "'Sisa leasing', '2026-02-01')",
                 "insert into FIXASSET (ASSETID, ASSETCODE, ASSETNAME, ASSETTYPE, PURCHASEDATE, USAGEDATE, DEPMETHOD, ESTIMATEDLIFE, "
                 "ASSETCOST, RESIDU, ASSETACC, ACMDEPRACC, DEPREXPACC, QUANTITY) values (6, 'S-2', 'Pikap', 1, '2025-03-01', "
                 "'2025-03-01', 11, 48, 10000000, 0, '1801', '1802', '6301', 1)",
                 "insert into FASETDET (ASSETID, SEQ, GLACCOUNT, GLAMOUNT, DESCRIPTION, EXPDATE) values (6, 1, '2105', 10000000, "
                 "'Pembelian', '2025-03-01')",
                 "insert into FASETDET (ASSETID, SEQ, GLACCOUNT, GLAMOUNT, DESCRIPTION, EXPDATE) values (5, 3, '1101', 5000000, "
                 "'Bak baru', '2026-06-01')",
                 "insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, SOURCE, TRANSTYPE, TRANSDATE, BASEAMOUNT, PRIMEAMOUNT, FASSETID, INVOICEID) "
                 "values (901, 1, '1802', 'GL', 'JV', '2026-04-30', -3000000, -3000000, 5, 901)",
                 "insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, SOURCE, TRANSTYPE, TRANSDATE, BASEAMOUNT, PRIMEAMOUNT, FASSETID, INVOICEID) "
                 "values (902, 1, '1802', 'GL', 'JV', '2026-08-31', -2000000, -2000000, 5, 902)",
                 "insert into FACHANGES (FACHANGEID, ASSETID, CHANGECODE, OLDVALUE, CHANGEDATE) values (1, 5, 1, 48, '2026-05-31')",
                 "insert into FACHANGES (FACHANGEID, ASSETID, CHANGECODE, OLDVALUE, CHANGEDATE) values (2, 5, 9, 0, '2026-08-31')",
                 "update FIXASSET set LASTJOURNALDATE = '2026-08-31', ASSETCOST = 105000000 where ASSETID = 5"});
        // SourceCompany returns the path of the new file; an empty one means there is nothing to
        // import, so the test stops before a driver is made for it.
        ASSERT_FALSE(source.isEmpty());
        std::unique_ptr<TImportData> driver = CreateImportDriver(tyFixedAsset, nullptr, source, 41, Tr.get(), Db.get());
        driver->LogFolder = Logs.path();
        driver->SetDecimalSeparator(u'.');
        driver->SetThousandSeparator(u',');
        driver->PrepareImport();
        TImportData* d = driver.get();
        TdmImport* m = driver->Module();
        // Plays the part of the translation dialog. The column in question is the current record
        // of the mapping table. Its translation table is fetched, each source text is given the
        // candidate of the same name, and the result is stored. A null table means there is
        // nothing to translate. The raw pointers are good for the callback because it is called
        // during Run, while the driver is still alive.
        driver->OnLookupSource = [d, m](const QStringList& values) {
            const QString caption = m->RxMemoryMap().FieldByName(QStringLiteral("FieldName"))->AsString();
            if (TMapingList* table = d->GetTranslationTable(values, caption)) {
                // The work is done on a copy, which is handed back as a whole by
                // StoreTranslations. A text that no candidate matches stays in it as it came.
                TMapingList rows = *table;
                for (TMapingRecord& r : rows)
                    for (const TMapingRecord& c : d->CandidateList())
                        if (c.Name == r.Name) {
                            r.LookUpName = c.Name;
                            r.Value = c.Value;
                            r.Code = c.Code;
                        }
                d->StoreTranslations(rows, caption);
            }
        };
        driver->OnMessage = [this](const QString& log, const QString& text, bool) {
            LastLog = log;
            LastMessage = text;
        };
        // The clerk translates what the names do not: the asset type and the accounts by their names.
        for (const char* caption : {"Fixed Asset Type", "Asset Account", "Accumulated Depr. Account", "Depr. Expense Account"}) {
            // Finds the number of the source column that has the same name as the target field.
            // The 0 returned at the end means there is no such column, and the assertion below
            // stops on it before anything is mapped.
            const int column = [&] {
                for (const TMapingRecord& t : driver->TargetList())
                    if (t.Name == QLatin1String(caption))
                        return t.Value;
                return 0;
            }();
            ASSERT_GT(column, 0) << caption;
            driver->MapColumn(column, QLatin1String(caption));
        }
        // The choice is made before Run, since it decides which expenditures and journals the
        // import takes.
        driver->SetWithDepreciation(withDepreciation);
        Run(*driver);
    }
    // The path outlives the import so that a test can open the source afterwards and see whether
    // it was left as it was.
    QString source;
};

} // namespace entityimport

TEST_F(CompanyAssetTest, AssetsOfAnotherCompanyFileKeepTheirExpenditureLinesOnAccountsOfThisCompany)
{
    ImportFromCompany(false);
    // The message is checked first and carries the log in its failure text, so a refused asset
    // shows its reason here and not just as differences in the queries below.
    EXPECT_EQ(LastMessage, Imported(2, 0)) << LogLines(LastLog).join(u'\n').toStdString();
    // The cash account is this company's too; the leasing debt is copied into the chart; a line
    // of before the books' start is an opening balance.
    EXPECT_EQ(Rows(QStringLiteral("select a.ASSETCODE, d.GLACCOUNT, d.GLAMOUNT, d.DESCRIPTION from FASETDET d join FIXASSET a on "
                                  "a.ASSETID = d.ASSETID order by a.ASSETCODE, d.SEQ")),
              QStringList({QStringLiteral("S-1|1101|60000000|Uang muka"), QStringLiteral("S-1|2105|40000000|Sisa leasing"),
                           QStringLiteral("S-2|3101|10000000|Pembelian")}));
    // This company had no account 2105. It arrives under the number, name and type it has in the
    // source, which lets the second line of S-1 be posted on it.
    EXPECT_EQ(Rows(QStringLiteral("select GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE from GLACCNT where GLACCOUNT = '2105'")),
              QStringList({QStringLiteral("2105|Utang Leasing|14")}));
    // S-1 costs 100000000 and not the 105000000 of the source, because the expenditure of
    // 2026-06-01 belongs to the history that was not asked for. The lives are in months already
    // and are copied as they are.
    EXPECT_EQ(Rows(QStringLiteral("select ASSETCODE, ASSETCOST, ESTIMATEDLIFE from FIXASSET order by ASSETCODE")),
              QStringList({QStringLiteral("S-1|100000000|60"), QStringLiteral("S-2|10000000|48")}));
    // Without the depreciation amounts nothing of the history comes along.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from FACHANGES")), QStringLiteral("0"));
    // The two acquisitions together: 100000000 for S-1 and 10000000 for S-2.
    EXPECT_EQ(Scalar(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where GLACCOUNT = '1801'")), QStringLiteral("110000000"));
    EXPECT_EQ(LedgerTotal(), QStringLiteral("0"));
    // The source was only read.
    EXPECT_EQ(RowsOnFile(source, QStringLiteral("select count(*) from GLACCNT")), QStringList({QStringLiteral("5")}));
}

TEST_F(CompanyAssetTest, WithTheDepreciationAmountsTheHistoryComesAlong)
{
    ImportFromCompany(true);
    EXPECT_EQ(LastMessage, Imported(2, 0)) << LogLines(LastLog).join(u'\n').toStdString();
    // The later expenditure with its acquisition journal, the cost and the last journal date.
    EXPECT_EQ(Rows(QStringLiteral("select d.GLACCOUNT, d.GLAMOUNT, d.EXPDATE from FASETDET d join FIXASSET a on a.ASSETID = d.ASSETID "
                                  "where a.ASSETCODE = 'S-1' order by d.SEQ")),
              QStringList({QStringLiteral("1101|60000000|2026-02-01"), QStringLiteral("2105|40000000|2026-02-01"),
                           QStringLiteral("1101|5000000|2026-06-01")}));
    // The cost now includes the later 5000000, in contrast to the run without depreciation, and
    // the last journal date matches the date of the last depreciation below.
    EXPECT_EQ(Rows(QStringLiteral("select ASSETCOST, LASTJOURNALDATE from FIXASSET where ASSETCODE = 'S-1'")),
              QStringList({QStringLiteral("105000000|2026-08-31")}));
    // 105000000 for S-1 and 10000000 for S-2. The later expenditure has therefore been posted to
    // the asset account and not just added to the card.
    EXPECT_EQ(Scalar(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where GLACCOUNT = '1801'")), QStringLiteral("115000000"));
    // The depreciation: up to the change date, then up to the last journal date.
    EXPECT_EQ(Rows(QStringLiteral("select TRANSDATE, sum(BASEAMOUNT) from GLHIST where GLACCOUNT = '1802' group by TRANSDATE "
                                  "order by TRANSDATE")),
              QStringList({QStringLiteral("2026-05-31|-3000000"), QStringLiteral("2026-08-31|-2000000")}));
    // The source holds only the credits on 1802, 3000000 of April and 2000000 of August; the
    // expense side, 5000000 in all, is made by the import. Each voucher thus has two lines, one on
    // 1802 and one on 6301, which is the 2 counted in the last query. The April amount is dated
    // 2026-05-31, the date of the change.
    EXPECT_EQ(Scalar(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where GLACCOUNT = '6301'")), QStringLiteral("5000000"));
    EXPECT_EQ(LedgerTotal(), QStringLiteral("0"));
    // The change history: the change on the voucher of its date, the last journal date on the last one.
    EXPECT_EQ(Rows(QStringLiteral("select c.CHANGECODE, c.OLDVALUE, c.CHANGEDATE, (select count(*) from GLHIST g where g.INVOICEID = "
                                  "c.JVID and g.TRANSDATE = c.CHANGEDATE) from FACHANGES c join FIXASSET a on a.ASSETID = c.ASSETID "
                                  "where a.ASSETCODE = 'S-1' order by c.CHANGEDATE")),
              QStringList({QStringLiteral("1|48|2026-05-31|2"), QStringLiteral("9|0|2026-08-31|2")}));
}

TEST_F(DocumentImportTest, WithCreateTheItemsAndLabourCostsAnAnalysisNamesAreMadeThroughTheirCards)
{
    const QStringList captions = {QStringLiteral("Analysis No"), QStringLiteral("Description"), QStringLiteral("Item No."),
                                  QStringLiteral("Item Description"), QStringLiteral("Labour Cost"), QStringLiteral("Cost Description"),
                                  QStringLiteral("Quantity"), QStringLiteral("Unit")};
    const QList<Row> rows = {
        {QStringLiteral("No"), QStringLiteral("Uraian"), QStringLiteral("Barang"), QStringLiteral("Nama Barang"), QStringLiteral("Upah"),
         QStringLiteral("Nama Upah"), QStringLiteral("Jml"), QStringLiteral("Sat")},
        {QStringLiteral("A9"), QStringLiteral("Pagar"), QStringLiteral("B-1"), QStringLiteral("Besi beton"), QString(), QString(),
         QStringLiteral("10"), QString()},
        {QString(), QString(), QString(), QString(), QStringLiteral("LC-9"), QStringLiteral("Tukang las"), QStringLiteral("2"),
         QStringLiteral("OH")},
        // a number the company has already: used as it is
        {QString(), QString(), QStringLiteral("K1"), QString(), QString(), QString(), QStringLiteral("1"), QString()}};
    // Item B-1 and labour cost LC-9 are unknown to the company, so the last argument has to allow
    // making them. K1 exists, and its row gives no description, as none is needed for it.
    auto driver = Prepare(tyAnalysis, WriteText(QStringLiteral("analisa-baru.csv"), rows), captions, true);
    Run(*driver);
    // All three rows belong to A9: the second and third have neither number nor description and go
    // on with it.
    EXPECT_EQ(LastMessage, Imported(3, 0)) << LogLines(LastLog).join(u'\n').toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select ITEMNO, ITEMDESCRIPTION, ITEMTYPE from ITEM where ITEMNO = 'B-1'")),
              QStringList({QStringLiteral("B-1|Besi beton|0")}));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from PROJECTCOST where PROJECTCOSTNO = 'LC-9'")), QStringLiteral("1"));
    // The material lines keep the order of the file although the labour row stands between them;
    // materials and labour costs are stored in separate tables.
    EXPECT_EQ(Rows(QStringLiteral("select m.ITEMNO, m.QUANTITY from PPAMATERIAL m join PROJECTPRICEANALYSIS a on a.ID = m.ID where "
                                  "a.ANALYSISNO = 'A9' order by m.SEQ")),
              QStringList({QStringLiteral("B-1|10"), QStringLiteral("K1|1")}));
    EXPECT_EQ(Rows(QStringLiteral("select p.PROJECTCOSTNO, c.QUANTITY, c.UNIT from PPACOST c join PROJECTPRICEANALYSIS a on a.ID = c.ID "
                                  "join PROJECTCOST p on p.ID = c.COSTID where a.ANALYSISNO = 'A9'")),
              QStringList({QStringLiteral("LC-9|2|OH")}));
}

// ---- every file format a kind takes

namespace entityimport {

// One import of projects in several file formats. The parameter is the file extension, and
// WriteTable brings the same rows into that format, so the expectations can be the same for all of
// them.
class ProjectFormatTest : public EntityImportTest, public ::testing::WithParamInterface<const char*> {
protected:
    // A table of text columns in the format; the first row names the columns (a heading row of
    // the spreadsheets and text, the field names of the dBase and Paradox tables).
    QString WriteTable(const QString& format, const QList<Row>& rows)
    {
        const QString path = Company.FileInFolder(QStringLiteral("proyek.") + format);
        if (format == QLatin1String("csv"))
            return WriteText(QStringLiteral("proyek.csv"), rows);
        if (format == QLatin1String("xlsx"))
            return WriteXlsx(QStringLiteral("proyek.xlsx"), rows);
        if (format == QLatin1String("xls")) {
            // An empty text becomes a cell without a value, not a cell holding an empty string,
            // which is how a clerk's sheet has it.
            std::vector<std::vector<XlsValue>> cells;
            for (const Row& r : rows) {
                std::vector<XlsValue> line;
                for (const QString& c : r)
                    line.emplace_back(c.isEmpty() ? XlsValue() : XlsValue(c));
                cells.push_back(line);
            }
            QFile f(path);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(XlsWorkbook(cells));
            return path;
        }
        if (format == QLatin1String("dbf")) {
            // Column names in dBase files are limited to ten characters, so the captions are cut
            // to that. All fields are text of width 60, and the first row is used up for the
            // names.
            DBFHandle h = DBFCreate(path.toLocal8Bit().constData());
            for (const QString& c : rows[0])
                DBFAddField(h, c.left(10).toLatin1().constData(), FTString, 60, 0);
            // The records of a dBase file count from 0 while the data begins at rows[1], hence r -
            // 1.
            for (int r = 1; r < rows.size(); ++r)
                for (int c = 0; c < rows[r].size(); ++c)
                    DBFWriteStringAttribute(h, r - 1, c, rows[r][c].toLatin1().constData());
            // The file is complete only after it has been closed, and the driver reads it right
            // after this function returns.
            DBFClose(h);
            return path;
        }
        // Whatever is none of the formats above is written as a Paradox table, which in these
        // tests is "db".
        pxdoc_t* px = PX_new();
        const int n = int(rows[0].size());
        auto* fields = static_cast<pxfield_t*>(px->malloc(px, size_t(n) * sizeof(pxfield_t), "fields"));
        for (int i = 0; i < n; ++i) {
            fields[i].px_fname = PX_strdup(px, rows[0][i].toLatin1().constData());
            fields[i].px_ftype = pxfAlpha;
            // Every field is 60 bytes wide, and the offsets computed for the records below rest on
            // that; the two have to be changed together.
            fields[i].px_flen = 60;
            fields[i].px_fdc = 0;
        }
        EXPECT_GE(PX_create_file(px, fields, n, path.toUtf8().constData(), pxfFileTypNonIndexDB), 0);
        std::vector<char> rec(size_t(px->px_head->px_recordsize), 0);
        for (int r = 1; r < rows.size(); ++r) {
            // The buffer is used again for each record, so it is zeroed first to keep the text of
            // the last record from showing through in the next.
            std::fill(rec.begin(), rec.end(), 0);
            for (int c = 0; c < n; ++c) {
                QByteArray text = rows[r][c].toLatin1();
                // Text fields lie one after another, so field c begins at c * 60: with three
                // columns at 0, 60 and 120 in a record of 180 bytes. The text is held in a local
                // byte array because the library takes a pointer to characters that are not const.
                PX_put_data_alpha(px, rec.data() + c * 60, 60, text.data());
            }
            PX_put_record(px, rec.data());
        }
        PX_close(px);
        PX_delete(px);
        return path;
    }
};

} // namespace entityimport

TEST_P(ProjectFormatTest, ProjectsAreReadFromEveryFormatAlike)
{
    const QString format = QLatin1String(GetParam());
    const QList<Row> rows = {{QStringLiteral("Nomor"), QStringLiteral("Nama"), QStringLiteral("Uraian")},
                             {QStringLiteral("PR-10"), QStringLiteral("Jembatan"), QStringLiteral("Beton bertulang")},
                             {QStringLiteral("PR-11"), QStringLiteral("Jalan Desa"), QString()},
                             {QStringLiteral("PR'12"), QStringLiteral("Kutip"), QString()}};
    // Text files and spreadsheets have the column names as their first row, which the clerk
    // deletes. In dBase and Paradox tables the names belong to the structure and the first record
    // is PR-10 already, so deleting a row there would lose a project.
    const bool heading = format == QLatin1String("csv") || format == QLatin1String("xlsx") || format == QLatin1String("xls");
    auto driver = Prepare(tyProject, WriteTable(format, rows),
                          {QStringLiteral("Project No"), QStringLiteral("Project Name"), QStringLiteral("Description")}, false, heading);
    Run(*driver);
    EXPECT_EQ(LastMessage, Imported(2, 1));
    EXPECT_EQ(Rows(QStringLiteral("select PROJECTNO, PROJECTNAME, coalesce(DESCRIPTION, '') from PROJECT where coalesce(ISROOT, 0) = 0 "
                                  "order by PROJECTNO")),
              QStringList({QStringLiteral("PR-10|Jembatan|Beton bertulang"), QStringLiteral("PR-11|Jalan Desa|")}));
    const QStringList log = LogLines(LastLog);
    ASSERT_EQ(log.size(), 1);
    // The empty third cell leaves a semicolon at the end of the logged row. The text is the same
    // for each format, so the log does not depend on where the row came from.
    EXPECT_EQ(log[0], Refusal(QStringLiteral("PR'12;Kutip;"), QStringLiteral("Project No"), QStringLiteral("PR'12"),
                              ImportText::STR_CONTAIN_QUOTE.Text()));
}

// The strings must match the comparisons in WriteTable and those for the heading above. A new
// format needs a branch in the first and, if its first row holds the names, a mention in the
// second.
INSTANTIATE_TEST_SUITE_P(Formats, ProjectFormatTest, ::testing::Values("csv", "xlsx", "xls", "dbf", "db"));

TEST_F(DocumentImportTest, ABillOfAnotherCompanyFileArrivesWithItsLinesAndDefaultWithoutADialog)
{
    const QString source = Company.FileInFolder(QStringLiteral("PABRIK.GDB"));
    ASSERT_TRUE(QFile::copy(TemplateCompanyPath(), source));
    // A copy takes over the permissions of its original. The template may be read-only, and the
    // statements below have to write into the copy.
    QFile::setPermissions(source, QFile::ReadOwner | QFile::WriteOwner);
    // The conversion cost CC-1 has ID 4 here and 1 in the receiving company. The difference is
    // deliberate for the check of the cost line: only the number CC-1 is common to both.
    for (const char* sql : {
             "update or insert into COMPANY (COMPANYNO, COMPANYNAME, STARTDATE, RESERVED2) values (0, 'PT Pabrik', '2026-01-01', "
             "'5.0.13') matching (COMPANYNO)",
             "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGROUP, UNIT1) values ('P', 'Kursi', 0, 3, 'PCS')",
             "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGROUP, UNIT1, RESERVED1) values ('M1', 'Kayu', 0, 0, 'KG', "
             "'jati')",
             "insert into PRODEXPENSE (EXPENSEID, EXPENSENO, EXPENSENAME, SUSPENDED) values (4, 'CC-1', 'Jam mesin', 0)",
             "insert into PRODBOM (BOMID, BOMNO, DESCRIPTION, ITEMNO, MINQTY, QTYBUILD, UNIT, UNITRATIO, SUSPENDED, BOMISDEFAULT) "
             "values (1, 'SB-1', 'Rak', 'P', 1, 2, 'PCS', 1, 0, 1)",
             "insert into PRODBOMMAT (BOMID, SEQ, MATERIALNO, MATERIALQTY, UNIT, UNITRATIO) values (1, 1, 'M1', 5, 'KG', 1)",
             "insert into PRODBOMEXPENSE (BOMID, SEQ, PRODEXPENSEID, CONVHOUR, RESERVED1) values (1, 1, 4, 3, 'shift 1')"})
        ExecOnFile(source, QString::fromLatin1(sql));
    std::unique_ptr<TImportData> driver = CreateImportDriver(tyBOM, nullptr, source, 41, Tr.get(), Db.get());
    driver->LogFolder = Logs.path();
    driver->SetDecimalSeparator(u'.');
    driver->SetThousandSeparator(u',');
    driver->SetCreateNew(true);
    driver->PrepareImport();
    bool dialog = false;
    // No translation is answered here; the flag just records whether the driver asked for one.
    // Items and costs have the same numbers in both companies, so nothing should be left to ask.
    driver->OnLookupSource = [&](const QStringList&) { dialog = true; };
    driver->OnMessage = [this](const QString& log, const QString& text, bool) {
        LastLog = log;
        LastMessage = text;
    };
    Run(*driver);
    EXPECT_FALSE(dialog);
    // One bill, yet two records: its material line and its cost line count as one each.
    EXPECT_EQ(LastMessage, Imported(2, 0)) << LogLines(LastLog).join(u'\n').toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select BOMNO, DESCRIPTION, ITEMNO, QTYBUILD, BOMISDEFAULT from PRODBOM")),
              QStringList({QStringLiteral("SB-1|Rak|P|2|1")}));
    EXPECT_EQ(Rows(QStringLiteral("select m.MATERIALNO, m.MATERIALQTY from PRODBOMMAT m join PRODBOM b on b.BOMID = m.BOMID")),
              QStringList({QStringLiteral("M1|5")}));
    // The join runs through this company's IDs. Had the ID 4 of the source been copied unchanged,
    // it would find no cost and the list would be empty. The RESERVED1 of the line comes along as
    // well.
    EXPECT_EQ(Rows(QStringLiteral("select x.EXPENSENO, e.CONVHOUR, e.RESERVED1 from PRODBOMEXPENSE e join PRODEXPENSE x on "
                                  "x.EXPENSEID = e.PRODEXPENSEID")),
              QStringList({QStringLiteral("CC-1|3|shift 1")}));
}

TEST_F(EntityImportTest, TheAssetDriverAddsTheExpenditureColumnsInTheirOrderAndTakesEitherLife)
{
    // The file has no asset type, method or accounts, and a life in months only. Those fields have
    // to come from defaults, and the life must be accepted without a column of years.
    const QList<Row> rows = {{QStringLiteral("Kode"), QStringLiteral("Nama"), QStringLiteral("Beli"), QStringLiteral("Pakai"),
                              QStringLiteral("Bulan"), QStringLiteral("Harga"), QStringLiteral("Ongkir"), QStringLiteral("Pasang")},
                             {QStringLiteral("FA-20"), QStringLiteral("Mesin"), QStringLiteral("01/04/2026"), QStringLiteral("01/04/2026"),
                              QStringLiteral("18"), QStringLiteral("1000"), QStringLiteral("200"), QStringLiteral("30")}};
    auto driver = Prepare(tyFixedAsset, WriteText(QStringLiteral("mesin.csv"), rows),
                          {QStringLiteral("Asset Code"), QStringLiteral("Asset Description"), QStringLiteral("Purchase Date"),
                           QStringLiteral("Usage Date"), QStringLiteral("Estimated Life (Month)"), QStringLiteral("Expenditure"),
                           QStringLiteral("Expenditure"), QStringLiteral("Expenditure")});
    auto& assets = dynamic_cast<TImportData_FixedAsset&>(*driver);
    // Binding turns the present mapping into the fields of the importer, so it is called again
    // after the mapping changes; otherwise the old columns would still be listed.
    assets.BindFields();
    // Columns are named by their position counted from 1: 6, 7 and 8 are "Harga", "Ongkir" and
    // "Pasang".
    EXPECT_EQ(assets.Importer().Fields().Expenditure.Columns, QStringList({QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8")}));
    // The carriage is no part of the cost after all.
    driver->MapColumn(7, QStringLiteral("Ignored"));
    assets.BindFields();
    // Taking the middle column out leaves the other two in their order, without renumbering.
    EXPECT_EQ(assets.Importer().Fields().Expenditure.Columns, QStringList({QStringLiteral("6"), QStringLiteral("8")}));
    // The defaults the clerk chooses for what the file lacks.
    driver->ChooseDefault(QStringLiteral("Fixed Asset Type"), QStringLiteral("Mobil"));
    driver->ChooseDefault(QStringLiteral("Depreciation Method"), ImportText::STR_STRAIGHT_LINE.Text());
    // An account default is given as number and name together, the way it is picked from a list;
    // the number alone is what the asset stores.
    driver->ChooseDefault(QStringLiteral("Asset Account"), QStringLiteral("1801, Kendaraan"));
    driver->ChooseDefault(QStringLiteral("Accumulated Depr. Account"), QStringLiteral("1802, Akum. Peny. Kendaraan"));
    driver->ChooseDefault(QStringLiteral("Depr. Expense Account"), QStringLiteral("6301, Beban Penyusutan"));
    driver->ChooseDefault(QStringLiteral("Expenditure Account"), QStringLiteral("1101, Kas"));
    Run(*driver);
    EXPECT_EQ(LastMessage, Imported(1, 0)) << LogLines(LastLog).join(u'\n').toStdString();
    // The life is the 18 months of the file. The cost is 1000 + 30 = 1030, since the 200 of the
    // ignored column do not count. The other values are the defaults: type 1 for "Mobil", method
    // 11 for straight line and the three account numbers.
    EXPECT_EQ(Rows(QStringLiteral("select ASSETCODE, ASSETTYPE, DEPMETHOD, ESTIMATEDLIFE, ASSETCOST, ASSETACC, ACMDEPRACC, DEPREXPACC "
                                  "from FIXASSET")),
              QStringList({QStringLiteral("FA-20|1|11|18|1030|1801|1802|6301")}));
    // Two columns are still mapped, but their sum makes a single line, on the default expenditure
    // account.
    EXPECT_EQ(Rows(QStringLiteral("select GLACCOUNT, GLAMOUNT from FASETDET")), QStringList({QStringLiteral("1101|1030")}));
    EXPECT_EQ(LedgerTotal(), QStringLiteral("0"));
}

TEST_F(EntityImportTest, FiscalTypesAllGivenAsDefaultsAreAlike)
{
    const QList<Row> rows = {{QStringLiteral("Catatan")}, {QStringLiteral("satu")}, {QStringLiteral("dua")}};
    // The single column is mapped to an empty caption, so it feeds no field. The two rows decide
    // only how many records the import tries to make.
    auto driver = Prepare(tyFiscalFA, WriteText(QStringLiteral("fiskal-default.csv"), rows), {QString()});
    driver->ChooseDefault(QStringLiteral("Fiscal Fixed Asset Type"), QStringLiteral("Kelompok 4"));
    driver->ChooseDefault(QStringLiteral("Fiscal Depreciation Method"), ImportText::STR_STRAIGHT_LINE.Text());
    driver->ChooseDefault(QStringLiteral("Fiscal Estimated Life"), QStringLiteral("20"));
    // The typed name is kept as a code: the wizard looks at the default rows themselves, all
    // filled here.
    bool asked = false;
    // The callback notes that it was called and fills in nothing. The import goes on all the same,
    // because each required field has its default.
    driver->OnRequiredMissing = [&](TImportData*) { asked = true; };
    Run(*driver);
    EXPECT_TRUE(asked);
    // The second row takes the same name: refused by the fiscal types as a duplicate.
    EXPECT_EQ(LastMessage, Imported(1, 1));
    // The rate is derived from the default life as it would be from a column: 100 / 20 = 5.
    EXPECT_EQ(Rows(QStringLiteral("select FAFISDESC, DEPRMETHOD, FISESTLIFE, FISRATE from FAFISCAL where ASSETFISTYPE <> 1")),
              QStringList({QStringLiteral("Kelompok 4|11|20|5")}));
}

TEST_F(DocumentImportTest, SellingPricesNeedTheirDocument)
{
    const QList<Row> rows = {{QStringLiteral("Barang"), QStringLiteral("Harga 1")}, {QStringLiteral("K1"), QStringLiteral("5")}};
    // SetPriceDocument is left out on purpose. File and mapping are in order otherwise, so the
    // absent document is the one reason to stop.
    auto driver = Prepare(tySalesPrice, WriteText(QStringLiteral("harga.csv"), rows),
                          {QStringLiteral("Item No."), QStringLiteral("Selling Price 1")});
    try {
        driver->RunImport();
        ADD_FAILURE() << "ran without a document";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), ImportEntityText::STR_NO_PRICE_DOCUMENT.Text());
    }
    // The file offers 5 for this price. The 10 from SetUp shows that the import stopped before
    // writing anything to it.
    EXPECT_EQ(Scalar(QStringLiteral("select PRICE1 from MATERIALSTDCOSTDET where ID = 1 and ITEMNO = 'K1'")), QStringLiteral("10"));
}
