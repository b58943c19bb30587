// The purchase invoice window's header lists and item grid making what the clerk needs on the
// way (a new Indonesian installation): the empty first entry of the vendor, terms, warehouse,
// shipment and charged-vendor lists reads "<New ...>" while dropped down and opens the card of a
// new record, whose saved record the field then takes; "New Item" opens the item card and the
// saved item goes on the line; lines from a contractor project's jobs and budget; the vendor's
// address and the invoice amount in the header as the template shows them.

#include "PurchaseOrderFixture.h"

#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UtilitySettings.h"
#include "ui/ProjectSelectionForm.h"
#include "ui/SearchForms.h"
#include "purchase/APInvoiceForm.h"
#include "purchase/PurchaseLineSearch.h"
#include "ui/ShowPage.h"
#include "support/ClerkKeyboard.h"
#include "support/ScopedPreferences.h"
#include "support/ScriptedDialogs.h"
#include "support/Screenshot.h"
#include "templates/TemplatesDM.h"
#include "ui/NvDBGrid.h"
#include "shell/ResourceStringUnit.h"
#include "vcl/Messages.h"
#include "rtl/SysUtils.h"

#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>

using namespace ProjectResourceString;
using namespace purchasetest;
using namespace testsupport;

namespace {

// The window as it shows on a small and on a large screen (with KESTROVA_SCREENSHOTS set).
void PIShotsOnScreens(QWidget* window, const char* name)
{
    const QSize before = window->size();
    for (const QSize screen : {QSize(1024, 768), QSize(1600, 1000)}) {
        window->resize(screen);
        QApplication::processEvents();
        ShotOfWindow(window, QStringLiteral("%1-%2x%3").arg(QLatin1String(name)).arg(screen.width()).arg(screen.height()).toLatin1().constData());
    }
    window->resize(before);
}

struct PINewRecordPage {
    QString Page, IDText;
    TParamData Params;
};

class PurchaseInvoiceNewRecordsTest : public PurchaseOrderTest {
protected:
    void SetUp() override
    {
        PurchaseOrderTest::SetUp();
        Exec(QStringLiteral("update USERS set ITEMC = 1 where USERID = 1"));
        Commit();
        SaveLanguageSetting(1);
        Messages.LoadLanguage();
        Preferences = std::make_unique<ScopedPreferences>(Q());
        GetPreferenceData()->MultiProject = true;
    }
    void TearDown() override
    {
        PI.reset();
        Preferences.reset();
        Messages.RestoreLanguage();
        PurchaseOrderTest::TearDown();
    }
    void Open(int id = -1, bool receiveItem = false)
    {
        PI = std::make_unique<TfrmAPInvoice>(nullptr, Db.get(), Clerk, id, receiveItem);
        PI->OpenPage = [this](const QString& page, const QString& idText, const TParamData& params) {
            Pages.push_back({page, idText, params});
        };
        PI->show();
        PI->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(PI.get()));
    }
    bool VendorTyped(const char* number)
    {
        PI->cboVendor->setFocus();
        return ClerkKeyboard().Text(QString::fromLatin1(number)).Type(3000);
    }
    // The list dropped down and its first entry picked, as a clerk picks it; what the entry read
    // while the list was down.
    QString PickFirstEntry(QComboBox* box)
    {
        box->setFocus();
        QString shown;
        EXPECT_TRUE(ClerkKeyboard()
                        .Then([box] { box->showPopup(); })
                        .Then([box, &shown] { shown = box->itemText(0); })
                        .Key(Qt::Key_Home)
                        .Key(Qt::Key_Return)
                        .Type(5000));
        return shown;
    }
    // The card's answer: it saved the record of the ID (or, with -1, closed without saving).
    void CardAnswers(int id)
    {
        ASSERT_TRUE(PostMessage(PI->Handle(), 2051, 0, id));
        QTest::qWait(50);
        QCoreApplication::processEvents();
    }
    QString Shown() const { return Dialogs.Messages().join(QStringLiteral(" / ")); }

    TLanguageResourceMsg Messages;
    ScriptedDialogs Dialogs;
    std::unique_ptr<ScopedPreferences> Preferences;
    std::unique_ptr<TfrmAPInvoice> PI;
    std::vector<PINewRecordPage> Pages;
};

} // namespace

