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
#include "importer/ImportDataProject.h"
#include "importer/ImportDataText.h"
#include "importer/ImportDriverRegistry.h"
#include "importer/ImportEntityText.h"
#include "importer/ImportText.h"

#include "support/CompanyFixture.h"
#include "support/QStringPrint.h"

#include "core/GlobalData.h"
#include "core/UserPrivilage.h"
#include "core/UtilityQuery.h"
#include "data/DB.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>
#include <xlsxwriter.h>

using namespace testsupport;

namespace entityimport {

using Row = QStringList;

// Import types of the wizard.
enum : int {
    tyFiscalFA = 2, tyFAType = 4, tyFixedAsset = 6, tyDept = 7, tyProject = 8, tyItemCategory = 9, tyAnalysis = 10,
    tySalesPrice = 11, tyBOM = 12, tyWpaCategory = 13, tyLabourCost = 14
};

class EntityImportTest : public ProgramCompanyTest {
protected:
    void SetUp() override
    {
        ProgramCompanyTest::SetUp();
        SetUserPrivilage(TKestrovaGlobalData::Create<TUserPrivilage>());
        AddUser(41, QStringLiteral("RINA"), 2);
        // The clerk holds every right of the rights record.
        Q.SetDatabase(Db.get());
        Q.SetTransaction(Tr.get());
        const QStringList rights = Rows(QStringLiteral(
            "select trim(rf.RDB$FIELD_NAME) from RDB$RELATION_FIELDS rf join RDB$FIELDS f on f.RDB$FIELD_NAME = "
            "rf.RDB$FIELD_SOURCE where rf.RDB$RELATION_NAME = 'USERS' and f.RDB$FIELD_TYPE = 7 and rf.RDB$FIELD_NAME <> 'USERLEVEL'"));
        Tr->Commit();
        Tr->StartTransaction();
        QStringList sets;
        for (const QString& r : rights)
            sets << r + QStringLiteral("=1");
        ExecCommit(QStringLiteral("update USERS set ") + sets.join(QLatin1Char(',')) + QStringLiteral(" where USERID=41"));
        SetCurrentUserID(41);
        GetUserPrivilage()->Reload();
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
        ASSERT_TRUE(Logs.isValid());
    }

    void TearDown() override
    {
        Q.Close();
        FreeUserPrivilage();
        ProgramCompanyTest::TearDown();
    }

