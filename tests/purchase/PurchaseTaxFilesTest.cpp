// The tax files the purchase lists write: the rows of the builders on their own (tax numbers as
// clerks type them, addresses, quotes, the reported base, the withholding slip's column groups),
// then the files of the purchase invoice, purchase return and vendor payment lists written from
// their windows' buttons and read back, and the list events and the guard on an invoice a
// return made.

#include "ReturnFixture.h"

#include "core/DocumentText.h"
#include "core/ProjectResourceString.h"
#include "purchase/APChequesDM.h"
#include "purchase/APInvoicesForm.h"
#include "purchase/DebitMemoText.h"
#include "purchase/DebitMemosDM.h"
#include "purchase/DebitMemosForm.h"
#include "purchase/PaymentText.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "support/CompanyFixture.h"
#include "rtl/DateTime.h"
#include "support/PageWindows.h"
#include "support/ScriptedDialogs.h"
#include "support/TaxFileFields.h"
#include "core/InputTaxExport.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QRadioButton>
#include "vcl/DBCtrls.h"
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

using namespace purchasetest;
using namespace testsupport;
using namespace TaxUnit;

namespace {

QStringList FileLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

QStringList Fields(const QString& row, const QString& separator = QStringLiteral(","))
{
    QStringList out;
    for (QString f : row.split(separator)) {
        if (f.startsWith(QLatin1Char('"')) && f.endsWith(QLatin1Char('"')) && f.size() >= 2)
            f = f.mid(1, f.size() - 2);
        out << f;
    }
    return out;
}

Currency Cur(const char* text) { return Currency::FromString(QString::fromLatin1(text)); }

} // namespace

// Tax numbers as clerks type them keep their digits; the code of a tax invoice gives the kind of
// transaction and whether it replaces another.
TEST(PurchaseTaxRows, TaxNumbersAddressesAndNamesAreKeptAsTheTaxOfficeReadsThem)
{
    TExportTaxIn r;
    r.SetTaxID(QStringLiteral("01.234.567.8-901.234"));
    EXPECT_EQ(r.TaxID(), QStringLiteral("012345678901234"));
    for (const char* none : {"", "-"}) {
        r.SetTaxID(QString::fromLatin1(none));
        EXPECT_EQ(r.TaxID(), QStringLiteral("000000000000000")) << none;
    }
    struct Case {
        const char *Code, *Serial, *TaxCode, *TaxSerial, *Transaction;
        int Replacement;
    } cases[] = {{"010", "123-45.67890123", "010", "1234567890123", "01", 0},
                 {"011", "123-45.67890123", "011", "1234567890123", "01", 1},
                 {"", "010.123-45.67890123", "", "010123456789012" "3", "01", 0}};
    for (const Case& c : cases) {
        TExportTaxIn t;
        t.SetTaxNumber(QString::fromLatin1(c.Code), QString::fromLatin1(c.Serial));
        EXPECT_EQ(t.TaxCode(), QString::fromLatin1(c.TaxCode)) << c.Code;
        EXPECT_EQ(t.TaxSerial(), QString::fromLatin1(c.TaxSerial)) << c.Code;
        EXPECT_EQ(t.TransactionCode(), QString::fromLatin1(c.Code[0] ? c.Transaction : "00")) << c.Code;
        EXPECT_EQ(t.IsReplacement(), c.Replacement) << c.Code;
    }
    r.SetAddress(QString(), QStringLiteral("  Jl. Merdeka 1  "));
    EXPECT_EQ(r.Address(), QStringLiteral("Jl. Merdeka 1"));
    r.SetAddress(QStringLiteral("Jl. Merdeka 1"), QString());
    EXPECT_EQ(r.Address(), QStringLiteral("Jl. Merdeka 1"));
    r.SetPersonName(QStringLiteral("PT \"Maju\""));
    EXPECT_EQ(r.PersonName(), QStringLiteral("PT \\\"Maju\\\""));
    TExportPPh23 slip;
    slip.SetPersonName(QStringLiteral("PT \"Maju\""));
    EXPECT_EQ(slip.PersonName(), QStringLiteral("PT \"Maju\""));
}

// The "RM" row: the returned invoice's number and date, the return's own number and date, and
// its period and year from the return's date; a vendor without tax number gives no row.
TEST(PurchaseTaxRows, AReturnRowNamesTheReturnedInvoiceAndTheReturn)
{
    TExportTaxInReturn r;
    EXPECT_EQ(Fields(r.GetHeader(), QStringLiteral(";")).size(), 16);
    r.SetSeparator(QStringLiteral(","));
    r.SetTaxID(QStringLiteral("01.234.567.8-901.234"));
    r.SetPersonName(QStringLiteral("PT Maju"));
    r.SetVendorTaxType(1);
    r.SetTaxNumber(QStringLiteral("010"), QStringLiteral("123-45.67890123"));
    r.SetTaxDate(EncodeDate(2026, 2, 14));
    r.SetReferenceNumber(QStringLiteral("RB/2026-001"));
    r.SetReferenceDate(EncodeDate(2026, 11, 3));
    r.SetTaxRate(Currency(11));
    r.SetTaxBase(Cur("1234567.89"), Currency());
    r.SetTaxAmount(Cur("135802.47"));
    const QStringList f = Fields(r.GetRow());
    ASSERT_EQ(f.size(), 16);
    EXPECT_EQ(f[0], QStringLiteral("RM"));
    EXPECT_EQ(f[1], QStringLiteral("012345678901234"));
    EXPECT_EQ(f[3], QStringLiteral("01"));
    EXPECT_EQ(f[5], QStringLiteral("1234567890123"));
    EXPECT_EQ(f[6], FormatDateTime(QStringLiteral("dd/mm/yyyy"), EncodeDate(2026, 2, 14)));
    EXPECT_EQ(f[7], QStringLiteral("1"));
    EXPECT_EQ(f[8], QStringLiteral("RB2026001"));
    EXPECT_EQ(f[10], QStringLiteral("11"));
    EXPECT_EQ(f[11], QStringLiteral("2026"));
    EXPECT_EQ(f[12], QStringLiteral("1234567.89"));
    EXPECT_EQ(f[13], QStringLiteral("135802.47"));
    EXPECT_EQ(f[15], QString());
    // At 1.1 percent one tenth of the base is reported, in whole units.
    r.SetTaxRate(Cur("1.1"));
    EXPECT_EQ(Fields(r.GetRow())[12], QStringLiteral("123456"));
    // Whether the input tax may be credited follows the vendor's tax type.
    for (const auto& [type, creditable] : std::vector<std::pair<int, int>>{{1, 1}, {2, 0}, {3, 1}, {10, 1}, {11, 0}}) {
        TExportTaxIn t;
        t.SetTaxID(QStringLiteral("012345678901234"));
        t.SetVendorTaxType(type);
        EXPECT_EQ(t.IsCreditable(), creditable) << type;
    }
    TExportTaxInReturn none;
    none.SetTaxID(QString());
    none.SetVendorTaxType(1);
    EXPECT_TRUE(none.GetRow().isEmpty());
}

