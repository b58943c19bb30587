// The customer and vendor lists and the contact card. The lists read today's balance of every
// person from the ledger (own currency and other currencies apart, a vendor's debt positive),
// filter by status, currency and customer type, sort by a column (again: reversed), find by the
// beginning of a number or a name, and write the tax counterpart file. The contact card works
// in its caller's transaction: nothing of it is committed until the caller commits.

#include "support/CompanyFixture.h"
#include "support/FileSizeLimit.h"
#include "support/OpenForms.h"
#include "support/ScriptedDialogs.h"

#include "core/DatabaseDM.h"
#include "core/UserPrivilage.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBDatabase.h"
#include "fb/IBError.h"
#include "fb/IBSQL.h"
#include "core/ProjectResourceString.h"
#include "reports/framework/ReportConst.h"
#include "core/MasterTaxExport.h"
#include "core/UtilityQuery.h"
#include "setup/PersonDM.h"
#include "setup/PersonListForm.h"
#include "setup/SetupCardForms.h"
#include "setup/VContactForm.h"
#include "core/UtilitySettings.h"
#include "settings/Registry.h"
#include "ui/ShowPage.h"
#include "shell/ShowPageForms.h"
#include "ui/AnchestorForm.h"
#include "ui/NvDBGrid.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Messages.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

using namespace testsupport;

namespace {

class PersonListTest : public ProgramCompanyTest {
protected:
    void SetUp() override
    {
        ProgramCompanyTest::SetUp();
        SetUserPrivilage(TKestrovaGlobalData::Create<TUserPrivilage>());
        MainHandle = RegisterWindow(&Main, [](const TMessageEvent&) {});
        SetMainWindowHandle(MainHandle);
        RegisterSetupCardForms();
        RegisterShowPageForms(CreateRegisterShowPage());
        AddUser(41, QStringLiteral("RINA"), 2);
        ExecCommit(QStringLiteral("update USERS set CUSTOMERC=1, CUSTOMERE=1, CUSTOMERD=1, VENDORC=1, VENDORE=1, "
                                  "VENDORD=1 where USERID=41"));
        SetCurrentUserID(41);
        GetUserPrivilage()->Reload();
        for (const char* sql : {
                 "insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) values (1, 'IDR', 1, 0)",
                 "insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) values (2, 'USD', 15000, 0)",
                 "update or insert into COMPANY (COMPANYNO, COMPANYNAME, DEFAULTCURRENCYID, FISCALYEAR) values (0, 'PT Uji', 1, "
                 "2026) matching (COMPANYNO)",
                 "insert into CUSTTYPE (CUSTOMERTYPEID, TYPENAME) values (3, 'Retail')",
                 "insert into CUSTTYPE (CUSTOMERTYPEID, TYPENAME) values (4, 'Grosir')",
                 "insert into TAX (TAXID, TAXCODE, TAXNAME, RATE) values (4, 'P', 'PPN', 11)",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1200', 'Piutang', 8, 1)",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1201', 'Piutang USD', 8, 2)",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('2100', 'Hutang', 13, 1)",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('4000', 'Penjualan', 11, 1)",
             })
            ExecCommit(QLatin1String(sql));
        // Customers: number, name, currency, type, suspended, tax; vendors after them.
        struct P {
            int id, type;
            const char *no, *name;
            int currency, custType, suspended;
            const char* taxNo;
        };
        for (const P& p : std::initializer_list<P>{{101, 0, "C-01", "Alfa Mart", 1, 3, 0, "01.234.567.8-901.000"},
                                                    {102, 0, "C-02", "Beta; Niaga", 2, 4, 0, "02.111.222.3-444.000"},
                                                    {103, 0, "C-03", "Citra", 1, 4, 1, nullptr},
                                                    {104, 0, "X-10", "Delta", 1, 3, 0, nullptr},
                                                    {201, 1, "V-01", "Vendor Satu", 1, 0, 0, nullptr}})
            ExecCommit(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID, CUSTOMERTYPEID, "
                                      "SUSPENDED, TAX1ID, TAX1EXEMPTIONNO, PHONE, ZIPCODE, TAXADDRESS1, TAXADDRESS2) values "
                                      "(%1, '%2', %3, '%4', %5, %6, %7, %8, %9, '021-555', '', 'Jl. Satu', 'Blok 2')")
                           .arg(p.id)
                           .arg(QLatin1String(p.no))
                           .arg(p.type)
                           .arg(QLatin1String(p.name))
                           .arg(p.currency)
                           .arg(p.custType ? QString::number(p.custType) : QStringLiteral("null"))
                           .arg(p.suspended)
                           .arg(p.taxNo ? QStringLiteral("4") : QStringLiteral("null"))
                           .arg(p.taxNo ? QStringLiteral("'%1'").arg(QLatin1String(p.taxNo)) : QStringLiteral("null")));
        // Ledger rows: Alfa owes 1,000,000 today and 250,000 next year; Beta owes 100 in its
        // own dollars and 50,000 in rupiah; the vendor is owed 300,000 (a credit).
        int seq = 0;
        const auto hist = [&](const char* account, int person, const char* amount, const QString& date) {
            ++seq;
            ExecCommit(QStringLiteral("insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, PERSONID, TRANSDATE, BASEAMOUNT, "
                                      "PRIMEAMOUNT, TRANSDESCRIPTION) values (%1, %1, '%2', %3, '%4', %5, %5, 't')")
                           .arg(seq)
                           .arg(QLatin1String(account))
                           .arg(person)
                           .arg(date)
                           .arg(QLatin1String(amount)));
        };
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        hist("1200", 101, "1000000", today);
        hist("1200", 101, "250000", QDate::currentDate().addYears(1).toString(Qt::ISODate));
        hist("1201", 102, "100", today);
        hist("1200", 102, "50000", today);
        hist("2100", 201, "-300000", today);
        hist("4000", 101, "-999", today);
        testsupport::RecordShownErrors(Errors);
    }

    void TearDown() override
    {
        SetApplicationExceptionHandler({});
        testsupport::DeleteOpenForms(false);
        FreeRegisterShowPage();
        SetMainWindowHandle(0);
        UnregisterWindow(MainHandle);
        FreeUserPrivilage();
        ProgramCompanyTest::TearDown();
    }

    static QStringList Numbers(TdmPerson& dm)
    {
        QStringList result;
        TDataSet* ds = dm.DataSet();
        for (ds->First(); !ds->Eof(); ds->Next())
            result << ds->FieldByName(QStringLiteral("PERSONNO"))->AsString();
        return result;
    }

    QString Scalar(const QString& sql)
    {
        auto db = OpenCompany(Company.Path());
        TIBTransaction t;
        t.SetDefaultDatabase(db.get());
        t.StartTransaction();
        TIBSQL q;
        q.SetDatabase(db.get());
        q.SetTransaction(&t);
        q.SetSQLText(sql);
        q.ExecQuery();
        const QString value = q.Eof() ? QString() : q.Fields(0).AsString();
        q.Close();
        t.Commit();
        return value;
    }

    QWidget Main;
    HWND MainHandle = 0;
    QStringList Errors;
};

