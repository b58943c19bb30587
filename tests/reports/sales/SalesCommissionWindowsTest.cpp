// The salesmen's commissions as a clerk opens them: with the company keeping categories (its
// other settings as a new installation has them) Laporan > Indeks Laporan, "Laporan Penjualan"
// lists the four commission reports, each chosen, its format window given March and OK (the
// per-invoice ones show their analysis); the
// preview and its CSV export give each salesman the commission his rules pay on the figures the
// test computes from the sales tables, the ledger and the item history. Without categories
// the commissions are not listed.
#include "SalesReportsFixture.h"

#include "support/ReportIndexClerk.h"

#include "core/UserPrivilage.h"
#include "core/UtilityAmount.h"
#include "report/ReportExport.h"
#include "reports/framework/NvIndexReport.h"
#include "reports/generator/ReportPriview.h"

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

using namespace salesreporttest;

namespace {

const char* const InvoicePeriod = "Komisi Penjual per Periode atas Faktur";
const char* const ItemPeriod = "Komisi Penjual per Periode atas Barang";
const char* const InvoiceInvoice = "Komisi Penjual per Faktur atas Faktur";
const char* const ItemInvoice = "Komisi Penjual per Faktur atas Barang";

class SalesCommissionWindowsTest : public SalesReportWindowTest {
protected:
    // The preview's rows, each its non-empty cells.
    static QList<QStringList> PreviewRows(TfrmReportPriview& w)
    {
        QList<QStringList> rows;
        for (const QString& row : testsupport::PreviewPagesCsv(w).split(QRegularExpression(QStringLiteral("\r?\n"))))
            if (const QStringList cells = testsupport::ReportRowCells(row); !cells.isEmpty())
                rows << cells;
        return rows;
    }
    // The CSV the preview's export menu writes.
    static QString ExportedCsv(TfrmReportPriview& w)
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("commission.csv"));
        TfrmReportPriview::SetExportFileAsker([&](TReportExportKind kind) { return kind == TReportExportKind::Csv ? path : QString(); });
        auto* exportButton = w.findChild<QToolButton*>(QStringLiteral("BtnExcel"));
        EXPECT_NE(exportButton, nullptr);
        if (exportButton)
            for (QAction* a : exportButton->menu()->actions())
                a->trigger();
        TfrmReportPriview::SetExportFileAsker({});
        QFile csv(path);
        return csv.open(QIODevice::ReadOnly) ? QString::fromUtf8(csv.readAll()).remove(u'"') : QString();
    }
    // Budi's sales of March net of his return, as the ledger holds them on the revenue accounts.
    Currency BudiSales()
    {
        return Sum(QStringLiteral(
            "select -sum(G.BASEAMOUNT) from GLHIST G where G.GLACCOUNT in ('4101', '4102', '4201', '4301') and G.TRANSDATE between "
            "'2026-03-01' and '2026-03-31' and ((G.TRANSTYPE = 'INV' and G.INVOICEID in (select ARINVOICEID from ARINV where SALESMANID = 1)) "
            "or (G.TRANSTYPE = 'RTR' and G.INVOICEID in (select R.ARREFUNDID from ARREFUND R join ARINV I on I.ARINVOICEID = R.ARINVOICEID "
            "where coalesce(R.SALESMANID, I.SALESMANID) = 1)))"));
    }
};