// Each list's "<New ...>" entry opens its card with the window as the one to answer (2051); the
// record the card saved is read into the list and taken by the field, and the saved invoice keeps
// it. A card closed without saving changes nothing; walking the closed list onto the empty entry
// with the keys opens no card.
TEST_F(PurchaseInvoiceNewRecordsTest, TheHeaderListsMakeANewRecordAndTakeIt)
{
    Open();
    // The vendor: a new one.
    EXPECT_EQ(PickFirstEntry(PI->cboVendor), QStringLiteral("<Pemasok Baru>"));
    EXPECT_TRUE(PI->cboVendor->itemText(0).isEmpty());
    ASSERT_EQ(Pages.size(), 1u);
    EXPECT_EQ(Pages[0].Page, QStringLiteral("TShowPage_Vendor"));
    EXPECT_EQ(Pages[0].Params.CallerMessage, 2051u);
    EXPECT_EQ(Pages[0].Params.CallerHandle, PI->Handle());
    EXPECT_EQ(PI->Module().Header().VendorID, 0);
    CardAnswers(-1);
    EXPECT_EQ(PI->Module().Header().VendorID, 0);
    ExecCommit(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID, ADDRESSLINE1, "
                              "ADDRESSLINE2, CITY, ZIPCODE) values (30, 'P30', 1, 'UD Baru', 1, 'Jl. Merdeka 7', "
                              "'Blok C', 'Bandung', '40111')"));
    CardAnswers(30);
    ASSERT_EQ(PI->Module().Header().VendorID, 30) << Shown().toStdString();
    EXPECT_EQ(PI->edtVendNo->text(), QStringLiteral("P30"));
    EXPECT_EQ(PI->cboVendor->currentData().toInt(), 30);
    EXPECT_TRUE(PI->cboVendor->currentText().contains(QStringLiteral("UD Baru")));
    // Without a template that shows it, the address stays hidden.
    EXPECT_FALSE(PI->txtAddress->isVisible());

    // Terms, warehouse, shipment and the vendor charged with the expenses, each as its card
    // makes it.
    struct Case {
        QComboBox* Box;
        const char* Page;
        const char* NewText;
        const char* Insert;
        int ID;
        std::function<int()> Taken;
    };
    const TAPInvoiceHeader& h = PI->Module().Header();
    const Case cases[] = {
        {PI->cboTerms, "TShowPage_Term", "<Syarat Baru>",
         "insert into TERMOPMT (TERMID, TERMNAME, NETDAYS) values (7, 'Net 45', 45)", 7, [&] { return h.TermsID; }},
        {PI->cboWarehouse, "TShowPage_Warehouse", "<Gudang Baru>",
         "insert into WAREHS (WAREHOUSEID, NAME) values (9, 'Gudang Timur')", 9, [&] { return h.WarehouseID; }},
        {PI->cboShipVia, "TShowPage_Shipment", "<Pengiriman Baru>",
         "insert into SHIPMENT (SHIPID, NAME) values (4, 'Kapal Laut')", 4, [&] { return h.ShipVia; }},
        {PI->cboShipVend, "TShowPage_Vendor", "<Pemasok Baru>",
         "insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID) values (31, 'P31', 1, 'Ekspedisi Baru', 1)",
         31, [&] { return h.ChargedVendorID; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Page);
        // The vendor charged shows once an expense line is charged on.
        if (c.Box == PI->cboShipVend) {
            PI->PageControl1->setCurrentWidget(PI->tsExpenses);
            PI->DBGrid1->setFocus();
            PI->DBGrid1->setCurrentCell(0, TfrmAPInvoice::ExpAccount);
            ASSERT_TRUE(ClerkKeyboard()
                            .Text(QString(Accounts::FreightExpense))
                            .Key(Qt::Key_Tab)
                            .Key(Qt::Key_Tab)
                            .Text(QStringLiteral("250"))
                            .Key(Qt::Key_Return)
                            .Type(5000));
            PI->DBGrid1->setCurrentCell(0, TfrmAPInvoice::ExpCharge);
            ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Space).Type(3000));
            ASSERT_TRUE(PI->cboShipVend->isVisible());
        }
        const size_t before = Pages.size();
        const int was = c.Taken();
        EXPECT_EQ(PickFirstEntry(c.Box), QString::fromUtf8(c.NewText));
        ASSERT_EQ(Pages.size(), before + 1);
        EXPECT_EQ(Pages.back().Page, QString::fromLatin1(c.Page));
        EXPECT_EQ(Pages.back().Params.CallerMessage, 2051u);
        EXPECT_EQ(c.Taken(), was);
        ExecCommit(QString::fromLatin1(c.Insert));
        CardAnswers(c.ID);
        EXPECT_EQ(c.Taken(), c.ID) << Shown().toStdString();
        EXPECT_EQ(c.Box->currentData().toInt(), c.ID);
        EXPECT_TRUE(c.Box->itemText(0).isEmpty());
    }
    PI->PageControl1->setCurrentWidget(PI->tsItems);
    EXPECT_EQ(PI->cboTerms->currentText(), QStringLiteral("Net 45"));
    // Walked onto with the keys, the empty entry opens no card.
    const size_t before = Pages.size();
    PI->cboShipVia->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Home).Type(3000));
    EXPECT_EQ(Pages.size(), before);
    EXPECT_EQ(h.ShipVia, 0);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("K")).Type(3000));
    EXPECT_EQ(h.ShipVia, 4);
    PIShotsOnScreens(PI.get(), "purchase-invoice-new-records");

    // Saved, the invoice keeps what the cards made (the vendor charged with expenses goes with
    // an expense charged to it).
    PI->editInvoiceNo->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("UB-1")).Key(Qt::Key_Tab).Type(3000));
    PI->DBGrid2->setFocus();
    PI->DBGrid2->setCurrentCell(0, TfrmAPInvoice::ColItem);
    ASSERT_TRUE(ClerkKeyboard()
                    .Text(QStringLiteral("A"))
                    .Key(Qt::Key_Tab)
                    .Text(QStringLiteral("3"))
                    .Key(Qt::Key_S, Qt::ControlModifier)
                    .Type(5000));
    ASSERT_FALSE(PI->Module().IsNewDocument()) << Shown().toStdString();
    const int id = PI->Module().Header().APInvoiceID;
    PI.reset();
    ExecSQLValues(Q(), QStringLiteral("select VENDORID, TERMSID, WAREHOUSEID, SHIPVIA, SHIPVENDID from APINV where "
                                      "APINVOICEID = ?"),
                  {id});
    ASSERT_FALSE(Q().Eof());
    EXPECT_EQ(Q().Fields(0).AsInteger(), 30);
    EXPECT_EQ(Q().Fields(1).AsInteger(), 7);
    EXPECT_EQ(Q().Fields(2).AsInteger(), 9);
    EXPECT_EQ(Q().Fields(3).AsInteger(), 4);
    EXPECT_EQ(Q().Fields(4).AsInteger(), 31);
    Q().Close();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APITMDET where APINVOICEID = %1 and ITEMNO = 'A' and "
                                  "QUANTITY = 3 and WAREHOUSEID = 9")
                       .arg(id)),
              1);
}

