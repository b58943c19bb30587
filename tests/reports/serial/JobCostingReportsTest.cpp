// The job-costing history, list and analyses over sheets the job-costing module saved and
// finished: one with a department and a project finished to an account, one without either
// finished to an item with lines used on both ends of the range, one still open with a
// department and a line used after the range. Every printed figure is compared with plain SQL
// over the sheet lines, the item history and the ledger.
#include "SerialNumberReportsFixture.h"

#include "core/PreferenceData.h"
#include "core/UserPrivilage.h"
#include "manufacturing/JCRollOverDM.h"
#include "manufacturing/JobCostDM.h"
#include "manufacturing/JobCostForm.h"
#include "model/NvObject.h"
#include "purchase/APInvoiceDM.h"
#include "reports/framework/NvxReport.h"
#include "reports/inventory/JobCostingReports.h"
#include "reports/inventory/SerialNumberReportText.h"
#include "support/PreviewDrill.h"
#include "support/ScopedPreferences.h"
#include "ui/ShowPage.h"

#include <gtest/gtest.h>

using namespace serialreporttest;

namespace {

class JobCostingReportsTest : public SerialNumberReportsTest {
protected:
    const char* ClerkRights() const override
    {
        static const QByteArray rights = QByteArray(SerialNumberReportsTest::ClerkRights()) + ", DEPTR = 1, PROJR = 1";
        return rights.constData();
    }
    void RegisterForms() override
    {
        SerialNumberReportsTest::RegisterForms();
        RegisterJobCostForms();
    }
    void SetUp() override
    {
        SerialNumberReportsTest::SetUp();
        using namespace testsupport::reportcompany;
        SavePurchaseInvoice(HomeVendor, D(2026, 2, 1), QStringLiteral("PI-0201"), [](TdmAPInvoice& dm) {
            dm.SetWarehouseID(1);
            const int i = dm.AppendLine(QStringLiteral("A"));
            dm.SetLineQuantity(i, Currency(20));
            dm.SetLinePrice(i, Amount("5000"));
        });
        ExecCommit(QStringLiteral("update ITEM set INVENTORYGLACCNT = '1301', UNIT1 = coalesce(UNIT1, 'PCS') where ITEMNO in ('A', 'B')"));
        // A sheet of department 5 and project 6, finished to an account.
        Finished = Sheet(D(2026, 3, 10), 5, 6, {{D(2026, 3, 10), "3"}}, {{D(2026, 3, 12), "6101", "1000.5", "Ongkos kirim"}});
        {
            TdmJCRollOver ro(nullptr, Currency(), 1, Finished, nullptr, Db.get());
            ro.ExecuteRollOver(1, ro.Job().MFNo, -1, QString(), QString(), QStringLiteral("5101"), QString(), D(2026, 3, 20));
        }
        // Sheet-dated before the range, its lines used on both ends of it, finished to an item.
        ToItems = Sheet(D(2026, 2, 25), 0, 0, {{D(2026, 3, 1), "2"}}, {{D(2026, 3, 31), "6201", "250", "Listrik"}});
        {
            TdmJCRollOver ro(nullptr, Currency(), 1, ToItems, nullptr, Db.get());
            ro.SetRollOverType(2);
            ro.AddRollOverItem(QStringLiteral("B"), QString(), 1, Currency(100), Currency(), Currency(4));
            ro.ExecuteRollOver(2, ro.Job().MFNo, 1, QString(), QString(), QString(), QString(), D(2026, 3, 31));
        }
        // Open, of department 5 only, one line used after the range.
        Open = Sheet(D(2026, 3, 5), 5, 0, {{D(2026, 4, 2), "1"}}, {{D(2026, 3, 6), "6101", "75.25", "Kurir"}});
    }

