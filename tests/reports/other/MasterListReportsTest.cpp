// The master-data lists: the Print buttons of the recurring, memorized-transaction and
// item-category lists preview their reports with the list's own choices (types, states, the
// grid's order); the recurring list names each schedule's person, account or "Journal Voucher";
// the currency list's hidden status and last rate (the latest period end's rate up to the day,
// with its month's last day) when the user shows them; the asset list printed through a report
// page with a type filter holding an apostrophe lists exactly that type's assets.
#include "OtherReportsFixture.h"

#include "inventory/InventoryPages.h"
#include "ledger/MemorizeList.h"
#include "ledger/RecurringForm.h"
#include "reports/other/MasterListReports.h"
#include "support/OpenForms.h"
#include "support/ReportIndexClerk.h"
#include "ui/MasterRecordList.h"
#include "ui/ShowPageReport.h"

#include <QtTest/QTest>
#include <gtest/gtest.h>

using namespace otherreporttest;
using namespace testsupport;

namespace {

// R-01 has neither person nor account, R-02 an account and R-03 a person, so each way of naming a
// schedule is met. R-04 repeats R-03's type and person with STATUS 1, so its absence points to its
// state. The period ends pair up by PEID: 1 is October 2024 at 15500, 2 is November 2024 at 15800.
const char* const ListSeed[] = {
    "insert into RECURRING (ID, RECURRINGNO, DESCRIPTION, TRANSTYPE, PERIODA, RECURRINGTOTAL, PERSONID, GLACCOUNT, STATUS) values "
    "(1, 'R-01', 'Penyusutan bulanan', 95, 1, 12, null, null, 0)",
    "insert into RECURRING (ID, RECURRINGNO, DESCRIPTION, TRANSTYPE, PERIODA, RECURRINGTOTAL, PERSONID, GLACCOUNT, STATUS) values "
    "(2, 'R-02', 'Listrik kantor', 100, 1, 12, null, '1101', 0)",
    "insert into RECURRING (ID, RECURRINGNO, DESCRIPTION, TRANSTYPE, PERIODA, RECURRINGTOTAL, PERSONID, GLACCOUNT, STATUS) values "
    "(3, 'R-03', 'Sewa gudang', 65, 1, 6, 10, null, 0)",
    "insert into RECURRING (ID, RECURRINGNO, DESCRIPTION, TRANSTYPE, PERIODA, RECURRINGTOTAL, PERSONID, GLACCOUNT, STATUS) values "
    "(4, 'R-04', 'Kontrak selesai', 65, 1, 6, 10, null, 1)",
    "insert into MEMORIZEDETAIL (ID, MEMORIZENO, DESCRIPTION, TRANSTYPE) values (1, 'M-JV', 'Jurnal gaji', 95)",
    "insert into MEMORIZEDETAIL (ID, MEMORIZENO, DESCRIPTION, TRANSTYPE) values (2, 'M-SI', 'Faktur langganan', 65)",
    "insert into ITEMCATEGORY (CATEGORYID, NAME) values (1, 'Suku cadang')",
    "insert into ITEMCATEGORY (CATEGORYID, NAME) values (2, 'Bahan baku')",
    "insert into PERIOD_END (PEID, PERIOD, TAHUN) values (1, 10, 2024)",
    "insert into PERIOD_END (PEID, PERIOD, TAHUN) values (2, 11, 2024)",
    "insert into PECURRENCY (PEID, SEQ, CURRENCYID, RATE) values (1, 0, 2, 15500)",
    "insert into PECURRENCY (PEID, SEQ, CURRENCYID, RATE) values (2, 0, 2, 15800)",
    "insert into USERS (USERID, USERNAME, FULLNAME, USERLEVEL) values (7, 'TERHAPUS', 'Pengguna dihapus', -1)",
};

} // namespace

