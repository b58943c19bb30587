/*
 * Builds two fiscal years of posted vouchers and gives tests the means to check financial analysis
 * reports against them. The ledger is laid down once per test in SetUp, and the query helpers then
 * total it by account type or for retained earnings, giving figures to compare with a report. The
 * window variant works on the same ledger but drives the real screens: it picks a report in the
 * index, fills the modal format form and hands back the preview that opens.
 */
#include "FinancialAnalysisFixture.h"

#include "support/ModalWindow.h"
#include "support/ReportIndexClerk.h"
#include "support/ReportPrintout.h"

#include "reports/designer/NvReportFormatsForm.h"
#include "reports/framework/NvIndexReport.h"
#include "reports/generator/ReportPriview.h"

#include <QtCore/QByteArray>
#include <QtTest/QTest>

namespace financialreporttest {

void FinancialAnalysisTest::SetUp()
{
    // The base set-up has to run first: the vouchers below also post to accounts such as 1110,
    // 1120, 1300 and 2300, which are not created here.
    FinancialReportsTest::SetUp();
    NewAccount("1400", "Persediaan Barang", 9, nullptr);
    NewAccount("1600", "Peralatan Kantor", 11, nullptr);
    NewAccount("1650", "Akumulasi Penyusutan Peralatan", 12, nullptr);
    NewAccount("2500", "Hutang Bank Jangka Panjang", 15, nullptr);
    NewAccount("3100", "Modal Disetor", 16, nullptr);
    NewAccount("3200", "Laba Ditahan", 16, nullptr);
    NewAccount("5100", "Harga Pokok Penjualan", 18, nullptr);
    NewAccount("7100", "Beban Bunga", 20, nullptr);
    NewAccount("8100", "Pendapatan Bunga", 21, nullptr);
    ExecCommit(QStringLiteral("update or insert into DEFACCNT (NAME, GLACCOUNT) values ('RETAINED_EARNING', '3200') matching (NAME)"));
    // 2025: capital paid in, goods bought on credit and sold on credit at a cost, equipment on
    // a loan, interest both ways and the year's depreciation, posted while 2025 was the fiscal
    // year.
    ExecCommit(QStringLiteral("update COMPANY set FISCALYEAR = 2025, STARTDATE = '2025-01-01'"));
    SaveVoucher(1, "2025-02-10", nullptr, {{"1120", "40000000"}, {"3100", "-40000000"}});
    SaveVoucher(1, "2025-03-15", nullptr, {{"1400", "12000000.5"}, {"2300", "-12000000.5", 0, 20}});
    // Sale and cost balance as separate pairs within one voucher. The cost takes account 1400 from
    // 12000000.5 down to 5000000.25, and the 2026 sale takes it on to 900000.25.
    SaveVoucher(1, "2025-05-20", nullptr, {{"1300", "18500000", 0, 10}, {"4100", "-18500000"}, {"5100", "7000000.25"}, {"1400", "-7000000.25"}});
    SaveVoucher(1, "2025-08-01", nullptr, {{"1600", "24000000"}, {"2500", "-24000000"}});
    SaveVoucher(1, "2025-11-30", nullptr, {{"7100", "350000"}, {"1120", "-350000"}});
    SaveVoucher(1, "2025-11-30", nullptr, {{"1120", "125000.75"}, {"8100", "-125000.75"}});
    SaveVoucher(1, "2025-12-31", nullptr, {{"6100", "1000000"}, {"1650", "-1000000"}});
    // The fiscal year moves on before the 2026 vouchers are saved and stays at 2026 for the test
    // itself.
    ExecCommit(QStringLiteral("update COMPANY set FISCALYEAR = 2026, STARTDATE = '2026-01-01'"));
    // 2026: a drawing on retained earnings, the receivable collected in part, the payable paid
    // in part, a second sale at a cost, interest and depreciation.
    SaveVoucher(1, "2026-01-20", nullptr, {{"3200", "2000000"}, {"1110", "-2000000"}});
    SaveVoucher(1, "2026-06-10", nullptr, {{"1120", "9000000.5"}, {"1300", "-9000000.5", 0, 10}});
    SaveVoucher(1, "2026-07-10", nullptr, {{"2300", "5000000", 0, 20}, {"1120", "-5000000"}});
    SaveVoucher(1, "2026-09-05", nullptr, {{"1300", "11250000.75", 0, 10}, {"4100", "-11250000.75"}, {"5100", "4100000"}, {"1400", "-4100000"}});
    SaveVoucher(1, "2026-10-31", nullptr, {{"7100", "275000"}, {"1120", "-275000"}});
    SaveVoucher(1, "2026-12-31", nullptr, {{"6100", "1200000"}, {"1650", "-1200000"}});
}

Currency FinancialAnalysisTest::TypesTo(const QString& types, TDateTime to)
{
    return RawTypes(types, TDateTime(), to);
}

Currency FinancialAnalysisTest::TypesIn(const QString& types, TDateTime from, TDateTime to)
{
    return RawTypes(types, from, to);
}

Currency FinancialAnalysisTest::RetainedIn(TDateTime from, TDateTime to)
{
    // BETWEEN takes in both end dates. The account is fixed and must stay the one SetUp stores as
    // RETAINED_EARNING.
    return Sum(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where GLACCOUNT = '3200' and TRANSDATE between '%1' and '%2'")
                   .arg(Iso(from), Iso(to)));
}

const char* FinancialAnalysisWindowTest::ClerkRights() const
{
    // Static, because the caller gets a bare pointer into this array, which must outlive the call.
    static const QByteArray rights = QByteArray(FinancialAnalysisTest::ClerkRights()) + ", CUSTOMERR = 1, VENDORR = 1";
    return rights.constData();
}

TfrmReportPriview* FinancialAnalysisWindowTest::Open(const QString& title, const std::function<void(TfrmNvReportFormats*)>& fill,
                                                     const QString& category)
{
    TfrmNvIndexReport* index = testsupport::ShowReportIndex(category);
    // Taken before the click, so that the new preview can be told from those already open.
    const QList<TfrmReportPriview*> before = testsupport::ShownReportPreviews();
    testsupport::ClickListRow(index->lvDetail, title);
    // Registered ahead of the Preview click, since the modal form holds that click until it
    // closes.
    testsupport::WhenModalShown<TfrmNvReportFormats>(index, [&](TfrmNvReportFormats* f) {
        f->ChoosePage(rfpFilters);
        f->pcFilterParameter->setCurrentWidget(f->TabSheet2);
        fill(f);
        QTest::mouseClick(f->btnOk, Qt::LeftButton);
        // A form still showing after OK is closed here, otherwise the modal loop would go on and
        // Open would not return.
        if (f->isVisible())
            QTest::mouseClick(f->btnClose, Qt::LeftButton);
    });
    QTest::mouseClick(index->btnPreview, Qt::LeftButton);
    TfrmReportPriview* w = testsupport::NewReportPreview(before);
    // A missing preview is recorded as a failure but does not stop the test, so callers can
    // receive null.
    EXPECT_NE(w, nullptr) << title.toStdString() << Errors.join(u'|').toStdString();
    return w;
}

void FinancialAnalysisWindowTest::TearDown()
{
    // Previews left open by a test go before the base fixture is torn down.
    for (TfrmReportPriview* w : testsupport::ShownReportPreviews())
        delete w;
    FinancialAnalysisTest::TearDown();
}

} // namespace financialreporttest