TEST_F(PersonListTest, TheBalanceProcedureSplitsOwnAndOtherCurrenciesAndCountsUpToTheDate)
{
    // AMOUNT: the rows of accounts in the person's currency; AMOUNTDC: the whole balance in the
    // home currency (what the reports read); OTHERAMOUNT: the rows of accounts in other
    // currencies (what the lists show beside the balance).
    struct Case {
        int person;
        QString date, monthStart;
        const char *amount, *amountDC, *other;
    };
    const QDate d = QDate::currentDate();
    const QString today = d.toString(Qt::ISODate), start = QDate(d.year(), d.month(), 1).toString(Qt::ISODate);
    const QString later = d.addYears(2).toString(Qt::ISODate);
    const Case cases[] = {
        {101, today, start, "1000000", "1000000", "0"},   // a sales account's row is not the customer's
        {101, later, later, "1250000", "1250000", "0"},   // a later row counts from its date on
        {102, today, start, "100", "50100", "50000"},     // own dollars apart from the rupiah rows
        {201, today, start, "300000", "300000", "0"},     // a vendor's debt reads positive
        {103, today, start, "0", "0", "0"},               // no rows: zero, not nothing
        {999, today, start, "0", "0", "0"},               // no such person
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.person);
        const QString call = QStringLiteral(" from Get_PersonBalance(%1, '%2', '%3')").arg(c.person).arg(c.date, c.monthStart);
        EXPECT_EQ(Scalar(QStringLiteral("select Amount") + call), QLatin1String(c.amount));
        EXPECT_EQ(Scalar(QStringLiteral("select AmountDC") + call), QLatin1String(c.amountDC));
        EXPECT_EQ(Scalar(QStringLiteral("select OtherAmount") + call), QLatin1String(c.other));
        EXPECT_EQ(Scalar(QStringLiteral("select Id") + call), QString::number(c.person));
    }
}

