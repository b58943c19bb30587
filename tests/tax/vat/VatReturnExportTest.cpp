// The files a VAT return writes for the tax office's applications, parsed back and held against
// the documents of the company by plain SQL: the e-invoice import files (items, counterparts,
// output invoices with their counterpart and line rows, input invoices, both kinds of returns,
// other documents) and the two e-SPT files. Each file: its header rows exactly, every row's field
// count, every field against the database, only the rows the return's date windows let through,
// a buyer whose name holds quotes, separators and a line break; the view right, the save before
// the file, a file that cannot be written named and nothing left of it.

#include "support/FileSizeLimit.h"
#include "support/IndonesianMessages.h"
#include "support/LedgerFixture.h"
#include "support/QStringPrint.h"
#include "support/ScopedPreferences.h"
#include "support/Screenshot.h"
#include "support/ScriptedDialogs.h"
#include "support/UserRights.h"

#include "core/DocumentText.h"
#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UserPrivilage.h"
#include "core/UtilityAmount.h"
#include "core/UtilityQuery.h"
#include "core/UtilityText.h"
#include "core/TaxUnit.h"
#include "fb/IBSQL.h"
#include "purchase/APInvoiceDM.h"
#include "purchase/DebitMemoDM.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "sales/ARInvoiceDM.h"
#include "sales/CreditMemoDM.h"
#include "sales/SalesFormText.h"
#include "tax/PPN1106DM.h"
#include "tax/PPN1106Export.h"
#include "tax/PPN1106ExportPage.h"
#include "tax/TaxText.h"
#include "vcl/DBCtrls.h"
#include "vcl/FileDialogs.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>
#include <map>
#include <set>

using namespace ledgertest;

namespace vatexport {

// A buyer whose name would break every careless writer: quotes, both separators, a backslash
// and a line break.
const QString AwkwardName = QStringLiteral("PT \"Maju\", Jaya; Cabang\r\nTimur \\");

const char* const Seed[] = {
    "update COMPANY set RESERVED3 = 'AVERAGE', FISCALYEAR = 2000, STARTMONTH = 1, COMPANYNAME = 'PT Maju Jaya', "
    "MEMO = 'SN-1|01.111.222.3-444.000|01.111.222.3-444.000|x|y|001', ADDRESSLINE1 = 'Jl. Sudirman 1', "
    "ADDRESSLINE2 = 'Jakarta', ADDRESSLINE3 = '10220'",
    "insert into TAX (TAXID, TAXCODE, RATE, TAXGLACCOUNT, PTAXGLACCOUNT, TAXNAME) values (1, 'P', 10, '2201', '1601', 'PPN')",
    "insert into TAX (TAXID, TAXCODE, RATE, TAXGLACCOUNT, PTAXGLACCOUNT, TAXNAME) values (2, 'L', 20, '2201', '1601', "
    "'PPnBM')",
    "update PERSONDATA set TAX1ID = 1, TAX1EXEMPTIONNO = '02.000.111.2-333.000', TAXTYPE = 1 where ID = 10",
    "insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID, TAX1ID, TAXTYPE, TAX1EXEMPTIONNO) values "
    "(12, 'P12', 0, 'Toko Dua', 1, 1, 1, '04.000.333.5-666.000')",
    "update PERSONDATA set TAX1ID = 1, TAX1EXEMPTIONNO = '03.000.222.4-555.000', TAXTYPE = 1 where ID = 20",
    "update ITEM set UNITPRICE = 2500, TAXCODES = 'P', SALESGLACCNT = '4102' where ITEMNO = 'S'",
    "update ITEM set UNIT1 = 'PCS', UNITPRICE = 5000, TAXCODES = 'P', PURCHASERETGLACCNT = '1301' where ITEMNO = 'A'",
    "insert into TEMPLATE (TEMPLATEID, TEMPLATETYPE, NAME, ISDEFTEMPLATE) values (700, 7, 'Retur', 1)",
};

// One row of a file: its fields between double quotes, a backslash escaping the next character,
// joined by the separator.
QStringList ParseQuoted(const QString& line, QChar separator, bool* ok)
{
    QStringList out;
    *ok = true;
    int i = 0;
    const int n = int(line.size());
    while (i < n) {
        if (line.at(i) != QLatin1Char('"')) {
            *ok = false;
            return out;
        }
        ++i;
        QString field;
        bool closed = false;
        while (i < n) {
            const QChar c = line.at(i);
            if (c == QLatin1Char('\\') && i + 1 < n) {
                field += line.at(i + 1);
                i += 2;
                continue;
            }
            if (c == QLatin1Char('"')) {
                closed = true;
                ++i;
                break;
            }
            field += c;
            ++i;
        }
        if (!closed) {
            *ok = false;
            return out;
        }
        out << field;
        if (i < n) {
            if (line.at(i) != separator) {
                *ok = false;
                return out;
            }
            ++i;
            if (i == n)
                out << QString();  // the separator that ends every row
        }
    }
    return out;
}

struct ParsedFile {
    QStringList Lines;           // without their line ends
    bool CRLF = true;            // every line ended by CR LF
    std::vector<QStringList> Rows;  // the fields of each line
    bool Quoted = true;
};

ParsedFile ReadFile(const QString& path, bool quoted, QChar separator)
{
    ParsedFile f;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return f;
    const QString text = QString::fromUtf8(file.readAll());
    QStringList parts = text.split(QStringLiteral("\n"));
    EXPECT_TRUE(parts.last().isEmpty()) << "the last line has its line end";
    parts.removeLast();
    for (QString& p : parts) {
        if (!p.endsWith(QLatin1Char('\r')))
            f.CRLF = false;
        else
            p.chop(1);
        EXPECT_FALSE(p.contains(QLatin1Char('\r'))) << p.toStdString();
        f.Lines << p;
        if (quoted) {
            bool ok = false;
            f.Rows.push_back(ParseQuoted(p, separator, &ok));
            if (!ok)
                f.Quoted = false;
        } else
            f.Rows.push_back(p.split(separator));
    }
    return f;
}

QString Ddmmyyyy(TDateTime d)
{
    int y = 0, m = 0, day = 0;
    DecodeDate(d, y, m, day);
    return QStringLiteral("%1/%2/%3").arg(day, 2, 10, QLatin1Char('0')).arg(m, 2, 10, QLatin1Char('0')).arg(y);
}

class VatExportTest : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        for (const char* s : Seed)
            Exec(QString::fromLatin1(s));
        ExecSQLValues(Q(), QStringLiteral("update PERSONDATA set NAME = ? where ID = 10"), {AwkwardName});
        Commit();
        AddUser(1, QStringLiteral("CLERK"), 2);
        testsupport::GrantEveryRight(*Db, 1);
        Preferences = std::make_unique<testsupport::ScopedPreferences>(Q());
        SetUserPrivilage(TKestrovaGlobalData::Create<TUserPrivilage>());
        GetUserPrivilage()->TAXE = true;
        GetUserPrivilage()->TAXC = true;
        GetUserPrivilage()->TAXR = true;
        Commit();
        ASSERT_TRUE(Dir.isValid());
    }
    void TearDown() override
    {
        FreeUserPrivilage();
        Preferences.reset();
        LedgerTest::TearDown();
    }

    int SalesInvoice(int customer, TDateTime date, const char* qty, const char* price, const QString& taxNumber,
                     const char* item = "S")
    {
        auto dm = std::make_unique<TdmARInvoice>(nullptr, false, 1, nullptr, Db.get());
        dm->ConnectDatabase();
        dm->OpenInvoice(-1);
        dm->SetCustomerID(customer);
        dm->SetInvoiceDate(date);
        dm->SetTaxDate(true, date);
        dm->SetTaxFormCode(QStringLiteral("010"));
        const int i = dm->AppendLine(QString::fromLatin1(item));
        dm->SetLineQuantity(i, C(qty));
        dm->SetLinePrice(i, C(price));
        if (QString::fromLatin1(item) == QLatin1String("S")) {
            const int j = dm->AppendLine(QStringLiteral("S"));
            dm->SetLineQuantity(j, C("1"));
            dm->SetLinePrice(j, C("333.33"));
        }
        dm->SetTaxFormNumber(taxNumber);
        dm->SaveAndCommit();
        return dm->Header().ARInvoiceID;
    }
    int PurchaseInvoice(TDateTime date, const char* qty, const char* price, const QString& taxNumber)
    {
        auto dm = std::make_unique<TdmAPInvoice>(nullptr, false, 1, nullptr, Db.get());
        dm->ConnectDatabase();
        dm->OpenInvoice(-1);
        dm->SetVendorID(Vendor);
        dm->SetInvoiceDate(date);
        dm->SetInvoiceNo(QStringLiteral("BILL-%1").arg(dm->Header().APInvoiceID));
        const int i = dm->AppendLine(QStringLiteral("A"));
        dm->SetLineQuantity(i, C(qty));
        dm->SetLinePrice(i, C(price));
        dm->SetTaxDate(date);
        dm->SetInvTaxNo1(QStringLiteral("010"));
        dm->SetInvTaxNo2(taxNumber);
        dm->SaveAndCommit();
        return dm->Header().APInvoiceID;
    }
    // March: three sales invoices (the first on the first day of the tax-date window, the last
    // on its last day, one after it), one sold to the buyer of the awkward name, a sales return,
    // two purchase invoices and a purchase return; April: one of each invoice.
    void MakeDocuments()
    {
        Buy10 = PurchaseInvoice(EncodeDate(2026, 3, 4), "20", "3000.33", QStringLiteral("26.10000001"));
        Buy12 = PurchaseInvoice(EncodeDate(2026, 3, 12), "1", "4100", QStringLiteral("26.10000003"));
        Sale4 = SalesInvoice(Customer, EncodeDate(2026, 3, 4), "3", "1000.55", QStringLiteral("26.00000001"));
        Sale20 = SalesInvoice(12, EncodeDate(2026, 3, 20), "2", "2500", QStringLiteral("26.00000002"));
        Sale28 = SalesInvoice(Customer, EncodeDate(2026, 3, 28), "1", "7000", QStringLiteral("26.00000004"));
        Goods = SalesInvoice(Customer, EncodeDate(2026, 3, 15), "2", "9000", QStringLiteral("26.00000005"), "A");
        SaleApril = SalesInvoice(Customer, EncodeDate(2026, 4, 6), "4", "1250", QStringLiteral("26.00000003"));
        PurchaseInvoice(EncodeDate(2026, 4, 15), "1", "7000", QStringLiteral("26.10000002"));
        Commit();
        {
            TdmCreditMemo ret(nullptr, 1, nullptr, Db.get());
            ret.ConnectDatabase();
            ret.OpenReturn(-1);
            ret.SetCustomerID(Customer);
            ret.SetInvoiceDate(EncodeDate(2026, 3, 18));
            ret.SetInvoiceID(Goods);
            ret.AddSourceLine(1);
            ret.SetLineQuantity(0, C("1"));
            ret.SetTaxNo(QStringLiteral("RET-001"));
            ret.SetTaxDate(EncodeDate(2026, 3, 18));
            ret.SaveAndCommit();
            SalesReturn = ret.Header().ARRefundID;
        }
        Commit();
        Preferences.reset();
        Preferences = std::make_unique<testsupport::ScopedPreferences>(Q());
        {
            TdmDebitMemo ret(nullptr, -1, 1, nullptr, Db.get());
            ret.ConnectDatabase();
            ret.SetVendorID(Vendor);
            ret.SetInvoiceDate(EncodeDate(2026, 3, 19));
            ret.SetInvoiceID(Buy10);
            const int i = ret.AddSourceLine(1);
            ret.SetLineQuantity(i, C("1"));
            ret.SetTaxNo(QStringLiteral("RB-01"));
            ret.SetTaxDate(EncodeDate(2026, 3, 19));
            ret.SaveAndCommit();
            PurchaseReturn = ret.Header().APReturnID;
        }
        Commit();
    }
    std::unique_ptr<TdmPPN1106> Module(int id)
    {
        auto dm = std::make_unique<TdmPPN1106>(nullptr, Db.get(), nullptr, 1, id, -1);
        dm->Connect();
        return dm;
    }
    // The March return with every document of March ticked, the sales invoice Sale20 made an
    // other document (type 3, "Dokumen Lain"), and the tax-date window 4 to 20 March.
    std::unique_ptr<TdmPPN1106> MarchReturn()
    {
        auto dm = Module(-1);
        dm->SetHeaderValue(QStringLiteral("PPNYEAR"), 2026);
        dm->SetHeaderValue(QStringLiteral("TOPERIOD"), 3);
        dm->SetHeaderValue(QStringLiteral("FROMPERIOD"), 3);
        TPPNList& sales = dm->SalesList();
        const int i = sales.Find(QStringLiteral("%1Y").arg(Sale20));
        EXPECT_GE(i, 0);
        dm->EditRow(sales, i);
        dm->SetRowDocumentType(sales, 3);
        dm->PostRow(sales);
        dm->TaxDateFilter = true;
        dm->FromTaxDate = EncodeDate(2026, 3, 4);
        dm->ToTaxDate = EncodeDate(2026, 3, 20);
        return dm;
    }
    QString Path(const char* name) const { return Dir.filePath(QString::fromLatin1(name)); }
    QString Write(TPPN1106Export& exporter, TPPNExportKind kind, const char* name, TPPNExportOptions options = {})
    {
        const QString path = Path(name);
        exporter.Run(kind, path, options);
        return path;
    }
    // The tax office's form of an amount of four decimals at most.
    static QString Amt(Currency v) { return v.ToString(); }
    Currency R(Currency v)
    {
        const TPreferenceData* p = GetPreferenceData();
        if (!p->RoundTaxPerInvoice)
            return v;
        return RoundAmount(p->TaxationNumber, p->TaxRoundToInteger, p->TaxRoundUp, v);
    }
    struct Person {
        QString Digits, Name;
    };
    Person PersonOf(const char* table, const char* key, const char* personColumn, int id)
    {
        Commit();
        TIBSQL& q = Q();
        ExecSQLValues(q, QStringLiteral("select p.TAX1EXEMPTIONNO, p.NAME from %1 a join PERSONDATA p on p.ID = a.%3 "
                                        "where a.%2 = ?")
                             .arg(QString::fromLatin1(table), QString::fromLatin1(key), QString::fromLatin1(personColumn)),
                      {id});
        Person out;
        if (!q.Eof()) {
            out.Digits = DigitsOnly(q.Fields(0).AsString());
            out.Name = q.Fields(1).AsString();
        }
        q.Close();
        return out;
    }
    QString Text(const QString& sql)
    {
        Commit();
        return ReadOneText(Q(), sql);
    }
    TDateTime Date(const QString& sql)
    {
        Commit();
        TIBSQL& q = Q();
        ExecSQLValues(q, sql);
        const TDateTime d = q.Eof() ? TDateTime() : q.Fields(0).AsDateTime();
        q.Close();
        return d;
    }

    std::unique_ptr<testsupport::ScopedPreferences> Preferences;
    QTemporaryDir Dir;
    int Sale4 = 0, Sale20 = 0, Sale28 = 0, Goods = 0, SaleApril = 0, Buy10 = 0, Buy12 = 0;
    int SalesReturn = 0, PurchaseReturn = 0;
};

