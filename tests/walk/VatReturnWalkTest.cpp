// The month's VAT return in the real program, keys only: the built `kestrova` on a display of its
// own with a new installation's settings, a company made through File > New with the trading
// path's quick setup, its taxes and the customer's VAT, a range of tax invoice numbers (Daftar >
// Lain-lain > Nomor Pajak), and the sales of the month from quotation to receipt. Laporan >
// PPN/PPN BM (e-Spt, e-Faktur), "Baru": the return of the month, its pages reached with
// Ctrl+PageDown, the invoice's tax date typed into its row, and on the page "Ekspor
// e-SPT/e-Faktur" the output-tax file of e-Faktur written through the button's drop-down and the
// save dialog. The file is read back and its rows compared with the invoice the
// closed company file holds. The screenshots stay in walk-shots/vat-return.

#include "support/CompanyFixture.h"
#include "support/QStringPrint.h"
#include "support/RealProgram.h"
#include "support/WalkSteps.h"
#include "walk/FeatureWalk.h"
#include "walk/ReportWalk.h"
#include "walk/TradingWalk.h"
#include "walk/WalkCompany.h"

#include "rtl/Currency.h"

#include <QtCore/QDate>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <gtest/gtest.h>

using namespace testsupport;
using namespace testsupport::walktitles;

class VatReturnWalk : public TWalkTest {
protected:
    VatReturnWalk() : TWalkTest(QStringLiteral("ppn.gdb")) {}
    QStringList Rows(const QString& sql) const { return RowsOnFile(Company(), sql); }
    QString OutputTaxFile() const { return FFolder.path() + QStringLiteral("/pajak-keluaran.csv"); }
};