// A withholding slip fills the column group of its kind of income; the groups of interest,
// royalties, prizes and rents keep their fixed rate of 15; a coded service goes into the first
// coded group with its code.
TEST(PurchaseTaxRows, AWithholdingSlipFillsTheGroupOfItsKindOfIncome)
{
    TExportPPh23 slip;
    EXPECT_EQ(slip.GetHeader().split(QLatin1Char(';')).size(), 77);
    EXPECT_TRUE(slip.GetHeader().startsWith(QStringLiteral("Kode Form Bukti Potong;Masa Pajak;Tahun Pajak;")));
    EXPECT_TRUE(slip.GetHeader().endsWith(QStringLiteral(";Jumlah Nilai Bruto;Jumlah PPh Yang Dipotong")));
    slip.SetTaxDate(EncodeDate(2026, 3, 10));
    slip.SetTaxID(QStringLiteral("01.234.567.8-901.234"));
    slip.SetSlipNumber(QStringLiteral("BP-7"));
    slip.SetTaxBase(Cur("1000000.75"), Currency());
    slip.SetTaxAmount(Cur("150000.11"));
    slip.SetRate(Currency(15));
    struct Case {
        int Type;
        int First;       // the slip's gross field (1-based); 53 for the coded group
        const char* Code;
    } cases[] = {{2, 13, "00"}, {6, 25, "00"}, {210, 53, "18"}};
    for (const Case& c : cases) {
        slip.SetIncomeType(c.Type);
        const QStringList f = slip.GetRow().split(QLatin1Char(';'));
        ASSERT_EQ(f.size(), 77) << c.Type;
        EXPECT_EQ(f[0], QStringLiteral("F113306"));
        EXPECT_EQ(f[1], QStringLiteral("03"));
        EXPECT_EQ(f[2], QStringLiteral("2026"));
        EXPECT_EQ(f[7], QStringLiteral("BP-7"));
        EXPECT_EQ(f[c.First - 1], QStringLiteral("1000000")) << c.Type;
        EXPECT_EQ(f[c.First], QStringLiteral("15")) << c.Type;
        EXPECT_EQ(f[c.First + 1], QStringLiteral("150000")) << c.Type;
        EXPECT_EQ(f[51], QString::fromLatin1(c.Code)) << c.Type;
        // The groups of the kinds 2 to 5 that are not the slip's: 0, 15, 0.
        for (int k = 2; k <= 5; ++k) {
            if (k == c.Type)
                continue;
            const int gross = 10 + 3 * (k - 1);
            EXPECT_EQ(f[gross - 1] + f[gross] + f[gross + 1], QStringLiteral("0150")) << c.Type << " " << k;
        }
        EXPECT_EQ(f[75], QStringLiteral("1000000"));
        EXPECT_EQ(f[76], QStringLiteral("150000"));
    }
}

namespace {

class PurchaseTaxFilesTest : public ReturnTest {
protected:
    void SetUp() override
    {
        ReturnTest::SetUp();
        Exec(QStringLiteral("update PERSONDATA set TAX1EXEMPTIONNO = '01.234.567.8-901.234', TAXADDRESS1 = 'Jl. Merdeka 1', "
                            "TAXADDRESS2 = 'Jakarta', TAXTYPE = 1 where ID = %1")
                 .arg(Vendor));
        Commit();
        ASSERT_TRUE(Dir.isValid());
    }