// Adds the seeded lists to the plain company of OtherReportsTest; the fixed-asset test at the end
// uses another fixture, as it needs assets instead.
class MasterListReportsTest : public OtherReportsTest {
protected:
    // The override replaces the base set-up, so it must call it first. The rows go in before
    // LoadCompanyData, so that whatever it reads finds them there.
    void SetUp() override
    {
        OtherReportsTest::SetUp();
        for (const char* s : ListSeed)
            ExecCommit(QString::fromLatin1(s));
        LoadCompanyData();
    }
    // The list shown, the given boxes unticked, Print clicked: what the preview shows.
    QString PrintFrom(QWidget* list, QAbstractButton* print)
    {
        list->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(list));
        // Taken before the click, so that NewReportPreview can tell the window this click opens
        // from those already shown.
        const QList<TfrmReportPriview*> before = ShownReportPreviews();
        QTest::mouseClick(print, Qt::LeftButton);
        EXPECT_TRUE(WaitFor([&] { return NewReportPreview(before) != nullptr; })) << Errors.join(u'|').toStdString();
        TfrmReportPriview* preview = NewReportPreview(before);
        // ASSERT macros cannot be used in a function that returns a value, so a missing preview is
        // caught here before it is dereferenced. The empty text returned could satisfy a caller's
        // "does not contain" check, but the failed wait above has already failed the test.
        if (!preview)
            return {};
        // The pages are read before the preview is closed.
        const QString shown = PreviewPagesCsv(*preview);
        preview->close();
        return shown;
    }
};

// Prints twice from the same window with a box changed in between, so the report has to take the
// choices as they stand at each click and not as they were when the list opened.
TEST_F(MasterListReportsTest, TheRecurringListPrintsTheSchedulesItShowsWithWhatEachIsFor)
{
    auto* list = CreateForm<TfrmRecurrings>(nullptr, Db.get(), 1);
    ASSERT_NE(list, nullptr);
    // Journal vouchers are left out by the clerk; closed schedules are not shown by default.
    list->cbJournalVoucher->click();
    const QString shown = PrintFrom(list, list->btnPrint);
    EXPECT_EQ(Errors, QStringList());
    // R-02 has just an account and R-03 just a person, so finding both texts shows that each
    // schedule is named from the column it has filled.
    EXPECT_TRUE(shown.contains(QStringLiteral("(1101) Cash"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("(P10) PT Pelanggan"))) << shown.toStdString();
    // R-01 is left out by its type and R-04 by its state, two separate filters in one printing.
    EXPECT_FALSE(shown.contains(QStringLiteral("R-01"))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("R-04"))) << shown.toStdString();
    // With journal vouchers again, the voucher schedule is named so.
    list->cbJournalVoucher->click();
    const QString all = PrintFrom(list, list->btnPrint);
    EXPECT_TRUE(all.contains(QStringLiteral("R-01"))) << all.toStdString();
    // R-01 has no person or account to name, so the Indonesian label of the journal voucher stands
    // in their place.
    EXPECT_TRUE(all.contains(QStringLiteral("Bukti Jurnal Umum"))) << all.toStdString();
    list->close();
}