// "New Item" (the item menu or Ctrl+E) on a line without an item opens the item card; the item
// it saved goes on that line and the grid moves on to the quantity. A line with an item offers
// no card; a clerk without the right to make items is refused.
TEST_F(PurchaseInvoiceNewRecordsTest, NewItemPutsTheItemTheCardSavedOnTheLine)
{
    Open();
    ASSERT_TRUE(VendorTyped("P20"));
    EXPECT_EQ(PI->NewItem1->text(), QStringLiteral("Barang Baru"));
    PI->DBGrid2->setFocus();
    PI->DBGrid2->setCurrentCell(0, TfrmAPInvoice::ColItem);
    Q_EMIT PI->popItem->aboutToShow();
    EXPECT_TRUE(PI->NewItem1->isEnabled());
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_E, Qt::ControlModifier).Type(3000));
    ASSERT_EQ(Pages.size(), 1u);
    EXPECT_EQ(Pages[0].Page, QStringLiteral("TShowPage_Item"));
    EXPECT_EQ(Pages[0].Params.CallerMessage, 1030u);
    ASSERT_NE(Pages[0].Params.ResultBuffer, nullptr);
    ExecCommit(QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1) values ('N1', 'Baut baru', 0, "
                              "'PCS')"));
    *static_cast<QString*>(Pages[0].Params.ResultBuffer) = QStringLiteral("N1");
    ASSERT_TRUE(PostMessage(PI->Handle(), 1030, 0, 0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return PI->Module().LineCount() == 1; }, 3000));
    EXPECT_EQ(PI->Module().Line(0).ItemNo, QStringLiteral("N1"));
    EXPECT_EQ(PI->DBGrid2->currentRow(), 0);
    EXPECT_EQ(PI->DBGrid2->currentColumn(), int(TfrmAPInvoice::ColQuantity));
    // The line has its item now: no card from it.
    Q_EMIT PI->popItem->aboutToShow();
    EXPECT_FALSE(PI->NewItem1->isEnabled());
    PI->NewItem1->trigger();
    EXPECT_EQ(Pages.size(), 1u);
    // Without the right, refused.
    ExecCommit(QStringLiteral("update USERS set ITEMC = 0 where USERID = 1"));
    PI->DBGrid2->setCurrentCell(1, TfrmAPInvoice::ColItem);
    Q_EMIT PI->popItem->aboutToShow();
    ASSERT_TRUE(PI->NewItem1->isEnabled());
    Dialogs.Answer(mrOk);
    PI->NewItem1->trigger();
    EXPECT_EQ(Pages.size(), 1u);
    ASSERT_EQ(Dialogs.Messages().size(), 1);
    EXPECT_EQ(Dialogs.Messages()[0], MSG_CANNOT_INSERT.Text());
}

// From Project: the jobs and the budget items of a contractor project ticked in their selections
// become lines of the invoice (the budget's own receive item counts apart); nothing chosen without
// a vendor. The saved invoice keeps the project on its lines.
TEST_F(PurchaseInvoiceNewRecordsTest, LinesComeFromAProjectsJobsAndBudget)
{
    AddContractorProject();
    Open();
    ASSERT_TRUE(PI->btnSelectfrProject->isVisibleTo(PI.get()));
    EXPECT_EQ(PI->btnSelectfrProject->text(), QStringLiteral("Dari Proyek(Anggaran)"));
    // Without a vendor nothing opens.
    Dialogs.Answer(mrOk);
    PI->mnuSelectJob->trigger();
    EXPECT_EQ(Dialogs.Messages().size(), 1);
    EXPECT_EQ(PI->Module().LineCount(), 0);
    ASSERT_TRUE(VendorTyped("P20"));

    TfrmDataSelectionProjectFiltered* shown = nullptr;
    QString shownName;   // the selection's name, read while it is on the screen
    const auto chooseInSelection = [&](QAction* choice, bool all) {
        QMetaObject::invokeMethod(qApp, [choice] { choice->trigger(); }, Qt::QueuedConnection);
        return ClerkKeyboard()
            .Then([&] {
                shown = qobject_cast<TfrmDataSelectionProjectFiltered*>(QApplication::activeModalWidget());
                if (shown) {
                    shownName = shown->objectName();
                    shown->cboFilterValue->setFocus();
                }
            })
            .Text(QStringLiteral("P"))
            .Then([&] {
                if (!shown)
                    return;
                ShotOfWindow(shown, all ? "purchase-invoice-project-budget" : "purchase-invoice-project-job");
                if (all)
                    shown->SelectAll();
                shown->DBGrid1->setFocus();
                shown->DBGrid1->setCurrentCell(0, 0);
            })
            .Key(all ? Qt::Key_Return : Qt::Key_Space)
            .Key(Qt::Key_Return)
            .Type(5000);
    };
    ASSERT_TRUE(chooseInSelection(PI->mnuSelectJob, false));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shownName, QStringLiteral("frmProjectJobSelection"));
    ASSERT_EQ(PI->Module().LineCount(), 1) << Shown().toStdString();
    EXPECT_EQ(PI->Module().Line(0).ItemNo, QStringLiteral("A"));
    EXPECT_EQ(PI->Module().Line(0).Quantity, C("4"));
    EXPECT_EQ(PI->Module().Line(0).ProjectID, Project);
    EXPECT_EQ(PI->DBGrid2->item(0, TfrmAPInvoice::ColItem)->text(), QStringLiteral("A"));

    // The budget: the job's 4 of A are on the invoice already, so 6 more of A, all of B and the
    // sub-contract item of the vendor's job.
    shown = nullptr;
    ASSERT_TRUE(chooseInSelection(PI->mnuSelectBudget, true));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shownName, QStringLiteral("frmProjectBudgetItemPISelection"));
    EXPECT_EQ(PI->btnSelectfrProject->text(), QStringLiteral("Dari Proyek(Anggaran)"));
    ASSERT_EQ(PI->Module().LineCount(), 3) << Shown().toStdString();
    EXPECT_EQ(PI->Module().Line(0).ItemNo, QStringLiteral("A"));
    EXPECT_EQ(PI->Module().Line(0).Quantity, C("10"));
    EXPECT_EQ(PI->Module().Line(1).ItemNo, QStringLiteral("B"));
    EXPECT_EQ(PI->Module().Line(1).Quantity, C("5"));
    EXPECT_EQ(PI->Module().Line(2).ItemNo, QStringLiteral("K"));
    EXPECT_EQ(PI->Module().Line(2).JobID, 101);

    PI->editInvoiceNo->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("PRJ-1")).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    ASSERT_FALSE(PI->Module().IsNewDocument()) << Shown().toStdString();
    const int id = PI->Module().Header().APInvoiceID;
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APITMDET where APINVOICEID = %1 and PROJECTID = 6").arg(id)), 3);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APITMDET where APINVOICEID = %1 and JOBID = 101").arg(id)), 1);
    // Nothing of the budget is left for another invoice.
    PI.reset();
    auto dm = Module();
    EXPECT_EQ(MessageOf([&] { dm->GetFromProjectBudget({QStringLiteral("6;1")}); }).isEmpty(), false);
    EXPECT_EQ(dm->LineCount(), 0);
}

