// The job-costing journal detail over a sheet the job-costing module saved (materials from stock
// and an expense): per document the ledger lines of its posting with their debits and credits,
// which equal the sheet's GLHIST lines and balance; ledger lines of other documents are left
// out; the report opens from the index under its group.
#include "SerialNumberReportsFixture.h"

#include "core/UserPrivilage.h"
#include "ledger/JVDM.h"
#include "manufacturing/JobCostDM.h"
#include "purchase/APInvoiceDM.h"
#include "reports/inventory/JobCostingReports.h"

#include <gtest/gtest.h>

using namespace serialreporttest;

namespace {

// Drives the job-costing journal report from saved documents through to printed, exported and
// refused output. SetUp runs before each test: it buys stock of item A, saves a sheet that uses
// part of it and charges an expense, and leaves the sheet's id in Sheet. The first test takes its
// expected lines from GLHIST through the sheet's GLHISTID, then checks them against the report
// printed directly and opened from the index. The second withdraws the clerk's right and expects
// only the refusal message.
class JobCostingJournalTest : public SerialNumberReportsTest {
protected:
    const char* ClerkRights() const override
    {
        // Static because the caller gets a bare pointer into this array: a local one would be
        // destroyed on return and leave the pointer dangling.
        static const QByteArray rights = QByteArray(SerialNumberReportsTest::ClerkRights()) + ", JVC = 1, JVE = 1";
        return rights.constData();
    }
    void SetUp() override
    {
        SerialNumberReportsTest::SetUp();
        using namespace testsupport::reportcompany;
        // Dated and saved before the sheet, so that the 4 units used on 15 March come out of the
        // 10 bought on 4 March.
        SavePurchaseInvoice(HomeVendor, D(2026, 3, 4), QStringLiteral("PI-0304"), [](TdmAPInvoice& dm) {
            dm.SetWarehouseID(1);
            const int i = dm.AppendLine(QStringLiteral("A"));
            dm.SetLineQuantity(i, Currency(10));
            dm.SetLinePrice(i, Amount("5000"));
        });
        // The material keeps its stock on the inventory account.
        ExecCommit(QStringLiteral("update ITEM set INVENTORYGLACCNT = '1301' where ITEMNO = 'A'"));
        // Opened only after the item's account is committed, since the test later reads the
        // material's cost from account 1301.
        TdmJobCost dm(nullptr, 1, -1, nullptr, Db.get());
        dm.ConnectDatabase();
        dm.SetSheetDate(D(2026, 3, 15));
        dm.SetDescription(QStringLiteral("Pesanan meja"));
        dm.SetWIPAccount(QStringLiteral("1310"));
        dm.SetWarehouseID(1);
        const int i = dm.AppendItemLine();
        dm.SetLineItemNo(i, QStringLiteral("A"));
        dm.SetLineWarehouseID(i, 1);
        dm.SetLineQuantity(i, Currency(4));
        dm.SetLineDate(i, D(2026, 3, 15));
        dm.PostItemLine(i);
        const int e = dm.AppendExpenseLine();
        dm.SetExpenseAccount(e, QStringLiteral("6101"));
        // Four decimals, so the comparison also covers how a fraction is formatted.
        dm.SetExpenseAmount(e, Amount("12345.6789"));
        dm.SetExpenseDate(e, D(2026, 3, 16));
        dm.PostExpenseLine(e);
        dm.SaveAndCommit();
        // The data module ends with SetUp, so the id is kept for the tests' own queries.
        Sheet = dm.Sheet().MFID;
    }
    int Sheet = 0;
};

} // namespace

