// The import drivers with their entity importers on a company: source files written as a clerk
// would bring them (.csv, .xlsx, .dbf), read through the driver, mapped column by column in the
// map table, the heading row deleted in the data view, lookups translated as the translation
// dialog does, then imported. Plain SQL afterwards: every record and reference as the file
// holds it, opening balances posted with a balanced ledger, item quantities and values as the
// plain sums over the item history, the error log holding exactly the refused rows, and the
// corrected log imported again. Also the checks before a run, another user's item saved while
// the import runs, and the quick setup's chart of accounts through the account driver.

// zlib's headers (which the other tests of this folder bring in first when they are compiled as
// one) define FAR away, a right's name in the rights record.
#ifdef FAR
#undef FAR
#endif

#include "importer/ImportDM.h"
#include "importer/ImportData.h"
#include "core/UtilityPeriod.h"
#include "rtl/DateTime.h"
#include "importer/ImportDataAccount.h"
#include "importer/ImportDataItem.h"
#include "importer/ImportDataText.h"
#include "importer/ImportText.h"

#include "ImportTestSupport.h"
#include "support/CompanyFixture.h"
#include "support/QStringPrint.h"
#include "support/ScriptedDialogs.h"

#include "core/DatabaseDM.h"
#include "core/GlobalData.h"
#include "core/ProjectResourceString.h"
#include "core/UserPrivilage.h"
#include "core/UtilityQuery.h"
#include "data/DB.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "imports/ParadoxTable.h"
#include "inventory/ItemDM.h"
#include "inventory/ItemText.h"
#include "rtl/Format.h"
#include "support/XlsWriter.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QObject>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QProgressBar>
#include <algorithm>
#include <gtest/gtest.h>
#include <variant>
#include <shapefil.h>
#include <xlsxwriter.h>

using namespace testsupport;

namespace {

using importtest::Row;
using importtest::ClerkAtFirstRow;
using importtest::SourceCompany;

// Gives each test a company of its own with the rights, currencies, accounts, default accounts and
// warehouses that the drivers look up. A test writes a source file, gets a mapped driver from
// Prepare, runs it, commits Tr and then compares the tables and the log with plain SQL and text.
class ImportDriverTest : public importtest::ImportCompanyTest {
protected:
    void SetUp() override
    {
        // Goes first because the statements below already run on the company's connection.
        ImportCompanyTest::SetUp();
        // The drivers run as user 41. The rights are stored first, then the user is made current,
        // then the rights are loaded again; without the reload, the rights held in memory would be
        // those from before the update.
        ExecCommit(QStringLiteral("update USERS set CUSTOMERC=1, CUSTOMERE=1, VENDORC=1, VENDORE=1, ITEMC=1, ITEME=1, "
                                  "COAC=1, COAE=1, INVADJUSTMENTC=1, INVADJUSTMENTE=1, IMPORTDATA=1 where USERID=41"));
        SetCurrentUserID(41);
        GetUserPrivilage()->Reload();
        // Currencies come before the company and the accounts that refer to them, and accounts
        // before the defaults that name them. The expected values below rest on these rows: the
        // start date 2026-01-01 is the posting day of balances without a date, and AVERAGE is the
        // cost method the imported items must show.
        for (const char* sql : {
                 "insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) values (1, 'IDR', 1, 0)",
                 "insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) values (2, 'USD', 15000, 0)",
                 "update or insert into COMPANY (COMPANYNO, COMPANYNAME, DEFAULTCURRENCYID, FISCALYEAR, STARTDATE, RESERVED3) "
                 "values (0, 'PT Uji', 1, 2026, '2026-01-01', 'AVERAGE') matching (COMPANYNO)",
                 "insert into CUSTTYPE (CUSTOMERTYPEID, TYPENAME) values (3, 'Retail')",
                 "insert into CUSTTYPE (CUSTOMERTYPEID, TYPENAME) values (4, 'Grosir')",
                 "insert into TERMOPMT (TERMID, TERMNAME, NETDAYS, DISCDAYS, COD) values (7, 'Net 30', 30, 0, 0)",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1201', 'Piutang', 8, 1)",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('2101', 'Utang', 13, 1)",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('3101', 'Ekuitas Saldo Awal', 16, 1)",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('4101', 'Penjualan', 17, 1)",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('4102', 'Retur Penjualan', 17, 1)",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('4103', 'Potongan Penjualan', 17, 1)",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('5101', 'HPP', 18, 1)",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1301', 'Persediaan', 9, 1)",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1302', 'Persediaan Cabang', 9, 1)",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('6101', 'Beban', 19, 1)",
                 "insert into DEFACCNT (NAME, GLACCOUNT) values ('1 Account Receivable', '1201')",
                 "insert into DEFACCNT (NAME, GLACCOUNT) values ('1 Account Payable', '2101')",
                 "insert into DEFACCNT (NAME, GLACCOUNT) values ('1 Sales Term Discount', '4101')",
                 "insert into DEFACCNT (NAME, GLACCOUNT) values ('OPENING BALANCE EQUITY', '3101')",
                 "insert into DEFACCNT (NAME, GLACCOUNT) values ('ITEM_INVENTORY', '1301')",
                 "insert into DEFACCNT (NAME, GLACCOUNT) values ('ITEM_PURCHASE', '6101')",
                 "insert into DEFACCNT (NAME, GLACCOUNT) values ('ITEM_SALES', '4101')",
                 "insert into DEFACCNT (NAME, GLACCOUNT) values ('ITEM_SALESRET', '4102')",
                 "insert into DEFACCNT (NAME, GLACCOUNT) values ('ITEM_COGS', '5101')",
                 "insert into DEFACCNT (NAME, GLACCOUNT) values ('ITEM_PURCHASERET', '1301')",
                 "insert into DEFACCNT (NAME, GLACCOUNT) values ('ITEM_SALESDISCOUNT', '4103')",
                 "insert into WAREHS (WAREHOUSEID, NAME) values (1, 'Pusat')",
                 "insert into WAREHS (WAREHOUSEID, NAME) values (2, 'Cabang')"})
            ExecCommit(QString::fromLatin1(sql));
        // The query object for the checks works in the same transaction as the drivers, so it sees
        // what a run has written.
        Q.SetDatabase(Db.get());
        Q.SetTransaction(Tr.get());
        // The error logs go to this temporary folder; without it the checks on the log would have
        // nothing to read.
        ASSERT_TRUE(Logs.isValid());
    }

    // Not part of SetUp because one test needs the company without it: opening stock is refused
    // while there is no adjustment template.
    void AddAdjustmentTemplate()
    {
        ExecCommit(QStringLiteral("insert into TEMPLATE (TEMPLATEID, TEMPLATETYPE, NAME) values (13, 13, 'Penyesuaian Persediaan')"));
    }

    // The first row names the fields; every field is text.
    QString WriteDbf(const QString& name, const QList<Row>& rows)
    {
        // Row 0 becomes the field definitions, so data row r is stored as record r - 1. Field
        // names are cut to the ten characters a dBase field name can have. The cells are stored as
        // text of 60 characters, so a faulty figure such as "12a3" reaches the importer unchanged.
        const QString path = Company.FileInFolder(name);
        DBFHandle h = DBFCreate(path.toLocal8Bit().constData());
        for (int c = 0; c < rows[0].size(); ++c)
            DBFAddField(h, rows[0][c].left(10).toLatin1().constData(), FTString, 60, 0);
        for (int r = 1; r < rows.size(); ++r)
            for (int c = 0; c < rows[r].size(); ++c)
                DBFWriteStringAttribute(h, r - 1, c, rows[r][c].toLatin1().constData());
        DBFClose(h);
        return path;
    }

    // The driver over the file, read, with the clerk's steps: the translation dialog answered by
    // picking for each source text the record it names (by name or number), the heading row
    // deleted in the data view (a file with a heading), the columns mapped by their captions.
    template <class Driver>
    std::unique_ptr<Driver> Prepare(const QString& file, int entity, const QStringList& captions, bool heading = true)
    {
        // Returns a driver that is read, mapped and translated, and ready for RunImport; a test
        // may still choose defaults or change the date format before that. Pass heading as false
        // for a dBase or Paradox table and for an error log, because otherwise the first real row
        // would be deleted.
        auto driver = std::make_unique<Driver>(nullptr, entity, file, 41, Tr.get(), Db.get());
        ClerkSteps(*driver, captions, heading);
        return driver;
    }

    // A number that is none: its caption and cell are joined with " = ".
    static QString NumberRefusal(const QString& row, const QString& caption, const QString& cell)
    {
        // Shares ErrorLine with the other refusals and adds the caption, the cell and the reason.
        // For the cell "12a3" the text begins with "Opening Balance = 12a3, ".
        return ErrorLine(row, caption + QStringLiteral(" = ") + cell + QStringLiteral(", ") + ImportText::STR_INVALID_NUMERIC.Text());
    }

    // The row as the importer logs it: the cells of its amounts read empty are written as 0.
    static QString LoggedRow(QStringList cells, std::initializer_list<int> amountColumns)
    {
        // Columns count from 0, and those beyond the end of a short row are passed over. With {4},
        // an account row whose fifth cell is empty is expected with "0" there, while a filled cell
        // stays as the file has it.
        for (int c : amountColumns)
            if (c < cells.size() && cells[c].trimmed().isEmpty())
                cells[c] = QStringLiteral("0");
        return cells.join(QLatin1Char(';'));
    }
};

// The captions stand in the order of the columns of AccountRows, as mapping goes by position. An
// empty caption leaves its column unmapped, and a shorter list leaves the rest unmapped.
const QStringList AccountCaptions = {QStringLiteral("Account No"),      QStringLiteral("Account Name"),
                                     QStringLiteral("Account Type"),    QStringLiteral("Currency"),
                                     QStringLiteral("Opening Balance"), QStringLiteral("As of Balance"),
                                     QStringLiteral("Parent Account"),  QStringLiteral("Notes")};

// Eleven accounts follow the heading, and the tests refer to them by index: 4 is the child before
// its parent, 7 the receivable with a balance, 9 the quote, 10 the faulty figure and 11 the number
// already taken. A row put in between would shift these indexes and change the expected counts of
// 7 and 4.
QList<Row> AccountRows()
{
    // The type names are asked from the importer's own list, so the file holds the words that the
    // translation will look for.
    const QString cash = ImportAccountTypeName(7), expense = ImportAccountTypeName(19), receivable = ImportAccountTypeName(8),
                  liability = ImportAccountTypeName(14);
    return {{QStringLiteral("No"), QStringLiteral("Nama"), QStringLiteral("Tipe"), QStringLiteral("Mata Uang"),
             QStringLiteral("Saldo"), QStringLiteral("Per"), QStringLiteral("Induk"), QStringLiteral("Catatan")},
            {QStringLiteral("1100"), QStringLiteral("Kas Besar"), cash, QStringLiteral("IDR"), QStringLiteral("1500000"),
             QStringLiteral("15/01/2026"), QString(), QStringLiteral("kas kantor")},
            {QStringLiteral("1110"), QStringLiteral("Bank Dolar"), cash, QStringLiteral("USD"), QString(), QString(), QString(), QString()},
            {QStringLiteral("6200"), QStringLiteral("Beban Kantor"), expense, QStringLiteral("IDR"), QString(), QString(), QString(), QString()},
            // a child before its parent: refused, the parent comes later
            {QStringLiteral("6310"), QStringLiteral("Listrik"), expense, QStringLiteral("IDR"), QString(), QString(),
             QStringLiteral("6300"), QString()},
            {QStringLiteral("6300"), QStringLiteral("Utilitas"), expense, QStringLiteral("IDR"), QString(), QString(), QString(), QString()},
            {QStringLiteral("6210"), QStringLiteral("Alat Tulis"), expense, QStringLiteral("IDR"), QString(), QString(),
             QStringLiteral("6200"), QString()},
            // a receivable account's balance comes from the invoices
            {QStringLiteral("1210"), QStringLiteral("Piutang Cabang"), receivable, QStringLiteral("IDR"), QStringLiteral("1000"),
             QString(), QString(), QString()},
            {QStringLiteral("2200"), QStringLiteral("Utang Gaji"), liability, QStringLiteral("IDR"), QStringLiteral("250000"),
             QString(), QString(), QString()},
            // refused by the readers
            {QStringLiteral("7'01"), QStringLiteral("Tanda Kutip"), expense, QStringLiteral("IDR"), QString(), QString(), QString(), QString()},
            {QStringLiteral("7002"), QStringLiteral("Angka Salah"), expense, QStringLiteral("IDR"), QStringLiteral("12a3"), QString(),
             QString(), QString()},
            // refused by the chart: the number is there already
            {QStringLiteral("1301"), QStringLiteral("Persediaan Lagi"), expense, QStringLiteral("IDR"), QString(), QString(), QString(), QString()}};
}

} // namespace

TEST_F(ImportDriverTest, TheSourceKindFollowsTheNameAndTheDateSeparatorTheFormat)
{
    // The kind follows the extension, whatever its case. A .log counts as text like .csv, which
    // lets an error log be imported again, and an extension that is not known, such as .txt, gives
    // 0.
    const std::pair<const char*, int> kinds[] = {{"BOOK.XLSX", 1}, {"book.xls", 1}, {"data.csv", 2}, {"DATA.DBF", 3},
                                                 {"table.db", 4},  {"old.GDB", 5},  {"EXPORT.LOG", 2}, {"notes.txt", 0}};
    for (const auto& [name, kind] : kinds)
        EXPECT_EQ(TImportData::GetSourceKind(QLatin1String(name)), kind) << name;
    // The test writes no x.csv: the checks below set date formats and read separators, and no
    // source is read.
    TImportData_GLAcc driver(nullptr, 1, QStringLiteral("x.csv"), 41, Tr.get(), Db.get());
    driver.SetDateFormat(QStringLiteral("dd-mm-yyyy"));
    // The format "ddMMyyyy" set next has no mark in it, so the separator from this step must stay
    // in force.
    EXPECT_EQ(driver.DateSeparator(), u'-');
    driver.SetDateFormat(QStringLiteral("ddMMyyyy"));
    EXPECT_EQ(driver.DateSeparator(), u'-');
    // A format that begins with its year takes its own mark too, and its dates are read by it.
    driver.SetDateFormat(QStringLiteral("yyyy.MM.dd"));
    EXPECT_EQ(driver.DateSeparator(), u'.');
    EXPECT_EQ(StrToDateSafe(QStringLiteral("2026.04.03"), driver.SourceFormat()), EncodeDate(2026, 4, 3));
    // The month is written in small letters here and must still be read as the month: 2026-12-31
    // is the last day of December.
    driver.SetDateFormat(QStringLiteral("yyyy-mm-dd"));
    EXPECT_EQ(driver.DateSeparator(), u'-');
    EXPECT_EQ(StrToDateSafe(QStringLiteral("2026-12-31"), driver.SourceFormat()), EncodeDate(2026, 12, 31));
    driver.SetDateFormat(QStringLiteral("MM/dd/yyyy"));
    EXPECT_EQ(driver.DateSeparator(), u'/');
    // The same text would be 4 March in a day-first format. Here the first number is the month, so
    // the third day of April is expected.
    EXPECT_EQ(StrToDateSafe(QStringLiteral("04/03/2026"), driver.SourceFormat()), EncodeDate(2026, 4, 3));
}

