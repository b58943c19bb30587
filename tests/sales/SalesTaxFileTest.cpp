// The e-invoice file of output VAT written from the sales invoice list: invoices saved through the
// sales invoice module (exclusive and inclusive taxes, rates of 10, 11 and 1.1 %, line and cash
// discounts, a foreign-currency invoice at its fiscal rate, down payments drawn from an order and
// applied, rounding to whole rupiah and to hundreds), each FK row and its OF rows read back field
// by field against hand-worked figures and the invoice as stored; the OF rows add up exactly to
// the FK row.

#include "support/LedgerFixture.h"
#include "support/QStringPrint.h"
#include "support/ScopedPreferences.h"

#include "core/DocumentText.h"
#include "core/OutputTaxExport.h"
#include "core/PreferenceData.h"
#include "core/UtilityQuery.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "sales/ARInvoiceDM.h"
#include "sales/SalesFormText.h"
#include "sales/SalesOrderDM.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>

using namespace ledgertest;

namespace salestaxfile {

const TDateTime InvoiceDay = EncodeDate(2026, 4, 7);

const char* const TaxFileSeed[] = {
    "update COMPANY set RESERVED3 = 'AVERAGE', FISCALYEAR = 2000, STARTMONTH = 1",
    "insert into TAX (TAXID, TAXCODE, RATE, TAXGLACCOUNT, TAXNAME) values (1, 'P', 10, '2201', 'PPN')",
    "insert into TAX (TAXID, TAXCODE, RATE, TAXGLACCOUNT, TAXNAME) values (2, 'Q', 11, '2201', 'PPN 11')",
    "insert into TAX (TAXID, TAXCODE, RATE, TAXGLACCOUNT, TAXNAME) values (3, 'R', 1.1, '2201', 'PPN 1,1')",
    "update PERSONDATA set TAX1ID = 1, TAX1EXEMPTIONNO = '01.234.567.8-901.000', TAXTYPE = 1, "
    "TAXADDRESS1 = 'Jl. \"Merdeka\" 1', TAXADDRESS2 = 'Jakarta ', CITY = 'Jakarta', PHONE = '021-555' where ID = 10",
    "update PERSONDATA set TAX1ID = 1, TAX1EXEMPTIONNO = '02.000.111.2-333.000', TAXTYPE = 1, TAXADDRESS1 = "
    "'Orchard Rd 5' where ID = 11",
    "insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID, TAX1ID, NIK, TAXADDRESS1) values (12, 'P12', 0, "
    "'Ibu Sari', 1, 1, '3174000011112222', 'Jl. Kenanga')",
    "update ITEM set UNITPRICE = 2500, TAXCODES = 'P', SALESGLACCNT = '4102' where ITEMNO = 'S'",
    "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNITPRICE, TAXCODES, SALESGLACCNT) values ('S2', "
    "'Jasa \"antar\"', 2, 100, 'P', '4102')",
};

// The fields of one row of the file: each quoted, a backslash before a quote inside.
QStringList Fields(const QString& row)
{
    static const QRegularExpression field(QStringLiteral("\"((?:\\\\\"|[^\"])*)\","));
    QStringList out;
    int at = 0;
    for (auto m = field.match(row, at); m.hasMatch() && m.capturedStart() == at; m = field.match(row, at)) {
        out << m.captured(1);
        at = m.capturedEnd();
    }
    EXPECT_EQ(at, row.size()) << row.toStdString();
    return out;
}

class SalesTaxFileTest : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        for (const char* s : TaxFileSeed)
            Exec(QString::fromLatin1(s));
        Commit();
        AddUser(1, QStringLiteral("CLERK"), 2);
        Exec(QStringLiteral("update USERS set SOC = 1, SOE = 1, SALESC = 1, SALESE = 1, CHANGESELLINGPRICE = 1 "
                            "where USERID = 1"));
        Commit();
        Preferences = std::make_unique<testsupport::ScopedPreferences>(Q());
        Commit();
    }
    void TearDown() override
    {
        Preferences.reset();
        LedgerTest::TearDown();
    }
    std::unique_ptr<TdmARInvoice> Module(int customer = Customer)
    {
        auto dm = std::make_unique<TdmARInvoice>(nullptr, false, 1, nullptr, Db.get());
        dm->ConnectDatabase();
        dm->OpenInvoice(-1);
        dm->SetCustomerID(customer);
        dm->SetInvoiceDate(InvoiceDay);
        dm->SetTaxDate(true, InvoiceDay);
        dm->SetTaxFormCode(QStringLiteral("010"));
        return dm;
    }
    struct Line {
        const char *Item, *Qty, *Price, *Discount;
    };
    void AddLines(TdmARInvoice& dm, const std::vector<Line>& lines, const QString& taxCodes = QString())
    {
        for (const Line& l : lines) {
            const int i = dm.AppendLine(QString::fromLatin1(l.Item));
            dm.SetLineQuantity(i, C(l.Qty));
            dm.SetLinePrice(i, C(l.Price));
            if (l.Discount)
                dm.SetLineDiscount(i, QString::fromLatin1(l.Discount));
            if (!taxCodes.isEmpty())
                dm.SetLineTaxCodes(i, taxCodes);
        }
    }
    int Save(TdmARInvoice& dm, const QString& taxNumber)
    {
        dm.SetTaxFormNumber(taxNumber);
        dm.SaveAndCommit();
        return dm.Header().ARInvoiceID;
    }
    QString InvoiceNo(int id)
    {
        Commit();
        return SelectText(Q(), QStringLiteral("select INVOICENO from ARINV where ARINVOICEID = %1").arg(id));
    }
    // The file written for the invoices given, one row a line.
    QStringList Export(const std::vector<int>& ids, bool counterparts = false, QStringList* skipped = nullptr)
    {
        Commit();
        const QString file = Dir.filePath(QStringLiteral("efaktur.csv"));
        TdmARInvoices list(nullptr, false, 1, nullptr, Db.get());
        list.ConnectDatabase();
        const QStringList messages = list.ExportEFaktur(file, ids, counterparts);
        if (skipped)
            *skipped = messages;
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
        QStringList rows = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        EXPECT_EQ(rows.takeLast(), QString());
        return rows;
    }
    // The FK row of an invoice and the OF rows after it.
    struct TInvoiceRows {
        QStringList FK;
        std::vector<QStringList> OF;
    };
    std::vector<TInvoiceRows> Invoices(const QStringList& rows)
    {
        std::vector<TInvoiceRows> out;
        for (int i = 3; i < rows.size(); ++i) {
            const QStringList f = Fields(rows[i]);
            if (f.value(0) == QLatin1String("FK"))
                out.push_back({f, {}});
            else if (f.value(0) == QLatin1String("OF") && !out.empty())
                out.back().OF.push_back(f);
        }
        return out;
    }
    // The OF rows add up to the FK row: bases (a tenth of each for the small rates), VAT and
    // luxury tax.
    void ExpectRowsAddUp(const TInvoiceRows& r, bool tenth = false)
    {
        Currency dpp, ppn, ppnbm;
        for (const QStringList& f : r.OF) {
            ASSERT_EQ(f.size(), 11);
            dpp += C(f[7].toLatin1().constData());
            ppn += C(f[8].toLatin1().constData());
            ppnbm += C(f[10].toLatin1().constData());
        }
        ASSERT_EQ(r.FK.size(), 20);
        if (tenth)
            EXPECT_EQ(Currency(dpp.Trunc()), C(r.FK[10].toLatin1().constData()));
        else
            EXPECT_EQ(dpp, C(r.FK[10].toLatin1().constData()));
        EXPECT_EQ(ppn, C(r.FK[11].toLatin1().constData()));
        EXPECT_EQ(ppnbm, C(r.FK[12].toLatin1().constData()));
    }
    Currency Stored(int id, const char* column)
    {
        Commit();
        return Amount(QStringLiteral("select %1 from ARINV where ARINVOICEID = %2").arg(QString::fromLatin1(column)).arg(id));
    }

    QTemporaryDir Dir;
    std::unique_ptr<testsupport::ScopedPreferences> Preferences;
};

} // namespace salestaxfile