TEST_F(PersonListTest, TheListFiltersSortsAndFinds)
{
    TdmCustomer dm(nullptr, Db.get(), nullptr, -2, 41);
    dm.OpenData();
    // Active customers by name, with today's balances.
    EXPECT_EQ(Numbers(dm), (QStringList{"C-01", "C-02", "X-10"}));
    ASSERT_TRUE(dm.DataSet()->Locate(QStringLiteral("PERSONNO"), Variant(QStringLiteral("C-02"))));
    EXPECT_EQ(dm.DataSet()->FieldByName(QStringLiteral("CURRENCYNAME"))->AsString(), QStringLiteral("USD"));
    EXPECT_EQ(dm.DataSet()->FieldByName(QStringLiteral("BalanceTot"))->AsString(), QStringLiteral("100+50,000"));
    ASSERT_TRUE(dm.DataSet()->Locate(QStringLiteral("PERSONNO"), Variant(QStringLiteral("C-01"))));
    EXPECT_EQ(dm.DataSet()->FieldByName(QStringLiteral("BAL"))->AsCurrency(), Currency(1000000));
    EXPECT_EQ(dm.DataSet()->FieldByName(QStringLiteral("BalanceTot"))->AsString(), QStringLiteral("1,000,000"));

    struct Filter {
        int suspended, currency, custType;
        QStringList numbers;
    };
    const Filter filters[] = {
        {2, -1, -1, {"C-01", "C-02", "C-03", "X-10"}},
        {1, -1, -1, {"C-03"}},
        {0, 2, -1, {"C-02"}},
        {2, 1, 4, {"C-03"}},
        {0, -1, 3, {"C-01", "X-10"}},
        {2, 5, -1, {}},
    };
    QString caption;
    bool filtered = false;
    dm.OnSetFormCaption = [&](QObject*, const QString& text) { caption = text; };
    dm.OnSetFilterMenu = [&](QObject*, bool on) { filtered = on; };
    for (const Filter& f : filters) {
        SCOPED_TRACE(f.numbers.join(QLatin1Char(',')).toStdString());
        dm.CustomerTypeFilter = f.custType;
        dm.SetFilter(f.currency, f.suspended);
        EXPECT_EQ(Numbers(dm), f.numbers);
        const bool all = f.suspended == 2 && f.currency == -1 && f.custType == -1;
        EXPECT_EQ(filtered, !all);
        EXPECT_EQ(caption, all ? QStringLiteral("Customers") : QStringLiteral("Customers [Filtered]"));
    }
    dm.CustomerTypeFilter = -1;
    dm.SetFilter(-1, 0);

    // The same column again reverses the order; the balance column sorts by the balance.
    dm.SortBy(TSortType::stNo);
    EXPECT_EQ(Numbers(dm), (QStringList{"C-01", "C-02", "X-10"}));
    dm.SortBy(TSortType::stNo);
    EXPECT_EQ(Numbers(dm), (QStringList{"X-10", "C-02", "C-01"}));
    dm.SortBy(TSortType::stBalance);
    EXPECT_EQ(Numbers(dm), (QStringList{"X-10", "C-02", "C-01"}));
    dm.SortBy(TSortType::stCurrency);
    EXPECT_EQ(Numbers(dm).last(), QStringLiteral("C-02"));

    // The beginning of a number or a name, whatever its case; a text with a quote is only text.
    struct Find {
        bool byNo;
        const char* text;
        const char* found;  // nullptr: not found
    };
    for (const Find& f : std::initializer_list<Find>{{true, "x-", "X-10"}, {true, "C-02", "C-02"}, {false, "BETA", "C-02"},
                                                     {false, "del", "X-10"}, {false, "zzz", nullptr},
                                                     {true, "' or 1=1 --", nullptr}}) {
        SCOPED_TRACE(f.text);
        const bool found = f.byNo ? dm.FindByNo(QLatin1String(f.text)) : dm.FindByName(QLatin1String(f.text));
        EXPECT_EQ(found, f.found != nullptr);
        if (f.found)
            EXPECT_EQ(dm.DataSet()->FieldByName(QStringLiteral("PERSONNO"))->AsString(), QLatin1String(f.found));
    }

    // Vendors: their own list, the debt positive.
    TdmVendor vendors(nullptr, Db.get(), nullptr, -2, 41);
    vendors.OpenData();
    EXPECT_EQ(Numbers(vendors), QStringList{"V-01"});
    EXPECT_EQ(vendors.DataSet()->FieldByName(QStringLiteral("BAL"))->AsCurrency(), Currency(300000));
    vendors.SetFilter(-1, 2);
    EXPECT_EQ(Numbers(vendors), QStringList{"V-01"});
}