// The name as a quoted field gives it back: on one line, every other character kept.
QString OneLineName(const QString& name)
{
    return TaxUnit::TExportTax::OneLine(name);
}

// The output-invoice file: three header rows, an FK row per invoice of the window with its
// buyer's LT row and one OF row per taxed line, the OF rows adding up exactly to their FK row,
// every field against the invoice; the invoice after the window, the other document and the
// April invoice are not in it.
TEST_F(VatExportTest, OutputInvoiceFileAgainstTheInvoices)
{
    MakeDocuments();
    auto dm = MarchReturn();
    TPPN1106Export exporter(*dm, Db.get());
    QStringList opened;
    exporter.OnOpenFile = [&](const QString& f) { opened << f; };
    const QString path = Write(exporter, TPPNExportKind::OutputInvoices, "fk.csv");
    EXPECT_EQ(opened, QStringList{path});
    EXPECT_GT(dm->RecordID(), 0) << "the return is saved before its file";
    EXPECT_FALSE(dm->IsNew());

    const ParsedFile f = ReadFile(path, true, QLatin1Char(','));
    ASSERT_TRUE(f.Quoted);
    EXPECT_TRUE(f.CRLF);
    ASSERT_GE(f.Lines.size(), 3);
    EXPECT_EQ(f.Lines[0], QStringLiteral("\"FK\",\"KD_JENIS_TRANSAKSI\",\"FG_PENGGANTI\",\"NOMOR_FAKTUR\",\"MASA_PAJAK\","
                                         "\"TAHUN_PAJAK\",\"TANGGAL_FAKTUR\",\"NPWP\",\"NAMA\",\"ALAMAT_LENGKAP\","
                                         "\"JUMLAH_DPP\",\"JUMLAH_PPN\",\"JUMLAH_PPNBM\",\"ID_KETERANGAN_TAMBAHAN\","
                                         "\"FG_UANG_MUKA\",\"UANG_MUKA_DPP\",\"UANG_MUKA_PPN\",\"UANG_MUKA_PPNBM\","
                                         "\"REFERENSI\",\"KODE_DOKUMEN_PENDUKUNG\","));
    EXPECT_EQ(f.Lines[1], QStringLiteral("\"LT\",\"NPWP\",\"NAMA\",\"JALAN\",\"BLOK\",\"NOMOR\",\"RT\",\"RW\","
                                         "\"KECAMATAN\",\"KELURAHAN\",\"KABUPATEN\",\"PROPINSI\",\"KODE_POS\","
                                         "\"NOMOR_TELEPON\","));
    EXPECT_EQ(f.Lines[2], QStringLiteral("\"OF\",\"KODE_OBJEK\",\"NAMA\",\"HARGA_SATUAN\",\"JUMLAH_BARANG\","
                                         "\"HARGA_TOTAL\",\"DISKON\",\"DPP\",\"PPN\",\"TARIF_PPNBM\",\"PPNBM\","));

    // Group the rows by their FK row.
    struct Invoice {
        QStringList FK, LT;
        std::vector<QStringList> OF;
    };
    std::vector<Invoice> invoices;
    for (std::size_t i = 3; i < f.Rows.size(); ++i) {
        const QStringList& r = f.Rows[i];
        ASSERT_FALSE(r.isEmpty());
        if (r[0] == QLatin1String("FK")) {
            EXPECT_EQ(r.size(), 21) << f.Lines[int(i)].toStdString();
            invoices.push_back({r, {}, {}});
        } else if (r[0] == QLatin1String("LT")) {
            EXPECT_EQ(r.size(), 15) << f.Lines[int(i)].toStdString();
            ASSERT_FALSE(invoices.empty());
            invoices.back().LT = r;
        } else {
            EXPECT_EQ(r[0], QStringLiteral("OF"));
            EXPECT_EQ(r.size(), 12) << f.Lines[int(i)].toStdString();
            ASSERT_FALSE(invoices.empty());
            invoices.back().OF.push_back(r);
        }
    }
    // The window takes 4 and 15 March (Sale20 is an other document, Sale28 after the window).
    ASSERT_EQ(invoices.size(), 2u);
    std::map<QString, int> bySerial;
    for (int id : {Sale4, Goods, Sale20, Sale28, SaleApril})
        bySerial[DigitsOnly(Text(QStringLiteral("select TAXFORMNUMBER from ARINV where ARINVOICEID = %1").arg(id)))] = id;
    std::set<int> seen;
    for (const Invoice& inv : invoices) {
        const int id = bySerial[inv.FK[3]];
        seen.insert(id);
        const Person p = PersonOf("ARINV", "ARINVOICEID", "CUSTOMERID", id);
        EXPECT_EQ(inv.FK[1], QStringLiteral("01"));
        EXPECT_EQ(inv.FK[2], QStringLiteral("0"));
        EXPECT_EQ(inv.FK[4], QStringLiteral("03"));
        EXPECT_EQ(inv.FK[5], QStringLiteral("2026"));
        EXPECT_EQ(inv.FK[6], Ddmmyyyy(Date(QStringLiteral("select TAXDATE from ARINV where ARINVOICEID = %1").arg(id))));
        EXPECT_EQ(inv.FK[7], p.Digits);
        EXPECT_EQ(inv.FK[8], OneLineName(p.Name));
        const Currency ppn = R(Amount(QStringLiteral("select TAX1AMOUNT from ARINV where ARINVOICEID = %1").arg(id)));
        const Currency dpp = R(Amount(QStringLiteral("select sum(TAXABLEAMOUNT1) from ARINVDET where ARINVOICEID = %1").arg(id)));
        EXPECT_EQ(inv.FK[10], Amt(dpp)) << id;
        EXPECT_EQ(inv.FK[11], Amt(ppn)) << id;
        EXPECT_EQ(inv.FK[12], QStringLiteral("0"));
        EXPECT_EQ(inv.FK[18], QStringLiteral("No Invoice : ") +
                                  Text(QStringLiteral("select INVOICENO from ARINV where ARINVOICEID = %1").arg(id)));
        EXPECT_EQ(inv.LT.value(1), p.Digits);
        EXPECT_EQ(inv.LT.value(2), OneLineName(p.Name));
        // The OF rows: one per line, adding up exactly to the FK row.
        EXPECT_EQ(int(inv.OF.size()),
                  int(Amount(QStringLiteral("select count(*) from ARINVDET where ARINVOICEID = %1").arg(id)).Trunc()));
        Currency sumDpp, sumPpn;
        for (const QStringList& of : inv.OF) {
            sumDpp += Currency::FromString(of[7]);
            sumPpn += Currency::FromString(of[8]);
        }
        EXPECT_EQ(sumDpp, Currency::FromString(inv.FK[10])) << id;
        EXPECT_EQ(sumPpn, Currency::FromString(inv.FK[11])) << id;
    }
    EXPECT_EQ(seen, (std::set<int>{Sale4, Goods}));

    // Without the window the invoice of 28 March comes in; the other document never does.
    dm->TaxDateFilter = false;
    const ParsedFile all = ReadFile(Write(exporter, TPPNExportKind::OutputInvoices, "fk2.csv"), true, QLatin1Char(','));
    int fk = 0;
    for (std::size_t i = 3; i < all.Rows.size(); ++i)
        fk += all.Rows[i].value(0) == QLatin1String("FK") ? 1 : 0;
    EXPECT_EQ(fk, 3);  // Sale4, Goods and Sale28
    // The counterpart rows switched off.
    TPPNExportOptions noLT;
    noLT.IncludeCounterpart = false;
    const ParsedFile bare = ReadFile(Write(exporter, TPPNExportKind::OutputInvoices, "fk3.csv", noLT), true, QLatin1Char(','));
    int lt = 0;
    for (std::size_t i = 3; i < bare.Rows.size(); ++i)
        lt += bare.Rows[i].value(0) == QLatin1String("LT") ? 1 : 0;
    EXPECT_EQ(lt, 0);
}