    struct ItemUse {
        TDateTime Date;
        const char* Quantity;
    };
    struct ExpenseUse {
        TDateTime Date;
        const char* Account;
        const char* Amount;
        const char* Notes;
    };
    int Sheet(TDateTime date, int dept, int project, std::initializer_list<ItemUse> items, std::initializer_list<ExpenseUse> expenses)
    {
        TdmJobCost dm(nullptr, 1, -1, nullptr, Db.get());
        dm.ConnectDatabase();
        dm.SetSheetDate(date);
        dm.SetDescription(QStringLiteral("Pesanan %1").arg(++Made));
        dm.SetWIPAccount(QStringLiteral("1310"));
        dm.SetWarehouseID(1);
        if (dept)
            dm.SetDeptID(dept);
        if (project)
            dm.SetProjectID(project);
        for (const ItemUse& u : items) {
            const int i = dm.AppendItemLine();
            dm.SetLineItemNo(i, QStringLiteral("A"));
            dm.SetLineWarehouseID(i, 1);
            dm.SetLineQuantity(i, Amount(u.Quantity));
            dm.SetLineDate(i, u.Date);
            dm.PostItemLine(i);
        }
        for (const ExpenseUse& u : expenses) {
            const int e = dm.AppendExpenseLine();
            dm.SetExpenseAccount(e, QLatin1String(u.Account));
            dm.SetExpenseAmount(e, Amount(u.Amount));
            dm.SetExpenseDate(e, u.Date);
            dm.SetExpenseNotes(e, QLatin1String(u.Notes));
            dm.PostExpenseLine(e);
        }
        dm.SaveAndCommit();
        return dm.Sheet().MFID;
    }
    QString Number(int sheet) { return Rows(QStringLiteral("select MFNO from MFSHT where MFID = %1").arg(sheet)).value(0); }
    // The sheet's item lines' cost per usage date from the item history, its expense lines per
    // date from the sheet, as "date|items|expenses".
    QStringList SheetPerDate(int sheet)
    {
        return Rows(QStringLiteral("select D, sum(I), sum(E) from (select L.MFDATE D, cast(abs(H.QUANTITY) * H.COST as numeric(18,4)) I, 0 E from MFSHTDET L join ITEMHIST H "
                                   "on H.ITEMHISTID = L.ITEMHISTID where L.MFID = %1 union all select G.GLDATE, 0, G.GLAMOUNT from "
                                   "MFSHTGL G where G.MFID = %1) group by D order by D")
                        .arg(sheet));
    }
    int Made = 0;
    int Finished = 0, ToItems = 0, Open = 0;
};

QString Cells(const QStringList& row) { return row.join(u'|'); }

// The printed rows that hold every one of the texts somewhere in them.
QStringList RowsWith(const QStringList& rows, std::initializer_list<QString> texts)
{
    QStringList found;
    for (const QString& row : rows) {
        bool all = true;
        for (const QString& t : texts)
            all = all && row.contains(t);
        if (all)
            found << row;
    }
    return found;
}

} // namespace