TEST_F(PersonListTest, TheTaxCounterpartFileHoldsEveryListedPersonOneCleanLineEach)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("lawan.csv"));
    TdmCustomer dm(nullptr, Db.get(), nullptr, -2, 41);
    dm.OpenData();
    dm.SortBy(TSortType::stNo);
    ASSERT_TRUE(dm.DataSet()->Locate(QStringLiteral("PERSONNO"), Variant(QStringLiteral("X-10"))));
    dm.ExportTaxCounterparts(file);
    // The list stays on its row.
    EXPECT_EQ(dm.DataSet()->FieldByName(QStringLiteral("PERSONNO"))->AsString(), QStringLiteral("X-10"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    EXPECT_EQ(lines, (QStringList{
                         "NPWP Lawan Transaksi;Nama Lawan Transaksi;Alamat;Telepon;Kode Pos;NPWP/Paspor",
                         // the tax number by its digits alone, as the tax office's application reads it
                         "012345678901000;Alfa Mart;Jl. Satu Blok 2;021-555;-;0",
                         // the separator in a name never shifts the columns
                         "021112223444000;Beta  Niaga;Jl. Satu Blok 2;021-555;-;0",
                         // a person without a tax code is listed too, with fifteen zeros for its number
                         "000000000000000;Delta;Jl. Satu Blok 2;021-555;-;0",
                     }));

    // A file that cannot be written is reported, never half made.
    const QString nowhere = dir.filePath(QStringLiteral("missing/lawan.csv"));
    try {
        dm.ExportTaxCounterparts(nowhere);
        ADD_FAILURE() << "wrote into a missing folder";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Cannot create file ") + nowhere);
    }
    EXPECT_FALSE(QFile::exists(nowhere));
    // Nor is it when the disk takes only a part of it: the earlier file stays as it was.
    try {
        WithFileSizeLimit(40, [&] { dm.ExportTaxCounterparts(file); });
        ADD_FAILURE() << "wrote more than the disk took";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Cannot write file ") + file);
    }
    f.close();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts), lines);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("lawan.csv")});

    // Long texts are cut to the file's widths.
    TaxUnit::TExportLawanTransaction exporter;
    exporter.SetPersonName(QString(80, QLatin1Char('N')));
    exporter.SetAddress(QString(200, QLatin1Char('A')), QString(100, QLatin1Char('B')));
    exporter.SetZipCode(QStringLiteral("12345"));
    exporter.SetTaxID(QStringLiteral("1\r\n2"));
    const QStringList columns = exporter.GetRow().split(QLatin1Char(';'));
    ASSERT_EQ(columns.size(), 6);
    EXPECT_EQ(columns[0], QStringLiteral("12"));
    EXPECT_EQ(columns[1].size(), 50);
    EXPECT_EQ(columns[2].size(), 255);
    EXPECT_EQ(columns[4], QStringLiteral("12345"));
}

// Hostile texts in a person's name or address: whatever they hold, the exported line keeps its
// six columns for a reader that splits lines at any line break and honours quoted columns, and
// it stays valid UTF-8.
TEST_F(PersonListTest, TheTaxCounterpartLineKeepsItsColumnsWhateverATextHolds)
{
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    struct Case {
        const char* what;
        QString name;
        QString expected;  // the name's column
    };
    const Case cases[] = {
        {"vertical tab and form feed", QStringLiteral("Toko\vMaju\fJaya"), QStringLiteral("Toko Maju Jaya")},
        {"next line", QStringLiteral("Toko") + QChar(0x85) + QStringLiteral("Maju"), QStringLiteral("Toko Maju")},
        {"line separator", QStringLiteral("Toko") + QChar(0x2028) + QStringLiteral("Maju"), QStringLiteral("Toko Maju")},
        {"paragraph separator", QStringLiteral("Toko") + QChar(0x2029) + QStringLiteral("Maju"), QStringLiteral("Toko Maju")},
        {"NUL", QStringLiteral("Toko") + QChar(0) + QStringLiteral("Maju"), QStringLiteral("Toko Maju")},
        {"leading quote", QStringLiteral("\"Toko;Maju\r\n"), QStringLiteral("'Toko Maju")},
        {"quoted name", QStringLiteral("CV \"Jaya\""), QStringLiteral("CV 'Jaya'")},
        {"a two-half character at the cut", QString(49, QLatin1Char('N')) + emoji, QString(49, QLatin1Char('N'))},
        {"a two-half character before the cut", QString(48, QLatin1Char('N')) + emoji, QString(48, QLatin1Char('N')) + emoji},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TaxUnit::TExportLawanTransaction exporter;
        exporter.SetTaxID(QStringLiteral("01.234.567.8-901.000"));
        exporter.SetPersonName(c.name);
        exporter.SetAddress(c.name, QStringLiteral("Blok 2"));
        exporter.SetPhone(c.name);
        exporter.SetZipCode(QStringLiteral("\"12345"));
        const QByteArray bytes = exporter.GetRow().toUtf8();
        const QString line = QString::fromUtf8(bytes);
        EXPECT_EQ(line.toUtf8(), bytes);
        EXPECT_FALSE(line.contains(QChar(0xFFFD)));
        for (const QChar ch : line) {
            EXPECT_NE(ch.category(), QChar::Other_Control) << int(ch.unicode());
            EXPECT_NE(ch.category(), QChar::Separator_Line);
            EXPECT_NE(ch.category(), QChar::Separator_Paragraph);
            EXPECT_NE(ch, QLatin1Char('"'));
        }
        const QStringList columns = line.split(QLatin1Char(';'));
        ASSERT_EQ(columns.size(), 6);
        EXPECT_EQ(columns[1], c.expected);
        EXPECT_EQ(columns[4], QStringLiteral("'12345"));
        EXPECT_EQ(columns[5], QStringLiteral("0"));
    }
}