// The input invoices, both kinds of returns and the other documents: each file's header, the
// field count of every row, and every row against its document.
TEST_F(VatExportTest, DocumentFilesAgainstTheDocuments)
{
    MakeDocuments();
    auto dm = MarchReturn();
    TPPN1106Export exporter(*dm, Db.get());
    exporter.OnOpenFile = [](const QString&) {};

    struct Case {
        TPPNExportKind Kind;
        const char* File;
        const char* Header;
        int Fields;
    };
    const Case cases[] = {
        {TPPNExportKind::InputInvoices, "fm.csv",
         "\"FM\",\"KD_JENIS_TRANSAKSI\",\"FG_PENGGANTI\",\"NOMOR_FAKTUR\",\"MASA_PAJAK\",\"TAHUN_PAJAK\",\"TANGGAL_FAKTUR\","
         "\"NPWP\",\"NAMA\",\"ALAMAT_LENGKAP\",\"JUMLAH_DPP\",\"JUMLAH_PPN\",\"JUMLAH_PPNBM\",\"IS_CREDITABLE\",",
         15},
        {TPPNExportKind::OutputReturns, "rk.csv",
         "\"RK\",\"NPWP\",\"NAMA\",\"KD_JENIS_TRANSAKSI\",\"FG_PENGGANTI\",\"NOMOR_FAKTUR\",\"TANGGAL_FAKTUR\","
         "\"NOMOR_DOKUMEN_RETUR\",\"TANGGAL_RETUR\",\"MASA_PAJAK_RETUR\",\"TAHUN_PAJAK_RETUR\",\"NILAI_RETUR_DPP\","
         "\"NILAI_RETUR_PPN\",\"NILAI_RETUR_PPNBM\",",
         15},
        {TPPNExportKind::InputReturns, "rm.csv", nullptr, 0},
        {TPPNExportKind::OtherDocuments, "dk.csv",
         "\"DK_DM\",\"JENIS_TRANSACTION\",\"JENIS_DOKUMEN\",\"KD_JNS_TRANSAKSI\",\"FG_PENGGANTI\","
         "\"NOMOR_DOK_LAIN_GANTI\",\"NOMOR_DOK_LAIN\",\"TANGGAL_DOK_LAIN\",\"MASA_PAJAK\",\"TAHUN_PAJAK\",\"NPWP\","
         "\"NAMA\",\"ALAMAT_LENGKAP\",\"JUMLAH_DPP\",\"JUMLAH_PPN\",\"JUMLAH_PPNBM\",\"KETERANGAN\",",
         18},
        {TPPNExportKind::OtherDocumentReturns, "rdk.csv",
         "\"RDK_RDM\",\"JENIS_TRANSAKSI\",\"KD_JNS_TRANSAKSI\",\"NOMOR_DOK_RETUR\",\"TANGGAL_RETUR\",\"MASA_PAJAK\","
         "\"TAHUN_PAJAK\",\"NOMOR_DOK_LAIN\",\"NPWP\",\"NAMA\",\"NILAI_RETUR_DPP\",\"NILAI_RETUR_PPN\","
         "\"NILAI_RETUR_PPNBM\",",
         14},
    };
    std::map<TPPNExportKind, ParsedFile> files;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.File);
        ParsedFile f = ReadFile(Write(exporter, c.Kind, c.File), true, QLatin1Char(','));
        ASSERT_TRUE(f.Quoted);
        EXPECT_TRUE(f.CRLF);
        ASSERT_GE(f.Lines.size(), 1);
        if (c.Header)
            EXPECT_EQ(f.Lines[0], QString::fromLatin1(c.Header));
        for (std::size_t i = 1; i < f.Rows.size(); ++i)
            EXPECT_EQ(int(f.Rows[i].size()), c.Fields ? c.Fields : int(f.Rows[0].size())) << f.Lines[int(i)].toStdString();
        files[c.Kind] = std::move(f);
    }

    // FM: the bills of 4 and 12 March.
    const ParsedFile& fm = files[TPPNExportKind::InputInvoices];
    ASSERT_EQ(fm.Rows.size(), 3u);
    for (int k = 1; k <= 2; ++k) {
        const QStringList& r = fm.Rows[std::size_t(k)];
        const QString serial10 =
            DigitsOnly(Text(QStringLiteral("select INVTAXNO2 from APINV where APINVOICEID = %1").arg(Buy10)));
        const int id = r[3] == serial10 ? Buy10 : Buy12;
        EXPECT_EQ(r[1], QStringLiteral("01"));
        EXPECT_EQ(r[3], DigitsOnly(Text(QStringLiteral("select INVTAXNO2 from APINV where APINVOICEID = %1").arg(id))));
        EXPECT_EQ(r[4], QStringLiteral("03"));
        EXPECT_EQ(r[5], QStringLiteral("2026"));
        EXPECT_EQ(r[6], Ddmmyyyy(Date(QStringLiteral("select TAXDATE from APINV where APINVOICEID = %1").arg(id))));
        const Person p = PersonOf("APINV", "APINVOICEID", "VENDORID", id);
        EXPECT_EQ(r[7], p.Digits);
        EXPECT_EQ(r[8], p.Name);
        EXPECT_EQ(r[11], Amt(R(Amount(QStringLiteral("select TAX1AMOUNT from APINV where APINVOICEID = %1").arg(id)))));
        EXPECT_EQ(r[14], QString());
    }

    // RK: the return of 18 March against the invoice it returns; its amounts lower the tax.
    const ParsedFile& rk = files[TPPNExportKind::OutputReturns];
    ASSERT_EQ(rk.Rows.size(), 2u);
    {
        const QStringList& r = rk.Rows[1];
        const Person p = PersonOf("ARINV", "ARINVOICEID", "CUSTOMERID", Goods);
        EXPECT_EQ(r[1], p.Digits);
        EXPECT_EQ(r[2], OneLineName(p.Name));
        EXPECT_EQ(r[5], DigitsOnly(Text(QStringLiteral("select TAXFORMNUMBER from ARINV where ARINVOICEID = %1").arg(Goods))));
        EXPECT_EQ(r[6], Ddmmyyyy(Date(QStringLiteral("select TAXDATE from ARINV where ARINVOICEID = %1").arg(Goods))));
        EXPECT_EQ(r[7], QStringLiteral("RET001"));
        EXPECT_EQ(r[8], QStringLiteral("18/03/2026"));
        EXPECT_EQ(r[9], QStringLiteral("03"));
        EXPECT_EQ(r[10], QStringLiteral("2026"));
        EXPECT_EQ(r[12], Amt(-R(Amount(QStringLiteral("select TAX1AMOUNT from ARREFUND where ARREFUNDID = %1").arg(SalesReturn)))));
        EXPECT_LT(Currency::FromString(r[11]), Currency());
    }

    // RM: the return of 19 March against the bill of 4 March.
    const ParsedFile& rm = files[TPPNExportKind::InputReturns];
    ASSERT_EQ(rm.Rows.size(), 2u);
    {
        const QStringList& r = rm.Rows[1];
        const Person p = PersonOf("APINV", "APINVOICEID", "VENDORID", Buy10);
        EXPECT_EQ(r[0], QStringLiteral("RM"));
        EXPECT_EQ(r[1], p.Digits);
        EXPECT_EQ(r[2], p.Name);
        EXPECT_EQ(r[5], DigitsOnly(Text(QStringLiteral("select INVTAXNO2 from APINV where APINVOICEID = %1").arg(Buy10))));
        EXPECT_EQ(r[6], Ddmmyyyy(Date(QStringLiteral("select TAXDATE from APINV where APINVOICEID = %1").arg(Buy10))));
        EXPECT_EQ(r[8], QStringLiteral("RB01"));
        EXPECT_EQ(r[9], QStringLiteral("19/03/2026"));
        EXPECT_EQ(r[10], QStringLiteral("03"));
        EXPECT_EQ(r[11], QStringLiteral("2026"));
        EXPECT_EQ(r[13],
                  Amt(-R(Amount(QStringLiteral("select TAX1AMOUNT from APRETURN where APRETURNID = %1").arg(PurchaseReturn)))));
    }

    // DK: the sale of 20 March, on the last day of the window, as an other document.
    const ParsedFile& dk = files[TPPNExportKind::OtherDocuments];
    ASSERT_EQ(dk.Rows.size(), 2u);
    {
        const QStringList& r = dk.Rows[1];
        const Person p = PersonOf("ARINV", "ARINVOICEID", "CUSTOMERID", Sale20);
        EXPECT_EQ(r[0], QStringLiteral("DK"));
        EXPECT_EQ(r[2], QStringLiteral("3"));
        EXPECT_EQ(r[6], DigitsOnly(Text(QStringLiteral("select TAXFORMNUMBER from ARINV where ARINVOICEID = %1").arg(Sale20))));
        EXPECT_EQ(r[7], QStringLiteral("20/03/2026"));
        EXPECT_EQ(r[8], QStringLiteral("03"));
        EXPECT_EQ(r[9], QStringLiteral("2026"));
        EXPECT_EQ(r[10], p.Digits);
        EXPECT_EQ(r[11], p.Name);
        EXPECT_EQ(r[14], Amt(R(Amount(QStringLiteral("select TAX1AMOUNT from ARINV where ARINVOICEID = %1").arg(Sale20)))));
    }
    // RDK: no return of an other document.
    EXPECT_EQ(files[TPPNExportKind::OtherDocumentReturns].Rows.size(), 1u);

    // The invoice-date window takes its two days as well: 15 March alone leaves the goods sale.
    dm->TaxDateFilter = false;
    dm->InvoiceDateFilter = true;
    dm->FromInvoiceDate = EncodeDate(2026, 3, 15);
    dm->ToInvoiceDate = EncodeDate(2026, 3, 15);
    const ParsedFile one = ReadFile(Write(exporter, TPPNExportKind::OutputInvoices, "fk-15.csv"), true, QLatin1Char(','));
    int fk = 0;
    for (std::size_t i = 3; i < one.Rows.size(); ++i)
        if (one.Rows[i].value(0) == QLatin1String("FK")) {
            ++fk;
            EXPECT_EQ(one.Rows[i][3],
                      DigitsOnly(Text(QStringLiteral("select TAXFORMNUMBER from ARINV where ARINVOICEID = %1").arg(Goods))));
        }
    EXPECT_EQ(fk, 1);
}