// The template lists the vendor's address (shown) and the amount; hidden in the template, they
// are hidden on the screen. The amount follows the lines and takes no typing.
TEST_F(PurchaseInvoiceNewRecordsTest, TheVendorAddressAndTheAmountFollowTheTemplate)
{
    CreateCompanyDefaultTemplates(Db.get(), Tr.get());
    Tr->Commit();
    Tr->StartTransaction();
    ExecCommit(QStringLiteral("update PERSONDATA set ADDRESSLINE1 = 'Jl. Gatot Subroto 12', ADDRESSLINE2 = 'Blok A', "
                              "CITY = 'Jakarta', STATEPROV = 'DKI', ZIPCODE = '12950', COUNTRY = 'Indonesia' where ID = 20"));
    Open();
    const int templateID = PI->Module().Header().TemplateID;
    ASSERT_GT(templateID, 0);
    EXPECT_FALSE(PI->txtAddress->isVisible());   // no vendor yet
    ASSERT_TRUE(VendorTyped("P20"));
    EXPECT_TRUE(PI->txtAddress->isVisible());
    // Its address lines, city, province, zip code and country, in one line.
    EXPECT_EQ(PI->txtAddress->text(), QStringLiteral("Jl. Gatot Subroto 12, Blok A, Jakarta, DKI, 12950, Indonesia"));
    EXPECT_TRUE(PI->editInvoiceAmount->isVisible());
    const QString amountCaption = PI->findChild<QLabel*>(QStringLiteral("lblInvoiceAmount"))->text();
    EXPECT_FALSE(amountCaption.isEmpty());
    EXPECT_FALSE(amountCaption.contains(QLatin1Char('&')));
    PI->DBGrid2->setFocus();
    PI->DBGrid2->setCurrentCell(0, TfrmAPInvoice::ColItem);
    // The template orders the columns: each cell is typed where it stands.
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("B")).Key(Qt::Key_Return).Type(5000));
    ASSERT_EQ(PI->Module().LineCount(), 1);
    PI->DBGrid2->setCurrentCell(0, TfrmAPInvoice::ColQuantity);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("2")).Key(Qt::Key_Return).Type(5000));
    PI->DBGrid2->setCurrentCell(0, TfrmAPInvoice::ColPrice);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("1500")).Key(Qt::Key_Return).Type(5000));
    const QString amount = FormatFloat(QStringLiteral("#,##0.####"), PI->Module().Header().InvoiceAmount.ToDouble());
    EXPECT_EQ(PI->Module().Header().InvoiceAmount, C("3300"));   // 2 at 1,500 and the 10 % tax
    EXPECT_EQ(PI->editInvoiceAmount->text(), amount);
    EXPECT_EQ(PI->lblTotInvoice->text(), amount);
    // Typed into, the amount stays what the lines make.
    PI->editInvoiceAmount->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("-99")).Key(Qt::Key_Tab).Type(3000));
    EXPECT_EQ(PI->editInvoiceAmount->text(), amount);
    PIShotsOnScreens(PI.get(), "purchase-invoice-address-amount");
    PI->Module().Cancel();
    PI.reset();

    Exec(QStringLiteral("update TEMPLDET set SCREEN = 0 where TEMPLATEID = %1 and SECTION = 0 and SEQ = 2").arg(templateID));
    Exec(QStringLiteral("update TEMPLDET set SCREEN = 0 where TEMPLATEID = %1 and SECTION = 1 and SEQ = 1").arg(templateID));
    Commit();
    Open();
    ASSERT_TRUE(VendorTyped("P20"));
    EXPECT_FALSE(PI->txtAddress->isVisible());
    EXPECT_FALSE(PI->editInvoiceAmount->isVisible());
    EXPECT_FALSE(PI->findChild<QLabel*>(QStringLiteral("lblInvoiceAmount"))->isVisible());
}

// Ctrl+Enter on the account of a new expense line opens the account search,
// on the department of an item line the department search; the chosen number goes into the
// cell as if typed. Without a vendor no search opens.
TEST_F(PurchaseInvoiceNewRecordsTest, TheLineCellsSearchTheirAccountAndDepartment)
{
    GetPreferenceData()->MultiDepartment = true;
    // The account as the chart keeps it (a leaf of the tree) for the search to list it.
    ExecCommit(QStringLiteral("update GLACCNT set LFT = 500, RGT = 501 where GLACCOUNT = '6101'"));
    Open();
    PI->PageControl1->setCurrentWidget(PI->tsExpenses);
    PI->DBGrid1->setFocus();
    PI->DBGrid1->setCurrentCell(0, TfrmAPInvoice::ExpAccount);
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Return, Qt::ControlModifier).Type(3000));
    EXPECT_EQ(Dialogs.Messages().size(), 1);
    EXPECT_EQ(PI->Module().ExpenseCount(), 0);
    ASSERT_TRUE(VendorTyped("P20"));
    // The bill's number comes before its lines are looked for.
    PI->editInvoiceNo->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("INV-S")).Key(Qt::Key_Tab).Type(3000));

    // The search dialog on top takes the clerk's keys.
    const auto inSearch = [](const QString& number) {
        return [number] {
            if (auto* f = qobject_cast<TNvSearchForm*>(QApplication::activeModalWidget())) {
                f->editNo->setFocus();
                QTest::keyClicks(f->editNo, number);
            }
        };
    };
    PI->PageControl1->setCurrentWidget(PI->tsExpenses);
    PI->DBGrid1->setFocus();
    PI->DBGrid1->setCurrentCell(0, TfrmAPInvoice::ExpAccount);
    ASSERT_TRUE(ClerkKeyboard()
                    .Key(Qt::Key_Return, Qt::ControlModifier)
                    .Then(inSearch(QString(Accounts::FreightExpense)))
                    .Key(Qt::Key_Down)
                    .Key(Qt::Key_Return)
                    .Type(5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return PI->Module().ExpenseCount() == 1; }, 5000)) << Shown().toStdString();
    EXPECT_EQ(PI->Module().Expense(0).GLAccount, QString(Accounts::FreightExpense));
    EXPECT_FALSE(PI->DBGrid1->item(0, TfrmAPInvoice::ExpAccountName)->text().isEmpty());

    // The department of an item line.
    PI->PageControl1->setCurrentWidget(PI->tsItems);
    PI->DBGrid2->setFocus();
    PI->DBGrid2->setCurrentCell(0, TfrmAPInvoice::ColItem);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("A")).Key(Qt::Key_Return).Type(5000));
    ASSERT_EQ(PI->Module().LineCount(), 1);
    PI->DBGrid2->setFocus();
    PI->DBGrid2->setCurrentCell(0, TfrmAPInvoice::ColDept);
    ASSERT_TRUE(ClerkKeyboard()
                    .Key(Qt::Key_Return, Qt::ControlModifier)
                    .Then(inSearch(QStringLiteral("D-5")))
                    .Key(Qt::Key_Down)
                    .Key(Qt::Key_Return)
                    .Type(5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return PI->Module().Line(0).DeptID == Dept; }, 5000)) << Shown().toStdString();
    EXPECT_EQ(PI->DBGrid2->item(0, TfrmAPInvoice::ColDept)->text(), QStringLiteral("D-5"));
    PI->Module().Cancel();
}