    // A bill of the line given, without taxes, paid with the PPh 23 of tax 3 ("W", 2 %) under the
    // slip number and kind of income; the bill's ID, the payment's date in paid.
    int PaidWithPPh23(const char* qty, const char* price, const QString& slip, int kind, TDateTime& paid)
    {
        Exec(QStringLiteral("insert into TAX (TAXID, TAXCODE, RATE, TAXGLACCOUNT, PTAXGLACCOUNT, TAXNAME) values (3, 'W', 2, '2201', '2201', 'PPh 23')"));
        Commit();
        auto inv = Invoice({{"B", qty, price}});
        inv->SetTaxes(0, 0);
        inv->SaveAndCommit();
        const int invoice = inv->Header().APInvoiceID;
        auto pay = Payment();
        pay->TogglePayment(invoice);
        pay->SetInvoicePPh23(invoice, 3, slip);
        pay->SetInvoicePPh23Type(invoice, kind);
        pay->SaveAndCommit();
        paid = pay->Header().ChequeDate;
        return invoice;
    }
    // The lines the payment list's PPh 23 export writes, its header first.
    QStringList ExportedSlips(TfrmAPCheques& payments)
    {
        Exec(QStringLiteral("update USERS set TAXR = 1 where USERID = %1").arg(Clerk));
        Commit();
        const QString file = Dir.filePath(QStringLiteral("pph23.csv"));
        payments.ExportPPh23.AskFileName = [&] { return file; };
        QString shown;
        payments.ShowExportedFile = [&](const QString& f) { shown = f; };
        payments.ExportPPh23.Button->click();
        EXPECT_EQ(shown, file);
        return FileLines(file);
    }
    // The first column of each row of a plain select, as text.
    QStringList Column(const QString& sql)
    {
        TIBTransaction t;
        t.SetDefaultDatabase(Db.get());
        t.StartTransaction();
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(&t);
        q.SetSQLText(sql);
        q.ExecQuery();
        QStringList out;
        for (; !q.Eof(); q.Next())
            out << q.Fields(0).AsString();
        q.Close();
        t.Commit();
        return out;
    }
    // A bill of one line of "B" of the vendor, paid by a payment of its own; with a slip, paid with
    // the PPh 23 of tax 3 ("W", 2 %) under that slip number. The payment's key.
    int PaidBill(int vendor, const char* price, const QString& slip)
    {
        if (Rows(QStringLiteral("select count(*) from TAX where TAXID = 3")) == 0) {
            Exec(QStringLiteral("insert into TAX (TAXID, TAXCODE, RATE, TAXGLACCOUNT, PTAXGLACCOUNT, TAXNAME) values (3, 'W', 2, '2201', '2201', 'PPh 23')"));
            Commit();
        }
        auto inv = Invoice({{"B", "1", price}}, vendor);
        inv->SetTaxes(0, 0);
        inv->SaveAndCommit();
        const int invoice = inv->Header().APInvoiceID;
        auto pay = Payment(-1, vendor);
        pay->TogglePayment(invoice);
        if (!slip.isEmpty()) {
            pay->SetInvoicePPh23(invoice, 3, slip);
            pay->SetInvoicePPh23Type(invoice, 2);
        }
        pay->SaveAndCommit();
        return pay->Header().ChequeID;
    }
    // The form numbers the list shows, top to bottom.
    static QStringList ShownNumbers(const TfrmAPCheques& payments)
    {
        QStringList out;
        for (const TfrmAPCheques::Row& r : payments.Rows())
            out << r.SequenceNo;
        return out;
    }

    // A taxable bill of the vendor with its tax invoice's number and date.
    int TaxedBill(const char* qty, const char* price)
    {
        const int id = SavedInvoice("A", qty, price);
        Exec(QStringLiteral("update APINV set INVTAXNO1 = '010', INVTAXNO2 = '123-45.67890123', TAXDATE = '2026-03-05' "
                            "where APINVOICEID = %1")
                 .arg(id));
        Commit();
        return id;
    }

    QTemporaryDir Dir;
};

} // namespace

// The purchase invoice list writes one "FM" row for the taxable bill with a tax number, none for
// one without; the purchase return list one "RM" row for the return of that bill.
TEST_F(PurchaseTaxFilesTest, TheInvoiceAndReturnListsWriteTheirTaxFilesFromTheirButtons)
{
    const int bill = TaxedBill("10", "3000");
    // The bill number the invoice offers as its tax number emptied: no tax number, not written.
    const int untaxed = SavedInvoice("A", "1", "500");
    Exec(QStringLiteral("update APINV set INVTAXNO1 = null, INVTAXNO2 = null where APINVOICEID = %1").arg(untaxed));
    const int ret = SavedReturn(bill, 1, "4");
    Exec(QStringLiteral("update APRETURN set TAXNO = 'RB-01', TAXDATE = '2026-03-10' where APRETURNID = %1").arg(ret));
    Commit();

    TfrmAPInvoices invoices(nullptr, Db.get(), Clerk, true);
    invoices.chkDate->setChecked(false);
    invoices.cbOutstand->setChecked(false);
    const QString invoiceFile = Dir.filePath(QStringLiteral("fm.csv"));
    invoices.ExportEFaktur.AskFileName = [&] { return invoiceFile; };
    {
        ScriptedDialogs dialogs;
        dialogs.Answer(mrOk);
        invoices.ExportEFaktur.Button->click();
        EXPECT_EQ(dialogs.Remaining(), 0);
    }
    QStringList lines = FileLines(invoiceFile);
    ASSERT_EQ(lines.size(), 2) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("\"FM\",\"KD_JENIS_TRANSAKSI\"")));
    QStringList f = Fields(lines[1]);
    ASSERT_EQ(f.size(), 15);
    EXPECT_EQ(f[0], QStringLiteral("FM"));
    EXPECT_EQ(f[1], QStringLiteral("01"));
    EXPECT_EQ(f[3], QStringLiteral("1234567890123"));
    EXPECT_EQ(f[4], QStringLiteral("03"));
    EXPECT_EQ(f[7], QStringLiteral("012345678901234"));
    EXPECT_EQ(f[9], QStringLiteral("Jl. Merdeka 1 Jakarta"));
    EXPECT_EQ(f[10], QStringLiteral("30000"));
    EXPECT_EQ(f[11], QStringLiteral("3000"));
    EXPECT_EQ(f[13], QStringLiteral("1"));

    TfrmDebitMemos returns(nullptr, Db.get(), Clerk);
    returns.chkDate->setChecked(false);
    const QString returnFile = Dir.filePath(QStringLiteral("rm.csv"));
    returns.ExportEFaktur.AskFileName = [&] { return returnFile; };
    {
        ScriptedDialogs dialogs;
        dialogs.Answer(mrOk);
        returns.ExportEFaktur.Button->click();
    }
    lines = FileLines(returnFile);
    ASSERT_EQ(lines.size(), 2) << lines.join(QLatin1Char('\n')).toStdString();
    f = Fields(lines[1]);
    EXPECT_EQ(f[0], QStringLiteral("RM"));
    EXPECT_EQ(f[5], QStringLiteral("1234567890123"));
    EXPECT_EQ(f[6], FormatDateTime(QStringLiteral("dd/mm/yyyy"), March5));
    EXPECT_EQ(f[8], QStringLiteral("RB01"));
    EXPECT_EQ(f[9], FormatDateTime(QStringLiteral("dd/mm/yyyy"), March10));
    EXPECT_EQ(f[10], QStringLiteral("03"));
    EXPECT_EQ(f[12], QStringLiteral("12000"));
    EXPECT_EQ(f[13], QStringLiteral("1200"));

    // A file that cannot be written says so and leaves nothing behind.
    returns.ExportEFaktur.AskFileName = [&] { return Dir.filePath(QStringLiteral("no/such/dir/rm.csv")); };
    {
        ScriptedDialogs dialogs;
        dialogs.Answer(mrOk);
        returns.ExportEFaktur.Button->click();
        ASSERT_EQ(dialogs.Questions().size(), 1u);
        EXPECT_TRUE(dialogs.Questions()[0].message.contains(QStringLiteral("Cannot create file")));
    }
}