// Runs the account test once for each file format, with a fresh company for each, so one format
// cannot profit from accounts that another has created.
class ImportAccountFormatTest : public ImportDriverTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ImportAccountFormatTest, AccountsAreImportedThroughTheChartWithTheirBalances)
{
    {
        const char* const format_ = GetParam();
        struct Case {
            const char* format;
        } const c{format_};
        // All three formats get the same rows, so the expected accounts and balances hold for each
        // of them. What differs is the handling of the heading and the trimming of the cells in
        // the log.
        const QList<Row> rows = AccountRows();
        const QString format = QLatin1String(c.format);
        const QString file = format == QLatin1String("csv")    ? WriteText(QStringLiteral("akun.csv"), rows)
                             : format == QLatin1String("xlsx") ? WriteXlsx(QStringLiteral("akun.xlsx"), rows)
                                                               : WriteDbf(QStringLiteral("akun.dbf"), rows);
        // A dBase table names its fields apart from its records: it has no heading row to delete.
        auto driver = Prepare<TImportData_GLAcc>(file, TImportData::enGLAccount, AccountCaptions, format != QLatin1String("dbf"));
        // The run must not throw because of a bad row; such rows go to the log. The test commits
        // afterwards so that the queries see the finished state.
        ASSERT_NO_THROW(driver->RunImport());
        Tr->Commit();
        // Seven of the eleven rows are taken: 1100, 1110, 6200, 6300, 6210, 1210 and 2200. The
        // four refused are 6310, 7'01, 7002 and the second 1301. The query below also shows that
        // expense accounts keep no currency although the file names IDR for them.
        EXPECT_EQ(LastMessage, Format(ImportDataText::STR_RECORDS_IMPORTED.Text(), {7, 4}));

        // Every account as the file holds it.
        EXPECT_EQ(Rows(QStringLiteral("select GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID, coalesce(PARENTACCOUNT, ''), "
                                      "coalesce(MEMO, '') from GLACCNT where GLACCOUNT in ('1100', '1110', '6200', '6300', '6310', "
                                      "'6210', '1210', '2200', '7002') order by GLACCOUNT")),
                  QStringList({QStringLiteral("1100|Kas Besar|7|1||kas kantor"), QStringLiteral("1110|Bank Dolar|7|2||"),
                               QStringLiteral("1210|Piutang Cabang|8|1||"), QStringLiteral("2200|Utang Gaji|14|1||"),
                               QStringLiteral("6200|Beban Kantor|19|null||"), QStringLiteral("6210|Alat Tulis|19|null|6200|"),
                               QStringLiteral("6300|Utilitas|19|null||")}));
        // The refused row with the number 1301 must not have renamed the account that was there.
        EXPECT_EQ(Scalar(QStringLiteral("select ACCOUNTNAME from GLACCNT where GLACCOUNT = '1301'")), QStringLiteral("Persediaan"));
        // The balances posted at their dates (the start date when none is given), and only those.
        EXPECT_EQ(Rows(QStringLiteral("select GLACCOUNT, sum(BASEAMOUNT), min(TRANSDATE) from GLHIST where GLACCOUNT in "
                                      "('1100', '2200', '1210') group by GLACCOUNT order by GLACCOUNT")),
                  QStringList({QStringLiteral("1100|1500000|2026-01-15"), QStringLiteral("2200|-250000|2026-01-01")}));
        // Debits are positive and credits negative in BASEAMOUNT: the cash account holds 1500000
        // and the liability -250000. The sum over the whole ledger is zero only if each opening
        // balance also got its counter-entry.
        EXPECT_EQ(LedgerTotal(), QStringLiteral("0"));

        // The log: exactly the refused rows with their reasons, then the note of the balance not taken.
        const QStringList log = LogLines(LastLog);
        const QString type19 = ImportAccountTypeName(19);
        // Rows refused after their balance was read log an empty balance as 0.
        const auto rowText = [&](int r, bool balanceRead = false) {
            // Builds the row as the log should show it. For 6310 the balance had been read before
            // the parent was refused, so the empty fifth cell is expected as 0. Cells are trimmed
            // for .xlsx and .dbf.
            QStringList cells = rows[r];
            if (format == QLatin1String("xlsx") || format == QLatin1String("dbf"))
                for (QString& cell : cells)
                    cell = cell.trimmed();
            return balanceRead ? LoggedRow(cells, {4}) : cells.join(QLatin1Char(';'));
        };
        // Guards the indexes used below; the exact number of lines is checked further down.
        ASSERT_GE(log.size(), 5) << log.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(log[0].startsWith(rowText(4, true) + QStringLiteral(" #"))) << log[0].toStdString();
        // This row fails at its first column, before the balance is read, so its empty cells are
        // expected as they are and not as 0.
        EXPECT_EQ(log[1], Refusal(rowText(9), QStringLiteral("Account No"), QStringLiteral("7'01"), ImportText::STR_CONTAIN_QUOTE.Text()));
        // Reading the balance is itself what fails here, so the cell keeps its "12a3" and the row
        // is not rewritten.
        EXPECT_EQ(log[2], NumberRefusal(rowText(10), QStringLiteral("Opening Balance"), QStringLiteral("12a3")));
        // For this row and for 6310 the test fixes the row and the beginning of the mark, but not
        // the reason, as the wording comes from the chart and not from the readers.
        EXPECT_TRUE(log[3].startsWith(rowText(11, true) + QStringLiteral(" #"))) << log[3].toStdString();
        ASSERT_EQ(log.size(), 5);
        // Row 7 stands before three of the refused rows in the file, yet its note comes last:
        // notes follow the refusals. The account itself was imported and counts among the seven.
        // Only its balance of 1000 was left out, and the note gives it grouped, as "1,000".
        EXPECT_TRUE(log[4].startsWith(QStringLiteral("#") + ImportText::STR_NOTE_WORD.Text() + QLatin1Char(' ') + rowText(7)));
        EXPECT_TRUE(log[4].endsWith(Format(ImportDataText::STR_BALANCE_FROM_INVOICES.Text(),
                                           {QStringLiteral("1,000"), ImportAccountTypeName(8)})))
            << log[4].toStdString();
        (void)type19;
    }
}

// The three names are both the parameter and, for each branch of the test, the choice of the
// writer.
INSTANTIATE_TEST_SUITE_P(Formats, ImportAccountFormatTest, ::testing::Values("csv", "xlsx", "dbf"));

TEST_F(ImportDriverTest, TheCorrectedLogImportsTheRefusedAccounts)
{
    const QList<Row> rows = AccountRows();
    auto driver = Prepare<TImportData_GLAcc>(WriteText(QStringLiteral("akun.csv"), rows), TImportData::enGLAccount, AccountCaptions);
    driver->RunImport();
    Tr->Commit();
    // Kept in a copy, because the second run below may set LastLog anew.
    const QString logFile = LastLog;
    ASSERT_FALSE(logFile.isEmpty());
    // The clerk corrects the log: the child account now follows its parent, the quote and the
    // figure mended, the taken number renamed; the note line is left as it is.
    QFile f(logFile);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(f.readAll());
    f.close();
    // Three rows are corrected. The fourth, 6310, needs no change: its parent 6300 came later in
    // the first file and is in the chart by now. The replacements also touch the reasons behind
    // the rows, which does no harm since the reader cuts them off. The number 1301 is replaced
    // together with the name so that nothing else is hit.
    text.replace(QStringLiteral("7'01"), QStringLiteral("7001")).replace(QStringLiteral("12a3"), QStringLiteral("123"))
        .replace(QStringLiteral("1301;Persediaan Lagi"), QStringLiteral("6400;Persediaan Lagi"));
    // The extension matters: a .log is read as text.
    const QString corrected = Company.FileInFolder(QStringLiteral("koreksi.log"));
    QFile out(corrected);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(text.toUtf8());
    out.close();
    // A log has no heading row. With heading left at true, the clerk's steps would delete the
    // first refused account.
    auto again = Prepare<TImportData_GLAcc>(corrected, TImportData::enGLAccount, AccountCaptions, false);
    again->RunImport();
    Tr->Commit();
    // Four rows and no failure. The note line is still in the file and must count neither as
    // imported nor as refused.
    EXPECT_EQ(LastMessage, Format(ImportDataText::STR_RECORDS_IMPORTED.Text(), {4, 0}));
    EXPECT_EQ(Rows(QStringLiteral("select GLACCOUNT, ACCOUNTNAME, coalesce(PARENTACCOUNT, '') from GLACCNT where GLACCOUNT in "
                                  "('6310', '7001', '7002', '6400') order by GLACCOUNT")),
              QStringList({QStringLiteral("6310|Listrik|6300"), QStringLiteral("6400|Persediaan Lagi|"),
                           QStringLiteral("7001|Tanda Kutip|"), QStringLiteral("7002|Angka Salah|")}));
    // The mended figure is posted as a balance, and the zero that the first run logged for 6310
    // does no harm to the ledger total checked next.
    EXPECT_EQ(Scalar(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where GLACCOUNT = '7002'")), QStringLiteral("123"));
    EXPECT_EQ(LedgerTotal(), QStringLiteral("0"));
}

// The clerk chooses a date format without marks: the balances' dates read in it, and a date that
// is none in it refuses its row by name with nothing of it written.
TEST_F(ImportDriverTest, DatesWithoutSeparatorsPostTheBalancesOnTheirDaysAndHostileOnesRefuseTheirRows)
{
    const QString cash = ImportAccountTypeName(7);
    // The date column holds two good dates, 15012026 and 02022026, and three bad ones: 31022026 is
    // 31 February, 15/01/2026 has marks that the format lacks, and 0201202 is one digit short.
    const QList<Row> rows = {
        {QStringLiteral("No"), QStringLiteral("Nama"), QStringLiteral("Tipe"), QStringLiteral("Mata Uang"), QStringLiteral("Saldo"),
         QStringLiteral("Per"), QStringLiteral("Induk"), QStringLiteral("Catatan")},
        {QStringLiteral("1100"), QStringLiteral("Kas Besar"), cash, QStringLiteral("IDR"), QStringLiteral("1500000"),
         QStringLiteral("15012026"), QString(), QString()},
        {QStringLiteral("1120"), QStringLiteral("Kas Kecil"), cash, QStringLiteral("IDR"), QStringLiteral("20000"),
         QStringLiteral("31022026"), QString(), QString()},
        {QStringLiteral("1130"), QStringLiteral("Kas Cabang"), cash, QStringLiteral("IDR"), QStringLiteral("500"),
         QStringLiteral("15/01/2026"), QString(), QString()},
        {QStringLiteral("1140"), QStringLiteral("Kas Gudang"), cash, QStringLiteral("IDR"), QStringLiteral("700"),
         QStringLiteral("0201202"), QString(), QString()},
        {QStringLiteral("1150"), QStringLiteral("Kas Toko"), cash, QStringLiteral("IDR"), QStringLiteral("900"),
         QStringLiteral("02022026"), QString(), QString()},
    };
    auto driver = Prepare<TImportData_GLAcc>(WriteText(QStringLiteral("tanggal.csv"), rows), TImportData::enGLAccount, AccountCaptions);
    // Set after the file is read and before the run. The cells of a text file are still plain text
    // at this point and are turned into dates during the run, so the new format applies to them.
    driver->SetDateFormat(QStringLiteral("ddMMyyyy"));
    ASSERT_NO_THROW(driver->RunImport());
    Tr->Commit();
    // The bad dates stop their own rows alone: the good row after them is still imported.
    EXPECT_EQ(LastMessage, Format(ImportDataText::STR_RECORDS_IMPORTED.Text(), {2, 3}));
    EXPECT_EQ(Rows(QStringLiteral("select GLACCOUNT, sum(BASEAMOUNT), min(TRANSDATE) from GLHIST where GLACCOUNT starting '11' "
                                  "group by GLACCOUNT order by GLACCOUNT")),
              QStringList({QStringLiteral("1100|1500000|2026-01-15"), QStringLiteral("1150|900|2026-02-02")}));
    // The account must not be created without its balance, so a row with a bad date leaves no
    // account either.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from GLACCNT where GLACCOUNT in ('1120', '1130', '1140')")), QStringLiteral("0"));
    EXPECT_EQ(LedgerTotal(), QStringLiteral("0"));
    const QStringList log = LogLines(LastLog);
    ASSERT_EQ(log.size(), 3) << log.join(QLatin1Char('\n')).toStdString();
    // The refused accounts are the rows 2 to 4, so log line i belongs to row i + 2, and cell 5 is
    // the date column. The reason quotes the cell as the file has it.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(log[i], Refusal(rows[i + 2].join(QLatin1Char(';')), QStringLiteral("As of Balance"), rows[i + 2][5],
                                  ImportText::STR_INVALID_DATE.Text()));
}

