// Memorized reports and saved layouts in MEMREPORTS, written by two workstations at once, and
// kept over a restart; the report index's lists, import, export and deletion.
#include "reports/framework/NvIndexReportDM.h"
#include "reports/framework/NvRptMemorized.h"
#include "reports/framework/NvxReport.h"
#include "reports/framework/ReportFrameworkText.h"
#include "support/CompanyFixture.h"
#include "fb/IBDatabase.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>

#include <functional>

using namespace testsupport;

namespace {

TReportDefinition Definition(const QString& className, const QString& title)
{
    TReportDefinition d;
    d.Root().SetText("REPORTCLASSNAME", className);
    const TRptNode h = d.Root().Child("REPORTHEADERS").List("HEADER").Add();
    h.SetInteger("HEADERTYPE", 2);
    h.SetText("TITLE", title);
    d.Root().Child("USEDCOLUMNS").List("COLUMN").AddNamed(QStringLiteral("ITEM.ITEMNO"));
    return d;
}

QStringList Names(const std::vector<TMemReportRow>& rows)
{
    QStringList n;
    for (const TMemReportRow& r : rows)
        n << r.ReportName;
    return n;
}

} // namespace

class ReportStoreTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        AddUser(20, QStringLiteral("ADMIN2"), 0);
        AddUser(21, QStringLiteral("SARI"), 2);
        AddUser(22, QStringLiteral("TONO"), 2);
        DbA = OpenCompany(Company.Path());
        DbB = OpenCompany(Company.Path());
    }
    void TearDown() override
    {
        DbA.reset();
        DbB.reset();
        CompanyTest::TearDown();
    }
    std::unique_ptr<TIBDatabase> DbA, DbB;
};


// Two clerks memorize, rename and delete at the same time; neither loses the other's report,
// and a write that finds its report gone says so.
TEST_F(ReportStoreTest, TwoUsersMemorizeRenameAndDeleteAtOnce)
{
    TNvReportMemorized sari(*DbA, 21, false);
    TNvReportMemorized tono(*DbB, 22, false);
    // Both write before either commits.
    const int a = sari.Memorize(Definition(QStringLiteral("TNvxReportA"), QStringLiteral("Sales by item")), -1,
                                QStringLiteral("Sari sales"), QStringLiteral("Sales by item"));
    const int b = tono.Memorize(Definition(QStringLiteral("TNvxReportB"), QStringLiteral("Stock card")), -1,
                                QStringLiteral("Tono stock"), QStringLiteral("Stock card"));
    EXPECT_NE(a, b);
    sari.Commit();
    tono.Commit();
    EXPECT_EQ(Names(sari.ListReports(0)), QStringList{QStringLiteral("Sari sales")});
    EXPECT_EQ(Names(tono.ListReports(0)), QStringList{QStringLiteral("Tono stock")});
    EXPECT_EQ(RowsOnFile(Company.Path(), QStringLiteral("select REPORTNAME, CLASSNAME, REPORTTYPE, OWNERUSERID from MEMREPORTS order by REPORTID")),
              (QStringList{QStringLiteral("Sari sales|No ClassName|0|21"), QStringLiteral("Tono stock|No ClassName|0|22")}));

    // Sari renames hers while Tono replaces the content of his, uncommitted on both sides.
    sari.RenameReport(a, QStringLiteral("Sari sales 2024"), QStringLiteral("Sales by item"));
    tono.Memorize(Definition(QStringLiteral("TNvxReportB"), QStringLiteral("Stock card 2")), b, QStringLiteral("Tono stock"),
                  QStringLiteral("Stock card 2"));
    sari.Commit();
    tono.Commit();

    // Both at the same row: the second fails at once and keeps nothing; the first stays.
    TNvReportMemorized admin(*DbB, 20, false);
    sari.RenameReport(a, QStringLiteral("Sari first"), QStringLiteral("t"));
    EXPECT_ANY_THROW(admin.RenameReport(a, QStringLiteral("Admin second"), QStringLiteral("t")));
    admin.Rollback();
    sari.Commit();

    // Tono may not delete Sari's report.
    try {
        tono.DeleteReport(a);
        ADD_FAILURE() << "deleted another user's report";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("Sari first"))) << e.Message().toStdString();
    }
    tono.Rollback();

    // Sari deletes hers; a rename of it afterwards is not reported as done.
    sari.DeleteReport(a);
    sari.Commit();
    EXPECT_THROW(admin.RenameReport(a, QStringLiteral("Late"), QStringLiteral("t")), Exception);
    admin.Rollback();
    EXPECT_THROW(admin.Memorize(Definition(QStringLiteral("X"), QStringLiteral("X")), a, QStringLiteral("Late"), QStringLiteral("t")), Exception);
    admin.Rollback();

    EXPECT_EQ(RowsOnFile(Company.Path(), QStringLiteral("select REPORTNAME, REPORTTITLE from MEMREPORTS order by REPORTID")),
              QStringList{QStringLiteral("Tono stock|Stock card 2")});
    EXPECT_EQ(RowsOnFile(Company.Path(), QStringLiteral("select USERID, REPORTID from USERS_MEMREPORTS")),
              QStringList{QStringLiteral("22|%1").arg(b)});
    const TReportDefinition stored = TReportDefinition::FromXml(tono.ReadReport(b));
    EXPECT_EQ(stored.Root().Child("REPORTHEADERS").List("HEADER").Items(0).Text("TITLE"), QStringLiteral("Stock card 2"));
}