// What an "FM" or "RM" file cannot carry, through the two list windows' buttons: a bill whose
// tax date is empty (the tax office's application would read 30/12/1899), a bill still under
// the number it was offered, its own bill number, which is no tax invoice number; the returns of
// both, and a return without a date of its own (as another program stored it). Each file holds
// the rest and none of these, and the clerk is told which were left out and why before being
// told the file was written; many left out are counted and listed whole under the message.
TEST_F(PurchaseTaxFilesTest, TheListsNameAndLeaveOutWhatATaxFileCannotCarry)
{
    const int bill = TaxedBill("10", "3000");
    const int undated = TaxedBill("2", "1000");
    const int offered = SavedInvoice("A", "1", "500");
    const int ret = SavedReturn(bill, 1, "4");
    const int retOfUndated = SavedReturn(undated, 1, "1");
    const int retOfOffered = SavedReturn(offered, 1, "1");
    const int undatedRet = SavedReturn(bill, 1, "1");
    Exec(QStringLiteral("update APINV set TAXDATE = null, INVTAXNO2 = '123-45.67890124' where APINVOICEID = %1")
             .arg(undated));
    Exec(QStringLiteral("update APRETURN set TAXNO = 'RB-0' || APRETURNID, TAXDATE = '2026-03-10'"));
    Exec(QStringLiteral("update APRETURN set TAXDATE = null where APRETURNID = %1").arg(undatedRet));
    Commit();
    const auto number = [&](const char* table, const char* key, int id) {
        return Column(QStringLiteral("select INVOICENO from %1 where %2 = %3")
                          .arg(QString::fromLatin1(table), QString::fromLatin1(key))
                          .arg(id))
            .value(0);
    };
    const QString offeredNo = number("APINV", "APINVOICEID", offered), undatedNo = number("APINV", "APINVOICEID", undated);
    ASSERT_EQ(Column(QStringLiteral("select coalesce(INVTAXNO1, '') || '|' || INVTAXNO2 from APINV where APINVOICEID = %1")
                         .arg(offered)),
              QStringList{QStringLiteral("010|") + offeredNo})
        << "a bill is offered its own number as its tax number";
    // The number as the clerk reads it, its code first.
    const auto shown = [](const QString& no) -> QString { return QStringLiteral("010.") + no; };

    const auto sorted = [](QStringList l) {
        l.sort();
        return l;
    };
    // Clicks the button; what the clerk was told, in order, and the rows of the file.
    const auto run = [&](TListExportButton& button, const QString& file, std::vector<ScriptedDialogs::Asked>& told) {
        button.AskFileName = [&] { return file; };
        ScriptedDialogs dialogs;
        dialogs.Answer(mrOk);
        dialogs.Answer(mrOk);
        button.Button->click();
        told = dialogs.Questions();
        const QStringList lines = FileLines(file);
        for (const QString& line : lines)
            EXPECT_FALSE(line.contains(QStringLiteral("1899"))) << line.toStdString();
        return lines;
    };
    const auto expectTold = [&](const std::vector<ScriptedDialogs::Asked>& told, const QStringList& named,
                                const QString& file) {
        ASSERT_EQ(told.size(), 2u);
        EXPECT_EQ(told[0].type, TMsgDlgType::mtWarning);
        EXPECT_EQ(sorted(told[0].message.split(QStringLiteral("\r\n"))), sorted(named));
        EXPECT_EQ(told[1].type, TMsgDlgType::mtInformation);
        EXPECT_EQ(told[1].message, Format(DebitMemoText::EXPORT_DONE.Text(), {QDir::toNativeSeparators(file)}));
    };

    TfrmAPInvoices invoices(nullptr, Db.get(), Clerk, true);
    invoices.chkDate->setChecked(false);
    invoices.cbOutstand->setChecked(false);
    const QString invoiceFile = Dir.filePath(QStringLiteral("fm.csv"));
    std::vector<ScriptedDialogs::Asked> told;
    QStringList lines = run(invoices.ExportEFaktur, invoiceFile, told);
    expectTold(told,
               {Format(DocumentText::EFAKTUR_NO_TAX_DATE.Text(), {undatedNo}),
                Format(DocumentText::EFAKTUR_NOT_TAX_NUMBER.Text(), {offeredNo, shown(offeredNo)})},
               invoiceFile);
    ASSERT_EQ(lines.size(), 2) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Fields(lines[1])[3], QStringLiteral("1234567890123"));

    TfrmDebitMemos returns(nullptr, Db.get(), Clerk);
    returns.chkDate->setChecked(false);
    const QString returnFile = Dir.filePath(QStringLiteral("rm.csv"));
    lines = run(returns.ExportEFaktur, returnFile, told);
    expectTold(told,
               {Format(DocumentText::EFAKTUR_RETURNED_NO_TAX_DATE.Text(),
                       {number("APRETURN", "APRETURNID", retOfUndated), undatedNo}),
                Format(DocumentText::EFAKTUR_RETURN_NOT_TAX_NUMBER.Text(),
                       {number("APRETURN", "APRETURNID", retOfOffered), shown(offeredNo)}),
                Format(DocumentText::EFAKTUR_RETURN_NO_TAX_DATE.Text(), {number("APRETURN", "APRETURNID", undatedRet)})},
               returnFile);
    ASSERT_EQ(lines.size(), 2) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Fields(lines[1])[8], QStringLiteral("RB0%1").arg(ret));

    // Five more bills under the numbers they were offered: seven left out are counted, the
    // first three named in the message and every one in the list under it.
    QStringList named{Format(DocumentText::EFAKTUR_NO_TAX_DATE.Text(), {undatedNo}),
                      Format(DocumentText::EFAKTUR_NOT_TAX_NUMBER.Text(), {offeredNo, shown(offeredNo)})};
    for (int i = 0; i < 5; ++i) {
        const QString no = number("APINV", "APINVOICEID", SavedInvoice("A", "1", "500"));
        named << Format(DocumentText::EFAKTUR_NOT_TAX_NUMBER.Text(), {no, shown(no)});
    }
    invoices.Requery();
    lines = run(invoices.ExportEFaktur, invoiceFile, told);
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0].type, TMsgDlgType::mtWarning);
    EXPECT_EQ(sorted(told[0].details.split(QStringLiteral("\r\n"))), sorted(named));
    const QStringList message = told[0].message.split(QStringLiteral("\r\n"));
    ASSERT_EQ(message.size(), 5) << told[0].message.toStdString();
    EXPECT_EQ(message[0], Format(DocumentText::TAXFILE_LEFT_OUT_COUNT.Text(), {7}));
    EXPECT_EQ(message.mid(1, 3), told[0].details.split(QStringLiteral("\r\n")).mid(0, 3));
    EXPECT_EQ(message[4], Format(DocumentText::TAXFILE_LEFT_OUT_MORE.Text(), {4}));
    EXPECT_EQ(lines.size(), 2);
}