TEST_F(ImportDriverTest, TheChecksBeforeARunNameWhatIsMissing)
{
    const QList<Row> rows = AccountRows();
    const QString file = WriteText(QStringLiteral("akun.csv"), rows);
    // Gives the text of the error that stopped the run, or an empty string when nothing did. The
    // expected messages are not empty, so a run that goes through fails the comparison.
    const auto message = [](const std::function<void()>& run) {
        try {
            run();
        } catch (const Exception& e) {
            return e.Message();
        }
        return QString();
    };
    {
        // No number column.
        auto d = Prepare<TImportData_GLAcc>(file, 1, {QString(), QStringLiteral("Account Name"), QStringLiteral("Account Type")});
        // The first caption was empty, which leaves the number column unmapped. This check names
        // the field it needs.
        EXPECT_EQ(message([&] { d->RunImport(); }), Format(ImportDataText::STR_SOURCE_NOT_DEFINED.Text(), {QStringLiteral("Account No")}));
    }
    {
        // The type neither mapped nor chosen as the default: without the wizard, the general message.
        auto d = Prepare<TImportData_GLAcc>(file, 1, {QStringLiteral("Account No"), QStringLiteral("Account Name")});
        // The account type is neither a column of the map nor a default, so the run has no type to
        // give the accounts and stops with the general message.
        EXPECT_EQ(message([&] { d->RunImport(); }), ImportDataText::STR_ALL_REQUIRED.Text());
        // A default chosen in the default grid answers the check.
        d->ChooseDefault(QStringLiteral("Account Type"), ImportAccountTypeName(19));
        // The choice is kept as the number behind the name: the expense type is 19. This is the
        // value the check before a run looks at.
        EXPECT_EQ(d->DefaultList().at(0).Value, 19);
        EXPECT_FALSE(d->IsDefaultMissing());
        // A typed text that names no type keeps no ID.
        d->ChooseDefault(QStringLiteral("Account Type"), QStringLiteral("Bukan Tipe"));
        // An unknown text must also clear the earlier choice. If the 19 stayed, the run would
        // silently use a type that the grid no longer shows.
        EXPECT_EQ(d->DefaultList().at(0).Value, -1);
        EXPECT_TRUE(d->IsDefaultMissing());
    }
    {
        // A currency the clerk did not translate.
        auto d = Prepare<TImportData_GLAcc>(file, 1, AccountCaptions);
        TMapingList* table = d->TranslationTable(QStringLiteral("Currency"));
        ASSERT_NE(table, nullptr);
        // A value of -1 marks a source text that has no record in the company.
        for (TMapingRecord& r : *table)
            if (r.Name == QLatin1String("USD"))
                r.Value = -1;
        QString focused;
        // Keeps the caption that the driver reports, so the test can check that the same field is
        // named in the callback and in the message.
        d->OnNotMapped = [&](TImportData*, const QString& caption) { focused = caption; };
        // Currency has no check of its own for accounts; the account type is checked.
        TMapingList* types = d->TranslationTable(QStringLiteral("Account Type"));
        ASSERT_NE(types, nullptr);
        // The receivable type is used by one row of the file. Taking its translation away must
        // stop the whole run before the first row is written, not just refuse that row.
        for (TMapingRecord& r : *types)
            if (r.Name == ImportAccountTypeName(8))
                r.Value = -1;
        // USD was left without a translation too, but the message names the account type, which
        // shows that the currency is not checked for accounts.
        EXPECT_EQ(message([&] { d->RunImport(); }), Format(ImportDataText::STR_NOT_MAPPED.Text(), {QStringLiteral("Account Type")}));
        EXPECT_EQ(focused, QStringLiteral("Account Type"));
    }
    // Nothing was written by the refused runs.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from GLACCNT where GLACCOUNT = '1100'")), QStringLiteral("0"));
}

TEST_F(ImportDriverTest, AMappedDefaultFieldLosesItsDefaultRowAndGetsItBack)
{
    // Only the first two columns are mapped, so the account type has to come from a default, and
    // the default grid holds one row for it.
    auto d = Prepare<TImportData_GLAcc>(WriteText(QStringLiteral("akun.csv"), AccountRows()), 1,
                                        {QStringLiteral("Account No"), QStringLiteral("Account Name")});
    TMemTable& defaults = d->Module()->RxMemoryLookUp();
    ASSERT_EQ(defaults.RecordCount(), 1);
    d->ChooseDefault(QStringLiteral("Account Type"), ImportAccountTypeName(16));
    // Columns count from 1 here, so this is the type column of the file. Once a column supplies
    // the type, the default has no use and its row leaves the grid.
    d->MapColumn(3, QStringLiteral("Account Type"));
    EXPECT_EQ(defaults.RecordCount(), 0);
    // Taking the mapping away brings the row back together with the choice made before, both the
    // shown name and the number 16, so the clerk need not choose again.
    d->MapColumn(3, QStringLiteral("Ignored"));
    ASSERT_EQ(defaults.RecordCount(), 1);
    defaults.First();
    EXPECT_EQ(defaults.FieldByName(QStringLiteral("FieldValue"))->AsString(), ImportAccountTypeName(16));
    EXPECT_EQ(defaults.FieldByName(QStringLiteral("Value"))->AsInteger(), 16);
}

