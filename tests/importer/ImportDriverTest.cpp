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

#include "support/CompanyFixture.h"
#include "support/QStringPrint.h"

#include "core/DatabaseDM.h"
#include "core/GlobalData.h"
#include "core/UserPrivilage.h"
#include "core/UtilityQuery.h"
#include "data/DB.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "inventory/ItemDM.h"
#include "rtl/Format.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QObject>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QProgressBar>
#include <algorithm>
#include <gtest/gtest.h>
#include <shapefil.h>
#include <xlsxwriter.h>

using namespace testsupport;

namespace {

using Row = QStringList;

class ImportDriverTest : public ProgramCompanyTest {
protected:
    void SetUp() override
    {
        ProgramCompanyTest::SetUp();
        SetUserPrivilage(TKestrovaGlobalData::Create<TUserPrivilage>());
        AddUser(41, QStringLiteral("RINA"), 2);
        ExecCommit(QStringLiteral("update USERS set CUSTOMERC=1, CUSTOMERE=1, VENDORC=1, VENDORE=1, ITEMC=1, ITEME=1, "
                                  "COAC=1, COAE=1, INVADJUSTMENTC=1, INVADJUSTMENTE=1, IMPORTDATA=1 where USERID=41"));
        SetCurrentUserID(41);
        GetUserPrivilage()->Reload();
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
                 "insert into WAREHS (WAREHOUSEID, NAME) values (1, 'Pusat')",
                 "insert into WAREHS (WAREHOUSEID, NAME) values (2, 'Cabang')"})
            ExecCommit(QString::fromLatin1(sql));
        Q.SetDatabase(Db.get());
        Q.SetTransaction(Tr.get());
        ASSERT_TRUE(Logs.isValid());
    }

    void TearDown() override
    {
        Q.Close();
        FreeUserPrivilage();
        ProgramCompanyTest::TearDown();
    }

    void AddAdjustmentTemplate()
    {
        ExecCommit(QStringLiteral("insert into TEMPLATE (TEMPLATEID, TEMPLATETYPE, NAME) values (13, 13, 'Penyesuaian Persediaan')"));
    }

    QString WriteText(const QString& name, const QList<Row>& rows, QChar sep = u';')
    {
        const QString path = Company.FileInFolder(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (const Row& r : rows)
            f.write((r.join(sep) + QStringLiteral("\r\n")).toUtf8());
        return path;
    }

    // Numbers are written as numbers, the rest as texts.
    QString WriteXlsx(const QString& name, const QList<Row>& rows)
    {
        const QString path = Company.FileInFolder(name);
        lxw_workbook* book = workbook_new(path.toLocal8Bit().constData());
        lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows[r].size(); ++c) {
                bool number = false;
                const double v = rows[r][c].toDouble(&number);
                if (number && r > 0)
                    worksheet_write_number(sheet, lxw_row_t(r), lxw_col_t(c), v, nullptr);
                else if (!rows[r][c].isEmpty())
                    worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c), rows[r][c].toUtf8().constData(), nullptr);
            }
        EXPECT_EQ(workbook_close(book), LXW_NO_ERROR);
        return path;
    }

    // The first row names the fields; every field is text.
    QString WriteDbf(const QString& name, const QList<Row>& rows)
    {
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
        auto driver = std::make_unique<Driver>(nullptr, entity, file, 41, Tr.get(), Db.get());
        driver->LogFolder = Logs.path();
        driver->SetDateFormat(QStringLiteral("dd/MM/yyyy"));
        driver->SetDecimalSeparator(u'.');
        driver->SetThousandSeparator(u',');
        TdmImport* m = driver->PrepareImport();
        Driver* d = driver.get();
        driver->OnLookupSource = [d, m](const QStringList& values) {
            const QString caption = m->RxMemoryMap().FieldByName(QStringLiteral("FieldName"))->AsString();
            TMapingList* table = d->GetTranslationTable(values, caption);
            if (!table)
                return;
            TMapingList rows;
            for (const TMapingRecord& entry : *table) {
                TMapingRecord r = entry;
                for (const TMapingRecord& c : d->CandidateList())
                    if (c.Name == entry.Name || (!c.Code.isEmpty() && c.Code == entry.Name)) {
                        r.LookUpName = c.Name;
                        r.Value = c.Value;
                        r.Code = c.Code;
                    }
                rows.push_back(r);
            }
            d->StoreTranslations(rows, caption);
        };
        if (heading) {
            TMemTable& view = m->RxMemView();
            view.First();
            view.Delete();
        }
        for (int c = 0; c < captions.size(); ++c)
            if (!captions[c].isEmpty())
                driver->MapColumn(c + 1, captions[c]);
        driver->OnMessage = [this](const QString& log, const QString& text, bool) {
            LastLog = log;
            LastMessage = text;
        };
        return driver;
    }

    QStringList Rows(const QString& sql, const QVariantList& values = {})
    {
        if (!Tr->InTransaction())
            Tr->StartTransaction();
        ExecSQLValues(Q, sql, values);
        QStringList rows;
        for (; !Q.Eof(); Q.Next()) {
            QStringList cols;
            for (int i = 0; i < Q.FieldCount(); ++i)
                cols << (Q.Fields(i).IsNull() ? QStringLiteral("null") : Q.Fields(i).AsString().trimmed());
            rows << cols.join(QLatin1Char('|'));
        }
        Q.Close();
        return rows;
    }

    QString Scalar(const QString& sql) { return Rows(sql).value(0); }

    // The ledger's debits and credits: zero when it balances.
    QString LedgerTotal() { return Currency::FromString(Scalar(QStringLiteral("select coalesce(sum(BASEAMOUNT), 0) from GLHIST"))).ToString(); }

    QStringList LogLines(const QString& path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }

    static QString ErrorLine(const QString& row, const QString& reason)
    {
        return row + QStringLiteral(" #") + ImportText::STR_ERROR_WORD.Text() + QLatin1Char(' ') + reason;
    }

    static QString Refusal(const QString& row, const QString& caption, const QString& cell, const QString& reason)
    {
        return ErrorLine(row, caption + QLatin1Char('=') + cell + QStringLiteral(", ") + reason);
    }

    // A number that is none: its caption and cell are joined with " = ".
    static QString NumberRefusal(const QString& row, const QString& caption, const QString& cell)
    {
        return ErrorLine(row, caption + QStringLiteral(" = ") + cell + QStringLiteral(", ") + ImportText::STR_INVALID_NUMERIC.Text());
    }

    // The row as the importer logs it: the cells of its amounts read empty are written as 0.
    static QString LoggedRow(QStringList cells, std::initializer_list<int> amountColumns)
    {
        for (int c : amountColumns)
            if (c < cells.size() && cells[c].trimmed().isEmpty())
                cells[c] = QStringLiteral("0");
        return cells.join(QLatin1Char(';'));
    }

    TIBSQL Q;
    QTemporaryDir Logs;
    QString LastLog, LastMessage;
};