using namespace salestaxfile;

// Two lines at 10 %, the first with a line discount, rounded to whole rupiah as a new company
// rounds: the FK row of the tax invoice with the buyer's tax number, name and tax address, the
// OF rows of both lines, the last taking what the rounding took off the totals. The headers and
// the buyer's LT row stand as the tax office's application reads them.
TEST_F(SalesTaxFileTest, ExclusiveTaxWithALineDiscount)
{
    auto dm = Module();
    AddLines(*dm, {{"S", "3", "1000.5", "10%"}, {"S2", "1", "333.33", nullptr}});
    const int id = Save(*dm, QStringLiteral("026.12345678"));
    dm.reset();
    const QString no = InvoiceNo(id);
    const QStringList rows = Export({id}, true);
    ASSERT_EQ(rows.size(), 7);
    EXPECT_EQ(rows[0], QStringLiteral("\"FK\",\"KD_JENIS_TRANSAKSI\",\"FG_PENGGANTI\",\"NOMOR_FAKTUR\",\"MASA_PAJAK\","
                                      "\"TAHUN_PAJAK\",\"TANGGAL_FAKTUR\",\"NPWP\",\"NAMA\",\"ALAMAT_LENGKAP\",\"JUMLAH_DPP\","
                                      "\"JUMLAH_PPN\",\"JUMLAH_PPNBM\",\"ID_KETERANGAN_TAMBAHAN\",\"FG_UANG_MUKA\","
                                      "\"UANG_MUKA_DPP\",\"UANG_MUKA_PPN\",\"UANG_MUKA_PPNBM\",\"REFERENSI\","
                                      "\"KODE_DOKUMEN_PENDUKUNG\","));
    EXPECT_EQ(rows[1], QStringLiteral("\"LT\",\"NPWP\",\"NAMA\",\"JALAN\",\"BLOK\",\"NOMOR\",\"RT\",\"RW\",\"KECAMATAN\","
                                      "\"KELURAHAN\",\"KABUPATEN\",\"PROPINSI\",\"KODE_POS\",\"NOMOR_TELEPON\","));
    EXPECT_EQ(rows[2], QStringLiteral("\"OF\",\"KODE_OBJEK\",\"NAMA\",\"HARGA_SATUAN\",\"JUMLAH_BARANG\",\"HARGA_TOTAL\","
                                      "\"DISKON\",\"DPP\",\"PPN\",\"TARIF_PPNBM\",\"PPNBM\","));
    EXPECT_EQ(rows[3], QStringLiteral("\"FK\",\"01\",\"0\",\"02612345678\",\"04\",\"2026\",\"07/04/2026\","
                                      "\"012345678901000\",\"PT Pelanggan\",\"Jl. \\\"Merdeka\\\" 1 Jakarta\",\"3034\","
                                      "\"303\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\",\"No Invoice : %1\",\"\",")
                           .arg(no));
    EXPECT_EQ(rows[4], QStringLiteral("\"LT\",\"012345678901000\",\"PT Pelanggan\",\"Jl. \\\"Merdeka\\\" 1 Jakarta\","
                                      "\"<BLOK>\",\"<NOMOR>\",\"000\",\"000\",\"<KECAMATAN>\",\"<KELURAHAN>\",\"Jakarta\","
                                      "\"<PROPINSI>\",\"0000\",\"021-555\","));
    EXPECT_EQ(rows[5], QStringLiteral("\"OF\",\"S\",\"Jasa pasang\",\"1000.5\",\"3\",\"3001.5\",\"300.15\",\"2701.35\","
                                      "\"270.135\",\"0\",\"0\","));
    EXPECT_EQ(rows[6], QStringLiteral("\"OF\",\"S2\",\"Jasa \\\"antar\\\"\",\"333.33\",\"1\",\"333.33\",\"0\",\"332.65\","
                                      "\"32.865\",\"0\",\"0\","));
    const auto invoices = Invoices(rows);
    ASSERT_EQ(invoices.size(), 1u);
    ExpectRowsAddUp(invoices[0]);
    EXPECT_EQ(C(invoices[0].FK[11].toLatin1().constData()), Stored(id, "ROUNDEDTAX1AMOUNT"));
}