// A line taken from a purchase order opens that order from its PO cell, a billed receive item's
// line the receive item from its cell; a line of neither opens nothing.
TEST_F(PurchaseInvoiceNewRecordsTest, ALinesOrderAndReceiptOpenFromItsCells)
{
    auto order = NewOrder({{"A", "5", "1000"}});
    order->SaveAndCommit();
    const int poID = order->Header().POID;
    const QString poNo = order->Header().PONo;
    order.reset();
    auto received = Invoice({{"B", "2", "1500"}}, Vendor, true);
    received->SaveAndCommit();
    const int riID = received->Header().APInvoiceID;
    received.reset();

    const auto opened = [&](int vendor, int riToBill, const QString& po) {
        PI = std::make_unique<TfrmAPInvoice>(nullptr, Db.get(), Clerk, -1, false, vendor, riToBill, po);
        PI->OpenPage = [this](const QString& page, const QString& idText, const TParamData& params) {
            Pages.push_back({page, idText, params});
        };
        PI->show();
        return QTest::qWaitForWindowExposed(PI.get());
    };
    ASSERT_TRUE(opened(Vendor, 0, poNo));
    ASSERT_EQ(PI->Module().LineCount(), 1);
    ASSERT_EQ(PI->Module().Line(0).POID, poID);
    // The order's number shows on lines taken from orders, the receipt's only on a bill.
    EXPECT_FALSE(PI->DBGrid2->isColumnHidden(TfrmAPInvoice::ColPO));
    EXPECT_TRUE(PI->DBGrid2->isColumnHidden(TfrmAPInvoice::ColRI));
    Q_EMIT PI->DBGrid2->cellDoubleClicked(0, TfrmAPInvoice::ColPO);
    ASSERT_EQ(Pages.size(), 1u);
    EXPECT_EQ(Pages[0].Page, QStringLiteral("TShowPage_PurchaseOrder"));
    EXPECT_EQ(Pages[0].IDText, QString::number(poID));
    Q_EMIT PI->DBGrid2->cellDoubleClicked(0, TfrmAPInvoice::ColRI);   // not from a receive item
    EXPECT_EQ(Pages.size(), 1u);
    PI->Module().Cancel();
    PI.reset();

    ASSERT_TRUE(opened(Vendor, riID, QString()));
    ASSERT_EQ(PI->Module().LineCount(), 1);
    ASSERT_EQ(PI->Module().Line(0).RIID, riID);
    EXPECT_FALSE(PI->DBGrid2->isColumnHidden(TfrmAPInvoice::ColRI));
    EXPECT_EQ(PI->DBGrid2->isColumnHidden(TfrmAPInvoice::ColPO), !PI->Module().Header().GetFromPO);
    Q_EMIT PI->DBGrid2->cellDoubleClicked(0, TfrmAPInvoice::ColRI);
    ASSERT_EQ(Pages.size(), 2u);
    EXPECT_EQ(Pages[1].Page, QStringLiteral("TShowPage_ReceiptItem"));
    EXPECT_EQ(Pages[1].IDText, QString::number(riID));
    PI->Module().Cancel();
}

// Ctrl+Del on a down payment the invoice uses asks, then takes it off the invoice; saved, the
// invoice owes its whole amount again and the down payment is left whole for a later invoice.
TEST_F(PurchaseInvoiceNewRecordsTest, ADownPaymentUsedIsTakenOffWithCtrlDel)
{
    const int dpID = SavedDownPayment("4000");
    const int id = SavedInvoiceUsing(dpID, "3000");
    EXPECT_EQ(Read(QStringLiteral("select OWING from APINV where APINVOICEID = %1").arg(id)), C("7000"));

    Open(id);
    ASSERT_EQ(PI->dbgDPUsed->rowCount(), 1);
    PI->PageControl1->setCurrentWidget(PI->tsUseDP);
    PI->dbgDPUsed->setFocus();
    PI->dbgDPUsed->setCurrentCell(0, 0);
    Dialogs.Answer(mrNo);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Delete, Qt::ControlModifier).Type(3000));
    EXPECT_EQ(PI->Module().DownPayments().size(), 1u);
    Dialogs.Answer(mrYes);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Delete, Qt::ControlModifier).Type(3000));
    EXPECT_TRUE(PI->Module().DownPayments().empty()) << Shown().toStdString();
    EXPECT_EQ(PI->dbgDPUsed->rowCount(), 0);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    ASSERT_FALSE(PI->Module().IsModified()) << Shown().toStdString();
    PI.reset();
    EXPECT_EQ(Read(QStringLiteral("select OWING from APINV where APINVOICEID = %1").arg(id)), C("10000"));
    auto later = Module();
    later->SetDownPaymentUse(dpID, C("4000"));
    EXPECT_EQ(later->DownPayments().size(), 1u);
    later->Cancel();
}