// The vendor payment list writes a withholding slip for the payment that withheld PPh 23, with
// the vendor's tax number and address and the invoice's amount before tax as the gross.
TEST_F(PurchaseTaxFilesTest, ThePaymentListWritesTheWithholdingSlipsOfItsPayments)
{
    TDateTime paid;
    const int invoice = PaidWithPPh23("1", "1000", QStringLiteral("BP-1"), 210, paid);
    EXPECT_EQ(Read(QStringLiteral("select PPH23TYPE from APInvChq")), Currency(210));

    TfrmAPCheques payments(nullptr, Db.get(), Clerk);
    payments.chkDate->setChecked(false);
    ASSERT_EQ(payments.DBGrid->rowCount(), 1);
    const QStringList lines = ExportedSlips(payments);
    ASSERT_EQ(lines.size(), 2);
    const QStringList f = lines[1].split(QLatin1Char(';'));
    ASSERT_EQ(f.size(), 77);
    EXPECT_EQ(f[4], QStringLiteral("012345678901234"));
    EXPECT_EQ(f[6], QStringLiteral("Jl. Merdeka 1 Jakarta"));
    EXPECT_EQ(f[7], QStringLiteral("BP-1"));
    EXPECT_EQ(f[8], FormatDateTime(QStringLiteral("dd/mm/yyyy"), paid));
    EXPECT_EQ(f[51], QStringLiteral("18"));
    EXPECT_EQ(f[52], QStringLiteral("1000"));
    EXPECT_EQ(f[53], QStringLiteral("2"));
    EXPECT_EQ(f[54], QStringLiteral("20"));
    EXPECT_EQ(f[75], QStringLiteral("1000"));
    EXPECT_EQ(f[76], QStringLiteral("20"));

    // The list deletes the payment: the invoice owes again and the deletion is in the history.
    {
        ScriptedDialogs dialogs;
        dialogs.Answer(mrYes);
        payments.DBGrid->setCurrentCell(0, 0);
        payments.btnDelete->click();
    }
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APCheq")), 0);
    EXPECT_EQ(Read(QStringLiteral("select OWING from APInv where APInvoiceID = %1").arg(invoice)), Currency(1000));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from TRANSHISTORY where KINDCODE = 85 and STATUS = 2")), 1);
    EXPECT_EQ(payments.DBGrid->rowCount(), 0);
    ExpectBooksBalance();
}

// The fields of a row of the slip file as its reader takes them, every quoted field closed.
static QStringList SlipFields(const QString& line)
{
    bool closed = false;
    const QStringList out = testsupport::TaxFileFields(line, QLatin1Char(';'), &closed);
    EXPECT_TRUE(closed) << line.toStdString();
    return out;
}