// Invoices of each kind, each checked against its hand-worked FK figures and the stored invoice;
// their OF rows add up to their FK rows.
TEST_F(SalesTaxFileTest, EveryInvoiceKindAddsUpToItsTaxInvoice)
{
    struct Case {
        const char* Name;
        int Customer;
        bool Inclusive;
        int Tax;                  // 1 P 10 %, 2 Q 11 %, 3 R 1.1 %
        const char* CashDiscount; // nullptr: none
        const char* FiscalRate;   // nullptr: rupiah
        bool WholeUnits, Up;
        int Precision;
        std::vector<Line> Lines;
        const char *Dpp, *Ppn;    // the FK row's
        std::vector<std::pair<const char*, const char*>> LineDppPpn;   // each OF row's
    };
    const Case cases[] = {
        {"inclusive 11 %", Customer, true, 2, nullptr, nullptr, true, false, 0,
         {{"S", "10", "111", nullptr}, {"S2", "1", "50.5", nullptr}}, "1045", "115",
         {{"1000", "110"}, {"45", "5"}}},
        {"1.1 %: a tenth of the base", Customer, false, 3, nullptr, nullptr, true, false, 0,
         {{"S", "1", "1234567.89", nullptr}}, "123456", "13580", {{"123456.7", "13580"}}},
        {"cash discount shared by the lines", Customer, false, 1, "100", nullptr, true, false, 0,
         {{"S", "2", "500", nullptr}, {"S2", "1", "1000", nullptr}}, "1900", "190", {{"950", "95"}, {"950", "95"}}},
        {"dollars at the fiscal rate", DollarCustomer, false, 1, nullptr, "15000", true, false, 0,
         {{"S", "1", "10.33", nullptr}}, "154950", "15495", {{"154950", "15495"}}},
        {"hundreds, down", Customer, false, 1, nullptr, nullptr, true, false, 100,
         {{"S", "3", "3333.33", nullptr}, {"S2", "1", "1234", nullptr}}, "11200", "1100",
         {{"9999.99", "999.999"}, {"1200.01", "100.001"}}},
        {"hundreds, up: the base at ten times the tax", Customer, false, 1, nullptr, nullptr, true, true, 100,
         {{"S", "3", "3333.33", nullptr}, {"S2", "1", "1234", nullptr}}, "12000", "1200",
         {{"9999.99", "999.999"}, {"2000.01", "200.001"}}},
    };
    int serial = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TPreferenceData* p = GetPreferenceData();
        p->RoundTaxPerInvoice = true;
        p->TaxRoundToInteger = c.WholeUnits;
        p->TaxRoundUp = c.Up;
        p->TaxationNumber = c.Precision;
        auto dm = Module(c.Customer);
        if (c.FiscalRate) {
            dm->SetRate(C("14000"));
            dm->SetFiscalRate(C(c.FiscalRate));
        }
        dm->SetInclusiveTax(c.Inclusive);
        if (c.Tax != 1)
            dm->SetTaxes(c.Tax, 0);
        AddLines(*dm, c.Lines, c.Tax == 2 ? QStringLiteral("Q") : c.Tax == 3 ? QStringLiteral("R") : QString());
        if (c.CashDiscount)
            dm->SetCashDiscount(C(c.CashDiscount));
        const int id = Save(*dm, QStringLiteral("026.0000%1").arg(++serial));
        dm.reset();
        const auto invoices = Invoices(Export({id}));
        ASSERT_EQ(invoices.size(), 1u);
        const TInvoiceRows& r = invoices[0];
        ASSERT_EQ(r.FK.size(), 20);
        EXPECT_EQ(r.FK[3], QStringLiteral("0260000%1").arg(serial));
        EXPECT_EQ(r.FK[10], QString::fromLatin1(c.Dpp));
        EXPECT_EQ(r.FK[11], QString::fromLatin1(c.Ppn));
        EXPECT_EQ(r.FK[14], QStringLiteral("0"));
        EXPECT_EQ(r.FK[18], QStringLiteral("No Invoice : ") + InvoiceNo(id));
        // The invoice's own rounded tax is the tax invoice's VAT.
        EXPECT_EQ(C(c.Ppn), Stored(id, "ROUNDEDTAX1AMOUNT"));
        ASSERT_EQ(r.OF.size(), c.LineDppPpn.size());
        for (std::size_t i = 0; i < r.OF.size(); ++i) {
            EXPECT_EQ(r.OF[i][7], QString::fromLatin1(c.LineDppPpn[i].first)) << i;
            EXPECT_EQ(r.OF[i][8], QString::fromLatin1(c.LineDppPpn[i].second)) << i;
        }
        ExpectRowsAddUp(r, c.Tax == 3);
    }
}