TEST_F(MasterListReportsTest, TheMemorizedAndItemCategoryListsPrintWhatTheyShow)
{
    // The list opens with the boxes for both seeded types ticked; the test clicks them off from
    // there.
    auto* memorized = CreateForm<TfrmMemorizeDetails>(nullptr, Db.get(), 1);
    ASSERT_NE(memorized, nullptr);
    // Sales invoices unticked: only the voucher.
    memorized->cbTypes[4]->click();
    // cbTypes[4] is the box that governs M-SI, so changing the order of the boxes breaks this
    // test. M-JV must still print, which shows the list was filtered and not just empty.
    const QString shown = PrintFrom(memorized, memorized->btnPrint);
    EXPECT_TRUE(shown.contains(QStringLiteral("M-JV"))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("M-SI"))) << shown.toStdString();
    // Nothing ticked: nothing listed.
    for (QCheckBox* b : memorized->cbTypes)
        if (b->isChecked())
            b->click();
    // No type ticked must mean no rows, not "no filter, hence all rows". The preview still has to
    // open, because PrintFrom waits for one.
    const QString none = PrintFrom(memorized, memorized->btnPrint);
    EXPECT_FALSE(none.contains(QStringLiteral("M-JV"))) << none.toStdString();
    memorized->close();

    auto* categories = CreateForm<TfrmMasterRecordList>(nullptr, ItemCategoryListKind(), Db.get(), 1);
    ASSERT_NE(categories, nullptr);
    const QString listed = PrintFrom(categories, categories->btnPrint);
    EXPECT_EQ(Errors, QStringList());
    // In the grid's order, by name.
    ASSERT_TRUE(listed.contains(QStringLiteral("Suku cadang"))) << listed.toStdString();
    // The seed numbers the categories the other way round, Suku cadang 1 and Bahan baku 2, so
    // printing them by CATEGORYID would fail here.
    EXPECT_LT(listed.indexOf(QStringLiteral("Bahan baku")), listed.indexOf(QStringLiteral("Suku cadang")));
    categories->close();
}