const QStringList AccountCaptions = {QStringLiteral("Account No"),      QStringLiteral("Account Name"),
                                     QStringLiteral("Account Type"),    QStringLiteral("Currency"),
                                     QStringLiteral("Opening Balance"), QStringLiteral("As of Balance"),
                                     QStringLiteral("Parent Account"),  QStringLiteral("Notes")};

QList<Row> AccountRows()
{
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
    const std::pair<const char*, int> kinds[] = {{"BOOK.XLSX", 1}, {"book.xls", 1}, {"data.csv", 2}, {"DATA.DBF", 3},
                                                 {"table.db", 4},  {"old.GDB", 5},  {"EXPORT.LOG", 2}, {"notes.txt", 0}};
    for (const auto& [name, kind] : kinds)
        EXPECT_EQ(TImportData::GetSourceKind(QLatin1String(name)), kind) << name;
    TImportData_GLAcc driver(nullptr, 1, QStringLiteral("x.csv"), 41, Tr.get(), Db.get());
    driver.SetDateFormat(QStringLiteral("dd-mm-yyyy"));
    EXPECT_EQ(driver.DateSeparator(), u'-');
    driver.SetDateFormat(QStringLiteral("ddMMyyyy"));
    EXPECT_EQ(driver.DateSeparator(), u'-');
    // A format that begins with its year takes its own mark too, and its dates are read by it.
    driver.SetDateFormat(QStringLiteral("yyyy.MM.dd"));
    EXPECT_EQ(driver.DateSeparator(), u'.');
    EXPECT_EQ(StrToDateSafe(QStringLiteral("2026.04.03"), driver.SourceFormat()), EncodeDate(2026, 4, 3));
    driver.SetDateFormat(QStringLiteral("yyyy-mm-dd"));
    EXPECT_EQ(driver.DateSeparator(), u'-');
    EXPECT_EQ(StrToDateSafe(QStringLiteral("2026-12-31"), driver.SourceFormat()), EncodeDate(2026, 12, 31));
    driver.SetDateFormat(QStringLiteral("MM/dd/yyyy"));
    EXPECT_EQ(driver.DateSeparator(), u'/');
    EXPECT_EQ(StrToDateSafe(QStringLiteral("04/03/2026"), driver.SourceFormat()), EncodeDate(2026, 4, 3));
}