// A tax-inclusive line's unit price in the file is its price without the tax.
TEST_F(SalesTaxFileTest, InclusivePricesAreWrittenWithoutTheTax)
{
    auto dm = Module();
    dm->SetInclusiveTax(true);
    AddLines(*dm, {{"S", "2", "110", nullptr}});
    const int id = Save(*dm, QStringLiteral("000-26.00000055"));
    dm.reset();
    const auto invoices = Invoices(Export({id}));
    ASSERT_EQ(invoices.size(), 1u);
    ASSERT_EQ(invoices[0].OF.size(), 1u);
    const QStringList& of = invoices[0].OF[0];
    EXPECT_EQ(of[3], QStringLiteral("100"));
    EXPECT_EQ(of[4], QStringLiteral("2"));
    EXPECT_EQ(of[5], QStringLiteral("200"));
    EXPECT_EQ(of[7], QStringLiteral("200"));
    EXPECT_EQ(of[8], QStringLiteral("20"));
}

// The list leaves out a buyer without a tax number, an invoice without a tax invoice number, and
// says which by their numbers: an invoice whose cash discount has no items to be shared by, one
// whose tax date the clerk emptied (the file would carry 30/12/1899) and one whose tax number is
// not a tax invoice number.
TEST_F(SalesTaxFileTest, InvoicesTheFileLeavesOut)
{
    auto noNumber = Module(12);
    AddLines(*noNumber, {{"S", "1", "1000", nullptr}});
    const int buyer = Save(*noNumber, QStringLiteral("000-26.00000001"));
    noNumber.reset();
    auto noTaxInvoice = Module();
    AddLines(*noTaxInvoice, {{"S", "1", "1000", nullptr}});
    const int untaxed = Save(*noTaxInvoice, QString());
    noTaxInvoice.reset();
    auto cash = Module();
    AddLines(*cash, {{"S", "1", "1000", nullptr}});
    cash->SetCashDiscount(C("100"));
    const int zero = Save(*cash, QStringLiteral("000-26.00000003"));
    cash.reset();
    // An invoice as another program stored it: items of no value under a cash discount.
    Exec(QStringLiteral("update ARINVDET set BRUTOUNITPRICE = 0 where ARINVOICEID = %1").arg(zero));
    Commit();
    auto good = Module();
    AddLines(*good, {{"S", "1", "1000", nullptr}});
    const int written = Save(*good, QStringLiteral("000-26.00000004"));
    good.reset();
    auto undated = Module();
    undated->SetTaxDate(false, TDateTime());
    AddLines(*undated, {{"S", "1", "1000", nullptr}});
    const int noDate = Save(*undated, QStringLiteral("000-26.00000005"));
    undated.reset();
    auto shortNumber = Module();
    AddLines(*shortNumber, {{"S", "1", "1000", nullptr}});
    const int notTaxNumber = Save(*shortNumber, QStringLiteral("1000"));
    shortNumber.reset();

    QStringList skipped;
    const QStringList rows = Export({buyer, untaxed, zero, written, noDate, notTaxNumber}, false, &skipped);
    const auto invoices = Invoices(rows);
    ASSERT_EQ(invoices.size(), 1u);
    EXPECT_EQ(invoices[0].FK[3], QStringLiteral("0002600000004"));
    EXPECT_EQ(skipped, (QStringList{Format(SalesFormText::EFAKTUR_NO_SUBTOTAL.Text(), {InvoiceNo(zero)}),
                                    Format(DocumentText::EFAKTUR_NO_TAX_DATE.Text(), {InvoiceNo(noDate)}),
                                    Format(DocumentText::EFAKTUR_NOT_TAX_NUMBER.Text(),
                                           {InvoiceNo(notTaxNumber), QStringLiteral("1000")})}));
    for (const QString& row : rows)
        EXPECT_FALSE(row.contains(QStringLiteral("1899"))) << row.toStdString();
}