// The procedures: the lines' amounts per usage date equal the sheet's item history and expense
// lines, they sum to the sheet's posting, and a finishing equals what it posted in the ledger.
TEST_F(JobCostingReportsTest, TheHistoryAddsUpToTheSheetAndItsFinishingToTheLedger)
{
    for (int sheet : {Finished, ToItems, Open}) {
        SCOPED_TRACE(sheet);
        EXPECT_EQ(Rows(QStringLiteral("select JC_USEDATE, JC_SUMCOST, JC_SUMGLAMOUNT from JC_RPT_HIST(%1) where JC_STATUS in ('0', '1') "
                                      "order by JC_USEDATE").arg(sheet)),
                  SheetPerDate(sheet));
        // What the sheet's own posting put on work in process.
        EXPECT_EQ(Sum(QStringLiteral("select sum(JC_TOTALJC) from JC_RPT_HIST(%1) where JC_STATUS in ('0', '1')").arg(sheet)),
                  Sum(QStringLiteral("select sum(H.BASEAMOUNT) from GLHIST H join MFSHT M on M.GLHISTID = H.GLHISTID where M.MFID = %1 "
                                     "and H.GLACCOUNT = '1310'").arg(sheet)));
        EXPECT_EQ(Rows(QStringLiteral("select distinct JC_AMOUNTJC from JC_RPTLIST(%1)").arg(sheet)),
                  Rows(QStringLiteral("select AMOUNTJC from GET_AMOUNTJOBCOST(%1)").arg(sheet)));
    }
    // Finished to an account: the voucher's debit; to an item: the adjustment's debit.
    EXPECT_EQ(Sum(QStringLiteral("select sum(JC_DETAMOUNT) from JC_RPTLIST(%1) where JC_STATUS = 2").arg(Finished)),
              Sum(QStringLiteral("select sum(H.BASEAMOUNT) from GLHIST H join JV J on J.GLHISTID = H.GLHISTID join MFSHTRO R on "
                                 "R.ROREFFID = J.JVID and R.ROTYPE = 1 where R.MFID = %1 and H.GLACCOUNT = '5101'").arg(Finished)));
    EXPECT_EQ(Sum(QStringLiteral("select sum(JC_DETAMOUNT) from JC_RPTLIST(%1) where JC_STATUS = 3").arg(ToItems)),
              Sum(QStringLiteral("select -sum(H.BASEAMOUNT) from GLHIST H join ITEMADJ A on A.GLHISTID = H.GLHISTID join MFSHTRO R on "
                                 "R.ROREFFID = A.ITEMADJID and R.ROTYPE = 2 where R.MFID = %1 and H.GLACCOUNT = '1310'").arg(ToItems)));
    EXPECT_EQ(Sum(QStringLiteral("select sum(JC_DETAMOUNT) from JC_RPTLIST(%1) where JC_STATUS = 3").arg(ToItems)),
              Sum(QStringLiteral("select AMOUNTJC from GET_AMOUNTJOBCOST(%1)").arg(ToItems)));
    EXPECT_EQ(Rows(QStringLiteral("select distinct JC_FINISHEDDATE from JC_RPTLIST(%1)").arg(Open)), QStringList{QStringLiteral("1899-12-30")});
    EXPECT_EQ(Rows(QStringLiteral("select distinct JC_FINISHEDDATE from JC_RPTLIST(%1)").arg(Finished)), QStringList{QStringLiteral("2026-03-20")});
}

// The history summary prints per job its amounts per usage date, lines used on both ends of the
// range included and the one after it left out.
TEST_F(JobCostingReportsTest, TheHistorySummaryPrintsEachJobsAmountsPerUsageDate)
{
    auto r = Report<TNvxReportJobCostingHistSum>(D(2026, 3, 1), D(2026, 3, 31));
    const QStringList rows = Printed(*r);
    const QString all = rows.join(u'\n');
    for (int sheet : {Finished, ToItems, Open}) {
        for (const QString& line : SheetPerDate(sheet)) {
            const TDateTime day(double(QDate::fromString(line.section(u'|', 0, 0), Qt::ISODate).toJulianDay() -
                                       QDate(1899, 12, 30).toJulianDay()));
            const Currency items = Amount(line.section(u'|', 1, 1)), expenses = Amount(line.section(u'|', 2, 2));
            const QStringList printed = RowWith(rows, Money(items + expenses));
            if (day > D(2026, 3, 31))
                continue;
            EXPECT_FALSE(printed.isEmpty()) << line.toStdString() << "\n" << all.toStdString();
            EXPECT_TRUE(printed.contains(Money(items)) || items == Currency()) << Cells(printed).toStdString();
            EXPECT_TRUE(printed.contains(Money(expenses)) || expenses == Currency()) << Cells(printed).toStdString();
        }
    }
    for (int sheet : {Finished, ToItems, Open})
        EXPECT_FALSE(RowWith(rows, Number(sheet)).isEmpty()) << all.toStdString();
    EXPECT_FALSE(RowWith(rows, SerialNumberReportText::JC_STATUS_TO_ACCOUNT.Text()).isEmpty()) << all.toStdString();
    // The open sheet's line used after the range is left out.
    EXPECT_TRUE(RowsWith(rows, {QStringLiteral("02 Apr 2026")}).isEmpty()) << all.toStdString();
}