// One person in the two files of counterparts: the counterpart list cuts the name to its 50
// characters and writes "-" for a missing telephone and postal code; the LT row of the e-invoice
// file, built from the same person, keeps the whole name and writes "0000" for them.
TEST_F(PersonListTest, ThePersonsCounterpartLineAndItsLTRowAgree)
{
    const QString longName = QStringLiteral("PT ") + QString(57, QLatin1Char('L'));
    ExecCommit(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID, SUSPENDED, TAX1ID, "
                              "TAX1EXEMPTIONNO, PHONE, ZIPCODE, TAXADDRESS1, TAXADDRESS2) values (105, 'C-05', 0, '%1', "
                              "1, 0, 4, '03.333.444.5-666.000', '', '', '', 'Jl. Dua')")
                   .arg(longName));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("lawan.csv"));
    TdmCustomer dm(nullptr, Db.get(), nullptr, -2, 41);
    dm.OpenData();
    dm.ExportTaxCounterparts(file);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    EXPECT_TRUE(lines.contains(QStringLiteral("033334445666000;%1;Jl. Dua;-;-;0").arg(longName.left(50))))
        << lines.join(QLatin1Char('|')).toStdString();

    TaxUnit::TExportCustomer lt;
    CompanySession session(*Db);
    lt.LoadCustomer(session.Q, 105);
    session.T.Commit();
    EXPECT_EQ(lt.GetRow(), QStringLiteral("\"LT\";\"033334445666000\";\"%1\";\"Jl. Dua\";\"<BLOK>\";\"<NOMOR>\";\"000\";"
                                          "\"000\";\"<KECAMATAN>\";\"<KELURAHAN>\";\"<KABUPATEN>\";\"<PROPINSI>\";\"0000\";"
                                          "\"0000\";")
                               .arg(longName));
}

// The counterpart of a tax row read from the person: a buyer without a tax number by its
// identity number, a vendor and a buyer with a number by their names; the LT loader reads a
// person's row the caller has already read without reading it again.
TEST_F(PersonListTest, TheRowsCounterpartIsReadFromThePerson)
{
    ExecCommit(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID, SUSPENDED, "
                              "TAX1EXEMPTIONNO, NIK, TAXTYPE, PHONE, CITY, ADDRESSLINE1) values (106, 'C-06', 0, 'Ibu Sari', "
                              "1, 0, '000000000000000', '3174000011112222', 1, '0812', 'Bogor', 'Jl. Kenanga 3')"));
    ExecCommit(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID, SUSPENDED, "
                              "TAX1EXEMPTIONNO, NIK, TAXTYPE) values (202, 'V-02', 1, 'Toko Dua', 1, 0, '', '3174000099998888', "
                              "1)"));
    struct Case {
        int id;
        const char* name;
        int documentKind;
    } cases[] = {{106, "3174000011112222#NIK#NAMA#Ibu Sari", 0}, {202, "Toko Dua", 0}, {101, "Alfa Mart", 1}};
    CompanySession session(*Db);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        TaxUnit::TExportTaxIn row;
        row.LoadPersonData(session.Q, c.id);
        EXPECT_EQ(row.PersonName(), QLatin1String(c.name));
        EXPECT_EQ(row.DocumentKind(), c.documentKind);
    }

    ExecSQLValues(session.Q, QStringLiteral("select %1 from PERSONDATA where ID = ?")
                                 .arg(TaxUnit::TExportCustomer::LoadCustomerColumns()),
                  {106});
    TaxUnit::TExportCustomer lt;
    lt.LoadCustomer(session.Q, 106, false);
    // The caller's row stays open for it.
    EXPECT_FALSE(session.Q.Eof());
    session.Q.Close();
    session.T.Commit();
    EXPECT_EQ(lt.GetRow(), QStringLiteral("\"LT\";\"000000000000000\";\"Ibu Sari\";\"Jl. Kenanga 3\";\"<BLOK>\";"
                                          "\"<NOMOR>\";\"000\";\"000\";\"<KECAMATAN>\";\"<KELURAHAN>\";\"Bogor\";"
                                          "\"<PROPINSI>\";\"0000\";\"0812\";"));
}

