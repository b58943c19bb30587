// The order list's Print and its stale caption, and the titles and rate box of the order and
// requisition windows, on a new (Indonesian) installation: Print asks for the "Purchase Order
// List" report with the list's dates, vendor, currency, statuses and order, and the report
// prints just those orders; another clerk's change marks the open list until it is refreshed.

#include "PurchaseFixture.h"
#include "ShownWindow.h"

#include "core/UtilitySettings.h"
#include "support/ScriptedDialogs.h"
#include "shell/ResourceStringUnit.h"

#include "core/DatabaseDM.h"
#include "core/ProjectResourceString.h"
#include "core/UserPrivilage.h"
#include "model/NvModelRegistration.h"
#include "purchase/PurchaseOrderDM.h"
#include "purchase/PurchaseOrderForm.h"
#include "purchase/PurchaseOrdersForm.h"
#include "purchase/RequisitionForm.h"
#include "report/Report.h"
#include "report/ReportExport.h"
#include "reports/framework/NvxReport.h"
#include "reports/generator/NvReportGenerator.h"
#include "reports/purchase/PurchaseListReports.h"
#include "ui/ShowPage.h"
#include "support/ClerkKeyboard.h"
#include "support/CompanyFixture.h"
#include "vcl/DBCtrls.h"
#include "vcl/Messages.h"

#include <QtCore/QRegularExpression>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

using namespace ProjectResourceString;
using namespace purchasetest;
using namespace testsupport;