// The history detail: an open job's finished date prints "Belum", a finished one its date; the
// job's warehouse heads the job unless the company keeps a warehouse per line, when a hidden
// "Gudang" column offers each line's warehouse instead; the history offers a control quantity
// only while the company counts one.
TEST_F(JobCostingReportsTest, TheHistoryDetailFollowsThePreferencesAndMarksAnOpenJob)
{
    testsupport::ScopedPreferences preferences;
    const QString warehouse = Rows(QStringLiteral("select NAME from WAREHS where WAREHOUSEID = 1")).value(0);
    ASSERT_FALSE(warehouse.isEmpty());
    for (const bool perLine : {false, true}) {
        SCOPED_TRACE(perLine);
        GetPreferenceData()->WarehousePerItem = perLine;
        GetPreferenceData()->ControlQtyMeasurement = perLine;
        auto history = NvNew<TNvObjJC_RptList>();
        EXPECT_EQ(history->JC_QtyControl.Caption(), perLine ? QStringLiteral("Kts. Kontrol") : QString());
        EXPECT_EQ(history->JC_WarehouseIDDet.Caption(), perLine ? QStringLiteral("Gudang Rincian") : QString());

        auto r = Report<TNvxReportJobCostingHistDet>(D(2026, 3, 1), D(2026, 3, 31));
        const int at = TNvxReport::IndexOfUsedColumn(r->Definition(), QStringLiteral("JC_RPTLIST_JC_WAREHOUSEIDDET.NAME"));
        ASSERT_EQ(at >= 0, perLine);
        if (perLine) {
            const TRptNode column = r->Definition().Child("USEDCOLUMNS").List("COLUMN")[at];
            EXPECT_FALSE(column.Flag("VISIBLEONVIEW"));
            EXPECT_EQ(column.Text("TITLE"), QStringLiteral("Gudang"));
        }
        const QStringList rows = Printed(*r);
        const QString all = rows.join(u'\n');
        QStringList cells;
        for (const QString& row : rows)
            cells << testsupport::ReportRowCells(row);
        EXPECT_EQ(cells.contains(warehouse), !perLine) << all.toStdString();
        EXPECT_TRUE(cells.contains(QStringLiteral("Belum"))) << all.toStdString();
        EXPECT_TRUE(cells.contains(QStringLiteral("20 Mar 2026"))) << all.toStdString();
        // The column that always prints: the line's extended amount.
        EXPECT_TRUE(LastBodyColumns.contains(QStringLiteral("JC_RPTLIST.JC_DETAMOUNT"), Qt::CaseInsensitive))
            << LastBodyColumns.join(u'|').toStdString();
    }
}