// False runs the test for customers and true for vendors, each on its own company.
class ImportPersonKindTest : public ImportDriverTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ImportPersonKindTest, CustomersAndVendorsWithOpeningBalanceInvoices)
{
    // Holds what differs between the two kinds: the captions, the invoice table with its number
    // column, and the account that receives the balance. The rest of the test is shared.
    struct Case {
        bool vendor;
        const char* number;
        const char* name;
        const char* table;
        const char* invoiceNo;
        const char* account;
    } const cases[] = {{false, "Customer No", "Customer Name", "ARINV", "INVOICENO", "1201"},
                       {true, "Vendor No", "Vendor Name", "APINV", "SEQUENCENO", "2101"}};
    {
        const Case& c = cases[GetParam() ? 1 : 0];
        SCOPED_TRACE(c.number);
        // Rows 1, 2, 3 and 5 are taken and rows 4 and 6 refused. P-02 has no name and no balance,
        // P-03 a negative balance without a date or an invoice number, and P-04 a figure that is
        // no number.
        const QList<Row> rows = {
            {QStringLiteral("No"), QStringLiteral("Nama"), QStringLiteral("Kota"), QStringLiteral("Saldo"), QStringLiteral("Per"),
             QStringLiteral("Faktur"), QStringLiteral("Mata Uang"), QStringLiteral("Syarat")},
            {QStringLiteral("P-01"), QStringLiteral("PT Satu"), QStringLiteral("Jakarta"), QStringLiteral("1000000"),
             QStringLiteral("10/01/2026"), QStringLiteral("OB-01"), QStringLiteral("IDR"), QStringLiteral("Net 30")},
            {QStringLiteral("P-02"), QString(), QStringLiteral("Bandung"), QString(), QString(), QString(), QStringLiteral("IDR"), QString()},
            // a second invoice for P-01 (the option on)
            {QStringLiteral("P-01"), QStringLiteral("Nama Lain"), QStringLiteral("Medan"), QStringLiteral("250000"), QString(),
             QStringLiteral("OB-02"), QStringLiteral("IDR"), QString()},
            // the same invoice number again: refused
            {QStringLiteral("P-01"), QString(), QString(), QStringLiteral("5"), QString(), QStringLiteral("OB-02"),
             QStringLiteral("IDR"), QString()},
            {QStringLiteral("P-03"), QStringLiteral("CV Tiga"), QString(), QStringLiteral("-7500"), QString(), QString(),
             QStringLiteral("IDR"), QString()},
            {QStringLiteral("P-04"), QStringLiteral("CV Empat"), QString(), QStringLiteral("1.2.3"), QString(), QString(),
             QStringLiteral("IDR"), QString()}};
        const QStringList captions = {QLatin1String(c.number), QLatin1String(c.name), QStringLiteral("City"),
                                      QStringLiteral("Opening Balance"), QStringLiteral("As of Balance"),
                                      QStringLiteral("Invoice No. OB"), QStringLiteral("Currency"), QStringLiteral("Term")};
        const QString file = WriteText(QStringLiteral("orang.csv"), rows);
        // Held as the base class because the steps after the creation are the same for both kinds.
        std::unique_ptr<TImportData_Person> driver;
        if (c.vendor)
            driver = Prepare<TImportData_Vendor>(file, TImportData::enVendor, captions);
        else
            driver = Prepare<TImportData_Customer>(file, TImportData::enCustomer, captions);
        // The file has no column for the customer type, so it must be chosen as a default before
        // the run. Vendors have no such type, and their column is expected as null.
        if (!c.vendor)
            driver->ChooseDefault(QStringLiteral("Customer Type"), QStringLiteral("Retail"));
        // Lets a row that names an existing person add an invoice. The third row uses this: P-01
        // gets a second invoice, while the name and the town of that row are not taken over.
        driver->AddOpeningBalance = true;
        ASSERT_NO_THROW(driver->RunImport());
        Tr->Commit();
        // P-01 counts twice among the four, once as a new person and once for its second invoice.
        EXPECT_EQ(LastMessage, Format(ImportDataText::STR_RECORDS_IMPORTED.Text(), {4, 2}));
        const QString type = c.vendor ? QStringLiteral("1") : QStringLiteral("0");
        // The setup inserts one term and this is not it, so the number is looked up instead of
        // being written as a literal.
        const QString cod = Scalar(QStringLiteral("select TERMID from TERMOPMT where COD = 1"));
        // Null terms and types are shown as -1 so they can be compared as text. P-02 came without
        // a name and takes its number for it; P-01 keeps its term 7 and its first name.
        EXPECT_EQ(Rows(QStringLiteral("select PERSONNO, NAME, CITY, CURRENCYID, coalesce(TERMSID, -1), coalesce(CUSTOMERTYPEID, -1) "
                                      "from PERSONDATA where PERSONTYPE = ? order by PERSONNO"),
                       {type.toInt()}),
                  // a person without a term takes the card's: cash on delivery
                  QStringList({QStringLiteral("P-01|PT Satu|Jakarta|1|7|%1").arg(c.vendor ? -1 : 3),
                               QStringLiteral("P-02|P-02|Bandung|1|%2|%1").arg(c.vendor ? -1 : 3).arg(cod),
                               QStringLiteral("P-03|CV Tiga||1|%2|%1").arg(c.vendor ? -1 : 3).arg(cod)}));
        const QString table = QLatin1String(c.table), number = QLatin1String(c.invoiceNo);
        const QString person = c.vendor ? QStringLiteral("VENDORID") : QStringLiteral("CUSTOMERID");
        // P-03 brings no invoice number and gets one from the program, so the expected text reads
        // that number back from the table. For this row the check thus covers the person, the
        // amount and the date, which is the start date of the company because the file gives none.
        EXPECT_EQ(Rows(QStringLiteral("select p.PERSONNO, i.%1, i.INVOICEAMOUNT, i.INVOICEDATE from %2 i join PERSONDATA p on p.ID = "
                                      "i.%3 order by p.PERSONNO, i.%1")
                           .arg(number, table, person)),
                  QStringList({QStringLiteral("P-01|OB-01|1000000|2026-01-10"), QStringLiteral("P-01|OB-02|250000|2026-01-01"),
                               QStringLiteral("P-03|%1|-7500|2026-01-01")
                                   .arg(Scalar(QStringLiteral("select i.%1 from %2 i join PERSONDATA p on p.ID = i.%3 where "
                                                              "p.PERSONNO = 'P-03'")
                                                   .arg(number, table, person)))}));
        // The receivable or payable holds the invoices' total; the ledger balances.
        const int sign = c.vendor ? -1 : 1;
        // The total is 1000000 + 250000 - 7500 = 1242500, positive on the receivable and negative
        // on the payable. Comparing as Currency keeps the check free of the way the database
        // writes the number.
        EXPECT_EQ(Currency::FromString(Scalar(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where GLACCOUNT = '%1'").arg(QLatin1String(c.account)))),
                  Currency(sign * (1000000 + 250000 - 7500)));
        EXPECT_EQ(LedgerTotal(), QStringLiteral("0"));
        const QStringList log = LogLines(LastLog);
        ASSERT_EQ(log.size(), 2) << log.join(QLatin1Char('\n')).toStdString();
        // The repeated invoice number is the reason, not the repeated person. This row has its
        // amount filled in, so it is logged exactly as the file holds it.
        EXPECT_EQ(log[0], ErrorLine(rows[4].join(QLatin1Char(';')),
                                    Format(ImportDataText::STR_ALREADY_EXIST.Text(),
                                           {ImportDataText::STR_INVOICE_NO.Text() + QStringLiteral(" OB-02")})));
        // P-04 is refused before anything of it is stored; the list of persons above has no such
        // number.
        EXPECT_EQ(log[1], NumberRefusal(rows[6].join(QLatin1Char(';')), QStringLiteral("Opening Balance"), QStringLiteral("1.2.3")));
    }
}

// The parameter is used as the index into the table of cases, false for the first and true for the
// second.
INSTANTIATE_TEST_SUITE_P(Kinds, ImportPersonKindTest, ::testing::Values(false, true));

namespace {

// Thirteen captions in the order of the columns of ItemRows. The indexes used for the log, 3, 4, 8
// and 9, are the quantity, the cost, the second ratio and the price.
const QStringList ItemCaptions = {QStringLiteral("Item No."),     QStringLiteral("Item Description"), QStringLiteral("Item Type"),
                                  QStringLiteral("Quantity"),     QStringLiteral("Total Cost"),       QStringLiteral("Warehouse"),
                                  QStringLiteral("Unit 1"),       QStringLiteral("Unit 2"),           QStringLiteral("Ratio Unit 2"),
                                  QStringLiteral("Def. Selling Price 1"), QStringLiteral("Inventory/Expense Account"),
                                  QStringLiteral("Manage SN"),    QStringLiteral("As of")};

QList<Row> ItemRows()
{
    // The words for the types and for yes and no come from the importer's own texts, so they match
    // whatever list it translates with.
    const QString part = ImportText::STR_INVENTORY_PART.Text(), service = ImportText::STR_SERVICE.Text();
    const QString no = ImportBoolText(0), yes = ImportBoolText(1);
    // The rows are written with eleven plain cells, and the lambda puts in the two that are not
    // literals: the type before the third cell and the serial number mark after the tenth. B-1
    // becomes B-1, Baut, type, 4, 10, Pusat, pcs, box, 12, 500, 1301, mark, date.
    const auto row = [](std::initializer_list<const char*> cells, const QString& type, const QString& sn) {
        QStringList r;
        int i = 0;
        for (const char* c : cells) {
            if (i == 2)
                r << type;
            r << QString::fromUtf8(c);
            ++i;
            if (i == 10)
                r << sn;
        }
        return r;
    };
    // No;Description;Type;Qty;Cost;Warehouse;Unit1;Unit2;Ratio2;Price1;Account;SN;AsOf
    return {{QStringLiteral("No"), QStringLiteral("Nama"), QStringLiteral("Tipe"), QStringLiteral("Qty"), QStringLiteral("Biaya"),
             QStringLiteral("Gudang"), QStringLiteral("Sat1"), QStringLiteral("Sat2"), QStringLiteral("Rasio"),
             QStringLiteral("Harga"), QStringLiteral("Akun"), QStringLiteral("SN"), QStringLiteral("Per")},
            row({"B-1", "Baut", "4", "10", "Pusat", "pcs", "box", "12", "500", "1301", "15/01/2026"}, part, yes),
            row({"B-2", "Mur", "3", "10", "Cabang", "pcs", "", "12", "250", "1302", ""}, part, no),
            row({"J-1", "Jasa Pasang", "10", "", "Pusat", "jam", "", "", "75000", "", ""}, service, no),
            row({"B-3", "Paku", "10", "", "Pusat", "pcs", "", "", "", "", ""}, part, no),
            row({"B-4", "Sekrup", "", "500", "Pusat", "pcs", "", "", "", "", ""}, part, no),
            row({"B-5", "Ring", "", "", "", "pcs", "", "", "", "", ""}, part, no),
            row({"B-6", "Kawat", "1", "1", "", "pcsx", "", "", "", "", ""}, part, no)};
}

} // namespace

TEST_F(ImportDriverTest, ItemsWithUnitsPricesAccountsAndOpeningStock)
{
    AddAdjustmentTemplate();
    // B-1, B-2, J-1 and B-5 can be imported. B-3 has a quantity without a cost, B-4 a cost without
    // a quantity, and B-6 a unit name of four letters where "pcs" passes.
    const QList<Row> rows = ItemRows();
    auto driver = Prepare<TImportData_Item>(WriteText(QStringLiteral("barang.csv"), rows), TImportData::enItem, ItemCaptions);
    bool asked = false;
    // The callback is the question about the adjustment template. The template has been added, so
    // the question must not come up.
    driver->OnConfirm = [&](bool&) { asked = true; };
    ASSERT_NO_THROW(driver->RunImport());
    Tr->Commit();
    EXPECT_FALSE(asked);
    EXPECT_EQ(LastMessage, Format(ImportDataText::STR_RECORDS_IMPORTED.Text(), {4, 3}));
    // The file gives total costs and the item holds unit costs: 10 / 4 = 2.5 and 10 / 3 = 3.3333
    // at four decimals. B-2 names a ratio of 12 but no second unit, so the ratio is stored as 0.
    // B-5 leaves its account empty and gets the default 1301.
    EXPECT_EQ(Rows(QStringLiteral("select ITEMNO, ITEMDESCRIPTION, ITEMTYPE, QUANTITY, COST, coalesce(UNIT1, ''), "
                                  "coalesce(UNIT2, ''), coalesce(RATIO2, 0), UNITPRICE, coalesce(INVENTORYGLACCNT, ''), "
                                  "coalesce(MANAGESN, 0), COSTMETHOD, coalesce(WAREHOUSEID, -1) from ITEM where ITEMNO in "
                                  "('B-1', 'B-2', 'J-1', 'B-5') order by ITEMNO")),
              QStringList({QStringLiteral("B-1|Baut|0|4|2.5|pcs|box|12|500|1301|1|AVERAGE|1"),
                           QStringLiteral("B-2|Mur|0|3|3.3333|pcs||0|250|1302|0|AVERAGE|2"),
                           QStringLiteral("B-5|Ring|0|0|0|pcs||0|0|1301|0|AVERAGE|0"),
                           // a service keeps no stock: no warehouse, though the file names one
                           QStringLiteral("J-1|Jasa Pasang|2|0|0|jam||0|75000||0|AVERAGE|0")}));
    // Quantities and values are the plain sums over the item history, at the warehouses and dates
    // of the file; a unit cost of four decimals makes 3 x 3.3333 the value of the ten paid.
    EXPECT_EQ(Rows(QStringLiteral("select h.ITEMNO, h.WAREHOUSEID, sum(h.QUANTITY), sum(h.QUANTITY * h.COST), min(h.TXDATE) from "
                                  "ITEMHIST h group by h.ITEMNO, h.WAREHOUSEID order by h.ITEMNO")),
              QStringList({QStringLiteral("B-1|1|4|10|2026-01-15"), QStringLiteral("B-2|2|3|9.9999|2026-01-01")}));
    // Lists the items whose stored quantity differs from the sum of their history; there must be
    // none. Items without history count as 0, so the services and B-5 are covered too.
    EXPECT_EQ(Rows(QStringLiteral("select i.ITEMNO from ITEM i where i.QUANTITY <> (select coalesce(sum(h.QUANTITY), 0) from "
                                  "ITEMHIST h where h.ITEMNO = i.ITEMNO)")),
              QStringList());
    // The stock's value on the inventory accounts against the opening-balance equity.
    EXPECT_EQ(Rows(QStringLiteral("select GLACCOUNT, sum(BASEAMOUNT) from GLHIST group by GLACCOUNT order by GLACCOUNT")),
              QStringList({QStringLiteral("1301|10"), QStringLiteral("1302|9.9999"), QStringLiteral("3101|-19.9999")}));
    // The two inventory accounts hold 10 and 9.9999, and the opening equity -19.9999. The rounded
    // value is what gets posted, so stock and ledger agree to the last decimal.
    EXPECT_EQ(LedgerTotal(), QStringLiteral("0"));
    const QStringList log = LogLines(LastLog);
    ASSERT_EQ(log.size(), 3) << log.join(QLatin1Char('\n')).toStdString();
    // The cost is missing and shows as 0 in the log, like the empty ratio and price. The reason
    // names the cost here and the quantity in the next line, the two halves that opening stock
    // needs together.
    EXPECT_EQ(log[0], ErrorLine(LoggedRow(rows[4], {3, 4, 8, 9}), Format(ImportDataText::STR_MUST_HAVE_VALUE.Text(), {ImportDataText::STR_COST.Text()})));
    EXPECT_EQ(log[1], ErrorLine(LoggedRow(rows[5], {3, 4, 8, 9}), Format(ImportDataText::STR_MUST_HAVE_VALUE.Text(), {ImportDataText::STR_QUANTITY.Text()})));
    // Refused for its unit name before the amounts were rewritten, so its empty cells stay empty
    // in the log.
    EXPECT_EQ(log[2], Refusal(rows[7].join(QLatin1Char(';')), QStringLiteral("Unit 1"), QStringLiteral("pcsx"), ImportText::STR_NAME_TOO_LONG.Text()));

    // The corrected log imports them; a second row for B-1 adds an opening-balance entry.
    QString text = LogLines(LastLog).join(QStringLiteral("\r\n"));
    // Gives B-3 a cost of 30 for its 10 pieces, B-4 a quantity of 5 for its cost of 500, and B-6 a
    // unit name that fits. The search texts contain the zeros that the first run wrote into the
    // log, so they depend on that rewriting.
    text.replace(QStringLiteral("B-3;Paku;") + ImportText::STR_INVENTORY_PART.Text() + QStringLiteral(";10;0;"),
                 QStringLiteral("B-3;Paku;") + ImportText::STR_INVENTORY_PART.Text() + QStringLiteral(";10;30;"))
        .replace(QStringLiteral("B-4;Sekrup;") + ImportText::STR_INVENTORY_PART.Text() + QStringLiteral(";0;500"),
                 QStringLiteral("B-4;Sekrup;") + ImportText::STR_INVENTORY_PART.Text() + QStringLiteral(";5;500"))
        .replace(QStringLiteral("pcsx"), QStringLiteral("pcs"));
    // A new row for an item that already exists: 2 more pieces of B-1 for 6, in the other
    // warehouse. Its cells follow the order of ItemCaptions and there must be thirteen of them.
    text += QStringLiteral("\r\n") + QStringList({QStringLiteral("B-1"), QStringLiteral("Baut"), ImportText::STR_INVENTORY_PART.Text(),
                                                  QStringLiteral("2"), QStringLiteral("6"), QStringLiteral("Cabang"), QString(),
                                                  QString(), QString(), QString(), QString(), ImportBoolText(0), QString()})
                                         .join(QLatin1Char(';'));
    const QString corrected = Company.FileInFolder(QStringLiteral("koreksi.log"));
    QFile out(corrected);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(text.toUtf8());
    out.close();
    auto again = Prepare<TImportData_Item>(corrected, TImportData::enItem, ItemCaptions, false);
    // Without this option the row for B-1 would name an item that is already there. With it, the
    // row adds opening stock to that item.
    again->AddOpeningBalance = true;
    again->RunImport();
    Tr->Commit();
    EXPECT_EQ(LastMessage, Format(ImportDataText::STR_RECORDS_IMPORTED.Text(), {4, 0}));
    // The average of B-1 takes both entries together: (10 + 6) / (4 + 2) = 2.6667. B-3 costs 30 /
    // 10 = 3 and B-4 500 / 5 = 100.
    EXPECT_EQ(Rows(QStringLiteral("select ITEMNO, QUANTITY, COST from ITEM where ITEMNO in ('B-1', 'B-3', 'B-4', 'B-6') order by ITEMNO")),
              QStringList({QStringLiteral("B-1|6|2.6667"), QStringLiteral("B-3|10|3"), QStringLiteral("B-4|5|100"),
                           QStringLiteral("B-6|1|1")}));
    // The second import must add an entry of its own and leave the first one in place.
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ITEMOBLIST l join ITEM i on i.ITEMNO = l.ITEMNO where i.ITEMNO = 'B-1'")),
              QStringList({QStringLiteral("2")}));
    // The history still holds the exact sums, 6 pieces worth 16, although the unit cost shown on
    // the item is rounded.
    EXPECT_EQ(Rows(QStringLiteral("select i.ITEMNO, i.QUANTITY, sum(h.QUANTITY), sum(h.QUANTITY * h.COST) from ITEM i join ITEMHIST "
                                  "h on h.ITEMNO = i.ITEMNO where i.ITEMNO = 'B-1' group by i.ITEMNO, i.QUANTITY")),
              QStringList({QStringLiteral("B-1|6|6|16")}));
    EXPECT_EQ(LedgerTotal(), QStringLiteral("0"));
}

// An item row that leaves empty an account its type posts to, in a company with no default for
// it, is refused with the account's name in the log; the rows that name it are imported.
TEST_F(ImportDriverTest, ARowWithoutAnAccountItsItemTypePostsToIsRefused)
{
    // Takes away the one default that could fill the empty discount cell. The other default
    // accounts stay, so no other account can be the reason for a refusal.
    ExecCommit(QStringLiteral("delete from DEFACCNT where NAME = 'ITEM_SALESDISCOUNT'"));
    const QString part = ImportText::STR_INVENTORY_PART.Text(), service = ImportText::STR_SERVICE.Text();
    const QStringList captions = {QStringLiteral("Item No."), QStringLiteral("Item Description"), QStringLiteral("Item Type"),
                                  QStringLiteral("Unit 1"), QStringLiteral("Item Sales Disc. Account")};
    // An inventory part and a service come once with the discount account and once without it,
    // which shows that both types need it.
    const QList<Row> rows = {{QStringLiteral("No"), QStringLiteral("Nama"), QStringLiteral("Tipe"), QStringLiteral("Sat1"),
                              QStringLiteral("Diskon")},
                             {QStringLiteral("B-1"), QStringLiteral("Baut"), part, QStringLiteral("pcs"), QStringLiteral("4103")},
                             {QStringLiteral("B-2"), QStringLiteral("Mur"), part, QStringLiteral("pcs"), QString()},
                             {QStringLiteral("J-1"), QStringLiteral("Jasa Pasang"), service, QStringLiteral("jam"), QString()},
                             {QStringLiteral("J-2"), QStringLiteral("Jasa Antar"), service, QStringLiteral("jam"), QStringLiteral("4103")}};
    auto driver = Prepare<TImportData_Item>(WriteText(QStringLiteral("barang.csv"), rows), TImportData::enItem, captions);
    ASSERT_NO_THROW(driver->RunImport());
    Tr->Commit();
    EXPECT_EQ(LastMessage, Format(ImportDataText::STR_RECORDS_IMPORTED.Text(), {2, 2}));
    EXPECT_EQ(Rows(QStringLiteral("select ITEMNO, SALESDISCOUNTACCNT from ITEM where ITEMNO in ('B-1', 'B-2', 'J-1', 'J-2') "
                                  "order by ITEMNO")),
              QStringList({QStringLiteral("B-1|4103"), QStringLiteral("J-2|4103")}));
    const QStringList log = LogLines(LastLog);
    ASSERT_EQ(log.size(), 2) << log.join(QLatin1Char('\n')).toStdString();
    const QString reason = QStringLiteral(" #") + ImportText::STR_ERROR_WORD.Text() +
                           QStringLiteral(" Field Item Sales Discount Account must have a value");
    // The refused rows are 2 and 3 of the file, hence the offset of 2. The reason has to name the
    // account, as the clerk sees nothing but the empty cell.
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(log[i].startsWith(rows[i + 2][0] + QLatin1Char(';'))) << log[i].toStdString();
        EXPECT_TRUE(log[i].endsWith(reason)) << log[i].toStdString();
    }
}