    QString WriteText(const QString& name, const QList<Row>& rows)
    {
        const QString path = Company.FileInFolder(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (const Row& r : rows)
            f.write((r.join(u';') + QStringLiteral("\r\n")).toUtf8());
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

    // The driver of the import type over the file, read, with the clerk's steps: the translation
    // dialog answered by picking for each source text the record it names (by name or number),
    // the heading row deleted, the columns mapped by their captions (one caption may take several
    // columns).
    std::unique_ptr<TImportData> Prepare(int type, const QString& file, const QStringList& captions, bool createNew = false)
    {
        std::unique_ptr<TImportData> driver = CreateImportDriver(type, nullptr, file, 41, Tr.get(), Db.get());
        EXPECT_TRUE(driver);
        driver->LogFolder = Logs.path();
        driver->SetDateFormat(QStringLiteral("dd/MM/yyyy"));
        driver->SetDecimalSeparator(u'.');
        driver->SetThousandSeparator(u',');
        driver->SetCreateNew(createNew);
        TdmImport* m = driver->PrepareImport();
        TImportData* d = driver.get();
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
        TMemTable& view = m->RxMemView();
        view.First();
        view.Delete();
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
    static QString Imported(int ok, int failed) { return Format(ImportDataText::STR_RECORDS_IMPORTED.Text(), {ok, failed}); }

    // Runs the import and commits.
    void Run(TImportData& driver)
    {
        LastLog.clear();
        LastMessage.clear();
        ASSERT_NO_THROW(driver.RunImport()) << LastMessage.toStdString();
        if (Tr->InTransaction())
            Tr->Commit();
        Tr->StartTransaction();
    }

    TIBSQL Q;
    QTemporaryDir Logs;
    QString LastLog, LastMessage;
};

const QString Long61 = QString(61, u'x');

} // namespace entityimport

using namespace entityimport;

// ---- departments, projects, categories and labour costs

TEST_F(EntityImportTest, DepartmentsAreTopLevelAndTheirTextsAreCutToTheirColumns)
{
    const QString longDescription(300, u'd');
    const QList<Row> rows = {{QStringLiteral("No"), QStringLiteral("Nama"), QStringLiteral("Ket"), QStringLiteral("Kontak")},
                             {QStringLiteral("D-01"), QStringLiteral("Penjualan"), longDescription, QStringLiteral("Budi")},
                             {QStringLiteral("D-02"), QStringLiteral("Gudang"), QString(), QString()},
                             {QStringLiteral("D'03"), QStringLiteral("Kutip"), QString(), QString()},
                             {QStringLiteral("D-04"), Long61, QString(), QString()}};
    auto driver = Prepare(tyDept, WriteText(QStringLiteral("dept.csv"), rows),
                          {QStringLiteral("Dept. No."), QStringLiteral("Dept. Name"), QStringLiteral("Description"),
                           QStringLiteral("Contact Name")});
    Run(*driver);
    EXPECT_EQ(LastMessage, Imported(2, 2));
    EXPECT_EQ(Rows(QStringLiteral("select DEPTNO, DEPTNAME, char_length(DESCRIPTION), coalesce(CONTACT_NAME, ''), "
                                  "coalesce(SUBDEPTID, 0), coalesce(INDENTLEVEL, 0) from DEPARTMENT where coalesce(ISROOT, 0) = 0 "
                                  "order by DEPTNO")),
              QStringList({QStringLiteral("D-01|Penjualan|240|Budi|0|0"), QStringLiteral("D-02|Gudang|0||0|0")}));
    EXPECT_EQ(LogLines(LastLog),
              QStringList({Refusal(rows[3].join(u';'), QStringLiteral("Dept. No."), QStringLiteral("D'03"),
                                   ImportText::STR_CONTAIN_QUOTE.Text()),
                           Refusal(rows[4].join(u';'), QStringLiteral("Dept. Name"), Long61, ImportText::STR_NAME_TOO_LONG.Text())}));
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
    EXPECT_EQ(LastMessage, Imported(2, 1));
    EXPECT_EQ(Rows(QStringLiteral("select PROJECTNO, PROJECTNAME, coalesce(LINKEDCUSTOMER, -1), coalesce(MANAGERNAME, ''), "
                                  "coalesce(SUBPROJECTID, 0) + coalesce(INDENTLEVEL, 0) from PROJECT where coalesce(ISROOT, 0) = 0 order by PROJECTNO")),
              QStringList({QStringLiteral("PR-1|Gedung A|7|Ani|0"), QStringLiteral("PR-2|Gedung B|-1||0")}));
    const QStringList log = LogLines(LastLog);
    ASSERT_EQ(log.size(), 1) << log.join(u'\n').toStdString();
    EXPECT_TRUE(log[0].startsWith(rows[3].join(u';') + QStringLiteral(" #"))) << log[0].toStdString();
}

TEST_F(EntityImportTest, CategoriesOfItemsAndOfPriceAnalysesAreNamesOnly)
{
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
        EXPECT_EQ(LastMessage, Imported(2, 2));
        EXPECT_EQ(Rows(QStringLiteral("select NAME from %1 order by NAME").arg(QLatin1String(c.Table))),
                  QStringList({QStringLiteral("Bahan"), QStringLiteral("Jasa")}));
        const QStringList log = LogLines(LastLog);
        ASSERT_EQ(log.size(), 2) << log.join(u'\n').toStdString();
        EXPECT_EQ(log[0], Refusal(Long61, QStringLiteral("Category Name"), Long61, ImportText::STR_NAME_TOO_LONG.Text()));
        EXPECT_TRUE(log[1].startsWith(QStringLiteral("Bahan #"))) << log[1].toStdString();
    }
}

TEST_F(EntityImportTest, LabourCostsTakeTheirTypeAndAccountAndARowWithoutNumberIsRefusedByName)
{
    const QList<Row> rows = {{QStringLiteral("No"), QStringLiteral("Nama"), QStringLiteral("Jenis"), QStringLiteral("Akun")},
                             {QStringLiteral("LC-1"), QStringLiteral("Tukang batu"), QStringLiteral("Direct Cost"), QStringLiteral("6401")},
                             {QStringLiteral("LC-2"), QStringLiteral("Mandor"), QStringLiteral("Indirect Cost"), QStringLiteral("6401")},
                             {QStringLiteral("LC-3"), QStringLiteral("Kuli"), QStringLiteral("Lain"), QStringLiteral("6401")},
                             {QString(), QStringLiteral("Tanpa Nomor"), QStringLiteral("Direct Cost"), QStringLiteral("6401")}};
    const QStringList captions = {QStringLiteral("Cost No"), QStringLiteral("Description"), QStringLiteral("Cost Type"),
                                  QStringLiteral("Expense Account")};
    // Without the expense account the kind cannot run: it has no default for it.
    {
        auto driver = Prepare(tyLabourCost, WriteText(QStringLiteral("upah.csv"), rows), captions.mid(0, 3));
        try {
            driver->RunImport();
            ADD_FAILURE() << "ran without the expense account";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), Format(ImportDataText::STR_NOT_MAPPED.Text(), {QStringLiteral("Expense Account")}));
        }
        if (Tr->InTransaction())
            Tr->Rollback();
        Tr->StartTransaction();
    }
    auto driver = Prepare(tyLabourCost, WriteText(QStringLiteral("upah.csv"), rows), captions);
    Run(*driver);
    EXPECT_EQ(LastMessage, Imported(3, 1));
    EXPECT_EQ(Rows(QStringLiteral("select PROJECTCOSTNO, coalesce(COSTTYPE, 0), EXPENSEACCOUNT from PROJECTCOST order by PROJECTCOSTNO")),
              QStringList({QStringLiteral("LC-1|0|6401"), QStringLiteral("LC-2|1|6401"), QStringLiteral("LC-3|0|6401")}));
    EXPECT_EQ(LogLines(LastLog),
              QStringList{ErrorLine(rows[4].join(u';'), Format(ImportDataText::STR_MUST_HAVE_VALUE.Text(),
                                                               {ImportEntityText::STR_COST_NO.Text()}))});
}