// A row the clerk does not tick, or classifies as "Abaikan", is in no file; the saved return
// keeps the choice, so the file after the save shows it too.
TEST_F(VatExportTest, UntickedAndIgnoredRowsStayOut)
{
    MakeDocuments();
    auto dm = MarchReturn();
    dm->TaxDateFilter = false;
    TPPNList& buys = dm->PurchaseList();
    const int b = buys.Find(QStringLiteral("%1Y").arg(Buy12));
    ASSERT_GE(b, 0);
    dm->EditRow(buys, b);
    dm->SetRowTax1DataType(buys, 0);
    dm->PostRow(buys);
    TPPNList& sales = dm->SalesList();
    const int s = sales.Find(QStringLiteral("%1Y").arg(Sale4));
    ASSERT_GE(s, 0);
    dm->EditRow(sales, s);
    dm->SetRowTaxType(sales, 0);
    dm->PostRow(sales);
    TPPN1106Export exporter(*dm, Db.get());
    exporter.OnOpenFile = [](const QString&) {};

    const ParsedFile fm = ReadFile(Write(exporter, TPPNExportKind::InputInvoices, "fm.csv"), true, QLatin1Char(','));
    ASSERT_EQ(fm.Rows.size(), 2u);
    EXPECT_EQ(fm.Rows[1].value(3),
              DigitsOnly(Text(QStringLiteral("select INVTAXNO2 from APINV where APINVOICEID = %1").arg(Buy10))));
    const ParsedFile fk = ReadFile(Write(exporter, TPPNExportKind::OutputInvoices, "fk.csv"), true, QLatin1Char(','));
    const QString ignored =
        DigitsOnly(Text(QStringLiteral("select TAXFORMNUMBER from ARINV where ARINVOICEID = %1").arg(Sale4)));
    int invoices = 0;
    for (std::size_t i = 3; i < fk.Rows.size(); ++i)
        if (fk.Rows[i].value(0) == QLatin1String("FK")) {
            ++invoices;
            EXPECT_NE(fk.Rows[i].value(3), ignored);
        }
    EXPECT_EQ(invoices, 2);  // Goods and Sale28
    const ParsedFile espt = ReadFile(Write(exporter, TPPNExportKind::ESPTDocuments, "espt.csv"), false, QLatin1Char(';'));
    for (const QStringList& r : espt.Rows) {
        EXPECT_NE(r.value(7), QStringLiteral("010.26.00000001"));
        EXPECT_NE(r.value(7), QStringLiteral("010.26.10000003"));
    }
    // Goods, Sale20, Sale28 and the sales return; Buy10 and the purchase return.
    EXPECT_EQ(espt.Rows.size(), 1u + 6u);
}

// A sale reported through its luxury-goods tax alone: with the return liable for it, the e-SPT
// line carries the second tax's base, no VAT and the luxury tax; with the return not liable the
// sale is in no file.
TEST_F(VatExportTest, SecondTaxAloneFollowsTheReturnsLiability)
{
    auto sale = std::make_unique<TdmARInvoice>(nullptr, false, 1, nullptr, Db.get());
    sale->ConnectDatabase();
    sale->OpenInvoice(-1);
    sale->SetCustomerID(12);
    sale->SetInvoiceDate(EncodeDate(2026, 3, 9));
    sale->SetTaxDate(true, EncodeDate(2026, 3, 9));
    sale->SetTaxFormCode(QStringLiteral("010"));
    sale->SetTaxes(1, 2);
    const int line = sale->AppendLine(QStringLiteral("S"));
    sale->SetLineQuantity(line, C("2"));
    sale->SetLinePrice(line, C("10000"));
    sale->SetLineTaxCodes(line, QStringLiteral("PL"));
    sale->SetTaxFormNumber(QStringLiteral("26.00000007"));
    sale->SaveAndCommit();
    const int luxury = sale->Header().ARInvoiceID;
    sale.reset();
    Commit();
    const Currency tax2 = R(Amount(QStringLiteral("select TAX2AMOUNT from ARINV where ARINVOICEID = %1").arg(luxury)));
    ASSERT_GT(tax2, Currency());

    auto dm = Module(-1);
    dm->SetHeaderValue(QStringLiteral("PPNYEAR"), 2026);
    dm->SetHeaderValue(QStringLiteral("TOPERIOD"), 3);
    dm->SetHeaderValue(QStringLiteral("FROMPERIOD"), 3);
    ASSERT_EQ(dm->Header().Int(QStringLiteral("WAJIBPAJAK")), 1);
    TPPNList& sales = dm->SalesList();
    const int i = sales.Find(QStringLiteral("%1Y").arg(luxury));
    ASSERT_GE(i, 0);
    dm->EditRow(sales, i);
    dm->SetRowTax1DataType(sales, 0);
    dm->PostRow(sales);
    ASSERT_EQ(sales.Rows[std::size_t(i)].Tax2DataType, 1);
    const Currency base2 = sales.Rows[std::size_t(i)].DPPTax2;
    TPPN1106Export exporter(*dm, Db.get());
    exporter.OnOpenFile = [](const QString&) {};

    const ParsedFile espt = ReadFile(Write(exporter, TPPNExportKind::ESPTDocuments, "espt.csv"), false, QLatin1Char(';'));
    ASSERT_EQ(espt.Rows.size(), 2u);
    const QStringList& r = espt.Rows[1];
    ASSERT_EQ(r.size(), 19);
    EXPECT_EQ(r[7], QStringLiteral("010.26.00000007"));
    EXPECT_EQ(r[16], QString::number(base2.RoundedAway(0).Trunc()));
    EXPECT_EQ(r[17], QStringLiteral("0"));
    EXPECT_EQ(r[18], QString::number(tax2.RoundedAway(0).Trunc()));
    const ParsedFile fk = ReadFile(Write(exporter, TPPNExportKind::OutputInvoices, "fk.csv"), true, QLatin1Char(','));
    ASSERT_EQ(fk.Rows.size(), 3u + 3u);  // FK, LT and the line's OF row
    EXPECT_EQ(fk.Rows[3].value(3), QStringLiteral("2600000007"));

    dm->SetHeaderValue(QStringLiteral("WAJIBPAJAK"), 0);
    EXPECT_EQ(ReadFile(Write(exporter, TPPNExportKind::ESPTDocuments, "espt0.csv"), false, QLatin1Char(';')).Rows.size(), 1u);
    EXPECT_EQ(ReadFile(Write(exporter, TPPNExportKind::OutputInvoices, "fk0.csv"), true, QLatin1Char(',')).Rows.size(), 3u);
}