TEST_F(PersonListTest, TheListWindowFiltersFindsAsTypedAndExports)
{
    TRegisterShowPage* registry = GetRegisterShowPage();
    registry->ClearParams();
    registry->ShowPage(QStringLiteral("TShowPage_ListCustomer"));
    QPointer<TfrmPersonList> list;
    for (QWidget* w : QApplication::allWidgets())
        if (auto* f = qobject_cast<TfrmPersonList*>(w); f && f->isVisible())
            list = f;
    ASSERT_FALSE(list.isNull());
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(list->window()));
    TdmPerson* dm = list->dmPerson();
    EXPECT_EQ(Numbers(*dm), (QStringList{"C-01", "C-02", "X-10"}));
    // The find boxes' tips name what they search, as their empty texts do: a customer's number
    // and name.
    EXPECT_EQ(list->edtFindCode->toolTip(), ProjectResourceString::STR_CUSTNO.Text());
    EXPECT_EQ(list->edtFindDesc->toolTip(), ReportConst::STR_NAME.Text());

    // The name typed into the find box: the grid sorts by name and moves to the first match.
    list->edtFindDesc->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(list->edtFindDesc, QStringLiteral("de"));
    EXPECT_EQ(dm->DataSet()->FieldByName(QStringLiteral("PERSONNO"))->AsString(), QStringLiteral("X-10"));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();

    // All statuses of the retail type.
    QTest::mouseClick(list->btnFilter, Qt::LeftButton);
    list->cboStatus->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(list->cboStatus, Qt::Key_End);
    EXPECT_EQ(list->cboStatus->currentText(), QStringLiteral("All"));
    list->cboCustomerType->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(list->cboCustomerType, Qt::Key_Down);
    EXPECT_EQ(list->cboCustomerType->currentText(), QStringLiteral("Grosir"));
    EXPECT_EQ(Numbers(*dm), (QStringList{"C-02", "C-03"}));
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Customers [Filtered]"));

    // The export writes every customer listed, one without a tax number too.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("lawan.csv"));
    list->AskExportFile = [&] { return file; };
    ScriptedDialogs dialogs;
    dialogs.Answer(mrOk);
    QTest::mouseClick(list->btnExportTax, Qt::LeftButton);
    EXPECT_EQ(dialogs.Remaining(), 0);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("021112223444000;")));
    EXPECT_EQ(lines[2], QStringLiteral("000000000000000;Citra;Jl. Satu Blok 2;021-555;-;0"));
    list->close();
}

// A new company's incoming tax types have names longer than a short cast: the vendor list
// opens with them whole. Only a missing table or column is a structure to compare; any other
// failure of a statement is its own error.
TEST_F(PersonListTest, TheVendorListOpensWithLongTaxTypeNamesAndOnlyAMissingObjectAsksForACompare)
{
    const QString longName = QStringLiteral("Pajak Masukan atas Perolehan BKP/JKP dari Dalam Negeri - Pemungut Bendaharawan Pemerintah");
    ASSERT_GT(longName.size(), 60);
    ExecCommit(QStringLiteral("insert into TAXTYPE_IN (ID, TAXCODE, TAXNAME) values (77, '32', '%1')").arg(longName));
    TdmVendor vendors(nullptr, Db.get(), nullptr, -2, 41);
    EXPECT_NO_THROW(vendors.OpenData());
    EXPECT_EQ(Numbers(vendors), QStringList{QStringLiteral("V-01")});

    struct Case {
        const char* sql;
        bool structure;
    };
    const Case cases[] = {
        {"select NOSUCHCOLUMN from TAXTYPE_IN", true},
        {"select 1 from NOSUCHTABLE", true},
        {"select cast(TAXNAME as varchar(10)) from TAXTYPE_IN", false},
        {"select 1 / 0 from RDB$DATABASE", false},
    };
    TIBTransaction t;
    t.SetDefaultDatabase(Db.get());
    t.StartTransaction();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(&t);
        q.SetSQLText(QLatin1String(c.sql));
        bool raised = false;
        try {
            q.ExecQuery();
            while (!q.Eof())
                q.Next();
        } catch (const EIBError& e) {
            raised = true;
            EXPECT_EQ(IsStructureError(e), c.structure) << e.Message().toStdString();
        }
        EXPECT_TRUE(raised);
    }
    t.Rollback();
}