// A down payment drawn from an order writes the order's lines and says so (FG_UANG_MUKA 1, no
// reference); the invoice that bills the order and settles the down payment gives what is left
// after it (2).
TEST_F(SalesTaxFileTest, DownPaymentsOfAnOrder)
{
    auto order = std::make_unique<TdmSalesOrder>(nullptr, 1, nullptr, Db.get());
    order->ConnectDatabase();
    order->Open(-1);
    order->SetCustomerID(Customer);
    order->SetDate(InvoiceDay);
    const int i = order->AppendLine(QStringLiteral("S"));
    order->SetLineQuantity(i, C("1"));
    order->SetLinePrice(i, C("1000"));
    order->SetDPAccount(QString(Accounts::SalesAdvance));
    order->SaveAndCommit();
    const int soID = order->Header().ID;
    order.reset();

    auto dp = Module();
    dp->CreateDPInvoiceFromOrder(soID);
    dp->SetLinePrice(0, C("330"));
    const int dpID = Save(*dp, QStringLiteral("000-26.00000070"));
    dp.reset();
    auto bill = Module();
    bill->CopySalesOrder(soID);
    bill->UseDPOfOrders({soID}, true);
    const int billID = Save(*bill, QStringLiteral("000-26.00000071"));
    bill.reset();
    ASSERT_EQ(Stored(billID, "ROUNDEDTAX1DP"), C("30"));

    const auto invoices = Invoices(Export({dpID, billID}));
    ASSERT_EQ(invoices.size(), 2u);
    const TInvoiceRows& down = invoices[0];
    EXPECT_EQ(down.FK[14], QStringLiteral("1"));
    EXPECT_EQ(down.FK[15], QStringLiteral("300"));
    EXPECT_EQ(down.FK[16], QStringLiteral("30"));
    EXPECT_EQ(down.FK[18], QString());
    ASSERT_EQ(down.OF.size(), 1u);
    EXPECT_EQ(down.OF[0][1], QStringLiteral("S"));
    EXPECT_EQ(down.OF[0][5], QStringLiteral("1000"));
    ExpectRowsAddUp(down);

    const TInvoiceRows& settle = invoices[1];
    EXPECT_EQ(settle.FK[10], QStringLiteral("1000"));
    EXPECT_EQ(settle.FK[11], QStringLiteral("100"));
    EXPECT_EQ(settle.FK[14], QStringLiteral("2"));
    EXPECT_EQ(settle.FK[15], QStringLiteral("700"));
    EXPECT_EQ(settle.FK[16], QStringLiteral("70"));
    EXPECT_EQ(settle.FK[17], QStringLiteral("0"));
    EXPECT_EQ(settle.FK[18], QStringLiteral("No Invoice : ") + InvoiceNo(billID));
    ExpectRowsAddUp(settle);
}