// The window asks the clerk, in his language, before a down payment is used beyond what it has
// left, OK or Cancel: Cancel leaves the invoice without it, OK takes it.
TEST_F(PurchaseInvoiceNewRecordsTest, TheWindowAsksOkOrCancelBeforeADownPaymentIsUsedBeyondWhatIsLeft)
{
    const int dpID = SavedDownPayment("400");
    Open();
    PI->Module().SetVendorID(Vendor);
    Dialogs.Answer(mrCancel);
    EXPECT_THROW(PI->Module().SetDownPaymentUse(dpID, C("500")), EAbort);
    ASSERT_EQ(Dialogs.Messages().size(), 1);
    EXPECT_EQ(Dialogs.Messages()[0], QStringLiteral("Melebihi Uang Muka Terpakai\rApakah Anda ingin melanjutkan ?"));
    EXPECT_EQ(Dialogs.Questions()[0].buttons, mbOK | mbCancel);
    EXPECT_TRUE(PI->Module().DownPayments().empty());
    Dialogs.Answer(mrOk);
    PI->Module().SetDownPaymentUse(dpID, C("500"));
    ASSERT_EQ(PI->Module().DownPayments().size(), 1u);
    EXPECT_EQ(PI->Module().DownPayments()[0].Amount, C("500"));
    EXPECT_EQ(Dialogs.Messages().size(), 2);
    PI->Module().Cancel();
}

// The down payments used list what the down-payment line says of itself, its invoice and its
// order: the invoice number opens the down-payment invoice, the order number the order, other
// cells nothing; a down payment billed on an expense line names no order and opens none. Left,
// the grid goes back to its first row.
TEST_F(PurchaseInvoiceNewRecordsTest, ADownPaymentUsedOpensItsInvoiceAndItsOrder)
{
    auto order = NewOrder({{"A", "10", "1000"}});
    order->SaveAndCommit();
    const int poID = order->Header().POID;
    const QString poNo = order->Header().PONo;
    order.reset();
    ExecCommit(QStringLiteral("update PO set DPACCOUNT = '1501' where POID = %1").arg(poID));
    auto dp = Module();
    dp->PrepareDownPaymentFromPO(poID);
    ASSERT_EQ(dp->LineCount(), 1);
    dp->SetLinePrice(0, C("2200"));
    dp->SaveAndCommit();
    const int dpID = dp->Header().APInvoiceID;
    const QString dpNo = dp->Header().SequenceNo;
    dp.reset();
    auto plain = Module();
    plain->SetIsDownPayment(true);
    plain->AppendExpense(QString(Accounts::PurchaseAdvance), C("500"));
    plain->SetInvoiceIsTaxable(false);
    plain->SaveAndCommit();
    const int plainID = plain->Header().APInvoiceID;
    plain.reset();
    auto final = Module();
    final->GetFromPOs({poNo});
    ASSERT_EQ(final->DownPayments().size(), 1u);
    final->SetDownPaymentUse(plainID, C("500"));
    final->SaveAndCommit();
    const int id = final->Header().APInvoiceID;
    final.reset();
    EXPECT_EQ(Read(QStringLiteral("select count(*) from APDPDET where APINVOICEID = %1 and POID = %2").arg(id).arg(poID)),
              C("1"));

    Open(id);
    ASSERT_EQ(PI->dbgDPUsed->rowCount(), 2);
    EXPECT_EQ(PI->dbgDPUsed->columnCount(), int(TfrmAPInvoice::DPColCount));
    const auto rowOf = [&](int dpInvoice) {
        const auto& dps = PI->Module().DownPayments();
        for (size_t i = 0; i < dps.size(); ++i)
            if (dps[i].DPID == dpInvoice)
                return int(i);
        return -1;
    };
    const int ofOrder = rowOf(dpID), whole = rowOf(plainID);
    ASSERT_GE(ofOrder, 0);
    ASSERT_GE(whole, 0);
    EXPECT_EQ(PI->dbgDPUsed->item(ofOrder, TfrmAPInvoice::DPPONo)->text(), poNo);
    EXPECT_EQ(PI->dbgDPUsed->item(ofOrder, TfrmAPInvoice::DPTax)->text(), QStringLiteral("P"));
    // Whether the down payment's prices include its taxes, in the window's language.
    EXPECT_EQ(PI->dbgDPUsed->item(ofOrder, TfrmAPInvoice::DPInclusive)->text(), QStringLiteral("Ya"));
    EXPECT_EQ(PI->dbgDPUsed->item(whole, TfrmAPInvoice::DPInclusive)->text(), QStringLiteral("Tidak"));
    EXPECT_TRUE(PI->dbgDPUsed->item(whole, TfrmAPInvoice::DPPONo)->text().isEmpty());
    EXPECT_EQ(PI->dbgDPUsed->horizontalHeaderItem(TfrmAPInvoice::DPPONo)->text(), QStringLiteral("No. PO"));

    struct Case {
        int row, column;
        const char* page;    // nullptr: nothing opens
        int id;
    };
    const Case cases[] = {
        {ofOrder, TfrmAPInvoice::DPInvoiceNo, "TShowPage_PurchaseInvoice", dpID},
        {ofOrder, TfrmAPInvoice::DPPONo, "TShowPage_PurchaseOrder", poID},
        {ofOrder, TfrmAPInvoice::DPTotal, nullptr, 0},
        {whole, TfrmAPInvoice::DPPONo, nullptr, 0},
        {whole, TfrmAPInvoice::DPInvoiceNo, "TShowPage_PurchaseInvoice", plainID},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row * 10 + c.column);
        Pages.clear();
        Q_EMIT PI->dbgDPUsed->cellDoubleClicked(c.row, c.column);
        if (!c.page) {
            EXPECT_TRUE(Pages.empty());
            continue;
        }
        ASSERT_EQ(Pages.size(), 1u);
        EXPECT_EQ(Pages[0].Page, QString::fromLatin1(c.page));
        EXPECT_EQ(Pages[0].IDText, QString::number(c.id));
    }
    EXPECT_EQ(PI->dbgDPUsed->item(ofOrder, TfrmAPInvoice::DPInvoiceNo)->text(), dpNo);
    // Typing into the cells changes nothing.
    PI->PageControl1->setCurrentWidget(PI->tsUseDP);
    PI->dbgDPUsed->setFocus();
    PI->dbgDPUsed->setCurrentCell(ofOrder, TfrmAPInvoice::DPPONo);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("9")).Type(3000));
    EXPECT_EQ(PI->dbgDPUsed->item(ofOrder, TfrmAPInvoice::DPPONo)->text(), poNo);
    EXPECT_FALSE(PI->Module().IsModified());
    // Left, the grid is back at its first row and column.
    PI->dbgDPUsed->setCurrentCell(1, TfrmAPInvoice::DPPONo);
    ASSERT_TRUE(PI->dbgDPUsed->hasFocus());
    PI->edtVendNo->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(PI->dbgDPUsed->currentRow(), 0);
    EXPECT_EQ(PI->dbgDPUsed->currentColumn(), 0);
}