namespace {

// With KESTROVA_SCREENSHOTS naming a folder, the window at both screen sizes.
void ShotsOfWindow(QWidget* window, const char* name)
{
    // Without the variable, or with it empty, the function returns at once, so an ordinary test
    // run writes no pictures.
    const QString folder = qEnvironmentVariable("KESTROVA_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    const QSize before = window->size();
    for (const QSize size : {QSize(1024, 768), QSize(1600, 1000)}) {
        window->resize(size);
        // The resize is laid out by pending events; without this the grab could catch the old
        // layout. The file name carries the size, as in 1024x768-requisition-titled.png, so the
        // two pictures don't overwrite each other.
        QApplication::processEvents();
        window->grab().save(QStringLiteral("%1/%2x%3-%4.png").arg(folder).arg(size.width()).arg(size.height()).arg(QLatin1String(name)));
    }
    window->resize(before);
}

// Fixture that puts a signed-in clerk on the company database and catches the list's Print before
// a report window opens. A test saves orders with SaveOrder, clicks Print, checks what was asked
// for, and lets PrintedAsked build the real report from it.
class PurchaseOrderListPrintTest : public PurchaseTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, since the statements below already need its database.
        PurchaseTest::SetUp();
        // The rights must be in the database before Reload reads the clerk's privileges further
        // down.
        Exec(QStringLiteral("update USERS set POC = 1, POE = 1, POD = 1, POR = 1, REQUISITION_C = 1, REQUISITION_E = 1 "
                            "where USERID = 1"));
        Commit();
        // The clerk signed in, with the right to the orders' reports.
        Dm = std::make_unique<TdmDatabase>();
        // Db keeps owning the connection; the data module only borrows it, so TearDown has to
        // detach it before the module is destroyed.
        Dm->NvDatabase()->Firebird()->AdoptDatabase(Db.get());
        SetDatabaseDM(Dm.get());
        SetCurrentUserID(Clerk);
        SetUserPrivilage(TKestrovaGlobalData::Create<TUserPrivilage>());
        GetUserPrivilage()->Reload();
        SaveLanguageSetting(1);
        Messages.LoadLanguage();
        RegisterBusinessObjects();
        RegisterPurchaseListReports();
        CreateRegisterShowPage();
        // Stands in for the report window. It copies what Print registered, because the tests look
        // at it after the click has returned. It holds the fixture's pointer and must be removed
        // before the fixture goes.
        SetReportPageRunner([this](const QString& name, TRegisterShowPage& registry) {
            Asked = name;
            AskedFilters = registry.Filters();
            // A test may print more than once; without the clearing, the groups of the earlier
            // Print would be added to the next one's.
            AskedGroups.clear();
            for (const TReportDrillGroup& g : registry.Groups())
                AskedGroups.push_back({g.GroupLine, g.ShowGroupHeader, g.ShowGroupFooter,
                                       g.Descending ? QStringLiteral("DESC") : QStringLiteral("ASC")});
            return true;
        });
    }
    void TearDown() override
    {
        // Undoes SetUp roughly backwards: first the runner that points into this fixture, then the
        // global registry, language, privileges and module, and the base fixture with its database
        // last.
        SetReportPageRunner(nullptr);
        FreeRegisterShowPage();
        Messages.RestoreLanguage();
        FreeUserPrivilage();
        SetDatabaseDM(nullptr);
        Dm->NvDatabase()->Firebird()->DetachDatabase();
        Dm.reset();
        PurchaseTest::TearDown();
    }
    // Saves a new order of one A at the given price and returns its ID. The day is counted from
    // March5, so 0, 1 and 2 give three successive dates that the tests can sort by. The number it
    // was stored under goes into Numbers, for finding the order in a printed text or in the grid.
    int SaveOrder(int vendor, const char* price, const char* description, int day)
    {
        TdmPurchaseOrder dm(nullptr, Clerk, nullptr, Db.get());
        dm.ConnectDatabase();
        dm.OpenOrder(-1);
        dm.SetVendorID(vendor);
        // Only the dollar vendor's order needs a rate; at 15,000 a price of 2 is worth 30,000
        // rupiah.
        if (vendor == DollarVendor)
            dm.SetRate(C("15000"));
        dm.SetPODate(TDateTime(March5.Value() + day));
        dm.SetDescription(QString::fromLatin1(description));
        const int i = dm.AppendLine(QStringLiteral("A"));
        dm.SetLineQuantity(i, C("1"));
        dm.SetLinePrice(i, C(price));
        dm.SaveAndCommit();
        Numbers[dm.Header().POID] = dm.Header().PONo;
        return dm.Header().POID;
    }
    // The report asked for, printed as the report window would print it: one text per line.
    QString PrintedAsked()
    {
        // The clerk's right was the list's to check.
        auto r = ReportClassOf<TNvxReportPurchaseOrderList>().Create(true);
        // The filters go in before SaveDefinition, as the generator builds its report from the
        // saved definition and not from this object.
        r->AssignReportFilters(AskedFilters);
        // When Print registered no groups, the report's own are left as they are.
        if (!AskedGroups.empty())
            r->AssignReportGroups(AskedGroups);
        TNvReportGenerator g;
        g.DefinitionDoc.LoadFromXml(r->SaveDefinition());
        TfrxReport report;
        g.Report = &report;
        g.Database = Db.get();
        g.BuildReport();
        try {
            report.PrepareReport();
        } catch (const Exception& e) {
            // The failure is recorded here with the generated SQL, because the empty text returned
            // next would satisfy the checks that an order is not printed.
            ADD_FAILURE() << e.Message().toStdString() << "\n" << g.SqlLines.join(QLatin1Char('\n')).toStdString();
            return {};
        }
        QString text = frxCsvText(report.PreparedPages());
        // The pages are read as CSV; dropping the quotes lets the tests search for plain numbers
        // and descriptions.
        text.remove(QLatin1Char('"'));
        return text;
    }

    // These three hold the latest Print only; each click overwrites them.
    QString Asked;
    QStringList AskedFilters;
    std::vector<TNvxAssignedGroup> AskedGroups;
    // Order number by POID, filled by SaveOrder.
    std::map<int, QString> Numbers;
    std::unique_ptr<TdmDatabase> Dm;
    TLanguageResourceMsg Messages;
    ScriptedDialogs Dialogs;
};