// Memorized reports and layouts are in the company file: a new connection (the program started
// again) reads them back as they were written.
TEST_F(ReportStoreTest, MemorizedReportsSurviveARestart)
{
    TReportDefinition def = Definition(QStringLiteral("TNvxReportA"), QStringLiteral("Sales by item"));
    def.Root().List("INITSCRIPTS").AddLine(QStringLiteral("Set('x', 1);\r\n"));
    int id = -1;
    {
        TNvReportMemorized sari(*DbA, 21, true);
        id = sari.Memorize(def, -1, QStringLiteral("Sari sales"), QStringLiteral("Sales by item"));
        TNvReportSaved layout(*DbA, 21, true);
        layout.SaveLayout(def, QStringLiteral("TNvxReportA"));
    }
    DbA.reset();
    DbB.reset();
    auto reopened = OpenCompany(Company.Path());
    TNvReportMemorized sari(*reopened, 21, true);
    const std::vector<TMemReportRow> rows = sari.ListReports(0);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].ReportID, id);
    EXPECT_EQ(rows[0].ReportTitle, QStringLiteral("Sales by item"));
    EXPECT_TRUE(rows[0].LastModified.isValid());
    EXPECT_EQ(sari.ReadReport(id), def.ToXml());
    TNvReportSaved layout(*reopened, 21, true);
    layout.SaveLayout(def, QStringLiteral("TNvxReportA"));
    layout.DeleteLayout(QStringLiteral("TNvxReportA"));
    // The layout saved before the restart was found and replaced, not doubled.
    EXPECT_EQ(RowsOnFile(Company.Path(), QStringLiteral("select count(*) from MEMREPORTS where REPORTTYPE = 2")), QStringList{QStringLiteral("0")});
}

// A saved layout is the user's own: saving again updates one row, another user gets a row of his
// own, and deleting removes only the user's.
TEST_F(ReportStoreTest, SavedLayoutsArePerUserAndClass)
{
    TNvReportSaved sari(*DbA, 21, true);
    TNvReportSaved tono(*DbB, 22, true);
    const int first = sari.SaveLayout(Definition(QStringLiteral("TNvxReportA"), QStringLiteral("one")), QStringLiteral("TNvxReportA"));
    const QStringList before = RowsOnFile(Company.Path(), QStringLiteral("select LASTMODIFIED from MEMREPORTS"));
    QThread::msleep(20);
    const int second = sari.SaveLayout(Definition(QStringLiteral("TNvxReportA"), QStringLiteral("two")), QStringLiteral("TNvxReportA"));
    EXPECT_EQ(first, second);
    EXPECT_NE(RowsOnFile(Company.Path(), QStringLiteral("select LASTMODIFIED from MEMREPORTS")), before);
    const int tonos = tono.SaveLayout(Definition(QStringLiteral("TNvxReportA"), QStringLiteral("three")), QStringLiteral("TNvxReportA"));
    EXPECT_NE(tonos, first);
    EXPECT_EQ(RowsOnFile(Company.Path(), QStringLiteral("select CLASSNAME, REPORTTYPE, OWNERUSERID from MEMREPORTS order by REPORTID")),
              (QStringList{QStringLiteral("TNvxReportA|2|21"), QStringLiteral("TNvxReportA|2|22")}));
    // Layouts are not listed for users as memorized reports.
    EXPECT_TRUE(RowsOnFile(Company.Path(), QStringLiteral("select * from USERS_MEMREPORTS")).isEmpty());
    tono.DeleteLayout(QStringLiteral("TNvxReportA"));
    tono.DeleteLayout(QStringLiteral("TNvxReportA"));
    EXPECT_EQ(RowsOnFile(Company.Path(), QStringLiteral("select OWNERUSERID from MEMREPORTS")), QStringList{QStringLiteral("21")});
    EXPECT_EQ(TReportDefinition::FromXml(sari.ReadReport(first)).Root().Child("REPORTHEADERS").List("HEADER").Items(0).Text("TITLE"),
              QStringLiteral("two"));
}