// The counterparts and the items: every taxed person (customers, vendors or both), every taxed
// item without sub-items.
TEST_F(VatExportTest, CounterpartAndItemFiles)
{
    MakeDocuments();
    Exec(QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, TAXCODES, UNITPRICE, SUSPENDED) "
                        "select 'A-1', 'Bagian \"A\", satu', ITEMTYPE, UNIT1, 'P', 12.5, 0 from ITEM where ITEMNO = 'A'"));
    Exec(QStringLiteral("update ITEM set PARENTITEM = 'S' where ITEMNO = 'A-1'"));
    Commit();
    auto dm = MarchReturn();
    TPPN1106Export exporter(*dm, Db.get());
    exporter.OnOpenFile = [](const QString&) {};

    struct Case {
        bool Customers, Vendors;
        const char* Where;
    };
    for (const Case& c : {Case{true, true, "1 = 1"}, Case{true, false, "PERSONTYPE = 0"},
                          Case{false, true, "PERSONTYPE = 1"}, Case{false, false, "PERSONTYPE = 0"}}) {
        SCOPED_TRACE(c.Where);
        TPPNExportOptions o;
        o.IncludeCustomers = c.Customers;
        o.IncludeVendors = c.Vendors;
        const ParsedFile f = ReadFile(Write(exporter, TPPNExportKind::Counterparts, "lt.csv", o), true, QLatin1Char(','));
        ASSERT_TRUE(f.Quoted);
        const int expected = int(Amount(QStringLiteral("select count(*) from PERSONDATA where SUSPENDED = 0 and (TAX1ID "
                                                       "is not null or TAX2ID is not null) and %1")
                                            .arg(QString::fromLatin1(c.Where)))
                                     .Trunc());
        ASSERT_EQ(int(f.Rows.size()), expected + 1);
        for (std::size_t i = 1; i < f.Rows.size(); ++i) {
            EXPECT_EQ(f.Rows[i].size(), 15) << f.Lines[int(i)].toStdString();
            EXPECT_EQ(f.Rows[i][0], QStringLiteral("LT"));
        }
    }

    const ParsedFile items = ReadFile(Write(exporter, TPPNExportKind::Items, "ob.csv"), true, QLatin1Char(','));
    ASSERT_TRUE(items.Quoted);
    const int taxed = int(Amount(QStringLiteral("select count(*) from ITEM i where coalesce(TAXCODES, '') <> '' and "
                                                "SUSPENDED = 0 and not exists(select * from ITEM where PARENTITEM = "
                                                "i.ITEMNO)"))
                              .Trunc());
    ASSERT_EQ(int(items.Rows.size()), taxed + 1);
    bool sawPart = false;
    for (std::size_t i = 1; i < items.Rows.size(); ++i) {
        const QStringList& r = items.Rows[i];
        EXPECT_EQ(r.value(0), QStringLiteral("OB"));
        EXPECT_NE(r.value(1), QStringLiteral("S")) << "an item with sub-items";
        if (r.value(1) == QLatin1String("A-1")) {
            sawPart = true;
            EXPECT_EQ(r.value(2), QStringLiteral("Bagian \"A\", satu"));
            EXPECT_EQ(r.value(3), QStringLiteral("12.5"));
        }
    }
    EXPECT_TRUE(sawPart);
}

// The e-SPT document file: its header, 19 fields on every line, sales lines before purchase
// lines, every field against the documents; and the e-SPT counterpart file.
TEST_F(VatExportTest, ESPTFilesAgainstTheDocuments)
{
    MakeDocuments();
    auto dm = MarchReturn();
    TPPN1106Export exporter(*dm, Db.get());
    exporter.OnOpenFile = [](const QString&) {};
    const ParsedFile f = ReadFile(Write(exporter, TPPNExportKind::ESPTDocuments, "espt.csv"), false, QLatin1Char(';'));
    ASSERT_GE(f.Lines.size(), 1);
    EXPECT_EQ(f.Lines[0], QStringLiteral("Kode Pajak;Kode Transaksi;Kode Status;Kode Dokumen;VAT;NPWP/Nomor Paspor Lawan "
                                         "Transaksi;Nama Lawan Transaksi;Nomor Dokumen;Jenis Dokumen;No. Faktur Yang "
                                         "Diganti / Diretur;Jenis Dokumen yang Diganti / Diretur;Tanggal Faktur;Tanggal "
                                         "SSP;Masa Pajak;Tahun Pajak;Pembetulan;Dasar Pengenaan Pajak (DPP);PPN;PPnBM"));
    // In the window: sales Sale4, Goods, Sale20 (other document, still a tax document of the
    // return), the sales return; purchases Buy10, Buy12 and the purchase return.
    ASSERT_EQ(f.Rows.size(), 8u);
    bool purchaseSeen = false;
    for (std::size_t i = 1; i < f.Rows.size(); ++i) {
        const QStringList& r = f.Rows[i];
        ASSERT_EQ(r.size(), 19) << f.Lines[int(i)].toStdString();
        if (r[0] == QLatin1String("B"))
            purchaseSeen = true;
        else
            EXPECT_FALSE(purchaseSeen) << "sales lines first";
        EXPECT_EQ(r[13], QStringLiteral("0303"));
        EXPECT_EQ(r[14], QStringLiteral("2026"));
        EXPECT_EQ(r[15], QStringLiteral("0"));
        EXPECT_LE(r[6].size(), 50);
        EXPECT_FALSE(r[6].contains(QLatin1Char('"')));
    }
    // The sale of 4 March to the buyer of the awkward name, field by field.
    const QString serial = Text(QStringLiteral("select TAXFORMNUMBER from ARINV where ARINVOICEID = %1").arg(Sale4));
    const QStringList* sale = nullptr;
    const QStringList* ret = nullptr;
    for (const QStringList& r : f.Rows) {
        if (r.value(7) == QStringLiteral("010.") + serial)
            sale = &r;
        if (r.value(0) == QLatin1String("A") && r.value(7) == QLatin1String("RET-001"))
            ret = &r;
    }
    ASSERT_NE(sale, nullptr);
    const Person p = PersonOf("ARINV", "ARINVOICEID", "CUSTOMERID", Sale4);
    EXPECT_EQ((*sale)[0], QStringLiteral("A"));
    EXPECT_EQ((*sale)[1], QStringLiteral("2"));
    EXPECT_EQ((*sale)[2], QStringLiteral("1"));
    EXPECT_EQ((*sale)[3], QStringLiteral("1"));
    EXPECT_EQ((*sale)[4], QStringLiteral("0"));
    EXPECT_EQ((*sale)[5], p.Digits);
    EXPECT_EQ((*sale)[6], TaxUnit::TExportTax::PlainText(p.Name, QStringLiteral(";")).left(50));
    EXPECT_EQ((*sale)[8], QStringLiteral("0"));
    EXPECT_EQ((*sale)[9], QString());
    EXPECT_EQ((*sale)[11], QStringLiteral("04/03/2026"));
    const Currency ppn = R(Amount(QStringLiteral("select TAX1AMOUNT from ARINV where ARINVOICEID = %1").arg(Sale4)));
    EXPECT_EQ((*sale)[17], QString::number(ppn.RoundedAway(0).Trunc()));
    EXPECT_EQ((*sale)[18], QStringLiteral("0"));
    // The return: its own number, the invoice's number as the one it returns, negative amounts.
    ASSERT_NE(ret, nullptr);
    EXPECT_EQ((*ret)[3], QStringLiteral("2"));
    EXPECT_EQ((*ret)[9], QStringLiteral("010.") +
                             Text(QStringLiteral("select TAXFORMNUMBER from ARINV where ARINVOICEID = %1").arg(Goods)));
    EXPECT_EQ((*ret)[11], QStringLiteral("18/03/2026"));
    EXPECT_EQ((*ret)[17], QString::number(
                              (-R(Amount(QStringLiteral("select TAX1AMOUNT from ARREFUND where ARREFUNDID = %1").arg(SalesReturn))))
                                  .RoundedAway(0)
                                  .Trunc()));
    EXPECT_EQ((*ret)[18], QStringLiteral("-0"));

    // The counterpart file: the buyers of the sales list, each once, then nobody else.
    TPPNExportOptions o;
    o.IncludeCustomers = false;
    o.IncludeVendors = false;
    o.FromSalesList = true;
    const ParsedFile lt = ReadFile(Write(exporter, TPPNExportKind::ESPTCounterparts, "lawan.csv", o), false, QLatin1Char(';'));
    ASSERT_GE(lt.Rows.size(), 1u);
    const int buyers = int(Amount(QStringLiteral("select count(distinct CUSTOMERID) from ARINV where ARINVOICEID in "
                                                 "(select INVOICEID from PPNOUTTAX1 where ID = %1)")
                                      .arg(dm->RecordID()))
                               .Trunc());
    EXPECT_EQ(int(lt.Rows.size()) - 1, buyers);
    for (std::size_t i = 1; i < lt.Rows.size(); ++i)
        EXPECT_EQ(lt.Rows[i].size(), lt.Rows[0].size()) << lt.Lines[int(i)].toStdString();

    // From the master data: the taxed persons with a tax number, customers, vendors or both; the
    // buyers of the sales list come first only when the customers are not taken anyway.
    struct Case {
        bool Customers, Vendors, FromSales;
        const char* Where;
        int Extra;
    };
    for (const Case& c : {Case{true, true, true, "1 = 1", 0}, Case{true, false, false, "PERSONTYPE = 0", 0},
                          Case{false, true, false, "PERSONTYPE = 1", 0}, Case{false, true, true, "PERSONTYPE = 1", 2}}) {
        SCOPED_TRACE(c.Where);
        TPPNExportOptions m;
        m.IncludeCustomers = c.Customers;
        m.IncludeVendors = c.Vendors;
        m.FromSalesList = c.FromSales;
        const ParsedFile people =
            ReadFile(Write(exporter, TPPNExportKind::ESPTCounterparts, "lawan2.csv", m), false, QLatin1Char(';'));
        const int expected = int(Amount(QStringLiteral("select count(*) from PERSONDATA where SUSPENDED = 0 and "
                                                       "TAX1EXEMPTIONNO <> '' and (TAX1ID is not null or TAX2ID is not "
                                                       "null) and %1")
                                            .arg(QString::fromLatin1(c.Where)))
                                     .Trunc());
        EXPECT_EQ(int(people.Rows.size()) - 1, expected + c.Extra);
        for (std::size_t i = 1; i < people.Rows.size(); ++i)
            EXPECT_EQ(people.Rows[i].size(), people.Rows[0].size()) << people.Lines[int(i)].toStdString();
    }
}

