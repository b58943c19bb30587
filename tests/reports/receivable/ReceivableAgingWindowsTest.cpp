// The receivables aging as a clerk opens it: Laporan > Indeks Laporan, "Piutang Usaha &
// Pelanggan", the summary and the detail chosen, their format window (shown first with a new
// installation's settings) given the date and OK; the preview shows the figures of the sales
// tables, saves a PDF and exports; the summary's amounts open the aging detail of their customer
// at the same date (a number with an apostrophe and "%" filters exactly), the detail's cells open
// their invoice, an aging range of 0 is refused in the format window and a clerk without the
// customer-report right gets the message.
#include "ReceivableAgingFixture.h"

#include "support/ReportIndexClerk.h"

#include "core/UserPrivilage.h"
#include "report/PreparedPages.h"
#include "reports/designer/NvReportFormatsForm.h"
#include "reports/framework/NvIndexReport.h"
#include "reports/generator/NvReportGenerator.h"
#include "reports/generator/ReportPriview.h"
#include "rtl/SysUtils.h"
#include "ui/AnchestorForm.h"
#include "vcl/DBCtrls.h"

#include <QtCore/QRegularExpression>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <map>

using namespace receivableagingtest;

namespace {

class ReceivableAgingWindowsTest : public ReceivableAgingTest {
protected:
    void TearDown() override
    {
        for (TfrmReportPriview* w : testsupport::ShownReportPreviews())
            delete w;
        ReceivableAgingTest::TearDown();
    }
    static TfrmNvIndexReport* ReceivablesIndex() { return testsupport::ShowReportIndex(QStringLiteral("Piutang Usaha & Pelanggan")); }
    static TfrmNvIndexReport* PayablesIndex() { return testsupport::ShowReportIndex(QStringLiteral("Utang Usaha & Pemasok")); }
    // "Tampilkan" on the report of that title; the format window gets the aging date (and the
    // aging range, when given) typed and OK. What the window said when it stayed open is in
    // Errors.
    static TfrmReportPriview* Show(TfrmNvIndexReport* index, const QString& title, TDateTime day, const QString& agingRange = {},
                                   bool* stayed = nullptr, TDateTime from = TDateTime())
    {
        return testsupport::ShowRangedReport(index, title, from, day, agingRange, stayed);
    }
};

TEST_F(ReceivableAgingWindowsTest, TheSummarySavesAPdfExportsAndEachAmountOpensTheCustomersAgingDetail)
{
    TfrmNvIndexReport* index = ReceivablesIndex();
    const QStringList titles = testsupport::IndexTitles(index);
    for (const char* t : {"Ringkasan Umur Piutang", "Rincian Umur Piutang"})
        EXPECT_TRUE(titles.contains(QLatin1String(t))) << titles.join(u'|').toStdString();
    TfrmReportPriview* w = Show(index, QStringLiteral("Ringkasan Umur Piutang"), D(2026, 3, 31), QStringLiteral("15"));
    ASSERT_NE(w, nullptr) << Errors.join(u'|').toStdString();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Ringkasan Umur Piutang"));
    testsupport::PreviewExports files;
    ASSERT_NO_FATAL_FAILURE(testsupport::ExportPreview(*w, QStringLiteral("aging"), files));
    // The rupiah customer's receivable balance, the dollar customer's dollars (but what the journal
    // voucher charged on the ledger alone) and rupiah tax part.
    const Currency home = Sum(QStringLiteral("select sum(H.BASEAMOUNT) from GLHIST H join GLACCNT G on G.GLACCOUNT = H.GLACCOUNT where "
                                             "G.ACCOUNTTYPE = 8 and H.PERSONID = %1").arg(HomeCustomer));
    const Currency dollars = Sum(QStringLiteral("select sum(PRIMEAMOUNT) from GLHIST where GLACCOUNT = '1202' and PERSONID = %1 and SOURCE <> 'GL'").arg(DollarCustomer));
    const Currency tax = Sum(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where GLACCOUNT = '1201' and PERSONID = %1").arg(DollarCustomer));
    ASSERT_GT(tax, Currency());
    testsupport::ExpectExportsShow(files,
                                   {QStringLiteral("Ringkasan Umur Piutang"), QStringLiteral("1-15"), QStringLiteral("16-30"), QStringLiteral(">60"),
                                    QStringLiteral("CV O'Neil 100%_Jaya"), Money(home), Money(dollars), QStringLiteral("+ ") + Money(tax)},
                                   Money(home), home.ToString());

    // Every amount of a customer opens the aging detail of that customer at the same date: the
    // odd customer's opens its own invoice only, not the look-alike's.
    const QStringList tags = testsupport::PreviewDrillTags(*w, QStringLiteral("REPORTDRILL"));
    ASSERT_FALSE(tags.isEmpty());
    for (const QString& t : tags)
        EXPECT_TRUE(t.contains(QLatin1String("TNvxReportARAgingDet")) && t.contains(QLatin1String("ARINV_CUSTOMERID.PERSONNO"))) << t.toStdString();
    QStringList own;
    for (const QString& t : tags)
        if (t.contains(QLatin1String("12%")))
            own << t;
    EXPECT_EQ(own.size(), 7) << "the customer's seven amounts\n" << tags.join(u'\n').toStdString();
    ASSERT_FALSE(own.isEmpty());
    TfrmReportPriview* detail = testsupport::DrillPreview(*w, own.value(0));
    ASSERT_NE(detail, nullptr) << Errors.join(u'|').toStdString();
    EXPECT_EQ(detail->windowTitle(), QStringLiteral("Rincian Umur Piutang"));
    const QString csvDetail = testsupport::PreviewPagesCsv(*detail);
    const QString number = Rows(QStringLiteral("select INVOICENO from ARINV where ARINVOICEID = %1").arg(OddInvoice)).value(0);
    EXPECT_TRUE(csvDetail.contains(number)) << csvDetail.toStdString();
    EXPECT_TRUE(csvDetail.contains(QLatin1String("31 Mar 2026"))) << csvDetail.toStdString();
    for (int other : {LookAlikeInvoice, TaxedInvoice, DollarInvoice}) {
        const QString no = Rows(QStringLiteral("select INVOICENO from ARINV where ARINVOICEID = %1").arg(other)).value(0);
        EXPECT_FALSE(csvDetail.contains(no)) << no.toStdString() << "\n" << csvDetail.toStdString();
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

TEST_F(ReceivableAgingWindowsTest, TheDetailPrintsEachInvoiceOwingAndItsCellsOpenTheInvoice)
{
    TfrmNvIndexReport* index = ReceivablesIndex();
    TfrmReportPriview* w = Show(index, QStringLiteral("Rincian Umur Piutang"), D(2026, 2, 28));
    ASSERT_NE(w, nullptr) << Errors.join(u'|').toStdString();
    const QString csv = testsupport::PreviewPagesCsv(*w);
    for (const QString& row : Rows(QStringLiteral("select A.INVOICENO || '|' || O.OWING from ARINV A, OWING_SI('2026-02-28', A.ARINVOICEID) O "
                                                  "where O.OWING <> 0"))) {
        EXPECT_TRUE(csv.contains(row.section(u'|', 0, 0))) << row.toStdString() << "\n" << csv.toStdString();
        EXPECT_TRUE(csv.contains(Money(Currency::FromString(row.section(u'|', 1))))) << row.toStdString() << "\n" << csv.toStdString();
    }
    const QStringList tags = testsupport::PreviewDrillTags(*w, QStringLiteral("TShowPage_SalesInvoice"));
    EXPECT_FALSE(tags.filter(QStringLiteral("<RELATIONID>%1</RELATIONID>").arg(TaxedInvoice)).isEmpty()) << tags.join(u'\n').toStdString();
    EXPECT_FALSE(tags.filter(QStringLiteral("<RELATIONID>%1</RELATIONID>").arg(DollarInvoice)).isEmpty()) << tags.join(u'\n').toStdString();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// The basis the clerk picks on the format window's aging page ("Tanggal Faktur" or "Tanggal Jatuh
// Tempo") reaches the procedure: each rupiah customer's total, not-yet-due and five buckets
// printed are what AR_AGINGPAYMENT gives for that basis.
TEST_F(ReceivableAgingWindowsTest, TheAgingBasisChosenInTheFormatWindowAgesTheSummary)
{
    std::map<int, QString> printedBy;
    for (const int basis : {0, 1}) {
        SCOPED_TRACE(basis);
        TfrmNvIndexReport* index = ReceivablesIndex();
        TfrmReportPriview* w = testsupport::ShowRangedReport(index, QStringLiteral("Ringkasan Umur Piutang"), TDateTime(), D(2026, 3, 31), {},
                                                             nullptr, [&](TfrmNvReportFormats* f) {
                                                                 f->ChoosePage(rfpAging);
                                                                 QRadioButton* b = basis == 0 ? f->rbAgeDueDate : f->rbAgeInvDate;
                                                                 QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
                                                             });
        ASSERT_NE(w, nullptr) << Errors.join(u'|').toStdString();
        const QString csv = testsupport::PreviewPagesCsv(*w);
        for (const QString& row : Rows(QStringLiteral("select P.NAME, A.OWINGP, A.NOTYET, A.OWING1, A.OWING2, A.OWING3, A.OWING4, A.OWING5 from "
                                                      "AR_AGINGPAYMENT('2026-03-31', 30, %1) A join PERSONDATA P on P.ID = A.CUSTOMERID where "
                                                      "P.CURRENCYID = 1").arg(basis))) {
            QStringList cells = row.split(u':');
            for (int i = 1; i < cells.size(); ++i)
                cells[i] = Money(Currency::FromString(cells[i]));
            const QRegularExpression line(u';' + QRegularExpression::escape(cells.join(u';')) + QStringLiteral("(;|\\r?\\n|$)"));
            EXPECT_TRUE(csv.contains(line)) << cells.join(u';').toStdString() << "\n" << csv.toStdString();
        }
        printedBy[basis] = csv.section(QStringLiteral("Dicetak pada"), 0, 0);
        delete w;
        delete index;
    }
    // The two bases age the month's termed invoices apart.
    EXPECT_NE(printedBy[0], printedBy[1]);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

TEST_F(ReceivableAgingWindowsTest, AnAgingRangeOfNoDaysIsRefusedInTheFormatWindow)
{
    TfrmNvIndexReport* index = ReceivablesIndex();
    for (const char* title : {"Ringkasan Umur Piutang", "Rincian Umur Piutang"}) {
        for (const char* range : {"0", "00"}) {
            Errors.clear();
            bool stayed = false;
            EXPECT_EQ(Show(index, QLatin1String(title), D(2026, 3, 31), QLatin1String(range), &stayed), nullptr) << title << range;
            EXPECT_TRUE(stayed) << title << " " << range;
            ASSERT_EQ(Errors.size(), 1) << title << " " << range;
            EXPECT_TRUE(Errors[0].contains(QLatin1String("Rentang Umur Laporan"))) << Errors[0].toStdString();
        }
    }
}

TEST_F(ReceivableAgingWindowsTest, AClerkWithoutTheCustomerReportRightGetsTheMessageAndNoReport)
{
    ExecCommit(QStringLiteral("update USERS set CUSTOMERR = 0 where USERID = 1"));
    GetUserPrivilage()->Reload();
    TfrmNvIndexReport* index = ReceivablesIndex();
    for (const char* title : {"Ringkasan Umur Piutang", "Rincian Umur Piutang"}) {
        Errors.clear();
        EXPECT_EQ(testsupport::PreviewWithoutFormat(index, QLatin1String(title)), nullptr) << title;
        EXPECT_EQ(Errors, QStringList{QStringLiteral("Anda tidak mempunyai hak untuk melihat laporan ini.")}) << title;
    }
}

} // namespace

namespace {

// The subsidiary ledgers and histories from the index of either side: each previews its figure
// for the first quarter; the receivables summary saves a PDF and exports, and its amounts open
// the detail of their customer (by the number as it stands) over the same dates; a movement of
// the detail opens its document.
TEST_F(ReceivableAgingWindowsTest, TheLedgersPreviewFromTheIndexAndTheirAmountsOpenTheDetailAndTheDocuments)
{
    const auto balance = [&](int person, int column) {
        return Currency::FromString(Rows(QStringLiteral("select AMOUNT, AMOUNTDC from GET_PERSONBALANCE(%1, '2026-03-31', '2026-03-31')").arg(person))
                                        .value(0)
                                        .section(u':', column, column));
    };
    const struct {
        bool Receivables;
        const char* Title;
        Currency Figure;
    } reports[] = {{true, "Rincian Buku Besar Pembantu Piutang", balance(HomeCustomer, 0)},
                   {true, "Ringkasan Buku Besar Pembantu Piutang", balance(DollarCustomer, 1)},
                   {true, "Histori Piutang Usaha", Sum(QStringLiteral("select sum(TAXAMOUNT) from VIEW_ARAPGLHIST(%1, '2026-01-01', '2026-03-31')").arg(DollarCustomer))},
                   {false, "Rincian Buku Besar Pembantu Utang", balance(HomeVendor, 0)},
                   {false, "Ringkasan Buku Besar Pembantu Utang", balance(DollarVendor, 1)},
                   {false, "Histori Utang Usaha", Sum(QStringLiteral("select sum(PRIMEAMOUNT) from VIEW_ARAPGLHIST(%1, '2026-01-01', '2026-03-31')").arg(HomeVendor))}};
    for (const auto& r : reports) {
        SCOPED_TRACE(r.Title);
        TfrmNvIndexReport* index = r.Receivables ? ReceivablesIndex() : PayablesIndex();
        TfrmReportPriview* w = Show(index, QLatin1String(r.Title), D(2026, 3, 31), {}, nullptr, D(2026, 1, 1));
        ASSERT_NE(w, nullptr) << Errors.join(u'|').toStdString();
        EXPECT_EQ(w->windowTitle(), QLatin1String(r.Title));
        const QString csv = testsupport::PreviewPagesCsv(*w);
        EXPECT_TRUE(csv.contains(Money(r.Figure))) << Money(r.Figure).toStdString() << "\n" << csv.toStdString();
        // The receivables history's movements open their documents: the invoice and the return.
        if (r.Receivables && QLatin1String(r.Title) == QLatin1String("Histori Piutang Usaha")) {
            const QStringList tags = testsupport::PreviewDrillTags(*w, QStringLiteral("MODULEDRILL"));
            EXPECT_FALSE(tags.filter(QStringLiteral("<PAGENAME>TShowPage_SalesInvoice</PAGENAME><RELATIONID>%1</RELATIONID>").arg(OddInvoice)).isEmpty())
                << tags.join(u'\n').toStdString();
            EXPECT_FALSE(tags.filter(QStringLiteral("<PAGENAME>TShowPage_SalesReturn</PAGENAME><RELATIONID>%1</RELATIONID>").arg(Return)).isEmpty())
                << tags.join(u'\n').toStdString();
        }
        delete w;
        delete index;
    }

    TfrmNvIndexReport* index = ReceivablesIndex();
    TfrmReportPriview* w = Show(index, QStringLiteral("Ringkasan Buku Besar Pembantu Piutang"), D(2026, 3, 31), {}, nullptr, D(2026, 1, 1));
    ASSERT_NE(w, nullptr) << Errors.join(u'|').toStdString();
    testsupport::PreviewExports files;
    ASSERT_NO_FATAL_FAILURE(testsupport::ExportPreview(*w, QStringLiteral("subs"), files));
    testsupport::ExpectExportsShow(files,
                                   {QStringLiteral("Ringkasan Buku Besar Pembantu Piutang"), QStringLiteral("CV O'Neil 100%_Jaya"),
                                    Money(balance(HomeCustomer, 0)), QStringLiteral("+ ") + Money(balance(DollarCustomer, 1))},
                                   Money(balance(HomeCustomer, 0)), balance(HomeCustomer, 0).ToString());

    // The odd customer's amounts open its own detail only, not the look-alike's.
    QStringList own;
    for (const QString& t : testsupport::PreviewDrillTags(*w, QStringLiteral("REPORTDRILL")))
        if (t.contains(QLatin1String("TNvxReportARSubsidiaryDet")) && t.contains(QLatin1String("12%")))
            own << t;
    ASSERT_FALSE(own.isEmpty());
    TfrmReportPriview* detail = testsupport::DrillPreview(*w, own.value(0));
    ASSERT_NE(detail, nullptr) << Errors.join(u'|').toStdString();
    EXPECT_EQ(detail->windowTitle(), QStringLiteral("Rincian Buku Besar Pembantu Piutang"));
    const QString detailCsv = testsupport::PreviewPagesCsv(*detail);
    EXPECT_TRUE(detailCsv.contains(QLatin1String("CV O'Neil 100%_Jaya"))) << detailCsv.toStdString();
    EXPECT_FALSE(detailCsv.contains(QLatin1String("CV O'Neil 100xxJaya"))) << detailCsv.toStdString();
    EXPECT_FALSE(detailCsv.contains(QLatin1String("PT Pelanggan"))) << detailCsv.toStdString();
    // Its movements open their documents: the invoice and the return.
    const QStringList tags = testsupport::PreviewDrillTags(*detail, QStringLiteral("MODULEDRILL"));
    EXPECT_FALSE(tags.filter(QStringLiteral("<PAGENAME>TShowPage_SalesInvoice</PAGENAME><RELATIONID>%1</RELATIONID>").arg(OddInvoice)).isEmpty())
        << tags.join(u'\n').toStdString();
    EXPECT_FALSE(tags.filter(QStringLiteral("<PAGENAME>TShowPage_SalesReturn</PAGENAME><RELATIONID>%1</RELATIONID>").arg(Return)).isEmpty())
        << tags.join(u'\n').toStdString();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// The ledgers' format window offers "only the customers with transactions", ticked: a customer
// without a ledger row in the period is listed only once the clerk takes the tick off.
TEST_F(ReceivableAgingWindowsTest, TheLedgersListTheCustomersWithoutMovementsOnlyWhenTheClerkAsks)
{
    for (const char* title : {"Rincian Buku Besar Pembantu Piutang", "Ringkasan Buku Besar Pembantu Piutang"}) {
        for (const bool untick : {false, true}) {
            SCOPED_TRACE(std::string(title) + (untick ? " unticked" : " as it comes"));
            TfrmNvIndexReport* index = ReceivablesIndex();
            QString text;
            bool ticked = false, shown = false;
            TfrmReportPriview* w = testsupport::ShowRangedReport(
                index, QLatin1String(title), D(2026, 3, 1), D(2026, 3, 31), {}, nullptr, [&](TfrmNvReportFormats* f) {
                    QCheckBox* box = f->cbShowOnlyHaveTrans;
                    shown = box->isVisible();
                    text = box->text();
                    ticked = box->isChecked();
                    if (untick && shown)
                        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
                });
            ASSERT_NE(w, nullptr) << Errors.join(u'|').toStdString();
            EXPECT_TRUE(shown);
            EXPECT_TRUE(ticked);
            EXPECT_EQ(text, QStringLiteral("Hanya tampilkan Pelanggan yang mempunyai transaksi"));
            const QString csv = testsupport::PreviewPagesCsv(*w);
            // A customer is listed when it has a ledger row of March, or once the tick is off.
            for (const QString& row : Rows(QStringLiteral("select P.NAME || '|' || (select count(*) from GLHIST H where H.PERSONID = P.ID and "
                                                          "H.TRANSDATE between '2026-03-01' and '2026-03-31') from PERSONDATA P where "
                                                          "P.PERSONTYPE = 0"))) {
                const QString name = row.section(u'|', 0, 0);
                EXPECT_EQ(csv.contains(u';' + name + u';'), untick || row.section(u'|', 1).toInt() > 0) << name.toStdString() << "\n"
                                                                                                      << csv.toStdString();
            }
            delete w;
            delete index;
        }
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// The opening balance a ledger detail prints above each person's movements opens the aging
// detail of that person (the odd customer's number with its apostrophe and "%" exactly) at the
// ledger's first date, in the person's currency.
TEST_F(ReceivableAgingWindowsTest, ALedgersOpeningBalanceOpensTheAgingDetailOfItsPersonAtTheFirstDate)
{
    const struct {
        bool Receivables;
        const char* Ledger;
        const char* Aging;
        const char* AgingTitle;
        int Person;
        const char* Own;
        const char* Other;
        TDateTime From;
    } cases[] = {{true, "Rincian Buku Besar Pembantu Piutang", "TNvxReportARAgingDet", "Rincian Umur Piutang", OddCustomer, "CV O'Neil 100%_Jaya",
                  "CV O'Neil 100xxJaya", D(2026, 2, 16)},
                 {true, "Rincian Buku Besar Pembantu Piutang", "TNvxReportARAgingDet", "Rincian Umur Piutang", DollarCustomer, "Overseas Buyer",
                  "PT Pelanggan", D(2026, 3, 1)},
                 {false, "Rincian Buku Besar Pembantu Utang", "TNvxReportAPAgingDet", "Rincian Umur Utang", HomeVendor, "CV Pemasok",
                  "Overseas Supplier", D(2026, 2, 10)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Ledger) + " " + c.Own);
        TfrmNvIndexReport* index = c.Receivables ? ReceivablesIndex() : PayablesIndex();
        TfrmReportPriview* w = Show(index, QLatin1String(c.Ledger), D(2026, 3, 31), {}, nullptr, c.From);
        ASSERT_NE(w, nullptr) << Errors.join(u'|').toStdString();
        const QString number = Rows(QStringLiteral("select PERSONNO from PERSONDATA where ID = %1").arg(c.Person)).value(0);
        const QString currency = Rows(QStringLiteral("select C.CURRENCYNAME from PERSONDATA P join CURRENCY C on C.CURRENCYID = P.CURRENCYID "
                                                     "where P.ID = %1").arg(c.Person)).value(0);
        // The opening balance of the person at the first date is printed and drills.
        const QString first = FormatDateTime(QStringLiteral("yyyy-mm-dd"), c.From);
        const Currency opening = Sum(QStringLiteral("select AMOUNT from GET_PERSONBALANCE(%1, '%2', '%2')").arg(c.Person).arg(first));
        ASSERT_NE(opening, Currency());
        EXPECT_TRUE(testsupport::PreviewPagesCsv(*w).contains(Money(opening))) << Money(opening).toStdString();
        QStringList own;
        for (const QString& t : testsupport::PreviewDrillTags(*w, QStringLiteral("REPORTDRILL")))
            if (t.contains(QLatin1String(c.Aging)) && t.contains(QStringLiteral("PERSONNO#LIKE#'%1'").arg(QString(number).replace(u'\'', QLatin1String("''")))))
                own << t;
        ASSERT_FALSE(own.isEmpty()) << testsupport::PreviewDrillTags(*w, QStringLiteral("REPORTDRILL")).join(u'\n').toStdString();
        TfrmReportPriview* aging = testsupport::DrillPreview(*w, own.value(0));
        ASSERT_NE(aging, nullptr) << Errors.join(u'|').toStdString();
        EXPECT_EQ(aging->windowTitle(), QLatin1String(c.AgingTitle));
        // At the ledger's first date: what the person owed then, in its currency, and no other person.
        EXPECT_EQ(aging->Generator()->Definition().Date("PARAMDATE1"), c.From);
        const QString csv = testsupport::PreviewPagesCsv(*aging);
        for (const QString& t : {QString(QLatin1String(c.Own)), currency, Money(opening)})
            EXPECT_TRUE(csv.contains(t)) << t.toStdString() << "\n" << csv.toStdString();
        EXPECT_FALSE(csv.contains(QLatin1String(c.Other))) << csv.toStdString();
        delete aging;
        delete w;
        delete index;
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

TEST_F(ReceivableAgingWindowsTest, AClerkWithoutTheLedgerRightsGetsTheMessageAndNoLedger)
{
    ExecCommit(QStringLiteral("update USERS set CUSTOMERR = 0, VENDORR = 0 where USERID = 1"));
    GetUserPrivilage()->Reload();
    for (const bool receivables : {true, false}) {
        TfrmNvIndexReport* index = receivables ? ReceivablesIndex() : PayablesIndex();
        for (const char* title : receivables ? std::vector<const char*>{"Rincian Buku Besar Pembantu Piutang", "Histori Piutang Usaha"}
                                             : std::vector<const char*>{"Ringkasan Buku Besar Pembantu Utang", "Histori Utang Usaha"}) {
            Errors.clear();
            EXPECT_EQ(testsupport::PreviewWithoutFormat(index, QLatin1String(title)), nullptr) << title;
            EXPECT_EQ(Errors, QStringList{QStringLiteral("Anda tidak mempunyai hak untuk melihat laporan ini.")}) << title;
        }
        delete index;
    }
}

} // namespace