class ImportAccountFormatTest : public ImportDriverTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ImportAccountFormatTest, AccountsAreImportedThroughTheChartWithTheirBalances)
{
    {
        const char* const format_ = GetParam();
        struct Case {
            const char* format;
        } const c{format_};
        const QList<Row> rows = AccountRows();
        const QString format = QLatin1String(c.format);
        const QString file = format == QLatin1String("csv")    ? WriteText(QStringLiteral("akun.csv"), rows)
                             : format == QLatin1String("xlsx") ? WriteXlsx(QStringLiteral("akun.xlsx"), rows)
                                                               : WriteDbf(QStringLiteral("akun.dbf"), rows);
        // A dBase table names its fields apart from its records: it has no heading row to delete.
        auto driver = Prepare<TImportData_GLAcc>(file, TImportData::enGLAccount, AccountCaptions, format != QLatin1String("dbf"));
        ASSERT_NO_THROW(driver->RunImport());
        Tr->Commit();
        EXPECT_EQ(LastMessage, Format(ImportDataText::STR_RECORDS_IMPORTED.Text(), {7, 4}));

        // Every account as the file holds it.
        EXPECT_EQ(Rows(QStringLiteral("select GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID, coalesce(PARENTACCOUNT, ''), "
                                      "coalesce(MEMO, '') from GLACCNT where GLACCOUNT in ('1100', '1110', '6200', '6300', '6310', "
                                      "'6210', '1210', '2200', '7002') order by GLACCOUNT")),
                  QStringList({QStringLiteral("1100|Kas Besar|7|1||kas kantor"), QStringLiteral("1110|Bank Dolar|7|2||"),
                               QStringLiteral("1210|Piutang Cabang|8|1||"), QStringLiteral("2200|Utang Gaji|14|1||"),
                               QStringLiteral("6200|Beban Kantor|19|null||"), QStringLiteral("6210|Alat Tulis|19|null|6200|"),
                               QStringLiteral("6300|Utilitas|19|null||")}));
        EXPECT_EQ(Scalar(QStringLiteral("select ACCOUNTNAME from GLACCNT where GLACCOUNT = '1301'")), QStringLiteral("Persediaan"));
        // The balances posted at their dates (the start date when none is given), and only those.
        EXPECT_EQ(Rows(QStringLiteral("select GLACCOUNT, sum(BASEAMOUNT), min(TRANSDATE) from GLHIST where GLACCOUNT in "
                                      "('1100', '2200', '1210') group by GLACCOUNT order by GLACCOUNT")),
                  QStringList({QStringLiteral("1100|1500000|2026-01-15"), QStringLiteral("2200|-250000|2026-01-01")}));
        EXPECT_EQ(LedgerTotal(), QStringLiteral("0"));

        // The log: exactly the refused rows with their reasons, then the note of the balance not taken.
        const QStringList log = LogLines(LastLog);
        const QString type19 = ImportAccountTypeName(19);
        // Rows refused after their balance was read log an empty balance as 0.
        const auto rowText = [&](int r, bool balanceRead = false) {
            QStringList cells = rows[r];
            if (format == QLatin1String("xlsx") || format == QLatin1String("dbf"))
                for (QString& cell : cells)
                    cell = cell.trimmed();
            return balanceRead ? LoggedRow(cells, {4}) : cells.join(QLatin1Char(';'));
        };
        ASSERT_GE(log.size(), 5) << log.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(log[0].startsWith(rowText(4, true) + QStringLiteral(" #"))) << log[0].toStdString();
        EXPECT_EQ(log[1], Refusal(rowText(9), QStringLiteral("Account No"), QStringLiteral("7'01"), ImportText::STR_CONTAIN_QUOTE.Text()));
        EXPECT_EQ(log[2], NumberRefusal(rowText(10), QStringLiteral("Opening Balance"), QStringLiteral("12a3")));
        EXPECT_TRUE(log[3].startsWith(rowText(11, true) + QStringLiteral(" #"))) << log[3].toStdString();
        ASSERT_EQ(log.size(), 5);
        EXPECT_TRUE(log[4].startsWith(QStringLiteral("#") + ImportText::STR_NOTE_WORD.Text() + QLatin1Char(' ') + rowText(7)));
        EXPECT_TRUE(log[4].endsWith(Format(ImportDataText::STR_BALANCE_FROM_INVOICES.Text(),
                                           {QStringLiteral("1,000"), ImportAccountTypeName(8)})))
            << log[4].toStdString();
        (void)type19;
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, ImportAccountFormatTest, ::testing::Values("csv", "xlsx", "dbf"));

TEST_F(ImportDriverTest, TheCorrectedLogImportsTheRefusedAccounts)
{
    const QList<Row> rows = AccountRows();
    auto driver = Prepare<TImportData_GLAcc>(WriteText(QStringLiteral("akun.csv"), rows), TImportData::enGLAccount, AccountCaptions);
    driver->RunImport();
    Tr->Commit();
    const QString logFile = LastLog;
    ASSERT_FALSE(logFile.isEmpty());
    // The clerk corrects the log: the child account now follows its parent, the quote and the
    // figure mended, the taken number renamed; the note line is left as it is.
    QFile f(logFile);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(f.readAll());
    f.close();
    text.replace(QStringLiteral("7'01"), QStringLiteral("7001")).replace(QStringLiteral("12a3"), QStringLiteral("123"))
        .replace(QStringLiteral("1301;Persediaan Lagi"), QStringLiteral("6400;Persediaan Lagi"));
    const QString corrected = Company.FileInFolder(QStringLiteral("koreksi.log"));
    QFile out(corrected);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(text.toUtf8());
    out.close();
    auto again = Prepare<TImportData_GLAcc>(corrected, TImportData::enGLAccount, AccountCaptions, false);
    again->RunImport();
    Tr->Commit();
    EXPECT_EQ(LastMessage, Format(ImportDataText::STR_RECORDS_IMPORTED.Text(), {4, 0}));
    EXPECT_EQ(Rows(QStringLiteral("select GLACCOUNT, ACCOUNTNAME, coalesce(PARENTACCOUNT, '') from GLACCNT where GLACCOUNT in "
                                  "('6310', '7001', '7002', '6400') order by GLACCOUNT")),
              QStringList({QStringLiteral("6310|Listrik|6300"), QStringLiteral("6400|Persediaan Lagi|"),
                           QStringLiteral("7001|Tanda Kutip|"), QStringLiteral("7002|Angka Salah|")}));
    EXPECT_EQ(Scalar(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where GLACCOUNT = '7002'")), QStringLiteral("123"));
    EXPECT_EQ(LedgerTotal(), QStringLiteral("0"));
}

TEST_F(ImportDriverTest, TheChecksBeforeARunNameWhatIsMissing)
{
    const QList<Row> rows = AccountRows();
    const QString file = WriteText(QStringLiteral("akun.csv"), rows);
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
        EXPECT_EQ(message([&] { d->RunImport(); }), Format(ImportDataText::STR_SOURCE_NOT_DEFINED.Text(), {QStringLiteral("Account No")}));
    }
    {
        // The type neither mapped nor chosen as the default: without the wizard, the general message.
        auto d = Prepare<TImportData_GLAcc>(file, 1, {QStringLiteral("Account No"), QStringLiteral("Account Name")});
        EXPECT_EQ(message([&] { d->RunImport(); }), ImportDataText::STR_ALL_REQUIRED.Text());
        // A default chosen in the default grid answers the check.
        d->ChooseDefault(QStringLiteral("Account Type"), ImportAccountTypeName(19));
        EXPECT_EQ(d->DefaultList().at(0).Value, 19);
        EXPECT_FALSE(d->IsDefaultMissing());
        // A typed text that names no type keeps no ID.
        d->ChooseDefault(QStringLiteral("Account Type"), QStringLiteral("Bukan Tipe"));
        EXPECT_EQ(d->DefaultList().at(0).Value, -1);
        EXPECT_TRUE(d->IsDefaultMissing());
    }
    {
        // A currency the clerk did not translate.
        auto d = Prepare<TImportData_GLAcc>(file, 1, AccountCaptions);
        TMapingList* table = d->TranslationTable(QStringLiteral("Currency"));
        ASSERT_NE(table, nullptr);
        for (TMapingRecord& r : *table)
            if (r.Name == QLatin1String("USD"))
                r.Value = -1;
        QString focused;
        d->OnNotMapped = [&](TImportData*, const QString& caption) { focused = caption; };
        // Currency has no check of its own for accounts; the account type is checked.
        TMapingList* types = d->TranslationTable(QStringLiteral("Account Type"));
        ASSERT_NE(types, nullptr);
        for (TMapingRecord& r : *types)
            if (r.Name == ImportAccountTypeName(8))
                r.Value = -1;
        EXPECT_EQ(message([&] { d->RunImport(); }), Format(ImportDataText::STR_NOT_MAPPED.Text(), {QStringLiteral("Account Type")}));
        EXPECT_EQ(focused, QStringLiteral("Account Type"));
    }
    // Nothing was written by the refused runs.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from GLACCNT where GLACCOUNT = '1100'")), QStringLiteral("0"));
}

TEST_F(ImportDriverTest, AMappedDefaultFieldLosesItsDefaultRowAndGetsItBack)
{
    auto d = Prepare<TImportData_GLAcc>(WriteText(QStringLiteral("akun.csv"), AccountRows()), 1,
                                        {QStringLiteral("Account No"), QStringLiteral("Account Name")});
    TMemTable& defaults = d->Module()->RxMemoryLookUp();
    ASSERT_EQ(defaults.RecordCount(), 1);
    d->ChooseDefault(QStringLiteral("Account Type"), ImportAccountTypeName(16));
    d->MapColumn(3, QStringLiteral("Account Type"));
    EXPECT_EQ(defaults.RecordCount(), 0);
    d->MapColumn(3, QStringLiteral("Ignored"));
    ASSERT_EQ(defaults.RecordCount(), 1);
    defaults.First();
    EXPECT_EQ(defaults.FieldByName(QStringLiteral("FieldValue"))->AsString(), ImportAccountTypeName(16));
    EXPECT_EQ(defaults.FieldByName(QStringLiteral("Value"))->AsInteger(), 16);
}

class ImportPersonKindTest : public ImportDriverTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ImportPersonKindTest, CustomersAndVendorsWithOpeningBalanceInvoices)
{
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
        std::unique_ptr<TImportData_Person> driver;
        if (c.vendor)
            driver = Prepare<TImportData_Vendor>(file, TImportData::enVendor, captions);
        else
            driver = Prepare<TImportData_Customer>(file, TImportData::enCustomer, captions);
        if (!c.vendor)
            driver->ChooseDefault(QStringLiteral("Customer Type"), QStringLiteral("Retail"));
        driver->AddOpeningBalance = true;
        ASSERT_NO_THROW(driver->RunImport());
        Tr->Commit();
        EXPECT_EQ(LastMessage, Format(ImportDataText::STR_RECORDS_IMPORTED.Text(), {4, 2}));
        const QString type = c.vendor ? QStringLiteral("1") : QStringLiteral("0");
        const QString cod = Scalar(QStringLiteral("select TERMID from TERMOPMT where COD = 1"));
        EXPECT_EQ(Rows(QStringLiteral("select PERSONNO, NAME, CITY, CURRENCYID, coalesce(TERMSID, -1), coalesce(CUSTOMERTYPEID, -1) "
                                      "from PERSONDATA where PERSONTYPE = ? order by PERSONNO"),
                       {type.toInt()}),
                  // a person without a term takes the card's: cash on delivery
                  QStringList({QStringLiteral("P-01|PT Satu|Jakarta|1|7|%1").arg(c.vendor ? -1 : 3),
                               QStringLiteral("P-02|P-02|Bandung|1|%2|%1").arg(c.vendor ? -1 : 3).arg(cod),
                               QStringLiteral("P-03|CV Tiga||1|%2|%1").arg(c.vendor ? -1 : 3).arg(cod)}));
        const QString table = QLatin1String(c.table), number = QLatin1String(c.invoiceNo);
        const QString person = c.vendor ? QStringLiteral("VENDORID") : QStringLiteral("CUSTOMERID");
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
        EXPECT_EQ(Currency::FromString(Scalar(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where GLACCOUNT = '%1'").arg(QLatin1String(c.account)))),
                  Currency(sign * (1000000 + 250000 - 7500)));
        EXPECT_EQ(LedgerTotal(), QStringLiteral("0"));
        const QStringList log = LogLines(LastLog);
        ASSERT_EQ(log.size(), 2) << log.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(log[0], ErrorLine(rows[4].join(QLatin1Char(';')),
                                    Format(ImportDataText::STR_ALREADY_EXIST.Text(),
                                           {ImportDataText::STR_INVOICE_NO.Text() + QStringLiteral(" OB-02")})));
        EXPECT_EQ(log[1], NumberRefusal(rows[6].join(QLatin1Char(';')), QStringLiteral("Opening Balance"), QStringLiteral("1.2.3")));
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, ImportPersonKindTest, ::testing::Values(false, true));

namespace {

const QStringList ItemCaptions = {QStringLiteral("Item No."),     QStringLiteral("Item Description"), QStringLiteral("Item Type"),
                                  QStringLiteral("Quantity"),     QStringLiteral("Total Cost"),       QStringLiteral("Warehouse"),
                                  QStringLiteral("Unit 1"),       QStringLiteral("Unit 2"),           QStringLiteral("Ratio Unit 2"),
                                  QStringLiteral("Def. Selling Price 1"), QStringLiteral("Inventory/Expense Account"),
                                  QStringLiteral("Manage SN"),    QStringLiteral("As of")};

QList<Row> ItemRows()
{
    const QString part = ImportText::STR_INVENTORY_PART.Text(), service = ImportText::STR_SERVICE.Text();
    const QString no = ImportBoolText(0), yes = ImportBoolText(1);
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
    const QList<Row> rows = ItemRows();
    auto driver = Prepare<TImportData_Item>(WriteText(QStringLiteral("barang.csv"), rows), TImportData::enItem, ItemCaptions);
    bool asked = false;
    driver->OnConfirm = [&](bool&) { asked = true; };
    ASSERT_NO_THROW(driver->RunImport());
    Tr->Commit();
    EXPECT_FALSE(asked);
    EXPECT_EQ(LastMessage, Format(ImportDataText::STR_RECORDS_IMPORTED.Text(), {4, 3}));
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
    EXPECT_EQ(Rows(QStringLiteral("select i.ITEMNO from ITEM i where i.QUANTITY <> (select coalesce(sum(h.QUANTITY), 0) from "
                                  "ITEMHIST h where h.ITEMNO = i.ITEMNO)")),
              QStringList());
    // The stock's value on the inventory accounts against the opening-balance equity.
    EXPECT_EQ(Rows(QStringLiteral("select GLACCOUNT, sum(BASEAMOUNT) from GLHIST group by GLACCOUNT order by GLACCOUNT")),
              QStringList({QStringLiteral("1301|10"), QStringLiteral("1302|9.9999"), QStringLiteral("3101|-19.9999")}));
    EXPECT_EQ(LedgerTotal(), QStringLiteral("0"));
    const QStringList log = LogLines(LastLog);
    ASSERT_EQ(log.size(), 3) << log.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(log[0], ErrorLine(LoggedRow(rows[4], {3, 4, 8, 9}), Format(ImportDataText::STR_MUST_HAVE_VALUE.Text(), {ImportDataText::STR_COST.Text()})));
    EXPECT_EQ(log[1], ErrorLine(LoggedRow(rows[5], {3, 4, 8, 9}), Format(ImportDataText::STR_MUST_HAVE_VALUE.Text(), {ImportDataText::STR_QUANTITY.Text()})));
    EXPECT_EQ(log[2], Refusal(rows[7].join(QLatin1Char(';')), QStringLiteral("Unit 1"), QStringLiteral("pcsx"), ImportText::STR_NAME_TOO_LONG.Text()));

    // The corrected log imports them; a second row for B-1 adds an opening-balance entry.
    QString text = LogLines(LastLog).join(QStringLiteral("\r\n"));
    text.replace(QStringLiteral("B-3;Paku;") + ImportText::STR_INVENTORY_PART.Text() + QStringLiteral(";10;0;"),
                 QStringLiteral("B-3;Paku;") + ImportText::STR_INVENTORY_PART.Text() + QStringLiteral(";10;30;"))
        .replace(QStringLiteral("B-4;Sekrup;") + ImportText::STR_INVENTORY_PART.Text() + QStringLiteral(";0;500"),
                 QStringLiteral("B-4;Sekrup;") + ImportText::STR_INVENTORY_PART.Text() + QStringLiteral(";5;500"))
        .replace(QStringLiteral("pcsx"), QStringLiteral("pcs"));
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
    again->AddOpeningBalance = true;
    again->RunImport();
    Tr->Commit();
    EXPECT_EQ(LastMessage, Format(ImportDataText::STR_RECORDS_IMPORTED.Text(), {4, 0}));
    EXPECT_EQ(Rows(QStringLiteral("select ITEMNO, QUANTITY, COST from ITEM where ITEMNO in ('B-1', 'B-3', 'B-4', 'B-6') order by ITEMNO")),
              QStringList({QStringLiteral("B-1|6|2.6667"), QStringLiteral("B-3|10|3"), QStringLiteral("B-4|5|100"),
                           QStringLiteral("B-6|1|1")}));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ITEMOBLIST l join ITEM i on i.ITEMNO = l.ITEMNO where i.ITEMNO = 'B-1'")),
              QStringList({QStringLiteral("2")}));
    EXPECT_EQ(Rows(QStringLiteral("select i.ITEMNO, i.QUANTITY, sum(h.QUANTITY), sum(h.QUANTITY * h.COST) from ITEM i join ITEMHIST "
                                  "h on h.ITEMNO = i.ITEMNO where i.ITEMNO = 'B-1' group by i.ITEMNO, i.QUANTITY")),
              QStringList({QStringLiteral("B-1|6|6|16")}));
    EXPECT_EQ(LedgerTotal(), QStringLiteral("0"));
}

TEST_F(ImportDriverTest, WithoutAnAdjustmentTemplateTheClerkIsAskedAndOpeningStockIsRefused)
{
    const QList<Row> rows = ItemRows();
    const QString file = WriteText(QStringLiteral("barang.csv"), rows);
    {
        auto d = Prepare<TImportData_Item>(file, TImportData::enItem, ItemCaptions);
        d->OnConfirm = [](bool& abort) { abort = true; };
        EXPECT_THROW(d->RunImport(), EAbort);
        EXPECT_EQ(Scalar(QStringLiteral("select count(*) from ITEM where coalesce(ISROOT, 0) = 0")), QStringLiteral("0"));
    }
    auto d = Prepare<TImportData_Item>(file, TImportData::enItem, ItemCaptions);
    int asked = 0;
    d->OnConfirm = [&](bool&) { ++asked; };
    d->RunImport();
    Tr->Commit();
    EXPECT_EQ(asked, 1);
    // Only the rows without opening stock are taken.
    EXPECT_EQ(Rows(QStringLiteral("select ITEMNO from ITEM where ITEMNO <> '0' and coalesce(ISROOT, 0) = 0 order by ITEMNO")),
              QStringList({QStringLiteral("B-5"), QStringLiteral("J-1")}));
    const QStringList log = LogLines(LastLog);
    ASSERT_EQ(log.size(), 5);
    EXPECT_EQ(log[0], ErrorLine(rows[1].join(QLatin1Char(';')), ImportDataText::STR_NO_ADJ_TEMPLATE.Text()));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from ITEMHIST")), QStringLiteral("0"));
}

TEST_F(ImportDriverTest, AnItemAClerkSavesDuringTheImportStaysAndItsRowFails)
{
    AddAdjustmentTemplate();
    QList<Row> rows = {{QStringLiteral("No"), QStringLiteral("Nama"), QStringLiteral("Tipe")}};
    for (int i = 1; i <= 8; ++i)
        rows << Row({QStringLiteral("K-%1").arg(i), QStringLiteral("Barang %1").arg(i), ImportText::STR_SERVICE.Text()});
    auto driver = Prepare<TImportData_Item>(WriteText(QStringLiteral("barang.csv"), rows), TImportData::enItem,
                                            {QStringLiteral("Item No."), QStringLiteral("Item Description"), QStringLiteral("Item Type")});
    // The clerk saves K-6 on the item card of another attachment as the import begins its first row (the import holds the company row from its first save to its batch commit).
    auto clerkDb = OpenCompany(Company.Path());
    TIBTransaction clerkTr;
    clerkTr.SetDefaultDatabase(clerkDb.get());
    QProgressBar progress;
    bool saved = false;
    QObject::connect(&progress, &QProgressBar::valueChanged, [&](int row) {
        if (row != 1 || saved)
            return;
        saved = true;
        TdmItem card(nullptr, 0, QString(), 41, &clerkTr, clerkDb.get());
        card.SetIsRegisterEvent(false);
        card.ConnectDatabase(true);
        card.NewItem(2);
        card.dstItem().FieldByName(QStringLiteral("ITEMNO"))->SetAsString(QStringLiteral("K-6"));
        card.dstItem().FieldByName(QStringLiteral("ITEMDESCRIPTION"))->SetAsString(QStringLiteral("Dari Kasir"));
        card.SaveItem();
        clerkTr.Commit();
    });
    driver->ProgressBar = &progress;
    ASSERT_NO_THROW(driver->RunImport());
    Tr->Commit();
    EXPECT_TRUE(saved);
    EXPECT_EQ(LastMessage, Format(ImportDataText::STR_RECORDS_IMPORTED.Text(), {7, 1}));
    EXPECT_EQ(Scalar(QStringLiteral("select ITEMDESCRIPTION from ITEM where ITEMNO = 'K-6'")), QStringLiteral("Dari Kasir"));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from ITEM where ITEMNO starting with 'K-'")), QStringLiteral("8"));
    const QStringList log = LogLines(LastLog);
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].startsWith(rows[6].join(QLatin1Char(';')) + QStringLiteral(" #"))) << log[0].toStdString();
    EXPECT_TRUE(log[0].contains(QStringLiteral("K-6"))) << log[0].toStdString();
}

TEST_F(ImportDriverTest, TheQuickSetupLoadsAChartThroughTheAccountDriver)
{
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
        LoadChartOfAccounts(write(QStringLiteral("Bukan Tipe")), u',', 41, Tr.get(), Db.get(), Logs.path());
        ADD_FAILURE() << "the unknown type was taken";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), Format(ImportDataText::STR_NOT_MAPPED.Text(), {QStringLiteral("Account Type")}));
    }
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from GLACCNT where GLACCOUNT in ('1100', '1110')")), QStringLiteral("0"));
    // The number the chart holds already is refused and logged; the others are imported.
    const TChartLoadResult result = LoadChartOfAccounts(write(ImportAccountTypeName(9)), u',', 41, Tr.get(), Db.get(), Logs.path());
    Tr->Commit();
    EXPECT_EQ(result.Imported, 2);
    EXPECT_EQ(result.Failed, 1);
    EXPECT_EQ(Rows(QStringLiteral("select GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, coalesce(PARENTACCOUNT, '') from GLACCNT where "
                                  "GLACCOUNT in ('1100', '1110', '1301') order by GLACCOUNT")),
              QStringList({QStringLiteral("1100|Kas|7|"), QStringLiteral("1110|Kas Kecil|7|1100"),
                           QStringLiteral("1301|Persediaan|9|")}));
    const QStringList log = LogLines(result.LogFile);
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].startsWith(QStringLiteral("1301;Persediaan;") + ImportAccountTypeName(9) + QStringLiteral("; #")));
}