// Without the view right nothing is saved or written; a file that cannot be written is named in
// the error and leaves nothing behind, an earlier file of the name as it was.
TEST_F(VatExportTest, RightAndUnwritableFile)
{
    MakeDocuments();
    auto dm = MarchReturn();
    TPPN1106Export exporter(*dm, Db.get());
    int opened = 0;
    exporter.OnOpenFile = [&](const QString&) { ++opened; };
    GetUserPrivilage()->TAXR = false;
    try {
        Write(exporter, TPPNExportKind::OutputInvoices, "none.csv");
        ADD_FAILURE() << "written without the view right";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QString(ProjectResourceString::strMsg));
    }
    EXPECT_FALSE(QFile::exists(Path("none.csv")));
    EXPECT_TRUE(dm->IsNew()) << "nothing saved without the right";
    GetUserPrivilage()->TAXR = true;

    const QString missing = Dir.filePath(QStringLiteral("no-such-folder/fk.csv"));
    try {
        exporter.Run(TPPNExportKind::OutputInvoices, missing, {});
        ADD_FAILURE() << "written into a missing folder";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains(missing)) << e.Message().toStdString();
    }
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList{});

    // An earlier file in a folder that may no longer be written stays as it was.
    const QString folder = Dir.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString earlier = folder + QStringLiteral("/fm.csv");
    {
        QFile e(earlier);
        ASSERT_TRUE(e.open(QIODevice::WriteOnly));
        e.write("earlier");
    }
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    if (QFileInfo(folder).isWritable() == false) {
        EXPECT_THROW(exporter.Run(TPPNExportKind::InputInvoices, earlier, {}), Exception);
        QFile e(earlier);
        ASSERT_TRUE(e.open(QIODevice::ReadOnly));
        EXPECT_EQ(e.readAll(), QByteArray("earlier"));
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList{QStringLiteral("fm.csv")});
    }
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The export page as a clerk uses it: the dates follow the return's period, ticking a window
// shows its dates with the focus on the first, an item of a drop-down writes its file at once
// and the button then writes the same kind again, the windows stay as the clerk set them though
// the return is reloaded before the file, a cancelled dialog writes and saves nothing, and a
// clerk without the view right gets the message before any dialog.
TEST_F(VatExportTest, ExportPageAsTheClerkUsesIt)
{
    MakeDocuments();
    auto dm = Module(-1);
    TPPN1106ExportPage page(nullptr, *dm, Db.get());
    dm->OnSetFromToExport = [&](QObject*) { page.SetFromToExport(); };
    dm->SetHeaderValue(QStringLiteral("PPNYEAR"), 2026);
    dm->SetHeaderValue(QStringLiteral("TOPERIOD"), 3);
    dm->SetHeaderValue(QStringLiteral("FROMPERIOD"), 3);
    QStringList opened, proposed;
    page.OnOpenFile = [&](const QString& f) { opened << f; };
    QString answer;
    SetSaveFileDialogHook([&](const QString& proposal, const QString& filter) {
        proposed << filter;
        (void)proposal;
        return answer;
    });
    struct TUnhook {
        ~TUnhook() { SetSaveFileDialogHook({}); }
    } unhook;
    page.resize(800, 500);
    page.show();
    page.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    testsupport::ShotOfWindow(&page, "vat-return-export");

    EXPECT_EQ(page.edtFromTax->Date(), EncodeDate(2026, 3, 1));
    EXPECT_EQ(page.edtToTax->Date(), EncodeDate(2026, 3, 31));
    EXPECT_EQ(page.edtFromInvoice->Date(), EncodeDate(2026, 3, 1));
    EXPECT_EQ(page.edtToInvoice->Date(), EncodeDate(2026, 3, 31));
    EXPECT_TRUE(page.chkCustomer->isChecked());
    EXPECT_TRUE(page.chkVendor->isChecked());
    EXPECT_FALSE(page.chkLawanKeluaran->isChecked());
    EXPECT_FALSE(page.pnlTaxDate->isVisible());
    page.chkTaxDate->setFocus();
    QTest::keyClick(page.chkTaxDate, Qt::Key_Space);
    EXPECT_TRUE(page.pnlTaxDate->isVisible());
    EXPECT_TRUE(page.edtFromTax->hasFocus());
    page.edtFromTax->SetDate(EncodeDate(2026, 3, 4));
    page.edtToTax->SetDate(EncodeDate(2026, 3, 10));
    testsupport::ShotOfWindow(&page, "vat-return-export-window");

    // "Pajak Masukan" from the drop-down: the bill of 4 March only.
    answer = Path("fm.csv");
    page.findChild<QAction*>(QStringLiteral("popPajakMasukan"))->trigger();
    ASSERT_EQ(opened, QStringList{Path("fm.csv")});
    EXPECT_EQ(proposed.value(0), QStringLiteral("MS Excel csv File (*.csv)"));
    EXPECT_GT(dm->RecordID(), 0);
    EXPECT_FALSE(dm->IsNew());
    const ParsedFile fm = ReadFile(Path("fm.csv"), true, QLatin1Char(','));
    ASSERT_EQ(fm.Rows.size(), 2u);
    EXPECT_EQ(fm.Rows[1].value(6), QStringLiteral("04/03/2026"));
    EXPECT_EQ(page.edtFromTax->Date(), EncodeDate(2026, 3, 4)) << "the window kept through the reload";
    EXPECT_EQ(page.edtToTax->Date(), EncodeDate(2026, 3, 10));

    // The button itself: the same kind again.
    answer = Path("fm2.csv");
    QTest::mouseClick(page.eFakturButton, Qt::LeftButton, {}, QPoint(10, page.eFakturButton->height() / 2));
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(ReadFile(Path("fm2.csv"), true, QLatin1Char(',')).Lines, fm.Lines);

    // A cancelled dialog: nothing written, nothing opened.
    answer.clear();
    page.findChild<QAction*>(QStringLiteral("FakturPajak1"))->trigger();
    EXPECT_EQ(opened.size(), 2);
    // In Indonesian the dialog names the kind of file in Indonesian.
    {
        testsupport::ScopedIndonesianMessages indonesian;
        page.findChild<QAction*>(QStringLiteral("popPajakKeluaran"))->trigger();
        EXPECT_EQ(proposed.last(), QStringLiteral("Berkas csv MS Excel (*.csv)"));
        EXPECT_EQ(opened.size(), 2);
    }

    // Without the view right: the message, no dialog.
    GetUserPrivilage()->TAXR = false;
    testsupport::ScriptedDialogs dialogs;
    dialogs.Answer(mrOk);
    const int asked = int(proposed.size());
    answer = Path("none.csv");
    QTest::mouseClick(page.ExportButton, Qt::LeftButton, {}, QPoint(10, page.ExportButton->height() / 2));
    EXPECT_EQ(dialogs.Messages().value(0), QString(ProjectResourceString::strMsg));
    EXPECT_EQ(int(proposed.size()), asked);
    EXPECT_FALSE(QFile::exists(Path("none.csv")));
}

} // namespace vatexport

