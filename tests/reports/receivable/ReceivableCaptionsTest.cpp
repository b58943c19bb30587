// Every receivables report in a new installation speaks Indonesian and exports: each report of
// Laporan > Indeks Laporan, "Piutang Usaha & Pelanggan", and the lists printed by "Cetak" of the
// customer list and the receipt list, previewed on the receivables company, titles its columns,
// groups and footers without an English word; each report exported as CSV and XLSX holds the
// figures its preview shows, one of them checked against plain SQL over the sales tables.
#include "ReceivableAgingFixture.h"

#include "support/EnglishCaptions.h"
#include "support/ReportIndexClerk.h"

#include "report/ReportExport.h"
#include "sales/ARPaymentsForm.h"
#include "setup/PersonListForm.h"
#include "ui/AnchestorForm.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

using namespace receivableagingtest;

namespace {

// Adds to the receivables fixture the two things both caption tests and exports lean on: previews
// are swept up after each test, and the company's own texts are kept apart from the captions a
// report brings itself.
class ReceivableCaptionsTest : public ReceivableAgingTest {
protected:
    void TearDown() override
    {
        // A test deletes its preview at the end of each turn, but a failed ASSERT returns before
        // that delete. Whatever is still open goes here, ahead of the base fixture's teardown,
        // while the company it was previewed on still stands.
        for (TfrmReportPriview* w : testsupport::ShownReportPreviews())
            delete w;
        ReceivableAgingTest::TearDown();
    }
    // The texts the company's data puts in a report (names, numbers, notes).
    QSet<QString> DataTexts()
    {
        // Names and notes in the data may well be English ("Overseas Buyer"), which says nothing
        // about the report's own wording. When a report starts to print another free-text column,
        // its query belongs in this list too, or its contents can be taken for untranslated
        // captions.
        return testsupport::CompanyTexts(
            *Db, *Tr,
            {"select NAME from PERSONDATA", "select PERSONNO from PERSONDATA", "select ITEMDESCRIPTION from ITEM", "select ITEMNO from ITEM",
             "select ACCOUNTNAME from GLACCNT", "select DESCRIPTION from ARINV", "select DESCRIPTION from ARPMT", "select DESCRIPTION from ARREFUND",
             "select DESCRIPTION from APINV", "select DESCRIPTION from APCHEQ", "select ITEMOVDESC from ARINVDET", "select CURRENCYNAME from CURRENCY",
             "select COMPANYNAME from COMPANY", "select ADDRESSLINE1 from PERSONDATA", "select TERMNAME from TERMOPMT", "select CONTACT from PERSONDATA",
             "select TAXNAME from TAX", "select distinct TRANSDESCRIPTION from GLHIST"});
    }
    static QStringList EnglishOf(TfrmReportPriview& w, const QSet<QString>& data)
    {
        // The words an untranslated receivables caption would be likely to hold. Singular and
        // plural are given separately where both may appear, as with "Customer" and "Customers".
        return testsupport::EnglishCaptionsOf(w, data, {"Customer", "Customers", "Sales", "Salesman", "Receivable", "Receivables", "Statement",
                                                        "Invoices", "Receipts", "Payments", "Credit", "Debit", "Ledger", "History", "Aging",
                                                        "Subsidiary", "Commission", "Transaction", "Balances", "Amounts", "Owed", "Report"});
    }
};

TEST_F(ReceivableCaptionsTest, EveryReceivablesReportAndListTitlesItsColumnsInIndonesian)
{
    const QSet<QString> data = DataTexts();
    TfrmNvIndexReport* index = testsupport::ShowReportIndex(QStringLiteral("Piutang Usaha & Pelanggan"));
    const QStringList titles = testsupport::IndexTitles(index);
    // The loop below proves nothing on an empty or half-filled index, so a least number of titles
    // is asked for first. It is a lower bound, not the exact count: the ledger's analyses may or
    // may not stand in the group.
    EXPECT_GE(titles.size(), 10) << titles.join(u'|').toStdString();
    for (const QString& title : titles) {
        SCOPED_TRACE(title.toStdString());
        TfrmReportPriview* w = testsupport::ShowRangedReport(index, title, D(2026, 1, 1), D(2026, 3, 31));
        ASSERT_NE(w, nullptr) << title.toStdString() << " " << Errors.join(u'|').toStdString();
        const QStringList english = EnglishOf(*w, data);
        EXPECT_TRUE(english.isEmpty()) << title.toStdString() << ":\n  " << english.join(QStringLiteral("\n  ")).toStdString();
        delete w;
    }
    delete index;
    // The customer list and the receipt list printed from their windows.
    const struct {
        const char* Name;
        std::function<TAnchestorForm*()> Make;
    } lists[] = {
        {"customers", [&] { return CreateForm<TfrmPersonList>(nullptr, true, Db.get(), 1); }},
        {"receipts", [&] { return new TfrmARPayments(nullptr, Db.get(), 1); }},
    };
    for (const auto& l : lists) {
        SCOPED_TRACE(l.Name);
        // The window belongs to this turn and is destroyed at its end, after the preview printed
        // from it has been deleted.
        std::unique_ptr<TAnchestorForm> list(l.Make());
        auto* customers = dynamic_cast<TfrmPersonList*>(list.get());
        // The customer list gives its print button as a member; for the other window the cast
        // yields null and the button is looked up by object name. A renamed button therefore comes
        // back null and stops at the assertion below.
        QAbstractButton* print = customers ? static_cast<QAbstractButton*>(customers->btnPrint) : list->findChild<QAbstractButton*>(QStringLiteral("btnPrint"));
        ASSERT_NE(print, nullptr);
        TfrmReportPriview* w = testsupport::PrintShownList(list.get(), print);
        ASSERT_NE(w, nullptr) << l.Name << " " << Errors.join(u'|').toStdString();
        const QStringList english = EnglishOf(*w, data);
        EXPECT_TRUE(english.isEmpty()) << l.Name << ":\n  " << english.join(QStringLiteral("\n  ")).toStdString();
        delete w;
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// Each report of the index exported from its preview's export menu: the CSV and the workbook
// hold the figure the plain SQL computes.
TEST_F(ReceivableCaptionsTest, EveryReceivablesReportExportsTheFiguresItPrints)
{
    const auto balance = [&](int person) { return Sum(QStringLiteral("select AMOUNT from GET_PERSONBALANCE(%1, '2026-03-31', '2026-03-31')").arg(person)); };
    // There is no date in this query, so it agrees with a report as of 31 March 2026 only while
    // the fixture posts nothing later for this customer.
    const Currency receivable = Sum(QStringLiteral("select sum(H.BASEAMOUNT) from GLHIST H join GLACCNT G on G.GLACCOUNT = H.GLACCOUNT where "
                                                   "G.ACCOUNTTYPE = 8 and H.PERSONID = %1").arg(HomeCustomer));
    const Currency owing = Sum(QStringLiteral("select OWING from OWING_SI('2026-03-31', %1)").arg(TaxedInvoice));
    const Currency paid = Sum(QStringLiteral("select PAYMENTAMOUNT from ARINVPMT where PAYMENTID = %1").arg(PartReceipt));
    const Currency dollarTax = Sum(QStringLiteral("select sum(TAXAMOUNT) from VIEW_ARAPGLHIST(%1, '2026-01-01', '2026-03-31')").arg(DollarCustomer));
    const Currency cheque = Sum(QStringLiteral("select CHEQUEAMOUNT from ARPMT where PAYMENTID = %1").arg(PartReceipt));
    // A figure of zero could be found in an export by chance, so these two must be positive before
    // they are searched for.
    ASSERT_GT(owing, Currency());
    ASSERT_GT(dollarTax, Currency());
    // Figure is one amount the report has to print somewhere, not necessarily its total, which is
    // why several reports can share the same one.
    const struct {
        const char* Title;
        Currency Figure;
    } reports[] = {{"Ringkasan Umur Piutang", receivable},
                   {"Rincian Umur Piutang", owing},
                   {"Rincian Buku Besar Pembantu Piutang", balance(HomeCustomer)},
                   {"Ringkasan Buku Besar Pembantu Piutang", balance(HomeCustomer)},
                   {"Histori Piutang Usaha", dollarTax},
                   {"Rekening Koran Pelanggan", balance(HomeCustomer)},
                   {"Faktur Belum Lunas", owing},
                   {"Ringkasan Faktur Dibayar", paid},
                   {"Rincian Faktur Dibayar", paid},
                   {"Rincian Penerimaan Penjualan", paid},
                   {"Daftar Pelanggan", balance(HomeCustomer)},
                   {"Penerimaan Penjualan", cheque}};
    TfrmNvIndexReport* index = testsupport::ShowReportIndex(QStringLiteral("Piutang Usaha & Pelanggan"));
    const QStringList titles = testsupport::IndexTitles(index);
    // Every report the index lists is here, but for the ledger's analyses of the receivables,
    // which stand in the group once the ledger's reports are registered and are exported by
    // their own tests.
    QStringList listed;
    for (const auto& r : reports)
        listed << QLatin1String(r.Title);
    const QStringList analyses{QStringLiteral("Grafik Umur Piutang"), QStringLiteral("Grafik Periode Penagihan"),
                               QStringLiteral("Periode Penagihan per Pelanggan"), QStringLiteral("Periode Penagihan per Tipe Pelanggan")};
    // Compares both ways: each report in the table must be in the index, and what remains of the
    // index must be one of the analyses. "Grafik Umur Piutang" may remain or be absent; a newly
    // added report fails here until it gets a figure above.
    QStringList others = titles;
    for (const QString& t : listed) {
        EXPECT_TRUE(titles.contains(t)) << t.toStdString();
        others.removeAll(t);
    }
    for (const QString& t : others)
        EXPECT_TRUE(analyses.contains(t)) << t.toStdString();
    for (const auto& r : reports) {
        SCOPED_TRACE(r.Title);
        TfrmReportPriview* w = testsupport::ShowRangedReport(index, QLatin1String(r.Title), D(2026, 1, 1), D(2026, 3, 31));
        ASSERT_NE(w, nullptr) << Errors.join(u'|').toStdString();
        // A fresh directory for each report, removed with its files at the end of the turn, so an
        // export that writes nothing cannot pass on the previous report's file.
        QTemporaryDir dir;
        const QString csvPath = dir.filePath(QStringLiteral("report.csv")), xlsxPath = dir.filePath(QStringLiteral("report.xlsx"));
        // Set again in each turn because the paths lie in that turn's directory. Kinds other than
        // the workbook and the CSV get an empty path.
        TfrmReportPriview::SetExportFileAsker([&](TReportExportKind kind) {
            switch (kind) {
            case TReportExportKind::Xlsx: return xlsxPath;
            case TReportExportKind::Csv: return csvPath;
            default: return QString();
            }
        });
        auto* exportButton = w->findChild<QToolButton*>(QStringLiteral("BtnExcel"));
        ASSERT_NE(exportButton, nullptr);
        // Triggers the whole menu, so the order of its entries doesn't matter; the asker tells the
        // kinds apart. The files are read straight afterwards, so an export has to be finished
        // when trigger() returns.
        for (QAction* a : exportButton->menu()->actions())
            a->trigger();
        QFile csv(csvPath);
        ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
        const QString csvText = QString::fromUtf8(csv.readAll());
        EXPECT_TRUE(csvText.contains(Money(r.Figure))) << Money(r.Figure).toStdString() << "\n" << csvText.toStdString();
        QProcess unzip;
        // An XLSX file is a zip archive; "-p" writes all its parts to standard output as one text,
        // so no sheet has to be named. The unzip program must be on the path: the wait fails if it
        // cannot start or takes over 30 seconds.
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsxPath});
        ASSERT_TRUE(unzip.waitForFinished(30000));
        const QString xml = QString::fromUtf8(unzip.readAllStandardOutput());
        // The workbook holds the amount as printed, a number.
        const QString printed = Amount(Money(r.Figure).remove(u',')).ToString();
        EXPECT_TRUE(xml.contains(QStringLiteral("<v>%1</v>").arg(printed))) << printed.toStdString() << "\n" << xml.left(3000).toStdString();
        delete w;
    }
    delete index;
    // Errors is not cleared between reports, so a message raised by any of them, even one whose
    // figures were right, fails the test here.
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

} // namespace