// ---- the contact card

class ContactCardTest : public PersonListTest {
protected:
    void SetUp() override
    {
        PersonListTest::SetUp();
        Replies = 0;
        ReplyHandle = RegisterWindow(&Reply, [this](const TMessageEvent& m) {
            if (m.Msg == 2058)
                ++Replies;
        });
        Transaction.SetDefaultDatabase(Db.get());
        Transaction.StartTransaction();
    }

    void TearDown() override
    {
        testsupport::DeleteOpenForms(false);
        if (Transaction.InTransaction())
            Transaction.Rollback();
        UnregisterWindow(ReplyHandle);
        PersonListTest::TearDown();
    }

    TfrmVContact* Open(int contactID, int personID)
    {
        auto* card = CreateForm<TfrmVContact>(nullptr, 2058, &Transaction, ReplyHandle, contactID, personID, Db.get());
        card->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(card));
        card->activateWindow();
        QApplication::processEvents();
        return card;
    }

    int Pending()
    {
        QApplication::processEvents();
        return Replies;
    }

    QWidget Reply;
    HWND ReplyHandle = 0;
    int Replies = 0;
    TIBTransaction Transaction;
};

TEST_F(ContactCardTest, AContactIsPostedInTheCallersTransactionOnly)
{
    ScriptedDialogs dialogs;
    QPointer<TfrmVContact> card = Open(-1, 101);
    ASSERT_FALSE(card.isNull());
    EXPECT_EQ(card->windowTitle(), QStringLiteral("New Contact at Alfa Mart"));
    EXPECT_EQ(QApplication::focusWidget(), card->edtFirstName);
    EXPECT_FALSE(card->btnEmail->isEnabled());

    // Only the last name: accepted, the caption follows the typing.
    QTest::keyClick(card->edtFirstName, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), card->edtLastName);
    QTest::keyClicks(card->edtLastName, QStringLiteral("Wijaya"));
    QTest::keyClick(card->edtLastName, Qt::Key_Tab);
    EXPECT_EQ(card->windowTitle(), QStringLiteral("Wijaya at Alfa Mart"));
    card->edtEmail->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(card->edtEmail, QStringLiteral("w@alfa.co.id"));
    QTest::keyClick(card->edtEmail, Qt::Key_Tab);
    EXPECT_TRUE(card->btnEmail->isEnabled());
    card->memoNotes->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(card->memoNotes, QStringLiteral("baris 1"));
    QTest::keyClick(card->memoNotes, Qt::Key_Return);
    QTest::keyClicks(card->memoNotes, QStringLiteral("baris 2"));
    QTest::mouseClick(card->btnOK, Qt::LeftButton);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(WaitFor([&] { return card.isNull(); }));
    EXPECT_EQ(Pending(), 1);

    // Not committed: another attachment sees nothing until the caller commits.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from CONTACT")), QStringLiteral("0"));
    Transaction.Commit();
    EXPECT_EQ(Scalar(QStringLiteral("select LASTNAME || '|' || coalesce(FIRSTNAME, '-') || '|' || EMAIL || '|' || NOTES "
                                    "from CONTACT where ID = 101")),
              QStringLiteral("Wijaya|-|w@alfa.co.id|baris 1\nbaris 2"));
    const int contactID = Scalar(QStringLiteral("select CONTACTID from CONTACT where ID = 101")).toInt();
    Transaction.StartTransaction();

    // The contact reopened, changed, cancelled: nothing changes, no reply.
    card = Open(contactID, 101);
    ASSERT_FALSE(card.isNull());
    EXPECT_EQ(card->edtLastName->text(), QStringLiteral("Wijaya"));
    card->edtFirstName->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(card->edtFirstName, QStringLiteral("Budi"));
    QTest::keyClick(card->edtFirstName, Qt::Key_Tab);
    EXPECT_EQ(card->windowTitle(), QStringLiteral("Budi Wijaya at Alfa Mart"));
    // Cancel closes the way closing does: the changed contact is asked about; No drops it.
    dialogs.Answer(mrNo);
    QTest::mouseClick(card->btnCancel, Qt::LeftButton);
    EXPECT_TRUE(WaitFor([&] { return card.isNull(); }));
    EXPECT_EQ(Pending(), 1);
    Transaction.Commit();
    EXPECT_EQ(Scalar(QStringLiteral("select coalesce(FIRSTNAME, '-') from CONTACT where ID = 101")), QStringLiteral("-"));
    ASSERT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_EQ(dialogs.Questions().front().message, QStringLiteral("Data has not been saved yet, do you wish to save your data?"));
    Transaction.StartTransaction();

    // Opened and left unchanged, Cancel closes without a question.
    card = Open(contactID, 101);
    ASSERT_FALSE(card.isNull());
    QTest::mouseClick(card->btnCancel, Qt::LeftButton);
    EXPECT_TRUE(WaitFor([&] { return card.isNull(); }));
    EXPECT_EQ(dialogs.Questions().size(), 1u);
}