namespace vatexport {

// An invoice the output-invoice file cannot carry (a cash discount over items of no value, as
// another program stored it) is left out of the file, and the clerk is told which it is once the
// file is written.
TEST_F(VatExportTest, AnInvoiceLeftOutOfTheFileIsNamedToTheClerk)
{
    MakeDocuments();
    int zero = 0;
    {
        auto dm = std::make_unique<TdmARInvoice>(nullptr, false, 1, nullptr, Db.get());
        dm->ConnectDatabase();
        dm->OpenInvoice(-1);
        dm->SetCustomerID(12);
        dm->SetInvoiceDate(EncodeDate(2026, 3, 10));
        dm->SetTaxDate(true, EncodeDate(2026, 3, 10));
        dm->SetTaxFormCode(QStringLiteral("010"));
        const int i = dm->AppendLine(QStringLiteral("S"));
        dm->SetLineQuantity(i, C("1"));
        dm->SetLinePrice(i, C("1000"));
        dm->SetCashDiscount(C("100"));
        dm->SetTaxFormNumber(QStringLiteral("26.00000009"));
        dm->SaveAndCommit();
        zero = dm->Header().ARInvoiceID;
    }
    Exec(QStringLiteral("update ARINVDET set BRUTOUNITPRICE = 0 where ARINVOICEID = %1").arg(zero));
    Commit();
    const QString number = Text(QStringLiteral("select INVOICENO from ARINV where ARINVOICEID = %1").arg(zero));

    auto dm = Module(-1);
    TPPN1106ExportPage page(nullptr, *dm, Db.get());
    dm->SetHeaderValue(QStringLiteral("PPNYEAR"), 2026);
    dm->SetHeaderValue(QStringLiteral("TOPERIOD"), 3);
    dm->SetHeaderValue(QStringLiteral("FROMPERIOD"), 3);
    ASSERT_GE(dm->SalesList().Find(QStringLiteral("%1Y").arg(zero)), 0) << "the invoice is a row of the return";
    QStringList opened;
    page.OnOpenFile = [&](const QString& f) { opened << f; };
    SetSaveFileDialogHook([&](const QString&, const QString&) { return Path("fk.csv"); });
    struct TUnhook {
        ~TUnhook() { SetSaveFileDialogHook({}); }
    } unhook;
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    testsupport::ScriptedDialogs dialogs;
    dialogs.Answer(mrOk);
    page.findChild<QAction*>(QStringLiteral("popPajakKeluaran"))->trigger();
    ASSERT_EQ(opened, QStringList{Path("fk.csv")});
    ASSERT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_EQ(dialogs.Questions()[0].type, TMsgDlgType::mtWarning);
    EXPECT_EQ(dialogs.Messages().value(0), Format(SalesFormText::EFAKTUR_NO_SUBTOTAL.Text(), {number}));
    const ParsedFile fk = ReadFile(Path("fk.csv"), true, QLatin1Char(','));
    for (const QStringList& row : fk.Rows)
        EXPECT_FALSE(row.value(0) == QLatin1String("FK") && row.value(3).contains(QStringLiteral("00000009")))
            << "the invoice is not in the file";
    EXPECT_GT(fk.Rows.size(), 3u) << "the other invoices are";
}

} // namespace vatexport

namespace vatexport {

// A buyer's name beyond the e-SPT file's 50 characters whose 50th character is the first half of a
// character outside the basic plane: the name is cut before that character, never inside it.
TEST_F(VatExportTest, ESPTNameCutBeforeACharacterNeverInsideIt)
{
    const QString name = QString(49, QLatin1Char('A')) + QString::fromUcs4(U"\U0001F600") + QStringLiteral("B");
    ExecSQLValues(Q(), QStringLiteral("update PERSONDATA set NAME = ? where ID = 12"), {name});
    Commit();
    MakeDocuments();
    auto dm = MarchReturn();
    TPPN1106Export exporter(*dm, Db.get());
    exporter.OnOpenFile = [](const QString&) {};
    const QString path = Write(exporter, TPPNExportKind::ESPTDocuments, "espt.csv");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const QString text = QString::fromUtf8(bytes);
    EXPECT_EQ(text.toUtf8(), bytes) << "the file is whole UTF-8";
    EXPECT_FALSE(text.contains(QChar(0xFFFD)));
    const ParsedFile f = ReadFile(path, false, QLatin1Char(';'));
    bool seen = false;
    for (const QStringList& r : f.Rows)
        if (r.value(6).startsWith(QLatin1Char('A'))) {
            seen = true;
            EXPECT_EQ(r.value(6), QString(49, QLatin1Char('A')));
        }
    EXPECT_TRUE(seen);
}

} // namespace vatexport

namespace vatexport {

// A disk that fills up part way through the file: the error names the file, the earlier file of
// the name is as it was, nothing partial is left beside it and nothing is opened. (The company
// database is written by this process too: the return is saved before the disk fills up.)
TEST_F(VatExportTest, ADiskFullPartWayLeavesTheEarlierFile)
{
    MakeDocuments();
    auto dm = MarchReturn();
    dm->SaveAndReload(true);
    TPPN1106Export exporter(*dm, Db.get());
    int opened = 0;
    exporter.OnOpenFile = [&](const QString&) { ++opened; };
    const QString earlier = Path("fk.csv");
    {
        QFile e(earlier);
        ASSERT_TRUE(e.open(QIODevice::WriteOnly));
        e.write("earlier");
    }
    const struct {
        const char* Name;
        std::function<void()> Write;
    } files[] = {
        {"output invoices", [&] { exporter.ExportOutputInvoices(earlier, true); }},
        {"e-SPT documents", [&] { exporter.ExportESPT(earlier); }},
        {"counterparts", [&] { exporter.ExportCustomers(earlier, true, true); }},
        {"input returns", [&] { exporter.ExportInputReturns(earlier); }},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.Name);
        QString message;
        testsupport::WithFileSizeLimit(120, [&] {
            try {
                f.Write();
            } catch (const Exception& e) {
                message = e.Message();
            }
            return 0;
        });
        EXPECT_TRUE(message.contains(earlier)) << message.toStdString();
        QFile e(earlier);
        ASSERT_TRUE(e.open(QIODevice::ReadOnly));
        EXPECT_EQ(e.readAll(), QByteArray("earlier"));
        EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("fk.csv")});
    }
    EXPECT_EQ(opened, 0);
}

} // namespace vatexport

namespace vatexport {

// Hostile texts in every text field the files take from the documents and the master data: an
// item's own description on an invoice line, an item's name, a tax number with a quote; every row
// stays one line, every field quoted, the row's field count that of its header row, and the name
// comes back whole but for its line break.
TEST_F(VatExportTest, HostileTextsKeepEveryRowWhole)
{
    MakeDocuments();
    const QString hostile = QStringLiteral("Baut \"M8\", 10mm; \u6771\u4EAC\r\nLine\u2028two \\ end,");
    ExecSQLValues(Q(), QStringLiteral("update ARINVDET set ITEMOVDESC = ? where ARINVOICEID = ?"), {hostile, Sale4});
    ExecSQLValues(Q(), QStringLiteral("update ITEM set ITEMDESCRIPTION = ? where ITEMNO = 'S'"), {hostile});
    Commit();
    auto dm = MarchReturn();
    TPPN1106Export exporter(*dm, Db.get());
    exporter.OnOpenFile = [](const QString&) {};
    TPPNExportOptions withCounterparts;
    withCounterparts.IncludeCounterpart = true;
    const struct {
        TPPNExportKind Kind;
        const char* File;
        int Headers;
    } files[] = {
        {TPPNExportKind::OutputInvoices, "fk.csv", 3},
        {TPPNExportKind::Items, "ob.csv", 1},
        {TPPNExportKind::Counterparts, "lt.csv", 1},
        {TPPNExportKind::InputInvoices, "fm.csv", 1},
        {TPPNExportKind::OutputReturns, "rk.csv", 1},
        {TPPNExportKind::InputReturns, "rm.csv", 1},
        {TPPNExportKind::OtherDocuments, "dk.csv", 1},
    };
    bool hostileSeen = false;
    for (const auto& f : files) {
        SCOPED_TRACE(f.File);
        const ParsedFile p = ReadFile(Write(exporter, f.Kind, f.File, withCounterparts), true, QLatin1Char(','));
        ASSERT_TRUE(p.Quoted);
        EXPECT_TRUE(p.CRLF);
        ASSERT_GE(int(p.Rows.size()), f.Headers);
        std::map<QString, int> widths;
        for (int h = 0; h < f.Headers; ++h)
            widths[p.Rows[std::size_t(h)].value(0)] = int(p.Rows[std::size_t(h)].size());
        for (std::size_t i = std::size_t(f.Headers); i < p.Rows.size(); ++i) {
            const QStringList& r = p.Rows[i];
            const auto w = widths.size() == 1 ? widths.begin() : widths.find(r.value(0));
            ASSERT_NE(w, widths.end()) << p.Lines[int(i)].toStdString();
            EXPECT_EQ(int(r.size()), w->second) << p.Lines[int(i)].toStdString();
            for (const QString& field : r)
                if (field.startsWith(QStringLiteral("Baut"))) {
                    hostileSeen = true;
                    EXPECT_EQ(field, TaxUnit::TExportTax::OneLine(hostile)) << p.Lines[int(i)].toStdString();
                }
        }
    }
    EXPECT_TRUE(hostileSeen);
}

} // namespace vatexport

