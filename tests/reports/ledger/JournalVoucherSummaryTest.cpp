// The journal voucher summary over the ledger company (an other payment in February, an other
// deposit in March and journals on both sides of them): the journals of the dates, both ends in,
// newest first and of one day the higher number first, never a payment or a deposit, against a
// plain query over JV; without the journal-voucher view right the report does not open. The
// journal-voucher list's "Cetak" prints it over the dates the clerk typed, in the list's own
// order (of one day the higher number first).
#include "LedgerReportsFixture.h"

#include "support/ReportPrintout.h"

#include "core/CompanyData.h"
#include "core/UserPrivilage.h"
#include "data/IBCustomDataSet.h"
#include "ledger/JVsForm.h"
#include "ledger/JVsFormDM.h"
#include "reports/generator/ReportPriview.h"
#include "reports/ledger/JournalReports.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "vcl/DBCtrls.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>

#include <utility>

using namespace ledgerreporttest;

namespace {

class JournalVoucherSummaryTest : public LedgerReportsTest {
protected:
    void SetUp() override
    {
        LedgerReportsTest::SetUp();
        BuildCompany();
        // Two more journals on the day of the deposit and one on the day of the payment.
        SaveVoucher(1, "2026-03-04", nullptr, {{"6200", "1000"}, {"1110", "-1000"}});
        SaveVoucher(1, "2026-03-04", nullptr, {{"6100", "2000"}, {"1110", "-2000"}});
        SaveVoucher(1, "2026-02-10", nullptr, {{"6100", "3000"}, {"1120", "-3000"}});
    }
    // The voucher numbers the summary prints, in their order.
    QStringList Numbers(TDateTime from, TDateTime to)
    {
        auto r = Report<TNvxReportJournalVoucherSummary>(from, to);
        QStringList numbers;
        for (const QString& row : Printed(*r))
            if (const QStringList cells = Cells(row); cells.size() >= 4 && cells[1].endsWith(QLatin1String("2026")))
                numbers << cells[0];
        return numbers;
    }
};

} // namespace

TEST_F(JournalVoucherSummaryTest, TheJournalsOfTheDatesPrintNewestFirstWithoutPaymentsAndDeposits)
{
    ASSERT_EQ(Rows(QStringLiteral("select count(*) from JV where TRANSTYPE in ('PMT', 'DPT') and TRANSDATE in ('2026-02-10', '2026-03-04')")),
              QStringList{QStringLiteral("2")});
    const struct {
        TDateTime From, To;
    } ranges[] = {{D(2026, 2, 10), D(2026, 3, 4)}, // the payment's and the deposit's days are the ends
                  {D(2026, 3, 4), D(2026, 3, 4)},  // one day
                  {D(2026, 1, 1), D(2026, 12, 31)}};
    for (const auto& r : ranges) {
        const QStringList expected = Rows(QStringLiteral("select JVNUMBER from JV where TRANSDATE between '%1' and '%2' and TRANSTYPE <> 'PMT' "
                                                         "and TRANSTYPE <> 'DPT' order by TRANSDATE desc, JVNUMBER desc")
                                              .arg(r.From.ToQDate().toString(Qt::ISODate), r.To.ToQDate().toString(Qt::ISODate)));
        ASSERT_FALSE(expected.isEmpty());
        EXPECT_EQ(Numbers(r.From, r.To), expected) << r.From.ToQDate().toString(Qt::ISODate).toStdString();
    }
    // The two journals of the deposit's day, the higher number first.
    const QStringList day = Numbers(D(2026, 3, 4), D(2026, 3, 4));
    ASSERT_EQ(day.size(), 2);
    EXPECT_GT(day[0], day[1]);
    // The payment's day holds the journal alone (payments and deposits are numbered on their own).
    EXPECT_EQ(Numbers(D(2026, 2, 10), D(2026, 2, 10)), Rows(QStringLiteral("select JVNUMBER from JV where TRANSDATE = '2026-02-10' and TRANSTYPE = 'JV'")));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

TEST_F(JournalVoucherSummaryTest, AClerkWithoutTheJournalVoucherViewRightCannotOpenIt)
{
    ExecCommit(QStringLiteral("update USERS set JVR = 0 where USERID = 1"));
    GetUserPrivilage()->Reload();
    QString message;
    try {
        Report<TNvxReportJournalVoucherSummary>(D(2026, 3, 1), D(2026, 3, 31));
    } catch (const Exception& e) {
        message = e.Message();
    }
    EXPECT_EQ(message, QStringLiteral("Anda tidak mempunyai hak untuk melihat laporan ini."));
    // The financial-report right alone does not open it.
    ExecCommit(QStringLiteral("update USERS set JVR = 1 where USERID = 1"));
    GetUserPrivilage()->Reload();
    EXPECT_NO_THROW(Report<TNvxReportJournalVoucherSummary>(D(2026, 3, 1), D(2026, 3, 31)));
}

TEST_F(JournalVoucherSummaryTest, TheVoucherListPrintsTheSummaryOfItsDatesInItsOwnOrder)
{
    auto company = TKestrovaGlobalData::Create<TCompanyData>();
    company->Reload();
    SetCompanyData(std::move(company));
    auto* list = CreateForm<TfrmJVs>(nullptr, 1, 1, Db.get());
    list->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list));
    if (!list->chkDate->isChecked())
        QTest::mouseClick(list->chkDate, Qt::LeftButton);
    // The clerk types the dates, the first before the last.
    for (const auto& [edit, date] : {std::pair{list->edtFromDate, D(2026, 3, 4)}, std::pair{list->edtToDate, D(2026, 3, 15)}}) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, FormatDateTime(FormatSettings().ShortDateFormat, date));
        QTest::keyClick(edit, Qt::Key_Tab);
        QApplication::processEvents();
    }
    ASSERT_EQ(list->edtToDate->Date().ToQDate(), QDate(2026, 3, 15));
    const QList<TfrmReportPriview*> before = testsupport::ShownReportPreviews();
    QTest::mouseClick(list->btnPrint, Qt::LeftButton);
    QApplication::processEvents();
    TfrmReportPriview* shown = nullptr;
    for (TfrmReportPriview* w : testsupport::ShownReportPreviews())
        if (!before.contains(w))
            shown = w;
    ASSERT_NE(shown, nullptr) << Errors.join(u'|').toStdString();
    EXPECT_EQ(shown->windowTitle(), QStringLiteral("Ringkasan Bukti Jurnal"));
    QStringList printed;
    for (const QString& row : testsupport::PreviewPagesCsv(*shown).split(u'\n'))
        if (const QStringList cells = Cells(row); cells.size() >= 4 && cells[1].endsWith(QLatin1String("2026")))
            printed << cells[0];
    // The journals of the dates, in the order the list shows them.
    QStringList listed;
    TDataSet& ds = list->Module()->qryJV;
    for (ds.First(); !ds.Eof(); ds.Next())
        listed << ds.FieldByName(QStringLiteral("JVNUMBER"))->AsString();
    QStringList stored = Rows(QStringLiteral("select JVNUMBER from JV where TRANSDATE between '2026-03-04' and '2026-03-15' and TRANSTYPE = 'JV'"));
    EXPECT_EQ(printed, listed) << testsupport::PreviewPagesCsv(*shown).toStdString();
    stored.sort();
    listed.sort();
    EXPECT_EQ(listed, stored);
    delete shown;
    delete list;
    FreeCompanyData();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}