TEST_F(ImportDriverTest, AccountsFromAnotherCompanyFileAreMappedAndTranslatedWithoutADialog)
{
    const QString source = Company.FileInFolder(QStringLiteral("SUMBER.GDB"));
    ASSERT_TRUE(QFile::copy(TemplateCompanyPath(), source));
    QFile::setPermissions(source, QFile::ReadOwner | QFile::WriteOwner);
    for (const char* sql : {
             "insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) values (1, 'IDR', 1, 0)",
             "update or insert into COMPANY (COMPANYNO, COMPANYNAME, DEFAULTCURRENCYID, FISCALYEAR, STARTDATE, RESERVED2) "
             "values (0, 'PT Sumber', 1, 2026, '2026-01-01', '5.0.13') matching (COMPANYNO)",
             "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1150', 'Kas Cabang', 7, 1)",
             "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('6500', 'Beban Cabang', 19, 1)",
             "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('2300', 'Utang Lain', 14, 1)"})
        ExecOnFile(source, QString::fromLatin1(sql));
    ExecOnFile(source, QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID, PARENTACCOUNT, SUBACCOUNT) "
                                      "values ('6510', 'Sewa Cabang', 19, 1, '6500', 1)"));
    TImportData_GLAcc driver(nullptr, TImportData::enGLAccount, source, 41, Tr.get(), Db.get());
    driver.LogFolder = Logs.path();
    driver.SetDecimalSeparator(u'.');
    driver.SetThousandSeparator(u',');
    driver.PrepareImport();
    bool dialog = false;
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
    EXPECT_EQ(Rows(QStringLiteral("select GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, coalesce(PARENTACCOUNT, '') from GLACCNT where "
                                  "GLACCOUNT in ('1150', '6500', '6510', '2300') order by GLACCOUNT")),
              QStringList({QStringLiteral("1150|Kas Cabang|7|"), QStringLiteral("2300|Utang Lain|14|"),
                           QStringLiteral("6500|Beban Cabang|19|"), QStringLiteral("6510|Sewa Cabang|19|6500")}));
    // The source was only read.
    EXPECT_EQ(RowsOnFile(source, QStringLiteral("select count(*) from GLACCNT")), QStringList({QStringLiteral("4")}));
}