// A row numbered as the hidden root that encloses the item tree names no item: it is refused as
// a reserved number, also where the import adds the opening stock of the items that exist (the
// root takes none), and the other rows are imported.
TEST_F(ImportDriverTest, ARowNumberedAsTheHiddenRootOfTheItemTreeIsRefusedAsAReservedNumber)
{
    AddAdjustmentTemplate();
    const QString part = ImportText::STR_INVENTORY_PART.Text(), no = ImportBoolText(0);
    // Apart from its number this row is a complete item with opening stock and an account. Nothing
    // but the number can be the reason for the refusal.
    const Row root = {QStringLiteral("-170381"), QStringLiteral("Akar"), part, QStringLiteral("5"), QStringLiteral("50"),
                      QStringLiteral("Pusat"), QStringLiteral("pcs"), QString(), QString(), QString(), QStringLiteral("1301"),
                      no, QString()};
    const QList<Row> rows = {ItemRows().first(),
                             {QStringLiteral("B-1"), QStringLiteral("Baut"), part, QStringLiteral("4"), QStringLiteral("10"),
                              QStringLiteral("Pusat"), QStringLiteral("pcs"), QString(), QString(), QStringLiteral("500"),
                              QStringLiteral("1301"), no, QString()},
                             root};
    const QString file = WriteText(QStringLiteral("barang.csv"), rows);
    // The same line is expected from both runs. The empty ratio and price are written as 0, so the
    // row had been read in full before the number was refused.
    const QString refused = ErrorLine(LoggedRow(root, {3, 4, 8, 9}), Format(ItemText::RESERVED_NUMBER.Text(), {root[0]}));
    // Both passes work on the same company. In the first, B-1 is new; in the second it exists and
    // the row adds its stock once more. The root exists in both and must be refused either way.
    for (const bool addBalance : {false, true}) {
        SCOPED_TRACE(addBalance ? "adding opening stock to the items that exist" : "new items");
        auto driver = Prepare<TImportData_Item>(file, TImportData::enItem, ItemCaptions);
        driver->AddOpeningBalance = addBalance;
        ASSERT_NO_THROW(driver->RunImport());
        Tr->Commit();
        EXPECT_EQ(LastMessage, Format(ImportDataText::STR_RECORDS_IMPORTED.Text(), {1, 1}));
        EXPECT_EQ(LogLines(LastLog), QStringList{refused});
    }
    // The root is as the tree made it: no stock, no opening entry, no history, no journal.
    EXPECT_EQ(Rows(QStringLiteral("select ISROOT, coalesce(ITEMDESCRIPTION, ''), coalesce(QUANTITY, 0), coalesce(COST, 0) from "
                                  "ITEM where ITEMNO = '-170381'")),
              QStringList{QStringLiteral("1||0|0")});
    // The three tables would hold a trace of opening stock booked on the root: the history, the
    // opening entries and the adjustment lines.
    for (const char* table : {"ITEMHIST", "ITEMOBLIST", "ITADJDET"})
        EXPECT_EQ(Scalar(QStringLiteral("select count(*) from %1 where ITEMNO = '-170381'").arg(QLatin1String(table))),
                  QStringLiteral("0"))
            << table;
    // B-1 was made by the first run and given its opening stock again by the second.
    EXPECT_EQ(Rows(QStringLiteral("select ITEMNO, sum(QUANTITY) from ITEMHIST group by ITEMNO")), QStringList{QStringLiteral("B-1|8")});
    // A refused root must not leave half a journal behind; the two entries for B-1 balance by
    // themselves.
    EXPECT_EQ(LedgerTotal(), QStringLiteral("0"));
}

TEST_F(ImportDriverTest, WithoutAnAdjustmentTemplateTheClerkIsAskedAndOpeningStockIsRefused)
{
    const QList<Row> rows = ItemRows();
    const QString file = WriteText(QStringLiteral("barang.csv"), rows);
    {
        // In this first part the clerk answers the question by stopping. The run then ends with
        // EAbort, and the count shows that no item was written before the question was asked.
        auto d = Prepare<TImportData_Item>(file, TImportData::enItem, ItemCaptions);
        d->OnConfirm = [](bool& abort) { abort = true; };
        EXPECT_THROW(d->RunImport(), EAbort);
        EXPECT_EQ(Scalar(QStringLiteral("select count(*) from ITEM where coalesce(ISROOT, 0) = 0")), QStringLiteral("0"));
    }
    auto d = Prepare<TImportData_Item>(file, TImportData::enItem, ItemCaptions);
    int asked = 0;
    // This time the flag is left as it is, so the run goes on. The counter shows that the question
    // comes once for the run and not once for each row.
    d->OnConfirm = [&](bool&) { ++asked; };
    d->RunImport();
    Tr->Commit();
    EXPECT_EQ(asked, 1);
    // Only the rows without opening stock are taken.
    EXPECT_EQ(Rows(QStringLiteral("select ITEMNO from ITEM where ITEMNO <> '0' and coalesce(ISROOT, 0) = 0 order by ITEMNO")),
              QStringList({QStringLiteral("B-5"), QStringLiteral("J-1")}));
    const QStringList log = LogLines(LastLog);
    // B-1, B-2, B-3, B-4 and B-6 are refused. B-5 and J-1 are taken because they bring no opening
    // stock and so need no adjustment.
    ASSERT_EQ(log.size(), 5);
    // The amounts of B-1 are all filled in, so the plain cells of the file can be compared with
    // the log.
    EXPECT_EQ(log[0], ErrorLine(rows[1].join(QLatin1Char(';')), ImportDataText::STR_NO_ADJ_TEMPLATE.Text()));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from ITEMHIST")), QStringLiteral("0"));
}

// Opening stock for an item whose serial numbers are forced needs its numbers, which a file does
// not bring: the row fails in the log naming the item, and the run asks the clerk nothing.
TEST_F(ImportDriverTest, OpeningStockOfAnItemWithForcedSerialNumbersFailsItsRowWithoutAQuestion)
{
    AddAdjustmentTemplate();
    const QList<Row> all = ItemRows();
    // B-1 with its serial numbers managed and forced, and opening stock of 4.
    const QList<Row> rows = {all[0] + Row{QStringLiteral("Paksa")}, all[1] + Row{ImportBoolText(1)}};
    // Must exist before the run starts so that a dialog is recorded and the test can check that
    // none was asked.
    ScriptedDialogs dialogs;
    // Adds a fourteenth column to the thirteen of ItemRows. The rows above were lengthened in the
    // same way, so captions and cells still match by position.
    auto d = Prepare<TImportData_Item>(WriteText(QStringLiteral("barang.csv"), rows), TImportData::enItem,
                                       ItemCaptions + QStringList{QStringLiteral("Force SN")});
    d->RunImport();
    Tr->Commit();
    EXPECT_TRUE(dialogs.Questions().empty()) << dialogs.Messages().join(QLatin1Char('|')).toStdString();
    const QStringList log = LogLines(LastLog);
    ASSERT_EQ(log.size(), 1);
    // The log has to name the item in quotation marks, since the clerk must find out which item
    // needs its numbers.
    EXPECT_TRUE(log[0].contains(QStringLiteral("\"B-1\""))) << log[0].toStdString();
    // The row failed as a whole: no part of its opening stock may remain in the history.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from ITEMHIST")), QStringLiteral("0"));
}

TEST_F(ImportDriverTest, AnItemAClerkSavesDuringTheImportStaysAndItsRowFails)
{
    AddAdjustmentTemplate();
    // Eight services without stock or accounts, K-1 to K-8. The heading is row 0, so K-6 is row 6,
    // which is the index used for the log below.
    QList<Row> rows = {{QStringLiteral("No"), QStringLiteral("Nama"), QStringLiteral("Tipe")}};
    for (int i = 1; i <= 8; ++i)
        rows << Row({QStringLiteral("K-%1").arg(i), QStringLiteral("Barang %1").arg(i), ImportText::STR_SERVICE.Text()});
    auto driver = Prepare<TImportData_Item>(WriteText(QStringLiteral("barang.csv"), rows), TImportData::enItem,
                                            {QStringLiteral("Item No."), QStringLiteral("Item Description"), QStringLiteral("Item Type")});
    // The clerk saves K-6 on the item card of another attachment as the import begins its first row (the import holds the company row from its first save to its batch commit).
    ClerkAtFirstRow clerk(Company.Path(), [&](TIBDatabase* db, TIBTransaction* tr) {
        // The card works on the database and the transaction handed to the lambda, so the importer
        // meets the item as another user's.
        TdmItem card(nullptr, 0, QString(), 41, tr, db);
        card.SetIsRegisterEvent(false);
        card.ConnectDatabase(true);
        // Type 2 is the number under which the services of the item test are stored, so the
        // clerk's item is of the same type as the row it collides with.
        card.NewItem(2);
        card.dstItem().FieldByName(QStringLiteral("ITEMNO"))->SetAsString(QStringLiteral("K-6"));
        card.dstItem().FieldByName(QStringLiteral("ITEMDESCRIPTION"))->SetAsString(QStringLiteral("Dari Kasir"));
        card.SaveItem();
    });
    // Connects the clerk to the run: the clerk acts when the driver moves this progress bar. It
    // has to be set before RunImport.
    driver->ProgressBar = &clerk.Progress;
    ASSERT_NO_THROW(driver->RunImport());
    Tr->Commit();
    // Makes sure that the clerk really saved; otherwise a run without a collision would be judged
    // by the checks below.
    EXPECT_TRUE(clerk.Done);
    // One collision costs one row. The other seven, among them those after K-6, must still be
    // imported.
    EXPECT_EQ(LastMessage, Format(ImportDataText::STR_RECORDS_IMPORTED.Text(), {7, 1}));
    // The description shows whose item it is: the row of the file would have written "Barang 6".
    // The clerk's item must be neither replaced nor changed.
    EXPECT_EQ(Scalar(QStringLiteral("select ITEMDESCRIPTION from ITEM where ITEMNO = 'K-6'")), QStringLiteral("Dari Kasir"));
    // Seven imported items and the clerk's one, with K-6 present once.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from ITEM where ITEMNO starting with 'K-'")), QStringLiteral("8"));
    const QStringList log = LogLines(LastLog);
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].startsWith(rows[6].join(QLatin1Char(';')) + QStringLiteral(" #"))) << log[0].toStdString();
    EXPECT_TRUE(log[0].contains(QStringLiteral("K-6"))) << log[0].toStdString();
}