TEST_F(PurchaseOrderListPrintTest, PrintAsksForTheOrderListReportWithTheListsFiltersAndItPrintsJustThoseOrders)
{
    const int semen = SaveOrder(Vendor, "1000", "Semen gudang", 0);
    const int pasir = SaveOrder(Vendor, "3000", "Pasir", 1);
    const int mesin = SaveOrder(DollarVendor, "2", "Mesin", 2);
    // Closed directly in the table, so this order differs from the first by its status while
    // sharing its vendor.
    ExecCommit(QStringLiteral("update PO set CLOSED = 1 where POID = %1").arg(pasir));
    auto list = Shown(std::make_unique<TfrmPurchaseOrders>(nullptr, Db.get(), Clerk));
    // The Indonesian caption shows that the language loaded in SetUp has reached the window.
    EXPECT_EQ(list->btnPrint->text(), QStringLiteral("&Cetak"));
    list->chkDate->setChecked(true);
    list->edtFromDate->SetDate(EncodeDate(2026, 3, 1));
    list->edtToDate->SetDate(EncodeDate(2026, 3, 31));
    list->cboVendor->setCurrentIndex(list->cboVendor->findData(Vendor));
    list->Requery();
    const QString vendorName = list->cboVendor->currentText();
    list->btnPrint->click();
    EXPECT_EQ(Asked, QStringLiteral("TNvxReportPurchaseOrderList"));
    // The report is filtered by the vendor's name as the box shows it, not by the ID the box keeps
    // as its data.
    EXPECT_TRUE(AskedFilters.contains(QStringLiteral("PO_VENDORID.NAME#in#('%1')").arg(vendorName)))
        << AskedFilters.join(QStringLiteral(" | ")).toStdString();
    // Status 2 stands alone because the closed and fully received boxes are still off; they are
    // clicked on further down.
    EXPECT_TRUE(AskedFilters.contains(QStringLiteral("GET_OTHERPODATA.STATUS#in#('2')")))
        << AskedFilters.join(QStringLiteral(" | ")).toStdString();
    QString printed = PrintedAsked();
    EXPECT_TRUE(printed.contains(Numbers[semen])) << printed.toStdString();
    EXPECT_FALSE(printed.contains(Numbers[pasir])) << printed.toStdString();   // closed
    EXPECT_FALSE(printed.contains(Numbers[mesin])) << printed.toStdString();   // another vendor
    EXPECT_TRUE(printed.contains(QStringLiteral("Semen gudang"))) << printed.toStdString();

    // Every status and vendor: no status filter, and the orders newest first.
    list->cboVendor->setCurrentIndex(0);
    // A click sends the box's clicked signal as the clerk's mouse would, which setChecked does
    // not.
    for (QCheckBox* box : {list->cbStatClosed, list->cbFullRecv})
        box->click();
    list->btnPrint->click();
    for (const QString& f : AskedFilters)
        EXPECT_FALSE(f.startsWith(QLatin1String("GET_OTHERPODATA.STATUS")) || f.startsWith(QLatin1String("PO_VENDORID.NAME")))
            << f.toStdString();
    printed = PrintedAsked();
    // A number that isn't found gives -1, so the chain below proves both that all three are
    // printed and their order: Mesin (day 2), Pasir (day 1), Semen (day 0).
    const int a = printed.indexOf(Numbers[mesin]), b = printed.indexOf(Numbers[pasir]), c = printed.indexOf(Numbers[semen]);
    EXPECT_TRUE(a >= 0 && b > a && c > b) << printed.toStdString();
    // "Sort by" in the grid's menu sorts as a click on the column's title: by the amount, in the
    // direction the list had (the latest first, so the largest first).
    list->PopupMenu1->findChild<QAction*>(QStringLiteral("Amount1"))->trigger();
    QStringList order;
    for (int r = 0; r < list->DBGrid->rowCount(); ++r)
        order << list->DBGrid->item(r, TfrmPurchaseOrders::ColNumber)->text();
    // Amounts are compared in each order's own currency: prices of 3,000, 1,000 and 2. Converted
    // at 15,000, the dollar order would be worth 30,000 and come first.
    EXPECT_EQ(order, (QStringList{Numbers[pasir], Numbers[semen], Numbers[mesin]}));
    EXPECT_TRUE(list->PopupMenu1->findChild<QAction*>(QStringLiteral("Amount1"))->isChecked());
    ShotsOfWindow(list.get(), "purchase-orders-list");
}