// The analyses: finished jobs only with their finishing, item lines only, expense lines only,
// the jobs of a department with its total, those of a project.
TEST_F(JobCostingReportsTest, TheAnalysesListTheirRowsOnly)
{
    const TDateTime from = D(2026, 3, 1), to = D(2026, 3, 31);
    {
        auto r = Report<TNvxReportJobCostingFinished>(from, to);
        const QStringList rows = Printed(*r);
        const QString all = rows.join(u'\n');
        const Currency toAccount = Sum(QStringLiteral("select sum(JC_DETAMOUNT) from JC_RPTLIST(%1) where JC_STATUS = 2").arg(Finished));
        EXPECT_EQ(RowsWith(rows, {QStringLiteral("+ 5101 +"), Money(toAccount)}).size(), 1) << all.toStdString();
        // The finishing to an account moves no quantity: its quantity cell prints nothing.
        for (const QString& row : RowsWith(rows, {QStringLiteral("+ 5101 +")})) {
            const QStringList cells = testsupport::ReportRowCells(row);
            EXPECT_FALSE(cells.contains(QStringLiteral("0")) || cells.contains(QStringLiteral("0,00")) || cells.contains(Money(Currency())))
                << Cells(cells).toStdString();
        }
        const Currency toItem = Sum(QStringLiteral("select sum(JC_DETAMOUNT) from JC_RPTLIST(%1) where JC_STATUS = 3").arg(ToItems));
        EXPECT_EQ(RowsWith(rows, {QStringLiteral("Pasir"), Money(toItem)}).size() + RowsWith(rows, {QStringLiteral("B"), Money(toItem)}).size() > 0, true)
            << all.toStdString();
        EXPECT_TRUE(RowWith(rows, Number(Open)).isEmpty()) << all.toStdString();
        EXPECT_TRUE(RowsWith(rows, {QStringLiteral("6101")}).isEmpty()) << all.toStdString();
    }
    {
        auto r = Report<TNvxReportJobCostingByItem>(from, to);
        const QStringList rows = Printed(*r);
        const QString all = rows.join(u'\n');
        // A's lines used in the range: those of the finished and the item-finished sheets.
        for (int sheet : {Finished, ToItems}) {
            const Currency cost = Sum(QStringLiteral("select sum(cast(abs(H.QUANTITY) * H.COST as numeric(18,4))) from MFSHTDET L join ITEMHIST H on H.ITEMHISTID = L.ITEMHISTID "
                                                     "where L.MFID = %1").arg(sheet));
            EXPECT_EQ(RowsWith(rows, {Number(sheet), QStringLiteral("Buat"), Money(cost)}).size(), 1) << all.toStdString();
        }
        EXPECT_TRUE(RowWith(rows, Number(Open)).isEmpty()) << all.toStdString();
        EXPECT_TRUE(RowWith(rows, QStringLiteral("Ongkos kirim")).isEmpty()) << all.toStdString();
    }
    {
        auto r = Report<TNvxReportJobCostingByExpense>(from, to);
        const QStringList rows = Printed(*r);
        const QString all = rows.join(u'\n');
        EXPECT_EQ(RowsWith(rows, {Number(Finished), QStringLiteral("Ongkos kirim"), Money(Amount("1000.5"))}).size(), 1) << all.toStdString();
        EXPECT_EQ(RowsWith(rows, {Number(ToItems), QStringLiteral("Listrik"), Money(Amount("250"))}).size(), 1) << all.toStdString();
        EXPECT_EQ(RowsWith(rows, {Number(Open), QStringLiteral("Kurir"), Money(Amount("75.25"))}).size(), 1) << all.toStdString();
        // Account 6101's total: the two sheets charged with it.
        EXPECT_FALSE(RowWith(rows, Money(Amount("1075.75"))).isEmpty()) << all.toStdString();
    }
    {
        auto r = Report<TNvxReportJobCostingByDepartment>(from, to);
        const QStringList rows = Printed(*r);
        const QString all = rows.join(u'\n');
        EXPECT_FALSE(RowWith(rows, Number(Finished)).isEmpty()) << all.toStdString();
        EXPECT_FALSE(RowWith(rows, Number(Open)).isEmpty()) << all.toStdString();
        EXPECT_TRUE(RowWith(rows, Number(ToItems)).isEmpty()) << all.toStdString();
        const Currency total = Sum(QStringLiteral("select sum(L.JC_DETAMOUNT) from MFSHT M, JC_RPTLIST(M.MFID) L where M.DEPTID = 5 and "
                                                  "L.JC_USEDATE between '2026-03-01' and '2026-03-31'"));
        EXPECT_FALSE(RowWith(rows, Money(total)).isEmpty()) << Money(total).toStdString() << "\n" << all.toStdString();
    }
    {
        auto r = Report<TNvxReportJobCostingByProject>(from, to);
        const QStringList rows = Printed(*r);
        const QString all = rows.join(u'\n');
        EXPECT_FALSE(RowWith(rows, Number(Finished)).isEmpty()) << all.toStdString();
        EXPECT_TRUE(RowWith(rows, Number(Open)).isEmpty()) << all.toStdString();
        EXPECT_TRUE(RowWith(rows, Number(ToItems)).isEmpty()) << all.toStdString();
    }
}