// A vendor whose name and address hold the separator, a comma, double quotes and line breaks,
// and a slip number with a separator: the slip's row keeps its 77 fields and each text is read
// back whole (its line breaks as one blank, the row staying on its line).
TEST_F(PurchaseTaxFilesTest, AWithholdingSlipKeepsItsFieldsWhateverTheVendorsNameHolds)
{
    Exec(QStringLiteral("update PERSONDATA set NAME = 'CV \"Jaya; Abadi\", Tbk' || ascii_char(13) || ascii_char(10) || "
                        "'Cabang', TAXADDRESS1 = 'Jl. A;B', TAXADDRESS2 = 'Blok \"C\"' || ascii_char(10) || 'No. 2' "
                        "where ID = %1")
             .arg(Vendor));
    Commit();
    TDateTime paid;
    PaidWithPPh23("2", "1250.5", QStringLiteral("BP;9"), 2, paid);

    TfrmAPCheques payments(nullptr, Db.get(), Clerk);
    payments.chkDate->setChecked(false);
    const QStringList lines = ExportedSlips(payments);
    ASSERT_EQ(lines.size(), 2);
    const QStringList f = SlipFields(lines[1]);
    ASSERT_EQ(f.size(), 77);
    EXPECT_EQ(f[0], QStringLiteral("F113306"));
    EXPECT_EQ(f[4], QStringLiteral("012345678901234"));
    EXPECT_EQ(f[5], QStringLiteral("CV \"Jaya; Abadi\", Tbk Cabang"));
    EXPECT_EQ(f[6], QStringLiteral("Jl. A;B Blok \"C\" No. 2"));
    EXPECT_EQ(f[7], QStringLiteral("BP;9"));
    EXPECT_EQ(f[8], FormatDateTime(QStringLiteral("dd/mm/yyyy"), paid));
    // A name without any of them is written as it stands.
    TExportPPh23 plain;
    plain.SetPersonName(QStringLiteral("PT Maju"));
    EXPECT_EQ(plain.GetRow().split(QLatin1Char(';')).value(5), QStringLiteral("PT Maju"));
    // Interest: its own group with the whole gross, rate and withholding (2 % of 2,501).
    EXPECT_EQ(f[12], QStringLiteral("2501"));
    EXPECT_EQ(f[13], QStringLiteral("2"));
    EXPECT_EQ(f[14], QStringLiteral("50"));
    EXPECT_EQ(f[75], QStringLiteral("2501"));
    EXPECT_EQ(f[76], QStringLiteral("50"));
}