TEST_F(PurchaseOrderListPrintTest, AnotherClerksChangeMarksTheListUntilItIsRefreshed)
{
    const int id = SaveOrder(Vendor, "1000", "Semen", 0);
    auto list = Shown(std::make_unique<TfrmPurchaseOrders>(nullptr, Db.get(), Clerk));
    // With the date filter off, the order is listed whatever range the date boxes hold.
    list->chkDate->setChecked(false);
    // Firebird answers a new event registration once with the current counts. A change made before
    // that answer would only become part of the starting count, and the list would never turn
    // stale.
    ASSERT_TRUE(WaitFor([&] { return !list->Events()->AwaitingFirstAnswer(); }));
    const QString caption = list->windowTitle();
    EXPECT_FALSE(list->IsStale());
    {
        // The change comes from a separate connection and must be committed, since Firebird
        // delivers a posted event only at commit.
        SecondUser other(Company.Path(),
                         QStringLiteral("update PO set DESCRIPTION = 'Semen putih' where POID = %1").arg(id));
        other.Commit();
    }
    ASSERT_TRUE(WaitFor([&] { return list->IsStale(); }));
    EXPECT_EQ(list->windowTitle(), QStringLiteral("[ Perlu Disegarkan ! ]"));
    // The list is not read again by the event: it still shows the old description.
    EXPECT_EQ(list->DBGrid->item(0, TfrmPurchaseOrders::ColDescription)->text(), QStringLiteral("Semen"));
    // F5 in the grid reads the orders again, which clears the mark and brings back the caption
    // saved above.
    QTest::keyClick(list->DBGrid, Qt::Key_F5);
    EXPECT_FALSE(list->IsStale());
    EXPECT_EQ(list->windowTitle(), caption);
    EXPECT_EQ(list->DBGrid->item(0, TfrmPurchaseOrders::ColDescription)->text(), QStringLiteral("Semen putih"));
}

TEST_F(PurchaseOrderListPrintTest, TheEntryWindowsCarryTheirTitlesAndTheRateShowsOnlyForAForeignCurrency)
{
    // An ID of -1 opens a new order. The window has to be really shown, because isVisible is false
    // for every child of a hidden window and the check on the rate box would then prove nothing.
    auto order = Shown(std::make_unique<TfrmPurchaseOrder>(nullptr, Db.get(), Clerk, -1));
    auto* title = order->findChild<QLabel*>(QStringLiteral("lbPurchase"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), QStringLiteral("Pesanan Pembelian"));
    EXPECT_TRUE(title->isVisible());
    EXPECT_FALSE(order->findChild<QLineEdit*>(QStringLiteral("edtRate"))->isVisible());
    order.reset();
    // An order of the rupiah vendor asks no rate; one of the dollar vendor does.
    for (const auto& [vendor, shown] : {std::pair{Vendor, false}, std::pair{DollarVendor, true}}) {
        const int id = SaveOrder(vendor, "1000", "Kurs", 0);
        auto form = Shown(std::make_unique<TfrmPurchaseOrder>(nullptr, Db.get(), Clerk, id));
        EXPECT_EQ(form->findChild<QLineEdit*>(QStringLiteral("edtRate"))->isVisible(), shown) << vendor;
        EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("lblRate"))->isVisible(), shown) << vendor;
        if (shown)
            ShotsOfWindow(form.get(), "purchase-order-titled");
    }

    auto requisition = Shown(std::make_unique<TfrmRequisition>(nullptr, Db.get(), Clerk, -1));
    auto* reqTitle = requisition->findChild<QLabel*>(QStringLiteral("lblTitle"));
    ASSERT_NE(reqTitle, nullptr);
    EXPECT_EQ(reqTitle->text(), QStringLiteral("Permintaan Barang"));
    EXPECT_TRUE(reqTitle->isVisible());
    ShotsOfWindow(requisition.get(), "requisition-titled");
}

// Delete in the vendor or freight-account list empties it, as in the term and shipment lists.
TEST_F(PurchaseOrderListPrintTest, DeleteInTheVendorListEmptiesTheOrdersVendor)
{
    auto order = Shown(std::make_unique<TfrmPurchaseOrder>(nullptr, Db.get(), Clerk, -1));
    order->cbVendor->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("P")).Type(3000));
    // Makes sure the typed letter did choose a vendor; otherwise the zero expected after Delete
    // could be the zero the order started with.
    ASSERT_GT(order->Module().Header().VendorID, 0);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Delete).Type(3000));
    EXPECT_EQ(order->Module().Header().VendorID, 0);
    // The list must agree with the module: an entry without data reads as 0, so an empty choice
    // passes as well.
    EXPECT_LE(order->cbVendor->currentData().toInt(), 0);
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    // The order is dropped unsaved before its window is destroyed.
    order->Module().Cancel();
}

} // namespace