TEST_F(JobCostingJournalTest, TheJournalDetailListsTheSheetsLedgerLinesWithBalancedDebitsAndCredits)
{
    // BASEAMOUNT is signed, positive for a debit. An amount of 12345.6789 gives
    // "account|12345.6789|0", and -12345.6789 gives "account|0|12345.6789".
    const QStringList lines = Rows(QStringLiteral(
        "select H.GLACCOUNT || '|' || iif(H.BASEAMOUNT > 0, H.BASEAMOUNT, 0) || '|' || iif(H.BASEAMOUNT < 0, -H.BASEAMOUNT, 0) from "
        "GLHIST H join MFSHT M on M.GLHISTID = H.GLHISTID where M.MFID = %1 order by H.SEQ").arg(Sheet));
    // Without lines both sums would be zero and the balance check below would pass on nothing.
    ASSERT_GE(lines.size(), 2);
    Currency debit, credit;
    for (const QString& l : lines) {
        debit += Amount(l.section(u'|', 1, 1));
        credit += Amount(l.section(u'|', 2, 2));
    }
    ASSERT_EQ(debit, credit);
    // A journal voucher of its own in the range: a GL JV line no job rolled over, left out.
    {
        TdmJV jv(nullptr, 1, 1, -1, nullptr, Db.get());
        jv.AttachDatabase();
        jv.OpenVoucher(-1);
        jv.tblJV.FieldByName(QStringLiteral("TRANSDATE"))->SetAsDateTime(D(2026, 3, 20));
        // One debit and one credit of 7777 keep the voucher balanced. Account 1301 is also the
        // material's, so the account alone does not tell the voucher's lines from the sheet's.
        for (const auto& [account, column] : {std::pair{"6101", "DEBIT"}, std::pair{"1301", "CREDIT"}}) {
            jv.tblJVDet.Append();
            jv.tblJVDet.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QLatin1String(account));
            jv.tblJVDet.FieldByName(QLatin1String(column))->SetAsCurrency(Amount("7777"));
            jv.tblJVDet.Post();
        }
        jv.Save();
    }
    // Proves that the voucher reached the ledger inside the report's range; otherwise its absence
    // from the print would show nothing.
    ASSERT_EQ(Rows(QStringLiteral("select count(*) from GLHIST where SOURCE = 'GL' and TRANSTYPE = 'JV' and TRANSDATE = '2026-03-20'")),
              QStringList{QStringLiteral("2")});
    auto r = Report<TNvxReportJobCostingJrnDet>(D(2026, 3, 1), D(2026, 3, 31));
    const QStringList rows = Printed(*r);
    // Every ledger line of the sheet, with its account, name, debit and credit.
    const QStringList accounts = Rows(QStringLiteral("select GLACCOUNT from GLACCNT"));
    QStringList printed, wanted;
    for (const QString& row : rows) {
        const QStringList cells = testsupport::ReportRowCells(row);
        // Ledger rows print four cells. Requiring a known account in the first drops other
        // four-cell rows, such as column titles.
        if (cells.size() == 4 && accounts.contains(cells[0]))
            printed << cells[0] + u'|' + cells[2] + u'|' + cells[3];
    }
    for (const QString& l : lines)
        wanted << l.section(u'|', 0, 0) + u'|' + Money(Amount(l.section(u'|', 1, 1))) + u'|' + Money(Amount(l.section(u'|', 2, 2)));
    // Sorting both lists makes the comparison independent of print order, while a line printed
    // twice or missing still fails it.
    printed.sort();
    wanted.sort();
    EXPECT_EQ(printed, wanted) << rows.join(u'\n').toStdString();
    const QString number = Rows(QStringLiteral("select MFNO from MFSHT where MFID = %1").arg(Sheet)).value(0);
    EXPECT_FALSE(RowWith(rows, number).isEmpty()) << rows.join(u'\n').toStdString();
    // The grand total: the sheet's debits and credits, equal.
    QStringList last;
    for (const QString& row : rows) {
        const QStringList cells = testsupport::ReportRowCells(row);
        // A total row holds just its two amounts. Each match replaces the one before, so the last
        // such row, the grand total, remains.
        if (cells.size() == 2)
            last = cells;
    }
    EXPECT_EQ(last, (QStringList{Money(debit), Money(credit)})) << rows.join(u'\n').toStdString();
    // The purchase's ledger lines are not job costing's, nor the voucher's.
    EXPECT_TRUE(RowWith(rows, QStringLiteral("2101")).isEmpty());
    // 7777 occurs only in the voucher, so a row showing it would mean the voucher was picked up.
    EXPECT_TRUE(RowWith(rows, Money(Amount("7777"))).isEmpty()) << rows.join(u'\n').toStdString();

    TfrmNvIndexReport* index = testsupport::ShowReportIndex(QStringLiteral("Biaya Pesanan Pekerjaan"));
    TfrmReportPriview* w = ShowFromIndex(index, QStringLiteral("Rincian Jurnal Biaya Pesanan"), D(2026, 3, 1), D(2026, 3, 31));
    ASSERT_NE(w, nullptr) << Errors.join(u'|').toStdString() << testsupport::IndexTitles(index).join(u'|').toStdString();
    testsupport::PreviewExports files;
    ASSERT_NO_FATAL_FAILURE(testsupport::ExportPreview(*w, QStringLiteral("jc"), files));
    // Using material credits the inventory account, so its BASEAMOUNT is negative; the minus turns
    // it into the positive figure the report shows.
    const Currency material = Sum(QStringLiteral("select -sum(H.BASEAMOUNT) from GLHIST H join MFSHT M on M.GLHISTID = H.GLHISTID "
                                                 "where M.MFID = %1 and H.GLACCOUNT = '1301'").arg(Sheet));
    testsupport::ExpectExportsShow(files, {QStringLiteral("Rincian Jurnal Biaya Pesanan"), number, Money(debit), Money(material)},
                                   Money(material), material.ToString());
    delete w;
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

TEST_F(JobCostingJournalTest, AClerkWithoutTheJobCostingRightGetsTheMessageAndNoReport)
{
    ExecCommit(QStringLiteral("update USERS set JOBCOSTINGR = 0 where USERID = 1"));
    // The right was changed directly in the table, so the privileges already loaded must be read
    // again before the report checks them.
    GetUserPrivilage()->Reload();
    TfrmNvIndexReport* index = testsupport::ShowReportIndex(QStringLiteral("Biaya Pesanan Pekerjaan"));
    // Emptied so that the exact comparison below sees only the messages raised by this preview.
    Errors.clear();
    EXPECT_EQ(testsupport::PreviewWithoutFormat(index, QStringLiteral("Rincian Jurnal Biaya Pesanan")), nullptr);
    EXPECT_EQ(Errors, QStringList{QStringLiteral("Anda tidak mempunyai hak untuk melihat laporan ini.")});
}