TEST_F(SalesCommissionWindowsTest, WithCategoriesTheIndexListsTheCommissionsAndEachPaysTheRule)
{
    // Without categories the commissions stay out of the index.
    UseCategory(false);
    TfrmNvIndexReport* index = testsupport::ShowReportIndex(QStringLiteral("Laporan Penjualan"));
    const QStringList plain = testsupport::IndexTitles(index);
    delete index;
    for (const char* t : {InvoicePeriod, ItemPeriod, InvoiceInvoice, ItemInvoice})
        EXPECT_FALSE(plain.contains(QLatin1String(t))) << t;
    UseCategory(true);
    index = testsupport::ShowReportIndex(QStringLiteral("Laporan Penjualan"));
    const QStringList titles = testsupport::IndexTitles(index);

    // The rules, applied here to the month's figures. Budi: 2.5% of his period's sales, to four
    // decimals half away from zero, and 100 for every two sacks he sold net of the one taken back.
    const Currency sales = BudiSales();
    const Currency invoiceCommission = ExactToCurrency(TExactDecimal{__int128(sales.Raw()) * 25, 7}, TRounding::HalfAway);
    const Currency sacks =
        Sum(QStringLiteral("select sum(D.QUANTITY) from ARINVDET D join ARINV A on A.ARINVOICEID = D.ARINVOICEID where D.ITEMNO = 'A' and "
                           "A.SALESMANID = 1 and A.DELIVERYORDER = 0 and A.INVOICEDATE between '2026-03-01' and '2026-03-31'")) -
        Sum(QStringLiteral("select coalesce(sum(D.QUANTITY), 0) from ARREFDET D join ARREFUND R on R.ARREFUNDID = D.ARREFUNDID join ARINV I on "
                           "I.ARINVOICEID = R.ARINVOICEID where D.ITEMNO = 'A' and coalesce(R.SALESMANID, I.SALESMANID) = 1 and R.INVOICEDATE "
                           "between '2026-03-01' and '2026-03-31'"));
    const Currency itemCommission = Currency(100 * (sacks.Raw() / Currency(2).Raw()));
    // Ani, per invoice: 50 on an invoice of at least 5,000 of sales, 10 for every service on it.
    const Currency dollarSales = Sum(QStringLiteral("select -sum(BASEAMOUNT) from GLHIST where INVOICEID = %1 and TRANSTYPE = 'INV' and "
                                                    "GLACCOUNT in ('4101', '4102', '4201', '4301')").arg(DollarInvoice));
    const Currency services = Sum(QStringLiteral("select sum(QUANTITY) from ARINVDET where ARINVOICEID = %1 and ITEMNO = 'S'").arg(DollarInvoice));
    const Currency aniInvoice = dollarSales >= Currency(5000) ? Currency(50) : Currency();
    const Currency aniItems = Currency(10 * (services.Raw() / Currency(1).Raw()));
    ASSERT_GT(sales, Currency());
    EXPECT_EQ(sacks, Currency(6));

    const struct {
        const char* Title;
        const char* Salesman;
        const char* Row;
        std::vector<Currency> Figures;
        const char* Absent;
    } reports[] = {{InvoicePeriod, "Budi Santoso", "Budi Santoso", {sales, invoiceCommission}, nullptr},
                   {ItemPeriod, "Budi Santoso", "Semen", {Currency(6), itemCommission}, nullptr},
                   // The per-invoice reports show their analysis: the salesman's (and item's) row.
                   {InvoiceInvoice, "Ani Wijaya", "Ani Wijaya", {dollarSales, aniInvoice}, "Budi Santoso"},
                   {ItemInvoice, "Ani Wijaya", "Jasa pasang", {dollarSales, aniItems}, "Budi Santoso"}};
    for (const auto& r : reports) {
        SCOPED_TRACE(r.Title);
        ASSERT_TRUE(titles.contains(QLatin1String(r.Title))) << titles.join(u'|').toStdString();
        TfrmReportPriview* w = testsupport::ShowRangedReport(index, QLatin1String(r.Title), D(2026, 3, 1), D(2026, 3, 31));
        ASSERT_NE(w, nullptr) << Errors.join(u'|').toStdString();
        EXPECT_EQ(w->windowTitle(), QLatin1String(r.Title));
        const QList<QStringList> rows = PreviewRows(*w);
        const QString csv = testsupport::PreviewPagesCsv(*w);
        // The salesman's, his item's or his invoice's row holds the figures; the commission is on
        // it or on the commission line under his totals.
        EXPECT_TRUE(csv.contains(QLatin1String(r.Salesman))) << r.Salesman << "\n" << csv.toStdString();
        QStringList row;
        for (const QStringList& cells : rows)
            if (row.isEmpty() && cells.contains(QLatin1String(r.Row)))
                row = cells;
        ASSERT_FALSE(row.isEmpty()) << r.Row << "\n" << csv.toStdString();
        QStringList commissionRow;
        for (const QStringList& cells : rows)
            if (cells.contains(QStringLiteral("Komisi")))
                commissionRow = cells;
        const Currency commission = r.Figures.back();
        EXPECT_TRUE(row.contains(Money(commission)) || commissionRow.contains(Money(commission)))
            << Money(commission).toStdString() << " in " << row.join(u'|').toStdString() << "\n" << csv.toStdString();
        for (const Currency& f : r.Figures)
            EXPECT_TRUE(csv.contains(Money(f))) << Money(f).toStdString() << "\n" << csv.toStdString();
        if (r.Absent)
            EXPECT_FALSE(csv.contains(QLatin1String(r.Absent))) << r.Absent;
        // The export holds the commission as the preview shows it.
        EXPECT_TRUE(ExportedCsv(*w).contains(Money(commission))) << Money(commission).toStdString();
        delete w;
    }
    delete index;
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// Opened from the index, the per-invoice commissions show their analysis first: one row per
// salesman (and item) with the sums of its invoices' sales, cost, profit and commission, no
// invoice of its own, and no grand total over the salesmen (the item analysis totals each
// salesman's items).
TEST_F(SalesCommissionWindowsTest, ThePerInvoiceCommissionsOpenFromTheIndexAsTheirAnalysis)
{
    UseCategory(true);
    TfrmNvIndexReport* index = testsupport::ShowReportIndex(QStringLiteral("Laporan Penjualan"));
    const Currency sales = Sum(QStringLiteral("select -sum(BASEAMOUNT) from GLHIST where INVOICEID = %1 and TRANSTYPE = 'INV' and "
                                              "GLACCOUNT in ('4101', '4102', '4201', '4301')").arg(DollarInvoice));
    const Currency cost = Sum(QStringLiteral("select coalesce(cast(sum(-QUANTITY * COST) as numeric(18,4)), 0) from ITEMHIST where "
                                             "INVOICEID = %1 and TXTYPE = 'S'").arg(DollarInvoice));
    const struct {
        const char* Title;
        QStringList Row;
        Currency Commission;
    } reports[] = {{InvoiceInvoice, {QStringLiteral("Ani Wijaya")}, Currency(50)},
                   {ItemInvoice, {QStringLiteral("Ani Wijaya"), QStringLiteral("Jasa pasang")}, Currency(30)}};
    for (const auto& r : reports) {
        SCOPED_TRACE(r.Title);
        TfrmReportPriview* w = testsupport::ShowRangedReport(index, QLatin1String(r.Title), D(2026, 3, 1), D(2026, 3, 31));
        ASSERT_NE(w, nullptr) << Errors.join(u'|').toStdString();
        const QString csv = testsupport::PreviewPagesCsv(*w);
        QStringList row;
        for (const QStringList& cells : PreviewRows(*w))
            if (row.isEmpty() && cells.mid(0, r.Row.size()) == r.Row)
                row = cells;
        EXPECT_EQ(row.mid(r.Row.size()), (QStringList{Money(sales), Money(cost), Money(sales - cost), Money(r.Commission)})) << csv.toStdString();
        EXPECT_FALSE(csv.contains(QLatin1String("US-0307"))) << "the analysis lists no invoice\n" << csv.toStdString();
        // No grand total over the salesmen; the item analysis totals each salesman's items.
        QStringList grand, salesman;
        for (const QString& line : csv.split(QRegularExpression(QStringLiteral("\r?\n")))) {
            const QStringList cells = line.split(u';');
            if (cells.value(1) == QLatin1String("Total"))
                grand = cells;
            if (r.Row.size() == 2 && cells.value(2) == QLatin1String("Total"))
                salesman = cells.mid(3);
        }
        EXPECT_TRUE(grand.isEmpty()) << "there is no grand total\n" << csv.toStdString();
        if (r.Row.size() == 2)
            EXPECT_EQ(salesman, (QStringList{Money(sales), Money(cost), Money(sales - cost), Money(r.Commission)})) << csv.toStdString();
        delete w;
    }
    delete index;
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// A clerk who lacks either the sales-report or the commission right gets the message and no
// preview of a per-invoice commission.
TEST_F(SalesCommissionWindowsTest, APerInvoiceCommissionNeedsBothRights)
{
    UseCategory(true);
    for (const char* rights : {"SALESR = 1, COMMISSION = 0", "SALESR = 0, COMMISSION = 1"}) {
        ExecCommit(QStringLiteral("update USERS set %1 where USERID = 1").arg(QLatin1String(rights)));
        GetUserPrivilage()->Reload();
        for (const char* title : {InvoiceInvoice, ItemInvoice}) {
            SCOPED_TRACE(std::string(rights) + " " + title);
            Errors.clear();
            TfrmNvIndexReport* index = testsupport::ShowReportIndex(QStringLiteral("Laporan Penjualan"));
            EXPECT_EQ(testsupport::PreviewWithoutFormat(index, QLatin1String(title)), nullptr);
            EXPECT_EQ(Errors, QStringList{QStringLiteral("Anda tidak mempunyai hak untuk melihat laporan ini.")});
            delete index;
        }
    }
}

} // namespace
