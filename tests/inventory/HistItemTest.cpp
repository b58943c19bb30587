// The item history window as a clerk uses it on a new (Indonesian) installation: part of an
// item number typed opens the item search, Enter there takes the item, the dates typed and
// Enter show the movements of the period with the quantity before and after it.

#include "ItemWindowFixture.h"

#include "support/Screenshot.h"
#include "support/OpenForms.h"

#include "core/DatabaseDM.h"
#include "core/UserPrivilage.h"
#include "core/UtilitySettings.h"
#include "data/DB.h"
#include "inventory/HistItemDM.h"
#include "inventory/HistItemForm.h"
#include "inventory/ItemSearchForm.h"
#include "ledger/GLAccountForm.h"
#include "model/NvModelRegistration.h"
#include "report/Report.h"
#include "report/ReportExport.h"
#include "reports/framework/NvxReport.h"
#include "reports/generator/NvReportGenerator.h"
#include "reports/inventory/WarehouseReports.h"
#include "ui/NvActivitiesForm.h"
#include "shell/ResourceStringUnit.h"
#include "vcl/Controls.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace testsupport;

namespace {

class HistItemTest : public ItemWindowFixture {
protected:
    const char* ClerkRights() const override { return nullptr; }
    void SetUp() override
    {
        ItemWindowFixture::SetUp();
        for (const char* sql : {
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, SUSPENDED, ISROOT, LFT, RGT, UNIT1) values "
                 "('KBL-01', 'Kabel listrik', 0, 0, 0, 1, 2, 'MTR')",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, SUSPENDED, ISROOT, LFT, RGT, UNIT1) values "
                 "('SMN-40', 'Semen', 0, 0, 0, 3, 4, 'SAK')",
                 "insert into ITEMHIST (ITEMHISTID, ITEMNO, TXDATE, QUANTITY, COST, TXTYPE, WAREHOUSEID, DESCRIPTION) values "
                 "(1, 'KBL-01', '2026-01-31', 100, 4000, 'A', 1, 'Saldo awal')",
                 "insert into ITEMHIST (ITEMHISTID, ITEMNO, TXDATE, QUANTITY, COST, TXTYPE, WAREHOUSEID, DESCRIPTION) values "
                 "(2, 'KBL-01', '2026-02-01', -30, 4000, 'SI', 1, 'Faktur 1')",
                 "insert into ITEMADJ (ITEMADJID, ADJNO, ADJDATE, DESCRIPTION, WAREHOUSEID) values "
                 "(70, 'ADJ-70', '2026-02-10', 'Tambah stok', 2)",
                 "insert into ITEMHIST (ITEMHISTID, ITEMNO, TXDATE, QUANTITY, COST, TXTYPE, WAREHOUSEID, DESCRIPTION, INVOICEID) values "
                 "(3, 'KBL-01', '2026-02-10', 12, 4100, 'A', 2, 'Pembelian 1', 70)",
                 "insert into ITEMHIST (ITEMHISTID, ITEMNO, TXDATE, QUANTITY, COST, TXTYPE, WAREHOUSEID, DESCRIPTION) values "
                 "(4, 'KBL-01', '2026-03-01', -2, 4000, 'SI', 1, 'Faktur 2')",
                 "insert into ITEMHIST (ITEMHISTID, ITEMNO, TXDATE, QUANTITY, COST, TXTYPE, WAREHOUSEID, DESCRIPTION) values "
                 "(5, 'SMN-40', '2026-02-05', 7, 50000, 'A', 1, 'Semen masuk')"})
            ExecCommit(QString::fromLatin1(sql));
        Tr->Commit();
    }
};

} // namespace

