// The Customize menu's memorized reports in the program as it starts: a report the clerk stored
// and was given comes under "Sesuaikan > Simpan Laporan", and choosing it from the keyboard opens
// that report, formatted first as the preference says by default.

#include "ProgramOnCompanyFixture.h"

#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "reports/framework/NvRptMemorized.h"
#include "reports/framework/NvxReport.h"
#include "reports/framework/ReportDefinition.h"

#include <QtWidgets/QApplication>

namespace {

using testsupport::SettleEvents;
using testsupport::WaitFor;

class MemorizedReportMenuTest : public shelltest::ProgramOnCompanyTest {
protected:
    void TearDown() override
    {
        SetReportPreviewService({});
        ProgramOnCompanyTest::TearDown();
    }
};

TEST_F(MemorizedReportMenuTest, AGivenMemorizedReportOpensFromTheCustomizeMenu)
{
    Start();
    QList<int> opened;
    TReportPreviewService previews;
    previews.Preview = [&](TNvxReport&) { ADD_FAILURE() << "shown without its formats"; };
    previews.ModifyThenPreview = [&](TNvxReport& report) { opened << report.MemorizedReportID; };
    SetReportPreviewService(previews);
    // The clerk's stored sales invoice list, under the name the clerk gave it.
    int id = 0;
    {
        TReportDefinition definition;
        definition.Root().SetText("REPORTCLASSNAME", QStringLiteral("TNvxReportSalesInvoiceList"));
        definition.Root().SetInteger("OPTIONPARAMDATE", 0);
        TNvReportMemorized store(true);
        id = store.Memorize(definition, -1, QStringLiteral("Faktur Maret"), QStringLiteral("Faktur"));
    }
    ASSERT_GT(id, 0);
    {
        TIBTransaction tr;
        tr.SetDefaultDatabase(GetIBDatabase());
        tr.StartTransaction();
        TIBSQL q;
        q.SetDatabase(GetIBDatabase());
        q.SetTransaction(&tr);
        q.SetSQLText(QStringLiteral("insert into USERS_MEMREPORTS (USERID, REPORTID) values (801, %1)").arg(id));
        q.ExecQuery();
        tr.Commit();
    }
    // The rights pass, as after the user editor's save, fills the memorized submenus again.
    PostMessage(Main->Handle(), WM_NV_APPLYRIGHTS);
    ASSERT_TRUE(WaitFor([this] { return Main->MenuItem(QStringLiteral("mnuMemTransReport_0")) != nullptr; }));
    EXPECT_EQ(Main->MenuItem(QStringLiteral("mnuMemTransReport_0"))->text(), QStringLiteral("Faktur Maret"));
    ASSERT_TRUE(Shown("mnuCustomize"));

    Main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Main));
    // Alt+S opens "&Sesuaikan", L its "Simpan &Laporan", Enter the first report in it.
    QTest::keyClick(Main, Qt::Key_S, Qt::AltModifier);
    ASSERT_TRUE(WaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
    EXPECT_EQ(QApplication::activePopupWidget()->objectName(), QStringLiteral("mnuCustomize"));
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_L);
    ASSERT_TRUE(WaitFor([] {
        return QApplication::activePopupWidget() && QApplication::activePopupWidget()->objectName() == QLatin1String("mnuMemorizeReport");
    }));
    QWidget* reports = QApplication::activePopupWidget();
    if (!qobject_cast<QMenu*>(reports)->activeAction())
        QTest::keyClick(reports, Qt::Key_Down);
    QTest::keyClick(reports, Qt::Key_Return);
    ASSERT_TRUE(WaitFor([&] { return !opened.isEmpty() || !Errors.isEmpty(); })) << Shown().toStdString();
    SettleEvents();
    EXPECT_EQ(opened, QList<int>{id});
    EXPECT_TRUE(Errors.isEmpty()) << Shown().toStdString();
}

} // namespace