namespace vatwalk {

using reportwalk::Shown;

// The range of tax invoice numbers the invoices take theirs from.
constexpr const char* FirstTaxNumber = "010.000-27.00000001";
constexpr const char* LastTaxNumber = "010.000-27.00000100";
constexpr const char* FixedTaxNumber = "010.000-27";

// Daftar > Lain-lain > Nomor Pajak (D, L, N), "Baru" (Alt+R): Dari, Tab, Sampai, Tab, Tetap, Tab,
// the space bar on Aktif, Ctrl+S.
void TaxNumberRange(TXClerk& clerk)
{
    ASSERT_TRUE(clerk.ActivateStarting(MainWindow)) << ShownTitles(clerk);
    OpenMenu(clerk, {QStringLiteral("d"), QStringLiteral("l"), QStringLiteral("n")});
    clerk.WaitUntilIdle(QStringLiteral("the page shown"));
    Shown(clerk, QStringLiteral("tax-numbers"));
    clerk.Press(QStringLiteral("alt+r"));
    clerk.WaitUntilIdle(QStringLiteral("the card shown"));
    Shown(clerk, QStringLiteral("tax-number-card"));
    clerk.Type(QString::fromLatin1(FirstTaxNumber));
    clerk.Press(QStringLiteral("Tab"));
    clerk.Type(QString::fromLatin1(LastTaxNumber));
    clerk.Press(QStringLiteral("Tab"));
    clerk.Type(QString::fromLatin1(FixedTaxNumber));
    clerk.Press({QStringLiteral("Tab"), QStringLiteral("space")});
    Shown(clerk, QStringLiteral("tax-number-typed"));
    clerk.Press(QStringLiteral("ctrl+s"));
    Shown(clerk, QStringLiteral("tax-number-saved"));
}

// The customer's tax registration number (NPWP) the tax invoices name.
constexpr const char* CustomerNpwp = "012345678901000";

// Daftar > Pelanggan: the customer the wizard made (the second line, under the general one), Ubah
// (Alt+U), on its page Penjualan (Alt+P) "Pajak 1" = PPN, Tab past "Pajak 2", "Nomor Pajak" the
// NPWP; Ctrl+S.
void VatCustomer(TXClerk& clerk)
{
    ASSERT_TRUE(clerk.ActivateStarting(MainWindow)) << ShownTitles(clerk);
    OpenMenu(clerk, {QStringLiteral("d"), QStringLiteral("p")});
    clerk.Press({QStringLiteral("Down"), QStringLiteral("alt+u")});
    clerk.Press(QStringLiteral("alt+p"));
    clerk.Type(QStringLiteral("PPN"));
    clerk.Press({QStringLiteral("Tab"), QStringLiteral("Tab")});
    clerk.Type(QString::fromLatin1(CustomerNpwp));
    clerk.Press(QStringLiteral("Tab"));
    Shown(clerk, QStringLiteral("customer-card"));
    clerk.Press(QStringLiteral("ctrl+s"));
    Shown(clerk, QStringLiteral("customer-saved"));
}

// Laporan > PPN/PPN BM (e-Spt, e-Faktur) (L, P): the list of returns; "Baru" (Alt+R).
void NewReturn(TXClerk& clerk)
{
    ASSERT_TRUE(clerk.ActivateStarting(MainWindow)) << ShownTitles(clerk);
    OpenMenu(clerk, {QStringLiteral("l"), QStringLiteral("p")});
    clerk.WaitUntilIdle(QStringLiteral("the page shown"));
    Shown(clerk, QStringLiteral("returns"));
    clerk.Press(QStringLiteral("alt+r"));
    clerk.WaitUntilIdle(QStringLiteral("the return shown"));
    Shown(clerk, QStringLiteral("return-new"));
}

// Ctrl+PageDown that many times: the return's pages one after the other.
void NextPage(TXClerk& clerk, int times, const QString& step)
{
    clerk.Press(QStringList(times, QStringLiteral("ctrl+Next")));
    Shown(clerk, step);
}

// On "Pajak Keluaran" (the next page, the keyboard in its grid) the invoice's row as the return
// offers it, ticked "II.1"; Tab twice to its "Tgl Faktur Pajak", the day typed, Enter.
void DateTheTaxInvoice(TXClerk& clerk, const QDate& day)
{
    ASSERT_NO_FATAL_FAILURE(NextPage(clerk, 1, QStringLiteral("return-output")));
    clerk.Press({QStringLiteral("Tab"), QStringLiteral("Tab")});
    clerk.Type(walkcompany::Typed(day));
    clerk.Press(QStringLiteral("Return"));
    Shown(clerk, QStringLiteral("return-output-dated"));
}

// "Ekspor e-SPT/e-Faktur" (six pages on, past "Saldo Awal", the keyboard on its first box, "Pelanggan"); Tab past
// "Pemasok", "di Pajak Keluaran" and the two date boxes' ticks to "Ekspor e-Faktur", Alt+Down for
// its list of files, its third entry "Pajak Keluaran" (Down three times, Enter); in "Ekspor Pajak
// Keluaran" the file's path typed over what it offers, Enter.
void ExportOutputTax(TXClerk& clerk, const QString& file)
{
    ASSERT_NO_FATAL_FAILURE(NextPage(clerk, 6, QStringLiteral("return-export")));
    clerk.Press(QStringList(5, QStringLiteral("Tab")));
    clerk.Press(QStringLiteral("alt+Down"));
    Shown(clerk, QStringLiteral("return-export-list"));
    clerk.Press({QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Down")});
    Shown(clerk, QStringLiteral("return-export-entry"));
    clerk.Press(QStringLiteral("Return"));
    const QString dialog = QStringLiteral("Ekspor Pajak Keluaran");
    ASSERT_TRUE(clerk.WaitForWindow(dialog)) << ShownTitles(clerk);
    clerk.WaitUntilIdle(QStringLiteral("the dialog shown"));
    Shown(clerk, QStringLiteral("return-export-dialog"));
    clerk.Press(QStringLiteral("ctrl+a"));
    clerk.Type(file);
    clerk.Press(QStringLiteral("Return"));
    ASSERT_TRUE(clerk.WaitUntilGone(dialog)) << ShownTitles(clerk);
    clerk.WaitUntilIdle(QStringLiteral("the file written"));
    Shown(clerk, QStringLiteral("return-exported"));
    ASSERT_TRUE(QFile::exists(file)) << file.toStdString() << " " << ShownTitles(clerk);
}

} // namespace vatwalk

TEST_F(VatReturnWalk, TheMonthsReturnWritesTheOutputTaxFileOfItsInvoices)
{
    using namespace tradingwalk;
    using namespace vatwalk;
    TXDisplay display(WalkScreenSize());
    TRealProgram program(display, Home());
    TXClerk clerk(display, WalkShotFolder(QStringLiteral("vat-return")));
    ASSERT_NO_FATAL_FAILURE(CreateCompanyAndSignIn(clerk, Company()));
    ASSERT_TRUE(clerk.ActivateStarting(MainWindow));
    clerk.Press({QStringLiteral("alt+j"), QStringLiteral("s")});
    ASSERT_NO_FATAL_FAILURE(QuickSetup(clerk));
    // The quick setup named the company: the main window's caption names it and its file.
    QStringList named;
    for (int waited = 0; waited < 20 && named.isEmpty(); ++waited) {
        named = clerk.WindowTitles().filter(QStringLiteral(" - PT Dagang Makmur "));
        if (named.isEmpty())
            clerk.Settle(500);
    }
    ASSERT_EQ(named.size(), 1) << ShownTitles(clerk);
    EXPECT_TRUE(named[0].startsWith(MainWindow) && named[0].endsWith(QStringLiteral("[%1]").arg(Company()))) << ShownTitles(clerk);
    ASSERT_NO_FATAL_FAILURE(TaxCards(clerk));
    ASSERT_NO_FATAL_FAILURE(VatCustomer(clerk));
    ASSERT_NO_FATAL_FAILURE(CloseWindowsThroughMenuBar(clerk));
    ASSERT_NO_FATAL_FAILURE(TaxNumberRange(clerk));
    ASSERT_NO_FATAL_FAILURE(CloseWindowsThroughMenuBar(clerk));
    ASSERT_NO_FATAL_FAILURE(SalesCycle(clerk));
    ASSERT_NO_FATAL_FAILURE(CloseWindowsThroughMenuBar(clerk));
    ASSERT_NO_FATAL_FAILURE(NewReturn(clerk));
    const QDate today = QDate::currentDate();
    ASSERT_NO_FATAL_FAILURE(DateTheTaxInvoice(clerk, today));
    ASSERT_NO_FATAL_FAILURE(ExportOutputTax(clerk, OutputTaxFile()));
    // "Simpan & Tutup" (Ctrl+S): the return kept.
    clerk.Press(QStringLiteral("ctrl+s"));
    Shown(clerk, QStringLiteral("return-saved"));
    ASSERT_NO_FATAL_FAILURE(CloseWindowsThroughMenuBar(clerk));
    ASSERT_NO_FATAL_FAILURE(LeaveThroughFileExit(clerk, program));
    // ---- the file: the three header rows of e-Faktur's import, then for each taxed invoice of the
    // month its FK row and an OF row for each of its lines
    QFile file(OutputTaxFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n")));
    QList<QStringList> rows;
    static const QRegularExpression field(QStringLiteral("\"([^\"]*)\""));
    for (const QString& line : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        QStringList fields;
        for (const QRegularExpressionMatch& m : field.globalMatch(line))
            fields << m.captured(1);
        rows << fields;
    }
    ASSERT_GE(rows.size(), 3) << text.toStdString();
    EXPECT_EQ(rows[0].mid(0, 4), (QStringList{QStringLiteral("FK"), QStringLiteral("KD_JENIS_TRANSAKSI"), QStringLiteral("FG_PENGGANTI"),
                                              QStringLiteral("NOMOR_FAKTUR")}));
    EXPECT_EQ(rows[1].value(0), QStringLiteral("LT"));
    EXPECT_EQ(rows[2].value(0), QStringLiteral("OF"));

    const QDate first(today.year(), today.month(), 1), last(today.year(), today.month(), today.daysInMonth());
    const QStringList invoices = Rows(QStringLiteral("select a.ARINVOICEID || '|' || a.INVOICENO || '|' || a.TAXFORMNUMBER || '|' || a.TAXDATE "
                                                     "|| '|' || p.TAX1EXEMPTIONNO || '|' || p.NAME from ARINV a join PERSONDATA p on p.ID = "
                                                     "a.CUSTOMERID where a.TAX1AMOUNT > 0 and a.INVOICEDATE between '%1' and '%2' order by "
                                                     "a.INVOICENO").arg(first.toString(Qt::ISODate), last.toString(Qt::ISODate)));
    ASSERT_EQ(invoices.size(), 1);
    int at = 3;
    for (const QString& invoice : invoices) {
        const QStringList i = invoice.split(u'|');
        SCOPED_TRACE(i[1].toStdString());
        const auto sum = [&](const char* sql) { return featurewalk::SumOnFile(Company(), QString::fromLatin1(sql).arg(i[0])); };
        // the base: the goods less the invoice's discount; the VAT as stored
        const Currency goods = sum("select QUANTITY * UNITPRICE from ARINVDET where ARINVOICEID = %1"),
                       discount = sum("select CASHDISCOUNT from ARINV where ARINVOICEID = %1"),
                       vat = sum("select TAX1AMOUNT from ARINV where ARINVOICEID = %1");
        ASSERT_LT(at, rows.size()) << text.toStdString();
        const QStringList& fk = rows[at++];
        ASSERT_EQ(fk.size(), 20) << text.toStdString();
        EXPECT_EQ(fk[0], QStringLiteral("FK"));
        // the tax invoice's number in its digits, the month and year of the return, the tax date as
        // the file writes dates, the buyer's NPWP and name
        EXPECT_EQ(fk[3], QString(i[2]).remove(QRegularExpression(QStringLiteral("[^0-9]"))));
        EXPECT_EQ(fk[4], QStringLiteral("%1").arg(today.month(), 2, 10, QLatin1Char('0')));
        EXPECT_EQ(fk[5], QString::number(today.year()));
        EXPECT_EQ(fk[6], QDate::fromString(i[3], Qt::ISODate).toString(QStringLiteral("dd/MM/yyyy")));
        EXPECT_EQ(fk[6], today.toString(QStringLiteral("dd/MM/yyyy")));
        EXPECT_EQ(fk[7], i[4]);
        EXPECT_EQ(fk[7], QString::fromLatin1(CustomerNpwp));
        EXPECT_EQ(fk[8], i[5]);
        EXPECT_EQ(Currency::FromString(fk[10]), goods - discount);
        EXPECT_EQ(Currency::FromString(fk[11]), vat);
        EXPECT_EQ(fk[18], QStringLiteral("No Invoice : ") + i[1]);
        // a line's row: the item, its price and quantity, its gross, its share of the discount, its
        // base and VAT; the shares and the VAT add up to the invoice's
        const QStringList lines = Rows(QStringLiteral("select ITEMNO || '|' || UNITPRICE || '|' || QUANTITY from ARINVDET where "
                                                      "ARINVOICEID = %1 order by SEQ").arg(i[0]));
        Currency discounts, vats, bases;
        for (const QString& line : lines) {
            const QStringList l = line.split(u'|');
            ASSERT_LT(at, rows.size()) << text.toStdString();
            const QStringList& of = rows[at++];
            ASSERT_EQ(of.size(), 11) << text.toStdString();
            EXPECT_EQ(of[0], QStringLiteral("OF"));
            EXPECT_EQ(of[1], l[0]);
            EXPECT_EQ(Currency::FromString(of[3]), Currency::FromString(l[1]));
            EXPECT_EQ(Currency::FromString(of[4]), Currency::FromString(l[2]));
            EXPECT_EQ(Currency::FromString(of[5]), Currency::FromString(l[1]) * Currency::FromString(l[2]));
            EXPECT_EQ(Currency::FromString(of[5]) - Currency::FromString(of[6]), Currency::FromString(of[7]));
            discounts += Currency::FromString(of[6]);
            bases += Currency::FromString(of[7]);
            vats += Currency::FromString(of[8]);
        }
        EXPECT_EQ(discounts, discount);
        EXPECT_EQ(bases, goods - discount);
        EXPECT_EQ(vats, vat);
    }
    EXPECT_EQ(at, rows.size()) << text.toStdString();
    // the return kept, its invoice reported
    EXPECT_EQ(Rows(QStringLiteral("select PPNYEAR || '|' || FROMPERIOD || '|' || TOPERIOD from PPN1106")),
              QStringList{QStringLiteral("%1|%2|%2").arg(today.year()).arg(today.month())});
}