TEST_F(HistItemTest, PartOfANumberFindsTheItemAndTheDatesShowItsMovementsWithTheBalances)
{
    QPointer<TfrmHistItem> window = CreateForm<TfrmHistItem>(nullptr, Db.get(), QString(), 1);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QApplication::setActiveWindow(window);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Histori barang persediaan"));
    // The period proposed: the first of this month to today.
    EXPECT_FALSE(window->edtStartDate->text().isEmpty());

    // The clerk types part of a number; the search opens with it and Enter takes the row.
    bool searched = false;
    QTimer::singleShot(100, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* s = qobject_cast<TfrmItemSearch*>(w); s && s->isVisible()) {
                searched = true;
                EXPECT_EQ(s->editFindItemNo->text(), QStringLiteral("kbl"));
                QTest::qWait(400);
                QTest::keyClick(s->editFindItemNo, Qt::Key_Return);
            }
    });
    window->edtItemNo->setFocus();
    QTest::keyClicks(window->edtItemNo, QStringLiteral("kbl"));
    QTest::keyClick(window->edtItemNo, Qt::Key_Return);
    window->edtStartDate->setFocus();
    QTest::keyClick(window->edtStartDate, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(window->edtStartDate, GLCardDateText(TDateTime::FromQDate(QDate(2026, 2, 1))));
    QTest::keyClick(window->edtStartDate, Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), GLCardDateText(TDateTime::FromQDate(QDate(2026, 2, 28))));
    ASSERT_EQ(QApplication::focusWidget(), window->edtEndDate);
    QTest::keyClick(window->edtEndDate, Qt::Key_Return);
    EXPECT_TRUE(searched);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(window->edtItemNo->text(), QStringLiteral("KBL-01"));
    EXPECT_EQ(window->lblItemDescription->text(), QStringLiteral("Kabel listrik"));
    ShotOfWindow(window, "item-history");
    QStringList rows;
    TDataSet& d = window->Module()->qryItemHist;
    for (d.First(); !d.Eof(); d.Next())
        rows << d.FieldByName(QStringLiteral("DESCHIST"))->AsString() + QLatin1Char('|') +
                    d.FieldByName(QStringLiteral("QUANTITY"))->AsCurrency().ToString();
    EXPECT_EQ(rows, (QStringList{"Faktur 1|-30", "Pembelian 1|12"}));
    // The adjustment's number and the movement's price beside the movement.
    d.Last();
    EXPECT_EQ(d.FieldByName(QStringLiteral("SOURCENO"))->AsString(), QStringLiteral("ADJ-70"));
    EXPECT_EQ(d.FieldByName(QStringLiteral("PRICEBASE"))->AsCurrency(), Currency::FromString(QStringLiteral("4100")));
    EXPECT_EQ(d.FieldByName(QStringLiteral("PRICEPRIME"))->AsCurrency(), Currency::FromString(QStringLiteral("4100")));
    // Before the first day: the opening balance of the 31st; after: the movements added.
    EXPECT_EQ(window->txtOpeningQty->text(), QStringLiteral("100"));
    EXPECT_EQ(window->txtEndingQty->text(), QStringLiteral("82"));
}

// "Cetak" previews the item history list of the shown item between the shown dates; the list
// so opened shows only that item's movements of the period, with the running quantity.
TEST_F(HistItemTest, PrintPreviewsTheHistoryListOfTheShownItemAndDates)
{
    RegisterBusinessObjects();
    RegisterInventoryReports();
    Tr->StartTransaction();
    AddUser(1, QStringLiteral("SARI"), 1);
    ExecCommit(QStringLiteral("update USERS set ITEMR = 1 where USERID = 1"));
    QString shownClass;
    QStringList shownFilters;
    auto& services = ActivityFormServices();
    const auto before = services.PreviewReportPage;
    services.PreviewReportPage = [&](const QString& cls, const QStringList& filters) {
        shownClass = cls;
        shownFilters = filters;
    };
    QPointer<TfrmHistItem> window = CreateForm<TfrmHistItem>(nullptr, Db.get(), QStringLiteral("KBL-01"), 1);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_EQ(window->btnPrint->text(), QStringLiteral("&Cetak"));
    window->edtStartDate->setText(GLCardDateText(TDateTime::FromQDate(QDate(2026, 2, 1))));
    window->edtEndDate->setText(GLCardDateText(TDateTime::FromQDate(QDate(2026, 2, 28))));
    QTest::mouseClick(window->btnRefresh, Qt::LeftButton);
    QTest::mouseClick(window->btnPrint, Qt::LeftButton);
    services.PreviewReportPage = before;
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(shownClass, QStringLiteral("TNvxReportItemHistoryList"));
    EXPECT_EQ(shownFilters, (QStringList{"PARAMDATE1#=#01/02/2026", "PARAMDATE2#=#28/02/2026", "ITEM.ITEMNO#in#('KBL-01')"}));

    SetCurrentUserID(1);
    SetUserPrivilage(TKestrovaGlobalData::Create<TUserPrivilage>());
    GetUserPrivilage()->Reload();
    const TNvxReportClass* cls = ReportClassRegistry().FindReportClass(shownClass);
    ASSERT_TRUE(cls);
    auto r = cls->Create(false);
    r->AssignReportFilters(shownFilters);
    TNvReportGenerator g;
    g.DefinitionDoc.LoadFromXml(r->SaveDefinition());
    TfrxReport report;
    g.Report = &report;
    g.Database = Db.get();
    g.BuildReport();
    report.PrepareReport();
    const QString csv = frxCsvText(report.PreparedPages());
    FreeUserPrivilage();
    // 100 before February; 30 out, then 12 in.
    EXPECT_TRUE(csv.contains(QLatin1String("Faktur 1"))) << csv.toStdString();
    EXPECT_TRUE(csv.contains(QLatin1String("70.00"))) << csv.toStdString();
    EXPECT_TRUE(csv.contains(QLatin1String("82.00"))) << csv.toStdString();
    EXPECT_FALSE(csv.contains(QLatin1String("Faktur 2"))) << csv.toStdString();
    EXPECT_FALSE(csv.contains(QLatin1String("Semen"))) << csv.toStdString();
    window->close();
}