TEST_F(MasterListReportsTest, TheCurrencyListOffersItsStatusAndLastRate)
{
    // By 15 December both October and November have ended, and the later one wins: 15800, dated 30
    // November.
    EXPECT_EQ(Rows(QStringLiteral("select STATUS, LASTRATE, CHANGEDATE from ADDITIONALCURRENCY(2, '2024-12-15')")),
              QStringList{QStringLiteral("1:15800:2024-11-30")});
    // One day before November ends its rate does not count yet, so October's 15500 with 31 October
    // is returned.
    EXPECT_EQ(Rows(QStringLiteral("select STATUS, LASTRATE, CHANGEDATE from ADDITIONALCURRENCY(2, '2024-11-29')")),
              QStringList{QStringLiteral("1:15500:2024-10-31")});
    // The home currency's id is asked from the database instead of being assumed.
    const QString home = Rows(QStringLiteral("select EXIST from IS_DEF_CURRENCY_EXIST")).value(0);
    // The home currency has status 0 where currency 2 has 1, and no change date, as the seed gives
    // period-end rates to currency 2 alone.
    EXPECT_EQ(Rows(QStringLiteral("select STATUS, CHANGEDATE from ADDITIONALCURRENCY(%1, '2024-12-15')").arg(home)),
              QStringList{QStringLiteral("0:null")});
    // Shown by the user, the status prints as its label.
    std::unique_ptr<TNvxReport> r = Report<TNvxReportCurrency>(D(2024, 12, 15), D(2024, 12, 15));
    const TRptList columns = r->Definition().Child("USEDCOLUMNS").List("COLUMN");
    // Set on the report's own definition before Printed runs, in the place of the user ticking the
    // column.
    columns.FindByAliasName(QStringLiteral("ADDITIONALCURRENCY.STATUS")).SetFlag("VISIBLEONVIEW", true);
    const QString printed = Printed(*r).join(u'\n');
    // Both labels must appear, so the home currency and a foreign one both have to be among the
    // printed rows.
    EXPECT_TRUE(printed.contains(QStringLiteral("Mata Uang Dasar"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("Mata Uang Asing"))) << printed.toStdString();
}

// The rights are not changed here, so the fixture's clerk must have the level that opens the user
// list. The titles are looked for one by one, which leaves room for other reports in the group.
TEST_F(MasterListReportsTest, TheIndexListsTheMasterListsForEveryoneAndTheUserListForTheAdministrator)
{
    TfrmNvIndexReport* index = ShowReportIndex(QStringLiteral("Laporan Lain"));
    ASSERT_NE(index, nullptr);
    const QStringList titles = IndexTitles(index);
    for (const char* t : {"Daftar Mata Uang", "Rincian Daftar Mata Uang", "Daftar Pajak", "Daftar Syarat Pembayaran", "Daftar Pengiriman",
                          "Ringkasan Daftar Pengguna"})
        EXPECT_TRUE(titles.contains(QString::fromUtf8(t))) << t << " in " << titles.join(u'|').toStdString();
    TfrmReportPriview* users = ShowRangedReport(index, QStringLiteral("Ringkasan Daftar Pengguna"), D(2024, 1, 1), D(2024, 12, 31));
    ASSERT_NE(users, nullptr) << Errors.join(u'|').toStdString();
    // Finding the clerk's own name shows that the list has rows, so the missing deleted user below
    // is not owed to an empty report.
    EXPECT_TRUE(PreviewPagesCsv(*users).contains(ClerkName())) << PreviewPagesCsv(*users).toStdString();
    // A deleted user (level -1) is not listed.
    EXPECT_FALSE(PreviewPagesCsv(*users).contains(QStringLiteral("TERHAPUS"))) << PreviewPagesCsv(*users).toStdString();
    users->close();
    index->close();
}

// Brings in the company with fixed assets under a suite name of its own; TEST_F takes its fixture
// from the class it names.
class FixedAssetListPrintTest : public FixedAssetCompanyTest {};

// Two previews with the same type filter and different purchase dates: the first must find the
// machines, the second nothing.
TEST_F(FixedAssetListPrintTest, AnAssetTypeWithAnApostropheFiltersExactlyItsAssets)
{
    LoadCompanyData();
    const QList<TfrmReportPriview*> before = ShownReportPreviews();
    {
        // The page is destroyed at the end of this block, before the preview is waited for, so the
        // preview must not depend on it.
        TShowPage_Report page(QStringLiteral("TNvxReportFixedAssetList"));
        // The type name goes in with its bare apostrophe; the test does not double it, so the
        // quoting has to happen behind this call.
        page.AddFilterValue(QStringLiteral("FIXASSET_ASSETTYPE.FATYPEDESC"), QStringLiteral("="), QStringLiteral("Mesin O'Neil"));
        page.AddFilterDates(QStringLiteral("FIXASSET.PURCHASEDATE"), D(2023, 1, 1), D(2023, 12, 31));
        page.AddOrderBy(QStringLiteral("FIXASSET.ASSETCODE ASC"));
        page.Preview();
    }
    ASSERT_TRUE(WaitFor([&] { return NewReportPreview(before) != nullptr; })) << Errors.join(u'|').toStdString();
    TfrmReportPriview* preview = NewReportPreview(before);
    const QString shown = PreviewPagesCsv(*preview);
    EXPECT_EQ(Errors, QStringList());
    EXPECT_TRUE(shown.contains(QStringLiteral("MSN-01"))) << shown.toStdString();
    // The absence of the other assets is what proves the type filter took effect; finding MSN-01
    // alone would also hold for an unfiltered list.
    for (const char* other : {"KND-01", "GDG-01", "LIS-01", "TNH-01"})
        EXPECT_FALSE(shown.contains(QLatin1String(other))) << other << "\n" << shown.toStdString();
    preview->close();
    // Bought outside the dates: nothing.
    const QList<TfrmReportPriview*> again = ShownReportPreviews();
    {
        TShowPage_Report page(QStringLiteral("TNvxReportFixedAssetList"));
        page.AddFilterValue(QStringLiteral("FIXASSET_ASSETTYPE.FATYPEDESC"), QStringLiteral("="), QStringLiteral("Mesin O'Neil"));
        // Only the year matters for the result here: the type is the same as before, so MSN-01 can
        // drop out just because it was bought in 2023.
        page.AddFilterDates(QStringLiteral("FIXASSET.PURCHASEDATE"), D(2024, 1, 1), D(2024, 12, 31));
        page.Preview();
    }
    // A report without rows must still open its preview, not stay away silently.
    ASSERT_TRUE(WaitFor([&] { return NewReportPreview(again) != nullptr; })) << Errors.join(u'|').toStdString();
    TfrmReportPriview* empty = NewReportPreview(again);
    EXPECT_FALSE(PreviewPagesCsv(*empty).contains(QStringLiteral("MSN-01")));
    empty->close();
}