// A file that cannot be written is reported by its name and leaves nothing behind; a file written
// again replaces the earlier one only once complete.
TEST_F(SalesTaxFileTest, AFileThatCannotBeWrittenLeavesNothing)
{
    auto dm = Module();
    AddLines(*dm, {{"S", "1", "1000", nullptr}});
    const int id = Save(*dm, QStringLiteral("000-26.00000009"));
    dm.reset();
    Commit();
    const QString missing = Dir.filePath(QStringLiteral("no-such-folder/efaktur.csv"));
    TdmARInvoices list(nullptr, false, 1, nullptr, Db.get());
    list.ConnectDatabase();
    try {
        list.ExportEFaktur(missing, {id}, false);
        ADD_FAILURE() << "written";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains(missing)) << e.Message().toStdString();
    }
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_TRUE(QDir(Dir.filePath(QStringLiteral("no-such-folder"))).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(Export({id}).size(), 5);
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("efaktur.csv")});
}

// The row builder's own rules on a buyer set by hand: every field written on one line, whatever
// the name and address hold.
TEST(OutputTaxRows, NamesAndAddressesStayOnTheirLine)
{
    TaxUnit::TExportCustomer lt;
    lt.SetSeparator(QStringLiteral(","));
    lt.SetTaxID(QStringLiteral("-"));
    lt.SetPersonName(QStringLiteral("PT \"Maju\",\r\nJaya"));
    lt.SetAddress(QString(), QStringLiteral("  Jl. Baru\n2  "));
    lt.SetZipCode(QStringLiteral(" 12345 "));
    const QStringList f = Fields(lt.GetRow());
    ASSERT_EQ(f.size(), 14);
    EXPECT_EQ(f[1], QStringLiteral("000000000000000"));
    EXPECT_EQ(f[2], QStringLiteral("PT \\\"Maju\\\", Jaya"));
    EXPECT_EQ(f[3], QStringLiteral("Jl. Baru 2"));
    EXPECT_EQ(f[10], QStringLiteral("<KABUPATEN>"));
    EXPECT_EQ(f[11], QStringLiteral("<PROPINSI>"));
    EXPECT_EQ(f[12], QStringLiteral("12345"));
    EXPECT_EQ(f[13], QStringLiteral("0000"));
    EXPECT_FALSE(lt.GetRow().contains(QLatin1Char('\n')));
}