namespace vatexport {

// What a tax file cannot carry, through the export page as the clerk uses it: a sale whose "Tgl
// Faktur Pajak" the clerk emptied, a sale saved with no range of tax numbers set up (its tax
// number is its invoice number), a bill and the invoice a return returns without a tax date (as
// another program stored them). Each file leaves them out and the clerk is told which and why
// before the file opens; no file carries day zero (30/12/1899) or the invoice number in place of a tax number, and the
// documents it can carry are all in it.
TEST_F(VatExportTest, DocumentsATaxFileCannotCarryAreNamedAndLeftOut)
{
    // The first sale of a company without ranges of tax numbers; later the clerk empties the tax
    // date of another.
    const auto sale = [&](bool taxDate, bool typedNumber, const QString& number, const char* item) {
        auto dm = std::make_unique<TdmARInvoice>(nullptr, false, 1, nullptr, Db.get());
        dm->ConnectDatabase();
        dm->OpenInvoice(-1);
        dm->SetCustomerID(12);
        dm->SetInvoiceDate(EncodeDate(2026, 3, 11));
        dm->SetTaxDate(taxDate, taxDate ? EncodeDate(2026, 3, 11) : TDateTime());
        const int i = dm->AppendLine(QString::fromLatin1(item));
        dm->SetLineQuantity(i, C("2"));
        dm->SetLinePrice(i, C("4000"));
        if (typedNumber)
            dm->SetTaxFormNumber(number);
        dm->SaveAndCommit();
        return dm->Header().ARInvoiceID;
    };
    const int noRange = sale(true, false, QString(), "S");
    MakeDocuments();
    const int noDate = sale(false, true, QStringLiteral("000-26.00000021"), "A");
    Commit();
    ASSERT_TRUE(Text(QStringLiteral("select coalesce(cast(TAXDATE as varchar(20)), 'none') from ARINV where "
                                    "ARINVOICEID = %1").arg(noDate)) == QLatin1String("none"));
    const QString noRangeNo = Text(QStringLiteral("select INVOICENO from ARINV where ARINVOICEID = %1").arg(noRange));
    ASSERT_EQ(Text(QStringLiteral("select TAXFORMNUMBER from ARINV where ARINVOICEID = %1").arg(noRange)), noRangeNo)
        << "without ranges of tax numbers the invoice's number stands for its tax number";
    // A return of the sale without a tax date, dated itself.
    int returnOfNoDate = 0;
    {
        TdmCreditMemo ret(nullptr, 1, nullptr, Db.get());
        ret.ConnectDatabase();
        ret.OpenReturn(-1);
        ret.SetCustomerID(12);
        ret.SetInvoiceDate(EncodeDate(2026, 3, 21));
        ret.SetInvoiceID(noDate);
        ret.AddSourceLine(1);
        ret.SetLineQuantity(0, C("1"));
        ret.SetTaxNo(QStringLiteral("RET-002"));
        ret.SetTaxDate(EncodeDate(2026, 3, 21));
        ret.SaveAndCommit();
        returnOfNoDate = ret.Header().ARRefundID;
    }
    Exec(QStringLiteral("update APINV set TAXDATE = null where APINVOICEID = %1").arg(Buy12));
    Commit();
    const auto number = [&](const char* table, const char* key, int id) {
        return Text(QStringLiteral("select INVOICENO from %1 where %2 = %3")
                        .arg(QString::fromLatin1(table), QString::fromLatin1(key))
                        .arg(id));
    };
    const QString noDateNo = number("ARINV", "ARINVOICEID", noDate);
    const QString returnNo = number("ARREFUND", "ARREFUNDID", returnOfNoDate);
    const QString buy12No = number("APINV", "APINVOICEID", Buy12);

    // The March return; the clerk ticks under "II.1" every row that did not start there.
    auto dm = Module(-1);
    TPPN1106ExportPage page(nullptr, *dm, Db.get());
    dm->OnSetFromToExport = [&](QObject*) { page.SetFromToExport(); };
    dm->SetHeaderValue(QStringLiteral("PPNYEAR"), 2026);
    dm->SetHeaderValue(QStringLiteral("TOPERIOD"), 3);
    dm->SetHeaderValue(QStringLiteral("FROMPERIOD"), 3);
    const auto tick = [&](TPPNList& list, int i) {
        ASSERT_GE(i, 0);
        if (list.Rows[std::size_t(i)].TaxType == 1)
            return;
        dm->EditRow(list, i);
        dm->SetRowTaxType(list, 1);
        dm->PostRow(list);
    };
    tick(dm->SalesList(), dm->SalesList().Find(QStringLiteral("%1Y").arg(noDate)));
    tick(dm->SalesList(), dm->SalesList().Find(QStringLiteral("%1Y").arg(noRange)));
    tick(dm->SalesList(), dm->SalesList().FindReturn(returnOfNoDate));
    tick(dm->PurchaseList(), dm->PurchaseList().Find(QStringLiteral("%1Y").arg(Buy12)));
    const QString noRangeShown =
        dm->SalesList().Rows[std::size_t(dm->SalesList().Find(QStringLiteral("%1Y").arg(noRange)))].NoFakturPajak;

    QStringList opened;
    // How many messages the clerk had been shown when each file opened.
    testsupport::ScriptedDialogs* current = nullptr;
    std::vector<std::size_t> toldBeforeOpen;
    page.OnOpenFile = [&](const QString& f) {
        opened << f;
        toldBeforeOpen.push_back(current ? current->Questions().size() : 0);
    };
    QString answer;
    SetSaveFileDialogHook([&](const QString&, const QString&) { return answer; });
    struct TUnhook {
        ~TUnhook() { SetSaveFileDialogHook({}); }
    } unhook;
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));

    const QString taxNumberOf = QStringLiteral("select TAXFORMNUMBER from ARINV where ARINVOICEID = %1");
    const struct {
        const char* Item;
        const char* File;
        QStringList Named;
        QStringList Written;   // a field of each of these rows (the serial, or the return's number)
        QStringList Absent;    // ... and of none of these
        int Field;             // where that field stands
        QChar Separator;
    } cases[] = {
        {"popPajakKeluaran", "fk.csv",
         {Format(DocumentText::EFAKTUR_NO_TAX_DATE.Text(), {noDateNo}),
          Format(DocumentText::EFAKTUR_NOT_TAX_NUMBER.Text(), {noRangeNo, noRangeShown})},
         {DigitsOnly(Text(taxNumberOf.arg(Sale4))), DigitsOnly(Text(taxNumberOf.arg(Sale28))),
          DigitsOnly(Text(taxNumberOf.arg(Goods)))},
         {QStringLiteral("0002600000021"), TaxUnit::TExportTax::LettersDigits(noRangeNo)}, 3, QLatin1Char(',')},
        {"popPajakMasukan", "fm.csv", {Format(DocumentText::EFAKTUR_NO_TAX_DATE.Text(), {buy12No})},
         {DigitsOnly(Text(QStringLiteral("select INVTAXNO2 from APINV where APINVOICEID = %1").arg(Buy10)))},
         {DigitsOnly(Text(QStringLiteral("select INVTAXNO2 from APINV where APINVOICEID = %1").arg(Buy12)))}, 3,
         QLatin1Char(',')},
        {"popReturPajakKeluaran", "rk.csv", {Format(DocumentText::EFAKTUR_RETURNED_NO_TAX_DATE.Text(), {returnNo, noDateNo})},
         {QStringLiteral("RET001")}, {QStringLiteral("RET002")}, 7, QLatin1Char(',')},
        {"FakturPajak1", "espt.csv",
         {Format(TaxText::ESPT_NO_TAX_DATE.Text(), {noDateNo}), Format(TaxText::ESPT_NO_TAX_DATE.Text(), {buy12No}),
          Format(TaxText::ESPT_NOT_TAX_NUMBER.Text(), {noRangeNo, noRangeShown})},
         {}, {QStringLiteral("010.") + noRangeNo}, 7, QLatin1Char(';')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.File);
        testsupport::ScriptedDialogs dialogs;
        current = &dialogs;
        dialogs.Answer(mrOk);
        answer = Path(c.File);
        opened.clear();
        toldBeforeOpen.clear();
        page.findChild<QAction*>(QString::fromLatin1(c.Item))->trigger();
        current = nullptr;
        ASSERT_EQ(opened, QStringList{Path(c.File)}) << "the file is written and shown";
        EXPECT_EQ(toldBeforeOpen, std::vector<std::size_t>{1u}) << "what it left out is told before the file opens";
        EXPECT_EQ(dialogs.Questions().size(), 1u) << dialogs.Messages().join(QLatin1Char('|')).toStdString();
        if (!dialogs.Questions().empty())
            EXPECT_EQ(dialogs.Questions()[0].type, TMsgDlgType::mtWarning);
        QStringList named = dialogs.Messages().value(0).split(QStringLiteral("\r\n"));
        named.sort();
        QStringList expected = c.Named;
        expected.sort();
        EXPECT_EQ(named, expected);
        const ParsedFile f = ReadFile(Path(c.File), c.Separator == QLatin1Char(','), c.Separator);
        std::set<QString> fields;
        for (const QStringList& r : f.Rows) {
            fields.insert(r.value(c.Field));
            for (const QString& v : r)
                EXPECT_FALSE(v.contains(QStringLiteral("1899"))) << "day zero in " << r.join(c.Separator).toStdString();
        }
        for (const QString& w : c.Written)
            EXPECT_EQ(fields.count(w), 1u) << w.toStdString();
        for (const QString& a : c.Absent)
            EXPECT_EQ(fields.count(a), 0u) << a.toStdString();
    }
    // The e-SPT file has no line of the sale without a tax date and still those of its return
    // and of the sales and bills of the month.
    const ParsedFile espt = ReadFile(Path("espt.csv"), false, QLatin1Char(';'));
    EXPECT_GT(espt.Rows.size(), 4u);
    for (const QStringList& r : espt.Rows)
        EXPECT_FALSE(r.value(7).endsWith(QStringLiteral("000-26.00000021"))) << r.join(QLatin1Char(';')).toStdString();
}

} // namespace vatexport