// The list of jobs selects by sheet date and only jobs with a line entered; by name, with the
// list's status filter, only the open ones.
TEST_F(JobCostingReportsTest, TheListSummaryOpensByNameWithTheListsFilter)
{
    {
        auto r = Report<TNvxReportJobCostingList>(D(2026, 3, 1), D(2026, 3, 31));
        const QStringList rows = Printed(*r);
        const QString all = rows.join(u'\n');
        EXPECT_EQ(RowWith(rows, Number(Finished)).count(Number(Finished)), 1) << all.toStdString();
        EXPECT_FALSE(RowWith(rows, Number(Open)).isEmpty()) << all.toStdString();
        EXPECT_TRUE(RowWith(rows, Number(ToItems)).isEmpty()) << all.toStdString();
        int lines = 0;
        for (const QString& row : rows)
            lines += row.contains(Number(Finished)) ? 1 : 0;
        EXPECT_EQ(lines, 1) << all.toStdString();
    }
    // The list's Print: its period, its order (newest first) and its status (on process).
    TRegisterShowPage pages;
    pages.Filters() << QStringLiteral("MFSHT.FINISHED#in#('0')");
    pages.ReportDateFrom = D(2026, 3, 1).Value();
    pages.ReportDateTo = D(2026, 3, 31).Value();
    QStringList shown;
    const TReportPreviewService saved = ReportPreviewService();
    TReportPreviewService service;
    service.Preview = [&](TNvxReport& report) { shown = Printed(report); };
    SetReportPreviewService(service);
    EXPECT_TRUE(OpenReportByName(QStringLiteral("TNvxReportJobCostingList"), pages));
    SetReportPreviewService(saved);
    EXPECT_FALSE(RowWith(shown, Number(Open)).isEmpty()) << shown.join(u'\n').toStdString();
    EXPECT_TRUE(RowWith(shown, Number(Finished)).isEmpty()) << shown.join(u'\n').toStdString();
}

// Every report of the group from the index with its Indonesian title, previewed and exported;
// the department and project analyses need their own rights.
TEST_F(JobCostingReportsTest, TheIndexShowsEachReportAndTheAnalysesKeepTheirRights)
{
    TfrmNvIndexReport* index = testsupport::ShowReportIndex(QStringLiteral("Biaya Pesanan Pekerjaan"));
    const QStringList titles = testsupport::IndexTitles(index);
    for (const char* t : {"Biaya Pesanan per Barang", "Biaya Pesanan per Beban", "Biaya Pesanan per Departemen", "Biaya Pesanan per Proyek",
                          "Biaya Pesanan Selesai", "Rincian Jurnal Biaya Pesanan", "Ringkasan Histori Biaya Pesanan",
                          "Rincian Histori Biaya Pesanan"})
        EXPECT_TRUE(titles.contains(QString::fromUtf8(t))) << t << "\n" << titles.join(u'|').toStdString();
    EXPECT_FALSE(titles.contains(QStringLiteral("Ringkasan Daftar Biaya Pesanan")));
    TfrmReportPriview* w = ShowFromIndex(index, QStringLiteral("Rincian Histori Biaya Pesanan"), D(2026, 3, 1), D(2026, 3, 31));
    ASSERT_NE(w, nullptr) << Errors.join(u'|').toStdString();
    testsupport::PreviewExports files;
    ASSERT_NO_FATAL_FAILURE(testsupport::ExportPreview(*w, QStringLiteral("jchist"), files));
    const Currency expense = Amount("1000.5");
    testsupport::ExpectExportsShow(files, {QStringLiteral("Rincian Histori Biaya Pesanan"), Number(Finished), QStringLiteral(" + 6101 + "),
                                           QStringLiteral("Ongkos kirim")},
                                   Money(expense), expense.ToString());
    // A cell of the history drills to its job's sheet.
    QWidget* sheet = testsupport::DoubleClickDrill(*w, QStringLiteral("TShowPage_JobCosting"), Finished);
    ASSERT_NE(sheet, nullptr) << Errors.join(u'|').toStdString();
    EXPECT_TRUE(testsupport::EditTexts(sheet).contains(Number(Finished))) << testsupport::EditTexts(sheet).join(u'|').toStdString();
    sheet->close();
    QApplication::processEvents();
    delete w;
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();

    ExecCommit(QStringLiteral("update USERS set DEPTR = 0, PROJR = 0 where USERID = 1"));
    GetUserPrivilage()->Reload();
    for (const char* t : {"Biaya Pesanan per Departemen", "Biaya Pesanan per Proyek"}) {
        Errors.clear();
        EXPECT_EQ(testsupport::PreviewWithoutFormat(index, QString::fromUtf8(t)), nullptr) << t;
        EXPECT_EQ(Errors, QStringList{QStringLiteral("Anda tidak mempunyai hak untuk melihat laporan ini.")}) << t;
    }
}