// The vendor-payment list as a clerk works it: each filter lists exactly the payments of a plain
// select of the same condition, in the list's order; "Export e-PPh23" is refused without the tax
// report right, and otherwise writes one row per withholding of the listed payments, read back
// against a plain select of those withholdings (a vendor whose name holds quotes, the separator
// and a line break keeps one row); a delete is refused without the right, asked and declined,
// refused while another user holds the payment, and done; another user's payment marks the list
// stale until Refresh.
TEST_F(PurchaseTaxFilesTest, ThePaymentListFiltersExportsWithholdingsAndDeletesAsAClerkWorksIt)
{
    Exec(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID, TAX1EXEMPTIONNO, TAXADDRESS1) values "
                        "(22, 'P22', 1, 'UD \"Sinar; Terang\"' || ascii_char(13) || ascii_char(10) || 'O''Neil', 1, "
                        "'02.345.678.9-012.345', 'Jl. B;C')"));
    Commit();
    const int first = PaidBill(Vendor, "1000", QStringLiteral("BP-1"));
    const int hostile = PaidBill(22, "2500", QStringLiteral("BP;2"));
    const int plain = PaidBill(Vendor, "700", QString());
    {
        // The third payment voided as its window voids it.
        auto pay = Payment(plain);
        pay->OnConfirmVoid = [](const QString&) { return true; };
        pay->SetVoid(true);
        pay->SaveAndCommit();
    }

    TfrmAPCheques payments(nullptr, Db.get(), Clerk);
    payments.show();
    const QString order = QStringLiteral(" order by C.CHEQUEDATE desc, C.SEQUENCENO desc");
    const auto select = [&](const QString& where) {
        return Column(QStringLiteral("select C.SEQUENCENO from APCHEQ C left join PERSONDATA V on V.ID = C.VENDORID where "
                                     "coalesce(C.RECONCILED, 0) <> 1 and ") + where + order);
    };
    // A new list: this month's unreconciled payments; the caption says so.
    EXPECT_TRUE(payments.chkDate->isChecked());
    EXPECT_TRUE(payments.CheckOutstanding->isChecked());
    EXPECT_TRUE(payments.Caption().contains(PaymentText::LIST_UNRECONCILED.Text())) << payments.Caption().toStdString();
    EXPECT_TRUE(payments.Caption().contains(ProjectResourceString::STR_SFiltered.Text()));
    payments.chkDate->setChecked(false);
    EXPECT_EQ(ShownNumbers(payments), select(QStringLiteral("1 = 1")));
    ASSERT_EQ(payments.Rows().size(), 3u);
    ShotsOnScreens(&payments, "frmAPCheques", "1600x1000");
    // One vendor; the vendors of one currency.
    payments.cboVendor->setCurrentIndex(payments.cboVendor->findData(22));
    Q_EMIT payments.cboVendor->activated(payments.cboVendor->currentIndex());
    EXPECT_EQ(ShownNumbers(payments), select(QStringLiteral("C.VENDORID = 22")));
    EXPECT_EQ(payments.PrintFilters().filter(QStringLiteral("APCHEQ_VENDORID.NAME#in#('UD")).size(), 1);
    payments.cboVendor->setCurrentIndex(0);
    payments.cboCurrency->setCurrentIndex(payments.cboCurrency->findData(1));
    Q_EMIT payments.cboCurrency->activated(payments.cboCurrency->currentIndex());
    EXPECT_EQ(ShownNumbers(payments), select(QStringLiteral("V.CURRENCYID = 1")));
    // Void or valid only.
    payments.optVoidYes->setChecked(true);
    EXPECT_EQ(ShownNumbers(payments), select(QStringLiteral("coalesce(C.VOID, 0) = 1")));
    EXPECT_EQ(payments.PrintFilters().filter(QStringLiteral("APCHEQ.VOID")).size(), 1);
    payments.optVoidNo->setChecked(true);
    EXPECT_EQ(ShownNumbers(payments), select(QStringLiteral("coalesce(C.VOID, 0) = 0")));
    // A reconciled payment shows only once "Unreconciled Only" is off.
    Exec(QStringLiteral("update APCHEQ set RECONCILED = 1 where CHEQUEID = %1").arg(first));
    Commit();
    payments.btnRefresh->click();
    EXPECT_EQ(ShownNumbers(payments), select(QStringLiteral("coalesce(C.VOID, 0) = 0")));
    payments.CheckOutstanding->setChecked(false);
    EXPECT_EQ(ShownNumbers(payments), Column(QStringLiteral("select C.SEQUENCENO from APCHEQ C where coalesce(C.VOID, 0) = 0") + order));
    EXPECT_FALSE(payments.Caption().contains(PaymentText::LIST_UNRECONCILED.Text()));
    // Cheque dates: the payments' own range; a range of last year lists none.
    payments.chkChequeDate->setChecked(true);
    payments.edtFromChequeDate->SetDate(EncodeDate(2000, 1, 1));
    payments.edtToChequeDate->SetDate(EncodeDate(2000, 1, 31));
    Q_EMIT payments.edtToChequeDate->editingFinished();
    EXPECT_EQ(ShownNumbers(payments), Column(QStringLiteral("select C.SEQUENCENO from APCHEQ C where coalesce(C.VOID, 0) = 0 and "
                                                            "C.CHEQUEDATE between '2000-01-01' and '2000-01-31'") + order));
    payments.chkChequeDate->setChecked(false);
    // Sorted by amount, then the other way round.
    payments.SortByColumn(TfrmAPCheques::ColAmount);
    EXPECT_EQ(ShownNumbers(payments), Column(QStringLiteral("select C.SEQUENCENO from APCHEQ C where coalesce(C.VOID, 0) = 0 "
                                                            "order by C.CHEQUEAMOUNT, C.SEQUENCENO")));
    payments.SortByColumn(TfrmAPCheques::ColAmount);
    EXPECT_EQ(ShownNumbers(payments), Column(QStringLiteral("select C.SEQUENCENO from APCHEQ C where coalesce(C.VOID, 0) = 0 "
                                                            "order by C.CHEQUEAMOUNT desc, C.SEQUENCENO desc")));
    // Reset: this month, every vendor, void or not; unreconciled only stays as the clerk set it.
    payments.btnResetClick();
    EXPECT_TRUE(payments.chkDate->isChecked());
    EXPECT_TRUE(payments.optVoidAll->isChecked());
    EXPECT_EQ(payments.cboVendor->currentIndex(), 0);
    payments.chkDate->setChecked(false);
    ASSERT_EQ(payments.Rows().size(), 3u);

    // e-PPh23 without the tax report right: refused with the menu's message, no file.
    const QString file = Dir.filePath(QStringLiteral("epph23.csv"));
    payments.ExportPPh23.AskFileName = [&] { return file; };
    QString shown;
    payments.ShowExportedFile = [&](const QString& f) { shown = f; };
    Exec(QStringLiteral("update USERS set TAXR = 0 where USERID = %1").arg(Clerk));
    Commit();
    {
        ScriptedDialogs dialogs;
        dialogs.Answer(mrOk);
        payments.ExportPPh23.Button->click();
        EXPECT_EQ(dialogs.Messages(), QStringList{ProjectResourceString::strMsg.Text()});
    }
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(shown.isEmpty());
    // With it: one row per withholding of the listed payments, as a plain select gives them.
    Exec(QStringLiteral("update USERS set TAXR = 1 where USERID = %1").arg(Clerk));
    Commit();
    payments.ExportPPh23.Button->click();
    EXPECT_EQ(shown, file);
    const QStringList lines = FileLines(file);
    const QStringList slips = Column(QStringLiteral("select c.PPH23NUMBER || '|' || cast(cast(c.PPH23AMOUNT as "
                                                    "integer) as varchar(20)) from APINVCHQ c where coalesce(c.PPH23AMOUNT, 0) <> 0 "
                                                    "order by c.CHEQUEID, c.SEQ"));
    ASSERT_EQ(slips.size(), 2);
    ASSERT_EQ(lines.size(), 1 + slips.size()) << lines.join(u'\n').toStdString();
    QStringList written;
    for (int i = 1; i < lines.size(); ++i) {
        const QStringList f = SlipFields(lines[i]);
        ASSERT_EQ(f.size(), 77) << lines[i].toStdString();
        written << f[7] + u'|' + f[76];
        if (f[7] == QLatin1String("BP;2"))
            EXPECT_EQ(f[5], QStringLiteral("UD \"Sinar; Terang\" O'Neil"));
    }
    written.sort();
    QStringList expected = slips;
    expected.sort();
    EXPECT_EQ(written, expected);
    // Only the listed payments: one vendor's list writes that vendor's slip alone.
    payments.cboVendor->setCurrentIndex(payments.cboVendor->findData(Vendor));
    Q_EMIT payments.cboVendor->activated(payments.cboVendor->currentIndex());
    payments.ExportPPh23.Button->click();
    ASSERT_EQ(FileLines(file).size(), 2);
    EXPECT_EQ(FileLines(file)[1].split(QLatin1Char(';'))[7], QStringLiteral("BP-1"));
    payments.cboVendor->setCurrentIndex(0);
    Q_EMIT payments.cboVendor->activated(0);

    // Delete: refused without the right, nothing asked.
    const auto select1 = [&] { return Rows(QStringLiteral("select count(*) from APCHEQ")); };
    const auto rowOf = [&](int id) {
        for (int i = 0; i < int(payments.Rows().size()); ++i)
            if (payments.Rows()[size_t(i)].ID == id)
                return i;
        return -1;
    };
    ASSERT_GE(rowOf(hostile), 0);
    payments.DBGrid->setCurrentCell(rowOf(hostile), 0);
    Exec(QStringLiteral("update USERS set MAKEPAYMENTD = 0 where USERID = %1").arg(Clerk));
    Commit();
    {
        ScriptedDialogs dialogs;
        dialogs.Answer(mrOk);
        payments.btnDelete->click();
        EXPECT_EQ(dialogs.Messages(), QStringList{ProjectResourceString::MSG_NOTALLOW_DELETE.Text()});
    }
    EXPECT_EQ(select1(), 3);
    Exec(QStringLiteral("update USERS set MAKEPAYMENTD = 1 where USERID = %1").arg(Clerk));
    Commit();
    const QString number = payments.Rows()[size_t(rowOf(hostile))].SequenceNo;
    // Asked by its form number; Cancel keeps it.
    {
        ScriptedDialogs dialogs;
        dialogs.Answer(mrCancel);
        payments.btnDelete->click();
        ASSERT_EQ(dialogs.Questions().size(), 1u);
        EXPECT_EQ(dialogs.Questions()[0].message, Format(PaymentText::LIST_DELETE_QUESTION.Text(), {number}));
    }
    EXPECT_EQ(select1(), 3);
    // Another user holds the payment with a change not committed: refused, nothing stored.
    {
        auto other = OpenCompany(Company.Path());
        TIBTransaction t;
        t.SetDefaultDatabase(other.get());
        t.StartTransaction();
        TIBSQL q;
        q.SetDatabase(other.get());
        q.SetTransaction(&t);
        q.SetSQLText(QStringLiteral("update APCHEQ set DESCRIPTION = 'dipegang' where CHEQUEID = %1").arg(hostile));
        q.ExecQuery();
        ScriptedDialogs dialogs;
        dialogs.Answer(mrOk);
        dialogs.Answer(mrOk);
        payments.btnDelete->click();
        EXPECT_EQ(dialogs.Questions().size(), 2u) << dialogs.Messages().join(u'|').toStdString();
        EXPECT_EQ(select1(), 3);
        t.Rollback();
    }
    // Done: the payment goes, the list follows.
    {
        ScriptedDialogs dialogs;
        dialogs.Answer(mrOk);
        payments.DBGrid->setCurrentCell(rowOf(hostile), 0);
        payments.btnDelete->click();
    }
    EXPECT_EQ(select1(), 2);
    EXPECT_EQ(rowOf(hostile), -1);
    // Its bill owes again.
    EXPECT_EQ(Read(QStringLiteral("select OWING from APInv where VendorID = 22")), Currency(2500));

    // Another user's payment: the list goes stale and reads it only at Refresh.
    EXPECT_FALSE(payments.IsStale());
    {
        const int bill = SavedInvoice("B", "1", "300");
        auto other = OpenCompany(Company.Path());
        auto pay = Payment(-1, Vendor, other.get());
        pay->TogglePayment(bill);
        pay->SaveAndCommit();
    }
    EXPECT_TRUE(WaitFor([&] { return payments.IsStale(); }));
    EXPECT_EQ(payments.Rows().size(), 2u);
    payments.btnRefresh->click();
    EXPECT_FALSE(payments.IsStale());
    EXPECT_EQ(payments.Rows().size(), 3u);
}