TEST_F(ReportStoreTest, IndexImportsExportsAndDeletes)
{
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("good.KRS"));
    Definition(QStringLiteral("TNvxReportA"), QStringLiteral("Imported title")).SaveToFile(good);
    const QString bad = dir.filePath(QStringLiteral("bad.KRS"));
    {
        QFile f(bad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<KESTROVAREPORT><USEDCOLUMNS><COLUMN><WIDTH>wide</WIDTH></COLUMN></USEDCOLUMNS></KESTROVAREPORT>");
    }
    TNvReportMemorized adminStore(*DbA, 20, true);
    TdmNvIndexReport admin(adminStore);
    const QStringList skipped = admin.ImportFiles({good, bad}, IndexGroupMemorized);
    ASSERT_EQ(skipped.size(), 1);
    EXPECT_TRUE(skipped[0].contains(QStringLiteral("bad.KRS")));
    const std::vector<TMemReportRow> rows = admin.OpenMemReports(IndexGroupMemorized);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].ReportName, QStringLiteral("Imported title"));
    const QString out = dir.filePath(QStringLiteral("out.KRS"));
    admin.ExportRow(rows[0].ReportID, out);
    QFile o(out), g(good);
    ASSERT_TRUE(o.open(QIODevice::ReadOnly) && g.open(QIODevice::ReadOnly));
    EXPECT_EQ(o.readAll(), g.readAll());

    // A clerk may not import, sees no report not listed for him and may not delete the admin's.
    TNvReportMemorized sariStore(*DbB, 21, true);
    TdmNvIndexReport sari(sariStore);
    EXPECT_THROW(sari.ImportFiles({good}, IndexGroupMemorized), Exception);
    EXPECT_TRUE(sari.OpenMemReports(IndexGroupMemorized).empty());
    const int own = sariStore.Memorize(Definition(QStringLiteral("TNvxReportB"), QStringLiteral("Mine")), -1, QStringLiteral("Mine"), QStringLiteral("Mine"));
    EXPECT_EQ(Names(sari.OpenMemReports(IndexGroupMemorized)), QStringList{QStringLiteral("Mine")});
    EXPECT_EQ(TdmNvIndexReport::DeleteCaption(admin.OpenMemReports(IndexGroupMemorized)),
              ReportFrameworkText::SELECTED_MEMORIZED.Text());
    // Deleting stops at the first report that is not hers; the ones before it are gone.
    EXPECT_THROW(sari.DeleteRows({own, rows[0].ReportID}), Exception);
    EXPECT_EQ(Names(admin.OpenMemReports(IndexGroupMemorized)), QStringList{QStringLiteral("Imported title")});
}