// The card takes the workstation's font settings.
TEST_F(ContactCardTest, TheCardTakesTheWorkstationsFont)
{
    TRegIniFile settings(QString::fromLatin1(KestrovaRegistryKey));
    settings.WriteString(QStringLiteral("PREFERENCES"), QStringLiteral("FontName"), QStringLiteral("DejaVu Serif"));
    ScriptedDialogs dialogs;
    QPointer<TfrmVContact> card = Open(-1, 101);
    settings.DeleteKey(QStringLiteral("PREFERENCES"), QStringLiteral("FontName"));
    ASSERT_FALSE(card.isNull());
    EXPECT_EQ(card->edtFirstName->font().family(), QStringLiteral("DejaVu Serif"));
    dialogs.Answer(mrNo);
    card->close();
    EXPECT_TRUE(WaitFor([&] { return card.isNull(); }));
}

TEST_F(ContactCardTest, ClosingAsksAndANamelessContactIsRefused)
{
    struct Case {
        const char* typed;        // into the first name; nullptr: nothing
        TModalResult answer;      // to "Data has not been saved yet..."
        bool closes;
        int contacts;             // after the caller commits
        int replies;
        bool refused;
    };
    const Case cases[] = {
        {nullptr, mrNo, true, 0, 0, false},     // a new contact untouched still asks; No discards it
        {"Ani", mrNo, true, 0, 0, false},
        {"Ani", mrCancel, false, 0, 0, false},  // Cancel keeps the card open
        {"Ani", mrYes, true, 1, 1, false},
        {nullptr, mrYes, false, 0, 0, true},    // Yes without a name: refused, the card stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed ? c.typed : "(nothing)");
        Errors.clear();
        Replies = 0;
        ScriptedDialogs dialogs;
        QPointer<TfrmVContact> card = Open(-1, 201);
        ASSERT_FALSE(card.isNull());
        EXPECT_EQ(card->windowTitle(), QStringLiteral("New Contact at Vendor Satu"));
        if (c.typed)
            QTest::keyClicks(card->edtFirstName, QLatin1String(c.typed));
        dialogs.Answer(c.answer);
        card->close();
        QApplication::processEvents();
        EXPECT_EQ(dialogs.Questions().size(), 1u);
        if (!dialogs.Questions().empty())
            EXPECT_EQ(dialogs.Questions().front().message, QStringLiteral("Data has not been saved yet, do you wish to save your data?"));
        EXPECT_EQ(card.isNull() || !card->isVisible(), c.closes);
        if (c.refused) {
            ASSERT_FALSE(Errors.isEmpty());
            EXPECT_EQ(Errors.first(), QStringLiteral("Field Contact Name must have a value"));
            ASSERT_FALSE(card.isNull());
            EXPECT_EQ(QApplication::focusWidget(), card->edtFirstName);
        }
        if (!card.isNull()) {
            dialogs.Answer(mrNo);
            QTest::mouseClick(card->btnCancel, Qt::LeftButton);
            EXPECT_TRUE(WaitFor([&] { return card.isNull(); }));
        }
        EXPECT_EQ(Pending(), c.replies);
        Transaction.Commit();
        EXPECT_EQ(Scalar(QStringLiteral("select count(*) from CONTACT where ID = 201")), QString::number(c.contacts));
        ExecCommit(QStringLiteral("delete from CONTACT"));
        Transaction.StartTransaction();
    }
}

} // namespace