// The fields of a row as the tax office's application reads them: each between double quotes,
// a backslash taking the character after it as it stands.
static QStringList ReadFields(const QString& row)
{
    QStringList out;
    QString field;
    bool inside = false, escaped = false;
    for (const QChar c : row) {
        if (escaped) {
            field += c;
            escaped = false;
        } else if (inside && c == QLatin1Char('\\')) {
            escaped = true;
        } else if (c == QLatin1Char('"')) {
            inside = !inside;
        } else if (!inside && c == QLatin1Char(',')) {
            out << field;
            field.clear();
        } else if (inside) {
            field += c;
        }
    }
    EXPECT_FALSE(inside) << row.toStdString();
    return out;
}

// Texts a clerk typed with a backslash (at the end, or before a quote), a quote, the separator
// and a line break: the FK, LT and OF rows keep their fields and give each text back whole.
TEST_F(SalesTaxFileTest, BackslashesQuotesAndSeparatorsInTextsKeepEveryField)
{
    Exec(QStringLiteral("update PERSONDATA set NAME = 'CV Maju\\', TAXADDRESS1 = 'Jl. A, \\\"B\\\"\\', TAXADDRESS2 = '' "
                        "where ID = %1")
             .arg(Customer));
    Commit();
    auto dm = Module();
    AddLines(*dm, {{"S", "1", "1000", nullptr}});
    const int id = Save(*dm, QStringLiteral("000-26.00000007"));
    dm.reset();
    Exec(QStringLiteral("update ARINV set INVOICENO = 'SI\"7\\' where ARINVOICEID = %1").arg(id));
    Exec(QStringLiteral("update ARINVDET set ITEMOVDESC = 'Pipa 1\\'||ascii_char(10)||'\"x\",\\' where ARINVOICEID = %1")
             .arg(id));
    const QStringList rows = Export({id}, true);
    ASSERT_EQ(rows.size(), 6);
    const QStringList fk = ReadFields(rows[3]), lt = ReadFields(rows[4]), of = ReadFields(rows[5]);
    ASSERT_EQ(fk.size(), 20) << rows[3].toStdString();
    EXPECT_EQ(fk[8], QStringLiteral("CV Maju\\"));
    EXPECT_EQ(fk[9], QStringLiteral("Jl. A, \\\"B\\\"\\"));
    EXPECT_EQ(fk[18], QStringLiteral("No Invoice : SI\"7\\"));
    ASSERT_EQ(lt.size(), 14) << rows[4].toStdString();
    EXPECT_EQ(lt[2], QStringLiteral("CV Maju\\"));
    EXPECT_EQ(lt[3], QStringLiteral("Jl. A, \\\"B\\\"\\"));
    ASSERT_EQ(of.size(), 11) << rows[5].toStdString();
    EXPECT_EQ(of[2], QStringLiteral("Pipa 1\\ \"x\",\\"));
    EXPECT_EQ(of[3], QStringLiteral("1000"));
}