// Each analysis from the index's job-order group with a new installation's settings: its
// description shown, previewed with its own figures inside the page, drilled to a job's sheet
// and exported to every format; without the department right the others still open, without
// the job-costing right none does.
TEST_F(JobCostingReportsTest, EachAnalysisOpensFromTheIndexAndExports)
{
    testsupport::ScopedPreferences preferences;
    TfrmNvIndexReport* index = testsupport::ShowReportIndex(QStringLiteral("Biaya Pesanan Pekerjaan"));
    const Currency toAccount = Sum(QStringLiteral("select sum(JC_DETAMOUNT) from JC_RPTLIST(%1) where JC_STATUS = 2").arg(Finished));
    const Currency department = Sum(QStringLiteral("select sum(L.JC_DETAMOUNT) from MFSHT M, JC_RPTLIST(M.MFID) L where M.DEPTID = 5 and "
                                                   "L.JC_USEDATE between '2026-03-01' and '2026-03-31'"));
    const Currency used = Sum(QStringLiteral("select sum(cast(abs(H.QUANTITY) * H.COST as numeric(18,4))) from MFSHTDET L join ITEMHIST H on "
                                             "H.ITEMHISTID = L.ITEMHISTID where L.MFID = %1").arg(ToItems));
    const struct {
        const char* Title;
        const char* Description;
        QStringList Texts;
        Currency Figure;
        // The rows' selection: no analysis prints the sum of all their allocated costs (a grand
        // total), and a project's lines have no total of their own.
        const char* NoTotal;
        // A sheet whose lines print: a cell of its line drills to its job-costing sheet.
        int Drilled;
    } cases[] = {
        {"Biaya Pesanan Selesai", "Menampilkan rincian daftar pesanan Biaya Pesanan yang telah selesai",
         {Number(Finished), QStringLiteral("+ 5101 +")}, toAccount, "L.JC_STATUS >= 2", Finished},
        {"Biaya Pesanan per Barang", "Menampilkan daftar barang yang dipakai dalam proses produksi menurut tanggal pemakaian",
         {Number(ToItems), QStringLiteral("Semen"), QStringLiteral("Biaya Rata-rata")}, used, "L.JC_ROTYPE = 2", ToItems},
        {"Biaya Pesanan per Beban", "Menampilkan daftar akun yang dipakai dalam proses produksi menurut tanggal pemakaian",
         {Number(Open), QStringLiteral("Kurir"), QStringLiteral("Freight expense")}, Amount("1075.75"), "L.JC_ROTYPE = 1", Open},
        {"Biaya Pesanan per Departemen", "Menampilkan daftar Biaya Pesanan per Departemen", {Number(Open), Number(Finished)}, department, nullptr, Open},
        {"Biaya Pesanan per Proyek", "Menampilkan daftar Biaya Pesanan per Proyek", {Number(Finished), QStringLiteral("+ 6101 +")},
         Amount("1000.5"), "M.PROJECTID is not null", Finished},
    };
    for (const auto& c : cases) {
        const QString title = QString::fromUtf8(c.Title);
        SCOPED_TRACE(c.Title);
        Errors.clear();
        testsupport::ClickListRow(index->lvDetail, title);
        EXPECT_EQ(index->meDescription->toPlainText(), QString::fromUtf8(c.Description));
        TfrmReportPriview* w = ShowFromIndex(index, title, D(2026, 3, 1), D(2026, 3, 31));
        ASSERT_NE(w, nullptr) << Errors.join(u'|').toStdString();
        testsupport::PreviewExports files;
        ASSERT_NO_FATAL_FAILURE(testsupport::ExportPreview(*w, QStringLiteral("jc"), files));
        QStringList texts = c.Texts;
        texts << title;
        testsupport::ExpectExportsShow(files, texts, Money(c.Figure), c.Figure.ToString());
        if (c.NoTotal) {
            const QString all = Money(Sum(QStringLiteral("select sum(L.JC_DETAMOUNT) from MFSHT M, JC_RPTLIST(M.MFID) L where %1 and "
                                                         "L.JC_USEDATE between '2026-03-01' and '2026-03-31'").arg(QLatin1String(c.NoTotal))));
            EXPECT_FALSE(files.PdfText.contains(all)) << all.toStdString() << "\n" << files.PdfText.toStdString();
            EXPECT_FALSE(files.Csv.contains(all)) << all.toStdString() << "\n" << files.Csv.toStdString();
        }
        // Every printed text stands inside the page's margins: no figure is cut at its edge.
        const TfrxPreparedPages& pages = w->Report()->PreparedPages();
        for (int p = 0; p < pages.Count(); ++p)
            for (const TfrxPreparedItem& item : pages.Page(p).Items)
                if (item.Kind == TfrxItemKind::Text && !item.Text.trimmed().isEmpty())
                    EXPECT_LE(item.Bounds.right(), pages.Page(p).PaperWidth - pages.Page(p).RightMargin + 0.01)
                        << item.Text.toStdString() << " on a page " << pages.Page(p).PaperWidth << " mm wide";
        QWidget* sheet = testsupport::DoubleClickDrill(*w, QStringLiteral("TShowPage_JobCosting"), c.Drilled);
        ASSERT_NE(sheet, nullptr) << Errors.join(u'|').toStdString();
        EXPECT_TRUE(testsupport::EditTexts(sheet).contains(Number(c.Drilled))) << testsupport::EditTexts(sheet).join(u'|').toStdString();
        sheet->close();
        QApplication::processEvents();
        delete w;
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    }

    const QString refused = QStringLiteral("Anda tidak mempunyai hak untuk melihat laporan ini.");
    ExecCommit(QStringLiteral("update USERS set DEPTR = 0 where USERID = 1"));
    GetUserPrivilage()->Reload();
    for (const char* t : {"Biaya Pesanan Selesai", "Biaya Pesanan per Barang", "Biaya Pesanan per Beban", "Biaya Pesanan per Proyek"}) {
        SCOPED_TRACE(t);
        Errors.clear();
        TfrmReportPriview* w = ShowFromIndex(index, QString::fromUtf8(t), D(2026, 3, 1), D(2026, 3, 31));
        EXPECT_NE(w, nullptr) << Errors.join(u'|').toStdString();
        delete w;
    }
    Errors.clear();
    EXPECT_EQ(testsupport::PreviewWithoutFormat(index, QStringLiteral("Biaya Pesanan per Departemen")), nullptr);
    EXPECT_EQ(Errors, QStringList{refused});
    ExecCommit(QStringLiteral("update USERS set DEPTR = 1, JOBCOSTINGR = 0 where USERID = 1"));
    GetUserPrivilage()->Reload();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Title);
        Errors.clear();
        EXPECT_EQ(testsupport::PreviewWithoutFormat(index, QString::fromUtf8(c.Title)), nullptr);
        EXPECT_EQ(Errors, QStringList{refused});
    }
}