// The rows of a run share what they read of the chart, the default accounts and the company
// for each transaction of the run: an account another user suspends while the first batch is
// under way refuses every row naming it from the next batch on, each with its own line, while
// the rows without an account keep taking the default one.
TEST_F(ImportDriverTest, AnAccountSuspendedDuringARunRefusesTheRowsOfTheNextBatchesThatNameIt)
{
    const QString part = ImportText::STR_INVENTORY_PART.Text(), no = ImportBoolText(0);
    QList<Row> rows = {ItemRows().first()};
    // The numbers are padded to three digits so that their order as text is the order of the rows.
    // Every third row leaves the account empty and takes the default 1301; the others name 1302,
    // the account suspended later.
    for (int i = 1; i <= 130; ++i)
        rows << Row({QStringLiteral("A-%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("Barang %1").arg(i), part, QString(),
                     QString(), QString(), QStringLiteral("pcs"), QString(), QString(), QStringLiteral("100"),
                     i % 3 == 0 ? QString() : QStringLiteral("1302"), no, QString()});
    auto driver = Prepare<TImportData_Item>(WriteText(QStringLiteral("barang.csv"), rows), TImportData::enItem, ItemCaptions);
    // A second connection to the same company, which plays the other user.
    auto other = testsupport::OpenCompany(Company.Path());
    QProgressBar progress;
    bool suspended = false;
    // Called while the driver reports its progress. Row 50 lies well inside the first hundred, and
    // the flag keeps the update from running twice.
    QObject::connect(&progress, &QProgressBar::valueChanged, [&](int row) {
        if (row != 50 || suspended)
            return;
        suspended = true;
        // Its own transaction on the other connection, committed before the import goes on. The
        // change is therefore visible to the transactions that the run starts afterwards.
        TIBTransaction t;
        t.SetDefaultDatabase(other.get());
        t.StartTransaction();
        TIBSQL q;
        q.SetDatabase(other.get());
        q.SetTransaction(&t);
        ExecSQLValues(q, QStringLiteral("update GLACCNT set SUSPENDED = 1 where GLACCOUNT = '1302'"));
        q.Close();
        t.Commit();
    });
    driver->ProgressBar = &progress;
    ASSERT_NO_THROW(driver->RunImport());
    Tr->Commit();
    // If the progress bar had not reported row 50, nothing would have been suspended and the
    // counts below would prove nothing.
    ASSERT_TRUE(suspended);
    // The first batch read the account before it was suspended (its transaction sees the chart
    // as it began); the second reads it again and refuses the twenty rows naming it.
    QStringList refused, imported;
    // The first batch ends at row 100. Of the rows 101 to 130 ten are divisible by 3 and take the
    // default account, which leaves 20 refused and 110 imported.
    for (int i = 1; i <= 130; ++i)
        (i > 100 && i % 3 != 0 ? refused : imported) << QStringLiteral("A-%1").arg(i, 3, 10, QLatin1Char('0'));
    EXPECT_EQ(LastMessage, Format(ImportDataText::STR_RECORDS_IMPORTED.Text(), {int(imported.size()), int(refused.size())}));
    EXPECT_EQ(Rows(QStringLiteral("select ITEMNO from ITEM where ITEMNO starting with 'A-' order by ITEMNO")), imported);
    // The default account has the 43 rows divisible by 3. Account 1302 has the 67 others of the
    // first batch: 100 rows less the 33 divisible by 3.
    EXPECT_EQ(Rows(QStringLiteral("select INVENTORYGLACCNT, count(*) from ITEM where ITEMNO starting with 'A-' group by "
                                  "INVENTORYGLACCNT order by 1")),
              QStringList({QStringLiteral("1301|43"), QStringLiteral("1302|67")}));
    const QString why = Format(ProjectResourceString::MSG_ERROR_SUSPENDED.Text(), {ItemText::ACC_GL_ACCOUNT.Text() + QStringLiteral(" 1302")});
    const QStringList log = LogLines(LastLog);
    ASSERT_EQ(log.size(), refused.size()) << log.join(QLatin1Char('\n')).toStdString();
    // The log keeps the order of the file, so its lines can be compared with the refused numbers
    // one by one. Every line carries the full reason, though the account was refused many times.
    for (int i = 0; i < log.size(); ++i) {
        EXPECT_TRUE(log[i].startsWith(refused[i] + QLatin1Char(';'))) << log[i].toStdString();
        EXPECT_TRUE(log[i].endsWith(why)) << log[i].toStdString();
    }
}

TEST_F(ImportDriverTest, TheQuickSetupLoadsAChartThroughTheAccountDriver)
{
    // Writes the same chart with a chosen type in the last row, and commas between the cells. Both
    // calls use the name COA.csv, so the second file takes the place of the first.
    const auto write = [&](const QString& lastType) {
        return WriteText(QStringLiteral("COA.csv"),
                         {{QStringLiteral("No"), QStringLiteral("Name"), QStringLiteral("Type"), QStringLiteral("Parent")},
                          {QStringLiteral("1100"), QStringLiteral("Kas"), ImportAccountTypeName(7), QString()},
                          {QStringLiteral("1110"), QStringLiteral("Kas Kecil"), ImportAccountTypeName(7), QStringLiteral("1100")},
                          {QStringLiteral("1301"), QStringLiteral("Persediaan"), lastType, QString()}},
                         u',');
    };
    // A type the list does not know stops the chart before anything is written.
    try {
        // The unknown type stands in the last row, after two good ones. The load must still stop
        // before the first, which the count after the handler confirms.
        LoadChartOfAccounts(write(QStringLiteral("Bukan Tipe")), u',', 41, Tr.get(), Db.get(), Logs.path());
        ADD_FAILURE() << "the unknown type was taken";
    } catch (const Exception& e) {
        // This is the same message as in the checks before a run, as the chart goes through the
        // account driver.
        EXPECT_EQ(e.Message(), Format(ImportDataText::STR_NOT_MAPPED.Text(), {QStringLiteral("Account Type")}));
    }
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from GLACCNT where GLACCOUNT in ('1100', '1110')")), QStringLiteral("0"));
    // The number the chart holds already is refused and logged; the others are imported.
    const TChartLoadResult result = LoadChartOfAccounts(write(ImportAccountTypeName(9)), u',', 41, Tr.get(), Db.get(), Logs.path());
    Tr->Commit();
    // The account 1301 is in the company from the setup, so its row fails while the two cash
    // accounts are taken. In this way of loading, one refused row does not undo the others.
    EXPECT_EQ(result.Imported, 2);
    EXPECT_EQ(result.Failed, 1);
    EXPECT_EQ(Rows(QStringLiteral("select GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, coalesce(PARENTACCOUNT, '') from GLACCNT where "
                                  "GLACCOUNT in ('1100', '1110', '1301') order by GLACCOUNT")),
              QStringList({QStringLiteral("1100|Kas|7|"), QStringLiteral("1110|Kas Kecil|7|1100"),
                           QStringLiteral("1301|Persediaan|9|")}));
    const QStringList log = LogLines(result.LogFile);
    ASSERT_EQ(log.size(), 1);
    // The source is separated by commas, but the log is written with semicolons. The empty parent
    // at the end of the row explains the semicolon right before the mark.
    EXPECT_TRUE(log[0].startsWith(QStringLiteral("1301;Persediaan;") + ImportAccountTypeName(9) + QStringLiteral("; #")));
}

// The quick setup's way: the listed numbers only, without parents, whole or not at all in the
// caller's transaction, which the load leaves uncommitted.
TEST_F(ImportDriverTest, TheQuickSetupsChartIsWholeOrNothingAndLeftToTheCallerToCommit)
{
    // The types are written in English, once in small letters, and must be understood without a
    // translation by the clerk. The last account names a parent, 9999, that neither the file nor
    // the company has.
    const QString file = WriteText(QStringLiteral("COA.csv"),
                                   {{QStringLiteral("No"), QStringLiteral("Name"), QStringLiteral("Type"), QStringLiteral("Parent")},
                                    {QStringLiteral("1100"), QStringLiteral("Kas"), QStringLiteral("Cash/Bank"), QString()},
                                    {QStringLiteral("1110"), QStringLiteral("Kas Kecil"), QStringLiteral("cash/bank"), QStringLiteral("1100")},
                                    {QStringLiteral("6110"), QStringLiteral("Beban Lain"), QStringLiteral("Expense"), QStringLiteral("9999")}},
                                   u',');
    QStringList seen;
    TChartLoadOptions options;
    // With this option one refused row fails the whole load with an exception, in place of the log
    // and the count of failures.
    options.Whole = true;
    options.LogFolder = Logs.path();
    // The hook gets the account numbers about to be imported, and the test keeps them to see which
    // rows were chosen.
    options.BeforeImport = [&](const QStringList& numbers) { seen = numbers; };
    // A parent the chart does not have: the rows before it go too, and the transaction lives on.
    if (!Tr->InTransaction())
        Tr->StartTransaction();
    // The rows 1100 and 1110 are good and come first, so they have already been accepted when 6110
    // fails on its parent. They have to be taken back without ending the caller's transaction.
    EXPECT_THROW(LoadChartOfAccounts(file, options, 41, Tr.get(), Db.get()), Exception);
    EXPECT_EQ(seen, QStringList({QStringLiteral("1100"), QStringLiteral("1110"), QStringLiteral("6110")}));
    ASSERT_TRUE(Tr->InTransaction());
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from GLACCNT where GLACCOUNT in ('1100', '1110', '6110')")), QStringLiteral("0"));
    // Only the numbers listed, without their parents; nothing committed by the load.
    options.WithParents = false;
    // Limits the load to two of the three rows. The parent of 1110 is 1100, which is not listed,
    // so the load could not succeed if parents were still asked for.
    options.AccountNos = {QStringLiteral("1110"), QStringLiteral("6110")};
    const TChartLoadResult result = LoadChartOfAccounts(file, options, 41, Tr.get(), Db.get());
    EXPECT_EQ(result.Imported, 2);
    EXPECT_EQ(result.Failed, 0);
    // The hook sees the filtered list and not the whole file.
    EXPECT_EQ(seen, QStringList({QStringLiteral("1110"), QStringLiteral("6110")}));
    // The type written in small letters gives 7, like its other spelling. Both accounts stand
    // without a parent, and 1100 was not created.
    EXPECT_EQ(Rows(QStringLiteral("select GLACCOUNT, ACCOUNTTYPE, coalesce(PARENTACCOUNT, '') from GLACCNT where GLACCOUNT in "
                                  "('1100', '1110', '6110') order by GLACCOUNT")),
              QStringList({QStringLiteral("1110|7|"), QStringLiteral("6110|19|")}));
    // Rolling back must remove the two accounts again. If the load had committed them, the count
    // below would find them.
    Tr->Rollback();
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from GLACCNT where GLACCOUNT in ('1110', '6110')")), QStringLiteral("0"));
    // A number stopped before anything is written.
    options.BeforeImport = [](const QStringList&) { throw Exception(QStringLiteral("taken")); };
    // An exception thrown by the hook must reach the caller and stop the load, so a caller can
    // look at the numbers and refuse them before the first one is stored.
    EXPECT_THROW(LoadChartOfAccounts(file, options, 41, Tr.get(), Db.get()), Exception);
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from GLACCNT where GLACCOUNT in ('1110', '6110')")), QStringLiteral("0"));
}

TEST_F(ImportDriverTest, AccountsFromAnotherCompanyFileAreMappedAndTranslatedWithoutADialog)
{
    // The source is a whole company database with accounts of its own. Its numbers do not occur in
    // the target company, so no row can fail because its number is taken.
    const QString source = SourceCompany(Company, QStringLiteral("SUMBER.GDB"), "PT Sumber", 2026, {
             "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1150', 'Kas Cabang', 7, 1)",
             "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('6500', 'Beban Cabang', 19, 1)",
             "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('2300', 'Utang Lain', 14, 1)"});
    ASSERT_FALSE(source.isEmpty());
    // Added in a step of its own because it refers to 6500, which must be in the file first.
    ExecOnFile(source, QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID, PARENTACCOUNT, SUBACCOUNT) "
                                      "values ('6510', 'Sewa Cabang', 19, 1, '6500', 1)"));
    // Created without Prepare: for this kind of source no heading is deleted, and no columns are
    // mapped by the test.
    TImportData_GLAcc driver(nullptr, TImportData::enGLAccount, source, 41, Tr.get(), Db.get());
    driver.LogFolder = Logs.path();
    driver.SetDecimalSeparator(u'.');
    driver.SetThousandSeparator(u',');
    driver.PrepareImport();
    bool dialog = false;
    // The driver calls this when it needs the clerk to translate source texts. The types of the
    // two companies have the same names, so the flag must still be false after the run.
    driver.OnLookupSource = [&](const QStringList&) { dialog = true; };
    // The columns took their captions in the reader's order; the types translate by their names.
    for (const auto& [caption, column] : {std::pair{"Account No", 1}, {"Account Name", 2}, {"Account Type", 3}, {"Parent Account", 6}})
        EXPECT_EQ(std::find_if(driver.TargetList().begin(), driver.TargetList().end(),
                               [&](const TMapingRecord& r) { return r.Name == QLatin1String(caption); })
                      ->Value,
                  column)
            << caption;
    ASSERT_NO_THROW(driver.RunImport());
    Tr->Commit();
    EXPECT_FALSE(dialog);
    // The sub-account keeps its parent, and the three others stand without one.
    EXPECT_EQ(Rows(QStringLiteral("select GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, coalesce(PARENTACCOUNT, '') from GLACCNT where "
                                  "GLACCOUNT in ('1150', '6500', '6510', '2300') order by GLACCOUNT")),
              QStringList({QStringLiteral("1150|Kas Cabang|7|"), QStringLiteral("2300|Utang Lain|14|"),
                           QStringLiteral("6500|Beban Cabang|19|"), QStringLiteral("6510|Sewa Cabang|19|6500")}));
    // The source was only read.
    EXPECT_EQ(RowsOnFile(source, QStringLiteral("select count(*) from GLACCNT")), QStringList({QStringLiteral("4")}));
}

// ---- the item numbers a file brings ----

namespace {

// The statements of the connection that read or write the next-number series.
struct NumberingTally {
    // Watches the connection from its creation to its end. The tests put it in a block of its own
    // around the run, so that their own statements on the series before and after are not counted.
    explicit NumberingTally(TIBDatabase& db) : Db(db)
    {
        db.OnClientCall = [this](char kind, const QString& what) {
            // Keeps the executed statements that mention the table of the series. The comparison
            // ignores case because the name is written in different ways in SQL.
            if (kind != 'E' || !what.contains(QLatin1String("NextInvoiceNumber"), Qt::CaseInsensitive))
                return;
            // A statement that starts with "select" counts as a read and anything else as a write.
            // The trimming matters for statements that begin with a space or a line break.
            ++(what.trimmed().startsWith(QLatin1String("select"), Qt::CaseInsensitive) ? Reads : Writes);
        };
    }
    // Takes the callback off again: it holds a pointer to this object, and a later statement would
    // otherwise call into an object that is gone.
    ~NumberingTally() { Db.OnClientCall = nullptr; }
    TIBDatabase& Db;
    int Reads = 0;
    int Writes = 0;
};

} // namespace

TEST_F(ImportDriverTest, ItemsThatBringTheirNumbersLeaveTheNumberSeriesAlone)
{
    // The statement updates the row of the series if it exists and inserts it if not, so the test
    // does not depend on what the company starts with.
    ExecCommit(QStringLiteral("update or insert into NEXTINVOICENUMBER (MODULEID, NEXTNUMBER) values (24, 'BRG-0007') matching (MODULEID)"));
    QList<Row> rows = {{QStringLiteral("No"), QStringLiteral("Nama"), QStringLiteral("Tipe")}};
    for (int i = 1; i <= 5; ++i)
        rows << Row({QStringLiteral("S-%1").arg(i), QStringLiteral("Jasa %1").arg(i), ImportText::STR_SERVICE.Text()});
    auto driver = Prepare<TImportData_Item>(WriteText(QStringLiteral("barang.csv"), rows), TImportData::enItem,
                                            {QStringLiteral("Item No."), QStringLiteral("Item Description"), QStringLiteral("Item Type")});
    {
        // The tally starts after the file is read and mapped, so it covers the import itself and
        // the final commit.
        NumberingTally tally(*Db);
        ASSERT_NO_THROW(driver->RunImport());
        Tr->Commit();
        // No number proposed, none stored: no numbering commit at all.
        EXPECT_EQ(tally.Reads, 0);
        EXPECT_EQ(tally.Writes, 0);
    }
    EXPECT_EQ(LastMessage, Format(ImportDataText::STR_RECORDS_IMPORTED.Text(), {5, 0}));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from ITEM where ITEMNO starting with 'S-'")), QStringLiteral("5"));
    // The next number is still the one set at the start, so the five rows used up none of it.
    EXPECT_EQ(Scalar(QStringLiteral("select NEXTNUMBER from NEXTINVOICENUMBER where MODULEID = 24")), QStringLiteral("BRG-0007"));
}

TEST_F(ImportDriverTest, ARowWithoutAnItemNumberTakesTheNextOfTheSeries)
{
    ExecCommit(QStringLiteral("update or insert into NEXTINVOICENUMBER (MODULEID, NEXTNUMBER) values (24, 'BRG-0007') matching (MODULEID)"));
    const QString service = ImportText::STR_SERVICE.Text();
    // Rows with and without a number alternate, which shows that a number brought by the file does
    // not move the series on between two rows that need one.
    const QList<Row> rows = {{QStringLiteral("No"), QStringLiteral("Nama"), QStringLiteral("Tipe")},
                             {QStringLiteral("S-1"), QStringLiteral("Jasa Satu"), service},
                             {QString(), QStringLiteral("Tanpa Nomor"), service},
                             {QStringLiteral("S-2"), QStringLiteral("Jasa Dua"), service},
                             {QString(), QStringLiteral("Tanpa Nomor Lagi"), service}};
    auto driver = Prepare<TImportData_Item>(WriteText(QStringLiteral("barang.csv"), rows), TImportData::enItem,
                                            {QStringLiteral("Item No."), QStringLiteral("Item Description"), QStringLiteral("Item Type")});
    {
        // Counts the writes to the series during the run: two rows without a number must cause two
        // writes, and the rows S-1 and S-2 none.
        NumberingTally tally(*Db);
        ASSERT_NO_THROW(driver->RunImport());
        Tr->Commit();
        // One numbering commit for each row that took its number from the series.
        EXPECT_EQ(tally.Writes, 2);
    }
    EXPECT_EQ(LastMessage, Format(ImportDataText::STR_RECORDS_IMPORTED.Text(), {4, 0}));
    // The first row without a number gets BRG-0007, the number stored as the next one, and the
    // second gets BRG-0008.
    EXPECT_EQ(Rows(QStringLiteral("select ITEMNO, ITEMDESCRIPTION from ITEM where ITEMDESCRIPTION starting with 'Jasa' or "
                                  "ITEMDESCRIPTION starting with 'Tanpa' order by ITEMNO")),
              QStringList({QStringLiteral("BRG-0007|Tanpa Nomor"), QStringLiteral("BRG-0008|Tanpa Nomor Lagi"),
                           QStringLiteral("S-1|Jasa Satu"), QStringLiteral("S-2|Jasa Dua")}));
    // Two numbers were used, so the series stands two further: from 0007 to 0009.
    EXPECT_EQ(Scalar(QStringLiteral("select NEXTNUMBER from NEXTINVOICENUMBER where MODULEID = 24")), QStringLiteral("BRG-0009"));
}