// The item grid as the clerk walks it: the line's warehouse from the warehouse search (opened by
// the search key's message as by Ctrl+Enter), a custom field the template shows and the control
// quantity typed and stored with the line, the barcode mark on a stock line's serial cell, Del
// that empties the department, Shift+Tab out of the first cell back to the header, and a search
// message without its tag refused.
TEST_F(PurchaseInvoiceNewRecordsTest, TheItemGridsCellsTakeTheWarehouseCustomFieldsAndKeys)
{
    GetPreferenceData()->MultiWarehouse = true;
    GetPreferenceData()->WarehousePerItem = true;
    GetPreferenceData()->MultiDepartment = true;
    GetPreferenceData()->ControlQtyMeasurement = true;
    CreateCompanyDefaultTemplates(Db.get(), Tr.get());
    Tr->Commit();
    Tr->StartTransaction();
    Open();
    const int templateID = PI->Module().Header().TemplateID;
    ASSERT_GT(templateID, 0);
    PI.reset();
    ExecCommit(QStringLiteral("delete from TEMPLDET where TEMPLATEID = %1 and SECTION = 2 and SEQ = 7").arg(templateID));
    ExecCommit(QStringLiteral("insert into TEMPLDET (TEMPLATEID, SECTION, SEQ, CAPTION, SCREEN, ORDERNUMBER) values "
                              "(%1, 2, 7, 'Warna', 1, 7)").arg(templateID));
    Open();
    EXPECT_FALSE(PI->DBGrid2->isColumnHidden(TfrmAPInvoice::ColReserved1));
    EXPECT_EQ(PI->DBGrid2->horizontalHeaderItem(TfrmAPInvoice::ColReserved1)->text(), QStringLiteral("Warna"));
    EXPECT_TRUE(PI->DBGrid2->isColumnHidden(TfrmAPInvoice::ColReserved1 + 1));
    EXPECT_FALSE(PI->DBGrid2->isColumnHidden(TfrmAPInvoice::ColQtyControl));
    EXPECT_TRUE(PI->DBGrid2->isColumnHidden(TfrmAPInvoice::ColJob));
    EXPECT_TRUE(PI->DBGrid2->isColumnHidden(TfrmAPInvoice::ColQtyUsed));
    // The window's own columns end the grid in their order.
    QHeaderView* header = PI->DBGrid2->horizontalHeader();
    const int count = PI->DBGrid2->columnCount();
    EXPECT_EQ(header->visualIndex(TfrmAPInvoice::ColRI), count - 1);
    EXPECT_EQ(header->visualIndex(TfrmAPInvoice::ColPO), count - 2);
    EXPECT_EQ(header->visualIndex(TfrmAPInvoice::ColSN), count - 3);
    EXPECT_EQ(header->visualIndex(TfrmAPInvoice::ColWarehouse), count - 5);
    EXPECT_EQ(header->visualIndex(TfrmAPInvoice::ColQtyControl), count - 8);

    ASSERT_TRUE(VendorTyped("P20"));
    PI->editInvoiceNo->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("INV-G1")).Key(Qt::Key_Tab).Type(3000));
    PI->DBGrid2->setFocus();
    PI->DBGrid2->setCurrentCell(0, TfrmAPInvoice::ColItem);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("A")).Key(Qt::Key_Return).Type(5000));
    ASSERT_EQ(PI->Module().LineCount(), 1);
    PI->DBGrid2->setCurrentCell(0, TfrmAPInvoice::ColQuantity);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("3")).Key(Qt::Key_Return).Type(5000));
    ASSERT_EQ(PI->Module().Line(0).Quantity, C("3"));
    // A stock line's serial cell carries the barcode mark.
    EXPECT_FALSE(PI->DBGrid2->item(0, TfrmAPInvoice::ColSN)->icon().isNull());

    // The warehouse from its search, opened by the search key's message (tag 5).
    PI->DBGrid2->setFocus();
    PI->DBGrid2->setCurrentCell(0, TfrmAPInvoice::ColWarehouse);
    ASSERT_TRUE(ClerkKeyboard()
                    .Then([this] { PostMessage(PI->Handle(), 2058, 5, 5); })
                    .Then([] {
                        if (auto* f = qobject_cast<TNvSearchForm*>(QApplication::activeModalWidget())) {
                            f->editNo->setFocus();
                            QTest::keyClicks(f->editNo, QStringLiteral("Cabang"));
                        }
                    })
                    .Key(Qt::Key_Down)
                    .Key(Qt::Key_Return)
                    .Type(5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return PI->Module().Line(0).WarehouseID == 2; }, 5000)) << Shown().toStdString();
    EXPECT_EQ(PI->DBGrid2->item(0, TfrmAPInvoice::ColWarehouse)->text(), QStringLiteral("Cabang"));

    // The custom field and the control quantity typed.
    PI->DBGrid2->setFocus();
    PI->DBGrid2->setCurrentCell(0, TfrmAPInvoice::ColReserved1);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("Merah")).Key(Qt::Key_Tab).Type(5000));
    EXPECT_EQ(PI->Module().Line(0).Reserved[0], QStringLiteral("Merah"));
    PI->DBGrid2->setCurrentCell(0, TfrmAPInvoice::ColQtyControl);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("12")).Key(Qt::Key_Tab).Type(5000));
    EXPECT_EQ(PI->Module().Line(0).QtyControl, C("12"));

    // Del empties the department the line had.
    ASSERT_NO_THROW(PI->Module().SetLineDeptID(0, Dept));
    PI->DBGrid2->setFocus();
    PI->DBGrid2->setCurrentCell(0, TfrmAPInvoice::ColDept);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Delete).Type(3000));
    EXPECT_EQ(PI->Module().Line(0).DeptID, 0);
    EXPECT_TRUE(PI->DBGrid2->item(0, TfrmAPInvoice::ColDept)->text().isEmpty());

    // Shift+Tab: on the second cell it goes back one cell; on the first it leaves the grid.
    int firstShown = 0;
    while (PI->DBGrid2->isColumnHidden(header->logicalIndex(firstShown)))
        ++firstShown;
    int secondShown = firstShown + 1;
    while (PI->DBGrid2->isColumnHidden(header->logicalIndex(secondShown)))
        ++secondShown;
    PI->DBGrid2->setCurrentCell(0, header->logicalIndex(secondShown));
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Backtab, Qt::ShiftModifier).Type(3000));
    EXPECT_EQ(PI->DBGrid2->currentColumn(), header->logicalIndex(firstShown));
    EXPECT_EQ(QApplication::focusWidget(), PI->DBGrid2);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Backtab, Qt::ShiftModifier).Type(3000));
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    EXPECT_NE(focused, PI->DBGrid2);
    EXPECT_FALSE(PI->DBGrid2->isAncestorOf(focused));
    EXPECT_TRUE(PI->isAncestorOf(focused));

    // A search message without its tag is a fault of the caller: refused with a message.
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(PostMessage(PI->Handle(), 2058, 0, 0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Dialogs.Messages().size() == 1; }, 3000));

    // Saved, the line keeps its warehouse, custom field and control quantity.
    PI->editDescription->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    ASSERT_FALSE(PI->Module().IsNewDocument()) << Shown().toStdString();
    const int id = PI->Module().Header().APInvoiceID;
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APITMDET where APINVOICEID = %1 and WAREHOUSEID = 2 and "
                                  "ITEMRESERVED1 = 'Merah' and QTYCONTROL = 12 and DEPTID is null").arg(id)), 1);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ITEMHIST where ITEMNO = 'A' and WAREHOUSEID = 2 and QUANTITY = 3")), 1);
    PI.reset();
    Open(id);
    EXPECT_EQ(PI->DBGrid2->item(0, TfrmAPInvoice::ColReserved1)->text(), QStringLiteral("Merah"));
    EXPECT_EQ(PI->DBGrid2->item(0, TfrmAPInvoice::ColWarehouse)->text(), QStringLiteral("Cabang"));
}