// The invoice a return without invoice made cannot be deleted from the invoice list; it goes
// with its return. Other users' invoices mark the list stale when their event comes; Refresh shows them.
TEST_F(PurchaseTaxFilesTest, TheInvoiceListGuardsReturnedInvoicesAndFollowsOtherUsers)
{
    SavedInvoice("A", "5", "1000");
    AllowReturnsBeyondInvoices();
    auto dm = Return();
    dm->SetWithoutInvoice(true);
    const int i = dm->AppendLine(QStringLiteral("A"));
    dm->SetLineQuantity(i, C("1"));
    dm->SetLinePrice(i, C("1000"));
    dm->OnConfirmCreatePI = [](const QString&) { return false; };
    dm->SaveAndCommit();
    const int made = dm->Header().APInvoiceID;
    ASSERT_GT(made, 0);
    TdmAPInvoices list(nullptr, false, Clerk, nullptr, Db.get());
    list.ConnectDatabase();
    EXPECT_EQ(MessageOf([&] { list.DeleteInvoice(made); }), DebitMemoText::RETURNED_INVOICE_LOCKED.Text());
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APINV where APINVOICEID = %1").arg(made)), 1);

    TfrmAPInvoices invoices(nullptr, Db.get(), Clerk, true);
    invoices.chkDate->setChecked(false);
    invoices.cbOutstand->setChecked(false);
    const int before = invoices.DBGrid->rowCount();
    SavedInvoice("B", "1", "700");
    invoices.EventAlert(QStringLiteral("RI_INVOICE"));   // not this list's
    EXPECT_EQ(invoices.DBGrid->rowCount(), before);
    EXPECT_FALSE(invoices.IsStale());
    invoices.EventAlert(QStringLiteral("AP_INVOICE"));
    EXPECT_TRUE(invoices.IsStale());
    EXPECT_EQ(invoices.DBGrid->rowCount(), before);
    invoices.btnRefresh->click();
    EXPECT_FALSE(invoices.IsStale());
    EXPECT_EQ(invoices.DBGrid->rowCount(), before + 1);
}