TEST_F(ImportDriverTest, TheItemCardStillNumbersFromTheSeries)
{
    ExecCommit(QStringLiteral("update or insert into NEXTINVOICENUMBER (MODULEID, NEXTNUMBER) values (24, 'BRG-0007') matching (MODULEID)"));
    TdmItem card(nullptr, 0, QString(), 41, Tr.get(), Db.get());
    card.SetIsRegisterEvent(false);
    card.ConnectDatabase(true);
    card.NewItem(2);
    // A new card shows the next number of the series at once, before the clerk has typed or saved
    // anything.
    EXPECT_EQ(card.dstItem().FieldByName(QStringLiteral("ITEMNO"))->AsString(), QStringLiteral("BRG-0007"));
    card.dstItem().FieldByName(QStringLiteral("ITEMDESCRIPTION"))->SetAsString(QStringLiteral("Dari Kartu"));
    card.SaveItem();
    Tr->Commit();
    // Saving the card with the proposed number moves the series on by one.
    EXPECT_EQ(Scalar(QStringLiteral("select NEXTNUMBER from NEXTINVOICENUMBER where MODULEID = 24")), QStringLiteral("BRG-0008"));
}

// ---- the same customers and items from every kind of source file ----

namespace {

// A cell of a source sheet: empty, a text, a number or a date.
using SourceCell = std::variant<std::monostate, QString, double, QDate>;
using SourceSheet = std::vector<std::vector<SourceCell>>;

// Writes a cell the way a clerk's text file would hold it. Fifteen digits are needed for the
// amounts: with the default of six, 1250000.5 would turn into "1.25e+06". An empty cell falls
// through to the empty string.
QString CellAsText(const SourceCell& c)
{
    if (const auto* t = std::get_if<QString>(&c))
        return *t;
    if (const auto* n = std::get_if<double>(&c))
        return QString::number(*n, 'g', 15);
    if (const auto* d = std::get_if<QDate>(&c))
        return d->toString(QStringLiteral("dd/MM/yyyy"));
    return QString();
}

SourceCell SheetText(const char* text) { return QString::fromUtf8(text); }

// The heading row, then the customers: one with an opening balance at a date, one without.
SourceSheet CustomerSheet()
{
    // The amounts are real numbers and the dates real dates, so each writer can store them as its
    // format does. P-02 has a balance of 0 and neither date nor invoice number, and must end up
    // without an invoice.
    return {{SheetText("No"), SheetText("Nama"), SheetText("Kota"), SheetText("Saldo"), SheetText("Per"), SheetText("Faktur"), SheetText("Uang")},
            {SheetText("P-01"), SheetText("PT Satu Jaya"), SheetText("Jakarta"), 1250000.5, QDate(2026, 1, 10), SheetText("OB-01"), SheetText("IDR")},
            {SheetText("P-02"), SheetText("CV Dua"), SheetText("Bandung"), 0.0, SourceCell(), SourceCell(), SheetText("IDR")},
            {SheetText("P-03"), SheetText("Toko Tiga"), SourceCell(), 75000.0, QDate(2026, 1, 20), SheetText("OB-03"), SheetText("IDR")}};
}

SourceSheet ItemSheet()
{
    // The service has a quantity and a cost of 0 and not empty cells, which must not be taken for
    // opening stock.
    const QString part = ImportText::STR_INVENTORY_PART.Text(), service = ImportText::STR_SERVICE.Text();
    return {{SheetText("No"), SheetText("Nama"), SheetText("Tipe"), SheetText("Qty"), SheetText("Biaya"), SheetText("Sat"), SheetText("Harga"), SheetText("Per")},
            {SheetText("B-1"), SheetText("Baut"), part, 4.0, 10.0, SheetText("pcs"), 500.0, QDate(2026, 1, 15)},
            {SheetText("B-2"), SheetText("Mur Besar"), part, 3.0, 10.0, SheetText("box"), 250.75, QDate(2026, 1, 16)},
            {SheetText("J-1"), SheetText("Jasa Pasang"), service, 0.0, 0.0, SheetText("jam"), 75000.0, QDate(2026, 1, 15)}};
}

const QStringList SheetCustomerCaptions = {QStringLiteral("Customer No"),     QStringLiteral("Customer Name"),
                                           QStringLiteral("City"),            QStringLiteral("Opening Balance"),
                                           QStringLiteral("As of Balance"),   QStringLiteral("Invoice No. OB"),
                                           QStringLiteral("Currency")};
const QStringList SheetItemCaptions = {QStringLiteral("Item No."), QStringLiteral("Item Description"), QStringLiteral("Item Type"),
                                       QStringLiteral("Quantity"), QStringLiteral("Total Cost"),       QStringLiteral("Unit 1"),
                                       QStringLiteral("Def. Selling Price 1"), QStringLiteral("As of")};

// What a column holds in its data rows: the kind of a table's field.
char ColumnKind(const SourceSheet& sheet, size_t c)
{
    // Starts after the heading, whose cells are all texts and would tell nothing. The first number
    // or date found decides, and empty cells are passed over: the date column of the customers is
    // empty for P-02 but still counts as a date column. The rows must all be as long as the
    // heading.
    for (size_t r = 1; r < sheet.size(); ++r) {
        if (std::holds_alternative<double>(sheet[r][c]))
            return 'n';
        if (std::holds_alternative<QDate>(sheet[r][c]))
            return 'd';
    }
    return 's';
}

class ImportSourceKindTest : public ImportDriverTest, public ::testing::WithParamInterface<const char*> {
protected:
    // The parameter serves both as the extension of the file and as the choice of its writer.
    QString Kind() const { return QLatin1String(GetParam()); }
    // A table names its fields apart from its records: it has no heading row to delete.
    bool HasHeadingRow() const { return Kind() != QLatin1String("dbf") && Kind() != QLatin1String("db"); }

    // Writes the sheet in the format under test and returns its path. The branches end with a
    // return, and Paradox is what remains after them. Each stores numbers as numbers where the
    // format can, while dates become whatever that format uses for them.
    QString Write(const QString& base, const SourceSheet& sheet)
    {
        const QString path = Company.FileInFolder(base + QLatin1Char('.') + Kind());
        const QString kind = Kind();
        // A .log is written just like a .csv here, with a heading row, and has to be read in the
        // same way.
        if (kind == QLatin1String("csv") || kind == QLatin1String("log")) {
            QList<Row> rows;
            for (const auto& r : sheet) {
                Row row;
                for (const SourceCell& c : r)
                    row << CellAsText(c);
                rows << row;
            }
            return WriteText(base + QLatin1Char('.') + kind, rows);
        }
        if (kind == QLatin1String("xlsx")) {
            lxw_workbook* book = workbook_new(path.toLocal8Bit().constData());
            lxw_worksheet* ws = workbook_add_worksheet(book, nullptr);
            lxw_format* date = workbook_add_format(book);
            format_set_num_format(date, "dd mmm yyyy");
            for (size_t r = 0; r < sheet.size(); ++r)
                for (size_t c = 0; c < sheet[r].size(); ++c) {
                    // A cell that is empty is not written at all, so the reader has to find the
                    // gap from the column numbers of its neighbours.
                    const SourceCell& v = sheet[r][c];
                    if (const auto* t = std::get_if<QString>(&v))
                        worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(c), t->toUtf8().constData(), nullptr);
                    else if (const auto* n = std::get_if<double>(&v))
                        worksheet_write_number(ws, lxw_row_t(r), lxw_col_t(c), *n, nullptr);
                    else if (const auto* d = std::get_if<QDate>(&v)) {
                        // The time is left at midnight; the value is then a whole day, and the
                        // date format is what marks the number as a date.
                        lxw_datetime dt{d->year(), d->month(), d->day(), 0, 0, 0};
                        worksheet_write_datetime(ws, lxw_row_t(r), lxw_col_t(c), &dt, date);
                    }
                }
            EXPECT_EQ(workbook_close(book), LXW_NO_ERROR);
            return path;
        }
        if (kind == QLatin1String("xls")) {
            // Unlike in the .xlsx branch, an empty cell has to be added as such: the position in
            // the list is the column, and leaving it out would shift the rest of the row to the
            // left.
            std::vector<std::vector<testsupport::XlsValue>> rows;
            for (const auto& r : sheet) {
                std::vector<testsupport::XlsValue> row;
                // A date becomes the count of days since 30 December 1899, which makes 10 January
                // 2026 the number 46032.
                for (const SourceCell& c : r) {
                    if (const auto* t = std::get_if<QString>(&c))
                        row.emplace_back(*t);
                    else if (const auto* n = std::get_if<double>(&c))
                        row.emplace_back(*n);
                    else if (const auto* d = std::get_if<QDate>(&c))
                        row.emplace_back(testsupport::XlsDate{int(QDate(1899, 12, 30).daysTo(*d))});
                    else
                        row.emplace_back(std::monostate());
                }
                rows.push_back(std::move(row));
            }
            QFile f(path);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(testsupport::XlsWorkbook(rows));
            return path;
        }
        if (kind == QLatin1String("dbf")) {
            DBFHandle h = DBFCreate(path.toLocal8Bit().constData());
            // The heading cells turn into field names, and the kind of the column decides the type
            // of the field. Numbers get two decimals, so 1250000.5 is stored as 1250000.50 and
            // must still read back as the same amount.
            for (size_t c = 0; c < sheet[0].size(); ++c) {
                const QByteArray name = CellAsText(sheet[0][c]).toLatin1();
                switch (ColumnKind(sheet, c)) {
                case 'n': DBFAddField(h, name.constData(), FTDouble, 14, 2); break;
                case 'd': DBFAddNativeFieldType(h, name.constData(), 'D', 8, 0); break;
                default: DBFAddField(h, name.constData(), FTString, 60, 0); break;
                }
            }
            for (size_t r = 1; r < sheet.size(); ++r)
                for (size_t c = 0; c < sheet[r].size(); ++c) {
                    const SourceCell& v = sheet[r][c];
                    // Row 0 went into the field names, so the records start one lower than the
                    // rows of the sheet.
                    const int rec = int(r) - 1;
                    if (const auto* n = std::get_if<double>(&v))
                        DBFWriteDoubleAttribute(h, rec, int(c), *n);
                    else if (const auto* d = std::get_if<QDate>(&v)) {
                        // A dBase date is eight digits, year first. The bytes are held in a
                        // variable because the library wants a pointer that is not const.
                        QByteArray day = d->toString(QStringLiteral("yyyyMMdd")).toLatin1();
                        DBFWriteAttributeDirectly(h, rec, int(c), day.data());
                    }
                    else if (std::holds_alternative<QString>(v))
                        DBFWriteStringAttribute(h, rec, int(c), CellAsText(v).toLatin1().constData());
                    else
                        DBFWriteNULLAttribute(h, rec, int(c));
                }
            DBFClose(h);
            return path;
        }
        // Paradox: numbers as number fields, dates written as text.
        TParadoxTable table;
        // A number field takes 8 bytes; the texts, and the dates written as text, get 40
        // characters.
        for (size_t c = 0; c < sheet[0].size(); ++c)
            table.Fields.append({CellAsText(sheet[0][c]), ColumnKind(sheet, c) == 'n' ? TParadoxTable::Number : TParadoxTable::Alpha,
                                 ColumnKind(sheet, c) == 'n' ? 8 : 40});
        for (size_t r = 1; r < sheet.size(); ++r) {
            // An empty cell becomes a null value, which keeps its place in the row without turning
            // into a 0 or an empty text.
            QVariantList row;
            for (const SourceCell& c : sheet[r]) {
                if (const auto* n = std::get_if<double>(&c))
                    row << *n;
                else if (std::holds_alternative<std::monostate>(c))
                    row << QVariant();
                else
                    row << CellAsText(c);
            }
            table.Rows << row;
        }
        table.Write(path);
        return path;
    }
};

} // namespace