// Del on the vendor empties it: the document is not saved without one. A receive item shows
// what bills took of each line; a line billing it keeps the receipt's warehouse.
TEST_F(PurchaseInvoiceNewRecordsTest, DelEmptiesTheVendorAndAReceiptShowsWhatWasBilled)
{
    Open();
    ASSERT_TRUE(VendorTyped("P20"));
    ASSERT_EQ(PI->Module().Header().VendorID, Vendor);
    PI->cboVendor->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Delete).Type(3000));
    EXPECT_EQ(PI->Module().Header().VendorID, 0);
    EXPECT_TRUE(PI->cboVendor->currentText().isEmpty());
    EXPECT_TRUE(PI->edtVendNo->text().isEmpty());
    PI->editInvoiceNo->setFocus();
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("INV-V1")).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_EQ(Dialogs.Messages().size(), 1) << Shown().toStdString();
    EXPECT_TRUE(PI->Module().IsNewDocument());
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APINV")), 0);
    PI->Module().Cancel();
    PI.reset();

    int riID = 0;
    {
        auto ri = Invoice({{"A", "10", "1000"}}, Vendor, true);
        ri->SetInvoiceNo(QStringLiteral("RI-1"));
        ri->SaveAndCommit();
        riID = ri->Header().APInvoiceID;
    }
    int billID = 0;
    {
        auto bill = Module();
        bill->SetVendorID(Vendor);
        bill->SetInvoiceNo(QStringLiteral("BILL-1"));
        bill->CopyReceiveItem(riID);
        bill->SetLineQuantity(0, C("4"));
        bill->SaveAndCommit();
        billID = bill->Header().APInvoiceID;
    }
    Open(riID, true);
    EXPECT_FALSE(PI->DBGrid2->isColumnHidden(TfrmAPInvoice::ColQtyUsed));
    EXPECT_EQ(PI->DBGrid2->item(0, TfrmAPInvoice::ColQtyUsed)->text(), QStringLiteral("4"));
    PI.reset();
    Open(billID);
    EXPECT_TRUE(PI->DBGrid2->isColumnHidden(TfrmAPInvoice::ColQtyUsed));
    EXPECT_FALSE(PI->DBGrid2->item(0, TfrmAPInvoice::ColWarehouse)->flags() & Qt::ItemIsEditable);
}

// Shift+Tab from the item cell's open editor of the first line hands the typed item over and
// leaves the grid backwards; PageDown from the header comes back to the grid's first line.
TEST_F(PurchaseInvoiceNewRecordsTest, ShiftTabLeavesTheGridAndPageDownComesBack)
{
    Open();
    ASSERT_TRUE(VendorTyped("P20"));
    PI->editInvoiceNo->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("INV-G2")).Key(Qt::Key_Tab).Type(3000));
    PI->DBGrid2->setFocus();
    PI->DBGrid2->setCurrentCell(0, TfrmAPInvoice::ColItem);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("A")).Key(Qt::Key_Backtab, Qt::ShiftModifier).Type(5000));
    ASSERT_EQ(PI->Module().LineCount(), 1) << Shown().toStdString();
    EXPECT_EQ(PI->Module().Line(0).ItemNo, QStringLiteral("A"));
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    EXPECT_FALSE(focused == PI->DBGrid2 || PI->DBGrid2->isAncestorOf(focused));
    EXPECT_TRUE(PI->isAncestorOf(focused));
    // PageDown from the header goes back to the item grid's first line.
    PI->editInvoiceNo->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_PageDown).Type(3000));
    EXPECT_EQ(QApplication::focusWidget(), PI->DBGrid2);
    EXPECT_EQ(PI->DBGrid2->currentRow(), 0);
    PI->cboVendor->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_PageDown).Type(3000));
    EXPECT_EQ(QApplication::focusWidget(), PI->DBGrid2);
    EXPECT_EQ(PI->Module().Header().VendorID, Vendor);
    PI->Module().Cancel();
}