// Two clerks who both found a new name free memorize under it at once: the second is told at
// once while the first has not committed, and again once the first has (in whatever case he
// types the name); only the first's report is kept, with its one listing, and the lock rows
// that held the name are gone. A saved layout (no name) and another name are not held up.
TEST_F(ReportStoreTest, TwoUsersMemorizingOneNewNameKeepOneReport)
{
    const TReportDefinition def = Definition(QStringLiteral("TNvxReportA"), QStringLiteral("Sales by item"));
    const auto refusal = [](const std::function<void()>& memorize) {
        try {
            memorize();
        } catch (const Exception& e) {
            return e.Message();
        }
        return QStringLiteral("<stored>");
    };
    TNvReportMemorized sari(*DbA, 21, false);
    TNvReportMemorized tono(*DbB, 22, true);
    const int a = sari.Memorize(def, -1, QStringLiteral("Penjualan"), QStringLiteral("Sales by item"));
    ASSERT_GT(a, 0);
    EXPECT_EQ(refusal([&] { tono.Memorize(def, -1, QStringLiteral("Penjualan"), QStringLiteral("Tono's")); }),
              ReportFrameworkText::NAME_BEING_MEMORIZED.Text().arg(QStringLiteral("Penjualan")));
    // Another name and a saved layout go through meanwhile.
    const int stock = tono.Memorize(def, -1, QStringLiteral("Stok"), QStringLiteral("Stock"));
    EXPECT_GT(stock, a);
    TNvReportSaved layout(*DbB, 22, true);
    layout.SaveLayout(def, QStringLiteral("TNvxReportA"));
    sari.Commit();
    EXPECT_EQ(refusal([&] { tono.Memorize(def, -1, QStringLiteral(" PENJUALAN "), QStringLiteral("Tono's")); }),
              ReportFrameworkText::NAME_MEMORIZED_MEANWHILE.Text().arg(QStringLiteral("PENJUALAN")));
    EXPECT_EQ(RowsOnFile(Company.Path(), QStringLiteral("select REPORTNAME, REPORTTITLE, REPORTTYPE, OWNERUSERID from "
                                                        "MEMREPORTS order by REPORTID")),
              (QStringList{QStringLiteral("Penjualan|Sales by item|0|21"), QStringLiteral("Stok|Stock|0|22"),
                           QStringLiteral("||2|22")}));
    EXPECT_EQ(RowsOnFile(Company.Path(), QStringLiteral("select USERID, REPORTID from USERS_MEMREPORTS order by USERID")),
              (QStringList{QStringLiteral("21|%1").arg(a), QStringLiteral("22|%1").arg(stock)}));
    EXPECT_EQ(RowsOnFile(Company.Path(), QStringLiteral("select count(*) from LOCK_INDENT_TABLE where LOCKTYPE = 3")),
              QStringList{QStringLiteral("0")});
}

// A clerk resets his layout of a report at one workstation while saving it at another: the save
// that comes after the reset keeps his layout (one row, his), instead of failing on the row the
// reset took away. A shared memorized report another user deleted still refuses the write.
TEST_F(ReportStoreTest, ALayoutSavedAfterItsResetIsKept)
{
    const TReportDefinition first = Definition(QStringLiteral("TNvxReportA"), QStringLiteral("first"));
    const TReportDefinition second = Definition(QStringLiteral("TNvxReportA"), QStringLiteral("second"));
    TNvReportSaved here(*DbA, 21, true);
    TNvReportSaved there(*DbB, 21, true);
    const int id = there.SaveLayout(first, QStringLiteral("TNvxReportA"));
    // The save at the other workstation found the row, then the reset here took it away.
    here.DeleteLayout(QStringLiteral("TNvxReportA"));
    ASSERT_EQ(RowsOnFile(Company.Path(), QStringLiteral("select count(*) from MEMREPORTS")), QStringList{QStringLiteral("0")});
    const int kept = there.Memorize(second, id, QString(), QString());
    EXPECT_NE(kept, id);
    EXPECT_EQ(RowsOnFile(Company.Path(), QStringLiteral("select REPORTID, CLASSNAME, REPORTTYPE, OWNERUSERID from MEMREPORTS")),
              QStringList{QStringLiteral("%1|TNvxReportA|2|21").arg(kept)});
    EXPECT_EQ(TReportDefinition::FromXml(here.ReadReport(kept)).Root().Child("REPORTHEADERS").List("HEADER").Items(0).Text("TITLE"),
              QStringLiteral("second"));
    EXPECT_EQ(here.FindOwnReportID(), kept);
    here.DeleteLayout(QStringLiteral("TNvxReportA"));
    EXPECT_EQ(RowsOnFile(Company.Path(), QStringLiteral("select count(*) from MEMREPORTS")), QStringList{QStringLiteral("0")});
    EXPECT_TRUE(RowsOnFile(Company.Path(), QStringLiteral("select * from USERS_MEMREPORTS")).isEmpty());

    TNvReportMemorized sari(*DbA, 21, true);
    const int shared = sari.Memorize(first, -1, QStringLiteral("Shared"), QStringLiteral("Shared"));
    sari.DeleteReport(shared);
    EXPECT_THROW(sari.Memorize(second, shared, QStringLiteral("Shared"), QStringLiteral("Shared")), Exception);
    EXPECT_EQ(RowsOnFile(Company.Path(), QStringLiteral("select count(*) from MEMREPORTS")), QStringList{QStringLiteral("0")});
}