TEST_P(ImportSourceKindTest, CustomersAndItemsAreTheSameFromEveryKindOfFile)
{
    // The items bring opening stock, which is refused in a company without this template.
    AddAdjustmentTemplate();
    {
        SCOPED_TRACE("customers");
        // The heading is deleted for the formats that carry it as a row and left alone for .dbf
        // and .db, where it is no record.
        auto driver = Prepare<TImportData_Customer>(Write(QStringLiteral("pelanggan"), CustomerSheet()), TImportData::enCustomer,
                                                    SheetCustomerCaptions, HasHeadingRow());
        // The sheet has no column for the customer type, and the run would not start without one.
        driver->ChooseDefault(QStringLiteral("Customer Type"), QStringLiteral("Retail"));
        ASSERT_NO_THROW(driver->RunImport());
        Tr->Commit();
        EXPECT_EQ(LastMessage, Format(ImportDataText::STR_RECORDS_IMPORTED.Text(), {3, 0}));
        // The same three customers are expected whatever the format. P-03 has no town, which must
        // arrive as empty and not as a text such as "0".
        EXPECT_EQ(Rows(QStringLiteral("select PERSONNO, NAME, coalesce(CITY, ''), CURRENCYID, CUSTOMERTYPEID from PERSONDATA where "
                                      "PERSONTYPE = 0 order by PERSONNO")),
                  QStringList({QStringLiteral("P-01|PT Satu Jaya|Jakarta|1|3"), QStringLiteral("P-02|CV Dua|Bandung|1|3"),
                               QStringLiteral("P-03|Toko Tiga||1|3")}));
        // Two invoices for three customers, as P-02 has nothing to open. The half in 1250000.5 and
        // the two dates prove that numbers and dates survive each format.
        EXPECT_EQ(Rows(QStringLiteral("select p.PERSONNO, i.INVOICENO, i.INVOICEAMOUNT, i.INVOICEDATE from ARINV i join PERSONDATA p "
                                      "on p.ID = i.CUSTOMERID order by p.PERSONNO")),
                  QStringList({QStringLiteral("P-01|OB-01|1250000.5|2026-01-10"), QStringLiteral("P-03|OB-03|75000|2026-01-20")}));
        // The receivable holds the invoices; the ledger balances.
        EXPECT_EQ(Scalar(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where GLACCOUNT = '1201'")), QStringLiteral("1325000.5"));
        // The receivable is 1250000.5 + 75000 = 1325000.5, and its counter-entries bring the
        // ledger back to zero.
        EXPECT_EQ(LedgerTotal(), QStringLiteral("0"));
    }
    {
        SCOPED_TRACE("items");
        // Runs on the same company, after the customers. The history read below is still empty at
        // this point because customers book no stock.
        auto driver = Prepare<TImportData_Item>(Write(QStringLiteral("barang"), ItemSheet()), TImportData::enItem, SheetItemCaptions,
                                                HasHeadingRow());
        ASSERT_NO_THROW(driver->RunImport());
        Tr->Commit();
        EXPECT_EQ(LastMessage, Format(ImportDataText::STR_RECORDS_IMPORTED.Text(), {3, 0}));
        // The unit costs are 10 / 4 = 2.5 and 10 / 3 = 3.3333. The price 250.75 checks the
        // decimals once more in a column other than an amount of money owed.
        EXPECT_EQ(Rows(QStringLiteral("select ITEMNO, ITEMDESCRIPTION, ITEMTYPE, QUANTITY, COST, UNIT1, UNITPRICE from ITEM where "
                                      "ITEMNO in ('B-1', 'B-2', 'J-1') order by ITEMNO")),
                  QStringList({QStringLiteral("B-1|Baut|0|4|2.5|pcs|500"), QStringLiteral("B-2|Mur Besar|0|3|3.3333|box|250.75"),
                               QStringLiteral("J-1|Jasa Pasang|2|0|0|jam|75000")}));
        // The rows are dated by the file, not by the start date of the company. The service has no
        // line here, since a quantity of 0 makes no entry.
        EXPECT_EQ(Rows(QStringLiteral("select h.ITEMNO, sum(h.QUANTITY), sum(h.QUANTITY * h.COST), min(h.TXDATE) from ITEMHIST h "
                                      "group by h.ITEMNO order by h.ITEMNO")),
                  QStringList({QStringLiteral("B-1|4|10|2026-01-15"), QStringLiteral("B-2|3|9.9999|2026-01-16")}));
        EXPECT_EQ(LedgerTotal(), QStringLiteral("0"));
    }
}

// The same name chooses the writer and, through the extension, the reader that the driver takes.
INSTANTIATE_TEST_SUITE_P(Files, ImportSourceKindTest, ::testing::Values("xls", "xlsx", "dbf", "db", "csv", "log"));

// ---- hostile files through the driver ----

// A cell longer than the reader takes refuses the whole source, whatever its format, naming the
// row (the record of a table) it lies in; nothing is read, nothing written.
TEST_F(ImportDriverTest, ACellBeyondTheLimitRefusesEveryFormatNamingItsRow)
{
    // 38 characters long: beyond the limit of 20 set below, yet within the 60 characters of the
    // table fields, so the files themselves are in order.
    const QString longName = QStringLiteral("Barang dengan nama yang panjang sekali");
    const QList<Row> rows = {{QStringLiteral("No"), QStringLiteral("Nama"), QStringLiteral("Tipe")},
                             {QStringLiteral("K-1"), QStringLiteral("Barang"), ImportText::STR_SERVICE.Text()},
                             {QStringLiteral("K-2"), longName, ImportText::STR_SERVICE.Text()},
                             {QStringLiteral("K-3"), QStringLiteral("Barang"), ImportText::STR_SERVICE.Text()}};
    std::vector<std::vector<testsupport::XlsValue>> xlsRows;
    for (const Row& r : rows)
        xlsRows.push_back({r[0], r[1], r[2]});
    const QString xls = Company.FileInFolder(QStringLiteral("panjang.xls"));
    {
        // The block closes the file before a reader opens it.
        QFile f(xls);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(testsupport::XlsWorkbook(xlsRows));
    }
    TParadoxTable px;
    px.Fields = {{QStringLiteral("No"), TParadoxTable::Alpha, 10}, {QStringLiteral("Nama"), TParadoxTable::Alpha, 60},
                 {QStringLiteral("Tipe"), TParadoxTable::Alpha, 20}};
    // Starts at row 1 because the heading is given as the field definitions above.
    for (int r = 1; r < rows.size(); ++r)
        px.Rows << QVariantList({rows[r][0], rows[r][1], rows[r][2]});
    const QString db = Company.FileInFolder(QStringLiteral("panjang.db"));
    px.Write(db);
    // A spreadsheet's heading is its first row; a table's field names are no record.
    const struct Case {
        QString File;
        int Row;
    } cases[] = {{xls, 3},
                 {WriteXlsx(QStringLiteral("panjang.xlsx"), rows), 3},
                 {WriteDbf(QStringLiteral("panjang.dbf"), rows), 2},
                 {db, 2},
                 {WriteText(QStringLiteral("panjang.csv"), rows), 3}};
    // The count is compared at the end, since a company may hold items from its start.
    const QString before = Scalar(QStringLiteral("select count(*) from ITEM"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.File.toStdString());
        TImportData_Item driver(nullptr, TImportData::enItem, c.File, 41, Tr.get(), Db.get());
        driver.LogFolder = Logs.path();
        ASSERT_NE(driver.Reader(), nullptr);
        // The limit belongs to the reader and must be lowered before PrepareImport, which is the
        // step that reads the file.
        driver.Reader()->MaxCellChars = 20;
        try {
            driver.PrepareImport();
            ADD_FAILURE() << "the file was read";
        } catch (const EExtractError& e) {
            EXPECT_EQ(e.Fault(), EExtractError::CellTooLong) << e.Message().toStdString();
            EXPECT_EQ(e.Row(), c.Row) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(QFileInfo(c.File).fileName())) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(QStringLiteral("20"))) << e.Message().toStdString();
            // Formatting the text with an empty first part and trimming it leaves just the words
            // about the row. The message must end with them, so the clerk sees where to look.
            EXPECT_TRUE(e.Message().endsWith(Format(ImportText::STR_FAULT_AT_ROW.Text(), {QString(), c.Row}).trimmed()))
                << e.Message().toStdString();
        }
        // The row before the long cell is not kept either.
        EXPECT_EQ(driver.Reader()->RowCount(), 0);
        // A run after a failed reading must refuse to start and not import an empty table.
        EXPECT_THROW(driver.RunImport(), Exception);
        // the same file under the usual limit reads whole
        TImportData_Item again(nullptr, TImportData::enItem, c.File, 41, Tr.get(), Db.get());
        again.LogFolder = Logs.path();
        ASSERT_NO_THROW(again.PrepareImport());
        // A table gives its 3 records, and the other formats 4 rows with the heading, so at least
        // 3 holds for each of them. It shows that the limit caused the refusal and not the file.
        EXPECT_GE(again.Reader()->RowCount(), 3);
    }
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from ITEM")), before);
}

TEST_F(ImportDriverTest, HostileFilesAreRefusedByTheDriverNamingTheFaultAndRowAndNothingIsWritten)
{
    // Truncates a file that is already there, so the bytes given are its whole content. The file
    // closes on return, before the driver opens it.
    const auto bytes = [&](const QString& name, const QByteArray& data) {
        const QString path = Company.FileInFolder(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(data);
        return path;
    };
    // An unreadable file gives an empty array.
    const auto read = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    // Good files to damage.
    QList<Row> rows = {{QStringLiteral("No"), QStringLiteral("Nama"), QStringLiteral("Tipe")}};
    // Forty rows give the cut files something to lose. In the .dbf a record is 1 + 3 x 60 = 181
    // bytes, so taking 100 bytes away damages the last one.
    for (int i = 1; i <= 40; ++i)
        rows << Row({QStringLiteral("K-%1").arg(i), QStringLiteral("Barang %1").arg(i), ImportText::STR_SERVICE.Text()});
    const QByteArray xlsx = read(WriteXlsx(QStringLiteral("good.xlsx"), rows));
    const QByteArray dbf = read(WriteDbf(QStringLiteral("good.dbf"), rows));
    std::vector<std::vector<testsupport::XlsValue>> xlsRows;
    for (const Row& r : rows)
        xlsRows.push_back({r[0], r[1], r[2]});
    const QByteArray xls = testsupport::XlsWorkbook(xlsRows);
    TParadoxTable px;
    px.Fields = {{QStringLiteral("No"), TParadoxTable::Alpha, 10}, {QStringLiteral("Nama"), TParadoxTable::Alpha, 40},
                 {QStringLiteral("Tipe"), TParadoxTable::Alpha, 20}};
    // Ten times as many rows as in the other files, so that cutting 2048 bytes from the end still
    // leaves good rows in front and the fault lies past the first.
    for (int i = 1; i <= 400; ++i)
        px.Rows << QVariantList({QStringLiteral("K-%1").arg(i), QStringLiteral("Barang %1").arg(i), ImportText::STR_SERVICE.Text()});
    px.Write(Company.FileInFolder(QStringLiteral("good.db")));
    const QByteArray db = read(Company.FileInFolder(QStringLiteral("good.db")));
    // A heading and three rows make four good lines. The cases that add a line to this text must
    // therefore name row 5.
    QByteArray text = "No;Nama;Tipe\r\n";
    for (int i = 1; i <= 3; ++i)
        text += "K-" + QByteArray::number(i) + ";Barang;" + ImportText::STR_SERVICE.Text().toUtf8() + "\r\n";

    // Each case gives the bytes under a name that may not fit them. With xlsx bytes as .dbf, a
    // table as .db or a workbook as .csv, the reader chosen by the extension has to notice that
    // the content is another kind.
    const struct Case {
        const char* File;
        QByteArray Data;
        EExtractError::TFault Fault;
        int Row; // -1: some row past the first
    } cases[] = {
        // damaged and cut off
        {"cut.xlsx", xlsx.left(xlsx.size() / 2), EExtractError::Damaged, 0},
        {"cut.xls", xls.left(xls.size() - 3000), EExtractError::Damaged, 0},
        {"cut.dbf", dbf.left(dbf.size() - 100), EExtractError::Damaged, -1},
        {"cut.db", db.left(db.size() - 2048), EExtractError::Damaged, -1},
        // renamed: another kind of file under the name
        {"text.xlsx", text, EExtractError::NotSourceFile, 0},
        {"book.dbf", xlsx, EExtractError::NotSourceFile, 0},
        {"table.db", dbf, EExtractError::NotSourceFile, 0},
        {"book.csv", xls, EExtractError::InvalidText, 1},
        // another code page: a byte Windows-1252 leaves undefined; an invalid UTF-8 sequence
        {"ansi.csv", text + "K-9;Barang \x81;x\r\n", EExtractError::InvalidText, 5},
        {"utf8.log", "\xEF\xBB\xBF" + text + "K-9;\xC3\x28;x\r\n", EExtractError::InvalidText, 5},
        // a cell beyond its limit
        {"long.csv", text + "K-9;" + QByteArray(40000, 'x') + ";x\r\n", EExtractError::CellTooLong, 5},
    };
    // Takes items and history together in one text, so that a change in either shows at the end.
    const QString before = Scalar(QStringLiteral("select count(*) from ITEM")) + QLatin1Char('|') +
                           Scalar(QStringLiteral("select count(*) from ITEMHIST"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.File);
        // The good bytes are written under the name of the case, and the driver is made afterwards
        // because it picks its reader by that name.
        const QString path = bytes(QLatin1String(c.File), c.Data);
        TImportData_Item driver(nullptr, TImportData::enItem, path, 41, Tr.get(), Db.get());
        driver.LogFolder = Logs.path();
        try {
            driver.PrepareImport();
            ADD_FAILURE() << "the file was read";
        } catch (const EExtractError& e) {
            EXPECT_EQ(e.Fault(), c.Fault) << e.Message().toStdString();
            // Rows that can be counted by hand are compared exactly. For the two cut tables it is
            // enough that the fault lies behind the first row.
            if (c.Row >= 0)
                EXPECT_EQ(e.Row(), c.Row) << e.Message().toStdString();
            else
                EXPECT_GT(e.Row(), 1) << e.Message().toStdString();
            // The message names the file, and the row where the fault has one.
            EXPECT_TRUE(e.Message().contains(QLatin1String(c.File))) << e.Message().toStdString();
            // Row 0 stands for a fault of the whole file, and its message names no row.
            if (e.Row() > 0)
                EXPECT_TRUE(e.Message().endsWith(Format(ImportText::STR_FAULT_AT_ROW.Text(), {QString(), e.Row()}).trimmed()))
                    << e.Message().toStdString();
        }
        // Nothing was read, so there is nothing to import; the call must fail with an exception
        // and not report a run of no records.
        EXPECT_THROW(driver.RunImport(), Exception);
    }
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from ITEM")) + QLatin1Char('|') + Scalar(QStringLiteral("select count(*) from ITEMHIST")),
              before);
    // An empty but balanced ledger is expected: no refused file may have posted anything.
    EXPECT_EQ(LedgerTotal(), QStringLiteral("0"));
    // The items of the good files are numbered K-1 and on. None may exist, not even those whose
    // rows stood before the damage.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from ITEM where ITEMNO starting with 'K-'")), QStringLiteral("0"));
}
